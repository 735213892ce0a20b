// pcnConversaoNFeNT.cpp - code tables of the fields added to layout 4.00 by the technical notes.
#include "fiscal/nfe/pcnConversaoNFeNT.h"

#include <array>
#include <span>

#include "fiscal/common/pcnConversao.h"

namespace
{
// N must equal the number of rows: a smaller N does not compile, while a larger one silently
// leaves value-initialised rows at the end of the table.
template <class E, size_t N>
using Tabela = std::array<TCodigoEnum<E>, N>;
template <class E>
using Linhas = std::span<const TCodigoEnum<E>>;

// The empty row comes first on purpose. "" gives iiNenhum with ok = true, while an unlisted text
// such as "2" also gives iiNenhum, but with ok = false.
constexpr Tabela<TpcnIndIntermed, 3> kIndIntermed{
    {{"", iiNenhum}, {"0", iiSemIntermediador}, {"1", iiComIntermediador}}};
constexpr Tabela<TpcnIndDeduzDeson, 3> kIndDeduzDeson{{{"", iddNenhum}, {"0", iddNao}, {"1", iddSim}}};
constexpr Tabela<TpcnIndSomaST, 3> kIndSomaST{{{"", isNenhum}, {"0", isNaoCompoe}, {"1", isCompoe}}};
// Codes are compared as text, so the leading zero counts: "08" gives tpatoTermoAcordo, "8" gives
// tpatoNenhum with ok = false.
constexpr Tabela<TpcnTipoAto, 4> kTpAto{
    {{"", tpatoNenhum}, {"08", tpatoTermoAcordo}, {"10", tpatoRegimeEspecial}, {"12", tpatoAutorizacaoEspecifica}}};
// The codes are not consecutive: mraOutros has the value 2 but the code "9", so a member must not
// be cast to get its code.
constexpr Tabela<TpcnMotRedAdRem, 3> kMotRedAdRem{{{"", mraNenhum}, {"1", mraTransporteColetivo}, {"9", mraOutros}}};
// This table has no empty row. An empty text gives iimNacional with ok = false, so only ok tells
// an absent code from a real "0".
constexpr Tabela<TpcnIndImport, 2> kIndImport{{{"0", iimNacional}, {"1", iimImportado}}};

} // namespace

std::string indIntermedToStr(TpcnIndIntermed t)
{
    return EnumeradoToStr(t, Linhas<TpcnIndIntermed>(kIndIntermed));
}
TpcnIndIntermed StrToindIntermed(bool &ok, std::string_view s)
{
    return StrToEnumerado(ok, s, Linhas<TpcnIndIntermed>(kIndIntermed));
}

std::string indDeduzDesonToStr(TpcnIndDeduzDeson t)
{
    return EnumeradoToStr(t, Linhas<TpcnIndDeduzDeson>(kIndDeduzDeson));
}
TpcnIndDeduzDeson StrToindDeduzDeson(bool &ok, std::string_view s)
{
    return StrToEnumerado(ok, s, Linhas<TpcnIndDeduzDeson>(kIndDeduzDeson));
}

std::string indSomaSTToStr(TpcnIndSomaST t)
{
    return EnumeradoToStr(t, Linhas<TpcnIndSomaST>(kIndSomaST));
}
TpcnIndSomaST StrToindSomaST(bool &ok, std::string_view s)
{
    return StrToEnumerado(ok, s, Linhas<TpcnIndSomaST>(kIndSomaST));
}

std::string tpAtoToStr(TpcnTipoAto t)
{
    return EnumeradoToStr(t, Linhas<TpcnTipoAto>(kTpAto));
}
TpcnTipoAto StrTotpAto(bool &ok, std::string_view s)
{
    return StrToEnumerado(ok, s, Linhas<TpcnTipoAto>(kTpAto));
}

std::string motRedAdRemToStr(TpcnMotRedAdRem t)
{
    return EnumeradoToStr(t, Linhas<TpcnMotRedAdRem>(kMotRedAdRem));
}
TpcnMotRedAdRem StrTomotRedAdRem(bool &ok, std::string_view s)
{
    return StrToEnumerado(ok, s, Linhas<TpcnMotRedAdRem>(kMotRedAdRem));
}

std::string indImportToStr(TpcnIndImport t)
{
    return EnumeradoToStr(t, Linhas<TpcnIndImport>(kIndImport));
}
TpcnIndImport StrToindImport(bool &ok, std::string_view s)
{
    return StrToEnumerado(ok, s, Linhas<TpcnIndImport>(kIndImport));
}
