// pcnGerador.cpp - typed XML writer: element formatting by type, size and occurrence alerts, TXT layout.
#include "fiscal/common/pcnGerador.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <optional>

#include "fiscal/common/pcnAuxiliar.h"

namespace
{

// The mark takes two bytes in UTF-8, so code that steps past it must add its size and not 1.
const std::string kTrema = "\xC2\xA8"; // "¨", the end mark of a TXT layout placeholder

// Fifteen significant digits hide the binary remainder of a double: 0.1 gives "0.1" and not
// 0.1000000000000000055.
std::string doubleText(double d)
{
    char buf[64];
    std::snprintf(buf, sizeof buf, "%.15g", d);
    return buf;
}

// Integer of a tagged value; nullopt when it is no number.
std::optional<int64_t> comoInteiro(const TValor &v)
{
    const auto &d = v.dado();
    if (auto p = std::get_if<int64_t>(&d))
        return *p;
    // llround takes halves away from zero, so 2.5 becomes 3 and -2.5 becomes -3. Infinity and NaN
    // are refused first, since llround has no defined result for them.
    if (auto p = std::get_if<double>(&d))
        return std::isfinite(*p) ? std::optional<int64_t>(int64_t(std::llround(*p))) : std::nullopt;
    if (auto p = std::get_if<Currency>(&d))
        return p->round(0).trunc();
    if (auto p = std::get_if<bool>(&d))
        return *p ? 1 : 0;
    if (auto p = std::get_if<std::string>(&d))
    {
        std::string t = Trim(*p);
        // An empty text counts as 0, not as an error. wCampo relies on this to leave out an
        // optional integer that was given as empty text.
        if (t.empty())
            return 0;
        // StrToInt64Def has no separate failure signal, so the lowest int64 value serves as one.
        // The comparison with its own text keeps that value itself acceptable when it was really
        // written.
        int64_t sentinel = INT64_MIN;
        int64_t r = StrToInt64Def(t, sentinel);
        if (r == sentinel && t != std::to_string(INT64_MIN))
            return std::nullopt;
        return r;
    }
    // A date yields its whole days, with the time of day cut off.
    if (auto p = std::get_if<TDateTime>(&d))
        return int64_t(p->value());
    return std::nullopt;
}

// The decimal text of a tagged value with exactly n decimals ('.' separator), nullopt when it is no number.
std::optional<std::string> comoDecimal(const TValor &v, int n, bool &zero)
{
    // The flag zero reports the value before rounding. An amount of 0.001 with two decimals comes
    // out as "0.00" but is not zero, so wCampo still writes the optional element.
    const auto &d = v.dado();
    if (auto p = std::get_if<Currency>(&d))
    {
        zero = p->isZero();
        if (n <= Currency::kDecimals)
            return p->toText(n, '.');
        // Currency holds kDecimals places, so further ones are filled with zeros as text: 1.5 with
        // six decimals is "1.5000" followed by "00".
        return p->toText(Currency::kDecimals, '.') + std::string(size_t(n - Currency::kDecimals), '0');
    }
    double x;
    if (auto p = std::get_if<double>(&d))
        x = *p;
    else if (auto p = std::get_if<int64_t>(&d))
        x = double(*p);
    else if (auto p = std::get_if<bool>(&d))
        x = *p ? 1 : 0;
    else if (auto p = std::get_if<std::string>(&d))
    {
        // A decimal comma is accepted in text values and turned into the dot that the conversions
        // below expect.
        std::string t = StringReplace(Trim(*p), ",", ".");
        // A plain decimal text is rounded on its own digits, so no digit is lost to a double.
        if (auto exato = TDecimal::tryFromText(t); exato && n <= TDecimal::kDecimals)
        {
            zero = exato->isZero();
            return exato->toText(n);
        }
        if (t.empty())
            x = 0;
        else
        {
            char *end = nullptr;
            // The whole text must be consumed, so "12abc" is refused instead of being read as 12.
            x = std::strtod(t.c_str(), &end);
            if (end == t.c_str() || *end != '\0')
                return std::nullopt;
        }
    }
    else
        return std::nullopt;
    // strtod also accepts words such as "inf" and "nan", which are refused here together with
    // non-finite doubles.
    if (!std::isfinite(x))
        return std::nullopt;
    zero = x == 0;
    // Up to four decimals the Currency policy applies (half away from zero on the decimal text); beyond that
    // the C library's correctly rounded conversion of the binary value.
    if (n <= Currency::kDecimals && std::fabs(x) < 9e14)
        return Currency::fromDouble(x).toText(n, '.');
    // The largest double has 309 digits before the separator, so 512 bytes hold it with sign,
    // separator and the ten decimals that wCampo asks for at most.
    char buf[512];
    std::snprintf(buf, sizeof buf, "%.*f", n, x);
    std::string s = buf;
    // A tiny negative value rounds to a text such as "-0.000000", and its sign is removed so that
    // zero has one form.
    if (s[0] == '-' && s.find_first_not_of("-0.") == std::string::npos)
        s.erase(0, 1);
    return s;
}

// Numbers are taken as date serials, and texts are tried as ISO first and then in the local form.
// An empty text gives the zero date, which wCampo treats as absent. A text that is no date raises
// std::invalid_argument out of wCampo, whereas a bad number there leads to an alert.
TDateTime comoData(const TValor &v)
{
    const auto &d = v.dado();
    if (auto p = std::get_if<TDateTime>(&d))
        return *p;
    if (auto p = std::get_if<double>(&d))
        return TDateTime(*p);
    if (auto p = std::get_if<int64_t>(&d))
        return TDateTime(double(*p));
    if (auto p = std::get_if<std::string>(&d))
    {
        if (Trim(*p).empty())
            return TDateTime();
        if (auto iso = TryISOToDateTime(*p))
            return *iso;
        if (auto br = TryStrToDateTime(*p))
            return *br;
        throw std::invalid_argument("\"" + *p + "\" não é uma data válida");
    }
    // Currency and bool values end here, since neither can stand for a date.
    throw std::invalid_argument("\"" + v.texto() + "\" não é uma data válida");
}

// Milliseconds are decoded because the call needs the argument, but they do not count: half a
// second past midnight is still a zero hour.
bool horaZero(TDateTime dt)
{
    int h, m, s, ms;
    DecodeTime(dt, h, m, s, ms);
    return h == 0 && m == 0 && s == 0;
}

// Types that are not decimal fall to 0, and wCampo calls this from its decimal cases alone.
int casasDecimais(TpcnTipoCampo t)
{
    switch (t)
    {
    case tcDe2: return 2;
    case tcDe3: return 3;
    case tcDe4: return 4;
    case tcDe6: return 6;
    case tcDe8: return 8;
    case tcDe10: return 10;
    default: return 0;
    }
}

// A field separator or a line break inside a value would shift every later field of the record, or split it:
// each becomes a blank.
std::string valorTXT(std::string_view valor)
{
    std::string v(valor);
    std::replace_if(
        v.begin(), v.end(), [](char c) { return c == '|' || c == '\r' || c == '\n'; }, ' ');
    return v;
}

std::vector<std::string> linhas(std::string_view texto)
{
    TStringList l;
    l.setText(texto);
    return l.items();
}

} // namespace

