// The product and stock objects of the database: new-product trigger, next code, price choice, balances, fiscal
// posting from NF-e status, deletion walk and the stock statements, each called in SQL on the installed schema.
#include "SchemaTestSupport.h"
#include "core/uRotinas.h"
#include "testing/DMTeste.h"

#include <libpq-fe.h>

#include <gtest/gtest.h>

namespace
{
// Reads the literal as UTF-8, because labels such as "SAÍDA" hold characters of more than one
// byte. Read as Latin-1, the Í would become two characters and the comparison with the database's
// text would fail.
QString texto(const char *s)
{
    return QString::fromUtf8(s);
}
} // namespace

// A plain TEST, without the fixture, so this check of the built-in catalogue does not go through
// the fixture's database set-up. Each entry is the kind of object, a space and its name, and fails
// when notCarried() lists exactly that text.
TEST(ProdutoCatalogo, EveryProductAndStockObjectIsCarried)
{
    const QStringList faltando = TSchemaCatalogue::builtIn().notCarried();
    for (const char *n : {"function produto_fn_ai",
                          "function fn_produto_estoque_fisico",
                          "function fn_fin_estoque",
                          "function fn_pro_estoque_entrada",
                          "function fn_saldo_produto_fisico_por_data",
                          "function fn_saldo_produto_fiscal_por_data",
                          "function fn_movimento_depois_recontagem_fisico_lote",
                          "function fn_movimento_depois_recontagem_fisico",
                          "function fn_ultimo_saldo_recontagem_fisico",
                          "function fn_ultimo_saldo_recontagem_fiscal",
                          "function fn_saldo_entrada_depois_recontagem_fisico",
                          "function fn_saldo_saida_depois_recontagem_fisico",
                          "function fn_ultimo_saldo_recontagem_fisico_lote",
                          "function fn_saldo_entrada_depois_recontagem_fisico_lote",
                          "function fn_saldo_saida_depois_recontagem_fisico_lote",
                          "function fn_saldo_entrada_cancelada_depois_recontagem_fisico",
                          "function fn_saldo_saida_cancelada_depois_recontagem_fisico",
                          "function fn_saldo_entrada_cancela_depois_recontagem_fisico_lote",
                          "function fn_saldo_saida_cancelada_depois_recontagem_fisico_lote",
                          "function fn_produto_estoque_fisico_por_local",
                          "function fn_produto_estoque_fisico_por_lote",
                          "function fn_proximo_codigo_produto",
                          "function fn_lista",
                          "function delete_cascade",
                          "function fn_produto_estoque_fiscal",
                          "function fn_produto_estoque_fiscal_det_prod",
                          "function fn_pro_movimento_fiscal",
                          "function fn_pro_movimento_fiscal_nfe",
                          "function fn_movimento_fiscal",
                          "function fn_produto_estoque_fisico_compativel",
                          "view vw_busca_produto",
                          "view vw_busca_produto_lote",
                          "view vw_saldo_produto_fisico",
                          "view vw_saldo_produto_fiscal",
                          "view vw_saldo_produto_lote_fisico",
                          "trigger produto_tr_ai",
                          "trigger nfe_tr_movimento_estoque_fiscal"})
        EXPECT_FALSE(faltando.contains(QLatin1String(n))) << n;
}

// Fixture whose helpers write rows straight into the schema, so that the tests see the work of its
// triggers and functions. Stock is built as documento(), then item(), then movimento(). A fiscal
// posting is built as nfe(), then recebimento(), then status(), because the update of nfe does the
// posting and reads what the earlier steps left. The helpers that create a row return its id for
// the next step.
class ProdutoFuncoesTest : public TTesteComDM
{
protected:
    // The update that leaves one principal list keeps the one with the smallest id. With none
    // marked, min(id) is NULL, the comparison is not true for any row, and nothing changes.
    void SetUp() override
    {
        KIVO_REQUIRE_DATABASE();
        prepara(bdEsquema);
        // One principal list, as the acceptance cases assume; the others stay as ordinary lists.
        admin->exec(QStringLiteral("UPDATE lista SET lis_principal = false WHERE id <> (SELECT min(id) FROM lista "
                                   "WHERE lis_principal)"));
    }

    // Gives the first column of the first row, so the statement must return a row: an INSERT needs
    // its RETURNING, while count() and min() give one even over no rows.
    int id(const QString &sql, const TDBParams &p = {}) { return admin->exec(sql, p).rows[0][0].toInt(); }
    // Tests compare the result with EXPECT_EQ and no tolerance. That holds because the quantities
    // used are small whole numbers, which a double represents exactly.
    double numero(const QString &sql) { return admin->exec(sql).rows[0][0].toDouble(); }

    // The insert fires the new-product trigger, so the product comes back with one batch, a zero
    // recount of each kind per existing place dated five minutes ago, and a price row in the
    // principal list. Later helpers and tests build on those rows. The codes are text, and unit of
    // measure 1 has to exist.
    int novoProduto(const QString &codigo, bool servico = false)
    {
        return id(QStringLiteral("INSERT INTO produto (pro_codigo, pro_descricao, id_unidade_medida, pro_servico) "
                                 "VALUES (:c, :d, 1, :s) RETURNING id"),
                  {{QStringLiteral("c"), codigo},
                   {QStringLiteral("d"), QStringLiteral("PRODUTO ") + codigo},
                   {QStringLiteral("s"), servico}});
    }
    // The smallest id is the batch the trigger made with the product. It stays the answer after a
    // test adds a second batch, so rows written without a batch of their own keep going to the
    // first.
    int lote(int produto)
    {
        return id(QStringLiteral("SELECT min(id) FROM produto_lote WHERE id_produto = %1").arg(produto));
    }
    // The smallest id is also the place where the fiscal posting is expected to put its rows for
    // company 1.
    int localPadrao() { return id(QStringLiteral("SELECT min(id) FROM local_produto WHERE id_empresa = 1")); }
    // When this is called matters: a place that exists before novoProduto() gets zero recounts for
    // that product, while one added afterwards has no recount of it at all.
    int novoLocal()
    {
        return id(QStringLiteral("INSERT INTO local_produto (id_empresa, loc_pro_nome_local) VALUES (1, 'DEPOSITO') "
                                 "RETURNING id"));
    }
    // The number is the count of documents plus one, so with 4 rows the next is 5. It stays unique
    // as long as no document is deleted in between. The address is the one with the smallest id,
    // which the person filter of the stock statement test relies on.
    int documento(int operacao)
    {
        return id(QStringLiteral("INSERT INTO documento (id_empresa, id_operacao, id_pessoa_endereco, doc_numero, "
                                 "doc_cancelado) VALUES (1, %1, (SELECT min(id) FROM pessoa_endereco), "
                                 "(SELECT count(*) + 1 FROM documento), false) RETURNING id")
                      .arg(operacao));
    }
    // The unit price is fixed at 2 without discount, so a quantity of 3 gives a total of 6. The
    // marker %4 stands twice and arg() fills both. The item names the product's first batch, even
    // when its movement is later written for another one.
    int item(int doc, int produto, double qtd = 1)
    {
        return id(QStringLiteral("INSERT INTO documento_produto (id_documento, id_produto, id_produto_lote, "
                                 "doc_pro_quantidade, doc_pro_valor_unitario_bruto, doc_pro_desconto, "
                                 "doc_pro_valor_total) VALUES (%1, %2, %3, %4, 2, 0, %4 * 2) RETURNING id")
                      .arg(doc)
                      .arg(produto)
                      .arg(lote(produto))
                      .arg(qtd));
    }
    // One stock row; `quando` is an SQL expression of its time, `docItem` 0 for none.
    void movimento(int produto, int local, char tipo, double qtd, int docItem, const QString &quando,
                   bool cancelado = false, char kind = 'E', int loteId = 0)
    {
        // `quando` is pasted unquoted so that it can be an expression, which means a literal time
        // must bring its own quotes. It must hold no text like %8, since the later arg() calls
        // would fill that in. NULLIF turns item 0 into NULL for a movement without a document, and
        // loteId 0 falls back to the product's first batch.
        admin->exec(QStringLiteral("INSERT INTO produto_movimento (id_produto, id_produto_lote, id_local_produto, "
                                   "id_documento_produto, pro_mov_tipo_movimento, pro_mov_quantidade, "
                                   "pro_mov_data_hora, pro_mov_movimentacao, pro_mov_cancelado) VALUES "
                                   "(%1, %2, %3, NULLIF(%4, 0), '%5', %6, %7, '%8', %9)")
                        .arg(produto)
                        .arg(loteId ? loteId : lote(produto))
                        .arg(local)
                        .arg(docItem)
                        .arg(QLatin1Char(tipo))
                        .arg(qtd)
                        .arg(quando)
                        .arg(QLatin1Char(kind))
                        .arg(cancelado ? QStringLiteral("true") : QStringLiteral("false")));
    }
    // A recount of `kind` with its difference row.
    void recontagem(int produto, int local, double anterior, double contado, const QString &quando, char kind = 'E')
    {
        // The markers are numbered by the order of the arg() calls, not by their place in the
        // text: the kind is %7 although it stands before %4. The new id is kept because the
        // difference row below must point to its recount.
        const int r = id(QStringLiteral("INSERT INTO produto_recontagem (id_produto, id_local_produto, "
                                        "id_produto_lote, pro_mov_movimentacao, pro_rec_quantidade_anterior, "
                                        "pro_rec_quantidade_recontada, pro_rec_data_hora) VALUES (%1, %2, %3, '%7', "
                                        "%4, %5, %6) RETURNING id")
                             .arg(produto)
                             .arg(local)
                             .arg(lote(produto))
                             .arg(anterior)
                             .arg(contado)
                             .arg(quando)
                             .arg(QLatin1Char(kind)));
        // The difference carries the plain sum of movements to the counted quantity: 0 to 10 gives
        // an entry of 10, 21 to 20 an exit of 1, and equal figures an entry of 0. The row has no
        // document item, so the sums of document movements after a recount do not count it a
        // second time.
        admin->exec(QStringLiteral("INSERT INTO produto_movimento (id_produto, id_produto_lote, id_local_produto, "
                                   "id_produto_recontagem, pro_mov_tipo_movimento, pro_mov_quantidade, "
                                   "pro_mov_data_hora, pro_mov_movimentacao) VALUES (%1, %2, %3, %4, '%5', %6, %7, "
                                   "'%8')")
                        .arg(produto)
                        .arg(lote(produto))
                        .arg(local)
                        .arg(r)
                        .arg(contado >= anterior ? QLatin1Char('E') : QLatin1Char('S'))
                        .arg(qAbs(contado - anterior))
                        .arg(quando)
                        .arg(QLatin1Char(kind)));
    }

