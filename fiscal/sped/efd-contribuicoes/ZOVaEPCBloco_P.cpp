// ZOVaEPCBloco_P.cpp - EFD-Contribuições block P.
#include "fiscal/sped/efd-contribuicoes/ZOVaEPCBloco_P.h"

#include "fiscal/sped/ZOVaTXTUtils.h"

namespace ZOVaEPC
{
namespace
{

const TLayoutRegistro<TRegistroP010> LP010{"P010", {Campo("CNPJ", &TRegistroP010::FCNPJ, VazioSeZero(fTexto(14)))}};
const TLayoutRegistro<TRegistroP100> LP100{
    "P100",
    {Campo("DT_INI", &TRegistroP100::FDT_INI, fDataV), Campo("DT_FIM", &TRegistroP100::FDT_FIM, fDataV),
     Campo("VL_REC_TOT_EST", &TRegistroP100::FVL_REC_TOT_EST, fValor),
     Campo("COD_ATIV_ECON", &TRegistroP100::FCOD_ATIV_ECON, fTextoV),
     Campo("VL_REC_ATIV_ESTAB", &TRegistroP100::FVL_REC_ATIV_ESTAB, fValor),
     Campo("VL_EXC", &TRegistroP100::FVL_EXC, fValor), Campo("VL_BC_CONT", &TRegistroP100::FVL_BC_CONT, fValor),
     Campo("ALIQ_CONT", &TRegistroP100::FALIQ_CONT, fNumero(4)),
     Campo("VL_CONT_APU", &TRegistroP100::FVL_CONT_APU, fValor), Campo("COD_CTA", &TRegistroP100::FCOD_CTA, fTextoV),
     Campo("INFO_COMPL", &TRegistroP100::FINFO_COMPL, fTextoV)}};
const TLayoutRegistro<TRegistroP110> LP110{
    "P110",
    {Campo("NUM_CAMPO", &TRegistroP110::FNUM_CAMPO, fTextoV), Campo("COD_DET", &TRegistroP110::FCOD_DET, fTextoV),
     Campo("DET_VALOR", &TRegistroP110::FDET_VALOR, fValor), Campo("INF_COMPL", &TRegistroP110::FINF_COMPL, fTextoV)}};
const TLayoutRegistro<TRegistroP199> LP199{
    "P199",
    {Campo("NUM_PROC", &TRegistroP199::FNUM_PROC, fTextoV), Campo("IND_PROC", &TRegistroP199::FIND_PROC, fTextoV)}};
const TLayoutRegistro<TRegistroP200> LP200{"P200",
                                           {Campo("PER_REF", &TRegistroP200::FPER_REF, fTextoV),
                                            Campo("VL_TOT_CONT_APU", &TRegistroP200::FVL_TOT_CONT_APU, fValor),
                                            Campo("VL_TOT_AJ_REDUC", &TRegistroP200::FVL_TOT_AJ_REDUC, fValor),
                                            Campo("VL_TOT_AJ_ACRES", &TRegistroP200::FVL_TOT_AJ_ACRES, fValor),
                                            Campo("VL_TOT_CONT_DEV", &TRegistroP200::FVL_TOT_CONT_DEV, fValor),
                                            Campo("COD_REC", &TRegistroP200::FCOD_REC, fTextoV)}};
const TLayoutRegistro<TRegistroP210> LP210{
    "P210",
    {Campo("IND_AJ", &TRegistroP210::FIND_AJ, fTextoV), Campo("VL_AJ", &TRegistroP210::FVL_AJ, fValor),
     Campo("COD_AJ", &TRegistroP210::FCOD_AJ, fTextoV), Campo("NUM_DOC", &TRegistroP210::FNUM_DOC, fTextoV),
     Campo("DESCR_AJ", &TRegistroP210::FDESCR_AJ, fTextoV), Campo("DT_REF", &TRegistroP210::FDT_REF, fDataV)}};

} // namespace

void TBloco_P::WriteRegistros()
{
    for (const auto &e : fRegistroP001->RegistroP010)
    {
        Check(funChecaCNPJ(e.FCNPJ), "(P-010) ESTABELECIMENTO: O CNPJ \"%s\" digitado é inválido!", {e.FCNPJ});
        EscreveRegistro(LP010, e);
        EscreveLista(e.RegistroP100, LP100, [this](const TRegistroP100 &c) {
            EscreveLista(c.RegistroP110, LP110);
            EscreveLista(c.RegistroP199, LP199);
        });
    }
    EscreveLista(fRegistroP001->RegistroP200, LP200,
                 [this](const TRegistroP200 &c) { EscreveLista(c.RegistroP210, LP210); });
}

} // namespace ZOVaEPC
