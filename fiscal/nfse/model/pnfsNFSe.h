// pnfsNFSe.h - TNFSe, one RPS (the receipt the business issues) or NFS-e (the municipal invoice returned for it)
// in memory, with the small groups the reply readers use.
//
// Plain values: groups are members owned by value, repeated groups owned lists (TZOVaObjectList: New appends a
// defaulted item, Items outside the list raises std::out_of_range). The model checks and computes nothing.
// Amounts are Currency (four decimals); the ISS rates and the six tax-burden fields of TNFSe are doubles; dates
// are TDateTime (0 = not set). The property names are those the writers and readers use by path, irregular ones
// included (LogradouLocalPrestacaoServico, email, valorOutrasRetencoes, AlicotaISSST, dhRecebimento).
#pragma once

#include "fiscal/nfse/model/pnfsNomes.h"

#include <string>

#include "base/Currency.h"
#include "base/DateTime.h"
#include "base/ZOVaUtil.h"
#include "fiscal/nfse/tables/pnfsConversao.h"

struct TInfID
{
    std::string ID;
};

struct TIdentificacaoRps
{
    std::string Numero;
    std::string Serie;
    TnfseTipoRPS Tipo = trRPS;
};

// Same three fields as TIdentificacaoRps but an unrelated type, so the compiler accepts no
// assignment between the two; copy Numero, Serie and Tipo one by one.
struct TMsgRetornoIdentificacaoRps
{
    std::string Numero;
    std::string Serie;
    TnfseTipoRPS Tipo = trRPS;
};

struct TValores
{
    Currency ValorServicos;
    Currency ValorDeducoes;
    Currency ValorPis;
    Currency ValorCofins;
    Currency ValorInss;
    Currency ValorIr;
    Currency ValorCsll;
    // Starts as stNormal, while the intermediary's field of the same name starts as stRetencao.
    // The two are separate and may disagree.
    TnfseSituacaoTributaria IssRetido = stNormal;
    Currency ValorIss;
    Currency OutrasRetencoes;
    Currency BaseCalculo;
    // A double beside Currency rates: 2.01255 keeps its fifth decimal here, but would lose it in
    // AliquotaSN or AliquotaPis. 0 stands both for "not filled" and for a true zero rate.
    double Aliquota = 0;
    Currency AliquotaSN;
    Currency AliquotaPis;
    Currency AliquotaCofins;
    Currency AliquotaInss;
    Currency AliquotaIr;
    Currency AliquotaCsll;
    Currency OutrosDescontos;
    Currency ValorLiquidoNfse;
    Currency ValorIssRetido;
    Currency DescontoCondicionado;
    Currency DescontoIncondicionado;
    std::string JustificativaDeducao;
    // Separate from OutrasRetencoes above. Filling one leaves the other untouched, so code that
    // reads an amount back has to use the same field that was written.
    Currency valorOutrasRetencoes;
    std::string DescricaoOutrasRetencoes;
    Currency ValorRepasse;
    Currency ValorDespesasNaoTributaveis;
    Currency ValorTotalRecebido;
    Currency ValorTotalTributos;
};

// Repeats four fields of TValores for the note itself. TNFSe holds both groups, and storing
// 1000.00 in Servico.Valores.BaseCalculo leaves ValoresNfse.BaseCalculo as it was.
struct TValoresNfse
{
    Currency BaseCalculo;
    double Aliquota = 0;
    Currency ValorIss;
    Currency ValorLiquidoNfse;
};

struct TItemServicoCollectionItem
{
    std::string Codigo;
    std::string Descricao;
    Currency Quantidade;
    Currency ValorUnitario;
    // Stored, not derived: Quantidade 3 with ValorUnitario 10.50 does not make this 31.50. Whoever
    // fills the item stores the total too, and does so again after changing either factor.
    Currency ValorTotal;
    Currency ValorServicos;
    Currency ValorDeducoes;
    Currency ValorIss;
    double Aliquota = 0;
    Currency BaseCalculo;
    Currency DescontoCondicionado;
    Currency DescontoIncondicionado;
    std::string Discriminacao;
    // A new item already counts as taxable; an exempt one needs snNao stored explicitly.
    TnfseSimNao Tributavel = snSim;
    Currency ValorPis;
    Currency ValorCofins;
    Currency ValorInss;
    Currency ValorIr;
    Currency ValorCsll;
    Currency QuantidadeDiaria;
    Currency ValorTaxaTurismo;
    std::string CodServ;
    std::string CodLCServ;
    // Text unit, prefilled so that a new item is not blank. It is independent of TipoUnidade
    // below, which starts as tuHora: changing one does not change the other.
    std::string Unidade = "UN";
    Currency AlicotaISSST;
    Currency ValorISSST;
    Currency vDed;
    Currency vBCINSS;
    Currency pRetINSS;
    Currency vRed;
    Currency vBCRetIR;
    Currency pRetIR;
    Currency vBCCOFINS;
    Currency pRetCOFINS;
    Currency vBCCSLL;
    Currency pRetCSLL;
    Currency vBCPISPASEP;
    Currency pRetPISPASEP;
    TUnidade TipoUnidade = tuHora;
    std::string ItemListaServico;
};
using TItemServicoCollection = TZOVaObjectList<TItemServicoCollectionItem>;

