// uHabilitaIcms: which ICMS output fields a tax situation code (CST or CSOSN) uses.
//
// One row per code: the fields that code's ICMS group of the NF-e carries (NF-e layout 4.00, groups ICMS00 ...
// ICMS90 and ICMSSN101 ... ICMSSN900). A code outside the table is not known here, and the caller then leaves its
// fields as they are.
#pragma once

#include <cstdint>
#include <optional>

namespace HabilitaIcms
{
// The ICMS output fields, one bit each.
enum TCampoIcms : std::uint16_t
{
    ciBC = 1 << 0,     // base mode
    ciICMS = 1 << 1,   // ICMS rate
    ciRedBC = 1 << 2,  // base reduction
    ciMVA = 1 << 3,    // ST added-value margin
    ciRedST = 1 << 4,  // ST base reduction
    ciICMSST = 1 << 5, // ST rate
    ciRET = 1 << 6,    // rate of the ST withheld earlier
    ciBCST = 1 << 7,   // ST base mode
    ciDeso = 1 << 8,   // relief reason
    ciUFST = 1 << 9,   // state the ST is due to
    ciOpBC = 1 << 10,  // own operation's base
    ciCred = 1 << 11,  // Simples Nacional credit rate
    ciDif = 1 << 12,   // deferral
    ciTodos = (1 << 13) - 1,
};

enum TTipoCodigo : std::uint8_t
{
    tcCST,
    tcCSOSN
};

struct THabilitacao
{
    TTipoCodigo tipo;
    int codigo; // the code as a number: CST "00" is 0
    std::uint16_t campos;
};

inline constexpr THabilitacao Habilitacoes[] = {
    {tcCSOSN, 101, ciCred},
    {tcCSOSN, 102, 0},
    {tcCSOSN, 103, 0},
    {tcCSOSN, 201, ciMVA | ciRedST | ciICMSST | ciBCST | ciCred},
    {tcCSOSN, 202, ciMVA | ciRedST | ciBCST},
    {tcCSOSN, 203, 0},
    {tcCSOSN, 300, 0},
    {tcCSOSN, 400, 0},
    {tcCSOSN, 500, 0},
    {tcCSOSN, 900, ciBC | ciICMS | ciRedBC | ciMVA | ciRedST | ciICMSST | ciBCST | ciCred},
    {tcCST, 0, ciBC | ciICMS},
    {tcCST, 10, ciBC | ciICMS | ciMVA | ciRedST | ciICMSST | ciBCST},
    {tcCST, 20, ciBC | ciICMS | ciRedBC | ciDeso},
    {tcCST, 30, ciMVA | ciRedST | ciICMSST | ciBCST | ciDeso},
    {tcCST, 40, ciDeso},
    {tcCST, 41, ciRET | ciDeso},
    {tcCST, 50, ciDeso},
    {tcCST, 51, ciBC | ciICMS | ciRedBC | ciDif},
    {tcCST, 60, 0},
    {tcCST, 70, ciBC | ciICMS | ciRedBC | ciMVA | ciRedST | ciICMSST | ciBCST | ciDeso},
    {tcCST, 90, ciTodos & ~(ciCred | ciDif)},
};

// The fields the code enables, or nothing for a code outside the table.
constexpr std::optional<std::uint16_t> CamposHabilitados(TTipoCodigo tipo, int codigo)
{
    for (const THabilitacao &h : Habilitacoes)
        if (h.tipo == tipo && h.codigo == codigo)
            return h.campos;
    return std::nullopt;
}
} // namespace HabilitaIcms
