// ZOVaCnab.cpp - fixed-width record building and reading for the CNAB 240/400 bank files.
#include "boleto/ZOVaCnab.h"

#include <cmath>

#include "base/ZOVaUtil.h"

std::string CnabZeros(std::string_view value, size_t width)
{
    return PadLeft(value, width, '0');
}

std::string CnabZeros(int64_t value, size_t width)
{
    if (value < 0)
        value = -value;
    return PadLeft(std::to_string(value), width, '0');
}

std::string CnabBrancos(std::string_view value, size_t width)
{
    return PadRight(value, width, ' ');
}

std::string CnabBrancosEsquerda(std::string_view value, size_t width)
{
    return PadLeft(value, width, ' ');
}

int64_t CnabCentavos(Currency value)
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

int64_t CnabCentesimos(double value)
{
    // std::nearbyint follows the default rounding mode, to nearest with ties to even.
    return int64_t(std::nearbyint(value * 100.0));
}

std::string CnabData(TDateTime date, std::string_view pattern)
{
    if (date.value() <= 0)
        return std::string(pattern.size(), '0');
    return FormatDateTime(pattern, date);
}

std::string CnabIdentificador(std::string_view campo, std::string_view valor, size_t largura)
{
    const std::string_view t = TrimView(valor);
    if (!t.empty() && !StrIsNumber(t))
        throw EZOVaBoletoException(std::string(campo) + " \"" + std::string(t) + "\" deve ter apenas dígitos");
    const size_t p = t.find_first_not_of('0');
    const std::string_view significativo = p == std::string_view::npos ? std::string_view() : t.substr(p);
    if (significativo.size() > largura)
        throw EZOVaBoletoException(std::string(campo) + " \"" + std::string(t) + "\" não cabe nas " +
                                   std::to_string(largura) + " posições do campo");
    std::string r(largura - significativo.size(), '0');
    r += significativo;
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

TZOVaRegistroCNAB &TZOVaRegistroCNAB::Texto(std::string_view literal)
{
    fTexto += literal;
    return *this;
}

TZOVaRegistroCNAB &TZOVaRegistroCNAB::Zeros(std::string_view value, size_t width)
{
    fTexto += CnabZeros(value, width);
    return *this;
}

TZOVaRegistroCNAB &TZOVaRegistroCNAB::Zeros(int64_t value, size_t width)
{
    fTexto += CnabZeros(value, width);
    return *this;
}

TZOVaRegistroCNAB &TZOVaRegistroCNAB::Brancos(std::string_view value, size_t width)
{
    fTexto += CnabBrancos(value, width);
    return *this;
}

TZOVaRegistroCNAB &TZOVaRegistroCNAB::BrancosEsq(std::string_view value, size_t width)
{
    fTexto += CnabBrancosEsquerda(value, width);
    return *this;
}

TZOVaRegistroCNAB &TZOVaRegistroCNAB::Identificador(std::string_view campo, std::string_view value, size_t width)
{
    fTexto += CnabIdentificador(campo, value, width);
    return *this;
}

TZOVaRegistroCNAB &TZOVaRegistroCNAB::Valor(Currency value, size_t width)
{
    fTexto += CnabZeros(CnabCentavos(value), width);
    return *this;
}

TZOVaRegistroCNAB &TZOVaRegistroCNAB::Data(TDateTime date, std::string_view pattern)
{
    fTexto += CnabData(date, pattern);
    return *this;
}

TZOVaRegistroCNAB &TZOVaRegistroCNAB::Repete(char c, size_t width)
{
    fTexto.append(width, c);
    return *this;
}

size_t TZOVaRegistroCNAB::Posicao() const
{
    return CountChars(fTexto);
}

std::string TZOVaRegistroCNAB::Fim() const
{
    const size_t n = Posicao();
    if (n != fLargura)
        throw EZOVaBoletoException("Registro com " + std::to_string(n) + " posições; o layout exige " +
                                   std::to_string(fLargura));
    return fTexto;
}

// ----- reading -------------------------------------------------------------------------------------------------

int64_t CnabNumero(std::string_view s)
{
    const std::string t = Trim(s);
    return StrIsNumber(t) && t.size() <= 18 ? StrToInt64Def(t, 0) : 0;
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

Currency CnabLerValor(std::string_view linha, size_t pos1, size_t len)
{
    return Currency::fromRaw(CnabLerInt(linha, pos1, len, 0) * 100);
}

TDateTime CnabLerData(std::string_view linha, size_t pos1, size_t len)
{
    const std::string campo = CnabCopy(linha, pos1, len);
    if ((campo.size() != 6 && campo.size() != 8) || !StrIsNumber(campo) || StrToInt64Def(campo, 0) == 0)
        return TDateTime();
    const int d = StrToIntDef(campo.substr(0, 2), 0);
    const int m = StrToIntDef(campo.substr(2, 2), 0);
    int y = StrToIntDef(campo.substr(4), 0);
    if (campo.size() == 6)
        y += y < 50 ? 2000 : 1900;
    return TryEncodeDate(y, m, d).value_or(TDateTime());
}

// ----- code page -----------------------------------------------------------------------------------------------

std::string CnabParaAnsi(std::string_view utf8)
{
    return UTF8ToCP1252(utf8);
}

std::string CnabRemoverAcentos(std::string_view utf8)
{
    // Windows-1252 0xC0-0xFF, the Latin-1 letters, one replacement each (0 keeps nothing: becomes a blank).
    static constexpr char kBase[64 + 1] = "AAAAAAACEEEEIIIIDNOOOOOx0UUUUYbB"  // C0-DF
                                          "aaaaaaaceeeeiiiionooooo/0uuuuyby"; // E0-FF
    std::string ansi = UTF8ToCP1252(utf8);
    for (char &ch : ansi)
    {
        const unsigned char c = static_cast<unsigned char>(ch);
        if (c >= 0xC0)
            ch = kBase[c - 0xC0];
        else if (!(c == 8 || c == 10 || c == 13 || (c >= 32 && c <= 126)))
            ch = ' ';
    }
    return ansi;
}
