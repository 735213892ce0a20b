// ZOVaTXTClass.h - line buffer and field formatters under every SPED file (EFD ICMS/IPI and EFD-Contribuições).
//
// A line is "|CODE|field1|...|fieldN|": each formatter returns its field with the delimiter in front and Add
// closes the line with one more delimiter. Lines are UTF-8 in memory and written as ISO-8859-1 with CR LF and
// no byte-order mark (Guia Prático da EFD, section 1.2: "caracteres ... padrão ISO 8859-1"); a character
// outside that code page is written in a plain form ("–" as "-") or, failing that, as "?".
//
// The lines wait in one text, each already closed by CR LF, with the offset where each ends: a writer may build
// a line in place at the end of that text (Texto, FechaLinha) instead of handing a string over, and a text of
// plain ASCII goes to the file as it is, in one write call. A TZOVaSaidaTXT given with SetSaida keeps the file
// open between the writes of one generation.
//
// Numbers never depend on the process locale: "," is always the decimal separator. Rounding policy:
//   mask path      the value is rounded once, half away from zero, to the decimals of the mask
//   decimal path   the same, to Decimal places, then the separator is removed
//   DFill/VDFill   the same, to Decimal places, separator kept
// A Currency value is rounded from its exact four decimals; a double from its 15-significant-digit decimal text.
// A negative value that rounds to zero is written without a sign. CurMascara serves these formatters only: the
// register lines of TZOVaSPED write each number with the decimals of its field description.
//
// Raises EZOVaTXTClassErro for a missing file name (WriteBuffer, SaveToFile, LoadFromFile) and for a
// non-numeric variant (VLFill); file-system faults raise std::system_error. Check never raises.
#pragma once

#include <array>
#include <cmath>
#include <cstddef>
#include <cstring>
#include <functional>
#include <memory>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

#include "base/Currency.h"
#include "base/DateTime.h"
#include "base/ZOVaParesDigitos.h"

class EZOVaTXTClassErro : public std::runtime_error
{
public:
    explicit EZOVaTXTClassErro(const std::string &Msg) : std::runtime_error(Msg) {}
};

using TErrorEvent = std::function<void(const std::string &MsnError)>;
using TWriteRegistroEvent = std::function<void(std::string &ALinha)>;
// No write event: the default of the writers, so that a call without one builds no function.
inline const TWriteRegistroEvent kSemEscrita{};

// The value VDFill/VLFill take: null (monostate), a number, or a text (which VLFill rejects).
using TVariantSPED = std::variant<std::monostate, double, Currency, std::string>;

// A growing byte buffer written through a raw cursor: Reserva(n) makes room for n more bytes and gives where
// they go, Avanca(n) takes the bytes written there. The many short fields of a line cost a pointer store
// each instead of a string append. Not terminated by '\0'.
class TBufferSPED
{
public:
    TBufferSPED() = default;
    TBufferSPED(const TBufferSPED &) = delete;
    TBufferSPED &operator=(const TBufferSPED &) = delete;

    size_t size() const { return fTam; }
    bool empty() const { return fTam == 0; }
    const char *data() const { return fDados.get(); }
    char *data() { return fDados.get(); }
    char operator[](size_t i) const { return fDados[i]; }
    std::string_view view() const { return {fDados.get(), fTam}; }
    operator std::string_view() const { return view(); }

