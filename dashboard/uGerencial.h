// uGerencial: the figures and period lists of the management dashboard, computed apart from its window.
#pragma once

#include "base/Currency.h"
#include "core/data/DBConnection.h"

#include <QMetaType>
#include <QString>

// A text figure: its first row, and every tied row for the hint.
struct TFiguraGerencial
{
    QString texto;
    QString dica;
    bool vazia() const { return texto.isEmpty(); }
};

struct TResultadosGerencial
{
    Currency totPag, totRec, vendaMaior, vendaMenor, estoqueCustoFornecedor, estoqueCustoFinal;
    TFiguraGerencial produtoMaisVende, produtoMenosVende, produtoMaisCaro, produtoMaisBarato, produtoEstoqueMaior,
        produtoEstoqueMenor, vendedorMaisVende, vendedorMenosVende, clienteMaisCompra, clienteMenosCompra,
        clienteMaisAntigo, clienteMaisNovo;
    int backend = 0; // the server process of the connection that computed them
};
Q_DECLARE_METATYPE(TResultadosGerencial)

// The all-time figures over `c`; raises on a failure.
TResultadosGerencial getResultados(TDBConnection &c);

// The period lists of the dashboard, each with the parameters :dataemis_ini and :dateemis_fim: sales and purchases
// by payment type and month by month, and the ABC curves of products and sellers by value, profit and quantity.
struct TConsultasPeriodoGerencial
{
    QString vendasPorTipo, comprasPorTipo, vendasMes, comprasMes;
    QString produtoValor, produtoLucro, produtoQuantidade;
    QString vendedorValor, vendedorLucro, vendedorQuantidade;
};
TConsultasPeriodoGerencial ConsultasPeriodoGerencial();
