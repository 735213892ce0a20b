// unChequeConsulta: the cheque query (global dfmChequeConsulta), read-only.
#pragma once

#include <QPointer>
#include <QWidget>

// Declares the cheque search window: its filters and grid are public members set up by the
// constructor, btnBuscarClick reads the former to fill the latter, and closeEvent calls FormClose
// to release the global pointer.
class QCheckBox;
class QDateEdit;
class QKeyEvent;
class QPushButton;
class QTableWidget;

class TdfmChequeConsulta : public QWidget
{
    Q_OBJECT
public:
    explicit TdfmChequeConsulta(QWidget *parent = nullptr);
    QCheckBox *chkEmissaoDe, *chkEmissaoAte, *chkVencimentoDe, *chkVencimentoAte, *chkConciliado;
    QDateEdit *dtEmissaoDe, *dtEmissaoAte, *dtVencimentoDe, *dtVencimentoAte;
    QPushButton *btnBuscar, *btnFechar;
    QTableWidget *grdCheque;
    void btnBuscarClick();
    void FormClose();

protected:
    void closeEvent(QCloseEvent *e) override;
    void keyPressEvent(QKeyEvent *e) override;
};

extern QPointer<TdfmChequeConsulta> dfmChequeConsulta;
