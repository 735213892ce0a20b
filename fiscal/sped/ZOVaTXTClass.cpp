// ZOVaTXTClass.cpp - line buffer and field formatters of the SPED files.
#include "fiscal/sped/ZOVaTXTClass.h"

#include <algorithm>
#include <array>
#include <bit>
#include <cerrno>
#include <charconv>
#include <cmath>
#include <cstring>
#include <filesystem>
#include <system_error>

#include <fcntl.h>
#include <unistd.h>

#include "base/ZOVaUtil.h"

namespace
{

// Writes "[-]int<sep>frac" with exactly dec fraction digits ("int" alone when dec is 0) from the digits of a
// number: digito(k) gives the digit of the place 10^k, inteiros the count of integer places (at least 1), and
// the value is rounded half away from zero at the place 10^-dec. No sign when the result is zero.
template <class S, class D>
void anexaArredondado(S &out, bool negativo, int inteiros, int dec, char sep, D digito)
{
    // num[0] is a spare place for a carry out of the highest digit.
    char num[kSPEDMaxInteiros + kSPEDMaxDecimais + 3];
    // For 9.996 with two decimals num holds "0999"; the next digit, 6, rounds up and the carry
    // runs into num[0], giving "1000", written as "10.00".
    int n = 1;
    num[0] = '0';
    for (int k = inteiros - 1; k >= -dec; --k)
        num[n++] = digito(k);
    // One digit past the last place kept decides the rounding. The sign plays no part here, which
    // makes it half away from zero for negative values too.
    if (digito(-dec - 1) >= '5')
    {
        int i = n - 1;
        // The loop needs no bound check: num[0] is '0' at this point, so a run of nines stops
        // there at the latest.
        while (num[i] == '9')
            num[i--] = '0';
        ++num[i];
    }
    int ini = 0;
    // Leading zeros are skipped up to, but not including, the last integer digit, so that 0.5
    // keeps its "0" in front of the separator.
    const int fimInteiro = 1 + inteiros; // one past the last integer digit
    while (ini < fimInteiro - 1 && num[ini] == '0')
        ++ini;
    // Tested on the digits after rounding, not on the value: -0.004 with two decimals leaves only
    // zeros and is written "0.00" without a sign.
    bool zero = true;
    for (int i = ini; i < n && zero; ++i)
        zero = num[i] == '0';
    if (negativo && !zero)
        out.push_back('-');
    out.append(num + ini, size_t(fimInteiro - ini));
    if (dec > 0)
    {
        out.push_back(sep);
        out.append(num + fimInteiro, size_t(dec));
    }
}

// The digit buffers of this file are sized by kSPEDMaxDecimais, so a caller's count has to pass
// through here before it reaches them.
int limitaDecimais(int dec)
{
    return dec < 0 ? 0 : (dec > kSPEDMaxDecimais ? kSPEDMaxDecimais : dec);
}

// Index of the next placeholder "%s" or "%d" at or after `from`.
size_t nextPlaceholder(const std::string &s, size_t from)
{
    // A "%" followed by another character, or standing last in the text, is no placeholder and the
    // search goes on behind it.
    for (size_t i = s.find('%', from); i != std::string::npos; i = s.find('%', i + 1))
        if (i + 1 < s.size() && (s[i + 1] == 's' || s[i + 1] == 'd'))
            return i;
    return std::string::npos;
}

// Typographic characters that have no place in ISO-8859-1, with the plain form a reader expects.
struct TFormaSimples
{
    std::string_view utf8;
    std::string_view simples;
};
constexpr TFormaSimples kFormasSimples[] = {
    {"\xE2\x80\x93", "-"},   // en dash
    {"\xE2\x80\x94", "-"},   // em dash
    {"\xE2\x80\x90", "-"},   // hyphen
    {"\xE2\x80\x91", "-"},   // non-breaking hyphen
    {"\xE2\x88\x92", "-"},   // minus sign
    {"\xE2\x80\x98", "'"},   // left single quotation mark
    {"\xE2\x80\x99", "'"},   // right single quotation mark
    {"\xE2\x80\x9A", "'"},   // single low-9 quotation mark
    {"\xE2\x80\x9C", "\""},  // left double quotation mark
    {"\xE2\x80\x9D", "\""},  // right double quotation mark
    {"\xE2\x80\x9E", "\""},  // double low-9 quotation mark
    {"\xE2\x80\xA6", "..."}, // horizontal ellipsis
    {"\xE2\x80\xA2", "*"},   // bullet
    {"\xE2\x82\xAC", "EUR"}, // euro sign
    {"\xE2\x84\xA2", "TM"},  // trade mark sign
    {"\xC5\x93", "oe"},      // oe ligature
    {"\xC5\x92", "OE"},      // OE ligature
};

} // namespace

