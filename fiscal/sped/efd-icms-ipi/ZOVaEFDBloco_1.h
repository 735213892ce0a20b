// ZOVaEFDBloco_1.h - block 1 of the EFD ICMS/IPI file: other information (the 1010 answers, exports, credits,
// fuel, sugar-cane mills, electricity, card payments, forms, air transport, other assessments, GIAF returns).
#pragma once

#include <string>

#include "fiscal/sped/efd-icms-ipi/ZOVaEFDBlocoBase.h"

namespace efd_icms
{

// The answers are plain text and are written as the caller set them. Which of the last four reach
// the file depends on the layout version, so they may be filled for older layouts too.
struct TRegistro1010
{
    std::string fIND_EXP, fIND_CCRF, fIND_COMB, fIND_USINA, fIND_VA, fIND_EE, fIND_CART, fIND_FORM, fIND_AER,
        fIND_GIAF1, fIND_GIAF3, fIND_GIAF4, fIND_REST_RESSARC_COMPL_ICMS;
};
using TRegistro1010List = TRegistroSPEDList<TRegistro1010>;
// Child records are declared before their parents throughout, because a parent holds the list of
// its children as a member and needs that type to be known.
struct TRegistro1110
{
    std::string fCOD_PART, fCOD_MOD, fSER, fNUM_DOC;
    TDateTime fDT_DOC;
    std::string fCHV_NFE, fNR_MEMO;
    // A double has no default value of its own; without the initialiser a field the caller leaves
    // out could carry an arbitrary number into the file.
    double fQTD = 0;
    std::string fUNID;
};
using TRegistro1110List = TRegistroSPEDList<TRegistro1110>;
struct TRegistro1105
{
    std::string fCOD_MOD, fSERIE, fNUM_DOC, fCHV_NFE;
    TDateTime fDT_DOC;
    std::string fCOD_ITEM;
    TRegistro1110List Registro1110;
};
using TRegistro1105List = TRegistroSPEDList<TRegistro1105>;
// Top of a three-level chain: an export holds its documents (1105), and each of those holds its
// own list of 1110 records.
struct TRegistro1100
{
    // The enumerations start with a real value and not with an "unset" one, so a record whose
    // IND_DOC is never assigned is written as docDeclaracaoExportacao.
    TZOVaTipoDocto fIND_DOC = docDeclaracaoExportacao;
    std::string fNRO_DE;
    TDateTime fDT_DE;
    TZOVaExportacao fNAT_EXP = exDireta;
    std::string fNRO_RE;
    TDateTime fDT_RE;
    std::string fCHC_EMB;
    TDateTime fDT_CHC, fDT_AVB;
    TZOVaConhecEmbarque fTP_CHC = ceAWB;
    std::string fPAIS;
    TRegistro1105List Registro1105;
};
using TRegistro1100List = TRegistroSPEDList<TRegistro1100>;
struct TRegistro1210
{
    std::string fTIPO_UTIL, fNR_DOC;
    Currency fVL_CRED_UTIL;
    std::string fCHV_DOCe;
};
using TRegistro1210List = TRegistroSPEDList<TRegistro1210>;
// The closing balance fSLD_CRED_FIM is stored like the other four amounts. The writers do no
// arithmetic, so the caller supplies a balance that agrees with the credits and with the 1210
// records below.
struct TRegistro1200
{
    std::string fCOD_AJ_APUR;
    Currency fSLD_CRED, fCRED_APR, fCRED_RECEB, fCRED_UTIL, fSLD_CRED_FIM;
    TRegistro1210List Registro1210;
};
using TRegistro1200List = TRegistroSPEDList<TRegistro1200>;
struct TRegistro1255
{
    std::string fCOD_MOT_REST_COMPL;
    Currency fVL_CREDITO_ICMS_OP_MOT, fVL_ICMS_ST_REST_MOT, fVL_FCP_ST_REST_MOT, fVL_ICMS_ST_COMPL_MOT,
        fVL_FCP_ST_COMPL_MOT;
};
using TRegistro1255List = TRegistroSPEDList<TRegistro1255>;
// Holds the totals, while Registro1255 splits them by reason. The writers do not add up the
// children, so both levels have to be filled consistently.
struct TRegistro1250
{
    Currency fVL_CREDITO_ICMS_OP, fVL_ICMS_ST_REST, fVL_FCP_ST_REST, fVL_ICMS_ST_COMPL, fVL_FCP_ST_COMPL;
    TRegistro1255List Registro1255;
};
using TRegistro1250List = TRegistroSPEDList<TRegistro1250>;
// Meter readings and volumes of one nozzle. fVOL_VENDAS is a value of its own and is not derived
// from fVAL_FECHA, fVAL_ABERT and fVOL_AFERI.
struct TRegistro1320
{
    std::string fNUM_BICO, fNR_INTERV, fMOT_INTERV, fNOM_INTERV, fCNPJ_INTERV, fCPF_INTERV;
    double fVAL_FECHA = 0, fVAL_ABERT = 0, fVOL_AFERI = 0, fVOL_VENDAS = 0;
};
using TRegistro1320List = TRegistroSPEDList<TRegistro1320>;
// The eight volumes of a fuel closing, per product (1300) and per tank (1310).
struct TVolumesCombustivel
{
    double fESTQ_ABERT = 0, fVOL_ENTR = 0, fVOL_DISP = 0, fVOL_SAIDAS = 0, fESTQ_ESCR = 0, fVAL_AJ_PERDA = 0,
           fVAL_AJ_GANHO = 0, fFECH_FISICO = 0;
};
// Inheriting the volumes lets one field list in the writer serve both 1310 and 1300. A volume
// added to the base therefore reaches both registers as soon as that list names it.
struct TRegistro1310 : TVolumesCombustivel
{
    std::string fNUM_TANQUE;
    TRegistro1320List Registro1320;
};
using TRegistro1310List = TRegistroSPEDList<TRegistro1310>;
// Closing of one product on one date, with its tanks below it and the nozzles below each tank.
struct TRegistro1300 : TVolumesCombustivel
{
    std::string fCOD_ITEM;
    TDateTime fDT_FECH;
    TRegistro1310List Registro1310;
};
using TRegistro1300List = TRegistroSPEDList<TRegistro1300>;
struct TRegistro1360
{
    std::string fNUM_LACRE;
    TDateTime fDT_APLICACAO;
};
using TRegistro1360List = TRegistroSPEDList<TRegistro1360>;
struct TRegistro1370
{
    std::string fNUM_BICO, fCOD_ITEM, fNUM_TANQUE;
};
using TRegistro1370List = TRegistroSPEDList<TRegistro1370>;
// Has two independent child lists, so seals and nozzles can be added in any mix; the writer puts
// the seals of a pump before its nozzles.
struct TRegistro1350
{
    std::string fSERIE, fFABRICANTE, fMODELO;
    TZOVaMedicao fTIPO_MEDICAO = medAnalogico;
    TRegistro1360List Registro1360;
    TRegistro1370List Registro1370;
};
using TRegistro1350List = TRegistroSPEDList<TRegistro1350>;
struct TRegistro1391
{
    TDateTime fDT_REGISTRO;
    Currency fQTD_MOID, fESTQ_INI, fQTD_PRODUZ, fENT_ANID_HID, fOUTR_ENTR, fPERDA, fCONS, fSAI_ANI_HID, fSAIDAS,
        fESTQ_FIN, fESTQ_INI_MEL, fPROD_DIA_MEL, fUTIL_MEL, fPROD_ALC_MEL;
    std::string fOBS, fCOD_ITEM;
    // Zero means that no residue kind was given and is written as an empty field.
    int fTP_RESIDUO = 0;
    double fQTD_RESIDUO = 0;
};
using TRegistro1391List = TRegistroSPEDList<TRegistro1391>;
struct TRegistro1390
{
    std::string fCOD_PROD;
    TRegistro1391List Registro1391;
};
using TRegistro1390List = TRegistroSPEDList<TRegistro1390>;
struct TRegistro1400
{
    std::string fCOD_ITEM_IPM, fMUN;
    Currency fVALOR;
};
using TRegistro1400List = TRegistroSPEDList<TRegistro1400>;
struct TRegistro1510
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
using TRegistro1510List = TRegistroSPEDList<TRegistro1510>;
// One electricity document with its items. The totals here and the amounts of the 1510 records are
// set separately.
struct TRegistro1500
{
    std::string fIND_OPER, fIND_EMIT, fCOD_PART, fCOD_MOD;
    TZOVaCodSit fCOD_SIT = sdRegular;
    std::string fSER, fSUB;
    TZOVaClasseConsumo fCOD_CONS = ccComercial;
    std::string fNUM_DOC;
    TDateTime fDT_DOC, fDT_E_S;
    Currency fVL_DOC, fVL_DESC, fVL_FORN, fVL_SERV_NT, fVL_TERC, fVL_DA, fVL_BC_ICMS, fVL_ICMS, fVL_BC_ICMS_ST,
        fVL_ICMS_ST;
    std::string fCOD_INF;
    Currency fVL_PIS, fVL_COFINS;
    // tlNenhum is not written as an absence: 1500 turns it into connection kind 1.
    TZOVaTpLigacao fTP_LIGACAO = tlNenhum;
    TZOVaGrupoTensao fCOD_GRUPO_TENSAO = gtNenhum;
    TRegistro1510List Registro1510;
};
using TRegistro1500List = TRegistroSPEDList<TRegistro1500>;
struct TRegistro1710
{
    std::string fNUM_DOC_INI, fNUM_DOC_FIN;
};
using TRegistro1710List = TRegistroSPEDList<TRegistro1710>;
// A range of documents authorised for one device, with the cancelled ranges inside it as children.
// The document and authorisation numbers are text, which keeps leading zeros, but the writer
// checks that they are numeric.
struct TRegistro1700
{
    TZOVaDispositivo fCOD_DISP = cdaFormSeguranca;
    std::string fCOD_MOD, fSER, fSUB, fNUM_DOC_INI, fNUM_DOC_FIN, fNUM_AUT;
    TRegistro1710List Registro1710;
};
using TRegistro1700List = TRegistroSPEDList<TRegistro1700>;
struct TRegistro1800
{
    Currency fVL_CARGA, fVL_PASS, fVL_FAT;
    double fIND_RAT = 0; // six decimals
    Currency fVL_ICMS_ANT, fVL_BC_ICMS, fVL_ICMS_APUR, fVL_BC_ICMS_APUR, fVL_DIF;
};
using TRegistro1800List = TRegistroSPEDList<TRegistro1800>;
struct TRegistro1600
{
    std::string fCOD_PART;
    Currency fTOT_CREDITO, fTOT_DEBITO;
};
using TRegistro1600List = TRegistroSPEDList<TRegistro1600>;
// Other ICMS assessments: 1900 per kind, its periods 1910, the assessment 1920 and what hangs from it.
struct TRegistro1922
{
    std::string fNUM_DA, fNUM_PROC, fIND_PROC, fPROC, fTXT_COMPL; // IND_PROC is free text here
};
using TRegistro1922List = TRegistroSPEDList<TRegistro1922>;
struct TRegistro1923
{
    std::string fCOD_PART, fCOD_MOD, fSER, fSUB, fNUM_DOC;
    TDateTime fDT_DOC;
    std::string fCOD_ITEM;
    Currency fVL_AJ_ITEM;
    std::string fCHV_DOCe;
};
using TRegistro1923List = TRegistroSPEDList<TRegistro1923>;
// An adjustment with two child lists that do not depend on each other: 1922 for related papers and
// 1923 for fiscal documents.
struct TRegistro1921
{
    std::string fCOD_AJ_APUR, fDESCR_COMPL_AJ;
    Currency fVL_AJ_APUR;
    TRegistro1922List Registro1922;
    TRegistro1923List Registro1923;
};
using TRegistro1921List = TRegistroSPEDList<TRegistro1921>;
struct TRegistro1925
{
    std::string fCOD_INF_ADIC;
    Currency fVL_INF_ADIC;
    std::string fDESCR_COMPL_AJ;
};
using TRegistro1925List = TRegistroSPEDList<TRegistro1925>;
struct TRegistro1926
{
    std::string fCOD_OR;
    Currency fVL_OR;
    TDateTime fDT_VCTO;
    // fMES_REF is text and not a date, so it has to be given already in the form the file needs.
    std::string fCOD_REC, fNUM_PROC, fIND_PROC, fPROC, fTXT_COMPL, fMES_REF;
};
using TRegistro1926List = TRegistroSPEDList<TRegistro1926>;
// One assessment. Its balances and totals are stored as given, and its three child lists are
// written in the order 1921, 1925, 1926.
struct TRegistro1920
{
    Currency fVL_TOT_TRANSF_DEBITOS_OA, fVL_TOT_AJ_DEBITOS_OA, fVL_ESTORNOS_CRED_OA, fVL_TOT_TRANSF_CREDITOS_OA,
        fVL_TOT_AJ_CREDITOS_OA, fVL_ESTORNOS_DEB_OA, fVL_SLD_CREDOR_ANT_OA, fVL_SLD_APURADO_OA, fVL_TOT_DED,
        fVL_ICMS_RECOLHER_OA, fVL_SLD_CREDOR_TRANSP_OA, fDEB_ESP_OA;
    TRegistro1921List Registro1921;
    TRegistro1925List Registro1925;
    TRegistro1926List Registro1926;
};
using TRegistro1920List = TRegistroSPEDList<TRegistro1920>;
struct TRegistro1910
{
    TDateTime fDT_INI, fDT_FIN;
    TRegistro1920List Registro1920;
};
using TRegistro1910List = TRegistroSPEDList<TRegistro1910>;
struct TRegistro1900
{
    std::string fIND_APUR_ICMS, fDESCR_COMPL_OUT_APUR;
    TRegistro1910List Registro1910;
};
using TRegistro1900List = TRegistroSPEDList<TRegistro1900>;
// The lines of the Pernambuco returns GIAF 1 (1960), GIAF 3 (1970, with 1975 per rate) and GIAF 4 (1980).
struct TRegistro1960
{
    std::string fIND_AP;
    Currency fG1_01, fG1_02, fG1_03, fG1_04, fG1_05, fG1_06, fG1_07, fG1_08, fG1_09, fG1_10, fG1_11;
};
using TRegistro1960List = TRegistroSPEDList<TRegistro1960>;
struct TRegistro1975
{
    Currency fALIQ_IMP_BASE, fG3_10, fG3_11, fG3_12;
};
using TRegistro1975List = TRegistroSPEDList<TRegistro1975>;
struct TRegistro1970
{
    std::string fIND_AP;
    Currency fG3_01, fG3_02, fG3_03, fG3_04, fG3_05, fG3_06, fG3_07, fG3_T, fG3_08, fG3_09;
    TRegistro1975List Registro1975;
};
using TRegistro1970List = TRegistroSPEDList<TRegistro1970>;
struct TRegistro1980
{
    std::string fIND_AP;
    Currency fG4_01, fG4_02, fG4_03, fG4_04, fG4_05, fG4_06, fG4_07, fG4_08, fG4_09, fG4_10, fG4_11, fG4_12;
};
using TRegistro1980List = TRegistroSPEDList<TRegistro1980>;
// Root of everything the block writes: the New methods fill these lists and the Write methods read
// them. The order of the members has no effect on the file, as the sequence of registers is set by
// WriteRegistro1001.
struct TRegistro1001 : TOpenBlocos
{
    // fIND_MOV belongs to the base class, so it is assigned in the body; C++ does not allow a base
    // member in the initialiser list of a derived constructor.
    TRegistro1001() { fIND_MOV = imSemDados; }
    TRegistro1010List Registro1010;
    TRegistro1100List Registro1100;
    TRegistro1200List Registro1200;
    TRegistro1250List Registro1250;
    TRegistro1300List Registro1300;
    TRegistro1350List Registro1350;
    TRegistro1390List Registro1390; // 1391 lives under 1390 only
    TRegistro1400List Registro1400;
    TRegistro1500List Registro1500;
    TRegistro1600List Registro1600;
    TRegistro1700List Registro1700;
    TRegistro1800List Registro1800;
    TRegistro1900List Registro1900;
    TRegistro1960List Registro1960;
    TRegistro1970List Registro1970;
    TRegistro1980List Registro1980;
};
struct TRegistro1990
{
    // Stays 0 until WriteRegistro1990 has stored the line count.
    int fQTD_LIN_1 = 0;
    int QTD_LIN_1() const { return fQTD_LIN_1; }
};

} // namespace efd_icms
