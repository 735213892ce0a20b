// Tests of the weighted-sum check-digit calculator against published check digits.
#include "base/ZOVaCalcDigito.h"

#include <gtest/gtest.h>

namespace
{
struct Result
{
    // Weighted sum, its remainder under the chosen modulo, and the check digit derived from that
    // remainder, in the order the calculation produces them.
    int soma, modulo, digito;
};

// Each call builds its own calculator, so no weight or formula leaks from one row to the next. The
// settings and the document must be in place before Calcular, and the three results are read after
// it. With atual at 0 the weights start at inicial.
Result run(const char *doc, int inicial, int final, TZOVaCalcDigFormula f, int atual = 0)
{
    TZOVaCalcDigito c;
    c.setMultiplicadorInicial(inicial);
    c.setMultiplicadorFinal(final);
    c.setMultiplicadorAtual(atual);
    c.setFormulaDigito(f);
    c.setDocumento(doc);
    c.Calcular();
    return {c.SomaDigitos(), c.ModuloFinal(), c.DigitoFinal()};
}
} // namespace

TEST(TZOVaCalcDigito, DefaultsAndStandardCalculation)
{
    TZOVaCalcDigito c;
    EXPECT_EQ(c.MultiplicadorInicial(), 2);
    EXPECT_EQ(c.MultiplicadorFinal(), 9);
    EXPECT_EQ(c.MultiplicadorAtual(), 0);
    EXPECT_EQ(c.FormulaDigito(), frModulo11);
    EXPECT_EQ(c.Documento(), "");
    // Each setting is moved off its default first; otherwise the checks after CalculoPadrao would
    // pass even if it reset nothing.
    c.setMultiplicadorInicial(3);
    c.setMultiplicadorFinal(1);
    c.setMultiplicadorAtual(2);
    c.setFormulaDigito(frModulo10);
    c.setDocumento("123");
    c.CalculoPadrao();
    EXPECT_EQ(c.MultiplicadorInicial(), 2);
    EXPECT_EQ(c.MultiplicadorFinal(), 9);
    EXPECT_EQ(c.MultiplicadorAtual(), 0);
    EXPECT_EQ(c.FormulaDigito(), frModulo11);
    // The reset covers weights and formula but leaves the document, so a caller may set the number
    // before or after CalculoPadrao.
    EXPECT_EQ(c.Documento(), "123");
}

TEST(TZOVaCalcDigito, Table)
{
    struct Case
    {
        const char *name;
        const char *doc;
        // The order of the pair gives the direction: 2, 9 counts up from the rightmost digit,
        // while 9, 2 counts down. After the final weight the sequence starts again at the initial
        // one.
        int inicial, final;
        TZOVaCalcDigFormula formula;
        int atual;
        // Under modulo 11 the digit is 11 less the remainder, except that remainders 0 and 1 both
        // give 0. Under modulo 10 it is 10 less the remainder, with 0 giving 0. So 246 leaves 4
        // and yields 7, while 55 leaves 5 and yields 5.
        Result expected;
    };
    const Case cases[] = {
        // Worked example: weights 2..9 from the right.
        {"worked example 98765432109", "98765432109", 2, 9, frModulo11, 0, {246, 4, 7}},
        {"empty modulo 11", "", 2, 9, frModulo11, 0, {0, 0, 0}},
        {"empty modulo 10", "", 2, 1, frModulo10, 0, {0, 0, 0}},
        {"empty modulo 10 PIS", "", 2, 9, frModulo10PIS, 0, {0, 0, 0}},
        // CPF 529.982.247-25 (Receita Federal's example): weights 2..10 then 2..11.
        {"CPF first digit", "529982247", 2, 11, frModulo11, 0, {295, 9, 2}},
        {"CPF second digit", "5299822472", 2, 11, frModulo11, 0, {347, 6, 5}},
        // CNPJ 11.222.333/0001-81: weights 2..9 cycling.
        {"CNPJ first digit", "112223330001", 2, 9, frModulo11, 0, {102, 3, 8}},
        {"CNPJ second digit", "1122233300018", 2, 9, frModulo11, 0, {120, 10, 1}},
        // Luhn (ISO/IEC 7812) test card numbers: weights 2,1 from the right, digits of products added.
        {"Luhn 4111111111111111", "411111111111111", 2, 1, frModulo10, 0, {29, 9, 1}},
        {"Luhn 5500000000000004", "550000000000000", 2, 1, frModulo10, 0, {6, 6, 4}},
        {"Luhn 378282246310005", "37828224631000", 2, 1, frModulo10, 0, {55, 5, 5}},
        {"Luhn remainder 0 gives 0", "0", 2, 1, frModulo10, 0, {0, 0, 0}},
        {"remainder 1 gives 0", "6", 2, 9, frModulo11, 0, {12, 1, 0}},
        {"remainder 10 gives 1", "5", 2, 9, frModulo11, 0, {10, 10, 1}},
        {"non-digits weigh zero", "9A8", 2, 9, frModulo11, 0, {9 * 4 + 0 * 3 + 8 * 2, 52 % 11, 11 - 52 % 11}},
        // Current weight 5 within 2..9: weights 5,6,7 from the right.
        {"current weight used", "111", 2, 9, frModulo11, 5, {18, 7, 4}},
        {"current weight outside ignored", "111", 2, 9, frModulo11, 12, {9, 9, 2}},
        // Descending 9..2: weights 9,8,7 from the right.
        {"descending weights", "111", 9, 2, frModulo11, 0, {24, 2, 9}},
        {"descending wraps",
         "1111111111",
         9,
         2,
         frModulo11,
         0,
         {9 + 8 + 7 + 6 + 5 + 4 + 3 + 2 + 9 + 8, 61 % 11, 11 - 61 % 11}},
    };
    for (const auto &c : cases)
    {
        SCOPED_TRACE(c.name);
        Result r = run(c.doc, c.inicial, c.final, c.formula, c.atual);
        // Checking the stages one by one tells a wrong weight, which changes the sum, from a wrong
        // rule for the remainder or digit.
        EXPECT_EQ(r.soma, c.expected.soma);
        EXPECT_EQ(r.modulo, c.expected.modulo);
        EXPECT_EQ(r.digito, c.expected.digito);
    }
}

TEST(TZOVaCalcDigito, ModuloTenDoublesAboveFourAddTheirDigits)
{
    // Weights 2,1: digit 7 doubled is 14 and contributes 5; digit 4 doubled contributes 8.
    EXPECT_EQ(run("7", 2, 1, frModulo10).soma, 5);
    EXPECT_EQ(run("4", 2, 1, frModulo10).soma, 8);
    EXPECT_EQ(run("97", 2, 1, frModulo10).soma, 9 + 5);
}

TEST(TZOVaCalcDigito, Modulo11Routine)
{
    EXPECT_EQ(Modulo11("98765432109"), "7");
    // The range must reach 10 for nine digits: the leftmost 5 then weighs 10 and the sum is 295,
    // remainder 9, digit 2. With the default 2..9 it would weigh 2 again, giving 255, remainder 2
    // and digit 9.
    EXPECT_EQ(Modulo11("529982247", 2, 11), "2");
    // An empty document still yields a digit, "0", and not an empty string.
    EXPECT_EQ(Modulo11("", 2, 9), "0");
}
