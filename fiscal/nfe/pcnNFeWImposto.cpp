// pcnNFeWImposto.cpp - the NF-e XML writer: the taxes of one item (imposto, impostoDevol).
//
// The ICMS group is driven by its rows (pcnNFeICMS.h: kind, size, description, value or text of each field) and by
// the tax situation groups of the integration manual, each written as the runs of fields it holds. PIS and COFINS, and
// their substitution groups, share one writer each, fed by a description of the contribution.
#include "fiscal/nfe/pcnNFeW.h"

#include <algorithm>
#include <array>
#include <functional>
#include <string_view>

#include "base/ZOVaUtil.h"
#include "fiscal/common/pcnAuxiliar.h"
#include "fiscal/nfe/pcnNFeCampos.h"
#include "fiscal/nfe/pcnNFeICMS.h"

namespace
{
// Strictly above zero: a zero or negative amount counts as not filled in. The optional blocks
// below use it as their presence test, so an amount of 0.00 does not by itself open a group.
bool positivo(Currency v)
{
    return v > Currency(0);
}

// ----- ICMS field catalogue ---------------------------------------------------------------------------------------

enum TTipoICMS
{
    tiStr,
    tiDe2,
    // Carries no size of its own into the XML: campo takes the format and maximum of a percentage
    // from the writer's pctTipo and pctMax, unless the group asks for the short form.
    tiPct,
    tiDe4
};

// A field of the group: its codes and texts are the rows of CodigosICMS, its amounts and percentages those of
// ValoresICMS (pcnNFeICMS.h).
struct TCampoICMS
{
    std::string_view nome;
    TTipoICMS tipo;
    int16_t min, max;
    std::string_view descricao;
    // Exactly one of valor and texto is set: a code row leaves this pointer null and fills texto,
    // an amount row does the reverse. Test tipo before using either, as campo does.
    Currency TICMS::*valor;
    std::string (*texto)(const TICMS &);
};

// What a group changes in a catalogue field.
struct TOpcoesCampo
{
    bool de2Curto;              // tcDe2 with 1-5 whatever the version
    int16_t maxStr;             // a text size other than the catalogue's (0: the catalogue's)
    std::string_view descricao; // a description other than the catalogue's (empty: the catalogue's)
};

// Looks the name up among the code rows first and then among the amount rows, so a name present in
// both would be taken as a code. The tag and description of the result are views, not copies, and
// rely on the rows staying alive.
TCampoICMS campoICMS(std::string_view nome)
{
    if (const TCodigoICMS *c = CodigoICMS(nome))
        return {c->tag, tiStr, c->minimo, c->maximo, c->descricao, nullptr, c->texto};
    if (const TValorICMS *v = ValorICMS(nome))
    {
        // Percentages and four-decimal values keep their own kind; every other kind of amount row
        // falls back to tiDe2.
        const TTipoICMS tipo = v->tipo == tvPercentual ? tiPct : v->tipo == tvQuatro ? tiDe4 : tiDe2;
        return {v->tag, tipo, 1, 15, v->descricao, v->membro, nullptr};
    }
    // Reached when a group asks for a name that neither table holds, for instance after a row is
    // renamed. The exception stops the writing instead of leaving a field out of the XML.
    throw std::logic_error("campo ICMS desconhecido");
}
} // namespace

// ===== ICMS =======================================================================================================

class TNFeW::TGeradorICMS
{
public:
    // Writes the ICMS group of one item: GerarDetImpostoICMS picks the family, then calls normal()
    // or simples(), which put the group together from the bloco methods. The item is held by
    // reference and the index is not checked, so it must be valid and the object must not outlive
    // the writer or a change of the Det list. The layout version is read once, here.
    TGeradorICMS(TNFeW &w, size_t item) : fW(w), fI(w.NFe.Det[item].Imposto.ICMS), fItem(item), fV(w.versao()) {}

    // Single exit of every ICMS field to the generator. The caller gives the identifier, since the
    // same field has different ones in different groups, and occ: 1 for a required field, 0 for an
    // optional one. The catalogue gives the tag, size and source of the value.
    void campo(std::string_view ID, std::string_view nome, int occ, TOpcoesCampo o = {false, 0, {}})
    {
        const TCampoICMS c = campoICMS(nome);
        const std::string_view desc = o.descricao.empty() ? c.descricao : o.descricao;
        TGerador &g = fW.Gerador;
        // The order of these tests matters. Text goes first because its valor pointer is null, and
        // tiDe4 comes before de2Curto, so the short form has no effect on a four-decimal field. A
        // percentage with de2Curto, such as pRedBC in the sharing group, goes out as tcDe2 with
        // size 1 to 5; without it, it takes pctTipo and pctMax.
        if (c.tipo == tiStr)
            g.wCampo(tcStr, ID, c.nome, c.min, o.maxStr ? o.maxStr : c.max, int16_t(occ), c.texto(fI), desc);
        else if (c.tipo == tiDe4)
            g.wCampo(tcDe4, ID, c.nome, 1, c.max, int16_t(occ), fI.*c.valor, desc);
        else if (c.tipo == tiDe2 || o.de2Curto)
            g.wCampo(tcDe2, ID, c.nome, 1, o.de2Curto ? 5 : c.max, int16_t(occ), fI.*c.valor, desc);
        else
            g.wCampo(fW.pctTipo(), ID, c.nome, 1, fW.pctMax(), int16_t(occ), fI.*c.valor, desc);
    }

