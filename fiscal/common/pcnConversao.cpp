// pcnConversao.cpp - code tables of the fiscal enumerations and their conversion pairs.
#include "fiscal/common/pcnConversao.h"

#include <mutex>
#include <vector>

namespace
{

// ----- code tables: official text, member; the first row is the fallback of a failed reading ---------------------

constexpr TCodigoEnum<TpcnTipoAmbiente> kTpcnTipoAmbiente[] = {
    {"1", taProducao},
    {"2", taHomologacao},
};
// A reading that fails also returns teNormal, the first row, so only the ok flag tells a real "1"
// from an unknown code.
constexpr TCodigoEnum<TpcnTipoEmissao> kTpcnTipoEmissao[] = {
    {"1", teNormal}, {"2", teContingencia}, {"3", teSCAN},  {"4", teDPEC},    {"5", teFSDA},
    {"6", teSVCAN},  {"7", teSVCRS},        {"8", teSVCSP}, {"9", teOffLine},
};
// Here the fallback is tiSemGeracao, which is also what a genuine "0" reads as. Callers need ok to
// tell the two apart.
constexpr TCodigoEnum<TpcnTipoImpressao> kTpcnTipoImpressao[] = {
    {"0", tiSemGeracao},   {"1", tiRetrato}, {"2", tiPaisagem},
    {"3", tiSimplificado}, {"4", tiNFCe},    {"5", tiMsgEletronica},
};
// The codes start at 0, so peAplicativoContribuinte is both a normal reading and the result of a
// failed one.
constexpr TCodigoEnum<TpcnProcessoEmissao> kTpcnProcessoEmissao[] = {
    {"0", peAplicativoContribuinte},
    {"1", peAvulsaFisco},
    {"2", peAvulsaContribuinte},
    {"3", peContribuinteAplicativoFisco},
};
// The empty text has its own row and reads successfully as ipNenhum. It stands last so that an
// unknown code still falls back to ipVista; moving it to the top would change that result.
constexpr TCodigoEnum<TpcnIndicadorPagamento> kTpcnIndicadorPagamento[] = {
    {"0", ipVista},
    {"1", ipPrazo},
    {"2", ipOutras},
    {"", ipNenhum},
};
constexpr TCodigoEnum<TpcnTipoNFe> kTpcnTipoNFe[] = {
    {"0", tnEntrada},
    {"1", tnSaida},
};
// The codes start at 1, so a code is one more than its row index. Conversions must go through the
// table and not through a cast of the digit.
constexpr TCodigoEnum<TpcnDestinoOperacao> kTpcnDestinoOperacao[] = {
    {"1", doInterna},
    {"2", doInterestadual},
    {"3", doExterior},
};
constexpr TCodigoEnum<TpcnConsumidorFinal> kTpcnConsumidorFinal[] = {
    {"0", cfNao},
    {"1", cfConsumidorFinal},
};
// The codes jump from 5 to 9, so pcOutros sits at row index 6. Neither the code nor the row can
// stand in for the other.
constexpr TCodigoEnum<TpcnPresencaComprador> kTpcnPresencaComprador[] = {
    {"0", pcNao},
    {"1", pcPresencial},
    {"2", pcInternet},
    {"3", pcTeleatendimento},
    {"4", pcEntregaDomicilio},
    {"5", pcPresencialForaEstabelecimento},
    {"9", pcOutros},
};
// The gap between 2 and 9 belongs to the code list: 3 to 8 have no row, and reading one of them
// fails with inContribuinte as the value.
constexpr TCodigoEnum<TpcnindIEDest> kTpcnindIEDest[] = {
    {"1", inContribuinte},
    {"2", inIsento},
    {"9", inNaoContribuinte},
};
// Two rows share crtRegimeNormal, so both the empty text and "3" read as it. The empty row is also
// the fallback. Moving either row may change which text is written for the member.
constexpr TCodigoEnum<TpcnCRT> kTpcnCRT[] = {
    {"", crtRegimeNormal},
    {"1", crtSimplesNacional},
    {"2", crtSimplesExcessoReceita},
    {"3", crtRegimeNormal},
};
constexpr TCodigoEnum<TpcnIndicadorTotal> kTpcnIndicadorTotal[] = {
    {"0", itNaoSomaTotalNFe},
    {"1", itSomaTotalNFe},
};
// The empty text is a valid reading here and gives ECFModRefVazio, the same member a failed
// reading returns. Only ok separates an absent model from an unknown one.
constexpr TCodigoEnum<TpcnECFModRef> kTpcnECFModRef[] = {
    {"", ECFModRefVazio},
    {"2B", ECFModRef2B},
    {"2C", ECFModRef2C},
    {"2D", ECFModRef2D},
};
// The code 9 belongs to the fifth row. indProcToDescrStr finds its text by the member's position
// and not by this code, so a new member needs a text there as well.
constexpr TCodigoEnum<TpcnIndicadorProcesso> kTpcnIndicadorProcesso[] = {
    {"0", ipSEFAZ}, {"1", ipJusticaFederal}, {"2", ipJusticaEstadual}, {"3", ipSecexRFB}, {"9", ipOutros},
};
// These codes carry no leading zero: "1" has a row and "01" has none, unlike the two-digit payment
// and card tables. The last three codes, 10 to 12, are two characters long.
constexpr TCodigoEnum<TpcnTipoViaTransp> kTpcnTipoViaTransp[] = {
    {"1", tvMaritima},    {"2", tvFluvial},    {"3", tvLacustre}, {"4", tvAerea},         {"5", tvPostal},
    {"6", tvFerroviaria}, {"7", tvRodoviaria}, {"8", tvConduto},  {"9", tvMeiosProprios}, {"10", tvEntradaSaidaFicta},
    {"11", tvCourier},    {"12", tvHandcarry},
};
constexpr TCodigoEnum<TpcnTipoIntermedio> kTpcnTipoIntermedio[] = {
    {"1", tiContaPropria},
    {"2", tiContaOrdem},
    {"3", tiEncomenda},
};
constexpr TCodigoEnum<TpcnIndOperacao> kTpcnIndOperacao[] = {
    {"1", ioConsultaCSC},
    {"2", ioNovoCSC},
    {"3", ioRevogaCSC},
};
// No row has the code 4, 7 or 8, so taFisco, the fourth row, is written "5".
constexpr TCodigoEnum<TpcnTipoAutor> kTpcnTipoAutor[] = {
    {"1", taEmpresaEmitente}, {"2", taEmpresaDestinataria}, {"3", taEmpresa}, {"5", taFisco}, {"6", taRFB},
    {"9", taOutros},
};
// This table serves reading only: it enters the list below as LEITURA, so no function that writes
// a TSituacaoDFe is generated from it.
constexpr TCodigoEnum<TSituacaoDFe> kTSituacaoDFe[] = {
    {"1", snAutorizado},
    {"2", snDenegado},
    {"3", snCancelado},
    {"4", snEncerrado},
};
// The row for 1 stands before the row for 0, which makes tiSim the result of a failed reading.
// Sorting the rows by code would turn that into tiNao.
constexpr TCodigoEnum<TIndicador> kTIndicador[] = {
    {"1", tiSim},
    {"0", tiNao},
};
constexpr TCodigoEnum<TpcnOrigemMercadoria> kTpcnOrigemMercadoria[] = {
    {"0", oeNacional},
    {"1", oeEstrangeiraImportacaoDireta},
    {"2", oeEstrangeiraAdquiridaBrasil},
    {"3", oeNacionalConteudoImportacaoSuperior40},
    {"4", oeNacionalProcessosBasicos},
    {"5", oeNacionalConteudoImportacaoInferiorIgual40},
    {"6", oeEstrangeiraImportacaoDiretaSemSimilar},
    {"7", oeEstrangeiraAdquiridaBrasilSemSimilar},
    {"8", oeNacionalConteudoImportacaoSuperior70},
};
// The empty text reads as dbiNenhum with success, while an unknown code fails and gives
// dbiMargemValorAgregado from the first row.
constexpr TCodigoEnum<TpcnDeterminacaoBaseIcms> kTpcnDeterminacaoBaseIcms[] = {
    {"0", dbiMargemValorAgregado}, {"1", dbiPauta}, {"2", dbiPrecoTabelado}, {"3", dbiValorOperacao}, {"", dbiNenhum},
};
// Unlike the table above, this one has no row for the empty text, and the same digit means another
// member: "0" is dbisPrecoTabelado here and dbiMargemValorAgregado there.
constexpr TCodigoEnum<TpcnDeterminacaoBaseIcmsST> kTpcnDeterminacaoBaseIcmsST[] = {
    {"0", dbisPrecoTabelado},       {"1", dbisListaNegativa}, {"2", dbisListaPositiva},   {"3", dbisListaNeutra},
    {"4", dbisMargemValorAgregado}, {"5", dbisPauta},         {"6", dbisValordaOperacao},
};
// The codes run from 1 to 12 and then jump to 16 and 90. They have no leading zero, so they are
// texts to be matched and not numbers to be padded.
constexpr TCodigoEnum<TpcnMotivoDesoneracaoICMS> kTpcnMotivoDesoneracaoICMS[] = {
    {"1", mdiTaxi},
    {"2", mdiDeficienteFisico},
    {"3", mdiProdutorAgropecuario},
    {"4", mdiFrotistaLocadora},
    {"5", mdiDiplomaticoConsular},
    {"6", mdiAmazoniaLivreComercio},
    {"7", mdiSuframa},
    {"8", mdiVendaOrgaosPublicos},
    {"9", mdiOutros},
    {"10", mdiDeficienteCondutor},
    {"11", mdiDeficienteNaoCondutor},
    {"12", mdiOrgaoFomento},
    {"16", mdiOlimpiadaRio2016},
    {"90", mdiSolicitadoFisco},
};
// The rows are not in numeric order: 00, 49, 50 and 99 come before 01. Each row pairs text and
// member, so the order matters only for the first one, ipi00, the fallback.
constexpr TCodigoEnum<TpcnCstIpi> kTpcnCstIpi[] = {
    {"00", ipi00}, {"49", ipi49}, {"50", ipi50}, {"99", ipi99}, {"01", ipi01}, {"02", ipi02}, {"03", ipi03},
    {"04", ipi04}, {"05", ipi05}, {"51", ipi51}, {"52", ipi52}, {"53", ipi53}, {"54", ipi54}, {"55", ipi55},
};
// The codes have gaps, for example from 09 to 49 and from 75 to 98, and a fixed width of two
// digits. A failed reading gives pis01.
constexpr TCodigoEnum<TpcnCstPis> kTpcnCstPis[] = {
    {"01", pis01}, {"02", pis02}, {"03", pis03}, {"04", pis04}, {"05", pis05}, {"06", pis06}, {"07", pis07},
    {"08", pis08}, {"09", pis09}, {"49", pis49}, {"50", pis50}, {"51", pis51}, {"52", pis52}, {"53", pis53},
    {"54", pis54}, {"55", pis55}, {"56", pis56}, {"60", pis60}, {"61", pis61}, {"62", pis62}, {"63", pis63},
    {"64", pis64}, {"65", pis65}, {"66", pis66}, {"67", pis67}, {"70", pis70}, {"71", pis71}, {"72", pis72},
    {"73", pis73}, {"74", pis74}, {"75", pis75}, {"98", pis98}, {"99", pis99},
};
// The codes are the same as in kTpcnCstPis, in the same order. The tables stay apart because each
// enumeration is its own type, so a code added to one does not appear in the other.
constexpr TCodigoEnum<TpcnCstCofins> kTpcnCstCofins[] = {
    {"01", cof01}, {"02", cof02}, {"03", cof03}, {"04", cof04}, {"05", cof05}, {"06", cof06}, {"07", cof07},
    {"08", cof08}, {"09", cof09}, {"49", cof49}, {"50", cof50}, {"51", cof51}, {"52", cof52}, {"53", cof53},
    {"54", cof54}, {"55", cof55}, {"56", cof56}, {"60", cof60}, {"61", cof61}, {"62", cof62}, {"63", cof63},
    {"64", cof64}, {"65", cof65}, {"66", cof66}, {"67", cof67}, {"70", cof70}, {"71", cof71}, {"72", cof72},
    {"73", cof73}, {"74", cof74}, {"75", cof75}, {"98", cof98}, {"99", cof99},
};
// Single letters, with the empty text as a successful reading of ISSQNcSitTribVazio. An unknown
// letter gives the same member but leaves ok false.
constexpr TCodigoEnum<TpcnISSQNcSitTrib> kTpcnISSQNcSitTrib[] = {
    {"", ISSQNcSitTribVazio},       {"N", ISSQNcSitTribNORMAL}, {"R", ISSQNcSitTribRETIDA},
    {"S", ISSQNcSitTribSUBSTITUTA}, {"I", ISSQNcSitTribISENTA},
};
constexpr TCodigoEnum<TpcnindISS> kTpcnindISS[] = {
    {"1", iiExigivel},
    {"2", iiNaoIncidencia},
    {"3", iiIsencao},
    {"4", iiExportacao},
    {"5", iiImunidade},
    {"6", iiExigSuspDecisaoJudicial},
    {"7", iiExigSuspProcessoAdm},
};
// Here no is "2", while kTIndicador writes no as "0". The two yes/no tables cannot be swapped for
// each other.
constexpr TCodigoEnum<TpcnindIncentivo> kTpcnindIncentivo[] = {
    {"1", iiSim},
    {"2", iiNao},
};
// The code 0 is a regime of its own, RTISSNenhum, and also what a failed reading returns.
constexpr TCodigoEnum<TpcnRegTribISSQN> kTpcnRegTribISSQN[] = {
    {"0", RTISSNenhum},      {"1", RTISSMicroempresaMunicipal},
    {"2", RTISSEstimativa},  {"3", RTISSSociedadeProfissionais},
    {"4", RTISSCooperativa}, {"5", RTISSMEI},
    {"6", RTISSMEEPP},
};
// Codes 16 to 19 come after 99 because the rows follow the member order that
// FormaPagamentoToDescricao also uses for its texts. fpOutro is at index 12 in both lists,
// fpDepositoBancario at 13. Reading goes by the text, so the numeric order is of no matter.
constexpr TCodigoEnum<TpcnFormaPagamento> kTpcnFormaPagamento[] = {
    {"01", fpDinheiro},
    {"02", fpCheque},
    {"03", fpCartaoCredito},
    {"04", fpCartaoDebito},
    {"05", fpCreditoLoja},
    {"10", fpValeAlimentacao},
    {"11", fpValeRefeicao},
    {"12", fpValePresente},
    {"13", fpValeCombustivel},
    {"14", fpDuplicataMercantil},
    {"15", fpBoletoBancario},
    {"90", fpSemPagamento},
    {"99", fpOutro},
    // NT 2020.006.
    {"16", fpDepositoBancario},
    {"17", fpPagamentoInstantaneo},
    {"18", fpTransfBancario},
    {"19", fpProgramaFidelidade},
};
// The rows stand in the same order as the names in BandeiraCartaoToDescStr, with bcOutros, code
// 99, tenth in both.
constexpr TCodigoEnum<TpcnBandeiraCartao> kTpcnBandeiraCartao[] = {
    {"01", bcVisa},       {"02", bcMasterCard}, {"03", bcAmericanExpress}, {"04", bcSorocred},
    {"05", bcDinersClub}, {"06", bcElo},        {"07", bcHipercard},       {"08", bcAura},
    {"09", bcCabal},      {"99", bcOutros},
};
// An absent value is a state of its own: the empty text reads as tiNaoInformado with ok true.
constexpr TCodigoEnum<TtpIntegra> kTtpIntegra[] = {
    {"", tiNaoInformado},
    {"1", tiPagIntegrado},
    {"2", tiPagNaoIntegrado},
};
// Two digits are part of the code: "01" has a row, "1" has none. The not-applicable member comes
// first and is therefore the fallback.
constexpr TCodigoEnum<TpcteTipoRodado> kTpcteTipoRodado[] = {
    {"00", trNaoAplicavel}, {"01", trTruck},      {"02", trToco},   {"03", trCavaloMecanico},
    {"04", trVAN},          {"05", trUtilitario}, {"06", trOutros},
};
constexpr TCodigoEnum<TpcteTipoCarroceria> kTpcteTipoCarroceria[] = {
    {"00", tcNaoAplicavel}, {"01", tcAberta},         {"02", tcFechada},
    {"03", tcGraneleira},   {"04", tcPortaContainer}, {"05", tcSider},
};
// utOutros has the code 7 here, while ucOutros in the cargo table below has 4. The member name
// does not give the code.
constexpr TCodigoEnum<TpcnUnidTransp> kTpcnUnidTransp[] = {
    {"1", utRodoTracao}, {"2", utRodoReboque}, {"3", utNavio},  {"4", utBalsa},
    {"5", utAeronave},   {"6", utVagao},       {"7", utOutros},
};
constexpr TCodigoEnum<TpcnUnidCarga> kTpcnUnidCarga[] = {
    {"1", ucContainer},
    {"2", ucULD},
    {"3", ucPallet},
    {"4", ucOutros},
};
// A reading-only table like the one of TSituacaoDFe: StrToTpModal exists, but no function here
// writes a TpcteModal back as text.
constexpr TCodigoEnum<TpcteModal> kTpcteModal[] = {
    {"01", mdRodoviario},  {"02", mdAereo},      {"03", mdAquaviario},
    {"04", mdFerroviario}, {"05", mdDutoviario}, {"06", mdMultimodal},
};
constexpr TCodigoEnum<TpcteProp> kTpcteProp[] = {
    {"0", tpTACAgregado},
    {"1", tpTACIndependente},
    {"2", tpOutros},
};
// uM3 has the code 00, so a failed reading also gives cubic metres. A caller that does not look at
// ok would take an unknown unit for that one.
constexpr TCodigoEnum<TUnidMed> kTUnidMed[] = {
    {"00", uM3}, {"01", uKG}, {"02", uTON}, {"03", uUNIDADE}, {"04", uLITROS}, {"05", uMMBTU},
};
constexpr TCodigoEnum<TTipoNavegacao> kTTipoNavegacao[] = {
    {"0", tnInterior},
    {"1", tnCabotagem},
};

// ICMS tax situation: the written and the read forms differ in five rows (91 -> outra UF written 90; the
// partilha and repasse groups are read from their suffixed codes and written with the plain CST).
constexpr TCodigoEnum<TpcnCSTIcms> kCSTIcmsEscrita[] = {
    {"", cstVazio},         {"00", cst00},     {"10", cst10},     {"20", cst20},     {"30", cst30},
    {"40", cst40},          {"41", cst41},     {"45", cst45},     {"50", cst50},     {"51", cst51},
    {"60", cst60},          {"70", cst70},     {"80", cst80},     {"81", cst81},     {"90", cst90},
    {"90", cstICMSOutraUF}, {"SN", cstICMSSN}, {"10", cstPart10}, {"90", cstPart90}, {"41", cstRep41},
    {"60", cstRep60},       {"02", cst02},     {"15", cst15},     {"53", cst53},     {"61", cst61},
};
// Each text occurs once here, which the written table does not offer: there "90" belongs to three
// members. The suffixes part and rep keep the shared codes apart, so "10" reads as cst10 and
// "10part" as cstPart10.
constexpr TCodigoEnum<TpcnCSTIcms> kCSTIcmsLeitura[] = {
    {"", cstVazio},         {"00", cst00},     {"10", cst10},         {"20", cst20},         {"30", cst30},
    {"40", cst40},          {"41", cst41},     {"45", cst45},         {"50", cst50},         {"51", cst51},
    {"60", cst60},          {"70", cst70},     {"80", cst80},         {"81", cst81},         {"90", cst90},
    {"91", cstICMSOutraUF}, {"SN", cstICMSSN}, {"10part", cstPart10}, {"90part", cstPart90}, {"41rep", cstRep41},
    {"60rep", cstRep60},    {"02", cst02},     {"15", cst15},         {"53", cst53},         {"61", cst61},
};
// Simples Nacional CSOSN: the empty member is written "0" but read from the empty text.
constexpr TCodigoEnum<TpcnCSOSNIcms> kCSOSNEscrita[] = {
    {"0", csosnVazio}, {"101", csosn101}, {"102", csosn102}, {"103", csosn103}, {"201", csosn201}, {"202", csosn202},
    {"203", csosn203}, {"300", csosn300}, {"400", csosn400}, {"500", csosn500}, {"900", csosn900},
};
// Apart from the empty member, the rows are the same as in kCSOSNEscrita. A new code has to be
// added to both tables, or it will be written and not read, or the reverse.
constexpr TCodigoEnum<TpcnCSOSNIcms> kCSOSNLeitura[] = {
    {"", csosnVazio},  {"101", csosn101}, {"102", csosn102}, {"103", csosn103}, {"201", csosn201}, {"202", csosn202},
    {"203", csosn203}, {"300", csosn300}, {"400", csosn400}, {"500", csosn500}, {"900", csosn900},
};

// Position of the ICMS group's fields in the NF-e layout (N02..N12, N10a, N10b).
constexpr TCodigoEnum<TpcnCSTIcms> kCSTIcmsPosicao[] = {
    {"02", cst00},  {"03", cst10},      {"04", cst20},      {"05", cst30},     {"06", cst40},     {"06", cst41},
    {"06", cst50},  {"07", cst51},      {"08", cst60},      {"09", cst70},     {"10", cst80},     {"11", cst81},
    {"12", cst90},  {"10a", cstPart10}, {"10a", cstPart90}, {"10b", cstRep41}, {"10b", cstRep60}, {"02a", cst02},
    {"03a", cst15}, {"07a", cst53},     {"08a", cst61},
};
// The same for the Simples Nacional groups (N10c..N10h), and the suffix of their identifiers.
constexpr TCodigoEnum<TpcnCSOSNIcms> kCSOSNPosicao[] = {
    {"101", csosn101}, {"102", csosn102}, {"102", csosn103}, {"102", csosn300}, {"102", csosn400},
    {"201", csosn201}, {"202", csosn202}, {"202", csosn203}, {"500", csosn500}, {"900", csosn900},
};
// The members are grouped as in kCSOSNPosicao: 102, 103, 300 and 400 share one group, 202 and 203
// another. csosnVazio has no row in either table.
constexpr TCodigoEnum<TpcnCSOSNIcms> kCSOSNId[] = {
    {"10c", csosn101}, {"10d", csosn102}, {"10d", csosn103}, {"10d", csosn300}, {"10d", csosn400},
    {"10e", csosn201}, {"10f", csosn202}, {"10f", csosn203}, {"10g", csosn500}, {"10h", csosn900},
};
// The description word of each event (seven members have none).
constexpr TCodigoEnum<TpcnTpEvento> kTpEventoDescricao[] = {
    {"NaoMapeado", teNaoMapeado},
    {"CCe", teCCe},
    {"Cancelamento", teCancelamento},
    {"ManifDestConfirmacao", teManifDestConfirmacao},
    {"ManifDestCiencia", teManifDestCiencia},
    {"ManifDestDesconhecimento", teManifDestDesconhecimento},
    {"ManifDestOperNaoRealizada", teManifDestOperNaoRealizada},
    {"Encerramento", teEncerramento},
    {"EPEC", teEPEC},
    {"InclusaoCondutor", teInclusaoCondutor},
    {"MultiModal", teMultiModal},
    {"RegistroPassagem", teRegistroPassagem},
    {"RegistroPassagemBRId", teRegistroPassagemBRId},
    {"EPECNFe", teEPECNFe},
    {"RegistroCTe", teRegistroCTe},
    {"RegistroPassagemNFeCancelado", teRegistroPassagemNFeCancelado},
    {"RegistroPassagemNFeRFID", teRegistroPassagemNFeRFID},
    {"CTeCancelado", teCTeCancelado},
    {"MDFeCancelado", teMDFeCancelado},
    {"VistoriaSuframa", teVistoriaSuframa},
    {"PedProrrog1", tePedProrrog1},
    {"PedProrrog2", tePedProrrog2},
    {"CanPedProrrog1", teCanPedProrrog1},
    {"CanPedProrrog2", teCanPedProrrog2},
    {"EventoFiscoPP1", teEventoFiscoPP1},
    {"EventoFiscoPP2", teEventoFiscoPP2},
    {"EventoFiscoCPP1", teEventoFiscoCPP1},
    {"EventoFiscoCPP2", teEventoFiscoCPP2},
    {"RegistroPassagemNFe", teRegistroPassagemNFe},
    {"ConfInternalizacao", teConfInternalizacao},
    {"CTeAutorizado", teCTeAutorizado},
    {"MDFeAutorizado", teMDFeAutorizado},
    {"PrestDesacordo", tePrestDesacordo},
    {"GTV", teGTV},
    {"MDFeAutorizado2", teMDFeAutorizado2},
    {"NaoEmbarque", teNaoEmbarque},
    {"MDFeCancelado2", teMDFeCancelado2},
    {"MDFeAutorizadoComCTe", teMDFeAutorizadoComCTe},
    {"RegPasNfeProMDFe", teRegPasNfeProMDFe},
    {"RegPasNfeProMDFeCte", teRegPasNfeProMDFeCte},
    {"RegPasAutMDFeComCte", teRegPasAutMDFeComCte},
    {"CancelamentoMDFeAutComCTe", teCancelamentoMDFeAutComCTe},
    {"AverbacaoExportacao", teAverbacaoExportacao},
    {"AutCteComplementar", teAutCteComplementar},
    {"CancCteComplementar", teCancCteComplementar},
    {"CTeSubstituicao", teCTeSubstituicao},
    {"CTeAnulacao", teCTeAnulacao},
    {"LiberacaoEPEC", teLiberacaoEPEC},
    {"LiberacaoPrazoCanc", teLiberacaoPrazoCanc},
    {"AutorizadoRedespacho", teAutorizadoRedespacho},
    {"AutorizadoRedespIntermed", teautorizadoRedespIntermed},
    {"AutorizadoSubcontratacao", teAutorizadoSubcontratacao},
    {"AutorizadoServMultimodal", teautorizadoServMultimodal},
    {"CancelamentoPorSubstituicao", teCancSubst},
    {"AlteracaoPoltrona", teAlteracaoPoltrona},
    {"ExcessoBagagem", teExcessoBagagem},
};

// The length is deduced from the array, so a row added to a table is covered without a count to
// update. The span owns nothing; it points into the constant tables above, which live as long as
// the program.
template <class E, size_t N>
std::span<const TCodigoEnum<E>> tabela(const TCodigoEnum<E> (&t)[N])
{
    return std::span<const TCodigoEnum<E>>(t, N);
}

} // namespace

