// pnfsConversao.cpp - the NFS-e code tables.
#include "fiscal/nfse/tables/pnfsConversao.h"

#include <array>
#include <deque>
#include <fstream>
#include <mutex>
#include <shared_mutex>
#include <span>
#include <stdexcept>

#include "base/DateTime.h"
#include "base/ZOVaUtil.h"
#include "fiscal/common/pcnAuxiliar.h"
#include "fiscal/common/pcnConversao.h"

namespace
{

// One provider's row. The fixed rows are in kProvedores and the ones added at run time are in
// TRegistrados::Linhas. Both have this type, so LinhaDe can return either and the public lookups
// (name, layout, version, choices) need not know where a provider came from.
struct TLinhaProvedor
{
    // The name StrToProvedor matches through SameCodeText and ProvedorToStr writes. It is a view:
    // the fixed rows point at literals and the registered rows at the strings in
    // TRegistrados::Nomes, so the text must live as long as the row.
    std::string_view Nome;
    // Repeats the row's own index in kProvedores. The copy lets StrToProvedor return the member
    // without computing a position, and lets ProvedoresEmOrdem check at compile time that the row
    // is in its place.
    TnfseProvedor Provedor;
    // The family of XML the provider uses. loNone marks a row with no layout family, such as
    // Nenhum, Prodam, Betim or Freire, and is also what ProvedorToLayoutXML returns for a value
    // that has no row.
    TLayOutXML Layout;
    TVersaoNFSe Versao;
    // The base type is stored, not the builder below. A row written as Escolhas{}.SemGeracao() is
    // sliced to TEscolhasProvedor when it is copied here, and nothing is lost because the builder
    // adds methods but no data. A row that ends after its version, as Prodam's does, takes the
    // defaults.
    TEscolhasProvedor Escolhas{};
};

// The choices of a row, named where they are set; what a row does not name is the national model's.
struct Escolhas : TEscolhasProvedor
{
    // Sets the body and the envelope together. The envelope falls back to Nenhum when it is not
    // passed, so an Envolve called before Cancela would be undone; pass both here, as the Agili
    // row does with CC::Agili and EC::PedidoCancelamento. Like the other setters it returns the
    // same object, so calls can be chained within one constant expression.
    constexpr Escolhas &Cancela(TCorpoCancelamento c, TEnvoltorioCancelamento e = TEnvoltorioCancelamento::Nenhum)
    {
        Cancelamento = c;
        EnvoltorioCancelamento = e;
        return *this;
    }
    // For rows that keep the default cancellation body and change just what goes around it, as
    // Recife, RJ, SimplISS and Tecnos do. Cancelamento is not touched.
    constexpr Escolhas &Envolve(TEnvoltorioCancelamento e)
    {
        EnvoltorioCancelamento = e;
        return *this;
    }
    // Chooses how the cancellation reason is written without touching the body or the envelope, so
    // its place in the chain is free.
    constexpr Escolhas &Motivo(TMotivoCancelamento m)
    {
        MotivoCancelamento = m;
        return *this;
    }
    // Clears the flag that says the provider cancels. A body set by Cancela would stay stored
    // beside it, so the flag, not the body, tells whether cancellation is offered.
    constexpr Escolhas &SemCancelamento()
    {
        CancelaNFSe = false;
        return *this;
    }
    // The form of the batch's Id. Rows that need a different form for one city add IdLoteL, which
    // is kept in a separate field and does not change this one.
    constexpr Escolhas &Lote(TFormaIdLote f)
    {
        IdLote = f;
        return *this;
    }
    // Chooses the body of the generation message and leaves GeraNFSe as it is: calling Gera after
    // SemGeracao would not turn generation back on.
    constexpr Escolhas &Gera(TCorpoGeracao g)
    {
        Geracao = g;
        return *this;
    }
    // The counterpart of SemCancelamento for direct generation: it clears a flag and leaves the
    // chosen body alone. The flag concerns generation alone, so a row without it can still send
    // batches.
    constexpr Escolhas &SemGeracao()
    {
        GeraNFSe = false;
        return *this;
    }
    // Marks a provider whose cancellation goes out through the generation operation, as in the IPM
    // row. It comes in addition to Cancela, which still chooses the body, so a row of this kind
    // needs both calls.
    constexpr Escolhas &CancelaPorGeracao()
    {
        CancelaGerando = true;
        return *this;
    }
    // Set apart from SemCancelamento because the two operations are independent: the ABRASFv1 row
    // drops cancellation and says nothing of substitution, while the Nenhum row drops both.
    constexpr Escolhas &SemSubstituicao()
    {
        SubstituiNFSe = false;
        return *this;
    }
    // Concerns the cancellation message alone. The queries have a field of the same name in
    // TEscolhasConsultas, so a provider that wants the group in both must say it twice, as the
    // Actcon row does.
    constexpr Escolhas &CpfCnpjEmGrupo()
    {
        CancelamentoCpfCnpjEmGrupo = true;
        return *this;
    }
    // Concerns the cancellation message alone. The sending side has its own value,
    // TCorpoEnvio::SemIMVazia, and the Betha row sets both.
    constexpr Escolhas &SemIMVazia()
    {
        CancelamentoSemIMVazia = true;
        return *this;
    }
    // Replaces the whole set of RPS choices for the version 2 layouts, so a row calls it once with
    // all it needs. The field must be written with its base class: inside this struct the plain
    // name RpsV2 is this method, which hides the inherited member, and an assignment to it would
    // not compile.
    constexpr Escolhas &RpsV2(const TEscolhasRpsV2 &r)
    {
        TEscolhasProvedor::RpsV2 = r;
        return *this;
    }
    // Two positional flags, in the order fraction then municipality. NotaBlu shares the loSP
    // layout but does not call this, so it keeps the default of both; a change made here for SP
    // does not reach it.
    constexpr Escolhas &SP(bool fracao, bool municipio)
    {
        AliquotaEmFracao = fracao;
        MunicipioPrestacao = municipio;
        return *this;
    }
    // Two positional flags of the loISSDSF family, foreign document first and service code second.
    // The callers use opposite values: kSiat passes true and false, CTA passes false and true, so
    // swapping the arguments would give each the other's message.
    constexpr Escolhas &DSF(bool docEstrangeiro, bool codigoServico)
    {
        DocTomadorEstrangeiro = docEstrangeiro;
        CodigoServico = codigoServico;
        return *this;
    }
    // Sets the largest number of RPS for one generation. The rows that use it, WebISS and BHISS,
    // pass 3 and also choose TCorpoGeracao::LoteRps, the body that carries a batch.
    constexpr Escolhas &GeraAte(int rps)
    {
        MaximoRpsGerar = rps;
        return *this;
    }
    // The version 1 counterpart of RpsV2, kept in its own field: a choice made in one set has no
    // effect on a layout that reads the other.
    constexpr Escolhas &RpsV1(const TEscolhasRpsV1 &r)
    {
        TEscolhasProvedor::RpsV1 = r;
        return *this;
    }
    // Overwrites every service choice, including the ones set by the single-flag methods further
    // down, so it must come before them. For example, KivoWeb calls Servicos and then
    // SenhaNoCabecalho; in the reverse order SenhaNoCabecalho would be back at its default. The
    // members that the argument does not name take their defaults as well.
    constexpr Escolhas &Servicos(const TEscolhasServicos &s)
    {
        TEscolhasProvedor::Servicos = s;
        return *this;
    }
    // Chooses the body of the batch message. Envio is a plain field outside Servicos, so unlike
    // the service flags it can be called before or after Servicos.
    constexpr Escolhas &Envia(TCorpoEnvio e)
    {
        Envio = e;
        return *this;
    }
    // Replaces all the query choices at once. A second call would not add to the first: fields
    // such as SituacaoLote, Pagina and Faixa go in one argument, and those left out return to
    // their defaults.
    constexpr Escolhas &Consulta(const TEscolhasConsultas &c)
    {
        Consultas = c;
        return *this;
    }
    // Replaces every reading choice, the reader family in Retorno included. The Lista methods that
    // write into the same structure have to follow it, as in the Tecnos row, where Leitura comes
    // first and ListaRetorno later.
    constexpr Escolhas &Leitura(const TEscolhasLeitura &l)
    {
        TEscolhasProvedor::Leitura = l;
        return *this;
    }
    // The services' choices, after Servicos (which sets the whole of them).
    constexpr Escolhas &EnvioLimitado()
    {
        // This flag is inside the Servicos structure, so it lasts just as long as no later call
        // replaces that structure. Thema has no Servicos call and can set it alone.
        TEscolhasProvedor::Servicos.EnvioLimitado = true;
        return *this;
    }
    constexpr Escolhas &MensagemRecusaEnvio()
    {
        TEscolhasProvedor::Servicos.MensagemRecusaEnvio = true;
        return *this;
    }
    constexpr Escolhas &Integridade()
    {
        TEscolhasProvedor::Servicos.Integridade = true;
        return *this;
    }
    // Independent of the signature choices in Assinatura, although its name speaks of signing: it
    // is stored with the services, so a later Servicos call would clear it and a later Assinatura
    // call would not.
    constexpr Escolhas &ProtocoloAposAssinatura()
    {
        TEscolhasProvedor::Servicos.ProtocoloAposAssinatura = true;
        return *this;
    }
    // Says where the password travels, not whether it is required. KivoWeb states the requirement
    // separately with ExigeUsuarioESenha and must do so first, since that call replaces the
    // structure this flag is in.
    constexpr Escolhas &SenhaNoCabecalho()
    {
        TEscolhasProvedor::Servicos.SenhaNoCabecalho = true;
        return *this;
    }
    constexpr Escolhas &CancelamentoComoTexto()
    {
        TEscolhasProvedor::Servicos.CancelamentoComoTexto = true;
        return *this;
    }
    constexpr Escolhas &SincronoComoLote()
    {
        TEscolhasProvedor::Servicos.SincronoComoLote = true;
        return *this;
    }
    constexpr Escolhas &ConsultasPeloNumero()
    {
        TEscolhasProvedor::Servicos.ConsultasPeloNumero = true;
        return *this;
    }
    // One of the enumerated service choices. It overwrites the previous value instead of combining
    // with it, so a provider has a single environment rule: NfseServ for Actcon and NfseServAcao
    // for Actconv202.
    constexpr Escolhas &Ambiente(TAmbienteDoEndereco a)
    {
        TEscolhasProvedor::Servicos.Ambiente = a;
        return *this;
    }
    // Does the same as naming .NameSpacesDados inside Servicos. The method serves rows without a
    // Servicos call, such as WebISS and GovBR, and rows that keep the choice apart, where it must
    // follow that call, as in CTA's neighbours Infisc and Smarapd.
    constexpr Escolhas &NameSpacesDados(TNameSpacesDados n)
    {
        TEscolhasProvedor::Servicos.NameSpacesDados = n;
        return *this;
    }
    // Sets the same field as .InclusaoRps inside Servicos, so of the two the later call wins.
    // Agiliv2 shows the working order: Servicos first for the access key, then this method.
    constexpr Escolhas &InclusaoDoRps(TInclusaoRps i)
    {
        TEscolhasProvedor::Servicos.InclusaoRps = i;
        return *this;
    }
    constexpr Escolhas &SemNameSpacePadrao()
    {
        TEscolhasProvedor::Servicos.SemNameSpacePadrao = true;
        return *this;
    }
    // Holds one city code, so the exception applies to a single city per provider; a second call
    // replaces the first city. The Abaco row passes the same code here and in Moldura's
    // CidadeGrupoSemNameSpace, and the two have to be changed together if the city changes.
    constexpr Escolhas &IdLoteL(int cidade)
    {
        CidadeIdLoteL = cidade;
        return *this;
    }
    constexpr Escolhas &GeracaoDeHomologacao()
    {
        TEscolhasProvedor::Servicos.GeracaoDeHomologacao = true;
        return *this;
    }
    constexpr Escolhas &AcaoHttpEmHomologacao()
    {
        TEscolhasProvedor::Servicos.AcaoHttpEmHomologacao = true;
        return *this;
    }
    // Rewrites the generation message alone. Reescreve is a separate choice in a separate field,
    // so a provider may have either, both or neither.
    constexpr Escolhas &ReescreveGeracao(TReescritaGeracao r)
    {
        TEscolhasProvedor::Servicos.ReescritaGeracao = r;
        return *this;
    }
    // Also decides the RPS namespace: NameSpaceDoRps compares this field with
    // TReescritaMensagem::Tinus. Giving that value to another provider therefore changes its test
    // namespace as well as its messages.
    constexpr Escolhas &Reescreve(TReescritaMensagem r)
    {
        TEscolhasProvedor::Servicos.Reescrita = r;
        return *this;
    }
    // The list reply's choices, after Leitura (which sets the whole of it).
    constexpr Escolhas &ListaNotas(std::string_view a, std::string_view b = {}, TXmlDaNota x = TXmlDaNota::Conteudo)
    {
        // Both names are assigned together, so a call with one name clears the second.
        // ISSJoinville passes \"nota\" and \"nota_recebida\"; Actcon passes \"Nfse\" and leaves
        // the other empty.
        TEscolhasProvedor::Leitura.NotasDaLista = {a, b};
        // The form of the note's XML is always written, and falls back to Conteudo when the call
        // does not give it. Agili needs Inteira and has to pass an empty second name to reach the
        // third argument.
        TEscolhasProvedor::Leitura.XmlDaNota = x;
        return *this;
    }
    // Independent of ListaNotas: ISSNet uses both, while Salvador sets this one and keeps the
    // default note names. NotaBlu reuses the value named after Salvador, so a change to that
    // reading affects both providers.
    constexpr Escolhas &ListaPrevia(TNotaDaListaPrevia p)
    {
        TEscolhasProvedor::Leitura.NotaDaListaPrevia = p;
        return *this;
    }
    constexpr Escolhas &ListaRetorno(TRetornoDaLista r)
    {
        TEscolhasProvedor::Leitura.RetornoDaLista = r;
        return *this;
    }
    constexpr Escolhas &ListaRpsNaChave()
    {
        TEscolhasProvedor::Leitura.RpsNaChaveDaMensagem = true;
        return *this;
    }
    constexpr Escolhas &ListaTodasAsMensagens()
    {
        TEscolhasProvedor::Leitura.TodasAsListasDeMensagens = true;
        return *this;
    }
    // Takes the text a provider sends in place of a protocol number. It has to match the
    // provider's wording, as the NFSeBrasil row gives it, so the text must not be corrected or
    // translated.
    constexpr Escolhas &ListaSemProtocolo(std::string_view t)
    {
        TEscolhasProvedor::Leitura.SemProtocolo = t;
        return *this;
    }
    // Replaces all the printing choices. EL names four of them in one call; naming them in
    // separate calls would keep just the last.
    constexpr Escolhas &DANFSe(const TEscolhasDANFSe &d)
    {
        TEscolhasProvedor::DANFSe = d;
        return *this;
    }
    // Says what follows a cancellation. The rows that set it choose Nenhuma, except SystemPro,
    // which asks for ConsultaNFSe; the remaining rows keep the default.
    constexpr Escolhas &AposCancelar(TAposCancelamento a)
    {
        AposCancelamento = a;
        return *this;
    }
    // The provider offers no synchronous send: its body is empty.
    constexpr Escolhas &SemSincrono()
    {
        // The flag is stored with the services, so this call must follow Servicos, as it does in
        // the Betha, Equiplano and SimplISS rows. In the reverse order the flag would go back to
        // its default and the synchronous send would no longer be marked as absent.
        TEscolhasProvedor::Servicos.EnviaSincrono = false;
        return *this;
    }
    constexpr Escolhas &SemVersaoNoLote()
    {
        LoteSemVersao = true;
        return *this;
    }
    constexpr Escolhas &VersaoComMaiuscula()
    {
        VersaoMaiuscula = true;
        return *this;
    }
    // Replaces the choices for the document list. They are separate from the Lista methods above,
    // which belong to Leitura, so a call to one group never disturbs the other.
    constexpr Escolhas &Lista(const TEscolhasListaDocumentos &l)
    {
        ListaDocumentos = l;
        return *this;
    }
    // The place, the signed element and the prefix flag are set as one unit, because each has
    // meaning only with the others. The element may be left empty, as Infisc-v11 does, and the
    // prefix flag is false unless it is asked for, as EgoverneISS does.
    constexpr Escolhas &AssinaRps(std::string_view em, std::string_view elemento, bool comPrefixo = false)
    {
        RpsAssinadoEm = em;
        RpsAssinado = elemento;
        RpsAssinadoComPrefixo = comPrefixo;
        return *this;
    }
    // The Id form is stored in Moldura although it has its own method. This lets a row choose it
    // alone, and the method Moldura below takes care not to lose it, so the two calls may come in
    // either order.
    constexpr Escolhas &IdCancelamento(TIdCancelamento f)
    {
        TEscolhasProvedor::Moldura.IdCancelamento = f;
        return *this;
    }
    constexpr Escolhas &Moldura(const TEscolhasMoldura &m)
    {
        // The cancellation's Id, set on its own, stays.
        const TIdCancelamento id = TEscolhasProvedor::Moldura.IdCancelamento;
        // The assignment replaces the whole structure, Id form included, which is why the old form
        // was saved first. For Centi, IdCancelamento(Nenhum) followed by Moldura with
        // CancelamentoComVerificacao ends with both choices in force.
        TEscolhasProvedor::Moldura = m;
        // Padrao in the argument is read as not given and restores the saved form; any other value
        // in the argument wins. It follows that passing Padrao through Moldura cannot reset an Id
        // form already chosen: call IdCancelamento(Padrao) for that.
        if (m.IdCancelamento == TIdCancelamento::Padrao)
            TEscolhasProvedor::Moldura.IdCancelamento = id;
        return *this;
    }
    // Replaces all the signature choices, so NoAssinatura, RpsAssinadoNoLote and the others go in
    // one argument. What AssinaRps sets is stored outside this structure and is not affected.
    constexpr Escolhas &Assinatura(const TEscolhasAssinatura &a)
    {
        TEscolhasProvedor::Assinatura = a;
        return *this;
    }
};
using CC = TCorpoCancelamento;
using EC = TEnvoltorioCancelamento;
using MC = TMotivoCancelamento;
using FI = TFormaIdRps;
using AD = TAtributosDeclaracao;
using AR = TAtributoRps;
using CR = TCodigosRps;
using FC = TFormaCompetencia;
using TV = TTomadorVazio;
using PT = TPaisDoTomador;
using VT = TValTotTributos;
using AL = TAliquota;
using DS = TDescontos;
using QR = TQuandoResponsavel;
using IL = TFormaItemLista;
using EX = TExigibilidade;
using OC = TOcorrencia;
using IR = TInclusaoRps;
using LR = TLeitorRetorno;
using RC = TRetornoCancelamento;
using DL = TDataLida;
using CL = TCompetenciaLida;
using IL2 = TItemListaLido;
using IRL = TIssRetidoLido;
using IRF = TIssRetidoFaltando;
using PN = TProtocoloDasNotas;
// Every operation but the synchronous send: the body is the whole message.
constexpr TOperacoes kMensagemUnica =
    Operacoes({LayNfseRecepcaoLote, LayNfseConsultaLote, LayNfseConsultaSitLoteRps, LayNfseConsultaNfse,
               LayNfseConsultaNfseRps, LayNfseCancelaNfse, LayNfseGerar, LayNfseSubstituiNfse});

// ISSDSF and its Siat twin.
constexpr Escolhas kSiat = Escolhas{}
                               .Cancela(CC::ISSDSF)
                               .SemGeracao()
                               .Consulta({.SituacaoLote = false})
                               .Lote(TFormaIdLote::lote)
                               .Servicos({.InclusaoRps = IR::SemDeclaracao,
                                          .SucessoConfirma = true,
                                          .ElementoSemPrefixo = true,
                                          .ConsultaRpsPelasNotas = true,
                                          .EnvioSemConsultaSituacao = true,
                                          .ConsultaLoteRepetida = true})
                               .DSF(true, false)
                               .Leitura({.Retorno = LR::ISSDSF, .TextoDoEnvio = false})
                               .Assinatura({.NoAssinatura = TNoAssinatura::NameSpaceLocal})
                               .NameSpacesDados(TNameSpacesDados::MensagemETiposLocais);
// Derived from kSiat so that the two providers cannot drift apart: what changes in kSiat changes
// here too, apart from the two fields set below. The lambda runs at compile time and allows a copy
// to be edited before it becomes the constant.
constexpr Escolhas kIssDSF = [] {
    Escolhas e = kSiat;
    // Written straight into the field instead of calling Servicos, which would wipe the six
    // service choices inherited from kSiat. The base class name is needed because the plain name
    // is the setter method.
    e.TEscolhasProvedor::Servicos.EnvioDeTesteEmHomologacao = true;
    // Turns back on what kSiat switched off. Calling Leitura with this one field would also lose
    // Retorno = LR::ISSDSF, and the provider would no longer be read by its own family.
    e.TEscolhasProvedor::Leitura.TextoDoEnvio = true;
    return e;
}();

// One row per member, in member order: the name the city file uses, the layout family, the layout version and
// the provider's choices.
constexpr TLinhaProvedor kProvedores[] = {
    {"Nenhum", proNenhum, loNone, ve100,
     Escolhas{}.Consulta({.SituacaoLote = false}).SemCancelamento().SemSubstituicao().SemGeracao().SemSincrono()},
    {"Tiplan", proTiplan, loABRASFv1, ve100, Escolhas{}.SemGeracao().SemSincrono().SemVersaoNoLote()},
    {"ISSNet", proISSNET, loABRASFv1, ve100,
     Escolhas{}
         .IdCancelamento(TIdCancelamento::Nenhum)
         .Envia(TCorpoEnvio::CpfCnpjEmGrupo)
         .Motivo(MC::MotivoCancelamentoNfse)
         .SemGeracao()
         .RpsV1({.ValoresObrigatorios = true,
                 .Aliquota = TAliquotaV1::Decimais4Obrigatoria,
                 .ItemLista = TItemListaV1::Digitos,
                 .NomesDeMunicipio = true,
                 .PrestadorCpfCnpj = true,
                 .IdentificaTomadorSempre = true})
         .Leitura({.Cancelamento = RC::ISSNET,
                   .NfseSubstituida = false,
                   .MunicipioPrestacao = true,
                   .SituacaoNaConsultaPorRps = true})
         .AposCancelar(TAposCancelamento::Nenhuma)
         .SemSincrono()
         .SemVersaoNoLote()
         .ListaNotas("NotaFiscalRelatorioDTO")
         .ListaPrevia(TNotaDaListaPrevia::ISSNET)
         .Moldura({.MunicipioCancelamento = TMunicipioCancelamento::Homologacao999,
                   .PrefixoGrupoCancelamento = "p1:",
                   .NameSpaceNoPedido = true,
                   .IdPedidoSubstituicao = TIdPedidoSubstituicao::Nenhum,
                   .SenhaNoLote = true,
                   .SubstituicaoReferenciaXhtml = true})
         .Assinatura({.RpsAssinadoNoLote = true})},
    {"WebISS", proWebISS, loABRASFv1, ve100,
     Escolhas{}
         .Gera(TCorpoGeracao::LoteRps)
         .Lote(TFormaIdLote::LoteCnpjIM)
         .RpsV1({.NameSpaceSemServico = true,
                 .Aliquota = TAliquotaV1::Decimais4Obrigatoria,
                 .ItemLista = TItemListaV1::Digitos})
         .GeraAte(3)
         .Leitura({.AliquotaFracao = true})
         .SemSincrono()
         .SemVersaoNoLote()
         .NameSpacesDados(TNameSpacesDados::Mensagem)},
    {"WebISSv2", proWebISSv2, loABRASFv2, ve200,
     Escolhas{}
         .Consulta({.Faixa = true, .SemPeriodo = true, .Pagina = true})
         .Lote(TFormaIdLote::LoteCnpjIM)
         .RpsV2({.AtributosDeclaracao = AD::Id, .Competencia = FC::Data})
         .Leitura({.ValoresDaNfse = true})
         .AposCancelar(TAposCancelamento::Nenhuma)
         .NameSpacesDados(TNameSpacesDados::Mensagem)},
    {"Ginfes", proGINFES, loABRASFv1, ve100,
     Escolhas{}
         .Cancela(CC::GINFES)
         .CancelamentoComoTexto()
         .SemGeracao()
         .RpsV1({.ValoresObrigatorios = true, .Aliquota = TAliquotaV1::Fracao})
         .Leitura({.Cancelamento = RC::GINFES, .AliquotaFracaoNoRps = true})
         .DANFSe({.EmissaoComHora = true})
         .SemSincrono()
         .SemVersaoNoLote()
         .Moldura({.GrupoCancelamentoSemPrefixo = true, .DocCancelamentoSemPrefixo = true})
         .Assinatura({.RpsAssinadoNoLote = true})},
    {"IssDSF", proIssDSF, loISSDSF, ve100, kIssDSF},
    {"Prodemge", proProdemge, loABRASFv1, ve100,
     Escolhas{}.SemGeracao().RpsV1({.NameSpaceDoServico = true}).SemSincrono()},
    {"Abaco", proAbaco, loABRASFv1, ve100,
     Escolhas{}
         .SemGeracao()
         .RpsV1({.Aliquota = TAliquotaV1::Fracao, .ItemLista = TItemListaV1::Digitos})
         .Leitura({.ItemLista = IL2::Numero, .AliquotaFracao = true, .AliquotaFracaoNoRps = true})
         .SemSincrono()
         .SemVersaoNoLote()
         .Moldura({.CidadeGrupoSemNameSpace = 1302603})
         .IdLoteL(1302603)
         .Assinatura({.NoAssinatura = TNoAssinatura::SemReferencia})},
    {"Betha", proBetha, loABRASFv1, ve100,
     Escolhas{}
         .Envia(TCorpoEnvio::SemIMVazia)
         .SemIMVazia()
         .SemGeracao()
         .Servicos({.DispensaIM = true, .ElementoSemPrefixo = true, .GruposSemPrefixo = true})
         .RpsV1({.RpsSemAtributos = true,
                 .OutrasInformacoes = true,
                 .ValorIssRetido = TValorIssRetido::DepoisDoLiquido,
                 .ItemLista = TItemListaV1::Digitos,
                 .InscricaoEstadualDoTomador = true,
                 .CondicaoPagamento = TCondicaoPagamentoRps::Condicao})
         .Leitura({.CanceladaPelaData = true, .CondicaoPagamento = true})
         .DANFSe({.EmissaoComHora = true})
         .SemSincrono()
         .SemVersaoNoLote()
         .Moldura({.MunicipioCancelamento = TMunicipioCancelamento::DoPrestador,
                   .DocCancelamentoSemPrefixo = true,
                   .GrupoDepoisDaAssinatura = true})
         .Assinatura({.NoAssinatura = TNoAssinatura::SemReferencia, .RpsAssinadoNoLote = true})},
    {"Equiplano", proEquiplano, loEquiplano, ve100,
     Escolhas{}
         .IdCancelamento(TIdCancelamento::Nenhum)
         .Envia(TCorpoEnvio::Equiplano)
         .Cancela(CC::Equiplano)
         .SemGeracao()
         .Servicos({.InclusaoRps = IR::SemDeclaracao, .RetornoPeloNumero = true})
         .Leitura({.Retorno = LR::Equiplano})
         .SemSincrono()
         .Moldura({.IdPedidoSubstituicao = TIdPedidoSubstituicao::Nenhum})},
    {"ISSIntel", proISSIntel, loABRASFv1, ve100,
     Escolhas{}
         .IdCancelamento(TIdCancelamento::Nenhum)
         .SemGeracao()
         .Leitura({.CanceladaPelaData = true})
         .SemSincrono()
         .Moldura({.IdPedidoSubstituicao = TIdPedidoSubstituicao::Nenhum, .SubstituicaoReferenciaXhtml = true})},
    {"Prodam", proProdam, loNone, ve100},
    {"GovBR", proGovBR, loABRASFv1, ve100,
     Escolhas{}
         .SemGeracao()
         .RpsV1({.ValorIssRetido = TValorIssRetido::DepoisDoLiquido, .Aliquota = TAliquotaV1::Decimais4Obrigatoria})
         .SemSincrono()
         .SemVersaoNoLote()
         .NameSpacesDados(TNameSpacesDados::DSigEAbrasf1)},
    {"Recife", proRecife, loABRASFv1, ve100,
     Escolhas{}
         .ReescreveGeracao(TReescritaGeracao::Recife)
         .IdCancelamento(TIdCancelamento::CancelamentoNF)
         .Envolve(EC::PedidoComNameSpace)
         .RpsV1({.IdRpsComPrefixo = true,
                 .ValoresObrigatorios = true,
                 .ValorTotalRecebido = true,
                 .Aliquota = TAliquotaV1::ObrigatoriaForaDoSimples,
                 .ItemLista = TItemListaV1::Digitos})
         .SemSincrono()
         .SemVersaoNoLote()
         .Assinatura({.NoAssinatura = TNoAssinatura::SemReferencia})},
    {"SimplISS", proSimplISS, loABRASFv1, ve100,
     Escolhas{}
         .Envolve(EC::PedidoComNameSpace)
         .SemGeracao()
         .Servicos({.ExigeUsuarioESenha = true})
         .RpsV1({.OutrasInformacoes = true,
                 .ItemLista = TItemListaV1::SemZeroSemDescricao,
                 .ItensServico = true,
                 .IdentificaTomadorSempre = true,
                 .InscricaoEstadualDoTomador = true})
         .Leitura({.SucessoPeloCodigo = true, .ItensServico = true})
         .SemSincrono()
         .SemVersaoNoLote()
         .Lista({.CancelamentoAposNota = true})},
    {"Thema", proThema, loABRASFv1, ve100,
     Escolhas{}
         .SemGeracao()
         .RpsV1({.ValoresObrigatorios = true, .Aliquota = TAliquotaV1::FracaoObrigatoria})
         .Leitura({.AliquotaFracao = true, .AliquotaFracaoNoRps = true})
         .SemSincrono()
         .SemVersaoNoLote()
         .EnvioLimitado()},
    {"RJ", proRJ, loABRASFv1, ve100,
     Escolhas{}
         .IdCancelamento(TIdCancelamento::CancelamentoNF)
         .Envolve(EC::PedidoComNameSpace)
         .SemGeracao()
         .RpsV1({.Aliquota = TAliquotaV1::Fracao})
         .Leitura({.ItemLista = IL2::Digitos, .AliquotaFracao = true, .AliquotaFracaoNoRps = true})
         .SemSincrono()
         .SemVersaoNoLote()
         .Assinatura({.NoAssinatura = TNoAssinatura::SemReferencia})},
    {"Publica", proPublica, loABRASFv1, ve100,
     Escolhas{}
         .IdCancelamento(TIdCancelamento::CANC)
         .Consulta({.PrestadorAssinado = true, .Faixa = true, .SemPeriodo = true})
         .Motivo(MC::MotivoCancelamento)
         .RpsV1({.RegimeEspecial = false,
                 .Aliquota = TAliquotaV1::Fracao,
                 .CnaeETributacao = false,
                 .InformacoesComplementares = true,
                 .CondicaoPagamento = TCondicaoPagamentoRps::Publica})
         .Leitura({.Link = "LinkVisualizacaoNfse", .AliquotaFracao = true, .AliquotaFracaoNoRps = true})
         .SemSincrono()
         .ProtocoloAposAssinatura()
         .Moldura({.IdPedidoSubstituicao = TIdPedidoSubstituicao::CANC, .SubstituicaoAssinadaInteira = true})
         .Assinatura({.NoAssinatura = TNoAssinatura::SemReferencia, .GeracaoAssinadaNoRps = true})},
    {"fintelISS", profintelISS, loABRASFv2, ve200,
     Escolhas{}
         .Consulta({.SituacaoLote = false, .Pagina = true})
         .RpsV2({.NameSpaceDoServico = true,
                 .DataEmissaoComHora = true,
                 .ServicosPorItem = true,
                 .GrupoListaServicos = true,
                 .ValoresServico = true,
                 .TomadorServico = true})
         .SemSincrono()
         .VersaoComMaiuscula()},
    {"Digifred", proDigifred, loABRASFv2, ve200,
     Escolhas{}
         .IdCancelamento(TIdCancelamento::CANC)
         .Consulta({.Pagina = true})
         .RpsV2({.NameSpaceDoServico = true,
                 .IdRps = FI::rpsNumeroSerie,
                 .AtributosDeclaracao = AD::Id,
                 .AtributoRps = AR::Nenhum,
                 .DataEmissaoComHora = true,
                 .CompetenciaDaEmissao = FC::DataHoraOpcional,
                 .Aliquota = AL::Decimais2})
         .Leitura({.PrestadorCpfCnpjDaNota = true, .PrestadorCpfCnpjDaDeclaracao = true})
         .Moldura({.IdPedidoSubstituicao = TIdPedidoSubstituicao::CANC})},
    {"Betim", proBetim, loNone, ve100, Escolhas{}.SemGeracao().SemSincrono()},
    {"Saatri", proSaatri, loABRASFv2, ve200,
     Escolhas{}
         .IdCancelamento(TIdCancelamento::CancelamentoCnpj)
         .Consulta({.SituacaoLote = false})
         .Lote(TFormaIdLote::LoteNumeroCnpj)
         .RpsV2({.NameSpaceDoServico = true,
                 .IdRps = FI::RPSNumeroSerieTipo,
                 .AtributosDeclaracao = AD::IdDeclaracaoCnpj,
                 .AtributoRps = AR::IdDaDeclaracao,
                 .ValorIss = OC::Obrigatoria,
                 .Aliquota = AL::Decimais4Obrigatoria})
         .Servicos({.ExigeUsuarioESenha = true})
         .Leitura({.IssRetidoDaDeclaracao = IRL::IssQuandoRetido})
         .Moldura({.IdPedidoSubstituicao = TIdPedidoSubstituicao::Cancelamento})},
    {"FISSLEX", proFISSLEX, loABRASFv1, ve100,
     Escolhas{}
         .SemGeracao()
         .RpsV1({.OutrasInformacoes = true, .IdentificaTomadorSempre = true, .InscricaoEstadualDoTomador = true})
         .SemSincrono()
         .SemVersaoNoLote()
         .Lista({.CancelamentoAposNota = true})
         .Assinatura({.NoAssinatura = TNoAssinatura::SemReferencia})},
    {"Goiania", proGoiania, loABRASFv2, ve200,
     Escolhas{}
         .Consulta({.SituacaoLote = false})
         .RpsV2({.NameSpaceDoServico = true,
                 .DataEmissaoComHora = true,
                 .CompetenciaDaEmissao = FC::Nenhuma,
                 .TomadorSemUF = true,
                 .OptanteEIncentivo = false,
                 .ValorIss = OC::Nenhuma,
                 .Aliquota = AL::SoDoSimples,
                 .IssRetido = false,
                 .ResponsavelRetencao = QR::Nunca,
                 .ItemLista = IL::Nenhum,
                 .TributacaoObrigatoria = true,
                 .Exigibilidade = EX::Nenhuma,
                 .MunicipioIncidencia = OC::Nenhuma})
         .Leitura({.IssRetidoFaltando = IRF::DaAliquota,
                   .PrestadorCpfCnpjDaDeclaracao = true,
                   .RpsDeHomologacaoUnica = true})
         .SemSincrono()
         .SemVersaoNoLote()},
    {"ISSCuritiba", proIssCuritiba, loABRASFv1, ve100,
     Escolhas{}
         .IdCancelamento(TIdCancelamento::Nenhum)
         .Cancela(CC::IssCuritiba, EC::SoPedido)
         .SemGeracao()
         .RpsV1({.ItemLista = TItemListaV1::Digitos})
         .Leitura({.SemNameSpaces = true})
         .SemSincrono()
         .SemVersaoNoLote()
         .Lista({.MantemPrefixos = true})
         .Assinatura({.NoAssinatura = TNoAssinatura::SemReferencia})},
    {"BHISS", proBHISS, loABRASFv1, ve100,
     Escolhas{}
         .Gera(TCorpoGeracao::LoteRps)
         .RpsV1({.NameSpaceDoServico = true, .Aliquota = TAliquotaV1::Fracao})
         .GeraAte(3)
         .Leitura({.AliquotaFracao = true, .AliquotaFracaoNoRps = true})
         .SemSincrono()},
    {"Natal", proNatal, loABRASFv1, ve100,
     Escolhas{}
         .SemGeracao()
         .RpsV1({.NameSpaceDoServico = true, .BaseCalculo = OC::Obrigatoria})
         .SemSincrono()
         .SemVersaoNoLote()},
    {"ISSDigital", proISSDigital, loABRASFv2, ve200,
     Escolhas{}
         .Consulta({.SituacaoLote = false, .PrestadorComSenha = true})
         .RpsV2({.NameSpaceDoServico = true,
                 .IdRpsDoLote = true,
                 .IdRps = FI::CnpjIMLoteNumero,
                 .AtributosDeclaracao = AD::IdENameSpace,
                 .AtributoRps = AR::LoteENumero,
                 .Competencia = FC::Texto10,
                 .SenhaDoPrestador = true,
                 .Producao = true,
                 .ValorIss = OC::Obrigatoria,
                 .Aliquota = AL::Decimais4Obrigatoria})
         .Servicos({.ExigeSenhaWeb = true, .ExigeFraseSecreta = true})
         .ListaTodasAsMensagens()},
    {"ISSe", proISSe, loABRASFv2, ve200,
     Escolhas{}
         .Consulta({.SituacaoLote = false})
         .RpsV2({.IdRps = FI::rpsNumeroSerie,
                 .AtributosDeclaracao = AD::Id,
                 .AtributoRps = AR::Nenhum,
                 .RetencoesObrigatorias = true,
                 .ValorIss = OC::Obrigatoria,
                 .Aliquota = AL::Decimais4Obrigatoria})
         .Leitura({.IssRetidoDaNota = IRL::IssQuandoRetido, .IssRetidoDaDeclaracao = IRL::IssQuandoRetido})
         .Moldura({.NameSpaceNoPedido = true})},
    {"4R", pro4R, loABRASFv2, ve200,
     Escolhas{}
         .Consulta({.SituacaoLote = false, .Pagina = true, .RpsCpfCnpjEmGrupo = true})
         .CpfCnpjEmGrupo()
         .RpsV2({.NameSpaceDoServico = true,
                 .DataEmissaoComHora = true,
                 .CompetenciaDaEmissao = FC::DataHoraOpcional,
                 .ValorIss = OC::Obrigatoria,
                 .Aliquota = AL::Decimais4Obrigatoria})
         .Servicos({.SincronoSemConsultaLoteEmHomologacao = true})
         .AssinaRps("Rps", "Rps")},
    {"GovDigital", proGovDigital, loABRASFv2, ve200,
     Escolhas{}
         .IdCancelamento(TIdCancelamento::Numero)
         .Consulta({.SituacaoLote = false, .Pagina = true})
         .RpsV2({.NameSpaceDoServico = true,
                 .IdRps = FI::RpsNumero,
                 .AtributosDeclaracao = AD::Id,
                 .AtributoRps = AR::Nenhum,
                 .Competencia = FC::Data})
         .Leitura({.IssRetidoDaDeclaracao = IRL::IssQuandoRetido, .ProtocoloDasNotas = PN::DaPrimeiraNota})},
    {"Fiorilli", proFiorilli, loABRASFv2, ve200,
     Escolhas{}
         .Consulta({.SituacaoLote = false, .Pagina = true})
         .RpsV2({.NameSpaceDoServico = true,
                 .IdRps = FI::rpsNumeroSerie,
                 .AtributosDeclaracao = AD::Id,
                 .AtributoRps = AR::Nenhum,
                 .ValorIss = OC::Obrigatoria})
         .Servicos({.ExigeUsuarioESenha = true})
         .Leitura({.IssRetidoDaNota = IRL::IssQuandoRetido,
                   .IssRetidoDaDeclaracao = IRL::IssQuandoRetido,
                   .PrestadorCpfCnpjDaDeclaracao = true})
         .Moldura({.MunicipioCancelamento = TMunicipioCancelamento::DaIncidencia})},
    {"Coplan", proCoplan, loABRASFv2, ve200,
     Escolhas{}
         .Consulta({.SituacaoLote = false})
         .Envia(TCorpoEnvio::VersaoPrimeiro)
         .RpsV2({.NameSpaceDoServico = true,
                 .AtributosDeclaracao = AD::Id,
                 .AtributoRps = AR::Nenhum,
                 .InscricaoEstadualDoTomador = true,
                 .DeducoesObrigatorias = true,
                 .RetencoesObrigatorias = true,
                 .OutrasRetencoes = OC::Obrigatoria,
                 .ValorIss = OC::Nenhuma,
                 .ValorIssDepois = OC::Opcional,
                 .Aliquota = AL::Decimais2,
                 .Descontos = DS::AmbosObrigatorios})
         .Leitura({.ValoresDaNfse = true})},
    {"Prodata", proProdata, loABRASFv2, ve200,
     Escolhas{}
         .Consulta({.SituacaoLote = false})
         .RpsV2({.NameSpaceDoServico = true,
                 .RetencoesObrigatorias = true,
                 .ValorIss = OC::Nenhuma,
                 .Aliquota = AL::Decimais2Obrigatoria,
                 .Descontos = DS::SoIncondicionadoObrigatorio,
                 .ResponsavelRetencao = QR::Sempre,
                 .MunicipioIncidencia = OC::Obrigatoria})
         .SemSincrono()},
    {"Agili", proAgili, loAgili, ve100,
     Escolhas{}
         .Consulta({.SituacaoLote = false})
         .Envia(TCorpoEnvio::Agili)
         .Cancela(CC::Agili, EC::PedidoCancelamento)
         .Gera(TCorpoGeracao::Agili)
         .Servicos({.ExigeChaveAcesso = true})
         .Leitura({.ProtocoloCancelamento = true})
         .SemSincrono()
         .Lista({.RpsAninhado = true})
         .ListaNotas("Nfse", {}, TXmlDaNota::Inteira)
         .Moldura({.UnidadeGestoraNoCancelamento = true, .UnidadeGestoraNaConsultaLote = true})
         .InclusaoDoRps(TInclusaoRps::DeclaracaoDoRps)},
    {"Virtual", proVirtual, loABRASFv2, ve200,
     Escolhas{}
         .Consulta({.SituacaoLote = false})
         .RpsV2({.NameSpaceDoServico = true,
                 .IdRps = FI::Nenhuma,
                 .AtributosDeclaracao = AD::IdVazio,
                 .AtributoRps = AR::IdVazio,
                 .Competencia = FC::Texto10,
                 .IntermediarioCompleto = true,
                 .RazaoDoIntermediarioObrigatoria = true,
                 .DeducoesObrigatorias = true,
                 .RetencoesObrigatorias = true,
                 .OutrasRetencoes = OC::Obrigatoria,
                 .ValorIss = OC::Nenhuma,
                 .ValorIssDepois = OC::Obrigatoria,
                 .Aliquota = AL::Decimais4Obrigatoria,
                 .Descontos = DS::AmbosObrigatorios,
                 .ResponsavelRetencao = QR::Sempre,
                 .ItemLista = IL::Digitos,
                 .TributacaoObrigatoria = true,
                 .CodigoPais = OC::Obrigatoria,
                 .MunicipioIncidencia = OC::Obrigatoria})
         .Leitura({.PrestadorCpfCnpjDaDeclaracao = true})},
    {"PVH", proPVH, loABRASFv2, ve200,
     Escolhas{}
         .Consulta({.SituacaoLote = false, .Faixa = true, .SemPeriodo = true, .Pagina = true})
         .RpsV2({.NameSpaceDoServico = true,
                 .IdRps = FI::rpsNumeroSerie,
                 .AtributosDeclaracao = AD::Id,
                 .AtributoRps = AR::Nenhum,
                 .Competencia = FC::Texto10})
         .ListaRpsNaChave()},
    {"Freire", proFreire, loNone, ve100,
     Escolhas{}.Consulta({.SituacaoLote = false}).Leitura({.DataEmissao = DL::Data}).SemSincrono()},
    {"Link3", proLink3, loABRASFv2, ve200,
     Escolhas{}.RpsV2({.NameSpaceDoServico = true,
                       .DataEmissaoComHora = true,
                       .CompetenciaDaEmissao = FC::DataHoraOpcional,
                       .ValorIss = OC::Obrigatoria,
                       .Aliquota = AL::Decimais4Obrigatoria})},
    {"SpeedGov", proSpeedGov, loABRASFv1, ve100,
     Escolhas{}.SemGeracao().Leitura({.DataEmissao = DL::Data}).SemSincrono().SemVersaoNoLote()},
    {"Vitoria", proVitoria, loABRASFv2, ve200,
     Escolhas{}
         .Consulta({.SituacaoLote = false, .Pagina = true})
         .RpsV2({.NameSpaceDoServico = true,
                 .AtributosDeclaracao = AD::Id,
                 .AtributoRps = AR::Nenhum,
                 .RetencoesObrigatorias = true,
                 .Aliquota = AL::Decimais2,
                 .ItemLista = IL::SemZeroInicial})
         .Leitura({.DataEmissao = DL::Data,
                   .Incentivador = "IncentivoFiscal",
                   .IssRetidoDaDeclaracao = IRL::IssQuandoRetido})},
    {"Mitra", proMitra, loABRASFv2, ve200,
     Escolhas{}.RpsV2({.IdRps = FI::rpsNumeroSerie,
                       .AtributosDeclaracao = AD::Id,
                       .AtributoRps = AR::Nenhum,
                       .Competencia = FC::Texto10})},
    {"Tecnos", ProTecnos, loABRASFv2, ve200,
     Escolhas{}
         .IdCancelamento(TIdCancelamento::Numero)
         .Consulta({.SituacaoLote = false, .Faixa = true, .Pagina = true, .PrestadorComRazaoSocial = true})
         .Envolve(EC::PedidoTecnos)
         .Motivo(MC::MotivoCancelamento)
         .RpsV2({.NameSpaceDoServico = true,
                 .IdRps = FI::UmCnpjNumero,
                 .AtributosDeclaracao = AD::IdENameSpace,
                 .GruposTc = true,
                 .AtributoRps = AR::Nenhum,
                 .DataEmissaoComHora = true,
                 .Competencia = FC::DataHoraOpcional,
                 .CompetenciaDaEmissao = FC::DataHoraOpcional,
                 .IdCidade = true,
                 .RazaoSocialDoPrestador = true,
                 .CargaTributaria = true,
                 .OptanteEIncentivo = false,
                 .OutrasInformacoes = true,
                 .RetencoesObrigatorias = true,
                 .ValorIss = OC::Obrigatoria,
                 .BaseCalculo = true,
                 .Aliquota = AL::Decimais2Obrigatoria,
                 .Descontos = DS::AmbosObrigatorios})
         .Servicos({.IdSubstituicaoSemPrefixo = true})
         .Leitura({.Link = "LinkNota",
                   .Competencia = CL::DataHora,
                   .IssRetidoDaDeclaracao = IRL::IssQuandoRetido,
                   .PrestadorCpfCnpjDaDeclaracao = true,
                   .RazaoDoPrestador = true,
                   .ProtocoloDasNotas = PN::DaPrimeiraNotaSeVazio})
         .Lista({.CancelamentoAposNota = true})
         .ListaRetorno(TRetornoDaLista::Tecnos)
         .Moldura({.NameSpaceNoPedido = true, .IdPedidoSubstituicao = TIdPedidoSubstituicao::Numero})},
    {"Pronim", proPronim, loABRASFv1, ve100,
     Escolhas{}
         .SemGeracao()
         .RpsV1({.NameSpaceDoServico = true,
                 .ValoresObrigatorios = true,
                 .ValorIssRetido = TValorIssRetido::DepoisDoLiquido,
                 .OutrasRetencoesObrigatorias = true,
                 .BaseCalculo = OC::Obrigatoria,
                 .Aliquota = TAliquotaV1::Decimais4Obrigatoria,
                 .IdentificaTomadorSempre = true})
         .SemSincrono()
         .SemVersaoNoLote()},
    {"Actcon", proActcon, loABRASFv1, ve100,
     Escolhas{}
         .SincronoComoLote()
         .CpfCnpjEmGrupo()
         .SemGeracao()
         .Lote(TFormaIdLote::lote)
         .RpsV1({.PrestadorCpfCnpj = true})
         .Consulta({.CpfCnpjEmGrupo = true})
         .ListaNotas("Nfse")
         .Ambiente(TAmbienteDoEndereco::NfseServ)},
    {"EL", proEL, loEL, ve100,
     Escolhas{}
         .Cancela(CC::EL)
         .Gera(TCorpoGeracao::Nenhum)
         .Servicos({.ExigeUsuarioESenha = true,
                    .ExigeSenhaWeb = true,
                    .GrupoSemNameSpace = kTodasAsOperacoes,
                    .InclusaoRps = IR::RpsDoLayout,
                    .RetornoPeloNumero = true,
                    .AbreSessao = true,
                    .TesteSemConsultaLote = true})
         .Leitura({.Retorno = LR::EL, .AliquotaFracao = true})
         .DANFSe(
             {.CanhotoDoModelo = true, .DescricaoDaLista = true, .LegendasPorExtenso = true, .Cancelada = "CANCELADA"})
         .AposCancelar(TAposCancelamento::Nenhuma)},
    {"EgoverneISS", proEgoverneISS, loEGoverneISS, ve100,
     Escolhas{}
         .Cancela(CC::EgoverneISS)
         .Servicos({.ExigeChaveAcesso = true})
         .Leitura({.Retorno = LR::EgoverneISS})
         .AssinaRps("Rps", "NotaFiscal", true)
         .ListaRetorno(TRetornoDaLista::EgoverneISS)
         .Moldura({.TransacaoDaHomologacao = true})
         .Assinatura({.InclusaoRpsAssinado = TInclusaoRpsAssinado::NotaFiscal, .ElementoGeracaoSemPrefixo = true})
         .InclusaoDoRps(TInclusaoRps::NotaFiscal)},
    {"SisPMJP", proSisPMJP, loABRASFv2, ve200,
     Escolhas{}
         .Consulta({.SituacaoLote = false, .Pagina = true})
         .RpsV2({.NameSpaceDoServico = true,
                 .IdRps = FI::rpsNumeroSerie,
                 .AtributosDeclaracao = AD::Id,
                 .AtributoRps = AR::Nenhum,
                 .Competencia = FC::Texto10,
                 .Aliquota = AL::Decimais2,
                 .ItemLista = IL::Digitos})
         .Leitura({.ItemLista = IL2::Digitos})},
    {"SystemPro", proSystemPro, loABRASFv2, ve200,
     Escolhas{}
         .Consulta({.SituacaoLote = false, .Faixa = true, .Pagina = true})
         .RpsV2({.NameSpaceDoServico = true,
                 .AtributosDeclaracao = AD::Id,
                 .AtributoRps = AR::Nenhum,
                 .ServicosPorItem = true,
                 .ValoresCompletosPorItem = true})
         .Servicos({.SubstituicaoNoGrupo = true})
         .Leitura(
             {.IdDaDeclaracao = true, .ServicosPorItem = true, .IssRetidoFaltando = IRF::DoIss, .ValoresDaNfse = true})
         .AposCancelar(TAposCancelamento::ConsultaNFSe)
         .SemVersaoNoLote()},
    {"Infisc", proInfisc, loInfisc, ve100,
     Escolhas{}
         .Cancela(CC::Infisc)
         .SemGeracao()
         .Servicos(
             {.GrupoSemNameSpace = Operacoes({LayNfseCancelaNfse, LayNfseConsultaSitLoteRps, LayNfseConsultaNfse}),
              .SemGrupo = Operacoes({LayNfseRecepcaoLote}),
              .InclusaoRps = IR::NFSe,
              .EnvioSemConsultaLote = true,
              .TesteSemConsultaLote = true,
              .SincronoSemConsultaLote = true})
         .Leitura({.Retorno = LR::Infisc, .ProtocoloDasNotas = PN::DaPrimeiraNota})
         .AposCancelar(TAposCancelamento::Nenhuma)
         .Assinatura({.NoAssinatura = TNoAssinatura::AssinaturaSoDs})
         .NameSpacesDados(TNameSpacesDados::Mensagem)},
    {"Salvador", proSalvador, loABRASFv1, ve100,
     Escolhas{}
         .SemGeracao()
         .Lote(TFormaIdLote::lote)
         .RpsV1({.IdRpsComPrefixo = true})
         .SemSincrono()
         .SemVersaoNoLote()
         .ListaPrevia(TNotaDaListaPrevia::Salvador)},
    {"DBSeller", proDBSeller, loABRASFv1, ve100,
     Escolhas{}
         .SemGeracao()
         .RpsV1({.RegimeEspecial = false})
         .Leitura({.DataEmissao = DL::Data})
         .SemSincrono()
         .SemVersaoNoLote()
         .MensagemRecusaEnvio()
         .Moldura({.ExternoCancelamento = "CancelarNfse", .ExternoConsultaRps = "ConsultarNfsePorRps"})},
    {"Lexsom", proLexsom, loABRASFv1, ve100,
     Escolhas{}.SemGeracao().RpsV1({.IdentificaTomadorSempre = true}).SemSincrono().SemVersaoNoLote()},
    {"ABRASFv1", proABRASFv1, loABRASFv1, ve100,
     Escolhas{}.SemCancelamento().SemGeracao().SemSincrono().SemVersaoNoLote()},
    {"ABRASFv2", proABRASFv2, loABRASFv2, ve200,
     Escolhas{}
         .SemCancelamento()
         .SemGeracao()
         .RpsV2({.AtributosDeclaracao = AD::Id, .AtributoRps = AR::Nenhum, .TomadorServico = true})
         .SemSincrono()
         .Consulta({.SituacaoLote = false})},
    {"NFSeBrasil", proNFSeBrasil, loABRASFv1, ve200,
     Escolhas{}
         .Consulta({.SoProtocolo = true, .PorRps = false})
         .Envia(TCorpoEnvio::NFSeBrasil)
         .Cancela(CC::NFSeBrasil, EC::Pedido)
         .SemGeracao()
         .Servicos({.ExigeUsuarioESenha = true, .InclusaoRps = IR::RpsRefeito, .RetornoPeloNumero = true})
         .RpsV1({.NameSpaceDoServico = true,
                 .RpsSemAtributos = true,
                 .IdInfRpsPeloNumero = true,
                 .OptanteEIncentivo = false,
                 .ValoresObrigatorios = true,
                 .ValorIssRetido = TValorIssRetido::Nenhum,
                 .OutrasRetencoesObrigatorias = true,
                 .BaseCalculo = OC::Nenhuma,
                 .Aliquota = TAliquotaV1::Percentual2,
                 .ValorLiquido = false,
                 .DescontosObrigatorios = true,
                 .ItemLista = TItemListaV1::TributacaoECnae,
                 .CnaeETributacao = false,
                 .ComplementoObrigatorio = true,
                 .ContatoSemGrupo = true})
         .Leitura({.Retorno = LR::NFSeBrasil,
                   .DataEmissaoRps = DL::Vencimento,
                   .NumeroRpsDaNota = true,
                   .ProtocoloDasNotas = PN::DaPrimeiraNota})
         .SemSincrono()
         .ListaNotas("nota")
         .ListaSemProtocolo("NAO FOI GERADO NUMERO DE PROTOCOLO PARA ESSA TRANSACAO.")
         .ConsultasPeloNumero()
         .NameSpacesDados(TNameSpacesDados::SchemaDoRps)},
    {"Tinus", proTinus, loABRASFv1, ve100,
     Escolhas{}
         .SemGeracao()
         .Lote(TFormaIdLote::lote)
         .RpsV1({.NameSpaceDoServico = true})
         .SemSincrono()
         .SemVersaoNoLote()
         .Reescreve(TReescritaMensagem::Tinus)
         .Moldura({.ElementoCancelamento = "Arg"})},
    {"SJP", proSJP, loABRASFv1, ve100, Escolhas{}.SemVersaoNoLote().Moldura({.ConsultasComId = true})},
    {"CONAM", proCONAM, loCONAM, ve100,
     Escolhas{}
         .IdCancelamento(TIdCancelamento::Sdt)
         .Cancela(CC::CONAM)
         .Servicos({.ExigeUsuarioESenha = true,
                    .ExigeUserWeb = true,
                    .ExigeSenhaWeb = true,
                    .GrupoSemNameSpace = Operacoes({LayNfseRecepcaoLote, LayNfseCancelaNfse}),
                    .InclusaoRps = IR::ComoEscrito})
         .Leitura({.Retorno = LR::CONAM, .Producao = true})
         .AposCancelar(TAposCancelamento::Nenhuma)},
    {"EReceita", proEReceita, loABRASFv2, ve200,
     Escolhas{}
         .AcaoHttpEmHomologacao()
         .Consulta({.Pagina = true})
         .RpsV2({.AtributosDeclaracao = AD::Id,
                 .AtributoRps = AR::Nenhum,
                 .Competencia = FC::Texto10,
                 .Aliquota = AL::Decimais2Obrigatoria})
         .Leitura({.IssRetidoDaNota = IRL::IssQuandoRetido})},
    {"Governa", proGoverna, loGoverna, ve100,
     Escolhas{}
         .Cancela(CC::Governa)
         .Servicos({.ExigeChaveAcesso = true,
                    .SemGrupo = Operacoes({LayNfseRecepcaoLote, LayNfseConsultaNfseRps, LayNfseCancelaNfse}),
                    .InclusaoRps = IR::SoRpsDoLote,
                    .RetornoPeloNumero = true,
                    .ConsultaRpsPelasNotas = true,
                    .EnvioSemConsultaSituacao = true,
                    .TesteSemConsultaSituacao = true,
                    .EnvioSemConsultaLote = true,
                    .TesteSemConsultaLote = true})
         .Leitura({.Retorno = LR::Governa, .DentroDeRetornoConsulta = true})
         .Lista({.LoteRps = true})},
    {"NEAInformatica", proNEAInformatica, loABRASFv2, ve200,
     Escolhas{}
         .RpsV2({.NameSpaceDoServico = true,
                 .IdRps = FI::rpsNumeroSerie,
                 .AtributosDeclaracao = AD::Id,
                 .AtributoRps = AR::Nenhum,
                 .Competencia = FC::Texto10,
                 .RetencoesObrigatorias = true,
                 .ValorIss = OC::Obrigatoria,
                 .Aliquota = AL::Decimais2})
         .Leitura({.IssRetidoDaNota = IRL::IssQuandoRetido,
                   .IssRetidoDaDeclaracao = IRL::IssQuandoRetido,
                   .PrestadorCpfCnpjDaDeclaracao = true})},
    {"NotaInteligente", proNotaInteligente, loABRASFv2, ve200,
     Escolhas{}.RpsV2({.NameSpaceDoServico = true,
                       .IdRpsDoLote = true,
                       .RpsSemAtributos = true,
                       .IdRps = FI::Numero,
                       .AtributosDeclaracao = AD::Id,
                       .AtributoRps = AR::Nenhum,
                       .Competencia = FC::Data,
                       .TomadorServico = true,
                       .Aliquota = AL::Decimais2,
                       .ItemListaObrigatorio = true})},
    {"SP", proSP, loSP, ve100,
     Escolhas{}
         .IdCancelamento(TIdCancelamento::Nenhum)
         .Cancela(CC::SP)
         .Gera(TCorpoGeracao::SP)
         .Servicos({.InclusaoRps = IR::RPSSemNameSpace,
                    .SucessoConfirma = true,
                    .EnvelopeDeTeste = true,
                    .ConsultaPorPeriodo = true})
         .SP(true, true)
         .Leitura({.Retorno = LR::SP, .AliquotaFracao = true})
         .VersaoComMaiuscula()
         .Moldura({.MantemNameSpaceVazio = true})},
    {"Pronimv2", proPronimv2, loABRASFv2, ve200,
     Escolhas{}
         .IdCancelamento(TIdCancelamento::CANC)
         .Consulta({.Pagina = true})
         .RpsV2({.RpsSemAtributos = true,
                 .SemDecimais = true,
                 .IdRps = FI::Nenhuma,
                 .AtributoRps = AR::Nenhum,
                 .Competencia = FC::Data,
                 .PaisDoTomador = PT::SoExterior,
                 .DeducoesObrigatorias = true,
                 .RetencoesObrigatorias = true,
                 .OutrasRetencoes = OC::Obrigatoria,
                 .ValorIss = OC::Nenhuma,
                 .ValorIssDepois = OC::Obrigatoria,
                 .Aliquota = AL::ObrigatoriaDoSimples,
                 .Descontos = DS::AmbosObrigatorios})
         .Leitura({.IssRetidoDaNota = IRL::IssQuandoRetido, .IssRetidoDaDeclaracao = IRL::IssQuandoRetido})
         .ListaRpsNaChave()
         .Moldura({.CancelamentoSemNameSpace = true})
         .SemNameSpacePadrao()},
    {"ABase", proABase, loABRASFv2, ve200,
     Escolhas{}
         .IdCancelamento(TIdCancelamento::ABase)
         .RpsV2({.NameSpaceDoServico = true,
                 .IdRps = FI::RpsNumero,
                 .AtributosDeclaracao = AD::Id,
                 .AtributoRps = AR::Nenhum,
                 .Competencia = FC::Data,
                 .DeducoesObrigatorias = true,
                 .RetencoesObrigatorias = true,
                 .OutrasRetencoes = OC::Obrigatoria,
                 .ValorIss = OC::Nenhuma,
                 .ValorIssDepois = OC::Obrigatoria,
                 .Aliquota = AL::Decimais2Obrigatoria,
                 .Descontos = DS::AmbosObrigatorios})
         .Leitura({.StatusNaDeclaracao = true})
         .AposCancelar(TAposCancelamento::Nenhuma)},
    {"VersaTecnologia", proVersaTecnologia, loABRASFv2, ve200,
     Escolhas{}
         .RpsV2({.NameSpaceDoServico = true,
                 .Competencia = FC::Data,
                 .TomadorVazio = TV::TomadorServico,
                 .TomadorServico = true,
                 .RazaoDoIntermediarioObrigatoria = true,
                 .DeducoesObrigatorias = true,
                 .RetencoesObrigatorias = true,
                 .OutrasRetencoes = OC::Obrigatoria,
                 .ValorIss = OC::Nenhuma,
                 .ValorIssDepois = OC::Obrigatoria,
                 .Aliquota = AL::Decimais4Obrigatoria,
                 .Descontos = DS::AmbosObrigatorios,
                 .ResponsavelRetencao = QR::Sempre,
                 .CnaeObrigatorio = true,
                 .TributacaoObrigatoria = true,
                 .CodigoPais = OC::Obrigatoria})
         .Leitura({.RecebimentoDaEmissao = true,
                   .IssRetidoDaNota = IRL::IssQuandoRetido,
                   .IssRetidoDaDeclaracao = IRL::IssQuandoRetido,
                   .ProtocoloDasNotas = PN::DaPrimeiraNota})},
    {"CIGA", proCIGA, loABRASFv1, ve100},
    {"Siam", proSiam, loABRASFv2, ve200,
     Escolhas{}
         .Consulta({.SituacaoLote = false, .PorRps = false, .PorNFSe = false})
         .SemCancelamento()
         .SemGeracao()
         .RpsV2(
             {.IdRps = FI::RpsNumero, .AtributosDeclaracao = AD::IdDeclaracaoCnpj, .AtributoRps = AR::IdDaDeclaracao})},
    {"Agiliv2", proAgiliv2, loAgili, ve200,
     Escolhas{}
         .Envia(TCorpoEnvio::Agili)
         .Cancela(CC::Agili, EC::PedidoCancelamento)
         .Servicos({.ExigeChaveAcesso = true})
         .SemVersaoNoLote()
         .ListaNotas("Nfse", {}, TXmlDaNota::Inteira)
         .InclusaoDoRps(TInclusaoRps::DeclaracaoDoRps)},
    {"Bethav2", proBethav2, loABRASFv2, ve200,
     Escolhas{}
         .Consulta({.Pagina = true})
         .Lote(TFormaIdLote::lote)
         .RpsV2({.IdRps = FI::rpsNumero,
                 .AtributosDeclaracao = AD::Id,
                 .AtributoRps = AR::Nenhum,
                 .Competencia = FC::Data,
                 .ItemLista = IL::Digitos})
         .Servicos({.DispensaIM = true})
         .Moldura({.MunicipioCancelamento = TMunicipioCancelamento::DoPrestador})
         .Assinatura({.GeracaoAssinadaNoRps = true})},
    {"Actconv2", proActconv2, loABRASFv2, ve200,
     Escolhas{}.RpsV2({.CompetenciaDaEmissao = FC::DataHoraOpcional, .TomadorServicoNa201 = true})},
    {"Infisc-v11", proInfiscv11, loInfisc, ve110,
     Escolhas{}
         .Cancela(CC::Infisc)
         .SemGeracao()
         .Servicos(
             {.GrupoSemNameSpace = Operacoes({LayNfseCancelaNfse, LayNfseConsultaSitLoteRps, LayNfseConsultaNfse}),
              .SemGrupo = Operacoes({LayNfseRecepcaoLote}),
              .InclusaoRps = IR::NFSe,
              .EnvioSemConsultaLote = true,
              .TesteSemConsultaLote = true,
              .SincronoSemConsultaLote = true})
         .Leitura({.Retorno = LR::Infisc, .ProtocoloDasNotas = PN::DaPrimeiraNota, .ChaveDaNota = true})
         .AposCancelar(TAposCancelamento::Nenhuma)
         .AssinaRps("infNFSe", {})
         .Assinatura({.NoAssinatura = TNoAssinatura::AssinaturaSoDs})
         .NameSpacesDados(TNameSpacesDados::Mensagem)},
    {"Friburgo", proFriburgo, loABRASFv2, ve200,
     Escolhas{}
         .IdCancelamento(TIdCancelamento::CancelamentoNF)
         .Consulta({.SituacaoLote = false})
         .Motivo(MC::MotivoCancelamento)
         .RpsV2({.Competencia = FC::Data, .Aliquota = AL::Decimais2})
         .Leitura({.Retorno = LR::Friburgo, .DataEmissao = DL::Data})
         .Assinatura({.InclusaoRpsAssinado = TInclusaoRpsAssinado::IdDoNumero})},
    {"CTA", proCTA, loISSDSF, ve100,
     Escolhas{}
         .Cancela(CC::ISSDSF)
         .Servicos({.ExigeChaveAcesso = true,
                    .InclusaoRps = IR::RPSSemNameSpace,
                    .TokenEnvio = true,
                    .LotePeloProtocolo = true,
                    .SemNotaInicial = true,
                    .ElementoSemPrefixo = true,
                    .ChaveDaConfiguracao = true})
         .DSF(false, true)
         .Leitura({.Retorno = LR::CTA})
         .AssinaRps("Rps", "RPS")},
    {"NotaBlu", proNotaBlu, loSP, ve100,
     Escolhas{}
         .IdCancelamento(TIdCancelamento::Nenhum)
         .Cancela(CC::SP)
         .Gera(TCorpoGeracao::SP)
         .Servicos({.GrupoSemNameSpace = Operacoes({LayNfseConsultaNfse}),
                    .InclusaoRps = IR::RPSSemNameSpace,
                    .SucessoConfirma = true,
                    .EnvelopeDeTeste = true})
         .Leitura({.Retorno = LR::SP})
         .AssinaRps("RPS", "RPS")
         .VersaoComMaiuscula()
         .ListaPrevia(TNotaDaListaPrevia::Salvador)
         .Moldura({.MantemNameSpaceVazio = true})
         .ReescreveGeracao(TReescritaGeracao::SemNameSpaceVazio)},
    {"Smarapd", proSMARAPD, loSMARAPD, ve100,
     Escolhas{}
         .IdCancelamento(TIdCancelamento::Nenhum)
         .Cancela(CC::SMARAPD)
         .Servicos({.ExigeUsuarioESenha = true,
                    .SenhaEmHash = true,
                    .SemGrupo = kMensagemUnica,
                    .InclusaoRps = IR::Mensagem,
                    .UmRpsPorLote = true,
                    .RetornoPeloNumero = true,
                    .EnvioSemConsultaSituacao = true})
         .Leitura({.Retorno = LR::SMARAPD})
         .AposCancelar(TAposCancelamento::Nenhuma)
         .AssinaRps("tbnfd", "nfd")
         .Assinatura({.InclusaoRpsAssinado = TInclusaoRpsAssinado::Mensagem})
         .NameSpacesDados(TNameSpacesDados::Mensagem)},
    {"SmarAPDABRASF", proSmarAPDABRASF, loABRASFv2, ve200,
     Escolhas{}
         .RpsV2({.Competencia = FC::Data,
                 .TomadorVazio = TV::TomadorServico,
                 .TomadorServico = true,
                 .TomadorExterior = true,
                 .PaisDoTomador = PT::Nunca,
                 .InformacoesComplementares = true,
                 .Aliquota = AL::Decimais2})
         .Leitura({.IssRetidoDaDeclaracao = IRL::IssQuandoRetido})},
    {"Actconv201", proActconv201, loABRASFv2, ve200,
     Escolhas{}.RpsV2({.CompetenciaDaEmissao = FC::DataHoraOpcional, .TomadorServicoNa201 = true})},
    {"Actconv202", proActconv202, loABRASFv2, ve200,
     Escolhas{}
         .RpsV2({.Competencia = FC::Data})
         .Leitura({.AliquotaFracao = true, .IssRetidoDaDeclaracao = IRL::IssQuandoRetido})
         .Ambiente(TAmbienteDoEndereco::NfseServAcao)},
    {"Sigep", proSigep, loABRASFv2, ve200,
     Escolhas{}
         .InclusaoDoRps(IR::Credenciais)
         .Envia(TCorpoEnvio::Sigep)
         .Motivo(MC::Sigep)
         .Gera(TCorpoGeracao::Sigep)
         .RpsV2({.IdRps = FI::Nenhuma,
                 .AtributoRps = AR::Nenhum,
                 .DataEmissaoComHora = true,
                 .CodigosRps = CR::DoisCaracteres,
                 .CompetenciaDaEmissao = FC::Nenhuma,
                 .DddETipoTelefone = true,
                 .TipoLogradouro = true,
                 .PaisDoTomador = PT::Nunca,
                 .RegimeEspecial = false,
                 .OptanteEIncentivo = false,
                 .ValorIss = OC::Nenhuma,
                 .IssRetido = false,
                 .ResponsavelRetencao = QR::Nunca,
                 .CodigoPais = OC::Nenhuma,
                 .Exigibilidade = EX::DoisDigitos,
                 .MunicipioIncidencia = OC::Nenhuma})
         .Moldura({.CredenciaisNoCancelamento = true})
         .Assinatura({.NoAssinatura = TNoAssinatura::PrefixoDs, .GeracaoAssinadaNoRps = true})
         .NameSpacesDados(TNameSpacesDados::SchemaLocationEDSig)},
    {"KivoWeb", proKivoWeb, loABRASFv2, ve200,
     Escolhas{}
         .RpsV2({.DataEmissaoComHora = true,
                 .CompetenciaDaEmissao = FC::DataHoraOpcional,
                 .Aliquota = AL::Decimais2Obrigatoria})
         .Servicos({.ExigeUsuarioESenha = true, .SenhaOpcional = true})
         .SenhaNoCabecalho()
         .AposCancelar(TAposCancelamento::Nenhuma)},
    {"SH3", proSH3, loABRASFv2, ve200,
     Escolhas{}
         .Consulta({.Pagina = true})
         .RpsV2({.NameSpaceDoServico = true,
                 .Competencia = FC::Data,
                 .ValorIss = OC::Obrigatoria,
                 .Aliquota = AL::Decimais4Obrigatoria})
         .Leitura({.IssRetidoDaDeclaracao = IRL::IssQuandoRetido})},
    {"SIAPNet", proSIAPNet, loABRASFv2, ve200,
     Escolhas{}
         .Envia(TCorpoEnvio::VersaoPrimeiro)
         .Lote(TFormaIdLote::lote)
         .RpsV2({.NameSpaceDoServico = true,
                 .IdRps = FI::rpsNumero,
                 .AtributosDeclaracao = AD::Id,
                 .AtributoRps = AR::Nenhum,
                 .Competencia = FC::Data,
                 .TributacaoComoTexto = true})},
    {"IPM", proIPM, loIPM, ve100,
     Escolhas{}
         .IdCancelamento(TIdCancelamento::Nenhum)
         .Cancela(CC::IPM)
         .CancelaPorGeracao()
         .Servicos({.ExigeUsuarioESenha = true,
                    .SemGrupo = kMensagemUnica,
                    .InclusaoRps = IR::Mensagem,
                    .UmRpsPorLote = true,
                    .EnvioSemConsultaSituacao = true,
                    .EnvioSemConsultaLote = true})
         .Leitura({.Retorno = LR::IPM})
         .AposCancelar(TAposCancelamento::Nenhuma)
         .AssinaRps("nfse", "nfse")
         .Assinatura({.InclusaoRpsAssinado = TInclusaoRpsAssinado::Mensagem})},
    {"Belford", proBelford, loABRASFv2, ve200,
     Escolhas{}.Lote(TFormaIdLote::lote).RpsV2({.AtributosDeclaracao = AD::Id, .Competencia = FC::Data})},
    {"ISSJoinville", proISSJoinville, loABRASFv2, ve200,
     Escolhas{}
         .Envia(TCorpoEnvio::ISSJoinville)
         .RpsV2({.AtributosDeclaracao = AD::Id,
                 .Competencia = FC::Data,
                 .TomadorServico = true,
                 .TomadorExterior = true,
                 .PaisDoTomador = PT::Nunca,
                 .InformacoesComplementares = true,
                 .Aliquota = AL::Decimais2,
                 .ItemLista = IL::SemZeroInicial})
         .Leitura({.NumeroRpsDaNota = true})
         .ListaNotas("nota", "nota_recebida", TXmlDaNota::ConteudoDoXml)
         .ListaPrevia(TNotaDaListaPrevia::ISSJoinville)},
    {"Asten", proAsten, loABRASFv2, ve200, Escolhas{}.RpsV2({.Competencia = FC::Data})},
    {"ELv2", proELv2, loABRASFv2, ve200,
     Escolhas{}.RpsV2({.Competencia = FC::Data,
                       .TomadorServico = true,
                       .PaisDoTomador = PT::Nunca,
                       .CepObrigatorio = true,
                       .InformacoesComplementares = true,
                       .Aliquota = AL::Decimais2})},
    {"Tiplanv2", proTiplanv2, loABRASFv2, ve200,
     Escolhas{}
         .RpsV2({.RpsSemAtributos = true,
                 .AtributosDeclaracao = AD::NameSpaceEId,
                 .AtributoRps = AR::Nenhum,
                 .Competencia = FC::Data})
         .Leitura({.ValoresDaNfse = true, .ProtocoloDasNotas = PN::DaPrimeiraNotaSeVazio})
         .AposCancelar(TAposCancelamento::Nenhuma)
         .NameSpacesDados(TNameSpacesDados::MensagemXsdEXsi)},
    {"Giss", proGiss, loABRASFv2, ve200,
     Escolhas{}
         .Lote(TFormaIdLote::lote)
         .RpsV2({.Competencia = FC::Data,
                 .TomadorVazio = TV::Nenhum,
                 .TomadorServico = true,
                 .PaisDoTomador = PT::Nunca,
                 .Aliquota = AL::Decimais2})},
    {"DeISS", proDeISS, loABRASFv2, ve200,
     Escolhas{}.RpsV2({.AtributosDeclaracao = AD::IdDec,
                       .Competencia = FC::Data,
                       .ValorIss = OC::Nenhuma,
                       .ValTotTributos = VT::Opcional,
                       .ValorIssDepois = OC::Opcional,
                       .Aliquota = AL::Decimais2,
                       .Descontos = DS::AmbosObrigatorios})},
    {"TcheInfov2", proTcheInfov2, loABRASFv2, ve200,
     Escolhas{}
         .RpsV2(
             {.Competencia = FC::Data, .TomadorServico = true, .PaisDoTomador = PT::Nunca, .Aliquota = AL::Decimais2})
         .Leitura({.SucessoPeloCodigo = true, .DataEmissao = DL::Data})
         .SenhaNoCabecalho()
         .AposCancelar(TAposCancelamento::Nenhuma)
         .Assinatura({.InclusaoRpsAssinado = TInclusaoRpsAssinado::RpsDoLayout})},
    {"DataSmart", proDataSmart, loABRASFv2, ve200,
     Escolhas{}
         .RpsV2({.Competencia = FC::Data})
         .Servicos({.MunicipioDoBanco = true})
         .Leitura({.IssRetidoDaDeclaracao = IRL::IssQuandoRetido})
         .ListaNotas("Nfse")},
    {"MetropolisWeb", proMetropolisWeb, loABRASFv1, ve100, Escolhas{}.SemVersaoNoLote()},
    {"Desenvolve", proDesenvolve, loABRASFv2, ve200,
     Escolhas{}.RpsV2({.AtributosDeclaracao = AD::Id,
                       .AtributoRps = AR::Nenhum,
                       .Competencia = FC::Data,
                       .Aliquota = AL::Decimais2Obrigatoria,
                       .CnaeObrigatorio = true})},
    {"Centi", proCenti, loABRASFv2, ve200,
     Escolhas{}
         .IdCancelamento(TIdCancelamento::Nenhum)
         .Moldura({.CancelamentoComVerificacao = true})
         .Consulta({.Pagina = true})
         .RpsV2({.AtributoRps = AR::IdDaDeclaracao,
                 .DataEmissaoComHora = true,
                 .Competencia = FC::DataHoraOpcional,
                 .CompetenciaDaEmissao = FC::Nenhuma,
                 .ValorIss = OC::Nenhuma,
                 .Aliquota = AL::Decimais2,
                 .Descontos = DS::SoIncondicionado})
         .Leitura({.IssRetidoCenti = true, .ValoresDaNfse = true})
         .GeracaoDeHomologacao()},
    {"RLZ", proRLZ, loABRASFv2, ve200,
     Escolhas{}
         .Consulta({.Faixa = true, .Pagina = true})
         .Lote(TFormaIdLote::lote)
         .RpsV2({.AtributosDeclaracao = AD::IdDec, .Competencia = FC::Data, .Aliquota = AL::Decimais2})
         .Leitura({.IssRetidoDaDeclaracao = IRL::IssQuandoRetido, .ValoresDaNfse = true})},
    {"SigCorp", proSigCorp, loABRASFv2, ve200,
     Escolhas{}
         .RpsV2({.AtributosDeclaracao = AD::IdDec,
                 .Competencia = FC::Data,
                 .DeducoesObrigatorias = true,
                 .RetencoesObrigatorias = true,
                 .OutrasRetencoes = OC::Obrigatoria,
                 .ValorIss = OC::Nenhuma,
                 .Aliquota = AL::Decimais2,
                 .Descontos = DS::AmbosObrigatorios})
         .Leitura({.CancelamentoMesPrimeiro = true,
                   .Link = "LinkNota",
                   .DataEmissao = DL::SigCorp,
                   .DataEmissaoRps = DL::SigCorp,
                   .Competencia = CL::AnoMes,
                   .TipoRpsFixo = true,
                   .IssRetidoDaNota = IRL::IssQuandoRetido,
                   .IssRetidoDaDeclaracao = IRL::IssQuandoRetido})},
    {"Giap", proGiap, loGiap, ve200,
     Escolhas{}
         .IdCancelamento(TIdCancelamento::Nenhum)
         .Cancela(CC::Giap)
         .Servicos(
             {.ExigeChaveAcesso = true,
              .GrupoSemNameSpace = Operacoes({LayNfseRecepcaoLote}),
              .SemGrupo = Operacoes({LayNfseConsultaLote, LayNfseConsultaSitLoteRps, LayNfseConsultaNfse,
                                     LayNfseConsultaNfseRps, LayNfseCancelaNfse, LayNfseGerar, LayNfseSubstituiNfse}),
              .InclusaoRps = IR::ComoEscrito,
              .ConsultaRpsPelasNotas = true})
         .Leitura({.Retorno = LR::Giap})
         .AssinaRps("nfe", "notaFiscal")
         .Assinatura({.InclusaoRpsAssinado = TInclusaoRpsAssinado::Mensagem})
         .NameSpacesDados(TNameSpacesDados::Mensagem)},
    {"AssessorPublico", proAssessorPublico, loAssessorPublico, ve100,
     Escolhas{}
         .Envia(TCorpoEnvio::AssessorPublico)
         .Cancela(CC::AssessorPublico)
         .Servicos({.SemGrupo = kMensagemUnica, .InclusaoRps = IR::SemDeclaracao})
         .Leitura({.Retorno = LR::AssessorPublico})
         .ListaNotas("NOTA", {}, TXmlDaNota::Inteira)},
    {"SigIss", proSigIss, loSigIss, ve100},
    {"Elotech", proElotech, loElotech, ve100,
     Escolhas{}.Leitura({.Cancelamento = RC::Elotech, .DataEmissao = DL::Data})},
    {"SilTecnologia", proSilTecnologia, loABRASFv1, ve100},
    {"iiBrasilv2", proiiBrasilv2, loABRASFv2, ve100,
     Escolhas{}
         .RpsV2({.RpsSemAtributos = true,
                 .AtributosDeclaracao = AD::Id,
                 .Competencia = FC::Data,
                 .TomadorServico = true,
                 .AtualizaTomador = true,
                 .PaisDoTomador = PT::Nunca,
                 .RegimeEspecial = false,
                 .OptanteEIncentivo = false,
                 .Aliquota = AL::Decimais2,
                 .Exigibilidade = EX::Nenhuma,
                 .MunicipioIncidencia = OC::Nenhuma})
         .Servicos({.ExigeChaveAcesso = true})
         .ListaRetorno(TRetornoDaLista::iiBrasil)
         .Integridade()},
    {"WEBFISCO", proWebFisco, loWebFisco, ve100,
     Escolhas{}
         .Cancela(CC::WebFisco)
         .Servicos({.SemGrupo = Operacoes({LayNfseGerar}), .InclusaoRps = IR::Mensagem})
         .ListaRetorno(TRetornoDaLista::WebFisco)
         .NameSpacesDados(TNameSpacesDados::MensagemECodificacao)},
    {"DSFSJC", proDSFSJC, loABRASFv1, ve100,
     Escolhas{}
         .SemGeracao()
         .RpsV1({.ValoresObrigatorios = true, .Aliquota = TAliquotaV1::Decimais4Obrigatoria})
         .Leitura({.Cancelamento = RC::DSFSJC})
         .DANFSe({.EmissaoComHora = true})
         .Reescreve(TReescritaMensagem::DSFSJC)
         // The batch's namespace is rewritten before it is signed: each RPS is signed again in it.
         .Assinatura({.RpsAssinadoNoLote = true})
         .Moldura(
             {.GrupoCancelamentoSemPrefixo = true, .DocCancelamentoSemPrefixo = true, .NameSpaceBarraUnica = true})},
    {"SimplISSv2", proSimplISSv2, loABRASFv2, ve200,
     Escolhas{}
         .ReescreveGeracao(TReescritaGeracao::RpsSemNameSpace)
         .Lote(TFormaIdLote::lote)
         .RpsV2({.AtributosDeclaracao = AD::IdDec,
                 .Competencia = FC::Data,
                 .RegimeEspecial = false,
                 .DeducoesObrigatorias = true,
                 .RetencoesObrigatorias = true,
                 .OutrasRetencoes = OC::Nenhuma,
                 .ValorIss = OC::Nenhuma,
                 .ValTotTributos = VT::ComOutrasRetencoes,
                 .ValorIssDepois = OC::Obrigatoria,
                 .Aliquota = AL::Decimais2Obrigatoria,
                 .Descontos = DS::AmbosObrigatorios,
                 .TributacaoComoTexto = true,
                 .CodigoPais = OC::Obrigatoria})
         .Leitura({.Competencia = CL::Data})
         .Assinatura({.InclusaoRpsAssinado = TInclusaoRpsAssinado::RpsDoLayout})},
    {"Lencois", proLencois, loLencois, ve110,
     Escolhas{}.Servicos({.SemGrupo = Operacoes({LayNfseGerar}), .InclusaoRps = IR::Mensagem})},
    {"geNFe", progeNFe, loABRASFv1, ve100, Escolhas{}.SemVersaoNoLote()},
    {"MegaSoft", proMegaSoft, loABRASFv2, ve200,
     Escolhas{}
         .Consulta({.RpsSoNumero = true})
         .RpsV2({.IdRps = FI::rpsNumero,
                 .AtributosDeclaracao = AD::Id,
                 .AtributoRps = AR::Nenhum,
                 .DataEmissaoComHora = true,
                 .CodigosRps = CR::SoNumero,
                 .Competencia = FC::Nenhuma,
                 .CompetenciaDaEmissao = FC::Nenhuma,
                 .ContatoDoTomador = false,
                 .CepAntesDoMunicipio = true,
                 .PaisDoTomador = PT::Nunca,
                 .RegimeEspecial = false,
                 .OptanteEIncentivo = false,
                 .RetencoesObrigatorias = true,
                 .OutrasRetencoes = OC::Nenhuma,
                 .ValorIss = OC::Nenhuma,
                 .Descontos = DS::SoIncondicionadoObrigatorio,
                 .ResponsavelRetencao = QR::Nunca,
                 .ItemLista = IL::Nenhum,
                 .TributacaoComoTexto = true,
                 .DiscriminacaoDepoisDoMunicipio = true,
                 .CodigoPais = OC::Nenhuma,
                 .Exigibilidade = EX::Nenhuma,
                 .MunicipioIncidencia = OC::Nenhuma})
         .Leitura({.ItemDaTributacao = true, .ValoresNfse = true})},
    {"ModernizacaoPublica", proModernizacaoPublica, loABRASFv2, ve200,
     Escolhas{}
         .Motivo(MC::MotivoCancelamento)
         .RpsV2({.AtributosDeclaracao = AD::Id,
                 .Competencia = FC::Data,
                 .PaisDoTomador = PT::SoExterior,
                 .Aliquota = AL::Decimais2Obrigatoria})},
    {"Siat", proSiat, loSiat, ve100, kSiat},
    {"SmarAPDv1", proSmarAPDv1, loABRASFv1, ve100,
     Escolhas{}.Lote(TFormaIdLote::lote).RpsV1({.IdRpsComPrefixo = true})},
    {"Futurize", proFuturize, loABRASFv2, ve200,
     Escolhas{}.RpsV2({.Competencia = FC::Data, .CompetenciaDaEmissao = FC::DataHoraOpcional})},
};
// LinhaDe checks a provider against QuantidadeProvedores and then indexes the array without
// another test. If the table were shorter than the enumeration, the last members would read past
// its end; here the build fails instead.
static_assert(std::size(kProvedores) == QuantidadeProvedores);

// Checks that each row's Provedor equals its index. The count alone would not notice two rows
// swapped: the ISSNet row is third, so its member must have the value 2, and putting it after
// WebISS would give each provider the other's layout and choices.
constexpr bool ProvedoresEmOrdem()
{
    for (size_t i = 0; i < std::size(kProvedores); ++i)
        if (int(kProvedores[i].Provedor) != int(i))
            return false;
    return true;
}
static_assert(ProvedoresEmOrdem(), "one row per provider, in member order");

// The rows registered at run time; a deque keeps every row and name where it was put.
struct TRegistrados
{
    // Taken shared by the lookups and exclusively by RegistrarProvedor. The fixed table needs no
    // lock because it is constant, so code that searches both should hold this one just for the
    // part over Linhas.
    std::shared_mutex Trava;
    // Owns the text that TLinhaProvedor::Nome views. A vector would move its strings when it grows
    // and leave the views of short names dangling; appending to a deque does not move the elements
    // already there.
    std::deque<std::string> Nomes;
    // The position of a row is the provider's value minus QuantidadeProvedores. Rows must
    // therefore be appended at the end and never erased or reordered, or values already given out
    // would mean other providers.
    std::deque<TLinhaProvedor> Linhas;
};

TRegistrados &Registrados()
{
    // A local static is built on the first call, and the language makes that construction
    // thread-safe. It also means a registration made while another source file's globals are being
    // initialised finds the lists ready.
    static TRegistrados r;
    return r;
}

// Turns a provider's value into its row, or null when no row has it. The other functions rely on
// the null to choose their own fallback: an empty name, loNone, ve100 or the choices of Nenhum.
const TLinhaProvedor *LinhaDe(TnfseProvedor p)
{
    // The fixed providers are answered before the lock is taken, so the common case costs one
    // comparison and an index. The test for negative values has to come first, because the value
    // is then used as an index.
    if (int(p) >= 0 && int(p) < QuantidadeProvedores)
        return &kProvedores[p];
    TRegistrados &r = Registrados();
    std::shared_lock trava(r.Trava);
    // The first registered provider has the value QuantidadeProvedores and gives 0, the third
    // gives 2. A negative value wraps to a very large number here, which does no harm, because the
    // next line tests the value itself before it uses i.
    const size_t i = size_t(int(p) - QuantidadeProvedores);
    // The lock ends with the function while the pointer goes on being used. That works because
    // rows are never removed and appending to a deque leaves the address of existing rows
    // unchanged.
    return int(p) >= QuantidadeProvedores && i < r.Linhas.size() ? &r.Linhas[i] : nullptr;
}

// A code table whose length is part of its type. The number must match the rows written: more rows
// than N do not compile, while fewer leave value-initialised entries at the end that a lookup
// would also see.
template <class E, size_t N>
using Tabela = std::array<TCodigoEnum<E>, N>;

// Writing direction of the code tables. The table is turned into a span explicitly, since template
// deduction would not convert the array by itself, and tables of different lengths then share one
// lookup.
template <class E, size_t N>
std::string ParaTexto(E t, const Tabela<E, N> &tabela)
{
    return EnumeradoToStr(t, std::span<const TCodigoEnum<E>>(tabela));
}

// Reading direction of the code tables. The answer comes with ok, and callers must look at it
// before trusting the value, because a code that is not in the table still yields some member.
template <class E, size_t N>
E ParaValor(bool &ok, std::string_view s, const Tabela<E, N> &tabela)
{
    return StrToEnumerado(ok, s, std::span<const TCodigoEnum<E>>(tabela));
}

constexpr Tabela<TnfseStatusRPS, 2> kStatusRPS{{{"1", srNormal}, {"2", srCancelado}}};
// The codes start at 1 and the members at 0, so a code is the member's value plus one.
// ExigibilidadeISSToDescricao depends on the same order, as it takes its caption by the member's
// value.
constexpr Tabela<TnfseExigibilidadeISS, 8> kExigibilidade{{{"1", exiExigivel},
                                                           {"2", exiNaoIncidencia},
                                                           {"3", exiIsencao},
                                                           {"4", exiExportacao},
                                                           {"5", exiImunidade},
                                                           {"6", exiSuspensaDecisaoJudicial},
                                                           {"7", exiSuspensaProcessoAdministrativo},
                                                           {"8", exiISSFixo}}};
// Here the code is the member's own value written in decimal, from 0 to 14. The captions in
// RegimeEspecialTributacaoToDescricao begin with the same numbers, so a new regime needs a row
// here and a caption there.
constexpr Tabela<TnfseRegimeEspecialTributacao, 15> kRegime{{{"0", retNenhum},
                                                             {"1", retMicroempresaMunicipal},
                                                             {"2", retEstimativa},
                                                             {"3", retSociedadeProfissionais},
                                                             {"4", retCooperativa},
                                                             {"5", retMicroempresarioIndividual},
                                                             {"6", retMicroempresarioEmpresaPP},
                                                             {"7", retLucroReal},
                                                             {"8", retLucroPresumido},
                                                             {"9", retSimplesNacional},
                                                             {"10", retImune},
                                                             {"11", retEmpresaIndividualRELI},
                                                             {"12", retEmpresaPP},
                                                             {"13", retMicroEmpresario},
                                                             {"14", retOutros}}};
constexpr Tabela<TnfseSimNao, 2> kSimNao{{{"1", snSim}, {"2", snNao}}};
// "N" first: an unknown letter reads as no.
constexpr Tabela<TnfseSimNao, 2> kSimNaoInFisc{{{"N", snNao}, {"S", snSim}}};
// Code 0 stands last although it is the smallest: the order of the rows is that of the lookup, not
// of the codes. Moving trNone to the front would change which row is met first.
constexpr Tabela<TnfseTipoRPS, 4> kTipoRPS{{{"1", trRPS}, {"2", trNFConjugada}, {"3", trCupom}, {"0", trNone}}};
// Used for reading alone, through StrToSituacaoLoteRPS: the situation of a batch comes from the
// provider and is not written by this code.
constexpr Tabela<TnfseSituacaoLoteRPS, 4> kSituacaoLote{
    {{"1", slrNaoRecibo}, {"2", slrNaoProcessado}, {"3", slrProcessadoErro}, {"4", slrProcessadoSucesso}}};
// Debit before credit in both forms of the payment condition, unlike the enumeration.
constexpr Tabela<TnfseCondicaoPagamento, 5> kCondicao{{{"A_VISTA", cpAVista},
                                                       {"NA_APRESENTACAO", cpNaApresentacao},
                                                       {"A_PRAZO", cpAPrazo},
                                                       {"CARTAO_DEBITO", cpCartaoDebito},
                                                       {"CARTAO_CREDITO", cpCartaoCredito}}};
// The numeric form used by CondicaoToStrPublica, while kCondicao has the words. The members are
// the same in both, so cpCartaoDebito is \"4\" here and \"CARTAO_DEBITO\" there; a new condition
// has to be added to both.
constexpr Tabela<TnfseCondicaoPagamento, 5> kCondicaoPublica{
    {{"1", cpAVista}, {"2", cpNaApresentacao}, {"3", cpAPrazo}, {"4", cpCartaoDebito}, {"5", cpCartaoCredito}}};
constexpr Tabela<TnfseSituacaoTributaria, 3> kSituacaoTributaria{
    {{"1", stRetencao}, {"2", stNormal}, {"3", stSubstituicao}}};
// Centi's codes are one lower than the common ones, so the same text has two meanings: \"1\" is
// stNormal here and stRetencao in kSituacaoTributaria. This is why StrToSituacaoTributaria needs
// to know the provider.
constexpr Tabela<TnfseSituacaoTributaria, 3> kSituacaoTributariaCenti{
    {{"0", stRetencao}, {"1", stNormal}, {"2", stSubstituicao}}};
// The empty text is a provider that withholds nothing, and a match.
constexpr Tabela<TnfseResponsavelRetencao, 3> kResponsavel{{{"1", ptTomador}, {"2", rtPrestador}, {"", rtPrestador}}};
// The same codes without the empty one, for writing. It is separate from kResponsavel because
// there rtPrestador has two texts, and a message needs the one that says something.
constexpr Tabela<TnfseResponsavelRetencao, 2> kResponsavelTexto{{{"1", ptTomador}, {"2", rtPrestador}}};
constexpr Tabela<TnfseTEmissao, 2> kTipoEmissao{{{"N", teNormalNFSe}, {"C", teContigenciaNFSe}}};
constexpr Tabela<TnfseTEmpreitadaGlobal, 2> kEmpreitada{{{"1", EgConstrucaoCivil}, {"2", EgOutros}}};
constexpr Tabela<TnfseFrete, 2> kFrete{{{"0", tfPrestador}, {"1", tfTomador}}};
// The letters come in pairs, inside and outside the municipality: T and F, A and B, M and N, X and
// V. P, for exported services, has no pair.
constexpr Tabela<TnfseTTributacaoRPS, 9> kTributacaoRPS{{{"T", ttTribnoMun},
                                                         {"F", ttTribforaMun},
                                                         {"A", ttTribnoMunIsento},
                                                         {"B", ttTribforaMunIsento},
                                                         {"M", ttTribnoMunImune},
                                                         {"N", ttTribforaMunImune},
                                                         {"X", ttTribnoMunSuspensa},
                                                         {"V", ttTribforaMunSuspensa},
                                                         {"P", ttExpServicos}}};
constexpr Tabela<TnfseCanhoto, 3> kCanhoto{{{"0", tcNenhum}, {"1", tcCabecalho}, {"2", tcRodape}}};
// The codes are two-character texts and not numbers: \"00\" is regMovimento, whereas the empty
// text is regNenhum. Treating them as integers would lose the leading zero and merge those two
// cases. The gaps, such as 01 and 05, have no member.
constexpr Tabela<TnfseRegRec, 10> kRegRec{{{"", regNenhum},
                                           {"00", regMovimento},
                                           {"02", regCancelado},
                                           {"03", regIsento},
                                           {"04", regImune},
                                           {"07", regNaoIncidencia},
                                           {"08", regEstimativa},
                                           {"09", regSocLiberal},
                                           {"11", regSimplesNacional},
                                           {"12", regMEI}}};
// Follows kRegRec's convention: an empty text for no choice and \"00\" for the normal form. The
// same digits mean different things in the two tables, for example \"04\" is frmFixoAnual here and
// regImune there, so they must not be merged.
constexpr Tabela<TnfseFrmRec, 8> kFrmRec{{{"", frmNenhum},
                                          {"00", frmNormal},
                                          {"01", frmRetidoNaFonte},
                                          {"03", frmSimplesNacional},
                                          {"04", frmFixoAnual},
                                          {"05", frmSemRecolhimento},
                                          {"06", frmDevidoOutroMunicipio},
                                          {"07", frmFixoMensal}}};
constexpr Tabela<TOperacao, 5> kOperacao{{{"A", toSemDeducao},
                                          {"B", toComDeducaoMateriais},
                                          {"C", toImuneIsenta},
                                          {"D", toDevolucaoSimplesRemessa},
                                          {"J", toIntermediacao}}};
// Not in alphabetical order, so a search has to go through the rows and cannot assume sorted
// letters. N and T also occur in kTributacaoRPS with other meanings; the two belong to different
// enumerations and layouts.
constexpr Tabela<TTributacao, 9> kTributacao{{{"C", ttIsentaISS},
                                              {"E", ttNaoIncidencianoMunic},
                                              {"F", ttImune},
                                              {"K", ttExigibilidadeSusp},
                                              {"N", ttNaoTributavel},
                                              {"T", ttTributavel},
                                              {"G", ttTributavelFixo},
                                              {"H", ttTributavelSN},
                                              {"M", ttMEI}}};
constexpr Tabela<TUnidade, 2> kUnidade{{{"1", tuHora}, {"2", tuQtde}}};
// The texts carry two decimals, while VersaoNFSeToDbl gives the same versions as numbers. A new
// version needs a row here, a case there and a change of the count from 3.
constexpr Tabela<TVersaoNFSe, 3> kVersao{{{"1.00", ve100}, {"1.10", ve110}, {"2.00", ve200}}};

// Ties an operation to its service name, its schema and the caption shown to the user, so that the
// four lookups over kOperacoes agree about an operation.
struct TLinhaOperacao
{
    TLayOutNFSe Operacao;
    std::string_view Servico;
    // Several operations share a schema: both batch sends and the generation use schNFSe, and the
    // four queries use schConsNFSe. For that reason an operation cannot be found from its schema.
    TSchemaNFSe Schema;
    std::string_view Descricao;
};
// Searched by value, never indexed, so the rows may stand in any order. An operation without a row
// gets an empty name and an empty description, and schErro as its schema.
constexpr TLinhaOperacao kOperacoes[] = {
    {LayNfseRecepcaoLote, "NfseRecepcaoLote", schNFSe, "Enviar Lote"},
    {LayNfseConsultaLote, "NfseConsultaLote", schConsNFSe, "Consultar Lote"},
    {LayNfseConsultaNfseRps, "NfseConsultaNfseRps", schConsNFSe, "Consultar NFS-e por RPS"},
    {LayNfseConsultaSitLoteRps, "NfseConsultaSitLoteRps", schConsNFSe, "Consultar Situação do Lote"},
    {LayNfseConsultaNfse, "NfseConsultaNfse", schConsNFSe, "Consultar NFS-e"},
    {LayNfseCancelaNfse, "NfseCancelaNfse", schCancNFSe, "Cancelar NFS-e"},
    {LayNfseGerar, "NfseGerar", schNFSe, "Gerar"},
    {LayNfseRecepcaoLoteSincrono, "NfseRecepcaoLoteSincrono", schNFSe, "Enviar Lote - Síncrono"},
    {LayNfseSubstituiNfse, "NfseSubstituiNfse", schSubNFSe, "Substituir NFS-e"},
    {LayNfseAbrirSessao, "NfseAbrirSessao", schAbrirSessao, "Abrir Sessão"},
    {LayNfseFecharSessao, "NfseFecharSessao", schFecharSessao, "Fechar Sessão"},
};

// Indexed by the TLayOutXML value in LayOutXMLToStr, so the names must stand in member order.
// Inserting a layout in the middle of the enumeration means inserting its name at the same place
// here.
constexpr std::string_view kNomesLayout[] = {
    "None",   "ABRASFv1",        "ABRASFv2", "EGoverneISS", "EL",       "Equiplano", "Infisc",
    "ISSDSF", "Governa",         "SP",       "CONAM",       "Agili",    "SMARAPD",   "IPM",
    "Giap",   "AssessorPublico", "SigIss",   "Elotech",     "WebFisco", "Lencois",   "Siat"};
// Catches a layout added without a name, or a name without a layout, as long as loSiat is the last
// member. It compares the count alone: two names swapped would pass. A layout added after loSiat
// has to replace it here and in LayOutXMLToStr.
static_assert(std::size(kNomesLayout) == loSiat + 1);

// Also indexed by member value, with Erro at 0, which is the answer for an operation without a
// schema. SchemaNFSeToStr takes schFecharSessao as the last valid position, so these names must
// reach exactly that far.
constexpr std::string_view kNomesSchema[] = {"Erro",    "NFSe",        "ConsNFSe",    "CancNFSe",
                                             "SubNFSe", "AbrirSessao", "FecharSessao"};

// The natures' codes are the numbers in their names, in member order.
constexpr int kNaturezas[] = {
    0,   1,   2,   3,   4,   5,   6,   7,   8,   9,   10,  11,  12,  13,  14,  15,  50,  51,  52,  53,  54,  55,  56,
    57,  58,  59,  60,  61,  62,  63,  64,  65,  66,  67,  68,  69,  70,  71,  72,  78,  79,  101, 102, 103, 104, 105,
    106, 107, 108, 109, 110, 111, 112, 113, 114, 115, 116, 117, 121, 201, 301, 501, 511, 512, 515, 521, 522, 539, 541,
    549, 551, 601, 611, 612, 613, 615, 621, 622, 701, 711, 712, 901, 902, 911, 912, 921, 931, 951, 952, 971, 981, 991};
// The array maps a member's position to its code, and the two differ once the codes jump: 15 is at
// position 15, but 50 is at 16 and 51 at 17. The assertion guards the count, so a new nature must
// also be put at the same place as its member.
static_assert(std::size(kNaturezas) == no991 + 1);

// The IBGE list with the Treasury's SIAFI codes and the federal service list (LC 116/2003 as amended), made by
// scripts/nfse-tabelas.py from the copies in official/lists; both ascending by key.
struct TLinhaCidade
{
    // The sort key for AcharCidade. Its digits above the last five are the state's code, which
    // CodCidadeToCidade uses to add the state's letters.
    int Ibge;
    std::string_view Nome;
    int Siafi; // 0: the municipality has no SIAFI code
};
// The rows must be ascending by Ibge, since AcharCidade does a binary search: a row out of place
// could make not just itself but other cities impossible to find. Regenerate the included list
// instead of editing it by hand.
constexpr TLinhaCidade kCidades[] = {
#include "pnfsCidades.inc"
};

// Codes some municipal layouts still send for a few cities; they are no IBGE codes and have no SIAFI code.
struct TCodigoEspecial
{
    int Codigo;
    // Holds the state as well as the name, unlike TLinhaCidade::Nome. The state cannot be computed
    // from these codes: 25300 / 100000 is 0 and 530020 / 100000 is 5, neither of which is the
    // state shown.
    std::string_view Texto;
};
// Few enough to be searched one by one. CodCidadeToCidade looks here before the main list, and
// CodCidadeToCodSiafi does not look here at all, since these codes have no SIAFI equivalent.
constexpr TCodigoEspecial kCodigosEspeciais[] = {
    {25300, "Goiânia/GO"},
    {28800, "Trindade/GO"},
    {33800, "Aparecida de Goiânia/GO"},
    {530020, "Brazlandia/DF"},
};

struct TLinhaServico
{
    int Codigo;
    std::string_view Descricao;
};
// Ascending by Codigo, as CodigoToDesc's binary search requires. The codes are integers, so a code
// loses its punctuation and leading zeros on the way into this table.
constexpr TLinhaServico kServicos[] = {
#include "pnfsServicos.inc"
};

// The upper limit of the reverse table in CodSiafiToCodCidade, which has one slot for each number
// from 0 up to it. A city with a higher code would be left out of that table and answered with -1,
// so raise this if the list ever gains one.
constexpr int kMaiorSiafi = 9997;

// Finds a city by its IBGE code, or gives null. The pointer is into the constant table, so it
// stays valid for the whole run and nobody has to free it.
const TLinhaCidade *AcharCidade(int CodCidade)
{
    // Stops at the first row whose code is not below the one asked for, which is the city itself
    // or the place where it would be.
    const auto it = std::lower_bound(std::begin(kCidades), std::end(kCidades), CodCidade,
                                     [](const TLinhaCidade &c, int codigo) { return c.Ibge < codigo; });
    // The end must be tested before the row is read: a code above the last city stops at the end,
    // where there is no row. The equality then turns down a code that falls between two cities.
    return it != std::end(kCidades) && it->Ibge == CodCidade ? it : nullptr;
}

} // namespace

