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

struct TRegistroC110
{
    std::string FCOD_INF, FTXT_COMPL;
};

using TRegistroC111 = TRegistroProcesso;

struct TRegistroC120
{
    TZOVaDoctoImporta FCOD_DOC_IMP = diImportacao;
    std::string FNUM_DOC__IMP;
    Currency FPIS_IMP, FCOFINS_IMP;
    std::string FNUM_ACDRAW;
};

struct TRegistroC170
{
    std::string FNUM_ITEM, FCOD_ITEM, FDESCR_COMPL;
    TVariantSPED FQTD;
    std::string FUNID;
    Currency FVL_ITEM, FVL_DESC;
    TZOVaIndMovFisica FIND_MOV = mfSim;
    TZOVaCstIcms FCST_ICMS = sticmsNenhum;
    std::string FCFOP, FCOD_NAT;
    Currency FVL_BC_ICMS, FALIQ_ICMS, FVL_ICMS, FVL_BC_ICMS_ST, FALIQ_ST, FVL_ICMS_ST;
    TZOVaApuracaoIPI FIND_APUR = iaMensal;
    TZOVaCstIpi FCST_IPI = stipiEntradaRecuperacaoCredito;
    std::string FCOD_ENQ;
    Currency FVL_BC_IPI, FALIQ_IPI, FVL_IPI;
    TZOVaCstPis FCST_PIS = stpisValorAliquotaNormal;
    TVariantSPED FVL_BC_PIS, FALIQ_PIS_PERC, FQUANT_BC_PIS, FALIQ_PIS_R, FVL_PIS;
    TZOVaCstCofins FCST_COFINS = stcofinsValorAliquotaNormal;
    TVariantSPED FVL_BC_COFINS, FALIQ_COFINS_PERC, FQUANT_BC_COFINS, FALIQ_COFINS_R, FVL_COFINS;
    std::string FCOD_CTA;
};

struct TRegistroC175
{
    std::string FCFOP;
    TVariantSPED FVL_OPR, FVL_DESC;
    TZOVaCstPis FCST_PIS = stpisValorAliquotaNormal;
    TVariantSPED FVL_BC_PIS, FALIQ_PIS, FQUANT_BC_PIS, FALIQ_PIS_QUANT, FVL_PIS;
    TZOVaCstCofins FCST_COFINS = stcofinsValorAliquotaNormal;
    TVariantSPED FVL_BC_COFINS, FALIQ_COFINS, FQUANT_BC_COFINS, FALIQ_COFINS_QUANT, FVL_COFINS;
    std::string FCOD_CTA, FINFO_COMPL;
};

struct TRegistroC100
{
    TZOVaIndTipoOper FIND_OPER = tpEntradaAquisicao;
    TZOVaEmitente FIND_EMIT = edEmissaoPropria;
    std::string FCOD_PART, FCOD_MOD;
    TZOVaCodSit FCOD_SIT = sdfRegular;
    std::string FSER, FNUM_DOC, FCHV_NFE;
    TDateTime FDT_DOC, FDT_E_S;
    Currency FVL_DOC;
    TZOVaIndPgto FIND_PGTO = tpVista;
    Currency FVL_DESC, FVL_ABAT_NT, FVL_MERC;
    TZOVaIndFrt FIND_FRT = tfPorContaEmitente;
    Currency FVL_FRT, FVL_SEG, FVL_OUT_DA, FVL_BC_ICMS, FVL_ICMS, FVL_BC_ICMS_ST, FVL_ICMS_ST, FVL_IPI, FVL_PIS,
        FVL_COFINS, FVL_PIS_ST, FVL_COFINS_ST;
    TRegistroList<TRegistroC110> RegistroC110;
    TRegistroList<TRegistroC111> RegistroC111;
    TRegistroList<TRegistroC120> RegistroC120;
    TRegistroList<TRegistroC170> RegistroC170;
    TRegistroList<TRegistroC175> RegistroC175;
};

// Process references of block C (C111, C489, C499, C890): the number and its origin.
using TRegistroC489 = TRegistroC111;
using TRegistroC499 = TRegistroC111;
using TRegistroC890 = TRegistroC111;

