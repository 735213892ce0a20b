// Working windows inside the main frame as a user meets them: they close whole, and they fit their content on a
// 1366 x 768 screen.
#include "admin/uAdministracao.h"
#include "admin/unParametros.h"
#include "admin/unParametrosLocal.h"
#include "admin/unUsuario.h"
#include "core/unEmail.h"
#include "core/schema/unBancoDados.h"
#include "testing/DMTeste.h"
#include "testing/RespostaAutomatica.h"
#include "core/uInicio.h"
#include "core/uJanelas.h"
#include "core/uMensagem.h"
#include "core/unPrincipal.h"
#include "core/unRelatorios.h"

#include <QApplication>
#include <QImage>
#include <QTreeWidget>
#include <QTreeWidgetItemIterator>
#include <QPainter>
#include <QInputDialog>
#include <QCheckBox>
#include <QComboBox>
#include <QDateTime>
#include <QDir>
#include <QFontMetrics>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScrollArea>
#include <QScrollBar>
#include <QTabWidget>
#include <QTableView>
#include <QTableWidget>
#include <QTest>

// Opens working windows inside a real main frame of 1366 x 728 and checks how they close and
// whether their contents fit. SetUp registers the window classes by name before the frame is made,
// and the tests mostly open them through abreJanela with that name. Qt deletes closed windows
// later, through posted events, so removeApagadas has to run before molduras or a guarded pointer
// is read. Sizes are measured only after pending events have been processed, because the layouts
// settle there. Pictures are written only when KIVO_TELAS names a folder, and no check depends on
// them.
class JanelasTest : public TTesteComDM
{
protected:
    void SetUp() override
    {
        KIVO_REQUIRE_DATABASE();
        prepara(bdEsquema);
        dm->ConfiguraUser(1, QStringLiteral("Administrador"));
        RegistraJanelasAdministracao();
        RegistraManutencaoBancoDados();
        RegistraJanela(QStringLiteral("TdfmRelatorios"), [](QWidget *parent) { return new TdfmRelatorios(parent); });
        QApplication::setWindowIcon(IconePrograma());
        // A static hook, set before the frame exists: it grants every permission, so a window that
        // fails to open did not fail for lack of rights.
        TdfmPrincipal::verificaPermissao = [](int, const QString &) { return true; };
        principal = std::make_unique<TdfmPrincipal>();
        // A 1366 x 768 screen less the task bar.
        principal->resize(1366, 728);
        principal->show();
        QCoreApplication::processEvents();
    }
    void TearDown() override
    {
        // The frame goes first, with its child windows, then the deletions still waiting, and the
        // base class last, so that no window outlives what the base class prepared for it.
        principal.reset();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        TTesteComDM::TearDown();
    }
    // Counts the frames in the MDI area, not the windows within them, so a frame left empty after
    // its content closed still shows up.
    int molduras() const { return principal->mdi->subWindowList().size(); }
    // deleteLater only posts an event, and processEvents called straight from a test does not
    // deliver that kind. Asking for it by type makes the deletion happen at once.
    static void removeApagadas() { QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete); }
    // With KIVO_TELAS naming a folder, the frame's picture is kept there to be looked at.
    void guardaTela(const QString &nome)
    {
        const QString pasta = qEnvironmentVariable("KIVO_TELAS");
        if (!pasta.isEmpty())
            principal->grab().save(QDir(pasta).filePath(nome + QStringLiteral(".png")));
    }

    std::unique_ptr<TdfmPrincipal> principal;
};

