// ZOVaNFeAutoridadeTest.cpp - the engine's web services end to end: HTTPS with the company's certificate to the
// local test authority (testing/AutoridadeTeste.h), found through the services table; requests checked by the
// authority against their schemas and signatures, answers against the published answer schemas.
#include <filesystem>
#include <map>

#include <gtest/gtest.h>

#include "fiscal/common/pcnAuxiliar.h"
#include "fiscal/nfe/ZOVaNFe.h"
#include "fiscal/nfe/ZOVaNFeNotasFiscais.h"
#include "fiscal/nfe/ZOVaNFeWebServices.h"
#include "fiscal/nfe/ZOVaNFeWebServicesDistribuicao.h"
#include "fiscal/nfe/ZOVaNFeWebServicesEventos.h"
#include "NFeTesteSupport.h"
#include "testing/AutoridadeTeste.h"
#include "testing/DFeTestSupport.h"
#include "testing/SchemaXml.h"

using kivotest::TAutoridadeTeste;
using kivotest::TRespostaSefaz;
using S = kivotest::TServicoSefaz;
namespace fs = std::filesystem;

namespace
{
// The message inside a SOAP answer, as the authority sent it.
std::string Mensagem(const std::string &envelope, const std::string &raiz)
{
    // The search wants a space after the name, so the root must carry an attribute such as its
    // namespace or version. The end tag is the last one in the envelope, and the 3 counts the "</"
    // and ">" around the name: for retInutNFe, 10 letters, the cut ends 13 characters after b. If
    // either tag is missing the result is "", which then fails the caller's schema check.
    const size_t a = envelope.find("<" + raiz + " ");
    const size_t b = envelope.rfind("</" + raiz + ">");
    return a == std::string::npos || b == std::string::npos ? std::string()
                                                            : envelope.substr(a, b + raiz.size() + 3 - a);
}

// Writes the text to a temporary file and has xmlsec1 check it against the test CA. The elemento
// argument names the signed element whose Id attribute the signature refers to (infProt, infInut);
// without --id-attr xmlsec1 has no DTD to tell it that Id is an identifier and cannot resolve the
// reference. Returns "" on exit status 0, else the tool's output, so a failed comparison prints
// the reason.
std::string Verificar(const std::string &xml, const std::string &elemento)
{
    kivotest::TPastaTemp p;
    kivotest::GravarArquivo(p / "a.xml", xml);
    std::string saida;
    const int st = kivotest::Executar(
        "xmlsec1 --verify --trusted-pem " + kivotest::Citar(kivotest::TCertificadosTeste::Instancia().CA) +
            " --id-attr:Id http://www.portalfiscal.inf.br/nfe:" + elemento + " " + kivotest::Citar(p / "a.xml"),
        &saida);
    return st == 0 ? std::string() : saida;
}

// Gives each test its own authority, folder and engine, so numbers, registered events and recorded
// requests do not carry over from one test to the next. The authority and the folder are declared
// before the engine, so they are built first and destroyed after it; the constructor reads both
// while it configures the engine.
class NFeAutoridade : public ::testing::Test
{
protected:
    TAutoridadeTeste sefaz;
    kivotest::TPastaTemp pasta;
    TZOVaNFe nfe;
    // The waits the engine asked for, in milliseconds and in call order.
    std::vector<unsigned> esperas;

    NFeAutoridade()
    {
        const auto &cert = kivotest::TCertificadosTeste::Instancia();
        auto &c = nfe.Configuracoes();
        c.Geral().setSSLLib(libOpenSSL);
        c.Certificados().setArquivoPFX(cert.PFXModerno);
        c.Certificados().setSenha(cert.Senha);
        // The local authority serves HTTPS with a certificate of its own CA, so the engine has to
        // be told which CA to accept.
        c.WebServices().setArquivoCA(sefaz.ArquivoCA());
        // The addresses come from this table, which points the services of SP at the local
        // authority; the UF set next must be the one the table was made for.
        c.WebServices().Params = sefaz.TabelaServicos("SP");
        c.WebServices().setUF("SP");
        c.WebServices().Ambiente = taHomologacao;
        c.Arquivos().setPathSchemas(kivotest::PastaSchemas() + "/nfe/PL_009_V4");
        c.Arquivos().setPathSalvar(pasta / "salvos");
        // Saving starts switched off; a test that looks at stored files turns Arquivos().Salvar on
        // itself and sets the folder it needs.
        c.Arquivos().Salvar = false;
        c.Geral().Salvar = false;
        // Records the wait instead of sleeping, so the polling tests run at once and can compare
        // the exact intervals.
        nfe.Aguardar = [this](unsigned ms) { esperas.push_back(ms); };
    }

