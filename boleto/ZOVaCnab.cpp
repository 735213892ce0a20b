// ZOVaCnab.cpp - fixed-width record building and reading for the CNAB 240/400 bank files.
#include "boleto/ZOVaCnab.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <type_traits>
#include <utility>

#include "base/ZOVaUtil.h"

// A remittance of ten thousand titles appends some half a million fields: they are written into the record in
// place, plain ASCII (nearly every value) byte for byte, and only texts with other characters go through the
// UTF-8 helpers of the base library.
namespace
{

bool SoAscii(std::string_view s)
{
    // Without an early exit the loop is a vector OR over the whole text.
    unsigned char todos = 0;
    for (char c : s)
        todos |= static_cast<unsigned char>(c);
    return todos < 0x80;
}

size_t Caracteres(std::string_view s)
{
    return SoAscii(s) ? s.size() : CountChars(s);
}

// Appends `v` filled with `fill` to `largura` characters, on the left or on the right; a longer value keeps its
// first characters (as PadLeft and PadRight).
void Preencher(std::string &out, std::string_view v, size_t largura, char fill, bool aEsquerda)
{
    const size_t n = Caracteres(v);
    if (n >= largura)
    {
        if (n == v.size())
            out.append(v.substr(0, largura));
        else
            out += PadRight(v, largura, fill);
        return;
    }
    if (aEsquerda)
        out.append(largura - n, fill);
    out.append(v);
    if (!aEsquerda)
        out.append(largura - n, fill);
}

// The magnitude's digits (the fields carry no sign); INT64_MIN has none in int64_t and keeps its digits unsigned.
size_t Digitos(char (&buf)[24], int64_t value)
{
    const uint64_t u = value < 0 ? 0 - uint64_t(value) : uint64_t(value);
    return size_t(std::to_chars(buf, buf + sizeof buf, u).ptr - buf);
}

void DoisDigitos(char *p, int v)
{
    p[0] = char('0' + v / 10 % 10);
    p[1] = char('0' + v % 10);
}

// The calendar date of a day count. Record dates are whole days: those take the 32-bit steps of C. Neri and
// L. Schneider, "Euclidean affine functions and their application to calendar algorithms" (Software: Practice
// and Experience, 2023), over days counted from 1970-01-01 and moved 82 cycles of 400 years on, so every count is
// positive; a value with a time of day, or beyond 9999-12-31, goes through DecodeDate, which rounds it to the
// millisecond first (23:59:59.9995 is the next day).
void DiaMesAno(TDateTime date, int &ano, int &mes, int &dia)
{
    const double v = date.value();
    const int64_t dias = int64_t(v);
    constexpr int64_t kUltimoDia = 2958465; // 9999-12-31
    if (double(dias) != v || dias < 0 || dias > kUltimoDia)
        return DecodeDate(date, ano, mes, dia);
    constexpr uint32_t kCiclos = 82, kDeslocamento = 719468 + 146097 * kCiclos, kAnos = 400 * kCiclos;
    const uint32_t n = uint32_t(dias - 25569 + kDeslocamento); // 25569 days from 1899-12-30 to 1970-01-01
    const uint32_t n1 = 4 * n + 3;
    const uint32_t seculo = n1 / 146097;
    const uint32_t n2 = n1 % 146097 / 4 * 4 + 3;
    const uint64_t p2 = uint64_t(2939745) * n2;
    const uint32_t anoNoSeculo = uint32_t(p2 >> 32);
    const uint32_t diaNoAno = uint32_t(p2) / 2939745 / 4; // from March 1st
    const uint32_t n3 = 2141 * diaNoAno + 197913;
    const bool janeiroOuFevereiro = diaNoAno >= 306;
    ano = int(100 * seculo + anoNoSeculo - kAnos + janeiroOuFevereiro);
    mes = int(janeiroOuFevereiro ? (n3 >> 16) - 12 : n3 >> 16);
    dia = int((n3 & 0xFFFF) / 2141 + 1);
}

// The patterns the CNAB records use, written without the general formatter: the bytes written, or 0 for a null
// date or another pattern.
size_t DataCurta(char (&buf)[8], TDateTime date, std::string_view pattern)
{
    if (date.value() <= 0)
        return 0;
    if (pattern == "ddmmyy" || pattern == "ddmmyyyy")
    {
        int a, m, d;
        DiaMesAno(date, a, m, d);
        DoisDigitos(buf, d);
        DoisDigitos(buf + 2, m);
        if (pattern.size() == 8)
            DoisDigitos(buf + 4, a / 100);
        DoisDigitos(buf + pattern.size() - 2, a % 100);
        return pattern.size();
    }
    if (pattern == "hhnnss")
    {
        int h, n, sg, ms;
        DecodeTime(date, h, n, sg, ms);
        DoisDigitos(buf, h);
        DoisDigitos(buf + 2, n);
        DoisDigitos(buf + 4, sg);
        return 6;
    }
    return 0;
}

// Applies `f` to the text with runs of ASCII handled byte by byte and every run of other bytes (never cut inside
// a character, since UTF-8 keeps ASCII bytes out of its sequences) given whole to `outros`.
template <class Ascii, class Outros>
void PorTrechos(std::string_view s, Ascii &&ascii, Outros &&outros)
{
    size_t i = 0;
    while (i < s.size())
    {
        size_t j = i;
        while (j < s.size() && static_cast<unsigned char>(s[j]) < 0x80)
            ++j;
        if (j > i)
            ascii(s.substr(i, j - i));
        i = j;
        while (j < s.size() && static_cast<unsigned char>(s[j]) >= 0x80)
            ++j;
        if (j > i)
            outros(s.substr(i, j - i));
        i = j;
    }
}

// 32 comes off exactly the bytes 'a' to 'z'. Every record passes here: a plain loop without branches, which the
// compiler vectorises.
void MaiusculasAscii(char *p, size_t n)
{
    for (size_t i = 0; i < n; ++i)
    {
        const unsigned char c = static_cast<unsigned char>(p[i]);
        p[i] = char(c - ((static_cast<unsigned char>(c - 'a') < 26) << 5));
    }
}

// Whether the bytes are all printable ASCII (0x20-0x7F); over bytes that may change (`C` not const) also the upper
// case of MaiusculasAscii in the same pass, for a record of ASCII. A byte less 0x20 is above 0x5F, unsigned,
// exactly when it is outside the range.
template <class C>
bool Imprimiveis(C *p, size_t n)
{
    unsigned char fora = 0;
    for (size_t i = 0; i < n; ++i)
    {
        const unsigned char c = static_cast<unsigned char>(p[i]);
        fora |= static_cast<unsigned char>(c - 0x20) > 0x5F;
        if constexpr (!std::is_const_v<C>)
            p[i] = char(c - ((static_cast<unsigned char>(c - 'a') < 26) << 5));
    }
    return fora == 0;
}

// Calls f for each record of a writer's text: records end at CR LF, LF or CR, and a final line end adds none
// (the splitting of TStringList::setText, without its copies).
template <class F>
void PorRegistro(std::string_view texto, F &&f)
{
    size_t i = 0;
    while (i < texto.size())
    {
        const std::string_view resto = texto.substr(i);
        const void *cr = std::memchr(resto.data(), '\r', resto.size());
        const void *lf =
            std::memchr(resto.data(), '\n', cr ? size_t(static_cast<const char *>(cr) - resto.data()) : resto.size());
        const char *quebra = static_cast<const char *>(lf ? lf : cr);
        if (!quebra)
        {
            f(resto);
            return;
        }
        const size_t fim = size_t(quebra - texto.data());
        f(texto.substr(i, fim - i));
        i = fim + (texto[fim] == '\r' && fim + 1 < texto.size() && texto[fim + 1] == '\n' ? 2 : 1);
    }
}

} // namespace

