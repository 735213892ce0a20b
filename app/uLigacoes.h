// uLigacoes: the program's units joined where one calls another across folders: the counter sale's product
// search, fiscal document and boletos, and the NF-e issuing module's finance routines and questions.
#pragma once

// Registers the NF-e issuing module among the modules created after login and wires the seams of the sale to the
// product search, the issuing module and the finance boletos; registers the schedule's release with the sale
// cancellation.
void LigaModulos();
