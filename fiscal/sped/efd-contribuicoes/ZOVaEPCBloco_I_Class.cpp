// ZOVaEPCBloco_I_Class.cpp - EFD-Contribuições block I.
#include "fiscal/sped/efd-contribuicoes/ZOVaEPCBloco_I_Class.h"

#include "fiscal/sped/ZOVaTXTUtils.h"

namespace ZOVaEPC
{
namespace
{

const TLayoutRegistro<TRegistroI010> LI010{"I010",
                                           {Campo("CNPJ", &TRegistroI010::fCNPJ, VazioSeZero(fTexto(14))),
                                            Campo("IND_ATIV", &TRegistroI010::fIND_ATIV, fInteiro(2)),
                                            Campo("INFO_COMPL", &TRegistroI010::fINFO_COMPL, fTextoV)}};

// One CST field serves PIS and COFINS together, while base, rate and amount are kept apart for
// each. The two rates go through fNumero(2), not fValor.
const TLayoutRegistro<TRegistroI100> LI100{
    "I100",
    {Campo("VL_REC", &TRegistroI100::fVL_REC, fValor),
     CampoCodigo<CstPisCofinsToStr>("CST_PIS_COFINS", &TRegistroI100::fCST_PIS_COFINS, fTextoV),
     Campo("VL_TOT_DED_GER", &TRegistroI100::fVL_TOT_DED_GER, fValor),
     Campo("VL_TOT_DED_ESP", &TRegistroI100::fVL_TOT_DED_ESP, fValor),
     Campo("VL_BC_PIS", &TRegistroI100::fVL_BC_PIS, fValor), Campo("ALIQ_PIS", &TRegistroI100::fALIQ_PIS, fNumero(2)),
     Campo("VL_PIS", &TRegistroI100::fVL_PIS, fValor), Campo("VL_BC_COFINS", &TRegistroI100::fVL_BC_COFINS, fValor),
     Campo("ALIQ_COFINS", &TRegistroI100::fALIQ_COFINS, fNumero(2)),
     Campo("VL_COFINS", &TRegistroI100::fVL_COFINS, fValor),
     Campo("INFO_COMPL", &TRegistroI100::fINFO_COMPL, fTextoV)}};

// Number before origin; the origin "none" is one blank (an empty field once trimmed).
TLayoutRegistro<TRegistroI199> LayoutProcessoI(std::string_view Codigo)
{
    return {Codigo,
            {Campo("NUM_PROC", &TRegistroI199::fNUM_PROC, fTextoV),
             Campo(
                 "IND_PROC",
                 [](const TRegistroI199 &r) {
                     // opNenhum is caught before the conversion, so OrigemProcessoToStr is not
                     // asked for it here.
                     return r.fIND_PROC == opNenhum ? std::string(" ") : OrigemProcessoToStr(r.fIND_PROC);
                 },
                 fTextoV)}};
}
// TRegistroI199, TRegistroI299 and TRegistroI399 are one type, so the compiler accepts these
// tables in each other's place; only the code passed in tells them apart.
const auto LI199 = LayoutProcessoI("I199");
const auto LI299 = LayoutProcessoI("I299");
const auto LI399 = LayoutProcessoI("I399");

const TLayoutRegistro<TRegistroI200> LI200{"I200",
                                           {Campo("NUM_CAMPO", &TRegistroI200::fNUM_CAMPO, VazioSeZero(fTexto(2))),
                                            Campo("COD_DET", &TRegistroI200::fCOD_DET, VazioSeZero(fTexto(5))),
                                            Campo("DET_VALOR", &TRegistroI200::fDET_VALOR, fValor),
                                            Campo("COD_CTA", &TRegistroI200::fCOD_CTA, fTextoV),
                                            Campo("INFO_COMPL", &TRegistroI200::fINFO_COMPL, fTextoV)}};

const TLayoutRegistro<TRegistroI300> LI300{
    "I300",
    {Campo("COD_COMP", &TRegistroI300::fCOD_COMP, fTextoV), Campo("DET_VALOR", &TRegistroI300::fDET_VALOR, fValor),
     Campo("COD_CTA", &TRegistroI300::fCOD_CTA, fTextoV), Campo("INFO_COMPL", &TRegistroI300::fINFO_COMPL, fTextoV)}};

} // namespace

void TBloco_I::WriteRegistros()
{
    EscreveEstabelecimentos(
        fRegistroI001->RegistroI010, "I010",
        [this](const TRegistroI010 &e) {
            // Checked before the I010 line is written; the message quotes the CNPJ as it was
            // entered.
            Check(funChecaCNPJ(e.fCNPJ), "(I-010) ESTABELECIMENTO: O CNPJ \"%s\" digitado é inválido!", {e.fCNPJ});
            EscreveRegistro(LI010, e);
        },
        [this](TRegistroI010 &e) { WriteRegistroI100(e); });
}

void TBloco_I::WriteRegistroI100(TRegistroI010 &e)
{
    // An I200 with one I299 and two I300, the first of them with an I399, gives I200, I299, I300,
    // I399, I300.
    EscreveGrupo(e.RegistroI100, LI100, [this](TRegistroI100 &c) {
        EscreveLista(c.RegistroI199, LI199);
        EscreveLista(c.RegistroI200, LI200, [this](TRegistroI200 &d) {
            EscreveLista(d.RegistroI299, LI299);
            EscreveLista(d.RegistroI300, LI300, [this](TRegistroI300 &p) { EscreveLista(p.RegistroI399, LI399); });
        });
    });
}

} // namespace ZOVaEPC