// ----- providers -----------------------------------------------------------------------------------------------

TnfseProvedor StrToProvedor(bool &ok, std::string_view s)
{
    {
        // The inner block ends the shared lock as soon as the registered rows have been searched;
        // the fixed table that follows needs none. The order of the two searches does not change
        // the answer, because RegistrarProvedor refuses names the fixed table already has.
        TRegistrados &r = Registrados();
        std::shared_lock trava(r.Trava);
        for (const auto &linha : r.Linhas)
            if (SameCodeText(s, linha.Nome))
            {
                ok = true;
                return linha.Provedor;
            }
    }
    for (const auto &linha : kProvedores)
        if (SameCodeText(s, linha.Nome))
        {
            ok = true;
            return linha.Provedor;
        }
    // proNenhum is also the proper answer for the name \"Nenhum\", which comes back with ok true.
    // A caller has to look at ok, not at the value, to tell an unknown name from that one.
    ok = false;
    return proNenhum;
}

// Adds a provider at run time, or replaces the data of one added before, and returns its value.
// The name is copied and so is the set of choices, so the caller's objects need not outlive the
// call. From then on the provider works in StrToProvedor and in the lookups that go through
// LinhaDe.
TnfseProvedor RegistrarProvedor(std::string_view Nome, TLayOutXML Layout, TVersaoNFSe Versao,
                                const TEscolhasProvedor &Escolhas)
{
    // Done before the lock, since the table is constant, and before anything is changed, so a
    // refused name leaves no trace. Without this test StrToProvedor, which looks at the registered
    // rows first, would give the new row for a built-in name.
    for (const auto &linha : kProvedores)
        if (SameCodeText(Nome, linha.Nome))
            throw std::invalid_argument("O provedor " + std::string(Nome) + " já está na tabela.");
    TRegistrados &r = Registrados();
    // Held from the search to the insertion. Were it released in between, two threads could both
    // fail to find the same name and add it twice, or compute the same new value for two
    // providers.
    std::unique_lock trava(r.Trava);
    for (auto &linha : r.Linhas)
        if (SameCodeText(Nome, linha.Nome))
        {
            // A repeated name updates its row in place and keeps its value, so values handed out
            // earlier now lead to the new layout, version and choices. The old choices are
            // replaced as a whole, not merged with the new ones.
            linha.Layout = Layout;
            linha.Versao = Versao;
            linha.Escolhas = Escolhas;
            return linha.Provedor;
        }
    // The next free value follows from the number of rows: with two providers registered, the
    // third gets QuantidadeProvedores + 2. This is the inverse of the subtraction in LinhaDe, and
    // both depend on rows never being removed.
    const auto valor = TnfseProvedor(QuantidadeProvedores + int(r.Linhas.size()));
    // The name is first stored in Nomes, and the row takes its view from that stored string, not
    // from the argument, whose text may vanish after the call. The list in braces is evaluated
    // from left to right and the row is appended last.
    r.Linhas.push_back({r.Nomes.emplace_back(Nome), valor, Layout, Versao, Escolhas});
    return valor;
}

