// ZOVaDFeUtil.h
//   Fiscal document utilities: the 44-digit access key with its random numeric code, printed number forms,
//   the checks of import, export, drawback, RECOPI and NVE codes, the signed-text test and the technical
//   manager's hash. (The signature template and the identifier search are TDFeSSLXmlSignClass's.)
//
// Everything lives in namespace ZOVaDFeUtil: the fiscal auxiliary routines carry a key builder of the same
// name and arguments without the random code. Nothing here raises: too few digits are padded, too many keep
// the leftmost ones, unsuitable input makes a check false.
#pragma once

#include <cstdint>
#include <functional>
#include <string>

#include "base/DateTime.h"

namespace ZOVaDFeUtil
{
std::string FormatarNumeroDocumentoFiscal(const std::string &numero);     // 000.000.007
std::string FormatarNumeroDocumentoFiscalNFSe(const std::string &numero); // 0000.00000000007
// A random code (from the system's cryptographic generator) valid for the document number.
int GerarCodigoDFe(int numero);
// A numeric code of 0 or -1 is drawn with GerarCodigoDFe; the code used is digits 36-43 of the key.
std::string GerarChaveAcesso(int AUF, TDateTime ADataEmissao, const std::string &ACNPJ, int ASerie, int ANumero,
                             int ATipoEmissao, int ACodigo, int AModelo = 55);
std::string FormatarChaveAcesso(const std::string &chave); // groups of four separated by one blank
bool ValidaDIDSI(const std::string &valor);
bool ValidaDIRE(const std::string &valor);
bool ValidaRE(const std::string &valor);
bool ValidaDrawback(const std::string &valor);
bool ValidaRECOPI(const std::string &valor);
bool ValidaNVE(const std::string &valor);
bool XmlEstaAssinado(const std::string &xml);
// Through the one shared IBGE component, its cache file set each time from the folder given (the program's
// folder when empty); the component's exceptions pass on.
std::string ObterNomeMunicipio(const std::string &xUF, int cMun, const std::string &PathArquivoMunicipios = "");
int ObterCodigoMunicipio(const std::string &xMun, const std::string &xUF,
                         const std::string &PathArquivoMunicipios = "");
// A document's full file name: an empty name becomes `nomePadrao()`; a name with a folder of its own stands as it
// is; otherwise the folder given (trimmed, with one "/" after it) or, when none, `pastaPadrao()`, then the name.
std::string NomeArquivoCompleto(std::string nome, std::string pasta, const std::function<std::string()> &nomePadrao,
                                const std::function<std::string()> &pastaPadrao);
// A decimal number with point or comma as the mark; 0 when empty or not a number.
double LerDecimal(const std::string &texto);
// Base64 of the SHA-1 of CSRT followed by the key (NT 2018.005, hashCSRT).
std::string CalcularHashCSRT(const std::string &CSRT, const std::string &chave);
} // namespace ZOVaDFeUtil
