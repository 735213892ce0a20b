// E-mail window: recipients, footer, attachments and the result of a send against the local SMTP server.
#include "core/unEmail.h"
#include "core/uGridUtils.h"

#include "testing/Arquivos.h"
#include "testing/DFeTestSupport.h"
#include "testing/DMTeste.h"
#include "testing/RespostaAutomatica.h"
#include "testing/ServidorSMTP.h"

#include <QAction>
#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTemporaryDir>

#include <gtest/gtest.h>

using kivotest::TCertificadosTeste;
using kivotest::TServidorSMTP;

TEST(ListaEnderecos, SeparaPorPontoEVirgulaSemPerderEnderecos)
{
    const struct
    {
        const char *nome, *texto;
        QStringList esperado;
    } casos[] = {
        {"dois", "a@x.com;b@x.com", {QStringLiteral("a@x.com"), QStringLiteral("b@x.com")}},
        {"vazio entre dois", "a@x.com;;b@x.com", {QStringLiteral("a@x.com"), QStringLiteral("b@x.com")}},
        {"nenhum", "", {}},
        {"brancos", " a@x.com ; ", {QStringLiteral("a@x.com")}},
    };
    for (const auto &c : casos)
    {
        SCOPED_TRACE(c.nome);
        EXPECT_EQ(ListaEnderecos(QString::fromLatin1(c.texto)), c.esperado);
    }
    // A long list is kept whole, well past 255 characters.
    QStringList muitos;
    // The 40 addresses have 28 or 29 characters, so with the 39 separators the joined text reaches
    // 1,189 characters.
    for (int i = 0; i < 40; ++i)
        muitos << QStringLiteral("destinatario%1@empresa.com.br").arg(i);
    EXPECT_EQ(ListaEnderecos(muitos.join(QLatin1Char(';'))), muitos);
}

class EmailTest : public TTesteComDM
{
protected:
    void SetUp() override
    {
        KIVO_REQUIRE_DATABASE();
        prepara(bdEsquema);
        // These are the values the tests later look for in the window and its footer once
        // RodaPe(1) has loaded company 1.
        admin->exec(QStringLiteral("UPDATE empresa SET emp_nome = 'Agro Teste Ltda', emp_fantasia = 'Agro Teste', "
                                   "emp_email = 'contato@agro.teste', emp_fone = '6733334444' WHERE id = 1"));
    }
    // Deleting before inserting sets the value whether or not the schema already has a row for
    // this parameter, and a second call for the same id replaces the first.
    void parametro(int id, const QString &valor)
    {
        admin->exec(QStringLiteral("DELETE FROM empresa_parametro WHERE id_empresa = 1 AND id_parametro = %1").arg(id));
        admin->exec(QStringLiteral("INSERT INTO empresa_parametro (id_parametro, id_empresa, emp_par_valor) "
                                   "VALUES (%1, 1, '%2')")
                        .arg(id)
                        .arg(valor));
    }
    // Points company 1's mail account at the local server. The port comes from the running server
    // object, so `s` has to be built first, and the tests call this before janela().
    void conta(const TServidorSMTP &s, bool tls, const QString &login, const QString &senha)
    {
        parametro(86, QStringLiteral("nfe@agro.teste"));
        parametro(87, QStringLiteral("127.0.0.1"));
        parametro(88, login);
        parametro(89, senha);
        parametro(90, QString::number(s.Porta()));
        parametro(91, tls ? QStringLiteral("True") : QStringLiteral("False"));
        parametro(92, QStringLiteral("False"));
        parametro(93, QStringLiteral("False"));
    }
    TdfmEmail *janela()
    {
        // On the heap because WA_DeleteOnClose makes Qt delete the window when it closes. Callers
        // hold it in a QPointer, which turns null at that moment, and delete it themselves when
        // the send leaves it open.
        auto *w = new TdfmEmail;
        w->setAttribute(Qt::WA_DeleteOnClose);
        w->esperaPasso = 0;
        w->arquivoCA = QString::fromStdString(TCertificadosTeste::Instancia().CA);
        w->edtEmail->setText(QStringLiteral("a@x.com;b@x.com"));
        w->edtAssunto->setText(QStringLiteral("NF-e 1520"));
        w->mmTexto->setPlainText(QStringLiteral("Segue a nota."));
        // Loading the company is what enables btEnvia. Without it click() would do nothing, since
        // Qt ignores a click on a disabled button.
        w->RodaPe(1);
        w->enviaTag = 1;
        return w;
    }
};

