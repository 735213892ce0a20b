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

    // One loop per formula and direction, each without a branch per digit but the weight's wrap.
    const char *const doc = fDocumento.data();
    const size_t n = fDocumento.size();
    const auto somar = [&](auto produto, auto proximo) {
        for (size_t i = n; i-- > 0;)
        {
            const unsigned d = static_cast<unsigned char>(doc[i] - '0');
            soma += produto(d <= 9 ? int(d) : 0, weight);
            weight = proximo(weight);
        }
    };
    const auto simples = [](int digit, int w) { return digit * w; };
    // Modulo 10 adds the digits of a two-digit product (the "double-add-double" of the Luhn family).
    const auto somaDosDigitos = [](int digit, int w) {
        const int product = digit * w;
        return product > 9 ? product / 10 + product % 10 : product;
    };
    const auto sobe = [&](int w) { return w >= ultimo ? inicial : w + 1; };
    const auto desce = [&](int w) { return w <= ultimo ? inicial : w - 1; };
    if (modulo10)
        upwards ? somar(somaDosDigitos, sobe) : somar(somaDosDigitos, desce);
    else
        upwards ? somar(simples, sobe) : somar(simples, desce);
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
