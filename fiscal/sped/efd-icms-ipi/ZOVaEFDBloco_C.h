// ZOVaEFDBloco_C.h - block C of the EFD ICMS/IPI file: goods documents (C100 and its children), consumer
// invoices (C300, C350), fiscal printers (C400, C495), utility invoices (C500, C600, C700) and coupons (C800).
//
// The block is written in passes: each pass writes what was filled since the last one and frees it, so a
// long period never holds more than one batch of documents in memory.
#pragma once

#include <functional>
#include <string>

#include "fiscal/sped/efd-icms-ipi/ZOVaEFDRegistrosComuns.h"

namespace efd_icms
{

// Takes its fields from TPartilhaICMSUF and adds none. It is still a type of its own, so a list of
// C101 cannot be confused with a list of another register built on the same base; a field added to
// the base shows up here as well.
struct TRegistroC101 : TPartilhaICMSUF
{};
// fOPER starts as fuels and lubricants, a real category and not a blank. A caller with another
// kind of operation has to set it, as nothing in the struct tells a chosen value from the default.
struct TRegistroC105
{
    TZOVaIndOperST fOPER = toCombustiveisLubrificantes;
    std::string fUF;
};
struct TRegistroC111
{
    std::string fNUM_PROC;
    TZOVaOrigemProcesso fIND_PROC = opSefaz;
};
struct TRegistroC112
{
    TZOVaDoctoArrecada fCOD_DA = daEstadualArrecadacao;
    std::string fUF, fNUM_DA, fCOD_AUT;
    Currency fVL_DA;
    TDateTime fDT_VCTO, fDT_PGTO;
};
// Points at another tax document that the note refers to. Both indicators start at real values
// (acquisition, own issue), so a reference to a note issued by a third party needs fIND_EMIT set;
// fCHV_DOCe is the electronic key and is separate from the number, series and model fields.
struct TRegistroC113
{
    TZOVaIndOper fIND_OPER = tpEntradaAquisicao;
    TZOVaIndEmit fIND_EMIT = edEmissaoPropria;
    std::string fCOD_PART, fCOD_MOD, fSER, fSUB, fNUM_DOC;
    TDateTime fDT_DOC;
    std::string fCHV_DOCe;
};
struct TRegistroC114
{
    std::string fCOD_MOD, fECF_FAB, fECF_CX, fNUM_DOC;
    TDateTime fDT_DOC;
};
struct TRegistroC115
{
    TZOVaTipoTransporte fIND_CARGA = ttRodoviario;
    std::string fCNPJ_COL, fIE_COL, fCPF_COL, fCOD_MUN_COL, fCNPJ_ENTG, fIE_ENTG, fCPF_ENTG, fCOD_MUN_ENTG;
};
struct TRegistroC116
{
    std::string fCOD_MOD, fNR_SAT, fCHV_CFE, fNUM_CFE;
    TDateTime fDT_DOC;
};
// Complementary information of the note and the parent of the six reference registers C111 to
// C116. They hang from this text and not from C100 directly, so a reference can exist only once a
// C110 has been added.
struct TRegistroC110
{
    std::string fCOD_INF, fTXT_COMPL;
    TRegistroSPEDList<TRegistroC111> RegistroC111;
    TRegistroSPEDList<TRegistroC112> RegistroC112;
    TRegistroSPEDList<TRegistroC113> RegistroC113;
    TRegistroSPEDList<TRegistroC114> RegistroC114;
    TRegistroSPEDList<TRegistroC115> RegistroC115;
    TRegistroSPEDList<TRegistroC116> RegistroC116;
};
struct TRegistroC120
{
    TZOVaDoctoImporta fCOD_DOC_IMP = diImportacao;
    std::string fNUM_DOC__IMP;
    Currency fPIS_IMP, fCOFINS_IMP;
    std::string fNUM_ACDRAW;
};
// Holds the withholdings of the document as a whole. The service tax of a single item goes in
// C172, under its C170.
struct TRegistroC130
{
    Currency fVL_SERV_NT, fVL_BC_ISSQN, fVL_ISSQN, fVL_BC_IRRF, fVL_IRRF, fVL_BC_PREV, fVL_PREV;
};
struct TRegistroC141
{
    std::string fNUM_PARC;
    TDateTime fDT_VCTO;
    Currency fVL_PARC;
};
// The bill of the document, with its instalments in C141. fQTD_PARC is not derived from the list:
// a bill in three instalments needs fQTD_PARC set to 3 and three calls of RegistroC141New, and
// nothing here keeps the two in step.
struct TRegistroC140
{
    TZOVaIndEmit fIND_EMIT = edEmissaoPropria;
    TZOVaTipoTitulo fIND_TIT = tcDuplicata;
    std::string fDESC_TIT, fNUM_TIT;
    int fQTD_PARC = 0;
    Currency fVL_TIT;
    TRegistroSPEDList<TRegistroC141> RegistroC141;
};
struct TRegistroC160
{
    std::string fCOD_PART, fVEIC_ID;
    int fQTD_VOL = 0;
    Currency fPESO_BRT, fPESO_LIQ;
    std::string fUF_ID;
};
// Like C160 it carries carrier, vehicle, volumes and weights, but adds the authorization, pass,
// time, temperature and driver. fHORA and fTEMPER are strings, so the caller supplies them already
// in the form the layout wants.
struct TRegistroC165
{
    std::string fCOD_PART, fVEIC_ID, fCOD_AUT, fNR_PASSE, fHORA, fTEMPER;
    int fQTD_VOL = 0;
    Currency fPESO_BRT, fPESO_LIQ;
    std::string fNOM_MOT, fCPF, fUF_ID;
};

struct TRegistroC171
{
    std::string fNUM_TANQUE;
    double fQTDE = 0;
};
struct TRegistroC172
{
    Currency fVL_BC_ISSQN, fALIQ_ISSQN, fVL_ISSQN;
};
// Both indicators begin at real categories, a base taken from the suggested table price and a
// similar product. Medicines of other kinds must set fIND_MED and fTP_PROD, since an untouched
// field looks the same as a deliberate choice.
struct TRegistroC173
{
    std::string fLOTE_MED;
    double fQTD_ITEM = 0;
    TDateTime fDT_FAB, fDT_VAL;
    TZOVaTipoBaseMedicamento fIND_MED = bmCalcTabeladoSugerido;
    TZOVaTipoProduto fTP_PROD = tpSimilar;
    Currency fVL_TAB_MAX;
};
struct TRegistroC174
{
    TZOVaTipoArmaFogo fIND_ARM = tafPermitido;
    std::string fNUM_ARM, fDESCR_COMPL;
};
struct TRegistroC175
{
    TZOVaIndVeicOper fIND_VEIC_OPER = tovVendaPConcess;
    std::string fCNPJ, fUF, fCHASSI_VEIC;
};
// Mixes two number types on purpose to be kept in mind when filling it: the quantity and the first
// unit values are doubles, while the remaining unit values, rates and refunds are Currency and
// hold four decimals. A value such as 0.123456 keeps its last two digits only in the double
// fields.
struct TRegistroC176
{
    std::string fCOD_MOD_ULT_E, fNUM_DOC_ULT_E, fSER_ULT_E;
    TDateTime fDT_ULT_E;
    std::string fCOD_PART_ULT_E;
    double fQUANT_ULT_E = 0, fVL_UNIT_ULT_E = 0, fVL_UNIT_BC_ST = 0;
    std::string fCHAVE_NFE_ULT_E, fNUM_ITEM_ULT_E;
    Currency fVL_UNIT_BC_ICMS_ULT_E, fALIQ_ICMS_ULT_E, fVL_UNIT_LIMITE_BC_ICMS_ULT_E, fVL_UNIT_ICMS_ULT_E,
        fALIQ_ST_ULT_E, fVL_UNIT_RES;
    std::string fCOD_RESP_RET;
    TZOVaMotivoRessarcimento fCOD_MOT_RES = tmrVendaOutraUF;
    std::string fCHAVE_NFE_RET, fCOD_PART_NFE_RET, fSER_NFE_RET, fNUM_NFE_RET, fITEM_NFE_RET, fCOD_DA, fNUM_DA;
    Currency fVL_UNIT_RES_FCP_ST;
};
struct TRegistroC177
{
    std::string fCOD_SELO_IPI;
    Currency fQT_SELO_IPI;
    std::string fCOD_INF_ITEM;
};
struct TRegistroC178
{
    std::string fCL_ENQ;
    Currency fVL_UNID;
    double fQUANT_PAD = 0;
};
struct TRegistroC179
{
    Currency fBC_ST_ORIG_DEST, fICMS_ST_REP, fICMS_ST_COMPL, fBC_RET, fICMS_RET;
};
// The unit values of C180, C185 and the restitution registers carry six decimals: doubles, as a Currency
// holds four.
struct TRegistroC180
{
    std::string fCOD_RESP_RET;
    double fQUANT_CONV = 0;
    std::string fUNID;
    double fVL_UNIT_CONV = 0, fVL_UNIT_ICMS_OP_CONV = 0, fVL_UNIT_BC_ICMS_ST_CONV = 0, fVL_UNIT_ICMS_ST_CONV = 0,
           fVL_UNIT_FCP_ST_CONV = 0;
    std::string fCOD_DA, fNUM_DA;
};
// Repeats the fields of TRestituicaoItemCFOP and adds the item number and code, but does not
// derive from it. A change to the shared restitution fields therefore has to be made here too. It
// belongs to C100, not to C170, so fNUM_ITEM is what ties it to its item: the data of item "3"
// carries fNUM_ITEM "3".
struct TRegistroC185
{
    std::string fNUM_ITEM, fCOD_ITEM, fCST_ICMS, fCFOP, fCOD_MOT_REST_COMPL;
    double fQUANT_CONV = 0;
    std::string fUNID;
    double fVL_UNIT_CONV = 0, fVL_UNIT_ICMS_NA_OPERACAO_CONV = 0, fVL_UNIT_ICMS_OP_CONV = 0,
           fVL_UNIT_ICMS_OP_ESTOQUE_CONV = 0, fVL_UNIT_ICMS_ST_ESTOQUE_CONV = 0, fVL_UNIT_FCP_ICMS_ST_ESTOQUE_CONV = 0,
           fVL_UNIT_ICMS_ST_CONV_REST = 0, fVL_UNIT_FCP_ST_CONV_REST = 0, fVL_UNIT_ICMS_ST_CONV_COMPL = 0,
           fVL_UNIT_FCP_ST_CONV_COMPL = 0;
};

// An item of the goods document and the parent of C171 to C180. The tax situation codes are
// strings because their leading zeros count: an ICMS code "060" held as an integer would come out
// as 60.
struct TRegistroC170
{
    std::string fNUM_ITEM, fCOD_ITEM, fDESCR_COMPL;
    double fQTD = 0;
    std::string fUNID;
    Currency fVL_ITEM, fVL_DESC;
    TZOVaIndMovFisica fIND_MOV = mfSim;
    std::string fCST_ICMS, fCFOP, fCOD_NAT;
    Currency fVL_BC_ICMS, fALIQ_ICMS, fVL_ICMS, fVL_BC_ICMS_ST, fALIQ_ST, fVL_ICMS_ST;
    TZOVaApuracaoIPI fIND_APUR = iaMensal;
    std::string fCST_IPI, fCOD_ENQ;
    Currency fVL_BC_IPI, fALIQ_IPI, fVL_IPI;
    std::string fCST_PIS;
    Currency fVL_BC_PIS, fALIQ_PIS_PERC;
    // PIS can be figured in two ways, each with its own pair of fields. By percentage, a base of
    // 1000.00 at 1.65 gives 16.50; by quantity, 200 units at 0.1234 reais each give 24.68. The
    // second pair is double because rates per unit need more decimals. The struct computes
    // nothing, so fVL_PIS must be filled to match the pair used.
    double fQUANT_BC_PIS = 0, fALIQ_PIS_R = 0;
    Currency fVL_PIS;
    std::string fCST_COFINS;
    Currency fVL_BC_COFINS, fALIQ_COFINS_PERC;
    // Same choice as for PIS: either base and percentage, or quantity and amount per unit, with
    // fVL_COFINS supplied by the caller.
    double fQUANT_BC_COFINS = 0, fALIQ_COFINS_R = 0;
    Currency fVL_COFINS;
    std::string fCOD_CTA;
    Currency fVL_ABAT_NT;
    TRegistroSPEDList<TRegistroC171> RegistroC171;
    TRegistroSPEDList<TRegistroC172> RegistroC172;
    TRegistroSPEDList<TRegistroC173> RegistroC173;
    TRegistroSPEDList<TRegistroC174> RegistroC174;
    TRegistroSPEDList<TRegistroC175> RegistroC175;
    TRegistroSPEDList<TRegistroC176> RegistroC176;
    TRegistroSPEDList<TRegistroC177> RegistroC177;
    TRegistroSPEDList<TRegistroC178> RegistroC178;
    TRegistroSPEDList<TRegistroC179> RegistroC179;
    TRegistroSPEDList<TRegistroC180> RegistroC180;
};

struct TRegistroC191
{
    // Capital F here alone, as the register was first declared; the property names are the official ones.
    Currency FVL_FCP_OP, FVL_FCP_ST, FVL_FCP_RET;
};
// Totals of the document for one combination of CST, CFOP and rate. Two items with CST 000, CFOP
// 5102 and 18 percent, worth 100.00 and 50.00, belong in one register with fVL_OPR 150.00 and
// fVL_ICMS 27.00. The summing is up to the caller: RegistroC190New appends a new register and does
// not look for an equal combination.
struct TRegistroC190
{
    std::string fCST_ICMS, fCFOP;
    Currency fALIQ_ICMS, fVL_OPR, fVL_BC_ICMS, fVL_ICMS, fVL_BC_ICMS_ST, fVL_ICMS_ST, fVL_RED_BC, fVL_IPI;
    std::string fCOD_OBS;
    TRegistroSPEDList<TRegistroC191> RegistroC191;
};
struct TRegistroC197 : TAjusteDocumentoICMS
{};
// An observation on the document, under which the adjustments of C197 hang. C595 and C597 repeat
// the same pair for the utility invoices.
struct TRegistroC195
{
    std::string fCOD_OBS, fTXT_COMPL;
    TRegistroSPEDList<TRegistroC197> RegistroC197;
};

// The goods document with its child lists. The defaults describe a regular acquisition of own
// issue, paid in cash, with freight on the issuer; a sale, a cancelled note or a note from a
// supplier has to set the indicators concerned, because none of them starts blank.
struct TRegistroC100
{
    TZOVaIndOper fIND_OPER = tpEntradaAquisicao;
    TZOVaIndEmit fIND_EMIT = edEmissaoPropria;
    std::string fCOD_PART, fCOD_MOD;
    TZOVaCodSit fCOD_SIT = sdRegular;
    std::string fSER, fNUM_DOC, fCHV_NFE;
    TDateTime fDT_DOC, fDT_E_S;
    Currency fVL_DOC;
    TZOVaIndPgto fIND_PGTO = tpVista;
    Currency fVL_DESC, fVL_ABAT_NT, fVL_MERC;
    TZOVaIndFrt fIND_FRT = tfPorContaEmitente;
    Currency fVL_FRT, fVL_SEG, fVL_OUT_DA, fVL_BC_ICMS, fVL_ICMS, fVL_BC_ICMS_ST, fVL_ICMS_ST, fVL_IPI, fVL_PIS,
        fVL_COFINS, fVL_PIS_ST, fVL_COFINS_ST;

