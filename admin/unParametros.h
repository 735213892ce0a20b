// unParametros: the system parameters window TdfmParametros over the working copy of uDadosParametros.

#pragma once

#include "admin/uDadosParametros.h"

#include <QByteArray>
#include <QDialog>
#include <QFrame>
#include <QPointer>
#include <QString>
#include <QVector>
#include <QWidget>

#include <functional>
#include <optional>

class TDBConnection;
class QLabel;
class QLineEdit;
class QPushButton;
class QScrollArea;
class QSplitter;
class QTreeWidget;
class QTreeWidgetItem;
class QCloseEvent;
class QComboBox;
class QVBoxLayout;

// The text an editor of that kind shows for a stored value: "I" rounded to a whole number, "N" with two
// decimals (a text that is no number shows 0), "C" and "S" trimmed, other kinds as stored.
QString ValorMostrado(const QString &tipo, const QString &valor);

// ---- the backup service srvBackup ------------------------------------------------------------------------------
// Installed and removed by "KivoBackup /install" and "/uninstall" of the program's folder (by full path), started
// and stopped through systemctl (a setting: section "Servicos", key "Systemctl"). Every action is awaited and its
// exit status checked: a failed step stops the ones after it.

struct TExecucao
{
    int status = -1; // exit status; -1 when the program did not start or did not end
    QString saida;   // standard output and error, merged
};
using TExecutor = std::function<TExecucao(const QString &programa, const QStringList &argumentos)>;
// The runner of the service commands; tests replace it.
TExecutor &ExecutorServico();

bool ServicoExiste();
bool ServicoRodando();
// Runs one action ("CRIAR", "INICIAR", "PARAR", "DELETAR"); raises std::runtime_error with the command's output
// when it fails.
void Acao_Servico(const QString &acao);
// The actions of "Inserir" (tag 1) and "Retirar" (tag 2) for the service's present state.
QStringList AcoesServico(int tag, bool existe, bool rodando);

// The calculator pop-up of the "I" and "N" editors: the digits and the four operations, worked left to right;
// "=" puts the result in the edit (whole for "I", two decimals for "N") and closes it. Its closing writes the
// edit's text, as a change typed in the edit does.
class TCalculadora : public QFrame
{
    Q_OBJECT
public:
    TCalculadora(QLineEdit *edit, int decimais);
    QLineEdit *visor;
    // Presses the key of that text ("7", ",", "+", "=", "C" ...).
    void Tecla(const QString &tecla);

signals:
    void fechada();

protected:
    void hideEvent(QHideEvent *e) override;

private:
    QLineEdit *fEdit;
    int fDecimais;
    double fAcumulado = 0;
    QChar fOperacao;
    bool fNovoNumero = true;
    double numeroDoVisor() const;
    void mostra(double v);
};

// "..::| Visualizar Imagem |::..": a company image centred, shrunk to fit, with "&Limpar a Imagem" and "&Fechar".
class TdfmVisualizarImagem : public QDialog
{
    Q_OBJECT
public:
    explicit TdfmVisualizarImagem(const QByteArray &imagem, QWidget *parent = nullptr);
    QLabel *imgImagem;
    QPushButton *btnLimpar, *btnFechar;
    bool limpou = false;
    // Shows the window modally; tests replace it.
    static std::function<int(TdfmVisualizarImagem *)> exibe;
};

// The file chosen for a company image (empty: none); tests replace it.
std::function<QString(QWidget *parent)> &EscolheArquivoImagem();

class TdfmParametros : public QWidget
{
    Q_OBJECT
public:
    explicit TdfmParametros(QWidget *parent = nullptr);
    ~TdfmParametros() override;
    // Its lists scroll, so they hint at nothing: the window asks for room for long names and their editors.
    QSize sizeHint() const override { return QSize(1180, 660); }

    QLabel *lblTitulo;
    QTreeWidget *trvMenu;
    QScrollArea *sbParametros;
    QSplitter *splitter;
    QWidget *pnlParEmpresa;
    QComboBox *cboEmpresa;
    QScrollArea *sbEmpresas;
    QPushButton *btnOk;
    QPushButton *btnCancelar;

    TCopiaParametros cdsParametros;

    void FormCreate();
    // Discards the working copy (changes not confirmed are lost without a question); the window then frees itself.
    void FormClose();
    void trvMenuChange();
    void cboEmpresaChange();
    void btnOkClick();
    void btnCancelarClick();
    // Loads the working copy from the database. Raises EDatabaseError.
    void pCarregaParametros();
    // An editor's value into the working copy, by the editor's key: the parameter number (installation-wide) or
    // the empresa_parametro id (company); "&Confirmar" is enabled.
    void onChangeParametro(int idParametro, const QString &valor);
    void onChangeParametroEmpresa(int idEmpresaParametro, const QString &valor);
    // The same when a number editor's calculator closes.
    void onPopupHidden(int idParametro, const QString &valor);
    void onPopupHiddenEmpresa(int idEmpresaParametro, const QString &valor);
    void pParametrosEmpresa(int idEmpresa);
    void onServico(int tag);
    void onSelecionarArquivo(int idEmpresaParametro);
    void onMostarArquivo(int idEmpresaParametro);

protected:
    void closeEvent(QCloseEvent *e) override;

private:
    QWidget *novaLinha(QWidget *painel, const TLinhaParametro &l, bool empresa);
    QWidget *editorDoTipo(QWidget *linha, const TLinhaParametro &l, const QString &valor, bool empresa,
                          const std::function<void(const QString &)> &altera,
                          const std::function<void(const QString &)> &fechaCalculadora);
    QWidget *editorTexto(QWidget *linha, const TLinhaParametro &l, const QString &valor,
                         const std::function<void(const QString &)> &altera,
                         const std::function<void(const QString &)> &fechaCalculadora);
    QWidget *botoesImagem(QWidget *linha, int chave);
    QWidget *botoesServico(QWidget *linha);
    void limpa(QScrollArea *area);
};

extern QPointer<TdfmParametros> dfmParametros;
