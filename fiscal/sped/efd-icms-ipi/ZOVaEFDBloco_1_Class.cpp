// ZOVaEFDBloco_1_Class.cpp - block 1 of the EFD ICMS/IPI file (Guia Prático, registers 1001 to 1990).
#include "fiscal/sped/efd-icms-ipi/ZOVaEFDBloco_1_Class.h"

#include <array>
#include <utility>
#include <vector>

namespace efd_icms
{
namespace
{

// 1010 grew with the layouts: nine answers until "012", the three GIAF answers from "013", the restitution
// answer from "014".
using R1010 = TRegistro1010;
// Se looks at the layout version alone. From "013" on the GIAF answers are therefore part of the
// line for every state, although the GIAF registers 1960 to 1980 are written for Pernambuco only.
// With "012" the line ends at IND_AER, with "013" at IND_GIAF4 and with "014" at the restitution
// answer.
const TLayoutRegistro<R1010> kLayout1010{
    "1010",
    {
        Campo("IND_EXP", &R1010::fIND_EXP, fTexto()),
        Campo("IND_CCRF", &R1010::fIND_CCRF, fTexto()),
        Campo("IND_COMB", &R1010::fIND_COMB, fTexto()),
        Campo("IND_USINA", &R1010::fIND_USINA, fTexto()),
        Campo("IND_VA", &R1010::fIND_VA, fTexto()),
        Campo("IND_EE", &R1010::fIND_EE, fTexto()),
        Campo("IND_CART", &R1010::fIND_CART, fTexto()),
        Campo("IND_FORM", &R1010::fIND_FORM, fTexto()),
        Campo("IND_AER", &R1010::fIND_AER, fTexto()),
        Campo("IND_GIAF1", &R1010::fIND_GIAF1, fTexto()).Se(DesdeVersao(vlVersao112)),
        Campo("IND_GIAF3", &R1010::fIND_GIAF3, fTexto()).Se(DesdeVersao(vlVersao112)),
        Campo("IND_GIAF4", &R1010::fIND_GIAF4, fTexto()).Se(DesdeVersao(vlVersao112)),
        Campo("IND_REST_RESSARC_COMPL_ICMS", &R1010::fIND_REST_RESSARC_COMPL_ICMS, fTexto())
            .Se(DesdeVersao(vlVersao113)),
    }};

using R1100 = TRegistro1100;
// CampoCodigo takes a converter as its template argument and applies it to the member before the
// format, so TP_CHC is written as the text from ConhecEmbarqueToStr. IND_DOC and NAT_EXP have no
// converter: their enumerators go straight to fInteiro, and changing an enumerator's numeric value
// changes the file.
const TLayoutRegistro<R1100> kLayout1100{"1100",
                                         {
                                             Campo("IND_DOC", &R1100::fIND_DOC, fInteiro()),
                                             Campo("NRO_DE", &R1100::fNRO_DE, fTexto()),
                                             Campo("DT_DE", &R1100::fDT_DE, VazioSeZero(fData())),
                                             Campo("NAT_EXP", &R1100::fNAT_EXP, fInteiro()),
                                             Campo("NRO_RE", &R1100::fNRO_RE, fTexto()),
                                             Campo("DT_RE", &R1100::fDT_RE, VazioSeZero(fData())),
                                             Campo("CHC_EMB", &R1100::fCHC_EMB, fTexto()),
                                             Campo("DT_CHC", &R1100::fDT_CHC, VazioSeZero(fData())),
                                             Campo("DT_AVB", &R1100::fDT_AVB, VazioSeZero(fData())),
                                             CampoCodigo<ConhecEmbarqueToStr>("TP_CHC", &R1100::fTP_CHC, fTexto()),
                                             Campo("PAIS", &R1100::fPAIS, fTexto()),
                                         }};

using R1105 = TRegistro1105;
// NUM_DOC is free text here and is not passed through ChecaNumeracao, unlike the document numbers
// of 1700 and 1710. A document date of zero leaves the field empty.
const TLayoutRegistro<R1105> kLayout1105{"1105",
                                         {
                                             Campo("COD_MOD", &R1105::fCOD_MOD, fTexto()),
                                             Campo("SERIE", &R1105::fSERIE, fTexto()),
                                             Campo("NUM_DOC", &R1105::fNUM_DOC, fTexto()),
                                             Campo("CHV_NFE", &R1105::fCHV_NFE, fTexto()),
                                             Campo("DT_DOC", &R1105::fDT_DOC, VazioSeZero(fData())),
                                             Campo("COD_ITEM", &R1105::fCOD_ITEM, fTexto()),
                                         }};

using R1110 = TRegistro1110;
// The quantity goes through fFixo(3) and not through the fNumero(2) of the money amounts, because
// it is a measure in the unit given by UNID.
const TLayoutRegistro<R1110> kLayout1110{"1110",
                                         {
                                             Campo("COD_PART", &R1110::fCOD_PART, fTexto()),
                                             Campo("COD_MOD", &R1110::fCOD_MOD, fTexto()),
                                             Campo("SER", &R1110::fSER, fTexto()),
                                             Campo("NUM_DOC", &R1110::fNUM_DOC, fTexto()),
                                             Campo("DT_DOC", &R1110::fDT_DOC, VazioSeZero(fData())),
                                             Campo("CHV_NFE", &R1110::fCHV_NFE, fTexto()),
                                             Campo("NR_MEMO", &R1110::fNR_MEMO, fTexto()),
                                             Campo("QTD", &R1110::fQTD, fFixo(3)),
                                             Campo("UNID", &R1110::fUNID, fTexto()),
                                         }};

using R1200 = TRegistro1200;
// The five amounts are written as stored. SLD_CRED_FIM is not worked out from the four before it,
// and a zero is still written as an amount, unlike in 1800.
const TLayoutRegistro<R1200> kLayout1200{"1200",
                                         {
                                             Campo("COD_AJ_APUR", &R1200::fCOD_AJ_APUR, fTexto()),
                                             Campo("SLD_CRED", &R1200::fSLD_CRED, fNumero(2)),
                                             Campo("CRED_APR", &R1200::fCRED_APR, fNumero(2)),
                                             Campo("CRED_RECEB", &R1200::fCRED_RECEB, fNumero(2)),
                                             Campo("CRED_UTIL", &R1200::fCRED_UTIL, fNumero(2)),
                                             Campo("SLD_CRED_FIM", &R1200::fSLD_CRED_FIM, fNumero(2)),
                                         }};

using R1210 = TRegistro1210;
const TLayoutRegistro<R1210> kLayout1210{"1210",
                                         {
                                             Campo("TIPO_UTIL", &R1210::fTIPO_UTIL, fTexto()),
                                             Campo("NR_DOC", &R1210::fNR_DOC, fTexto()),
                                             Campo("VL_CRED_UTIL", &R1210::fVL_CRED_UTIL, fNumero(2)),
                                             Campo("CHV_DOCe", &R1210::fCHV_DOCe, fTexto()),
                                         }};

using R1250 = TRegistro1250;
// The order of these five amounts is repeated in 1255, there with the suffix _MOT and after the
// reason code, which makes 1 + 5 = 6 fields.
const TLayoutRegistro<R1250> kLayout1250{"1250",
                                         {
                                             Campo("VL_CREDITO_ICMS_OP", &R1250::fVL_CREDITO_ICMS_OP, fNumero(2)),
                                             Campo("VL_ICMS_ST_REST", &R1250::fVL_ICMS_ST_REST, fNumero(2)),
                                             Campo("VL_FCP_ST_REST", &R1250::fVL_FCP_ST_REST, fNumero(2)),
                                             Campo("VL_ICMS_ST_COMPL", &R1250::fVL_ICMS_ST_COMPL, fNumero(2)),
                                             Campo("VL_FCP_ST_COMPL", &R1250::fVL_FCP_ST_COMPL, fNumero(2)),
                                         }};

using R1255 = TRegistro1255;
// COD_MOT_REST_COMPL comes first since it says which reason the five amounts belong to; a 1250 can
// have several of these lines, one per record in its list.
const TLayoutRegistro<R1255> kLayout1255{
    "1255",
    {
        Campo("COD_MOT_REST_COMPL", &R1255::fCOD_MOT_REST_COMPL, fTexto()),
        Campo("VL_CREDITO_ICMS_OP_MOT", &R1255::fVL_CREDITO_ICMS_OP_MOT, fNumero(2)),
        Campo("VL_ICMS_ST_REST_MOT", &R1255::fVL_ICMS_ST_REST_MOT, fNumero(2)),
        Campo("VL_FCP_ST_REST_MOT", &R1255::fVL_FCP_ST_REST_MOT, fNumero(2)),
        Campo("VL_ICMS_ST_COMPL_MOT", &R1255::fVL_ICMS_ST_COMPL_MOT, fNumero(2)),
        Campo("VL_FCP_ST_COMPL_MOT", &R1255::fVL_FCP_ST_COMPL_MOT, fNumero(2)),
    }};

// ----- fuel: 1300 per product, 1310 per tank, 1320 per nozzle; 1350 pumps with seals 1360 and nozzles 1370 -----

// The eight volumes 1300 and 1310 share, in file order.
template <class R>
std::vector<TCampoSPED<R>> volumesCombustivel()
{
    using V = TVolumesCombustivel;
    // The members live in the base TVolumesCombustivel, and in C++ a pointer such as
    // &R1300::fVOL_ENTR still has the type of the base. CampoDe is therefore told the record type
    // R explicitly, so that the result is a field of 1300 or 1310 and fits into their layouts. A
    // change of order here moves the volumes in both registers at once.
    return {
        CampoDe<R>("ESTQ_ABERT", &V::fESTQ_ABERT, fFixo(3)),
        CampoDe<R>("VOL_ENTR", &V::fVOL_ENTR, fFixo(3)),
        CampoDe<R>("VOL_DISP", &V::fVOL_DISP, fFixo(3)),
        CampoDe<R>("VOL_SAIDAS", &V::fVOL_SAIDAS, fFixo(3)),
        CampoDe<R>("ESTQ_ESCR", &V::fESTQ_ESCR, fFixo(3)),
        CampoDe<R>("VAL_AJ_PERDA", &V::fVAL_AJ_PERDA, fFixo(3)),
        CampoDe<R>("VAL_AJ_GANHO", &V::fVAL_AJ_GANHO, fFixo(3)),
        CampoDe<R>("FECH_FISICO", &V::fFECH_FISICO, fFixo(3)),
    };
}

// Joins two field lists, the register's own fields first and the shared ones behind them. The
// first list is taken by value because it is extended and returned; the second is only read.
template <class R>
std::vector<TCampoSPED<R>> junta(std::vector<TCampoSPED<R>> a, const std::vector<TCampoSPED<R>> &b)
{
    // Appending at the end keeps the order inside both lists, which matters because position is
    // what identifies a field in the file. With an empty second list the first comes back
    // unchanged.
    a.insert(a.end(), b.begin(), b.end());
    // Returning a by-value parameter moves it, so the joined list is not copied again.
    return a;
}

using R1300 = TRegistro1300;
// The line has the 2 fields given here plus the 8 shared volumes, 10 in all, with the product and
// the closing date in front.
const TLayoutRegistro<R1300> kLayout1300{"1300", junta<R1300>(
                                                     {
                                                         Campo("COD_ITEM", &R1300::fCOD_ITEM, fTexto()),
                                                         Campo("DT_FECH", &R1300::fDT_FECH, VazioSeZero(fData())),
                                                     },
                                                     volumesCombustivel<R1300>())};

using R1310 = TRegistro1310;
// One own field plus the 8 volumes gives 9. The product is not repeated, since a tank line belongs
// to the 1300 line above it.
const TLayoutRegistro<R1310> kLayout1310{"1310", junta<R1310>(
                                                     {
                                                         Campo("NUM_TANQUE", &R1310::fNUM_TANQUE, fTexto()),
                                                     },
                                                     volumesCombustivel<R1310>())};

using R1320 = TRegistro1320;
// The intervention fields are text and the readings are doubles through fFixo(3). A reading of 0
// is not turned into an empty field, so a nozzle without sales still shows its zero.
const TLayoutRegistro<R1320> kLayout1320{"1320",
                                         {
                                             Campo("NUM_BICO", &R1320::fNUM_BICO, fTexto()),
                                             Campo("NR_INTERV", &R1320::fNR_INTERV, fTexto()),
                                             Campo("MOT_INTERV", &R1320::fMOT_INTERV, fTexto()),
                                             Campo("NOM_INTERV", &R1320::fNOM_INTERV, fTexto()),
                                             Campo("CNPJ_INTERV", &R1320::fCNPJ_INTERV, fTexto()),
                                             Campo("CPF_INTERV", &R1320::fCPF_INTERV, fTexto()),
                                             Campo("VAL_FECHA", &R1320::fVAL_FECHA, fFixo(3)),
                                             Campo("VAL_ABERT", &R1320::fVAL_ABERT, fFixo(3)),
                                             Campo("VOL_AFERI", &R1320::fVOL_AFERI, fFixo(3)),
                                             Campo("VOL_VENDAS", &R1320::fVOL_VENDAS, fFixo(3)),
                                         }};

using R1350 = TRegistro1350;
// TIPO_MEDICAO is written as the number of its enumerator, and a record that does not set it goes
// out as medAnalogico.
const TLayoutRegistro<R1350> kLayout1350{"1350",
                                         {
                                             Campo("SERIE", &R1350::fSERIE, fTexto()),
                                             Campo("FABRICANTE", &R1350::fFABRICANTE, fTexto()),
                                             Campo("MODELO", &R1350::fMODELO, fTexto()),
                                             Campo("TIPO_MEDICAO", &R1350::fTIPO_MEDICAO, fInteiro()),
                                         }};

const TLayoutRegistro<TRegistro1360> kLayout1360{
    "1360",
    {
        Campo("NUM_LACRE", &TRegistro1360::fNUM_LACRE, fTexto()),
        Campo("DT_APLICACAO", &TRegistro1360::fDT_APLICACAO, VazioSeZero(fData())),
    }};

// Links a nozzle of the pump to a product and a tank by their codes. The codes are repeated text,
// set by the caller here as well as in 1310 and 1320.
const TLayoutRegistro<TRegistro1370> kLayout1370{"1370",
                                                 {
                                                     Campo("NUM_BICO", &TRegistro1370::fNUM_BICO, fTexto()),
                                                     Campo("COD_ITEM", &TRegistro1370::fCOD_ITEM, fTexto()),
                                                     Campo("NUM_TANQUE", &TRegistro1370::fNUM_TANQUE, fTexto()),
                                                 }};

// ----- sugar-cane mills: 1390 per product, 1391 per day ----------------------------------------------------------

const TLayoutRegistro<TRegistro1390> kLayout1390{"1390",
                                                 {
                                                     Campo("COD_PROD", &TRegistro1390::fCOD_PROD, fTexto()),
                                                 }};

// The residue fields (COD_ITEM, TP_RESIDUO, QTD_RESIDUO) came with layout "014".
using R1391 = TRegistro1391;
// Up to "013" the line has 16 fields: the date, fourteen quantities and OBS. From "014" the three
// residue fields follow, which makes 19. TP_RESIDUO 0 becomes an empty field, but QTD_RESIDUO has
// no VazioSeZero, so a day without residue has an empty kind next to a zero quantity.
const TLayoutRegistro<R1391> kLayout1391{
    "1391",
    {
        Campo("DT_REGISTRO", &R1391::fDT_REGISTRO, VazioSeZero(fData())),
        Campo("QTD_MOID", &R1391::fQTD_MOID, fNumero(2)),
        Campo("ESTQ_INI", &R1391::fESTQ_INI, fNumero(2)),
        Campo("QTD_PRODUZ", &R1391::fQTD_PRODUZ, fNumero(2)),
        Campo("ENT_ANID_HID", &R1391::fENT_ANID_HID, fNumero(2)),
        Campo("OUTR_ENTR", &R1391::fOUTR_ENTR, fNumero(2)),
        Campo("PERDA", &R1391::fPERDA, fNumero(2)),
        Campo("CONS", &R1391::fCONS, fNumero(2)),
        Campo("SAI_ANI_HID", &R1391::fSAI_ANI_HID, fNumero(2)),
        Campo("SAIDAS", &R1391::fSAIDAS, fNumero(2)),
        Campo("ESTQ_FIN", &R1391::fESTQ_FIN, fNumero(2)),
        Campo("ESTQ_INI_MEL", &R1391::fESTQ_INI_MEL, fNumero(2)),
        Campo("PROD_DIA_MEL", &R1391::fPROD_DIA_MEL, fNumero(2)),
        Campo("UTIL_MEL", &R1391::fUTIL_MEL, fNumero(2)),
        Campo("PROD_ALC_MEL", &R1391::fPROD_ALC_MEL, fNumero(2)),
        Campo("OBS", &R1391::fOBS, fTexto()),
        Campo("COD_ITEM", &R1391::fCOD_ITEM, fTexto()).Se(DesdeVersao(vlVersao113)),
        Campo("TP_RESIDUO", &R1391::fTP_RESIDUO, VazioSeZero(fInteiro())).Se(DesdeVersao(vlVersao113)),
        Campo("QTD_RESIDUO", &R1391::fQTD_RESIDUO, fNumero(2)).Se(DesdeVersao(vlVersao113)),
    }};

// ----- electricity: 1500 per document, 1510 per item ------------------------------------------------------------

// 1500 COD_CONS: the consumption classes of electricity supply, "01" to "08".
constexpr std::array<std::pair<TZOVaClasseConsumo, const char *>, 8> kClasseConsumo{{
    {ccComercial, "01"},
    {ccConsumoProprio, "02"},
    {ccIluminacaoPublica, "03"},
    {ccIndustrial, "04"},
    {ccPoderPublico, "05"},
    {ccResidencial, "06"},
    {ccRural, "07"},
    {ccServicoPublico, "08"},
}};

// Converter for COD_CONS, used as the template argument of CampoCodigo. A table is used because
// the file wants a two-digit text, so that the values of the enumerators do not matter: ccRural
// gives "07" wherever it stands in its type.
std::string classeConsumo(TZOVaClasseConsumo v)
{
    // A linear search is enough for eight rows. A new class needs a row here and a larger size in
    // the std::array type; a size raised without a row would leave an entry whose text is a null
    // pointer.
    for (const auto &[c, t] : kClasseConsumo)
        if (c == v)
            return t;
    // Reached when the class has no row in the table. The result is an empty text and not an
    // error, so a forgotten class shows up as an empty COD_CONS.
    return {};
}

// 1500 always carries a connection kind: none is written as single-phase, "1" (C500 leaves it empty instead).
int64_t tipoLigacao1500(TZOVaTpLigacao v)
{
    // fTP_LIGACAO starts as tlNenhum, so this is also what a record gets when the caller sets no
    // connection kind. Other kinds are converted by TipoLigacaoToInt. The rule is kept in this
    // function, and not in the shared converter, because it holds for 1500 alone.
    return v == tlNenhum ? 1 : TipoLigacaoToInt(v);
}

using R1500 = TRegistro1500;
// A line has 26 fields. Four of them are enumerations with a converter: the situation, the
// consumption class, the connection kind and the voltage group. They all have defaults in
// TRegistro1500, so an unset one is written as that default and not reported. COD_GRUPO_TENSAO has
// no substitute value like TP_LIGACAO: gtNenhum goes to GrupoTensaoToStr as it is.
const TLayoutRegistro<R1500> kLayout1500{
    "1500",
    {
        Campo("IND_OPER", &R1500::fIND_OPER, fTexto()),
        Campo("IND_EMIT", &R1500::fIND_EMIT, fTexto()),
        Campo("COD_PART", &R1500::fCOD_PART, fTexto()),
        Campo("COD_MOD", &R1500::fCOD_MOD, fTexto()),
        CampoCodigo<CodSitToStr>("COD_SIT", &R1500::fCOD_SIT, fTexto()),
        Campo("SER", &R1500::fSER, fTexto()),
        Campo("SUB", &R1500::fSUB, fTexto()),
        CampoCodigo<classeConsumo>("COD_CONS", &R1500::fCOD_CONS, fTexto()),
        Campo("NUM_DOC", &R1500::fNUM_DOC, fTexto()),
        Campo("DT_DOC", &R1500::fDT_DOC, VazioSeZero(fData())),
        Campo("DT_E_S", &R1500::fDT_E_S, VazioSeZero(fData())),
        Campo("VL_DOC", &R1500::fVL_DOC, fNumero(2)),
        Campo("VL_DESC", &R1500::fVL_DESC, fNumero(2)),
        Campo("VL_FORN", &R1500::fVL_FORN, fNumero(2)),
        Campo("VL_SERV_NT", &R1500::fVL_SERV_NT, fNumero(2)),
        Campo("VL_TERC", &R1500::fVL_TERC, fNumero(2)),
        Campo("VL_DA", &R1500::fVL_DA, fNumero(2)),
        Campo("VL_BC_ICMS", &R1500::fVL_BC_ICMS, fNumero(2)),
        Campo("VL_ICMS", &R1500::fVL_ICMS, fNumero(2)),
        Campo("VL_BC_ICMS_ST", &R1500::fVL_BC_ICMS_ST, fNumero(2)),
        Campo("VL_ICMS_ST", &R1500::fVL_ICMS_ST, fNumero(2)),
        Campo("COD_INF", &R1500::fCOD_INF, fTexto()),
        Campo("VL_PIS", &R1500::fVL_PIS, fNumero(2)),
        Campo("VL_COFINS", &R1500::fVL_COFINS, fNumero(2)),
        CampoCodigo<tipoLigacao1500>("TP_LIGACAO", &R1500::fTP_LIGACAO, fInteiro()),
        CampoCodigo<GrupoTensaoToStr>("COD_GRUPO_TENSAO", &R1500::fCOD_GRUPO_TENSAO, fTexto()),
    }};

using R1510 = TRegistro1510;
// CST_ICMS and CFOP are the two text fields with a size, 3 and 4 characters; the other texts go
// out at their own length. The rates ALIQ_ICMS and ALIQ_ST are Currency with two decimals like the
// amounts. IND_REC is the number of its enumerator, trPropria if not set.
const TLayoutRegistro<R1510> kLayout1510{"1510",
                                         {
                                             Campo("NUM_ITEM", &R1510::fNUM_ITEM, fTexto()),
                                             Campo("COD_ITEM", &R1510::fCOD_ITEM, fTexto()),
                                             Campo("COD_CLASS", &R1510::fCOD_CLASS, fTexto()),
                                             Campo("QTD", &R1510::fQTD, fFixo(3)),
                                             Campo("UNID", &R1510::fUNID, fTexto()),
                                             Campo("VL_ITEM", &R1510::fVL_ITEM, fNumero(2)),
                                             Campo("VL_DESC", &R1510::fVL_DESC, fNumero(2)),
                                             Campo("CST_ICMS", &R1510::fCST_ICMS, fTexto(3)),
                                             Campo("CFOP", &R1510::fCFOP, fTexto(4)),
                                             Campo("VL_BC_ICMS", &R1510::fVL_BC_ICMS, fNumero(2)),
                                             Campo("ALIQ_ICMS", &R1510::fALIQ_ICMS, fNumero(2)),
                                             Campo("VL_ICMS", &R1510::fVL_ICMS, fNumero(2)),
                                             Campo("VL_BC_ICMS_ST", &R1510::fVL_BC_ICMS_ST, fNumero(2)),
                                             Campo("ALIQ_ST", &R1510::fALIQ_ST, fNumero(2)),
                                             Campo("VL_ICMS_ST", &R1510::fVL_ICMS_ST, fNumero(2)),
                                             Campo("IND_REC", &R1510::fIND_REC, fInteiro()),
                                             Campo("COD_PART", &R1510::fCOD_PART, fTexto()),
                                             Campo("VL_PIS", &R1510::fVL_PIS, fNumero(2)),
                                             Campo("VL_COFINS", &R1510::fVL_COFINS, fNumero(2)),
                                             Campo("COD_CTA", &R1510::fCOD_CTA, fTexto()),
                                         }};

// ----- cards, forms, air transport ------------------------------------------------------------------------------

const TLayoutRegistro<TRegistro1600> kLayout1600{"1600",
                                                 {
                                                     Campo("COD_PART", &TRegistro1600::fCOD_PART, fTexto()),
                                                     Campo("TOT_CREDITO", &TRegistro1600::fTOT_CREDITO, fNumero(2)),
                                                     Campo("TOT_DEBITO", &TRegistro1600::fTOT_DEBITO, fNumero(2)),
                                                 }};

// Defined after 1600 but written before it. The place of a layout in this list has no effect on
// the file; the order comes from the calls in WriteRegistro1001.
const TLayoutRegistro<TRegistro1400> kLayout1400{"1400",
                                                 {
                                                     Campo("COD_ITEM_IPM", &TRegistro1400::fCOD_ITEM_IPM, fTexto()),
                                                     Campo("MUN", &TRegistro1400::fMUN, fTexto()),
                                                     Campo("VALOR", &TRegistro1400::fVALOR, fNumero(2)),
                                                 }};

using R1700 = TRegistro1700;
// Every text field has a size here, and a longer value does not fit: going by the rule noted at
// IND_APUR_ICMS, it is cut. ChecaNumeracao does not look at length, so a numeric document number
// of 13 characters passes the check and still exceeds the 12 of NUM_DOC_INI. COD_DISP is the
// enumerator written as a number of size 2.
const TLayoutRegistro<R1700> kLayout1700{"1700",
                                         {
                                             Campo("COD_DISP", &R1700::fCOD_DISP, fInteiro(2)),
                                             Campo("COD_MOD", &R1700::fCOD_MOD, fTexto(2)),
                                             Campo("SER", &R1700::fSER, fTexto(4)),
                                             Campo("SUB", &R1700::fSUB, fTexto(3)),
                                             Campo("NUM_DOC_INI", &R1700::fNUM_DOC_INI, fTexto(12)),
                                             Campo("NUM_DOC_FIN", &R1700::fNUM_DOC_FIN, fTexto(12)),
                                             Campo("NUM_AUT", &R1700::fNUM_AUT, fTexto(60)),
                                         }};

// The sizes match those of the same two fields in 1700, so a cancelled range is written in the
// same form as the range it belongs to.
const TLayoutRegistro<TRegistro1710> kLayout1710{"1710",
                                                 {
                                                     Campo("NUM_DOC_INI", &TRegistro1710::fNUM_DOC_INI, fTexto(12)),
                                                     Campo("NUM_DOC_FIN", &TRegistro1710::fNUM_DOC_FIN, fTexto(12)),
                                                 }};

// 1800 is the only register of the block whose zero amounts are empty fields.
using R1800 = TRegistro1800;
// IND_RAT takes six decimals because it is a ratio and two would lose too much: 0.123456 would
// shrink to 0.12. It follows the same empty-when-zero rule as the amounts around it, so a record
// with nothing filled in gives a line of nine empty fields.
const TLayoutRegistro<R1800> kLayout1800{
    "1800",
    {
        Campo("VL_CARGA", &R1800::fVL_CARGA, VazioSeZero(fNumero(2))),
        Campo("VL_PASS", &R1800::fVL_PASS, VazioSeZero(fNumero(2))),
        Campo("VL_FAT", &R1800::fVL_FAT, VazioSeZero(fNumero(2))),
        Campo("IND_RAT", &R1800::fIND_RAT, VazioSeZero(fNumero(6))),
        Campo("VL_ICMS_ANT", &R1800::fVL_ICMS_ANT, VazioSeZero(fNumero(2))),
        Campo("VL_BC_ICMS", &R1800::fVL_BC_ICMS, VazioSeZero(fNumero(2))),
        Campo("VL_ICMS_APUR", &R1800::fVL_ICMS_APUR, VazioSeZero(fNumero(2))),
        Campo("VL_BC_ICMS_APUR", &R1800::fVL_BC_ICMS_APUR, VazioSeZero(fNumero(2))),
        Campo("VL_DIF", &R1800::fVL_DIF, VazioSeZero(fNumero(2))),
    }};

// ----- other ICMS assessments: 1900 to 1926 ---------------------------------------------------------------------

// IND_APUR_ICMS is one character: a longer value is cut, an empty one written "0".
const TLayoutRegistro<TRegistro1900> kLayout1900{
    "1900",
    {
        Campo("IND_APUR_ICMS", &TRegistro1900::fIND_APUR_ICMS, fTexto(1)),
        Campo("DESCR_COMPL_OUT_APUR", &TRegistro1900::fDESCR_COMPL_OUT_APUR, fTexto()),
    }};

// The period has no identifying code, so the two dates are what tells one 1910 from the next under
// the same 1900. A zero date is written as an empty field.
const TLayoutRegistro<TRegistro1910> kLayout1910{"1910",
                                                 {
                                                     Campo("DT_INI", &TRegistro1910::fDT_INI, VazioSeZero(fData())),
                                                     Campo("DT_FIN", &TRegistro1910::fDT_FIN, VazioSeZero(fData())),
                                                 }};

using R1920 = TRegistro1920;
// Twelve amounts and no code: the line gets its meaning from the 1910 period and the 1900 kind
// above it. Balances such as VL_SLD_APURADO_OA are passed on as stored, so the caller has to make
// them agree with the debits, credits and deductions.
const TLayoutRegistro<R1920> kLayout1920{
    "1920",
    {
        Campo("VL_TOT_TRANSF_DEBITOS_OA", &R1920::fVL_TOT_TRANSF_DEBITOS_OA, fNumero(2)),
        Campo("VL_TOT_AJ_DEBITOS_OA", &R1920::fVL_TOT_AJ_DEBITOS_OA, fNumero(2)),
        Campo("VL_ESTORNOS_CRED_OA", &R1920::fVL_ESTORNOS_CRED_OA, fNumero(2)),
        Campo("VL_TOT_TRANSF_CREDITOS_OA", &R1920::fVL_TOT_TRANSF_CREDITOS_OA, fNumero(2)),
        Campo("VL_TOT_AJ_CREDITOS_OA", &R1920::fVL_TOT_AJ_CREDITOS_OA, fNumero(2)),
        Campo("VL_ESTORNOS_DEB_OA", &R1920::fVL_ESTORNOS_DEB_OA, fNumero(2)),
        Campo("VL_SLD_CREDOR_ANT_OA", &R1920::fVL_SLD_CREDOR_ANT_OA, fNumero(2)),
        Campo("VL_SLD_APURADO_OA", &R1920::fVL_SLD_APURADO_OA, fNumero(2)),
        Campo("VL_TOT_DED", &R1920::fVL_TOT_DED, fNumero(2)),
        Campo("VL_ICMS_RECOLHER_OA", &R1920::fVL_ICMS_RECOLHER_OA, fNumero(2)),
        Campo("VL_SLD_CREDOR_TRANSP_OA", &R1920::fVL_SLD_CREDOR_TRANSP_OA, fNumero(2)),
        Campo("DEB_ESP_OA", &R1920::fDEB_ESP_OA, fNumero(2)),
    }};

// DESCR_COMPL_AJ stands between the code and the amount here, whereas in 1925 it comes last. The
// two layouts look alike but cannot share a field list.
const TLayoutRegistro<TRegistro1921> kLayout1921{"1921",
                                                 {
                                                     Campo("COD_AJ_APUR", &TRegistro1921::fCOD_AJ_APUR, fTexto()),
                                                     Campo("DESCR_COMPL_AJ", &TRegistro1921::fDESCR_COMPL_AJ, fTexto()),
                                                     Campo("VL_AJ_APUR", &TRegistro1921::fVL_AJ_APUR, fNumero(2)),
                                                 }};

using R1922 = TRegistro1922;
const TLayoutRegistro<R1922> kLayout1922{"1922",
                                         {
                                             Campo("NUM_DA", &R1922::fNUM_DA, fTexto()),
                                             Campo("NUM_PROC", &R1922::fNUM_PROC, fTexto()),
                                             Campo("IND_PROC", &R1922::fIND_PROC, fTexto()),
                                             Campo("PROC", &R1922::fPROC, fTexto()),
                                             Campo("TXT_COMPL", &R1922::fTXT_COMPL, fTexto()),
                                         }};

using R1923 = TRegistro1923;
// An adjustment split by document and item. VL_AJ_ITEM is the share of this item and is not
// compared with the VL_AJ_APUR of the 1921 above it.
const TLayoutRegistro<R1923> kLayout1923{"1923",
                                         {
                                             Campo("COD_PART", &R1923::fCOD_PART, fTexto()),
                                             Campo("COD_MOD", &R1923::fCOD_MOD, fTexto()),
                                             Campo("SER", &R1923::fSER, fTexto()),
                                             Campo("SUB", &R1923::fSUB, fTexto()),
                                             Campo("NUM_DOC", &R1923::fNUM_DOC, fTexto()),
                                             Campo("DT_DOC", &R1923::fDT_DOC, VazioSeZero(fData())),
                                             Campo("COD_ITEM", &R1923::fCOD_ITEM, fTexto()),
                                             Campo("VL_AJ_ITEM", &R1923::fVL_AJ_ITEM, fNumero(2)),
                                             Campo("CHV_DOCe", &R1923::fCHV_DOCe, fTexto()),
                                         }};

// Additional information hangs from the assessment 1920 and not from an adjustment 1921, so it is
// added through Registro1925New with a 1920 in place.
const TLayoutRegistro<TRegistro1925> kLayout1925{"1925",
                                                 {
                                                     Campo("COD_INF_ADIC", &TRegistro1925::fCOD_INF_ADIC, fTexto()),
                                                     Campo("VL_INF_ADIC", &TRegistro1925::fVL_INF_ADIC, fNumero(2)),
                                                     Campo("DESCR_COMPL_AJ", &TRegistro1925::fDESCR_COMPL_AJ, fTexto()),
                                                 }};

using R1926 = TRegistro1926;
// The due date is a real date and is empty when zero, while MES_REF is text and written as given.
// The four fields from NUM_PROC to TXT_COMPL carry the same names as in 1922.
const TLayoutRegistro<R1926> kLayout1926{"1926",
                                         {
                                             Campo("COD_OR", &R1926::fCOD_OR, fTexto()),
                                             Campo("VL_OR", &R1926::fVL_OR, fNumero(2)),
                                             Campo("DT_VCTO", &R1926::fDT_VCTO, VazioSeZero(fData())),
                                             Campo("COD_REC", &R1926::fCOD_REC, fTexto()),
                                             Campo("NUM_PROC", &R1926::fNUM_PROC, fTexto()),
                                             Campo("IND_PROC", &R1926::fIND_PROC, fTexto()),
                                             Campo("PROC", &R1926::fPROC, fTexto()),
                                             Campo("TXT_COMPL", &R1926::fTXT_COMPL, fTexto()),
                                             Campo("MES_REF", &R1926::fMES_REF, fTexto()),
                                         }};

// ----- GIAF returns of Pernambuco: 1960, 1970 with 1975, 1980 ---------------------------------------------------

using R1960 = TRegistro1960;
// IND_AP comes first and the eleven lines of the return follow in number order, 12 fields in all.
// A line that does not apply is written as a zero amount and not left out, because the position of
// a field is its line number.
const TLayoutRegistro<R1960> kLayout1960{"1960",
                                         {
                                             Campo("IND_AP", &R1960::fIND_AP, fTexto()),
                                             Campo("G1_01", &R1960::fG1_01, fNumero(2)),
                                             Campo("G1_02", &R1960::fG1_02, fNumero(2)),
                                             Campo("G1_03", &R1960::fG1_03, fNumero(2)),
                                             Campo("G1_04", &R1960::fG1_04, fNumero(2)),
                                             Campo("G1_05", &R1960::fG1_05, fNumero(2)),
                                             Campo("G1_06", &R1960::fG1_06, fNumero(2)),
                                             Campo("G1_07", &R1960::fG1_07, fNumero(2)),
                                             Campo("G1_08", &R1960::fG1_08, fNumero(2)),
                                             Campo("G1_09", &R1960::fG1_09, fNumero(2)),
                                             Campo("G1_10", &R1960::fG1_10, fNumero(2)),
                                             Campo("G1_11", &R1960::fG1_11, fNumero(2)),
                                         }};

// The total G3_T stands between lines 07 and 08 of GIAF 3.
using R1970 = TRegistro1970;
const TLayoutRegistro<R1970> kLayout1970{"1970",
                                         {
                                             Campo("IND_AP", &R1970::fIND_AP, fTexto()),
                                             Campo("G3_01", &R1970::fG3_01, fNumero(2)),
                                             Campo("G3_02", &R1970::fG3_02, fNumero(2)),
                                             Campo("G3_03", &R1970::fG3_03, fNumero(2)),
                                             Campo("G3_04", &R1970::fG3_04, fNumero(2)),
                                             Campo("G3_05", &R1970::fG3_05, fNumero(2)),
                                             Campo("G3_06", &R1970::fG3_06, fNumero(2)),
                                             Campo("G3_07", &R1970::fG3_07, fNumero(2)),
                                             Campo("G3_T", &R1970::fG3_T, fNumero(2)),
                                             Campo("G3_08", &R1970::fG3_08, fNumero(2)),
                                             Campo("G3_09", &R1970::fG3_09, fNumero(2)),
                                         }};

using R1975 = TRegistro1975;
const TLayoutRegistro<R1975> kLayout1975{"1975",
                                         {
                                             Campo("ALIQ_IMP_BASE", &R1975::fALIQ_IMP_BASE, fNumero(2)),
                                             Campo("G3_10", &R1975::fG3_10, fNumero(2)),
                                             Campo("G3_11", &R1975::fG3_11, fNumero(2)),
                                             Campo("G3_12", &R1975::fG3_12, fNumero(2)),
                                         }};

using R1980 = TRegistro1980;
// IND_AP and twelve lines, 13 fields. As in 1960, a zero stays in its place as an amount.
const TLayoutRegistro<R1980> kLayout1980{"1980",
                                         {
                                             Campo("IND_AP", &R1980::fIND_AP, fTexto()),
                                             Campo("G4_01", &R1980::fG4_01, fNumero(2)),
                                             Campo("G4_02", &R1980::fG4_02, fNumero(2)),
                                             Campo("G4_03", &R1980::fG4_03, fNumero(2)),
                                             Campo("G4_04", &R1980::fG4_04, fNumero(2)),
                                             Campo("G4_05", &R1980::fG4_05, fNumero(2)),
                                             Campo("G4_06", &R1980::fG4_06, fNumero(2)),
                                             Campo("G4_07", &R1980::fG4_07, fNumero(2)),
                                             Campo("G4_08", &R1980::fG4_08, fNumero(2)),
                                             Campo("G4_09", &R1980::fG4_09, fNumero(2)),
                                             Campo("G4_10", &R1980::fG4_10, fNumero(2)),
                                             Campo("G4_11", &R1980::fG4_11, fNumero(2)),
                                             Campo("G4_12", &R1980::fG4_12, fNumero(2)),
                                         }};

} // namespace

// The record is created in the list of the 1700 that UltimoPai picks, with the block's arena
// passed to New, and comes back by reference for the caller to fill. UltimoPai also gets the
// exception type and both register codes, for the case in which no 1700 has been added. The other
// New methods that use UltimoPai follow the same pattern.
TRegistro1710 &TBloco_1::Registro1710New()
{
    return UltimoPai<std::runtime_error>(fAbertura->Registro1700, "1710", "1700").Registro1710.New(Arena());
}

// Shared by the 1700 and 1710 writers. Mensagem has one %s, which stands for the value.
void TBloco_1::ChecaNumeracao(const std::string &Valor, const std::string &Mensagem)
{
    // Blanks around a number are tolerated: "  451 " is tested as "451". The message is given the
    // untrimmed value, so that the user sees what is really stored. Nothing is written back to the
    // record, and the layout later formats the original text.
    Check(StrIsNumber(Trim(Valor)), Mensagem, {Valor});
}

// Documents go under the current export, so the 1105 records of one 1100 must be added before the
// next 1100 is created.
TRegistro1105 &TBloco_1::Registro1105New()
{
    return UltimoPai<std::runtime_error>(fAbertura->Registro1100, "1105", "1100").Registro1105.New(Arena());
}

// Goes down two levels, from the last 1100 to a 1105 in its list. Right after a new 1100 that list
// is empty, so a 1105 has to be added before the first 1110, even if earlier exports have some.
TRegistro1110 &TBloco_1::Registro1110New()
{
    return UltimoPai<std::runtime_error>(fAbertura->Registro1100.Ultimo().Registro1105, "1110", "1105")
        .Registro1110.New(Arena());
}

// The use of a credit is added to the 1200 it draws on; fCRED_UTIL of that parent is not updated
// by this.
TRegistro1210 &TBloco_1::Registro1210New()
{
    return UltimoPai<std::runtime_error>(fAbertura->Registro1200, "1210", "1200").Registro1210.New(Arena());
}

// Adds one reason under the current 1250. The totals of the parent stay as the caller set them.
TRegistro1255 &TBloco_1::Registro1255New()
{
    return UltimoPai<std::runtime_error>(fAbertura->Registro1250, "1255", "1250").Registro1255.New(Arena());
}

// Adds a tank to the current product closing. Tanks of another product need their own 1300 first.
TRegistro1310 &TBloco_1::Registro1310New()
{
    return UltimoPai<std::runtime_error>(fAbertura->Registro1300, "1310", "1300").Registro1310.New(Arena());
}

// The nozzle goes to a tank of the last 1300, so the input has to be nested: product, tank, its
// nozzles, next tank. Adding all tanks first would put every nozzle under the last of them.
TRegistro1320 &TBloco_1::Registro1320New()
{
    return UltimoPai<std::runtime_error>(fAbertura->Registro1300.Ultimo().Registro1310, "1320", "1310")
        .Registro1320.New(Arena());
}

// Seals and the nozzles of 1370 both hang directly from the pump, so calls to Registro1360New and
// Registro1370New may alternate without affecting each other.
TRegistro1360 &TBloco_1::Registro1360New()
{
    return UltimoPai<std::runtime_error>(fAbertura->Registro1350, "1360", "1350").Registro1360.New(Arena());
}

TRegistro1370 &TBloco_1::Registro1370New()
{
    return UltimoPai<std::runtime_error>(fAbertura->Registro1350, "1370", "1350").Registro1370.New(Arena());
}

// One daily record under the current product. For two products the days are added product by
// product, not date by date.
TRegistro1391 &TBloco_1::Registro1391New()
{
    return UltimoPai<std::runtime_error>(fAbertura->Registro1390, "1391", "1390").Registro1391.New(Arena());
}

// Items belong to the current 1500 document, and its totals are not adjusted when one is added.
TRegistro1510 &TBloco_1::Registro1510New()
{
    return UltimoPai<std::runtime_error>(fAbertura->Registro1500, "1510", "1500").Registro1510.New(Arena());
}

// A kind of assessment can have several periods, and the newest one becomes the target for
// Registro1920New.
TRegistro1910 &TBloco_1::Registro1910New()
{
    return UltimoPai<std::runtime_error>(fAbertura->Registro1900, "1910", "1900").Registro1910.New(Arena());
}

// Follows the last element through three lists: 1900, 1910, 1920. This defines the "current"
// assessment for the methods below. Suppose one 1900 has a 1910 and a 1920, and then a second 1900
// is added: the path now starts at the second, which needs its own 1910 and 1920 before this may
// be called, and the first assessment can no longer be reached here.
TRegistro1920 &TBloco_1::Ultimo1920()
{
    return fAbertura->Registro1900.Ultimo().Registro1910.Ultimo().Registro1920.Ultimo();
}

// One step further down, to the current adjustment. It needs the full chain 1900, 1910, 1920, 1921
// and is the parent for 1922 and 1923.
TRegistro1921 &TBloco_1::Ultimo1921()
{
    return Ultimo1920().Registro1921.Ultimo();
}

// Walks to the current period itself because Ultimo1920 would ask for a 1920 that may not exist
// yet. A 1900 and a 1910 under it are required.
TRegistro1920 &TBloco_1::Registro1920New()
{
    return fAbertura->Registro1900.Ultimo().Registro1910.Ultimo().Registro1920.New(Arena());
}

// From here on Ultimo1921 leads to this adjustment, so its 1922 and 1923 records are added before
// the next 1921.
TRegistro1921 &TBloco_1::Registro1921New()
{
    return Ultimo1920().Registro1921.New(Arena());
}
// Needs a 1921 under the current 1920; creating a new 1920 resets this, since its adjustment list
// starts empty.
TRegistro1922 &TBloco_1::Registro1922New()
{
    return Ultimo1921().Registro1922.New(Arena());
}
// Goes to the same adjustment as Registro1922New. The two lists are separate, so the order of the
// calls between them does not show in the file.
TRegistro1923 &TBloco_1::Registro1923New()
{
    return Ultimo1921().Registro1923.New(Arena());
}
// Hangs from the assessment, so it needs no 1921 and can be added before or after the adjustments.
TRegistro1925 &TBloco_1::Registro1925New()
{
    return Ultimo1920().Registro1925.New(Arena());
}
// Also a direct child of 1920. Whenever it is added, it is written after the 1921 and 1925 records
// of that assessment.
TRegistro1926 &TBloco_1::Registro1926New()
{
    return Ultimo1920().Registro1926.New(Arena());
}

// Adds the values for one rate to the current GIAF 3 record. Records may be added for any state
// and layout; whether they are written is decided in WriteRegistro1001.
TRegistro1975 &TBloco_1::Registro1975New()
{
    return UltimoPai<std::runtime_error>(fAbertura->Registro1970, "1975", "1970").Registro1975.New(Arena());
}

// Drives the whole block except for its closing register. Each call below receives the opening
// record, and the writers of parent registers call those of their children, so the tree built by
// the New methods is written depth first.
void TBloco_1::WriteRegistro1001()
{
    EscreveAbertura("1001", *fAbertura);
    // The 1001 line is out by now; a block without data ends here and WriteRegistro1990 closes it.
    // Records left in the lists are skipped without a message, so fIND_MOV must be changed from
    // its initial imSemDados for them to appear.
    if (fAbertura->fIND_MOV != imComDados)
        return;
    // The calls run in ascending register number, which becomes the order of the lines in the
    // file. A new register has to be put in at its number and, if it applies to every state,
    // before the GIAF test.
    WriteRegistro1010(*fAbertura);
    WriteRegistro1100(*fAbertura);
    WriteRegistro1200(*fAbertura);
    WriteRegistro1250(*fAbertura);
    WriteRegistro1300(*fAbertura);
    WriteRegistro1350(*fAbertura);
    WriteRegistro1390(*fAbertura);
    WriteRegistro1400(*fAbertura);
    WriteRegistro1500(*fAbertura);
    WriteRegistro1600(*fAbertura);
    WriteRegistro1700(*fAbertura);
    WriteRegistro1800(*fAbertura);
    WriteRegistro1900(*fAbertura);
    // The GIAF returns exist only in Pernambuco, and only from layout "013" on.
    if (COD_VER() < vlVersao112 || UF() != "PE")
        return;
    // Reached for layout "013" or later and UF "PE". With "012" in Pernambuco, or "014" in another
    // state, the three lists are passed over silently even if they are filled. These calls are
    // last, so the early return costs no other register.
    WriteRegistro1960(*fAbertura);
    WriteRegistro1970(*fAbertura);
    WriteRegistro1980(*fAbertura);
}

// The list is written as it is. One record is what the answers call for, but nothing here limits
// the list to one line.
void TBloco_1::WriteRegistro1010(const TRegistro1001 &Pai)
{
    EscreveLista(kLayout1010, Pai.Registro1010);
}

// The lambda is the link to the next level: it gets one 1100 and has its documents written. It
// captures by reference since it needs this object to call WriteRegistro1105.
void TBloco_1::WriteRegistro1100(const TRegistro1001 &Pai)
{
    EscreveLista(kLayout1100, Pai.Registro1100, [&](const TRegistro1100 &r) { WriteRegistro1105(r); });
}

// Middle level of the export chain. It takes the parent 1100 and not the opening record, so it
// sees the documents of that one export.
void TBloco_1::WriteRegistro1105(const TRegistro1100 &Pai)
{
    EscreveLista(kLayout1105, Pai.Registro1105, [&](const TRegistro1105 &r) { WriteRegistro1110(r); });
}

void TBloco_1::WriteRegistro1110(const TRegistro1105 &Pai)
{
    EscreveLista(kLayout1110, Pai.Registro1110);
}

// The uses of a credit are written per 1200, which ties a 1210 to its balance by position: a 1210
// line holds no adjustment code of its own.
void TBloco_1::WriteRegistro1200(const TRegistro1001 &Pai)
{
    EscreveLista(kLayout1200, Pai.Registro1200, [&](const TRegistro1200 &r) { WriteRegistro1210(r); });
}

void TBloco_1::WriteRegistro1210(const TRegistro1200 &Pai)
{
    EscreveLista(kLayout1210, Pai.Registro1210);
}

// Totals and their reasons are written from separate records without comparing the sums.
void TBloco_1::WriteRegistro1250(const TRegistro1001 &Pai)
{
    EscreveLista(kLayout1250, Pai.Registro1250, [&](const TRegistro1250 &r) { WriteRegistro1255(r); });
}

void TBloco_1::WriteRegistro1255(const TRegistro1250 &Pai)
{
    EscreveLista(kLayout1255, Pai.Registro1255);
}

// Starts the nesting of product, tank and nozzle. For one product with tanks A and B the order is
// 1300, 1310 A, nozzles of A, 1310 B, nozzles of B.
void TBloco_1::WriteRegistro1300(const TRegistro1001 &Pai)
{
    EscreveLista(kLayout1300, Pai.Registro1300, [&](const TRegistro1300 &r) { WriteRegistro1310(r); });
}

// The nozzles are written inside the callback, per tank, because a 1320 line does not name its
// tank.
void TBloco_1::WriteRegistro1310(const TRegistro1300 &Pai)
{
    EscreveLista(kLayout1310, Pai.Registro1310, [&](const TRegistro1310 &r) { WriteRegistro1320(r); });
}

void TBloco_1::WriteRegistro1320(const TRegistro1310 &Pai)
{
    EscreveLista(kLayout1320, Pai.Registro1320);
}

void TBloco_1::WriteRegistro1350(const TRegistro1001 &Pai)
{
    EscreveLista(kLayout1350, Pai.Registro1350, [&](const TRegistro1350 &r) {
        // Seals come first and nozzles second, in register order, for one pump before the next.
        // Two passes over all pumps would separate the 1370 lines from the 1350 they belong to.
        WriteRegistro1360(r);
        WriteRegistro1370(r);
    });
}

void TBloco_1::WriteRegistro1360(const TRegistro1350 &Pai)
{
    EscreveLista(kLayout1360, Pai.Registro1360);
}

void TBloco_1::WriteRegistro1370(const TRegistro1350 &Pai)
{
    EscreveLista(kLayout1370, Pai.Registro1370);
}

// Daily lines follow their own product, as 1391 does not carry COD_PROD.
void TBloco_1::WriteRegistro1390(const TRegistro1001 &Pai)
{
    EscreveLista(kLayout1390, Pai.Registro1390, [&](const TRegistro1390 &r) { WriteRegistro1391(r); });
}

void TBloco_1::WriteRegistro1391(const TRegistro1390 &Pai)
{
    EscreveLista(kLayout1391, Pai.Registro1391);
}

void TBloco_1::WriteRegistro1400(const TRegistro1001 &Pai)
{
    EscreveLista(kLayout1400, Pai.Registro1400);
}

// Each document is followed by its items. Items are not reordered by NUM_ITEM; they keep the order
// of the list.
void TBloco_1::WriteRegistro1500(const TRegistro1001 &Pai)
{
    EscreveLista(kLayout1500, Pai.Registro1500, [&](const TRegistro1500 &r) { WriteRegistro1510(r); });
}

void TBloco_1::WriteRegistro1510(const TRegistro1500 &Pai)
{
    EscreveLista(kLayout1510, Pai.Registro1510);
}

void TBloco_1::WriteRegistro1600(const TRegistro1001 &Pai)
{
    EscreveLista(kLayout1600, Pai.Registro1600);
}

// Uses its own loop, where the other writers call EscreveLista, because three numbers have to be
// checked before each line. The checks come at writing time, so a record can be created empty and
// filled later.
void TBloco_1::WriteRegistro1700(const TRegistro1001 &Pai)
{
    for (const auto &r : Pai.Registro1700)
    {
        ChecaNumeracao(r.fNUM_DOC_INI, "(1-1700) Documento Fiscal: Numeração incorreta \"%s\" para Documento Inicial");
        ChecaNumeracao(r.fNUM_DOC_FIN, "(1-1700) Documento Fiscal: Numeração incorreta \"%s\" para Documento Final");
        ChecaNumeracao(r.fNUM_AUT, "(1-1700) Documento Fiscal: Numeração incorreta \"%s\" para Número Autorização");
        // Stands after the three checks so that they come before the line, and before
        // WriteRegistro1710 so that the cancelled ranges follow their authorisation.
        EscreveRegistro(kLayout1700, r);
        WriteRegistro1710(r);
    }
}

// Both ends of a range are checked for being numeric. Whether the range lies inside that of its
// 1700, or starts before it ends, is not examined here, so the caller has to see to it.
void TBloco_1::WriteRegistro1710(const TRegistro1700 &Pai)
{
    for (const auto &c : Pai.Registro1710)
    {
        ChecaNumeracao(c.fNUM_DOC_INI,
                       "(1-1710) Documento Fiscal Cancelado: Numeração incorreta \"%s\" para Documento Inicial");
        ChecaNumeracao(c.fNUM_DOC_FIN,
                       "(1-1710) Documento Fiscal Cancelado: Numeração incorreta \"%s\" para Documento Final");
        // By the time a later range of the same 1700 is checked, this line and its parent have
        // already been written.
        EscreveRegistro(kLayout1710, c);
    }
}

void TBloco_1::WriteRegistro1800(const TRegistro1001 &Pai)
{
    EscreveLista(kLayout1800, Pai.Registro1800);
}

// First of four levels, 1900, 1910, 1920 and the records below the assessment. The nesting mirrors
// the path that Ultimo1920 follows when the records are added.
void TBloco_1::WriteRegistro1900(const TRegistro1001 &Pai)
{
    EscreveLista(kLayout1900, Pai.Registro1900, [&](const TRegistro1900 &r) { WriteRegistro1910(r); });
}

// Takes the periods of one kind, so the same dates may occur again under another 1900.
void TBloco_1::WriteRegistro1910(const TRegistro1900 &Pai)
{
    EscreveLista(kLayout1910, Pai.Registro1910, [&](const TRegistro1910 &r) { WriteRegistro1920(r); });
}

void TBloco_1::WriteRegistro1920(const TRegistro1910 &Pai)
{
    EscreveLista(kLayout1920, Pai.Registro1920, [&](const TRegistro1920 &r) {
        // The three child lists of an assessment are written one after the other: every 1921 with
        // its own children, then 1925, then 1926. The order in which the caller mixed the New
        // calls is lost, and only the order inside a list is kept.
        WriteRegistro1921(r);
        WriteRegistro1925(r);
        WriteRegistro1926(r);
    });
}

void TBloco_1::WriteRegistro1921(const TRegistro1920 &Pai)
{
    EscreveLista(kLayout1921, Pai.Registro1921, [&](const TRegistro1921 &r) {
        // For one adjustment the 1922 lines come before the 1923 lines. Both must be written
        // before the next 1921, since neither carries the adjustment code.
        WriteRegistro1922(r);
        WriteRegistro1923(r);
    });
}

void TBloco_1::WriteRegistro1922(const TRegistro1921 &Pai)
{
    EscreveLista(kLayout1922, Pai.Registro1922);
}

void TBloco_1::WriteRegistro1923(const TRegistro1921 &Pai)
{
    EscreveLista(kLayout1923, Pai.Registro1923);
}

void TBloco_1::WriteRegistro1925(const TRegistro1920 &Pai)
{
    EscreveLista(kLayout1925, Pai.Registro1925);
}

void TBloco_1::WriteRegistro1926(const TRegistro1920 &Pai)
{
    EscreveLista(kLayout1926, Pai.Registro1926);
}

// Contains no test for state or layout; the check before the call in WriteRegistro1001 covers
// 1960, 1970 and 1980 together, and a call from elsewhere would need the same one.
void TBloco_1::WriteRegistro1960(const TRegistro1001 &Pai)
{
    EscreveLista(kLayout1960, Pai.Registro1960);
}

// The lines per rate follow their own 1970, because 1975 has no IND_AP to tell which record it
// continues.
void TBloco_1::WriteRegistro1970(const TRegistro1001 &Pai)
{
    EscreveLista(kLayout1970, Pai.Registro1970, [&](const TRegistro1970 &r) { WriteRegistro1975(r); });
}

void TBloco_1::WriteRegistro1975(const TRegistro1970 &Pai)
{
    EscreveLista(kLayout1975, Pai.Registro1975);
}

void TBloco_1::WriteRegistro1980(const TRegistro1001 &Pai)
{
    EscreveLista(kLayout1980, Pai.Registro1980);
}

// Must run after WriteRegistro1001, also for a block without data, since the closing register is
// needed there as well.
void TBloco_1::WriteRegistro1990()
{
    EscreveEncerramento("1990");
    // Read after the closing register so that the stored figure reflects the finished block. Other
    // code gets it through QTD_LIN_1(), which returns 0 before this point.
    fEncerramento->fQTD_LIN_1 = LinhasEscritas();
}

} // namespace efd_icms
