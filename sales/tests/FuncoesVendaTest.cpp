// The sales functions of the database on a copy of the installed schema: the stock reversal of a cancelled
// document at the places its items left from, and the customer credit history with its closing balance.
#include "core/schema/SchemaCatalogue.h"
#include "sales/tests/TesteVenda.h"

#include <gtest/gtest.h>

// The catalogue lists what it does not carry under a kind and a name, so each entry must be absent
// from that list. The message names the function that turned up there, and the loop goes on to
// check the other.
TEST(FuncoesVendaCatalogo, BothSalesFunctionsAreCarried)
{
    const QStringList faltando = TSchemaCatalogue::builtIn().notCarried();
    for (const char *n : {"function fn_can_estoque", "function fn_saldo_estorno_romaneio"})
        EXPECT_FALSE(faltando.contains(QLatin1String(n))) << n;
}

// The helpers work on one product: vendaDe fills `a`, and the balance and the split read its id
// and lot, so vendaDe has to run first in each test.
class FuncoesVendaTest : public TTesteVenda
{
protected:
    // A cash sale of `quantidade` units of a new product with 10 units in place 1, saved by the counter sale.
    int vendaDe(double quantidade)
    {
        a = produto(QStringLiteral("P-A"), 1, 10.00, 10);
        clienteDaVenda();
        venda.itens = {item(a, quantidade, 10.00)};
        // The payment is built from the same price of 10.00 as the item, with two decimals: 5
        // units give "50.00". Change the price in both places or the payment no longer equals the
        // sale.
        venda.parcelas = {pagamento(1, 1, QByteArray::number(quantidade * 10, 'f', 2).constData())};
        TGravaVenda g(venda, cab);
        // An empty result means the sale was saved. This is an EXPECT because ASSERT macros need a
        // function returning void, so after a failure the test still goes on to read an id.
        EXPECT_FALSE(grava(g).has_value());
        // The highest id is this sale's document as long as the test has not inserted a later one.
        return inteiro("SELECT max(id) FROM documento");
    }
    // Adds up the movement rows instead of reading a stored balance, and a place without rows
    // gives 0. The letter E has two meanings here: in the movement type it is an entry, while
    // `tipo` compares the stock kind, E for physical and F for fiscal. Rows flagged as cancelled
    // are not filtered out, since the reversing rows are what bring the balance back.
    double saldo(int local, const char *tipo = "E")
    {
        return admin
            ->exec(QStringLiteral("SELECT COALESCE(sum(CASE WHEN pro_mov_tipo_movimento = 'E' THEN pro_mov_quantidade "
                                  "ELSE -pro_mov_quantidade END), 0) FROM produto_movimento WHERE id_produto = :p "
                                  "AND id_local_produto = :l AND pro_mov_movimentacao = :t"),
                   {P("p", a.id), P("l", local), P("t", QString::fromLatin1(tipo))})
            .rows[0][0]
            .toDouble();
    }
    // `entrada` tells the function which way the document moved the stock: false for a sale, whose
    // exits come back as entries, true for a goods entry, whose entries go out again.
    void cancelaEstoque(int documento, bool fisico, bool fiscal, bool entrada)
    {
        sql(QStringLiteral("SELECT fn_can_estoque(:d, :fi, :fs, :e)"),
            {P("d", documento), P("fi", fisico), P("fs", fiscal), P("e", entrada)});
    }
    // Moves `quantidade` of the sale's exit from place 1 to a second place of company 1 (id 3).
    void parteDaSaidaEm3(double quantidade)
    {
        // The fixed id 3 and the copy of every document row below make this a step to run once per
        // test, after the sale. `quantidade` should stay below the quantity sold, so that place 1
        // keeps part of the exit.
        sql("INSERT INTO local_produto (id, id_empresa, loc_pro_nome_local) VALUES (3, 1, 'LOJA FUNDOS')");
        // This entry has no document item, so it is plain stock of place 3 and not part of the
        // sale. It equals the exit added next, which leaves place 3 at 0 before the reversal.
        sql(QStringLiteral("INSERT INTO produto_movimento (id_produto, id_produto_lote, id_local_produto, "
                           "pro_mov_tipo_movimento, pro_mov_quantidade, pro_mov_movimentacao) VALUES (:p, :l, 3, 'E', "
                           ":q, 'E')"),
            {P("p", a.id), P("l", a.lote), P("q", quantidade)});
        sql(QStringLiteral("INSERT INTO produto_movimento (id_produto, id_produto_lote, id_local_produto, "
                           "id_documento_produto, pro_mov_tipo_movimento, pro_mov_quantidade, pro_mov_movimentacao) "
                           "SELECT id_produto, id_produto_lote, 3, id_documento_produto, 'S', :q, 'E' FROM "
                           "produto_movimento WHERE id_documento_produto IS NOT NULL"),
            {P("q", quantidade)});
        // By now two rows belong to the sale, so the filter on place 1 keeps the new exit at 3
        // whole. With 5 sold and 3 moved, the exits become 2 and 3.
        sql(QStringLiteral("UPDATE produto_movimento SET pro_mov_quantidade = pro_mov_quantidade - :q WHERE "
                           "id_documento_produto IS NOT NULL AND id_local_produto = 1"),
            {P("q", quantidade)});
    }

