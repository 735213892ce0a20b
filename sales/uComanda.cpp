// uComanda: table orders.
#include "sales/uComanda.h"
#include "core/catalogues/uCodigos.h"

#include "core/uRotinas.h"
#include "core/data/DBNovoId.h"
#include "core/unDM.h"
#include "products/uDadosDocumento.h"
#include "products/uGravaDocumento.h"
#include "products/uMovimentoEstoque.h"
#include "sales/uDocumentosVenda.h"
#include "sales/uVenda.h"

#include <QDate>

namespace
{} // namespace

// An order is open until `doc_faturado` is true, and a null flag counts as open. If a table has
// several open orders the one with the lowest id is taken; 0 means there is none.
int TComanda::OrdemDaMesa(int idMesa)
{
    const TDBResult r = DM->unConn->exec(QStringLiteral("SELECT id FROM documento WHERE id_operacao = :comanda AND "
                                                        "id_mesa = :m AND NOT COALESCE(doc_faturado, false) ORDER "
                                                        "BY id LIMIT 1"),
                                         {P("m", idMesa), P("comanda", kOperacaoComanda)});
    return r.rows.isEmpty() ? 0 : r.value(0, QStringLiteral("id")).toInt();
}

// Gives the highest position plus one, or 1 for an order without items: positions 1, 2 and 5 lead
// to 6, so gaps are not refilled. It reads on the caller's connection, and the caller must already
// hold the order's lock, or two workstations could get the same position.
int TComanda::SequencialItem(TDBConnection &c, int idDocumento)
{
    return c
        .exec(QStringLiteral("SELECT COALESCE(max(doc_pro_order), 0) + 1 AS ordem FROM documento_produto WHERE "
                             "id_documento = :d"),
              {P("d", idDocumento)})
        .value(0, QStringLiteral("ordem"))
        .toInt();
}

bool TComanda::MesaCadastrada(const QString &codigo)
{
    return !DM->unConn->exec(QStringLiteral("SELECT 1 FROM mesa WHERE mes_codigo = :c LIMIT 1"), {P("c", codigo)})
                .rows.isEmpty();
}

// Opens one empty order for each table that has no open one and returns how many it made. With ten
// tables, four of them with open orders, it creates six and returns 6; a second call returns 0 as
// long as none has been invoiced.
int TComanda::Mesa_Gerar()
{
    TDBConnection &c = ConexaoDocumentos();
    TDBTransaction t(c);
    const int empresa = DM->getEmpresa();
    // Two workstations opening the window at once: the second waits for the first's orders behind the tables'
    // locks, and the look-up below, a statement of its own, then sees them.
    c.exec(QStringLiteral("SELECT id FROM mesa ORDER BY id FOR UPDATE"));
    // The order by table code decides which table gets its number first.
    const TDBResult mesas = c.exec(
        QStringLiteral(
            "SELECT m.id FROM mesa m WHERE NOT EXISTS (SELECT 1 FROM documento d WHERE d.id_operacao = :comanda AND "
            "d.id_mesa = m.id AND NOT COALESCE(d.doc_faturado, false)) ORDER BY m.mes_codigo, m.id"),
        {P("comanda", kOperacaoComanda)});
    for (int i = 0; i < mesas.rows.size(); ++i)
    {
        // Fetched inside the loop, once per order, on the same connection and in the same
        // transaction as the order that uses it.
        const TDBResult n =
            c.exec(QStringLiteral("SELECT fn_proximo_tipo_operacao_numero(id) AS numero FROM tipo_operacao_numero "
                                  "WHERE id_empresa = :e AND id_tipo_operacao = :tipo ORDER BY id LIMIT 1"),
                   {P("e", empresa), P("tipo", kTipoOperacaoComanda)});
        const int proximo = n.rows.isEmpty() ? 0 : n.value(0, QStringLiteral("numero")).toInt();
        // A company without a numbering row for this type yields 0 above; that, or any value below
        // 1, becomes number 1.
        const int numero = proximo <= 0 ? 1 : proximo;
        GravaDocumentoComanda(c, empresa, kOperacaoComanda, numero, mesas.value(i, QStringLiteral("id")));
    }
    t.commit();
    return int(mesas.rows.size());
}

