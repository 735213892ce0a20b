// ZOVaExtenso.cpp - amount in words.
#include "base/ZOVaExtenso.h"

#include <cfenv>
#include <cmath>
#include <cstdio>

namespace
{

// The amount is rounded to cents, its whole part is cut into four groups of three digits, and
// tresDigitos words each group from the tables below, as it does the cents. The digit is the index
// into each table. setValor stores the result with the amount it belongs to, and a setter that
// changes the wording drops that amount.
const char *const kUnidades[] = {"", "Um", "Dois", "Três", "Quatro", "Cinco", "Seis", "Sete", "Oito", "Nove"};
const char *const kDez[] = {"Dez",    "Onze",      "Doze",      "Treze",   "Quatorze",
                            "Quinze", "Dezesseis", "Dezessete", "Dezoito", "Dezenove"};
const char *const kDezenas[] = {"",          "",         "Vinte",   "Trinta",  "Quarenta",
                                "Cinquenta", "Sessenta", "Setenta", "Oitenta", "Noventa"};
const char *const kCentenas[] = {"",           "Cento",      "Duzentos",   "Trezentos",  "Quatrocentos",
                                 "Quinhentos", "Seiscentos", "Setecentos", "Oitocentos", "Novecentos"};

std::string tresDigitos(int n)
{
    // Takes 0 to 999 and gives an empty text for 0. With 115, c = 1, d = 1 and u = 5, which gives
    // "Cento e Quinze".
    int c = n / 100, d = n / 10 % 10, u = n % 10;
    std::string s;
    if (c > 0)
        s = n == 100 ? "Cem" : kCentenas[c];
    if (d > 0)
    {
        if (!s.empty())
            s += " e ";
        if (d == 1)
        {
            // Ten to nineteen are single words chosen by the unit, so u is cleared to keep it from
            // being worded again below.
            s += kDez[u];
            u = 0;
        }
        else
            s += kDezenas[d];
    }
    if (u > 0)
    {
        if (!s.empty())
            s += " e ";
        s += kUnidades[u];
    }
    return s;
}

} // namespace

void TZOVaExtenso::setZeroAEsquerda(bool v)
{
    fZeroAEsquerda = v;
    // Without the reset, setValor would return early for the same amount and keep the old words.
    fValorDoTexto.reset();
}

void TZOVaExtenso::setFormato(TZOVaExtensoFormato v)
{
    fFormato = v;
    fValorDoTexto.reset();
}

void TZOVaExtenso::setValor(double AValor)
{
    if (fValorDoTexto && *fValorDoTexto == AValor)
        return;
    double v = std::fabs(AValor);
    if (v > 999999999999.99)
        throw EZOVaExtensoException("Valor acima do permitido");

    // nearbyint follows the thread's rounding mode, so half to even is set for this call and the
    // caller's mode is put back. 0.125 gives 12.5 and then 12 cents.
    const int modo = std::fegetround();
    std::fesetround(FE_TONEAREST);
    const double centavosTotais = std::nearbyint(v * 100.0);
    std::fesetround(modo);
    const long long I = (long long)(centavosTotais / 100.0);
    const int C = int(std::llround(centavosTotais - double(I) * 100.0));

    std::string texto;
    if (I > 0)
    {
        char buf[32];
        // Twelve padded digits make four groups: 1234567 becomes "000001234567", read as 0, 1, 234
        // and 567.
        std::snprintf(buf, sizeof buf, "%012lld", I);
        static const char *const kEscalas[][2] = {{"Bilhão", "Bilhões"}, {"Milhão", "Milhões"}, {"Mil", "Mil"}};
        for (int g = 0; g < 4; ++g)
        {
            int grupo = (buf[g * 3] - '0') * 100 + (buf[g * 3 + 1] - '0') * 10 + (buf[g * 3 + 2] - '0');
            if (grupo == 0)
                continue;
            if (!texto.empty())
                texto += g == 3 ? " e " : ", ";
            texto += tresDigitos(grupo);
            if (g < 3)
                texto += std::string(" ") + kEscalas[g][grupo == 1 ? 0 : 1];
        }
        // Whole millions take "de" before the currency, as in "Um Milhão de Reais".
        if (I % 1000000 == 0)
            texto += " de";
    }
    else if (fZeroAEsquerda)
        texto = "Zero";

    if (!texto.empty())
    {
        const std::string &moeda = I == 1 ? StrMoeda : StrMoedas;
        texto = fFormato == extPadrao ? texto + " " + moeda : moeda + " " + texto;
    }
    if (fFormato == extDolar)
    {
        char buf[8];
        std::snprintf(buf, sizeof buf, "%02d", C);
        texto += (texto.empty() ? "" : " com ") + std::string(buf) + "/100";
    }
    else if (C > 0)
    {
        if (!texto.empty())
            texto += " e ";
        texto += tresDigitos(C) + " " + (C == 1 ? StrCentavo : StrCentavos);
    }
    if (fFormato == extPadrao && v >= 1000 && v < 2000)
        texto.replace(0, 2, "Hum");

    fValor = AValor;
    fValorDoTexto = AValor;
    fTexto = texto;
}

std::string TZOVaExtenso::ValorToTexto(double AValor, TZOVaExtensoFormato AFormato)
{
    // The format goes first: setting it clears the remembered amount, so setValor computes again
    // even for an equal one.
    setFormato(AFormato);
    setValor(AValor);
    return fTexto;
}
