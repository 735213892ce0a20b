// Seller commissions on sales saved by the counter sale: a sale with two sellers counts in full for each, cash
// settled in the period, on-account issued in the period, and a product group keeping its items' share.
#include "core/uJanelas.h"
#include "sales/tests/TesteVenda.h"
#include "sales/tests/TextoRelatorio.h"
#include "sales/uComissaoVendedor.h"
#include "sales/unRelatoriosComissao.h"
#include "sales/unRelatoriosGerenciais.h"
#include "testing/RespostaAutomatica.h"

#include "reports/ReportEngine.h"
#include "reports/ReportOutput.h"
#include "reports/ReportStore.h"

#include <QDateEdit>
#include <QDoubleSpinBox>
#include <QLineEdit>
#include <QProcess>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTabWidget>
#include <QTableWidget>

#include <gtest/gtest.h>

// Saves one sale of 50.00, attaches a second seller to it, and follows its figures through the
// commission queries, the two windows and the printed reports. In the rows valorv is the cash
// part, valorp what was put on account and valorr what was settled of such debts; commission is
// taken on valorv plus valorr. vendaDeDoisVendedores must run before a query has anything to find,
// and the derived fixture can then settle the on-account part. Sums over both sellers exceed the
// sale, because it counts in full for each of them.
class ComissaoVendedorTest : public TTesteVenda
{
protected:
    // Items of 30.00 (group 1) and 20.00 (no group), paid 30.00 in cash and 20.00 on account.
    void vendaDeDoisVendedores()
    {
        sql("INSERT INTO grupo_produto (id, gru_pro_descricao) VALUES (7001, 'RACOES')");
        const TProdutoTeste a = produto(QStringLiteral("P-A"), 1, 10.00, 10);
        const TProdutoTeste b = produto(QStringLiteral("P-B"), 1, 20.00, 10);
        // Only P-A joins the group, which makes the group's part of the sale 30.00 of 50.00, or 60
        // %.
        sql(QStringLiteral("UPDATE produto SET id_grupo_produto = 7001 WHERE id = %1").arg(a.id));
        clienteDaVenda();
        venda.itens = {item(a, 3, 10.00), item(b, 1, 20.00)};
        // The second argument is the payment type: 1 is cash and 2 is on account.
        venda.parcelas = {pagamento(1, 1, "30.00"), pagamento(1, 2, "20.00")};
        TGravaVenda g(venda, cab);
        ASSERT_FALSE(grava(g).has_value());
        segundo = inteiro("INSERT INTO pessoa (pes_nome, pes_tipo_pessoa, pes_vendedor, pes_funcionario) VALUES "
                          "('AUXILIAR', 'F', true, true) RETURNING id");
        // The highest id is the sale just saved. This attendance row is what makes AUXILIAR a
        // seller of it; the first seller is there from the saving.
        sql(QStringLiteral("INSERT INTO documento_atendimento (id_documento, id_pessoa_atendimento, "
                           "id_ti_tipo_atendimento) SELECT max(id), %1, 12001 FROM documento")
                .arg(segundo));
    }
    // Id of AUXILIAR, valid once vendaDeDoisVendedores has run. Zero as a seller filter means no
    // filter.
    int segundo = 0;
};

