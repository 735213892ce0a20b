/*
 * Registers factories for the schedule's windows under string names, so that a window is built
 * only when its factory runs with a parent. The module itself is registered first, then the hook
 * that changes a booking's time, then the factories; one of them may answer with a null window,
 * which its caller has to expect.
 */
#include "scheduling/uJanelasAgenda.h"

#include "core/uJanelas.h"
#include "core/catalogues/uConstantes.h"
#include "core/catalogues/uPermissao.h"
#include "core/uRotinas.h"
#include "scheduling/uAgendaRelatorios.h"
#include "scheduling/unAgenda.h"
#include "scheduling/unAgendaAcompanhamento.h"
#include "scheduling/unAgendaCheckin.h"
#include "scheduling/unAgendaControleDeReservas.h"
#include "scheduling/unAgendaSemanal.h"
#include "scheduling/unAgendaTrocarHorario.h"

void RegistraJanelasAgenda()
{
    RegistraModuloAgenda();
    // The reservations control moves a booking to another date through the check-in's window.
    TdfmAgendaControleDeReservas::TrocaHorario() = [](QWidget *pai, int idAgenda) {
        // The booking is set on the window before AbreDia, which takes no argument. exec blocks
        // until the window closes, and only an accepted close gives true.
        TdfmAgendaTrocarHorario t(pai);
        t.id_agenda = idAgenda;
        t.AbreDia();
        return t.exec() == QDialog::Accepted;
    };
    RegistraJanela(QStringLiteral("TdfmAgenda"), [](QWidget *p) { return new TdfmAgenda(p); });
    RegistraJanela(QStringLiteral("TdfmAgendaCheckin"), [](QWidget *p) { return new TdfmAgendaCheckin(p); });
    // The menu item asks nothing; the window itself needs its permission.
    RegistraJanela(QStringLiteral("TdfmAgendaAcompanhamentoAnimais"), [](QWidget *p) -> QWidget * {
        if (!PermissaoConcedida(PERM_AGENDA_ACOMPANHAMENTO_ABRIR))
            return nullptr;
        return new TdfmAgendaAcompanhamentoAnimais(p);
    });
    RegistraJanela(QStringLiteral("TdfmAgendaCheckout"), [](QWidget *p) { return new TdfmAgendaCheckout(p); });
    RegistraJanela(QStringLiteral("TdfmAgendaGerencial"), [](QWidget *p) { return new TdfmAgendaGerencial(p); });
    RegistraJanela(QStringLiteral("TfrmAgendaSemanal"), [](QWidget *p) { return new TfrmAgendaSemanal(p); });
}