// All refusals come before the transaction opens, so a false result means nothing was written.
// After that the product either adds to its existing line or gets a new line with its stock exit
// and attendant. `fDocumento` must already name an existing order, since the lock, the search and
// the new rows all depend on it.
bool TComanda::Produto_Adicionar(int idProduto, int idAtendente, int quantidade)
{
    if (quantidade <= 0)
        return false;
    if (idAtendente <= 0)
    {
        // The attendant column names a person: the user's own, not his user id.
        const TDBResult u =
            DM->unConn->exec(QStringLiteral("SELECT id_pessoa FROM usuario WHERE id = :u"), {P("u", DM->getUserID())});
        idAtendente = u.rows.isEmpty() ? 0 : u.value(0, QStringLiteral("id_pessoa")).toInt();
        // A user without a linked person cannot serve as attendant, so the item is refused.
        if (idAtendente <= 0)
            return false;
    }
    // The inner joins make every part a requirement: an active product, an active lot, a stock
    // location of the company and a price in its active main list. Several lots or locations
    // multiply the rows, and the ordering settles on the lowest lot, then the lowest location:
    // lots 31 and 40 with locations 2 and 5 give lot 31 and location 2.
    const TDBResult preco = DM->unConn->exec(
        QStringLiteral("SELECT pl.id AS id_lote, lp.id AS id_local, li.lis_pro_preco_prazo AS preco FROM "
                       "produto p JOIN produto_lote pl ON "
                       "pl.id_produto = p.id AND pl.pro_lot_ativo JOIN local_produto lp ON lp.id_empresa = :e JOIN "
                       "lista l ON l.id_empresa = :e AND l.lis_principal AND l.lis_ativo JOIN lista_produto li ON "
                       "li.id_lista = l.id AND li.id_produto = p.id WHERE p.id = :p AND p.pro_ativo ORDER BY pl.id, "
                       "lp.id LIMIT 1"),
        {P("e", DM->getEmpresa()), P("p", idProduto)});
    if (preco.rows.isEmpty())
        return false;
    const int lote = preco.value(0, QStringLiteral("id_lote")).toInt();
    const int local = preco.value(0, QStringLiteral("id_local")).toInt();
    const Currency unitario = preco.currency(0, QStringLiteral("preco"));

    TDBConnection &c = ConexaoDocumentos();
    TDBTransaction t(c);
    // Two workstations adding to one table: the order's lock queues them, so the product's line and the next
    // position are read after the other's item is in.
    c.exec(QStringLiteral("SELECT id FROM documento WHERE id = :d FOR UPDATE"), {P("d", fDocumento)});
    // The search goes by product, not by lot, so a product already on the order joins its first
    // line whichever lot was picked above.
    const TDBResult existente =
        c.exec(QStringLiteral("SELECT id, doc_pro_quantidade::float8 AS quantidade FROM documento_produto WHERE "
                              "id_documento = :d AND id_produto = :p ORDER BY id LIMIT 1 FOR "
                              "UPDATE"),
               {P("d", fDocumento), P("p", idProduto)});
    if (!existente.rows.isEmpty())
    {
        const int item = existente.value(0, QStringLiteral("id")).toInt();
        // The update functions receive the new total, not the increment: a line of 2 with 3 added
        // passes 5.
        const double total = existente.value(0, QStringLiteral("quantidade")).toDouble() + quantidade;
        // The quantity is held in the line, its stock movements and its attendance, so all three
        // change in one transaction; updating only some would leave stock or attendance at odds
        // with the order. The attendant and price found above are not used on this path.
        AlteraQuantidadeLinha(c, item, total);
        AlteraQuantidadeMovimentos(c, item, total);
        AlteraQuantidadeAtendimento(c, item, total);
        t.commit();
        return true;
    }
    const int ordem = SequencialItem(c, fDocumento);
    // The line with its exit, dated by this workstation's day as the order's other rows of the counter are, and
    // who served it.
    TLinhaDoDocumento item;
    // A reference into `item`, so filling `linha` fills the record that GravaLinhaDoDocumento
    // receives at the end.
    TRegProduto &linha = item.produto;
    linha.id_documento = fDocumento;
    linha.id_produto = idProduto;
    linha.id_produto_lote = lote;
    linha.doc_pro_quantidade = quantidade;
    linha.doc_pro_custo_unitario = linha.doc_pro_valor_unitario_bruto = DBValue(unitario);
    linha.doc_pro_desconto = 0;
    linha.doc_pro_valor_total = DBValue(ValorLinha(quantidade, unitario));
    linha.doc_pro_order = ordem;
    // The reference stays valid because nothing more is added to `movimentos` afterwards; another
    // emplace_back could move the element.
    TRegMovimento &saida = item.movimentos.emplace_back();
    saida.id_produto = idProduto;
    saida.id_produto_lote = lote;
    saida.id_local_produto = local;
    saida.pro_mov_tipo_movimento = QStringLiteral("S");
    saida.pro_mov_quantidade = quantidade;
    saida.pro_mov_data_hora = QDate::currentDate();
    TRegAtendimento &a = item.atendimentos.emplace_back(RegistroAtendente(fDocumento, idAtendente));
    // Starts equal to the line's quantity, which later additions of the same product keep in step.
    a.doc_ate_quantidade = quantidade;
    a.doc_ate_percentual_comissao = 0;
    GravaLinhaDoDocumento(c, item);
    t.commit();
    return true;
}

