// ZOVaEPCBloco_C.cpp - EFD-Contribuições block C: goods documents C100 to C175 and the write passes.
#include "fiscal/sped/efd-contribuicoes/ZOVaEPCBloco_C.h"

#include <algorithm>
#include <array>
#include <type_traits>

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


// Process references (C111, C489, C499, C890).
TLayoutRegistro<TRegistroC111> LayoutProcesso(std::string_view Codigo)
{
    return {Codigo,
            {Campo("NUM_PROC", &TRegistroC111::FNUM_PROC, fTextoV),
             Campo("IND_PROC", [](const TRegistroC111 &r) { return OrigemProcessoToStr(r.FIND_PROC); }, fTextoV)}};
}
const auto LC111 = LayoutProcesso("C111");
const auto LC489 = LayoutProcesso("C489");
const auto LC499 = LayoutProcesso("C499");
const auto LC890 = LayoutProcesso("C890");

// A value read as a number; null stays an empty field (a null amount never stops the file).
TValorCampo ComoNumero(const TVariantSPED &v)
{
    if (const double *d = std::get_if<double>(&v))
        return *d;
    if (const Currency *c = std::get_if<Currency>(&v))
        return *c;
    if (std::holds_alternative<std::string>(v))
        throw EZOVaTXTClassErro("Parâmetro \"Value\" não possui um valor numérico.");
    return std::string();
}

const TLayoutRegistro<TRegistroC400> LC400{"C400",
                                           {Campo("COD_MOD", &TRegistroC400::FCOD_MOD, fTextoV),
                                            Campo("ECF_MOD", &TRegistroC400::FECF_MOD, fTextoV),
                                            Campo("ECF_FAB", &TRegistroC400::FECF_FAB, fTextoV),
                                            Campo("ECF_CX", &TRegistroC400::FECF_CX, fInteiro(3))}};

const TLayoutRegistro<TRegistroC405> LC405{
    "C405",
    {Campo("DT_DOC", &TRegistroC405::FDT_DOC, VazioSeZero(fData())), Campo("CRO", &TRegistroC405::FCRO, fInteiro(3)),
     Campo("CRZ", &TRegistroC405::FCRZ, fInteiro(6)), Campo("NUM_COO_FIN", &TRegistroC405::FNUM_COO_FIN, fInteiro(6)),
     Campo("GT_FIN", &TRegistroC405::FGT_FIN, fValor), Campo("VL_BRT", &TRegistroC405::FVL_BRT, fValor)}};

const TLayoutRegistro<TRegistroC490> LC490{"C490",
                                           {Campo("DT_DOC_INI", &TRegistroC490::FDT_DOC_INI, VazioSeZero(fData())),
                                            Campo("DT_DOC_FIN", &TRegistroC490::FDT_DOC_FIN, VazioSeZero(fData())),
                                            Campo("COD_MOD", &TRegistroC490::FCOD_MOD, fTextoV)}};

// C481, C485, C491 and C495 as written: the CST text, the five values and the handler's flags.
struct TLinhaECF
{
    std::string CST, COD_ITEM, COD_CTA;
    int64_t CFOP = 0;
    Currency VL_ITEM;
    const TVariantSPED *Valores[5];
    bool Nulo[5];
};

template <class R> TLinhaECF LinhaECF(const R &r, std::string Cst, int64_t Cfop,
                                      std::array<const TVariantSPED *, 5> Valores)
{
    TLinhaECF l{std::move(Cst), r.FCOD_ITEM, r.FCOD_CTA, Cfop, r.FVL_ITEM, {}, {}};
    for (size_t i = 0; i < 5; ++i)
        l.Valores[i] = Valores[i];
    return l;
}
TLinhaECF Linha(const TRegistroC481 &r)
{
    return LinhaECF(r, CstPisToStr(r.FCST_PIS), 0,
                    {&r.FVL_BC_PIS, &r.FALIQ_PIS, &r.FQUANT_BC_PIS, &r.FALIQ_PIS_QUANT, &r.FVL_PIS});
}
TLinhaECF Linha(const TRegistroC485 &r)
{
    return LinhaECF(r, CstCofinsToStr(r.FCST_COFINS), 0,
                    {&r.FVL_BC_COFINS, &r.FALIQ_COFINS, &r.FQUANT_BC_COFINS, &r.FALIQ_COFINS_QUANT, &r.FVL_COFINS});
}
TLinhaECF Linha(const TRegistroC491 &r)
{
    return LinhaECF(r, CstPisToStr(r.FCST_PIS), r.FCFOP,
                    {&r.FVL_BC_PIS, &r.FALIQ_PIS, &r.FQUANT_BC_PIS, &r.FALIQ_PIS_QUANT, &r.FVL_PIS});
}
TLinhaECF Linha(const TRegistroC495 &r)
{
    return LinhaECF(r, CstCofinsToStr(r.FCST_COFINS), r.FCFOP,
                    {&r.FVL_BC_COFINS, &r.FALIQ_COFINS, &r.FQUANT_BC_COFINS, &r.FALIQ_COFINS_QUANT, &r.FVL_COFINS});
}

