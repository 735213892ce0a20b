// unPrincipal: the main frame of KivoZunt. Its menu opens every working window as a child of the frame, each
// behind its numbered permission, and brings an open window back instead of creating a second one.
#pragma once

#include <QLabel>
#include <QMainWindow>
#include <QPointer>
#include <QVector>

#include <functional>

class QMdiArea;
class QAction;
class QToolButton;

// How an item behaves beyond the common rule (permission, then open or bring back its window).
enum TRegraItem
{
    riPadrao,
    riMostraDeNovo,     // an open window is only shown again
    riSupervisorVendas, // parameter 79 and the supervisor in seller mode first
    riConferencia,      // only with parameter 29 on
    riDevolucaoVenda,   // return window on operation 12
    riDevolucaoCompra,  // return window on operation 17
    riLocalEstoque,     // stock place chooser first
    riBancoDados,       // permission 36 only once permissao exists
    riContabil,         // master users only
    riAlterarSenha,     // supervisor for 161, then the password change window
    riConsulta,         // the sibling program KivoConsulta
    riFecharAlerta,     // closes the NF-e status alert window
    riSuporte,          // offered only in support mode
};

struct TItemMenu
{
    const char *menu;    // top-level menu caption
    const char *submenu; // submenu caption or nullptr
    const char *caption;
    const char *classe;   // window class it opens (nullptr for the special items without a window)
    int permissao;        // 0: none
    const char *mensagem; // refusal text, nullptr for the fading alert
    TRegraItem regra;
};

const QVector<TItemMenu> &ItensMenuPrincipal();
// The caption a window is known by in the menu ("Banco" for TdfmBanco), without accelerator marks; the class
// name when no item opens it.
QString CaptionDaJanela(const QString &classe);

// A status-bar panel whose text gives way at one part: that part is elided when the panel is narrow, so what
// follows it (the user, the server's date) stays visible; the panel never widens the window.
class TPainelStatus : public QLabel
{
    Q_OBJECT
public:
    using QLabel::QLabel;
    void setTexto(const QString &antes, const QString &elidivel, const QString &depois);
    QString textoMostrado() const; // what fits the panel's width now
    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

protected:
    void paintEvent(QPaintEvent *e) override;

private:
    QString fAntes, fElidivel, fDepois;
};

class QTimer;

class TdfmPrincipal : public QMainWindow
{
    Q_OBJECT
public:
    explicit TdfmPrincipal(QWidget *parent = nullptr);

    QMdiArea *mdi;
    QLabel *painelFixo;
    TPainelStatus *painelConexao;
    // "Video Tutorial", at the right of the menu bar (the title bar belongs to the window manager): the training
    // videos of the window in front. Hidden until a window with videos is in front.
    QToolButton *JvCaptionButton1;
    void JvCaptionButton1Click();
    // Shows the video button when the window in front has a video in the local store.
    void atualizaBotaoVideo();
    bool fecha = false;
    // The status bar's "DATA SERVIDOR", kept current every second.
    void mostraDataServidor();

    // Runs a menu item as the user's click would.
    void executaItem(const TItemMenu &item);
    QAction *acao(const QString &caption) const;

    // Asks one numbered permission; replaceable so that a test can watch what an item asks.
    static std::function<bool(int permissao, const QString &mensagem)> verificaPermissao;

    // Opens the window of `classe` or brings the open one back; null when the class is not available.
    QWidget *abreJanela(const QString &classe, bool somenteMostra = false);

    // Starts the sibling program "Consulta CPF, CNPJ, IE" (KivoConsulta beside this program), or says why not.
    // Replaceable so that a test can tell what was started.
    static std::function<bool(const QString &programa)> iniciaPrograma;
    void abreConsulta();

protected:
    void showEvent(QShowEvent *e) override;
    void closeEvent(QCloseEvent *e) override;
    bool eventFilter(QObject *o, QEvent *e) override;

private:
    void FormCreate();
    void montaMenu();
    void preencheStatus();
    bool fAltF4 = false;
    QString fVersaoBase, fConexao;
    qint64 fDiferencaServidor = 0;
    QTimer *fRelogio;
};

// Sets the program's regional formats: "dd/MM/yyyy", "hh:nn:ss", decimal comma, thousands point.
void ConfiguraFormatosRegionais();

extern QPointer<TdfmPrincipal> dfmPrincipal;
