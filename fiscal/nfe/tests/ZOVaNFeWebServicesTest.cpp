// ZOVaNFeWebServicesTest.cpp - status, batch, batch result and receipt services against an authority played by the
// engine's transmit hook: the requests are checked against their schemas, the waits run on a recorded clock.
#include "fiscal/nfe/ZOVaNFeWebServices.h"

#include <cstdio>
#include <deque>
#include <filesystem>
#include <fstream>
#include <functional>
#include <map>

#include <gtest/gtest.h>

#include "NFeTesteSupport.h"
#include "fiscal/common/ZOVaIntegrador.h"
#include "fiscal/common/pcnTimeZone.h"
#include "fiscal/nfe/ZOVaNFeNotasFiscais.h"
#include "fiscal/common/pcnAuxiliar.h"
#include "fiscal/nfe/ZOVaNFeWebServicesDistribuicao.h"
#include "fiscal/nfe/ZOVaNFeWebServicesEventos.h"
#include "testing/SchemaXml.h"

namespace
{
// Cuts one element, tags included, out of an envelope so that it can be checked against its
// schema. The opening tag is searched without its closing bracket, so attributes do not matter,
// but a longer name with the same beginning would match too. The text is empty when either tag is
// missing.
std::string Corpo(const std::string &envelope, const std::string &elemento)
{
    const size_t a = envelope.find("<" + elemento);
    const size_t b = envelope.find("</" + elemento + ">");
    // The 3 counts the characters of the closing tag round the name: for inutNFe the tag is 7 + 3
    // = 10 characters long, and the cut ends right after it.
    return a == std::string::npos || b == std::string::npos ? std::string()
                                                            : envelope.substr(a, b + elemento.size() + 3 - a);
}

// Wraps an answer in a SOAP 1.2 envelope. The result element differs by service: nfeResultMsg for
// most of them here, nfeDistDFeInteresseResult for the distribution and cscNFCeResult for the CSC.
// The namespace ends in x for all of them, so the answers are read without the service's real one.
std::string Soap(const std::string &resultado, const std::string &corpo)
{
    return "<?xml version=\"1.0\" encoding=\"utf-8\"?><soap:Envelope xmlns:soap=\"http://www.w3.org/2003/05/"
           "soap-envelope\"><soap:Body><" +
           resultado + " xmlns=\"http://www.portalfiscal.inf.br/nfe/wsdl/x\">" + corpo + "</" + resultado +
           "></soap:Body></soap:Envelope>";
}

// An engine and the authority it talks to in one object. The three hooks take the place of
// network, sleep and clock: each request is recorded and answered from a queue, waits are noted
// instead of slept, and the time stands still. The hooks hold this object's address, so it must
// stay where it was built and not be copied.
struct TAutoridade
{
    kivotest::TPastaTemp pasta;
    TZOVaNFe nfe;
    // The hook adds to both lists in the same call, so envelopes[i] and acoes[i] belong to the
    // same request, and their size tells how many requests were made.
    std::vector<std::string> envelopes, acoes;
    std::vector<unsigned> esperas;
    // A test fills this before the call, one entry for each request it expects. Entries left over
    // do no harm, while a request too many finds the queue empty and fails.
    std::deque<std::string> respostas; // SOAP answers in order
    // Noon of 20 January 2026. The clock correction of the shared authoriser and the month folders
    // of the distribution are worked out against this moment.
    double agora = EncodeDateTime(2026, 1, 20, 12, 0, 0).value();

    TAutoridade()
    {
        // A section is named by model, state and environment, H being homologation, and a key by
        // service and layout version. The stream is a temporary that closes at the end of the
        // statement, so the text is on disk before the engine gets the file's name. RS points to
        // an SVRS host, which the test of the shared authoriser's clock relies on.
        std::ofstream(pasta / "servicos.ini")
            << "[NFe_SP_H]\nNfeStatusServico_4.00=https://sp.test/status\nNfeStatusServico_3.10=https://sp.test/"
               "status310\nNfeAutorizacao_4.00=https://sp.test/aut\nNfeRetAutorizacao_4.00=https://sp.test/ret\n"
               "[NFe_RS_H]\nNfeStatusServico_4.00=https://nfe-homologacao.svrs.rs.gov.br/ws/status\n"
               "[NFCe_SP_H]\nNfeAutorizacao_4.00=https://sp.test/nfce-aut\n";
        auto &c = nfe.Configuracoes();
        c.Arquivos().setIniServicos(pasta / "servicos.ini");
        c.Arquivos().setPathSchemas(kivotest::PastaSchemas() + "/nfe/PL_009_V4");
        // Both switches are off, so a test that counts files has to turn on the saving it wants to
        // look at.
        c.Arquivos().Salvar = false;
        c.Geral().Salvar = false;
        c.WebServices().setUF("SP");
        c.WebServices().Ambiente = taHomologacao;
        nfe.Aguardar = [this](unsigned ms) { esperas.push_back(ms); };
        nfe.Agora = [this] { return TDateTime(agora); };
        nfe.OnTransmit = [this](const std::string &dados, const std::string &, const std::string &acao,
                                const std::string &, std::string &resposta, int &http, int &) {
            // The request is recorded before the queue is looked at, so it is counted even when
            // there is no answer for it and the hook throws.
            envelopes.push_back(dados);
            acoes.push_back(acao);
            http = 200;
            if (respostas.empty())
                throw std::runtime_error("sem resposta preparada");
            resposta = respostas.front();
            respostas.pop_front();
        };
    }

    // More sections of the services table, read again.
    void Servicos(const std::string &secoes)
    {
        // The new text is appended, so a section may stand in the file twice, as [NFe_SP_H] does
        // in many tests; the keys of the later block are found too. Without the second reading the
        // engine would not know of them.
        std::ofstream(pasta / "servicos.ini", std::ios::app) << secoes;
        nfe.LerParamsIni();
    }

    // A signed NF-e of the test issuer in the list.
    NotaFiscal &NotaAssinada()
    {
        const auto &cert = nfeteste::Certificado();
        nfe.SSL().setSSLCryptLib(cryOpenSSL);
        nfe.SSL().setSSLXmlSignLib(xsLibXml2);
        nfe.SSL().setArquivoPFX(cert.PFX);
        nfe.SSL().setSenha(cert.Senha);
        NotaFiscal &n = nfe.NotasFiscais().Add();
        nfeteste::PreencherNFe(n.NFe());
        // The environment must be the configured one, since a batch holding a document of another
        // environment is refused before it is sent.
        n.NFe().Ide.tpAmb = taHomologacao;
        n.NFe().Ide.cUF = 35;
        n.GerarXML();
        return n;
    }
};

// A status answer. The code decides the result, dh is put in as it stands so that a test can
// choose hour and zone, and tMed is the average time in seconds, from which the engine may derive
// its wait.
std::string RetStatus(int cStat, const std::string &dh, int cUF = 35, int tMed = 1)
{
    return Soap("nfeResultMsg", "<retConsStatServ versao=\"4.00\" xmlns=\"http://www.portalfiscal.inf.br/nfe\"><tpAmb>2"
                                "</tpAmb><verAplic>T</verAplic><cStat>" +
                                    std::to_string(cStat) + "</cStat><xMotivo>Servico em Operacao</xMotivo><cUF>" +
                                    std::to_string(cUF) + "</cUF><dhRecbto>" + dh + "</dhRecbto><tMed>" +
                                    std::to_string(tMed) + "</tMed></retConsStatServ>");
}

// The answer to a batch that was taken but not yet processed: it holds a receipt number and no
// protocol, so the engine has to ask for the result with that number.
std::string RetLote(int cStat, const std::string &recibo)
{
    return Soap("nfeResultMsg", "<retEnviNFe versao=\"4.00\" xmlns=\"http://www.portalfiscal.inf.br/nfe\"><tpAmb>2"
                                "</tpAmb><verAplic>T</verAplic><cStat>" +
                                    std::to_string(cStat) +
                                    "</cStat><xMotivo>Lote recebido</xMotivo><cUF>35</cUF>"
                                    "<infRec><nRec>" +
                                    recibo + "</nRec><tMed>1</tMed></infRec></retEnviNFe>");
}

// A result answer, with or without a protocol. Its nRec is the same number whatever receipt was
// asked for, so it need not match the receipt of the batch.
std::string RetRecibo(int cStat, const std::string &prot = "")
{
    return Soap("nfeResultMsg", "<retConsReciNFe versao=\"4.00\" xmlns=\"http://www.portalfiscal.inf.br/nfe\"><tpAmb>2"
                                "</tpAmb><verAplic>T</verAplic><nRec>351000000000001</nRec><cStat>" +
                                    std::to_string(cStat) + "</cStat><xMotivo>m</xMotivo><cUF>35</cUF>" + prot +
                                    "</retConsReciNFe>");
}

// The authorisation protocol for one document, with its key and its signature's digest. Call it
// after Assinar(), because the DigestValue it copies comes from the signature. The cast is there
// because NFe() is called on a document that arrives as const.
std::string Protocolo(const NotaFiscal &n, int cStat)
{
    return "<protNFe versao=\"4.00\"><infProt><tpAmb>2</tpAmb><verAplic>T</verAplic><chNFe>" + n.NumID() +
           "</chNFe><dhRecbto>2026-01-20T12:00:05-03:00</dhRecbto><nProt>135260000000001</nProt><digVal>" +
           const_cast<NotaFiscal &>(n).NFe().signature.DigestValue + "</digVal><cStat>" + std::to_string(cStat) +
           "</cStat><xMotivo>Autorizado o uso da NF-e</xMotivo></infProt></protNFe>";
}
} // namespace

TEST(NFeStatusServico, HeaderOnlyBeforeFourAndTheAnswer)
{
    TAutoridade a;
    a.respostas = {RetStatus(107, "2026-01-20T12:00:00-03:00")};
    // 107 is a service in operation and gives true; 108, further down, is a well-formed answer too
    // but gives false without an exception.
    ASSERT_TRUE(a.nfe.WebServices().StatusServico.Executar());
    EXPECT_EQ(a.nfe.WebServices().StatusServico.cStat, 107);
    EXPECT_EQ(a.envelopes[0].find("nfeCabecMsg"), std::string::npos); // 4.00: no SOAP header
    // ValidarSchema hands back the error text, so an empty string means that the request is valid.
    EXPECT_EQ(kivotest::ValidarSchema(Corpo(a.envelopes[0], "consStatServ"), "nfe/PL_009_V4/consStatServ_v4.00.xsd"),
              "");
    EXPECT_EQ(a.acoes[0], "http://www.portalfiscal.inf.br/nfe/wsdl/NFeStatusServico4/nfeStatusServicoNF");
    // The engine's state is back at idle once the call has returned, ready for the next service.
    EXPECT_EQ(a.nfe.Status(), stIdle);

    // The older layout makes the engine look for NfeStatusServico_3.10 in the table, which is why
    // the fixture lists that key as well. The header then names the state's code and the layout
    // version.
    a.nfe.Configuracoes().Geral().setVersaoDF(ve310);
    a.respostas = {RetStatus(107, "2026-01-20T12:00:00-03:00")};
    a.nfe.WebServices().StatusServico.Executar();
    EXPECT_NE(a.envelopes[1].find("<nfeCabecMsg"), std::string::npos);
    EXPECT_NE(a.envelopes[1].find("<cUF>35</cUF><versaoDados>3.10</versaoDados>"), std::string::npos) << a.envelopes[1];

    a.nfe.Configuracoes().Geral().setVersaoDF(ve400);
    a.respostas = {RetStatus(108, "2026-01-20T12:00:00-03:00")};
    EXPECT_FALSE(a.nfe.WebServices().StatusServico.Executar());
}

// An attached integrator is told the method of each query and the layout version; the NF-e itself goes
// straight to the authority.
TEST(NFeStatusServico, IntegratorNamesTheMethodOfTheStatusAndReceiptQueries)
{
    TAutoridade a;
    // The integrator is declared after the engine and so destroyed before it; the engine's pointer
    // to it is taken away at the end of the test for that reason.
    TZOVaIntegrador integrador;
    a.nfe.setIntegrador(&integrador);
    // Two answers for two queries: the status first, then the result of the receipt set by hand.
    // The second carries no protocol, as only the integrator's method name and parameters are
    // checked.
    a.respostas = {RetStatus(107, "2026-01-20T12:00:00-03:00"), RetRecibo(104)};
    ASSERT_TRUE(a.nfe.WebServices().StatusServico.Executar());
    EXPECT_EQ(integrador.NomeMetodo, "HNfeStatusServico2Soap12");
    EXPECT_EQ(integrador.Parametros, std::vector<std::string>{"versaoDados=4.00"});
    a.nfe.WebServices().Recibo.setRecibo("351000000000001");
    a.nfe.WebServices().Recibo.Executar();
    EXPECT_EQ(integrador.NomeMetodo, "HNfeRetAutorizacaoLote12");
    EXPECT_EQ(integrador.Parametros, std::vector<std::string>{"versaoDados=4.00"});
    a.nfe.setIntegrador(nullptr);
}

