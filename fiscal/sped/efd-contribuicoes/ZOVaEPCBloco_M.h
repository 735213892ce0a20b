// ZOVaEPCBloco_M.h - EFD-Contribuições block M: assessment of PIS/PASEP (M100 to M410) and of COFINS, its
// twin (M500 to M810): credits, contributions due, deferrals, payroll PIS and the revenues without contribution.
#pragma once

#include "fiscal/sped/efd-contribuicoes/ZOVaEPCBloco.h"

namespace ZOVaEPC
{

// Credit adjustment details (M115) and contribution adjustment details (M225) share one shape.
struct TRegistroM115
{
    Currency fDET_VALOR_AJ;
    // A record whose situation is never set still goes out with this one's code, not with an empty
    // field.
    TZOVaCstPis fCST_PIS = stpisValorAliquotaNormal;
    Currency fDET_BC_CRED, fDET_ALIQ;
    TDateTime fDT_OPER_AJ;
    std::string fDESC_AJ, fCOD_CTA, fINFO_COMPL;
};
using TRegistroM115List = TRegistroList<TRegistroM115>;
using TRegistroM225 = TRegistroM115;
using TRegistroM225List = TRegistroList<TRegistroM225>;

// Differs from TRegistroM115 only in the type of the CST. The other field names have to stay equal
// in both, because one layout template reads either struct by those names.
struct TRegistroM515
{
    Currency fDET_VALOR_AJ;
    TZOVaCstCofins fCST_COFINS = stcofinsValorAliquotaNormal;
    Currency fDET_BC_CRED, fDET_ALIQ;
    TDateTime fDT_OPER_AJ;
    std::string fDESC_AJ, fCOD_CTA, fINFO_COMPL;
};
using TRegistroM515List = TRegistroList<TRegistroM515>;
using TRegistroM625 = TRegistroM515;
using TRegistroM625List = TRegistroList<TRegistroM625>;

// The fields of every adjustment register (M110, M220, M510, M620).
struct TRegistroAjusteM
{
    // An adjustment counts as a reduction until the caller sets the direction.
    TZOVaIndAJ fIND_AJ = indAjReducao;
    Currency fVL_AJ;
    // Written as the enumerator's number plus one, in two digits: 0 gives 01. Reordering the
    // enumeration would therefore change the codes in the file.
    TZOVaCodAj fCOD_AJ = codAjAcaoJudicial;
    std::string fNUM_DOC, fDESCR_AJ;
    TDateTime fDT_REF;
};
// Adds only the detail list to the shared fields. The writer uses the base part for the line and
// the derived part to reach the details.
struct TRegistroM110 : TRegistroAjusteM
{
    TRegistroM115List RegistroM115;
};
using TRegistroM110List = TRegistroList<TRegistroM110>;
struct TRegistroM220 : TRegistroAjusteM
{
    TRegistroM225List RegistroM225;
};
using TRegistroM220List = TRegistroList<TRegistroM220>;
struct TRegistroM510 : TRegistroAjusteM
{
    TRegistroM515List RegistroM515;
};
using TRegistroM510List = TRegistroList<TRegistroM510>;
// Its details carry the COFINS situation, unlike those of M220, which carry the PIS one.
struct TRegistroM620 : TRegistroAjusteM
{
    TRegistroM625List RegistroM625;
};
using TRegistroM620List = TRegistroList<TRegistroM620>;

struct TRegistroM105
{
    TZOVaNatBcCred fNAT_BC_CRED = bccVazio;
    TZOVaCstPis fCST_PIS = stpisValorAliquotaNormal;
    // These are TVariantSPED and are written through fNumeroNulo or fVariante, while Currency
    // amounts go through fValor.
    TVariantSPED fVL_BC_PIS_TOT, fVL_BC_PIS_CUM, fVL_BC_PIS_NC, fVL_BC_PIS, fQUANT_BC_PIS_TOT, fQUANT_BC_PIS;
    std::string fDESC_CRED;
};
using TRegistroM105List = TRegistroList<TRegistroM105>;

// COFINS twin of TRegistroM105. The base and quantity fields have names of their own, so the
// shared layout receives them as member pointers.
struct TRegistroM505
{
    TZOVaNatBcCred fNAT_BC_CRED = bccVazio;
    TZOVaCstCofins fCST_COFINS = stcofinsValorAliquotaNormal;
    TVariantSPED fVL_BC_COFINS_TOT, fVL_BC_COFINS_CUM, fVL_BC_COFINS_NC, fVL_BC_COFINS, fQUANT_BC_COFINS_TOT,
        fQUANT_BC_COFINS;
    std::string fDESC_CRED;
};
using TRegistroM505List = TRegistroList<TRegistroM505>;

struct TRegistroM100
{
    std::string fCOD_CRED;
    TZOVaIndCredOri fIND_CRED_ORI = icoOperProprias;
    TVariantSPED fVL_BC_PIS, fALIQ_PIS, fQUANT_BC_PIS, fALIQ_PIS_QUANT;
    // The writer puts these amounts out as stored and derives none from the others, so the caller
    // has to keep credit, adjustments, available credit and balance consistent.
    Currency fVL_CRED, fVL_AJUS_ACRES, fVL_AJUS_REDUC, fVL_CRED_DIF, fVL_CRED_DISP;
    TZOVaIndDescCred fIND_DESC_CRED = idcTotal;
    TVariantSPED fVL_CRED_DESC;
    Currency fSLD_CRED;
    TRegistroM105List RegistroM105;
    TRegistroM110List RegistroM110;
};
using TRegistroM100List = TRegistroList<TRegistroM100>;

struct TRegistroM500
{
    std::string fCOD_CRED;
    TZOVaIndCredOri fIND_CRED_ORI = icoOperProprias;
    TVariantSPED fVL_BC_COFINS, fALIQ_COFINS, fQUANT_BC_COFINS, fALIQ_COFINS_QUANT;
    // The deferred credit is fVL_CRED_DIFER here but fVL_CRED_DIF in M100, which is why the common
    // layout takes it as a member pointer.
    Currency fVL_CRED, fVL_AJUS_ACRES, fVL_AJUS_REDUC, fVL_CRED_DIFER, fVL_CRED_DISP;
    TZOVaIndDescCred fIND_DESC_CRED = idcTotal;
    TVariantSPED fVL_CRED_DESC;
    Currency fSLD_CRED;
    TRegistroM505List RegistroM505;
    TRegistroM510List RegistroM510;
};
using TRegistroM500List = TRegistroList<TRegistroM500>;

// Held by value in M210 and M610, and written only when the declarant is a cooperative; otherwise
// whatever is stored here stays out of the file.
struct TRegistroM211
{
    TZOVaIndTipCoop fIND_TIP_COOP = itcProdAgropecuaria;
    Currency fVL_BC_CONT_ANT_EXC_COOP, fVL_EXC_COOP_GER, fVL_EXC_ESP_COOP, fVL_BC_CONT;
};
using TRegistroM611 = TRegistroM211;

struct TRegistroM215
{
    TZOVaIndAJ fIND_AJ_BC = indAjReducao;
    Currency fVL_AJ_BC;
    // Converted by TabCodAjBaseCalcToStr, not by the number plus one used for fCOD_AJ, so the two
    // codes are not interchangeable.
    TZOVaTabCodAjBaseCalcContrib fCOD_AJ_BC = tcaVendasCanceladas;
    std::string fNUM_DOC, fDESCR_AJ_BC;
    TDateTime fDT_REF;
    std::string fCOD_CTA, fCNPJ, fINFO_COMPL;
};
using TRegistroM215List = TRegistroList<TRegistroM215>;
using TRegistroM615 = TRegistroM215;
using TRegistroM615List = TRegistroList<TRegistroM615>;

struct TRegistroM230
{
    std::string fCNPJ;
    Currency fVL_VEND, fVL_NAO_RECEB, fVL_CONT_DIF, fVL_CRED_DIF;
    std::string fCOD_CRED;
};
using TRegistroM230List = TRegistroList<TRegistroM230>;
using TRegistroM630 = TRegistroM230;
using TRegistroM630List = TRegistroList<TRegistroM630>;

struct TRegistroM300
{
    TZOVaCodCont fCOD_CONT = ccNaoAcumAliqBasica;
    Currency fVL_CONT_APUR_DIFER;
    // Written as the enumerator's number plus one, in two digits, so the order of the enumeration
    // is part of the file format.
    TZOVaNatCredDesc fNAT_CRED_DESC = ncdAliqBasica;
    Currency fVL_CRED_DESC_DIFER, fVL_CONT_DIFER_ANT;
    // Plain text that goes out as given; the caller supplies it already in the form the file
    // needs.
    std::string fPER_APUR;
    TDateTime fDT_RECEB;
};
using TRegistroM300List = TRegistroList<TRegistroM300>;
using TRegistroM700 = TRegistroM300;
using TRegistroM700List = TRegistroList<TRegistroM700>;

// PIS on the payroll; written only when there is a payroll.
struct TRegistroM350
{
    // fVL_TOT_FOL decides whether M350 is written at all: at zero or below, the other four amounts
    // are dropped with it.
    Currency fVL_TOT_FOL, fVL_EXC_BC, fVL_TOT_BC, fALIQ_PIS_FOL, fVL_TOT_CONT_FOL;
};

struct TRegistroM205
{
    std::string fNUM_CAMPO, fCOD_REC;
    Currency fVL_DEBITO;
};
using TRegistroM205List = TRegistroList<TRegistroM205>;
using TRegistroM605 = TRegistroM205;
using TRegistroM605List = TRegistroList<TRegistroM605>;

struct TRegistroM210
{
    TZOVaCodCont fCOD_CONT = ccNaoAcumAliqBasica;
    // The two base adjustments and fVL_BC_CONT_AJUS are written only from layout 3.1.0 on. Under
    // an earlier layout, values set here do not reach the file.
    Currency fVL_REC_BRT, fVL_BC_CONT, fVL_AJUS_ACRES_BC_PIS, fVL_AJUS_REDUC_BC_PIS, fVL_BC_CONT_AJUS;
    TVariantSPED fALIQ_PIS, fQUANT_BC_PIS, fALIQ_PIS_QUANT;
    Currency fVL_CONT_APUR, fVL_AJUS_ACRES, fVL_AJUS_REDUC;
    TVariantSPED fVL_CONT_DIFER, fVL_CONT_DIFER_ANT;
    Currency fVL_CONT_PER;
    // A single record, not a list, so it exists for each M210 even when it is not written.
    TRegistroM211 RegistroM211;
    TRegistroM215List RegistroM215;
    TRegistroM220List RegistroM220;
    TRegistroM230List RegistroM230;
};
using TRegistroM210List = TRegistroList<TRegistroM210>;

// COFINS twin of TRegistroM210. Fields named alike in both are read by name in the shared layout,
// so renaming one here means renaming it there as well.
struct TRegistroM610
{
    TZOVaCodCont fCOD_CONT = ccNaoAcumAliqBasica;
    Currency fVL_REC_BRT, fVL_BC_CONT, fVL_AJUS_ACRES_BC_COFINS, fVL_AJUS_REDUC_BC_COFINS, fVL_BC_CONT_AJUS;
    TVariantSPED fALIQ_COFINS, fQUANT_BC_COFINS, fALIQ_COFINS_QUANT;
    Currency fVL_CONT_APUR, fVL_AJUS_ACRES, fVL_AJUS_REDUC;
    TVariantSPED fVL_CONT_DIFER, fVL_CONT_DIFER_ANT;
    Currency fVL_CONT_PER;
    TRegistroM611 RegistroM611;
    TRegistroM615List RegistroM615;
    TRegistroM620List RegistroM620;
    TRegistroM630List RegistroM630;
};
using TRegistroM610List = TRegistroList<TRegistroM610>;

// M200 and M600 carry the same twelve amounts.
struct TRegistroM200Valores
{
    Currency fVL_TOT_CONT_NC_PER, fVL_TOT_CRED_DESC, fVL_TOT_CRED_DESC_ANT, fVL_TOT_CONT_NC_DEV, fVL_RET_NC,
        fVL_OUT_DED_NC, fVL_CONT_NC_REC, fVL_TOT_CONT_CUM_PER, fVL_RET_CUM, fVL_OUT_DED_CUM, fVL_CONT_CUM_REC,
        fVL_TOT_CONT_REC;
};

// Inherits the amounts so that the writer can pass M200 and M600 to one layout type, and adds the
// two child lists.
struct TRegistroM200 : TRegistroM200Valores
{
    TRegistroM205List RegistroM205;
    TRegistroM210List RegistroM210;
};

struct TRegistroM600 : TRegistroM200Valores
{
    TRegistroM605List RegistroM605;
    TRegistroM610List RegistroM610;
};

// Revenue detail by nature (tables 4.3.10 to 4.3.16 of the Guia Prático); the same for PIS and COFINS.
struct TRegistroM410
{
    // The nature, the account and the description together form the look-up key; the amount takes
    // no part in it.
    std::string fNAT_REC;
    Currency fVL_REC;
    std::string fCOD_CTA, fDESC_COMPL;
};
using TRegistroM810 = TRegistroM410;

// A class of its own instead of a plain alias, because it adds the look-up. It also serves as the
// M810 list.
class TRegistroM410List : public TRegistroList<TRegistroM410>
{
public:
    // The first detail with the same nature, account and description, or nullptr.
    TRegistroM410 *LocalizaRegistro(std::string_view ANAT_REC, std::string_view ACOD_CTA,
                                    std::string_view ADESC_COMPL) const;
};

using TRegistroM810List = TRegistroM410List;

struct TRegistroM400
{
    TZOVaCstPis fCST_PIS = stpisValorAliquotaNormal;
    Currency fVL_TOT_REC;
    std::string fCOD_CTA, fDESC_COMPL;
    TRegistroM410List RegistroM410;

