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

// True for the four situations in which a number was issued but no valid operation stands behind
// it; every other code returns false. Two places depend on this list: ValorC100 uses it to decide
// when a zero becomes an empty field, and WriteRegistroC100 uses it to decide when to blank the
// record. A situation added here changes both at once, which keeps them in step.
bool Cancelado(TZOVaCodSit s)
{
    return s == sdfCancelado || s == sdfExtCancelado || s == sdfDenegado || s == sdfInutilizado;
}

// Money of a C100: empty when zero only for a cancelled, denied or voided number.
TCampoSPED<TRegistroC100> ValorC100(std::string_view Nome, Currency TRegistroC100::*Membro)
{
    // The test runs per record at write time, so one layout serves valid and cancelled documents
    // alike. A regular note with no discount still shows a zero in VL_DESC, while a cancelled one
    // shows nothing there, because WriteRegistroC100 has already zeroed its amounts.
    return Campo(Nome, Membro, fValor).VazioQuando([](const TRegistroC100 &r, const TContextoSPED &) {
        return Cancelado(r.fCOD_SIT);
    });
}

// The text for "sem pagamento" is a parameter because it is the only code that depends on the
// period. CampoCodigo takes its converter as a template argument called with the value alone, so
// the two wrappers below fix that text and are what the layout refers to.
std::string_view IndPgto(TZOVaIndPgto v, std::string_view SemPagamento)
{
    switch (v)
    {
    case tpVista: return "0";
    case tpPrazo: return "1";
    case tpSemPagamento: return SemPagamento;
    // tpNenhum ends here and gives an empty field; WriteRegistroC100 relies on that when it blanks
    // a cancelled document.
    default: return "";
    }
}
// "Sem pagamento" became code 2 with the layout of July 2012 (code 9 before).
std::string_view IndPgtoAte2012(TZOVaIndPgto v)
{
    return IndPgto(v, "9");
}
std::string_view IndPgtoDesde2012(TZOVaIndPgto v)
{
    return IndPgto(v, "2");
}

// The IPI period of an item as its ordinal; none empty.
std::string IndApur(TZOVaApuracaoIPI v)
{
    // The digit written is the numeric value of the enumerator, so the values of TZOVaApuracaoIPI
    // are part of the file format: reordering that enum would change what C170 reports without any
    // compile error.
    return v == iaVazio ? "" : std::to_string(v);
}

// IND_ESCRI has no empty or error case: whatever is not IndEscriConsolidado is written as "2".
const TLayoutRegistro<TRegistroC010> LC010{
    "C010",
    {Campo("CNPJ", &TRegistroC010::fCNPJ, VazioSeZero(fTexto(14))),
     Campo(
         "IND_ESCRI", [](const TRegistroC010 &r) { return r.fIND_ESCRI == IndEscriConsolidado ? "1" : "2"; },
         fTextoV)}};

// The order of the entries is the order of the columns in the line. IND_PGTO is listed twice, with
// conditions that meet at 1 July 2012, so that a file carries one of the two. If the date is
// changed in one entry, it must be changed in the other too, or some periods would get two columns
// or none and every later column would shift.
const TLayoutRegistro<TRegistroC100> LC100{
    "C100",
    {CampoCodigo<IndTipoOperToStr>("IND_OPER", &TRegistroC100::fIND_OPER, fTextoV),
     Campo("IND_EMIT", &TRegistroC100::fIND_EMIT, fInteiro()),
     Campo("COD_PART", &TRegistroC100::fCOD_PART, fTextoV),
     Campo("COD_MOD", &TRegistroC100::fCOD_MOD, fTextoV),
     CampoCodigo<CodSitToStr>("COD_SIT", &TRegistroC100::fCOD_SIT, fTextoV),
     Campo("SER", &TRegistroC100::fSER, fTextoV),
     Campo("NUM_DOC", &TRegistroC100::fNUM_DOC, fTextoV),
     Campo("CHV_NFE", &TRegistroC100::fCHV_NFE, fTextoV),
     Campo("DT_DOC", &TRegistroC100::fDT_DOC, VazioSeZero(fData())),
     Campo("DT_E_S", &TRegistroC100::fDT_E_S, VazioSeZero(fData())),
     ValorC100("VL_DOC", &TRegistroC100::fVL_DOC),
     CampoCodigo<IndPgtoAte2012>("IND_PGTO", &TRegistroC100::fIND_PGTO, fTextoV).Se(AntesData(2012, 7, 1)),
     CampoCodigo<IndPgtoDesde2012>("IND_PGTO", &TRegistroC100::fIND_PGTO, fTextoV).Se(DesdeData(2012, 7, 1)),
     ValorC100("VL_DESC", &TRegistroC100::fVL_DESC),
     ValorC100("VL_ABAT_NT", &TRegistroC100::fVL_ABAT_NT),
     ValorC100("VL_MERC", &TRegistroC100::fVL_MERC),
     CampoCodigo<IndFrtToStr>("IND_FRT", &TRegistroC100::fIND_FRT, fTextoV),
     ValorC100("VL_FRT", &TRegistroC100::fVL_FRT),
     ValorC100("VL_SEG", &TRegistroC100::fVL_SEG),
     ValorC100("VL_OUT_DA", &TRegistroC100::fVL_OUT_DA),
     ValorC100("VL_BC_ICMS", &TRegistroC100::fVL_BC_ICMS),
     ValorC100("VL_ICMS", &TRegistroC100::fVL_ICMS),
     ValorC100("VL_BC_ICMS_ST", &TRegistroC100::fVL_BC_ICMS_ST),
     ValorC100("VL_ICMS_ST", &TRegistroC100::fVL_ICMS_ST),
     ValorC100("VL_IPI", &TRegistroC100::fVL_IPI),
     ValorC100("VL_PIS", &TRegistroC100::fVL_PIS),
     ValorC100("VL_COFINS", &TRegistroC100::fVL_COFINS),
     ValorC100("VL_PIS_ST", &TRegistroC100::fVL_PIS_ST),
     ValorC100("VL_COFINS_ST", &TRegistroC100::fVL_COFINS_ST)}};

const TLayoutRegistro<TRegistroC110> LC110{
    "C110",
    {Campo("COD_INF", &TRegistroC110::fCOD_INF, fTextoV), Campo("TXT_COMPL", &TRegistroC110::fTXT_COMPL, fTextoV)}};

const TLayoutRegistro<TRegistroC120> LC120{"C120",
                                           {Campo("COD_DOC_IMP", &TRegistroC120::fCOD_DOC_IMP, fInteiro()),
                                            Campo("NUM_DOC__IMP", &TRegistroC120::fNUM_DOC__IMP, fTextoV),
                                            Campo("PIS_IMP", &TRegistroC120::fPIS_IMP, fValor),
                                            Campo("COFINS_IMP", &TRegistroC120::fCOFINS_IMP, fValor),
                                            Campo("NUM_ACDRAW", &TRegistroC120::fNUM_ACDRAW, VazioSeZero(fTexto(20)))}};

