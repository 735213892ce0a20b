// unNfeGerencialCalculo: panel rules, automatic tax values, totals and DIFAL of the NF-e editor.
#include "issuing/unNfeGerencialCalculo.h"

#include <algorithm>
#include <stdexcept>

namespace
{

using enum TEstadoCampo;

// ---------------------------------------------------------------------------------------------------------------
// Exact products rounded once

// The product of the raw values (each scaled by 10^4) divided by `divisor`, in cents, half away from zero. The
// products run in 128 bits so that no intermediate result is rounded: rounding a product at four decimals and
// then at two can move a cent.
Currency centavos(std::initializer_list<int64_t> fatores, __int128 divisor)
{
    __int128 produto = 1;
    // Two 64-bit factors always fit in 128 bits, but the three of percentualDuplo may not, so each
    // multiplication is checked.
    for (int64_t f : fatores)
        if (__builtin_mul_overflow(produto, __int128(f), &produto))
            throw std::overflow_error("Valor fora da faixa de Currency");
    const __int128 metade = divisor / 2;
    // Integer division truncates toward zero, so half the divisor is added first and a negative
    // product is negated before and after to round symmetrically. For 0.25 at 10%, the raw product
    // is 2500 x 100000 = 250000000; over 10^8 that is 2.5 cents, which becomes 3, and -0.25 gives
    // -3.
    const __int128 c = produto >= 0 ? (produto + metade) / divisor : -((-produto + metade) / divisor);
    // One cent is 100 raw units. The range is tested while the value is still 128 bits wide,
    // because narrowing it first would lose the excess unnoticed.
    const __int128 raw = c * 100;
    if (raw > INT64_MAX || raw < INT64_MIN)
        throw std::overflow_error("Valor fora da faixa de Currency");
    return Currency::fromRaw(int64_t(raw));
}

constexpr __int128 k10a8 = 100000000;
constexpr __int128 k10a14 = __int128(k10a8) * 1000000;

// v x p / 100, two decimals: raw(v) x raw(p) is value x rate x 10^8, and cents are value x rate / 100 x 100.
Currency percentual(Currency v, Currency p)
{
    return centavos({v.raw(), p.raw()}, k10a8);
}

// a x b / 100 x c / 100, two decimals.
Currency percentualDuplo(Currency a, Currency b, Currency c)
{
    // The raw product is a x b x c x 10^12 and the cents are a x b x c / 100, hence the divisor
    // 10^14. Doing both percentages in one call means a single rounding.
    return centavos({a.raw(), b.raw(), c.raw()}, k10a14);
}

Currency positivo(Currency v)
{
    return v > 0 ? v : Currency();
}

// ---------------------------------------------------------------------------------------------------------------
// ICMS columns of each panel

struct TColunasPainel
{
    TPainelIcms painel;
    // Five is the length of the longest list, that of piRetido; a longer one needs a larger array.
    // Shorter lists are padded with value-initialised entries, whose names are empty.
    std::array<TColunaIcms, 5> colunas; // empty names end the list
};

constexpr TColunaIcms numero(std::string_view n)
{
    return {n, false};
}

using enum TPainelIcms;
// The value columns each panel edits; the option columns (modbc, modbcst, motdesicms) are not listed.
constexpr std::array<TColunasPainel, kPaineisIcms> kColunasPaineis{{
    {piModalidadeBC, {}},
    {piReducaoBC, {numero("predbc")}},
    {piBaseBC, {numero("vbc")}},
    {piAliquota, {numero("picms")}},
    {piValor, {numero("vicms")}},
    {piBaseFCP, {numero("vbcfcp")}},
    {piAliquotaFCP, {numero("pfcp")}},
    {piValorFCP, {numero("vfcp")}},
    {piDesoneracao, {numero("vicmsdeson")}},
    {piIcmsOperacao, {numero("vicmsop")}},
    {piDiferimento, {numero("pdif"), numero("vicmsdif")}},
    {piCredito, {numero("pcredsn"), numero("vcredicmssn")}},
    {piModalidadeBCST, {}},
    {piMargemST, {numero("pmvast")}},
    {piReducaoBCST, {numero("predbcst")}},
    {piBaseST, {numero("vbcst")}},
    {piAliquotaST, {numero("picmsst")}},
    {piValorST, {numero("vicmsst")}},
    {piFcpST, {numero("vbcfcpst"), numero("pfcpst"), numero("vfcpst")}},
    {piDesoneracaoST, {numero("vicmsdeson")}},
    {piRetido,
     {numero("vbcstret"), numero("vbcfcpstret"), numero("pfcpstret"), numero("vfcpstret"), numero("vicmsstret")}},
    {piBCOperacaoPropria, {numero("pbcop")}},
    {piAliquotaConsumidorFinal, {numero("pst")}},
    {piUfST, {TColunaIcms{"ufst", true}}},
}};

// Checks at compile time that each row sits at the position of its enum value. A row left out at
// the end is value-initialised to panel 0, so it fails the check as well.
constexpr bool tabelaNaOrdem()
{
    for (int i = 0; i < kPaineisIcms; ++i)
        if (int(kColunasPaineis[size_t(i)].painel) != i)
            return false;
    return true;
}
static_assert(tabelaNaOrdem(), "kColunasPaineis follows the order of TPainelIcms");

// `coluna` must not be empty, or it would match the padding entries of a shown panel;
// ColunasIcmsALimpar tests for that before it calls.
bool mostradaPorOutro(TPaineisIcms paineis, std::string_view coluna)
{
    for (const TColunasPainel &p : kColunasPaineis)
        if (paineis.mostra(p.painel))
            for (const TColunaIcms &c : p.colunas)
                if (c.nome == coluna)
                    return true;
    return false;
}

// ---------------------------------------------------------------------------------------------------------------
// PIS and COFINS

constexpr TCamposContribuicao todos(TEstadoCampo e)
{
    return {e, e, e, e, e};
}

bool codigo(std::string_view lista, std::string_view cst)
{
    return nfe_gerencial_detalhe::contemCodigo(lista, cst);
}

} // namespace

