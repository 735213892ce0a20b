// uFinTitulosLista: the list of receivables or payables found through fn_financeiro with their payment state and
// open amount, the base of TdfmFinReceber and TdfmFinPagar, which state only their side.
#pragma once

#include "finance/unDmFinTitulos.h"

#include <QPointer>
#include <QWidget>

class QCheckBox;
class QComboBox;
class QDateEdit;
class QLineEdit;
class QPushButton;
class QTableView;
class TDBQuery;

class TdfmFinTitulosLista : public QWidget
{
    Q_OBJECT
public:
    // `tipo` 'R' receivables, 'P' payables.
    TdfmFinTitulosLista(QWidget *parent, char tipo);

    const char tipo;

    int id_empresa = 0, id_pessoa = 0;
    QLineEdit *edPessoa, *edEmpresa, *edNumero;
    QPushButton *btnPessoa, *btnEmpresa;
    QDateEdit *dtEmissaoIni, *dtEmissaoFim, *dtVencimentoIni, *dtVencimentoFim, *dtPagamentoIni, *dtPagamentoFim;
    QCheckBox *chkEmissaoIni, *chkEmissaoFim, *chkVencimentoIni, *chkVencimentoFim, *chkPagamentoIni, *chkPagamentoFim;
    QComboBox *cmbFormaPagamento, *cmbStatus;
    QComboBox *cmbTipoPessoa; // "Todos", "Fornecedor" and, for payables, "Avulsos"
    QCheckBox *chkBoleto = nullptr, *chkPaisagem;
    // Receivables: "&Cancelamento" inactivates as "&Inativar Conta" does; payables: "&Cancelar" cancels.
    QPushButton *btnBuscar, *btnLimpar, *btnInativar, *btnCancelamento, *btnFechar;
    QPushButton *btnNovo, *btnAlterar;
    TDBQuery *qrFinanceiro;
    QTableView *grdFinanceiro;

    // The filter the search fields give.
    TFiltroTitulos filtro() const;
    void btnBuscarClick();
    void btnLimparClick();
    void btnInativarClick();
    void btnCancelamentoClick();
    int tituloAtual() const;
    // "Novo (F2)" and "Alterar (F3)" (a double click or Enter on a row): the title's editor, a new one each time;
    // the editor of the title shown, or null when refused.
    class TdfmFinTituloAltera *btnNovoClick();
    class TdfmFinTituloAltera *btnAlterarClick();

protected:
    void keyPressEvent(QKeyEvent *e) override;
    class QHBoxLayout *barraAcoes; // "Novo (F2)" to the cancellation, then a stretch

private:
    class QGridLayout *montaFiltros();
    void montaGrade(class QVBoxLayout *raiz);
    class QHBoxLayout *montaAcoes();
    void ligaSinais();
};
