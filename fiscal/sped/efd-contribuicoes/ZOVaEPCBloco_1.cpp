// ZOVaEPCBloco_1.cpp - EFD-Contribuições block 1: register layouts and writer.
#include "fiscal/sped/efd-contribuicoes/ZOVaEPCBloco_1.h"

namespace ZOVaEPC
{
namespace
{

// Turns the record tree under fRegistro1001 into the lines of EFD-Contribuições block 1. Constant
// layouts pair a register code with an ordered list of fields, each with a name, a source (member
// pointer or lambda) and a formatter. WriteRegistros walks the tree and passes records with their
// layout to EscreveRegistro or EscreveLista, nesting child registers under their parent. PIS
// registers and their COFINS twins mostly share a layout function that takes the code and, where
// member names differ, the pointers to those members.
const TLayoutRegistro<TRegistro1010> L1010{"1010",
                                           {Campo("NUM_PROC", &TRegistro1010::FNUM_PROC, fTextoV),
                                            Campo("ID_SEC_JUD", &TRegistro1010::FID_SEC_JUD, fTextoV),
                                            Campo("ID_VARA", &TRegistro1010::FID_VARA, fTextoV),
                                            Campo("IND_NAT_ACAO", &TRegistro1010::FIND_NAT_ACAO, fInteiro(2)),
                                            Campo("DESC_DEC_JUD", &TRegistro1010::FDESC_DEC_JUD, fTextoV),
                                            Campo("DT_SENT_JUD", &TRegistro1010::FDT_SENT_JUD, fDataV)}};

// The list order is the field order of the register, so a new field must go in at its exact
// position. The CST, base, rate and amount groups for PIS and COFINS come first, and the _SUSP
// groups repeat them with the same formatters; a format change to one group normally belongs in
// its counterpart too.
const TLayoutRegistro<TRegistro1011> L1011{
    "1011",
    {Campo("REG_REF", &TRegistro1011::FREG_REF, fTextoV),
     Campo("CHAVE_DOC", &TRegistro1011::FCHAVE_DOC, fTextoV),
     Campo("COD_PART", &TRegistro1011::FCOD_PART, fTextoV),
     Campo("COD_ITEM", &TRegistro1011::FCOD_ITEM, fTextoV),
     Campo("DT_OPER", &TRegistro1011::FDT_OPER, fDataV),
     Campo("VL_OPER", &TRegistro1011::FVL_OPER, fValor),
     Campo("CST_PIS", &TRegistro1011::FCST_PIS, fInteiro(2)),
     Campo("VL_BC_PIS", &TRegistro1011::FVL_BC_PIS, fVariante(4)),
     Campo("ALIQ_PIS", &TRegistro1011::FALIQ_PIS, fVariante(4)),
     Campo("VL_PIS", &TRegistro1011::FVL_PIS, fVariante(2)),
     Campo("CST_COFINS", &TRegistro1011::FCST_COFINS, fInteiro(2)),
     Campo("VL_BC_COFINS", &TRegistro1011::FVL_BC_COFINS, fVariante(4)),
     Campo("ALIQ_COFINS", &TRegistro1011::FALIQ_COFINS, fVariante(4)),
     Campo("VL_COFINS", &TRegistro1011::FVL_COFINS, fVariante(2)),
     Campo("CST_PIS_SUSP", &TRegistro1011::FCST_PIS_SUSP, fInteiro(2)),
     Campo("VL_BC_PIS_SUSP", &TRegistro1011::FVL_BC_PIS_SUSP, fVariante(4)),
     Campo("ALIQ_PIS_SUSP", &TRegistro1011::FALIQ_PIS_SUSP, fVariante(4)),
     Campo("VL_PIS_SUSP", &TRegistro1011::FVL_PIS_SUSP, fVariante(2)),
     Campo("CST_COFINS_SUSP", &TRegistro1011::FCST_COFINS_SUSP, fInteiro(2)),
     Campo("VL_BC_COFINS_SUSP", &TRegistro1011::FVL_BC_COFINS_SUSP, fVariante(4)),
     Campo("ALIQ_COFINS_SUSP", &TRegistro1011::FALIQ_COFINS_SUSP, fVariante(4)),
     Campo("VL_COFINS_SUSP", &TRegistro1011::FVL_COFINS_SUSP, fVariante(2)),
     Campo("COD_CTA", &TRegistro1011::FCOD_CTA, fTextoV),
     Campo("COD_CCUS", &TRegistro1011::FCOD_CCUS, fTextoV),
     Campo("DESC_DOC_OPER", &TRegistro1011::FDESC_DOC_OPER, fTextoV)}};

const TLayoutRegistro<TRegistro1020> L1020{"1020",
                                           {Campo("NUM_PROC", &TRegistro1020::FNUM_PROC, fTextoV),
                                            Campo("IND_NAT_ACAO", &TRegistro1020::FIND_NAT_ACAO, fInteiro(2)),
                                            Campo("DT_DEC_ADM", &TRegistro1020::FDT_DEC_ADM, fDataV)}};

// IND_AJ_BC and IND_APROP need lambdas because the members hold coded values that must become text
// before fTextoV can format them. CNPJ is wrapped in VazioSeZero, unlike the CNPJ fields of 1101,
// 1210 and 1900, which go straight through fTextoV.
const TLayoutRegistro<TRegistro1050> L1050{
    "1050",
    {Campo("DT_REF", &TRegistro1050::FDT_REF, fDataV),
     Campo(
         "IND_AJ_BC", [](const TRegistro1050 &r) { return TabCodAjBaseCalcToStr(r.FIND_AJ_BC); }, fTextoV),
     Campo("CNPJ", &TRegistro1050::FCNPJ, VazioSeZero(fTexto(14))),
     Campo("VL_AJ_TOT", &TRegistro1050::FVL_AJ_TOT, fValor), Campo("VL_AJ_CST01", &TRegistro1050::FVL_AJ_CST01, fValor),
     Campo("VL_AJ_CST02", &TRegistro1050::FVL_AJ_CST02, fValor),
     Campo("VL_AJ_CST03", &TRegistro1050::FVL_AJ_CST03, fValor),
     Campo("VL_AJ_CST04", &TRegistro1050::FVL_AJ_CST04, fValor),
     Campo("VL_AJ_CST05", &TRegistro1050::FVL_AJ_CST05, fValor),
     Campo("VL_AJ_CST06", &TRegistro1050::FVL_AJ_CST06, fValor),
     Campo("VL_AJ_CST07", &TRegistro1050::FVL_AJ_CST07, fValor),
     Campo("VL_AJ_CST08", &TRegistro1050::FVL_AJ_CST08, fValor),
     Campo("VL_AJ_CST09", &TRegistro1050::FVL_AJ_CST09, fValor),
     Campo("VL_AJ_CST49", &TRegistro1050::FVL_AJ_CST49, fValor),
     Campo("VL_AJ_CST99", &TRegistro1050::FVL_AJ_CST99, fValor),
     Campo(
         "IND_APROP", [](const TRegistro1050 &r) { return IndicadorApropAjusteToStr(r.FIND_APROP); }, fTextoV),
     Campo("NUM_REC", &TRegistro1050::FNUM_REC, fTextoV), Campo("INFO_COMPL", &TRegistro1050::FINFO_COMPL, fTextoV)}};

// Serves both 1100 and 1500, because it reads only the part the two records share,
// TRegistroCredito1100. Their child lists are out of its reach and are written separately. Totals
// and the closing balance are formatted from their own fields, not computed here, so the caller
// must fill VL_TOT_CRED_APU and SLD_CRED_FIM consistently with the other amounts.
TLayoutRegistro<TRegistroCredito1100> Layout1100(std::string_view Codigo)
{
    using R = TRegistroCredito1100;
    return {Codigo,
            {Campo("PER_APU_CRED", &R::FPER_APU_CRED, fInteiro(6)), Campo("ORIG_CRED", &R::FORIG_CRED, fInteiro(2)),
             Campo("CNPJ_SUC", &R::FCNPJ_SUC, fTextoV), Campo("COD_CRED", &R::FCOD_CRED, fInteiro(3)),
             Campo("VL_CRED_APU", &R::FVL_CRED_APU, fValor), Campo("VL_CRED_EXT_APU", &R::FVL_CRED_EXT_APU, fValor),
             Campo("VL_TOT_CRED_APU", &R::FVL_TOT_CRED_APU, fValor),
             Campo("VL_CRED_DESC_PA_ANT", &R::FVL_CRED_DESC_PA_ANT, fValor),
             Campo("VL_CRED_PER_PA_ANT", &R::FVL_CRED_PER_PA_ANT, fValor),
             Campo("VL_CRED_DCOMP_PA_ANT", &R::FVL_CRED_DCOMP_PA_ANT, fValor),
             Campo("SD_CRED_DISP_EFD", &R::FSD_CRED_DISP_EFD, fValor),
             Campo("VL_CRED_DESC_EFD", &R::FVL_CRED_DESC_EFD, fValor),
             Campo("VL_CRED_PER_EFD", &R::FVL_CRED_PER_EFD, fValor),
             Campo("VL_CRED_DCOMP_EFD", &R::FVL_CRED_DCOMP_EFD, fValor),
             Campo("VL_CRED_TRANS", &R::FVL_CRED_TRANS, fValor), Campo("VL_CRED_OUT", &R::FVL_CRED_OUT, fValor),
             Campo("SLD_CRED_FIM", &R::FSLD_CRED_FIM, fValor)}};
}
// The code goes in as a string_view; a literal lives for the whole run, which a temporary string
// would not.
const auto L1100 = Layout1100("1100");
const auto L1500 = Layout1100("1500");

// Fields named alike in both records are reached through R; the four whose names carry the tax
// come in as pointers. R is deduced from those pointers, so they must all name members declared in
// the same class: moving one into a base class makes the deduction fail. VlBc, Aliq and Vl have
// the same type, so swapping two of them compiles and silently puts values in the wrong columns.
template <class R>
TLayoutRegistro<R> Layout1101(std::string_view Codigo, int R::*Cst, Currency R::*VlBc, Currency R::*Aliq,
                              Currency R::*Vl)
{
    return {Codigo,
            {Campo("COD_PART", &R::FCOD_PART, fTextoV),
             Campo("COD_ITEM", &R::FCOD_ITEM, fTextoV),
             Campo("COD_MOD", &R::FCOD_MOD, fTextoV),
             Campo("SER", &R::FSER, fTextoV),
             Campo("SUB_SER", &R::FSUB_SER, fTextoV),
             Campo("NUM_DOC", &R::FNUM_DOC, fInteiro()),
             Campo("DT_OPER", &R::FDT_OPER, fDataV),
             Campo("CHV_NFE", &R::FCHV_NFE, fTextoV),
             Campo("VL_OPER", &R::FVL_OPER, fValor),
             Campo("CFOP", &R::FCFOP, fInteiro(4)),
             Campo("NAT_BC_CRED", &R::FNAT_BC_CRED, fTextoV),
             Campo("IND_ORIG_CRED", &R::FIND_ORIG_CRED, fInteiro()),
             Campo("CST", Cst, fInteiro(2)),
             Campo("VL_BC", VlBc, fFixo(3)),
             Campo("ALIQ", Aliq, fFixo(4)),
             Campo("VL", Vl, fValor),
             Campo("COD_CTA", &R::FCOD_CTA, fTextoV),
             Campo("COD_CCUS", &R::FCOD_CCUS, fTextoV),
             Campo("DESC_COMPL", &R::FDESC_COMPL, fTextoV),
             Campo("PER_ESCRIT", &R::FPER_ESCRIT, fInteiro(6)),
             Campo("CNPJ", &R::FCNPJ, fTextoV)}};
}
// With these pointers the CST column reads FCST_PIS and VL_BC reads FVL_BC_PIS; L1501 fills the
// same columns from the COFINS members.
const auto L1101 = Layout1101("1101", &TRegistro1101::FCST_PIS, &TRegistro1101::FVL_BC_PIS, &TRegistro1101::FALIQ_PIS,
                              &TRegistro1101::FVL_PIS);
const auto L1501 = Layout1101("1501", &TRegistro1501::FCST_COFINS, &TRegistro1501::FVL_BC_COFINS,
                              &TRegistro1501::FALIQ_COFINS, &TRegistro1501::FVL_COFINS);

// Splits the credit of one 1101 record into three amounts. Each member name contains the tax, so
// 1502 has its own list instead of sharing a function.
const TLayoutRegistro<TRegistro1102> L1102{
    "1102",
    {Campo("VL_CRED_PIS_TRIB_MI", &TRegistro1102::FVL_CRED_PIS_TRIB_MI, fVariante(2)),
     Campo("VL_CRED_PIS_NT_MI", &TRegistro1102::FVL_CRED_PIS_NT_MI, fVariante(2)),
     Campo("VL_CRED_PIS_EXP", &TRegistro1102::FVL_CRED_PIS_EXP, fVariante(2))}};
const TLayoutRegistro<TRegistro1502> L1502{
    "1502",
    {Campo("VL_CRED_COFINS_TRIB_MI", &TRegistro1502::FVL_CRED_COFINS_TRIB_MI, fVariante(2)),
     Campo("VL_CRED_COFINS_NT_MI", &TRegistro1502::FVL_CRED_COFINS_NT_MI, fVariante(2)),
     Campo("VL_CRED_COFINS_EXP", &TRegistro1502::FVL_CRED_COFINS_EXP, fVariante(2))}};

// Nine of the ten fields have the same name in 1200 and 1600; only the discounted credit differs,
// and its pointer also fixes R.
template <class R>
TLayoutRegistro<R> Layout1200(std::string_view Codigo, Currency R::*CredDesc)
{
    return {Codigo,
            {Campo("PER_APUR_ANT", &R::FPER_APUR_ANT, fInteiro(6)), Campo("NAT_CONT_REC", &R::FNAT_CONT_REC, fTextoV),
             Campo("VL_CONT_APUR", &R::FVL_CONT_APUR, fValor), Campo("VL_CRED_DESC", CredDesc, fValor),
             Campo("VL_CONT_DEV", &R::FVL_CONT_DEV, fValor), Campo("VL_OUT_DED", &R::FVL_OUT_DED, fValor),
             Campo("VL_CONT_EXT", &R::FVL_CONT_EXT, fValor), Campo("VL_MUL", &R::FVL_MUL, fValor),
             Campo("VL_JUR", &R::FVL_JUR, fValor), Campo("DT_RECOL", &R::FDT_RECOL, fDataV)}};
}
const auto L1200 = Layout1200("1200", &TRegistro1200::FVL_CRED_PIS_DESC);
const auto L1600 = Layout1200("1600", &TRegistro1600::FVL_CRED_COFINS_DESC);

// 1210 writes its base and rate under the component's mask; its COFINS twin 1610 with fixed decimals.
template <class R, class C>
TLayoutRegistro<R> Layout1210(std::string_view Codigo, C R::*CstM, Currency R::*VlBc, Currency R::*Aliq,
                              Currency R::*Vl, TFormato Base, TFormato Aliquota, std::string (*Texto)(C))
{
    // The lambda captures CstM and Texto by value because the layout outlives this call; capturing
    // by reference would leave it reading dead parameters. C is deduced from both the member and
    // the converter, so the two must agree on the CST type.
    return {Codigo,
            {Campo("CNPJ", &R::FCNPJ, fTextoV),
             Campo(
                 "CST", [CstM, Texto](const R &r) { return Texto(r.*CstM); }, fTextoV),
             Campo("COD_PART", &R::FCOD_PART, fTextoV), Campo("DT_OPER", &R::FDT_OPER, fDataV),
             Campo("VL_OPER", &R::FVL_OPER, fValor), Campo("VL_BC", VlBc, Base), Campo("ALIQ", Aliq, Aliquota),
             Campo("VL", Vl, fValor), Campo("COD_CTA", &R::FCOD_CTA, fTextoV),
             Campo("DESC_COMPL", &R::FDESC_COMPL, fTextoV)}};
}
const auto L1210 = Layout1210("1210", &TRegistro1210::FCST_PIS, &TRegistro1210::FVL_BC_PIS, &TRegistro1210::FALIQ_PIS,
                              &TRegistro1210::FVL_PIS, fValor, fValor, &CstPisToStr);
// Base and rate get three and four fixed decimals, the same choice as in 1501.
const auto L1610 =
    Layout1210("1610", &TRegistro1610::FCST_COFINS, &TRegistro1610::FVL_BC_COFINS, &TRegistro1610::FALIQ_COFINS,
               &TRegistro1610::FVL_COFINS, fFixo(3), fFixo(4), &CstCofinsToStr);

// 1220 and 1620 are both read as TRegistro1220, so the code is the only difference between their
// layouts and a field added here appears in both.
TLayoutRegistro<TRegistro1220> Layout1220(std::string_view Codigo)
{
    using R = TRegistro1220;
    return {Codigo,
            {Campo("PER_APU_CRED", &R::FPER_APU_CRED, fInteiro(6)), Campo("ORIG_CRED", &R::FORIG_CRED, fInteiro(2)),
             Campo("COD_CRED", &R::FCOD_CRED, fInteiro(3)), Campo("VL_CRED", &R::FVL_CRED, fValor)}};
}
const auto L1220 = Layout1220("1220");
const auto L1620 = Layout1220("1620");

// Shared by 1300 and 1700 in the same way. SLD_RET is written as stored; it is not derived from
// the amounts before it.
TLayoutRegistro<TRegistro1300> Layout1300(std::string_view Codigo)
{
    using R = TRegistro1300;
    return {Codigo,
            {Campo("IND_NAT_RET", &R::FIND_NAT_RET, fInteiro(2)), Campo("PR_REC_RET", &R::FPR_REC_RET, fInteiro(6)),
             Campo("VL_RET_APU", &R::FVL_RET_APU, fValor), Campo("VL_RET_DED", &R::FVL_RET_DED, fValor),
             Campo("VL_RET_PER", &R::FVL_RET_PER, fValor), Campo("VL_RET_DCOMP", &R::FVL_RET_DCOMP, fValor),
             Campo("SLD_RET", &R::FSLD_RET, fValor)}};
}
const auto L1300 = Layout1300("1300");
const auto L1700 = Layout1300("1700");

const TLayoutRegistro<TRegistro1800> L1800{
    "1800",
    {Campo("INC_IMOB", &TRegistro1800::FINC_IMOB, fTextoV),
     Campo("REC_RECEB_RET", &TRegistro1800::FREC_RECEB_RET, fValor),
     Campo("REC_FIN_RET", &TRegistro1800::FREC_FIN_RET, fValor), Campo("BC_RET", &TRegistro1800::FBC_RET, fValor),
     Campo("ALIQ_RET", &TRegistro1800::FALIQ_RET, fValor), Campo("VL_REC_UNI", &TRegistro1800::FVL_REC_UNI, fValor),
     Campo("DT_REC_UNI", &TRegistro1800::FDT_REC_UNI, fDataV), Campo("COD_REC", &TRegistro1800::FCOD_REC, fTextoV)}};

// Only the code is chosen here; the fields come from LayoutProcesso, so a change there reaches
// every register built with it.
const auto L1809 = LayoutProcesso("1809");

// Unlike 1101, which formats its CST as an integer, this register converts the situation and both
// CSTs to text through their own functions. VazioSeZero leaves CFOP empty when it is 0, while a
// value such as 5102 is formatted by fInteiro(4).
const TLayoutRegistro<TRegistro1900> L1900{
    "1900",
    {Campo("CNPJ", &TRegistro1900::FCNPJ, fTextoV), Campo("COD_MOD", &TRegistro1900::FCOD_MOD, fTextoV),
     Campo("SER", &TRegistro1900::FSER, fTextoV), Campo("SUB_SER", &TRegistro1900::FSUB_SER, fTextoV),
     Campo(
         "COD_SIT", [](const TRegistro1900 &r) { return CodSitFToStr(r.FCOD_SIT); }, fTextoV),
     Campo("VL_TOT_REC", &TRegistro1900::FVL_TOT_REC, fValor),
     Campo("QUANT_DOC", &TRegistro1900::FQUANT_DOC, fInteiro()),
     Campo(
         "CST_PIS", [](const TRegistro1900 &r) { return CstPisToStr(r.FCST_PIS); }, fTextoV),
     Campo(
         "CST_COFINS", [](const TRegistro1900 &r) { return CstCofinsToStr(r.FCST_COFINS); }, fTextoV),
     Campo("CFOP", &TRegistro1900::FCFOP, VazioSeZero(fInteiro(4))),
     Campo("INF_COMPL", &TRegistro1900::FINF_COMPL, fTextoV), Campo("COD_CTA", &TRegistro1900::FCOD_CTA, fTextoV)}};

// 1102 and 1502 detail credits of CST 53 to 56 and 63 to 66 only (revenues of more than one kind).
bool CstComRateio(int Cst)
{
    // Both ranges include their ends: 53, 56, 63 and 66 pass, while 50, 57, 60, 62 and 67 do not.
    return (Cst >= 53 && Cst <= 56) || (Cst >= 63 && Cst <= 66);
}

} // namespace

// The sequence of statements is the sequence of registers in the block, so a new register must be
// inserted by its code. fRegistro1001 is dereferenced at once and must already exist. Neither the
// opening nor the closing line is written here.
void TBloco_1::WriteRegistros()
{
    const TRegistro1001 &r = *fRegistro1001;
    // The callback receives each 1010 record in turn, which keeps its 1011 lines grouped with it
    // instead of collecting them after the whole list.
    EscreveLista(r.Registro1010, L1010, [this](const TRegistro1010 &p) { EscreveLista(p.Registro1011, L1011); });
    EscreveLista(r.Registro1020, L1020);
    EscreveLista(r.Registro1050, L1050);
    // An explicit loop is used because the elements are TRegistro1100 while L1100 is typed for
    // TRegistroCredito1100. An empty list writes nothing.
    for (size_t i = 0; i < r.Registro1100.Count(); ++i)
    {
        const TRegistro1100 &c = r.Registro1100.Items(i);
        // The cast narrows the record to the type L1100 describes; c keeps the full type, which is
        // still needed for its 1101 list.
        EscreveRegistro(L1100, static_cast<const TRegistroCredito1100 &>(c));
        EscreveLista(c.Registro1101, L1101, [this](const TRegistro1101 &d) {
            // 1102 is a single member of 1101, so it is there for every record and this test alone
            // decides whether it is written. With CST 53 the output is a 1101 line followed by its
            // 1102; with CST 50 it is the 1101 line only, and values put in Registro1102 are
            // dropped without notice.
            if (CstComRateio(d.FCST_PIS))
                EscreveRegistro(L1102, d.Registro1102);
        });
    }
    // Under one 1200, its 1210 lines all come before its 1220 lines, and both precede the next
    // 1200.
    EscreveLista(r.Registro1200, L1200, [this](const TRegistro1200 &c) {
        EscreveLista(c.Registro1210, L1210);
        EscreveLista(c.Registro1220, L1220);
    });
    EscreveLista(r.Registro1300, L1300);
    // Mirrors the 1100 loop for COFINS, including the cast; a change to how one tax is nested
    // normally has to be repeated in the other.
    for (size_t i = 0; i < r.Registro1500.Count(); ++i)
    {
        const TRegistro1500 &c = r.Registro1500.Items(i);
        EscreveRegistro(L1500, static_cast<const TRegistroCredito1100 &>(c));
        EscreveLista(c.Registro1501, L1501, [this](const TRegistro1501 &d) {
            // Tests the COFINS CST of the 1501 record itself, so the decision does not depend on
            // what was written for PIS.
            if (CstComRateio(d.FCST_COFINS))
                EscreveRegistro(L1502, d.Registro1502);
        });
    }
    // Same nesting as 1200, with the 1610 lines of each 1600 ahead of its 1620 lines.
    EscreveLista(r.Registro1600, L1600, [this](const TRegistro1600 &c) {
        EscreveLista(c.Registro1610, L1610);
        EscreveLista(c.Registro1620, L1620);
    });
    EscreveLista(r.Registro1700, L1700);
    // Each 1800 carries its own 1809 list, so the process lines stay with the record they refer
    // to.
    EscreveLista(r.Registro1800, L1800, [this](const TRegistro1800 &c) { EscreveLista(c.Registro1809, L1809); });
    EscreveLista(r.Registro1900, L1900);
}

} // namespace ZOVaEPC
