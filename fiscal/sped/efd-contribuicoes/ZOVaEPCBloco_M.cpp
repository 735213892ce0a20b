// ZOVaEPCBloco_M.cpp - EFD-Contribuições block M: layouts of the PIS registers and of their COFINS twins.
#include "fiscal/sped/efd-contribuicoes/ZOVaEPCBloco_M.h"

namespace ZOVaEPC
{
namespace
{

constexpr TFormato fTextoV = fTexto();
constexpr TFormato fValor = fNumero(2);

TLayoutRegistro<TRegistroM200Valores> LayoutM200(std::string_view Codigo)
{
    using R = TRegistroM200Valores;
    return {Codigo,
            {Campo("VL_TOT_CONT_NC_PER", &R::FVL_TOT_CONT_NC_PER, fValor),
             Campo("VL_TOT_CRED_DESC", &R::FVL_TOT_CRED_DESC, fValor),
             Campo("VL_TOT_CRED_DESC_ANT", &R::FVL_TOT_CRED_DESC_ANT, fValor),
             Campo("VL_TOT_CONT_NC_DEV", &R::FVL_TOT_CONT_NC_DEV, fValor), Campo("VL_RET_NC", &R::FVL_RET_NC, fValor),
             Campo("VL_OUT_DED_NC", &R::FVL_OUT_DED_NC, fValor), Campo("VL_CONT_NC_REC", &R::FVL_CONT_NC_REC, fValor),
             Campo("VL_TOT_CONT_CUM_PER", &R::FVL_TOT_CONT_CUM_PER, fValor),
             Campo("VL_RET_CUM", &R::FVL_RET_CUM, fValor), Campo("VL_OUT_DED_CUM", &R::FVL_OUT_DED_CUM, fValor),
             Campo("VL_CONT_CUM_REC", &R::FVL_CONT_CUM_REC, fValor),
             Campo("VL_TOT_CONT_REC", &R::FVL_TOT_CONT_REC, fValor)}};
}

TLayoutRegistro<TRegistroM205> LayoutM205(std::string_view Codigo)
{
    return {Codigo,
            {Campo("NUM_CAMPO", &TRegistroM205::FNUM_CAMPO, VazioSeZero(fTexto(2))),
             Campo("COD_REC", &TRegistroM205::FCOD_REC, VazioSeZero(fTexto(6))),
             Campo("VL_DEBITO", &TRegistroM205::FVL_DEBITO, fValor)}};
}

// M210 and M610: the three base adjustments exist from layout 3.1.0 (code "005") on.
template <class R>
TLayoutRegistro<R> LayoutM210(std::string_view Codigo, Currency R::*AjusAcres, Currency R::*AjusReduc,
                              TVariantSPED R::*Aliq, TVariantSPED R::*QuantBc, TVariantSPED R::*AliqQuant)
{
    const auto desde310 = DesdeVersao(vlVersao310);
    return {Codigo,
            {Campo("COD_CONT", [](const R &r) { return CodContToStr(r.FCOD_CONT); }, fTextoV),
             Campo("VL_REC_BRT", &R::FVL_REC_BRT, fValor), Campo("VL_BC_CONT", &R::FVL_BC_CONT, fValor),
             Campo("VL_AJUS_ACRES_BC", AjusAcres, fValor).Se(desde310),
             Campo("VL_AJUS_REDUC_BC", AjusReduc, fValor).Se(desde310),
             Campo("VL_BC_CONT_AJUS", &R::FVL_BC_CONT_AJUS, fValor).Se(desde310), Campo("ALIQ", Aliq, fVariante(4)),
             Campo("QUANT_BC", QuantBc, fVariante(3)), Campo("ALIQ_QUANT", AliqQuant, fVariante(4)),
             Campo("VL_CONT_APUR", &R::FVL_CONT_APUR, fValor), Campo("VL_AJUS_ACRES", &R::FVL_AJUS_ACRES, fValor),
             Campo("VL_AJUS_REDUC", &R::FVL_AJUS_REDUC, fValor),
             Campo("VL_CONT_DIFER", &R::FVL_CONT_DIFER, fNumeroNulo(2)),
             Campo("VL_CONT_DIFER_ANT", &R::FVL_CONT_DIFER_ANT, fNumeroNulo(2)),
             Campo("VL_CONT_PER", &R::FVL_CONT_PER, fValor)}};
}

template <class R, class F> TLayoutRegistro<R> LayoutM400(std::string_view Codigo, F Cst)
{
    return {Codigo,
            {Campo("CST", Cst, fTextoV), Campo("VL_TOT_REC", &R::FVL_TOT_REC, fValor),
             Campo("COD_CTA", &R::FCOD_CTA, fTextoV), Campo("DESC_COMPL", &R::FDESC_COMPL, fTextoV)}};
}

TLayoutRegistro<TRegistroM410> LayoutM410(std::string_view Codigo)
{
    return {Codigo,
            {Campo("NAT_REC", &TRegistroM410::FNAT_REC, fTextoV), Campo("VL_REC", &TRegistroM410::FVL_REC, fValor),
             Campo("COD_CTA", &TRegistroM410::FCOD_CTA, fTextoV),
             Campo("DESC_COMPL", &TRegistroM410::FDESC_COMPL, fTextoV)}};
}

const auto LM200 = LayoutM200("M200");
const auto LM600 = LayoutM200("M600");
const auto LM205 = LayoutM205("M205");
const auto LM605 = LayoutM205("M605");
const auto LM210 = LayoutM210<TRegistroM210>("M210", &TRegistroM210::FVL_AJUS_ACRES_BC_PIS,
                                             &TRegistroM210::FVL_AJUS_REDUC_BC_PIS, &TRegistroM210::FALIQ_PIS,
                                             &TRegistroM210::FQUANT_BC_PIS, &TRegistroM210::FALIQ_PIS_QUANT);
const auto LM610 = LayoutM210<TRegistroM610>("M610", &TRegistroM610::FVL_AJUS_ACRES_BC_COFINS,
                                             &TRegistroM610::FVL_AJUS_REDUC_BC_COFINS, &TRegistroM610::FALIQ_COFINS,
                                             &TRegistroM610::FQUANT_BC_COFINS, &TRegistroM610::FALIQ_COFINS_QUANT);
const auto LM400 =
    LayoutM400<TRegistroM400>("M400", [](const TRegistroM400 &r) { return CstPisToStr(r.FCST_PIS); });
const auto LM800 =
    LayoutM400<TRegistroM800>("M800", [](const TRegistroM800 &r) { return CstCofinsToStr(r.FCST_COFINS); });
const auto LM410 = LayoutM410("M410");
const auto LM810 = LayoutM410("M810");

template <class R, class F> R *Localiza(const TRegistroList<R> &Lista, F Igual)
{
    for (size_t i = 0; i < Lista.Count(); ++i)
        if (Igual(Lista.Items(i)))
            return &Lista.Items(i);
    return nullptr;
}

} // namespace

TRegistroM410 *TRegistroM410List::LocalizaRegistro(std::string_view ANAT_REC, std::string_view ACOD_CTA,
                                                   std::string_view ADESC_COMPL) const
{
    return Localiza(*this, [&](const TRegistroM410 &r) {
        return r.FNAT_REC == ANAT_REC && r.FCOD_CTA == ACOD_CTA && r.FDESC_COMPL == ADESC_COMPL;
    });
}

TRegistroM400 *TRegistroM001::LocalizaRegistroM400(TZOVaCstPis ACST_PIS, std::string_view ACOD_CTA,
                                                   std::string_view ADESC_COMPL) const
{
    return Localiza(RegistroM400, [&](const TRegistroM400 &r) {
        return r.FCST_PIS == ACST_PIS && r.FCOD_CTA == ACOD_CTA && r.FDESC_COMPL == ADESC_COMPL;
    });
}

TRegistroM800 *TRegistroM001::LocalizaRegistroM800(TZOVaCstCofins ACST_COFINS, std::string_view ACOD_CTA,
                                                   std::string_view ADESC_COMPL) const
{
    return Localiza(RegistroM800, [&](const TRegistroM800 &r) {
        return r.FCST_COFINS == ACST_COFINS && r.FCOD_CTA == ACOD_CTA && r.FDESC_COMPL == ADESC_COMPL;
    });
}

void TBloco_M::WriteRegistros()
{
    const TRegistroM001 &m = *fRegistroM001;
    // M200 and M600 are written whenever the block has data, even with every amount at zero.
    EscreveRegistro(LM200, static_cast<const TRegistroM200Valores &>(m.RegistroM200));
    EscreveLista(m.RegistroM200.RegistroM205, LM205);
    EscreveLista(m.RegistroM200.RegistroM210, LM210);
    EscreveLista(m.RegistroM400, LM400, [this](const TRegistroM400 &r) { EscreveLista(r.RegistroM410, LM410); });
    EscreveRegistro(LM600, static_cast<const TRegistroM200Valores &>(m.RegistroM600));
    EscreveLista(m.RegistroM600.RegistroM605, LM605);
    EscreveLista(m.RegistroM600.RegistroM610, LM610);
    EscreveLista(m.RegistroM800, LM800, [this](const TRegistroM800 &r) { EscreveLista(r.RegistroM810, LM810); });
}

} // namespace ZOVaEPC
