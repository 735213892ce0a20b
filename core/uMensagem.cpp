// uMensagem: message, long-text, alert and wait windows.
#include "core/uMensagem.h"

#include "core/data/DBConnection.h"
#include "core/unDM.h"

#include <QApplication>
#include <QClipboard>
#include <QDebug>
#include <QCloseEvent>
#include <QFontMetrics>
#include <QFrame>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QMdiSubWindow>
#include <QPlainTextEdit>
#include <QProgressDialog>
#include <QPushButton>
#include <QScreen>
#include <QScrollArea>
#include <QStyle>
#include <QPointer>
#include <QTimer>
#include <QVBoxLayout>

#include <cstdlib>
#include <memory>
#include <cxxabi.h>
#include <typeinfo>

// Builds the program's message boxes, long-text window, fading notices and wait panel, and turns
// exceptions into the text a user reads. The modal windows live inside one call: they are created
// over the active window, run with exec() and deleted afterwards, with a global QPointer naming
// them meanwhile. The permission alert and the save notice share one class, whose timers fade it
// in and close it while the caller goes on working. Error text passes from ErroComClasse through
// TextoErro to TextoErroBanco, which picks a sentence by SQLSTATE. It all creates widgets, so it
// needs a running QApplication and its GUI thread.
QPointer<TdfmMsg> dfmMsg;
QPointer<TdfmFormShowMessage> dfmFormShowMessage;
QPointer<TdfmAlerta> dfmAlerta;
QPointer<TdfmAlerta> dfmAviso;

namespace
{
// Works from the window's current size, so the size must be settled before the call. Without a
// primary screen the window stays where it is.
void centre(QWidget *w)
{
    if (QScreen *s = QGuiApplication::primaryScreen())
        w->move(s->availableGeometry().center() - w->rect().center());
}

// The icon starts hidden; the three icons share one layout row and aplicarTipo shows the one that
// suits the message type. A hidden one takes no room there.
QLabel *icone(QStyle::StandardPixmap kind, QWidget *parent)
{
    auto *l = new QLabel(parent);
    l->setPixmap(parent->style()->standardIcon(kind).pixmap(56, 56));
    l->setFixedSize(56, 56);
    l->hide();
    return l;
}

// Sentences for the SQLSTATEs users meet (PostgreSQL manual, appendix A "PostgreSQL Error Codes"); a row of two
// characters stands for its whole class.
struct TFraseErroBanco
{
    const char *codigo;
    const char *frase;
};
constexpr TFraseErroBanco kFrasesErroBanco[] = {
    {"55P03", "O registro está em uso por outro usuário. Tente novamente em instantes."},
    {"40P01", "A operação foi interrompida por um conflito com outro usuário. Tente novamente."},
    {"42501", "O usuário do banco de dados não tem permissão para esta operação."},
    {"28P01", "Usuário ou senha do banco de dados inválidos."},
    {"3D000", "O banco de dados informado não existe no servidor."},
    {"08", "Não foi possível conectar ao servidor de banco de dados. Verifique se o servidor está em execução e se "
           "o endereço e a porta das configurações de conexão estão corretos."},
};

// Width of the message box, from which setTexto derives the width left for the text.
constexpr int larguraCliente = 597;
// Height of the message box for short texts; setTexto goes beyond it only for tall ones.
constexpr int alturaBase = 170;
} // namespace

// ---------------------------------------------------------------------------------------------------------------
// TdfmMsg