// Per reduction (C481, C485) the item comes after the values; per period (C491, C495) first, with the CFOP.
// Without a handler the values are variants (null empty, zero written); with one they are fixed-decimal
// numbers, empty when zero as the handler's flags say.
TLayoutRegistro<TLinhaECF> LayoutECF(std::string_view Codigo, bool PorPeriodo, bool ComEvento)
{
    static constexpr std::string_view nomes[5] = {"VL_BC", "ALIQ", "QUANT_BC", "ALIQ_QUANT", "VL"};
    static constexpr int decimais[5] = {2, 4, 3, 4, 2};
    TLayoutRegistro<TLinhaECF> l{Codigo, {}};
    auto &c = l.Campos;
    if (PorPeriodo)
        c.push_back(Campo("COD_ITEM", &TLinhaECF::COD_ITEM, fTextoV));
    c.push_back(Campo("CST", &TLinhaECF::CST, fTextoV));
    if (PorPeriodo)
        c.push_back(Campo("CFOP", &TLinhaECF::CFOP, fInteiro(4)));
    c.push_back(Campo("VL_ITEM", &TLinhaECF::VL_ITEM, fValor));
    for (size_t i = 0; i < 5; ++i)
        if (!ComEvento)
            c.push_back(Campo(nomes[i], [i](const TLinhaECF &r) { return *r.Valores[i]; }, fVariante(decimais[i])));
        else
            c.push_back(Campo(nomes[i], [i](const TLinhaECF &r) { return ComoNumero(*r.Valores[i]); },
                              i == 4 ? fValor : fFixo(decimais[i]))
                            .VazioQuando([i](const TLinhaECF &r, const TContextoSPED &) { return r.Nulo[i]; }));
    if (!PorPeriodo)
        c.push_back(Campo("COD_ITEM", &TLinhaECF::COD_ITEM, fTextoV));
    c.push_back(Campo("COD_CTA", &TLinhaECF::COD_CTA, fTextoV));
    return l;
}

template <class R> std::string_view CodigoECF();
template <> std::string_view CodigoECF<TRegistroC481>() { return "C481"; }
template <> std::string_view CodigoECF<TRegistroC485>() { return "C485"; }
template <> std::string_view CodigoECF<TRegistroC491>() { return "C491"; }
template <> std::string_view CodigoECF<TRegistroC495>() { return "C495"; }

const TLayoutRegistro<TRegistroC860> LC860{"C860",
                                           {Campo("COD_MOD", &TRegistroC860::FCOD_MOD, VazioSeZero(fTexto(2))),
                                            Campo("NR_SAT", &TRegistroC860::FNR_SAT, fInteiro(9)),
                                            Campo("DT_DOC", &TRegistroC860::FDT_DOC, VazioSeZero(fData())),
                                            Campo("DOC_INI", &TRegistroC860::FDOC_INI, fInteiro(6)),
                                            Campo("DOC_FIM", &TRegistroC860::FDOC_FIM, fInteiro(6))}};

// The rate of a coupon item is left empty when zero only under CST 05 (contribution by tax substitution).
template <class R, class C>
TCampoSPED<R> AliquotaSAT(std::string_view Nome, TVariantSPED R::*Aliq, C R::*Cst, C PorST)
{
    return Campo(Nome, [Aliq](const R &r) { return ComoNumero(r.*Aliq); }, fFixo(4))
        .VazioQuando([Cst, PorST](const R &r, const TContextoSPED &) { return r.*Cst == PorST; });
}

const TLayoutRegistro<TRegistroC870> LC870{
    "C870",
    {Campo("COD_ITEM", &TRegistroC870::FCOD_ITEM, fTextoV), Campo("CFOP", &TRegistroC870::FCFOP, VazioSeZero(fTexto(4))),
     Campo("VL_ITEM", &TRegistroC870::FVL_ITEM, fValorNulo), Campo("VL_DESC", &TRegistroC870::FVL_DESC, fValorNulo),
     Campo("CST_PIS", [](const TRegistroC870 &r) { return CstPisToStr(r.FCST_PIS); }, fTextoV),
     Campo("VL_BC_PIS", &TRegistroC870::FVL_BC_PIS, fValorNulo),
     AliquotaSAT("ALIQ_PIS", &TRegistroC870::FALIQ_PIS, &TRegistroC870::FCST_PIS, stpisValorAliquotaPorST),
     Campo("VL_PIS", &TRegistroC870::FVL_PIS, fValorNulo),
     Campo("CST_COFINS", [](const TRegistroC870 &r) { return CstCofinsToStr(r.FCST_COFINS); }, fTextoV),
     Campo("VL_BC_COFINS", &TRegistroC870::FVL_BC_COFINS, fValorNulo),
     AliquotaSAT("ALIQ_COFINS", &TRegistroC870::FALIQ_COFINS, &TRegistroC870::FCST_COFINS,
                 stcofinsValorAliquotaPorST),
     Campo("VL_COFINS", &TRegistroC870::FVL_COFINS, fValorNulo), Campo("COD_CTA", &TRegistroC870::FCOD_CTA, fTextoV)}};

