// Message box keys, results, countdown and size; the wait panel and the no-permission pop-up.
#include "testing/RespostaAutomatica.h"
#include "core/data/DBConnection.h"
#include "core/uMensagem.h"
#include "testing/QtPrinters.h"

#include <QApplication>
#include <QClipboard>
#include <QDialog>
#include <QFontMetrics>
#include <QInputDialog>
#include <QElapsedTimer>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QPlainTextEdit>
#include <QTest>

#include <functional>
#include <stdexcept>

#include "testing/MensagensQt.h"

#include <gtest/gtest-spi.h>
#include <gtest/gtest.h>

namespace
{
// Runs `acao` on the box once it is showing, then returns what the call answered.
int comBox(const std::function<int()> &chamada, const std::function<void(TdfmMsg *)> &acao)
{
    // Marks the box as expected while the call lasts; without it the box would be cancelled and
    // reported as a failure, as the first test below shows.
    const kivotest::TCaixasEsperadas esperadas;
    QTimer t;
    t.setInterval(5);
    // The call blocks in the event loop of the box, so the action has to come from a timer that
    // looks every 5 ms for a visible box. The timer stops before the action runs: an action that
    // itself handles events would otherwise be started again on the same box.
    QObject::connect(&t, &QTimer::timeout, [&] {
        if (dfmMsg && dfmMsg->isVisible())
        {
            t.stop();
            acao(dfmMsg);
        }
    });
    t.start();
    return chamada();
}
} // namespace

// A box no answerer expects fails the test with its text, and is cancelled so the caller goes on.
TEST(Mensagem, ABoxNoTestExpectedFailsTheTestWithItsTextAndIsCancelled)
{
    int r = -1;
    // The macro catches the failure and demands exactly one with this text. Without it the very
    // behaviour tested here would make the test fail.
    EXPECT_NONFATAL_FAILURE(
        r = Mensagem(QStringLiteral("Ninguém espera esta caixa"), QStringLiteral("Aviso"), MsgQuestion, lSim),
        "uma caixa de mensagem inesperada abriu: Ninguém espera esta caixa");
    EXPECT_EQ(r, mrCancel);
    EXPECT_TRUE(dfmMsg.isNull());
    // Under an answerer the same box is answered, and nothing fails.
    TRespostaAutomatica resposta(mrYes);
    EXPECT_EQ(Mensagem(QStringLiteral("Esta sim"), QStringLiteral("Aviso"), MsgQuestion, lSim), mrYes);
    EXPECT_EQ(resposta.textos, QStringList{QStringLiteral("Esta sim")});
}

TEST(Mensagem, EachKeyGivesItsResult)
{
    struct Caso
    {
        const char *nome;
        // Two forms are called: text, kind and seconds of countdown, where 0 means none; and text,
        // title, kind and default button. Enter takes the default button, and Yes when none is
        // named. Esc answers No to a question and cancels a box that only informs. S and N answer
        // directly, even on a box that does not show those buttons.
        std::function<int()> chamada;
        Qt::Key tecla;
        int esperado;
    } casos[] = {
        {"Enter em informação", [] { return Mensagem(QStringLiteral("x"), MsgInformation, 0); }, Qt::Key_Return, mrOk},
        {"Esc em informação", [] { return Mensagem(QStringLiteral("x"), MsgInformation, 0); }, Qt::Key_Escape,
         mrCancel},
        {"Esc em erro", [] { return Mensagem(QStringLiteral("x"), MsgError, 0); }, Qt::Key_Escape, mrCancel},
        {"Esc em pergunta", [] { return Mensagem(QStringLiteral("x"), MsgQuestion, 0); }, Qt::Key_Escape, mrNo},
        {"Enter em pergunta", [] { return Mensagem(QStringLiteral("x"), MsgQuestion, 0); }, Qt::Key_Return, mrYes},
        {"Enter em pergunta com Não padrão", [] { return Mensagem(QStringLiteral("x"), QString(), MsgQuestion, lNao); },
         Qt::Key_Return, mrNo},
        {"Enter em pergunta de erro com Sim padrão",
         [] { return Mensagem(QStringLiteral("x"), QString(), MsgErrorQuestion, lSim); }, Qt::Key_Return, mrYes},
        {"S em informação", [] { return Mensagem(QStringLiteral("x"), MsgInformation, 0); }, Qt::Key_S, mrYes},
        {"N em erro", [] { return Mensagem(QStringLiteral("x"), MsgError, 0); }, Qt::Key_N, mrNo},
        {"S em pergunta com Não padrão", [] { return Mensagem(QStringLiteral("x"), QString(), MsgQuestion, lNao); },
         Qt::Key_S, mrYes},
    };
    for (const Caso &c : casos)
    {
        SCOPED_TRACE(c.nome);
        // The key goes to the box itself and not to one of its buttons, so the answer does not
        // depend on which button has the focus.
        const int r = comBox(c.chamada, [&](TdfmMsg *w) { QTest::keyClick(w, c.tecla); });
        EXPECT_EQ(r, c.esperado);
        // The pointer must be empty again, or the next case could act on the box of this one.
        EXPECT_TRUE(dfmMsg.isNull());
    }
}

