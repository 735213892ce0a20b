// pcnConversaoNFe.h - the enumerations only the NF-e needs, their code texts and the DANFE descriptions.
//
// Offers the fourteen NF-e enumerations, one ToStr / StrTo pair per coded one (table driven, through the generic
// converters of pcnConversao.h), the version and model numbers, the service and schema names of the web-service
// operations, the printed descriptions of vehicles, weapons and freight, and the code tables themselves
// (TabelasCodigosNFe). Like those of pcnConversao.h, the enumerations have a fixed underlying type.
//
// Nothing raises: a text outside a table gives ok = false and the table's first member; a member outside a
// table gives "". Comparison ignores letter case and the last equal row wins.
#pragma once

#include <span>
#include <string>
#include <string_view>

#include "fiscal/common/pcnConversao.h"

enum TpcnFinalidadeNFe : int
{
    fnNormal,
    fnComplementar,
    fnAjuste,
    fnDevolucao
};
enum TLayOut : int
{
    LayNfeRecepcao,
    LayNfeRetRecepcao,
    LayNfeCancelamento,
    LayNfeInutilizacao,
    LayNfeConsulta,
    LayNfeStatusServico,
    LayNfeCadastro,
    LayNFeCCe,
    LayNFeEvento,
    LayNFeEventoAN,
    LayNFeConsNFeDest,
    LayNFeDownloadNFe,
    LayNfeAutorizacao,
    LayNfeRetAutorizacao,
    LayAdministrarCSCNFCe,
    LayDistDFeInt,
    LayNFCeEPEC
};
enum TSchemaNFe : int
{
    schErro,
    schNfe,
    schcancNFe,
    schInutNFe,
    schEnvCCe,
    schEnvEventoCancNFe,
    schEnvConfRecebto,
    schEnvEPEC,
    schconsReciNFe,
    schconsSitNFe,
    schconsStatServ,
    schconsCad,
    schenvEvento,
    schconsNFeDest,
    schdownloadNFe,
    schretEnviNFe,
    schadmCscNFCe,
    schdistDFeInt,
    scheventoEPEC,
    schCancSubst,
    schPedProrrog1,
    schPedProrrog2,
    schCanPedProrrog1,
    schCanPedProrrog2,
    schManifDestConfirmacao,
    schManifDestCiencia,
    schManifDestDesconhecimento,
    schManifDestOperNaoRealizada
};
enum TStatusZOVaNFe : int
{
    stIdle,
    stNFeStatusServico,
    stNFeRecepcao,
    stNFeRetRecepcao,
    stNFeConsulta,
    stNFeCancelamento,
    stNFeInutilizacao,
    stNFeRecibo,
    stNFeCadastro,
    stNFeEmail,
    stNFeCCe,
    stNFeEvento,
    stConsNFeDest,
    stDownloadNFe,
    stAdmCSCNFCe,
    stDistDFeInt,
    stEnvioWebService
};
enum TpcnModeloDF : int
{
    moNFe,
    moNFCe
};
enum TpcnVersaoDF : int
{
    ve200,
    ve300,
    ve310,
    ve400
};
enum TpcnVersaoQrCode : int
{
    veqr000,
    veqr100,
    veqr200
};
enum TpcnTipoOperacao : int
{
    toVendaConcessionaria,
    toFaturamentoDireto,
    toVendaDireta,
    toOutros
};
enum TpcnCondicaoVeiculo : int
{
    cvAcabado,
    cvInacabado,
    cvSemiAcabado
};
enum TpcnTipoArma : int
{
    taUsoPermitido,
    taUsoRestrito
};
enum TpcnIndEscala : int
{
    ieRelevante,
    ieNaoRelevante,
    ieNenhum
};
enum TpcnModalidadeFrete : int
{
    mfContaEmitente,
    mfContaDestinatario,
    mfContaTerceiros,
    mfProprioRemetente,
    mfProprioDestinatario,
    mfSemFrete
};
enum TpcnInformacoesDePagamento : int
{
    eipNunca,
    eipAdicionais,
    eipQuadro
};

