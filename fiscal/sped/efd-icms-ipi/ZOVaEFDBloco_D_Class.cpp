// ZOVaEFDBloco_D_Class.cpp - block D of the EFD ICMS/IPI file (Guia Prático, registers D100 to D697).
#include "fiscal/sped/efd-icms-ipi/ZOVaEFDBloco_D_Class.h"

#include "fiscal/sped/efd-icms-ipi/ZOVaEFDBloco_0.h"

namespace efd_icms
{
namespace
{

// Writes block D of the EFD as a tree of records. The constants in this namespace are layouts,
// ordered tables that pair a field name with the member or function supplying its value and a
// formatter, so table order is field order on the line. WriteRegistroD001 opens the block and,
// when there is data, starts the walk. The writers under it hand EscreveLista a list, its layout
// and, for records with children, a callback that places those children under their own parent.
// fEventos is optional and serves D100, D110 and D510. WriteRegistroD990 must run last because it
// stores the line count.
bool anulado(const TRegistroD100 &r)
{
    // Only the status code decides. The amounts held in the record are not looked at, so a
    // document with such a status loses its values on the line even if they were filled in.
    return CodSitSemValores(r.fCOD_SIT);
}

// IND_FRT of transport documents changed its codes in July 2012 ("0" became the issuer).
std::string indFrtD100(const TRegistroD100 &r, const TContextoSPED &c)
{
    // The start of the reported period picks the code table, not the date of the document. The
    // comparison is strict: a period starting on 1 June 2012 uses the old codes, one starting on 1
    // July 2012 already uses the new ones.
    const bool antes = c.DT_INI < EncodeDate(2012, 7, 1);
    // There is no default label, so a new enumerator would compile and fall through to the blank
    // return at the end. Add its code here, for both periods, when the enumeration grows.
    switch (r.fIND_FRT)
    {
    // Freight paid by the issuer and own transport of the sender share one code, because this
    // field has no separate value for own transport: "1" in June 2012, "0" from July on.
    case tfPorContaEmitente:
    case tfProprioPorContaRemetente: return antes ? "1" : "0";
    // The recipient side is grouped in the same way, and its code also drops by one, from "2" to
    // "1".
    case tfPorContaDestinatario:
    case tfProprioPorContaDestinatario: return antes ? "2" : "1";
    // Third parties move the other way, from "0" to "2". A "0" in a file therefore means third
    // parties before July 2012 and the issuer afterwards, so the two tables must not be mixed.
    case tfPorContaTerceiros: return antes ? "0" : "2";
    // The code for no freight charge is the same in both periods.
    case tfSemCobrancaFrete: return "9";
    // An unset freight type is written as an empty field, which keeps it distinct from "9".
    case tfNenhum: break;
    }
    return "";
}

using R100 = TRegistroD100;
// Builds a money column of D100 whose content depends on the document status. Six columns of
// kLayoutD100 use it, from VL_DOC to VL_NT, so the blanking rule is kept in one place.
TCampoSPED<R100> valorD100(std::string_view nome, Currency R100::*m)
{
    // The rule yields an empty field rather than a zero amount. The lambda exists to add the
    // context parameter that VazioQuando passes and anulado does not take. It captures nothing, so
    // the layout can keep it for the whole run.
    return Campo(nome, m, fNumero(2)).VazioQuando([](const R100 &r, const TContextoSPED &) { return anulado(r); });
}

// CHV_CTE is blanked only for sdDoctoNumInutilizada, so other statuses without values still carry
// their key. IND_FRT takes a function of record and context because its code depends on the
// period. Dates equal to zero come out empty. COD_MUN_ORIG and COD_MUN_DEST are conditional on a
// period from 1 January 2018; they are the last two fields, so the condition cannot shift the
// position of another one. The member is spelled fTP_CT_e because the hyphen of the field name is
// not valid in a C++ identifier.
const TLayoutRegistro<R100> kLayoutD100{
    "D100",
    {
        Campo("IND_OPER", &R100::fIND_OPER, fInteiro()),
        Campo("IND_EMIT", &R100::fIND_EMIT, fInteiro()),
        Campo("COD_PART", &R100::fCOD_PART, fTexto()),
        Campo("COD_MOD", &R100::fCOD_MOD, fTexto()),
        CampoCodigo<CodSitToStr>("COD_SIT", &R100::fCOD_SIT, fTexto()),
        Campo("SER", &R100::fSER, fTexto()),
        Campo("SUB", &R100::fSUB, fTexto()),
        Campo("NUM_DOC", &R100::fNUM_DOC, fTexto()),
        Campo(
            "CHV_CTE", [](const R100 &r) { return r.fCOD_SIT == sdDoctoNumInutilizada ? std::string() : r.fCHV_CTE; },
            fTexto()),
        Campo("DT_DOC", &R100::fDT_DOC, VazioSeZero(fData())),
        Campo("DT_A_P", &R100::fDT_A_P, VazioSeZero(fData())),
        Campo("TP_CT-e", &R100::fTP_CT_e, fTexto()),
        Campo("CHV_CTE_REF", &R100::fCHV_CTE_REF, fTexto()),
        valorD100("VL_DOC", &R100::fVL_DOC),
        valorD100("VL_DESC", &R100::fVL_DESC),
        Campo("IND_FRT", indFrtD100, fTexto()),
        valorD100("VL_SERV", &R100::fVL_SERV),
        valorD100("VL_BC_ICMS", &R100::fVL_BC_ICMS),
        valorD100("VL_ICMS", &R100::fVL_ICMS),
        valorD100("VL_NT", &R100::fVL_NT),
        Campo("COD_INF", &R100::fCOD_INF, fTexto()),
        Campo("COD_CTA", &R100::fCOD_CTA, fTexto()),
        Campo("COD_MUN_ORIG", &R100::fCOD_MUN_ORIG, fTexto()).Se(DesdeData(2018, 1, 1)),
        Campo("COD_MUN_DEST", &R100::fCOD_MUN_DEST, fTexto()).Se(DesdeData(2018, 1, 1)),
    }};

// The field list comes from a builder that takes the record type and code as parameters. Changing
// the columns means changing that shared builder, which also affects other records made with it.
const auto kLayoutD101 = LayoutPartilhaICMSUF<TRegistroD101>("D101");

// The item number goes through fInteiro(3), while the item code stays text, so a code such as
// "007" is not turned into a number.
const TLayoutRegistro<TRegistroD110> kLayoutD110{"D110",
                                                 {
                                                     Campo("NUM_ITEM", &TRegistroD110::fNUN_ITEM, fInteiro(3)),
                                                     Campo("COD_ITEM", &TRegistroD110::fCOD_ITEM, fTexto()),
                                                     Campo("VL_SERV", &TRegistroD110::fVL_SERV, fNumero(2)),
                                                     Campo("VL_OUT", &TRegistroD110::fVL_OUT, fNumero(2)),
                                                 }};

using R120 = TRegistroD120;
// One line for a pair of origin and destination municipalities with the vehicle used. It hangs
// below D110, not directly below D100, and is written from the callback in WriteRegistroD110.
const TLayoutRegistro<R120> kLayoutD120{"D120",
                                        {
                                            Campo("COD_MUN_ORIG", &R120::fCOD_MUN_ORIG, fTexto()),
                                            Campo("COD_MUN_DEST", &R120::fCOD_MUN_DEST, fTexto()),
                                            Campo("VEIC_ID", &R120::fVEIC_ID, fTexto()),
                                            Campo("UF_ID", &R120::fUF_ID, fTexto()),
                                        }};

// ----- complements of the transport document by mode ------------------------------------------------------

// Codes whose last member ("other") is written 9 and every other member as its ordinal.
template <class E>
std::string ordinalOuNove(E v, E outro)
{
    // The test for the last member comes first because its ordinal is usually not 9: in an
    // enumeration of five members it would be 4, yet the file needs "9". The other members rely on
    // their numeric value being the file code, so inserting or reordering members changes what is
    // written. The explicit cast to int lets the same template serve different enumerations.
    return v == outro ? std::string("9") : std::to_string(int(v));
}

// Spells out the codes of the onward carrier freight instead of using ordinalOuNove, because this
// enumeration has a member for "not informed" that must give an empty field and not its ordinal.
// It takes just the value, which is the form CampoCodigo needs for its template argument.
std::string indFrtRed(TZOVaTipoFreteRedespacho v)
{
    switch (v)
    {
    // No onward carriage is a real answer with its own code "0"; it is not the same as frNenhum,
    // which leaves the field empty.
    case frSemRedespacho: return "0";
    case frPorContaEmitente: return "1";
    case frPorContaDestinatario: return "2";
    case frOutros: return "9";
    // Leaves the switch for the empty string below, where a value outside the enumeration would
    // end up too.
    case frNenhum: break;
    }
    return "";
}

using R130 = TRegistroD130;
// The consignee and the onward carrier are participant codes, and IND_FRT_RED says who pays the
// second of them. The amounts use plain fNumero(2), without the status rule of D100 and without
// VazioSeZero.
const TLayoutRegistro<R130> kLayoutD130{"D130",
                                        {
                                            Campo("COD_PART_CONSG", &R130::fCOD_PART_CONSG, fTexto()),
                                            Campo("COD_PART_RED", &R130::fCOD_PART_RED, fTexto()),
                                            CampoCodigo<indFrtRed>("IND_FRT_RED", &R130::fIND_FRT_RED, fTexto()),
                                            Campo("COD_MUN_ORIG", &R130::fCOD_MUN_ORIG, fTexto()),
                                            Campo("COD_MUN_DEST", &R130::fCOD_MUN_DEST, fTexto()),
                                            Campo("VEIC_ID", &R130::fVEIC_ID, fTexto()),
                                            Campo("VL_LIQ_FRT", &R130::fVL_LIQ_FRT, fNumero(2)),
                                            Campo("VL_SEC_CAT", &R130::fVL_SEC_CAT, fNumero(2)),
                                            Campo("VL_DESP", &R130::fVL_DESP, fNumero(2)),
                                            Campo("VL_PEDG", &R130::fVL_PEDG, fNumero(2)),
                                            Campo("VL_OUT", &R130::fVL_OUT, fNumero(2)),
                                            Campo("VL_FRT", &R130::fVL_FRT, fNumero(2)),
                                            Campo("UF_ID", &R130::fUF_ID, fTexto()),
                                        }};

using R140 = TRegistroD140;
// IND_VEIC and IND_NAV are written as integers straight from the members, so the numeric values of
// their types are the codes in the file. Unlike IND_TFA of D150, there is no jump to 9 for a last
// member.
const TLayoutRegistro<R140> kLayoutD140{"D140",
                                        {
                                            Campo("COD_PART_CONSG", &R140::fCOD_PART_CONSG, fTexto()),
                                            Campo("COD_MUN_ORIG", &R140::fCOD_MUN_ORIG, fTexto()),
                                            Campo("COD_MUN_DEST", &R140::fCOD_MUN_DEST, fTexto()),
                                            Campo("IND_VEIC", &R140::fIND_VEIC, fInteiro()),
                                            Campo("VEIC_ID", &R140::fVEIC_ID, fTexto()),
                                            Campo("IND_NAV", &R140::fIND_NAV, fInteiro()),
                                            Campo("VIAGEM", &R140::fVIAGEM, fTexto()),
                                            Campo("VL_FRT_LIQ", &R140::fVL_FRT_LIQ, fNumero(2)),
                                            Campo("VL_DESP_PORT", &R140::fVL_DESP_PORT, fNumero(2)),
                                            Campo("VL_DESP_CAR_DESC", &R140::fVL_DESP_CAR_DESC, fNumero(2)),
                                            Campo("VL_OUT", &R140::fVL_OUT, fNumero(2)),
                                            Campo("VL_FRT_BRT", &R140::fVL_FRT_BRT, fNumero(2)),
                                            Campo("VL_FRT_MM", &R140::fVL_FRT_MM, fNumero(2)),
                                        }};

using R150 = TRegistroD150;
// IND_TFA needs a lambda because ordinalOuNove takes two arguments, the value and the member that
// stands for "other", here tipOutra. With that member the field is "9"; a member with value 1
// gives "1".
const TLayoutRegistro<R150> kLayoutD150{
    "D150",
    {
        Campo("COD_MUN_ORIG", &R150::fCOD_MUN_ORIG, fTexto()),
        Campo("COD_MUN_DEST", &R150::fCOD_MUN_DEST, fTexto()),
        Campo("VEIC_ID", &R150::fVEIC_ID, fTexto()),
        Campo("VIAGEM", &R150::fVIAGEM, fTexto()),
        Campo(
            "IND_TFA", [](const R150 &r) { return ordinalOuNove(r.fIND_TFA, tipOutra); }, fTexto()),
        Campo("VL_PESO_TX", &R150::fVL_PESO_TX, fNumero(2)),
        Campo("VL_TX_TERR", &R150::fVL_TX_TERR, fNumero(2)),
        Campo("VL_TX_RED", &R150::fVL_TX_RED, fNumero(2)),
        Campo("VL_OUT", &R150::fVL_OUT, fNumero(2)),
        Campo("VL_TX_ADV", &R150::fVL_TX_ADV, fNumero(2)),
    }};

using R160 = TRegistroD160;
// The origin column is called COD_MUN_ORI here, while D130, D140, D150 and D170 call it
// COD_MUN_ORIG. The tax identifiers are text, which keeps their leading zeros. This record is the
// parent of both D161 and D162.
const TLayoutRegistro<R160> kLayoutD160{"D160",
                                        {
                                            Campo("DESPACHO", &R160::fDESPACHO, fTexto()),
                                            Campo("CNPJ_CPF_REM", &R160::fCNPJ_CPF_REM, fTexto()),
                                            Campo("IE_REM", &R160::fIE_REM, fTexto()),
                                            Campo("COD_MUN_ORI", &R160::fCOD_MUN_ORI, fTexto()),
                                            Campo("CNPJ_CPF_DEST", &R160::fCNPJ_CPF_DEST, fTexto()),
                                            Campo("IE_DEST", &R160::fIE_DEST, fTexto()),
                                            Campo("COD_MUN_DEST", &R160::fCOD_MUN_DEST, fTexto()),
                                        }};

using R161 = TRegistroD161;
// Describes the places of collection and delivery for the cargo of one D160. IND_CARGA follows the
// same rule as IND_TFA, with ttOutros as the member written as "9".
const TLayoutRegistro<R161> kLayoutD161{
    "D161",
    {
        Campo(
            "IND_CARGA", [](const R161 &r) { return ordinalOuNove(r.fIND_CARGA, ttOutros); }, fTexto()),
        Campo("CNPJ_CPF_COL", &R161::fCNPJ_CPF_COL, fTexto()),
        Campo("IE_COL", &R161::fIE_COL, fTexto()),
        Campo("COD_MUN_COL", &R161::fCOD_MUN_COL, fTexto()),
        Campo("CNPJ_CPF_ENTG", &R161::fCNPJ_CPF_ENTG, fTexto()),
        Campo("IE_ENTG", &R161::fIE_ENTG, fTexto()),
        Campo("COD_MUN_ENTG", &R161::fCOD_MUN_ENTG, fTexto()),
    }};

using R162 = TRegistroD162;
// Lists a fiscal document carried under the D160. The number of volumes is a whole number, while
// both weights have two decimals like the money fields.
const TLayoutRegistro<R162> kLayoutD162{"D162",
                                        {
                                            Campo("COD_MOD", &R162::fCOD_MOD, fTexto()),
                                            Campo("SER", &R162::fSER, fTexto()),
                                            Campo("NUM_DOC", &R162::fNUM_DOC, fTexto()),
                                            Campo("DT_DOC", &R162::fDT_DOC, VazioSeZero(fData())),
                                            Campo("VL_DOC", &R162::fVL_DOC, fNumero(2)),
                                            Campo("VL_MERC", &R162::fVL_MERC, fNumero(2)),
                                            Campo("QTD_VOL", &R162::fQTD_VOL, fInteiro()),
                                            Campo("PESO_BRT", &R162::fPESO_BRT, fNumero(2)),
                                            Campo("PESO_LIQ", &R162::fPESO_LIQ, fNumero(2)),
                                        }};

using R170 = TRegistroD170;
// Shares many columns with D130 but not their order: there VEIC_ID comes before the amounts, here
// it follows them, just ahead of UF_ID. A column list copied from one to the other would put
// values under the wrong fields.
const TLayoutRegistro<R170> kLayoutD170{"D170",
                                        {
                                            Campo("COD_PART_CONSG", &R170::fCOD_PART_CONSG, fTexto()),
                                            Campo("COD_PART_RED", &R170::fCOD_PART_RED, fTexto()),
                                            Campo("COD_MUN_ORIG", &R170::fCOD_MUN_ORIG, fTexto()),
                                            Campo("COD_MUN_DEST", &R170::fCOD_MUN_DEST, fTexto()),
                                            Campo("OTM", &R170::fOTM, fTexto()),
                                            Campo("IND_NAT_FRT", &R170::fIND_NAT_FRT, fInteiro()),
                                            Campo("VL_LIQ_FRT", &R170::fVL_LIQ_FRT, fNumero(2)),
                                            Campo("VL_GRIS", &R170::fVL_GRIS, fNumero(2)),
                                            Campo("VL_PDG", &R170::fVL_PDG, fNumero(2)),
                                            Campo("VL_OUT", &R170::fVL_OUT, fNumero(2)),
                                            Campo("VL_FRT", &R170::fVL_FRT, fNumero(2)),
                                            Campo("VEIC_ID", &R170::fVEIC_ID, fTexto()),
                                            Campo("UF_ID", &R170::fUF_ID, fTexto()),
                                        }};

using R180 = TRegistroD180;
// Two parties are described in parallel groups, the issuer and then the party with the TOM suffix,
// each followed by a municipality. The issuer column is CNPJ_EMIT, while the second party has
// CNPJ_CPF_TOM and so may be a person or a company. NUM_SEQ is written as text.
const TLayoutRegistro<R180> kLayoutD180{"D180",
                                        {
                                            Campo("NUM_SEQ", &R180::fNUM_SEQ, fTexto()),
                                            Campo("IND_EMIT", &R180::fIND_EMIT, fInteiro()),
                                            Campo("CNPJ_EMIT", &R180::fCNPJ_EMIT, fTexto()),
                                            Campo("UF_EMIT", &R180::fUF_EMIT, fTexto()),
                                            Campo("IE_EMIT", &R180::fIE_EMIT, fTexto()),
                                            Campo("COD_MUN_ORIG", &R180::fCOD_MUN_ORIG, fTexto()),
                                            Campo("CNPJ_CPF_TOM", &R180::fCNPJ_CPF_TOM, fTexto()),
                                            Campo("UF_TOM", &R180::fUF_TOM, fTexto()),
                                            Campo("IE_TOM", &R180::fIE_TOM, fTexto()),
                                            Campo("COD_MUN_DEST", &R180::fCOD_MUN_DEST, fTexto()),
                                            Campo("COD_MOD", &R180::fCOD_MOD, fTexto()),
                                            Campo("SER", &R180::fSER, fTexto()),
                                            Campo("SUB", &R180::fSUB, fTexto()),
                                            Campo("NUM_DOC", &R180::fNUM_DOC, fTexto()),
                                            Campo("DT_DOC", &R180::fDT_DOC, VazioSeZero(fData())),
                                            Campo("VL_DOC", &R180::fVL_DOC, fNumero(2)),
                                        }};

using R190 = TRegistroD190;
// CFOP is read through the accessor CFOP() and not from a data member, unlike D300, D390, D410 and
// D510. Whatever the accessor does to the value is therefore part of the output. The lambda
// returns the result so that fTexto() can format it like the other codes.
const TLayoutRegistro<R190> kLayoutD190{"D190",
                                        {
                                            Campo("CST_ICMS", &R190::fCST_ICMS, fTexto()),
                                            Campo(
                                                "CFOP", [](const R190 &r) { return r.CFOP(); }, fTexto()),
                                            Campo("ALIQ_ICMS", &R190::fALIQ_ICMS, fNumero(2)),
                                            Campo("VL_OPR", &R190::fVL_OPR, fNumero(2)),
                                            Campo("VL_BC_ICMS", &R190::fVL_BC_ICMS, fNumero(2)),
                                            Campo("VL_ICMS", &R190::fVL_ICMS, fNumero(2)),
                                            Campo("VL_RED_BC", &R190::fVL_RED_BC, fNumero(2)),
                                            Campo("COD_OBS", &R190::fCOD_OBS, fTexto()),
                                        }};

// Links an observation code to free text. It is also the parent of D197, so adjustments are filed
// under the observation that explains them.
const TLayoutRegistro<TRegistroD195> kLayoutD195{"D195",
                                                 {
                                                     Campo("COD_OBS", &TRegistroD195::fCOD_OBS, fTexto()),
                                                     Campo("TXT_COMPL", &TRegistroD195::fTXT_COMPL, fTexto()),
                                                 }};

// Built by a shared function for document adjustments, in the same way as D101; only the record
// type and the code are chosen here.
const auto kLayoutD197 = LayoutAjusteDocumentoICMS<TRegistroD197>("D197");

// ----- passenger transport -----------------------------------------------------------------------------------

using R300 = TRegistroD300;
// One line stands for a run of tickets, from NUM_DOC_INI to NUM_DOC_FIN, with the amounts for the
// run. Cancelled numbers are listed separately in D301, and the split by municipality in D310. CST
// and CFOP are text because they are codes: "040" must not become 40.
const TLayoutRegistro<R300> kLayoutD300{"D300",
                                        {
                                            Campo("COD_MOD", &R300::fCOD_MOD, fTexto()),
                                            Campo("SER", &R300::fSER, fTexto()),
                                            Campo("SUB", &R300::fSUB, fTexto()),
                                            Campo("NUM_DOC_INI", &R300::fNUM_DOC_INI, fTexto()),
                                            Campo("NUM_DOC_FIN", &R300::fNUM_DOC_FIN, fTexto()),
                                            Campo("CST_ICMS", &R300::fCST_ICMS, fTexto()),
                                            Campo("CFOP", &R300::fCFOP, fTexto()),
                                            Campo("ALIQ_ICMS", &R300::fALIQ_ICMS, fNumero(2)),
                                            Campo("DT_DOC", &R300::fDT_DOC, VazioSeZero(fData())),
                                            Campo("VL_OPR", &R300::fVL_OPR, fNumero(2)),
                                            Campo("VL_DESC", &R300::fVL_DESC, fNumero(2)),
                                            Campo("VL_SERV", &R300::fVL_SERV, fNumero(2)),
                                            Campo("VL_SEG", &R300::fVL_SEG, fNumero(2)),
                                            Campo("VL_OUT_DESP", &R300::fVL_OUT_DESP, fNumero(2)),
                                            Campo("VL_BC_ICMS", &R300::fVL_BC_ICMS, fNumero(2)),
                                            Campo("VL_ICMS", &R300::fVL_ICMS, fNumero(2)),
                                            Campo("VL_RED_BC", &R300::fVL_RED_BC, fNumero(2)),
                                            Campo("COD_OBS", &R300::fCOD_OBS, fTexto()),
                                            Campo("COD_CTA", &R300::fCOD_CTA, fTexto()),
                                        }};

// A cancelled ticket or document number (D301, D411).
template <class R>
TLayoutRegistro<R> LayoutCancelado(std::string_view Codigo)
{
    // The pointer belongs to TRegistroD301 even when R is TRegistroD411, so the record type has to
    // be given explicitly to CampoDe. Plain Campo would have only the pointer to go by and would
    // build a field for D301.
    return {Codigo, {CampoDe<R>("NUM_DOC_CANC", &TRegistroD301::fNUM_DOC_CANC, fTexto())}};
}
// The two records share one column and differ only in code and parent: D301 sits under D300, D411
// under D410.
const auto kLayoutD301 = LayoutCancelado<TRegistroD301>("D301");
const auto kLayoutD411 = LayoutCancelado<TRegistroD411>("D411");

// Amounts of a transport service by municipality of origin, for D310 under D300 and D420 under
// D400. The columns live in TServicoMunicipio, so a change here alters both records.
template <class R>
TLayoutRegistro<R> LayoutServicoMunicipio(std::string_view Codigo)
{
    using S = TServicoMunicipio;
    // R is passed to CampoDe because the member pointers name TServicoMunicipio, while the layout
    // has to accept the concrete record type.
    return {Codigo,
            {
                CampoDe<R>("COD_MUN_ORIG", &S::fCOD_MUN_ORIG, fTexto()),
                CampoDe<R>("VL_SERV", &S::fVL_SERV, fNumero(2)),
                CampoDe<R>("VL_BC_ICMS", &S::fVL_BC_ICMS, fNumero(2)),
                CampoDe<R>("VL_ICMS", &S::fVL_ICMS, fNumero(2)),
            }};
}
const auto kLayoutD310 = LayoutServicoMunicipio<TRegistroD310>("D310");
const auto kLayoutD420 = LayoutServicoMunicipio<TRegistroD420>("D420");

using R350 = TRegistroD350;
// Identifies one piece of ticket-printing equipment by model, serial and number within the
// establishment. It holds no amounts; these come in the daily records written beneath it.
const TLayoutRegistro<R350> kLayoutD350{"D350",
                                        {
                                            Campo("COD_MOD", &R350::fCOD_MOD, fTexto()),
                                            Campo("ECF_MOD", &R350::fECF_MOD, fTexto()),
                                            Campo("ECF_FAB", &R350::fECF_FAB, fTexto()),
                                            Campo("ECF_CX", &R350::fECF_CX, fTexto()),
                                        }};

using R355 = TRegistroD355;
// One day of the equipment given in D350. The three counters are integers with a size passed to
// fInteiro, 3 for CRO and 6 for CRZ and NUM_COO_FIN, while the grand total and the gross sale have
// two decimals.
const TLayoutRegistro<R355> kLayoutD355{"D355",
                                        {
                                            Campo("DT_DOC", &R355::fDT_DOC, VazioSeZero(fData())),
                                            Campo("CRO", &R355::fCRO, fInteiro(3)),
                                            Campo("CRZ", &R355::fCRZ, fInteiro(6)),
                                            Campo("NUM_COO_FIN", &R355::fNUM_COO_FIN, fInteiro(6)),
                                            Campo("GT_FIN", &R355::fGT_FIN, fNumero(2)),
                                            Campo("VL_BRT", &R355::fVL_BRT, fNumero(2)),
                                        }};

// Day totals of two contributions, kept apart from the breakdown by totaliser in D365 and by tax
// code in D390, which are its siblings under D355.
const TLayoutRegistro<TRegistroD360> kLayoutD360{"D360",
                                                 {
                                                     Campo("VL_PIS", &TRegistroD360::fVL_PIS, fNumero(2)),
                                                     Campo("VL_COFINS", &TRegistroD360::fVL_COFINS, fNumero(2)),
                                                 }};

using R365 = TRegistroD365;
// One accumulated totaliser of the day. NR_TOT is text although its name suggests a number, so it
// can be empty or keep leading zeros. The split by municipality follows in D370.
const TLayoutRegistro<R365> kLayoutD365{"D365",
                                        {
                                            Campo("COD_TOT_PAR", &R365::fCOD_TOT_PAR, fTexto()),
                                            Campo("VLR_ACUM_TOT", &R365::fVLR_ACUM_TOT, fNumero(2)),
                                            Campo("NR_TOT", &R365::fNR_TOT, fTexto()),
                                            Campo("DESCR_NR_TOT", &R365::fDESCR_NR_TOT, fTexto()),
                                        }};

using R370 = TRegistroD370;
// QTD_BILH is a count of tickets and is written as an integer between two money fields, so take
// care with the formatter when columns are moved.
const TLayoutRegistro<R370> kLayoutD370{"D370",
                                        {
                                            Campo("COD_MUN_ORIG", &R370::fCOD_MUN_ORIG, fTexto()),
                                            Campo("VL_SERV", &R370::fVL_SERV, fNumero(2)),
                                            Campo("QTD_BILH", &R370::fQTD_BILH, fInteiro()),
                                            Campo("VL_BC_ICMS", &R370::fVL_BC_ICMS, fNumero(2)),
                                            Campo("VL_ICMS", &R370::fVL_ICMS, fNumero(2)),
                                        }};

using R390 = TRegistroD390;
// Carries two taxes side by side, each with base, rate and amount. The ISSQN group comes first
// among the bases, but the ICMS rate stands further up, next to CST and CFOP; the ICMS base and
// amount follow only after the ISSQN group.
const TLayoutRegistro<R390> kLayoutD390{"D390",
                                        {
                                            Campo("CST_ICMS", &R390::fCST_ICMS, fTexto()),
                                            Campo("CFOP", &R390::fCFOP, fTexto()),
                                            Campo("ALIQ_ICMS", &R390::fALIQ_ICMS, fNumero(2)),
                                            Campo("VL_OPR", &R390::fVL_OPR, fNumero(2)),
                                            Campo("VL_BC_ISSQN", &R390::fVL_BC_ISSQN, fNumero(2)),
                                            Campo("ALIQ_ISSQN", &R390::fALIQ_ISSQN, fNumero(2)),
                                            Campo("VL_ISSQN", &R390::fVL_ISSQN, fNumero(2)),
                                            Campo("VL_BC_ICMS", &R390::fVL_BC_ICMS, fNumero(2)),
                                            Campo("VL_ICMS", &R390::fVL_ICMS, fNumero(2)),
                                            Campo("COD_OBS", &R390::fCOD_OBS, fTexto()),
                                        }};

using R400 = TRegistroD400;
// Shares the status conversion CodSitToStr with D100 and D500. The amounts are formatted with
// plain fNumero(2), so in this layout the status is written but does not influence the other
// columns.
const TLayoutRegistro<R400> kLayoutD400{"D400",
                                        {
                                            Campo("COD_PART", &R400::fCOD_PART, fTexto()),
                                            Campo("COD_MOD", &R400::fCOD_MOD, fTexto()),
                                            CampoCodigo<CodSitToStr>("COD_SIT", &R400::fCOD_SIT, fTexto()),
                                            Campo("SER", &R400::fSER, fTexto()),
                                            Campo("SUB", &R400::fSUB, fTexto()),
                                            Campo("NUM_DOC", &R400::fNUM_DOC, fTexto()),
                                            Campo("DT_DOC", &R400::fDT_DOC, VazioSeZero(fData())),
                                            Campo("VL_DOC", &R400::fVL_DOC, fNumero(2)),
                                            Campo("VL_DESC", &R400::fVL_DESC, fNumero(2)),
                                            Campo("VL_SERV", &R400::fVL_SERV, fNumero(2)),
                                            Campo("VL_BC_ICMS", &R400::fVL_BC_ICMS, fNumero(2)),
                                            Campo("VL_ICMS", &R400::fVL_ICMS, fNumero(2)),
                                            Campo("VL_PIS", &R400::fVL_PIS, fNumero(2)),
                                            Campo("VL_COFINS", &R400::fVL_COFINS, fNumero(2)),
                                            Campo("COD_CTA", &R400::fCOD_CTA, fTexto()),
                                        }};

using R410 = TRegistroD410;
// Close to D300, but DT_DOC comes before CST_ICMS here and after ALIQ_ICMS there. This layout also
// ends at VL_ICMS, without the insurance, other expenses, base reduction and observation columns
// of D300.
const TLayoutRegistro<R410> kLayoutD410{"D410",
                                        {
                                            Campo("COD_MOD", &R410::fCOD_MOD, fTexto()),
                                            Campo("SER", &R410::fSER, fTexto()),
                                            Campo("SUB", &R410::fSUB, fTexto()),
                                            Campo("NUM_DOC_INI", &R410::fNUM_DOC_INI, fTexto()),
                                            Campo("NUM_DOC_FIN", &R410::fNUM_DOC_FIN, fTexto()),
                                            Campo("DT_DOC", &R410::fDT_DOC, VazioSeZero(fData())),
                                            Campo("CST_ICMS", &R410::fCST_ICMS, fTexto()),
                                            Campo("CFOP", &R410::fCFOP, fTexto()),
                                            Campo("ALIQ_ICMS", &R410::fALIQ_ICMS, fNumero(2)),
                                            Campo("VL_OPR", &R410::fVL_OPR, fNumero(2)),
                                            Campo("VL_DESC", &R410::fVL_DESC, fNumero(2)),
                                            Campo("VL_SERV", &R410::fVL_SERV, fNumero(2)),
                                            Campo("VL_BC_ICMS", &R410::fVL_BC_ICMS, fNumero(2)),
                                            Campo("VL_ICMS", &R410::fVL_ICMS, fNumero(2)),
                                        }};

// ----- communication services --------------------------------------------------------------------------------

using R500 = TRegistroD500;
// Has the record and context parameters that VazioQuando expects, so it can be passed by name,
// without the wrapping lambda used for D100. The context is not needed and therefore has no name.
bool anuladoD500(const R500 &r, const TContextoSPED &)
{
    return CodSitSemValores(r.fCOD_SIT);
}
// Counterpart of valorD100 for communication documents. Eight columns use it, from VL_DOC to
// VL_ICMS.
TCampoSPED<R500> valorD500(std::string_view nome, Currency R500::*m)
{
    return Campo(nome, m, fNumero(2)).VazioQuando(anuladoD500);
}

// Three blanking rules meet here. The eight valorD500 columns are empty when the status has no
// values, and TP_ASSINANTE follows the same condition although it is not money. VL_PIS and
// VL_COFINS ignore the status and are empty when zero. A valid document with no discount therefore
// has a number in VL_DESC, while a zero VL_PIS on the same line is left empty.
const TLayoutRegistro<R500> kLayoutD500{
    "D500",
    {
        Campo("IND_OPER", &R500::fIND_OPER, fInteiro()),
        Campo("IND_EMIT", &R500::fIND_EMIT, fInteiro()),
        Campo("COD_PART", &R500::fCOD_PART, fTexto()),
        Campo("COD_MOD", &R500::fCOD_MOD, fTexto()),
        CampoCodigo<CodSitToStr>("COD_SIT", &R500::fCOD_SIT, fTexto()),
        Campo("SER", &R500::fSER, fTexto()),
        Campo("SUB", &R500::fSUB, fTexto()),
        Campo("NUM_DOC", &R500::fNUM_DOC, fTexto()),
        Campo("DT_DOC", &R500::fDT_DOC, VazioSeZero(fData())),
        Campo("DT_A_P", &R500::fDT_A_P, VazioSeZero(fData())),
        valorD500("VL_DOC", &R500::fVL_DOC),
        valorD500("VL_DESC", &R500::fVL_DESC),
        valorD500("VL_SERV", &R500::fVL_SERV),
        valorD500("VL_SERV_NT", &R500::fVL_SERV_NT),
        valorD500("VL_TERC", &R500::fVL_TERC),
        valorD500("VL_DA", &R500::fVL_DA),
        valorD500("VL_BC_ICMS", &R500::fVL_BC_ICMS),
        valorD500("VL_ICMS", &R500::fVL_ICMS),
        Campo("COD_INF", &R500::fCOD_INF, fTexto()),
        Campo("VL_PIS", &R500::fVL_PIS, VazioSeZero(fNumero(2))),
        Campo("VL_COFINS", &R500::fVL_COFINS, VazioSeZero(fNumero(2))),
        Campo("COD_CTA", &R500::fCOD_CTA, fTexto()),
        Campo("TP_ASSINANTE", &R500::fTP_ASSINANTE, fInteiro()).VazioQuando(anuladoD500),
    }};

using R510 = TRegistroD510;
// NUM_ITEM is text here, whereas D110 writes its item number with fInteiro(3). The quantity has
// three decimals and the amounts two. The rate stands between the ICMS base and the ICMS amount,
// unlike D590 and D610, where it comes before both. IND_REC writes recTerceiroOutras as "9" and
// the rest as their ordinal.
const TLayoutRegistro<R510> kLayoutD510{
    "D510",
    {
        Campo("NUM_ITEM", &R510::fNUM_ITEM, fTexto()),
        Campo("COD_ITEM", &R510::fCOD_ITEM, fTexto()),
        Campo("COD_CLASS", &R510::fCOD_CLASS, fTexto()),
        Campo("QTD", &R510::fQTD, fNumero(3)),
        Campo("UNID", &R510::fUNID, fTexto()),
        Campo("VL_ITEM", &R510::fVL_ITEM, fNumero(2)),
        Campo("VL_DESC", &R510::fVL_DESC, fNumero(2)),
        Campo("CST_ICMS", &R510::fCST_ICMS, fTexto(3)),
        Campo("CFOP", &R510::fCFOP, fTexto(4)),
        Campo("VL_BC_ICMS", &R510::fVL_BC_ICMS, fNumero(2)),
        Campo("ALIQ_ICMS", &R510::fALIQ_ICMS, fNumero(2)),
        Campo("VL_ICMS", &R510::fVL_ICMS, fNumero(2)),
        Campo("VL_BC_ICMS_UF", &R510::fVL_BC_ICMS_UF, fNumero(2)),
        Campo("VL_ICMS_UF", &R510::fVL_ICMS_UF, fNumero(2)),
        Campo(
            "IND_REC", [](const R510 &r) { return ordinalOuNove(r.fIND_REC, recTerceiroOutras); }, fTexto()),
        Campo("COD_PART", &R510::fCOD_PART, fTexto()),
        Campo("VL_PIS", &R510::fVL_PIS, fNumero(2)),
        Campo("VL_COFINS", &R510::fVL_COFINS, fNumero(2)),
        Campo("COD_CTA", &R510::fCOD_CTA, fTexto()),
    }};

using R530 = TRegistroD530;
// IND_SERV uses spOutros as the member written as "9". Both service dates may be left at zero,
// which gives empty fields. PER_FISCAL is text, so it is written as it was supplied and not
// derived from the dates.
const TLayoutRegistro<R530> kLayoutD530{
    "D530",
    {
        Campo(
            "IND_SERV", [](const R530 &r) { return ordinalOuNove(r.fIND_SERV, spOutros); }, fTexto()),
        Campo("DT_INI_SERV", &R530::fDT_INI_SERV, VazioSeZero(fData())),
        Campo("DT_FIN_SERV", &R530::fDT_FIN_SERV, VazioSeZero(fData())),
        Campo("PER_FISCAL", &R530::fPER_FISCAL, fTexto()),
        Campo("COD_AREA", &R530::fCOD_AREA, fTexto()),
        Campo("TERMINAL", &R530::fTERMINAL, fTexto()),
    }};

// Totals by combination of CST, CFOP and rate, shared by D590, D690 and D696. The three differ
// only in code and parent: D500, D600 and D695. A column added here appears in all of them.
template <class R>
TLayoutRegistro<R> LayoutAnaliticoComunicacao(std::string_view Codigo)
{
    using A = TAnaliticoComunicacao;
    // As in the other shared builders, the pointers name the common type and R names the record,
    // so CampoDe needs R explicitly. CST and CFOP pass the sizes 3 and 4 to fTexto.
    return {Codigo,
            {
                CampoDe<R>("CST_ICMS", &A::fCST_ICMS, fTexto(3)),
                CampoDe<R>("CFOP", &A::fCFOP, fTexto(4)),
                CampoDe<R>("ALIQ_ICMS", &A::fALIQ_ICMS, fNumero(2)),
                CampoDe<R>("VL_OPR", &A::fVL_OPR, fNumero(2)),
                CampoDe<R>("VL_BC_ICMS", &A::fVL_BC_ICMS, fNumero(2)),
                CampoDe<R>("VL_ICMS", &A::fVL_ICMS, fNumero(2)),
                CampoDe<R>("VL_BC_ICMS_UF", &A::fVL_BC_ICMS_UF, fNumero(2)),
                CampoDe<R>("VL_ICMS_UF", &A::fVL_ICMS_UF, fNumero(2)),
                CampoDe<R>("VL_RED_BC", &A::fVL_RED_BC, fNumero(2)),
                CampoDe<R>("COD_OBS", &A::fCOD_OBS, fTexto()),
            }};
}
const auto kLayoutD590 = LayoutAnaliticoComunicacao<TRegistroD590>("D590");
const auto kLayoutD696 = LayoutAnaliticoComunicacao<TRegistroD696>("D696");

using R600 = TRegistroD600;
// A consolidation: one line covers the QTD_CONS documents of a municipality and consumption class,
// so there is no participant and no document number. It has no status column either, and its
// amounts are written without the blanking rules of D500.
const TLayoutRegistro<R600> kLayoutD600{"D600",
                                        {
                                            Campo("COD_MOD", &R600::fCOD_MOD, fTexto(2)),
                                            Campo("COD_MUN", &R600::fCOD_MUN, fTexto(7)),
                                            Campo("SER", &R600::fSER, fTexto()),
                                            Campo("SUB", &R600::fSUB, fTexto()),
                                            Campo("COD_CONS", &R600::fCOD_CONS, fTexto(2)),
                                            Campo("QTD_CONS", &R600::fQTD_CONS, fInteiro()),
                                            Campo("DT_DOC", &R600::fDT_DOC, VazioSeZero(fData())),
                                            Campo("VL_DOC", &R600::fVL_DOC, fNumero(2)),
                                            Campo("VL_DESC", &R600::fVL_DESC, fNumero(2)),
                                            Campo("VL_SERV", &R600::fVL_SERV, fNumero(2)),
                                            Campo("VL_SERV_NT", &R600::fVL_SERV_NT, fNumero(2)),
                                            Campo("VL_TERC", &R600::fVL_TERC, fNumero(2)),
                                            Campo("VL_DA", &R600::fVL_DA, fNumero(2)),
                                            Campo("VL_BC_ICMS", &R600::fVL_BC_ICMS, fNumero(2)),
                                            Campo("VL_ICMS", &R600::fVL_ICMS, fNumero(2)),
                                            Campo("VL_PIS", &R600::fVL_PIS, fNumero(2)),
                                            Campo("VL_COFINS", &R600::fVL_COFINS, fNumero(2)),
                                        }};

using R610 = TRegistroD610;
// Items of the consolidated D600, so there is no item number. The classification comes first and
// the rate precedes the ICMS base, which is not the order of D510. The quantity has three
// decimals.
const TLayoutRegistro<R610> kLayoutD610{"D610",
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
                                            Campo("VL_BC_ICMS_UF", &R610::fVL_BC_ICMS_UF, fNumero(2)),
                                            Campo("VL_ICMS_UF", &R610::fVL_ICMS_UF, fNumero(2)),
                                            Campo("VL_RED_BC", &R610::fVL_RED_BC, fNumero(2)),
                                            Campo("VL_PIS", &R610::fVL_PIS, fNumero(2)),
                                            Campo("VL_COFINS", &R610::fVL_COFINS, fNumero(2)),
                                            Campo("COD_CTA", &R610::fCOD_CTA, fTexto()),
                                        }};

// Uses the same columns as D590, for the consolidated documents of D600.
const auto kLayoutD690 = LayoutAnaliticoComunicacao<TRegistroD690>("D690");

using R695 = TRegistroD695;
// Describes a digital file of documents through its first and last order numbers and dates, with
// the master file name and its digital code. The totals for that file follow in D696, and those by
// state in D697.
const TLayoutRegistro<R695> kLayoutD695{"D695",
                                        {
                                            Campo("COD_MOD", &R695::fCOD_MOD, fTexto()),
                                            Campo("SER", &R695::fSER, fTexto()),
                                            Campo("NRO_ORD_INI", &R695::fNRO_ORD_INI, fInteiro(9)),
                                            Campo("NRO_ORD_FIN", &R695::fNRO_ORD_FIN, fInteiro(9)),
                                            Campo("DT_DOC_INI", &R695::fDT_DOC_INI, VazioSeZero(fData())),
                                            Campo("DT_DOC_FIN", &R695::fDT_DOC_FIN, VazioSeZero(fData())),
                                            Campo("NOM_MEST", &R695::fNOM_MEST, fTexto()),
                                            Campo("CHV_COD_DIG", &R695::fCHV_COD_DIG, fTexto()),
                                        }};

// The last level of the chain D695, D696, D697: ICMS base and amount for one state within a CST,
// CFOP and rate combination.
const TLayoutRegistro<TRegistroD697> kLayoutD697{"D697",
                                                 {
                                                     Campo("UF", &TRegistroD697::fUF, fTexto(2)),
                                                     Campo("VL_BC_ICMS", &TRegistroD697::fVL_BC_ICMS, fNumero(2)),
                                                     Campo("VL_ICMS", &TRegistroD697::fVL_ICMS, fNumero(2)),
                                                 }};

// D600, D610 and D690 do not belong to profile A: unlike the checks of block C, this one stops the writing.
template <class L>
void recusaPerfilA(const TBlocoEFD &Bloco, const L &Lista, const char *Registro)
{
    // The three conditions must hold together. An empty list passes under profile A, and without a
    // block 0 the profile is unknown and the check is skipped; the pointer test has to stand
    // before the access to Registro0000. Two D600 records under profile A throw, none do not.
    // Lines of the block that were written earlier stay written when this happens.
    if (Lista.Count() > 0 && Bloco.Bloco_0() && Bloco.Bloco_0()->Registro0000().fIND_PERFIL == pfPerfilA)
        throw EZOVaSPEDFiscalException(std::string("O Registro") + Registro +
                                       ", não deve ser gerado em movimentações de entrada nem saída, no PerfilA");
}

// Stands in when no events were assigned, so the writers can read ev.OnXxx without testing the
// pointer each time. It has static lifetime because they bind a reference to it.
const TEventsBloco_D kSemEventos{};

} // namespace

