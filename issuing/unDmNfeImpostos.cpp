// unDmNfeImpostos: ICMS, ST, PIS, COFINS, IPI and ICMSUFDest of one item.
#include "issuing/unDmNfeImpostos.h"

#include <initializer_list>

namespace
{

// Exact text match against a short list of codes. An empty code matches none of the lists used
// below, and two-digit CST codes and three-digit CSOSN codes can share one list without clashing.
bool um(const QString &codigo, std::initializer_list<const char *> codigos)
{
    for (const char *c : codigos)
        if (codigo == QLatin1String(c))
            return true;
    return false;
}

// Turns a Currency into the decimal type of the group fields. It does not round, so values go
// through ArredondaNfe, parte or reduzido before they reach it, while rates are passed as the rule
// gives them.
TDecimal d(Currency v)
{
    return v;
}

// Percentage of a value: v x p / 100, rounded to two decimals.
Currency parte(Currency v, Currency p)
{
    return ArredondaNfe(v * p / 100);
}

// Reduces `v` by the percentage `p`: v x (1 - p/100), two decimals.
Currency reduzido(Currency v, Currency p)
{
    // With p = 0 this still rounds v, which the ST base relies on when the rule has no reduction.
    // For v = 200 and p = 10 the result is 180.00.
    return ArredondaNfe(v * (Currency(100) - p) / 100);
}

} // namespace

Currency ArredondaNfe(Currency v)
{
    return v.round(2);
}

// The own ICMS is worked out first because the ST block subtracts it. Totals grow only inside the
// block that fills the matching fields, so a code that enters neither block leaves the ICMS and ST
// totals as they were.
void CalculaIcmsNfe(const TRegraImpostoNfe &r, Currency valor, Currency desconto, TNfe_det_prod_icms &icms,
                    TTotaisNfe &t)
{
    const QString &c = r.codigoIcms;
    // Value and discount are rounded separately before the subtraction. The PIS, COFINS and IPI
    // bases are built the same way, so keep them in step.
    const Currency base = ArredondaNfe(valor) - ArredondaNfe(desconto);
    icms.orig = r.orig;
    if (r.regimeNormal)
        icms.cst = c;
    else
        icms.csosn = c;

    // Stays zero for codes without own ICMS, such as 30 or 201, so their ST is not reduced by
    // anything.
    Currency vICMS;
    // The first four codes need no further condition; 51, 90 and 900 get own ICMS only when the
    // rule gives a modbc.
    if (um(c, {"00", "10", "20", "70"}) || (um(c, {"51", "90", "900"}) && r.modbc))
    {
        icms.modbc = r.modbc;
        Currency reducao;
        // Codes 20 and 70 write predbc even when it is zero; 51, 90 and 900 write it only when
        // there is a reduction.
        if (um(c, {"20", "70"}) || (um(c, {"51", "90", "900"}) && r.predbc > 0))
        {
            reducao = r.predbc;
            icms.predbc = d(r.predbc);
        }
        // For a base of 200, a reduction of 10 and a rate of 18, vBC is 180.00 and vICMS 32.40.
        // Without a reduction, a zero rate makes the base zero as well.
        const Currency vBC = reducao > 0 ? reduzido(base, reducao) : r.picms > 0 ? base : Currency();
        vICMS = parte(vBC, r.picms);
        icms.vbc = d(vBC);
        icms.picms = d(r.picms);
        icms.vicms = d(vICMS);
        t.vBC += vBC;
        t.vICMS += vICMS;
        if (c == QLatin1String("51") && r.pdif > 0)
        {
            icms.pdif = d(r.pdif);
            icms.vicmsdif = d(parte(vBC, r.pdif));
        }
    }

    // As with the own ICMS, 90 and 900 depend on the rule, here on modbcst. Code 70 passes through
    // both blocks.
    if (um(c, {"10", "30", "70", "201", "202"}) || (um(c, {"90", "900"}) && r.modbcst))
    {
        icms.modbcst = r.modbcst;
        Currency margem;
        // Code 10 records the margin even when it is zero; the other codes leave the field alone
        // and calculate with a margin of zero.
        if (c == QLatin1String("10") || r.pmvast > 0)
        {
            margem = r.pmvast;
            icms.pmvast = d(r.pmvast);
        }
        if (r.predbcst > 0)
            icms.predbcst = d(r.predbcst);
        // Base 100 with margin 40 gives 140; without a reduction and at 18 % that is 25.20, and
        // less an own ICMS of 18.00 the ST is 7.20.
        const Currency comMargem = base * (Currency(100) + margem) / 100;
        const Currency vBCST = reduzido(comMargem, r.predbcst);
        Currency vST = parte(vBCST, r.picmsst) - vICMS;
        // An own ICMS above the ST product would otherwise lower the document's ST total.
        if (vST < 0)
            vST = 0;
        icms.vbcst = d(vBCST);
        icms.picmsst = d(r.picmsst);
        icms.vicmsst = d(vST);
        t.vBCST += vBCST;
        t.vST += vST;
    }
    if (c == QLatin1String("90") && r.pbcop)
        icms.pbcop = d(*r.pbcop);
    if (um(c, {"20", "30", "40", "41", "50", "70", "90"}) && r.motdesicms)
        icms.motdesicms = r.motdesicms;
    // Independent of the ICMS code and of the blocks above. The running total itself is rounded
    // after each addition.
    if (r.aliqComplementar > 0)
    {
        t.pAliqCompl = r.aliqComplementar;
        t.vICMSCompl = ArredondaNfe(t.vICMSCompl + valor * r.aliqComplementar / 100);
    }
}