std::string ProvedorToStr(TnfseProvedor p)
{
    const TLinhaProvedor *linha = LinhaDe(p);
    // An unknown value gives an empty text. This differs from proNenhum, which has a row and gives
    // \"Nenhum\".
    return linha ? std::string(linha->Nome) : std::string();
}

TLayOutXML ProvedorToLayoutXML(TnfseProvedor p)
{
    const TLinhaProvedor *linha = LinhaDe(p);
    return linha ? linha->Layout : loNone;
}

// Returns a reference into the tables, never null, so callers can read a choice without a test.
// For a registered provider the reference is to the row itself, and a later registration under the
// same name changes what it shows.
const TEscolhasProvedor &EscolhasDoProvedor(TnfseProvedor p)
{
    const TLinhaProvedor *linha = LinhaDe(p);
    // A value without a row behaves as Nenhum, whose choices switch off cancellation,
    // substitution, generation and the synchronous send. The index is valid because proNenhum is
    // the first row, as the order check proves.
    return linha ? linha->Escolhas : kProvedores[proNenhum].Escolhas;
}

TVersaoNFSe ProvedorToVersaoNFSe(TnfseProvedor p)
{
    const TLinhaProvedor *linha = LinhaDe(p);
    // ve100 is a fallback as well as a real version, so this answer alone does not tell that the
    // provider is unknown; ProvedorToStr does, with its empty text.
    return linha ? linha->Versao : ve100;
}

