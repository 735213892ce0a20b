// pcnNFeICMS.h - the amounts and percentages of the ICMS group of an item, one row per element (N14 ... N37, the
// Simples Nacional credit, the relief of the substitution and the deferred FCP of NT 2019.001 and NT 2023.004, the
// single-phase fuel ICMS of NT 2023.001).
//
// The XML writer takes kind, size and description from a row, the XML reader and the TXT reader the element name,
// the INI form the element name and the older key it still reads, the issuing load its mirror column; so an element
// of the group is named once. Which situation group holds which element, and in which order, stays with the writer
// (pcnNFeWImposto.cpp) and the TXT layout (pcnNFeTXT.cpp), as the layout gives them per group.
#pragma once

#include <span>
#include <string_view>

#include "fiscal/nfe/pcnNFe.h"

enum TTipoValorICMS
{
    tvValor,      // an amount with two decimals
    tvPercentual, // four decimals from layout 3.10 (two before)
    tvQuatro,     // four decimals in every layout: the fuel quantities (11.4) and ad rem rates (3.2-4)
    tvTres        // three decimals in every layout: the weights of the volumes (12.3)
};

struct TValorICMS
{
    std::string_view tag;
    TTipoValorICMS tipo;
    std::string_view descricao;
    Currency TICMS::*membro;
    std::string_view chaveINI; // the descriptive INI key read before the tag ("" for none)
    std::string_view coluna;   // the column of the issuing mirror it is loaded from ("" for one not loaded)
};

std::span<const TValorICMS> ValoresICMS();
// The row of an element, null for an element that is no amount or percentage of the group.
const TValorICMS *ValorICMS(std::string_view tag);