    // Substitution; pMVAST short in ICMS90.
    void blocoST(bool pMVASTCurto = false)
    {
        // No presence test here: a caller that treats substitution as optional, as ICMS90 and
        // ICMSSN900 do, must check vBCST and vICMSST first. The order of the calls is the order of
        // the elements in the XML.
        campo("N18", "modBCST", 1);
        campo("N19", "pMVAST", 0, {pMVASTCurto, 0, {}});
        campo("N20", "pRedBCST", 0);
        campo("N21", "vBCST", 1);
        campo("N22", "pICMSST", 1);
        campo("N23", "vICMSST", 1);
    }
    // One positive value among the three is enough to write the whole block. With pFCP = 2 and the
    // other two at zero, all three fields are still sent to the generator. The version test is
    // left to the callers, which ask for 4.00; idsST changes the identifiers only, not the tags.
    void blocoFCP(int occ, bool idsST = false)
    {
        if (!(positivo(fI.vBCFCP) || positivo(fI.pFCP) || positivo(fI.vFCP)))
            return;
        campo(idsST ? "N23a" : "N17a", "vBCFCP", occ);
        campo(idsST ? "N23b" : "N17b", "pFCP", occ);
        campo(idsST ? "N23d" : "N17c", "vFCP", occ);
    }
    // Same all-or-nothing rule as blocoFCP, for the FCP of the substitution. The callers check the
    // version and choose occ: 0 in ICMS90, ICMSPart and ICMSSN201, 1 in the other groups that use
    // it.
    void blocoFCPST(int occ)
    {
        if (!(positivo(fI.vBCFCPST) || positivo(fI.pFCPST) || positivo(fI.vFCPST)))
            return;
        campo("N23a", "vBCFCPST", occ);
        campo("N23b", "pFCPST", occ);
        campo("N23d", "vFCPST", occ);
    }
    // The amount alone decides: a motDesICMS given with vICMSDeson at zero is not written. The
    // callers check the version from which their group accepts the block; just indDeduzDeson is
    // tested here.
    void blocoDeson()
    {
        if (!positivo(fI.vICMSDeson))
            return;
        campo("N27a", "vICMSDeson", 1);
        campo("N28", "motDesICMS", 1);
        if (fV >= 4.00)
            campo("N28b", "indDeduzDeson", 0);
    }
    // The relieved substitution ICMS (NT 2023.004).
    void blocoDesonST()
    {
        // Unlike the other blocks, this one tests the version itself, so its callers have no
        // version guard.
        if (fV < 4.00 || !positivo(fI.vICMSSTDeson))
            return;
        campo("N33a", "vICMSSTDeson", 1);
        campo("N33b", "motDesICMSST", 1);
    }
    // Also true when the options force vICMSSubstituto, even if all four amounts are zero. Without
    // that last test the forced tag would vanish together with the block that holds it.
    bool condicaoRet() const
    {
        return positivo(fI.vBCSTRet) || positivo(fI.pST) || positivo(fI.vICMSSubstituto) || positivo(fI.vICMSSTRet) ||
               OcorrenciasVICMSSubstituto() == 1;
    }
    // idPST exists because pST has a different identifier under CST 60 (N26a) and CSOSN 500
    // (N26.1). The group below 4.00 has the retained base and tax alone.
    void blocoRet(std::string_view idPST)
    {
        campo("N26", "vBCSTRet", 1);
        if (fV >= 4.00)
        {
            campo(idPST, "pST", 1);
            campo("N26b", "vICMSSubstituto", OcorrenciasVICMSSubstituto());
        }
        campo("N27", "vICMSSTRet", 1);
    }
    // ids holds the identifiers of base, percentage and amount, in that order. With descricoesST
    // false the descriptions passed are empty, which campo reads as a request for the catalogue's
    // own text.
    void blocoFCPSTRet(int occ, std::array<std::string_view, 3> ids, bool descricoesST = false)
    {
        if (!(positivo(fI.vBCFCPSTRet) || positivo(fI.pFCPSTRet) || positivo(fI.vFCPSTRet)))
            return;
        campo(ids[0], "vBCFCPSTRet", occ, {false, 0, descricoesST ? "Valor da Base de Cálculo do FCP" : ""});
        campo(ids[1], "pFCPSTRet", occ,
              {false, 0, descricoesST ? "Percentual do ICMS relativo ao Fundo de Combate à Pobreza (FCP)" : ""});
        campo(ids[2], "vFCPSTRet", occ,
              {false, 0, descricoesST ? "Valor do ICMS relativo ao Fundo de Combate à Pobreza (FCP)" : ""});
    }
    // The effective-tax fields go together: one positive value makes all four required. The
    // callers call it from version 4.00, except the ICMSST case, which calls it with no test.
    void blocoEfet()
    {
        if (!(positivo(fI.pRedBCEfet) || positivo(fI.vBCEfet) || positivo(fI.pICMSEfet) || positivo(fI.vICMSEfet)))
            return;
        campo("N34", "pRedBCEfet", 1);
        campo("N35", "vBCEfet", 1);
        campo("N36", "pICMSEfet", 1);
        campo("N37", "vICMSEfet", 1);
    }
    void blocoMono()
    {
        campo("N37a", "qBCMono", 0);
        campo("N38", "adRemICMS", 1);
        campo("N39", "vICMSMono", 1);
    }
    // The sharing fields belong to the sharing group only: ICMS10 and ICMS90 have no place for them, so a plain
    // CST 10 or 90 that holds them is written without them and reported (choose the sharing situation).
    bool condicaoPart(TpcnCSTIcms membroPart) const
    {
        // Either field is enough to raise the alert. The method both answers and reports, so call
        // it once per item: a second call would repeat the alert, and skipping it for a plain CST
        // would lose the alert altogether.
        const bool preenchida = !fI.UFST.empty() || !fI.pBCOp.isZero();
        if (fI.CST != membroPart && preenchida)
            fW.Gerador.wAlerta("N10a", "ICMSPart", "Partilha do ICMS",
                               "Item " + std::to_string(fW.NFe.Det[fItem].Prod.nItem) +
                                   ": pBCOp/UFST só existem no grupo de partilha (CST " + CSTICMSToStr(fI.CST) +
                                   " de partilha)");
        return fI.CST == membroPart;
    }
    void blocoPart()
    {
        // The identifiers run backwards here, N25 before N24. The element order in the XML comes
        // from the order of the calls, so do not sort them by identifier.
        campo("N25", "pBCOp", 1);
        campo("N24", "UFST", 1);
    }
    // Whether vICMSSubstituto must be written (rejection 938 of the authorisers).
    int OcorrenciasVICMSSubstituto() const
    {
        // The result is used directly as the occ of the field: 1 makes it required, 0 leaves it
        // optional. With fgtSomenteProducao, for example, it is 1 in production and 0 in
        // homologation; an option outside the three cases gives 0.
        switch (fW.Opcoes.ForcarGerarTagRejeicao938)
        {
        case fgtSempre: return 1;
        case fgtSomenteProducao: return fW.NFe.Ide.tpAmb == taProducao ? 1 : 0;
        case fgtSomenteHomologacao: return fW.NFe.Ide.tpAmb == taHomologacao ? 1 : 0;
        default: return 0;
        }
    }