TVersaoNFSe StrToVersaoNFSe(bool &ok, std::string_view s)
{
    return ParaValor(ok, s, kVersao);
}

double VersaoNFSeToDbl(TVersaoNFSe v)
{
    // There is no default label, so a compiler that warns about unhandled members can point here
    // when a version is added.
    switch (v)
    {
    case ve100: return 1.0;
    case ve110: return 1.1;
    case ve200: return 2.0;
    }
    // Reached just by a value outside the enumeration, for example one cast from an integer. 0
    // cannot be mistaken for a version, since the lowest is 1.0.
    return 0;
}

std::string LayOutXMLToStr(TLayOutXML l)
{
    // Both ends are tested because the value is used as an index and an enumeration variable can
    // hold a number that is no member. The upper end is loSiat, the same limit the assertion on
    // kNomesLayout uses.
    return int(l) >= 0 && int(l) <= loSiat ? std::string(kNomesLayout[l]) : std::string();
}

// ----- model codes ---------------------------------------------------------------------------------------------

#define PNFS_PAR(E, ToStr, StrTo, Tab)                                                                                 \
    std::string ToStr(E t)                                                                                             \
    {                                                                                                                  \
        return ParaTexto(t, Tab);                                                                                      \
    }                                                                                                                  \
    E StrTo(bool &ok, std::string_view s)                                                                              \
    {                                                                                                                  \
        return ParaValor(ok, s, Tab);                                                                                  \
    }

