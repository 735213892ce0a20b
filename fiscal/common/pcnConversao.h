// pcnConversao.h - fiscal enumerations and their official code texts.
//
// Offers:
//   the enumerations of the fiscal documents (header, taxes, payment, transport) and engine settings
//   TCodigoEnum<E>, StrToEnumerado, EnumeradoToStr, EnumeradoToStr2: the generic table-driven conversions
//   one <X>ToStr / StrTo<X> pair per coded enumeration, the description conversions of the DANFE,
//   the ICMS group suffixes and CUFtoUF.
//
//   TTabelaCodigos, TabelasCodigos: every code table without its type, for walks over all of them
//
// Conversions never raise: a text outside a table gives the table's first member and ok = false; a member
// without a code gives "". Text comparison is case-insensitive (the codes are ASCII) over whole texts, and
// where two rows match the later one wins. Every table is constant; any thread may call these routines.
//
// Every enumeration here has a fixed underlying type (int). Readers keep a code no table knows in the member
// (see CodigoLido in pcnConversaoNFe.h) and settings files store members as numbers; an enumeration without a
// fixed type only holds the values of its smallest bit-field, so such a value would be undefined behaviour
// (C++20 [dcl.enum]/8).
#pragma once

#include <cstddef>
#include <iterator>
#include <span>
#include <stdexcept>
#include <string>
#include <string_view>
#include <type_traits>

// ----- enumerations without code texts -------------------------------------------------------------------------

enum TDetFormato : int
{
    tdetInteger,
    tdetMascara
};
enum TpcnTipoCampo : int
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
enum TpcnFormatoGravacao : int
{
    fgXML,
    fgTXT
};
enum TpcnTagAssinatura : int
{
    taSempre,
    taNunca,
    taSomenteSeAssinada,
    taSomenteParaNaoAssinada
};
enum TpcnPercentualTributos : int
{
    ptValorProdutos,
    ptValorNF,
    ptPersonalizado
};
enum TPosRecibo : int
{
    prCabecalho,
    prRodape,
    prEsquerda
};
enum TPosReciboLayout : int
{
    prlPadrao,
    prlBarra
};
enum TpcnImprimeDescAcrescItem : int
{
    idaiSempre,
    idaiNunca,
    idaiComValor
};
enum TpcnTamanhoPapel : int
{
    tpA4,
    tpA4_2vias,
    tpA5
};
enum TpcnindISSRet : int
{
    iirSim,
    iirNao
};
enum TImprimirUnidQtdeValor : int
{
    iuComercial,
    iuTributavel,
    iuComercialETributavel
};
enum TForcarGeracaoTag : int
{
    fgtNunca,
    fgtSomenteProducao,
    fgtSomenteHomologacao,
    fgtSempre
};

// ----- document header and general fields ----------------------------------------------------------------------

enum TpcnTipoAmbiente : int
{
    taProducao,
    taHomologacao
};
enum TpcnTipoEmissao : int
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
enum TpcnTipoImpressao : int
{
    tiSemGeracao,
    tiRetrato,
    tiPaisagem,
    tiSimplificado,
    tiNFCe,
    tiMsgEletronica
};
enum TpcnProcessoEmissao : int
{
    peAplicativoContribuinte,
    peAvulsaFisco,
    peAvulsaContribuinte,
    peContribuinteAplicativoFisco
};
enum TpcnIndicadorPagamento : int
{
    ipVista,
    ipPrazo,
    ipOutras,
    ipNenhum
};
enum TpcnTipoNFe : int
{
    tnEntrada,
    tnSaida
};
enum TpcnDestinoOperacao : int
{
    doInterna,
    doInterestadual,
    doExterior
};
enum TpcnConsumidorFinal : int
{
    cfNao,
    cfConsumidorFinal
};
enum TpcnPresencaComprador : int
{
    pcNao,
    pcPresencial,
    pcInternet,
    pcTeleatendimento,
    pcEntregaDomicilio,
    pcPresencialForaEstabelecimento,
    pcOutros
};
enum TpcnindIEDest : int
{
    inContribuinte,
    inIsento,
    inNaoContribuinte
};
enum TpcnCRT : int
{
    crtSimplesNacional,
    crtSimplesExcessoReceita,
    crtRegimeNormal
};
enum TpcnIndicadorTotal : int
{
    itSomaTotalNFe,
    itNaoSomaTotalNFe
};
enum TpcnECFModRef : int
{
    ECFModRefVazio,
    ECFModRef2B,
    ECFModRef2C,
    ECFModRef2D
};
enum TpcnIndicadorProcesso : int
{
    ipSEFAZ,
    ipJusticaFederal,
    ipJusticaEstadual,
    ipSecexRFB,
    ipOutros
};
enum TpcnTipoViaTransp : int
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
enum TpcnTipoIntermedio : int
{
    tiContaPropria,
    tiContaOrdem,
    tiEncomenda
};
enum TpcnIndOperacao : int
{
    ioConsultaCSC,
    ioNovoCSC,
    ioRevogaCSC
};
enum TpcnTipoAutor : int
{
    taEmpresaEmitente,
    taEmpresaDestinataria,
    taEmpresa,
    taFisco,
    taRFB,
    taOutros
};
enum TSituacaoDFe : int
{
    snAutorizado,
    snDenegado,
    snCancelado,
    snEncerrado
};
enum TIndicador : int
{
    tiSim,
    tiNao
};

