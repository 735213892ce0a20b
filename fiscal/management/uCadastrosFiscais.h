// uCadastrosFiscais: registration of the numbering series, operation natures and fiscal operations windows, and
// what the two registers share.
#pragma once

#include <functional>

class TDBConnection;

void RegistraJanelasCadastrosFiscais();

// Runs the statements in one transaction of the main connection and commits it; a failure rolls it back and shows
// "Houve uma inconsistência durante o processo. Mensagem: " with the error's text. True when committed.
bool GravaNaTransacao(const std::function<void(TDBConnection &)> &passos);
