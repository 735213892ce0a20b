// ZOVaEPCBloco_C.h - EFD-Contribuições block C: goods documents per establishment, written in passes.
//
// A pass writes what was filled since the last one: the establishments not yet written (C010 with their
// groups) and the documents added meanwhile to the last establishment written. Group lists under C010 are
// emptied once written, so a document reaches the file exactly once.
#pragma once

#include <functional>

#include "fiscal/sped/efd-contribuicoes/ZOVaEPCBloco.h"

namespace ZOVaEPC
{

// Complementary text tied to one document. RegistroC110New hangs it on the last C100, so the
// document has to be created first.
struct TRegistroC110
{
    std::string fCOD_INF, fTXT_COMPL;
};
using TRegistroC110List = TRegistroList<TRegistroC110>;

using TRegistroC111 = TRegistroProcesso;
using TRegistroC111List = TRegistroList<TRegistroC111>;

// Import details of a C100 document. The PIS and COFINS amounts are entered here by the caller;
// nothing in the type ties them to the totals of the C100 or to its C170 items.
struct TRegistroC120
{
    TZOVaDoctoImporta fCOD_DOC_IMP = diImportacao;
    std::string fNUM_DOC__IMP;
    Currency fPIS_IMP, fCOFINS_IMP;
    std::string fNUM_ACDRAW;
};
using TRegistroC120List = TRegistroList<TRegistroC120>;

// One item line of a C100. It carries ICMS, IPI, PIS and COFINS side by side, unlike the
// consolidated registers, which split PIS and COFINS into two lists.
struct TRegistroC170
{
    std::string fNUM_ITEM, fCOD_ITEM, fDESCR_COMPL;
    TVariantSPED fQTD;
    std::string fUNID;
    Currency fVL_ITEM, fVL_DESC;
    TZOVaIndMovFisica fIND_MOV = mfSim;
    // The starting codes do not agree on one kind of operation: ICMS starts as none, while IPI
    // starts as an entry with credit recovery and PIS as taxed at the normal rate. An item of a
    // sale therefore needs its IPI code set explicitly.
    TZOVaCstIcms fCST_ICMS = sticmsNenhum;
    std::string fCFOP, fCOD_NAT;
    Currency fVL_BC_ICMS, fALIQ_ICMS, fVL_ICMS, fVL_BC_ICMS_ST, fALIQ_ST, fVL_ICMS_ST;
    TZOVaApuracaoIPI fIND_APUR = iaMensal;
    TZOVaCstIpi fCST_IPI = stipiEntradaRecuperacaoCredito;
    std::string fCOD_ENQ;
    Currency fVL_BC_IPI, fALIQ_IPI, fVL_IPI;
    TZOVaCstPis fCST_PIS = stpisValorAliquotaNormal;
    // Two ways to reach the tax share these fields: value base with a percentage, or quantity with
    // an amount per unit. A base of 1000.00 at 1.65 percent goes with a tax of 16.50; 200 units at
    // 0.50 go with 100.00. Nothing here multiplies, so the caller supplies the tax as well.
    TVariantSPED fVL_BC_PIS, fALIQ_PIS_PERC, fQUANT_BC_PIS, fALIQ_PIS_R, fVL_PIS;
    TZOVaCstCofins fCST_COFINS = stcofinsValorAliquotaNormal;
    TVariantSPED fVL_BC_COFINS, fALIQ_COFINS_PERC, fQUANT_BC_COFINS, fALIQ_COFINS_R, fVL_COFINS;
    std::string fCOD_CTA;
};
using TRegistroC170List = TRegistroList<TRegistroC170>;

// Document amounts grouped by CFOP and tax codes, with no item code, where C170 goes item by item.
// Both lists hang from the same C100 and nothing in the types stops a caller from filling both.
struct TRegistroC175
{
    std::string fCFOP;
    TVariantSPED fVL_OPR, fVL_DESC;
    TZOVaCstPis fCST_PIS = stpisValorAliquotaNormal;
    TVariantSPED fVL_BC_PIS, fALIQ_PIS, fQUANT_BC_PIS, fALIQ_PIS_QUANT, fVL_PIS;
    TZOVaCstCofins fCST_COFINS = stcofinsValorAliquotaNormal;
    TVariantSPED fVL_BC_COFINS, fALIQ_COFINS, fQUANT_BC_COFINS, fALIQ_COFINS_QUANT, fVL_COFINS;
    std::string fCOD_CTA, fINFO_COMPL;
};
using TRegistroC175List = TRegistroList<TRegistroC175>;

// One document with its detail lists. The totals are plain fields: adding a C170 item does not
// change fVL_DOC, fVL_PIS or fVL_COFINS, so the caller has to keep header and items consistent.
struct TRegistroC100
{
    // A new document starts as an inbound one, issued by the establishment itself, regular and
    // paid at sight. A forgotten assignment cannot be told from a deliberate choice, so a sale
    // must at least change this field.
    TZOVaIndTipoOper fIND_OPER = tpEntradaAquisicao;
    TZOVaEmitente fIND_EMIT = edEmissaoPropria;
    std::string fCOD_PART, fCOD_MOD;
    TZOVaCodSit fCOD_SIT = sdfRegular;
    std::string fSER, fNUM_DOC, fCHV_NFE;
    TDateTime fDT_DOC, fDT_E_S;
    Currency fVL_DOC;
    TZOVaIndPgto fIND_PGTO = tpVista;
    Currency fVL_DESC, fVL_ABAT_NT, fVL_MERC;
    TZOVaIndFrt fIND_FRT = tfPorContaEmitente;
    Currency fVL_FRT, fVL_SEG, fVL_OUT_DA, fVL_BC_ICMS, fVL_ICMS, fVL_BC_ICMS_ST, fVL_ICMS_ST, fVL_IPI, fVL_PIS,
        fVL_COFINS, fVL_PIS_ST, fVL_COFINS_ST;
    TRegistroC110List RegistroC110;
    // TRegistroC111 is an alias of TRegistroProcesso, and so are the process registers of the
    // other groups. The compiler sees one type for them, so a process put into the wrong group's
    // list compiles without complaint.
    TRegistroC111List RegistroC111;
    TRegistroC120List RegistroC120;
    TRegistroC170List RegistroC170;
    TRegistroC175List RegistroC175;
};
using TRegistroC100List = TRegistroList<TRegistroC100>;

// Process references of block C (C111, C489, C499, C890): the number and its origin.
using TRegistroC489 = TRegistroC111;
using TRegistroC489List = TRegistroList<TRegistroC489>;
using TRegistroC499 = TRegistroC111;
using TRegistroC499List = TRegistroList<TRegistroC499>;
using TRegistroC890 = TRegistroC111;
using TRegistroC890List = TRegistroList<TRegistroC890>;

// Consolidations of electronic notes: sales per item (C180) and acquisitions per item (C190).
struct TRegistroC181
{
    TZOVaCstPis fCST_PIS = stpisValorAliquotaNormal;
    std::string fCFOP;
    Currency fVL_ITEM;
    TVariantSPED fVL_DESC, fVL_BC_PIS, fALIQ_PIS, fQUANT_BC_PIS, fALIQ_PIS_QUANT, fVL_PIS;
    std::string fCOD_CTA;
};
using TRegistroC181List = TRegistroList<TRegistroC181>;
// COFINS counterpart of C181. The two lists are filled separately and nothing pairs their lines,
// so a sale reported for both taxes needs one call to RegistroC181New and one to RegistroC185New.
struct TRegistroC185
{
    TZOVaCstCofins fCST_COFINS = stcofinsValorAliquotaNormal;
    std::string fCFOP;
    Currency fVL_ITEM;
    TVariantSPED fVL_DESC, fVL_BC_COFINS, fALIQ_COFINS, fQUANT_BC_COFINS, fALIQ_COFINS_QUANT, fVL_COFINS;
    std::string fCOD_CTA;
};
using TRegistroC185List = TRegistroList<TRegistroC185>;
using TRegistroC188 = TRegistroC111;
using TRegistroC188List = TRegistroList<TRegistroC188>;

// Sales of one item over a period, from fDT_DOC_INI to fDT_DOC_FIN. fVL_TOT_ITEM is entered by the
// caller and is not summed from the fVL_ITEM values of the C181 or C185 lines, which could each
// add up to it.
struct TRegistroC180
{
    std::string fCOD_MOD;
    TDateTime fDT_DOC_INI, fDT_DOC_FIN;
    std::string fCOD_ITEM, fCOD_NCM, fEX_IPI;
    Currency fVL_TOT_ITEM;
    TRegistroC181List RegistroC181;
    TRegistroC185List RegistroC185;
    TRegistroC188List RegistroC188;
};
using TRegistroC180List = TRegistroList<TRegistroC180>;

struct TRegistroC191
{
    // Acquisitions are broken down by supplier as well, which the sales lines in C181 and C185 are
    // not. Two suppliers of the same item with the same tax code therefore take two lines.
    std::string fCNPJ_CPF_PART;
    TZOVaCstPis fCST_PIS = stpisValorAliquotaNormal;
    // An int here but a string in C181, C185 and C170, so copying a code between them needs a
    // conversion. Zero is the value of a CFOP that was not set.
    int fCFOP = 0;
    Currency fVL_ITEM;
    TVariantSPED fVL_DESC, fVL_BC_PIS, fALIQ_PIS, fQUANT_BC_PIS, fALIQ_PIS_QUANT, fVL_PIS;
    std::string fCOD_CTA;
};
using TRegistroC191List = TRegistroList<TRegistroC191>;
struct TRegistroC195
{
    std::string fCNPJ_CPF_PART;
    TZOVaCstCofins fCST_COFINS = stcofinsValorAliquotaNormal;
    int fCFOP = 0;
    Currency fVL_ITEM;
    TVariantSPED fVL_DESC, fVL_BC_COFINS, fALIQ_COFINS, fQUANT_BC_COFINS, fALIQ_COFINS_QUANT;
    // Currency, although the matching tax in C191 is a TVariantSPED. Code that treats both lists
    // alike has to allow for the two types.
    Currency fVL_COFINS;
    std::string fCOD_CTA;
};
using TRegistroC195List = TRegistroList<TRegistroC195>;
using TRegistroC198 = TRegistroC111;
using TRegistroC198List = TRegistroList<TRegistroC198>;

// Import details at the level of a consolidated acquisition. They match those of C120, but the
// amounts have other field names (fVL_PIS_IMP against fPIS_IMP), so one routine cannot fill both
// types unchanged.
struct TRegistroC199
{
    TZOVaDoctoImporta fCOD_DOC_IMP = diImportacao;
    std::string fNUM_DOC__IMP;
    Currency fVL_PIS_IMP, fVL_COFINS_IMP;
    std::string fNUM_ACDRAW;
};
using TRegistroC199List = TRegistroList<TRegistroC199>;

// Acquisitions of one item over a period, the counterpart of C180 with one more list for imports.
// Its details are reached through the last C190, so finish one item before starting the next.
struct TRegistroC190
{
    std::string fCOD_MOD;
    TDateTime fDT_REF_INI, fDT_REF_FIN;
    std::string fCOD_ITEM, fCOD_NCM, fEX_IPI;
    Currency fVL_TOT_ITEM;
    TRegistroC191List RegistroC191;
    TRegistroC195List RegistroC195;
    TRegistroC198List RegistroC198;
    TRegistroC199List RegistroC199;
};
using TRegistroC190List = TRegistroList<TRegistroC190>;

// Consumer sales notes, model 02, consolidated (C380) with their PIS and COFINS per item.
struct TRegistroC381
{
    TZOVaCstPis fCST_PIS = stpisValorAliquotaNormal;
    std::string fCOD_ITEM;
    Currency fVL_ITEM;
    TVariantSPED fVL_BC_PIS, fALIQ_PIS, fQUANT_BC_PIS, fALIQ_PIS_QUANT, fVL_PIS;
    std::string fCOD_CTA;
};
using TRegistroC381List = TRegistroList<TRegistroC381>;
struct TRegistroC385
{
    TZOVaCstCofins fCST_COFINS = stcofinsValorAliquotaNormal;
    std::string fCOD_ITEM;
    Currency fVL_ITEM;
    TVariantSPED fVL_BC_COFINS, fALIQ_COFINS, fQUANT_BC_COFINS, fALIQ_COFINS_QUANT, fVL_COFINS;
    std::string fCOD_CTA;
};
using TRegistroC385List = TRegistroList<TRegistroC385>;

// A range of notes reported as one record. Notes 101 to 150 become fNUM_DOC_INI 101 and
// fNUM_DOC_FIN 150, and the cancelled amount is kept apart in fVL_DOC_CANC. Neither the order of
// the numbers nor the amounts are checked here.
struct TRegistroC380
{
    std::string fCOD_MOD;
    TDateTime fDT_DOC_INI, fDT_DOC_FIN;
    int fNUM_DOC_INI = 0, fNUM_DOC_FIN = 0;
    Currency fVL_DOC, fVL_DOC_CANC;
    TRegistroC381List RegistroC381;
    TRegistroC385List RegistroC385;
};
using TRegistroC380List = TRegistroList<TRegistroC380>;

// Acquisitions with credit right (C395) and their items.
struct TRegistroC396
{
    std::string fCOD_ITEM;
    Currency fVL_ITEM, fVL_DESC;
    // Starts as empty, so an item that gives a credit needs its nature set by the caller. The CST
    // next to it starts as taxed at the normal rate, which says nothing about the credit.
    TZOVaNatBcCred fNAT_BC_CRED = bccVazio;
    TZOVaCstPis fCST_PIS = stpisValorAliquotaNormal;
    // Currency for base, rate and tax, with no pair for quantity and rate per unit. An item taxed
    // per unit has no place for its quantity here, unlike in C170 or C381.
    Currency fVL_BC_PIS, fALIQ_PIS, fVL_PIS;
    TZOVaCstCofins fCST_COFINS = stcofinsValorAliquotaNormal;
    Currency fVL_BC_COFINS, fALIQ_COFINS, fVL_COFINS;
    std::string fCOD_CTA;
};
using TRegistroC396List = TRegistroList<TRegistroC396>;

struct TRegistroC395
{
    std::string fCOD_MOD, fCOD_PART, fSER, fSUB_SER, fNUM_DOC;
    TDateTime fDT_DOC;
    Currency fVL_DOC;
    TRegistroC396List RegistroC396;
};
using TRegistroC395List = TRegistroList<TRegistroC395>;

// Energy, water, gas and communication: acquisitions (C500) and consolidated sales (C600).
struct TRegistroC501
{
    TZOVaCstPis fCST_PIS = stpisValorAliquotaNormal;
    Currency fVL_ITEM;
    // Present because C500 records acquisitions, where the base of the credit has to be
    // classified. C601 and C605, on the sales side, have no such field.
    TZOVaNatBcCred fNAT_BC_CRED = bccVazio;
    Currency fVL_BC_PIS, fALIQ_PIS, fVL_PIS;
    std::string fCOD_CTA;
};
using TRegistroC501List = TRegistroList<TRegistroC501>;
struct TRegistroC505
{
    TZOVaCstCofins fCST_COFINS = stcofinsValorAliquotaNormal;
    Currency fVL_ITEM;
    TZOVaNatBcCred fNAT_BC_CRED = bccVazio;
    Currency fVL_BC_COFINS, fALIQ_COFINS, fVL_COFINS;
    std::string fCOD_CTA;
};
using TRegistroC505List = TRegistroList<TRegistroC505>;
using TRegistroC509 = TRegistroC111;
using TRegistroC509List = TRegistroList<TRegistroC509>;

// One bill for energy, water, gas or communication, with PIS in C501 and COFINS in C505. The
// fVL_PIS and fVL_COFINS totals of the bill are separate inputs, not sums of those lines.
struct TRegistroC500
{
    std::string fCOD_PART, fCOD_MOD;
    TZOVaCodSit fCOD_SIT = sdfRegular;
    std::string fSER;
    // Both numbers are int, whereas C100 and C395 keep the document number as a string. Leading
    // zeros are lost, so 000123 is held as 123, and a number above the range of int does not fit.
    int fSUB = 0, fNUM_DOC = 0;
    TDateTime fDT_DOC, fDT_ENT;
    Currency fVL_DOC, fVL_ICMS;
    std::string fCOD_INF;
    Currency fVL_PIS, fVL_COFINS;
    std::string fCHV_DOCe;
    TRegistroC501List RegistroC501;
    TRegistroC505List RegistroC505;
    TRegistroC509List RegistroC509;
};
using TRegistroC500List = TRegistroList<TRegistroC500>;

struct TRegistroC601
{
    TZOVaCstPis fCST_PIS = stpisValorAliquotaNormal;
    Currency fVL_ITEM, fVL_BC_PIS, fALIQ_PIS, fVL_PIS;
    std::string fCOD_CTA;
};
using TRegistroC601List = TRegistroList<TRegistroC601>;
struct TRegistroC605
{
    TZOVaCstCofins fCST_COFINS = stcofinsValorAliquotaNormal;
    Currency fVL_ITEM, fVL_BC_COFINS, fALIQ_COFINS, fVL_COFINS;
    std::string fCOD_CTA;
};
using TRegistroC605List = TRegistroList<TRegistroC605>;
using TRegistroC609 = TRegistroC111;
using TRegistroC609List = TRegistroList<TRegistroC609>;

// Sales consolidated by municipality, series and consumer class rather than per customer. No
// participant code is held, in contrast to C500.
struct TRegistroC600
{
    std::string fCOD_MOD;
    int fCOD_MUN = 0;
    std::string fSER;
    int fSUB = 0, fCOD_CONS = 0, fQTD_CONS = 0, fQTD_CANC = 0;
    TDateTime fDT_DOC;
    Currency fVL_DOC, fVL_DESC;
    int fCONS = 0;
    Currency fVL_FORN, fVL_SERV_NT, fVL_TERC, fVL_DA, fVL_BC_ICMS, fVL_ICMS, fVL_BC_ICMS_ST, fVL_ICMS_ST, fVL_PIS,
        fVL_COFINS;
    TRegistroC601List RegistroC601;
    TRegistroC605List RegistroC605;
    TRegistroC609List RegistroC609;
};
using TRegistroC600List = TRegistroList<TRegistroC600>;

// PIS and COFINS detail of fiscal-printer sales (C481, C485 per reduction; C491, C495 per period).
struct TRegistroC481
{
    TZOVaCstPis fCST_PIS = stpisValorAliquotaNormal;
    Currency fVL_ITEM;
    // These five values are the ones the write handler can blank. Its flags come in the same order
    // as these fields: base, rate, base quantity, rate per unit, tax.
    TVariantSPED fVL_BC_PIS, fALIQ_PIS, fQUANT_BC_PIS, fALIQ_PIS_QUANT, fVL_PIS;
    std::string fCOD_ITEM, fCOD_CTA;
};
using TRegistroC481List = TRegistroList<TRegistroC481>;

struct TRegistroC485
{
    TZOVaCstCofins fCST_COFINS = stcofinsValorAliquotaNormal;
    Currency fVL_ITEM;
    TVariantSPED fVL_BC_COFINS, fALIQ_COFINS, fQUANT_BC_COFINS, fALIQ_COFINS_QUANT, fVL_COFINS;
    std::string fCOD_ITEM, fCOD_CTA;
};
using TRegistroC485List = TRegistroList<TRegistroC485>;

// Same tax fields as C481, but with a CFOP and hung from the period record C490 instead of from a
// single daily reduction. The two have separate handlers, so a rule for blanking values must be
// assigned for each one.
struct TRegistroC491
{
    std::string fCOD_ITEM;
    TZOVaCstPis fCST_PIS = stpisValorAliquotaNormal;
    int fCFOP = 0;
    Currency fVL_ITEM;
    TVariantSPED fVL_BC_PIS, fALIQ_PIS, fQUANT_BC_PIS, fALIQ_PIS_QUANT, fVL_PIS;
    std::string fCOD_CTA;
};
using TRegistroC491List = TRegistroList<TRegistroC491>;

struct TRegistroC495
{
    std::string fCOD_ITEM;
    TZOVaCstCofins fCST_COFINS = stcofinsValorAliquotaNormal;
    int fCFOP = 0;
    Currency fVL_ITEM;
    TVariantSPED fVL_BC_COFINS, fALIQ_COFINS, fQUANT_BC_COFINS, fALIQ_COFINS_QUANT, fVL_COFINS;
    std::string fCOD_CTA;
};
using TRegistroC495List = TRegistroList<TRegistroC495>;

// One daily reduction of a fiscal printer, the middle level of three: C400 holds the equipment,
// C405 the day, and C481 and C485 the tax lines.
struct TRegistroC405
{
    TDateTime fDT_DOC;
    int fCRO = 0, fCRZ = 0, fNUM_COO_FIN = 0;
    Currency fGT_FIN, fVL_BRT;
    TRegistroC481List RegistroC481;
    TRegistroC485List RegistroC485;
};
using TRegistroC405List = TRegistroList<TRegistroC405>;

struct TRegistroC400
{
    std::string fCOD_MOD, fECF_MOD, fECF_FAB;
    int fECF_CX = 0;
    TRegistroC405List RegistroC405;
    // Processes hang from the equipment, not from a daily reduction. RegistroC489New therefore
    // needs a C400 but no C405.
    TRegistroC489List RegistroC489;
};
using TRegistroC400List = TRegistroList<TRegistroC400>;

// Printer sales summed over a period, with no equipment identified. It is a direct child of C010
// beside C400, so the two groups are filled independently.
struct TRegistroC490
{
    TDateTime fDT_DOC_INI, fDT_DOC_FIN;
    std::string fCOD_MOD;
    TRegistroC491List RegistroC491;
    TRegistroC495List RegistroC495;
    TRegistroC499List RegistroC499;
};
using TRegistroC490List = TRegistroList<TRegistroC490>;

// SAT coupons consolidated per equipment and day (from the periods of May 2015).
struct TRegistroC870
{
    std::string fCOD_ITEM, fCFOP;
    TVariantSPED fVL_ITEM, fVL_DESC;
    TZOVaCstPis fCST_PIS = stpisValorAliquotaNormal;
    TVariantSPED fVL_BC_PIS, fALIQ_PIS, fVL_PIS;
    TZOVaCstCofins fCST_COFINS = stcofinsValorAliquotaNormal;
    TVariantSPED fVL_BC_COFINS, fALIQ_COFINS, fVL_COFINS;
    std::string fCOD_CTA;
};
using TRegistroC870List = TRegistroList<TRegistroC870>;

// Coupon amounts taxed by quantity and rate per unit. C870 holds the same kind of line taxed by
// value and percentage and also has a discount, which this type lacks. Choosing the list is how
// the caller chooses the method of calculation.
struct TRegistroC880
{
    std::string fCOD_ITEM, fCFOP;
    TVariantSPED fVL_ITEM;
    TZOVaCstPis fCST_PIS = stpisValorAliquotaNormal;
    TVariantSPED fQUANT_BC_PIS, fALIQ_PIS_QUANT, fVL_PIS;
    TZOVaCstCofins fCST_COFINS = stcofinsValorAliquotaNormal;
    TVariantSPED fQUANT_BC_COFINS, fALIQ_COFINS_QUANT, fVL_COFINS;
    std::string fCOD_CTA;
};
using TRegistroC880List = TRegistroList<TRegistroC880>;

struct TRegistroC860
{
    std::string fCOD_MOD;
    // 64 bits wide, so serial numbers above 2147483647 still fit. C800 keeps the same field as a
    // string, and moving a value between the two needs a conversion.
    int64_t fNR_SAT = 0;
    TDateTime fDT_DOC;
    // First and last coupon of the day for one piece of equipment. Individual coupons are not
    // listed, so gaps inside the range are not visible in this record.
    int fDOC_INI = 0, fDOC_FIM = 0;
    TRegistroC870List RegistroC870;
    TRegistroC880List RegistroC880;
    TRegistroC890List RegistroC890;
};
using TRegistroC860List = TRegistroList<TRegistroC860>;

// Before a C481, C485, C491 or C495 line: the handler decides which of the five values are left empty when
// zero (base, rate, base quantity, rate per unit, tax). The flags keep their values along one list.
using TWriteRegistroC481Event =
    std::function<void(const TRegistroC481 &AC481, bool &ANullVL_BC_PIS, bool &ANullALIQ_PIS, bool &ANullQUANT_BC_PIS,
                       bool &ANullALIQ_PIS_QUANT, bool &ANullVL_PIS)>;
using TWriteRegistroC485Event =
    std::function<void(const TRegistroC485 &AC485, bool &ANullVL_BC_COFINS, bool &ANullALIQ_COFINS,
                       bool &ANullQUANT_BC_COFINS, bool &ANullALIQ_COFINS_QUANT, bool &ANullVL_COFINS)>;
using TWriteRegistroC491Event =
    std::function<void(const TRegistroC491 &AC491, bool &ANullVL_BC_PIS, bool &ANullALIQ_PIS, bool &ANullQUANT_BC_PIS,
                       bool &ANullALIQ_PIS_QUANT, bool &ANullVL_PIS)>;
using TWriteRegistroC495Event =
    std::function<void(const TRegistroC495 &AC495, bool &ANullVL_BC_COFINS, bool &ANullALIQ_COFINS,
                       bool &ANullQUANT_BC_COFINS, bool &ANullALIQ_COFINS_QUANT, bool &ANullVL_COFINS)>;

// SAT coupons one by one, with their details by rate (C810), by unit (C820) and processes (C830): held for the
// caller, but this writer does not produce the C800 group (the equipment's daily C860 carries the coupons).
struct TRegistroC810
{
    std::string fCFOP;
    Currency fVL_ITEM;
    std::string fCOD_ITEM;
    TZOVaCstPis fCST_PIS = stpisValorAliquotaNormal;
    TVariantSPED fVL_BC_PIS, fALIQ_PIS, fVL_PIS;
    TZOVaCstCofins fCST_COFINS = stcofinsValorAliquotaNormal;
    TVariantSPED fVL_BC_COFINS, fALIQ_COFINS, fVL_COFINS;
    std::string fCOD_CTA;
};
using TRegistroC810List = TRegistroList<TRegistroC810>;

// Per-unit counterpart of C810: quantity and rate per unit take the place of base and percentage.
// The split follows that of C870 and C880.
struct TRegistroC820
{
    std::string fCFOP;
    Currency fVL_ITEM;
    std::string fCOD_ITEM;
    TZOVaCstPis fCST_PIS = stpisValorAliquotaNormal;
    TVariantSPED fQUANT_BC_PIS, fALIQ_PIS_QUANT, fVL_PIS;
    TZOVaCstCofins fCST_COFINS = stcofinsValorAliquotaNormal;
    TVariantSPED fQUANT_BC_COFINS, fALIQ_COFINS_QUANT, fVL_COFINS;
    std::string fCOD_CTA;
};
using TRegistroC820List = TRegistroList<TRegistroC820>;

using TRegistroC830 = TRegistroProcesso;
using TRegistroC830List = TRegistroList<TRegistroC830>;

// One coupon with its own key, number and customer. A caller that wants the amounts in the file
// has to enter them in C860 too, since nothing here carries them from one group to the other.
struct TRegistroC800
{
    std::string fCOD_MOD;
    TZOVaCodSit fCOD_SIT = sdfRegular;
    int fNUM_CFE = 0;
    TDateTime fDT_DOC;
    TVariantSPED fVL_CFE, fVL_PIS, fVL_COFINS;
    std::string fCNPJ_CPF, fNR_SAT, fCHV_CFE;
    TVariantSPED fVL_DESC, fVL_MERC, fVL_OUT_DA, fVL_ICMS, fVL_PIS_ST, fVL_COFINS_ST;
    TRegistroC810List RegistroC810;
    TRegistroC820List RegistroC820;
    TRegistroC830List RegistroC830;
};
using TRegistroC800List = TRegistroList<TRegistroC800>;

// Root of what one establishment reports. The lists below it are independent of each other, and an
// empty one simply has nothing to report. Fill the consolidated groups before the pass that writes
// this record.
struct TRegistroC010
{
    std::string fCNPJ;
    // The default declares bookkeeping by consolidated registers. An establishment that reports
    // its notes one by one in C100 and C170 needs this set to the other value.
    TZOVaIndEscrituracao fIND_ESCRI = IndEscriConsolidado;
    TRegistroC100List RegistroC100;
    TRegistroC180List RegistroC180;
    TRegistroC190List RegistroC190;
    TRegistroC380List RegistroC380;
    TRegistroC395List RegistroC395;
    TRegistroC400List RegistroC400;
    TRegistroC490List RegistroC490;
    TRegistroC500List RegistroC500;
    TRegistroC600List RegistroC600;
    TRegistroC800List RegistroC800;
    TRegistroC860List RegistroC860;
};
using TRegistroC010List = TRegistroList<TRegistroC010>;

struct TRegistroC001 : TOpenBlocos
{
    TRegistroC010List RegistroC010;
};

struct TRegistroC990
{
    // RegistroC990() fills this by position with braces. A field added before it would receive the
    // line count instead.
    int fQTD_LIN_C = 0;
};

class TBloco_C : public TZOVaEPCBloco
{
public:
    // The base constructor could not do this: while it runs, a virtual call does not reach the
    // override in this class. Without the call here, fRegistroC001 would stay null and the first
    // access to the opening record would dereference it.
    TBloco_C() : TZOVaEPCBloco("C") { CriaRegistros(); }