// Compares two code texts without regard to case, but only for the letters a to z. Bytes of
// accented letters must be equal as they stand, and the locale plays no part.
bool SameCodeText(std::string_view a, std::string_view b)
{
    // Texts of different length cannot match, and this test also keeps b[i] in range in the loop,
    // which counts by the size of a.
    if (a.size() != b.size())
        return false;
    for (size_t i = 0; i < a.size(); ++i)
    {
        char x = a[i], y = b[i];
        // In ASCII a small letter is 32 above its capital, so 'a' (97) becomes 'A' (65). Digits
        // and signs are left alone; with this "10PART" equals "10part".
        if (x >= 'a' && x <= 'z')
            x = char(x - 32);
        if (y >= 'a' && y <= 'z')
            y = char(y - 32);
        if (x != y)
            return false;
    }
    return true;
}

// Defines the writing and the reading function of one enumeration over the same table, so the two
// directions cannot drift apart. It ends without a semicolon because it expands to whole function
// bodies.
#define PCN_PAR(E, ToStr, StrTo, T)                                                                                    \
    std::string ToStr(E t)                                                                                             \
    {                                                                                                                  \
        return EnumeradoToStr(t, tabela(T));                                                                           \
    }                                                                                                                  \
    E StrTo(bool &ok, std::string_view s)                                                                              \
    {                                                                                                                  \
        return StrToEnumerado(ok, s, tabela(T));                                                                       \
    }
