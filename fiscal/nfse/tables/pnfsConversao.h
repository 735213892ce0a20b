// pnfsConversao.h - the NFS-e code tables: the enumerations of the NFS-e model, their code texts both ways, the
// provider table (name, layout family and layout version of each of the 116 municipal providers), the web-service
// operations, and the look-ups of cities, SIAFI codes and the federal service list.
//
// Every conversion is a walk over one constant table, any thread; the provider table also consults the rows
// registered at run time (RegistrarProvedor). Text to value compares without regard
// to case and nothing else (no trimming, leading zeros count); a text that matches nothing gives the table's first
// member with ok false.
#pragma once

#include <algorithm>
#include <array>
#include <cstdint>
#include <initializer_list>
#include <string>
#include <string_view>
#include <type_traits>

#include "fiscal/common/pcnAuxiliar.h" // CodigoParaUF

enum TnfseProvedor : int
{
    proNenhum,
    proTiplan,
    proISSNET,
    proWebISS,
    proWebISSv2,
    proGINFES,
    proIssDSF,
    proProdemge,
    proAbaco,
    proBetha,
    proEquiplano,
    proISSIntel,
    proProdam,
    proGovBR,
    proRecife,
    proSimplISS,
    proThema,
    proRJ,
    proPublica,
    profintelISS,
    proDigifred,
    proBetim,
    proSaatri,
    proFISSLEX,
    proGoiania,
    proIssCuritiba,
    proBHISS,
    proNatal,
    proISSDigital,
    proISSe,
    pro4R,
    proGovDigital,
    proFiorilli,
    proCoplan,
    proProdata,
    proAgili,
    proVirtual,
    proPVH,
    proFreire,
    proLink3,
    proSpeedGov,
    proVitoria,
    proMitra,
    ProTecnos,
    proPronim,
    proActcon,
    proEL,
    proEgoverneISS,
    proSisPMJP,
    proSystemPro,
    proInfisc,
    proSalvador,
    proDBSeller,
    proLexsom,
    proABRASFv1,
    proABRASFv2,
    proNFSeBrasil,
    proTinus,
    proSJP,
    proCONAM,
    proEReceita,
    proGoverna,
    proNEAInformatica,
    proNotaInteligente,
    proSP,
    proPronimv2,
    proABase,
    proVersaTecnologia,
    proCIGA,
    proSiam,
    proAgiliv2,
    proBethav2,
    proActconv2,
    proInfiscv11,
    proFriburgo,
    proCTA,
    proNotaBlu,
    proSMARAPD,
    proSmarAPDABRASF,
    proActconv201,
    proActconv202,
    proSigep,
    proKivoWeb,
    proSH3,
    proSIAPNet,
    proIPM,
    proBelford,
    proISSJoinville,
    proAsten,
    proELv2,
    proTiplanv2,
    proGiss,
    proDeISS,
    proTcheInfov2,
    proDataSmart,
    proMetropolisWeb,
    proDesenvolve,
    proCenti,
    proRLZ,
    proSigCorp,
    proGiap,
    proAssessorPublico,
    proSigIss,
    proElotech,
    proSilTecnologia,
    proiiBrasilv2,
    proWebFisco,
    proDSFSJC,
    proSimplISSv2,
    proLencois,
    progeNFe,
    proMegaSoft,
    proModernizacaoPublica,
    proSiat,
    proSmarAPDv1,
    proFuturize
};

enum TLayOutXML : int
{
    loNone,
    loABRASFv1,
    loABRASFv2,
    loEGoverneISS,
    loEL,
    loEquiplano,
    loInfisc,
    loISSDSF,
    loGoverna,
    loSP,
    loCONAM,
    loAgili,
    loSMARAPD,
    loIPM,
    loGiap,
    loAssessorPublico,
    loSigIss,
    loElotech,
    loWebFisco,
    loLencois,
    loSiat
};

enum TVersaoNFSe : int
{
    ve100,
    ve110,
    ve200
};

enum TnfseTipoRPS : int
{
    trRPS,
    trNFConjugada,
    trCupom,
    trNone
};
enum TnfseStatusRPS : int
{
    srNormal,
    srCancelado
};
enum TnfseSimNao : int
{
    snSim,
    snNao
};
enum TnfseSituacaoTributaria : int
{
    stRetencao,
    stNormal,
    stSubstituicao
};
enum TnfseRegimeEspecialTributacao : int
{
    retNenhum,
    retMicroempresaMunicipal,
    retEstimativa,
    retSociedadeProfissionais,
    retCooperativa,
    retMicroempresarioIndividual,
    retMicroempresarioEmpresaPP,
    retLucroReal,
    retLucroPresumido,
    retSimplesNacional,
    retImune,
    retEmpresaIndividualRELI,
    retEmpresaPP,
    retMicroEmpresario,
    retOutros
};
enum TnfseExigibilidadeISS : int
{
    exiExigivel,
    exiNaoIncidencia,
    exiIsencao,
    exiExportacao,
    exiImunidade,
    exiSuspensaDecisaoJudicial,
    exiSuspensaProcessoAdministrativo,
    exiISSFixo
};
enum TnfseResponsavelRetencao : int
{
    ptTomador,
    rtPrestador,
    rtIntermediario
};
enum TnfseDeducaoPor : int
{
    dpNenhum,
    dpPercentual,
    dpValor
};
enum TnfseTipoDeducao : int
{
    tdNenhum,
    tdMateriais,
    tdSubEmpreitada,
    tdValor
};
enum TOperacao : int
{
    toSemDeducao,
    toComDeducaoMateriais,
    toImuneIsenta,
    toDevolucaoSimplesRemessa,
    toIntermediacao
};
enum TTributacao : int
{
    ttIsentaISS,
    ttNaoIncidencianoMunic,
    ttImune,
    ttExigibilidadeSusp,
    ttNaoTributavel,
    ttTributavel,
    ttTributavelFixo,
    ttTributavelSN,
    ttMEI
};
enum TUnidade : int
{
    tuHora,
    tuQtde
};
enum TnfseCondicaoPagamento : int
{
    cpAVista,
    cpNaApresentacao,
    cpAPrazo,
    cpCartaoCredito,
    cpCartaoDebito
};
enum TnfseFrete : int
{
    tfPrestador,
    tfTomador
};
enum TnfseLogradouroLocalPrestacaoServico : int
{
    llpTomador,
    llpPrestador
};
enum TnfseTEmissao : int
{
    teNormalNFSe,
    teContigenciaNFSe
};
enum TnfseTEmpreitadaGlobal : int
{
    EgConstrucaoCivil,
    EgOutros
};
enum TnfseCanhoto : int
{
    tcNenhum,
    tcCabecalho,
    tcRodape
};
enum TnfseRegRec : int
{
    regNenhum,
    regMovimento,
    regCancelado,
    regIsento,
    regImune,
    regNaoIncidencia,
    regEstimativa,
    regSocLiberal,
    regSimplesNacional,
    regMEI
};
enum TnfseFrmRec : int
{
    frmNenhum,
    frmNormal,
    frmRetidoNaFonte,
    frmSimplesNacional,
    frmFixoAnual,
    frmSemRecolhimento,
    frmDevidoOutroMunicipio,
    frmFixoMensal
};
enum TnfseTTributacaoRPS : int
{
    ttTribnoMun,
    ttTribforaMun,
    ttTribnoMunIsento,
    ttTribforaMunIsento,
    ttTribnoMunImune,
    ttTribforaMunImune,
    ttTribnoMunSuspensa,
    ttTribforaMunSuspensa,
    ttExpServicos
};
enum TnfseSituacaoLoteRPS : int
{
    slrNaoRecibo,
    slrNaoProcessado,
    slrProcessadoErro,
    slrProcessadoSucesso
};
// 92 natures; there are no codes 16 to 49 nor 73 to 77.
enum TnfseNaturezaOperacao : int
{
    no0,
    no1,
    no2,
    no3,
    no4,
    no5,
    no6,
    no7,
    no8,
    no9,
    no10,
    no11,
    no12,
    no13,
    no14,
    no15,
    no50,
    no51,
    no52,
    no53,
    no54,
    no55,
    no56,
    no57,
    no58,
    no59,
    no60,
    no61,
    no62,
    no63,
    no64,
    no65,
    no66,
    no67,
    no68,
    no69,
    no70,
    no71,
    no72,
    no78,
    no79,
    no101,
    no102,
    no103,
    no104,
    no105,
    no106,
    no107,
    no108,
    no109,
    no110,
    no111,
    no112,
    no113,
    no114,
    no115,
    no116,
    no117,
    no121,
    no201,
    no301,
    no501,
    no511,
    no512,
    no515,
    no521,
    no522,
    no539,
    no541,
    no549,
    no551,
    no601,
    no611,
    no612,
    no613,
    no615,
    no621,
    no622,
    no701,
    no711,
    no712,
    no901,
    no902,
    no911,
    no912,
    no921,
    no931,
    no951,
    no952,
    no971,
    no981,
    no991
};
enum TLayOutNFSe : int
{
    LayNfseRecepcaoLote,
    LayNfseConsultaLote,
    LayNfseConsultaNfseRps,
    LayNfseConsultaSitLoteRps,
    LayNfseConsultaNfse,
    LayNfseCancelaNfse,
    LayNfseGerar,
    LayNfseRecepcaoLoteSincrono,
    LayNfseSubstituiNfse,
    LayNfseAbrirSessao,
    LayNfseFecharSessao
};
enum TSchemaNFSe : int
{
    schErro,
    schNFSe,
    schConsNFSe,
    schCancNFSe,
    schSubNFSe,
    schAbrirSessao,
    schFecharSessao
};

