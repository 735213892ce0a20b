// uItemEntrada: one item of a goods entry, whatever its source (a supplier's XML or typed by hand), as the entry
// keeps it and as products reads it when the entry is saved (uEfeitosEntrada).
#pragma once

#include "base/Currency.h"
#include "base/Decimal.h"

#include <QString>

struct TItemEntrada
{
    int ORDEM = 0;
    QString CODIGO, CEAN, CODIGO_FABRICANTE, PRODUTO, UNIDADE, UNIDADE_MEDIDA_ORIGINAL, NCM, CST, CFOP, CFOP_ORIGEM;
    double QUANTIDADE = 0;
    TDecimal VALOR_UNITARIO; // kept to the ten decimals the item's gross unit price column holds
    double DESCONTO_PORC = 0;
    Currency DESCONTO_RS, VPROD;
    double VREDBCICMS = 0, ALIQUOTAICMS = 0, VREDBCICMSST = 0, ALIQUOTAICMSST = 0, ALIQUOTAIPI = 0;
    Currency BCICMS, VICMS, BCICMS_SUBSTITUICA, VLICMS_SUBSTITUICAO, BCIPI, VIPI, VFRETE, VSEGURO, VOUTRO;
    bool CADASTRO_AUTO = false;
    int ID_PRODUTO = 0, ID_UNIDADE = 0;
    bool LOTE = false, REGRA = false, CONSUMO = false, TOTALIZA = true;
    double QUANTIDADE_CONVERTIDA = 1;
    QString PARTIDA, VALIDADE, DATA_FABRICACAO, FABRICANTE;
    double MARGEM_LUCRO = 0;
    Currency VENDA_VISTA, VENDA_PRAZO;
    int ID_GRUPO = 0, ID_MARCA = 0;
    // Cost percentages of the product (IPI, ICMS, ICMS ST, freight, expenses, outgoing ICMS, Simples, PIS, COFINS).
    double IMPOSTO_IPI = 0, IMPOSTO_ICMS = 0, IMPOSTO_ICMS_ST = 0, IMPOSTO_FRETE = 0, IMPOSTO_DESPESA = 0;
    double ICMS_SAIDA = 0, IMPOSTO_SIMPLES = 0, IMPOSTO_PIS = 0, IMPOSTO_COFINS = 0;
    QString MARCA, DESCRICAO_GRUPO, DESCRICAO_MARCA;
};