    TProdutoTeste a;
};

TEST_F(FuncoesVendaTest, AnItemThatLeftTwoPlacesComesBackToEachWithItsOwnQuantity)
{
    const int doc = vendaDe(5);
    parteDaSaidaEm3(3);
    // Starting state: place 1 held 10 and lost 2, place 3 received 3 and lost 3. The reversal must
    // then add 2 and 3, giving 10 and 3; returning all 5 to one place would give 13 or 5 there.
    ASSERT_EQ(saldo(1), 8);
    ASSERT_EQ(saldo(3), 0);
    cancelaEstoque(doc, true, false, false);
    EXPECT_EQ(saldo(1), 10);
    EXPECT_EQ(saldo(3), 3);
    // The cancelled flag together with type E picks the reversing entries, and ordering by place
    // fixes which row is which in the checks below.
    const TDBResult r = admin->exec(QStringLiteral(
        "SELECT id_local_produto, pro_mov_quantidade::float8, id_produto_lote, pro_mov_movimentacao FROM "
        "produto_movimento WHERE pro_mov_cancelado AND pro_mov_tipo_movimento = 'E' ORDER BY id_local_produto"));
    ASSERT_EQ(r.rows.size(), 2u);
    EXPECT_EQ(r.rows[0][0].toInt(), 1);
    EXPECT_EQ(r.rows[0][1].toDouble(), 2);
    EXPECT_EQ(r.rows[1][0].toInt(), 3);
    EXPECT_EQ(r.rows[1][1].toDouble(), 3);
    EXPECT_EQ(r.rows[1][2].toInt(), a.lote);
    EXPECT_EQ(r.rows[1][3].toString(), QStringLiteral("E"));
    EXPECT_EQ(conta("SELECT count(*) FROM documento WHERE doc_cancelado AND doc_cancelado_data = CURRENT_DATE"), 1);
}

// The first call takes place 1 from 6 back to 10. A second one that ignored the first would reach
// 14 and write another flagged row. The count of 1 also shows that the flag sits on the reversing
// row alone, not on the exit it reverses.
TEST_F(FuncoesVendaTest, ASecondReversalFindsNothingLeftToReturn)
{
    const int doc = vendaDe(4);
    cancelaEstoque(doc, true, false, false);
    cancelaEstoque(doc, true, false, false);
    EXPECT_EQ(saldo(1), 10);
    EXPECT_EQ(conta("SELECT count(*) FROM produto_movimento WHERE pro_mov_cancelado"), 1);
}

// One combination of the two flags with the physical and fiscal balances expected in place 1 after
// the call.
struct TCasoTipo
{
    const char *nome;
    bool fisico, fiscal;
    double fisicoDepois, fiscalDepois;
};

// GoogleTest finds this overload by argument type and uses it to show the parameter; otherwise it
// would dump the bytes of the struct.
void PrintTo(const TCasoTipo &c, std::ostream *os)
{
    *os << c.nome;
}

class TipoEstornoTest : public FuncoesVendaTest, public ::testing::WithParamInterface<TCasoTipo>
{};