// Consolidations of electronic notes: sales per item (C180) and acquisitions per item (C190).
struct TRegistroC181
{
    TZOVaCstPis FCST_PIS = stpisValorAliquotaNormal;
    std::string FCFOP;
    Currency FVL_ITEM;
    TVariantSPED FVL_DESC, FVL_BC_PIS, FALIQ_PIS, FQUANT_BC_PIS, FALIQ_PIS_QUANT, FVL_PIS;
    std::string FCOD_CTA;
};
struct TRegistroC185
{
    TZOVaCstCofins FCST_COFINS = stcofinsValorAliquotaNormal;
    std::string FCFOP;
    Currency FVL_ITEM;
    TVariantSPED FVL_DESC, FVL_BC_COFINS, FALIQ_COFINS, FQUANT_BC_COFINS, FALIQ_COFINS_QUANT, FVL_COFINS;
    std::string FCOD_CTA;
};
using TRegistroC188 = TRegistroC111;

struct TRegistroC180
{
    std::string FCOD_MOD;
    TDateTime FDT_DOC_INI, FDT_DOC_FIN;
    std::string FCOD_ITEM, FCOD_NCM, FEX_IPI;
    Currency FVL_TOT_ITEM;
    TRegistroList<TRegistroC181> RegistroC181;
    TRegistroList<TRegistroC185> RegistroC185;
    TRegistroList<TRegistroC188> RegistroC188;
};

struct TRegistroC191
{
    std::string FCNPJ_CPF_PART;
    TZOVaCstPis FCST_PIS = stpisValorAliquotaNormal;
    int FCFOP = 0;
    Currency FVL_ITEM;
    TVariantSPED FVL_DESC, FVL_BC_PIS, FALIQ_PIS, FQUANT_BC_PIS, FALIQ_PIS_QUANT, FVL_PIS;
    std::string FCOD_CTA;
};
struct TRegistroC195
{
    std::string FCNPJ_CPF_PART;
    TZOVaCstCofins FCST_COFINS = stcofinsValorAliquotaNormal;
    int FCFOP = 0;
    Currency FVL_ITEM;
    TVariantSPED FVL_DESC, FVL_BC_COFINS, FALIQ_COFINS, FQUANT_BC_COFINS, FALIQ_COFINS_QUANT;
    Currency FVL_COFINS;
    std::string FCOD_CTA;
};
using TRegistroC198 = TRegistroC111;

struct TRegistroC199
{
    TZOVaDoctoImporta FCOD_DOC_IMP = diImportacao;
    std::string FNUM_DOC__IMP;
    Currency FVL_PIS_IMP, FVL_COFINS_IMP;
    std::string FNUM_ACDRAW;
};

struct TRegistroC190
{
    std::string FCOD_MOD;
    TDateTime FDT_REF_INI, FDT_REF_FIN;
    std::string FCOD_ITEM, FCOD_NCM, FEX_IPI;
    Currency FVL_TOT_ITEM;
    TRegistroList<TRegistroC191> RegistroC191;
    TRegistroList<TRegistroC195> RegistroC195;
    TRegistroList<TRegistroC198> RegistroC198;
    TRegistroList<TRegistroC199> RegistroC199;
};

// Consumer sales notes, model 02, consolidated (C380) with their PIS and COFINS per item.
struct TRegistroC381
{
    TZOVaCstPis FCST_PIS = stpisValorAliquotaNormal;
    std::string FCOD_ITEM;
    Currency FVL_ITEM;
    TVariantSPED FVL_BC_PIS, FALIQ_PIS, FQUANT_BC_PIS, FALIQ_PIS_QUANT, FVL_PIS;
    std::string FCOD_CTA;
};
struct TRegistroC385
{
    TZOVaCstCofins FCST_COFINS = stcofinsValorAliquotaNormal;
    std::string FCOD_ITEM;
    Currency FVL_ITEM;
    TVariantSPED FVL_BC_COFINS, FALIQ_COFINS, FQUANT_BC_COFINS, FALIQ_COFINS_QUANT, FVL_COFINS;
    std::string FCOD_CTA;
};

struct TRegistroC380
{
    std::string FCOD_MOD;
    TDateTime FDT_DOC_INI, FDT_DOC_FIN;
    int FNUM_DOC_INI = 0, FNUM_DOC_FIN = 0;
    Currency FVL_DOC, FVL_DOC_CANC;
    TRegistroList<TRegistroC381> RegistroC381;
    TRegistroList<TRegistroC385> RegistroC385;
};

