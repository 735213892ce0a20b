// ZOVaEPCBloco_F.h - EFD-Contribuições block F: other operations that bear or give PIS/COFINS credit, per
// establishment (other operations, fixed assets, opening stock, real estate, presumed-profit revenues,
// withholdings, deductions and credits taken over in a succession).
#pragma once

#include "fiscal/sped/efd-contribuicoes/ZOVaEPCBloco.h"

namespace ZOVaEPC
{

// Process references of block F (F111, F129, F139, F211, F509, F519, F559, F569).
using TRegistroF111 = TRegistroProcesso;
using TRegistroF111List = TRegistroList<TRegistroF111>;
using TRegistroF129 = TRegistroF111;
using TRegistroF129List = TRegistroList<TRegistroF129>;
using TRegistroF139 = TRegistroF111;
using TRegistroF139List = TRegistroList<TRegistroF139>;
using TRegistroF211 = TRegistroF111;
using TRegistroF211List = TRegistroList<TRegistroF211>;
using TRegistroF509 = TRegistroF111;
using TRegistroF509List = TRegistroList<TRegistroF509>;
using TRegistroF519 = TRegistroF111;
using TRegistroF519List = TRegistroList<TRegistroF519>;
using TRegistroF559 = TRegistroF111;
using TRegistroF559List = TRegistroList<TRegistroF559>;
using TRegistroF569 = TRegistroF111;
using TRegistroF569List = TRegistroList<TRegistroF569>;

// A record left at its defaults goes out as a cost operation with the normal-rate CST for both
// contributions, not as a blank line. PIS and COFINS hold separate CSTs, so a caller with another
// tax situation must set both; changing one leaves the other at the normal rate.
struct TRegistroF100
{
    TZOVaIndTpOperacaoReceita fIND_OPER = indRepCustosDespesasEncargos;
    std::string fCOD_PART, fCOD_ITEM;
    TDateTime fDT_OPER;
    Currency fVL_OPER;
    TZOVaCstPis fCST_PIS = stpisValorAliquotaNormal;
    Currency fVL_BC_PIS, fALIQ_PIS, fVL_PIS;
    TZOVaCstCofins fCST_COFINS = stcofinsValorAliquotaNormal;
    Currency fVL_BC_COFINS, fALIQ_COFINS, fVL_COFINS;
    TZOVaNatBcCred fNAT_BC_CRED = bccVazio;
    // Starts at a real origin, so the field is filled even when the caller ignores it. To get an
    // empty field the caller must set opcVazio, which the F100 layout turns into an empty string.
    TZOVaIndOrigCred fIND_ORIG_CRED = opcMercadoInterno;
    std::string fCOD_CTA, fCOD_CCUS, fDESC_DOC_OPER;
    TRegistroF111List RegistroF111;
};
using TRegistroF100List = TRegistroList<TRegistroF100>;

// Depreciation of fixed assets (F120) and their acquisition (F130).
struct TRegistroF120
{
    TZOVaNatBcCred fNAT_BC_CRED = bccVazio;
    // Unlike F100, the credit origin is plain text here, with no enum and no conversion: the
    // layout takes the characters as the caller sets them, and an untouched string stays empty.
    std::string fIDENT_BEM_IMOB, fIND_ORIG_CRED, fIND_UTIL_BEM_IMOB;
    Currency fVL_OPER_DEP, fPARC_OPER_NAO_BC_CRED;
    TZOVaCstPis fCST_PIS = stpisValorAliquotaNormal;
    Currency fVL_BC_PIS, fALIQ_PIS, fVL_PIS;
    TZOVaCstCofins fCST_COFINS = stcofinsValorAliquotaNormal;
    Currency fVL_BC_COFINS, fALIQ_COFINS, fVL_COFINS;
    std::string fCOD_CTA, fCOD_CCUS, fDESC_BEM_IMOB;
    TRegistroF129List RegistroF129;
};
using TRegistroF120List = TRegistroList<TRegistroF120>;

// F130 must keep the CST, base, rate, amount, account, cost centre and description members under
// the same names and types as F120, because one template in the writer reads them from both
// structs.
struct TRegistroF130
{
    TZOVaNatBcCred fNAT_BC_CRED = bccVazio;
    // The month of acquisition is text, not a TDateTime, so the caller formats it. As a string it
    // keeps a leading zero, as in 032012.
    std::string fIDENT_BEM_IMOB, fIND_ORIG_CRED, fIND_UTIL_BEM_IMOB, fMES_OPER_AQUIS;
    Currency fVL_OPER_AQUIS, fPARC_OPER_NAO_BC_CRED, fVL_BC_CRED;
    // A one-digit code for the way the credit is split, not the number of instalments. Its default
    // 0 has no special treatment in the layout, so a real code has to be set.
    int fIND_NR_PARC = 0;
    TZOVaCstPis fCST_PIS = stpisValorAliquotaNormal;
    Currency fVL_BC_PIS, fALIQ_PIS, fVL_PIS;
    TZOVaCstCofins fCST_COFINS = stcofinsValorAliquotaNormal;
    Currency fVL_BC_COFINS, fALIQ_COFINS, fVL_COFINS;
    std::string fCOD_CTA, fCOD_CCUS, fDESC_BEM_IMOB;
    TRegistroF139List RegistroF139;
};
using TRegistroF130List = TRegistroList<TRegistroF130>;

// Opening stock; the part without credit is an amount (with cents), as the layout declares it.
struct TRegistroF150
{
    TZOVaNatBcCred fNAT_BC_CRED = bccVazio;
    Currency fVL_TOT_EST, fEST_IMP, fVL_BC_EST, fVL_BC_MEN_EST;
    TZOVaCstPis fCST_PIS = stpisValorAliquotaNormal;
    Currency fALIQ_PIS, fVL_CRED_PIS;
    TZOVaCstCofins fCST_COFINS = stcofinsValorAliquotaNormal;
    Currency fALIQ_COFINS, fVL_CRED_COFINS;
    std::string fDESC_EST, fCOD_CTA;
};
using TRegistroF150List = TRegistroList<TRegistroF150>;

// One F205 belongs to one F200, which is why it has no list alias. Each amount goes out as the
// caller sets it: nothing here adds the previous and current costs into the accumulated one, or
// derives the credit from base and rate.
struct TRegistroF205
{
    Currency fVL_CUS_INC_ACUM_ANT, fVL_CUS_INC_PER_ESC, fVL_CUS_INC_ACUM, fVL_EXC_BC_CUS_INC_ACUM, fVL_BC_CUS_INC;
    TZOVaCstPis fCST_PIS = stpisValorAliquotaNormal;
    Currency fALIQ_PIS, fVL_CRED_PIS_ACUM, fVL_CRED_PIS_DESC_ANT, fVL_CRED_PIS_DESC, fVL_CRED_PIS_DESC_FUT;
    TZOVaCstCofins fCST_COFINS = stcofinsValorAliquotaNormal;
    Currency fALIQ_COFINS, fVL_CRED_COFINS_ACUM, fVL_CRED_COFINS_DESC_ANT, fVL_CRED_COFINS_DESC,
        fVL_CRED_COFINS_DESC_FUT;
};

// Unlike F205 this register may repeat under one sale, so it is kept in a list. The adjusted cost
// and the credit base are also input, not results worked out from the cost and the exclusion.
struct TRegistroF210
{
    Currency fVL_CUS_ORC, fVL_EXC, fVL_CUS_ORC_AJU, fVL_BC_CRED;
    TZOVaCstPis fCST_PIS = stpisValorAliquotaNormal;
    Currency fALIQ_PIS, fVL_CRED_PIS_UTIL;
    TZOVaCstCofins fCST_COFINS = stcofinsValorAliquotaNormal;
    Currency fALIQ_COFINS, fVL_CRED_COFINS_UTIL;
};
using TRegistroF210List = TRegistroList<TRegistroF210>;

// F205 and F210 are defined above this struct because it holds F205 by value, which needs the
// complete type at this point.
struct TRegistroF200
{
    std::string fIND_OPER, fUNID_IMOB, fIDENT_EMP, fDESC_UNID_IMOB, fNUM_CONT, fCPF_CNPJ_ADQU;
    TDateTime fDT_OPER;
    Currency fVL_TOT_VEND, fVL_REC_ACUM, fVL_TOT_REC;
    TZOVaCstPis fCST_PIS = stpisValorAliquotaNormal;
    Currency fVL_BC_PIS, fALIQ_PIS, fVL_PIS;
    TZOVaCstCofins fCST_COFINS = stcofinsValorAliquotaNormal;
    Currency fVL_BC_COFINS, fALIQ_COFINS, fVL_COFINS, fPERC_REC_RECEB;
    std::string fIND_NAT_EMP, fINF_COMP;
    // Held by value, so it exists from the moment the F200 does and has no absent state. The
    // writer can't tell an untouched F205 from a filled one; the tax regime alone decides whether
    // its line is written.
    TRegistroF205 RegistroF205;
    TRegistroF210List RegistroF210;
    TRegistroF211List RegistroF211;
};
using TRegistroF200List = TRegistroList<TRegistroF200>;

// Presumed profit, revenue by rate (F500 cash basis, F550 accrual basis) and by unit (F510, F560).
struct TRegistroF500
{
    Currency fVL_REC_CAIXA;
    TZOVaCstPis fCST_PIS = stpisValorAliquotaNormal;
    Currency fVL_DESC_PIS, fVL_BC_PIS, fALIQ_PIS, fVL_PIS;
    TZOVaCstCofins fCST_COFINS = stcofinsValorAliquotaNormal;
    Currency fVL_DESC_COFINS, fVL_BC_COFINS, fALIQ_COFINS, fVL_COFINS;
    std::string fCOD_MOD;
    // 0 stands for no CFOP: the layout shared by F500 and F550 wraps this field in VazioSeZero.
    int fCFOP = 0;
    std::string fCOD_CTA, fINFO_COMPL;
    TRegistroF509List RegistroF509;
};
using TRegistroF500List = TRegistroList<TRegistroF500>;

// Apart from the revenue and the process list, the members match F500 name by name. LayoutF500
// depends on this: it reaches them as R::name for both types, so a rename in one struct alone
// stops the build.
struct TRegistroF550
{
    Currency fVL_REC_COMP;
    TZOVaCstPis fCST_PIS = stpisValorAliquotaNormal;
    Currency fVL_DESC_PIS, fVL_BC_PIS, fALIQ_PIS, fVL_PIS;
    TZOVaCstCofins fCST_COFINS = stcofinsValorAliquotaNormal;
    Currency fVL_DESC_COFINS, fVL_BC_COFINS, fALIQ_COFINS, fVL_COFINS;
    std::string fCOD_MOD;
    int fCFOP = 0;
    std::string fCOD_CTA, fINFO_COMPL;
    TRegistroF559List RegistroF559;
};
using TRegistroF550List = TRegistroList<TRegistroF550>;

// Here the base is a quantity and the rate an amount per unit, so these fields replace the money
// base and percentage rate of F500. The names must stay equal to those of F560, since LayoutF510
// serves both.
struct TRegistroF510
{
    Currency fVL_REC_CAIXA;
    TZOVaCstPis fCST_PIS = stpisValorAliquotaNormal;
    Currency fVL_DESC_PIS, fQUANT_BC_PIS, fALIQ_PIS_QUANT, fVL_PIS;
    TZOVaCstCofins fCST_COFINS = stcofinsValorAliquotaNormal;
    Currency fVL_DESC_COFINS, fQUANT_BC_COFINS, fALIQ_COFINS_QUANT, fVL_COFINS;
    std::string fCOD_MOD;
    // Unlike in F500, F550 and F560, a zero here does not pass through VazioSeZero, so set the
    // CFOP when there is one.
    int fCFOP = 0;
    std::string fCOD_CTA, fINFO_COMPL;
    TRegistroF519List RegistroF519;
};
using TRegistroF510List = TRegistroList<TRegistroF510>;

// The accrual twin of F510: revenue earned instead of received, with the same quantity bases and
// rates per unit.
struct TRegistroF560
{
    Currency fVL_REC_COMP;
    TZOVaCstPis fCST_PIS = stpisValorAliquotaNormal;
    Currency fVL_DESC_PIS, fQUANT_BC_PIS, fALIQ_PIS_QUANT, fVL_PIS;
    TZOVaCstCofins fCST_COFINS = stcofinsValorAliquotaNormal;
    Currency fVL_DESC_COFINS, fQUANT_BC_COFINS, fALIQ_COFINS_QUANT, fVL_COFINS;
    std::string fCOD_MOD;
    int fCFOP = 0;
    std::string fCOD_CTA, fINFO_COMPL;
    TRegistroF569List RegistroF569;
};
using TRegistroF560List = TRegistroList<TRegistroF560>;

// Detail of the revenue received, with the total in fVL_REC and the part of this line in
// fVL_REC_DET. It carries only the CSTs, without base, rate or amount of contribution.
struct TRegistroF525
{
    Currency fVL_REC;
    // The written code comes from the position of the member in its enum, so inserting or moving a
    // member changes what goes into the file. The same holds for the enums of F600 and F700 that
    // pass through DoisDigitos.
    TZOVaInd_Rec fIND_REC = crCliente;
    std::string fCNPJ_CPF, fNUM_DOC, fCOD_ITEM;
    Currency fVL_REC_DET;
    TZOVaCstPis fCST_PIS = stpisValorAliquotaNormal;
    TZOVaCstCofins fCST_COFINS = stcofinsValorAliquotaNormal;
    std::string fINFO_COMPL, fCOD_CTA;
};
using TRegistroF525List = TRegistroList<TRegistroF525>;

struct TRegistroF600
{
    TZOVaIndNatRetFonte fIND_NAT_RET = indRetOrgAutarquiasFundFederais;
    TDateTime fDT_RET;
    Currency fVL_BC_RET, fVL_RET;
    std::string fCOD_REC;
    int fIND_NAT_REC = 0; // 0 non-cumulative, 1 cumulative, 9 none
    std::string fCNPJ;
    Currency fVL_RET_PIS, fVL_RET_COFINS;
    std::string fIND_DEC;
};
using TRegistroF600List = TRegistroList<TRegistroF600>;

struct TRegistroF700
{
    TZOVaIndOrigemDiversas fIND_ORI_DED = indCredPreMed;
    // Written as the integer value of the enum itself, without the shift by one that fIND_ORI_DED
    // gets.
    TZOVaIndNatDeducao fIND_NAT_DED = indNaoAcumulativa;
    Currency fVL_DED_PIS, fVL_DED_COFINS, fVL_BC_OPER;
    std::string fCNPJ, fINF_COMP;
};
using TRegistroF700List = TRegistroList<TRegistroF700>;

struct TRegistroF800
{
    std::string fIND_NAT_EVEN;
    TDateTime fDT_EVEN;
    std::string fCNPJ_SUCED, fPA_CONT_CRED;
    // Used as an index into the table of credit types in the writer, so the enum and that table
    // must keep the same order and length.
    TZOVaCodCred fCOD_CRED = ccRTMIAliqBasica;
    Currency fVL_CRED_PIS, fVL_CRED_COFINS, fPER_CRED_CIS;
};
using TRegistroF800List = TRegistroList<TRegistroF800>;

// Root of all that one establishment reports. The order of the lists here has no effect on the
// file: the calls in TBloco_F::WriteRegistros set it, and a list added here stays out of the file
// until a call is added there.
struct TRegistroF010
{
    std::string fCNPJ;
    TRegistroF100List RegistroF100;
    TRegistroF120List RegistroF120;
    TRegistroF130List RegistroF130;
    TRegistroF150List RegistroF150;
    TRegistroF200List RegistroF200;
    TRegistroF500List RegistroF500;
    TRegistroF510List RegistroF510;
    TRegistroF525List RegistroF525;
    TRegistroF550List RegistroF550;
    TRegistroF560List RegistroF560;
    TRegistroF600List RegistroF600;
    TRegistroF700List RegistroF700;
    TRegistroF800List RegistroF800;
};
using TRegistroF010List = TRegistroList<TRegistroF010>;

// Root of the block's tree. It derives from TOpenBlocos so that the base writer can handle the
// opening register through Abertura() without knowing the establishments below it.
struct TRegistroF001 : TOpenBlocos
{
    TRegistroF010List RegistroF010;
};

// Not stored anywhere: TBloco_F::RegistroF990 builds one on request by brace initialisation from
// the line count, so a member added before fQTD_LIN_F would receive that count instead.
struct TRegistroF990
{
    int fQTD_LIN_F = 0;
};

} // namespace ZOVaEPC