// Each line defines two functions, member to text and text to member, over the same table, so that
// writing and reading cannot disagree. Types that use one direction, or different tables for the
// two, have their functions written out below.
PNFS_PAR(TnfseStatusRPS, StatusRPSToStr, StrToStatusRPS, kStatusRPS)
PNFS_PAR(TnfseExigibilidadeISS, ExigibilidadeISSToStr, StrToExigibilidadeISS, kExigibilidade)
PNFS_PAR(TnfseRegimeEspecialTributacao, RegimeEspecialTributacaoToStr, StrToRegimeEspecialTributacao, kRegime)
PNFS_PAR(TnfseSimNao, SimNaoToStr, StrToSimNao, kSimNao)
PNFS_PAR(TnfseSimNao, SimNaoInFiscToStr, StrToSimNaoInFisc, kSimNaoInFisc)
PNFS_PAR(TnfseTipoRPS, TipoRPSToStr, StrToTipoRPS, kTipoRPS)
PNFS_PAR(TnfseCondicaoPagamento, CondicaoToStr, StrToCondicao, kCondicao)
PNFS_PAR(TnfseTTributacaoRPS, TTributacaoRPSToStr, StrToTTributacaoRPS, kTributacaoRPS)
PNFS_PAR(TOperacao, OperacaoToStr, StrToOperacao, kOperacao)
PNFS_PAR(TTributacao, TributacaoToStr, StrToTributacao, kTributacao)
PNFS_PAR(TUnidade, TUnidadeToStr, StrToTUnidade, kUnidade)
#undef PNFS_PAR

