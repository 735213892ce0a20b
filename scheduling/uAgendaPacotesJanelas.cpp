// uAgendaPacotesJanelas: the slot and package side's windows under the menu table's classes.
#include "scheduling/uAgendaPacotesJanelas.h"

#include "core/uJanelas.h"
#include "scheduling/unAgendaServicos.h"

void RegistraJanelasAgendaPacotes()
{
    RegistraJanela(QStringLiteral("TdfmAgendaServicos"),
                   [](QWidget *parent) { return new TdfmAgendaServicos(parent); });
}
