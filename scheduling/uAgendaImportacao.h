// uAgendaImportacao: the calendar's one-off import of another program's appointments, customers' animals and
// breeds. The reading of the source (a Firebird file) is apart from the writing, which is one transaction of the
// connection given: a failure before the rows leaves the schedule and the animal register as they were; a row
// that fails is undone alone (a savepoint) and listed by its source id.
#pragma once

#include "core/data/DBConnection.h"

#include <QDate>
#include <QDateTime>
#include <QString>
#include <QStringList>
#include <QVector>

#include <functional>
#include <optional>

// One appointment of the source with its customer and animal, as the source query reads them.
struct TLinhaImportacao
{
    int id = 0;
    QString descricao, detalhe, hora, executado;
    QDate dia;
    QString animalNome, animalPorte, animalRaca, animalSexo, animalTipo;
    QDate animalNascimento;
    QString clienteNome, clienteCpf, rua, numero, bairro;
};

// The start time of a source "hh:mm": any time from 00:00 to 23:59 is kept; an empty or unreadable text is 08:00.
QTime HoraImportada(const QString &texto);
// A tax number by its digits alone.
QString SoDigitosDocumento(const QString &texto);

struct TResultadoImportacao
{
    int total = 0;
    QStringList falhas; // source ids of the rows left out
};

// Replaces the schedule and the animal register with the source rows (appointments from `hoje` on, in id order)
// and commits. `progresso` hears each row handled.
TResultadoImportacao ImportaCompromissos(TDBConnection &c, const QVector<TLinhaImportacao> &linhas, int usuario,
                                         const QDateTime &agora, const std::function<void(int)> &progresso = {});

// Reads the source appointments of the Firebird file `arquivo` from `desde` on, through Qt's IBASE driver, with
// the administrator account given. Raises EDatabaseError with the driver's text when it cannot.
QVector<TLinhaImportacao> LeCompromissosFirebird(const QString &arquivo, const QString &usuario, const QString &senha,
                                                 const QDate &desde);
// Whether the program carries the IBASE driver.
bool DriverFirebirdDisponivel();
