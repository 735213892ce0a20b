// uVenda: the counter sale held in memory (items, payments, per-company totals, customer credits) and the rules
// that work on it without a window or a database: installments, remaining amount, totals, the spreading of a
// document discount, the quantity of a product in the sale and the consumer's CPF.
//
// Money is Currency (four decimals, 64-bit); every amount these rules produce is rounded half away from zero to
// two decimals, as fRound does, except an entry value, which is kept as typed. Quantities and percentages are
// doubles; costs and list prices are Currency too (four decimals, the scale of the price lists); a unit price is a
// TDecimal (ten decimals, as typed and as documento_produto keeps it); a line value is the exact quantity x unit
// price rounded half away from zero to the cent.
#pragma once

#include "base/Currency.h"
#include "base/Decimal.h"
#include "core/catalogues/uCodigos.h"

#include <QDate>
#include <QDateTime>
#include <QString>
#include <QVariant>
#include <QVector>

#include <functional>
#include <optional>

// Fixed rows of the delivered data that the sale relies on.
constexpr int ID_OPERACAO_ROMANEIO = 1;  // the sale
constexpr int ID_OPERACAO_ORCAMENTO = 2; // the quote
constexpr int ID_OPERACAO_NFE_SAIDA_PADRAO = 9;
constexpr int ID_OPERACAO_NFCE_SAIDA_PADRAO = 13;
constexpr int TI_TIPO_PARCELA_DOCUMENTO = kTipoParcelaDocumento;
constexpr int TI_TIPO_ATENDIMENTO_VENDEDOR = kTipoAtendimentoVendedor;
constexpr int TIPO_OPERACAO_RECIBO = 35;
constexpr int ID_ENDERECO_CONSUMIDOR = 1;
constexpr int TIPO_PAGAMENTO_DINHEIRO = kPagamentoDinheiro;
constexpr int TIPO_PAGAMENTO_CARTEIRA = kPagamentoCarteira;

// fRound(x, 2) as Currency.
Currency ValorMoeda(double valor);
// Line value of a quantity at a unit price: quantidade x valor exactly, rounded half away from zero to the cent.
Currency ValorLinha(double quantidade, const TDecimal &valorUnitario);
// quantidade x percentual / 100 x valor to the cent (a percentage with two decimals, a quantity with four).
Currency ValorLinhaPercentual(double quantidade, double percentual, const TDecimal &valorUnitario);
// A unit price read from the server's text (NULL or empty is 0) and bound as its exact text.
TDecimal DecimalDoTexto(const QString &texto);
QVariant TextoDecimal(const TDecimal &valor);
// ",0.00########": two decimals at least, ten at most, regional separators.
QString FormataUnitario(const TDecimal &valor);
// "1.234,56": the regional amount format (",0.00"), negatives with a leading minus.
QString FormataValor(Currency valor);

struct TItemVenda
{
    int id_produto = 0;
    QString pro_codigo;
    QString pro_descricao;
    QString uni_sigla;
    int id_lote = 0;
    int id_local = 0;
    QString local_produto;
    int id_empresa = 0;
    Currency custo_produto;
    double quantidade = 0;
    TDecimal valor_unitario;
    Currency desconto;
    double desconto_porc = 0;
    Currency valor_total;
    int id_lista = 0;
    int ordem = 0;
    int id_pessoa_propriedade = 0;
    int periocidade = 0;
    bool exigemarcacao = false;
    Currency valor_original_lista;

    // quantidade x valor_unitario to the cent: the gross line value.
    Currency bruto() const { return ValorLinha(quantidade, valor_unitario); }
};

struct TParcelaVenda
{
    int id_empresa = 0;
    int parcela = 0;
    int id_tipo_pagamento = 0;
    QDate Vencimento;
    Currency Valor;
    QString nr_autorizacao;
    QDate chq_emissao;
    Currency chq_valor;
    QDate chq_data_dep;
    QString chq_numero, chq_agencia, chq_banco, chq_conta, chq_titular, chq_titular_doc;
    bool chq_terceiro = false;
    Currency Valor_Troco; // change attached by the save
};

struct TEmpresaVenda
{
    int id_empresa = 0;
    QString emp_nome;
    QString emp_fantasia;
    Currency total_doc;
    int id_documento = 0; // written by the save
};

struct TCreditoVenda
{
    int id_empresa = 0;
    QString empresa;
    int id_pessoa = 0;
    QString pessoa;
    int id_documento = 0; // the document that created the credit
    Currency valor;       // the part used in this sale
    Currency valor_original;
    int numero = 0;
    QDateTime emissao;
};

// What the totals bar shows.
struct TTotaisVenda
{
    int quantidadeItens = 0;
    Currency subtotalBruto; // S: at list prices
    Currency valorTotal;    // B: gross
    Currency desconto;      // D
    Currency aReceber() const { return valorTotal - desconto; }
};

// Input of the installment generation (the closing page's controls).
struct TGeracaoParcelas
{
    int id_empresa = 0;
    Currency total; // the amount to receive shown by the window
    int quantidade = 1;
    bool comEntrada = true;
    Currency entrada;
    int diasParcela = 30;
    QString parametro110; // days after the first installment, of the user's company
    QDate inicio;         // the server's date
};

// The rows of the installments, numbered 1..n: a cash row today for the first with an entry, on-account rows
// moved off weekends otherwise; the whole-currency part of the share on each, the rest on the last.
QVector<TParcelaVenda> GeraParcelas(const TGeracaoParcelas &g);

// The buyer's CPF: the 11 valid digits of the document edit when the customer is the consumer; empty otherwise.
QString CPF_Comprador(int idEndereco, const QString &codigoCliente, const QString &documento);

class TVenda
{
public:
    QVector<TItemVenda> itens;
    QVector<TParcelaVenda> parcelas;
    QVector<TEmpresaVenda> empresas;
    QVector<TCreditoVenda> creditos;

    // The totals and the per-company rows, in item order; a company's names come from `nomes` (id -> row with
    // emp_nome and emp_fantasia filled); the rows of companies no longer in the items are dropped.
    TTotaisVenda TotalizaVenda(const std::function<TEmpresaVenda(int)> &nomes = {});
    // Sum of the items' quantidade x valor_unitario, each to the cent.
    Currency fTotalBruto() const;
    // Spreads the discount W of the whole document over the items so that their discounts add up to W, a cent at
    // a time from the last row backwards; a gross value of 0 takes no discount (every row's discount is 0).
    void AplicarDesconto(Currency W);
    // What the items' discounts exceed the wanted discount `W` by, to the cent (negative: what they lack).
    Currency ValidaTotalDesconto(Currency W) const;
    // The amount still to receive of total T over the payments of every company; negative when they exceed it.
    Currency TotalRecebido(Currency T) const;
    // Quantity of the item rows with that product, lot and place.
    double CalculaEstoque(int idProduto, int idLote, int idLocal) const;
    // Sum of the credit rows' values.
    Currency Totaliza_Credito() const;
    // Payment rows of one company, in order.
    QVector<TParcelaVenda *> parcelasDaEmpresa(int idEmpresa);
    // Renumbers `ordem` in the item order.
    void Muda_Valor_Ordenacao();
};
