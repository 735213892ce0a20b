// ZOVaEPCBloco_M.h - EFD-Contribuições block M: assessment of PIS/PASEP (M200 to M410) and of COFINS, its
// twin (M600 to M810): contributions due by contribution code and the revenues without contribution.
#pragma once

#include "fiscal/sped/efd-contribuicoes/ZOVaEPCBloco.h"

namespace ZOVaEPC
{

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
};

struct TRegistroM610
{
    TZOVaCodCont FCOD_CONT = ccNaoAcumAliqBasica;
    Currency FVL_REC_BRT, FVL_BC_CONT, FVL_AJUS_ACRES_BC_COFINS, FVL_AJUS_REDUC_BC_COFINS, FVL_BC_CONT_AJUS;
    TVariantSPED FALIQ_COFINS, FQUANT_BC_COFINS, FALIQ_COFINS_QUANT;
    Currency FVL_CONT_APUR, FVL_AJUS_ACRES, FVL_AJUS_REDUC;
    TVariantSPED FVL_CONT_DIFER, FVL_CONT_DIFER_ANT;
    Currency FVL_CONT_PER;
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
    TRegistroM200 RegistroM200;
    TRegistroList<TRegistroM400> RegistroM400;
    TRegistroM600 RegistroM600;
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
    TRegistroM200 &RegistroM200New() { return fRegistroM001->RegistroM200; }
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

    std::unique_ptr<TRegistroM001> fRegistroM001;
};

} // namespace ZOVaEPC
