// ZOVaEFDBlocos.h - enumerations and code texts of the EFD ICMS/IPI file, and the block-opening register.
//
// Members keep their declaration order: where a writer puts a code as "integer" it writes the ordinal.
// The code texts are those of the Guia Prático da EFD ICMS/IPI (table 3.1.1 for COD_VER, 4.1.2 for COD_SIT,
// the field descriptions for the others). For a value outside its enumeration FinalidadeEmissaoDocEletToStr and
// IndicadorDestinatarioAcessanteToInt raise EZOVaSPEDFiscalException; the other converters give an empty text.
#pragma once

#include <string>

#include "fiscal/sped/ZOVaSPED.h"

namespace efd_icms
{

// Declares the enumerations that the EFD ICMS/IPI registers use as field types, the converters
// that turn some of them into code texts or numbers, and TOpenBlocos, the base for registers that
// open a block. Members have no explicit values, so they count from 0 in declaration order, and
// inserting or moving one changes the number of those after it. The enumerations are unscoped:
// their member names share the efd_icms namespace, so a name may be used just once across them,
// even where prefixes such as tp or tip recur.
enum TZOVaIndMov
{
    imComDados,
    imSemDados
};
// The empty choice comes last here, so pfPerfilA has ordinal 0 and a zero value means profile A,
// not "none".
enum TZOVaIndPerfil
{
    pfPerfilA,
    pfPerfilB,
    pfPerfilC,
    pfNenhum
};
enum TZOVaIndAtiv
{
    atIndustrial,
    atOutros
};
// One layout version a year: "013" in 2019, "014" in 2020, ..., "020" in 2026.
enum TZOVaCodVer
{
    vlVersao100,
    vlVersao101,
    vlVersao102,
    vlVersao103,
    vlVersao104,
    vlVersao105,
    vlVersao106,
    vlVersao107,
    vlVersao108,
    vlVersao109,
    vlVersao110,
    vlVersao111,
    vlVersao112,
    vlVersao113,
    vlVersao114,
    vlVersao115,
    vlVersao116,
    vlVersao117,
    vlVersao118,
    vlVersao119
};
// There is no converter for this type; its two ordinals are 0 for raOriginal and 1 for
// raSubstituto.
enum TZOVaCodFin
{
    raOriginal,
    raSubstituto
};
// tiOutras has ordinal 11 but code "99", so text output needs TipoItemToStr and not the ordinal.
enum TZOVaTipoItem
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
// IndOperToStr prints the ordinal of these members, so their order is part of the output.
enum TZOVaIndOper
{
    tpEntradaAquisicao,
    tpSaidaPrestacao
};
enum TZOVaIndEmit
{
    edEmissaoPropria,
    edTerceiros
};
// Shares the tp prefix with TZOVaIndOper and TZOVaTipoProduto; a new member must not repeat a name
// from either.
enum TZOVaIndPgto
{
    tpVista,
    tpPrazo,
    tpOutros,
    tpSemPagamento,
    tpNenhum
};
// tfNenhum is last, with ordinal 6. A new kind placed before it would move that number.
enum TZOVaIndFrt
{
    tfPorContaEmitente,
    tfPorContaDestinatario,
    tfPorContaTerceiros,
    tfProprioPorContaRemetente,
    tfProprioPorContaDestinatario,
    tfSemCobrancaFrete,
    tfNenhum
};
enum TZOVaTipoFreteRedespacho
{
    frSemRedespacho,
    frPorContaEmitente,
    frPorContaDestinatario,
    frOutros,
    frNenhum
};
// opNenhum is a member of its own at the end, so a zero value means opSefaz and not "no origin".
enum TZOVaOrigemProcesso
{
    opSefaz,
    opJusticaFederal,
    opJusticaEstadual,
    opSecexRFB,
    opOutros,
    opNenhum
};
enum TZOVaIndOperST
{
    toCombustiveisLubrificantes,
    toLeasingVeiculos
};
enum TZOVaDoctoArrecada
{
    daEstadualArrecadacao,
    daGNRE
};
enum TZOVaTipoTransporte
{
    ttRodoviario,
    ttFerroviario,
    ttRodoFerroviario,
    ttAquaviario,
    ttDutoviario,
    ttAereo,
    ttOutros
};
enum TZOVaDoctoImporta
{
    diImportacao,
    diSimplificadaImport
};
enum TZOVaTipoTitulo
{
    tcDuplicata,
    tcCheque,
    tcPromissoria,
    tcRecibo,
    tcOutros
};
enum TZOVaIndMovFisica
{
    mfSim,
    mfNao
};
enum TZOVaApuracaoIPI
{
    iaMensal,
    iaDecendial,
    iaNenhum
};
enum TZOVaTipoBaseMedicamento
{
    bmCalcTabeladoSugerido,
    bmCalMargemAgregado,
    bmCalListNegativa,
    bmCalListaPositiva,
    bmCalListNeutra
};
enum TZOVaTipoProduto
{
    tpSimilar,
    tpGenerico,
    tpMarca
};
enum TZOVaTipoArmaFogo
{
    tafPermitido,
    tafRestrito
};
enum TZOVaIndVeicOper
{
    tovVendaPConcess,
    tovFaturaDireta,
    tovVendaDireta,
    tovVendaDConcess,
    tovVendaOutros
};
enum TZOVaIndRec
{
    trPropria,
    trTerceiro
};
enum TZOVaTipoVeiculo
{
    tvEmbarcacao,
    tvEmpuradorRebocador
};
enum TZOVaTipoNavegacao
{
    tnInterior,
    tnCabotagem
};
// Each ordinal equals the number in its code text, sdRegular 0 for "00" to sdRegimeEspecNEsp 8 for
// "08". Keep that in step with the table if a situation is added.
enum TZOVaCodSit
{
    sdRegular,
    sdExtempRegular,
    sdCancelado,
    sdCanceladoExtemp,
    sdDoctoDenegado,
    sdDoctoNumInutilizada,
    sdFiscalCompl,
    sdExtempCompl,
    sdRegimeEspecNEsp
};
// Uses the tip prefix, as TZOVaIndicadorProcesso does, which is why the members for "other" are
// tipOutra here and tipOutros there.
enum TZOVaTipoTarifa
{
    tipExp,
    tipEnc,
    tipCI,
    tipOutra
};
enum TZOVaNaturezaFrete
{
    nfNegociavel,
    nfNaoNegociavel
};
enum TZOVaIndReceita
{
    recServicoPrestado,
    recCobrancaDebitos,
    recVendaMerc,
    recServicoPrePago,
    recOutrasProprias,
    recTerceiroCoFaturamento,
    recTerceiroOutras
};
enum TZOVaServicoPrestado
{
    spTelefonia,
    spComunicacaoDados,
    spTVAssinatura,
    spAcessoInternet,
    spMultimidia,
    spOutros
};
enum TZOVaMovimentoST
{
    mstSemOperacaoST,
    mstComOperacaoST
};
enum TZOVaTipoAjuste
{
    ajDebito,
    ajCredito
};
enum TZOVaOrigemDocto
{
    odPorcessoJudicial,
    odProcessoAdminist,
    odPerDcomp,
    odDocumentoFiscal,
    odOutros
};
// Parallels TZOVaIndEstoque with the same three ownership cases, but C++ does not convert one
// enumeration to the other implicitly, so a value has to be mapped or cast.
enum TZOVaIndProp
{
    piInformante,
    piInformanteNoTerceiro,
    piTerceiroNoInformante
};
enum TZOVaTipoDocto
{
    docDeclaracaoExportacao,
    docDeclaracaoSimplesExportacao,
    docDeclaracaoUnicaExportacao
};
enum TZOVaExportacao
{
    exDireta,
    exIndireta
};
// The first member is what K200 and K280 records start with; putting another one ahead of it would
// not change that default, but would change its ordinal.
enum TZOVaIndEstoque
{
    estPropInformantePoder,
    estPropInformanteTerceiros,
    estPropTerceirosInformante
};
// The ordinals run without a break while the codes skip numbers, so ceNaoIATA is 18 here and "91"
// in the file.
enum TZOVaConhecEmbarque
{
    ceAWB,
    ceMAWB,
    ceHAWB,
    ceCOMAT,
    ceRExpressas,
    ceEtiqREspressas,
    ceHrExpressas,
    ceAV7,
    ceBL,
    ceMBL,
    ceHBL,
    ceCTR,
    ceDSIC,
    ceComatBL,
    ceRWB,
    ceHRWB,
    ceTifDta,
    ceCP2,
    ceNaoIATA,
    ceMNaoIATA,
    ceHNaoIATA,
    ceCOutros
};
enum TZOVaMedicao
{
    medAnalogico,
    medDigital
};
enum TZOVaMovimentoBens
{
    mbcSI,
    mbcIM,
    mbcIA,
    mbcCI,
    mbcMC,
    mbcBA,
    mbcAT,
    mbcPE,
    mbcOT
};
// With gtNenhum in front, the ordinals 1 to 14 match the numeric codes, such as gtB3 at 12 for
// "12".
enum TZOVaGrupoTensao
{
    gtNenhum,
    gtA1,
    gtA2,
    gtA3,
    gtA3a,
    gtA4,
    gtAS,
    gtB107,
    gtB108,
    gtB209,
    gtB2Rural,
    gtB2Irrigacao,
    gtB3,
    gtB4a,
    gtB4b
};
enum TZOVaClasseConsumo
{
    ccComercial,
    ccConsumoProprio,
    ccIluminacaoPublica,
    ccIndustrial,
    ccPoderPublico,
    ccResidencial,
    ccRural,
    ccServicoPublico
};
// tlNenhum takes 0, which makes the connection types 1, 2 and 3, the numbers TipoLigacaoToInt
// returns.
enum TZOVaTpLigacao
{
    tlNenhum,
    tlMonofasico,
    tlBifasico,
    tlTrifasico
};
enum TZOVaDispositivo
{
    cdaFormSeguranca,
    cdaFSDA,
    cdaNFe,
    cdaFormContinuo,
    cdaBlocos,
    cdaJogosSoltos
};
// assNenhum takes 0, so the real choices start at 1 and assOutros is 6.
enum TZOVaTpAssinante
{
    assNenhum,
    assComercialIndustrial,
    assPodrPublico,
    assResidencial,
    assPublico,
    assSemiPublico,
    assOutros
};
// Ordinals start at 0 but codes at "01", so miFinalPeriodo written as an integer would not give
// its code.
enum TZOVaMotInv
{
    miFinalPeriodo,
    miMudancaTributacao,
    miBaixaCadastral,
    miRegimePagamento,
    miDeterminacaoFiscos,
    miControleMercadoriaSujeitaST
};
enum TZOVaMovimentoDIFAL
{
    mDifalSemOperacaoICMS,
    mDifalComOperacaoICMS
};
enum TZOVaMotivoRessarcimento
{
    tmrVendaOutraUF,
    tmrSaidaInsetaNaoIncidencia,
    tmrPerdaDeterioracao,
    tmrFurtoRoubo,
    tmrExportacao,
    tmrVendaSimpleNacional,
    tmrOutros
};
enum TZOVaIndicadorDeducao
{
    tidCompensacaoISS,
    tidBeneficioFiscal,
    tidDecisaoAdministrativa,
    tidOutros
};
enum TZOVaIndicadorProcesso
{
    tipSefin,
    tipJusticaFederal,
    tipJusticaEstadual,
    tipOutros
};
enum TZOVaIndicadorObrigacao
{
    tioISSProprio,
    tioISSSubstituto,
    tioISSUniprofissionais
};
// fedcNaoDefinida keeps 0 for "not set", and a zero-initialised field therefore converts to an
// empty text without raising.
enum TZOVaFinalidadeEmissaoDocumentoEletronico
{
    fedcNaoDefinida,
    fedcNormal,
    fedcSubstituicao,
    fedcNormalComAjuste
};
// There is no "not set" member: a zero value already means iedaContribuinteICMS and converts to 1.
enum TZOVaIndicadorDestinatarioAcessante
{
    iedaContribuinteICMS,
    iedaContribuinteIsentoInscricaoCadastroICMS,
    iedaNaoContribuinte
};

// ----- converters -----------------------------------------------------------------------------------------------

std::string CodVerToStr(TZOVaCodVer AValue);
std::string IndOperToStr(TZOVaIndOper AValue);
std::string CodSitToStr(TZOVaCodSit AValue);
std::string GrupoTensaoToStr(TZOVaGrupoTensao AValue);
std::string MovimentoBensToStr(TZOVaMovimentoBens AValue);
std::string MotivoRessarcimentoToStr(TZOVaMotivoRessarcimento AValue);
std::string IndicadorDeducaoToStr(TZOVaIndicadorDeducao AValue);
std::string IndicadorProcessoToStr(TZOVaIndicadorProcesso AValue);
std::string IndicadorObrigacaoToStr(TZOVaIndicadorObrigacao AValue);
// Returns a number, so its result has no empty form; tlNenhum comes back as 0.
int TipoLigacaoToInt(TZOVaTpLigacao AValue);
// An empty result means fedcNaoDefinida, since a value without a row does not return.
std::string FinalidadeEmissaoDocEletToStr(TZOVaFinalidadeEmissaoDocumentoEletronico AValue);
int IndicadorDestinatarioAcessanteToInt(TZOVaIndicadorDestinatarioAcessante AValue);

// Codes the writers map themselves (Guia Prático field descriptions).
std::string IndPerfilToStr(TZOVaIndPerfil AValue);
std::string TipoItemToStr(TZOVaTipoItem AValue);
// Never returns an empty text: a value without a row gives "01", the same as miFinalPeriodo, so
// the caller cannot detect the fallback.
std::string MotInvToStr(TZOVaMotInv AValue);
std::string ConhecEmbarqueToStr(TZOVaConhecEmbarque AValue);

// ----- block-opening register -----------------------------------------------------------------------------------

class TOpenBlocos
{
public:
    // Virtual so that a derived opening register, with its child lists, is destroyed in full when
    // deleted through a TOpenBlocos pointer.
    virtual ~TOpenBlocos() = default;
    // Starts as "with data"; a derived register that should start empty has to change it in its
    // constructor, as TRegistroK001 does.
    TZOVaIndMov fIND_MOV = imComDados;
    TZOVaIndMov IND_MOV() const { return fIND_MOV; }
    // A plain assignment to a member that is public anyway: it does not compare the indicator with
    // the records present, so keeping the two in agreement is up to the caller.
    void setIND_MOV(TZOVaIndMov Value) { fIND_MOV = Value; }
};

} // namespace efd_icms
