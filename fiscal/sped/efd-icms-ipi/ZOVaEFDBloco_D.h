// ZOVaEFDBloco_D.h - block D of the EFD ICMS/IPI file: transport documents (D100 and its complements by mode),
// passenger transport (D300, D350, D400), communication services (D500, D600) and the single-form issue (D695).
#pragma once

#include <string>

#include "fiscal/sped/efd-icms-ipi/ZOVaEFDRegistrosComuns.h"

namespace efd_icms
{

// Adds no fields of its own, but the empty derived struct gives D101 a type, and so a list type,
// distinct from any other register built on TPartilhaICMSUF. A field added to that base appears
// here as well.
struct TRegistroD101 : TPartilhaICMSUF
{};
using TRegistroD101List = TRegistroSPEDList<TRegistroD101>;
// Child registers stand above their parents throughout this header, because a parent names the
// list alias of its child and the alias must already be declared. A new child of D110 therefore
// goes above D110.
struct TRegistroD120
{
    std::string fCOD_MUN_ORIG, fCOD_MUN_DEST, fVEIC_ID, fUF_ID;
};
using TRegistroD120List = TRegistroSPEDList<TRegistroD120>;
struct TRegistroD110
{
    // Held as an int, so an item typed as "001" becomes 1. The item number of D510 is a string and
    // keeps its leading zeros.
    int fNUN_ITEM = 0;
    std::string fCOD_ITEM;
    Currency fVL_SERV, fVL_OUT;
    TRegistroD120List RegistroD120;
};
using TRegistroD110List = TRegistroSPEDList<TRegistroD110>;
// The one register here whose CFOP goes through a setter. The other fCFOP fields, in D300, D390,
// D410, D510, D590, D610, D690 and D696, are plain strings: "5.353" assigned there stays "5.353",
// while here it is stored as "5353". Bring both to one form before comparing or grouping them.
struct TRegistroD190
{
    std::string fCST_ICMS;
    Currency fALIQ_ICMS, fVL_OPR, fVL_BC_ICMS, fVL_ICMS, fVL_RED_BC;
    std::string fCOD_OBS;
    // Returns a reference to the stored string, not a copy: it lives no longer than the record,
    // and its text changes with the next setCFOP. Passing this result back into setCFOP on the
    // same record works, because the setter builds the new text in a local string before assigning
    // it.
    const std::string &CFOP() const { return fCFOP; }
    // The CFOP is kept as digits only: "5.353" and "5353" are the same code.
    void setCFOP(const std::string &Value);

private:
    // Private so that setCFOP is the only way in. The setter drops spaces, parentheses, commas,
    // hyphens, dots and slashes and replaces the whole value, so an empty input, or one made up
    // only of those characters, leaves the field empty.
    std::string fCFOP;
};
using TRegistroD190List = TRegistroSPEDList<TRegistroD190>;
struct TRegistroD197 : TAjusteDocumentoICMS
{};
using TRegistroD197List = TRegistroSPEDList<TRegistroD197>;
struct TRegistroD195
{
    std::string fCOD_OBS, fTXT_COMPL;
    TRegistroD197List RegistroD197;
};
using TRegistroD195List = TRegistroSPEDList<TRegistroD195>;
// Complements of the transport document by mode: road (D130), water (D140), air (D150), rail and
// dispatches (D160-D162), multimodal (D170) and the documents of a multimodal operation (D180).
struct TRegistroD130
{
    std::string fCOD_PART_CONSG, fCOD_PART_RED;
    // The default is the neutral value, so a record nobody touched declares no redispatch.
    TZOVaTipoFreteRedespacho fIND_FRT_RED = frNenhum;
    std::string fCOD_MUN_ORIG, fCOD_MUN_DEST, fVEIC_ID;
    Currency fVL_LIQ_FRT, fVL_SEC_CAT, fVL_DESP, fVL_PEDG, fVL_OUT, fVL_FRT;
    std::string fUF_ID;
};
using TRegistroD130List = TRegistroSPEDList<TRegistroD130>;
struct TRegistroD140
{
    std::string fCOD_PART_CONSG, fCOD_MUN_ORIG, fCOD_MUN_DEST;
    // The defaults of this record are real choices, not neutral ones: an untouched D140 already
    // says vessel and inland navigation, and cannot be told apart from one where the caller chose
    // them.
    TZOVaTipoVeiculo fIND_VEIC = tvEmbarcacao;
    std::string fVEIC_ID;
    TZOVaTipoNavegacao fIND_NAV = tnInterior;
    std::string fVIAGEM;
    Currency fVL_FRT_LIQ, fVL_DESP_PORT, fVL_DESP_CAR_DESC, fVL_OUT, fVL_FRT_BRT, fVL_FRT_MM;
};
using TRegistroD140List = TRegistroSPEDList<TRegistroD140>;
struct TRegistroD150
{
    std::string fCOD_MUN_ORIG, fCOD_MUN_DEST, fVEIC_ID, fVIAGEM;
    TZOVaTipoTarifa fIND_TFA = tipExp;
    Currency fVL_PESO_TX, fVL_TX_TERR, fVL_TX_RED, fVL_OUT, fVL_TX_ADV;
};
using TRegistroD150List = TRegistroSPEDList<TRegistroD150>;
struct TRegistroD161
{
    TZOVaTipoTransporte fIND_CARGA = ttRodoviario;
    std::string fCNPJ_CPF_COL, fIE_COL, fCOD_MUN_COL, fCNPJ_CPF_ENTG, fIE_ENTG, fCOD_MUN_ENTG;
};
using TRegistroD161List = TRegistroSPEDList<TRegistroD161>;
struct TRegistroD162
{
    std::string fCOD_MOD, fSER, fNUM_DOC;
    TDateTime fDT_DOC;
    Currency fVL_DOC, fVL_MERC;
    // Volumes are counted in whole units, while the weights below are Currency and can carry a
    // fraction.
    int fQTD_VOL = 0;
    Currency fPESO_BRT, fPESO_LIQ;
};
using TRegistroD162List = TRegistroSPEDList<TRegistroD162>;
// The two child lists are independent: a D162 entry holds no index or key that ties it to a
// particular D161 entry, only to the D160 that contains both.
struct TRegistroD160
{
    std::string fDESPACHO, fCNPJ_CPF_REM, fIE_REM, fCOD_MUN_ORI, fCNPJ_CPF_DEST, fIE_DEST, fCOD_MUN_DEST;
    TRegistroD161List RegistroD161;
    TRegistroD162List RegistroD162;
};
using TRegistroD160List = TRegistroSPEDList<TRegistroD160>;
struct TRegistroD170
{
    std::string fCOD_PART_CONSG, fCOD_PART_RED, fCOD_MUN_ORIG, fCOD_MUN_DEST, fOTM;
    TZOVaNaturezaFrete fIND_NAT_FRT = nfNegociavel;
    Currency fVL_LIQ_FRT, fVL_GRIS, fVL_PDG, fVL_OUT, fVL_FRT;
    std::string fVEIC_ID, fUF_ID;
};
using TRegistroD170List = TRegistroSPEDList<TRegistroD170>;
struct TRegistroD180
{
    std::string fNUM_SEQ;
    TZOVaIndEmit fIND_EMIT = edEmissaoPropria;
    std::string fCNPJ_EMIT, fUF_EMIT, fIE_EMIT, fCOD_MUN_ORIG, fCNPJ_CPF_TOM, fUF_TOM, fIE_TOM, fCOD_MUN_DEST, fCOD_MOD,
        fSER, fSUB, fNUM_DOC;
    TDateTime fDT_DOC;
    Currency fVL_DOC;
};
using TRegistroD180List = TRegistroSPEDList<TRegistroD180>;
// Root of one transport document. The lists for all modes sit side by side and nothing in the
// struct links them to fCOD_MOD, so filling the list that fits the document is up to the caller.
struct TRegistroD100
{
    // An untouched record reads as an acquisition, issued by the declarant, in regular status,
    // with freight on the issuer's account. Set these indicators explicitly for any other
    // document, since a forgotten one still looks like a valid choice.
    TZOVaIndOper fIND_OPER = tpEntradaAquisicao;
    TZOVaIndEmit fIND_EMIT = edEmissaoPropria;
    std::string fCOD_PART, fCOD_MOD;
    TZOVaCodSit fCOD_SIT = sdRegular;
    std::string fSER, fSUB, fNUM_DOC, fCHV_CTE;
    TDateTime fDT_DOC, fDT_A_P;
    std::string fTP_CT_e, fCHV_CTE_REF;
    Currency fVL_DOC, fVL_DESC;
    TZOVaIndFrt fIND_FRT = tfPorContaEmitente;
    Currency fVL_SERV, fVL_BC_ICMS, fVL_ICMS, fVL_NT;
    std::string fCOD_INF, fCOD_CTA, fCOD_MUN_ORIG, fCOD_MUN_DEST;
    TRegistroD101List RegistroD101;
    TRegistroD110List RegistroD110;
    TRegistroD130List RegistroD130;
    TRegistroD140List RegistroD140;
    TRegistroD150List RegistroD150;
    TRegistroD160List RegistroD160;
    TRegistroD170List RegistroD170;
    TRegistroD180List RegistroD180;
    TRegistroD190List RegistroD190;
    TRegistroD195List RegistroD195;
};
using TRegistroD100List = TRegistroSPEDList<TRegistroD100>;
// Passenger transport: daily ticket summaries (D300), printers (D350) and movement summaries (D400).
struct TRegistroD301 // also the cancelled numbers of D411
{
    std::string fNUM_DOC_CANC;
};
using TRegistroD301List = TRegistroSPEDList<TRegistroD301>;
// Shared base of D310 and D420, which add nothing to it, so any change here alters both registers.
struct TServicoMunicipio // D310, D420: service of one municipality of origin
{
    std::string fCOD_MUN_ORIG;
    Currency fVL_SERV, fVL_BC_ICMS, fVL_ICMS;
};
struct TRegistroD310 : TServicoMunicipio
{};
using TRegistroD310List = TRegistroSPEDList<TRegistroD310>;
struct TRegistroD300
{
    // The range is held as strings, which keeps leading zeros. For tickets 100 to 109 with 104
    // cancelled, the ends are 100 and 109, and 104 goes into its own D301 entry.
    std::string fCOD_MOD, fSER, fSUB, fNUM_DOC_INI, fNUM_DOC_FIN, fCST_ICMS, fCFOP;
    Currency fALIQ_ICMS;
    TDateTime fDT_DOC;
    Currency fVL_OPR, fVL_DESC, fVL_SERV, fVL_SEG, fVL_OUT_DESP, fVL_BC_ICMS, fVL_ICMS, fVL_RED_BC;
    std::string fCOD_OBS, fCOD_CTA;
    TRegistroD301List RegistroD301;
    TRegistroD310List RegistroD310;
};
using TRegistroD300List = TRegistroSPEDList<TRegistroD300>;
struct TRegistroD360
{
    Currency fVL_PIS, fVL_COFINS;
};
using TRegistroD360List = TRegistroSPEDList<TRegistroD360>;
struct TRegistroD370
{
    std::string fCOD_MUN_ORIG;
    Currency fVL_SERV;
    int fQTD_BILH = 0;
    Currency fVL_BC_ICMS, fVL_ICMS;
};
using TRegistroD370List = TRegistroSPEDList<TRegistroD370>;
// Part of the deepest branch of the block: D001 holds D350, which holds D355, then D365, then
// D370. To reach a D370, code has to walk all four lists.
struct TRegistroD365
{
    std::string fCOD_TOT_PAR;
    Currency fVLR_ACUM_TOT;
    std::string fNR_TOT, fDESCR_NR_TOT;
    TRegistroD370List RegistroD370;
};
using TRegistroD365List = TRegistroSPEDList<TRegistroD365>;
// Carries the ICMS and the ISSQN figures in one line, each tax with its own base, rate and amount,
// so check which group is meant when adding up.
struct TRegistroD390
{
    std::string fCST_ICMS, fCFOP;
    Currency fALIQ_ICMS, fVL_OPR, fVL_BC_ISSQN, fALIQ_ISSQN, fVL_ISSQN, fVL_BC_ICMS, fVL_ICMS;
    std::string fCOD_OBS;
};
using TRegistroD390List = TRegistroSPEDList<TRegistroD390>;
struct TRegistroD355
{
    TDateTime fDT_DOC;
    // Plain ints need the explicit zero, as they would otherwise start with an indeterminate
    // value. Leading zeros are not kept: 000123 is held as 123.
    int fCRO = 0, fCRZ = 0, fNUM_COO_FIN = 0;
    Currency fGT_FIN, fVL_BRT;
    TRegistroD360List RegistroD360;
    TRegistroD365List RegistroD365;
    TRegistroD390List RegistroD390;
};
using TRegistroD355List = TRegistroSPEDList<TRegistroD355>;
struct TRegistroD350
{
    std::string fCOD_MOD, fECF_MOD, fECF_FAB, fECF_CX;
    TRegistroD355List RegistroD355;
};
using TRegistroD350List = TRegistroSPEDList<TRegistroD350>;
struct TRegistroD411 : TRegistroD301
{};
using TRegistroD411List = TRegistroSPEDList<TRegistroD411>;
struct TRegistroD410
{
    std::string fCOD_MOD, fSER, fSUB, fNUM_DOC_INI, fNUM_DOC_FIN;
    TDateTime fDT_DOC;
    std::string fCST_ICMS, fCFOP;
    Currency fALIQ_ICMS, fVL_OPR, fVL_DESC, fVL_SERV, fVL_BC_ICMS, fVL_ICMS;
    TRegistroD411List RegistroD411;
};
using TRegistroD410List = TRegistroSPEDList<TRegistroD410>;
struct TRegistroD420 : TServicoMunicipio
{};
using TRegistroD420List = TRegistroSPEDList<TRegistroD420>;
struct TRegistroD400
{
    std::string fCOD_PART, fCOD_MOD;
    TZOVaCodSit fCOD_SIT = sdRegular;
    std::string fSER, fSUB, fNUM_DOC;
    TDateTime fDT_DOC;
    Currency fVL_DOC, fVL_DESC, fVL_SERV, fVL_BC_ICMS, fVL_ICMS, fVL_PIS, fVL_COFINS;
    std::string fCOD_CTA;
    TRegistroD410List RegistroD410;
    TRegistroD420List RegistroD420;
};
using TRegistroD400List = TRegistroSPEDList<TRegistroD400>;

// Communication and telecommunication services (D500), consolidated (D600) and under the single-form
// authentication (D695).
struct TRegistroD510
{
    std::string fNUM_ITEM, fCOD_ITEM, fCOD_CLASS;
    Currency fQTD;
    std::string fUNID;
    Currency fVL_ITEM, fVL_DESC;
    std::string fCST_ICMS, fCFOP;
    Currency fVL_BC_ICMS, fALIQ_ICMS, fVL_ICMS, fVL_BC_ICMS_UF, fVL_ICMS_UF;
    TZOVaIndReceita fIND_REC = recServicoPrestado;
    std::string fCOD_PART;
    Currency fVL_PIS, fVL_COFINS;
    std::string fCOD_CTA;
};
using TRegistroD510List = TRegistroSPEDList<TRegistroD510>;
struct TRegistroD530
{
    TZOVaServicoPrestado fIND_SERV = spTelefonia;
    TDateTime fDT_INI_SERV, fDT_FIN_SERV;
    std::string fPER_FISCAL, fCOD_AREA, fTERMINAL;
};
using TRegistroD530List = TRegistroSPEDList<TRegistroD530>;
// Base of D690 too, so a field added here reaches three registers.
struct TAnaliticoComunicacao // D590, D696
{
    std::string fCST_ICMS, fCFOP;
    Currency fALIQ_ICMS, fVL_OPR, fVL_BC_ICMS, fVL_ICMS, fVL_BC_ICMS_UF, fVL_ICMS_UF, fVL_RED_BC;
    std::string fCOD_OBS;
};
struct TRegistroD590 : TAnaliticoComunicacao
{};
using TRegistroD590List = TRegistroSPEDList<TRegistroD590>;
struct TRegistroD500
{
    TZOVaIndOper fIND_OPER = tpEntradaAquisicao;
    TZOVaIndEmit fIND_EMIT = edEmissaoPropria;
    std::string fCOD_PART, fCOD_MOD;
    TZOVaCodSit fCOD_SIT = sdRegular;
    std::string fSER, fSUB, fNUM_DOC;
    TDateTime fDT_DOC, fDT_A_P;
    Currency fVL_DOC, fVL_DESC, fVL_SERV, fVL_SERV_NT, fVL_TERC, fVL_DA, fVL_BC_ICMS, fVL_ICMS;
    std::string fCOD_INF;
    Currency fVL_PIS, fVL_COFINS;
    std::string fCOD_CTA;
    // Neutral by default, unlike the indicators at the top of this record, so an unset subscriber
    // type stays recognisable.
    TZOVaTpAssinante fTP_ASSINANTE = assNenhum;
    TRegistroD510List RegistroD510;
    TRegistroD530List RegistroD530;
    TRegistroD590List RegistroD590;
};
using TRegistroD500List = TRegistroSPEDList<TRegistroD500>;
// Monthly consolidation of communication services to final consumers (D600), its items (D610) and its
// analytic lines (D690, the field set of D590).
struct TRegistroD610
{
    std::string fCOD_CLASS, fCOD_ITEM;
    // A double here but Currency in D510, so a quantity moved between the two goes through a
    // conversion.
    double fQTD = 0;
    std::string fUNID;
    Currency fVL_ITEM, fVL_DESC;
    std::string fCST_ICMS, fCFOP;
    Currency fALIQ_ICMS, fVL_BC_ICMS, fVL_ICMS, fVL_BC_ICMS_UF, fVL_ICMS_UF, fVL_RED_BC, fVL_PIS, fVL_COFINS;
    std::string fCOD_CTA;
};
using TRegistroD610List = TRegistroSPEDList<TRegistroD610>;
struct TRegistroD690 : TAnaliticoComunicacao
{};
using TRegistroD690List = TRegistroSPEDList<TRegistroD690>;
struct TRegistroD600
{
    std::string fCOD_MOD, fCOD_MUN, fSER, fSUB, fCOD_CONS;
    int fQTD_CONS = 0;
    TDateTime fDT_DOC;
    Currency fVL_DOC, fVL_DESC, fVL_SERV, fVL_SERV_NT, fVL_TERC, fVL_DA, fVL_BC_ICMS, fVL_ICMS, fVL_PIS, fVL_COFINS;
    TRegistroD610List RegistroD610;
    TRegistroD690List RegistroD690;
};
using TRegistroD600List = TRegistroSPEDList<TRegistroD600>;
struct TRegistroD697
{
    std::string fUF;
    Currency fVL_BC_ICMS, fVL_ICMS;
};
using TRegistroD697List = TRegistroSPEDList<TRegistroD697>;
// Unlike D590 and D690 it adds a child list to the shared fields. Copying it by value into a
// TAnaliticoComunicacao keeps the totals but drops RegistroD697.
struct TRegistroD696 : TAnaliticoComunicacao
{
    TRegistroD697List RegistroD697;
};
using TRegistroD696List = TRegistroSPEDList<TRegistroD696>;
struct TRegistroD695
{
    std::string fCOD_MOD, fSER;
    // The order numbers are ints, while the document numbers of the other registers are strings.
    int fNRO_ORD_INI = 0, fNRO_ORD_FIN = 0;
    TDateTime fDT_DOC_INI, fDT_DOC_FIN;
    std::string fNOM_MEST, fCHV_COD_DIG;
    TRegistroD696List RegistroD696;
};
using TRegistroD695List = TRegistroSPEDList<TRegistroD695>;

// Root of the block: every register tree above hangs from one of these seven lists.
struct TRegistroD001 : TOpenBlocos
{
    // The flag is inherited, so it is assigned in the body; a member initializer list cannot name
    // a base class member. The block starts as having no data, and nothing in this struct changes
    // that when a list gets an entry, so code that adds a D100 must also set fIND_MOV.
    TRegistroD001() { fIND_MOV = imSemDados; }
    TRegistroD100List RegistroD100;
    TRegistroD300List RegistroD300;
    TRegistroD350List RegistroD350;
    TRegistroD400List RegistroD400;
    TRegistroD500List RegistroD500;
    TRegistroD600List RegistroD600;
    TRegistroD695List RegistroD695;
};
// Does no counting itself: the field is public for the code that writes lines to raise, and the
// accessor only reads it.
struct TRegistroD990
{
    int fQTD_LIN_D = 0;
    int QTD_LIN_D() const { return fQTD_LIN_D; }
};

// Hooks in three phases, before, at and after writing, for D100, D110 and D510 only. Hooking
// another register means adding its member to each of the three groups.
struct TEventsBloco_D
{
    TWriteRegistroEvent OnBeforeWriteRegistroD100, OnBeforeWriteRegistroD110, OnBeforeWriteRegistroD510;
    TWriteRegistroEvent OnWriteRegistroD100, OnWriteRegistroD110, OnWriteRegistroD510;
    TWriteRegistroEvent OnAfterWriteRegistroD100, OnAfterWriteRegistroD110, OnAfterWriteRegistroD510;
};

} // namespace efd_icms
