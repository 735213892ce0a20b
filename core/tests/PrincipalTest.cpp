// Main frame: every menu item asks its permission and opens its window once; the close rule; regional formats.
#include "core/data/DatasetModel.h"
#include "testing/RespostaAutomatica.h"
#include "core/unPrincipal.h"
#include "core/uInicio.h"
#include "core/uJanelas.h"
#include "core/uParametro.h"
#include "core/unPrincipal.h"
#include "core/unSplash.h"
#include "testing/QtPrinters.h"
#include "testing/TelaTeste.h"

#include <QAction>
#include <QCloseEvent>
#include <QMenuBar>
#include <QSet>
#include <QApplication>
#include <QDialogButtonBox>
#include <QFile>
#include <QFileInfo>
#include <QFontMetrics>
#include <QLabel>
#include <QPushButton>
#include <QScreen>
#include <QTemporaryDir>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QTest>

#include <QStatusBar>
#include <gtest/gtest.h>

namespace
{
// Opens every item's window as a plain widget named after its class.
void registraJanelasDeTeste()
{
    // Items without a class have no window to register. The lambda keeps its own copy of the name,
    // since it is called long after this loop.
    for (const TItemMenu &item : ItensMenuPrincipal())
        if (item.classe)
            RegistraJanela(QString::fromUtf8(item.classe), [c = QString::fromUtf8(item.classe)](QWidget *) {
                auto *w = new QWidget;
                w->setObjectName(c);
                return w;
            });
}

// Tells which items ask their permission and then open their window when run with nothing else
// prepared. Items under a rule not listed here are skipped by the test that opens every item, so a
// new rule of this kind has to be added.
bool comRegraComum(const TItemMenu &item)
{
    return item.regra == riPadrao || item.regra == riMostraDeNovo || item.regra == riSupervisorVendas ||
           item.regra == riDevolucaoVenda || item.regra == riDevolucaoCompra || item.regra == riLocalEstoque ||
           item.regra == riSuporte;
}
} // namespace

TEST(Principal, ItemsAskThePermissionsOfTheCatalogue)
{
    // The permission each item asks, written down here apart from the menu's own table.
    const QHash<QString, int> esperado = {
        {QStringLiteral("Vendas/Venda Rápida"), 39},
        {QStringLiteral("Vendas/Ponto de Venda"), 214},
        {QStringLiteral("Vendas/Comanda de Mesa"), 245},
        {QStringLiteral("Cadastros/Contador"), 22},
        {QStringLiteral("Cadastros/Empresa"), 26},
        {QStringLiteral("Cadastros/Usuários"), 5},
        {QStringLiteral("Cadastros/Banco"), 30},
        {QStringLiteral("Cadastros/Pessoas C&ompleto"), 100},
        {QStringLiteral("Produtos/Produto Recontagem Rápida"), 115},
        {QStringLiteral("Produtos/Sugestão de Compras"), 168},
        {QStringLiteral("&Entradas/Devolução de Compra"), 185},
        {QStringLiteral("Documentos Fiscais/Sped Fiscal"), 79},
        {QStringLiteral("Documentos Fiscais/Manutenção Manisfesto"), 249},
        {QStringLiteral("&Financeiro/Caixa"), 113},
        {QStringLiteral("&Financeiro/Lançamento de Crédito para Cliente"), 132},
        {QStringLiteral("&Financeiro/Contas Recebidas por Periodo"), 210},
        {QStringLiteral("&Financeiro/Gerencial"), 176},
        {QStringLiteral("C&onfigurações/&Parâmetros do Sistema"), 37},
        {QStringLiteral("C&onfigurações/Numeração dos Documentos"), 69},
        {QStringLiteral("C&onfigurações/Cadastro de Tabelas e Itens"), 141},
        {QStringLiteral("Agenda_old/Check-out"), 193},
        {QStringLiteral("Documentos Fiscais/Sped Pis Cofins"), 0},
    };
    // Counting the matches keeps a renamed or removed item from passing unnoticed, since the loop
    // checks just the items it finds. An item listed twice would also upset the count.
    int vistos = 0;
    for (const TItemMenu &item : ItensMenuPrincipal())
    {
        // The key keeps the "&" of menu and caption as written: "&Financeiro" and "Caixa" give
        // "&Financeiro/Caixa".
        const QString chave = QString::fromUtf8(item.menu) + QLatin1Char('/') + QString::fromUtf8(item.caption);
        if (esperado.contains(chave))
        {
            SCOPED_TRACE(chave.toStdString());
            EXPECT_EQ(item.permissao, esperado.value(chave));
            ++vistos;
        }
    }
    EXPECT_EQ(vistos, esperado.size()) << "an item of the table is missing from the menu";
}

