// pcnNFeR.cpp - reading an NF-e XML text into the object model by tag search.
#include "fiscal/nfe/pcnNFeR.h"

#include <limits>
#include <stdexcept>

#include "base/ZOVaUtil.h"
#include "fiscal/common/pcnAuxiliar.h"
#include "fiscal/nfe/pcnNFeCampos.h"
#include "fiscal/nfe/pcnNFeICMS.h"

namespace
{
// Comments and processing instructions are dropped and CDATA sections become escaped character data, so that a
// tag written inside any of them is never found by the tag search (the canonical form holds none of them; a text
// that is no document is searched as it is).
std::string neutralizar(const std::string &xml)
{
    // The result is built in one pass from left to right, so whichever construct opens first
    // decides: a "<!--" inside a CDATA section is content, and a "<![CDATA[" inside a comment is
    // dropped with it. Example: "a<!-- <ide> -->b" becomes "ab".
    std::string r;
    r.reserve(xml.size());
    size_t i = 0;
    while (i < xml.size())
    {
        if (xml.compare(i, 4, "<!--") == 0)
        {
            const size_t f = xml.find("-->", i + 4);
            // Steps past the three characters of "-->". A comment that is not closed swallows the
            // rest of the text, which also ends the loop.
            i = f == std::string::npos ? xml.size() : f + 3;
        }
        else if (xml.compare(i, 2, "<?") == 0)
        {
            // The XML declaration begins with "<?" as well, so it is dropped by this branch.
            const size_t f = xml.find("?>", i + 2);
            i = f == std::string::npos ? xml.size() : f + 2;
        }
        else if (xml.compare(i, 9, "<![CDATA[") == 0)
        {
            const size_t f = xml.find("]]>", i + 9);
            // An unclosed section runs to the end of the text. The content starts 9 characters
            // after i, the length of the opening mark: with i = 0 and the content "ab", f is 11,
            // the length is 11 - 0 - 9 = 2 and reading goes on at 14.
            const size_t fim = f == std::string::npos ? xml.size() : f;
            r += FiltrarTextoXML(false, std::string_view(xml).substr(i + 9, fim - i - 9), false, false);
            i = f == std::string::npos ? xml.size() : f + 3;
        }
        else
            r += xml[i++];
    }
    return r;
}

// The decimal number of an element's text: 0 when empty, refused with the element's path when it is none.
template <class N>
N decimalDe(const TLeitor &l, std::string_view tag, const std::string &t)
{
    // Empty has to be sorted out before the conversion, as an optional element that is absent must
    // count as zero and not as an invalid number.
    if (t.empty())
        return N();
    const std::optional<N> v = DecimalDeTexto<N>(t);
    if (!v)
        throw EZOVaLeitorException(l.ConteudoInvalido(tag, t));
    return *v;
}
} // namespace

// ----- field access ----------------------------------------------------------------------------------------------

std::string TNFeR::str(std::string_view tag)
{
    return Trim(Leitor.rCampo(tcStr, tag).texto());
}
std::string TNFeR::esp(std::string_view tag)
{
    return Trim(Leitor.rCampo(tcEsp, tag).texto());
}
int TNFeR::inteiro(std::string_view tag)
{
    // The sign is already refused by inteiro64, so only the upper bound is left to test before
    // narrowing. With a 32-bit int, 2147483647 passes and 2147483648 is refused with the element's
    // path instead of being cut.
    const int64_t n = inteiro64(tag);
    if (n > std::numeric_limits<int>::max())
        throw EZOVaLeitorException(Leitor.ConteudoInvalido(tag, esp(tag)));
    return int(n);
}

// Amounts are taken from their decimal text, so the four places of Currency are exact. An empty or absent element
// is 0; a text that is no number ("11A.50", "1 15.00", "115.00-") is refused with the element's path.
Currency TNFeR::moeda(std::string_view tag)
{
    return decimalDe<Currency>(Leitor, tag, esp(tag));
}

// The rows after the place `de` (from the first when empty) up to the place `ate` (to the last when empty).
template <class G>
void TNFeR::lerValores(G &grupo, std::string_view de, std::string_view ate)
{
    // The filter is a small state machine over the order of the rows. Both limits are marks and
    // are not read themselves: lerCobrPag reads a payment with the limits {} and "card", then
    // enters the group and reads from "card" to "/card". If `de` matches no row nothing is read;
    // if `ate` matches none the reading runs to the last row. Moving rows across a mark in the
    // table therefore changes the group they are searched in.
    const double versao = NFe.infNFe.GetVersao();
    bool dentro = de.empty(), depois = false;
    lerValores(grupo, [&](const TValorGrupo<G> &c) {
        if (depois)
            return false;
        if (!dentro)
        {
            dentro = c.tag == de;
            return false;
        }
        if (!ate.empty() && c.tag == ate)
        {
            depois = true;
            return false;
        }
        // Inside the limits the document's version still decides, so infNFe.Versao must be set
        // before this overload is used.
        return LidoNaVersao(c, versao);
    });
}