    // An NF-e of `operacao` for the sale `doc` (0: none linked) with one item per product, `qtrib` each.
    int nfe(int operacao, int doc, const QVector<int> &produtos, double qtrib, int tpnf = 1)
    {
        // The NF-e starts at status 0, so a test decides through status() when it is authorised or
        // cancelled. `entsai` stays 'S' even for the entry NF-e that a test builds with tpnf 0.
        // The direction of the posting therefore shows the effect of tpnf.
        const int n = id(QStringLiteral("INSERT INTO nfe (versao, id_chave, id_status, id_operacao, id_empresa, "
                                        "entsai) VALUES ('4.00', 'NFe1', 0, %1, 1, 'S') RETURNING id")
                             .arg(operacao));
        // The number is the id cut to its last five digits, and the fiscal listing test computes
        // the same expression to recognise the document. tpnf is 1 for an exit and 0 for an entry.
        admin->exec(QStringLiteral("INSERT INTO nfe_ide (id_nfe, cuf, cnf, natop, indpag, mod, serie, nnf, demi, "
                                   "tpnf, cmunfg) VALUES (%1, 35, 1, 'VENDA', 0, '65', 1, %2, CURRENT_DATE, %3, "
                                   "3550308)")
                        .arg(n)
                        .arg(n % 100000)
                        .arg(tpnf));
        admin->exec(
            QStringLiteral("INSERT INTO nfe_emit (id_nfe, xnome, cnpj) VALUES (%1, 'LOJA', '11222333000181')").arg(n));
        admin->exec(QStringLiteral("INSERT INTO nfe_dest (id_nfe, xnome) VALUES (%1, 'CLIENTE NFE')").arg(n));
        int nitem = 0;
        for (int p : produtos)
        {
            const int det = id(
                QStringLiteral("INSERT INTO nfe_det (id_nfe, nitem) VALUES (%1, %2) RETURNING id").arg(n).arg(++nitem));
            // qcom is twice qtrib on purpose, so a test can tell which of the two was read. With
            // qtrib 3 the posting must show 3 and the fiscal listing 6.
            admin->exec(QStringLiteral("INSERT INTO nfe_det_prod (id_nfe_det, id_produto, cprod, xprod, cfop, qcom, "
                                       "qtrib, vuncom, vprod, vdesc) VALUES (%1, %2, 'C', 'X', '5102', %3 * 2, %3, 1, "
                                       "%3, 0)")
                            .arg(det)
                            .arg(p)
                            .arg(qtrib));
            // The sale gets a matching item for the same product, which lets the posted row point
            // to a document item.
            if (doc)
                item(doc, p, qtrib);
        }
        // Without this link the NF-e counts as issued without a sale document, and the posting
        // must then write nothing.
        if (doc)
            admin->exec(QStringLiteral("INSERT INTO liga_documento_nfe (id_documento, id_nfe) VALUES (%1, %2)")
                            .arg(doc)
                            .arg(n));
        return n;
    }
    // The posting takes its time from this row, so a test writes it before the status() call that
    // should post. `quando` is an SQL expression here too, so a literal time comes with its own
    // quotes.
    void recebimento(int n, const QString &quando)
    {
        admin->exec(QStringLiteral("INSERT INTO nfe_autorizacao (id_nfe, nfe_aut_proc_dhrecbto) VALUES (%1, %2)")
                        .arg(n)
                        .arg(quando));
    }
    // Runs the update through AtualizaSQL rather than the admin helper, so that application
    // routine is exercised as well. The function returns void because ASSERT_TRUE needs it. A
    // failure leaves this helper only, and the calling test goes on to its next line.
    void status(int n, int s)
    {
        ASSERT_TRUE(AtualizaSQL(QStringLiteral("update nfe set id_status = %1 where id = %2").arg(s).arg(n)));
    }
    // Reaches the movements through the NF-e's items, so it counts what was posted for this NF-e
    // alone. The physical movements of the sale carry no such link and stay out.
    int fiscais(int n)
    {
        return id(QStringLiteral("SELECT count(*) FROM produto_movimento m JOIN nfe_det_prod p ON p.id = "
                                 "m.id_nfe_det_prod JOIN nfe_det d ON d.id = p.id_nfe_det WHERE d.id_nfe = %1")
                      .arg(n));
    }
};

// Checks what one insert into produto leaves behind: the batch, the recounts, and the price row in
// the principal list alone.
TEST_F(ProdutoFuncoesTest, NewProductGetsItsBatchZeroRecountsAtEveryPlaceAndItsMainListPrice)
{
    // The second place must exist before the product does, since the trigger writes recounts for
    // the places it finds at that moment. Two places make "one per place" different from "one".
    if (id(QStringLiteral("SELECT count(*) FROM local_produto")) < 2)
        novoLocal();
    ASSERT_EQ(id(QStringLiteral("SELECT count(*) FROM local_produto")), 2);
    ASSERT_EQ(id(QStringLiteral("SELECT count(*) FROM lista WHERE lis_principal")), 1);
    // In PostgreSQL, LOCALTIMESTAMP stands still within a transaction. Insert and reading share
    // one, so the trigger's time and `agora` are equal and the five minutes can be compared
    // exactly.
    admin->startTransaction();
    const int p = novoProduto(QStringLiteral("10"));
    const QString agora = admin->exec(QStringLiteral("SELECT LOCALTIMESTAMP::text")).rows[0][0].toString();
    admin->commit();

    // The third column joins three NULL tests into one boolean, so it is true only for a batch
    // with no batch text, no CFOP and no entry document.
    const TDBResult lotes =
        admin->exec(QStringLiteral("SELECT id, pro_lot_ativo, pro_lot_lote IS NULL AND pro_lot_cfop IS NULL AND "
                                   "id_documento_entrada IS NULL FROM produto_lote WHERE id_produto = %1")
                        .arg(p));
    ASSERT_EQ(lotes.rows.size(), 1);
    EXPECT_TRUE(lotes.rows[0][1].toBool());
    EXPECT_TRUE(lotes.rows[0][2].toBool());

    // Groups the recounts by kind and folds the per-row checks with bool_and, so a single wrong
    // row turns its column false. Counting distinct places shows that both were covered.
    const TDBResult r = admin->exec(
        QStringLiteral("SELECT pro_mov_movimentacao, count(DISTINCT id_local_produto), bool_and(id_produto_lote = %2), "
                       "bool_and(pro_rec_quantidade_anterior = 0 AND pro_rec_quantidade_recontada = 0), "
                       "bool_and(pro_rec_data_hora = '%3'::timestamp - interval '5 minutes') FROM produto_recontagem "
                       "WHERE id_produto = %1 GROUP BY 1 ORDER BY 1")
            .arg(p)
            .arg(lotes.rows[0][0].toInt())
            .arg(agora));
    ASSERT_EQ(r.rows.size(), 2);
    for (int i = 0; i < 2; ++i)
    {
        // Rows are sorted by kind, so 'E' for the physical stock comes first and 'F' for the
        // fiscal stock second.
        EXPECT_EQ(r.rows[i][0].toString(), i == 0 ? QStringLiteral("E") : QStringLiteral("F"));
        EXPECT_EQ(r.rows[i][1].toInt(), 2);
        EXPECT_TRUE(r.rows[i][2].toBool());
        EXPECT_TRUE(r.rows[i][3].toBool());
        EXPECT_TRUE(r.rows[i][4].toBool());
    }
    // One row in the principal list: 0/0/0/false.
    EXPECT_EQ(
        valor(QStringLiteral("SELECT string_agg(lis_pro_preco || '/' || lis_pro_preco_prazo || '/' || "
                             "lis_pro_preco_minimo || '/' || lis_pro_reajuste_automatico, ' ') FROM lista_produto "
                             "lp JOIN lista l ON l.id = lp.id_lista WHERE lp.id_produto = %1 AND l.lis_principal")
                  .arg(p)),
        QStringLiteral("0.0000/0.0000/0.0000/false"));
    // Counted over all lists, the total is still 1, so the ordinary lists received no row for the
    // product.
    EXPECT_EQ(id(QStringLiteral("SELECT count(*) FROM lista_produto WHERE id_produto = %1").arg(p)), 1);

    // With no principal list the product must still be accepted, just without a price row.
    admin->exec(QStringLiteral("UPDATE lista SET lis_principal = false"));
    const int semLista = novoProduto(QStringLiteral("11"));
    EXPECT_EQ(id(QStringLiteral("SELECT count(*) FROM lista_produto WHERE id_produto = %1").arg(semLista)), 0);
}

