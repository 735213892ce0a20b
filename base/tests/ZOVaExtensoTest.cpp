// Tests of the amount in words.
#include "base/ZOVaExtenso.h"

#include <gtest/gtest.h>

TEST(TZOVaExtenso, AmountsTable)
{
    struct Case
    {
        const char *name;
        double valor;
        // Decides whether a whole part of zero is spoken: 0.01 is "Zero Reais e Um Centavo" with
        // it and "Um Centavo" without.
        bool zero;
        TZOVaExtensoFormato formato;
        const char *texto;
    };
    // Groups are joined by commas, with "e" before the last one. "Hum Mil" appears when the
    // thousands group is one and leads the amount; after a million the same group reads "Um Mil".
    // Exact millions and billions take "de" before the currency, so 1000000 is "Um Milhão de
    // Reais" but 1001001 ends in "Um Reais".
    const Case cases[] = {
        {"one", 1, true, extPadrao, "Um Real"},
        {"two", 2, true, extPadrao, "Dois Reais"},
        {"one cent", 0.01, true, extPadrao, "Zero Reais e Um Centavo"},
        {"one cent without zero", 0.01, false, extPadrao, "Um Centavo"},
        {"zero", 0, true, extPadrao, "Zero Reais"},
        {"hundred", 100, true, extPadrao, "Cem Reais"},
        {"hundred and one", 101, true, extPadrao, "Cento e Um Reais"},
        {"hundred and fifteen", 115, true, extPadrao, "Cento e Quinze Reais"},
        {"thousand", 1000, true, extPadrao, "Hum Mil Reais"},
        {"thousand five hundred", 1500.50, true, extPadrao, "Hum Mil e Quinhentos Reais e Cinquenta Centavos"},
        {"million", 1000000, true, extPadrao, "Um Milhão de Reais"},
        {"two millions", 2000000, true, extPadrao, "Dois Milhões de Reais"},
        {"million thousand one", 1001001, true, extPadrao, "Um Milhão, Um Mil e Um Reais"},
        {"dollar style", 12.50, true, extDolar, "Reais Doze com 50/100"},
        {"cheque example", 123.45, true, extPadrao, "Cento e Vinte e Três Reais e Quarenta e Cinco Centavos"},
        {"billions", 2345678901.99, true, extPadrao,
         "Dois Bilhões, Trezentos e Quarenta e Cinco Milhões, Seiscentos e Setenta e Oito Mil e Novecentos e Um "
         "Reais e Noventa e Nove Centavos"},
        {"one billion", 1000000000, true, extPadrao, "Um Bilhão de Reais"},
        {"top of the range", 999999999999.99, true, extPadrao,
         "Novecentos e Noventa e Nove Bilhões, Novecentos e Noventa e Nove Milhões, Novecentos e Noventa e Nove Mil "
         "e Novecentos e Noventa e Nove Reais e Noventa e Nove Centavos"},
        {"two thousand has no Hum", 2001, true, extPadrao, "Dois Mil e Um Reais"},
    };
    for (const auto &c : cases)
    {
        SCOPED_TRACE(c.name);
        // A new object for each row, because setting an amount equal to the current one can keep
        // the words already made.
        TZOVaExtenso e;
        e.setZeroAEsquerda(c.zero);
        EXPECT_EQ(e.ValorToTexto(c.valor, c.formato), c.texto);
        EXPECT_EQ(e.Texto(), c.texto);
    }
}

TEST(TZOVaExtenso, LimitAndRecomputation)
{
    TZOVaExtenso e;
    e.setValor(5);
    EXPECT_EQ(e.Texto(), "Cinco Reais");
    try
    {
        // One cent above the largest amount in the table, 999999999999.99, so this is the first
        // value refused.
        e.setValor(1000000000000.0);
        FAIL() << "no exception";
    }
    catch (const EZOVaExtensoException &ex)
    {
        EXPECT_STREQ(ex.what(), "Valor acima do permitido");
    }
    EXPECT_EQ(e.Texto(), "Cinco Reais"); // the previous words stay
    e.setFormato(extDolar);
    e.setValor(5);
    EXPECT_EQ(e.Texto(), "Reais Cinco com 00/100"); // same amount, new format: recomputed
    // Unlike a new format, a new currency name does not cause the words to be made again. Callers
    // have to set it before the amount it should apply to.
    e.StrMoedas = "Dólares";
    e.setValor(5); // same amount, words kept
    EXPECT_EQ(e.Texto(), "Reais Cinco com 00/100");
}
