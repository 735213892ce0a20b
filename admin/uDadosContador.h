// uDadosContador: the accountants register's search, its unique name and the companies that keep one.
#pragma once

#include "core/data/DBConnection.h"

#include <QString>

// The search as typed (blank for no filter).
struct TFiltroContador
{
    QString codigo, nome, crc, cpf, cnpj;
};

namespace DadosContador
{
// The accountants with their city, UF and country, without ORDER BY: every value bound, the name matched
// anywhere without accents, CRC, CPF and CNPJ as typed anywhere.
QString TextoBusca(const TFiltroContador &f, TDBParams &params);
// Whether another accountant has that name: any for a new one (`id` 0); for a stored one, only when the name
// differs from its own.
bool NomeRepetido(TDBConnection &c, const QString &nome, int id);
// Whether a company names the accountant.
bool UsadoPorEmpresa(TDBConnection &c, int id);
} // namespace DadosContador
