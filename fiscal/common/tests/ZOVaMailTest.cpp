// ZOVaMailTest.cpp
//   The mail component against the local SMTP test server; the messages received are read back with Python's
//   email package, an independent MIME parser.
#include "fiscal/common/ZOVaMail.h"

#include <chrono>
#include <condition_variable>
#include <mutex>
#include <sstream>

#include <gtest/gtest.h>

#include "testing/DFeTestSupport.h"
#include "testing/ServidorSMTP.h"

using namespace kivotest;

namespace
{
// One line per MIME part: depth, content type, filename, Content-ID; then the decoded subject and To.
std::string EstruturaMIME(const std::string &arquivo)
{
    const std::string script = R"PY(
import email, email.policy, sys
m = email.message_from_binary_file(open(sys.argv[1], 'rb'), policy=email.policy.default)
def walk(p, n):
    print('%d %s %s %s' % (n, p.get_content_type(), p.get_filename() or '-', p.get('Content-ID') or '-'))
    if p.is_multipart():
        for c in p.iter_parts():
            walk(c, n + 1)
walk(m, 0)
print('Subject:', m['Subject'])
print('To:', m['To'])
print('BCC:', m['Bcc'] or '-')
for p in m.walk():
    if p.get_content_type() == 'text/plain':
        print('Texto:', p.get_content().strip())
)PY";
    std::string saida;
    Executar("/usr/bin/python3 -c " + Citar(script) + " " + Citar(arquivo), &saida);
    return saida;
}

void Configurar(TZOVaMail &m, const TServidorSMTP &s)
{
    m.Host = "127.0.0.1";
    m.Port = std::to_string(s.Porta());
    m.From = "nfe@empresa.teste";
    m.FromName = "Empresa Teste";
    m.ArquivoCA = TCertificadosTeste::Instancia().CA;
    m.TimeOut = 10000;
}
} // namespace

TEST(TZOVaMail, AlternativeMessageWithRelatedHtmlAndAttachments)
{
    TServidorSMTP servidor;
    TPastaTemp pasta;
    GravarArquivo(pasta / "nota.xml", "<NFe/>");
    TZOVaMail m;
    Configurar(m, servidor);
    m.IsHTML = true;
    m.AddAddress("cliente@destino.teste", "Cliente Ação");
    m.AddCC("contador@destino.teste");
    m.AddBCC("arquivo@empresa.teste");
    m.Subject = "Nota fiscal nº 1 – emissão";
    m.Body = {"<html><body><p>Segue a nota.</p><img src=\"cid:logo.png\"></body></html>"};
    m.AltBody = {"Segue a nota."};
    std::istringstream png("\x89PNG\r\n\x1a\n");
    m.AddAttachment(png, "logo.png", adInline);
    m.AddAttachment(pasta / "nota.xml", "", adAttachment);
    m.Send(false);

    const std::string e = EstruturaMIME(servidor.CaminhoMensagem(1));
    EXPECT_NE(e.find("0 multipart/alternative - -\n"
                     "1 text/plain - -\n"
                     "1 multipart/related - -\n"
                     "2 text/html - -\n"
                     "2 image/png logo.png <logo.png>\n"
                     "2 text/xml nota.xml -\n"),
              std::string::npos)
        << e;
    EXPECT_NE(e.find("Subject: Nota fiscal nº 1 – emissão"), std::string::npos) << e;
    EXPECT_NE(e.find("To: Cliente Ação <cliente@destino.teste>"), std::string::npos) << e;
    EXPECT_NE(e.find("BCC: -"), std::string::npos) << e; // hidden copies never reach the headers
    EXPECT_NE(e.find("Texto: Segue a nota."), std::string::npos) << e;
    const std::string env = servidor.Envelope(1);
    EXPECT_NE(env.find("from=nfe@empresa.teste"), std::string::npos) << env;
    for (const char *r : {"rcpt=cliente@destino.teste", "rcpt=contador@destino.teste", "rcpt=arquivo@empresa.teste"})
        EXPECT_NE(env.find(r), std::string::npos) << env;
    EXPECT_EQ(env.find("tls=sim"), std::string::npos); // STARTTLS not asked for
    EXPECT_TRUE(m.To.empty());                         // a direct send clears the component
    EXPECT_TRUE(m.Attachments.empty());
}

