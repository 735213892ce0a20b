// uRelatoriosEntrada: the entry listing of the report browser (report 20) and its delivered template.
#pragma once

#include <QByteArray>
#include <QMap>

// The templates delivered with the purchases reports, by report number.
QMap<int, QByteArray> ModelosEntrada();
// After the login: registers the listing with the report service and delivers its template where the row holds none.
void RegistraRelatoriosEntrada();
