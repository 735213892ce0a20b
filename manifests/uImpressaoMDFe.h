// uImpressaoMDFe: the DAMDFE print of the MDF-e data module over the report component, and the module's sending
// routines on the monitor's queue.
#pragma once

#include "manifests/unDmMDFE.h"

#include <functional>

class QPrinter;
class TEnviosProgramados;

// Prints the MDF-e the engine holds with report 88's template: preview and printer set-up in the main program;
// unattended, straight to `dispositivo` (a PDF printer) or the default printer with the copies asked.
void ImprimeDAMDFe(pmdfe::TZOVaMDFe &motor, const TImpressaoMdfe &pedido, QPrinter *dispositivo = nullptr);

// The text of the monitor's status line for an MDF-e engine status; "Parado" for idle and any status not listed.
QString TextoStatusMDFe(int status);

// The monitor's MDF-e routines and developer tests through `dm` and its engine: their log lines and the engine's
// to `log`, the developer lines to `logDebug`, the engine's status texts to `status`; the status service
// configures the engine for company 1.
void LigaEnviosMDFe(TEnviosProgramados &envios, TDmMDFE &dm, std::function<void(const QString &)> log,
                    std::function<void(const QString &)> logDebug, std::function<void(const QString &)> status = {});