std::string TValor::texto() const
{
    // The last branch takes whatever the earlier ones did not match, which is bool. A new
    // alternative added to the variant needs its own branch before it.
    return std::visit(
        [](const auto &v) -> std::string {
            using T = std::decay_t<decltype(v)>;
            if constexpr (std::is_same_v<T, std::string>)
                return v;
            else if constexpr (std::is_same_v<T, int64_t>)
                return std::to_string(v);
            else if constexpr (std::is_same_v<T, double>)
                return doubleText(v);
            else if constexpr (std::is_same_v<T, Currency>)
                return v.toText(4);
            else if constexpr (std::is_same_v<T, TDateTime>)
                return DateTimeToISO(v);
            else
                return v ? "true" : "false";
        },
        fDado);
}

// ----- alerts --------------------------------------------------------------------------------------------------

void TGerador::wAlerta(std::string_view ID, std::string_view TAG, std::string_view Descricao, std::string_view Alerta)
{
    // A blank message adds nothing, which lets wCampo pass its alert here without first testing
    // whether there is one.
    if (TrimView(Alerta).empty())
        return;
    std::string s = Opcoes.FormatoAlerta;
    // Each replacement also scans the text put in by the ones before it, so the order matters when
    // an inserted value happens to contain one of the markers.
    s = StringReplace(s, "%TAGNIVEL%", TagNivel);
    s = StringReplace(s, "%TAG%", TAG);
    s = StringReplace(s, "%ID%", ID);
    s = StringReplace(s, "%MSG%", Alerta);
    s = StringReplace(s, "%DESCRICAO%", Trim(Descricao));
    ListaDeAlertas.Add(s);
}

