// ZOVaEPCBloco_D.cpp - EFD-Contribuições block D: register layouts and writer.
#include "fiscal/sped/efd-contribuicoes/ZOVaEPCBloco_D.h"

#include "fiscal/sped/ZOVaTXTUtils.h"

namespace ZOVaEPC
{
namespace
{

// Groups four document situations for ValorD100. Extemporaneous cancellation counts the same as a
// plain one, while sdfRegular or sdfComplementar gives false. D200 and D500 don't use this test:
// each has its own COD_SIT rule in its layout, so a change here reaches D100 amounts alone.
bool Cancelado(TZOVaCodSit s)
{
    return s == sdfCancelado || s == sdfExtCancelado || s == sdfDenegado || s == sdfInutilizado;
}

// Freight codes of the layouts before July 2012.
std::string IndFrtAntes2012(TZOVaIndFrt v)
{
    // The codes differ from the enumerator order, so they are spelled out: third-party freight
    // gives "0", issuer "1", recipient "2" and no freight charge "9". A value outside these four
    // leaves the column empty instead of stopping the write.
    switch (v)
    {
    case tfPorContaEmitente: return "1";
    case tfPorContaDestinatario: return "2";
    case tfPorContaTerceiros: return "0";
    case tfSemCobrancaFrete: return "9";
    default: return "";
    }
}

// All six process registers share one record type, so the code passed here is what tells their
// lines apart. Each list in WriteRegistros must therefore be paired with the layout of its own
// parent: D111 under D100, D209 under D200, and so on.
const auto LD111 = LayoutProcesso("D111");
const auto LD209 = LayoutProcesso("D209");
const auto LD309 = LayoutProcesso("D309");
const auto LD359 = LayoutProcesso("D359");
const auto LD509 = LayoutProcesso("D509");
const auto LD609 = LayoutProcesso("D609");

const TLayoutRegistro<TRegistroD010> LD010{"D010", {Campo("CNPJ", &TRegistroD010::fCNPJ, VazioSeZero(fTexto(14)))}};

// Money of a D100: empty when zero for a cancelled, denied or voided document.
TCampoSPED<TRegistroD100> ValorD100(std::string_view Nome, Currency TRegistroD100::*Membro)
{
    // The condition reads fCOD_SIT from the record being written, so the situation and the amounts
    // may be filled in any order before the write. The member pointer lets one function serve the
    // six money columns of D100.
    return Campo(Nome, Membro, fValor).VazioQuando([](const TRegistroD100 &r, const TContextoSPED &) {
        return Cancelado(r.fCOD_SIT);
    });
}

// Entries stand in the order of the columns, which SPED readers take by position, so inserting or
// moving one shifts what follows. IND_FRT appears twice on purpose: the first entry applies before
// 1 July 2012, the second from that day on. Their limits must stay back to back, so that one and
// only one applies to a given date; tfPorContaTerceiros, for example, gives "0" in June 2012 and
// the IndFrtToStr code in July.
const TLayoutRegistro<TRegistroD100> LD100{
    "D100",
    {Campo("IND_OPER", &TRegistroD100::fIND_OPER, fTextoV),
     Campo("IND_EMIT", &TRegistroD100::fIND_EMIT, fInteiro()),
     Campo("COD_PART", &TRegistroD100::fCOD_PART, fTextoV),
     Campo("COD_MOD", &TRegistroD100::fCOD_MOD, fTextoV),
     CampoCodigo<CodSitToStr>("COD_SIT", &TRegistroD100::fCOD_SIT, fTextoV),
     Campo("SER", &TRegistroD100::fSER, fTextoV),
     Campo("SUB", &TRegistroD100::fSUB, fTextoV),
     Campo("NUM_DOC", &TRegistroD100::fNUM_DOC, fTextoV),
     Campo("CHV_CTE", &TRegistroD100::fCHV_CTE, fTextoV),
     Campo("DT_DOC", &TRegistroD100::fDT_DOC, fDataV),
     Campo("DT_A_P", &TRegistroD100::fDT_A_P, fDataV),
     Campo("TP_CT_e", &TRegistroD100::fTP_CT_e, fTextoV),
     Campo("CHV_CTE_REF", &TRegistroD100::fCHV_CTE_REF, fTextoV),
     ValorD100("VL_DOC", &TRegistroD100::fVL_DOC),
     ValorD100("VL_DESC", &TRegistroD100::fVL_DESC),
     CampoCodigo<IndFrtAntes2012>("IND_FRT", &TRegistroD100::fIND_FRT, fTextoV).Se(AntesData(2012, 7, 1)),
     CampoCodigo<IndFrtToStr>("IND_FRT", &TRegistroD100::fIND_FRT, fTextoV).Se(DesdeData(2012, 7, 1)),
     ValorD100("VL_SERV", &TRegistroD100::fVL_SERV),
     ValorD100("VL_BC_ICMS", &TRegistroD100::fVL_BC_ICMS),
     ValorD100("VL_ICMS", &TRegistroD100::fVL_ICMS),
     ValorD100("VL_NT", &TRegistroD100::fVL_NT),
     Campo("COD_INF", &TRegistroD100::fCOD_INF, fTextoV),
     Campo("COD_CTA", &TRegistroD100::fCOD_CTA, fTextoV)}};

// D101/D105 (freight) and D501/D505 (communication): CST, value, credit-base nature, base, rate, tax.
template <class R, class C>
TLayoutRegistro<R> LayoutCredito(std::string_view Codigo, bool ComFrete, C R::*CstM, Currency R::*VlBc,
                                 Currency R::*Aliq, Currency R::*Vl)
{
    // Starts with no columns and appends them, because ComFrete changes both the first column and
    // the order of the next two. With true the line runs IND_NAT_FRT, VL_ITEM, CST, NAT_BC_CRED,
    // VL_BC, ALIQ, VL, COD_CTA; with false it runs CST, VL_ITEM, NAT_BC_CRED and then the same
    // tail.
    TLayoutRegistro<R> l{Codigo, {}};
    // Two tests are needed. The compile-time one drops the branch for records without
    // fIND_NAT_FRT, such as D501 and D505, where the lambda below would not compile. The run-time
    // one then decides whether a record that has the member gets the column.
    if constexpr (requires(R r) { r.fIND_NAT_FRT; })
        if (ComFrete)
            l.Campos.push_back(Campo(
                "IND_NAT_FRT",
                [](const R &r) {
                    // nfcOutras is written as "9" whatever its position in the enum. Other values
                    // go out as their enumerator number, so reordering TZOVaNaturezaFrtContratado
                    // would change the codes in the file.
                    return r.fIND_NAT_FRT == nfcOutras ? std::string("9") : std::to_string(r.fIND_NAT_FRT);
                },
                fTextoV));
    // CstM is captured by value because the lambda is stored in the layout and runs long after
    // this function has returned; a reference to the parameter would dangle. C is the PIS or the
    // COFINS enum, and the call to Cst is resolved for that type.
    auto cst = Campo(
        "CST", [CstM](const R &r) { return Cst(r.*CstM); }, fTextoV);
    auto item = Campo("VL_ITEM", &R::fVL_ITEM, fValor);
    // The freight detail starts with its value, the communication detail with its CST.
    if (ComFrete)
        l.Campos.insert(l.Campos.end(), {item, cst});
    else
        l.Campos.insert(l.Campos.end(), {cst, item});
    // These columns are common to the four registers. fNAT_BC_CRED and fCOD_CTA are named directly
    // on R, so each record type used with this template must have members with exactly these
    // names; the tax-specific ones come in as member pointers.
    l.Campos.insert(l.Campos.end(), {CampoCodigo<CodigoNatBcCred>("NAT_BC_CRED", &R::fNAT_BC_CRED, fTextoV),
                                     Campo("VL_BC", VlBc, fValor), Campo("ALIQ", Aliq, fAliq), Campo("VL", Vl, fValor),
                                     Campo("COD_CTA", &R::fCOD_CTA, fTextoV)});
    return l;
}
// D101 and D105 have the same columns and differ in the tax: PIS members here, COFINS members
// below. Mixing the two pointer sets fails to compile, since each pointer belongs to its own
// record type.
const auto LD101 = LayoutCredito("D101", true, &TRegistroD101::fCST_PIS, &TRegistroD101::fVL_BC_PIS,
                                 &TRegistroD101::fALIQ_PIS, &TRegistroD101::fVL_PIS);
const auto LD105 = LayoutCredito("D105", true, &TRegistroD105::fCST_COFINS, &TRegistroD105::fVL_BC_COFINS,
                                 &TRegistroD105::fALIQ_COFINS, &TRegistroD105::fVL_COFINS);
// Passing false puts the CST first and leaves out the freight nature, which these records do not
// hold.
const auto LD501 = LayoutCredito("D501", false, &TRegistroD501::fCST_PIS, &TRegistroD501::fVL_BC_PIS,
                                 &TRegistroD501::fALIQ_PIS, &TRegistroD501::fVL_PIS);
const auto LD505 = LayoutCredito("D505", false, &TRegistroD505::fCST_COFINS, &TRegistroD505::fVL_BC_COFINS,
                                 &TRegistroD505::fALIQ_COFINS, &TRegistroD505::fVL_COFINS);

// D200 stands for a run of documents, from NUM_DOC_INI to NUM_DOC_FIN, on one reference date and
// under one CFOP. Its amounts use plain fValor, without the dependence on the situation that
// ValorD100 adds for D100.
const TLayoutRegistro<TRegistroD200> LD200{
    "D200",
    {Campo("COD_MOD", &TRegistroD200::fCOD_MOD, fTextoV),
     Campo(
         "COD_SIT",
         [](const TRegistroD200 &r) {
             // Five situations keep their code and the rest leave the column empty.
             // sdfComplementar, for example, goes through CodSitToStr, while sdfCancelado gives an
             // empty string. The record and its amounts are still written, as this affects only
             // the one column.
             switch (r.fCOD_SIT)
             {
             case sdfRegular:
             case sdfExtRegular:
             case sdfComplementar:
             case sdfExtComplementar:
             case sdfEspecial: return CodSitToStr(r.fCOD_SIT);
             default: return std::string();
             }
         },
         fTextoV),
     Campo("SER", &TRegistroD200::fSER, fTextoV), Campo("SUB", &TRegistroD200::fSUB, fTextoV),
     Campo("NUM_DOC_INI", &TRegistroD200::fNUM_DOC_INI, fInteiro(9)),
     Campo("NUM_DOC_FIN", &TRegistroD200::fNUM_DOC_FIN, fInteiro(9)), Campo("CFOP", &TRegistroD200::fCFOP, fInteiro(4)),
     Campo("DT_REF", &TRegistroD200::fDT_REF, fDataV), Campo("VL_DOC", &TRegistroD200::fVL_DOC, fValor),
     Campo("VL_DESC", &TRegistroD200::fVL_DESC, fValor)}};

// Shared by D201 (PIS) and D205 (COFINS). It is kept apart from LayoutCredito because these lines
// have neither a freight nature nor a credit-base nature: CST, VL_ITEM, VL_BC, ALIQ, VL, COD_CTA,
// in a fixed order.
template <class R, class C>
TLayoutRegistro<R> LayoutD201(std::string_view Codigo, C R::*CstM, Currency R::*VlBc, Currency R::*Aliq,
                              Currency R::*Vl)
{
    return {Codigo,
            {Campo(
                 "CST", [CstM](const R &r) { return Cst(r.*CstM); }, fTextoV),
             Campo("VL_ITEM", &R::fVL_ITEM, fValor), Campo("VL_BC", VlBc, fValor), Campo("ALIQ", Aliq, fAliq),
             Campo("VL", Vl, fValor), Campo("COD_CTA", &R::fCOD_CTA, fTextoV)}};
}
const auto LD201 = LayoutD201("D201", &TRegistroD201::fCST_PIS, &TRegistroD201::fVL_BC_PIS, &TRegistroD201::fALIQ_PIS,
                              &TRegistroD201::fVL_PIS);
const auto LD205 = LayoutD201("D205", &TRegistroD205::fCST_COFINS, &TRegistroD205::fVL_BC_COFINS,
                              &TRegistroD205::fALIQ_COFINS, &TRegistroD205::fVL_COFINS);

// PIS and COFINS sit side by side in this one line, so D300 has no detail registers for the taxes,
// unlike D100 and D200. SUB is an int that starts at 0, and VazioSeZero turns that 0 into an empty
// column.
const TLayoutRegistro<TRegistroD300> LD300{
    "D300",
    {Campo("COD_MOD", &TRegistroD300::fCOD_MOD, fTextoV), Campo("SER", &TRegistroD300::fSER, fTextoV),
     Campo("SUB", &TRegistroD300::fSUB, VazioSeZero(fInteiro())),
     Campo("NUM_DOC_INI", &TRegistroD300::fNUM_DOC_INI, fInteiro(6)),
     Campo("NUM_DOC_FIN", &TRegistroD300::fNUM_DOC_FIN, fInteiro(6)), Campo("CFOP", &TRegistroD300::fCFOP, fInteiro(4)),
     Campo("DT_REF", &TRegistroD300::fDT_REF, fDataV), Campo("VL_DOC", &TRegistroD300::fVL_DOC, fValor),
     Campo("VL_DESC", &TRegistroD300::fVL_DESC, fValor),
     CampoCodigo<CstPisToStr>("CST_PIS", &TRegistroD300::fCST_PIS, fTextoV),
     Campo("VL_BC_PIS", &TRegistroD300::fVL_BC_PIS, fValor), Campo("ALIQ_PIS", &TRegistroD300::fALIQ_PIS, fAliq),
     Campo("VL_PIS", &TRegistroD300::fVL_PIS, fValor),
     CampoCodigo<CstCofinsToStr>("CST_COFINS", &TRegistroD300::fCST_COFINS, fTextoV),
     Campo("VL_BC_COFINS", &TRegistroD300::fVL_BC_COFINS, fValor),
     Campo("ALIQ_COFINS", &TRegistroD300::fALIQ_COFINS, fAliq), Campo("VL_COFINS", &TRegistroD300::fVL_COFINS, fValor),
     Campo("COD_CTA", &TRegistroD300::fCOD_CTA, fTextoV)}};

// Each tax can be stated by value (VL_BC with ALIQ) or by quantity (QUANT_BC with ALIQ_QUANT).
// These members are variants, so the pair that does not apply can stay null and give empty
// columns, which a Currency could not tell from a real zero. GT_FIN and VL_BRT are plain Currency
// and use a fixed format instead.
const TLayoutRegistro<TRegistroD350> LD350{
    "D350",
    {Campo("COD_MOD", &TRegistroD350::fCOD_MOD, fTextoV),
     Campo("ECF_MOD", &TRegistroD350::fECF_MOD, fTextoV),
     Campo("ECF_FAB", &TRegistroD350::fECF_FAB, fTextoV),
     Campo("DT_DOC", &TRegistroD350::fDT_DOC, fDataV),
     Campo("CRO", &TRegistroD350::fCRO, fInteiro(3)),
     Campo("CRZ", &TRegistroD350::fCRZ, fInteiro(6)),
     Campo("NUM_COO_FIN", &TRegistroD350::fNUM_COO_FIN, fInteiro(6)),
     Campo("GT_FIN", &TRegistroD350::fGT_FIN, fFixo(2)),
     Campo("VL_BRT", &TRegistroD350::fVL_BRT, fFixo(2)),
     CampoCodigo<CstPisToStr>("CST_PIS", &TRegistroD350::fCST_PIS, fTextoV),
     Campo("VL_BC_PIS", &TRegistroD350::fVL_BC_PIS, fNumeroNulo(2)),
     Campo("ALIQ_PIS", &TRegistroD350::fALIQ_PIS, fVariante(4)),
     Campo("QUANT_BC_PIS", &TRegistroD350::fQUANT_BC_PIS, fNumeroNulo(3)),
     Campo("ALIQ_PIS_QUANT", &TRegistroD350::fALIQ_PIS_QUANT, fVariante(4)),
     Campo("VL_PIS", &TRegistroD350::fVL_PIS, fNumeroNulo(2)),
     CampoCodigo<CstCofinsToStr>("CST_COFINS", &TRegistroD350::fCST_COFINS, fTextoV),
     Campo("VL_BC_COFINS", &TRegistroD350::fVL_BC_COFINS, fNumeroNulo(2)),
     Campo("ALIQ_COFINS", &TRegistroD350::fALIQ_COFINS, fVariante(4)),
     Campo("QUANT_BC_COFINS", &TRegistroD350::fQUANT_BC_COFINS, fNumeroNulo(3)),
     Campo("ALIQ_COFINS_QUANT", &TRegistroD350::fALIQ_COFINS_QUANT, fVariante(4)),
     Campo("VL_COFINS", &TRegistroD350::fVL_COFINS, fNumeroNulo(2)),
     Campo("COD_CTA", &TRegistroD350::fCOD_CTA, fTextoV)}};

// Taxes appear here as the totals VL_PIS and VL_COFINS, while CST, base and rate go in the D501
// and D505 children. SUB has no VazioSeZero, unlike the SUB of D300 and D600.
const TLayoutRegistro<TRegistroD500> LD500{"D500",
                                           {Campo("IND_OPER", &TRegistroD500::fIND_OPER, fInteiro()),
                                            Campo("IND_EMIT", &TRegistroD500::fIND_EMIT, fInteiro()),
                                            Campo("COD_PART", &TRegistroD500::fCOD_PART, fTextoV),
                                            Campo("COD_MOD", &TRegistroD500::fCOD_MOD, fTextoV),
                                            Campo(
                                                "COD_SIT",
                                                [](const TRegistroD500 &r) {
                                                    // Denied and voided documents get an empty COD_SIT,
                                                    // but a cancelled one keeps its code, which is where
                                                    // this rule parts from that of D200. sdfDenegado
                                                    // gives an empty string; sdfCancelado gives the
                                                    // result of CodSitToStr.
                                                    return r.fCOD_SIT == sdfDenegado || r.fCOD_SIT == sdfInutilizado
                                                               ? std::string()
                                                               : CodSitToStr(r.fCOD_SIT);
                                                },
                                                fTextoV),
                                            Campo("SER", &TRegistroD500::fSER, fTextoV),
                                            Campo("SUB", &TRegistroD500::fSUB, fInteiro(3)),
                                            Campo("NUM_DOC", &TRegistroD500::fNUM_DOC, fInteiro(9)),
                                            Campo("DT_DOC", &TRegistroD500::fDT_DOC, fDataV),
                                            Campo("DT_A_P", &TRegistroD500::fDT_A_P, fDataV),
                                            Campo("VL_DOC", &TRegistroD500::fVL_DOC, fValor),
                                            Campo("VL_DESC", &TRegistroD500::fVL_DESC, fValor),
                                            Campo("VL_SERV", &TRegistroD500::fVL_SERV, fValor),
                                            Campo("VL_SERV_NT", &TRegistroD500::fVL_SERV_NT, fValor),
                                            Campo("VL_TERC", &TRegistroD500::fVL_TERC, fValor),
                                            Campo("VL_DA", &TRegistroD500::fVL_DA, fValor),
                                            Campo("VL_BC_ICMS", &TRegistroD500::fVL_BC_ICMS, fValor),
                                            Campo("VL_ICMS", &TRegistroD500::fVL_ICMS, fValor),
                                            Campo("COD_INF", &TRegistroD500::fCOD_INF, fTextoV),
                                            Campo("VL_PIS", &TRegistroD500::fVL_PIS, fValor),
                                            Campo("VL_COFINS", &TRegistroD500::fVL_COFINS, fValor)}};

// Covers a period (DT_DOC_INI to DT_DOC_FIN) for one municipality and a quantity of consumers, so
// it has no participant or document number as D500 does. The money columns are Currency; the
// variants start in the D601 and D605 details.
const TLayoutRegistro<TRegistroD600> LD600{
    "D600",
    {Campo("COD_MOD", &TRegistroD600::fCOD_MOD, fTextoV), Campo("COD_MUN", &TRegistroD600::fCOD_MUN, fInteiro(7)),
     Campo("SER", &TRegistroD600::fSER, fTextoV), Campo("SUB", &TRegistroD600::fSUB, VazioSeZero(fInteiro())),
     Campo("IND_REC", &TRegistroD600::fIND_REC, fInteiro()), Campo("QTD_CONS", &TRegistroD600::fQTD_CONS, fInteiro(10)),
     Campo("DT_DOC_INI", &TRegistroD600::fDT_DOC_INI, fDataV), Campo("DT_DOC_FIN", &TRegistroD600::fDT_DOC_FIN, fDataV),
     Campo("VL_DOC", &TRegistroD600::fVL_DOC, fValor), Campo("VL_DESC", &TRegistroD600::fVL_DESC, fValor),
     Campo("VL_SERV", &TRegistroD600::fVL_SERV, fValor), Campo("VL_SERV_NT", &TRegistroD600::fVL_SERV_NT, fValor),
     Campo("VL_TERC", &TRegistroD600::fVL_TERC, fValor), Campo("VL_DA", &TRegistroD600::fVL_DA, fValor),
     Campo("VL_BC_ICMS", &TRegistroD600::fVL_BC_ICMS, fValor), Campo("VL_ICMS", &TRegistroD600::fVL_ICMS, fValor),
     Campo("VL_PIS", &TRegistroD600::fVL_PIS, fValor), Campo("VL_COFINS", &TRegistroD600::fVL_COFINS, fValor)}};

// D601 and D605: a null amount is an empty field and never stops the file.
template <class R, class C>
TLayoutRegistro<R> LayoutD601(std::string_view Codigo, C R::*CstM, TVariantSPED R::*VlBc, TVariantSPED R::*Aliq,
                              TVariantSPED R::*Vl)
{
    // The amount members are TVariantSPED here, not Currency as in LayoutD201, and that is why the
    // formats differ: fNumeroNulo for values and fVariante for the rate. VL_ITEM, VL_DESC,
    // COD_CLASS and COD_CTA are named on R, so both record types must keep those names.
    return {Codigo,
            {Campo("COD_CLASS", &R::fCOD_CLASS, fInteiro(4)), Campo("VL_ITEM", &R::fVL_ITEM, fNumeroNulo(2)),
             Campo("VL_DESC", &R::fVL_DESC, fNumeroNulo(2)),
             Campo(
                 "CST", [CstM](const R &r) { return Cst(r.*CstM); }, fTextoV),
             Campo("VL_BC", VlBc, fNumeroNulo(2)), Campo("ALIQ", Aliq, fVariante(4)), Campo("VL", Vl, fNumeroNulo(2)),
             Campo("COD_CTA", &R::fCOD_CTA, fTextoV)}};
}
const auto LD601 = LayoutD601("D601", &TRegistroD601::fCST_PIS, &TRegistroD601::fVL_BC_PIS, &TRegistroD601::fALIQ_PIS,
                              &TRegistroD601::fVL_PIS);
const auto LD605 = LayoutD601("D605", &TRegistroD605::fCST_COFINS, &TRegistroD605::fVL_BC_COFINS,
                              &TRegistroD605::fALIQ_COFINS, &TRegistroD605::fVL_COFINS);

} // namespace

void TBloco_D::ChecaModelo(const std::string &COD_MOD, std::string_view Permitidos, std::string_view Reg)
{
    // The list is searched as text, so codes are compared with case and must be written in
    // Permitidos as they appear in the record. The empty test must stay: find on an empty string
    // returns 0, not npos, so a blank model would otherwise pass. With Reg "500" and model "57"
    // the message starts with (D-500) and shows 57.
    Check(!COD_MOD.empty() && Permitidos.find(COD_MOD) != std::string_view::npos,
          "(D-" + std::string(Reg) + ") O Modelo do Documento \"%s\" é inválido!", {COD_MOD});
}

// Walks the tree in file order: each establishment, then its D100, D200, D300, D350, D500 and D600
// groups, with the details of a document handled inside the callback of that document. This
// nesting matters because a detail line carries no key to its parent; it belongs to the parent
// written before it. Without establishments the loop writes nothing.
void TBloco_D::WriteRegistros()
{
    // Shared by D100 and D200, so a transport model added here is accepted in both.
    constexpr std::string_view transporte = "07 08 8B 09 10 11 26 27 57";
    for (size_t i = 0; i < fRegistroD001->RegistroD010.Count(); ++i)
    {
        const TRegistroD010 &e = fRegistroD001->RegistroD010.Items(i);
        // The CNPJ is checked before the D010 line and anything under it is written.
        Check(funChecaCNPJ(e.fCNPJ), "(D-010) ESTABELECIMENTO: O CNPJ \"%s\" digitado é inválido!", {e.fCNPJ});
        EscreveRegistro(LD010, e);
        // Details go out in ascending register order: PIS, COFINS, then process references. An
        // empty detail list is not treated as an error here.
        EscreveLista(e.RegistroD100, LD100, [&](const TRegistroD100 &r) {
            ChecaModelo(r.fCOD_MOD, transporte, "100");
            EscreveLista(r.RegistroD101, LD101);
            EscreveLista(r.RegistroD105, LD105);
            EscreveLista(r.RegistroD111, LD111);
        });
        EscreveLista(e.RegistroD200, LD200, [&](const TRegistroD200 &r) {
            ChecaModelo(r.fCOD_MOD, transporte, "200");
            EscreveLista(r.RegistroD201, LD201);
            EscreveLista(r.RegistroD205, LD205);
            EscreveLista(r.RegistroD209, LD209);
        });
        EscreveLista(e.RegistroD300, LD300, [&](const TRegistroD300 &r) {
            // Models 13 to 16 are accepted here and in D350, but 18 only here and 2E only there,
            // so the two lists cannot be merged.
            ChecaModelo(r.fCOD_MOD, "13 14 15 16 18", "300");
            EscreveLista(r.RegistroD309, LD309);
        });
        EscreveLista(e.RegistroD350, LD350, [&](const TRegistroD350 &r) {
            ChecaModelo(r.fCOD_MOD, "2E 13 14 15 16", "350");
            EscreveLista(r.RegistroD359, LD359);
        });
        EscreveLista(e.RegistroD500, LD500, [&](const TRegistroD500 &r) {
            // D500 and D600 take the same two communication models, yet each has its own literal,
            // so a new model has to be added in both places.
            ChecaModelo(r.fCOD_MOD, "21 22", "500");
            EscreveLista(r.RegistroD501, LD501);
            EscreveLista(r.RegistroD505, LD505);
            EscreveLista(r.RegistroD509, LD509);
        });
        EscreveLista(e.RegistroD600, LD600, [&](const TRegistroD600 &r) {
            ChecaModelo(r.fCOD_MOD, "21 22", "600");
            EscreveLista(r.RegistroD601, LD601);
            EscreveLista(r.RegistroD605, LD605);
            EscreveLista(r.RegistroD609, LD609);
        });
    }
}

} // namespace ZOVaEPC