TEST_F(JanelasTest, FecharClosesTheChildWindowFrame)
{
    for (const char *classe : {"TdfmContador", "TdfmEmpresa", "TdfmUsuario", "TdfmRelatorios"})
    {
        SCOPED_TRACE(classe);
        QWidget *w = principal->abreJanela(QString::fromLatin1(classe));
        ASSERT_NE(w, nullptr);
        // Each round must start from an empty area; a frame left by the class before would already
        // fail here.
        ASSERT_EQ(molduras(), 1);
        auto *fechar = w->findChild<QPushButton *>(QStringLiteral("btnFechar"));
        ASSERT_NE(fechar, nullptr);
        fechar->click();
        removeApagadas();
        EXPECT_EQ(molduras(), 0);
        // The register of open windows must forget the class as well, or the menu could take the
        // window for one still open.
        EXPECT_EQ(JanelaAberta(QString::fromLatin1(classe)), nullptr);
        // The menu then opens one new window, not a second one beside an empty frame.
        ASSERT_NE(principal->abreJanela(QString::fromLatin1(classe)), nullptr);
        EXPECT_EQ(molduras(), 1);
        // Clears the area for the next class in the list.
        principal->mdi->closeAllSubWindows();
        removeApagadas();
    }
}

TEST_F(JanelasTest, EscInARegisterClosesTheFrameToo)
{
    QWidget *w = principal->abreJanela(QStringLiteral("TdfmContador"));
    ASSERT_NE(w, nullptr);
    // The key goes to the register itself, and it is the frame around it that must disappear.
    QTest::keyClick(w, Qt::Key_Escape);
    removeApagadas();
    EXPECT_EQ(molduras(), 0);
}

TEST_F(JanelasTest, BancoDadosAfterLoginIsAChildWindowClosedByEsc)
{
    const TItemMenu *item = nullptr;
    for (const TItemMenu &i : ItensMenuPrincipal())
        if (i.regra == riBancoDados)
            item = &i;
    ASSERT_NE(item, nullptr);
    // Goes the way of the menu and not through abreJanela, since what is tested is how this item
    // opens its window after the login.
    principal->executaItem(*item);
    ASSERT_FALSE(dfmBancoDados.isNull());
    // A frame of its own that can be moved and closed, not a piece of the main window's client area.
    auto *moldura = qobject_cast<QMdiSubWindow *>(dfmBancoDados->parentWidget());
    ASSERT_NE(moldura, nullptr);
    EXPECT_EQ(molduras(), 1);
    EXPECT_TRUE(moldura->windowFlags() & Qt::WindowCloseButtonHint);
    // Its log has room for the statements it shows.
    EXPECT_GE(dfmBancoDados->mmRetorno->width(), 800);
    guardaTela(QStringLiteral("manutencao"));
    // The key is sent to the log, where the focus may well be, so the text box must not keep Esc
    // to itself.
    QTest::keyClick(dfmBancoDados->mmRetorno, Qt::Key_Escape);
    removeApagadas();
    // The pointer becomes null when the window is deleted, which shows that it was destroyed and
    // not merely hidden.
    EXPECT_TRUE(dfmBancoDados.isNull());
    EXPECT_EQ(molduras(), 0);
    // The main connection, closed while the window worked, is back.
    EXPECT_TRUE(dm->unConn->connected());
}

namespace
{
// Column titles shown whole: each section at least as wide as its caption.
void tituloInteiro(const QHeaderView *h)
{
    const QFontMetrics fm(h->font());
    for (int s = 0; s < h->count(); ++s)
    {
        // A hidden section has size 0 and would fail against its own caption.
        if (h->isSectionHidden(s))
            continue;
        const QString t = h->model()->headerData(s, Qt::Horizontal).toString();
        EXPECT_GE(h->sectionSize(s), fm.horizontalAdvance(t)) << t.toStdString();
    }
}

// The record page at the window's default size: nothing leaves it sideways, every caption and column title shows
// whole. Returns the page's scroll area.
QScrollArea *paginaDeDadosInteira(TdfmCadastro *w)
{
    // The page has to be the current one and its events processed before measuring, as a page not
    // shown has neither its final sizes nor visible children.
    w->pcCadastro->setCurrentWidget(w->tsDados);
    QCoreApplication::processEvents();
    auto *rolagem = w->tsDados->findChild<QScrollArea *>();
    if (!rolagem)
    {
        // ASSERT cannot be used in a function that returns a value, so the failure is recorded by
        // hand. Callers that go on to use the scroll area check for null.
        ADD_FAILURE() << "no scroll area on the record page";
        return nullptr;
    }
    // A maximum of 0 means there is nothing to scroll: the content is no wider than the visible
    // part.
    EXPECT_EQ(rolagem->horizontalScrollBar()->maximum(), 0);
    for (QLabel *l : rolagem->widget()->findChildren<QLabel *>())
    {
        // A label with word wrap may rightly be narrower than its text on one line, so it is left
        // out with the hidden and the empty ones.
        if (!l->isVisible() || l->text().isEmpty() || l->wordWrap())
            continue;
        EXPECT_GE(l->width(), QFontMetrics(l->font()).horizontalAdvance(l->text())) << l->text().toStdString();
    }
    for (QTableView *g : rolagem->widget()->findChildren<QTableView *>())
    {
        if (!g->isVisible())
            continue;
        SCOPED_TRACE(g->objectName().toStdString());
        tituloInteiro(g->horizontalHeader());
    }
    return rolagem;
}
} // namespace

