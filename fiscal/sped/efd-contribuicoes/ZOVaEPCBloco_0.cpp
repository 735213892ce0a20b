// ZOVaEPCBloco_0.cpp - the register tree of EFD-Contribuições block 0: its look-ups.
#include "fiscal/sped/efd-contribuicoes/ZOVaEPCBloco_0.h"

namespace ZOVaEPC
{
namespace
{

// Linear scan that stops at the first match; an empty list gives false. The look-ups below differ
// only in the predicate they pass, and each covers just the list it is called on.
template <class L, class F>
bool Localiza(const L &Lista, F Igual)
{
    for (const auto &r : Lista)
        if (Igual(r))
            return true;
    return false;
}

} // namespace

// The length of the key alone picks the field compared, so a CNPJ must be passed without
// punctuation: written with dots, slash and dash it has 18 characters and would be compared with
// participant codes.
bool TRegistro0150List::LocalizaRegistro(std::string_view Chave) const
{
    return Localiza(*this, [&](const TRegistro0150 &r) {
        return Chave.size() == 14 ? r.fCNPJ == Chave : Chave.size() == 11 ? r.fCPF == Chave : r.fCOD_PART == Chave;
    });
}

// The comparison is exact, so "un" does not find a unit stored as "UN".
bool TRegistro0190List::LocalizaRegistro(std::string_view UNID) const
{
    return Localiza(*this, [&](const TRegistro0190 &r) { return r.fUNID == UNID; });
}

bool TRegistro0200List::LocalizaRegistro(std::string_view COD_ITEM) const
{
    return Localiza(*this, [&](const TRegistro0200 &r) { return r.fCOD_ITEM == COD_ITEM; });
}

bool TRegistro0400List::LocalizaRegistro(std::string_view COD_NAT) const
{
    return Localiza(*this, [&](const TRegistro0400 &r) { return r.fCOD_NAT == COD_NAT; });
}

bool TRegistro0500List::LocalizaRegistro(std::string_view COD_CTA) const
{
    return Localiza(*this, [&](const TRegistro0500 &r) { return r.fCOD_CTA == COD_CTA; });
}

} // namespace ZOVaEPC