// The contribution can be computed by percentage or by quantity, and the line has columns for
// both. Base, rates and quantities go through fVariante, where null gives an empty field and zero
// is written, so the pair that does not apply should be left null rather than set to 0. The three
// IPI values follow another rule and are empty when zero.
const TLayoutRegistro<TRegistroC170> LC170{
    "C170",
    {Campo("NUM_ITEM", &TRegistroC170::fNUM_ITEM, fTextoV),
     Campo("COD_ITEM", &TRegistroC170::fCOD_ITEM, fTextoV),
     Campo("DESCR_COMPL", &TRegistroC170::fDESCR_COMPL, fTextoV),
     Campo("QTD", &TRegistroC170::fQTD, fVariante(5)),
     Campo("UNID", &TRegistroC170::fUNID, fTextoV),
     Campo("VL_ITEM", &TRegistroC170::fVL_ITEM, fValor),
     Campo("VL_DESC", &TRegistroC170::fVL_DESC, fValor),
     Campo("IND_MOV", &TRegistroC170::fIND_MOV, fInteiro()),
     CampoCodigo<CstIcmsToStr>("CST_ICMS", &TRegistroC170::fCST_ICMS, fTextoV),
     Campo("CFOP", &TRegistroC170::fCFOP, VazioSeZero(fTexto(4))),
     Campo("COD_NAT", &TRegistroC170::fCOD_NAT, fTextoV),
     Campo("VL_BC_ICMS", &TRegistroC170::fVL_BC_ICMS, fValor),
     Campo("ALIQ_ICMS", &TRegistroC170::fALIQ_ICMS, fValor),
     Campo("VL_ICMS", &TRegistroC170::fVL_ICMS, fValor),
     Campo("VL_BC_ICMS_ST", &TRegistroC170::fVL_BC_ICMS_ST, fValor),
     Campo("ALIQ_ST", &TRegistroC170::fALIQ_ST, fValor),
     Campo("VL_ICMS_ST", &TRegistroC170::fVL_ICMS_ST, fValor),
     CampoCodigo<IndApur>("IND_APUR", &TRegistroC170::fIND_APUR, fTextoV),
     CampoCodigo<CstIpiToStr>("CST_IPI", &TRegistroC170::fCST_IPI, fTextoV),
     Campo("COD_ENQ", &TRegistroC170::fCOD_ENQ, fTextoV),
     Campo("VL_BC_IPI", &TRegistroC170::fVL_BC_IPI, VazioSeZero(fValor)),
     Campo("ALIQ_IPI", &TRegistroC170::fALIQ_IPI, VazioSeZero(fValor)),
     Campo("VL_IPI", &TRegistroC170::fVL_IPI, VazioSeZero(fValor)),
     CampoCodigo<CstPisToStr>("CST_PIS", &TRegistroC170::fCST_PIS, fTextoV),
     Campo("VL_BC_PIS", &TRegistroC170::fVL_BC_PIS, fVariante(2)),
     Campo("ALIQ_PIS_PERC", &TRegistroC170::fALIQ_PIS_PERC, fVariante(4)),
     Campo("QUANT_BC_PIS", &TRegistroC170::fQUANT_BC_PIS, fVariante(3)),
     Campo("ALIQ_PIS_R", &TRegistroC170::fALIQ_PIS_R, fVariante(4)),
     Campo("VL_PIS", &TRegistroC170::fVL_PIS, fValorNulo),
     CampoCodigo<CstCofinsToStr>("CST_COFINS", &TRegistroC170::fCST_COFINS, fTextoV),
     Campo("VL_BC_COFINS", &TRegistroC170::fVL_BC_COFINS, fVariante(2)),
     Campo("ALIQ_COFINS_PERC", &TRegistroC170::fALIQ_COFINS_PERC, fVariante(4)),
     Campo("QUANT_BC_COFINS", &TRegistroC170::fQUANT_BC_COFINS, fVariante(3)),
     Campo("ALIQ_COFINS_R", &TRegistroC170::fALIQ_COFINS_R, fVariante(4)),
     Campo("VL_COFINS", &TRegistroC170::fVL_COFINS, fValorNulo),
     Campo("COD_CTA", &TRegistroC170::fCOD_CTA, fTextoV)}};

// C175 has the same two ways of computing the contribution as C170, but its bases, rates and
// quantities use fValorNulo and fNumeroNulo instead of fVariante. Keep that in mind before copying
// an entry from one table to the other.
const TLayoutRegistro<TRegistroC175> LC175{
    "C175",
    {Campo("CFOP", &TRegistroC175::fCFOP, VazioSeZero(fTexto(4))), Campo("VL_OPR", &TRegistroC175::fVL_OPR, fValorNulo),
     Campo("VL_DESC", &TRegistroC175::fVL_DESC, fValorNulo),
     CampoCodigo<CstPisToStr>("CST_PIS", &TRegistroC175::fCST_PIS, fTextoV),
     Campo("VL_BC_PIS", &TRegistroC175::fVL_BC_PIS, fValorNulo),
     Campo("ALIQ_PIS", &TRegistroC175::fALIQ_PIS, fNumeroNulo(4)),
     Campo("QUANT_BC_PIS", &TRegistroC175::fQUANT_BC_PIS, fNumeroNulo(3)),
     Campo("ALIQ_PIS_QUANT", &TRegistroC175::fALIQ_PIS_QUANT, fNumeroNulo(4)),
     Campo("VL_PIS", &TRegistroC175::fVL_PIS, fValorNulo),
     CampoCodigo<CstCofinsToStr>("CST_COFINS", &TRegistroC175::fCST_COFINS, fTextoV),
     Campo("VL_BC_COFINS", &TRegistroC175::fVL_BC_COFINS, fValorNulo),
     Campo("ALIQ_COFINS", &TRegistroC175::fALIQ_COFINS, fNumeroNulo(4)),
     Campo("QUANT_BC_COFINS", &TRegistroC175::fQUANT_BC_COFINS, fNumeroNulo(3)),
     Campo("ALIQ_COFINS_QUANT", &TRegistroC175::fALIQ_COFINS_QUANT, fNumeroNulo(4)),
     Campo("VL_COFINS", &TRegistroC175::fVL_COFINS, fValorNulo), Campo("COD_CTA", &TRegistroC175::fCOD_CTA, fTextoV),
     Campo("INFO_COMPL", &TRegistroC175::fINFO_COMPL, fTextoV)}};

// Registers that list the processes behind a document share one layout and differ only in their
// code, so a change to LayoutProcesso reaches all of them, including the C188, C198, C509 and C609
// tables below. Like the other tables at this level they are const, built once and only read while
// blocks are written.
const auto LC111 = LayoutProcesso("C111");
const auto LC489 = LayoutProcesso("C489");
const auto LC499 = LayoutProcesso("C499");
const auto LC890 = LayoutProcesso("C890");