TEST_F(JanelasTest, UserRegisterFitsItsContentAt1366x768)
{
    guardaTela(QStringLiteral("principal"));
    auto *w = qobject_cast<TdfmUsuario *>(principal->abreJanela(QStringLiteral("TdfmUsuario")));
    ASSERT_NE(w, nullptr);
    QCoreApplication::processEvents();
    // The window and its frame lie inside the main frame's free area.
    const QRect area = principal->mdi->viewport()->rect();
    // parentWidget() is the MDI frame. Its geometry is measured in the viewport's coordinates, so
    // the two rectangles can be compared directly.
    EXPECT_TRUE(area.contains(w->parentWidget()->geometry()))
        << w->parentWidget()->width() << "x" << w->parentWidget()->height();
    tituloInteiro(w->grdDados->horizontalHeader());
    guardaTela(QStringLiteral("usuarios-pesquisa"));

    // A search that finds at least one user, so the record page is measured with data in it.
    w->edLogin->setText(QStringLiteral("admin"));
    w->btnBuscarClick();
    ASSERT_GE(w->qrDados->recordCount(), 1);
    QScrollArea *rolagem = paginaDeDadosInteira(w);
    ASSERT_NE(rolagem, nullptr);
    guardaTela(QStringLiteral("usuarios-dados"));

    // Clicking through the permission groups leaves the grids above where they were.
    auto *grupos = w->findChild<QWidget *>(QStringLiteral("lstGrupo"));
    auto *empresas = w->findChild<QTableView *>(QStringLiteral("gridEmpresa"));
    ASSERT_TRUE(grupos && empresas);
    // Taken before the first click. Each group is then compared with this starting state and not
    // with the group before it, so small shifts cannot add up unseen.
    const QRect antes = empresas->geometry();
    const int alturaPagina = rolagem->widget()->height();
    auto *lista = qobject_cast<QAbstractItemView *>(grupos);
    ASSERT_NE(lista, nullptr);
    for (int i = 0; i < lista->model()->rowCount(); ++i)
    {
        lista->setCurrentIndex(lista->model()->index(i, 0));
        QCoreApplication::processEvents();
        EXPECT_EQ(empresas->geometry(), antes) << "grupo " << i;
        EXPECT_EQ(rolagem->widget()->height(), alturaPagina) << "grupo " << i;
    }
}

TEST_F(JanelasTest, CompanyAndAccountantRegistersFitTheirContentAt1366x768)
{
    for (const char *classe : {"TdfmEmpresa", "TdfmContador"})
    {
        SCOPED_TRACE(classe);
        auto *w = qobject_cast<TdfmCadastro *>(principal->abreJanela(QString::fromLatin1(classe)));
        ASSERT_NE(w, nullptr);
        QCoreApplication::processEvents();
        EXPECT_TRUE(principal->mdi->viewport()->rect().contains(w->parentWidget()->geometry()));
        tituloInteiro(w->grdDados->horizontalHeader());
        paginaDeDadosInteira(w);
        // mid(4) drops the first four letters of the class name: "TdfmEmpresa" gives the picture
        // "empresa-dados".
        guardaTela(QString::fromLatin1(classe).mid(4).toLower() + QStringLiteral("-dados"));
        principal->mdi->closeAllSubWindows();
        removeApagadas();
    }
}