// ---------------------------------------------------------------------------------------------------------------

std::vector<TColunaIcms> ColunasIcmsALimpar(TPaineisIcms paineis)
{
    std::vector<TColunaIcms> r;
    for (const TColunasPainel &p : kColunasPaineis)
    {
        if (paineis.mostra(p.painel))
            continue;
        for (const TColunaIcms &c : p.colunas)
        {
            // A column may belong to two panels: vicmsdeson is in piDesoneracao and in
            // piDesoneracaoST. With only one of them shown, the hidden one must not clear the
            // value the other still edits.
            if (c.nome.empty() || mostradaPorOutro(paineis, c.nome))
                continue;
            // With both of those panels hidden, vicmsdeson would come up twice; it is listed once.
            if (std::none_of(r.begin(), r.end(), [&](const TColunaIcms &x) { return x.nome == c.nome; }))
                r.push_back(c);
        }
    }
    return r;
}

bool TipoCalculoIpiHabilitado(std::string_view cst)
{
    // The list names the codes that switch the choice off; a code outside it, such as 50 or 99,
    // leaves it on.
    return !codigo("00 01 02 03 04 05 52 53 54 55", cst);
}

TCamposIpi CamposIpi(TTipoCalculo tipo)
{
    switch (tipo)
    {
    case TTipoCalculo::tcPercentual: return {.vbc = true, .pipi = true, .qunid = false, .vunid = false, .vipi = true};
    case TTipoCalculo::tcValor: return {.vbc = false, .pipi = false, .qunid = true, .vunid = true, .vipi = true};
    case TTipoCalculo::tcNenhum: break;
    }
    // tcNenhum ends up here, and so would a value outside the enum: the result is a
    // value-initialised TCamposIpi.
    return {};
}