// ----- shared helpers -------------------------------------------------------------------------------------------

namespace
{

// A short piece (at most kCurto bytes) appended at once. To the buffer a fixed-size copy, which the compiler
// turns into a few moves: the source must be readable for kCurto bytes.
constexpr size_t kCurto = 48;
inline void anexaCurto(std::string &Saida, const char *p, size_t n)
{
    // Copies just the n bytes, unlike the overload for TBufferSPED.
    Saida.append(p, n);
}
inline void anexaCurto(TBufferSPED &Saida, const char *p, size_t n)
{
    // Room for kCurto bytes is reserved and filled, but only n are counted; what lies past them is
    // overwritten by the next append.
    std::memcpy(Saida.Reserva(kCurto), p, kCurto);
    Saida.Avanca(n);
}

// q units of 10^-dec written as "[-]int<sep>frac", after Prefixo unless it is '\0'; dec at most
// kSPEDMaxDecimais. Built backwards in one buffer.
template <class S>
void anexaUnidades(S &Saida, bool Negativo, uint64_t q, int dec, char Separador, char Prefixo)
{
    // The text ends at b + kCurto and is at most kCurto long: anexaCurto may read kCurto bytes from its start.
    char b[2 * kCurto];
    char *const fim = b + kCurto;
    char *p = fim;
    const bool zero = q == 0;
    int i = 0;
    // Fraction digits come out last first, in pairs and then a single one when dec is odd. With q
    // = 12345 and dec = 2 this writes "45" and leaves q = 123 for the whole part.
    for (; i + 2 <= dec; i += 2, q /= 100)
    {
        p -= 2;
        std::memcpy(p, &kParesDigitos[size_t(2 * (q % 100))], 2);
    }
    for (; i < dec; ++i, q /= 10)
        *--p = char('0' + q % 10);
    if (dec > 0)
        *--p = Separador;
    // From 123 the pair "23" is written and 1 is left for the step below; from 23 the pair leaves
    // 0, which must not become a leading zero.
    while (q >= 10)
    {
        p -= 2;
        std::memcpy(p, &kParesDigitos[size_t(2 * (q % 100))], 2);
        q /= 100;
    }
    // A remaining 0 is written only when the whole part would otherwise be empty: nothing written
    // yet (dec 0), or the separator standing first, as in ",05" becoming "0,05".
    if (q > 0 || p == fim || *p == Separador)
        *--p = char('0' + q);
    // The test uses the q received, already rounded by the caller, because q itself has been
    // divided down by now.
    if (Negativo && !zero)
        *--p = '-';
    if (Prefixo != '\0')
        *--p = Prefixo;
    anexaCurto(Saida, p, size_t(fim - p));
}

// Zero, the most frequent amount of a register, at once.
template <class S>
void anexaZero(S &Saida, int dec, char Separador, char Prefixo)
{
    static_assert(kSPEDMaxDecimais + 3 <= kCurto);
    char b[kCurto];
    char *p = b;
    if (Prefixo != '\0')
        *p++ = Prefixo;
    *p++ = '0';
    if (dec > 0)
    {
        *p++ = Separador;
        // A fixed count of zeros is set and only dec of them are taken by the cursor; the
        // assertion above guarantees the room for prefix, "0", separator and all the zeros.
        std::memset(p, '0', kSPEDMaxDecimais);
        p += dec;
    }
    anexaCurto(Saida, b, size_t(p - b));
}

// Has two roads to the same text: integer arithmetic on the scaled double when the rounding is
// beyond doubt, and otherwise the decimal digits of the value handed to anexaArredondado.
template <class S>
void anexaDecimal(S &Saida, double Value, int Decimal, char Separador, char Prefixo)
{
    const int dec = limitaDecimais(Decimal);
    // Infinities and NaN are written as zero, since neither road below can produce digits for
    // them.
    if (!std::isfinite(Value) || Value == 0.0)
    {
        anexaZero(Saida, dec, Separador, Prefixo);
        return;
    }
    // A value of moderate size whose scaled fraction is clear of one half rounds the same from the double
    // as from its 15-digit text: no need to build the text.
    const double a = std::fabs(Value);
    // The test of dec comes first because kSPEDPotenciasReais ends at 10^9. The limit on the
    // scaled value keeps the error of the multiplication far below the 1e-4 margin used next.
    if (dec <= 9 && a * kSPEDPotenciasReais[dec] < 1e9)
    {
        const double x = a * kSPEDPotenciasReais[dec];
        const double inteiro = std::floor(x);
        const double f = x - inteiro;
        // 12.346 with two decimals scales to about 1234.6, clear of one half, and gives 1235
        // units, "12,35". 12.345 scales to about 1234.5, where the error of the double could tip
        // the result, and goes on to the text.
        if (std::fabs(f - 0.5) > 1e-4)
        {
            anexaUnidades(Saida, Value < 0, uint64_t(inteiro) + (f > 0.5 ? 1 : 0), dec, Separador, Prefixo);
            return;
        }
    }
    // 15 significant digits: what a double carries reliably, so 1.005 reads as 1.005 and rounds to 1.01.
    char buf[32];
    // Scientific form with 14 digits behind the point gives a fixed layout: one digit, the point,
    // 14 digits, the exponent. The copies below rely on those positions.
    auto r = std::to_chars(buf, buf + sizeof buf, Value, std::chars_format::scientific, 14);
    std::string_view t(buf, size_t(r.ptr - buf));
    const bool negativo = t.front() == '-';
    if (negativo)
        t.remove_prefix(1);
    char dig[15];
    dig[0] = t[0];
    std::memcpy(dig + 1, t.data() + 2, 14); // "D.DDDDDDDDDDDDDDe+XX"
    int exp = 0;
    const size_t e = t.find('e');
    // std::from_chars accepts a "-" but no "+", so a plus sign of the exponent has to be stepped
    // over.
    std::from_chars(t.data() + e + 1 + (t[e + 1] == '+' ? 1 : 0), t.data() + t.size(), exp);
    // dig[i] is the digit of the place 10^(exp - i).
    if (Prefixo != '\0')
        Saida.push_back(Prefixo);
    // A value below 1 has no digit at the units place, so one integer place is asked for and
    // filled with '0'. For 0.005 exp is -3: places 0 to -2 read '0', place -3 reads the 5, and two
    // decimals give "0.01".
    anexaArredondado(Saida, negativo, exp >= 0 ? exp + 1 : 1, dec, Separador, [&](int k) {
        const int i = exp - k;
        // Places above the first digit or below the fifteenth read as '0', which also fills the
        // low places of very large numbers.
        return i >= 0 && i < 15 ? dig[i] : '0';
    });
}

// Works on the raw integer throughout, so no binary fraction takes part in the rounding.
template <class S>
void anexaDecimal(S &Saida, Currency Value, int Decimal, char Separador, char Prefixo)
{
    const int dec = limitaDecimais(Decimal);
    const int64_t raw = Value.raw();
    if (raw == 0)
    {
        anexaZero(Saida, dec, Separador, Prefixo);
        return;
    }
    const bool negativo = raw < 0;
    // Negated as unsigned, because the lowest int64_t has no positive counterpart and negating it
    // as signed would overflow.
    const uint64_t mag = negativo ? uint64_t(0) - uint64_t(raw) : uint64_t(raw);
    // Four decimals held: fewer are rounded half away from zero, more are zeros.
    uint64_t q = mag;
    // Half the divisor is added before the division: raw 123450 (12.3450) with two decimals gives
    // 123500 / 100 = 1235, written "12,35". From four decimals on q stays the raw magnitude.
    switch (dec)
    {
    case 0: q = (mag + 5000) / 10000; break;
    case 1: q = (mag + 500) / 1000; break;
    case 2: q = (mag + 50) / 100; break;
    case 3: q = (mag + 5) / 10; break;
    default: break;
    }
    // anexaUnidades must be told the decimals q really has. For dec 6 it writes four and the
    // append below adds the two missing zeros.
    const int guardadas = dec < Currency::kDecimals ? dec : Currency::kDecimals;
    anexaUnidades(Saida, negativo, q, guardadas, Separador, Prefixo);
    Saida.append(size_t(dec - guardadas), '0');
}

} // namespace