TEST_F(ComissaoVendedorTest, ASaleWithTwoSellersCountsInFullForEach)
{
    vendaDeDoisVendedores();
    const QDate hoje = QDate::currentDate();
    // Zeros for seller and group switch those filters off, so both sellers come back.
    const QVector<TLinhaComissao> l = ComissaoGeral(hoje.addDays(-30), hoje, 0, 0);
    ASSERT_EQ(l.size(), 2);
    for (const TLinhaComissao &x : l)
    {
        SCOPED_TRACE(x.pes_nome.toStdString());
        EXPECT_EQ(x.valorv, Currency::fromText("30.00"));
        EXPECT_EQ(x.valorp, Currency::fromText("20.00"));
        EXPECT_EQ(x.valorr, Currency());
        EXPECT_EQ(x.doc_total, Currency::fromText("50.00"));
        // 10 % of the 30.00 in cash; the 20.00 still owed earn nothing until they are settled.
        EXPECT_EQ(x.comissao(10), Currency::fromText("3.00"));
    }
    // The seller filter keeps his row; the group keeps its items' share (30 of 50).
    const QVector<TLinhaComissao> s = ComissaoGeral(hoje.addDays(-30), hoje, segundo, 7001);
    ASSERT_EQ(s.size(), 1);
    EXPECT_EQ(s[0].pes_nome, QStringLiteral("AUXILIAR"));
    // 30.00 x 30 / 50 of cash and 20.00 x 30 / 50 on account, so the group's total is the 30.00 of
    // its item.
    EXPECT_EQ(s[0].valorv, Currency::fromText("18.00"));
    EXPECT_EQ(s[0].valorp, Currency::fromText("12.00"));
    EXPECT_EQ(s[0].doc_total, Currency::fromText("30.00"));
    // Out of the period nothing counts.
    EXPECT_TRUE(ComissaoGeral(hoje.addDays(-60), hoje.addDays(-31), 0, 0).isEmpty());
}

TEST(ComissaoMargem, TheCommissionIsTheExactShareRoundedHalfAwayFromZero)
{
    struct Caso
    {
        const char *valor;
        double percentual;
        int casas;
        const char *comissao;
    };
    // The field percentual is in percent, and casas is the number of decimals left after a single
    // rounding of the exact product, so the same amount ends in .55 with two and in .5510 with
    // four.
    const Caso casos[] = {
        {"0.10", 5, 2, "0.01"},                 // 0.005
        {"0.30", 2.5, 2, "0.01"},               // 0.0075
        {"37037036.73", 1.5, 2, "555555.55"},   // 3 x 12,345,678.91 at 1.5 % = 555,555.55095
        {"37037036.73", 1.5, 4, "555555.5510"}, // the by-product commission keeps four decimals
        {"19.99", 7.35, 4, "1.4693"},           // 1.469265
        {"100.00", 0, 2, "0.00"},
    };
    for (const Caso &c : casos)
    {
        SCOPED_TRACE(c.valor);
        EXPECT_EQ(ComissaoSobre(Currency::fromText(c.valor), c.percentual, c.casas), Currency::fromText(c.comissao));
    }
    // The seller's line: valorv + valorr at the typed percentage.
    TLinhaComissao l;
    // The two parts add up to 37,037,036.73, the amount from the table. comissaoProduto works on
    // the same sum, but takes the rate from pro_cus_comissao and keeps four decimals.
    l.valorv = Currency::fromText("12345678.91");
    l.valorr = Currency::fromText("24691357.82");
    EXPECT_EQ(l.comissao(1.5), Currency::fromText("555555.55"));
    l.pro_cus_comissao = 1.5;
    EXPECT_EQ(l.comissaoProduto(), Currency::fromText("555555.5510"));
}

TEST(ComissaoMargem, MarginIsAWholePercentageOfCostOverTotal)
{
    TLinhaComissao l;
    l.custototal = Currency::fromText("7.50");
    l.doc_total = Currency::fromText("50.00");
    EXPECT_EQ(l.pctlucro(), 85.0);
    // With a zero total the cost is divided by 1 instead: 1 - 7.50 = -6.50, given as -650 %.
    l.doc_total = Currency();
    EXPECT_EQ(l.pctlucro(), -650.0);
}