// Adds a D110 to the most recent D100, so the D100 must be created first and its items added
// before the next one is started. The caller fills in the fields through the returned reference.
TRegistroD110 &TBloco_D::RegistroD110New()
{
    // UltimoPai gets the exception type and both record names for the case where no D100 exists
    // yet. The new record is created from the arena of the block, and callers should not delete
    // it.
    return UltimoPai<EZOVaSPEDFiscalException>(fAbertura->RegistroD100, "D110", "D100").RegistroD110.New(Arena());
}

// Entry point for the block. It needs fAbertura to be set, since the pointer is used without a
// test.
void TBloco_D::WriteRegistroD001()
{
    // The opening record comes before the test on IND_MOV because a block without data must still
    // be opened.
    EscreveAbertura("D001", *fAbertura);
    // The indicator alone decides whether the lists are walked. Records added while fIND_MOV is
    // not imComDados are not written from here.
    if (fAbertura->fIND_MOV != imComDados)
        return;
    // The top-level records go out in ascending order of their codes. Each of these calls finishes
    // the whole subtree of its records before the next begins, so reordering them changes the
    // sequence in the file.
    WriteRegistroD100(*fAbertura);
    WriteRegistroD300(*fAbertura);
    WriteRegistroD350(*fAbertura);
    WriteRegistroD400(*fAbertura);
    WriteRegistroD500(*fAbertura);
    WriteRegistroD600(*fAbertura);
    WriteRegistroD695(*fAbertura);
}