// A value read as a number; null stays an empty field (a null amount never stops the file).
TValorCampo ComoNumero(const TVariantSPED &v)
{
    // Both numeric kinds are passed on unrounded; the number of decimals is decided later by the
    // format of the field that calls this function.
    if (const double *d = std::get_if<double>(&v))
        return *d;
    if (const Currency *c = std::get_if<Currency>(&v))
        return *c;
    // Text is refused even when it holds digits: "1.65" as a string raises the error, 1.65 as a
    // double does not. The conversion runs inside the field's getter, so the error appears while
    // the register is being written and not when the value is assigned.
    if (std::holds_alternative<std::string>(v))
        throw EZOVaTXTClassErro("Parâmetro \"Value\" não possui um valor numérico.");
    // Null is passed on as empty text and not as 0, because a 0 would reach the fixed-decimal
    // formats and put an amount in the file that nobody informed.
    return std::string();
}

const TLayoutRegistro<TRegistroC400> LC400{
    "C400",
    {Campo("COD_MOD", &TRegistroC400::fCOD_MOD, fTextoV), Campo("ECF_MOD", &TRegistroC400::fECF_MOD, fTextoV),
     Campo("ECF_FAB", &TRegistroC400::fECF_FAB, fTextoV), Campo("ECF_CX", &TRegistroC400::fECF_CX, fInteiro(3))}};

const TLayoutRegistro<TRegistroC405> LC405{
    "C405",
    {Campo("DT_DOC", &TRegistroC405::fDT_DOC, VazioSeZero(fData())), Campo("CRO", &TRegistroC405::fCRO, fInteiro(3)),
     Campo("CRZ", &TRegistroC405::fCRZ, fInteiro(6)), Campo("NUM_COO_FIN", &TRegistroC405::fNUM_COO_FIN, fInteiro(6)),
     Campo("GT_FIN", &TRegistroC405::fGT_FIN, fValor), Campo("VL_BRT", &TRegistroC405::fVL_BRT, fValor)}};

const TLayoutRegistro<TRegistroC490> LC490{"C490",
                                           {Campo("DT_DOC_INI", &TRegistroC490::fDT_DOC_INI, VazioSeZero(fData())),
                                            Campo("DT_DOC_FIN", &TRegistroC490::fDT_DOC_FIN, VazioSeZero(fData())),
                                            Campo("COD_MOD", &TRegistroC490::fCOD_MOD, fTextoV)}};

// C481, C485, C491 and C495 as written: the CST text, the five values and the handler's flags.
struct TLinhaECF
{
    // These texts are copies, so they do not depend on the register, unlike the pointers in
    // Valores.
    std::string CST, COD_ITEM, COD_CTA;
    // Stays 0 for C481 and C485, whose layout has no CFOP column and so never reads it.
    int64_t CFOP = 0;
    Currency VL_ITEM;
    // Fixed order: base, percentage rate, quantity, rate per quantity, amount. The names and
    // decimals in LayoutECF and the flags in Nulo use the same index, so a change of order has to
    // be made in all of them. The pointers are valid only as long as the register the line was
    // made from.
    const TVariantSPED *Valores[5];
    // Read only by the layout used with a handler; WriteDetalheECF fills it for each line after
    // the handler has run.
    bool Nulo[5];
    // Points into the register it is made from: never made empty on its own.
    static constexpr bool kVistaDeRegistro = true;
};

// Takes what the four registers have in common straight from r, and receives as arguments what
// differs in name or may be absent: the CST text, the CFOP and the five values. R can be any
// register with fCOD_ITEM, fCOD_CTA and fVL_ITEM.
template <class R>
TLinhaECF LinhaECF(const R &r, std::string Cst, int64_t Cfop, std::array<const TVariantSPED *, 5> Valores)
{
    // The initialisers follow the order in which the members of TLinhaECF are declared. COD_ITEM
    // and COD_CTA are both text, so swapping their declarations would still compile and would
    // exchange the two columns. The last two pairs of braces start the pointers as null and the
    // flags as false.
    TLinhaECF l{std::move(Cst), r.fCOD_ITEM, r.fCOD_CTA, Cfop, r.fVL_ITEM, {}, {}};
    for (size_t i = 0; i < 5; ++i)
        l.Valores[i] = Valores[i];
    return l;
}
// The four overloads let WriteDetalheECF turn any of its registers into the same line by argument
// type alone. Each returns pointers into its argument, so the register must outlive the line;
// passing a temporary would leave them dangling.
TLinhaECF Linha(const TRegistroC481 &r)
{
    return LinhaECF(r, CstPisToStr(r.fCST_PIS), 0,
                    {&r.fVL_BC_PIS, &r.fALIQ_PIS, &r.fQUANT_BC_PIS, &r.fALIQ_PIS_QUANT, &r.fVL_PIS});
}
TLinhaECF Linha(const TRegistroC485 &r)
{
    return LinhaECF(r, CstCofinsToStr(r.fCST_COFINS), 0,
                    {&r.fVL_BC_COFINS, &r.fALIQ_COFINS, &r.fQUANT_BC_COFINS, &r.fALIQ_COFINS_QUANT, &r.fVL_COFINS});
}
// The registers per period have a CFOP of their own, which is passed on here instead of the 0 used
// for those per reduction.
TLinhaECF Linha(const TRegistroC491 &r)
{
    return LinhaECF(r, CstPisToStr(r.fCST_PIS), r.fCFOP,
                    {&r.fVL_BC_PIS, &r.fALIQ_PIS, &r.fQUANT_BC_PIS, &r.fALIQ_PIS_QUANT, &r.fVL_PIS});
}
TLinhaECF Linha(const TRegistroC495 &r)
{
    return LinhaECF(r, CstCofinsToStr(r.fCST_COFINS), r.fCFOP,
                    {&r.fVL_BC_COFINS, &r.fALIQ_COFINS, &r.fQUANT_BC_COFINS, &r.fALIQ_COFINS_QUANT, &r.fVL_COFINS});
}

