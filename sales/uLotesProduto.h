// uLotesProduto: the lots of a product as the lot choice of the counter sale and the stock history by lot list
// them, each with its physical balance at a stock place. Reads only, on the main connection.
#pragma once

#include "core/data/DBConnection.h"

namespace LotesProduto
{
// The active lots of the product moved in the company's places: lot, lot number, expiry, place id, place name and
// balance, by place and then newest lot first.
TDBResult MovidosNaEmpresa(int idProduto, int idEmpresa);
// The product's active lots at every stock place of every company, newest lot first: lot, the number of the first
// NF-e of its entry document (0 without one), CFOP, batch, lot number, expiry, manufacturer, manufacture date,
// active flag, place name, company, physical balance and place id.
TDBResult AtivosPorLocal(int idProduto);
} // namespace LotesProduto
