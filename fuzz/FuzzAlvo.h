// FuzzAlvo.h - what the fuzz targets share: the input as text and the stop for a broken property.
//
// A target hands the bytes to a reader and catches only the exceptions that reader documents for bad input; any
// other exception escapes and ends the run, as a crash or a sanitizer report does. Where a target also checks a
// property (a written text reads back the same), a broken one stops the run through Quebra.
#pragma once

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <string_view>

inline std::string Entrada(const uint8_t *data, size_t size)
{
    return std::string(reinterpret_cast<const char *>(data), size);
}

// The INI readers take a text holding "[", "]" and "=" as INI text and anything else as the name of a file: a
// name is the caller's choice, not outside data, so the INI targets leave such inputs out.
inline bool TextoIni(std::string_view s)
{
    return s.find('[') != s.npos && s.find(']') != s.npos && s.find('=') != s.npos;
}

[[noreturn]] inline void Quebra(std::string_view alvo, std::string_view oque)
{
    std::fprintf(stderr, "%.*s: %.*s\n", int(alvo.size()), alvo.data(), int(oque.size()), oque.data());
    std::abort();
}
