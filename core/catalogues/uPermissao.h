// uPermissao: the permission catalogue and its registration in the database.
#pragma once

#include <QString>
#include <QVector>

class TDBConnection;

struct TPermissaoCatalogo
{
    int id;
    const char *grupo;
    const char *subgrupo;
    const char *nome;
    const char *descricao;
    bool lista;    // "L": one option of the list; otherwise "B"
    bool geral;    // one value per user (otherwise per user and company)
    int relatorio; // report row written with it, 0 when none
    bool visivel;  // report listed in the report browser
};

constexpr int VersaoPermissao = 148;
extern const char *const ListaPermissao; // "NÃO PERMITIDO|VISUALIZAR(Apenas)|IMPRIMIR"

const QVector<TPermissaoCatalogo> &CatalogoPermissoes();

// Writes the catalogue when the stored version is not this program's. Rows and version go in one transaction
// on the auxiliary connection, the version last, so an interrupted registration is done again next time.
// Nothing is deleted and users' values are never touched. Raises the first failure.
void RodaPermissao();

// A logical permission as the program reads it: granted for a master user or a stored "TRUE" in any case (as the
// permission window stores a tick: "True"); refused for "FALSE", nothing stored, a list option, an unknown user or
// permission. `empresa` 0 on a per-company permission: granted when it is so in some company. With `mostraMsg` a
// "FALSE" or nothing stored is told to the user (`texto` names the action).
bool PermissaoConcedida(int permissao, int empresa = 0, bool mostraMsg = true, const QString &texto = {});
// The same for another user (a supervisor confirming an action).
bool PermissaoConcedidaAoUsuario(int usuario, int permissao, int empresa = 0, bool mostraMsg = true,
                                 const QString &texto = {});
// The same rule over a stored value.
bool PermissaoConcedidaDoTexto(const QString &valor);
