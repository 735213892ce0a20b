// unControleProdutoComissao: the production commission of one employee over a period, printed through the
// report engine's grid print.
#pragma once

#include "products/uProdutoEstoque.h"

#include <QDialog>

class QDateEdit;
class QLabel;
class QLineEdit;
class QPushButton;
class QTableWidget;

class TdfmControleProdutoComissao : public QDialog
{
    Q_OBJECT
public:
    explicit TdfmControleProdutoComissao(QWidget *parent = nullptr);

    int idEndereco = 0; // the employee's first address
    QLineEdit *edFuncionario, *edNome;
    QPushButton *btnFuncionario, *btnPesquisar, *btnImprimir, *btnFechar;
    QDateEdit *edInicio, *edFim;
    QTableWidget *grid;
    QLabel *lblTotais;
    QVector<TComissaoProducao> linhas;

    void btnFuncionarioClick();
    // Fills the grid; false after a refused check or a failure.
    bool btnPesquisarClick();
    void btnImprimirClick();
    // Sets the employee as the look-up would.
    void defineFuncionario(int idPessoa, const QString &nome);
};