// The result is the smallest whole number above the start that no purely numeric code already
// uses. For 1, 2, 3, 5, 9 the answer is 4 from start 0, and 6 from start 5.
TEST_F(ProdutoFuncoesTest, NextProductCodeIsTheFirstGapAboveTheStart)
{
    struct Caso
    {
        const char *nome;
        QStringList codigos;
        int inicio;
        int esperado;
    };
    // A code with a letter anywhere is passed over whole: AB12 does not occupy 12. A start of -5
    // counts as 0 and gives 4. Taken literally it would give -4, which is below any code wanted
    // here.
    const Caso casos[] = {
        {"lacuna em 4", {"1", "2", "3", "5", "9"}, 0, 4},
        {"lacuna acima de 5", {"1", "2", "3", "5", "9"}, 5, 6},
        {"1 livre", {"2", "3"}, 0, 1},
        {"letras ignoradas", {"1", "2", "ABC", "4"}, 0, 3},
        {"nenhum código", {}, 0, 1},
        {"inicio negativo vale 0", {"1", "2", "3", "5", "9"}, -5, 4},
        {"AB12 não é número", {"1", "AB12"}, 0, 2},
        {"EAN-13 lido inteiro", {"1", "2", "7891000012345"}, 0, 3},
        {"códigos repetidos", {"1", "1", "2"}, 0, 3},
        {"depois do último", {"1", "2"}, 2, 3},
    };
    for (const Caso &k : casos)
    {
        SCOPED_TRACE(k.nome);
        // Each case inserts its products in a transaction and rolls them back, so codes of one
        // case cannot fill a gap in the next.
        admin->startTransaction();
        for (const QString &c : k.codigos)
            novoProduto(c);
        EXPECT_EQ(
            admin->exec(QStringLiteral("SELECT fn_proximo_codigo_produto(%1)").arg(k.inicio)).rows[0][0].toLongLong(),
            k.esperado);
        admin->rollback();
    }
    // Codes beyond the integer range are read whole: no overflow, no cut.
    admin->startTransaction();
    // Starting from 2147483646, the next two numbers are taken and the answer is 2147483649. That
    // no longer fits 32 bits, so it is read as text. A function that cut or overflowed these codes
    // would fail here.
    novoProduto(QStringLiteral("2147483647"));
    novoProduto(QStringLiteral("2147483648"));
    EXPECT_EQ(admin->exec(QStringLiteral("SELECT fn_proximo_codigo_produto(2147483646)::text")).rows[0][0].toString(),
              QStringLiteral("2147483649"));
    // Called without an argument, the start behaves as 0. The two large codes leave 1 free.
    EXPECT_EQ(admin->exec(QStringLiteral("SELECT fn_proximo_codigo_produto()")).rows[0][0].toInt(), 1);
    admin->rollback();
}

// Covers which price rows fn_lista offers and in which order, then what Valor_Produto_Lista makes
// of them. The existing lists are merely switched off through lis_ativo, which is enough to keep
// them out, while the lists added here leave that column to its default.
TEST_F(ProdutoFuncoesTest, PriceChoiceFollowsRulesValidityAndOrder)
{
    // Lists of company 1: the seeded principal list plays no part; its rows are removed.
    admin->exec(QStringLiteral("UPDATE lista SET lis_ativo = false"));
    const int a = id(QStringLiteral("INSERT INTO pessoa (pes_nome) VALUES ('CLIENTE A') RETURNING id"));
    const int b = id(QStringLiteral("INSERT INTO pessoa (pes_nome) VALUES ('CLIENTE B') RETURNING id"));
    const int vendedor =
        id(QStringLiteral("INSERT INTO pessoa (pes_nome, pes_vendedor) VALUES ('V', true) RETURNING id"));
    const int tabela =
        id(QStringLiteral("INSERT INTO tabela_item (id_tabela, tab_ite_nome) VALUES (7, 'REGIAO R') RETURNING id"));
    const int segmento =
        id(QStringLiteral("INSERT INTO tabela_item (id_tabela, tab_ite_nome) VALUES (5, 'SEGMENTO S') RETURNING id"));
    const int p1 = novoProduto(QStringLiteral("1"));
    const int p2 = novoProduto(QStringLiteral("2"));
    // The price is ten times the order and the term price one more, so a price names the list it
    // came from: order 2 gives 20 and 21, order 1 gives 10 and 11. Both products get a row in each
    // list. The dates are SQL expressions, NULL where the period is open.
    auto lista = [&](const char *nome, int ordem, const QString &inicio, const QString &fim) {
        const int l = id(QStringLiteral("INSERT INTO lista (id_empresa, lis_nome_lista, lis_principal, lis_ordem, "
                                        "lis_data_inicial, lis_data_final) VALUES (1, '%1', false, %2, %3, %4) "
                                        "RETURNING id")
                             .arg(QLatin1String(nome))
                             .arg(ordem)
                             .arg(inicio, fim));
        for (int p : {p1, p2})
            admin->exec(QStringLiteral("INSERT INTO lista_produto (id_lista, id_produto, lis_pro_preco, "
                                       "lis_pro_preco_prazo) VALUES (%1, %2, %3, %3 + 1)")
                            .arg(l)
                            .arg(p)
                            .arg(ordem * 10));
        return l;
    };
    const QString nulo = QStringLiteral("NULL");
    const int geral = lista("GERAL", 3, nulo, nulo);
    const int empate = lista("EMPATE", 3, QStringLiteral("CURRENT_DATE - 30"), nulo); // same order, higher id
    // Its order of 1 would put it before the general lists, so its absence from a result shows
    // that its rules were not met.
    const int clienteRegiao = lista("A NA REGIAO", 1, nulo, nulo);
    // The last day of the period is today, which still counts as valid.
    const int ateHoje = lista("ATE HOJE", 2, QStringLiteral("CURRENT_DATE - 1"), QStringLiteral("CURRENT_DATE"));
    // Order 0 would bring this list to the front if its period had not ended yesterday. No
    // expectation names it, so any appearance fails a case.
    const int ateOntem = lista("ATE ONTEM", 0, QStringLiteral("CURRENT_DATE - 9"), QStringLiteral("CURRENT_DATE - 1"));
    const int doVendedor = lista("VENDEDOR", 0, nulo, nulo);
    const int doSegmento = lista("SEGMENTO", 0, nulo, nulo);
    const int semInicio = lista("SEM INICIO", 4, nulo, QStringLiteral("CURRENT_DATE + 1"));
    Q_UNUSED(ateOntem);
    // The list has two rules, one for customer A and one for the region. Both must hold: A without
    // the region does not get it, and neither does B, who has the region but is another customer.
    admin->exec(
        QStringLiteral("INSERT INTO lista_regra (id_lista, id_cliente) VALUES (%1, %2)").arg(clienteRegiao).arg(a));
    admin->exec(QStringLiteral("INSERT INTO lista_regra (id_lista, id_ti_regiao) VALUES (%1, %2)")
                    .arg(clienteRegiao)
                    .arg(tabela));
    admin->exec(QStringLiteral("INSERT INTO lista_regra (id_lista, id_pessoa_vendedor) VALUES (%1, %2)")
                    .arg(doVendedor)
                    .arg(vendedor));
    admin->exec(QStringLiteral("INSERT INTO lista_regra (id_lista, id_ti_segmento) VALUES (%1, %2)")
                    .arg(doSegmento)
                    .arg(segmento));
    admin->exec(
        QStringLiteral("INSERT INTO pessoa_regiao (id_pessoa, id_ti_regiao) VALUES (%1, %2)").arg(b).arg(tabela));

    // Writes the rows as "product:list" pairs in the order they come back, so comparing the text
    // checks both the choice and the order. Product ids are turned into 1 and 2 to match para().
    auto listas = [&](const QString &args) {
        QStringList out;
        for (const auto &row : admin
                                   ->exec(QStringLiteral("SELECT lp.id_produto, f.id_lista FROM fn_lista(%1) f JOIN "
                                                         "lista_produto lp ON lp.id = f.id_lista_produto")
                                              .arg(args))
                                   .rows)
            out << QStringLiteral("%1:%2").arg(row[0].toInt() == p1 ? 1 : 2).arg(row[1].toInt());
        return out.join(QLatin1Char(' '));
    };
    // Builds the expected text product by product: lists 7 and 9 become "1:7 1:9 2:7 2:9". The
    // rows are thus expected grouped by product, with the lists in order inside each group.
    auto para = [&](std::initializer_list<int> ls) {
        QStringList out;
        for (int p : {1, 2})
            for (int l : ls)
                out << QStringLiteral("%1:%2").arg(p).arg(l);
        return out.join(QLatin1Char(' '));
    };
    // `args` is pasted as the argument list of fn_lista: company, customer, product, seller, and
    // last the switch for a single row per product. A 0 means that nothing is given for that
    // argument.
    struct Caso
    {
        const char *nome;
        QString args;
        QString esperado;
    };
    // Without a customer or seller the orders 2, 3, 3, 4 remain, and the tie at 3 goes to the
    // smaller id. Naming the seller adds that list at order 0, ahead of the others. The last
    // argument is no row count, since 5 also gives one row per product.
    const Caso casos[] = {
        {"sem cliente nem vendedor: sem listas de regra, menor ordem primeiro, empate pelo id menor",
         QStringLiteral("0,0,0,0,0"), para({ateHoje, geral, empate, semInicio})},
        {"uma linha por produto com 1", QStringLiteral("0,0,0,0,1"), para({ateHoje})},
        {"5 age como 1", QStringLiteral("0,0,0,0,5"), para({ateHoje})},
        {"cliente A sem a região ainda", QStringLiteral("1,%1,0,0,0").arg(a),
         para({ateHoje, geral, empate, semInicio})},
        {"cliente B tem a região mas não é A", QStringLiteral("1,%1,0,0,0").arg(b),
         para({ateHoje, geral, empate, semInicio})},
        {"vendedor", QStringLiteral("0,0,%1,%2,0").arg(p2).arg(vendedor),
         QStringLiteral("2:%1 2:%2 2:%3 2:%4 2:%5").arg(doVendedor).arg(ateHoje).arg(geral).arg(empate).arg(semInicio)},
        {"outra empresa", QStringLiteral("999,0,0,0,0"), QString()},
        {"produto inexistente", QStringLiteral("0,0,-1,0,0"), QString()},
    };
    for (const Caso &k : casos)
    {
        SCOPED_TRACE(k.nome);
        EXPECT_EQ(listas(k.args), k.esperado);
    }
    // With the region, customer A now meets both rules and the list of order 1 comes before the
    // one of order 2. B's result must stay as it was.
    admin->exec(
        QStringLiteral("INSERT INTO pessoa_regiao (id_pessoa, id_ti_regiao) VALUES (%1, %2)").arg(a).arg(tabela));
    EXPECT_EQ(listas(QStringLiteral("1,%1,0,0,1").arg(a)), para({clienteRegiao}));
    EXPECT_EQ(listas(QStringLiteral("1,%1,0,0,1").arg(b)), para({ateHoje}));
    // The segment opens a list of order 0 for B, which goes ahead of the order 2 list found just
    // before.
    admin->exec(
        QStringLiteral("INSERT INTO pessoa_segmento (id_pessoa, id_ti_segmento) VALUES (%1, %2)").arg(b).arg(segmento));
    EXPECT_EQ(listas(QStringLiteral("1,%1,0,0,1").arg(b)), para({doSegmento}));

    // For one product and one row the choice is the list ending today, of order 2, hence 20 and
    // 21.
    const TDBResult linha = admin->exec(QStringLiteral("SELECT * FROM fn_lista(0,0,%1,0,1)").arg(p1));
    ASSERT_EQ(linha.rows.size(), 1);
    EXPECT_EQ(linha.value(0, QStringLiteral("lis_pro_preco")).toDouble(), 20);
    EXPECT_EQ(linha.value(0, QStringLiteral("lis_pro_preco_prazo")).toDouble(), 21);
    EXPECT_EQ(linha.value(0, QStringLiteral("ordem")).toInt(), 2);
    // An explicit NULL as customer raises an error instead of being taken as "no customer". The
    // call also shows that the remaining arguments have defaults.
    EXPECT_THROW(admin->exec(QStringLiteral("SELECT * FROM fn_lista(0, NULL)")), EDatabaseError);

    // The routine of the sale reads the term price of the first row, 0 when there is none or it is not above 0.
    EXPECT_EQ(Valor_Produto_Lista(1, a, p1, 0, 0), 11);
    // Without a customer the order 2 list answers with 21. Customer A got 11 from the order 1 list
    // on the line before.
    EXPECT_EQ(Valor_Produto_Lista(1, 0, p1, 0, 0), 21);
    EXPECT_EQ(Valor_Produto_Lista(999, 0, p1, 0, 0), 0);
    // The list with the negative price is still the first row, so the routine answers 0. It does
    // not move on to the next list, whose term price is 31.
    admin->exec(QStringLiteral("UPDATE lista_produto SET lis_pro_preco_prazo = -1 WHERE id_lista = %1").arg(ateHoje));
    EXPECT_EQ(Valor_Produto_Lista(1, 0, p1, 0, 1), 0);
}