// ----- providers -----------------------------------------------------------------------------------------------

inline constexpr int QuantidadeProvedores = 116;
TnfseProvedor StrToProvedor(bool &ok, std::string_view s);
// Whether the provider is one of the set: the writers and readers branch on such sets.
inline bool Em(TnfseProvedor p, std::initializer_list<TnfseProvedor> conjunto)
{
    return std::find(conjunto.begin(), conjunto.end(), p) != conjunto.end();
}
// The same for a choice of a provider's row.
template <typename E>
requires std::is_enum_v<E>
inline bool Em(E e, std::initializer_list<E> conjunto)
{
    return std::find(conjunto.begin(), conjunto.end(), e) != conjunto.end();
}
// The name of the city file that selects the provider ("Infisc-v11" for proInfiscv11); "" outside the table.
std::string ProvedorToStr(TnfseProvedor p);
TLayOutXML ProvedorToLayoutXML(TnfseProvedor p);
TVersaoNFSe ProvedorToVersaoNFSe(TnfseProvedor p);
TVersaoNFSe StrToVersaoNFSe(bool &ok, std::string_view s);
double VersaoNFSeToDbl(TVersaoNFSe v);
// The layout family's name as the provider files write it ("ABRASFv2").
std::string LayOutXMLToStr(TLayOutXML l);

// ----- the providers' choices ----------------------------------------------------------------------------------
// One row per provider (beside its name and layout) names what it does differently; writers, request bodies,
// services and readers ask the row instead of comparing provider names.

// The inner part of the cancellation request.
enum class TCorpoCancelamento : int
{
    ABRASF,          // IdentificacaoNfse with the issuer, city and code (the national request)
    GINFES,          // Prestador, then NumeroNfse
    ISSDSF,          // the ISSDSF header, then the documents inside Lote
    Equiplano,       // the Equiplano issuer block, number and reason
    IssCuritiba,     // InfPedidoCancelamento with IdentificacaoNfse, no code
    Agili,           // IdentificacaoNfse, code; version 1.00 also the key, reason and version
    EL,              // issuer and number
    EgoverneISS,     // key, environment and number, every element prefixed
    Infisc,          // CNPJ, then the documents' keys
    NFSeBrasil,      // the RPS number as it stands
    CONAM,           // Sdt_cancelanfe with the login and the note
    Governa,         // LoteCancelamento with the documents
    SP,              // the SP header and the signed key
    SMARAPD,         // nfd with the number, reason and date
    IPM,             // nfse with the note marked "C" and the issuer
    Giap,            // cancelaNota with number and reason code
    AssessorPublico, // the Nfse.Execute call, operation 2
    WebFisco,        // flat fields typed as xsd:string
};
// The wrapper of an ABRASF-like cancellation: none, or Pedido around InfPedidoCancelamento.
enum class TEnvoltorioCancelamento : int
{
    Nenhum,
    Pedido,             // Pedido, InfPedidoCancelamento with the request id
    PedidoComNameSpace, // the same, Pedido carrying the request's namespaces
    PedidoTecnos,       // InfPedidoCancelamento with the id and the national namespace
    SoPedido,           // Pedido alone (the inner part opens its own InfPedidoCancelamento)
    PedidoCancelamento, // PedidoCancelamento alone
};
// What the ABRASF cancellation writes after CodigoCancelamento.
enum class TMotivoCancelamento : int
{
    Nenhum,
    MotivoCancelamentoNfse, // optional
    MotivoCancelamento,     // always
    Sigep,                  // codigoVerificacao for the city, a 2-character code, optional DescricaoCancelamento
};

// The generation request (one RPS turned into an NFS-e at once).
enum class TCorpoGeracao : int
{
    Notas,   // the signed RPS as they stand
    LoteRps, // a one-RPS batch (WebISS, BHISS)
    Agili,   // the city's managing unit, then the RPS
    SP,      // the SP header, then the RPS
    Sigep,   // the credentials, then the RPS
    Nenhum,  // nothing written
};

// The form of the batch send.
enum class TCorpoEnvio : int
{
    ABRASF,          // the ABRASF batch
    CpfCnpjEmGrupo,  // ... the issuer's CPF/CNPJ in its group in 1.00 as well (ISSNet)
    SemIMVazia,      // ... an empty municipal registration left out (Betha)
    VersaoPrimeiro,  // ... the version attribute before the id (Coplan, SIAPNet)
    Sigep,           // ... after the credentials
    ISSJoinville,    // ... the version first and the issuer without registration
    Equiplano,       // the lote of nrLote, qtRps and prestador
    Agili,           // the managing unit, the issuer's digital key and the version (1.00)
    NFSeBrasil,      // the city code on LoteRps, the issuer's Cnpj unwrapped
    AssessorPublico, // the batch as the text of the Execute call
};