// Walks the group's rows and lets the kind of each choose the reader and the member. This overload
// applies no version test of its own; the filter alone decides. A row the filter refuses leaves
// its member as it was, whereas a row that is read for an absent element generally overwrites it
// with the empty value of its kind.
template <class G, class Filtro>
void TNFeR::lerValores(G &grupo, Filtro lido)
{
    for (const TValorGrupo<G> &c : ValoresGrupo<G>())
    {
        if (!lido(c))
            continue;
        switch (TipoValor(c))
        {
        case tgTexto:
            if (CNPJouCPF(c))
                grupo.*c.texto = Trim(Leitor.rCampoCNPJCPF());
            else if (c.lidoComoNumero)
            {
                // Passing through a number removes leading zeros and turns zero into an empty
                // text: "007" is kept as "7", "000" as "".
                const int n = inteiro(c.tag);
                grupo.*c.texto = n > 0 ? std::to_string(n) : std::string();
            }
            else
                grupo.*c.texto = c.numerico || c.textoInteiro || (c.soDigitos && !c.digitosComoTexto && c.digitosLidos)
                                     ? esp(c.tag)
                                     : str(c.tag);
            break;
        case tgInteiro:
            if (c.inteiroTexto)
            {
                // Written as text, so read as text: an absent or broken number stops the reading.
                const std::string t = str(c.tag);
                if (!StrIsNumber(t))
                    throw std::invalid_argument("'" + t + "' não é um número inteiro válido");
                PorInteiro(c, grupo, c.inteiro ? StrToIntDef(t, 0) : StrToInt64Def(t, 0));
            }
            else
                PorInteiro(c, grupo, c.inteiro ? inteiro(c.tag) : inteiro64(c.tag));
            break;
        case tgCodigo:
        {
            if (c.codigoNumero)
            {
                // The raw text is kept beside the number because an absent element and a written 0
                // both give "0". Only the raw text tells them apart: absent forces the
                // conversion's result into the member, while an unknown code leaves it and adds an
                // alert with the text as written. "01" is looked up as "1".
                const std::string bruto = esp(c.tag);
                if (!c.codigo.ler(grupo, std::to_string(inteiro(c.tag)), bruto.empty()) && !bruto.empty())
                    Alertas.Add(std::string(c.tag) + ": código desconhecido " + bruto);
                break;
            }
            // An absent element takes the row's code of none, or what the conversion gives for nothing; an
            // unknown one keeps the member.
            const std::string t = str(c.tag);
            if (!c.codigo.ler(grupo, t.empty() ? c.nenhum : t, t.empty()) && !t.empty())
                Alertas.Add(std::string(c.tag) + ": código desconhecido " + t);
            break;
        }
        case tgData: grupo.*c.data = data(tcDat, c.tag); break;
        case tgDataHora:
            // Rows with an offset member keep the written offset beside the moment, so it is not
            // lost for a later writing.
            if (c.fuso)
                grupo.*c.dataHora = dataUTC(c.tag, grupo.*c.fuso);
            else
                grupo.*c.dataHora = data(tcDatHor, c.tag);
            break;
        case tgDecimal: grupo.*c.decimal = decimal(c.tag); break;
        case tgMoeda: grupo.*c.membro = moeda(c.tag); break;
        case tgNenhum: break;
        }
    }
}

// The layout has no negative whole number: a sign is refused with the element's path, as junk is ("-4321", "43*21").
int64_t TNFeR::inteiro64(std::string_view tag)
{
    // A value that is not held as a whole number counts as 0, so the result cannot tell an absent
    // element from a zero. Callers that need the difference look at esp(tag) as well.
    const TValor v = Leitor.rCampo(tcInt, tag);
    const auto *p = std::get_if<int64_t>(&v.dado());
    if (p && *p < 0)
        throw EZOVaLeitorException(Leitor.ConteudoInvalido(tag, esp(tag)));
    return p ? *p : 0;
}

// Unit values and quantities with up to ten decimals are taken from their text, digit for digit; refused as moeda.
TDecimal TNFeR::decimal(std::string_view tag)
{
    return decimalDe<TDecimal>(Leitor, tag, esp(tag));
}

// Splits a moment into its date value and its offset text. In a text ending in "T14:30:00-03:00"
// the sign stands at index 19 and the colon at 22 of 25 characters, so UTC becomes "-03:00".
TDateTime TNFeR::dataUTC(std::string_view tag, std::string &UTC)
{
    const std::string t = esp(tag);
    // Cleared before the test, so that an absent element or one without such an offset does not
    // keep the offset of an earlier reading.
    UTC.clear();
    // yyyy-mm-ddThh:nn:ss followed by the offset of the layout's TDateTimeUTC: a sign and hh:mm.
    if (t.size() == 25 && (t[19] == '-' || t[19] == '+') && t[22] == ':')
        UTC = t.substr(19);
    return data(tcDatHor, tag);
}