    // Gives the base class the same object that RegistroC001() returns, seen as a TOpenBlocos, so
    // a change made through either one is visible through both.
    TOpenBlocos &Abertura() override { return *fRegistroC001; }
    TRegistroC001 &RegistroC001() const { return *fRegistroC001; }

    // Creates nothing, unlike the other New methods: the constructor has already made the single
    // opening record. Two calls return the same object, with the values set so far.
    TRegistroC001 &RegistroC001New() { return *fRegistroC001; }
    // Makes the new establishment the target of the calls that follow. After creating A and then
    // B, RegistroC100New adds to B, and these methods offer no way back to A.
    TRegistroC010 &RegistroC010New() { return fRegistroC001->RegistroC010.New(Arena()); }
    // Needs an establishment but not a fresh one after a pass: the last C010 stays in place, and
    // the next pass picks up the documents added to it.
    TRegistroC100 &RegistroC100New() { return UltimoC010().RegistroC100.New(Arena()); }
    TRegistroC110 &RegistroC110New() { return UltimoC100().RegistroC110.New(Arena()); }
    TRegistroC111 &RegistroC111New() { return UltimoC100().RegistroC111.New(Arena()); }
    TRegistroC120 &RegistroC120New() { return UltimoC100().RegistroC120.New(Arena()); }
    // Belongs to the last C100. A pass empties the list of documents, so the first detail after a
    // pass needs a new C100 before it. For the same reason, do not keep references to documents or
    // details across a pass.
    TRegistroC170 &RegistroC170New() { return UltimoC100().RegistroC170.New(Arena()); }
    TRegistroC175 &RegistroC175New() { return UltimoC100().RegistroC175.New(Arena()); }
    TRegistroC180 &RegistroC180New() { return UltimoC010().RegistroC180.New(Arena()); }
    TRegistroC181 &RegistroC181New() { return UltimoC010().RegistroC180.Ultimo().RegistroC181.New(Arena()); }
    TRegistroC185 &RegistroC185New() { return UltimoC010().RegistroC180.Ultimo().RegistroC185.New(Arena()); }
    TRegistroC188 &RegistroC188New() { return UltimoC010().RegistroC180.Ultimo().RegistroC188.New(Arena()); }
    TRegistroC190 &RegistroC190New() { return UltimoC010().RegistroC190.New(Arena()); }
    TRegistroC191 &RegistroC191New() { return UltimoC010().RegistroC190.Ultimo().RegistroC191.New(Arena()); }
    TRegistroC195 &RegistroC195New() { return UltimoC010().RegistroC190.Ultimo().RegistroC195.New(Arena()); }
    TRegistroC198 &RegistroC198New() { return UltimoC010().RegistroC190.Ultimo().RegistroC198.New(Arena()); }
    TRegistroC199 &RegistroC199New() { return UltimoC010().RegistroC190.Ultimo().RegistroC199.New(Arena()); }
    TRegistroC380 &RegistroC380New() { return UltimoC010().RegistroC380.New(Arena()); }
    TRegistroC381 &RegistroC381New() { return UltimoC010().RegistroC380.Ultimo().RegistroC381.New(Arena()); }
    TRegistroC385 &RegistroC385New() { return UltimoC010().RegistroC380.Ultimo().RegistroC385.New(Arena()); }
    TRegistroC395 &RegistroC395New() { return UltimoC010().RegistroC395.New(Arena()); }
    TRegistroC396 &RegistroC396New() { return UltimoC010().RegistroC395.Ultimo().RegistroC396.New(Arena()); }
    TRegistroC500 &RegistroC500New() { return UltimoC010().RegistroC500.New(Arena()); }
    TRegistroC501 &RegistroC501New() { return UltimoC010().RegistroC500.Ultimo().RegistroC501.New(Arena()); }
    TRegistroC505 &RegistroC505New() { return UltimoC010().RegistroC500.Ultimo().RegistroC505.New(Arena()); }
    TRegistroC509 &RegistroC509New() { return UltimoC010().RegistroC500.Ultimo().RegistroC509.New(Arena()); }
    TRegistroC600 &RegistroC600New() { return UltimoC010().RegistroC600.New(Arena()); }
    TRegistroC601 &RegistroC601New() { return UltimoC010().RegistroC600.Ultimo().RegistroC601.New(Arena()); }
    TRegistroC605 &RegistroC605New() { return UltimoC010().RegistroC600.Ultimo().RegistroC605.New(Arena()); }
    TRegistroC609 &RegistroC609New() { return UltimoC010().RegistroC600.Ultimo().RegistroC609.New(Arena()); }
    TRegistroC400 &RegistroC400New() { return UltimoC010().RegistroC400.New(Arena()); }
    TRegistroC405 &RegistroC405New() { return UltimoC010().RegistroC400.Ultimo().RegistroC405.New(Arena()); }
    // Goes to the last reduction of the last printer. With printer P holding days 1 and 2, the
    // line lands on day 2. After a new C400, a C405 has to follow before the next C481 or C485.
    TRegistroC481 &RegistroC481New() { return UltimoC405().RegistroC481.New(Arena()); }
    TRegistroC485 &RegistroC485New() { return UltimoC405().RegistroC485.New(Arena()); }
    TRegistroC489 &RegistroC489New() { return UltimoC010().RegistroC400.Ultimo().RegistroC489.New(Arena()); }
    TRegistroC490 &RegistroC490New() { return UltimoC010().RegistroC490.New(Arena()); }
    TRegistroC491 &RegistroC491New() { return UltimoC010().RegistroC490.Ultimo().RegistroC491.New(Arena()); }
    TRegistroC495 &RegistroC495New() { return UltimoC010().RegistroC490.Ultimo().RegistroC495.New(Arena()); }
    TRegistroC499 &RegistroC499New() { return UltimoC010().RegistroC490.Ultimo().RegistroC499.New(Arena()); }
    TRegistroC800 &RegistroC800New() { return UltimoC010().RegistroC800.New(Arena()); }
    TRegistroC810 &RegistroC810New() { return UltimoC010().RegistroC800.Ultimo().RegistroC810.New(Arena()); }
    TRegistroC820 &RegistroC820New() { return UltimoC010().RegistroC800.Ultimo().RegistroC820.New(Arena()); }
    TRegistroC830 &RegistroC830New() { return UltimoC010().RegistroC800.Ultimo().RegistroC830.New(Arena()); }
    TRegistroC860 &RegistroC860New() { return UltimoC010().RegistroC860.New(Arena()); }
    TRegistroC870 &RegistroC870New() { return UltimoC010().RegistroC860.Ultimo().RegistroC870.New(Arena()); }
    TRegistroC880 &RegistroC880New() { return UltimoC010().RegistroC860.Ultimo().RegistroC880.New(Arena()); }
    TRegistroC890 &RegistroC890New() { return UltimoC010().RegistroC860.Ultimo().RegistroC890.New(Arena()); }