// How the batch id is formed from the batch number.
enum class TFormaIdLote : int
{
    Numero,         // the number as it is
    LoteCnpjIM,     // "Lote" + CNPJ + municipal registration + number
    lote,           // "lote" + number (an XML ID may not start with a digit)
    LoteNumeroCnpj, // "Lote_" + number + "_" + CNPJ
};

// How often an element is written.
enum class TOcorrencia : int
{
    Opcional,
    Obrigatoria,
    Nenhuma,
};
// The id of the ABRASF 2 RPS (InfID.ID).
enum class TFormaIdRps : int
{
    NumeroSerie,        // number and series
    rpsNumeroSerie,     // "rps" + number + series
    RPSNumeroSerieTipo, // "RPS" + number + series + type
    CnpjIMLoteNumero,   // the issuer's CNPJ and registration, the batch number and the RPS number
    RpsNumero,          // "Rps" + number
    Nenhuma,            // no id
    UmCnpjNumero,       // "1" + CNPJ + the number in 16 digits
    Numero,             // the number alone
    rpsNumero,          // "rps" + number
};
// The attributes of InfDeclaracaoPrestacaoServico.
enum class TAtributosDeclaracao : int
{
    Nenhum,
    Id,               // the identifier with the RPS id
    IdDeclaracaoCnpj, // the identifier with "Declaracao_" + CNPJ
    IdENameSpace,     // the identifier, then the national namespace
    IdVazio,          // the identifier, empty
    NameSpaceEId,     // the national namespace, then the identifier
    IdDec,            // the identifier with "dec" + the RPS id
};
// The attribute of the inner Rps group.
enum class TAtributoRps : int
{
    rpsId, // "rps" + the RPS id, when the provider names an identifier
    Nenhum,
    IdDaDeclaracao, // the RPS id
    LoteENumero,    // batch number and RPS number
    IdVazio,
};
// The codes of IdentificacaoRps and Status.
enum class TCodigosRps : int
{
    ABRASF,         // number, series, type; status
    DoisCaracteres, // number, type "R1"; status "CO"
    SoNumero,       // number only; no status
};
enum class TFormaCompetencia : int
{
    Texto,            // the text as given, up to 19 characters
    Texto10,          // the text as given, 10 characters
    Data,             // a date
    DataHoraOpcional, // a date-time, optional
    Nenhuma,
};
// What stands for a taker without any data.
enum class TTomadorVazio : int
{
    Tomador,
    TomadorServico,
    Nenhum,
};
enum class TPaisDoTomador : int
{
    Sempre,
    Nunca,
    SoExterior, // only for the city code 9999999
};
enum class TValTotTributos : int
{
    Nenhum,
    Opcional,
    ComOutrasRetencoes, // other withholdings, then the total, both required
};
enum class TAliquota : int
{
    Decimais4,
    Decimais4Obrigatoria,
    Decimais2,
    Decimais2Obrigatoria,
    SoDoSimples,          // 4 decimals, only for a Simples Nacional issuer
    ObrigatoriaDoSimples, // 4 decimals, required for a Simples Nacional issuer
};
enum class TDescontos : int
{
    Ambos, // unconditional first
    AmbosObrigatorios,
    SoIncondicionado,
    SoIncondicionadoObrigatorio,
};
enum class TQuandoResponsavel : int
{
    QuandoRetido,
    Sempre,
    Nunca,
};
enum class TFormaItemLista : int
{
    Texto,
    Digitos,
    SemZeroInicial, // "01.07" as "1.07"
    Nenhum,         // neither the item nor the CNAE
};
enum class TExigibilidade : int
{
    UmDigito,
    DoisDigitos,
    Nenhuma,
};

// What the provider's ABRASF 2 RPS writes; the defaults are the national 2.0x model's.
struct TEscolhasRpsV2
{
    // The namespace ends in the sending schema's name.
    bool NameSpaceDoServico = false;
    // In a batch the outer Rps carries the RPS number as Id.
    bool IdRpsDoLote = false;
    bool RpsSemAtributos = false;
    // Whole values without decimals.
    bool SemDecimais = false;
    TFormaIdRps IdRps = TFormaIdRps::NumeroSerie;
    TAtributosDeclaracao AtributosDeclaracao = TAtributosDeclaracao::Nenhum;
    // tcDeclaracaoPrestacaoServico and tcDadosServico around their groups.
    bool GruposTc = false;
    TAtributoRps AtributoRps = TAtributoRps::rpsId;
    bool DataEmissaoComHora = false;
    TCodigosRps CodigosRps = TCodigosRps::ABRASF;
    // One Servico per item before the competence, instead of one Servico after it.
    bool ServicosPorItem = false;
    bool GrupoListaServicos = false;
    // The items carry tourism tax, daily rates and the withholdings.
    bool ValoresCompletosPorItem = false;
    // ValoresServico after the flags.
    bool ValoresServico = false;
    TFormaCompetencia Competencia = TFormaCompetencia::Texto;
    // The competence when none is given.
    TFormaCompetencia CompetenciaDaEmissao = TFormaCompetencia::Data;
    bool IdCidade = false;
    bool RazaoSocialDoPrestador = false;
    bool SenhaDoPrestador = false;
    TTomadorVazio TomadorVazio = TTomadorVazio::Tomador;
    bool TomadorServico = false;
    // TomadorServico when the data version is 2.01.
    bool TomadorServicoNa201 = false;
    // A taker known by its registrations is identified even without a state.
    bool TomadorSemUF = false;
    bool InscricaoEstadualDoTomador = false;
    // A foreign taker with its NIF and EnderecoExterior.
    bool TomadorExterior = false;
    bool ContatoDoTomador = true;
    bool DddETipoTelefone = false;
    bool AtualizaTomador = false;
    bool TipoLogradouro = false;
    // The postcode before the city, and no state.
    bool CepAntesDoMunicipio = false;
    TPaisDoTomador PaisDoTomador = TPaisDoTomador::Sempre;
    bool CepObrigatorio = false;
    // Both Cpf and Cnpj, the registration required.
    bool IntermediarioCompleto = false;
    bool RazaoDoIntermediarioObrigatoria = false;
    bool RegimeEspecial = true;
    // Nature, Simples, incentive and the tax burden percentages among the flags.
    bool CargaTributaria = false;
    bool OptanteEIncentivo = true;
    bool OutrasInformacoes = false;
    bool InformacoesComplementares = false;
    bool Producao = false;
    bool DeducoesObrigatorias = false;
    bool RetencoesObrigatorias = false;
    TOcorrencia OutrasRetencoes = TOcorrencia::Opcional;
    TOcorrencia ValorIss = TOcorrencia::Opcional;
    TValTotTributos ValTotTributos = TValTotTributos::Nenhum;
    bool BaseCalculo = false;
    // ValorIss after the totals instead of after the withholdings.
    TOcorrencia ValorIssDepois = TOcorrencia::Nenhuma;
    TAliquota Aliquota = TAliquota::Decimais4;
    TDescontos Descontos = TDescontos::Ambos;
    bool IssRetido = true;
    TQuandoResponsavel ResponsavelRetencao = TQuandoResponsavel::QuandoRetido;
    TFormaItemLista ItemLista = TFormaItemLista::Texto;
    bool ItemListaObrigatorio = false;
    bool CnaeObrigatorio = false;
    // The city's tax code as given, not its digits.
    bool TributacaoComoTexto = false;
    bool TributacaoObrigatoria = false;
    // The tax code and the description after the city code.
    bool DiscriminacaoDepoisDoMunicipio = false;
    TOcorrencia CodigoPais = TOcorrencia::Opcional;
    TExigibilidade Exigibilidade = TExigibilidade::UmDigito;
    TOcorrencia MunicipioIncidencia = TOcorrencia::Opcional;
};

