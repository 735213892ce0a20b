// unNfeGerencialCalculo.h - the rules of the NF-e editor's items, taxes and totals, as pure functions.
//
// Offers:
//   PaineisIcms                 which ICMS field panels a CST (normal regime) or CSOSN (Simples) shows
//   ColunasIcmsALimpar          the ICMS columns a panel rule empties (those of the panels it hides)
//   TipoCalculoIpiHabilitado    whether an IPI CST lets the user choose the calculation type
//   CamposIpi                   the IPI fields a calculation type enables
//   RegraCstContribuicao        what a PIS or COFINS CST does to the calculation types and fields of the tax
//   RegraTipoCalculoContribuicao  what a PIS or COFINS calculation type does to its row's fields
//   TipoCalculoDaLinha          the calculation type a stored PIS/COFINS row shows when it is opened
//   CalculaIcmsAutomatico, CalculaIcmsSTAutomatico, ValorPorAliquota   the automatic tax values of an item
//   Soma_Totais                 the totals row of the document from its items
//   CalculaDifal                the destination-state share (ICMSUFDest) of one item from the rate tables
//
// Money is Currency; rates are percentages (18 means 18 %). Every computed value is the exact decimal product
// rounded once, half away from zero, to two decimals; sums are rounded after each addition. Nothing here reads
// the database or touches a widget, and nothing raises (Currency itself raises std::overflow_error beyond its
// range). A rule that cannot act returns its input unchanged (automatic values) or says why (DIFAL).
#pragma once

#include "base/Currency.h"

#include <array>
#include <cstdint>
#include <initializer_list>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

// ---------------------------------------------------------------------------------------------------------------
// ICMS panels of the item's tax tab

enum class TRegimeIcms : uint8_t
{
    riNormal,  // issuer crt 3: the CST list
    riSimples, // any other crt: the CSOSN list
};

// One field panel of the two ICMS group boxes. The left group ("ICMS") holds piModalidadeBC .. piCredito, the
// right group ("ICMS ST") piModalidadeBCST .. piRetido; the last three panels are never shown by any code.
enum class TPainelIcms : uint8_t
{
    piModalidadeBC,   // "Modalid. determ. BC ICMS:" modbc
    piReducaoBC,      // "% redução da BC ICMS:" predbc
    piBaseBC,         // "BC ICMS:" vbc
    piAliquota,       // "Alíquota do ICMS:" picms
    piValor,          // "ICMS:" vicms
    piBaseFCP,        // "BC FCP:" vbcfcp
    piAliquotaFCP,    // "Alíquota FCP:" pfcp
    piValorFCP,       // "FCP:" vfcp
    piDesoneracao,    // "Valor ICMS Desonerado:", "Motivo Desoneração do ICMS:" vicmsdeson, motdesicms
    piIcmsOperacao,   // "ICMS da Operação:" vicmsop
    piDiferimento,    // "% do Diferimento:", "Valor ICMS Diferido" pdif, vicmsdif
    piCredito,        // "Alíquotda do crédito ICMS", "Valor do crédito ICMS" pcredsn, vcredicmssn
    piModalidadeBCST, // "Modalid. determ. BC ICMS ST:" modbcst
    piMargemST,       // "% margem valor adic. ICMS ST:" pmvast
    piReducaoBCST,    // "% redução da BC ICMS ST:" predbcst
    piBaseST,         // "BC ICMS ST:" vbcst
    piAliquotaST,     // "Alíquota do ICMS ST:" picmsst
    piValorST,        // "ICMS ST:" vicmsst
    piFcpST,          // "BC FCP ST:", "Alíquota FCP ST:", "FCP ST:" vbcfcpst, pfcpst, vfcpst
    piDesoneracaoST,  // ST "Valor ICMS Desonerado:", "Motivo Desoneração do ICMS:" (the same two columns as
                      // piDesoneracao)
    piRetido, // "BC ICMS ST retido", "BC FCP ST Ret:", "Alíquota FCP ST Ret:", "FCP ST Ret:", "Valor ICMS ST Ret"
    piBCOperacaoPropria,       // "% BC da operação própria:" pbcop (never shown)
    piAliquotaConsumidorFinal, // "Alíquota consumidor final:" pst (never shown)
    piUfST,                    // "UF do ICMS ST devido operação:" ufst (never shown)
};
inline constexpr int kPaineisIcms = int(TPainelIcms::piUfST) + 1;

