// unEscolheLote: TdfmEscolheLote, the choice of lot and stock place for an item the save could not complete:
// the lots of the product that moved in the places of the item's company, with their physical balance.
#pragma once

#include "core/data/DBConnection.h"

#include <QDialog>

class QLabel;
class QPushButton;
class QTableWidget;

class TdfmEscolheLote : public QDialog
{
    Q_OBJECT
public:
    TdfmEscolheLote(int idProduto, int idEmpresa, const QString &descricao, QWidget *parent = nullptr);

    QLabel *lblProduto;
    QTableWidget *grdLotes;
    QPushButton *btnConfirmar, *btnCancelar;

    // The chosen row, after the modal result OK.
    int idLote = 0, idLocal = 0;

    void btnConfirmarClick();

private:
    TDBResult fLotes;
};

// Shows the chooser modally; true with the lot and place chosen.
bool EscolheLoteLocal(QWidget *parent, int idProduto, int idEmpresa, const QString &descricao, int &idLote,
                      int &idLocal);
