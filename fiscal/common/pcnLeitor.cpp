// pcnLeitor.cpp - text-search reader of fiscal XML: groups by level, typed element values, attributes.
#include "fiscal/common/pcnLeitor.h"

#include <algorithm>
#include <cctype>
#include <charconv>
#include <cstdlib>
#include <iterator>

#include "fiscal/common/pcnAuxiliar.h"

namespace
{

// 0-based position of the first "</name>" or, when absent, "</name:" in t.
size_t fimDoGrupo(std::string_view t, const std::string &nome)
{
    // Both forms count as name.size() + 3 characters, so callers cut at j + size + 3: past ">" in
    // the first form, just past the colon in the second.
    size_t j = t.find("</" + nome + ">");
    if (j == std::string_view::npos)
        j = t.find("</" + nome + ":");
    return j;
}

// Digits of a fixed piece of a date or time text; raises when the piece is no number.
int peca(const std::string &s, size_t pos, size_t len)
{
    // The bound is tested first because substr raises out_of_range past the end. A text that ends
    // too early gives a short piece, which the length test turns into the same invalid_argument as
    // a non-digit.
    std::string p = pos < s.size() ? s.substr(pos, len) : std::string();
    if (p.size() != len || !StrIsNumber(p))
        throw std::invalid_argument("\"" + s + "\" não é uma data ou hora válida");
    return StrToIntDef(p, 0);
}

// The offsets alone tell the layouts apart: 0, 5, 8 takes 2024, 03, 15 from "2024-03-15", and 0,
// 4, 6 takes them from "20240315".
TDateTime data(const std::string &s, size_t py, size_t pm, size_t pd)
{
    return EncodeDate(peca(s, py, 4), peca(s, pm, 2), peca(s, pd, 2));
}

TDateTime hora(const std::string &s, size_t ph, size_t pn, size_t ps)
{
    return EncodeTime(peca(s, ph, 2), peca(s, pn, 2), peca(s, ps, 2));
}

} // namespace

std::optional<int> InteiroDeTexto(std::string_view t)
{
    int n = 0;
    const char *fim = t.data() + t.size();
    // from_chars skips no blanks and stops at the first character that is no digit, so "12a"
    // leaves p before fim; a number past int comes back as an error in ec.
    const auto [p, ec] = std::from_chars(t.data(), fim, n);
    if (t.empty() || t[0] == '+' || ec != std::errc() || p != fim)
        return std::nullopt;
    return n;
}

bool TextoDecimal(std::string_view t)
{
    size_t i = !t.empty() && t[0] == '-' ? 1 : 0;
    // Remembers where the digits must start, so that "-" or ",5", with no digit before the
    // separator, is refused.
    const size_t inteiros = i;
    while (i < t.size() && std::isdigit((unsigned char)t[i]))
        ++i;
    if (i == inteiros)
        return false;
    if (i < t.size() && (t[i] == '.' || t[i] == ','))
    {
        const size_t casas = ++i;
        while (i < t.size() && std::isdigit((unsigned char)t[i]))
            ++i;
        if (i == casas)
            return false;
    }
    // Only one separator is consumed: "1.000,50" stops at the comma, short of the end, and is
    // refused.
    return i == t.size();
}

bool TLeitor::CarregarArquivo(const std::string &CaminhoArquivo)
{
    auto bytes = LoadFileToString(CaminhoArquivo);
    if (!bytes)
        return false;
    std::string t = *bytes;
    if (t.rfind("\xEF\xBB\xBF", 0) == 0)
        t.erase(0, 3);
    else if (!IsUTF8(t))
        t = CP1252ToUTF8(t);
    TStringList l;
    l.setText(t);
    Arquivo = l.Text();
    return true;
}

bool TLeitor::CarregarArquivo(std::istream &Stream)
{
    // Takes the bytes as they come: unlike the overload for a path, it removes no byte-order mark,
    // converts no encoding and leaves line breaks alone.
    Arquivo.assign(std::istreambuf_iterator<char>(Stream), std::istreambuf_iterator<char>());
    return true;
}