// A set of panels.
struct TPaineisIcms
{
    uint32_t bits = 0;

    constexpr TPaineisIcms() = default;
    constexpr TPaineisIcms(std::initializer_list<TPainelIcms> paineis)
    {
        for (TPainelIcms p : paineis)
            bits |= uint32_t(1) << int(p);
    }
    friend constexpr TPaineisIcms operator|(TPaineisIcms a, TPaineisIcms b)
    {
        TPaineisIcms r;
        r.bits = a.bits | b.bits;
        return r;
    }
    constexpr bool mostra(TPainelIcms p) const { return (bits >> int(p)) & 1u; }
    // The group boxes are shown when one of their panels is.
    constexpr bool grupoIcms() const
    {
        return (bits & mascara(TPainelIcms::piModalidadeBC, TPainelIcms::piCredito)) != 0;
    }
    constexpr bool grupoIcmsST() const
    {
        return (bits & mascara(TPainelIcms::piModalidadeBCST, TPainelIcms::piRetido)) != 0;
    }
    friend constexpr bool operator==(TPaineisIcms, TPaineisIcms) = default;

private:
    static constexpr uint32_t mascara(TPainelIcms de, TPainelIcms ate)
    {
        return ((uint32_t(1) << (int(ate) + 1)) - 1) & ~((uint32_t(1) << int(de)) - 1);
    }
};

// One row of the panel table: the panels a code of a regime shows. `codigos` lists the codes it covers,
// separated by blanks ("40 41 50").
struct TLinhaPaineisIcms
{
    TRegimeIcms regime;
    std::string_view codigos;
    TPaineisIcms paineis;
};

// The panel table. In the normal regime every CSOSN shows nothing, in the Simples regime every CST.
inline constexpr std::array<TLinhaPaineisIcms, 15> kTabelaPaineisIcms = [] {
    using enum TPainelIcms;
    using enum TRegimeIcms;
    // The ST set of the codes with substitution (margin, reduction, base, rate, value and its FCP).
    const TPaineisIcms comST{piModalidadeBCST, piMargemST, piReducaoBCST, piBaseST, piAliquotaST, piValorST, piFcpST};
    return std::array<TLinhaPaineisIcms, 15>{{
        {riNormal, "00", {piModalidadeBC, piBaseBC, piAliquota, piValor, piAliquotaFCP, piValorFCP}},
        {riNormal, "10",
         TPaineisIcms{piModalidadeBC, piBaseBC, piAliquota, piValor, piBaseFCP, piAliquotaFCP, piValorFCP} | comST},
        {riNormal,
         "20",
         {piModalidadeBC, piReducaoBC, piBaseBC, piAliquota, piValor, piBaseFCP, piAliquotaFCP, piValorFCP,
          piDesoneracao}},
        {riNormal, "30", comST | TPaineisIcms{piDesoneracaoST}},
        {riNormal, "40 41 50", {piDesoneracao}},
        {riNormal,
         "51",
         {piModalidadeBC, piReducaoBC, piBaseBC, piAliquota, piValor, piBaseFCP, piAliquotaFCP, piValorFCP,
          piIcmsOperacao, piDiferimento}},
        {riNormal, "60", {piRetido}},
        {riNormal,
         "70",
         {piModalidadeBC, piReducaoBC, piBaseBC, piAliquota, piValor, piBaseFCP, piAliquotaFCP, piValorFCP,
          piModalidadeBCST, piMargemST, piReducaoBCST, piBaseST, piAliquotaST, piValorST, piDesoneracaoST}},
        {riNormal, "90",
         TPaineisIcms{piModalidadeBC, piBaseBC, piAliquota, piValor, piBaseFCP, piAliquotaFCP, piValorFCP} | comST |
             TPaineisIcms{piDesoneracaoST}},
        {riSimples, "101", {piCredito}},
        {riSimples, "102 103 300 400", {}},
        {riSimples, "201", TPaineisIcms{piCredito} | comST},
        {riSimples, "202 203", comST},
        {riSimples, "500", {piRetido}},
        {riSimples, "900", TPaineisIcms{piCredito, piModalidadeBC, piReducaoBC, piBaseBC, piAliquota, piValor} | comST},
    }};
}();

