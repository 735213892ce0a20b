// uImpressaoMDFe: the DAMDFE print of the MDF-e data module over the report component, and the module's sending
// routines on the monitor's queue.
#pragma once

#include "fiscal/documents/unDmMDFE.h"

#include <functional>

class QPrinter;
class TEnviosProgramados;

// Prints the MDF-e the engine holds with report 88's template: preview and printer set-up in the main program;
// unattended, straight to `dispositivo` (a PDF printer) or the default printer with the copies asked.
void ImprimeDAMDFe(pmdfe::TZOVaMDFe &motor, const TImpressaoMdfe &pedido, QPrinter *dispositivo = nullptr);

// The monitor's MDF-e routines through `dm` and its engine, their log lines to `log` and `logDebug`; the status
// service configures the engine for company 1.
void LigaEnviosMDFe(TEnviosProgramados &envios, TDmMDFE &dm, std::function<void(const QString &)> log,
                    std::function<void(const QString &)> logDebug);