TEST(Principal, EveryItemOpensItsWindowOnceAndBringsItBack)
{
    // The classes must be registered before the first item runs, or opening it would end in a
    // message instead of a window.
    registraJanelasDeTeste();
    TdfmPrincipal principal;
    principal.show();
    QVector<int> pedidas;
    // Grants everything and notes the numbers asked, so the test sees both that a permission was
    // asked and which one.
    TdfmPrincipal::verificaPermissao = [&](int n, const QString &) {
        pedidas << n;
        return true;
    };
    for (const TItemMenu &item : ItensMenuPrincipal())
    {
        if (!comRegraComum(item))
            continue;
        const QString classe = QString::fromUtf8(item.classe);
        SCOPED_TRACE(classe.toStdString() + " / " + item.caption);
        pedidas.clear();
        principal.executaItem(item);
        // A permission of 0 means that the item asks nothing: item 39 must give the list {39},
        // item 0 an empty list.
        EXPECT_EQ(pedidas, item.permissao ? QVector<int>{item.permissao} : QVector<int>{});
        QWidget *aberta = JanelaAberta(classe);
        ASSERT_NE(aberta, nullptr);
        // Counted after the first opening, so that the second run must leave the number unchanged.
        const int janelas = principal.mdi->subWindowList().size();
        // The parent of the hosted widget is its MDI subwindow, and that is what gets minimized.
        aberta->parentWidget()->showMinimized();
        principal.executaItem(item);
        EXPECT_EQ(JanelaAberta(classe), aberta) << "a second window was created";
        EXPECT_EQ(principal.mdi->subWindowList().size(), janelas);
        // Items under riMostraDeNovo are left out of this check; for them the test asks only that
        // no second window appears.
        if (item.regra != riMostraDeNovo)
        {
            EXPECT_FALSE(aberta->parentWidget()->isMinimized()) << "the open window was not restored";
        }
    }
}

TEST(Principal, RefusedPermissionOpensNothing)
{
    registraJanelasDeTeste();
    TdfmPrincipal principal;
    TdfmPrincipal::verificaPermissao = [](int, const QString &) { return false; };
    const TItemMenu *venda = nullptr;
    for (const TItemMenu &item : ItensMenuPrincipal())
        if (QString::fromUtf8(item.caption) == QStringLiteral("Venda Rápida"))
            venda = &item;
    ASSERT_NE(venda, nullptr);
    // A window of this class that is still open would make the last check fail for a reason
    // unrelated to the permission, so it is deleted first.
    if (QWidget *w = JanelaAberta(QStringLiteral("TdfmVendaRapida")))
        delete w;
    principal.executaItem(*venda);
    EXPECT_EQ(JanelaAberta(QStringLiteral("TdfmVendaRapida")), nullptr);
}

TEST(Principal, MissingWindowIsSaidPlainly)
{
    TdfmPrincipal principal;
    TdfmPrincipal::verificaPermissao = [](int, const QString &) { return true; };
    TRespostaAutomatica resposta;
    // An unregistered class gives a null pointer and one message.
    EXPECT_EQ(principal.abreJanela(QStringLiteral("TdfmNaoExiste")), nullptr);
    ASSERT_EQ(resposta.textos.size(), 1);
    EXPECT_TRUE(resposta.textos[0].contains(QStringLiteral("ainda não está disponível")));
}

