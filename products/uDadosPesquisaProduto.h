// uDadosPesquisaProduto: the queries of the product searches: the counter sale's (the products a price list prices
// for the sale with their stock, and a product's batches at each stock place) and the picker of schedule packages
// and stock goods. Every typed value is bound; the search
// column picks one of a fixed list of columns.
#pragma once

#include "core/data/DBConnection.h"

#include <QString>
#include <QVector>

// The columns a search can match and order by; the stock and price columns are not among them.
enum class TCampoPesquisaProduto
{
    Codigo,
    Fabricante,
    Barras,
    Compatibilidade,
    Descricao,
    Marca,
    Unidade
};

// What the search query is given. Every value is bound as a parameter.
struct TFiltroPesquisaProduto
{
    QString texto; // matched in upper case
    TCampoPesquisaProduto campo = TCampoPesquisaProduto::Descricao;
    bool todosOsCampos = true; // parameter 128 other than "Campo ordenado": all codes and the description
    bool semEstoque = false;   // "Permitir pesquisar produtos sem estoque"
    bool somenteAtivos = false;
    bool saldoCompativel = false; // parameter 153: the "=" column sums the compatible products' stock
    int escopo = 0;               // a company id; 0 or less: every company
    QVector<int> lancados;        // products already in the sale
};

// The product query: columns in the order of the product query of the counter sale, one row per product that
// `fn_lista(0, 0, 0, 0, 1)` prices, item type 7 never. With a positive scope the balance is the sum over the
// stock places of that company.
TDBResult ConsultaProdutosPesquisa(const TFiltroPesquisaProduto &f);
// The listed batches of a product at every place (of the scope's company when positive), by place name, expiry
// (none last) and balance from the largest.
TDBResult ConsultaLotesPesquisa(int idProduto, int escopo, bool semEstoque);

// The picker's searchable columns: pro_descricao, pro_codigo, pro_cean and pro_codigo_fabricante.
bool ColunaPesquisaAgenda(const QString &coluna);
// The picker's rows (id, pro_codigo, pro_descricao, uni_sigla, estoque), at most 1000: schedule packages (a
// periodicity, services included) or goods with a batch, whose `coluna` (a searchable one, else the description)
// contains the trimmed text ignoring case; only compositions when asked. A place given must belong to the company
// given, or to one of the user's. Descriptions that begin with the text come first.
TDBResult ConsultaProdutosAgenda(const QString &texto, const QString &coluna, bool origemAgenda, bool somenteComposto,
                                 int idEmpresa, int idLocal, int idUsuario);