    // Assign the handlers before the pass that should use them, as lines already written are not
    // revisited. The record arrives as const, so a handler can change the flags but not the
    // amounts. An empty std::function throws std::bad_function_call when called, so code that
    // invokes these has to test them first.
    TWriteRegistroC481Event OnBeforeWriteRegistroC481;
    TWriteRegistroC485Event OnBeforeWriteRegistroC485;
    TWriteRegistroC491Event OnBeforeWriteRegistroC491;
    TWriteRegistroC495Event OnBeforeWriteRegistroC495;

    // One write pass; the component calls it once per pass and WriteRegistroC990 to close.
    void WriteRegistroC001() { WriteAbertura(); }
    // Call it after the last pass, because the closing total cannot include lines written later.
    void WriteRegistroC990() { WriteEncerramento(); }
    // QTD_LIN_C of C990: the lines of the block written so far.
    int QTD_LIN_C() const { return QTD_LIN(); }
    // The closing register as it stands: its count is the lines of the block written so far.
    TRegistroC990 RegistroC990() const { return {QTD_LIN()}; }

    // Counts by register code, not by the size of a list. A record just created with New is not
    // included until a pass writes it, and the lists could not give the figure afterwards because
    // they are emptied. The code is a plain string, so a misspelt one would still compile.
    int RegistroC010Count() const { return RegistroCount("C010"); }
    int RegistroC100Count() const { return RegistroCount("C100"); }
    int RegistroC170Count() const { return RegistroCount("C170"); }
    int RegistroC175Count() const { return RegistroCount("C175"); }

