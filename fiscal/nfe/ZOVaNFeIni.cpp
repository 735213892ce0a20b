// ZOVaNFeIni.cpp - the INI exchange form: the in-memory INI, the field tables and the writer and reader over them.
#include "fiscal/nfe/ZOVaNFeIni.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <deque>
#include <fstream>
#include <functional>
#include <initializer_list>
#include <iterator>
#include <sstream>
#include <stdexcept>

#include "fiscal/common/pcnAuxiliar.h"
#include "fiscal/nfe/ZOVaNFeMotor.h"
#include "fiscal/nfe/pcnNFeCampos.h"
#include "fiscal/nfe/pcnNFeICMS.h"

namespace
{
// Carries an NF-e between its object tree and an INI text, in both directions over shared field
// tables. A table row ties a member to the key written, the keys read and the two conversions;
// gravar and ler apply a table to one section. GerarNFeIni checks the access key, fills a
// TZOVaIniFile section by section and joins its lines. LerArqIni parses the text into such an
// object and reads numbered lists until an entry's presence test fails. Values that ler cannot
// read become alerts, and the reading goes on. Tables are kept in statics and built again when
// their rows are exchanged.
std::string minusculas(std::string_view s)
{
    std::string r(s);
    // std::tolower needs a value that fits unsigned char, and a UTF-8 byte held in a char may be
    // negative. The bytes are converted one at a time, so multi-byte letters are not folded as
    // letters.
    for (char &c : r)
        c = char(std::tolower(static_cast<unsigned char>(c)));
    return r;
}

// Section and key names match without regard to case. That is how "tpemis", as written, is found
// again as "tpEmis", and section "ICMSUFDEST001" as "ICMSUFDest001".
bool iguais(std::string_view a, std::string_view b)
{
    return minusculas(a) == minusculas(b);
}

std::string aparar(std::string_view s)
{
    size_t i = 0, f = s.size();
    while (i < f && std::isspace(static_cast<unsigned char>(s[i])))
        ++i;
    // For a text of blanks the first loop has already moved i up to f, so this one does not run
    // and the result is empty.
    while (f > i && std::isspace(static_cast<unsigned char>(s[f - 1])))
        --f;
    return std::string(s.substr(i, f - i));
}
} // namespace

// ----- the in-memory INI -----------------------------------------------------------------------------------------

void TZOVaIniFile::SetText(std::string_view texto)
{
    // A second call replaces the earlier content instead of adding to it.
    FSecoes.clear();
    std::istringstream in{std::string(texto)};
    std::string linha;
    // The counter includes blank lines and comments, so the number in the exception is the line's
    // real position in the text.
    for (size_t n = 1; std::getline(in, linha); ++n)
    {
        if (linha.find('\0') != std::string::npos)
            throw EZOVaNFeException("INI inválido: caractere nulo na linha " + std::to_string(n) + ".");
        // Trimming also removes the carriage return that std::getline leaves at the end of a CRLF
        // line; without it the test for "]" below would fail on such files.
        const std::string l = aparar(linha);
        if (l.empty() || l[0] == ';')
            continue;
        // The first and last characters differ, so there are at least two of them and size() - 2
        // cannot wrap around. "[]" gives a section with an empty name.
        if (l.front() == '[' && l.back() == ']')
        {
            const std::string nome = aparar(l.substr(1, l.size() - 2));
            if (!achar(nome))
                FSecoes.push_back({nome, {}});
            continue;
        }
        // The split is at the first "=", so "a=b=c" gives key "a" and value "b=c". A line without
        // "=", or one before the first section, is dropped without an error.
        const size_t igual = l.find('=');
        if (FSecoes.empty() || igual == std::string::npos)
            continue;
        // WriteString replaces a key it already finds, so of a key repeated in a section the last
        // value stays.
        WriteString(FSecoes.back().Nome, aparar(l.substr(0, igual)), aparar(l.substr(igual + 1)));
    }
}

// Searches in order of creation. The result points into FSecoes, so it should not be kept across
// the adding of a section.
const TZOVaIniFile::TSecao *TZOVaIniFile::achar(std::string_view secao) const
{
    for (const TSecao &s : FSecoes)
        if (iguais(s.Nome, secao))
            return &s;
    return nullptr;
}

bool TZOVaIniFile::SectionExists(std::string_view secao) const
{
    return achar(secao) != nullptr;
}

// An empty optional means the key or its section is missing, while "key=" gives an empty string.
// The readers depend on this difference to choose between a default and an empty value.
std::optional<std::string> TZOVaIniFile::Valor(std::string_view secao, std::string_view chave) const
{
    if (const TSecao *s = achar(secao))
        for (const auto &[k, v] : s->Chaves)
            if (iguais(k, chave))
                return v;
    return std::nullopt;
}

// The default stands in for a missing key only; a key that is present and empty returns an empty
// text.
std::string TZOVaIniFile::ReadString(std::string_view secao, std::string_view chave, const std::string &padrao) const
{
    return Valor(secao, chave).value_or(padrao);
}

void TZOVaIniFile::WriteString(std::string_view secao, std::string_view chave, const std::string &valor)
{
    // achar is a const search shared with the readers. The object is not const in this method, so
    // the cast only takes back the right to change its own section.
    auto *s = const_cast<TSecao *>(achar(secao));
    if (!s)
    {
        FSecoes.push_back({std::string(secao), {}});
        s = &FSecoes.back();
    }
    // A key already there is changed in place and keeps its position and first spelling; the order
    // of the written lines is thus set by the first write of each key.
    for (auto &[k, v] : s->Chaves)
        if (iguais(k, chave))
        {
            v = valor;
            return;
        }
    s->Chaves.emplace_back(std::string(chave), valor);
}

// Sections and keys come out in the order they were first written. An empty string closes each
// section; GerarNFeIni leaves these out when it joins the lines.
std::vector<std::string> TZOVaIniFile::Linhas() const
{
    std::vector<std::string> r;
    for (const TSecao &s : FSecoes)
    {
        r.push_back("[" + s.Nome + "]");
        for (const auto &[k, v] : s.Chaves)
            r.push_back(k + "=" + v);
        r.emplace_back();
    }
    return r;
}

// ----- values ----------------------------------------------------------------------------------------------------

namespace
{
// Stands for "no value" in the results of TLeitura::primeiro. A key that really holds FIM is
// therefore treated as absent by the presence tests, and temST builds the same word from two
// halves.
const std::string kFim = "FIM";

// Line breaks and a backslash before "x" are carried as \xNN so that a value stays on its line.
std::string escapar(const std::string &s)
{
    std::string r;
    for (size_t i = 0; i < s.size(); ++i)
    {
        const char c = s[i];
        // Other backslashes stay as they are, so "C:\temp" is unchanged. The text "a\x41" is
        // written "a\x5Cx41", which desescapar turns back into "a\x41"; without this it would read
        // back as "aA".
        if (c == '\r' || c == '\n' || (c == '\\' && i + 1 < s.size() && (s[i + 1] == 'x' || s[i + 1] == 'X')))
        {
            char b[5];
            // Five bytes hold the backslash, the x, two digits and the terminator. The cast to
            // unsigned char keeps the number within two digits.
            std::snprintf(b, sizeof b, "\\x%02X", static_cast<unsigned char>(c));
            r += b;
        }
        else
            r += c;
    }
    return r;
}

// Every \x and two hexadecimal digits becomes that character (codes from 0x80 as Latin-1, kept as UTF-8).
std::string desescapar(std::string_view s)
{
    std::string r;
    for (size_t i = 0; i < s.size(); ++i)
    {
        // The length test stands before the look-ahead, so the indexes stay inside the text. An
        // incomplete or non-hexadecimal sequence such as "\x4" or "\xZZ" is copied as it is.
        if (s[i] == '\\' && i + 3 < s.size() && (s[i + 1] == 'x' || s[i + 1] == 'X') &&
            std::isxdigit(static_cast<unsigned char>(s[i + 2])) && std::isxdigit(static_cast<unsigned char>(s[i + 3])))
        {
            const int c = std::stoi(std::string(s.substr(i + 2, 2)), nullptr, 16);
            if (c < 0x80)
                r += char(c);
            else
            {
                // Builds the two-byte UTF-8 form: for E7 the high bits give C3 and the low six
                // bits give A7, the letter ç.
                r += char(0xC0 | (c >> 6));
                r += char(0x80 | (c & 0x3F));
            }
            // Three characters are skipped here and the loop's own step takes the fourth.
            i += 3;
        }
        else
            r += s[i];
    }
    return r;
}

std::optional<long long> lerInteiro(std::string_view v)
{
    const std::string s = aparar(v);
    if (s.empty())
        return std::nullopt;
    // "0x1F" reads as 31. A bare "0x" is not taken as hexadecimal, is read as decimal up to the x
    // and is then refused below.
    const bool hexa = s.size() > 2 && s[0] == '0' && (s[1] == 'x' || s[1] == 'X');
    char *fim = nullptr;
    const long long n = std::strtoll(s.c_str() + (hexa ? 2 : 0), &fim, hexa ? 16 : 10);
    // The whole trimmed text has to be consumed, so "12a" and "1,5" give no number instead of 12
    // and 1.
    if (*fim != '\0' || fim == s.c_str() + (hexa ? 2 : 0))
        return std::nullopt;
    return n;
}

// "," and "." are both the decimal separator; a second separator (a thousands mark) does not read.
std::optional<std::string> normalizarDecimal(std::string_view v)
{
    // "12,5" becomes "12.5", while "1.234,56" holds two separators and is refused. Whether the
    // rest is a number is left to the caller's conversion.
    std::string s = aparar(v);
    std::replace(s.begin(), s.end(), ',', '.');
    if (s.empty() || std::count(s.begin(), s.end(), '.') > 1)
        return std::nullopt;
    return s;
}

std::string semZerosFinais(std::string s)
{
    // Without a decimal comma the final zeros are part of the whole number: "100" must not become
    // "1".
    if (s.find(',') == std::string::npos)
        return s;
    // The comma found above stops this loop at the latest, so the text cannot run empty. "1,5000"
    // ends as "1,5", and "3,0000" as "3," and then "3".
    while (s.back() == '0')
        s.pop_back();
    if (s.back() == ',')
        s.pop_back();
    return s;
}

std::string decimalTexto(Currency c)
{
    return semZerosFinais(c.toText(4, ','));
}

std::string flutuanteTexto(double d)
{
    char b[40];
    // Fifteen significant digits hide the binary rounding of a double: 3.1 is written "3,1" and
    // 4.0 is written "4".
    std::snprintf(b, sizeof b, "%.15g", d);
    std::string s = b;
    std::replace(s.begin(), s.end(), '.', ',');
    return s;
}

// Unit values and quantities of up to ten decimals, digit for digit.
std::string decimalTexto(const TDecimal &d)
{
    std::string s = d.toText(TDecimal::kDecimals);
    std::replace(s.begin(), s.end(), '.', ',');
    return semZerosFinais(s);
}

std::string dataHoraTexto(TDateTime d)
{
    // Midnight exactly counts as a date without a time and is written without one.
    if (TimeOf(d).value() == 0)
        return DateToStr(d);
    return DateTimeToStr(d);
}

std::optional<TDateTime> lerDataHora(std::string_view v)
{
    const std::string s = aparar(v);
    // Empty text and "0" are valid and mean the zero date. The date rows use "0" as their default,
    // so this case also serves a missing key.
    if (s.empty() || s == "0")
        return TDateTime();
    // Only the day/month/year form: a year-first text (the XML's) does not read.
    if (s.size() < 10 || !std::isdigit(static_cast<unsigned char>(s[0])) || s[2] == ':' || (s[2] != '/' && s[2] != '-'))
        return std::nullopt;
    // "05/03/2024" reaches this call; "2024-03-05" was turned away because its third character is
    // a digit and not a separator. The conversion judges the rest of the text.
    return TryStrToDateTime(s);
}

// The reading of one document: the INI, the alerts collected.
struct TLeitura
{
    // Both members are references, so the INI and the list of alerts must outlive this object;
    // LerArqIni holds them for the whole reading.
    const TZOVaIniFile &Ini;
    std::vector<std::string> &Alertas;