std::string NaturezaOperacaoToStr(TnfseNaturezaOperacao t)
{
    // The value is a position in kNaturezas and not the code itself: position 17 gives \"51\".
    // Converting the value straight to text would send the wrong nature from 50 on.
    return int(t) >= 0 && int(t) <= no991 ? std::to_string(kNaturezas[t]) : std::string();
}

// Compares text with text, so the code must be written exactly as the number prints: \"51\"
// matches, whereas \"051\" or a code with a blank does not. The result is the position in
// kNaturezas, the reverse of NaturezaOperacaoToStr.
TnfseNaturezaOperacao StrToNaturezaOperacao(bool &ok, std::string_view s)
{
    for (size_t i = 0; i < std::size(kNaturezas); ++i)
        if (s == std::to_string(kNaturezas[i]))
        {
            ok = true;
            return TnfseNaturezaOperacao(i);
        }
    ok = false;
    // no0 is also what the valid code \"0\" gives, with ok true. The flag is the one thing that
    // tells the two apart.
    return no0;
}

std::string LayOutNFSeToServico(TLayOutNFSe t)
{
    for (const auto &linha : kOperacoes)
        if (linha.Operacao == t)
            return std::string(linha.Servico);
    return {};
}

TLayOutNFSe ServicoToLayOutNFSe(bool &ok, std::string_view s)
{
    for (const auto &linha : kOperacoes)
        if (SameCodeText(s, linha.Servico))
        {
            ok = true;
            return linha.Operacao;
        }
    ok = false;
    // The fallback is a real operation, the batch send, so a caller that ignores ok would go on
    // with a send. Test ok before using the result.
    return LayNfseRecepcaoLote;
}

