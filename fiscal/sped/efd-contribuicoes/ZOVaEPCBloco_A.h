// ZOVaEPCBloco_A.h - EFD-Contribuições block A: service documents per establishment, written in passes.
#pragma once

#include "fiscal/sped/efd-contribuicoes/ZOVaEPCBloco.h"

namespace ZOVaEPC
{

// Holds the service documents of block A as nested structs: TRegistroA001 owns establishments,
// each owns its A100 documents, and each document owns its own detail lists. Amounts are
// TVariantSPED so that a field can be empty instead of zero.
struct TRegistroA110
{
    std::string fCOD_INF, fTXT_COMPL;
};

using TRegistroA111 = TRegistroProcesso;

struct TRegistroA120
{
    TVariantSPED fVL_TOT_SERV, fVL_BC_PIS, fVL_PIS_IMP;
    TDateTime fDT_PAG_PIS;
    TVariantSPED fVL_BC_COFINS, fVL_COFINS_IMP;
    TDateTime fDT_PAG_COFINS;
    TZOVaLocalExecServico fLOC_EXE_SERV = lesExecutPais;
};

struct TRegistroA170
{
    int fNUM_ITEM = 0;
    std::string fCOD_ITEM, fDESCR_COMPL;
    TVariantSPED fVL_ITEM, fVL_DESC;
    // Starts empty, unlike fIND_ORIG_CRED below, which starts at the domestic market value.
    TZOVaNatBcCred fNAT_BC_CRED = bccVazio;
    TZOVaIndOrigCred fIND_ORIG_CRED = opcMercadoInterno;
    TZOVaCstPis fCST_PIS = stpisValorAliquotaNormal;
    TVariantSPED fVL_BC_PIS, fALIQ_PIS, fVL_PIS;
    TZOVaCstCofins fCST_COFINS = stcofinsValorAliquotaNormal;
    TVariantSPED fVL_BC_COFINS, fALIQ_COFINS, fVL_COFINS;
    std::string fCOD_CTA, fCOD_CCUS;
};

struct TRegistroA100
{
    TZOVaIndOper fIND_OPER = itoContratado;
    TZOVaIndEmit fIND_EMIT = iedfProprio;
    std::string fCOD_PART;
    TZOVaCodSit fCOD_SIT = sdfRegular;
    std::string fSER, fSUB, fNUM_DOC, fCHV_NFSE;
    TDateTime fDT_DOC, fDT_EXE_SERV;
    TVariantSPED fVL_DOC;
    // A document that never sets this goes out as "0"; tpNenhum leaves the field empty.
    TZOVaIndPgto fIND_PGTO = tpVista;
    TVariantSPED fVL_DESC, fVL_BC_PIS, fVL_PIS, fVL_BC_COFINS, fVL_COFINS, fVL_PIS_RET, fVL_COFINS_RET, fVL_ISS;
    TRegistroList<TRegistroA110> RegistroA110;
    TRegistroList<TRegistroA111> RegistroA111;
    TRegistroList<TRegistroA120> RegistroA120;
    TRegistroList<TRegistroA170> RegistroA170;
};

struct TRegistroA010
{
    std::string fCNPJ;
    // Writing alters these records: a cancelled document loses its dates, key and amounts in
    // place.
    TRegistroList<TRegistroA100> RegistroA100;
};

struct TRegistroA001 : TOpenBlocos
{
    TRegistroList<TRegistroA010> RegistroA010;
};

struct TRegistroA990
{
    int fQTD_LIN_A = 0;
};

} // namespace ZOVaEPC