std::string TGerador::identacao() const
{
    // The level can fall below zero when groups are closed or ignored for indentation. Without the
    // lower bound, a negative product converted to size_t would ask for an enormous string.
    return std::string(size_t(std::max(0, Opcoes.TamanhoIdentacao * Opcoes.NivelIdentacao)), ' ');
}

// ----- elements ------------------------------------------------------------------------------------------------

void TGerador::wCampo(TpcnTipoCampo Tipo, std::string_view ID, std::string_view TAG, int16_t min, int16_t max,
                      int16_t ocorrencias, const TValor &valor, std::string_view Descricao, bool ParseTextoXML,
                      std::string_view Atributo)
{
    // The occurrence number steers the whole method: negative writes nothing, 0 leaves an empty
    // value out, and 1 writes the element even when it is empty and may raise an alert.
    if (ocorrencias < 0)
        return;
    const std::string_view id = TrimView(ID);
    const std::string_view atributo = TrimView(Atributo);
    std::string tag = Prefixo;
    tag += TrimView(TAG);
    int tamMax = max, tamMin = min;

    std::string conteudo;
    bool vazio = false;
    std::string alertaConversao;
    // Numbers and dates are formatted from their own type; the plain text is made only where it is read.
    std::optional<std::string> textoFeito;
    auto textoValor = [&]() -> const std::string & {
        if (const auto *s = std::get_if<std::string>(&valor.dado()))
            return *s;
        if (!textoFeito)
            textoFeito = valor.texto();
        return *textoFeito;
    };

    switch (Tipo)
    {
    case tcStr:
        conteudo = Trim(textoValor());
        vazio = conteudo.empty();
        break;
    case tcStrOrig:
        conteudo = textoValor();
        vazio = conteudo.empty();
        break;
    case tcInt:
    {
        // A value that is no integer is reported by an alert and carried on as 0, so the element
        // may still be written. Zeros fill up to the minimum length: 7 with a minimum of 3 gives
        // "007". Zero counts as empty only when the field is optional, so a required one shows its
        // zeros.
        auto n = comoInteiro(valor);
        if (!n)
            alertaConversao = "Conteúdo inválido [" + textoValor() + "]";
        int64_t v = n.value_or(0);
        conteudo = std::to_string(v);
        if (conteudo.size() < size_t(std::max(0, tamMin)))
            conteudo.insert(0, size_t(tamMin) - conteudo.size(), '0');
        vazio = v == 0 && ocorrencias == 0;
        break;
    }
    case tcDat:
    case tcDatCFe:
    case tcDatVcto:
    {
        TDateTime dt = comoData(valor);
        // A date whose whole-day part is 0 is the unset date, so it is empty even if it carries a
        // time of day.
        vazio = int64_t(std::trunc(dt.value())) == 0;
        const char *fmt = Tipo == tcDat ? "yyyy-mm-dd" : Tipo == tcDatCFe ? "yyyymmdd" : "dd/mm/yyyy";
        conteudo = vazio ? std::string() : FormatDateTime(fmt, dt);
        break;
    }
    case tcDatHor:
    {
        TDateTime dt = comoData(valor);
        vazio = int64_t(std::trunc(dt.value())) == 0;
        conteudo = vazio ? std::string() : DateTimeTodh(dt);
        break;
    }
    case tcHor:
    case tcHorCFe:
    {
        TDateTime dt = comoData(valor);
        // Midnight cannot be told apart from an unset time here, so 00:00:00 is treated as empty.
        vazio = horaZero(dt);
        conteudo = vazio ? std::string() : FormatDateTime(Tipo == tcHor ? "hh:nn:ss" : "hhnnss", dt);
        break;
    }
    case tcEsp:
        conteudo = Trim(textoValor());
        vazio = textoValor().empty();
        if (!ValidarNumeros(conteudo))
            wAlerta(id, tag, Descricao, "Conteúdo inválido");
        break;
    case tcDe2:
    case tcDe3:
    case tcDe4:
    case tcDe6:
    case tcDe8:
    case tcDe10:
    {
        const int n = casasDecimais(Tipo);
        // The limits given by callers count digits. The separator takes one more character, so
        // both move up by one: a maximum of 15 admits 16 characters. When zero decimals are to be
        // suppressed, the limits stay as given.
        if (!Opcoes.SuprimirDecimais)
        {
            ++tamMax;
            ++tamMin;
        }
        bool zero = true;
        auto texto = comoDecimal(valor, n, zero);
        // A value that cannot be read is reported and replaced by a zero with the right number of
        // decimals, so the steps below still have a well-formed text to work on.
        if (!texto)
        {
            alertaConversao = "Conteúdo inválido [" + textoValor() + "]";
            zero = true;
            texto = "0." + std::string(size_t(n), '0');
        }
        std::string s = std::move(*texto);
        if (Opcoes.DecimalChar != '.')
            std::replace(s.begin(), s.end(), '.', Opcoes.DecimalChar);
        size_t sep = s.find(Opcoes.DecimalChar);
        if (sep != std::string::npos && s.size() > sep + 1 + size_t(n))
        {
            std::string extra = s.substr(sep + 1 + size_t(n), 10);
            if (StrToInt64Def(extra, 0) > 0)
                wAlerta(id, tag, Descricao, "Numero máximo de casas decimais permitidas " + std::to_string(n));
        }
        // Decimals are dropped when all of them are zeros: "10.00" becomes "10", while "10.50"
        // stays whole.
        if (Opcoes.SuprimirDecimais && sep != std::string::npos &&
            s.find_first_not_of('0', sep + 1) == std::string::npos)
            s = s.substr(0, sep);
        // Padding comes after the decimals were possibly dropped, so it measures the final text.
        // With a minimum of 4, raised to 5 for the separator, "1.50" becomes "01.50".
        if (s.size() < size_t(std::max(0, tamMin)))
            s.insert(0, size_t(tamMin) - s.size(), '0');
        conteudo = std::move(s);
        vazio = zero && ocorrencias == 0;
        break;
    }
    case tcDatHorCFe:
        conteudo.clear();
        vazio = false;
        break;
    case tcBoolStr:
    {
        // A value that reads as a number is true when it is not 0, so "1" is true and an empty
        // text is false. Other text is compared with "true", ignoring case.
        const auto &d = valor.dado();
        bool b = false;
        if (auto p = std::get_if<bool>(&d))
            b = *p;
        else if (auto n = comoInteiro(valor))
            b = *n != 0;
        else
            b = SameText(Trim(textoValor()), "true");
        conteudo = b ? "true" : "false";
        vazio = false;
        break;
    }
    case tcNumStr:
    {
        std::string t = Trim(textoValor());
        vazio = t.empty();
        // The target width is at least the text's own length in characters, so a longer text is
        // not shortened: "12" with a minimum of 5 gives "00012".
        conteudo = tamMin > 0 ? PadLeft(t, std::max<size_t>(CountChars(t), size_t(tamMin)), '0') : t;
        break;
    }
    }

    // A failed conversion has its own alert, apart from the single size or occurrence alert raised
    // further down.
    if (!alertaConversao.empty())
        wAlerta(id, tag, Descricao, alertaConversao);

    // What the element will hold: a text the filter empties (only blanks it turns into spaces, such as a no-break
    // space) is an empty element, written and reported as one, so it reads back as what was written.
    std::string escrito;
    if (!vazio && ParseTextoXML)
    {
        escrito = FiltrarTextoXML(Opcoes.RetirarEspacos, conteudo, Opcoes.RetirarAcentos, true, Opcoes.QuebraLinha);
        if (escrito.empty())
        {
            vazio = true;
            conteudo.clear();
        }
    }

    // Size and occurrence: at most one alert per element.
    std::string alerta;
    // The length is that of conteudo in characters, not bytes, and not that of the filtered text
    // that goes into the element. An accented letter therefore counts as one.
    const size_t tam = CountChars(conteudo);
    // A required field with a minimum of 0 may be empty without an alert, and callers use this to
    // write an empty element on purpose.
    if (ocorrencias == 1 && vazio && tamMin > 0)
        alerta = "Nenhum valor informado";
    else if (tam > 0 && tam < size_t(std::max(0, tamMin)))
        alerta = "Tamanho menor que o mínimo permitido";
    if (tam > size_t(std::max(0, tamMax)))
        alerta = "Tamanho maior que o máximo permitido";
    // The offending value is appended in brackets for size alerts. For a missing value there is
    // nothing to show.
    if (!alerta.empty() && alerta.find("Nenhum valor informado") == std::string::npos && !vazio)
        alerta += " [" + textoValor() + "]";
    wAlerta(id, tag, Descricao, alerta);

    // In validation mode the alerts above are the whole result: neither the TXT nor the XML
    // receives the field.
    if (Opcoes.SomenteValidar)
        return;

    // The TXT field is filled before the XML decides whether to skip the element. An empty
    // optional value thus still replaces its placeholder, and the record keeps its number of
    // columns.
    gtCampo(tag, vazio ? std::string() : conteudo);

    // A required field without a value is written as a bare tag. With any other occurrence number,
    // an empty value leaves no trace in the XML.
    const bool soTag = ocorrencias == 1 && vazio;
    if (!soTag && ocorrencias != 1 && vazio)
        return;

    // The element goes straight onto the document, without intermediate strings.
    std::string &xml = ArquivoFormatoXML;
    if (Opcoes.IdentarXML)
        xml += identacao();
    xml += '<';
    xml += tag;
    if (!atributo.empty())
    {
        xml += ' ';
        xml += atributo;
    }
    // The option chooses between "<tag/>" and "<tag></tag>", which mean the same to an XML reader.
    if (soTag && Opcoes.TagVaziaNoFormatoResumido)
        xml += "/>";
    else
    {
        xml += '>';
        if (!soTag)
            xml += ParseTextoXML ? escrito : conteudo;
        xml += "</";
        xml += tag;
        xml += '>';
    }
    if (Opcoes.IdentarXML)
        xml += "\r\n";
}

