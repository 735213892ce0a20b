// ZOVaEPCBloco_M.h - EFD-Contribuições block M: assessment of PIS/PASEP (M100 to M410) and of COFINS, its
// twin (M500 to M810): credits, contributions due, deferrals, payroll PIS and the revenues without contribution.
#pragma once

#include "fiscal/sped/efd-contribuicoes/ZOVaEPCBloco.h"

namespace ZOVaEPC
{

// Credit adjustment details (M115) and contribution adjustment details (M225) share one shape.
struct TRegistroM115
{
    Currency FDET_VALOR_AJ;
    TZOVaCstPis FCST_PIS = stpisValorAliquotaNormal;
    Currency FDET_BC_CRED, FDET_ALIQ;
    TDateTime FDT_OPER_AJ;
    std::string FDESC_AJ, FCOD_CTA, FINFO_COMPL;
};
using TRegistroM225 = TRegistroM115;

struct TRegistroM515
{
    Currency FDET_VALOR_AJ;
    TZOVaCstCofins FCST_COFINS = stcofinsValorAliquotaNormal;
    Currency FDET_BC_CRED, FDET_ALIQ;
    TDateTime FDT_OPER_AJ;
    std::string FDESC_AJ, FCOD_CTA, FINFO_COMPL;
};
using TRegistroM625 = TRegistroM515;

// The fields of every adjustment register (M110, M220, M510, M620).
struct TRegistroAjusteM
{
    TZOVaIndAJ FIND_AJ = indAjReducao;
    Currency FVL_AJ;
    TZOVaCodAj FCOD_AJ = codAjAcaoJudicial;
    std::string FNUM_DOC, FDESCR_AJ;
    TDateTime FDT_REF;
};
struct TRegistroM110 : TRegistroAjusteM
{
    TRegistroList<TRegistroM115> RegistroM115;
};
struct TRegistroM220 : TRegistroAjusteM
{
    TRegistroList<TRegistroM225> RegistroM225;
};
struct TRegistroM510 : TRegistroAjusteM
{
    TRegistroList<TRegistroM515> RegistroM515;
};
struct TRegistroM620 : TRegistroAjusteM
{
    TRegistroList<TRegistroM625> RegistroM625;
};

struct TRegistroM105
{
    TZOVaNatBcCred FNAT_BC_CRED = bccVazio;
    TZOVaCstPis FCST_PIS = stpisValorAliquotaNormal;
    TVariantSPED FVL_BC_PIS_TOT, FVL_BC_PIS_CUM, FVL_BC_PIS_NC, FVL_BC_PIS, FQUANT_BC_PIS_TOT, FQUANT_BC_PIS;
    std::string FDESC_CRED;
};

struct TRegistroM505
{
    TZOVaNatBcCred FNAT_BC_CRED = bccVazio;
    TZOVaCstCofins FCST_COFINS = stcofinsValorAliquotaNormal;
    TVariantSPED FVL_BC_COFINS_TOT, FVL_BC_COFINS_CUM, FVL_BC_COFINS_NC, FVL_BC_COFINS, FQUANT_BC_COFINS_TOT,
        FQUANT_BC_COFINS;
    std::string FDESC_CRED;
};

struct TRegistroM100
{
    std::string FCOD_CRED;
    TZOVaIndCredOri FIND_CRED_ORI = icoOperProprias;
    TVariantSPED FVL_BC_PIS, FALIQ_PIS, FQUANT_BC_PIS, FALIQ_PIS_QUANT;
    Currency FVL_CRED, FVL_AJUS_ACRES, FVL_AJUS_REDUC, FVL_CRED_DIF, FVL_CRED_DISP;
    TZOVaIndDescCred FIND_DESC_CRED = idcTotal;
    TVariantSPED FVL_CRED_DESC;
    Currency FSLD_CRED;
    TRegistroList<TRegistroM105> RegistroM105;
    TRegistroList<TRegistroM110> RegistroM110;
};

struct TRegistroM500
{
    std::string FCOD_CRED;
    TZOVaIndCredOri FIND_CRED_ORI = icoOperProprias;
    TVariantSPED FVL_BC_COFINS, FALIQ_COFINS, FQUANT_BC_COFINS, FALIQ_COFINS_QUANT;
    Currency FVL_CRED, FVL_AJUS_ACRES, FVL_AJUS_REDUC, FVL_CRED_DIFER, FVL_CRED_DISP;
    TZOVaIndDescCred FIND_DESC_CRED = idcTotal;
    TVariantSPED FVL_CRED_DESC;
    Currency FSLD_CRED;
    TRegistroList<TRegistroM505> RegistroM505;
    TRegistroList<TRegistroM510> RegistroM510;
};

struct TRegistroM211
{
    TZOVaIndTipCoop FIND_TIP_COOP = itcProdAgropecuaria;
    Currency FVL_BC_CONT_ANT_EXC_COOP, FVL_EXC_COOP_GER, FVL_EXC_ESP_COOP, FVL_BC_CONT;
};
using TRegistroM611 = TRegistroM211;

struct TRegistroM215
{
    TZOVaIndAJ FIND_AJ_BC = indAjReducao;
    Currency FVL_AJ_BC;
    TZOVaTabCodAjBaseCalcContrib FCOD_AJ_BC = tcaVendasCanceladas;
    std::string FNUM_DOC, FDESCR_AJ_BC;
    TDateTime FDT_REF;
    std::string FCOD_CTA, FCNPJ, FINFO_COMPL;
};
using TRegistroM615 = TRegistroM215;

struct TRegistroM230
{
    std::string FCNPJ;
    Currency FVL_VEND, FVL_NAO_RECEB, FVL_CONT_DIF, FVL_CRED_DIF;
    std::string FCOD_CRED;
};
using TRegistroM630 = TRegistroM230;

struct TRegistroM300
{
    TZOVaCodCont FCOD_CONT = ccNaoAcumAliqBasica;
    Currency FVL_CONT_APUR_DIFER;
    TZOVaNatCredDesc FNAT_CRED_DESC = ncdAliqBasica;
    Currency FVL_CRED_DESC_DIFER, FVL_CONT_DIFER_ANT;
    std::string FPER_APUR;
    TDateTime FDT_RECEB;
};
using TRegistroM700 = TRegistroM300;

// PIS on the payroll; written only when there is a payroll.
struct TRegistroM350
{
    Currency FVL_TOT_FOL, FVL_EXC_BC, FVL_TOT_BC, FALIQ_PIS_FOL, FVL_TOT_CONT_FOL;
};

struct TRegistroM205
{
    std::string FNUM_CAMPO, FCOD_REC;
    Currency FVL_DEBITO;
};
using TRegistroM605 = TRegistroM205;

struct TRegistroM210
{
    TZOVaCodCont FCOD_CONT = ccNaoAcumAliqBasica;
    Currency FVL_REC_BRT, FVL_BC_CONT, FVL_AJUS_ACRES_BC_PIS, FVL_AJUS_REDUC_BC_PIS, FVL_BC_CONT_AJUS;
    TVariantSPED FALIQ_PIS, FQUANT_BC_PIS, FALIQ_PIS_QUANT;
    Currency FVL_CONT_APUR, FVL_AJUS_ACRES, FVL_AJUS_REDUC;
    TVariantSPED FVL_CONT_DIFER, FVL_CONT_DIFER_ANT;
    Currency FVL_CONT_PER;
    TRegistroM211 RegistroM211;
    TRegistroList<TRegistroM215> RegistroM215;
    TRegistroList<TRegistroM220> RegistroM220;
    TRegistroList<TRegistroM230> RegistroM230;
};

struct TRegistroM610
{
    TZOVaCodCont FCOD_CONT = ccNaoAcumAliqBasica;
    Currency FVL_REC_BRT, FVL_BC_CONT, FVL_AJUS_ACRES_BC_COFINS, FVL_AJUS_REDUC_BC_COFINS, FVL_BC_CONT_AJUS;
    TVariantSPED FALIQ_COFINS, FQUANT_BC_COFINS, FALIQ_COFINS_QUANT;
    Currency FVL_CONT_APUR, FVL_AJUS_ACRES, FVL_AJUS_REDUC;
    TVariantSPED FVL_CONT_DIFER, FVL_CONT_DIFER_ANT;
    Currency FVL_CONT_PER;
    TRegistroM611 RegistroM611;
    TRegistroList<TRegistroM615> RegistroM615;
    TRegistroList<TRegistroM620> RegistroM620;
    TRegistroList<TRegistroM630> RegistroM630;
};

// M200 and M600 carry the same twelve amounts.
struct TRegistroM200Valores
{
    Currency FVL_TOT_CONT_NC_PER, FVL_TOT_CRED_DESC, FVL_TOT_CRED_DESC_ANT, FVL_TOT_CONT_NC_DEV, FVL_RET_NC,
        FVL_OUT_DED_NC, FVL_CONT_NC_REC, FVL_TOT_CONT_CUM_PER, FVL_RET_CUM, FVL_OUT_DED_CUM, FVL_CONT_CUM_REC,
        FVL_TOT_CONT_REC;
};

struct TRegistroM200 : TRegistroM200Valores
{
    TRegistroList<TRegistroM205> RegistroM205;
    TRegistroList<TRegistroM210> RegistroM210;
};

struct TRegistroM600 : TRegistroM200Valores
{
    TRegistroList<TRegistroM605> RegistroM605;
    TRegistroList<TRegistroM610> RegistroM610;
};

// Revenue detail by nature (tables 4.3.10 to 4.3.16 of the Guia Prático); the same for PIS and COFINS.
struct TRegistroM410
{
    std::string FNAT_REC;
    Currency FVL_REC;
    std::string FCOD_CTA, FDESC_COMPL;
};
using TRegistroM810 = TRegistroM410;

class TRegistroM410List : public TRegistroList<TRegistroM410>
{
public:
    // The first detail with the same nature, account and description, or nullptr.
    TRegistroM410 *LocalizaRegistro(std::string_view ANAT_REC, std::string_view ACOD_CTA,
                                    std::string_view ADESC_COMPL) const;
};

struct TRegistroM400
{
    TZOVaCstPis FCST_PIS = stpisValorAliquotaNormal;
    Currency FVL_TOT_REC;
    std::string FCOD_CTA, FDESC_COMPL;
    TRegistroM410List RegistroM410;