std::string CnabZeros(std::string_view value, size_t width)
{
    std::string r;
    Preencher(r, value, width, '0', true);
    return r;
}

std::string CnabZeros(int64_t value, size_t width)
{
    // The codes of the writers are a few digits, most of them two: those are a pair of the table; others are
    // written right to left into the zero-filled text, and a number wider than its field keeps its first digits.
    if (width == 2 && value >= 0 && value < 100)
        return std::string(kParesDigitos.data() + 2 * value, 2);
    std::string r(width, '0');
    uint64_t u = value < 0 ? 0 - uint64_t(value) : uint64_t(value);
    for (char *p = r.data() + width; u != 0; u /= 10)
    {
        if (p == r.data())
        {
            char buf[24];
            Digitos(buf, value);
            return std::string(buf, width);
        }
        *--p = char('0' + u % 10);
    }
    return r;
}

std::string CnabBrancos(std::string_view value, size_t width)
{
    std::string r;
    Preencher(r, value, width, ' ', false);
    return r;
}

std::string CnabBrancosEsquerda(std::string_view value, size_t width)
{
    std::string r;
    Preencher(r, value, width, ' ', true);
    return r;
}

int64_t CnabCentesimos(double value)
{
    // std::nearbyint follows the default rounding mode, to nearest with ties to even.
    return int64_t(std::nearbyint(value * 100.0));
}

