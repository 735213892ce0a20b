// unFinQuitacao: the settlement window (global dfmFinQuitacao): open titles with their late interest, ticked
// titles of one company, their totals, the payments into an open cashbox and the save of the settlement.
#pragma once

#include "core/data/DBConnection.h"
#include "finance/unDmFinTitulos.h"

#include <QPointer>
#include <QWidget>

class QCheckBox;
class QComboBox;
class QDateEdit;
class QDoubleSpinBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;
class QTabWidget;
class QTableWidget;

class TdfmFinQuitacao : public QWidget
{
    Q_OBJECT
public:
    explicit TdfmFinQuitacao(QWidget *parent = nullptr);

    int id_empresa = 0, id_pessoa = 0;
    double dTotal = 0, dTotalCorrigido = 0, dAtrasado = 0, dJurosMultas = 0, dDescontos = 0, dJuros = 0;
    int caixaLembrado = 0;

    QLineEdit *edPessoa, *edEmpresa, *edNumero, *edBoleto;
    QPushButton *btnPessoa, *btnLimparPessoa, *btnEmpresa;
    QComboBox *cmbTipoPessoa, *cmbFormaPagamento;
    QRadioButton *optReceber, *optPagar;
    QCheckBox *chkVencimentoIni, *chkVencimentoFim, *chkEmissaoIni, *chkEmissaoFim;
    QDateEdit *dtVencimentoIni, *dtVencimentoFim, *dtEmissaoIni, *dtEmissaoFim;
    QDoubleSpinBox *edJuros;
    QTabWidget *pageQuitacao;
    QTableWidget *grdQuitacao, *grdPagamentos;
    // Quitação tab
    QComboBox *cmbCaixa, *cmbFormaPagamentoQuitacao;
    QDateEdit *dtQuitacao, *dtVencimentoCartao;
    QLineEdit *edNumeroCartao;
    QDoubleSpinBox *txtValor, *txtJurosPagar, *txtDesconto, *txtTotal, *txtValorPago;
    QPushButton *btnAdiciona;
    QCheckBox *chkSelecionar, *chkVisualizaRecibo;
    QLabel *lblSelecionados, *lblTotalReceber, *lblJurosMultas, *lblAtrasados, *lblTotalCorrigido, *lblDesconto,
        *lblTotal;
    QPushButton *btnBuscar, *btnLimpar, *btnSalvar, *btnExcluir, *btnFechar;

    QVector<TPagamentoQuitacao> pagamentos;
    TDBResult titulos; // the last search

    void btnBuscarClick();
    void btnLimparClick();
    void AtualizarSoma();
    void entraQuitacao();
    void calculaValorPago();
    void btnAdicionaClick();
    void btnSalvarClick();
    void marcaTodos(bool marca);
    QVector<int> marcados() const;

protected:
    void keyPressEvent(QKeyEvent *e) override;

private:
    double campo(int linha, const char *nome) const;
    void carregaCaixas(int idEmpresa);
    void mostraPagamentos();
};

extern QPointer<TdfmFinQuitacao> dfmFinQuitacao;