// Finds the length of the text first and then fills it backwards from its end, so that the first
// character lands exactly on Destino. Returns the end, where a forward writer goes on.
char *SPEDEscreveUnidadesLongo(char *Destino, uint64_t Unidades, int Decimais)
{
    // The digit count from the bit length (log10(2) ~ 1233 / 4096), corrected by one comparison.
    const int aprox = (64 - std::countl_zero(Unidades | 1)) * 1233 >> 12;
    // 1234 has 11 bits: 11 * 1233 >> 12 is 3, and as 1234 >= 1000 the count is 4. 999 has 10 bits,
    // also gives 3, but is below 1000 and stays at 3. A 64-bit value gives 19, the last index of
    // kSPEDPotencias.
    const int digitos = aprox + (Unidades >= kSPEDPotencias[aprox]);
    // When the digits do not reach past the fraction there is still one whole digit: 5 units with
    // two decimals give "0,05", four bytes.
    const int inteiros = digitos > Decimais ? digitos - Decimais : 1;
    char *const fim = Destino + inteiros + (Decimais > 0 ? Decimais + 1 : 0);
    char *q = fim;
    for (int i = 0; i < Decimais; ++i, Unidades /= 10)
        *--q = char('0' + Unidades % 10);
    if (Decimais > 0)
        *--q = ',';
    while (Unidades >= 100)
    {
        q -= 2;
        std::memcpy(q, &kParesDigitos[size_t(2 * (Unidades % 100))], 2);
        Unidades /= 100;
    }
    // One or two digits are left here, and a single one may be the 0 of an empty whole part.
    if (Unidades >= 10)
        std::memcpy(q - 2, &kParesDigitos[size_t(2 * Unidades)], 2);
    else
        q[-1] = char('0' + Unidades);
    return fim;
}