// Writes the transport documents with their subtrees. The events around the list run once per
// call, also when it is empty.
void TBloco_D::WriteRegistroD100(const TRegistroD001 &Pai)
{
    // Binds a reference to the assigned events or to the empty set, so the lines below need no
    // second test.
    const TEventsBloco_D &ev = fEventos ? *fEventos : kSemEventos;
    EscreveEvento(ev.OnBeforeWriteRegistroD100);
    // The callback gets one D100 at a time and passes it on as parent, so the writers reach only
    // the children of that document.
    EscreveLista(
        kLayoutD100, Pai.RegistroD100,
        [&](const TRegistroD100 &r) {
            // Children follow in ascending code order. D120, D161, D162 and D197 are missing from
            // this sequence because they belong one level lower and are written by D110, D160 and
            // D195.
            WriteRegistroD101(r);
            WriteRegistroD110(r);
            WriteRegistroD130(r);
            WriteRegistroD140(r);
            WriteRegistroD150(r);
            WriteRegistroD160(r);
            WriteRegistroD170(r);
            WriteRegistroD180(r);
            WriteRegistroD190(r);
            WriteRegistroD195(r);
        },
        ev.OnWriteRegistroD100);
    EscreveEvento(ev.OnAfterWriteRegistroD100);
}

// Runs once for each D100, so with three documents the before and after events fire three times,
// not once for the block.
void TBloco_D::WriteRegistroD110(const TRegistroD100 &Pai)
{
    const TEventsBloco_D &ev = fEventos ? *fEventos : kSemEventos;
    EscreveEvento(ev.OnBeforeWriteRegistroD110);
    // D120 is nested here, so the municipalities of an item follow that item and not the full list
    // of items.
    EscreveLista(
        kLayoutD110, Pai.RegistroD110, [&](const TRegistroD110 &r) { WriteRegistroD120(r); }, ev.OnWriteRegistroD110);
    EscreveEvento(ev.OnAfterWriteRegistroD110);
}