// ----- groups --------------------------------------------------------------------------------------------------

void TGerador::wGrupo(std::string_view TAG, std::string_view ID, bool Identar)
{
    // A leading slash asks for the closing tag, and the prefix must go after it: "/ide" with the
    // prefix "ns:" becomes "/ns:ide".
    const bool fechamento = !TAG.empty() && TAG[0] == '/';
    const std::string tratada = fechamento ? "/" + Prefixo + std::string(TAG.substr(1)) : Prefixo + std::string(TAG);

    // The level has to be set before the attribute is handed to gtCampo below, because gtCampo
    // fills the records of the current level.
    gtNivel(ID);

    // Only the first attribute of a group reaches the TXT layout.
    if (tratada.find("=\"") != std::string::npos || tratada.find("= \"") != std::string::npos)
    {
        // For det nItem="1" the blank is at 3, the equals sign at 9 and the quotes at 10 and 12,
        // which gives the field nItem with the value 1.
        size_t blank = tratada.find(' ');
        size_t eq = tratada.find('=', blank == std::string::npos ? 0 : blank);
        size_t q1 = tratada.find('"');
        size_t q2 = q1 == std::string::npos ? std::string::npos : tratada.find('"', q1 + 1);
        if (blank != std::string::npos && eq != std::string::npos && q2 != std::string::npos)
            gtCampo(tratada.substr(blank + 1, eq - blank - 1), tratada.substr(q1 + 1, q2 - q1 - 1));
    }

    if (!SubStrEmSubStr(tratada, IgnorarTagNivel))
    {
        // TagNivel grows into the path of open groups, such as "<NFe><infNFe>", which wAlerta puts
        // in its messages. Groups listed in IgnorarTagNivel stay out of it on both opening and
        // closing.
        if (!fechamento)
            TagNivel += "<" + tratada + ">";
        else
        {
            std::string nome = tratada.substr(1);
            if (nome.rfind("det", 0) == 0)
            {
                // For names starting with "det" the path is cut from the first "<det" to its end,
                // together with whatever was still open inside. The path <infNFe><det
                // nItem="1"><prod> goes back to <infNFe>.
                size_t p = TagNivel.find("<det");
                if (p != std::string::npos)
                    TagNivel.erase(p);
            }
            else
            {
                // A group opened with attributes ("<infModal versaoModal=...>") closes by its name as well.
                std::string marca = "<" + nome + ">";
                size_t p = TagNivel.find(marca);
                // The blank after the name keeps a short name from matching a longer one that
                // begins with it, such as inf and infNFe.
                if (p == std::string::npos && (p = TagNivel.find("<" + nome + " ")) != std::string::npos)
                {
                    const size_t fim = TagNivel.find('>', p);
                    marca = TagNivel.substr(p, fim == std::string::npos ? std::string::npos : fim + 1 - p);
                }
                // Closing a group that is not in the path leaves the path as it is.
                if (p != std::string::npos)
                    TagNivel.erase(p, marca.size());
            }
        }
    }

    // The level drops before a closing tag is written and rises after an opening tag is written,
    // so the two tags line up and the content sits one step further in.
    if (Identar && fechamento)
        --Opcoes.NivelIdentacao;
    if (SubStrEmSubStr(tratada, IgnorarTagIdentacao))
        --Opcoes.NivelIdentacao;

    if (Opcoes.IdentarXML)
        ArquivoFormatoXML += identacao();
    ArquivoFormatoXML += '<';
    ArquivoFormatoXML += tratada;
    ArquivoFormatoXML += Opcoes.IdentarXML ? ">\r\n" : ">";

    if (Identar && !fechamento)
        ++Opcoes.NivelIdentacao;
}