TEST(Mensagem, WindowClosedUnderAnOpenBoxTakesTheBoxWithIt)
{
    // On the heap, because the action below deletes it while the box is open.
    auto *janela = new QWidget;
    janela->show();
    // The box takes the active window as its parent, so this window must be the active one before
    // the box opens.
    QApplication::setActiveWindow(janela);
    ASSERT_EQ(QApplication::activeWindow(), janela);
    const int r = comBox([] { return Mensagem(QStringLiteral("x"), MsgInformation, 0); },
                         [&](TdfmMsg *w) {
                             EXPECT_EQ(w->parentWidget(), janela);
                             delete janela; // the box goes with its window; the call must not free it a second time
                         });
    // When a dialog is destroyed while it runs, exec() returns Rejected, and that value has to
    // reach the caller unchanged.
    EXPECT_EQ(r, int(QDialog::Rejected));
    EXPECT_TRUE(dfmMsg.isNull());
}

TEST(Mensagem, CaptionsAndButtonsFollowTheKind)
{
    struct Caso
    {
        const char *nome;
        std::function<int()> chamada;
        const char *titulo;
        // Which buttons are to be seen: a question shows Yes and No without OK, the other kinds OK
        // alone.
        bool sim, nao, ok;
    } casos[] = {
        {"informação", [] { return Mensagem(QStringLiteral("x"), MsgInformation, 0); }, "Informação...", false, false,
         true},
        {"pergunta", [] { return Mensagem(QStringLiteral("x"), MsgQuestion, 0); }, "Confirmação?", true, true, false},
        {"erro", [] { return Mensagem(QStringLiteral("x"), MsgError, 0); }, "Atenção!", false, false, true},
        {"pergunta de erro", [] { return Mensagem(QStringLiteral("x"), MsgErrorQuestion, 0); }, "Atenção!", true, true,
         false},
        {"segunda forma sem título", [] { return Mensagem(QStringLiteral("x"), QString(), MsgQuestion, lSim); },
         "Confirmação", true, true, false},
        {"segunda forma com título",
         [] { return Mensagem(QStringLiteral("x"), QStringLiteral("Excluir"), MsgInformation, lSim); }, "Excluir",
         false, false, true},
    };
    for (const Caso &c : casos)
    {
        SCOPED_TRACE(c.nome);
        // The second form without a title has "Confirmação" for a question, where the first form
        // has "Confirmação?": the question mark is part of the check. The result is ignored, as
        // the box is only closed to go on to the next case.
        comBox(c.chamada, [&](TdfmMsg *w) {
            EXPECT_EQ(w->windowTitle(), QString::fromUtf8(c.titulo));
            EXPECT_EQ(w->btnSim->isVisible(), c.sim);
            EXPECT_EQ(w->btnNao->isVisible(), c.nao);
            EXPECT_EQ(w->btnOK->isVisible(), c.ok);
            w->done(mrCancel);
        });
    }
}

TEST(Mensagem, CtrlCCopiesTheTextAndKeepsTheBoxOpen)
{
    // A text left by an earlier copy could make the last check pass by itself.
    QApplication::clipboard()->clear();
    const int r = comBox([] { return Mensagem(QStringLiteral("texto copiado"), MsgInformation, 0); },
                         [](TdfmMsg *w) {
                             // With Shift added nothing may be copied. This has to come before the
                             // plain shortcut, after which the clipboard would hold the text in
                             // any case.
                             QTest::keyClick(w, Qt::Key_C, Qt::ControlModifier | Qt::ShiftModifier);
                             EXPECT_TRUE(w->isVisible());
                             EXPECT_NE(QApplication::clipboard()->text(), QStringLiteral("texto copiado"));
                             QTest::keyClick(w, Qt::Key_C, Qt::ControlModifier);
                             EXPECT_TRUE(w->isVisible());
                             EXPECT_EQ(QApplication::clipboard()->text(), QStringLiteral("texto copiado"));
                             w->done(mrOk);
                         });
    EXPECT_EQ(r, mrOk);
}

