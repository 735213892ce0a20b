// The stock report queries without their windows: a product's exits to customers in a period and batch, the
// follow-up added up by brand, and the purchase suggestion's restricting options.
#include "products/tests/TesteProdutos.h"
#include "core/uRotinas.h"
#include "products/uDadosRelatoriosEstoque.h"

// Runs the stock report queries on a prepared database and compares their rows with sums worked
// out by hand. SetUp must run first, because item() writes every document against the customer
// address it keeps in fCliente. The follow-up tests need nothing but the document items that
// item() inserts. The exits test also hands each item id to movimentaItem, and the suggestion test
// builds its balances with movimenta. The expected figures depend on the quantities, unit costs
// and line totals passed to item(), so changing one means working out its sums again.
class DadosRelatoriosEstoqueTest : public TTesteProdutos
{
protected:
    void SetUp() override
    {
        KIVO_REQUIRE_DATABASE();
        preparaProdutos();
        fCliente = funcionario(QStringLiteral("CLIENTE A"));
    }
    // A sale document of `operacao` issued on `emissao` with one item of the product's first batch; the item id.
    int item(int idProduto, double qtd, double custo, double total, const QDate &emissao, int operacao = 1)
    {
        // The document goes in first because the item row stores its id. Incrementing fNumero
        // gives each document of a test a number of its own, starting at 1.
        const int doc =
            valor(QStringLiteral("INSERT INTO documento (id, id_empresa, id_operacao, id_pessoa_endereco, doc_numero, "
                                 "doc_emissao_data_hora) VALUES (gera_id('seq_documento_id'), 1, %1, %2, %3, '%4') "
                                 "RETURNING id")
                      .arg(operacao)
                      .arg(fCliente)
                      .arg(++fNumero)
                      .arg(emissao.toString(Qt::ISODate)))
                .toInt();
        // The last value is the total of the line, not a unit price: item(a, 2, 5, 20, dia) is 2
        // units at a cost of 5 each, sold for 20 together. Gross unit value and discount stay 0,
        // so a report's sale amount has to come from doc_pro_valor_total.
        return valor(QStringLiteral("INSERT INTO documento_produto (id, id_documento, id_produto, id_produto_lote, "
                                    "doc_pro_quantidade, doc_pro_custo_unitario, doc_pro_valor_unitario_bruto, "
                                    "doc_pro_desconto, doc_pro_valor_total) VALUES "
                                    "(gera_id('seq_documento_produto_id'), %1, %2, %3, %4, %5, 0, 0, %6) RETURNING id")
                         .arg(doc)
                         .arg(idProduto)
                         .arg(lote(idProduto))
                         .arg(qtd)
                         .arg(custo)
                         .arg(total))
            .toInt();
    }
    int marca(const QString &descricao)
    {
        // The id is one above the highest in the table; COALESCE makes it 1 when there are no
        // brands yet, where max alone would give null.
        return valor(QStringLiteral("INSERT INTO marca (id, mar_descricao) VALUES ((SELECT COALESCE(max(id), 0) + 1 "
                                    "FROM marca), '%1') RETURNING id")
                         .arg(descricao))
            .toInt();
    }
    int produtoDaMarca(const QString &codigo, const QString &descricao, int idMarca)
    {
        TProduto p = produtoValido(codigo, descricao);
        p.marca = QString::number(idMarca);
        const TRecusaProduto r = produtos->GravaProduto(p);
        // EXPECT and not ASSERT, since a fatal assertion returns without a value and this function
        // returns an int. After a refusal it goes on and returns whatever id p holds, so later
        // failures in the same test may follow from this one.
        EXPECT_FALSE(r.recusado()) << r.mensagem.toStdString();
        return p.id;
    }
    int fCliente = 0, fNumero = 0;
};