// The sale took 4 physical units; its NF-e took 4 fiscal units of the 6 the fiscal stock held.
TEST_P(TipoEstornoTest, OnlyTheAskedKindsAreReversed)
{
    const TCasoTipo &c = GetParam();
    const int doc = vendaDe(4);
    // The fiscal entry has no document item, so it counts in the balance but is not the sale's to
    // reverse.
    sql(QStringLiteral("INSERT INTO produto_movimento (id_produto, id_produto_lote, id_local_produto, "
                       "pro_mov_tipo_movimento, pro_mov_quantidade, pro_mov_movimentacao) VALUES (:p, :l, 1, 'E', 6, "
                       "'F')"),
        {P("p", a.id), P("l", a.lote)});
    // Copies the sale's exit as a fiscal one. Only the physical row has a document item at this
    // point, so exactly one row is added, leaving 10 - 4 = 6 physical and 6 - 4 = 2 fiscal before
    // the call.
    sql("INSERT INTO produto_movimento (id_produto, id_produto_lote, id_local_produto, id_documento_produto, "
        "pro_mov_tipo_movimento, pro_mov_quantidade, pro_mov_movimentacao) SELECT id_produto, id_produto_lote, "
        "id_local_produto, id_documento_produto, 'S', pro_mov_quantidade, 'F' FROM produto_movimento WHERE "
        "id_documento_produto IS NOT NULL");
    cancelaEstoque(doc, c.fisico, c.fiscal, false);
    EXPECT_EQ(saldo(1, "E"), c.fisicoDepois);
    EXPECT_EQ(saldo(1, "F"), c.fiscalDepois);
    // Reversing either kind is enough to mark the document cancelled; with both flags false it
    // stays as it was.
    EXPECT_EQ(conta("SELECT count(*) FROM documento WHERE doc_cancelado"), c.fisico || c.fiscal ? 1 : 0);
}

// Each requested kind gains 4 over the starting 6 and 2, and the other keeps its value. The name
// of the case becomes part of the test name, so it must be unique and hold only letters and
// digits.
INSTANTIATE_TEST_SUITE_P(Tipos, TipoEstornoTest,
                         ::testing::Values(TCasoTipo{"fisico", true, false, 10, 2},
                                           TCasoTipo{"fiscal", false, true, 6, 6},
                                           TCasoTipo{"ambos", true, true, 10, 6},
                                           TCasoTipo{"nenhum", false, false, 6, 2}),
                         [](const ::testing::TestParamInfo<TCasoTipo> &i) { return std::string(i.param.nome); });

TEST_F(FuncoesVendaTest, AnIncomingDocumentGivesBackWhatItBroughtIn)
{
    const int doc = vendaDe(4);
    // The same rows read as a goods entry: its item brought 4 units into place 1.
    sql("UPDATE produto_movimento SET pro_mov_tipo_movimento = 'E' WHERE id_documento_produto IS NOT NULL");
    // The sale's 4 units now count as an entry, 10 + 4 = 14, and the reversal has to take them out
    // through an exit row.
    ASSERT_EQ(saldo(1), 14);
    cancelaEstoque(doc, true, false, true);
    EXPECT_EQ(saldo(1), 10);
    EXPECT_EQ(conta("SELECT count(*) FROM produto_movimento WHERE pro_mov_cancelado AND pro_mov_tipo_movimento = "
                    "'S' AND pro_mov_quantidade = 4"),
              1);
}

TEST_F(FuncoesVendaTest, ADocumentWithoutMovementsIsLeftAsItWas)
{
    const int doc = vendaDe(2);
    // Only the sale's own row goes; the opening stock has no document item and stays.
    sql("DELETE FROM produto_movimento WHERE id_documento_produto IS NOT NULL");
    cancelaEstoque(doc, true, true, false);
    // Even with both kinds requested, a document with nothing to reverse gets neither the flag nor
    // the date.
    EXPECT_EQ(conta("SELECT count(*) FROM documento WHERE doc_cancelado OR doc_cancelado_data IS NOT NULL"), 0);
    EXPECT_EQ(conta("SELECT count(*) FROM produto_movimento WHERE pro_mov_cancelado"), 0);
}

// ---------------------------------------------------------------------------------------------------------------
// Credit history

