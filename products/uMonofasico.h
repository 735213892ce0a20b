// uMonofasico: the single-phase PIS/COFINS listing: the group of an item from its NCM alone, and the items of the
// period read from the stored NF-e.
//
// "MONOFASICO" takes the medicines (headings 3001, 3003 and 3004 except 30039056 and 30049046, the listed
// prefixes of 3002 and 3006 and six listed codes) and the perfumery and toiletry items (headings 3303 to 3307 and
// 34011190, 34012010, 96032100), after Law 10.147/2000, art. 1; every other item, an NCM missing from the register
// included, is "GERAL". The heading is read from the code itself, so no item falls outside both groups.
#pragma once

#include "base/Currency.h"
#include "base/Decimal.h"

#include <QDate>
#include <QString>
#include <QVector>

// `ncm` as typed on the item (digits; fewer than eight are taken with leading zeros).
QString GrupoMonofasico(const QString &ncm);

struct TItemMonofasico
{
    QString grupo, cprod, xprod, ncm, ncmDescricao, cfop;
    TDecimal vuncom; // the unit value with its ten decimals
    Currency voutro, vfrete, vipi, vicmsst, vdesc, total;
};
// The items of authorised documents issued in the period (entries of operations 5 and 6 left out), identical items
// merged with their totals summed, "MONOFASICO" before "GERAL"; on the auxiliary connection. Raises on a failed
// query.
QVector<TItemMonofasico> ItensMonofasicos(const QDate &inicio, const QDate &fim);
// The same items summed by group, NCM and CFOP, in the order of their first appearance.
QVector<TItemMonofasico> AgrupaMonofasicos(const QVector<TItemMonofasico> &itens);
