// uDadosRelatoriosEstoque: the queries of the stock report windows (stock view, its exits to customers, purchase
// suggestion and sales follow-up), every chosen id and date a bound value.
#pragma once

#include "core/data/DBConnection.h"

#include <QDate>
#include <QString>
#include <QVector>

// The ids each type of the filter list chose (an empty list restricts nothing) and the period, its final day
// counted whole.
struct TFiltroRelatorioEstoque
{
    QVector<int> empresas, produtos, fornecedores, grupos, marcas;
    QDate inicio, fim;
};

// Every product with movements and its plain balances, reversals included (id, pro_codigo, pro_descricao,
// est_fisico, est_fiscal), by description; the period does not apply.
TDBResult SaldosEstoque(const QVector<int> &produtos);
// The exits of product :pro to customers between :ini and :fim by customer, physical (sale documents) and fiscal
// (NF-e); :lote restricts them to one batch, 0 takes every batch. The texts feed the printed stock view too.
QString SqlSaidasFisicas();
QString SqlSaidasFiscais();
TDBResult SaidasFisicas(int idProduto, int idLote, const QDate &inicio, const QDate &fim);
TDBResult SaidasFiscais(int idProduto, int idLote, const QDate &inicio, const QDate &fim);

// The purchase suggestion: per product and stock place, the place's balance and the quantities bought and sold in
// the period; optionally only products below their minimum and only active ones.
TDBResult SugestaoCompras(const TFiltroRelatorioEstoque &f, bool abaixoMinimo, bool somenteAtivos);

// What the sales follow-up adds up by.
enum TAgrupamentoVendas
{
    avProduto,
    avMarca,
    avGrupo
};
// The sales of operation 1 not cancelled in the period, per product, brand or group: id, descricao, qtdvendida,
// valorcusto, valorvenda, valorlucro (each to the cent, half away from zero, the profit their difference) and margem
// (percent of the sale over the exact sums, 0 for a sale value of 0).
TDBResult AcompanhamentoVendas(const TFiltroRelatorioEstoque &f, TAgrupamentoVendas agrupamento, bool somenteServicos);

// The fiscal movement of the period as fn_movimento_fiscal gives it, every column.
TDBResult MovimentoFiscal(const QDate &inicio, const QDate &fim);
