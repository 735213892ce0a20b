// ZOVaTXTClass.cpp - line buffer and field formatters of the SPED files.
#include "fiscal/sped/ZOVaTXTClass.h"

#include <algorithm>
#include <cerrno>
#include <charconv>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <system_error>

#include "base/ZOVaUtil.h"

namespace
{

// A decimal number as sign, digits and the place of the decimal point: value = 0.D x 10^P.
struct TDecimal
{
    bool negativo = false;
    std::string digitos;
    int pontos = 0;
};

TDecimal fromDouble(double v)
{
    TDecimal d;
    if (!std::isfinite(v) || v == 0.0)
    {
        d.digitos = "0";
        d.pontos = 1;
        return d;
    }
    // 15 significant digits: what a double carries reliably, so 1.005 reads as 1.005 and rounds to 1.01.
    char buf[64];
    auto r = std::to_chars(buf, buf + sizeof buf, v, std::chars_format::scientific, 14);
    std::string_view s(buf, size_t(r.ptr - buf));
    if (s.front() == '-')
    {
        d.negativo = true;
        s.remove_prefix(1);
    }
    size_t e = s.find('e');
    for (char c : s.substr(0, e))
        if (c != '.')
            d.digitos += c;
    int exp = 0;
    std::from_chars(s.data() + e + 1 + (s[e + 1] == '+' ? 1 : 0), s.data() + s.size(), exp);
    d.pontos = exp + 1;
    return d;
}

TDecimal fromCurrency(Currency c)
{
    TDecimal d;
    int64_t raw = c.raw();
    d.negativo = raw < 0;
    uint64_t mag = d.negativo ? uint64_t(0) - uint64_t(raw) : uint64_t(raw);
    d.digitos = std::to_string(mag);
    if (d.digitos.size() < 5)
        d.digitos.insert(0, 5 - d.digitos.size(), '0');
    d.pontos = int(d.digitos.size()) - Currency::kDecimals;
    return d;
}

// Rounds half away from zero to `dec` places and writes "[-]int.frac" ("int" alone when dec is 0).
std::string arredonda(TDecimal d, int dec)
{
    if (dec < 0)
        dec = 0;
    if (d.pontos < 1)
    {
        d.digitos.insert(0, size_t(1 - d.pontos), '0');
        d.pontos = 1;
    }
    size_t keep = size_t(d.pontos + dec);
    if (d.digitos.size() < keep + 1)
        d.digitos.append(keep + 1 - d.digitos.size(), '0');
    bool sobe = d.digitos[keep] >= '5';
    d.digitos.resize(keep);
    if (sobe)
    {
        int i = int(keep) - 1;
        while (i >= 0 && d.digitos[size_t(i)] == '9')
            d.digitos[size_t(i--)] = '0';
        if (i < 0)
        {
            d.digitos.insert(0, 1, '1');
            ++d.pontos;
        }
        else
            ++d.digitos[size_t(i)];
    }
    std::string inteiro = d.digitos.substr(0, size_t(d.pontos));
    std::string fracao = d.digitos.substr(size_t(d.pontos));
    size_t nz = inteiro.find_first_not_of('0');
    inteiro = nz == std::string::npos ? "0" : inteiro.substr(nz);
    bool zero = inteiro == "0" && fracao.find_first_not_of('0') == std::string::npos;
    std::string out = (d.negativo && !zero) ? "-" : "";
    out += inteiro;
    if (dec > 0)
        out += "." + fracao;
    return out;
}

// Index of the next placeholder "%s" or "%d" at or after `from`.
size_t nextPlaceholder(const std::string &s, size_t from)
{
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

std::string SPEDDecimalText(double Value, int Decimal)
{
    return arredonda(fromDouble(Value), Decimal);
}

std::string SPEDDecimalText(Currency Value, int Decimal)
{
    return arredonda(fromCurrency(Value), Decimal);
}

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

std::string SPEDFormatMask(const std::string &DecimalText, std::string_view Mascara)
{
    size_t p = Mascara.find('.');
    std::string_view inteiroMask = Mascara.substr(0, p);
    std::string_view fracMask = p == std::string_view::npos ? std::string_view() : Mascara.substr(p + 1);
    size_t minInteiro = 0;
    for (char c : inteiroMask)
        if (c == '0')
            ++minInteiro;
    size_t minFrac = 0;
    for (char c : fracMask)
        if (c == '0')
            ++minFrac;

    std::string t = DecimalText;
    bool negativo = !t.empty() && t.front() == '-';
    if (negativo)
        t.erase(0, 1);
    size_t q = t.find('.');
    std::string inteiro = t.substr(0, q);
    std::string fracao = q == std::string::npos ? std::string() : t.substr(q + 1);
    if (inteiro == "0")
        inteiro.clear();
    if (inteiro.size() < minInteiro)
        inteiro.insert(0, minInteiro - inteiro.size(), '0');
    while (fracao.size() > minFrac && fracao.back() == '0')
        fracao.pop_back();
    std::string out = negativo ? "-" : "";
    out += inteiro;
    if (!fracao.empty())
        out += "," + fracao;
    return out;
}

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
        if (!achou)
            plain += utf8[i++];
    }
    return UTF8ToLatin1(plain);
}