namespace nfe_gerencial_detalhe
{
// Whether `codigo` is one of the blank-separated codes of `lista`.
constexpr bool contemCodigo(std::string_view lista, std::string_view codigo)
{
    if (codigo.empty())
        return false;
    while (!lista.empty())
    {
        const size_t fim = lista.find(' ');
        if (lista.substr(0, fim) == codigo)
            return true;
        if (fim == std::string_view::npos)
            break;
        lista.remove_prefix(fim + 1);
    }
    return false;
}
} // namespace nfe_gerencial_detalhe

// The panels that `codigo` shows in `regime`; a code of the other regime, or an unknown one, shows none.
constexpr TPaineisIcms PaineisIcms(TRegimeIcms regime, std::string_view codigo)
{
    for (const TLinhaPaineisIcms &l : kTabelaPaineisIcms)
        if (l.regime == regime && nfe_gerencial_detalhe::contemCodigo(l.codigos, codigo))
            return l.paineis;
    return {};
}

// A column of nfe_det_prod_icms that a panel rule empties: numbers become 0, the one text column (ufst) empty.
struct TColunaIcms
{
    std::string_view nome;
    bool texto = false;
};

// The value columns of the panels that `paineis` hides, except a column that a shown panel also carries
// (the relief value sits in both groups). The option columns (modbc, modbcst, motdesicms) are kept.
std::vector<TColunaIcms> ColunasIcmsALimpar(TPaineisIcms paineis);

// ---------------------------------------------------------------------------------------------------------------
// IPI, PIS and COFINS fields

// The calculation-type choice of IPI, PIS and COFINS (not stored; read back from the row, TipoCalculoDaLinha).
enum class TTipoCalculo : uint8_t
{
    tcNenhum,     // blank
    tcPercentual, // "0 - Percentual"
    tcValor,      // "1 - Em valor" (IPI), "1 - Dinheiro" (PIS, COFINS)
};

// CSTs 00 to 05 and 52 to 55 disable the choice and set it blank; every other code enables it.
bool TipoCalculoIpiHabilitado(std::string_view cst);

// The five IPI value fields; a calculation-type change empties all five and enables these.
struct TCamposIpi
{
    bool vbc = false;   // "Valor da base de cálculo:"
    bool pipi = false;  // "Alíquota:"
    bool qunid = false; // "Qtd. total unidade padrão:"
    bool vunid = false; // "Valor por unidade:"
    bool vipi = false;  // "Valor por IPI:"
    friend constexpr bool operator==(const TCamposIpi &, const TCamposIpi &) = default;
};
TCamposIpi CamposIpi(TTipoCalculo tipo);

enum class TContribuicao : uint8_t
{
    tcPis,
    tcCofins,
};

// What a rule does to one control.
enum class TEstadoCampo : uint8_t
{
    ecInalterado,       // left as it is
    ecHabilitado,       // enabled, value kept
    ecDesabilitado,     // disabled, value kept
    ecHabilitadoVazio,  // enabled and emptied
    ecDesabilitadoVazio // disabled and emptied
};

