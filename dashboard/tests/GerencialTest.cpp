// Management dashboard: the all-time figures of its worker and the period lists over a small fixture.
#include "dashboard/unGerencial.h"
#include "testing/DMTeste.h"
#include "testing/RespostaAutomatica.h"

#include <QBarCategoryAxis>
#include <QBarSeries>
#include <QBarSet>
#include <QChart>
#include <QChartView>
#include <QDateEdit>
#include <QLabel>
#include <QApplication>
#include <QDir>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QTabBar>
#include <QTabWidget>
#include <QFocusEvent>
#include <QSignalSpy>
#include <QTest>

#include <gtest/gtest.h>

namespace
{
// Checks the dashboard against a real database, with expected figures worked out by hand from a
// few inserted rows. Rows are inserted first, then abre() shows the window and waits for the run
// that showing it starts. The tests then read the window's public labels, lists and charts.
// Searches by period are driven through btBuscaClick(), which runs the period statements and then
// starts another worker run. Tests that act on the window count runs relative to execucoes(),
// because opening it has already used one.
class GerencialTest : public TTesteComDM
{
protected:
    void SetUp() override
    {
        KIVO_REQUIRE_DATABASE();
        prepara(bdEsquema);
        dm->ConfiguraUser(1, QStringLiteral("Administrador"));
    }
    // Two customers, a seller, two products with stock, two sales in March 2026 (one of two installments, one
    // seller on both its items), one purchase, three receivables and one payable.
    void fixture()
    {
        // The documents' finance postings are the sale's business: with them off the titles are the fixture's own.
        admin->execScript(QStringLiteral(
            "ALTER TABLE documento DISABLE TRIGGER documento_tr_lancamento_doc;"
            "ALTER TABLE documento_parcela DISABLE TRIGGER documento_parcela_tr_lancamento_par;"
            "INSERT INTO pessoa (id, pes_nome, pes_data_cadastro) VALUES (9101, 'CLIENTE A', '2020-05-01'), (9102, "
            "'CLIENTE B', '2021-01-01'), (9201, 'VENDEDOR X', NULL);"
            "INSERT INTO pessoa_endereco (id, id_pessoa, id_ti_tipo_endereco) VALUES (9101, 9101, 2001), (9102, 9102, "
            "2001);"
            "INSERT INTO produto (id, pro_codigo, pro_descricao, id_unidade_medida, pro_custo_final) VALUES (9301, "
            "'A1', 'PRODUTO A', 1, 2), (9302, 'B2', 'PRODUTO B', 1, 3);"
            "INSERT INTO documento (id, id_empresa, id_operacao, id_pessoa_endereco, doc_numero, "
            "doc_emissao_data_hora, doc_subtotal, doc_conferido, doc_cancelado) VALUES "
            "(9401, 1, 1, 9101, 1, '2026-03-05 10:00', 150, true, false), "
            "(9402, 1, 1, 9102, 2, '2026-03-20 10:00', 30, true, false), "
            "(9403, 1, 5, 9101, 3, '2026-03-10 10:00', 80, true, false), "
            "(9404, 1, 1, 9102, 4, '2026-03-21 10:00', 999, true, true);"
            "INSERT INTO documento_parcela (id, id_documento, id_ti_tipo_parcela, id_tipo_pagamento, doc_par_valor) "
            "VALUES (9501, 9401, 11001, 1, 100), (9502, 9401, 11001, 2, 50), (9503, 9402, 11001, 1, 30), (9504, "
            "9403, 11001, 2, 80), (9505, 9404, 11001, 1, 999);"
            "INSERT INTO documento_produto (id, id_documento, id_produto, id_produto_lote, doc_pro_quantidade, "
            "doc_pro_valor_unitario_bruto, doc_pro_custo_unitario) VALUES "
            "(9601, 9401, 9301, (SELECT min(id) FROM produto_lote WHERE id_produto = 9301), 2, 50, 0), "
            "(9602, 9401, 9302, (SELECT min(id) FROM produto_lote WHERE id_produto = 9302), 1, 50, 0), "
            "(9603, 9402, 9302, (SELECT min(id) FROM produto_lote WHERE id_produto = 9302), 3, 10, 0), "
            "(9604, 9403, 9301, (SELECT min(id) FROM produto_lote WHERE id_produto = 9301), 10, 0, 8), "
            "(9605, 9403, 9302, (SELECT min(id) FROM produto_lote WHERE id_produto = 9302), 4, 0, 5);"
            "INSERT INTO documento_atendimento (id, id_documento, id_documento_produto, id_pessoa_atendimento, "
            "id_ti_tipo_atendimento) VALUES (9701, 9401, 9601, 9201, (SELECT min(id) FROM tabela_item)), (9702, "
            "9401, 9602, 9201, (SELECT min(id) FROM tabela_item));"
            // The purchase's first item entered stock; the second never did.
            "INSERT INTO produto_movimento (id, id_produto, id_produto_lote, id_local_produto, id_documento_produto, "
            "pro_mov_tipo_movimento, pro_mov_quantidade, pro_mov_movimentacao) VALUES "
            "(9801, 9301, (SELECT min(id) FROM produto_lote WHERE id_produto = 9301), 1, 9604, 'E', 10, 'E'), "
            "(9802, 9302, (SELECT min(id) FROM produto_lote WHERE id_produto = 9302), 1, NULL, 'E', 4, 'E');"
            "INSERT INTO caixa (id, id_usuario, id_conta_banco, cai_numero) VALUES (9901, 1, 1, 1);"
            "INSERT INTO extrato (id, id_conta_banco, id_tipo_pagamento, id_caixa) VALUES (9901, 1, 1, 9901);"
            "INSERT INTO receber (id, id_empresa, id_pessoa, id_regra_contabil, rec_valor, rec_vencimento) VALUES "
            "(9911, 1, 9101, 101, 100, '2099-01-01'), (9912, 1, 9101, 101, 100, '2099-01-01'), (9913, 1, 9102, "
            "101, 100, '2099-01-01');"
            "INSERT INTO receber_aplicado (id, id_receber, id_regra_contabil, id_extrato, "
            "rec_apl_valor_capital_pago) VALUES (9921, 9912, 101, 9901, 40), (9922, 9913, 101, 9901, 100);"
            "INSERT INTO pagar (id, id_empresa, id_pessoa, id_regra_contabil, pag_valor, pag_vencimento) VALUES "
            "(9931, 1, 9101, 101, 70, '2099-01-01');"
            "ALTER TABLE documento ENABLE TRIGGER documento_tr_lancamento_doc;"
            "ALTER TABLE documento_parcela ENABLE TRIGGER documento_parcela_tr_lancamento_par;"));
    }
    // Shown, with its first run awaited.
    std::unique_ptr<TdfmGerencial> abre()
    {
        auto w = std::make_unique<TdfmGerencial>();
        // The spy is connected before show() because showing the window starts the run. Connected
        // afterwards, it could miss the signal of a quick run and sit out the whole timeout.
        QSignalSpy fim(w.get(), &TdfmGerencial::calculoTerminado);
        w->show();
        EXPECT_TRUE(w->calculando());
        // wait() only notices a signal emitted after it is called, so the count is looked at
        // first. This is an EXPECT because the fatal ASSERT macros return without a value and
        // cannot be used in a function that returns one.
        EXPECT_TRUE(fim.count() > 0 || fim.wait(20000)); // it may have ended already
        return w;
    }
};

// Traces the fixture through getResultados. Sale 9401 is worth 150 and sale 9402 is worth 30.
// Document 9404 (999) is cancelled and document 9403 (80) is a purchase, so neither may reach a
// sales figure.
TEST_F(GerencialTest, TheWorkerFillsTheAllTimeFiguresOnItsOwnBackend)
{
    fixture();
    auto w = abre();
    // 100 open + (100 - 40) partly paid; the settled one is out.
    EXPECT_EQ(w->lblTotRec->text(), QStringLiteral("160,00"));
    // Payable 9931 has no payment applied, so it counts whole. Its pag_inativo is null, which
    // passes because the query tests IS NOT TRUE; a plain "= false" would drop it.
    EXPECT_EQ(w->lblTotPag->text(), QStringLiteral("70,00"));
    // The largest would read 999,00 if the cancelled document were let in.
    EXPECT_EQ(w->lblVlrVenda_Maior->text(), QStringLiteral("150,00"));
    EXPECT_EQ(w->lblVlrVenda_Menor->text(), QStringLiteral("30,00"));
    // Final cost x physical stock: 2 x 10 + 3 x 4; the purchase item that entered stock, 8 x 10.
    EXPECT_EQ(w->lblTotValorEstoque_CusFim->text(), QStringLiteral("32,00"));
    // Only item 9604 has a stock movement pointing at it. Movement 9802 carries a null
    // id_documento_produto, so item 9605 is left out; counting it would add 4 x 5 = 20 and give
    // 100,00.
    EXPECT_EQ(w->lblTotValorEstoque_CusFor->text(), QStringLiteral("80,00"));
    // Quantities sold: A 2, B 1 + 3.
    EXPECT_EQ(w->lblEstoque_ProdutoMaisVende->text(), QStringLiteral("9302 - PRODUTO B   Qtde Vnd: 4"));
    // The quantity passes through mostraQuantidade, which drops trailing zeros after the decimal
    // point: a sum read as 2.000 is shown as 2.
    EXPECT_EQ(w->lblEstoque_ProdutoMenosVende->text(), QStringLiteral("9301 - PRODUTO A   Qtde Vnd: 2"));
    // The expected name comes from the same stock function the figure uses. This query has no
    // tie-break by id as leEstoque has, so it needs a single product with the largest balance:
    // here A with 10 against B with 4.
    const QString maior = valor(QStringLiteral("SELECT pro_codigo || ' - ' || pro_descricao FROM produto ORDER BY "
                                               "fn_produto_estoque_fisico(id) DESC LIMIT 1"));
    EXPECT_EQ(w->lblEstoque_ProdEstoqueMaior->text(), maior + QStringLiteral("   Estoque: 10"));
    // The seller attended both items of one sale: it counts once.
    EXPECT_EQ(w->lblPessoa_VendedorMaisVende->text(), QStringLiteral("9201 - VENDEDOR X Tot Venda R$: 150,00"));
    // The customer is reached through the document's address: 9401 points at address 9101, which
    // belongs to person 9101. Purchase 9403 hangs on the same address but is out by its operation,
    // otherwise this would read 230,00.
    EXPECT_EQ(w->lblPessoa_CliMaisCompra->text(), QStringLiteral("9101 - CLIENTE A Tot Compra R$: 150,00"));
    EXPECT_EQ(w->lblPessoa_CliMenosCompra->text(), QStringLiteral("9102 - CLIENTE B Tot Compra R$: 30,00"));
    // The newest and oldest customers are the largest and smallest registration date, compared as
    // dates and only then written by to_char. Compared as DD/MM/YYYY text, 01/05/2020 would rank
    // above 01/01/2021 and the two labels would swap.
    EXPECT_EQ(w->lblPessoa_ClienteMaisAntigo->text(), QStringLiteral("9101 - CLIENTE A Dt Cadastro: 01/05/2020"));
    EXPECT_EQ(w->lblPessoa_ClienteMaisNovo->text(), QStringLiteral("9102 - CLIENTE B Dt Cadastro: 01/01/2021"));
    EXPECT_EQ(w->lblPessoa_CliPagaDias->text(), QStringLiteral("..."));

    // Its own server process, under the program's name, beside the main connection's.
    const int principal = dm->unConn->exec(QStringLiteral("SELECT pg_backend_pid()")).rows[0][0].toInt();
    // Checked first, and fatally, because a pid left at 0 would also differ from the main
    // connection's and let the next check pass for nothing.
    ASSERT_GT(w->resultados().backend, 0);
    EXPECT_NE(w->resultados().backend, principal);
    // pg_stat_activity lists a process only while its connection is open, so this also requires
    // the worker's connection to be still there after its run has ended.
    EXPECT_EQ(valor(QStringLiteral("SELECT application_name FROM pg_stat_activity WHERE pid = %1")
                        .arg(w->resultados().backend)),
              dm->unConn->applicationName());
    // The filter admits just two pids, so reaching 2 means both connections carry the name and are
    // on this database.
    EXPECT_GE(conta(QStringLiteral("SELECT count(*) FROM pg_stat_activity WHERE application_name = '%1' AND datname "
                                   "= current_database() AND pid IN (%2, %3)")
                        .arg(dm->unConn->applicationName())
                        .arg(principal)
                        .arg(w->resultados().backend)),
              2);
}

// The totals are summed apart from fn_financeiro's listing: over titles of every state they must equal what
// that listing gives as open plus partly open.
TEST_F(GerencialTest, ToPayAndToReceiveEqualTheOpenAndPartlyOpenOfTheTitleListing)
{
    // What each title should give. Receivables: 1 is open, 100; 2 is 100 - 40 = 60; 6 counts whole
    // because its settlement was undone, 100; 7 is 100 - (30 paid + 20 discount) = 50. Number 3 is
    // settled, 4 inactive, 5 cancelled, and 8 has a null value, so 0 < 0 leaves it out. Payables:
    // 1 counts whole, its payment undone, 70; 2 is 100 - 25 = 75; the others add nothing.
    admin->execScript(QStringLiteral(
        "INSERT INTO caixa (id, id_usuario, id_conta_banco, cai_numero) VALUES (9901, 1, 1, 1);"
        "INSERT INTO extrato (id, id_conta_banco, id_tipo_pagamento, id_caixa) VALUES (9901, 1, 1, 9901);"
        // open, half paid, settled, inactive, cancelled, a settlement undone, paid part with a discount, no value
        "INSERT INTO receber (id, id_empresa, id_pessoa, id_regra_contabil, rec_valor, rec_inativo, rec_exclusao) "
        "VALUES (1, 1, 1, 101, 100, NULL, NULL), (2, 1, 1, 101, 100, false, NULL), (3, 1, 1, 101, 100, NULL, NULL), "
        "(4, 1, 1, 101, 100, true, NULL), (5, 1, 1, 101, 100, NULL, '2026-01-01'), (6, 1, 1, 101, 100, NULL, NULL), "
        "(7, 1, 1, 101, 100, NULL, NULL), (8, 1, 1, 101, NULL, NULL, NULL);"
        "INSERT INTO receber_aplicado (id, id_receber, id_regra_contabil, id_extrato, rec_apl_valor_capital_pago, "
        "rec_apl_valor_desconto_cap, rec_apl_data_exclusao) VALUES (1, 2, 101, 9901, 40, NULL, NULL), (2, 3, 101, "
        "9901, 100, 0, NULL), (3, 6, 101, 9901, 100, NULL, '2026-01-02'), (4, 7, 101, 9901, 30, 20, NULL);"
        "INSERT INTO pagar (id, id_empresa, id_pessoa, id_regra_contabil, pag_valor, pag_inativo, pag_exclusao) "
        "VALUES (1, 1, 1, 101, 70, NULL, NULL), (2, 1, 1, 101, 100, NULL, NULL), (3, 1, 1, 101, 50, NULL, NULL), "
        "(4, 1, 1, 101, 80, true, NULL), (5, 1, 1, 101, 90, NULL, '2026-01-01'), (6, 1, 1, 101, 0, NULL, NULL);"
        "INSERT INTO pagar_aplicado (id, id_pagar, id_regra_contabil, id_extrato, pag_apl_valor_capital_pago, "
        "pag_apl_data_exclusao) VALUES (1, 2, 101, 9901, 25, NULL), (2, 3, 101, 9901, 50, NULL), (3, 1, 101, 9901, "
        "70, '2026-01-02');"));
    // Status 3 gives the title's whole value and status 2 the value less what was paid. D in the
    // pattern follows the server's locale, so a point is turned into the comma the labels use. The
    // pattern has six integer digits; from a million up to_char would return # signs.
    auto listagem = [&](const char *tipo) {
        return valor(QStringLiteral("SELECT to_char(COALESCE(sum(rec_valor) FILTER (WHERE status = 3), 0) + "
                                    "COALESCE(sum(rec_valor - valor_pago) FILTER (WHERE status = 2), 0), "
                                    "'FM999990D00') FROM fn_financeiro('%1', '', 0.0)")
                         .arg(QLatin1String(tipo)))
            .replace(QLatin1Char('.'), QLatin1Char(','));
    };
    // By hand: 100 + 60 + 100 + 50; 70 + 75.
    ASSERT_EQ(listagem("R"), QStringLiteral("310,00"));
    // The listing is pinned to the hand-made sums before it serves as the reference. Otherwise
    // window and listing could agree on the same wrong total and the test would pass.
    ASSERT_EQ(listagem("P"), QStringLiteral("145,00"));
    // Opened only after the inserts: getResultados reads all its figures from one snapshot, so
    // rows added later would not show until another run.
    auto w = abre();
    EXPECT_EQ(w->lblTotRec->text(), listagem("R"));
    EXPECT_EQ(w->lblTotPag->text(), listagem("P"));
}

TEST_F(GerencialTest, TiedProductsShowTheFirstAndHintBoth)
{
    // The descriptions run against the ids on purpose: 9301 is PRODUTO B and 9302 is PRODUTO A,
    // both with 5 sold. An order by id would put 9301 first and be caught. Product 9303 sells 1,
    // so the smallest value has no tie. No lot is inserted here; the subselect takes the one the
    // database holds for each product.
    admin->execScript(QStringLiteral(
        "ALTER TABLE documento DISABLE TRIGGER documento_tr_lancamento_doc;"
        "INSERT INTO produto (id, pro_codigo, pro_descricao, id_unidade_medida) VALUES (9301, 'A1', 'PRODUTO B', 1), "
        "(9302, 'B2', 'PRODUTO A', 1), (9303, 'C3', 'PRODUTO C', 1);"
        "INSERT INTO documento (id, id_empresa, id_operacao, id_pessoa_endereco, doc_numero, doc_subtotal, "
        "doc_conferido, doc_cancelado) VALUES (9401, 1, 1, 1, 1, 10, true, false);"
        "INSERT INTO documento_produto (id, id_documento, id_produto, id_produto_lote, doc_pro_quantidade) SELECT "
        "9600 + g, 9401, 9300 + g, (SELECT min(id) FROM produto_lote WHERE id_produto = 9300 + g), CASE WHEN g < 3 "
        "THEN 5 ELSE 1 END FROM generate_series(1, 3) g;"
        "ALTER TABLE documento ENABLE TRIGGER documento_tr_lancamento_doc;"));
    auto w = abre();
    // Ties by description: A before B.
    EXPECT_EQ(w->lblEstoque_ProdutoMaisVende->text(), QStringLiteral("9302 - PRODUTO A   Qtde Vnd: 5"));
    // Each row equal to the maximum goes into the hint, one per line, while the label shows only
    // the first of them.
    EXPECT_EQ(w->lblEstoque_ProdutoMaisVende->toolTip(),
              QStringLiteral("9302 - PRODUTO A   Qtde Vnd: 5\n9301 - PRODUTO B   Qtde Vnd: 5"));
    // One query gives both ends. A product sold in a quantity between the largest and the smallest
    // would appear in neither hint.
    EXPECT_EQ(w->lblEstoque_ProdutoMenosVende->toolTip(), QStringLiteral("9303 - PRODUTO C   Qtde Vnd: 1"));
}

TEST_F(GerencialTest, TwoF5PressesGiveOneRun)
{
    auto w = abre();
    // Opening the window already counted as a run, so the presses are measured from here.
    const int antes = w->execucoes();
    QSignalSpy fim(w.get(), &TdfmGerencial::calculoTerminado);
    QTest::keyRelease(w.get(), Qt::Key_F5);
    QTest::keyRelease(w.get(), Qt::Key_F5);
    // Both key events are delivered synchronously, before the event loop can bring in the end of
    // the first run. The second press therefore meets a run in progress and must not start
    // another.
    EXPECT_EQ(w->execucoes(), antes + 1);
    ASSERT_TRUE(fim.count() > 0 || fim.wait(20000)); // it may have ended already
    EXPECT_EQ(fim.count(), 1);
    // Also shows that the second press was not kept for later: a run started when the first ended
    // would leave the window calculating here.
    EXPECT_FALSE(w->calculando());
}

// F5 pressed the moment a run's figures arrive, while its worker is still returning: each press starts a run that
// ends, none is swallowed leaving the window calculating for ever.
TEST_F(GerencialTest, F5RightAfterARunEndsStartsTheNextRun)
{
    auto w = abre();
    const int antes = w->execucoes();
    // Whether a press falls in the gap between the figures arriving and the worker returning
    // depends on timing, so the step is repeated rather than tried once.
    constexpr int vezes = 30;
    int terminados = 0;
    // Presses F5 from inside the signal itself, the earliest moment possible. The counter stops
    // one short: 29 presses here plus the one that starts the chain make 30 runs.
    QObject::connect(w.get(), &TdfmGerencial::calculoTerminado, w.get(), [&] {
        if (++terminados < vezes)
            QTest::keyRelease(w.get(), Qt::Key_F5);
    });
    QSignalSpy fim(w.get(), &TdfmGerencial::calculoTerminado);
    QTest::keyRelease(w.get(), Qt::Key_F5);
    // Each wait() returns at the next signal. A timeout breaks out of the loop, so a swallowed
    // press costs one wait of 20 seconds and not thirty of them.
    for (int i = 0; i < vezes && fim.count() < vezes; ++i)
        if (!fim.wait(20000))
            break;
    EXPECT_EQ(fim.count(), vezes);
    // As many starts as ends: no press was lost and none started two runs.
    EXPECT_EQ(w->execucoes(), antes + vezes);
    EXPECT_FALSE(w->calculando());
}

// An empty result has two outcomes. Money read as null becomes a zero Currency in dinheiro(),
// while a text figure without rows stays empty and the label keeps what it had.
TEST_F(GerencialTest, WithoutSalesTheMoneyIsZeroAndTheTextsKeepTheirDots)
{
    auto w = abre();
    EXPECT_EQ(w->lblTotRec->text(), QStringLiteral("0,00"));
    // max() over no sales returns one row holding null, not an empty result; its empty text is
    // what becomes zero.
    EXPECT_EQ(w->lblVlrVenda_Maior->text(), QStringLiteral("0,00"));
    EXPECT_EQ(w->lblEstoque_ProdutoMaisVende->text(), QStringLiteral("..."));
    EXPECT_EQ(w->lblPessoa_VendedorMaisVende->text(), QStringLiteral("..."));
}

TEST_F(GerencialTest, PeriodListsSumInstallmentsByTypeAndCountASaleOnceAMonth)
{
    fixture();
    auto w = abre();
    w->edDateInicio->setDate(QDate(2026, 3, 1));
    w->edDateFim->setDate(QDate(2026, 3, 31));
    // Connected before the search because the search itself starts the run whose end is awaited at
    // the bottom.
    QSignalSpy fim(w.get(), &TdfmGerencial::calculoTerminado);
    // Must exist before the click, since the messages shown during the search are collected in
    // textos. An empty list afterwards means that the period was accepted and no query failed.
    TRespostaAutomatica resposta;
    w->btBuscaClick();
    EXPECT_TRUE(resposta.textos.isEmpty()) << resposta.textos.join(QLatin1Char('|')).toStdString();
    // Sales: cash 100 + 30, wallet 50 (the cancelled sale is out); 130 / 180 and 50 / 180.
    ASSERT_EQ(w->qrVndPorTipo->recordCount(), 2);
    EXPECT_EQ(w->qrVndPorTipo->value(0, 0).toString(), QStringLiteral("DINHEIRO"));
    EXPECT_DOUBLE_EQ(w->qrVndPorTipo->value(0, 1).toDouble(), 130);
    // The share is rounded to two decimals in the SQL, which is why an exact value can be
    // compared: 130 x 100 / 180 = 72.222 becomes 72.22.
    EXPECT_DOUBLE_EQ(w->qrVndPorTipo->value(0, 2).toDouble(), 72.22);
    EXPECT_DOUBLE_EQ(w->qrVndPorTipo->value(1, 1).toDouble(), 50);
    EXPECT_DOUBLE_EQ(w->qrVndPorTipo->value(1, 2).toDouble(), 27.78);
    ASSERT_EQ(w->qrCmpPorTipo->recordCount(), 1);
    EXPECT_DOUBLE_EQ(w->qrCmpPorTipo->value(0, 1).toDouble(), 80);
    // The sale of two installments once: 150 + 30.
    ASSERT_EQ(w->qrVnd_MesMes->recordCount(), 1);
    // Columns are year, month and total. The query only asks whether installments exist; joining
    // them would count sale 9401 once for each of its two and give 150 + 150 + 30 = 330.
    EXPECT_EQ(w->qrVnd_MesMes->value(0, 1).toInt(), 3);
    EXPECT_DOUBLE_EQ(w->qrVnd_MesMes->value(0, 2).toDouble(), 180);
    // Items: A 2 x 50 = 100; B 1 x 50 + 3 x 10 = 80; profit A 100 - 2 x 2, B 80 - 4 x 3.
    ASSERT_EQ(w->qrCrvProd_ValorVenda->recordCount(), 2);
    EXPECT_EQ(w->qrCrvProd_ValorVenda->value(0, 0).toString(), QStringLiteral("PRODUTO A"));
    EXPECT_DOUBLE_EQ(w->qrCrvProd_ValorVenda->value(0, 2).toDouble(), 100);
    EXPECT_DOUBLE_EQ(w->qrCrvProd_Lucratividade->value(0, 2).toDouble(), 96);
    EXPECT_DOUBLE_EQ(w->qrCrvProd_Lucratividade->value(1, 2).toDouble(), 68);
    // Each curve has its own order. By quantity B leads with 1 + 3 = 4 against 2, although A leads
    // by value.
    EXPECT_EQ(w->qrCrvProd_Qtde->value(0, 0).toString(), QStringLiteral("PRODUTO B"));
    // The seller's items of sale 9401 (150 of the period's 180), once each.
    ASSERT_EQ(w->qrCrvVnd_ValorVenda->recordCount(), 1);
    // Two attendance rows link the seller to this sale, one per item. They are reduced to one
    // before the join with the items; otherwise each item would count twice and give 300.
    EXPECT_DOUBLE_EQ(w->qrCrvVnd_ValorVenda->value(0, 1).toDouble(), 150);
    // The divisor is the sum of the period's items, including sale 9402, which nobody attended:
    // 150 x 100 / 180.
    EXPECT_DOUBLE_EQ(w->qrCrvVnd_ValorVenda->value(0, 2).toDouble(), 83.33);
    // In this list the second column is the number of distinct sales, not of items: two items
    // attended, one sale.
    EXPECT_EQ(w->qrCrvVnd_QtdeVenda->value(0, 1).toInt(), 1);
    EXPECT_EQ(w->lblTituloCurvaProdutos->text(),
              QStringLiteral("CURVA ABC PRODUTOS ( Data emissão de : 01/03/2026 até 31/03/2026)"));
    EXPECT_EQ(w->lblTituloComprasTipo->text(),
              QStringLiteral("COMPRAS POR FORMAS DE PAGAMENTOS ( Data emissão de : 01/03/2026 até 31/03/2026)"));
    // The search ends with a worker run.
    EXPECT_TRUE(w->calculando());
    EXPECT_TRUE(fim.count() > 0 || fim.wait(20000)); // it may have ended already
}

// The payment-type charts: one bar per type, its name below, largest first.
TEST_F(GerencialTest, PaymentTypeChartsShowEachTypeByNameWithItsSum)
{
    fixture();
    auto w = abre();
    w->edDateInicio->setDate(QDate(2026, 3, 1));
    w->edDateFim->setDate(QDate(2026, 3, 31));
    QSignalSpy fim(w.get(), &TdfmGerencial::calculoTerminado);
    TRespostaAutomatica resposta;
    w->btBuscaClick();
    ASSERT_TRUE(resposta.textos.isEmpty()) << resposta.textos.join(QLatin1Char('|')).toStdString();
    // The wallet's description belongs to the prepared database and not to the fixture, so it is
    // read from there.
    const QString carteira = valor(QStringLiteral("SELECT tip_pag_descricao FROM tipo_pagamento WHERE id = 2"));
    const struct
    {
        const char *nome;
        QChartView *grafico;
        QStringList tipos;
        QList<double> valores;
    } casos[] = {
        // Sales: type 1 100 + 30, type 2 50; the purchase: type 2 80.
        {"vendas", w->chVndPorTipo, {QStringLiteral("DINHEIRO"), carteira}, {130, 50}},
        {"compras", w->chCmpPorTipo, {carteira}, {80}},
    };
    for (const auto &k : casos)
    {
        SCOPED_TRACE(k.nome);
        const QList<QAbstractSeries *> series = k.grafico->chart()->series();
        // Fatal, because first() on an empty list below would bring down the whole test program
        // instead of failing this case.
        ASSERT_EQ(series.size(), 1);
        const auto *barras = qobject_cast<QBarSeries *>(series.first());
        ASSERT_NE(barras, nullptr);
        ASSERT_EQ(barras->barSets().size(), 1);
        const QBarSet *conjunto = barras->barSets().first();
        QList<double> valores;
        for (int i = 0; i < conjunto->count(); ++i)
            valores << conjunto->at(i);
        // Exact comparison of doubles is fine here: the sums are whole numbers, which a double
        // holds exactly.
        EXPECT_EQ(valores, k.valores);
        const QList<QAbstractAxis *> eixos = k.grafico->chart()->axes(Qt::Horizontal);
        ASSERT_EQ(eixos.size(), 1);
        // Bars and categories are matched by position alone, so checking both lists in order
        // proves that each sum stands over its own type.
        EXPECT_EQ(static_cast<QBarCategoryAxis *>(eixos.first())->categories(), k.tipos);
    }
    EXPECT_TRUE(fim.count() > 0 || fim.wait(20000));
}

// The period lists the window does not check above, run on their own: the purchases month by month and the
// seller's profit with its share of the period's whole profit.
TEST_F(GerencialTest, PurchasesByMonthAndTheSellersProfitShare)
{
    fixture();
    const TConsultasPeriodoGerencial c = ConsultasPeriodoGerencial();
    // The names must match the placeholders in the statements letter by letter, including the
    // different spelling of the two. Both ends are inclusive, and the statements cast the issue
    // time to a date, so a document issued at any hour of the last day still counts.
    const TDBParams periodo{{QStringLiteral("dataemis_ini"), QDate(2026, 3, 1)},
                            {QStringLiteral("dateemis_fim"), QDate(2026, 3, 31)}};
    const TDBResult compras = admin->exec(c.comprasMes, periodo);
    // The purchase is listed because it has an installment; mesMes skips a document without one.
    // The total is the document's subtotal, not the sum of its installments.
    ASSERT_EQ(compras.rows.size(), 1);
    EXPECT_EQ(compras.value(0, QStringLiteral("ano")).toInt(), 2026);
    EXPECT_EQ(compras.value(0, QStringLiteral("mes")).toInt(), 3);
    EXPECT_DOUBLE_EQ(compras.value(0, QStringLiteral("total")).toDouble(), 80);
    // Sale 9401 by the seller: A 2 x (50 - 2) = 96, B 1 x (50 - 3) = 47; sale 9402 adds B 3 x (10 - 3) = 21.
    const TDBResult lucro = admin->exec(c.vendedorLucro, periodo);
    ASSERT_EQ(lucro.rows.size(), 1);
    EXPECT_EQ(lucro.value(0, QStringLiteral("pes_nome")).toString(), QStringLiteral("VENDEDOR X"));
    EXPECT_DOUBLE_EQ(lucro.value(0, QStringLiteral("valor")).toDouble(), 143);
    // The 164 includes the 21 of sale 9402, which has no seller: 143 x 100 / 164 = 87.195, rounded
    // to 87.20.
    EXPECT_DOUBLE_EQ(lucro.value(0, QStringLiteral("porcentagem")).toDouble(), 87.2); // 143 / 164
    // A period without documents lists nothing.
    const TDBParams vazio{{QStringLiteral("dataemis_ini"), QDate(2025, 1, 1)},
                          {QStringLiteral("dateemis_fim"), QDate(2025, 1, 31)}};
    // Grouped statements return no row at all when nothing matches, so an empty period gives an
    // empty list and not a line of zeros.
    EXPECT_TRUE(admin->exec(c.vendasPorTipo, vazio).rows.isEmpty());
    EXPECT_TRUE(admin->exec(c.produtoValor, vazio).rows.isEmpty());
}

TEST_F(GerencialTest, PeriodChecksRefuseAndQueryNothing)
{
    auto w = abre();
    const int antes = w->execucoes();
    struct Caso
    {
        QDate inicio, fim;
        QString mensagem;
    } casos[] = {
        {QDate(2026, 3, 31), QDate(2026, 3, 1), QStringLiteral("Data final é menor que data inicial.")},
        {QDate(), QDate(2026, 3, 1), QStringLiteral("Selecione um período de datas.")},
    };
    for (const Caso &c : casos)
    {
        SCOPED_TRACE(c.mensagem.toStdString());
        // The editor's minimum date is how the window recognises a blank field. An invalid QDate
        // cannot be used for that, because setDate() ignores it and the previous date would
        // remain.
        w->edDateInicio->setDate(c.inicio.isValid() ? c.inicio : w->edDateInicio->minimumDate());
        w->edDateFim->setDate(c.fim);
        TRespostaAutomatica resposta;
        w->btBuscaClick();
        EXPECT_EQ(resposta.textos, QStringList{c.mensagem});
        // The refusal must come before the first statement: the list was not opened, no run was
        // started and the title is still blank.
        EXPECT_FALSE(w->qrVndPorTipo->active());
        EXPECT_EQ(w->execucoes(), antes);
        EXPECT_TRUE(w->lblTituloCurvaProdutos->text().isEmpty());
        // Focus goes to the field to correct: the end date when it precedes the start, the start
        // date when it is missing.
        EXPECT_EQ(w->focusWidget(),
                  c.inicio.isValid() ? static_cast<QWidget *>(w->edDateFim) : static_cast<QWidget *>(w->edDateInicio));
    }
}

TEST_F(GerencialTest, OpensOnTheFirstTabsAndLeavingTheStartFillsAnEmptyEndWithToday)
{
    // Built by hand instead of through abre(), because the tabs have to be moved between
    // construction and show() to prove that showing puts them back.
    auto w = std::make_unique<TdfmGerencial>();
    w->pc->setCurrentIndex(3);
    w->pcCurvaProdutos->setCurrentIndex(1);
    w->pcVendas->setCurrentIndex(1);
    QSignalSpy fim(w.get(), &TdfmGerencial::calculoTerminado);
    w->show();
    ASSERT_TRUE(fim.count() > 0 || fim.wait(20000));
    for (QTabWidget *t : {w->pc, w->pcCurvaProdutos, w->pcCurvaVendedores, w->pcVendas, w->pcCompras})
        EXPECT_EQ(t->currentIndex(), 0) << t->objectName().toStdString();
    EXPECT_EQ(w->focusWidget(), w->edDateInicio);

    // The minimum date again stands for an empty end date, the only state in which leaving the
    // start may fill it.
    w->edDateFim->setDate(w->edDateFim->minimumDate());
    // The event is sent directly, so the test does not depend on the platform really giving the
    // window focus. sendEvent() does not take ownership, so one object on the stack serves both
    // sends.
    QFocusEvent sai(QEvent::FocusOut);
    QCoreApplication::sendEvent(w->edDateInicio, &sai);
    EXPECT_EQ(w->edDateFim->date(), QDate::currentDate());
    // A filled end date stays as it is.
    w->edDateFim->setDate(QDate(2026, 3, 31));
    QCoreApplication::sendEvent(w->edDateInicio, &sai);
    EXPECT_EQ(w->edDateFim->date(), QDate(2026, 3, 31));
}
TEST_F(GerencialTest, AFailedPeriodQueryIsShownAndStartsNoRun)
{
    auto w = abre();
    // Taken after the opening run, which does not read tipo_pagamento and so is not affected by
    // the renaming below.
    const int antes = w->execucoes();
    // The payment-type list can no longer be read.
    admin->exec(QStringLiteral("ALTER TABLE tipo_pagamento RENAME COLUMN tip_pag_descricao TO outra"));
    w->edDateInicio->setDate(QDate(2026, 3, 1));
    w->edDateFim->setDate(QDate(2026, 3, 31));
    TRespostaAutomatica resposta;
    w->btBuscaClick();
    // Sales and purchases by type both read the renamed column. A single message therefore means
    // that the search stopped at the first failure instead of going on through the lists.
    ASSERT_EQ(resposta.textos.size(), 1);
    EXPECT_TRUE(resposta.textos[0].contains(QLatin1String("tip_pag_descricao"))) << resposta.textos[0].toStdString();
    // Titles are written only after the lists have loaded, so a failed search does not announce a
    // period whose data is not on screen.
    EXPECT_TRUE(w->lblTituloVendasTipo->text().isEmpty());
    EXPECT_EQ(w->execucoes(), antes);
    EXPECT_FALSE(w->calculando());
}
} // namespace