// The percentage and the amount are both plain inputs. With ValorTotalReferencia 500.00 and
// PercentualDeduzir 10, ValorDeduzir does not become 50.00 by itself. DeducaoPor and TipoDeducao
// start at their "none" values, so an appended item has no kind until one is stored.
struct TDeducaoCollectionItem
{
    TnfseDeducaoPor DeducaoPor = dpNenhum;
    TnfseTipoDeducao TipoDeducao = tdNenhum;
    std::string CpfCnpjReferencia;
    std::string NumeroNFReferencia;
    Currency ValorTotalReferencia;
    Currency PercentualDeduzir;
    Currency ValorDeduzir;
};
using TDeducaoCollection = TZOVaObjectList<TDeducaoCollectionItem>;

// The service as a whole. Valores holds its totals and ItemServico its lines; adding or removing a
// line does not adjust the totals. ItemListaServico and Discriminacao exist here and again on each
// line, as separate texts.
struct TDadosServico
{
    TValores Valores;
    std::string ItemListaServico;
    std::string CodigoCnae;
    std::string CodigoTributacaoMunicipio;
    std::string xCodigoTributacaoMunicipio;
    std::string Discriminacao;
    std::string CodigoMunicipio;
    int CodigoPais = 0;
    TnfseExigibilidadeISS ExigibilidadeISS = exiExigivel;
    // A number, while CodigoMunicipio above is text. 0 means no municipality was stored, and
    // converting between the two needs a check for empty or non-numeric text.
    int MunicipioIncidencia = 0;
    std::string NumeroProcesso;
    std::string xItemListaServico; // bytes, as the reader sets them
    TItemServicoCollection ItemServico;
    TnfseResponsavelRetencao ResponsavelRetencao = ptTomador;
    std::string Descricao;
    TDeducaoCollection Deducao;
    TOperacao Operacao = toSemDeducao;
    // Starts as ttIsentaISS, an exempt value, so a service that is taxed needs its own value
    // stored here.
    TTributacao Tributacao = ttIsentaISS;
    std::string UFPrestacao;
    Currency ValorCargaTributaria;
    Currency PercentualCargaTributaria;
    std::string FonteCargaTributaria;
};

struct TEndereco
{
    // An ordinary flag: filling the street or city does not raise it. Code that fills an address
    // must set it as well if later code is to rely on it.
    bool EnderecoInformado = false;
    std::string TipoLogradouro;
    std::string Endereco;
    std::string Numero;
    std::string Complemento;
    std::string TipoBairro;
    std::string Bairro;
    std::string CodigoMunicipio;
    std::string UF;
    std::string CEP;
    std::string xMunicipio;
    // Being an int, it drops leading zeros: "01058" is held as 1058, so a layout with a fixed
    // width has to pad it again when writing.
    int CodigoPais = 0;
    std::string xPais;
};

struct TContato
{
    std::string Telefone;
    std::string Email;
    std::string DDD;
    std::string TipoTelefone;
};

// Also carries a name, address, phone and e-mail of its own, apart from those of TDadosPrestador,
// which contains this group.
struct TIdentificacaoPrestador
{
    std::string Cnpj;
    std::string InscricaoMunicipal;
    std::string Senha;
    std::string FraseSecreta;
    int cUF = 0;
    std::string InscricaoEstadual;
    std::string ChaveAcesso;
    int Usuario = 0;
    std::string CNPJ_Prefeitura;
    Currency ValorReceitaBruta;
    TDateTime DataInicioAtividade;
    std::string RazaoSocial;
    std::string Fantasia;
    TEndereco Endereco;
    std::string Telefone;
    std::string Email;
};

// RazaoSocial and Endereco occur here and again inside IdentificacaoPrestador. With
// TNFSe::Prestador, one note therefore has three places for the provider's address, and nothing
// keeps them equal; check which path a layout reads before filling one.
struct TDadosPrestador
{
    TIdentificacaoPrestador IdentificacaoPrestador;
    std::string RazaoSocial;
    std::string NomeFantasia;
    TEndereco Endereco;
    TContato Contato;
};

