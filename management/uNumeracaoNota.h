// uNumeracaoNota: the numbering series of the fiscal documents apart from their window: every operation type with
// the company's series row, the highest number the company issued in a model and series, and the save of a row.
#pragma once

#include <QString>
#include <QVariant>

class TDBConnection;
class TDBQuery;

// The company's name, empty when there is no such company.
QString NomeEmpresaNumeracao(TDBConnection &c, int idEmpresa);
// The company named `nome`, accents aside (the lowest id when several are); 0 when none is.
int EmpresaPeloNome(TDBConnection &c, const QString &nome);

// Opens `q` on every operation type (id_operacao, tip_ope_descricao) with the company's series row (id, id_empresa,
// tip_ope_num_sequencia as 0 when there is none, tip_ope_num_serie), ordered by `coluna`, one of those columns.
void AbreNumeracao(TDBQuery &q, int idEmpresa, const QString &coluna, bool ascendente);

// The highest number an NF-e of the company holds in the fiscal model of the operation type and in the series; 0
// for a type that is no fiscal model, or a series with no document.
int UltimoNumeroEmitido(TDBConnection &c, const QVariant &idTipoOperacao, int idEmpresa, int serie);

struct TNumeracao
{
    QVariant id;    // the series row; null for a type the company has none for
    int novoId = 0; // the id a new row takes (from its sequence)
    QVariant idTipoOperacao;
    int idEmpresa = 0;
    int sequencia = 0; // the last number used
    int serie = 0;
};
// Updates the series row, or inserts it under `novoId` when it has none, in one transaction (the caller's when one
// is open). False, nothing written, when the row to update is no longer there.
bool GravaNumeracao(TDBConnection &c, const TNumeracao &n);
