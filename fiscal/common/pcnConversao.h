// pcnConversao.h - fiscal enumerations and their official code texts.
//
// Offers:
//   the enumerations of the fiscal documents (header, taxes, payment, transport) and engine settings
//   TCodigoEnum<E>, StrToEnumerado, EnumeradoToStr, EnumeradoToStr2: the generic table-driven conversions
//   one <X>ToStr / StrTo<X> pair per coded enumeration, the description conversions of the DANFE,
//   the ICMS group suffixes and CUFtoUF.
//
// Conversions never raise: a text outside a table gives the table's first member and ok = false; a member
// without a code gives "". Text comparison is case-insensitive (the codes are ASCII) over whole texts, and
// where two rows match the later one wins. Every table is constant; any thread may call these routines.
#pragma once

#include <span>
#include <stdexcept>
#include <string>
#include <string_view>

// ----- enumerations without code texts -------------------------------------------------------------------------

enum TDetFormato
{
    tdetInteger,
    tdetMascara
};
enum TpcnTipoCampo
{
    tcStr,
    tcInt,
    tcDat,
    tcDatHor,
    tcEsp,
    tcDe2,
    tcDe3,
    tcDe4,
    tcDe6,
    tcDe8,
    tcDe10,
    tcHor,
    tcDatCFe,
    tcHorCFe,
    tcDatVcto,
    tcDatHorCFe,
    tcBoolStr,
    tcStrOrig,
    tcNumStr
};
enum TpcnFormatoGravacao
{
    fgXML,
    fgTXT
};
enum TpcnTagAssinatura
{
    taSempre,
    taNunca,
    taSomenteSeAssinada,
    taSomenteParaNaoAssinada
};
enum TpcnPercentualTributos
{
    ptValorProdutos,
    ptValorNF,
    ptPersonalizado
};
enum TPosRecibo
{
    prCabecalho,
    prRodape,
    prEsquerda
};
enum TPosReciboLayout
{
    prlPadrao,
    prlBarra
};
enum TpcnImprimeDescAcrescItem
{
    idaiSempre,
    idaiNunca,
    idaiComValor
};
enum TpcnTamanhoPapel
{
    tpA4,
    tpA4_2vias,
    tpA5
};
enum TpcnindISSRet
{
    iirSim,
    iirNao
};
enum TImprimirUnidQtdeValor
{
    iuComercial,
    iuTributavel,
    iuComercialETributavel
};
enum TForcarGeracaoTag
{
    fgtNunca,
    fgtSomenteProducao,
    fgtSomenteHomologacao,
    fgtSempre
};

// ----- document header and general fields ----------------------------------------------------------------------