TEST_F(DadosRelatoriosEstoqueTest, PhysicalExitsKeepToThePeriodTheBatchAndTheExitsThemselves)
{
    const int p = novoProduto(QStringLiteral("1"), QStringLiteral("ADUBO"));
    const QDate dia(2024, 3, 10);
    movimentaItem(p, item(p, 2, 1, 10, dia), 'S', 2, QStringLiteral("'2024-03-10'"));
    movimentaItem(p, item(p, 3, 1, 15, dia.addDays(1)), 'S', 3, QStringLiteral("'2024-03-11'"));
    movimentaItem(p, item(p, 7, 1, 35, dia.addDays(5)), 'S', 7, QStringLiteral("'2024-03-15'")); // after the period
    // This item falls on the first day of the period, so its type 'E' is the one thing that can
    // keep it out of the result.
    const int devolvido = item(p, 4, 1, 20, dia);
    movimentaItem(p, devolvido, 'E', 4, QStringLiteral("'2024-03-10'")); // an entry is no exit

    // Batch 0 leaves the batches unrestricted. Both ends of the period count: the exits of 10 and
    // 11 March are in, the one of 15 March is out.
    const TDBResult r = SaidasFisicas(p, 0, dia, dia.addDays(1));
    ASSERT_EQ(r.rows.size(), 2);
    double soma = 0;
    for (int i = 0; i < r.rows.size(); ++i)
    {
        EXPECT_EQ(r.text(i, QStringLiteral("pes_nome")), QStringLiteral("CLIENTE A"));
        soma += r.value(i, QStringLiteral("qtd")).toDouble();
    }
    // 2 + 3 = 5; the late exit would make it 12 and the entry 9, so a wrong row shows in the sum
    // too.
    EXPECT_DOUBLE_EQ(soma, 5);
    // A one-day period leaves just the exit of 2 units on 10 March.
    EXPECT_EQ(SaidasFisicas(p, lote(p), dia, dia).rows.size(), 1) << "the product's own batch";
    EXPECT_TRUE(SaidasFisicas(p, lote(p) + 1000, dia, dia.addDays(1)).isEmpty()) << "another batch";
    EXPECT_TRUE(SaidasFiscais(p, 0, dia, dia.addDays(1)).isEmpty()) << "no NF-e was issued";
}

TEST_F(DadosRelatoriosEstoqueTest, FollowUpAddsUpByBrandAndKeepsToTheChosenBrands)
{
    const int acme = marca(QStringLiteral("ACME"));
    const int outra = marca(QStringLiteral("ZETA"));
    const int a = produtoDaMarca(QStringLiteral("1"), QStringLiteral("PA"), acme);
    const int b = produtoDaMarca(QStringLiteral("2"), QStringLiteral("ENXADA"), acme);
    const int c = produtoDaMarca(QStringLiteral("3"), QStringLiteral("REGADOR"), outra);
    const QDate dia = QDate(2024, 5, 2);
    item(a, 2, 5, 20, dia);
    item(b, 1, 30, 50, dia);
    item(c, 4, 1, 8, dia);
    TFiltroRelatorioEstoque f;
    f.inicio = f.fim = dia;
    const TDBResult todas = AcompanhamentoVendas(f, avMarca, false);
    ASSERT_EQ(todas.rows.size(), 2);
    // ACME: 3 sold, cost 2 x 5 + 1 x 30 = 40, sale 70, profit 30, margin (1 - 40/70) x 100.
    EXPECT_EQ(todas.text(0, QStringLiteral("descricao")), QStringLiteral("ACME"));
    // A row's id is that of the group, here the brand, not of one of its products.
    EXPECT_EQ(todas.integer(0, QStringLiteral("id")), acme);
    EXPECT_DOUBLE_EQ(todas.value(0, QStringLiteral("qtdvendida")).toDouble(), 3);
    EXPECT_DOUBLE_EQ(todas.value(0, QStringLiteral("valorlucro")).toDouble(), 30);
    EXPECT_NEAR(todas.value(0, QStringLiteral("margem")).toDouble(), (1 - 40.0 / 70) * 100, 1e-9);

    // The same filter is used again with the period unchanged, so the brand list alone accounts
    // for the missing ACME row.
    f.marcas = {outra};
    const TDBResult zeta = AcompanhamentoVendas(f, avMarca, false);
    ASSERT_EQ(zeta.rows.size(), 1);
    EXPECT_EQ(zeta.text(0, QStringLiteral("descricao")), QStringLiteral("ZETA"));
    EXPECT_DOUBLE_EQ(zeta.value(0, QStringLiteral("valorvenda")).toDouble(), 8);
    EXPECT_TRUE(AcompanhamentoVendas(f, avProduto, true).isEmpty()) << "none of them is a service";
}