// The reading half alone, for enumerations that the list enters as LEITURA.
#define PCN_LEITURA(E, StrTo, T)                                                                                       \
    E StrTo(bool &ok, std::string_view s)                                                                              \
    {                                                                                                                  \
        return StrToEnumerado(ok, s, tabela(T));                                                                       \
    }

// Every enumeration with one table for both directions (PAR) or for reading only (LEITURA), listed once: the
// conversions and the descriptors expand this list.
#define PCN_TABELAS(PAR, LEITURA)                                                                                      \
    PAR(TpcnTipoAmbiente, TpAmbToStr, StrToTpAmb, kTpcnTipoAmbiente)                                                   \
    PAR(TpcnTipoEmissao, TpEmisToStr, StrToTpEmis, kTpcnTipoEmissao)                                                   \
    PAR(TpcnTipoImpressao, TpImpToStr, StrToTpImp, kTpcnTipoImpressao)                                                 \
    PAR(TpcnProcessoEmissao, procEmiToStr, StrToprocEmi, kTpcnProcessoEmissao)                                         \
    PAR(TpcnIndicadorPagamento, IndpagToStr, StrToIndpag, kTpcnIndicadorPagamento)                                     \
    PAR(TpcnTipoNFe, tpNFToStr, StrToTpNF, kTpcnTipoNFe)                                                               \
    PAR(TpcnDestinoOperacao, DestinoOperacaoToStr, StrToDestinoOperacao, kTpcnDestinoOperacao)                         \
    PAR(TpcnConsumidorFinal, ConsumidorFinalToStr, StrToConsumidorFinal, kTpcnConsumidorFinal)                         \
    PAR(TpcnPresencaComprador, PresencaCompradorToStr, StrToPresencaComprador, kTpcnPresencaComprador)                 \
    PAR(TpcnindIEDest, indIEDestToStr, StrToindIEDest, kTpcnindIEDest)                                                 \
    PAR(TpcnCRT, CRTToStr, StrToCRT, kTpcnCRT)                                                                         \
    PAR(TpcnIndicadorTotal, indTotToStr, StrToindTot, kTpcnIndicadorTotal)                                             \
    PAR(TpcnECFModRef, ECFModRefToStr, StrToECFModRef, kTpcnECFModRef)                                                 \
    PAR(TpcnIndicadorProcesso, indProcToStr, StrToindProc, kTpcnIndicadorProcesso)                                     \
    PAR(TpcnTipoViaTransp, TipoViaTranspToStr, StrToTipoViaTransp, kTpcnTipoViaTransp)                                 \
    PAR(TpcnTipoIntermedio, TipoIntermedioToStr, StrToTipoIntermedio, kTpcnTipoIntermedio)                             \
    PAR(TpcnIndOperacao, IndOperacaoToStr, StrToIndOperacao, kTpcnIndOperacao)                                         \
    PAR(TpcnTipoAutor, TipoAutorToStr, StrToTipoAutor, kTpcnTipoAutor)                                                 \
    LEITURA(TSituacaoDFe, StrToSituacaoDFe, kTSituacaoDFe)                                                             \
    PAR(TIndicador, TIndicadorToStr, StrToTIndicador, kTIndicador)                                                     \
    PAR(TpcnOrigemMercadoria, OrigToStr, StrToOrig, kTpcnOrigemMercadoria)                                             \
    PAR(TpcnDeterminacaoBaseIcms, modBCToStr, StrTomodBC, kTpcnDeterminacaoBaseIcms)                                   \
    PAR(TpcnDeterminacaoBaseIcmsST, modBCSTToStr, StrTomodBCST, kTpcnDeterminacaoBaseIcmsST)                           \
    PAR(TpcnMotivoDesoneracaoICMS, motDesICMSToStr, StrTomotDesICMS, kTpcnMotivoDesoneracaoICMS)                       \
    PAR(TpcnCstIpi, CSTIPIToStr, StrToCSTIPI, kTpcnCstIpi)                                                             \
    PAR(TpcnCstPis, CSTPISToStr, StrToCSTPIS, kTpcnCstPis)                                                             \
    PAR(TpcnCstCofins, CSTCOFINSToStr, StrToCSTCOFINS, kTpcnCstCofins)                                                 \
    PAR(TpcnISSQNcSitTrib, ISSQNcSitTribToStr, StrToISSQNcSitTrib, kTpcnISSQNcSitTrib)                                 \
    PAR(TpcnindISS, indISSToStr, StrToindISS, kTpcnindISS)                                                             \
    PAR(TpcnindIncentivo, indIncentivoToStr, StrToindIncentivo, kTpcnindIncentivo)                                     \
    PAR(TpcnRegTribISSQN, RegTribISSQNToStr, StrToRegTribISSQN, kTpcnRegTribISSQN)                                     \
    PAR(TpcnFormaPagamento, FormaPagamentoToStr, StrToFormaPagamento, kTpcnFormaPagamento)                             \
    PAR(TpcnBandeiraCartao, BandeiraCartaoToStr, StrToBandeiraCartao, kTpcnBandeiraCartao)                             \
    PAR(TtpIntegra, tpIntegraToStr, StrTotpIntegra, kTtpIntegra)                                                       \
    PAR(TpcteTipoRodado, TpRodadoToStr, StrToTpRodado, kTpcteTipoRodado)                                               \
    PAR(TpcteTipoCarroceria, TpCarroceriaToStr, StrToTpCarroceria, kTpcteTipoCarroceria)                               \
    PAR(TpcnUnidTransp, UnidTranspToStr, StrToUnidTransp, kTpcnUnidTransp)                                             \
    PAR(TpcnUnidCarga, UnidCargaToStr, StrToUnidCarga, kTpcnUnidCarga)                                                 \
    LEITURA(TpcteModal, StrToTpModal, kTpcteModal)                                                                     \
    PAR(TpcteProp, TpPropToStr, StrToTpProp, kTpcteProp)                                                               \
    PAR(TUnidMed, UnidMedToStr, StrToUnidMed, kTUnidMed)                                                               \
    PAR(TTipoNavegacao, TpNavegacaoToStr, StrToTpNavegacao, kTTipoNavegacao)