TdfmMsg::TdfmMsg(QWidget *parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("dfmMsg"));
    // The customised hints leave a title bar without a close button, so the box is answered
    // through its buttons, its keys or the countdown.
    setWindowFlags(Qt::Dialog | Qt::WindowStaysOnTopHint | Qt::CustomizeWindowHint | Qt::WindowTitleHint);
    setFixedWidth(larguraCliente);

    auto *pnlMsg = new QFrame(this);
    pnlMsg->setObjectName(QStringLiteral("pnlMsg"));
    pnlMsg->setAutoFillBackground(true);
    QPalette pal = pnlMsg->palette();
    pal.setColor(QPalette::Window, Qt::white);
    pnlMsg->setPalette(pal);
    auto *top = new QHBoxLayout(pnlMsg);
    imgQuestion = icone(QStyle::SP_MessageBoxQuestion, pnlMsg);
    imgError = icone(QStyle::SP_MessageBoxCritical, pnlMsg);
    imgInformation = icone(QStyle::SP_MessageBoxInformation, pnlMsg);
    top->addWidget(imgQuestion, 0, Qt::AlignTop);
    top->addWidget(imgError, 0, Qt::AlignTop);
    top->addWidget(imgInformation, 0, Qt::AlignTop);
    auto *scroll = new QScrollArea(pnlMsg);
    scroll->setFrameShape(QFrame::NoFrame);
    // The label follows the width of the scroll area, so its text wraps there instead of running
    // off to the side.
    scroll->setWidgetResizable(true);
    // Made without a parent because scroll->setWidget() below takes ownership of it.
    lblTexto = new QLabel;
    lblTexto->setObjectName(QStringLiteral("lblTexto"));
    lblTexto->setWordWrap(true);
    lblTexto->setAlignment(Qt::AlignVCenter | Qt::AlignLeft);
    lblTexto->setTextInteractionFlags(Qt::NoTextInteraction);
    QFont f(QStringLiteral("Tahoma"));
    f.setPixelSize(15);
    f.setBold(true);
    lblTexto->setFont(f);
    scroll->setWidget(lblTexto);
    top->addWidget(scroll, 1);

    auto *bevel = new QFrame(this);
    bevel->setFrameShape(QFrame::HLine);

    auto *pnlBotoes = new QWidget(this);
    pnlBotoes->setObjectName(QStringLiteral("pnlBotoes"));
    auto *bottom = new QHBoxLayout(pnlBotoes);
    lbFechamento = new QLabel(QStringLiteral("Fechando a mensagem em X segundos!"), pnlBotoes);
    lbFechamento->setObjectName(QStringLiteral("lbFechamento"));
    lbFechamento->hide();
    bottom->addWidget(lbFechamento);
    bottom->addStretch();
    btnSim = new QPushButton(QStringLiteral("Sim"), pnlBotoes);
    btnSim->setObjectName(QStringLiteral("btnSim"));
    btnNao = new QPushButton(QStringLiteral("Não"), pnlBotoes);
    btnNao->setObjectName(QStringLiteral("btnNao"));
    btnOK = new QPushButton(QStringLiteral("OK"), pnlBotoes);
    btnOK->setObjectName(QStringLiteral("btnOK"));
    for (QPushButton *b : {btnSim, btnNao, btnOK})
    {
        // With autoDefault on, a focused button would take Enter for itself. Turned off, a button
        // that is not the default lets Enter through to keyPressEvent, which clicks fPadrao.
        b->setAutoDefault(false);
        bottom->addWidget(b);
    }
    // done() ends exec() with the given number, and mostrar hands that number back to the caller
    // of Mensagem.
    connect(btnSim, &QPushButton::clicked, this, [this] { done(mrYes); });
    connect(btnNao, &QPushButton::clicked, this, [this] { done(mrNo); });
    connect(btnOK, &QPushButton::clicked, this, [this] { done(mrOk); });

    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    layout->addWidget(pnlMsg, 1);
    layout->addWidget(bevel);
    layout->addWidget(pnlBotoes);

    Timer1 = new QTimer(this);
    Timer1->setInterval(1000);
    connect(Timer1, &QTimer::timeout, this, &TdfmMsg::Timer1Timer);
    setFixedHeight(alturaBase);
}

// Measures the wrapped text with the font set in the constructor and fixes the height from it.
void TdfmMsg::setTexto(const QString &texto)
{
    lblTexto->setText(texto);
    // The label wraps within the scroll box; a tall text grows the window.
    const int largura = larguraCliente - 56 - 40;
    // The text has 597 - 56 - 40 = 501 pixels of width. A wrapped height of 100 gives a window of
    // 190; a height of 82 or less keeps the base of 170.
    const int altura = lblTexto->heightForWidth(largura);
    setFixedHeight(altura > 82 ? altura + 90 : alturaBase);
}

// Sets buttons, icon, title and default button from the message type. It has to run before the box
// shows, since showEvent focuses fPadrao. segundaForma marks the overload that takes a title: its
// built-in titles differ, and only there can padrao move the default to btnNao.
void TdfmMsg::aplicarTipo(TMsg tipo, bool segundaForma, TLogico padrao)
{
    const bool pergunta = tipo == MsgQuestion || tipo == MsgErrorQuestion;
    btnSim->setVisible(pergunta);
    btnNao->setVisible(pergunta);
    btnOK->setVisible(!pergunta);
    imgQuestion->setVisible(tipo == MsgQuestion);
    imgError->setVisible(tipo == MsgError || tipo == MsgErrorQuestion);
    imgInformation->setVisible(tipo == MsgInformation);
    switch (tipo)
    {
    case MsgInformation:
        setWindowTitle(segundaForma ? QStringLiteral("Informação") : QStringLiteral("Informação..."));
        break;
    case MsgQuestion:
        setWindowTitle(segundaForma ? QStringLiteral("Confirmação") : QStringLiteral("Confirmação?"));
        break;
    case MsgError:
    case MsgErrorQuestion: setWindowTitle(QStringLiteral("Atenção!")); break;
    }
    if (pergunta)
        fPadrao = (segundaForma && padrao == lNao) ? btnNao : btnSim;
    else
        fPadrao = btnOK;
    fPadrao->setDefault(true);
}

