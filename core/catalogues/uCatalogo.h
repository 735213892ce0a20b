// uCatalogo: the transaction in which a catalogue is registered.
#pragma once

#include <functional>

class TDBConnection;

// Commits what the auxiliary connection holds, reconnects it with the main connection's account and runs `escreve`
// in one transaction: all rows, then the version; any failure rolls the whole registration back and is raised.
void RegistraCatalogo(const std::function<void(TDBConnection *)> &escreve);
