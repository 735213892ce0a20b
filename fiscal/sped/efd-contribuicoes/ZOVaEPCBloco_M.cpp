// ZOVaEPCBloco_M.cpp - the register tree of EFD-Contribuições block M: its look-ups.
#include "fiscal/sped/efd-contribuicoes/ZOVaEPCBloco_M.h"

namespace ZOVaEPC
{
namespace
{

// Scans a block M list from the front and returns the first record that meets the caller's test.
// The look-ups below share this template and differ only in the list and the key fields they
// compare. The pointer refers to the listed record itself, so a change made through it shows in
// the tree.
template <class R, class F>
R *Localiza(const TRegistroList<R> &Lista, F Igual)
{
    for (size_t i = 0; i < Lista.Count(); ++i)
        if (Igual(Lista.Items(i)))
            return &Lista.Items(i);
    return nullptr;
}

} // namespace

// Text is compared exactly, so case and blanks count. M810 lists are this same type and use this
// method too.
TRegistroM410 *TRegistroM410List::LocalizaRegistro(std::string_view ANAT_REC, std::string_view ACOD_CTA,
                                                   std::string_view ADESC_COMPL) const
{
    return Localiza(*this, [&](const TRegistroM410 &r) {
        return r.fNAT_REC == ANAT_REC && r.fCOD_CTA == ACOD_CTA && r.fDESC_COMPL == ADESC_COMPL;
    });
}

TRegistroM400 *TRegistroM001::LocalizaRegistroM400(TZOVaCstPis ACST_PIS, std::string_view ACOD_CTA,
                                                   std::string_view ADESC_COMPL) const
{
    return Localiza(RegistroM400, [&](const TRegistroM400 &r) {
        return r.fCST_PIS == ACST_PIS && r.fCOD_CTA == ACOD_CTA && r.fDESC_COMPL == ADESC_COMPL;
    });
}

// Twin of LocalizaRegistroM400, keyed on the COFINS situation.
TRegistroM800 *TRegistroM001::LocalizaRegistroM800(TZOVaCstCofins ACST_COFINS, std::string_view ACOD_CTA,
                                                   std::string_view ADESC_COMPL) const
{
    return Localiza(RegistroM800, [&](const TRegistroM800 &r) {
        return r.fCST_COFINS == ACST_COFINS && r.fCOD_CTA == ACOD_CTA && r.fDESC_COMPL == ADESC_COMPL;
    });
}

} // namespace ZOVaEPC