    // A document of the test certificate's company, with its own number.
    NotaFiscal &Nota(int numero = 1)
    {
        // The reference points into the engine's list: it must not be used after
        // NotasFiscais().Clear() or after a call that empties the list, such as Consultar with a
        // key.
        NotaFiscal &n = nfe.NotasFiscais().Add();
        nfeteste::PreencherNFe(n.NFe());
        n.NFe().Ide.tpAmb = taHomologacao;
        n.NFe().Ide.cUF = 35;
        n.NFe().Ide.nNF = numero;
        // Keeps the code at eight digits and tied to the number: 1 gives 10000001. The same number
        // therefore gives the same code again, which the duplicate test relies on.
        n.NFe().Ide.cNF = 10000000 + numero;
        // Has to come after the number is changed and before GerarXML, so that no Id belonging to
        // the fixture's own number survives into this document.
        n.NFe().infNFe.ID.clear();
        n.GerarXML();
        return n;
    }

    // Every request the authority received was valid and correctly signed; every answer valid.
    void RequisicoesValidas()
    {
        // The answer's root, and its schema's version when it does not follow the request's.
        static const std::map<S, std::pair<std::string, std::string>> kResposta = {
            {S::Status, {"retConsStatServ", ""}},        {S::Autorizacao, {"retEnviNFe", ""}},
            {S::RetAutorizacao, {"retConsReciNFe", ""}}, {S::Consulta, {"retConsSitNFe", ""}},
            {S::Inutilizacao, {"retInutNFe", ""}},       {S::Evento, {"retEnvEvento", "1.00"}},
            {S::Cadastro, {"retConsCad", "2.00"}},       {S::Distribuicao, {"retDistDFeInt", "1.01"}}};
        for (const auto &p : sefaz.Pedidos())
        {
            SCOPED_TRACE(kivotest::NomeServicoSefaz(p.Servico));
            EXPECT_EQ(p.ErroSchema, "");
            EXPECT_EQ(p.ErroAssinatura, "");
            // Shows that the client certificate really reached the authority in the TLS handshake:
            // its description must hold the company's CNPJ.
            EXPECT_NE(p.CertificadoCliente.find("11222333000181"), std::string::npos) << p.CertificadoCliente;
            // A service without an entry in the table, or a request that got no answer, is checked
            // on the request side only.
            if (auto it = kResposta.find(p.Servico); it != kResposta.end() && !p.Resposta.empty())
            {
                const auto &[raiz, fixa] = it->second;
                const size_t v = p.Mensagem.find("versao=\"");
                // The 8 is the length of versao=" and the 4 that of a version such as 4.00. A
                // status request with versao="3.10" thus has its answer checked against
                // retConsStatServ_v3.10.xsd, while an event's answer uses the fixed 1.00.
                const std::string versao = !fixa.empty() ? fixa : p.Mensagem.substr(v + 8, 4);
                EXPECT_EQ(kivotest::ValidarSchema(Mensagem(p.Resposta, raiz),
                                                  "nfe/PL_009_V4/" + raiz + "_v" + versao + ".xsd"),
                          "");
            }
        }
    }
};
} // namespace

TEST_F(NFeAutoridade, StatusOverHttpsWithTheHeaderOnlyBeforeFour)
{
    ASSERT_TRUE(nfe.WebServices().StatusServico.Executar());
    EXPECT_EQ(nfe.WebServices().StatusServico.cStat, 107);
    // The second call goes out in layout 3.10, whose envelope still carries the nfeCabecMsg header
    // with state and data version; the first, in 4.00, must not have it.
    nfe.Configuracoes().Geral().setVersaoDF(ve310);

    ASSERT_TRUE(nfe.WebServices().StatusServico.Executar());
    const auto pedidos = sefaz.Pedidos(S::Status);
    ASSERT_EQ(pedidos.size(), 2u);
    EXPECT_EQ(pedidos[0].Envelope.find("nfeCabecMsg"), std::string::npos);
    EXPECT_NE(pedidos[1].Envelope.find("<cUF>35</cUF><versaoDados>3.10</versaoDados>"), std::string::npos);
    EXPECT_EQ(pedidos[0].Acao, "http://www.portalfiscal.inf.br/nfe/wsdl/NFeStatusServico4/nfeStatusServicoNF");
    RequisicoesValidas();

    // Scripted after RequisicoesValidas, so this answer is not among those checked. A 108 makes
    // Executar return false without throwing, and the code stays readable in cStat.
    sefaz.Responder(S::Status, TRespostaSefaz::Codigo(108));
    EXPECT_FALSE(nfe.WebServices().StatusServico.Executar());
    EXPECT_EQ(nfe.WebServices().StatusServico.cStat, 108);
}