TEST(TZOVaMail, MimePartsFollowTheHtmlChoice)
{
    TServidorSMTP servidor;
    struct Caso
    {
        const char *nome;
        bool html;
        bool comBody, comAlt;
        const char *estrutura;
    } casos[] = {
        {"sem HTML o Body não vai", false, true, false, "0 multipart/mixed - -\n1 text/xml a.xml -\n"},
        {"HTML só com Body: mixed", true, true, false, "0 multipart/mixed - -\n1 text/html - -\n1 text/xml a.xml -\n"},
        {"texto simples", false, false, true, "0 multipart/mixed - -\n1 text/plain - -\n1 text/xml a.xml -\n"},
    };
    int n = 0;
    for (const auto &c : casos)
    {
        SCOPED_TRACE(c.nome);
        TZOVaMail m;
        Configurar(m, servidor);
        m.IsHTML = c.html;
        m.AddAddress("a@b.teste");
        m.Subject = "x";
        if (c.comBody)
            m.Body = {"<p>corpo</p>"};
        if (c.comAlt)
            m.AltBody = {"corpo"};
        std::istringstream xml("<a/>");
        m.AddAttachment(xml, "a.xml", adAttachment);
        m.Send(false);
        EXPECT_EQ(EstruturaMIME(servidor.CaminhoMensagem(++n)).rfind(c.estrutura, 0), 0u)
            << EstruturaMIME(servidor.CaminhoMensagem(n));
    }
}

TEST(TZOVaMail, StartTlsAndImplicitTlsWithLoginVerifyTheServer)
{
    struct Caso
    {
        const char *nome;
        bool implicito;
    } casos[] = {{"STARTTLS", false}, {"TLS implícito", true}};
    for (const auto &c : casos)
    {
        SCOPED_TRACE(c.nome);
        TServidorSMTP servidor({c.implicito, "usuario", "segredo"});
        TZOVaMail m;
        Configurar(m, servidor);
        m.SetTLS = !c.implicito;
        m.SetSSL = c.implicito;
        m.Username = "usuario";
        m.Password = "segredo";
        m.AddAddress("a@b.teste");
        m.AltBody = {"ok"};
        m.Send(false);
        EXPECT_NE(servidor.Envelope(1).find("tls=sim"), std::string::npos);
    }
}

// Delivery notifications asked of a server that offers DSN, over STARTTLS with login: the sender command carries
// RET=FULL and every recipient NOTIFY=SUCCESS,FAILURE with its address in ORCPT (xtext); the message arrives whole.
TEST(TZOVaMail, DeliveryNotificationsAreAskedOfAServerThatOffersThem)
{
    TServidorSMTP::Opcoes o;
    o.usuario = "usuario";
    o.senha = "segredo";
    o.dsn = true;
    TServidorSMTP servidor(o);
    TZOVaMail m;
    Configurar(m, servidor);
    m.SetTLS = true;
    m.Username = "usuario";
    m.Password = "segredo";
    m.DeliveryConfirmation = true;
    m.AddAddress("cliente+nfe@b.teste", "Cliente");
    m.AddCC("contador@c.teste");
    m.Subject = "com confirmação";
    m.AltBody = {"primeira", "fim"};
    bool concluido = false;
    m.OnAfterMailProcess = [&](TZOVaMail &) { concluido = true; };
    m.Send(false);
    EXPECT_TRUE(concluido);
    const std::string env = servidor.Envelope(1);
    EXPECT_NE(env.find("tls=sim"), std::string::npos) << env;
    EXPECT_NE(env.find("rcpt=cliente+nfe@b.teste\nrcpt=contador@c.teste\n"), std::string::npos) << env;
    EXPECT_NE(env.find("mail_options=RET=FULL"), std::string::npos) << env;
    EXPECT_NE(env.find("rcpt_options=NOTIFY=SUCCESS,FAILURE ORCPT=RFC822;CLIENTE+2BNFE@B.TESTE NOTIFY=SUCCESS,FAILURE "
                       "ORCPT=RFC822;CONTADOR@C.TESTE\n"),
              std::string::npos)
        << env;
    const std::string msg = servidor.Mensagem(1);
    EXPECT_NE(msg.find("Return-Receipt-To: "), std::string::npos);
    EXPECT_NE(msg.find("Subject: =?UTF-8?B?Y29tIGNvbmZpcm1hw6fDo28=?="), std::string::npos) << msg;
    EXPECT_NE(msg.find("cHJpbWVpcmENCmZpbQ=="), std::string::npos) << "the text, \"primeira\" CR LF \"fim\"";
}