// Attendances and movements go before the line they belong to, and the single transaction keeps a
// failure halfway from committing a line stripped of them.
void TComanda::Produto_Remover(int idDocumentoProduto)
{
    TDBConnection &c = ConexaoDocumentos();
    TDBTransaction t(c);
    ExcluiAtendimentosDaLinha(c, idDocumentoProduto, fDocumento);
    ExcluiMovimentosDaLinha(c, idDocumentoProduto, fDocumento);
    ExcluiLinhaDocumento(c, idDocumentoProduto, fDocumento);
    t.commit();
}

// The LEFT JOINs keep an order that has no customer, whose `cliente` is then just " | ".
// `qtd_itens` counts lines, not units: one product with quantity 5 counts as 1.
QVector<TMesaAberta> TComanda::MesasAbertas()
{
    const TDBResult r = DM->unConn->exec(
        QStringLiteral(
            "SELECT d.id, m.mes_codigo, m.mes_descricao, d.doc_numero, left(COALESCE(p.pes_nome, '') || "
            "' | ' || COALESCE(p.pes_fantasia, ''), 200) AS cliente, (SELECT count(*) FROM "
            "documento_produto dp WHERE dp.id_documento = d.id) AS qtd_itens FROM documento d JOIN mesa m ON "
            "m.id = d.id_mesa LEFT JOIN pessoa_endereco pe ON pe.id = d.id_pessoa_endereco LEFT JOIN "
            "pessoa p ON p.id = pe.id_pessoa WHERE d.id_operacao = :comanda AND NOT "
            "COALESCE(d.doc_faturado, false) ORDER BY m.mes_codigo"),
        {P("comanda", kOperacaoComanda)});
    QVector<TMesaAberta> mesas;
    // The values are given by position, so they must follow the field order of TMesaAberta.
    for (int i = 0; i < r.rows.size(); ++i)
        mesas.push_back({r.integer(i, QStringLiteral("id")), r.text(i, QStringLiteral("mes_codigo")),
                         r.text(i, QStringLiteral("mes_descricao")), r.text(i, QStringLiteral("doc_numero")),
                         r.text(i, QStringLiteral("cliente")), r.integer(i, QStringLiteral("qtd_itens"))});
    return mesas;
}

// The text may be the product's code or its bar code. Only a single match is accepted: if "100" is
// the code of one product and the bar code of another, the result is 0, as it is when nothing
// matches. A product that matches on both is one row and is found.
int TComanda::ProdutoPorCodigo(const QString &codigo)
{
    const TDBResult p = DM->unConn->exec(
        QStringLiteral("SELECT id FROM produto WHERE pro_ativo AND (pro_codigo = :c OR pro_cean = :c) ORDER BY id"),
        {P("c", codigo)});
    return p.rows.size() == 1 ? p.integer(0, QStringLiteral("id")) : 0;
}