// A leaf with events: there is no child callback, so the third argument of EscreveLista is the
// per-record event itself. Like D110, it fires its before and after events once per parent.
void TBloco_D::WriteRegistroD510(const TRegistroD500 &Pai)
{
    const TEventsBloco_D &ev = fEventos ? *fEventos : kSemEventos;
    EscreveEvento(ev.OnBeforeWriteRegistroD510);
    EscreveLista(kLayoutD510, Pai.RegistroD510, ev.OnWriteRegistroD510);
    EscreveEvento(ev.OnAfterWriteRegistroD510);
}

// The profile check comes before the list so that no D600 line is written when the profile forbids
// it. Since it throws, D695 is not reached from WriteRegistroD001 either.
void TBloco_D::WriteRegistroD600(const TRegistroD001 &Pai)
{
    recusaPerfilA(*this, Pai.RegistroD600, "D600");
    // Items come before the totals by CST, CFOP and rate, both limited to the current D600.
    EscreveLista(kLayoutD600, Pai.RegistroD600, [&](const TRegistroD600 &r) {
        WriteRegistroD610(r);
        WriteRegistroD690(r);
    });
}

// Repeats the profile check for its own list, so the rule holds here without relying on the
// caller. An empty list passes.
void TBloco_D::WriteRegistroD610(const TRegistroD600 &Pai)
{
    recusaPerfilA(*this, Pai.RegistroD610, "D610");
    EscreveLista(kLayoutD610, Pai.RegistroD610);
}