TEST(Mensagem, HeightFollowsTheText)
{
    comBox([] { return Mensagem(QStringLiteral("uma linha"), MsgInformation, 0); },
           [](TdfmMsg *w) {
               EXPECT_EQ(w->height(), 170);
               w->done(mrOk);
           });
    QString longo;
    for (int i = 0; i < 40; ++i)
        longo += QStringLiteral("linha de texto bem comprida número %1 ").arg(i);
    comBox([&] { return Mensagem(longo, MsgInformation, 0); },
           [](TdfmMsg *w) {
               // The text is laid out 501 pixels wide here, and the box must be 90 higher than the
               // text needs: a text of 200 pixels gives a box of 290.
               const int label = w->lblTexto->heightForWidth(597 - 56 - 40);
               // Makes sure that the text really is too long for the smallest box. With a font so
               // small that it fitted, the check of the height would mean nothing.
               ASSERT_GT(label, 82);
               EXPECT_EQ(w->height(), label + 90);
               w->done(mrOk);
           });
}

TEST(Mensagem, CountdownClosesWithCancelAfterTheTime)
{
    const kivotest::TCaixasEsperadas esperadas; // it closes by itself
    QString aposUmSegundo;
    QElapsedTimer relogio;
    relogio.start();
    // Read at 1.2 seconds of a countdown of 2, well after the first second and before the second,
    // so the label must say 1. The timer fires inside the event loop of the box, while the call
    // below is still blocked.
    QTimer::singleShot(1200, [&] {
        if (dfmMsg)
            aposUmSegundo = dfmMsg->lbFechamento->text();
    });
    const int r = Mensagem(QStringLiteral("fecha sozinha"), MsgInformation, 2);
    EXPECT_EQ(r, mrCancel);
    // A tenth of a second is allowed for timers that fire a little early.
    EXPECT_GE(relogio.elapsed(), 1900);
    EXPECT_EQ(aposUmSegundo, QStringLiteral("Fechando a mensagem em 1 segundos!"));
}

TEST(Mensagem, NoCountdownWithZeroOrNegativeTime)
{
    for (int tempo : {0, -3})
    {
        const int r = comBox([&] { return Mensagem(QStringLiteral("x"), MsgInformation, tempo); },
                             [](TdfmMsg *w) {
                                 // The result alone would not show a countdown that had only just
                                 // begun, so the timer itself is looked at.
                                 EXPECT_FALSE(w->Timer1->isActive());
                                 w->done(mrOk);
                             });
        EXPECT_EQ(r, mrOk);
    }
}

TEST(Aguarde, OnePanelPerWindowAndTheCursorComesBack)
{
    QWidget janela;
    janela.resize(800, 600);
    janela.show();
    Aguarde(&janela, QStringLiteral("primeiro"));
    // The second call on the same window must end with one panel that shows the newer text, not
    // two on top of each other.
    Aguarde(&janela, QStringLiteral("Aguarde! Buscando registros..."));
    const auto paineis = janela.findChildren<QLabel *>(QStringLiteral("pngAguarde"));
    ASSERT_EQ(paineis.size(), 1);
    EXPECT_EQ(paineis[0]->text(), QStringLiteral("Aguarde! Buscando registros..."));
    // The width grows with the text: 30 characters at 9 pixels make 270, which puts the left edge
    // at (800 - 270) / 2 = 265.
    EXPECT_EQ(paineis[0]->width(), 9 * 30);
    EXPECT_EQ(paineis[0]->height(), 59);
    EXPECT_EQ(paineis[0]->x(), (800 - 270) / 2);
    // Worked from 41 and not from the height of 59; the integer division gives 279.
    EXPECT_EQ(paineis[0]->y(), (600 - 41) / 2);
    EXPECT_NE(QApplication::overrideCursor(), nullptr);
    FimAguarde(&janela);
    EXPECT_TRUE(janela.findChildren<QLabel *>(QStringLiteral("pngAguarde")).isEmpty());
    // Override cursors form a stack in Qt. No cursor left here means that two calls to show the
    // panel are undone by a single call to end it.
    EXPECT_EQ(QApplication::overrideCursor(), nullptr);
    QApplication::setOverrideCursor(Qt::WaitCursor);
    FimAguarde(&janela); // no panel: only the cursor
    EXPECT_EQ(QApplication::overrideCursor(), nullptr);
    QApplication::setOverrideCursor(Qt::WaitCursor);
    FimAguarde(nullptr); // no window: nothing at all
    EXPECT_NE(QApplication::overrideCursor(), nullptr);
    // The cursor set by hand was left in place by the call above; it is taken off so that the next
    // tests start without one.
    QApplication::restoreOverrideCursor();
}

