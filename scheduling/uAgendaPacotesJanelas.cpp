// uAgendaPacotesJanelas: the slot and package side's windows under the menu table's classes.
#include "scheduling/uAgendaPacotesJanelas.h"

#include "core/uJanelas.h"
#include "scheduling/unAgendaControleDeReservas.h"
#include "scheduling/unAgendaCriacaoHorarios.h"
#include "scheduling/unAgendaDocumentosSemLancamento.h"
#include "scheduling/unAgendaServicos.h"
#include "scheduling/unLancamentoAvulsoHorario.h"

// Ties each class name to a lambda that builds the window under the given parent; no window is
// created by the registration itself. The name is plain text that the compiler does not compare
// with the class in the lambda, so a rename has to change both. A window built with a parent is
// deleted by that parent, as usual in Qt.
void RegistraJanelasAgendaPacotes()
{
    RegistraJanela(QStringLiteral("TdfmAgendaCriacaoHorarios"),
                   [](QWidget *parent) { return new TdfmAgendaCriacaoHorarios(parent); });
    RegistraJanela(QStringLiteral("TdfmAgendaDocumentosSemLancamento"),
                   [](QWidget *parent) { return new TdfmAgendaDocumentosSemLancamento(parent); });
    RegistraJanela(QStringLiteral("TdfmLancamentoAvulsoHorario"),
                   [](QWidget *parent) { return new TdfmLancamentoAvulsoHorario(parent); });
    RegistraJanela(QStringLiteral("TdfmAgendaControleDeReservas"),
                   [](QWidget *parent) { return new TdfmAgendaControleDeReservas(parent); });
    RegistraJanela(QStringLiteral("TdfmAgendaServicos"),
                   [](QWidget *parent) { return new TdfmAgendaServicos(parent); });
}
