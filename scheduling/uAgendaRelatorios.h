// uAgendaRelatorios: the schedule's reports 44 (check-in ticket), 45 (follow-up), 46 (daily list), 59 (slots of
// the day) and 60 (a day of the board or of the overview): the data each template reads, from the report's
// variables, and the templates the program carries.
#pragma once

#include <QByteArray>
#include <QDate>
#include <QMap>
#include <QVariantMap>

class TReport;
class TReportStore;

void RegistraRelatoriosAgenda(TReportStore &store);
QMap<int, QByteArray> ModelosAgenda();
// Registers the providers and delivers the templates once the user is logged in.
void RegistraModuloAgenda();
// Prepares report `id` with `variaveis` through the report service (its permission check included) and shows the
// preview; false when the service refused.
bool ImprimeRelatorioAgenda(int id, const QVariantMap &variaveis);
