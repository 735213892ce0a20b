// ZOVaEFDBloco_1.h - block 1 of the EFD ICMS/IPI file: other information (the 1010 answers, exports, credits,
// fuel, sugar-cane mills, electricity, card payments, forms, air transport, other assessments, GIAF returns).
#pragma once

#include <string>

#include "fiscal/sped/efd-icms-ipi/ZOVaEFDBlocoBase.h"

namespace efd_icms
{

struct TRegistro1010
{
    std::string fIND_EXP, fIND_CCRF, fIND_COMB, fIND_USINA, fIND_VA, fIND_EE, fIND_CART, fIND_FORM, fIND_AER,
        fIND_GIAF1, fIND_GIAF3, fIND_GIAF4, fIND_REST_RESSARC_COMPL_ICMS;
};
using TRegistro1010List = TRegistroSPEDList<TRegistro1010>;
struct TRegistro1110
{
    std::string fCOD_PART, fCOD_MOD, fSER, fNUM_DOC;
    TDateTime fDT_DOC;
    std::string fCHV_NFE, fNR_MEMO;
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
struct TRegistro1100
{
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
struct TRegistro1250
{
    Currency fVL_CREDITO_ICMS_OP, fVL_ICMS_ST_REST, fVL_FCP_ST_REST, fVL_ICMS_ST_COMPL, fVL_FCP_ST_COMPL;
    TRegistro1255List Registro1255;
};
using TRegistro1250List = TRegistroSPEDList<TRegistro1250>;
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
struct TRegistro1310 : TVolumesCombustivel
{
    std::string fNUM_TANQUE;
    TRegistro1320List Registro1320;
};
using TRegistro1310List = TRegistroSPEDList<TRegistro1310>;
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
    std::string fCOD_REC, fNUM_PROC, fIND_PROC, fPROC, fTXT_COMPL, fMES_REF;
};
using TRegistro1926List = TRegistroSPEDList<TRegistro1926>;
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
struct TRegistro1001 : TOpenBlocos
{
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
    int fQTD_LIN_1 = 0;
    int QTD_LIN_1() const { return fQTD_LIN_1; }
};

class TBloco_1 : public TBlocoEFDArvore<TRegistro1001, TRegistro1990>
{
public:
    TRegistro1001 &Registro1001() { return *fAbertura; }
    TRegistro1990 &Registro1990() { return *fEncerramento; }
    TRegistro1001 &Registro1001New() { return *fAbertura; }
    TRegistro1010 &Registro1010New() { return fAbertura->Registro1010.New(Arena()); }
    TRegistro1100 &Registro1100New() { return fAbertura->Registro1100.New(Arena()); }
    TRegistro1105 &Registro1105New();
    TRegistro1110 &Registro1110New();
    TRegistro1200 &Registro1200New() { return fAbertura->Registro1200.New(Arena()); }
    TRegistro1210 &Registro1210New();
    TRegistro1250 &Registro1250New() { return fAbertura->Registro1250.New(Arena()); }
    TRegistro1255 &Registro1255New();
    TRegistro1300 &Registro1300New() { return fAbertura->Registro1300.New(Arena()); }
    TRegistro1310 &Registro1310New();
    TRegistro1320 &Registro1320New();
    TRegistro1350 &Registro1350New() { return fAbertura->Registro1350.New(Arena()); }
    TRegistro1360 &Registro1360New();
    TRegistro1370 &Registro1370New();
    TRegistro1390 &Registro1390New() { return fAbertura->Registro1390.New(Arena()); }
    TRegistro1391 &Registro1391New();
    TRegistro1400 &Registro1400New() { return fAbertura->Registro1400.New(Arena()); }
    TRegistro1500 &Registro1500New() { return fAbertura->Registro1500.New(Arena()); }
    TRegistro1510 &Registro1510New();
    TRegistro1600 &Registro1600New() { return fAbertura->Registro1600.New(Arena()); }
    TRegistro1700 &Registro1700New() { return fAbertura->Registro1700.New(Arena()); }
    TRegistro1710 &Registro1710New();
    TRegistro1800 &Registro1800New() { return fAbertura->Registro1800.New(Arena()); }
    TRegistro1900 &Registro1900New() { return fAbertura->Registro1900.New(Arena()); }
    TRegistro1910 &Registro1910New();
    // 1920 to 1926 reach their parents without checking them: a missing one gives the list's index error.
    TRegistro1920 &Registro1920New();
    TRegistro1921 &Registro1921New();
    TRegistro1922 &Registro1922New();
    TRegistro1923 &Registro1923New();
    TRegistro1925 &Registro1925New();
    TRegistro1926 &Registro1926New();
    TRegistro1960 &Registro1960New() { return fAbertura->Registro1960.New(Arena()); }
    TRegistro1970 &Registro1970New() { return fAbertura->Registro1970.New(Arena()); }
    TRegistro1975 &Registro1975New();
    TRegistro1980 &Registro1980New() { return fAbertura->Registro1980.New(Arena()); }

    void WriteRegistro1001();
    void WriteRegistro1990();
    // QTD_LIN_1 of 1990: the lines of the block written so far (the 1990 line counts itself when written).
    int QTD_LIN_1() const { return LinhasEscritas(); }