// The user knows a window by its menu caption, never by its class.
TEST(Principal, MissingWindowIsNamedByItsCaption)
{
    TdfmPrincipal principal;
    TdfmPrincipal::verificaPermissao = [](int, const QString &) { return true; };
    // Registering a null factory cancels what an earlier test may have registered for the class,
    // so both windows count as missing whatever the order of the tests.
    RegistraJanela(QStringLiteral("TdfmBanco"), nullptr);
    RegistraJanela(QStringLiteral("TdfmPessoa"), nullptr);
    TRespostaAutomatica resposta;
    principal.abreJanela(QStringLiteral("TdfmBanco"));
    principal.abreJanela(QStringLiteral("TdfmPessoa"));
    ASSERT_EQ(resposta.textos.size(), 2);
    // The name in the message comes without the class prefix and without the menu's "&".
    EXPECT_EQ(resposta.textos[0], QStringLiteral("A janela Banco ainda não está disponível nesta versão do sistema."));
    EXPECT_EQ(resposta.textos[1],
              QStringLiteral("A janela Pessoas ainda não está disponível nesta versão do sistema."));
}

TEST(Principal, ConsultaSaysPlainlyWhenItsProgramIsNotInstalled)
{
    QTemporaryDir pasta;
    ASSERT_TRUE(pasta.isValid());
    // The program folder is a process-wide setting. Pointing it at an empty temporary folder makes
    // the program missing; the end of the test clears it again.
    setPastaPrograma(pasta.path());
    TdfmPrincipal principal;
    QStringList iniciados;
    // Records the path instead of starting a process, and answers true as for a successful start.
    TdfmPrincipal::iniciaPrograma = [&](const QString &programa) {
        iniciados << programa;
        return true;
    };
    const TItemMenu *consulta = nullptr;
    // The item is found by its rule and not by its caption, so a changed caption shows up in the
    // comparison below.
    for (const TItemMenu &item : ItensMenuPrincipal())
        if (item.regra == riConsulta)
            consulta = &item;
    ASSERT_NE(consulta, nullptr);
    EXPECT_STREQ(consulta->caption, "Consulta CPF, CNPJ, IE");
    {
        // The inner block ends this responder before the second run gets its own, so the two sets
        // of messages don't mix.
        TRespostaAutomatica resposta;
        principal.executaItem(*consulta);
        ASSERT_EQ(resposta.textos.size(), 1);
        EXPECT_TRUE(resposta.textos[0].contains(QStringLiteral("não está instalado")))
            << resposta.textos[0].toStdString();
        EXPECT_TRUE(iniciados.isEmpty());
    }
    QFile programa(pasta.filePath(QStringLiteral("KivoConsulta")));
    ASSERT_TRUE(programa.open(QIODevice::WriteOnly));
    programa.write("#!/bin/sh\n");
    programa.close();
    // The file gets the owner's execute permission, as an installed program has; it is closed
    // beforehand so that its content is on disk.
    programa.setPermissions(programa.permissions() | QFileDevice::ExeOwner);
    TRespostaAutomatica resposta;
    principal.executaItem(*consulta);
    EXPECT_TRUE(resposta.textos.isEmpty()) << resposta.textos.join(QLatin1Char('|')).toStdString();
    // The program is started by its absolute path in the program folder, not by its bare name.
    EXPECT_EQ(iniciados, QStringList{QFileInfo(programa).absoluteFilePath()});
    setPastaPrograma(QString());
}

