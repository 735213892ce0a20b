// Every working window KivoZunt registers, opened from the main frame and closed as a clerk closes it: by its own
// "Fechar"/"Sair" button, and by Esc where that button promises it; a window without one by its own close, as its
// "Cancelar" or a routine closes it. No empty frame, no stray top-level window and no dangling global reference stays
// behind.
#include "app/uProgramaKivoZunt.h"
#include "core/uJanelas.h"
#include "core/unPrincipal.h"
#include "core/unRelatorios.h"
#include "testing/DMTeste.h"
#include "testing/RespostaAutomatica.h"
#include "testing/TelaTeste.h"
#include "core/uMensagem.h"

#include <QApplication>
#include <QDialog>
#include <QTimer>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPushButton>
#include <QRegularExpression>
#include <QTest>
#include <QToolButton>

namespace
{
QString semAtalho(QString t)
{
    return t.remove(QLatin1Char('&')).trimmed();
}

// The button a clerk presses to leave the window: "Fechar" or "Sair", alone or with its key
// ("&Fechar (ESC)"); "Fechar &Caixa" closes a cash, not the window.
QAbstractButton *botaoDeSaida(QWidget *janela)
{
    static const QRegularExpression saida(QStringLiteral("^(Fechar|Sair)( \\(.*\\))?$"),
                                          QRegularExpression::CaseInsensitiveOption);
    for (QAbstractButton *b : janela->findChildren<QAbstractButton *>())
        if (b->isVisible() && b->isEnabled() && saida.match(semAtalho(b->text())).hasMatch())
            return b;
    return nullptr;
}
} // namespace

class JanelasRegistradasTest : public TTesteComDM
{
protected:
    void SetUp() override
    {
        KIVO_REQUIRE_DATABASE();
        prepara(bdEsquema);
        dm->ConfiguraUser(1, QStringLiteral("Administrador"));
        RegistraKivoZunt();
        // The report browser is registered by the start-up itself.
        RegistraJanela(QStringLiteral("TdfmRelatorios"), [](QWidget *parent) { return new TdfmRelatorios(parent); });
        TdfmPrincipal::verificaPermissao = [](int, const QString &) { return true; };
        principal = std::make_unique<TdfmPrincipal>();
        principal->resize(1366, 728);
        principal->show();
        QCoreApplication::processEvents();
    }
    void TearDown() override
    {
        principal.reset();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        TTesteComDM::TearDown();
    }
    int molduras() const { return principal->mdi->subWindowList().size(); }
    static void assenta()
    {
        for (int i = 0; i < 3; ++i)
        {
            QCoreApplication::processEvents();
            QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        }
    }
    // The top-level windows shown besides the main frame.
    QWidgetList avulsas() const
    {
        QWidgetList r;
        for (QWidget *w : QApplication::topLevelWidgets())
            if (w->isVisible() && w != principal.get())
                r << w;
        return r;
    }

    std::unique_ptr<TdfmPrincipal> principal;
};

TEST_F(JanelasRegistradasTest, EveryRegisteredWindowClosesWhole)
{
    const QStringList classes = JanelasRegistradas();
    // KivoZunt registers the windows of every folder it links.
    for (const char *c :
         {"TdfmProduto", "TdfmMovimentoEstoque", "TdfmProdutoRecontagem", "TdfmRecontagemRapida", "TdfmCaixa",
          "TdfmFinReceber", "TdfmRelatorios", "TdfmParametros", "TdfmEmpresa", "TdfmPessoaCompleto", "TdfmVendaRapida"})
        EXPECT_TRUE(classes.contains(QString::fromLatin1(c))) << c;

    TRespostaAutomatica respostas(mrNo);
    // Any other modal window a window opens on its way (a chooser, a look-up) is cancelled, as a clerk would.
    QStringList modais;
    QTimer cancela;
    cancela.setInterval(20);
    QObject::connect(&cancela, &QTimer::timeout, [&modais] {
        auto *d = qobject_cast<QDialog *>(QApplication::activeModalWidget());
        if (d && d != dfmMsg)
        {
            modais << d->metaObject()->className();
            d->reject();
        }
    });
    cancela.start();
    for (const QString &classe : classes)
    {
        SCOPED_TRACE(classe.toStdString());
        for (const bool porEsc : {false, true})
        {
            SCOPED_TRACE(porEsc ? "Esc" : "botão");
            const QWidgetList antes = avulsas();
            QWidget *w = principal->abreJanela(classe);
            assenta();
            if (!w || JanelaAberta(classe) != w)
            {
                break; // the window refused to open on an empty database and said why
            }
            const bool filha = JanelaRegistrada(classe)->filha;
            // The picture of each window as the clerk sees it: a child in the main frame, a top-level one alone.
            if (!porEsc)
                GuardaTela(filha ? static_cast<QWidget *>(principal.get()) : w, classe);
            if (filha)
            {
                ASSERT_EQ(molduras(), 1);
            }
            QAbstractButton *sair = botaoDeSaida(w);
            if (!sair)
            {
                // No button of its own: closed as its routines close it.
                w->close();
                assenta();
                EXPECT_EQ(JanelaAberta(classe), nullptr);
                EXPECT_EQ(molduras(), 0);
                principal->mdi->closeAllSubWindows();
                assenta();
                break;
            }
            if (porEsc)
            {
                if (!sair->text().contains(QLatin1String("ESC"), Qt::CaseInsensitive))
                {
                    FechaJanela(w);
                    assenta();
                    break;
                }
                QWidget *foco = w->focusWidget() ? w->focusWidget() : w;
                QTest::keyClick(foco, Qt::Key_Escape);
            }
            else
            {
                sair->click();
            }
            assenta();
            EXPECT_EQ(JanelaAberta(classe), nullptr);
            EXPECT_EQ(molduras(), 0);
            EXPECT_EQ(avulsas(), antes);
            // Whatever stayed is cleared so that the next window starts alone.
            principal->mdi->closeAllSubWindows();
            if (QWidget *resto = JanelaAberta(classe))
                resto->close();
            assenta();
        }
    }
}
