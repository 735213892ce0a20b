// ZOVaNFeRegrasdeNegocios.cpp - the local check of a subset of the authority's business rules (rejection codes of
// the NF-e integration manual, section 5, with the technical notes of layout 4.00).
//
// Each rule is a row: its rejection text and the condition that fails it. Failures never raise; every failing
// row adds its text and CR LF, in table order.
#include "fiscal/nfe/ZOVaNFeNotasFiscais.h"

#include <cmath>
#include <functional>

#include "base/ZOVaUtil.h"
#include "fiscal/common/pcnAuxiliar.h"

namespace
{
// What one check works on.
struct TContexto
{
    // Not const, because the access-key rule calls ValidarConcatChave on the document, which is
    // not a const method.
    NotaFiscal &nota;
    // Same document data that nota holds, kept as a const view so that a rule reading through it
    // cannot change the document.
    const TNFe &n;
    const TZOVaNFeMotor &motor;
    // Taken once per run, so all date rules compare with the same instant and two rows cannot
    // disagree because the clock moved between them.
    TDateTime R; // receipt time: now plus 300 seconds
    double versao;
    // Collects the findings of the whole run; it stays empty when no rule fails, and that
    // emptiness is what decides the result.
    std::string erros;

    // Appends and returns, so a failing rule does not stop the ones after it. The text is copied
    // here, so msg may view a temporary string.
    void falha(std::string_view msg) { erros += std::string(msg) + "\r\n"; }
};

// One row of a rule table. The condition is a plain function pointer, so the lambdas in the tables
// cannot capture; whatever a rule needs has to be reachable through TContexto.
struct TRegra
{
    // A view, not a copy: the tables fill it with string literals, which outlive the call.
    std::string_view mensagem;
    // Returns true when the document breaks the rule, so the conditions are written as the failure
    // and not as the requirement.
    bool (*falha)(TContexto &);
};

// Runs a whole table without stopping at the first failure, so one run reports all broken rows.
// Because later rows run even when an earlier one failed, a condition has to guard its own access
// to lists and optional fields.
void aplicar(TContexto &c, std::initializer_list<TRegra> regras)
{
    for (const TRegra &r : regras)
        if (r.falha(c))
            c.falha(r.mensagem);
}

// Text made of blanks counts as empty, unlike a plain empty() test. Rules that use empty()
// directly treat a single space as informed.
bool vazio(std::string_view s)
{
    return Trim(s).empty();
}
// Zero and negative values both count as not informed.
bool positivo(Currency v)
{
    return v > Currency(0);
}
// The first two digits of a seven-digit municipality code are the state code: 3550308 gives 35. A
// code of 0 gives 0, as the text "0" has just one character to take.
int prefixoUF(int cMun)
{
    return StrToIntDef(std::to_string(cMun).substr(0, 2), 0);
}
// Counts digits after dropping punctuation, so "12.345.678/0001-95" gives 14 and a formatted CPF
// gives 11. The rules use this count to tell a CNPJ from a CPF.
size_t digitos(std::string_view s)
{
    return OnlyNumber(Trim(s)).size();
}
// True when a lies more than 30 days after b. The order of the arguments carries the meaning: the
// later date comes first, and a pair in the opposite order gives a negative difference and false.
// Exactly 30 days still passes.
bool dias(double a, double b)
{
    return a - b > 30;
}
// True as soon as one field of the carrier group is filled, whichever it is; used to tell whether
// the group is present at all.
bool transportador(const TTransporta &t)
{
    return !vazio(t.CNPJCPF) || !vazio(t.xNome) || !vazio(t.IE) || !vazio(t.xEnder) || !vazio(t.xMun) || !vazio(t.UF);
}
// Either a vehicle field or at least one trailer is enough. Rule 868 forbids both groups with one
// test.
bool veiculoOuReboque(const TTransp &t)
{
    return !vazio(t.veicTransp.placa) || !vazio(t.veicTransp.UF) || !vazio(t.veicTransp.RNTC) || t.Reboque.Count() > 0;
}

// ----- general rules ---------------------------------------------------------------------------------------------

void regrasGerais(TContexto &c)
{
    // These rows run for both document models, before the model's own table, so their findings
    // come first in the text.
    aplicar(
        c,
        {
            {"701-Rejeição: Versão inválida", [](TContexto &c) { return c.versao < 3.1; }},
            {"502-Rejeição: Erro na Chave de Acesso - Campo Id não corresponde à concatenação dos campos "
             "correspondentes",
             [](TContexto &c) { return !c.nota.ValidarConcatChave(); }},
            {"897-Rejeição: Código numérico em formato inválido ",
             [](TContexto &c) { return !ValidarCodigoDFe(c.n.Ide.cNF, c.n.Ide.nNF); }},
            {"226-Rejeição: Código da UF do Emitente diverge da UF autorizadora",
             [](TContexto &c) {
                 // Compares as text the first two digits of the issuer's municipality code with
                 // the state code the web services are configured for. An issuer in 3550308
                 // therefore needs a configured code of 35.
                 return std::to_string(c.n.Emit.EnderEmit.cMun).substr(0, 2) !=
                        std::to_string(c.motor.Configuracoes().WebServices().UFCodigo());
             }},
            {"703-Rejeição: Data-Hora de Emissão posterior ao horário de recebimento",
             [](TContexto &c) { return c.n.Ide.dEmi > c.R; }},
            {"228-Rejeição: Data de Emissão muito atrasada",
             [](TContexto &c) { return dias(c.R.value(), c.n.Ide.dEmi.value()); }},
            {"253-Rejeição: Digito Verificador da chave de acesso composta inválida",
             // The key is the 44 characters of the Id; its "NFe" prefix is no part of it.
             [](TContexto &c) { return !ValidarChave(c.n.infNFe.Chave()); }},
            {"270-Rejeição: Código Município do Fato Gerador: dígito inválido",
             [](TContexto &c) { return !ValidarMunicipio(c.n.Ide.cMunFG); }},
            {"271-Rejeição: Código Município do Fato Gerador: difere da UF do emitente",
             [](TContexto &c) { return prefixoUF(c.n.Ide.cMunFG) != UFparaCodigo(c.n.Emit.EnderEmit.UF); }},
            {"570-Rejeição: Tipo de Emissão 3, 6 ou 7 só é válido nas contingências SCAN/SVC",
             [](TContexto &c) {
                 // Rules 570, 571 and 713 compare the document's emission type with the engine's
                 // configured one from different sides. This one catches a SCAN or SVC document
                 // while the engine works in normal mode.
                 const auto t = c.n.Ide.tpEmis;
                 return (t == teSCAN || t == teSVCAN || t == teSVCRS) &&
                        c.motor.Configuracoes().Geral().FormaEmissao == teNormal;
             }},
            {"571-Rejeição: Tipo de Emissão informado diferente de 3 para contingência SCAN",
             [](TContexto &c) {
                 // The reverse of rule 570 for SCAN: the engine is in SCAN mode but the document
                 // was not issued for it.
                 return c.n.Ide.tpEmis != teSCAN && c.motor.Configuracoes().Geral().FormaEmissao == teSCAN;
             }},
            {"713-Rejeição: Tipo de Emissão diferente de 6 ou 7 para contingência da SVC acessada",
             [](TContexto &c) {
                 // With the engine in either SVC mode, both SVC types are accepted in the
                 // document; the two need not be the same one.
                 const auto f = c.motor.Configuracoes().Geral().FormaEmissao;
                 return (f == teSVCAN || f == teSVCRS) && c.n.Ide.tpEmis != teSVCAN && c.n.Ide.tpEmis != teSVCRS;
             }},
            {"252-Rejeição: Ambiente informado diverge do Ambiente de recebimento (Tipo do ambiente da NF-e difere do "
             "ambiente do Web Service)",
             [](TContexto &c) { return c.motor.Configuracoes().WebServices().Ambiente != c.n.Ide.tpAmb; }},
            {"370-Rejeição: Nota Fiscal Avulsa com tipo de emissão inválido",
             [](TContexto &c) {
                 // Both kinds of stand-alone document, by the tax office or by the taxpayer, are
                 // limited to normal emission.
                 const auto p = c.n.Ide.procEmi;
                 return (p == peAvulsaFisco || p == peAvulsaContribuinte) && c.n.Ide.tpEmis != teNormal;
             }},
            {"556-Justificativa de entrada em contingência não deve ser informada para tipo de emissão normal",
             [](TContexto &c) {
                 // One of the two contingency fields is enough to fail: a normal document may
                 // carry neither a reason nor a contingency time.
                 return c.n.Ide.tpEmis == teNormal && (!c.n.Ide.xJust.empty() || !c.n.Ide.dhCont.isNull());
             }},
            {"557-A Justificativa de entrada em contingência deve ser informada",
             [](TContexto &c) {
                 // These three types need a reason. The row looks at the text alone; the
                 // contingency time has its own rows below.
                 const auto t = c.n.Ide.tpEmis;
                 return (t == teContingencia || t == teFSDA || t == teOffLine) && c.n.Ide.xJust.empty();
             }},
            {"558-Rejeição: Data de entrada em contingência posterior a data de recebimento",
             [](TContexto &c) { return c.n.Ide.dhCont > c.R; }},
            {"569-Rejeição: Data de entrada em contingência muito atrasada",
             [](TContexto &c) { return c.n.Ide.dhCont.value() > 0 && dias(c.R.value(), c.n.Ide.dhCont.value()); }},
            {"207-Rejeição: CNPJ do emitente inválido",
             [](TContexto &c) { return !pcn::ValidarCNPJouCPF(c.n.Emit.CNPJCPF); }},
            {"272-Rejeição: Código Município do Emitente: dígito inválido",
             [](TContexto &c) { return !ValidarMunicipio(c.n.Emit.EnderEmit.cMun); }},
            {"273-Rejeição: Código Município do Emitente: difere da UF do emitente",
             [](TContexto &c) { return prefixoUF(c.n.Emit.EnderEmit.cMun) != UFparaCodigo(c.n.Emit.EnderEmit.UF); }},
            {"229-Rejeição: IE do emitente não informada", [](TContexto &c) { return c.n.Emit.IE.empty(); }},
            {"209-Rejeição: IE do emitente inválida ",
             [](TContexto &c) { return !pcn::ValidarIE(c.n.Emit.IE, c.n.Emit.EnderEmit.UF); }},
            {"208-Rejeição: CNPJ do destinatário inválido",
             [](TContexto &c) { return digitos(c.n.Dest.CNPJCPF) > 13 && !pcn::ValidarCNPJ(c.n.Dest.CNPJCPF); }},
            {"513-Rejeição: Código Município do Local de Retirada deve ser 9999999 para UF retirada = \"EX\"",
             [](TContexto &c) { return c.n.Retirada.UF == "EX" && c.n.Retirada.cMun != 9999999; }},
            {"276-Rejeição: Código Município do Local de Retirada: dígito inválido",
             [](TContexto &c) {
                 // "EX" is left out because rule 513 already demands the fixed code 9999999 there.
                 // An empty municipality name is taken as no pickup place given, so the code is
                 // not checked.
                 return c.n.Retirada.UF != "EX" && !c.n.Retirada.xMun.empty() && !ValidarMunicipio(c.n.Retirada.cMun);
             }},
            {"277-Rejeição: Código Município do Local de Retirada: difere da UF do Local de Retirada",
             [](TContexto &c) {
                 // Needs both the state and a code above zero, so a document without a pickup
                 // place passes. With both present, the first two digits must match the state:
                 // code 3550308 belongs to SP, whose code is 35.
                 const auto &l = c.n.Retirada;
                 return !l.UF.empty() && l.cMun > 0 && prefixoUF(l.cMun) != UFparaCodigo(l.UF);
             }},
            {"515-Rejeição: Código Município do Local de Entrega deve ser 9999999 para UF entrega = \"EX\"",
             [](TContexto &c) { return c.n.Entrega.UF == "EX" && c.n.Entrega.cMun != 9999999; }},
            {"278-Rejeição: Código Município do Local de Entrega: dígito inválido",
             [](TContexto &c) {
                 // Same guards as the pickup place: "EX" belongs to rule 515, and an empty
                 // municipality name means there is no delivery place to check.
                 return c.n.Entrega.UF != "EX" && !c.n.Entrega.xMun.empty() && !ValidarMunicipio(c.n.Entrega.cMun);
             }},
            {"279-Rejeição: Código Município do Local de Entrega: difere da UF do Local de Entrega",
             [](TContexto &c) {
                 // Mirrors the pickup rule; an empty state or a code of zero skips the comparison.
                 const auto &l = c.n.Entrega;
                 return !l.UF.empty() && l.cMun > 0 && prefixoUF(l.cMun) != UFparaCodigo(l.UF);
             }},
            {"542-Rejeição: CNPJ do Transportador inválido",
             [](TContexto &c) {
                 // With 14 digits the number is taken as a CNPJ; shorter numbers are left to other
                 // rows. Punctuation does not count towards the length.
                 const auto &d = c.n.Transp.Transporta.CNPJCPF;
                 return !vazio(d) && digitos(d) > 13 && !pcn::ValidarCNPJ(d);
             }},
            {"543-Rejeição: CPF do Transportador inválido",
             [](TContexto &c) {
                 // Fewer than 12 digits is taken as a CPF. The blank test comes first, since an
                 // absent carrier has zero digits and would otherwise be checked and fail.
                 const auto &d = c.n.Transp.Transporta.CNPJCPF;
                 return !vazio(d) && digitos(d) < 12 && !pcn::ValidarCPF(d);
             }},
            {"559-Rejeição: UF do Transportador não informada",
             [](TContexto &c) { return !vazio(c.n.Transp.Transporta.IE) && vazio(c.n.Transp.Transporta.UF); }},
            {"544-Rejeição: IE do Transportador inválida",
             [](TContexto &c) {
                 // The registration is checked by the rules of the carrier's own state. With a
                 // registration but no state, rule 559 reports the missing state and this row
                 // still runs with the empty one.
                 const auto &t = c.n.Transp.Transporta;
                 return !vazio(t.IE) && !pcn::ValidarIE(t.IE, t.UF);
             }},
        });
}

// ----- NFC-e and NF-e rules --------------------------------------------------------------------------------------

void regrasNFCe(TContexto &c)
{
    // These rows apply to model 65 alone and mostly forbid groups that a consumer document may not
    // carry. Home delivery (pcEntregaDomicilio) relaxes some of them and brings requirements of
    // its own.
    aplicar(
        c,
        {
            {"704-Rejeição: NFC-e com Data-Hora de emissão atrasada",
             [](TContexto &c) {
                 // The receipt time is already 300 seconds ahead, so the limit of 600 seconds
                 // before it leaves 300 seconds from now. At 12:00:00 the limit is 11:55:00, and a
                 // document issued at 11:54:59 fails. Off-line types are exempt because they are
                 // sent after the sale.
                 const auto t = c.n.Ide.tpEmis;
                 return c.n.Ide.dEmi < IncSecond(c.R, -600) &&
                        (t == teNormal || t == teSCAN || t == teSVCAN || t == teSVCRS);
             }},
            {"705-Rejeição: NFC-e com data de entrada/saída", [](TContexto &c) { return !c.n.Ide.dSaiEnt.isNull(); }},
            {"706-Rejeição: NFC-e para operação de entrada", [](TContexto &c) { return c.n.Ide.tpNF == tnEntrada; }},
            {"707-NFC-e para operação interestadual ou com o exterior",
             [](TContexto &c) { return c.n.Ide.idDest != doInterna; }},
            {"709-Rejeição: NFC-e com formato de DANFE inválido",
             [](TContexto &c) { return c.n.Ide.tpImp != tiNFCe && c.n.Ide.tpImp != tiMsgEletronica; }},
            {"712-Rejeição: NF-e com contingência off-line",
             [](TContexto &c) { return c.n.Ide.tpEmis == teOffLine && c.n.Emit.EnderEmit.UF == "SP"; }},
            {"782-Rejeição: NFC-e não é autorizada pelo SCAN", [](TContexto &c) { return c.n.Ide.tpEmis == teSCAN; }},
            {"783-Rejeição: NFC-e não é autorizada pela SVC",
             [](TContexto &c) { return c.n.Ide.tpEmis == teSVCAN || c.n.Ide.tpEmis == teSVCRS; }},
            {"715-Rejeição: Rejeição: NFC-e com finalidade inválida",
             [](TContexto &c) { return c.n.Ide.finNFe != fnNormal; }},
            {"716-Rejeição: NFC-e em operação não destinada a consumidor final",
             [](TContexto &c) { return c.n.Ide.indFinal == cfNao; }},
            {"717-Rejeição: NFC-e em operação não presencial",
             [](TContexto &c) { return c.n.Ide.indPres != pcPresencial && c.n.Ide.indPres != pcEntregaDomicilio; }},
            {"785-Rejeição: NFC-e com entrega a domicílio não permitida pela UF",
             [](TContexto &c) { return c.n.Ide.indPres == pcEntregaDomicilio && c.n.Emit.EnderEmit.UF == "XX"; }},
            {"708-Rejeição: NFC-e não pode referenciar documento fiscal",
             [](TContexto &c) { return c.n.Ide.NFref.Count() > 0; }},
            {"718-Rejeição: NFC-e não deve informar IE de Substituto Tributário",
             [](TContexto &c) { return !vazio(c.n.Emit.IEST); }},
            {"787-Rejeição: NFC-e de entrega a domicílio sem a identificação do destinatário",
             [](TContexto &c) {
                 // An address in either place is enough: the delivery place or the recipient's own
                 // address. The row fails when both streets are blank.
                 return c.n.Ide.indPres == pcEntregaDomicilio && vazio(c.n.Entrega.xLgr) &&
                        vazio(c.n.Dest.EnderDest.xLgr);
             }},
            {"789-Rejeição: NFC-e para destinatário contribuinte de ICMS",
             [](TContexto &c) { return c.n.Dest.indIEDest != inNaoContribuinte; }},
            {"729-Rejeição: NFC-e com informação da IE do destinatário",
             [](TContexto &c) { return !vazio(c.n.Dest.IE); }},
            {"730-Rejeição: NFC-e com Inscrição Suframa", [](TContexto &c) { return !vazio(c.n.Dest.ISUF); }},
            {"753-Rejeição: NFC-e com Frete",
             [](TContexto &c) { return c.n.Transp.modFrete != mfSemFrete && c.n.Ide.indPres != pcEntregaDomicilio; }},
            {"754-Rejeição: NFC-e com dados do Transportador",
             [](TContexto &c) {
                 // Home delivery is exempt, because rule 786 requires the carrier there. Outside
                 // it, one filled carrier field is enough to fail.
                 return c.n.Ide.indPres != pcEntregaDomicilio && transportador(c.n.Transp.Transporta);
             }},
            {"786-Rejeição: NFC-e de entrega a domicílio sem dados do Transportador",
             [](TContexto &c) {
                 // The counterpart of rule 754: home delivery needs both the carrier's number and
                 // name, so one of them missing is enough to fail.
                 return c.n.Ide.indPres == pcEntregaDomicilio &&
                        (vazio(c.n.Transp.Transporta.CNPJCPF) || vazio(c.n.Transp.Transporta.xNome));
             }},
            {"755-Rejeição: NFC-e com dados de Retenção do ICMS no Transporte",
             [](TContexto &c) {
                 // One filled field shows that the group is present. The amounts count when above
                 // zero, the CFOP when not blank, the municipality when its code is above zero.
                 const auto &r = c.n.Transp.retTransp;
                 return positivo(r.vServ) || positivo(r.vBCRet) || positivo(r.pICMSRet) || positivo(r.vICMSRet) ||
                        !vazio(r.CFOP) || r.cMunFG > 0;
             }},
            {"756-Rejeição: NFC-e com dados do veículo de Transporte",
             [](TContexto &c) {
                 // Looks at the vehicle fields alone; trailers are reported by rule 757, so a
                 // document with both gets two messages.
                 const auto &v = c.n.Transp.veicTransp;
                 return !vazio(v.placa) || !vazio(v.UF) || !vazio(v.RNTC);
             }},
            {"757-Rejeição: NFC-e com dados de Reboque do veículo de Transporte",
             [](TContexto &c) { return c.n.Transp.Reboque.Count() > 0; }},
            {"758-Rejeição: NFC-e com dados do Vagão de Transporte",
             [](TContexto &c) { return !vazio(c.n.Transp.vagao); }},
            {"759-Rejeição: NFC-e com dados da Balsa de Transporte",
             [](TContexto &c) { return !vazio(c.n.Transp.balsa); }},
            {"760-Rejeição: NFC-e com dados de cobrança (Fatura, Duplicata)",
             [](TContexto &c) {
                 // The invoice group and the instalment list are tested together, so a single
                 // instalment without invoice data fails too.
                 const auto &f = c.n.Cobr.Fat;
                 return !vazio(f.nFat) || positivo(f.vOrig) || positivo(f.vDesc) || positivo(f.vLiq) ||
                        c.n.Cobr.Dup.Count() > 0;
             }},
            {"769-Rejeição: NFC-e deve possuir o grupo de Formas de Pagamento",
             [](TContexto &c) { return c.n.pag.Count() == 0; }},
            {"762-Rejeição: NFC-e com dados de compras (Empenho, Pedido, Contrato)",
             [](TContexto &c) {
                 // The three texts are trimmed before joining, so the result is empty exactly when
                 // all three are blank.
                 return !(Trim(c.n.compra.xNEmp) + Trim(c.n.compra.xPed) + Trim(c.n.compra.xCont)).empty();
             }},
            {"763-Rejeição: NFC-e com dados de aquisição de Cana",
             [](TContexto &c) {
                 // The two lists count as well as the texts: one daily supply or one deduction is
                 // enough to fail.
                 const auto &k = c.n.cana;
                 return !vazio(k.safra) || !vazio(k.ref) || k.fordia.Count() > 0 || k.deduc.Count() > 0;
             }},
        });
}

// Guards the rules that read the first reference. Exactly one is required, so indexing NFref[0]
// after it is within range; none and more than one are reported by rules 254 and 255.
bool complementarComUmaRef(const TContexto &c)
{
    return c.n.Ide.finNFe == fnComplementar && c.n.Ide.NFref.Count() == 1;
}

void regrasNFe(TContexto &c)
{
    aplicar(
        c,
        {
            {"504-Rejeição: Data de Entrada/Saída posterior ao permitido",
             [](TContexto &c) { return dias(c.n.Ide.dSaiEnt.value(), c.R.value()); }},
            {"505-Rejeição: Data de Entrada/Saída anterior ao permitido",
             [](TContexto &c) { return !c.n.Ide.dSaiEnt.isNull() && dias(c.R.value(), c.n.Ide.dSaiEnt.value()); }},
            {"506-Rejeição: Data de Saída menor que a Data de Emissão",
             [](TContexto &c) { return !c.n.Ide.dSaiEnt.isNull() && c.n.Ide.dSaiEnt < c.n.Ide.dEmi; }},
            {"710-Rejeição: NF-e com formato de DANFE inválido",
             [](TContexto &c) { return c.n.Ide.tpImp == tiNFCe || c.n.Ide.tpImp == tiMsgEletronica; }},
            {"711-Rejeição: NF-e com contingência off-line", [](TContexto &c) { return c.n.Ide.tpEmis == teOffLine; }},
            {"254-Rejeição: NF-e complementar não possui NF referenciada",
             [](TContexto &c) { return c.n.Ide.finNFe == fnComplementar && c.n.Ide.NFref.Count() == 0; }},
            {"255-Rejeição: NF-e complementar possui mais de uma NF referenciada",
             [](TContexto &c) { return c.n.Ide.finNFe == fnComplementar && c.n.Ide.NFref.Count() > 1; }},
            {"269-Rejeição: CNPJ Emitente da NF Complementar difere do CNPJ da NF Referenciada",
             [](TContexto &c) {
                 // Has to come before the indexing below, since the rows run even when rule 254
                 // has already found the list empty.
                 if (!complementarComUmaRef(c))
                     return false;
                 const auto &r = c.n.Ide.NFref[0];
                 // A reference fills one of the two kinds, so an empty number means that kind is
                 // not in use and is not compared. The numbers are compared as stored: punctuation
                 // on one side alone makes them differ.
                 return (!r.RefNF.CNPJ.empty() && r.RefNF.CNPJ != c.n.Emit.CNPJCPF) ||
                        (!r.RefNFP.CNPJCPF.empty() && r.RefNFP.CNPJCPF != c.n.Emit.CNPJCPF);
             }},
            {"678-Rejeição: NF referenciada com UF diferente da NF-e complementar",
             [](TContexto &c) {
                 // Same guard as in rule 269, for the same access to the first reference.
                 if (!complementarComUmaRef(c))
                     return false;
                 const auto &r = c.n.Ide.NFref[0];
                 const int uf = UFparaCodigo(c.n.Emit.EnderEmit.UF);
                 // A document number above zero shows which kind of reference is filled. Without
                 // that test the unused kind would be compared with its unfilled state code.
                 return (r.RefNF.nNF > 0 && r.RefNF.cUF != uf) || (r.RefNFP.nNF > 0 && r.RefNFP.cUF != uf);
             }},
            {"321-Rejeição: NF-e devolução não possui NF referenciada",
             [](TContexto &c) { return c.n.Ide.finNFe == fnDevolucao && c.n.Ide.NFref.Count() == 0; }},
            {"794-Rejeição: NF-e com indicativo de NFC-e com entrega a domicílio",
             [](TContexto &c) { return c.n.Ide.indPres == pcEntregaDomicilio; }},
            {"237-Rejeição: CPF do destinatário inválido",
             [](TContexto &c) {
                 // Zero digits passes here, so a recipient without a number is not called an
                 // invalid CPF; rule 721 asks for the number in interstate operations. Fourteen
                 // digits are checked as a CNPJ by rule 208 in the general table.
                 const size_t d = digitos(c.n.Dest.CNPJCPF);
                 return d > 0 && d <= 11 && !pcn::ValidarCPF(c.n.Dest.CNPJCPF);
             }},
            {"721-Rejeição: Operação interestadual deve informar CNPJ ou CPF",
             [](TContexto &c) { return c.n.Ide.idDest == doInterestadual && vazio(c.n.Dest.CNPJCPF); }},
            {"723-Rejeição: Operação interna com idEstrangeiro informado deve ser para consumidor final",
             [](TContexto &c) {
                 // A foreign identification inside the country is accepted when the sale is to a
                 // final consumer, so all three conditions are needed to fail.
                 return c.n.Ide.idDest == doInterna && !vazio(c.n.Dest.idEstrangeiro) &&
                        c.n.Ide.indFinal != cfConsumidorFinal;
             }},
            {"724-Rejeição: NF-e sem o nome do destinatário", [](TContexto &c) { return vazio(c.n.Dest.xNome); }},
            {"726-Rejeição: NF-e sem a informação de endereço do destinatário",
             [](TContexto &c) { return vazio(c.n.Dest.EnderDest.xLgr); }},
            {"509-Rejeição: Informado código de município diferente de \"9999999\" para operação com o exterior",
             [](TContexto &c) { return c.n.Dest.EnderDest.UF == "EX" && c.n.Dest.EnderDest.cMun != 9999999; }},
            {"727-Rejeição: Operação com Exterior e UF diferente de EX",
             [](TContexto &c) { return c.n.Ide.idDest == doExterior && c.n.Dest.EnderDest.UF != "EX"; }},
            {"771-Rejeição: Operação Interestadual e UF de destino com EX",
             [](TContexto &c) { return c.n.Ide.idDest == doInterestadual && c.n.Dest.EnderDest.UF == "EX"; }},
            {"773-Rejeição: Operação Interna e UF de destino difere da UF do emitente - não presencial",
             [](TContexto &c) {
                 // A buyer from another state who is present at the sale is allowed; the states
                 // must agree for the other presence indicators.
                 return c.n.Ide.idDest == doInterna && c.n.Dest.EnderDest.UF != c.n.Emit.EnderEmit.UF &&
                        c.n.Ide.indPres != pcPresencial;
             }},
            {"790-Rejeição: Operação com Exterior para destinatário Contribuinte de ICMS",
             [](TContexto &c) { return c.n.Ide.idDest == doExterior && c.n.Dest.indIEDest != inNaoContribuinte; }},
            {"769-Rejeição: NF-e deve possuir o grupo de Formas de Pagamento",
             [](TContexto &c) { return c.versao >= 4.00 && c.n.pag.Count() == 0; }},
            {"768-Rejeição: NF-e não deve possuir o grupo de Formas de Pagamento",
             [](TContexto &c) { return c.versao < 4.00 && c.n.pag.Count() > 0; }},
        });
    // Kept apart from the table above so that documents of older layouts skip these rows
    // altogether.
    if (c.versao >= 4.00)
        aplicar(
            c,
            {
                {"864-Rejeição: NF-e com indicativo de Operação presencial, fora do estabelecimento e não informada NF "
                 "referenciada",
                 [](TContexto &c) {
                     // The reference is asked for when the sale takes place in person but away
                     // from the establishment.
                     return c.n.Ide.indPres == pcPresencialForaEstabelecimento && c.n.Ide.NFref.Count() == 0;
                 }},
                {"868-Rejeição: Grupos Veiculo Transporte e Reboque não devem ser informados",
                 [](TContexto &c) { return c.n.Ide.idDest == doInterestadual && veiculoOuReboque(c.n.Transp); }},
            });
    // The invoice and instalment checks below apply to normal and complementary documents; returns
    // and adjustments leave here.
    if (c.n.Ide.finNFe != fnNormal && c.n.Ide.finNFe != fnComplementar)
        return;
    // An absent invoice group has zero amounts and passes the two tests below, as 0 equals 0 minus
    // 0.
    const TFat &f = c.n.Cobr.Fat;
    if (f.vOrig < f.vDesc)
        c.falha("895-Rejeição: Valor do Desconto da Fatura maior que Valor Original da Fatura");
    // Exact comparison without tolerance: an original value of 100.00 with a discount of 10.00
    // needs 90.00 here, and 89.99 fails.
    if (f.vLiq != f.vOrig - f.vDesc)
        c.falha("896-Rejeição: Valor Liquido da Fatura difere do Valor Original menos o Valor do Desconto");
    Currency soma;
    // The time of day is cut off, so an instalment due on the day of issue is not earlier than the
    // issue itself.
    TDateTime anterior = DateOf(c.n.Ide.dEmi);
    for (const auto &d : c.n.Cobr.Dup)
    {
        // Added before the tests, so an instalment with a bad number or date still counts in the
        // total compared after the loop.
        soma += d.vDup;
        if (d.nDup.empty())
            c.falha("857-Rejeição: Número da parcela inválido ou não informado");
        // Compared with the issue date for each instalment, while rule 867 compares with the one
        // before it. An instalment due before issue in first place breaks both and adds two
        // messages.
        if (d.dVenc < DateOf(c.n.Ide.dEmi))
            c.falha("894-Rejeição: Data de vencimento da parcela não informada ou menor que Data de Emissão");
        // Equal dates pass, so several instalments may fall due on the same day; the list just has
        // to be in date order.
        if (d.dVenc < anterior)
            c.falha("867-Rejeição: Data de vencimento da parcela não informada ou menor que a Data de vencimento da "
                    "parcela anterior");
        // Moves on even after a failure. With due dates of 10, 5 and 7 in one month, the second
        // fails against 10 and the third passes against 5.
        anterior = d.dVenc;
    }
    // Skipped without instalments, where the sum of zero would fail against a filled invoice. It
    // fails when the sum is below the net value, or below the original value less the discount:
    // for 100.00 less 10.00, instalments of 45.00 and 44.00 give 89.00 and fail.
    if (c.n.Cobr.Dup.Count() > 0 && ((positivo(f.vLiq) && f.vLiq > soma) || soma < f.vOrig - f.vDesc))
        c.falha("872-Rejeição: Soma do valor das parcelas difere do Valor Líquido da Fatura");
}

// Checks each person allowed to download the XML by digit count: up to 11 as a CPF, above that as
// a CNPJ. An entry without digits goes to the CPF check. The message does not name the entry, so
// two bad entries give the same text twice.
void regrasAutXML(TContexto &c)
{
    for (const auto &a : c.n.autXML)
    {
        const size_t d = digitos(a.CNPJCPF);
        if (d <= 11 && !pcn::ValidarCPF(a.CNPJCPF))
            c.falha("325-Rejeição: CPF autorizado para download inválido");
        if (d > 11 && !pcn::ValidarCNPJ(a.CNPJCPF))
            c.falha("323-Rejeição: CNPJ autorizado para download inválido");
    }
}

// ----- items, totals and payments --------------------------------------------------------------------------------

struct TSomas
{
    // Sums over the items that count towards the total, filled by regrasItem and compared in
    // regrasTotais. One instance serves one document; reusing it would carry sums over to the
    // next.
    Currency vTotTrib, vBC, vICMS, vICMSDeson, vBCST, vST, vProd, vFrete, vSeg, vDesc, vOutro, vII, vIPI, vPIS, vCOFINS,
        vServ, vFCP, vFCPST, vFCPSTRet, vIPIDevol;
    // Set when one item matches and not cleared by later items, so a single item decides for the
    // whole document. They change or switch off comparisons in regrasTotais.
    bool faturamentoDireto = false, cfopImportacao = false, ufConsumo = false;
};

constexpr int kGLP = 210203001; // ANP code of liquefied petroleum gas

// Checks one item and adds its amounts to s. It has to run for all items before regrasTotais,
// which reads s. A failed check does not keep the amounts out of the sums.
void regrasItem(TContexto &c, const TDetCollectionItem &item, TSomas &s)
{
    const TProd &p = item.Prod;
    const TImposto &imp = item.Imposto;
    const bool nfce = c.n.Ide.modelo == 65;
    // Completes the message with the item number: the texts passed in end in "[nItem: ", and item
    // 3 turns that into "[nItem: 3]". A new message for this lambda must end the same way, while
    // the ones given to c.falha directly are complete.
    auto falha = [&](std::string_view msg) { c.falha(std::string(msg) + std::to_string(p.nItem) + "]"); };
    const std::string cfop = OnlyNumber(p.CFOP);

    // "00" stands in place of a full code and is exempt; other values need at least eight
    // characters, so "8471" fails.
    if (Trim(p.NCM) != "00" && Trim(p.NCM).size() < 8)
        falha("777-Rejeição: Obrigatória a informação do NCM completo [nItem: ");
    // Groups that a consumer document may not carry. Presence is read from the content, because
    // the structures exist in memory even when the document does not use them.
    if (nfce)
    {
        const std::string_view permitidos = "XXXX,5101,5102,5103,5104,5115,5405,5656,5667,5933";
        if (cfop.empty() || permitidos.find(cfop) == std::string_view::npos)
            falha("725-Rejeição: NFC-e com CFOP inválido [nItem: ");
        if (p.IndTot == itNaoSomaTotalNFe)
            falha("774-Rejeição: NFC-e com indicador de item não participante do total [nItem: ");
        if (!p.veicProd.chassi.empty())
            falha("736-Rejeição: NFC-e com grupo de Veículos novos [nItem: ");
        if (p.med.Count() > 0)
            falha("737-Rejeição: NFC-e com grupo de Medicamentos [nItem: ");
        if (p.arma.Count() > 0)
            falha("738-Rejeição: NFC-e com grupo de Armamentos [nItem: ");
        if (!p.nRECOPI.empty())
            falha("348-Rejeição: NFC-e com grupo RECOPI [nItem: ");
        if (imp.ICMS.CST == cst50)
            falha("766-Rejeição: NFC-e com CST 50-Suspensão [nItem: ");
        if (imp.ICMS.CST == cst51)
            falha("740-Rejeição: NFC-e com CST 51-Diferimento [nItem: ");
        if (imp.ICMS.CST == cstPart10 || imp.ICMS.CST == cstPart90)
            falha("741-Rejeição: NFC-e com Partilha de ICMS entre UF [nItem: ");
        // Tested with isZero and not with positivo as in the groups below, so a negative IPI
        // amount also counts as the group being present.
        const TIPI &ipi = imp.IPI;
        if (!ipi.cEnq.empty() || !ipi.vBC.isZero() || !ipi.qUnid.isZero() || !ipi.vUnid.isZero() ||
            !ipi.pIPI.isZero() || !ipi.vIPI.isZero())
            falha("742-Rejeição: NFC-e com grupo do IPI [nItem: ");
        // A CFOP starting with 3 is an entry from abroad and fails here even when the import tax
        // amounts are zero.
        const TII &ii = imp.II;
        if (positivo(ii.vBc) || positivo(ii.vDespAdu) || positivo(ii.vII) || positivo(ii.vIOF) ||
            (!p.CFOP.empty() && p.CFOP[0] == '3'))
            falha("743-Rejeição: NFC-e com grupo do II [nItem: ");
        // Base, rate, quantity, unit rate and amount are all looked at, so the group is found
        // whether the tax is figured by percentage or by quantity.
        const TPISST &ps = imp.PISST;
        if (positivo(ps.vBc) || positivo(ps.pPis) || positivo(ps.qBCProd) || positivo(ps.vAliqProd) ||
            positivo(ps.vPIS))
            falha("746-Rejeição: NFC-e com grupo do PIS-ST [nItem: ");
        const TCOFINSST &cs = imp.COFINSST;
        if (positivo(cs.vBC) || positivo(cs.pCOFINS) || positivo(cs.qBCProd) || positivo(cs.vAliqProd) ||
            positivo(cs.vCOFINS))
            falha("749-Rejeição: NFC-e com grupo da COFINS-ST [nItem: ");
    }
    else if (c.n.Ide.modelo == 55 && c.versao >= 4.00 && p.comb.cProdANP == kGLP && !positivo(p.comb.vPart))
        falha("856-Rejeição: Campo valor de partida não preenchido para produto GLP [nItem: ");
    const TICMS &icms = imp.ICMS;
    // Checks the tax against base times rate for these four CST codes, and in normal documents
    // alone; complements, returns and adjustments may carry a tax without a matching base.
    if ((icms.CST == cst00 || icms.CST == cst10 || icms.CST == cst20 || icms.CST == cst70) &&
        c.n.Ide.finNFe == fnNormal)
    {
        // The product of base and rate is exact in ten-thousandths only to eight places; compare in double.
        const double esperado = icms.vBC.toDouble() * icms.pICMS.toDouble() / 100;
        // Rounding to nine places removes the noise of double arithmetic, so a difference of
        // exactly one cent passes. Base 100.00 at 18 gives 18.00: a tax of 17.99 differs by
        // 0.010000000000002 in double, becomes 0.01 and passes, while 17.98 fails.
        const double diferenca = std::round(std::abs(esperado - icms.vICMS.toDouble()) * 1e9) / 1e9;
        if (diferenca > 0.01)
            falha("528-Rejeição: Valor do ICMS difere do produto BC e Alíquota [nItem: ");
    }
    // The exemption reason for the Manaus free trade zone requires the recipient's registration
    // there.
    if (icms.motDesICMS == mdiSuframa && c.n.Dest.ISUF.empty())
        falha("625-Rejeição: Inscrição SUFRAMA deve ser informada na venda com isenção para ZFM [nItem: ");
    const TISSQN &iss = imp.ISSQN;
    // One filled ISSQN field makes the item a taxed service, and the issuer then needs a municipal
    // registration.
    if (c.n.Emit.IM.empty() &&
        (positivo(iss.vBC) || positivo(iss.vAliq) || positivo(iss.vISSQN) || iss.cMunFG > 0 || !iss.cListServ.empty()))
        falha("530-Rejeição: Operação com tributação de ISSQN sem informar a Inscrição Municipal [nItem: ");
    // Code 0 means that no municipality was given and is not checked.
    if (iss.cMunFG > 0 && !ValidarMunicipio(iss.cMunFG))
        falha("287-Rejeição: Código Município do FG - ISSQN: dígito inválido [nItem: ");

    // These checks belong to layout 4.00 and later. That includes setting ufConsumo, so in older
    // layouts the flag stays false and rule 772 is not relaxed.
    if (c.versao >= 4.00)
    {
        const std::string semGTIN = "SEM GTIN";
        // The text "SEM GTIN" declares a product without a barcode. It counts as filled for rule
        // 889 but has no digits to check, so it is left out of the validations.
        const bool temEAN = !vazio(p.cEAN) && p.cEAN != semGTIN;
        const bool temEANTrib = !vazio(p.cEANTrib) && p.cEANTrib != semGTIN;
        if (temEAN && !pcn::ValidarGTIN(p.cEAN))
            falha("611-Rejeição: GTIN (cEAN) inválido [nItem: ");
        if (temEAN && !pcn::ValidarPrefixoGTIN(p.cEAN))
            falha("882-Rejeição: GTIN (cEAN) com prefixo inválido [nItem: ");
        // The two codes go together: a real code for the commercial unit needs a real one for the
        // taxable unit. The test below for rule 886 asks the same in the other direction.
        if (temEAN && (Trim(p.cEANTrib).empty() || Trim(p.cEANTrib) == semGTIN))
            falha("885-Rejeição: GTIN informado, mas não informado o GTIN da unidade tributável [nItem: ");
        if (temEANTrib && !pcn::ValidarGTIN(p.cEANTrib))
            falha("612-Rejeição: GTIN da unidade tributável (cEANTrib) inválido [nItem: ");
        if (temEANTrib && !pcn::ValidarPrefixoGTIN(p.cEANTrib))
            falha("884-Rejeição: GTIN da unidade tributável (cEANTrib) com prefixo inválido [nItem: ");
        if (temEANTrib && (Trim(p.cEAN).empty() || Trim(p.cEAN) == semGTIN))
            falha("886-Rejeição: GTIN da unidade tributável informado, mas não informado o GTIN [nItem: ");
        // Blank is refused, while "SEM GTIN" is accepted, so a product without a code has to say
        // so.
        if (vazio(p.cEAN))
            falha("889-Rejeição: Obrigatória a informação do GTIN para o produto [nItem: ");
        // Goods not produced on a relevant scale must name their manufacturer. The next test
        // checks the number whenever it is given, whatever the scale.
        if (p.indEscala == ieNaoRelevante && p.CNPJFab.empty())
            falha("879-Rejeição: Informado item Produzido em Escala NÃO Relevante e não informado CNPJ do Fabricante "
                  "[nItem: ");
        if (!p.CNPJFab.empty() && !pcn::ValidarCNPJ(p.CNPJFab))
            falha("489-Rejeição: CNPJFab informado inválido (DV ou zeros) [nItem: ");
        // The unit is compared in upper case, so "kg" and "Kg" pass as well.
        if (p.comb.cProdANP == kGLP && UpperCase(p.uTrib) != "KG")
            falha("854-Rejeição: Unidade Tributável (tag:uTrib) incompatível com produto informado [nItem: ");
        // Fuel consumed in a state other than the issuer's. One such item turns off rule 772 for
        // the whole document.
        if (!s.ufConsumo && !p.comb.UFcons.empty() && p.comb.UFcons != c.n.Emit.EnderEmit.UF)
            s.ufConsumo = true;
        // Each batch is tested by itself, so an item with several bad batches repeats the message
        // with the same item number.
        for (const auto &r : p.rastro)
        {
            if (r.dFab > c.n.Ide.dEmi)
                falha("877-Rejeição: Data de fabricação maior que a data de processamento [nItem: ");
            if (r.dFab > r.dVal)
                falha("870-Rejeição: Data de validade incompatível com data de fabricação [nItem: ");
        }
        // Runs once per medicine entry: an item with two medicines that have an ANVISA code and no
        // batch data gives two messages.
        for (const auto &m : p.med)
            if (!m.cProdANVISA.empty() && p.rastro.Count() == 0)
                falha("873-Rejeição: Operação com medicamentos e não informado os campos de rastreabilidade [nItem: ");
        // The three percentages describe the make-up of liquefied petroleum gas, so they must be
        // zero for other products.
        if (p.comb.cProdANP != kGLP && (positivo(p.comb.pGLP) || positivo(p.comb.pGNn) || positivo(p.comb.pGNi)))
            falha("461-Rejeição: Informado campos de percentual de GLP e/ou GLGNn e/ou GLGNi para produto diferente "
                  "de GLP [nItem: ");
        // Exact to the last decimal place: 60 + 25 + 15 passes and 60 + 25 + 14.99 fails. With all
        // three left at zero the gas item fails too.
        if (p.comb.cProdANP == kGLP && p.comb.pGLP + p.comb.pGNn + p.comb.pGNi != Currency(100))
            falha("855-Rejeição: Somatório percentuais de GLP derivado do petróleo, GLGNn e GLGNi diferente de 100 "
                  "[nItem: ");
    }

    // Items marked as not part of the total stay out of all the sums. The checks above and the two
    // flags below still apply to them.
    if (p.IndTot == itSomaTotalNFe)
    {
        s.vTotTrib += imp.vTotTrib;
        s.vBC += icms.vBC;
        s.vICMS += icms.vICMS;
        s.vICMSDeson += icms.vICMSDeson;
        s.vBCST += icms.vBCST;
        s.vST += icms.vICMSST;
        // Items with NCM "00" leave their value out of the product sum, except in adjustment
        // documents. The ISSQN base is summed apart in vServ, which is how a service reaches the
        // expected document total.
        if (p.NCM != "00" || c.n.Ide.finNFe == fnAjuste)
            s.vProd += p.vProd;
        s.vFrete += p.vFrete;
        s.vSeg += p.vSeg;
        s.vDesc += p.vDesc;
        s.vOutro += p.vOutro;
        s.vII += imp.II.vII;
        s.vIPI += imp.IPI.vIPI;
        s.vPIS += imp.PIS.vPIS;
        s.vCOFINS += imp.COFINS.vCOFINS;
        s.vServ += iss.vBC;
        s.vFCP += icms.vFCP;
        s.vFCPST += icms.vFCPST;
        s.vFCPSTRet += icms.vFCPSTRet;
        s.vIPIDevol += item.vIPIDevol;
    }
    // Outside the block above on purpose of effect: the flag is set even by an item that does not
    // count in the total, and it selects the formula for the whole document.
    if (p.veicProd.tpOP == toFaturamentoDireto)
        s.faturamentoDireto = true;
    // One import item makes regrasTotais skip the comparison of the document total, rule 610.
    if (!p.CFOP.empty() && p.CFOP[0] == '3')
        s.cfopImportacao = true;
}

// Compares the item sums with the totals group the document states. It needs the sums complete, so
// it runs after the last item.
void regrasTotais(TContexto &c, const TSomas &s)
{
    const TICMSTot &t = c.n.Total.ICMSTot;
    // An interstate operation normally has two different states. Two cases are let through: fuel
    // consumed in another state, and a recipient with the same number as the issuer.
    if (!s.ufConsumo && c.n.Ide.idDest == doInterestadual && c.n.Dest.EnderDest.UF == c.n.Emit.EnderEmit.UF &&
        c.n.Dest.CNPJCPF != c.n.Emit.CNPJCPF)
        c.falha("772-Rejeição: Operação Interestadual e UF de destino igual à UF do emitente");
    // Direct billing of vehicles leaves ICMS-ST, FCP-ST and returned IPI out of the expected
    // total. With products 1000, ST 100, freight 50 and discount 30, the usual formula gives 1120
    // and direct billing gives 1020.
    const Currency esperado = s.faturamentoDireto ? s.vProd + s.vFrete + s.vSeg + s.vOutro + s.vII + s.vIPI + s.vServ -
                                                        (s.vDesc + s.vICMSDeson)
                                                  : s.vProd + s.vST + s.vFrete + s.vSeg + s.vOutro + s.vII + s.vIPI +
                                                        s.vServ + s.vFCPST + s.vIPIDevol - (s.vDesc + s.vICMSDeson);
    // The ST part of FCP, the FCP withheld earlier and the returned IPI are compared for model 55
    // alone.
    const bool nfe = c.n.Ide.modelo == 55;
    // One row per total, in the order the messages come out. A new total needs its sum in TSomas,
    // the addition in regrasItem and a row here; leaving out the addition makes documents that
    // carry the amount fail.
    const struct
    {
        Currency soma, total;
        bool aplica;
        std::string_view mensagem;
    } comparacoes[] = {
        {s.vBC, t.vBC, true, "531-Rejeição: Total da BC ICMS difere do somatório dos itens"},
        {s.vICMS, t.vICMS, true, "532-Rejeição: Total do ICMS difere do somatório dos itens"},
        {s.vICMSDeson, t.vICMSDeson, true, "795-Rejeição: Total do ICMS desonerado difere do somatório dos itens"},
        {s.vBCST, t.vBCST, true, "533-Rejeição: Total da BC ICMS-ST difere do somatório dos itens"},
        {s.vST, t.vST, true, "534-Rejeição: Total do ICMS-ST difere do somatório dos itens"},
        {s.vProd, t.vProd, true, "564-Rejeição: Total do Produto / Serviço difere do somatório dos itens"},
        {s.vFrete, t.vFrete, true, "535-Rejeição: Total do Frete difere do somatório dos itens"},
        {s.vSeg, t.vSeg, true, "536-Rejeição: Total do Seguro difere do somatório dos itens"},
        {s.vDesc, t.vDesc, true, "537-Rejeição: Total do Desconto difere do somatório dos itens"},
        {s.vII, t.vII, true, "601-Rejeição: Total do II difere do somatório dos itens"},
        {s.vIPI, t.vIPI, true, "538-Rejeição: Total do IPI difere do somatório dos itens"},
        {s.vPIS, t.vPIS, true, "602-Rejeição: Total do PIS difere do somatório dos itens sujeitos ao ICMS"},
        {s.vCOFINS, t.vCOFINS, true, "603-Rejeição: Total da COFINS difere do somatório dos itens sujeitos ao ICMS"},
        {s.vOutro, t.vOutro, true, "604-Rejeição: Total do vOutro difere do somatório dos itens"},
        {s.vFCP, t.vFCP, true, "861-Rejeição: Total do FCP difere do somatório dos itens"},
        {s.vFCPST, t.vFCPST, nfe, "862-Rejeição: Total do FCP ST difere do somatório dos itens"},
        {s.vFCPSTRet, t.vFCPSTRet, nfe,
         "859-Rejeição: Total do FCP retido anteriormente por Substituição Tributária difere do somatório dos itens"},
        {s.vIPIDevol, t.vIPIDevol, nfe, "863-Rejeição: Total do IPI devolvido difere do somatório dos itens"},
    };
    // Exact comparison without tolerance, so one cent of rounding between the items and the stated
    // total is enough to fail.
    for (const auto &k : comparacoes)
        if (k.aplica && k.soma != k.total)
            c.falha(k.mensagem);
    // Accepts the total with the relieved ICMS deducted or not. With products 1000 and relieved
    // ICMS 180, the expected value is 820, and both 820 and 1000 pass.
    if (!s.cfopImportacao && esperado != t.vNF && t.vNF != esperado + s.vICMSDeson)
        c.falha("610-Rejeição: Total da NF difere do somatório dos Valores compõe o valor Total da NF.");
    if (s.vTotTrib != t.vTotTrib)
        c.falha("685-Rejeição: Total do Valor Aproximado dos Tributos difere do somatório dos itens");
}

// Compares the payments with the document total. The layout version decides first, then the
// purpose of the document; from 4.00 on, an adjustment document gets no payment check here.
void regrasPagamento(TContexto &c)
{
    const bool nfce = c.n.Ide.modelo == 65;
    const Currency vNF = c.n.Total.ICMSTot.vNF;
    Currency soma;
    // Payments are summed before any branch, because both the older and the newer layout rules
    // compare this sum.
    for (const auto &p : c.n.pag)
        soma += p.vPag;
    // Before 4.00 a consumer document must be paid to the exact cent. The return keeps the change
    // and payment-type rules below away from these layouts.
    if (c.versao < 4.00)
    {
        if (nfce && soma != vNF)
            c.falha("767-Rejeição: NFC-e com somatório dos pagamentos diferente do total da Nota Fiscal");
        return;
    }
    const auto fin = c.n.Ide.finNFe;
    if (fin == fnNormal || fin == fnComplementar)
    {
        // For model 65 a row without payment is refused, and the payments must cover the total.
        // Model 55 skips both, so a sale on credit may state less than its total.
        if (nfce)
        {
            for (const auto &p : c.n.pag)
                if (p.tPag == fpSemPagamento)
                {
                    c.falha("899-Rejeição: Informado incorretamente o campo meio de pagamento");
                    // One message is enough, however many rows say that there is no payment.
                    break;
                }
            if (vNF > soma)
                c.falha("865-Rejeição: Total dos pagamentos menor que o total da nota");
        }
        // Change belongs to the payment group as a whole and not to a single row. With a total of
        // 80 and payments of 100, change of 0 breaks rule 866, change of 15 breaks rule 869 and
        // change of 20 passes.
        const Currency troco = c.n.pag.vTroco;
        if (troco.isZero() && vNF < soma)
            c.falha("866-Rejeição: Ausência de troco quando o valor dos pagamentos informados for maior que o total "
                    "da nota");
        if (positivo(troco) && vNF != soma - troco)
            c.falha("869-Rejeição: Valor do troco incorreto");
    }
    else if (fin == fnDevolucao)
        for (const auto &p : c.n.pag)
            if (p.tPag != fpSemPagamento)
                c.falha("871-Rejeição: O campo Meio de Pagamento deve ser preenchido com a opção Sem Pagamento");
}
} // namespace