// Opened in the main frame of a 1366x768 screen, the dashboard takes a size that shows its whole tab strip.
TEST_F(GerencialTest, OpensWideEnoughForItsWholeTabStripAt1366x768)
{
    QMdiArea mdi;
    mdi.resize(1366, 768 - 120);
    mdi.show();
    // A plain pointer, since addSubWindow() hands the widget to a subwindow owned by the area,
    // which deletes it when the test ends. Holding it in a smart pointer would delete it twice.
    auto *w = new TdfmGerencial;
    QSignalSpy fim(w, &TdfmGerencial::calculoTerminado);
    QMdiSubWindow *sub = mdi.addSubWindow(w);
    // The subwindow asks for its preferred size but never more than the area can show, so the
    // width checks below test the dashboard's own size hint within this screen.
    sub->resize(sub->sizeHint().boundedTo(mdi.viewport()->size()));
    sub->show();
    EXPECT_TRUE(fim.count() > 0 || fim.wait(20000));
    // Lets pending resize and layout events run; before that the tab rectangles may still belong
    // to an earlier size.
    QApplication::processEvents();
    EXPECT_GE(w->width(), 1000);
    EXPECT_LE(sub->width(), 1366);
    const QTabBar *abas = w->pc->tabBar();
    // Guards the index used next and makes sure that there is a strip long enough to be worth
    // measuring.
    ASSERT_GT(abas->count(), 4);
    EXPECT_LE(abas->tabRect(abas->count() - 1).right(), abas->width()) << "the last tab is not cut";
    QDir().mkpath(QStringLiteral("/tmp/cad106"));
    // The picture is only for looking at; whether it could be saved does not affect the result.
    mdi.grab().save(QStringLiteral("/tmp/cad106/gerencial_1366x768.png"));
    sub->close();
}