enum class TAliquotaV1 : int
{
    Decimais4,
    Decimais4Obrigatoria,
    Fracao, // the rate divided by 100
    FracaoObrigatoria,
    ObrigatoriaForaDoSimples, // required when the issuer is not in the Simples Nacional
    Percentual2,              // the rate times 100, 2 decimals, required
};
enum class TValorIssRetido : int
{
    DepoisDoIss,
    DepoisDoLiquido,
    Nenhum,
};
enum class TItemListaV1 : int
{
    Texto,
    Digitos,
    SemZeroSemDescricao, // "01.07" as "1.07", the alert without description
    TributacaoECnae,     // the city's tax code and a required CNAE in its place
};
enum class TCondicaoPagamentoRps : int
{
    Nenhuma,
    Condicao, // CondicaoPagamento with the instalments
    Publica,  // the numbered condition form
};

// What the provider's ABRASF 1.00 RPS writes; the defaults are the national 1.00 model's.
struct TEscolhasRpsV1
{
    bool NameSpaceDoServico = false;
    // The namespace without the sending schema's name, even when the provider file gives one.
    bool NameSpaceSemServico = false;
    bool RpsSemAtributos = false;
    // The RPS id is "rps" + number instead of number + series.
    bool IdRpsComPrefixo = false;
    // InfRps' identifier is the RPS number as given.
    bool IdInfRpsPeloNumero = false;
    bool RegimeEspecial = true;
    bool OptanteEIncentivo = true;
    bool OutrasInformacoes = false;
    bool ValoresObrigatorios = false;
    bool ValorTotalRecebido = false;
    TValorIssRetido ValorIssRetido = TValorIssRetido::DepoisDoIss;
    bool OutrasRetencoesObrigatorias = false;
    TOcorrencia BaseCalculo = TOcorrencia::Opcional;
    TAliquotaV1 Aliquota = TAliquotaV1::Decimais4;
    bool ValorLiquido = true;
    bool DescontosObrigatorios = false;
    TItemListaV1 ItemLista = TItemListaV1::Texto;
    // CodigoCnae and CodigoTributacaoMunicipio after the item.
    bool CnaeETributacao = true;
    bool InformacoesComplementares = false;
    // MunicipioPrestacaoServico, Cidade and Estado for CodigoMunicipio and Uf.
    bool NomesDeMunicipio = false;
    bool ItensServico = false;
    bool PrestadorCpfCnpj = false;
    // The taker's identification is written even when empty.
    bool IdentificaTomadorSempre = false;
    bool InscricaoEstadualDoTomador = false;
    bool ComplementoObrigatorio = false;
    // The taker's e-mail and telephone, required, without the Contato group.
    bool ContatoSemGrupo = false;
    TCondicaoPagamentoRps CondicaoPagamento = TCondicaoPagamentoRps::Nenhuma;
};

// A set of web-service operations, one bit per TLayOutNFSe member.
using TOperacoes = uint32_t;
constexpr TOperacoes Operacoes(std::initializer_list<TLayOutNFSe> l)
{
    TOperacoes r = 0;
    for (TLayOutNFSe o : l)
        r |= TOperacoes(1) << o;
    return r;
}
inline constexpr TOperacoes kTodasAsOperacoes = ~TOperacoes(0);
constexpr bool TemOperacao(TOperacoes conjunto, TLayOutNFSe o)
{
    return (conjunto >> o) & 1u;
}
// How an unsigned RPS goes into the message.
enum class TInclusaoRps : int
{
    ABRASF,          // the Rps group around the declaration or InfRps
    ComoEscrito,     // the RPS as the writer wrote it
    SemDeclaracao,   // the same without its XML declaration
    SoRpsDoLote,     // the Rps out of the one-RPS batch the writer wraps it in
    NFSe,            // the NFS-e element
    RpsDoLayout,     // the Rps element with its attributes, without declaration
    Mensagem,        // the RPS is the whole message
    RPSSemNameSpace, // the RPS element with an empty default namespace
    NotaFiscal,      // the rgm:NotaFiscal element
    DeclaracaoDoRps, // the RPS's declaration, named DeclaracaoPrestacaoServico, without its Rps
    Credenciais,     // the credentials an RPS carries in front of its Rps, up to its declaration's end (Sigep)
    RpsRefeito,      // the RPS's own Rps and InfRps opening tags dropped, the rest in one Rps (NFSe Brasil)
};

// How a provider renames the national message of its send and queries, before it is signed.
// How the provider rewrites the generation's request.
enum class TReescritaGeracao : int
{
    Nenhuma,
    Recife, // the city's own schema on the city's NFS-e host, signed as it travels; the RPS keeps the national one
    SemNameSpaceVazio, // the RPS's empty namespace declaration goes (NotaBlu's EnvioRps)
    RpsSemNameSpace,   // the RPS's declaration of the ABRASF 2 namespace goes
};

// How the provider names its environment ("%Ambiente%") in its SOAP actions and its message's namespace.
enum class TAmbienteDoEndereco : int
{
    Nenhum,
    NfseServ,     // "homologacao" or "nfseserv" in both; the namespace's production path is then the homologation one
    NfseServAcao, // the same in the actions alone, "nfse" in production of city 3167202; the namespace's path
                  // as above
};

// The namespaces the data part declares where the provider has a set of its own.
enum class TNameSpacesDados : int
{
    Comum,
    DSigEAbrasf1,         // ns2 the signature's, ns3 the ABRASF 1 namespace
    SchemaLocationEDSig,  // the ABRASF 2 schema location, xsi, the message's and ds
    MensagemXsdEXsi,      // the message's, xsd and xsi
    Mensagem,             // the message's alone, whatever the namespace ends with
    MensagemETiposLocais, // the message's, the local types, xsi and the local schema's location
    SchemaDoRps,          // the RPS schema as xs, and xsi
    MensagemECodificacao, // the message's and the SOAP encoding's
};

enum class TReescritaMensagem : int
{
    Nenhuma,
    Tinus,  // the operation's element as "Arg"; its own namespace by city and environment
    DSFSJC, // the ABRASF 2 namespace with a single slash after "http:"
};

