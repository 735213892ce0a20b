// uDadosEmpresa: what the company register reads besides its own row: its search, the unique legal name and
// CNPJ, and the rows that keep a company from being deleted; and the installation's company taken over by the
// issuer of the first document imported from its XML.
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

// The issuer of a document imported from its XML, in the register's columns.
struct TEmpresaEmitente
{
    QString nome, fantasia, cnpj, ie, im, endereco, numero, complemento, bairro, cep, fone, cnae;
    int idCidade = 0; // 0: none
    int crt = 1;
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
// The installation's company 1, still "EMPRESA PADRAO" with no CNPJ, made the issuer's for user `idUsuario`, who
// has it, in one statement: 1 when taken; 0 when it is already some company's, is not his, or another company
// holds the issuer's number.
int AssumeEmpresaPadrao(TDBConnection &c, const TEmpresaEmitente &e, int idUsuario);
} // namespace DadosEmpresa
