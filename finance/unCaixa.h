// unCaixa: the cashbox window (global dfmCaixa): the cashboxes of a company, the opening panel, reopening and the
// ways to the detail, the closing summary and the totals of open cashboxes.
#pragma once

#include <QPointer>
#include <QWidget>

class QCheckBox;
class QComboBox;
class QDateEdit;
class QDoubleSpinBox;
class QGroupBox;
class QHBoxLayout;
class QLabel;
class QLineEdit;
class QPushButton;
class QTableView;
class QVBoxLayout;
class TDBQuery;

class TdfmCaixa : public QWidget
{
    Q_OBJECT
public:
    explicit TdfmCaixa(QWidget *parent = nullptr);
    ~TdfmCaixa() override;

    int id_empresa = 0;
    int id_conta_banco = 0; // account filter, 0 = all

    QLineEdit *edEmpresa, *txtContaBanco;
    QPushButton *btnEmpresa, *btnContaBanco;
    QCheckBox *chkDataAbertura, *chkAbertos, *chkFechados;
    QDateEdit *dtAbertura;
    QPushButton *btnBuscar, *btnLimpar, *btnAbrirCaixa, *btnReabrirCaixa, *btnDetalhamentoCaixa, *btnFechamentoCaixa,
        *btnTotalizador, *btnFechar;
    TDBQuery *qrCaixa;
    QTableView *grdCaixa;
    // "Abertura de Caixa"
    QGroupBox *pnlAbertura;
    QDateEdit *dtDataAbertura;
    QComboBox *cmbUsuario, *cmbConta;
    QDoubleSpinBox *edSaldoInicial;
    QLabel *lblSaldoAutomatico;
    QLineEdit *edObservacao;
    QPushButton *btnAbrir, *btnCancelar;

    void btnBuscarClick();
    void btnLimparClick();
    void btnAbrirCaixaClick();
    void btnAbrirClick();
    void btnCancelarClick();
    void cmbUsuarioChange();
    void cmbContaChange();
    void btnReabrirCaixaClick();
    void btnDetalhamentoCaixaClick();
    void btnFechamentoCaixaClick();
    void btnTotalizadorClick();
    void edEmpresaButtonClick();
    void txtContaBancoButtonClick();
    // The focused cashbox's id, 0 without one.
    int caixaAtual() const;
    void FormClose();
    void caixaFechado();

protected:
    void closeEvent(QCloseEvent *e) override;
    void keyPressEvent(QKeyEvent *e) override;

private:
    void montaFiltros(QVBoxLayout *raiz);
    void montaGrade(QVBoxLayout *raiz);
    QGroupBox *montaAbertura();
    QHBoxLayout *montaBotoes();
    void ligaSinais();
    bool master() const;
    void escolheEmpresa(int id, const QString &nome);
    void resetaAbertura();
};

extern QPointer<TdfmCaixa> dfmCaixa;