// The five value fields of a PIS/COFINS row (main or ST): base vbc, percentage ppis/pcofins, amount rate
// valiqprod, quantity qbcprod, value vpis/vcofins.
struct TCamposContribuicao
{
    TEstadoCampo vbc = TEstadoCampo::ecInalterado;
    TEstadoCampo aliquota = TEstadoCampo::ecInalterado;
    TEstadoCampo valiqprod = TEstadoCampo::ecInalterado;
    TEstadoCampo qbcprod = TEstadoCampo::ecInalterado;
    TEstadoCampo valor = TEstadoCampo::ecInalterado;
    friend constexpr bool operator==(const TCamposContribuicao &, const TCamposContribuicao &) = default;
};

// What a PIS or COFINS CST does: to the calculation-type choice of the main row (ecDesabilitadoVazio = disabled
// and set blank), to its five fields, to the ST row's choice and fields; `editaLinhaST` asks the window to put
// the ST row in edit, or append one when the item has none (code 05).
struct TRegraCstContribuicao
{
    TEstadoCampo tipoCalculo = TEstadoCampo::ecInalterado;
    TCamposContribuicao campos;
    TEstadoCampo tipoCalculoST = TEstadoCampo::ecInalterado;
    TCamposContribuicao camposST;
    bool editaLinhaST = false;
    friend constexpr bool operator==(const TRegraCstContribuicao &, const TRegraCstContribuicao &) = default;
};
// Codes outside the table change nothing (every member ecInalterado).
TRegraCstContribuicao RegraCstContribuicao(TContribuicao tributo, std::string_view cst);

// What a calculation-type choice does. `linhaST` says the choice is the ST row's; `cst` is the main row's CST
// (the main choice does nothing while it is 05). `campos` applies to the chosen row; for COFINS the main
// choice also acts on the ST row (`tipoCalculoST`, `camposST`).
struct TRegraTipoCalculo
{
    TCamposContribuicao campos;
    TEstadoCampo tipoCalculoST = TEstadoCampo::ecInalterado;
    TCamposContribuicao camposST;
    friend constexpr bool operator==(const TRegraTipoCalculo &, const TRegraTipoCalculo &) = default;
};
TRegraTipoCalculo RegraTipoCalculoContribuicao(TContribuicao tributo, bool linhaST, TTipoCalculo tipo,
                                               std::string_view cst);

// The choice a PIS/COFINS row shows when opened: percentage when its base or percentage is filled, else value
// when its amount rate or quantity is filled, else nullopt (the choice stays as it is).
std::optional<TTipoCalculo> TipoCalculoDaLinha(bool baseOuAliquotaPreenchida, bool aliquotaValorOuQuantidadePreenchida);

// ---------------------------------------------------------------------------------------------------------------
// Automatic values (the "Cáculo Automático" boxes)

// The item's own ICMS fields.
struct TIcmsProprio
{
    Currency predbc;
    Currency vbc;
    Currency picms;
    Currency vicms;
};
// With predbc > 0: vbc = vprod x (1 - predbc/100); then with vbc > 0 and picms > 0: vicms = vbc x picms/100.
// vprod is the item's gross value; an operand of 0 or less leaves its result as typed.
TIcmsProprio CalculaIcmsAutomatico(Currency vprod, TIcmsProprio icms);

// The item's ST fields.
struct TIcmsST
{
    Currency pmvast;
    Currency predbcst;
    Currency vbcst;
    Currency picmsst;
    Currency vicmsst;
};
// With pmvast > 0 or predbcst > 0 (and vprod > 0): vbcst = vprod x (1 + pmvast/100) x (1 - predbcst/100); then with
// vbcst > 0 and picmsst > 0: vicmsst = vbcst x picmsst/100 less `vicmsProprio` (the item's own vicms), never
// below 0. Otherwise the typed values stay.
TIcmsST CalculaIcmsSTAutomatico(Currency vprod, Currency vicmsProprio, TIcmsST st);

// base x aliquota/100 for the automatic IPI, PIS and COFINS value; nullopt when base or rate is 0 or less
// (the typed value stays).
std::optional<Currency> ValorPorAliquota(Currency base, Currency aliquota);

// ---------------------------------------------------------------------------------------------------------------
// Totals

