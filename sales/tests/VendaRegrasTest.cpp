// The counter sale's rules on the in-memory sale: installments, remaining amount, totals, discount spreading,
// quantities in the sale and the consumer's CPF, with the figures the sale must reproduce to the cent.
#include "sales/uVenda.h"
#include "products/unDesconto.h"

#include <gtest/gtest.h>

namespace
{
// Parsing from text lets an expected amount such as 10.99 be written exactly, with no double in
// between.
Currency C(const char *texto)
{
    return Currency::fromText(texto);
}

// Builds a row with its total already computed by ValorLinha and no discount set, so valor_total
// starts as the gross value. Rows made without the last argument share product 1, which the
// CalculaEstoque test relies on.
TItemVenda item(int empresa, double quantidade, double unitario, int produto = 1)
{
    TItemVenda i;
    i.id_empresa = empresa;
    i.id_produto = produto;
    i.quantidade = quantidade;
    i.valor_unitario = Currency::fromDouble(unitario);
    i.valor_total = ValorLinha(quantidade, i.valor_unitario);
    return i;
}
} // namespace

// ---- installments --------------------------------------------------------------------------------------------

TEST(GeraParcelas, SplitsTheTotalAndPutsTheRestOnTheLastRow)
{
    struct Caso
    {
        const char *nome;
        const char *total;
        int quantidade;
        bool comEntrada;
        const char *entrada;
        // One entry per expected row: the size of this list is also the number of installments the
        // case must produce.
        std::vector<const char *> valores;
        std::vector<int> tipos;
    };
    // Installments before the last are cut to whole units and the last one takes what is left.
    // With the 150.50 entry, 849.50 remains for two rows: 424.75 is cut to 424.00 and the last
    // gets 425.50. An entry of 0 in several installments doesn't give an empty first row: it gets
    // an equal share, 33.00 of 100.00, and only its payment type changes to 1.
    const Caso casos[] = {
        {"100.00 in 3 without entry", "100.00", 3, false, "0", {"33.00", "33.00", "34.00"}, {2, 2, 2}},
        {"1,000.00 in 3 with entry 150.50", "1000.00", 3, true, "150.50", {"150.50", "424.00", "425.50"}, {1, 2, 2}},
        {"one installment with entry: all cash", "87.35", 1, true, "0", {"87.35"}, {1}},
        {"one installment without entry: on account", "87.35", 1, false, "0", {"87.35"}, {2}},
        {"entry ticked at 0 in 3: first cash, thirds", "100.00", 3, true, "0", {"33.00", "33.00", "34.00"}, {1, 2, 2}},
        {"cents and truncation on the last", "10.99", 2, false, "0", {"5.00", "5.99"}, {2, 2}},
    };
    for (const Caso &c : casos)
    {
        SCOPED_TRACE(c.nome);
        TGeracaoParcelas g;
        g.id_empresa = 4;
        g.total = C(c.total);
        g.quantidade = c.quantidade;
        g.comEntrada = c.comEntrada;
        g.entrada = C(c.entrada);
        g.diasParcela = 30;
        g.parametro110 = QStringLiteral("30");
        g.inicio = QDate(2026, 3, 2);
        const QVector<TParcelaVenda> p = GeraParcelas(g);
        // Stops the test here on a wrong row count, since the loop below indexes valores and tipos
        // by row and would read past their end.
        ASSERT_EQ(size_t(p.size()), c.valores.size());
        for (int k = 0; k < p.size(); ++k)
        {
            EXPECT_EQ(p[k].Valor, C(c.valores[size_t(k)])) << "row " << k + 1;
            EXPECT_EQ(p[k].id_tipo_pagamento, c.tipos[size_t(k)]) << "row " << k + 1;
            EXPECT_EQ(p[k].parcela, k + 1);
            EXPECT_EQ(p[k].id_empresa, 4);
            EXPECT_EQ(p[k].Valor_Troco, Currency());
        }
        // Only the entry row is due on the start date itself; the dates of the other rows have
        // their own tests below.
        if (c.comEntrada)
        {
            EXPECT_EQ(p[0].Vencimento, g.inicio);
        }
    }
}