// Cost, sale and profit come to the cent half away from zero and add up: 1.5 x 0.01 = 0.015 is a cost of 0.02 and a
// profit of 0.98 on a sale of 1.00, where the double of 0.015 shows 0,01 beside a profit of 0,98. Ten lines at a
// cost of 0.1 sum to 1.00 exactly.
TEST_F(DadosRelatoriosEstoqueTest, FollowUpMoneyComesToTheCentAndAddsUp)
{
    // PREGO is created first yet expected in the second row, so the lines follow the description
    // and not the product id.
    const int a = novoProduto(QStringLiteral("1"), QStringLiteral("PREGO"));
    const int b = novoProduto(QStringLiteral("2"), QStringLiteral("PARAFUSO"));
    const QDate dia = QDate(2024, 5, 2);
    item(a, 1.5, 0.01, 1, dia);
    for (int k = 0; k < 10; ++k)
        item(b, 1, 0.1, 0.15, dia);
    TFiltroRelatorioEstoque f;
    f.inicio = f.fim = dia;
    const TDBResult r = AcompanhamentoVendas(f, avProduto, false);
    ASSERT_EQ(r.rows.size(), 2);
    struct Caso
    {
        int linha;
        const char *descricao, *custo, *venda, *lucro;
        double margem;
    };
    // The margin comes from the cost before rounding: (1 - 0.015 / 1.00) x 100 = 98.5 for PREGO,
    // where the rounded cost of 0.02 would give 98. The ten lines of PARAFUSO cost 1.00 and sell
    // for 1.50, leaving 0.50.
    const Caso casos[] = {{0, "PARAFUSO", "1.00", "1.50", "0.50", (1 - 1.0 / 1.5) * 100},
                          {1, "PREGO", "0.02", "1.00", "0.98", 98.5}};
    for (const Caso &c : casos)
    {
        SCOPED_TRACE(c.descricao);
        EXPECT_EQ(r.text(c.linha, QStringLiteral("descricao")), QLatin1String(c.descricao));
        // Money is compared exactly as Currency; the margin below is a double and needs a
        // tolerance.
        EXPECT_EQ(r.currency(c.linha, QStringLiteral("valorcusto")), Currency::fromText(c.custo));
        EXPECT_EQ(r.currency(c.linha, QStringLiteral("valorvenda")), Currency::fromText(c.venda));
        EXPECT_EQ(r.currency(c.linha, QStringLiteral("valorlucro")), Currency::fromText(c.lucro));
        EXPECT_NEAR(r.value(c.linha, QStringLiteral("margem")).toDouble(), c.margem, 1e-9);
    }
}

TEST_F(DadosRelatoriosEstoqueTest, SuggestionRestrictsToInactiveOrBelowMinimumOnlyWhenAsked)
{
    TProduto ativo = produtoValido(QStringLiteral("1"), QStringLiteral("ATIVO"));
    // A minimum of 10 against the 5 units moved in below puts ATIVO under its minimum. INATIVO
    // gets the same 5 units but no minimum here.
    ativo.dado.insert(QStringLiteral("pro_dad_estoque_minimo"), 10);
    ASSERT_FALSE(produtos->GravaProduto(ativo).recusado());
    TProduto inativo = produtoValido(QStringLiteral("2"), QStringLiteral("INATIVO"));
    inativo.ativo = false;
    ASSERT_FALSE(produtos->GravaProduto(inativo).recusado());
    movimenta(ativo.id, 5);
    movimenta(inativo.id, 5);
    TFiltroRelatorioEstoque f;
    // The period is the server's current date, so the test does not depend on the clock of the
    // machine it runs on.
    f.inicio = f.fim = SERVIDOR_DATA();
    f.empresas = {1};
    // The filter is captured by reference, so the company set further down reaches the query
    // without building the lambda again.
    const auto descricoes = [&](bool abaixoMinimo, bool somenteAtivos) {
        QStringList v;
        const TDBResult r = SugestaoCompras(f, abaixoMinimo, somenteAtivos);
        for (int i = 0; i < r.rows.size(); ++i)
            v << r.text(i, QStringLiteral("pro_descricao"));
        return v;
    };
    // With neither restriction the inactive product is listed too. Comparing the lists also fixes
    // their order.
    EXPECT_EQ(descricoes(false, false), (QStringList{QStringLiteral("ATIVO"), QStringLiteral("INATIVO")}));
    EXPECT_EQ(descricoes(false, true), QStringList{QStringLiteral("ATIVO")});
    EXPECT_EQ(descricoes(true, false), QStringList{QStringLiteral("ATIVO")}) << "5 below its minimum of 10";
    f.empresas = {1000};
    EXPECT_TRUE(descricoes(false, false).isEmpty()) << "no place of that company";
}
