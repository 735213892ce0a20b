// uDadosEmpresa: what the company register reads besides its own row: its search, the unique legal name and
// CNPJ, and the rows that keep a company from being deleted.
#pragma once

#include "core/data/DBConnection.h"

#include <QString>

// The register's search as typed (blank for no filter).
struct TFiltroEmpresa
{
    QString codigo, razao, fantasia, cnpj, cidade;
};

// The columns no two companies share.
enum class TUnicoEmpresa
{
    RazaoSocial, // emp_nome
    CNPJ,        // emp_cnpj
};

namespace DadosEmpresa
{
// The search with the city as "name - UF" and the accountant's name, without ORDER BY: every value bound, the
// names and the city matched anywhere without accents, the CNPJ by its digits anywhere.
QString TextoBusca(const TFiltroEmpresa &f, TDBParams &params);
// Whether another company holds `valor` in that column: any company for a new one (`id` 0); for a stored one,
// only when the value differs from its own.
bool Repetido(TDBConnection &c, TUnicoEmpresa coluna, const QString &valor, int id);
// The name of the first table whose rows refer to the company ("Parametro", "Operacao"), empty for none.
QString ReferenciaQueImpede(TDBConnection &c, int id);
} // namespace DadosEmpresa
