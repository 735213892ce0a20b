// ZOVaEPCBloco_1_Class.cpp - EFD-Contribuições block 1: register layouts and writer.
#include "fiscal/sped/efd-contribuicoes/ZOVaEPCBloco_1_Class.h"

namespace ZOVaEPC
{
namespace
{

// Turns the block 1 tree into lines. A layout pairs a register code with its fields in order, each
// with a name, a source member and a formatter; WriteRegistros then walks the tree and hands each
// record to its layout. SPED lines are positional, so moving, adding or dropping a Campo shifts
// what a reader finds in the fields after it. Registers that exist once for PIS and once for
// COFINS get their layouts from shared builders, so an edit there changes both. The layouts are
// constants of this file, shared by every TBloco_1 and holding no record data.
const TLayoutRegistro<TRegistro1010> L1010{"1010",
                                           {Campo("NUM_PROC", &TRegistro1010::fNUM_PROC, fTextoV),
                                            Campo("ID_SEC_JUD", &TRegistro1010::fID_SEC_JUD, fTextoV),
                                            Campo("ID_VARA", &TRegistro1010::fID_VARA, fTextoV),
                                            Campo("IND_NAT_ACAO", &TRegistro1010::fIND_NAT_ACAO, fInteiro(2)),
                                            Campo("DESC_DEC_JUD", &TRegistro1010::fDESC_DEC_JUD, fTextoV),
                                            Campo("DT_SENT_JUD", &TRegistro1010::fDT_SENT_JUD, fDataV)}};

// The CST, base, rate and value group occurs four times: PIS, COFINS and the two _SUSP sets. Bases
// and rates take fVariante(4), values fVariante(2); keep a new group in the same pattern. The
// source fields are TVariantSPED, which can hold no value at all, so an unset base can be told
// from a base of zero.
const TLayoutRegistro<TRegistro1011> L1011{
    "1011",
    {Campo("REG_REF", &TRegistro1011::fREG_REF, fTextoV),
     Campo("CHAVE_DOC", &TRegistro1011::fCHAVE_DOC, fTextoV),
     Campo("COD_PART", &TRegistro1011::fCOD_PART, fTextoV),
     Campo("COD_ITEM", &TRegistro1011::fCOD_ITEM, fTextoV),
     Campo("DT_OPER", &TRegistro1011::fDT_OPER, fDataV),
     Campo("VL_OPER", &TRegistro1011::fVL_OPER, fValor),
     Campo("CST_PIS", &TRegistro1011::fCST_PIS, fInteiro(2)),
     Campo("VL_BC_PIS", &TRegistro1011::fVL_BC_PIS, fVariante(4)),
     Campo("ALIQ_PIS", &TRegistro1011::fALIQ_PIS, fVariante(4)),
     Campo("VL_PIS", &TRegistro1011::fVL_PIS, fVariante(2)),
     Campo("CST_COFINS", &TRegistro1011::fCST_COFINS, fInteiro(2)),
     Campo("VL_BC_COFINS", &TRegistro1011::fVL_BC_COFINS, fVariante(4)),
     Campo("ALIQ_COFINS", &TRegistro1011::fALIQ_COFINS, fVariante(4)),
     Campo("VL_COFINS", &TRegistro1011::fVL_COFINS, fVariante(2)),
     Campo("CST_PIS_SUSP", &TRegistro1011::fCST_PIS_SUSP, fInteiro(2)),
     Campo("VL_BC_PIS_SUSP", &TRegistro1011::fVL_BC_PIS_SUSP, fVariante(4)),
     Campo("ALIQ_PIS_SUSP", &TRegistro1011::fALIQ_PIS_SUSP, fVariante(4)),
     Campo("VL_PIS_SUSP", &TRegistro1011::fVL_PIS_SUSP, fVariante(2)),
     Campo("CST_COFINS_SUSP", &TRegistro1011::fCST_COFINS_SUSP, fInteiro(2)),
     Campo("VL_BC_COFINS_SUSP", &TRegistro1011::fVL_BC_COFINS_SUSP, fVariante(4)),
     Campo("ALIQ_COFINS_SUSP", &TRegistro1011::fALIQ_COFINS_SUSP, fVariante(4)),
     Campo("VL_COFINS_SUSP", &TRegistro1011::fVL_COFINS_SUSP, fVariante(2)),
     Campo("COD_CTA", &TRegistro1011::fCOD_CTA, fTextoV),
     Campo("COD_CCUS", &TRegistro1011::fCOD_CCUS, fTextoV),
     Campo("DESC_DOC_OPER", &TRegistro1011::fDESC_DOC_OPER, fTextoV)}};

const TLayoutRegistro<TRegistro1020> L1020{"1020",
                                           {Campo("NUM_PROC", &TRegistro1020::fNUM_PROC, fTextoV),
                                            Campo("IND_NAT_ACAO", &TRegistro1020::fIND_NAT_ACAO, fInteiro(2)),
                                            Campo("DT_DEC_ADM", &TRegistro1020::fDT_DEC_ADM, fDataV)}};

// CampoCodigo receives the enum-to-text function as a template argument, so an enumerator added to
// either indicator needs its text in TabCodAjBaseCalcToStr or IndicadorApropAjusteToStr, not here.
const TLayoutRegistro<TRegistro1050> L1050{
    "1050",
    {Campo("DT_REF", &TRegistro1050::fDT_REF, fDataV),
     CampoCodigo<TabCodAjBaseCalcToStr>("IND_AJ_BC", &TRegistro1050::fIND_AJ_BC, fTextoV),
     Campo("CNPJ", &TRegistro1050::fCNPJ, VazioSeZero(fTexto(14))),
     Campo("VL_AJ_TOT", &TRegistro1050::fVL_AJ_TOT, fValor), Campo("VL_AJ_CST01", &TRegistro1050::fVL_AJ_CST01, fValor),
     Campo("VL_AJ_CST02", &TRegistro1050::fVL_AJ_CST02, fValor),
     Campo("VL_AJ_CST03", &TRegistro1050::fVL_AJ_CST03, fValor),
     Campo("VL_AJ_CST04", &TRegistro1050::fVL_AJ_CST04, fValor),
     Campo("VL_AJ_CST05", &TRegistro1050::fVL_AJ_CST05, fValor),
     Campo("VL_AJ_CST06", &TRegistro1050::fVL_AJ_CST06, fValor),
     Campo("VL_AJ_CST07", &TRegistro1050::fVL_AJ_CST07, fValor),
     Campo("VL_AJ_CST08", &TRegistro1050::fVL_AJ_CST08, fValor),
     Campo("VL_AJ_CST09", &TRegistro1050::fVL_AJ_CST09, fValor),
     Campo("VL_AJ_CST49", &TRegistro1050::fVL_AJ_CST49, fValor),
     Campo("VL_AJ_CST99", &TRegistro1050::fVL_AJ_CST99, fValor),
     CampoCodigo<IndicadorApropAjusteToStr>("IND_APROP", &TRegistro1050::fIND_APROP, fTextoV),
     Campo("NUM_REC", &TRegistro1050::fNUM_REC, fTextoV), Campo("INFO_COMPL", &TRegistro1050::fINFO_COMPL, fTextoV)}};

// Typed on the common base and not on TRegistro1100 or TRegistro1500, so it cannot see their child
// lists; those are written separately by WriteRegistros.
TLayoutRegistro<TRegistroCredito1100> Layout1100(std::string_view Codigo)
{
    using R = TRegistroCredito1100;
    // ORIG_CRED and COD_CRED are integers with widths 2 and 3, while CNPJ_SUC stays text, since a
    // number would drop the leading zeros a CNPJ may have.
    return {Codigo,
            {Campo("PER_APU_CRED", &R::fPER_APU_CRED, fInteiro(6)), Campo("ORIG_CRED", &R::fORIG_CRED, fInteiro(2)),
             Campo("CNPJ_SUC", &R::fCNPJ_SUC, fTextoV), Campo("COD_CRED", &R::fCOD_CRED, fInteiro(3)),
             Campo("VL_CRED_APU", &R::fVL_CRED_APU, fValor), Campo("VL_CRED_EXT_APU", &R::fVL_CRED_EXT_APU, fValor),
             Campo("VL_TOT_CRED_APU", &R::fVL_TOT_CRED_APU, fValor),
             Campo("VL_CRED_DESC_PA_ANT", &R::fVL_CRED_DESC_PA_ANT, fValor),
             Campo("VL_CRED_PER_PA_ANT", &R::fVL_CRED_PER_PA_ANT, fValor),
             Campo("VL_CRED_DCOMP_PA_ANT", &R::fVL_CRED_DCOMP_PA_ANT, fValor),
             Campo("SD_CRED_DISP_EFD", &R::fSD_CRED_DISP_EFD, fValor),
             Campo("VL_CRED_DESC_EFD", &R::fVL_CRED_DESC_EFD, fValor),
             Campo("VL_CRED_PER_EFD", &R::fVL_CRED_PER_EFD, fValor),
             Campo("VL_CRED_DCOMP_EFD", &R::fVL_CRED_DCOMP_EFD, fValor),
             Campo("VL_CRED_TRANS", &R::fVL_CRED_TRANS, fValor), Campo("VL_CRED_OUT", &R::fVL_CRED_OUT, fValor),
             Campo("SLD_CRED_FIM", &R::fSLD_CRED_FIM, fValor)}};
}
// L1100 and L1500 differ in the register code alone; a column meant for just one of them would
// need a separate layout.
const auto L1100 = Layout1100("1100");
const auto L1500 = Layout1100("1500");

// A template because TRegistro1101 and TRegistro1501 are unrelated types whose common fields
// merely share names. The four tax fields have different names in each, so they arrive as member
// pointers. VlBc, Aliq and Vl have the same pointer type: swapping two of them in a call compiles
// and puts the amounts in the wrong columns.
template <class R>
TLayoutRegistro<R> Layout1101(std::string_view Codigo, int R::*Cst, Currency R::*VlBc, Currency R::*Aliq,
                              Currency R::*Vl)
{
    // Base and rate get different precision, fFixo(3) and fFixo(4), so VlBc and Aliq are not
    // interchangeable even where the amounts look alike. The tax columns have neutral names, such
    // as VL_BC, because the builder serves both taxes.
    return {Codigo,
            {Campo("COD_PART", &R::fCOD_PART, fTextoV),
             Campo("COD_ITEM", &R::fCOD_ITEM, fTextoV),
             Campo("COD_MOD", &R::fCOD_MOD, fTextoV),
             Campo("SER", &R::fSER, fTextoV),
             Campo("SUB_SER", &R::fSUB_SER, fTextoV),
             Campo("NUM_DOC", &R::fNUM_DOC, fInteiro()),
             Campo("DT_OPER", &R::fDT_OPER, fDataV),
             Campo("CHV_NFE", &R::fCHV_NFE, fTextoV),
             Campo("VL_OPER", &R::fVL_OPER, fValor),
             Campo("CFOP", &R::fCFOP, fInteiro(4)),
             Campo("NAT_BC_CRED", &R::fNAT_BC_CRED, fTextoV),
             Campo("IND_ORIG_CRED", &R::fIND_ORIG_CRED, fInteiro()),
             Campo("CST", Cst, fInteiro(2)),
             Campo("VL_BC", VlBc, fFixo(3)),
             Campo("ALIQ", Aliq, fFixo(4)),
             Campo("VL", Vl, fValor),
             Campo("COD_CTA", &R::fCOD_CTA, fTextoV),
             Campo("COD_CCUS", &R::fCOD_CCUS, fTextoV),
             Campo("DESC_COMPL", &R::fDESC_COMPL, fTextoV),
             Campo("PER_ESCRIT", &R::fPER_ESCRIT, fInteiro(6)),
             Campo("CNPJ", &R::fCNPJ, fTextoV)}};
}
// Arguments follow the builder's order: CST, base, rate, value.
const auto L1101 = Layout1101("1101", &TRegistro1101::fCST_PIS, &TRegistro1101::fVL_BC_PIS, &TRegistro1101::fALIQ_PIS,
                              &TRegistro1101::fVL_PIS);
const auto L1501 = Layout1101("1501", &TRegistro1501::fCST_COFINS, &TRegistro1501::fVL_BC_COFINS,
                              &TRegistro1501::fALIQ_COFINS, &TRegistro1501::fVL_COFINS);

// Has no field that names its 1101, so its position directly after that line is what ties the two
// together.
const TLayoutRegistro<TRegistro1102> L1102{
    "1102",
    {Campo("VL_CRED_PIS_TRIB_MI", &TRegistro1102::fVL_CRED_PIS_TRIB_MI, fVariante(2)),
     Campo("VL_CRED_PIS_NT_MI", &TRegistro1102::fVL_CRED_PIS_NT_MI, fVariante(2)),
     Campo("VL_CRED_PIS_EXP", &TRegistro1102::fVL_CRED_PIS_EXP, fVariante(2))}};
// The COFINS counterpart of L1102, written out in full since the two structs share no field names.
const TLayoutRegistro<TRegistro1502> L1502{
    "1502",
    {Campo("VL_CRED_COFINS_TRIB_MI", &TRegistro1502::fVL_CRED_COFINS_TRIB_MI, fVariante(2)),
     Campo("VL_CRED_COFINS_NT_MI", &TRegistro1502::fVL_CRED_COFINS_NT_MI, fVariante(2)),
     Campo("VL_CRED_COFINS_EXP", &TRegistro1502::fVL_CRED_COFINS_EXP, fVariante(2))}};

// Only the discounted credit is named differently in TRegistro1200 and TRegistro1600, so it is the
// one member passed in; the rest is found by name in R.
template <class R>
TLayoutRegistro<R> Layout1200(std::string_view Codigo, Currency R::*CredDesc)
{
    return {Codigo,
            {Campo("PER_APUR_ANT", &R::fPER_APUR_ANT, fInteiro(6)), Campo("NAT_CONT_REC", &R::fNAT_CONT_REC, fTextoV),
             Campo("VL_CONT_APUR", &R::fVL_CONT_APUR, fValor), Campo("VL_CRED_DESC", CredDesc, fValor),
             Campo("VL_CONT_DEV", &R::fVL_CONT_DEV, fValor), Campo("VL_OUT_DED", &R::fVL_OUT_DED, fValor),
             Campo("VL_CONT_EXT", &R::fVL_CONT_EXT, fValor), Campo("VL_MUL", &R::fVL_MUL, fValor),
             Campo("VL_JUR", &R::fVL_JUR, fValor), Campo("DT_RECOL", &R::fDT_RECOL, fDataV)}};
}
const auto L1200 = Layout1200("1200", &TRegistro1200::fVL_CRED_PIS_DESC);
const auto L1600 = Layout1200("1600", &TRegistro1600::fVL_CRED_COFINS_DESC);

// 1210 and 1610: the base with three decimals, the rate with four.
template <class R, class C>
TLayoutRegistro<R> Layout1210(std::string_view Codigo, C R::*CstM, Currency R::*VlBc, Currency R::*Aliq,
                              Currency R::*Vl, std::string (*Texto)(C))
{
    // The lambda captures CstM and Texto by value because the layout outlives this call; captured
    // by reference they would dangle by the time a line is written. It takes the place of
    // CampoCodigo since the converter is a run-time parameter here. C is deduced from both CstM
    // and Texto, so a converter for another enum type does not compile.
    return {Codigo,
            {Campo("CNPJ", &R::fCNPJ, fTextoV),
             Campo(
                 "CST", [CstM, Texto](const R &r) { return Texto(r.*CstM); }, fTextoV),
             Campo("COD_PART", &R::fCOD_PART, fTextoV), Campo("DT_OPER", &R::fDT_OPER, fDataV),
             Campo("VL_OPER", &R::fVL_OPER, fValor), Campo("VL_BC", VlBc, fFixo(3)), Campo("ALIQ", Aliq, fAliq),
             Campo("VL", Vl, fValor), Campo("COD_CTA", &R::fCOD_CTA, fTextoV),
             Campo("DESC_COMPL", &R::fDESC_COMPL, fTextoV)}};
}
// Base, rate and value pointers are of one type, so only their order here keeps the amounts in the
// right columns.
const auto L1210 = Layout1210("1210", &TRegistro1210::fCST_PIS, &TRegistro1210::fVL_BC_PIS, &TRegistro1210::fALIQ_PIS,
                              &TRegistro1210::fVL_PIS, &CstPisToStr);
const auto L1610 = Layout1210("1610", &TRegistro1610::fCST_COFINS, &TRegistro1610::fVL_BC_COFINS,
                              &TRegistro1610::fALIQ_COFINS, &TRegistro1610::fVL_COFINS, &CstCofinsToStr);

// Needs no template, unlike Layout1200: TRegistro1620 is an alias of TRegistro1220, so one
// function covers both codes.
TLayoutRegistro<TRegistro1220> Layout1220(std::string_view Codigo)
{
    using R = TRegistro1220;
    return {Codigo,
            {Campo("PER_APU_CRED", &R::fPER_APU_CRED, fInteiro(6)), Campo("ORIG_CRED", &R::fORIG_CRED, fInteiro(2)),
             Campo("COD_CRED", &R::fCOD_CRED, fInteiro(3)), Campo("VL_CRED", &R::fVL_CRED, fValor)}};
}
const auto L1220 = Layout1220("1220");
const auto L1620 = Layout1220("1620");

// Serves 1700 too, which is an alias of TRegistro1300. The period is an integer of width 6,
// handled as in Layout1100.
TLayoutRegistro<TRegistro1300> Layout1300(std::string_view Codigo)
{
    using R = TRegistro1300;
    return {Codigo,
            {Campo("IND_NAT_RET", &R::fIND_NAT_RET, fInteiro(2)), Campo("PR_REC_RET", &R::fPR_REC_RET, fInteiro(6)),
             Campo("VL_RET_APU", &R::fVL_RET_APU, fValor), Campo("VL_RET_DED", &R::fVL_RET_DED, fValor),
             Campo("VL_RET_PER", &R::fVL_RET_PER, fValor), Campo("VL_RET_DCOMP", &R::fVL_RET_DCOMP, fValor),
             Campo("SLD_RET", &R::fSLD_RET, fValor)}};
}
const auto L1300 = Layout1300("1300");
const auto L1700 = Layout1300("1700");

// ALIQ_RET uses fValor, the format of the amounts beside it, and not the fAliq of 1210.
const TLayoutRegistro<TRegistro1800> L1800{
    "1800",
    {Campo("INC_IMOB", &TRegistro1800::fINC_IMOB, fTextoV),
     Campo("REC_RECEB_RET", &TRegistro1800::fREC_RECEB_RET, fValor),
     Campo("REC_FIN_RET", &TRegistro1800::fREC_FIN_RET, fValor), Campo("BC_RET", &TRegistro1800::fBC_RET, fValor),
     Campo("ALIQ_RET", &TRegistro1800::fALIQ_RET, fValor), Campo("VL_REC_UNI", &TRegistro1800::fVL_REC_UNI, fValor),
     Campo("DT_REC_UNI", &TRegistro1800::fDT_REC_UNI, fDataV), Campo("COD_REC", &TRegistro1800::fCOD_REC, fTextoV)}};

// The layout comes from LayoutProcesso, which takes only the register code and also supplies A111
// in block A; both registers hold TRegistroProcesso records.
const auto L1809 = LayoutProcesso("1809");

// COD_SIT and the two CSTs are enums turned into text by their converters. CFOP is wrapped in
// VazioSeZero because its default of 0 means that none was given.
const TLayoutRegistro<TRegistro1900> L1900{
    "1900",
    {Campo("CNPJ", &TRegistro1900::fCNPJ, fTextoV), Campo("COD_MOD", &TRegistro1900::fCOD_MOD, fTextoV),
     Campo("SER", &TRegistro1900::fSER, fTextoV), Campo("SUB_SER", &TRegistro1900::fSUB_SER, fTextoV),
     CampoCodigo<CodSitFToStr>("COD_SIT", &TRegistro1900::fCOD_SIT, fTextoV),
     Campo("VL_TOT_REC", &TRegistro1900::fVL_TOT_REC, fValor),
     Campo("QUANT_DOC", &TRegistro1900::fQUANT_DOC, fInteiro()),
     CampoCodigo<CstPisToStr>("CST_PIS", &TRegistro1900::fCST_PIS, fTextoV),
     CampoCodigo<CstCofinsToStr>("CST_COFINS", &TRegistro1900::fCST_COFINS, fTextoV),
     Campo("CFOP", &TRegistro1900::fCFOP, VazioSeZero(fInteiro(4))),
     Campo("INF_COMPL", &TRegistro1900::fINF_COMPL, fTextoV), Campo("COD_CTA", &TRegistro1900::fCOD_CTA, fTextoV)}};

// 1102 and 1502 detail credits of CST 53 to 56 and 63 to 66 only (revenues of more than one kind).
bool CstComRateio(int Cst)
{
    // Both ranges include their ends: 53, 56, 63 and 66 pass, while 50, 57 and 62 fail. A 1101
    // with CST 50 therefore gets no 1102, whatever its Registro1102 holds.
    return (Cst >= 53 && Cst <= 56) || (Cst >= 63 && Cst <= 66);
}

} // namespace

// Writes the body of the block, between the opening 1001 and the closing 1990, which have their
// own methods. It goes depth first in ascending register order: children must directly follow
// their parent, as the lines carry no parent key. Two lawsuits with one document each come out as
// 1010, 1011, 1010, 1011. The tree is only read, not changed.
void TBloco_1::WriteRegistros()
{
    const TRegistro1001 &r = *fRegistro1001;
    EscreveLista(r.Registro1010, L1010, [this](const TRegistro1010 &p) { EscreveLista(p.Registro1011, L1011); });
    EscreveLista(r.Registro1020, L1020);
    EscreveLista(r.Registro1050, L1050);
    // Looped by hand because the list holds TRegistro1100 while L1100 is a layout of its base
    // type; the cast makes record and layout agree. The 1101 children are then written from the
    // full record, before the next 1100.
    for (size_t i = 0; i < r.Registro1100.Count(); ++i)
    {
        const TRegistro1100 &c = r.Registro1100.Items(i);
        EscreveRegistro(L1100, static_cast<const TRegistroCredito1100 &>(c));
        EscreveLista(c.Registro1101, L1101, [this](const TRegistro1101 &d) {
            // The decision rests on the CST alone and not on the amounts, so a 1102 is written
            // even when its three fields were never filled, and filled ones are left out for any
            // other CST.
            if (CstComRateio(d.fCST_PIS))
                EscreveRegistro(L1102, d.Registro1102);
        });
    }
    // Under one 1200, the 1210 lines all come before the 1220 lines, whatever order they were
    // added in.
    EscreveLista(r.Registro1200, L1200, [this](const TRegistro1200 &c) {
        EscreveLista(c.Registro1210, L1210);
        EscreveLista(c.Registro1220, L1220);
    });
    EscreveLista(r.Registro1300, L1300);
    // Mirrors the 1100 loop, with the 1502 line depending on the COFINS CST of each 1501. A rule
    // changed in one loop usually concerns the other as well.
    for (size_t i = 0; i < r.Registro1500.Count(); ++i)
    {
        const TRegistro1500 &c = r.Registro1500.Items(i);
        EscreveRegistro(L1500, static_cast<const TRegistroCredito1100 &>(c));
        EscreveLista(c.Registro1501, L1501, [this](const TRegistro1501 &d) {
            if (CstComRateio(d.fCST_COFINS))
                EscreveRegistro(L1502, d.Registro1502);
        });
    }
    // Same shape as 1200: the 1610 lines of a record first, then its 1620 lines.
    EscreveLista(r.Registro1600, L1600, [this](const TRegistro1600 &c) {
        EscreveLista(c.Registro1610, L1610);
        EscreveLista(c.Registro1620, L1620);
    });
    EscreveLista(r.Registro1700, L1700);
    // The 1809 lines go out inside the callback so that they stay with their own 1800.
    EscreveLista(r.Registro1800, L1800, [this](const TRegistro1800 &c) { EscreveLista(c.Registro1809, L1809); });
    EscreveLista(r.Registro1900, L1900);
}

} // namespace ZOVaEPC