// A server without DSN: the send stops before the sender command, with the message of the error path.
TEST(TZOVaMail, DeliveryNotificationsRefusedByAServerWithoutThem)
{
    TServidorSMTP servidor;
    TZOVaMail m;
    Configurar(m, servidor);
    m.DeliveryConfirmation = true;
    m.AddAddress("a@b.teste");
    m.AltBody = {"x"};
    try
    {
        m.Send(false);
        FAIL() << "sent without the notifications asked";
    }
    catch (const std::exception &e)
    {
        EXPECT_STREQ(e.what(), "SMTP Error: The SMTP Server does not support Delivery Status Notification");
    }
    EXPECT_EQ(m.GetLastSmtpError(), "SMTP Error: The SMTP Server does not support Delivery Status Notification");
    EXPECT_THROW(servidor.Envelope(1), std::exception) << "nothing was sent";
}

TEST(TZOVaMail, FailuresGoThroughTheErrorPath)
{
    TServidorSMTP servidor({false, "usuario", "segredo"});
    struct Caso
    {
        const char *nome;
        std::string senha, ca;
        const char *inicio;
    } casos[] = {
        {"senha errada", "errada", TCertificadosTeste::Instancia().CA, "SMTP Error: Unable to Login.\r\n"},
        {"servidor de CA desconhecida", "segredo", TCertificadosTeste::Instancia().CAEstranha,
         "SMTP Error: Unable to Login.\r\n"},
    };
    for (const auto &c : casos)
    {
        SCOPED_TRACE(c.nome);
        TZOVaMail m;
        Configurar(m, servidor);
        m.SetTLS = true;
        m.ArquivoCA = c.ca;
        m.Username = "usuario";
        m.Password = c.senha;
        m.setAttempts(3);
        m.AddAddress("a@b.teste");
        m.AltBody = {"ok"};
        std::vector<TMailStatus> passos;
        m.OnMailProcess = [&](TZOVaMail &, TMailStatus s) { passos.push_back(s); };
        try
        {
            m.Send(false);
            ADD_FAILURE() << "devia falhar";
        }
        catch (const std::exception &e)
        {
            const std::string msg = e.what();
            EXPECT_EQ(msg.rfind(c.inicio, 0), 0u) << msg;
            EXPECT_EQ(msg.find(c.senha), std::string::npos); // no password in the message
            // Three failed tries with the same answer: collected once.
            const std::string respostas = msg.substr(std::string(c.inicio).size());
            EXPECT_EQ(respostas.find("\r\n"), std::string::npos) << msg;
            EXPECT_EQ(m.GetLastSmtpError(), msg);
        }
        ASSERT_FALSE(passos.empty());
        EXPECT_EQ(passos.back(), pmsError);
    }
    TZOVaMail semServidor;
    semServidor.Host = "";
    bool chamado = false;
    semServidor.OnMailException = [&](TZOVaMail &, const std::exception &e, bool &lancar) {
        chamado = true;
        EXPECT_STREQ(e.what(), "SMTP Error: Server not informed");
        lancar = false;
    };
    EXPECT_NO_THROW(semServidor.Send(false));
    EXPECT_TRUE(chamado);
}