// Acquisitions with credit right (C395) and their items.
struct TRegistroC396
{
    std::string FCOD_ITEM;
    Currency FVL_ITEM, FVL_DESC;
    TZOVaNatBcCred FNAT_BC_CRED = bccVazio;
    TZOVaCstPis FCST_PIS = stpisValorAliquotaNormal;
    Currency FVL_BC_PIS, FALIQ_PIS, FVL_PIS;
    TZOVaCstCofins FCST_COFINS = stcofinsValorAliquotaNormal;
    Currency FVL_BC_COFINS, FALIQ_COFINS, FVL_COFINS;
    std::string FCOD_CTA;
};

struct TRegistroC395
{
    std::string FCOD_MOD, FCOD_PART, FSER, FSUB_SER, FNUM_DOC;
    TDateTime FDT_DOC;
    Currency FVL_DOC;
    TRegistroList<TRegistroC396> RegistroC396;
};

// Energy, water, gas and communication: acquisitions (C500) and consolidated sales (C600).
struct TRegistroC501
{
    TZOVaCstPis FCST_PIS = stpisValorAliquotaNormal;
    Currency FVL_ITEM;
    TZOVaNatBcCred FNAT_BC_CRED = bccVazio;
    Currency FVL_BC_PIS, FALIQ_PIS, FVL_PIS;
    std::string FCOD_CTA;
};
struct TRegistroC505
{
    TZOVaCstCofins FCST_COFINS = stcofinsValorAliquotaNormal;
    Currency FVL_ITEM;
    TZOVaNatBcCred FNAT_BC_CRED = bccVazio;
    Currency FVL_BC_COFINS, FALIQ_COFINS, FVL_COFINS;
    std::string FCOD_CTA;
};
using TRegistroC509 = TRegistroC111;

struct TRegistroC500
{
    std::string FCOD_PART, FCOD_MOD;
    TZOVaCodSit FCOD_SIT = sdfRegular;
    std::string FSER;
    int FSUB = 0, FNUM_DOC = 0;
    TDateTime FDT_DOC, FDT_ENT;
    Currency FVL_DOC, FVL_ICMS;
    std::string FCOD_INF;
    Currency FVL_PIS, FVL_COFINS;
    std::string FCHV_DOCe;
    TRegistroList<TRegistroC501> RegistroC501;
    TRegistroList<TRegistroC505> RegistroC505;
    TRegistroList<TRegistroC509> RegistroC509;
};

struct TRegistroC601
{
    TZOVaCstPis FCST_PIS = stpisValorAliquotaNormal;
    Currency FVL_ITEM, FVL_BC_PIS, FALIQ_PIS, FVL_PIS;
    std::string FCOD_CTA;
};
struct TRegistroC605
{
    TZOVaCstCofins FCST_COFINS = stcofinsValorAliquotaNormal;
    Currency FVL_ITEM, FVL_BC_COFINS, FALIQ_COFINS, FVL_COFINS;
    std::string FCOD_CTA;
};
using TRegistroC609 = TRegistroC111;

struct TRegistroC600
{
    std::string FCOD_MOD;
    int FCOD_MUN = 0;
    std::string FSER;
    int FSUB = 0, FCOD_CONS = 0, FQTD_CONS = 0, FQTD_CANC = 0;
    TDateTime FDT_DOC;
    Currency FVL_DOC, FVL_DESC;
    int FCONS = 0;
    Currency FVL_FORN, FVL_SERV_NT, FVL_TERC, FVL_DA, FVL_BC_ICMS, FVL_ICMS, FVL_BC_ICMS_ST, FVL_ICMS_ST, FVL_PIS,
        FVL_COFINS;
    TRegistroList<TRegistroC601> RegistroC601;
    TRegistroList<TRegistroC605> RegistroC605;
    TRegistroList<TRegistroC609> RegistroC609;
};

