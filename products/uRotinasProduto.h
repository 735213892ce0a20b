// uRotinasProduto: the data repair that merges duplicate products, beside the product merge it runs.
#pragma once

#include "core/data/DBConnection.h"

#include <functional>

// Products that share a real barcode (neither empty nor "SEM GTIN") are merged, group by group, into the most
// recent of them (the highest id), every reference of the others moving to it, in one transaction on `c`: a
// failure anywhere leaves every product as it was. `progresso` hears (position, maximum) per group.
void AgrupaProdutosEanRepetida(TDBConnection &c, const std::function<void(int, int)> &progresso = {});
