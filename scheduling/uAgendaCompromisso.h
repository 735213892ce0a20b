// uAgendaCompromisso: the calendar's appointments as its windows read and write them, apart from the widgets.
#pragma once

#include "core/data/DBConnection.h"

#include <QColor>
#include <QDateTime>
#include <QString>
#include <QVariant>

#include <optional>

struct TCompromisso
{
    int id = 0; // 0: a new row
    int tipo = 0;
    int funcionario = 0;
    int endereco = 0;
    int animal = 0;
    int produto = 0;
    QString descricao;
    QString detalhes;
    QDateTime inicio;
    QColor cor;
    bool jaExecutado = false;
    QVariant estado; // as stored (null for a new row)
    QVariant corGravada;
    int usuario = 0;
};

// The appointment `id` as stored; nullopt when there is none.
std::optional<TCompromisso> LeCompromisso(TDBConnection &c, int id);
// Writes the row in one transaction of `c` (a new one gets its id) and commits; the text fields lose their
// accents; end, reminder, options, colour, state and resource follow the booking rules. Returns the id.
int GravaCompromisso(TDBConnection &c, TCompromisso &compromisso);
// The calendar's status menu on one event: the state and the colour that goes with it.
void MudaEstadoCompromisso(TDBConnection &c, int id, int estado);
// The calendar's events: rows whose type is an item of lookup table 13, captioned "Pessoa : " + the customer.
TDBResult EventosAgenda(TDBConnection &c);
