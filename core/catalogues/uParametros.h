// uParametros: the parameter catalogue and its registration in the database.
#pragma once

#include <QByteArray>
#include <QString>
#include <QVector>

#include <optional>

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

constexpr int VersaoParametro = 218;

const QVector<TParametroCatalogo> &CatalogoParametros();

// Writes the catalogue when the stored version is not this program's or a company has no parameter rows. Stored
// values, installation-wide or per company, are never overwritten; rows and version go in one transaction.
void RodaParametros();

// True when some company has no empresa_parametro row.
bool TemEmpresaNova();

// Registers one parameter (and, per company, one row for every company) on `c`.
void Reg(TDBConnection *c, const TParametroCatalogo &p);

// A stored value, on `c` inside the caller's transaction: the installation-wide row `idParametro`; one company's row
// `idEmpresaParametro`, as text or, for a file parameter, as its bytes (empty stores nothing).
void GravaValorParametro(TDBConnection &c, int idParametro, const QString &valor);
void GravaValorEmpresaParametro(TDBConnection &c, int idEmpresaParametro, const QString &valor);
void GravaArquivoEmpresaParametro(TDBConnection &c, int idEmpresaParametro, const QByteArray &arquivo);

// Parameter 63 (obsolete): its TRUE turned every company's visual print layout into the ticket layout.
void CorrigeParametros(TDBConnection *c);

// The catalogue row of a parameter number; null for a number the catalogue does not hold.
const TParametroCatalogo *ParametroDoCatalogo(int parametro);

// Typed reads of a parameter by its PAR_ name. An installation-wide parameter is read whatever company is named
// (its value is not kept per company); a per-company one is read for `empresa`.
// Yes/no: "TRUE" or "FALSE" in any case, blanks trimmed; a text that is neither (nothing stored) reads as the
// catalogue's default.
bool ParametroBool(int parametro, int empresa);
// Where "nothing stored" is a third answer: "TRUE" or "FALSE" in any case, blanks trimmed; nothing otherwise.
std::optional<bool> ParametroSimNao(int parametro, int empresa);
// A whole number, blanks trimmed; nothing when the stored text is no whole number.
std::optional<int> ParametroInt(int parametro, int empresa);
// A number stored as "2.5" or typed in the Brazilian form ("2,5", "1.234,5"); nothing when it is no number.
std::optional<double> ParametroNumero(int parametro, int empresa);
// The stored text as it is.
QString ParametroTexto(int parametro, int empresa);

// The same rules over a text already read (a routine that loads its parameters in one query).
bool ParametroBoolDoTexto(int parametro, const QString &valor);
std::optional<bool> ParametroSimNaoDoTexto(const QString &valor);
std::optional<int> ParametroIntDoTexto(const QString &valor);
std::optional<double> ParametroNumeroDoTexto(const QString &valor);