    char *Reserva(size_t n)
    {
        if (fCap - fTam < n)
            Cresce(n);
        return fDados.get() + fTam;
    }
    void Avanca(size_t n) { fTam += n; }
    size_t capacity() const { return fCap; }
    // The size set to where a writer's own cursor into the reserved room stopped.
    void Ate(const char *Fim) { fTam = size_t(Fim - fDados.get()); }
    void push_back(char c) { *Reserva(1) = c, ++fTam; }
    void append(const char *p, size_t n)
    {
        if (n == 0)
            return;
        std::memcpy(Reserva(n), p, n);
        fTam += n;
    }
    void append(std::string_view v) { append(v.data(), v.size()); }
    void append(size_t n, char c)
    {
        if (n == 0)
            return;
        std::memset(Reserva(n), c, n);
        fTam += n;
    }
    TBufferSPED &operator+=(std::string_view v)
    {
        append(v);
        return *this;
    }
    // Cuts back to n bytes (never grows).
    void resize(size_t n) { fTam = n < fTam ? n : fTam; }
    void erase(size_t pos, size_t n)
    {
        std::memmove(fDados.get() + pos, fDados.get() + pos + n, fTam - pos - n);
        fTam -= n;
    }
    void clear() { fTam = 0; }

private:
    void Cresce(size_t n);

    std::unique_ptr<char[]> fDados;
    size_t fTam = 0;
    size_t fCap = 0;
};

// A file that the blocks of one generation append to in turn, opened on the first write and held open until
// Fecha, so that each buffer costs one write call. A write to another name closes the file held first.
// Grava and Fecha raise std::system_error "Não foi possível gravar o arquivo <nome>".
class TZOVaSaidaTXT
{
public:
    TZOVaSaidaTXT() = default;
    ~TZOVaSaidaTXT();
    TZOVaSaidaTXT(const TZOVaSaidaTXT &) = delete;
    TZOVaSaidaTXT &operator=(const TZOVaSaidaTXT &) = delete;

    void Grava(const std::string &Nome, std::string_view Bytes);
    void Fecha();
    bool Aberto() const { return fFd >= 0; }

private:
    int fFd = -1;
    std::string fNome;
};

class TZOVaTXTClass
{
public:
    TZOVaTXTClass() = default;
    virtual ~TZOVaTXTClass() = default;
    TZOVaTXTClass(const TZOVaTXTClass &) = delete;
    TZOVaTXTClass &operator=(const TZOVaTXTClass &) = delete;

    int LinhasBuffer() const { return fLinhasBuffer; }
    void SetLinhasBuffer(int Value) { fLinhasBuffer = Value < 1 ? 0 : Value; }
    const std::string &NomeArquivo() const { return fNomeArquivo; }
    void SetNomeArquivo(const std::string &Value) { fNomeArquivo = Value; }
    const TErrorEvent &OnError() const { return fOnError; }
    virtual void SetOnError(TErrorEvent Value) { fOnError = std::move(Value); }
    const std::string &Delimitador() const { return fDelimitador; }
    virtual void SetDelimitador(const std::string &Value);
    bool TrimString() const { return fTrimString; }
    virtual void SetTrimString(bool Value) { fTrimString = Value; }
    const std::string &CurMascara() const { return fCurMascara; }
    virtual void SetCurMascara(const std::string &Value) { fCurMascara = Value; }
    // The lines not yet written, each without its CR LF.
    std::vector<std::string> Conteudo() const;
    void LimpaConteudo();
    // Where WriteBuffer sends the lines; none: the file NomeArquivo is opened and closed at each write.
    void SetSaida(TZOVaSaidaTXT *Value) { fSaida = Value; }

    // Appends one line; the index in Conteudo, or -1 when the line is empty (after trimming).
    int Add(std::string AString, bool AddDelimiter = true);
    void WriteBuffer();
    void SaveToFile() { WriteBuffer(); }
    void LoadFromFile();
    void Reset();

    void Check(bool Condicao, const std::string &Msg);
    // "%s" takes the next text, "%d" the next text too (callers pass integers already in decimal).
    void Check(bool Condicao, const std::string &Msg, const std::vector<std::string> &Valores);
    void AssignError(const std::string &MsnErro);

