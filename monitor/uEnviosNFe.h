// uEnviosNFe: KivoMonitor's sending routines over the NF-e issuing module (its engine, its configuration and its
// sending routines), with the engine's log lines and status texts shown in the monitor's window.
#pragma once

#include "monitor/uEnviosMonitor.h"

#include <QString>
#include <QStringList>

#include <functional>

class TDmNfe;

// The text of the status line for an engine status; "Parado" for idle and any status not listed.
QString TextoStatusNFe(int status);

// The NF-e status service with the engine configured for document `idNfe` and company `empresa` (-1: the
// document's own, which asks when its environment differs from the company's).
TStatusSefaz StatusServicoNFe(TDmNfe &dm, int idNfe, int empresa);

// Sets the NF-e routines of `envios` to `dm`'s. `log` receives the communication log lines (Log of each routine,
// the engine's log), `logDebug` the developer log's, `status` the engine's status texts.
void LigaEnviosNFe(TEnviosProgramados &envios, TDmNfe &dm, std::function<void(const QString &)> log,
                   std::function<void(const QString &)> logDebug, std::function<void(const QString &)> status);
