// ZOVaEFDBloco_H.h - block H of the EFD ICMS/IPI file: the physical inventory.
#pragma once

#include <string>

#include "fiscal/sped/efd-icms-ipi/ZOVaEFDBlocoBase.h"

namespace efd_icms
{

struct TRegistroH020
{
    std::string fCST_ICMS;
    Currency fBC_ICMS, fVL_ICMS;
};
struct TRegistroH030 // unit values of six decimals
{
    double fVL_ICMS_OP = 0, fVL_BC_ICMS_ST = 0, fVL_ICMS_ST = 0, fVL_FCP = 0;
};
// fIND_PROP starts as piInformante, so an item held by or belonging to someone else must be marked
// by the caller. The field is written as an integer, which ties the enum's numeric values to the
// file format.
struct TRegistroH010
{
    std::string fCOD_ITEM, fUNID;
    double fQTD = 0;
    double fVL_UNIT = 0;
    Currency fVL_ITEM;
    TZOVaIndProp fIND_PROP = piInformante;
    std::string fCOD_PART, fTXT_COMPL, fCOD_CTA;
    double fVL_ITEM_IR = 0;
    TRegistroSPEDList<TRegistroH020> RegistroH020;
    TRegistroSPEDList<TRegistroH030> RegistroH030;
};
// Adds a lookup by item code to the plain list. As each H005 owns its own list, a search covers
// one inventory and not the whole block.
class TRegistroH010List : public TRegistroSPEDList<TRegistroH010>
{
public:
    bool LocalizaRegistro(const std::string &pCOD_ITEM) const;
};
// fVL_INV is written as the caller sets it; block H does not add up the items to obtain or compare
// it.
struct TRegistroH005
{
    TDateTime fDT_INV;
    Currency fVL_INV;
    TZOVaMotInv fMOT_INV = miFinalPeriodo;
    TRegistroH010List RegistroH010;
};
struct TRegistroH001 : TOpenBlocos
{
    // Without a change to imComDados by the caller, WriteRegistroH001 writes the opening line and
    // nothing below it, even if H005 records exist.
    TRegistroH001() { fIND_MOV = imSemDados; }
    TRegistroSPEDList<TRegistroH005> RegistroH005;
};
struct TRegistroH990
{
    int fQTD_LIN_H = 0;
    int QTD_LIN_H() const { return fQTD_LIN_H; }
};

// The methods ending in New build the tree, WriteRegistroH001 walks it, and WriteRegistroH990
// closes the block, so the calls belong in that order.
class TBloco_H : public TBlocoEFDArvore<TRegistroH001, TRegistroH990>
{
public:
    TRegistroH001 &RegistroH001() { return *fAbertura; }
    TRegistroH990 &RegistroH990() { return *fEncerramento; }
    // Hands out the existing opening record; it does not start a new one or empty the old.
    TRegistroH001 &RegistroH001New() { return *fAbertura; }
    TRegistroH005 &RegistroH005New() { return fAbertura->RegistroH005.New(Arena()); }
    TRegistroH010 &RegistroH010New();
    TRegistroH020 &RegistroH020New();
    TRegistroH030 &RegistroH030New();

    void WriteRegistroH001();
    void WriteRegistroH990();

    int RegistroH005Count() const { return ContaRegistro("H005"); }
    int RegistroH010Count() const { return ContaRegistro("H010"); }

    // The lines written of each register.
    int RegistroH020Count() const { return ContaRegistro("H020"); }
    int RegistroH030Count() const { return ContaRegistro("H030"); }

private:
};

} // namespace efd_icms
