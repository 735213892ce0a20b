// ZOVaXsdRegex.h
//   The regular expressions of XML Schema pattern facets, compiled once into a deterministic automaton.
//
// The schemas of the fiscal documents check nearly every value with a pattern, and a document has hundreds of
// values, so matching must cost a few nanoseconds a character. The syntax is the one of XML Schema Part 2,
// appendix F (implicitly anchored; ^ and $ are plain characters): branches, groups, the quantifiers ? * + {n}
// {n,} {n,m}, character classes with ranges, negation and subtraction, the single-character escapes, '.', \s,
// \S, \d and \D. \d is taken as the ASCII digits only; any other character met where \d or \D decides gives
// "unknown", never a guess, so a caller can ask a full validator instead. Other escapes (\i, \c, \w, \p{...})
// are refused at compile time.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

enum class TResultadoXsd
{
    Aceito,
    Recusado,
    Desconhecido,
};

class TXsdRegex
{
public:
    // False when the pattern is malformed, uses a construct this does not implement, or its automaton would be
    // too large; the instance then answers Desconhecido for every text.
    bool Compilar(std::string_view padrao);
    bool Compilado() const { return FCompilado; }

    // Whether the whole UTF-8 text matches.
    TResultadoXsd Casa(std::string_view texto) const;

private:
    bool FCompilado = false;
    std::vector<char32_t> FCortes;     // sorted starts of the character intervals after the first (which starts at 0)
    std::vector<int32_t> FClasseAscii; // interval of each ASCII character
    std::vector<uint8_t> FIncerto;     // per interval: where \d decides, outside ASCII
    int FIntervalos = 0;
    std::vector<int32_t> FTransicoes; // state * FIntervalos + interval -> state, -1 dead
    std::vector<uint8_t> FFinal;

    int Intervalo(char32_t c) const;
};
