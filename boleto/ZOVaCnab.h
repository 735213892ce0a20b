// ZOVaCnab.h - fixed-width record building and reading for the CNAB 240/400 bank files.
//
// Writing: TZOVaRegistroCNAB appends fields left to right and checks the final width, so a bank writer states a
// record as its layout table (FEBRABAN "Layout padrão CNAB 240", the banks' CNAB 400 manuals) and cannot emit a
// line of the wrong size. Texts are UTF-8 and counted in characters; the file is converted to Windows-1252 (one
// byte per character) only when the remittance is saved.
// Reading: return files are read as Windows-1252 lines (one byte per position); the Copy-style readers clamp
// like Pascal's Copy (a position past the end gives an empty text) and never raise on outside data: a number,
// amount or date that cannot be read gives 0.
#pragma once

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <initializer_list>
#include <stdexcept>
#include <string>
#include <string_view>

#include "base/Currency.h"
#include "base/DateTime.h"
#include "base/ZOVaParesDigitos.h"
#include "base/ZOVaUtil.h"

// The exception of the boleto engine: every message is the Portuguese text the caller shows.
class EZOVaBoletoException : public std::runtime_error
{
public:
    explicit EZOVaBoletoException(const std::string &msg) : std::runtime_error(msg) {}
};

// A field of a return line that holds neither a value nor blanks: the file is refused rather than read as 0.
// `Linha` is where the line read starts, so that the driver can name the line.
class EZOVaCampoIlegivel : public EZOVaBoletoException
{
public:
    EZOVaCampoIlegivel(const std::string &msg, const char *linha) : EZOVaBoletoException(msg), Linha(linha) {}
    const char *Linha;
};

// A barcode that breaks the FEBRABAN layout (44 digits, bank, currency 9, check digit, due-date factor) once the
// title's data were accepted is a fault of the bank class that assembled it: the holder never hands it out.
class EZOVaCodigoBarrasInvalido : public std::logic_error
{
public:
    explicit EZOVaCodigoBarrasInvalido(const std::string &msg) : std::logic_error(msg) {}
};

// ----- field formatting ----------------------------------------------------------------------------------------

// Right-aligned with "0" on the left; a longer value keeps its first characters.
std::string CnabZeros(std::string_view value, size_t width);
std::string CnabZeros(int64_t value, size_t width);
// Left-aligned with blanks on the right; a longer value keeps its first characters.
std::string CnabBrancos(std::string_view value, size_t width);
// Right-aligned with blanks on the left; a longer value keeps its first characters.
std::string CnabBrancosEsquerda(std::string_view value, size_t width);
// The amount in cents: value x 100 rounded to a whole number, exactly half a cent to the even cent.
inline int64_t CnabCentavos(Currency value)
{
    // Raw is in ten-thousandths: 100 raw units make a cent.
    const int64_t raw = value.raw();
    int64_t q = raw / 100;
    int64_t r = raw % 100;
    if (r < 0)
    {
        r = -r;
        if (r > 50 || (r == 50 && (q & 1)))
            --q;
    }
    else if (r > 50 || (r == 50 && (q & 1)))
        ++q;
    return q;
}
// A floating value x 100 rounded to a whole number (ties to even), as the fine percentages are written.
int64_t CnabCentesimos(double value);
// The date in a pattern of day, month and year letters ("ddmmyy", "ddmmyyyy"); a null date gives as many "0" as the
// pattern's length.
std::string CnabData(TDateTime date, std::string_view pattern);
// An identifier (agency, account, agreement, nosso número) zero-filled to its field. Unlike the fills above it
// never cuts: a value with anything but digits, or with more significant digits than the field holds, raises
// EZOVaBoletoException naming the field (`campo`), so no file or barcode carries another issuer's number.
std::string CnabIdentificador(std::string_view campo, std::string_view valor, size_t largura);
// Last n characters (all when shorter), first n characters, clamped substring (1-based position).
std::string CnabDireita(std::string_view s, size_t n);
std::string CnabCopy(std::string_view s, size_t pos1, size_t len);

// ----- record builder ------------------------------------------------------------------------------------------

// The record is written into a buffer of its own with inline appends: a remittance of ten thousand titles appends
// about a million fields, most of them a few ASCII bytes of a width the writer states as a constant. The appends
// are always inlined: with the width and fill known at the writer, each is a few stores, where a call would cost
// more than the field (GCC otherwise stops inlining once a writer of some forty fields has grown).
class TZOVaArquivoCnab;

