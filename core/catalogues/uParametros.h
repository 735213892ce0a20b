// uParametros: the parameter catalogue and its registration in the database.
#pragma once

#include <QString>
#include <QVector>

class TDBConnection;

struct TParametroCatalogo
{
    int id;
    const char *grupo;
    const char *subgrupo;
    const char *nome;
    const char *descricao;
    char tipo;         // C, S, D, I, N, B, L, P, A, E
    const char *lista; // "|"-separated options
    bool suporte;
    QString (*padrao)(); // default value (some come from the installation settings)
    bool porEmpresa;
};

constexpr int VersaoParametro = 217;

const QVector<TParametroCatalogo> &CatalogoParametros();

// Writes the catalogue when the stored version is not this program's or a company has no parameter rows. Stored
// values, installation-wide or per company, are never overwritten; rows and version go in one transaction.
void RodaParametros();

// True when some company has no empresa_parametro row.
bool TemEmpresaNova();

// Registers one parameter (and, per company, one row for every company) on `c`.
void Reg(TDBConnection *c, const TParametroCatalogo &p);

// Parameter 63 (obsolete): its TRUE turned every company's visual print layout into the ticket layout.
void CorrigeParametros(TDBConnection *c);