// Per reduction (C481, C485) the item comes after the values; per period (C491, C495) first, with the CFOP.
// Without a handler the values are variants (null empty, zero written); with one they are fixed-decimal
// numbers, empty when zero as the handler's flags say.
TLayoutRegistro<TLinhaECF> LayoutECF(std::string_view Codigo, bool PorPeriodo, bool ComEvento)
{
    // The names carry no PIS or COFINS suffix because the same columns serve C481 and C491 for one
    // contribution and C485 and C495 for the other.
    static constexpr std::string_view nomes[5] = {"VL_BC", "ALIQ", "QUANT_BC", "ALIQ_QUANT", "VL"};
    // Decimals by index: 2 for the base and the amount, 3 for the quantity, 4 for both rates. A
    // rate of 1.65 is therefore written with four places when a handler is set.
    static constexpr int decimais[5] = {2, 4, 3, 4, 2};
    TLayoutRegistro<TLinhaECF> l{Codigo, {}};
    auto &c = l.Campos;
    // Following the pushes, C491 gets COD_ITEM, CST, CFOP, VL_ITEM, the five values and COD_CTA,
    // ten fields in all. C481 gets CST, VL_ITEM, the five values, COD_ITEM and COD_CTA, nine in
    // all. Since position is what identifies a column, the order of these pushes must not change.
    if (PorPeriodo)
        c.push_back(Campo("COD_ITEM", &TLinhaECF::COD_ITEM, fTextoV));
    c.push_back(Campo("CST", &TLinhaECF::CST, fTextoV));
    if (PorPeriodo)
        c.push_back(Campo("CFOP", &TLinhaECF::CFOP, fInteiro(4)));
    c.push_back(Campo("VL_ITEM", &TLinhaECF::VL_ITEM, fValor));
    // The lambdas outlive the loop inside the returned layout, so they capture i by value; a
    // reference would dangle. The getters also differ in what they accept: with a handler the
    // value goes through ComoNumero, which raises an error for text, while without one the variant
    // goes to the format as it is.
    for (size_t i = 0; i < 5; ++i)
        if (!ComEvento)
            c.push_back(Campo(
                nomes[i], [i](const TLinhaECF &r) { return *r.Valores[i]; }, fVariante(decimais[i])));
        else
            c.push_back(Campo(
                            nomes[i], [i](const TLinhaECF &r) { return ComoNumero(*r.Valores[i]); },
                            i == 4 ? fValor : fFixo(decimais[i]))
                            .VazioQuando([i](const TLinhaECF &r, const TContextoSPED &) { return r.Nulo[i]; }));
    if (!PorPeriodo)
        c.push_back(Campo("COD_ITEM", &TLinhaECF::COD_ITEM, fTextoV));
    c.push_back(Campo("COD_CTA", &TLinhaECF::COD_CTA, fTextoV));
    return l;
}

// The general template is declared without a body, so only the registers specialised below have a
// code. A further register written through WriteDetalheECF needs its own specialisation here and
// its own Linha overload.
template <class R>
std::string_view CodigoECF();
template <>
std::string_view CodigoECF<TRegistroC481>()
{
    return "C481";
}
template <>
std::string_view CodigoECF<TRegistroC485>()
{
    return "C485";
}
template <>
std::string_view CodigoECF<TRegistroC491>()
{
    return "C491";
}
template <>
std::string_view CodigoECF<TRegistroC495>()
{
    return "C495";
}

const TLayoutRegistro<TRegistroC860> LC860{"C860",
                                           {Campo("COD_MOD", &TRegistroC860::fCOD_MOD, VazioSeZero(fTexto(2))),
                                            Campo("NR_SAT", &TRegistroC860::fNR_SAT, fInteiro(9)),
                                            Campo("DT_DOC", &TRegistroC860::fDT_DOC, VazioSeZero(fData())),
                                            Campo("DOC_INI", &TRegistroC860::fDOC_INI, fInteiro(6)),
                                            Campo("DOC_FIM", &TRegistroC860::fDOC_FIM, fInteiro(6))}};

// The rate of a coupon item is left empty when zero only under CST 05 (contribution by tax substitution).
template <class R, class C>
TCampoSPED<R> AliquotaSAT(std::string_view Nome, TVariantSPED R::*Aliq, C R::*Cst, C PorST)
{
    // Three outcomes for the rate: null gives an empty field through ComoNumero, 0 gives an empty
    // field only if the CST of the same item equals PorST, and any other number gets four
    // decimals. So a 0 under another CST still appears as a zero rate. C is deduced from both the
    // member and PorST, so a PIS field cannot be paired with a COFINS code.
    return Campo(
               Nome, [Aliq](const R &r) { return ComoNumero(r.*Aliq); }, fFixo(4))
        .VazioQuando([Cst, PorST](const R &r, const TContextoSPED &) { return r.*Cst == PorST; });
}

// Items taxed by percentage: base and rate, with no quantity columns. The two rates go through
// AliquotaSAT, each looking at the CST of its own contribution, so one can be empty while the
// other shows zero.
const TLayoutRegistro<TRegistroC870> LC870{
    "C870",
    {Campo("COD_ITEM", &TRegistroC870::fCOD_ITEM, fTextoV),
     Campo("CFOP", &TRegistroC870::fCFOP, VazioSeZero(fTexto(4))),
     Campo("VL_ITEM", &TRegistroC870::fVL_ITEM, fValorNulo), Campo("VL_DESC", &TRegistroC870::fVL_DESC, fValorNulo),
     CampoCodigo<CstPisToStr>("CST_PIS", &TRegistroC870::fCST_PIS, fTextoV),
     Campo("VL_BC_PIS", &TRegistroC870::fVL_BC_PIS, fValorNulo),
     AliquotaSAT("ALIQ_PIS", &TRegistroC870::fALIQ_PIS, &TRegistroC870::fCST_PIS, stpisValorAliquotaPorST),
     Campo("VL_PIS", &TRegistroC870::fVL_PIS, fValorNulo),
     CampoCodigo<CstCofinsToStr>("CST_COFINS", &TRegistroC870::fCST_COFINS, fTextoV),
     Campo("VL_BC_COFINS", &TRegistroC870::fVL_BC_COFINS, fValorNulo),
     AliquotaSAT("ALIQ_COFINS", &TRegistroC870::fALIQ_COFINS, &TRegistroC870::fCST_COFINS, stcofinsValorAliquotaPorST),
     Campo("VL_COFINS", &TRegistroC870::fVL_COFINS, fValorNulo), Campo("COD_CTA", &TRegistroC870::fCOD_CTA, fTextoV)}};

// Counterpart of C870 for items taxed by quantity: quantity and rate per unit replace base and
// percentage, and there is no discount column.
const TLayoutRegistro<TRegistroC880> LC880{
    "C880",
    {Campo("COD_ITEM", &TRegistroC880::fCOD_ITEM, fTextoV),
     Campo("CFOP", &TRegistroC880::fCFOP, VazioSeZero(fTexto(4))),
     Campo("VL_ITEM", &TRegistroC880::fVL_ITEM, fValorNulo),
     CampoCodigo<CstPisToStr>("CST_PIS", &TRegistroC880::fCST_PIS, fTextoV),
     Campo("QUANT_BC_PIS", &TRegistroC880::fQUANT_BC_PIS, fNumeroNulo(3)),
     Campo("ALIQ_PIS_QUANT", &TRegistroC880::fALIQ_PIS_QUANT, fNumeroNulo(4)),
     Campo("VL_PIS", &TRegistroC880::fVL_PIS, fValorNulo),
     CampoCodigo<CstCofinsToStr>("CST_COFINS", &TRegistroC880::fCST_COFINS, fTextoV),
     Campo("QUANT_BC_COFINS", &TRegistroC880::fQUANT_BC_COFINS, fNumeroNulo(3)),
     Campo("ALIQ_COFINS_QUANT", &TRegistroC880::fALIQ_COFINS_QUANT, fNumeroNulo(4)),
     Campo("VL_COFINS", &TRegistroC880::fVL_COFINS, fValorNulo), Campo("COD_CTA", &TRegistroC880::fCOD_CTA, fTextoV)}};

// ----- consolidations C180 to C396 -------------------------------------------------------------------------------

