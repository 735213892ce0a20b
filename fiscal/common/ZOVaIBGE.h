// ZOVaIBGE.h - TZOVaIBGE, the IBGE list of states and municipalities with a pipe-separated cache file.
//
// Offers: TZOVaIBGEUF and TZOVaIBGECidade (one state, one municipality), their sorted owning lists
// (TZOVaIBGEUFs, TZOVaIBGECidades: Find by code or key), and TZOVaIBGE over TZOVaHTTP: BuscarPorCodigo,
// BuscarPorcUF, BuscarPorUF, BuscarPorNome, ObterUFs, ObterCidades, the statistics requests, CarregarCache,
// SalvarCache, SalvarCidades and UFToCodUF.
//
// Data come from the IBGE localities service (URLServico, a setting) and are cached in CacheArquivo so that the
// service is asked only for what the cache lacks. Argument faults raise EZOVaIBGEException; service faults raise
// EZOVaHTTPError. A damaged cache line is skipped.
#pragma once

#include <functional>
#include <ostream>
#include <stdexcept>
#include <string>
#include <string_view>

#include "fiscal/common/ZOVaSocket.h"
#include "base/ZOVaUtil.h"

class EZOVaIBGEException : public std::runtime_error
{
public:
    using std::runtime_error::runtime_error;
};

struct TZOVaIBGEUF
{
    int CodUF = 0;
    std::string UF;
    std::string Nome;
    std::string CodRegiao;
    std::string Regiao;
    double Area = 0;
    int64_t Populacao = 0;
    bool CidadesCarregadas = false;
};

struct TZOVaIBGECidade
{
    int CodMunicipio = 0;
    std::string Municipio;
    std::string MunicipioIdx; // search key
    int CodUF = 0;
    std::string UF;
    double Area = 0;
    int64_t Populacao = 0;

    // Copies everything but the search key.
    void Assign(const TZOVaIBGECidade &Source);
};

class TZOVaIBGEUFs : public TZOVaObjectList<TZOVaIBGEUF>
{
public:
    // Index of the state with that code (sorting the list by code), -1 when absent.
    int Find(int ACodUF);
    // Index of the abbreviation (any case), -1 when absent.
    int FindUF(std::string_view AUF) const;
    int UFToCodUF(std::string_view AUF) const;
    void SortByCodigo();
    void SortByNome();
    void ForgetOrder() { fOrdem = 0; }

private:
    int fOrdem = 0; // 0 none, 1 code, 2 name
};

class TZOVaIBGECidades : public TZOVaObjectList<TZOVaIBGECidade>
{
public:
    // Exact: the first equal item or -1; otherwise the first equal item or the position where it would stand.
    int Find(int ACodMunicipio, bool Exact = true);
    int FindPorChave(const std::string &AChave, bool Exact = true);
    void SortByCodigo();
    void SortByChave();
    void ForgetOrder() { fOrdem = 0; }

private:
    int fOrdem = 0; // 0 none, 1 code, 2 key
};

class TZOVaIBGE : public TZOVaHTTP
{
public:
    TZOVaIBGE();

    std::string URLServico = "https://servicodados.ibge.gov.br";
    std::string CacheArquivo = "ZOVaIBGE.txt";
    int CacheDiasValidade = 0;
    bool IgnorarCaixaEAcentos() const { return fIgnorarCaixaEAcentos; }
    void setIgnorarCaixaEAcentos(bool v);

    TZOVaIBGEUFs ListaUFs;
    TZOVaIBGECidades ListaCidades;
    TZOVaIBGECidades Cidades;

    std::function<void()> OnBuscaEfetuada;
    std::function<void(TStringList &ConteudoCache, bool &Tratado)> OnGravarCache;
    std::function<void(TStringList &ConteudoCache, bool &Tratado)> OnLerCache;

    int BuscarPorCodigo(int ACodMun);
    int BuscarPorcUF(int AcUF);
    int BuscarPorUF(std::string_view AUF);
    // With Exata and no state, every municipality of that name is returned: homonyms in several states are not
    // reduced to an arbitrary one.
    int BuscarPorNome(std::string_view ACidade, std::string_view AUF = {}, bool Exata = false);

    void ObterUFs();
    void ObterCidades();
    void ObterCidades(int ACodUF);
    void ObterCidades(std::string_view AUF);
    void ObterEstatisticasUF();
    void ObterEstatisticasCidadesUF(int ACodUF);
    void ObterEstatisticasCidadesUF(std::string_view AUF);
    void ObterEstatisticasCidade(int ACodMunicipio);
    void ObterEstatisticasCidades(const std::string &ListaMunicipios);

    void CarregarCache();
    void SalvarCache();
    void SalvarCidades(TStringList &Lista);
    void SalvarCidades(std::ostream &Stream);
    void SalvarCidades(const std::string &AFile, bool Overwrite = false);

    int UFToCodUF(std::string_view AUF);

private:
    std::string buscar(const std::string &caminho, bool comprimido = false);
    void lerUFs(const std::string &json);
    void lerCidades(const std::string &json);
    void lerEstatisticas(const std::string &json, bool deUF);
    void guardarEstatistica(const std::string &id, int64_t localidade, const std::string &ultimo, bool deUF);
    std::string chave(const std::string &nome) const;
    std::string arquivoCache();
    void iniciarBusca();
    int fimBusca();

    bool fIgnorarCaixaEAcentos = false;
    bool fCacheLido = false;
};