    TRegistroSPEDList<TRegistroC101> RegistroC101;
    TRegistroSPEDList<TRegistroC105> RegistroC105;
    TRegistroSPEDList<TRegistroC110> RegistroC110;
    TRegistroSPEDList<TRegistroC120> RegistroC120;
    TRegistroSPEDList<TRegistroC130> RegistroC130;
    TRegistroSPEDList<TRegistroC140> RegistroC140;
    TRegistroSPEDList<TRegistroC160> RegistroC160;
    TRegistroSPEDList<TRegistroC165> RegistroC165;
    TRegistroSPEDList<TRegistroC170> RegistroC170;
    TRegistroSPEDList<TRegistroC185> RegistroC185;
    TRegistroSPEDList<TRegistroC190> RegistroC190;
    TRegistroSPEDList<TRegistroC195> RegistroC195;
};

// Consumer invoices: the day's consolidation (C300) and single invoices (C350), model 02.
struct TRegistroC310 // also the cancelled numbers of C601
{
    std::string fNUM_DOC_CANC;
};
// ICMS-ST restitution or complement of an item, per inventory unit (C330, C380, C430, C480).
struct TRestituicaoItemICMS
{
    std::string fCOD_MOT_REST_COMPL;
    double fQUANT_CONV = 0;
    std::string fUNID;
    double fVL_UNIT_CONV = 0, fVL_UNIT_ICMS_NA_OPERACAO_CONV = 0, fVL_UNIT_ICMS_OP_CONV = 0,
           fVL_UNIT_ICMS_OP_ESTOQUE_CONV = 0, fVL_UNIT_ICMS_ST_ESTOQUE_CONV = 0, fVL_UNIT_FCP_ICMS_ST_ESTOQUE_CONV = 0,
           fVL_UNIT_ICMS_ST_CONV_REST = 0, fVL_UNIT_FCP_ST_CONV_REST = 0, fVL_UNIT_ICMS_ST_CONV_COMPL = 0,
           fVL_UNIT_FCP_ST_CONV_COMPL = 0;
};
struct TRestituicaoItemCFOP : TRestituicaoItemICMS // C380, C430, C480 end with the item's CST and CFOP
{
    std::string fCST_ICMS, fCFOP;
};
// Has neither CST nor CFOP, as it derives from the shorter base: those codes are already in the
// C320 above its C321.
struct TRegistroC330 : TRestituicaoItemICMS
{};
struct TRegistroC380 : TRestituicaoItemCFOP
{};
struct TRegistroC430 : TRestituicaoItemCFOP
{};
struct TRegistroC480 : TRestituicaoItemCFOP
{};
struct TRegistroC321
{
    std::string fCOD_ITEM;
    double fQTD = 0;
    std::string fUNID;
    Currency fVL_ITEM, fVL_DESC, fVL_BC_ICMS, fVL_ICMS, fVL_PIS, fVL_COFINS;
    TRegistroSPEDList<TRegistroC330> RegistroC330;
};
// One summary shape for two places. C320 extends it with an item list, as the day's consolidation
// has no other place for its items; C390 adds nothing, because the items of a single invoice are
// in C370.
struct TAnaliticoConsumidor // C320, C390
{
    std::string fCST_ICMS, fCFOP;
    Currency fALIQ_ICMS, fVL_OPR, fVL_BC_ICMS, fVL_ICMS, fVL_RED_BC;
    std::string fCOD_OBS;
};
struct TRegistroC320 : TAnaliticoConsumidor
{
    TRegistroSPEDList<TRegistroC321> RegistroC321;
};
// Covers a range of invoices of one day, from fNUM_DOC_INI to fNUM_DOC_FIN. Its items are not
// direct children: they are reached through the C320 summary they belong to, which is why C320 has
// to be added before C321.
struct TRegistroC300
{
    std::string fCOD_MOD, fSER, fSUB, fNUM_DOC_INI, fNUM_DOC_FIN;
    TDateTime fDT_DOC;
    Currency fVL_DOC, fVL_PIS, fVL_COFINS;
    std::string fCOD_CTA;
    TRegistroSPEDList<TRegistroC310> RegistroC310;
    TRegistroSPEDList<TRegistroC320> RegistroC320;
};
struct TRegistroC370
{
    std::string fNUM_ITEM, fCOD_ITEM;
    double fQTD = 0;
    std::string fUNID;
    Currency fVL_ITEM, fVL_DESC;
    TRegistroSPEDList<TRegistroC380> RegistroC380;
};
struct TRegistroC390 : TAnaliticoConsumidor
{};
struct TRegistroC350
{
    std::string fSER, fSUB_SER, fNUM_DOC;
    TDateTime fDT_DOC;
    std::string fCNPJ_CPF;
    Currency fVL_MERC, fVL_DOC, fVL_DESC, fVL_PIS, fVL_COFINS;
    std::string fCOD_CTA;
    TRegistroSPEDList<TRegistroC370> RegistroC370;
    TRegistroSPEDList<TRegistroC390> RegistroC390;
};

// Fiscal-printer documents (model 2D and the coupon printer's daily reductions).
struct TRegistroC410
{
    Currency fVL_PIS, fVL_COFINS;
};
struct TRegistroC425
{
    std::string fCOD_ITEM;
    double fQTD = 0;
    std::string fUNID;
    Currency fVL_ITEM, fVL_PIS, fVL_COFINS;
    TRegistroSPEDList<TRegistroC430> RegistroC430;
};
// One totalizer of the printer's daily reduction. The items summed in it go into C425, so the path
// down to a restitution register is C400, C405, C420, C425, C430.
struct TRegistroC420
{
    std::string fCOD_TOT_PAR;
    Currency fVLR_ACUM_TOT;
    int fNR_TOT = 0;
    std::string fDESCR_NR_TOT;
    TRegistroSPEDList<TRegistroC425> RegistroC425;
};
struct TRegistroC465
{
    std::string fCHV_CFE, fNUM_CCF;
};
struct TRegistroC470
{
    std::string fCOD_ITEM;
    double fQTD = 0, fQTD_CANC = 0;
    std::string fUNID;
    Currency fVL_ITEM;
    std::string fCST_ICMS, fCFOP;
    Currency fALIQ_ICMS, fVL_PIS, fVL_COFINS;
    TRegistroSPEDList<TRegistroC480> RegistroC480;
};
// A single document issued by the printer. fCOD_SIT starts as regular, so a cancelled coupon must
// be marked by the caller. Its items are in C470, apart from the C425 summaries that hang from the
// totalizers.
struct TRegistroC460
{
    std::string fCOD_MOD;
    TZOVaCodSit fCOD_SIT = sdRegular;
    std::string fNUM_DOC;
    TDateTime fDT_DOC;
    Currency fVL_DOC, fVL_PIS, fVL_COFINS;
    std::string fCPF_CNPJ, fNOM_ADQ;
    TRegistroSPEDList<TRegistroC465> RegistroC465;
    TRegistroSPEDList<TRegistroC470> RegistroC470;
};
// Has the same fields as TAnaliticoCupom but is declared separately, so a change to that base does
// not reach it.
struct TRegistroC490
{
    std::string fCST_ICMS, fCFOP;
    Currency fALIQ_ICMS, fVL_OPR, fVL_BC_ICMS, fVL_ICMS;
    std::string fCOD_OBS;
};
// One daily reduction of a printer. fGT_FIN is the running grand total and fVL_BRT the gross sales
// of that day alone: after a total of 10000.00, sales of 500.00 give fVL_BRT 500.00 and fGT_FIN
// 10500.00. The counters are integers, so any leading zeros are not kept.
struct TRegistroC405
{
    TDateTime fDT_DOC;
    int fCRO = 0, fCRZ = 0, fNUM_COO_FIN = 0;
    Currency fGT_FIN, fVL_BRT;
    TRegistroSPEDList<TRegistroC410> RegistroC410;
    TRegistroSPEDList<TRegistroC420> RegistroC420;
    TRegistroSPEDList<TRegistroC460> RegistroC460;
    TRegistroSPEDList<TRegistroC490> RegistroC490;
};
struct TRegistroC400
{
    std::string fCOD_MOD, fECF_MOD, fECF_FAB, fECF_CX;
    TRegistroSPEDList<TRegistroC405> RegistroC405;
};
// The search sees only what the list holds at that moment. As a write pass drops the lists of
// C001, a printer written in an earlier pass is no longer found, and a false answer does not mean
// that it is absent from the file. "ab1" and "AB1" count as different printers.
class TRegistroC400List : public TRegistroSPEDList<TRegistroC400>
{
public:
    // Whether a fiscal printer of that serial number is listed (exact, case included).
    bool LocalizaRegistro(const std::string &pECF_FAB) const;
};

// Monthly item summary of the establishment's fiscal printers.
struct TRegistroC495
{
    Currency fALIQ_ICMS;
    std::string fCOD_ITEM;
    double fQTD = 0, fQTD_CANC = 0;
    std::string fUNID;
    Currency fVL_ITEM, fVL_DESC, fVL_CANC, fVL_ACMO, fVL_BC_ICMS, fVL_ICMS, fVL_ISEN, fVL_NT, fVL_ICMS_ST;
};

// Utility invoices (electricity, piped gas, water; electronic model 66).
struct TRegistroC510
{
    std::string fNUM_ITEM, fCOD_ITEM, fCOD_CLASS;
    double fQTD = 0;
    std::string fUNID;
    Currency fVL_ITEM, fVL_DESC;
    std::string fCST_ICMS, fCFOP;
    Currency fVL_BC_ICMS, fALIQ_ICMS, fVL_ICMS, fVL_BC_ICMS_ST, fALIQ_ST, fVL_ICMS_ST;
    TZOVaIndRec fIND_REC = trPropria;
    std::string fCOD_PART;
    Currency fVL_PIS, fVL_COFINS;
    std::string fCOD_CTA;
};
struct TRegistroC591
{
    Currency fVL_FCP_OP, fVL_FCP_ST;
};
// Repeats the fields of TAnaliticoUtilidade without deriving from it, and adds the C591 list. A
// field that changes in one has to be changed in the other.
struct TRegistroC590
{
    std::string fCST_ICMS, fCFOP;
    Currency fALIQ_ICMS, fVL_OPR, fVL_BC_ICMS, fVL_ICMS, fVL_BC_ICMS_ST, fVL_ICMS_ST, fVL_RED_BC;
    std::string fCOD_OBS;
    TRegistroSPEDList<TRegistroC591> RegistroC591;
};
struct TRegistroC597 : TAjusteDocumentoICMS
{};
struct TRegistroC595
{
    std::string fCOD_OBS, fTXT_COMPL;
    TRegistroSPEDList<TRegistroC597> RegistroC597;
};
// The first indicators default to a regular acquisition of own issue, as in C100, and the
// connection type, voltage group and purpose of issue start at values meaning none or undefined.
// fIND_DEST is different: it starts as an ICMS taxpayer, so an invoice to any other recipient must
// set it.
struct TRegistroC500
{
    TZOVaIndOper fIND_OPER = tpEntradaAquisicao;
    TZOVaIndEmit fIND_EMIT = edEmissaoPropria;
    std::string fCOD_PART, fCOD_MOD;
    TZOVaCodSit fCOD_SIT = sdRegular;
    std::string fSER, fSUB, fCOD_CONS, fNUM_DOC;
    TDateTime fDT_DOC, fDT_E_S;
    Currency fVL_DOC, fVL_DESC, fVL_FORN, fVL_SERV_NT, fVL_TERC, fVL_DA, fVL_BC_ICMS, fVL_ICMS, fVL_BC_ICMS_ST,
        fVL_ICMS_ST;
    std::string fCOD_INF;
    Currency fVL_PIS, fVL_COFINS;
    TZOVaTpLigacao fTP_LIGACAO = tlNenhum;
    TZOVaGrupoTensao fCOD_GRUPO_TENSAO = gtNenhum;
    std::string fCHV_DOCe;
    TZOVaFinalidadeEmissaoDocumentoEletronico fFIN_DOCe = fedcNaoDefinida;
    std::string fCHV_DOCe_REF;
    TZOVaIndicadorDestinatarioAcessante fIND_DEST = iedaContribuinteICMS;
    std::string fCOD_MUN_DEST, fCOD_CTA;
    // The document referred to (an NF3e and the one it replaces) and the energy injected, from layout "017".
    std::string fCOD_MOD_DOC_REF, fHASH_DOC_REF, fSER_DOC_REF, fNUM_DOC_REF, fMES_DOC_REF;
    Currency fENER_INJET, fOUTRAS_DED;
    TRegistroSPEDList<TRegistroC510> RegistroC510;
    TRegistroSPEDList<TRegistroC590> RegistroC590;
    TRegistroSPEDList<TRegistroC595> RegistroC595;
};

// Daily consolidation of utility invoices to final consumers (C600) and the special-arrangement issue (C700).
struct TRegistroC601 : TRegistroC310
{};
struct TRegistroC610
{
    std::string fCOD_CLASS, fCOD_ITEM;
    double fQTD = 0;
    std::string fUNID;
    Currency fVL_ITEM, fVL_DESC;
    std::string fCST_ICMS, fCFOP;
    Currency fALIQ_ICMS, fVL_BC_ICMS, fVL_ICMS, fVL_BC_ICMS_ST, fVL_ICMS_ST, fVL_PIS, fVL_COFINS;
    std::string fCOD_CTA;
};
struct TAnaliticoUtilidade // C690, C790 (and the field set of C590)
{
    std::string fCST_ICMS, fCFOP;
    Currency fALIQ_ICMS, fVL_OPR, fVL_BC_ICMS, fVL_ICMS, fVL_BC_ICMS_ST, fVL_ICMS_ST, fVL_RED_BC;
    std::string fCOD_OBS;
};
struct TRegistroC690 : TAnaliticoUtilidade
{};
// fQTD_CANC is filled by the caller and is not taken from the C601 list. With two cancelled
// documents, both the count of 2 and two C601 registers have to be supplied.
struct TRegistroC600
{
    std::string fCOD_MOD, fCOD_MUN, fSER, fSUB, fCOD_CONS;
    int fQTD_CONS = 0, fQTD_CANC = 0; // numbers of documents: integers in the layout
    TDateTime fDT_DOC;
    Currency fVL_DOC, fVL_DESC, fCONS, fVL_FORN, fVL_SERV_NT, fVL_TERC, fVL_DA, fVL_BC_ICMS, fVL_ICMS, fVL_BC_ICMS_ST,
        fVL_ICMS_ST, fVL_PIS, fVL_COFINS;
    TRegistroSPEDList<TRegistroC601> RegistroC601;
    TRegistroSPEDList<TRegistroC610> RegistroC610;
    TRegistroSPEDList<TRegistroC690> RegistroC690;
};
struct TRegistroC791
{
    std::string fUF;
    Currency fVL_BC_ICMS_ST, fVL_ICMS_ST;
};
// Adds to the common summary a breakdown by state of the tax substitution amounts. A summary that
// covers two states takes two C791 registers, each with its own fUF.
struct TRegistroC790 : TAnaliticoUtilidade
{
    TRegistroSPEDList<TRegistroC791> RegistroC791;
};
// fNRO_ORD_INI and fNRO_ORD_FIN bound a range of order numbers and are integers, whereas the
// series is text. The amounts are not held here but in the C790 summaries below it.
struct TRegistroC700
{
    std::string fCOD_MOD, fSER;
    int fNRO_ORD_INI = 0, fNRO_ORD_FIN = 0;
    TDateTime fDT_DOC_INI, fDT_DOC_FIN;
    std::string fNOM_MEST, fCHV_COD_DIG;
    TRegistroSPEDList<TRegistroC790> RegistroC790;
};

// Electronic coupons (CF-e SAT) and their daily summaries.
struct TRestituicaoUnitaria // C815, C880
{
    std::string fCOD_MOT_REST_COMPL;
    double fQUANT_CONV = 0;
    std::string fUNID;
    double fVL_UNIT_CONV = 0;
    TVariantSPED fVL_UNIT_ICMS_NA_OPERACAO_CONV, fVL_UNIT_ICMS_OP_CONV, fVL_UNIT_ICMS_OP_ESTOQUE_CONV,
        fVL_UNIT_ICMS_ST_ESTOQUE_CONV, fVL_UNIT_FCP_ICMS_ST_ESTOQUE_CONV, fVL_UNIT_ICMS_ST_CONV_REST,
        fVL_UNIT_FCP_ST_CONV_REST, fVL_UNIT_ICMS_ST_CONV_COMPL, fVL_UNIT_FCP_ST_CONV_COMPL;
    // Filled by the window: an untouched one is not written (its required reason would be empty).
    bool Preenchido() const;
};
struct TRegistroC815 : TRestituicaoUnitaria
{};
struct TRegistroC880 : TRestituicaoUnitaria
{};
struct TAnaliticoCupom // C850, C890
{
    std::string fCST_ICMS, fCFOP;
    Currency fALIQ_ICMS, fVL_OPR, fVL_BC_ICMS, fVL_ICMS;
    std::string fCOD_OBS;
};
struct TRegistroC850 : TAnaliticoCupom
{};
struct TRegistroC890 : TAnaliticoCupom
{};
struct TRegistroC810
{
    std::string fNUM_ITEM, fCOD_ITEM;
    double fQTD = 0;
    std::string fUNID;
    Currency fVL_ITEM;
    std::string fCST_ICMS, fCFOP;
    // Held by value, so an item has exactly one and it needs no New method: fill it through the
    // reference that RegistroC810New returns. Whether a line comes out depends on Preenchido.
    TRegistroC815 RegistroC815;
};
struct TRegistroC800
{
    std::string fCOD_MOD;
    TZOVaCodSit fCOD_SIT = sdRegular;
    std::string fNUM_CFE;
    TDateTime fDT_DOC;
    Currency fVL_CFE, fVL_PIS, fVL_COFINS;
    std::string fCNPJ_CPF, fNR_SAT, fCHV_CFE;
    Currency fVL_DESC, fVL_MERC, fVL_OUT_DA, fVL_ICMS, fVL_PIS_ST, fVL_COFINS_ST;
    TRegistroSPEDList<TRegistroC810> RegistroC810;
    TRegistroSPEDList<TRegistroC850> RegistroC850;
};
// An item of the daily summary. It carries no amounts of its own; those are in the C890 registers
// beside it, under the same C860.
struct TRegistroC870
{
    std::string fCOD_ITEM;
    double fQTD = 0;
    std::string fUNID, fCST_ICMS, fCFOP;
    TRegistroC880 RegistroC880;
};
// A day's coupons of one SAT device, given as a range from fDOC_INI to fDOC_FIN instead of one by
// one as in C800. Items and totals are parallel lists, so a C890 does not depend on any C870.
struct TRegistroC860
{
    std::string fCOD_MOD, fNR_SAT;
    TDateTime fDT_DOC;
    std::string fDOC_INI, fDOC_FIN;
    TRegistroSPEDList<TRegistroC870> RegistroC870;
    TRegistroSPEDList<TRegistroC890> RegistroC890;
};

// Root of the tree: the document lists of the block hang from here, and the New methods below
// reach them through fAbertura.
struct TRegistroC001 : TOpenBlocos
{
    // The block opens as having no data. The inline New methods only append to the lists and do
    // not touch fIND_MOV, so adding a C100 is not by itself what marks the block as having
    // movement.
    TRegistroC001() { fIND_MOV = imSemDados; }
    TRegistroSPEDList<TRegistroC100> RegistroC100;
    TRegistroSPEDList<TRegistroC300> RegistroC300;
    TRegistroSPEDList<TRegistroC350> RegistroC350;
    TRegistroC400List RegistroC400;
    TRegistroSPEDList<TRegistroC495> RegistroC495;
    TRegistroSPEDList<TRegistroC500> RegistroC500;
    TRegistroSPEDList<TRegistroC600> RegistroC600;
    TRegistroSPEDList<TRegistroC700> RegistroC700;
    TRegistroSPEDList<TRegistroC800> RegistroC800;
    TRegistroSPEDList<TRegistroC860> RegistroC860;
};

// In the layout this total takes in the opening and closing lines too, so a block without any
// document closes with 2.
struct TRegistroC990
{
    int fQTD_LIN_C = 0;
    int QTD_LIN_C() const { return fQTD_LIN_C; }
};

// The list class of each register kind.
using TRegistroC100List = TRegistroSPEDList<TRegistroC100>;
using TRegistroC101List = TRegistroSPEDList<TRegistroC101>;
using TRegistroC105List = TRegistroSPEDList<TRegistroC105>;
using TRegistroC110List = TRegistroSPEDList<TRegistroC110>;
using TRegistroC111List = TRegistroSPEDList<TRegistroC111>;
using TRegistroC112List = TRegistroSPEDList<TRegistroC112>;
using TRegistroC113List = TRegistroSPEDList<TRegistroC113>;
using TRegistroC114List = TRegistroSPEDList<TRegistroC114>;
using TRegistroC115List = TRegistroSPEDList<TRegistroC115>;
using TRegistroC116List = TRegistroSPEDList<TRegistroC116>;
using TRegistroC120List = TRegistroSPEDList<TRegistroC120>;
using TRegistroC130List = TRegistroSPEDList<TRegistroC130>;
using TRegistroC140List = TRegistroSPEDList<TRegistroC140>;
using TRegistroC141List = TRegistroSPEDList<TRegistroC141>;
using TRegistroC160List = TRegistroSPEDList<TRegistroC160>;
using TRegistroC165List = TRegistroSPEDList<TRegistroC165>;
using TRegistroC170List = TRegistroSPEDList<TRegistroC170>;
using TRegistroC171List = TRegistroSPEDList<TRegistroC171>;
using TRegistroC172List = TRegistroSPEDList<TRegistroC172>;
using TRegistroC173List = TRegistroSPEDList<TRegistroC173>;
using TRegistroC174List = TRegistroSPEDList<TRegistroC174>;
using TRegistroC175List = TRegistroSPEDList<TRegistroC175>;
using TRegistroC176List = TRegistroSPEDList<TRegistroC176>;
using TRegistroC177List = TRegistroSPEDList<TRegistroC177>;
using TRegistroC178List = TRegistroSPEDList<TRegistroC178>;
using TRegistroC179List = TRegistroSPEDList<TRegistroC179>;
using TRegistroC180List = TRegistroSPEDList<TRegistroC180>;
using TRegistroC185List = TRegistroSPEDList<TRegistroC185>;
using TRegistroC190List = TRegistroSPEDList<TRegistroC190>;
using TRegistroC191List = TRegistroSPEDList<TRegistroC191>;
using TRegistroC195List = TRegistroSPEDList<TRegistroC195>;
using TRegistroC197List = TRegistroSPEDList<TRegistroC197>;
using TRegistroC300List = TRegistroSPEDList<TRegistroC300>;
using TRegistroC310List = TRegistroSPEDList<TRegistroC310>;
using TRegistroC320List = TRegistroSPEDList<TRegistroC320>;
using TRegistroC321List = TRegistroSPEDList<TRegistroC321>;
using TRegistroC330List = TRegistroSPEDList<TRegistroC330>;
using TRegistroC350List = TRegistroSPEDList<TRegistroC350>;
using TRegistroC370List = TRegistroSPEDList<TRegistroC370>;
using TRegistroC380List = TRegistroSPEDList<TRegistroC380>;
using TRegistroC390List = TRegistroSPEDList<TRegistroC390>;
using TRegistroC405List = TRegistroSPEDList<TRegistroC405>;
using TRegistroC410List = TRegistroSPEDList<TRegistroC410>;
using TRegistroC420List = TRegistroSPEDList<TRegistroC420>;
using TRegistroC425List = TRegistroSPEDList<TRegistroC425>;
using TRegistroC430List = TRegistroSPEDList<TRegistroC430>;
using TRegistroC460List = TRegistroSPEDList<TRegistroC460>;
using TRegistroC465List = TRegistroSPEDList<TRegistroC465>;
using TRegistroC470List = TRegistroSPEDList<TRegistroC470>;
using TRegistroC480List = TRegistroSPEDList<TRegistroC480>;
using TRegistroC490List = TRegistroSPEDList<TRegistroC490>;
using TRegistroC495List = TRegistroSPEDList<TRegistroC495>;
using TRegistroC500List = TRegistroSPEDList<TRegistroC500>;
using TRegistroC510List = TRegistroSPEDList<TRegistroC510>;
using TRegistroC590List = TRegistroSPEDList<TRegistroC590>;
using TRegistroC591List = TRegistroSPEDList<TRegistroC591>;
using TRegistroC595List = TRegistroSPEDList<TRegistroC595>;
using TRegistroC597List = TRegistroSPEDList<TRegistroC597>;
using TRegistroC600List = TRegistroSPEDList<TRegistroC600>;
using TRegistroC601List = TRegistroSPEDList<TRegistroC601>;
using TRegistroC610List = TRegistroSPEDList<TRegistroC610>;
using TRegistroC690List = TRegistroSPEDList<TRegistroC690>;
using TRegistroC700List = TRegistroSPEDList<TRegistroC700>;
using TRegistroC790List = TRegistroSPEDList<TRegistroC790>;
using TRegistroC791List = TRegistroSPEDList<TRegistroC791>;
using TRegistroC800List = TRegistroSPEDList<TRegistroC800>;
using TRegistroC810List = TRegistroSPEDList<TRegistroC810>;
using TRegistroC850List = TRegistroSPEDList<TRegistroC850>;
using TRegistroC860List = TRegistroSPEDList<TRegistroC860>;
using TRegistroC870List = TRegistroSPEDList<TRegistroC870>;
using TRegistroC890List = TRegistroSPEDList<TRegistroC890>;

// Handlers around the writing of six register kinds, in three stages: before, in place with the
// line, and after. A kind added to one stage has to be added to the others by hand, since each
// stage is a separate set of members.
struct TEventsBloco_C
{
    TWriteRegistroEvent OnBeforeWriteRegistroC111, OnBeforeWriteRegistroC120, OnBeforeWriteRegistroC170;
    TWriteRegistroEvent OnBeforeWriteRegistroC470, OnBeforeWriteRegistroC465, OnBeforeWriteRegistroC510;
    TWriteRegistroEvent OnWriteRegistroC111, OnWriteRegistroC120, OnWriteRegistroC170;
    TWriteRegistroEvent OnWriteRegistroC470, OnWriteRegistroC465, OnWriteRegistroC510;
    TWriteRegistroEvent OnAfterWriteRegistroC111, OnAfterWriteRegistroC120, OnAfterWriteRegistroC170;
    TWriteRegistroEvent OnAfterWriteRegistroC470, OnAfterWriteRegistroC465, OnAfterWriteRegistroC510;
    // C460 has no before or after event.
    TWriteRegistroEvent OnWriteRegistroC460;
};

// AAbortar true leaves that document (with its children) out of the file.
using TCheckRegistroEvent = std::function<void(const TRegistroC100 &ARegistro, bool &AAbortar)>;
// Kept apart from the write events because its handler gives an answer. It receives the document
// as const and can only accept or refuse it, not correct it.
struct TChecksBloco_C
{
    TCheckRegistroEvent OnCheckRegistroC100;
};

// Builds the register tree and writes it. Filling works by position: a New method appends to the
// most recently added parent, so parents are added first and children follow before the next
// parent. The references returned are good only until the write pass that frees their document, so
// nothing may be kept or filled through them afterwards.
class TBloco_C : public TBlocoEFDArvore<TRegistroC001, TRegistroC990>
{
public:
    TRegistroC001 &RegistroC001() { return *fAbertura; }
    TRegistroC990 &RegistroC990() { return *fEncerramento; }