TEST(NFeStatusServico, SharedAuthoriserClockAndAverageTime)
{
    // A fixed time zone mode keeps the hours expected below from depending on the machine the test
    // runs on.
    TimeZoneConf().setModoDeteccao(tzPCN);
    struct Caso
    {
        const char *dh, *esperado;
    } casos[] = {{"2026-01-20T12:55:00-03:00", "20/01/2026 11:55"}, {"2026-01-20T12:45:00-03:00", "20/01/2026 12:45"}};
    for (const auto &c : casos)
    {
        TAutoridade a;
        a.nfe.Configuracoes().WebServices().setUF("RS");
        // With this switch on, the average time of the answer replaces the configured wait: 3
        // seconds become 3000 milliseconds.
        a.nfe.Configuracoes().WebServices().AjustaAguardaConsultaRet = true;
        a.respostas = {RetStatus(107, c.dh, 43, 3)};
        ASSERT_TRUE(a.nfe.WebServices().StatusServico.Executar());
        EXPECT_EQ(FormatDateTime("dd/mm/yyyy hh:nn", a.nfe.WebServices().StatusServico.dhRecbto), c.esperado);
        EXPECT_EQ(a.nfe.Configuracoes().WebServices().AguardarConsultaRet, 3000u);
    }
    TimeZoneConf().setModoDeteccao(tzSistema);
}

TEST(NFeRecepcao, AsynchronousBatchWithItsResultQuery)
{
    TAutoridade a;
    NotaFiscal &n = a.NotaAssinada();
    auto &ws = a.nfe.Configuracoes().WebServices();
    // The three settings are kept apart by their values: 5000 is the wait before the first query,
    // 3000 the wait before each further one, and 5 tries leave room for the three queries needed.
    ws.AguardarConsultaRet = 5000;
    ws.setIntervaloTentativas(3000);
    ws.setTentativas(5);
    // The batch is received, then two queries find it still in processing. The last answer is
    // added after Assinar(), since its protocol needs the digest of the signed document.
    a.respostas = {RetLote(103, "351000000000001"), RetRecibo(105), RetRecibo(105)};
    n.Assinar();
    a.respostas.push_back(RetRecibo(104, Protocolo(n, 100)));
    ASSERT_TRUE(a.nfe.Enviar(1));
    // One wait before each of the three queries and none before the batch itself: 5000, 3000,
    // 3000. With the batch that makes four envelopes.
    EXPECT_EQ(a.esperas, (std::vector<unsigned>{5000, 3000, 3000}));
    ASSERT_EQ(a.envelopes.size(), 4u);
    EXPECT_EQ(kivotest::ValidarSchema(Corpo(a.envelopes[0], "enviNFe"), "nfe/PL_009_V4/enviNFe_v4.00.xsd"), "");
    EXPECT_EQ(kivotest::ValidarSchema(Corpo(a.envelopes[1], "consReciNFe"), "nfe/PL_009_V4/consReciNFe_v4.00.xsd"), "");
    EXPECT_TRUE(n.Confirmada());
    EXPECT_EQ(a.nfe.WebServices().Retorno.Protocolo, "135260000000001");
    // The stored XML is now the processed document, signed NF-e and protocol together, and is
    // checked against the schema of that form instead of the plain one.
    EXPECT_EQ(nfeteste::ValidarSchema(n.XMLOriginal(), "procNFe_v4.00.xsd"), "");
    EXPECT_NE(n.XMLOriginal().find(Protocolo(n, 100)), std::string::npos); // the authority's protocol, byte for byte
}

TEST(NFeRecepcao, StillProcessingAndSynchronousRefusal)
{
    {
        TAutoridade a;
        NotaFiscal &n = a.NotaAssinada();
        (void)n;
        // One further try means two queries at most. Both find 105, so the send ends in its own
        // exception type, which lets a caller tell a batch that was accepted from one that failed.
        // Code and receipt stay in Retorno for a later query.
        a.nfe.Configuracoes().WebServices().setTentativas(1);
        a.respostas = {RetLote(103, "351000000000001"), RetRecibo(105), RetRecibo(105)};
        EXPECT_THROW(a.nfe.Enviar(1), EZOVaNFeLoteEmProcessamento); // accepted, still in processing
        EXPECT_EQ(a.envelopes.size(), 3u);                          // one batch, Tentativas + 1 queries
        EXPECT_EQ(a.nfe.WebServices().Retorno.cStat, 105);
        EXPECT_EQ(a.nfe.WebServices().Retorno.Recibo(), "351000000000001");
    }
    {
        TAutoridade a;
        NotaFiscal &n = a.NotaAssinada();
        n.Assinar();
        // The batch itself was processed, code 104, but the protocol inside refuses the document
        // with 204. The engine takes the protocol's code and reason as the result, so 104 must not
        // pass for an authorisation.
        a.respostas = {Soap("nfeResultMsg",
                            "<retEnviNFe versao=\"4.00\"><tpAmb>2</tpAmb><cStat>104</cStat><xMotivo>"
                            "Lote processado</xMotivo><cUF>35</cUF>" +
                                StringReplace(Protocolo(n, 204), "Autorizado o uso da NF-e", "Duplicidade de NF-e") +
                                "</retEnviNFe>")};
        EXPECT_THROW(a.nfe.Enviar(1, false, true), std::exception);
        EXPECT_EQ(a.nfe.WebServices().Enviar.cStat, 204);
        EXPECT_EQ(a.nfe.WebServices().Enviar.Msg, "Duplicidade de NF-e");
        EXPECT_EQ(a.envelopes.size(), 1u); // no result query after a synchronous answer
        // The third argument of Enviar asks for the synchronous form, which the batch states as
        // indSinc 1.
        EXPECT_NE(a.envelopes[0].find("<indSinc>1</indSinc>"), std::string::npos);
    }
}

// A well-formed answer holding a value its reader cannot read is refused as an invalid answer: neither its status
// nor a protocol read half way is acted on.
TEST(NFeRecepcao, AnswersWithAnUnreadableValueAreRefused)
{
    // Puts a letter O where the first zero of a code stood and keeps the last digit: 103 becomes
    // 1O3 and 100 becomes 1O0. The XML stays well formed, so only the reading of the number can
    // fail.
    const auto ilegivel = [](const std::string &r, const std::string &de) { return StringReplace(r, de, "<cStat>1O"); };
    struct Caso
    {
        const char *nome;
        // Each case sets its own answers inside the call, because a protocol can be written only
        // for the signed document it is handed.
        std::function<bool(TAutoridade &, NotaFiscal &)> executar;
    } casos[] = {
        {"status",
         [](TAutoridade &a, NotaFiscal &) {
             a.respostas = {StringReplace(RetStatus(107, "2026-01-20T12:00:00-03:00"), "<cStat>107", "<cStat>1O7")};
             return a.nfe.WebServices().StatusServico.Executar();
         }},
        {"batch receipt",
         [&](TAutoridade &a, NotaFiscal &) {
             a.respostas = {ilegivel(RetLote(103, "351000000000001"), "<cStat>10")};
             return a.nfe.Enviar(1);
         }},
        {"batch result protocol",
         [&](TAutoridade &a, NotaFiscal &n) {
             // The receipt and the outer code 104 are readable here; the fault sits in the
             // protocol alone, so a good outer code does not carry a bad protocol through.
             a.respostas = {RetLote(103, "351000000000001"), RetRecibo(104, ilegivel(Protocolo(n, 100), "<cStat>10"))};
             return a.nfe.Enviar(1);
         }},
        {"synchronous protocol",
         [&](TAutoridade &a, NotaFiscal &n) {
             a.respostas = {Soap("nfeResultMsg", "<retEnviNFe versao=\"4.00\"><tpAmb>2</tpAmb><cStat>104</cStat>"
                                                 "<xMotivo>Lote processado</xMotivo><cUF>35</cUF>" +
                                                     ilegivel(Protocolo(n, 100), "<cStat>10") + "</retEnviNFe>")};
             return a.nfe.Enviar(1, false, true);
         }},
    };
    for (const Caso &c : casos)
    {
        SCOPED_TRACE(c.nome);
        // A new engine for each case, so that nothing taken over by an earlier one can be mistaken
        // for a result of this one.
        TAutoridade a;
        NotaFiscal &n = a.NotaAssinada();
        n.Assinar();
        EXPECT_THROW(c.executar(a, n), EZOVaDFeRespostaInvalida);
        // The exception is not enough: the document must also be left as it was, neither confirmed
        // nor holding a protocol number.
        EXPECT_FALSE(n.Confirmada());
        EXPECT_EQ(n.NFe().procNFe.nProt, "");
    }
}

TEST(NFeRecepcao, SynchronousBatchTakenAsAsynchronousGoesOnToItsResult)
{
    TAutoridade a;
    NotaFiscal &n = a.NotaAssinada();
    n.Assinar();
    // The authority may answer a synchronous request with 103 and a receipt. The engine then asks
    // for the result as after an asynchronous batch. The receipt ends in 9 and the result answer
    // names one ending in 1, which does not stop the protocol from being attached by its key.
    a.respostas = {RetLote(103, "351000000000009"), RetRecibo(104, Protocolo(n, 100))};
    ASSERT_TRUE(a.nfe.Enviar(1, false, true));
    EXPECT_EQ(a.envelopes.size(), 2u);
    EXPECT_TRUE(n.Confirmada());
}

TEST(NFeRecepcao, SynchronousAuthorisationAttachesItsProtocolAndLogsIt)
{
    TAutoridade a;
    NotaFiscal &n = a.NotaAssinada();
    n.Assinar();
    std::string log;
    // All log entries are joined into one text, as the test asks whether the lines are there and
    // not in which entry they came.
    a.nfe.OnGerarLog = [&](const std::string &l, bool &) { log += l; };
    a.respostas = {Soap("nfeResultMsg", "<retEnviNFe versao=\"4.00\"><tpAmb>2</tpAmb><verAplic>T</verAplic><cStat>104"
                                        "</cStat><xMotivo>Lote processado</xMotivo><cUF>35</cUF>" +
                                            Protocolo(n, 100) + "</retEnviNFe>")};
    ASSERT_TRUE(a.nfe.Enviar(1, false, true));
    const TNFeRecepcao &e = a.nfe.WebServices().Enviar;
    // Two codes are kept: the service's own is the protocol's 100, while the answer as read keeps
    // the batch's 104 in NFeRetornoSincrono.
    EXPECT_EQ(e.cStat, 100);
    EXPECT_EQ(e.Protocolo, "135260000000001");
    EXPECT_EQ(e.NFeRetornoSincrono().cStat, 104);
    EXPECT_EQ(e.NFeRetornoSincrono().protNFe.chNFe, n.NumID());
    EXPECT_TRUE(n.Confirmada());
    EXPECT_EQ(n.NFe().procNFe.nProt, "135260000000001");
    EXPECT_EQ(a.envelopes.size(), 1u);
    // The synchronous log names the protocol's reception and key.
    EXPECT_NE(log.find("Status Código: 100"), std::string::npos) << log;
    // The search stops after the date, as the hour written depends on the time zone in force and
    // this test sets none.
    EXPECT_NE(log.find("dhRecbto: 20/01/2026 "), std::string::npos) << log;
    EXPECT_NE(log.find("chNFe: " + n.NumID()), std::string::npos) << log;
}