enum TpcnTipoAmbiente
{
    taProducao,
    taHomologacao
};
enum TpcnTipoEmissao
{
    teNormal,
    teContingencia,
    teSCAN,
    teDPEC,
    teFSDA,
    teSVCAN,
    teSVCRS,
    teSVCSP,
    teOffLine
};
enum TpcnTipoImpressao
{
    tiSemGeracao,
    tiRetrato,
    tiPaisagem,
    tiSimplificado,
    tiNFCe,
    tiMsgEletronica
};
enum TpcnProcessoEmissao
{
    peAplicativoContribuinte,
    peAvulsaFisco,
    peAvulsaContribuinte,
    peContribuinteAplicativoFisco
};
enum TpcnIndicadorPagamento
{
    ipVista,
    ipPrazo,
    ipOutras,
    ipNenhum
};
enum TpcnTipoNFe
{
    tnEntrada,
    tnSaida
};
enum TpcnDestinoOperacao
{
    doInterna,
    doInterestadual,
    doExterior
};
enum TpcnConsumidorFinal
{
    cfNao,
    cfConsumidorFinal
};
enum TpcnPresencaComprador
{
    pcNao,
    pcPresencial,
    pcInternet,
    pcTeleatendimento,
    pcEntregaDomicilio,
    pcPresencialForaEstabelecimento,
    pcOutros
};
enum TpcnindIEDest
{
    inContribuinte,
    inIsento,
    inNaoContribuinte
};
enum TpcnCRT
{
    crtSimplesNacional,
    crtSimplesExcessoReceita,
    crtRegimeNormal
};
enum TpcnIndicadorTotal
{
    itSomaTotalNFe,
    itNaoSomaTotalNFe
};
enum TpcnECFModRef
{
    ECFModRefVazio,
    ECFModRef2B,
    ECFModRef2C,
    ECFModRef2D
};
enum TpcnIndicadorProcesso
{
    ipSEFAZ,
    ipJusticaFederal,
    ipJusticaEstadual,
    ipSecexRFB,
    ipOutros
};
enum TpcnTipoViaTransp
{
    tvMaritima,
    tvFluvial,
    tvLacustre,
    tvAerea,
    tvPostal,
    tvFerroviaria,
    tvRodoviaria,
    tvConduto,
    tvMeiosProprios,
    tvEntradaSaidaFicta,
    tvCourier,
    tvHandcarry
};
enum TpcnTipoIntermedio
{
    tiContaPropria,
    tiContaOrdem,
    tiEncomenda
};
enum TpcnIndOperacao
{
    ioConsultaCSC,
    ioNovoCSC,
    ioRevogaCSC
};
enum TpcnTipoAutor
{
    taEmpresaEmitente,
    taEmpresaDestinataria,
    taEmpresa,
    taFisco,
    taRFB,
    taOutros
};
enum TSituacaoDFe
{
    snAutorizado,
    snDenegado,
    snCancelado,
    snEncerrado
};
enum TIndicador
{
    tiSim,
    tiNao
};

// ----- taxes ---------------------------------------------------------------------------------------------------

enum TpcnOrigemMercadoria
{
    oeNacional,
    oeEstrangeiraImportacaoDireta,
    oeEstrangeiraAdquiridaBrasil,
    oeNacionalConteudoImportacaoSuperior40,
    oeNacionalProcessosBasicos,
    oeNacionalConteudoImportacaoInferiorIgual40,
    oeEstrangeiraImportacaoDiretaSemSimilar,
    oeEstrangeiraAdquiridaBrasilSemSimilar,
    oeNacionalConteudoImportacaoSuperior70
};
enum TpcnCSTIcms
{
    cstVazio,
    cst00,
    cst10,
    cst20,
    cst30,
    cst40,
    cst41,
    cst45,
    cst50,
    cst51,
    cst60,
    cst70,
    cst80,
    cst81,
    cst90,
    cstICMSOutraUF,
    cstICMSSN,
    cstPart10,
    cstPart90,
    cstRep41,
    cstRep60,
    // Single-phase ICMS on fuels (NT 2023.001): own, own and withheld, deferred, withheld earlier.
    cst02,
    cst15,
    cst53,
    cst61
};
enum TpcnCSOSNIcms
{
    csosnVazio,
    csosn101,
    csosn102,
    csosn103,
    csosn201,
    csosn202,
    csosn203,
    csosn300,
    csosn400,
    csosn500,
    csosn900
};
enum TpcnDeterminacaoBaseIcms
{
    dbiMargemValorAgregado,
    dbiPauta,
    dbiPrecoTabelado,
    dbiValorOperacao,
    dbiNenhum
};
enum TpcnDeterminacaoBaseIcmsST
{
    dbisPrecoTabelado,
    dbisListaNegativa,
    dbisListaPositiva,
    dbisListaNeutra,
    dbisMargemValorAgregado,
    dbisPauta,
    dbisValordaOperacao
};
enum TpcnMotivoDesoneracaoICMS
{
    mdiTaxi,
    mdiDeficienteFisico,
    mdiProdutorAgropecuario,
    mdiFrotistaLocadora,
    mdiDiplomaticoConsular,
    mdiAmazoniaLivreComercio,
    mdiSuframa,
    mdiVendaOrgaosPublicos,
    mdiOutros,
    mdiDeficienteCondutor,
    mdiDeficienteNaoCondutor,
    mdiOrgaoFomento,
    mdiOlimpiadaRio2016,
    mdiSolicitadoFisco
};
enum TpcnCstIpi
{
    ipi00,
    ipi49,
    ipi50,
    ipi99,
    ipi01,
    ipi02,
    ipi03,
    ipi04,
    ipi05,
    ipi51,
    ipi52,
    ipi53,
    ipi54,
    ipi55
};
enum TpcnCstPis
{
    pis01,
    pis02,
    pis03,
    pis04,
    pis05,
    pis06,
    pis07,
    pis08,
    pis09,
    pis49,
    pis50,
    pis51,
    pis52,
    pis53,
    pis54,
    pis55,
    pis56,
    pis60,
    pis61,
    pis62,
    pis63,
    pis64,
    pis65,
    pis66,
    pis67,
    pis70,
    pis71,
    pis72,
    pis73,
    pis74,
    pis75,
    pis98,
    pis99
};
enum TpcnCstCofins
{
    cof01,
    cof02,
    cof03,
    cof04,
    cof05,
    cof06,
    cof07,
    cof08,
    cof09,
    cof49,
    cof50,
    cof51,
    cof52,
    cof53,
    cof54,
    cof55,
    cof56,
    cof60,
    cof61,
    cof62,
    cof63,
    cof64,
    cof65,
    cof66,
    cof67,
    cof70,
    cof71,
    cof72,
    cof73,
    cof74,
    cof75,
    cof98,
    cof99
};
enum TpcnISSQNcSitTrib
{
    ISSQNcSitTribVazio,
    ISSQNcSitTribNORMAL,
    ISSQNcSitTribRETIDA,
    ISSQNcSitTribSUBSTITUTA,
    ISSQNcSitTribISENTA
};
enum TpcnindISS
{
    iiExigivel,
    iiNaoIncidencia,
    iiIsencao,
    iiExportacao,
    iiImunidade,
    iiExigSuspDecisaoJudicial,
    iiExigSuspProcessoAdm
};
enum TpcnindIncentivo
{
    iiSim,
    iiNao
};
enum TpcnRegTribISSQN
{
    RTISSMicroempresaMunicipal,
    RTISSEstimativa,
    RTISSSociedadeProfissionais,
    RTISSCooperativa,
    RTISSMEI,
    RTISSMEEPP,
    RTISSNenhum
};