class TZOVaRegistroCNAB
{
    friend class TZOVaArquivoCnab; // takes a finished record over from the buffer

public:
    explicit TZOVaRegistroCNAB(size_t largura) : fLargura(largura) {}
    TZOVaRegistroCNAB(const TZOVaRegistroCNAB &) = delete;
    TZOVaRegistroCNAB &operator=(const TZOVaRegistroCNAB &) = delete;

    [[gnu::always_inline]] TZOVaRegistroCNAB &Texto(std::string_view literal) // as written
    {
        if (literal.size() > kCapacidade - fN)
            Estourou();
        fAlto |= CopiarTestando(fBuf + fN, literal.data(), literal.size());
        fN += literal.size();
        return *this;
    }
    [[gnu::always_inline]] TZOVaRegistroCNAB &Zeros(std::string_view value, size_t width) // zero-filled
    {
        Preencher(value, width, '0', true);
        return *this;
    }
    [[gnu::always_inline]] TZOVaRegistroCNAB &Zeros(int64_t value, size_t width) // zero-filled number
    {
        // The digits are written right to left into the zero-filled field; a number wider than its field goes to
        // the general writer, which keeps its first digits.
        uint64_t u = value < 0 ? 0 - uint64_t(value) : uint64_t(value);
        if (width > kBloco || kCapacidade - fN < kBloco)
            return ZerosLongo(value, width);
        char *const inicio = fBuf + fN;
        std::memset(inicio, '0', kBloco);
        char *p = inicio + width;
        // Two digits per division (amounts in cents are up to 13 digits), the last one or two as they come.
        while (u >= 100)
        {
            if (p - inicio < 2)
                return ZerosLongo(value, width);
            p -= 2;
            std::memcpy(p, kParesDigitos.data() + 2 * (u % 100), 2);
            u /= 100;
        }
        const size_t resto = u >= 10 ? 2 : u > 0 ? 1 : 0;
        if (size_t(p - inicio) < resto)
            return ZerosLongo(value, width);
        if (resto == 2)
            std::memcpy(p - 2, kParesDigitos.data() + 2 * u, 2);
        else if (resto == 1)
            p[-1] = char('0' + u);
        fN += width;
        return *this;
    }
    [[gnu::always_inline]] TZOVaRegistroCNAB &Brancos(std::string_view value, size_t width) // blank-filled
    {
        Preencher(value, width, ' ', false);
        return *this;
    }
    // The parts one after another as one blank-filled value (an address of street, number and complement),
    // written into the field without a text of their own.
    TZOVaRegistroCNAB &Brancos(std::initializer_list<std::string_view> partes, size_t width);
    [[gnu::always_inline]] TZOVaRegistroCNAB &BrancosEsq(std::string_view value,
                                                         size_t width) // right-aligned, blanks on the left
    {
        Preencher(value, width, ' ', true);
        return *this;
    }
    // The digits of the value alone (a CNPJ or a CEP as typed, with its dots and dash), filled as Zeros and
    // Brancos fill them: the same field as Zeros(OnlyNumber(value)) without a text of its own per title.
    TZOVaRegistroCNAB &ZerosDigitos(std::string_view value, size_t width)
    {
        PreencherDigitos(value, width, '0', true);
        return *this;
    }
    TZOVaRegistroCNAB &BrancosDigitos(std::string_view value, size_t width)
    {
        PreencherDigitos(value, width, ' ', false);
        return *this;
    }
    [[gnu::always_inline]] TZOVaRegistroCNAB &Identificador(std::string_view campo, std::string_view value,
                                                            size_t width) // never cut
    {
        // A value of digits only that fits is written as it stands (zero-filled, its own leading zeros kept: the
        // same field); blanks around, other characters and the refusals take the general check.
        if (value.size() <= width)
        {
            if (SoDigitos(value.data(), value.size()))
            {
                Encher('0', width - value.size());
                return Texto(value); // digits: the copy of a few bytes without a call
            }
        }
        return IdentificadorLongo(campo, value, width);
    }
    [[gnu::always_inline]] TZOVaRegistroCNAB &Valor(Currency value, size_t width) // amount in cents, zero-filled
    {
        return Zeros(CnabCentavos(value), width);
    }
    [[gnu::always_inline]] TZOVaRegistroCNAB &Data(TDateTime date, std::string_view pattern) // CnabData
    {
        if (date.value() <= 0) // no date: the pattern's width in "0"
        {
            Encher('0', pattern.size());
            return *this;
        }
        // The writers give the pattern as a literal: the two the records use are told apart where they are
        // written, and only the others take the general formatter.
        if (pattern == "ddmmyy")
            return DataDiaMesAno(date, false);
        if (pattern == "ddmmyyyy")
            return DataDiaMesAno(date, true);
        return DataLonga(date, pattern);
    }
    [[gnu::always_inline]] TZOVaRegistroCNAB &Repete(char c, size_t width) // width times c
    {
        Encher(c, width);
        return *this;
    }
    [[gnu::always_inline]] TZOVaRegistroCNAB &Espacos(size_t width) { return Repete(' ', width); }