// The first due date is the start plus diasParcela, and each later one adds the days of parameter
// 110 to the previous date after its weekend shift. Counting from the unshifted Saturday the 7th
// would give 6 April instead of the 8th in the first case.
TEST(GeraParcelas, DueDatesMoveOffWeekendsAndCountFromTheMovedDate)
{
    struct Caso
    {
        const char *nome;
        QDate inicio;
        int dias;
        const char *parametro110;
        std::vector<QDate> vencimentos;
    };
    // The shift applies to later rows too: in the Sunday case 19 March + 10 is Sunday the 29th, so
    // the third row falls on the 30th. An empty or zero parameter reuses diasParcela (14), while
    // text that isn't a number falls back to 30.
    const Caso casos[] = {
        // 2026-03-02 is a Monday: +5 is Saturday the 7th, moved to Monday the 9th; +30 from there.
        {"Saturday to Monday, next from Monday",
         QDate(2026, 3, 2),
         5,
         "30",
         {QDate(2026, 3, 9), QDate(2026, 4, 8), QDate(2026, 5, 8)}},
        // +6 is Sunday the 8th, moved to the 9th.
        {"Sunday to Monday", QDate(2026, 3, 2), 6, "10", {QDate(2026, 3, 9), QDate(2026, 3, 19), QDate(2026, 3, 30)}},
        {"parameter 110 empty: the first's days",
         QDate(2026, 3, 2),
         14,
         "",
         {QDate(2026, 3, 16), QDate(2026, 3, 30), QDate(2026, 4, 13)}},
        {"parameter 110 zero: the first's days",
         QDate(2026, 3, 2),
         14,
         "0",
         {QDate(2026, 3, 16), QDate(2026, 3, 30), QDate(2026, 4, 13)}},
        {"parameter 110 not a number: 30 days",
         QDate(2026, 3, 2),
         14,
         "trinta",
         {QDate(2026, 3, 16), QDate(2026, 4, 15), QDate(2026, 5, 15)}},
    };
    for (const Caso &c : casos)
    {
        SCOPED_TRACE(c.nome);
        TGeracaoParcelas g;
        g.total = C("300.00");
        g.quantidade = 3;
        g.comEntrada = false;
        g.diasParcela = c.dias;
        g.parametro110 = QString::fromUtf8(c.parametro110);
        g.inicio = c.inicio;
        const QVector<TParcelaVenda> p = GeraParcelas(g);
        ASSERT_EQ(p.size(), 3);
        for (int k = 0; k < 3; ++k)
            EXPECT_EQ(p[k].Vencimento, c.vencimentos[size_t(k)]) << "row " << k + 1;
    }
}

TEST(GeraParcelas, WithAnEntryTheSecondRowCountsParameter110FromToday)
{
    // comEntrada is left at its default, and the test counts on that default producing an entry
    // row: without one, the first row would fall on 9 March, not on the start date.
    TGeracaoParcelas g;
    g.total = C("1000.00");
    g.quantidade = 3;
    g.entrada = C("150.50");
    // Must have no effect here: 5 days would put the second row on Saturday the 7th, moved to the
    // 9th, while 30 days from the start give 1 April.
    g.diasParcela = 5;
    g.parametro110 = QStringLiteral("30");
    g.inicio = QDate(2026, 3, 2);
    const QVector<TParcelaVenda> p = GeraParcelas(g);
    ASSERT_EQ(p.size(), 3);
    EXPECT_EQ(p[0].Vencimento, QDate(2026, 3, 2));
    EXPECT_EQ(p[1].Vencimento, QDate(2026, 4, 1));
    EXPECT_EQ(p[2].Vencimento, QDate(2026, 5, 1));
}