    void alerta(std::string_view secao, std::string_view chave, std::string_view valor, std::string_view motivo)
    {
        Alertas.push_back("Seção [" + std::string(secao) + "], chave \"" + std::string(chave) +
                          "\": " + std::string(motivo) + " \"" + std::string(valor) + "\".");
    }
    std::optional<std::string> valor(std::string_view secao, std::string_view chave) const
    {
        return Ini.Valor(secao, chave);
    }
    // The value of the first present key, "FIM" when none is.
    std::string primeiro(std::string_view secao, std::initializer_list<std::string_view> chaves) const
    {
        // The first key that exists ends the search even when its value is empty, so a filled key
        // later in the list is not seen behind an empty earlier one. primeiroDoc is the search
        // that passes over empty values.
        for (std::string_view c : chaves)
            if (auto v = valor(secao, c))
                return *v;
        return kFim;
    }
    // Presence test: the first present key holds a value other than empty or "FIM".
    bool tem(std::string_view secao, std::initializer_list<std::string_view> chaves) const
    {
        const std::string v = primeiro(secao, chaves);
        return !v.empty() && v != kFim;
    }
    // Each key is tested by itself. Calling tem with the whole list would stop at the first key
    // present, and an empty one would hide the others.
    bool algum(std::string_view secao, std::initializer_list<std::string_view> chaves) const
    {
        return std::any_of(chaves.begin(), chaves.end(), [&](std::string_view c) { return tem(secao, {c}); });
    }
    // Only the existence of the first section is tested. When neither exists the second name is
    // returned, and lookups in it simply find nothing.
    std::string escolher(std::string_view principal, std::string_view outra) const
    {
        return std::string(Ini.SectionExists(principal) ? principal : outra);
    }
};

// ----- field tables ----------------------------------------------------------------------------------------------

// One row: the key written ("" = not written), the keys read in order of precedence (none = not read), the
// reader's default as text (nullptr = the field keeps its value), and the conversions of the field's kind.
template <class T>
struct TCampo
{
    // This view and those in Lidos do not own their text, so the names given to a row must outlive
    // the table.
    std::string_view Gravado;
    std::vector<std::string_view> Lidos;
    // The default goes through De just like a text from the file, so it has to be written in the
    // form that De reads.
    std::optional<std::string> Padrao;
    bool SoNaoVazio = false; // an empty value counts as absent
    bool SoInteiro = false;  // a value that is no whole number counts as absent
    bool SoSeTiver = false;  // written only when its value is not empty
    std::function<std::string(const T &)> Para;
    // false: the text is no value of the field's kind (the motive goes to the string)
    std::function<bool(T &, std::string_view, std::string &)> De;
};

using Chaves = std::initializer_list<std::string_view>;

// Factories for the rows of T. Each captures a member pointer in the two conversions, so one row
// serves whatever T object is passed to gravar or ler, and a static table holds no reference to a
// document.
template <class T>
struct C
{
    static TCampo<T> linha(std::string_view g, Chaves l, const char *padrao)
    {
        TCampo<T> c;
        c.Gravado = g;
        c.Lidos.assign(l.begin(), l.end());
        // A null default leaves Padrao unset and the member keeps its value when no key is found.
        // An empty string is a default of its own and clears a text member.
        if (padrao)
            c.Padrao = padrao;
        return c;
    }
    static TCampo<T> texto(std::string T::*m, std::string_view g, Chaves l, const char *padrao = "")
    {
        TCampo<T> c = linha(g, l, padrao);
        // escapar and desescapar must stay paired: a line break written raw would split the value
        // over two INI lines, and the second one would be lost or taken for another key.
        c.Para = [m](const T &o) { return escapar(o.*m); };
        c.De = [m](T &o, std::string_view v, std::string &) {
            o.*m = desescapar(v);
            return true;
        };
        return c;
    }
    // Written under its own name and read from it alone.
    static TCampo<T> texto(std::string T::*m, std::string_view nome) { return texto(m, nome, {nome}); }
    static TCampo<T> textoSeNaoVazio(std::string T::*m, std::string_view g, Chaves l)
    {
        TCampo<T> c = texto(m, g, l, nullptr);
        // With the null default passed above, neither a missing key nor an empty one touches the
        // member.
        c.SoNaoVazio = true;
        return c;
    }
    // The member may belong to a base class B of the row's type T, which a pointer typed on T
    // alone would not accept in template deduction.
    template <class B, std::integral I>
    static TCampo<T> inteiro(I B::*m, std::string_view g, Chaves l, const char *padrao = "0")
    {
        TCampo<T> c = linha(g, l, padrao);
        // Lets ler pass over a key whose text is no whole number and try the next one, where the
        // other kinds stop at the first key present.
        c.SoInteiro = true;
        c.Para = [m](const T &o) { return std::to_string(o.*m); };
        c.De = [m](T &o, std::string_view v, std::string &motivo) {
            const auto n = lerInteiro(v);
            if (!n)
                motivo = "número inteiro inválido";
            else
                o.*m = I(*n);
            return bool(n);
        };
        return c;
    }
    template <class B, std::integral I>
    static TCampo<T> inteiro(I B::*m, std::string_view nome)
    {
        return inteiro(m, nome, {nome});
    }
    // Currency (four decimals) or TDecimal (ten), each kept exactly as written.
    template <class N>
    requires std::same_as<N, Currency> || std::same_as<N, TDecimal>
    static TCampo<T> decimal(N T::*m, std::string_view g, Chaves l, const char *padrao = "0")
    {
        TCampo<T> c = linha(g, l, padrao);
        c.Para = [m](const T &o) { return decimalTexto(o.*m); };
        c.De = [m](T &o, std::string_view v, std::string &motivo) {
            const auto s = normalizarDecimal(v);
            const auto n = s ? N::tryFromText(*s) : std::nullopt;
            if (!n)
            {
                motivo = "número decimal inválido";
                return false;
            }
            // The member is assigned only after the conversion succeeds, so a refused text leaves
            // the earlier value until ler applies the row's default.
            o.*m = *n;
            return true;
        };
        return c;
    }
    template <class N>
    static TCampo<T> decimal(N T::*m, std::string_view nome)
    {
        return decimal(m, nome, {nome});
    }
    static TCampo<T> flutuante(double T::*m, std::string_view g, Chaves l, const char *padrao = "0")
    {
        TCampo<T> c = linha(g, l, padrao);
        c.Para = [m](const T &o) { return flutuanteTexto(o.*m); };
        c.De = [m](T &o, std::string_view v, std::string &motivo) {
            const auto s = normalizarDecimal(v);
            char *fim = nullptr;
            const double d = s ? std::strtod(s->c_str(), &fim) : 0;
            // The test of s comes first because fim is still null when there was no text to
            // convert. "1x" fails on the character left over, and "inf", "nan" or an overflow fail
            // on std::isfinite.
            if (!s || *fim != '\0' || !std::isfinite(d))
            {
                motivo = "número decimal inválido";
                return false;
            }
            o.*m = d;
            return true;
        };
        return c;
    }
    // Written as a date (soData) or a date-time; read as a date-time.
    static TCampo<T> data(TDateTime T::*m, std::string_view g, Chaves l, bool soData = false)
    {
        // "0" is what lerDataHora reads as the zero date, so a missing key clears the member.
        TCampo<T> c = linha(g, l, "0");
        c.Para = [m, soData](const T &o) { return soData ? DateToStr(o.*m) : dataHoraTexto(o.*m); };
        c.De = [m](T &o, std::string_view v, std::string &motivo) {
            const auto d = lerDataHora(v);
            if (!d)
                motivo = "data inválida (esperado dd/mm/aaaa hh:nn:ss)";
            else
                o.*m = *d;
            return bool(d);
        };
        return c;
    }
    static TCampo<T> data(TDateTime T::*m, std::string_view nome, bool soData = false)
    {
        return data(m, nome, {nome}, soData);
    }
    template <class E>
    static TCampo<T> codigo(E T::*m, std::string (*para)(E), E (*de)(bool &, std::string_view), std::string_view g,
                            Chaves l, const char *padrao)
    {
        TCampo<T> c = linha(g, l, padrao);
        c.Para = [m, para](const T &o) { return para(o.*m); };
        c.De = [m, para, de](T &o, std::string_view v, std::string &motivo) {
            bool ok = false;
            const std::string t = aparar(v);
            o.*m = de(ok, t); // a text that is no code gives the table's first member
            // The written text of a member outside the table (csosnVazio is written "0") reads back silently.
            ok = ok || para(o.*m) == t;
            // At this point the member already holds what de returned. ler then applies the row's
            // default; a row without one, such as the CST row of lerComCST, leaves that value in
            // place.
            if (!ok)
                motivo = "código desconhecido";
            return ok;
        };
        return c;
    }
    template <class E>
    static TCampo<T> codigo(E T::*m, std::string (*para)(E), E (*de)(bool &, std::string_view), std::string_view nome,
                            const char *padrao)
    {
        return codigo(m, para, de, nome, {nome}, padrao);
    }
    // A code of a group's rows (pcnNFeCampos.h), with the same reading as codigo.
    static TCampo<T> codigo(TCodigoGrupo<T> k, std::string_view g, Chaves l, const char *padrao)
    {
        TCampo<T> c = linha(g, l, padrao);
        c.Para = [k](const T &o) { return k.texto(o); };
        c.De = [k](T &o, std::string_view v, std::string &motivo) {
            const std::string t = aparar(v);
            // The second test accepts a code the reader does not know when the member's written
            // form equals the text, as in the codigo above.
            const bool ok = k.ler(o, t, true) || k.texto(o) == t;
            if (!ok)
                motivo = "código desconhecido";
            return ok;
        };
        return c;
    }
    // A tax situation code of a group's rows: one that no table knows is kept as read when it is a number (and
    // reported), and written back as read (the row's text), as the XML does.
    static TCampo<T> codigoTributario(TCodigoGrupo<T> k, void (*lido)(T &, int), std::string_view g, Chaves l,
                                      const char *padrao)
    {
        TCampo<T> c = codigo(k, g, l, padrao);
        // The capture copies the existing conversion before the assignment replaces it; capturing
        // c itself would make the new conversion call itself.
        c.De = [conhecido = c.De, lido](T &o, std::string_view v, std::string &motivo) {
            if (conhecido(o, v, motivo))
                return true;
            const std::string t = aparar(v);
            // An unknown "123" goes to lido as the number 123 and the function succeeds with
            // motivo still set, so ler keeps the value and raises an alert. "1A" or a text of more
            // than four characters is refused and the default applies.
            if (!StrIsNumber(t) || t.size() > 4)
                return false;
            lido(o, StrToIntDef(t, 0));
            return true; // kept, and still reported through motivo
        };
        return c;
    }
};

template <class T>
using Tabela = std::vector<TCampo<T>>;

template <class T>
void gravar(TZOVaIniFile &ini, std::string_view secao, const T &o, const Tabela<T> &t)
{
    // Rows are written in table order. A row with no written key is skipped before its conversion
    // runs, and an empty value is still written as "key=" unless the row sets SoSeTiver.
    for (const TCampo<T> &c : t)
        if (!c.Gravado.empty())
            if (const std::string v = c.Para(o); !c.SoSeTiver || !v.empty())
                ini.WriteString(secao, c.Gravado, v);
}

template <class T>
void ler(TLeitura &l, std::string_view secao, T &o, const Tabela<T> &t)
{
    for (const TCampo<T> &c : t)
    {
        bool lido = false;
        // The first usable key decides. For the keys "CidadeCod" and "cMunFG" of a whole number,
        // "CidadeCod=abc" raises an alert and the search goes on, so "cMunFG=123" gives 123. With
        // neither usable the default is applied, if the row has one.
        for (std::string_view chave : c.Lidos)
        {
            const auto v = l.valor(secao, chave);
            if (!v || (c.SoNaoVazio && v->empty()) || (c.SoInteiro && !lerInteiro(*v)))
            {
                // A blank value is passed over silently; the alert is for a text that is there and
                // does not read.
                if (v && c.SoInteiro && !aparar(*v).empty() && !lerInteiro(*v))
                    l.alerta(secao, chave, *v, "número inteiro inválido");
                continue;
            }
            std::string motivo;
            lido = true;
            // De may succeed and still give a motive, which marks a value that was kept but is
            // unknown.
            if (c.De(o, *v, motivo))
            {
                if (!motivo.empty()) // read and kept, but worth a word
                    l.alerta(secao, chave, *v, motivo);
                break;
            }
            if (!aparar(*v).empty())
                l.alerta(secao, chave, *v, motivo);
            // A refused text ends the search, so later keys are not tried, and clearing the flag
            // sends the row to its default.
            lido = false;
            break;
        }
        // A row with no keys to read is for writing only. Giving it the default would overwrite a
        // member that another row or section has filled.
        if (!lido && c.Padrao && !c.Lidos.empty())
        {
            std::string motivo;
            c.De(o, *c.Padrao, motivo);
        }
    }
}

// The fixed width keeps joined numbers unambiguous: entry 7 of item 12 is "012007". lerLista
// counts up to 999, the highest number this width holds.
std::string numero(int n)
{
    char b[8];
    std::snprintf(b, sizeof b, "%03d", n % 1000);
    return b;
}

// ----- the sections' tables --------------------------------------------------------------------------------------

// The departure time of 2.00, read and never written; the identification's other keys come from its rows.
const Tabela<TIde> &tIdeHora()
{
    static const Tabela<TIde> t = {C<TIde>::data(&TIde::hSaiEnt, "", Chaves{"hSaiEnt"})};
    return t;
}

// The environment and the emission type default to the engine's settings; the writer writes them after tpImp.
Tabela<TIde> tIdeConf(const TConfIniNFe &conf)
{
    using F = C<TIde>;
    // The defaults depend on the settings, so this table is built on each call instead of being
    // static. The two strings must live until the rows are built; Padrao then keeps its own copy.
    const std::string amb = TpAmbToStr(conf.Ambiente);
    const std::string emis = TpEmisToStr(conf.FormaEmissao);
    return {F::codigo(&TIde::tpAmb, TpAmbToStr, StrToTpAmb, "tpAmb", amb.c_str()),
            F::codigo(&TIde::tpEmis, TpEmisToStr, StrToTpEmis, "tpemis", {"tpEmis"}, emis.c_str())};
}

const Tabela<TDetCollectionItem> &tDet()
{
    using F = C<TDetCollectionItem>;
    static const Tabela<TDetCollectionItem> t = {
        F::texto(&TDetCollectionItem::infAdProd, "infAdProd"),
    };
    return t;
}

// The returned-goods values: in the item's section, and again in [impostoDevol] (which wins on reading).
const Tabela<TDetCollectionItem> &tDevol()
{
    using F = C<TDetCollectionItem>;
    static const Tabela<TDetCollectionItem> t = {
        F::decimal(&TDetCollectionItem::pDevol, "pDevol"),
        F::decimal(&TDetCollectionItem::vIPIDevol, "vIPIDevol"),
    };
    return t;
}

// The codes and texts of the group, then its amounts and percentages, from the group's rows (pcnNFeICMS.h), each
// read from its older descriptive key first; built again only for code rows a test has put in place.
Tabela<TICMS> montaICMS()
{
    using F = C<TICMS>;
    Tabela<TICMS> r;
    for (const TCodigoICMS &k : CodigosICMS())
    {
        // The descriptive key first, where the row has one.
        const auto campo = [&](auto &&...chaves) {
            // A row with a text member is plain text and needs no conversion functions. The
            // remaining rows use the row's own texto and ler.
            if (k.membroTexto)
                return F::texto(k.membroTexto, k.tag, {chaves...}, k.padraoINI);
            const TCodigoGrupo<TICMS> codigo = {k.texto, k.ler};
            // lcCodigo refuses an unknown code; the other readings go through codigoTributario,
            // which keeps an unknown numeric one and reports it.
            return k.leitura == lcCodigo ? F::codigo(codigo, k.tag, {chaves...}, k.padraoINI)
                                         : F::codigoTributario(codigo, k.lido, k.tag, {chaves...}, k.padraoINI);
        };
        r.push_back(k.chaveINI.empty() ? campo(k.tag) : campo(k.chaveINI, k.tag));
    }
    for (const TValorICMS &v : ValoresICMS())
        r.push_back(v.chaveINI.empty() ? F::decimal(v.membro, v.tag)
                                       : F::decimal(v.membro, v.tag, {v.chaveINI, v.tag}));
    return r;
}

const Tabela<TICMS> &tICMS()
{
    static const Tabela<TICMS> t = montaICMS();
    // The static table is complete for the standard rows and costs nothing after the first call.
    // While other rows are in place it is left alone and each call builds a table from the current
    // ones.
    if (!CodigosICMSTrocados())
        return t;
    static Tabela<TICMS> trocada;
    // One static receives each rebuilt table, so a reference taken from an earlier call shows the
    // new rows as well.
    trocada = montaICMS();
    return trocada;
}

// The rows of a group of amounts (pcnNFeCampos.h), each written under its element (or the key the row names) and
// read from the older key before it; built again only for rows a test has put in place.
template <class G>
Tabela<G> tValores(std::span<const TValorGrupo<G>> valores)
{
    using F = C<G>;
    Tabela<G> t;
    // Iterators are used so that the test below can look at the rows before the current one: the
    // first row of a tag that takes part in the INI wins.
    for (auto v = valores.begin(); v != valores.end(); ++v)
    {
        // An element whose size changed between layouts has a row for each: one key.
        if (std::any_of(valores.begin(), v,
                        [&](const TValorGrupo<G> &a) { return a.tag == v->tag && a.modoINI != miNenhum; }))
            continue;
        // A row marked miNenhum, or one without a member of a known kind, produces no field.
        if (v->modoINI == miNenhum || TipoValor(*v) == tgNenhum)
            continue;
        const std::string_view gravada = v->chaveGravadaINI.empty() ? v->tag : v->chaveGravadaINI;
        std::vector<std::string_view> lidas;
        // Collects the keys in the order of the calls, which is their order of precedence in ler;
        // empty and repeated names are dropped.
        auto ler = [&](std::string_view k) {
            if (!k.empty() && std::find(lidas.begin(), lidas.end(), k) == lidas.end())
                lidas.push_back(k);
        };
        // With older key A, written key B and tag C the order is A, B, C. With gravadaPorUltimoINI
        // an empty name takes the place of B, which is added after the CPF keys: A, C, CPF keys,
        // B. With iniSoGravada only B passes this loop.
        for (std::string_view k : {v->chaveINI, v->gravadaPorUltimoINI ? std::string_view() : gravada, v->tag})
            if (!v->iniSoGravada || k == gravada)
                ler(k);
        // Splits the comma list: "A,B" adds A, then B. After the last name k becomes empty and the
        // loop ends.
        for (std::string_view k = v->chavesCPFINI; !k.empty();)
        {
            const size_t virgula = k.find(',');
            ler(k.substr(0, virgula));
            k = virgula == std::string_view::npos ? std::string_view() : k.substr(virgula + 1);
        }
        // Adds the written key when the loop above put it off; otherwise it is already in the list
        // and is not repeated.
        ler(gravada);
        // A key the INI lacks leaves the member when the row says so.
        const char *padrao = v->modoINI == miSeNaoVazio || v->semPadraoINI ? nullptr : v->padraoINI;
        // For texts and numbers a null padrao alone means the default of the kind, "" or "0". This
        // flag is what asks for no default, so the member keeps its value.
        const bool semPadrao = v->semPadraoINI;
        // The cases choose the conversions and the default and pass an empty list of keys; the
        // keys are filled in after the switch, once for all kinds.
        switch (TipoValor(*v))
        {
        case tgTexto:
            t.push_back(v->modoINI == miSeNaoVazio ? F::textoSeNaoVazio(v->texto, gravada, {})
                                                   : F::texto(v->texto, gravada, {},
                                                              semPadrao ? nullptr
                                                              : padrao  ? padrao
                                                                        : ""));
            break;
        case tgInteiro:
        {
            const char *p = semPadrao ? nullptr : padrao ? padrao : "0";
            // The row points either to an int-sized member or to a 64-bit one, and the pointer
            // that is set picks the factory.
            t.push_back(v->inteiro ? F::inteiro(v->inteiro, gravada, {}, p) : F::inteiro(v->inteiro64, gravada, {}, p));
            break;
        }
        case tgCodigo: t.push_back(F::codigo(v->codigo, gravada, {}, padrao ? padrao : "")); break;
        // The last argument asks for the date alone. A date member gets it unless the row says
        // iniComHora, and a date-time member only under miDataSo.
        case tgData: t.push_back(F::data(v->data, gravada, {}, !v->iniComHora)); break;
        case tgDataHora: t.push_back(F::data(v->dataHora, gravada, {}, v->modoINI == miDataSo)); break;
        case tgDecimal:
            t.push_back(F::decimal(v->decimal, gravada, {}, semPadrao ? nullptr : padrao ? padrao : "0"));
            break;
        case tgMoeda:
            t.push_back(F::decimal(v->membro, gravada, {}, semPadrao ? nullptr : padrao ? padrao : "0"));
            break;
        case tgNenhum: break;
        }
        // Rows of kind tgNenhum were skipped earlier, so the switch has just added one and back()
        // is that row. The reference must not be used after the push_back of the offset below,
        // which may move the vector's storage.
        TCampo<G> &c = t.back();
        // A row that is only written loses its keys, so ler neither reads it nor gives it a
        // default.
        c.Lidos = v->modoINI == miSoGravado ? std::vector<std::string_view>{} : lidas;
        // An empty written key makes gravar pass over the row while its reading keys stay.
        if (v->modoINI == miSoLido)
            c.Gravado = {};
        c.SoSeTiver = v->modoINI == miSeTiver;
        // The offset read with a date-time ("-03:00"), under a key of its own.
        if (v->fuso && !v->chaveFusoINI.empty())
            t.push_back(F::texto(v->fuso, v->chaveFusoINI));
    }
    return t;
}

template <class G>
const Tabela<G> &tValores()
{
    static const Tabela<G> padrao = tValores(ValoresGrupoPadrao<G>());
    static Tabela<G> trocada;
    static int troca = 0;
    // Comparing the addresses tells whether the standard rows are in force, without comparing the
    // rows themselves.
    if (ValoresGrupo<G>().data() == ValoresGrupoPadrao<G>().data())
        return padrao;
    // The exchange counter shows whether the cached table still matches the rows. The test for
    // empty covers the first call, when troca is still 0.
    if (trocada.empty() || troca != TrocasValoresGrupo())
        trocada = tValores(ValoresGrupo<G>()), troca = TrocasValoresGrupo();
    return trocada;
}

// The rows of a group whose keys come and go with the layout (the batch of a medicine before 4.00): those of the
// version written, the others read only.
template <class G>
const Tabela<G> &tValoresNaVersao(double versao)
{
    // A deque keeps references to its elements valid when one is added at the end, so a table
    // returned for one version survives the building of another. An exchange of rows clears it and
    // ends those references.
    static std::deque<std::pair<double, Tabela<G>>> feitas;
    static int troca = 0;
    if (troca != TrocasValoresGrupo())
        feitas.clear(), troca = TrocasValoresGrupo();
    // The doubles are compared exactly, which works for a version passed on unchanged. A slightly
    // different number would build one more table and not give a wrong one.
    for (const auto &[v, t] : feitas)
        if (v == versao)
            return t;
    // The change below is made on a copy, because the shared rows also serve the other versions
    // and the reader.
    std::vector<TValorGrupo<G>> linhas(ValoresGrupo<G>().begin(), ValoresGrupo<G>().end());
    for (TValorGrupo<G> &l : linhas)
        if (!NaVersao(l, versao) && l.modoINI == miLidoGravado)
            l.modoINI = miSoLido;
    feitas.emplace_back(versao, tValores(std::span<const TValorGrupo<G>>(linhas)));
    return feitas.back().second;
}

// An import declaration: the older files put the exporter before the elements of 3.00.
const Tabela<TDICollectionItem> &tDI()
{
    static Tabela<TDICollectionItem> t;
    static int troca = -1;
    if (troca != TrocasValoresGrupo())
    {
        std::vector<TValorDI> linhas(ValoresGrupo<TDICollectionItem>().begin(),
                                     ValoresGrupo<TDICollectionItem>().end());
        // The partition must be stable: rows a, b, c where only b has a desde other than 0 come
        // out as a, c, b, with the order inside both parts kept.
        std::stable_partition(linhas.begin(), linhas.end(), [](const TValorDI &l) { return l.desde == 0; });
        t = tValores(std::span<const TValorDI>(linhas));
        troca = TrocasValoresGrupo();
    }
    return t;
}

// The IPI without its CST (read first and alone): its framing and the amounts of its taxed group, by its rows.
const Tabela<TIPI> &tIPI()
{
    return tValores<TIPI>();
}

// PIS and COFINS share their layout: the written keys depend on the CST (tax on the base, on the quantity, both),
// each set the rows of its form.
template <class T>
struct TContribuicao
{
    Tabela<T> Base, Quantidade, Todos;
};

template <class T>
TContribuicao<T> contribuicao(std::span<const TValorGrupo<T>> valores)
{
    const auto da = [&](unsigned situacao) {
        std::vector<TValorGrupo<T>> v;
        std::copy_if(valores.begin(), valores.end(), std::back_inserter(v),
                     [&](const TValorGrupo<T> &c) { return (c.situacoes & situacao) != 0; });
        return tValores(std::span<const TValorGrupo<T>>(v));
    };
    return {da(svAliquota), da(svQuantidade), da(svAliquota | svQuantidade)};
}

template <class T>
const TContribuicao<T> &tContribuicao()
{
    static const TContribuicao<T> padrao = contribuicao(ValoresGrupoPadrao<T>());
    static TContribuicao<T> trocada;
    static int troca = -1;
    // Same scheme as tValores: one table for the standard rows and one cached for exchanged rows,
    // rebuilt when the counter moves.
    if (ValoresGrupo<T>().data() == ValoresGrupoPadrao<T>().data())
        return padrao;
    if (troca != TrocasValoresGrupo())
        trocada = contribuicao(ValoresGrupo<T>()), troca = TrocasValoresGrupo();
    return trocada;
}

const TContribuicao<TPIS> &tPIS()
{
    return tContribuicao<TPIS>();
}
const TContribuicao<TCOFINS> &tCOFINS()
{
    return tContribuicao<TCOFINS>();
}
const Tabela<TPISST> &tPISST()
{
    return tValores<TPISST>();
}
const Tabela<TCOFINSST> &tCOFINSST()
{
    return tValores<TCOFINSST>();
}

// The product by its rows, run after run in the order the INI has always written them.
Tabela<TProd> tProd(std::span<const TValorProd> valores)
{
    Tabela<TProd> t;
    // Builds the fields of one part and appends them. tValores sees a single part at a time, so
    // its check for repeated tags works inside that part.
    const auto daParte = [&](int parte) {
        std::vector<TValorProd> v;
        std::copy_if(valores.begin(), valores.end(), std::back_inserter(v),
                     [&](const TValorProd &c) { return c.parte == parte; });
        for (TCampo<TProd> &c : tValores(std::span<const TValorProd>(v)))
            t.push_back(std::move(c));
    };
    // This order is the order of the product's lines in the written text, while reading goes by
    // key and does not depend on it. A row whose parte is not listed here would be neither written
    // nor read.
    daParte(3);
    daParte(7);
    daParte(8);
    daParte(4);
    daParte(9);
    daParte(6);
    daParte(1);
    daParte(0);
    daParte(2);
    daParte(5);
    return t;
}

const Tabela<TProd> &tProd()
{
    static const Tabela<TProd> padrao = tProd(ValoresGrupoPadrao<TProd>());
    static Tabela<TProd> trocada;
    static int troca = -1;
    if (ValoresGrupo<TProd>().data() == ValoresGrupoPadrao<TProd>().data())
        return padrao;
    if (troca != TrocasValoresGrupo())
        trocada = tProd(ValoresGrupo<TProd>()), troca = TrocasValoresGrupo();
    return trocada;
}

const Tabela<TISSQNtot> &tISSQNtot()
{
    return tValores<TISSQNtot>();
}

// The service totals that an older [Total] key gives; it wins over the [ISSQNtot] key. Read only.
const Tabela<TISSQNtot> &tISSQNtotEmTotal()
{
    using F = C<TISSQNtot>;
    using T = TISSQNtot;
    // An empty written key keeps these rows out of the output, and the null default leaves a
    // member alone when the older key is missing. The values already read from [ISSQNtot] thus
    // survive a [Total] without these keys.
    static const Tabela<T> t = {
        F::decimal(&T::vServ, "", {"ValorServicos"}, nullptr), F::decimal(&T::vBC, "", {"ValorBaseISS"}, nullptr),
        F::decimal(&T::vISS, "", {"ValorISSQN"}, nullptr), F::decimal(&T::vPIS, "", {"ValorPISISS"}, nullptr),
        F::decimal(&T::vCOFINS, "", {"ValorCONFINSISS"}, nullptr)};
    return t;
}

// The transport's rows of part 0 (its freight mode, before the carrier's keys) or of the later parts (the wagon and
// the barge, after the vehicle's).
Tabela<TTransp> tTranspDe(std::span<const TValorTransp> linhas, bool fim)
{
    std::vector<TValorTransp> parte;
    std::copy_if(linhas.begin(), linhas.end(), std::back_inserter(parte),
                 [&](const TValorTransp &v) { return (v.parte > 0) == fim; });
    return tValores<TTransp>(std::span<const TValorTransp>(parte));
}
const Tabela<TTransp> &tTranspParte(bool fim)
{
    // The bool serves as index: 0 holds the rows of part 0 and 1 those of the later parts.
    static const Tabela<TTransp> padrao[2] = {tTranspDe(ValoresGrupoPadrao<TTransp>(), false),
                                              tTranspDe(ValoresGrupoPadrao<TTransp>(), true)};
    if (ValoresGrupo<TTransp>().data() == ValoresGrupoPadrao<TTransp>().data())
        return padrao[fim];
    static Tabela<TTransp> trocada[2];
    // Each half has its own counter because the halves are rebuilt separately, when asked for. A
    // shared one would mark both as current after only one was rebuilt.
    static int troca[2] = {-1, -1};
    if (troca[fim] != TrocasValoresGrupo())
        trocada[fim] = tTranspDe(ValoresGrupo<TTransp>(), fim), troca[fim] = TrocasValoresGrupo();
    return trocada[fim];
}
const Tabela<TTransp> &tTransp()
{
    return tTranspParte(false);
}
const Tabela<TTransp> &tTranspFim()
{
    return tTranspParte(true);
}

const Tabela<TTransporta> &tTransporta()
{
    return tValores<TTransporta>();
}

const Tabela<TretTransp> &tRetTransp()
{
    return tValores<TretTransp>();
}

const Tabela<TveicTransp> &tVeicTransp()
{
    return tValores<TveicTransp>();
}

const Tabela<TreboqueCollectionItem> &tReboque()
{
    return tValores<TreboqueCollectionItem>();
}

template <class T>
const Tabela<T> &tObservacao()
{
    using F = C<T>;
    // Written under the element's name and read first from the older one, so files with either
    // spelling load.
    static const Tabela<T> t = {F::texto(&T::xCampo, "xCampo", {"Campo", "xCampo"}),
                                F::texto(&T::xTexto, "xTexto", {"Texto", "xTexto"})};
    return t;
}

const Tabela<TForDiaCollectionItem> &tForDia()
{
    using F = C<TForDiaCollectionItem>;
    static const Tabela<TForDiaCollectionItem> t = {F::inteiro(&TForDiaCollectionItem::dia, "dia"),
                                                    F::decimal(&TForDiaCollectionItem::qtde, "qtde")};
    return t;
}

const Tabela<TProcNFe> &tProcNFe()
{
    using F = C<TProcNFe>;
    using P = TProcNFe;
    // The lists of keys to read are empty, which makes this table write-only; LerArqIni does not
    // use it, so the protocol data are not loaded from an INI.
    static const Tabela<P> t = {F::codigo(&P::tpAmb, TpAmbToStr, StrToTpAmb, "tpAmb", {}, ""),
                                F::texto(&P::verAplic, "verAplic", {}),
                                F::texto(&P::chNFe, "chNFe", {}),
                                F::data(&P::dhRecbto, "dhRecbto", {}),
                                F::texto(&P::nProt, "nProt", {}),
                                F::texto(&P::digVal, "digVal", {}),
                                F::inteiro(&P::cStat, "cStat", {}),
                                F::texto(&P::xMotivo, "xMotivo", {})};
    return t;
}

const Tabela<TinfRespTec> &tRespTec()
{
    using F = C<TinfRespTec>;
    using R = TinfRespTec;
    static const Tabela<R> t = {F::texto(&R::CNPJ, "CNPJ"), F::texto(&R::xContato, "xContato"),
                                F::texto(&R::email, "email"), F::texto(&R::fone, "fone")};
    return t;
}
} // namespace