namespace
{

// PIS and COFINS are one design on two taxes: the row (its code and, unless the code is outside the tax, base,
// rate and value) and, for code 05 (substitution), the ST row that carries the figures instead. The ST value
// enters no total.
template <class Linha, class LinhaST>
void calculaContribuicao(const QString &cst, Currency p, Currency valor, Currency desconto, Linha &linha,
                         TNfeNumero Linha::*aliquota, TNfeNumero Linha::*valorTributo, std::optional<LinhaST> &st,
                         TNfeNumero LinhaST::*aliquotaST, TNfeNumero LinhaST::*valorST, Currency &total)
{
    // The member pointers tell the template which rate and value fields belong to the tax at hand.
    // Only st is reset here; fields of linha that a branch does not write keep what the caller
    // passed in.
    const Currency base = ArredondaNfe(valor) - ArredondaNfe(desconto);
    const Currency v = p > 0 ? parte(base, p) : Currency();
    linha.cst = cst;
    // Clears an ST row left from an earlier call, so st is filled on return only for code 05.
    st.reset();
    // The row keeps just its code, and the return comes before the total is touched.
    if (cst == QLatin1String("05"))
    {
        LinhaST &s = st.emplace();
        s.vbc = d(base);
        s.*aliquotaST = d(p);
        s.*valorST = d(v);
        return;
    }
    if (um(cst, {"04", "06", "07", "08", "09"}))
        return;
    // Code 03 writes zeros to the quantity fields and the value, leaves base and rate alone, and
    // adds nothing to the total.
    if (cst == QLatin1String("03"))
    {
        linha.valiqprod = 0;
        linha.qbcprod = 0;
        linha.*valorTributo = 0;
        return;
    }
    linha.*aliquota = d(p);
    linha.vbc = d(base);
    linha.*valorTributo = d(v);
    total += v;
}

} // namespace

void CalculaPisNfe(const TRegraImpostoNfe &r, Currency valor, Currency desconto, TNfe_det_prod_pis &pis,
                   std::optional<TNfe_det_prod_pisst> &pisst, TTotaisNfe &t)
{
    calculaContribuicao(r.cstPis, r.ppis, valor, desconto, pis, &TNfe_det_prod_pis::ppis, &TNfe_det_prod_pis::vpis,
                        pisst, &TNfe_det_prod_pisst::ppis, &TNfe_det_prod_pisst::vpis, t.vPIS);
}

void CalculaCofinsNfe(const TRegraImpostoNfe &r, Currency valor, Currency desconto, TNfe_det_prod_cofins &cofins,
                      std::optional<TNfe_det_prod_cofinsst> &cofinsst, TTotaisNfe &t)
{
    calculaContribuicao(r.cstCofins, r.pcofins, valor, desconto, cofins, &TNfe_det_prod_cofins::pcofins,
                        &TNfe_det_prod_cofins::vcofins, cofinsst, &TNfe_det_prod_cofinsst::pcofins,
                        &TNfe_det_prod_cofinsst::vcofins, t.vCOFINS);
}

