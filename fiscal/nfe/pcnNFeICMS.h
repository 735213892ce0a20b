// pcnNFeICMS.h - the ICMS group of an item, one row per element: its amounts and percentages (N14 ... N37, the
// Simples Nacional credit, the relief of the substitution and the deferred FCP of NT 2019.001 and NT 2023.004, the
// single-phase fuel ICMS of NT 2023.001), and its codes and texts (origin, CST, CSOSN, the base modalities, the
// substitution's state, the reasons of relief and of the reduced ad rem rate, the deduction of the relief, the
// benefit of the base reduction).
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

// How the readers take a code from its text.
enum TLeituraCodigoICMS
{
    lcCodigo,     // through its table; one no table knows is reported and leaves the member
    lcTributario, // a tax situation code: a number no table knows is kept as read (kCodigoLido) and reported
    lcNumero      // the same, its text read as a number ("0101" is CSOSN 101)
};

// The kind of a code's column in the issuing mirror.
enum TColunaCodigoICMS
{
    ccNenhuma, // not loaded
    ccInteiro, // the code's number
    ccTexto    // the code's text
};

struct TCodigoICMS
{
    std::string_view tag;
    int16_t minimo = 1, maximo = 1; // the characters the writer allows
    std::string_view descricao = {};
    // The member's text, and the member put from a text: ler answers whether the text is a code; for one that is
    // none, forcar gives the member what the conversion gives and otherwise leaves it. A text element's ler takes
    // any text.
    std::string (*texto)(const TICMS &) = nullptr;
    bool (*ler)(TICMS &, std::string_view, bool forcar) = nullptr;
    std::string TICMS::*membroTexto = nullptr; // a text element (the INI escapes it)
    TLeituraCodigoICMS leitura = lcCodigo;
    void (*lido)(TICMS &, int numero) = nullptr; // a tax situation code: the member keeps the number as read
    bool nenhumSeDesconhecido = false;           // the XML reader gives a code no table knows the code of none ("")
    std::string_view nomeTXT = {};               // the field in the TXT reader's messages, when not the tag
    std::string_view chaveINI = {};              // the descriptive INI key read before the tag ("" for none)
    const char *padraoINI = nullptr; // what the INI reader takes for a key missing or unreadable (null: none)
    std::string_view coluna = {};    // the column of the issuing mirror it is loaded from
    TColunaCodigoICMS tipoColuna = ccNenhuma;
    bool colunaSeTiver = false; // an empty column (NULL, blank) leaves the member; otherwise it must hold a code
};

std::span<const TCodigoICMS> CodigosICMS();
// The row of a code or text element, null for an element that is none of the group's codes.
const TCodigoICMS *CodigoICMS(std::string_view tag);
// The built-in rows replaced by `codigos` (none: the built-in ones back), for a test that puts a row in place.
void TrocarCodigosICMS(std::span<const TCodigoICMS> codigos);
bool CodigosICMSTrocados();