TEST(TZOVaMail, AddressesSplitOnlyWithoutAName)
{
    struct Caso
    {
        const char *nome, *email, *exibicao;
        std::vector<std::string> esperado;
    } casos[] = {
        {"ponto e vírgula", "a@x.teste; b@x.teste", "", {"a@x.teste", "b@x.teste"}},
        {"vírgula", "a@x.teste,b@x.teste", "", {"a@x.teste", "b@x.teste"}},
        {"barra vertical", "a@x.teste|b@x.teste", "", {"a@x.teste", "b@x.teste"}},
        {"aspas protegem o separador", "\"Silva, Ana\" <a@x.teste>", "", {"\"Silva, Ana\" <a@x.teste>"}},
        {"com nome é uma entrada só", "a@x.teste;b@x.teste", "Ana", {"\"Ana\" <a@x.teste;b@x.teste>"}},
    };
    for (const auto &c : casos)
    {
        SCOPED_TRACE(c.nome);
        TZOVaMail m;
        m.AddAddress(c.email, c.exibicao);
        EXPECT_EQ(m.To, c.esperado);
    }
    TZOVaMail m;
    m.setAttempts(0);
    EXPECT_EQ(m.Attempts(), 1);
    try
    {
        m.AddAttachment("/nao/existe.pdf");
        FAIL();
    }
    catch (const std::exception &e)
    {
        EXPECT_STREQ(e.what(), "Add Attachment: File not Exists.");
    }
}

TEST(TZOVaMail, ReceiptHeadersAndSaveToStream)
{
    TZOVaMail m;
    m.From = "nfe@empresa.teste";
    m.ReadingConfirmation = true;
    m.DeliveryConfirmation = true;
    m.Priority = MP_high;
    m.AltBody = {"x"};
    m.SaveToFile("");
    std::ostringstream ss;
    EXPECT_TRUE(m.SaveToStream(ss));
    const std::string t = ss.str();
    const size_t rr = t.find("Return-Receipt-To: nfe@empresa.teste\r\n");
    const size_t dn = t.find("Disposition-Notification-To: nfe@empresa.teste\r\n");
    ASSERT_NE(rr, std::string::npos);
    ASSERT_NE(dn, std::string::npos);
    EXPECT_LT(rr, dn);
    EXPECT_NE(t.find("X-Priority: 1\r\n"), std::string::npos);
    EXPECT_TRUE(m.AltBody.empty()); // SaveToFile clears
}

TEST(TZOVaMail, ThreadSendLeavesTheCallersComponentAsItIs)
{
    TServidorSMTP servidor;
    TZOVaMail m;
    Configurar(m, servidor);
    m.AddAddress("a@b.teste");
    m.Subject = "em segundo plano";
    m.AltBody = {"texto"};
    std::mutex trava;
    std::condition_variable cv;
    bool feito = false;
    m.OnAfterMailProcess = [&](TZOVaMail &) {
        std::lock_guard<std::mutex> g(trava);
        feito = true;
        cv.notify_all();
    };
    m.Send(true);
    EXPECT_EQ(m.Subject, "em segundo plano");
    EXPECT_EQ(m.To.size(), 1u);
    std::unique_lock<std::mutex> g(trava);
    ASSERT_TRUE(cv.wait_for(g, std::chrono::seconds(15), [&] { return feito; }));
    EXPECT_NE(EstruturaMIME(servidor.CaminhoMensagem(1)).find("Subject: em segundo plano"), std::string::npos);
}

TEST(TZOVaMail, ThreadCopyRelaysItsEventsAndDropsTheError)
{
    EXPECT_THROW(TZOVaMailThread(nullptr), std::exception);
    try
    {
        TZOVaMailThread semOrigem(nullptr);
    }
    catch (const std::exception &e)
    {
        EXPECT_STREQ(e.what(), "MailToClone not specified");
    }

    TZOVaMail m;
    m.Host.clear(); // the copy fails at its login step
    m.Subject = "sem servidor";
    m.AltBody = {"texto"};
    std::mutex trava;
    std::condition_variable cv;
    bool avisado = false, throwItRecebido = true, mesmoComponente = true;
    std::string erro;
    std::vector<TMailStatus> passos;
    m.OnMailProcess = [&](TZOVaMail &AMail, TMailStatus s) {
        std::lock_guard<std::mutex> g(trava);
        mesmoComponente = mesmoComponente && &AMail == &m;
        passos.push_back(s);
    };
    m.OnMailException = [&](TZOVaMail &AMail, const std::exception &E, bool &ThrowIt) {
        std::lock_guard<std::mutex> g(trava);
        throwItRecebido = ThrowIt;
        mesmoComponente = mesmoComponente && &AMail == &m;
        erro = E.what();
        ThrowIt = true; // asking to raise changes nothing on a thread
        avisado = true;
        cv.notify_all();
    };
    m.Send(true);
    std::unique_lock<std::mutex> g(trava);
    ASSERT_TRUE(cv.wait_for(g, std::chrono::seconds(15), [&] { return avisado; }));
    EXPECT_FALSE(throwItRecebido);
    EXPECT_FALSE(mesmoComponente); // the handlers see the thread's copy
    EXPECT_EQ(erro, "SMTP Error: Server not informed");
    ASSERT_FALSE(passos.empty());
    EXPECT_EQ(passos.front(), pmsStartProcess);
    EXPECT_EQ(passos.back(), pmsError);
    EXPECT_EQ(m.Subject, "sem servidor"); // the caller's component is not cleared
    EXPECT_EQ(m.GetLastSmtpError(), "");
}