template <class R, class C>
TLayoutRegistro<R> LayoutC181(std::string_view Codigo, C R::*CstM, TVariantSPED R::*VlBc, TVariantSPED R::*Aliq,
                              TVariantSPED R::*Quant, TVariantSPED R::*AliqQuant, TVariantSPED R::*Vl)
{
    // Members with the same name in both registers are reached through R, and those with a PIS or
    // COFINS suffix come in as member pointers. VlBc, Aliq, Quant, AliqQuant and Vl all have the
    // same type, so two arguments given in the wrong order compile and simply end up in each
    // other's column; check the calls below against this list.
    return {Codigo,
            {Campo(
                 "CST", [CstM](const R &r) { return Cst(r.*CstM); }, fTextoV),
             Campo("CFOP", &R::fCFOP, VazioSeZero(fTexto(4))), Campo("VL_ITEM", &R::fVL_ITEM, fValor),
             Campo("VL_DESC", &R::fVL_DESC, fValorNulo), Campo("VL_BC", VlBc, fValorNulo),
             Campo("ALIQ", Aliq, fVariante(4)), Campo("QUANT_BC", Quant, fNumeroNulo(3)),
             Campo("ALIQ_QUANT", AliqQuant, fVariante(4)), Campo("VL", Vl, fValorNulo),
             Campo("COD_CTA", &R::fCOD_CTA, fTextoV)}};
}
const auto LC181 = LayoutC181("C181", &TRegistroC181::fCST_PIS, &TRegistroC181::fVL_BC_PIS, &TRegistroC181::fALIQ_PIS,
                              &TRegistroC181::fQUANT_BC_PIS, &TRegistroC181::fALIQ_PIS_QUANT, &TRegistroC181::fVL_PIS);
const auto LC185 =
    LayoutC181("C185", &TRegistroC185::fCST_COFINS, &TRegistroC185::fVL_BC_COFINS, &TRegistroC185::fALIQ_COFINS,
               &TRegistroC185::fQUANT_BC_COFINS, &TRegistroC185::fALIQ_COFINS_QUANT, &TRegistroC185::fVL_COFINS);

// C180 and C190 share their shape; only the names of the two dates differ.
template <class R>
TLayoutRegistro<R> LayoutConsolidacao(std::string_view Codigo, std::string_view NomeInicio, TDateTime R::*Inicio,
                                      std::string_view NomeFim, TDateTime R::*Fim)
{
    return {Codigo,
            {Campo("COD_MOD", &R::fCOD_MOD, VazioSeZero(fTexto(2))), Campo(NomeInicio, Inicio, VazioSeZero(fData())),
             Campo(NomeFim, Fim, VazioSeZero(fData())), Campo("COD_ITEM", &R::fCOD_ITEM, fTextoV),
             Campo("COD_NCM", &R::fCOD_NCM, VazioSeZero(fTexto(8))), Campo("EX_IPI", &R::fEX_IPI, fTextoV),
             Campo("VL_TOT_ITEM", &R::fVL_TOT_ITEM, fValor)}};
}
const auto LC180 =
    LayoutConsolidacao("C180", "DT_DOC_INI", &TRegistroC180::fDT_DOC_INI, "DT_DOC_FIN", &TRegistroC180::fDT_DOC_FIN);
const auto LC190 =
    LayoutConsolidacao("C190", "DT_REF_INI", &TRegistroC190::fDT_REF_INI, "DT_REF_FIN", &TRegistroC190::fDT_REF_FIN);
const auto LC188 = LayoutProcesso("C188");
const auto LC198 = LayoutProcesso("C198");

// The amount has its own type parameter V and its format is an argument, because the two registers
// built from this function treat it differently: C191 passes fValorNulo and C195 passes fValor.
// The format given must suit the type of the member. Compared with LayoutC181, the participant
// comes first.
template <class R, class C, class V>
TLayoutRegistro<R> LayoutC191(std::string_view Codigo, C R::*CstM, TVariantSPED R::*VlBc, TVariantSPED R::*Aliq,
                              TVariantSPED R::*Quant, TVariantSPED R::*AliqQuant, V R::*Vl, TFormato FormatoVl)
{
    return {Codigo,
            {Campo("CNPJ_CPF_PART", &R::fCNPJ_CPF_PART, fTextoV),
             Campo(
                 "CST", [CstM](const R &r) { return Cst(r.*CstM); }, fTextoV),
             Campo("CFOP", &R::fCFOP, fInteiro(4)), Campo("VL_ITEM", &R::fVL_ITEM, fValor),
             Campo("VL_DESC", &R::fVL_DESC, fValorNulo), Campo("VL_BC", VlBc, fNumeroNulo(2)),
             Campo("ALIQ", Aliq, fVariante(4)), Campo("QUANT_BC", Quant, fNumeroNulo(3)),
             Campo("ALIQ_QUANT", AliqQuant, fVariante(4)), Campo("VL", Vl, FormatoVl),
             Campo("COD_CTA", &R::fCOD_CTA, fTextoV)}};
}
const auto LC191 =
    LayoutC191("C191", &TRegistroC191::fCST_PIS, &TRegistroC191::fVL_BC_PIS, &TRegistroC191::fALIQ_PIS,
               &TRegistroC191::fQUANT_BC_PIS, &TRegistroC191::fALIQ_PIS_QUANT, &TRegistroC191::fVL_PIS, fValorNulo);
const auto LC195 = LayoutC191("C195", &TRegistroC195::fCST_COFINS, &TRegistroC195::fVL_BC_COFINS,
                              &TRegistroC195::fALIQ_COFINS, &TRegistroC195::fQUANT_BC_COFINS,
                              &TRegistroC195::fALIQ_COFINS_QUANT, &TRegistroC195::fVL_COFINS, fValor);

const TLayoutRegistro<TRegistroC199> LC199{"C199",
                                           {Campo("COD_DOC_IMP", &TRegistroC199::fCOD_DOC_IMP, fInteiro()),
                                            Campo("NUM_DOC__IMP", &TRegistroC199::fNUM_DOC__IMP, fTextoV),
                                            Campo("VL_PIS_IMP", &TRegistroC199::fVL_PIS_IMP, fValor),
                                            Campo("VL_COFINS_IMP", &TRegistroC199::fVL_COFINS_IMP, fValor),
                                            Campo("NUM_ACDRAW", &TRegistroC199::fNUM_ACDRAW, fTextoV)}};

// A first or last document number of zero leaves its field empty, while the two totals have no
// such rule.
const TLayoutRegistro<TRegistroC380> LC380{
    "C380",
    {Campo("COD_MOD", &TRegistroC380::fCOD_MOD, VazioSeZero(fTexto(2))),
     Campo("DT_DOC_INI", &TRegistroC380::fDT_DOC_INI, VazioSeZero(fData())),
     Campo("DT_DOC_FIN", &TRegistroC380::fDT_DOC_FIN, VazioSeZero(fData())),
     Campo("NUM_DOC_INI", &TRegistroC380::fNUM_DOC_INI, VazioSeZero(fInteiro(6))),
     Campo("NUM_DOC_FIN", &TRegistroC380::fNUM_DOC_FIN, VazioSeZero(fInteiro(6))),
     Campo("VL_DOC", &TRegistroC380::fVL_DOC, fValor), Campo("VL_DOC_CANC", &TRegistroC380::fVL_DOC_CANC, fValor)}};

