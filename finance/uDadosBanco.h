// uDadosBanco: what the bank and the bank account registers read besides their rows: their searches and the
// bank numbers and names no two banks share.
#pragma once

#include "core/data/DBConnection.h"

#include <QString>

// The bank register's search as typed (blank for no filter): the bank's number and part of its name.
struct TFiltroBanco
{
    QString numero, descricao;
};

// The account register's search as typed (blank for no filter); `banco` is the bank's id.
struct TFiltroContaBanco
{
    QString codigo, banco, conta, agencia, fantasia, titular;
};

// The bank columns no two banks share.
enum class TUnicoBanco
{
    Numero,    // ban_codigo
    Descricao, // ban_descricao
};

namespace DadosBanco
{
// The banks past id 0, without ORDER BY: the number compared without its blanks, the name matched anywhere
// without accents; every value bound.
QString TextoBuscaBancos(const TFiltroBanco &f, TDBParams &params);
// Whether a bank holds `valor` in that column, blanks around aside.
bool BancoRepetido(TDBConnection &c, TUnicoBanco coluna, const QString &valor);
// The accounts past id 0 with their company's name (as emp_fantasia), bank and holder person, without ORDER BY:
// codes exact, texts matched anywhere without accents; every value bound.
QString TextoBuscaContas(const TFiltroContaBanco &f, TDBParams &params);
// Whether the bank register holds a bank of that id.
bool BancoCadastrado(TDBConnection &c, int id);
// The register's id of the bank whose number (ban_codigo, leading zeros aside) is `numero`, or 0 when no bank or
// more than one has it.
int BancoDoNumero(TDBConnection &c, const QString &numero);
} // namespace DadosBanco