// ----- writing ---------------------------------------------------------------------------------------------------

namespace
{
// One section per entry of a list, numbered from 1 after the prefix; the entries up to the first that fails
// `escreve` (when given).
template <class L, class T, class F = std::nullptr_t>
void gravarLista(TZOVaIniFile &ini, const std::string &prefixo, const L &lista, const Tabela<T> &t, F escreve = nullptr)
{
    for (size_t i = 0; i < lista.Count(); ++i)
    {
        // The compile-time test drops the call when no condition was given, as a nullptr_t cannot
        // be called. The loop stops at the first failing entry instead of skipping it, since the
        // reader ends a list at the first missing number.
        if constexpr (!std::is_same_v<F, std::nullptr_t>)
            if (!escreve(lista[i]))
                break;
        // The cast lets the table of a base type serve a list whose items derive from it.
        gravar(ini, prefixo + numero(int(i + 1)), static_cast<const T &>(lista[i]), t);
    }
}

// The rows of one key of a reference: a section holds one kind.
Tabela<TNFrefCollectionItem> tChave(std::string TNFrefCollectionItem::*chave)
{
    const std::vector<TValorNFref> linhas = LinhasDoTexto(chave);
    return tValores<TNFrefCollectionItem>(linhas);
}

void gravarReferencias(TZOVaIniFile &ini, const TNFrefCollection &refs)
{
    for (size_t i = 0; i < refs.Count(); ++i)
    {
        const TNFrefCollectionItem &r = refs[i];
        const std::string s = "NFRef" + numero(int(i + 1));
        auto w = [&](std::string_view k, const std::string &v) { ini.WriteString(s, k, v); };
        // The first filled member in this order names the kind, so an entry holding both refNFe
        // and refCTe is written as an NFe reference alone.
        if (!aparar(r.refNFe).empty())
        {
            w("Tipo", "NFe");
            gravar(ini, s, r, tChave(&TNFrefCollectionItem::refNFe));
        }
        else if (!aparar(r.RefNF.CNPJ).empty())
        {
            w("Tipo", "NF");
            gravar(ini, s, r.RefNF, tValores<TRefNF>());
        }
        else if (!aparar(r.RefNFP.CNPJCPF).empty())
        {
            w("Tipo", "NFP");
            gravar(ini, s, r.RefNFP, tValores<TRefNFP>());
        }
        else if (!aparar(r.refCTe).empty())
        {
            w("Tipo", "CTe");
            gravar(ini, s, r, tChave(&TNFrefCollectionItem::refCTe));
        }
        else if (!aparar(r.RefECF.nCOO).empty())
        {
            // Written under modelo as well; the rows write ModECF, which reads back.
            w("Tipo", "ECF");
            w("modelo", ECFModRefToStr(r.RefECF.modelo));
            gravar(ini, s, r.RefECF, tValores<TRefECF>());
        }
    }
}

// A pick-up or delivery place is written with its CNPJ or CPF.
template <class T>
void gravarLocal(TZOVaIniFile &ini, std::string_view secao, const T &o)
{
    if (o.CNPJCPF.empty())
        return;
    gravar(ini, secao, o, tValores<T>());
}

template <class T>
void gravarContribuicao(TZOVaIniFile &ini, const std::string &secao, const T &o, const TContribuicao<T> &t,
                        const std::string &cst)
{
    ini.WriteString(secao, "CST", cst);
    // For other codes, "04" for example, the CST is the only key of the section.
    if (cst == "01" || cst == "02")
        gravar(ini, secao, o, t.Base);
    else if (cst == "03")
        gravar(ini, secao, o, t.Quantidade);
    else if (cst == "99")
        gravar(ini, secao, o, t.Todos);
}

template <class G>
bool comValor(const G &grupo)
{
    // Only the rows of kind tgMoeda count, so a filled percentage alone does not cause the section
    // to be written.
    const auto v = ValoresGrupo<G>();
    return std::any_of(v.begin(), v.end(),
                       [&](const TValorGrupo<G> &c) { return TipoValor(c) == tgMoeda && Preenchido(c, grupo); });
}

void gravarItem(TZOVaIniFile &ini, const TDetCollectionItem &d, int n, double versao)
{
    // The section suffix is the position in the list, while nItem carries the item's own number.
    // Items numbered 5 and 6 go to Produto001 and Produto002 and get 5 and 6 back when read.
    const std::string i = numero(n);
    const TProd &p = d.Prod;
    const TImposto &im = d.Imposto;
    ini.WriteString("Produto" + i, "nItem", std::to_string(p.nItem));
    gravar(ini, "Produto" + i, d, tDet());
    gravar(ini, "Produto" + i, d, tDevol());
    gravar(ini, "Produto" + i, p, tProd());
    // The value belongs to the tax group but is kept in the product's section, where lerItem looks
    // for it.
    ini.WriteString("Produto" + i, "vTotTrib", decimalTexto(im.vTotTrib));

    // The loop ends at the first empty code, as the DI loop below ends at the first empty number.
    // An entry written after a gap would not be reached by the reader.
    for (size_t k = 0; k < p.NVE.Count() && !p.NVE[k].NVE.empty(); ++k)
        ini.WriteString("NVE" + i + numero(int(k + 1)), "NVE", p.NVE[k].NVE);
    gravarLista(ini, "Rastro" + i, p.rastro, tValores<TRastroCollectionItem>(),
                [](const auto &r) { return !r.nLote.empty(); });
    for (size_t k = 0; k < p.DI.Count() && !p.DI[k].nDi.empty(); ++k)
    {
        const TDICollectionItem &di = p.DI[k];
        const std::string s = "DI" + i + numero(int(k + 1));
        gravar(ini, s, di, tDI());
        // These keys depend on other members of the declaration, the means of transport and the
        // kind of intermediation. A table row has no place for such a condition, so they are
        // written by hand.
        if (di.tpViaTransp == tvMaritima)
            ini.WriteString(s, "vAFRMM", decimalTexto(di.vAFRMM));
        if (di.tpIntermedio != tiContaPropria)
        {
            ini.WriteString(s, "CNPJ", di.CNPJ);
            ini.WriteString(s, "UFTerceiro", di.UFTerceiro);
        }
        // The suffix joins item, declaration and addition: LADI001002003 is the third addition of
        // the second declaration of item 1. lerItem builds the same name from its loop counters.
        gravarLista(ini, "LADI" + i + numero(int(k + 1)), di.adi, tValores<TAdiCollectionItem>());
    }
    for (size_t k = 0; k < p.detExport.Count(); ++k)
        if (!p.detExport[k].nDraw.empty())
            gravar(ini, "detExport" + i + numero(int(k + 1)), p.detExport[k], tValores<TdetExportCollectionItem>());
    if (d.pDevol > 0)
        gravar(ini, "impostoDevol" + i, d, tDevol());
    if (!p.veicProd.chassi.empty())
        gravar(ini, "Veiculo" + i, p.veicProd, tValores<TveicProd>());
    gravarLista(ini, "Medicamento" + i, p.med, tValoresNaVersao<TmedCollectionItem>(versao));
    gravarLista(ini, "Arma" + i, p.arma, tValores<TarmaCollectionItem>());
    // The product code decides for the whole fuel block, as its key does in lerCombustivel. When
    // it is 0 the CIDE, encerrante and ICMS sections of the fuel are left out as well.
    if (p.comb.cProdANP > 0)
    {
        gravar(ini, "Combustivel" + i, p.comb, tValores<TComb>());
        gravar(ini, "CIDE" + i, p.comb.CIDE, tValores<TCIDE>());
        gravar(ini, "encerrante" + i, p.comb.encerrante, tValores<Tencerrante>());
        gravar(ini, "ICMSComb" + i, p.comb.ICMS, tValores<TICMSComb>());
        if (p.comb.ICMSInter.vBCICMSSTDest > 0)
            gravar(ini, "ICMSInter" + i, p.comb.ICMSInter, tValores<TICMSInter>());
        if (p.comb.ICMSCons.vBCICMSSTCons > 0)
            gravar(ini, "ICMSCons" + i, p.comb.ICMSCons, tValores<TICMSCons>());
    }
    gravar(ini, "ICMS" + i, im.ICMS, tICMS());
    gravar(ini, "ICMSUFDEST" + i, im.ICMSUFDest, tValores<TICMSUFDest>());
    const TIPI &ipi = im.IPI;
    // Any of the three amounts is enough, and framing code "999" has the section written even with
    // all of them at zero.
    if (ipi.vBC > 0 || ipi.qUnid > 0 || ipi.vIPI > 0 || ipi.cEnq == "999")
    {
        // The IPI table leaves out the CST, so it is written first by hand. Without this key
        // lerComCST would pass over the whole section when the text is read back.
        ini.WriteString("IPI" + i, "CST", CSTIPIToStr(ipi.CST));
        gravar(ini, "IPI" + i, ipi, tIPI());
    }
    if (im.II.vBc > 0)
        gravar(ini, "II" + i, im.II, tValores<TII>());
    gravarContribuicao(ini, "PIS" + i, im.PIS, tPIS(), CSTPISToStr(im.PIS.CST));
    // A substitution group by unit has no base: any amount of either form writes it.
    if (comValor(im.PISST))
        gravar(ini, "PISST" + i, im.PISST, tPISST());
    gravarContribuicao(ini, "COFINS" + i, im.COFINS, tCOFINS(), CSTCOFINSToStr(im.COFINS.CST));
    if (comValor(im.COFINSST))
        gravar(ini, "COFINSST" + i, im.COFINSST, tCOFINSST());
    // lerImpostos also asks for a base above zero, so both directions agree on when the group
    // exists.
    if (im.ISSQN.vBC > 0)
        gravar(ini, "ISSQN" + i, im.ISSQN, tValores<TISSQN>());
}

std::string prefixoModelo(const TConfIniNFe &conf)
{
    return ModeloDFToPrefixo(conf.ModeloDF);
}
} // namespace

