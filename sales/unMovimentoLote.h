// unMovimentoLote: TdfmMovimentoLote, the stock history of one product by lot: its active lots with their
// physical balance at every stock place, and the entries, exits and statement of the lot chosen among them.
#pragma once

#include "products/unEstoqueMovimento.h"

class TdfmMovimentoLote : public TdfmMovimentoEstoque
{
    Q_OBJECT
public:
    explicit TdfmMovimentoLote(QWidget *parent = nullptr);

    QTableWidget *grdLotes;
    TDBResult lotes;

    // The lots of the chosen product, then the movements of the first.
    bool btnBuscarClick() override;
    // The three movement lists of the current lot.
    bool Filtro();
    TFiltroMovimentoEstoque filtro() const override;
    int loteAtual() const; // 0 when no lot row is current

protected:
    QString textoFalhaBusca() const override;
};