    // Creates nothing in spite of its name: it returns the same object as RegistroC001. A second
    // call does not reset the fields or the lists already filled.
    TRegistroC001 &RegistroC001New() { return *fAbertura; }
    // Starts a new document. From this call on, the C1xx children go to it, and an earlier
    // document of the batch can no longer receive any through these methods.
    TRegistroC100 &RegistroC100New() { return fAbertura->RegistroC100.New(Arena()); }
    // Takes the last C100 as parent, so one must have been added since the last write pass, which
    // empties the list.
    TRegistroC101 &RegistroC101New() { return UltimoC100().RegistroC101.New(Arena()); }
    TRegistroC105 &RegistroC105New();
    TRegistroC110 &RegistroC110New();
    // The parent is the last C110 of the last C100. After a new C100 its own C110 has to be added
    // first: the search stays inside that document and does not fall back on the text of the
    // previous one.
    TRegistroC111 &RegistroC111New() { return UltimoC100().RegistroC110.Ultimo().RegistroC111.New(Arena()); }
    TRegistroC112 &RegistroC112New() { return UltimoC100().RegistroC110.Ultimo().RegistroC112.New(Arena()); }
    TRegistroC113 &RegistroC113New() { return UltimoC100().RegistroC110.Ultimo().RegistroC113.New(Arena()); }
    TRegistroC114 &RegistroC114New() { return UltimoC100().RegistroC110.Ultimo().RegistroC114.New(Arena()); }
    TRegistroC115 &RegistroC115New() { return UltimoC100().RegistroC110.Ultimo().RegistroC115.New(Arena()); }
    TRegistroC116 &RegistroC116New() { return UltimoC100().RegistroC110.Ultimo().RegistroC116.New(Arena()); }
    TRegistroC120 &RegistroC120New() { return UltimoC100().RegistroC120.New(Arena()); }
    TRegistroC130 &RegistroC130New() { return UltimoC100().RegistroC130.New(Arena()); }
    TRegistroC140 &RegistroC140New() { return UltimoC100().RegistroC140.New(Arena()); }
    TRegistroC141 &RegistroC141New() { return UltimoC100().RegistroC140.Ultimo().RegistroC141.New(Arena()); }
    TRegistroC160 &RegistroC160New() { return UltimoC100().RegistroC160.New(Arena()); }
    TRegistroC165 &RegistroC165New() { return UltimoC100().RegistroC165.New(Arena()); }
    TRegistroC170 &RegistroC170New() { return UltimoC100().RegistroC170.New(Arena()); }
    // C171 to C180 attach to the last C170. With items 1 and 2 added in that order, a C171 for
    // item 1 has to be created before item 2, as afterwards it would land under item 2.
    TRegistroC171 &RegistroC171New() { return UltimoC100().RegistroC170.Ultimo().RegistroC171.New(Arena()); }
    TRegistroC172 &RegistroC172New() { return UltimoC100().RegistroC170.Ultimo().RegistroC172.New(Arena()); }
    TRegistroC173 &RegistroC173New() { return UltimoC100().RegistroC170.Ultimo().RegistroC173.New(Arena()); }
    TRegistroC174 &RegistroC174New() { return UltimoC100().RegistroC170.Ultimo().RegistroC174.New(Arena()); }
    TRegistroC175 &RegistroC175New() { return UltimoC100().RegistroC170.Ultimo().RegistroC175.New(Arena()); }
    TRegistroC176 &RegistroC176New() { return UltimoC100().RegistroC170.Ultimo().RegistroC176.New(Arena()); }
    TRegistroC177 &RegistroC177New() { return UltimoC100().RegistroC170.Ultimo().RegistroC177.New(Arena()); }
    TRegistroC178 &RegistroC178New() { return UltimoC100().RegistroC170.Ultimo().RegistroC178.New(Arena()); }
    TRegistroC179 &RegistroC179New() { return UltimoC100().RegistroC170.Ultimo().RegistroC179.New(Arena()); }
    TRegistroC180 &RegistroC180New() { return UltimoC100().RegistroC170.Ultimo().RegistroC180.New(Arena()); }
    // Attaches to the document and not to the last item, so it may be added after all the items;
    // fNUM_ITEM must then name the right one.
    TRegistroC185 &RegistroC185New() { return UltimoC100().RegistroC185.New(Arena()); }
    TRegistroC190 &RegistroC190New() { return UltimoC100().RegistroC190.New(Arena()); }
    // The C191 goes with the last C190, so it has to be added right after the summary whose FCP
    // amounts it holds and before the next combination.
    TRegistroC191 &RegistroC191New() { return UltimoC100().RegistroC190.Ultimo().RegistroC191.New(Arena()); }
    TRegistroC195 &RegistroC195New() { return UltimoC100().RegistroC195.New(Arena()); }
    TRegistroC197 &RegistroC197New() { return UltimoC100().RegistroC195.Ultimo().RegistroC197.New(Arena()); }