std::string TLeitor::rExtrai(int nivel, std::string_view TagInicio, std::string_view TagFim, int item)
{
    // Nivel has 11 slots: 0 holds the whole text and 1 to 10 the extracted groups, so this test
    // also guards the indexing below.
    if (nivel < 1 || nivel > 10)
        throw std::out_of_range("Nível de leitura fora dos limites: " + std::to_string(nivel));
    // Copied again on each call, so a changed Arquivo is seen from level 1 on. Deeper levels
    // search the group last stored one level up, so the outer group must be extracted before its
    // inner ones.
    Nivel[0] = Arquivo;
    std::string F = Trim(TagFim);
    const std::string I = Trim(TagInicio);
    if (F.empty())
        F = I;
    std::string T = Nivel[size_t(nivel - 1)];
    Grupo.clear();

    // Skips item - 1 closing marks. With too few of them T becomes empty and the result is an
    // empty group; an item of 0 or 1 takes the first.
    for (int i = 1; i < item; ++i)
    {
        size_t p = T.find("</" + F + ">");
        T = p == std::string::npos ? std::string() : T.substr(p + F.size() + 3);
    }
    const size_t L = F.size();
    // Cutting at the first closing mark before looking for the opening one keeps the search within
    // this occurrence.
    size_t J = fimDoGrupo(T, F);
    if (J != std::string::npos)
        T = T.substr(0, J + L + 3);

    // The character after the name keeps "<det" from matching "<detPag>". The bare tag is tried
    // first, then one with attributes, then the colon form.
    size_t inicio = T.find("<" + I + ">");
    if (inicio == std::string::npos)
        inicio = T.find("<" + I + " ");
    if (inicio == std::string::npos)
        inicio = T.find("<" + I + ":");
    if (inicio == std::string::npos)
        return {};
    T = T.substr(inicio);
    J = fimDoGrupo(T, F);
    // Without a closing mark the group is left empty: callers read that as an absent group.
    if (J == std::string::npos)
        return {};
    std::string g = TrimRight(T.substr(0, J + L + 3));
    // Nivel and FNivel change only on success, while Grupo was already cleared: after a failed
    // extraction rCampo finds nothing, but Caminho still describes the last group found.
    Nivel[size_t(nivel)] = g;
    Grupo = g;
    FNivel = nivel;
    return g;
}

std::string TLeitor::Caminho(std::string_view Tag) const
{
    std::string r;
    for (int n = 1; n <= FNivel && n < int(Nivel.size()); ++n)
    {
        const std::string &g = Nivel[size_t(n)];
        // The same group taken again one level down is no element of its own.
        if (n > 1 && g == Nivel[size_t(n - 1)])
            continue;
        // The search starts at 1 to pass the "<", so fim - 1 is the length of the name: `<rodo
        // versao="3.00">` gives "rodo/".
        const size_t fim = g.find_first_of(" >/\t\r\n", 1);
        if (g.size() > 1 && g[0] == '<')
            r += g.substr(1, fim == std::string::npos ? std::string::npos : fim - 1) + "/";
    }
    return r + std::string(Trim(Tag));
}

TValor TLeitor::rCampo(TpcnTipoCampo Tipo, std::string_view TAG, std::string_view TAGparada)
{
    // Names match whatever their case, since tag and group are both upper-cased. Positions are
    // found in g but the text is cut from Grupo, so both must have the same length.
    const std::string N = UpperCase(Trim(TAG));
    const std::string G = UpperCase(Grupo);
    // Upper-casing keeps byte offsets for well-formed UTF-8; fall back to ASCII folding otherwise.
    std::string g = G.size() == Grupo.size() ? G : [&] {
        std::string r = Grupo;
        for (auto &c : r)
            c = char(std::toupper((unsigned char)c));
        return r;
    }();
    const std::string abre = "<" + N + ">";
    const std::string fecha = "</" + N + ">";
    size_t A = g.find(abre);
    size_t B;
    const std::string parada = UpperCase(Trim(TAGparada));
    if (!parada.empty())
    {
        B = g.find("<" + parada + ">");
        // A stop element that is absent must not block the read: with B equal to A the test B < A
        // below fails.
        if (B == std::string::npos)
            B = A;
    }
    else
        B = g.find(fecha);

    std::string conteudo;
    const bool achouA = A != std::string::npos;
    // A stop element before the element means the element lies beyond it.
    if (!(achouA && B != std::string::npos && B < A))
    {
        size_t inicio = std::string::npos;
        if (achouA)
            inicio = A + abre.size();
        else if (B != std::string::npos)
        {
            // Reached when the opening tag carries attributes, so "<N>" was not found. In `<vUnid
            // tipo="1">12.00</vUnid>` the last ">" before the closing mark ends the opening tag,
            // and the text read is "12.00".
            size_t gt = Grupo.rfind('>', B);
            if (gt != std::string::npos)
                inicio = gt + 1;
        }
        size_t fim = g.find(fecha);
        if (inicio != std::string::npos && fim != std::string::npos && fim > inicio)
            conteudo = Trim(Grupo.substr(inicio, fim - inicio));
    }

    switch (Tipo)
    {
    // Refused before the test for empty content, so these types raise even when the element is
    // absent.
    case tcBoolStr:
    case tcStrOrig:
    case tcNumStr: throw EZOVaLeitorException("Tag <" + N + "> com conteúdo inválido. " + conteudo);
    case tcStr: return ReverterFiltroTextoXML(conteudo);
    case tcEsp: return conteudo;
    default: break;
    }
    // An absent element and an empty one read alike. The range test relies on tcDe2 to tcDe10
    // standing together in the enumeration; types that are neither decimal nor tcInt get a default
    // TDateTime.
    if (conteudo.empty())
        return Tipo >= tcDe2 && Tipo <= tcDe10 ? TValor(0.0) : (Tipo == tcInt ? TValor(0) : TValor(TDateTime()));

    // A number is its whole text: "4A2500", "43*21", "1.000,50" or "1-0.00" are refused, never read as the digits
    // around the junk (nor "1e5" or "nan"); a sign stays with its number.
    switch (Tipo)
    {
    case tcInt:
    {
        int64_t v = 0;
        const char *fim = conteudo.data() + conteudo.size();
        const auto lido = std::from_chars(conteudo.data(), fim, v);
        if (lido.ec != std::errc() || lido.ptr != fim)
            throw EZOVaLeitorException(ConteudoInvalido(TAG, conteudo));
        return TValor(v);
    }
    case tcDat: return data(conteudo, 0, 5, 8);
    case tcDatHor:
        // Without a slash the text is read as "2024-03-15T10:20:30"; what follows the seconds,
        // such as a zone offset, is not read.
        if (conteudo.find('/') == std::string::npos)
            return ComposeDateTime(data(conteudo, 0, 5, 8), hora(conteudo, 11, 14, 17));
        {
            // "dd/mm/yyyy hh:nn:ss": the time follows a separator; without one it starts right after the year.
            size_t h = conteudo.size() > 10 && !std::isdigit((unsigned char)conteudo[10]) ? 11 : 10;
            return ComposeDateTime(data(conteudo, 6, 3, 0), hora(conteudo, h, h + 3, h + 6));
        }
    case tcHor: return hora(conteudo, 0, 3, 6);
    case tcDatCFe: return data(conteudo, 0, 4, 6);
    case tcHorCFe: return hora(conteudo, 0, 2, 4);
    case tcDatVcto: return data(conteudo, 6, 3, 0);
    case tcDatHorCFe: return ComposeDateTime(data(conteudo, 0, 4, 6), hora(conteudo, 8, 10, 12));
    default:
        if (!TextoDecimal(conteudo))
            throw EZOVaLeitorException(ConteudoInvalido(TAG, conteudo));
        return TValor(std::strtod(StringReplace(conteudo, ",", ".").c_str(), nullptr));
    }
}