// Starts the automatic closing; zero or less leaves the timer stopped and the box waits for an
// answer. The label stays hidden until the first tick, so with 3 seconds the user sees 2, then 1,
// and the third tick closes the box.
void TdfmMsg::iniciarContagem(int segundos)
{
    lbFechamento->setText(QString());
    if (segundos <= 0)
        return;
    segundosRestantes = segundos;
    Timer1->start();
}

void TdfmMsg::Timer1Timer()
{
    --segundosRestantes;
    lbFechamento->setText(QStringLiteral("Fechando a mensagem em %1 segundos!").arg(segundosRestantes));
    lbFechamento->show();
    if (segundosRestantes <= 0)
    {
        Timer1->stop();
        // A box that times out returns mrCancel, so even a question is then answered with neither
        // mrYes nor mrNo.
        done(mrCancel);
    }
}

// Centres here because the height is only known after setTexto, and after the base handler so that
// this position replaces the one QDialog picks.
void TdfmMsg::showEvent(QShowEvent *e)
{
    QDialog::showEvent(e);
    centre(this);
    if (fPadrao)
        fPadrao->setFocus();
}

void TdfmMsg::keyPressEvent(QKeyEvent *e)
{
    // The type is not stored, so a question is recognised by its two visible buttons.
    const bool pergunta = btnSim->isVisible() && btnNao->isVisible();
    switch (e->key())
    {
    case Qt::Key_Return:
    case Qt::Key_Enter:
        if (fPadrao)
            fPadrao->click();
        return;
    // Esc counts as "Não" on a question; on a plain message it gives mrCancel, the same result as
    // a timeout.
    case Qt::Key_Escape: done(pergunta ? mrNo : mrCancel); return;
    case Qt::Key_S:
        // Shift is accepted so that a capital letter answers too; with Ctrl or Alt the key goes on
        // to QDialog.
        if (e->modifiers() == Qt::NoModifier || e->modifiers() == Qt::ShiftModifier)
        {
            done(mrYes);
            return;
        }
        break;
    case Qt::Key_N:
        if (e->modifiers() == Qt::NoModifier || e->modifiers() == Qt::ShiftModifier)
        {
            done(mrNo);
            return;
        }
        break;
    case Qt::Key_C:
        if (e->modifiers() == Qt::ControlModifier)
        {
            // The label allows no text selection, so Ctrl+C copies the whole message instead.
            QGuiApplication::clipboard()->setText(lblTexto->text());
            return;
        }
        return;
    default: break;
    }
    QDialog::keyPressEvent(e);
}

namespace
{
// Runs the box in its own event loop, frees it and returns the modal result. The guard turns null
// if the parent deleted the box meanwhile, and deleting null does nothing.
int mostrar(TdfmMsg *w)
{
    // The parent may go away while the box is open, and takes the box with it.
    const QPointer<TdfmMsg> guarda(w);
    dfmMsg = w;
    const int result = w->exec();
    dfmMsg = nullptr;
    delete guarda.data();
    return result;
}
} // namespace

// TempoFechamento is in seconds, and 0 means no countdown. The default button is always the
// affirmative one here: btnSim for questions, btnOK otherwise.
int Mensagem(const QString &sTexto, TMsg Tipo, int TempoFechamento)
{
    auto *w = new TdfmMsg(QApplication::activeWindow());
    w->setTexto(sTexto);
    w->aplicarTipo(Tipo, false, lSim);
    w->iniciarContagem(TempoFechamento);
    return mostrar(w);
}

int Mensagem(const QString &sTexto, const QString &sTitulo, TMsg Tipo, TLogico bBotaoDefault)
{
    auto *w = new TdfmMsg(QApplication::activeWindow());
    w->setTexto(sTexto);
    w->aplicarTipo(Tipo, true, bBotaoDefault);
    // Must follow aplicarTipo, which sets a title of its own; an empty sTitulo keeps that one.
    if (!sTitulo.isEmpty())
        w->setWindowTitle(sTitulo);
    w->iniciarContagem(0);
    return mostrar(w);
}

