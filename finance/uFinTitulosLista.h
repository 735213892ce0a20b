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
class QLabel;
class QTableView;
class QTreeWidget;
class TDBQuery;
class TFiltroGrade;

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
    TFiltroGrade *filtroGrade; // the grid's filter row
    // Footer sums of the rows the filter row leaves: value, amount paid and open amount.
    QLabel *lblTotal, *lblTotalPago, *lblTotalAberto;
    // Receivables: the grid's rows grouped by the column chosen in "Agrupar por:", with the sums of value and
    // amount paid per group over the rows the filter row leaves; hidden while no column is chosen.
    QComboBox *cmbAgrupar = nullptr;
    QTreeWidget *grdGrupos = nullptr;
    void somaGrupos();
    // Payables: "Primeiro registro", "Registro anterior", "Próximo registro", "Último registro".
    QPushButton *btnPrimeiro = nullptr, *btnAnterior = nullptr, *btnProximo = nullptr, *btnUltimo = nullptr;

    // The filter the search fields give.
    TFiltroTitulos filtro() const;
    void btnBuscarClick();
    void btnLimparClick();
    void btnInativarClick();
    void btnCancelamentoClick();
    int tituloAtual() const;
    void somaRodape();
    // Moves to the first (-2), previous (-1), next (1) or last (2) row the filter row shows.
    void moveRegistro(int passo);
    void estadoRegistros();
    QVector<int> linhasVisiveis() const; // the result's rows the filter row leaves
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
