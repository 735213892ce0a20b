// uAutorizacaoVenda: the counter sale's saved item lists as the authorisation window reads them: the lists, and
// the profit and margin of their rows, apart from the window.
//
// Profit of a row: its total less quantity × average cost, over the full (possibly fractional) quantity, the cost
// exact to four decimals and the profit shown rounded to the cent only at the end. Margin:
// (1 − cost ÷ total) × 100, and 0 where the total is 0, as no share of nothing can be formed.
#pragma once

#include "sales/uVenda.h"

#include <QDate>
#include <QDateTime>
#include <QString>
#include <QVector>

struct TListaSalva
{
    int id = 0;
    QString arq_nome_tela, arq_nome_componente, arq_nome;
    QDateTime arq_data_hora;
};

// The `arquivo` rows of type 6, newest first; `desde` valid keeps those of that day or later.
QVector<TListaSalva> ListasSalvas(const QDate &desde);

Currency CustoItem(const TItemVenda &i);
Currency LucroItem(const TItemVenda &i);
double MargemItem(const TItemVenda &i);
// The margin of the whole list: the rows' cost over the rows' total.
double MargemTotal(const QVector<TItemVenda> &itens);