TEST_F(NFeAutoridade, AsynchronousBatchPolledOnTheClockUntilAuthorised)
{
    auto &ws = nfe.Configuracoes().WebServices();
    // The first wait, between sending the batch and the first query; the interval set next applies
    // before each further query. With two answers of 105 the sequence is wait 5000, query, wait
    // 3000, query, wait 3000, query: three waits and three queries, within the five tries allowed.
    ws.AguardarConsultaRet = 5000;
    ws.setIntervaloTentativas(3000);
    ws.setTentativas(5);
    sefaz.Processando(2); // 103, then 105, 105, 104 with the protocol
    NotaFiscal &n = Nota();
    ASSERT_TRUE(nfe.Enviar(1));
    EXPECT_EQ(esperas, (std::vector<unsigned>{5000, 3000, 3000}));
    EXPECT_EQ(sefaz.Pedidos(S::Autorizacao).size(), 1u);
    EXPECT_EQ(sefaz.Pedidos(S::RetAutorizacao).size(), 3u);
    EXPECT_TRUE(n.Confirmada());
    const std::string prot = sefaz.ProtNFe(n.NumID());
    ASSERT_NE(prot, "");
    // The authority's protNFe as its answer reads: its content in the normal form, which its signature covers alike
    // (the namespace it declares again is the envelope's).
    const std::string normal = FormaNormal(prot);
    // Compares from just after the protocol's start tag, so the content and the end tag must
    // appear unchanged in the stored document while the start tag may differ.
    EXPECT_NE(n.XMLOriginal().find(normal.substr(normal.find('>') + 1)), std::string::npos);
    EXPECT_EQ(nfeteste::ValidarSchema(n.XMLOriginal(), "procNFe_v4.00.xsd"), "");
    EXPECT_EQ(Verificar(prot, "infProt"), "");
    RequisicoesValidas();
}

// The common settings turn Tentativas 0 into 5, so the fewest tries a caller can ask for is 1: two queries.
TEST_F(NFeAutoridade, EndlessProcessingStopsAfterItsTriesAndKeepsTheReceipt)
{
    nfe.Configuracoes().WebServices().setTentativas(1);
    // Far more 105 answers than the tries allow, so only the engine's own limit can end the loop.
    sefaz.Processando(1000);
    Nota();
    EXPECT_THROW(nfe.Enviar(1), EZOVaNFeLoteEmProcessamento);
    EXPECT_EQ(sefaz.Pedidos(S::RetAutorizacao).size(), 2u);
    EXPECT_EQ(nfe.WebServices().Retorno.cStat, 105);
    // The receipt number, 15 digits, is still there after the exception, so the caller can query
    // the batch later.
    EXPECT_EQ(nfe.WebServices().Retorno.Recibo().size(), 15u);
}

TEST_F(NFeAutoridade, KnownKeyIsFoundAuthorisedAndASecondBatchIsADuplicate)
{
    NotaFiscal &n = Nota();
    // The third argument asks for the synchronous batch: the protocol comes in the answer to the
    // sending itself, with no receipt to query.
    ASSERT_TRUE(nfe.Enviar(1, false, true));
    const std::string chave = n.NumID();
    ASSERT_TRUE(nfe.Consultar(chave));
    EXPECT_EQ(nfe.WebServices().Consulta.cStat, 100);
    EXPECT_EQ(nfe.WebServices().Consulta.Protocolo.size(), 15u);

    // Consultar has emptied the list, so this document is alone in the batch. It takes number 1
    // again and with it the key already authorised, which the authority answers with 204.
    Nota();
    EXPECT_THROW(nfe.Enviar(1, false, true), std::exception);
    EXPECT_EQ(nfe.WebServices().Enviar.cStat, 204);
    RequisicoesValidas();
}