TDateTime TNFeR::data(TpcnTipoCampo tipo, std::string_view tag)
{
    const TValor v = Leitor.rCampo(tipo, tag);
    if (const auto *p = std::get_if<TDateTime>(&v.dado()))
        return *p;
    return TDateTime();
}

// Three outcomes: a known code is converted, an empty text takes what the conversion gives for
// nothing, and an unknown one adds an alert and returns `atual`. Callers pass the member's present
// value as `atual`, so an unknown code changes nothing.
template <class E>
E TNFeR::codigo(E (*conv)(bool &, std::string_view), std::string_view tag, E atual)
{
    const std::string t = str(tag);
    bool ok = false;
    const E v = conv(ok, t);
    if (!ok && !t.empty())
    {
        Alertas.Add(std::string(tag) + ": código desconhecido " + t);
        return atual;
    }
    return v;
}

template <class E>
E TNFeR::codigoComo(E (*conv)(bool &, std::string_view), std::string_view tag, E desconhecido)
{
    const std::string t = str(tag);
    bool ok = false;
    const E v = conv(ok, t);
    if (!ok && !t.empty())
    {
        Alertas.Add(std::string(tag) + ": código desconhecido " + t);
        return desconhecido;
    }
    return v;
}

// Tax situation codes have no printed table indexed by member, so an unknown one can be kept as read.
template <class E>
E TNFeR::codigoTributario(E (*conv)(bool &, std::string_view), std::string_view tag, E atual, bool numero)
{
    // With numero set the looked-up text is a rewritten number, "0" for an absent element, so
    // emptiness and the alert go by the raw text.
    const std::string bruto = esp(tag);
    const std::string t = numero ? std::to_string(inteiro(tag)) : str(tag);
    bool ok = false;
    const E v = conv(ok, t);
    if (!ok && !bruto.empty())
    {
        Alertas.Add(std::string(tag) + ": código desconhecido " + bruto);
        // Only a number of up to four characters is kept, which bounds the stored value at 9999; a
        // longer or non-numeric text falls back to `atual`.
        return StrIsNumber(bruto) && bruto.size() <= 4 ? CodigoLidoDe<E>(StrToIntDef(bruto, 0)) : atual;
    }
    return v;
}

// A code of the ICMS group through its row: as codigoTributario for a tax situation code, as codigo otherwise.
void TNFeR::lerCodigoICMS(const TCodigoICMS &c, TICMS &i)
{
    // Text elements have no table to check against, so they leave before the code handling and
    // raise no alert; an absent one empties the member.
    if (c.membroTexto)
    {
        i.*c.membroTexto = str(c.tag);
        return;
    }
    if (c.leitura == lcCodigo)
    {
        // For an empty text the answer of ler is ignored: the call has already forced the
        // conversion's result into the member, and an absent element is no reason for an alert.
        const std::string t = str(c.tag);
        // An absent element takes what the conversion gives for nothing.
        if (c.ler(i, t, t.empty()) || t.empty())
            return;
        Alertas.Add(std::string(c.tag) + ": código desconhecido " + t);
        // The refused ler call left the previous value in place. These rows must not keep it, so a
        // second, forced call with an empty text replaces it, after the alert has recorded what
        // was read.
        if (c.nenhumSeDesconhecido)
            c.ler(i, "", true);
        return;
    }
    const std::string bruto = esp(c.tag);
    // For lcNumero an absent CSOSN gives "0" here, which is why the force flag and the test for
    // absence use bruto. "0101" is looked up as "101".
    const std::string t = c.leitura == lcNumero ? std::to_string(inteiro(c.tag)) : str(c.tag);
    if (c.ler(i, t, bruto.empty()) || bruto.empty())
        return;
    Alertas.Add(std::string(c.tag) + ": código desconhecido " + bruto);
    // An unknown but short number survives the reading: "0999" for CSOSN is stored as 999.
    // Anything else leaves the member alone, with only the alert to show for it.
    if (StrIsNumber(bruto) && bruto.size() <= 4)
        c.lido(i, StrToIntDef(bruto, 0));
}

// Codes read as numbers (tpViaTransp, tpIntermedio): their decimal text is converted.
template <class E>
E TNFeR::codigoNumero(E (*conv)(bool &, std::string_view), std::string_view tag, E atual)
{
    const std::string bruto = esp(tag);
    const std::string t = std::to_string(inteiro(tag));
    bool ok = false;
    const E v = conv(ok, t);
    if (!ok && !bruto.empty())
    {
        Alertas.Add(std::string(tag) + ": código desconhecido " + bruto);
        return atual;
    }
    return v;
}

