// ZOVaEPCBloco_I.h - EFD-Contribuições block I: operations of financial institutions, insurers and the like.
#pragma once

#include "fiscal/sped/efd-contribuicoes/ZOVaEPCBloco.h"

namespace ZOVaEPC
{

// I199, I299 and I399 share one shape: the process number and its origin.
struct TRegistroI199
{
    std::string fNUM_PROC;
    TZOVaOrigemProcesso fIND_PROC = opJusticaFederal;
};
using TRegistroI299 = TRegistroI199;
using TRegistroI399 = TRegistroI199;

struct TRegistroI300
{
    std::string fCOD_COMP;
    Currency fDET_VALOR;
    std::string fCOD_CTA, fINFO_COMPL;
    TRegistroList<TRegistroI399> RegistroI399;
};

struct TRegistroI200
{
    std::string fNUM_CAMPO, fCOD_DET;
    Currency fDET_VALOR;
    std::string fCOD_CTA, fINFO_COMPL;
    TRegistroList<TRegistroI299> RegistroI299;
    TRegistroList<TRegistroI300> RegistroI300;
};

struct TRegistroI100
{
    Currency fVL_REC;
    TZOVaCstPisCofins fCST_PIS_COFINS = stpiscofinsOperTribuComAliqBasica;
    Currency fVL_TOT_DED_GER, fVL_TOT_DED_ESP, fVL_BC_PIS, fALIQ_PIS, fVL_PIS, fVL_BC_COFINS, fALIQ_COFINS, fVL_COFINS;
    std::string fINFO_COMPL;
    TRegistroList<TRegistroI199> RegistroI199;
    TRegistroList<TRegistroI200> RegistroI200;
};

struct TRegistroI010
{
    std::string fCNPJ;
    int fIND_ATIV = 0;
    std::string fINFO_COMPL;
    TRegistroList<TRegistroI100> RegistroI100;
};

struct TRegistroI001 : TOpenBlocos
{
    TRegistroList<TRegistroI010> RegistroI010;
};

struct TRegistroI990
{
    int fQTD_LIN_I = 0;
};

} // namespace ZOVaEPC