TEST_F(ComissaoVendedorTest, TheWindowShowsEachSellersCommissionAtTheTypedPercentage)
{
    vendaDeDoisVendedores();
    auto *w = new TdfmComissaoVendedor;
    w->show();
    w->edPorcentagem->setValue(10);
    w->btnBuscar->click();
    ASSERT_EQ(w->grdComissao->rowCount(), 3); // two sellers and the footer
    for (int r = 0; r < 2; ++r)
    {
        EXPECT_EQ(w->grdComissao->item(r, 5)->text(), QStringLiteral("30,00"));
        EXPECT_EQ(w->grdComissao->item(r, 6)->text(), QStringLiteral("3,00"));
    }
    EXPECT_EQ(w->grdComissao->item(2, 0)->text(), QStringLiteral("Total"));
    // The footer adds the sellers' rows, so the one sale appears twice: 20.00 on account becomes
    // 40,00 and 3.00 of commission becomes 6,00.
    EXPECT_EQ(w->grdComissao->item(2, 3)->text(), QStringLiteral("40,00"));
    EXPECT_EQ(w->grdComissao->item(2, 6)->text(), QStringLiteral("6,00"));
    // The cost and the documents' total behind the margin, hidden, of each seller's full sale.
    const QString custo = admin
                              ->exec(QStringLiteral("SELECT replace(round(sum(doc_pro_custo_unitario * "
                                                    "doc_pro_quantidade), 2)::text, '.', ',') FROM "
                                                    "documento_produto"))
                              .rows[0][0]
                              .toString();
    // Both grids end in the same two columns, which are addressed from the end, whatever number of
    // columns stands before them.
    for (QTableWidget *g : {w->grdComissao, w->grdComissaoProduto})
    {
        const int c = g->columnCount();
        EXPECT_EQ(g->horizontalHeaderItem(c - 2)->text(), QStringLiteral("Total do Custo "));
        EXPECT_EQ(g->horizontalHeaderItem(c - 1)->text(), QStringLiteral("Total dos Documentos"));
        EXPECT_TRUE(g->isColumnHidden(c - 2) && g->isColumnHidden(c - 1));
        for (int r = 0; r < 2; ++r)
        {
            EXPECT_EQ(g->item(r, c - 2)->text(), custo);
            EXPECT_EQ(g->item(r, c - 1)->text(), QStringLiteral("50,00"));
        }
    }
    // Another percentage typed: the rows take it when they are computed again.
    w->edPorcentagem->setValue(25);
    w->qrComissaoGPRAfterOpen();
    // Recomputes the rows already loaded, with no new search: 30.00 at 25 % is 7,50.
    w->qrComissaoGPRCalcFields();
    EXPECT_EQ(w->grdComissao->item(0, 1)->text(), QStringLiteral("25.00"));
    EXPECT_EQ(w->grdComissao->item(1, 6)->text(), QStringLiteral("7,50"));
    w->close();
}

TEST_F(ComissaoVendedorTest, TheByProductTabPaysEachItemsShareAtItsProductsOwnRate)
{
    vendaDeDoisVendedores();
    // 5 % on product P-A (30.00 of the 50.00 sale), no rate on P-B.
    sql("INSERT INTO produto_custo (id, id_produto, pro_cus_comissao) SELECT 9901, id, 5 FROM produto WHERE "
        "pro_codigo = 'P-A'");
    const QDate hoje = QDate::currentDate();
    const QVector<TLinhaComissao> l = ComissaoGeral(hoje.addDays(-30), hoje, vendedor, 0);
    ASSERT_EQ(l.size(), 1);
    // Only the cash is settled: 30.00 × 30 / 50 = 18.00 at 5 %.
    EXPECT_EQ(l[0].valorComissaoProduto, Currency::fromText("0.90"));

    auto *w = new TdfmComissaoVendedor;
    w->resize(1366, 768);
    w->show();
    EXPECT_EQ(w->windowTitle(), QStringLiteral("..:: | Comissão por Vendedor | ::.."));
    w->btnBuscar->click();
    ASSERT_EQ(w->grdComissaoProduto->rowCount(), 3);
    // Two sellers at 0,9000 each. The column before it shows the full 30,00 of cash per seller,
    // although just the 18.00 that falls to P-A earns a commission. No percentage is typed, as the
    // rate comes from the product.
    EXPECT_EQ(w->grdComissaoProduto->item(2, 5)->text(), QStringLiteral("1,8000"));
    for (int r = 0; r < 2; ++r)
    {
        EXPECT_EQ(w->grdComissaoProduto->item(r, 4)->text(), QStringLiteral("30,00"));
        EXPECT_EQ(w->grdComissaoProduto->item(r, 5)->text(), QStringLiteral("0,9000"));
    }
    w->pcComissao->setCurrentIndex(1);
    w->grab().save(QStringLiteral("/tmp/shots-sales34b/comissao_vendedor_por_produto.png"));
    w->close();
}

