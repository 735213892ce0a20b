// uLinhasFinanceiro: the statements of extrato and receber, their INSERTs from the column list.
#include "ledger/uLinhasFinanceiro.h"

// ---- descriptions ---------------------------------------------------------------------------------------------------

#define KIVO_FIN_COLUNA(T, membro, coluna, naFalta)                                                                    \
    {#coluna, [](const void *l) -> const QVariant & { return static_cast<const Linha *>(l)->membro; }, naFalta},
// A column with neither member nor fallback. It is still listed, so the list can be compared with
// the whole table, but the INSERT skips it.
#define KIVO_FIN_FORA(T, coluna) {#coluna, nullptr, nullptr},
#define KIVO_FIN_FIM(T) KIVO_COLUNAS_DESCRICAO_FIM(TTabelaFinanceiro, nomeTabela, nomePai, ligacao, colunas)
#define KIVO_FIN_TABELA(T, tabela) KIVO_COLUNAS_DESCRICAO(T, TTabelaFinanceiro, TColunaFinanceiro, tabela, )
#include "ledger/uLinhasFinanceiroColunas.inc"

// Reads the same column list again with another KIVO_FIN_TABELA, this time to list the tables. The
// array is static because the returned span only points to it.
std::span<const TTabelaFinanceiro *const> TabelasFinanceiro()
{
#define KIVO_FIN_TABELA KIVO_COLUNAS_NA_LISTA
    static const TTabelaFinanceiro *const todas[] = {
#include "ledger/uLinhasFinanceiroColunas.inc"
    };
    return todas;
}

namespace
{

// The row's INSERT: each column it writes bound under its name, "COALESCE(:a, server's value)" where the server
// fills in a member left null.
template <class L>
int insereLinha(TDBConnection &c, const L &linha)
{
    // The description must be that of L itself: its accessors cast the untyped row pointer back to
    // the row type they were made for.
    const TTabelaFinanceiro &t = L::Tabela();
    const TInsercao ins = ComponhaInsercao(
        t.colunas, 1,
        [&linha](const TColunaFinanceiro &col, std::size_t, const QString &parametro, TDBParams &p) -> QString {
            // Has to come before the call below, since such a column has no accessor to call.
            if (!col.membro)
                return QString();
            p.append({parametro, col.membro(&linha)});
            // The fallback is pasted in as SQL, so it has to be an expression from the column
            // list. Without one, a null is stored as null: the column is named in the INSERT, so a
            // DEFAULT of the table does not apply.
            return col.naFalta ? QStringLiteral("COALESCE(:%1, %2)").arg(parametro, QLatin1String(col.naFalta))
                               : QLatin1Char(':') + parametro;
        });
    // RETURNING gives the stored id, whether the caller set it or the server did.
    return c.exec(ins.sql(QLatin1String(t.nome)) + QStringLiteral(" RETURNING id"), ins.parametros)
        .integer(0, QStringLiteral("id"));
}

} // namespace

int InsereExtrato(TDBConnection &c, const TLinhaExtrato &l)
{
    return insereLinha(c, l);
}

const char *const MSG_CAIXA_FECHADO_LANCAMENTO = "Este caixa já está fechado.";

// FOR SHARE lets several writers hold the cashbox at once but blocks an update of its row. The
// lock lasts only as long as the transaction, so call this inside the one that writes the money,
// and before writing. An unknown or null id finds no row and counts as closed.
bool CaixaFechado(TDBConnection &c, const QVariant &idCaixa)
{
    const TDBResult r = c.exec(QStringLiteral("SELECT cai_fechamento_data_hora IS NOT NULL AS fechado FROM caixa WHERE "
                                              "id = :c FOR SHARE"),
                               {P("c", idCaixa)});
    return r.isEmpty() || r.boolean(0, QStringLiteral("fechado"));
}

int InsereReceber(TDBConnection &c, const TLinhaReceber &l)
{
    return insereLinha(c, l);
}

// Only row `de` is changed; row `para` gets no link back.
void EncadeiaExtrato(TDBConnection &c, int de, int para)
{
    c.exec(QStringLiteral("UPDATE extrato SET id_extrato_seguinte = :s WHERE id = :i"), {P("s", para), P("i", de)});
}

void ConciliaExtrato(TDBConnection &c, int idExtrato, const QVariant &data)
{
    c.exec(QStringLiteral("UPDATE extrato SET ext_conciliado = :d WHERE id = :id"), {P("d", data), P("id", idExtrato)});
}

// Just the two fixed table names reach the SQL: anything other than exactly "pagar" is taken as
// "receber". If the title does not exist, the subquery yields null and the row loses the person it
// had.
void PessoaDoTituloNoExtrato(TDBConnection &c, int idExtrato, const QString &tabelaTitulo, int idTitulo)
{
    const QString tabela = tabelaTitulo == QLatin1String("pagar") ? QStringLiteral("pagar") : QStringLiteral("receber");
    c.exec(QStringLiteral("UPDATE extrato SET id_pessoa = (SELECT id_pessoa FROM %1 WHERE id = :t) WHERE id = :x")
               .arg(tabela),
           {P("t", idTitulo), P("x", idExtrato)});
}

// Leaves the due date alone; a null id detaches the boleto.
void BoletoDoReceber(TDBConnection &c, int idReceber, const QVariant &idBoleto)
{
    c.exec(QStringLiteral("UPDATE receber SET id_boleto = :b WHERE id = :r"), {P("b", idBoleto), P("r", idReceber)});
}

// Writes both columns every time, so a null `vencimento` erases the due date. When the date stays
// as it is, BoletoDoReceber is the call to use.
void VencimentoEBoletoDoReceber(TDBConnection &c, int idReceber, const QVariant &vencimento, const QVariant &idBoleto)
{
    c.exec(QStringLiteral("UPDATE receber SET rec_vencimento = :v, id_boleto = :b WHERE id = :r"),
           {P("v", vencimento), P("b", idBoleto), P("r", idReceber)});
}

// A null clears the address; the person of the receivable is not changed or compared with it.
void EnderecoDoReceber(TDBConnection &c, int idReceber, const QVariant &idPessoaEndereco)
{
    c.exec(QStringLiteral("UPDATE receber SET id_pessoa_endereco = :e WHERE id = :t"),
           {P("e", idPessoaEndereco), P("t", idReceber)});
}