// ----- TZOVaTXTClass --------------------------------------------------------------------------------------------

int TZOVaTXTClass::Add(const std::string &AString, bool AddDelimiter)
{
    std::string s = fTrimString ? Trim(AString) : AString;
    if (s.empty())
        return -1;
    if (AddDelimiter)
        s += fDelimitador;
    fConteudo.push_back(std::move(s));
    int index = int(fConteudo.size()) - 1;
    if (fLinhasBuffer > 0 && int(fConteudo.size()) >= fLinhasBuffer)
        WriteBuffer();
    return index;
}

void TZOVaTXTClass::WriteBuffer()
{
    if (fNomeArquivo.empty())
        throw EZOVaTXTClassErro("\"NomeArquivo\" não especificado");
    std::ofstream f(fNomeArquivo, std::ios::binary | std::ios::app);
    if (!f)
        throw std::system_error(errno, std::generic_category(), "Não foi possível gravar o arquivo " + fNomeArquivo);
    std::string bloco;
    for (const auto &linha : fConteudo)
    {
        bloco += SPEDToLatin1(linha);
        bloco += "\r\n";
    }
    f.write(bloco.data(), std::streamsize(bloco.size()));
    f.flush();
    if (!f)
        throw std::system_error(errno ? errno : EIO, std::generic_category(),
                                "Não foi possível gravar o arquivo " + fNomeArquivo);
    if (fLinhasBuffer > 0)
        fConteudo.clear();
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
    fConteudo = l.items();
}

void TZOVaTXTClass::Reset()
{
    fConteudo.clear();
    if (!fNomeArquivo.empty())
    {
        std::error_code ec;
        std::filesystem::remove(fNomeArquivo, ec);
    }
}

void TZOVaTXTClass::Check(bool Condicao, const std::string &Msg)
{
    if (!Condicao)
        AssignError(Msg);
}

void TZOVaTXTClass::Check(bool Condicao, const std::string &Msg, const std::vector<std::string> &Valores)
{
    if (Condicao)
        return;
    std::string out;
    size_t from = 0;
    for (const auto &v : Valores)
    {
        size_t p = nextPlaceholder(Msg, from);
        if (p == std::string::npos)
            break;
        out += Msg.substr(from, p - from);
        out += v;
        from = p + 2;
    }
    out += Msg.substr(from);
    AssignError(out);
}

void TZOVaTXTClass::AssignError(const std::string &MsnErro)
{
    if (fOnError)
        fOnError(MsnErro);
}

bool TZOVaTXTClass::LimpaTexto(std::string &Value) const
{
    bool trocou = false;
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
    return fTrimString ? Trim(s) : s;
}

std::string TZOVaTXTClass::LFill(std::string_view Value, int Size, bool Nulo, char Caracter)
{
    if (Nulo && Value.empty())
        return fDelimitador;
    std::string v(Value);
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
    return LFill(std::to_string(Value), Size, false, Caracter);
}

std::string TZOVaTXTClass::NumeroFill(const TNumero &v, int Size, int Decimal, bool Nulo, char Caracter,
                                      std::string_view Mascara)
{
    std::string_view mask = Mascara.empty() ? std::string_view(fCurMascara) : Mascara;
    bool zero = v.Currency ? v.C.isZero() : v.D == 0.0;
    if (Nulo && zero)
        return fDelimitador;
    if (!mask.empty() && mask != "#")
    {
        int dec = SPEDMaskDecimals(mask);
        std::string t = v.Currency ? SPEDDecimalText(v.C, dec) : SPEDDecimalText(v.D, dec);
        return fDelimitador + SPEDFormatMask(t, mask);
    }
    std::string t = v.Currency ? SPEDDecimalText(v.C, Decimal) : SPEDDecimalText(v.D, Decimal);
    std::erase(t, '.');
    if (!Nulo)
        return LFill(std::string_view(t), Size, false, Caracter);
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
    if (Nulo && Value == 0.0)
        return fDelimitador;
    std::string t = SPEDDecimalText(Value, Decimal);
    std::replace(t.begin(), t.end(), '.', ',');
    return fDelimitador + t;
}

std::string TZOVaTXTClass::DFill(Currency Value, int Decimal, bool Nulo)
{
    if (Nulo && Value.isZero())
        return fDelimitador;
    std::string t = SPEDDecimalText(Value, Decimal);
    std::replace(t.begin(), t.end(), '.', ',');
    return fDelimitador + t;
}

std::string TZOVaTXTClass::VDFill(const TVariantSPED &Value, int Decimal)
{
    if (const double *d = std::get_if<double>(&Value))
        return DFill(*d, Decimal, false);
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
    if (std::holds_alternative<std::string>(Value))
        throw EZOVaTXTClassErro("Parâmetro \"Value\" não possui um valor numérico.");
    return fDelimitador;
}