// The attendants are joined into one text by a subquery, because joining their table directly
// would repeat an item for each person who served it.
QVector<TItemComanda> TComanda::Itens() const
{
    const TDBResult r = DM->unConn->exec(
        QStringLiteral("SELECT dp.id, pr.pro_codigo, pr.pro_descricao, dp.doc_pro_quantidade AS quantidade, "
                       "dp.doc_pro_valor_total AS total, (SELECT string_agg(p.pes_nome, ', ') FROM "
                       "documento_atendimento a JOIN pessoa p ON p.id = a.id_pessoa_atendimento WHERE "
                       "a.id_documento_produto = dp.id) AS atendentes FROM "
                       "documento_produto dp JOIN produto pr ON pr.id = dp.id_produto WHERE dp.id_documento = :d "
                       "ORDER BY dp.doc_pro_order"),
        {P("d", fDocumento)});
    QVector<TItemComanda> itens;
    for (int i = 0; i < r.rows.size(); ++i)
        itens.push_back({r.integer(i, QStringLiteral("id")), r.text(i, QStringLiteral("pro_codigo")),
                         r.text(i, QStringLiteral("pro_descricao")),
                         r.value(i, QStringLiteral("quantidade")).toDouble(), r.currency(i, QStringLiteral("total")),
                         r.text(i, QStringLiteral("atendentes"))});
    return itens;
}

// Mesa_Gerar gives free tables an empty open order, so an open order alone does not mean the table
// is in use. Ten tables with open orders, three of them holding items, give a total of 10 and 3
// taken. The outer SELECT has no FROM and so returns exactly one row, even without tables.
TContagemMesas TComanda::Contagem()
{
    // A table is taken while its open order holds an item.
    const TDBResult r = DM->unConn->exec(
        QStringLiteral("SELECT (SELECT count(DISTINCT mes_codigo) FROM mesa) AS total, (SELECT count(DISTINCT "
                       "d.id_mesa) FROM documento d WHERE d.id_operacao = :comanda AND NOT COALESCE(d.doc_faturado, "
                       "false) AND EXISTS (SELECT 1 FROM documento_produto dp WHERE dp.id_documento = d.id)) AS "
                       "ocupadas"),
        {P("comanda", kOperacaoComanda)});
    return {r.integer(0, QStringLiteral("total")), r.integer(0, QStringLiteral("ocupadas"))};
}

// The person must be marked both as employee and as seller, so an empty result also tells that the
// id cannot be used as an attendant.
QString TComanda::NomeAtendente(int idPessoa)
{
    const TDBResult r = DM->unConn->exec(QStringLiteral("SELECT pes_nome FROM pessoa WHERE id = :p AND "
                                                        "pes_funcionario AND pes_vendedor"),
                                         {P("p", idPessoa)});
    return r.rows.isEmpty() ? QString() : r.text(0, QStringLiteral("pes_nome"));
}

// The price comes from a subquery, so a product missing from the company's main list still gets a
// label; only an unknown id returns empty text. Produto_Adicionar asks for more, an active product
// and a lot among them, so a label does not mean the product can be added.
QString TComanda::RotuloProduto(int idProduto)
{
    const TDBResult r = DM->unConn->exec(
        QStringLiteral("SELECT p.pro_descricao, (SELECT li.lis_pro_preco_prazo FROM lista l JOIN lista_produto li ON "
                       "li.id_lista = l.id AND li.id_produto = p.id WHERE l.id_empresa = :e AND l.lis_principal AND "
                       "l.lis_ativo ORDER BY l.id LIMIT 1) AS preco FROM produto p WHERE p.id = :p"),
        {P("e", DM->getEmpresa()), P("p", idProduto)});
    if (r.rows.isEmpty())
        return QString();
    return r.text(0, QStringLiteral("pro_descricao")) + QStringLiteral(" | R$ : ") +
           TextoValor(r.currency(0, QStringLiteral("preco")));
}

// An order without items gives zero for both sums. They are returned side by side, and nothing is
// subtracted here.
TTotaisComanda TComanda::Totais() const
{
    const TDBResult r = DM->unConn->exec(
        QStringLiteral("SELECT COALESCE(sum(doc_pro_valor_total), 0) AS bruto, COALESCE(sum(doc_pro_desconto), 0) AS "
                       "desconto FROM documento_produto WHERE id_documento = :d"),
        {P("d", fDocumento)});
    return {r.currency(0, QStringLiteral("bruto")), r.currency(0, QStringLiteral("desconto"))};
}
