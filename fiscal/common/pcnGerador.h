// pcnGerador.h - TGerador, the typed XML writer under every fiscal document writer.
//
// Offers:
//   TValor            the tagged value of a field (text, integer, real, Currency, date-time, Boolean)
//   TGeradorOpcoes    formatting options (decimal character, indentation, accents, alert pattern ...)
//   TGerador          wGrupo, wCampo, wCampoCNPJCPF, wCampoCNPJ, wCampoCPF, wAlerta, wTexto, the TXT layout steps
//                     (gtNivel, gtCampo, gtAjustarRegistros) and SalvarArquivo
//
// Content faults never raise: each becomes one line of ListaDeAlertas and the element is still written. A value
// the writer cannot convert to the field's type (text "abc" for an integer or decimal field) raises the alert
// "Conteúdo inválido" with the value and is written as zero with the field's decimals. Only a date or time field
// given a value that is no date raises std::invalid_argument, and nothing is written for it.
#pragma once

#include <string>
#include <string_view>
#include <variant>

#include "base/Currency.h"
#include "base/DateTime.h"
#include "base/ZOVaUtil.h"
#include "fiscal/common/pcnConversao.h"
#include "base/Decimal.h"

class TValor
{
public:
    using Dado = std::variant<std::string, int64_t, double, Currency, TDateTime, bool>;

    TValor() : fDado(std::string()) {}
    TValor(std::string v) : fDado(std::move(v)) {}
    TValor(std::string_view v) : fDado(std::string(v)) {}
    TValor(const char *v) : fDado(std::string(v)) {}
    TValor(int v) : fDado(int64_t(v)) {}
    TValor(long v) : fDado(int64_t(v)) {}
    TValor(long long v) : fDado(int64_t(v)) {}
    TValor(unsigned v) : fDado(int64_t(v)) {}
    TValor(unsigned long v) : fDado(int64_t(v)) {}
    TValor(unsigned long long v) : fDado(int64_t(v)) {}
    TValor(double v) : fDado(v) {}
    TValor(Currency v) : fDado(v) {}
    TValor(TDateTime v) : fDado(v) {}
    // An exact decimal travels as its text, which the decimal kinds round on its digits.
    TValor(const TDecimal &v) : fDado(v.toText()) {}
    TValor(bool v) : fDado(v) {}

    const Dado &dado() const { return fDado; }
    // The value as plain text (numbers in C notation, dates in ISO form, Booleans "true"/"false").
    std::string texto() const;

private:
    Dado fDado;
};

struct TGeradorOpcoes
{
    char DecimalChar = '.';
    bool SomenteValidar = false;
    bool IdentarXML = false;
    bool RetirarEspacos = true;
    bool RetirarAcentos = true;
    int NivelIdentacao = 0;
    int TamanhoIdentacao = 3;
    bool SuprimirDecimais = false;
    bool TagVaziaNoFormatoResumido = true;
    std::string FormatoAlerta = "TAG:%TAGNIVEL% ID:%ID%/%TAG%(%DESCRICAO%) - %MSG%.";
    std::string QuebraLinha;
};

class TGerador
{
public:
    TGerador() = default;
    virtual ~TGerador() = default;

    std::string ArquivoFormatoXML;
    std::string ArquivoFormatoTXT;
    TStringList LayoutArquivoTXT; // upper-case layout lines; empty means no TXT output
    TStringList ListaDeAlertas;
    std::string TagNivel;
    std::string IDNivel;
    TGeradorOpcoes Opcoes;
    std::string Prefixo;
    std::string IgnorarTagNivel;     // "|tag|tag|..."
    std::string IgnorarTagIdentacao; // "|tag|tag|..."

    void wGrupo(std::string_view TAG, std::string_view ID = {}, bool Identar = true);
    void wCampo(TpcnTipoCampo Tipo, std::string_view ID, std::string_view TAG, int16_t min, int16_t max,
                int16_t ocorrencias, const TValor &valor, std::string_view Descricao = {}, bool ParseTextoXML = true,
                std::string_view Atributo = {});
    void wCampoCNPJCPF(std::string_view ID1, std::string_view ID2, std::string_view CNPJCPF, bool obrigatorio = true,
                       bool PreencheZeros = true);
    void wCampoCNPJ(std::string_view ID, std::string_view CNPJ, int cPais, bool obrigatorio);
    void wCampoCPF(std::string_view ID, std::string_view CPF, int cPais, bool obrigatorio);
    void wAlerta(std::string_view ID, std::string_view TAG, std::string_view Descricao, std::string_view Alerta);
    void wTexto(std::string_view Texto) { ArquivoFormatoXML += Texto; }
    // A value as XML text or attribute value: the ampersand, the brackets and both quotes as references.
    static std::string Escapar(std::string_view Valor);
    // An attribute for a group's text, with its leading blank: ` Nome="Valor"`, the value escaped.
    static std::string Atributo(std::string_view Nome, std::string_view Valor);

    void gtNivel(std::string_view ID);
    void gtCampo(std::string_view Tag, std::string_view ConteudoProcessado);
    // Closes the records written so far for group ID (every record when ID is empty), so that a later occurrence
    // of the group cannot fill them: a record none of whose fields was written goes, the markers left become "|".
    void gtFecharRegistros(std::string_view ID = {});
    void gtAjustarRegistros(std::string_view ID);

    // Writes the TXT (fgTXT) or XML form plus a line break in Windows-1252; false when the file cannot be written.
    bool SalvarArquivo(const std::string &CaminhoArquivo, TpcnFormatoGravacao FormatoGravacao = fgXML) const;

private:
    void partyDocument(std::string_view ID, std::string_view tag, std::string_view numero, int cPais, bool obrigatorio,
                       size_t tamanho, std::string_view descricao);
    std::string identacao() const;
};
