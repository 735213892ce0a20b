// AsbaceTest.cpp - the ASBACE check digits against the published Banestes and Banrisul examples.
#include <gtest/gtest.h>

#include "boleto/ZOVaCnab.h"
#include "boleto/banks/ZOVaAsbace.h"

namespace
{

struct CasoAsbace
{
    const char *nome;
    const char *chave;
    const char *digitos;
    int primeiroAntes; // the first digit before a remainder 1 raised it (-1: not told by the example)
};

// Banestes "Chave ASBACE" example (nosso número 00000012, account 00087654300, modality 4, bank 021) and the
// Banrisul nosso-número examples of its "Cobrança - leiaute CNAB 400" manual.
constexpr CasoAsbace kCasos[] = {
    {"banestes key: remainder 1 raises the first digit from 8 to 9", "00000012000876543004021", "98", 8},
    {"banestes key: first pass ends at once", "00000001000876543004021", "14", 1},
    {"banrisul nosso numero 1", "00000001", "83", -1},
    {"banrisul nosso numero 16: first digit 6 becomes 7", "00000016", "78", 6},
    {"banrisul nosso numero 10", "00000010", "90", -1},
    // Worked by hand: first digit 9, remainder 1, so the first digit wraps to 0.
    {"first digit 9 raised wraps to 0", "00000265", "06", 9},
};

TEST(CalcularDigitosAsbace, PublishedExamples)
{
    for (const CasoAsbace &c : kCasos)
    {
        SCOPED_TRACE(c.nome);
        EXPECT_EQ(CalcularDigitosAsbace(c.chave), c.digitos);
    }
}

// The two steps alone: the first digit as computed, then the second raising it.
TEST(CalcularDigitosAsbace, FirstDigitThenSecondRaisingIt)
{
    for (const CasoAsbace &c : kCasos)
    {
        SCOPED_TRACE(c.nome);
        int primeiro = CalcularDigito1(c.chave);
        if (c.primeiroAntes >= 0)
        {
            EXPECT_EQ(primeiro, c.primeiroAntes);
        }
        EXPECT_EQ(CalcularDigito2(c.chave, primeiro), c.digitos[1] - '0');
        EXPECT_EQ(primeiro, c.digitos[0] - '0');
    }
}

TEST(CalcularDigitosAsbace, RefusesKeysThatAreNotDigits)
{
    EXPECT_THROW(CalcularDigitosAsbace(""), EZOVaBoletoException);
    EXPECT_THROW(CalcularDigitosAsbace("0000001A000876543004021"), EZOVaBoletoException);
    EXPECT_THROW(CalcularDigitosAsbace("00000012 00087654300"), EZOVaBoletoException);
}

} // namespace
