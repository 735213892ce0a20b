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
    TZOVaCstPis fCST_PIS = stpisValorAliquotaNormal;
    Currency fDET_BC_CRED, fDET_ALIQ;
    TDateTime fDT_OPER_AJ;
    std::string fDESC_AJ, fCOD_CTA, fINFO_COMPL;
};
using TRegistroM115List = TRegistroList<TRegistroM115>;
using TRegistroM225 = TRegistroM115;
using TRegistroM225List = TRegistroList<TRegistroM225>;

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
    TZOVaIndAJ fIND_AJ = indAjReducao;
    Currency fVL_AJ;
    TZOVaCodAj fCOD_AJ = codAjAcaoJudicial;
    std::string fNUM_DOC, fDESCR_AJ;
    TDateTime fDT_REF;
};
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
struct TRegistroM620 : TRegistroAjusteM
{
    TRegistroM625List RegistroM625;
};
using TRegistroM620List = TRegistroList<TRegistroM620>;

struct TRegistroM105
{
    TZOVaNatBcCred fNAT_BC_CRED = bccVazio;
    TZOVaCstPis fCST_PIS = stpisValorAliquotaNormal;
    TVariantSPED fVL_BC_PIS_TOT, fVL_BC_PIS_CUM, fVL_BC_PIS_NC, fVL_BC_PIS, fQUANT_BC_PIS_TOT, fQUANT_BC_PIS;
    std::string fDESC_CRED;
};
using TRegistroM105List = TRegistroList<TRegistroM105>;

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
    Currency fVL_CRED, fVL_AJUS_ACRES, fVL_AJUS_REDUC, fVL_CRED_DIFER, fVL_CRED_DISP;
    TZOVaIndDescCred fIND_DESC_CRED = idcTotal;
    TVariantSPED fVL_CRED_DESC;
    Currency fSLD_CRED;
    TRegistroM505List RegistroM505;
    TRegistroM510List RegistroM510;
};
using TRegistroM500List = TRegistroList<TRegistroM500>;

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
    TZOVaNatCredDesc fNAT_CRED_DESC = ncdAliqBasica;
    Currency fVL_CRED_DESC_DIFER, fVL_CONT_DIFER_ANT;
    std::string fPER_APUR;
    TDateTime fDT_RECEB;
};
using TRegistroM300List = TRegistroList<TRegistroM300>;
using TRegistroM700 = TRegistroM300;
using TRegistroM700List = TRegistroList<TRegistroM700>;

// PIS on the payroll; written only when there is a payroll.
struct TRegistroM350
{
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
    Currency fVL_REC_BRT, fVL_BC_CONT, fVL_AJUS_ACRES_BC_PIS, fVL_AJUS_REDUC_BC_PIS, fVL_BC_CONT_AJUS;
    TVariantSPED fALIQ_PIS, fQUANT_BC_PIS, fALIQ_PIS_QUANT;
    Currency fVL_CONT_APUR, fVL_AJUS_ACRES, fVL_AJUS_REDUC;
    TVariantSPED fVL_CONT_DIFER, fVL_CONT_DIFER_ANT;
    Currency fVL_CONT_PER;
    TRegistroM211 RegistroM211;
    TRegistroM215List RegistroM215;
    TRegistroM220List RegistroM220;
    TRegistroM230List RegistroM230;
};
using TRegistroM210List = TRegistroList<TRegistroM210>;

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
    std::string fNAT_REC;
    Currency fVL_REC;
    std::string fCOD_CTA, fDESC_COMPL;
};
using TRegistroM810 = TRegistroM410;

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

    TRegistroM410 *LocalizaRegistroM410(std::string_view ANAT_REC, std::string_view ACOD_CTA,
                                        std::string_view ADESC_COMPL) const
    {
        return RegistroM410.LocalizaRegistro(ANAT_REC, ACOD_CTA, ADESC_COMPL);
    }
};
using TRegistroM400List = TRegistroList<TRegistroM400>;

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

class TBloco_M : public TZOVaEPCBloco
{
public:
    TBloco_M() : TZOVaEPCBloco("M") { CriaRegistros(); }

    TOpenBlocos &Abertura() override { return *fRegistroM001; }
    TRegistroM001 &RegistroM001() const { return *fRegistroM001; }