std::string LayOutNFSeToDescricao(TLayOutNFSe t)
{
    for (const auto &linha : kOperacoes)
        if (linha.Operacao == t)
            return std::string(linha.Descricao);
    return {};
}

TSchemaNFSe LayOutNFSeToSchema(TLayOutNFSe t)
{
    for (const auto &linha : kOperacoes)
        if (linha.Operacao == t)
            return linha.Schema;
    // schErro says that the operation has no schema of its own here. SchemaNFSeToStr turns it into
    // \"Erro\", a name like the others, so test for the member before building anything from the
    // text.
    return schErro;
}

std::string SchemaNFSeToStr(TSchemaNFSe t)
{
    // The empty text is for values outside the enumeration. schErro is inside it and gives
    // \"Erro\".
    return int(t) >= 0 && int(t) <= schFecharSessao ? std::string(kNomesSchema[t]) : std::string();
}

std::string ResponsavelRetencaoToStr(TnfseResponsavelRetencao t)
{
    // The reading table's empty code is no text to write: rtPrestador writes "2".
    return ParaTexto(t, kResponsavelTexto);
}

TnfseResponsavelRetencao StrToResponsavelRetencao(bool &ok, std::string_view s)
{
    // Reads with the table that has the extra empty code, so a missing element gives rtPrestador
    // with ok true. Writing that back gives \"2\", so an empty text does not survive a round trip
    // as empty.
    return ParaValor(ok, s, kResponsavel);
}

// Writes numbers where CondicaoToStr writes words, for the layout that wants them: cpAPrazo gives
// \"3\" instead of \"A_PRAZO\". There is no reader for the numeric form here.
std::string CondicaoToStrPublica(TnfseCondicaoPagamento t)
{
    return ParaTexto(t, kCondicaoPublica);
}

std::string SituacaoTributariaToStr(TnfseSituacaoTributaria t)
{
    // Uses the common codes and takes no provider, so stRetencao gives \"1\". Centi's shifted
    // codes are known to StrToSituacaoTributaria alone.
    return ParaTexto(t, kSituacaoTributaria);
}

std::string TipoEmissaoToStr(TnfseTEmissao t)
{
    return ParaTexto(t, kTipoEmissao);
}

std::string EmpreitadaGlobalToStr(TnfseTEmpreitadaGlobal t)
{
    return ParaTexto(t, kEmpreitada);
}

std::string TipoFreteToStr(TnfseFrete t)
{
    return ParaTexto(t, kFrete);
}

std::string TCanhotoToStr(TnfseCanhoto t)
{
    return ParaTexto(t, kCanhoto);
}

std::string TRegRecToStr(TnfseRegRec t)
{
    return ParaTexto(t, kRegRec);
}

std::string TFrmRecToStr(TnfseFrmRec t)
{
    return ParaTexto(t, kFrmRec);
}

TnfseSituacaoLoteRPS StrToSituacaoLoteRPS(bool &ok, std::string_view s)
{
    return ParaValor(ok, s, kSituacaoLote);
}

TnfseSituacaoTributaria StrToSituacaoTributaria(bool &ok, std::string_view s, TnfseProvedor Provedor)
{
    // For the text \"1\", Centi gives stNormal and the others stRetencao; \"0\" is known to Centi
    // alone and \"3\" to the others alone. Both tables have the same type, which is what allows a
    // single expression here.
    return Provedor == proCenti ? ParaValor(ok, s, kSituacaoTributariaCenti) : ParaValor(ok, s, kSituacaoTributaria);
}

// ----- captions of the printed document (DANFSe) --------------------------------------------------------------

std::string NaturezaOperacaoToDescricao(TnfseNaturezaOperacao t, TnfseProvedor Provedor)
{
    // A caption with its member. The list is sparse, so it is searched and not indexed as the
    // shorter caption lists below are.
    struct TLegenda
    {
        TnfseNaturezaOperacao Natureza;
        std::string_view Texto;
    };
    // Letter for letter as the municipal layouts print them; the number is the provider's code, not the member's.
    static constexpr TLegenda kLegendas[] = {
        {no1, "1 - Tributação no município"},
        {no2, "2 - Tributação fora do município"},
        {no3, "3 - Isenção"},
        {no4, "4 - Imune"},
        {no5, "5 - Exigibilidade susp. por decisão judicial"},
        {no6, "6 - Exigibilidade susp. por proced. adm."},
        {no51, "5.1 - Tributacao No Municipio com retenção de ISS"},
        {no52, "9 - Tributacao No Municipio Sem Retenção de ISS"},
        {no58, "5.8 - Não tributável"},
        {no59, "7 - Simples Nacional (Dentro Estado)"},
        {no61, "6.1 - Tributacao No Municipio Com Retenção de ISS"},
        {no62, "6.2 - Tributacao No Municipio Sem Retenção de ISS"},
        {no63, "6.3 - Tributação fora do municipio com retenção de ISS"},
        {no64, "6.4 - Tributacao fora do municipio sem retenção de ISS"},
        {no68, "6.8 - Não tributável"},
        {no69, "8 - Simples Nacional (Fora Estado)"},
        {no78, "7.8 - Não tributável"},
        {no79, "7.9 - Imposto recolhido pelo regime único de arrecadação"},
        {no101, "101 - ISS devido no município"},
        {no103, "103 - ISENTO"},
        {no106, "106 - ISS FIXO"},
        {no111, "111 - ISS devido para outro município"},
        {no112, "112 - ISS NÃO TRIBUTÁVEL"},
        {no114, "104 - ISS devido para origem prestado outro Município"},
        {no121, "121 - ISS Fixo (Sociedade de Profissionais)"},
        {no201, "201 - ISS retido pelo tomador ou intermediário do serviço"},
        {no301, "301 - Operação imune, isenta ou não tributada"},
        {no501, "501 - ISS devido no município (Simples Nacional)"},
        {no511, "511 - Prestação de serviço no município - iss mensal sem retenção na fonte"},
        {no512, "512 - Prestação de serviço no município - iss mensal com retenção na fonte"},
        {no515, "515 - Prestação de serviço iss distribuido por rateio com retenção na fonte"},
        {no521, "521 - Construção civil - no município - iss mensal sem retenção na fonte"},
        {no522, "522 - Construção civil - no município - iss mensal com retenção na fonte"},
        {no539, "539 - Prestacao de serviço - recolhimento antecipado"},
        {no541, "541 - MEI (Simples Nacional)"},
        {no549, "549 - Prestacao de serviço - isento ou imune - nao tributavel"},
        {no601, "601 - ISS retido pelo tomador ou intermediário do serviço (Simples Nacional)"},
        {no611, "611 - Prestação de serviço em outro município - iss mensal sem retenção na fonte"},
        {no612, "612 - Prestação de serviço em outro município - iss mensal com retenção na fonte"},
        {no613, "613 - Prestação de serviço em outro município - iss mensal devido no local da prestaçâo"},
        {no615, "615 - Prestação de serviço em outro município - devido em outro município - semretenção na fonte"},
        {no621, "621 - Construção civil - outro município - iss mensal sem retenção na fonte"},
        {no622, "622 - Construção civil - em outro município - iss mensal com retenção na fonte"},
        {no701, "701 - Operação imune, isenta ou não tributada (Simples Nacional)"},
        {no711, "711 - Prestação de serviço para o exterior - iss mensal sem retenção na fonte"},
        {no712, "712 - Prestação de serviço para o exterior - iss mensal com retenção na fonte"},
        {no901, "901 - ISS retido ou sujeito à substituição tributária devido no município"},
        {no902, "902 - ISS retido ou sujeito à substituição tributária devido para outro município"},
        {no911, "911 - Prestação de serviço não enquadrada nas situações anteriores - sem retenção"},
        {no912, "912 - Prestação de serviço não enquadrada nas situações anteriores - com retenção"},
        {no921, "921 - ISS a ser recolhido pelo prestador do serviço"},
        {no931, "931 - Serviço imune, isento ou não tributado"},
        {no951, "951 - ISS retido ou sujeito à substituição tributária no município (prestador optante pelo Simples "
                "Nacional)"},
        {no952, "952 - ISS retido ou sujeito à substituição tributária, devido para outro município (prestador optante "
                "pelo Simples"},
        {no971, "971 - ISS a ser recolhido pelo prestador do serviço (prestador optante pelo Simples Nacional)"},
        {no981, "981 - Serviço imune, isento ou não tributado (prestador optante pelo Simples Nacional)"},
        {no991, "991 - Nota Fiscal de Serviços Avulsa (ISS pago antecipadamente pelo prestador)"},
    };
    // Must come before the search: the list has a general caption for no511, which would otherwise
    // be returned for Publica too. The case changes the printed caption alone; the code sent
    // remains 511.
    if (t == no511 && Provedor == proPublica)
        return "511 - ISS devido para outro município (Simples Nacional)";
    // Natures without a caption, such as no0, no7 or no50, fall through to the empty text below,
    // so the printed document has to cope with an empty caption.
    for (const auto &l : kLegendas)
        if (l.Natureza == t)
            return std::string(l.Texto);
    return {};
}