// The waits of the result query: the initial one, then at least a second between the tries; Tentativas more tries
// at most, and an answer still in processing is a false result, no exception of the service itself.
TEST(NFeRetRecepcao, WaitsAndTriesOfTheResultQuery)
{
    const struct
    {
        unsigned intervalo;
        int tentativas;
        std::vector<unsigned> esperas;
    } casos[] = {
        {0, 2, {2000, 1000, 1000}},
        {500, 1, {2000, 1000}},
        {3000, 1, {2000, 3000}},
        {1001, 3, {2000, 1001, 1001, 1001}},
    };
    for (const auto &c : casos)
    {
        SCOPED_TRACE(std::to_string(c.intervalo) + "/" + std::to_string(c.tentativas));
        TAutoridade a;
        auto &ws = a.nfe.Configuracoes().WebServices();
        ws.AguardarConsultaRet = 2000;
        ws.setIntervaloTentativas(c.intervalo);
        ws.setTentativas(c.tentativas);
        // Five answers are more than the four queries of the longest case, so the service stops
        // because its tries are used up and not because the queue is empty.
        for (int i = 0; i < 5; ++i)
            a.respostas.push_back(RetRecibo(105));
        TNFeRetRecepcao &r = a.nfe.WebServices().Retorno;
        r.setRecibo("351000000000001");
        EXPECT_FALSE(r.Executar());
        EXPECT_EQ(a.esperas, c.esperas);
        EXPECT_EQ(a.envelopes.size(), size_t(c.tentativas) + 1);
        EXPECT_EQ(r.cStat, 105);
    }
}

// The body may hold 512000 characters; one more stops the batch before it is sent.
TEST(NFeRecepcao, BodyOfAtMost512000Characters)
{
    // Sends a document of the given filling and returns how many envelopes went out and the error
    // text. Through tamanho it also gives the size of everything round the filling, which the
    // calls below need to reach the limit exactly.
    const auto enviar = [](size_t recheio, size_t &tamanho) {
        TAutoridade a;
        NotaFiscal &n = a.nfe.NotasFiscais().Add();
        n.NFe().Ide.tpAmb = taHomologacao;
        n.NFe().Ide.cUF = 35;
        n.NFe().Ide.modelo = 55;
        // The text is set directly as the signed XML, which gives full control over its length;
        // neither a certificate nor a valid document is needed.
        n.setXMLAssinado("<NFe>" + std::string(recheio, 'x') + "</NFe>");
        a.respostas = {RetLote(103, "351000000000001")};
        TNFeRecepcao &e = a.nfe.WebServices().Enviar;
        e.setLote("1");
        std::string erro;
        try
        {
            e.Executar();
        }
        catch (const std::exception &x)
        {
            erro = x.what();
        }
        tamanho = e.DadosMsg.size() - recheio;
        return std::make_pair(a.envelopes.size(), erro);
    };
    size_t envoltorio = 0;
    // The first send measures the wrapping with 10 characters of filling. It has to succeed, as
    // the sizes of the next two sends are worked out from it. This holds because the wrapping does
    // not change with the filling.
    ASSERT_EQ(enviar(10, envoltorio).first, 1u);
    size_t t = 0;
    // Filling plus wrapping make 512000 characters, the largest body still sent; the next call
    // adds one more and no envelope leaves.
    const auto exato = enviar(512000 - envoltorio, t);
    EXPECT_EQ(exato.first, 1u) << exato.second;
    const auto demais = enviar(512001 - envoltorio, t);
    EXPECT_EQ(demais.first, 0u);
    // The message gives the size in whole Kbytes: 512001 / 1024 is just over 500 and is shown as
    // 500, the same figure as the limit.
    EXPECT_NE(demais.second.find("Tamanho do XML de Dados superior a 500 Kbytes. Tamanho atual: 500 Kbytes"),
              std::string::npos)
        << demais.second;
}

TEST(NFeRecepcao, LimitsBeforeAnythingIsSent)
{
    TAutoridade a;
    // An empty list is an error too, not a batch with nothing in it.
    EXPECT_THROW(a.nfe.Enviar(1), std::exception);
    // The documents are left empty on purpose: the count is refused before their contents matter,
    // and the message names the 51 found.
    for (int i = 0; i < 51; ++i)
        a.nfe.NotasFiscais().Add();
    try
    {
        a.nfe.Enviar(1);
        FAIL() << "sem exceção";
    }
    catch (const std::exception &e)
    {
        EXPECT_NE(std::string(e.what()).find("máximo de 50 NF-e) excedido. Quantidade atual: 51"), std::string::npos)
            << e.what();
    }
    EXPECT_TRUE(a.envelopes.empty());

    TAutoridade ambiente;
    NotaFiscal &n = ambiente.NotaAssinada();
    // The document now says production while the engine is configured for homologation. The batch
    // is stopped before it is sent, so a document cannot reach the wrong environment.
    n.NFe().Ide.tpAmb = taProducao;
    EXPECT_THROW(ambiente.nfe.WebServices().Envia(1), std::exception);
    EXPECT_TRUE(ambiente.envelopes.empty());
}

// ----- situation, voiding, registry and events --------------------------------------------------------------------

namespace
{
// xmlsec1 verifies the signature over the element with that Id attribute.
std::string VerificarAssinatura(const std::string &xml, const std::string &elemento)
{
    kivotest::TPastaTemp pasta;
    kivotest::GravarArquivo(pasta / "a.xml", xml);
    std::string saida;
    // The tool has no DTD to tell it which attribute is an identifier. Without --id-attr it could
    // not find the element that the signature's reference points to.
    const int st = kivotest::Executar("xmlsec1 --verify --id-attr:Id http://www.portalfiscal.inf.br/nfe:" + elemento +
                                          " --pubkey-cert-pem '" + nfeteste::Certificado().CertPEM + "' '" +
                                          (pasta / "a.xml") + "'",
                                      &saida);
    return st == 0 ? std::string() : saida;
}

// The certificate settings alone, for the tests that sign an event or a voiding and need no
// document in the list.
void Certificar(TZOVaNFe &nfe)
{
    const auto &cert = nfeteste::Certificado();
    nfe.SSL().setSSLCryptLib(cryOpenSSL);
    nfe.SSL().setSSLXmlSignLib(xsLibXml2);
    nfe.SSL().setArquivoPFX(cert.PFX);
    nfe.SSL().setSenha(cert.Senha);
}

std::string ChaveSP()
{
    // State 35, January 2026, the issuer's CNPJ, series 1, number 77, form 1, code 12345678, model
    // 55. The key has no document behind it, and the same arguments give the same key, so answers
    // can be written for it in advance.
    return GerarChaveAcesso(35, EncodeDate(2026, 1, 10), "11222333000181", 1, 77, 1, 12345678, 55);
}

// A cancellation of that key in the engine's event batch.
TInfEvento &NovoCancelamento(TZOVaNFe &nfe, const std::string &chave)
{
    TInfEvento &e = nfe.EventoNFe().Evento.New().InfEvento;
    e.chNFe = chave;
    e.CNPJ = "11222333000181";
    e.dhEvento = EncodeDateTime(2026, 1, 20, 10, 0, 0);
    e.tpEvento = teCancelamento;
    e.detEvento.nProt = "135260000000001";
    e.detEvento.xJust = "Erro na digitacao do pedido";
    return e;
}

// One document of a distribution answer as the service sends it: gzip, then Base64.
std::string DocZip(const std::string &nsu, const std::string &schema, const std::string &xml)
{
    std::string b64;
    {
        kivotest::TPastaTemp p;
        kivotest::GravarArquivo(p / "d.xml", xml);
        // The -w0 option keeps the Base64 on one line. The temporary folder goes with the inner
        // block, once the text has been read into b64.
        kivotest::Executar("gzip -c '" + (p / "d.xml") + "' | base64 -w0", &b64);
    }
    return "<docZip NSU=\"" + nsu + "\" schema=\"" + schema + "\">" + Trim(b64) + "</docZip>";
}

// The regular files under a folder, none when it was never made.
size_t Arquivos(const std::string &pasta)
{
    size_t n = 0;
    if (std::filesystem::exists(pasta))
        for (const auto &e : std::filesystem::recursive_directory_iterator(pasta))
            n += e.is_regular_file();
    return n;
}
} // namespace

// The situation, voiding and registry queries and the events name their own integrator methods, with the
// configured layout version; a cancellation names the document it cancels, as the batch does.
TEST(NFeConsulta, IntegratorNamesTheMethodOfEachQuery)
{
    TAutoridade a;
    Certificar(a.nfe);
    std::ofstream(a.pasta / "servicos.ini", std::ios::app)
        << "[NFe_SP_H]\nNfeConsultaProtocolo_4.00=https://sp.test/c\nNfeInutilizacao_4.00=https://sp.test/inu\n"
           "NfeConsultaCadastro_2.00=https://sp.test/cad\nRecepcaoEvento_1.00=https://sp.test/eve\n";
    // The addresses were appended to the file by hand, so the engine has to read the table again
    // before the first call.
    a.nfe.LerParamsIni();
    TZOVaIntegrador integrador;
    a.nfe.setIntegrador(&integrador);
    auto &ws = a.nfe.WebServices();
    struct Caso
    {
        const char *metodo;
        std::string resposta;
        std::function<bool()> executar;
    } casos[] = {
        {"HNfeConsulta2Soap12", "<retConsSitNFe versao=\"4.00\"><tpAmb>2</tpAmb><cStat>217</cStat></retConsSitNFe>",
         [&] {
             ws.Consulta.setNFeChave(ChaveSP());
             return ws.Consulta.Executar();
         }},
        {"HNfeInutilizacao2Soap12",
         "<retInutNFe versao=\"4.00\"><infInut><tpAmb>2</tpAmb><cStat>241</cStat></infInut></retInutNFe>",
         [&] {
             ws.Inutilizacao.CNPJ = "11222333000181";
             ws.Inutilizacao.Ano = 26;
             ws.Inutilizacao.Serie = 1;
             ws.Inutilizacao.NumeroInicial = 10;
             ws.Inutilizacao.NumeroFinal = 12;
             ws.Inutilizacao.setJustificativa("Numeracao pulada por falha no sistema");
             return ws.Inutilizacao.Executar();
         }},
        {"HCadConsultaCadastro2Soap12",
         "<retConsCad versao=\"2.00\"><infCons><cStat>259</cStat><UF>SP</UF></infCons></retConsCad>",
         [&] {
             ws.ConsultaCadastro.UF = "SP";
             ws.ConsultaCadastro.setCNPJ("11222333000181");
             return ws.ConsultaCadastro.Executar();
         }},
    };
    for (const auto &c : casos)
    {
        SCOPED_TRACE(c.metodo);
        a.respostas = {Soap("nfeResultMsg", c.resposta)};
        EXPECT_FALSE(c.executar());
        EXPECT_EQ(integrador.NomeMetodo, c.metodo);
        // The parameter is the engine's configured layout, 4.00, even for the registry query,
        // whose own message has version 2.00.
        EXPECT_EQ(integrador.Parametros, std::vector<std::string>{"versaoDados=4.00"});
    }

    TInfEvento &e = a.nfe.EventoNFe().Evento.New().InfEvento;
    e.tpAmb = taHomologacao;
    e.nSeqEvento = 1;
    e.chNFe = ChaveSP();
    e.CNPJ = "11222333000181";
    e.dhEvento = EncodeDateTime(2026, 1, 20, 10, 0, 0);
    e.tpEvento = teCancelamento;
    e.detEvento.nProt = "135260000000001";
    e.detEvento.xJust = "Erro na digitacao do pedido";
    const std::string recusa = Soap("nfeResultMsg", "<retEnvEvento versao=\"1.00\"><cStat>215</cStat></retEnvEvento>");
    a.respostas = {recusa};
    // With no document in the engine's list, the event passes on the layout version alone, as the
    // queries do.
    EXPECT_FALSE(ws.EnvEvento.Executar());
    EXPECT_EQ(integrador.NomeMetodo, "HRecepcaoEvento");
    EXPECT_EQ(integrador.Parametros, std::vector<std::string>{"versaoDados=4.00"});

    // The same event is sent again, now with a document in the list. The integrator gets four
    // parameters instead of one: the second holds the 44 digits of the key without the letters of
    // the identifier, the fourth the total with two decimals.
    const TNFe &nota = a.NotaAssinada().NFe();
    a.respostas = {recusa};
    EXPECT_FALSE(ws.EnvEvento.Executar());
    ASSERT_EQ(integrador.Parametros.size(), 4u);
    EXPECT_EQ(integrador.Parametros[1], "NumeroNFCe=" + OnlyNumber(nota.infNFe.ID));
    char valor[32];
    std::snprintf(valor, sizeof valor, "ValorNFCe=%.2f", nota.Total.ICMSTot.vNF.toDouble());
    EXPECT_EQ(integrador.Parametros[3], valor);
    a.nfe.setIntegrador(nullptr);
}