// Compares two ways of reaching a balance: the plain sum of the movements, and the latest recount
// plus the document movements after it. They differ as soon as stock moves at a place where the
// product has no recount.
TEST_F(ProdutoFuncoesTest, BalancesPlainAndFromTheLatestRecount)
{
    const int local = localPadrao();
    const int p = novoProduto(QStringLiteral("1"));
    const int venda = documento(13);
    const int it = item(venda, p, 5);
    movimento(p, local, 'S', 5, it, QStringLiteral("LOCALTIMESTAMP"));
    // Undoing the sale is a movement of its own, an entry flagged as cancelled. The plain balance
    // counts both rows: -5 + 5 = 0.
    movimento(p, local, 'E', 5, it, QStringLiteral("LOCALTIMESTAMP"), true);
    EXPECT_EQ(numero(QStringLiteral("SELECT fn_produto_estoque_fisico(%1)").arg(p)), 0);

    const int servico = novoProduto(QStringLiteral("2"), true);
    movimento(servico, local, 'E', 4, 0, QStringLiteral("LOCALTIMESTAMP"));
    // A fiscal row as well, so that the fiscal function has something to leave out for a service.
    movimento(servico, local, 'E', 4, 0, QStringLiteral("LOCALTIMESTAMP"), false, 'F');
    struct Caso
    {
        const char *sql;
        double esperado;
    };
    // For a service three of the functions answer 0 although movements exist. The one by batch
    // does not look at that flag and returns the 4 that was entered.
    const Caso servicoCasos[] = {
        {"fn_produto_estoque_fisico(%1)", 0},
        {"fn_produto_estoque_fisico_por_local(%1, %2)", 0},
        {"fn_produto_estoque_fiscal(%1)", 0},
        {"fn_produto_estoque_fisico_por_lote(%1, %2, %3)", 4},
    };
    for (const Caso &k : servicoCasos)
    {
        SCOPED_TRACE(k.sql);
        // Uses replace() because not every text has all three markers: arg() warns when it finds
        // no marker left to fill.
        const QString sql = QString::fromLatin1(k.sql)
                                .replace(QLatin1String("%1"), QString::number(servico))
                                .replace(QLatin1String("%2"), QString::number(local))
                                .replace(QLatin1String("%3"), QString::number(lote(servico)));
        EXPECT_EQ(numero(QStringLiteral("SELECT ") + sql), k.esperado);
    }

    // Recount 10, then a sale of 3: 7; a sale at a place created after the product (never recounted) leaves it.
    const int q = novoProduto(QStringLiteral("3"));
    // Two minutes ago is later than the trigger's zero recount of five minutes ago, so this one is
    // the latest. The sale a minute later falls after it.
    recontagem(q, local, 0, 10, QStringLiteral("LOCALTIMESTAMP - interval '2 minutes'"));
    const int doc = documento(13);
    movimento(q, local, 'S', 3, item(doc, q, 3), QStringLiteral("LOCALTIMESTAMP - interval '1 minute'"));
    EXPECT_EQ(numero(QStringLiteral("SELECT saldo_fisico FROM vw_saldo_produto_fisico WHERE id = %1").arg(q)), 7);
    EXPECT_EQ(numero(QStringLiteral("SELECT fn_produto_estoque_fisico(%1)").arg(q)), 7);
    const int outro = novoLocal();
    // The product had no recount at this new place. The view that starts from recounts therefore
    // stays at 7, while the plain sum falls to 10 - 3 - 2 = 5. The balance by date, asked for a
    // moment before both sales, adds them to the view's figure: 7 + 3 + 2 = 12.
    movimento(q, outro, 'S', 2, item(doc, q, 2), QStringLiteral("LOCALTIMESTAMP - interval '1 minute'"));
    EXPECT_EQ(numero(QStringLiteral("SELECT saldo_fisico FROM vw_saldo_produto_fisico WHERE id = %1").arg(q)), 7);
    // By batch and place, the place without a recount does show up, starting from nothing and so
    // at -2.
    EXPECT_EQ(numero(QStringLiteral("SELECT saldo_fisico FROM vw_saldo_produto_lote_fisico WHERE id_produto = %1 AND "
                                    "id_local = %2")
                         .arg(q)
                         .arg(outro)),
              -2);
    EXPECT_EQ(numero(QStringLiteral("SELECT saldo_fisico FROM vw_saldo_produto_lote_fisico WHERE id_produto = %1 AND "
                                    "id_local = %2")
                         .arg(q)
                         .arg(local)),
              7);
    EXPECT_EQ(numero(QStringLiteral("SELECT fn_produto_estoque_fisico(%1)").arg(q)), 5);
    EXPECT_EQ(numero(QStringLiteral("SELECT fn_produto_estoque_fisico_por_local(%1, %2)").arg(q).arg(outro)), -2);
    // At a moment before the sales the balance gives them back.
    EXPECT_EQ(numero(QStringLiteral("SELECT saldo_fisico FROM fn_saldo_produto_fisico_por_data(%1, LOCALTIMESTAMP - "
                                    "interval '90 seconds')")
                         .arg(q)),
              12);
    // An unknown product gives no row at all rather than a row with 0, so numero() cannot be used
    // for it.
    EXPECT_TRUE(
        admin->exec(QStringLiteral("SELECT * FROM fn_saldo_produto_fisico_por_data(-1, LOCALTIMESTAMP)")).isEmpty());
    // The search view of company 1's principal list carries the plain balance.
    EXPECT_EQ(numero(QStringLiteral("SELECT saldo_fisico FROM vw_busca_produto WHERE id = %1").arg(q)), 5);
    EXPECT_EQ(numero(QStringLiteral("SELECT saldo_fisico FROM vw_busca_produto WHERE id = %1").arg(servico)), 0);

    // Compatible products: never the product itself, nothing for a blank text.
    admin->exec(QStringLiteral("UPDATE produto SET pro_compatibilidade = 'X1' WHERE id IN (%1, %2)").arg(p).arg(q));
    admin->exec(QStringLiteral("UPDATE produto SET pro_compatibilidade = '  ' WHERE id = %1").arg(servico));
    // Both products share the text X1. Asked for the first, whose own balance is 0, the function
    // gives the 5 of the other. Asked for the second it gives the first one's 0, which shows that
    // its own 5 is left out.
    EXPECT_EQ(numero(QStringLiteral("SELECT fn_produto_estoque_fisico_compativel(%1, 'X1')").arg(p)), 5);
    EXPECT_EQ(numero(QStringLiteral("SELECT fn_produto_estoque_fisico_compativel(%1, 'X1')").arg(q)), 0);
    EXPECT_EQ(numero(QStringLiteral("SELECT fn_produto_estoque_fisico_compativel(%1, '  ')").arg(p)), 0);
    EXPECT_EQ(numero(QStringLiteral("SELECT fn_produto_estoque_fisico_compativel(%1, NULL)").arg(p)), 0);
}

