// unInutilizacao: TdfmInutilizacao (global dfmInutilizacao), the voiding of a range of NF-e or NFC-e numbers that
// no document holds: one placeholder document per number and, for each, a voiding request of the whole range,
// which the monitor then performs.
#pragma once

#include <QPointer>
#include <QWidget>

class QComboBox;
class QLineEdit;
class QPushButton;

class TdfmInutilizacao : public QWidget
{
    Q_OBJECT
public:
    explicit TdfmInutilizacao(QWidget *parent = nullptr);

    QLineEdit *edNumero, *edNumeroFinal;
    QComboBox *cmbModelo; // "55 - Nota Fiscal Eletrônica", "65 - Cupom Fiscal Eletrônico"
    QPushButton *btnSalvar, *btnFechar;

    void btnSalvarClick();
    void btnFecharClick();
    // Closing frees the window (it is deleted on close) and clears dfmInutilizacao at once.
    void FormClose();

protected:
    void keyPressEvent(QKeyEvent *e) override;
    void closeEvent(QCloseEvent *e) override;
};

extern QPointer<TdfmInutilizacao> dfmInutilizacao;