// The server's version is long: it gives way so that the user and the server's date stay in sight, and the
// status bar never widens the frame past the screen.
TEST(Principal, StatusPanelElidesTheServerVersionFirst)
{
    TdfmPrincipal principal;
    const QString versao = QStringLiteral("PostgreSQL 15.20 (Debian 15.20-0+deb12u1) on x86_64-pc-linux-gnu, compiled "
                                          "by gcc (Debian 12.2.0-14) 12.2.0, 64-bit");
    const QString fim = QStringLiteral(" | SERVIDOR: 127.0.0.1 | BANCO DE DADOS: kivo | USUÁRIO: 1 - admin | DATA "
                                       "SERVIDOR: 27/12/2026 10:00:00");
    // The panel takes three parts, and only the middle one, the version, may be shortened.
    principal.painelConexao->setTexto(QStringLiteral("VERSAO BASE: "), versao, fim);
    principal.resize(1366, 728);
    principal.show();
    // Layout has to be finished before the shown text and the panel's width can be compared.
    QCoreApplication::processEvents();
    // The whole text must not count towards the frame's minimum width, otherwise the window could
    // not shrink to 1366 pixels.
    EXPECT_LT(principal.minimumSizeHint().width(), 1366);
    const QString mostrado = principal.painelConexao->textoMostrado();
    EXPECT_TRUE(mostrado.endsWith(fim)) << mostrado.toStdString();
    EXPECT_TRUE(mostrado.startsWith(QStringLiteral("VERSAO BASE: PostgreSQL 15.20"))) << mostrado.toStdString();
    // The tooltip holds the full text, so a difference proves that something was cut.
    EXPECT_NE(mostrado, principal.painelConexao->toolTip());
    // Measured in the panel's own font, the shortened text must fit the space inside its margins.
    EXPECT_LE(QFontMetrics(principal.painelConexao->font()).horizontalAdvance(mostrado),
              principal.painelConexao->contentsRect().width());
    EXPECT_EQ(principal.painelConexao->toolTip(), QStringLiteral("VERSAO BASE: ") + versao + fim);
}

// The status bar's first panel names the system.
TEST(Principal, StatusBarNamesTheSystem)
{
    TdfmSplash splash;
    TdfmPrincipal principal;
    EXPECT_EQ(principal.painelFixo->text(), QStringLiteral("KIVO SISTEMAS"));
    ASSERT_NE(principal.findChild<QStatusBar *>(QStringLiteral("barStatus")), nullptr);
    // The panel must lie inside the status bar, not merely exist in the frame.
    EXPECT_TRUE(principal.findChild<QStatusBar *>(QStringLiteral("barStatus"))->isAncestorOf(principal.painelFixo));
    EXPECT_EQ(principal.findChild<QMenuBar *>(QStringLiteral("MainMenu1")), principal.menuBar());
    principal.resize(1366, 768);
    principal.show();
    QCoreApplication::processEvents();
    GuardaTela(&principal, QStringLiteral("principal-barra-de-status"));
}

TEST(Principal, QtOwnTextsInPortuguese)
{
    // The box below takes its button texts from Qt's translations, so without them the rest of the
    // test means nothing and it stops here.
    ASSERT_TRUE(CarregaTraducoesQt(*qobject_cast<QApplication *>(QCoreApplication::instance())))
        << "Qt's pt_BR translations (Debian qt6-translations-l10n) are not installed";
    QDialogButtonBox caixa(QDialogButtonBox::Ok | QDialogButtonBox::Cancel | QDialogButtonBox::Yes);
    EXPECT_EQ(caixa.button(QDialogButtonBox::Cancel)->text(), QStringLiteral("Cancelar"));
    // The "&" marks the keyboard shortcut and is removed, so that the comparison is about the word
    // alone.
    EXPECT_EQ(caixa.button(QDialogButtonBox::Yes)->text().remove(QLatin1Char('&')), QStringLiteral("Sim"));
}

TEST(Splash, CentredAtBothHeights)
{
    TdfmSplash splash;
    splash.show();
    const QRect tela = splash.screen()->availableGeometry();
    EXPECT_EQ(splash.height(), 312);
    // manhattanLength adds the horizontal and vertical distances between the centres. Up to 4
    // pixels are allowed, for instance 2 each way, which covers rounding.
    EXPECT_LE((splash.frameGeometry().center() - tela.center()).manhattanLength(), 4);
    splash.adicionaLinha(QStringLiteral("Verificando versão"));
    // The first line makes the window grow from 312 to 410 pixels. To stay centred it has to move
    // up by half the difference, 49 pixels.
    EXPECT_EQ(splash.height(), 410);
    EXPECT_LE((splash.frameGeometry().center() - tela.center()).manhattanLength(), 4);
}

