// unGeraBoletos: the monthly boleto batch (global dfmGeraBoletos): the unblocked customers with their monthly value
// and due day, of which the ticked ones each get a receivable of the reference month and, when asked, its boleto.
#pragma once

#include <QPointer>
#include <QWidget>

class QCheckBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QTableView;
class TDBQuery;

class TdfmGeraBoletos : public QWidget
{
    Q_OBJECT
public:
    explicit TdfmGeraBoletos(QWidget *parent = nullptr);

    TDBQuery *qrClientes;
    QTableView *grdBoletos;
    QLineEdit *txtReferencia, *txtInstrucao;
    QCheckBox *chkBoleto;
    QPushButton *btnGerar, *btnSair;
    QLabel *lblAvisos;

    // Switches the mark of row `linha`.
    void marca(int linha);
    // The rows ticked, in list order.
    QVector<int> marcados() const;
    void btnGerarClick();
    // After a stop or a failure the list shows the ticked customers only, for the user to check; a run to its end
    // shows them all again.
    void mostraMarcados(bool somenteMarcados);

protected:
    void showEvent(QShowEvent *e) override;
    void keyPressEvent(QKeyEvent *e) override;

private:
    QVector<bool> fMarcas;
};

extern QPointer<TdfmGeraBoletos> dfmGeraBoletos;