// ----- CNPJ and CPF --------------------------------------------------------------------------------------------

void TGerador::wCampoCNPJCPF(std::string_view ID1, std::string_view ID2, std::string_view CNPJCPF, bool obrigatorio,
                             bool PreencheZeros)
{
    const int16_t ocorr = obrigatorio ? 1 : 0;
    // Letters stay: the alphanumeric CNPJ carries them in its first twelve characters.
    std::string numero = UpperCase(OnlyAlphaNum(Trim(CNPJCPF)));
    // Up to eleven digits are taken as a CPF. Everything else, an empty number or one with letters
    // included, goes out as a CNPJ. L must follow every change of numero, since the checks below
    // depend on it.
    size_t L = numero.size();
    const bool temLetras = !StrIsNumber(numero) && L > 0;
    if (L >= 1 && L <= 11 && !temLetras)
    {
        if (PreencheZeros && L != 11)
        {
            numero = PadLeft(numero, 11, '0');
            L = 11;
        }
        wCampo(tcStr, ID2, "CPF", 0, 11, ocorr, numero);
        if (!pcn::ValidarCPF(numero))
            wAlerta(ID2, "CPF", "CPF", "Conteúdo inválido");
    }
    else
    {
        // Filling turns a required but empty number into fourteen zeros, while an optional empty
        // one stays empty. Numbers above fourteen characters are cut to the first fourteen.
        if (PreencheZeros && (obrigatorio || L > 0) && L != 14)
        {
            numero = L > 14 ? numero.substr(0, 14) : PadLeft(numero, 14, '0');
            L = 14;
        }
        wCampo(tcStr, ID1, "CNPJ", 0, 14, ocorr, numero);
        if (L > 0 && !pcn::ValidarCNPJ(numero))
            wAlerta(ID1, "CNPJ", "CNPJ", "Conteúdo inválido");
    }
    // This catches lengths that belong to neither document, such as 12 digits, when no filling was
    // asked for. The alert carries both identifiers because it cannot tell which document was
    // meant.
    if (L != 0 && L != 11 && L != 14)
        wAlerta(std::string(ID1) + "-" + std::string(ID2), "CNPJ-CPF", "CNPJ/CPF", "Conteúdo inválido");
}