// What one item brings to the totals; a row the item lacks stays 0.
struct TItemTotais
{
    // nfe_det_prod_icms
    Currency vbc, vicms, vbcst, vicmsst, vicmsdeson, vtottrib, vfcp, vfcpst, vfcpstret;
    // nfe_det_prod
    Currency vprod, vfrete, vseg, vdesc, voutro;
    // nfe_det_prod_icmsufdest
    Currency vfcpufdest, vicmsufdest, vicmsufremet;
    // nfe_det_prod_pis, nfe_det_prod_cofins, nfe_det_prod_ipi, nfe_det
    Currency vpis, vcofins, vipi, vipidevol;
};

// The row nfe_total_icmstot, column by column.
struct TTotaisIcmsTot
{
    Currency vbc, vicms, vicmsdeson, vbcst, vst, vprod, vfrete, vseg, vdesc, vii, vipi, vpis, vcofins, voutro, vnf,
        vtottrib, vfcpufdest, vicmsufdest, vicmsufremet, vfcp, vfcpst, vfcpstret, vipidevol;
    friend bool operator==(const TTotaisIcmsTot &, const TTotaisIcmsTot &) = default;
};

// Every total is the sum of its items' values (vst of vicmsst), rounded after each addition; vii is 0 (the
// editor keeps no import data); vnf = vprod + vst + vfcpst + vfrete + vii + vipi + vseg + voutro + vipidevol
// - vdesc.
TTotaisIcmsTot Soma_Totais(std::span<const TItemTotais> itens);

// ---------------------------------------------------------------------------------------------------------------
// DIFAL

// A row of aliquotas_estaduais_difal: the state's IBGE code, its internal rate, the interstate rate and the
// poverty-fund rate.
struct TAliquotaEstadualDifal
{
    int idUf = 0;
    Currency aliquotas;
    Currency origem;
    Currency pobreza;
};

// A row of porcentagem_difal: the shares of the rate difference due to the origin and the destination state.
struct TPorcentagemDifal
{
    int ano = 0;
    Currency origem;
    Currency destino;
};

// What the recompute reads of the document and the item.
struct TEntradaDifal
{
    int indiedest = 0;              // nfe_dest.indiedest
    int iddest = 0;                 // nfe_ide.iddest
    int cmunDestino = 0;            // nfe_dest.cmun (IBGE city code; its first two digits are the state)
    int anoEmissao = 0;             // year of nfe_ide.demi
    bool baseIgualBaseIcms = false; // parameter 132 of the company is "TRUE"
    Currency vbcIcms;               // the item's ICMS vbc
    Currency vipi, vprod, vfrete, voutro;
};

// The item's nfe_det_prod_icmsufdest values.
struct TDifalItem
{
    Currency vbcufdest, pfcpufdest, picmsufdest, picmsinter, picmsinterpart, vfcpufdest, vicmsufdest, vicmsufremet;
    friend bool operator==(const TDifalItem &, const TDifalItem &) = default;
};

struct TResultadoDifal
{
    enum TSituacao : uint8_t
    {
        sdCalculado,   // `difal` holds the row's new values
        sdNaoSeAplica, // not an interstate sale to a non-contributor (or a destination in state 51): nothing changes
        sdErro,        // `mensagem` says which table lacks a row; nothing changes
    };
    TSituacao situacao = sdNaoSeAplica;
    TDifalItem difal;
    std::string mensagem; // Portuguese, for the user
};

// Acts only when indiedest is 9, iddest is 2 and the destination city's code does not start with 51.
// Base: the item's ICMS base when `baseIgualBaseIcms`, else vipi + vprod + vfrete + voutro. Rates from the
// destination state's row; shares from the issue year's row, or from the last year's row for a later year.
// vfcpufdest = base x pobreza/100; vicmsufdest = (aliquotas - origem)/100 x base x destino/100; vicmsufremet
// the same with the origin share.
TResultadoDifal CalculaDifal(const TEntradaDifal &entrada, std::span<const TAliquotaEstadualDifal> aliquotas,
                             std::span<const TPorcentagemDifal> porcentagens);
