#include "scheduling/uJanelasAgenda.h"

#include "core/uJanelas.h"
#include "scheduling/unAgenda.h"
#include "scheduling/unAgendaCheckin.h"
#include "scheduling/unAgendaSemanal.h"

void RegistraJanelasAgenda()
{
    RegistraJanela(QStringLiteral("TdfmAgenda"), [](QWidget *p) { return new TdfmAgenda(p); });
    RegistraJanela(QStringLiteral("TdfmAgendaCheckin"), [](QWidget *p) { return new TdfmAgendaCheckin(p); });
    RegistraJanela(QStringLiteral("TfrmAgendaSemanal"), [](QWidget *p) { return new TfrmAgendaSemanal(p); });
}