std::optional<TNfe_det_prod_ipi> CalculaIpiNfe(const TRegraImpostoNfe &r, Currency valor, Currency desconto,
                                               TTotaisNfe &t)
{
    if (r.cstIpi.isEmpty())
        return std::nullopt;
    TNfe_det_prod_ipi ipi;
    ipi.cst = r.cstIpi;
    // Legal framework code 001 for the suspended code 54; the others keep the framework the rule gives none.
    if (r.cstIpi == QLatin1String("54"))
        ipi.cenq = QStringLiteral("001");
    // The test is for a rate being present, not above zero: a rate of 0 still writes base, rate
    // and a zero value. A code outside the list returns a group without figures.
    if (r.pipi && um(r.cstIpi, {"00", "49", "50", "51", "99"}))
    {
        const Currency base = ArredondaNfe(valor) - ArredondaNfe(desconto);
        const Currency v = parte(base, *r.pipi);
        ipi.vbc = d(base);
        ipi.pipi = d(*r.pipi);
        ipi.vipi = d(v);
        t.vIPI += v;
    }
    return ipi;
}

Currency AliquotaInterestadualNfe(int ufOrigem, int ufDestino, int orig)
{
    // Resolution 13/2012: 4 % for imported goods (origins 1, 2, 3 and 8).
    if (orig == 1 || orig == 2 || orig == 3 || orig == 8)
        return 4;
    // Resolution 22/1989: 7 % from the South and Southeast (Espirito Santo excepted) to the North, Northeast,
    // Centre-West and Espirito Santo; 12 % between every other pair.
    const bool origemSulSudeste =
        ufOrigem == 31 || ufOrigem == 33 || ufOrigem == 35 || (ufOrigem >= 41 && ufOrigem <= 43);
    const bool destinoNNeCoEs =
        (ufDestino >= 11 && ufDestino <= 29) || (ufDestino >= 50 && ufDestino <= 53) || ufDestino == 32;
    // From 35 to 29 gives 7 and the way back gives 12. State 32 counts as a destination at 7 but
    // not as an origin, so from 32 to 29 gives 12.
    return origemSulSudeste && destinoNNeCoEs ? 7 : 12;
}

std::optional<TNfe_det_prod_icmsufdest> CalculaIcmsUfDestNfe(int idDest, int indIEDest, int ufOrigem, int ufDestino,
                                                             int orig, Currency base, Currency aliquotaDestino,
                                                             Currency pobreza, Currency partilhaDestino, TTotaisNfe &t)
{
    if (idDest != 2 || indIEDest != 9)
        return std::nullopt;
    const Currency inter = AliquotaInterestadualNfe(ufOrigem, ufDestino, orig);
    TNfe_det_prod_icmsufdest g;
    const Currency vBC = ArredondaNfe(base);
    const Currency vFCP = parte(vBC, pobreza);
    // Left unrounded here so that each share is rounded once. For a base of 1000, rates 18 and 12
    // and a share of 80, the difference is 60, split into 48.00 and 12.00. The poverty fund is
    // taken on the whole base instead.
    Currency diferenca = vBC * (aliquotaDestino - inter) / 100;
    // A destination rate below the interstate one yields zero shares, not negative ones; the group
    // is still returned.
    if (diferenca < 0)
        diferenca = 0;
    const Currency vDest = ArredondaNfe(diferenca * partilhaDestino / 100);
    const Currency vRemet = ArredondaNfe(diferenca * (Currency(100) - partilhaDestino) / 100);
    g.vBCUFDest = d(vBC);
    g.pFCPUFDest = d(pobreza);
    g.pICMSUFDest = d(aliquotaDestino);
    g.pICMSInter = d(inter);
    g.pICMSInterPart = d(partilhaDestino);
    g.vFCPUFDest = d(vFCP);
    g.vICMSUFDest = d(vDest);
    g.vICMSUFRemet = d(vRemet);
    t.vFCPUFDest += vFCP;
    t.vICMSUFDest += vDest;
    t.vICMSUFRemet += vRemet;
    return g;
}

int CapituloNcm(int ncm)
{
    // The padding goes on the left, which keeps the digit positions right for chapters below 10. A
    // number too short to reach the first two characters leaves only blanks and gives 0.
    return QStringLiteral("%1").arg(ncm, 8).left(2).trimmed().toInt();
}

int PosicaoNcm(int ncm)
{
    return QStringLiteral("%1").arg(ncm, 8).left(4).trimmed().toInt();
}