// Expands the list into the function definitions. A new enumeration needs its table and one line
// in the list; the descriptors in TabelasCodigos then follow from that same line. The ICMS pairs
// below are written by hand because their two directions use different tables.
PCN_TABELAS(PCN_PAR, PCN_LEITURA)
#undef PCN_PAR
#undef PCN_LEITURA

std::string CSTICMSToStr(TpcnCSTIcms t)
{
    return EnumeradoToStr(t, tabela(kCSTIcmsEscrita));
}

// Not the exact inverse of CSTICMSToStr. cstPart10 is written "10", and "10" reads back as cst10;
// to get the partilha member the caller has to pass "10part".
TpcnCSTIcms StrToCSTICMS(bool &ok, std::string_view s)
{
    return StrToEnumerado(ok, s, tabela(kCSTIcmsLeitura));
}

std::string CSOSNIcmsToStr(TpcnCSOSNIcms t)
{
    return EnumeradoToStr(t, tabela(kCSOSNEscrita));
}

// Expects the empty text for csosnVazio. The ten numbered codes read back just as CSOSNIcmsToStr
// writes them.
TpcnCSOSNIcms StrToCSOSNIcms(bool &ok, std::string_view s)
{
    return StrToEnumerado(ok, s, tabela(kCSOSNLeitura));
}