TEST_F(EmailTest, SemEmpresaNaoEnvia)
{
    // Built directly and not through janela(), which already calls RodaPe(1) and would hide the
    // disabled state the button starts in.
    TdfmEmail w;
    EXPECT_FALSE(w.btEnvia->isEnabled());
    w.RodaPe(1);
    EXPECT_TRUE(w.btEnvia->isEnabled());
    EXPECT_EQ(w.edEmpresa->text(), QStringLiteral("Agro Teste Ltda"));
    EXPECT_EQ(w.edtFantasia->text(), QStringLiteral("Agro Teste"));
}

TEST_F(EmailTest, DoisDestinatariosRecebemComRodapeEEmailEnviado)
{
    TServidorSMTP s;
    conta(s, false, QString(), QString());
    QPointer<TdfmEmail> w = janela();
    w->show();
    // The footer is read before the click, because a successful send closes and destroys the
    // window.
    const QStringList rodape = w->mmRodaPe->toPlainText().split(QLatin1Char('\n'));
    // Guards the indexes below: with fewer than two lines, both rodape[1] and rodape[size - 2]
    // would be out of range.
    ASSERT_GE(rodape.size(), 2);
    EXPECT_EQ(rodape[rodape.size() - 2], QString(64, QLatin1Char('_')));
    EXPECT_FALSE(rodape.last().isEmpty());
    EXPECT_EQ(rodape[1], QStringLiteral("Empresa  : Agro Teste Ltda"));
    // The flag lives outside the window and keeps its value between tests, so it is cleared here
    // to make sure a true comes from this send.
    email_enviado = false;
    // Has to exist before the click: the message box opens while click() is still running, and its
    // text is collected in `textos`.
    TRespostaAutomatica resposta;
    w->btEnvia->click();
    // WA_DeleteOnClose destroys the window through a deferred delete, which waits for the event
    // loop. No loop runs here, so the event is delivered by hand; otherwise `w` would still be set
    // below.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(email_enviado);
    EXPECT_EQ(resposta.textos, QStringList{QStringLiteral("Email enviado com sucesso!")});
    EXPECT_TRUE(w.isNull());
    const std::string env = s.Envelope(1);
    EXPECT_NE(env.find("a@x.com"), std::string::npos) << env;
    EXPECT_NE(env.find("b@x.com"), std::string::npos) << env;
    // The plain-text part, decoded by Python's e-mail package.
    std::string msg;
    // A mail body may travel encoded, as base64 for example, so searching the raw message could
    // miss the text. The script walks the parts, decodes those of type text/plain and prints them
    // joined.
    kivotest::Executar(
        "/usr/bin/python3 -c " +
            kivotest::Citar("import email,sys\nm=email.message_from_binary_file(open(sys.argv[1],'rb'))\n"
                            "print(''.join(p.get_payload(decode=True).decode() for p in m.walk() "
                            "if p.get_content_type()=='text/plain'))") +
            " " + kivotest::Citar(s.CaminhoMensagem(1)),
        &msg);
    EXPECT_NE(msg.find("Segue a nota."), std::string::npos);
    // The 64 underscores are the footer's rule seen in mmRodaPe above, so finding them proves the
    // footer went out with the text.
    EXPECT_NE(msg.find(std::string(64, '_')), std::string::npos);
}

TEST_F(EmailTest, LoginRecusadoMostraOTextoDoServidorESemSenha)
{
    // The server is built with the pair kivo/segredo while the account stores another password, so
    // the login is what fails.
    TServidorSMTP s({false, "kivo", "segredo"});
    conta(s, true, QStringLiteral("kivo"), QStringLiteral("SenhaErrada#1"));
    QPointer<TdfmEmail> w = janela();
    w->show();
    // Starts as true so that the false expected after the click proves a failed send resets the
    // flag, and not that it was never touched.
    email_enviado = true;
    TRespostaAutomatica resposta;
    w->btEnvia->click();
    EXPECT_FALSE(email_enviado);
    // The window is used again below, so the test must stop here if the failed send closed it.
    ASSERT_FALSE(w.isNull());
    ASSERT_EQ(resposta.textos.size(), 1);
    EXPECT_TRUE(resposta.textos[0].contains(QStringLiteral("Unable to Login"))) << resposta.textos[0].toStdString();
    // The message carries the reason for the refusal but must not repeat the password, not even
    // its beginning.
    EXPECT_FALSE(resposta.textos[0].contains(QStringLiteral("SenhaErrada"))) << resposta.textos[0].toStdString();
    EXPECT_FALSE(w->pnStatus->isVisible());
    EXPECT_EQ(w->edtEmail->text(), QStringLiteral("a@x.com;b@x.com"));
    // The window stayed open, so WA_DeleteOnClose never took effect and the test has to free it.
    delete w;
}