void TGerador::partyDocument(std::string_view ID, std::string_view tag, std::string_view numero, int cPais,
                             bool obrigatorio, size_t tamanho, std::string_view descricao)
{
    // For any cPais but 1058 the number is ignored: the element is written empty, and the minimum
    // of 0 keeps the missing-value alert from being raised.
    if (cPais != 1058)
    {
        wCampo(tcStr, ID, tag, 0, 0, 1, "");
        return;
    }
    std::string doc = UpperCase(OnlyAlphaNum(Trim(numero)));
    // A numeric document is a digit field; an alphanumeric CNPJ is checked by its own rule below.
    wCampo(StrIsNumber(doc) || doc.empty() ? tcEsp : tcStr, ID, tag, int16_t(tamanho), int16_t(tamanho),
           obrigatorio ? 1 : 0, doc, descricao);
    // The tag also selects the check, so it must be passed exactly as "CNPJ". Any other tag is
    // checked as a CPF.
    bool valido = tag == "CNPJ" ? pcn::ValidarCNPJ(doc) : pcn::ValidarCPF(doc);
    if (!valido)
        wAlerta(ID, tag, descricao, "Conteúdo inválido");
}

void TGerador::wCampoCNPJ(std::string_view ID, std::string_view CNPJ, int cPais, bool obrigatorio)
{
    partyDocument(ID, "CNPJ", CNPJ, cPais, obrigatorio, 14, "CNPJ(MF)");
}