// What the provider's web services ask and send differently.
struct TEscolhasServicos
{
    // %Usuario% and %Senha% need the issuer's web user and password.
    bool ExigeUsuarioESenha = false;
    // ... the password may be empty.
    bool SenhaOpcional = false;
    // The password goes as its SHA-1 in Base64.
    bool SenhaEmHash = false;
    // %Municipio% is the configured database name of the environment.
    bool MunicipioDoBanco = false;
    bool DispensaIM = false;
    bool ExigeUserWeb = false;
    bool ExigeSenhaWeb = false;
    bool ExigeFraseSecreta = false;
    bool ExigeChaveAcesso = false;
    // The operations whose group element carries no namespace.
    TOperacoes GrupoSemNameSpace = 0;
    // The operations whose body goes without the group element.
    TOperacoes SemGrupo = 0;
    TInclusaoRps InclusaoRps = TInclusaoRps::ABRASF;
    // One RPS per batch.
    bool UmRpsPorLote = false;
    // A reply whose success mark is not "true" confirms no document.
    bool SucessoConfirma = false;
    // The provider file's [Teste] request is read: the provider offers a test send.
    bool EnvelopeDeTeste = false;
    // Replies carry no series: documents are matched by RPS number alone.
    bool RetornoPeloNumero = false;
    // The ISSDSF header carries the city's token.
    bool TokenEnvio = false;
    // The batch is queried by its protocol instead of its number.
    bool LotePeloProtocolo = false;
    // The ISSDSF query of notes names no first note.
    bool SemNotaInicial = false;
    // Offers the synchronous send (the batch's body).
    bool EnviaSincrono = true;
    // A session is opened before the batch and closed after it.
    bool AbreSessao = false;
    // The operation's element goes without the message prefix.
    bool ElementoSemPrefixo = false;
    // Only the operation's element is in the message's namespace: the groups inside go without its prefix.
    bool GruposSemPrefixo = false;
    // The city's key is the configured one, never the RPS's.
    bool ChaveDaConfiguracao = false;
    // The query by RPS asks by the loaded documents: none loaded is an error.
    bool ConsultaRpsPelasNotas = false;
    // A query with both dates asks by period.
    bool ConsultaPorPeriodo = false;
    // The substitution's id is the note's number without "sub".
    bool IdSubstituicaoSemPrefixo = false;
    // The substitution's body goes inside the operation's group.
    bool SubstituicaoNoGrupo = false;
    // After a batch send (Envia) or a test send (Teste) of a 1.00 provider: no query of the batch's situation.
    bool EnvioSemConsultaSituacao = false;
    bool TesteSemConsultaSituacao = false;
    // The answer of the send is the whole answer: no query of the batch after it.
    bool EnvioSemConsultaLote = false;
    bool TesteSemConsultaLote = false;
    bool SincronoSemConsultaLote = false;
    bool SincronoSemConsultaLoteEmHomologacao = false;
    // After a synchronous send the batch is asked again while it is not processed (as every 2.0x provider).
    bool ConsultaLoteRepetida = false;
    // A batch of fewer than 4 RPS goes to the operation's "Limitado" form (action and envelope).
    bool EnvioLimitado = false;
    // Any message of the batch receipt (but L000 and A0000) refuses the send, protocol or not.
    bool MensagemRecusaEnvio = false;
    // The generation and the query by RPS carry the digest of what they send (TZOVaNFSe::GerarIntegridade).
    bool Integridade = false;
    // The queries' groups after the issuer's (the protocol, the range) go after the request's signature.
    bool ProtocoloAposAssinatura = false;
    // The header's %SenhaMsg% is the password block too.
    bool SenhaNoCabecalho = false;
    // The cancellation goes as text inside its envelope, also where the file sends the other messages as XML.
    bool CancelamentoComoTexto = false;
    // The synchronous send's message and group take the asynchronous batch's name.
    bool SincronoComoLote = false;
    // How the provider renames the national message of the send and the queries.
    TReescritaMensagem Reescrita = TReescritaMensagem::Nenhuma;
    TReescritaGeracao ReescritaGeracao = TReescritaGeracao::Nenhuma;
    // In homologation the actions name the homologation host over plain HTTP in place of the production one.
    bool AcaoHttpEmHomologacao = false;
    // In homologation the generation is the operation "GerarNfseHomologacao" (action and envelope).
    bool GeracaoDeHomologacao = false;
    // The queries' request is the bare protocol, RPS number or NFS-e number.
    bool ConsultasPeloNumero = false;
    TAmbienteDoEndereco Ambiente = TAmbienteDoEndereco::Nenhum;
    TNameSpacesDados NameSpacesDados = TNameSpacesDados::Comum;
    // The data part's default declaration of the ABRASF namespace of its version goes: the service refuses it.
    bool SemNameSpacePadrao = false;
    // In homologation the batch goes to the test operation of the envelope.
    bool EnvioDeTesteEmHomologacao = false;
};

// What the provider's queries ask differently.
struct TEscolhasConsultas
{
    // Offers the query of a batch's situation.
    bool SituacaoLote = true;
    // The batch and situation queries carry the protocol alone.
    bool SoProtocolo = false;
    // Offers the query of NFS-e by RPS.
    bool PorRps = true;
    // The issuer of the situation query carries the id "Ass_" + CNPJ + registration.
    bool PrestadorAssinado = false;
    // The NFS-e query: the number as a range, no period, the page.
    bool Faixa = false;
    bool SemPeriodo = false;
    bool Pagina = false;
    // The query by RPS names the RPS by its number alone.
    bool RpsSoNumero = false;
    // The issuer of the batch and RPS queries carries the company name; of every query but the situation's, the
    // web password and the pass phrase.
    bool PrestadorComRazaoSocial = false;
    bool PrestadorComSenha = false;
    // Offers the query of NFS-e by period, number or parties.
    bool PorNFSe = true;
    // The issuer's CPF/CNPJ goes in its group in the 1.00 queries as well; in the query by RPS only.
    bool CpfCnpjEmGrupo = false;
    bool RpsCpfCnpjEmGrupo = false;
};

// Which routine reads the provider's replies; ABRASF is the national models' answer.
enum class TLeitorRetorno : int
{
    ABRASF,
    IPM,
    Infisc,
    ISSDSF,
    CTA,
    EL,
    CONAM,
    Giap,
    Governa,
    SMARAPD,
    AssessorPublico,
    SP,
    Equiplano,
    Friburgo,
    NFSeBrasil,
    EgoverneISS,
};
// How an ABRASF cancellation answer carries its confirmation.
enum class TRetornoCancelamento : int
{
    ABRASF,
    ISSNET,  // Confirmacao/InfConfirmacaoCancelamento
    Elotech, // tcRetCancelamento, the moment in compact form
    DSFSJC,  // RetCancelamento with DataHoraCancelamento
    GINFES,  // the success mark and a message
};
// How a date of the note is written.
enum class TDataLida : int
{
    DataHora,
    Data,
    Vencimento, // day first
    SigCorp,
};
enum class TCompetenciaLida : int
{
    Texto,
    DataHora,
    Data,
    AnoMes, // "YYYYM..." of the declaration as "YYYY/MM"
};
enum class TItemListaLido : int
{
    Pontuado, // "01.07"
    Numero,   // "107"
    Digitos,  // "0107"
};
// ValorIssRetido read, or the ISS itself when withheld.
enum class TIssRetidoLido : int
{
    Elemento,
    IssQuandoRetido,
};
// When a withheld ISS is read without its value.
enum class TIssRetidoFaltando : int
{
    Zero,
    DaAliquota, // services times the rate
    DoIss,      // the ISS read
};

