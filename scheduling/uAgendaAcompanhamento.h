// uAgendaAcompanhamento: the follow-up, the check-out and the overview of the schedule apart from their windows.
// Each write is one transaction on the connection given (begun when none is open), committed at its end; a failure
// rolls back and leaves as EDatabaseError.
#pragma once

#include "core/data/DBConnection.h"

#include <QDate>
#include <QDateTime>
#include <QVector>

// Slots in state 1 with an animal, their creating user and a sold item, checked in on `dia` (from `dia` on when
// it is `hoje`).
TDBResult ListaAcompanhamento(TDBConnection &c, const QDate &dia, const QDate &hoje);

struct TServicosPet
{
    int idAgendaPet = 0;
    bool tosa = false, secagem = false, banho = false;
    bool tosaRealizada = false, secagemRealizada = false, banhoRealizado = false;
    bool ligacao = false;
    int pessoaTosa = 0, pessoaSecagem = 0, pessoaBanho = 0; // 0: nobody
};
void GravaServicos(TDBConnection &c, const TServicosPet &s);
// State 2 and the finishing time, for each slot still in execution; the others are passed over. Returns the number
// marked.
int MarcaProntos(TDBConnection &c, const QVector<int> &ids, const QDateTime &agora);

// Slots in state 2 with an animal, any date, by priority descending, time, sequence and products.
TDBResult ListaCheckout(TDBConnection &c);
// The refusal for `marcados` ticked rows, empty when exactly one.
QString RecusaCheckout(int marcados);
// State 4, the collector's identification (trimmed, possibly empty) and the check-out time. False, with nothing
// written, when the slot is no longer ready (handed over at another desk).
bool RealizaCheckout(TDBConnection &c, int id, const QString &identificacao, const QDateTime &agora);
void GravaLigacao(TDBConnection &c, int idAgendaPet, bool ligacao);

// One slot with every column the lists above show (the check-in ticket).
TDBResult LeHorarioAcompanhamento(TDBConnection &c, int id);

// The overview: slots starting from `inicial` to `final` whose stored state is one of `estados`; none ticked lists
// nothing.
TDBResult ListaGerencial(TDBConnection &c, const QDate &inicial, const QDate &final, const QVector<int> &estados);