TEST_F(NFeAutoridade, DeniedAndRejectedDocumentsAreNotConfirmed)
{
    // The three denial codes come back without an exception and the document counts as Confirmada,
    // as the authority has given a final answer. The rejection 539 after the loop makes Enviar
    // throw instead.
    struct Caso
    {
        const char *nome;
        int cStat;
        bool confirmada;
    } casos[] = {{"uso denegado", 110, true},
                 {"irregularidade do emitente", 301, true},
                 {"irregularidade do destinatário", 302, true}};
    int numero = 10;
    for (const auto &c : casos)
    {
        SCOPED_TRACE(c.nome);
        nfe.NotasFiscais().Clear();
        // A new number for each case (11, 12, 13, then 14 for the rejection) gives a new key, so
        // no case meets the result of an earlier one.
        NotaFiscal &n = Nota(++numero);
        // The result is bound to the key, so it can be set only once Nota has generated the
        // document, and must be set before the sending.
        sefaz.ResultadoDaChave(n.NumID(), c.cStat);
        nfe.Enviar(1, false, true);
        EXPECT_EQ(nfe.NotasFiscais().Items(0).cStat(), c.cStat);
        EXPECT_EQ(nfe.NotasFiscais().Items(0).Confirmada(), c.confirmada);
    }
    nfe.NotasFiscais().Clear();
    NotaFiscal &r = Nota(++numero);
    sefaz.ResultadoDaChave(r.NumID(), 539);
    EXPECT_THROW(nfe.Enviar(1, false, true), std::exception);
    EXPECT_EQ(nfe.WebServices().Enviar.cStat, 539);
}

TEST_F(NFeAutoridade, TransportFaultsNameTheirCause)
{
    sefaz.Responder(S::Status, TRespostaSefaz::HTTP(500));
    try
    {
        nfe.WebServices().StatusServico.Executar();
        FAIL() << "sem exceção";
    }
    catch (const std::exception &e)
    {
        EXPECT_NE(std::string(e.what()).find("500"), std::string::npos) << e.what();
        EXPECT_NE(std::string(e.what()).find(sefaz.URL(S::Status)), std::string::npos) << e.what();
    }

    // The limit of 1000 ms has to stay well below the 2500 ms delay of the answer, or the call
    // would succeed instead of timing out.
    nfe.Configuracoes().WebServices().setTimeOut(1000);
    sefaz.Responder(S::Status, TRespostaSefaz::Atraso(2500));
    EXPECT_THROW(nfe.WebServices().StatusServico.Executar(), std::exception);

    sefaz.Recusar();
    EXPECT_THROW(nfe.WebServices().StatusServico.Executar(), std::exception);
}

TEST_F(NFeAutoridade, CancellationRegisteredOnceAndItsProcessedFile)
{
    NotaFiscal &n = Nota();
    ASSERT_TRUE(nfe.Enviar(1, false, true));
    // Copies, not references: the Consultar below empties the list, after which n is no longer
    // valid, but the key and the XML are still needed.
    const std::string chave = n.NumID(), n_xml = n.XMLOriginal();
    nfe.Configuracoes().Arquivos().Salvar = true;
    nfe.Configuracoes().Arquivos().PathEvento = pasta / "eventos";
    // Builds the event without a protocol number, so the document must be in the list when this
    // runs. The event list is cleared first, which also ends any reference to an earlier event.
    auto cancelar = [&] {
        nfe.EventoNFe().Evento.Clear();
        TInfEvento &e = nfe.EventoNFe().Evento.New().InfEvento;
        e.chNFe = chave;
        e.CNPJ = "11222333000181";
        e.dhEvento = Now();
        e.tpEvento = teCancelamento;
        e.detEvento.xJust = "Erro na digitacao do pedido";
        return nfe.EnviarEvento(1);
    };
    ASSERT_TRUE(cancelar()); // the protocol comes from the loaded document
    const auto &ev = nfe.EventoNFe().Evento[0];
    EXPECT_EQ(ev.RetInfEvento.cStat, 135);
    EXPECT_EQ(ev.RetInfEvento.nProt, sefaz.ProtocoloEvento(chave, "110111", 1));
    ASSERT_TRUE(fs::exists(ev.RetInfEvento.NomeArquivo)) << ev.RetInfEvento.NomeArquivo;
    EXPECT_EQ(kivotest::ValidarSchema(kivotest::LerArquivo(ev.RetInfEvento.NomeArquivo),
                                      "nfe/PL_009_V4/procEventoNFe_v1.00.xsd"),
              "");

    ASSERT_TRUE(nfe.Consultar(chave)); // which empties the document list
    EXPECT_EQ(nfe.WebServices().Consulta.cStat, 101);
    // Puts the document back so that the second cancellation finds its protocol again.
    nfe.NotasFiscais().LoadFromString(n_xml);

    // The first event's file is removed so that the folder's absence at the end proves that the
    // repeated event wrote nothing.
    fs::remove_all(pasta / "eventos");
    ASSERT_TRUE(cancelar());
    // EnviarEvento returns true although this event was refused as a duplicate; the outcome of
    // each event has to be read from its own cStat.
    EXPECT_EQ(nfe.EventoNFe().Evento[0].RetInfEvento.cStat, 573);
    EXPECT_FALSE(fs::exists(pasta / "eventos"));
    RequisicoesValidas();
}

