// uMensagem: the message box `Mensagem`, the long-text window `MensagemMemo`, the no-permission pop-up
// `AlertaPermissao` and the wait panel `Aguarde`/`FimAguarde` (scoped by `TAguarde`). Each call creates its window
// and frees it.
#pragma once

#include <QDialog>
#include <QPointer>

#include <exception>

class EDatabaseError;
class QApplication;
class QLabel;
class QPushButton;
class QPlainTextEdit;
class QTimer;
class QWidget;

enum TMsg
{
    MsgInformation,
    MsgQuestion,
    MsgError,
    MsgErrorQuestion
};

enum TLogico
{
    lSim,
    lNao
};

// Modal results of the message box.
enum : int
{
    mrOk = 1,
    mrCancel = 2,
    mrYes = 6,
    mrNo = 7
};

int Mensagem(const QString &sTexto, TMsg Tipo, int TempoFechamento = 0);
int Mensagem(const QString &sTexto, const QString &sTitulo, TMsg Tipo, TLogico bBotaoDefault);
void MensagemMemo(const QString &msg, bool err = false);
void AlertaPermissao();
// A fading notice of a save that went through, saying what was saved and its number; it asks for no answer.
// `ateDispensar` keeps it until it is clicked, the user's next key or click outside a dialog, or FechaAvisoGravado
// (a clerk may be looking elsewhere). Either goes with the window that saved, when that closes.
void AvisoGravado(const QString &texto, bool ateDispensar = false);
void FechaAvisoGravado();
void Aguarde(QWidget *Formulario, const QString &Mensagem);
void FimAguarde(QWidget *Formulario);

// The wait panel over a window for the life of a scope: Aguarde when made, FimAguarde on every way out (a return,
// an exception). With no window, or one freed meanwhile (its panel went with it), only the wait cursor it set is
// taken back.
class TAguarde
{
public:
    TAguarde(QWidget *Formulario, const QString &Mensagem);
    ~TAguarde();
    TAguarde(const TAguarde &) = delete;
    TAguarde &operator=(const TAguarde &) = delete;

private:
    QPointer<QWidget> fFormulario;
};

// TDM's shared progress dialog as a window: a QProgressDialog over the active window for each task.
struct TProgressoDM;
void ProgressoEmJanela(TProgressoDM &progresso);

// What the user reads about a failure of the database. A value the server refused (classes 22 and 23, but the
// schema's own Portuguese 22023) is told in Portuguese alone, naming the field the dataset found (its caption) and
// the value typed; the server's English goes to the log. For the other common SQLSTATEs a Portuguese sentence, then
// the server's own text (and its detail) after "Detalhe do servidor: "; other codes keep the server's text alone.
QString TextoErroBanco(const EDatabaseError &e);
// The same for any exception: a database error as above, any other by its own text.
QString TextoErro(const std::exception &e);
// "<class> erro, com menssagem : <text>": the error's class as the code names it (not the compiler's mangled
// name), then TextoErro; what the user reads out to support.
QString ErroComClasse(const std::exception &e);

// Widens every dialog, as it shows, enough for its whole title (Qt sizes a dialog by its contents only).
void AjustaTitulosDosDialogos(QApplication &app);
// The width a window needs to show `titulo` in its title bar, with room for the icon and the title-bar buttons.
int LarguraDoTitulo(const QString &titulo);

class TdfmMsg : public QDialog
{
    Q_OBJECT
public:
    explicit TdfmMsg(QWidget *parent = nullptr);

    QLabel *lblTexto;
    QLabel *lbFechamento;
    QLabel *imgQuestion;
    QLabel *imgError;
    QLabel *imgInformation;
    QPushButton *btnSim;
    QPushButton *btnNao;
    QPushButton *btnOK;
    QTimer *Timer1;
    int segundosRestantes = 0;

    void setTexto(const QString &texto);
    void aplicarTipo(TMsg tipo, bool segundaForma, TLogico padrao);
    void iniciarContagem(int segundos);
    QPushButton *botaoPadrao() const { return fPadrao; }

protected:
    void keyPressEvent(QKeyEvent *e) override;
    void showEvent(QShowEvent *e) override;

private:
    void Timer1Timer();
    QPushButton *fPadrao = nullptr;
};

class TdfmFormShowMessage : public QDialog
{
    Q_OBJECT
public:
    explicit TdfmFormShowMessage(QWidget *parent = nullptr);
    QPlainTextEdit *Memo1;
    QPushButton *btOk;
};

class TdfmAlerta : public QWidget
{
    Q_OBJECT
public:
    explicit TdfmAlerta(QWidget *parent = nullptr);
    QLabel *lblMensagem;
    QTimer *Timer1;
    QTimer *Timer2;
    int opacidade = 50;
    bool fixo = false; // stays once shown, until clicked

protected:
    void showEvent(QShowEvent *e) override;
    void mousePressEvent(QMouseEvent *e) override;
    void keyPressEvent(QKeyEvent *e) override;
    void closeEvent(QCloseEvent *e) override;
};

// Global references of the windows; empty while they do not exist.
extern QPointer<TdfmMsg> dfmMsg;
extern QPointer<TdfmFormShowMessage> dfmFormShowMessage;
extern QPointer<TdfmAlerta> dfmAlerta;
// The last save notice (AvisoGravado) while it shows.
extern QPointer<TdfmAlerta> dfmAviso;
