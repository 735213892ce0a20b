// uAgendaCompromisso: the calendar's appointments, the booking editor's look-ups and its quick animal register, as
// their windows read and write them, apart from the widgets.
#pragma once

#include "core/data/DBConnection.h"
#include "people/uDmPropriedade.h"

#include <QColor>
#include <QDate>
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
// Deletes the appointment; a row that others still name is refused by the database (the error goes up).
void ExcluiCompromisso(TDBConnection &c, int id);
// The calendar's status menu on one event: the state and the colour that goes with it.
void MudaEstadoCompromisso(TDBConnection &c, int id, int estado);
// The calendar's events: rows whose type is an item of lookup table 13, captioned "Pessoa : " + the customer.
TDBResult EventosAgenda(TDBConnection &c);

// The booking editor's look-ups, as rows of columns id and nome (types: items of lookup table 13).
TDBResult TiposCompromisso(TDBConnection &c);
TDBResult FuncionariosAgenda(TDBConnection &c);
// The customer's animals captioned "name - colour".
TDBResult AnimaisDoCliente(TDBConnection &c, int pessoa);
// The customer of person `id` (or of address `id` when `porEndereco`) with its addresses (id_endereco), never a
// blocked one: columns id, pes_nome, pes_cnpj, pes_cpf, pes_tipo_pessoa, id_endereco.
TDBResult LocalizaClienteAgenda(TDBConnection &c, int id, bool porEndereco);
// The schedule package (a product with a period of days) of that code or barcode: columns id, pro_codigo,
// pro_descricao.
TDBResult LocalizaPacoteAgenda(TDBConnection &c, const QString &codigo);
// The product's code, trimmed; empty when there is none.
QString CodigoProduto(TDBConnection &c, int produto);

// The breeds to choose from (columns id and nome).
TDBResult PropriedadesAnimal(TDBConnection &c);
// The animal `id` of that person only; nullopt otherwise.
std::optional<TAnimalCadastro> LeAnimal(TDBConnection &c, int pessoa, int id);
// The animal's writes (GravaAnimal, ExcluiAnimal) are the people register's: people/uDmPropriedade.h.