TEST_F(JanelasTest, PrinterBackupAndMailWindowsFitAt1366x768)
{
    for (const char *classe : {"TdfmParametrosLocal", "TdfmBackupManual"})
    {
        SCOPED_TRACE(classe);
        QWidget *w = principal->abreJanela(QString::fromLatin1(classe));
        ASSERT_NE(w, nullptr);
        QCoreApplication::processEvents();
        EXPECT_TRUE(principal->mdi->viewport()->rect().contains(w->parentWidget()->geometry()));
        // Every button shows its whole caption.
        for (auto *b : w->findChildren<QPushButton *>())
            EXPECT_GE(b->width(), b->fontMetrics().horizontalAdvance(b->text().remove(QLatin1Char('&'))))
                << b->text().toStdString();
        // The whole caption fits the frame's title bar.
        EXPECT_GE(w->parentWidget()->width(), w->fontMetrics().horizontalAdvance(w->windowTitle()) + 120);
        if (auto *p = qobject_cast<TdfmParametrosLocal *>(w))
        {
            // The eight printer rows all in view.
            const QRect ultima = p->grdImpressoras->visualRect(p->grdImpressoras->model()->index(7, 1));
            EXPECT_TRUE(p->grdImpressoras->viewport()->rect().contains(ultima));
        }
        guardaTela(QString::fromLatin1(classe).mid(4).toLower());
        principal->mdi->closeAllSubWindows();
        removeApagadas();
    }
    // Made by hand and not by abreJanela, with footer, address and attachment filled so that the
    // window is measured with content.
    auto *email = new TdfmEmail;
    email->RodaPe(1);
    email->edtEmail->setText(QStringLiteral("a@x.com;b@x.com"));
    email->lbAnexo->addItem(QStringLiteral("/tmp/nota fiscal 1520.xml"));
    QMdiSubWindow *sub = principal->mdi->addSubWindow(email);
    // Each side is the smaller of the wish and the free area. A wish of 900 x 800 in an area of
    // 1300 x 650 would give 900 x 650.
    sub->resize(sub->sizeHint().boundedTo(principal->mdi->viewport()->size()));
    sub->show();
    QCoreApplication::processEvents();
    EXPECT_TRUE(principal->mdi->viewport()->rect().contains(sub->geometry()));
    // At least three lines of the footer must be readable after that cut.
    EXPECT_GE(email->mmRodaPe->viewport()->height(), email->mmRodaPe->fontMetrics().lineSpacing() * 3);
    EXPECT_TRUE(email->btEnvia->isEnabled());
    guardaTela(QStringLiteral("email"));
}

TEST_F(JanelasTest, TheStatusBarsServerDateFollowsTheServersClock)
{
    const auto dataMostrada = [this] {
        // "DATA SERVIDOR: " has 15 characters, and the date and time after it 19: ten for the day,
        // a blank and eight for the time. Without the label the result is an invalid date, which
        // the asserts catch.
        const QString t = principal->painelConexao->text();
        const int i = t.indexOf(QStringLiteral("DATA SERVIDOR: "));
        return i < 0 ? QDateTime() : QDateTime::fromString(t.mid(i + 15, 19), QStringLiteral("dd/MM/yyyy HH:mm:ss"));
    };
    const QDateTime primeira = dataMostrada();
    ASSERT_TRUE(primeira.isValid()) << principal->painelConexao->text().toStdString();
    // qWait keeps the event loop running, so the panel can renew itself meanwhile; a plain sleep
    // would stop it. After 2.3 seconds the time shown must have moved on by at least one.
    QTest::qWait(2300);
    const QDateTime depois = dataMostrada();
    ASSERT_TRUE(depois.isValid());
    EXPECT_GE(primeira.secsTo(depois), 1);
    // Still the server's time, read now apart from the panel.
    const QDateTime servidor = admin->exec(QStringLiteral("SELECT localtimestamp(0)")).rows[0][0].toDateTime();
    // Two seconds of difference are allowed, since the panel shows whole seconds, was read before
    // this query and may be due for its next change.
    EXPECT_LE(qAbs(depois.secsTo(servidor)), 2);
}