TRegraCstContribuicao RegraCstContribuicao(TContribuicao tributo, std::string_view cst)
{
    const bool cofins = tributo == TContribuicao::tcCofins;
    // A CST found in none of the lists below leaves the rule as default-constructed.
    TRegraCstContribuicao r;
    // The only code that hands the contribution to the ST row: the main row is closed and emptied,
    // and the ST fields stay disabled until a calculation type is chosen for that row.
    if (cst == "05")
    {
        r.tipoCalculo = ecDesabilitadoVazio;
        r.campos = todos(ecDesabilitadoVazio);
        r.tipoCalculoST = ecHabilitado;
        r.camposST = todos(ecDesabilitado);
        r.editaLinhaST = true;
    }
    else if (codigo("01 02", cst))
    {
        r.tipoCalculo = ecDesabilitadoVazio;
        // These codes fix the calculation by percentage, so there is no type to choose and the
        // per-unit fields are emptied. The value field differs by tax: it is opened empty for
        // COFINS, while PIS uses plain ecHabilitado.
        r.campos = {.vbc = ecHabilitado,
                    .aliquota = ecHabilitado,
                    .valiqprod = ecDesabilitadoVazio,
                    .qbcprod = ecDesabilitadoVazio,
                    .valor = cofins ? ecHabilitadoVazio : ecHabilitado};
        r.tipoCalculoST = ecDesabilitado;
        r.camposST = todos(ecDesabilitadoVazio);
    }
    else if (cst == "03")
    {
        r.tipoCalculo = ecDesabilitadoVazio;
        // The mirror image of 01 and 02: calculation by quantity, with base and percentage rate
        // closed and emptied.
        r.campos = {.vbc = ecDesabilitadoVazio,
                    .aliquota = ecDesabilitadoVazio,
                    .valiqprod = ecHabilitado,
                    .qbcprod = ecHabilitado,
                    .valor = ecHabilitado};
        r.tipoCalculoST = ecDesabilitado;
        r.camposST = todos(ecDesabilitadoVazio);
    }
    else if (codigo("04 06 07 08 09", cst))
    {
        r.tipoCalculo = ecDesabilitadoVazio;
        r.campos = todos(ecDesabilitadoVazio);
        r.tipoCalculoST = ecDesabilitado;
        r.camposST = todos(ecDesabilitadoVazio);
    }
    else if (codigo("49 50 51 52 53 54 55 56 60 61 62 63 64 65 66 67 70 71 72 73 74 75 98 99", cst))
    {
        // Here the user chooses the type on either row. The fields start disabled and are opened
        // by RegraTipoCalculoContribuicao once there is a choice.
        r.tipoCalculo = ecHabilitado;
        r.campos = todos(ecDesabilitado);
        if (!cofins)
            r.campos.vbc = ecDesabilitadoVazio;
        r.tipoCalculoST = ecHabilitado;
        r.camposST = todos(ecDesabilitado);
    }
    return r;
}

TRegraTipoCalculo RegraTipoCalculoContribuicao(TContribuicao tributo, bool linhaST, TTipoCalculo tipo,
                                               std::string_view cst)
{
    const bool cofins = tributo == TContribuicao::tcCofins;
    TRegraTipoCalculo r;
    // Under 05 the main row is closed by RegraCstContribuicao, so a type on it yields the default
    // rule and opens nothing; the ST row goes on to the switch.
    if (!linhaST && cst == "05")
        return r;
    switch (tipo)
    {
    case TTipoCalculo::tcPercentual:
        // `campos` describes the row on which the type was chosen, be it the main or the ST one;
        // camposST is filled only for a choice on the main row.
        r.campos = {.vbc = ecHabilitado,
                    .aliquota = ecHabilitado,
                    .valiqprod = ecDesabilitadoVazio,
                    .qbcprod = ecDesabilitadoVazio,
                    .valor = ecHabilitado};
        break;
    case TTipoCalculo::tcValor:
        r.campos = {.vbc = ecDesabilitadoVazio,
                    .aliquota = ecDesabilitadoVazio,
                    .valiqprod = ecHabilitado,
                    .qbcprod = ecHabilitado,
                    .valor = ecHabilitado};
        break;
    case TTipoCalculo::tcNenhum:
        // A blank COFINS choice empties its row (and, on the main row, the ST row too); a blank PIS choice
        // changes nothing.
        if (cofins)
        {
            r.campos = todos(ecDesabilitadoVazio);
            if (!linhaST)
                r.camposST = todos(ecDesabilitadoVazio);
        }
        // Returning here skips the block below, so a blank type does not disable the ST row's own
        // choice.
        return r;
    }
    // For COFINS, a type on the main row closes and empties the ST row, so the two are not filled
    // together. PIS has no such exclusion.
    if (cofins && !linhaST)
    {
        r.tipoCalculoST = ecDesabilitado;
        r.camposST = todos(ecDesabilitadoVazio);
    }
    return r;
}

