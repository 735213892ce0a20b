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
    fSomaDigitos = 0;
    fDigitoFinal = 0;
    fModuloFinal = 0;

    const bool upwards = fMultiplicadorFinal >= fMultiplicadorInicial;
    // Only an ascending range can hold the current weight (start <= current <= end).
    const bool currentInRange =
        fMultiplicadorAtual >= fMultiplicadorInicial && fMultiplicadorAtual <= fMultiplicadorFinal;
    int weight = currentInRange ? fMultiplicadorAtual : fMultiplicadorInicial;

    for (auto it = fDocumento.rbegin(); it != fDocumento.rend(); ++it)
    {
        int digit = (*it >= '0' && *it <= '9') ? *it - '0' : 0;
        int product = digit * weight;
        // Modulo 10 adds the digits of a two-digit product (the "double-add-double" of the Luhn family).
        if (fFormulaDigito == frModulo10 && product > 9)
            product = product / 10 + product % 10;
        fSomaDigitos += product;

        if (upwards)
            weight = weight >= fMultiplicadorFinal ? fMultiplicadorInicial : weight + 1;
        else
            weight = weight <= fMultiplicadorFinal ? fMultiplicadorInicial : weight - 1;
    }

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