std::string CnabData(TDateTime date, std::string_view pattern)
{
    char buf[8];
    if (const size_t n = DataCurta(buf, date, pattern))
        return std::string(buf, n);
    if (date.value() <= 0)
        return std::string(pattern.size(), '0');
    return FormatDateTime(pattern, date);
}

namespace
{

// The significant digits of an identifier (blanks around and leading zeros dropped), or the refusal.
std::string_view DigitosIdentificador(std::string_view campo, std::string_view valor, size_t largura)
{
    std::string_view t = valor;
    while (!t.empty() && static_cast<unsigned char>(t.front()) <= ' ')
        t.remove_prefix(1);
    while (!t.empty() && static_cast<unsigned char>(t.back()) <= ' ')
        t.remove_suffix(1);
    // Identifiers are a few digits: a plain loop with an early exit costs less than a vector loop's set-up.
    for (char c : t)
        if (c < '0' || c > '9')
            throw EZOVaBoletoException(std::string(campo) + " \"" + std::string(t) + "\" deve ter apenas dígitos");
    std::string_view significativo = t;
    while (!significativo.empty() && significativo.front() == '0')
        significativo.remove_prefix(1);
    if (significativo.size() > largura)
        throw EZOVaBoletoException(std::string(campo) + " \"" + std::string(t) + "\" não cabe nas " +
                                   std::to_string(largura) + " posições do campo");
    return significativo;
}

} // namespace

std::string CnabIdentificador(std::string_view campo, std::string_view valor, size_t largura)
{
    const std::string_view d = DigitosIdentificador(campo, valor, largura);
    std::string r(largura - d.size(), '0');
    r += d;
    return r;
}

std::string CnabDireita(std::string_view s, size_t n)
{
    return std::string(s.size() <= n ? s : s.substr(s.size() - n));
}

std::string CnabCopy(std::string_view s, size_t pos1, size_t len)
{
    if (pos1 == 0 || pos1 > s.size())
        return {};
    return std::string(s.substr(pos1 - 1, len));
}

// ----- record builder ------------------------------------------------------------------------------------------

void TZOVaRegistroCNAB::PreencherSoDigitos(std::string_view v, size_t largura, char fill, bool aEsquerda)
{
    // The digits gathered on the stack; a longer text takes OnlyNumber.
    char buf[64];
    if (v.size() > sizeof buf)
        return Preencher(OnlyNumber(v), largura, fill, aEsquerda);
    size_t n = 0;
    for (char c : v)
    {
        buf[n] = c;
        n += static_cast<unsigned char>(c - '0') <= 9;
    }
    Preencher(std::string_view(buf, n), largura, fill, aEsquerda);
}

TZOVaRegistroCNAB &TZOVaRegistroCNAB::Brancos(std::initializer_list<std::string_view> partes, size_t width)
{
    char *const d = Campo(width, ' ');
    size_t k = 0;
    unsigned char alto = 0;
    for (std::string_view p : partes)
    {
        const size_t n = std::min(p.size(), width - k);
        alto |= CopiarTestando(d + k, p.data(), n);
        k += n;
    }
    if (alto < 0x80)
    {
        fN += width;
        return *this;
    }
    std::string junto; // a character beyond ASCII: the parts joined, counted as characters
    for (std::string_view p : partes)
        junto += p;
    PreencherUtf8(junto, width, ' ', false);
    return *this;
}