    // ----- field formatters (each returns Delimitador + field) -------------------------------------------
    std::string LFill(std::string_view Value, int Size = 0, bool Nulo = false, char Caracter = '0');
    std::string LFill(int64_t Value, int Size, bool Nulo = false, char Caracter = '0');
    std::string LFill(double Value, int Size, int Decimal, bool Nulo = false, char Caracter = '0',
                      std::string_view Mascara = "");
    std::string LFill(Currency Value, int Size, int Decimal, bool Nulo = false, char Caracter = '0',
                      std::string_view Mascara = "");
    std::string LFill(TDateTime Value, std::string_view Mask = "ddmmyyyy", bool Nulo = false);
    std::string RFill(std::string_view Value, int Size = 0, char Caracter = ' ');
    std::string DFill(double Value, int Decimal = 2, bool Nulo = false);
    std::string DFill(Currency Value, int Decimal = 2, bool Nulo = false);
    std::string VDFill(const TVariantSPED &Value, int Decimal = 2);
    std::string VLFill(const TVariantSPED &Value, int Size = 0, int Decimal = 2, char Caracter = '0',
                       std::string_view Mascara = "");

    // Replaces the delimiter and every control character of a text value by a blank, so that a value can
    // never split a field or a line; true when something was replaced.
    bool LimpaTexto(std::string &Value) const;

protected:
    std::string TrimCampo(std::string s) const;

    // The text of the waiting lines. A writer appends a new line's bytes at its end and closes the line with
    // FechaLinha(where it began), which trims, closes and counts it as Add does; the index in Conteudo, or -1
    // when the line is empty (and is then cut away).
    TBufferSPED &Texto() { return fPendente; }
    int FechaLinha(size_t Inicio, bool AddDelimiter = true);
    // The trimming of FechaLinha alone: false when nothing is left of the line (which is then cut away).
    bool AparaLinha(size_t Inicio);
    // FechaLinha of a line that needs no trimming (not empty); TalvezNaoAscii false when the writer knows that
    // no byte of it is above 0x7F. Inline: every register line ends here.
    int FechaLinhaAparada(size_t Inicio, bool TalvezNaoAscii, bool AddDelimiter = true)
    {
        // Any byte above 0x7F sends the text through the code-page conversion.
        if (fPendenteAscii)
            fPendenteAscii = (!TalvezNaoAscii || Ascii(fPendente.data() + Inicio, fPendente.size() - Inicio)) &&
                             (!AddDelimiter || fDelimitadorAscii);
        // The closing delimiter and the CR LF in one reservation.
        const size_t d = AddDelimiter ? fDelimitador.size() : 0;
        char *p = fPendente.Reserva(d + 2);
        if (d == 1)
            *p = fDelimitador[0];
        else
            std::memcpy(p, fDelimitador.data(), d);
        p[d] = '\r', p[d + 1] = '\n';
        fPendente.Avanca(d + 2);
        return Encerrada();
    }
    // FechaLinhaAparada with the closing delimiter, for a writer that knows it to be "|".
    int FechaLinhaBarra(size_t Inicio, bool TalvezNaoAscii)
    {
        if (TalvezNaoAscii && fPendenteAscii)
            fPendenteAscii = Ascii(fPendente.data() + Inicio, fPendente.size() - Inicio);
        std::memcpy(fPendente.Reserva(3), "|\r\n", 3);
        fPendente.Avanca(3);
        return Encerrada();
    }

private:
    // The value as decimal text rounded half away from zero to Decimal places ("-12.35"), never "-0".
    struct TNumero
    {
        bool Currency;
        double D;
        ::Currency C;
    };
    std::string NumeroFill(const TNumero &v, int Size, int Decimal, bool Nulo, char Caracter, std::string_view Mascara);
    // No byte above 0x7F.
    static bool Ascii(const char *p, size_t n);
    // The end of the line just closed by its CR LF kept, and the waiting text written when LinhasBuffer lines
    // wait; the line's index in Conteudo.
    int Encerrada()
    {
        fFimLinhas.push_back(fPendente.size());
        const int index = int(fFimLinhas.size()) - 1;
        if (fLinhasBuffer > 0 && int(fFimLinhas.size()) >= fLinhasBuffer)
            WriteBuffer();
        return index;
    }