class SaldoEstornoTest : public TTesteVenda
{
protected:
    int documento(int empresa, int numero)
    {
        return inteiro(QStringLiteral("INSERT INTO documento (id_empresa, id_operacao, id_pessoa_endereco, doc_numero, "
                                      "doc_total) VALUES (:e, 12, :pe, :n, 0) RETURNING id"),
                       {P("e", empresa), P("pe", enderecoCliente), P("n", numero)});
    }
    // May be called several times for one document, which then has several attendants.
    void atendente(int doc, int pessoa)
    {
        sql(QStringLiteral("INSERT INTO documento_atendimento (id_documento, id_pessoa_atendimento, "
                           "id_ti_tipo_atendimento) VALUES (:d, :p, 12001)"),
            {P("d", doc), P("p", pessoa)});
    }
    // `tipo` is C for a credit and D for a debit. The value travels as text and is cast to
    // numeric, so cents stay exact. Without `cancelado` the CASE has no branch to take and the
    // cancellation date stays null.
    void credito(int pessoa, int doc, int empresa, const char *tipo, const char *valor, const char *data,
                 bool cancelado = false)
    {
        sql(QStringLiteral("INSERT INTO pessoa_credito (id_pessoa, id_documento, id_empresa, pes_cre_tipo, "
                           "pes_cre_valor, pes_cre_data, pes_cre_cancelado_data) VALUES (:p, :d, :e, :t, :v::numeric, "
                           ":dt::timestamp, CASE WHEN :c THEN CURRENT_DATE END)"),
            {P("p", pessoa), P("d", doc), P("e", empresa), P("t", QString::fromLatin1(tipo)),
             P("v", QString::fromLatin1(valor)), P("dt", QString::fromLatin1(data)), P("c", cancelado)});
    }
    // Passing 0 for the person or the company means all of them. The tests read columns by
    // position, so the order of this select matters: 0 is the company or the closing label, 5 the
    // value, 6 the attendants.
    TDBResult saldo(int pessoa, int empresa)
    {
        return admin->exec(
            QStringLiteral("SELECT empresa, emissao::text, numero, pes_nome, credito_debito, "
                           "valor::text, atendente, id_documento FROM fn_saldo_estorno_romaneio(:p, :e)"),
            {P("p", pessoa), P("e", empresa)});
    }
};

TEST_F(SaldoEstornoTest, DetailRowsByDateThenTheBalanceOfCreditsLessDebits)
{
    const int d1 = documento(1, 101), d2 = documento(1, 102), d3 = documento(2, 201);
    atendente(d1, vendedor);
    // The later debit is inserted first, so the expected order can only come from the dates.
    credito(cliente, d2, 1, "D", "20.00", "2026-03-05 10:00");
    credito(cliente, d1, 1, "C", "50.00", "2026-03-01 09:00");
    credito(cliente, d1, 1, "C", "99.00", "2026-03-02 09:00", true); // cancelled: neither listed nor counted
    credito(cliente, d3, 2, "C", "7.00", "2026-03-03 09:00");        // another company
    const TDBResult r = saldo(cliente, 1);
    ASSERT_EQ(r.rows.size(), 3u);
    EXPECT_EQ(r.rows[0][0].toString(), valor(QStringLiteral("SELECT emp_nome FROM empresa WHERE id = 1")));
    EXPECT_EQ(r.rows[0][1].toString(), QStringLiteral("2026-03-01"));
    EXPECT_EQ(r.rows[0][2].toString(), QStringLiteral("101"));
    EXPECT_EQ(r.rows[0][3].toString(), QStringLiteral("CLIENTE DA LOJA"));
    EXPECT_EQ(r.rows[0][4].toString(), QStringLiteral("CREDITO"));
    EXPECT_EQ(r.rows[0][5].toString(), QStringLiteral("50.00"));
    EXPECT_EQ(r.rows[0][6].toString(), QStringLiteral("VENDEDOR"));
    EXPECT_EQ(r.rows[0][7].toInt(), d1);
    EXPECT_EQ(r.rows[1][4].toString(), QStringLiteral("DEBITO"));
    EXPECT_EQ(r.rows[1][5].toString(), QStringLiteral("20.00"));
    // The closing row puts its label in the company column, has no date and carries 50.00 - 20.00
    // = 30.00 in the value column.
    EXPECT_EQ(r.rows[2][0].toString(), QStringLiteral("SALDO FINAL"));
    EXPECT_TRUE(r.rows[2][1].isNull());
    EXPECT_EQ(r.rows[2][5].toString(), QStringLiteral("30.00"));
    // Every company: the other company's credit joins the list and the balance.
    const TDBResult todas = saldo(cliente, 0);
    // Three movements and one closing row, with 50.00 + 7.00 - 20.00 = 37.00.
    ASSERT_EQ(todas.rows.size(), 4u);
    EXPECT_EQ(todas.rows[3][5].toString(), QStringLiteral("37.00"));
}