// Adds to the two-seller sale the means to settle its on-account part, so margins can be read both
// before and after that payment.
class ComissaoMargemTest : public ComissaoVendedorTest
{
protected:
    // The on-account 20.00 settled today by a card statement row.
    void quitaPrazoNoCartao()
    {
        const int extrato = inteiro(QStringLiteral("INSERT INTO extrato (id_conta_banco, id_caixa, id_tipo_pagamento, "
                                                   "ext_tipo_movimento, ext_emissao, ext_valor) VALUES (1, :c, 3, "
                                                   "'C', CURRENT_DATE, 20) RETURNING id"),
                                    {P("c", caixa)});
        // Applies the payment to the receivables of type 2 already on file, so the sale has to be
        // saved first; otherwise the SELECT yields nothing and no settlement is written.
        sql(QStringLiteral("INSERT INTO receber_aplicado (id_receber, id_regra_contabil, id_extrato, "
                           "rec_apl_valor_capital_pago, rec_apl_data_quitacao) SELECT id, 101, :e, 20, now() FROM "
                           "receber WHERE id_tipo_pagamento = 2"),
            {P("e", extrato)});
    }
};

TEST_F(ComissaoMargemTest, WithoutAGroupCashAndTermSplitCostTotalsAndProfit)
{
    // Three states of one sale are read in turn, each changing the data left by the one before, so
    // the blocks cannot be reordered.
    vendaDeDoisVendedores();
    const QDate hoje = QDate::currentDate();
    {
        SCOPED_TRACE("the on-account part still open");
        const QVector<TLinhaComissaoMargem> l = ComissaoMargem(hoje.addDays(-30), hoje, vendedor, 0);
        ASSERT_EQ(l.size(), 1);
        EXPECT_EQ(l[0].grupo, QStringLiteral("SEM FILTRO"));
        EXPECT_EQ(l[0].valorp, Currency::fromText("20.00"));
        EXPECT_EQ(l[0].valorv, Currency::fromText("30.00"));
        EXPECT_EQ(l[0].valorr, Currency());
        // 3 × 1.50 + 1 × 1.50 of cost on the settled cash side; nothing settled on account yet.
        EXPECT_EQ(l[0].custototalv, Currency::fromText("6.00"));
        EXPECT_EQ(l[0].doc_totalv, Currency::fromText("50.00"));
        // The cost is set against the whole sale, not its cash part: 1 - 6.00 / 50.00 = 88 %.
        EXPECT_EQ(l[0].pctlucrov(), 88.0);
        EXPECT_EQ(l[0].custototalp, Currency());
        EXPECT_EQ(l[0].custototalpv(), Currency::fromText("6.00"));
        EXPECT_EQ(l[0].totalvendidopv(), Currency::fromText("50.00"));
        // Profit takes the whole sale less its cost, 50.00 - 6.00, while the commission below
        // still rests on the 30.00 received.
        EXPECT_EQ(l[0].lucro(), Currency::fromText("44.00"));
        EXPECT_EQ(l[0].comissao(10), Currency::fromText("3.00"));
    }
    quitaPrazoNoCartao();
    {
        SCOPED_TRACE("the on-account part settled in the period");
        const QVector<TLinhaComissaoMargem> l = ComissaoMargem(hoje.addDays(-30), hoje, 0, 0);
        ASSERT_EQ(l.size(), 2); // both sellers, each with the whole sale
        for (const TLinhaComissaoMargem &x : l)
        {
            EXPECT_EQ(x.valorr, Currency::fromText("20.00"));
            EXPECT_EQ(x.valorrt(), Currency::fromText("50.00"));
            // Once the on-account part is settled, the term side also takes the full cost and
            // total of the sale, not a 20 / 50 share.
            EXPECT_EQ(x.custototalp, Currency::fromText("6.00"));
            EXPECT_EQ(x.doc_totalp, Currency::fromText("50.00"));
        }
    }
    {
        SCOPED_TRACE("a sale emitted before the period and settled in it");
        // Moves the issue date out of the 30-day period while the settlement stays at today. Only
        // valorr then counts, as it goes by the settlement; the sold, cost and cash figures are
        // zero.
        sql("UPDATE documento SET doc_emissao_data_hora = doc_emissao_data_hora - interval '40 days'");
        const QVector<TLinhaComissaoMargem> l = ComissaoMargem(hoje.addDays(-30), hoje, vendedor, 0);
        ASSERT_EQ(l.size(), 1);
        EXPECT_EQ(l[0].valorr, Currency::fromText("20.00"));
        EXPECT_EQ(l[0].valorv, Currency());
        EXPECT_EQ(l[0].valorp, Currency());
        EXPECT_EQ(l[0].custototalpv(), Currency());
        EXPECT_EQ(l[0].totalvendidopv(), Currency());
    }
}

