// uOperacoesFiscais: the writes of the fiscal operation and operation nature registers apart from their windows.
//
// Each routine runs in one transaction on the connection given, joining the caller's when one is open (whose
// commit or rollback then decides); a failure raises EDatabaseError.
#pragma once

#include "core/catalogues/uCodigos.h"

#include <QString>
#include <QVariant>
#include <QVector>

#include <array>
#include <optional>
#include <utility>

class TDBConnection;
struct TDBParam;

struct TOperacaoNfe
{
    bool nova = true;
    int id = 0; // the edited operation
    QString descricao;
    QVariant tipoMovimento; // null: "S"
    QVariant movimentacao;  // null: "N"
    QString natureza;       // the description of the nature a new operation is made with
};
// A new operation: its nature, the operation and one company operation per company (each insert has the database
// write that company operation's default rules). An edited one: its description and its two movement columns.
// Returns the operation's id.
int GravaOperacaoNfe(TDBConnection &c, const TOperacaoNfe &o);
// The company operations go first; the nature made with the operation stays.
void ExcluiOperacaoNfe(TDBConnection &c, int id);

// The switches of a company operation: computes ICMS, IPI, PIS, COFINS, goes into the SPED.
using TChavesOperacaoEmpresa = std::array<bool, 5>;
// Their columns, in that order.
inline constexpr std::array<const char *, 5> kColunasChavesOperacaoEmpresa = {
    "ope_emp_calcula_icms", "ope_emp_calcula_ipi", "ope_emp_calcula_pis", "ope_emp_calcula_cofins", "ope_emp_sped"};
// The company operation's nature and, when given, its switches (a company operation delivered with the system
// keeps its own).
void GravaOperacaoEmpresa(TDBConnection &c, const QVariant &id, const QVariant &natureza,
                          const std::optional<TChavesOperacaoEmpresa> &chaves);

// The two registers of one description column, and the fixed names of their tables.
enum class TCadastroFiscal
{
    NaturezaOperacao,
    OperacaoNfe,
};
struct TTabelaCadastroFiscal
{
    QString tabela, sequencia, alias, colunaDescricao;
};
const TTabelaCadastroFiscal &TabelaCadastroFiscal(TCadastroFiscal cadastro);
// The register's list, without ORDER BY: the natures, or the NF-e operations with their movement columns, by
// code and by part of the description without accents; every value bound.
QString TextoBuscaCadastroFiscal(TCadastroFiscal cadastro, const QString &codigo, const QString &descricao,
                                 QVector<TDBParam> &params);
// The company operations of an operation (bound to :id_operacao) with the company's name and the nature's
// description, by company.
QString SqlOperacoesEmpresa();

// Every operation nature (id, description) by description.
QVector<std::pair<int, QString>> NaturezasOperacao(TDBConnection &c);
// Inserts the nature under `id` when `nova`, else renames it.
void GravaNaturezaOperacao(TDBConnection &c, int id, bool nova, const QString &descricao);
void ExcluiNaturezaOperacao(TDBConnection &c, int id);