    int fLinhasBuffer = 0;
    std::string fNomeArquivo;
    TErrorEvent fOnError;
    std::string fDelimitador;
    bool fTrimString = false;
    std::string fCurMascara;
    TBufferSPED fPendente;          // the waiting lines, each closed by CR LF, in UTF-8
    std::vector<size_t> fFimLinhas; // offset in fPendente past each line's CR LF
    bool fPendenteAscii = true;     // no byte of fPendente is above 0x7F: it is its own ISO-8859-1 form
    bool fDelimitadorAscii = true;  // no byte of fDelimitador is above 0x7F
    TZOVaSaidaTXT *fSaida = nullptr;
};

// ----- shared helpers -----------------------------------------------------------------------------------------

// Half away from zero, from the value's decimal text; "." as separator, no sign for a zero result. Decimal is
// taken between 0 and kSPEDMaxDecimais; kSPEDMaxInteiros holds the whole digits of any finite double.
inline constexpr int kSPEDMaxDecimais = 20;
inline constexpr int kSPEDMaxInteiros = 310;
std::string SPEDDecimalText(double Value, int Decimal);
std::string SPEDDecimalText(Currency Value, int Decimal);
// The same, appended to Saida with Separador between the whole and the fraction digits, and with Prefixo (a
// field's delimiter) in front when it is not '\0', in one append.
void SPEDAnexaDecimal(std::string &Saida, double Value, int Decimal, char Separador, char Prefixo = '\0');
void SPEDAnexaDecimal(std::string &Saida, Currency Value, int Decimal, char Separador, char Prefixo = '\0');
void SPEDAnexaDecimal(TBufferSPED &Saida, double Value, int Decimal, char Separador, char Prefixo = '\0');
void SPEDAnexaDecimal(TBufferSPED &Saida, Currency Value, int Decimal, char Separador, char Prefixo = '\0');
// Formats under a mask of "0", "#" and one "." (digits behind "." = decimals), "," written as separator.
std::string SPEDFormatMask(const std::string &DecimalText, std::string_view Mascara);
int SPEDMaskDecimals(std::string_view Mascara);

// 10^0 to 10^19.
inline constexpr std::array<uint64_t, 20> kSPEDPotencias = [] {
    std::array<uint64_t, 20> t{};
    uint64_t v = 1;
    for (uint64_t &x : t)
        x = v, v *= 10;
    return t;
}();
// The same as doubles (all exact), so that no integer is converted at each use.
inline constexpr double kSPEDPotenciasReais[] = {1e0, 1e1, 1e2, 1e3, 1e4, 1e5, 1e6, 1e7, 1e8, 1e9};