TEST(Principal, AltF4AsksBeforeClosingTheFrameAndTheCloseButtonDoesNot)
{
    // The frame is created with new because WA_DeleteOnClose makes Qt delete it, which must not
    // happen to an object on the stack.
    auto *principal = new TdfmPrincipal;
    // A QPointer turns null when its object is deleted, so the test can ask whether the frame
    // still exists without touching freed memory.
    QPointer<TdfmPrincipal> ref = principal;
    principal->setAttribute(Qt::WA_DeleteOnClose);
    principal->show();
    {
        // Alt+F4 answered "Não": the program stays.
        TRespostaAutomatica nao(mrNo);
        QTest::keyClick(principal, Qt::Key_F4, Qt::AltModifier);
        // The key press tells the frame how the closing was asked, and close() then does what the
        // window system would do after Alt+F4. Both are needed, in this order.
        principal->close();
        QCoreApplication::processEvents();
        ASSERT_FALSE(ref.isNull());
        EXPECT_TRUE(ref->isVisible());
        EXPECT_EQ(nao.textos, QStringList{QStringLiteral("Deseja sair do sistema?")});
    }
    {
        // Answered "Sim": it closes.
        TRespostaAutomatica sim(mrYes);
        QTest::keyClick(principal, Qt::Key_F4, Qt::AltModifier);
        principal->close();
        // An object closed with WA_DeleteOnClose is deleted by a deferred event. Sending these
        // events explicitly makes the deletion happen before the check.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        EXPECT_TRUE(ref.isNull());
        EXPECT_EQ(sim.textos.size(), 1);
    }
    // The title bar's close button asks nothing.
    auto *outro = new TdfmPrincipal;
    QPointer<TdfmPrincipal> ref2 = outro;
    outro->setAttribute(Qt::WA_DeleteOnClose);
    outro->show();
    // Alt is released first, so that this close is not taken for an Alt+F4.
    QTest::keyRelease(outro, Qt::Key_Alt);
    // The prepared answer is "Não": if a question did appear, the frame would stay open and the
    // check on `ref2` would fail too.
    TRespostaAutomatica nenhuma(mrNo);
    outro->close();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(ref2.isNull());
    EXPECT_TRUE(nenhuma.textos.isEmpty());
}

namespace
{
// A working window that keeps itself open, as a register with a record in edition does when the user says "Não".
class TJanelaQueRecusa : public QWidget
{
protected:
    // An ignored close event makes close() fail and leaves the window open, and the frame must
    // respect that refusal.
    void closeEvent(QCloseEvent *e) override { e->ignore(); }
};
} // namespace

TEST(Principal, SairClosesTheFrameUnlessAWorkingWindowRefuses)
{
    auto *principal = new TdfmPrincipal;
    QPointer<TdfmPrincipal> ref = principal;
    principal->setAttribute(Qt::WA_DeleteOnClose);
    principal->show();
    QAction *sair = nullptr;
    // Looks among the top-level actions of the menu bar, where "&Sair" is an action of its own.
    for (QAction *a : principal->menuBar()->actions())
        if (a->text() == QLatin1String("&Sair"))
            sair = a;
    ASSERT_NE(sair, nullptr);
    auto *teimosa = new TJanelaQueRecusa;
    // The MDI area takes over the widget and wraps it in a subwindow, which is shown here.
    principal->mdi->addSubWindow(teimosa)->show();
    sair->trigger();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    // The deferred deletions have been sent, so a frame that had accepted the closing would
    // already be gone.
    ASSERT_FALSE(ref.isNull());
    EXPECT_EQ(principal->mdi->subWindowList().size(), 1);
    // Once the refusing widget is deleted nothing holds the frame back, and the same action must
    // now close it.
    delete teimosa;
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    sair->trigger();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(ref.isNull());
}