// ----- special conversions -------------------------------------------------------------------------------------

std::string CSTICMSToStrTagPos(TpcnCSTIcms t)
{
    // Several members share a position: cst40, cst41 and cst50 all give "06". cstVazio, cst45,
    // cstICMSOutraUF and cstICMSSN have no row, so this conversion is not meant for them.
    return EnumeradoToStr(t, tabela(kCSTIcmsPosicao));
}

std::string CSOSNToStrTagPos(TpcnCSOSNIcms t)
{
    // Gives the code that names the group and not the member's own code: csosn103, csosn300 and
    // csosn400 all yield "102".
    return EnumeradoToStr(t, tabela(kCSOSNPosicao));
}

std::string CSOSNToStrID(TpcnCSOSNIcms t)
{
    // Goes with CSOSNToStrTagPos: for csosn300 that one gives the group "102" and this one the
    // identifier suffix "10d".
    return EnumeradoToStr(t, tabela(kCSOSNId));
}

std::string indProcToDescrStr(TpcnIndicadorProcesso t)
{
    // The texts carry no member beside them, so each is found by position and must stand in the
    // order of the enumeration: the fifth, OUTROS, belongs to ipOutros although its code is 9.
    static constexpr std::string_view kDescr[] = {"SEFAZ", "JUSTIÇA FEDERAL", "JUSTIÇA ESTADUAL", "SECEX / RFB",
                                                  "OUTROS"};
    return EnumeradoToStr2(t, std::span<const std::string_view>(kDescr));
}