// Same guard as D610, with its own record name in the message.
void TBloco_D::WriteRegistroD690(const TRegistroD600 &Pai)
{
    recusaPerfilA(*this, Pai.RegistroD690, "D690");
    EscreveLista(kLayoutD690, Pai.RegistroD690);
}

// Written first among the children of D100, ahead of its items.
void TBloco_D::WriteRegistroD101(const TRegistroD100 &Pai)
{
    EscreveLista(kLayoutD101, Pai.RegistroD101);
}

// The parent is a D110, so this is the third level below the opening record.
void TBloco_D::WriteRegistroD120(const TRegistroD110 &Pai)
{
    EscreveLista(kLayoutD120, Pai.RegistroD120);
}

void TBloco_D::WriteRegistroD130(const TRegistroD100 &Pai)
{
    EscreveLista(kLayoutD130, Pai.RegistroD130);
}

void TBloco_D::WriteRegistroD140(const TRegistroD100 &Pai)
{
    EscreveLista(kLayoutD140, Pai.RegistroD140);
}

void TBloco_D::WriteRegistroD150(const TRegistroD100 &Pai)
{
    EscreveLista(kLayoutD150, Pai.RegistroD150);
}

void TBloco_D::WriteRegistroD160(const TRegistroD100 &Pai)
{
    // Collection and delivery places come first, then the carried documents, both for the current
    // dispatch only.
    EscreveLista(kLayoutD160, Pai.RegistroD160, [&](const TRegistroD160 &r) {
        WriteRegistroD161(r);
        WriteRegistroD162(r);
    });
}

