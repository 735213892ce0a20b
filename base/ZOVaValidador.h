// ZOVaValidador.h - validation and display formatting of Brazilian document numbers.
//
// Offers:
//   TZOVaValTipoDocto     the document kinds (CPF, CNPJ, UF, IE, cheque, PIS, CEP, card, SUFRAMA, GTIN, RENAVAM,
//                         e-mail, CNH, GTIN prefix, CAEPF, plate)
//   TZOVaValidador        validates one document of a kind: Validar, Formatar, MsgErro, DigitoCalculado
//   ValidarCPF, ValidarCNPJ, ValidarIE, ValidarGTIN, ValidarPrefixoGTIN, ValidarCNPJouCPF, ValidarDocumento:
//                         the failure message, "" when valid
//   FormatarCPF, FormatarCNPJ, FormatarCAEPF, FormatarCNPJouCPF, FormatarPlaca, FormatarCheque, FormatarPIS,
//   FormatarCEP, FormatarSUFRAMA, FormatarIE, MascaraIE, FormatarMascaraNumerica, FormatarFone
//
// CNPJ: besides the numeric form, the alphanumeric CNPJ of the Receita Federal (July 2026 on) is accepted:
// 12 characters 0-9/A-Z then two numeric check digits, each character valued by its ASCII code minus 48
// (Receita Federal, "CNPJ Alfanumérico", technical note of 2024), weights 2..9 from the right, modulo 11.
// Nothing raises unless RaiseExcept is set, then Validar raises EZOVaValidadorException with the message.
#pragma once

#include <functional>
#include <stdexcept>
#include <string>
#include <string_view>

// The calculator and Modulo11 belong to this unit's interface.
#include "base/ZOVaCalcDigito.h"

enum TZOVaValTipoDocto
{
    docCPF,
    docCNPJ,
    docUF,
    docInscEst,
    docNumCheque,
    docPIS,
    docCEP,
    docCartaoCredito,
    docSuframa,
    docGTIN,
    docRenavam,
    docEmail,
    docCNH,
    docPrefixoGTIN,
    docCAEPF,
    docPlacaMercosul
};

class EZOVaValidadorException : public std::runtime_error
{
public:
    using std::runtime_error::runtime_error;
};

using TZOVaValidadorMsg = std::function<void(const std::string &Mensagem)>;

class TZOVaValidador
{
public:
    TZOVaValidador() = default;

    TZOVaValTipoDocto TipoDocto() const { return fTipoDocto; }
    void setTipoDocto(TZOVaValTipoDocto v) { fTipoDocto = v; }
    const std::string &Documento() const { return fDocumento; }
    void setDocumento(std::string_view v);
    const std::string &Complemento() const { return fComplemento; }
    void setComplemento(std::string_view v) { fComplemento = std::string(v); }
    const std::string &IgnorarChar() const { return fIgnorarChar; }
    void setIgnorarChar(std::string_view v) { fIgnorarChar = std::string(v); }
    bool AjustarTamanho() const { return fAjustarTamanho; }
    void setAjustarTamanho(bool v) { fAjustarTamanho = v; }
    bool ExibeDigitoCorreto() const { return fExibeDigitoCorreto; }
    void setExibeDigitoCorreto(bool v) { fExibeDigitoCorreto = v; }
    bool PermiteVazio() const { return fPermiteVazio; }
    void setPermiteVazio(bool v) { fPermiteVazio = v; }
    bool RaiseExcept() const { return fRaiseExcept; }
    void setRaiseExcept(bool v) { fRaiseExcept = v; }
    TZOVaValidadorMsg OnMsgErro;

    const std::string &MsgErro() const { return fMsgErro; }
    const std::string &DigitoCalculado() const { return fDigitoCalculado; }

    bool Validar();
    std::string Formatar() const;

private:
    std::string limpo() const;
    void validarCPF();
    void validarCNPJ(const char *nome);
    void validarUF(const std::string &uf);
    void validarIE();
    void validarCheque();
    void validarPIS();
    void validarCEP();
    void validarCartao();
    void validarSuframa();
    void validarGTIN();
    void validarPrefixoGTIN();
    void validarRenavam();
    void validarEmail();
    void validarCNH();
    void validarPlaca();
    std::string ajustado(size_t len) const;
    std::string digitoMsg(const char *lead) const;

    TZOVaValTipoDocto fTipoDocto = docCPF;
    std::string fDocumento;
    std::string fComplemento;
    std::string fIgnorarChar = "./-";
    bool fAjustarTamanho = false;
    bool fExibeDigitoCorreto = false;
    bool fPermiteVazio = false;
    bool fRaiseExcept = false;
    std::string fMsgErro;
    std::string fDigitoCalculado;
    std::string fDocto; // cleaned document
};

std::string ValidarDocumento(TZOVaValTipoDocto TipoDocto, std::string_view Documento,
                             std::string_view Complemento = {});
std::string ValidarCPF(std::string_view Documento);
std::string ValidarCNPJ(std::string_view Documento);
std::string ValidarIE(std::string_view IE, std::string_view UF);
std::string ValidarGTIN(std::string_view GTIN);
std::string ValidarPrefixoGTIN(std::string_view GTIN);
// CNPJ when the number has more than 11 characters (letters of an alphanumeric CNPJ included), else CPF.
std::string ValidarCNPJouCPF(std::string_view Documento);

std::string FormatarCPF(std::string_view s);
std::string FormatarCNPJ(std::string_view s);
std::string FormatarCAEPF(std::string_view s);
std::string FormatarCNPJouCPF(std::string_view s);
std::string FormatarPlaca(std::string_view s);
std::string FormatarCheque(std::string_view s);
std::string FormatarPIS(std::string_view s);
std::string FormatarCEP(std::string_view s);
std::string FormatarCEP(int cep);
std::string FormatarSUFRAMA(std::string_view s);
std::string FormatarIE(std::string_view IE, std::string_view UF);
std::string MascaraIE(std::string_view IE, std::string_view UF);
std::string FormatarMascaraNumerica(std::string_view valor, std::string_view mascara);
std::string FormatarFone(std::string_view fone, std::string_view DDD = {});
