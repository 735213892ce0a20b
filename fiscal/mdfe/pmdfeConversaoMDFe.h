// pmdfeConversaoMDFe.h - the enumerations that belong only to the MDF-e and their code texts, the service layouts
// with their service names and schemas, and the engine's activity states.
//
// Text-to-member conversions compare whole texts without regard to case and give the first member with ok false
// when nothing matches; member-to-text gives "" for a value outside its table. Nothing here raises.
#pragma once

#include <string>
#include <string_view>

#include "fiscal/common/pcnConversao.h"

namespace pmdfe
{

enum TTpEmitenteMDFe : int
{
    teTransportadora,
    teTranspCargaPropria,
    teTranspCTeGlobalizado
};
enum TModalMDFe : int
{
    moRodoviario,
    moAereo,
    moAquaviario,
    moFerroviario
};
enum TVersaoMDFe : int
{
    ve100,
    ve300
};
enum TTransportadorMDFe : int
{
    ttNenhum,
    ttETC,
    ttTAC,
    ttCTC
};
enum TRspSegMDFe : int
{
    rsEmitente,
    rsTomadorServico
};
enum TCarga : int
{
    tcGranelSolido,
    tcGranelLiquido,
    tcFrigorificada,
    tcConteinerizada,
    tcCargaGeral,
    tcNeogranel,
    tcPerigosaGranelSolido,
    tcPerigosaGranelLiquido,
    tcPerigosaCargaFrigorificada,
    tcPerigosaConteinerizada,
    tcPerigosaCargaGeral
};
// Scoped: the NF-e payment indicator has members of the same names.
enum class TIndPag : int
{
    ipVista,
    ipPrazo
};
enum TComp : int
{
    tcValePedagio,
    tcImpostos,
    tcDespesas,
    tcOutros
};
enum TLayOutMDFe : int
{
    LayMDFeRecepcao,
    LayMDFeRetRecepcao,
    LayMDFeConsulta,
    LayMDFeStatusServico,
    LayMDFeEvento,
    LayMDFeConsNaoEnc,
    LayMDFeDistDFeInt,
    LayMDFeRecepcaoSinc
};
enum TSchemaMDFe : int
{
    schErro,
    schMDFe,
    schEventoMDFe,
    schconsReciMDFe,
    schconsSitMDFe,
    schconsStatServMDFe,
    schmdfeModalAereo,
    schmdfeModalAquaviario,
    schmdfeModalFerroviario,
    schmdfeModalRodoviario,
    schevCancMDFe,
    schevEncMDFe,
    schevIncCondutorMDFe,
    schdistDFeInt,
    schconsMDFeNaoEnc,
    schevInclusaoDFeMDFe,
    schevPagtoOperMDFe
};
enum TStatusZOVaMDFe : int
{
    stMDFeIdle,
    stMDFeStatusServico,
    stMDFeRecepcao,
    stMDFeRetRecepcao,
    stMDFeConsulta,
    stMDFeRecibo,
    stMDFeEmail,
    stMDFeEvento,
    stMDFeDistDFeInt,
    stMDFeEnvioWebService
};

std::string TpEmitenteToStr(TTpEmitenteMDFe t);
TTpEmitenteMDFe StrToTpEmitente(bool &ok, std::string_view s);
std::string ModalToStr(TModalMDFe t);
TModalMDFe StrToModal(bool &ok, std::string_view s);
// The modal layout carries the document's version: "1.00" or "3.00".
std::string GetVersaoModalMDFe(TVersaoMDFe AVersao, TModalMDFe AModal);
std::string LayOutToServico(TLayOutMDFe t);
TLayOutMDFe ServicoToLayOut(bool &ok, std::string_view s);
TSchemaMDFe LayOutToSchema(TLayOutMDFe t);
std::string SchemaMDFeToStr(TSchemaMDFe t);
std::string VersaoMDFeToStr(TVersaoMDFe t);
TVersaoMDFe StrToVersaoMDFe(bool &ok, std::string_view s);
double VersaoMDFeToDbl(TVersaoMDFe t);
TVersaoMDFe DblToVersaoMDFe(bool &ok, double d); // exactly 1.0 or 3.0; anything else ve100 with ok false
std::string TTransportadorToStr(TTransportadorMDFe t);
TTransportadorMDFe StrToTTransportador(bool &ok, std::string_view s);
std::string RspSeguroMDFeToStr(TRspSegMDFe t);
std::string RspSeguroMDFeToStrText(TRspSegMDFe t);
TRspSegMDFe StrToRspSeguroMDFe(bool &ok, std::string_view s);
std::string TCargaToStr(TCarga t);
TCarga StrToTCarga(bool &ok, std::string_view s);
std::string TIndPagToStr(TIndPag t);
TIndPag StrToTIndPag(bool &ok, std::string_view s);
std::string TCompToStr(TComp t);
TComp StrToTComp(bool &ok, std::string_view s);
TpcnTpEvento StrToTpEventoMDFe(bool &ok, std::string_view s);
std::string TpEventoMDFeToStr(TpcnTpEvento t); // "110111" ...; "" for an event the MDF-e does not have

} // namespace pmdfe