void TGerador::wCampoCPF(std::string_view ID, std::string_view CPF, int cPais, bool obrigatorio)
{
    partyDocument(ID, "CPF", CPF, cPais, obrigatorio, 11, "CPF");
}

// ----- TXT layout ----------------------------------------------------------------------------------------------

void TGerador::gtNivel(std::string_view ID)
{
    // The level is remembered even when there is no layout or the ID is empty. With a layout,
    // every line of it that carries this ID is copied to the TXT with its placeholders unfilled,
    // and gtCampo fills them as the fields arrive.
    IDNivel = UpperCase(ID);
    if (LayoutArquivoTXT.Count() == 0 || ID.empty())
        return;
    const std::string marca = "<" + IDNivel + ">";
    for (const auto &linha : LayoutArquivoTXT)
        if (UpperCase(linha).find(marca) != std::string::npos)
            ArquivoFormatoTXT += linha + "\r";
}

void TGerador::gtCampo(std::string_view Tag, std::string_view ConteudoProcessado)
{
    if (LayoutArquivoTXT.Count() == 0)
        return;
    // A record is matched by its level key and a field by its name between bar and mark. At level
    // A, the field versao with the value 4.00 turns "<A>A|VERSAO¨|ID¨" into "<A>A|4.00|ID¨".
    const std::string marca = "<" + IDNivel + ">";
    const std::string campo = "|" + UpperCase(Trim(Tag)) + kTrema;
    TStringList ls;
    ls.setText(ArquivoFormatoTXT);
    for (size_t i = 0; i < ls.Count(); ++i)
    {
        std::string linha = ls[i];
        if (linha.find(marca) == std::string::npos || UpperCase(linha).find(campo) == std::string::npos)
            continue;
        size_t p = linha.find(campo);
        if (p != std::string::npos)
            linha.replace(p, campo.size(), "|" + valorTXT(ConteudoProcessado));
        // A filled marker is gone from its line, so a repeated group does not overwrite the
        // records completed before it. The search goes on through every line of the level, not
        // just the newest.
        ls.setStrings(i, linha);
    }
    // Joined as a string list's text: every line, the last included, ends in CR LF.
    ArquivoFormatoTXT = ls.Text();
}

namespace
{
// The markers of a layout line, in order ("|CNPJ¨" and the like). Markers are taken from the layout, never
// from the text written, where a value may hold the mark's character.
std::vector<std::string> marcadoresDe(std::string_view linhaLayout)
{
    std::vector<std::string> r;
    for (size_t a = linhaLayout.find('|'); a != std::string_view::npos; a = linhaLayout.find('|', a + 1))
    {
        const size_t b = linhaLayout.find(kTrema, a);
        if (b == std::string_view::npos)
            break;
        // The text is a marker only when no other bar stands between this one and the mark. In
        // "<A>A|x|CNPJ¨" the first bar is passed over and "|CNPJ¨" is taken. When no bar follows,
        // find returns npos, which is greater than b.
        if (linhaLayout.find('|', a + 1) > b)
            r.emplace_back(linhaLayout.substr(a, b + kTrema.size() - a));
    }
    return r;
}

// The record's layout line: the one with the same key and record name (the text up to the first "|").
const std::string *linhaDoLayout(const TStringList &layout, std::string_view linha)
{
    // A line without a bar is compared whole. The pointer returned refers to a string inside the
    // layout, so it holds only while the layout is unchanged.
    const std::string_view cabeca = linha.substr(0, linha.find('|'));
    for (const std::string &l : layout)
        if (std::string_view(l).substr(0, l.find('|')) == cabeca)
            return &l;
    return nullptr;
}
} // namespace

