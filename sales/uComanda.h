// uComanda: table orders (operation 19) apart from their window: one open order per table, items added with
// their stock exit and attendant, and removed again whole.
//
// An item is one line per product: adding the product again adds to its quantity, its stock exit and its
// attendant row. Every write runs in one transaction on the auxiliary connection and raises EDatabaseError on
// failure, with nothing written.
#pragma once

#include <QString>

class TComanda
{
public:
    // Opens an order for every table that has none not billed; the number of orders created.
    static int Mesa_Gerar();
    // The open order of the table, or 0.
    static int OrdemDaMesa(int idMesa);

    explicit TComanda(int idDocumento) : fDocumento(idDocumento) {}

    // Adds `quantidade` units of the product at its term price of the company's main list; `idAtendente` 0 is
    // the logged-in user's person. False when the product has no active lot, place or price, with nothing written.
    bool Produto_Adicionar(int idProduto, int idAtendente, int quantidade);
    // Removes the item with its stock movements and attendant rows.
    void Produto_Remover(int idDocumentoProduto);

private:
    int fDocumento;
};