// A question with a side effect: when the group is found the reader moves to it, and the field
// readers then search inside it. A nested group is searched within the one last found a level
// above, so the order of these calls matters. `item` counts from 1 for repeated groups, and the
// loops end at the first number not found.
bool TNFeR::grupo(int nivel, std::string_view tag, int item)
{
    return !Leitor.rExtrai(nivel, tag, "", item).empty();
}

// ----- reading ---------------------------------------------------------------------------------------------------

bool TNFeR::LerXml()
{
    // The reader's text is replaced by a normalised working copy during the reading, and the
    // caller's own text is kept here to be put back.
    const std::string original = Leitor.Arquivo;
    Alertas.Clear();
    // The canonical form is what the signature covers; its start tags have single blanks and double quotes. The
    // NF-e's elements are read by their namespace, whatever prefix they were written with.
    Leitor.Arquivo = neutralizar(FormaNormalSemPrefixo(original, NAME_SPACE_NFE));
    Leitor.Grupo = Leitor.Arquivo;

    NFe.infNFe.ID = Leitor.rAtributo("Id=", "infNFe").texto();
    // An Id without a single digit counts as missing. The text is restored before the throw, so a
    // refused document leaves the reader's Arquivo as the caller set it.
    if (OnlyNumber(NFe.infNFe.ID).empty())
    {
        Leitor.Arquivo = original;
        throw std::runtime_error("Não encontrei o atributo: Id");
    }
    Leitor.Grupo = Leitor.Arquivo;
    // A decimal comma is accepted: "3,10" is read as 3.10.
    const std::string versao = StringReplace(Trim(Leitor.rAtributo("versao=", "infNFe").texto()), ",", ".");
    const auto numero = Currency::tryFromText(versao);
    if (!numero || *numero == Currency(-1))
    {
        Leitor.Arquivo = original;
        throw std::runtime_error("Não encontrei o atributo: versao");
    }
    // Must come before the part readers, since lerValores, lerIde, lerTotais and lerCobrPag choose
    // elements by version.
    NFe.infNFe.Versao = numero->toDouble();

    // lerIde has to run before lerItens: the default IPI situation of an item depends on Ide.tpNF.
    lerIde();
    lerPartes();
    lerItens();
    lerTotais();
    lerTransp();
    lerCobrPag();
    lerFechamento();
    Leitor.Arquivo = original;
    return true;
}

void TNFeR::lerIde()
{
    TIde &ide = NFe.Ide;
    const double v = NFe.infNFe.GetVersao();
    if (!grupo(1, "ide"))
        return;
    lerValores(ide);
    // Zero does not remain as the numeric code after reading; an absent or zero cNF is stored as
    // -2.
    if (ide.cNF == 0)
        ide.cNF = -2;
    if (v < 3.00)
        ide.hSaiEnt = data(tcHor, "hSaiEnt");

    // Emptied first, so reading a second document into the same object does not append to the
    // first one's references. The other lists of the model are treated the same way.
    ide.NFref.Clear();
    // Reading one reference moves the reader, so each round enters ide again before asking for the
    // next NFref.
    for (int k = 1; grupo(1, "ide") && grupo(2, "NFref", k); ++k)
    {
        TNFrefCollectionItem &r = ide.NFref.New();
        lerValores(r);
        // Probing the element's text shows which kind of reference this is; the rows of the other
        // kinds are not read, and their members stay as New left them.
        if (!esp("refNF").empty())
            lerValores(r.RefNF);
        if (!esp("refNFP").empty())
            lerValores(r.RefNFP);
        // Only the receipt's model is one of its codes: the invoices' "mod" is read with their groups.
        if (!esp("refECF").empty())
            lerValores(r.RefECF);
    }
}

void TNFeR::lerPartes()
{
    // An address without country is in Brazil.
    auto endereco = [&](auto &e) {
        // Generic because the issuer's and the recipient's addresses are passed through it. Code
        // and name are completed separately: an address with a country name but no code keeps its
        // name and gets 1058.
        lerValores(e);
        if (e.cPais == 0)
            e.cPais = 1058;
        if (e.xPais.empty())
            e.xPais = "BRASIL";
    };
    if (grupo(1, "emit"))
    {
        TEmit &e = NFe.Emit;
        lerValores(e);
        if (grupo(2, "enderEmit"))
            endereco(e.EnderEmit);
    }
    if (grupo(1, "avulsa"))
        lerValores(NFe.Avulsa);
    // Without a recipient group there is no indicator to read, so it is set to non-contributor;
    // the other members of Dest are not touched.
    if (grupo(1, "dest"))
    {
        TDest &d = NFe.Dest;
        lerValores(d);
        if (grupo(2, "enderDest"))
            endereco(d.EnderDest);
    }
    else
        NFe.Dest.indIEDest = inNaoContribuinte;
    if (grupo(1, "retirada"))
        lerValores(NFe.Retirada);
    if (grupo(1, "entrega"))
        lerValores(NFe.Entrega);
    NFe.autXML.Clear();
    for (int k = 1; grupo(1, "autXML", k); ++k)
        lerValores(NFe.autXML.New());
}

