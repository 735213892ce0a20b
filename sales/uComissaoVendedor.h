// uComissaoVendedor: seller commissions over a period, apart from their window. A sale counts once for each of
// its sellers, in full; the values follow the sale's receivables:
//   valorv  paid capital of its cash receivables (payment type other than 2) settled in the period,
//   valorp  value of its on-account receivables (type 2) issued in the period,
//   valorr  paid capital of its on-account receivables settled in the period,
// each shared among the sale's items by their part of the total (rounded to 2 decimals per item), so that a
// product group keeps only its items' share. Cost and totals cover the sales emitted in the period. The
// by-product commission pays each item's share of everything settled in the period at its product's own rate.
//
// The margin view splits cost, totals and margins into cash and on-account sales; see ComissaoMargem.
//
// Two equal lines of one sale are two lines sold: each counts.
#pragma once

#include "base/Currency.h"

#include <QDate>
#include <QString>
#include <QVector>

struct TLinhaComissao
{
    int id_pessoa = 0;
    QString pes_nome;
    Currency valorv, valorp, valorr;
    Currency custototal, doc_total;
    // By product only: the product and its own commission rate (produto_custo.pro_cus_comissao, 0 when none).
    int id_produto = 0;
    QString pro_codigo, pro_descricao;
    double pro_cus_comissao = 0;
    Currency valorComissaoProduto; // Σ share of the settled capital × the product's rate ÷ 100, 4 decimals

    Currency valorrt() const { return valorv + valorr; }
    // 1 - cost / total, as a whole percentage; a total of 0 counts as 1.
    double pctlucro() const;
    Currency comissao(double percentual) const;
    // The product's own rate over valorrt, to 4 decimals.
    Currency comissaoProduto() const;
};

// The sellers' rows ordered by valorv; `idVendedor` 0 = every seller, `idGrupo` 0 or less = every group.
QVector<TLinhaComissao> ComissaoGeral(const QDate &inicial, const QDate &final, int idVendedor, int idGrupo);
// The same values per seller and product, ordered by seller, then product code.
QVector<TLinhaComissao> ComissaoPorProduto(const QDate &inicial, const QDate &final, int idVendedor, int idGrupo);

// `percentual` % of `valor`, exact, rounded half away from zero to `casas` decimals.
Currency ComissaoSobre(Currency valor, double percentual, int casas);

// Percentage margin of a cost over a total, both rounded to 2 decimals; a total of 0 counts as 1.
double MargemComissao(Currency custo, Currency total);

// A row of the margin view: one per seller, or per seller and product group.
struct TLinhaComissaoMargem
{
    int id_pessoa = 0;
    QString pes_nome;
    QString grupo; // "SEM FILTRO" without a group
    Currency valorp, valorv, valorr;
    Currency custototalv, doc_totalv, custototalp, doc_totalp;
    bool porGrupo = false; // the cash-plus-term columns exist only without a group

    Currency valorrt() const { return valorv + valorr; }
    Currency comissao(double percentual) const;
    double pctlucrov() const { return MargemComissao(custototalv, doc_totalv); }
    double pctlucrop() const { return MargemComissao(custototalp, doc_totalp); }
    Currency custototalpv() const { return custototalp.round(2) + custototalv.round(2); }
    Currency totalvendidopv() const { return doc_totalp.round(2) + doc_totalv.round(2); }
    Currency lucro() const { return totalvendidopv() - custototalpv(); }
};

// Without a group (`idGrupo` 0 or less), one row per seller over the sales emitted in the period:
//   valorp  value of its on-account receivables, excluded ones too,
//   valorv  value of its live cash receivables,
//   valorr  capital paid in the period on its on-account receivables, excluded ones too, whatever the sale's date;
// cash cost and total over the period's sales with a settled live cash receivable, term cost and total over
// those with a settled on-account receivable. With a group, one row per seller and group over the items of the
// group's products in the period's sales, each item taking its share of the capital paid at any date:
//   valorp  on live on-account receivables settled by card (statement payment types 3 and 4),
//   valorv  on live cash receivables,
//   valorr  on live on-account receivables with a statement row;
// cash and term cost and totals of the items of sales holding a live cash or on-account receivable. Rows by
// group, then valorv.
QVector<TLinhaComissaoMargem> ComissaoMargem(const QDate &inicial, const QDate &final, int idVendedor, int idGrupo);
