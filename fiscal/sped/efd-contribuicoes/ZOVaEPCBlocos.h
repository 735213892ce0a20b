// ZOVaEPCBlocos.h - vocabulary of the EFD-Contribuições file: enumerations, CST conversions, the register
// list template and the block base of its writers.
//
// Every type lives in namespace ZOVaEPC: the EFD ICMS/IPI writer declares types of the same names with other
// members. Enumerations hold the member's ordinal in one byte; the code texts come from the official tables of
// the Guia Prático da EFD-Contribuições (table 4.3.3 for CST PIS, 4.3.4 for CST COFINS, 3.1.1 for the layout).
//
// Raises std::invalid_argument "Valor informado inválido para ser convertido em <type>" from the converters
// that check their range (CodVerToStr, CodSitFToStr, CodContToStr, IndTipCoopToStr, TabCodAjBaseCalcToStr,
// IndicadorApropAjusteToStr); the others give an empty text outside their members.
#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include "base/DateTime.h"
#include "fiscal/sped/ZOVaTXTClass.h"

namespace ZOVaEPC
{

enum TZOVaCodVer : uint8_t
{
    vlVersao100,
    vlVersao101,
    vlVersao200,
    vlVersao201,
    vlVersao202,
    vlVersao310,
    vlVersao320
};
enum TZOVaIndMov : uint8_t
{
    imComDados,
    imSemDados
};
enum TZOVaTipoEscrit : uint8_t
{
    tpEscrOriginal,
    tpEscrRetificadora
};
enum TZOVaIndSitEsp : uint8_t
{
    indSitAbertura,
    indSitCisao,
    indSitFusao,
    indSitIncorporacao,
    indSitEncerramento,
    indNenhum
};
enum TZOVaIndNatPJ : uint8_t
{
    indNatPJSocEmpresariaGeral,
    indNatPJSocCooperativa,
    indNatPJEntExclusivaFolhaSal,
    indNatPJSocEmpresariaGeralSCP,
    indNatPJSocCooperativaSCP,
    indNatPJSocContaParticante,
    indNatPJNenhum
};
enum TZOVaIndAtiv : uint8_t
{
    indAtivIndustrial,
    indAtivPrestadorServico,
    indAtivComercio,
    indAtivoFincanceira,
    indAtivoImobiliaria,
    indAtivoOutros
};
enum TZOVaCodIncTrib : uint8_t
{
    codEscrOpIncNaoCumulativo,
    codEscrOpIncCumulativo,
    codEscrOpIncAmbos
};
enum TZOVaIndAproCred : uint8_t
{
    indMetodoApropriacaoDireta,
    indMetodoDeRateioProporcional
};
enum TZOVaCodTipoCont : uint8_t
{
    codIndTipoConExclAliqBasica,
    codIndTipoAliqEspecificas
};
enum TZOVaIndRegCum : uint8_t
{
    codRegimeCaixa,
    codRegimeCompetEscritConsolidada,
    codRegimeCompetEscritDetalhada
};
enum TZOVaTipoItem : uint8_t
{
    tiMercadoriaRevenda,
    tiMateriaPrima,
    tiEmbalagem,
    tiProdutoProcesso,
    tiProdutoAcabado,
    tiSubproduto,
    tiProdutoIntermediario,
    tiMaterialConsumo,
    tiAtivoImobilizado,
    tiServicos,
    tiOutrosInsumos,
    tiOutras
};
enum TZOVaIndOper : uint8_t
{
    itoContratado,
    itoPrestado
};
enum TZOVaIndEmit : uint8_t
{
    iedfProprio,
    iedfTerceiro
};
enum TZOVaIndPgto : uint8_t
{
    tpVista,
    tpPrazo,
    tpSemPagamento,
    tpNenhum
};
enum TZOVaNatBcCred : uint8_t
{
    bccVazio,
    bccAqBensRevenda,
    bccAqBensUtiComoInsumo,
    bccAqServUtiComoInsumo,
    bccEnergiaEletricaTermica,
    bccAluguelPredios,
    bccAluguelMaqEquipamentos,
    bccArmazenagemMercadoria,
    bccConArrendamentoMercantil,
    bccMaqCredDepreciacao,
    bccMaqCredAquisicao,
    bccAmortizacaoDepreciacaoImoveis,
    bccDevolucaoSujeita,
    bccOutrasOpeComDirCredito,
    bccAtTransporteSubcontratacao,
    bccAtImobCustoIncorrido,
    bccAtImobCustoOrcado,
    bccAtPresServ,
    bccEstoqueAberturaBens
};
enum TZOVaIndOrigCred : uint8_t
{
    opcMercadoInterno,
    opcImportacao,
    opcVazio
};
enum TZOVaIndTipoOper : uint8_t
{
    tpEntradaAquisicao,
    tpSaidaPrestacao
};
enum TZOVaEmitente : uint8_t
{
    edEmissaoPropria,
    edTerceiros
};
enum TZOVaIndFrt : uint8_t
{
    tfPorContaEmitente,
    tfPorContaDestinatario,
    tfPorContaTerceiros,
    tfProprioPorContaEmitente,
    tfProprioPorContaDestinatario,
    tfSemCobrancaFrete,
    tfNenhum
};
enum TZOVaOrigemProcesso : uint8_t
{
    opJusticaFederal,
    opSecexRFB,
    opOutros,
    opNenhum
};
enum TZOVaDoctoImporta : uint8_t
{
    diImportacao,
    diSimplificadaImport
};
enum TZOVaIndMovFisica : uint8_t
{
    mfSim,
    mfNao
};
enum TZOVaApuracaoIPI : uint8_t
{
    iaMensal,
    iaDecendial,
    iaVazio
};
enum TZOVaCodSit : uint8_t
{
    sdfRegular,
    sdfExtRegular,
    sdfCancelado,
    sdfExtCancelado,
    sdfDenegado,
    sdfInutilizado,
    sdfComplementar,
    sdfExtComplementar,
    sdfEspecial
};
enum TZOVaCodSitF : uint8_t
{
    csffRegular,
    csfCancelado,
    csfOutros
};
enum TZOVaNaturezaFrtContratado : uint8_t
{
    nfcVendaOnusEstVendedor,
    nfcVendaOnusAdquirente,
    nfcCompraGeraCred,
    nfcCompraNaoGeraCred,
    nfcTransfAcabadosPJ,
    nfcTransfNaoAcabadosPJ,
    nfcOutras
};
enum TZOVaNaturezaConta : uint8_t
{
    ncgAtivo,
    ncgPassivo,
    ncgLiquido,
    ncgResultado,
    ncgCompensacao,
    ncgOutras
};

// Origin 0, 1 and 2 by situation, then origins 3 to 8 by number, then the Simples Nacional CSOSN.
enum TZOVaCstIcms : uint8_t
{
    sticmsNenhum,
    sticmsTributadaIntegralmente,
    sticmsTributadaComCobracaPorST,
    sticmsComReducao,
    sticmsIsentaComCobracaPorST,
    sticmsIsenta,
    sticmsNaoTributada,
    sticmsSuspensao,
    sticmsDiferimento,
    sticmsCobradoAnteriormentePorST,
    sticmsComReducaoPorST,
    sticmsOutros,
    sticmsEstrangeiraImportacaoDiretaTributadaIntegralmente,
    sticmsEstrangeiraImportacaoDiretaTributadaComCobracaPorST,
    sticmsEstrangeiraImportacaoDiretaComReducao,
    sticmsEstrangeiraImportacaoDiretaIsentaComCobracaPorST,
    sticmsEstrangeiraImportacaoDiretaIsenta,
    sticmsEstrangeiraImportacaoDiretaNaoTributada,
    sticmsEstrangeiraImportacaoDiretaSuspensao,
    sticmsEstrangeiraImportacaoDiretaDiferimento,
    sticmsEstrangeiraImportacaoDiretaCobradoAnteriormentePorST,
    sticmsEstrangeiraImportacaoDiretaComReducaoPorST,
    sticmsEstrangeiraImportacaoDiretaOutros,
    sticmsEstrangeiraAdqMercIntTributadaIntegralmente,
    sticmsEstrangeiraAdqMercIntTributadaComCobracaPorST,
    sticmsEstrangeiraAdqMercIntComReducao,
    sticmsEstrangeiraAdqMercIntIsentaComCobracaPorST,
    sticmsEstrangeiraAdqMercIntIsenta,
    sticmsEstrangeiraAdqMercIntNaoTributada,
    sticmsEstrangeiraAdqMercIntSuspensao,
    sticmsEstrangeiraAdqMercIntDiferimento,
    sticmsEstrangeiraAdqMercIntCobradoAnteriormentePorST,
    sticmsEstrangeiraAdqMercIntComReducaoPorST,
    sticmsEstrangeiraAdqMercIntOutros,
    csticms300,
    csticms310,
    csticms320,
    csticms330,
    csticms340,
    csticms341,
    csticms350,
    csticms351,
    csticms360,
    csticms370,
    csticms390,
    csticms400,
    csticms410,
    csticms420,
    csticms430,
    csticms440,
    csticms441,
    csticms450,
    csticms451,
    csticms460,
    csticms470,
    csticms490,
    csticms500,
    csticms510,
    csticms520,
    csticms530,
    csticms540,
    csticms541,
    csticms550,
    csticms551,
    csticms560,
    csticms570,
    csticms590,
    csticms600,
    csticms610,
    csticms620,
    csticms630,
    csticms640,
    csticms641,
    csticms650,
    csticms651,
    csticms660,
    csticms670,
    csticms690,
    csticms700,
    csticms710,
    csticms720,
    csticms730,
    csticms740,
    csticms741,
    csticms750,
    csticms751,
    csticms760,
    csticms770,
    csticms790,
    csticms800,
    csticms810,
    csticms820,
    csticms830,
    csticms840,
    csticms841,
    csticms850,
    csticms851,
    csticms860,
    csticms870,
    csticms890,
    sticmsSimplesNacionalTributadaComPermissaoCredito,
    sticmsSimplesNacionalTributadaSemPermissaoCredito,
    sticmsSimplesNacionalIsencaoPorFaixaReceitaBruta,
    sticmsSimplesNacionalTributadaComPermissaoCreditoComST,
    sticmsSimplesNacionalTributadaSemPermissaoCreditoComST,
    sticmsSimplesNacionalIsencaoPorFaixaReceitaBrutaComST,
    sticmsSimplesNacionalImune,
    sticmsSimplesNacionalNaoTributada,
    sticmsSimplesNacionalCobradoAnteriormentePorST,
    sticmsSimplesNacionalOutros
};

enum TZOVaCstIpi : uint8_t
{
    stipiEntradaRecuperacaoCredito,
    stipiEntradaTributradaZero,
    stipiEntradaIsenta,
    stipiEntradaNaoTributada,
    stipiEntradaImune,
    stipiEntradaComSuspensao,
    stipiOutrasEntradas,
    stipiSaidaTributada,
    stipiSaidaTributadaZero,
    stipiSaidaIsenta,
    stipiSaidaNaoTributada,
    stipiSaidaImune,
    stipiSaidaComSuspensao,
    stipiOutrasSaidas,
    stipiVazio
};

// CST PIS and CST COFINS share one table of codes (Guia Prático, tables 4.3.3 and 4.3.4), member by member.
enum TZOVaCstPis : uint8_t
{
    stpisValorAliquotaNormal,
    stpisValorAliquotaDiferenciada,
    stpisQtdeAliquotaUnidade,
    stpisMonofaticaAliquotaZero,
    stpisValorAliquotaPorST,
    stpisAliquotaZero,
    stpisIsentaContribuicao,
    stpisSemIncidenciaContribuicao,
    stpisSuspensaoContribuicao,
    stpisOutrasOperacoesSaida,
    stpisOperCredExcRecTribMercInt,
    stpisOperCredExcRecNaoTribMercInt,
    stpisOperCredExcRecExportacao,
    stpisOperCredRecTribNaoTribMercInt,
    stpisOperCredRecTribMercIntEExportacao,
    stpisOperCredRecNaoTribMercIntEExportacao,
    stpisOperCredRecTribENaoTribMercIntEExportacao,
    stpisCredPresAquiExcRecTribMercInt,
    stpisCredPresAquiExcRecNaoTribMercInt,
    stpisCredPresAquiExcExcRecExportacao,
    stpisCredPresAquiRecTribNaoTribMercInt,
    stpisCredPresAquiRecTribMercIntEExportacao,
    stpisCredPresAquiRecNaoTribMercIntEExportacao,
    stpisCredPresAquiRecTribENaoTribMercIntEExportacao,
    stpisOutrasOperacoes_CredPresumido,
    stpisOperAquiSemDirCredito,
    stpisOperAquiComIsensao,
    stpisOperAquiComSuspensao,
    stpisOperAquiAliquotaZero,
    stpisOperAqui_SemIncidenciaContribuicao,
    stpisOperAquiPorST,
    stpisOutrasOperacoesEntrada,
    stpisOutrasOperacoes,
    stpisNenhum
};
enum TZOVaCstCofins : uint8_t
{
    stcofinsValorAliquotaNormal,
    stcofinsValorAliquotaDiferenciada,
    stcofinsQtdeAliquotaUnidade,
    stcofinsMonofaticaAliquotaZero,
    stcofinsValorAliquotaPorST,
    stcofinsAliquotaZero,
    stcofinsIsentaContribuicao,
    stcofinsSemIncidenciaContribuicao,
    stcofinsSuspensaoContribuicao,
    stcofinsOutrasOperacoesSaida,
    stcofinsOperCredExcRecTribMercInt,
    stcofinsOperCredExcRecNaoTribMercInt,
    stcofinsOperCredExcRecExportacao,
    stcofinsOperCredRecTribNaoTribMercInt,
    stcofinsOperCredRecTribMercIntEExportacao,
    stcofinsOperCredRecNaoTribMercIntEExportacao,
    stcofinsOperCredRecTribENaoTribMercIntEExportacao,
    stcofinsCredPresAquiExcRecTribMercInt,
    stcofinsCredPresAquiExcRecNaoTribMercInt,
    stcofinsCredPresAquiExcExcRecExportacao,
    stcofinsCredPresAquiRecTribNaoTribMercInt,
    stcofinsCredPresAquiRecTribMercIntEExportacao,
    stcofinsCredPresAquiRecNaoTribMercIntEExportacao,
    stcofinsCredPresAquiRecTribENaoTribMercIntEExportacao,
    stcofinsOutrasOperacoes_CredPresumido,
    stcofinsOperAquiSemDirCredito,
    stcofinsOperAquiComIsensao,
    stcofinsOperAquiComSuspensao,
    stcofinsOperAquiAliquotaZero,
    stcofinsOperAqui_SemIncidenciaContribuicao,
    stcofinsOperAquiPorST,
    stcofinsOutrasOperacoesEntrada,
    stcofinsOutrasOperacoes,
    stcofinsNenhum
};

enum TZOVaCstPisCofins : uint8_t
{
    stpiscofinsOperTribuComAliqBasica,
    stpiscofinsOperTribuAliqZero,
    stpiscofinsOperIsentaContribuicao,
    stpiscofinsOperSemIncidenciaContribuicao,
    stpiscofinsOperComSuspensaoContribuicao,
    stpiscofinsOutrasOperacoesSaida,
    stpiscofinsOutrasDespesas,
    stpiscofinsNenhum
};
enum TZOVaLocalExecServico : uint8_t
{
    lesExecutPais,
    lesExecutExterior
};
enum TZOVaIndCodIncidencia : uint8_t
{
    codIndiTabNaoTem,
    codIndTabI,
    codIndTabII,
    codIndTabIII,
    codIndTabIV,
    codIndTabV,
    codIndTabVI,
    codIndTabVII,
    codIndTabVIII,
    codIndTabIX,
    codIndTabX,
    codIndTabXI,
    codIndiTabXII
};
enum TZOVaIndCTA : uint8_t
{
    indCTASintetica,
    indCTAnalitica
};
enum TZOVaIndEscrituracao : uint8_t
{
    IndEscriConsolidado,
    IndEscriIndividualizado
};
enum TZOVaIndAJ : uint8_t
{
    indAjReducao,
    indAjAcressimo
};
enum TZOVaCodAj : uint8_t
{
    codAjAcaoJudicial,
    codAjProAdministrativo,
    codAjLegTributaria,
    codAjEspRTI,
    codAjOutrasSituacaoes,
    codAjEstorno,
    codAjCPRBAdocaoRegCaixa,
    codAjCPRBDiferValRecPer,
    codAjCPRBAdicValDifPerAnt
};
enum TZOVaNatCredDesc : uint8_t
{
    ncdAliqBasica,
    ncdAliqDiferenciada,
    ncdAliqUnidProduto,
    ncdPresAgroindustria
};
enum TZOVaCodCred : uint8_t
{
    ccRTMIAliqBasica,
    ccRTMIAliqDiferenciada,
    ccRTMIAliqUnidProduto,
    ccRTMIEstAbertura,
    ccRTMIAquiEmbalagem,
    ccRTMIPreAgroindustria,
    ccRTMIImportacao,
    ccRTMIAtivImobiliaria,
    ccRTMIOutros,
    ccRNTMIAliqBasica,
    ccRNTMIAliqDiferenciada,
    ccRNTMIAliqUnidProduto,
    ccRNTMIEstAbertura,
    ccRNTMIAquiEmbalagem,
    ccRNTMIPreAgroindustria,
    ccRNTMIImportacao,
    ccRNTMIOutros,
    ccREAliqBasica,
    ccREAliqDiferenciada,
    ccREAliqUnidProduto,
    ccREEstAbertura,
    ccREAquiEmbalagem,
    ccREPreAgroindustria,
    ccREPreAgroindustriaPCR,
    ccREImportacao,
    ccREOutros
};
enum TZOVaIndTipCoop : uint8_t
{
    itcProdAgropecuaria,
    itcConsumo,
    itcCredito,
    itcEletRural,
    itcTransCargas,
    itcMedicos,
    itcOutras
};
enum TZOVaIndCredOri : uint8_t
{
    icoOperProprias,
    icoEvenFusaoCisao
};
enum TZOVaIndRec : uint8_t
{
    irPropServPrestados,
    irPropCobDebitos,
    irPropServPrePagAnterior,
    irPropServPrePagAtual,
    irPropServOutrosComunicacao,
    irCFaturamento,
    irServAFaturar,
    irNaoAcumulativa,
    irTerceiros,
    irOutras
};
enum TZOVaIndDescCred : uint8_t
{
    idcTotal,
    idcParcial
};
enum TZOVaCodCont : uint8_t
{
    ccNaoAcumAliqBasica,
    ccNaoAcumAliqDiferenciada,
    ccNaoAcumAliqUnidProduto,
    ccNaoAcumAliqBasicaAtivImobiliaria,
    ccApuradaPorST,
    ccApuradaPorSTManaus,
    ccAcumAliqBasica,
    ccAcumAliqDiferenciada,
    ccAcumAliqUnidProduto,
    ccAcumAliqBasicaAtivImobiliaria,
    ccApuradaAtivImobiliaria,
    ccApuradaSCPNaoCumulativa,
    ccApuradaSCPCumulativa,
    ccPISPasepSalarios
};
enum TZOVaIndNatRetFonte : uint8_t
{
    indRetOrgAutarquiasFundFederais,
    indRetEntAdmPublicaFederal,
    indRetPesJuridicasDireitoPri,
    indRecolhimentoSociedadeCoop,
    indRetFabricanteMaqVeiculos,
    indOutrasRetencoes
};
enum TZOVaIndOrigemDiversas : uint8_t
{
    indCredPreMed,
    indCredAdmRegCumulativoBeb,
    indContribSTZFM,
    indSTNaoOCFatoGeradorPres,
    indOutrasDeducoes
};
enum TZOVaIndNatDeducao : uint8_t
{
    indNaoAcumulativa,
    indAcumulativa
};
enum TZOVaIndTpOperacaoReceita : uint8_t
{
    indRepCustosDespesasEncargos,
    indRepReceitaAuferida,
    indRepReceitaNaoAuferida
};
enum TZOVaInd_Rec : uint8_t
{
    crCliente,
    crAdministradora,
    crTituloDeCredito,
    crDocumentoFiscal,
    crItemVendido,
    crOutros
};
enum TZOVaTabCodAjBaseCalcContrib : uint8_t
{
    tcaVendasCanceladas,
    tcaDevolucoesVendas,
    tcaICMSaRecolher,
    tcaOutrVlrsDecJudicial,
    tcaOutrVlrsSemDecJudicial
};
enum TZOVaIndicadorApropAjuste : uint8_t
{
    iaaRefPisCofins,
    iaaUnicaPISPasep,
    iaaRefUnicaCofins
};

// ----- converters -------------------------------------------------------------------------------------------------

std::string CodVerToStr(TZOVaCodVer AValue);
std::string CodSitToStr(TZOVaCodSit AValue);
std::string CodSitFToStr(TZOVaCodSitF AValue);
std::string OrigemProcessoToStr(TZOVaOrigemProcesso AValue);
std::string IndAJToStr(TZOVaIndAJ AValue);
std::string CodContToStr(TZOVaCodCont AValue);
std::string IndTipCoopToStr(TZOVaIndTipCoop AValue);
std::string TabCodAjBaseCalcToStr(TZOVaTabCodAjBaseCalcContrib AValue);
std::string IndicadorApropAjusteToStr(TZOVaIndicadorApropAjuste AValue);
std::string CstPisToStr(TZOVaCstPis AValue);
std::string CstCofinsToStr(TZOVaCstCofins AValue);
// Exact comparison with the table ("1" is not "01"); a text outside it, the empty one included, gives the last
// member (stpisNenhum / stcofinsNenhum).
TZOVaCstPis StrToCstPis(std::string_view AValue);
TZOVaCstCofins StrToCstCofins(std::string_view AValue);
std::string CstPisCofinsToStr(TZOVaCstPisCofins AValue);
std::string CstIcmsToStr(TZOVaCstIcms AValue);
std::string CstIpiToStr(TZOVaCstIpi AValue);
std::string IndTipoOperToStr(TZOVaIndTipoOper AValue);
std::string IndFrtToStr(TZOVaIndFrt AValue);

// ----- registers and lists ------------------------------------------------------------------------------------------

// Base of every block-opening register (0001, A001, C001 ... 9001); IND_MOV is written as its ordinal.
struct TOpenBlocos
{
    TZOVaIndMov fIND_MOV = imComDados;
};

} // namespace ZOVaEPC