// What of a list's invoice element is kept as the note's XML.
enum class TXmlDaNota : int
{
    Conteudo,     // the element's content, without its own tags
    Inteira,      // the element with its tags
    ConteudoDoXml // the content of its "xml" element, else the element with its tags
};
// Fields of a list's invoice that its layout reader does not read: taken from the element itself.
enum class TNotaDaListaPrevia : int
{
    Nenhuma,
    ISSJoinville, // codigo_verificacao, numero, data_emissao, documento, cancelada
    Salvador,     // Numero, CodigoVerificacao, DataEmissao, the taker's Cnpj
    ISSNET,       // the NotaFiscalRelatorioDTO: CNPJ, DataEmissao, the taker's CNPJ, Numero, CodigoAutenticidade
};
// A list reply's own element read after its invoices.
enum class TRetornoDaLista : int
{
    Nenhum,
    Tecnos,      // the batch and protocol into the first invoice; "0" in either fails
    iiBrasil,    // InformacoesNfse: one invoice of its keys
    EgoverneISS, // EmitirResponse: the error, or one invoice of its keys
    WebFisco,    // each item's okk text, a message
};

// How the provider's notes and replies are read; the defaults are the national models'.
// Where an operation whose answer returns notes takes its protocol from: the answer's own, the first note's, or
// the first note's when the answer gave none.
enum class TProtocoloDasNotas
{
    DaResposta,
    DaPrimeiraNota,
    DaPrimeiraNotaSeVazio
};

struct TEscolhasLeitura
{
    TLeitorRetorno Retorno = TLeitorRetorno::ABRASF;
    TRetornoCancelamento Cancelamento = TRetornoCancelamento::ABRASF;
    // The reply's namespaces are all taken out, not only the known prefixes.
    bool SemNameSpaces = false;
    // The text of a plain send answer is kept as a message.
    bool TextoDoEnvio = true;
    // SigCorp writes the cancellation moment month first.
    bool CancelamentoMesPrimeiro = false;
    bool ProtocoloCancelamento = false;
    // The cancellation code is the success mark.
    bool SucessoPeloCodigo = false;
    // The link element of the note; empty when none is read.
    std::string_view Link{};
    // The receipt moment is the issue's.
    bool RecebimentoDaEmissao = false;
    TDataLida DataEmissao = TDataLida::DataHora;
    TDataLida DataEmissaoRps = TDataLida::Data;
    TCompetenciaLida Competencia = TCompetenciaLida::Texto;
    std::string_view Incentivador = "IncentivadorCultural";
    bool NfseSubstituida = true;
    // The service-list item from the city's tax code.
    bool ItemDaTributacao = false;
    TItemListaLido ItemLista = TItemListaLido::Pontuado;
    // The note lies inside RetornoConsultaRPS.
    bool DentroDeRetornoConsulta = false;
    // The status and the RPS fields straight in the declaration, the exigibility as Exigibilidade.
    bool StatusNaDeclaracao = false;
    // A cancellation group marks the note cancelled only with its moment.
    bool CanceladaPelaData = false;
    bool Producao = false;
    // The declaration's Id attribute, and one Servico per item valued by the net amount.
    bool IdDaDeclaracao = false;
    bool ServicosPorItem = false;
    // The RPS number as NumeroRps of InfNfse.
    bool NumeroRpsDaNota = false;
    // Every RPS is of type RPS.
    bool TipoRpsFixo = false;
    // IssRetido coded 0, 1, 2 among the flags.
    bool IssRetidoCenti = false;
    // The rate of the note as a fraction.
    bool AliquotaFracao = false;
    TIssRetidoLido IssRetidoDaNota = TIssRetidoLido::Elemento;
    TIssRetidoLido IssRetidoDaDeclaracao = TIssRetidoLido::Elemento;
    TIssRetidoFaltando IssRetidoFaltando = TIssRetidoFaltando::Zero;
    // The note's totals are the service's.
    bool ValoresDaNfse = false;
    // The provider's CPF/CNPJ in its group even in a 2.0x note, or declaration.
    bool PrestadorCpfCnpjDaNota = false;
    bool PrestadorCpfCnpjDaDeclaracao = false;
    // ... and its name beside it.
    bool RazaoDoPrestador = false;
    // The rate of a note, or of an RPS, as a fraction.
    bool AliquotaFracaoNoRps = false;
    // The items of ItensServico.
    bool ItensServico = false;
    // The city of the service as MunicipioPrestacaoServico.
    bool MunicipioPrestacao = false;
    bool CondicaoPagamento = false;
    // The elements that hold one invoice of a list reply, where the provider names them otherwise.
    std::array<std::string_view, 2> NotasDaLista{};
    TXmlDaNota XmlDaNota = TXmlDaNota::Conteudo;
    TNotaDaListaPrevia NotaDaListaPrevia = TNotaDaListaPrevia::Nenhuma;
    TRetornoDaLista RetornoDaLista = TRetornoDaLista::Nenhum;
    // The RPS named in a message is the message's key.
    bool RpsNaChaveDaMensagem = false;
    // Every list of messages of a reply is read, not only the first.
    bool TodasAsListasDeMensagens = false;
    // The protocol text the provider sends when it gave none.
    std::string_view SemProtocolo{};
    // Where the operation's protocol comes from when the answer returns notes.
    TProtocoloDasNotas ProtocoloDasNotas = TProtocoloDasNotas::DaResposta;
    // In homologation every note returned is of RPS 14, series UNICA, whatever was sent.
    bool RpsDeHomologacaoUnica = false;
    // The returned note's key goes to its document.
    bool ChaveDaNota = false;
    // The query by RPS gives the document the note's situation, as the batch query does.
    bool SituacaoNaConsultaPorRps = false;
    // A 1.00 note's values may come in ValoresNfse beside its service, with the city's tax code.
    bool ValoresNfse = false;
};

// How the provider's DANFSe is filled.
struct TEscolhasDANFSe
{
    // The template draws its own stub: its visibility is left to the template.
    bool CanhotoDoModelo = false;
    bool EmissaoComHora = false;
    // The item's description from the federal service list, not from the note.
    bool DescricaoDaLista = false;
    // Worded captions of the regime, the Simples, the incidence and the withholding.
    bool LegendasPorExtenso = false;
    std::string_view Cancelada = "NFSe CANCELADA";
};

// How a text of several documents of the provider is split into documents.
struct TEscolhasListaDocumentos
{
    // The namespace prefixes stay: the reader needs them.
    bool MantemPrefixos = false;
    // Each NFS-e is followed by its cancellation, which belongs to it.
    bool CancelamentoAposNota = false;
    // The RPS holds an RPS: it ends at the second end tag (as every RPS of a 2.00 configuration).
    bool RpsAninhado = false;
    // A text without an RPS end tag is one batch of RPS.
    bool LoteRps = false;
};

// What the service set asks after a cancellation, so the document learns its new state.
enum class TAposCancelamento : int
{
    ConsultaRps,  // the NFS-e of the first document's RPS
    ConsultaNFSe, // the first document's NFS-e by its number, first page
    Nenhuma,      // the cancellation's answer is the whole answer
};

// Where the cancellation's city code comes from.
enum class TMunicipioCancelamento : int
{
    Configurado,
    Homologacao999, // 999 in homologation, the configured code in production
    DoPrestador,    // the first document's provider address, 0 when it is no number
    DaIncidencia,   // the first document's city of incidence
};
// The Id of the cancellation request inside a substitution (N the note's number).
enum class TIdPedidoSubstituicao : int
{
    Comum,        // "pedidoCancelamento_" + CNPJ + municipal registration + N
    Nenhum,       // no Id
    CANC,         // "CANC" + N
    Cancelamento, // "Cancelamento_" + CNPJ
    Numero,       // N alone
};
// How the provider frames its cancellation, substitution and query requests around the body.
// The Id of the cancellation request, which its signature references.
enum class TIdCancelamento : int
{
    Padrao,           // "pedidoCancelamento_" + CNPJ + municipal registration + note number
    Nenhum,           // no Id: the request is signed whole
    CancelamentoNF,   // "Cancelamento_NF" + note number
    CANC,             // "CANC" + note number
    CancelamentoCnpj, // "Cancelamento_" + CNPJ
    Numero,           // the note number
    Sdt,              // "Sdt_cancelanfe"
    ABase             // "2" + CNPJ + the note number without leading zeros, padded to 16 digits
};