// SPEDEscreveUnidades for any value and Decimais 0 to 9, out of line: the whole parts of five digits and
// more, and Decimais 8 and 9.
char *SPEDEscreveUnidadesLongo(char *Destino, uint64_t Unidades, int Decimais);
// The text of 0 to 99 with its length: a lookup and a two-byte copy, whatever the count of digits.
struct TSPEDNumeroCurto
{
    char Texto[2];
    uint8_t Tamanho;
};
inline constexpr std::array<TSPEDNumeroCurto, 100> kSPEDNumerosCurtos = [] {
    std::array<TSPEDNumeroCurto, 100> t{};
    for (int n = 0; n < 100; ++n)
        t[size_t(n)] = n < 10 ? TSPEDNumeroCurto{{char('0' + n), '\0'}, 1}
                              : TSPEDNumeroCurto{{char('0' + n / 10), char('0' + n % 10)}, 2};
    return t;
}();
// An unsigned integer forward from Destino (room for 22 bytes); the end of the text. Up to four digits inline:
// the whole part of most amounts. Two bytes are always copied from kSPEDNumerosCurtos (the second one past the
// end of a single digit).
[[gnu::always_inline]] inline char *SPEDEscreveNatural(char *Destino, uint64_t n)
{
    if (n < 100)
    {
        const TSPEDNumeroCurto &c = kSPEDNumerosCurtos[size_t(n)];
        std::memcpy(Destino, c.Texto, 2);
        return Destino + c.Tamanho;
    }
    if (n < 10000)
    {
        const uint32_t alto = uint32_t(n) / 100, baixo = uint32_t(n) - 100 * alto;
        const TSPEDNumeroCurto &c = kSPEDNumerosCurtos[alto];
        std::memcpy(Destino, c.Texto, 2);
        std::memcpy(Destino + c.Tamanho, &kParesDigitos[size_t(2 * baixo)], 2);
        return Destino + c.Tamanho + 2;
    }
    return SPEDEscreveUnidadesLongo(Destino, n, 0);
}
// Unidades units of 10^-D (D 0 to 9, known when compiled) as the whole part, "," and D fraction digits,
// forward from Destino (room for 24 bytes); the end of the text. Every divisor a constant.
template <int D>
[[gnu::always_inline]] inline char *SPEDEscreveFixo(char *Destino, uint64_t Unidades)
{
    static_assert(D >= 0 && D <= 9);
    const uint64_t inteiro = Unidades / kSPEDPotencias[D];
    char *p = SPEDEscreveNatural(Destino, inteiro);
    if constexpr (D > 0)
    {
        uint32_t fracao = uint32_t(Unidades - inteiro * kSPEDPotencias[D]);
        *p = ',';
        char *q = p + 1 + D;
        // From the last digit back; the highest digit or pair is what is left, with no remainder taken.
        if constexpr (D == 1)
            q[-1] = char('0' + fracao);
        else if constexpr (D % 2 == 1)
        {
            *--q = char('0' + fracao % 10);
            fracao /= 10;
        }
        for (int i = 1; i < D / 2; ++i, fracao /= 100)
        {
            q -= 2;
            std::memcpy(q, &kParesDigitos[size_t(2 * (fracao % 100))], 2);
        }
        if constexpr (D >= 2)
            std::memcpy(q - 2, &kParesDigitos[size_t(2 * fracao)], 2);
        return p + 1 + D;
    }
    return p;
}
// Unidades units of 10^-Decimais (0 to 9) as digits, at least Decimais + 1 of them, with "," in front of the
// last Decimais, forward from Destino, which has room for 24 bytes; the end of the text.
[[gnu::always_inline]] inline char *SPEDEscreveUnidades(char *Destino, uint64_t Unidades, int Decimais)
{
    switch (Decimais)
    {
    case 0: return SPEDEscreveFixo<0>(Destino, Unidades);
    case 1: return SPEDEscreveFixo<1>(Destino, Unidades);
    case 2: return SPEDEscreveFixo<2>(Destino, Unidades);
    case 3: return SPEDEscreveFixo<3>(Destino, Unidades);
    case 4: return SPEDEscreveFixo<4>(Destino, Unidades);
    case 5: return SPEDEscreveFixo<5>(Destino, Unidades);
    case 6: return SPEDEscreveFixo<6>(Destino, Unidades);
    default: return SPEDEscreveUnidadesLongo(Destino, Unidades, Decimais);
    }
}

