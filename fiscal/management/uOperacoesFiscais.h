// uOperacoesFiscais: the writes of the fiscal operation and operation nature registers apart from their windows.
//
// Each routine runs in one transaction on the connection given, joining the caller's when one is open (whose
// commit or rollback then decides); a failure raises EDatabaseError.
#pragma once

#include <QString>
#include <QVariant>
#include <QVector>

#include <utility>

class TDBConnection;

// The operation type of the NF-e operations the register holds.
inline constexpr int kTipoOperacaoNfe = 29;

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

// Every operation nature (id, description) by description.
QVector<std::pair<int, QString>> NaturezasOperacao(TDBConnection &c);
// Inserts the nature under `id` when `nova`, else renames it.
void GravaNaturezaOperacao(TDBConnection &c, int id, bool nova, const QString &descricao);
void ExcluiNaturezaOperacao(TDBConnection &c, int id);