// ----- payment -------------------------------------------------------------------------------------------------

enum TpcnFormaPagamento
{
    fpDinheiro,
    fpCheque,
    fpCartaoCredito,
    fpCartaoDebito,
    fpCreditoLoja,
    fpValeAlimentacao,
    fpValeRefeicao,
    fpValePresente,
    fpValeCombustivel,
    fpDuplicataMercantil,
    fpBoletoBancario,
    fpSemPagamento,
    fpOutro,
    // Added by NF-e technical note 2020.006 (after the original members, so that stored ordinals keep their meaning).
    fpDepositoBancario,
    fpPagamentoInstantaneo,
    fpTransfBancario,
    fpProgramaFidelidade
};
enum TpcnBandeiraCartao
{
    bcVisa,
    bcMasterCard,
    bcAmericanExpress,
    bcSorocred,
    bcDinersClub,
    bcElo,
    bcHipercard,
    bcAura,
    bcCabal,
    bcOutros
};
enum TtpIntegra
{
    tiNaoInformado,
    tiPagIntegrado,
    tiPagNaoIntegrado
};

// ----- transport -----------------------------------------------------------------------------------------------

enum TpcteTipoRodado
{
    trNaoAplicavel,
    trTruck,
    trToco,
    trCavaloMecanico,
    trVAN,
    trUtilitario,
    trOutros
};
enum TpcteTipoCarroceria
{
    tcNaoAplicavel,
    tcAberta,
    tcFechada,
    tcGraneleira,
    tcPortaContainer,
    tcSider
};
enum TpcnUnidTransp
{
    utRodoTracao,
    utRodoReboque,
    utNavio,
    utBalsa,
    utAeronave,
    utVagao,
    utOutros
};
enum TpcnUnidCarga
{
    ucContainer,
    ucULD,
    ucPallet,
    ucOutros
};
enum TpcteModal
{
    mdRodoviario,
    mdAereo,
    mdAquaviario,
    mdFerroviario,
    mdDutoviario,
    mdMultimodal
};
enum TpcteProp
{
    tpTACAgregado,
    tpTACIndependente,
    tpOutros
};
enum TUnidMed
{
    uM3,
    uKG,
    uTON,
    uUNIDADE,
    uLITROS,
    uMMBTU
};
enum TTipoNavegacao
{
    tnInterior,
    tnCabotagem
};