// Shorter relative of LayoutC181: the item code takes the place of the CFOP and there is no
// discount. The five variant members share one type here as well, so their order in the calls is
// not checked by the compiler.
template <class R, class C>
TLayoutRegistro<R> LayoutC381(std::string_view Codigo, C R::*CstM, TVariantSPED R::*VlBc, TVariantSPED R::*Aliq,
                              TVariantSPED R::*Quant, TVariantSPED R::*AliqQuant, TVariantSPED R::*Vl)
{
    return {Codigo,
            {Campo(
                 "CST", [CstM](const R &r) { return Cst(r.*CstM); }, fTextoV),
             Campo("COD_ITEM", &R::fCOD_ITEM, fTextoV), Campo("VL_ITEM", &R::fVL_ITEM, fValor),
             Campo("VL_BC", VlBc, fValorNulo), Campo("ALIQ", Aliq, fVariante(4)),
             Campo("QUANT_BC", Quant, fNumeroNulo(3)), Campo("ALIQ_QUANT", AliqQuant, fVariante(4)),
             Campo("VL", Vl, fValorNulo), Campo("COD_CTA", &R::fCOD_CTA, fTextoV)}};
}
const auto LC381 = LayoutC381("C381", &TRegistroC381::fCST_PIS, &TRegistroC381::fVL_BC_PIS, &TRegistroC381::fALIQ_PIS,
                              &TRegistroC381::fQUANT_BC_PIS, &TRegistroC381::fALIQ_PIS_QUANT, &TRegistroC381::fVL_PIS);
const auto LC385 =
    LayoutC381("C385", &TRegistroC385::fCST_COFINS, &TRegistroC385::fVL_BC_COFINS, &TRegistroC385::fALIQ_COFINS,
               &TRegistroC385::fQUANT_BC_COFINS, &TRegistroC385::fALIQ_COFINS_QUANT, &TRegistroC385::fVL_COFINS);

const TLayoutRegistro<TRegistroC395> LC395{
    "C395",
    {Campo("COD_MOD", &TRegistroC395::fCOD_MOD, fTextoV), Campo("COD_PART", &TRegistroC395::fCOD_PART, fTextoV),
     Campo("SER", &TRegistroC395::fSER, fTextoV), Campo("SUB_SER", &TRegistroC395::fSUB_SER, fTextoV),
     Campo("NUM_DOC", &TRegistroC395::fNUM_DOC, fTextoV),
     Campo("DT_DOC", &TRegistroC395::fDT_DOC, VazioSeZero(fData())), Campo("VL_DOC", &TRegistroC395::fVL_DOC, fValor)}};

// The rates have a fixed four decimals and there are no quantity columns, so unlike C381 and C385
// this register can only express a contribution by percentage.
const TLayoutRegistro<TRegistroC396> LC396{
    "C396",
    {Campo("COD_ITEM", &TRegistroC396::fCOD_ITEM, fTextoV), Campo("VL_ITEM", &TRegistroC396::fVL_ITEM, fValor),
     Campo("VL_DESC", &TRegistroC396::fVL_DESC, fValor),
     CampoCodigo<CodigoNatBcCred>("NAT_BC_CRED", &TRegistroC396::fNAT_BC_CRED, fTextoV),
     CampoCodigo<CstPisToStr>("CST_PIS", &TRegistroC396::fCST_PIS, fTextoV),
     Campo("VL_BC_PIS", &TRegistroC396::fVL_BC_PIS, fValor), Campo("ALIQ_PIS", &TRegistroC396::fALIQ_PIS, fFixo(4)),
     Campo("VL_PIS", &TRegistroC396::fVL_PIS, fValor),
     CampoCodigo<CstCofinsToStr>("CST_COFINS", &TRegistroC396::fCST_COFINS, fTextoV),
     Campo("VL_BC_COFINS", &TRegistroC396::fVL_BC_COFINS, fValor),
     Campo("ALIQ_COFINS", &TRegistroC396::fALIQ_COFINS, fFixo(4)),
     Campo("VL_COFINS", &TRegistroC396::fVL_COFINS, fValor), Campo("COD_CTA", &TRegistroC396::fCOD_CTA, fTextoV)}};

// ----- utility notes C500 to C609 --------------------------------------------------------------------------------

const TLayoutRegistro<TRegistroC500> LC500{
    "C500",
    {Campo("COD_PART", &TRegistroC500::fCOD_PART, fTextoV),
     Campo("COD_MOD", &TRegistroC500::fCOD_MOD, VazioSeZero(fTexto(2))),
     CampoCodigo<CodSitToStr>("COD_SIT", &TRegistroC500::fCOD_SIT, fTextoV),
     Campo("SER", &TRegistroC500::fSER, fTextoV), Campo("SUB", &TRegistroC500::fSUB, fInteiro(3)),
     Campo("NUM_DOC", &TRegistroC500::fNUM_DOC, fInteiro(9)),
     Campo("DT_DOC", &TRegistroC500::fDT_DOC, VazioSeZero(fData())),
     Campo("DT_ENT", &TRegistroC500::fDT_ENT, VazioSeZero(fData())), Campo("VL_DOC", &TRegistroC500::fVL_DOC, fValor),
     Campo("VL_ICMS", &TRegistroC500::fVL_ICMS, fValor), Campo("COD_INF", &TRegistroC500::fCOD_INF, fTextoV),
     Campo("VL_PIS", &TRegistroC500::fVL_PIS, fValor), Campo("VL_COFINS", &TRegistroC500::fVL_COFINS, fValor),
     // The access key of the electronic note entered with layout 3.2.0 (code "006").
     Campo("CHV_DOCe", &TRegistroC500::fCHV_DOCe, fTextoV).Se(DesdeVersao(vlVersao320))}};

// The members here are Currency and not variants, so there is no null to tell "not informed" from
// zero. The CST converter is chosen by the type of the member CstM points to, which lets the same
// body serve PIS in C501 and COFINS in C505.
template <class R, class C>
TLayoutRegistro<R> LayoutC501(std::string_view Codigo, C R::*CstM, Currency R::*VlBc, Currency R::*Aliq,
                              Currency R::*Vl)
{
    return {Codigo,
            {Campo(
                 "CST", [CstM](const R &r) { return Cst(r.*CstM); }, fTextoV),
             Campo("VL_ITEM", &R::fVL_ITEM, fValor),
             CampoCodigo<CodigoNatBcCred>("NAT_BC_CRED", &R::fNAT_BC_CRED, fTextoV), Campo("VL_BC", VlBc, fValor),
             Campo("ALIQ", Aliq, fFixo(4)), Campo("VL", Vl, fValor), Campo("COD_CTA", &R::fCOD_CTA, fTextoV)}};
}
const auto LC501 = LayoutC501("C501", &TRegistroC501::fCST_PIS, &TRegistroC501::fVL_BC_PIS, &TRegistroC501::fALIQ_PIS,
                              &TRegistroC501::fVL_PIS);