void TNFeR::lerItens()
{
    // In this method the name inteiro is the saved document text and hides the member function
    // inteiro. The reader is given one item at a time, so that a tag search cannot run on into the
    // next item.
    const std::string inteiro = Leitor.Arquivo;
    // Canonical text has double quotes; the single quote serves a text that could not be brought
    // into that form.
    const char aspas = inteiro.find("versao=\"") != std::string::npos ? '"' : '\'';
    const size_t inicio = inteiro.find("<det nItem=");
    // Both marks are needed: if "<total" is missing or stands before the first item, the slice
    // stays empty and no item is read.
    const size_t total = inteiro.find("<total");
    std::string trecho;
    if (inicio != std::string::npos && total != std::string::npos && total > inicio)
        trecho = StringReplace(inteiro.substr(inicio, total - inicio), "\r\n", "");
    NFe.Det.Clear();
    while (true)
    {
        const size_t a = trecho.find("<det nItem=");
        const size_t f = a == std::string::npos ? std::string::npos : trecho.find("</det>", a);
        if (f == std::string::npos)
            break;
        // The 6 is the length of "</det>". The item is cut out of the slice, so the next round
        // finds the following one at the first match.
        const std::string atual = trecho.substr(a, f + 6 - a);
        trecho.erase(a, f + 6 - a);
        Leitor.Arquivo = "Item " + atual;
        const size_t q = atual.find(aspas);
        const size_t q2 = q == std::string::npos ? q : atual.find(aspas, q + 1);
        // In <det nItem="1"> the opening quote stands at index 11 and the closing one at 13, so
        // the number is the one character from index 12. A first quote beyond index 12 would
        // belong to something else than nItem and is refused.
        if (q == std::string::npos || q2 == std::string::npos || q > 12)
            throw std::invalid_argument("'" + atual.substr(0, 20) + "' não é um número inteiro válido");
        const std::string n = atual.substr(q + 1, q2 - q - 1);
        if (!StrIsNumber(n))
            throw std::invalid_argument("'" + n + "' não é um número inteiro válido");
        // The opening tag is searched with its attribute and the same kind of quote as the text
        // uses, and closed by the bare name. The item is added only after its number has passed,
        // so a refused number leaves no half-made item in Det.
        Leitor.rExtrai(1, "det nItem=" + std::string(1, aspas) + n + std::string(1, aspas), "det");
        TDetCollectionItem &item = NFe.Det.New();
        // The item keeps the number the document gives it.
        item.Prod.nItem = StrToIntDef(n, 0);
        lerItem(item);
    }
    // The totals, transport and closing groups lie outside the items, so the whole text must be
    // back before they are read.
    Leitor.Arquivo = inteiro;
}

