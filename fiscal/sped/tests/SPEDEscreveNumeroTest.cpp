// SPEDEscreveNumeroTest.cpp - the inline number writers of the register lines against a plain reference: the
// digit-at-a-time algorithm they replaced, kept here as it was, over named edge cases and a sweep.
#include "fiscal/sped/ZOVaTXTClass.h"

#include <cmath>
#include <cstdint>
#include <limits>
#include <string>
#include <string_view>

#include <gtest/gtest.h>

namespace
{

// ----- the reference: one digit or one pair at a time, divisions by the place value -----------------------

char *referenciaInteiro(char *Destino, char Prefixo, int64_t Valor)
{
    // Writes at Destino and returns the position after the last character, with no terminating
    // zero. A prefix of '\0' means none: it is stored, but the position does not advance and the
    // next character overwrites it.
    char *p = Destino;
    *p = Prefixo;
    p += Prefixo != '\0';
    // Negating in unsigned arithmetic also works for the smallest int64, whose magnitude of 2^63
    // has no positive int64.
    uint64_t mag = Valor < 0 ? uint64_t(0) - uint64_t(Valor) : uint64_t(Valor);
    *p = '-';
    // The minus is stored in any case and kept only for a negative value; otherwise the first
    // digit replaces it.
    p += Valor < 0;
    if (mag < 10)
    {
        *p = char('0' + mag);
        return p + 1;
    }
    // Counts the digits first, because the pairs are written from the right. For 12345 the limit
    // passes 100, 1000 and 10000, giving 5. The test on 20 comes first, so a limit that has
    // wrapped around is not compared.
    int digitos = 2;
    for (uint64_t limite = 100; digitos < 20 && mag >= limite; limite *= 10)
        ++digitos;
    char *q = p + digitos;
    // 12345 writes "45", then "23", and leaves 1 for the single digit below.
    while (mag >= 100)
    {
        q -= 2;
        std::memcpy(q, &kParesDigitos[size_t(2 * (mag % 100))], 2);
        mag /= 100;
    }
    // Between 1 and 99 is left here: two digits take a last pair, one digit goes just before q.
    if (mag >= 10)
        std::memcpy(q - 2, &kParesDigitos[size_t(2 * mag)], 2);
    else
        q[-1] = char('0' + mag);
    return p + digitos;
}

// Raw counts ten-thousandths, so 12500 is 1.25. Rounds to Decimais places, halves away from zero,
// and returns the end of the text.
char *referenciaMoeda(char *Destino, char Prefixo, int64_t Raw, int Decimais)
{
    char *p = Destino;
    *p = Prefixo;
    p += Prefixo != '\0';
    if (Raw == 0)
    {
        // Copies the longest zero and cuts it through the returned end: 3 decimals keep "0,000",
        // none keep "0". The buffer must have room for the full copy.
        std::memcpy(p, "0,0000", 6);
        return p + 1 + (Decimais > 0 ? Decimais + 1 : 0);
    }
    const bool negativo = Raw < 0;
    const uint64_t mag = negativo ? uint64_t(0) - uint64_t(Raw) : uint64_t(Raw);
    uint64_t inteiro, fracao;
    // Adds half of the last place kept to the magnitude and then divides. 12500 at one decimal:
    // 13000 / 1000 = 13, split into 1 and 3, hence "1,3". Four decimals need no rounding.
    switch (Decimais)
    {
    case 0: inteiro = (mag + 5000) / 10000, fracao = 0; break;
    case 1: inteiro = (mag + 500) / 1000 / 10, fracao = (mag + 500) / 1000 % 10; break;
    case 2: inteiro = (mag + 50) / 100 / 100, fracao = (mag + 50) / 100 % 100; break;
    case 3: inteiro = (mag + 5) / 10 / 1000, fracao = (mag + 5) / 10 % 1000; break;
    default: inteiro = mag / 10000, fracao = mag % 10000; break;
    }
    *p = '-';
    // Decided after rounding, so -1 at three decimals becomes "0,000" without a sign, while -5
    // becomes "-0,001".
    p += negativo && (inteiro | fracao) != 0;
    p = referenciaInteiro(p, '\0', int64_t(inteiro));
    if (Decimais > 0)
    {
        *p++ = ',';
        // Fills from the right, which keeps the leading zeros of the fraction: 5 at three decimals
        // gives "005".
        for (int i = Decimais - 1; i >= 0; --i, fracao /= 10)
            p[i] = char('0' + fracao % 10);
        p += Decimais;
    }
    return p;
}

// Returns null when the value is too large or too near a half to be rounded here; the caller must
// check for that before using the end.
char *referenciaReal(char *Destino, char Prefixo, double Valor, int Decimais)
{
    char *p = Destino;
    *p = Prefixo;
    p += Prefixo != '\0';
    // True for negative zero as well, so it is written without a sign.
    if (Valor == 0.0)
    {
        std::memcpy(p, "0,000000000", 11);
        return p + 1 + (Decimais > 0 ? Decimais + 1 : 0);
    }
    const uint64_t unidade = kSPEDPotencias[size_t(Decimais)];
    const double x = std::fabs(Valor) * double(unidade);
    // Written as a negation so that NaN is declined too, along with infinity. The limit applies
    // after scaling: 1.0 at nine decimals is already 1e9 and is declined.
    if (!(x < 1e9))
        return nullptr;
    const double inteiro = std::floor(x);
    const double f = x - inteiro;
    // Scaling in double is inexact, so within 0.0001 of a half the side cannot be told. 99999999.5
    // at no decimals is declined.
    if (!(std::fabs(f - 0.5) > 1e-4))
        return nullptr;
    // The carry runs through the whole number: 0.9999999996 at nine decimals scales to
    // 999999999.6, q is 1000000000, and the text is "1,000000000".
    const uint64_t q = uint64_t(inteiro) + (f > 0.5 ? 1 : 0);
    *p = '-';
    // A negative value that rounds to zero has no sign: -4e-10 at nine decimals scales to 0.4 and
    // q is 0.
    p += Valor < 0 && q != 0;
    p = referenciaInteiro(p, '\0', int64_t(q / unidade));
    if (Decimais > 0)
    {
        *p = ',';
        uint64_t fracao = q % unidade;
        // The comma sits at p[0], so the digits go from p[Decimais] down to p[1].
        for (int i = Decimais; i >= 1; --i, fracao /= 10)
            p[i] = char('0' + fracao % 10);
        p += Decimais + 1;
    }
    return p;
}

// ----- comparison ---------------------------------------------------------------------------------------------

// The text one writer gave (after the "|" in front), "null" when it declined.
template <class F>
std::string texto(F Escreve)
{
    char b[48];
    // A position that a writer skipped shows up as '#' in the text, while what it stored past its
    // returned end is left out.
    std::memset(b, '#', sizeof b);
    const char *fim = Escreve(b);
    return fim ? std::string(b, size_t(fim - b)) : std::string("null");
}

// Counts the differences between the writer and the reference over a run of calls, naming the first few.
class TComparacao
{
public:
    explicit TComparacao(const char *Escritor) : fEscritor(Escritor) {}
    // The verdict falls when the object leaves the test's scope. The second check makes a run that
    // compared nothing fail.
    ~TComparacao()
    {
        EXPECT_EQ(fDiferencas, 0) << fEscritor;
        EXPECT_GT(fCasos, 0) << fEscritor;
    }
    template <class V>
    void Confere(const char *Novo, const char *FimNovo, const char *Ref, const char *FimRef, V Valor, int Decimais)
    {
        ++fCasos;
        // Equal means that both declined or both gave the same characters. If only one declined,
        // the first comparison ends it and no length is taken from a null end.
        const bool igual = (FimNovo == nullptr) == (FimRef == nullptr) &&
                           (FimNovo == nullptr || std::string_view(Novo, size_t(FimNovo - Novo)) ==
                                                      std::string_view(Ref, size_t(FimRef - Ref)));
        if (igual)
            return;
        // Prints the first five differences and goes on counting the rest, so a sweep over
        // millions of values stays readable.
        if (++fDiferencas <= 5)
            ADD_FAILURE() << fEscritor << " of " << Valor << " at " << Decimais
                          << " decimals: " << (FimNovo ? std::string(Novo, size_t(FimNovo - Novo)) : "null")
                          << " against " << (FimRef ? std::string(Ref, size_t(FimRef - Ref)) : "null");
    }
    void Inteiro(int64_t v)
    {
        char a[32], b[32];
        Confere(a, SPEDEscreveInteiro(a, '|', v), b, referenciaInteiro(b, '|', v), v, 0);
    }
    void Moeda(int64_t Raw, int Decimais)
    {
        char a[32], b[32];
        Confere(a, SPEDEscreveMoeda(a, '|', Raw, Decimais), b, referenciaMoeda(b, '|', Raw, Decimais), Raw, Decimais);
    }
    void Real(double v, int Decimais)
    {
        char a[32], b[32];
        Confere(a, SPEDEscreveReal(a, '|', v, Decimais), b, referenciaReal(b, '|', v, Decimais), v, Decimais);
    }

private:
    const char *fEscritor;
    long fCasos = 0;
    long fDiferencas = 0;
};

// splitmix64: a fixed sequence on every platform.
struct TSorteio
{
    // Part of the object, so each test that creates its own generator gets the same sequence from
    // the start, and a failure can be repeated.
    uint64_t estado = 0x5EED2026u;
    uint64_t operator()()
    {
        uint64_t z = (estado += 0x9E3779B97F4A7C15ull);
        z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
        z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
        return z ^ (z >> 31);
    }
    // Any magnitude: the bits above a random length cleared, so that every digit count comes up.
    uint64_t qualquer()
    {
        // Drawn in a statement of its own, which fixes the order of the two draws. The shift is 0
        // to 63, always less than the width of the type.
        const uint64_t r = (*this)();
        return r >> ((*this)() % 64);
    }
};

constexpr int64_t kMaiorInteiro = std::numeric_limits<int64_t>::max();
constexpr int64_t kMenorInteiro = std::numeric_limits<int64_t>::min();

// ----- named edge cases ---------------------------------------------------------------------------------------

TEST(SPEDEscreveNumero, IntegerEdgeCases)
{
    struct Caso
    {
        const char *nome;
        int64_t valor;
        const char *esperado;
    };
    const Caso casos[] = {
        {"zero", 0, "|0"},
        {"one digit", 7, "|7"},
        {"minus one", -1, "|-1"},
        {"two digits", 10, "|10"},
        {"eight nines, the last of one register", 99999999, "|99999999"},
        {"ten to the eighth, the first of the long road", 100000000, "|100000000"},
        {"a negative of eight digits", -12345678, "|-12345678"},
        {"a negative of nine digits", -123456789, "|-123456789"},
        {"nineteen digits", 1000000000000000000, "|1000000000000000000"},
        {"the largest", kMaiorInteiro, "|9223372036854775807"},
        {"the smallest", kMenorInteiro, "|-9223372036854775808"},
    };
    for (const auto &c : casos)
    {
        SCOPED_TRACE(c.nome);
        // Writer and reference are both held against the literal text, so a mistake shared by the
        // two cannot pass here.
        EXPECT_EQ(texto([&](char *b) { return SPEDEscreveInteiro(b, '|', c.valor); }), c.esperado);
        EXPECT_EQ(texto([&](char *b) { return referenciaInteiro(b, '|', c.valor); }), c.esperado);
    }
    // Every power of ten and its neighbours, both signs.
    TComparacao comparacao("SPEDEscreveInteiro");
    for (uint64_t p : kSPEDPotencias)
        for (int64_t d : {-1, 0, 1})
        {
            // A power above the largest int64 is replaced by that maximum minus one, so adding 1
            // still fits. v is not negative, so its negation fits too.
            const int64_t v = (p > uint64_t(kMaiorInteiro) ? kMaiorInteiro - 1 : int64_t(p)) + d;
            comparacao.Inteiro(v);
            comparacao.Inteiro(-v);
        }
}

TEST(SPEDEscreveNumero, MoneyEdgeCases)
{
    struct Caso
    {
        const char *nome;
        int64_t raw;
        int decimais;
        const char *esperado;
    };
    // Raw values are ten-thousandths: 5000 is one half. 9999999950 at two decimals gains 50 and is
    // divided by 100, giving 100000000, which is the carry to "1000000,00".
    const Caso casos[] = {
        {"zero", 0, 3, "|0,000"},
        {"the smallest unit held", 1, 4, "|0,0001"},
        {"the smallest unit at three rounds away", 1, 3, "|0,000"},
        {"a negative unit at three has no sign", -1, 3, "|0,000"},
        {"a negative half unit at three rounds away", -5, 3, "|-0,001"},
        {"a half at no decimals", 5000, 0, "|1"},
        {"a negative half at no decimals", -5000, 0, "|-1"},
        {"below the half at no decimals has no sign", -4999, 0, "|0"},
        {"a half at one decimal", 12500, 1, "|1,3"},
        {"eight digits at four", 99999999, 4, "|9999,9999"},
        {"nine digits at four", 100000000, 4, "|10000,0000"},
        {"eight digits at two", 9999999949, 2, "|999999,99"},
        {"a carry to nine digits at two", 9999999950, 2, "|1000000,00"},
        {"a carry to nine digits at no decimals", 999999995000, 0, "|100000000"},
        {"a negative of nine digits", -123456789012, 2, "|-12345678,90"},
        {"the largest at no decimals", kMaiorInteiro, 0, "|922337203685478"},
        {"the largest at three", kMaiorInteiro, 3, "|922337203685477,581"},
        {"the smallest at four", kMenorInteiro, 4, "|-922337203685477,5808"},
        {"the smallest at one", kMenorInteiro, 1, "|-922337203685477,6"},
    };
    for (const auto &c : casos)
    {
        SCOPED_TRACE(c.nome);
        EXPECT_EQ(texto([&](char *b) { return SPEDEscreveMoeda(b, '|', c.raw, c.decimais); }), c.esperado);
        EXPECT_EQ(texto([&](char *b) { return referenciaMoeda(b, '|', c.raw, c.decimais); }), c.esperado);
    }
}

TEST(SPEDEscreveNumero, RealEdgeCases)
{
    const double infinito = std::numeric_limits<double>::infinity();
    struct Caso
    {
        const char *nome;
        double valor;
        int decimais;
        const char *esperado; // "null": the short road declines
    };
    // The carry rows stay under the limit before rounding: 999999999.6 is accepted and becomes
    // "1000000000", while 1e9 itself is declined.
    const Caso casos[] = {
        {"negative zero at nine", -0.0, 9, "|0,000000000"},
        {"a negative that rounds to zero at nine has no sign", -4e-10, 9, "|0,000000000"},
        {"the smallest subnormal", 5e-324, 3, "|0,000"},
        {"seven decimals fill one register", 0.1234567, 7, "|0,1234567"},
        {"eight decimals take the long road", 0.12345678, 8, "|0,12345678"},
        {"nine decimals with a carry to ten digits", 0.9999999996, 9, "|1,000000000"},
        {"a carry to nine digits at no decimals", 99999999.7, 0, "|100000000"},
        {"a carry to nine digits at one", 9999999.99, 1, "|10000000,0"},
        {"the last value below the limit", 999999999.4, 0, "|999999999"},
        {"a carry to the limit", 999999999.6, 0, "|1000000000"},
        {"a negative quantity of five decimals", -2.000004, 5, "|-2,00000"},
        {"a half at no decimals declines", 99999999.5, 0, "null"},
        {"the limit declines", 1e9, 0, "null"},
        {"the limit at nine decimals declines", 1.0, 9, "null"},
        {"a huge value declines", -1e300, 2, "null"},
        {"negative infinity declines", -infinito, 0, "null"},
    };
    for (const auto &c : casos)
    {
        SCOPED_TRACE(c.nome);
        EXPECT_EQ(texto([&](char *b) { return SPEDEscreveReal(b, '|', c.valor, c.decimais); }), c.esperado);
        EXPECT_EQ(texto([&](char *b) { return referenciaReal(b, '|', c.valor, c.decimais); }), c.esperado);
    }
}

// ----- sweep ----------------------------------------------------------------------------------------------------

TEST(SPEDEscreveNumero, IntegerSweep)
{
    TSorteio sorteio;
    TComparacao comparacao("SPEDEscreveInteiro");
    for (int64_t v = -1000000; v <= 1000000; ++v)
        comparacao.Inteiro(v);
    for (int i = 0; i < 200000; ++i)
    {
        // With the top bit set the cast gives a negative number. For the negated call the value is
        // halved first, so it fits in int64 and its negation cannot overflow.
        const uint64_t r = sorteio.qualquer();
        comparacao.Inteiro(int64_t(r));
        comparacao.Inteiro(-int64_t(r >> 1));
    }
}

TEST(SPEDEscreveNumero, MoneySweep)
{
    TSorteio sorteio;
    TComparacao comparacao("SPEDEscreveMoeda");
    // Covers 0 to 100.0000 in steps of one ten-thousandth, with both signs, at each number of
    // decimals from none to kDecimals.
    for (int64_t raw = 0; raw <= 1000000; ++raw)
        for (int dec = 0; dec <= Currency::kDecimals; ++dec)
        {
            comparacao.Moeda(raw, dec);
            comparacao.Moeda(-raw, dec);
        }
    for (int i = 0; i < 200000; ++i)
    {
        const int64_t raw = int64_t(sorteio.qualquer());
        const int dec = int(sorteio() % (Currency::kDecimals + 1));
        comparacao.Moeda(raw, dec);
        // The smallest int64 has no positive counterpart, so it is passed again unchanged.
        comparacao.Moeda(raw == kMenorInteiro ? raw : -raw, dec);
    }
}

TEST(SPEDEscreveNumero, RealSweep)
{
    TSorteio sorteio;
    // Quantities of three decimals (which a double holds only nearly): up to 100 at every count of decimals,
    // up to 1000 at one count each; then doubles of every magnitude from 10^-12 to 10^10.
    TComparacao comparacao("SPEDEscreveReal");
    for (int i = 0; i <= 1000000; ++i)
    {
        const double v = i / 1000.0;
        // Up to i = 100000 this runs through 0 to 9 decimals. Above that it runs once, at i % 10:
        // 123457 is 123.457 at 7 decimals.
        for (int dec = i <= 100000 ? 0 : i % 10; dec <= (i <= 100000 ? 9 : i % 10); ++dec)
        {
            // Declined values count as well: writer and reference must decline on exactly the same
            // ones.
            comparacao.Real(v, dec);
            comparacao.Real(-v, dec);
        }
    }
    for (int i = 0; i < 200000; ++i)
    {
        // Keeps 53 bits, the precision of a double, and scales them into the range from 0 up to
        // but not including 1.
        const double mantissa = double(sorteio() >> 11) * 0x1p-53;
        // The remainder is cast to int before 12 is taken off; in unsigned arithmetic a small one
        // would wrap. The exponents run from -12 to 10.
        const double v = mantissa * std::pow(10.0, int(sorteio() % 23) - 12);
        const int dec = int(sorteio() % 10);
        comparacao.Real(v, dec);
        comparacao.Real(-v, dec);
    }
}

} // namespace
