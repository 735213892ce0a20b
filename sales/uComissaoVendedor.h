// uComissaoVendedor: seller commissions over a period, apart from their window. A sale counts once for each of
// its sellers, in full; the values follow the sale's receivables:
//   valorv  paid capital of its cash receivables (payment type other than 2) settled in the period,
//   valorp  value of its on-account receivables (type 2) issued in the period,
//   valorr  paid capital of its on-account receivables settled in the period,
// each shared among the sale's items by their part of the total (rounded to 2 decimals per item), so that a
// product group keeps only its items' share. Cost and totals cover the sales emitted in the period.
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