TEST_F(ComissaoMargemTest, WithAGroupEachItemTakesItsShareOfWhatWasPaid)
{
    vendaDeDoisVendedores();
    quitaPrazoNoCartao();
    const QDate hoje = QDate::currentDate();
    const QVector<TLinhaComissaoMargem> l = ComissaoMargem(hoje.addDays(-30), hoje, segundo, 7001);
    ASSERT_EQ(l.size(), 1);
    EXPECT_EQ(l[0].pes_nome, QStringLiteral("AUXILIAR"));
    EXPECT_EQ(l[0].grupo, QStringLiteral("RACOES"));
    // P-A is 30.00 of the 50.00 sale.
    EXPECT_EQ(l[0].valorp, Currency::fromText("12.00"));
    EXPECT_EQ(l[0].valorv, Currency::fromText("18.00"));
    EXPECT_EQ(l[0].valorr, Currency::fromText("12.00"));
    // Here the cost is that of the group's item alone, 3 x 1.50, against its 30.00, and so the
    // margin is 1 - 4.50 / 30.00 = 85 %.
    EXPECT_EQ(l[0].custototalv, Currency::fromText("4.50"));
    EXPECT_EQ(l[0].doc_totalv, Currency::fromText("30.00"));
    EXPECT_EQ(l[0].pctlucrop(), 85.0);
    EXPECT_TRUE(l[0].porGrupo);
    // A group no product belongs to gives no row.
    sql("INSERT INTO grupo_produto (id, gru_pro_descricao) VALUES (7002, 'VAZIO')");
    EXPECT_TRUE(ComissaoMargem(hoje.addDays(-30), hoje, 0, 7002).isEmpty());
}

TEST_F(ComissaoMargemTest, TheWindowShowsTheCommissionAndProfitPerSeller)
{
    vendaDeDoisVendedores();
    RegistraJanelasRelatoriosGerenciais();
    const TJanelaRegistrada *j = JanelaRegistrada(QStringLiteral("TdfmComissaoVendedorMargemAVistaAPrazo"));
    ASSERT_TRUE(j && j->cria);
    auto *w = qobject_cast<TdfmComissaoVendedorMargemAVistaAPrazo *>(j->cria(nullptr));
    // The factory hands out a window by its registered name, so this cast also proves that the
    // name leads to the right class.
    ASSERT_NE(w, nullptr);
    w->resize(1366, 768);
    w->show();
    EXPECT_EQ(w->windowTitle(),
              QStringLiteral("..:: | Comissão por Vendedor com Margem de Lucro À Vista e À Prazo | ::.."));
    // A fresh window starts at -1, while the clear button further down sets 0; the search with -1
    // runs unfiltered and shows "SEM FILTRO".
    EXPECT_EQ(w->id_grupo, -1);
    w->edPorcentagem->setValue(10);
    w->btnBuscar->click();
    ASSERT_EQ(w->grdComissao->rowCount(), 3);
    EXPECT_EQ(w->grdComissao->item(0, 1)->text(), QStringLiteral("SEM FILTRO"));
    EXPECT_EQ(w->grdComissao->item(2, 9)->text(), QStringLiteral("88,00"));
    EXPECT_EQ(w->grdComissao->item(0, 5)->text(), QStringLiteral("30,00"));
    EXPECT_EQ(w->grdComissao->item(0, 6)->text(), QStringLiteral("3,00"));
    EXPECT_EQ(w->grdComissao->item(0, 9)->text(), QStringLiteral("44,00"));
    w->grab().save(QStringLiteral("/tmp/shots-sales34b/comissao_margem.png"));
    // A group chosen: one row per seller and group, without the cash-plus-term columns.
    w->id_grupo = 7001;
    w->btnBuscarClick();
    ASSERT_EQ(w->grdComissao->rowCount(), 3);
    EXPECT_EQ(w->grdComissao->item(0, 1)->text(), QStringLiteral("RACOES"));
    // This column holds the profit over cash and term together, which the grouped rows leave
    // blank.
    EXPECT_TRUE(w->grdComissao->item(0, 9)->text().isEmpty());
    w->btnLimpaGrupo->click();
    EXPECT_EQ(w->id_grupo, 0);
    w->close();
}