    TRegistroM410 *LocalizaRegistroM410(std::string_view ANAT_REC, std::string_view ACOD_CTA,
                                        std::string_view ADESC_COMPL) const
    {
        return RegistroM410.LocalizaRegistro(ANAT_REC, ACOD_CTA, ADESC_COMPL);
    }
};

struct TRegistroM800
{
    TZOVaCstCofins FCST_COFINS = stcofinsValorAliquotaNormal;
    Currency FVL_TOT_REC;
    std::string FCOD_CTA, FDESC_COMPL;
    TRegistroM410List RegistroM810;

    TRegistroM810 *LocalizaRegistroM810(std::string_view ANAT_REC, std::string_view ACOD_CTA,
                                        std::string_view ADESC_COMPL) const
    {
        return RegistroM810.LocalizaRegistro(ANAT_REC, ACOD_CTA, ADESC_COMPL);
    }
};

struct TRegistroM001 : TOpenBlocos
{
    TRegistroList<TRegistroM100> RegistroM100;
    TRegistroM200 RegistroM200;
    TRegistroList<TRegistroM300> RegistroM300;
    TRegistroM350 RegistroM350;
    TRegistroList<TRegistroM400> RegistroM400;
    TRegistroList<TRegistroM500> RegistroM500;
    TRegistroM600 RegistroM600;
    TRegistroList<TRegistroM700> RegistroM700;
    TRegistroList<TRegistroM800> RegistroM800;