std::string FormaPagamentoToDescricao(TpcnFormaPagamento t)
{
    // Seventeen texts for the seventeen rows of kTpcnFormaPagamento, matched by position. A text
    // put in the middle would shift the ones after it to the wrong payment form, so a new one must
    // stand where its member stands.
    static constexpr std::string_view kDescr[] = {
        "Dinheiro",
        "Cheque",
        "Cartão de Crédito",
        "Cartão de Débito",
        "Crédito Loja",
        "Vale Alimentação",
        "Vale Refeição",
        "Vale Presente",
        "Vale Combustível",
        "Duplicata Mercantil",
        "Boleto Bancário",
        "Sem Pagamento",
        "Outro",
        "Depósito Bancário",
        "Pagamento Instantâneo (PIX)",
        "Transferência bancária, Carteira Digital",
        "Programa de fidelidade, Cashback, Crédito Virtual",
    };
    return EnumeradoToStr2(t, std::span<const std::string_view>(kDescr));
}

std::string BandeiraCartaoToDescStr(TpcnBandeiraCartao t)
{
    // Found by the member's position as well, not by the card code: Outros is the tenth text,
    // while its code is 99.
    static constexpr std::string_view kDescr[] = {"Visa",        "MasterCard", "AmericanExpress", "Sorocred",
                                                  "Diners Club", "Elo",        "Hipercard",       "Aura",
                                                  "Cabal",       "Outros"};
    return EnumeradoToStr2(t, std::span<const std::string_view>(kDescr));
}

