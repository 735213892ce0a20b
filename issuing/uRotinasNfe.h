// uRotinasNfe: the data repair that takes the exit date and time of issued NF-e from their stored XML, and the
// state of a generated document as the clerk reads it.
#pragma once

#include "core/data/DBConnection.h"

#include <QDateTime>

#include <functional>

// Every NF-e with a stored XML whose exit date, read from that XML, differs from the stored one gets the XML's
// exit date and time; one of the same date keeps its stored time. An XML without an exit date changes nothing.
// One transaction on `c`: a failure leaves every row as it was. `progresso` hears (position, maximum).
void CorrigeSaidaNfeXml(TDBConnection &c, const std::function<void(int, int)> &progresso = {});

// The model, number and state of a generated document ("NFC-e nº 3 na fila para envio"); empty when there is no
// such document.
QString SituacaoNfe(TDBConnection &c, qint64 id_nfe);
// The database server's present moment as a clock of the issuer's state shows it (`uf`, its abbreviation): the
// fiscal dates and times of a document, whatever zone the server or the workstation runs in.
QDateTime HoraDoServidorNoEstado(TDBConnection &c, const QString &uf);