    size_t Posicao() const; // characters written so far
    // The record; raises EZOVaBoletoException when its width is not the layout's.
    std::string Fim() const;
    // The same in upper case (CnabMaiusculas), as most banks want their records.
    std::string FimMaiusculas() const;
    // Fim appended to `destino`, without a copy of its own.
    void AcrescentarA(std::string &destino) const;
    size_t Largura() const { return fLargura; }

private:
    // Bytes: more than the UTF-8 of any record of 400 characters, so a record that does not fit is too wide anyway.
    static constexpr size_t kCapacidade = 2048;
    static constexpr size_t kBloco = 32; // the fills and numbers written with stores of a constant size

    // Whether the n bytes are all "0"-"9", eight at a time (the last eight overlapping): a byte is a digit when its
    // high half is 3 and adding 6 leaves it so (no carry leaves a byte once every high half is 3).
    [[gnu::always_inline]] static bool SoDigitos(const char *s, size_t n)
    {
        const auto palavra = [](uint64_t w) {
            constexpr uint64_t kAlto = 0xF0F0F0F0F0F0F0F0u, kTres = 0x3030303030303030u;
            return (w & kAlto) == kTres && ((w + 0x0606060606060606u) & kAlto) == kTres;
        };
        uint64_t w = 0;
        if (n >= 8)
        {
            for (size_t i = 0; i + 8 < n; i += 8)
            {
                std::memcpy(&w, s + i, 8);
                if (!palavra(w))
                    return false;
            }
            std::memcpy(&w, s + n - 8, 8);
            return palavra(w);
        }
        if (n >= 4)
        {
            uint32_t a, b;
            std::memcpy(&a, s, 4);
            std::memcpy(&b, s + n - 4, 4);
            return palavra(uint64_t(a) << 32 | b);
        }
        for (size_t i = 0; i < n; ++i)
            if (static_cast<unsigned char>(s[i] - '0') > 9)
                return false;
        return true;
    }
    // Copies n bytes from s to d (apart) and returns the OR of their 0x80 bits. Field values are a few bytes: eight
    // at a time, the last eight overlapping the ones before, then four and single bytes below that, never reading
    // past the value and without a call.
    [[gnu::always_inline]] static unsigned char CopiarTestando(char *d, const char *s, size_t n)
    {
        uint64_t todos = 0;
        if (n >= 8)
        {
            uint64_t w;
            for (size_t i = 0; i + 8 < n; i += 8)
            {
                std::memcpy(&w, s + i, 8);
                std::memcpy(d + i, &w, 8);
                todos |= w;
            }
            std::memcpy(&w, s + n - 8, 8);
            std::memcpy(d + n - 8, &w, 8);
            todos |= w;
        }
        else if (n >= 4)
        {
            uint32_t a, b;
            std::memcpy(&a, s, 4);
            std::memcpy(&b, s + n - 4, 4);
            std::memcpy(d, &a, 4);
            std::memcpy(d + n - 4, &b, 4);
            todos = a | b;
        }
        else if (n > 0)
        {
            d[0] = s[0];
            d[n / 2] = s[n / 2];
            d[n - 1] = s[n - 1];
            todos = static_cast<unsigned char>(s[0]) | static_cast<unsigned char>(s[n / 2]) |
                    static_cast<unsigned char>(s[n - 1]);
        }
        return (todos & 0x8080808080808080u) ? 0x80 : 0;
    }
    [[gnu::always_inline]] void Copiar(const char *s, size_t n)
    {
        if (n > kCapacidade - fN)
            Estourou();
        std::memcpy(fBuf + fN, s, n);
        fN += n;
    }
    [[gnu::always_inline]] void Encher(char c, size_t n)
    {
        fAlto |= static_cast<unsigned char>(c);
        // Most fills are shorter than a constant block, which the compiler stores without a call; the bytes past
        // the fill lie in the free part of the buffer and are written over by the next field.
        if (n <= kBloco && kCapacidade - fN >= kBloco)
            std::memset(fBuf + fN, c, kBloco);
        else if (n > kCapacidade - fN)
            Estourou();
        else
            std::memset(fBuf + fN, c, n);
        fN += n;
    }
    // The field filled and the value copied over it in place (the value's bytes are read once, copied and tested
    // for other characters than ASCII together); a value with other characters takes PreencherUtf8.
    [[gnu::always_inline]] void Preencher(std::string_view v, size_t largura, char fill, bool aEsquerda)
    {
        char *const d = Campo(largura, fill);
        // Only the bytes that fit are looked at: when they are all ASCII they are the field's first characters.
        const size_t n = std::min(v.size(), largura);
        if (CopiarTestando(aEsquerda ? d + (largura - n) : d, v.data(), n) >= 0x80)
            return PreencherUtf8(v, largura, fill, aEsquerda);
        fN += largura;
    }
    // Documents and CEPs are a few characters, nearly always stored as digits alone: those are the field as they
    // stand; others have their digits gathered first (PreencherSoDigitos).
    [[gnu::always_inline]] void PreencherDigitos(std::string_view v, size_t largura, char fill, bool aEsquerda)
    {
        if (SoDigitos(v.data(), v.size()))
            return Preencher(v, largura, fill, aEsquerda);
        PreencherSoDigitos(v, largura, fill, aEsquerda);
    }
    void PreencherSoDigitos(std::string_view v, size_t largura, char fill, bool aEsquerda);
    [[gnu::always_inline]] char *Campo(size_t largura, char fill) // the field's place, filled, not yet counted
    {
        if (largura > kCapacidade - fN)
            Estourou();
        char *const d = fBuf + fN;
        // Most fields are narrower than a constant block, which the compiler stores without a call; the bytes past
        // the field lie in the free part of the buffer and are written over by the next field.
        constexpr size_t kCampo = 2 * kBloco;
        if (largura <= kCampo && kCapacidade - fN >= kCampo)
            std::memset(d, fill, kCampo);
        else
            std::memset(d, fill, largura);
        return d;
    }
    void PreencherUtf8(std::string_view v, size_t largura, char fill, bool aEsquerda);
    TZOVaRegistroCNAB &ZerosLongo(int64_t value, size_t width);
    TZOVaRegistroCNAB &IdentificadorLongo(std::string_view campo, std::string_view value, size_t width);
    TZOVaRegistroCNAB &DataLonga(TDateTime date, std::string_view pattern);
    TZOVaRegistroCNAB &DataDiaMesAno(TDateTime date, bool quatroDigitosAno); // "ddmmyy" or "ddmmyyyy" of a set date
    [[noreturn]] void Estourou() const;
    void ConferirLargura() const;