namespace
{
// A value the server refused, told by the field it was typed in; %1 is the field, %2 the value typed.
struct TFraseValorRecusado
{
    const char *codigo;
    const char *comCampo;
    const char *semCampo;
};
// Searched from the top and the first match wins, so the two-character class rows have to stay
// last: "22007" would also match "22" and lose its own sentence about dates.
constexpr TFraseValorRecusado kFrasesValorRecusado[] = {
    {"22007", "O valor \"%2\" não é uma data válida para o campo \"%1\". Informe a data como dd/mm/aaaa.",
     "A operação não foi concluída: uma data informada não é válida."},
    {"22008", "O valor \"%2\" não é uma data válida para o campo \"%1\". Informe a data como dd/mm/aaaa.",
     "A operação não foi concluída: uma data informada não é válida."},
    {"22P02", "O valor \"%2\" não é válido para o campo \"%1\".",
     "A operação não foi concluída: um valor informado não é válido para o seu campo."},
    {"22001", "O texto informado no campo \"%1\" é maior do que o campo aceita.",
     "A operação não foi concluída: um texto informado é maior do que o campo aceita."},
    {"22003", "O número informado no campo \"%1\" está fora dos limites que o campo aceita.",
     "A operação não foi concluída: um número informado está fora dos limites que o campo aceita."},
    {"23502", "O campo \"%1\" é obrigatório: preencha-o antes de gravar.",
     "A operação não foi concluída: um campo obrigatório não foi preenchido."},
    {"23505", "Já existe um registro com este valor no campo \"%1\", que não pode se repetir.",
     "A operação não foi concluída: já existe um registro com este valor, que não pode se repetir."},
    {"23503",
     "O valor do campo \"%1\" se refere a um registro que não existe, ou o registro ainda é usado por outros "
     "registros.",
     "A operação não foi concluída: o registro se refere a um registro que não existe, ou ainda é usado por outros "
     "registros."},
    {"23514", "O valor do campo \"%1\" está fora dos valores permitidos.",
     "A operação não foi concluída: um valor informado está fora dos valores permitidos."},
    {"22", "O valor informado no campo \"%1\" não é válido.",
     "A operação não foi concluída: um valor informado não é válido."},
    {"23", "O valor do campo \"%1\" não atende às regras do cadastro.",
     "A operação não foi concluída: um valor informado não atende às regras do cadastro."},
};

// A two-character row matches by prefix, a longer one only in full: "08006" matches "08", while
// "42501" matches only itself. An empty code, from an error without SQLSTATE, matches nothing.
bool codigoCasa(const QString &codigo, const char *frase)
{
    const QLatin1String c(frase);
    return !codigo.isEmpty() && (c.size() == 2 ? codigo.startsWith(c) : codigo == c);
}
} // namespace

// Tries the refused-value sentences first, then the general ones, and falls back to the server's
// own text. Code 22023 skips the first table, where the "22" row would otherwise hide its message,
// and has no row in the second, so it arrives unchanged.
QString TextoErroBanco(const EDatabaseError &e)
{
    const QString codigo = e.sqlState();
    // The schema's own functions refuse a parameter in Portuguese (22023): their text is the message.
    if (e.isRefusedValue() && codigo != QLatin1String("22023"))
        for (const TFraseValorRecusado &f : kFrasesValorRecusado)
        {
            if (!codigoCasa(codigo, f.codigo))
                continue;
            // The server's English goes to the log for support, never to the user.
            qInfo().noquote() << "Valor recusado pelo servidor:" << codigo << e.message() << e.detail();
            if (e.field().isEmpty())
                return QString::fromUtf8(f.semCampo);
            const QString frase = QString::fromUtf8(f.comCampo);
            // Both arguments go into one arg() call, so a typed value that itself contains "%1" is
            // not replaced again. For 22P02 with field "Valor" and value "abc" the result is: O
            // valor "abc" não é válido para o campo "Valor". Sentences without %2 get the field
            // alone, as a surplus argument makes Qt print a warning.
            return frase.contains(QLatin1String("%2")) ? frase.arg(e.field(), e.refusedValue()) : frase.arg(e.field());
        }
    // Reached by errors that are not refused values, by 22023, and by refused values whose code
    // has no row above.
    for (const TFraseErroBanco &f : kFrasesErroBanco)
    {
        if (!codigoCasa(codigo, f.codigo))
            continue;
        QString texto = QString::fromUtf8(f.frase) + QStringLiteral("\n\nDetalhe do servidor: ") + e.message();
        if (!e.detail().isEmpty())
            texto += QLatin1Char('\n') + e.detail();
        return texto;
    }
    return e.detail().isEmpty() ? e.message() : e.message() + QLatin1Char('\n') + e.detail();
}