    // The lines written of each register.
    int RegistroC110Count() const { return RegistroCount("C110"); }
    int RegistroC111Count() const { return RegistroCount("C111"); }
    int RegistroC120Count() const { return RegistroCount("C120"); }
    int RegistroC180Count() const { return RegistroCount("C180"); }
    int RegistroC181Count() const { return RegistroCount("C181"); }
    int RegistroC185Count() const { return RegistroCount("C185"); }
    int RegistroC188Count() const { return RegistroCount("C188"); }
    int RegistroC190Count() const { return RegistroCount("C190"); }
    int RegistroC191Count() const { return RegistroCount("C191"); }
    int RegistroC195Count() const { return RegistroCount("C195"); }
    int RegistroC198Count() const { return RegistroCount("C198"); }
    int RegistroC199Count() const { return RegistroCount("C199"); }
    int RegistroC380Count() const { return RegistroCount("C380"); }
    int RegistroC381Count() const { return RegistroCount("C381"); }
    int RegistroC385Count() const { return RegistroCount("C385"); }
    int RegistroC395Count() const { return RegistroCount("C395"); }
    int RegistroC396Count() const { return RegistroCount("C396"); }
    int RegistroC400Count() const { return RegistroCount("C400"); }
    int RegistroC405Count() const { return RegistroCount("C405"); }
    int RegistroC481Count() const { return RegistroCount("C481"); }
    int RegistroC485Count() const { return RegistroCount("C485"); }
    int RegistroC489Count() const { return RegistroCount("C489"); }
    int RegistroC490Count() const { return RegistroCount("C490"); }
    int RegistroC491Count() const { return RegistroCount("C491"); }
    int RegistroC495Count() const { return RegistroCount("C495"); }
    int RegistroC499Count() const { return RegistroCount("C499"); }
    int RegistroC500Count() const { return RegistroCount("C500"); }
    int RegistroC501Count() const { return RegistroCount("C501"); }
    int RegistroC505Count() const { return RegistroCount("C505"); }
    int RegistroC509Count() const { return RegistroCount("C509"); }
    int RegistroC600Count() const { return RegistroCount("C600"); }
    int RegistroC601Count() const { return RegistroCount("C601"); }
    int RegistroC605Count() const { return RegistroCount("C605"); }
    int RegistroC609Count() const { return RegistroCount("C609"); }
    // For this group the count of lines and the coupons held in memory are different things. To
    // know how many coupons the caller has added, look at the RegistroC800 list of the
    // establishment.
    int RegistroC800Count() const { return RegistroCount("C800"); }
    int RegistroC810Count() const { return RegistroCount("C810"); }
    int RegistroC820Count() const { return RegistroCount("C820"); }
    int RegistroC830Count() const { return RegistroCount("C830"); }
    int RegistroC860Count() const { return RegistroCount("C860"); }
    int RegistroC870Count() const { return RegistroCount("C870"); }
    int RegistroC880Count() const { return RegistroCount("C880"); }
    int RegistroC890Count() const { return RegistroCount("C890"); }

protected:
    // Supplies the part of a pass that is specific to block C; the opening and closing are left to
    // the base class through WriteAbertura and WriteEncerramento.
    void WriteRegistros() override;

private:
    // Replaces the whole tree, and assigning the new pointer destroys the previous opening record.
    // References obtained earlier from Abertura or RegistroC001 are then dangling.
    void CriaRegistros() override { fRegistroC001 = std::make_unique<TRegistroC001>(); }
    // Common starting point of the New methods below C010. It is const yet returns a modifiable
    // record, because a const unique_ptr does not make the object it points to const.
    TRegistroC010 &UltimoC010() const { return fRegistroC001->RegistroC010.Ultimo(); }
    TRegistroC100 &UltimoC100() const { return UltimoC010().RegistroC100.Ultimo(); }
    // Walks three lists, so an establishment, a printer and a reduction must all exist, created in
    // that order.
    TRegistroC405 &UltimoC405() const { return UltimoC010().RegistroC400.Ultimo().RegistroC405.Ultimo(); }
    // One list of C481, C485, C491 or C495 through the handler of its kind.
    template <class R, class H>
    void WriteDetalheECF(const TRegistroList<R> &Lista, const H &Evento);
    // The establishments added since the last pass, or the documents added to the last one written.
    void WriteRegistroC010();
    // Takes the establishment as non-const because its group lists are emptied after writing.
    // Without that, the next pass would write the same groups again and count their lines twice.
    void WriteGrupos(TRegistroC010 &Estabelecimento);
    void WriteRegistroC100(TRegistroC100 &Documento);

    // Sole owner of the opening record and, because it is a unique_ptr, the reason a TBloco_C
    // cannot be copied. It is set in the constructor body, and the accessors dereference it
    // without a test.
    std::unique_ptr<TRegistroC001> fRegistroC001;
};

} // namespace ZOVaEPC