// ----- taxes ---------------------------------------------------------------------------------------------------

enum TpcnOrigemMercadoria : int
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
enum TpcnCSTIcms : int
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
enum TpcnCSOSNIcms : int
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
enum TpcnDeterminacaoBaseIcms : int
{
    dbiMargemValorAgregado,
    dbiPauta,
    dbiPrecoTabelado,
    dbiValorOperacao,
    dbiNenhum
};
enum TpcnDeterminacaoBaseIcmsST : int
{
    dbisPrecoTabelado,
    dbisListaNegativa,
    dbisListaPositiva,
    dbisListaNeutra,
    dbisMargemValorAgregado,
    dbisPauta,
    dbisValordaOperacao
};
enum TpcnMotivoDesoneracaoICMS : int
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
enum TpcnCstIpi : int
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
enum TpcnCstPis : int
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
enum TpcnCstCofins : int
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
enum TpcnISSQNcSitTrib : int
{
    ISSQNcSitTribVazio,
    ISSQNcSitTribNORMAL,
    ISSQNcSitTribRETIDA,
    ISSQNcSitTribSUBSTITUTA,
    ISSQNcSitTribISENTA
};
enum TpcnindISS : int
{
    iiExigivel,
    iiNaoIncidencia,
    iiIsencao,
    iiExportacao,
    iiImunidade,
    iiExigSuspDecisaoJudicial,
    iiExigSuspProcessoAdm
};
enum TpcnindIncentivo : int
{
    iiSim,
    iiNao
};
enum TpcnRegTribISSQN : int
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

enum TpcnFormaPagamento : int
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
enum TpcnBandeiraCartao : int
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
enum TtpIntegra : int
{
    tiNaoInformado,
    tiPagIntegrado,
    tiPagNaoIntegrado
};

// ----- transport -----------------------------------------------------------------------------------------------

enum TpcteTipoRodado : int
{
    trNaoAplicavel,
    trTruck,
    trToco,
    trCavaloMecanico,
    trVAN,
    trUtilitario,
    trOutros
};
enum TpcteTipoCarroceria : int
{
    tcNaoAplicavel,
    tcAberta,
    tcFechada,
    tcGraneleira,
    tcPortaContainer,
    tcSider
};
enum TpcnUnidTransp : int
{
    utRodoTracao,
    utRodoReboque,
    utNavio,
    utBalsa,
    utAeronave,
    utVagao,
    utOutros
};
enum TpcnUnidCarga : int
{
    ucContainer,
    ucULD,
    ucPallet,
    ucOutros
};
enum TpcteModal : int
{
    mdRodoviario,
    mdAereo,
    mdAquaviario,
    mdFerroviario,
    mdDutoviario,
    mdMultimodal
};
enum TpcteProp : int
{
    tpTACAgregado,
    tpTACIndependente,
    tpOutros
};
enum TUnidMed : int
{
    uM3,
    uKG,
    uTON,
    uUNIDADE,
    uLITROS,
    uMMBTU
};
enum TTipoNavegacao : int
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

// An enumeration that may hold a value none of its members has: a fixed underlying type makes that defined
// (only then does E{int} compile).
template <class E>
concept EnumeracaoTipoFixo = std::is_enum_v<E> && requires
{
    E{0};
};

// ----- every code table ----------------------------------------------------------------------------------------

// A code table without its enumeration type, so that one walk reaches every table (the round-trip test, a tool
// listing the codes). Members travel as ints. ToStr and StrTo are the public conversions of the enumeration;
// one of them is null where only one direction exists.
struct TTabelaCodigos
{
    std::string_view Nome; // the enumeration's name, and which of its tables where it has several
    size_t Linhas;
    std::string_view (*Texto)(size_t linha);
    int (*Valor)(size_t linha);
    std::string (*ToStr)(int valor);
    int (*StrTo)(bool &ok, std::string_view texto);
};

// The descriptor of a constexpr table of TCodigoEnum rows (an array or std::array) and its conversions, either of
// which may be nullptr.
template <const auto &Tabela, auto ToStr, auto StrTo>
constexpr TTabelaCodigos DescreverTabela(std::string_view nome)
{
    using E = decltype(std::data(Tabela)->valor);
    static_assert(EnumeracaoTipoFixo<E>);
    TTabelaCodigos t{nome,
                     std::size(Tabela),
                     [](size_t i) { return std::data(Tabela)[i].texto; },
                     [](size_t i) { return int(std::data(Tabela)[i].valor); },
                     nullptr,
                     nullptr};
    if constexpr (!std::is_null_pointer_v<decltype(ToStr)>)
        t.ToStr = [](int v) { return ToStr(E(v)); };
    if constexpr (!std::is_null_pointer_v<decltype(StrTo)>)
        t.StrTo = [](bool &ok, std::string_view s) { return int(StrTo(ok, s)); };
    return t;
}

// The tables of this unit (those of the NF-e enumerations: TabelasCodigosNFe in pcnConversaoNFe.h).
std::span<const TTabelaCodigos> TabelasCodigos();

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
enum TpcnTpEvento : int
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

enum TSchemaDFe : int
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