// Each quantity is a different power of two, apart from the 100 before the recount. If a function
// let a wrong row in, its sum would tell which one.
TEST_F(ProdutoFuncoesTest, EachPartAfterARecountSumsItsOwnKindOfDocumentMovement)
{
    const int local = localPadrao();
    const int p = novoProduto(QStringLiteral("1"));
    const int doc = documento(13);
    // Before the recount: counted in none of the parts.
    movimento(p, local, 'E', 100, item(doc, p, 100), QStringLiteral("LOCALTIMESTAMP + interval '1 minute'"));
    // Each statement outside a transaction takes the time anew, so the steps of a minute keep the
    // order firm: the 100 before the recount, the recount, then the movements to be counted.
    recontagem(p, local, 0, 10, QStringLiteral("LOCALTIMESTAMP + interval '2 minutes'"));
    const QString depois = QStringLiteral("LOCALTIMESTAMP + interval '3 minutes'");
    movimento(p, local, 'E', 1, item(doc, p, 1), depois);
    movimento(p, local, 'S', 2, item(doc, p, 2), depois);
    movimento(p, local, 'E', 4, item(doc, p, 4), depois, true);
    movimento(p, local, 'S', 8, item(doc, p, 8), depois, true);
    // A fiscal movement and one without a document item are no document movements of the physical stock.
    movimento(p, local, 'E', 16, item(doc, p, 16), depois, false, 'F');
    // Item 0 is stored as NULL. The row lies after the recount and is physical, so the missing
    // document item alone keeps its 32 out of the sums.
    movimento(p, local, 'E', 32, 0, depois);
    struct Caso
    {
        const char *funcao;
        double esperado;
    };
    const Caso casos[] = {
        {"fn_saldo_entrada_depois_recontagem_fisico", 1},
        {"fn_saldo_saida_depois_recontagem_fisico", 2},
        {"fn_saldo_entrada_cancelada_depois_recontagem_fisico", 4},
        {"fn_saldo_saida_cancelada_depois_recontagem_fisico", 8},
    };
    for (const Caso &c : casos)
    {
        SCOPED_TRACE(c.funcao);
        const QString f = QString::fromLatin1(c.funcao);
        // The product-wide form takes the product alone, and the batch form below takes product,
        // place and batch. With one place and one batch in use, both must give the same figure.
        EXPECT_EQ(numero(QStringLiteral("SELECT %1(%2)").arg(f).arg(p)), c.esperado);
        // The batch function of the cancelled entries is spelt "cancela".
        QString porLote = f + QStringLiteral("_lote");
        porLote.replace(QLatin1String("entrada_cancelada"), QLatin1String("entrada_cancela"));
        EXPECT_EQ(numero(QStringLiteral("SELECT %1(%2, %3, %4)").arg(porLote).arg(p).arg(local).arg(lote(p))),
                  c.esperado);
    }
    // The batch view: recount 10 + 1 - 8 - 2 + 4.
    EXPECT_EQ(numero(QStringLiteral("SELECT saldo_fisico FROM vw_busca_produto_lote WHERE id_produto = %1 AND "
                                    "id_local = %2")
                         .arg(p)
                         .arg(local)),
              5);
}

// The same contrast as for the physical stock, now with rows of kind 'F': a balance that starts
// from the recount next to the plain sum of the fiscal movements.
TEST_F(ProdutoFuncoesTest, FiscalBalanceStartsFromTheLatestFiscalRecountMovement)
{
    const int local = localPadrao();
    const int p = novoProduto(QStringLiteral("1"));
    // Three minutes ago is later than the trigger's fiscal zero recount, so the balance starts
    // from 8. The exit dated ten minutes ago falls before it and is already covered by the count.
    recontagem(p, local, 0, 8, QStringLiteral("LOCALTIMESTAMP - interval '3 minutes'"), 'F');
    const int doc = documento(9);
    movimento(p, local, 'S', 1, item(doc, p), QStringLiteral("LOCALTIMESTAMP - interval '10 minutes'"), false, 'F');
    movimento(p, local, 'S', 2, item(doc, p), QStringLiteral("LOCALTIMESTAMP - interval '2 minutes'"), false, 'F');
    movimento(p, local, 'E', 5, item(doc, p), QStringLiteral("LOCALTIMESTAMP - interval '1 minute'"), true, 'F');
    // Recount 8 less the exit of 2 gives 6. The cancelled entry of 5 adds nothing here. The
    // by-date call below asks for a moment before that exit and gets 8.
    EXPECT_EQ(numero(QStringLiteral("SELECT saldo_fiscal FROM vw_saldo_produto_fiscal WHERE id = %1").arg(p)), 6);
    EXPECT_EQ(numero(QStringLiteral("SELECT saldo_fiscal FROM fn_saldo_produto_fiscal_por_data(%1, LOCALTIMESTAMP - "
                                    "interval '150 seconds')")
                         .arg(p)),
              8);
    EXPECT_EQ(numero(QStringLiteral("SELECT fn_ultimo_saldo_recontagem_fiscal(%1)").arg(p)), 8);
    EXPECT_EQ(numero(QStringLiteral("SELECT fn_ultimo_saldo_recontagem_fisico(%1)").arg(p)), 0)
        << "a fiscal recount never anchors the physical balance";
    // The plain sum takes in all four rows, whatever their date or flag: 8 - 1 - 2 + 5 = 10.
    EXPECT_EQ(numero(QStringLiteral("SELECT fn_produto_estoque_fiscal(%1)").arg(p)), 10);
}