struct TEscolhasMoldura
{
    TMunicipioCancelamento MunicipioCancelamento = TMunicipioCancelamento::Configurado;
    // The cancellation's group element carries a prefix of its own, not the message's ("p1:").
    std::string_view PrefixoGrupoCancelamento{};
    // The message prefix stays off the cancellation's group element, or off its signed element.
    bool GrupoCancelamentoSemPrefixo = false;
    bool DocCancelamentoSemPrefixo = false;
    // The request's namespaces sit on Pedido while it is signed and move to the group element afterwards.
    bool NameSpaceNoPedido = false;
    // The group element goes around the signed request, not around the text signed.
    bool GrupoDepoisDaAssinatura = false;
    // The web credentials go in front of the cancellation request.
    bool CredenciaisNoCancelamento = false;
    // The name that stands for CancelarNfseEnvio in the message (the request travels as an argument).
    std::string_view ElementoCancelamento{};
    // The ABRASF 2 namespace written with a single slash after the scheme, as the provider reads it.
    bool NameSpaceBarraUnica = false;
    // An element around the group of the cancellation, or of the query by RPS.
    std::string_view ExternoCancelamento{};
    std::string_view ExternoConsultaRps{};
    // The cancellation's group element carries no namespace: the request inside is the provider's own.
    bool CancelamentoSemNameSpace = false;
    // In this city the group elements of the batch, the queries and the cancellation carry no namespace.
    int CidadeGrupoSemNameSpace = 0;
    TIdPedidoSubstituicao IdPedidoSubstituicao = TIdPedidoSubstituicao::Comum;
    // The cancellation's transaction mark says whether the first document was issued in homologation.
    bool TransacaoDaHomologacao = false;
    // The cancellation's group opens with the city's managing unit (the digits of the city hall's CNPJ).
    bool UnidadeGestoraNoCancelamento = false;
    TIdCancelamento IdCancelamento = TIdCancelamento::Padrao;
    // The note named in the cancellation carries its verification code and an Id element of its own; the request
    // has no Id attribute (it is signed whole).
    bool CancelamentoComVerificacao = false;
    // ... and so does the batch query's.
    bool UnidadeGestoraNaConsultaLote = false;
    // The group elements of the queries carry Id="consultar".
    bool ConsultasComId = false;
    // The password block goes into the batch, after its body.
    bool SenhaNoLote = false;
    // The batch keeps its empty namespace declarations (the RPS written outside the batch's namespace).
    bool MantemNameSpaceVazio = false;
    // The substitution's signature reference names the XHTML 1.0 recommendation.
    bool SubstituicaoReferenciaXhtml = false;
    // The substitution is signed as a whole as well, after its request: the request's signature names its Id.
    bool SubstituicaoAssinadaInteira = false;
};

// How a signed RPS goes into the message.
enum class TInclusaoRpsAssinado : int
{
    ABRASF,      // the Rps group around the declaration (or InfRps) and its signature
    IdDoNumero,  // ... the declaration taking the RPS number as its Id
    RpsDoLayout, // the Rps element with its own attributes, up to its signature
    NotaFiscal,  // the rgm:NotaFiscal element with its signature
    Mensagem,    // the signed RPS is the whole message
};

// What the signing step of a batch or generation is told of the signature it makes.
enum class TNoAssinatura : int
{
    Comum,
    SemReferencia,  // a signature referenced by the request's URI is not named for the signer
    AssinaturaSoDs, // any ds:Signature; the namespace read right after the group element
    NameSpaceLocal, // the signer's namespace is the provider's configured one
    PrefixoDs,      // the signer's namespace declaration is the "ds" prefix alone
};

struct TEscolhasAssinatura
{
    TInclusaoRpsAssinado InclusaoRpsAssinado = TInclusaoRpsAssinado::ABRASF;
    TNoAssinatura NoAssinatura = TNoAssinatura::Comum;
    // The generation request is signed inside its Rps element, not after it.
    bool GeracaoAssinadaNoRps = false;
    // The element the generation signs goes without the message prefix.
    bool ElementoGeracaoSemPrefixo = false;
    // The batch declares namespaces the RPS alone does not: each RPS is signed inside the batch it goes in.
    bool RpsAssinadoNoLote = false;
};

struct TEscolhasProvedor
{
    TFormaIdLote IdLote = TFormaIdLote::Numero;
    // In this city the batch id is "L" and the batch number, whatever the form above.
    int CidadeIdLoteL = 0;
    TCorpoCancelamento Cancelamento = TCorpoCancelamento::ABRASF;
    TEnvoltorioCancelamento EnvoltorioCancelamento = TEnvoltorioCancelamento::Pedido;
    TMotivoCancelamento MotivoCancelamento = TMotivoCancelamento::Nenhum;
    // The national models publish no cancellation request of their own.
    bool CancelaNFSe = true;
    TCorpoGeracao Geracao = TCorpoGeracao::Notas;
    // Offers the generation request.
    bool GeraNFSe = true;
    // Cancels by generating the RPS again marked cancelled: the provider has no cancellation service.
    bool CancelaGerando = false;
    // Offers the substitution request (the cancellation's body with the replacement RPS).
    bool SubstituiNFSe = true;
    // The issuer's CPF/CNPJ goes in its group in the 1.00 cancellation as well.
    bool CancelamentoCpfCnpjEmGrupo = false;
    // An empty municipal registration is left out of the cancellation.
    bool CancelamentoSemIMVazia = false;
    // The SP RPS: the rate divided by 100, the city of service of a service taxed outside the city.
    bool AliquotaEmFracao = false;
    bool MunicipioPrestacao = false;
    // The ISSDSF RPS: a foreign taker's document; the service code from the service-list item.
    bool DocTomadorEstrangeiro = false;
    bool CodigoServico = false;
    // How many RPS one generation request takes, for the component's count and the service's alike: three where the
    // request is a batch of up to three (the WebISS and BHISS 1.00 generation), one where it holds one Rps (the
    // ABRASF 2 GerarNfseEnvio, WebISS 2 and Tiplan 2 among them).
    int MaximoRpsGerar = 1;
    TEscolhasRpsV2 RpsV2{};
    TEscolhasRpsV1 RpsV1{};
    TEscolhasServicos Servicos{};
    TCorpoEnvio Envio = TCorpoEnvio::ABRASF;
    TEscolhasConsultas Consultas{};
    TEscolhasLeitura Leitura{};
    TEscolhasDANFSe DANFSe{};
    TAposCancelamento AposCancelamento = TAposCancelamento::ConsultaRps;
    // Where each RPS is signed: the element that takes the signature and the one signed (with the field prefix
    // when asked); empty, the layout's "Rps" and its information element by the configured version.
    std::string_view RpsAssinadoEm{};
    std::string_view RpsAssinado{};
    bool RpsAssinadoComPrefixo = false;
    // The batch and the generation's batch carry no version attribute.
    bool LoteSemVersao = false;
    // ... or carry it as "Versao".
    bool VersaoMaiuscula = false;
    TEscolhasListaDocumentos ListaDocumentos{};
    TEscolhasMoldura Moldura{};
    TEscolhasAssinatura Assinatura{};
};
// The provider's row; a value outside the table gets the row of proNenhum.
const TEscolhasProvedor &EscolhasDoProvedor(TnfseProvedor p);
inline const TEscolhasLeitura &Leitura(TnfseProvedor p)
{
    return EscolhasDoProvedor(p).Leitura;
}