    // Lines written per register kind.
    int Registro1010Count() const { return ContaRegistro("1010"); }
    int Registro1100Count() const { return ContaRegistro("1100"); }
    int Registro1105Count() const { return ContaRegistro("1105"); }
    int Registro1110Count() const { return ContaRegistro("1110"); }
    int Registro1200Count() const { return ContaRegistro("1200"); }
    int Registro1210Count() const { return ContaRegistro("1210"); }
    int Registro1250Count() const { return ContaRegistro("1250"); }
    int Registro1255Count() const { return ContaRegistro("1255"); }
    int Registro1300Count() const { return ContaRegistro("1300"); }
    int Registro1310Count() const { return ContaRegistro("1310"); }
    int Registro1320Count() const { return ContaRegistro("1320"); }
    int Registro1350Count() const { return ContaRegistro("1350"); }
    int Registro1360Count() const { return ContaRegistro("1360"); }
    int Registro1370Count() const { return ContaRegistro("1370"); }
    int Registro1390Count() const { return ContaRegistro("1390"); }
    int Registro1391Count() const { return ContaRegistro("1391"); }
    int Registro1400Count() const { return ContaRegistro("1400"); }
    int Registro1500Count() const { return ContaRegistro("1500"); }
    int Registro1510Count() const { return ContaRegistro("1510"); }
    int Registro1600Count() const { return ContaRegistro("1600"); }
    int Registro1700Count() const { return ContaRegistro("1700"); }
    int Registro1710Count() const { return ContaRegistro("1710"); }
    int Registro1800Count() const { return ContaRegistro("1800"); }
    int Registro1900Count() const { return ContaRegistro("1900"); }
    int Registro1910Count() const { return ContaRegistro("1910"); }
    int Registro1920Count() const { return ContaRegistro("1920"); }
    int Registro1921Count() const { return ContaRegistro("1921"); }
    int Registro1922Count() const { return ContaRegistro("1922"); }
    int Registro1923Count() const { return ContaRegistro("1923"); }
    int Registro1925Count() const { return ContaRegistro("1925"); }
    int Registro1926Count() const { return ContaRegistro("1926"); }
    int Registro1960Count() const { return ContaRegistro("1960"); }
    int Registro1970Count() const { return ContaRegistro("1970"); }
    int Registro1975Count() const { return ContaRegistro("1975"); }
    int Registro1980Count() const { return ContaRegistro("1980"); }

private:
    // 1700 and 1710: form numbers must be digits only.
    void ChecaNumeracao(const std::string &Valor, const std::string &Mensagem);
    TRegistro1920 &Ultimo1920();
    TRegistro1921 &Ultimo1921();
    // Each writes the child list of the register it takes.
    void WriteRegistro1010(const TRegistro1001 &Pai);
    void WriteRegistro1100(const TRegistro1001 &Pai);
    void WriteRegistro1105(const TRegistro1100 &Pai);
    void WriteRegistro1110(const TRegistro1105 &Pai);
    void WriteRegistro1200(const TRegistro1001 &Pai);
    void WriteRegistro1210(const TRegistro1200 &Pai);
    void WriteRegistro1250(const TRegistro1001 &Pai);
    void WriteRegistro1255(const TRegistro1250 &Pai);
    void WriteRegistro1300(const TRegistro1001 &Pai);
    void WriteRegistro1310(const TRegistro1300 &Pai);
    void WriteRegistro1320(const TRegistro1310 &Pai);
    void WriteRegistro1350(const TRegistro1001 &Pai);
    void WriteRegistro1360(const TRegistro1350 &Pai);
    void WriteRegistro1370(const TRegistro1350 &Pai);
    void WriteRegistro1390(const TRegistro1001 &Pai);
    void WriteRegistro1391(const TRegistro1390 &Pai);
    void WriteRegistro1400(const TRegistro1001 &Pai);
    void WriteRegistro1500(const TRegistro1001 &Pai);
    void WriteRegistro1510(const TRegistro1500 &Pai);
    void WriteRegistro1600(const TRegistro1001 &Pai);
    void WriteRegistro1700(const TRegistro1001 &Pai);
    void WriteRegistro1710(const TRegistro1700 &Pai);
    void WriteRegistro1800(const TRegistro1001 &Pai);
    void WriteRegistro1900(const TRegistro1001 &Pai);
    void WriteRegistro1910(const TRegistro1900 &Pai);
    void WriteRegistro1920(const TRegistro1910 &Pai);
    void WriteRegistro1921(const TRegistro1920 &Pai);
    void WriteRegistro1922(const TRegistro1921 &Pai);
    void WriteRegistro1923(const TRegistro1921 &Pai);
    void WriteRegistro1925(const TRegistro1920 &Pai);
    void WriteRegistro1926(const TRegistro1920 &Pai);
    void WriteRegistro1960(const TRegistro1001 &Pai);
    void WriteRegistro1970(const TRegistro1001 &Pai);
    void WriteRegistro1975(const TRegistro1970 &Pai);
    void WriteRegistro1980(const TRegistro1001 &Pai);
};

} // namespace efd_icms
