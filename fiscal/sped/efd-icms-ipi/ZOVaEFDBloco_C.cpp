// ZOVaEFDBloco_C.cpp - block C of the EFD ICMS/IPI file (Guia Prático, registers C100 to C197).
#include "fiscal/sped/efd-icms-ipi/ZOVaEFDBloco_C.h"

#include <stdexcept>

#include "fiscal/sped/ZOVaTXTUtils.h"
#include "fiscal/sped/efd-icms-ipi/ZOVaEFDBloco_0.h"

namespace efd_icms
{
namespace
{

// Cancelled, denied and voided documents: the Guia Prático (C100, exceptions 1 to 3) fills only REG,
// IND_OPER, IND_EMIT, COD_MOD, COD_SIT, SER, NUM_DOC and CHV_NFE; every other field stays empty.
bool semValores(const TRegistroC100 &r)
{
    // CodSitSemValores decides which statuses count as having no values. The C800 layout asks the
    // same function, so documents and coupons agree; a new status of that kind is added there.
    return CodSitSemValores(r.fCOD_SIT);
}

// IND_FRT changed its codes twice: in 2012 ("0" became the issuer) and in 2018 (own transport "3", "4").
std::string indFrt(TZOVaIndFrt v, const TContextoSPED &c)
{
    // Both dates are static, so they are computed once and not for each document. They are
    // compared with DT_INI, the start of the period of the file, and not with the date of the
    // document.
    static const TDateTime k2012 = EncodeDate(2012, 1, 1), k2018 = EncodeDate(2018, 1, 1);
    // The comparison is strict: a period starting on 1 January 2012 already uses the newer codes,
    // and one starting on 1 January 2018 the newest.
    const bool ate2011 = c.DT_INI < k2012;
    const bool ate2017 = c.DT_INI < k2018;
    // Own transport had no code of its own before 2018 and borrows that of the matching party. For
    // tfProprioPorContaRemetente a period from 2011 gives "1", one from 2015 gives "0", as for the
    // issuer, and one from 2018 gives "3".
    switch (v)
    {
    case tfPorContaEmitente: return ate2011 ? "1" : "0";
    case tfPorContaDestinatario: return ate2011 ? "2" : "1";
    case tfPorContaTerceiros: return ate2011 ? "0" : "2";
    case tfProprioPorContaRemetente: return ate2011 ? "1" : ate2017 ? "0" : "3";
    case tfProprioPorContaDestinatario: return ate2011 ? "2" : ate2017 ? "1" : "4";
    // The one code that is the same in all three periods.
    case tfSemCobrancaFrete: return "9";
    case tfNenhum: break;
    }
    // Reached for tfNenhum, which leaves the column empty. WriteRegistroC100 relies on this when
    // it resets the freight of a cancelled document.
    return "";
}

// IND_PGTO: "9" (no payment) until June 2012, "2" (others) from July 2012.
std::string indPgto(TZOVaIndPgto v, const TContextoSPED &c)
{
    // July itself belongs to the new codes: a period starting on 30 June 2012 is old, one starting
    // on 1 July 2012 is new.
    static const TDateTime kJulho2012 = EncodeDate(2012, 7, 1);
    const bool ate2012 = c.DT_INI < kJulho2012;
    switch (v)
    {
    case tpVista: return "0";
    case tpPrazo: return "1";
    // The two enumerators exclude each other in time. Each gives its code only in its own period
    // and an empty column in the other, so tpOutros in a file from 2011 is not turned into "9".
    case tpOutros: return ate2012 ? "" : "2";
    case tpSemPagamento: return ate2012 ? "9" : "";
    case tpNenhum: break;
    }
    // Reached for tpNenhum, the value WriteRegistroC100 assigns to documents without values.
    return "";
}

using R100 = TRegistroC100;
// An exact comparison with no trimming, so the model must be stored as "65" and nothing else. It
// takes the context only to fit the signature the layout expects.
auto eh65 = [](const R100 &r, const TContextoSPED &) { return std::string_view(r.fCOD_MOD) == "65"; };
// Wraps the same test WriteRegistroC100 uses, so the blanked fields and the fields it resets cover
// the same documents.
auto cancelado = [](const R100 &r, const TContextoSPED &) { return semValores(r); };

// A value field: empty for a cancelled, denied or voided document whatever it holds.
TCampoSPED<R100> valorC100(std::string_view nome, Currency R100::*m, TFormato f = fNumero(2))
{
    // The condition travels with the field, so the amounts stored in the record need not be
    // cleared by the caller. The default format has two decimals; the PIS and COFINS fields pass
    // one that is also empty on zero.
    return Campo(nome, m, f).EmBrancoSe(cancelado);
}

// The order of the entries is the order of the columns. Fields that must vanish for documents
// without values do so in two ways: COD_PART and the amounts are blanked here, while the two
// dates, IND_PGTO and IND_FRT carry no condition and depend on WriteRegistroC100 resetting them
// before the line is written.
const TLayoutRegistro<R100> kLayoutC100{"C100",
                                        {
                                            Campo("IND_OPER", &R100::fIND_OPER, fInteiro()),
                                            Campo("IND_EMIT", &R100::fIND_EMIT, fInteiro()),
                                            Campo("COD_PART", &R100::fCOD_PART, fTexto()).EmBrancoSe(cancelado),
                                            Campo("COD_MOD", &R100::fCOD_MOD, fTexto()),
                                            CampoCodigo<CodSitToStr>("COD_SIT", &R100::fCOD_SIT, fTexto()),
                                            Campo("SER", &R100::fSER, fTexto()),
                                            Campo("NUM_DOC", &R100::fNUM_DOC, fTexto()),
                                            Campo("CHV_NFE", &R100::fCHV_NFE, fTexto()),
                                            Campo("DT_DOC", &R100::fDT_DOC, VazioSeZero(fData())),
                                            Campo("DT_E_S", &R100::fDT_E_S, VazioSeZero(fData())),
                                            valorC100("VL_DOC", &R100::fVL_DOC),
                                            CampoCodigo<indPgto>("IND_PGTO", &R100::fIND_PGTO, fTexto()),
                                            valorC100("VL_DESC", &R100::fVL_DESC),
                                            valorC100("VL_ABAT_NT", &R100::fVL_ABAT_NT),
                                            valorC100("VL_MERC", &R100::fVL_MERC),
                                            CampoCodigo<indFrt>("IND_FRT", &R100::fIND_FRT, fTexto()),
                                            valorC100("VL_FRT", &R100::fVL_FRT),
                                            valorC100("VL_SEG", &R100::fVL_SEG),
                                            valorC100("VL_OUT_DA", &R100::fVL_OUT_DA),
                                            valorC100("VL_BC_ICMS", &R100::fVL_BC_ICMS),
                                            valorC100("VL_ICMS", &R100::fVL_ICMS),
                                            // NFC-e (model 65) leaves ICMS-ST and IPI empty when zero.
                                            valorC100("VL_BC_ICMS_ST", &R100::fVL_BC_ICMS_ST).VazioQuando(eh65),
                                            valorC100("VL_ICMS_ST", &R100::fVL_ICMS_ST).VazioQuando(eh65),
                                            valorC100("VL_IPI", &R100::fVL_IPI).VazioQuando(eh65),
                                            valorC100("VL_PIS", &R100::fVL_PIS, VazioSeZero(fNumero(2))),
                                            valorC100("VL_COFINS", &R100::fVL_COFINS, VazioSeZero(fNumero(2))),
                                            valorC100("VL_PIS_ST", &R100::fVL_PIS_ST, VazioSeZero(fNumero(2))),
                                            valorC100("VL_COFINS_ST", &R100::fVL_COFINS_ST, VazioSeZero(fNumero(2))),
                                        }};

const auto kLayoutC101 = LayoutPartilhaICMSUF<TRegistroC101>("C101");

// OPER is written as the number of its enumerator. The state is checked in WriteFilhosC100 before
// the line goes out, not by the layout.
const TLayoutRegistro<TRegistroC105> kLayoutC105{"C105",
                                                 {
                                                     Campo("OPER", &TRegistroC105::fOPER, fInteiro()),
                                                     Campo("UF", &TRegistroC105::fUF, fTexto()),
                                                 }};

const TLayoutRegistro<TRegistroC110> kLayoutC110{"C110",
                                                 {
                                                     Campo("COD_INF", &TRegistroC110::fCOD_INF, fTexto()),
                                                     Campo("TXT_COMPL", &TRegistroC110::fTXT_COMPL, fTexto()),
                                                 }};

// C111 IND_PROC: 0 SEFAZ, 1 Federal, 2 State courts, 9 others.
int64_t indProcC111(TZOVaOrigemProcesso p)
{
    // The codes are mapped by name, so they do not depend on the order of the enumerators. Because
    // 9 is the last branch, an origin added to the enumeration later is silently written as
    // "others".
    return p == opSefaz ? 0 : p == opJusticaFederal ? 1 : p == opJusticaEstadual ? 2 : 9;
}

// indProcC111 returns a number, hence the integer format, where the conversions that return text
// use fTexto.
const TLayoutRegistro<TRegistroC111> kLayoutC111{
    "C111",
    {
        Campo("NUM_PROC", &TRegistroC111::fNUM_PROC, fTexto()),
        CampoCodigo<indProcC111>("IND_PROC", &TRegistroC111::fIND_PROC, fInteiro()),
    }};

using R112 = TRegistroC112;
// Due date and payment date are left empty when not set, so an unpaid document needs no special
// handling.
const TLayoutRegistro<R112> kLayoutC112{"C112",
                                        {
                                            Campo("COD_DA", &R112::fCOD_DA, fInteiro()),
                                            Campo("UF", &R112::fUF, fTexto()),
                                            Campo("NUM_DA", &R112::fNUM_DA, fTexto()),
                                            Campo("COD_AUT", &R112::fCOD_AUT, fTexto()),
                                            Campo("VL_DA", &R112::fVL_DA, fNumero(2)),
                                            Campo("DT_VCTO", &R112::fDT_VCTO, VazioSeZero(fData())),
                                            Campo("DT_PGTO", &R112::fDT_PGTO, VazioSeZero(fData())),
                                        }};

using R113 = TRegistroC113;
// Se decides whether the column exists at all, not whether it is empty. For layouts before
// vlVersao110 the line ends with DT_DOC.
const TLayoutRegistro<R113> kLayoutC113{"C113",
                                        {
                                            Campo("IND_OPER", &R113::fIND_OPER, fInteiro()),
                                            Campo("IND_EMIT", &R113::fIND_EMIT, fInteiro()),
                                            Campo("COD_PART", &R113::fCOD_PART, fTexto()),
                                            Campo("COD_MOD", &R113::fCOD_MOD, fTexto()),
                                            Campo("SER", &R113::fSER, fTexto()),
                                            Campo("SUB", &R113::fSUB, fTexto()),
                                            Campo("NUM_DOC", &R113::fNUM_DOC, fTexto()),
                                            Campo("DT_DOC", &R113::fDT_DOC, VazioSeZero(fData())),
                                            Campo("CHV_DOCe", &R113::fCHV_DOCe, fTexto()).Se(DesdeVersao(vlVersao110)),
                                        }};

using R114 = TRegistroC114;
const TLayoutRegistro<R114> kLayoutC114{"C114",
                                        {
                                            Campo("COD_MOD", &R114::fCOD_MOD, fTexto()),
                                            Campo("ECF_FAB", &R114::fECF_FAB, fTexto()),
                                            Campo("ECF_CX", &R114::fECF_CX, fTexto()),
                                            Campo("NUM_DOC", &R114::fNUM_DOC, fTexto()),
                                            Campo("DT_DOC", &R114::fDT_DOC, VazioSeZero(fData())),
                                        }};

using R115 = TRegistroC115;
// IND_CARGA is normally the number of its enumerator. ttOutros is the exception and is written as
// 9 whatever its position in the enumeration, so the other enumerators must keep values equal to
// their codes.
const TLayoutRegistro<R115> kLayoutC115{
    "C115",
    {
        Campo(
            "IND_CARGA", [](const R115 &r) { return r.fIND_CARGA == ttOutros ? int64_t(9) : int64_t(r.fIND_CARGA); },
            fInteiro()),
        Campo("CNPJ_COL", &R115::fCNPJ_COL, fTexto()),
        Campo("IE_COL", &R115::fIE_COL, fTexto()),
        Campo("CPF_COL", &R115::fCPF_COL, fTexto()),
        Campo("COD_MUN_COL", &R115::fCOD_MUN_COL, fTexto()),
        Campo("CNPJ_ENTG", &R115::fCNPJ_ENTG, fTexto()),
        Campo("IE_ENTG", &R115::fIE_ENTG, fTexto()),
        Campo("CPF_ENTG", &R115::fCPF_ENTG, fTexto()),
        Campo("COD_MUN_ENTG", &R115::fCOD_MUN_ENTG, fTexto()),
    }};

using R116 = TRegistroC116;
const TLayoutRegistro<R116> kLayoutC116{"C116",
                                        {
                                            Campo("COD_MOD", &R116::fCOD_MOD, fTexto()),
                                            Campo("NR_SAT", &R116::fNR_SAT, fTexto()),
                                            Campo("CHV_CFE", &R116::fCHV_CFE, fTexto()),
                                            Campo("NUM_CFE", &R116::fNUM_CFE, fTexto()),
                                            Campo("DT_DOC", &R116::fDT_DOC, VazioSeZero(fData())),
                                        }};

using R120 = TRegistroC120;
const TLayoutRegistro<R120> kLayoutC120{"C120",
                                        {
                                            Campo("COD_DOC_IMP", &R120::fCOD_DOC_IMP, fInteiro()),
                                            Campo("NUM_DOC__IMP", &R120::fNUM_DOC__IMP, fTexto()),
                                            Campo("PIS_IMP", &R120::fPIS_IMP, fNumero(2)),
                                            Campo("COFINS_IMP", &R120::fCOFINS_IMP, fNumero(2)),
                                            Campo("NUM_ACDRAW", &R120::fNUM_ACDRAW, fTexto()),
                                        }};

using R130 = TRegistroC130;
const TLayoutRegistro<R130> kLayoutC130{"C130",
                                        {
                                            Campo("VL_SERV_NT", &R130::fVL_SERV_NT, fNumero(2)),
                                            Campo("VL_BC_ISSQN", &R130::fVL_BC_ISSQN, fNumero(2)),
                                            Campo("VL_ISSQN", &R130::fVL_ISSQN, fNumero(2)),
                                            Campo("VL_BC_IRRF", &R130::fVL_BC_IRRF, fNumero(2)),
                                            Campo("VL_IRRF", &R130::fVL_IRRF, fNumero(2)),
                                            Campo("VL_BC_PREV", &R130::fVL_BC_PREV, fNumero(2)),
                                            Campo("VL_PREV", &R130::fVL_PREV, fNumero(2)),
                                        }};

std::string indTit(TZOVaTipoTitulo t)
{
    // Other titles have the fixed code 99. The remaining enumerators are written by their number
    // in two positions, so their order in the enumeration is part of the file format and must not
    // change.
    return t == tcOutros ? "99" : funStrZero(std::to_string(int(t)), 2);
}

using R140 = TRegistroC140;
// IND_TIT is text although it looks like a number, because indTit already returns it in its final
// two-character form. The instalments follow as C141 children.
const TLayoutRegistro<R140> kLayoutC140{"C140",
                                        {
                                            Campo("IND_EMIT", &R140::fIND_EMIT, fInteiro()),
                                            CampoCodigo<indTit>("IND_TIT", &R140::fIND_TIT, fTexto()),
                                            Campo("DESC_TIT", &R140::fDESC_TIT, fTexto()),
                                            Campo("NUM_TIT", &R140::fNUM_TIT, fTexto()),
                                            Campo("QTD_PARC", &R140::fQTD_PARC, fInteiro(2)),
                                            Campo("VL_TIT", &R140::fVL_TIT, fNumero(2)),
                                        }};

const TLayoutRegistro<TRegistroC141> kLayoutC141{"C141",
                                                 {
                                                     Campo("NUM_PARC", &TRegistroC141::fNUM_PARC, fTexto()),
                                                     Campo("DT_VCTO", &TRegistroC141::fDT_VCTO, VazioSeZero(fData())),
                                                     Campo("VL_PARC", &TRegistroC141::fVL_PARC, fNumero(2)),
                                                 }};

using R160 = TRegistroC160;
// Volumes are whole numbers and weights have two decimals. WriteFilhosC100 raises a check when an
// inbound document carries this register.
const TLayoutRegistro<R160> kLayoutC160{"C160",
                                        {
                                            Campo("COD_PART", &R160::fCOD_PART, fTexto()),
                                            Campo("VEIC_ID", &R160::fVEIC_ID, fTexto()),
                                            Campo("QTD_VOL", &R160::fQTD_VOL, fInteiro()),
                                            Campo("PESO_BRT", &R160::fPESO_BRT, fNumero(2)),
                                            Campo("PESO_LIQ", &R160::fPESO_LIQ, fNumero(2)),
                                            Campo("UF_ID", &R160::fUF_ID, fTexto()),
                                        }};

using R165 = TRegistroC165;
// HORA and TEMPER are plain text, so the caller has to supply them already formatted; nothing here
// converts or checks them.
const TLayoutRegistro<R165> kLayoutC165{"C165",
                                        {
                                            Campo("COD_PART", &R165::fCOD_PART, fTexto()),
                                            Campo("VEIC_ID", &R165::fVEIC_ID, fTexto()),
                                            Campo("COD_AUT", &R165::fCOD_AUT, fTexto()),
                                            Campo("NR_PASSE", &R165::fNR_PASSE, fTexto()),
                                            Campo("HORA", &R165::fHORA, fTexto()),
                                            Campo("TEMPER", &R165::fTEMPER, fTexto()),
                                            Campo("QTD_VOL", &R165::fQTD_VOL, fInteiro()),
                                            Campo("PESO_BRT", &R165::fPESO_BRT, fNumero(2)),
                                            Campo("PESO_LIQ", &R165::fPESO_LIQ, fNumero(2)),
                                            Campo("NOM_MOT", &R165::fNOM_MOT, fTexto()),
                                            Campo("CPF", &R165::fCPF, fTexto()),
                                            Campo("UF_ID", &R165::fUF_ID, fTexto()),
                                        }};

// The IPI period of an item: monthly "0", ten-day "1", none empty.
std::string_view indApur(TZOVaApuracaoIPI v)
{
    // Returning a string_view is fine because each result is a literal that lives as long as the
    // program. Any value other than the two named ones leaves the column empty.
    return v == iaMensal ? "0" : v == iaDecendial ? "1" : "";
}

// Percent rates of PIS and COFINS: two decimals until 2011, four from 2012.
using R170 = TRegistroC170;
TCampoSPED<R170> aliquotaPerc(std::string_view nome, Currency R170::*m, bool desde2012)
{
    // Meant to be used in pairs for one column: the two conditions are opposites, so exactly one
    // of the entries is present. A period starting in July 2011 takes the two-decimal entry and
    // one starting in January 2012 the four-decimal entry. Using only one of the pair would remove
    // the column in the other period and shift those after it.
    return desde2012 ? Campo(nome, m, VazioSeZero(fNumero(4))).Se(DesdeData(2012, 1, 1))
                     : Campo(nome, m, VazioSeZero(fNumero(2))).Se(AntesData(2012, 1, 1));
}

// ALIQ_PIS and ALIQ_COFINS are listed twice, once per precision, but each line gets only one of
// each. The PIS and COFINS columns, including their CST codes, are empty when zero, while the ICMS
// and IPI amounts carry no such wrapper. VL_ABAT_NT is at the end, so adding it from vlVersao112
// moves no other column.
const TLayoutRegistro<R170> kLayoutC170{
    "C170",
    {
        Campo("NUM_ITEM", &R170::fNUM_ITEM, fTexto()),
        Campo("COD_ITEM", &R170::fCOD_ITEM, fTexto()),
        Campo("DESCR_COMPL", &R170::fDESCR_COMPL, fTexto()),
        Campo("QTD", &R170::fQTD, fNumero(5)),
        Campo("UNID", &R170::fUNID, fTexto()),
        Campo("VL_ITEM", &R170::fVL_ITEM, fNumero(2)),
        Campo("VL_DESC", &R170::fVL_DESC, fNumero(2)),
        Campo("IND_MOV", &R170::fIND_MOV, fInteiro()),
        Campo("CST_ICMS", &R170::fCST_ICMS, fTexto(3)),
        Campo("CFOP", &R170::fCFOP, fTexto(4)),
        Campo("COD_NAT", &R170::fCOD_NAT, fTexto()),
        Campo("VL_BC_ICMS", &R170::fVL_BC_ICMS, fNumero(2)),
        Campo("ALIQ_ICMS", &R170::fALIQ_ICMS, fNumero(2)),
        Campo("VL_ICMS", &R170::fVL_ICMS, fNumero(2)),
        Campo("VL_BC_ICMS_ST", &R170::fVL_BC_ICMS_ST, fNumero(2)),
        Campo("ALIQ_ST", &R170::fALIQ_ST, fNumero(2)),
        Campo("VL_ICMS_ST", &R170::fVL_ICMS_ST, fNumero(2)),
        CampoCodigo<indApur>("IND_APUR", &R170::fIND_APUR, fTexto()),
        Campo("CST_IPI", &R170::fCST_IPI, VazioSeZero(fTexto(2))),
        Campo("COD_ENQ", &R170::fCOD_ENQ, fTexto()),
        Campo("VL_BC_IPI", &R170::fVL_BC_IPI, fNumero(2)),
        Campo("ALIQ_IPI", &R170::fALIQ_IPI, fNumero(2)),
        Campo("VL_IPI", &R170::fVL_IPI, fNumero(2)),
        Campo("CST_PIS", &R170::fCST_PIS, VazioSeZero(fTexto(2))),
        Campo("VL_BC_PIS", &R170::fVL_BC_PIS, VazioSeZero(fNumero(2))),
        aliquotaPerc("ALIQ_PIS", &R170::fALIQ_PIS_PERC, false),
        aliquotaPerc("ALIQ_PIS", &R170::fALIQ_PIS_PERC, true),
        Campo("QUANT_BC_PIS", &R170::fQUANT_BC_PIS, VazioSeZero(fNumero(3))),
        Campo("ALIQ_PIS_QUANT", &R170::fALIQ_PIS_R, VazioSeZero(fNumero(4))),
        Campo("VL_PIS", &R170::fVL_PIS, VazioSeZero(fNumero(2))),
        Campo("CST_COFINS", &R170::fCST_COFINS, VazioSeZero(fTexto(2))),
        Campo("VL_BC_COFINS", &R170::fVL_BC_COFINS, VazioSeZero(fNumero(2))),
        aliquotaPerc("ALIQ_COFINS", &R170::fALIQ_COFINS_PERC, false),
        aliquotaPerc("ALIQ_COFINS", &R170::fALIQ_COFINS_PERC, true),
        Campo("QUANT_BC_COFINS", &R170::fQUANT_BC_COFINS, VazioSeZero(fNumero(3))),
        Campo("ALIQ_COFINS_QUANT", &R170::fALIQ_COFINS_R, VazioSeZero(fNumero(4))),
        Campo("VL_COFINS", &R170::fVL_COFINS, VazioSeZero(fNumero(2))),
        Campo("COD_CTA", &R170::fCOD_CTA, fTexto()),
        Campo("VL_ABAT_NT", &R170::fVL_ABAT_NT, VazioSeZero(fNumero(2))).Se(DesdeVersao(vlVersao112)),
    }};

// The tank number has a width of three and the quantity three decimals; the same item can be split
// over several tanks, one line each.
const TLayoutRegistro<TRegistroC171> kLayoutC171{"C171",
                                                 {
                                                     Campo("NUM_TANQUE", &TRegistroC171::fNUM_TANQUE, fTexto(3)),
                                                     Campo("QTDE", &TRegistroC171::fQTDE, fFixo(3)),
                                                 }};

using R172 = TRegistroC172;
const TLayoutRegistro<R172> kLayoutC172{"C172",
                                        {
                                            Campo("VL_BC_ISSQN", &R172::fVL_BC_ISSQN, fNumero(2)),
                                            Campo("ALIQ_ISSQN", &R172::fALIQ_ISSQN, fNumero(2)),
                                            Campo("VL_ISSQN", &R172::fVL_ISSQN, fNumero(2)),
                                        }};

using R173 = TRegistroC173;
// Manufacturing and expiry dates are left empty when not set. The two indicators are written by
// enumerator number.
const TLayoutRegistro<R173> kLayoutC173{"C173",
                                        {
                                            Campo("LOTE_MED", &R173::fLOTE_MED, fTexto()),
                                            Campo("QTD_ITEM", &R173::fQTD_ITEM, fFixo(3)),
                                            Campo("DT_FAB", &R173::fDT_FAB, VazioSeZero(fData())),
                                            Campo("DT_VAL", &R173::fDT_VAL, VazioSeZero(fData())),
                                            Campo("IND_MED", &R173::fIND_MED, fInteiro()),
                                            Campo("TP_PROD", &R173::fTP_PROD, fInteiro()),
                                            Campo("VL_TAB_MAX", &R173::fVL_TAB_MAX, fNumero(2)),
                                        }};

const TLayoutRegistro<TRegistroC174> kLayoutC174{"C174",
                                                 {
                                                     Campo("IND_ARM", &TRegistroC174::fIND_ARM, fInteiro()),
                                                     Campo("NUM_ARM", &TRegistroC174::fNUM_ARM, fTexto()),
                                                     Campo("DESCR_COMPL", &TRegistroC174::fDESCR_COMPL, fTexto()),
                                                 }};

using R175 = TRegistroC175;
// The same exception as in C115: "others" is written as 9, and every remaining enumerator by its
// own number.
const TLayoutRegistro<R175> kLayoutC175{
    "C175",
    {
        Campo(
            "IND_VEIC_OPER",
            [](const R175 &r) { return r.fIND_VEIC_OPER == tovVendaOutros ? int64_t(9) : int64_t(r.fIND_VEIC_OPER); },
            fInteiro()),
        Campo("CNPJ", &R175::fCNPJ, fTexto()),
        Campo("UF", &R175::fUF, fTexto()),
        Campo("CHASSI_VEIC", &R175::fCHASSI_VEIC, fTexto()),
    }};

// C176 grew in 2017 with the data of the withholding; the poverty-fund amount came with layout "013".
using R176 = TRegistroC176;
// One shared condition for the whole 2017 extension, so the columns of C176 appear together or not
// at all.
const TPresencaCampo desde2017 = DesdeData(2017, 1, 1);
// The number of columns depends on period and layout: 8 before 2017, 25 from 2017 and 26 once the
// last one is present. That last field needs both conditions through Todas, because the period and
// the layout version are set separately and a period before 2017 must not get it alone.
const TLayoutRegistro<R176> kLayoutC176{
    "C176",
    {
        Campo("COD_MOD_ULT_E", &R176::fCOD_MOD_ULT_E, fTexto()),
        Campo("NUM_DOC_ULT_E", &R176::fNUM_DOC_ULT_E, fTexto()),
        Campo("SER_ULT_E", &R176::fSER_ULT_E, fTexto()),
        Campo("DT_ULT_E", &R176::fDT_ULT_E, VazioSeZero(fData())),
        Campo("COD_PART_ULT_E", &R176::fCOD_PART_ULT_E, fTexto()),
        Campo("QUANT_ULT_E", &R176::fQUANT_ULT_E, fFixo(3)),
        Campo("VL_UNIT_ULT_E", &R176::fVL_UNIT_ULT_E, fFixo(3)),
        Campo("VL_UNIT_BC_ST", &R176::fVL_UNIT_BC_ST, fFixo(3)),
        Campo("CHAVE_NFE_ULT_E", &R176::fCHAVE_NFE_ULT_E, fTexto()).Se(desde2017),
        Campo("NUM_ITEM_ULT_E", &R176::fNUM_ITEM_ULT_E, fTexto()).Se(desde2017),
        Campo("VL_UNIT_BC_ICMS_ULT_E", &R176::fVL_UNIT_BC_ICMS_ULT_E, fFixo(2)).Se(desde2017),
        Campo("ALIQ_ICMS_ULT_E", &R176::fALIQ_ICMS_ULT_E, fFixo(2)).Se(desde2017),
        Campo("VL_UNIT_LIMITE_BC_ICMS_ULT_E", &R176::fVL_UNIT_LIMITE_BC_ICMS_ULT_E, fFixo(2)).Se(desde2017),
        Campo("VL_UNIT_ICMS_ULT_E", &R176::fVL_UNIT_ICMS_ULT_E, fFixo(3)).Se(desde2017),
        Campo("ALIQ_ST_ULT_E", &R176::fALIQ_ST_ULT_E, fFixo(2)).Se(desde2017),
        Campo("VL_UNIT_RES", &R176::fVL_UNIT_RES, fFixo(3)).Se(desde2017),
        Campo("COD_RESP_RET", &R176::fCOD_RESP_RET, fTexto()).Se(desde2017),
        CampoCodigo<MotivoRessarcimentoToStr>("COD_MOT_RES", &R176::fCOD_MOT_RES, fTexto()).Se(desde2017),
        Campo("CHAVE_NFE_RET", &R176::fCHAVE_NFE_RET, fTexto()).Se(desde2017),
        Campo("COD_PART_NFE_RET", &R176::fCOD_PART_NFE_RET, fTexto()).Se(desde2017),
        Campo("SER_NFE_RET", &R176::fSER_NFE_RET, fTexto()).Se(desde2017),
        Campo("NUM_NFE_RET", &R176::fNUM_NFE_RET, fTexto()).Se(desde2017),
        Campo("ITEM_NFE_RET", &R176::fITEM_NFE_RET, fTexto()).Se(desde2017),
        Campo("COD_DA", &R176::fCOD_DA, fTexto()).Se(desde2017),
        Campo("NUM_DA", &R176::fNUM_DA, fTexto()).Se(desde2017),
        Campo("VL_UNIT_RES_FCP_ST", &R176::fVL_UNIT_RES_FCP_ST, fNumero(3))
            .Se(Todas({desde2017, DesdeVersao(vlVersao112)})),
    }};

// C177 (Pernambuco): IPI seals until "012", the item information code from "013".
using R177 = TRegistroC177;
// The two version ranges meet without overlapping, so a line has either the two seal columns or
// the single information code. The enumerators are one behind the layout codes: vlVersao111 is
// "012" and vlVersao112 is "013".
const TLayoutRegistro<R177> kLayoutC177{
    "C177",
    {
        Campo("COD_SELO_IPI", &R177::fCOD_SELO_IPI, fTexto()).Se(AteVersao(vlVersao111)),
        Campo("QT_SELO_IPI", &R177::fQT_SELO_IPI, fNumero(0)).Se(AteVersao(vlVersao111)),
        Campo("COD_INF_ITEM", &R177::fCOD_INF_ITEM, fTexto()).Se(DesdeVersao(vlVersao112)),
    }};

const TLayoutRegistro<TRegistroC178> kLayoutC178{"C178",
                                                 {
                                                     Campo("CL_ENQ", &TRegistroC178::fCL_ENQ, fTexto()),
                                                     Campo("VL_UNID", &TRegistroC178::fVL_UNID, fNumero(2)),
                                                     Campo("QUANT_PAD", &TRegistroC178::fQUANT_PAD, fFixo(3)),
                                                 }};

using R179 = TRegistroC179;
const TLayoutRegistro<R179> kLayoutC179{"C179",
                                        {
                                            Campo("BC_ST_ORIG_DEST", &R179::fBC_ST_ORIG_DEST, fNumero(2)),
                                            Campo("ICMS_ST_REP", &R179::fICMS_ST_REP, fNumero(2)),
                                            Campo("ICMS_ST_COMPL", &R179::fICMS_ST_COMPL, fNumero(2)),
                                            Campo("BC_RET", &R179::fBC_RET, fNumero(2)),
                                            Campo("ICMS_RET", &R179::fICMS_RET, fNumero(2)),
                                        }};

using R180 = TRegistroC180;
// Unit amounts and the converted quantity use six decimals, not two, because they are per unit and
// are multiplied by quantities later. COD_DA and NUM_DA refer to the collection document as text.
const TLayoutRegistro<R180> kLayoutC180{
    "C180",
    {
        Campo("COD_RESP_RET", &R180::fCOD_RESP_RET, fTexto()),
        Campo("QUANT_CONV", &R180::fQUANT_CONV, fNumero(6)),
        Campo("UNID", &R180::fUNID, fTexto()),
        Campo("VL_UNIT_CONV", &R180::fVL_UNIT_CONV, fNumero(6)),
        Campo("VL_UNIT_ICMS_OP_CONV", &R180::fVL_UNIT_ICMS_OP_CONV, fNumero(6)),
        Campo("VL_UNIT_BC_ICMS_ST_CONV", &R180::fVL_UNIT_BC_ICMS_ST_CONV, fNumero(6)),
        Campo("VL_UNIT_ICMS_ST_CONV", &R180::fVL_UNIT_ICMS_ST_CONV, fNumero(6)),
        Campo("VL_UNIT_FCP_ST_CONV", &R180::fVL_UNIT_FCP_ST_CONV, fNumero(6)),
        Campo("COD_DA", &R180::fCOD_DA, fTexto()),
        Campo("NUM_DA", &R180::fNUM_DA, fTexto()),
    }};

using R185 = TRegistroC185;
// Has its own item number, product, CST and CFOP, as it hangs directly from C100 and not from a
// C170 item. Compare C180, which is a child of the item and needs none of these.
const TLayoutRegistro<R185> kLayoutC185{
    "C185",
    {
        Campo("NUM_ITEM", &R185::fNUM_ITEM, fTexto()),
        Campo("COD_ITEM", &R185::fCOD_ITEM, fTexto()),
        Campo("CST_ICMS", &R185::fCST_ICMS, fTexto()),
        Campo("CFOP", &R185::fCFOP, fTexto()),
        Campo("COD_MOT_REST_COMPL", &R185::fCOD_MOT_REST_COMPL, fTexto()),
        Campo("QUANT_CONV", &R185::fQUANT_CONV, fNumero(6)),
        Campo("UNID", &R185::fUNID, fTexto()),
        Campo("VL_UNIT_CONV", &R185::fVL_UNIT_CONV, fNumero(6)),
        Campo("VL_UNIT_ICMS_NA_OPERACAO_CONV", &R185::fVL_UNIT_ICMS_NA_OPERACAO_CONV, fNumero(6)),
        Campo("VL_UNIT_ICMS_OP_CONV", &R185::fVL_UNIT_ICMS_OP_CONV, fNumero(6)),
        Campo("VL_UNIT_ICMS_OP_ESTOQUE_CONV", &R185::fVL_UNIT_ICMS_OP_ESTOQUE_CONV, fNumero(6)),
        Campo("VL_UNIT_ICMS_ST_ESTOQUE_CONV", &R185::fVL_UNIT_ICMS_ST_ESTOQUE_CONV, fNumero(6)),
        Campo("VL_UNIT_FCP_ICMS_ST_ESTOQUE_CONV", &R185::fVL_UNIT_FCP_ICMS_ST_ESTOQUE_CONV, fNumero(6)),
        Campo("VL_UNIT_ICMS_ST_CONV_REST", &R185::fVL_UNIT_ICMS_ST_CONV_REST, fNumero(6)),
        Campo("VL_UNIT_FCP_ST_CONV_REST", &R185::fVL_UNIT_FCP_ST_CONV_REST, fNumero(6)),
        Campo("VL_UNIT_ICMS_ST_CONV_COMPL", &R185::fVL_UNIT_ICMS_ST_CONV_COMPL, fNumero(6)),
        Campo("VL_UNIT_FCP_ST_CONV_COMPL", &R185::fVL_UNIT_FCP_ST_CONV_COMPL, fNumero(6)),
    }};

using R190 = TRegistroC190;
// CST_ICMS and CFOP have fixed widths of 3 and 4, as in C170, so that both registers show the same
// combination in the same form.
const TLayoutRegistro<R190> kLayoutC190{"C190",
                                        {
                                            Campo("CST_ICMS", &R190::fCST_ICMS, fTexto(3)),
                                            Campo("CFOP", &R190::fCFOP, fTexto(4)),
                                            Campo("ALIQ_ICMS", &R190::fALIQ_ICMS, fNumero(2)),
                                            Campo("VL_OPR", &R190::fVL_OPR, fNumero(2)),
                                            Campo("VL_BC_ICMS", &R190::fVL_BC_ICMS, fNumero(2)),
                                            Campo("VL_ICMS", &R190::fVL_ICMS, fNumero(2)),
                                            Campo("VL_BC_ICMS_ST", &R190::fVL_BC_ICMS_ST, fNumero(2)),
                                            Campo("VL_ICMS_ST", &R190::fVL_ICMS_ST, fNumero(2)),
                                            Campo("VL_RED_BC", &R190::fVL_RED_BC, fNumero(2)),
                                            Campo("VL_IPI", &R190::fVL_IPI, fNumero(2)),
                                            Campo("COD_OBS", &R190::fCOD_OBS, fTexto()),
                                        }};

// The members start with a capital F, unlike those of the other registers. The layout itself has
// no version condition; WriteRegistroC191 decides whether the register is written at all.
const TLayoutRegistro<TRegistroC191> kLayoutC191{"C191",
                                                 {
                                                     Campo("VL_FCP_OP", &TRegistroC191::FVL_FCP_OP, fNumero(2)),
                                                     Campo("VL_FCP_ST", &TRegistroC191::FVL_FCP_ST, fNumero(2)),
                                                     Campo("VL_FCP_RET", &TRegistroC191::FVL_FCP_RET, fNumero(2)),
                                                 }};

const TLayoutRegistro<TRegistroC195> kLayoutC195{"C195",
                                                 {
                                                     Campo("COD_OBS", &TRegistroC195::fCOD_OBS, fTexto()),
                                                     Campo("TXT_COMPL", &TRegistroC195::fTXT_COMPL, fTexto()),
                                                 }};

// C597 uses the same template, so adjustments of goods documents and of utility documents keep the
// same columns.
const auto kLayoutC197 = LayoutAjusteDocumentoICMS<TRegistroC197>("C197");

// ----- consumer invoices ------------------------------------------------------------------------------------

using R300 = TRegistroC300;
// One record stands for a range of invoice numbers on one day; numbers cancelled inside the range
// are listed separately in C310.
const TLayoutRegistro<R300> kLayoutC300{"C300",
                                        {
                                            Campo("COD_MOD", &R300::fCOD_MOD, fTexto(2)),
                                            Campo("SER", &R300::fSER, fTexto()),
                                            Campo("SUB", &R300::fSUB, fTexto()),
                                            Campo("NUM_DOC_INI", &R300::fNUM_DOC_INI, fTexto()),
                                            Campo("NUM_DOC_FIN", &R300::fNUM_DOC_FIN, fTexto()),
                                            Campo("DT_DOC", &R300::fDT_DOC, VazioSeZero(fData())),
                                            Campo("VL_DOC", &R300::fVL_DOC, fNumero(2)),
                                            Campo("VL_PIS", &R300::fVL_PIS, fNumero(2)),
                                            Campo("VL_COFINS", &R300::fVL_COFINS, fNumero(2)),
                                            Campo("COD_CTA", &R300::fCOD_CTA, fTexto()),
                                        }};

// A cancelled document number (C310, C601).
template <class R>
TLayoutRegistro<R> LayoutCancelado(std::string_view Codigo)
{
    // The member pointer is taken through TRegistroC310 yet used for R, which compiles only if R
    // has that member through inheritance. C601 therefore has to stay related to C310 or to a
    // common base.
    return {Codigo, {CampoDe<R>("NUM_DOC_CANC", &TRegistroC310::fNUM_DOC_CANC, fTexto())}};
}
const auto kLayoutC310 = LayoutCancelado<TRegistroC310>("C310");

// Shared by C320 and C390, whose fields live in the base TAnaliticoConsumidor. There are no ST
// columns here, unlike in C190.
template <class R>
TLayoutRegistro<R> LayoutAnaliticoConsumidor(std::string_view Codigo)
{
    using A = TAnaliticoConsumidor;
    return {Codigo,
            {
                CampoDe<R>("CST_ICMS", &A::fCST_ICMS, fTexto(3)),
                CampoDe<R>("CFOP", &A::fCFOP, fTexto(4)),
                CampoDe<R>("ALIQ_ICMS", &A::fALIQ_ICMS, fNumero(2)),
                CampoDe<R>("VL_OPR", &A::fVL_OPR, fNumero(2)),
                CampoDe<R>("VL_BC_ICMS", &A::fVL_BC_ICMS, fNumero(2)),
                CampoDe<R>("VL_ICMS", &A::fVL_ICMS, fNumero(2)),
                CampoDe<R>("VL_RED_BC", &A::fVL_RED_BC, fNumero(2)),
                CampoDe<R>("COD_OBS", &A::fCOD_OBS, fTexto()),
            }};
}
// C320 summarises a range of invoices under C300 and C390 a single invoice under C350; only the
// code and the record type differ.
const auto kLayoutC320 = LayoutAnaliticoConsumidor<TRegistroC320>("C320");
const auto kLayoutC390 = LayoutAnaliticoConsumidor<TRegistroC390>("C390");

using R321 = TRegistroC321;
// QTD goes through fFixo with three decimals and the amounts through fNumero with two. The
// restitution details of the item follow as C330.
const TLayoutRegistro<R321> kLayoutC321{"C321",
                                        {
                                            Campo("COD_ITEM", &R321::fCOD_ITEM, fTexto()),
                                            Campo("QTD", &R321::fQTD, fFixo(3)),
                                            Campo("UNID", &R321::fUNID, fTexto()),
                                            Campo("VL_ITEM", &R321::fVL_ITEM, fNumero(2)),
                                            Campo("VL_DESC", &R321::fVL_DESC, fNumero(2)),
                                            Campo("VL_BC_ICMS", &R321::fVL_BC_ICMS, fNumero(2)),
                                            Campo("VL_ICMS", &R321::fVL_ICMS, fNumero(2)),
                                            Campo("VL_PIS", &R321::fVL_PIS, fNumero(2)),
                                            Campo("VL_COFINS", &R321::fVL_COFINS, fNumero(2)),
                                        }};

// The restitution detail of an item; C380, C430 and C480 add the item's CST and CFOP.
template <class R>
TLayoutRegistro<R> LayoutRestituicaoItem(std::string_view Codigo)
{
    using T = TRestituicaoItemICMS;
    // These 13 columns are common to the four registers built below, so an inserted field moves
    // the columns in all of them.
    TLayoutRegistro<R> l{
        Codigo,
        {
            CampoDe<R>("COD_MOT_REST_COMPL", &T::fCOD_MOT_REST_COMPL, fTexto()),
            CampoDe<R>("QUANT_CONV", &T::fQUANT_CONV, fNumero(6)),
            CampoDe<R>("UNID", &T::fUNID, fTexto()),
            CampoDe<R>("VL_UNIT_CONV", &T::fVL_UNIT_CONV, fNumero(6)),
            CampoDe<R>("VL_UNIT_ICMS_NA_OPERACAO_CONV", &T::fVL_UNIT_ICMS_NA_OPERACAO_CONV, fNumero(6)),
            CampoDe<R>("VL_UNIT_ICMS_OP_CONV", &T::fVL_UNIT_ICMS_OP_CONV, fNumero(6)),
            CampoDe<R>("VL_UNIT_ICMS_OP_ESTOQUE_CONV", &T::fVL_UNIT_ICMS_OP_ESTOQUE_CONV, fNumero(6)),
            CampoDe<R>("VL_UNIT_ICMS_ST_ESTOQUE_CONV", &T::fVL_UNIT_ICMS_ST_ESTOQUE_CONV, fNumero(6)),
            CampoDe<R>("VL_UNIT_FCP_ICMS_ST_ESTOQUE_CONV", &T::fVL_UNIT_FCP_ICMS_ST_ESTOQUE_CONV, fNumero(6)),
            CampoDe<R>("VL_UNIT_ICMS_ST_CONV_REST", &T::fVL_UNIT_ICMS_ST_CONV_REST, fNumero(6)),
            CampoDe<R>("VL_UNIT_FCP_ST_CONV_REST", &T::fVL_UNIT_FCP_ST_CONV_REST, fNumero(6)),
            CampoDe<R>("VL_UNIT_ICMS_ST_CONV_COMPL", &T::fVL_UNIT_ICMS_ST_CONV_COMPL, fNumero(6)),
            CampoDe<R>("VL_UNIT_FCP_ST_CONV_COMPL", &T::fVL_UNIT_FCP_ST_CONV_COMPL, fNumero(6)),
        }};
    // Has to be decided at compile time: for C330, which lacks the CFOP base, the member pointers
    // in this branch would not fit the record type. The result is 13 columns for C330 and 15 for
    // the other three.
    if constexpr (std::is_base_of_v<TRestituicaoItemCFOP, R>)
    {
        // Appended at the end, so the common columns keep their positions.
        l.Campos.push_back(CampoDe<R>("CST_ICMS", &TRestituicaoItemCFOP::fCST_ICMS, fTexto()));
        l.Campos.push_back(CampoDe<R>("CFOP", &TRestituicaoItemCFOP::fCFOP, fTexto()));
    }
    return l;
}
// The parents differ: C330 belongs to C321, C380 to C370, C430 to C425 and C480 to C470.
const auto kLayoutC330 = LayoutRestituicaoItem<TRegistroC330>("C330");
const auto kLayoutC380 = LayoutRestituicaoItem<TRegistroC380>("C380");
const auto kLayoutC430 = LayoutRestituicaoItem<TRegistroC430>("C430");
const auto kLayoutC480 = LayoutRestituicaoItem<TRegistroC480>("C480");

using R350 = TRegistroC350;
// CNPJ_CPF holds either kind of number in one text field, with no check of its length here.
const TLayoutRegistro<R350> kLayoutC350{"C350",
                                        {
                                            Campo("SER", &R350::fSER, fTexto()),
                                            Campo("SUB_SER", &R350::fSUB_SER, fTexto()),
                                            Campo("NUM_DOC", &R350::fNUM_DOC, fTexto()),
                                            Campo("DT_DOC", &R350::fDT_DOC, VazioSeZero(fData())),
                                            Campo("CNPJ_CPF", &R350::fCNPJ_CPF, fTexto()),
                                            Campo("VL_MERC", &R350::fVL_MERC, fNumero(2)),
                                            Campo("VL_DOC", &R350::fVL_DOC, fNumero(2)),
                                            Campo("VL_DESC", &R350::fVL_DESC, fNumero(2)),
                                            Campo("VL_PIS", &R350::fVL_PIS, fNumero(2)),
                                            Campo("VL_COFINS", &R350::fVL_COFINS, fNumero(2)),
                                            Campo("COD_CTA", &R350::fCOD_CTA, fTexto()),
                                        }};

using R370 = TRegistroC370;
const TLayoutRegistro<R370> kLayoutC370{"C370",
                                        {
                                            Campo("NUM_ITEM", &R370::fNUM_ITEM, fTexto(3)),
                                            Campo("COD_ITEM", &R370::fCOD_ITEM, fTexto()),
                                            Campo("QTD", &R370::fQTD, fFixo(3)),
                                            Campo("UNID", &R370::fUNID, fTexto()),
                                            Campo("VL_ITEM", &R370::fVL_ITEM, fNumero(2)),
                                            Campo("VL_DESC", &R370::fVL_DESC, fNumero(2)),
                                        }};

using R495 = TRegistroC495;
// The only item register directly under the opening record, so it repeats the rate and the product
// on each line. Sold and cancelled quantities are separate columns with three decimals.
const TLayoutRegistro<R495> kLayoutC495{"C495",
                                        {
                                            Campo("ALIQ_ICMS", &R495::fALIQ_ICMS, fNumero(2)),
                                            Campo("COD_ITEM", &R495::fCOD_ITEM, fTexto()),
                                            Campo("QTD", &R495::fQTD, fFixo(3)),
                                            Campo("QTD_CANC", &R495::fQTD_CANC, fFixo(3)),
                                            Campo("UNID", &R495::fUNID, fTexto()),
                                            Campo("VL_ITEM", &R495::fVL_ITEM, fNumero(2)),
                                            Campo("VL_DESC", &R495::fVL_DESC, fNumero(2)),
                                            Campo("VL_CANC", &R495::fVL_CANC, fNumero(2)),
                                            Campo("VL_ACMO", &R495::fVL_ACMO, fNumero(2)),
                                            Campo("VL_BC_ICMS", &R495::fVL_BC_ICMS, fNumero(2)),
                                            Campo("VL_ICMS", &R495::fVL_ICMS, fNumero(2)),
                                            Campo("VL_ISEN", &R495::fVL_ISEN, fNumero(2)),
                                            Campo("VL_NT", &R495::fVL_NT, fNumero(2)),
                                            Campo("VL_ICMS_ST", &R495::fVL_ICMS_ST, fNumero(2)),
                                        }};

// ----- fiscal-printer documents -----------------------------------------------------------------------------

using R400 = TRegistroC400;
// Identifies one printer. ECF_FAB is the field LocalizaRegistro searches by, so it has to be
// filled before a caller looks the printer up.
const TLayoutRegistro<R400> kLayoutC400{"C400",
                                        {
                                            Campo("COD_MOD", &R400::fCOD_MOD, fTexto()),
                                            Campo("ECF_MOD", &R400::fECF_MOD, fTexto()),
                                            Campo("ECF_FAB", &R400::fECF_FAB, fTexto()),
                                            Campo("ECF_CX", &R400::fECF_CX, fTexto()),
                                        }};

// The coupon counter and the document number grew from six to nine digits in October 2013.
const TPresencaCampo desdeOut2013 = DesdeData(2013, 10, 1);
// The exact opposite of the condition above. Fields that use the pair have one form in either
// period; if one date is changed, the other must follow.
const TPresencaCampo antesOut2013 = AntesData(2013, 10, 1);

using R405 = TRegistroC405;
// NUM_COO_FIN is listed twice with opposite conditions and appears once: width 6 for a period
// starting in September 2013, width 9 for one starting in October. CRZ keeps its width of 6 in
// both.
const TLayoutRegistro<R405> kLayoutC405{"C405",
                                        {
                                            Campo("DT_DOC", &R405::fDT_DOC, VazioSeZero(fData())),
                                            Campo("CRO", &R405::fCRO, fInteiro(3)),
                                            Campo("CRZ", &R405::fCRZ, fInteiro(6)),
                                            Campo("NUM_COO_FIN", &R405::fNUM_COO_FIN, fInteiro(9)).Se(desdeOut2013),
                                            Campo("NUM_COO_FIN", &R405::fNUM_COO_FIN, fInteiro(6)).Se(antesOut2013),
                                            Campo("GT_FIN", &R405::fGT_FIN, fNumero(2)),
                                            Campo("VL_BRT", &R405::fVL_BRT, fNumero(2)),
                                        }};

const TLayoutRegistro<TRegistroC410> kLayoutC410{"C410",
                                                 {
                                                     Campo("VL_PIS", &TRegistroC410::fVL_PIS, fNumero(2)),
                                                     Campo("VL_COFINS", &TRegistroC410::fVL_COFINS, fNumero(2)),
                                                 }};

using R420 = TRegistroC420;
// NR_TOT is empty when zero, for totalisers that have no number; the accumulated value has no such
// wrapper.
const TLayoutRegistro<R420> kLayoutC420{"C420",
                                        {
                                            Campo("COD_TOT_PAR", &R420::fCOD_TOT_PAR, fTexto()),
                                            Campo("VLR_ACUM_TOT", &R420::fVLR_ACUM_TOT, fNumero(2)),
                                            Campo("NR_TOT", &R420::fNR_TOT, VazioSeZero(fInteiro(2))),
                                            Campo("DESCR_NR_TOT", &R420::fDESCR_NR_TOT, fTexto()),
                                        }};

using R425 = TRegistroC425;
// The product code must exist among the 0200 records; WriteRegistroC425 checks this before it
// writes the line.
const TLayoutRegistro<R425> kLayoutC425{"C425",
                                        {
                                            Campo("COD_ITEM", &R425::fCOD_ITEM, fTexto()),
                                            Campo("QTD", &R425::fQTD, fFixo(3)),
                                            Campo("UNID", &R425::fUNID, fTexto()),
                                            Campo("VL_ITEM", &R425::fVL_ITEM, fNumero(2)),
                                            Campo("VL_PIS", &R425::fVL_PIS, fNumero(2)),
                                            Campo("VL_COFINS", &R425::fVL_COFINS, fNumero(2)),
                                        }};

using R460 = TRegistroC460;
// NUM_DOC follows the same change of width as the counter in C405. The amounts and the date are
// empty when zero whatever the status, so a cancelled coupon needs no extra condition as long as
// its values are zero.
const TLayoutRegistro<R460> kLayoutC460{"C460",
                                        {
                                            Campo("COD_MOD", &R460::fCOD_MOD, fTexto()),
                                            CampoCodigo<CodSitToStr>("COD_SIT", &R460::fCOD_SIT, fTexto()),
                                            Campo("NUM_DOC", &R460::fNUM_DOC, fTexto(9)).Se(desdeOut2013),
                                            Campo("NUM_DOC", &R460::fNUM_DOC, fTexto(6)).Se(antesOut2013),
                                            Campo("DT_DOC", &R460::fDT_DOC, VazioSeZero(fData())),
                                            Campo("VL_DOC", &R460::fVL_DOC, VazioSeZero(fNumero(2))),
                                            Campo("VL_PIS", &R460::fVL_PIS, VazioSeZero(fNumero(2))),
                                            Campo("VL_COFINS", &R460::fVL_COFINS, VazioSeZero(fNumero(2))),
                                            Campo("CPF_CNPJ", &R460::fCPF_CNPJ, fTexto()),
                                            Campo("NOM_ADQ", &R460::fNOM_ADQ, fTexto()),
                                        }};

const TLayoutRegistro<TRegistroC465> kLayoutC465{"C465",
                                                 {
                                                     Campo("CHV_CFE", &TRegistroC465::fCHV_CFE, fTexto()),
                                                     Campo("NUM_CCF", &TRegistroC465::fNUM_CCF, fTexto()),
                                                 }};

using R470 = TRegistroC470;
// Sold and cancelled quantities stand side by side, each with three decimals. The CST and CFOP
// widths match those of C490, which totals these items.
const TLayoutRegistro<R470> kLayoutC470{"C470",
                                        {
                                            Campo("COD_ITEM", &R470::fCOD_ITEM, fTexto()),
                                            Campo("QTD", &R470::fQTD, fFixo(3)),
                                            Campo("QTD_CANC", &R470::fQTD_CANC, fFixo(3)),
                                            Campo("UNID", &R470::fUNID, fTexto()),
                                            Campo("VL_ITEM", &R470::fVL_ITEM, fNumero(2)),
                                            Campo("CST_ICMS", &R470::fCST_ICMS, fTexto(3)),
                                            Campo("CFOP", &R470::fCFOP, fTexto(4)),
                                            Campo("ALIQ_ICMS", &R470::fALIQ_ICMS, fNumero(2)),
                                            Campo("VL_PIS", &R470::fVL_PIS, fNumero(2)),
                                            Campo("VL_COFINS", &R470::fVL_COFINS, fNumero(2)),
                                        }};

using R490 = TRegistroC490;
const TLayoutRegistro<R490> kLayoutC490{"C490",
                                        {
                                            Campo("CST_ICMS", &R490::fCST_ICMS, fTexto(3)),
                                            Campo("CFOP", &R490::fCFOP, fTexto(4)),
                                            Campo("ALIQ_ICMS", &R490::fALIQ_ICMS, fNumero(2)),
                                            Campo("VL_OPR", &R490::fVL_OPR, fNumero(2)),
                                            Campo("VL_BC_ICMS", &R490::fVL_BC_ICMS, fNumero(2)),
                                            Campo("VL_ICMS", &R490::fVL_ICMS, fNumero(2)),
                                            Campo("COD_OBS", &R490::fCOD_OBS, fTexto()),
                                        }};

// ----- utility invoices -------------------------------------------------------------------------------------

using R500 = TRegistroC500;
// The name follows the layout code while the enumerator is one lower: vlVersao113 is layout "014",
// and vlVersao116 below is "017".
const TPresencaCampo desde014 = DesdeVersao(vlVersao113);
const TPresencaCampo desde017 = DesdeVersao(vlVersao116);
// The line grows in two steps, at layout "014" and at "017", and both groups stand at the end so
// that older columns keep their places. Validity of the model and of the consumption class is not
// a matter of the layout; WriteRegistroC500 checks them first.
const TLayoutRegistro<R500> kLayoutC500{
    "C500",
    {
        Campo("IND_OPER", &R500::fIND_OPER, fInteiro()),
        Campo("IND_EMIT", &R500::fIND_EMIT, fInteiro()),
        Campo("COD_PART", &R500::fCOD_PART, fTexto()),
        Campo("COD_MOD", &R500::fCOD_MOD, fTexto(2)),
        CampoCodigo<CodSitToStr>("COD_SIT", &R500::fCOD_SIT, fTexto()),
        Campo("SER", &R500::fSER, fTexto()),
        Campo("SUB", &R500::fSUB, fTexto()),
        Campo("COD_CONS", &R500::fCOD_CONS, fTexto()),
        Campo("NUM_DOC", &R500::fNUM_DOC, fTexto(9)),
        Campo("DT_DOC", &R500::fDT_DOC, VazioSeZero(fData())),
        Campo("DT_E_S", &R500::fDT_E_S, VazioSeZero(fData())),
        Campo("VL_DOC", &R500::fVL_DOC, fNumero(2)),
        Campo("VL_DESC", &R500::fVL_DESC, fNumero(2)),
        Campo("VL_FORN", &R500::fVL_FORN, fNumero(2)),
        Campo("VL_SERV_NT", &R500::fVL_SERV_NT, fNumero(2)),
        Campo("VL_TERC", &R500::fVL_TERC, fNumero(2)),
        Campo("VL_DA", &R500::fVL_DA, fNumero(2)),
        Campo("VL_BC_ICMS", &R500::fVL_BC_ICMS, fNumero(2)),
        Campo("VL_ICMS", &R500::fVL_ICMS, fNumero(2)),
        Campo("VL_BC_ICMS_ST", &R500::fVL_BC_ICMS_ST, fNumero(2)),
        Campo("VL_ICMS_ST", &R500::fVL_ICMS_ST, fNumero(2)),
        Campo("COD_INF", &R500::fCOD_INF, fTexto()),
        Campo("VL_PIS", &R500::fVL_PIS, VazioSeZero(fNumero(2))),
        Campo("VL_COFINS", &R500::fVL_COFINS, VazioSeZero(fNumero(2))),
        Campo(
            "TP_LIGACAO", [](const R500 &r) { return int64_t(TipoLigacaoToInt(r.fTP_LIGACAO)); },
            VazioSeZero(fInteiro())),
        CampoCodigo<GrupoTensaoToStr>("COD_GRUPO_TENSAO", &R500::fCOD_GRUPO_TENSAO, fTexto()),
        Campo("CHV_DOCe", &R500::fCHV_DOCe, fTexto()).Se(desde014),
        Campo(
            "FIN_DOCe",
            [](const R500 &r) {
                // Only model 66 has a purpose code. For the other models the column stays in the
                // line but is empty; its presence depends on the version condition alone.
                return r.fCOD_MOD == "66" ? FinalidadeEmissaoDocEletToStr(r.fFIN_DOCe) : std::string();
            },
            fTexto())
            .Se(desde014),
        Campo("CHV_DOCe_REF", &R500::fCHV_DOCe_REF, fTexto()).Se(desde014),
        Campo(
            "IND_DEST", [](const R500 &r) { return int64_t(IndicadorDestinatarioAcessanteToInt(r.fIND_DEST)); },
            VazioSeZero(fInteiro()))
            .Se(desde014),
        Campo("COD_MUN_DEST", &R500::fCOD_MUN_DEST, fTexto()).Se(desde014),
        Campo("COD_CTA", &R500::fCOD_CTA, fTexto()).Se(desde014),
        Campo("COD_MOD_DOC_REF", &R500::fCOD_MOD_DOC_REF, fTexto()).Se(desde017),
        Campo("HASH_DOC_REF", &R500::fHASH_DOC_REF, fTexto()).Se(desde017),
        Campo("SER_DOC_REF", &R500::fSER_DOC_REF, fTexto()).Se(desde017),
        Campo("NUM_DOC_REF", &R500::fNUM_DOC_REF, fTexto()).Se(desde017),
        Campo("MES_DOC_REF", &R500::fMES_DOC_REF, fTexto()).Se(desde017),
        Campo("ENER_INJET", &R500::fENER_INJET, VazioSeZero(fNumero(2))).Se(desde017),
        Campo("OUTRAS_DED", &R500::fOUTRAS_DED, VazioSeZero(fNumero(2))).Se(desde017),
    }};

using R510 = TRegistroC510;
// COD_CLASS has a width of 4. Writing these items is subject to a profile check in
// WriteRegistroC510.
const TLayoutRegistro<R510> kLayoutC510{"C510",
                                        {
                                            Campo("NUM_ITEM", &R510::fNUM_ITEM, fTexto(3)),
                                            Campo("COD_ITEM", &R510::fCOD_ITEM, fTexto()),
                                            Campo("COD_CLASS", &R510::fCOD_CLASS, fTexto(4)),
                                            Campo("QTD", &R510::fQTD, fFixo(3)),
                                            Campo("UNID", &R510::fUNID, fTexto()),
                                            Campo("VL_ITEM", &R510::fVL_ITEM, fNumero(2)),
                                            Campo("VL_DESC", &R510::fVL_DESC, fNumero(2)),
                                            Campo("CST_ICMS", &R510::fCST_ICMS, fTexto(3)),
                                            Campo("CFOP", &R510::fCFOP, fTexto(4)),
                                            Campo("VL_BC_ICMS", &R510::fVL_BC_ICMS, fNumero(2)),
                                            Campo("ALIQ_ICMS", &R510::fALIQ_ICMS, fNumero(2)),
                                            Campo("VL_ICMS", &R510::fVL_ICMS, fNumero(2)),
                                            Campo("VL_BC_ICMS_ST", &R510::fVL_BC_ICMS_ST, fNumero(2)),
                                            Campo("ALIQ_ST", &R510::fALIQ_ST, fNumero(2)),
                                            Campo("VL_ICMS_ST", &R510::fVL_ICMS_ST, fNumero(2)),
                                            Campo("IND_REC", &R510::fIND_REC, fInteiro()),
                                            Campo("COD_PART", &R510::fCOD_PART, fTexto()),
                                            Campo("VL_PIS", &R510::fVL_PIS, fNumero(2)),
                                            Campo("VL_COFINS", &R510::fVL_COFINS, fNumero(2)),
                                            Campo("COD_CTA", &R510::fCOD_CTA, fTexto()),
                                        }};

using R590 = TRegistroC590;
// The same columns as C190 except VL_IPI, which does not apply to these services.
const TLayoutRegistro<R590> kLayoutC590{"C590",
                                        {
                                            Campo("CST_ICMS", &R590::fCST_ICMS, fTexto(3)),
                                            Campo("CFOP", &R590::fCFOP, fTexto(4)),
                                            Campo("ALIQ_ICMS", &R590::fALIQ_ICMS, fNumero(2)),
                                            Campo("VL_OPR", &R590::fVL_OPR, fNumero(2)),
                                            Campo("VL_BC_ICMS", &R590::fVL_BC_ICMS, fNumero(2)),
                                            Campo("VL_ICMS", &R590::fVL_ICMS, fNumero(2)),
                                            Campo("VL_BC_ICMS_ST", &R590::fVL_BC_ICMS_ST, fNumero(2)),
                                            Campo("VL_ICMS_ST", &R590::fVL_ICMS_ST, fNumero(2)),
                                            Campo("VL_RED_BC", &R590::fVL_RED_BC, fNumero(2)),
                                            Campo("COD_OBS", &R590::fCOD_OBS, fTexto()),
                                        }};

// Two amounts against the three of C191: there is no column for a fund amount withheld earlier.
const TLayoutRegistro<TRegistroC591> kLayoutC591{"C591",
                                                 {
                                                     Campo("VL_FCP_OP", &TRegistroC591::fVL_FCP_OP, fNumero(2)),
                                                     Campo("VL_FCP_ST", &TRegistroC591::fVL_FCP_ST, fNumero(2)),
                                                 }};

const TLayoutRegistro<TRegistroC595> kLayoutC595{"C595",
                                                 {
                                                     Campo("COD_OBS", &TRegistroC595::fCOD_OBS, fTexto()),
                                                     Campo("TXT_COMPL", &TRegistroC595::fTXT_COMPL, fTexto()),
                                                 }};

// The same adjustment layout as C197, attached to the observation in C595 instead of C195.
const auto kLayoutC597 = LayoutAjusteDocumentoICMS<TRegistroC597>("C597");

// ----- electronic coupons -----------------------------------------------------------------------------------

using R800 = TRegistroC800;
// A cancelled coupon leaves its date and values empty.
TCampoSPED<R800> valorC800(std::string_view nome, Currency R800::*m)
{
    // The status is looked up when the line is written, so it may be changed after the amounts
    // were filled in.
    return Campo(nome, m, fNumero(2)).VazioQuando([](const R800 &r, const TContextoSPED &) {
        return CodSitSemValores(r.fCOD_SIT);
    });
}
// The order mixes identification and amounts: CNPJ_CPF, NR_SAT and CHV_CFE stand between VL_COFINS
// and VL_DESC. They carry no condition, so a cancelled coupon can still be identified.
const TLayoutRegistro<R800> kLayoutC800{
    "C800",
    {
        Campo("COD_MOD", &R800::fCOD_MOD, fTexto(2)),
        CampoCodigo<CodSitToStr>("COD_SIT", &R800::fCOD_SIT, fTexto()),
        Campo("NUM_CFE", &R800::fNUM_CFE, fTexto(6)),
        Campo("DT_DOC", &R800::fDT_DOC, fData()).VazioQuando([](const R800 &r, const TContextoSPED &) {
            // The same test as in valorC800, written out again because that helper accepts only
            // Currency members and this one is a date.
            return CodSitSemValores(r.fCOD_SIT);
        }),
        valorC800("VL_CFE", &R800::fVL_CFE),
        valorC800("VL_PIS", &R800::fVL_PIS),
        valorC800("VL_COFINS", &R800::fVL_COFINS),
        Campo("CNPJ_CPF", &R800::fCNPJ_CPF, fTexto()),
        Campo("NR_SAT", &R800::fNR_SAT, fTexto(9)),
        Campo("CHV_CFE", &R800::fCHV_CFE, fTexto()),
        valorC800("VL_DESC", &R800::fVL_DESC),
        valorC800("VL_MERC", &R800::fVL_MERC),
        valorC800("VL_OUT_DA", &R800::fVL_OUT_DA),
        valorC800("VL_ICMS", &R800::fVL_ICMS),
        valorC800("VL_PIS_ST", &R800::fVL_PIS_ST),
        valorC800("VL_COFINS_ST", &R800::fVL_COFINS_ST),
    }};

using R810 = TRegistroC810;
// QTD has five decimals, as in C170, and not three as in the printer registers. The restitution
// detail is a single C815 per item, not a list.
const TLayoutRegistro<R810> kLayoutC810{"C810",
                                        {
                                            Campo("NUM_ITEM", &R810::fNUM_ITEM, fTexto()),
                                            Campo("COD_ITEM", &R810::fCOD_ITEM, fTexto()),
                                            Campo("QTD", &R810::fQTD, fNumero(5)),
                                            Campo("UNID", &R810::fUNID, fTexto()),
                                            Campo("VL_ITEM", &R810::fVL_ITEM, fNumero(2)),
                                            Campo("CST_ICMS", &R810::fCST_ICMS, fTexto()),
                                            Campo("CFOP", &R810::fCFOP, fTexto()),
                                        }};

// Covers the same columns as LayoutRestituicaoItem, but for records derived from
// TRestituicaoUnitaria, whose tax amounts are variants and can be unset.
template <class R>
TLayoutRegistro<R> layoutRestituicao(std::string_view codigo)
{
    using U = TRestituicaoUnitaria;
    // One format for the nine variant fields. It is needed because an unset amount is different
    // from zero; Preenchido() relies on the same difference. Quantity and unit value are plain
    // numbers and keep fNumero.
    const TFormato nulo = fNumeroNulo(6);
    return {codigo,
            {
                CampoDe<R>("COD_MOT_REST_COMPL", &U::fCOD_MOT_REST_COMPL, fTexto()),
                CampoDe<R>("QUANT_CONV", &U::fQUANT_CONV, fNumero(6)),
                CampoDe<R>("UNID", &U::fUNID, fTexto()),
                CampoDe<R>("VL_UNIT_CONV", &U::fVL_UNIT_CONV, fNumero(6)),
                CampoDe<R>("VL_UNIT_ICMS_NA_OPERACAO_CONV", &U::fVL_UNIT_ICMS_NA_OPERACAO_CONV, nulo),
                CampoDe<R>("VL_UNIT_ICMS_OP_CONV", &U::fVL_UNIT_ICMS_OP_CONV, nulo),
                CampoDe<R>("VL_UNIT_ICMS_OP_ESTOQUE_CONV", &U::fVL_UNIT_ICMS_OP_ESTOQUE_CONV, nulo),
                CampoDe<R>("VL_UNIT_ICMS_ST_ESTOQUE_CONV", &U::fVL_UNIT_ICMS_ST_ESTOQUE_CONV, nulo),
                CampoDe<R>("VL_UNIT_FCP_ICMS_ST_ESTOQUE_CONV", &U::fVL_UNIT_FCP_ICMS_ST_ESTOQUE_CONV, nulo),
                CampoDe<R>("VL_UNIT_ICMS_ST_CONV_REST", &U::fVL_UNIT_ICMS_ST_CONV_REST, nulo),
                CampoDe<R>("VL_UNIT_FCP_ST_CONV_REST", &U::fVL_UNIT_FCP_ST_CONV_REST, nulo),
                CampoDe<R>("VL_UNIT_ICMS_ST_CONV_COMPL", &U::fVL_UNIT_ICMS_ST_CONV_COMPL, nulo),
                CampoDe<R>("VL_UNIT_FCP_ST_CONV_COMPL", &U::fVL_UNIT_FCP_ST_CONV_COMPL, nulo),
            }};
}
// C815 details an item of a single coupon and C880 an item of the daily summary. Their writers
// skip a record that has nothing filled in.
const auto kLayoutC815 = layoutRestituicao<TRegistroC815>("C815");
const auto kLayoutC880 = layoutRestituicao<TRegistroC880>("C880");

// Like LayoutAnaliticoConsumidor but without VL_RED_BC, so 7 columns instead of 8. That is why the
// two templates are not merged.
template <class R>
TLayoutRegistro<R> layoutAnaliticoCupom(std::string_view codigo)
{
    using A = TAnaliticoCupom;
    return {codigo,
            {
                CampoDe<R>("CST_ICMS", &A::fCST_ICMS, fTexto(3)),
                CampoDe<R>("CFOP", &A::fCFOP, fTexto(4)),
                CampoDe<R>("ALIQ_ICMS", &A::fALIQ_ICMS, fNumero(2)),
                CampoDe<R>("VL_OPR", &A::fVL_OPR, fNumero(2)),
                CampoDe<R>("VL_BC_ICMS", &A::fVL_BC_ICMS, fNumero(2)),
                CampoDe<R>("VL_ICMS", &A::fVL_ICMS, fNumero(2)),
                CampoDe<R>("COD_OBS", &A::fCOD_OBS, fTexto()),
            }};
}
const auto kLayoutC850 = layoutAnaliticoCupom<TRegistroC850>("C850");
const auto kLayoutC890 = layoutAnaliticoCupom<TRegistroC890>("C890");

using R860 = TRegistroC860;
// The Guia Prático names the last field DOC_FIM.
const TLayoutRegistro<R860> kLayoutC860{"C860",
                                        {
                                            Campo("COD_MOD", &R860::fCOD_MOD, fTexto(2)),
                                            Campo("NR_SAT", &R860::fNR_SAT, fTexto()),
                                            Campo("DT_DOC", &R860::fDT_DOC, VazioSeZero(fData())),
                                            Campo("DOC_INI", &R860::fDOC_INI, fTexto()),
                                            Campo("DOC_FIM", &R860::fDOC_FIN, fTexto()),
                                        }};

// ----- consolidated utility invoices and the special-arrangement issue --------------------------------------

using R600 = TRegistroC600;
// A summary of many bills for one municipality, class and day. QTD_CONS and QTD_CANC count bills
// as whole numbers, while CONS is the consumption with three decimals.
const TLayoutRegistro<R600> kLayoutC600{"C600",
                                        {
                                            Campo("COD_MOD", &R600::fCOD_MOD, fTexto(2)),
                                            Campo("COD_MUN", &R600::fCOD_MUN, fTexto(7)),
                                            Campo("SER", &R600::fSER, fTexto(4)),
                                            Campo("SUB", &R600::fSUB, fTexto(3)),
                                            Campo("COD_CONS", &R600::fCOD_CONS, fTexto(2)),
                                            Campo("QTD_CONS", &R600::fQTD_CONS, fInteiro()),
                                            Campo("QTD_CANC", &R600::fQTD_CANC, fInteiro()),
                                            Campo("DT_DOC", &R600::fDT_DOC, VazioSeZero(fData())),
                                            Campo("VL_DOC", &R600::fVL_DOC, fNumero(2)),
                                            Campo("VL_DESC", &R600::fVL_DESC, fNumero(2)),
                                            Campo("CONS", &R600::fCONS, fNumero(3)),
                                            Campo("VL_FORN", &R600::fVL_FORN, fNumero(2)),
                                            Campo("VL_SERV_NT", &R600::fVL_SERV_NT, fNumero(2)),
                                            Campo("VL_TERC", &R600::fVL_TERC, fNumero(2)),
                                            Campo("VL_DA", &R600::fVL_DA, fNumero(2)),
                                            Campo("VL_BC_ICMS", &R600::fVL_BC_ICMS, fNumero(2)),
                                            Campo("VL_ICMS", &R600::fVL_ICMS, fNumero(2)),
                                            Campo("VL_BC_ICMS_ST", &R600::fVL_BC_ICMS_ST, fNumero(2)),
                                            Campo("VL_ICMS_ST", &R600::fVL_ICMS_ST, fNumero(2)),
                                            Campo("VL_PIS", &R600::fVL_PIS, fNumero(2)),
                                            Campo("VL_COFINS", &R600::fVL_COFINS, fNumero(2)),
                                        }};

// Uses the one-column layout of C310; here the cancelled numbers belong to a C600 summary.
const auto kLayoutC601 = LayoutCancelado<TRegistroC601>("C601");

using R610 = TRegistroC610;
// COD_CLASS comes before COD_ITEM here, whereas in C510 it comes after.
const TLayoutRegistro<R610> kLayoutC610{"C610",
                                        {
                                            Campo("COD_CLASS", &R610::fCOD_CLASS, fTexto(4)),
                                            Campo("COD_ITEM", &R610::fCOD_ITEM, fTexto()),
                                            Campo("QTD", &R610::fQTD, fNumero(3)),
                                            Campo("UNID", &R610::fUNID, fTexto()),
                                            Campo("VL_ITEM", &R610::fVL_ITEM, fNumero(2)),
                                            Campo("VL_DESC", &R610::fVL_DESC, fNumero(2)),
                                            Campo("CST_ICMS", &R610::fCST_ICMS, fTexto(3)),
                                            Campo("CFOP", &R610::fCFOP, fTexto(4)),
                                            Campo("ALIQ_ICMS", &R610::fALIQ_ICMS, fNumero(2)),
                                            Campo("VL_BC_ICMS", &R610::fVL_BC_ICMS, fNumero(2)),
                                            Campo("VL_ICMS", &R610::fVL_ICMS, fNumero(2)),
                                            Campo("VL_BC_ICMS_ST", &R610::fVL_BC_ICMS_ST, fNumero(2)),
                                            Campo("VL_ICMS_ST", &R610::fVL_ICMS_ST, fNumero(2)),
                                            Campo("VL_PIS", &R610::fVL_PIS, fNumero(2)),
                                            Campo("VL_COFINS", &R610::fVL_COFINS, fNumero(2)),
                                            Campo("COD_CTA", &R610::fCOD_CTA, fTexto()),
                                        }};

// The analytic lines of utility documents: C690 puts the base reduction before the ST values, C790 after.
template <class R>
TLayoutRegistro<R> LayoutAnaliticoUtilidade(std::string_view Codigo, bool ReducaoAntesST)
{
    using A = TAnaliticoUtilidade;
    // Holds only the six columns whose position is the same in both registers; the rest is
    // appended in the required order below.
    TLayoutRegistro<R> l{Codigo,
                         {
                             CampoDe<R>("CST_ICMS", &A::fCST_ICMS, fTexto(3)),
                             CampoDe<R>("CFOP", &A::fCFOP, fTexto(4)),
                             CampoDe<R>("ALIQ_ICMS", &A::fALIQ_ICMS, fNumero(2)),
                             CampoDe<R>("VL_OPR", &A::fVL_OPR, fNumero(2)),
                             CampoDe<R>("VL_BC_ICMS", &A::fVL_BC_ICMS, fNumero(2)),
                             CampoDe<R>("VL_ICMS", &A::fVL_ICMS, fNumero(2)),
                         }};
    // Built once and pushed at one of two places, so the format of the column cannot differ
    // between the registers.
    auto reducao = CampoDe<R>("VL_RED_BC", &A::fVL_RED_BC, fNumero(2));
    // This test and the one after the ST columns are opposites, so the column is added exactly
    // once. With true the order is VL_ICMS, VL_RED_BC, VL_BC_ICMS_ST; with false it is VL_ICMS,
    // VL_BC_ICMS_ST, VL_ICMS_ST, VL_RED_BC.
    if (ReducaoAntesST)
        l.Campos.push_back(reducao);
    l.Campos.push_back(CampoDe<R>("VL_BC_ICMS_ST", &A::fVL_BC_ICMS_ST, fNumero(2)));
    l.Campos.push_back(CampoDe<R>("VL_ICMS_ST", &A::fVL_ICMS_ST, fNumero(2)));
    if (!ReducaoAntesST)
        l.Campos.push_back(reducao);
    l.Campos.push_back(CampoDe<R>("COD_OBS", &A::fCOD_OBS, fTexto()));
    return l;
}
// The flag is the only difference between the two lines of columns; swapping it would put the base
// reduction under an ST heading without any error at compile time.
const auto kLayoutC690 = LayoutAnaliticoUtilidade<TRegistroC690>("C690", true);
const auto kLayoutC790 = LayoutAnaliticoUtilidade<TRegistroC790>("C790", false);

using R700 = TRegistroC700;
// The range of order numbers is written as integers of width 9, not as text like the document
// ranges of C300.
const TLayoutRegistro<R700> kLayoutC700{"C700",
                                        {
                                            Campo("COD_MOD", &R700::fCOD_MOD, fTexto(2)),
                                            Campo("SER", &R700::fSER, fTexto(4)),
                                            Campo("NRO_ORD_INI", &R700::fNRO_ORD_INI, fInteiro(9)),
                                            Campo("NRO_ORD_FIN", &R700::fNRO_ORD_FIN, fInteiro(9)),
                                            Campo("DT_DOC_INI", &R700::fDT_DOC_INI, VazioSeZero(fData())),
                                            Campo("DT_DOC_FIN", &R700::fDT_DOC_FIN, VazioSeZero(fData())),
                                            Campo("NOM_MEST", &R700::fNOM_MEST, fTexto()),
                                            Campo("CHV_COD_DIG", &R700::fCHV_COD_DIG, fTexto()),
                                        }};

const TLayoutRegistro<TRegistroC791> kLayoutC791{"C791",
                                                 {
                                                     Campo("UF", &TRegistroC791::fUF, fTexto()),
                                                     Campo("VL_BC_ICMS_ST", &TRegistroC791::fVL_BC_ICMS_ST, fNumero(2)),
                                                     Campo("VL_ICMS_ST", &TRegistroC791::fVL_ICMS_ST, fNumero(2)),
                                                 }};

using R870 = TRegistroC870;
// Carries no amounts, only product, quantity and tax codes; the totals of the day are in C890.
const TLayoutRegistro<R870> kLayoutC870{"C870",
                                        {
                                            Campo("COD_ITEM", &R870::fCOD_ITEM, fTexto()),
                                            Campo("QTD", &R870::fQTD, fNumero(5)),
                                            Campo("UNID", &R870::fUNID, fTexto()),
                                            Campo("CST_ICMS", &R870::fCST_ICMS, fTexto()),
                                            Campo("CFOP", &R870::fCFOP, fTexto()),
                                        }};

// The first %s follows "Registro" with no space, so "C300" gives "O RegistroC300". The second
// takes the profile. ChecaPerfil supplies both in this order.
const char *kSaidaPerfil =
    "O Registro%s, não deve ser gerado em movimentações de saída, no %s, conforme ATO COTEPE 09/08";
// The wording for registers barred in both directions, used by ChecaPerfilMovimento with the same
// two arguments.
const char *kMovimentoPerfil =
    "O Registro%s, não deve ser gerado em movimentações de entrada nem saída, no %s , conforme ATO COTEPE 09/08";

// An object without handlers, referred to when no events are attached. The writers can then read
// ev.On... without testing fEventos each time. Being static, it outlives the references taken to
// it.
const TEventsBloco_C kSemEventos{};

// Fills in register and movement but leaves two %s in the text for Check to replace with the
// profiles. perfilMsg("C120", "saída") yields "O RegistroC120, não deve ser gerado em
// movimentações de saída, no %s e no %s, ...".
std::string perfilMsg(const char *registro, const char *movimento)
{
    return std::string("O Registro") + registro + ", não deve ser gerado em movimentações de " + movimento +
           ", no %s e no %s, conforme ATO COTEPE 09/08";
}

} // namespace

// Goes through the list from the start and compares the whole text, so case and blanks matter. An
// empty list gives false. Printers already written are no longer found, because WriteRegistroC400
// empties the list.
bool TRegistroC400List::LocalizaRegistro(const std::string &pECF_FAB) const
{
    for (const auto &r : *this)
        if (r.fECF_FAB == pECF_FAB)
            return true;
    return false;
}

namespace
{

// The last register of a parent list, or std::runtime_error with the message naming the missing parent.
template <class L>
auto &ultimoOu(const L &Lista, const char *Mensagem)
{
    // Checked here so that a missing ancestor is reported with its own message. Used for the upper
    // levels; the direct parent is looked up by UltimoPai.
    if (Lista.Count() == 0)
        throw std::runtime_error(Mensagem);
    return Lista.Ultimo();
}

} // namespace

// Adds to the C300 created last. Without one, a std::runtime_error is thrown that names C310 and
// C300. C300 records leave the list when written, so their children have to be added before that.
TRegistroC310 &TBloco_C::RegistroC310New()
{
    return UltimoPai<std::runtime_error>(fAbertura->RegistroC300, "C310", "C300").RegistroC310.New(Arena());
}

// A sibling of C310: both look for the last C300, and their order of creation relative to each
// other does not matter.
TRegistroC320 &TBloco_C::RegistroC320New()
{
    return UltimoPai<std::runtime_error>(fAbertura->RegistroC300, "C320", "C300").RegistroC320.New(Arena());
}

TRegistroC321 &TBloco_C::RegistroC321New()
{
    // Walks down one level at a time, always through the last record: last C300, then the last
    // C320 inside it. The text of the first error names the whole chain, as the missing record is
    // the grandparent and not the direct parent.
    const auto &c300 = ultimoOu(fAbertura->RegistroC300, "O registro C321 deve ser filho de um registro C320 filho de "
                                                         "um registro C300, e não existe nenhum C300 pai!");
    return UltimoPai<std::runtime_error>(c300.RegistroC320, "C321", "C320").RegistroC321.New(Arena());
}

TRegistroC330 &TBloco_C::RegistroC330New()
{
    // Three levels have to exist. With a C300 but no C320 the second message is raised; with both
    // but no C321 the exception comes from UltimoPai. Adding a new C320 before the C330 would
    // redirect the search to that one, which has no C321 yet.
    const auto &c300 = ultimoOu(fAbertura->RegistroC300,
                                "O registro C330 deve ser filho de um registro C321 filho de um registro C320 filho de "
                                "um registro C300, e não existe nenhum C300 pai!");
    const auto &c320 = ultimoOu(c300.RegistroC320, "O registro C330 deve ser filho do registro C321 filho de um "
                                                   "registro C320, e não existe nenhum C320 pai!");
    return UltimoPai<std::runtime_error>(c320.RegistroC321, "C330", "C321").RegistroC330.New(Arena());
}

TRegistroC105 &TBloco_C::RegistroC105New()
{
    // The children of C100 throw EZOVaSPEDFiscalException, while those of C300 above throw
    // std::runtime_error. Keep the type of each family, since callers may catch it by type.
    return UltimoPai<EZOVaSPEDFiscalException>(fAbertura->RegistroC100, "C105", "C100").RegistroC105.New(Arena());
}

TRegistroC110 &TBloco_C::RegistroC110New()
{
    // C111 to C116 hang from this record, so it has to exist before any of them.
    return UltimoPai<EZOVaSPEDFiscalException>(fAbertura->RegistroC100, "C110", "C100").RegistroC110.New(Arena());
}

void TBloco_C::WriteRegistroC001()
{
    // The method can be called repeatedly while the file grows. The opening goes out only on the
    // first pass, and the ten lists below are emptied as they are written, so a later pass writes
    // just the records added since.
    if (LinhasEscritas() == 0)
        EscreveAbertura("C001", *fAbertura);
    // Without the "has data" indicator the records stay in the tree unwritten.
    if (fAbertura->fIND_MOV != imComDados)
        return;
    // The calls follow the register codes. Each finishes its whole subtree first, so no C300 line
    // can fall between a C100 and its children.
    WriteRegistroC100();
    WriteRegistroC300(*fAbertura);
    WriteRegistroC350(*fAbertura);
    WriteRegistroC400(*fAbertura);
    WriteRegistroC495(*fAbertura);
    WriteRegistroC500(*fAbertura);
    WriteRegistroC600(*fAbertura);
    WriteRegistroC700(*fAbertura);
    WriteRegistroC800(*fAbertura);
    WriteRegistroC860(*fAbertura);
}

bool TRestituicaoUnitaria::Preenchido() const
{
    // std::monostate means the amount was never set. A variant holding 0 counts as informed.
    auto informado = [](const TVariantSPED &v) { return !std::holds_alternative<std::monostate>(v); };
    // One filled field is enough. Quantity and unit value are plain numbers, for which zero means
    // empty, whereas the variants are judged by whether they were set: a record with only
    // VL_UNIT_ICMS_OP_CONV = 0 is filled and gets a line, one with only QUANT_CONV = 0 is not.
    return !fCOD_MOT_REST_COMPL.empty() || fQUANT_CONV != 0 || !fUNID.empty() || fVL_UNIT_CONV != 0 ||
           informado(fVL_UNIT_ICMS_NA_OPERACAO_CONV) || informado(fVL_UNIT_ICMS_OP_CONV) ||
           informado(fVL_UNIT_ICMS_OP_ESTOQUE_CONV) || informado(fVL_UNIT_ICMS_ST_ESTOQUE_CONV) ||
           informado(fVL_UNIT_FCP_ICMS_ST_ESTOQUE_CONV) || informado(fVL_UNIT_ICMS_ST_CONV_REST) ||
           informado(fVL_UNIT_FCP_ST_CONV_REST) || informado(fVL_UNIT_ICMS_ST_CONV_COMPL) ||
           informado(fVL_UNIT_FCP_ST_CONV_COMPL);
}

void TBloco_C::WriteRegistroC800(TRegistroC001 &C001)
{
    // Coupons are dropped as they are written, which keeps memory low when there are many. Items
    // come before the totals, so a coupon with two items gives C800, C810, C810, C850.
    EscreveEsvaziando(kLayoutC800, C001.RegistroC800, [&](const TRegistroC800 &c800) {
        WriteRegistroC810(c800);
        WriteRegistroC850(c800);
    });
}

void TBloco_C::WriteRegistroC810(const TRegistroC800 &C800)
{
    // The callback puts the C815 directly after its own item and before the next C810.
    EscreveLista(kLayoutC810, C800.RegistroC810, [&](const TRegistroC810 &c810) { WriteRegistroC815(c810); });
}

void TBloco_C::WriteRegistroC815(const TRegistroC810 &C810)
{
    // C815 is a member of the item and not a list, so it exists even when nobody touched it.
    // Without this test each item would get an empty C815 line.
    if (C810.RegistroC815.Preenchido())
        EscreveRegistro(kLayoutC815, C810.RegistroC815);
}

void TBloco_C::WriteRegistroC850(const TRegistroC800 &C800)
{
    EscreveLista(kLayoutC850, C800.RegistroC850);
}

void TBloco_C::WriteRegistroC860(TRegistroC001 &C001)
{
    // Same scheme as C800, one level up: the items of the daily summary with their details, then
    // the totals.
    EscreveEsvaziando(kLayoutC860, C001.RegistroC860, [&](const TRegistroC860 &c860) {
        WriteRegistroC870(c860);
        WriteRegistroC890(c860);
    });
}

void TBloco_C::WriteRegistroC870(const TRegistroC860 &C860)
{
    EscreveLista(kLayoutC870, C860.RegistroC870, [&](const TRegistroC870 &c870) { WriteRegistroC880(c870); });
}

void TBloco_C::WriteRegistroC880(const TRegistroC870 &C870)
{
    // As with C815, the record is part of its parent and is written only when something was filled
    // in.
    if (C870.RegistroC880.Preenchido())
        EscreveRegistro(kLayoutC880, C870.RegistroC880);
}

void TBloco_C::WriteRegistroC890(const TRegistroC860 &C860)
{
    EscreveLista(kLayoutC890, C860.RegistroC890);
}

void TBloco_C::WriteRegistroC500(TRegistroC001 &C001)
{
    // Uses Esvazia directly instead of EscreveEsvaziando because each document has to be checked
    // before its line is written.
    C001.RegistroC500.Esvazia([&](const TRegistroC500 &r) {
        // Model 66 (NF3e) entered the layout with "014"; it uses the classes of electricity.
        const bool nf3e = r.fCOD_MOD == "66" && COD_VER() >= vlVersao113;
        // The upper-case form serves the test of the model, while the messages show the model as
        // it was entered.
        const std::string mod = UpperCase(r.fCOD_MOD);
        // Model 66 passes only through nf3e, which also needs layout "014". The list shown in the
        // message follows the layout, so 66 is offered as valid only where it can be accepted.
        Check(mod == "06" || mod == "28" || mod == "29" || nf3e,
              "Registro C500 : O código do modelo \"%s\" não está na lista de valores válidos \"%s\" !",
              {r.fCOD_MOD, nf3e || COD_VER() >= vlVersao113 ? "[06, 28, 29, 66]" : "[06, 28, 29]"});
        // The class table is chosen by model. A model 66 document is passed as "06", so class "01"
        // is judged as for electricity.
        Check(funChecaCOD_CONS(nf3e ? std::string("06") : r.fCOD_MOD, r.fCOD_CONS),
              "Registro C500 : Se o modelo for 06 (energia elétrica) ou 28 (gás canalizado), os valores válidos são "
              "\"%s\". Se o modelo for 29 (água canalizada), o valor deve constar da Tabela 4.4.2 do Ato COTEPE/ICMS "
              "nº 09, de 18 de abril de 2008. !",
              {"[01, 02, 03, 04, 05, 06, 07, 08]"});
        // Line first, then the children in register order; C591 and C597 are written from within
        // the writers of C590 and C595.
        EscreveRegistro(kLayoutC500, r);
        WriteRegistroC510(r);
        WriteRegistroC590(r);
        WriteRegistroC595(r);
    });
}

void TBloco_C::WriteRegistroC510(const TRegistroC500 &C500)
{
    // The reference is to the attached events or to the empty set, so the calls below need no null
    // test.
    const TEventsBloco_C &ev = fEventos ? *fEventos : kSemEventos;
    // The profile is known only through block 0. Without that block the check is skipped, and an
    // empty list raises nothing in either case.
    if (C500.RegistroC510.Count() > 0 && Bloco_0() && Bloco_0()->Registro0000().fIND_PERFIL == pfPerfilB)
        Check(false,
              "O RegistroC510, não deve ser gerado em movimentações de entrada nem saída, no %s , conforme ATO "
              "COTEPE 09/08",
              {"PerfilB"});
    // The before and after events are called even when the document has no C510, so a handler must
    // not assume that an item follows.
    EscreveEvento(ev.OnBeforeWriteRegistroC510);
    EscreveLista(kLayoutC510, C500.RegistroC510, ev.OnWriteRegistroC510);
    EscreveEvento(ev.OnAfterWriteRegistroC510);
}

void TBloco_C::WriteRegistroC590(const TRegistroC500 &C500)
{
    // Each C590 is followed by its own C591 lines before the next combination of CST, CFOP and
    // rate.
    EscreveLista(kLayoutC590, C500.RegistroC590, [&](const TRegistroC590 &c590) { WriteRegistroC591(c590); });
}

void TBloco_C::WriteRegistroC591(const TRegistroC590 &C590)
{
    EscreveLista(kLayoutC591, C590.RegistroC591);
}

void TBloco_C::WriteRegistroC595(const TRegistroC500 &C500)
{
    // The adjustments in C597 belong to the observation just written, so they have to go out
    // before the next C595.
    EscreveLista(kLayoutC595, C500.RegistroC595, [&](const TRegistroC595 &c595) { WriteRegistroC597(c595); });
}

void TBloco_C::WriteRegistroC597(const TRegistroC595 &C595)
{
    EscreveLista(kLayoutC597, C595.RegistroC597);
}

void TBloco_C::WriteRegistroC100()
{
    // fixo lasts until the end of the method and must come before the context is taken. The same
    // ctx is then used for all documents of the pass, and the writers of C177 and C191 ask
    // ContextoEscrita() within this scope.
    TContextoFixo fixo(*this);
    const TContextoSPED &ctx = ContextoEscrita();
    // A vetoed document is dropped with the written ones.
    fAbertura->RegistroC100.Esvazia([&](TRegistroC100 &r) {
        // The veto holds for one document only: a handler that leaves the flag alone lets the next one through.
        bool abortar = false;
        // Two tests, as the set of checks may be absent and the handler inside it may be
        // unassigned. The record is passed as non-const here, before any check, so what the
        // handler changes is what gets checked and written.
        if (fChecks && fChecks->OnCheckRegistroC100)
            fChecks->OnCheckRegistroC100(r, abortar);
        // Leaves the callback before the line and the children are written, so a vetoed document
        // adds nothing to the line counts.
        if (abortar)
            return;
        // An NF-e needs its access key unless the number was voided. A key made of blanks counts
        // as missing. A cancelled NF-e is not exempt, only sdDoctoNumInutilizada is. Other models
        // are not tested here.
        if (std::string_view(r.fCOD_MOD) == "55" && r.fCOD_SIT != sdDoctoNumInutilizada && TrimView(r.fCHV_NFE).empty())
            Check(false,
                  "(C-C100) Nota: %s\r\n         Série: %s\r\n         Emitida no dia: %s\r\n         Modelo: "
                  "%s\r\n         ChaveNF: %s\r\n",
                  {r.fNUM_DOC, r.fSER, DateToStr(r.fDT_DOC), r.fCOD_MOD, r.fCHV_NFE});
        // These four fields have no blanking condition in the layout, so they are reset in the
        // record: a zero date is written as empty, and tfNenhum and tpNenhum give an empty code.
        // Changing the record does no harm, as it is dropped after writing.
        if (semValores(r))
        {
            r.fDT_DOC = TDateTime();
            r.fDT_E_S = TDateTime();
            r.fIND_FRT = tfNenhum;
            r.fIND_PGTO = tpNenhum;
        }
        // Has to come after the reset, as it formats the fields at this moment. kSemEscrita takes
        // the place of a write event, which this register does not have.
        EscreveRegistro(kLayoutC100, r, kSemEscrita, ctx);
        // Called for documents without values too; what is written then depends only on the child
        // lists.
        WriteFilhosC100(r);
    });
}

template <class L>
void TBloco_C::ChecaPerfil(const L &Lista, TZOVaIndPerfil Perfil, const char *Registro, const char *Texto)
{
    // Only a non-empty list is tested, so an unused register never raises the message. Without
    // block 0 the profile is unknown and the check is skipped. The method just checks; writing is
    // left to the caller.
    if (Lista.Count() > 0 && Bloco_0() && Bloco_0()->Registro0000().fIND_PERFIL == Perfil)
        Check(false, kSaidaPerfil, {Registro, Texto});
}

template <class L>
void TBloco_C::ChecaPerfilMovimento(const L &Lista, TZOVaIndPerfil Perfil, const char *Registro, const char *Texto)
{
    // The same test as in ChecaPerfil; only the message differs, naming both inbound and outbound
    // movement.
    if (Lista.Count() > 0 && Bloco_0() && Bloco_0()->Registro0000().fIND_PERFIL == Perfil)
        Check(false, kMovimentoPerfil, {Registro, Texto});
}

void TBloco_C::WriteRegistroC300(TRegistroC001 &C001)
{
    // Has to run before the list is written: EscreveEsvaziando empties it, and a check on the
    // count afterwards would find nothing.
    ChecaPerfil(C001.RegistroC300, pfPerfilA, "C300", "PerfilA");
    // The cancelled numbers come first, then the totals by CST, CFOP and rate with their items.
    EscreveEsvaziando(kLayoutC300, C001.RegistroC300, [&](const TRegistroC300 &c300) {
        WriteRegistroC310(c300);
        WriteRegistroC320(c300);
    });
}

void TBloco_C::WriteRegistroC310(const TRegistroC300 &C300)
{
    // Checked again at each level, so the message names the exact register that does not fit the
    // profile. It runs once per C300 that has cancelled numbers.
    ChecaPerfil(C300.RegistroC310, pfPerfilA, "C310", "PerfilA");
    EscreveLista(kLayoutC310, C300.RegistroC310);
}

void TBloco_C::WriteRegistroC320(const TRegistroC300 &C300)
{
    ChecaPerfil(C300.RegistroC320, pfPerfilA, "C320", "PerfilA");
    // The chain goes on through the callbacks: C320, then its C321, then their C330, each complete
    // before the next record of the upper level.
    EscreveLista(kLayoutC320, C300.RegistroC320, [&](const TRegistroC320 &c320) { WriteRegistroC321(c320); });
}

void TBloco_C::WriteRegistroC321(const TRegistroC320 &C320)
{
    ChecaPerfil(C320.RegistroC321, pfPerfilA, "C321", "PerfilA");
    EscreveLista(kLayoutC321, C320.RegistroC321, [&](const TRegistroC321 &c321) { WriteRegistroC330(c321); });
}

void TBloco_C::WriteRegistroC330(const TRegistroC321 &C321)
{
    // The last level, with no profile check of its own; its parents C300, C320 and C321 have been
    // checked by then.
    EscreveLista(kLayoutC330, C321.RegistroC330);
}

void TBloco_C::WriteRegistroC350(TRegistroC001 &C001)
{
    // The opposite profile to C300: invoice by invoice belongs to profile A, so profile B is the
    // one reported here.
    ChecaPerfil(C001.RegistroC350, pfPerfilB, "C350", "PerfilB");
    // Items before totals: C370 with its C380, then C390.
    EscreveEsvaziando(kLayoutC350, C001.RegistroC350, [&](const TRegistroC350 &c350) {
        WriteRegistroC370(c350);
        WriteRegistroC390(c350);
    });
}

void TBloco_C::WriteRegistroC370(const TRegistroC350 &C350)
{
    ChecaPerfil(C350.RegistroC370, pfPerfilB, "C370", "PerfilB");
    // The restitution details of an item follow the item itself, as C380 has no item number to
    // point back with.
    EscreveLista(kLayoutC370, C350.RegistroC370, [&](const TRegistroC370 &c370) { WriteRegistroC380(c370); });
}

void TBloco_C::WriteRegistroC380(const TRegistroC370 &C370)
{
    EscreveLista(kLayoutC380, C370.RegistroC380);
}

void TBloco_C::WriteRegistroC390(const TRegistroC350 &C350)
{
    ChecaPerfil(C350.RegistroC390, pfPerfilB, "C390", "PerfilB");
    EscreveLista(kLayoutC390, C350.RegistroC390);
}

void TBloco_C::WriteRegistroC495(TRegistroC001 &C001)
{
    // Bahia moved the monthly summary of its printers to C425 in 2014; the check runs on every pass.
    Check(!(DT_INI() >= EncodeDate(2014, 1, 1) && UF() == "BA"),
          "A partir de 01/01/2014, os contribuintes situados na Bahia obrigados a este registro devem apresentar o "
          "registro C425.");
    // No callback is passed, as this register has no children.
    EscreveEsvaziando(kLayoutC495, C001.RegistroC495);
}

void TBloco_C::WriteRegistroC600(TRegistroC001 &C001)
{
    // Run before the list is emptied, like the check of C300, but with the message for both
    // directions.
    ChecaPerfilMovimento(C001.RegistroC600, pfPerfilA, "C600", "PerfilA");
    // Cancelled numbers, items and totals of one summary are written together before the next
    // summary starts.
    EscreveEsvaziando(kLayoutC600, C001.RegistroC600, [&](const TRegistroC600 &c600) {
        WriteRegistroC601(c600);
        WriteRegistroC610(c600);
        WriteRegistroC690(c600);
    });
}

void TBloco_C::WriteRegistroC601(const TRegistroC600 &C600)
{
    ChecaPerfilMovimento(C600.RegistroC601, pfPerfilA, "C601", "PerfilA");
    EscreveLista(kLayoutC601, C600.RegistroC601);
}

void TBloco_C::WriteRegistroC610(const TRegistroC600 &C600)
{
    // Examines the items of this C600 only, so a summary without items passes even under profile
    // A.
    ChecaPerfilMovimento(C600.RegistroC610, pfPerfilA, "C610", "PerfilA");
    EscreveLista(kLayoutC610, C600.RegistroC610);
}

void TBloco_C::WriteRegistroC690(const TRegistroC600 &C600)
{
    ChecaPerfilMovimento(C600.RegistroC690, pfPerfilA, "C690", "PerfilA");
    EscreveLista(kLayoutC690, C600.RegistroC690);
}

void TBloco_C::WriteRegistroC700(TRegistroC001 &C001)
{
    // The only child kind is C790, which in turn writes its C791 lines per state.
    EscreveEsvaziando(kLayoutC700, C001.RegistroC700, [&](const TRegistroC700 &c700) { WriteRegistroC790(c700); });
}

void TBloco_C::WriteRegistroC790(const TRegistroC700 &C700)
{
    EscreveLista(kLayoutC790, C700.RegistroC790, [&](const TRegistroC790 &c790) { WriteRegistroC791(c790); });
}

void TBloco_C::WriteRegistroC791(const TRegistroC790 &C790)
{
    EscreveLista(kLayoutC791, C790.RegistroC791);
}

void TBloco_C::WriteRegistroC400(TRegistroC001 &C001)
{
    // Each printer is released after its days have been written, so all of its C405 records must
    // be complete before the pass.
    EscreveEsvaziando(kLayoutC400, C001.RegistroC400, [&](const TRegistroC400 &c400) { WriteRegistroC405(c400); });
}

void TBloco_C::WriteRegistroC405(const TRegistroC400 &C400)
{
    // The order within one day is fixed here: taxes, totalisers with their items, coupons with
    // theirs, then the totals by CST and CFOP. The C405 list itself is not emptied; it goes away
    // with its printer.
    EscreveLista(kLayoutC405, C400.RegistroC405, [&](const TRegistroC405 &c405) {
        WriteRegistroC410(c405);
        WriteRegistroC420(c405);
        WriteRegistroC460(c405);
        WriteRegistroC490(c405);
    });
}

void TBloco_C::WriteRegistroC410(const TRegistroC405 &C405)
{
    EscreveLista(kLayoutC410, C405.RegistroC410);
}

void TBloco_C::WriteRegistroC420(const TRegistroC405 &C405)
{
    // The C425 items are tied to a totaliser only by following it directly.
    EscreveLista(kLayoutC420, C405.RegistroC420, [&](const TRegistroC420 &c420) { WriteRegistroC425(c420); });
}

void TBloco_C::WriteRegistroC425(const TRegistroC420 &C420)
{
    if (C420.RegistroC425.Count() > 0 && Bloco_0() && Bloco_0()->Registro0000().fIND_PERFIL == pfPerfilA)
        Check(false, "O RegistroC425, não é obrigatório no %s.", {"PerfilA"});
    // An explicit loop instead of EscreveLista, because each item is checked before its own line
    // is written.
    for (const auto &c425 : C420.RegistroC425)
    {
        // Here a missing block 0 makes the check fail, in contrast to the profile checks, which
        // are skipped in that case. Block 0 therefore has to be attached, with the products in
        // 0200, before block C is written.
        Check(Bloco_0() && Bloco_0()->Registro0001().Registro0200.LocalizaRegistro(c425.fCOD_ITEM),
              "(C-C425) ITENS: O código do item \"%s\" não existe no registro 0200!", {c425.fCOD_ITEM});
        EscreveRegistro(kLayoutC425, c425);
        // Called by hand after the line, which is what the callback does in the writers that use
        // EscreveLista.
        WriteRegistroC430(c425);
    }
}

void TBloco_C::WriteRegistroC430(const TRegistroC425 &C425)
{
    EscreveLista(kLayoutC430, C425.RegistroC430);
}

void TBloco_C::WriteRegistroC460(const TRegistroC405 &C405)
{
    // Taken once per day and used for all its coupons, so the handlers are read from the same
    // object throughout the list.
    const TEventsBloco_C &ev = fEventos ? *fEventos : kSemEventos;
    ChecaPerfil(C405.RegistroC460, pfPerfilB, "C460", "PerfilB");
    // Passes both a child writer and a write event. The two are separate arguments: the first adds
    // the lines below the coupon, the second is the handler supplied from outside.
    EscreveLista(
        kLayoutC460, C405.RegistroC460,
        [&](const TRegistroC460 &c460) {
            WriteRegistroC470(c460);
            WriteRegistroC465(c460);
        },
        ev.OnWriteRegistroC460);
}

void TBloco_C::WriteRegistroC465(const TRegistroC460 &C460)
{
    const TEventsBloco_C &ev = fEventos ? *fEventos : kSemEventos;
    ChecaPerfil(C460.RegistroC465, pfPerfilB, "C465", "PerfilB");
    // Runs once per coupon, as C465 is written from the callback of C460, even when the coupon has
    // no C465.
    EscreveEvento(ev.OnBeforeWriteRegistroC465);
    EscreveLista(kLayoutC465, C460.RegistroC465, ev.OnWriteRegistroC465);
    EscreveEvento(ev.OnAfterWriteRegistroC465);
}

void TBloco_C::WriteRegistroC470(const TRegistroC460 &C460)
{
    const TEventsBloco_C &ev = fEventos ? *fEventos : kSemEventos;
    ChecaPerfil(C460.RegistroC470, pfPerfilB, "C470", "PerfilB");
    EscreveEvento(ev.OnBeforeWriteRegistroC470);
    // Child writer first and event second, as for C460. C465 has no children and passes its event
    // directly.
    EscreveLista(
        kLayoutC470, C460.RegistroC470, [&](const TRegistroC470 &c470) { WriteRegistroC480(c470); },
        ev.OnWriteRegistroC470);
    EscreveEvento(ev.OnAfterWriteRegistroC470);
}

void TBloco_C::WriteRegistroC480(const TRegistroC470 &C470)
{
    // An empty list writes nothing; there is no profile check here because the parent C470 has
    // already had one.
    EscreveLista(kLayoutC480, C470.RegistroC480);
}

void TBloco_C::WriteRegistroC490(const TRegistroC405 &C405)
{
    // The totals of the day close the group of a C405, after the last coupon and its items.
    EscreveLista(kLayoutC490, C405.RegistroC490);
}

void TBloco_C::WriteFilhosC100(const TRegistroC100 &C100)
{
    const TEventsBloco_C &ev = fEventos ? *fEventos : kSemEventos;
    // The order of the statements in this method is the order of the lines in the file, so a new
    // child register has to be inserted at its place and not at the end.
    EscreveLista(kLayoutC101, C100.RegistroC101);
    // Written in a loop so that the state can be checked record by record, directly before its
    // line.
    for (const auto &r : C100.RegistroC105)
    {
        Check(funChecaUF(r.fUF), "(C-C105) UF DESTINO: A UF \"%s\" informada é inválida!", {r.fUF});
        EscreveRegistro(kLayoutC105, r);
    }
    // C111 to C116 belong to the C110 just written. The events around C111 therefore run once per
    // C110, not once per document, and not at all for a document without C110.
    EscreveLista(kLayoutC110, C100.RegistroC110, [&](const TRegistroC110 &c110) {
        EscreveEvento(ev.OnBeforeWriteRegistroC111);
        EscreveLista(kLayoutC111, c110.RegistroC111, ev.OnWriteRegistroC111);
        EscreveEvento(ev.OnAfterWriteRegistroC111);
        EscreveLista(kLayoutC112, c110.RegistroC112);
        EscreveLista(kLayoutC113, c110.RegistroC113);
        EscreveLista(kLayoutC114, c110.RegistroC114);
        EscreveLista(kLayoutC115, c110.RegistroC115);
        EscreveLista(kLayoutC116, c110.RegistroC116);
    });
    // Import data makes sense only for inbound documents. The test needs at least one C120, so
    // ordinary outbound documents pass. Block 0 plays no part: the rule depends on the direction
    // alone, and both profiles are named.
    if (C100.RegistroC120.Count() > 0 && C100.fIND_OPER == tpSaidaPrestacao)
        Check(false, perfilMsg("C120", "saída"), {"PerfilA", "PerfilB"});
    // Called for each document, with or without C120 lines, since no count is tested here.
    EscreveEvento(ev.OnBeforeWriteRegistroC120);
    EscreveLista(kLayoutC120, C100.RegistroC120, ev.OnWriteRegistroC120);
    EscreveEvento(ev.OnAfterWriteRegistroC120);
    // The reverse of the C120 rule: this register is reported on inbound documents, as C160 and
    // C165 are further down.
    if (C100.RegistroC130.Count() > 0 && C100.fIND_OPER == tpEntradaAquisicao)
        Check(false, perfilMsg("C130", "entrada"), {"PerfilA", "PerfilB"});
    EscreveLista(kLayoutC130, C100.RegistroC130);
    // The instalments are written in the callback, so each C141 follows its own C140.
    EscreveLista(kLayoutC140, C100.RegistroC140,
                 [&](const TRegistroC140 &c140) { EscreveLista(kLayoutC141, c140.RegistroC141); });
    if (C100.RegistroC160.Count() > 0 && C100.fIND_OPER == tpEntradaAquisicao)
        Check(false, perfilMsg("C160", "entrada"), {"PerfilA", "PerfilB"});
    EscreveLista(kLayoutC160, C100.RegistroC160);
    if (C100.RegistroC165.Count() > 0 && C100.fIND_OPER == tpEntradaAquisicao)
        Check(false, perfilMsg("C165", "entrada"), {"PerfilA", "PerfilB"});
    EscreveLista(kLayoutC165, C100.RegistroC165);
    // Items come after the header registers and before the totals, since C190 sums up what the
    // C170 lines show in detail.
    WriteRegistroC170(C100);
    WriteRegistroC185(C100);
    WriteRegistroC190(C100);
    WriteRegistroC195(C100);
}

void TBloco_C::WriteRegistroC185(const TRegistroC100 &C100)
{
    EscreveLista(kLayoutC185, C100.RegistroC185);
}

void TBloco_C::WriteRegistroC190(const TRegistroC100 &C100)
{
    // The fund amounts of C191 must follow the C190 they belong to; whether they are written is
    // decided in the callee.
    EscreveLista(kLayoutC190, C100.RegistroC190, [&](const TRegistroC190 &c190) { WriteRegistroC191(c190); });
}

void TBloco_C::WriteRegistroC191(const TRegistroC190 &C190)
{
    // Tests the version in the context fixed by WriteRegistroC100. In an older layout the records
    // are left out without a message, so a caller may fill them for any version.
    if (ContextoEscrita().CodVer >= vlVersao112)
        EscreveLista(kLayoutC191, C190.RegistroC191);
}

void TBloco_C::WriteRegistroC195(const TRegistroC100 &C100)
{
    // Each observation is followed by its adjustments, as C197 has no field that names the C195 it
    // belongs to.
    EscreveLista(kLayoutC195, C100.RegistroC195, [&](const TRegistroC195 &c195) { WriteRegistroC197(c195); });
}

void TBloco_C::WriteRegistroC197(const TRegistroC195 &C195)
{
    EscreveLista(kLayoutC197, C195.RegistroC197);
}

void TBloco_C::WriteRegistroC170(const TRegistroC100 &C100)
{
    const TEventsBloco_C &ev = fEventos ? *fEventos : kSemEventos;
    // The events before and after surround the whole item list of one document and run once per
    // C100, even if there are no items.
    EscreveEvento(ev.OnBeforeWriteRegistroC170);
    // WriteFilhosC170 is the child writer, so everything that belongs to an item is written before
    // the next item.
    EscreveLista(
        kLayoutC170, C100.RegistroC170, [&](const TRegistroC170 &c170) { WriteFilhosC170(c170); },
        ev.OnWriteRegistroC170);
    EscreveEvento(ev.OnAfterWriteRegistroC170);
}

void TBloco_C::WriteFilhosC170(const TRegistroC170 &C170)
{
    // The calls follow the register codes. Most of these registers apply to special goods, such as
    // fuels, medicines, weapons or vehicles, so for an ordinary item the lists are empty and no
    // line is added.
    WriteRegistroC171(C170);
    WriteRegistroC172(C170);
    WriteRegistroC173(C170);
    WriteRegistroC174(C170);
    WriteRegistroC175(C170);
    WriteRegistroC176(C170);
    WriteRegistroC177(C170);
    WriteRegistroC178(C170);
    WriteRegistroC179(C170);
    WriteRegistroC180(C170);
}

void TBloco_C::WriteRegistroC171(const TRegistroC170 &C170)
{
    EscreveLista(kLayoutC171, C170.RegistroC171);
}

void TBloco_C::WriteRegistroC172(const TRegistroC170 &C170)
{
    EscreveLista(kLayoutC172, C170.RegistroC172);
}

void TBloco_C::WriteRegistroC173(const TRegistroC170 &C170)
{
    // A medicine item can have several lots, one line each, with quantities of their own.
    EscreveLista(kLayoutC173, C170.RegistroC173);
}

void TBloco_C::WriteRegistroC174(const TRegistroC170 &C170)
{
    EscreveLista(kLayoutC174, C170.RegistroC174);
}

void TBloco_C::WriteRegistroC175(const TRegistroC170 &C170)
{
    EscreveLista(kLayoutC175, C170.RegistroC175);
}

void TBloco_C::WriteRegistroC176(const TRegistroC170 &C170)
{
    // Written in any period; it is the layout that decides how many columns the line gets.
    EscreveLista(kLayoutC176, C170.RegistroC176);
}

void TBloco_C::WriteRegistroC177(const TRegistroC170 &C170)
{
    // C177 is a register of Pernambuco only.
    if (std::string_view(ContextoEscrita().UF) == "PE")
        EscreveLista(kLayoutC177, C170.RegistroC177);
}

void TBloco_C::WriteRegistroC178(const TRegistroC170 &C170)
{
    EscreveLista(kLayoutC178, C170.RegistroC178);
}

void TBloco_C::WriteRegistroC179(const TRegistroC170 &C170)
{
    // Has no condition on state, version or profile: whatever is in the list is written.
    EscreveLista(kLayoutC179, C170.RegistroC179);
}

void TBloco_C::WriteRegistroC180(const TRegistroC170 &C170)
{
    // The check does not replace the write below, which follows it. Like the other profile checks
    // it needs block 0 and at least one record.
    if (C170.RegistroC180.Count() > 0 && Bloco_0() && Bloco_0()->Registro0000().fIND_PERFIL == pfPerfilA)
        Check(false, "O RegistroC180, não deve ser gerado em movimentações de saída, no %s, conforme ATO COTEPE 09/08",
              {"PerfilA"});
    EscreveLista(kLayoutC180, C170.RegistroC180);
}

void TBloco_C::WriteRegistroC990()
{
    // Call it after the last WriteRegistroC001, as lines added later would not be in the total.
    EscreveEncerramento("C990");
    // Read after the closing line, which is thereby included. With C001, two C100 and two C190
    // written, the count is 5 before C990 and the field becomes 6.
    fEncerramento->fQTD_LIN_C = LinhasEscritas();
}

} // namespace efd_icms