namespace
{
// The picture of a dialog as the clerk meets it: over the main frame's 1366 x 768 picture, centred, under a title bar
// that shows the title as the window manager does ("título — programa"), cut with "…" where the dialog is narrower.
QImage DialogoSobre(QWidget *principal, QWidget *dialogo)
{
    QImage tela(1366, 768, QImage::Format_ARGB32);
    tela.fill(Qt::white);
    QPainter p(&tela);
    p.drawPixmap(0, 0, principal->grab());
    // The MDI title bar's font, made bold, stands for that of the dialog's bar. The test of the
    // titles measures with the same one, so picture and check agree.
    QFont f = QApplication::font("QMdiSubWindowTitleBar");
    f.setBold(true);
    // A frameless notice has no bar.
    const int barra = dialogo->windowFlags() & Qt::FramelessWindowHint ? 0 : QFontMetrics(f).height() + 10;
    // Dialog and bar are centred as one. A dialog of 400 x 200 with a bar of 28 starts at (1366 -
    // 400) / 2 = 483 and (768 - 228) / 2 = 270.
    const QRect area(QPoint((1366 - dialogo->width()) / 2, (768 - dialogo->height() - barra) / 2),
                     QSize(dialogo->width(), dialogo->height() + barra));
    p.fillRect(area.adjusted(-1, -1, 1, 1), Qt::darkGray);
    if (barra > 0)
        p.fillRect(QRect(area.topLeft(), QSize(area.width(), barra)), QColor(0x35, 0x5c, 0x8c));
    p.setFont(f);
    p.setPen(Qt::white);
    const QString titulo =
        dialogo->windowTitle() + QStringLiteral(" \u2014 ") + QGuiApplication::applicationDisplayName();
    // Room left by the icon and the three buttons of the bar.
    const QRect texto(area.left() + 30, area.top(), area.width() - 140, barra);
    // Of the 140 pixels taken from the width, 30 lie to the left of the text and 110 to its right.
    // A title longer than the rest is cut here and shows in the picture.
    if (barra > 0)
        p.drawText(texto, Qt::AlignVCenter | Qt::AlignLeft,
                   QFontMetrics(f).elidedText(titulo, Qt::ElideRight, texto.width()));
    p.drawPixmap(area.left(), area.top() + barra, dialogo->grab());
    return tela;
}

// Saves a picture already composed, under the same condition as guardaTela, which takes the main
// frame itself.
void GuardaEm(const QImage &imagem, const QString &nome)
{
    const QString pasta = qEnvironmentVariable("KIVO_TELAS");
    if (!pasta.isEmpty())
        imagem.save(QDir(pasta).filePath(nome + QStringLiteral(".png")));
}
} // namespace

TEST_F(JanelasTest, ParametersShowEveryNameWholeAt1366x768)
{
    auto *w = qobject_cast<TdfmParametros *>(principal->abreJanela(QStringLiteral("TdfmParametros")));
    ASSERT_NE(w, nullptr);
    QCoreApplication::processEvents();
    EXPECT_TRUE(principal->mdi->viewport()->rect().contains(w->parentWidget()->geometry()));
    int vistos = 0;
    bool nfe = false;
    for (QTreeWidgetItemIterator it(w->trvMenu); *it; ++it)
    {
        // Choosing an item fills the panels, so each one is made current and its events processed
        // before the labels are measured.
        w->trvMenu->setCurrentItem(*it);
        QCoreApplication::processEvents();
        SCOPED_TRACE(w->lblTitulo->text().toStdString());
        for (QScrollArea *painel : {w->sbParametros, w->sbEmpresas})
        {
            if (painel->isVisible())
            {
                EXPECT_EQ(painel->horizontalScrollBar()->maximum(), 0) << "nothing leaves the panel sideways";
            }
            for (QLabel *l : painel->widget()->findChildren<QLabel *>())
            {
                // The names are told from the other labels by the bold in their style sheet; a
                // name drawn without it would not be counted in vistos.
                if (!l->isVisible() || !l->styleSheet().contains(QLatin1String("bold")))
                    continue;
                ++vistos;
                EXPECT_GE(l->width(), QFontMetrics(l->font()).horizontalAdvance(l->text())) << l->text().toStdString();
                // Only the first match is pictured. It is scrolled into view for that, and nfe
                // then proves that the parameter was really met.
                if (l->text().contains(QLatin1String("ENVIO AUTOMATICO EM CONTIGENCIA")) && !nfe)
                {
                    nfe = true;
                    painel->ensureWidgetVisible(l);
                    QCoreApplication::processEvents();
                    guardaTela(QStringLiteral("parametros-fiscal-nfe"));
                }
            }
        }
    }
    // The loop would also pass on an empty tree; the count shows that labels were in fact
    // measured.
    EXPECT_GT(vistos, 100) << "the delivered catalogue";
    EXPECT_TRUE(nfe);
}