// A row added at run time, consulted before the built-in ones: a provider that differs from one of the 116 only in
// its data. Its value lies past the built-in members and is the same each time the name is registered again (the
// row's data replaced); a built-in name is refused with std::invalid_argument. Rows are registered before
// documents are written.
TnfseProvedor RegistrarProvedor(std::string_view Nome, TLayOutXML Layout, TVersaoNFSe Versao,
                                const TEscolhasProvedor &Escolhas);

// ----- model codes ---------------------------------------------------------------------------------------------

#define PNFS_CONVERSAO(E, ToStr, StrTo)                                                                                \
    std::string ToStr(E t);                                                                                            \
    E StrTo(bool &ok, std::string_view s);

PNFS_CONVERSAO(TnfseStatusRPS, StatusRPSToStr, StrToStatusRPS)
PNFS_CONVERSAO(TnfseNaturezaOperacao, NaturezaOperacaoToStr, StrToNaturezaOperacao)
PNFS_CONVERSAO(TnfseExigibilidadeISS, ExigibilidadeISSToStr, StrToExigibilidadeISS)
PNFS_CONVERSAO(TnfseRegimeEspecialTributacao, RegimeEspecialTributacaoToStr, StrToRegimeEspecialTributacao)
PNFS_CONVERSAO(TnfseSimNao, SimNaoToStr, StrToSimNao)
PNFS_CONVERSAO(TnfseSimNao, SimNaoInFiscToStr, StrToSimNaoInFisc)
PNFS_CONVERSAO(TnfseTipoRPS, TipoRPSToStr, StrToTipoRPS)
PNFS_CONVERSAO(TnfseCondicaoPagamento, CondicaoToStr, StrToCondicao)
PNFS_CONVERSAO(TnfseResponsavelRetencao, ResponsavelRetencaoToStr, StrToResponsavelRetencao)
PNFS_CONVERSAO(TnfseTTributacaoRPS, TTributacaoRPSToStr, StrToTTributacaoRPS)
PNFS_CONVERSAO(TOperacao, OperacaoToStr, StrToOperacao)
PNFS_CONVERSAO(TTributacao, TributacaoToStr, StrToTributacao)
PNFS_CONVERSAO(TUnidade, TUnidadeToStr, StrToTUnidade)
PNFS_CONVERSAO(TLayOutNFSe, LayOutNFSeToServico, ServicoToLayOutNFSe)
#undef PNFS_CONVERSAO

// Value to text only.
std::string CondicaoToStrPublica(TnfseCondicaoPagamento t);
std::string SituacaoTributariaToStr(TnfseSituacaoTributaria t);
std::string TipoEmissaoToStr(TnfseTEmissao t);
std::string EmpreitadaGlobalToStr(TnfseTEmpreitadaGlobal t);
std::string TipoFreteToStr(TnfseFrete t);
std::string TCanhotoToStr(TnfseCanhoto t);
std::string TRegRecToStr(TnfseRegRec t);
std::string TFrmRecToStr(TnfseFrmRec t);
std::string LayOutNFSeToDescricao(TLayOutNFSe t);
TSchemaNFSe LayOutNFSeToSchema(TLayOutNFSe t);
std::string SchemaNFSeToStr(TSchemaNFSe t);

// Text to value only.
TnfseSituacaoLoteRPS StrToSituacaoLoteRPS(bool &ok, std::string_view s);
// proCenti writes "0", "1", "2" where every other provider writes "1", "2", "3".
TnfseSituacaoTributaria StrToSituacaoTributaria(bool &ok, std::string_view s, TnfseProvedor Provedor = proNenhum);

// ----- captions of the printed document (DANFSe) --------------------------------------------------------------

// The printed wording of a coded field; "" for a member without one. The provider changes the caption of no511 only.
std::string NaturezaOperacaoToDescricao(TnfseNaturezaOperacao t, TnfseProvedor Provedor = proNenhum);
std::string RegimeEspecialTributacaoToDescricao(TnfseRegimeEspecialTributacao t);
std::string ExigibilidadeISSToDescricao(TnfseExigibilidadeISS t);
std::string SituacaoTributariaToDescricao(TnfseSituacaoTributaria t);
std::string SimNaoToDescricao(TnfseSimNao t);

// ----- names, cities and the service list ----------------------------------------------------------------------

// State code (2 digits), "YYMM" of the date, the CNPJ, the model (2 digits) and the number (15 digits).
std::string GerarNomeNFSe(int UF, double DataEmissao, std::string_view CNPJ, int64_t Numero, int Modelo);
// "<name>/<UF>" of an IBGE city code, the name in plain ASCII and the state from the code's first two digits; ""
// for 0, a negative code or a code the table does not hold.
std::string CodCidadeToCidade(int CodCidade);
// The 4-digit SIAFI code of an IBGE city code; a number from 1 to 9999 is returned as its own text; "" when
// unknown, 0 or negative.
std::string CodCidadeToCodSiafi(int CodCidade);
// The IBGE code of a SIAFI code; "-1" when unknown or when the text is no number.
std::string CodSiafiToCodCidade(std::string_view CodSiafi);
// Description of a federal service-list item keyed by item * 100 + subitem (101 for 1.01); "" when unknown.
std::string CodigoToDesc(std::string_view Codigo);
// The first line of the text file that holds the code, without the code, trimmed; "" when none.
std::string ObterDescricaoServico(std::string_view Codigo, const std::string &CaminhoTabServicos);

// ----- reply text clean-up -------------------------------------------------------------------------------------

std::string RetirarPrefixos(std::string_view XML, TnfseProvedor Provedor);
// The host of an address: what follows its scheme (when it has one) up to its path.
std::string HostDoEndereco(std::string_view endereco);
// The text with the host of the namespace ns in its homologation form, wherever it is written: "www2" for its first
// label "www" (a host of another first label stays).
std::string ComHostDeHomologacao(std::string_view texto, std::string_view ns);
// The namespace an RPS is written in for its provider's batch, so that its signature holds in the batch as sent:
// for Tinus the homologation host in homologation (but in the city whose batch goes without a namespace); ns for
// every other provider.
std::string NameSpaceDoRps(TnfseProvedor Provedor, bool homologacao, int cidade, std::string_view ns);
std::string RetirarXmlLang(std::string_view XML);
std::string RetirarNameSpacesRetorno(std::string_view XML);
// "1" when the text holds "<Cidade>", else "2".
std::string ObterVersaoXML(std::string_view XML);
// The text without the blanks and carriage returns that touch a tag's bracket, runs included; line feeds stay.
std::string RetirarEspacosEntreTags(std::string_view XML);