TEST_F(NFeAutoridade, VoidingGrantedRepeatedAndOverlapping)
{
    nfe.Configuracoes().Arquivos().Salvar = true;
    nfe.Configuracoes().Arquivos().PathInu = pasta / "inu";
    // Number 20 is authorised first so that the last range, 18 to 22, covers a number in use and
    // gets 241.
    NotaFiscal &n = Nota(20);
    ASSERT_TRUE(nfe.Enviar(1, false, true));
    (void)n;
    // Only 102 is a granted voiding; 563 still gives the processed file of the range granted before.
    struct Caso
    {
        const char *nome;
        int ini, fin, cStat;
        bool arquivo;
    } casos[] = {{"faixa nova", 10, 12, 102, true},
                 {"a mesma faixa outra vez", 10, 12, 563, true},
                 {"faixa que cruza a inutilizada", 12, 15, 256, false},
                 {"faixa com um número autorizado", 18, 22, 241, false}};
    // The order of the cases matters: 10 to 12 is granted, the same range then gives 563, and 12
    // to 15 gives 256 because it shares number 12 with the granted one.
    for (const auto &c : casos)
    {
        SCOPED_TRACE(c.nome);
        // Emptied before each case, so a file found afterwards was written by this call; for 563
        // it has been written anew.
        fs::remove_all(pasta / "inu");
        if (c.cStat == 102)
            EXPECT_TRUE(
                nfe.Inutilizar("11.222.333/0001-81", "Numeracao pulada por falha no sistema", 2026, 1, c.ini, c.fin));
        else
            EXPECT_THROW(
                nfe.Inutilizar("11.222.333/0001-81", "Numeracao pulada por falha no sistema", 2026, 1, c.ini, c.fin),
                std::exception);
        // Read after the exception as well: the refused calls also leave their code, and for 563
        // the file, in this object.
        const auto &inu = nfe.WebServices().Inutilizacao;
        EXPECT_EQ(inu.cStat, c.cStat);
        EXPECT_EQ(!inu.NomeArquivo.empty() && fs::exists(inu.NomeArquivo), c.arquivo) << inu.NomeArquivo;
        if (c.arquivo)
        {
            EXPECT_EQ(kivotest::ValidarSchema(inu.XML_ProcInutNFe, "nfe/PL_009_V4/procInutNFe_v4.00.xsd"), "");
            // Cuts the authority's answer out of the processed file and checks its signature, so
            // storing the file must not have altered the signed part.
            EXPECT_EQ(Verificar(Mensagem(inu.XML_ProcInutNFe, "retInutNFe"), "infInut"), "");
        }
    }
    RequisicoesValidas();
}

TEST_F(NFeAutoridade, DistributionCsCAndRegistry)
{
    const std::string chave = GerarChaveAcesso(35, EncodeDate(2026, 1, 10), "11222333000181", 1, 77, 1, 12345678, 55);
    sefaz.AdicionarDocumento("resNFe_v1.01.xsd", "<resNFe xmlns=\"http://www.portalfiscal.inf.br/nfe\" "
                                                 "versao=\"1.01\"><chNFe>" +
                                                     chave + "</chNFe></resNFe>");
    ASSERT_TRUE(nfe.DistribuicaoDFePorUltNSU(35, "11222333000181", "0"));
    EXPECT_EQ(nfe.WebServices().DistribuicaoDFe.ListaArqs().Count(), 1u);
    // The NSU passed is the last one already received: from 0 the single document is delivered,
    // from 1 there is nothing newer and the list is empty, yet the call still succeeds.
    ASSERT_TRUE(nfe.DistribuicaoDFePorUltNSU(35, "11222333000181", "1"));
    EXPECT_EQ(nfe.WebServices().DistribuicaoDFe.ListaArqs().Count(), 0u);

    // The CSC service belongs to the NFC-e, so the model is switched for this call and set back
    // before the registry query.
    nfe.Configuracoes().Geral().setModeloDF(moNFCe);
    ASSERT_TRUE(nfe.AdministrarCSC("11222333", ioConsultaCSC, 0, ""));
    EXPECT_EQ(nfe.WebServices().AdministrarCSCNFCe.retAdmCSCNFCe().dadosCsc.Count(), 2u);
    nfe.Configuracoes().Geral().setModeloDF(moNFe);

    auto &cad = nfe.WebServices().ConsultaCadastro;
    cad.UF = "SP";
    cad.setCNPJ("11222333000181");
    ASSERT_TRUE(cad.Executar());
    EXPECT_EQ(cad.cStat, 111);
    RequisicoesValidas();
}