// PIS and COFINS detail of fiscal-printer sales (C481, C485 per reduction; C491, C495 per period).
struct TRegistroC481
{
    TZOVaCstPis FCST_PIS = stpisValorAliquotaNormal;
    Currency FVL_ITEM;
    TVariantSPED FVL_BC_PIS, FALIQ_PIS, FQUANT_BC_PIS, FALIQ_PIS_QUANT, FVL_PIS;
    std::string FCOD_ITEM, FCOD_CTA;
};

struct TRegistroC485
{
    TZOVaCstCofins FCST_COFINS = stcofinsValorAliquotaNormal;
    Currency FVL_ITEM;
    TVariantSPED FVL_BC_COFINS, FALIQ_COFINS, FQUANT_BC_COFINS, FALIQ_COFINS_QUANT, FVL_COFINS;
    std::string FCOD_ITEM, FCOD_CTA;
};

struct TRegistroC491
{
    std::string FCOD_ITEM;
    TZOVaCstPis FCST_PIS = stpisValorAliquotaNormal;
    int FCFOP = 0;
    Currency FVL_ITEM;
    TVariantSPED FVL_BC_PIS, FALIQ_PIS, FQUANT_BC_PIS, FALIQ_PIS_QUANT, FVL_PIS;
    std::string FCOD_CTA;
};

struct TRegistroC495
{
    std::string FCOD_ITEM;
    TZOVaCstCofins FCST_COFINS = stcofinsValorAliquotaNormal;
    int FCFOP = 0;
    Currency FVL_ITEM;
    TVariantSPED FVL_BC_COFINS, FALIQ_COFINS, FQUANT_BC_COFINS, FALIQ_COFINS_QUANT, FVL_COFINS;
    std::string FCOD_CTA;
};

struct TRegistroC405
{
    TDateTime FDT_DOC;
    int FCRO = 0, FCRZ = 0, FNUM_COO_FIN = 0;
    Currency FGT_FIN, FVL_BRT;
    TRegistroList<TRegistroC481> RegistroC481;
    TRegistroList<TRegistroC485> RegistroC485;
};

struct TRegistroC400
{
    std::string FCOD_MOD, FECF_MOD, FECF_FAB;
    int FECF_CX = 0;
    TRegistroList<TRegistroC405> RegistroC405;
    TRegistroList<TRegistroC489> RegistroC489;
};

struct TRegistroC490
{
    TDateTime FDT_DOC_INI, FDT_DOC_FIN;
    std::string FCOD_MOD;
    TRegistroList<TRegistroC491> RegistroC491;
    TRegistroList<TRegistroC495> RegistroC495;
    TRegistroList<TRegistroC499> RegistroC499;
};

// SAT coupons consolidated per equipment and day (from the periods of May 2015).
struct TRegistroC870
{
    std::string FCOD_ITEM, FCFOP;
    TVariantSPED FVL_ITEM, FVL_DESC;
    TZOVaCstPis FCST_PIS = stpisValorAliquotaNormal;
    TVariantSPED FVL_BC_PIS, FALIQ_PIS, FVL_PIS;
    TZOVaCstCofins FCST_COFINS = stcofinsValorAliquotaNormal;
    TVariantSPED FVL_BC_COFINS, FALIQ_COFINS, FVL_COFINS;
    std::string FCOD_CTA;
};

struct TRegistroC880
{
    std::string FCOD_ITEM, FCFOP;
    TVariantSPED FVL_ITEM;
    TZOVaCstPis FCST_PIS = stpisValorAliquotaNormal;
    TVariantSPED FQUANT_BC_PIS, FALIQ_PIS_QUANT, FVL_PIS;
    TZOVaCstCofins FCST_COFINS = stcofinsValorAliquotaNormal;
    TVariantSPED FQUANT_BC_COFINS, FALIQ_COFINS_QUANT, FVL_COFINS;
    std::string FCOD_CTA;
};

struct TRegistroC860
{
    std::string FCOD_MOD;
    int64_t FNR_SAT = 0;
    TDateTime FDT_DOC;
    int FDOC_INI = 0, FDOC_FIM = 0;
    TRegistroList<TRegistroC870> RegistroC870;
    TRegistroList<TRegistroC880> RegistroC880;
    TRegistroList<TRegistroC890> RegistroC890;
};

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