TEST(NFeInutilizacao, SignedRequestAndTheProcessedVoiding)
{
    TAutoridade a;
    Certificar(a.nfe);
    std::ofstream(a.pasta / "servicos.ini", std::ios::app) << "[NFe_SP_H]\nNfeInutilizacao_4.00=https://sp.test/inu\n";
    a.nfe.LerParamsIni();
    a.nfe.Configuracoes().Arquivos().Salvar = true;
    a.nfe.Configuracoes().Arquivos().PathInu = a.pasta / "inu";
    a.respostas = {Soap("nfeResultMsg", "<retInutNFe versao=\"4.00\" xmlns=\"http://www.portalfiscal.inf.br/nfe\">"
                                        "<infInut><tpAmb>2</tpAmb><verAplic>T</verAplic><cStat>102</cStat><xMotivo>"
                                        "Inutilizacao de numero homologado</xMotivo><cUF>35</cUF><ano>26</ano><CNPJ>"
                                        "11222333000181</CNPJ><mod>55</mod><serie>1</serie><nNFIni>10</nNFIni><nNFFin>"
                                        "12</nNFFin><dhRecbto>2026-01-20T12:00:00-03:00</dhRecbto><nProt>"
                                        "135260000000077</nProt></infInut></retInutNFe>")};
    // The CNPJ may be punctuated and the year may have four digits; the request carries
    // 11222333000181 and 26.
    ASSERT_TRUE(a.nfe.Inutilizar("11.222.333/0001-81", "Numeracao pulada por falha no sistema", 2026, 1, 10, 12));
    const auto &inu = a.nfe.WebServices().Inutilizacao;
    // The identifier is built from the arguments: state 35, year 26, the CNPJ, model 55, series
    // 001, then first and last number in nine digits each, 000000010 and 000000012. The file name
    // uses the same digits without the leading letters.
    EXPECT_EQ(inu.ID, "ID35261122233300018155001000000010000000012");
    EXPECT_EQ(inu.Protocolo, "135260000000077");
    const std::string pedido = Corpo(a.envelopes[0], "inutNFe");
    EXPECT_EQ(kivotest::ValidarSchema(pedido, "nfe/PL_009_V4/inutNFe_v4.00.xsd"), "");
    // The signature is checked on the request as it was cut from the envelope, so wrapping it in
    // SOAP has not changed the signed bytes.
    EXPECT_EQ(VerificarAssinatura(pedido, "infInut"), "");
    EXPECT_EQ(kivotest::ValidarSchema(inu.XML_ProcInutNFe, "nfe/PL_009_V4/procInutNFe_v4.00.xsd"), "");
    EXPECT_TRUE(std::filesystem::exists(inu.NomeArquivo)) << inu.NomeArquivo;
    EXPECT_EQ(std::filesystem::path(inu.NomeArquivo).filename().string(),
              "35261122233300018155001000000010000000012-procInutNFe.xml");

    // Checks before any call.
    EXPECT_THROW(a.nfe.Inutilizar("11222333000182", "Numeracao pulada por falha", 2026, 1, 10, 12), std::exception);
    // The blanks at both ends do not count: 14 characters are left, one fewer than the 15
    // required.
    EXPECT_THROW(a.nfe.Inutilizar("11222333000181", "  Quatorze chars ", 2026, 1, 10, 12), std::exception);
    EXPECT_EQ(a.envelopes.size(), 1u);
    TNFeInutilizacao &i = a.nfe.WebServices().Inutilizacao;
    EXPECT_NO_THROW(i.setJustificativa(" Quinze chars... ")); // fifteen after trimming
    // The justification is valid by now, so the model is what stops the call. The count of
    // envelopes stays at one, which shows that none of the three refusals reached the authority.
    i.Modelo = 57;
    try
    {
        i.Executar();
        ADD_FAILURE() << "sem exceção";
    }
    catch (const std::exception &e)
    {
        EXPECT_NE(std::string(e.what()).find("Modelo Inválido: 57"), std::string::npos) << e.what();
    }
    EXPECT_EQ(a.envelopes.size(), 1u);
}

// Bahia's NF-e voiding of layout 3.10 names its own service and action; a service name the table gives is kept,
// the action following it.
TEST(NFeInutilizacao, BahiaOlderLayoutKeepsTheServiceTheTableGives)
{
    const struct
    {
        const char *secoes, *acao;
    } casos[] = {
        {"[NFe_BA_H]\nNfeInutilizacao_3.10=https://ba.test/inu\n",
         "http://www.portalfiscal.inf.br/nfe/wsdl/NfeInutilizacao/NfeInutilizacao"},
        {"[NFe_BA_H]\nWSDL=WSDL_BA_TESTE\nNfeInutilizacao_3.10=https://ba.test/inu\n[WSDL_BA_TESTE]\n"
         "NfeInutilizacao_3.10=http://ba.test/wsdl/Inutiliza\n",
         "http://ba.test/wsdl/Inutiliza/NfeInutilizacao"},
    };
    for (const auto &c : casos)
    {
        SCOPED_TRACE(c.acao);
        TAutoridade a;
        Certificar(a.nfe);
        a.Servicos(c.secoes);
        a.nfe.Configuracoes().WebServices().setUF("BA");
        a.nfe.Configuracoes().Geral().setVersaoDF(ve310);
        a.respostas = {Soap("nfeResultMsg", "<retInutNFe versao=\"3.10\" xmlns=\"http://www.portalfiscal.inf.br/nfe\">"
                                            "<infInut><tpAmb>2</tpAmb><verAplic>T</verAplic><cStat>102</cStat>"
                                            "<xMotivo>Inutilizacao de numero homologado</xMotivo><cUF>29</cUF>"
                                            "</infInut></retInutNFe>")};
        // The answer lacks the numbers and the protocol of a full voiding. Whether the call
        // succeeds does not matter here, so its result and its exceptions are ignored.
        try
        {
            a.nfe.Inutilizar("11222333000181", "Numeracao pulada por falha no sistema", 2026, 1, 10, 12);
        }
        catch (const std::exception &)
        {
            // Only the request's action is looked at here.
        }
        // This has to stop the test when it fails, because the next line reads the first action.
        ASSERT_EQ(a.acoes.size(), 1u);
        EXPECT_EQ(a.acoes[0], c.acao);
    }
}

// A voiding, registry or event answer holding a value its reader cannot read is refused as an invalid answer: no
// code, protocol or processed document is taken from the part read before it.
TEST(NFeInutilizacao, VoidingRegistryAndEventAnswersWithAnUnreadableValueAreRefused)
{
    const std::string chave = ChaveSP();
    struct Caso
    {
        const char *nome;
        std::string resposta;
        std::vector<std::pair<std::string, std::string>> ilegiveis; // one unreadable answer per replacement
        std::function<bool(TAutoridade &)> executar;
        // Run after the refused call: it looks at the fields a caller would read and at the folder
        // where results are saved.
        std::function<void(TAutoridade &)> nadaTomado;
    } casos[] = {
        {"voiding",
         "<retInutNFe versao=\"4.00\"><infInut><tpAmb>2</tpAmb><verAplic>T</verAplic><cStat>102</cStat><xMotivo>"
         "Inutilizacao de numero homologado</xMotivo><cUF>35</cUF><ano>26</ano><CNPJ>11222333000181</CNPJ><mod>55"
         "</mod><serie>1</serie><nNFIni>10</nNFIni><nNFFin>12</nNFFin><dhRecbto>2026-01-20T12:00:00-03:00</dhRecbto>"
         "<nProt>135260000000077</nProt></infInut></retInutNFe>",
         {{"<cStat>102", "<cStat>1O2"}, {"<cUF>35", "<cUF>3S"}, {"<nNFFin>12", "<nNFFin>1Z"}},
         [](TAutoridade &a) {
             a.Servicos("[NFe_SP_H]\nNfeInutilizacao_4.00=https://sp.test/inu\n");
             return a.nfe.Inutilizar("11222333000181", "Numeracao pulada por falha no sistema", 2026, 1, 10, 12);
         },
         [](TAutoridade &a) {
             const TNFeInutilizacao &i = a.nfe.WebServices().Inutilizacao;
             EXPECT_EQ(i.cStat, 0);
             EXPECT_EQ(i.Protocolo, "");
             EXPECT_EQ(i.XML_ProcInutNFe, "");
             EXPECT_EQ(Arquivos(a.pasta / "salvos"), 0u);
         }},
        {"registry",
         "<retConsCad versao=\"2.00\"><infCons><verAplic>T</verAplic><cStat>111</cStat><xMotivo>Consulta cadastro com "
         "uma ocorrencia</xMotivo><UF>SP</UF><CNPJ>11222333000181</CNPJ><dhCons>2026-01-20T12:00:00-03:00</dhCons>"
         "<cUF>35</cUF><infCad><IE>110042490114</IE><CNPJ>11222333000181</CNPJ><UF>SP</UF><cSit>1</cSit>"
         "<indCredNFe>1</indCredNFe><indCredCTe>4</indCredCTe><xNome>Empresa</xNome></infCad></infCons></retConsCad>",
         {{"<cStat>111", "<cStat>11I"}, {"<cUF>35", "<cUF>3S"}, {"<cSit>1", "<cSit>I"}},
         [](TAutoridade &a) {
             a.Servicos("[NFe_SP_H]\nNfeConsultaCadastro_2.00=https://sp.test/cad\n");
             TNFeConsultaCadastro &cad = a.nfe.WebServices().ConsultaCadastro;
             cad.UF = "SP";
             cad.setCNPJ("11222333000181");
             return cad.Executar();
         },
         [](TAutoridade &a) {
             const TNFeConsultaCadastro &cad = a.nfe.WebServices().ConsultaCadastro;
             EXPECT_EQ(cad.cStat, 0);
             EXPECT_EQ(cad.cUF, 0);
         }},
        {"event",
         "<retEnvEvento versao=\"1.00\"><idLote>1</idLote><tpAmb>2</tpAmb><cOrgao>35</cOrgao><cStat>128</cStat>"
         "<xMotivo>Lote processado</xMotivo><retEvento versao=\"1.00\"><infEvento><tpAmb>2</tpAmb><cOrgao>35"
         "</cOrgao><cStat>135</cStat><xMotivo>Evento registrado</xMotivo><chNFe>" +
             chave +
             "</chNFe><tpEvento>110111</tpEvento><nSeqEvento>1</nSeqEvento><dhRegEvento>2026-01-20T10:00:05-03:00"
             "</dhRegEvento><nProt>135260000000100</nProt></infEvento></retEvento></retEnvEvento>",
         {{"<cStat>128", "<cStat>12B"}, {"<cStat>135", "<cStat>13S"}, {"<nSeqEvento>1<", "<nSeqEvento>I<"}},
         [chave](TAutoridade &a) {
             a.Servicos("[NFe_SP_H]\nRecepcaoEvento_1.00=https://sp.test/eve\n");
             NovoCancelamento(a.nfe, chave);
             return a.nfe.EnviarEvento(1);
         },
         [](TAutoridade &a) {
             EXPECT_EQ(a.nfe.WebServices().EnvEvento.cStat, 0);
             // The event sent stays in the list; what must be empty is the part that holds the
             // authority's answer to it.
             const auto &r = a.nfe.EventoNFe().Evento[0].RetInfEvento;
             EXPECT_EQ(r.cStat, 0);
             EXPECT_EQ(r.nProt, "");
             EXPECT_EQ(r.XML, "");
             EXPECT_EQ(Arquivos(a.pasta / "salvos"), 0u);
         }},
    };
    // Saving is turned on with one folder for voidings and events. Otherwise a count of 0 files
    // would hold for any answer and prove nothing.
    const auto autoridade = [](TAutoridade &a) {
        Certificar(a.nfe);
        a.nfe.Configuracoes().Arquivos().Salvar = true;
        a.nfe.Configuracoes().Arquivos().PathInu = a.pasta / "salvos";
        a.nfe.Configuracoes().Arquivos().PathEvento = a.pasta / "salvos";
    };
    for (const Caso &c : casos)
    {
        SCOPED_TRACE(c.nome);
        {
            // The unchanged answer has to be accepted first. If it were not, the refusals below
            // could come from another fault in the text.
            TAutoridade a; // the answer as it stands is read and taken
            autoridade(a);
            a.respostas = {Soap("nfeResultMsg", c.resposta)};
            ASSERT_TRUE(c.executar(a));
        }
        for (const auto &troca : c.ilegiveis)
        {
            SCOPED_TRACE(troca.second);
            // A replacement that finds nothing would leave the answer readable, so the text to be
            // replaced is looked for first.
            ASSERT_NE(c.resposta.find(troca.first), std::string::npos);
            TAutoridade a;
            autoridade(a);
            a.respostas = {Soap("nfeResultMsg", StringReplace(c.resposta, troca.first, troca.second))};
            EXPECT_THROW(c.executar(a), EZOVaDFeRespostaInvalida);
            c.nadaTomado(a);
        }
    }
}