const auto LC505 = LayoutC501("C505", &TRegistroC505::fCST_COFINS, &TRegistroC505::fVL_BC_COFINS,
                              &TRegistroC505::fALIQ_COFINS, &TRegistroC505::fVL_COFINS);
const auto LC509 = LayoutProcesso("C509");

// Counts of documents and the consumption are whole numbers in the layout (Guia Prático, register C600).
const TLayoutRegistro<TRegistroC600> LC600{"C600",
                                           {Campo("COD_MOD", &TRegistroC600::fCOD_MOD, VazioSeZero(fTexto(2))),
                                            Campo("COD_MUN", &TRegistroC600::fCOD_MUN, fInteiro(7)),
                                            Campo("SER", &TRegistroC600::fSER, VazioSeZero(fTexto(4))),
                                            Campo("SUB", &TRegistroC600::fSUB, fInteiro(3)),
                                            Campo("COD_CONS", &TRegistroC600::fCOD_CONS, fInteiro(2)),
                                            Campo("QTD_CONS", &TRegistroC600::fQTD_CONS, fInteiro()),
                                            Campo("QTD_CANC", &TRegistroC600::fQTD_CANC, fInteiro()),
                                            Campo("DT_DOC", &TRegistroC600::fDT_DOC, VazioSeZero(fData())),
                                            Campo("VL_DOC", &TRegistroC600::fVL_DOC, fValor),
                                            Campo("VL_DESC", &TRegistroC600::fVL_DESC, fValor),
                                            Campo("CONS", &TRegistroC600::fCONS, fInteiro()),
                                            Campo("VL_FORN", &TRegistroC600::fVL_FORN, fValor),
                                            Campo("VL_SERV_NT", &TRegistroC600::fVL_SERV_NT, fValor),
                                            Campo("VL_TERC", &TRegistroC600::fVL_TERC, fValor),
                                            Campo("VL_DA", &TRegistroC600::fVL_DA, fValor),
                                            Campo("VL_BC_ICMS", &TRegistroC600::fVL_BC_ICMS, fValor),
                                            Campo("VL_ICMS", &TRegistroC600::fVL_ICMS, fValor),
                                            Campo("VL_BC_ICMS_ST", &TRegistroC600::fVL_BC_ICMS_ST, fValor),
                                            Campo("VL_ICMS_ST", &TRegistroC600::fVL_ICMS_ST, fValor),
                                            Campo("VL_PIS", &TRegistroC600::fVL_PIS, fValor),
                                            Campo("VL_COFINS", &TRegistroC600::fVL_COFINS, fValor)}};

// Same as LayoutC501 but without NAT_BC_CRED between the item value and the base. The two are kept
// apart because that one column shifts every field after it.
template <class R, class C>
TLayoutRegistro<R> LayoutC601(std::string_view Codigo, C R::*CstM, Currency R::*VlBc, Currency R::*Aliq,
                              Currency R::*Vl)
{
    return {Codigo,
            {Campo(
                 "CST", [CstM](const R &r) { return Cst(r.*CstM); }, fTextoV),
             Campo("VL_ITEM", &R::fVL_ITEM, fValor), Campo("VL_BC", VlBc, fValor), Campo("ALIQ", Aliq, fFixo(4)),
             Campo("VL", Vl, fValor), Campo("COD_CTA", &R::fCOD_CTA, fTextoV)}};
}
const auto LC601 = LayoutC601("C601", &TRegistroC601::fCST_PIS, &TRegistroC601::fVL_BC_PIS, &TRegistroC601::fALIQ_PIS,
                              &TRegistroC601::fVL_PIS);
const auto LC605 = LayoutC601("C605", &TRegistroC605::fCST_COFINS, &TRegistroC605::fVL_BC_COFINS,
                              &TRegistroC605::fALIQ_COFINS, &TRegistroC605::fVL_COFINS);
const auto LC609 = LayoutProcesso("C609");

} // namespace

// C010 is the only root here: every other register of the block is reached through an
// establishment, so nothing can be written outside one.
void TBloco_C::WriteRegistros()
{
    WriteRegistroC010();
}

void TBloco_C::WriteRegistroC010()
{
    auto &lista = fRegistroC001->RegistroC010;
    if (lista.Count() == 0)
        lista.Ultimo(); // data announced and no establishment: the list's index error
    // The two callbacks split parent and children: the first writes the C010 line, the second
    // everything that belongs to it. The file has no explicit nesting, and a register belongs to
    // the last parent line above it, so the documents of one establishment must all come before
    // the next C010.
    EscreveEstabelecimentos(
        lista, "C010",
        [this](const TRegistroC010 &e) {
            // The CNPJ is checked ahead of the write, so the message about a bad one comes before
            // the line that contains it.
            Check(funChecaCNPJ(e.fCNPJ), "(C-010) ESTABELECIMENTO: O CNPJ \"%s\" digitado é inválido!", {e.fCNPJ});
            EscreveRegistro(LC010, e);
        },
        [this](TRegistroC010 &e) { WriteGrupos(e); });
}

