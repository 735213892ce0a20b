// Price formulas of the product windows (final cost, prices from a margin, share labels, list-price adjustment)
// and the single-phase group of an NCM, each over named cases.
#include "products/uMonofasico.h"
#include "products/uPrecoProduto.h"
#include "products/uProdutosUi.h"

#include <gtest/gtest.h>

// Each percentage multiplies the running cost: 100 × 1.10 × 1.18 = 129.8, where adding the rates
// would give 128. The flag decides whether the ICMS factor takes part.
TEST(PrecoProduto, FinalCostTakesIcmsOnlyWhenTheParameterSaysSo)
{
    TPercentuaisCusto p;
    p.ipi = 10;
    p.icms = 18;
    EXPECT_DOUBLE_EQ(CustoFinal(100, p, true), 129.8);
    EXPECT_DOUBLE_EQ(CustoFinal(100, p, false), 110.0);

    // Filled by position, so the numbers depend on the field order of TPercentuaisCusto, where
    // ICMS is the second. Eight different values make a missing factor visible.
    TPercentuaisCusto todos{1, 2, 3, 4, 5, 6, 7, 8};
    // 10 × 1.01 × 1.02 × 1.03 × 1.04 × 1.05 × 1.06 × 1.07 × 1.08 = 14.19367...; without the 2 % ICMS 13.91536...
    EXPECT_DOUBLE_EQ(CustoFinal(10, todos, true), 14.1937);
    EXPECT_DOUBLE_EQ(CustoFinal(10, todos, false), 13.9154);
}

// The term price is the cost plus the margin, rounded to cents, and the cash price is 95 % of it:
// 80 × 1.5 = 120.00, then 114.00. For 9.99 at 33.33 %, 13.319667 becomes 13.32, and 13.32 × 0.95 =
// 12.654 becomes 12.65. With margin 0 both prices are the cost itself, without rounding or
// discount.
TEST(PrecoProduto, PricesFromTheMargin)
{
    struct Caso
    {
        const char *nome;
        const char *custo;
        double margem;
        const char *prazo, *vista;
    } casos[] = {
        {"margin 50 on 80", "80", 50, "120.00", "114.00"},
        {"margin 30 on 10", "10", 30, "13.00", "12.35"},
        {"margin 0 keeps the cost unrounded", "80.1234", 0, "80.1234", "80.1234"},
        {"term price rounded before the cash discount", "9.99", 33.33, "13.32", "12.65"},
    };
    for (const auto &c : casos)
    {
        SCOPED_TRACE(c.nome);
        const TPrecosVenda v = PrecosPelaMargem(Currency::fromText(c.custo), c.margem);
        EXPECT_EQ(v.prazo, Currency::fromText(c.prazo));
        EXPECT_EQ(v.vista, Currency::fromText(c.vista));
    }
}

TEST(PrecoProduto, ShareLabel)
{
    // The share is of the sale price: (100 − 80) / 100 = 20 %, not the 25 % over the cost.
    // value_or turns a missing label into an empty text, which then fails the comparison.
    EXPECT_EQ(TextoMargemVenda(80, 100).value_or(QString()), QStringLiteral("20,00 %"));
    // A sale price of 0 cannot be divided by and has a text of its own.
    EXPECT_EQ(TextoMargemVenda(80, 0).value_or(QString()), QStringLiteral("0 %"));
    EXPECT_EQ(TextoMargemVenda(2, 3).value_or(QString()), QStringLiteral("33,33 %")) << "truncated, not rounded";
    EXPECT_FALSE(TextoMargemVenda(0, 100).has_value()) << "no cost: the label keeps its text";
    EXPECT_EQ(TextoMargemVenda(120, 100).value_or(QString()), QStringLiteral("-20,00 %"));
}

TEST(PrecoProduto, Adjustment)
{
    // The share is taken of the second argument and applied to the first: 25 % of 8 is 2, so 10
    // becomes 12 or 8. Manter gives the start value itself.
    EXPECT_EQ(AjustaPreco(10, 8, TOperacaoAjuste::Acrescentar, 25), Currency(12));
    EXPECT_EQ(AjustaPreco(10, 8, TOperacaoAjuste::Manter, 25), Currency(8));
    EXPECT_EQ(AjustaPreco(10, 8, TOperacaoAjuste::Reduzir, 25), Currency(8));
    EXPECT_EQ(AjustaPreco(10, 8, TOperacaoAjuste::Acrescentar, 0), Currency(10)) << "0 % changes nothing";
}