// Two attendants and two identical movements test both ways of miscounting: a plain join would
// give four rows and 60.00, and removing duplicates would merge the movements into 15.00.
TEST_F(SaldoEstornoTest, EachMovementIsOneRowAndCountsOnce)
{
    const int d1 = documento(1, 101);
    const int outro = inteiro("INSERT INTO pessoa (pes_nome, pes_tipo_pessoa) VALUES ('AJUDANTE', 'F') RETURNING id");
    atendente(d1, vendedor);
    atendente(d1, outro);
    // Two movements of one document, alike in time, type and value.
    credito(cliente, d1, 1, "C", "15.00", "2026-03-01 09:00");
    credito(cliente, d1, 1, "C", "15.00", "2026-03-01 09:00");
    const TDBResult r = saldo(cliente, 1);
    ASSERT_EQ(r.rows.size(), 3u);
    // The names share one cell in alphabetical order, although VENDEDOR was attached first.
    EXPECT_EQ(r.rows[0][6].toString(), QStringLiteral("AJUDANTE, VENDEDOR"));
    EXPECT_EQ(r.rows[1][6].toString(), QStringLiteral("AJUDANTE, VENDEDOR"));
    EXPECT_EQ(r.rows[2][5].toString(), QStringLiteral("30.00"));
}

TEST_F(SaldoEstornoTest, APersonWithMovementsOnlyElsewhereClosesWithoutValue)
{
    const int d3 = documento(2, 201);
    credito(cliente, d3, 2, "C", "7.00", "2026-03-03 09:00");
    const TDBResult r = saldo(cliente, 1);
    ASSERT_EQ(r.rows.size(), 1u);
    EXPECT_EQ(r.rows[0][0].toString(), QStringLiteral("SALDO FINAL"));
    // With no movement in the company asked for, the closing row still appears, but its value is
    // null and not 0.00.
    EXPECT_TRUE(r.rows[0][5].isNull());
}

TEST_F(SaldoEstornoTest, EveryPersonInTurnEachWithItsBalance)
{
    const int d1 = documento(1, 101);
    const int outro =
        inteiro("INSERT INTO pessoa (pes_nome, pes_tipo_pessoa) VALUES ('OUTRO CLIENTE', 'F') RETURNING id");
    // The other customer's credit goes in first, so the order by person does not follow insertion.
    credito(outro, d1, 1, "C", "5.00", "2026-03-01 09:00");
    credito(cliente, d1, 1, "C", "8.00", "2026-03-01 09:00");
    credito(cliente, d1, 1, "D", "3.00", "2026-03-02 09:00");
    const TDBResult r = saldo(0, 0);
    ASSERT_EQ(r.rows.size(), 5u);
    // Persons in ascending id: the customer of the fixture was made first.
    EXPECT_EQ(r.rows[0][3].toString(), QStringLiteral("CLIENTE DA LOJA"));
    EXPECT_EQ(r.rows[2][0].toString(), QStringLiteral("SALDO FINAL"));
    EXPECT_EQ(r.rows[2][5].toString(), QStringLiteral("5.00"));
    EXPECT_EQ(r.rows[3][3].toString(), QStringLiteral("OUTRO CLIENTE"));
    // The sum starts again for each person: 8.00 - 3.00 = 5.00 for the first, then 5.00 for the
    // second. A total carried over would show 10.00 here.
    EXPECT_EQ(r.rows[4][5].toString(), QStringLiteral("5.00"));
}