    // Gives the ending of the group's tag, not the CST itself: 40, 41 and 50 all give "40" and
    // share ICMS40, while the CST element inside still holds the real code. An empty result means
    // that the version has no group for this CST, as with 02 below 4.00, and GerarDetImpostoICMS
    // relies on that to choose the family.
    std::string BuscaTag(TpcnCSTIcms cst) const
    {
        switch (cst)
        {
        case cst00: return "00";
        case cst10: return "10";
        case cst20: return "20";
        case cst30: return "30";
        case cst40:
        case cst41:
        case cst50: return "40";
        case cst51: return "51";
        case cst60: return "60";
        case cst70: return "70";
        case cst80: return "80";
        case cst81: return "81";
        case cst90: return "90";
        case cstPart10:
        case cstPart90: return "Part";
        case cstRep41: return "ST";
        case cstRep60: return fV >= 4.00 ? "ST" : "60";
        case cst02: return fV >= 4.00 ? "02" : "";
        case cst15: return fV >= 4.00 ? "15" : "";
        case cst53: return fV >= 4.00 ? "53" : "";
        case cst61: return fV >= 4.00 ? "61" : "";
        default: return "";
        }
    }

    void normal()
    {
        // Kept for the whole method so that the closing tag matches the opening one.
        // GerarDetImpostoICMS comes here after checking that the CST has a group, so the suffix is
        // not empty. The origin and the CST precede the fields of every group.
        const std::string sufixo = BuscaTag(fI.CST);
        fW.Gerador.wGrupo("ICMS" + sufixo, "N" + CSTICMSToStrTagPos(fI.CST));
        campo("N11", "orig", 1);
        campo("N12", "CST", 1);
        const bool v400 = fV >= 4.00, v310 = fV >= 3.10;
        switch (fI.CST)
        {
        case cst00:
            campo("N13", "modBC", 1);
            campo("N15", "vBC", 1);
            campo("N16", "pICMS", 1);
            campo("N17", "vICMS", 1);
            // blocoFCP is not used because this group has no vBCFCP. Consequently a positive
            // vBCFCP alone writes nothing here.
            if (v400 && (positivo(fI.pFCP) || positivo(fI.vFCP)))
            {
                campo("N17b", "pFCP", 1);
                campo("N17c", "vFCP", 1);
            }
            break;
        case cst10:
        case cstPart10:
        {
            // Evaluated for the plain CST 10 too, since that is the case in which sharing data
            // must be reported. The result then governs pRedBC and the sharing block at the end.
            const bool part = condicaoPart(cstPart10);
            campo("N13", "modBC", 1);
            campo("N15", "vBC", 1);
            if (part)
                campo("N14", "pRedBC", 0, {true, 0, {}});
            campo("N16", "pICMS", 1);
            campo("N17", "vICMS", 1);
            // The layout has no FCP of the operation itself in the sharing group.
            if (v400 && fI.CST == cst10)
                blocoFCP(1);
            blocoST();
            if (v400)
                blocoFCPST(1);
            if (fI.CST == cst10)
                blocoDesonST();
            if (part)
                blocoPart();
            break;
        }
        case cst20:
            campo("N13", "modBC", 1);
            campo("N14", "pRedBC", 1);
            campo("N15", "vBC", 1);
            campo("N16", "pICMS", 1);
            campo("N17", "vICMS", 1);
            if (v400)
                blocoFCP(1);
            if (v310)
                blocoDeson();
            break;
        case cst30:
            blocoST();
            if (v400)
                blocoFCPST(1);
            if (v310)
                blocoDeson();
            break;
        case cst40:
        case cst41:
        case cst50:
            // Before 3.10 the relief is expressed through vICMS, with the reason written when that
            // amount is positive. From 3.10 on it has its own field, vICMSDeson, and vICMS is not
            // written in this group.
            if (!v310)
            {
                campo("N17", "vICMS", 0);
                if (positivo(fI.vICMS))
                    campo("N28", "motDesICMS", 0, {false, 1, {}});
            }
            else if (positivo(fI.vICMSDeson))
            {
                // Written field by field and not through blocoDeson because the identifiers differ
                // in this group: N13a and N13b in place of N27a and N28.
                campo("N13a", "vICMSDeson", 1);
                campo("N13b", "motDesICMS", 1);
                if (v400)
                    campo("N28b", "indDeduzDeson", 0);
            }
            break;
        case cst51:
            // In this group modBC may be missing, so dbiNenhum leaves the element out. The
            // remaining amounts of the deferral are written as the model holds them: nothing here
            // checks that vICMSOp less vICMSDif gives vICMS.
            if (fI.modBC != dbiNenhum)
                campo("N13", "modBC", 1);
            campo("N14", "pRedBC", 1);
            if (v400)
                campo("N14a", "cBenefRBC", 0);
            campo("N15", "vBC", 1);
            campo("N16", "pICMS", 1);
            campo("N16a", "vICMSOp", 1);
            campo("N16b", "pDif", 1);
            campo("N16c", "vICMSDif", 1);
            campo("N17", "vICMS", 1);
            if (v400)
            {
                blocoFCP(1);
                // The deferred FCP is tested apart from blocoFCP, so either can appear without the
                // other. Once it opens, pFCPDif and vFCPDif are required, while vFCPEfet stays
                // optional.
                if (positivo(fI.pFCPDif) || positivo(fI.vFCPDif) || positivo(fI.vFCPEfet))
                {
                    campo("N17d", "pFCPDif", 1);
                    campo("N17e", "vFCPDif", 1);
                    campo("N17f", "vFCPEfet", 0);
                }
            }
            break;
        case cst60:
            // The break inside this branch leaves the whole switch, so the older layout gets these
            // two fields and none of the retention, FCP or effective-tax blocks. The closing tag
            // after the switch is still written.
            if (fV < 2.00)
            {
                campo("N21", "vBCST", 1);
                campo("N23", "vICMSST", 1);
                break;
            }
            if (condicaoRet())
                blocoRet("N26a");
            if (v400)
            {
                blocoFCPSTRet(1, {"N23a", "N27b", "N27d"});
                blocoEfet();
            }
            break;
        case cst70:
            campo("N13", "modBC", 1);
            campo("N14", "pRedBC", 1);
            campo("N15", "vBC", 1);
            campo("N16", "pICMS", 1);
            campo("N17", "vICMS", 1);
            // The true asks for the N23 series of identifiers for the FCP of the operation itself,
            // which this group uses where the others use N17.
            if (v400)
                blocoFCP(1, true);
            blocoST();
            if (v400)
                blocoFCPST(1);
            if (fV >= 3.00)
                blocoDeson();
            blocoDesonST();
            break;
        case cst90:
        case cstPart90:
        {
            // The own-operation fields are optional as a set in this group, and the base or the
            // tax opens them. With vBC and vICMS at zero, a pICMS of 18 alone does not bring them
            // in. pRedBC comes after vBC here, while ICMS20 and ICMS70 put it before.
            if (positivo(fI.vBC) || positivo(fI.vICMS))
            {
                campo("N13", "modBC", 1);
                campo("N15", "vBC", 1);
                campo("N14", "pRedBC", 0);
                campo("N16", "pICMS", 1);
                campo("N17", "vICMS", 1);
            }
            if (v400 && fI.CST == cst90)
                blocoFCP(0);
            if (positivo(fI.vBCST) || positivo(fI.vICMSST))
                blocoST(true);
            if (v400)
                blocoFCPST(0);
            if (fI.CST == cst90 && v310)
                blocoDeson();
            if (fI.CST == cst90)
                blocoDesonST();
            // Called outside any test of the CST, because a plain CST 90 holding sharing data must
            // still reach the alert inside condicaoPart.
            if (condicaoPart(cstPart90))
                blocoPart();
            break;
        }
        // Single-phase ICMS on fuels (NT 2023.001): the quantities are optional, the rates and amounts of
        // ICMS02, ICMS15 and ICMS61 required, and every field of the deferral group ICMS53 optional.
        case cst02: blocoMono(); break;
        case cst15:
            blocoMono();
            campo("N39a", "qBCMonoReten", 0);
            campo("N39b", "adRemICMSReten", 1);
            campo("N39c", "vICMSMonoReten", 1);
            // The reduction and its reason travel together: a percentage or a reason alone makes
            // both fields required.
            if (positivo(fI.pRedAdRem) || fI.motRedAdRem != mraNenhum)
            {
                campo("N39d", "pRedAdRem", 1);
                campo("N39e", "motRedAdRem", 1);
            }
            break;
        case cst53:
            // Not built with blocoMono, since that one makes the rate and the amount required and
            // places vICMSMono directly after them. Here the operation and deferral fields come in
            // between.
            campo("N37a", "qBCMono", 0);
            campo("N38", "adRemICMS", 0);
            campo("N39f", "vICMSMonoOp", 0);
            campo("N39g", "pDif", 0);
            campo("N39h", "vICMSMonoDif", 0);
            campo("N39", "vICMSMono", 0);
            campo("N39i", "qBCMonoDif", 0);
            campo("N39j", "adRemICMSDif", 0);
            break;
        case cst61:
            campo("N39k", "qBCMonoRet", 0);
            campo("N39l", "adRemICMSRet", 1);
            campo("N39m", "vICMSMonoRet", 1);
            break;
        case cstRep41:
        case cstRep60:
            campo("N26", "vBCSTRet", 1, {false, 0, "BC do ICMS ST retido"});
            if (v400)
            {
                // Both occurrences follow the option for rejection 938, so pST is optional here
                // unless the tag is forced. In blocoRet pST is required whatever the option.
                campo("N26a", "pST", OcorrenciasVICMSSubstituto());
                campo("N26b", "vICMSSubstituto", OcorrenciasVICMSSubstituto());
            }
            campo("N27", "vICMSSTRet", 1);
            blocoFCPSTRet(0, {"N27a", "N27b", "N27c"}, true);
            campo("N31", "vBCSTDest", 1);
            campo("N32", "vICMSSTDest", 1);
            blocoEfet();
            break;
        default: break;
        }
        fW.Gerador.wGrupo("/ICMS" + sufixo);
    }

