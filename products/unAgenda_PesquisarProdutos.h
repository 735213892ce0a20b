// unAgenda_PesquisarProdutos: the product picker with a live search, for schedule packages (origin true) or for
// the goods of the stock windows at their company and place.
#pragma once

#include "core/data/DBConnection.h"

#include <QDialog>

class QLabel;
class QLineEdit;
class QPushButton;
class QTableWidget;

class TdfmAgenda_PesquisarProdutos : public QDialog
{
    Q_OBJECT
public:
    TdfmAgenda_PesquisarProdutos(QWidget *AOwner, bool origemAgenda, int idEmpresa, int idLocal);

    int localID_LOCAL = 0;
    int localID_EMPRESA = 0;
    bool bOrigemAgenda = false;
    bool bSomenteComposto = false;
    QString campo_pesquisa = QStringLiteral("pro_descricao");

    // The chosen row, after OK.
    int id_produto = 0;
    QString pro_codigo, pro_descricao;

    QLabel *lblCampoBusca, *lblTotal;
    QLineEdit *edPesquisa;
    QTableWidget *grid;
    QPushButton *btnSelecionar, *btnFechar;

    // Sets the search column and its label; a column outside the product's searchable ones is refused.
    void setCampoPesquisa(const QString &coluna, const QString &rotulo);
    // Runs the search with the trimmed text (as the user types).
    void Pesquisar();

private:
    void seleciona();
    QVector<int> fIds;
};