TEST(TAguarde, PanelAndCursorGoOnEveryWayOutOfTheScope)
{
    QWidget janela;
    janela.resize(800, 600);
    janela.show();
    // Looks the panels up again at each call, as a panel counted earlier may have been deleted
    // since.
    const auto paineis = [&] { return janela.findChildren<QLabel *>(QStringLiteral("pngAguarde")).size(); };
    try
    {
        TAguarde aguarde(&janela, QStringLiteral("Aguarde... Gravando dados..."));
        EXPECT_EQ(paineis(), 1);
        EXPECT_NE(QApplication::overrideCursor(), nullptr);
        // Leaves the scope without any closing call, so only the destructor can take the panel and
        // the cursor away.
        throw std::runtime_error("falha no meio da operação");
    }
    catch (const std::runtime_error &)
    {
        EXPECT_EQ(paineis(), 0) << "the panel outlived the exception";
        EXPECT_EQ(QApplication::overrideCursor(), nullptr);
    }
    // A window freed while its panel is up: nothing is touched but the cursor, which comes back.
    {
        auto *efemera = new QWidget;
        TAguarde aguarde(efemera, QStringLiteral("Aguarde!"));
        // The window goes before the guard does. The destructor then runs with no window left and
        // must still give the cursor back.
        delete efemera;
    }
    EXPECT_EQ(QApplication::overrideCursor(), nullptr);
    {
        // Here the guard differs from the plain functions: FimAguarde with no window leaves the
        // cursor as it is, while the guard sets one and takes it off again.
        TAguarde aguarde(nullptr, QStringLiteral("Aguarde!"));
        EXPECT_NE(QApplication::overrideCursor(), nullptr);
    }
    EXPECT_EQ(QApplication::overrideCursor(), nullptr) << "no window: the cursor still comes back";
}

TEST(AlertaPermissao, TwoCallsShowOnePopupThatFadesInAndCloses)
{
    AlertaPermissao();
    // The guarded pointer turns null when the pop-up is destroyed, so it shows both that the
    // second call kept the same object and that the pop-up is freed in the end.
    QPointer<TdfmAlerta> primeiro = dfmAlerta;
    AlertaPermissao();
    ASSERT_FALSE(primeiro.isNull());
    EXPECT_EQ(dfmAlerta, primeiro);
    EXPECT_EQ(primeiro->lblMensagem->text(), QStringLiteral("Usuário sem permissão para esta ação."));
    // Waits up to 500 x 10 ms = 5 seconds, and less when the pop-up goes sooner. Waiting through
    // QTest keeps the event loop running, which the timers of the pop-up need.
    for (int i = 0; i < 500 && !primeiro.isNull(); ++i)
        QTest::qWait(10);
    EXPECT_TRUE(primeiro.isNull());
    EXPECT_TRUE(dfmAlerta.isNull());
}

TEST(MensagemMemo, ShowsTheTextAndClosesWithOk)
{
    // The call below does not return until the window is closed, so the checks and the click are
    // set up before it and run from its event loop.
    QTimer::singleShot(50, [] {
        ASSERT_TRUE(dfmFormShowMessage);
        EXPECT_EQ(dfmFormShowMessage->Memo1->toPlainText(), QStringLiteral("linha 1\nlinha 2"));
        dfmFormShowMessage->btOk->click();
    });
    MensagemMemo(QStringLiteral("linha 1\nlinha 2"), true);
    EXPECT_TRUE(dfmFormShowMessage.isNull());
}

