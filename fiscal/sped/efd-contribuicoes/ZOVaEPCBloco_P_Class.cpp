// ZOVaEPCBloco_P_Class.cpp - EFD-Contribuições block P.
#include "fiscal/sped/efd-contribuicoes/ZOVaEPCBloco_P_Class.h"

#include "fiscal/sped/ZOVaTXTUtils.h"

namespace ZOVaEPC
{
namespace
{

const TLayoutRegistro<TRegistroP010> LP010{"P010", {Campo("CNPJ", &TRegistroP010::fCNPJ, VazioSeZero(fTexto(14)))}};
const TLayoutRegistro<TRegistroP100> LP100{
    "P100",
    {Campo("DT_INI", &TRegistroP100::fDT_INI, fDataV), Campo("DT_FIM", &TRegistroP100::fDT_FIM, fDataV),
     Campo("VL_REC_TOT_EST", &TRegistroP100::fVL_REC_TOT_EST, fValor),
     Campo("COD_ATIV_ECON", &TRegistroP100::fCOD_ATIV_ECON, fTextoV),
     Campo("VL_REC_ATIV_ESTAB", &TRegistroP100::fVL_REC_ATIV_ESTAB, fValor),
     Campo("VL_EXC", &TRegistroP100::fVL_EXC, fValor), Campo("VL_BC_CONT", &TRegistroP100::fVL_BC_CONT, fValor),
     Campo("ALIQ_CONT", &TRegistroP100::fALIQ_CONT, fNumero(4)),
     Campo("VL_CONT_APU", &TRegistroP100::fVL_CONT_APU, fValor), Campo("COD_CTA", &TRegistroP100::fCOD_CTA, fTextoV),
     Campo("INFO_COMPL", &TRegistroP100::fINFO_COMPL, fTextoV)}};
const TLayoutRegistro<TRegistroP110> LP110{
    "P110",
    {Campo("NUM_CAMPO", &TRegistroP110::fNUM_CAMPO, fTextoV), Campo("COD_DET", &TRegistroP110::fCOD_DET, fTextoV),
     Campo("DET_VALOR", &TRegistroP110::fDET_VALOR, fValor), Campo("INF_COMPL", &TRegistroP110::fINF_COMPL, fTextoV)}};
const TLayoutRegistro<TRegistroP199> LP199{
    "P199",
    {Campo("NUM_PROC", &TRegistroP199::fNUM_PROC, fTextoV), Campo("IND_PROC", &TRegistroP199::fIND_PROC, fTextoV)}};
const TLayoutRegistro<TRegistroP200> LP200{"P200",
                                           {Campo("PER_REF", &TRegistroP200::fPER_REF, fTextoV),
                                            Campo("VL_TOT_CONT_APU", &TRegistroP200::fVL_TOT_CONT_APU, fValor),
                                            Campo("VL_TOT_AJ_REDUC", &TRegistroP200::fVL_TOT_AJ_REDUC, fValor),
                                            Campo("VL_TOT_AJ_ACRES", &TRegistroP200::fVL_TOT_AJ_ACRES, fValor),
                                            Campo("VL_TOT_CONT_DEV", &TRegistroP200::fVL_TOT_CONT_DEV, fValor),
                                            Campo("COD_REC", &TRegistroP200::fCOD_REC, fTextoV)}};
const TLayoutRegistro<TRegistroP210> LP210{
    "P210",
    {Campo("IND_AJ", &TRegistroP210::fIND_AJ, fTextoV), Campo("VL_AJ", &TRegistroP210::fVL_AJ, fValor),
     Campo("COD_AJ", &TRegistroP210::fCOD_AJ, fTextoV), Campo("NUM_DOC", &TRegistroP210::fNUM_DOC, fTextoV),
     Campo("DESCR_AJ", &TRegistroP210::fDESCR_AJ, fTextoV), Campo("DT_REF", &TRegistroP210::fDT_REF, fDataV)}};

} // namespace

void TBloco_P::WriteRegistros()
{
    for (const auto &e : fRegistroP001->RegistroP010)
    {
        Check(funChecaCNPJ(e.fCNPJ), "(P-010) ESTABELECIMENTO: O CNPJ \"%s\" digitado é inválido!", {e.fCNPJ});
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
