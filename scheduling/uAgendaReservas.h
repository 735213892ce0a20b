// uAgendaReservas: the reservations control's rules apart from its window: the listing, the release of slots with a
// reason, the change of state, the swap of two slots and the move of an animal's slots to a neighbouring lane.
// Each operation runs in one transaction on the connection given and commits it (inside a transaction of the
// caller, under a savepoint, and the caller commits); a failure rolls back what it began and leaves as
// EDatabaseError.
#pragma once

#include "scheduling/uAgendaRegras.h"

#include <functional>

struct TLinhaReserva
{
    int id = 0;
    QDateTime inicio, fim;
    std::optional<int> estado;
    int sequencia = 0, prioridade = 0;
    std::optional<int> animal;
    QString nomeAnimal, descricaoAnimal, usuario, cliente, grupos, produtos, situacao, observacao, detalhe;
    std::optional<qint64> diasAtraso; // days since the start, once it is reached
    QString recurso, pai;             // the calendar's resource and parent columns
};

// Slots starting from `inicial` to `final` (both days included); `idPessoa` > 0: of that customer; `situacao` >= 0:
// in that state, otherwise open (null included) or reserved. One row per linked item; by date, priority
// descending, time and sequence.
QVector<TLinhaReserva> ListaReservas(TDBConnection &c, const QDate &inicial, const QDate &final, qint64 idPessoa,
                                     int situacao, const QDateTime &agora);

// A slot as the desk saw it when it asked for the release.
struct THorarioVisto
{
    int id = 0;
    QDateTime inicio;
};

enum class TLiberacao
{
    Feita,
    Desfeita,     // the desk declined to cancel a booking with no reservation
    OutraEstacao, // a booking had already been moved by another desk
};

// The release of the slots `vistos` (in that order) with `motivo`: a reservation is cancelled with the reason and a
// free slot takes its place; a booking leaves a free slot at its time and moves onto the animal's next reservation
// from its day on, which is cancelled; with no such reservation `cancelaSemReserva` decides: true cancels the
// booking, false undoes the whole release. Free slots left behind keep the time's product groups. Slots in other
// states are passed over. A booking no longer starting when the desk saw it was released elsewhere: the whole
// release is undone.
TLiberacao LiberaHorarios(TDBConnection &c, const QVector<THorarioVisto> &vistos, const QString &motivo, int idUsuario,
                          const std::function<bool(const QDateTime &inicio)> &cancelaSemReserva);

// What the desk is told when the release met a slot released elsewhere.
QString AvisoLiberadoEmOutraEstacao();

// Sets the state of the slots `ids`.
void AlteraSituacao(TDBConnection &c, const QVector<int> &ids, int estado);

// Swaps the times and lanes of slots `a` and `b`; the group rows stay with the times.
void InverteHorarios(TDBConnection &c, int a, int b);

// Moves the animal's slots at the time of `id`, from its day on, to the lane one lower (`subir`) or one higher; a
// slot found in the target lane at the same start takes the lane left. A raise from lane 1 does nothing.
void AlteraSequenciaAgenda(TDBConnection &c, int id, bool subir);
