// ZOVaEPCBlocos.cpp - code texts of the EFD-Contribuições enumerations.
#include "fiscal/sped/efd-contribuicoes/ZOVaEPCBlocos.h"

#include <array>

namespace ZOVaEPC
{
namespace
{

// Guia Prático da EFD-Contribuições, table 3.1.1: layouts 1.00 and 1.01 of 2011 share code "002" with 2.00.
constexpr std::array<std::string_view, 7> kCodVer = {"001", "002", "002", "003", "004", "005", "006"};
constexpr std::array<std::string_view, 3> kCodSitF = {"00", "02", "99"};
constexpr std::array<std::string_view, 4> kOrigemProcesso = {"1", "3", "9", ""};
constexpr std::array<std::string_view, 14> kCodCont = {"01", "02", "03", "04", "31", "32", "51",
                                                       "52", "53", "54", "70", "71", "72", "99"};
constexpr std::array<std::string_view, 7> kIndTipCoop = {"01", "02", "03", "04", "05", "06", "99"};
constexpr std::array<std::string_view, 5> kTabCodAjBaseCalc = {"01", "02", "21", "41", "42"};
constexpr std::array<std::string_view, 3> kIndicadorApropAjuste = {"01", "02", "03"};
// Tables 4.3.3 (PIS) and 4.3.4 (COFINS) have the same codes; the last entry is the "none" member.
constexpr std::array<std::string_view, 34> kCstPisCofins = {
    "01", "02", "03", "04", "05", "06", "07", "08", "09", "49", "50", "51", "52", "53", "54", "55", "56",
    "60", "61", "62", "63", "64", "65", "66", "67", "70", "71", "72", "73", "74", "75", "98", "99", ""};
constexpr std::array<std::string_view, 8> kCstBlocoI = {"01", "06", "07", "08", "09", "49", "99", ""};
constexpr std::array<std::string_view, 15> kCstIpi = {"00", "01", "02", "03", "04", "05", "49", "50",
                                                      "51", "52", "53", "54", "55", "99", ""};
constexpr std::array<std::string_view, 110> kCstIcms = {
    "",    "000", "010", "020", "030", "040", "041", "050", "051", "060", "070", "090", "100", "110", "120", "130",
    "140", "141", "150", "151", "160", "170", "190", "200", "210", "220", "230", "240", "241", "250", "251", "260",
    "270", "290", "300", "310", "320", "330", "340", "341", "350", "351", "360", "370", "390", "400", "410", "420",
    "430", "440", "441", "450", "451", "460", "470", "490", "500", "510", "520", "530", "540", "541", "550", "551",
    "560", "570", "590", "600", "610", "620", "630", "640", "641", "650", "651", "660", "670", "690", "700", "710",
    "720", "730", "740", "741", "750", "751", "760", "770", "790", "800", "810", "820", "830", "840", "841", "850",
    "851", "860", "870", "890", "101", "102", "103", "201", "202", "203", "300", "400", "500", "900",
};
constexpr std::array<std::string_view, 7> kIndFrt = {"0", "1", "2", "3", "4", "9", ""};

// A table converter that refuses a value outside its type.
template <size_t N>
std::string Verificado(const std::array<std::string_view, N> &Tabela, unsigned AValue, const char *Tipo)
{
    if (AValue >= N)
        throw std::invalid_argument(std::string("Valor informado inválido para ser convertido em ") + Tipo);
    return std::string(Tabela[AValue]);
}

// A table converter whose values outside the type give the empty text.
template <size_t N>
std::string Livre(const std::array<std::string_view, N> &Tabela, unsigned AValue)
{
    return AValue < N ? std::string(Tabela[AValue]) : std::string();
}

template <size_t N>
unsigned Procura(const std::array<std::string_view, N> &Tabela, std::string_view AValue)
{
    for (unsigned i = 0; i < N; ++i)
        if (Tabela[i] == AValue)
            return i;
    return N - 1;
}

} // namespace

std::string CodVerToStr(TZOVaCodVer AValue)
{
    return Verificado(kCodVer, AValue, "TZOVaCodVer");
}
std::string CodSitToStr(TZOVaCodSit AValue)
{
    return AValue <= sdfEspecial ? std::string{'0', char('0' + AValue)} : std::string();
}
std::string CodSitFToStr(TZOVaCodSitF AValue)
{
    return Verificado(kCodSitF, AValue, "TZOVaCodSitF");
}
std::string OrigemProcessoToStr(TZOVaOrigemProcesso AValue)
{
    return Livre(kOrigemProcesso, AValue);
}
std::string IndAJToStr(TZOVaIndAJ AValue)
{
    return AValue <= indAjAcressimo ? std::to_string(AValue) : "";
}
std::string CodContToStr(TZOVaCodCont AValue)
{
    return Verificado(kCodCont, AValue, "TZOVaCodCont");
}
std::string IndTipCoopToStr(TZOVaIndTipCoop AValue)
{
    return Verificado(kIndTipCoop, AValue, "TZOVaIndTipCoop");
}
std::string TabCodAjBaseCalcToStr(TZOVaTabCodAjBaseCalcContrib AValue)
{
    return Verificado(kTabCodAjBaseCalc, AValue, "TZOVaTabCodAjBaseCalcContrib");
}
std::string IndicadorApropAjusteToStr(TZOVaIndicadorApropAjuste AValue)
{
    return Verificado(kIndicadorApropAjuste, AValue, "TZOVaIndicadorApropAjuste");
}
std::string CstPisToStr(TZOVaCstPis AValue)
{
    return Livre(kCstPisCofins, AValue);
}
std::string CstCofinsToStr(TZOVaCstCofins AValue)
{
    return Livre(kCstPisCofins, AValue);
}
TZOVaCstPis StrToCstPis(std::string_view AValue)
{
    return TZOVaCstPis(Procura(kCstPisCofins, AValue));
}
TZOVaCstCofins StrToCstCofins(std::string_view AValue)
{
    return TZOVaCstCofins(Procura(kCstPisCofins, AValue));
}
std::string CstPisCofinsToStr(TZOVaCstPisCofins AValue)
{
    return Livre(kCstBlocoI, AValue);
}
std::string CstIcmsToStr(TZOVaCstIcms AValue)
{
    return Livre(kCstIcms, AValue);
}
std::string CstIpiToStr(TZOVaCstIpi AValue)
{
    return Livre(kCstIpi, AValue);
}
std::string IndTipoOperToStr(TZOVaIndTipoOper AValue)
{
    return AValue <= tpSaidaPrestacao ? std::to_string(AValue) : "";
}
std::string IndFrtToStr(TZOVaIndFrt AValue)
{
    return Livre(kIndFrt, AValue);
}

} // namespace ZOVaEPC