void SPEDAnexaDecimal(std::string &Saida, double Value, int Decimal, char Separador, char Prefixo)
{
    anexaDecimal(Saida, Value, Decimal, Separador, Prefixo);
}
void SPEDAnexaDecimal(std::string &Saida, Currency Value, int Decimal, char Separador, char Prefixo)
{
    anexaDecimal(Saida, Value, Decimal, Separador, Prefixo);
}
void SPEDAnexaDecimal(TBufferSPED &Saida, double Value, int Decimal, char Separador, char Prefixo)
{
    anexaDecimal(Saida, Value, Decimal, Separador, Prefixo);
}
void SPEDAnexaDecimal(TBufferSPED &Saida, Currency Value, int Decimal, char Separador, char Prefixo)
{
    anexaDecimal(Saida, Value, Decimal, Separador, Prefixo);
}

// Written with "." because SPEDFormatMask splits the text at that character and NumeroFill removes
// it.
std::string SPEDDecimalText(double Value, int Decimal)
{
    std::string s;
    SPEDAnexaDecimal(s, Value, Decimal, '.');
    return s;
}

std::string SPEDDecimalText(Currency Value, int Decimal)
{
    std::string s;
    SPEDAnexaDecimal(s, Value, Decimal, '.');
    return s;
}

// Both "0" and "#" behind the first "." count as decimals, so "0.00##" gives 4; a mask without "."
// gives 0.
int SPEDMaskDecimals(std::string_view Mascara)
{
    size_t p = Mascara.find('.');
    if (p == std::string_view::npos)
        return 0;
    int n = 0;
    for (char c : Mascara.substr(p + 1))
        if (c == '0' || c == '#')
            ++n;
    return n;
}

// Does no rounding: DecimalText must already have the decimals that SPEDMaskDecimals counts for
// the same mask, as NumeroFill arranges. "1.50" under "000.0#" gives "001,5".
std::string SPEDFormatMask(const std::string &DecimalText, std::string_view Mascara)
{
    size_t p = Mascara.find('.');
    std::string_view inteiroMask = Mascara.substr(0, p);
    std::string_view fracMask = p == std::string_view::npos ? std::string_view() : Mascara.substr(p + 1);
    // Each "0" of the mask demands a digit, whereas a "#" only permits one.
    size_t minInteiro = 0;
    for (char c : inteiroMask)
        if (c == '0')
            ++minInteiro;
    size_t minFrac = 0;
    for (char c : fracMask)
        if (c == '0')
            ++minFrac;

    std::string t = DecimalText;
    // The sign is taken off first so that zeros are filled in behind it: "-1.5" under "000.0"
    // gives "-001,5".
    bool negativo = !t.empty() && t.front() == '-';
    if (negativo)
        t.erase(0, 1);
    size_t q = t.find('.');
    std::string inteiro = t.substr(0, q);
    std::string fracao = q == std::string::npos ? std::string() : t.substr(q + 1);
    // A whole part of 0 appears only if the mask demands it: "0.50" is "0,50" under "0.00" but
    // ",50" under "#.00", and zero under "#.##" is an empty text.
    if (inteiro == "0")
        inteiro.clear();
    if (inteiro.size() < minInteiro)
        inteiro.insert(0, minInteiro - inteiro.size(), '0');
    // Zeros at the end go only as far as the "0" places of the mask allow; when no fraction is
    // left, the separator is left out too.
    while (fracao.size() > minFrac && fracao.back() == '0')
        fracao.pop_back();
    std::string out = negativo ? "-" : "";
    out += inteiro;
    if (!fracao.empty())
        out += "," + fracao;
    return out;
}

