// unRelatoriosGerenciais: the sales follow-up and the seller commission windows over their rules
// (uAcompanhamentoVendas, uComissaoVendedor).
#pragma once

#include <QVariantMap>
#include <QWidget>

class QDateEdit;
class QDoubleSpinBox;
class QLineEdit;
class QPushButton;
class QTableWidget;

class TdfmAcompanhamentoVendas : public QWidget
{
    Q_OBJECT
public:
    // `idVendedorFixo` above 0 locks the window to that seller (the identification at opening).
    explicit TdfmAcompanhamentoVendas(QWidget *parent = nullptr, int idVendedorFixo = 0);

    QDateEdit *edDataInicial, *edDataFinal;
    QLineEdit *edPessoa;
    QPushButton *btnPessoa, *btnPesquisarVenda, *btnFechar;
    QTableWidget *grdVendas;
    int id_vendedor = 0;
    int id_empresa = 0;

    void btnPesquisarVendaClick();

private:
    int fVendedorFixo;
};

class TdfmComissaoVendedor : public QWidget
{
    Q_OBJECT
public:
    explicit TdfmComissaoVendedor(QWidget *parent = nullptr);

    QDateEdit *edDataInicial, *edDataFinal;
    QLineEdit *edFuncionario, *edGrupo;
    QPushButton *btnFuncionario, *btnGrupo, *btnBuscar, *btnFechar;
    // Reports 79, 40, 80 and 91.
    QPushButton *btnImprimirGeral, *btnImprimirGrupo, *btnImprimirProduto, *btnImprimirProdutoPrazo;
    QDoubleSpinBox *edPorcentagem;
    QTableWidget *grdComissao;
    int id_vendedor = 0;
    int id_grupo = -1;

    void btnBuscarClick();
    // Report `relatorio` with the window's variables; 79, 80 and 91 need a seller with rows.
    void imprime(int relatorio);
    // The report variables of the window's filters.
    QVariantMap variaveis(bool percentual) const;
};

void RegistraJanelasRelatoriosGerenciais();