// ----- every code table ----------------------------------------------------------------------------------------

#define PCN_DESCRITOR_PAR(E, ToStr, StrTo, T) DescreverTabela<T, ToStr, StrTo>(#E),
// A reading-only table has no writing function, so nullptr takes that place. The comma at the end
// belongs to the macro, since each use becomes one element of the array in TabelasCodigos.
#define PCN_DESCRITOR_LEITURA(E, StrTo, T) DescreverTabela<T, nullptr, StrTo>(#E),

// Lists the code tables with their conversion functions, so that code outside can go through them
// without knowing the enumerations. Tables whose two directions differ appear twice, the reading
// one marked "leitura"; the others come from the shared list.
std::span<const TTabelaCodigos> TabelasCodigos()
{
    // The array has to be static, because the returned span only points at it and would dangle if
    // the array ended with the call.
    static constexpr TTabelaCodigos kTabelas[] = {
        DescreverTabela<kCSTIcmsEscrita, CSTICMSToStr, StrToCSTICMS>("TpcnCSTIcms"),
        DescreverTabela<kCSTIcmsLeitura, nullptr, StrToCSTICMS>("TpcnCSTIcms leitura"),
        DescreverTabela<kCSOSNEscrita, CSOSNIcmsToStr, StrToCSOSNIcms>("TpcnCSOSNIcms"),
        DescreverTabela<kCSOSNLeitura, nullptr, StrToCSOSNIcms>("TpcnCSOSNIcms leitura"),
        DescreverTabela<kCSTIcmsPosicao, CSTICMSToStrTagPos, nullptr>("TpcnCSTIcms posicao"),
        DescreverTabela<kCSOSNPosicao, CSOSNToStrTagPos, nullptr>("TpcnCSOSNIcms posicao"),
        DescreverTabela<kCSOSNId, CSOSNToStrID, nullptr>("TpcnCSOSNIcms id"),
        DescreverTabela<kTpEventoDescricao, TpEventoToDescStr, nullptr>("TpcnTpEvento descricao"),
        PCN_TABELAS(PCN_DESCRITOR_PAR, PCN_DESCRITOR_LEITURA)};
    return kTabelas;
}
#undef PCN_DESCRITOR_PAR
#undef PCN_DESCRITOR_LEITURA
#undef PCN_TABELAS

