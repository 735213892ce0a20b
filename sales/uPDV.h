// uPDV: the keyboard point of sale apart from its windows: the rung-up items and their running total, the
// supervised cancel of one item, the product look-ups, the search dialog's query and the closing, which hands
// the sale to the counter sale's save.
//
// Items carry the product's cash price of the first price list that the sale's company grants the consumer
// and the seller, so that the save's own list check accepts every line it is given.
#pragma once

#include "core/data/DBConnection.h"
#include "sales/uGravaVenda.h"
#include "sales/uVenda.h"

#include <QString>
#include <QVector>

#include <optional>

struct TItemPDV
{
    int id_produto = 0;
    QString descricao;
    double quantidade = 0;
    Currency preco;
    QString codigo; // pro_codigo
    int id_lista = 0;
    int id_lote = 0;
    Currency total() const;
};

// A product row of the look-up by id or bar code.
struct TProdutoPDV
{
    int id = 0;
    QString codigo, descricao, cean, fabricante, unidade, marca;
    int idLista = 0;
    int idLote = 0; // its first active lot
    Currency preco, precoPrazo, precoMinimo;
    bool ativo = false;
};

// The sale's company and seller, from the logged-in user: the first active company linked to him, by id, and
// his own person when it is marked both employee and seller. Zero ids when there is none.
struct TInicioPDV
{
    int idEmpresa = 0;
    QString empresa; // trade name
    int idVendedor = 0;
    QString vendedor;
};
TInicioPDV InicioPDV();
// The number of the open cashbox of the user's default account in company `idEmpresa`, as the save will find it;
// empty when none is open.
QString NumeroCaixaPDV(int idEmpresa);

// The product `idProduto`, or with 0 the one whose bar code is `cean`, priced for the company and seller;
// products of type 7 (material for own use) are never sold. Empty when none.
std::optional<TProdutoPDV> ProdutoPDV(int idEmpresa, int idVendedor, int idProduto, const QString &cean);

// The look-up by text: the ids and active marks of the products whose code, bar code or manufacturer code is
// the text or whose description contains it, in the user's companies (only `idEmpresa`'s when above 0), through
// the principal list. With `balanca`, a 13-character text beginning with "2" is a scale label: the product whose
// code is the number in characters 2 to 5. A lot or a place above 0 keeps the products of that active lot or
// with movements in that place.
struct TLocalizadoPDV
{
    int id = 0;
    bool ativo = false;
};
QVector<TLocalizadoPDV> LocalizaProdutoPDV(const QString &texto, int idEmpresa, bool balanca, int idLote = 0,
                                           int idLocal = 0);

// The search dialog's columns, by position, with their fields.
struct TColunaPesquisaPDV
{
    const char *campo;
    const char *titulo;
};
inline constexpr TColunaPesquisaPDV COLUNAS_PESQUISA_PDV[] = {
    {"pro_codigo", "Código"},    {"pro_codigo_fabricante", "Cód. Fabr."},
    {"pro_cean", "Cód. Barras"}, {"pro_descricao", "Produto"},
    {"mar_descricao", "Marca"},  {"uni_sigla", "UNI"},
    {"preco", "Vlr. Unitário"},  {"saldo_fisico", "Estoque"},
};

// What the search reads of the settings.
struct TOpcoesPesquisaPDV
{
    int idEmpresa = 0;           // the stock is counted in that place when above 0
    QString campo;               // the search column's field
    bool campoOrdenado = true;   // 128 "Campo ordenado": only the search column is compared
    bool somenteAtivos = false;  // 142
    bool saldoCompativel = true; // 153
    bool precoVista = false;     // 95 other than "Prazo": the cash price
    bool mostraBarras = true;    // 141 exactly "True"
};
// The settings for the dialog's company (the user's company's parameter 95 when it is 0) and the first search
// column of parameter 30.
TOpcoesPesquisaPDV OpcoesPesquisaPDV(int idEmpresa);
// The rows of the search for `texto`, with the fields of COLUNAS_PESQUISA_PDV, then id, pro_ativo and
// saldo_compativel; those whose search column begins with the text first. The text enters as a parameter.
TDBResult PesquisaProdutoPDV(const TOpcoesPesquisaPDV &o, const QString &texto);

// The amounts typed in the closing window.
struct TFechamentoPDV
{
    Currency dinheiro, cheque, desconto, debito, credito;
    // The cheque's data (the chq_ fields): the save refuses a cheque without them.
    TParcelaVenda dadosCheque;
    QString comprador; // the buyer's name, which the company may require of a sale to the consumer
    Currency recebido() const { return dinheiro + cheque + debito + credito; }
};

class TVendaPDV
{
public:
    void Adiciona(const TItemPDV &item) { fItens.push_back(item); }
    const QVector<TItemPDV> &Itens() const { return fItens; }
    Currency Total() const;
    void Limpa() { fItens.clear(); }

    // Deletes item `linha` when the typed login and password are those of an active user holding permission 215;
    // the refusal message otherwise. The password is compared as the database's md5 of the text.
    std::optional<QString> CancelaItem(int linha, const QString &login, const QString &senha);

    // The counter sale of these items for the company: one line per item at its list price, the closing's
    // discount spread over them, and one payment row due `hoje` per amount (cash, cheque, debit and credit card);
    // the cheque row carries the cheque's data and falls due on its deposit date when it has one.
    TVenda VendaBalcao(int idEmpresa, const TFechamentoPDV &f, const QDate &hoje) const;

private:
    QVector<TItemPDV> fItens;
};

// What the closing leaves: the refusal of the save's checks, or the saved document.
struct TResultadoPDV
{
    std::optional<TRecusaVenda> recusa;
    int idDocumento = 0;
};

// Saves the sale through the counter sale's checks and save, to the consumer, as a sale (operation 1) of the
// company with the seller; with `nfce` the NFC-e of the document follows through the fiscal generation.
// Raises what the save raises, after its rollback.
TResultadoPDV GravaVendaPDV(const TVendaPDV &venda, const TInicioPDV &inicio, const TFechamentoPDV &f, bool nfce);
