// ZOVaEPCBloco_P.h - EFD-Contribuições block P: social security contribution on gross revenue (CPRB).
#pragma once

#include "fiscal/sped/efd-contribuicoes/ZOVaEPCBloco.h"

namespace ZOVaEPC
{

struct TRegistroP110
{
    std::string fNUM_CAMPO, fCOD_DET;
    Currency fDET_VALOR;
    std::string fINF_COMPL;
};

struct TRegistroP199
{
    std::string fNUM_PROC, fIND_PROC; // the origin is a free text in this register
};

struct TRegistroP100
{
    TDateTime fDT_INI, fDT_FIM;
    Currency fVL_REC_TOT_EST;
    std::string fCOD_ATIV_ECON;
    Currency fVL_REC_ATIV_ESTAB, fVL_EXC, fVL_BC_CONT, fALIQ_CONT, fVL_CONT_APU;
    std::string fCOD_CTA, fINFO_COMPL;
    TRegistroList<TRegistroP110> RegistroP110;
    TRegistroList<TRegistroP199> RegistroP199;
};

struct TRegistroP010
{
    std::string fCNPJ;
    TRegistroList<TRegistroP100> RegistroP100;
};

struct TRegistroP210
{
    std::string fIND_AJ;
    Currency fVL_AJ;
    std::string fCOD_AJ, fNUM_DOC, fDESCR_AJ;
    TDateTime fDT_REF;
};

struct TRegistroP200
{
    std::string fPER_REF;
    Currency fVL_TOT_CONT_APU, fVL_TOT_AJ_REDUC, fVL_TOT_AJ_ACRES, fVL_TOT_CONT_DEV;
    std::string fCOD_REC;
    TRegistroList<TRegistroP210> RegistroP210;
};

struct TRegistroP001 : TOpenBlocos
{
    TRegistroList<TRegistroP010> RegistroP010;
    TRegistroList<TRegistroP200> RegistroP200;
};

struct TRegistroP990
{
    int fQTD_LIN_P = 0;
};

} // namespace ZOVaEPC
