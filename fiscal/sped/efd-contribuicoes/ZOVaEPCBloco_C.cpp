// ZOVaEPCBloco_C.cpp - EFD-Contribuições block C: goods documents C100 to C175 and the write passes.
#include "fiscal/sped/efd-contribuicoes/ZOVaEPCBloco_C.h"

#include "fiscal/sped/ZOVaTXTUtils.h"

namespace ZOVaEPC
{
namespace
{

constexpr TFormato fTextoV = fTexto();
constexpr TFormato fValor = fNumero(2);
constexpr TFormato fValorNulo = fNumeroNulo(2);

bool Cancelado(TZOVaCodSit s)
{
    return s == sdfCancelado || s == sdfExtCancelado || s == sdfDenegado || s == sdfInutilizado;
}

// Money of a C100: empty when zero only for a cancelled, denied or voided number.
TCampoSPED<TRegistroC100> ValorC100(std::string_view Nome, Currency TRegistroC100::*Membro)
{
    return Campo(Nome, Membro, fValor).VazioQuando(
        [](const TRegistroC100 &r, const TContextoSPED &) { return Cancelado(r.FCOD_SIT); });
}

std::string IndPgto(const TRegistroC100 &r, const char *SemPagamento)
{
    switch (r.FIND_PGTO)
    {
    case tpVista: return "0";
    case tpPrazo: return "1";
    case tpSemPagamento: return SemPagamento;
    default: return "";
    }
}

const TLayoutRegistro<TRegistroC010> LC010{
    "C010",
    {Campo("CNPJ", &TRegistroC010::FCNPJ, VazioSeZero(fTexto(14))),
     Campo("IND_ESCRI", [](const TRegistroC010 &r) { return r.FIND_ESCRI == IndEscriConsolidado ? "1" : "2"; },
           fTextoV)}};

const TLayoutRegistro<TRegistroC100> LC100{
    "C100",
    {Campo("IND_OPER", [](const TRegistroC100 &r) { return IndTipoOperToStr(r.FIND_OPER); }, fTextoV),
     Campo("IND_EMIT", &TRegistroC100::FIND_EMIT, fInteiro()), Campo("COD_PART", &TRegistroC100::FCOD_PART, fTextoV),
     Campo("COD_MOD", &TRegistroC100::FCOD_MOD, fTextoV),
     Campo("COD_SIT", [](const TRegistroC100 &r) { return CodSitToStr(r.FCOD_SIT); }, fTextoV),
     Campo("SER", &TRegistroC100::FSER, fTextoV), Campo("NUM_DOC", &TRegistroC100::FNUM_DOC, fTextoV),
     Campo("CHV_NFE", &TRegistroC100::FCHV_NFE, fTextoV),
     Campo("DT_DOC", &TRegistroC100::FDT_DOC, VazioSeZero(fData())),
     Campo("DT_E_S", &TRegistroC100::FDT_E_S, VazioSeZero(fData())), ValorC100("VL_DOC", &TRegistroC100::FVL_DOC),
     // "Sem pagamento" became code 2 with the layout of July 2012 (code 9 before).
     Campo("IND_PGTO", [](const TRegistroC100 &r) { return IndPgto(r, "9"); }, fTextoV).Se(AntesData(2012, 7, 1)),
     Campo("IND_PGTO", [](const TRegistroC100 &r) { return IndPgto(r, "2"); }, fTextoV).Se(DesdeData(2012, 7, 1)),
     ValorC100("VL_DESC", &TRegistroC100::FVL_DESC), ValorC100("VL_ABAT_NT", &TRegistroC100::FVL_ABAT_NT),
     ValorC100("VL_MERC", &TRegistroC100::FVL_MERC),
     Campo("IND_FRT", [](const TRegistroC100 &r) { return IndFrtToStr(r.FIND_FRT); }, fTextoV),
     ValorC100("VL_FRT", &TRegistroC100::FVL_FRT), ValorC100("VL_SEG", &TRegistroC100::FVL_SEG),
     ValorC100("VL_OUT_DA", &TRegistroC100::FVL_OUT_DA), ValorC100("VL_BC_ICMS", &TRegistroC100::FVL_BC_ICMS),
     ValorC100("VL_ICMS", &TRegistroC100::FVL_ICMS), ValorC100("VL_BC_ICMS_ST", &TRegistroC100::FVL_BC_ICMS_ST),
     ValorC100("VL_ICMS_ST", &TRegistroC100::FVL_ICMS_ST), ValorC100("VL_IPI", &TRegistroC100::FVL_IPI),
     ValorC100("VL_PIS", &TRegistroC100::FVL_PIS), ValorC100("VL_COFINS", &TRegistroC100::FVL_COFINS),
     ValorC100("VL_PIS_ST", &TRegistroC100::FVL_PIS_ST), ValorC100("VL_COFINS_ST", &TRegistroC100::FVL_COFINS_ST)}};

const TLayoutRegistro<TRegistroC110> LC110{"C110",
                                           {Campo("COD_INF", &TRegistroC110::FCOD_INF, fTextoV),
                                            Campo("TXT_COMPL", &TRegistroC110::FTXT_COMPL, fTextoV)}};

const TLayoutRegistro<TRegistroC111> LC111{
    "C111",
    {Campo("NUM_PROC", &TRegistroC111::FNUM_PROC, fTextoV),
     Campo("IND_PROC", [](const TRegistroC111 &r) { return OrigemProcessoToStr(r.FIND_PROC); }, fTextoV)}};

const TLayoutRegistro<TRegistroC120> LC120{
    "C120",
    {Campo("COD_DOC_IMP", &TRegistroC120::FCOD_DOC_IMP, fInteiro()),
     Campo("NUM_DOC__IMP", &TRegistroC120::FNUM_DOC__IMP, fTextoV),
     Campo("PIS_IMP", &TRegistroC120::FPIS_IMP, fValor), Campo("COFINS_IMP", &TRegistroC120::FCOFINS_IMP, fValor),
     Campo("NUM_ACDRAW", &TRegistroC120::FNUM_ACDRAW, VazioSeZero(fTexto(20)))}};

const TLayoutRegistro<TRegistroC170> LC170{
    "C170",
    {Campo("NUM_ITEM", &TRegistroC170::FNUM_ITEM, fTextoV), Campo("COD_ITEM", &TRegistroC170::FCOD_ITEM, fTextoV),
     Campo("DESCR_COMPL", &TRegistroC170::FDESCR_COMPL, fTextoV), Campo("QTD", &TRegistroC170::FQTD, fVariante(5)),
     Campo("UNID", &TRegistroC170::FUNID, fTextoV), Campo("VL_ITEM", &TRegistroC170::FVL_ITEM, fValor),
     Campo("VL_DESC", &TRegistroC170::FVL_DESC, fValor), Campo("IND_MOV", &TRegistroC170::FIND_MOV, fInteiro()),
     Campo("CST_ICMS", [](const TRegistroC170 &r) { return CstIcmsToStr(r.FCST_ICMS); }, fTextoV),
     Campo("CFOP", &TRegistroC170::FCFOP, VazioSeZero(fTexto(4))), Campo("COD_NAT", &TRegistroC170::FCOD_NAT, fTextoV),
     Campo("VL_BC_ICMS", &TRegistroC170::FVL_BC_ICMS, fValor), Campo("ALIQ_ICMS", &TRegistroC170::FALIQ_ICMS, fValor),
     Campo("VL_ICMS", &TRegistroC170::FVL_ICMS, fValor), Campo("VL_BC_ICMS_ST", &TRegistroC170::FVL_BC_ICMS_ST, fValor),
     Campo("ALIQ_ST", &TRegistroC170::FALIQ_ST, fValor), Campo("VL_ICMS_ST", &TRegistroC170::FVL_ICMS_ST, fValor),
     Campo("IND_APUR", [](const TRegistroC170 &r) { return r.FIND_APUR == iaVazio ? "" : std::to_string(r.FIND_APUR); },
           fTextoV),
     Campo("CST_IPI", [](const TRegistroC170 &r) { return CstIpiToStr(r.FCST_IPI); }, fTextoV),
     Campo("COD_ENQ", &TRegistroC170::FCOD_ENQ, fTextoV),
     Campo("VL_BC_IPI", &TRegistroC170::FVL_BC_IPI, VazioSeZero(fValor)),
     Campo("ALIQ_IPI", &TRegistroC170::FALIQ_IPI, VazioSeZero(fValor)),
     Campo("VL_IPI", &TRegistroC170::FVL_IPI, VazioSeZero(fValor)),
     Campo("CST_PIS", [](const TRegistroC170 &r) { return CstPisToStr(r.FCST_PIS); }, fTextoV),
     Campo("VL_BC_PIS", &TRegistroC170::FVL_BC_PIS, fVariante(2)),
     Campo("ALIQ_PIS_PERC", &TRegistroC170::FALIQ_PIS_PERC, fVariante(4)),
     Campo("QUANT_BC_PIS", &TRegistroC170::FQUANT_BC_PIS, fVariante(3)),
     Campo("ALIQ_PIS_R", &TRegistroC170::FALIQ_PIS_R, fVariante(4)),
     Campo("VL_PIS", &TRegistroC170::FVL_PIS, fValorNulo),
     Campo("CST_COFINS", [](const TRegistroC170 &r) { return CstCofinsToStr(r.FCST_COFINS); }, fTextoV),
     Campo("VL_BC_COFINS", &TRegistroC170::FVL_BC_COFINS, fVariante(2)),
     Campo("ALIQ_COFINS_PERC", &TRegistroC170::FALIQ_COFINS_PERC, fVariante(4)),
     Campo("QUANT_BC_COFINS", &TRegistroC170::FQUANT_BC_COFINS, fVariante(3)),
     Campo("ALIQ_COFINS_R", &TRegistroC170::FALIQ_COFINS_R, fVariante(4)),
     Campo("VL_COFINS", &TRegistroC170::FVL_COFINS, fValorNulo), Campo("COD_CTA", &TRegistroC170::FCOD_CTA, fTextoV)}};

const TLayoutRegistro<TRegistroC175> LC175{
    "C175",
    {Campo("CFOP", &TRegistroC175::FCFOP, VazioSeZero(fTexto(4))), Campo("VL_OPR", &TRegistroC175::FVL_OPR, fValorNulo),
     Campo("VL_DESC", &TRegistroC175::FVL_DESC, fValorNulo),
     Campo("CST_PIS", [](const TRegistroC175 &r) { return CstPisToStr(r.FCST_PIS); }, fTextoV),
     Campo("VL_BC_PIS", &TRegistroC175::FVL_BC_PIS, fValorNulo),
     Campo("ALIQ_PIS", &TRegistroC175::FALIQ_PIS, fNumeroNulo(4, {}, 8)),
     Campo("QUANT_BC_PIS", &TRegistroC175::FQUANT_BC_PIS, fNumeroNulo(3)),
     Campo("ALIQ_PIS_QUANT", &TRegistroC175::FALIQ_PIS_QUANT, fNumeroNulo(4)),
     Campo("VL_PIS", &TRegistroC175::FVL_PIS, fValorNulo),
     Campo("CST_COFINS", [](const TRegistroC175 &r) { return CstCofinsToStr(r.FCST_COFINS); }, fTextoV),
     Campo("VL_BC_COFINS", &TRegistroC175::FVL_BC_COFINS, fValorNulo),
     Campo("ALIQ_COFINS", &TRegistroC175::FALIQ_COFINS, fNumeroNulo(4, {}, 8)),
     Campo("QUANT_BC_COFINS", &TRegistroC175::FQUANT_BC_COFINS, fNumeroNulo(3)),
     Campo("ALIQ_COFINS_QUANT", &TRegistroC175::FALIQ_COFINS_QUANT, fNumeroNulo(4)),
     Campo("VL_COFINS", &TRegistroC175::FVL_COFINS, fValorNulo), Campo("COD_CTA", &TRegistroC175::FCOD_CTA, fTextoV),
     Campo("INFO_COMPL", &TRegistroC175::FINFO_COMPL, fTextoV)}};

} // namespace

void TBloco_C::WriteRegistros()
{
    auto &lista = fRegistroC001->RegistroC010;
    if (lista.Count() == 0)
        lista.Ultimo(); // data announced and no establishment: the list's index error
    EscreveEstabelecimentos(
        lista, "C010",
        [this](const TRegistroC010 &e) {
            Check(funChecaCNPJ(e.FCNPJ), "(C-010) ESTABELECIMENTO: O CNPJ \"%s\" digitado é inválido!", {e.FCNPJ});
            EscreveRegistro(LC010, e);
        },
        [this](TRegistroC010 &e) { WriteGrupos(e); });
}

void TBloco_C::WriteGrupos(TRegistroC010 &e)
{
    for (size_t i = 0; i < e.RegistroC100.Count(); ++i)
        WriteRegistroC100(e.RegistroC100.Items(i));
    e.RegistroC100.Clear();
    if (e.RegistroC800.Count() > 0)
    {
        AssignError("(C-800) ESTABELECIMENTO " + e.FCNPJ + ": " + std::to_string(e.RegistroC800.Count()) +
                    " registro(s) C800 (CF-e SAT) não são gerados por este programa e ficaram fora do arquivo!");
        e.RegistroC800.Clear();
    }
}

void TBloco_C::WriteRegistroC100(TRegistroC100 &d)
{
    // A cancelled, denied or voided number keeps only its identification (Guia Prático, register C100).
    if (Cancelado(d.FCOD_SIT))
    {
        d.FDT_DOC = d.FDT_E_S = TDateTime();
        for (Currency *v : {&d.FVL_DOC, &d.FVL_DESC, &d.FVL_ABAT_NT, &d.FVL_MERC, &d.FVL_FRT, &d.FVL_SEG, &d.FVL_OUT_DA,
                            &d.FVL_BC_ICMS, &d.FVL_ICMS, &d.FVL_BC_ICMS_ST, &d.FVL_ICMS_ST, &d.FVL_IPI, &d.FVL_PIS,
                            &d.FVL_COFINS, &d.FVL_PIS_ST, &d.FVL_COFINS_ST})
            *v = Currency();
        d.FIND_FRT = tfNenhum;
        d.FIND_PGTO = tpNenhum;
        d.FCOD_PART.clear();
        if (d.FCOD_SIT == sdfInutilizado)
            d.FCHV_NFE.clear();
    }
    EscreveRegistro(LC100, d);
    EscreveLista(d.RegistroC110, LC110);
    EscreveLista(d.RegistroC111, LC111);
    EscreveLista(d.RegistroC120, LC120);
    EscreveLista(d.RegistroC170, LC170);
    EscreveLista(d.RegistroC175, LC175);
}

} // namespace ZOVaEPC