    size_t fLargura;
    size_t fN = 0;
    // The bytes written OR-ed (or 0x80 where a field may hold other characters): below 0x80 the record is ASCII
    // and its width is its size, without a pass over it.
    unsigned char fAlto = 0;
    char fBuf[kCapacidade];
};

// Records joined by CR LF, without one after the last (the text a CNAB 240 writer returns), each checked as Fim.
template <class... R>
std::string CnabJuntar(const TZOVaRegistroCNAB &primeiro, const R &...outros)
{
    std::string texto;
    texto.reserve((primeiro.Largura() + 2) * (1 + sizeof...(R)));
    primeiro.AcrescentarA(texto);
    ((texto += "\r\n", outros.AcrescentarA(texto)), ...);
    return texto;
}

// ----- remittance file -----------------------------------------------------------------------------------------

// A remittance as its writers make it, in the caller's string: one record per line, CR LF after every record, one
// byte per character (UTF-8 converted to Windows-1252). A record of another width than the layout's raises
// EZOVaBoletoException ("Registro de remessa com ..."); the writer's caller names the title. Records are counted
// as the writers number them (sequence fields, the trailer's totals): one per record handed over, a text that
// holds several lines counting as one, as a line of a TStringList does.
class TZOVaArquivoCnab
{
public:
    TZOVaArquivoCnab(std::string &bytes, size_t largura) : fBytes(bytes), fLargura(largura) {}
    TZOVaArquivoCnab(const TZOVaArquivoCnab &) = delete;
    TZOVaArquivoCnab &operator=(const TZOVaArquivoCnab &) = delete;

