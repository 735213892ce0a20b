// ZOVaUtil.cpp - text, encoding, list and file helpers of the ZOVa utility units.
#include "base/ZOVaUtil.h"

#include <algorithm>
#include <cctype>
#include <fstream>
#include <iterator>
#include <limits>
#include <sstream>

namespace
{

// ----- UTF-8 decoding ------------------------------------------------------------------------------------------

// Decodes one code point at s[pos]; on an ill-formed sequence returns false and leaves pos unchanged.
bool decodeUtf8(std::string_view s, size_t &pos, char32_t &cp)
{
    // The caller must pass pos < s.size(). The lead byte gives the length and the top bits of the
    // value: for C3 A9, 0xC3 & 0x1F is 3, and (3 << 6) | 0x29 gives 0xE9, "é".
    unsigned char c = (unsigned char)s[pos];
    int len;
    char32_t v;
    if (c < 0x80)
    {
        cp = c;
        ++pos;
        return true;
    }
    else if ((c & 0xE0) == 0xC0)
    {
        len = 2;
        v = c & 0x1F;
    }
    else if ((c & 0xF0) == 0xE0)
    {
        len = 3;
        v = c & 0x0F;
    }
    else if ((c & 0xF8) == 0xF0)
    {
        len = 4;
        v = c & 0x07;
    }
    else
        return false;
    // A sequence cut off by the end of the text is refused before its missing bytes would be read.
    if (pos + len > s.size())
        return false;
    for (int i = 1; i < len; ++i)
    {
        unsigned char cc = (unsigned char)s[pos + i];
        if ((cc & 0xC0) != 0x80)
            return false;
        v = (v << 6) | (cc & 0x3F);
    }
    // Overlong forms, surrogates and values above U+10FFFF are not UTF-8 (RFC 3629, section 3).
    static const char32_t kMin[] = {0, 0, 0x80, 0x800, 0x10000};
    // kMin is indexed by the sequence length: C0 80 would decode to 0, which is below 0x80, the
    // least value that needs two bytes.
    if (v < kMin[len] || v > 0x10FFFF || (v >= 0xD800 && v <= 0xDFFF))
        return false;
    // Both outputs are written only after all checks, because callers handle the byte at the old
    // pos themselves when decoding fails.
    cp = v;
    pos += len;
    return true;
}

void appendUtf8(std::string &out, char32_t cp)
{
    // cp is not checked here; the callers pass values that came from decodeUtf8 or from a single
    // byte, or a case mapping of these.
    if (cp < 0x80)
        out += char(cp);
    else if (cp < 0x800)
    {
        out += char(0xC0 | (cp >> 6));
        out += char(0x80 | (cp & 0x3F));
    }
    else if (cp < 0x10000)
    {
        out += char(0xE0 | (cp >> 12));
        out += char(0x80 | ((cp >> 6) & 0x3F));
        out += char(0x80 | (cp & 0x3F));
    }
    else
    {
        out += char(0xF0 | (cp >> 18));
        out += char(0x80 | ((cp >> 12) & 0x3F));
        out += char(0x80 | ((cp >> 6) & 0x3F));
        out += char(0x80 | (cp & 0x3F));
    }
}

// Walks s as UTF-8, calling f(codepoint) for each character; a byte that starts no valid sequence is passed as
// its Windows-1252 character so that mixed input never loses text.
char32_t cp1252Char(unsigned char b);

template <class F>
void forEachChar(std::string_view s, F f)
{
    // Each turn moves pos by at least one byte, so the loop ends on any input. In E9 61 the first
    // byte starts no complete sequence, so it is passed alone as "é" and then 61 as "a".
    size_t pos = 0;
    while (pos < s.size())
    {
        char32_t cp;
        if (!decodeUtf8(s, pos, cp))
            cp = cp1252Char((unsigned char)s[pos++]);
        f(cp);
    }
}

// Windows-1252 bytes 0x80..0x9F (Microsoft's published code page table); the undefined ones map to themselves.
constexpr char32_t kCp1252High[32] = {
    0x20AC, 0x0081, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021, // 80-87
    0x02C6, 0x2030, 0x0160, 0x2039, 0x0152, 0x008D, 0x017D, 0x008F, // 88-8F
    0x0090, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022, 0x2013, 0x2014, // 90-97
    0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0x009D, 0x017E, 0x0178, // 98-9F
};

char32_t cp1252Char(unsigned char b)
{
    return b >= 0x80 && b <= 0x9F ? kCp1252High[b - 0x80] : char32_t(b);
}

// Plain letter of each accented Latin-1 letter U+00C0..U+00FF ('\0' where there is none: Æ, ×, Ð, ÷, Þ, ß...).
constexpr char kPlainLatin1[64 + 1] = "AAAAAAACEEEEIIII"    // C0-CF  À Á Â Ã Ä Å Æ Ç È É Ê Ë Ì Í Î Ï
                                      "DNOOOOO\0OUUUUY\0\0" // D0-DF  Ð Ñ Ò Ó Ô Õ Ö × Ø Ù Ú Û Ü Ý Þ ß
                                      "aaaaaaaceeeeiiii"    // E0-EF
                                      "dnooooo\0ouuuuy\0y"; // F0-FF

char plainOf(char32_t cp)
{
    // The table has a filler letter at 0xC6 and 0xE6 to keep its rows aligned by code point; the
    // test keeps those two from being replaced by it.
    if (cp >= 0xC0 && cp <= 0xFF && cp != 0xC6 && cp != 0xE6)
        return kPlainLatin1[cp - 0xC0];
    switch (cp)
    {
    case 0xAA: return 'a'; // ª
    case 0xBA: return 'o'; // º
    case 0x160: return 'S';
    case 0x161: return 's';
    case 0x17D: return 'Z';
    case 0x17E: return 'z';
    case 0x178: return 'Y';
    default: return '\0';
    }
}

char32_t upperOf(char32_t cp)
{
    // Upper and lower case lie 32 apart both in ASCII and in this Latin-1 range. 0xF7 is the
    // division sign, not a letter, and 0xFF is left out because its capital, U+0178, lies outside
    // the range. Letters beyond Latin-1 stay as they are.
    if (cp >= 'a' && cp <= 'z')
        return cp - 32;
    if (cp >= 0xE0 && cp <= 0xFE && cp != 0xF7)
        return cp - 32;
    return cp;
}

char32_t lowerOf(char32_t cp)
{
    if (cp >= 'A' && cp <= 'Z')
        return cp + 32;
    // The mirror of upperOf: 0xD7 is the multiplication sign, and 0xDF has no lower-case partner
    // 32 higher.
    if (cp >= 0xC0 && cp <= 0xDE && cp != 0xD7)
        return cp + 32;
    return cp;
}

std::string mapChars(std::string_view s, char32_t (*f)(char32_t))
{
    // Plain ASCII, the common case, maps byte by byte (both mappings keep ASCII in ASCII).
    if (std::all_of(s.begin(), s.end(), [](char c) { return static_cast<unsigned char>(c) < 0x80; }))
    {
        std::string out(s);
        for (char &c : out)
            c = static_cast<char>(f(static_cast<unsigned char>(c)));
        return out;
    }
    std::string out;
    out.reserve(s.size());
    forEachChar(s, [&](char32_t cp) { appendUtf8(out, f(cp)); });
    return out;
}

// Byte offset of the first n characters of s.
size_t byteOffsetOfChars(std::string_view s, size_t n)
{
    // An invalid byte counts as one character, just as in CountChars. The padding functions need
    // the two to agree, since they measure with one and cut with the other. A text shorter than n
    // gives its full size.
    size_t pos = 0;
    for (size_t i = 0; i < n && pos < s.size(); ++i)
    {
        char32_t cp;
        if (!decodeUtf8(s, pos, cp))
            ++pos;
    }
    return pos;
}

std::string fromSingleByte(std::string_view bytes, bool cp1252)
{
    std::string out;
    // Two bytes per input byte is only a starting size: 0x80 in Windows-1252 is U+20AC, which
    // takes three bytes, and the string then grows.
    out.reserve(bytes.size() * 2);
    for (unsigned char b : bytes)
        appendUtf8(out, cp1252 ? cp1252Char(b) : char32_t(b));
    return out;
}

std::string toSingleByte(std::string_view utf8, bool cp1252, char substituto)
{
    std::string out;
    out.reserve(utf8.size());
    forEachChar(utf8, [&](char32_t cp) {
        // These characters have a byte equal to their code point. For Windows-1252 the range 0x80
        // to 0x9F is left out, as its bytes stand for the characters in kCp1252High.
        if (cp < 0x80 || (cp >= 0xA0 && cp <= 0xFF) || (!cp1252 && cp <= 0xFF))
        {
            out += char(cp);
            return;
        }
        if (cp1252)
            for (int i = 0; i < 32; ++i)
                if (kCp1252High[i] == cp)
                {
                    // The table position gives the byte: U+2014 is entry 23, so it becomes 0x97.
                    out += char(0x80 + i);
                    return;
                }
        // With '\0' as substitute an unmappable character is dropped, so the result has fewer
        // characters than the input.
        if (substituto != '\0')
            out += substituto;
    });
    return out;
}

bool isBlank(char c)
{
    // Control characters count as blanks too. Without the cast, bytes from 0x80 up would be
    // negative where char is signed, and trimming would eat into accented letters.
    return (unsigned char)c <= ' ';
}

std::string_view trimView(std::string_view s, bool left, bool right)
{
    // The result is a view into the caller's text and is valid only as long as that text is.
    while (left && !s.empty() && isBlank(s.front()))
        s.remove_prefix(1);
    while (right && !s.empty() && isBlank(s.back()))
        s.remove_suffix(1);
    return s;
}

template <class Int>
std::optional<Int> parseInt(std::string_view s)
{
    s = trimView(s, true, true);
    bool negative = false;
    if (!s.empty() && (s[0] == '-' || s[0] == '+'))
    {
        negative = s[0] == '-';
        s.remove_prefix(1);
    }
    if (s.empty())
        return std::nullopt;
    // The accumulator is wider than both integer types used here, so the limit test below runs
    // before it could overflow.
    __int128 v = 0;
    for (char c : s)
    {
        if (c < '0' || c > '9')
            return std::nullopt;
        v = v * 10 + (c - '0');
        // One above the maximum is let through because the minimum has that magnitude:
        // "-2147483648" passes here for int and fits once negated, while "2147483648" is refused
        // by the final range test.
        if (v > __int128(std::numeric_limits<Int>::max()) + 1)
            return std::nullopt;
    }
    if (negative)
        v = -v;
    if (v > std::numeric_limits<Int>::max() || v < std::numeric_limits<Int>::min())
        return std::nullopt;
    return Int(v);
}

// A character's position is its 6-bit value; EncodeBase64 indexes the table and DecodeBase64
// searches it.
const char kBase64[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";

} // namespace

// ----- digits and character classes ---------------------------------------------------------------------------

std::string OnlyNumber(std::string_view s)
{
    // Sized once and cut at the end: the bank files ask for the digits of a document or a CEP per title.
    std::string out(s.size(), '\0');
    size_t n = 0;
    for (char c : s)
        if (c >= '0' && c <= '9')
            out[n++] = c;
    out.resize(n);
    return out;
}

std::string OnlyAlphaNum(std::string_view s)
{
    std::string out;
    // isalnum depends on the C locale and may accept bytes above 0x7F, so the second test limits
    // the result to ASCII. The bytes of an accented letter are dropped.
    for (char c : s)
        if (std::isalnum((unsigned char)c) && (unsigned char)c < 0x80)
            out += c;
    return out;
}

bool StrIsNumber(std::string_view s)
{
    // all_of is true for an empty range, so emptiness needs its own test.
    return !s.empty() && std::all_of(s.begin(), s.end(), [](char c) { return c >= '0' && c <= '9'; });
}

bool StrIsAlphaNum(std::string_view s)
{
    return !s.empty() && std::all_of(s.begin(), s.end(),
                                     [](char c) { return (unsigned char)c < 0x80 && std::isalnum((unsigned char)c); });
}

int StrToIntDef(std::string_view s, int def)
{
    // The default is returned for empty text, a character that is no digit and a value out of
    // range alike: " 12 " gives 12, "12a" gives def.
    return parseInt<int>(s).value_or(def);
}

int64_t StrToInt64Def(std::string_view s, int64_t def)
{
    return parseInt<int64_t>(s).value_or(def);
}

// ----- padding -------------------------------------------------------------------------------------------------

size_t CountChars(std::string_view utf8)
{
    size_t n = 0;
    forEachChar(utf8, [&](char32_t) { ++n; });
    return n;
}

std::string PadLeft(std::string_view s, size_t len, char fill)
{
    // Lengths are in characters. A text that is too long loses its end here as well, not its
    // start: "12345" to 3 gives "123", while "7" to 3 with '0' gives "007".
    size_t n = CountChars(s);
    if (n >= len)
        return std::string(s.substr(0, byteOffsetOfChars(s, len)));
    return std::string(len - n, fill) + std::string(s);
}

std::string PadRight(std::string_view s, size_t len, char fill)
{
    // Counting bytes instead would pad accented text short: "São" is four bytes but three
    // characters, so a length of 5 adds two fill characters.
    size_t n = CountChars(s);
    if (n >= len)
        return std::string(s.substr(0, byteOffsetOfChars(s, len)));
    return std::string(s) + std::string(len - n, fill);
}

std::string PadCenter(std::string_view s, size_t len, char fill)
{
    size_t n = CountChars(s);
    if (n >= len)
        return std::string(s.substr(0, byteOffsetOfChars(s, len)));
    // An odd remainder puts the extra fill character on the right: "ab" to 5 gets one on the left
    // and two on the right.
    size_t left = (len - n) / 2;
    return std::string(left, fill) + std::string(s) + std::string(len - n - left, fill);
}

// ----- accents and case ----------------------------------------------------------------------------------------

std::string TiraAcentos(std::string_view utf8)
{
    std::string out;
    out.reserve(utf8.size());
    forEachChar(utf8, [&](char32_t cp) {
        // '\0' means there is no plain letter, and the character is then written back unchanged. A
        // stray Windows-1252 byte without a plain letter therefore comes out as valid UTF-8.
        char p = plainOf(cp);
        if (p)
            out += p;
        else
            appendUtf8(out, cp);
    });
    return out;
}

std::string UpperCase(std::string_view utf8)
{
    return mapChars(utf8, upperOf);
}

std::string LowerCase(std::string_view utf8)
{
    return mapChars(utf8, lowerOf);
}

bool SameText(std::string_view a, std::string_view b)
{
    // Only case is folded, not accents: "São" equals "SÃO" but not "SAO".
    return UpperCase(a) == UpperCase(b);
}

// ----- trimming and search -------------------------------------------------------------------------------------

std::string_view TrimView(std::string_view s)
{
    return trimView(s, true, true);
}

std::string Trim(std::string_view s)
{
    return std::string(trimView(s, true, true));
}

std::string TrimLeft(std::string_view s)
{
    return std::string(trimView(s, true, false));
}

std::string TrimRight(std::string_view s)
{
    return std::string(trimView(s, false, true));
}

bool StartsText(std::string_view prefix, std::string_view s)
{
    // The size test comes first so that substr takes exactly the prefix's number of bytes.
    return s.size() >= prefix.size() && SameText(s.substr(0, prefix.size()), prefix);
}

bool EndsText(std::string_view suffix, std::string_view s)
{
    return s.size() >= suffix.size() && SameText(s.substr(s.size() - suffix.size()), suffix);
}

std::string StringReplace(std::string_view s, std::string_view from, std::string_view to, bool ignoreCase)
{
    // An empty search text would be found at every position without moving pos, and the loop below
    // would not end.
    if (from.empty())
        return std::string(s);
    // The search runs on the folded copies while the output is cut from s, so text that is not
    // replaced keeps its case. This works only while offsets in hay and s agree.
    std::string hay = ignoreCase ? UpperCase(s) : std::string(s);
    std::string needle = ignoreCase ? UpperCase(from) : std::string(from);
    // Upper-casing well-formed UTF-8 keeps byte lengths (each mapped letter has the same width), so offsets
    // agree with s; for ill-formed input fold ASCII letters only.
    if (hay.size() != s.size() || needle.size() != from.size())
    {
        auto ascii = [](std::string_view v) {
            std::string r(v);
            for (auto &c : r)
                c = char(std::toupper((unsigned char)c));
            return r;
        };
        hay = ascii(s);
        needle = ascii(from);
    }
    std::string out;
    size_t pos = 0;
    while (true)
    {
        size_t hit = hay.find(needle, pos);
        if (hit == std::string::npos)
            break;
        out.append(s.substr(pos, hit - pos));
        out.append(to);
        // The search goes on after the match, so replacements are not searched again and matches
        // do not overlap: "aaa" with "aa" to "b" gives "ba".
        pos = hit + needle.size();
    }
    out.append(s.substr(pos));
    return out;
}

// ----- Base64 and hexadecimal ----------------------------------------------------------------------------------

std::string EncodeBase64(std::string_view bytes)
{
    std::string out;
    out.reserve((bytes.size() + 2) / 3 * 4);
    size_t i = 0;
    // Written as i + 2 < size because size - 2 would wrap around for texts of fewer than two
    // bytes.
    for (; i + 2 < bytes.size(); i += 3)
    {
        // The casts prevent sign extension from setting higher bits. "Man" packs to 0x4D616E,
        // whose 6-bit parts 19, 22, 5 and 46 give "TWFu".
        uint32_t v = (uint32_t((unsigned char)bytes[i]) << 16) | (uint32_t((unsigned char)bytes[i + 1]) << 8) |
                     (unsigned char)bytes[i + 2];
        out += kBase64[v >> 18];
        out += kBase64[(v >> 12) & 63];
        out += kBase64[(v >> 6) & 63];
        out += kBase64[v & 63];
    }
    size_t rest = bytes.size() - i;
    if (rest > 0)
    {
        // One leftover byte gives two characters and "==", two give three characters and "=": "M"
        // becomes "TQ==".
        uint32_t v = uint32_t((unsigned char)bytes[i]) << 16;
        if (rest == 2)
            v |= uint32_t((unsigned char)bytes[i + 1]) << 8;
        out += kBase64[v >> 18];
        out += kBase64[(v >> 12) & 63];
        out += rest == 2 ? kBase64[(v >> 6) & 63] : '=';
        out += '=';
    }
    return out;
}

std::optional<std::string> DecodeBase64(std::string_view text)
{
    std::string out;
    uint32_t acc = 0;
    int bits = 0;
    int pad = 0;
    for (char c : text)
    {
        if (c == '\r' || c == '\n' || c == ' ' || c == '\t')
            continue;
        if (c == '=')
        {
            ++pad;
            continue;
        }
        if (pad > 0)
            return std::nullopt; // data after padding
        const char *p = c ? std::char_traits<char>::find(kBase64, 64, c) : nullptr;
        if (!p)
            return std::nullopt;
        // Old bits shift out of the top of the unsigned accumulator without harm, since at most 12
        // bits are pending at any time.
        acc = (acc << 6) | uint32_t(p - kBase64);
        bits += 6;
        if (bits >= 8)
        {
            bits -= 8;
            out += char((acc >> bits) & 0xFF);
        }
    }
    // Six pending bits mean a last character that belongs to no whole byte. Missing padding is
    // accepted: "TQ" leaves 4 bits, which are dropped, and gives "M".
    if (pad > 2 || bits >= 6)
        return std::nullopt;
    return out;
}

std::string BinToHex(std::string_view bytes, bool upper)
{
    const char *digits = upper ? "0123456789ABCDEF" : "0123456789abcdef";
    std::string out;
    out.reserve(bytes.size() * 2);
    for (unsigned char b : bytes)
    {
        out += digits[b >> 4];
        out += digits[b & 15];
    }
    return out;
}

std::optional<std::string> HexToBin(std::string_view hex)
{
    // Two digits make one byte, and blanks or separators are refused. Empty input is valid and
    // gives an empty string, not nullopt.
    if (hex.size() % 2 != 0)
        return std::nullopt;
    auto nibble = [](char c) -> int {
        if (c >= '0' && c <= '9')
            return c - '0';
        if (c >= 'a' && c <= 'f')
            return c - 'a' + 10;
        if (c >= 'A' && c <= 'F')
            return c - 'A' + 10;
        return -1;
    };
    std::string out;
    out.reserve(hex.size() / 2);
    for (size_t i = 0; i < hex.size(); i += 2)
    {
        int hi = nibble(hex[i]), lo = nibble(hex[i + 1]);
        if (hi < 0 || lo < 0)
            return std::nullopt;
        out += char(hi * 16 + lo);
    }
    return out;
}

// ----- code pages ----------------------------------------------------------------------------------------------

bool IsUTF8(std::string_view s)
{
    // Unlike forEachChar, this stops at the first invalid byte. Empty and pure ASCII texts count
    // as UTF-8.
    size_t pos = 0;
    while (pos < s.size())
    {
        char32_t cp;
        if (!decodeUtf8(s, pos, cp))
            return false;
    }
    return true;
}

std::string CP1252ToUTF8(std::string_view bytes)
{
    return fromSingleByte(bytes, true);
}

std::string Latin1ToUTF8(std::string_view bytes)
{
    // The two conversions differ only in bytes 0x80 to 0x9F: 0x80 becomes U+0080 here but U+20AC
    // in CP1252ToUTF8.
    return fromSingleByte(bytes, false);
}

std::string UTF8ToCP1252(std::string_view utf8, char substituto)
{
    return toSingleByte(utf8, true, substituto);
}

std::string UTF8ToLatin1(std::string_view utf8, char substituto)
{
    return toSingleByte(utf8, false, substituto);
}

// ----- XML text ------------------------------------------------------------------------------------------------

std::string RetornarConteudoEntre(std::string_view texto, std::string_view inicio, std::string_view fim,
                                  bool incluiInicioFim)
{
    size_t a = texto.find(inicio);
    if (a == std::string_view::npos)
        return {};
    size_t from = a + inicio.size();
    // The search for the end starts after the opening mark, so both marks may be equal: "a|b|c"
    // with "|" twice gives "b". If either mark is missing the result is empty.
    size_t b = texto.find(fim, from);
    if (b == std::string_view::npos)
        return {};
    if (incluiInicioFim)
        return std::string(texto.substr(a, b + fim.size() - a));
    return std::string(texto.substr(from, b - from));
}

std::string LerTagXML(std::string_view xml, std::string_view tag)
{
    // The opening text has no '>' so that a tag with attributes is found too.
    std::string open = "<" + std::string(tag);
    size_t pos = 0;
    while ((pos = xml.find(open, pos)) != std::string_view::npos)
    {
        size_t after = pos + open.size();
        // The name must end here: "<nNF>" must not match "<nNFIni>".
        if (after < xml.size() && (xml[after] == '>' || xml[after] == ' ' || xml[after] == '/' || xml[after] == '\t' ||
                                   xml[after] == '\r' || xml[after] == '\n'))
        {
            size_t gt = xml.find('>', after);
            if (gt == std::string_view::npos)
                return {};
            if (xml[gt - 1] == '/')
                return {}; // empty element
            std::string close = "</" + std::string(tag) + ">";
            size_t end = xml.find(close, gt + 1);
            if (end == std::string_view::npos)
                return {};
            // The content is returned as written: entities are not decoded and child elements keep
            // their tags.
            return std::string(xml.substr(gt + 1, end - gt - 1));
        }
        pos = after;
    }
    return {};
}

std::string RemoverDeclaracaoXML(std::string_view xml)
{
    // Leading blanks are skipped only to find the declaration. Without a complete one the text is
    // returned with those blanks, and a line break after "?>" is kept.
    std::string_view t = trimView(xml, true, false);
    if (t.substr(0, 5) == "<?xml")
    {
        size_t end = t.find("?>");
        if (end != std::string_view::npos)
            return std::string(t.substr(end + 2));
    }
    return std::string(xml);
}

// ----- string lists --------------------------------------------------------------------------------------------

std::vector<std::string> Split(std::string_view s, char delim)
{
    std::vector<std::string> out;
    size_t start = 0;
    while (true)
    {
        size_t hit = s.find(delim, start);
        if (hit == std::string_view::npos)
        {
            // The rest after the last delimiter is always added, so "" gives one empty item and
            // "a;" gives two.
            out.emplace_back(s.substr(start));
            break;
        }
        out.emplace_back(s.substr(start, hit - start));
        start = hit + 1;
    }
    return out;
}

std::string Join(const std::vector<std::string> &items, std::string_view delim)
{
    std::string out;
    for (size_t i = 0; i < items.size(); ++i)
    {
        if (i)
            out.append(delim);
        out.append(items[i]);
    }
    return out;
}

namespace
{
[[noreturn]] void listIndexError()
{
    throw std::out_of_range("Índice fora dos limites");
}
} // namespace

void TStringList::Insert(size_t index, std::string s)
{
    // An index equal to the size is allowed here and appends; the other index checks refuse it.
    if (index > fItems.size())
        listIndexError();
    fItems.insert(fItems.begin() + std::ptrdiff_t(index), std::move(s));
}

void TStringList::Delete(size_t index)
{
    if (index >= fItems.size())
        listIndexError();
    fItems.erase(fItems.begin() + std::ptrdiff_t(index));
}

const std::string &TStringList::Strings(size_t index) const
{
    if (index >= fItems.size())
        listIndexError();
    return fItems[index];
}

void TStringList::setStrings(size_t index, std::string s)
{
    if (index >= fItems.size())
        listIndexError();
    fItems[index] = std::move(s);
}

int TStringList::IndexOf(std::string_view s) const
{
    for (size_t i = 0; i < fItems.size(); ++i)
        if (SameText(fItems[i], s))
            return int(i);
    return -1;
}

std::string TStringList::Names(size_t index) const
{
    // Strings does the range check and throws for a bad index. A line without '=' has no name and
    // gives an empty text.
    const std::string &line = Strings(index);
    size_t eq = line.find('=');
    return eq == std::string::npos ? std::string() : line.substr(0, eq);
}

int TStringList::IndexOfName(std::string_view name) const
{
    for (size_t i = 0; i < fItems.size(); ++i)
    {
        size_t eq = fItems[i].find('=');
        if (eq != std::string::npos && SameText(std::string_view(fItems[i]).substr(0, eq), name))
            return int(i);
    }
    return -1;
}

std::string TStringList::Values(std::string_view name) const
{
    int i = IndexOfName(name);
    if (i < 0)
        return {};
    const std::string &line = fItems[size_t(i)];
    // The cut is at the first '=', so "A=b=c" gives "b=c". A missing name and an empty value both
    // give an empty text.
    return line.substr(line.find('=') + 1);
}

void TStringList::setValues(std::string_view name, std::string_view value)
{
    int i = IndexOfName(name);
    // An empty value removes the line instead of storing "name=". Otherwise the first line with
    // that name is replaced in place, or a new one goes to the end.
    if (value.empty())
    {
        if (i >= 0)
            Delete(size_t(i));
        return;
    }
    std::string line = std::string(name) + "=" + std::string(value);
    if (i >= 0)
        fItems[size_t(i)] = std::move(line);
    else
        fItems.push_back(std::move(line));
}

std::string TStringList::Text() const
{
    std::string out;
    for (const auto &s : fItems)
    {
        out += s;
        // The last line gets its break too, and setText adds no empty item for a final break, so
        // items without breaks survive the round trip.
        out += "\r\n";
    }
    return out;
}

void TStringList::setText(std::string_view text)
{
    fItems.clear();
    size_t start = 0;
    for (size_t i = 0; i < text.size(); ++i)
    {
        if (text[i] == '\r' || text[i] == '\n')
        {
            fItems.emplace_back(text.substr(start, i - start));
            // CR LF counts as one break; without the skip its LF would add an empty line.
            if (text[i] == '\r' && i + 1 < text.size() && text[i + 1] == '\n')
                ++i;
            start = i + 1;
        }
    }
    if (start < text.size())
        fItems.emplace_back(text.substr(start));
}

void TStringList::Sort()
{
    // Order is by the bytes of the upper-cased UTF-8, so accented capitals come after "Z". Lines
    // that differ only in case keep their relative order.
    std::stable_sort(fItems.begin(), fItems.end(),
                     [](const std::string &a, const std::string &b) { return UpperCase(a) < UpperCase(b); });
}

// ----- files ---------------------------------------------------------------------------------------------------

std::string PathWithSlash(std::string path)
{
    // An empty path stays empty, since adding the slash would turn it into the root directory.
    if (!path.empty() && path.back() != '/')
        path += '/';
    return path;
}

std::optional<std::string> LoadFileToString(const std::string &path)
{
    std::ifstream in(path, std::ios::binary);
    if (!in)
        return std::nullopt;
    std::ostringstream ss;
    ss << in.rdbuf();
    // Only the file stream is tested: inserting an empty file sets the fail bit on ss, yet the
    // right result is an empty string, not nullopt.
    if (in.bad())
        return std::nullopt;
    return ss.str();
}

bool WriteStringToFile(const std::string &path, std::string_view data)
{
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    if (!out)
        return false;
    out.write(data.data(), std::streamsize(data.size()));
    // Buffered data may reach the file only on closing, so the state is tested after close. The
    // old content is already gone when a write fails.
    out.close();
    return !out.fail();
}