    void simples()
    {
        // The counterpart of normal() for the CSOSN family. The suffix comes from the CSOSN's own
        // table and may cover several codes, so the case is chosen by the CSOSN and not by the
        // suffix. GerarDetImpostoICMS has already ruled out an empty CSOSN.
        const std::string sufixo = CSOSNToStrTagPos(fI.CSOSN);
        fW.Gerador.wGrupo("ICMSSN" + sufixo, "N" + CSOSNToStrID(fI.CSOSN));
        campo("N11", "orig", 1);
        campo("N12a", "CSOSN", 1);
        const bool v400 = fV >= 4.00;
        switch (fI.CSOSN)
        {
        case csosn101:
            campo("N29", "pCredSN", 1);
            campo("N30", "vCredICMSSN", 1);
            break;
        case csosn201:
            blocoST();
            if (v400)
                blocoFCPST(0);
            campo("N29", "pCredSN", 1);
            campo("N30", "vCredICMSSN", 1);
            break;
        case csosn202:
        case csosn203:
            blocoST();
            if (v400)
                blocoFCPST(1);
            break;
        case csosn500:
            if (condicaoRet())
                blocoRet("N26.1");
            if (v400)
            {
                blocoFCPSTRet(1, {"N27a", "N27b", "N27d"});
                blocoEfet();
            }
            break;
        case csosn900:
            // Same opening rule as in ICMS90: the base or the tax brings the five fields. The
            // substitution block below has its own test, so an item may carry either, both or
            // none.
            if (positivo(fI.vBC) || positivo(fI.vICMS))
            {
                campo("N13", "modBC", 1);
                campo("N15", "vBC", 1);
                campo("N14", "pRedBC", 0);
                campo("N16", "pICMS", 1);
                campo("N17", "vICMS", 1);
            }
            if (positivo(fI.vBCST) || positivo(fI.vICMSST))
                blocoST();
            if (v400)
                blocoFCPST(1);
            // The credit is optional here and the rate decides: a vCredICMSSN with pCredSN at zero
            // is not written. CSOSN 101 and 201 write both fields with no such test.
            if (positivo(fI.pCredSN))
            {
                campo("N29", "pCredSN", 1);
                campo("N30", "vCredICMSSN", 1);
            }
            break;
        // For any CSOSN without a case above, the group consists of the origin and the CSOSN
        // alone.
        default: break;
        }
        fW.Gerador.wGrupo("/ICMSSN" + sufixo);
    }

private:
    TNFeW &fW;
    const TICMS &fI;
    size_t fItem;
    double fV;
};