void SPEDTrimInPlace(std::string &s)
{
    size_t fim = s.size();
    // The cast matters where char is signed: the bytes of an accented UTF-8 letter would be
    // negative there, count as <= ' ' and be cut off.
    while (fim > 0 && (unsigned char)s[fim - 1] <= ' ')
        --fim;
    size_t ini = 0;
    while (ini < fim && (unsigned char)s[ini] <= ' ')
        ++ini;
    // The tail goes first, since removing the head would shift the position that fim stands for.
    s.erase(fim);
    s.erase(0, ini);
}

// The plain forms are put in while the text is still UTF-8, because the table is keyed by UTF-8
// sequences; only then does the rest go through UTF8ToLatin1.
std::string SPEDToLatin1(std::string_view utf8)
{
    std::string plain;
    for (size_t i = 0; i < utf8.size();)
    {
        if ((unsigned char)utf8[i] < 0x80)
        {
            plain += utf8[i++];
            continue;
        }
        bool achou = false;
        for (const auto &f : kFormasSimples)
            if (utf8.substr(i, f.utf8.size()) == f.utf8)
            {
                plain += f.simples;
                i += f.utf8.size();
                achou = true;
                break;
            }
        // A sequence not in the table is copied byte by byte. Its continuation bytes cannot start
        // a match, since the table entries begin with lead bytes, so it reaches the conversion
        // whole.
        if (!achou)
            plain += utf8[i++];
    }
    return UTF8ToLatin1(plain);
}

// ----- TZOVaTXTClass --------------------------------------------------------------------------------------------

namespace
{

// Plain ASCII, eight bytes at a time; the last eight overlap the ones before (a line is longer than that).
bool ascii(const char *p, size_t n)
{
    // The bytes are only OR-ed together and the top bit of each is tested once at the end. An
    // empty text counts as ASCII.
    uint64_t alto = 0, x;
    if (n < 8)
    {
        for (; n > 0; ++p, --n)
            alto |= (unsigned char)*p;
        return (alto & 0x80) == 0;
    }
    // The strict "<" leaves the last one to eight bytes to the read after the loop. For n = 20 the
    // loop reads from 0 and 8, and the final read covers 12 to 19.
    for (size_t i = 0; i + 8 < n; i += 8)
    {
        std::memcpy(&x, p + i, 8);
        alto |= x;
    }
    std::memcpy(&x, p + n - 8, 8);
    alto |= x;
    return (alto & 0x8080808080808080ull) == 0;
}

} // namespace

// ----- TBufferSPED ---------------------------------------------------------------------------------------------

void TBufferSPED::Cresce(size_t n)
{
    // Doubles until the free part holds n bytes: with 4000 of 4096 used and n = 5000, 8192 leaves
    // 4192 and is too little, so 16384 is taken. Pointers obtained earlier from Reserva or data
    // are invalid afterwards.
    size_t cap = fCap < 4096 ? 4096 : fCap;
    while (cap - fTam < n)
        cap *= 2;
    // Allocated before anything is changed, so a failed allocation leaves the buffer and its lines
    // as they were.
    std::unique_ptr<char[]> novo(new char[cap]);
    if (fTam > 0)
        std::memcpy(novo.get(), fDados.get(), fTam);
    fDados = std::move(novo);
    fCap = cap;
}

// ----- TZOVaSaidaTXT --------------------------------------------------------------------------------------------

namespace
{

// An Erro of 0 becomes EIO, so that the exception does not carry the code that means success.
[[noreturn]] void falhaGravacao(int Erro, const std::string &Nome)
{
    throw std::system_error(Erro ? Erro : EIO, std::generic_category(), "Não foi possível gravar o arquivo " + Nome);
}

} // namespace

// A failure of this close goes unreported; a caller that must know that the file was closed
// properly calls Fecha before.
TZOVaSaidaTXT::~TZOVaSaidaTXT()
{
    if (fFd >= 0)
        ::close(fFd);
}

void TZOVaSaidaTXT::Grava(const std::string &Nome, std::string_view Bytes)
{
    if (fFd >= 0 && Nome != fNome)
        Fecha();
    if (fFd < 0)
    {
        // O_APPEND puts the bytes behind what the file already holds, so a text written in several
        // buffers grows in order. To start a file anew it has to be removed first, as Reset does.
        fFd = ::open(Nome.c_str(), O_WRONLY | O_CREAT | O_APPEND | O_CLOEXEC, 0666);
        if (fFd < 0)
            falhaGravacao(errno, Nome);
        // Kept only once the file is open, so fNome names the file that fFd belongs to.
        fNome = Nome;
    }
    // write may take fewer bytes than offered; the loop goes on with the rest. With empty Bytes
    // the file is still opened, and so created.
    while (!Bytes.empty())
    {
        const ssize_t n = ::write(fFd, Bytes.data(), Bytes.size());
        if (n < 0 && errno == EINTR)
            continue;
        if (n <= 0)
            falhaGravacao(errno, fNome);
        Bytes.remove_prefix(size_t(n));
    }
}

