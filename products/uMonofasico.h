// uMonofasico: the group of an item in the single-phase PIS/COFINS listing, from its NCM alone.
//
// "MONOFASICO" takes the medicines (headings 3001, 3003 and 3004 except 30039056 and 30049046, the listed
// prefixes of 3002 and 3006 and six listed codes) and the perfumery and toiletry items (headings 3303 to 3307 and
// 34011190, 34012010, 96032100), after Law 10.147/2000, art. 1; every other item, an NCM missing from the register
// included, is "GERAL". The heading is read from the code itself, so no item falls outside both groups.
#pragma once

#include <QString>

// `ncm` as typed on the item (digits; fewer than eight are taken with leading zeros).
QString GrupoMonofasico(const QString &ncm);