QString TextoErro(const std::exception &e)
{
    // The pointer form of dynamic_cast gives null for other exceptions instead of throwing, and
    // they then fall through to what().
    if (const auto *banco = dynamic_cast<const EDatabaseError *>(&e))
        return TextoErroBanco(*banco);
    return QString::fromStdString(e.what());
}

// The exception has to come by reference: typeid then names the class actually thrown, where a
// copy would be cut down to std::exception.
QString ErroComClasse(const std::exception &e)
{
    int estado = 0;
    char *nome = abi::__cxa_demangle(typeid(e).name(), nullptr, nullptr, &estado);
    const QString classe = QString::fromUtf8(estado == 0 && nome ? nome : typeid(e).name());
    // __cxa_demangle allocates its result with malloc, so it is released with free, after the name
    // has been copied into classe. On failure nome is null, which free accepts.
    std::free(nome);
    return classe + QStringLiteral(" erro, com menssagem : ") + TextoErro(e);
}

// Measures in bold, as title bars may draw it, and adds 140 pixels for the decorations: a title
// measuring 300 pixels asks for a width of 440. The program's name is added only if the title does
// not already end with it.
int LarguraDoTitulo(const QString &titulo)
{
    QFont f = QApplication::font("QMdiSubWindowTitleBar");
    f.setBold(true);
    // The window manager shows the program's name after the title ("Título — KIVO SISTEMAS"); both must fit.
    QString mostrado = titulo;
    const QString programa = QGuiApplication::applicationDisplayName();
    if (!programa.isEmpty() && !titulo.endsWith(programa))
        mostrado += QStringLiteral(" \u2014 ") + programa;
    // Icon and the three title-bar buttons of the usual window managers.
    return QFontMetrics(f).horizontalAdvance(mostrado) + 140;
}

namespace
{
// An application-wide event filter that sees the events of every widget and acts only on top-level
// dialogs with a title.
class TAjusteTitulos : public QObject
{
public:
    using QObject::QObject;

protected:
    bool eventFilter(QObject *o, QEvent *e) override
    {
        const bool titulo = e->type() == QEvent::WindowTitleChange;
        if ((e->type() == QEvent::Show || titulo) && o->isWidgetType())
        {
            auto *w = static_cast<QWidget *>(o);
            // A title given to a dialog already shown widens it as well.
            if (titulo && !w->isVisible())
                return false;
            if (w->isWindow() && qobject_cast<QDialog *>(w) && !w->windowTitle().isEmpty())
            {
                int largura = LarguraDoTitulo(w->windowTitle());
                if (const QScreen *s = w->screen())
                    largura = qMin(largura, s->availableGeometry().width());
                if (w->width() < largura)
                {
                    // A dialog of fixed width, such as TdfmMsg with its 597 pixels, has to have
                    // its maximum raised first. The minimum set next keeps its layout from
                    // shrinking it below the title again.
                    if (w->maximumWidth() < largura)
                        w->setMaximumWidth(largura);
                    w->setMinimumWidth(largura);
                    w->resize(largura, w->height());
                }
            }
        }
        // The filter only watches: returning true would keep the show or title event from the
        // dialog itself.
        return false;
    }
};
} // namespace

// Repeated calls install a single filter. It belongs to the application, and the QPointer empties
// when that is destroyed, so a later application object would get a new filter.
void AjustaTitulosDosDialogos(QApplication &app)
{
    static QPointer<TAjusteTitulos> filtro;
    if (!filtro)
    {
        filtro = new TAjusteTitulos(&app);
        app.installEventFilter(filtro);
    }
}

// ---------------------------------------------------------------------------------------------------------------
// TdfmFormShowMessage

