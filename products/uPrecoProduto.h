// uPrecoProduto: the price formulas of the product windows, written once: the final cost from a base cost and the
// cost percentages, the sale prices from a margin, the share of a price that is not cost, and the percentage
// adjustment of list prices.
//
// Money is rounded with fRound (half away from zero): the final cost to four decimals, prices from a margin to
// two. Prices are Currency; the adjustment keeps four decimals (half away from zero), as the database does.
#pragma once

#include "base/Currency.h"

#include <QString>

#include <optional>

// The cost percentages of a product (produto_custo), each a plain percentage (10 for 10 %).
struct TPercentuaisCusto
{
    double ipi = 0, icms = 0, icmsSt = 0, frete = 0, despesas = 0, simples = 0, pis = 0, cofins = 0;
};

// base × (1 + p/100) for every percentage, ICMS only when `comIcms` (parameter 102); four decimals.
double CustoFinal(double base, const TPercentuaisCusto &p, bool comIcms);

struct TPrecosVenda
{
    Currency prazo, vista;
};
// Margin m ≠ 0: term price = fRound((1 + m/100) × cost, 2), cash price = fRound(term − 5 % of term, 2); margin 0:
// both are the final cost.
TPrecosVenda PrecosPelaMargem(Currency custoFinal, double margem);

// The share label of a price: empty when the final cost is not above 0 (the label keeps its text), "0 %" for a
// price not above 0, else (1 − cost/price) × 100 truncated to two decimals, followed by " %".
std::optional<QString> TextoMargemVenda(Currency custoFinal, Currency preco);

enum class TOperacaoAjuste
{
    Reduzir,
    Manter,
    Acrescentar
};
// One final field of the adjustment: "Manter" gives the start value, "Acrescentar" adds p % of it, "Reduzir"
// takes p % of it away (p % of the start value rounded once, half away from zero, to four decimals). The caller
// skips a row whose start value is not above 0.
Currency AjustaPreco(Currency atual, Currency inicio, TOperacaoAjuste op, Currency percentual);