void TZOVaRegistroCNAB::PreencherUtf8(std::string_view v, size_t largura, char fill, bool aEsquerda)
{
    std::string campo;
    ::Preencher(campo, v, largura, fill, aEsquerda);
    fAlto |= 0x80;
    Copiar(campo.data(), campo.size());
}

void TZOVaRegistroCNAB::Estourou() const
{
    throw EZOVaBoletoException("Registro com mais de " + std::to_string(kCapacidade / 4) +
                               " posições; o layout exige " + std::to_string(fLargura));
}

TZOVaRegistroCNAB &TZOVaRegistroCNAB::ZerosLongo(int64_t value, size_t width)
{
    char buf[24];
    const size_t n = Digitos(buf, value);
    if (n >= width)
        Copiar(buf, width);
    else
    {
        Encher('0', width - n);
        Copiar(buf, n);
    }
    return *this;
}

TZOVaRegistroCNAB &TZOVaRegistroCNAB::IdentificadorLongo(std::string_view campo, std::string_view value, size_t width)
{
    const std::string_view d = DigitosIdentificador(campo, value, width);
    Encher('0', width - d.size());
    Copiar(d.data(), d.size());
    return *this;
}

TZOVaRegistroCNAB &TZOVaRegistroCNAB::DataDiaMesAno(TDateTime date, bool quatroDigitosAno)
{
    int a, m, d;
    DiaMesAno(date, a, m, d);
    const size_t largura = quatroDigitosAno ? 8 : 6;
    if (largura > kCapacidade - fN)
        Estourou();
    char *p = fBuf + fN;
    std::memcpy(p, kParesDigitos.data() + 2 * d, 2);
    std::memcpy(p + 2, kParesDigitos.data() + 2 * m, 2);
    if (quatroDigitosAno)
    {
        std::memcpy(p + 4, kParesDigitos.data() + 2 * (a / 100 % 100), 2);
        p += 2;
    }
    std::memcpy(p + 4, kParesDigitos.data() + 2 * (a % 100), 2);
    fN += largura;
    return *this;
}

TZOVaRegistroCNAB &TZOVaRegistroCNAB::DataLonga(TDateTime date, std::string_view pattern)
{
    char buf[8];
    if (const size_t n = DataCurta(buf, date, pattern))
        Copiar(buf, n);
    else
    {
        const std::string d = FormatDateTime(pattern, date);
        fAlto |= 0x80;
        Copiar(d.data(), d.size());
    }
    return *this;
}

size_t TZOVaRegistroCNAB::Posicao() const
{
    return fAlto < 0x80 ? fN : CountChars(std::string_view(fBuf, fN));
}

void TZOVaRegistroCNAB::ConferirLargura() const
{
    const size_t n = Posicao();
    if (n != fLargura)
        throw EZOVaBoletoException("Registro com " + std::to_string(n) + " posições; o layout exige " +
                                   std::to_string(fLargura));
}

std::string TZOVaRegistroCNAB::Fim() const
{
    ConferirLargura();
    return std::string(fBuf, fN);
}

void TZOVaRegistroCNAB::AcrescentarA(std::string &destino) const
{
    ConferirLargura();
    destino.append(fBuf, fN);
}

std::string TZOVaRegistroCNAB::FimMaiusculas() const
{
    ConferirLargura();
    std::string r(fBuf, fN);
    if (fAlto < 0x80)
        MaiusculasAscii(r.data(), r.size());
    else
        CnabMaiusculas(r);
    return r;
}

void CnabMaiusculas(std::string &texto)
{
    const auto ascii = MaiusculasAscii;
    if (SoAscii(texto))
    {
        ascii(texto.data(), texto.size());
        return;
    }
    std::string r;
    r.reserve(texto.size());
    PorTrechos(
        texto,
        [&](std::string_view a) {
            const size_t n = r.size();
            r.append(a);
            ascii(r.data() + n, a.size());
        },
        [&](std::string_view o) { r += UpperCase(o); });
    texto = std::move(r);
}

// ----- remittance file -----------------------------------------------------------------------------------------