TEST_F(ComissaoVendedorTest, ByProductEachProductTakesItsOwnRate)
{
    vendaDeDoisVendedores();
    sql("INSERT INTO produto_custo (id, id_produto, pro_cus_comissao) SELECT COALESCE((SELECT max(id) FROM "
        "produto_custo), 0) + 1, id, 5 FROM produto WHERE pro_codigo = 'P-A'");
    const QDate hoje = QDate::currentDate();
    // One row per product for the seller, by code. The 30.00 of cash is divided by item value, 30
    // / 50 to P-A and 20 / 50 to P-B, and a product without a rate earns zero rather than dropping
    // out.
    const QVector<TLinhaComissao> l = ComissaoPorProduto(hoje.addDays(-30), hoje, vendedor, 0);
    ASSERT_EQ(l.size(), 2);
    EXPECT_EQ(l[0].pro_codigo, QStringLiteral("P-A"));
    EXPECT_EQ(l[0].valorv, Currency::fromText("18.00"));
    EXPECT_EQ(l[0].valorp, Currency::fromText("12.00"));
    EXPECT_EQ(l[0].comissaoProduto(), Currency::fromText("0.90"));
    EXPECT_EQ(l[1].pro_codigo, QStringLiteral("P-B"));
    EXPECT_EQ(l[1].valorv, Currency::fromText("12.00"));
    EXPECT_EQ(l[1].comissaoProduto(), Currency());
}