TEST_F(NFeAutoridade, DocumentChangedAfterSigningIsRefused)
{
    NotaFiscal &n = Nota(30);
    n.Assinar();
    const std::string assinado = n.XMLAssinado();
    // The 7 is the length of <xProd>, so p is the first letter of the first item's name.
    // Exchanging one letter for another keeps the document valid against the schema and breaks
    // only the signature's digest; the fixture's name must not itself begin with X, or nothing
    // would change.
    const size_t p = assinado.find("<xProd>") + 7;
    n.SetXMLOriginal(assinado.substr(0, p) + "X" + assinado.substr(p + 1)); // one letter of an item's name
    EXPECT_THROW(nfe.WebServices().Envia(1, true), std::exception);
    EXPECT_EQ(nfe.WebServices().Enviar.cStat, 297);
    // RequisicoesValidas is not used here because it demands a correct signature. The two checks
    // below show that the signature alone was at fault.
    const auto pedidos = sefaz.Pedidos(S::Autorizacao);
    ASSERT_EQ(pedidos.size(), 1u);
    EXPECT_EQ(pedidos[0].ErroSchema, "");
    EXPECT_NE(pedidos[0].ErroAssinatura, "");
}

TEST_F(NFeAutoridade, ZippedBatchAndTheRecipientsManifestationAtTheNationalEnvironment)
{
    NotaFiscal &n = Nota(40);
    ASSERT_TRUE(nfe.Enviar(1, false, true, true));
    EXPECT_TRUE(n.Confirmada());
    const auto lote = sefaz.Pedidos(S::Autorizacao);
    ASSERT_EQ(lote.size(), 1u);
    // Envelope is the text as sent, Mensagem the batch after the authority unpacked it, hence the
    // two different searches.
    EXPECT_NE(lote[0].Envelope.find("nfeDadosMsgZip"), std::string::npos);
    EXPECT_NE(lote[0].Mensagem.find("<enviNFe"), std::string::npos); // the authority read it through the gzip

    TInfEvento &e = nfe.EventoNFe().Evento.New().InfEvento;
    e.chNFe = n.NumID();
    e.CNPJ = "11222333000181";
    e.dhEvento = Now();
    e.tpEvento = teManifDestCiencia;
    ASSERT_TRUE(nfe.EnviarEvento(1));
    const auto eventos = sefaz.Pedidos(S::Evento);
    ASSERT_EQ(eventos.size(), 1u);
    // The manifestation goes to the national address although the configured state is SP.
    EXPECT_EQ(eventos[0].Caminho, "/an/evento");
    EXPECT_EQ(nfe.EventoNFe().Evento[0].RetInfEvento.cStat, 135);
    RequisicoesValidas();
}

// ----- answers that do not parse ------------------------------------------------------------------------------------

namespace
{
// TagAberta, Nulo and Latin1 break the XML itself. Comentario leaves it well formed, but a plain
// text search for the end tag would stop inside the comment and cut the protocol short; the engine
// is expected to refuse it as well.
enum class TFalha
{
    Nenhuma,
    Comentario, // a comment holding the protocol's end tag inside the protocol
    TagAberta,  // a start tag never closed
    Nulo,       // a NUL byte
    Latin1      // Latin-1 bytes in a UTF-8 answer
};

// The authority's answer with the fault put right after the start tag of `alvo` (in its reason, for Latin-1).
std::string ComFalha(std::string r, const std::string &alvo, TFalha f)
{
    // Looks for the start tag with attributes, then without; the space or ">" keeps a longer name
    // with the same beginning from matching. When the tag is absent the answer goes back
    // unchanged, and the test then fails for want of an exception.
    size_t p = r.find("<" + alvo + " ");
    if (p == std::string::npos)
        p = r.find("<" + alvo + ">");
    if (p == std::string::npos || f == TFalha::Nenhuma)
        return r;
    p = r.find('>', p) + 1;
    switch (f)
    {
    case TFalha::Comentario: r.insert(p, "<!-- </" + alvo + "> -->"); break;
    case TFalha::TagAberta: r.insert(p, "<xObs>"); break;
    // Built with an explicit length, because a "\0" literal would be taken as an empty string.
    case TFalha::Nulo: r.insert(p, std::string(1, '\0')); break;
    // The 9 is the length of <xMotivo>, so the target element must hold one after its start tag.
    // In UTF-8 the byte E7 opens a three-byte sequence and E3 cannot continue it, so the text is
    // invalid.
    case TFalha::Latin1: r.insert(r.find("<xMotivo>", p) + 9, "Autoriza\xE7\xE3o "); break;
    case TFalha::Nenhuma: break;
    }
    return r;
}

// The files under the folder that hold an authority's protocol.
std::string Processados(const fs::path &pasta)
{
    // One path per line, so a failed comparison with "" lists the offending files. A missing
    // folder counts as empty; the iterator would throw on it.
    std::string r;
    if (fs::exists(pasta))
        for (const auto &e : fs::recursive_directory_iterator(pasta))
            if (e.is_regular_file() && kivotest::LerArquivo(e.path().string()).find("<protNFe") != std::string::npos)
                r += e.path().string() + "\n";
    return r;
}

const char *NomeFalha(TFalha f)
{
    switch (f)
    {
    case TFalha::Comentario: return "comentário";
    case TFalha::TagAberta: return "tag aberta";
    case TFalha::Nulo: return "byte nulo";
    case TFalha::Latin1: return "Latin-1";
    default: return "resposta correta";
    }
}
} // namespace