    // Searches only the details under this M400; the same key under another M400 is not found.
    TRegistroM410 *LocalizaRegistroM410(std::string_view ANAT_REC, std::string_view ACOD_CTA,
                                        std::string_view ADESC_COMPL) const
    {
        return RegistroM410.LocalizaRegistro(ANAT_REC, ACOD_CTA, ADESC_COMPL);
    }
};
using TRegistroM400List = TRegistroList<TRegistroM400>;

// COFINS twin of TRegistroM400; its details share the M410 type, since only the situation differs
// between the two taxes.
struct TRegistroM800
{
    TZOVaCstCofins fCST_COFINS = stcofinsValorAliquotaNormal;
    Currency fVL_TOT_REC;
    std::string fCOD_CTA, fDESC_COMPL;
    TRegistroM810List RegistroM810;

    TRegistroM810 *LocalizaRegistroM810(std::string_view ANAT_REC, std::string_view ACOD_CTA,
                                        std::string_view ADESC_COMPL) const
    {
        return RegistroM810.LocalizaRegistro(ANAT_REC, ACOD_CTA, ADESC_COMPL);
    }
};
using TRegistroM800List = TRegistroList<TRegistroM800>;

// Root of the block's tree. M200, M350 and M600 are single members that exist from the start and
// need no creation, while the lists may be empty. The members stand in the order in which the
// writer visits them, PIS first and then COFINS.
struct TRegistroM001 : TOpenBlocos
{
    TRegistroM100List RegistroM100;
    TRegistroM200 RegistroM200;
    TRegistroM300List RegistroM300;
    TRegistroM350 RegistroM350;
    TRegistroM400List RegistroM400;
    TRegistroM500List RegistroM500;
    TRegistroM600 RegistroM600;
    TRegistroM700List RegistroM700;
    TRegistroM800List RegistroM800;

    // The first M400 (M800) with the same situation, account and description, or nullptr.
    TRegistroM400 *LocalizaRegistroM400(TZOVaCstPis ACST_PIS, std::string_view ACOD_CTA,
                                        std::string_view ADESC_COMPL) const;
    TRegistroM800 *LocalizaRegistroM800(TZOVaCstCofins ACST_COFINS, std::string_view ACOD_CTA,
                                        std::string_view ADESC_COMPL) const;
};

struct TRegistroM990
{
    int fQTD_LIN_M = 0;
};

} // namespace ZOVaEPC
