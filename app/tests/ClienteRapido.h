// The people of the road, written by the people register's data module (in a unit of its own: the people register
// and the NF-e model both name an address type TEndereco).
#pragma once

#include <QString>

struct TClienteDaVenda
{
    int pessoa = 0, endereco = 0;
    QString recusa; // the register's refusal, empty when saved
};

// A natural person with CPF and an address in Sao Paulo.
TClienteDaVenda CadastraClienteRapido();

// A seller, an employee of the shop.
TClienteDaVenda CadastraVendedor();