    TRegistroM001 &RegistroM001New() { return *fRegistroM001; }
    TRegistroM100 &RegistroM100New() { return fRegistroM001->RegistroM100.New(Arena()); }
    TRegistroM105 &RegistroM105New() { return fRegistroM001->RegistroM100.Ultimo().RegistroM105.New(Arena()); }
    TRegistroM110 &RegistroM110New() { return fRegistroM001->RegistroM100.Ultimo().RegistroM110.New(Arena()); }
    TRegistroM115 &RegistroM115New() { return UltimoM110().RegistroM115.New(Arena()); }
    TRegistroM200 &RegistroM200New() { return fRegistroM001->RegistroM200; }
    TRegistroM211 &RegistroM211New() { return UltimoM210().RegistroM211; }
    TRegistroM215 &RegistroM215New() { return UltimoM210().RegistroM215.New(Arena()); }
    TRegistroM220 &RegistroM220New() { return UltimoM210().RegistroM220.New(Arena()); }
    TRegistroM225 &RegistroM225New() { return UltimoM210().RegistroM220.Ultimo().RegistroM225.New(Arena()); }
    TRegistroM230 &RegistroM230New() { return UltimoM210().RegistroM230.New(Arena()); }
    TRegistroM300 &RegistroM300New() { return fRegistroM001->RegistroM300.New(Arena()); }
    TRegistroM350 &RegistroM350New() { return fRegistroM001->RegistroM350; }
    TRegistroM500 &RegistroM500New() { return fRegistroM001->RegistroM500.New(Arena()); }
    TRegistroM505 &RegistroM505New() { return fRegistroM001->RegistroM500.Ultimo().RegistroM505.New(Arena()); }
    TRegistroM510 &RegistroM510New() { return fRegistroM001->RegistroM500.Ultimo().RegistroM510.New(Arena()); }
    TRegistroM515 &RegistroM515New()
    {
        return fRegistroM001->RegistroM500.Ultimo().RegistroM510.Ultimo().RegistroM515.New(Arena());
    }
    TRegistroM611 &RegistroM611New() { return UltimoM610().RegistroM611; }
    TRegistroM615 &RegistroM615New() { return UltimoM610().RegistroM615.New(Arena()); }
    TRegistroM620 &RegistroM620New() { return UltimoM610().RegistroM620.New(Arena()); }
    TRegistroM625 &RegistroM625New() { return UltimoM610().RegistroM620.Ultimo().RegistroM625.New(Arena()); }
    TRegistroM630 &RegistroM630New() { return UltimoM610().RegistroM630.New(Arena()); }
    TRegistroM700 &RegistroM700New() { return fRegistroM001->RegistroM700.New(Arena()); }
    TRegistroM205 &RegistroM205New() { return fRegistroM001->RegistroM200.RegistroM205.New(Arena()); }
    TRegistroM210 &RegistroM210New() { return fRegistroM001->RegistroM200.RegistroM210.New(Arena()); }
    TRegistroM400 &RegistroM400New() { return fRegistroM001->RegistroM400.New(Arena()); }
    TRegistroM410 &RegistroM410New() { return fRegistroM001->RegistroM400.Ultimo().RegistroM410.New(Arena()); }
    TRegistroM600 &RegistroM600New() { return fRegistroM001->RegistroM600; }
    TRegistroM605 &RegistroM605New() { return fRegistroM001->RegistroM600.RegistroM605.New(Arena()); }
    TRegistroM610 &RegistroM610New() { return fRegistroM001->RegistroM600.RegistroM610.New(Arena()); }
    TRegistroM800 &RegistroM800New() { return fRegistroM001->RegistroM800.New(Arena()); }
    TRegistroM810 &RegistroM810New() { return fRegistroM001->RegistroM800.Ultimo().RegistroM810.New(Arena()); }

    void WriteRegistroM001() { WriteAbertura(); }
    void WriteRegistroM990() { WriteEncerramento(); }
    // QTD_LIN_M of M990: the lines of the block written so far.
    int QTD_LIN_M() const { return QTD_LIN(); }
    // The closing register as it stands: its count is the lines of the block written so far.
    TRegistroM990 RegistroM990() const { return {QTD_LIN()}; }

    // The lines written of each register.
    int RegistroM100Count() const { return RegistroCount("M100"); }
    int RegistroM105Count() const { return RegistroCount("M105"); }
    int RegistroM110Count() const { return RegistroCount("M110"); }
    int RegistroM115Count() const { return RegistroCount("M115"); }
    int RegistroM200Count() const { return RegistroCount("M200"); }
    int RegistroM205Count() const { return RegistroCount("M205"); }
    int RegistroM210Count() const { return RegistroCount("M210"); }
    int RegistroM211Count() const { return RegistroCount("M211"); }
    int RegistroM215Count() const { return RegistroCount("M215"); }
    int RegistroM220Count() const { return RegistroCount("M220"); }
    int RegistroM225Count() const { return RegistroCount("M225"); }
    int RegistroM230Count() const { return RegistroCount("M230"); }
    int RegistroM300Count() const { return RegistroCount("M300"); }
    int RegistroM350Count() const { return RegistroCount("M350"); }
    int RegistroM400Count() const { return RegistroCount("M400"); }
    int RegistroM410Count() const { return RegistroCount("M410"); }
    int RegistroM500Count() const { return RegistroCount("M500"); }
    int RegistroM505Count() const { return RegistroCount("M505"); }
    int RegistroM510Count() const { return RegistroCount("M510"); }
    int RegistroM515Count() const { return RegistroCount("M515"); }
    int RegistroM600Count() const { return RegistroCount("M600"); }
    int RegistroM605Count() const { return RegistroCount("M605"); }
    int RegistroM610Count() const { return RegistroCount("M610"); }
    int RegistroM611Count() const { return RegistroCount("M611"); }
    int RegistroM615Count() const { return RegistroCount("M615"); }
    int RegistroM620Count() const { return RegistroCount("M620"); }
    int RegistroM625Count() const { return RegistroCount("M625"); }
    int RegistroM630Count() const { return RegistroCount("M630"); }
    int RegistroM700Count() const { return RegistroCount("M700"); }
    int RegistroM800Count() const { return RegistroCount("M800"); }
    int RegistroM810Count() const { return RegistroCount("M810"); }

protected:
    void WriteRegistros() override;

private:
    void CriaRegistros() override { fRegistroM001 = std::make_unique<TRegistroM001>(); }
    TRegistroM110 &UltimoM110() const { return fRegistroM001->RegistroM100.Ultimo().RegistroM110.Ultimo(); }
    TRegistroM210 &UltimoM210() const { return fRegistroM001->RegistroM200.RegistroM210.Ultimo(); }
    TRegistroM610 &UltimoM610() const { return fRegistroM001->RegistroM600.RegistroM610.Ultimo(); }
    bool Cooperativa() const;

    std::unique_ptr<TRegistroM001> fRegistroM001;
};

} // namespace ZOVaEPC
