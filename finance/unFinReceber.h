// unFinReceber: the receivables list (global dfmFinReceber): titles found through fn_financeiro with their
// payment state and open amount, and the inactivation of a title.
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

class TdfmFinReceber : public QWidget
{
    Q_OBJECT
public:
    explicit TdfmFinReceber(QWidget *parent = nullptr);

    int id_empresa = 0, id_pessoa = 0;
    QLineEdit *edPessoa, *edEmpresa, *edNumero;
    QPushButton *btnPessoa, *btnEmpresa;
    QDateEdit *dtEmissaoIni, *dtEmissaoFim, *dtVencimentoIni, *dtVencimentoFim, *dtPagamentoIni, *dtPagamentoFim;
    QCheckBox *chkEmissaoIni, *chkEmissaoFim, *chkVencimentoIni, *chkVencimentoFim, *chkPagamentoIni, *chkPagamentoFim;
    QComboBox *cmbFormaPagamento, *cmbStatus;
    QCheckBox *chkBoleto, *chkPaisagem;
    QPushButton *btnBuscar, *btnLimpar, *btnInativar, *btnCancelamento, *btnFechar;
    TDBQuery *qrFinanceiro;
    QTableView *grdFinanceiro;

    // The filter the search fields give.
    TFiltroTitulos filtro() const;
    void btnBuscarClick();
    void btnLimparClick();
    void btnInativarClick();
    int tituloAtual() const;

protected:
    void keyPressEvent(QKeyEvent *e) override;
};

extern QPointer<TdfmFinReceber> dfmFinReceber;