void TZOVaArquivoCnab::AcrescentarMaiusculas(TZOVaRegistroCNAB &r)
{
    // A record with other characters than ASCII, or of another width, takes the general way (FimMaiusculas raises
    // for the builder's width, Acrescentar for the file's).
    if (r.fAlto >= 0x80 || r.fN != r.fLargura || r.fN != fLargura)
        return Acrescentar(r.FimMaiusculas());
    // A control byte (a line break typed into a field) is a record the general way splits and refuses.
    if (!Imprimiveis(r.fBuf, r.fN))
        return Acrescentar(std::string_view(r.fBuf, r.fN));
    std::memcpy(r.fBuf + r.fN, "\r\n", 2); // the buffer holds a record of 400 many times over
    fBytes.append(r.fBuf, r.fN + 2);
    ++fRegistros;
}

void TZOVaArquivoCnab::Acrescentar(std::string_view texto)
{
    ++fRegistros;
    if (texto.empty())
        return AcrescentarRegistro({});
    // Nearly every text is printable ASCII, records of the layout's width joined by CR LF: a vector test over each
    // record tells, and the text is appended as it stands. Any other text (other line ends, a control or
    // non-ASCII byte, another width) takes the long way, which converts and checks record by record.
    const size_t passo = fLargura + 2;
    bool simples = (texto.size() + 2) % passo == 0;
    for (size_t i = 0; simples && i < texto.size(); i += passo)
    {
        simples = Imprimiveis(texto.data() + i, std::min(fLargura, texto.size() - i)) &&
                  (i + fLargura == texto.size() || texto.compare(i + fLargura, 2, "\r\n") == 0);
    }
    if (!simples)
        return PorRegistro(texto, [this](std::string_view registro) { AcrescentarRegistro(registro); });
    fBytes.append(texto);
    fBytes.append("\r\n", 2);
}

void TZOVaArquivoCnab::AcrescentarRegistro(std::string_view registro)
{
    const size_t n = CnabAcrescentarAnsi(fBytes, registro);
    if (n != fLargura)
        throw EZOVaBoletoException("Registro de remessa com " + std::to_string(n) + " posições (o layout exige " +
                                   std::to_string(fLargura) + ")");
    fBytes.append("\r\n", 2);
}

TStringList &TZOVaArquivoCnab::Lista()
{
    while (fLista.Count() < fRegistros)
        fLista.Add({});
    return fLista;
}

void TZOVaArquivoCnab::Receber()
{
    const size_t antes = fRegistros, depois = fLista.Count();
    if (depois <= antes)
        return Acrescentar({});
    for (size_t i = antes; i < depois; ++i)
        Acrescentar(fLista[i]);
    // The new records are the last lines: taken off and counted again by empty lines, which frees their memory
    // for the next record (a line emptied in place would keep it, and every record would take fresh memory).
    for (size_t i = antes; i < depois; ++i)
        fLista.Delete(fLista.Count() - 1);
    for (size_t i = antes; i < depois; ++i)
        fLista.Add({});
}

void TZOVaArquivoCnab::Receber(size_t largura)
{
    const size_t arquivo = std::exchange(fLargura, largura);
    try
    {
        Receber();
    }
    catch (...)
    {
        fLargura = arquivo;
        throw;
    }
    fLargura = arquivo;
}

// ----- reading -------------------------------------------------------------------------------------------------

int64_t CnabNumero(std::string_view s)
{
    // Up to 18 digits always fit in int64_t. A text without blanks at its ends (a wallet, a code) is read as it
    // stands.
    const auto branco = [](char c) { return static_cast<unsigned char>(c) <= ' '; };
    const std::string_view t = s.empty() || branco(s.front()) || branco(s.back()) ? TrimView(s) : s;
    if (t.empty() || t.size() > 18)
        return 0;
    int64_t n = 0;
    for (char c : t)
    {
        if (c < '0' || c > '9')
            return 0;
        n = n * 10 + (c - '0');
    }
    return n;
}

std::string CnabLerTexto(std::string_view linha, size_t pos1, size_t len)
{
    return Trim(CP1252ToUTF8(CnabCopy(linha, pos1, len)));
}

int64_t CnabLerInt(std::string_view linha, size_t pos1, size_t len, int64_t def)
{
    const std::string campo = Trim(CnabCopy(linha, pos1, len));
    if (!StrIsNumber(campo))
        return def;
    return StrToInt64Def(campo, def);
}