// ----- generic conversions -------------------------------------------------------------------------------------

// One row of a code table: the official text and the member it stands for.
template <class E>
struct TCodigoEnum
{
    std::string_view texto;
    E valor;
};

bool SameCodeText(std::string_view a, std::string_view b); // ASCII case-insensitive, whole texts

template <class E>
E StrToEnumerado(bool &ok, std::string_view s, std::span<const TCodigoEnum<E>> tabela)
{
    int found = -1;
    for (const auto &row : tabela)
        if (SameCodeText(s, row.texto))
            found = int(row.valor);
    ok = found != -1;
    return ok ? E(found) : tabela.front().valor;
}

template <class E>
std::string EnumeradoToStr(E t, std::span<const TCodigoEnum<E>> tabela)
{
    std::string result;
    for (const auto &row : tabela)
        if (row.valor == t)
            result = std::string(row.texto);
    return result;
}

// The text at position ord(t) of a table with one entry per member (the caller guarantees the cover).
template <class E>
std::string EnumeradoToStr2(E t, std::span<const std::string_view> textos)
{
    return std::string(textos[size_t(t)]);
}

// ----- one pair per coded enumeration --------------------------------------------------------------------------

#define PCN_CONVERSAO(E, ToStr, StrTo)                                                                                 \
    std::string ToStr(E t);                                                                                            \
    E StrTo(bool &ok, std::string_view s);

