// unDmNfeImpostos: the tax groups of one NF-e item from its tax rule, and the running totals of the document.
//
// Money is Currency (four decimals). Each value written into a group is rounded half away from zero to two
// decimals before it enters a total, so every total of the document is the sum of its items' values (the
// authority's rejections 531-535 compare exactly those sums). Rates are percentages (18 means 18 %).
//   ICMS base     (V - discount) x (1 - pRedBC/100)
//   ST base       (V - discount) x (1 + pMVAST/100) x (1 - pRedBCST/100); vICMSST = base x pICMSST/100 less the
//                 own ICMS (never below zero)
//   ICMSUFDest    only for interstate sales (idDest 2) to non-contributors (indIEDest 9); interstate rate by
//                 Senate Resolutions 22/1989 and 13/2012
// Nothing here raises; rows are filled, never read from the database.
#pragma once

#include "base/Currency.h"
#include "issuing/unDmNfeTabelas.h"

#include <optional>

// The settings of a tax rule (operacao_empresa_regra with its codes) that the item groups use.
struct TRegraImpostoNfe
{
    bool regimeNormal = true; // emp_crt 3: CST; otherwise CSOSN
    QString codigoIcms;       // cst_icms_codigo or csosn_icms_codigo, by the regime
    int orig = 0;
    std::optional<int> modbc;
    Currency picms;
    Currency predbc;
    std::optional<int> modbcst;
    Currency pmvast;
    Currency predbcst;
    Currency picmsst;
    std::optional<int> motdesicms;
    std::optional<Currency> pbcop;
    Currency pdif;
    Currency aliqComplementar;
    QString cstPis;
    Currency ppis;
    QString cstCofins;
    Currency pcofins;
    QString cstIpi; // empty: the rule has no IPI
    std::optional<Currency> pipi;
};

// The running totals of a document being generated.
struct TTotaisNfe
{
    Currency vProd, vDesc, vBC, vICMS, vBCST, vST, vIPI, vPIS, vCOFINS, vTotTrib;
    Currency vFCPUFDest, vICMSUFDest, vICMSUFRemet;
    Currency vICMSCompl; // complementary ICMS of the rules that carry a complementary rate
    Currency pAliqCompl; // that rate, of the last rule that had one
    // vNF: products less discount plus ST and IPI.
    Currency vNF() const { return vProd - vDesc + vST + vIPI; }
};

Currency ArredondaNfe(Currency v); // two decimals, half away from zero

// The ICMS group of an item of value `valor` (quantity x unit value) and discount `desconto`.
void CalculaIcmsNfe(const TRegraImpostoNfe &regra, Currency valor, Currency desconto, TNfe_det_prod_icms &icms,
                    TTotaisNfe &totais);
// PIS and COFINS (with their ST rows for code 05, returned filled when they apply) and IPI (nullopt without an
// IPI code in the rule). The base is the item value less its discount.
void CalculaPisNfe(const TRegraImpostoNfe &regra, Currency valor, Currency desconto, TNfe_det_prod_pis &pis,
                   std::optional<TNfe_det_prod_pisst> &pisst, TTotaisNfe &totais);
void CalculaCofinsNfe(const TRegraImpostoNfe &regra, Currency valor, Currency desconto, TNfe_det_prod_cofins &cofins,
                      std::optional<TNfe_det_prod_cofinsst> &cofinsst, TTotaisNfe &totais);
std::optional<TNfe_det_prod_ipi> CalculaIpiNfe(const TRegraImpostoNfe &regra, Currency valor, Currency desconto,
                                               TTotaisNfe &totais);

// The interstate ICMS rate of a sale from state `ufOrigem` to `ufDestino` (IBGE state codes) of goods of
// origin `orig` (the ICMS origin code of the item).
Currency AliquotaInterestadualNfe(int ufOrigem, int ufDestino, int orig);

// The destination-state group (EC 87/2015): nullopt unless `idDest` is 2 and `indIEDest` is 9. `aliquotaDestino`
// and `pobreza` are the destination state's internal and poverty-fund rates, `partilhaDestino` the destination's
// share of the difference (100 from 2019 on).
std::optional<TNfe_det_prod_icmsufdest> CalculaIcmsUfDestNfe(int idDest, int indIEDest, int ufOrigem, int ufDestino,
                                                             int orig, Currency base, Currency aliquotaDestino,
                                                             Currency pobreza, Currency partilhaDestino,
                                                             TTotaisNfe &totais);

// NCM chapter and position as the tax rules store them: the NCM number as text padded with blanks to eight
// characters, its first two (chapter) and four (position) characters as a number; so 84713012 gives 84 and
// 8471, and 1012100 (chapter 01, seven digits as a number) gives 1 and 101.
int CapituloNcm(int ncm);
int PosicaoNcm(int ncm);