TEST(Principal, EveryTopMenuHasItsOwnAltLetter)
{
    TdfmPrincipal principal;
    QSet<QChar> letras;
    for (QAction *a : principal.menuBar()->actions())
    {
        // A hidden menu can't be reached with Alt, so its letter does not compete with the others.
        if (!a->isVisible())
            continue;
        const QString t = a->text();
        const int i = t.indexOf(QLatin1Char('&'));
        // There must be an "&" with a character after it, or reading the letter below would run
        // past the end of the text.
        ASSERT_TRUE(i >= 0 && i + 1 < t.size()) << t.toStdString();
        // Lower case makes the comparison ignore case, as Alt shortcuts do: "C&onfigurações" gives
        // "o" and "&Financeiro" gives "f".
        const QChar letra = t.at(i + 1).toLower();
        EXPECT_FALSE(letras.contains(letra)) << t.toStdString();
        letras.insert(letra);
    }
    // Without this minimum the test would also pass on an empty menu bar.
    EXPECT_GE(letras.size(), 12);
}

TEST(Principal, RegionalFormatsWhateverTheMachinesLocale)
{
    // The American locale is set before the frame is built, so the Brazilian formats below can't
    // come from the machine's settings. Here the date would otherwise read month first.
    QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedStates));
    TdfmPrincipal principal;
    EXPECT_EQ(TDatasetModel::formatValue(QDate(2024, 12, 31), QString()), QStringLiteral("31/12/2024"));
    EXPECT_EQ(TDatasetModel::formatValue(QTime(13, 5, 9), QStringLiteral("HH:mm:ss")), QStringLiteral("13:05:09"));
    // The pattern is written with a comma for thousands and a point for decimals, while the result
    // has them the other way round.
    EXPECT_EQ(TDatasetModel::formatValue(1234.56, QStringLiteral("#,##0.00")), QStringLiteral("1.234,56"));
    EXPECT_EQ(principal.windowTitle(), QStringLiteral("..::| KIVO - Zunt |::.."));
}

// A child window placed or grown past the frame's free area comes back inside it, smaller only where it is larger
// than the area: its last button stays reachable without dragging.
TEST(Principal, ChildWindowsStayInsideTheFreeArea)
{
    QMdiArea area;
    area.resize(1366, 700);
    area.show();
    // The viewport is the space that the child windows really have; the area's own size may
    // include its border.
    const QSize livre = area.viewport()->size();
    struct TCaso
    {
        QPoint posicao;
        QSize tamanho;
        int cresce; // pixels the window grows by after it showed
    };
    // The first window would end at 600 + 200 = 800, below an area about 700 high, and has to move
    // up. The second fits at 342 + 300 = 642 but ends at 892 once it grows by 250. The third
    // starts at negative coordinates, and the fourth is larger than the area both ways.
    const TCaso casos[] = {{{1003, 600}, {360, 200}, 0},
                           {{40, 342}, {500, 300}, 250},
                           {{-50, -30}, {300, 200}, 0},
                           {{10, 10}, {2000, 900}, 0}};
    for (const TCaso &c : casos)
    {
        SCOPED_TRACE(testing::Message() << c.posicao.x() << "," << c.posicao.y());
        auto *w = new QWidget;
        QMdiSubWindow *sub = HospedaJanela(&area, w);
        sub->resize(c.tamanho);
        sub->move(c.posicao);
        sub->show();
        // The position is corrected in answer to events, so they are processed after showing and
        // again after growing.
        QCoreApplication::processEvents();
        if (c.cresce)
        {
            sub->resize(sub->width(), sub->height() + c.cresce);
            QCoreApplication::processEvents();
        }
        const QRect g = sub->geometry();
        EXPECT_GE(g.left(), 0);
        EXPECT_GE(g.top(), 0);
        // QRect's right() and bottom() are the last pixels inside, left + width - 1, hence the -1
        // here.
        EXPECT_LE(g.right(), livre.width() - 1);
        EXPECT_LE(g.bottom(), livre.height() - 1);
        // The second case must keep its full 300 + 250 = 550 pixels, while the fourth, asked for
        // 900, is cut to the height of the area.
        EXPECT_EQ(g.height(), qMin(livre.height(), c.tamanho.height() + c.cresce)) << "kept whole where it fits";
        w->close();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
}