// Mato Grosso's 4.00 registry service takes its own body element and the wrapped message; the next query for
// another state is sent as every other one again.
TEST(NFeConsultaCadastro, MatoGrossoBodyOnlyForItsOwnQuery)
{
    TAutoridade a;
    a.Servicos("[NFe_SP_H]\nNfeConsultaCadastro_2.00=https://sp.test/cad\n"
               "[NFe_MT_H]\nNfeConsultaCadastro_2.00=https://mt.test/cad\n");
    TNFeConsultaCadastro &cad = a.nfe.WebServices().ConsultaCadastro;
    const std::string resposta = "<retConsCad versao=\"2.00\"><infCons><cStat>259</cStat></infCons></retConsCad>";
    // The order matters: both queries use the same service object, and Mato Grosso comes first, so
    // anything it left behind would show in the request for SP. The lower-case mt also has to find
    // the section [NFe_MT_H].
    for (const char *uf : {"mt", "SP"})
    {
        SCOPED_TRACE(uf);
        a.respostas = {Soap("nfeResultMsg", resposta)};
        cad.UF = uf;
        cad.setCNPJ("11222333000181");
        cad.Executar();
        const std::string &env = a.envelopes.back();
        const bool mt = std::string(uf) == "mt";
        // Each comparison works in both directions: the special body must be there for mt and must
        // be absent for SP.
        EXPECT_EQ(env.find("<consultaCadastro") != std::string::npos, mt) << env;
        EXPECT_EQ(env.find("<nfeDadosMsg><ConsCad") != std::string::npos, mt) << env;
        EXPECT_NE(env.find("<ConsCad"), std::string::npos) << env;
        // The code 259 is no success, so the result of Executar is not asked for; the code shows
        // that the answer was read.
        EXPECT_EQ(cad.cStat, 259);
    }
    EXPECT_NE(a.envelopes.back().find("<nfeDadosMsg"), std::string::npos);
}

// A cancelled document queried: by default its processed XML is rebuilt with the authorisation protocol; with
// the switch on it takes the cancellation's protocol number and date.
TEST(NFeConsulta, CancelledDocumentKeepsOrTakesTheCancellationProtocol)
{
    for (const bool atualizarCancelado : {false, true})
    {
        SCOPED_TRACE(atualizarCancelado);
        TAutoridade a;
        a.Servicos("[NFe_SP_H]\nNfeConsultaProtocolo_4.00=https://sp.test/c\n");
        a.nfe.Configuracoes().Geral().AtualizarXMLCancelado = atualizarCancelado;
        // The document stays in the engine's list, and Consultar without a key asks about it. It
        // must be signed, as the protocol in the answer carries its digest.
        NotaFiscal &n = a.NotaAssinada();
        n.Assinar();
        const std::string chave = n.NumID();
        const std::string evento =
            "<procEventoNFe versao=\"1.00\"><evento versao=\"1.00\"><infEvento Id=\"ID110111" + chave +
            "01\"><tpEvento>110111</tpEvento></infEvento></evento><retEvento versao=\"1.00\"><infEvento><cStat>135"
            "</cStat><chNFe>" +
            chave +
            "</chNFe><tpEvento>110111</tpEvento><dhRegEvento>2026-01-21T09:30:00-03:00</dhRegEvento><nProt>"
            "135260000000099</nProt><xMotivo>Evento registrado</xMotivo></infEvento></retEvento></procEventoNFe>";
        // The answer holds both the authorisation protocol and the event that cancelled it, with
        // different numbers, ending in 01 and 99. Which of them ends up in the document shows what
        // the switch does.
        a.respostas = {Soap("nfeResultMsg", "<retConsSitNFe versao=\"4.00\"><tpAmb>2</tpAmb><cStat>101</cStat>"
                                            "<xMotivo>Cancelamento de NF-e homologado</xMotivo><cUF>35</cUF><chNFe>" +
                                                chave + "</chNFe>" + Protocolo(n, 100) + evento + "</retConsSitNFe>")};
        ASSERT_TRUE(a.nfe.Consultar()); // the engine's own document, queried by its key
        const TProcNFe &p = n.NFe().procNFe;
        if (atualizarCancelado)
        {
            // With the switch on, the number and date come from the event and the code 101 from
            // the answer itself, not the event's own 135.
            EXPECT_EQ(p.nProt, "135260000000099");
            EXPECT_EQ(p.cStat, 101);
            EXPECT_EQ(FormatDateTime("dd/mm/yyyy hh:nn", p.dhRecbto), "21/01/2026 09:30");
        }
        else
        {
            EXPECT_EQ(p.nProt, "135260000000001");
            EXPECT_EQ(p.cStat, 100);
            EXPECT_NE(n.XMLOriginal().find(Protocolo(n, 100)), std::string::npos) << n.XMLOriginal();
        }
    }
}

namespace
{
// The files under a folder by name, each with its text.
std::map<std::string, std::string> ArquivosPorNome(const std::string &pasta)
{
    std::map<std::string, std::string> r;
    if (std::filesystem::exists(pasta))
        for (const auto &e : std::filesystem::recursive_directory_iterator(pasta))
            if (e.is_regular_file())
                r[e.path().filename().string()] = kivotest::LerArquivo(e.path().string());
    return r;
}

// A processed event as the authority returns it, cut down to what the tests read. The identifier
// is ID, the type, the key and the sequence 01, from which the expected file names are made.
std::string EventoProcessado(const std::string &chave, const std::string &tipo, const std::string &nProt)
{
    return "<procEventoNFe versao=\"1.00\"><evento versao=\"1.00\"><infEvento Id=\"ID" + tipo + chave +
           "01\"><CNPJ>11222333000181</CNPJ><chNFe>" + chave + "</chNFe><tpEvento>" + tipo +
           "</tpEvento></infEvento></evento><retEvento versao=\"1.00\"><infEvento><cStat>135</cStat><chNFe>" + chave +
           "</chNFe><tpEvento>" + tipo + "</tpEvento><nProt>" + nProt +
           "</nProt><xMotivo>Evento registrado</xMotivo></infEvento></retEvento></procEventoNFe>";
}
} // namespace

// A situation answer carrying events: the engine's own document gets the document with its events beside its
// processed XML, and each event its own file; with no document loaded the events alone are split into files.
TEST(NFeConsulta, EventsOfTheAnswerBecomeTheirOwnFiles)
{
    for (const bool comNota : {true, false})
    {
        SCOPED_TRACE(comNota);
        TAutoridade a;
        a.Servicos("[NFe_SP_H]\nNfeConsultaProtocolo_4.00=https://sp.test/c\n");
        auto &arq = a.nfe.Configuracoes().Arquivos();
        arq.Salvar = true;
        arq.PathNFe = a.pasta / "nfe";
        arq.PathEvento = a.pasta / "eventos";
        // Without a document the fixed key and a protocol with no digest are enough. With one,
        // both are replaced below by those of the signed document.
        std::string chave = ChaveSP();
        std::string prot = "<protNFe versao=\"4.00\"><infProt><tpAmb>2</tpAmb><chNFe>" + chave +
                           "</chNFe><nProt>135260000000001</nProt><cStat>100</cStat><xMotivo>Autorizado</xMotivo>"
                           "</infProt></protNFe>";
        if (comNota)
        {
            NotaFiscal &n = a.NotaAssinada();
            n.Assinar();
            chave = n.NumID();
            prot = Protocolo(n, 100);
        }
        TNFeConsulta &c = a.nfe.WebServices().Consulta;
        // A correction letter, 110110, and a cancellation, 110111, each with its own protocol
        // number. The service's Protocolo has to end in 99, so the correction's 50 must not be
        // taken for it.
        const std::string eventos =
            EventoProcessado(chave, "110110", "135260000000050") + EventoProcessado(chave, "110111", "135260000000099");
        a.respostas = {Soap("nfeResultMsg", "<retConsSitNFe versao=\"4.00\"><tpAmb>2</tpAmb><cStat>101</cStat>"
                                            "<xMotivo>Cancelamento de NF-e homologado</xMotivo><cUF>35</cUF><chNFe>" +
                                                chave + "</chNFe>" + prot + eventos + "</retConsSitNFe>")};
        ASSERT_TRUE(a.nfe.Consultar(comNota ? "" : chave, true)); // the engine's own document, or only its key
        EXPECT_EQ(c.Protocolo, "135260000000099");                // the last cancellation entry

        const auto salvos = ArquivosPorNome(a.pasta / "eventos");
        ASSERT_EQ(salvos.size(), 2u);
        for (const char *tipo : {"110110", "110111"})
        {
            const auto it = salvos.find(tipo + chave + "01-procEventoNFe.xml");
            ASSERT_NE(it, salvos.end()) << tipo;
            // One event, wrapped with the answer's version and the namespace (after the writer's declaration).
            const std::string inicio = "<procEventoNFe versao=\"4.00\" xmlns=\"http://www.portalfiscal.inf.br/nfe\">";
            // The first event element of the file has to be the wrapped one, and no other may
            // follow it. An event wrapped a second time, or two events in one file, would fail
            // here.
            EXPECT_EQ(it->second.find("<procEventoNFe"), it->second.find(inicio)) << it->second;
            EXPECT_NE(it->second.find(inicio), std::string::npos) << it->second;
            EXPECT_EQ(it->second.find("<procEventoNFe", it->second.find(inicio) + 1), std::string::npos);
            EXPECT_NE(it->second.find("<tpEvento>" + std::string(tipo) + "</tpEvento>"), std::string::npos);
        }

        const auto nfe = ArquivosPorNome(a.pasta / "nfe");
        if (!comNota)
        {
            // With no document loaded there is nothing to put the events beside, so the joined
            // text stays empty and its file is not written, though both events still got theirs.
            EXPECT_TRUE(c.RetNFeDFe.empty());
            EXPECT_EQ(nfe.count(chave + "-NFeDFe.xml"), 0u);
            continue;
        }
        EXPECT_EQ(
            c.RetNFeDFe.rfind("<?xml version=\"1.0\" encoding=\"UTF-8\"?><NFeDFe><procNFe versao=\"4.00\"><NFe", 0), 0u)
            << c.RetNFeDFe;
        // In the joined text the event keeps its own element inside the wrapper, so two opening
        // tags follow each other. This differs from the separate files, which have one.
        EXPECT_NE(c.RetNFeDFe.find("</procNFe><procEventoNFe versao=\"4.00\"><procEventoNFe"), std::string::npos);
        EXPECT_NE(c.RetNFeDFe.find("135260000000050"), std::string::npos);
        const auto dfe = nfe.find(chave + "-NFeDFe.xml");
        ASSERT_NE(dfe, nfe.end());
        // The file has to hold exactly what the service offers in memory.
        EXPECT_EQ(dfe->second, c.RetNFeDFe);
    }
}