    TRegistroC300 &RegistroC300New() { return fAbertura->RegistroC300.New(Arena()); }
    // Without their parents these four raise std::runtime_error naming the missing one.
    TRegistroC310 &RegistroC310New();
    // Needs a C300 and goes under the last one. It comes before any C321, which in turn comes
    // before its C330.
    TRegistroC320 &RegistroC320New();
    TRegistroC321 &RegistroC321New();
    TRegistroC330 &RegistroC330New();
    TRegistroC350 &RegistroC350New() { return fAbertura->RegistroC350.New(Arena()); }
    TRegistroC370 &RegistroC370New() { return fAbertura->RegistroC350.Ultimo().RegistroC370.New(Arena()); }
    // Three levels deep: last invoice, last item of that invoice, new restitution register. The
    // item must belong to the current C350.
    TRegistroC380 &RegistroC380New()
    {
        return fAbertura->RegistroC350.Ultimo().RegistroC370.Ultimo().RegistroC380.New(Arena());
    }
    TRegistroC390 &RegistroC390New() { return fAbertura->RegistroC350.Ultimo().RegistroC390.New(Arena()); }

    TRegistroC400 &RegistroC400New() { return fAbertura->RegistroC400.New(Arena()); }
    TRegistroC405 &RegistroC405New() { return fAbertura->RegistroC400.Ultimo().RegistroC405.New(Arena()); }
    // C410, C420, C460 and C490 share one parent, the last daily reduction, so they can be added
    // in any order among themselves.
    TRegistroC410 &RegistroC410New() { return UltimoC405().RegistroC410.New(Arena()); }
    TRegistroC420 &RegistroC420New() { return UltimoC405().RegistroC420.New(Arena()); }
    TRegistroC425 &RegistroC425New() { return UltimoC405().RegistroC420.Ultimo().RegistroC425.New(Arena()); }
    TRegistroC460 &RegistroC460New() { return UltimoC405().RegistroC460.New(Arena()); }
    TRegistroC465 &RegistroC465New() { return UltimoC405().RegistroC460.Ultimo().RegistroC465.New(Arena()); }
    // Spelled with a small r, like registroC480New and registroC791New; callers must write these
    // names exactly so, as C++ tells the cases apart.
    TRegistroC470 &registroC470New() { return UltimoC405().RegistroC460.Ultimo().RegistroC470.New(Arena()); }
    TRegistroC490 &RegistroC490New() { return UltimoC405().RegistroC490.New(Arena()); }
    // Goes down the totalizer branch, to the last C425 of the last C420. The restitution of an
    // item of a single coupon takes the other branch, through registroC480New.
    TRegistroC430 &RegistroC430New()
    {
        return UltimoC405().RegistroC420.Ultimo().RegistroC425.Ultimo().RegistroC430.New(Arena());
    }
    TRegistroC480 &registroC480New()
    {
        return UltimoC405().RegistroC460.Ultimo().RegistroC470.Ultimo().RegistroC480.New(Arena());
    }
    TRegistroC495 &RegistroC495New() { return fAbertura->RegistroC495.New(Arena()); }