// The issuer's regime chooses the family of groups. An item whose code names a group of the other family only (a
// Simples Nacional CSOSN and no CST under the normal regime, as when a purchase from a small company is returned,
// or a CST and no CSOSN under the Simples Nacional) gets the group its code names, which the layout allows under
// every regime; the authority decides the rest. An item that names no group at all gets no ICMS element and an
// alert naming it: an empty group would only be refused later by the schema.
void TNFeW::GerarDetImpostoICMS(size_t i)
{
    TGeradorICMS g(*this, i);
    const TICMS &icms = NFe.Det[i].Imposto.ICMS;
    // A code for which CodigoLido holds counts as naming no group, even when BuscaTag gives a
    // suffix. The same rule applies to the CSOSN on the next line.
    const bool cstTemGrupo = !g.BuscaTag(icms.CST).empty() && !CodigoLido(icms.CST);
    const bool csosnTemGrupo = icms.CSOSN != csosnVazio && !CodigoLido(icms.CSOSN);
    bool simples = NFe.Emit.CRT == crtSimplesNacional;
    // The family is changed when the regime's own code names no group and the other one does. A
    // Simples Nacional issuer with CST 00 and no CSOSN gets ICMS00; if both codes name a group,
    // the regime decides.
    if (simples && !csosnTemGrupo && cstTemGrupo)
        simples = false;
    else if (!simples && !cstTemGrupo && csosnTemGrupo)
        simples = true;
    // Must run before the ICMS element is opened, so that the early return leaves no open or empty
    // tag behind.
    if (!(simples ? csosnTemGrupo : cstTemGrupo))
    {
        Gerador.wAlerta("N01", "ICMS", "ICMS",
                        "Item " + std::to_string(NFe.Det[i].Prod.nItem) + ": nenhum grupo de ICMS para CST \"" +
                            CodigoTexto(icms.CST, CSTICMSToStr, 2) + "\" e CSOSN \"" +
                            CodigoTexto(icms.CSOSN, CSOSNIcmsToStr, 3) + "\"");
        return;
    }
    Gerador.wGrupo("ICMS", "N01");
    if (simples)
        g.simples();
    else
        g.normal();
    Gerador.wGrupo("/ICMS");
}

