// DigitosTeste.h - check digits worked out in the tests from each bank's rule as written, never from the code.
#pragma once

#include <string>

// The weighted sum of the digits, weights from `primeiro` to `ultimo` from the rightmost digit, repeating.
inline int SomaPesos(const std::string &digitos, int primeiro, int ultimo)
{
    int soma = 0, peso = primeiro;
    for (auto i = digitos.rbegin(); i != digitos.rend(); ++i)
    {
        soma += (*i - '0') * peso;
        peso = peso == ultimo ? primeiro : peso + 1;
    }
    return soma;
}

// Weights 2, 1, 2, 1 ... from the right, a product above 9 counted as the sum of its digits; 10 minus the sum
// modulo 10, and 0 for a multiple of 10.
inline std::string Modulo10(const std::string &digitos)
{
    int soma = 0, peso = 2;
    for (auto i = digitos.rbegin(); i != digitos.rend(); ++i)
    {
        const int p = (*i - '0') * peso;
        soma += p / 10 + p % 10;
        peso = 3 - peso;
    }
    return std::to_string((10 - soma % 10) % 10);
}

inline std::string OnzeMenos(int resto, const char *resto0, const char *resto1)
{
    return resto == 0 ? resto0 : resto == 1 ? resto1 : std::to_string(11 - resto);
}