std::string GerarNFeIni(const TNFe &NFe, const TConfIniNFe &Conf)
{
    // The key is checked before any section is built, so a document without a valid key of 44
    // characters ends in an exception and not in a partial text.
    const std::string chave = NFe.infNFe.Chave();
    if (chave.size() != 44 || !ValidarChave(chave))
        throw EZOVaNFeException(prefixoModelo(Conf) + " Inconsistente para gerar INI. Chave Inválida.");

    TZOVaIniFile ini;
    ini.WriteString("infNFe", "ID", NFe.infNFe.ID);
    // 4.0 is written as "4" and 3.1 as "3,1". LerArqIni looks for "versao" and finds this key
    // because case does not matter.
    ini.WriteString("infNFe", "Versao", flutuanteTexto(NFe.infNFe.GetVersao()));
    gravar(ini, "Identificacao", NFe.Ide, tValores<TIde>());
    // Conf supplies only the defaults for reading in this table. What is written here is the
    // document's own environment and emission type.
    gravar(ini, "Identificacao", NFe.Ide, tIdeConf(Conf));
    gravarReferencias(ini, NFe.Ide.NFref);
    gravar(ini, "Emitente", NFe.Emit, tValores<TEmit>());
    // The address shares the issuer's section. Both tables write into the same key space, so a key
    // name used by both would keep the value of the later write.
    gravar(ini, "Emitente", NFe.Emit.EnderEmit, tValores<TenderEmit>());
    if (!NFe.Avulsa.CNPJ.empty())
        gravar(ini, "Avulsa", NFe.Avulsa, tValores<TAvulsa>());
    gravar(ini, "Destinatario", NFe.Dest, tValores<TDest>());
    gravar(ini, "Destinatario", NFe.Dest.EnderDest, tValores<TenderDest>());
    gravarLocal(ini, "Retirada", NFe.Retirada);
    gravarLocal(ini, "Entrega", NFe.Entrega);
    for (size_t k = 0; k < NFe.autXML.Count(); ++k)
        gravar(ini, "autXML" + numero(int(k + 1)), NFe.autXML[k], tValores<TautXMLCollectionItem>());
    for (size_t k = 0; k < NFe.Det.Count(); ++k)
        gravarItem(ini, NFe.Det[k], int(k + 1), NFe.infNFe.GetVersao());

    gravar(ini, "Total", NFe.Total.ICMSTot, tValores<TICMSTot>());
    gravar(ini, "ISSQNtot", NFe.Total.ISSQNtot, tISSQNtot());
    gravar(ini, "retTrib", NFe.Total.retTrib, tValores<TretTrib>());
    const TTransp &tr = NFe.Transp;
    // Five tables fill one section, and their sequence sets the order of its lines: freight mode,
    // carrier, withheld tax, vehicle, then the wagon and the barge.
    gravar(ini, "Transportador", tr, tTransp());
    gravar(ini, "Transportador", tr.Transporta, tTransporta());
    gravar(ini, "Transportador", tr.retTransp, tRetTransp());
    gravar(ini, "Transportador", tr.veicTransp, tVeicTransp());
    gravar(ini, "Transportador", tr, tTranspFim());
    gravarLista(ini, "Reboque", tr.Reboque, tReboque());
    for (size_t v = 0; v < tr.Vol.Count(); ++v)
    {
        gravar(ini, "Volume" + numero(int(v + 1)), tr.Vol[v], tValores<TVolCollectionItem>());
        // The suffix joins volume and seal, so Lacre002001 is the first seal of the second volume.
        for (size_t k = 0; k < tr.Vol[v].Lacres.Count(); ++k)
            gravar(ini, "Lacre" + numero(int(v + 1)) + numero(int(k + 1)), tr.Vol[v].Lacres[k],
                   tValores<TLacresCollectionItem>());
    }
    gravar(ini, "Fatura", NFe.Cobr.Fat, tValores<TFat>());
    gravarLista(ini, "Duplicata", NFe.Cobr.Dup, tValores<TDupCollectionItem>());
    gravarLista(ini, "pag", NFe.pag, tValores<TpagCollectionItem>());
    // The change belongs to the payment list as a whole and not to an entry, so it goes into the
    // section of the last payment: pag003 when there are three. It follows gravarLista so that the
    // key joins the lines already written there.
    if (NFe.pag.Count() > 0)
        ini.WriteString("pag" + numero(int(NFe.pag.Count())), "vTroco", decimalTexto(NFe.pag.vTroco));
    gravar(ini, "DadosAdicionais", NFe.InfAdic, tValores<TInfAdic>());
    // The free remarks go to InfAdic001 and on, a numbered name apart from [DadosAdicionais]. The
    // reader accepts it as the second choice after obsCont001.
    gravarLista(ini, "InfAdic", NFe.InfAdic.obsCont, tObservacao<TobsContCollectionItem>());
    gravarLista(ini, "ObsFisco", NFe.InfAdic.obsFisco, tObservacao<TobsFiscoCollectionItem>());
    gravarLista(ini, "procRef", NFe.InfAdic.procRef, tValores<TprocRefCollectionItem>());
    if (!NFe.exporta.UFembarq.empty() || !NFe.exporta.UFSaidaPais.empty())
        gravar(ini, "Exporta", NFe.exporta, tValores<TExporta>());
    if (!NFe.compra.xNEmp.empty() || !NFe.compra.xPed.empty() || !NFe.compra.xCont.empty())
        gravar(ini, "Compra", NFe.compra, tValores<TCompra>());
    gravar(ini, "cana", NFe.cana, tValores<TCana>());
    gravarLista(ini, "forDia", NFe.cana.fordia, tForDia());
    gravarLista(ini, "deduc", NFe.cana.deduc, tValores<TDeducCollectionItem>());
    if (!NFe.infIntermed.CNPJ.empty() || !NFe.infIntermed.idCadIntTran.empty())
        gravar(ini, "infIntermed", NFe.infIntermed, tValores<TinfIntermed>());
    const TinfRespTec &rt = NFe.infRespTec;
    if (!rt.CNPJ.empty() || !rt.xContato.empty() || !rt.email.empty() || !rt.fone.empty())
        gravar(ini, "infRespTec", rt, tRespTec());
    gravar(ini, "procNFe", NFe.procNFe, tProcNFe());

    std::string texto;
    // Leaves out the empty strings that close the sections in Linhas, so the result has no blank
    // lines. Each line ends in CRLF, whose carriage return SetText trims when the text is read.
    for (const std::string &l : ini.Linhas())
        if (!l.empty())
            texto += l + "\r\n";
    return texto;
}

