// uAgendaCheckin: the reception desk's rules apart from its window: the day list, the check-in of one sold slot,
// its undoing, and the moves of a slot among its parallel slots. Each write is one transaction on the connection
// given (begun when none is open), committed at its end; a failure rolls back and leaves as EDatabaseError.
#pragma once

#include "core/data/DBConnection.h"

#include <QDateTime>
#include <QString>
#include <QVector>

#include <optional>

// The slots of `dia` that are open (null included) or reserved and name their creating user, by priority
// descending, time, sequence, groups and products; with the columns the check-in list shows.
TDBResult ListaCheckin(TDBConnection &c, const QDate &dia);
// Slots in state 1 that name an animal, any date.
TDBResult ListaRecentes(TDBConnection &c);
// The services offered one by one at the check-in (columns id, ser_age_descricao), by name.
TDBResult ServicosIndividuais(TDBConnection &c);

// The refusal of a check-in over the ticked rows (their `id_documento`, null when the slot holds no sold item), or
// an empty text when it may go on.
QString RecusaCheckin(const QVector<QVariant> &documentosMarcados);
// The delivery time proposed at check-in: the one set, unless empty or midnight; then `agora` plus two hours.
QTime HoraEntregaProposta(const QVariant &horaAtual, const QDateTime &agora);

struct TDadosCheckin
{
    int idAgenda = 0;
    int idServico = 0; // the chosen individual service
    QString observacaoVeterinario, pertences, observacao;
    QTime horaEntrega;
    QDateTime agora; // the check-in time
};
// State 1 and the slot's animal row with the service's ordered clipping (drying goes with clipping) and bath. A
// slot that already has its animal row keeps it, updated, so that it is never listed twice. False, with nothing
// written, when the slot is no longer open (another desk checked it in first).
bool RealizaCheckin(TDBConnection &c, const TDadosCheckin &d);
// State 0 and the animal rows deleted, for each slot still in execution; the others are passed over. Returns the
// number undone.
int DesfazCheckin(TDBConnection &c, const QVector<int> &ids);
void GravaPrioridade(TDBConnection &c, int id, int prioridade);
void GravaObservacao(TDBConnection &c, int id, const QString &observacao, const QString &detalhe);

// "Alterar Hora": the slot to `hora` of its day with `sequencia`; when that lane is taken there, the lanes from it
// on move up by one; the end to `fim` of the end's day.
void AlteraHoraCheckin(TDBConnection &c, int id, const QTime &hora, const QTime &fim, int sequencia);
// The arrows: the slot moves one lane up (`subir`) or down among the slots of its start, trading with the first
// slot in that lane. A raise from lane 0 does nothing.
void MoveSequenciaCheckin(TDBConnection &c, int id, bool subir);

// "Puxar Horário": the weight of the ticked rows (states and animals as stored): a free slot 1, an open slot with
// an animal 2, any other 1; only a total of 1 may go on. The refusal, or an empty text.
QString RecusaPuxar(const QVector<std::pair<QVariant, QVariant>> &estadoEAnimal);
// The animal's slots open (null included) or reserved that hold a sold item, any date, by date and time.
TDBResult ListaSelecaoCheckin(TDBConnection &c, int animal);
// The person's animals to choose from (columns id, pes_pro_nome), by name.
TDBResult AnimaisDaPessoa(TDBConnection &c, int pessoa);
// The free slot takes the booking's start and end, the booking the free slot's; sequences, priorities and groups
// stay.
void PuxaHorario(TDBConnection &c, int livre, int marcacao);
// "Alterar Data": the candidates of `dia` for `marcacao`: open (null included), no sold item, not itself.
TDBResult ListaTrocaHorario(TDBConnection &c, int marcacao, const QDate &dia);
// The booking and the candidate exchange start, end, sequence and priority (as stored now); the candidate's
// allowed groups go to the booking.
void TrocaHorario(TDBConnection &c, int marcacao, int candidato);