    size_t Registros() const { return fRegistros; }
    // The builder's record in upper case (FimMaiusculas), checked as Fim: a record of ASCII (nearly every one) is
    // upper-cased in the builder's own buffer and copied once into the file.
    void AcrescentarMaiusculas(TZOVaRegistroCNAB &r);
    // A writer's text: one record, or several joined by line ends (CR LF, LF or CR); an empty text is one record
    // of width 0.
    void Acrescentar(std::string_view texto);
    // For the writers that add their records to a list (the TStringList slots): the list holds one empty line per
    // record already counted, so its Count numbers the next record as the file does; Receber moves the lines
    // added since into the file (a writer that added none wrote one record of width 0).
    TStringList &Lista();
    void Receber();
    // Receber for records of another width than the file's (a bank's narrower header).
    void Receber(size_t largura);

private:
    void AcrescentarRegistro(std::string_view registro); // one line of a text, converted and checked

    std::string &fBytes;
    size_t fLargura;
    size_t fRegistros = 0;
    TStringList fLista;
};

// ----- reading -------------------------------------------------------------------------------------------------

// The trimmed text as a whole number; 0 when it is not one.
int64_t CnabNumero(std::string_view s);
// Clamped substring of a Windows-1252 line, converted to UTF-8 and trimmed.
std::string CnabLerTexto(std::string_view linha, size_t pos1, size_t len);
// The field as a whole number; `def` when it is not one (blanks around are ignored).
int64_t CnabLerInt(std::string_view linha, size_t pos1, size_t len, int64_t def = 0);
// The field as a whole number; 0 when blank. Anything but digits raises EZOVaCampoIlegivel.
int64_t CnabLerNumero(std::string_view linha, size_t pos1, size_t len);
// The field as cents divided by 100; 0 when blank. Anything but digits raises EZOVaCampoIlegivel.
Currency CnabLerValor(std::string_view linha, size_t pos1, size_t len);
// "DDMMYY" (two-digit years: below 50 are 20yy, else 19yy) or "DDMMYYYY"; 0 when blank or all zeros. Anything
// else that is not a date of the calendar raises EZOVaCampoIlegivel.
TDateTime CnabLerData(std::string_view linha, size_t pos1, size_t len);
// An eight-position "DDMMYYYY" field read by its day, month and the last two digits of its year, as "DDMMYY"
// at `diaMes` and `diaMes` + 6: 0 when those six are zeros or blanks; anything else that is not a date refuses
// the whole field.
TDateTime CnabLerDataAnoCurto(std::string_view linha, size_t diaMes);
// Refuses the field: raises EZOVaCampoIlegivel naming what it should hold ("Valor", "Data", "Número"), its
// positions and its text. For the bank readers whose fields the readers above do not cover.
[[noreturn]] void CnabCampoIlegivel(const char *oQue, std::string_view linha, size_t pos1, size_t len);

// ----- code page -----------------------------------------------------------------------------------------------

// In place, the upper case of UpperCase (ASCII and the accented Latin-1 letters), ASCII byte by byte.
void CnabMaiusculas(std::string &texto);

// UTF-8 text to Windows-1252 bytes; characters outside the code page become "?".
std::string CnabParaAnsi(std::string_view utf8);
// The same, appended to `destino`; returns the bytes appended, one per character of the text.
size_t CnabAcrescentarAnsi(std::string &destino, std::string_view utf8);
// In place on Windows-1252 bytes, the accent rule of CnabRemoverAcentos.
void CnabRemoverAcentosAnsi(std::string &ansi);
// UTF-8 text to Windows-1252 bytes with the remittance accent rule: accented letters to their base letter,
// x for the multiplication sign, 0 for O-slash, b for thorn, B for sharp s, / for division; any other byte outside
// 32-126 (backspace, LF and CR kept) becomes a blank.
std::string CnabRemoverAcentos(std::string_view utf8);