const TLayoutRegistro<TRegistroC880> LC880{
    "C880",
    {Campo("COD_ITEM", &TRegistroC880::FCOD_ITEM, fTextoV), Campo("CFOP", &TRegistroC880::FCFOP, VazioSeZero(fTexto(4))),
     Campo("VL_ITEM", &TRegistroC880::FVL_ITEM, fValorNulo),
     Campo("CST_PIS", [](const TRegistroC880 &r) { return CstPisToStr(r.FCST_PIS); }, fTextoV),
     Campo("QUANT_BC_PIS", &TRegistroC880::FQUANT_BC_PIS, fNumeroNulo(3)),
     Campo("ALIQ_PIS_QUANT", &TRegistroC880::FALIQ_PIS_QUANT, fNumeroNulo(4)),
     Campo("VL_PIS", &TRegistroC880::FVL_PIS, fValorNulo),
     Campo("CST_COFINS", [](const TRegistroC880 &r) { return CstCofinsToStr(r.FCST_COFINS); }, fTextoV),
     Campo("QUANT_BC_COFINS", &TRegistroC880::FQUANT_BC_COFINS, fNumeroNulo(3)),
     Campo("ALIQ_COFINS_QUANT", &TRegistroC880::FALIQ_COFINS_QUANT, fNumeroNulo(4)),
     Campo("VL_COFINS", &TRegistroC880::FVL_COFINS, fValorNulo), Campo("COD_CTA", &TRegistroC880::FCOD_CTA, fTextoV)}};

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
    EscreveLista(e.RegistroC400, LC400, [this](const TRegistroC400 &r) {
        EscreveLista(r.RegistroC405, LC405, [this](const TRegistroC405 &z) {
            WriteDetalheECF(z.RegistroC481, OnBeforeWriteRegistroC481);
            WriteDetalheECF(z.RegistroC485, OnBeforeWriteRegistroC485);
        });
        EscreveLista(r.RegistroC489, LC489);
    });
    e.RegistroC400.Clear();
    EscreveLista(e.RegistroC490, LC490, [this](const TRegistroC490 &r) {
        WriteDetalheECF(r.RegistroC491, OnBeforeWriteRegistroC491);
        WriteDetalheECF(r.RegistroC495, OnBeforeWriteRegistroC495);
        EscreveLista(r.RegistroC499, LC499);
    });
    e.RegistroC490.Clear();
    if (e.RegistroC800.Count() > 0)
    {
        AssignError("(C-800) ESTABELECIMENTO " + e.FCNPJ + ": " + std::to_string(e.RegistroC800.Count()) +
                    " registro(s) C800 (CF-e SAT) não são gerados por este programa e ficaram fora do arquivo!");
        e.RegistroC800.Clear();
    }
    // The consolidation of SAT coupons (C860) exists from the periods of May 2015 on.
    if (DT_INI() >= EncodeDate(2015, 5, 1))
        EscreveLista(e.RegistroC860, LC860, [this](const TRegistroC860 &r) {
            EscreveLista(r.RegistroC870, LC870);
            EscreveLista(r.RegistroC880, LC880);
            EscreveLista(r.RegistroC890, LC890);
        });
    e.RegistroC860.Clear();
}

template <class R, class H> void TBloco_C::WriteDetalheECF(const TRegistroList<R> &Lista, const H &Evento)
{
    const bool porPeriodo = std::is_same_v<R, TRegistroC491> || std::is_same_v<R, TRegistroC495>;
    static const TLayoutRegistro<TLinhaECF> semEvento = LayoutECF(CodigoECF<R>(), porPeriodo, false);
    static const TLayoutRegistro<TLinhaECF> comEvento = LayoutECF(CodigoECF<R>(), porPeriodo, true);
    bool nulo[5] = {false, false, false, false, false};
    for (size_t i = 0; i < Lista.Count(); ++i)
    {
        const R &r = Lista.Items(i);
        TLinhaECF l = Linha(r);
        if (Evento)
            Evento(r, nulo[0], nulo[1], nulo[2], nulo[3], nulo[4]);
        std::copy(std::begin(nulo), std::end(nulo), l.Nulo);
        EscreveRegistro(Evento ? comEvento : semEvento, l);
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