TEST_F(ComissaoVendedorTest, TheCommissionReportsShowTheRowsOfTheirVariables)
{
    vendaDeDoisVendedores();
    sql("INSERT INTO produto_custo (id, id_produto, pro_cus_comissao) SELECT COALESCE((SELECT max(id) FROM "
        "produto_custo), 0) + 1, id, 5 FROM produto WHERE pro_codigo = 'P-A'");
    TReportStore store;
    TRelatoriosComissao provedor;
    // The provider has to be registered before store.provide can serve its reports, and provide
    // has to come before prepare builds the pages.
    provedor.registra(store);
    const QDate hoje = QDate::currentDate();
    // pctComissao is a fraction here, 0.10 for 10 %, unlike the percentages typed in the windows.
    // The seller filter is on and the group filter off, so the group id of -1 restricts nothing.
    const QVariantMap v{{QStringLiteral("datai"), hoje.addDays(-30)},  {QStringLiteral("dataf"), hoje},
                        {QStringLiteral("filtraPessoa"), true},        {QStringLiteral("id_pessoa"), vendedor},
                        {QStringLiteral("filtraGrupoProduto"), false}, {QStringLiteral("id_grupo_produto"), -1},
                        {QStringLiteral("pctComissao"), 0.10}};
    struct Caso
    {
        int relatorio;
        QStringList esperados, ausentes;
    };
    // Each number names both the layout file and the data asked of the store. The expected texts
    // run across neighbouring columns, so a figure in the wrong place fails; ausentes shows that
    // the seller filter reached the report.
    const Caso casos[] = {
        {79, {"Comissão: 10,00%", "VENDEDOR 30,00 20,00 0,00 30,00 3,00"}, {"AUXILIAR"}},
        {40, {"Grupo Produto", "Grupo do Produto: SEM FILTRO", "VENDEDOR 30,00"}, {"AUXILIAR"}},
        // Cash and settled: P-A 18.00 at 5% is 0.90; P-B has no rate of its own.
        {80, {"P-A PRODUTO P-A 18,00 0,00 18,00 5,00 0,90", "P-B PRODUTO P-B 12,00 0,00 12,00 0,00 0,00"}, {}},
        // Cash and on account: P-A 18.00 + 12.00 at 5% is 1.50.
        {91, {"P-A PRODUTO P-A 18,00 12,00 30,00 5,00 1,50"}, {}},
    };
    for (const Caso &c : casos)
    {
        SCOPED_TRACE(c.relatorio);
        TReport report;
        report.loadFromFile(QStringLiteral(KIVO_SALES_REPORTS "/%1.fr3").arg(c.relatorio));
        ASSERT_TRUE(store.provide(c.relatorio, report, v));
        report.prepare();
        // The text is taken from the finished PDF, so layout and formatting are tested along with
        // the data.
        const QString t = TextoDoPdf(report);
        for (const QString &e : c.esperados)
            EXPECT_TRUE(t.contains(e)) << e.toStdString() << "\n" << t.toStdString();
        for (const QString &e : c.ausentes)
            EXPECT_FALSE(t.contains(e)) << e.toStdString();
    }
}

TEST_F(ComissaoVendedorTest, ReportsOfOneSellerNeedASeller)
{
    vendaDeDoisVendedores();
    auto *w = new TdfmComissaoVendedor;
    w->show();
    w->btnBuscar->click();
    // No group was chosen, so this button stays disabled, while the other three can be clicked and
    // refuse with a message.
    EXPECT_FALSE(w->btnImprimirGrupo->isEnabled());
    for (QPushButton *b : {w->btnImprimirGeral, w->btnImprimirProduto, w->btnImprimirProdutoPrazo})
    {
        // A new recorder for each button, so that its list holds the one message of that click.
        TRespostaAutomatica ok;
        b->click();
        EXPECT_EQ(ok.textos, QStringList{QStringLiteral("Filtro do vendedor obrigatório!")}) << b->text().toStdString();
    }
    w->close();
}

TEST_F(ComissaoVendedorTest, TheGridPrintNamesThePeriodTheGroupAndTheSeller)
{
    auto *w = new TdfmComissaoVendedor;
    w->show();
    EXPECT_EQ(w->btnSalvarGrade->toolTip(), QStringLiteral("Salvar configuração da grid"));
    EXPECT_EQ(w->btnExportarGrade->toolTip(), QStringLiteral("Exportar para excel"));
    EXPECT_FALSE(w->btnExportarGrade->isEnabled()) << "no action in these windows";
    // Built from the window's own date fields, so the test does not depend on the current day.
    const QString periodo = QStringLiteral("De ") + w->edDataInicial->text() + QStringLiteral(" à ") +
                            w->edDataFinal->text() + QStringLiteral(", Grupo do Produto: ");
    EXPECT_EQ(w->filtroImpressao(), periodo + QStringLiteral("Não Filtrado")) << "as the window shows";
    w->id_grupo = 5;
    w->edGrupo->setText(QStringLiteral("RACOES"));
    w->id_vendedor = vendedor;
    w->edFuncionario->setText(QStringLiteral("VENDEDOR"));
    // The seller is named only when one is set; without one his part is missing altogether,
    // whereas an unset group still prints as "Não Filtrado".
    EXPECT_EQ(w->filtroImpressao(), periodo + QStringLiteral("RACOES, Funcionário: VENDEDOR"));
    w->id_grupo = 0; // cleared
    w->edGrupo->clear();
    EXPECT_EQ(w->filtroImpressao(), periodo + QStringLiteral("Não Filtrado, Funcionário: VENDEDOR"));
    w->close();
}
