// unProdutoRecontagem: the recount of one product at one place and batch: the balance found, the quantity counted,
// recorded as a recount row and its difference movement through the product data module.
#pragma once

#include "core/data/DBConnection.h"

#include <QWidget>

class QComboBox;
class QLineEdit;
class QPushButton;
class QTableWidget;
class TFiltroGrade;

class TdfmProdutoRecontagem : public QWidget
{
    Q_OBJECT
public:
    explicit TdfmProdutoRecontagem(QWidget *parent = nullptr);

    // The earlier recounts of the product at the place and batch, of the kind, oldest first.
    static TDBResult Recontagens(int idProduto, int idLocal, int idLote, const QString &movimentacao);

    // The look-ups' results. A product with exactly one batch takes it, and the one place when the database has
    // only one; any other count of batches leaves the batch to be chosen.
    void defineProduto(int id, const QString &descricao);
    void defineLocal(int id, const QString &nome);
    void defineLote(int id, const QString &descricao);

    // False after a refused check or a failure.
    bool btnBuscarClick();
    bool btnLancarClick();
    void btnLimparClick();

    int idProduto = 0, idLocal = 0, idLote = 0;
    QLineEdit *edProduto, *edLocal, *edLote, *edAnterior, *edContada;
    QPushButton *btnProduto, *btnLocal, *btnLote, *btnBuscar, *btnLimpar, *btnLancar, *btnFechar;
    QComboBox *cbMovimento;
    QTableWidget *grdRecontagens;
    TFiltroGrade *filtroRecontagens; // the list's filter row, above it; the sum row stays last

protected:
    void keyPressEvent(QKeyEvent *e) override;
    void showEvent(QShowEvent *e) override;

private:
    QString movimentacao() const;
    bool fBuscado = false;
    double fSaldo = 0;
};
