// ZOVaEFDBloco_1.h - block 1 of the EFD ICMS/IPI file: other information (the 1010 answers, card payments).
#pragma once

#include <string>

#include "fiscal/sped/efd-icms-ipi/ZOVaEFDBlocoBase.h"

namespace efd_icms
{

struct TRegistro1010
{
    std::string fIND_EXP, fIND_CCRF, fIND_COMB, fIND_USINA, fIND_VA, fIND_EE, fIND_CART, fIND_FORM, fIND_AER,
        fIND_GIAF1, fIND_GIAF3, fIND_GIAF4, fIND_REST_RESSARC_COMPL_ICMS;
};
struct TRegistro1600
{
    std::string fCOD_PART;
    Currency fTOT_CREDITO, fTOT_DEBITO;
};
struct TRegistro1001 : TOpenBlocos
{
    TRegistro1001() { fIND_MOV = imSemDados; }
    TRegistroSPEDList<TRegistro1010> Registro1010;
    TRegistroSPEDList<TRegistro1600> Registro1600;
};
struct TRegistro1990
{
    int fQTD_LIN_1 = 0;
};

class TBloco_1 : public TBlocoEFDArvore<TRegistro1001, TRegistro1990>
{
public:

    TRegistro1001 &Registro1001() { return *fAbertura; }
    TRegistro1990 &Registro1990() { return *fEncerramento; }
    TRegistro1001 &Registro1001New() { return *fAbertura; }
    TRegistro1010 &Registro1010New() { return fAbertura->Registro1010.New(); }
    TRegistro1600 &Registro1600New() { return fAbertura->Registro1600.New(); }

    void WriteRegistro1001();
    void WriteRegistro1990();

    int Registro1010Count() const { return ContaRegistro("1010"); }
    int Registro1600Count() const { return ContaRegistro("1600"); }

private:
};

} // namespace efd_icms