// SAT coupons by equipment: held for the caller, but this writer does not produce the C800 group.
struct TRegistroC800
{
    std::string FCOD_MOD;
    TZOVaCodSit FCOD_SIT = sdfRegular;
    std::string FNUM_CFE;
    TDateTime FDT_DOC;
    Currency FVL_CFE, FVL_PIS, FVL_COFINS;
    std::string FCNPJ_CPF, FNR_SAT, FCHV_CFE;
    Currency FVL_DESC, FVL_MERC, FVL_OUT_DA, FVL_ICMS, FVL_PIS_ST, FVL_COFINS_ST;
};

struct TRegistroC010
{
    std::string FCNPJ;
    TZOVaIndEscrituracao FIND_ESCRI = IndEscriConsolidado;
    TRegistroList<TRegistroC100> RegistroC100;
    TRegistroList<TRegistroC180> RegistroC180;
    TRegistroList<TRegistroC190> RegistroC190;
    TRegistroList<TRegistroC380> RegistroC380;
    TRegistroList<TRegistroC395> RegistroC395;
    TRegistroList<TRegistroC400> RegistroC400;
    TRegistroList<TRegistroC490> RegistroC490;
    TRegistroList<TRegistroC500> RegistroC500;
    TRegistroList<TRegistroC600> RegistroC600;
    TRegistroList<TRegistroC800> RegistroC800;
    TRegistroList<TRegistroC860> RegistroC860;
};

struct TRegistroC001 : TOpenBlocos
{
    TRegistroList<TRegistroC010> RegistroC010;
};

class TBloco_C : public TZOVaEPCBloco
{
public:
    TBloco_C() : TZOVaEPCBloco("C") { CriaRegistros(); }

    TOpenBlocos &Abertura() override { return *fRegistroC001; }
    TRegistroC001 &RegistroC001() const { return *fRegistroC001; }

    TRegistroC001 &RegistroC001New() { return *fRegistroC001; }
    TRegistroC010 &RegistroC010New() { return fRegistroC001->RegistroC010.New(); }
    TRegistroC100 &RegistroC100New() { return UltimoC010().RegistroC100.New(); }
    TRegistroC110 &RegistroC110New() { return UltimoC100().RegistroC110.New(); }
    TRegistroC111 &RegistroC111New() { return UltimoC100().RegistroC111.New(); }
    TRegistroC120 &RegistroC120New() { return UltimoC100().RegistroC120.New(); }
    TRegistroC170 &RegistroC170New() { return UltimoC100().RegistroC170.New(); }
    TRegistroC175 &RegistroC175New() { return UltimoC100().RegistroC175.New(); }
    TRegistroC180 &RegistroC180New() { return UltimoC010().RegistroC180.New(); }
    TRegistroC181 &RegistroC181New() { return UltimoC010().RegistroC180.Ultimo().RegistroC181.New(); }
    TRegistroC185 &RegistroC185New() { return UltimoC010().RegistroC180.Ultimo().RegistroC185.New(); }
    TRegistroC188 &RegistroC188New() { return UltimoC010().RegistroC180.Ultimo().RegistroC188.New(); }
    TRegistroC190 &RegistroC190New() { return UltimoC010().RegistroC190.New(); }
    TRegistroC191 &RegistroC191New() { return UltimoC010().RegistroC190.Ultimo().RegistroC191.New(); }
    TRegistroC195 &RegistroC195New() { return UltimoC010().RegistroC190.Ultimo().RegistroC195.New(); }
    TRegistroC198 &RegistroC198New() { return UltimoC010().RegistroC190.Ultimo().RegistroC198.New(); }
    TRegistroC199 &RegistroC199New() { return UltimoC010().RegistroC190.Ultimo().RegistroC199.New(); }
    TRegistroC380 &RegistroC380New() { return UltimoC010().RegistroC380.New(); }
    TRegistroC381 &RegistroC381New() { return UltimoC010().RegistroC380.Ultimo().RegistroC381.New(); }
    TRegistroC385 &RegistroC385New() { return UltimoC010().RegistroC380.Ultimo().RegistroC385.New(); }
    TRegistroC395 &RegistroC395New() { return UltimoC010().RegistroC395.New(); }
    TRegistroC396 &RegistroC396New() { return UltimoC010().RegistroC395.Ultimo().RegistroC396.New(); }
    TRegistroC500 &RegistroC500New() { return UltimoC010().RegistroC500.New(); }
    TRegistroC501 &RegistroC501New() { return UltimoC010().RegistroC500.Ultimo().RegistroC501.New(); }
    TRegistroC505 &RegistroC505New() { return UltimoC010().RegistroC500.Ultimo().RegistroC505.New(); }
    TRegistroC509 &RegistroC509New() { return UltimoC010().RegistroC500.Ultimo().RegistroC509.New(); }
    TRegistroC600 &RegistroC600New() { return UltimoC010().RegistroC600.New(); }
    TRegistroC601 &RegistroC601New() { return UltimoC010().RegistroC600.Ultimo().RegistroC601.New(); }
    TRegistroC605 &RegistroC605New() { return UltimoC010().RegistroC600.Ultimo().RegistroC605.New(); }
    TRegistroC609 &RegistroC609New() { return UltimoC010().RegistroC600.Ultimo().RegistroC609.New(); }
    TRegistroC400 &RegistroC400New() { return UltimoC010().RegistroC400.New(); }
    TRegistroC405 &RegistroC405New() { return UltimoC010().RegistroC400.Ultimo().RegistroC405.New(); }
    TRegistroC481 &RegistroC481New() { return UltimoC405().RegistroC481.New(); }
    TRegistroC485 &RegistroC485New() { return UltimoC405().RegistroC485.New(); }
    TRegistroC489 &RegistroC489New() { return UltimoC010().RegistroC400.Ultimo().RegistroC489.New(); }
    TRegistroC490 &RegistroC490New() { return UltimoC010().RegistroC490.New(); }
    TRegistroC491 &RegistroC491New() { return UltimoC010().RegistroC490.Ultimo().RegistroC491.New(); }
    TRegistroC495 &RegistroC495New() { return UltimoC010().RegistroC490.Ultimo().RegistroC495.New(); }
    TRegistroC499 &RegistroC499New() { return UltimoC010().RegistroC490.Ultimo().RegistroC499.New(); }
    TRegistroC800 &RegistroC800New() { return UltimoC010().RegistroC800.New(); }
    TRegistroC860 &RegistroC860New() { return UltimoC010().RegistroC860.New(); }
    TRegistroC870 &RegistroC870New() { return UltimoC010().RegistroC860.Ultimo().RegistroC870.New(); }
    TRegistroC880 &RegistroC880New() { return UltimoC010().RegistroC860.Ultimo().RegistroC880.New(); }
    TRegistroC890 &RegistroC890New() { return UltimoC010().RegistroC860.Ultimo().RegistroC890.New(); }