// Runs the rule groups over one document and replaces the findings of the previous run. Broken
// rules are reported through the result and the text, not as exceptions. The order of the calls is
// the order of the messages.
bool NotaFiscal::ValidarRegrasdeNegocios()
{
    // The initialisers follow the order of the fields in TContexto; moving a field there means
    // moving its value here.
    TContexto c{*this, *FNFe, motor(), IncSecond(Now(), 300), FNFe->infNFe.GetVersao(), {}};
    regrasGerais(c);
    // Each model has its own table. A document with another model number gets neither, but the
    // shared checks before and after still run.
    if (FNFe->Ide.modelo == 65)
        regrasNFCe(c);
    else if (FNFe->Ide.modelo == 55)
        regrasNFe(c);
    regrasAutXML(c);
    // Created anew for each run, so checking the same document twice does not double its sums.
    TSomas somas;
    for (const auto &item : FNFe->Det)
        regrasItem(c, item, somas);
    regrasTotais(c, somas);
    regrasPagamento(c);
    // Cleared first, so a document that has been corrected does not keep the text of an earlier
    // check.
    FErroRegrasdeNegocios.clear();
    if (!c.erros.empty())
        FErroRegrasdeNegocios =
            "Erro(s) nas Regras de negócios da nota: " + std::to_string(FNFe->Ide.nNF) + "\r\n" + c.erros;
    // True means that no rule failed; the heading with the document number is added just when
    // there are findings.
    return FErroRegrasdeNegocios.empty();
}

// Checks all documents of the list without stopping at the first bad one. An empty list gives true
// and an empty text.
bool TNotasFiscais::ValidarRegrasdeNegocios(std::string &Erros)
{
    // The caller's text is replaced, not extended, so it is empty after a run without findings.
    Erros.clear();
    bool ok = true;
    for (auto &n : FItens)
        if (!n.ValidarRegrasdeNegocios())
        {
            ok = false;
            // Each document's text already ends in a line break, so the extra one leaves a blank
            // line between documents.
            Erros += n.ErroRegrasdeNegocios() + "\r\n";
        }
    return ok;
}