void TZOVaSaidaTXT::Fecha()
{
    if (fFd < 0)
        return;
    const int fd = fFd;
    // Given up before the close, so that after an exception neither the destructor nor a second
    // Fecha closes the same descriptor number again.
    fFd = -1;
    if (::close(fd) != 0 && errno != EINTR)
        falhaGravacao(errno, fNome);
}

// ----- TZOVaTXTClass --------------------------------------------------------------------------------------------

bool TZOVaTXTClass::AparaLinha(size_t Inicio)
{
    if (fTrimString)
    {
        size_t fim = fPendente.size();
        // Inicio is the bound because the line before ends in CR LF, which also counts as <= ' '
        // and would be eaten.
        while (fim > Inicio && (unsigned char)fPendente[fim - 1] <= ' ')
            --fim;
        fPendente.resize(fim);
        size_t ini = Inicio;
        while (ini < fim && (unsigned char)fPendente[ini] <= ' ')
            ++ini;
        // The bytes that remain are moved down to Inicio, which therefore still marks the start of
        // the line.
        if (ini > Inicio)
            fPendente.erase(Inicio, ini - Inicio);
    }
    return fPendente.size() > Inicio;
}

void TZOVaTXTClass::SetDelimitador(const std::string &Value)
{
    fDelimitador = Value;
    // Worked out once here, so that closing a line need not scan the delimiter each time.
    fDelimitadorAscii = ascii(Value.data(), Value.size());
}

int TZOVaTXTClass::FechaLinha(size_t Inicio, bool AddDelimiter)
{
    if (!AparaLinha(Inicio))
        return -1;
    // Passes true because nothing is known of the bytes, so the line is scanned. The closing
    // delimiter is added after the trimming and is not touched by it.
    return FechaLinhaAparada(Inicio, true, AddDelimiter);
}

bool TZOVaTXTClass::Ascii(const char *p, size_t n)
{
    return ascii(p, n);
}

int TZOVaTXTClass::Add(std::string AString, bool AddDelimiter)
{
    // An offset and not a pointer, as the append may move the buffer.
    const size_t inicio = fPendente.size();
    fPendente += AString;
    // When this line fills the buffer it is written out at once, and the index returned then no
    // longer points to a line of Conteudo.
    return FechaLinha(inicio, AddDelimiter);
}

std::vector<std::string> TZOVaTXTClass::Conteudo() const
{
    std::vector<std::string> linhas;
    linhas.reserve(fFimLinhas.size());
    size_t ini = 0;
    for (size_t fim : fFimLinhas)
    {
        // Each end lies past the CR LF, hence the 2 taken off: "|A|" and "|B|" have the ends 5 and
        // 10 and are read from 0 to 3 and from 5 to 8.
        linhas.emplace_back(fPendente.data() + ini, fim - 2 - ini);
        ini = fim;
    }
    return linhas;
}

void TZOVaTXTClass::LimpaConteudo()
{
    fPendente.clear();
    fFimLinhas.clear();
    // The flag is only ever lowered while lines are added, so emptying the text is the moment to
    // raise it again; the offsets must go together with the text they refer to.
    fPendenteAscii = true;
}

void TZOVaTXTClass::WriteBuffer()
{
    if (fNomeArquivo.empty())
        throw EZOVaTXTClassErro("\"NomeArquivo\" não especificado");
    std::string convertido;
    std::string_view bytes = fPendente.view();
    if (!fPendenteAscii)
    {
        // Line by line, so that a faulty sequence never reaches past its own line.
        convertido.reserve(fPendente.size());
        size_t ini = 0;
        for (size_t fim : fFimLinhas)
        {
            const std::string_view linha(fPendente.data() + ini, fim - 2 - ini);
            if (std::all_of(linha.begin(), linha.end(), [](char c) { return (unsigned char)c < 0x80; }))
                convertido += linha;
            else
                convertido += SPEDToLatin1(linha);
            convertido += "\r\n";
            ini = fim;
        }
        // bytes only points into convertido, which is why that string is declared outside this
        // block.
        bytes = convertido;
    }
    if (fSaida)
        fSaida->Grava(fNomeArquivo, bytes);
    else
    {
        TZOVaSaidaTXT saida;
        saida.Grava(fNomeArquivo, bytes);
        // Closed explicitly so that a failure raises an exception, which the destructor would not
        // do.
        saida.Fecha();
    }
    // Reached only if the write succeeded; after an exception the lines are still waiting. With
    // LinhasBuffer 0 they stay readable in Conteudo after the write, until LimpaConteudo, Reset or
    // LoadFromFile drops them.
    if (fLinhasBuffer > 0)
        LimpaConteudo();
}

