// uDocumento: the commercial document (a sale, an entry, a return, a table's order, a stock document) with its
// lines, stock moves, instalments, attendants, transport and volumes, and its one writer. The row types and every
// INSERT of these tables come from the one column list uDocumentoColunas.inc, in the shared form of the column lists
// (core/data/DBColunas.h).
//
// A row holds one TCampoDocumento per column: a column left as it is keeps the table's default (it is not named
// in the INSERT); a value given is bound as a parameter (a null QVariant writes NULL); the server's clock at the
// second and the product's average cost are the two values the server itself supplies. Table and column names come
// only from the column list. Everything runs on the caller's connection, inside the caller's transaction guard;
// failures raise EDatabaseError.
#pragma once

#include "core/data/DBColunas.h"
#include "core/data/DBConnection.h"

#include <QString>
#include <QVariant>

#include <concepts>
#include <functional>
#include <span>
#include <vector>

class TCampoDocumento
{
public:
    enum TModo : unsigned char
    {
        Padrao,       // the column's default
        Valor,        // the bound value
        HoraServidor, // LOCALTIMESTAMP(0)
        CustoMedio    // the line's product average cost (0 without one); the line is not written without the product
    };
    TCampoDocumento() = default;
    TCampoDocumento(const QVariant &v) : fModo(Valor), fValor(v) {}
    template <class V>
    requires(!std::same_as<V, QVariant> && !std::same_as<V, TCampoDocumento> && !std::is_pointer_v<V>)
        TCampoDocumento(const V &v)
        : fModo(Valor), fValor(DBValue(v))
    {}
    static TCampoDocumento Agora() { return TCampoDocumento(HoraServidor); }
    static TCampoDocumento CustoMedioDoProduto() { return TCampoDocumento(CustoMedio); }

    TModo modo() const { return fModo; }
    bool dado() const { return fModo != Padrao; }
    const QVariant &valor() const { return fValor; }

private:
    explicit TCampoDocumento(TModo m) : fModo(m) {}
    TModo fModo = Padrao;
    QVariant fValor;
};

struct TColunaDocumento
{
    const char *nome;
    const TCampoDocumento &(*campo)(const void *linha);
};

// A table of the document in the shared form of a column list.
using TTabelaDocumento = TTabelaColunas<TColunaDocumento>;

#define KIVO_DOC_TABELA(T, tabela, pai) KIVO_COLUNAS_LINHA(T, TTabelaDocumento)
#define KIVO_DOC_COLUNA(T, coluna) TCampoDocumento coluna;
#define KIVO_DOC_FIM(T) KIVO_COLUNAS_LINHA_FIM
#include "products/uDocumentoColunas.inc"

// Every table of the column list in its order (parents before children).
std::span<const TTabelaDocumento *const> TabelasDocumento();

// A line with its stock moves and the attendants of the line (a table's order names who served each item).
struct TLinhaDoDocumento
{
    TRegProduto produto;
    std::vector<TRegMovimento> movimentos;
    std::vector<TRegAtendimento> atendimentos;
};

struct TTransporteDoDocumento
{
    TRegTransporte transporte;
    std::vector<TRegVolume> volumes;
};

// The document whole. The children's links to the document are filled by the writer; so are the ids the tables'
// defaults give (read back into the rows).
struct TDocumento
{
    TRegDocumento cabecalho;
    std::vector<TRegAtendimento> atendimentos;
    std::vector<TTransporteDoDocumento> transportes;
    std::vector<TRegParcela> parcelas;
    std::vector<TLinhaDoDocumento> linhas;
};

// Writes the document whole, in this order: header (its id from NovoId when none is given), attendants, transport
// with its volumes, instalments, then each line with its moves and attendants, every statement in one round trip.
// Returns the document's id.
qint64 GravaDocumento(TDBConnection &c, TDocumento &d);

// The pieces written alone, by the same statements (a document edited or added to): each returns the row's id.
qint64 GravaLinhaDoDocumento(TDBConnection &c, TLinhaDoDocumento &linha);
qint64 GravaRegistro(TDBConnection &c, const TTabelaDocumento &t, const void *linha);
template <class T>
qint64 GravaRegistro(TDBConnection &c, const T &linha)
{
    return GravaRegistro(c, T::Tabela(), &linha);
}

// Writes a stored document again (a quote edited): the columns given of its header (its id given), and its lines
// and instalments compared with the stored ones, paired in their order: a stored row that differs from its new one
// is updated in place, a stored row past the new ones is deleted, a new row past the stored ones is inserted. Its
// attendants and transport stay as they are; lines are written again without moves or attendants. The header's
// row is locked first, so two workstations saving one document write one after the other; one round trip then
// reads the stored rows, one writes them.
void RegravaDocumento(TDBConnection &c, TDocumento &d);

// Cancels the document whole when it is not cancelled yet: the mark on the server's date with `motivo` (and the
// user, when given), then its stock given back (EstornaEstoqueDocumento). False, with nothing written, when it
// already was (another workstation came first).
bool CancelaDocumentoInteiro(TDBConnection &c, qint64 idDocumento, const QString &motivo, int idUsuario = 0);
// The mark alone, under the same condition.
bool MarcaDocumentoCancelado(TDBConnection &c, qint64 idDocumento, const QString &motivo, int idUsuario = 0);
// A cancelled document's stock given back by the sale's rule (fn_can_estoque), in both directions and both kinds:
// per line, product, lot, place and kind, what its moves took less what earlier reversals already gave back, so
// that nothing is given back twice. `entradasPrimeiro` puts the reversals of the entries before those of the exits.
void EstornaEstoqueDocumento(TDBConnection &c, qint64 idDocumento, bool entradasPrimeiro = true);

// ---- the named changes of the document's children ----------------------------------------------------------------

// The quantity an attendant served on a line (a table's order adding to an item).
void AlteraQuantidadeAtendimento(TDBConnection &c, qint64 idLinha, double quantidade);
// Removes the attendants of line `idLinha` when it belongs to `idDocumento`.
void ExcluiAtendimentosDaLinha(TDBConnection &c, qint64 idLinha, qint64 idDocumento);
// An instalment corrected at the conference: payment type, value, due date and sequence; a card or cheque given
// replaces the one it had.
void AlteraParcela(TDBConnection &c, const TRegParcela &p);
// Removes one instalment.
void ExcluiParcela(TDBConnection &c, qint64 idParcela);