TEST_F(ProdutoFuncoesTest, BatchLookUpListsEachPlaceWhereTheBatchMoved)
{
    const int local = localPadrao();
    const int parado = novoProduto(QStringLiteral("1"));
    // A batch that never moved must still be found by a search, so it appears once, at the default
    // place of company 1 with balance 0.
    const TDBResult semMovimento = admin->exec(
        QStringLiteral("SELECT id, id_local, id_empresa, saldo_fisico FROM vw_busca_produto_lote WHERE id_produto = %1")
            .arg(parado));
    ASSERT_EQ(semMovimento.rows.size(), 1);
    EXPECT_EQ(semMovimento.rows[0][0].toInt(), lote(parado));
    EXPECT_EQ(semMovimento.rows[0][1].toInt(), local);
    EXPECT_EQ(semMovimento.rows[0][2].toInt(), 1);
    EXPECT_EQ(semMovimento.rows[0][3].toDouble(), 0);

    // The product exists before the second place does, so that place has no recount for it. It can
    // enter the list only through its movement.
    const int p = novoProduto(QStringLiteral("2"));
    const int outro = novoLocal();
    const int doc = documento(6);
    movimento(p, local, 'E', 4, item(doc, p), QStringLiteral("LOCALTIMESTAMP"));
    movimento(p, outro, 'E', 6, item(doc, p), QStringLiteral("LOCALTIMESTAMP"));
    // One row per place, joined in the order of the place ids. The new place has the higher id and
    // so comes second. The four decimals are how the database writes the quantity as text.
    EXPECT_EQ(valor(QStringLiteral("SELECT string_agg(id_local || '=' || saldo_fisico, ' ' ORDER BY id_local) FROM "
                                   "vw_busca_produto_lote WHERE id_produto = %1")
                        .arg(p)),
              QStringLiteral("%1=4.0000 %2=6.0000").arg(local).arg(outro));
    // Switching the batch off removes it from both views, although its movements are still there.
    admin->exec(QStringLiteral("UPDATE produto_lote SET pro_lot_ativo = false WHERE id_produto = %1").arg(p));
    EXPECT_EQ(id(QStringLiteral("SELECT count(*) FROM vw_busca_produto_lote WHERE id_produto = %1").arg(p)), 0);
    EXPECT_EQ(id(QStringLiteral("SELECT count(*) FROM vw_saldo_produto_lote_fisico WHERE id_produto = %1").arg(p)), 0);
}

// Follows one sale NF-e from authorisation to cancellation, then the cases that must not post and
// those that post in the other direction. Here status 1 stands for authorised and 2 for cancelled.
TEST_F(ProdutoFuncoesTest, AuthorisedNfcePostsEachItemOnceAtTheReceiptTime)
{
    const int produtos[] = {novoProduto(QStringLiteral("1")), novoProduto(QStringLiteral("2")),
                            novoProduto(QStringLiteral("3"))};
    const QVector<int> tres(std::begin(produtos), std::end(produtos));
    const int venda = documento(13);
    const int n = nfe(13, venda, tres, 3);
    status(n, 1);
    EXPECT_EQ(fiscais(n), 0) << "sem o horário de recebimento nada é lançado";
    recebimento(n, QStringLiteral("'2026-12-01 10:30:00'"));
    // The status already is 1, yet this update posts. An NF-e whose receipt arrives later can
    // therefore be posted by writing the same status again.
    status(n, 1);
    // The comparisons in the select list check the place and the batch inside the database: the
    // smallest place id of company 1 and the smallest batch id of the product. Sorting by the item
    // id keeps the rows in the order of the NF-e.
    const TDBResult r = admin->exec(
        QStringLiteral("SELECT m.pro_mov_movimentacao, m.pro_mov_tipo_movimento, m.pro_mov_quantidade, "
                       "m.pro_mov_data_hora::text, m.id_local_produto = (SELECT min(id) FROM local_produto WHERE "
                       "id_empresa = 1), m.id_produto_lote = (SELECT min(id) FROM produto_lote WHERE id_produto = "
                       "m.id_produto), m.pro_mov_cancelado, m.id_documento_produto IS NOT NULL FROM produto_movimento "
                       "m JOIN nfe_det_prod p ON p.id = m.id_nfe_det_prod JOIN nfe_det d ON d.id = p.id_nfe_det WHERE "
                       "d.id_nfe = %1 ORDER BY p.id")
            .arg(n));
    ASSERT_EQ(r.rows.size(), 3);
    for (const auto &row : r.rows)
    {
        EXPECT_EQ(row[0].toString(), QStringLiteral("F"));
        EXPECT_EQ(row[1].toString(), QStringLiteral("S"));
        EXPECT_EQ(row[2].toDouble(), 3) << "qtrib, not qcom";
        EXPECT_EQ(row[3].toString(), QStringLiteral("2026-12-01 10:30:00"));
        EXPECT_TRUE(row[4].toBool());
        EXPECT_TRUE(row[5].toBool());
        EXPECT_FALSE(row[6].toBool());
        EXPECT_TRUE(row[7].toBool());
    }
    // Repeating the status must not double the rows: items that already have a movement are passed
    // over. The same holds for status 2, so the cancellation writes no reversal and the count
    // stays at 3.
    status(n, 1);
    status(n, 2);
    EXPECT_EQ(fiscais(n), 3) << "again, and a cancellation of posted items, post nothing";
    // The posted exit of 3 remains, so the sum of movements is -3. The other function answers 0
    // for the same product once its NF-e is cancelled.
    EXPECT_EQ(numero(QStringLiteral("SELECT fn_produto_estoque_fiscal(%1)").arg(produtos[0])), -3);
    EXPECT_EQ(numero(QStringLiteral("SELECT fn_produto_estoque_fiscal_det_prod(%1)").arg(produtos[0])), 0)
        << "the cancelled NF-e moves nothing in the mirror balance";

    // A return of a sale (operation 10) and an NF-e issued without a sale document post nothing.
    const int devolucao = nfe(10, documento(10), {produtos[0]}, 1);
    // Document 0 leaves out both the sale's items and the link, so this NF-e has no sale behind
    // it.
    const int avulsa = nfe(13, 0, {produtos[0]}, 1);
    for (int x : {devolucao, avulsa})
    {
        recebimento(x, QStringLiteral("LOCALTIMESTAMP"));
        status(x, 1);
        EXPECT_EQ(fiscais(x), 0);
    }

    // Cancelled without ever being posted: one reversed row, flagged, at the cancellation receipt.
    const int cancelada = nfe(9, documento(9), {produtos[1]}, 2);
    // The two receipts are an hour apart, so the time on the posted row shows which one was used:
    // 09:00, from the cancellation.
    recebimento(cancelada, QStringLiteral("'2026-12-02 08:00:00'"));
    admin->exec(QStringLiteral("INSERT INTO nfe_cancelamento (id_nfe, nfe_can_tpamb, nfe_can_chnfe, nfe_can_xjust, "
                               "nfe_can_proc_dhrecbto) VALUES (%1, 2, 'X', 'ERRO', '2026-12-02 09:00:00')")
                    .arg(cancelada));
    status(cancelada, 2);
    const TDBResult c = admin->exec(
        QStringLiteral("SELECT m.pro_mov_tipo_movimento, m.pro_mov_cancelado, m.pro_mov_data_hora::text FROM "
                       "produto_movimento m JOIN nfe_det_prod p ON p.id = m.id_nfe_det_prod JOIN nfe_det d ON d.id = "
                       "p.id_nfe_det WHERE d.id_nfe = %1")
            .arg(cancelada));
    // The NF-e is an exit, so its reversal is an entry, and the cancelled flag sets it apart from
    // an ordinary one.
    ASSERT_EQ(c.rows.size(), 1);
    EXPECT_EQ(c.rows[0][0].toString(), QStringLiteral("E"));
    EXPECT_TRUE(c.rows[0][1].toBool());
    EXPECT_EQ(c.rows[0][2].toString(), QStringLiteral("2026-12-02 09:00:00"));

    // An entry NF-e of an "S"/"F" operation posts entries.
    const int entrada = nfe(9, documento(9), {produtos[2]}, 4, 0);
    // This NF-e uses the same operation 9 as the cancelled one above but has tpnf 0. The type on
    // the NF-e decides the direction, not the operation.
    recebimento(entrada, QStringLiteral("LOCALTIMESTAMP"));
    status(entrada, 1);
    // The types are joined without a separator, so "E" also proves that there is exactly one row;
    // two would read "EE".
    EXPECT_EQ(admin
                  ->exec(QStringLiteral("SELECT string_agg(m.pro_mov_tipo_movimento, '') FROM produto_movimento m "
                                        "JOIN nfe_det_prod p ON p.id = m.id_nfe_det_prod JOIN nfe_det d ON d.id = "
                                        "p.id_nfe_det WHERE d.id_nfe = %1")
                             .arg(entrada))
                  .rows[0][0]
                  .toString(),
              QStringLiteral("E"));
}

