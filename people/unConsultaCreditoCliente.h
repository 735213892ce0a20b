// unConsultaCreditoCliente: the customer credit query (global dfmConsultaCreditoCliente): one person's credit
// account over a period with its totals by kind of movement, and every person's credit rows of a period.
#pragma once

#include <QPointer>
#include <QWidget>

class QDateEdit;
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
    QDateEdit *dtIni, *dtFin;
    QPushButton *BitBtn2, *BitBtn1;
    QTableWidget *tbDetalhe; // "DESCRIÇÃO Crédito/Débito", "VALOR TOTAL"
    TDBQuery *qrMovimento;
    QTableView *grdMovimento;
    // "Geral"
    QDateEdit *DataIni, *DataFin;
    QPushButton *BitBtn3;
    TDBQuery *qrGeral;
    QTableView *grdGeral;

    void PesquisaMovimentoPessoa(int idPessoa, const QDate &inicio, const QDate &fim);
    void BitBtn2Click(); // "Buscar" of the person
    void BitBtn1Click(); // "&Impressão": report 83
    void BitBtn3Click(); // "Buscar" of every person
};

extern QPointer<TdfmConsultaCreditoCliente> dfmConsultaCreditoCliente;
