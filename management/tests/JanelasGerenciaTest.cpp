// The NF-e management windows inside the main frame as a user meets them on a 1366 x 768 screen: they fit the
// frame, show their buttons' whole captions and close whole with Esc.
#include "core/uInicio.h"
#include "core/uJanelas.h"
#include "core/unPrincipal.h"
#include "management/uGerenciaNfe.h"
#include "management/unInutilizacao.h"
#include "testing/DMTeste.h"

#include <QApplication>
#include <QDir>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPushButton>
#include <QTest>

class JanelasGerenciaTest : public TTesteComDM
{
protected:
    void SetUp() override
    {
        KIVO_REQUIRE_DATABASE();
        prepara(bdEsquema);
        dm->ConfiguraUser(1, QStringLiteral("Administrador"));
        RegistraJanelasGerenciaNfe();
        TdfmPrincipal::verificaPermissao = [](int, const QString &) { return true; };
        principal = std::make_unique<TdfmPrincipal>();
        // A 1366 x 768 screen less the task bar.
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
    std::unique_ptr<TdfmPrincipal> principal;
};

TEST_F(JanelasGerenciaTest, EachWindowFitsTheFrameAndClosesWholeWithEsc)
{
    for (const char *classe :
         {"TdfmNfeGerencial", "TdfmRegrasFiscais", "TdfmNumeroNota", "TdfmNaturezaDeOperacao", "TdfmOperacoesNFE"})
    {
        SCOPED_TRACE(classe);
        QWidget *w = principal->abreJanela(QString::fromLatin1(classe));
        ASSERT_NE(w, nullptr);
        ASSERT_EQ(molduras(), 1);
        QCoreApplication::processEvents();
        EXPECT_TRUE(principal->mdi->viewport()->rect().contains(w->parentWidget()->geometry()));
        for (auto *b : w->findChildren<QPushButton *>())
        {
            if (!b->isVisible())
                continue;
            // A caption of two lines needs the width of its longer one.
            int largura = 0;
            for (const QString &linha : b->text().remove(QLatin1Char('&')).split(QLatin1Char('\n')))
                largura = std::max(largura, b->fontMetrics().horizontalAdvance(linha));
            EXPECT_GE(b->width(), largura) << b->text().toStdString();
        }
        // With KIVO_TELAS naming a folder, the frame's picture is kept there to be looked at.
        if (const QString pasta = qEnvironmentVariable("KIVO_TELAS"); !pasta.isEmpty())
            principal->grab().save(QDir(pasta).filePath(QString::fromLatin1(classe).mid(4).toLower() + ".png"));
        QTest::keyClick(w, Qt::Key_Escape);
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        EXPECT_EQ(molduras(), 0);
        EXPECT_EQ(JanelaAberta(QString::fromLatin1(classe)), nullptr);
        principal->mdi->closeAllSubWindows();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
}

// "Incluir Faixa Inutilização" of the console opens the voiding window in a frame of its own in the main window's
// area, where the user sees it, not as a child hidden inside the console's frame.
TEST_F(JanelasGerenciaTest, TheConsoleOpensTheVoidingWindowInTheFrame)
{
    QWidget *console = principal->abreJanela(QStringLiteral("TdfmNfeGerencial"));
    ASSERT_NE(console, nullptr);
    QPushButton *botao = nullptr;
    for (auto *b : console->findChildren<QPushButton *>())
        if (b->text().remove(QLatin1Char('&')) == QStringLiteral("Incluir Faixa Inutilização"))
            botao = b;
    ASSERT_NE(botao, nullptr);
    botao->click();
    QCoreApplication::processEvents();
    ASSERT_FALSE(dfmInutilizacao.isNull()) << "the voiding window opened";
    auto *moldura = qobject_cast<QMdiSubWindow *>(dfmInutilizacao->parentWidget());
    ASSERT_NE(moldura, nullptr);
    EXPECT_EQ(molduras(), 2);
    EXPECT_TRUE(dfmInutilizacao->isVisible());
    EXPECT_EQ(principal->mdi->activeSubWindow(), moldura);
    // A second click brings the same window forward.
    botao->click();
    EXPECT_EQ(molduras(), 2);
    principal->mdi->closeAllSubWindows();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(dfmInutilizacao.isNull());
}
