// uAgendaSemanal: what the weekly board does to the slots, apart from its window.
//
// The board shows either a calendar week (ISO 8601 year, week and weekday, Monday = 1) or the fixed week, the
// rows dated 1 to 7 January 2001. The marks of a slot (check-in, check-out, call, ready, priority, time, data)
// are committed one by one on the connection given; creating a slot, a time change, the ordering and the copy
// of the fixed week are one transaction each, so that a failure halfway leaves the day as it was.
#pragma once

#include "core/data/DBConnection.h"

#include <QDate>
#include <QDateTime>
#include <QString>
#include <QTime>

#include <functional>
#include <optional>

namespace AgendaSemanal
{
// Number of ISO weeks of `ano`: 52 or 53.
int SemanasISO(int ano);
// The date of weekday `dia` (1 Monday .. 7 Sunday) of ISO week `semana` of `ano`.
QDate DataDaSemana(int ano, int semana, int dia);
// The date of weekday `dia` in the fixed week: `dia` January 2001.
QDate DataFixa(int dia);
// "Segunda-Feira" .. "Domingo" (captions of the day columns) and "SEGUNDA-FEIRA" .. "DOMINGO".
QString NomeDia(int dia);
QString NomeDiaMaiusculo(int dia);
// Label of a state on the board: 0 or null empty, 1 "Em Execução", 2 "Pronto", 3 "Reservado".
QString RotuloEstado(const QVariant &estado);
} // namespace AgendaSemanal

// One slot as the board lists it.
struct TSlotSemanal
{
    int id = 0;
    QDateTime inicio;
    int sequencia = 0;
};

// The data page of one slot: what GravaDados writes, with the slot's start and the person of its address.
struct TDadosSlot
{
    QString texto; // age_caption: "animal(owner)"
    int animal = 0, endereco = 0, pessoa = 0;
    bool buscar = false;
    QString obs;
    QDateTime inicio;
};

class TAgendaSemanal
{
public:
    // `conexao` takes every write; `usuario` is the logged-in user the new slots carry.
    TAgendaSemanal(TDBConnection *conexao, int usuario) : fConn(conexao), fUsuario(usuario) {}

    // The slots of one date with all columns, `hora`, and what the detail list shows; ordered by start,
    // sequence and id.
    TDBResult Dia(const QDate &data);
    TDBResult DiaDetalhe(const QDate &data);

    // A new empty slot at `inicio` when the day has a current slot, otherwise at 07:00 of `dia`; its sequence
    // is the next one at that exact start. Returns its id.
    int NovoHorarioVazio(const QDate &dia, const std::optional<QDateTime> &inicioAtual);
    // Deletes the slot row; a slot that still has child rows is refused by the database (the error goes up).
    void ApagaHorario(int id);

    // Check-in / check-out at the slot's date and `hora`; no `hora` (the dialog cancelled) leaves it empty.
    void MarcaCheckin(int id, const std::optional<QTime> &hora);
    void MarcaCheckout(int id, const std::optional<QTime> &hora);
    void Ligou(int id);
    // Toggles between 2 and null (not 0).
    void Pronto(int id);
    void Prioridade(int id);
    // Moves the slot to `hora` of its date with sequence 1; slots already at that start with sequence 1 or more
    // move up by one, so no two slots share start and sequence.
    void MudaHora(int id, const QTime &hora);
    // "Ordenação dos Horários": `descer` moves down, otherwise up; `fixa` the fixed week's rule. False when
    // nothing changed (no neighbour, or the target hour would be 0).
    bool Ordena(int id, bool descer, bool fixa);
    // "Salvar" of the data page; 0 ids store null.
    void GravaDados(int id, int animal, bool buscar, const QString &texto, const QString &obs, int endereco);
    // What the data page shows of the slot; nullopt when it is gone. Null ids read as 0.
    std::optional<TDadosSlot> LeDados(int id);
    // The person's name, empty when there is none.
    QString NomePessoa(int pessoa);
    // Deletes every slot of the seven dates of the week (children first) and copies the fixed week onto it.
    // `apagada` runs once the week's rows are deleted, before the template's are copied in.
    void CopiaFixaParaSemana(int ano, int semana, const std::function<void()> &apagada = {});

    // The slots of one date in the board's order.
    QVector<TSlotSemanal> Slots(const QDate &data);

private:
    void garantePet(int id);

    TDBConnection *fConn;
    int fUsuario;
};