// ===== the tax frame ==============================================================================================

void TNFeW::GerarDetImposto(size_t i)
{
    const TImposto &imp = NFe.Det[i].Imposto;
    Gerador.wGrupo("imposto", "M01");
    Gerador.wCampo(tcDe2, "M02", "vTotTrib", 1, 15, 0, imp.vTotTrib, "Valor Aproximado Total de Tributos");
    // A service item gets ISSQN and neither ICMS nor II. The situation code marks it in every
    // version; above 3.00 a filled cListServ is enough. Exactly 3.00 is left out of this second
    // test, although it passes the IPI test below.
    const bool servico = imp.ISSQN.cSitTrib != ISSQNcSitTribVazio || (versao() > 3.00 && !imp.ISSQN.cListServ.empty());
    if (servico)
    {
        if (versao() >= 3.00)
            GerarDetImpostoIPI(i);
        GerarDetImpostoISSQN(i);
    }
    else
    {
        GerarDetImpostoICMS(i);
        GerarDetImpostoIPI(i);
        GerarDetImpostoII(i);
    }
    // PIS, COFINS and their substitution groups follow for goods and services alike. The order of
    // the calls fixes the order of the elements, and each method decides for itself whether it
    // writes anything.
    GerarDetImpostoPIS(i);
    GerarDetImpostoPISST(i);
    GerarDetImpostoCOFINS(i);
    GerarDetImpostoCOFINSST(i);
    // The interstate sharing group is opened by this percentage alone. GerarDetImpostoICMSUFDest
    // has no test of its own, so the other amounts of the group are not written while it is zero.
    if (positivo(imp.ICMSUFDest.pICMSInterPart))
        GerarDetImpostoICMSUFDest(i);
    Gerador.wGrupo("/imposto");
}

void TNFeW::GerarDetImpostoIPI(size_t i)
{
    // IPI belongs to model 55 here; for another model nothing is written, and the item's data is
    // left unchanged.
    if (NFe.Ide.modelo != 55)
        return;
    TIPI &ipi = NFe.Det[i].Imposto.IPI;
    const bool tributado = ipi.CST == ipi00 || ipi.CST == ipi49 || ipi.CST == ipi50 || ipi.CST == ipi99;
    if (!tributado && !Opcoes.GerarTagIPIparaNaoTributado())
        return;
    // CST 00 with no cEnq and every amount at zero is treated as an IPI that was never filled in.
    // This must be tested before the default cEnq is set below, which would make the condition
    // false.
    if (ipi.cEnq.empty() && ipi.CST == ipi00 && ipi.vBC.isZero() && ipi.qUnid.isZero() && ipi.vUnid.isZero() &&
        ipi.pIPI.isZero() && ipi.vIPI.isZero())
        return;
    // The default is stored in the item itself, which is why ipi is not a const reference: after
    // the writing the model holds "999". It has to be set before the first GerarValoresGrupo,
    // which reads the same object.
    if (ipi.cEnq.empty())
        ipi.cEnq = "999";
    Gerador.wGrupo("IPI", "O01");
    GerarValoresGrupo(Gerador, ipi, versao(), pctTipo(), pctMax());
    if (!tributado)
    {
        Gerador.wGrupo("IPINT", "O08");
        Gerador.wCampo(tcStr, "O09", "CST", 2, 2, 1, CodigoTexto(ipi.CST, CSTIPIToStr, 2),
                       "Código da situação tributária");
        Gerador.wGrupo("/IPINT");
    }
    else
    {
        // The sums stand for "either one is filled": qUnid = 10 with vUnid = 0 already selects the
        // form by unit. When both pairs are filled, the alert is raised and the unit form is
        // written; with neither, the rate form is written.
        const bool porUnidade = ipi.vUnid + ipi.qUnid > Currency(0);
        if (ipi.pIPI + ipi.vBC > Currency(0) && porUnidade)
            Gerador.wAlerta("O07", "IPITrib", "IPI Tributável",
                            "As TAG <vBC> e <pIPI> não podem ser informadas em conjunto com as TAG <qUnid> e <vUnid>");
        Gerador.wGrupo("IPITrib", "O07");
        Gerador.wCampo(tcStr, "O09", "CST", 2, 2, 1, CodigoTexto(ipi.CST, CSTIPIToStr, 2),
                       "Código da situação tributária");
        GerarValoresGrupo(Gerador, ipi, versao(), pctTipo(), pctMax(), 0, porUnidade ? svQuantidade : svAliquota);
        Gerador.wGrupo("/IPITrib");
    }
    Gerador.wGrupo("/IPI");
}

void TNFeW::GerarDetImpostoII(size_t i)
{
    const TDetCollectionItem &item = NFe.Det[i];
    const TII &ii = item.Imposto.II;
    // A CFOP starting with 3, such as 3102, is an import and gets the II group even when all its
    // values are zero. Any other item needs at least one filled value. The empty test protects the
    // access to the first character.
    const bool importacao = !item.Prod.CFOP.empty() && item.Prod.CFOP[0] == '3';
    const auto valores = ValoresGrupo<TII>();
    if (!importacao &&
        std::none_of(valores.begin(), valores.end(), [&](const TValorII &c) { return Preenchido(c, ii); }))
        return;
    Gerador.wGrupo("II", "P01");
    GerarValoresGrupo(Gerador, ii, versao(), pctTipo(), pctMax());
    Gerador.wGrupo("/II");
}

// ===== PIS and COFINS =============================================================================================