void CnabCampoIlegivel(const char *oQue, std::string_view linha, size_t pos1, size_t len)
{
    const std::string campo = CnabCopy(linha, pos1, len);
    throw EZOVaCampoIlegivel(std::string(oQue) + " ilegível nas posições " + CnabZeros(int64_t(pos1), 3) + "-" +
                                 CnabZeros(int64_t(pos1 + len - 1), 3) + ": \"" + campo + "\"",
                             linha.data());
}

namespace
{

// Up to `maxDigitos` digits, so that the value fits its 64-bit form.
int64_t LerDigitos(const char *oQue, std::string_view linha, size_t pos1, size_t len, size_t maxDigitos)
{
    const std::string campo = Trim(CnabCopy(linha, pos1, len));
    if (campo.empty())
        return 0;
    if (!StrIsNumber(campo) || campo.size() > maxDigitos)
        CnabCampoIlegivel(oQue, linha, pos1, len);
    return StrToInt64Def(campo, 0);
}

} // namespace

int64_t CnabLerNumero(std::string_view linha, size_t pos1, size_t len)
{
    return LerDigitos("Número", linha, pos1, len, 18);
}

Currency CnabLerValor(std::string_view linha, size_t pos1, size_t len)
{
    return Currency::fromRaw(LerDigitos("Valor", linha, pos1, len, 16) * 100);
}

TDateTime CnabLerData(std::string_view linha, size_t pos1, size_t len)
{
    const std::string campo = CnabCopy(linha, pos1, len);
    if (Trim(campo).empty() || campo.find_first_not_of('0') == std::string::npos)
        return TDateTime();
    if ((campo.size() != 6 && campo.size() != 8) || !StrIsNumber(campo))
        CnabCampoIlegivel("Data", linha, pos1, len);
    const int d = StrToIntDef(campo.substr(0, 2), 0);
    const int m = StrToIntDef(campo.substr(2, 2), 0);
    int y = StrToIntDef(campo.substr(4), 0);
    if (campo.size() == 6)
        y += y < 50 ? 2000 : 1900;
    const auto data = TryEncodeDate(y, m, d);
    if (!data)
        CnabCampoIlegivel("Data", linha, pos1, len);
    return *data;
}

TDateTime CnabLerDataAnoCurto(std::string_view linha, size_t diaMes)
{
    const std::string campo = CnabCopy(linha, diaMes, 4) + CnabCopy(linha, diaMes + 6, 2);
    try
    {
        return CnabLerData(campo, 1, 6);
    }
    catch (const EZOVaCampoIlegivel &)
    {
        CnabCampoIlegivel("Data", linha, diaMes, 8); // the line's field, so that the driver names the line
    }
}

// ----- code page -----------------------------------------------------------------------------------------------

size_t CnabAcrescentarAnsi(std::string &destino, std::string_view utf8)
{
    const size_t antes = destino.size();
    if (SoAscii(utf8))
        destino.append(utf8);
    else
        PorTrechos(
            utf8, [&](std::string_view a) { destino.append(a); },
            [&](std::string_view o) { destino += UTF8ToCP1252(o); });
    return destino.size() - antes;
}

std::string CnabParaAnsi(std::string_view utf8)
{
    std::string r;
    r.reserve(utf8.size());
    CnabAcrescentarAnsi(r, utf8);
    return r;
}

void CnabRemoverAcentosAnsi(std::string &ansi)
{
    // Windows-1252 0xC0-0xFF, the Latin-1 letters, one replacement each (0 keeps nothing: becomes a blank).
    static constexpr char kBase[64 + 1] = "AAAAAAACEEEEIIIIDNOOOOOx0UUUUYbB"  // C0-DF
                                          "aaaaaaaceeeeiiiionooooo/0uuuuyby"; // E0-FF
    for (char &ch : ansi)
    {
        const unsigned char c = static_cast<unsigned char>(ch);
        if (c >= 0xC0)
            ch = kBase[c - 0xC0];
        else if (!(c == 8 || c == 10 || c == 13 || (c >= 32 && c <= 126)))
            ch = ' ';
    }
}

std::string CnabRemoverAcentos(std::string_view utf8)
{
    std::string ansi = CnabParaAnsi(utf8);
    CnabRemoverAcentosAnsi(ansi);
    return ansi;
}