void TZOVaTXTClass::LoadFromFile()
{
    if (fNomeArquivo.empty())
        throw EZOVaTXTClassErro("\"Nome do Arquivo\" não especificado");
    auto data = LoadFileToString(fNomeArquivo);
    if (!data)
        throw std::system_error(ENOENT, std::generic_category(), "Não foi possível ler o arquivo " + fNomeArquivo);
    TStringList l;
    l.setText(Latin1ToUTF8(*data));
    // Only now, with the file read and converted, are the waiting lines dropped.
    LimpaConteudo();
    for (const auto &linha : l.items())
    {
        // The lines bypass FechaLinha: they are not trimmed, get no closing delimiter, keep their
        // place when empty and start no write, whatever LinhasBuffer is.
        fPendente += linha;
        for (char c : linha)
            fPendenteAscii &= (unsigned char)c < 0x80;
        fPendente += "\r\n";
        fFimLinhas.push_back(fPendente.size());
    }
}

void TZOVaTXTClass::Reset()
{
    LimpaConteudo();
    if (!fNomeArquivo.empty())
    {
        std::error_code ec;
        // With the error code passed in, a file that does not exist or cannot be removed raises
        // nothing.
        std::filesystem::remove(fNomeArquivo, ec);
    }
}

void TZOVaTXTClass::Check(bool Condicao, const std::string &Msg)
{
    if (!Condicao)
        AssignError(Msg);
}

// "Linha %d: %s" with "3" and "x" gives "Linha 3: x". The message is built only when the condition
// fails.
void TZOVaTXTClass::Check(bool Condicao, const std::string &Msg, const std::vector<std::string> &Valores)
{
    if (Condicao)
        return;
    std::string out;
    size_t from = 0;
    for (const auto &v : Valores)
    {
        size_t p = nextPlaceholder(Msg, from);
        // Surplus values are ignored; with too few, the placeholders left over stay in the message
        // as they are.
        if (p == std::string::npos)
            break;
        out += Msg.substr(from, p - from);
        out += v;
        // The search goes on in Msg and not in the text built, so a "%s" inside a value is not
        // replaced.
        from = p + 2;
    }
    out += Msg.substr(from);
    AssignError(out);
}

// Without a handler the message is dropped and the caller carries on.
void TZOVaTXTClass::AssignError(const std::string &MsnErro)
{
    if (fOnError)
        fOnError(MsnErro);
}

bool TZOVaTXTClass::LimpaTexto(std::string &Value) const
{
    bool trocou = false;
    // Each character of the delimiter is replaced on its own, one for one, so the length stays the
    // same. Bytes of accented UTF-8 letters pass, unless the delimiter contains them.
    for (char &c : Value)
        if ((unsigned char)c < 32 || c == 127 || (!fDelimitador.empty() && fDelimitador.find(c) != std::string::npos))
        {
            c = ' ';
            trocou = true;
        }
    return trocou;
}

std::string TZOVaTXTClass::TrimCampo(std::string s) const
{
    // The text arrives with the delimiter in front, so with "|" the blanks at the start of a value
    // are not at the edge and stay; those at the end, padding included, are what gets cut.
    return fTrimString ? Trim(s) : s;
}

std::string TZOVaTXTClass::LFill(std::string_view Value, int Size, bool Nulo, char Caracter)
{
    if (Nulo && Value.empty())
        return fDelimitador;
    std::string v(Value);
    // Must come before the delimiter is put in front, which would otherwise be replaced as well.
    if (LimpaTexto(v))
        AssignError("O texto \"" + v + "\" continha o delimitador ou uma quebra de linha, trocados por espaço!");
    if (Size > 0)
        v = PadLeft(v, size_t(Size), Caracter);
    return TrimCampo(fDelimitador + v);
}

std::string TZOVaTXTClass::LFill(int64_t Value, int Size, bool Nulo, char Caracter)
{
    if (Nulo && Value == 0)
        return fDelimitador;
    // Nulo is passed as false because the zero case is settled above and the text of a number is
    // never empty.
    return LFill(std::to_string(Value), Size, false, Caracter);
}