TdfmFormShowMessage::TdfmFormShowMessage(QWidget *parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("dfmFormShowMessage"));
    setWindowTitle(QStringLiteral("Mensagem"));
    resize(987, 245);
    Memo1 = new QPlainTextEdit(this);
    Memo1->setObjectName(QStringLiteral("Memo1"));
    Memo1->setReadOnly(true);
    // The text never takes the focus, which leaves Enter with the Ok button.
    Memo1->setFocusPolicy(Qt::NoFocus);
    Memo1->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    QFont f(QStringLiteral("Courier New"));
    f.setPixelSize(13);
    Memo1->setFont(f);
    btOk = new QPushButton(QStringLiteral("Ok"), this);
    btOk->setObjectName(QStringLiteral("btOk"));
    btOk->setDefault(true);
    connect(btOk, &QPushButton::clicked, this, &QDialog::accept);
    auto *layout = new QVBoxLayout(this);
    layout->addWidget(Memo1, 1);
    auto *bottom = new QHBoxLayout;
    bottom->addStretch();
    bottom->addWidget(btOk);
    layout->addLayout(bottom);
}

// Blocks until the window closes. err only changes the text colour to dark red.
void MensagemMemo(const QString &msg, bool err)
{
    auto *w = new TdfmFormShowMessage(QApplication::activeWindow());
    dfmFormShowMessage = w;
    w->Memo1->clear();
    w->Memo1->setPlainText(msg);
    if (err)
    {
        QPalette p = w->Memo1->palette();
        p.setColor(QPalette::Text, QColor(0x80, 0, 0));
        w->Memo1->setPalette(p);
    }
    centre(w);
    // The window may be deleted with its parent while exec() runs; the guard then is null and the
    // delete does nothing.
    const QPointer<TdfmFormShowMessage> guarda(w);
    w->exec();
    delete guarda.data();
    dfmFormShowMessage = nullptr;
}

// ---------------------------------------------------------------------------------------------------------------
// TdfmAlerta

TdfmAlerta::TdfmAlerta(QWidget *parent) : QWidget(parent, Qt::Tool | Qt::FramelessWindowHint | Qt::WindowStaysOnTopHint)
{
    setObjectName(QStringLiteral("dfmAlerta"));
    // Closing the alert also frees it, so it must be created with new, and pointers to it should
    // be QPointers.
    setAttribute(Qt::WA_DeleteOnClose);
    setFixedSize(503, 84);
    setAutoFillBackground(true);
    QPalette p = palette();
    p.setColor(QPalette::Window, Qt::red);
    p.setColor(QPalette::WindowText, Qt::white);
    setPalette(p);
    lblMensagem = new QLabel(QStringLiteral("Usuário sem permissão para esta ação."), this);
    lblMensagem->setObjectName(QStringLiteral("lblMensagem"));
    QFont f(QStringLiteral("Verdana"));
    f.setPixelSize(19);
    f.setBold(true);
    lblMensagem->setFont(f);
    // Clicks on the text go through to the alert, whose mousePressEvent closes it.
    lblMensagem->setAttribute(Qt::WA_TransparentForMouseEvents);
    auto *layout = new QHBoxLayout(this);
    auto *img = new QLabel(this);
    img->setPixmap(style()->standardIcon(QStyle::SP_MessageBoxWarning).pixmap(48, 48));
    layout->addWidget(img);
    layout->addWidget(lblMensagem, 1);
    setWindowOpacity(opacidade / 255.0);

    Timer1 = new QTimer(this);
    Timer1->setInterval(5);
    Timer2 = new QTimer(this);
    Timer2->setInterval(1800);
    Timer2->setSingleShot(true);
    // Fades in by 5 of 255 at each 5 ms tick: from 50 that takes 41 ticks, about a fifth of a
    // second. Once opaque, Timer2 counts the reading time and closes the window, unless fixo is
    // set; a fixed notice waits for something else to close it.
    connect(Timer1, &QTimer::timeout, this, [this] {
        if (opacidade < 255)
        {
            opacidade = qMin(255, opacidade + 5);
            setWindowOpacity(opacidade / 255.0);
            update();
        }
        if (opacidade >= 255)
        {
            Timer1->stop();
            if (!fixo)
                Timer2->start();
        }
    });
    connect(Timer2, &QTimer::timeout, this, &QWidget::close);
}

void TdfmAlerta::showEvent(QShowEvent *e)
{
    QWidget::showEvent(e);
    centre(this);
    // A show event during the fade or the reading time does not start the fade over.
    if (!Timer1->isActive() && !Timer2->isActive())
        Timer1->start();
}

void TdfmAlerta::mousePressEvent(QMouseEvent *)
{
    close();
}

void TdfmAlerta::keyPressEvent(QKeyEvent *e)
{
    if (e->key() == Qt::Key_Escape)
        close();
    else
        QWidget::keyPressEvent(e);
}