// The sentence comes from the SQLSTATE (PostgreSQL manual, appendix A); the server's text stays, but for a refused
// value, which is told in Portuguese alone.
TEST(TextoErroBanco, SentenceByCodeThenTheServersText)
{
    const struct
    {
        const char *nome;
        const char *codigo;
        // Codes of one class do not all share a sentence: 22008 has its own, 22012 gets the
        // general one for a refused value, and 22023 gets none, because there the schema has
        // already written the message.
        const char *comeco; // empty: no sentence, the server's text alone
        bool servidor;      // the server's text follows the sentence
    } casos[] = {
        {"foreign key", "23503", "A operação não foi concluída: o registro se refere", false},
        {"unique", "23505", "A operação não foi concluída: já existe um registro", false},
        {"not null", "23502", "A operação não foi concluída: um campo obrigatório", false},
        {"date out of range", "22008", "A operação não foi concluída: uma data informada não é válida.", false},
        {"other data exception", "22012", "A operação não foi concluída: um valor informado não é válido.", false},
        {"schema's own refusal in Portuguese: no sentence", "22023", "", false},
        {"connection refused (libpq, class 08)", "08001", "Não foi possível conectar ao servidor", true},
        {"connection lost (class 08)", "08006", "Não foi possível conectar ao servidor", true},
        {"lock not available", "55P03", "O registro está em uso por outro usuário", true},
        {"undefined table: no sentence", "42P01", "", false},
        {"no code: no sentence", "", "", false},
    };
    for (const auto &c : casos)
    {
        SCOPED_TRACE(c.nome);
        // The message and the detail are the same in all cases; only the code changes, so any
        // difference in the text comes from the code.
        const EDatabaseError e(QStringLiteral("server says so"), QString::fromLatin1(c.codigo),
                               QStringLiteral("Key (id)=(7) is not present."));
        const QString texto = TextoErroBanco(e);
        if (*c.comeco)
        {
            EXPECT_TRUE(texto.startsWith(QString::fromUtf8(c.comeco))) << texto.toStdString();
            EXPECT_EQ(texto.contains(QStringLiteral("\n\nDetalhe do servidor: server says so\nKey (id)=(7) is "
                                                    "not present.")),
                      c.servidor)
                << texto.toStdString();
            if (!c.servidor)
            {
                // The check above would also pass if only the heading were missing. This one makes
                // sure that no part of the server's message is left.
                EXPECT_FALSE(texto.contains(QStringLiteral("server says so"))) << texto.toStdString();
            }
        }
        else
        {
            // With no sentence, the message and the detail stand alone, without the heading that
            // comes before them under a sentence.
            EXPECT_EQ(texto, QStringLiteral("server says so\nKey (id)=(7) is not present."));
        }
        // Through the general form, as the windows' catch-all handlers call it.
        EXPECT_EQ(TextoErro(e), texto);
    }
    // A field the dataset found is named, with the value typed where the value is the fault.
    EDatabaseError data(QStringLiteral("date/time field value out of range: \"31022026\""), QStringLiteral("22008"));
    // The same code 22008 had a general sentence in the table. With the field and the typed value
    // known, the sentence names both and says how to write the date.
    data.setField(QStringLiteral("Emissão"), QStringLiteral("31022026"));
    EXPECT_EQ(TextoErro(data), QStringLiteral("O valor \"31022026\" não é uma data válida para o campo \"Emissão\". "
                                              "Informe a data como dd/mm/aaaa."));
    // An error that does not come from the database keeps its own text.
    EXPECT_EQ(TextoErro(std::runtime_error("outra falha")), QStringLiteral("outra falha"));
}

namespace kivoteste
{
// In a named namespace of its own, so that the expected class name has a qualifier to check.
struct EFalhaDeTeste : std::runtime_error
{
    using std::runtime_error::runtime_error;
};
} // namespace kivoteste

// The class as the code names it, namespace included, then the text the user reads of the error.
TEST(ErroComClasse, TheClassAsTheCodeNamesItThenTheErrorsText)
{
    EXPECT_EQ(ErroComClasse(std::runtime_error("falha ao gravar")),
              QStringLiteral("std::runtime_error erro, com menssagem : falha ao gravar"));
    EXPECT_EQ(ErroComClasse(kivoteste::EFalhaDeTeste("outra")),
              QStringLiteral("kivoteste::EFalhaDeTeste erro, com menssagem : outra"));
    // A refused value of the database is told in Portuguese, as everywhere else.
    EDatabaseError banco(QStringLiteral("date/time field value out of range: \"31022026\""), QStringLiteral("22008"));
    banco.setField(QStringLiteral("Emissão"), QStringLiteral("31022026"));
    // The second half is built with TextoErro itself, so only the class in front and the joining
    // are tested here; the wording is checked in the test of TextoErroBanco.
    EXPECT_EQ(ErroComClasse(banco), QStringLiteral("EDatabaseError erro, com menssagem : ") + TextoErro(banco));
}

