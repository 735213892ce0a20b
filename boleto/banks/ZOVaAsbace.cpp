// ZOVaAsbace.cpp - ASBACE key check digits.
#include "boleto/banks/ZOVaAsbace.h"

#include "boleto/ZOVaCnab.h"

namespace
{

int RestoModulo11(std::string_view chave, int primeiro)
{
    int soma = primeiro * 2;
    int peso = 3;
    for (auto it = chave.rbegin(); it != chave.rend(); ++it)
    {
        soma += (*it - '0') * peso;
        peso = peso == 7 ? 2 : peso + 1;
    }
    return soma % 11;
}

} // namespace

int CalcularDigito1(std::string_view chave)
{
    int soma = 0;
    int peso = 2;
    for (auto it = chave.rbegin(); it != chave.rend(); ++it)
    {
        const int produto = (*it - '0') * peso;
        soma += produto > 9 ? produto - 9 : produto;
        peso = peso == 2 ? 1 : 2;
    }
    const int resto = soma % 10;
    return resto == 0 ? 0 : 10 - resto;
}

int CalcularDigito2(std::string_view chave, int &primeiro)
{
    int resto = RestoModulo11(chave, primeiro);
    // Raising the first digit moves the sum by 2 (or by -18 from 9 to 0), so a second remainder of 1 cannot occur;
    // the loop still follows the manual's wording.
    while (resto == 1)
    {
        primeiro = (primeiro + 1) % 10;
        resto = RestoModulo11(chave, primeiro);
    }
    return resto == 0 ? 0 : 11 - resto;
}

std::string CalcularDigitosAsbace(std::string_view chave)
{
    if (chave.empty() || chave.find_first_not_of("0123456789") != std::string_view::npos)
        throw EZOVaBoletoException("Chave ASBACE \"" + std::string(chave) + "\" deve ter apenas dígitos");
    int primeiro = CalcularDigito1(chave);
    const int segundo = CalcularDigito2(chave, primeiro);
    return std::string{static_cast<char>('0' + primeiro), static_cast<char>('0' + segundo)};
}
