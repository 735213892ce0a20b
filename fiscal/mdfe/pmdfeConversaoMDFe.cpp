// pmdfeConversaoMDFe.cpp - MDF-e code tables.
#include "fiscal/mdfe/pmdfeConversaoMDFe.h"

#include <array>
#include <span>

namespace pmdfe
{

namespace
{
// Converts between the MDF-e enumerations and their code texts in both directions. Most public
// functions only hand the table of their type to Texto or Membro, so a code is changed in its
// table row and nowhere else. The schema names work differently: kSchema is read by position and
// must stay in step with TSchemaMDFe. The tables are constant and nothing else is kept, so calls
// need no order.
template <class E, size_t N>
using Tabela = std::array<TCodigoEnum<E>, N>;

// The row count in the type must follow the rows: one row too many does not compile, but one too
// few leaves a value-initialised entry at the end that takes part in the lookups.
constexpr Tabela<TTpEmitenteMDFe, 3> kTpEmitente{
    {{"1", teTransportadora}, {"2", teTranspCargaPropria}, {"3", teTranspCTeGlobalizado}}};
constexpr Tabela<TModalMDFe, 4> kModal{
    {{"1", moRodoviario}, {"2", moAereo}, {"3", moAquaviario}, {"4", moFerroviario}}};
constexpr Tabela<TVersaoMDFe, 2> kVersao{{{"1.00", ve100}, {"3.00", ve300}}};
// Here "0" is a real code: it gives ttNenhum with ok true, while an unknown text gives the same
// member with ok false, so callers have to look at ok.
constexpr Tabela<TTransportadorMDFe, 4> kTransportador{{{"0", ttNenhum}, {"1", ttETC}, {"2", ttTAC}, {"3", ttCTC}}};
constexpr Tabela<TRspSegMDFe, 2> kRspSeg{{{"1", rsEmitente}, {"2", rsTomadorServico}}};
// A second set of texts for the same two members, for output only. StrToRspSeguroMDFe reads
// kRspSeg, so "EMITENTE" does not convert back through it.
constexpr Tabela<TRspSegMDFe, 2> kRspSegTexto{{{"EMITENTE", rsEmitente}, {"TOMADOR SERVICO", rsTomadorServico}}};
// Whole texts are compared, so the leading zero counts: "01" matches and "1" does not.
constexpr Tabela<TCarga, 11> kCarga{{{"01", tcGranelSolido},
                                     {"02", tcGranelLiquido},
                                     {"03", tcFrigorificada},
                                     {"04", tcConteinerizada},
                                     {"05", tcCargaGeral},
                                     {"06", tcNeogranel},
                                     {"07", tcPerigosaGranelSolido},
                                     {"08", tcPerigosaGranelLiquido},
                                     {"09", tcPerigosaCargaFrigorificada},
                                     {"10", tcPerigosaConteinerizada},
                                     {"11", tcPerigosaCargaGeral}}};
constexpr Tabela<TIndPag, 2> kIndPag{{{"0", TIndPag::ipVista}, {"1", TIndPag::ipPrazo}}};
// The codes jump from "03" to "99" while the members run on from 0 to 3, so a code cannot be
// computed from the member's value.
constexpr Tabela<TComp, 4> kComp{{{"01", tcValePedagio}, {"02", tcImpostos}, {"03", tcDespesas}, {"99", tcOutros}}};
constexpr Tabela<TLayOutMDFe, 8> kServico{{{"MDFeRecepcao", LayMDFeRecepcao},
                                           {"MDFeRetRecepcao", LayMDFeRetRecepcao},
                                           {"MDFeConsultaProtocolo", LayMDFeConsulta},
                                           {"MDFeStatusServico", LayMDFeStatusServico},
                                           {"RecepcaoEvento", LayMDFeEvento},
                                           {"MDFeConsNaoEnc", LayMDFeConsNaoEnc},
                                           {"MDFeDistDFeInt", LayMDFeDistDFeInt},
                                           {"MDFeRecepcaoSinc", LayMDFeRecepcaoSinc}}};
// Each name sits at the numeric value of its TSchemaMDFe member: schMDFe is 1 and gives "MDFe",
// schdistDFeInt is 13 and gives "distDFeInt". A member inserted in the enumeration needs its name
// at the same place here, or the later ones shift.
constexpr std::array<std::string_view, 17> kSchema{"Erro",
                                                   "MDFe",
                                                   "EventoMDFe",
                                                   "consReciMDFe",
                                                   "consSitMDFe",
                                                   "consStatServMDFe",
                                                   "mdfeModalAereo",
                                                   "mdfeModalAquaviario",
                                                   "mdfeModalFerroviario",
                                                   "mdfeModalRodoviario",
                                                   "evCancMDFe",
                                                   "evEncMDFe",
                                                   "evIncCondutorMDFe",
                                                   "distDFeInt",
                                                   "consMDFeNaoEnc",
                                                   "evInclusaoDFeMDFe",
                                                   "evPagtoOperMDFe"};
// teNaoMapeado has a row of its own, so the text "-99999" is accepted with ok true;
// TpEventoMDFeToStr keeps that text from being written.
constexpr Tabela<TpcnTpEvento, 6> kEvento{{{"-99999", teNaoMapeado},
                                           {"110111", teCancelamento},
                                           {"110112", teEncerramento},
                                           {"110114", teInclusaoCondutor},
                                           {"110115", teInclusaoDFe},
                                           {"110116", tePagamentoOperacao}}};

template <class E, size_t N>
std::string Texto(E t, const Tabela<E, N> &tab)
{
    // The span is built explicitly because template deduction does not turn an array into a span;
    // tables of different lengths reach the same lookup this way.
    return EnumeradoToStr<E>(t, std::span<const TCodigoEnum<E>>(tab));
}
template <class E, size_t N>
E Membro(bool &ok, std::string_view s, const Tabela<E, N> &tab)
{
    return StrToEnumerado<E>(ok, s, std::span<const TCodigoEnum<E>>(tab));
}
} // namespace

std::string TpEmitenteToStr(TTpEmitenteMDFe t)
{
    return Texto(t, kTpEmitente);
}
TTpEmitenteMDFe StrToTpEmitente(bool &ok, std::string_view s)
{
    return Membro(ok, s, kTpEmitente);
}
std::string ModalToStr(TModalMDFe t)
{
    return Texto(t, kModal);
}
TModalMDFe StrToModal(bool &ok, std::string_view s)
{
    return Membro(ok, s, kModal);
}

std::string GetVersaoModalMDFe(TVersaoMDFe AVersao, TModalMDFe AModal)
{
    // The modal is only checked for its range and does not change the text: ve300 gives "3.00" for
    // moAereo and moFerroviario alike.
    if (AModal < moRodoviario || AModal > moFerroviario)
        return {};
    return AVersao == ve100 ? "1.00" : AVersao == ve300 ? "3.00" : "";
}

std::string LayOutToServico(TLayOutMDFe t)
{
    return Texto(t, kServico);
}
TLayOutMDFe ServicoToLayOut(bool &ok, std::string_view s)
{
    return Membro(ok, s, kServico);
}

TSchemaMDFe LayOutToSchema(TLayOutMDFe t)
{
    // Both receptions share the manifest's schema. There is no default case, so a value outside
    // the enumeration leaves the switch and ends as schErro.
    switch (t)
    {
    case LayMDFeRecepcao:
    case LayMDFeRecepcaoSinc: return schMDFe;
    case LayMDFeRetRecepcao: return schconsReciMDFe;
    case LayMDFeConsulta: return schconsSitMDFe;
    case LayMDFeStatusServico: return schconsStatServMDFe;
    case LayMDFeEvento: return schEventoMDFe;
    case LayMDFeConsNaoEnc: return schconsMDFeNaoEnc;
    case LayMDFeDistDFeInt: return schdistDFeInt;
    }
    return schErro;
}

std::string SchemaMDFeToStr(TSchemaMDFe t)
{
    // A negative value becomes a very large size_t, so the single upper bound check covers both
    // ends.
    const auto i = size_t(t);
    return i < kSchema.size() ? std::string(kSchema[i]) : std::string();
}

std::string VersaoMDFeToStr(TVersaoMDFe t)
{
    return Texto(t, kVersao);
}
TVersaoMDFe StrToVersaoMDFe(bool &ok, std::string_view s)
{
    return Membro(ok, s, kVersao);
}
double VersaoMDFeToDbl(TVersaoMDFe t)
{
    // A value outside the enumeration gives 0.0, which DblToVersaoMDFe refuses in turn.
    return t == ve100 ? 1.0 : t == ve300 ? 3.0 : 0.0;
}

TVersaoMDFe DblToVersaoMDFe(bool &ok, double d)
{
    ok = true;
    // Exact comparison works here because 1.0 and 3.0 have exact binary forms; 2.99 is refused,
    // not rounded.
    if (d == 1.0)
        return ve100;
    if (d == 3.0)
        return ve300;
    ok = false;
    return ve100;
}

std::string TTransportadorToStr(TTransportadorMDFe t)
{
    return Texto(t, kTransportador);
}
TTransportadorMDFe StrToTTransportador(bool &ok, std::string_view s)
{
    return Membro(ok, s, kTransportador);
}
std::string RspSeguroMDFeToStr(TRspSegMDFe t)
{
    return Texto(t, kRspSeg);
}
std::string RspSeguroMDFeToStrText(TRspSegMDFe t)
{
    return Texto(t, kRspSegTexto);
}
TRspSegMDFe StrToRspSeguroMDFe(bool &ok, std::string_view s)
{
    return Membro(ok, s, kRspSeg);
}
std::string TCargaToStr(TCarga t)
{
    return Texto(t, kCarga);
}
TCarga StrToTCarga(bool &ok, std::string_view s)
{
    return Membro(ok, s, kCarga);
}
std::string TIndPagToStr(TIndPag t)
{
    return Texto(t, kIndPag);
}
TIndPag StrToTIndPag(bool &ok, std::string_view s)
{
    return Membro(ok, s, kIndPag);
}
std::string TCompToStr(TComp t)
{
    return Texto(t, kComp);
}
TComp StrToTComp(bool &ok, std::string_view s)
{
    return Membro(ok, s, kComp);
}
TpcnTpEvento StrToTpEventoMDFe(bool &ok, std::string_view s)
{
    return Membro(ok, s, kEvento);
}
std::string TpEventoMDFeToStr(TpcnTpEvento t)
{
    // Without this test an unmapped event would put "-99999" into the event's Id and its file
    // texts.
    return t == teNaoMapeado ? std::string() : Texto(t, kEvento);
}

} // namespace pmdfe