std::string CUFtoUF(int codigo)
{
    // The two arrays run in parallel: the index found among the codes picks the abbreviation, so
    // both must keep the same order. An unknown code ends the loop and gives an empty string, not
    // an exception.
    for (size_t i = 0; i < std::size(DFeUFCodigo); ++i)
        if (DFeUFCodigo[i] == codigo)
            return std::string(DFeUF[i]);
    return {};
}

// ----- event types and schemas ---------------------------------------------------------------------------------

const std::string_view TpcnTpEventoString[63] = {
    "-99999", "110110", "110111", "210200", "210210", "210220", "210240", "110112", "110113", "110114", "110160",
    "310620", "510620", "110140", "610600", "610501", "610550", "610601", "610611", "990900", "111500", "111501",
    "111502", "111503", "411500", "411501", "411502", "411503", "610500", "990910", "000000", "610610", "610110",
    "110170", "310610", "110115", "310611", "610614", "610510", "610514", "610554", "610615", "790700", "240130",
    "240131", "240140", "240150", "240160", "240170", "440130", "440140", "440150", "440160", "110112", "110116",
    "110180", "110181", "110115", "240140", "240150", "240170", "110116", "110117",
};

std::string TpEventoToStr(TpcnTpEvento t)
{
    // The code is found by the member's position in the array. Some codes stand there more than
    // once, 110112 at indexes 7 and 53 for example, so a text alone cannot be turned back into a
    // member; StrToTpEventoDFe therefore also asks for the document kind.
    return EnumeradoToStr2(t, std::span<const std::string_view>(TpcnTpEventoString));
}

std::string TpEventoToDescStr(TpcnTpEvento t)
{
    return EnumeradoToStr(t, tabela(kTpEventoDescricao));
}

namespace
{
// Engines register their kinds when they start, possibly on other threads than the look-ups.
std::mutex gRegistroTrava;
// The static inside the function is built at the first call, so a registration made while other
// global objects are still being set up finds a ready vector. It does no locking itself: callers
// hold gRegistroTrava while they use the reference.
std::vector<TStrToTpEventoDFe> &registro()
{
    static std::vector<TStrToTpEventoDFe> r;
    return r;
}

// Gives the form under which document kinds are stored and looked up, so "NFe" and "nfe" both
// become "NFE". Only a to z are changed.
std::string maiusculas(std::string_view s)
{
    std::string r(s);
    for (auto &ch : r)
        if (ch >= 'a' && ch <= 'z')
            ch = char(ch - 32);
    return r;
}
} // namespace

// Adds the reading function of one document kind. The first registration of a name wins and later
// ones are ignored, so repeating the call does no harm but cannot replace a function either.
void RegisterStrToTpEventoDFe(TStrToTpEventoMethod AMethod, std::string_view ADFe)
{
    const std::string nome = maiusculas(ADFe);
    // The lock covers both the search and the insertion. Taken separately, two threads could both
    // find the name missing and add it twice.
    std::lock_guard<std::mutex> trava(gRegistroTrava);
    for (const auto &e : registro())
        if (e.NomeDFe == nome)
            return;
    registro().push_back({AMethod, nome});
}

// Turns an event code into a member with the function registered for the document kind. A kind
// that nobody registered gives teNaoMapeado with ok false, so an engine must register before its
// first look-up.
TpcnTpEvento StrToTpEventoDFe(bool &ok, std::string_view s, std::string_view aDFe)
{
    const std::string nome = maiusculas(aDFe);
    // Set before the search, because without a registered function nothing else would write to ok.
    ok = false;
    TStrToTpEventoMethod metodo = nullptr;
    {
        // The lock ends with this block, before the function found is called. The mutex is not
        // recursive, so a function that registers or looks up a kind itself would otherwise block
        // on it.
        std::lock_guard<std::mutex> trava(gRegistroTrava);
        // No break is needed: RegisterStrToTpEventoDFe keeps the names unique, so at most one
        // entry matches.
        for (const auto &e : registro())
            if (e.NomeDFe == nome)
                metodo = e.StrToTpEventoMethod;
    }
    return metodo ? metodo(ok, s) : teNaoMapeado;
}

// Finds the schema that a schema file name stands for. "procNFe_v4.00.xsd" is cut to "procNFe",
// becomes "schprocNFe" and matches index 2. There is no ok flag here: an unknown name raises.
TSchemaDFe StrToSchemaDFe(std::string_view s)
{
    // The index of a name is cast straight to TSchemaDFe below, so the names must follow the order
    // of that enumeration, and a new member needs its name in the same place.
    static constexpr std::string_view kNomes[] = {
        "schresNFe",         "schresEvento", "schprocNFe",       "schprocEventoNFe", "schresCTe",
        "schprocCTe",        "schprocCTeOS", "schprocEventoCTe", "schresMDFe",       "schprocMDFe",
        "schprocEventoMDFe", "schresBPe",    "schprocBPe",       "schprocEventoBPe",
    };
    // Without an underscore find gives npos, and substr then takes the whole text.
    std::string nome(s.substr(0, s.find('_')));
    // Names are accepted with or without the prefix, and it is added just where it is lacking. An
    // empty name becomes "sch", matches nothing and ends in the exception.
    if (nome.substr(0, 3) != "sch")
        nome = "sch" + nome;
    for (size_t i = 0; i < std::size(kNomes); ++i)
        if (SameCodeText(nome, kNomes[i]))
            return TSchemaDFe(i);
    // The message shows the name after the cut and the prefix, not the text as it was passed in.
    throw EZOVaSchemaDFeException("\"" + nome + "\" não é um valor TSchemaDFe válido.");
}
