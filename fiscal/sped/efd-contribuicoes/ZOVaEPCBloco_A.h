// ZOVaEPCBloco_A.h - EFD-Contribuições block A: service documents per establishment, written in passes.
#pragma once

#include "fiscal/sped/efd-contribuicoes/ZOVaEPCBloco.h"

namespace ZOVaEPC
{

struct TRegistroA110
{
    std::string fCOD_INF, fTXT_COMPL;
};

using TRegistroA111 = TRegistroProcesso;

struct TRegistroA120
{
    TVariantSPED fVL_TOT_SERV, fVL_BC_PIS, fVL_PIS_IMP;
    TDateTime fDT_PAG_PIS;
    TVariantSPED fVL_BC_COFINS, fVL_COFINS_IMP;
    TDateTime fDT_PAG_COFINS;
    TZOVaLocalExecServico fLOC_EXE_SERV = lesExecutPais;
};

struct TRegistroA170
{
    int fNUM_ITEM = 0;
    std::string fCOD_ITEM, fDESCR_COMPL;
    TVariantSPED fVL_ITEM, fVL_DESC;
    TZOVaNatBcCred fNAT_BC_CRED = bccVazio;
    TZOVaIndOrigCred fIND_ORIG_CRED = opcMercadoInterno;
    TZOVaCstPis fCST_PIS = stpisValorAliquotaNormal;
    TVariantSPED fVL_BC_PIS, fALIQ_PIS, fVL_PIS;
    TZOVaCstCofins fCST_COFINS = stcofinsValorAliquotaNormal;
    TVariantSPED fVL_BC_COFINS, fALIQ_COFINS, fVL_COFINS;
    std::string fCOD_CTA, fCOD_CCUS;
};

struct TRegistroA100
{
    TZOVaIndOper fIND_OPER = itoContratado;
    TZOVaIndEmit fIND_EMIT = iedfProprio;
    std::string fCOD_PART;
    TZOVaCodSit fCOD_SIT = sdfRegular;
    std::string fSER, fSUB, fNUM_DOC, fCHV_NFSE;
    TDateTime fDT_DOC, fDT_EXE_SERV;
    TVariantSPED fVL_DOC;
    TZOVaIndPgto fIND_PGTO = tpVista;
    TVariantSPED fVL_DESC, fVL_BC_PIS, fVL_PIS, fVL_BC_COFINS, fVL_COFINS, fVL_PIS_RET, fVL_COFINS_RET, fVL_ISS;
    TRegistroList<TRegistroA110> RegistroA110;
    TRegistroList<TRegistroA111> RegistroA111;
    TRegistroList<TRegistroA120> RegistroA120;
    TRegistroList<TRegistroA170> RegistroA170;
};

struct TRegistroA010
{
    std::string fCNPJ;
    TRegistroList<TRegistroA100> RegistroA100;
};

struct TRegistroA001 : TOpenBlocos
{
    TRegistroList<TRegistroA010> RegistroA010;
};

struct TRegistroA990
{
    int fQTD_LIN_A = 0;
};

class TBloco_A : public TZOVaEPCBloco
{
public:
    TBloco_A() : TZOVaEPCBloco("A") { CriaRegistros(); }

    TOpenBlocos &Abertura() override { return *fRegistroA001; }
    TRegistroA001 &RegistroA001() const { return *fRegistroA001; }

    TRegistroA001 &RegistroA001New() { return *fRegistroA001; }
    TRegistroA010 &RegistroA010New() { return fRegistroA001->RegistroA010.New(Arena()); }
    TRegistroA100 &RegistroA100New() { return fRegistroA001->RegistroA010.Ultimo().RegistroA100.New(Arena()); }
    TRegistroA110 &RegistroA110New() { return UltimoA100().RegistroA110.New(Arena()); }
    TRegistroA111 &RegistroA111New() { return UltimoA100().RegistroA111.New(Arena()); }
    TRegistroA120 &RegistroA120New() { return UltimoA100().RegistroA120.New(Arena()); }
    TRegistroA170 &RegistroA170New() { return UltimoA100().RegistroA170.New(Arena()); }

    void WriteRegistroA001() { WriteAbertura(); }
    void WriteRegistroA990() { WriteEncerramento(); }
    // QTD_LIN_A of A990: the lines of the block written so far.
    int QTD_LIN_A() const { return QTD_LIN(); }
    // The closing register as it stands: its count is the lines of the block written so far.
    TRegistroA990 RegistroA990() const { return {QTD_LIN()}; }

    int RegistroA010Count() const { return RegistroCount("A010"); }
    int RegistroA100Count() const { return RegistroCount("A100"); }

    // The lines written of each register.
    int RegistroA110Count() const { return RegistroCount("A110"); }
    int RegistroA111Count() const { return RegistroCount("A111"); }
    int RegistroA120Count() const { return RegistroCount("A120"); }
    int RegistroA170Count() const { return RegistroCount("A170"); }

protected:
    void WriteRegistros() override;

private:
    void CriaRegistros() override { fRegistroA001 = std::make_unique<TRegistroA001>(); }
    TRegistroA100 &UltimoA100() const { return fRegistroA001->RegistroA010.Ultimo().RegistroA100.Ultimo(); }
    void WriteRegistroA100(TRegistroA010 &Estabelecimento);

    std::unique_ptr<TRegistroA001> fRegistroA001;
};

} // namespace ZOVaEPC