// Prefixo, then an integer as std::to_chars writes it, forward from Destino, which has room for 22 bytes; the
// end of the text.
[[gnu::always_inline]] inline char *SPEDEscreveInteiro(char *Destino, char Prefixo, int64_t Valor)
{
    char *p = Destino;
    *p = Prefixo;
    p += Prefixo != '\0';
    *p = '-';
    p += Valor < 0;
    return SPEDEscreveNatural(p, Valor < 0 ? uint64_t(0) - uint64_t(Valor) : uint64_t(Valor));
}
// A Currency's magnitude (four decimals) rounded half away from zero to D decimals, its sign when something
// is left of it, and the text of SPEDEscreveFixo<D>.
template <int D>
[[gnu::always_inline]] inline char *SPEDEscreveMoedaFixa(char *Destino, bool Negativo, uint64_t Magnitude)
{
    constexpr uint64_t divisor = kSPEDPotencias[Currency::kDecimals - D];
    const uint64_t unidades = (Magnitude + divisor / 2) / divisor;
    *Destino = '-';
    return SPEDEscreveFixo<D>(Destino + (Negativo && unidades != 0), unidades);
}
// Prefixo, then the amount of a Currency (its raw value, four decimals) rounded half away from zero to Decimais
// (0 to 4) with "," as separator, never "-0": the same text as SPEDAnexaDecimal, written forward from Destino,
// which has room for 24 bytes; the end of the text. For the money fields that fill most of a file.
[[gnu::always_inline]] inline char *SPEDEscreveMoeda(char *Destino, char Prefixo, int64_t Raw, int Decimais)
{
    char *p = Destino;
    *p = Prefixo;
    p += Prefixo != '\0';
    if (Raw == 0)
    {
        // Zero, the most frequent amount of a register: a fixed copy.
        std::memcpy(p, "0,0000", 6);
        return p + 1 + (Decimais > 0 ? Decimais + 1 : 0);
    }
    const bool negativo = Raw < 0;
    const uint64_t mag = negativo ? uint64_t(0) - uint64_t(Raw) : uint64_t(Raw);
    switch (Decimais)
    {
    case 0: return SPEDEscreveMoedaFixa<0>(p, negativo, mag);
    case 1: return SPEDEscreveMoedaFixa<1>(p, negativo, mag);
    case 2: return SPEDEscreveMoedaFixa<2>(p, negativo, mag);
    case 3: return SPEDEscreveMoedaFixa<3>(p, negativo, mag);
    default: return SPEDEscreveMoedaFixa<4>(p, negativo, mag);
    }
}

// The short road of SPEDAnexaDecimal for a double of Decimais 0 to 9: Prefixo and the same text, forward from
// Destino, which has room for 24 bytes; the end of the text, or nullptr (nothing of use written) for a value
// that takes the long road (large, not finite, or close to a half at the rounding place).
[[gnu::always_inline]] inline char *SPEDEscreveReal(char *Destino, char Prefixo, double Valor, int Decimais)
{
    char *p = Destino;
    *p = Prefixo;
    p += Prefixo != '\0';
    if (Valor == 0.0)
    {
        std::memcpy(p, "0,000000000", 11);
        return p + 1 + (Decimais > 0 ? Decimais + 1 : 0);
    }
    const double x = std::fabs(Valor) * kSPEDPotenciasReais[Decimais];
    if (!(x < 1e9))
        return nullptr;
    // Below 10^9 the truncation is the floor, without a call.
    const int64_t inteiro = int64_t(x);
    const double f = x - double(inteiro);
    if (!(std::fabs(f - 0.5) > 1e-4))
        return nullptr;
    const uint64_t unidades = uint64_t(inteiro) + (f > 0.5 ? 1 : 0);
    *p = '-';
    p += Valor < 0 && unidades != 0;
    return SPEDEscreveUnidades(p, unidades, Decimais);
}

// The same appended to Saida.
[[gnu::always_inline]] inline void SPEDEscreveMoeda(TBufferSPED &Saida, char Prefixo, int64_t Raw, int Decimais)
{
    char *const ini = Saida.Reserva(24);
    Saida.Avanca(size_t(SPEDEscreveMoeda(ini, Prefixo, Raw, Decimais) - ini));
}
// Drops blanks and control characters (<= ' ') at both ends, in place.
void SPEDTrimInPlace(std::string &s);
// UTF-8 to the file's code page (ISO-8859-1): typographic characters in a plain form, others as "?".
std::string SPEDToLatin1(std::string_view utf8);