void TNFeR::lerItem(TDetCollectionItem &item)
{
    // Read while the reader is still on the item, as it lies beside prod and not inside it.
    item.infAdProd = str("infAdProd");
    TProd &p = item.Prod;
    grupo(2, "prod");
    lerValores(p);

    p.NVE.Clear();
    // NVE is itself the repeated element, so its text is cut from the group: 5 characters for
    // "<NVE>" and 6 for "</NVE>", 11 together. "<NVE>AB1234</NVE>" has 17 characters and yields
    // the 6 from index 5. Cutting by hand skips the usual field reading, so the escapes are undone
    // here.
    for (int k = 1; grupo(3, "NVE", k); ++k)
        p.NVE.New().NVE = Trim(ReverterFiltroTextoXML(Leitor.Grupo.substr(5, Leitor.Grupo.size() - 11)));
    p.DI.Clear();
    for (int k = 1; grupo(2, "prod") && grupo(3, "DI", k); ++k)
    {
        TDICollectionItem &di = p.DI.New();
        // The filter that accepts everything picks the overload without the version test, so these
        // rows are read in any layout.
        lerValores(di, [](const TValorDI &) { return true; });
        for (int j = 1; grupo(4, "adi", j); ++j)
            lerValores(di.adi.New());
    }
    p.detExport.Clear();
    for (int k = 1; grupo(2, "prod") && grupo(3, "detExport", k); ++k)
    {
        TdetExportCollectionItem &e = p.detExport.New();
        // The rows come in two parts: part 0 lies directly in detExport, part 1 inside exportInd,
        // and the second pass must wait until that group has been entered.
        lerValores(e, [](const TValorDetExport &c) { return c.parte == 0; });
        grupo(4, "exportInd");
        lerValores(e, [](const TValorDetExport &c) { return c.parte == 1; });
    }
    p.rastro.Clear();
    for (int k = 1; grupo(2, "prod") && grupo(3, "rastro", k); ++k)
        lerValores(p.rastro.New());
    if (grupo(2, "prod") && grupo(3, "veicProd"))
        lerValores(p.veicProd);
    p.med.Clear();
    for (int k = 1; grupo(2, "prod") && grupo(3, "med", k); ++k)
        lerValores(p.med.New(), [](const TValorMed &) { return true; });
    p.arma.Clear();
    for (int k = 1; grupo(2, "prod") && grupo(3, "arma", k); ++k)
        lerValores(p.arma.New());
    if (grupo(2, "prod") && grupo(3, "comb"))
    {
        TComb &c = p.comb;
        lerValores(c);
        // Taken while the reader is on comb, so the state is filled even when no ICMSCons group
        // follows; if one does, its rows are read afterwards and have the last word.
        c.ICMSCons.UFcons = str("UFcons");
        if (grupo(4, "CIDE"))
            lerValores(c.CIDE);
        if (grupo(4, "encerrante"))
            lerValores(c.encerrante);
        if (grupo(4, "ICMSComb"))
            lerValores(c.ICMS);
        if (grupo(4, "ICMSInter"))
            lerValores(c.ICMSInter);
        if (grupo(4, "ICMSCons"))
            lerValores(c.ICMSCons);
        c.origComb.Clear();
        for (int k = 1; grupo(2, "prod") && grupo(3, "comb") && grupo(4, "origComb", k); ++k)
            lerValores(c.origComb.New());
    }
    p.gCred.Clear();
    for (int k = 1; grupo(2, "prod") && grupo(3, "gCred", k); ++k)
        lerValores(p.gCred.New());
    if (grupo(2, "prod") && grupo(3, "infProdNFF"))
        lerValores(p.infProdNFF);
    if (grupo(2, "prod") && grupo(3, "infProdEmb"))
        lerValores(p.infProdEmb);
    if (grupo(2, "obsItem"))
    {
        if (grupo(3, "obsCont"))
            lerObservacao("obsCont", item.obsItem.obsCont);
        // Reading obsCont left the reader in a deeper group, so obsItem is entered again before
        // its sibling is looked for.
        if (grupo(2, "obsItem") && grupo(3, "obsFisco"))
            lerObservacao("obsFisco", item.obsItem.obsFisco);
    }
    lerImposto(item);
}

void TNFeR::lerImposto(TDetCollectionItem &item)
{
    TImposto &imp = item.Imposto;
    grupo(2, "imposto");
    imp.vTotTrib = moeda("vTotTrib");
    // The fields are found by name whichever situation group (ICMS00, ICMS10 and so on) encloses
    // them. Every row is tried, and amounts the group does not hold become 0.
    if (grupo(3, "ICMS"))
    {
        TICMS &i = imp.ICMS;
        for (const TCodigoICMS &c : CodigosICMS())
            lerCodigoICMS(c, i);
        for (const TValorICMS &c : ValoresICMS())
            i.*c.membro = moeda(c.tag);
        // Some situations share their number with an ordinary group, and only the enclosing
        // group's name tells them apart. CST 10 inside ICMSPart becomes cstPart10, CST 41 inside
        // ICMSST becomes cstRep41. This has to follow the code rows, since it rewrites the CST
        // they have just read.
        if (grupo(4, "ICMSPart"))
        {
            if (i.CST == cst10)
                i.CST = cstPart10;
            else if (i.CST == cst90)
                i.CST = cstPart90;
        }
        else if (grupo(4, "ICMSST"))
        {
            if (i.CST == cst41)
                i.CST = cstRep41;
            else if (i.CST == cst60)
                i.CST = cstRep60;
        }
    }
    else
    {
        // No group names a situation: the writer leaves the group out of an item whose code no group takes, and
        // the plain taxed CST would make one up.
        imp.ICMS.CST = cstVazio;
        imp.ICMS.CSOSN = csosnVazio;
    }
    if (grupo(2, "imposto") && grupo(3, "ICMSUFDest"))
    {
        lerValores(imp.ICMSUFDest);
    }
    if (grupo(2, "imposto") && grupo(3, "IPI"))
    {
        TIPI &ipi = imp.IPI;
        // Rows with situacoes == 0 belong to IPI as a whole and are read now; the others wait
        // until IPITrib has been entered.
        lerValores(ipi, [](const TValorIPI &c) { return c.situacoes == 0; });
        // Starting value by direction, 53 for an entry and 03 otherwise. It stays if neither
        // situation group is present, and also if the code read is neither known nor a short
        // number.
        ipi.CST = NFe.Ide.tpNF == tnEntrada ? ipi53 : ipi03;
        if (grupo(3, "IPITrib"))
        {
            ipi.CST = codigoTributario(StrToCSTIPI, "CST", ipi.CST);
            lerValores(ipi, [](const TValorIPI &c) { return c.situacoes != 0; });
        }
        if (grupo(3, "IPINT"))
            ipi.CST = codigoTributario(StrToCSTIPI, "CST", ipi.CST);
    }
    if (grupo(2, "imposto") && grupo(3, "II"))
    {
        lerValores(imp.II);
    }
    // PIS and COFINS by their rows, whichever situation group holds them; the situation code by hand.
    if (grupo(2, "imposto") && grupo(3, "PIS"))
    {
        TPIS &p = imp.PIS;
        // The present CST is passed as fallback, so a text that cannot be kept as a number leaves
        // it unchanged and adds an alert.
        p.CST = codigoTributario(StrToCSTPIS, "CST", p.CST);
        lerValores(p);
    }
    if (grupo(2, "imposto") && grupo(3, "PISST"))
    {
        lerValores(imp.PISST);
    }
    if (grupo(2, "imposto") && grupo(3, "COFINS"))
    {
        TCOFINS &c = imp.COFINS;
        c.CST = codigoTributario(StrToCSTCOFINS, "CST", c.CST);
        lerValores(c);
    }
    if (grupo(2, "imposto") && grupo(3, "COFINSST"))
    {
        lerValores(imp.COFINSST);
    }
    if (grupo(2, "imposto") && grupo(3, "ISSQN"))
    {
        lerValores(imp.ISSQN);
    }
    // A sibling of imposto at the same level, which is why it is searched from the item and not
    // from the tax group; its own IPI group holds only the returned amount.
    if (grupo(2, "impostoDevol"))
    {
        item.pDevol = moeda("pDevol");
        if (grupo(3, "IPI"))
            item.vIPIDevol = moeda("vIPIDevol");
    }
}

