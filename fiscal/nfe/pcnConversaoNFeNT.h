// pcnConversaoNFeNT.h - the coded fields that the technical notes added to layout 4.00 after its first package:
// intermediary indicator (NT 2020.006), deduction of the relief and the sum of the substitution contributions
// (NT 2023.004), the act of a referenced process (NT 2021.004), the origin of a fuel and the reason for a reduced
// single-phase ICMS rate (NT 2023.001).
//
// As the other code tables: a text outside a table gives ok = false and the table's first member; a member
// outside a table gives "". Members whose code is the empty text stand for "not informed" and are not written.
#pragma once

#include <string>
#include <string_view>

enum TpcnIndIntermed : int
{
    iiNenhum,           // not informed
    iiSemIntermediador, // "0": own site or none
    iiComIntermediador  // "1": through a third party's platform
};
enum TpcnIndDeduzDeson : int
{
    iddNenhum,
    iddNao, // "0": the relief is not deducted from vProd/vNF
    iddSim  // "1": it is
};
enum TpcnIndSomaST : int
{
    isNenhum,
    isNaoCompoe, // "0": not in the document total
    isCompoe     // "1"
};
enum TpcnTipoAto : int
{
    tpatoNenhum,
    tpatoTermoAcordo,          // "08"
    tpatoRegimeEspecial,       // "10"
    tpatoAutorizacaoEspecifica // "12"
};
enum TpcnMotRedAdRem : int
{
    mraNenhum,
    mraTransporteColetivo, // "1": public transport of passengers
    mraOutros              // "9"
};
enum TpcnIndImport : int
{
    iimNacional, // "0"
    iimImportado // "1"
};

std::string indIntermedToStr(TpcnIndIntermed t);
TpcnIndIntermed StrToindIntermed(bool &ok, std::string_view s);
std::string indDeduzDesonToStr(TpcnIndDeduzDeson t);
TpcnIndDeduzDeson StrToindDeduzDeson(bool &ok, std::string_view s);
std::string indSomaSTToStr(TpcnIndSomaST t);
TpcnIndSomaST StrToindSomaST(bool &ok, std::string_view s);
std::string tpAtoToStr(TpcnTipoAto t);
TpcnTipoAto StrTotpAto(bool &ok, std::string_view s);
std::string motRedAdRemToStr(TpcnMotRedAdRem t);
TpcnMotRedAdRem StrTomotRedAdRem(bool &ok, std::string_view s);
std::string indImportToStr(TpcnIndImport t);
TpcnIndImport StrToindImport(bool &ok, std::string_view s);
