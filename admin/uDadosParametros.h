// uDadosParametros: the working copy of the parameter values, installation-wide and per company, and the other
// reads of the parameters window (its groups and the companies).
//
// The working copy is loaded once per opening; only rows changed since then are written back, so a stored text
// the editor would show differently (an "I" value "3.7" shown as 4) stays as it is until the user changes it. A
// row's changed mark is cleared only when its transaction commits: after a failed save every unsaved change is
// still marked and the next "&Confirmar" writes it again.
#pragma once

#include <QByteArray>
#include <QString>
#include <QStringList>
#include <QVector>

#include <optional>
#include <utility>

class TDBConnection;

struct TLinhaParametro
{
    int idParametro = 0;
    QString grupo, subgrupo, nome, valor, tipo, lista, descricao;
    bool subgrupoNulo = true;
    std::optional<int> idEmpresaParametro; // set for a per-company row
    int idEmpresa = 0;
    QString valorEmpresa;
    QByteArray imagem;
    bool alterado = false;
};

class TCopiaParametros
{
public:
    // Raises EDatabaseError.
    void Carrega(TDBConnection &c);
    // Rows of the group (and subgroup; none: the group's rows without subgroup), in name order.
    QVector<int> Filtra(const QString &grupo, const std::optional<QString> &subgrupo) const;
    // Stores the text in the row keyed by the parameter number (installation-wide) or the empresa_parametro id.
    void Altera(int chave, bool porEmpresa, const QString &valor);
    void AlteraImagem(int idEmpresaParametro, const QByteArray &imagem);
    // Writes every changed row in one transaction; raises EDatabaseError with nothing written and the marks kept.
    void Grava(TDBConnection &c);
    bool TemAlteracao() const;

    QVector<TLinhaParametro> linhas;

private:
    TLinhaParametro *linha(int chave, bool porEmpresa);
};

// A group of parameters with its subgroups (none for a group whose rows have no subgroup).
struct TGrupoParametros
{
    QString grupo;
    QStringList subgrupos;
};

namespace DadosParametros
{
// The groups by name.
QVector<TGrupoParametros> Grupos(TDBConnection &c);
// The companies by name: id and name.
QVector<std::pair<int, QString>> Empresas(TDBConnection &c);
} // namespace DadosParametros