TEST_F(JanelasTest, DialogsShowTheirWholeTitleWithTheProgramsName)
{
    // As the start-up does.
    AjustaTitulosDosDialogos(*qobject_cast<QApplication *>(QCoreApplication::instance()));
    // Set before the first dialog, because DialogoSobre reads this name for the bar it draws.
    QGuiApplication::setApplicationDisplayName(QStringLiteral("KIVO SISTEMAS"));
    QFont negrito = QApplication::font("QMdiSubWindowTitleBar");
    negrito.setBold(true);
    const QFontMetrics fm(negrito);
    // Takes off the same 140 pixels as DialogoSobre does. A title that passes here is therefore
    // not cut in the picture.
    const auto inteiro = [&fm](QWidget *d) {
        const QString mostrado = d->windowTitle() + QStringLiteral(" \u2014 KIVO SISTEMAS");
        EXPECT_GE(d->width() - 140, fm.horizontalAdvance(mostrado)) << mostrado.toStdString();
    };
    {
        // The database number the first installation asks for.
        QInputDialog d(principal.get());
        d.setWindowTitle(QStringLiteral("Entre com um numero de 1 a 99"));
        d.setLabelText(QStringLiteral("INFORMAÇÃO DA BASE DE DADOS"));
        d.setTextValue(QStringLiteral("1"));
        // show() returns at once, so the dialog can be measured and drawn without anybody
        // answering it.
        d.show();
        QCoreApplication::processEvents();
        inteiro(&d);
        GuardaEm(DialogoSobre(principal.get(), &d), QStringLiteral("dialogo-numero-base"));
    }
    {
        // Has to be ready before Mensagem, which does not return until the box is answered. The
        // function measures and draws the box while it is open, then closes it with mrNo so that
        // the test can go on.
        TRespostaModal<TdfmMsg> foto([this, &inteiro](TdfmMsg *m) {
            inteiro(m);
            GuardaEm(DialogoSobre(principal.get(), m), QStringLiteral("dialogo-registro-em-edicao"));
            m->done(mrNo);
        });
        Mensagem(QStringLiteral("Existe um registro em edição! Deseja cancelar a edição e fechar este formulário?"),
                 QStringLiteral("Registro em Edição!"), MsgQuestion, lNao);
        // Proves that the function ran exactly once; without it the checks inside could have been
        // passed over in silence.
        EXPECT_EQ(foto.vistas, 1);
    }
    AvisoGravado(QStringLiteral("Cadastro de Empresa gravado: código 1."));
    QCoreApplication::processEvents();
    // The notice stays open after AvisoGravado returns, so it can be measured here directly,
    // without an answer prepared beforehand.
    ASSERT_FALSE(dfmAviso.isNull());
    EXPECT_GE(dfmAviso->lblMensagem->width(),
              QFontMetrics(dfmAviso->lblMensagem->font()).horizontalAdvance(dfmAviso->lblMensagem->text()));
    GuardaEm(DialogoSobre(principal.get(), dfmAviso), QStringLiteral("aviso-gravado"));
}
