// ZOVaIBPTax.h
//   TZOVaIBPTax: the IBPT tax-burden table (13-column ";" CSV of approximate federal, state and municipal rates
//   per NCM, NBS or service-list item): loading, look-up, the five exports and the IBPT web-service queries.
//
// Lines that cannot be read go to OnErroImportacao and are skipped; an empty line is skipped silently and a
// table holding only its header yields no rows (neither stops the reading). Exports are written in
// Windows-1252, the workstation code page of the published layouts. Raises EZOVaIBPTax with the texts of the
// component; HTTP failures come as EZOVaHTTPError.
#pragma once

#include <functional>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "base/DateTime.h"
#include "fiscal/common/ZOVaSocket.h"

class EZOVaIBPTax : public std::runtime_error
{
public:
    using std::runtime_error::runtime_error;
};

enum TZOVaIBPTaxTabela : int
{
    tabNCM,
    tabNBS,
    tabLST
};
enum TZOVaIBPTaxExporta : int
{
    exTXT,
    exCSV,
    exDSV,
    exXML,
    exHTML
};

struct TZOVaIBPTaxRegistro
{
    TZOVaIBPTaxTabela Tabela = tabNCM;
    std::string Excecao;
    std::string NCM;
    std::string Descricao;
    double Estadual = 0;
    double FederalNacional = 0;
    double FederalImportado = 0;
    double Municipal = 0;
};

// The rows of the table, owned: read and written by index, appended by New.
class TZOVaIBPTaxRegistros : public std::vector<std::unique_ptr<TZOVaIBPTaxRegistro>>
{
public:
    TZOVaIBPTaxRegistro *GetItem(size_t Index) const { return at(Index).get(); }
    void SetItem(size_t Index, std::unique_ptr<TZOVaIBPTaxRegistro> Value) { at(Index) = std::move(Value); }
    TZOVaIBPTaxRegistro *New(); // an empty row, appended
};

// What both web-service answers carry.
struct TZOVaIBPTaxDTO
{
    std::string Codigo, UF, Descricao;
    double Nacional = 0, Estadual = 0, Municipal = 0, Importado = 0;
    TDateTime VigenciaInicio, VigenciaFim;
    std::string Chave, Versao, Fonte;
    double Valor = 0;
    double ValorTributoNacional = 0, ValorTributoEstadual = 0, ValorTributoMunicipal = 0, ValorTributoImportado = 0;
    std::string JSON; // the answer text
};

struct TZOVaIBPTaxProdutoDTO : TZOVaIBPTaxDTO
{
    int EX = 0;
};

struct TZOVaIBPTaxServicoDTO : TZOVaIBPTaxDTO
{
    std::string Tipo;
};

class TZOVaIBPTax : public TZOVaHTTP
{
public:
    std::vector<std::string> Arquivo;
    const std::string &ChaveArquivo() const { return FChaveArquivo; }
    const std::string &VersaoArquivo() const { return FVersaoArquivo; }
    std::string URLDownload;
    TZOVaIBPTaxRegistros Itens;
    TDateTime VigenciaFim() const { return FVigenciaFim; }
    TDateTime VigenciaInicio() const { return FVigenciaInicio; }
    std::function<void(const std::string &ALinha, const std::string &AErro)> OnErroImportacao;
    std::string Fonte;
    std::string Token;
    std::string CNPJEmpresa;
    // Host of the IBPT web service (the paths and keys of the queries are fixed).
    std::string URLServico = "https://apidoni.ibpt.org.br";

    bool AbrirTabela(const std::string &AFileName = "");
    bool AbrirTabela(std::istream &AConteudoArquivo);
    bool AbrirTabela(const std::vector<std::string> *AConteudoArquivo);
    bool DownloadTabela();

    // The first row of that code (exact or contained), exception code and kind; nullptr when none.
    const TZOVaIBPTaxRegistro *Procurar(const std::string &ACodigo, const std::string &AEX, TZOVaIBPTaxTabela ATabela,
                                        bool BuscaParcial = false) const;
    bool Procurar(const std::string &ACodigo, std::string &ex, std::string &descricao, int &tabela, double &aliqFedNac,
                  double &aliqFedImp, double &aliqEstadual, double &aliqMunicipal, bool BuscaParcial = false) const;

    void Exportar(const std::string &AArquivo, TZOVaIBPTaxExporta ATipo) const;
    void Exportar(const std::string &AArquivo, const std::string &ADelimitador, bool AQuoted) const;

    TZOVaIBPTaxProdutoDTO API_ConsultarProduto(const std::string &ANCM, const std::string &AUF, int AExcecao,
                                               const std::string &ACodigoProprio, const std::string &ADescricaoProduto,
                                               const std::string &AUnidadeMedida, double AValorUnitario,
                                               const std::string &AGtin);
    TZOVaIBPTaxServicoDTO API_ConsultarServico(const std::string &ANBS_LC116, const std::string &AUF,
                                               const std::string &ADescricaoServico, const std::string &AUnidadeMedida,
                                               double AValorUnitario);

private:
    int PopularItens();
    void ExigirItens() const;
    std::string TextoExportacao(TZOVaIBPTaxExporta ATipo) const;
    std::string TextoDelimitado(const std::string &ADelimitador, bool AQuoted) const;
    TStringList Consultar(const std::string &caminho, const std::vector<std::pair<std::string, std::string>> &chaves,
                          std::string &json);
    void ValidarConsulta(const std::string &codigo, const char *semCodigo, const std::string &AUF);

    std::string FChaveArquivo, FVersaoArquivo;
    TDateTime FVigenciaFim, FVigenciaInicio;
};