namespace
{
// One contribution (PIS or COFINS) as its writer sees it: the situation code chooses the group, the amounts which
// form of it; the elements are the rows of the contribution's group.
struct TContribuicao
{
    std::string_view grupo; // "PIS" / "COFINS"
    char letra;             // 'Q' / 'S' (field identifiers)
    std::string_view aliquota;
    std::string_view descOutr;
    // Compared with the kCST constants as a position and not as the printed code: CST 49 is
    // position 9. Inserting or moving a member in the CST enumerations would send items to the
    // wrong group unless the constants follow.
    int cst; // position of the CST member
    std::string cstTexto;
    Currency vBC, pAliq, vValor, qBCProd, vAliqProd;
    // Set by the caller to a lambda that captures its locals by reference. It is valid while the
    // calling method runs, so the description must not be stored for later.
    std::function<void(unsigned situacao)> valores;
};

// Member positions of the CST tables (pis and cof share them): 01 02 | 03 | 04..09 | 49..99.
constexpr int kCST03 = 2, kCST04 = 3, kCST09 = 8, kCST49 = 9, kCST99 = 32;
} // namespace

static void gerarContribuicao(TGerador &g, const TContribuicao &c, bool nfce)
{
    // For a model other than 55 a contribution with no values is left out, except for CST 04 to
    // 09, 49 and 99. With all amounts at zero, CST 01 writes nothing, while CST 07 still gets its
    // NT group.
    const bool semValores =
        c.vBC.isZero() && c.pAliq.isZero() && c.vValor.isZero() && c.qBCProd.isZero() && c.vAliqProd.isZero();
    const bool ntOuOutr = (c.cst >= kCST04 && c.cst <= kCST09) || c.cst == kCST49 || c.cst == kCST99;
    if (nfce && semValores && !ntOuOutr)
        return;
    const std::string G(c.grupo);
    auto cst = [&] {
        g.wCampo(tcStr, std::string(1, c.letra) + "06", "CST", 2, 2, 1, c.cstTexto, "Código da situação tributária");
    };
    g.wGrupo(G, std::string(1, c.letra) + "01");
    std::string interno;
    // Stays at zero in the NT group, which makes the later test skip the values: that group holds
    // the CST and nothing else.
    unsigned situacao = 0;
    if (c.cst < kCST03)
    {
        interno = G + "Aliq";
        g.wGrupo(interno, std::string(1, c.letra) + "02");
        situacao = svAliquota;
    }
    else if (c.cst == kCST03)
    {
        interno = G + "Qtde";
        g.wGrupo(interno, std::string(1, c.letra) + "03");
        situacao = svQuantidade;
    }
    else if (c.cst <= kCST09)
    {
        interno = G + "NT";
        g.wGrupo(interno, std::string(1, c.letra) + "04");
    }
    else
    {
        interno = G + "Outr";
        const std::string id = std::string(1, c.letra) + "05";
        // With vBC = 100, a rate of 1.65, qBCProd = 10 and vAliqProd = 0.50, both sums are
        // positive: the alert is raised and the group is written by quantity. With every amount at
        // zero it is written by rate. The substitution writer below resolves the same conflict the
        // other way.
        const bool porUnidade = c.vAliqProd + c.qBCProd > Currency(0);
        if (c.pAliq + c.vBC > Currency(0) && porUnidade)
            g.wAlerta(id, interno, c.descOutr,
                      "As TAG <vBC> e <" + std::string(c.aliquota) +
                          "> não podem ser informadas em conjunto com as TAG <qBCProd> e <vAliqProd>");
        g.wGrupo(interno, id);
        situacao = porUnidade ? svQuantidade : svAliquota;
    }
    cst();
    if (situacao)
        c.valores(situacao);
    g.wGrupo("/" + interno);
    g.wGrupo("/" + G);
}

void TNFeW::GerarDetImpostoPIS(size_t i)
{
    const TPIS &p = NFe.Det[i].Imposto.PIS;
    const TContribuicao c{
        "PIS",       'Q',
        "pPIS",      "Grupo PIS outras operações",
        int(p.CST),  CodigoTexto(p.CST, CSTPISToStr, 2),
        p.vBC,       p.pPIS,
        p.vPIS,      p.qBCProd,
        p.vAliqProd, [&](unsigned s) { GerarValoresGrupo(Gerador, p, versao(), pctTipo(), pctMax(), 0, s); }};
    // The last argument is true for any model other than 55, and allows the group to be left out
    // when it has no values.
    gerarContribuicao(Gerador, c, NFe.Ide.modelo != 55);
}

void TNFeW::GerarDetImpostoCOFINS(size_t i)
{
    const TCOFINS &p = NFe.Det[i].Imposto.COFINS;
    const TContribuicao c{
        "COFINS",    'S',
        "pCOFINS",   "Grupo PIS outras operações",
        int(p.CST),  CodigoTexto(p.CST, CSTCOFINSToStr, 2),
        p.vBC,       p.pCOFINS,
        p.vCOFINS,   p.qBCProd,
        p.vAliqProd, [&](unsigned s) { GerarValoresGrupo(Gerador, p, versao(), pctTipo(), pctMax(), 0, s); }};
    gerarContribuicao(Gerador, c, NFe.Ide.modelo != 55);
}

namespace
{
struct TContribuicaoST
{
    std::string_view grupo; // "PISST" / "COFINSST"
    char letra;             // 'R' / 'T'
    std::string_view aliquota, descAlerta;
    Currency vBC, pAliq, qBCProd, vAliqProd, vValor;
    // As in TContribuicao, the lambda refers to the caller's locals and must be used before the
    // calling method returns.
    std::function<void(unsigned situacao)> valores;
};
} // namespace