TEST(NFeConsulta, KeyAndCancellationProtocol)
{
    TAutoridade a;
    std::ofstream(a.pasta / "servicos.ini", std::ios::app)
        << "[NFe_SP_H]\nNfeConsultaProtocolo_4.00=https://sp.test/c\n";
    a.nfe.LerParamsIni();
    TNFeConsulta &c = a.nfe.WebServices().Consulta;
    const std::string chave = ChaveSP();
    // A dot after the fourth digit: punctuation is dropped before the key is checked, and the key
    // is kept as bare digits.
    std::string pontuada = chave.substr(0, 4) + "." + chave.substr(4);
    c.setNFeChave(pontuada);
    EXPECT_EQ(c.NFeChave(), chave);
    try
    {
        c.setNFeChave("3524-0000");
        FAIL() << "sem exceção";
    }
    catch (const std::exception &e)
    {
        // The message quotes the key as it was given, dash included, so the user recognises it.
        EXPECT_STREQ(e.what(), "Chave \"3524-0000\" inválida.");
    }

    const std::string prot = "<protNFe versao=\"4.00\"><infProt><tpAmb>2</tpAmb><chNFe>" + chave +
                             "</chNFe><nProt>135260000000001</nProt><cStat>100</cStat><xMotivo>Autorizado</xMotivo>"
                             "</infProt></protNFe>";
    const std::string evento = "<procEventoNFe versao=\"1.00\"><evento versao=\"1.00\"><infEvento Id=\"ID110111" +
                               chave +
                               "01\"><tpEvento>110111</tpEvento></infEvento></evento><retEvento versao=\"1.00\">"
                               "<infEvento><cStat>135</cStat><chNFe>" +
                               chave +
                               "</chNFe><tpEvento>110111</tpEvento><nProt>135260000000099</nProt><xMotivo>Evento "
                               "registrado</xMotivo></infEvento></retEvento></procEventoNFe>";
    a.respostas = {Soap("nfeResultMsg", "<retConsSitNFe versao=\"4.00\"><tpAmb>2</tpAmb><cStat>101</cStat><xMotivo>"
                                        "Cancelamento de NF-e homologado</xMotivo><cUF>35</cUF><chNFe>" +
                                            chave + "</chNFe>" + prot + evento + "</retConsSitNFe>")};
    ASSERT_TRUE(a.nfe.Consultar(chave));
    EXPECT_EQ(c.cStat, 101);
    EXPECT_EQ(c.Protocolo, "135260000000099"); // the cancellation's, not the authorisation's
    ASSERT_EQ(c.procEventoNFe.Count(), 1u);
    EXPECT_EQ(kivotest::ValidarSchema(Corpo(a.envelopes[0], "consSitNFe"), "nfe/PL_009_V4/consSitNFe_v4.00.xsd"), "");
    EXPECT_NE(a.envelopes[0].find(chave), std::string::npos);

    // An event whose status cannot be read refuses the whole answer: nothing of it is taken.
    a.respostas = {Soap("nfeResultMsg", "<retConsSitNFe versao=\"4.00\"><tpAmb>2</tpAmb><cStat>100</cStat><xMotivo>"
                                        "Autorizado</xMotivo><cUF>35</cUF><chNFe>" +
                                            chave + "</chNFe>" + prot +
                                            StringReplace(evento, "<cStat>135</cStat>", "<cStat>13x</cStat>") +
                                            "</retConsSitNFe>")};
    EXPECT_THROW(a.nfe.Consultar(chave), EZOVaDFeRespostaInvalida);
    EXPECT_EQ(c.cStat, 0);
    EXPECT_EQ(c.procEventoNFe.Count(), 0u);
}

TEST(NFeEnvEvento, CancellationSignedValidatedAndProcessed)
{
    TAutoridade a;
    Certificar(a.nfe);
    // Two addresses for the same service, one of the state and one of the national environment, so
    // the address used shows how the event was routed.
    std::ofstream(a.pasta / "servicos.ini", std::ios::app)
        << "[NFe_SP_H]\nRecepcaoEvento_1.00=https://sp.test/eve\n[NFe_AN_H]\nRecepcaoEvento_1.00=https://an.test/eve\n";
    a.nfe.LerParamsIni();
    a.nfe.Configuracoes().Arquivos().Salvar = true;
    a.nfe.Configuracoes().Arquivos().PathEvento = a.pasta / "eventos";
    const std::string chave = ChaveSP();
    // Each event starts as a cancellation and then gets the type wanted, so a manifest made this
    // way still holds the protocol number and the justification of a cancellation.
    auto novo = [&](TpcnTpEvento tipo) -> TInfEvento & {
        TInfEvento &e = NovoCancelamento(a.nfe, chave);
        e.tpEvento = tipo;
        return e;
    };
    std::string url;
    // The hook of the fixture is copied into the new one before it is replaced. The wrapper notes
    // the address, which the fixture does not keep, and passes everything on, so recording and
    // answering go on as before.
    a.nfe.OnTransmit = [&, hook = a.nfe.OnTransmit](const std::string &d, const std::string &u, const std::string &s,
                                                    const std::string &m, std::string &r, int &h, int &i) {
        url = u;
        hook(d, u, s, m, r, h, i);
    };
    novo(teCancelamento);
    a.respostas = {Soap("nfeResultMsg",
                        "<retEnvEvento versao=\"1.00\"><idLote>1</idLote><tpAmb>2</tpAmb><cOrgao>35"
                        "</cOrgao><cStat>128</cStat><xMotivo>Lote processado</xMotivo><retEvento "
                        "versao=\"1.00\"><infEvento Id=\"ID135260000000100\"><tpAmb>2</tpAmb><verAplic>SP</verAplic>"
                        "<cOrgao>35</cOrgao><cStat>135</cStat><xMotivo>Evento registrado</xMotivo>"
                        "<chNFe>" +
                            chave +
                            "</chNFe><tpEvento>110111</tpEvento><xEvento>Cancelamento registrado"
                            "</xEvento><nSeqEvento>1</nSeqEvento><dhRegEvento>2026-01-20T10:00:05-03:00"
                            "</dhRegEvento><nProt>135260000000100</nProt></infEvento></retEvento>"
                            "</retEnvEvento>")};
    ASSERT_TRUE(a.nfe.EnviarEvento(1));
    EXPECT_EQ(url, "https://sp.test/eve"); // a cancellation goes to the key's state
    const std::string pedido = Corpo(a.envelopes[0], "envEvento");
    EXPECT_EQ(kivotest::ValidarSchema(pedido, "nfe/PL_009_V4/envEventoCancNFe_v1.00.xsd"), "");
    EXPECT_EQ(VerificarAssinatura(pedido, "infEvento"), "");
    const auto &ev = a.nfe.EventoNFe().Evento[0];
    // ID, the type 110111, the key and the sequence in two digits, though the test set no
    // sequence.
    EXPECT_EQ(ev.InfEvento.id, "ID110111" + chave + "01");
    EXPECT_EQ(ev.RetInfEvento.nProt, "135260000000100");
    EXPECT_EQ(kivotest::ValidarSchema(ev.RetInfEvento.XML, "nfe/PL_009_V4/procEventoNFe_v1.00.xsd"), "");
    EXPECT_TRUE(std::filesystem::exists(ev.RetInfEvento.NomeArquivo)) << ev.RetInfEvento.NomeArquivo;

    // A manifest goes to the national environment; an answer 573 leaves the event without processed XML.
    a.nfe.EventoNFe().Evento.Clear();
    novo(teManifDestCiencia);
    a.respostas = {Soap("nfeResultMsg", "<retEnvEvento versao=\"1.00\"><cStat>128</cStat><retEvento><infEvento>"
                                        "<cStat>573</cStat><chNFe>" +
                                            chave + "</chNFe></infEvento></retEvento></retEnvEvento>")};
    const size_t antes = a.envelopes.size();
    // The result is true although the event was refused: the batch code 128 decides it, and the
    // caller has to look at the code of each event.
    ASSERT_TRUE(a.nfe.EnviarEvento(2));
    EXPECT_EQ(url, "https://an.test/eve");
    EXPECT_EQ(a.envelopes.size(), antes + 1);
    EXPECT_EQ(a.nfe.EventoNFe().Evento[0].RetInfEvento.XML, "");
    EXPECT_EQ(a.nfe.EventoNFe().Evento[0].RetInfEvento.cStat, 573);

    // More than 20 events: nothing is sent.
    for (int k = 0; k < 20; ++k)
        novo(teCancelamento);
    EXPECT_THROW(a.nfe.EnviarEvento(3), std::exception);
    EXPECT_EQ(a.envelopes.size(), antes + 1);
}

// Two events signed one by one; the answer's entries, in another order, go to the events of their keys, and the
// processed event holds its own group and signature of the sent body beside its own entry of the answer.
TEST(NFeEnvEvento, EachEventOfABatchTakesItsOwnEntryAndSignature)
{
    TAutoridade a;
    Certificar(a.nfe);
    a.Servicos("[NFe_SP_H]\nRecepcaoEvento_1.00=https://sp.test/eve\n");
    // The keys differ in the document number, 77 and 78, and in the code, so each entry can be
    // matched to one event only.
    const std::string chaves[] = {
        ChaveSP(), GerarChaveAcesso(35, EncodeDate(2026, 1, 10), "11222333000181", 1, 78, 1, 87654321, 55)};
    for (const std::string &chave : chaves)
        NovoCancelamento(a.nfe, chave);
    const auto entrada = [](const std::string &chave, int cStat, const std::string &nProt) {
        return "<retEvento versao=\"1.00\"><infEvento Id=\"ID" + nProt +
               "\"><tpAmb>2</tpAmb><verAplic>SP</verAplic><cOrgao>35</cOrgao><cStat>" + std::to_string(cStat) +
               "</cStat><xMotivo>m</xMotivo><chNFe>" + chave +
               "</chNFe><tpEvento>110111</tpEvento><nSeqEvento>1</nSeqEvento><dhRegEvento>2026-01-20T10:00:05-03:00"
               "</dhRegEvento><nProt>" +
               nProt + "</nProt></infEvento></retEvento>";
    };
    // The entries come back in reverse order, the second event accepted and the first refused.
    // Matching by position would give each event the other's code.
    a.respostas = {Soap("nfeResultMsg", "<retEnvEvento versao=\"1.00\"><idLote>1</idLote><tpAmb>2</tpAmb><cOrgao>35"
                                        "</cOrgao><cStat>128</cStat><xMotivo>Lote processado</xMotivo>" +
                                            entrada(chaves[1], 135, "135260000000222") +
                                            entrada(chaves[0], 573, "135260000000111") + "</retEnvEvento>")};
    ASSERT_TRUE(a.nfe.EnviarEvento(1));
    const std::string pedido = Corpo(a.envelopes[0], "envEvento");
    EXPECT_EQ(kivotest::ValidarSchema(pedido, "nfe/PL_009_V4/envEventoCancNFe_v1.00.xsd"), "");
    // Every event is signed by itself, so a batch of two holds two signatures. The search goes on
    // one character after each find, so none is counted twice.
    size_t assinaturas = 0;
    for (size_t p = pedido.find("</Signature>"); p != std::string::npos; p = pedido.find("</Signature>", p + 1))
        ++assinaturas;
    EXPECT_EQ(assinaturas, 2u);

    const auto &eventos = a.nfe.EventoNFe().Evento;
    EXPECT_EQ(eventos[0].RetInfEvento.cStat, 573);
    EXPECT_EQ(eventos[0].RetInfEvento.XML, "");
    EXPECT_EQ(eventos[1].RetInfEvento.cStat, 135);
    EXPECT_EQ(eventos[1].RetInfEvento.nProt, "135260000000222");
    // The processed event is put together from the batch that was sent. It must hold nothing of
    // the other event, and its signature must still hold after being cut out of the batch.
    const std::string &proc = eventos[1].RetInfEvento.XML;
    EXPECT_EQ(kivotest::ValidarSchema(proc, "nfe/PL_009_V4/procEventoNFe_v1.00.xsd"), "");
    EXPECT_NE(proc.find("Id=\"ID110111" + chaves[1] + "01\""), std::string::npos) << proc;
    EXPECT_EQ(proc.find(chaves[0]), std::string::npos) << proc;
    EXPECT_NE(proc.find("<nProt>135260000000222</nProt>"), std::string::npos);
    EXPECT_EQ(VerificarAssinatura(proc, "infEvento"), ""); // the second event's signature over its own group
}