std::string TZOVaTXTClass::NumeroFill(const TNumero &v, int Size, int Decimal, bool Nulo, char Caracter,
                                      std::string_view Mascara)
{
    // A mask given with the call takes precedence over CurMascara.
    std::string_view mask = Mascara.empty() ? std::string_view(fCurMascara) : Mascara;
    bool zero = v.Currency ? v.C.isZero() : v.D == 0.0;
    if (Nulo && zero)
        return fDelimitador;
    // "#" alone counts as no mask. On this road Size, Decimal and Caracter have no effect.
    if (!mask.empty() && mask != "#")
    {
        int dec = SPEDMaskDecimals(mask);
        std::string t = v.Currency ? SPEDDecimalText(v.C, dec) : SPEDDecimalText(v.D, dec);
        return fDelimitador + SPEDFormatMask(t, mask);
    }
    std::string t = v.Currency ? SPEDDecimalText(v.C, Decimal) : SPEDDecimalText(v.D, Decimal);
    // The decimals become implied: 12.346 with Decimal 2 is "12.35", then "1235", and with Size 6
    // "001235".
    std::erase(t, '.');
    if (!Nulo)
        return LFill(std::string_view(t), Size, false, Caracter);
    // Going through an integer drops leading zeros and catches what rounding made zero: 0.05 with
    // two decimals turns from "005" into 5, and 0.004 leaves only the delimiter.
    return LFill(int64_t(StrToInt64Def(t, 0)), Size, true, Caracter);
}

std::string TZOVaTXTClass::LFill(double Value, int Size, int Decimal, bool Nulo, char Caracter,
                                 std::string_view Mascara)
{
    return NumeroFill({false, Value, Currency()}, Size, Decimal, Nulo, Caracter, Mascara);
}

std::string TZOVaTXTClass::LFill(Currency Value, int Size, int Decimal, bool Nulo, char Caracter,
                                 std::string_view Mascara)
{
    return NumeroFill({true, 0.0, Value}, Size, Decimal, Nulo, Caracter, Mascara);
}

std::string TZOVaTXTClass::LFill(TDateTime Value, std::string_view Mask, bool Nulo)
{
    if (Nulo && Value.isNull())
        return fDelimitador;
    return fDelimitador + FormatDateTime(Mask, Value);
}

std::string TZOVaTXTClass::RFill(std::string_view Value, int Size, char Caracter)
{
    std::string v(Value);
    if (LimpaTexto(v))
        AssignError("O texto \"" + v + "\" continha o delimitador ou uma quebra de linha, trocados por espaço!");
    if (Size > 0)
        v = PadRight(v, size_t(Size), Caracter);
    if (Caracter == '?')
        for (char &c : v)
            if (c == ' ')
                c = '?';
    return TrimCampo(fDelimitador + v);
}

std::string TZOVaTXTClass::DFill(double Value, int Decimal, bool Nulo)
{
    std::string t = fDelimitador;
    // Nulo looks at the value before rounding, so 0.004 with two decimals is still written as
    // "0,00", unlike in NumeroFill. A NaN is not equal to zero and is written as zero.
    if (!Nulo || !(Value == 0.0))
        SPEDAnexaDecimal(t, Value, Decimal, ',');
    return t;
}

std::string TZOVaTXTClass::DFill(Currency Value, int Decimal, bool Nulo)
{
    std::string t = fDelimitador;
    if (!Nulo || !Value.isZero())
        SPEDAnexaDecimal(t, Value, Decimal, ',');
    return t;
}

std::string TZOVaTXTClass::VDFill(const TVariantSPED &Value, int Decimal)
{
    if (const double *d = std::get_if<double>(&Value))
        return DFill(*d, Decimal, false);
    // Nulo is false for each kind of number, so a zero is written out; only a null variant leaves
    // the field empty.
    if (const Currency *c = std::get_if<Currency>(&Value))
        return DFill(*c, Decimal, false);
    if (const std::string *s = std::get_if<std::string>(&Value))
    {
        // A text variant reads as a number only when it is one, as the variant conversion does.
        auto c = Currency::tryFromText(*s, ',');
        if (!c)
            c = Currency::tryFromText(*s, '.');
        if (!c)
            throw EZOVaTXTClassErro("Parâmetro \"Value\" não possui um valor numérico.");
        return DFill(*c, Decimal, false);
    }
    return fDelimitador;
}

std::string TZOVaTXTClass::VLFill(const TVariantSPED &Value, int Size, int Decimal, char Caracter,
                                  std::string_view Mascara)
{
    if (const double *d = std::get_if<double>(&Value))
        return LFill(*d, Size, Decimal, false, Caracter, Mascara);
    if (const Currency *c = std::get_if<Currency>(&Value))
        return LFill(*c, Size, Decimal, false, Caracter, Mascara);
    // Rejected even if the text would read as a number, which VDFill accepts.
    if (std::holds_alternative<std::string>(Value))
        throw EZOVaTXTClassErro("Parâmetro \"Value\" não possui um valor numérico.");
    return fDelimitador;
}