TEST(AjustaTitulosDosDialogos, ADialogShowsItsWholeTitle)
{
    AjustaTitulosDosDialogos(*qobject_cast<QApplication *>(QCoreApplication::instance()));
    QDialog d;
    d.setWindowTitle(QStringLiteral("Atenção!!! Registro com referências em outra tabela."));
    // Much narrower than the title, so the width seen after show() cannot be the one asked for.
    d.resize(120, 80);
    d.show();
    EXPECT_GE(d.width(), QFontMetrics(d.font()).horizontalAdvance(d.windowTitle()));
}

TEST(AjustaTitulosDosDialogos, TheTitleFitsWithTheProgramsNameAfterIt)
{
    AjustaTitulosDosDialogos(*qobject_cast<QApplication *>(QCoreApplication::instance()));
    // The display name belongs to the whole application. It is put back at the end, or the tests
    // that run later would see the one set here.
    const QString antes = QGuiApplication::applicationDisplayName();
    QGuiApplication::setApplicationDisplayName(QStringLiteral("KIVO SISTEMAS"));
    // The width is measured in the bold title bar font, as the font of the dialog could be
    // narrower and let a cut title pass.
    QFont negrito = QApplication::font("QMdiSubWindowTitleBar");
    negrito.setBold(true);
    const QFontMetrics fm(negrito);
    // A title can arrive before the dialog is shown or while it is already on screen; the dialog
    // has to widen in both cases.
    for (const bool depois : {false, true})
    {
        SCOPED_TRACE(depois ? "title given once shown" : "title given before");
        QInputDialog d;
        d.setLabelText(QStringLiteral("INFORMAÇÃO DA BASE DE DADOS"));
        const QString titulo = QStringLiteral("Entre com um numero de 1 a 99");
        if (!depois)
            d.setWindowTitle(titulo);
        d.show();
        if (depois)
            d.setWindowTitle(titulo);
        // Gives a title set after show() the chance to be handled before the width is read.
        QCoreApplication::processEvents();
        // What the window manager shows: the title, a dash and the program's name.
        EXPECT_GE(d.width(), fm.horizontalAdvance(titulo + QStringLiteral(" \u2014 KIVO SISTEMAS")));
    }
    QGuiApplication::setApplicationDisplayName(antes);
}

// A save notice goes with the window that saved; one kept until dismissed also goes at the next key or click of the
// work, but not at the answer to a dialog that follows the save.
TEST(AvisoGravado, GoesWithItsWindowAndAtTheNextKeyOutsideADialog)
{
    {
        QWidget janela;
        auto *campo = new QLineEdit(&janela);
        janela.show();
        janela.activateWindow();
        campo->setFocus();
        QApplication::processEvents();
        AvisoGravado(QStringLiteral("Cadastro gravado: código 1."));
        ASSERT_FALSE(dfmAviso.isNull());
        janela.close();
        QApplication::processEvents();
        // Both a deleted notice and a hidden one count as gone; the test does not depend on which
        // of the two happens.
        EXPECT_TRUE(dfmAviso.isNull() || !dfmAviso->isVisible()) << "closed with its window";
    }
    QWidget janela;
    auto *campo = new QLineEdit(&janela);
    janela.show();
    janela.activateWindow();
    campo->setFocus();
    QApplication::processEvents();
    // The second argument keeps the notice until it is dismissed, so from here on it can only go
    // through what the user does.
    AvisoGravado(QStringLiteral("Entrada gravada: documento nº 2."), true);
    ASSERT_FALSE(dfmAviso.isNull());
    // Lets time pass with no input, to show that the notice does not leave merely because events
    // are being handled.
    QTest::qWait(50);
    EXPECT_TRUE(dfmAviso && dfmAviso->isVisible()) << "kept while nothing is done";
    {
        // A modal child of the same window, as a question that follows a save would be. A key
        // pressed in it belongs to the dialog and must leave the notice alone.
        QDialog pergunta(&janela);
        pergunta.setModal(true);
        pergunta.show();
        QApplication::processEvents();
        QTest::keyClick(&pergunta, Qt::Key_N);
        QApplication::processEvents();
        EXPECT_TRUE(dfmAviso && dfmAviso->isVisible()) << "the answer to a dialog is not the next work";
    }
    QApplication::processEvents();
    // The dialog is gone and the key goes to the field of the window, which counts as the next
    // work.
    QTest::keyClick(campo, Qt::Key_A);
    QApplication::processEvents();
    EXPECT_TRUE(dfmAviso.isNull() || !dfmAviso->isVisible()) << "the next key takes it away";
}