// An EPEC of an NFC-e issued in Sao Paulo goes to the state's NFC-e EPEC service, not to the national one.
TEST(NFeEnvEvento, EpecOfAnNfceInSaoPauloUsesTheNfceEpecService)
{
    TAutoridade a;
    Certificar(a.nfe);
    // Four addresses could fit this event, by service, model and authority, and all of them
    // differ. The one used therefore proves the whole choice.
    a.Servicos("[NFCe_SP_H]\nEventoEPEC_1.00=https://sp.test/epec-nfce\nRecepcaoEvento_1.00=https://sp.test/eve-nfce\n"
               "[NFCe_AN_H]\nRecepcaoEvento_1.00=https://an.test/eve-nfce\n"
               "[NFe_AN_H]\nRecepcaoEvento_1.00=https://an.test/eve\n");
    a.nfe.Configuracoes().Geral().setModeloDF(moNFCe);
    std::string url;
    a.nfe.OnTransmit = [&, hook = a.nfe.OnTransmit](const std::string &d, const std::string &u, const std::string &s,
                                                    const std::string &m, std::string &r, int &h, int &i) {
        url = u;
        hook(d, u, s, m, r, h, i);
    };
    // An NFC-e key: model 65 and emission form 4, unlike the model 55 and form 1 of the other
    // keys.
    const std::string chave = GerarChaveAcesso(35, EncodeDate(2026, 1, 10), "11222333000181", 1, 78, 4, 12345678, 65);
    TInfEvento &e = a.nfe.EventoNFe().Evento.New().InfEvento;
    e.chNFe = chave;
    e.CNPJ = "11222333000181";
    e.dhEvento = EncodeDateTime(2026, 1, 20, 10, 0, 0);
    e.tpEvento = teEPECNFe;
    TDetEvento &d = e.detEvento;
    d.cOrgaoAutor = 35;
    d.tpAutor = taEmpresaEmitente;
    d.verAplic = "1.0";
    d.dhEmi = EncodeDateTime(2026, 1, 20, 9, 0, 0);
    d.tpNF = tnSaida;
    d.IE = "110042490114";
    d.dest.UF = "SP";
    d.dest.CNPJCPF = "11144477735";
    d.vNF = Currency::fromText("10.00");
    d.vICMS = Currency::fromText("1.80");
    // The event is refused with 573, which is enough here: the address was noted when the request
    // went out, and the result of the call is not looked at.
    a.respostas = {Soap("nfeResultMsg", "<retEnvEvento versao=\"1.00\"><cStat>128</cStat><retEvento><infEvento>"
                                        "<cStat>573</cStat><chNFe>" +
                                            chave + "</chNFe></infEvento></retEvento></retEnvEvento>")};
    a.nfe.EnviarEvento(1);
    EXPECT_EQ(url, "https://sp.test/epec-nfce");
}

// ----- distribution, CSC and the generic send ---------------------------------------------------------------------

TEST(DistribuicaoDFe, NamesInAnswerOrderAndOnlyDocumentsSaved)
{
    TAutoridade a;
    std::ofstream(a.pasta / "servicos.ini", std::ios::app)
        << "[NFe_AN_H]\nNFeDistribuicaoDFe_1.01=https://an.test/dist\n";
    a.nfe.LerParamsIni();
    a.nfe.Configuracoes().Arquivos().Salvar = true;
    // Events are still read and named in the list, but no file is made for them.
    a.nfe.Configuracoes().Arquivos().SalvarEvento = false;
    a.nfe.Configuracoes().Arquivos().DownloadDFe.PathDownload = a.pasta / "baixados";
    const std::string chave = ChaveSP();
    const auto doc = DocZip;
    // Each of the five documents tests one naming rule. The key comes from chNFe in the summaries
    // and from the Id attribute in the full document and event; an event's name puts the type
    // before the key and the sequence after it.
    const std::string docs =
        doc("1", "resNFe_v1.01.xsd", "<resNFe><chNFe>" + chave + "</chNFe><CNPJ>11222333000181</CNPJ></resNFe>") +
        doc("2", "resEvento_v1.01.xsd",
            "<resEvento><chNFe>" + chave +
                "</chNFe><tpEvento>110111</tpEvento><nSeqEvento>1</nSeqEvento></resEvento>") +
        doc("3", "procNFe_v4.00.xsd", "<nfeProc><NFe><infNFe Id=\"NFe" + chave + "\"></infNFe></NFe></nfeProc>") +
        doc("4", "procEventoNFe_v1.00.xsd",
            "<procEventoNFe><evento><infEvento Id=\"ID110111" + chave +
                "01\"><tpEvento>110111</tpEvento>"
                "</infEvento></evento></procEventoNFe>") +
        doc("5", "resNFe_v1.01.xsd", "<resNFe><chNFe>../../etc/passwd</chNFe></resNFe>");
    a.respostas = {Soap("nfeDistDFeInteresseResult",
                        "<retDistDFeInt versao=\"1.01\" xmlns=\"http://www.portalfiscal.inf.br/nfe\"><tpAmb>2</tpAmb>"
                        "<cStat>138</cStat><xMotivo>Documento localizado</xMotivo><ultNSU>000000000000005</ultNSU>"
                        "<maxNSU>000000000000005</maxNSU><loteDistDFeInt>" +
                            docs + "</loteDistDFeInt></retDistDFeInt>")};
    // The last number is given as 0 and sent as fifteen zeros.
    ASSERT_TRUE(a.nfe.DistribuicaoDFePorUltNSU(35, "11222333000181", "0"));
    const auto &lista = a.nfe.WebServices().DistribuicaoDFe.ListaArqs();
    ASSERT_EQ(lista.Count(), 4u); // the fifth has no key of 44 digits and gets no name
    EXPECT_EQ(lista[0], chave + "-resNFe.xml");
    EXPECT_EQ(lista[1], "110111" + chave + "01-resEventoNFe.xml");
    EXPECT_EQ(lista[2], chave + "-nfe.xml");
    EXPECT_EQ(lista[3], "110111" + chave + "01-procEventoNFe.xml");
    EXPECT_EQ(Arquivos(a.pasta / "baixados"), 2u); // the two documents; events only with SalvarEvento
    EXPECT_NE(a.envelopes[0].find("<distNSU><ultNSU>000000000000000</ultNSU></distNSU>"), std::string::npos);

    a.respostas = {Soap("nfeDistDFeInteresseResult", "<retDistDFeInt versao=\"1.01\"><cStat>137</cStat><xMotivo>"
                                                     "Nenhum documento localizado</xMotivo></retDistDFeInt>")};
    // This number is one above the largest signed 32-bit integer, so it would be lost if it passed
    // through such a type; it arrives whole, filled up to fifteen digits.
    ASSERT_TRUE(a.nfe.DistribuicaoDFePorNSU(35, "11222333000181", "2147483648"));
    // An answer with no documents, code 137, is a success as well, and the four names of the
    // previous call are gone.
    EXPECT_EQ(a.nfe.WebServices().DistribuicaoDFe.ListaArqs().Count(), 0u);
    EXPECT_NE(a.envelopes[1].find("<NSU>000002147483648</NSU>"), std::string::npos);
}

// The folder of each document follows its own date only with EmissaoPathNFe on (the summary's emission, else the
// event's date); off, every document goes to the folder of the current date. A CT-e summary in an NF-e answer
// gets no name and is not stored.
TEST(DistribuicaoDFe, FoldersByTheDocumentsDateOrToday)
{
    for (const bool porEmissao : {true, false})
    {
        SCOPED_TRACE(porEmissao);
        TAutoridade a; // its clock stands on 20/01/2026
        a.Servicos("[NFe_AN_H]\nNFeDistribuicaoDFe_1.01=https://an.test/dist\n");
        auto &arq = a.nfe.Configuracoes().Arquivos();
        arq.Salvar = true;
        arq.SalvarEvento = true;
        arq.EmissaoPathNFe = porEmissao;
        // With monthly folders the folder's name is the year and month, which makes the date
        // chosen for each document visible.
        arq.setSepararPorMes(true);
        arq.DownloadDFe.PathDownload = a.pasta / "baixados";
        const std::string chave = ChaveSP();
        // Summary, event and clock lie in three different months, November, December and January,
        // so each folder points to one source of the date. The CT-e summary is the third document
        // and is left out of the count of 2.
        const std::string docs =
            DocZip("1", "resNFe_v1.01.xsd",
                   "<resNFe><chNFe>" + chave +
                       "</chNFe><CNPJ>11222333000181</CNPJ><dhEmi>2025-11-05T10:00:00-03:00</dhEmi></resNFe>") +
            DocZip("2", "resEvento_v1.01.xsd",
                   "<resEvento><chNFe>" + chave +
                       "</chNFe><dhEvento>2025-12-01T08:00:00-03:00</dhEvento><tpEvento>110111</tpEvento>"
                       "<nSeqEvento>1</nSeqEvento></resEvento>") +
            DocZip("3", "resCTe_v1.00.xsd", "<resCTe><chCTe>" + chave + "</chCTe></resCTe>");
        a.respostas = {Soap("nfeDistDFeInteresseResult",
                            "<retDistDFeInt versao=\"1.01\"><tpAmb>2</tpAmb><cStat>138</cStat><xMotivo>Documento "
                            "localizado</xMotivo><ultNSU>000000000000003</ultNSU><maxNSU>000000000000003</maxNSU>"
                            "<loteDistDFeInt>" +
                                docs + "</loteDistDFeInt></retDistDFeInt>")};
        ASSERT_TRUE(a.nfe.DistribuicaoDFePorUltNSU(35, "11222333000181", "0"));
        EXPECT_EQ(a.nfe.WebServices().DistribuicaoDFe.ListaArqs().Count(), 2u);
        std::map<std::string, std::string> pastas; // file name -> its folder's name
        for (const auto &e : std::filesystem::recursive_directory_iterator(a.pasta / "baixados"))
            if (e.is_regular_file())
                pastas[e.path().filename().string()] = e.path().parent_path().filename().string();
        ASSERT_EQ(pastas.size(), 2u);
        // With the switch on, 05/11/2025 gives 202511 and 01/12/2025 gives 202512; off, both files
        // go to 202601, the month of the engine's clock.
        EXPECT_EQ(pastas[chave + "-resNFe.xml"], porEmissao ? "202511" : "202601");
        EXPECT_EQ(pastas["110111" + chave + "01-resEventoNFe.xml"], porEmissao ? "202512" : "202601");
    }
}

// The address is looked up before anything is sent: a distribution by an NFC-e key looks for the NFC-e section
// of the national environment, a CSC call under the NF-e model for the service in the NF-e section.
TEST(DistribuicaoDFe, AnAddressMissingFromTheTableStopsTheCallBeforeSending)
{
    TAutoridade a;
    a.Servicos("[NFe_AN_H]\nNFeDistribuicaoDFe_1.01=https://an.test/dist\n[NFCe_SP_H]\nAdministrarCSCNFCe_1.00="
               "https://sp.test/csc\n");
    // The model 65 inside the key selects the section, although the engine itself is set to the
    // NF-e model. The table has the national environment for NF-e only.
    const std::string nfce = GerarChaveAcesso(35, EncodeDate(2026, 1, 10), "11222333000181", 1, 79, 1, 12345678, 65);
    // Runs a call and returns its error text. A call that throws nothing returns a text that
    // matches neither message, so the test fails and does not pass unnoticed.
    const auto mensagem = [](const std::function<void()> &f) {
        try
        {
            f();
        }
        catch (const std::exception &e)
        {
            return std::string(e.what());
        }
        return std::string("sem exceção");
    };
    EXPECT_NE(mensagem([&] {
                  a.nfe.DistribuicaoDFePorChaveNFe(35, "11222333000181", nfce);
              }).find("Sessão \"NFCe_AN_H\", não encontrada"),
              std::string::npos);
    EXPECT_NE(mensagem([&] {
                  // Here the section exists but lacks the service: the table gives the CSC address
                  // under [NFCe_SP_H], and the engine looks in [NFe_SP_H]. The message is
                  // therefore about the address and not the section.
                  a.nfe.AdministrarCSC("11222333", ioConsultaCSC, 0, "");
              }).find("URL para o serviço \"AdministrarCSCNFCe\" não encontrada na sessão \"NFe_SP_H\""),
              std::string::npos);
    EXPECT_TRUE(a.envelopes.empty());
}