PCN_CONVERSAO(TpcnTipoAmbiente, TpAmbToStr, StrToTpAmb)
PCN_CONVERSAO(TpcnTipoEmissao, TpEmisToStr, StrToTpEmis)
PCN_CONVERSAO(TpcnTipoImpressao, TpImpToStr, StrToTpImp)
PCN_CONVERSAO(TpcnProcessoEmissao, procEmiToStr, StrToprocEmi)
PCN_CONVERSAO(TpcnIndicadorPagamento, IndpagToStr, StrToIndpag)
PCN_CONVERSAO(TpcnTipoNFe, tpNFToStr, StrToTpNF)
PCN_CONVERSAO(TpcnDestinoOperacao, DestinoOperacaoToStr, StrToDestinoOperacao)
PCN_CONVERSAO(TpcnConsumidorFinal, ConsumidorFinalToStr, StrToConsumidorFinal)
PCN_CONVERSAO(TpcnPresencaComprador, PresencaCompradorToStr, StrToPresencaComprador)
PCN_CONVERSAO(TpcnindIEDest, indIEDestToStr, StrToindIEDest)
PCN_CONVERSAO(TpcnCRT, CRTToStr, StrToCRT)
PCN_CONVERSAO(TpcnIndicadorTotal, indTotToStr, StrToindTot)
PCN_CONVERSAO(TpcnECFModRef, ECFModRefToStr, StrToECFModRef)
PCN_CONVERSAO(TpcnIndicadorProcesso, indProcToStr, StrToindProc)
PCN_CONVERSAO(TpcnTipoViaTransp, TipoViaTranspToStr, StrToTipoViaTransp)
PCN_CONVERSAO(TpcnTipoIntermedio, TipoIntermedioToStr, StrToTipoIntermedio)
PCN_CONVERSAO(TpcnIndOperacao, IndOperacaoToStr, StrToIndOperacao)
PCN_CONVERSAO(TpcnTipoAutor, TipoAutorToStr, StrToTipoAutor)
PCN_CONVERSAO(TIndicador, TIndicadorToStr, StrToTIndicador)
PCN_CONVERSAO(TpcnOrigemMercadoria, OrigToStr, StrToOrig)
PCN_CONVERSAO(TpcnCSTIcms, CSTICMSToStr, StrToCSTICMS)
PCN_CONVERSAO(TpcnCSOSNIcms, CSOSNIcmsToStr, StrToCSOSNIcms)
PCN_CONVERSAO(TpcnDeterminacaoBaseIcms, modBCToStr, StrTomodBC)
PCN_CONVERSAO(TpcnDeterminacaoBaseIcmsST, modBCSTToStr, StrTomodBCST)
PCN_CONVERSAO(TpcnMotivoDesoneracaoICMS, motDesICMSToStr, StrTomotDesICMS)
PCN_CONVERSAO(TpcnCstIpi, CSTIPIToStr, StrToCSTIPI)
PCN_CONVERSAO(TpcnCstPis, CSTPISToStr, StrToCSTPIS)
PCN_CONVERSAO(TpcnCstCofins, CSTCOFINSToStr, StrToCSTCOFINS)
PCN_CONVERSAO(TpcnISSQNcSitTrib, ISSQNcSitTribToStr, StrToISSQNcSitTrib)
PCN_CONVERSAO(TpcnindISS, indISSToStr, StrToindISS)
PCN_CONVERSAO(TpcnindIncentivo, indIncentivoToStr, StrToindIncentivo)
PCN_CONVERSAO(TpcnRegTribISSQN, RegTribISSQNToStr, StrToRegTribISSQN)
PCN_CONVERSAO(TpcnFormaPagamento, FormaPagamentoToStr, StrToFormaPagamento)
PCN_CONVERSAO(TpcnBandeiraCartao, BandeiraCartaoToStr, StrToBandeiraCartao)
PCN_CONVERSAO(TtpIntegra, tpIntegraToStr, StrTotpIntegra)
PCN_CONVERSAO(TpcteTipoRodado, TpRodadoToStr, StrToTpRodado)
PCN_CONVERSAO(TpcteTipoCarroceria, TpCarroceriaToStr, StrToTpCarroceria)
PCN_CONVERSAO(TpcnUnidTransp, UnidTranspToStr, StrToUnidTransp)
PCN_CONVERSAO(TpcnUnidCarga, UnidCargaToStr, StrToUnidCarga)
PCN_CONVERSAO(TpcteProp, TpPropToStr, StrToTpProp)
PCN_CONVERSAO(TUnidMed, UnidMedToStr, StrToUnidMed)
PCN_CONVERSAO(TTipoNavegacao, TpNavegacaoToStr, StrToTpNavegacao)
#undef PCN_CONVERSAO

// Text to value only.
TSituacaoDFe StrToSituacaoDFe(bool &ok, std::string_view s);
TpcteModal StrToTpModal(bool &ok, std::string_view s);

// ----- special conversions (value to text) ---------------------------------------------------------------------

std::string CSTICMSToStrTagPos(TpcnCSTIcms t);
std::string CSOSNToStrTagPos(TpcnCSOSNIcms t);
std::string CSOSNToStrID(TpcnCSOSNIcms t);
std::string indProcToDescrStr(TpcnIndicadorProcesso t);
std::string FormaPagamentoToDescricao(TpcnFormaPagamento t);
std::string BandeiraCartaoToDescStr(TpcnBandeiraCartao t);

// ----- states --------------------------------------------------------------------------------------------------

// The 27 states in the order the fiscal tables use, with their IBGE codes.
inline constexpr std::string_view DFeUF[27] = {"AC", "AL", "AP", "AM", "BA", "CE", "DF", "ES", "GO",
                                               "MA", "MT", "MS", "MG", "PA", "PB", "PR", "PE", "PI",
                                               "RJ", "RN", "RS", "RO", "RR", "SC", "SP", "SE", "TO"};
inline constexpr int DFeUFCodigo[27] = {12, 27, 16, 13, 29, 23, 53, 32, 52, 21, 51, 50, 31, 15,
                                        25, 41, 26, 22, 33, 24, 43, 11, 14, 42, 35, 28, 17};
