// unResumoFinanceiroPessoa: the financial summary of one person (global dfmResumoFinanceiroPessoa): sales paid
// at once, open and settled on-account receivables, cleared and open cheques, with their totals. The caller
// sets the parameter "id" of the six queries, opens them and shows the window.
#pragma once

#include <QPointer>
#include <QWidget>

class QHBoxLayout;
class QLineEdit;
class QTabWidget;
class TDBQuery;

class TdfmResumoFinanceiroPessoa : public QWidget
{
    Q_OBJECT
public:
    explicit TdfmResumoFinanceiroPessoa(QWidget *parent = nullptr);
    ~TdfmResumoFinanceiroPessoa() override;

    TDBQuery *qrAVista, *qrTotais, *qrAbertas, *qrQuitado, *qrChequesBaixados, *qrChequeAberto;
    // Sets "id" on the six queries and opens them in the caller's order, then fills the totals panel.
    void abre(int idPessoa);

    QLineEdit *edChequesAReceber, *edAReceber, *edTotalReceber, *edChequesRecebidos, *edRecebidos, *edTotalRecebido,
        *edTotalGeral, *edAVista;

protected:
    void keyPressEvent(QKeyEvent *e) override;

private:
    QTabWidget *montaGrades();
    void montaTotais(QHBoxLayout *layout);
};

extern QPointer<TdfmResumoFinanceiroPessoa> dfmResumoFinanceiroPessoa;
