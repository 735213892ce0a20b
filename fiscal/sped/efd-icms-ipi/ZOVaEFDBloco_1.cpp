// ZOVaEFDBloco_1.cpp - block 1 of the EFD ICMS/IPI file (Guia Prático, registers 1010 and 1600).
#include "fiscal/sped/efd-icms-ipi/ZOVaEFDBloco_1.h"

namespace efd_icms
{
namespace
{

// 1010 grew with the layouts: nine answers until "012", the three GIAF answers from "013", the restitution
// answer from "014".
using R1010 = TRegistro1010;
const TLayoutRegistro<R1010> kLayout1010{"1010", {
    Campo("IND_EXP", &R1010::fIND_EXP, fTexto()),
    Campo("IND_CCRF", &R1010::fIND_CCRF, fTexto()),
    Campo("IND_COMB", &R1010::fIND_COMB, fTexto()),
    Campo("IND_USINA", &R1010::fIND_USINA, fTexto()),
    Campo("IND_VA", &R1010::fIND_VA, fTexto()),
    Campo("IND_EE", &R1010::fIND_EE, fTexto()),
    Campo("IND_CART", &R1010::fIND_CART, fTexto()),
    Campo("IND_FORM", &R1010::fIND_FORM, fTexto()),
    Campo("IND_AER", &R1010::fIND_AER, fTexto()),
    Campo("IND_GIAF1", &R1010::fIND_GIAF1, fTexto()).Se(DesdeVersao(vlVersao112)),
    Campo("IND_GIAF3", &R1010::fIND_GIAF3, fTexto()).Se(DesdeVersao(vlVersao112)),
    Campo("IND_GIAF4", &R1010::fIND_GIAF4, fTexto()).Se(DesdeVersao(vlVersao112)),
    Campo("IND_REST_RESSARC_COMPL_ICMS", &R1010::fIND_REST_RESSARC_COMPL_ICMS, fTexto()).Se(DesdeVersao(vlVersao113)),
}};

const TLayoutRegistro<TRegistro1600> kLayout1600{"1600", {
    Campo("COD_PART", &TRegistro1600::fCOD_PART, fTexto()),
    Campo("TOT_CREDITO", &TRegistro1600::fTOT_CREDITO, fNumero(2)),
    Campo("TOT_DEBITO", &TRegistro1600::fTOT_DEBITO, fNumero(2)),
}};

} // namespace

void TBloco_1::WriteRegistro1001()
{
    EscreveAbertura("1001", *fAbertura);
    if (fAbertura->fIND_MOV != imComDados)
        return;
    EscreveLista(kLayout1010, fAbertura->Registro1010);
    EscreveLista(kLayout1600, fAbertura->Registro1600);
}

void TBloco_1::WriteRegistro1990()
{
    EscreveEncerramento("1990");
    fEncerramento->fQTD_LIN_1 = LinhasEscritas();
}

} // namespace efd_icms