// p % of the start value is taken once from the exact decimals and kept to four decimals, half away from zero.
TEST(PrecoProduto, AdjustmentKeepsFourDecimalsOfTheExactShare)
{
    // The share is rounded before it is added or taken off: 1.00625 becomes 1.0063, so 10 gives
    // 11.0063 and 8.9937, equally far from 10.
    struct Caso
    {
        const char *nome, *atual, *inicio, *percentual;
        TOperacaoAjuste op;
        const char *esperado;
    } casos[] = {
        // 8.05 × 12.5 / 100 = 1.00625
        {"a tie rounds up", "10", "8.05", "12.5", TOperacaoAjuste::Acrescentar, "11.0063"},
        {"and the same share comes off", "10", "8.05", "12.5", TOperacaoAjuste::Reduzir, "8.9937"},
        // 19.99 × 33.33 / 100 = 6.662667
        {"a longer share", "0", "19.99", "33.33", TOperacaoAjuste::Acrescentar, "6.6627"},
        // 1 × 0.0049 / 100 = 0.000049
        {"a share below the fourth decimal adds nothing", "5", "1", "0.0049", TOperacaoAjuste::Acrescentar, "5"},
        {"four-decimal rate", "0", "100", "12.3456", TOperacaoAjuste::Acrescentar, "12.3456"},
    };
    for (const auto &c : casos)
    {
        SCOPED_TRACE(c.nome);
        EXPECT_EQ(AjustaPreco(Currency::fromText(c.atual), Currency::fromText(c.inicio), c.op,
                              Currency::fromText(c.percentual)),
                  Currency::fromText(c.esperado));
    }
}

// Money typed in the Brazilian form is read from its text: "0,1" is one tenth exactly, not the double nearest.
TEST(PrecoProduto, MoneyTextReadAndShownInTheBrazilianForm)
{
    // Amounts are compared in ten-thousandths: 1234.56 is 12345600. The fifth decimal of
    // "12,34565" rounds it up to 12.3457, and an empty or non-numeric text counts as 0.
    struct Caso
    {
        const char *texto;
        int64_t decimilesimos;
    } casos[] = {
        {"1.234,56", 12345600}, {"0,1", 1000}, {" 12,5 ", 125000}, {"-3,25", -32500},
        {"12,34565", 123457},   {"", 0},       {"abc", 0},         {"9.999.999.999,9999", 99999999999999},
    };
    for (const auto &c : casos)
        EXPECT_EQ(ValorMoeda(QString::fromUtf8(c.texto)).raw(), c.decimilesimos) << c.texto;
    // Without a second argument the text has two decimals.
    EXPECT_EQ(TextoMoeda(Currency::fromText("1234.5")), QStringLiteral("1.234,50"));
    EXPECT_EQ(TextoMoeda(Currency::fromText("0.125"), 2), QStringLiteral("0,13")) << "half away from zero";
    EXPECT_EQ(TextoMoeda(Currency::fromText("80.1234"), 4), QStringLiteral("80,1234"));
}

TEST(Monofasico, EveryNcmFallsInOneGroup)
{
    // An exception beats its heading: 30049046 starts with 3004 and is still GERAL. Heading 3002
    // works the other way round: 30021011 belongs through the prefix 3002101, while 30029010
    // matches nothing listed. A seven-digit code is read with a zero in front, 1012100 as
    // 01012100, so that its prefixes line up.
    struct Caso
    {
        const char *ncm, *grupo, *porque;
    } casos[] = {
        {"33051000", "MONOFASICO", "shampoo, heading 3305"},
        {"30049099", "MONOFASICO", "medicine, heading 3004"},
        {"30049046", "GERAL", "excepted from heading 3004"},
        {"30039056", "GERAL", "excepted from heading 3003"},
        {"30021011", "MONOFASICO", "listed prefix 3002101"},
        {"30029020", "MONOFASICO", "listed code"},
        {"30029010", "GERAL", "heading 3002 outside the list"},
        {"34011190", "MONOFASICO", "listed soap"},
        {"34011110", "GERAL", "soap outside the list"},
        {"96032100", "MONOFASICO", "toothbrush"},
        {"84713012", "GERAL", "notebook"},
        {"1012100", "GERAL", "seven digits read with the leading zero"},
    };
    for (const auto &c : casos)
    {
        SCOPED_TRACE(c.porque);
        EXPECT_EQ(GrupoMonofasico(QLatin1String(c.ncm)), QLatin1String(c.grupo)) << c.ncm;
    }
}