    TRegistroC500 &RegistroC500New() { return fAbertura->RegistroC500.New(Arena()); }
    // Items, summaries and observations of the utility invoice attach to the last C500
    // independently of one another; only C591 and C597 need a further parent.
    TRegistroC510 &RegistroC510New() { return fAbertura->RegistroC500.Ultimo().RegistroC510.New(Arena()); }
    TRegistroC590 &RegistroC590New() { return fAbertura->RegistroC500.Ultimo().RegistroC590.New(Arena()); }
    TRegistroC591 &RegistroC591New()
    {
        return fAbertura->RegistroC500.Ultimo().RegistroC590.Ultimo().RegistroC591.New(Arena());
    }
    TRegistroC595 &RegistroC595New() { return fAbertura->RegistroC500.Ultimo().RegistroC595.New(Arena()); }
    TRegistroC597 &RegistroC597New()
    {
        return fAbertura->RegistroC500.Ultimo().RegistroC595.Ultimo().RegistroC597.New(Arena());
    }

    // Opens a consolidation that takes the C601, C610 and C690 registers that follow. These three
    // are siblings, so their order among themselves does not matter.
    TRegistroC600 &RegistroC600New() { return fAbertura->RegistroC600.New(Arena()); }
    TRegistroC601 &RegistroC601New() { return fAbertura->RegistroC600.Ultimo().RegistroC601.New(Arena()); }
    TRegistroC610 &RegistroC610New() { return fAbertura->RegistroC600.Ultimo().RegistroC610.New(Arena()); }
    TRegistroC690 &RegistroC690New() { return fAbertura->RegistroC600.Ultimo().RegistroC690.New(Arena()); }
    TRegistroC700 &RegistroC700New() { return fAbertura->RegistroC700.New(Arena()); }
    TRegistroC790 &RegistroC790New() { return fAbertura->RegistroC700.Ultimo().RegistroC790.New(Arena()); }
    // Needs both a C700 and a C790 in it. With summaries for two rates, the states of the first
    // have to be added before the second summary is created.
    TRegistroC791 &registroC791New()
    {
        return fAbertura->RegistroC700.Ultimo().RegistroC790.Ultimo().RegistroC791.New(Arena());
    }

