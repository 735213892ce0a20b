// unConsultaCreditoCliente: the customer credit query (global dfmConsultaCreditoCliente): one person's credit
// account over a period with its totals by kind of movement, and every person's credit rows of a period.
#pragma once

#include <QPointer>
#include <QWidget>

#include <functional>

class QDateEdit;
class QLabel;
class QLineEdit;
class QPushButton;
class QTableView;
class QTableWidget;
class TDBQuery;

class TdfmConsultaCreditoCliente : public QWidget
{
    Q_OBJECT
public:
    explicit TdfmConsultaCreditoCliente(QWidget *parent = nullptr);
    ~TdfmConsultaCreditoCliente() override;

    // "Individual"
    QLineEdit *edNomeCliente, *edtCodigo, *edtNome, *edtSaldo;
    QPushButton *btnPesquisaPessoa; // the person look-up beside "Pessoa:"
    // The person search dialog: starts from `nome`, gives the chosen id and name; false when cancelled.
    // Replaceable in tests.
    std::function<bool(const QString &nome, int &id, QString &escolhido)> pesquisaPessoa;
    QDateEdit *dtIni, *dtFin;
    QPushButton *BitBtn2, *BitBtn1;
    QTableWidget *tbDetalhe; // "DESCRIÇÃO Crédito/Débito", "VALOR TOTAL"
    TDBQuery *qrMovimento;
    QTableView *grdMovimento;
    // "Geral"
    QDateEdit *DataIni, *DataFin;
    QPushButton *BitBtn3, *btnExportarExcel, *btnImpressaoGeral;
    TDBQuery *qrGeral;
    QTableView *grdGeral;
    QLabel *lblTotaisGeral; // footer sums of the three value columns

    void PesquisaMovimentoPessoa(int idPessoa, const QDate &inicio, const QDate &fim);
    void BitBtn2Click(); // "Buscar" of the person
    void BitBtn1Click(); // "&Impressão": report 83
    void BitBtn3Click(); // "Buscar" of every person
    void btnPesquisaPessoaClick();
    void btnExportarExcelClick();
    void btnImpressaoGeralClick();

private:
    QWidget *montaIndividual(QWidget *abas);
    QTableView *gradeMovimento(QWidget *individual);
    QWidget *montaGeral(QWidget *abas);
    void ligaSinais();
};

extern QPointer<TdfmConsultaCreditoCliente> dfmConsultaCreditoCliente;
