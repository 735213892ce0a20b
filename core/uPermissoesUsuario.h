// uPermissoesUsuario: the writes of the users' permission rows (`usuario_permissao`): the start-up feed of the rows
// every user lacks lives with the permission routine (AlimentaPermissao), and the users register's panel calls
// these. Each runs on the caller's connection; failures raise EDatabaseError.
#pragma once

#include <QString>

class TDBConnection;

namespace PermissoesUsuario
{
// One row's value; the caller's transaction holds it.
void GravaValor(TDBConnection &c, int idUsuarioPermissao, const QString &valor);
// The values of `origem` into the rows `destino` already has: general ones, and those of `empresa`; permission
// `protegida` (0: none) is left alone. Under a savepoint of its own inside a caller's transaction.
void CopiaPermissoes(TDBConnection &c, int origem, int destino, int empresa, int protegida);
// The rows every user lacks, general ones first, valued by `valorInicial` (an SQL expression over u and p;
// a general permission of type B without one gets "FALSE").
void CriaFaltantes(TDBConnection &c, const QString &valorInicial);
} // namespace PermissoesUsuario
