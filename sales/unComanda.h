// unComanda: the table-order window over the rules of uComanda.
#pragma once

#include <QWidget>

class QLabel;
class QLineEdit;
class QPushButton;
class QSpinBox;
class QTableWidget;

class TdfmComanda : public QWidget
{
    Q_OBJECT
public:
    explicit TdfmComanda(QWidget *parent = nullptr);

    QTableWidget *grdMesas, *grdItens;
    QLineEdit *edProduto, *edAtendente;
    QSpinBox *edQuantidade;
    QPushButton *btnAdicionar, *btnRemover, *btnAtualizar, *btnFechar;
    QLabel *lblMesas, *lblTotal;

    void ShowMesas();
    void ShowItens();
    void btnAdicionarClick();
    void btnRemoverClick();
    int documentoAtual() const;
};

void RegistraJanelaComanda();