#define PCN_CONVERSAO_NFE(E, ToStr, StrTo)                                                                             \
    std::string ToStr(E t);                                                                                            \
    E StrTo(bool &ok, std::string_view s);

PCN_CONVERSAO_NFE(TpcnFinalidadeNFe, FinNFeToStr, StrToFinNFe)
PCN_CONVERSAO_NFE(TpcnModeloDF, ModeloDFToStr, StrToModeloDF)
PCN_CONVERSAO_NFE(TpcnVersaoDF, VersaoDFToStr, StrToVersaoDF)
PCN_CONVERSAO_NFE(TpcnTipoOperacao, tpOPToStr, StrTotpOP)
PCN_CONVERSAO_NFE(TpcnCondicaoVeiculo, condVeicToStr, StrTocondVeic)
PCN_CONVERSAO_NFE(TpcnTipoArma, tpArmaToStr, StrTotpArma)
PCN_CONVERSAO_NFE(TpcnIndEscala, IndEscalaToStr, StrToIndEscala)
PCN_CONVERSAO_NFE(TpcnModalidadeFrete, modFreteToStr, StrTomodFrete)
PCN_CONVERSAO_NFE(TLayOut, LayOutToServico, ServicoToLayOut)
#undef PCN_CONVERSAO_NFE

std::string VersaoQrCodeToStr(TpcnVersaoQrCode t);
double VersaoQrCodeToDbl(TpcnVersaoQrCode t);
double VersaoDFToDbl(TpcnVersaoDF t);
// Always ok: below 3.0 (or not a number) 2.00, [3.0, 3.1) 3.00, [3.1, 4.0) 3.10, from 4.0 4.00.
TpcnVersaoDF DblToVersaoDF(bool &ok, double d);
std::string ModeloDFToPrefixo(TpcnModeloDF t);

TSchemaNFe LayOutToSchema(TLayOut t);
std::string SchemaNFeToStr(TSchemaNFe t);
std::string SchemaEventoToStr(TSchemaNFe t);
TpcnTpEvento StrToTpEventoNFe(bool &ok, std::string_view s);

// The code tables of this unit, in the form of TabelasCodigos (pcnConversao.h).
std::span<const TTabelaCodigos> TabelasCodigosNFe();

// ----- DANFE descriptions ----------------------------------------------------------------------------------------

std::string VeiculosRestricaoStr(int tpRest);
std::string VeiculosCorDENATRANStr(std::string_view cCorDENATRAN);
std::string VeiculosCondicaoStr(TpcnCondicaoVeiculo t);
std::string VeiculosVinStr(std::string_view VIN);
std::string VeiculosEspecieStr(int espVeic);
std::string VeiculosTipoStr(int tpVeic);
std::string VeiculosCombustivelStr(std::string_view tpComb);
std::string VeiculosTipoOperStr(TpcnTipoOperacao t);
std::string ArmaTipoStr(TpcnTipoArma t);
std::string modFreteToDesStr(TpcnModalidadeFrete t, TpcnVersaoDF versao);

// ----- codes read that no table knows ---------------------------------------------------------------------------

// A numeric tax situation code (ICMS origin, CST, CSOSN; IPI, PIS, COFINS CST) that the reader finds in no table is
// kept in the enumeration member as kCodigoLido plus its number, so that it is written back as read and never
// taken for a known member. Only members that no description table indexes carry such values, and only
// enumerations with a fixed underlying type may hold them.
inline constexpr int kCodigoLido = 100000;
template <EnumeracaoTipoFixo E>
constexpr bool CodigoLido(E e)
{
    return int(e) >= kCodigoLido;
}
template <EnumeracaoTipoFixo E>
constexpr E CodigoLidoDe(int numero)
{
    return E(kCodigoLido + numero);
}
// The code text of a member: the table's, or the kept number with the field's count of digits.
template <EnumeracaoTipoFixo E>
std::string CodigoTexto(E e, std::string (*conv)(E), int digitos)
{
    if (!CodigoLido(e))
        return conv(e);
    std::string t = std::to_string(int(e) - kCodigoLido);
    return t.size() < size_t(digitos) ? std::string(size_t(digitos) - t.size(), '0') + t : t;
}
