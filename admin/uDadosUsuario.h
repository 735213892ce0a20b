// uDadosUsuario: what the users register reads and writes besides its own row: the database role of a login, the
// companies and accounts a user may use with his default ones, and the rows a new user starts with.
//
// Every write runs on the caller's connection inside its transaction: the register keeps role statements, the
// row and these rows in one unit.
#pragma once

#include "core/data/DBConnection.h"

#include <QString>
#include <QStringList>
#include <QVector>

#include <optional>
#include <utility>

// A company or an account of the register's grids, with its marks as shown and as stored.
struct TMarcaUsuario
{
    int id = 0; // id_empresa or id_conta_banco
    int idEmpresa = 0;
    QStringList colunas; // the texts shown
    bool marcado = false;
    bool padrao = false;
    bool gravadoMarcado = false; // as stored, to write only what changed
    bool gravadoPadrao = false;
};

// The register's search as chosen: code and texts as typed (blank for none), the yes/no filters empty when both
// boxes or neither are ticked.
struct TFiltroUsuario
{
    QString codigo, nome, login;
    std::optional<bool> ativo, master;
};

// A user's row as stored: what a save compares against (empty login and false marks for no row).
struct TUsuarioGravado
{
    QString login;
    bool ativo = false, master = false;
};

namespace DadosUsuario
{
// The register's search, without ORDER BY: the password never comes (a null usr_senha for the dataset); every
// value bound, names and logins matched anywhere, accents and case aside.
QString TextoBusca(const TFiltroUsuario &f, TDBParams &params);
// The register's row writes: the insert stores the md5 of the password the row carries, the update never
// touches it.
QString SqlInsere();
QString SqlAltera();
TUsuarioGravado Gravado(TDBConnection &c, int usuario);

bool RoleExiste(TDBConnection &c, const QString &login);
// Runs one of the database's role functions (fn_usuario_role_*) with the values in their order.
void ChamaRole(TDBConnection &c, const char *funcao, const TDBParams &params);

// The active companies, those the user may use first, each by name, the CNPJ shown with its marks.
QVector<TMarcaUsuario> Empresas(TDBConnection &c, int usuario);
// The accounts, those the user may use first.
QVector<TMarcaUsuario> Contas(TDBConnection &c, int usuario);
// Writes the marks that differ from the stored ones (a link added or removed, its default changed) and notes
// them as stored.
void GravaMarcas(TDBConnection &c, int usuario, QVector<TMarcaUsuario> &empresas, QVector<TMarcaUsuario> &contas);

// A new user's first company and account, and the permission rows every user lacks, with `valorInicial` (an SQL
// expression) as their value.
void CriaLigacoesIniciais(TDBConnection &c, int usuario, const QString &valorInicial);

// The employees for the search filter: id and name.
QVector<std::pair<int, QString>> Funcionarios(TDBConnection &c);
} // namespace DadosUsuario
