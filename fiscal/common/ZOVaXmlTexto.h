// ZOVaXmlTexto.h
//   The character rules shared by the readers of the texts our own writers make (the signing canonicaliser and
//   the quick schema check): names without prefixes, and the characters XML 1.0 allows, in UTF-8.
#pragma once

#include <cstddef>
#include <string_view>

inline bool InicioDeNomeXml(unsigned char c)
{
    return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || c == '_';
}

inline bool ParteDeNomeXml(unsigned char c)
{
    return InicioDeNomeXml(c) || (c >= '0' && c <= '9') || c == '-' || c == '.';
}

// Length of the UTF-8 sequence of a character XML 1.0 allows at p; 0 when the bytes are not one. A carriage
// return is refused too: a parser would change it, so a reader that keeps bytes as they are must not take it.
inline size_t CaractereXml(std::string_view t, size_t p)
{
    const auto c = static_cast<unsigned char>(t[p]);
    if (c < 0x80)
        return (c >= 0x20 || c == '\t' || c == '\n') ? 1 : 0;
    const size_t n = c >= 0xF0 ? 4 : c >= 0xE0 ? 3 : c >= 0xC2 ? 2 : 0;
    if (n == 0 || c > 0xF4 || p + n > t.size())
        return 0;
    char32_t u = c & (0x7F >> n);
    for (size_t i = 1; i < n; ++i)
    {
        const auto x = static_cast<unsigned char>(t[p + i]);
        if ((x & 0xC0) != 0x80)
            return 0;
        u = (u << 6) | (x & 0x3F);
    }
    constexpr char32_t kMenor[] = {0, 0, 0x80, 0x800, 0x10000};
    if (u < kMenor[n] || u > 0x10FFFF || (u >= 0xD800 && u <= 0xDFFF) || u == 0xFFFE || u == 0xFFFF)
        return 0;
    return n;
}

// The name at p, which it passes; empty when none starts there.
inline std::string_view LerNomeXml(std::string_view t, size_t &p)
{
    const size_t i = p;
    if (p >= t.size() || !InicioDeNomeXml(static_cast<unsigned char>(t[p])))
        return {};
    while (p < t.size() && ParteDeNomeXml(static_cast<unsigned char>(t[p])))
        ++p;
    return t.substr(i, p - i);
}