    TRegistroC800 &RegistroC800New() { return fAbertura->RegistroC800.New(Arena()); }
    // The reference returned is also the way to the C815 of the item, which has no method of its
    // own.
    TRegistroC810 &RegistroC810New() { return fAbertura->RegistroC800.Ultimo().RegistroC810.New(Arena()); }
    TRegistroC850 &RegistroC850New() { return fAbertura->RegistroC800.Ultimo().RegistroC850.New(Arena()); }
    TRegistroC860 &RegistroC860New() { return fAbertura->RegistroC860.New(Arena()); }
    TRegistroC890 &RegistroC890New() { return fAbertura->RegistroC860.Ultimo().RegistroC890.New(Arena()); }

    // One write pass: the C001 line on the first pass, then every document filled since, which is freed.
    void WriteRegistroC001();
    // Closes the block, so it comes after the last call of WriteRegistroC001: documents written
    // later would follow the closing line and be missing from its total.
    void WriteRegistroC990();

    // Lines written of each register kind, over every pass (C001, C815, C880 and C990 have none).
    int RegistroC100Count() const { return ContaRegistro("C100"); }
    // The counts are looked up by the tag of the register, not by the size of a list. Documents
    // filled but not yet written are not included, and the count stays when a pass frees the
    // lists. The text must match the tag exactly, as a mistyped one would still compile.
    int RegistroC101Count() const { return ContaRegistro("C101"); }
    int RegistroC110Count() const { return ContaRegistro("C110"); }
    int RegistroC105Count() const { return ContaRegistro("C105"); }
    int RegistroC112Count() const { return ContaRegistro("C112"); }
    int RegistroC113Count() const { return ContaRegistro("C113"); }
    int RegistroC114Count() const { return ContaRegistro("C114"); }
    int RegistroC115Count() const { return ContaRegistro("C115"); }
    int RegistroC116Count() const { return ContaRegistro("C116"); }
    int RegistroC111Count() const { return ContaRegistro("C111"); }
    int RegistroC120Count() const { return ContaRegistro("C120"); }
    int RegistroC130Count() const { return ContaRegistro("C130"); }
    int RegistroC140Count() const { return ContaRegistro("C140"); }
    int RegistroC141Count() const { return ContaRegistro("C141"); }
    int RegistroC160Count() const { return ContaRegistro("C160"); }
    int RegistroC165Count() const { return ContaRegistro("C165"); }
    int RegistroC170Count() const { return ContaRegistro("C170"); }
    int RegistroC171Count() const { return ContaRegistro("C171"); }
    int RegistroC172Count() const { return ContaRegistro("C172"); }
    int RegistroC173Count() const { return ContaRegistro("C173"); }
    int RegistroC174Count() const { return ContaRegistro("C174"); }
    int RegistroC175Count() const { return ContaRegistro("C175"); }
    int RegistroC176Count() const { return ContaRegistro("C176"); }
    int RegistroC177Count() const { return ContaRegistro("C177"); }
    int RegistroC178Count() const { return ContaRegistro("C178"); }
    int RegistroC179Count() const { return ContaRegistro("C179"); }
    int RegistroC180Count() const { return ContaRegistro("C180"); }
    int RegistroC185Count() const { return ContaRegistro("C185"); }
    int RegistroC190Count() const { return ContaRegistro("C190"); }
    int RegistroC191Count() const { return ContaRegistro("C191"); }
    int RegistroC195Count() const { return ContaRegistro("C195"); }
    int RegistroC197Count() const { return ContaRegistro("C197"); }
    int RegistroC300Count() const { return ContaRegistro("C300"); }
    int RegistroC310Count() const { return ContaRegistro("C310"); }
    int RegistroC320Count() const { return ContaRegistro("C320"); }
    int RegistroC321Count() const { return ContaRegistro("C321"); }
    int RegistroC330Count() const { return ContaRegistro("C330"); }
    int RegistroC350Count() const { return ContaRegistro("C350"); }
    int RegistroC370Count() const { return ContaRegistro("C370"); }
    int RegistroC380Count() const { return ContaRegistro("C380"); }
    int RegistroC390Count() const { return ContaRegistro("C390"); }
    int RegistroC400Count() const { return ContaRegistro("C400"); }
    int RegistroC405Count() const { return ContaRegistro("C405"); }
    int RegistroC410Count() const { return ContaRegistro("C410"); }
    int RegistroC420Count() const { return ContaRegistro("C420"); }
    int RegistroC425Count() const { return ContaRegistro("C425"); }
    int RegistroC430Count() const { return ContaRegistro("C430"); }
    int RegistroC460Count() const { return ContaRegistro("C460"); }
    int RegistroC465Count() const { return ContaRegistro("C465"); }
    int RegistroC470Count() const { return ContaRegistro("C470"); }
    int RegistroC480Count() const { return ContaRegistro("C480"); }
    int RegistroC490Count() const { return ContaRegistro("C490"); }
    int RegistroC495Count() const { return ContaRegistro("C495"); }
    int RegistroC500Count() const { return ContaRegistro("C500"); }
    int RegistroC510Count() const { return ContaRegistro("C510"); }
    int RegistroC590Count() const { return ContaRegistro("C590"); }
    int RegistroC591Count() const { return ContaRegistro("C591"); }
    int RegistroC595Count() const { return ContaRegistro("C595"); }
    int RegistroC597Count() const { return ContaRegistro("C597"); }
    int RegistroC600Count() const { return ContaRegistro("C600"); }
    int RegistroC601Count() const { return ContaRegistro("C601"); }
    int RegistroC610Count() const { return ContaRegistro("C610"); }
    int RegistroC690Count() const { return ContaRegistro("C690"); }
    int RegistroC700Count() const { return ContaRegistro("C700"); }
    int RegistroC790Count() const { return ContaRegistro("C790"); }
    int RegistroC791Count() const { return ContaRegistro("C791"); }
    int RegistroC800Count() const { return ContaRegistro("C800"); }
    int RegistroC810Count() const { return ContaRegistro("C810"); }
    int RegistroC850Count() const { return ContaRegistro("C850"); }
    int RegistroC860Count() const { return ContaRegistro("C860"); }
    int RegistroC870Count() const { return ContaRegistro("C870"); }
    int RegistroC890Count() const { return ContaRegistro("C890"); }