// ----- reading ---------------------------------------------------------------------------------------------------

namespace
{
// Entries 1, 2, ... while `presente(n)` gives the section of entry n; `lerEntrada` fills the new entry.
template <class L, class P, class R>
void lerLista(L &lista, P presente, R lerEntrada)
{
    // The numbering must have no gaps: when entries 1, 2 and 4 exist, the reading ends at 3 and 4
    // is not loaded. 999 is the last number that fits the three digits of numero.
    for (int n = 1; n <= 999; ++n)
    {
        const std::optional<std::string> s = presente(n);
        if (!s)
            break;
        // The entry is created only after its section proved present, so the list does not end
        // with an empty one.
        lerEntrada(lista.New(), *s, n);
    }
}

// A list whose entry exists while one key holds a value other than empty or "FIM".
template <class L, class T>
void lerListaSimples(TLeitura &l, L &lista, const std::string &principal, const std::string &outra, Chaves presenca,
                     const Tabela<T> &t)
{
    lerLista(
        lista,
        [&](int n) -> std::optional<std::string> {
            // The name is chosen anew for each entry, so a list may go from Duplicata001 to
            // dup002.
            const std::string s = l.escolher(principal + numero(n), outra + numero(n));
            return l.tem(s, presenca) ? std::optional(s) : std::nullopt;
        },
        [&](auto &e, const std::string &s, int) { ler(l, s, static_cast<T &>(e), t); });
}

void lerReferencias(TLeitura &l, TNFrefCollection &refs)
{
    lerLista(
        refs,
        [&](int n) -> std::optional<std::string> {
            const std::string s = "NFRef" + numero(n);
            // Without a Tipo one of the identifying keys is enough, and each is tested separately
            // so that an empty one does not hide another.
            return l.tem(s, {"Tipo"}) || l.algum(s, {"refNFe", "refCTe", "nECF", "IE", "CNPJ"}) ? std::optional(s)
                                                                                                : std::nullopt;
        },
        [&](TNFrefCollectionItem &r, const std::string &s, int) {
            std::string tipo;
            // A stated Tipo wins. Otherwise the keys decide in this order: a section with IE and
            // CNPJ is a producer's note (NFP), and one with CNPJ but none of the keys tested
            // before is an NF.
            if (l.tem(s, {"Tipo"}))
                tipo = l.primeiro(s, {"Tipo"});
            else
                tipo = l.tem(s, {"refNFe"})   ? "NFE"
                       : l.tem(s, {"refCTe"}) ? "CTE"
                       : l.tem(s, {"nECF"})   ? "ECF"
                       : l.tem(s, {"IE"})     ? "NFP"
                                              : "NF";
            // The writer puts "NFe" and "CTe"; in capitals they match the names compared below, as
            // do other spellings in files made elsewhere.
            for (char &c : tipo)
                c = char(std::toupper(static_cast<unsigned char>(c)));
            // Only the member of the kind found is filled. An unknown kind leaves the new entry
            // unfilled, raises an alert and does not end the list.
            if (tipo == "NFE")
                ler(l, s, r, tChave(&TNFrefCollectionItem::refNFe));
            else if (tipo == "CTE")
                ler(l, s, r, tChave(&TNFrefCollectionItem::refCTe));
            else if (tipo == "NF")
                ler(l, s, r.RefNF, tValores<TRefNF>());
            else if (tipo == "NFP")
                ler(l, s, r.RefNFP, tValores<TRefNFP>());
            else if (tipo == "ECF")
                ler(l, s, r.RefECF, tValores<TRefECF>());
            else
                l.Alertas.push_back("Seção [" + s + "]: tipo de referência desconhecido \"" + tipo + "\".");
        });
}

// The first of the keys of a CNPJ or CPF row (the table's first) that holds a value ("" for none): an empty CNPJ
// key gives way to the CPF's.
template <class T>
std::string primeiroDoc(TLeitura &l, std::string_view s, const Tabela<T> &t)
{
    // Relies on the table having at least one row, with the document as the first. Its keys are
    // tried in their order of precedence.
    for (std::string_view k : t.front().Lidos)
        if (const auto v = l.valor(s, k); v && !v->empty())
            return *v;
    return {};
}

// A pick-up or delivery place is there when its CNPJ or CPF is.
template <class T>
void lerLocal(TLeitura &l, const std::string &s, T &o)
{
    const std::string doc = primeiroDoc(l, s, tValores<T>());
    if (doc.empty() || doc == kFim)
        return;
    ler(l, s, o, tValores<T>());
}

bool decimalLegivel(const std::optional<std::string> &v)
{
    // A missing value and an unreadable one give the same answer, so the caller can fall back in
    // either case with one test.
    const auto s = v ? normalizarDecimal(*v) : std::nullopt;
    return s && Currency::tryFromText(*s);
}

void lerCombustivel(TLeitura &l, TComb &c, const std::string &i)
{
    const std::string s = l.escolher("Combustivel" + i, "comb" + i);
    if (!l.tem(s, {"cProdANP"}))
        return;
    ler(l, s, c, tValores<TComb>());
    // These groups are read without a test of their own once the product code is there; a section
    // that is missing gives its members the rows' defaults. ICMSInter and ICMSCons below need
    // their key to be present.
    ler(l, "CIDE" + i, c.CIDE, tValores<TCIDE>());
    ler(l, "encerrante" + i, c.encerrante, tValores<Tencerrante>());
    ler(l, "ICMSComb" + i, c.ICMS, tValores<TICMSComb>());
    if (l.tem("ICMSInter" + i, {"vBCICMSSTDest"}))
        ler(l, "ICMSInter" + i, c.ICMSInter, tValores<TICMSInter>());
    if (l.tem("ICMSCons" + i, {"vBCICMSSTCons"}))
        ler(l, "ICMSCons" + i, c.ICMSCons, tValores<TICMSCons>());
}

// The CST is read alone; the other keys only when it is a code of the table.
template <class T, class E>
void lerComCST(TLeitura &l, const std::string &s, T &o, E T::*cst, std::string (*para)(E),
               E (*de)(bool &, std::string_view), const std::function<void()> &resto)
{
    if (!l.tem(s, {"CST"}))
        return;
    // A table of one row, with no default, is enough to store the code and to raise the alert for
    // an unknown one.
    ler(l, s, o, {C<T>::codigo(cst, para, de, "CST", nullptr)});
    bool ok = false;
    // ler does not tell whether the code was accepted, so the conversion is repeated for its flag.
    // A section with an unknown CST gets the alert, and its amounts are not read.
    de(ok, aparar(l.primeiro(s, {"CST"})));
    if (ok)
        resto();
}

// The PIS and COFINS substitution groups: the joined base and quantity texts decide.
// Whether a section holds a substitution group: the key of the first amount of either form, the older keys
// before the tags.
template <class G>
bool temST(TLeitura &l, const std::string &s)
{
    const auto v = ValoresGrupo<G>();
    const auto primeira = [&](unsigned forma) {
        // The comparison is for equality and not for a bit, so a row that serves both forms is not
        // taken as the mark of either.
        const auto c = std::find_if(v.begin(), v.end(), [&](const TValorGrupo<G> &x) { return x.situacoes == forma; });
        // This exception concerns the table of rows and not the file being read, whose contents
        // cannot cause it.
        if (c == v.end())
            throw std::logic_error("INI: grupo de substituição sem valor da forma " + std::to_string(forma));
        return c;
    };
    const auto a = primeira(svAliquota), q = primeira(svQuantidade);
    // The two halves join into "FIM" when both keys are missing. A quantity of 10 without a base
    // gives "F10", which counts as present, and two empty keys give an empty text, which counts as
    // absent.
    std::string t = l.valor(s, a->chaveINI).value_or("F") + l.valor(s, q->chaveINI).value_or("IM");
    // The tags are looked up only when neither of the older keys exists.
    if (t == kFim)
        t = l.valor(s, a->tag).value_or("F") + l.valor(s, q->tag).value_or("IM");
    return !t.empty() && t != kFim;
}

void lerImpostos(TLeitura &l, TImposto &im, const std::string &i)
{
    const std::string sICMS = "ICMS" + i;
    // The section is read when either code is filled; amounts without a CST or a CSOSN are not
    // loaded.
    if (l.tem(sICMS, {"CST"}) || l.tem(sICMS, {"CSOSN"}))
        ler(l, sICMS, im.ICMS, tICMS());
    if (l.tem("ICMSUFDest" + i, {"vBCUFDest"}))
        ler(l, "ICMSUFDest" + i, im.ICMSUFDest, tValores<TICMSUFDest>());
    lerComCST(l, "IPI" + i, im.IPI, &TIPI::CST, CSTIPIToStr, StrToCSTIPI, [&] { ler(l, "IPI" + i, im.IPI, tIPI()); });
    if (l.tem("II" + i, {"ValorBase", "vBC"}))
        ler(l, "II" + i, im.II, tValores<TII>());
    // Reading takes the rows of both forms whatever the CST says, unlike writing, which chooses
    // the set by the code. Keys of the form not used are usually missing and take their defaults.
    lerComCST(l, "PIS" + i, im.PIS, &TPIS::CST, CSTPISToStr, StrToCSTPIS,
              [&] { ler(l, "PIS" + i, im.PIS, tPIS().Todos); });
    if (temST<TPISST>(l, "PISST" + i))
        ler(l, "PISST" + i, im.PISST, tPISST());
    lerComCST(l, "COFINS" + i, im.COFINS, &TCOFINS::CST, CSTCOFINSToStr, StrToCSTCOFINS,
              [&] { ler(l, "COFINS" + i, im.COFINS, tCOFINS().Todos); });
    if (temST<TCOFINSST>(l, "COFINSST" + i))
        ler(l, "COFINSST" + i, im.COFINSST, tCOFINSST());
    const std::string sISS = "ISSQN" + i;
    // A base of zero or a missing one leaves the whole group as it was, without an alert, so the
    // other keys of the section are not looked at.
    const std::string base = l.primeiro(sISS, {"ValorBase", "vBC"});
    const auto nBase = normalizarDecimal(base);
    const auto vBase = nBase ? Currency::tryFromText(*nBase) : std::nullopt;
    if (base != kFim && vBase && *vBase > 0)
    {
        ler(l, sISS, im.ISSQN, tValores<TISSQN>());
        // One test covers every case: for a missing key primeiro gives "FIM", which is no number,
        // just as an empty or non-numeric text is not.
        if (!lerInteiro(l.primeiro(sISS, {"MunicipioFatoGerador", "cMunFG"})))
            l.Alertas.push_back("Seção [" + sISS + "]: município do fato gerador (cMunFG) ausente ou inválido.");
    }
}

void lerItem(TLeitura &l, TDetCollectionItem &d, const std::string &s, int n)
{
    const std::string i = numero(n);
    TProd &p = d.Prod;
    // The item keeps the number its section gives; a section without one is numbered by its position.
    const auto nItem = lerInteiro(l.primeiro(s, {"nItem"}));
    // A missing, unreadable, zero or negative number falls back to the position n, so the item has
    // a positive number in the end.
    p.nItem = nItem && *nItem > 0 ? int(*nItem) : n;
    ler(l, s, d, tDet());
    ler(l, s, d, tDevol());
    ler(l, s, p, tProd());
    ler(l, s, d.Imposto, {C<TImposto>::decimal(&TImposto::vTotTrib, "vTotTrib")});
    // The taxable unit, quantity and unit value default to the commercial ones, under the keys of their rows.
    const auto daLinha = [&](auto membro) {
        const auto linhas = ValoresGrupo<TProd>();
        const auto c = std::find_if(linhas.begin(), linhas.end(), membro);
        if (c == linhas.end())
            throw std::logic_error("INI: produto sem a linha da unidade tributável");
        // The row is found by its member, so the key names stay defined in one place. The tag is
        // tried before the older key, and an empty value under the tag counts as given.
        auto v = l.valor(s, c->tag);
        return v || c->chaveINI.empty() ? v : l.valor(s, c->chaveINI);
    };
    // Has to run after the product's table, which fills the commercial values and gives defaults
    // to the taxable ones. With uCom "UN", qCom 10 and no taxable keys, the item ends with uTrib
    // "UN" and qTrib 10.
    if (!daLinha([](const TValorProd &c) { return c.texto == &TProd::uTrib; }))
        p.uTrib = p.uCom;
    // For the amounts a text that does not read counts like a missing key, so the commercial
    // quantity replaces the default that ler has put there.
    if (!decimalLegivel(daLinha([](const TValorProd &c) { return c.membro == &TProd::qTrib; })))
        p.qTrib = p.qCom;
    if (!decimalLegivel(daLinha([](const TValorProd &c) { return c.decimal == &TProd::vUnTrib; })))
        p.vUnTrib = p.vUnCom;

    // The table is a temporary that lives until the call ends, which is as long as lerListaSimples
    // needs it.
    lerListaSimples(l, p.NVE, "NVE" + i, "NVE" + i, {"NVE"},
                    Tabela<TNVECollectionItem>{C<TNVECollectionItem>::texto(&TNVECollectionItem::NVE, "NVE")});
    lerListaSimples(l, p.rastro, "rastro" + i, "rastro" + i, {"nLote"}, tValores<TRastroCollectionItem>());
    lerLista(
        p.DI,
        [&](int k) -> std::optional<std::string> {
            // The counter of the declaration is also part of the names of its additions, so the
            // inner list below must use this same k.
            const std::string sd = "DI" + i + numero(k);
            return l.tem(sd, {"NumeroDI", "nDi"}) ? std::optional(sd) : std::nullopt;
        },
        [&](TDICollectionItem &di, const std::string &sd, int k) {
            ler(l, sd, di, tDI());
            lerLista(
                di.adi,
                [&](int a) -> std::optional<std::string> {
                    const std::string sa =
                        l.escolher("LADI" + i + numero(k) + numero(a), "adi" + i + numero(k) + numero(a));
                    return l.tem(sa, {"NumeroAdicao", "nAdicao"}) ? std::optional(sa) : std::nullopt;
                },
                [&](TAdiCollectionItem &adi, const std::string &sa, int a) {
                    // The position is stored before the section is read, so a row for this member
                    // has the last word.
                    adi.nSeqAdi = a;
                    ler(l, sa, adi, tValores<TAdiCollectionItem>());
                });
        });
    lerLista(
        p.detExport,
        [&](int k) -> std::optional<std::string> {
            const std::string se = "detExport" + i + numero(k);
            // One of the three keys is enough, since an export entry may carry only a part of
            // them.
            return l.algum(se, {"nRE", "chNFe", "nDraw"}) ? std::optional(se) : std::nullopt;
        },
        [&](TdetExportCollectionItem &e, const std::string &se, int) {
            ler(l, se, e, tValores<TdetExportCollectionItem>());
        });
    if (l.tem("impostoDevol" + i, {"pDevol"}))
        ler(l, "impostoDevol" + i, d, tDevol());
    const std::string sv = l.escolher("Veiculo" + i, "veicProd" + i);
    if (l.tem(sv, {"Chassi"}))
        ler(l, sv, p.veicProd, tValores<TveicProd>());
    // A medicine of a layout before 4.00 has its batch instead of the health agency's code.
    lerListaSimples(l, p.med, "Medicamento" + i, "med" + i, {"cProdANVISA", "nLote"}, tValores<TmedCollectionItem>());
    lerListaSimples(l, p.arma, "Arma" + i, "Arma" + i, {"nSerie"}, tValores<TarmaCollectionItem>());
    lerCombustivel(l, p.comb, i);
    lerImpostos(l, d.Imposto, i);
}

} // namespace

