// ZOVaEPCBloco_F_Class.cpp - EFD-Contribuições block F: register layouts and writer.
#include "fiscal/sped/efd-contribuicoes/ZOVaEPCBloco_F_Class.h"

#include <array>

#include "fiscal/sped/ZOVaTXTUtils.h"
#include "fiscal/sped/efd-contribuicoes/ZOVaEPCBloco_0_Class.h"

namespace ZOVaEPC
{
namespace
{

// Value getter for the credit base code, handed to Campo in place of a member pointer because the
// enum must first become its code. It is a template so that F100, F120, F130 and F150, which share
// no base type, can all use it; R needs only a fNAT_BC_CRED member.
template <class R>
std::string NatBc(const R &r)
{
    return CodigoNatBcCred(r.fNAT_BC_CRED);
}

// Credit types of table 4.3.6, in member order.
constexpr std::array<std::string_view, 26> kCodCred = {"101", "102", "103", "104", "105", "106", "108", "109", "199",
                                                       "201", "202", "203", "204", "205", "206", "208", "299", "301",
                                                       "302", "303", "304", "305", "306", "307", "308", "399"};

// Only the CNPJ is a field of the line. The lists in TRegistroF010 are not part of this layout;
// WriteRegistros walks them separately.
const TLayoutRegistro<TRegistroF010> LF010{"F010", {Campo("CNPJ", &TRegistroF010::fCNPJ, VazioSeZero(fTexto(14)))}};

// These four share the common process layout and differ only in the register code. F509, F519 and
// F569 have no layout in this block: WriteRegistros counts and reports them instead.
const auto LF111 = LayoutProcesso("F111");
const auto LF129 = LayoutProcesso("F129");
const auto LF139 = LayoutProcesso("F139");
const auto LF211 = LayoutProcesso("F211");
// F559 carries the process number in twenty positions.
const TLayoutRegistro<TRegistroF559> LF559{
    "F559",
    {Campo("NUM_PROC", &TRegistroF559::fNUM_PROC, VazioSeZero(fTexto(20))),
     CampoCodigo<OrigemProcessoToStr>("IND_PROC", &TRegistroF559::fIND_PROC, fTextoV)}};

// The order of the entries is the order of the fields in the line, so an entry can't be moved or
// dropped without shifting the ones after it. Bases and rates both use fNumero(4) here, while the
// other registers with a money base format it as an amount and the rate with fAliq.
const TLayoutRegistro<TRegistroF100> LF100{
    "F100",
    {Campo("IND_OPER", &TRegistroF100::fIND_OPER, fInteiro()), Campo("COD_PART", &TRegistroF100::fCOD_PART, fTextoV),
     Campo("COD_ITEM", &TRegistroF100::fCOD_ITEM, fTextoV), Campo("DT_OPER", &TRegistroF100::fDT_OPER, fDataV),
     Campo("VL_OPER", &TRegistroF100::fVL_OPER, fValor),
     CampoCodigo<CstPisToStr>("CST_PIS", &TRegistroF100::fCST_PIS, fTextoV),
     Campo("VL_BC_PIS", &TRegistroF100::fVL_BC_PIS, fNumero(4)),
     Campo("ALIQ_PIS", &TRegistroF100::fALIQ_PIS, fNumero(4)), Campo("VL_PIS", &TRegistroF100::fVL_PIS, fValor),
     CampoCodigo<CstCofinsToStr>("CST_COFINS", &TRegistroF100::fCST_COFINS, fTextoV),
     Campo("VL_BC_COFINS", &TRegistroF100::fVL_BC_COFINS, fNumero(4)),
     Campo("ALIQ_COFINS", &TRegistroF100::fALIQ_COFINS, fNumero(4)),
     Campo("VL_COFINS", &TRegistroF100::fVL_COFINS, fValor), Campo("NAT_BC_CRED", NatBc<TRegistroF100>, fTextoV),
     Campo(
         "IND_ORIG_CRED",
         [](const TRegistroF100 &r) {
             // The field is the numeric value of the enum, so a member with value 1 gives "1".
             // opcVazio must be caught first, or its own number would be written as if it were an
             // origin.
             return r.fIND_ORIG_CRED == opcVazio ? std::string() : std::to_string(unsigned(r.fIND_ORIG_CRED));
         },
         fTextoV),
     Campo("COD_CTA", &TRegistroF100::fCOD_CTA, fTextoV), Campo("COD_CCUS", &TRegistroF100::fCOD_CCUS, fTextoV),
     Campo("DESC_DOC_OPER", &TRegistroF100::fDESC_DOC_OPER, fTextoV)}};

// The contribution part shared by F120 and F130: CST, base, rate and amount of each contribution.
template <class R>
void ContribuicoesBem(std::vector<TCampoSPED<R>> &c)
{
    // Each push_back adds the next field of the line, so the order of these calls is fixed. They
    // form the tail of the line: the register's own fields must already be in the vector when this
    // runs.
    c.push_back(CampoCodigo<CstPisToStr>("CST_PIS", &R::fCST_PIS, fTextoV));
    c.push_back(Campo("VL_BC_PIS", &R::fVL_BC_PIS, fValor));
    c.push_back(Campo("ALIQ_PIS", &R::fALIQ_PIS, fAliq));
    c.push_back(Campo("VL_PIS", &R::fVL_PIS, fValor));
    c.push_back(CampoCodigo<CstCofinsToStr>("CST_COFINS", &R::fCST_COFINS, fTextoV));
    c.push_back(Campo("VL_BC_COFINS", &R::fVL_BC_COFINS, fValor));
    c.push_back(Campo("ALIQ_COFINS", &R::fALIQ_COFINS, fAliq));
    c.push_back(Campo("VL_COFINS", &R::fVL_COFINS, fValor));
    c.push_back(Campo("COD_CTA", &R::fCOD_CTA, fTextoV));
    c.push_back(Campo("COD_CCUS", &R::fCOD_CCUS, fTextoV));
    c.push_back(Campo("DESC_BEM_IMOB", &R::fDESC_BEM_IMOB, fTextoV));
}

// A function and not a plain initialiser, because the shared tail has to be appended after the
// list is built. Its 6 own fields and the 11 from ContribuicoesBem give 17.
TLayoutRegistro<TRegistroF120> LayoutF120()
{
    using R = TRegistroF120;
    TLayoutRegistro<R> l{
        "F120",
        {Campo("NAT_BC_CRED", NatBc<R>, fTextoV), Campo("IDENT_BEM_IMOB", &R::fIDENT_BEM_IMOB, fTextoV),
         Campo("IND_ORIG_CRED", &R::fIND_ORIG_CRED, fTextoV),
         Campo("IND_UTIL_BEM_IMOB", &R::fIND_UTIL_BEM_IMOB, fTextoV), Campo("VL_OPER_DEP", &R::fVL_OPER_DEP, fValor),
         Campo("PARC_OPER_NAO_BC_CRED", &R::fPARC_OPER_NAO_BC_CRED, fValor)}};
    // Has to follow the initialiser above; adding the shared fields first would put the CST before
    // the asset data.
    ContribuicoesBem(l.Campos);
    return l;
}

// Same scheme as F120 with the month of acquisition, the credit base and the instalment code
// added: 9 own fields and 11 shared ones give 20.
TLayoutRegistro<TRegistroF130> LayoutF130()
{
    using R = TRegistroF130;
    TLayoutRegistro<R> l{
        "F130",
        {Campo("NAT_BC_CRED", NatBc<R>, fTextoV), Campo("IDENT_BEM_IMOB", &R::fIDENT_BEM_IMOB, fTextoV),
         Campo("IND_ORIG_CRED", &R::fIND_ORIG_CRED, fTextoV),
         Campo("IND_UTIL_BEM_IMOB", &R::fIND_UTIL_BEM_IMOB, fTextoV),
         Campo("MES_OPER_AQUIS", &R::fMES_OPER_AQUIS, fTextoV), Campo("VL_OPER_AQUIS", &R::fVL_OPER_AQUIS, fValor),
         Campo("PARC_OPER_NAO_BC_CRED", &R::fPARC_OPER_NAO_BC_CRED, fValor),
         Campo("VL_BC_CRED", &R::fVL_BC_CRED, fValor), Campo("IND_NR_PARC", &R::fIND_NR_PARC, fInteiro(1))}};
    ContribuicoesBem(l.Campos);
    return l;
}
// Both layouts are built once as constants of this source file and only read afterwards, so
// writing many assets does not rebuild the vectors.
const auto LF120 = LayoutF120();
const auto LF130 = LayoutF130();

// One monthly base, VL_BC_MEN_EST, stands before the two contributions and serves both. That is
// why each has only CST, rate and credit here, with no base of its own.
const TLayoutRegistro<TRegistroF150> LF150{
    "F150",
    {Campo("NAT_BC_CRED", NatBc<TRegistroF150>, fTextoV), Campo("VL_TOT_EST", &TRegistroF150::fVL_TOT_EST, fValor),
     Campo("EST_IMP", &TRegistroF150::fEST_IMP, fValor), Campo("VL_BC_EST", &TRegistroF150::fVL_BC_EST, fValor),
     Campo("VL_BC_MEN_EST", &TRegistroF150::fVL_BC_MEN_EST, fValor),
     CampoCodigo<CstPisToStr>("CST_PIS", &TRegistroF150::fCST_PIS, fTextoV),
     Campo("ALIQ_PIS", &TRegistroF150::fALIQ_PIS, fAliq), Campo("VL_CRED_PIS", &TRegistroF150::fVL_CRED_PIS, fValor),
     CampoCodigo<CstCofinsToStr>("CST_COFINS", &TRegistroF150::fCST_COFINS, fTextoV),
     Campo("ALIQ_COFINS", &TRegistroF150::fALIQ_COFINS, fAliq),
     Campo("VL_CRED_COFINS", &TRegistroF150::fVL_CRED_COFINS, fValor),
     Campo("DESC_EST", &TRegistroF150::fDESC_EST, fTextoV), Campo("COD_CTA", &TRegistroF150::fCOD_CTA, fTextoV)}};

// PERC_REC_RECEB is a percentage but uses the amount format, not fAliq as the two rates do. Moving
// it to the rate format would change its decimals in the file.
const TLayoutRegistro<TRegistroF200> LF200{
    "F200",
    {Campo("IND_OPER", &TRegistroF200::fIND_OPER, fTextoV),
     Campo("UNID_IMOB", &TRegistroF200::fUNID_IMOB, fTextoV),
     Campo("IDENT_EMP", &TRegistroF200::fIDENT_EMP, fTextoV),
     Campo("DESC_UNID_IMOB", &TRegistroF200::fDESC_UNID_IMOB, fTextoV),
     Campo("NUM_CONT", &TRegistroF200::fNUM_CONT, fTextoV),
     Campo("CPF_CNPJ_ADQU", &TRegistroF200::fCPF_CNPJ_ADQU, fTextoV),
     Campo("DT_OPER", &TRegistroF200::fDT_OPER, fDataV),
     Campo("VL_TOT_VEND", &TRegistroF200::fVL_TOT_VEND, fValor),
     Campo("VL_REC_ACUM", &TRegistroF200::fVL_REC_ACUM, fValor),
     Campo("VL_TOT_REC", &TRegistroF200::fVL_TOT_REC, fValor),
     CampoCodigo<CstPisToStr>("CST_PIS", &TRegistroF200::fCST_PIS, fTextoV),
     Campo("VL_BC_PIS", &TRegistroF200::fVL_BC_PIS, fValor),
     Campo("ALIQ_PIS", &TRegistroF200::fALIQ_PIS, fAliq),
     Campo("VL_PIS", &TRegistroF200::fVL_PIS, fValor),
     CampoCodigo<CstCofinsToStr>("CST_COFINS", &TRegistroF200::fCST_COFINS, fTextoV),
     Campo("VL_BC_COFINS", &TRegistroF200::fVL_BC_COFINS, fValor),
     Campo("ALIQ_COFINS", &TRegistroF200::fALIQ_COFINS, fAliq),
     Campo("VL_COFINS", &TRegistroF200::fVL_COFINS, fValor),
     Campo("PERC_REC_RECEB", &TRegistroF200::fPERC_REC_RECEB, fValor),
     Campo("IND_NAT_EMP", &TRegistroF200::fIND_NAT_EMP, fTextoV),
     Campo("INF_COMP", &TRegistroF200::fINF_COMP, fTextoV)}};

// The five cost amounts come first, then the same six fields for PIS and for COFINS: CST, rate,
// accumulated credit, and the credit deducted before, now and later. That makes 17 fields, and the
// two groups must stay in step.
const TLayoutRegistro<TRegistroF205> LF205{
    "F205",
    {Campo("VL_CUS_INC_ACUM_ANT", &TRegistroF205::fVL_CUS_INC_ACUM_ANT, fValor),
     Campo("VL_CUS_INC_PER_ESC", &TRegistroF205::fVL_CUS_INC_PER_ESC, fValor),
     Campo("VL_CUS_INC_ACUM", &TRegistroF205::fVL_CUS_INC_ACUM, fValor),
     Campo("VL_EXC_BC_CUS_INC_ACUM", &TRegistroF205::fVL_EXC_BC_CUS_INC_ACUM, fValor),
     Campo("VL_BC_CUS_INC", &TRegistroF205::fVL_BC_CUS_INC, fValor),
     CampoCodigo<CstPisToStr>("CST_PIS", &TRegistroF205::fCST_PIS, fTextoV),
     Campo("ALIQ_PIS", &TRegistroF205::fALIQ_PIS, fAliq),
     Campo("VL_CRED_PIS_ACUM", &TRegistroF205::fVL_CRED_PIS_ACUM, fValor),
     Campo("VL_CRED_PIS_DESC_ANT", &TRegistroF205::fVL_CRED_PIS_DESC_ANT, fValor),
     Campo("VL_CRED_PIS_DESC", &TRegistroF205::fVL_CRED_PIS_DESC, fValor),
     Campo("VL_CRED_PIS_DESC_FUT", &TRegistroF205::fVL_CRED_PIS_DESC_FUT, fValor),
     CampoCodigo<CstCofinsToStr>("CST_COFINS", &TRegistroF205::fCST_COFINS, fTextoV),
     Campo("ALIQ_COFINS", &TRegistroF205::fALIQ_COFINS, fAliq),
     Campo("VL_CRED_COFINS_ACUM", &TRegistroF205::fVL_CRED_COFINS_ACUM, fValor),
     Campo("VL_CRED_COFINS_DESC_ANT", &TRegistroF205::fVL_CRED_COFINS_DESC_ANT, fValor),
     Campo("VL_CRED_COFINS_DESC", &TRegistroF205::fVL_CRED_COFINS_DESC, fValor),
     Campo("VL_CRED_COFINS_DESC_FUT", &TRegistroF205::fVL_CRED_COFINS_DESC_FUT, fValor)}};

// A single credit base, VL_BC_CRED, serves both contributions, each of which then adds its CST,
// rate and credit used.
const TLayoutRegistro<TRegistroF210> LF210{
    "F210",
    {Campo("VL_CUS_ORC", &TRegistroF210::fVL_CUS_ORC, fValor), Campo("VL_EXC", &TRegistroF210::fVL_EXC, fValor),
     Campo("VL_CUS_ORC_AJU", &TRegistroF210::fVL_CUS_ORC_AJU, fValor),
     Campo("VL_BC_CRED", &TRegistroF210::fVL_BC_CRED, fValor),
     CampoCodigo<CstPisToStr>("CST_PIS", &TRegistroF210::fCST_PIS, fTextoV),
     Campo("ALIQ_PIS", &TRegistroF210::fALIQ_PIS, fAliq),
     Campo("VL_CRED_PIS_UTIL", &TRegistroF210::fVL_CRED_PIS_UTIL, fValor),
     CampoCodigo<CstCofinsToStr>("CST_COFINS", &TRegistroF210::fCST_COFINS, fTextoV),
     Campo("ALIQ_COFINS", &TRegistroF210::fALIQ_COFINS, fAliq),
     Campo("VL_CRED_COFINS_UTIL", &TRegistroF210::fVL_CRED_COFINS_UTIL, fValor)}};

// F500 (cash basis) and F550 (accrual basis): the same line after the revenue of each basis.
template <class R>
TLayoutRegistro<R> LayoutF500(std::string_view Codigo, std::string_view NomeReceita, Currency R::*Receita)
{
    // The revenue is the one field whose name differs between the two structs, so its label and
    // its member pointer come in as parameters, while the rest are reached by name through R. The
    // bases use fFixo(2) instead of the fValor of the other amounts; keep that difference when
    // editing the list.
    return {Codigo,
            {Campo(NomeReceita, Receita, fValor), CampoCodigo<CstPisToStr>("CST_PIS", &R::fCST_PIS, fTextoV),
             Campo("VL_DESC_PIS", &R::fVL_DESC_PIS, fValor), Campo("VL_BC_PIS", &R::fVL_BC_PIS, fFixo(2)),
             Campo("ALIQ_PIS", &R::fALIQ_PIS, fAliq), Campo("VL_PIS", &R::fVL_PIS, fValor),
             CampoCodigo<CstCofinsToStr>("CST_COFINS", &R::fCST_COFINS, fTextoV),
             Campo("VL_DESC_COFINS", &R::fVL_DESC_COFINS, fValor), Campo("VL_BC_COFINS", &R::fVL_BC_COFINS, fFixo(2)),
             Campo("ALIQ_COFINS", &R::fALIQ_COFINS, fAliq), Campo("VL_COFINS", &R::fVL_COFINS, fValor),
             Campo("COD_MOD", &R::fCOD_MOD, fTextoV), Campo("CFOP", &R::fCFOP, VazioSeZero(fInteiro(4))),
             Campo("COD_CTA", &R::fCOD_CTA, fTextoV), Campo("INFO_COMPL", &R::fINFO_COMPL, fTextoV)}};
}
// R is not spelled out: the compiler deduces it from the member pointer, so
// &TRegistroF500::fVL_REC_CAIXA makes this a layout of TRegistroF500. A pointer to a member of
// another struct would produce a layout for that struct.
const auto LF500 = LayoutF500("F500", "VL_REC_CAIXA", &TRegistroF500::fVL_REC_CAIXA);
const auto LF550 = LayoutF500("F550", "VL_REC_COMP", &TRegistroF550::fVL_REC_COMP);

// F510 (cash basis) and F560 (accrual basis), by unit of product: the quantity bases with three decimals, the
// rates per unit with four; only the zero CFOP differs.
template <class R>
TLayoutRegistro<R> LayoutF510(std::string_view Codigo, std::string_view NomeReceita, Currency R::*Receita,
                              TFormato Cfop)
{
    // The format of the CFOP is a parameter because it is the only format that F510 and F560 do
    // not share. Quantities use fFixo(3) where F500 has money bases in fFixo(2).
    return {Codigo,
            {Campo(NomeReceita, Receita, fValor), CampoCodigo<CstPisToStr>("CST_PIS", &R::fCST_PIS, fTextoV),
             Campo("VL_DESC_PIS", &R::fVL_DESC_PIS, fValor), Campo("QUANT_BC_PIS", &R::fQUANT_BC_PIS, fFixo(3)),
             Campo("ALIQ_PIS_QUANT", &R::fALIQ_PIS_QUANT, fAliq), Campo("VL_PIS", &R::fVL_PIS, fValor),
             CampoCodigo<CstCofinsToStr>("CST_COFINS", &R::fCST_COFINS, fTextoV),
             Campo("VL_DESC_COFINS", &R::fVL_DESC_COFINS, fValor),
             Campo("QUANT_BC_COFINS", &R::fQUANT_BC_COFINS, fFixo(3)),
             Campo("ALIQ_COFINS_QUANT", &R::fALIQ_COFINS_QUANT, fAliq), Campo("VL_COFINS", &R::fVL_COFINS, fValor),
             Campo("COD_MOD", &R::fCOD_MOD, fTextoV), Campo("CFOP", &R::fCFOP, Cfop),
             Campo("COD_CTA", &R::fCOD_CTA, fTextoV), Campo("INFO_COMPL", &R::fINFO_COMPL, fTextoV)}};
}
// With the bare fInteiro(4), a zero CFOP is formatted as a number here, while the F560 layout
// below passes it through VazioSeZero.
const auto LF510 = LayoutF510("F510", "VL_REC_CAIXA", &TRegistroF510::fVL_REC_CAIXA, fInteiro(4));
const auto LF560 = LayoutF510("F560", "VL_REC_COMP", &TRegistroF560::fVL_REC_COMP, VazioSeZero(fInteiro(4)));

// A flat register: it has no children, so WriteRegistros writes its list without a callback.
const TLayoutRegistro<TRegistroF525> LF525{
    "F525",
    {Campo("VL_REC", &TRegistroF525::fVL_REC, fValor),
     Campo(
         "IND_REC",
         [](const TRegistroF525 &r) {
             // Codes start at 1 while the enum is used by its value, hence the + 1u: a member of
             // value 2 passes 3 to DoisDigitos. crOutros is tested first because its code 99 does
             // not follow from its position.
             return r.fIND_REC == crOutros ? std::string("99") : DoisDigitos(r.fIND_REC + 1u);
         },
         fTextoV),
     Campo("CNPJ_CPF", &TRegistroF525::fCNPJ_CPF, fTextoV), Campo("NUM_DOC", &TRegistroF525::fNUM_DOC, fTextoV),
     Campo("COD_ITEM", &TRegistroF525::fCOD_ITEM, fTextoV), Campo("VL_REC_DET", &TRegistroF525::fVL_REC_DET, fValor),
     CampoCodigo<CstPisToStr>("CST_PIS", &TRegistroF525::fCST_PIS, fTextoV),
     CampoCodigo<CstCofinsToStr>("CST_COFINS", &TRegistroF525::fCST_COFINS, fTextoV),
     Campo("INFO_COMPL", &TRegistroF525::fINFO_COMPL, fTextoV), Campo("COD_CTA", &TRegistroF525::fCOD_CTA, fTextoV)}};

// VL_BC_RET is an amount but takes the rate format fAliq, unlike VL_RET beside it, so the two
// differ in decimals.
const TLayoutRegistro<TRegistroF600> LF600{
    "F600",
    {Campo(
         "IND_NAT_RET",
         [](const TRegistroF600 &r) {
             // Same rule as IND_REC in F525: value plus one, with the last-resort code 99 picked
             // by name. A member of value 0 passes 1.
             return r.fIND_NAT_RET == indOutrasRetencoes ? std::string("99") : DoisDigitos(r.fIND_NAT_RET + 1u);
         },
         fTextoV),
     Campo("DT_RET", &TRegistroF600::fDT_RET, fDataV), Campo("VL_BC_RET", &TRegistroF600::fVL_BC_RET, fAliq),
     Campo("VL_RET", &TRegistroF600::fVL_RET, fValor), Campo("COD_REC", &TRegistroF600::fCOD_REC, fTextoV),
     Campo(
         "IND_NAT_REC",
         [](const TRegistroF600 &r) { return r.fIND_NAT_REC == 9 ? std::string() : std::to_string(r.fIND_NAT_REC); },
         fTextoV),
     Campo("CNPJ", &TRegistroF600::fCNPJ, fTextoV), Campo("VL_RET_PIS", &TRegistroF600::fVL_RET_PIS, fValor),
     Campo("VL_RET_COFINS", &TRegistroF600::fVL_RET_COFINS, fValor),
     Campo("IND_DEC", &TRegistroF600::fIND_DEC, fTextoV)}};

const TLayoutRegistro<TRegistroF700> LF700{
    "F700",
    {Campo(
         "IND_ORI_DED",
         [](const TRegistroF700 &r) {
             // Again value plus one, except for indOutrasDeducoes, which becomes 99. IND_NAT_DED
             // right after it goes out unshifted, so the two enums must not be treated alike.
             return r.fIND_ORI_DED == indOutrasDeducoes ? std::string("99") : DoisDigitos(r.fIND_ORI_DED + 1u);
         },
         fTextoV),
     Campo("IND_NAT_DED", &TRegistroF700::fIND_NAT_DED, fInteiro()),
     Campo("VL_DED_PIS", &TRegistroF700::fVL_DED_PIS, fValor),
     Campo("VL_DED_COFINS", &TRegistroF700::fVL_DED_COFINS, fValor),
     Campo("VL_BC_OPER", &TRegistroF700::fVL_BC_OPER, fValor), Campo("CNPJ", &TRegistroF700::fCNPJ, fTextoV),
     Campo("INF_COMP", &TRegistroF700::fINF_COMP, fTextoV)}};

// COD_CRED indexes kCodCred with the enum value: 0 gives 101, 8 gives 199, 9 gives 201 and 25
// gives 399. at() checks the range, so a value beyond 25 throws std::out_of_range instead of
// reading past the table.
const TLayoutRegistro<TRegistroF800> LF800{
    "F800",
    {Campo("IND_NAT_EVEN", &TRegistroF800::fIND_NAT_EVEN, fTextoV), Campo("DT_EVEN", &TRegistroF800::fDT_EVEN, fDataV),
     Campo("CNPJ_SUCED", &TRegistroF800::fCNPJ_SUCED, fTextoV),
     Campo("PA_CONT_CRED", &TRegistroF800::fPA_CONT_CRED, fTextoV),
     Campo(
         "COD_CRED", [](const TRegistroF800 &r) { return std::string(kCodCred.at(r.fCOD_CRED)); }, fTextoV),
     Campo("VL_CRED_PIS", &TRegistroF800::fVL_CRED_PIS, fValor),
     Campo("VL_CRED_COFINS", &TRegistroF800::fVL_CRED_COFINS, fValor),
     Campo("PER_CRED_CIS", &TRegistroF800::fPER_CRED_CIS, fValor)}};

} // namespace

// Adds up the process references held under all records of one list and raises a single message
// for them. Reg must be the code of the child register, such as F509, and not of the list it is
// passed with.
template <class L>
void TBloco_F::ReportaProcessos(const L &Lista, std::string_view Reg)
{
    // Example: three F500 records with 2, 0 and 1 references give n = 3 and one message, not one
    // for each record.
    size_t n = 0;
    for (size_t i = 0; i < Lista.Count(); ++i)
    {
        // The child list has a different name in each record type, so the branch is chosen at
        // compile time by asking which member exists. The last branch is the fallback for F560; a
        // list of records with none of the three members does not compile.
        const auto &p = Lista.Items(i);
        if constexpr (requires { p.RegistroF509; })
            n += p.RegistroF509.Count();
        else if constexpr (requires { p.RegistroF519; })
            n += p.RegistroF519.Count();
        else
            n += p.RegistroF569.Count();
    }
    // Lists without references stay silent. The substr(1) drops the letter for the prefix, so F509
    // gives "(F-509)"; it throws on an empty Reg, which therefore must hold at least one
    // character.
    if (n > 0)
        AssignError("(F-" + std::string(Reg.substr(1)) + ") " + std::to_string(n) + " registro(s) " + std::string(Reg) +
                    " de processo não são gerados por este programa e ficaram fora do arquivo!");
}

// Writes the establishments in the order they were added, each followed by its whole subtree. The
// sequence of the calls is the sequence of the registers in the file, so a new register has to be
// placed by its position in the block, not at the end. Both flags are worked out once because they
// hold for the whole period.
void TBloco_F::WriteRegistros()
{
    // Presumed-profit revenues entered the layout with the periods of January 2012.
    const bool desde2012 = DT_INI() >= EncodeDate(2012, 1, 1);
    // F205 (costs incurred in real estate) belongs to the non-cumulative regime.
    const bool naoSoCumulativo =
        !Bloco_0 || Bloco_0->Registro0001().Registro0110.fCOD_INC_TRIB != codEscrOpIncCumulativo;
    // With no establishment the loop does not run, and neither lines nor messages come from here.
    for (size_t i = 0; i < fRegistroF001->RegistroF010.Count(); ++i)
    {
        const TRegistroF010 &e = fRegistroF001->RegistroF010.Items(i);
        // The check runs before the line is written, and its message quotes the CNPJ as typed so
        // that the user can find the establishment.
        Check(funChecaCNPJ(e.fCNPJ), "(F-010) ESTABELECIMENTO: O CNPJ \"%s\" digitado é inválido!", {e.fCNPJ});
        // The parent line must come before everything below: in a SPED file a child belongs to the
        // last parent line above it, and no line names its parent.
        EscreveRegistro(LF010, e);
        // The callback gets the F100 at hand and writes its F111 lines, which ties each reference
        // to its own operation. Writing all F111 after the loop would attach them all to the last
        // F100. F120 and F130 follow the same pattern.
        EscreveLista(e.RegistroF100, LF100, [this](const TRegistroF100 &r) { EscreveLista(r.RegistroF111, LF111); });
        EscreveLista(e.RegistroF120, LF120, [this](const TRegistroF120 &r) { EscreveLista(r.RegistroF129, LF129); });
        EscreveLista(e.RegistroF130, LF130, [this](const TRegistroF130 &r) { EscreveLista(r.RegistroF139, LF139); });
        EscreveLista(e.RegistroF150, LF150);
        // Three kinds of children hang from one sale, written in ascending order: F205, F210 and
        // then F211.
        EscreveLista(e.RegistroF200, LF200, [&](const TRegistroF200 &r) {
            // False only when block 0 is linked and its 0110 declares the purely cumulative
            // regime. Without a block 0 the regime is unknown and F205 is written. When the test
            // holds, each F200 gets exactly one F205, filled or not.
            if (naoSoCumulativo)
                EscreveRegistro(LF205, r.RegistroF205);
            EscreveLista(r.RegistroF210, LF210);
            EscreveLista(r.RegistroF211, LF211);
        });
        // Only the start of the period counts, and the limit is included: a period starting on 1
        // January 2012 passes, one starting on 1 December 2011 does not.
        if (desde2012)
        {
            // Written without a callback because F509 has no layout; its references are counted
            // further down.
            EscreveLista(e.RegistroF500, LF500);
            EscreveLista(e.RegistroF510, LF510);
            EscreveLista(e.RegistroF525, LF525);
            // F559 is the one process register of the presumed-profit group that is written, with
            // its own layout.
            EscreveLista(e.RegistroF550, LF550,
                         [this](const TRegistroF550 &r) { EscreveLista(r.RegistroF559, LF559); });
            // Runs once per establishment, so two establishments with F509 references give two
            // messages, each with its own count.
            ReportaProcessos(e.RegistroF500, "F509");
            ReportaProcessos(e.RegistroF510, "F519");
        }
        // No callback here either: the F569 references held under these records go to the report
        // on the next line.
        EscreveLista(e.RegistroF560, LF560);
        ReportaProcessos(e.RegistroF560, "F569");
        // The closing registers F600, F700 and F800 belong to the establishment itself and have no
        // children, so plain list calls are enough.
        EscreveLista(e.RegistroF600, LF600);
        EscreveLista(e.RegistroF700, LF700);
        EscreveLista(e.RegistroF800, LF800);
    }
}

} // namespace ZOVaEPC