namespace
{
// Caption lookup for enumerations whose members run from 0 without gaps. The length comes from the
// array itself, so the limit follows the list when a caption is added or removed.
template <size_t N>
std::string LegendaPorIndice(int i, const std::string_view (&legendas)[N])
{
    // The sign is tested first, because a negative number turned into size_t would become very
    // large. Out of range gives an empty text instead of reading past the list.
    return i >= 0 && size_t(i) < N ? std::string(legendas[i]) : std::string();
}
} // namespace

std::string RegimeEspecialTributacaoToDescricao(TnfseRegimeEspecialTributacao t)
{
    static constexpr std::string_view kLegendas[] = {"0 - Nenhum",
                                                     "1 - Microempresa municipal",
                                                     "2 - Estimativa",
                                                     "3 - Sociedade de profissionais",
                                                     "4 - Cooperativa",
                                                     "5 - Microempresário Individual (MEI)",
                                                     "6 - Microempresário e Empresa de Pequeno Porte (ME EPP)",
                                                     "7 - Lucro Real",
                                                     "8 - Lucro Presumido",
                                                     "9 - Simples Nacional",
                                                     "10 - Imune",
                                                     "11 - Empresa Individual de Resp. Limitada (EIRELI)",
                                                     "12 - Empresa de Pequeno Porte (EPP)",
                                                     "13 - Microempresário",
                                                     "14 - Outros/Sem Vinculo"};
    // Ties the list to the enumeration: a new regime after retOutros, or a caption left out, stops
    // the build. It does not check the order, so each caption must stand at the position of its
    // member.
    static_assert(std::size(kLegendas) == retOutros + 1);
    return LegendaPorIndice(t, kLegendas);
}

std::string ExigibilidadeISSToDescricao(TnfseExigibilidadeISS t)
{
    // The number printed is the member's value plus one: exiISSFixo is 7 and prints \"8 - ISS
    // Fixo\". The captions therefore agree with the codes of kExigibilidade, not with the members'
    // values.
    static constexpr std::string_view kLegendas[] = {"1 - Exigível",
                                                     "2 - Não Incidência",
                                                     "3 - Isenção",
                                                     "4 - Exportação",
                                                     "5 - Imunidade",
                                                     "6 - Suspensa Decisao Judicial",
                                                     "7 - Suspensa Processo Administrativo",
                                                     "8 - ISS Fixo"};
    static_assert(std::size(kLegendas) == exiISSFixo + 1);
    return LegendaPorIndice(t, kLegendas);
}

std::string SituacaoTributariaToDescricao(TnfseSituacaoTributaria t)
{
    // Position 0 prints \"1 - Sim\". The numbers are those of the common table, whatever the
    // provider, so a Centi note shows them too although its own codes are one lower.
    static constexpr std::string_view kLegendas[] = {"1 - Sim", "2 - Não", "3 - Substituição"};
    return LegendaPorIndice(t, kLegendas);
}

std::string SimNaoToDescricao(TnfseSimNao t)
{
    // Position 0 is the yes, so snSim must be the first member. This is the reverse of the usual
    // reading of 0 as no, and the printed text would be inverted if the enumeration were
    // reordered.
    static constexpr std::string_view kLegendas[] = {"Sim", "Não"};
    return LegendaPorIndice(t, kLegendas);
}

// ----- names, cities and the service list ----------------------------------------------------------------------

std::string GerarNomeNFSe(int UF, double DataEmissao, std::string_view CNPJ, int64_t Numero, int Modelo)
{
    int ano = 0, mes = 0, dia = 0;
    // The date arrives as a plain number and is wrapped as a TDateTime to be decoded. The name
    // uses the year and month; the day is taken because the call returns all three.
    DecodeDate(TDateTime{DataEmissao}, ano, mes, dia);
    // A negative number is written as zero, so that no minus sign gets into the padded digits. For
    // 123 the result is twelve zeros followed by 123, fifteen characters in all.
    const std::string numero = PadLeft(std::to_string(Numero < 0 ? 0 : Numero), 15, '0');
    std::string r = PadLeft(std::to_string(UF), 2, '0');
    // Just the last two digits of the year are kept: March 2024 gives 24 and then 03, so \"2403\".
    // Notes a century apart would share this part.
    r += PadLeft(std::to_string(ano % 100), 2, '0') + PadLeft(std::to_string(mes), 2, '0');
    // Copied as it comes, with no cleaning and no padding. The caller must pass the bare digits:
    // punctuation would end up in the name, and a length other than 14 would shift the parts after
    // it.
    r += std::string(CNPJ);
    r += PadLeft(std::to_string(Modelo), 2, '0');
    // With state 35, March 2024, a CNPJ of 14 digits, model 56 and number 123, the parts are 35,
    // 2403, the CNPJ, 56 and 000000000000123: 2 + 4 + 14 + 2 + 15 = 37 characters.
    return r + numero;
}

std::string CodCidadeToCidade(int CodCidade)
{
    if (CodCidade <= 0)
        return {};
    // Looked up first because these codes have their full text here and would not give a state by
    // the division used below.
    for (const auto &e : kCodigosEspeciais)
        if (e.Codigo == CodCidade)
            return std::string(e.Texto);
    const TLinhaCidade *c = AcharCidade(CodCidade);
    // An IBGE city code has seven digits and the first two are the state: 3550308 / 100000 is 35,
    // which CodigoParaUF turns into letters. An unknown code gives an empty text, not a lone
    // slash.
    return c ? std::string(c->Nome) + "/" + CodigoParaUF(CodCidade / 100000) : std::string();
}

std::string CodCidadeToCodSiafi(int CodCidade)
{
    if (CodCidade <= 0)
        return {};
    // A city that is in the list but has 0 for its SIAFI code fails this test and goes on to the
    // last line, where its seven digits are too many to pass, so the answer is empty. A code of 25
    // is written \"0025\".
    if (const TLinhaCidade *c = AcharCidade(CodCidade); c && c->Siafi > 0)
        return PadLeft(std::to_string(c->Siafi), 4, '0');
    // Some layouts hold the SIAFI code itself in the IBGE field: a short code passes through.
    return CodCidade <= 9999 ? std::to_string(CodCidade) : std::string();
}

// no
std::string CodSiafiToCodCidade(std::string_view CodSiafi)
{
    // Built once, on the first call, and then read without a lock; the language makes the building
    // thread-safe. It replaces a search through all the cities by one index, at the cost of an
    // array of kMaiorSiafi + 1 integers.
    static const auto kPorSiafi = [] {
        std::array<int, kMaiorSiafi + 1> r{};
        // The slots start at 0, which marks a number no city uses. If two cities had the same
        // SIAFI code the later one in the list, with the higher IBGE code, would stay.
        for (const auto &c : kCidades)
            if (c.Siafi > 0 && c.Siafi <= kMaiorSiafi)
                r[size_t(c.Siafi)] = c.Ibge;
        return r;
    }();
    const std::string texto = Trim(CodSiafi);
    // Blanks around the code were removed just before, and zeros in front do not matter: \"0025\"
    // becomes 25. Text that is not a number becomes -1 and is refused by the next test.
    const int64_t siafi = StrIsNumber(texto) ? StrToInt64Def(texto, -1) : -1;
    // The order counts: the two limits must be tested before the array is indexed, and the last
    // test then catches numbers within the limits that belong to no city. Every failure gives the
    // text \"-1\", never an empty one, unlike the lookup in the other direction.
    if (siafi <= 0 || siafi > kMaiorSiafi || kPorSiafi[size_t(siafi)] == 0)
        return "-1";
    return std::to_string(kPorSiafi[size_t(siafi)]);
}

std::string CodigoToDesc(std::string_view Codigo)
{
    // Blanks may lead the number, never follow it.
    const int codigo = !Codigo.empty() && Codigo.back() == ' ' ? 0 : StrToIntDef(Codigo, 0);
    // A code that cannot be read became 0 above and goes through the same search, where it stops
    // at the first row and fails the equality. This relies on the list having no service numbered
    // 0.
    const auto it = std::lower_bound(std::begin(kServicos), std::end(kServicos), codigo,
                                     [](const TLinhaServico &s, int c) { return s.Codigo < c; });
    // As in AcharCidade, the end is tested before the row is read and the equality refuses a code
    // that falls between two services.
    return it != std::end(kServicos) && it->Codigo == codigo ? std::string(it->Descricao) : std::string();
}

std::string ObterDescricaoServico(std::string_view Codigo, const std::string &CaminhoTabServicos)
{
    // An empty code would be found at the start of the first line, nothing would be erased, and
    // that whole line would come back as the description.
    if (Codigo.empty())
        return {};
    std::ifstream f(CaminhoTabServicos);
    std::string linha;
    // A file that cannot be opened leaves the stream failed, the loop does not start and the
    // answer is empty. The file is opened again and read from the top at each call, so a change to
    // it takes effect at once.
    while (f && std::getline(f, linha))
    {
        // The code may stand anywhere in the line and is compared character by character, so it
        // must be written as the file has it: \"107\" does not find \"1.07\". The first line that
        // holds it and has other text decides.
        const size_t p = linha.find(Codigo);
        if (p == std::string::npos)
            continue;
        // A line that holds the code and nothing else describes nothing: the next one may.
        if (std::string d = Trim(linha.erase(p, Codigo.size())); !d.empty())
            return d;
    }
    return {};
}

// ----- reply text clean-up -------------------------------------------------------------------------------------

std::string HostDoEndereco(std::string_view endereco)
{
    const size_t esquema = endereco.find("://");
    // Skips the three characters of the scheme's mark. With a scheme of four letters the mark is
    // at 4 and the host begins at 7; without a scheme the host begins at 0.
    const size_t inicio = esquema == std::string_view::npos ? 0 : esquema + 3;
    // The search starts at the host, otherwise it would stop at the slashes of the scheme. A slash
    // is the one thing that ends the host, so a port stays with it.
    const size_t fim = endereco.find('/', inicio);
    // Without a slash after the host, npos is passed on as the length and takes the rest of the
    // text.
    return std::string(endereco.substr(inicio, fim == std::string_view::npos ? fim : fim - inicio));
}

std::string ComHostDeHomologacao(std::string_view texto, std::string_view ns)
{
    // The host is taken from the namespace, not from the text, so the text is changed just where
    // it names that same host. Other addresses in it are left alone.
    const std::string host = HostDoEndereco(ns);
    if (ns.find("://") == std::string_view::npos || host.rfind("www.", 0) != 0)
        return std::string(texto);
    return StringReplace(std::string(texto), "//" + host, "//www2" + host.substr(3));
}

std::string NameSpaceDoRps(TnfseProvedor Provedor, bool homologacao, int cidade, std::string_view ns)
{
    // The test is on the choice and not on the provider, so a registered provider with the Tinus
    // rewriting gets the same namespace rule. For the others the namespace returns unchanged, in
    // test and production alike.
    if (EscolhasDoProvedor(Provedor).Servicos.Reescrita != TReescritaMensagem::Tinus)
        return std::string(ns);
    // The city whose batch goes without the namespace keeps the production host.
    return homologacao && cidade != 2407104 ? ComHostDeHomologacao(ns, ns) : std::string(ns);
}

std::string RetirarPrefixos(std::string_view XML, TnfseProvedor Provedor)
{
    // A fixed list: a prefix that is not here stays in the text, and the readers then meet a name
    // they do not expect. Add a new one with its colon, because without it the start of ordinary
    // names would be cut.
    static constexpr std::string_view kPrefixos[] = {
        "ns1:",  "ns2:",    "ns3:",     "ns4:",      "ns5:", "tc:", "ii:", "p1:", "env:", "nfse:",
        "soap:", "soap12:", "soapenv:", "SOAP-ENV:", "tin:", "a:",  "b:",  "s:",  "p:",   "tipos:"};
    std::string r(XML);
    for (std::string_view prefixo : kPrefixos)
    {
        // The angle bracket anchors the match to the start of a tag, so \"<ns2:Numero>\" becomes
        // \"<Numero>\" while \"ns2:\" in element text, in an attribute or in a declaration stays.
        // Closing tags need their own replacement, since the slash separates the bracket from the
        // prefix.
        r = StringReplace(r, "<" + std::string(prefixo), "<");
        r = StringReplace(r, "</" + std::string(prefixo), "</");
    }
    // For these three the CDATA marks are removed and what was inside becomes part of the
    // document. Tags inside it have lost their prefixes already, as the loop above works on plain
    // text and does not treat CDATA differently. The currency sign goes too, leaving the bare
    // amount.
    if (Provedor == proNFSeBrasil || Provedor == proSigCorp || Provedor == proMegaSoft)
    {
        r = StringReplace(r, "<![CDATA[", "");
        r = StringReplace(r, "]]>", "");
        r = StringReplace(r, "R$", "");
    }
    // Has to run after the prefixes are gone. \"<tc:tcNumero>\" is first \"<tcNumero>\" and then
    // \"<Numero>\"; in the reverse order the letters of the prefix would be cut and
    // \"<:tcNumero>\" left behind.
    if (Provedor == proGoverna)
    {
        // Governa names its elements "tcX"/"tsX"; only the start of a tag name loses them, never element text.
        for (std::string_view inicio : {"<", "</"})
            for (std::string_view marca : {"tc", "ts"})
                r = StringReplace(r, std::string(inicio) + std::string(marca), inicio);
    }
    return r;
}

std::string RetirarXmlLang(std::string_view XML)
{
    std::string r(XML);
    // The leading blank is removed with the attribute, so the tag closes up without a gap. The two
    // replacements cover the two kinds of quotes XML allows; another language code is left in
    // place.
    r = StringReplace(r, " xml:lang=\"pt-BR\"", "");
    return StringReplace(r, " xml:lang='pt-BR'", "");
}

std::string RetirarNameSpacesRetorno(std::string_view XML)
{
    // Compared as literal text: a declaration with single quotes or a slightly different address
    // is not removed. As each entry begins with a blank and has \"=\" right after xmlns,
    // declarations that define a prefix are not touched.
    static constexpr std::string_view kDeclaracoes[] = {
        " xmlns=\"\"",
        " xmlns=\"http://www.sistema.com.br/Nfse/arquivos/nfse_3.xsd\"",
        " xmlns=\"http://www.issnetonline.com.br/webserviceabrasf/vsd/servico_enviar_lote_rps_resposta.xsd\"",
        " xmlns=\"http://www.issnetonline.com.br/webserviceabrasf/vsd/tipos_complexos.xsd\"",
        " xmlns=\"http://www.abrasf.org.br/ABRASF/arquivos/nfse.xsd\"",
        " xmlns=\"http://www.abrasf.org.br/nfse.xsd\"",
        " xmlns=\"FISS-LEX\"",
    };
    std::string r(XML);
    for (std::string_view d : kDeclaracoes)
        r = StringReplace(r, d, "");
    return r;
}

std::string ObterVersaoXML(std::string_view XML)
{
    // Looks for the exact opening tag, so one with a prefix or an attribute does not count; remove
    // prefixes first if the text may have them. Whatever lacks the tag, an empty text included, is
    // answered \"2\".
    return XML.find("<Cidade>") != std::string_view::npos ? "1" : "2";
}

std::string RetirarEspacosEntreTags(std::string_view XML)
{
    std::string atual(XML);
    // One round may leave or expose more blanks, so it repeats until nothing changes. For \">\", a
    // return, two blanks and \"<\", the first round leaves one blank, the second removes it and
    // the third confirms. Each change shortens the text, so the loop ends.
    for (;;)
    {
        // The blanks go from beside the tags, which includes the ends of element text: \"<a> x
        // </a>\" becomes \"<a>x</a>\", while blanks within the text stay. Line feeds are not among
        // the characters removed, so one between two tags remains.
        std::string r = StringReplace(atual, " <", "<");
        r = StringReplace(r, "\r<", "<");
        r = StringReplace(r, "> ", ">");
        r = StringReplace(r, ">\r", ">");
        if (r == atual)
            return r;
        atual = std::move(r);
    }
}
