// ZOVaParesDigitos.h - the text of the numbers 00 to 99, for the writers that put two digits at a time.
#pragma once

#include <array>
#include <cstddef>

// Number n's two digits at 2 * n.
inline constexpr std::array<char, 200> kParesDigitos = [] {
    std::array<char, 200> t{};
    for (int i = 0; i < 100; ++i)
    {
        t[size_t(2 * i)] = char('0' + i / 10);
        t[size_t(2 * i + 1)] = char('0' + i % 10);
    }
    return t;
}();
