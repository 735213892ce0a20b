// ZOVaEPCBloco_M_Class.cpp - EFD-Contribuições block M: layouts of the PIS registers and of their COFINS twins.
#include "fiscal/sped/efd-contribuicoes/ZOVaEPCBloco_M_Class.h"

#include <utility>

#include "fiscal/sped/efd-contribuicoes/ZOVaEPCBloco_0_Class.h"

namespace ZOVaEPC
{
namespace
{

// Turns the block M tree into lines, using one set of layout builders for PIS and for its COFINS
// twin. Each builder takes the register code and, where the twins differ in field names or CST
// type, member pointers or a small function. The constants after the builders bind them to the
// actual codes. WriteRegistros then walks the tree under fRegistroM001, parent before children,
// with two local helpers for adjustments and contributions. The tree has to be filled first, and
// Bloco_0 has to be set for the cooperative lines to appear.
TLayoutRegistro<TRegistroM200Valores> LayoutM200(std::string_view Codigo)
{
    using R = TRegistroM200Valores;
    return {Codigo,
            {Campo("VL_TOT_CONT_NC_PER", &R::fVL_TOT_CONT_NC_PER, fValor),
             Campo("VL_TOT_CRED_DESC", &R::fVL_TOT_CRED_DESC, fValor),
             Campo("VL_TOT_CRED_DESC_ANT", &R::fVL_TOT_CRED_DESC_ANT, fValor),
             Campo("VL_TOT_CONT_NC_DEV", &R::fVL_TOT_CONT_NC_DEV, fValor), Campo("VL_RET_NC", &R::fVL_RET_NC, fValor),
             Campo("VL_OUT_DED_NC", &R::fVL_OUT_DED_NC, fValor), Campo("VL_CONT_NC_REC", &R::fVL_CONT_NC_REC, fValor),
             Campo("VL_TOT_CONT_CUM_PER", &R::fVL_TOT_CONT_CUM_PER, fValor),
             Campo("VL_RET_CUM", &R::fVL_RET_CUM, fValor), Campo("VL_OUT_DED_CUM", &R::fVL_OUT_DED_CUM, fValor),
             Campo("VL_CONT_CUM_REC", &R::fVL_CONT_CUM_REC, fValor),
             Campo("VL_TOT_CONT_REC", &R::fVL_TOT_CONT_REC, fValor)}};
}

TLayoutRegistro<TRegistroM205> LayoutM205(std::string_view Codigo)
{
    return {Codigo,
            {Campo("NUM_CAMPO", &TRegistroM205::fNUM_CAMPO, VazioSeZero(fTexto(2))),
             Campo("COD_REC", &TRegistroM205::fCOD_REC, VazioSeZero(fTexto(6))),
             Campo("VL_DEBITO", &TRegistroM205::fVL_DEBITO, fValor)}};
}

// M210 and M610: the three base adjustments exist from layout 3.1.0 (code "005") on.
template <class R>
TLayoutRegistro<R> LayoutM210(std::string_view Codigo, Currency R::*AjusAcres, Currency R::*AjusReduc,
                              TVariantSPED R::*Aliq, TVariantSPED R::*QuantBc, TVariantSPED R::*AliqQuant)
{
    // The same condition goes on all three fields. Without it ALIQ is the seventh of fifteen
    // fields; with the three left out it becomes the fourth of twelve. Dropping the condition from
    // one of them would shift the rest of the line under older layouts.
    const auto desde310 = DesdeVersao(vlVersao310);
    // Fields named alike in M210 and M610 are read through R; the others come in as member
    // pointers. Aliq, QuantBc and AliqQuant have one type, so the compiler does not notice if a
    // caller swaps them.
    return {
        Codigo,
        {CampoCodigo<CodContToStr>("COD_CONT", &R::fCOD_CONT, fTextoV), Campo("VL_REC_BRT", &R::fVL_REC_BRT, fValor),
         Campo("VL_BC_CONT", &R::fVL_BC_CONT, fValor), Campo("VL_AJUS_ACRES_BC", AjusAcres, fValor).Se(desde310),
         Campo("VL_AJUS_REDUC_BC", AjusReduc, fValor).Se(desde310),
         Campo("VL_BC_CONT_AJUS", &R::fVL_BC_CONT_AJUS, fValor).Se(desde310), Campo("ALIQ", Aliq, fVariante(4)),
         Campo("QUANT_BC", QuantBc, fVariante(3)), Campo("ALIQ_QUANT", AliqQuant, fVariante(4)),
         Campo("VL_CONT_APUR", &R::fVL_CONT_APUR, fValor), Campo("VL_AJUS_ACRES", &R::fVL_AJUS_ACRES, fValor),
         Campo("VL_AJUS_REDUC", &R::fVL_AJUS_REDUC, fValor), Campo("VL_CONT_DIFER", &R::fVL_CONT_DIFER, fNumeroNulo(2)),
         Campo("VL_CONT_DIFER_ANT", &R::fVL_CONT_DIFER_ANT, fNumeroNulo(2)),
         Campo("VL_CONT_PER", &R::fVL_CONT_PER, fValor)}};
}

// R appears in no parameter, so callers have to name it. Cst is a function from the record to its
// text, because M400 and M800 hold different CST enumerations.
template <class R, class F>
TLayoutRegistro<R> LayoutM400(std::string_view Codigo, F Cst)
{
    return {Codigo,
            {Campo("CST", Cst, fTextoV), Campo("VL_TOT_REC", &R::fVL_TOT_REC, fValor),
             Campo("COD_CTA", &R::fCOD_CTA, fTextoV), Campo("DESC_COMPL", &R::fDESC_COMPL, fTextoV)}};
}

// One function is enough for M410 and M810, as both names stand for the same struct.
TLayoutRegistro<TRegistroM410> LayoutM410(std::string_view Codigo)
{
    return {Codigo,
            {Campo("NAT_REC", &TRegistroM410::fNAT_REC, fTextoV), Campo("VL_REC", &TRegistroM410::fVL_REC, fValor),
             Campo("COD_CTA", &TRegistroM410::fCOD_CTA, fTextoV),
             Campo("DESC_COMPL", &TRegistroM410::fDESC_COMPL, fTextoV)}};
}

// M100 and M500.
template <class R>
TLayoutRegistro<R> LayoutM100(std::string_view Codigo, TVariantSPED R::*VlBc, TVariantSPED R::*Aliq,
                              TVariantSPED R::*QuantBc, TVariantSPED R::*AliqQuant, Currency R::*CredDif)
{
    // IND_CRED_ORI and IND_DESC_CRED go out through fInteiro as the enumerator's own number, with
    // no conversion function. Renumbering those enumerations would change the file without any
    // compile error.
    return {Codigo,
            {Campo("COD_CRED", &R::fCOD_CRED, fTextoV), Campo("IND_CRED_ORI", &R::fIND_CRED_ORI, fInteiro()),
             Campo("VL_BC", VlBc, fNumeroNulo(2)), Campo("ALIQ", Aliq, fVariante(4)),
             Campo("QUANT_BC", QuantBc, fNumeroNulo(3)), Campo("ALIQ_QUANT", AliqQuant, fVariante(4)),
             Campo("VL_CRED", &R::fVL_CRED, fValor), Campo("VL_AJUS_ACRES", &R::fVL_AJUS_ACRES, fValor),
             Campo("VL_AJUS_REDUC", &R::fVL_AJUS_REDUC, fValor), Campo("VL_CRED_DIF", CredDif, fValor),
             Campo("VL_CRED_DISP", &R::fVL_CRED_DISP, fValor), Campo("IND_DESC_CRED", &R::fIND_DESC_CRED, fInteiro()),
             Campo("VL_CRED_DESC", &R::fVL_CRED_DESC, fNumeroNulo(2)), Campo("SLD_CRED", &R::fSLD_CRED, fValor)}};
}

// M105 and M505.
template <class R, class F>
TLayoutRegistro<R> LayoutM105(std::string_view Codigo, F Cst, TVariantSPED R::*Tot, TVariantSPED R::*Cum,
                              TVariantSPED R::*NC, TVariantSPED R::*Bc, TVariantSPED R::*QuantTot,
                              TVariantSPED R::*Quant)
{
    // All six amounts are pointers of one type, so only their position keeps them apart: the four
    // values first, then the two quantities. Values have two decimals and quantities three.
    return {Codigo,
            {CampoCodigo<CodigoNatBcCred>("NAT_BC_CRED", &R::fNAT_BC_CRED, fTextoV), Campo("CST", Cst, fTextoV),
             Campo("VL_BC_TOT", Tot, fNumeroNulo(2)), Campo("VL_BC_CUM", Cum, fNumeroNulo(2)),
             Campo("VL_BC_NC", NC, fNumeroNulo(2)), Campo("VL_BC", Bc, fNumeroNulo(2)),
             Campo("QUANT_BC_TOT", QuantTot, fVariante(3)), Campo("QUANT_BC", Quant, fVariante(3)),
             Campo("DESC_CRED", &R::fDESC_CRED, fTextoV)}};
}

// M110, M220, M510 and M620.
TLayoutRegistro<TRegistroAjusteM> LayoutAjuste(std::string_view Codigo)
{
    using R = TRegistroAjusteM;
    // COD_AJ is the enumerator's number plus one, in two digits: 0 becomes 01 and 4 becomes 05.
    // The table reads only the shared base fields, so the detail lists have to be written
    // separately.
    return {Codigo,
            {CampoCodigo<IndAJToStr>("IND_AJ", &R::fIND_AJ, fTextoV), Campo("VL_AJ", &R::fVL_AJ, fValor),
             Campo(
                 "COD_AJ", [](const R &r) { return DoisDigitos(r.fCOD_AJ + 1u); }, fTextoV),
             Campo("NUM_DOC", &R::fNUM_DOC, fTextoV), Campo("DESCR_AJ", &R::fDESCR_AJ, fTextoV),
             Campo("DT_REF", &R::fDT_REF, VazioSeZero(fData()))}};
}

// M115, M225, M515 and M625.
template <class R, class F>
TLayoutRegistro<R> LayoutDetalheAjuste(std::string_view Codigo, F Cst)
{
    // The base has three decimals and the rate four, unlike DET_VALOR_AJ, which uses the plain
    // value format. R is named by the caller, while the CST text comes from the function passed
    // in.
    return {Codigo,
            {Campo("DET_VALOR_AJ", &R::fDET_VALOR_AJ, fValor), Campo("CST", Cst, fTextoV),
             Campo("DET_BC_CRED", &R::fDET_BC_CRED, fNumero(3)), Campo("DET_ALIQ", &R::fDET_ALIQ, fNumero(4)),
             Campo("DT_OPER_AJ", &R::fDT_OPER_AJ, VazioSeZero(fData())), Campo("DESC_AJ", &R::fDESC_AJ, fTextoV),
             Campo("COD_CTA", &R::fCOD_CTA, fTextoV), Campo("INFO_COMPL", &R::fINFO_COMPL, fTextoV)}};
}

TLayoutRegistro<TRegistroM211> LayoutM211(std::string_view Codigo)
{
    using R = TRegistroM211;
    // The last field, VL_BC_CONT, is the one stored in this record, not the field of the same name
    // in the parent M210 or M610; nothing here compares the two.
    return {Codigo,
            {CampoCodigo<IndTipCoopToStr>("IND_TIP_COOP", &R::fIND_TIP_COOP, fTextoV),
             Campo("VL_BC_CONT_ANT_EXC_COOP", &R::fVL_BC_CONT_ANT_EXC_COOP, fValor),
             Campo("VL_EXC_COOP_GER", &R::fVL_EXC_COOP_GER, fValor),
             Campo("VL_EXC_ESP_COOP", &R::fVL_EXC_ESP_COOP, fValor), Campo("VL_BC_CONT", &R::fVL_BC_CONT, fValor)}};
}

TLayoutRegistro<TRegistroM215> LayoutM215(std::string_view Codigo)
{
    using R = TRegistroM215;
    // The direction uses the same conversion as IND_AJ, but the code goes through its own table
    // function instead of the number plus one.
    return {Codigo,
            {CampoCodigo<IndAJToStr>("IND_AJ_BC", &R::fIND_AJ_BC, fTextoV), Campo("VL_AJ_BC", &R::fVL_AJ_BC, fValor),
             CampoCodigo<TabCodAjBaseCalcToStr>("COD_AJ_BC", &R::fCOD_AJ_BC, fTextoV),
             Campo("NUM_DOC", &R::fNUM_DOC, fTextoV), Campo("DESCR_AJ_BC", &R::fDESCR_AJ_BC, fTextoV),
             Campo("DT_REF", &R::fDT_REF, VazioSeZero(fData())), Campo("COD_CTA", &R::fCOD_CTA, fTextoV),
             Campo("CNPJ", &R::fCNPJ, fTextoV), Campo("INFO_COMPL", &R::fINFO_COMPL, fTextoV)}};
}

TLayoutRegistro<TRegistroM230> LayoutM230(std::string_view Codigo)
{
    using R = TRegistroM230;
    return {Codigo,
            {Campo("CNPJ", &R::fCNPJ, fTextoV), Campo("VL_VEND", &R::fVL_VEND, fValor),
             Campo("VL_NAO_RECEB", &R::fVL_NAO_RECEB, fValor), Campo("VL_CONT_DIF", &R::fVL_CONT_DIF, fValor),
             Campo("VL_CRED_DIF", &R::fVL_CRED_DIF, fValor), Campo("COD_CRED", &R::fCOD_CRED, fTextoV)}};
}

TLayoutRegistro<TRegistroM300> LayoutM300(std::string_view Codigo)
{
    using R = TRegistroM300;
    // COD_CONT has a conversion function, while NAT_CRED_DESC is the enumerator's number plus one,
    // so 0 is written as 01. PER_APUR is copied as text without any date formatting.
    return {Codigo,
            {CampoCodigo<CodContToStr>("COD_CONT", &R::fCOD_CONT, fTextoV),
             Campo("VL_CONT_APUR_DIFER", &R::fVL_CONT_APUR_DIFER, fValor),
             Campo(
                 "NAT_CRED_DESC", [](const R &r) { return DoisDigitos(r.fNAT_CRED_DESC + 1u); }, fTextoV),
             Campo("VL_CRED_DESC_DIFER", &R::fVL_CRED_DESC_DIFER, fValor),
             Campo("VL_CONT_DIFER_ANT", &R::fVL_CONT_DIFER_ANT, fValor), Campo("PER_APUR", &R::fPER_APUR, fTextoV),
             Campo("DT_RECEB", &R::fDT_RECEB, VazioSeZero(fData()))}};
}

// A plain constant, not a builder, since payroll PIS has no COFINS twin. The rate uses the same
// format as the amounts.
const TLayoutRegistro<TRegistroM350> LM350{"M350",
                                           {Campo("VL_TOT_FOL", &TRegistroM350::fVL_TOT_FOL, fValor),
                                            Campo("VL_EXC_BC", &TRegistroM350::fVL_EXC_BC, fValor),
                                            Campo("VL_TOT_BC", &TRegistroM350::fVL_TOT_BC, fValor),
                                            Campo("ALIQ_PIS_FOL", &TRegistroM350::fALIQ_PIS_FOL, fValor),
                                            Campo("VL_TOT_CONT_FOL", &TRegistroM350::fVL_TOT_CONT_FOL, fValor)}};

// The pointers have to follow the parameter order base, rate, quantity, rate by quantity, deferred
// credit. The first four share a type, so a wrong order would compile and put values in the wrong
// columns.
const auto LM100 = LayoutM100<TRegistroM100>("M100", &TRegistroM100::fVL_BC_PIS, &TRegistroM100::fALIQ_PIS,
                                             &TRegistroM100::fQUANT_BC_PIS, &TRegistroM100::fALIQ_PIS_QUANT,
                                             &TRegistroM100::fVL_CRED_DIF);
const auto LM500 = LayoutM100<TRegistroM500>("M500", &TRegistroM500::fVL_BC_COFINS, &TRegistroM500::fALIQ_COFINS,
                                             &TRegistroM500::fQUANT_BC_COFINS, &TRegistroM500::fALIQ_COFINS_QUANT,
                                             &TRegistroM500::fVL_CRED_DIFER);
// The function picks the PIS conversion for the CST; LM505 does the same with the COFINS one. The
// layout itself knows neither enumeration.
const auto LM105 = LayoutM105<TRegistroM105>(
    "M105", [](const TRegistroM105 &r) { return CstPisToStr(r.fCST_PIS); }, &TRegistroM105::fVL_BC_PIS_TOT,
    &TRegistroM105::fVL_BC_PIS_CUM, &TRegistroM105::fVL_BC_PIS_NC, &TRegistroM105::fVL_BC_PIS,
    &TRegistroM105::fQUANT_BC_PIS_TOT, &TRegistroM105::fQUANT_BC_PIS);
const auto LM505 = LayoutM105<TRegistroM505>(
    "M505", [](const TRegistroM505 &r) { return CstCofinsToStr(r.fCST_COFINS); }, &TRegistroM505::fVL_BC_COFINS_TOT,
    &TRegistroM505::fVL_BC_COFINS_CUM, &TRegistroM505::fVL_BC_COFINS_NC, &TRegistroM505::fVL_BC_COFINS,
    &TRegistroM505::fQUANT_BC_COFINS_TOT, &TRegistroM505::fQUANT_BC_COFINS);
// These four tables have the same type and differ only in the code, so the matching one has to be
// passed along with each list.
const auto LM110 = LayoutAjuste("M110");
const auto LM220 = LayoutAjuste("M220");
const auto LM510 = LayoutAjuste("M510");
const auto LM620 = LayoutAjuste("M620");
const auto LM115 =
    LayoutDetalheAjuste<TRegistroM115>("M115", [](const TRegistroM115 &r) { return CstPisToStr(r.fCST_PIS); });
// Names TRegistroM115 because TRegistroM225 is an alias of it; M625 relies on TRegistroM515 in the
// same way.
const auto LM225 =
    LayoutDetalheAjuste<TRegistroM115>("M225", [](const TRegistroM115 &r) { return CstPisToStr(r.fCST_PIS); });
const auto LM515 =
    LayoutDetalheAjuste<TRegistroM515>("M515", [](const TRegistroM515 &r) { return CstCofinsToStr(r.fCST_COFINS); });
const auto LM625 =
    LayoutDetalheAjuste<TRegistroM515>("M625", [](const TRegistroM515 &r) { return CstCofinsToStr(r.fCST_COFINS); });
const auto LM211 = LayoutM211("M211");
const auto LM611 = LayoutM211("M611");
const auto LM215 = LayoutM215("M215");
const auto LM615 = LayoutM215("M615");
const auto LM230 = LayoutM230("M230");
const auto LM630 = LayoutM230("M630");
const auto LM300 = LayoutM300("M300");
const auto LM700 = LayoutM300("M700");
const auto LM200 = LayoutM200("M200");
const auto LM600 = LayoutM200("M600");
const auto LM205 = LayoutM205("M205");
const auto LM605 = LayoutM205("M605");
// Built once for every layout version: the version test stays attached to the fields through Se,
// so no second table is needed for older files.
const auto LM210 = LayoutM210<TRegistroM210>("M210", &TRegistroM210::fVL_AJUS_ACRES_BC_PIS,
                                             &TRegistroM210::fVL_AJUS_REDUC_BC_PIS, &TRegistroM210::fALIQ_PIS,
                                             &TRegistroM210::fQUANT_BC_PIS, &TRegistroM210::fALIQ_PIS_QUANT);
const auto LM610 = LayoutM210<TRegistroM610>("M610", &TRegistroM610::fVL_AJUS_ACRES_BC_COFINS,
                                             &TRegistroM610::fVL_AJUS_REDUC_BC_COFINS, &TRegistroM610::fALIQ_COFINS,
                                             &TRegistroM610::fQUANT_BC_COFINS, &TRegistroM610::fALIQ_COFINS_QUANT);
const auto LM400 = LayoutM400<TRegistroM400>("M400", [](const TRegistroM400 &r) { return CstPisToStr(r.fCST_PIS); });
const auto LM800 =
    LayoutM400<TRegistroM800>("M800", [](const TRegistroM800 &r) { return CstCofinsToStr(r.fCST_COFINS); });
const auto LM410 = LayoutM410("M410");
const auto LM810 = LayoutM410("M810");

} // namespace

// Reads the legal nature from register 0000 of block 0, which therefore has to be filled before
// block M is written. With no Bloco_0 the answer is false, and the M211 and M611 lines are left
// out.
bool TBloco_M::Cooperativa() const
{
    return Bloco_0 && Bloco_0->Registro0000().fIND_NAT_PJ == indNatPJSocCooperativa;
}

void TBloco_M::WriteRegistros()
{
    // A const view: writing reads the tree and leaves the records as they were.
    const TRegistroM001 &m = *fRegistroM001;
    // An adjustment is written through the fields it shares with its kin, then its details.
    auto ajustes = [this](const auto &Lista, const TLayoutRegistro<TRegistroAjusteM> &L, auto Detalhes) {
        // Loops by hand because the table is typed for the shared base while the list holds M110,
        // M220, M510 or M620 records.
        for (size_t i = 0; i < Lista.Count(); ++i)
        {
            // The cast is to a reference, so nothing is copied; it only gives the record the type
            // the table expects.
            EscreveRegistro(L, static_cast<const TRegistroAjusteM &>(Lista.Items(i)));
            // The full record goes to the caller's function, which can thus reach the detail list
            // that the base part lacks.
            Detalhes(Lista.Items(i));
        }
    };
    // The contribution by code, with its cooperative base (cooperatives only) and its adjustments.
    auto contribuicao = [&](const auto &Lista, const auto &L, const auto &LCoop, const auto &LBase, const auto &LAjuste,
                            const auto &LDetalhe, const auto &LDiferido, auto Coop, auto Base, auto Ajuste,
                            auto Diferido) {
        // Under each contribution come the cooperative record, the base adjustments, the
        // contribution adjustments with their details, and the deferrals. For a cooperative's M210
        // with one of each, the lines are M210, M211, M215, M220, M225, M230.
        EscreveLista(Lista, L, [&](const auto &r) {
            if (Cooperativa())
                EscreveRegistro(LCoop, r.*Coop);
            EscreveLista(r.*Base, LBase);
            // LDetalhe is a pair: first is the detail table and second points to the list member
            // of the adjustment. Keeping them together lets one helper handle M225 and M625.
            ajustes(r.*Ajuste, LAjuste, [&](const auto &a) { EscreveLista(a.*LDetalhe.second, LDetalhe.first); });
            EscreveLista(r.*Diferido, LDiferido);
        });
    };

    // A credit's bases come before its adjustments, and each adjustment is followed at once by its
    // own details, so a detail stays under the right parent.
    EscreveLista(m.RegistroM100, LM100, [&](const TRegistroM100 &r) {
        EscreveLista(r.RegistroM105, LM105);
        ajustes(r.RegistroM110, LM110, [&](const TRegistroM110 &a) { EscreveLista(a.RegistroM115, LM115); });
    });
    // M200 and M600 are written whenever the block has data, even with every amount at zero.
    EscreveRegistro(LM200, static_cast<const TRegistroM200Valores &>(m.RegistroM200));
    EscreveLista(m.RegistroM200.RegistroM205, LM205);
    // Tables and member pointers are given in the same order: cooperative, base, adjustment,
    // deferral. The pair for the details sits among the tables.
    contribuicao(m.RegistroM200.RegistroM210, LM210, LM211, LM215, LM220,
                 std::pair(LM225, &TRegistroM220::RegistroM225), LM230, &TRegistroM210::RegistroM211,
                 &TRegistroM210::RegistroM215, &TRegistroM210::RegistroM220, &TRegistroM210::RegistroM230);
    EscreveLista(m.RegistroM300, LM300);
    // Strictly above zero: a payroll of 0.01 gives a line, while zero or a negative total gives
    // none, whatever the other payroll fields hold.
    if (m.RegistroM350.fVL_TOT_FOL > Currency(0))
        EscreveRegistro(LM350, m.RegistroM350);
    EscreveLista(m.RegistroM400, LM400, [this](const TRegistroM400 &r) { EscreveLista(r.RegistroM410, LM410); });

    // The COFINS half starts only after the last PIS register and repeats the same steps with the
    // twin tables, so a change to the order above normally has to be made here too.
    EscreveLista(m.RegistroM500, LM500, [&](const TRegistroM500 &r) {
        EscreveLista(r.RegistroM505, LM505);
        ajustes(r.RegistroM510, LM510, [&](const TRegistroM510 &a) { EscreveLista(a.RegistroM515, LM515); });
    });
    // The cast selects the twelve shared amounts; the child lists of M600 are written by the next
    // two statements.
    EscreveRegistro(LM600, static_cast<const TRegistroM200Valores &>(m.RegistroM600));
    EscreveLista(m.RegistroM600.RegistroM605, LM605);
    // Goes through the same helper as M210, so the cooperative test applies to M611 exactly as it
    // does to M211.
    contribuicao(m.RegistroM600.RegistroM610, LM610, LM611, LM615, LM620,
                 std::pair(LM625, &TRegistroM620::RegistroM625), LM630, &TRegistroM610::RegistroM611,
                 &TRegistroM610::RegistroM615, &TRegistroM610::RegistroM620, &TRegistroM610::RegistroM630);
    EscreveLista(m.RegistroM700, LM700);
    // Each M800 is followed by its own revenue details, as with M400 and M410. These are the last
    // lines this method writes.
    EscreveLista(m.RegistroM800, LM800, [this](const TRegistroM800 &r) { EscreveLista(r.RegistroM810, LM810); });
}

} // namespace ZOVaEPC