    TWriteRegistroC481Event OnBeforeWriteRegistroC481;
    TWriteRegistroC485Event OnBeforeWriteRegistroC485;
    TWriteRegistroC491Event OnBeforeWriteRegistroC491;
    TWriteRegistroC495Event OnBeforeWriteRegistroC495;

    // One write pass; the component calls it once per pass and WriteRegistroC990 to close.
    void WriteRegistroC001() { WriteAbertura(); }
    void WriteRegistroC990() { WriteEncerramento(); }

    int RegistroC010Count() const { return RegistroCount("C010"); }
    int RegistroC100Count() const { return RegistroCount("C100"); }
    int RegistroC170Count() const { return RegistroCount("C170"); }
    int RegistroC175Count() const { return RegistroCount("C175"); }

protected:
    void WriteRegistros() override;

private:
    void CriaRegistros() override { fRegistroC001 = std::make_unique<TRegistroC001>(); }
    TRegistroC010 &UltimoC010() const { return fRegistroC001->RegistroC010.Ultimo(); }
    TRegistroC100 &UltimoC100() const { return UltimoC010().RegistroC100.Ultimo(); }
    TRegistroC405 &UltimoC405() const { return UltimoC010().RegistroC400.Ultimo().RegistroC405.Ultimo(); }
    // One list of C481, C485, C491 or C495 through the handler of its kind.
    template <class R, class H>
    void WriteDetalheECF(const TRegistroList<R> &Lista, const H &Evento);
    void WriteGrupos(TRegistroC010 &Estabelecimento);
    void WriteRegistroC100(TRegistroC100 &Documento);

    std::unique_ptr<TRegistroC001> fRegistroC001;
};

} // namespace ZOVaEPC
