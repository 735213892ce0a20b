// ZOVaCalcDigito.cpp - weighted-sum check-digit calculator.
#include "base/ZOVaCalcDigito.h"

void TZOVaCalcDigito::CalculoPadrao()
{
    fMultiplicadorInicial = 2;
    fMultiplicadorFinal = 9;
    fMultiplicadorAtual = 0;
    fFormulaDigito = frModulo11;
}

void TZOVaCalcDigito::Calcular()
{
    // The loop works on locals: a store to a member through a char pointer's alias would be reloaded per digit.
    const int inicial = fMultiplicadorInicial, ultimo = fMultiplicadorFinal;
    const bool modulo10 = fFormulaDigito == frModulo10;
    const bool upwards = ultimo >= inicial;
    // Only an ascending range can hold the current weight (start <= current <= end).
    const bool currentInRange = fMultiplicadorAtual >= inicial && fMultiplicadorAtual <= ultimo;
    int weight = currentInRange ? fMultiplicadorAtual : inicial;
    int soma = 0;

    for (auto it = fDocumento.rbegin(); it != fDocumento.rend(); ++it)
    {
        int digit = (*it >= '0' && *it <= '9') ? *it - '0' : 0;
        int product = digit * weight;
        // Modulo 10 adds the digits of a two-digit product (the "double-add-double" of the Luhn family).
        if (modulo10 && product > 9)
            product = product / 10 + product % 10;
        soma += product;

        if (upwards)
            weight = weight >= ultimo ? inicial : weight + 1;
        else
            weight = weight <= ultimo ? inicial : weight - 1;
    }
    fSomaDigitos = soma;

    if (fFormulaDigito == frModulo10)
    {
        fModuloFinal = fSomaDigitos % 10;
        fDigitoFinal = fModuloFinal == 0 ? 0 : 10 - fModuloFinal;
    }
    else
    {
        fModuloFinal = fSomaDigitos % 11;
        fDigitoFinal = fModuloFinal <= 1 ? 0 : 11 - fModuloFinal;
    }
}

std::string Modulo11(std::string_view documento, int inicial, int final)
{
    TZOVaCalcDigito calc;
    calc.setMultiplicadorInicial(inicial);
    calc.setMultiplicadorFinal(final);
    calc.setFormulaDigito(frModulo11);
    calc.setDocumento(documento);
    calc.Calcular();
    return std::to_string(calc.DigitoFinal());
}