// Runs each service with the intact answer first and then with each fault. The intact round shows
// that the same path succeeds, so the exception in the later rounds can be put down to the fault
// alone.
TEST_F(NFeAutoridade, AnAnswerThatDoesNotParseLeavesTheDocumentUnansweredAndStoresNothing)
{
    std::vector<std::string> log;
    nfe.OnGerarLog = [&](const std::string &l, bool &) { log.push_back(l); };
    S alterado = S::Desconhecido;
    std::string alvo;
    TFalha falha = TFalha::Nenhuma;
    // Takes the place of the engine's transmission: it sends the request for real, hands back both
    // result codes and may then spoil the answer. It reads alterado, alvo and falha by reference,
    // so each round steers it by setting them before the call.
    nfe.OnTransmit = [&](const std::string &d, const std::string &url, const std::string &acao, const std::string &mime,
                         std::string &r, int &http, int &interno) {
        std::string dados = d;
        r = nfe.SSL().Enviar(dados, url, acao, mime);
        http = nfe.SSL().HTTPResultCode();
        interno = nfe.SSL().InternalErrorCode();
        // Only the service under test is spoiled. In the asynchronous batch the answer with the
        // receipt arrives whole and the fault reaches only the query for the result.
        if (url == sefaz.URL(alterado))
            r = ComFalha(r, alvo, falha);
    };
    auto &arq = nfe.Configuracoes().Arquivos();
    arq.Salvar = true;
    arq.PathEvento = pasta / "eventos";
    int numero = 20;
    // An authorised document for the services that follow one.
    const auto autorizada = [&]() -> NotaFiscal & {
        // The preparing batch must get its answer intact, even though falha may still hold the
        // last round's fault; the caller sets alterado again afterwards.
        alterado = S::Desconhecido;
        nfe.NotasFiscais().Clear();
        NotaFiscal &n = Nota(++numero);
        EXPECT_TRUE(nfe.Enviar(1, false, true));
        return n;
    };
    const auto evento = [&](const std::string &chave, TpcnTpEvento tipo) {
        nfe.EventoNFe().Evento.Clear();
        TInfEvento &e = nfe.EventoNFe().Evento.New().InfEvento;
        e.chNFe = chave;
        e.CNPJ = "11222333000181";
        e.dhEvento = Now();
        e.tpEvento = tipo;
        // A sequence of 1 is enough in each round, since each works on a newly authorised document
        // and so never repeats an event.
        e.nSeqEvento = 1;
        if (tipo == teCCe)
            e.detEvento.xCorrecao = "Endereco do destinatario: Rua das Flores, 10";
        else
            e.detEvento.xJust = "Erro na digitacao do pedido";
        return nfe.EnviarEvento(1);
    };
    struct Servico
    {
        const char *nome;
        S servico;
        const char *alvo;
    };
    // The last column is the element that receives the fault. The two event rows share service and
    // element and differ only by name, which is compared further down to choose the event type.
    const Servico servicos[] = {
        {"lote síncrono", S::Autorizacao, "protNFe"}, {"resultado do lote", S::RetAutorizacao, "protNFe"},
        {"situação", S::Consulta, "protNFe"},         {"status do serviço", S::Status, "retConsStatServ"},
        {"cancelamento", S::Evento, "retEvento"},     {"carta de correção", S::Evento, "retEvento"}};
    for (const Servico &s : servicos)
        for (TFalha f : {TFalha::Nenhuma, TFalha::Comentario, TFalha::TagAberta, TFalha::Nulo, TFalha::Latin1})
        {
            SCOPED_TRACE(std::string(s.nome) + ", " + NomeFalha(f));
            const std::string nome = s.nome;
            const bool evento_ = s.servico == S::Evento;
            // Stays null for the status and event rows; the checks below use it to tell whether
            // there is a document whose state must be examined.
            NotaFiscal *nota = nullptr;
            std::string chave;
            if (evento_ || s.servico == S::Consulta)
            {
                NotaFiscal &n = autorizada();
                chave = n.NumID();
                if (s.servico == S::Consulta)
                {
                    // The signed document without its protocol, as a queued one is loaded.
                    const std::string proc = n.XMLOriginal();
                    // Cuts the NFe out of the processed file, the 6 being the length of </NFe>.
                    // The document must start unconfirmed, or finding it unconfirmed after the bad
                    // answer would be impossible.
                    const size_t a = proc.find("<NFe "), b = proc.find("</NFe>");
                    ASSERT_TRUE(a != std::string::npos && b != std::string::npos);
                    nfe.NotasFiscais().Clear();
                    nfe.NotasFiscais().LoadFromString(proc.substr(a, b + 6 - a));
                    nota = &nfe.NotasFiscais()[0];
                    ASSERT_FALSE(nota->Confirmada());
                }
            }
            else if (s.servico != S::Status)
            {
                nfe.NotasFiscais().Clear();
                nota = &Nota(++numero);
            }
            // Done after the preparation, which may itself have stored a protocol, and before the
            // call under test, so whatever is found later comes from that call.
            fs::remove_all(pasta / "salvos");
            fs::remove_all(pasta / "eventos");
            alterado = s.servico;
            alvo = s.alvo;
            falha = f;
            log.clear();
            const auto executar = [&] {
                if (s.servico == S::Autorizacao)
                    return nfe.Enviar(1, false, true);
                if (s.servico == S::RetAutorizacao)
                    return nfe.Enviar(1);
                if (s.servico == S::Consulta)
                    return nfe.Consultar();
                if (s.servico == S::Status)
                    return nfe.WebServices().StatusServico.Executar();
                return evento(chave, nome == "cancelamento" ? teCancelamento : teCCe);
            };
            if (f == TFalha::Nenhuma)
            {
                ASSERT_TRUE(executar());
                if (nota)
                {
                    EXPECT_TRUE(nota->Confirmada());
                    EXPECT_EQ(nfeteste::ValidarSchema(nota->XMLOriginal(), "procNFe_v4.00.xsd"), "");
                }
                else if (evento_)
                {
                    const TRetInfEvento &r = nfe.EventoNFe().Evento[0].RetInfEvento;
                    EXPECT_EQ(r.cStat, 135);
                    EXPECT_EQ(kivotest::ValidarSchema(r.XML, "nfe/PL_009_V4/procEventoNFe_v1.00.xsd"), "");
                    EXPECT_TRUE(fs::exists(r.NomeArquivo)) << r.NomeArquivo;
                }
                else
                    EXPECT_EQ(nfe.WebServices().StatusServico.cStat, 107);
                continue;
            }
            // The fault must surface as this type, not as a rejection by the authority or a
            // transport error.
            EXPECT_THROW(executar(), EZOVaDFeRespostaInvalida);
            if (nota)
            {
                EXPECT_FALSE(nota->Confirmada());
                // Nothing of the answer may stick to the document: no processed wrapper in the
                // XML, no protocol number in the object and no file with a protocol, so it can
                // still be queried later.
                EXPECT_EQ(nota->XMLOriginal().find("<nfeProc"), std::string::npos);
                EXPECT_EQ(nota->NFe().procNFe.nProt, "");
                EXPECT_EQ(Processados(pasta / "salvos"), "") << "nothing stored";
            }
            if (evento_)
            {
                const TRetInfEvento &r = nfe.EventoNFe().Evento[0].RetInfEvento;
                // Code 0 and an empty XML are the state of an event still without an answer, even
                // though the authority has registered it.
                EXPECT_EQ(r.cStat, 0);
                EXPECT_EQ(r.XML, "");
                EXPECT_FALSE(fs::exists(pasta / "eventos")) << "nothing stored";
            }
            // One log line must give the reason; for the comment fault that same line must also
            // mention the comment. For the status service, which has neither document nor event,
            // this and the exception are the whole check.
            bool razao = false;
            for (const std::string &l : log)
                razao = razao || (l.find("Resposta do webservice inválida") != std::string::npos &&
                                  (f != TFalha::Comentario || l.find("comentário") != std::string::npos));
            EXPECT_TRUE(razao) << ::testing::PrintToString(log);
        }
}