void TdfmAlerta::closeEvent(QCloseEvent *e)
{
    // WA_DeleteOnClose frees the window later, not within close(). Emptying the reference now
    // makes an AlertaPermissao called in between build a new alert rather than show the one about
    // to go.
    if (dfmAlerta == this)
        dfmAlerta = nullptr;
    QWidget::closeEvent(e);
}

// Keeps one alert at a time: while one is open it is used again and its closing time is not
// extended.
void AlertaPermissao()
{
    if (!dfmAlerta)
        dfmAlerta = new TdfmAlerta;
    dfmAlerta->show();
}

void FechaAvisoGravado()
{
    if (dfmAviso)
        dfmAviso->close();
}

namespace
{
// Takes a save notice away as the work goes on: with the window that saved (closed, hidden or freed) and, for one
// kept until dismissed, at the user's next key or click outside a dialog.
class TFimDoAviso : public QObject
{
public:
    // The notice is the parent, so this object and its filters end with it. janela may be null;
    // then only the application filter is installed.
    TFimDoAviso(TdfmAlerta *aviso, QWidget *janela) : QObject(aviso), fAviso(aviso), fJanela(janela)
    {
        if (janela)
        {
            janela->installEventFilter(this);
            connect(janela, &QObject::destroyed, aviso, &QWidget::close);
        }
        qApp->installEventFilter(this);
    }

protected:
    bool eventFilter(QObject *o, QEvent *e) override
    {
        const QEvent::Type t = e->type();
        // Hiding or closing the saving window ends either kind of notice. Keys and clicks end only
        // a fixed one, and not while a modal dialog is open, so answering a dialog does not take
        // away a notice still unread.
        if (o == fJanela && (t == QEvent::Hide || t == QEvent::Close))
            fecha();
        else if (fAviso->fixo && (t == QEvent::KeyPress || t == QEvent::MouseButtonPress) && o != fAviso &&
                 fAviso->isVisible() && !QApplication::activeModalWidget())
            fecha();
        return false;
    }

private:
    // Closes from the event loop, after the current event has been delivered. With the notice as
    // context, the call is dropped if the notice is deleted first.
    void fecha() { QTimer::singleShot(0, fAviso, &QWidget::close); }

    TdfmAlerta *fAviso;
    QPointer<QWidget> fJanela;
};

// The window the user saved from: the one holding the focus, up to the frame's child window.
QWidget *janelaDoAviso()
{
    QWidget *w = QApplication::focusWidget() ? QApplication::focusWidget() : QApplication::activeWindow();
    while (w && !w->isWindow() && w->parentWidget() && !qobject_cast<QMdiSubWindow *>(w->parentWidget()))
        w = w->parentWidget();
    return w;
}
} // namespace

void AvisoGravado(const QString &texto, bool ateDispensar)
{
    // Deleted at once rather than closed, so two notices never overlap; its TFimDoAviso goes with
    // it.
    delete dfmAviso.data();
    auto *a = new TdfmAlerta;
    a->setObjectName(QStringLiteral("dfmAviso"));
    QPalette p = a->palette();
    p.setColor(QPalette::Window, QColor(0x2e, 0x7d, 0x32));
    a->setPalette(p);
    // The icon label has no member of its own, so it is found as the label that is not
    // lblMensagem.
    for (QLabel *l : a->findChildren<QLabel *>())
        if (l != a->lblMensagem)
            l->setPixmap(a->style()->standardIcon(QStyle::SP_MessageBoxInformation).pixmap(48, 48));
    a->lblMensagem->setText(texto);
    a->lblMensagem->setWordWrap(true);
    // Wide enough for the sentence on one line where the screen allows it.
    int largura = QFontMetrics(a->lblMensagem->font()).horizontalAdvance(texto) + 100;
    if (const QScreen *s = QGuiApplication::primaryScreen())
        largura = qMin(largura, s->availableGeometry().width() * 2 / 3);
    // Never narrower than 503. A sentence of 900 pixels asks for 1000, but a 1200-pixel screen
    // limits it to 800 and the text wraps.
    a->setFixedSize(qMax(503, largura), 84);
    // It stays long enough to be read, and takes no click nor key from the work.
    a->Timer2->setInterval(3000);
    // Has to be set before the fade ends, because the Timer1 handler reads it then to decide
    // whether to start Timer2.
    a->fixo = ateDispensar;
    a->setAttribute(Qt::WA_ShowWithoutActivating);
    // Called before show(), while the focus still tells which window saved. The object is not
    // leaked: the notice owns it.
    new TFimDoAviso(a, janelaDoAviso());
    dfmAviso = a;
    a->show();
}