// Despite its name, the result is what is still to be paid: the total passed in less the sum of
// the payment rows. It isn't clamped at zero, so 60.00 + 50.00 against 100.00 gives -10.00.
TEST(TotalRecebido, NegativeWhenThePaymentsExceedTheTotal)
{
    TVenda v;
    TParcelaVenda a, b;
    a.id_empresa = 1;
    a.Valor = C("60.00");
    b.id_empresa = 2; // another company's rows count too
    b.Valor = C("50.00");
    v.parcelas = {a};
    EXPECT_EQ(v.TotalRecebido(C("100.00")), C("40.00"));
    v.parcelas << b;
    EXPECT_EQ(v.TotalRecebido(C("100.00")), C("-10.00"));
    EXPECT_EQ(v.TotalRecebido(C("110.00")), Currency());
}

// ---- totals and discounts ------------------------------------------------------------------------------------

TEST(AplicarDesconto, ItemDiscountsAddUpToTheDocumentDiscount)
{
    struct Caso
    {
        const char *nome;
        std::vector<double> unitarios;
        const char *desconto;
        std::vector<const char *> esperados;
    };
    // Each row gets its share of the gross rounded to the cent, and the last row absorbs the
    // difference. For 0.08 over three rows of 0.05 the share is 0.0267, rounded to 0.03; three of
    // those make 0.09, so the last drops to 0.02.
    const Caso casos[] = {
        {"1.00 over 10.00 + 20.00", {10.00, 20.00}, "1.00", {"0.33", "0.67"}},
        {"10.00 over 3 x 10.00", {10.00, 10.00, 10.00}, "10.00", {"3.33", "3.33", "3.34"}},
        {"0.10 over 3 x 0.10", {0.10, 0.10, 0.10}, "0.10", {"0.03", "0.03", "0.04"}},
        {"too much after rounding: the last row gives a cent back",
         {0.05, 0.05, 0.05},
         "0.08",
         {"0.03", "0.03", "0.02"}},
        {"zero discount", {10.00, 20.00}, "0", {"0.00", "0.00"}},
    };
    for (const Caso &c : casos)
    {
        SCOPED_TRACE(c.nome);
        TVenda v;
        for (double u : c.unitarios)
            v.itens << item(1, 1, u);
        v.AplicarDesconto(C(c.desconto));
        Currency soma;
        for (size_t k = 0; k < c.esperados.size(); ++k)
        {
            const TItemVenda &i = v.itens[int(k)];
            EXPECT_EQ(i.desconto, C(c.esperados[k])) << "row " << k + 1;
            // Applying the discount must also rewrite the row's total, which item() had set to the
            // gross value.
            EXPECT_EQ(i.valor_total, i.bruto() - i.desconto) << "row " << k + 1;
            soma += i.desconto;
        }
        EXPECT_EQ(soma, C(c.desconto));
    }
}

// With a gross of zero there is no base to take a proportion of, so the row stays at zero instead
// of going negative or dividing by zero.
TEST(AplicarDesconto, AGrossValueOfZeroTakesNoDiscount)
{
    TVenda v;
    v.itens << item(1, 1, 0);
    v.AplicarDesconto(C("5.00"));
    EXPECT_EQ(v.itens[0].desconto, Currency());
    EXPECT_EQ(v.itens[0].valor_total, Currency());
}