void TNFeR::lerTotais()
{
    if (!grupo(1, "total"))
        return;
    if (grupo(2, "ICMSTot"))
    {
        lerValores(NFe.Total.ICMSTot);
    }
    // Each subgroup search follows a new entry into total, since the previous one moved the
    // reader; the subgroups are independent and may be absent one by one.
    if (grupo(1, "total") && grupo(2, "ISSQNtot"))
    {
        // The elements of 3.10 are taken from a 3.00 document too; an older one keeps them as they were.
        const bool de300 = NFe.infNFe.GetVersao() >= 3.00;
        // Rows with desde == 0 exist in every layout. The filter replaces the usual version test,
        // so a 3.00 document is also searched for rows with a later starting version.
        lerValores(NFe.Total.ISSQNtot, [&](const TValorISSQNtot &c) { return de300 || c.desde == 0; });
    }
    if (grupo(1, "total") && grupo(2, "retTrib"))
    {
        lerValores(NFe.Total.retTrib);
    }
}

void TNFeR::lerTransp()
{
    if (!grupo(1, "transp"))
        return;
    TTransp &t = NFe.Transp;
    lerValores(t);
    if (grupo(2, "transporta"))
        lerValores(t.Transporta);
    if (grupo(2, "retTransp"))
    {
        lerValores(t.retTransp);
    }
    if (grupo(2, "veicTransp"))
        lerValores(t.veicTransp);
    t.Reboque.Clear();
    for (int k = 1; grupo(2, "reboque", k); ++k)
        lerValores(t.Reboque.New());
    t.Vol.Clear();
    // The seals are read a level below the volume, so transp is entered again for the next one; j
    // starts at 1 for each volume, which keeps the seals with their own volume.
    for (int k = 1; grupo(1, "transp") && grupo(2, "vol", k); ++k)
    {
        TVolCollectionItem &v = t.Vol.New();
        lerValores(v);
        for (int j = 1; grupo(3, "lacres", j); ++j)
            lerValores(v.Lacres.New());
    }
}

void TNFeR::lerCobrPag()
{
    // The invoice and its instalments are looked for only when cobr exists. Without it Fat and Dup
    // keep their former contents, the list is not cleared either.
    if (grupo(1, "cobr"))
    {
        if (grupo(1, "fat"))
        {
            lerValores(NFe.Cobr.Fat);
        }
        NFe.Cobr.Dup.Clear();
        for (int k = 1; grupo(1, "dup", k); ++k)
        {
            lerValores(NFe.Cobr.Dup.New());
        }
    }
    const double v = NFe.infNFe.GetVersao();
    // Leaving here also skips lerIntermediador, so the intermediary and the NFF request are read
    // only from 3.00 on.
    if (v < 3.00)
        return;
    NFe.pag.Clear();
    // Before 4.00 pag itself is repeated, one per payment. From 4.00 a single pag encloses the
    // change and the repeated detPag, so only the name of the counted element differs and the loop
    // below serves both.
    std::string elemento = "pag";
    if (v >= 4.00)
    {
        if (grupo(1, "pag"))
            NFe.pag.vTroco = moeda("vTroco");
        elemento = "detPag";
    }
    for (int k = 1; grupo(1, elemento, k); ++k)
    {
        TpagCollectionItem &p = NFe.pag.New();
        // The fields of the payment come first, while the reader is on it; those of the card
        // follow only if that group is present and has been entered.
        lerValores(p, {}, "card");
        if (grupo(2, "card"))
            lerValores(p, "card", "/card");
    }
    lerIntermediador();
}

