// uComanda: table orders (operation 19) apart from their window: one open order per table, items added with
// their stock exit and attendant, and removed again whole.
//
// An item is one line per product: adding the product again adds to its quantity, its stock exit and its
// attendant row. Two workstations meet on a table's order: opening orders holds the tables' rows, adding an
// item holds the order's row, so that neither doubles what the other wrote. Every write runs in one transaction on the
// auxiliary connection and raises EDatabaseError on failure, with nothing written.
#pragma once

#include <QString>
#include <QVector>

// After the Qt headers: moc cannot read <concepts> before them.
#include "base/Currency.h"

class TDBConnection;

// A table's open order as the window lists it.
struct TMesaAberta
{
    int idDocumento = 0;
    QString codigo, descricao; // the table's
    QString numero;            // the order's number
    QString cliente;           // the customer's name, " | " and trade name
    int itens = 0;
};

// The tables of the restaurant: all of them, and those whose open order has items.
struct TContagemMesas
{
    int total = 0;
    int ocupadas = 0;
    int livres() const { return total - ocupadas; }
};

// An order's sums over its items.
struct TTotaisComanda
{
    Currency bruto, desconto;
    Currency receber() const { return bruto - desconto; }
};

// An item of an order with the names of its attendants.
struct TItemComanda
{
    int id = 0;
    QString codigo, descricao;
    double quantidade = 0;
    Currency total;
    QString atendentes; // ", " between names
};

class TComanda
{
public:
    // The orders not billed yet, by table code.
    static QVector<TMesaAberta> MesasAbertas();
    // The one active product whose code or barcode is `codigo`; 0 when there is none or more than one.
    static int ProdutoPorCodigo(const QString &codigo);
    // Opens an order for every table that has none not billed; the number of orders created.
    static int Mesa_Gerar();
    // The open order of the table, or 0.
    static int OrdemDaMesa(int idMesa);
    // Whether the table has an order not billed.
    static bool GetMesa(int idMesa) { return OrdemDaMesa(idMesa) > 0; }
    // The next item position of the order: its largest `doc_pro_order` plus 1, 1 when it has no items.
    static int SequencialItem(TDBConnection &c, int idDocumento);
    // Whether a table of this code is registered in `mesa`.
    static bool MesaCadastrada(const QString &codigo);
    static TContagemMesas Contagem();
    // The employee and salesperson with this person id: his name; empty when there is none.
    static QString NomeAtendente(int idPessoa);
    // The product's description, " | R$ : " and its term price on the user's company's main list.
    static QString RotuloProduto(int idProduto);

    explicit TComanda(int idDocumento) : fDocumento(idDocumento) {}

    // Adds `quantidade` units of the product at its term price of the company's main list; `idAtendente` 0 is
    // the logged-in user's person. False when the product has no active lot, place or price, with nothing written.
    bool Produto_Adicionar(int idProduto, int idAtendente, int quantidade);
    // Removes the item with its stock movements and attendant rows.
    void Produto_Remover(int idDocumentoProduto);
    // The order's items in their order.
    QVector<TItemComanda> Itens() const;
    TTotaisComanda Totais() const;

private:
    int fDocumento;
};