void TBloco_D::WriteRegistroD161(const TRegistroD160 &Pai)
{
    EscreveLista(kLayoutD161, Pai.RegistroD161);
}

void TBloco_D::WriteRegistroD162(const TRegistroD160 &Pai)
{
    EscreveLista(kLayoutD162, Pai.RegistroD162);
}

void TBloco_D::WriteRegistroD170(const TRegistroD100 &Pai)
{
    EscreveLista(kLayoutD170, Pai.RegistroD170);
}

void TBloco_D::WriteRegistroD180(const TRegistroD100 &Pai)
{
    EscreveLista(kLayoutD180, Pai.RegistroD180);
}

void TBloco_D::WriteRegistroD190(const TRegistroD100 &Pai)
{
    EscreveLista(kLayoutD190, Pai.RegistroD190);
}

void TBloco_D::WriteRegistroD195(const TRegistroD100 &Pai)
{
    // The nesting keeps each adjustment under its own observation. Writing the D197 lists after
    // all D195 lines would attach them to the last observation, because the file expresses
    // parentage by position alone.
    EscreveLista(kLayoutD195, Pai.RegistroD195, [&](const TRegistroD195 &r) { WriteRegistroD197(r); });
}

void TBloco_D::WriteRegistroD197(const TRegistroD195 &Pai)
{
    EscreveLista(kLayoutD197, Pai.RegistroD197);
}

