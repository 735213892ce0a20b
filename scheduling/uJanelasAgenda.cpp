#include "scheduling/uJanelasAgenda.h"

#include "core/uJanelas.h"
#include "scheduling/unAgendaSemanal.h"

void RegistraJanelasAgenda()
{
    RegistraJanela(QStringLiteral("TfrmAgendaSemanal"), [](QWidget *p) { return new TfrmAgendaSemanal(p); });
}