// An answer its reader refuses, missing or holding a document or a value it cannot read, is refused as an invalid
// answer: no document read before the failure is named, stored or left in the answer for the caller.
TEST(DistribuicaoDFe, AnswersItsReaderRefusesAreInvalid)
{
    TAutoridade a;
    a.Servicos("[NFe_AN_H]\nNFeDistribuicaoDFe_1.01=https://an.test/dist\n");
    a.nfe.Configuracoes().Arquivos().Salvar = true;
    a.nfe.Configuracoes().Arquivos().DownloadDFe.PathDownload = a.pasta / "baixados";
    const std::string chave = ChaveSP();
    const std::string resumo =
        DocZip("1", "resNFe_v1.01.xsd", "<resNFe><chNFe>" + chave + "</chNFe><CNPJ>11222333000181</CNPJ></resNFe>");
    // Only the status and the documents vary, so each case below has one fault in an answer that
    // is otherwise accepted.
    const auto resposta = [](const std::string &cStat, const std::string &docs) {
        return Soap("nfeDistDFeInteresseResult",
                    "<retDistDFeInt versao=\"1.01\"><tpAmb>2</tpAmb><cStat>" + cStat +
                        "</cStat><xMotivo>Documento localizado</xMotivo><ultNSU>000000000000002</ultNSU><maxNSU>"
                        "000000000000002</maxNSU><loteDistDFeInt>" +
                        docs + "</loteDistDFeInt></retDistDFeInt>");
    };
    a.respostas = {resposta("138", resumo)};
    ASSERT_TRUE(a.nfe.DistribuicaoDFePorUltNSU(35, "11222333000181", "0")); // the fixture as it stands is read
    ASSERT_EQ(Arquivos(a.pasta / "baixados"), 1u);
    // The one file just saved is removed, so the count of 0 in each case is about that case alone.
    std::filesystem::remove_all(a.pasta / "baixados");

    const struct
    {
        const char *nome;
        std::string resposta;
    } casos[] = {
        {"no answer element",
         Soap("nfeDistDFeInteresseResult", "<retConsSitNFe versao=\"4.00\"><cStat>138</cStat></retConsSitNFe>")},
        {"unreadable status", resposta("13B", resumo)},
        {"corrupt second document",
         resposta("138", resumo + "<docZip NSU=\"2\" schema=\"resNFe_v1.01.xsd\">@@@@</docZip>")},
        {"unknown schema", resposta("138", resumo + DocZip("2", "resXYZ_v1.00.xsd", "<resXYZ/>"))},
        {"unreadable value in a document",
         resposta("138", resumo + DocZip("2", "resEvento_v1.01.xsd",
                                         "<resEvento><chNFe>" + chave +
                                             "</chNFe><tpEvento>110111</tpEvento><nSeqEvento>1x</nSeqEvento>"
                                             "</resEvento>"))},
    };
    for (const auto &c : casos)
    {
        SCOPED_TRACE(c.nome);
        // The same engine serves all the cases, so names or documents left from an earlier call
        // would show up in the counts as well.
        a.respostas = {c.resposta};
        EXPECT_THROW(a.nfe.DistribuicaoDFePorUltNSU(35, "11222333000181", "0"), EZOVaDFeRespostaInvalida);
        TDistribuicaoDFe &d = a.nfe.WebServices().DistribuicaoDFe;
        EXPECT_EQ(d.ListaArqs().Count(), 0u);
        EXPECT_EQ(d.retDistDFeInt().docZip.Count(), 0u);
        EXPECT_EQ(d.retDistDFeInt().cStat, 0);
        EXPECT_EQ(Arquivos(a.pasta / "baixados"), 0u);
    }
}

TEST(AdministrarCSCNFCe, CodesNeverReachSavedCopies)
{
    TAutoridade a;
    std::ofstream(a.pasta / "servicos.ini", std::ios::app)
        << "[NFCe_SP_H]\nAdministrarCSCNFCe_1.00=https://sp.test/csc\n";
    a.nfe.LerParamsIni();
    a.nfe.Configuracoes().Geral().setModeloDF(moNFCe);
    a.nfe.Configuracoes().Geral().Salvar = true;
    a.nfe.Configuracoes().WebServices().Salvar = true;
    // Copies from both switches go below this one folder, which is then searched as a whole.
    a.nfe.Configuracoes().Arquivos().setPathSalvar(a.pasta / "salvos");
    std::vector<std::string> log;
    a.nfe.OnGerarLog = [&](const std::string &l, bool &) { log.push_back(l); };
    a.respostas = {Soap("cscNFCeResult", "<retAdmCscNFCe versao=\"1.00\"><tpAmb>2</tpAmb><indOp>3</indOp><cStat>150"
                                         "</cStat><xMotivo>ok</xMotivo><dadosCsc><idCsc>000002</idCsc><codigoCsc>"
                                         "NOVOSEGREDO12345</codigoCsc></dadosCsc></retAdmCscNFCe>")};
    // The secret sent and the new one in the answer differ but share the word SEGREDO, so one
    // search finds either of them in a file or a log entry.
    ASSERT_TRUE(a.nfe.AdministrarCSC("11222333", ioRevogaCSC, 1, "SEGREDOANTIGO123"));
    // Hiding the codes in the copies must not touch the answer in memory: the caller still gets
    // the new code in full.
    EXPECT_EQ(a.nfe.WebServices().AdministrarCSCNFCe.retAdmCSCNFCe().dadosCsc[0].codigoCsc, "NOVOSEGREDO12345");
    EXPECT_NE(a.envelopes[0].find("SEGREDOANTIGO123"), std::string::npos); // the authority gets it
    size_t arquivos = 0;
    for (const auto &e : std::filesystem::recursive_directory_iterator(a.pasta / "salvos"))
    {
        if (!e.is_regular_file())
            continue;
        ++arquivos;
        const std::string t = kivotest::LerArquivo(e.path().string());
        EXPECT_EQ(t.find("SEGREDO"), std::string::npos) << e.path();
    }
    // The exact number shows that copies were really written; with an empty folder the search
    // above would have found nothing and passed.
    EXPECT_EQ(arquivos, 4u);
    for (const auto &l : log)
        EXPECT_EQ(l.find("SEGREDO"), std::string::npos) << l;
}

// Only the codes 150 to 153 are a granted administration; another is a false result whose reason the engine raises.
TEST(AdministrarCSCNFCe, AnswerCodesOutsideTheGrantedOnesAreRefusals)
{
    const struct
    {
        int cStat;
        // The codes lie on both sides of each end of the range: 149 and 154 are just outside it,
        // 150 and 153 just inside.
        bool concedido;
    } casos[] = {{149, false}, {150, true}, {153, true}, {154, false}};
    for (const auto &c : casos)
    {
        SCOPED_TRACE(c.cStat);
        TAutoridade a;
        a.Servicos("[NFCe_SP_H]\nAdministrarCSCNFCe_1.00=https://sp.test/csc\n");
        a.nfe.Configuracoes().Geral().setModeloDF(moNFCe);
        const std::string resposta =
            Soap("cscNFCeResult", "<retAdmCscNFCe versao=\"1.00\"><tpAmb>2</tpAmb><indOp>1</indOp><cStat>" +
                                      std::to_string(c.cStat) +
                                      "</cStat><xMotivo>Motivo do fisco</xMotivo></retAdmCscNFCe>");
        // Two answers, because a refused case calls twice: once through the service, which returns
        // false, and once through the engine, which throws. A granted case uses only the first.
        a.respostas = {resposta, resposta};
        TAdministrarCSCNFCe &s = a.nfe.WebServices().AdministrarCSCNFCe;
        s.RaizCNPJ = "11222333";
        s.indOP = ioConsultaCSC;
        EXPECT_EQ(s.Executar(), c.concedido);
        EXPECT_EQ(s.Msg, "Motivo do fisco");
        if (c.concedido)
            continue;
        try
        {
            a.nfe.AdministrarCSC("11222333", ioConsultaCSC, 0, "");
            ADD_FAILURE() << "sem exceção";
        }
        catch (const std::exception &e)
        {
            EXPECT_NE(std::string(e.what()).find("Motivo do fisco"), std::string::npos) << e.what();
        }
    }
}

// A CSC answer its reader refuses is refused as an invalid answer, and no code read before the failure is left for
// the caller to take as one in force.
TEST(AdministrarCSCNFCe, AnswersItsReaderRefusesAreInvalid)
{
    TAutoridade a;
    a.Servicos("[NFCe_SP_H]\nAdministrarCSCNFCe_1.00=https://sp.test/csc\n");
    a.nfe.Configuracoes().Geral().setModeloDF(moNFCe);
    const auto resposta = [](const std::string &tpAmb, const std::string &cStat, const std::string &id) {
        // The first code is the same and readable in every answer made here; the parameters spoil
        // the environment, the status or the number of the second code.
        return Soap("cscNFCeResult", "<retAdmCscNFCe versao=\"1.00\"><tpAmb>" + tpAmb +
                                         "</tpAmb><indOp>1</indOp><cStat>" + cStat +
                                         "</cStat><xMotivo>ok</xMotivo><dadosCsc><idCsc>000001</idCsc><codigoCsc>"
                                         "PRIMEIROSEGREDO1</codigoCsc></dadosCsc><dadosCsc><idCsc>" +
                                         id +
                                         "</idCsc><codigoCsc>SEGUNDOSEGREDO12</codigoCsc></dadosCsc>"
                                         "</retAdmCscNFCe>");
    };
    // The plain answer is read first and leaves two codes in the service. The refusals below
    // therefore also show that codes from an earlier call do not survive.
    a.respostas = {resposta("2", "150", "000002")};
    ASSERT_TRUE(a.nfe.AdministrarCSC("11222333", ioConsultaCSC, 0, "")); // the fixture as it stands is read
    ASSERT_EQ(a.nfe.WebServices().AdministrarCSCNFCe.retAdmCSCNFCe().dadosCsc.Count(), 2u);

    const struct
    {
        const char *nome;
        std::string resposta;
    } casos[] = {
        {"no answer element", Soap("cscNFCeResult", "<retConsStatServ versao=\"4.00\"><cStat>150</cStat>"
                                                    "</retConsStatServ>")},
        {"unreadable status", resposta("2", "15O", "000002")},
        {"unreadable environment", resposta("7", "150", "000002")},
        {"unreadable second code", resposta("2", "150", "00000Z")},
    };
    for (const auto &c : casos)
    {
        SCOPED_TRACE(c.nome);
        a.respostas = {c.resposta};
        EXPECT_THROW(a.nfe.AdministrarCSC("11222333", ioConsultaCSC, 0, ""), EZOVaDFeRespostaInvalida);
        const TRetAdmCSCNFCe &r = a.nfe.WebServices().AdministrarCSCNFCe.retAdmCSCNFCe();
        EXPECT_EQ(r.cStat, 0);
        EXPECT_EQ(r.dadosCsc.Count(), 0u);
    }
}

TEST(NFeEnvioWebService, SendsTheGivenBodyAndHandsBackTheAnswer)
{
    TAutoridade a;
    TNFeEnvioWebService &e = a.nfe.WebServices().EnvioWebService;
    // The service takes its version from the versao attribute of the body given, here 4.00.
    e.XMLEnvio = "<consStatServ versao=\"4.00\"><tpAmb>2</tpAmb></consStatServ>";
    e.URLEnvio = "https://qualquer.test/ws";
    // An asterisk stands for a call with no action: the hook gets an empty one. Leaving the field
    // empty is something else and is refused at the end of this test.
    e.SoapActionEnvio = "*";
    a.respostas = {Soap("nfeResultMsg", "<ret>ok</ret>")};
    ASSERT_TRUE(e.Executar());
    EXPECT_EQ(e.Versao(), "4.00");
    EXPECT_NE(e.RetWS.find("<ret>ok</ret>"), std::string::npos) << e.RetWS;
    EXPECT_EQ(a.acoes[0], "");
    EXPECT_EQ(a.envelopes[0].find("versaoDados"), std::string::npos); // 4.00: no header

    // Before 4.00 the header carries the body's version, empty when the body has none.
    a.nfe.Configuracoes().Geral().setVersaoDF(ve310);
    // The body has no versao now, so the version kept from the first send must not be used again:
    // both Versao() and the header are empty.
    e.XMLEnvio = "<consStatServ><tpAmb>2</tpAmb></consStatServ>";
    a.respostas = {Soap("nfeResultMsg", "<ret>ok</ret>")};
    ASSERT_TRUE(e.Executar());
    EXPECT_EQ(e.Versao(), "");
    EXPECT_NE(a.envelopes[1].find("<versaoDados></versaoDados>"), std::string::npos) << a.envelopes[1];
    EXPECT_NE(a.envelopes[1].find("<consStatServ><tpAmb>2</tpAmb></consStatServ>"), std::string::npos);
    // The rest is still set from the call before, so the missing action alone stops the send, and
    // the message names the service's class.
    e.SoapActionEnvio.clear();
    try
    {
        e.Executar();
        FAIL() << "sem exceção";
    }
    catch (const std::exception &x)
    {
        EXPECT_NE(std::string(x.what()).find("Servico não definido para: TNFeEnvioWebService"), std::string::npos);
    }
}