// A posting that finds no place for the stock must warn and let the status update through, since
// the authorisation itself is a fact to be recorded.
TEST_F(ProdutoFuncoesTest, StatusUpdateStandsWhenTheCompanyHasNoPlace)
{
    const int empresa = id(QStringLiteral("INSERT INTO empresa (emp_nome, emp_crt) VALUES ('FILIAL', 1) RETURNING id"));
    // Makes sure that the company has no place, whatever inserting it may have created.
    admin->exec(QStringLiteral("DELETE FROM local_produto WHERE id_empresa = %1").arg(empresa));
    const int p = novoProduto(QStringLiteral("1"));
    const int venda = documento(13);
    const int n = nfe(13, venda, {p}, 2);
    // nfe() and documento() write company 1, so the NF-e is moved to the new company here, before
    // the receipt and the status.
    admin->exec(QStringLiteral("UPDATE nfe SET id_empresa = %1 WHERE id = %2").arg(empresa).arg(n));
    recebimento(n, QStringLiteral("LOCALTIMESTAMP"));

    // The warning reaches the client; the update is kept.
    const TTestServer &s = TestServer();
    // Uses a libpq connection of its own, because the test has to receive the server's warning and
    // needs to install a notice receiver for that.
    const QByteArray info = QStringLiteral("host=%1 port=%2 dbname=%3 user=admin password=%4")
                                .arg(s.host)
                                .arg(s.port)
                                .arg(TestDatabaseName(), s.password)
                                .toUtf8();
    PGconn *pg = PQconnectdb(info.constData());
    ASSERT_EQ(PQstatus(pg), CONNECTION_OK) << PQerrorMessage(pg);
    QStringList avisos;
    // libpq takes a plain function pointer, so the lambda captures nothing and gets the list
    // through the void pointer. The result belongs to libpq and is gone after the call, so the
    // message is copied into a QString at once.
    PQsetNoticeReceiver(
        pg,
        [](void *dest, const PGresult *res) {
            static_cast<QStringList *>(dest)->append(QString::fromUtf8(PQresultErrorMessage(res)));
        },
        &avisos);
    // The temporary byte array lives until the end of the full expression, so the text stays valid
    // while PQexec runs. The result is the caller's and is freed below by PQclear.
    PGresult *res =
        PQexec(pg, QStringLiteral("update nfe set id_status = 1 where id = %1").arg(n).toUtf8().constData());
    EXPECT_EQ(PQresultStatus(res), PGRES_COMMAND_OK) << PQresultErrorMessage(res);
    PQclear(res);
    PQfinish(pg);
    // Exactly one message for the single item. The text begins with the severity, which tells a
    // warning from an error or a mere notice.
    ASSERT_EQ(avisos.size(), 1);
    EXPECT_TRUE(avisos[0].startsWith(QStringLiteral("WARNING:"))) << avisos[0].toStdString();
    EXPECT_EQ(id(QStringLiteral("SELECT id_status FROM nfe WHERE id = %1").arg(n)), 1);
    EXPECT_EQ(fiscais(n), 0);

    admin->exec(
        QStringLiteral("INSERT INTO local_produto (id_empresa, loc_pro_nome_local) VALUES (%1, 'NOVO')").arg(empresa));
    // Once the company has a place, writing the same status again makes up for the posting that
    // was left out.
    status(n, 1);
    EXPECT_EQ(fiscais(n), 1);
}

// Deletes a product together with all rows that refer to it, directly or through other rows, and
// compares the returned count with one taken beforehand. It runs as an ordinary user because a
// superuser passes every permission check and would hide a missing grant.
TEST_F(ProdutoFuncoesTest, DeleteCascadeAsAnOrdinaryRoleWalksEveryReference)
{
    const int p = novoProduto(QStringLiteral("1"));
    admin->exec(QStringLiteral("INSERT INTO produto_dado (id_produto) VALUES (%1)").arg(p));
    admin->exec(QStringLiteral("INSERT INTO produto_custo (id_produto) VALUES (%1)").arg(p));
    // Keyed by its two links: found and deleted by the referencing column.
    admin->exec(QStringLiteral("INSERT INTO servico_agenda (id, ser_age_descricao) VALUES (1, 'BANHO')"));
    admin->exec(
        QStringLiteral("INSERT INTO produto_servico_agenda (id_produto, id_servico_agenda) VALUES (%1, 1)").arg(p));
    // A table of an awkward name refers to the product, and two rows of it refer to each other (a cycle).
    admin->execScript(QStringLiteral(
        "CREATE TABLE \"Tab\"\"X\" (id integer PRIMARY KEY, id_produto integer REFERENCES produto (id), par integer);"
        "ALTER TABLE \"Tab\"\"X\" ADD FOREIGN KEY (par) REFERENCES \"Tab\"\"X\" (id) DEFERRABLE INITIALLY DEFERRED;"));
    // Row 1 refers to the product and to row 2, and row 2 refers back to row 1 but to no product.
    // Row 2 can be reached only through row 1, and the walk must stop when it meets row 1 again.
    // The key between them is deferred, so the two may be deleted one after the other.
    admin->exec(QStringLiteral("INSERT INTO \"Tab\"\"X\" VALUES (1, %1, 2), (2, NULL, 1)").arg(p));
    // The fixed part is 3 for the data, cost and agenda rows, 2 for the rows of the extra table
    // and 1 for the product. The rows written by the trigger are counted instead, since their
    // number depends on how many places exist.
    const int esperado = id(QStringLiteral("SELECT (SELECT count(*) FROM produto_lote WHERE id_produto = %1) + (SELECT "
                                           "count(*) FROM produto_recontagem WHERE id_produto = %1) + (SELECT count(*) "
                                           "FROM lista_produto WHERE id_produto = %1) + 3 + 2 + 1")
                                .arg(p));
    // The fixed part makes 6, so 8 shows that the trigger's rows are there too and the walk has
    // something to find in those tables.
    ASSERT_GE(esperado, 8);

    const QString papel = TestRoleName(QStringLiteral("usuario_comum"));
    // A user of the suite: a login role in the suite's group, as the user register makes them; the group gets the
    // test's own table as the installer grants a table it creates.
    admin->execScript(QStringLiteral("CREATE ROLE %1 LOGIN PASSWORD 'comum';"
                                     "DO $$BEGIN EXECUTE format('GRANT %I TO %I', fn_grupo_usuarios(), '%1');"
                                     "EXECUTE format('GRANT ALL ON \"Tab\"\"X\" TO %I', fn_grupo_usuarios()); END$$;")
                          .arg(papel));
    {
        // The block ends the user's connection before the role is dropped at the end of the test.
        TDBConnection comum;
        // Copies the administrator's settings first and then replaces user and password. The other
        // way round, the copy would overwrite them.
        comum.assignConnectionValues(*admin);
        comum.setUsername(papel);
        comum.setPassword(QStringLiteral("comum"));
        comum.connect();
        EXPECT_EQ(comum.exec(QStringLiteral("SELECT rolsuper FROM pg_roles WHERE rolname = current_user"))
                      .rows[0][0]
                      .toBool(),
                  false);
        // The key is passed as text, and the result is the number of rows deleted over all tables,
        // the product included.
        EXPECT_EQ(comum
                      .exec(QStringLiteral("SELECT delete_cascade('public', 'produto', :k)"),
                            {{QStringLiteral("k"), QString::number(p)}})
                      .rows[0][0]
                      .toInt(),
                  esperado);
        // A key that matches no row is not an error and counts 0.
        EXPECT_EQ(comum.exec(QStringLiteral("SELECT delete_cascade('public', 'produto', '-1')")).rows[0][0].toInt(), 0);
        comum.disconnect();
    }
    EXPECT_EQ(id(QStringLiteral("SELECT count(*) FROM produto WHERE id = %1").arg(p)), 0);
    for (const char *t : {"produto_lote", "produto_recontagem", "lista_produto", "produto_dado", "produto_custo",
                          "produto_servico_agenda"})
    {
        SCOPED_TRACE(t);
        EXPECT_EQ(id(QStringLiteral("SELECT count(*) FROM %1 WHERE id_produto = %2").arg(QLatin1String(t)).arg(p)), 0);
    }
    // Both rows are gone, including the one without a product, so the cycle was followed to its
    // end.
    EXPECT_EQ(id(QStringLiteral("SELECT count(*) FROM \"Tab\"\"X\"")), 0);
    // The extra table does not belong to the schema, so the test removes it itself, and after it
    // the role.
    admin->exec(QStringLiteral("DROP TABLE \"Tab\"\"X\""));
    DropTestRole(*admin, papel);
}

// Puts a row in the way that cannot be deleted, so the product has to stay because of its foreign
// key.
TEST_F(ProdutoFuncoesTest, DeleteCascadeGivesZeroWhenTheRowItselfCannotGo)
{
    const int p = novoProduto(QStringLiteral("1"));
    admin->execScript(QStringLiteral(
        "CREATE TABLE trava (id integer PRIMARY KEY, id_produto integer REFERENCES produto (id));"
        "CREATE FUNCTION trava_bd() RETURNS trigger AS $$ BEGIN RAISE EXCEPTION 'travado'; END; $$ LANGUAGE plpgsql;"
        "CREATE TRIGGER trava_bd BEFORE DELETE ON trava FOR EACH ROW EXECUTE PROCEDURE trava_bd();"));
    admin->exec(QStringLiteral("INSERT INTO trava VALUES (1, %1)").arg(p));
    // A result of 0 does not mean that nothing was touched: dependants may already have been
    // deleted by then. The caller therefore needs a transaction to roll back.
    admin->startTransaction();
    EXPECT_EQ(id(QStringLiteral("SELECT delete_cascade('public', 'produto', '%1')").arg(p)), 0);
    // That this query still runs shows that the error was caught inside the function. PostgreSQL
    // refuses further statements in a transaction that an error has aborted.
    EXPECT_EQ(id(QStringLiteral("SELECT count(*) FROM produto WHERE id = %1").arg(p)), 1);
    admin->rollback();
    EXPECT_EQ(id(QStringLiteral("SELECT count(*) FROM produto_lote WHERE id_produto = %1").arg(p)), 1)
        << "the caller's rollback brings the dependants back";
}

