// ZOVaEFDRegistrosComuns.h - register shapes that blocks C and D share (the interstate ICMS shares of
// C101/D101, the document adjustments of C197/D197) and the rule for void documents.
#pragma once

#include <string>

#include "fiscal/sped/efd-icms-ipi/ZOVaEFDBlocoBase.h"

namespace efd_icms
{

// Cancelled, denied and voided documents ("02" to "05" of table 4.1.2) carry no values.
inline bool CodSitSemValores(TZOVaCodSit s)
{
    return s == sdCancelado || s == sdCanceladoExtemp || s == sdDoctoDenegado || s == sdDoctoNumInutilizada;
}

struct TPartilhaICMSUF // C101, D101
{
    Currency fVL_FCP_UF_DEST, fVL_ICMS_UF_DEST, fVL_ICMS_UF_REM;
};

struct TAjusteDocumentoICMS // C197, D197
{
    std::string fCOD_AJ, fDESCR_COMPL_AJ, fCOD_ITEM;
    Currency fVL_BC_ICMS, fALIQ_ICMS, fVL_ICMS, fVL_OUTROS;
};

template <class R>
TLayoutRegistro<R> LayoutPartilhaICMSUF(std::string_view Codigo)
{
    using P = TPartilhaICMSUF;
    return {Codigo,
            {
                CampoDe<R>("VL_FCP_UF_DEST", &P::fVL_FCP_UF_DEST, fNumero(2)),
                CampoDe<R>("VL_ICMS_UF_DEST", &P::fVL_ICMS_UF_DEST, fNumero(2)),
                CampoDe<R>("VL_ICMS_UF_REM", &P::fVL_ICMS_UF_REM, fNumero(2)),
            }};
}

template <class R>
TLayoutRegistro<R> LayoutAjusteDocumentoICMS(std::string_view Codigo)
{
    using A = TAjusteDocumentoICMS;
    return {Codigo,
            {
                CampoDe<R>("COD_AJ", &A::fCOD_AJ, fTexto()),
                CampoDe<R>("DESCR_COMPL_AJ", &A::fDESCR_COMPL_AJ, fTexto()),
                CampoDe<R>("COD_ITEM", &A::fCOD_ITEM, fTexto()),
                CampoDe<R>("VL_BC_ICMS", &A::fVL_BC_ICMS, fNumero(2)),
                CampoDe<R>("ALIQ_ICMS", &A::fALIQ_ICMS, fNumero(2)),
                CampoDe<R>("VL_ICMS", &A::fVL_ICMS, fNumero(2)),
                CampoDe<R>("VL_OUTROS", &A::fVL_OUTROS, fNumero(2)),
            }};
}

} // namespace efd_icms
