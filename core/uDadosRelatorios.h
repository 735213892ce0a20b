// uDadosRelatorios: what the report browser reads: the groups and subgroups of the visible reports, and the
// entries of one group or subgroup for a user with whether his stored value opens each.
#pragma once

#include "core/data/DBConnection.h"

#include <QString>
#include <QStringList>
#include <QVector>

#include <optional>

struct TGrupoRelatorios
{
    QString grupo;
    QStringList subgrupos;
};

struct TEntradaRelatorio
{
    int idRelatorio = 0;
    QString nome, descricao;
    bool aberta = false; // the stored value is not "NÃO PERMITIDO" (an empty one included)
};

namespace DadosRelatorios
{
// Groups by name; a group's subgroups as the server aggregates them.
QVector<TGrupoRelatorios> Grupos(TDBConnection &conn);
// The user's entries of `grupo` (compared trimmed): those of `subgrupo`, or those without a subgroup when none is
// given.
QVector<TEntradaRelatorio> Entradas(TDBConnection &conn, int usuario, const QString &grupo,
                                    const std::optional<QString> &subgrupo);
} // namespace DadosRelatorios