TEST(TZOVaMail, AttachmentsAreMadeByNewAndReadByIndex)
{
    TZOVaMail m;
    std::istringstream conteudo("abc");
    m.AddAttachment(conteudo, "nota.xml", adAttachment);
    TMailAttachment *novo = m.Attachments.New();
    EXPECT_EQ(novo->Disposition, adInline);
    EXPECT_EQ(m.Attachments.GetObject(1), novo);
    auto outro = std::make_unique<TMailAttachment>();
    outro->FileName = "outro.pdf";
    EXPECT_EQ(m.Attachments.Add(std::move(outro)), 2u);
    auto troca = std::make_unique<TMailAttachment>();
    troca->FileName = "troca.pdf";
    m.Attachments.SetObject(1, std::move(troca));
    ASSERT_EQ(m.Attachments.size(), 3u);
    EXPECT_EQ(m.Attachments.GetObject(0)->Stream, "abc");
    EXPECT_EQ(m.Attachments.GetObject(1)->FileName, "troca.pdf");
    EXPECT_EQ(m.Attachments.GetObject(2)->FileName, "outro.pdf");
    // A copy of the component holds copies of the attachments, in order.
    TZOVaMail copia;
    copia.Assign(m);
    ASSERT_EQ(copia.Attachments.size(), 3u);
    EXPECT_NE(copia.Attachments.GetObject(0), m.Attachments.GetObject(0));
    EXPECT_EQ(copia.Attachments.GetObject(0)->Stream, "abc");
    EXPECT_EQ(copia.Attachments.GetObject(0)->Disposition, adAttachment);
}

// With delivery notifications the component talks to the server step by step: a refused recipient is named by its
// list, and a refused logout is an error too.
TEST(TZOVaMail, EachRefusedStepOfTheConversationHasItsOwnText)
{
    struct Caso
    {
        const char *nome;
        std::vector<std::string> recusados;
        bool recusaQuit;
        const char *inicio;
    } casos[] = {
        {"destinatário", {"a@b.teste"}, false, "SMTP Error: Unable to send MailTo.\r\n"},
        {"cópia", {"cc@b.teste"}, false, "SMTP Error: Unable to send CC list.\r\n"},
        {"cópia oculta", {"oculta@b.teste"}, false, "SMTP Error: Unable to send BCC list.\r\n"},
        {"saída", {}, true, "SMTP Error: Unable to Logout.\r\n"},
    };
    for (const auto &c : casos)
    {
        SCOPED_TRACE(c.nome);
        TServidorSMTP::Opcoes o;
        o.dsn = true;
        o.recusados = c.recusados;
        o.recusaQuit = c.recusaQuit;
        TServidorSMTP servidor(o);
        TZOVaMail m;
        Configurar(m, servidor);
        m.DeliveryConfirmation = true;
        m.AddAddress("a@b.teste");
        m.AddCC("cc@b.teste");
        m.AddBCC("oculta@b.teste");
        m.AltBody = {"x"};
        bool concluido = false;
        m.OnAfterMailProcess = [&](TZOVaMail &) { concluido = true; };
        try
        {
            m.Send(false);
            ADD_FAILURE() << "no error";
        }
        catch (const std::exception &e)
        {
            EXPECT_EQ(std::string(e.what()).rfind(c.inicio, 0), 0u) << e.what();
        }
        EXPECT_EQ(m.GetLastSmtpError().rfind(c.inicio, 0), 0u) << m.GetLastSmtpError();
        EXPECT_FALSE(concluido);
    }
}