// Finishes the records of one ID, or of all when ID is empty. gtCampo fills every line that still
// has the marker, so one left open in an earlier record would take a value meant for a later
// record with the same ID.
void TGerador::gtFecharRegistros(std::string_view ID)
{
    if (LayoutArquivoTXT.Count() == 0)
        return;
    const std::string marca = "<" + UpperCase(ID) + ">";
    std::vector<std::string> restantes;
    for (std::string &linha : linhas(ArquivoFormatoTXT))
    {
        // Records of another ID and lines without any mark are kept untouched.
        if ((!ID.empty() && linha.find(marca) == std::string::npos) || linha.find(kTrema) == std::string::npos)
        {
            restantes.push_back(std::move(linha));
            continue;
        }
        // A record still identical to its layout line received no field at all and is dropped from
        // the text.
        if (std::find(LayoutArquivoTXT.begin(), LayoutArquivoTXT.end(), linha) != LayoutArquivoTXT.end())
            continue; // none of its fields was written
        // Fields not written become empty ones: the bar stays and the name goes, so the columns
        // after it keep their places. Only markers found in the layout are replaced, which leaves
        // a mark character inside a value alone.
        if (const std::string *layout = linhaDoLayout(LayoutArquivoTXT, linha))
            for (const std::string &m : marcadoresDe(*layout))
                if (const size_t p = linha.find(m); p != std::string::npos)
                    linha.replace(p, m.size(), "|");
        restantes.push_back(std::move(linha));
    }
    // Every line, the last included, ends in CR LF, as the records being filled do.
    ArquivoFormatoTXT.clear();
    for (const std::string &linha : restantes)
        ArquivoFormatoTXT.append(linha).append("\r\n");
}

// This is the last step on the TXT. It removes the level keys by which gtCampo finds its records,
// so no field can be filled afterwards.
void TGerador::gtAjustarRegistros(std::string_view ID)
{
    if (LayoutArquivoTXT.Count() == 0)
        return;
    // Open records must be closed first, while the keys and names that tie them to the layout are
    // still in place.
    gtFecharRegistros();
    std::vector<std::string> restantes = linhas(ArquivoFormatoTXT);
    for (auto &linha : restantes)
    {
        size_t p = linha.find("^ID^");
        // One placeholder per line is replaced, the first, and not when it stands at the very
        // start of the line.
        if (p != std::string::npos && p > 0)
            linha.replace(p, 4, ID);
    }
    for (auto &linha : restantes)
    {
        size_t gt = linha.find('>');
        if (gt == std::string::npos)
            continue;
        // The key up to the first closing angle bracket is cut off, so "<B01>B01|35" leaves
        // "B01|35". Lines without that character are not changed at all.
        linha = Trim(linha.substr(gt + 1));
        size_t bar = linha.find('|');
        std::string nome = linha.substr(0, bar);
        // The last letter of a record name goes to lower case, as in "C02A|" to "C02a|". Names
        // ending in a digit, names shorter than three characters and the header NOTA FISCAL stay
        // as they are. The length test also keeps back() from being called on an empty name.
        if (nome.size() >= 3 && nome != "NOTA FISCAL" && !(nome.back() >= '0' && nome.back() <= '9'))
            linha[nome.size() - 1] = char(std::tolower((unsigned char)linha[nome.size() - 1]));
    }
    // No line break follows the last record here, and SalvarArquivo adds one when it writes the
    // file.
    ArquivoFormatoTXT = Join(restantes, "\r\n");
}

bool TGerador::SalvarArquivo(const std::string &CaminhoArquivo, TpcnFormatoGravacao FormatoGravacao) const
{
    // Any format other than fgTXT saves the XML. The text is UTF-8 in memory and is converted to
    // CP1252 for the file, and the result tells whether the write succeeded.
    const std::string &texto = FormatoGravacao == fgTXT ? ArquivoFormatoTXT : ArquivoFormatoXML;
    return WriteStringToFile(CaminhoArquivo, UTF8ToCP1252(texto) + "\r\n");
}

std::string TGerador::Escapar(std::string_view Valor)
{
    return EscaparTextoXML(Valor);
}

std::string TGerador::Atributo(std::string_view Nome, std::string_view Valor)
{
    // The leading blank lets several attributes be joined directly after a tag name. wCampo trims
    // its attribute text and adds its own blank, so the result fits there too.
    std::string r = " ";
    r += Nome;
    r += "=\"";
    r += Escapar(Valor);
    r += '"';
    return r;
}
