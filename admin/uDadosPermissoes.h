// uDadosPermissoes: what the permission panel of the users register reads and writes: the users' permission rows
// with their catalogue entries, the groups and subgroups of the catalogue, a user's companies, a changed value
// and the copy of another user's values.
#pragma once

#include "core/uPermissoesUsuario.h"

#include <QString>
#include <QStringList>
#include <QVector>

#include <utility>

class TDBConnection;

// One usuario_permissao row with its catalogue entry.
struct TPermissaoUsuario
{
    int idPermissao = 0;
    QString grupo, subgrupo, nome, descricao, tipo, lista;
    bool geral = true;
    int idPerUsr = 0;
    QString valor;
    int idEmpresa = 0; // 0 for a general permission
    int idUsuario = 0;
    int idRelatorio = 0;
    bool modificado = false;
};

namespace DadosPermissoes
{
// The rows of one user, or of every user with 0: by user, general ones first, then group, subgroup and name.
QVector<TPermissaoUsuario> Permissoes(TDBConnection &c, int usuario);
QStringList Grupos(TDBConnection &c);
QStringList Subgrupos(TDBConnection &c, const QString &grupo);
// The companies linked to the user by name: id and name.
QVector<std::pair<int, QString>> EmpresasDoUsuario(TDBConnection &c, int usuario);
// A changed value and the copy of another user's values are the permission rows' own writes (core).
using PermissoesUsuario::CopiaPermissoes;
using PermissoesUsuario::GravaValor;
} // namespace DadosPermissoes