TEST(TotalizaVenda, OneRowPerCompanyWhoseTotalsAddUpToTheAmountToReceive)
{
    TVenda v;
    v.itens << item(1, 2, 10.00) << item(2, 1, 20.00, 2) << item(1, 3, 0.333, 3);
    // Discounts are set directly on the rows, so valor_total still holds the gross value and the
    // totals must subtract the discount themselves.
    v.itens[0].desconto = C("1.50");
    v.itens[1].desconto = C("0.25");
    // Only this row has a list price, so the gross subtotal is 3 x 0.40 = 1.20; the other two add
    // nothing to it.
    v.itens[2].valor_original_lista = C("0.40");
    // The call does two things: it returns the sale's totals and fills v.empresas, asking this
    // function for the company data by id.
    const TTotaisVenda t = v.TotalizaVenda([](int id) {
        TEmpresaVenda e;
        e.emp_fantasia = QStringLiteral("LOJA %1").arg(id);
        return e;
    });
    // Counts rows, not units: the quantities add up to 6.
    EXPECT_EQ(t.quantidadeItens, 3);
    EXPECT_EQ(t.valorTotal, C("41.00")); // 20.00 + 20.00 + fRound(0.999, 2)
    EXPECT_EQ(t.desconto, C("1.75"));
    EXPECT_EQ(t.aReceber(), C("39.25"));
    EXPECT_EQ(t.subtotalBruto, C("1.20"));
    // Company 1 has two rows, separated by one of company 2, and must still end up as a single
    // entry: 20.00 + 1.00 - 1.50 = 19.50.
    ASSERT_EQ(v.empresas.size(), 2);
    EXPECT_EQ(v.empresas[0].id_empresa, 1);
    EXPECT_EQ(v.empresas[0].emp_fantasia, QStringLiteral("LOJA 1"));
    EXPECT_EQ(v.empresas[0].total_doc, C("19.50"));
    EXPECT_EQ(v.empresas[1].total_doc, C("19.75"));
    EXPECT_EQ(v.empresas[0].total_doc + v.empresas[1].total_doc, t.aReceber());
}

// The result is the quantity already entered in this sale for a product, lot and place, in that
// argument order. A combination with no rows gives 0.
TEST(CalculaEstoque, SumsTheRowsOfTheSameProductLotAndPlace)
{
    TVenda v;
    TItemVenda a = item(1, 2, 1), b = item(1, 1.5, 1), outroLote = item(1, 7, 1);
    a.id_lote = b.id_lote = 3;
    a.id_local = b.id_local = outroLote.id_local = 9;
    outroLote.id_lote = 4;
    v.itens << a << b << outroLote;
    EXPECT_DOUBLE_EQ(v.CalculaEstoque(1, 3, 9), 3.5);
    EXPECT_DOUBLE_EQ(v.CalculaEstoque(1, 4, 9), 7);
    EXPECT_DOUBLE_EQ(v.CalculaEstoque(1, 3, 8), 0);
}

TEST(CalculoDesconto, PercentMoneyAndRoundingMode)
{
    TCalculoDesconto d;
    d.fValorTotal = C("123.40");
    EXPECT_EQ(*d.desconto(10, true), C("12.34"));
    EXPECT_EQ(FormataValor(d.fValorTotal - *d.desconto(10, true)), QStringLiteral("111,06"));
    // The document discount is ignored until arredondamento is on; then the typed amount is added
    // to it, 5.00 + 0.37 = 5.37.
    d.fDescDocto = C("5.00");
    EXPECT_EQ(*d.desconto(0.37, false), C("0.37"));
    d.arredondamento = true;
    EXPECT_EQ(*d.desconto(0.37, false), C("5.37"));
    // A negative entry yields no value at all, which callers must tell apart from a discount of
    // zero.
    EXPECT_FALSE(d.desconto(-1, false).has_value());
}

TEST(CPF_Comprador, OnlyTheConsumersValidCpf)
{
    struct Caso
    {
        const char *nome;
        int endereco;
        const char *codigo;
        const char *documento;
        const char *esperado;
    };
    // Code 1 is enough to mark the consumer, even with spaces around it and address 0. The CPF
    // comes back as digits only, after its check digits are verified: ending in 24 instead of 25
    // fails. Every other case gives an empty string, even a valid CPF of another customer.
    const Caso casos[] = {
        {"consumer with a formatted valid CPF", 1, "1", "529.982.247-25", "52998224725"},
        {"code 1 without an address", 0, " 1 ", "52998224725", "52998224725"},
        {"consumer with an invalid CPF", 1, "1", "529.982.247-24", ""},
        {"consumer with a CNPJ", 1, "1", "11.222.333/0001-81", ""},
        {"another customer", 7, "5", "52998224725", ""},
    };
    for (const Caso &c : casos)
    {
        SCOPED_TRACE(c.nome);
        EXPECT_EQ(CPF_Comprador(c.endereco, QString::fromLatin1(c.codigo), QString::fromLatin1(c.documento)),
                  QString::fromLatin1(c.esperado));
    }
}