// Writes the groups of one establishment in ascending register code, the order the layout expects;
// a new group has to be inserted at its place by number and not at the end. The parameter is not
// const because records are changed or dropped on the way.
void TBloco_C::WriteGrupos(TRegistroC010 &e)
{
    // The object must have a name: it holds until the method returns and so covers all the groups
    // below, whereas an unnamed temporary would be destroyed at the end of this statement.
    TContextoFixo fixo(*this);
    // C100 is the one group whose callback receives a record it may change, since
    // WriteRegistroC100 blanks cancelled documents in place. The other groups hand out const
    // references.
    e.RegistroC100.Esvazia([this](TRegistroC100 &d) { WriteRegistroC100(d); });
    // The callback runs for each C180 and writes its details: PIS, then COFINS, then the
    // processes. The groups below follow the same pattern with their own registers.
    EscreveGrupo(e.RegistroC180, LC180, [this](const TRegistroC180 &r) {
        EscreveLista(r.RegistroC181, LC181);
        EscreveLista(r.RegistroC185, LC185);
        EscreveLista(r.RegistroC188, LC188);
    });
    EscreveGrupo(e.RegistroC190, LC190, [this](const TRegistroC190 &r) {
        EscreveLista(r.RegistroC191, LC191);
        EscreveLista(r.RegistroC195, LC195);
        EscreveLista(r.RegistroC198, LC198);
        EscreveLista(r.RegistroC199, LC199);
    });
    EscreveGrupo(e.RegistroC380, LC380, [this](const TRegistroC380 &r) {
        EscreveLista(r.RegistroC381, LC381);
        EscreveLista(r.RegistroC385, LC385);
    });
    EscreveGrupo(e.RegistroC395, LC395, [this](const TRegistroC395 &r) { EscreveLista(r.RegistroC396, LC396); });
    // This group is one level deeper: each C405 reduction is followed at once by its own C481 and
    // C485, and only after all reductions of the equipment come its C489 processes. Moving C489
    // into the inner callback would repeat it for every reduction.
    EscreveGrupo(e.RegistroC400, LC400, [this](const TRegistroC400 &r) {
        EscreveLista(r.RegistroC405, LC405, [this](const TRegistroC405 &z) {
            // Each detail register has its own optional handler. An unset one is not an error but
            // selects the other formatting of the values.
            WriteDetalheECF(z.RegistroC481, OnBeforeWriteRegistroC481);
            WriteDetalheECF(z.RegistroC485, OnBeforeWriteRegistroC485);
        });
        EscreveLista(r.RegistroC489, LC489);
    });
    // Here the details hang directly from the period, with no level per reduction, which is why
    // the lines made from them carry item and CFOP themselves.
    EscreveGrupo(e.RegistroC490, LC490, [this](const TRegistroC490 &r) {
        WriteDetalheECF(r.RegistroC491, OnBeforeWriteRegistroC491);
        WriteDetalheECF(r.RegistroC495, OnBeforeWriteRegistroC495);
        EscreveLista(r.RegistroC499, LC499);
    });
    EscreveGrupo(e.RegistroC500, LC500, [this](const TRegistroC500 &r) {
        EscreveLista(r.RegistroC501, LC501);
        EscreveLista(r.RegistroC505, LC505);
        EscreveLista(r.RegistroC509, LC509);
    });
    EscreveGrupo(e.RegistroC600, LC600, [this](const TRegistroC600 &r) {
        EscreveLista(r.RegistroC601, LC601);
        EscreveLista(r.RegistroC605, LC605);
        EscreveLista(r.RegistroC609, LC609);
    });
    if (e.RegistroC800.Count() > 0)
    {
        // The count goes into the message, so it has to be read before the list is cleared. With
        // three such records the text says "3 registro(s) C800"; the establishment's CNPJ tells
        // which one is affected when there are several.
        AssignError("(C-800) ESTABELECIMENTO " + e.fCNPJ + ": " + std::to_string(e.RegistroC800.Count()) +
                    " registro(s) C800 (CF-e SAT) não são gerados por este programa e ficaram fora do arquivo!");
        e.RegistroC800.Clear();
    }
    // The consolidation of SAT coupons (C860) exists from the periods of May 2015 on.
    if (DT_INI() >= EncodeDate(2015, 5, 1))
        EscreveGrupo(e.RegistroC860, LC860, [this](const TRegistroC860 &r) {
            // Details by percentage first, then by quantity, then the processes. The date tested
            // is the start of the period, so 1 May 2015 itself is already included, while a period
            // starting in April 2015 takes the other branch and has its C860 list cleared.
            EscreveLista(r.RegistroC870, LC870);
            EscreveLista(r.RegistroC880, LC880);
            EscreveLista(r.RegistroC890, LC890);
        });
    else
        e.RegistroC860.Clear();
}

// Common writer for C481, C485, C491 and C495. Each register becomes a TLinhaECF through Linha,
// the handler, if there is one, says which values may be left empty, and the line is then written
// with one of two layouts. An empty list writes nothing and never calls the handler.
template <class R, class H>
void TBloco_C::WriteDetalheECF(const TRegistroList<R> &Lista, const H &Evento)
{
    // Depends on the type alone, so it is the same for every call of one instantiation. A new
    // register per period must be named here, or it would get the column order of the registers
    // per reduction.
    const bool porPeriodo = std::is_same_v<R, TRegistroC491> || std::is_same_v<R, TRegistroC495>;
    // Both layouts are static: they are built on the first call for each register type and reused,
    // instead of being rebuilt for every reduction or period. This works because nothing that
    // varies between calls goes into them; the presence of a handler only selects one at write
    // time.
    static const TLayoutRegistro<TLinhaECF> semEvento = LayoutECF(CodigoECF<R>(), porPeriodo, false);
    static const TLayoutRegistro<TLinhaECF> comEvento = LayoutECF(CodigoECF<R>(), porPeriodo, true);
    bool nulo[5] = {false, false, false, false, false};
    for (size_t i = 0; i < Lista.Count(); ++i)
    {
        const R &r = Lista.Items(i);
        TLinhaECF l = Linha(r);
        if (Evento)
            Evento(r, nulo[0], nulo[1], nulo[2], nulo[3], nulo[4]);
        // The line was made with all flags false, before the handler was called, so its answers
        // have to be copied in now, before the write.
        std::copy(std::begin(nulo), std::end(nulo), l.Nulo);
        // Take a quantity of 0. Without a handler it is written as zero. With one it is written as
        // zero with three decimals if the third flag is false and left empty if it is true. A null
        // quantity is empty in both cases.
        EscreveRegistro(Evento ? comEvento : semEvento, l);
    }
}

// Blanks the record first if needed and writes it afterwards, so the order of the two steps
// matters. The changes are made in the caller's record and not in a copy, which means the original
// amounts of a cancelled document are gone after this call.
void TBloco_C::WriteRegistroC100(TRegistroC100 &d)
{
    // A cancelled, denied or voided number keeps only its identification (Guia Prático, register C100).
    if (Cancelado(d.fCOD_SIT))
    {
        // A default date counts as zero, which the VazioSeZero format of both date columns turns
        // into an empty field.
        d.fDT_DOC = d.fDT_E_S = TDateTime();
        // These are the same sixteen amounts that LC100 declares through ValorC100, and the two
        // lists must stay equal. Zeroing alone would print zeros, and the empty-when-zero rule
        // alone would still print amounts the caller had filled in. Together, a cancelled note
        // with VL_DOC of 150.00 comes out with that field empty.
        for (Currency *v : {&d.fVL_DOC, &d.fVL_DESC, &d.fVL_ABAT_NT, &d.fVL_MERC, &d.fVL_FRT, &d.fVL_SEG, &d.fVL_OUT_DA,
                            &d.fVL_BC_ICMS, &d.fVL_ICMS, &d.fVL_BC_ICMS_ST, &d.fVL_ICMS_ST, &d.fVL_IPI, &d.fVL_PIS,
                            &d.fVL_COFINS, &d.fVL_PIS_ST, &d.fVL_COFINS_ST})
            *v = Currency();
        d.fIND_FRT = tfNenhum;
        d.fIND_PGTO = tpNenhum;
        d.fCOD_PART.clear();
        // A voided number never became a document and so has no access key to report. Cancelled
        // and denied notes did receive one, and it stays in the line as part of their
        // identification.
        if (d.fCOD_SIT == sdfInutilizado)
            d.fCHV_NFE.clear();
    }
    // The C100 line goes out before its details, which follow in ascending code and belong to it
    // until the next C100. Lists without records add no lines.
    EscreveRegistro(LC100, d);
    EscreveLista(d.RegistroC110, LC110);
    EscreveLista(d.RegistroC111, LC111);
    EscreveLista(d.RegistroC120, LC120);
    EscreveLista(d.RegistroC170, LC170);
    EscreveLista(d.RegistroC175, LC175);
}

} // namespace ZOVaEPC
