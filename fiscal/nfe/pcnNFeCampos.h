// pcnNFeCampos.h - the amounts of the NF-e groups that are lists of amounts, one row per element, as pcnNFeICMS.h
// does for the ICMS of an item.
//
// A row gives the element once for every form: the XML writer takes identifier, description, occurrence and the
// first layout that has it; the XML reader the element; the TXT layout and its reader the element and the record
// that carries it; the INI the element and the older key it still reads; the issuing module the column of its
// mirror table. Adding an element to a group is adding its row.
#pragma once

#include <span>
#include <string_view>

#include "fiscal/nfe/pcnNFe.h"

// Where the TXT form carries an amount of the group.
enum TRegistroTXTValor
{
    rtGrupo,   // a field of the group's own record
    rtProprio, // a record of its own, named by the row's identifier (an element added after the record was fixed)
    rtNenhum   // the TXT layouts never had it
};

template <class G>
struct TValorGrupo
{
    std::string_view tag;
    std::string_view ID;
    std::string_view descricao;
    Currency G::*membro;
    int ocorrencias; // 1: written also when zero
    double desde;    // the first layout version that has it
    TRegistroTXTValor txt;
    std::string_view chaveINI; // the descriptive INI key read before the tag ("" for none)
    std::string_view coluna;   // the column of the issuing module's mirror table ("" for none)
};

using TValorICMSTot = TValorGrupo<TICMSTot>;

// The rows of the ICMS totals (W02), in the layout's order.
std::span<const TValorICMSTot> ValoresICMSTot();
std::span<const TValorICMSTot> ValoresICMSTotPadrao(); // the built-in rows, whatever a test put in place
// Puts other rows in place of the built-in ones, for a test that shows a row reaching every form; the empty span
// gives the built-in rows back. Not for concurrent use.
void TrocarValoresICMSTot(std::span<const TValorICMSTot> valores);
