// unSplash: borderless start-up window with the progress memo.
#include "core/unSplash.h"

#include <QApplication>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPointer>
#include <QProgressBar>
#include <QScreen>
#include <QVBoxLayout>

// Shows start-up progress in a frameless window that begins without its memo and grows when the
// first line arrives or ampliar is called. AvisoDoSplash wraps the window in callbacks, so
// start-up code can write, enlarge, clear or stop without holding the window itself. Once Continua
// is false, further lines are dropped.
TdfmSplash *dfmSplash = nullptr;

TdfmSplash::TdfmSplash(QWidget *parent) : QWidget(parent, Qt::SplashScreen | Qt::FramelessWindowHint)
{
    setObjectName(QStringLiteral("dfmSplash"));
    setWindowTitle(NomeSistema());
    QApplication::setApplicationDisplayName(QStringLiteral("KIVO Sistemas")); // the login sets it in capitals
    setFixedWidth(520);
    auto *layout = new QVBoxLayout(this);
    auto *titulo = new QLabel(NomeSistema(), this);
    QFont f = titulo->font();
    f.setPointSize(24);
    f.setBold(true);
    titulo->setFont(f);
    titulo->setAlignment(Qt::AlignCenter);
    layout->addWidget(titulo, 1);
    mmAtu = new QPlainTextEdit(this);
    mmAtu->setObjectName(QStringLiteral("mmAtu"));
    mmAtu->setReadOnly(true);
    mmAtu->hide();
    layout->addWidget(mmAtu);
    auto *faixa = new QProgressBar(this); // the animated strip along the bottom edge
    // An empty range makes Qt draw a busy indicator instead of a percentage.
    faixa->setRange(0, 0);
    faixa->setTextVisible(false);
    faixa->setFixedHeight(8);
    layout->addWidget(faixa);
}

void TdfmSplash::showEvent(QShowEvent *e)
{
    // A memo already on view keeps the height that ampliar gave the window.
    if (!mmAtu->isVisible())
        setFixedHeight(312);
    centraliza();
    QWidget::showEvent(e);
}

void TdfmSplash::centraliza()
{
    const QScreen *s = screen() ? screen() : QGuiApplication::primaryScreen();
    if (s)
        move(s->availableGeometry().center() - QPoint(width() / 2, height() / 2));
}

void TdfmSplash::ampliar()
{
    mmAtu->show();
    setFixedHeight(410);
    centraliza();
}

void TdfmSplash::adicionaLinha(const QString &linha)
{
    if (!Continua)
        return;
    if (!mmAtu->isVisible())
        ampliar();
    mmAtu->appendPlainText(linha);
    // Lets the new line be painted now, while the start-up code that called this still holds the
    // thread.
    QCoreApplication::processEvents();
}

TAvisoInicio AvisoDoSplash(TdfmSplash *splash)
{
    TAvisoInicio aviso;
    if (!splash)
        return aviso;
    // The callbacks may outlive the splash; the QPointer turns null when it is destroyed and they
    // then do nothing.
    QPointer<TdfmSplash> janela(splash);
    aviso.linha = [janela](const QString &l) {
        if (janela)
            janela->adicionaLinha(l);
    };
    aviso.amplia = [janela] {
        if (janela)
            janela->ampliar();
    };
    aviso.limpa = [janela] {
        if (janela && janela->mmAtu)
            janela->mmAtu->clear();
    };
    aviso.para = [janela] {
        if (janela)
            janela->Continua = false;
    };
    return aviso;
}
