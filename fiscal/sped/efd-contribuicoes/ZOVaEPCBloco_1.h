// ZOVaEPCBloco_1.h - EFD-Contribuições block 1: complements (lawsuits, credit and withholding controls,
// contributions of earlier periods, real-estate withholdings and the consolidation of receipts).
#pragma once

#include "fiscal/sped/efd-contribuicoes/ZOVaEPCBloco.h"

namespace ZOVaEPC
{

// Holds the block 1 data in memory as plain structs nested the way the registers nest: a parent
// owns lists of its children, and TRegistro1001 is the root. TBloco_1 fills the tree through its
// New methods and its WriteRegistros reads it back, formatting fields through layouts bound to
// these members. No struct here knows its own register code, which lives in the layout, so
// registers with equal fields share one type or one base. Nothing is computed in these structs:
// totals and balances go out as the caller set them.
struct TRegistro1011
{
    std::string fREG_REF, fCHAVE_DOC, fCOD_PART, fCOD_ITEM;
    TDateTime fDT_OPER;
    Currency fVL_OPER;
    int fCST_PIS = 0;
    TVariantSPED fVL_BC_PIS, fALIQ_PIS, fVL_PIS;
    int fCST_COFINS = 0;
    TVariantSPED fVL_BC_COFINS, fALIQ_COFINS, fVL_COFINS;
    int fCST_PIS_SUSP = 0;
    TVariantSPED fVL_BC_PIS_SUSP, fALIQ_PIS_SUSP, fVL_PIS_SUSP;
    int fCST_COFINS_SUSP = 0;
    TVariantSPED fVL_BC_COFINS_SUSP, fALIQ_COFINS_SUSP, fVL_COFINS_SUSP;
    std::string fCOD_CTA, fCOD_CCUS, fDESC_DOC_OPER;
};
using TRegistro1011List = TRegistroList<TRegistro1011>;

// Owns its 1011 records, so the link from a document to its lawsuit is the list it sits in and not
// a key field.
struct TRegistro1010
{
    std::string fNUM_PROC, fID_SEC_JUD, fID_VARA;
    int fIND_NAT_ACAO = 0;
    std::string fDESC_DEC_JUD;
    TDateTime fDT_SENT_JUD;
    TRegistro1011List Registro1011;
};
using TRegistro1010List = TRegistroList<TRegistro1010>;

struct TRegistro1020
{
    std::string fNUM_PROC;
    int fIND_NAT_ACAO = 0;
    TDateTime fDT_DEC_ADM;
};
using TRegistro1020List = TRegistroList<TRegistro1020>;

struct TRegistro1050
{
    TDateTime fDT_REF;
    // A new record starts with this adjustment code, so a caller that leaves it alone still gets a
    // definite code passed to TabCodAjBaseCalcToStr.
    TZOVaTabCodAjBaseCalcContrib fIND_AJ_BC = tcaVendasCanceladas;
    std::string fCNPJ;
    // The total is a field of its own and is not summed from the CST amounts: with 100.00 in
    // fVL_AJ_CST01 and 50.00 in fVL_AJ_CST02, fVL_AJ_TOT stays as the caller left it.
    Currency fVL_AJ_TOT, fVL_AJ_CST01, fVL_AJ_CST02, fVL_AJ_CST03, fVL_AJ_CST04, fVL_AJ_CST05, fVL_AJ_CST06,
        fVL_AJ_CST07, fVL_AJ_CST08, fVL_AJ_CST09, fVL_AJ_CST49, fVL_AJ_CST99;
    TZOVaIndicadorApropAjuste fIND_APROP = iaaRefPisCofins;
    std::string fNUM_REC, fINFO_COMPL;
};
using TRegistro1050List = TRegistroList<TRegistro1050>;

// Credit balances of PIS (1100) and COFINS (1500): the same fields.
struct TRegistroCredito1100
{
    // An int keeps no leading zero: period 032024 is held as 32024, and the layout gives the field
    // a width of 6. In C++ source it must be typed 32024, since a literal with a leading zero is
    // read as octal.
    int fPER_APU_CRED = 0, fORIG_CRED = 0;
    std::string fCNPJ_SUC;
    int fCOD_CRED = 0;
    Currency fVL_CRED_APU, fVL_CRED_EXT_APU, fVL_TOT_CRED_APU, fVL_CRED_DESC_PA_ANT, fVL_CRED_PER_PA_ANT,
        fVL_CRED_DCOMP_PA_ANT, fSD_CRED_DISP_EFD, fVL_CRED_DESC_EFD, fVL_CRED_PER_EFD, fVL_CRED_DCOMP_EFD,
        fVL_CRED_TRANS, fVL_CRED_OUT, fSLD_CRED_FIM;
};

// Declared ahead of TRegistro1101, which embeds one by value and so needs the complete type.
struct TRegistro1102
{
    TVariantSPED fVL_CRED_PIS_TRIB_MI, fVL_CRED_PIS_NT_MI, fVL_CRED_PIS_EXP;
};
struct TRegistro1502
{
    TVariantSPED fVL_CRED_COFINS_TRIB_MI, fVL_CRED_COFINS_NT_MI, fVL_CRED_COFINS_EXP;
};

// The documents behind an extemporaneous credit (1101 for PIS, 1501 for COFINS).
struct TRegistro1101
{
    std::string fCOD_PART, fCOD_ITEM, fCOD_MOD, fSER, fSUB_SER;
    int fNUM_DOC = 0;
    TDateTime fDT_OPER;
    std::string fCHV_NFE;
    Currency fVL_OPER;
    int fCFOP = 0;
    std::string fNAT_BC_CRED;
    int fIND_ORIG_CRED = 0;
    int fCST_PIS = 0;
    Currency fVL_BC_PIS, fALIQ_PIS, fVL_PIS;
    std::string fCOD_CTA, fCOD_CCUS, fDESC_COMPL;
    int fPER_ESCRIT = 0;
    std::string fCNPJ;
    // A member and not a list: a 1101 has at most one 1102. It exists even when unused, and the
    // writer decides by fCST_PIS whether it becomes a line.
    TRegistro1102 Registro1102;
};
using TRegistro1101List = TRegistroList<TRegistro1101>;
// Goes through the same layout template as TRegistro1101, so the fields common to both must keep
// identical names in the two structs.
struct TRegistro1501
{
    std::string fCOD_PART, fCOD_ITEM, fCOD_MOD, fSER, fSUB_SER;
    int fNUM_DOC = 0;
    TDateTime fDT_OPER;
    std::string fCHV_NFE;
    Currency fVL_OPER;
    int fCFOP = 0;
    std::string fNAT_BC_CRED;
    int fIND_ORIG_CRED = 0;
    int fCST_COFINS = 0;
    Currency fVL_BC_COFINS, fALIQ_COFINS, fVL_COFINS;
    std::string fCOD_CTA, fCOD_CCUS, fDESC_COMPL;
    int fPER_ESCRIT = 0;
    std::string fCNPJ;
    TRegistro1502 Registro1502;
};
using TRegistro1501List = TRegistroList<TRegistro1501>;

// Inherits the balance fields so that one layout over the base type serves 1100 and 1500; only the
// child list differs.
struct TRegistro1100 : TRegistroCredito1100
{
    TRegistro1101List Registro1101;
};
using TRegistro1100List = TRegistroList<TRegistro1100>;
struct TRegistro1500 : TRegistroCredito1100
{
    TRegistro1501List Registro1501;
};
using TRegistro1500List = TRegistroList<TRegistro1500>;

struct TRegistro1210
{
    std::string fCNPJ;
    // An enum, unlike the int CST of 1101, because its text comes from a conversion function.
    TZOVaCstPis fCST_PIS = stpisValorAliquotaNormal;
    std::string fCOD_PART;
    TDateTime fDT_OPER;
    Currency fVL_OPER, fVL_BC_PIS, fALIQ_PIS, fVL_PIS;
    std::string fCOD_CTA, fDESC_COMPL;
};
using TRegistro1210List = TRegistroList<TRegistro1210>;
struct TRegistro1610
{
    std::string fCNPJ;
    TZOVaCstCofins fCST_COFINS = stcofinsValorAliquotaNormal;
    std::string fCOD_PART;
    TDateTime fDT_OPER;
    Currency fVL_OPER, fVL_BC_COFINS, fALIQ_COFINS, fVL_COFINS;
    std::string fCOD_CTA, fDESC_COMPL;
};
using TRegistro1610List = TRegistroList<TRegistro1610>;

// Also serves as 1620 through an alias. The two are the same type to the compiler, so overloads
// cannot tell them apart; only the layout used does.
struct TRegistro1220
{
    int fPER_APU_CRED = 0, fORIG_CRED = 0, fCOD_CRED = 0;
    Currency fVL_CRED;
};
using TRegistro1220List = TRegistroList<TRegistro1220>;
using TRegistro1620 = TRegistro1220;
using TRegistro1620List = TRegistroList<TRegistro1620>;

// Differs from TRegistro1600 in the name of the discounted credit field and in the type of its
// first child list.
struct TRegistro1200
{
    int fPER_APUR_ANT = 0;
    std::string fNAT_CONT_REC;
    Currency fVL_CONT_APUR, fVL_CRED_PIS_DESC, fVL_CONT_DEV, fVL_OUT_DED, fVL_CONT_EXT, fVL_MUL, fVL_JUR;
    TDateTime fDT_RECOL;
    TRegistro1210List Registro1210;
    TRegistro1220List Registro1220;
};
using TRegistro1200List = TRegistroList<TRegistro1200>;
struct TRegistro1600
{
    int fPER_APUR_ANT = 0;
    std::string fNAT_CONT_REC;
    Currency fVL_CONT_APUR, fVL_CRED_COFINS_DESC, fVL_CONT_DEV, fVL_OUT_DED, fVL_CONT_EXT, fVL_MUL, fVL_JUR;
    TDateTime fDT_RECOL;
    TRegistro1610List Registro1610;
    TRegistro1620List Registro1620;
};
using TRegistro1600List = TRegistroList<TRegistro1600>;

// Shared with 1700 by alias, so a field added here appears in both registers' data.
struct TRegistro1300
{
    int fIND_NAT_RET = 0, fPR_REC_RET = 0;
    Currency fVL_RET_APU, fVL_RET_DED, fVL_RET_PER, fVL_RET_DCOMP, fSLD_RET;
};
using TRegistro1300List = TRegistroList<TRegistro1300>;
using TRegistro1700 = TRegistro1300;
using TRegistro1700List = TRegistroList<TRegistro1700>;

using TRegistro1809 = TRegistroProcesso;
using TRegistro1809List = TRegistroList<TRegistro1809>;

struct TRegistro1800
{
    std::string fINC_IMOB;
    Currency fREC_RECEB_RET, fREC_FIN_RET, fBC_RET, fALIQ_RET, fVL_REC_UNI;
    TDateTime fDT_REC_UNI;
    std::string fCOD_REC;
    TRegistro1809List Registro1809;
};
using TRegistro1800List = TRegistroList<TRegistro1800>;

struct TRegistro1900
{
    std::string fCNPJ, fCOD_MOD, fSER, fSUB_SER;
    TZOVaCodSitF fCOD_SIT = csffRegular;
    Currency fVL_TOT_REC;
    int fQUANT_DOC = 0;
    TZOVaCstPis fCST_PIS = stpisValorAliquotaNormal;
    TZOVaCstCofins fCST_COFINS = stcofinsValorAliquotaNormal;
    // Zero stands for no CFOP; the layout passes it through VazioSeZero.
    int fCFOP = 0;
    std::string fINF_COMPL, fCOD_CTA;
};
using TRegistro1900List = TRegistroList<TRegistro1900>;

// Derives from TOpenBlocos so that TBloco_1 can hand it to the base class as the opening register.
struct TRegistro1001 : TOpenBlocos
{
    TRegistro1010List Registro1010;
    TRegistro1020List Registro1020;
    TRegistro1050List Registro1050;
    TRegistro1100List Registro1100;
    TRegistro1200List Registro1200;
    TRegistro1300List Registro1300;
    TRegistro1500List Registro1500;
    TRegistro1600List Registro1600;
    TRegistro1700List Registro1700;
    TRegistro1800List Registro1800;
    TRegistro1900List Registro1900;
};

struct TRegistro1990
{
    int fQTD_LIN_1 = 0;
};

} // namespace ZOVaEPC