void TBloco_D::WriteRegistroD300(const TRegistroD001 &Pai)
{
    // Cancelled numbers of the run are listed before its split by municipality.
    EscreveLista(kLayoutD300, Pai.RegistroD300, [&](const TRegistroD300 &r) {
        WriteRegistroD301(r);
        WriteRegistroD310(r);
    });
}

void TBloco_D::WriteRegistroD301(const TRegistroD300 &Pai)
{
    EscreveLista(kLayoutD301, Pai.RegistroD301);
}

void TBloco_D::WriteRegistroD310(const TRegistroD300 &Pai)
{
    EscreveLista(kLayoutD310, Pai.RegistroD310);
}

void TBloco_D::WriteRegistroD350(const TRegistroD001 &Pai)
{
    // The equipment line comes before its days, since D355 does not repeat which equipment it
    // belongs to.
    EscreveLista(kLayoutD350, Pai.RegistroD350, [&](const TRegistroD350 &r) { WriteRegistroD355(r); });
}

// The deepest branch of the block starts here: D350, D355, D365 and D370 are four levels, each
// written from the callback of the one above.
void TBloco_D::WriteRegistroD355(const TRegistroD350 &Pai)
{
    // D365 brings its D370 lines with it, so these appear before the D390 totals of the day.
    EscreveLista(kLayoutD355, Pai.RegistroD355, [&](const TRegistroD355 &r) {
        WriteRegistroD360(r);
        WriteRegistroD365(r);
        WriteRegistroD390(r);
    });
}