void TNFeR::lerIntermediador()
{
    if (grupo(1, "infIntermed"))
        lerValores(NFe.infIntermed);
    if (grupo(1, "infSolicNFF"))
        NFe.infSolicNFF.xSolic = str("xSolic");
}

// One observation group (obsCont, obsFisco) of the current level: its xCampo attribute and its text.
void TNFeR::lerObservacao(std::string_view tag, TObservacao &o)
{
    // The attribute comes back with its character escapes, which are undone here.
    o.xCampo = ReverterFiltroTextoXML(Leitor.rAtributo("xCampo", tag).texto());
    o.xTexto = str("xTexto");
}

void TNFeR::lerFechamento()
{
    if (grupo(1, "infAdic"))
    {
        TInfAdic &a = NFe.InfAdic;
        lerValores(a);
        // Generic over the two observation lists; infAdic is entered again for every entry, as the
        // entry before it moved the reader.
        auto observacoes = [&](const char *tag, auto &lista) {
            lista.Clear();
            for (int k = 1; grupo(1, "infAdic") && grupo(2, tag, k); ++k)
                lerObservacao(tag, lista.New());
        };
        observacoes("obsCont", a.obsCont);
        observacoes("obsFisco", a.obsFisco);
        a.procRef.Clear();
        for (int k = 1; grupo(1, "infAdic") && grupo(2, "procRef", k); ++k)
            lerValores(a.procRef.New());
    }
    if (grupo(1, "exporta"))
        lerValores(NFe.exporta);
    if (grupo(1, "compra"))
        lerValores(NFe.compra);
    if (grupo(1, "cana"))
    {
        TCana &c = NFe.cana;
        lerValores(c);
        c.fordia.Clear();
        for (int k = 1; grupo(1, "cana") && grupo(2, "forDia", k); ++k)
        {
            TForDiaCollectionItem &f = c.fordia.New();
            const std::string dia = Trim(Leitor.rAtributo("dia", "forDia").texto());
            // The day is an attribute and must be a number: an absent or broken one stops the
            // reading, unlike the quantity, which is 0 when absent.
            if (!StrIsNumber(dia))
                throw std::invalid_argument("'" + dia + "' não é um número inteiro válido");
            f.dia = StrToIntDef(dia, 0);
            f.qtde = decimal("qtde");
        }
        c.deduc.Clear();
        for (int k = 1; grupo(1, "cana") && grupo(2, "deduc", k); ++k)
            lerValores(c.deduc.New());
    }
    if (grupo(1, "infRespTec"))
    {
        TinfRespTec &r = NFe.infRespTec;
        r.CNPJ = str("CNPJ");
        r.xContato = str("xContato");
        r.email = str("email");
        r.fone = str("fone");
        r.idCSRT = inteiro("idCSRT");
        r.hashCSRT = str("hashCSRT");
    }
    // The signature lies outside the groups read so far, so the search goes back to the whole
    // text; otherwise it would stay inside the last group found.
    Leitor.Grupo = Leitor.Arquivo;
    NFe.signature.URI = Leitor.rAtributo("Reference URI=").texto();
    NFe.signature.DigestValue = str("DigestValue");
    NFe.signature.SignatureValue = str("SignatureValue");
    NFe.signature.X509Certificate = str("X509Certificate");
    if (grupo(1, "infNFeSupl"))
    {
        // CDATA sections were already turned into character data, so the text reads back plain.
        NFe.infNFeSupl.qrCode = str("qrCode");
        NFe.infNFeSupl.urlChave = str("urlChave");
    }
    // Present only when the text carries the authorisation protocol with the invoice. Without it
    // procNFe is left untouched, so an object used again keeps the protocol it had.
    if (grupo(1, "protNFe"))
    {
        TProcNFe &p = NFe.procNFe;
        p.tpAmb = codigo(StrToTpAmb, "tpAmb", p.tpAmb);
        p.verAplic = str("verAplic");
        p.chNFe = str("chNFe");
        p.dhRecbto = dataUTC("dhRecbto", p.dhRecbtoUTC);
        p.nProt = str("nProt");
        p.digVal = str("digVal");
        p.cStat = inteiro("cStat");
        p.xMotivo = str("xMotivo");
        p.cMsg = inteiro("cMsg");
        p.xMsg = str("xMsg");
    }
}