struct TIdentificacaoTomador
{
    // One text for both kinds of taxpayer number; the length tells them apart, 11 digits for a CPF
    // and 14 for a CNPJ, once punctuation is removed.
    std::string CpfCnpj;
    std::string InscricaoMunicipal;
    std::string InscricaoEstadual;
    std::string DocTomadorEstrangeiro;
    std::string Tipo;
};

struct TDadosTomador
{
    TIdentificacaoTomador IdentificacaoTomador;
    std::string RazaoSocial;
    TEndereco Endereco;
    TContato Contato;
    TnfseSimNao AtualizaTomador = snSim;
    // Starts as snSim, as AtualizaTomador does. A reader that finds no value in its input leaves
    // "yes" here, so a domestic customer needs snNao stored explicitly.
    TnfseSimNao TomadorExterior = snSim;
    std::string NifTomador;
};

struct TIdentificacaoIntermediarioServico
{
    std::string RazaoSocial;
    std::string CpfCnpj;
    std::string InscricaoMunicipal;
    // Starts as stRetencao even when the note has no intermediary, so test CpfCnpj or RazaoSocial
    // for content before drawing anything from this value.
    TnfseSituacaoTributaria IssRetido = stRetencao;
    std::string EMail;
};

struct TIdentificacaoOrgaoGerador
{
    std::string CodigoMunicipio;
    std::string Uf;
};

struct TDadosConstrucaoCivil
{
    std::string CodigoObra;
    std::string Art;
    std::string LogradouroObra;
    std::string ComplementoObra;
    std::string NumeroObra;
    std::string BairroObra;
    std::string CEPObra;
    std::string CodigoMunicipioObra;
    std::string UFObra;
    int CodigoPaisObra = 0;
    std::string xPaisObra;
    std::string nCei;
    std::string nProj;
    std::string nMatri;
    std::string nNumeroEncapsulamento;
};

struct TParcelasCollectionItem
{
    TnfseCondicaoPagamento Condicao = cpAVista;
    int Parcela = 0;
    TDateTime DataVencimento;
    Currency Valor;
};
using TParcelasCollection = TZOVaObjectList<TParcelasCollectionItem>;

// QtdParcela is not tied to the list: appending three items to Parcelas leaves it at 0 until the
// caller stores 3. Each instalment also has its own Condicao, which starts as cpAVista whatever
// the value here.
struct TCondicaoPagamento
{
    TnfseCondicaoPagamento Condicao = cpAVista;
    int QtdParcela = 0;
    TParcelasCollection Parcelas;
};

struct TemailCollectionItem
{
    std::string emailCC;
};
using TemailCollection = TZOVaObjectList<TemailCollectionItem>;

struct TDadosTransportadora
{
    std::string xNomeTrans;
    std::string xCpfCnpjTrans;
    std::string xInscEstTrans;
    std::string xPlacaTrans;
    std::string xEndTrans;
    int cMunTrans = 0;
    std::string xMunTrans;
    std::string xUFTrans;
    int cPaisTrans = 0;
    std::string xPaisTrans;
    // Has a definite value even on a note without a carrier; the other fields tell whether one was
    // given.
    TnfseFrete vTipoFreteTrans = tfPrestador;
};

struct TDespesaCollectionItem
{
    std::string nItemDesp;
    std::string xDesp;
    TDateTime dDesp;
    Currency vDesp;
};
using TDespesaCollection = TZOVaObjectList<TDespesaCollectionItem>;

// A name and value pair kept in a list, not a map: two items with the same Param both stay, in the
// order they were appended.
struct TAssinaComChaveParamsCollectionItem
{
    std::string Param;
    std::string Conteudo;
};
using TAssinaComChaveParamsCollection = TZOVaObjectList<TAssinaComChaveParamsCollectionItem>;

struct TIdentificacaoNfse
{
    std::string Numero;
    std::string Cnpj;
    std::string InscricaoMunicipal;
    std::string CodigoMunicipio;
};

struct TPedidoCancelamento
{
    TInfID InfID;
    TIdentificacaoNfse IdentificacaoNfse;
    std::string CodigoCancelamento;
};

// Wraps the request it confirms, so the cancelled note's number is at
// Pedido.IdentificacaoNfse.Numero. This group and Pedido each have an InfID; they are different
// identifiers.
struct TConfirmacaoCancelamento
{
    TInfID InfID;
    TPedidoCancelamento Pedido;
    TDateTime DataHora;
};

// Stands apart from TNFSe, which keeps its own NfseSubstituidora text; a reader that fills this
// group must copy the number across if the note is to show it.
struct TSubstituicaoNfse
{
    TInfID InfID;
    std::string NfseSubstituidora;
};

struct TInformacoesLote
{
    std::string NumeroLote;
    std::string InscricaoPrestador;
    std::string CPFCNPJRemetente;
    TDateTime DataEnvioLote;
    int QtdNotasProcessadas = 0;
    int TempoProcessamento = 0;
    Currency ValorTotalServico;
};