void TBloco_D::WriteRegistroD360(const TRegistroD355 &Pai)
{
    EscreveLista(kLayoutD360, Pai.RegistroD360);
}

void TBloco_D::WriteRegistroD365(const TRegistroD355 &Pai)
{
    // A D370 line does not name its totaliser. It can be traced only through the D365 line above
    // it, so the call has to stay inside this callback.
    EscreveLista(kLayoutD365, Pai.RegistroD365, [&](const TRegistroD365 &r) { WriteRegistroD370(r); });
}

void TBloco_D::WriteRegistroD370(const TRegistroD365 &Pai)
{
    EscreveLista(kLayoutD370, Pai.RegistroD370);
}

void TBloco_D::WriteRegistroD390(const TRegistroD355 &Pai)
{
    EscreveLista(kLayoutD390, Pai.RegistroD390);
}

void TBloco_D::WriteRegistroD400(const TRegistroD001 &Pai)
{
    // The runs of tickets, each with its cancelled numbers, come before the municipality totals of
    // the summary.
    EscreveLista(kLayoutD400, Pai.RegistroD400, [&](const TRegistroD400 &r) {
        WriteRegistroD410(r);
        WriteRegistroD420(r);
    });
}

void TBloco_D::WriteRegistroD410(const TRegistroD400 &Pai)
{
    // Cancelled numbers are tied to the run just written, in the way D301 is tied to D300.
    EscreveLista(kLayoutD410, Pai.RegistroD410, [&](const TRegistroD410 &r) { WriteRegistroD411(r); });
}

void TBloco_D::WriteRegistroD411(const TRegistroD410 &Pai)
{
    EscreveLista(kLayoutD411, Pai.RegistroD411);
}

void TBloco_D::WriteRegistroD420(const TRegistroD400 &Pai)
{
    EscreveLista(kLayoutD420, Pai.RegistroD420);
}

// Writes the communication documents. The events for this branch sit one level down, in
// WriteRegistroD510.
void TBloco_D::WriteRegistroD500(const TRegistroD001 &Pai)
{
    // Items, then service periods and terminals, then totals. The children are visited whatever
    // the status is, so a document without values should be given empty child lists by the caller.
    EscreveLista(kLayoutD500, Pai.RegistroD500, [&](const TRegistroD500 &r) {
        WriteRegistroD510(r);
        WriteRegistroD530(r);
        WriteRegistroD590(r);
    });
}

void TBloco_D::WriteRegistroD530(const TRegistroD500 &Pai)
{
    EscreveLista(kLayoutD530, Pai.RegistroD530);
}

void TBloco_D::WriteRegistroD590(const TRegistroD500 &Pai)
{
    EscreveLista(kLayoutD590, Pai.RegistroD590);
}

// Has no profile check, unlike D600, so the digital file records can be written under profile A as
// well.
void TBloco_D::WriteRegistroD695(const TRegistroD001 &Pai)
{
    EscreveLista(kLayoutD695, Pai.RegistroD695, [&](const TRegistroD695 &r) { WriteRegistroD696(r); });
}

// Totals by CST, CFOP and rate, each followed at once by its states, as D697 carries no key back
// to its D696.
void TBloco_D::WriteRegistroD696(const TRegistroD695 &Pai)
{
    EscreveLista(kLayoutD696, Pai.RegistroD696, [&](const TRegistroD696 &r) { WriteRegistroD697(r); });
}

void TBloco_D::WriteRegistroD697(const TRegistroD696 &Pai)
{
    EscreveLista(kLayoutD697, Pai.RegistroD697);
}

// Closes the block and must be called after WriteRegistroD001, because the count depends on what
// has been written by then.
void TBloco_D::WriteRegistroD990()
{
    EscreveEncerramento("D990");
    // The count is read after the closing call. Reading it earlier would give the figure as it
    // stood before D990 was handled.
    fEncerramento->fQTD_LIN_D = LinhasEscritas();
}

} // namespace efd_icms