    // Keeps the two pointers and does not copy the handlers. The structures must therefore outlive
    // the writing, and a handler assigned in them later is seen by the next pass without another
    // call. Each call replaces both pointers, so passing null for one of them clears it.
    void SetEventos(const TEventsBloco_C *Eventos, const TChecksBloco_C *Checks)
    {
        fEventos = Eventos;
        fChecks = Checks;
    }

private:
    // Const because it changes only nothing in the block object itself, yet the register it
    // returns can be modified; the New methods rely on that to append children to it.
    TRegistroC100 &UltimoC100() const { return fAbertura->RegistroC100.Ultimo(); }
    // Follows the last printer and then its last reduction. If printer A has two reductions and
    // printer B has just been added, the lookup stops at the empty list of B and does not return
    // to A, so RegistroC405New must be called for B first.
    TRegistroC405 &UltimoC405() const { return fAbertura->RegistroC400.Ultimo().RegistroC405.Ultimo(); }
    // Each writes the child list of the register it takes; the lists of C001 are dropped once written.
    void WriteRegistroC300(TRegistroC001 &C001);
    // The writers of the top lists take C001 as changeable because they drop the list after
    // writing it. Those further down take their parent as const, as the children go away together
    // with the document that holds them.
    void WriteRegistroC350(TRegistroC001 &C001);
    void WriteRegistroC400(TRegistroC001 &C001);
    void WriteRegistroC495(TRegistroC001 &C001);
    void WriteRegistroC500(TRegistroC001 &C001);
    void WriteRegistroC600(TRegistroC001 &C001);
    void WriteRegistroC700(TRegistroC001 &C001);
    void WriteRegistroC800(TRegistroC001 &C001);
    void WriteRegistroC860(TRegistroC001 &C001);
    void WriteRegistroC310(const TRegistroC300 &C300);
    void WriteRegistroC320(const TRegistroC300 &C300);
    void WriteRegistroC321(const TRegistroC320 &C320);
    void WriteRegistroC330(const TRegistroC321 &C321);
    void WriteRegistroC370(const TRegistroC350 &C350);
    void WriteRegistroC380(const TRegistroC370 &C370);
    void WriteRegistroC390(const TRegistroC350 &C350);
    void WriteRegistroC405(const TRegistroC400 &C400);
    void WriteRegistroC410(const TRegistroC405 &C405);
    void WriteRegistroC420(const TRegistroC405 &C405);
    void WriteRegistroC425(const TRegistroC420 &C420);
    void WriteRegistroC430(const TRegistroC425 &C425);
    void WriteRegistroC460(const TRegistroC405 &C405);
    void WriteRegistroC465(const TRegistroC460 &C460);
    void WriteRegistroC470(const TRegistroC460 &C460);
    void WriteRegistroC480(const TRegistroC470 &C470);
    void WriteRegistroC490(const TRegistroC405 &C405);
    void WriteRegistroC510(const TRegistroC500 &C500);
    void WriteRegistroC590(const TRegistroC500 &C500);
    void WriteRegistroC591(const TRegistroC590 &C590);
    void WriteRegistroC595(const TRegistroC500 &C500);
    void WriteRegistroC597(const TRegistroC595 &C595);
    void WriteRegistroC601(const TRegistroC600 &C600);
    void WriteRegistroC610(const TRegistroC600 &C600);
    void WriteRegistroC690(const TRegistroC600 &C600);
    void WriteRegistroC790(const TRegistroC700 &C700);
    void WriteRegistroC791(const TRegistroC790 &C790);
    void WriteRegistroC810(const TRegistroC800 &C800);
    // Takes the item and not a list, since the C815 is a single member of the C810. Preenchido is
    // what keeps an untouched one out of the file; C880 is handled by the same rule.
    void WriteRegistroC815(const TRegistroC810 &C810);
    void WriteRegistroC850(const TRegistroC800 &C800);
    void WriteRegistroC870(const TRegistroC860 &C860);
    void WriteRegistroC880(const TRegistroC870 &C870);
    void WriteRegistroC890(const TRegistroC860 &C860);
    // The profile a register does not belong to: reported once per list that holds registers.
    template <class L>
    void ChecaPerfil(const L &Lista, TZOVaIndPerfil Perfil, const char *Mensagem, const char *Texto);
    // The same for registers that belong to no movement of that profile (C600 family).
    template <class L>
    void ChecaPerfilMovimento(const L &Lista, TZOVaIndPerfil Perfil, const char *Registro, const char *Texto);
    // Takes no argument, unlike the writers of the other top lists: it has the block's own
    // fAbertura to work on. A document refused by OnCheckRegistroC100 is left out together with
    // its children, so the check has to come before any line of the document.
    void WriteRegistroC100();
    void WriteFilhosC100(const TRegistroC100 &C100);
    void WriteRegistroC170(const TRegistroC100 &C100);
    // Serves one item at a time, because in the file the children must follow the line of their
    // own C170 and come before the next item.
    void WriteFilhosC170(const TRegistroC170 &C170);
    void WriteRegistroC171(const TRegistroC170 &C170);
    void WriteRegistroC172(const TRegistroC170 &C170);
    void WriteRegistroC173(const TRegistroC170 &C170);
    void WriteRegistroC174(const TRegistroC170 &C170);
    void WriteRegistroC175(const TRegistroC170 &C170);
    void WriteRegistroC176(const TRegistroC170 &C170);
    void WriteRegistroC177(const TRegistroC170 &C170);
    void WriteRegistroC178(const TRegistroC170 &C170);
    void WriteRegistroC179(const TRegistroC170 &C170);
    void WriteRegistroC180(const TRegistroC170 &C170);
    void WriteRegistroC185(const TRegistroC100 &C100);
    void WriteRegistroC190(const TRegistroC100 &C100);
    void WriteRegistroC191(const TRegistroC190 &C190);
    void WriteRegistroC195(const TRegistroC100 &C100);
    void WriteRegistroC197(const TRegistroC195 &C195);

    // Both are borrowed pointers and null until SetEventos is called, so code that uses them has
    // to allow for null. The handlers inside are a second level of absence: an empty std::function
    // throws std::bad_function_call when called.
    const TEventsBloco_C *fEventos = nullptr;
    const TChecksBloco_C *fChecks = nullptr;
};

} // namespace efd_icms
