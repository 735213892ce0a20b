// Helpers of the schema tests: a database prepared as the main data module leaves it before the first structure run.
#pragma once

#include "core/schema/SchemaInstaller.h"
#include "testing/TestDatabase.h"

#include <QStringList>

#include <memory>

struct TInstalledDatabase
{
    std::unique_ptr<TDBConnection> conn;
    std::unique_ptr<TSchemaInstaller> installer;
    QStringList messages; // error boxes shown
};

// A fresh database with the bootstrap user table and administrator, as the main data module creates them.
std::unique_ptr<TDBConnection> PreparedDatabase();

// Runs the structure button (job 1 and the closing run) on a prepared database as database number `bd`.
TInstalledDatabase InstallStructure(int bd = 7);

// Roles belong to the whole test cluster: a test role is named per process, and its removal at the end is best
// effort (the cluster goes away).
QString TestRoleName(const QString &base);
void DropTestRole(TDBConnection &c, const QString &role);

// One value of a query on the connection.
QVariant Value(TDBConnection &c, const QString &sql);