TEST(FormataValor, RegionalFormat)
{
    EXPECT_EQ(FormataValor(C("1234.5")), QStringLiteral("1.234,50"));
    EXPECT_EQ(FormataValor(C("-0.1")), QStringLiteral("-0,10"));
}

// Quantity x unit price to the cent, from the price's ten decimals: a price rounded to four first (0.1235) would
// give 123.50 for the second row, and a double product, whose fifteen digits read 176.665, 176.67 for the last.
TEST(ValorLinha, TheExactQuantityTimesTheTenDecimalPriceToTheCent)
{
    struct Caso
    {
        double quantidade;
        const char *unitario, *esperado;
    };
    // Halves round away from zero: 1.005 gives 1.01, although a double holds it slightly below and
    // would round to 1.00. Quantities may be negative, and the sign carries through to the total.
    const Caso casos[] = {
        {1000, "1.23456", "1234.56"},
        {1000, "0.1234567891", "123.46"},
        {1, "1.005", "1.01"},
        {-2, "1.005", "-2.01"},
        {1.5, "33.3333333333", "50.00"},
        {7.125, "0.01", "0.07"},
        {0.5, "0.0000000001", "0.00"},
        {0, "9.99", "0.00"},
    };
    for (const Caso &c : casos)
    {
        SCOPED_TRACE(c.unitario);
        EXPECT_EQ(ValorLinha(c.quantidade, TDecimal::fromText(c.unitario)), C(c.esperado));
    }
}

// The line less a percentage: fRound(G - p x G / 100, 2) and the percent discount fRound(p x G / 100, 2) on the
// exact G, not on a double (2 x 12.5% x 10.02 = 2.505, held by a double as 2.50499...).
TEST(ValorLinhaPercentual, APercentageOfTheExactLine)
{
    struct Caso
    {
        double quantidade, percentual;
        const char *unitario, *esperado;
    };
    // The value returned is the percentage itself, not the line after it: 90% of 1234.56 is
    // 1111.104, so 1111.10. Half a cent rounds up, as in 50% of 0.01.
    const Caso casos[] = {
        {2, 12.5, "10.02", "2.51"},       {1000, 90, "1.23456", "1111.10"}, {1, 50, "0.01", "0.01"},
        {3, 100, "0.1234567891", "0.37"}, {1.1, 10, "3", "0.33"},
    };
    for (const Caso &c : casos)
    {
        SCOPED_TRACE(c.esperado);
        EXPECT_EQ(ValorLinhaPercentual(c.quantidade, c.percentual, TDecimal::fromText(c.unitario)), C(c.esperado));
    }
}

TEST(FormataUnitario, TwoDecimalsAtLeastTenAtMost)
{
    // Trailing zeros are dropped only down to two decimals. The last price has 17 significant
    // digits, more than a double can be relied on to keep, so it shows that formatting works on
    // the decimal itself.
    const std::pair<const char *, const char *> casos[] = {
        {"2", "2,00"},          {"0.5", "0,50"},
        {"1.23456", "1,23456"}, {"-1.23456", "-1,23456"},
        {"1000.1", "1.000,10"}, {"1234567.1234567891", "1.234.567,1234567891"},
    };
    for (const auto &[valor, esperado] : casos)
        EXPECT_EQ(FormataUnitario(TDecimal::fromText(valor)), QString::fromLatin1(esperado)) << valor;
    // Reading ignores surrounding spaces and takes a null string as zero. Writing pads to ten
    // decimals with a point, unlike the regional format above.
    EXPECT_EQ(DecimalDoTexto(QStringLiteral(" 0.1234567891 ")), TDecimal::fromText("0.1234567891"));
    EXPECT_EQ(DecimalDoTexto(QString()), TDecimal());
    EXPECT_EQ(TextoDecimal(TDecimal::fromText("1.23456")).toString(), QStringLiteral("1.2345600000"));
}