std::string CarregarTextoIni(const std::string &AIniString)
{
    const auto tem = [&](char c) { return AIniString.find(c) != std::string::npos; };
    // The argument may be the INI text itself or the path of a file. Both brackets and an equals
    // sign together are taken as the text.
    if (tem('[') && tem(']') && tem('='))
        return AIniString;
    // What remains must look like a path: not empty, shorter than 255 characters and without the
    // angle brackets of an XML text. This keeps a document passed by mistake from being tried as a
    // file name.
    if (AIniString.empty() || (tem('<') && tem('>')) || AIniString.size() >= 255)
        throw EZOVaNFeException("String INI informada não é válida.");
    // Binary mode brings the bytes in unchanged; the carriage returns are dealt with in SetText.
    std::ifstream f(AIniString, std::ios::binary);
    if (!f)
        throw EZOVaNFeException("Arquivo: " + AIniString + " não encontrado.");
    std::ostringstream o;
    // For an empty file nothing is inserted and the result is an empty text, not an error.
    o << f.rdbuf();
    return o.str();
}

void LerArqIni(TNFe &NFe, const std::string &AIniString, const TConfIniNFe &Conf, std::vector<std::string> &Alertas)
{
    TZOVaIniFile ini;
    // Loading and parsing may throw, and they come before the first change to NFe, so a bad path
    // or a null character leaves the document untouched. Alerts are added to the caller's list,
    // which is not cleared here.
    ini.SetText(CarregarTextoIni(AIniString));
    TLeitura l{ini, Alertas};

    const std::string versao = VersaoDFToStr(Conf.VersaoDF);
    // A file that does not name its version takes the configured one. The row has no written key,
    // as GerarNFeIni writes the version itself.
    ler(l, "infNFe", NFe.infNFe, {C<TInfNFe>::flutuante(&TInfNFe::Versao, "", {"versao"}, versao.c_str())});

    const std::string sIde = l.escolher("Identificacao", "ide");
    ler(l, sIde, NFe.Ide, tValores<TIde>());
    ler(l, sIde, NFe.Ide, tIdeHora());
    ler(l, sIde, NFe.Ide, tIdeConf(Conf));
    lerReferencias(l, NFe.Ide.NFref);

    const std::string sEmit = l.escolher("Emitente", "emit");
    ler(l, sEmit, NFe.Emit, tValores<TEmit>());
    ler(l, sEmit, NFe.Emit.EnderEmit, tValores<TenderEmit>());
    // The state and the municipality come from three sources in rising order of precedence: the
    // issuer's address, the issuer's section and the identification. The null defaults keep the
    // earlier value when a key is missing. With cMun 123, no key in the issuer's section and
    // cMunFG 456 in the identification, the result is 456. The address must therefore be read
    // before this line.
    NFe.Ide.cUF = UFparaCodigo(NFe.Emit.EnderEmit.UF);
    NFe.Ide.cMunFG = NFe.Emit.EnderEmit.cMun;
    ler(l, sEmit, NFe.Ide,
        {C<TIde>::inteiro(&TIde::cUF, "", {"cUF"}, nullptr),
         C<TIde>::inteiro(&TIde::cMunFG, "", {"CidadeCod", "cMunFG"}, nullptr)});
    // The writer puts both in the identification, where they win: the taxable event may happen in another
    // municipality than the issuer's address (a sale made outside the shop).
    ler(l, sIde, NFe.Ide,
        {C<TIde>::inteiro(&TIde::cUF, "", {"cUF"}, nullptr), C<TIde>::inteiro(&TIde::cMunFG, "", {"cMunFG"}, nullptr)});

    if (l.tem("Avulsa", {"CNPJ"}))
        ler(l, "Avulsa", NFe.Avulsa, tValores<TAvulsa>());

    const std::string sDest = l.escolher("Destinatario", "dest");
    ler(l, sDest, NFe.Dest, tValores<TDest>());
    ler(l, sDest, NFe.Dest.EnderDest, tValores<TenderDest>());
    lerLocal(l, "Retirada", NFe.Retirada);
    lerLocal(l, "Entrega", NFe.Entrega);
    lerLista(
        NFe.autXML,
        [&](int n) -> std::optional<std::string> {
            // A downloader is there when its CNPJ or CPF holds digits.
            const std::string s = "autXML" + numero(n);
            // Testing for digits also ends the list at a value such as "FIM" or at punctuation
            // alone.
            return OnlyNumber(primeiroDoc(l, s, tValores<TautXMLCollectionItem>())).empty() ? std::nullopt
                                                                                            : std::optional(s);
        },
        [&](TautXMLCollectionItem &a, const std::string &s, int) {
            ler(l, s, a, tValores<TautXMLCollectionItem>());
            // Removes the punctuation of a formatted document, so the member holds digits only.
            a.CNPJCPF = OnlyNumber(a.CNPJCPF);
        });

    lerLista(
        NFe.Det,
        [&](int n) -> std::optional<std::string> {
            const std::string s = l.escolher("Produto" + numero(n), "det" + numero(n));
            // An item is there when its code's row has a key, the older one included.
            const auto linhas = ValoresGrupo<TProd>();
            const auto codigo = std::find_if(linhas.begin(), linhas.end(),
                                             [](const TValorProd &c) { return c.texto == &TProd::cProd; });
            if (codigo == linhas.end())
                throw std::logic_error("INI: produto sem a linha do código");
            // Here the key only has to exist: an empty product code still makes an item, because
            // primeiro gives "FIM" for a missing key alone. The lists that use tem would stop at
            // such an entry.
            const bool existe = l.primeiro(s, {codigo->tag}) != kFim ||
                                (!codigo->chaveINI.empty() && l.primeiro(s, {codigo->chaveINI}) != kFim);
            return existe ? std::optional(s) : std::nullopt;
        },
        [&](TDetCollectionItem &d, const std::string &s, int n) { lerItem(l, d, s, n); });

    ler(l, "Total", NFe.Total.ICMSTot, tValores<TICMSTot>());
    ler(l, "ISSQNtot", NFe.Total.ISSQNtot, tISSQNtot());
    // Must follow the reading of [ISSQNtot], since the later of the two wins for a value that both
    // sections hold.
    ler(l, "Total", NFe.Total.ISSQNtot, tISSQNtotEmTotal());
    ler(l, "retTrib", NFe.Total.retTrib, tValores<TretTrib>());

    TTransp &tr = NFe.Transp;
    const std::string sTr = l.escolher("Transportador", "transp");
    ler(l, sTr, tr, tTransp());
    ler(l, sTr, tr.Transporta, tTransporta());
    ler(l, sTr, tr.retTransp, tRetTransp());
    ler(l, sTr, tr.veicTransp, tVeicTransp());
    ler(l, sTr, tr, tTranspFim());
    lerListaSimples(l, tr.Reboque, "Reboque", "Reboque", {"placa"}, tReboque());
    lerLista(
        tr.Vol,
        [&](int n) -> std::optional<std::string> {
            const std::string s = l.escolher("Volume" + numero(n), "vol" + numero(n));
            static const std::pair<std::string_view, std::string_view> chaves[] = {
                {"Quantidade", "qVol"}, {"Especie", "esp"},       {"Marca", "Marca"},
                {"Numeracao", "nVol"},  {"PesoLiquido", "pesoL"}, {"PesoBruto", "pesoB"}};
            // A volume exists when one of the six pairs holds a text. The second name of a pair is
            // tried only if the first is missing, so an empty first key is not made up for by the
            // second.
            const bool algum = std::any_of(std::begin(chaves), std::end(chaves), [&](const auto &c) {
                auto v = l.valor(s, c.first);
                if (!v)
                    v = l.valor(s, c.second);
                return v && !v->empty();
            });
            return algum ? std::optional(s) : std::nullopt;
        },
        [&](TVolCollectionItem &v, const std::string &s, int n) {
            ler(l, s, v, tValores<TVolCollectionItem>());
            lerLista(
                v.Lacres,
                [&](int k) -> std::optional<std::string> {
                    // The name tried first is lacres; the one that GerarNFeIni writes is the
                    // second choice.
                    const std::string sl =
                        l.escolher("lacres" + numero(n) + numero(k), "Lacre" + numero(n) + numero(k));
                    // A seal is there when its first row's key is.
                    const TValorLacre &c = ValoresGrupo<TLacresCollectionItem>().front();
                    return l.tem(sl, {c.chaveINI, c.tag}) ? std::optional(sl) : std::nullopt;
                },
                [&](TLacresCollectionItem &lc, const std::string &sl, int) {
                    ler(l, sl, lc, tValores<TLacresCollectionItem>());
                });
        });

    ler(l, l.escolher("Fatura", "fat"), NFe.Cobr.Fat, tValores<TFat>());
    lerListaSimples(l, NFe.Cobr.Dup, "Duplicata", "dup", {"Numero", "nDup"}, tValores<TDupCollectionItem>());
    lerLista(
        NFe.pag,
        [&](int n) -> std::optional<std::string> {
            const std::string s = "pag" + numero(n);
            return l.tem(s, {"tPag"}) ? std::optional(s) : std::nullopt;
        },
        [&](TpagCollectionItem &p, const std::string &s, int) {
            ler(l, s, p, tValores<TpagCollectionItem>());
            Currency troco;
            if (const auto v = l.valor(s, "vTroco"); v && decimalLegivel(v))
                troco = Currency::fromText(*normalizarDecimal(*v));
            // A zero does not erase an amount found earlier: pag001 with 5 and pag002 with 0 leave
            // 5. Of several positive amounts the last stays.
            if (troco > 0)
                NFe.pag.vTroco = troco;
        });

    ler(l, l.escolher("DadosAdicionais", "infAdic"), NFe.InfAdic, tValores<TInfAdic>());
    // InfAdic is the name the writer uses for these remarks; obsCont is preferred when a section
    // of that name and number exists.
    lerListaSimples(l, NFe.InfAdic.obsCont, "obsCont", "InfAdic", {"Campo", "xCampo"},
                    tObservacao<TobsContCollectionItem>());
    lerListaSimples(l, NFe.InfAdic.obsFisco, "obsFisco", "obsFisco", {"Campo", "xCampo"},
                    tObservacao<TobsFiscoCollectionItem>());
    lerListaSimples(l, NFe.InfAdic.procRef, "procRef", "procRef", {"nProc"}, tValores<TprocRefCollectionItem>());
    // The writer puts both places: the layout's own may be either.
    if (l.algum("exporta", {"UFembarq", "UFSaidaPais"}))
        ler(l, "exporta", NFe.exporta, tValores<TExporta>());
    if (l.algum("compra", {"xNEmp", "xPed", "xCont"}))
        ler(l, "compra", NFe.compra, tValores<TCompra>());
    ler(l, "cana", NFe.cana, tValores<TCana>());
    lerListaSimples(l, NFe.cana.fordia, "forDia", "forDia", {"dia"}, tForDia());
    lerListaSimples(l, NFe.cana.deduc, "deduc", "deduc", {"xDed"}, tValores<TDeducCollectionItem>());
    // The section's existence is enough here, without a key to test. Keys it lacks take their
    // rows' defaults, and without the section the group is not touched.
    if (ini.SectionExists("infIntermed"))
        ler(l, "infIntermed", NFe.infIntermed, tValores<TinfIntermed>());
    if (ini.SectionExists("infRespTec"))
        ler(l, "infRespTec", NFe.infRespTec, tRespTec());
}