std::optional<TTipoCalculo> TipoCalculoDaLinha(bool baseOuAliquotaPreenchida, bool aliquotaValorOuQuantidadePreenchida)
{
    // Base or percentage rate wins when the row has values of both kinds; a row with neither gives
    // nullopt, not tcNenhum.
    if (baseOuAliquotaPreenchida)
        return TTipoCalculo::tcPercentual;
    if (aliquotaValorOuQuantidadePreenchida)
        return TTipoCalculo::tcValor;
    return std::nullopt;
}

// ---------------------------------------------------------------------------------------------------------------

TIcmsProprio CalculaIcmsAutomatico(Currency vprod, TIcmsProprio icms)
{
    // Without a positive reduction the base passed in is kept. With vprod 100.00 and predbc 33.33
    // the base is 66.67, and the tax below, at 18%, works on that rounded base: 12.0006, so 12.00.
    if (vprod > 0 && icms.predbc > 0)
        icms.vbc = percentual(vprod, Currency(100) - icms.predbc);
    // When there is no base or no rate, the vicms passed in stays as it is instead of being
    // zeroed.
    if (auto v = ValorPorAliquota(icms.vbc, icms.picms))
        icms.vicms = *v;
    return icms;
}

TIcmsST CalculaIcmsSTAutomatico(Currency vprod, Currency vicmsProprio, TIcmsST st)
{
    const Currency margem = positivo(st.pmvast);
    const Currency reducao = positivo(st.predbcst);
    // A negative margin or reduction counts as zero, and with neither present the base passed in
    // stands. For vprod 100.00 and pmvast 40 the base is 140.00.
    if (vprod > 0 && (margem > 0 || reducao > 0))
        st.vbcst = percentualDuplo(vprod, Currency(100) + margem, Currency(100) - reducao);
    // Uses the base just computed, so it must follow it. The own ICMS is deducted: 140.00 at 18%
    // is 25.20, less 12.00 gives 13.20. An own ICMS above the ST amount gives zero, not a negative
    // tax.
    if (auto v = ValorPorAliquota(st.vbcst, st.picmsst))
        st.vicmsst = positivo(*v - positivo(vicmsProprio));
    return st;
}

std::optional<Currency> ValorPorAliquota(Currency base, Currency aliquota)
{
    // nullopt means "nothing to calculate", distinct from a calculated zero, so that callers can
    // leave an existing value alone.
    if (base <= 0 || aliquota <= 0)
        return std::nullopt;
    return percentual(base, aliquota);
}

// ---------------------------------------------------------------------------------------------------------------

TTotaisIcmsTot Soma_Totais(std::span<const TItemTotais> itens)
{
    // vnf is derived after the loop from the finished totals: vprod 100.00, vst 13.20, vfrete
    // 10.00 and vdesc 5.00 give 118.20. The vicms, vpis and vcofins totals are kept but do not
    // enter it.
    TTotaisIcmsTot t;
    // Rounds after each addition, not once at the end: three items of 0.004 add up to 0.00, where
    // a single final rounding of 0.012 would give 0.01.
    const auto soma = [](Currency &total, Currency valor) { total = (total + valor).round(2); };
    for (const TItemTotais &i : itens)
    {
        soma(t.vbc, i.vbc);
        soma(t.vicms, i.vicms);
        soma(t.vbcst, i.vbcst);
        soma(t.vst, i.vicmsst);
        soma(t.vicmsdeson, i.vicmsdeson);
        soma(t.vtottrib, i.vtottrib);
        soma(t.vfcp, i.vfcp);
        soma(t.vfcpst, i.vfcpst);
        soma(t.vfcpstret, i.vfcpstret);
        soma(t.vprod, i.vprod);
        soma(t.vfrete, i.vfrete);
        soma(t.vseg, i.vseg);
        soma(t.vdesc, i.vdesc);
        soma(t.voutro, i.voutro);
        soma(t.vfcpufdest, i.vfcpufdest);
        soma(t.vicmsufdest, i.vicmsufdest);
        soma(t.vicmsufremet, i.vicmsufremet);
        soma(t.vpis, i.vpis);
        soma(t.vcofins, i.vcofins);
        soma(t.vipi, i.vipi);
        soma(t.vipidevol, i.vipidevol);
    }
    // The FCP withheld by substitution is charged to the buyer like the ST itself; the exempted ICMS is not
    // charged at all, and the authority's sum (rejection 610) deducts it as it deducts the discount.
    t.vnf = (t.vprod + t.vst + t.vfcpst + t.vfrete + t.vii + t.vipi + t.vseg + t.voutro + t.vipidevol - t.vdesc -
             t.vicmsdeson)
                .round(2);
    return t;
}