// "" for a code outside the 27 (90 and 91 included).
std::string CUFtoUF(int codigo);

// ----- event types and schemas of distributed documents --------------------------------------------------------

// One member per event of every document kind; some codes stand for different events in different kinds, so
// reading a code needs the kind's parser (StrToTpEventoDFe).
enum TpcnTpEvento
{
    teNaoMapeado,
    teCCe,
    teCancelamento,
    teManifDestConfirmacao,
    teManifDestCiencia,
    teManifDestDesconhecimento,
    teManifDestOperNaoRealizada,
    teEncerramento,
    teEPEC,
    teInclusaoCondutor,
    teMultiModal,
    teRegistroPassagem,
    teRegistroPassagemBRId,
    teEPECNFe,
    teRegistroCTe,
    teRegistroPassagemNFeCancelado,
    teRegistroPassagemNFeRFID,
    teCTeCancelado,
    teMDFeCancelado,
    teVistoriaSuframa,
    tePedProrrog1,
    tePedProrrog2,
    teCanPedProrrog1,
    teCanPedProrrog2,
    teEventoFiscoPP1,
    teEventoFiscoPP2,
    teEventoFiscoCPP1,
    teEventoFiscoCPP2,
    teRegistroPassagemNFe,
    teConfInternalizacao,
    teCTeAutorizado,
    teMDFeAutorizado,
    tePrestDesacordo,
    teGTV,
    teMDFeAutorizado2,
    teNaoEmbarque,
    teMDFeCancelado2,
    teMDFeAutorizadoComCTe,
    teRegPasNfeProMDFe,
    teRegPasNfeProMDFeCte,
    teRegPasAutMDFeComCte,
    teCancelamentoMDFeAutComCTe,
    teAverbacaoExportacao,
    teAutCteComplementar,
    teCancCteComplementar,
    teCTeSubstituicao,
    teCTeAnulacao,
    teLiberacaoEPEC,
    teLiberacaoPrazoCanc,
    teAutorizadoRedespacho,
    teautorizadoRedespIntermed,
    teAutorizadoSubcontratacao,
    teautorizadoServMultimodal,
    teCancSubst,
    teAlteracaoPoltrona,
    teComprEntrega,
    teCancComprEntrega,
    teInclusaoDFe,
    teAutorizadoSubstituicao,
    teAutorizadoAjuste,
    teLiberacaoPrazoCancelado,
    tePagamentoOperacao,
    teExcessoBagagem,
};

enum TSchemaDFe
{
    schresNFe,
    schresEvento,
    schprocNFe,
    schprocEventoNFe,
    schresCTe,
    schprocCTe,
    schprocCTeOS,
    schprocEventoCTe,
    schresMDFe,
    schprocMDFe,
    schprocEventoMDFe,
    schresBPe,
    schprocBPe,
    schprocEventoBPe
};

// The code text of every member, by ordinal.
extern const std::string_view TpcnTpEventoString[63];

std::string TpEventoToStr(TpcnTpEvento t);
// The description word of the event ("" for the seven members without one): the last folder of event files.
std::string TpEventoToDescStr(TpcnTpEvento t);

// A document kind's code parser and the kind's upper-case name.
using TStrToTpEventoMethod = TpcnTpEvento (*)(bool &ok, std::string_view s);
struct TStrToTpEventoDFe
{
    TStrToTpEventoMethod StrToTpEventoMethod;
    std::string NomeDFe;
};

// Registered at start-up, read afterwards; the first registration of a kind (any case) stays.
void RegisterStrToTpEventoDFe(TStrToTpEventoMethod AMethod, std::string_view ADFe);
// teNaoMapeado and ok = false when no parser is registered for the kind.
TpcnTpEvento StrToTpEventoDFe(bool &ok, std::string_view s, std::string_view aDFe);

class EZOVaSchemaDFeException : public std::runtime_error
{
public:
    using std::runtime_error::runtime_error;
};
// "resNFe_v1.01" -> schresNFe; raises EZOVaSchemaDFeException for a name it does not know.
TSchemaDFe StrToSchemaDFe(std::string_view s);