    // The first M400 (M800) with the same situation, account and description, or nullptr.
    TRegistroM400 *LocalizaRegistroM400(TZOVaCstPis ACST_PIS, std::string_view ACOD_CTA,
                                        std::string_view ADESC_COMPL) const;
    TRegistroM800 *LocalizaRegistroM800(TZOVaCstCofins ACST_COFINS, std::string_view ACOD_CTA,
                                        std::string_view ADESC_COMPL) const;
};

class TBloco_M : public TZOVaEPCBloco
{
public:
    TBloco_M() : TZOVaEPCBloco("M") { CriaRegistros(); }

    TOpenBlocos &Abertura() override { return *fRegistroM001; }
    TRegistroM001 &RegistroM001() const { return *fRegistroM001; }

    TRegistroM001 &RegistroM001New() { return *fRegistroM001; }
    TRegistroM100 &RegistroM100New() { return fRegistroM001->RegistroM100.New(); }
    TRegistroM105 &RegistroM105New() { return fRegistroM001->RegistroM100.Ultimo().RegistroM105.New(); }
    TRegistroM110 &RegistroM110New() { return fRegistroM001->RegistroM100.Ultimo().RegistroM110.New(); }
    TRegistroM115 &RegistroM115New() { return UltimoM110().RegistroM115.New(); }
    TRegistroM200 &RegistroM200New() { return fRegistroM001->RegistroM200; }
    TRegistroM211 &RegistroM211New() { return UltimoM210().RegistroM211; }
    TRegistroM215 &RegistroM215New() { return UltimoM210().RegistroM215.New(); }
    TRegistroM220 &RegistroM220New() { return UltimoM210().RegistroM220.New(); }
    TRegistroM225 &RegistroM225New() { return UltimoM210().RegistroM220.Ultimo().RegistroM225.New(); }
    TRegistroM230 &RegistroM230New() { return UltimoM210().RegistroM230.New(); }
    TRegistroM300 &RegistroM300New() { return fRegistroM001->RegistroM300.New(); }
    TRegistroM350 &RegistroM350New() { return fRegistroM001->RegistroM350; }
    TRegistroM500 &RegistroM500New() { return fRegistroM001->RegistroM500.New(); }
    TRegistroM505 &RegistroM505New() { return fRegistroM001->RegistroM500.Ultimo().RegistroM505.New(); }
    TRegistroM510 &RegistroM510New() { return fRegistroM001->RegistroM500.Ultimo().RegistroM510.New(); }
    TRegistroM515 &RegistroM515New()
    {
        return fRegistroM001->RegistroM500.Ultimo().RegistroM510.Ultimo().RegistroM515.New();
    }
    TRegistroM611 &RegistroM611New() { return UltimoM610().RegistroM611; }
    TRegistroM615 &RegistroM615New() { return UltimoM610().RegistroM615.New(); }
    TRegistroM620 &RegistroM620New() { return UltimoM610().RegistroM620.New(); }
    TRegistroM625 &RegistroM625New() { return UltimoM610().RegistroM620.Ultimo().RegistroM625.New(); }
    TRegistroM630 &RegistroM630New() { return UltimoM610().RegistroM630.New(); }
    TRegistroM700 &RegistroM700New() { return fRegistroM001->RegistroM700.New(); }
    TRegistroM205 &RegistroM205New() { return fRegistroM001->RegistroM200.RegistroM205.New(); }
    TRegistroM210 &RegistroM210New() { return fRegistroM001->RegistroM200.RegistroM210.New(); }
    TRegistroM400 &RegistroM400New() { return fRegistroM001->RegistroM400.New(); }
    TRegistroM410 &RegistroM410New() { return fRegistroM001->RegistroM400.Ultimo().RegistroM410.New(); }
    TRegistroM600 &RegistroM600New() { return fRegistroM001->RegistroM600; }
    TRegistroM605 &RegistroM605New() { return fRegistroM001->RegistroM600.RegistroM605.New(); }
    TRegistroM610 &RegistroM610New() { return fRegistroM001->RegistroM600.RegistroM610.New(); }
    TRegistroM800 &RegistroM800New() { return fRegistroM001->RegistroM800.New(); }
    TRegistroM810 &RegistroM810New() { return fRegistroM001->RegistroM800.Ultimo().RegistroM810.New(); }

    void WriteRegistroM001() { WriteAbertura(); }
    void WriteRegistroM990() { WriteEncerramento(); }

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