// Builds a short history with fixed dates and reads it through both statement functions.
// fn_fin_estoque starts from an opening balance and mixes entries and exits, while
// fn_pro_estoque_entrada lists one direction and adds up from zero.
TEST_F(ProdutoFuncoesTest, StockStatementRunsFromTheOpeningBalance)
{
    const int local = localPadrao();
    const int p = novoProduto(QStringLiteral("1"));
    const int compra = documento(6);
    // Dated before the start of 2026-01-31, so this entry appears only as the opening balance of
    // 4.
    movimento(p, local, 'E', 4, item(compra, p, 4), QStringLiteral("'2026-01-05 10:00'"));
    movimento(p, local, 'E', 10, item(compra, p, 10), QStringLiteral("'2026-02-01 10:00'"));
    const int venda = documento(1);
    const int it = item(venda, p, 3);
    movimento(p, local, 'S', 3, it, QStringLiteral("'2026-02-02 10:00'"));
    // Cancelling the sale leaves its exit in place. The entry flagged as cancelled on the next
    // line brings the 3 back as a separate row, with its own label in the statement.
    admin->exec(QStringLiteral("UPDATE documento SET doc_cancelado = true WHERE id = %1").arg(venda));
    movimento(p, local, 'E', 3, it, QStringLiteral("'2026-02-03 10:00'"), true);
    // Another batch of the same product.
    const int outroLote = id(
        QStringLiteral("INSERT INTO produto_lote (id_produto, pro_lot_ativo) VALUES (%1, true) RETURNING id").arg(p));
    movimento(p, local, 'E', 7, item(compra, p, 7), QStringLiteral("'2026-02-04 10:00'"), false, 'E', outroLote);
    // 21 is the balance over both batches at that moment: 4 + 10 - 3 + 3 + 7. The recount to 20
    // writes an exit of 1, and that row belongs to the first batch.
    recontagem(p, local, 21, 20, QStringLiteral("'2026-02-05 10:00'"));

    const TDBResult r =
        admin->exec(QStringLiteral("SELECT pessoa, pro_mov_tipo_movimento, pro_mov_quantidade, valor_acumulado FROM "
                                   "fn_fin_estoque(%1, '2026-01-31', 0, 1, 'E', %2)")
                        .arg(p)
                        .arg(lote(p)));
    ASSERT_EQ(r.rows.size(), 5);
    EXPECT_EQ(r.rows[0][0].toString(), QStringLiteral("SALDO INICIAL"));
    EXPECT_EQ(r.rows[4][0].toString(), QStringLiteral("RECONTAGEM"));
    // For the first batch alone: opening 4, + 10 = 14, - 3 = 11, + 3 = 14, - 1 = 13. The 7 of the
    // other batch is missing. The opening and recount rows carry no movement label, hence the
    // blanks in `rotulos`.
    const double saldos[] = {4, 14, 11, 14, 13};
    const char *rotulos[] = {"", "ENTRADA", "SAÍDA", "ENTRADA CANCELADA", ""};
    for (int i = 0; i < 5; ++i)
    {
        SCOPED_TRACE(i);
        EXPECT_EQ(r.rows[i][3].toDouble(), saldos[i]);
        EXPECT_EQ(r.rows[i][1].toString(), texto(rotulos[i]));
    }
    // Batch 0 means all batches, so the entry of 7 joins in as a sixth row: 14 + 7 = 21, and the
    // recount's exit brings it to 20.
    const TDBResult todos = admin->exec(
        QStringLiteral("SELECT valor_acumulado FROM fn_fin_estoque(%1, '2026-01-31', 0, 1, 'E', 0)").arg(p));
    ASSERT_EQ(todos.rows.size(), 6);
    EXPECT_EQ(todos.rows[5][0].toDouble(), 20);
    // A person filter keeps only the movements of that person's documents: the recount has no person.
    const int pessoa = id(QStringLiteral("SELECT id_pessoa FROM pessoa_endereco ORDER BY id LIMIT 1"));
    // The documents were written for the address with the smallest id, whose person is the one
    // used here. Five rows remain: the opening balance, the entry of 10, the sale, its reversal
    // and the entry of 7.
    EXPECT_EQ(
        admin->exec(QStringLiteral("SELECT * FROM fn_fin_estoque(%1, '2026-01-31', %2, 1, 'E', 0)").arg(p).arg(pessoa))
            .rows.size(),
        5);
    // A person without documents still gets the opening balance row, so the statement is never
    // empty for that reason.
    EXPECT_EQ(
        admin
            ->exec(QStringLiteral("SELECT * FROM fn_fin_estoque(%1, '2026-01-31', %2, 1, 'E', 0)")
                       .arg(p)
                       .arg(id(QStringLiteral("INSERT INTO pessoa (pes_nome) VALUES ('SEM DOCUMENTO') RETURNING id"))))
            .rows.size(),
        1);

    const TDBResult saidas = admin->exec(
        QStringLiteral(
            "SELECT pes_nome, pro_mov_quantidade, pro_mov_acumulado, pro_mov_movimentacao, tipo_movimentacao "
            "FROM fn_pro_estoque_entrada(%1, 0, 1, '2026-01-01', 'S', 'E', '0')")
            .arg(p));
    // The sale, then the recount's difference row.
    ASSERT_EQ(saidas.rows.size(), 2);
    // Exits are listed with a minus sign, and the running total starts at 0 instead of an opening
    // balance. The recount's exit of 1 then takes it from -3 to -4.
    EXPECT_EQ(saidas.rows[0][1].toDouble(), -3);
    EXPECT_EQ(saidas.rows[0][2].toDouble(), -3);
    EXPECT_EQ(saidas.rows[0][3].toString(), texto("SAÍDA"));
    EXPECT_EQ(saidas.rows[0][4].toString(), QStringLiteral("FISICO"));
    EXPECT_EQ(saidas.rows[1][0].toString(), QStringLiteral("RECONTAGEM"));
    EXPECT_EQ(saidas.rows[1][2].toDouble(), -4);
    // With a person the recount's row drops out and the sale alone is left.
    EXPECT_EQ(admin
                  ->exec(QStringLiteral("SELECT * FROM fn_pro_estoque_entrada(%1, %2, 1, '2026-01-01', 'S', 'E', '0')")
                             .arg(p)
                             .arg(pessoa))
                  .rows.size(),
              1);
    const TDBResult entradas = admin->exec(
        QStringLiteral("SELECT pro_mov_acumulado FROM fn_pro_estoque_entrada(%1, 0, 1, '2026-01-01', 'E', 'E', '%2')")
            .arg(p)
            .arg(lote(p)));
    ASSERT_EQ(entradas.rows.size(), 3);
    // The batch is passed as text and limits the list to the first one: 4 + 10 + 3 = 17, with the
    // cancelled entry counted. The 7 of the other batch and the recount's exit are left out.
    EXPECT_EQ(entradas.rows[2][0].toDouble(), 17);
}

// Sets an authorised NF-e beside a cancelled one with the same three products, and expects the
// rows of the first alone.
TEST_F(ProdutoFuncoesTest, FiscalListingGivesOneRowPerItemOfTheAuthorisedDocuments)
{
    const QVector<int> tres = {novoProduto(QStringLiteral("1")), novoProduto(QStringLiteral("2")),
                               novoProduto(QStringLiteral("3"))};
    const int ncm = id(QStringLiteral("SELECT min(id) FROM ncm"));
    admin->exec(QStringLiteral("UPDATE produto SET id_ncm = %1").arg(ncm));
    const int n = nfe(9, documento(9), tres, 3);
    recebimento(n, QStringLiteral("LOCALTIMESTAMP"));
    status(n, 1);
    // Differs from the first in quantity and number, so a row of it that slipped in would fail the
    // comparisons below as well as the row count.
    const int cancelada = nfe(9, documento(9), tres, 1);
    status(cancelada, 2);
    const TDBResult r =
        admin->exec(QStringLiteral("SELECT entrada_saida, numero, razao_destinatario, ncm, quantidade FROM "
                                   "fn_movimento_fiscal(CURRENT_DATE, CURRENT_DATE)"));
    ASSERT_EQ(r.rows.size(), 3);
    for (const auto &row : r.rows)
    {
        EXPECT_EQ(row[0].toString(), QStringLiteral("SAIDA"));
        // Computes the number the way nfe() does, from the id cut to five digits.
        EXPECT_EQ(row[1].toInt(), n % 100000);
        EXPECT_EQ(row[2].toString(), QStringLiteral("CLIENTE NFE"));
        // The id of an ncm row serves as the code itself, written with eight digits and leading
        // zeros: 123 would read 00000123.
        EXPECT_EQ(row[3].toString(), QStringLiteral("%1").arg(ncm, 8, 10, QLatin1Char('0')));
        // The listing shows the commercial quantity qcom, which nfe() sets to twice the 3 passed
        // in.
        EXPECT_EQ(row[4].toDouble(), 6);
    }
    // The NF-e is issued today, so a period that starts tomorrow must be empty.
    EXPECT_TRUE(
        admin->exec(QStringLiteral("SELECT * FROM fn_movimento_fiscal(CURRENT_DATE + 1, CURRENT_DATE + 9)")).isEmpty());
}
