// unExecutavel: TdfmExecutavel, the update copier's window.
#include "copier/unExecutavel.h"

#include "core/uMensagem.h"

#include <QCoreApplication>
#include <QFileInfo>
#include <QPainter>
#include <QProcess>
#include <QThread>
#include <QVBoxLayout>

#include <cstdio>

// Shows a turning arc while a timer drives the attempts to put the new executable in place, and
// ends by emitting Terminou with an exit code. Each tick makes one blocking attempt through
// CopiaVerificada, then starts the new program, falls back on the installed one, or arms the timer
// again until the limit is reached. The number of attempts lives in the timer's "Tag" property,
// which tentativas() reads. Every ending goes through termina, so the timer is stopped before the
// signal goes out.
TAnimacaoCopia::TAnimacaoCopia(QWidget *parent) : QWidget(parent)
{
    setFixedSize(200, 200);
    QObject::connect(&fTimer, &QTimer::timeout, this, [this] {
        // A step of 12 degrees every 40 ms makes a full turn in 30 steps, or 1.2 seconds.
        fAngulo = (fAngulo + 12) % 360;
        update();
    });
    fTimer.start(40);
}

void TAnimacaoCopia::paintEvent(QPaintEvent *)
{
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    const QRectF r(30, 30, 140, 140);
    p.setPen(QPen(QColor(210, 215, 225), 14));
    p.drawEllipse(r);
    p.setPen(QPen(QColor(30, 110, 200), 14, Qt::SolidLine, Qt::RoundCap));
    // Qt counts arc angles in sixteenths of a degree, counter-clockwise. The negated start makes
    // the arc turn clockwise, and 100 * 16 spans 100 degrees.
    p.drawArc(r, -fAngulo * 16, 100 * 16);
    p.setPen(QColor(40, 40, 40));
    p.drawText(rect(), Qt::AlignCenter, QStringLiteral("Kivo"));
}

TdfmExecutavel::TdfmExecutavel(const QString &origem, const TConfigCopiador &config, const QString &pastaPropria,
                               QWidget *parent)
    : QWidget(parent), fOrigem(origem), fPastaPropria(pastaPropria), fConfig(config)
{
    setWindowTitle(QStringLiteral("..:: Copiando atualização ::.."));
    // A tool window with a title and no border icon: it cannot be closed by hand.
    setWindowFlags(Qt::Tool | Qt::CustomizeWindowHint | Qt::WindowTitleHint);
    auto *layout = new QVBoxLayout(this);
    Animacao = new TAnimacaoCopia(this);
    layout->addWidget(Animacao);
    Memo = new QPlainTextEdit(this);
    // The log is filled but hidden, so it takes no room in the layout.
    Memo->setVisible(false);
    layout->addWidget(Memo);
    layout->setSizeConstraint(QLayout::SetFixedSize);
    Timer1 = new QTimer(this);
    Timer1->setInterval(fConfig.intervaloMs);
    Timer1->setProperty("Tag", 0);
    connect(Timer1, &QTimer::timeout, this, &TdfmExecutavel::Timer1Timer);
    FormCreate();
    // The first attempt comes a whole interval after construction, 2000 ms by default, which
    // leaves the caller time to connect Terminou.
    Timer1->start();
}

void TdfmExecutavel::FormCreate()
{
    Memo->clear();
    adjustSize();
}

void TdfmExecutavel::termina(int codigo)
{
    Timer1->stop();
    close();
    emit Terminou(codigo);
}

// The program that asked for the update has ended already: without the old program started again, a refused
// update would leave the user with nothing on the screen.
void TdfmExecutavel::recusa(const QString &destino, const QString &motivo)
{
    Timer1->stop();
    const QString aviso = QStringLiteral("A atualização %1 foi recusada e não foi instalada: %2\nO programa "
                                         "instalado será aberto.")
                              .arg(fOrigem, motivo);
    std::fprintf(stderr, "%s\n", aviso.toLocal8Bit().constData());
    Mensagem(aviso, MsgError, fConfig.segundosAviso);
    // A missing or non-executable target is not started at all and gives the same message as a
    // failed start.
    if (!QFileInfo(destino).isExecutable() || !QProcess::startDetached(destino, {}, fPastaPropria))
    {
        const QString falha = QStringLiteral("Não foi possível abrir ") + destino;
        std::fprintf(stderr, "%s\n", falha.toLocal8Bit().constData());
        Mensagem(falha, MsgError, fConfig.segundosAviso);
    }
    // The exit code reports the refused signature, whether or not the installed program could be
    // opened.
    termina(saiAssinaturaInvalida);
}

void TdfmExecutavel::Timer1Timer()
{
    QCoreApplication::processEvents();
    // Stopped for the length of the attempt: the processEvents call further down could otherwise
    // deliver another tick and nest a second copy in this one.
    Timer1->stop();
    const QString destino = DestinoDe(fOrigem, fPastaPropria);
    const int contador = tentativas();
    Memo->appendPlainText(QStringLiteral("copiar de ") + fOrigem + QStringLiteral(" para ") + destino);
    Memo->appendPlainText(QStringLiteral("tentando %1x").arg(contador));
    QCoreApplication::processEvents();
    QThread::msleep(static_cast<unsigned long>(fConfig.esperaAntesMs));
    // Counted before the outcome is known, so a failed attempt is already included in the limit
    // test at the end.
    Timer1->setProperty("Tag", contador + 1);

    QString erro;
    const TResultadoCopia r = CopiaVerificada(fOrigem, destino, fConfig.certificadoPublicador, erro);
    // Tested before anything else because a bad signature is final: the timer stays stopped and no
    // retry follows.
    if (r == rcAssinaturaInvalida)
    {
        recusa(destino, erro);
        return;
    }
    if (r == rcCopiado)
    {
        Memo->clear();
        Memo->appendPlainText(QStringLiteral("Copiou.... abrindo aplicação atualizada"));
        QCoreApplication::processEvents();
        // By its absolute path: a bare name would be looked up in PATH and could start another program.
        qint64 pid = 0;
        const bool iniciou = QProcess::startDetached(destino, {}, fPastaPropria, &pid);
        QThread::msleep(1000);
        if (!iniciou)
        {
            const QString aviso = QStringLiteral("A atualização foi copiada, mas não foi possível abrir ") + destino;
            std::fprintf(stderr, "%s\n", aviso.toLocal8Bit().constData());
            Mensagem(aviso, MsgError, fConfig.segundosAviso);
            termina(saiFalhaAoIniciar);
            return;
        }
        termina(saiCopiou);
        return;
    }

    std::fprintf(stderr, "%s\n", erro.toLocal8Bit().constData());
    // Armed again for the next attempt; the limit test below may still stop it.
    Timer1->start();
    Memo->clear();
    QCoreApplication::processEvents();
    // Tag goes from 0 to 10 over ten failures, so with the default limit the tenth one gives up,
    // after about 21 seconds of intervals and waits plus the copying time.
    if (tentativas() >= fConfig.maximoTentativas)
    {
        // Stopped before the message, so that no new attempt starts while the warning is open.
        Timer1->stop();
        const QString aviso = QStringLiteral("Não foi possível continuar com a atualização,\ré nescessário que todos "
                                             "usuários do sistema, feche a aplicação!");
        std::fprintf(stderr, "%s\n", aviso.toLocal8Bit().constData());
        Mensagem(aviso, MsgError, fConfig.segundosAviso);
        termina(saiDesistiu);
    }
}