// One substitution group, by rate or by unit. The layout holds one element with one of the two pairs; a model
// that fills both is reported and written by its rate, never as two elements.
static void gerarContribuicaoST(TGerador &g, const TContribuicaoST &c)
{
    if (!(positivo(c.vBC) || positivo(c.pAliq) || positivo(c.qBCProd) || positivo(c.vAliqProd) || positivo(c.vValor)))
        return;
    const std::string G(c.grupo);
    const std::string id = std::string(1, c.letra) + "01";
    const bool porPercentual = c.pAliq + c.vBC > Currency(0);
    const bool porUnidade = c.vAliqProd + c.qBCProd > Currency(0);
    if (porPercentual && porUnidade)
        g.wAlerta(id, G, c.descAlerta,
                  "As TAG <vBC> e <" + std::string(c.aliquota) +
                      "> não podem ser informadas em conjunto com as TAG <qBCProd> e <vAliqProd>");
    // Reached when vValor alone is positive: an amount with neither a rate pair nor a unit pair
    // gives no form to choose, so no element is written.
    if (!porPercentual && !porUnidade)
        return;
    g.wGrupo(G, id);
    // The rate is tested first, so it wins when both pairs are filled.
    c.valores(porPercentual ? svAliquota : svQuantidade);
    g.wGrupo("/" + G);
}

void TNFeW::GerarDetImpostoPISST(size_t i)
{
    const TPISST &p = NFe.Det[i].Imposto.PISST;
    gerarContribuicaoST(
        Gerador, {"PISST", 'R', "pPIS", "Grupo PIS outras operações", p.vBc, p.pPis, p.qBCProd, p.vAliqProd, p.vPIS,
                  [&](unsigned s) { GerarValoresGrupo(Gerador, p, versao(), pctTipo(), pctMax(), 0, s); }});
}

void TNFeW::GerarDetImpostoCOFINSST(size_t i)
{
    const TCOFINSST &p = NFe.Det[i].Imposto.COFINSST;
    gerarContribuicaoST(Gerador, {"COFINSST", 'T', "pCOFINS", "Grupo de COFINS Substituição Tributária", p.vBC,
                                  p.pCOFINS, p.qBCProd, p.vAliqProd, p.vCOFINS, [&](unsigned s) {
                                      GerarValoresGrupo(Gerador, p, versao(), pctTipo(), pctMax(), 0, s);
                                  }});
}

// ===== service tax, interstate sharing, returned goods ============================================================

void TNFeW::GerarDetImpostoISSQN(size_t i)
{
    const TISSQN &s = NFe.Det[i].Imposto.ISSQN;
    const double v = versao();
    // Any one of these is enough to open the group. An item marked as a service by its situation
    // code alone therefore gets neither ICMS nor ISSQN.
    if (!(positivo(s.vBC) || positivo(s.vAliq) || positivo(s.vISSQN) || s.cMunFG > 0 || !s.cListServ.empty()))
        return;
    Gerador.wGrupo("ISSQN", "U01");
    GerarValoresGrupo(Gerador, s, v, pctTipo(), pctMax());
    // The two checks come after the values have been written: they add alerts and do not hold back
    // the group or change its content.
    if (!ValidarMunicipio(s.cMunFG))
        Gerador.wAlerta("U05", "cMunFG", "Código do Município FG", "Conteúdo inválido");
    if (Opcoes.ValidarListaServicos() && !s.cListServ.empty())
    {
        // From 3.10 on the code has a separator after two digits, which is removed before the
        // check: "14.01" gives "14" and "01", hence 1401. Older layouts use the text as it stands.
        // A text that is not a number becomes 0 and is checked as such.
        const std::string numero =
            v >= 3.10 ? s.cListServ.substr(0, 2) + (s.cListServ.size() > 3 ? s.cListServ.substr(3, 2) : "")
                      : s.cListServ;
        if (!ValidarCListServ(StrToIntDef(numero, 0)))
            Gerador.wAlerta("U06", "cListServ", "Lista Prestação de Serviços", "Conteúdo inválido");
    }
    Gerador.wGrupo("/ISSQN");
}

void TNFeW::GerarDetImpostoICMSUFDest(size_t i)
{
    const TICMSUFDest &u = NFe.Det[i].Imposto.ICMSUFDest;
    Gerador.wGrupo("ICMSUFDest", "NA01");
    GerarValoresGrupo(Gerador, u, versao(), pctTipo(), pctMax());
    Gerador.wGrupo("/ICMSUFDest");
}

// Written with no test on the amounts, both fields being required, so the caller decides whether
// the item is a return. The IPI element here sits inside impostoDevol and is separate from the one
// GerarDetImpostoIPI writes inside imposto.
void TNFeW::GerarDetDevol(size_t i)
{
    const TDetCollectionItem &item = NFe.Det[i];
    Gerador.wGrupo("impostoDevol", "U50");
    Gerador.wCampo(tcDe2, "U51", "pDevol", 1, 5, 1, item.pDevol, "Percentual da Mercadoria Devolvida");
    Gerador.wGrupo("IPI", "U60");
    Gerador.wCampo(tcDe2, "U61", "vIPIDevol", 1, 15, 1, item.vIPIDevol, "Valor do IPI Devolvido");
    Gerador.wGrupo("/IPI");
    Gerador.wGrupo("/impostoDevol");
}