// ---------------------------------------------------------------------------------------------------------------
// Wait panel

void Aguarde(QWidget *Formulario, const QString &Mensagem)
{
    // Removes an earlier panel and cursor, so repeated calls on a window leave one of each. With
    // no window this does nothing, and each call adds one cursor to Qt's stack.
    FimAguarde(Formulario);
    QApplication::setOverrideCursor(Qt::WaitCursor);
    if (!Formulario)
        return;
    auto *painel = new QLabel(Formulario);
    // Width is estimated at 9 pixels a character: a message of 20 characters gets 180.
    const int largura = 9 * int(Mensagem.size());
    const int alturaInicial = 41;
    const int esquerda = (Formulario->width() - largura) / 2;
    // In a window 600 high the panel starts at (600 - 41) / 2 = 279, but in dfmPrincipal 60 pixels
    // higher, at 219.
    const int topo = Formulario->objectName() == QLatin1String("dfmPrincipal")
                         ? (Formulario->height() - alturaInicial - 120) / 2
                         : (Formulario->height() - alturaInicial) / 2;
    painel->setObjectName(QStringLiteral("pngAguarde"));
    painel->setText(Mensagem);
    painel->setAlignment(Qt::AlignCenter);
    painel->setFrameShape(QFrame::Box);
    painel->setAutoFillBackground(true);
    QPalette p = painel->palette();
    p.setColor(QPalette::Window, QColor(0xA6, 0xCA, 0xF0)); // sky blue
    painel->setPalette(p);
    QFont f(QStringLiteral("Tahoma"));
    f.setPointSize(10);
    f.setBold(true);
    painel->setFont(f);
    painel->setGeometry(esquerda, topo, largura, 59);
    painel->show();
    painel->raise();
    // Lets the panel be painted now, since the caller's work may keep the event loop from running.
    QCoreApplication::processEvents();
}

// Does nothing without a window. It may be called when no panel is showing; the cursors are still
// restored.
void FimAguarde(QWidget *Formulario)
{
    if (!Formulario)
        return;
    QCoreApplication::processEvents();
    // Looks among direct children only, so the panel of a window nested inside this one stays.
    if (QWidget *painel = Formulario->findChild<QWidget *>(QStringLiteral("pngAguarde"), Qt::FindDirectChildrenOnly))
        delete painel;
    // Empties the whole stack of override cursors, including any set by other code.
    while (QApplication::overrideCursor())
        QApplication::restoreOverrideCursor();
}

void ProgressoEmJanela(TProgressoDM &progresso)
{
    // The three callbacks share this one slot, which lives as long as any of them does. The inner
    // QPointer empties if the active window is freed and takes the dialog with it.
    auto dialogo = std::make_shared<QPointer<QProgressDialog>>();
    progresso.mostra = [dialogo](const TProgressoDM &p) {
        // A new task replaces a dialog that is still open; the first time there is none and the
        // delete does nothing.
        delete dialogo->data();
        auto *d = new QProgressDialog(p.Text, QString(), p.MinValue, p.MaxValue, QApplication::activeWindow());
        d->setWindowTitle(p.Caption);
        d->setWindowModality(Qt::ApplicationModal);
        // Shows the dialog without the delay QProgressDialog normally allows for short tasks.
        d->setMinimumDuration(0);
        // Without automatic closing and reset, reaching the maximum leaves the dialog up until
        // fecha, so a final text can still be read.
        d->setAutoClose(false);
        d->setAutoReset(false);
        d->setValue(p.MinValue);
        *dialogo = d;
        QCoreApplication::processEvents();
    };
    progresso.posicao = [dialogo](int valor, const QString &texto) {
        // A position reported before mostra, or after the dialog has gone, is ignored.
        if (!*dialogo)
            return;
        (*dialogo)->setLabelText(texto);
        (*dialogo)->setValue(valor);
        QCoreApplication::processEvents();
    };
    progresso.fecha = [dialogo] { delete dialogo->data(); };
}

TAguarde::TAguarde(QWidget *Formulario, const QString &Mensagem) : fFormulario(Formulario)
{
    Aguarde(Formulario, Mensagem);
}

TAguarde::~TAguarde()
{
    // The QPointer is null both when no window was given and when it was freed since. Its panel
    // needs no removal then, and only one cursor is taken off, leaving those set by outer scopes.
    if (fFormulario)
        FimAguarde(fFormulario);
    else if (QApplication::overrideCursor())
        QApplication::restoreOverrideCursor();
}