// ---------------------------------------------------------------------------------------------------------------

TResultadoDifal CalculaDifal(const TEntradaDifal &e, std::span<const TAliquotaEstadualDifal> aliquotas,
                             std::span<const TPorcentagemDifal> porcentagens)
{
    TResultadoDifal r;
    // Fills r through the reference and returns a copy, so each failure below is a single return
    // statement with its message.
    const auto erro = [&r](std::string mensagem) {
        r.situacao = TResultadoDifal::sdErro;
        r.mensagem = std::move(mensagem);
        return r;
    };
    // Both conditions must hold for the calculation to go on. Otherwise r goes back as
    // constructed, with no error message, which keeps "does not apply" apart from "could not be
    // calculated".
    if (e.indiedest != 9 || e.iddest != 2)
        return r;
    // A city code has seven digits, the first two its state's.
    if (e.cmunDestino < 1000000 || e.cmunDestino > 9999999)
        return erro("O município do destinatário não tem um código IBGE válido (" + std::to_string(e.cmunDestino) +
                    "); o DIFAL não foi calculado.");
    // With seven digits assured above, the division leaves exactly the two state digits: 3550308
    // gives 35.
    const int uf = e.cmunDestino / 100000;
    // Tested before the lookup, so this state ends without calculation and without error whether
    // or not it has a row in `aliquotas`.
    if (uf == 51)
        return r;

    const auto estado = std::find_if(aliquotas.begin(), aliquotas.end(),
                                     [uf](const TAliquotaEstadualDifal &a) { return a.idUf == uf; });
    if (estado == aliquotas.end())
        return erro("Não há alíquotas do DIFAL cadastradas para a UF de destino (código " + std::to_string(uf) +
                    "); o DIFAL não foi calculado.");

    const TPorcentagemDifal *partilha = nullptr;
    const TPorcentagemDifal *ultimo = nullptr;
    for (const TPorcentagemDifal &p : porcentagens)
    {
        // The first row of the emission year wins if there are duplicates, while `ultimo` tracks
        // the highest year whatever the order of the table.
        if (p.ano == e.anoEmissao && !partilha)
            partilha = &p;
        if (!ultimo || p.ano > ultimo->ano)
            ultimo = &p;
    }
    // The shares have stayed at the last year's since the transition ended; a later year keeps them.
    if (!partilha && ultimo && e.anoEmissao > ultimo->ano)
        partilha = ultimo;
    if (!partilha)
        return erro("Não há percentual de partilha do DIFAL cadastrado para o ano " + std::to_string(e.anoEmissao) +
                    "; o DIFAL não foi calculado.");

    TDifalItem &d = r.difal;
    // The base is rounded to cents once here, and the three amounts below all start from that
    // rounded figure.
    d.vbcufdest = e.baseIgualBaseIcms ? e.vbcIcms.round(2) : (e.vipi + e.vprod + e.vfrete + e.voutro).round(2);
    d.pfcpufdest = estado->pobreza;
    d.picmsufdest = estado->aliquotas;
    d.picmsinter = estado->origem;
    d.picmsinterpart = partilha->destino;
    d.vfcpufdest = percentual(d.vbcufdest, d.pfcpufdest);
    // With a base of 1000.00, a destination rate of 18 and an interstate rate of 12 the difference
    // is 6; shares of 100 and 0 then give 60.00 to the destination and 0.00 to the sender's state.
    const Currency diferenca = d.picmsufdest - d.picmsinter;
    d.vicmsufdest = percentualDuplo(diferenca, d.vbcufdest, partilha->destino);
    d.vicmsufremet = percentualDuplo(diferenca, d.vbcufdest, partilha->origem);
    // Set last, so sdCalculado is reported only once every amount has been filled; an overflow in
    // centavos leaves by exception before this.
    r.situacao = TResultadoDifal::sdCalculado;
    return r;
}
