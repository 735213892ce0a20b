// ZOVaEFDBloco_H.cpp - block H of the EFD ICMS/IPI file (Guia Prático, registers H005 to H030).
#include "fiscal/sped/efd-icms-ipi/ZOVaEFDBloco_H.h"

namespace efd_icms
{
namespace
{

// The inventory reason and the ICMS registers H020/H030 came with layout "005", for periods from July 2012.
auto comMotivo = [](const TContextoSPED &c) { return c.CodVer > vlVersao103 && c.DT_FIN >= EncodeDate(2012, 7, 1); };
// Tests the start of the period where comMotivo tests its end, so the two can differ. With layout
// "005" and a period from 15 June to 15 July 2012, MOT_INV is present in H005 but H020 and H030
// are not written.
auto comH020 = [](const TContextoSPED &c) { return c.CodVer > vlVersao103 && c.DT_INI >= EncodeDate(2012, 7, 1); };

// When comMotivo is false the line ends at VL_INV and the value of fMOT_INV has no effect.
const TLayoutRegistro<TRegistroH005> kLayoutH005{
    "H005",
    {
        Campo("DT_INV", &TRegistroH005::fDT_INV, VazioSeZero(fData())),
        Campo("VL_INV", &TRegistroH005::fVL_INV, fNumero(2)),
        CampoCodigo<MotInvToStr>("MOT_INV", &TRegistroH005::fMOT_INV, fTexto()).Se(comMotivo),
    }};

using R010 = TRegistroH010;
// The unit value needs six decimals while the item total keeps two, so multiplying the written
// quantity by the written unit value may not give VL_ITEM exactly. VL_ITEM_IR depends on the date
// and not on the layout version: nine fields before January 2015, ten from then on.
const TLayoutRegistro<R010> kLayoutH010{
    "H010",
    {
        Campo("COD_ITEM", &R010::fCOD_ITEM, fTexto()),
        Campo("UNID", &R010::fUNID, fTexto()),
        Campo("QTD", &R010::fQTD, fFixo(3)),
        Campo("VL_UNIT", &R010::fVL_UNIT, fFixo(6)),
        Campo("VL_ITEM", &R010::fVL_ITEM, fNumero(2)),
        Campo("IND_PROP", &R010::fIND_PROP, fInteiro()),
        Campo("COD_PART", &R010::fCOD_PART, fTexto()),
        Campo("TXT_COMPL", &R010::fTXT_COMPL, fTexto()),
        Campo("COD_CTA", &R010::fCOD_CTA, fTexto()),
        Campo("VL_ITEM_IR", &R010::fVL_ITEM_IR, fNumero(2)).Se(DesdeData(2015, 1, 1)),
    }};

const TLayoutRegistro<TRegistroH020> kLayoutH020{"H020",
                                                 {
                                                     Campo("CST_ICMS", &TRegistroH020::fCST_ICMS, fTexto()),
                                                     Campo("BC_ICMS", &TRegistroH020::fBC_ICMS, fNumero(2)),
                                                     Campo("VL_ICMS", &TRegistroH020::fVL_ICMS, fNumero(2)),
                                                 }};

// These are unit values, hence six decimals here against the two of the totals in H020.
const TLayoutRegistro<TRegistroH030> kLayoutH030{"H030",
                                                 {
                                                     Campo("VL_ICMS_OP", &TRegistroH030::fVL_ICMS_OP, fNumero(6)),
                                                     Campo("VL_BC_ICMS_ST", &TRegistroH030::fVL_BC_ICMS_ST, fNumero(6)),
                                                     Campo("VL_ICMS_ST", &TRegistroH030::fVL_ICMS_ST, fNumero(6)),
                                                     Campo("VL_FCP", &TRegistroH030::fVL_FCP, fNumero(6)),
                                                 }};

} // namespace

// Scans from the first record and stops at the first match, so repeated item codes do no harm and
// an empty list gives false. The comparison is exact: case and blanks count.
bool TRegistroH010List::LocalizaRegistro(const std::string &pCOD_ITEM) const
{
    for (const auto &r : *this)
        if (r.fCOD_ITEM == pCOD_ITEM)
            return true;
    return false;
}

// The item joins the last H005 created, so each inventory must receive its items before the next
// RegistroH005New.
TRegistroH010 &TBloco_H::RegistroH010New()
{
    return UltimoPai<std::runtime_error>(fAbertura->RegistroH005, "H010", "H005").RegistroH010.New(Arena());
}

// H020 and H030 hang on the last H010 of the last H005; create the item first, then its details,
// before moving to the next item.
TRegistroH020 &TBloco_H::RegistroH020New()
{
    auto &h005 = fAbertura->RegistroH005.Ultimo();
    return UltimoPai<std::runtime_error>(h005.RegistroH010, "H020", "H010").RegistroH020.New(Arena());
}

TRegistroH030 &TBloco_H::RegistroH030New()
{
    auto &h005 = fAbertura->RegistroH005.Ultimo();
    return UltimoPai<std::runtime_error>(h005.RegistroH010, "H030", "H010").RegistroH030.New(Arena());
}

void TBloco_H::WriteRegistroH001()
{
    EscreveAbertura("H001", *fAbertura);
    if (fAbertura->fIND_MOV != imComDados)
        return;
    // Decided once for the whole block, since it depends on the period and the version and not on
    // a record.
    const bool h020 = comH020(ContextoEscrita());
    EscreveLista(kLayoutH005, fAbertura->RegistroH005, [&](const TRegistroH005 &h005) {
        EscreveLista(kLayoutH010, h005.RegistroH010, [&](const TRegistroH010 &h010) {
            // This leaves the callback for the current item only; its H010 line and the remaining
            // items are still written.
            if (!h020)
                return;
            // All H020 lines of an item precede its H030 lines, whatever the order in which they
            // were created.
            EscreveLista(kLayoutH020, h010.RegistroH020);
            EscreveLista(kLayoutH030, h010.RegistroH030);
        });
    });
}

void TBloco_H::WriteRegistroH990()
{
    // The count is taken after the closing line, so that line can be part of the total.
    EscreveEncerramento("H990");
    fEncerramento->fQTD_LIN_H = LinhasEscritas();
}

} // namespace efd_icms
