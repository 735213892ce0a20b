// unAlteracaoDeBoleto: the changes of registered boletos (global dfmAlteracaoDeBoleto): the list of boletos sent to
// the bank and still to be paid, and a wizard that turns a new due date or a write-off into the movement and
// instruction that the next remittance sends.
#pragma once

#include "finance/unDmFinTitulos.h"

#include <QPointer>
#include <QWidget>

#include <functional>

class QCheckBox;
class QComboBox;
class QDateEdit;
class QGridLayout;
class QLineEdit;
class QPushButton;
class QTabWidget;
class QTableView;
class TDBQuery;

class TdfmAlteracaoDeBoleto : public QWidget
{
    Q_OBJECT
public:
    explicit TdfmAlteracaoDeBoleto(QWidget *parent = nullptr);

    int id_empresa = 0, id_pessoa = 0;
    // Filter panel
    QCheckBox *chkVencimentoIni, *chkVencimentoFim, *chkPagamentoIni, *chkPagamentoFim;
    QDateEdit *dtVencimentoIni, *dtVencimentoFim, *dtPagamentoIni, *dtPagamentoFim;
    QComboBox *cmbStatus; // ABERTAS, PARCIAIS, QUITADAS, TODAS
    QLineEdit *edNumero, *edPessoa, *edEmpresa;
    QPushButton *btnPessoa, *btnEmpresa, *btnBuscar, *btnLimpar;
    // Pages
    QTabWidget *pgGeral, *pgAlteracao, *pgFinalizacao;
    QWidget *tsLista, *tsAlteracao, *tsMovimento, *tsInstrucao, *tsFinaliza, *tsVencimento, *tsBaixa;
    TDBQuery *qrReceber;
    QTableView *grdReceber;
    QComboBox *cmbTipoDeMovimento, *cmbInstrucaoDeMovimento;
    QDateEdit *dtVencimento;
    QPushButton *btnFechar, *btnAlterar, *btnProximoMovimento, *btnProximoInstrucao, *btnFinalizaVencimento,
        *btnFinalizaBaixa;

    void btnBuscarClick();
    void btnLimparClick();
    // The list page active, the change pages disabled (every "Cancelar" does this).
    void reseta();
    void btnAlterarClick();
    void btnProximoMovimentoClick();
    void btnProximoInstrucaoClick();
    void btnFinalizaVencimentoClick();
    void btnFinalizaBaixaClick();
    int receberAtual() const;

protected:
    void showEvent(QShowEvent *e) override;
    void keyPressEvent(QKeyEvent *e) override;

private:
    QGridLayout *montaFiltros();
    QWidget *montaLista();
    QWidget *montaAssistente();
    void ligaSinais();
    void finaliza(const QString &pergunta, const std::function<TRecusaFinanceiro(int)> &alteracao);
};

extern QPointer<TdfmAlteracaoDeBoleto> dfmAlteracaoDeBoleto;
