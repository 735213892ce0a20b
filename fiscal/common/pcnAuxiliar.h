// pcnAuxiliar.h - auxiliary routines of the fiscal engines: states, access key, field checks, XML text filter.
//
// Offers:
//   states        CodigoParaUF, UFparaCodigo, ValidarUF, ValidarCodigoUF
//   access key    GerarDigito, GerarChaveAcesso, ValidarChave, Extrair...ChaveAcesso
//   field checks  ValidarAAMM, ValidarCodigoPais, ValidarCListServ, ValidarMunicipio, ValidarMod, ValidarISUF,
//                 ValidarCodigoDFe, ValidarNumeros; Boolean wrappers over the document validator (ValidarCNPJ ...)
//   XML text      FiltrarTextoXML, ReverterFiltroTextoXML, EscaparTextoXML, SecaoCDATA
//   helpers       DateTimeTodh, IntToStrZero, IIf, SubStrEmSubStr, RetornarPosEx
// No routine raises: failed conversions inside give false, 0 or "". All are stateless and thread-safe.
// The Boolean wrappers live in namespace pcn so that they do not collide with the message-returning routines of
// ZOVaValidador.h that carry the same names.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "base/DateTime.h"

// ----- states --------------------------------------------------------------------------------------------------

std::string CodigoParaUF(int codigo);  // 90 and 91 read as DF; "" for an invalid code
int UFparaCodigo(std::string_view UF); // 0 for EX and anything not listed (case-sensitive)
bool ValidarUF(std::string_view UF);   // the 27 states or EX, case-sensitive
bool ValidarCodigoUF(int Codigo);      // the 27 codes, 90 and 91

// ----- access key ----------------------------------------------------------------------------------------------

// Modulo-11 digit of the first 43 digits, weights 2..9 from the right; true only for exactly 43 digits.
bool GerarDigito(int &Digito, std::string_view chave);
// The 44-digit key of a document: state, YYMM of emission, CNPJ (14 characters, or a CPF left-padded to 14),
// model, series, number, emission type and numeric code, with its check digit.
std::string GerarChaveAcesso(int AUF, TDateTime ADataEmissao, std::string_view ACNPJ, int ASerie, int ANumero,
                             int ATipoEmissao, int ACodigo, int AModelo = 55);
bool ValidarChave(std::string_view chave);
// Whether a key of 44 characters ends in the check digit of its first 43 (false for a key of another size).
bool DigitoDaChaveConfere(std::string_view chave);
std::string ExtrairModeloChaveAcesso(std::string_view AChave);
int ExtrairUFChaveAcesso(std::string_view AChave);
std::string ExtrairCNPJChaveAcesso(std::string_view AChave);
int ExtrairSerieChaveAcesso(std::string_view AChave);
int ExtrairCodigoChaveAcesso(std::string_view AChave);
int ExtrairTipoEmissaoChaveAcesso(std::string_view AChave);
int ExtrairDigitoChaveAcesso(std::string_view AChave);

// ----- field checks --------------------------------------------------------------------------------------------

bool ValidarAAMM(std::string_view AAMM);
int ValidarCodigoPais(int iPais); // 1 listed, 0 unlisted with a right check digit, -1 otherwise
bool ValidarCListServ(int cListServ);
bool ValidarMunicipio(int Municipio);
bool ValidarMod(int modelo, double versao);
bool ValidarISUF(std::string_view ISUF);
bool ValidarCodigoDFe(int64_t AcNF, int64_t ANumeroDFe);
bool ValidarNumeros(std::string_view s);

namespace pcn
{
bool ValidarCNPJ(std::string_view CNPJ);
bool ValidarCPF(std::string_view CPF);
bool ValidarGTIN(std::string_view GTIN);
bool ValidarPrefixoGTIN(std::string_view GTIN);
bool ValidarCNPJouCPF(std::string_view Documento);
bool ValidarIE(std::string_view IE, std::string_view UF);
} // namespace pcn

// ----- XML text and helpers ------------------------------------------------------------------------------------

std::string FiltrarTextoXML(bool RetirarEspacos, std::string_view aTexto, bool RetirarAcentos = true,
                            bool SubstituirQuebrasLinha = true, std::string_view NewLineBreak = ";");
std::string ReverterFiltroTextoXML(std::string_view aTexto);
// The markup characters of a value as references, nothing else changed: for values that must keep every byte
// (signature values, texts copied from an answer).
std::string EscaparTextoXML(std::string_view aTexto);
// A CDATA section holding the text; a "]]>" inside is split across two sections so the section cannot end early.
std::string SecaoCDATA(std::string_view aTexto);
std::string DateTimeTodh(TDateTime DataHora);
std::string IntToStrZero(int64_t Numero, int tamanho);
template <class T>
T IIf(bool condicao, T Verdadeiro, T Falso)
{
    return condicao ? Verdadeiro : Falso;
}
bool SubStrEmSubStr(std::string_view SubStr1, std::string_view SubStr2);
// Position from 1 of SubStr in S searched from Offset (1 or more); 0 when absent or SubStr is empty.
size_t RetornarPosEx(std::string_view SubStr, std::string_view S, size_t Offset = 1);