std::string TLeitor::ConteudoInvalido(std::string_view Tag, std::string_view Conteudo) const
{
    return "Conteúdo inválido em " + Caminho(Tag) + ": \"" + std::string(Conteudo) + "\"";
}

std::string TLeitor::rCampoCNPJCPF(std::string_view TAGparada)
{
    std::string r = rCampo(tcStr, "CNPJ", TAGparada).texto();
    // CNPJ wins when both are present. The stop element applies to both reads, so neither takes a
    // number that lies beyond it.
    if (Trim(r).empty())
        r = rCampo(tcStr, "CPF", TAGparada).texto();
    return r;
}

TValor TLeitor::rAtributo(std::string_view Atributo, std::string_view Tag)
{
    const std::string nome = Trim(Atributo);
    if (nome.empty())
        return std::string();
    auto localizar = [&](size_t from) {
        if (nome.back() == '=')
            return Grupo.find(nome, from);
        size_t p = Grupo.find(nome + "=", from);
        return p != std::string::npos ? p : Grupo.find(nome + " ", from);
    };
    size_t B = localizar(0);
    const std::string tag = Trim(Tag);
    if (!tag.empty())
    {
        // An attribute found before the first occurrence of the tag belongs to something earlier,
        // so the search starts again from the tag. A tag that is not in the group leaves the first
        // match standing.
        size_t A = Grupo.find(tag);
        if (A != std::string::npos && (B == std::string::npos || B < A))
            B = localizar(A);
    }
    if (B == std::string::npos)
        return std::string();
    std::string R = Trim(Grupo.substr(B + nome.size()));
    size_t dq = R.find('"');
    size_t ap = R.find('\'');
    // Whichever quote comes first delimits the value, so the other kind may stand inside it:
    // `"D'Agua"` is read whole.
    char aspas = (dq == std::string::npos || (ap != std::string::npos && ap < dq)) ? '\'' : '"';
    size_t q = R.find(aspas);
    if (q == std::string::npos)
        return std::string();
    R = TrimLeft(R.substr(q + 1));
    size_t q2 = R.find(aspas);
    std::string valor = q2 == std::string::npos ? R : R.substr(0, q2);
    return ReverterFiltroTextoXML(valor);
}

size_t TLeitor::PosLast(std::string_view SubStr, std::string_view S)
{
    if (SubStr.empty())
        return 0;
    size_t last = 0, p = S.find(SubStr);
    while (p != std::string_view::npos)
    {
        last = p + 1;
        // Advancing by one character counts overlapping matches: "aa" in "aaaa" gives 3.
        p = S.find(SubStr, p + 1);
    }
    return last;
}