TEST_F(EmailTest, AnexoAusenteParaOEnvioENomeiaOArquivo)
{
    TServidorSMTP s;
    conta(s, false, QString(), QString());
    QTemporaryDir pasta;
    QFile existe(pasta.filePath(QStringLiteral("nota.xml")));
    ASSERT_TRUE(existe.open(QIODevice::WriteOnly));
    existe.write("<nfe/>");
    existe.close();
    QPointer<TdfmEmail> w = janela();
    // The list's tooltip holds the folder to which the items' bare names belong. Of the two items
    // added, only nota.xml exists there.
    w->lbAnexo->setToolTip(pasta.path());
    w->lbAnexo->addItem(QStringLiteral("nota.xml"));
    w->lbAnexo->addItem(QStringLiteral("danfe.pdf"));
    w->show();
    TRespostaAutomatica resposta;
    w->btEnvia->click();
    EXPECT_FALSE(email_enviado);
    ASSERT_EQ(resposta.textos.size(), 1);
    EXPECT_TRUE(resposta.textos[0].contains(QStringLiteral("danfe.pdf")));
    // Asking for the first message throws because none arrived: one absent file stops the whole
    // send, and the mail does not leave with just the attachment that was found.
    EXPECT_THROW(s.Mensagem(1), std::exception);
    delete w;
}

// The attachments' context menu opens the folder of the selected one: a full name's own folder, a bare name's the
// list's folder.
TEST_F(EmailTest, MostrarLocalAbreAPastaDoAnexo)
{
    QTemporaryDir pasta, outra;
    QFile existe(outra.filePath(QStringLiteral("boleto.pdf")));
    ASSERT_TRUE(existe.open(QIODevice::WriteOnly));
    existe.close();
    TdfmEmail w;
    ASSERT_EQ(w.lbAnexo->actions().size(), 1);
    EXPECT_EQ(w.lbAnexo->actions().at(0)->text(), QStringLiteral("Mostrar local(pasta) do anexo(arquivo)"));
    EXPECT_EQ(w.lbAnexo->contextMenuPolicy(), Qt::ActionsContextMenu);
    w.lbAnexo->setToolTip(pasta.path());
    w.lbAnexo->addItem(QStringLiteral("nota.xml"));
    // This item is a full path into `outra`, unlike the bare name before it, so its folder must
    // come from the item and not from the tooltip.
    w.lbAnexo->addItem(existe.fileName());
    QStringList abertas;
    const auto antes = GridUtils::AbrePasta;
    GridUtils::AbrePasta = [&](const QString &p) { abertas << p; };
    w.lbAnexo->actions().at(0)->trigger(); // nothing selected
    w.lbAnexo->setCurrentRow(0);
    w.lbAnexo->actions().at(0)->trigger();
    w.lbAnexo->setCurrentRow(1);
    w.lbAnexo->actions().at(0)->trigger();
    // A double click opens the file itself, by the list's folder and the item's name.
    emit w.lbAnexo->itemDoubleClicked(w.lbAnexo->item(0));
    GridUtils::AbrePasta = antes;
    // Four gestures leave three entries: the menu with nothing selected adds none, the two rows
    // add their folders, and the double click adds the file's full path. nota.xml is never
    // created, so the path is handed over without needing the file.
    EXPECT_EQ(abertas,
              (QStringList{QFileInfo(pasta.path()).absoluteFilePath(), QFileInfo(outra.path()).absoluteFilePath(),
                           QDir(pasta.path()).filePath(QStringLiteral("nota.xml"))}));
}