struct TChaveNFeRPS
{
    std::string InscricaoPrestador;
    std::string Numero;
    std::string CodigoVerificacao;
    std::string Link;
    std::string SerieRPS;
    std::string NumeroRPS;
};

// One document with all its groups. Members start at the defaults below, several of which are not
// "empty" values, so reading a field does not tell whether it was ever filled.
class TNFSe
{
public:
    // Needed because declaring the deleted copy constructor below suppresses the implicit default
    // one.
    TNFSe() = default;
    // Deleting the copies also leaves the class without move operations. Pass notes by reference
    // or hold them through a pointer; a std::vector of them cannot grow, and a note cannot be
    // reset by assigning a fresh one.
    TNFSe(const TNFSe &) = delete;
    TNFSe &operator=(const TNFSe &) = delete;

    std::string NomeArq;
    TInfID InfID;
    TIdentificacaoRps IdentificacaoRps;
    TDateTime DataEmissao;
    TDateTime DataEmissaoRps;
    TnfseNaturezaOperacao NaturezaOperacao = no1;
    TnfseRegimeEspecialTributacao RegimeEspecialTributacao = retNenhum;
    TnfseSimNao OptanteSimplesNacional = snNao;
    TDateTime DataOptanteSimplesNacional;
    TnfseLogradouroLocalPrestacaoServico LogradouLocalPrestacaoServico = llpTomador;
    TnfseSimNao IncentivadorCultural = snNao;
    // Starts as snSim, independent of the environment chosen in the configuration; a test document
    // needs snNao stored here.
    TnfseSimNao Producao = snSim;
    TnfseStatusRPS Status = srNormal;
    // Its Tipo starts as trRPS even when no receipt is replaced, so an empty Numero is the sign
    // that there is none.
    TIdentificacaoRps RpsSubstituido;
    std::string SeriePrestacao;
    TDadosServico Servico;
    TIdentificacaoPrestador Prestador;
    TDadosTomador Tomador;
    TIdentificacaoIntermediarioServico IntermediarioServico;
    TDadosConstrucaoCivil ConstrucaoCivil;
    TnfseSimNao DeducaoMateriais = snSim;
    TCondicaoPagamento CondicaoPagamento;
    std::string Numero;
    std::string CodigoVerificacao;
    // Text, unlike the dates around it, so its format is whatever the code that filled it used;
    // parse it with that in mind.
    std::string Competencia;
    // The older note that this one replaces. NfseSubstituidora, further down, points the other
    // way, to the note that took this one's place.
    std::string NfseSubstituida;
    std::string OutrasInformacoes;
    std::string InformacoesComplementares;
    Currency ValorCredito;
    TDadosPrestador PrestadorServico;
    TIdentificacaoOrgaoGerador OrgaoGerador;
    TValoresNfse ValoresNfse;
    std::string Autenticador;
    std::string Link;
    std::string NumeroLote;
    std::string Protocolo;
    TDateTime dhRecebimento;
    std::string Situacao;
    std::string XML; // the document's bytes
    TConfirmacaoCancelamento NfseCancelamento;
    std::string NfseSubstituidora;
    std::string MotivoCancelamento;
    std::string ChaveNFSe;
    TnfseTEmissao TipoEmissao = teNormalNFSe;
    TnfseTEmpreitadaGlobal EmpreitadaGlobal = EgOutros;
    std::string ModeloNFSe = "55";
    // Separate from Status and NfseCancelamento: storing a confirmation there does not turn this
    // to snSim, so code that records a cancellation has to update each one it relies on.
    TnfseSimNao Cancelada = snNao;
    TnfseCanhoto Canhoto = tcNenhum;
    TDadosTransportadora Transportadora;
    TDespesaCollection Despesa;
    std::string TipoRecolhimento;
    TemailCollection email;
    TnfseTTributacaoRPS TipoTributacaoRPS = ttTribnoMun;
    TAssinaComChaveParamsCollection AssinaComChaveParams;
    std::string Assinatura;
    TnfseRegRec RegRec = regNenhum;
    TnfseFrmRec FrmRec = frmNenhum;
    // Shares its name with a Currency field in Servico but is a separate double: 13.45678 is kept
    // here, while the other holds four decimals. Comparing the two directly can show a difference
    // that is only rounding.
    double PercentualCargaTributaria = 0;
    double ValorCargaTributaria = 0;
    double PercentualCargaTributariaMunicipal = 0;
    double ValorCargaTributariaMunicipal = 0;
    double PercentualCargaTributariaEstadual = 0;
    double ValorCargaTributariaEstadual = 0;
};
