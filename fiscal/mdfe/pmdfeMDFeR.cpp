// pmdfeMDFeR.cpp - reading an MDF-e XML text into the model by tag search.
#include "fiscal/mdfe/pmdfeMDFeR.h"

#include <algorithm>
#include <map>

#include "base/ZOVaUtil.h"
#include "fiscal/common/pcnAuxiliar.h"
#include "fiscal/common/ZOVaDFeResposta.h"
#include "fiscal/common/ZOVaDFeUtil.h"
#include "fiscal/mdfe/pmdfeLeitura.h"
#include "fiscal/mdfe/pmdfeMDFeCampos.h"
#include "fiscal/mdfe/pmdfeMDFeW.h"

namespace pmdfe
{

namespace
{
// The text stops at an open quote. Each caller appends the Id, the closing quote and its own
// reason: the check digit in LerAtributos, the key mismatch in ConferirNadaPerdido.
const std::string kIdInvalido = "XML do MDF-e com conteúdo inválido em infMDFe/Id: \"";

// A value of digits only (the RNTRC), refused with its path otherwise: the writer writes its digits alone.
std::string Digitos(std::string valor, std::string_view caminho)
{
    // Empty text passes, so a missing element is not an error here. Any other text that
    // StrIsNumber rejects throws, because letters or punctuation would be lost when the value is
    // written back.
    if (!valor.empty() && !StrIsNumber(valor))
        throw EZOVaLeitorException("XML do MDF-e com conteúdo inválido em " + std::string(caminho) + ": \"" + valor +
                                   "\"");
    return valor;
}
} // namespace

namespace
{
// Walks the subtree depth first and keys each node's path by the node's address: a child "ide"
// under "infMDFe" gets "infMDFe/ide". Repeated siblings share one path text, as no index is added.
// The keys hold only while the tree stays where it is, so the map has to be rebuilt whenever the
// tree is replaced.
void GuardarCaminhos(const TNoMDFe &no, const std::string &caminho, std::unordered_map<const TNoMDFe *, std::string> &r)
{
    r[&no] = caminho;
    for (const TNoMDFe &f : no.filhos)
        GuardarCaminhos(f, caminho.empty() ? f.nome : caminho + "/" + f.nome, r);
}
} // namespace

// The map covers infMDFe and what is below it. A node outside that subtree, such as infMDFeSupl or
// protMDFe, falls back to its bare name, so an error message still names something. The result is
// a reference into the map or the node and lives no longer than they do.
const std::string &TMDFeR::Caminho(const TNoMDFe &no) const
{
    const auto c = fCaminhos.find(&no);
    return c == fCaminhos.end() ? no.nome : c->second;
}

std::string TMDFeR::str(const TNoMDFe &no, std::string_view tag) const
{
    return TValoresMDFe(no, Caminho(no)).Texto(tag);
}

// Hands the node, its path for error messages and the target to the shared row reader. The parte
// argument picks one run of the group's rows, for groups whose values are spread over several XML
// parents, as in LerSeg.
template <class G>
void TMDFeR::LerCampos(const TNoMDFe &no, G &v, int parte)
{
    mdfeleitura::LerCamposArvore(no, Caminho(no), v, parte);
}

void TMDFeR::LerLacres(const TNoMDFe &pai, const char *grupo, TlacresCollection &l)
{
    for (const TNoMDFe *lacre : pai.Elementos(grupo))
        l.New().nLacre = str(*lacre, "nLacre");
}

void TMDFeR::LerProp(const TNoMDFe &pai, Tprop &p)
{
    if (const TNoMDFe *prop = pai.Elemento("prop"))
        LerCampos(*prop, p);
}

// Serves both layouts: from version 3 on the parent is infANTT, before that it is rodo itself.
// These elements are read one by one instead of through rows, so the number check that guards
// vValePed has to stand here.
void TMDFeR::LerValePed(const TNoMDFe &pai, TvalePed &v)
{
    const TNoMDFe *vale = pai.Elemento("valePed");
    if (!vale)
        return;
    for (const TNoMDFe *disp : vale->Elementos("disp"))
    {
        const TValoresMDFe dv(*disp, Caminho(*disp));
        auto &d = v.disp.New();
        d.CNPJForn = dv.Texto("CNPJForn");
        d.CNPJPg = dv.Texto("CNPJPg");
        // One member holds the payer under either document: the CPF is taken only when the CNPJ is
        // empty, so a CNPJ wins if both are present.
        if (d.CNPJPg.empty())
            d.CNPJPg = dv.Texto("CPFPg");
        d.nCompra = dv.Texto("nCompra");
        // The text is checked before it is converted, so a malformed amount is reported with its
        // path and original text and not taken as some number. An empty one skips the check.
        const std::string valor = dv.Texto("vValePed");
        if (!valor.empty() && !mdfeleitura::FormaDeNumero(valor, true))
            throw EZOVaLeitorException("XML do MDF-e com conteúdo inválido em " + Caminho(*disp) + "/vValePed: \"" +
                                       valor + "\"");
        d.vValePed = ZOVaDFeUtil::LerDecimal(valor);
        d.tpValePed = dv.Texto("tpValePed");
    }
    v.categCombVeic = str(*vale, "categCombVeic");
}

void TMDFeR::LerUnidTransp(const TNoMDFe &pai, TinfUnidTranspCTeCollection &l)
{
    for (const TNoMDFe *unidade : pai.Elementos("infUnidTransp"))
    {
        auto &u = l.New();
        // Run 0 leaves out the unit's qtdRat row, which is read by hand below.
        LerCampos(*unidade, u, 0);
        // The unit's own qtdRat (its rows' second run), beside its load units' own.
        const std::string qtdRat = str(*unidade, "qtdRat");
        if (!qtdRat.empty() && !mdfeleitura::FormaDeNumero(qtdRat, true))
            throw EZOVaLeitorException("XML do MDF-e com conteúdo inválido em " + Caminho(*unidade) + "/qtdRat: \"" +
                                       qtdRat + "\"");
        u.qtdRat = ZOVaDFeUtil::LerDecimal(qtdRat);
        // Keeps "absent" apart from "zero". With a qtdRat of 0.00 in the document the number alone
        // looks unset; a row's informado flag makes GerarCamposMDFe pass an occurrence of 1, which
        // gets even a zero written.
        u.qtdRatInformado = !qtdRat.empty();
        LerLacres(*unidade, "lacUnidTransp", u.lacUnidTransp);
        for (const TNoMDFe *carga : unidade->Elementos("infUnidCarga"))
        {
            auto &uc = u.infUnidCarga.New();
            LerCampos(*carga, uc);
            LerLacres(*carga, "lacUnidCarga", uc.lacUnidCarga);
        }
    }
}

void TMDFeR::LerPeri(const TNoMDFe &pai, TPeriCTeCollection &l)
{
    for (const TNoMDFe *peri : pai.Elementos("peri"))
        LerCampos(*peri, l.New());
}

// Has to run before the group readers: LerRodo, LerSeg and LerProdPred choose their layout by the
// version set here, and ConferirNadaPerdido chooses the writer's layout by it.
void TMDFeR::LerAtributos()
{
    TMDFe &m = MDFe;
    m.infMDFe.Id = Trim(fInf->Atributo("Id"));
    // An Id with no digit at all, such as "MDFe" alone, counts as missing.
    if (OnlyNumber(m.infMDFe.Id).empty())
        throw EZOVaLeitorException("Não encontrei o atributo: Id");
    // The schema's pattern takes any 44 digits: the check digit is the reader's to confer.
    const std::string chave = m.infMDFe.Id.substr(m.infMDFe.Id.starts_with("MDFe") ? 4 : 0);
    // The four letters of the prefix are cut off first, so "MDFe" plus 44 digits leaves 44
    // characters. A key of another length is not judged here; it still has to equal the key the
    // writer builds, which ConferirNadaPerdido compares at the end.
    if (chave.size() == 44 && !DigitoDaChaveConfere(chave))
        throw EZOVaLeitorException(kIdInvalido + m.infMDFe.Id + "\" (dígito verificador)");
    const std::string versao = Trim(fInf->Atributo("versao"));
    m.infMDFe.versao = versao.empty() ? -1 : ZOVaDFeUtil::LerDecimal(versao);
    if (versao.empty() || OnlyNumber(versao).empty())
    {
        // The model is left with -1 and not with whatever a text without digits converted to, in
        // case the caller looks at it after the exception.
        m.infMDFe.versao = -1;
        throw EZOVaLeitorException("Não encontrei o atributo: versao");
    }
}

void TMDFeR::LerIde()
{
    const TNoMDFe *ide = fInf->Elemento("ide");
    if (!ide)
        return;
    TIde &i = MDFe.Ide;
    LerCampos(*ide, i);
    for (const TNoMDFe *carrega : ide->Elementos("infMunCarrega"))
        LerCampos(*carrega, i.infMunCarrega.New());
    for (const TNoMDFe *percurso : ide->Elementos("infPercurso"))
        LerCampos(*percurso, i.infPercurso.New());
}

void TMDFeR::LerEmit()
{
    const TNoMDFe *emit = fInf->Elemento("emit");
    if (!emit)
        return;
    LerCampos(*emit, MDFe.emit);
    if (const TNoMDFe *ender = emit->Elemento("enderEmit"))
        LerCampos(*ender, MDFe.emit.enderEmit);
}

// Reads the ANTT group, which LerRodo asks for only from version 3 on. RNTRC goes through Digitos
// with its full path, and toll vouchers and payments go to their own readers with this node as the
// parent.
void TMDFeR::LerInfANTT(const TNoMDFe &no, TinfANTT &a)
{
    a.RNTRC = Digitos(str(no, "RNTRC"), Caminho(no) + "/RNTRC");
    for (const TNoMDFe *ciot : no.Elementos("infCIOT"))
        LerCampos(*ciot, a.infCIOT.New());
    LerValePed(no, a.valePed);
    for (const TNoMDFe *contratante : no.Elementos("infContratante"))
    {
        auto &c = a.infContratante.New();
        LerCampos(*contratante, c);
        if (const TNoMDFe *contrato = contratante->Elemento("infContrato"))
            LerCampos(*contrato, c.infContrato);
    }
    LerInfPag(no, a.infPag);
}

void TMDFeR::LerInfPag(const TNoMDFe &pai, TinfPagCollection &lista)
{
    for (const TNoMDFe *pag : pai.Elementos("infPag"))
    {
        auto &p = lista.New();
        LerCampos(*pag, p);
        // The party's number is the group's own, never a component's.
        p.CNPJCPF = str(*pag, "CNPJ").empty() ? str(*pag, "CPF") : str(*pag, "CNPJ");
        for (const TNoMDFe *comp : pag->Elementos("Comp"))
            LerCampos(*comp, p.Comp.New());
        // Instalments are read only for a payment by instalments, so indPag must already be set by
        // the LerCampos call above. An infPrazo under another indPag does not enter the model, and
        // the comparison in ConferirNadaPerdido then misses its paths in the written text.
        if (p.indPag == TIndPag::ipPrazo)
            for (const TNoMDFe *prazo : pag->Elementos("infPrazo"))
                LerCampos(*prazo, p.infPrazo.New());
        if (const TNoMDFe *banco = pag->Elemento("infBanc"))
        {
            p.infBanc.CNPJIPEF = str(*banco, "CNPJIPEF");
            p.infBanc.PIX = str(*banco, "PIX");
            p.infBanc.codBanco = str(*banco, "codBanco");
            p.infBanc.codAgencia = str(*banco, "codAgencia");
        }
    }
}

// The vehicle's rows, its UF its own (the owner's stands in prop).
template <class V>
void TMDFeR::LerVeiculo(const TNoMDFe &no, V &v)
{
    LerCampos(no, v);
    v.UF = str(no, "UF");
}

void TMDFeR::LerVeicTracao(const TNoMDFe &no, TveicTracao &v)
{
    LerVeiculo(no, v);
    for (const TNoMDFe *condutor : no.Elementos("condutor"))
        LerCampos(*condutor, v.condutor.New());
    LerProp(no, v.prop);
}

void TMDFeR::LerVeicReboque(const TNoMDFe &no, TveicReboqueCollectionItem &v)
{
    LerVeiculo(no, v);
    LerProp(no, v.prop);
}

// Reads the road modal in either layout, split at version 3. A document of another modal has no
// rodo and leaves the model's road group untouched.
void TMDFeR::LerRodo()
{
    const TNoMDFe *modal = fInf->Elemento("infModal");
    const TNoMDFe *rodo = modal ? modal->Elemento("rodo") : nullptr;
    if (!rodo)
        return;
    Trodo &r = MDFe.rodo;
    const bool v3 = MDFe.infMDFe.versao >= 3;
    if (v3)
    {
        if (const TNoMDFe *antt = rodo->Elemento("infANTT"))
            LerInfANTT(*antt, r.infANTT);
        // The road's own RNTRC and CIOT are, in this layout, the first ones of the ANTT group.
        r.RNTRC = r.infANTT.RNTRC;
        // With no infCIOT the text is empty; the count is tested first because item 0 would not
        // exist.
        r.CIOT = r.infANTT.infCIOT.Count() ? r.infANTT.infCIOT[0].CIOT : std::string();
    }
    else
    {
        r.RNTRC = Digitos(str(*rodo, "RNTRC"), Caminho(*rodo) + "/RNTRC");
        r.CIOT = str(*rodo, "CIOT");
    }
    r.codAgPorto = str(*rodo, "codAgPorto");
    // From version 3 on the vouchers stand inside infANTT and LerInfANTT has already read them,
    // into infANTT.valePed and not into this member.
    if (!v3)
        LerValePed(*rodo, r.valePed);
    // The current name wins and veicPrincipal is only the fallback. ConferirNadaPerdido has to
    // rename the older path to match, since the writer knows only veicTracao.
    const TNoMDFe *tracao = rodo->Elemento("veicTracao");
    if (!tracao)
        tracao = rodo->Elemento("veicPrincipal");
    if (tracao)
        LerVeicTracao(*tracao, r.veicTracao);
    for (const TNoMDFe *reboque : rodo->Elementos("veicReboque"))
        LerVeicReboque(*reboque, r.veicReboque.New());
    LerLacres(*rodo, "lacRodo", r.lacRodo);
}

void TMDFeR::LerAereo()
{
    const TNoMDFe *modal = fInf->Elemento("infModal");
    if (const TNoMDFe *aereo = modal ? modal->Elemento("aereo") : nullptr)
        LerCampos(*aereo, MDFe.aereo);
}

namespace
{
// A code of the unit tables, refused when its table does not know it.
template <class E>
E CodigoDaUnidade(E (*de)(bool &, std::string_view), const std::string &texto, const char *caminho)
{
    // The conversion reports an unknown code through ok. Empty text is let through with whatever
    // value the table gives for it, so a missing element is not refused; an unknown code is, and
    // does not silently become another unit type.
    bool ok = true;
    const E e = de(ok, texto);
    if (!ok && !texto.empty())
        throw EZOVaLeitorException(std::string("XML do MDF-e com conteúdo inválido em ") + caminho + ": \"" + texto +
                                   "\"");
    return e;
}
} // namespace

void TMDFeR::LerAquav()
{
    const TNoMDFe *modal = fInf->Elemento("infModal");
    const TNoMDFe *aquav = modal ? modal->Elemento("aquav") : nullptr;
    if (!aquav)
        return;
    Taquav &a = MDFe.aquav;
    LerCampos(*aquav, a);
    for (const TNoMDFe *g : aquav->Elementos("infTermCarreg"))
    {
        auto &t = a.infTermCarreg.New();
        t.cTermCarreg = str(*g, "cTermCarreg");
        t.xTermCarreg = str(*g, "xTermCarreg");
    }
    for (const TNoMDFe *g : aquav->Elementos("infTermDescarreg"))
    {
        auto &t = a.infTermDescarreg.New();
        t.cTermDescarreg = str(*g, "cTermDescarreg");
        t.xTermDescarreg = str(*g, "xTermDescarreg");
    }
    for (const TNoMDFe *g : aquav->Elementos("infEmbComb"))
    {
        auto &t = a.infEmbComb.New();
        t.cEmbComb = str(*g, "cEmbComb");
        t.xBalsa = str(*g, "xBalsa");
    }
    for (const TNoMDFe *g : aquav->Elementos("infUnidCargaVazia"))
    {
        auto &t = a.infUnidCargaVazia.New();
        t.idUnidCargaVazia = str(*g, "idUnidCargaVazia");
        t.tpUnidCargaVazia =
            CodigoDaUnidade(StrToUnidCarga, str(*g, "tpUnidCargaVazia"), "infUnidCargaVazia/tpUnidCargaVazia");
    }
    for (const TNoMDFe *g : aquav->Elementos("infUnidTranspVazia"))
    {
        auto &t = a.infUnidTranspVazia.New();
        t.idUnidTranspVazia = str(*g, "idUnidTranspVazia");
        t.tpUnidTranspVazia =
            CodigoDaUnidade(StrToUnidTransp, str(*g, "tpUnidTranspVazia"), "infUnidTranspVazia/tpUnidTranspVazia");
    }
}

void TMDFeR::LerFerrov()
{
    const TNoMDFe *modal = fInf->Elemento("infModal");
    const TNoMDFe *ferrov = modal ? modal->Elemento("ferrov") : nullptr;
    if (!ferrov)
        return;
    Tferrov &f = MDFe.ferrov;
    // The train's own values stand in trem, but the wagons are its siblings, directly under
    // ferrov. Both go into the same model group, and wagons are read even when trem is missing.
    if (const TNoMDFe *trem = ferrov->Elemento("trem"))
        LerCampos(*trem, f);
    for (const TNoMDFe *vag : ferrov->Elementos("vag"))
        LerCampos(*vag, f.vag.New());
}

// Each unloading city carries five kinds of document, all read alike: rows first, then transport
// units. Dangerous goods (peri) are read for infCTe, infNFe and infMDFeTransp only; infCT and
// infNF have no such call.
void TMDFeR::LerInfDoc()
{
    const TNoMDFe *infDoc = fInf->Elemento("infDoc");
    if (!infDoc)
        return;
    for (const TNoMDFe *mun : infDoc->Elementos("infMunDescarga"))
    {
        auto &d = MDFe.infDoc.infMunDescarga.New();
        LerCampos(*mun, d);
        for (const TNoMDFe *g : mun->Elementos("infCTe"))
        {
            auto &c = d.infCTe.New();
            LerCampos(*g, c);
            if (const TNoMDFe *parcial = g->Elemento("infEntregaParcial"))
                LerCampos(*parcial, c.infEntregaParcial);
            LerUnidTransp(*g, c.infUnidTransp);
            LerPeri(*g, c.peri);
        }
        for (const TNoMDFe *g : mun->Elementos("infCT"))
        {
            auto &c = d.infCT.New();
            LerCampos(*g, c);
            LerUnidTransp(*g, c.infUnidTransp);
        }
        for (const TNoMDFe *g : mun->Elementos("infNFe"))
        {
            auto &n = d.infNFe.New();
            LerCampos(*g, n);
            LerUnidTransp(*g, n.infUnidTransp);
            LerPeri(*g, n.peri);
        }
        for (const TNoMDFe *g : mun->Elementos("infNF"))
        {
            auto &n = d.infNF.New();
            LerCampos(*g, n);
            LerUnidTransp(*g, n.infUnidTransp);
        }
        for (const TNoMDFe *g : mun->Elementos("infMDFeTransp"))
        {
            auto &t = d.infMDFeTransp.New();
            LerCampos(*g, t);
            LerUnidTransp(*g, t.infUnidTransp);
            LerPeri(*g, t.peri);
        }
    }
}

void TMDFeR::LerSeg()
{
    // Insurance is taken only from version 3 on. In an older document a seg group stays out of the
    // model, to be met again by the final comparison.
    if (MDFe.infMDFe.versao < 3)
        return;
    for (const TNoMDFe *seg : fInf->Elementos("seg"))
    {
        auto &s = MDFe.seg.New();
        // One model item is filled from three XML parents, each with its own run of rows: 2 for
        // the elements directly in seg, 0 for infResp and 1 for infSeg. Reading every run from one
        // node would look for elements where they do not stand.
        LerCampos(*seg, s, 2);
        // The endorsement numbers stand directly in seg, repeated.
        for (const TNoMDFe *aver : seg->Elementos("nAver"))
            s.aver.New().nAver = aver->texto;
        if (const TNoMDFe *resp = seg->Elemento("infResp"))
            LerCampos(*resp, s, 0);
        if (const TNoMDFe *infSeg = seg->Elemento("infSeg"))
            LerCampos(*infSeg, s, 1);
    }
}

void TMDFeR::LerProdPred()
{
    const TNoMDFe *prod = MDFe.infMDFe.versao < 3 ? nullptr : fInf->Elemento("prodPred");
    if (!prod)
        return;
    TprodPred &p = MDFe.prodPred;
    LerCampos(*prod, p);
    if (const TNoMDFe *lotacao = prod->Elemento("infLotacao"))
    {
        if (const TNoMDFe *carrega = lotacao->Elemento("infLocalCarrega"))
            LerCampos(*carrega, p.infLocalCarrega);
        if (const TNoMDFe *descarrega = lotacao->Elemento("infLocalDescarrega"))
            LerCampos(*descarrega, p.infLocalDescarrega);
    }
}

void TMDFeR::LerTot()
{
    if (const TNoMDFe *tot = fInf->Elemento("tot"))
        LerCampos(*tot, MDFe.tot);
}

void TMDFeR::LerFinais()
{
    TMDFe &m = MDFe;
    LerLacres(*fInf, "lacres", m.lacres);
    for (const TNoMDFe *aut : fInf->Elementos("autXML"))
        LerCampos(*aut, m.autXML.New());
    if (const TNoMDFe *adic = fInf->Elemento("infAdic"))
        LerCampos(*adic, m.infAdic);
    if (const TNoMDFe *resp = fInf->Elemento("infRespTec"))
    {
        TinfRespTec &r = m.infRespTec;
        LerCampos(*resp, r);
        r.idCSRT = TValoresMDFe(*resp, Caminho(*resp)).Inteiro("idCSRT");
        r.hashCSRT = str(*resp, "hashCSRT");
    }
    if (const TNoMDFe *solic = fInf->Elemento("infSolicNFF"))
        LerCampos(*solic, m.infSolicNFF);
    // infMDFeSupl is a sibling of infMDFe, not a child, so it can't be reached from fInf and the
    // search starts again at the MDFe element.
    const TNoMDFe *documento = fArvore.EsteOuAbaixo("MDFe");
    if (const TNoMDFe *supl = documento ? documento->Elemento("infMDFeSupl") : nullptr)
        m.infMDFeSupl.qrCodMDFe = str(*supl, "qrCodMDFe");
}

void TMDFeR::LerAssinatura()
{
    const TNoMDFe *documento = fArvore.EsteOuAbaixo("MDFe");
    // The pmdfe:: prefix is needed: inside the class the plain name finds this member function,
    // which takes no arguments, and hides the free function.
    if (const TNoMDFe *assinatura = DaAssinatura(documento, "Signature"))
        pmdfe::LerAssinatura(*assinatura, MDFe.signature);
}

void TMDFeR::LerProtocolo()
{
    const TNoMDFe *prot = fArvore.EsteOuAbaixo("protMDFe");
    if (!prot)
        return;
    LerInfProt(*prot, MDFe.procMDFe);
    // The protocol's signature has a place of its own in procMDFe, apart from the issuer's
    // signature read by LerAssinatura.
    if (const TNoMDFe *assinatura = DaAssinatura(prot, "Signature"))
        pmdfe::LerAssinatura(*assinatura, MDFe.procMDFe.signature);
}

// A document cut short is no document: it must parse and hold the groups its layout requires, and a processed one
// its protocol.
void TMDFeR::ConferirCompleto()
{
    const std::string erro = DFeResposta::ErroDeFormacao(Leitor.Arquivo);
    if (!erro.empty())
        throw EZOVaLeitorException("XML do MDF-e incompleto ou mal formado: " + erro);
    // What the signature covers is read: comments, blanks inside tags and either quote change nothing.
    Leitor.Arquivo = XmlCanonico(Leitor.Arquivo);
    Leitor.Grupo = Leitor.Arquivo;
    // fInf and the keys of fCaminhos point into this tree. Whoever assigns fArvore again must look
    // up fInf and rebuild the paths afterwards, in the order used here, or both are left dangling.
    fArvore = ArvoreNormal(Leitor.Arquivo);
    fInf = fArvore.EsteOuAbaixo("infMDFe");
    if (!fInf)
        throw EZOVaLeitorException("XML do MDF-e sem o grupo obrigatório: infMDFe");
    fCaminhos.clear();
    GuardarCaminhos(*fInf, "infMDFe", fCaminhos);
    // Only direct children of infMDFe count. Which modal stands inside infModal is not checked, so
    // each modal reader tests for its own element.
    for (const char *grupo : {"ide", "emit", "infModal", "infDoc", "tot"})
        if (!fInf->Elemento(grupo))
            throw EZOVaLeitorException(std::string("XML do MDF-e sem o grupo obrigatório: ") + grupo);
    if (!fArvore.DoMDFe("MDFe"))
    {
        const TNoMDFe *prot = fArvore.EsteOuAbaixo("protMDFe");
        if (!prot || !prot->Elemento("infProt"))
            throw EZOVaLeitorException("XML do MDF-e processado sem o grupo obrigatório: protMDFe/infProt");
    }
}

// What the model does not hold is refused, never dropped: the document written back from the model must hold
// every element and attribute of the one read. The writer's numbering of the key is undone afterwards.
void TMDFeR::ConferirNadaPerdido()
{
    TMDFe &m = MDFe;
    // Writing changes these three members of the model, so they are saved first and put back on
    // both ways out, after a failed write and after a good one.
    const std::string id = m.infMDFe.Id;
    const int cDV = m.Ide.cDV, cMDF = m.Ide.cMDF;
    std::string escrito;
    try
    {
        TMDFeW w(m);
        w.VersaoDF = m.infMDFe.versao >= 3 ? ve300 : ve100;
        w.GerarXml();
        escrito = w.Gerador.ArquivoFormatoXML;
    }
    catch (const std::exception &e)
    {
        m.infMDFe.Id = id;
        m.Ide.cDV = cDV;
        m.Ide.cMDF = cMDF;
        throw EZOVaLeitorException(std::string("XML do MDF-e não pôde ser lido: ") + e.what());
    }
    // The writer's key is kept before the read one is restored, and the comparison comes after the
    // restore, so the model holds the document's own Id even when this throws.
    const std::string numerado = m.infMDFe.Id;
    m.infMDFe.Id = id;
    m.Ide.cDV = cDV;
    m.Ide.cMDF = cMDF;
    // The key is the writer's of the identification's values: one it would number otherwise is not dropped for it.
    if (numerado != id)
        throw EZOVaLeitorException(kIdInvalido + id + "\" (a chave dos valores do grupo ide é " + numerado + ")");
    // Paths are counted, not just collected, so a lost repetition is noticed. If the document has
    // a path twice and the written text once, the first takes the count from 1 to 0 and the second
    // finds 0 and is refused. A path not written at all starts at 0. Extra paths in the written
    // text are not refused.
    std::map<std::string, int> mantidos;
    for (const std::string &c : DFeResposta::CaminhosPreenchidos(escrito))
        ++mantidos[c];
    for (std::string c : DFeResposta::CaminhosPreenchidos(Leitor.Arquivo))
    {
        // The traction vehicle's older group name is read as the one the writer writes.
        if (const size_t p = c.find("/rodo/veicPrincipal"); p != std::string::npos)
            c.replace(p + 6, 13, "veicTracao");
        if (mantidos[c]-- <= 0)
            throw EZOVaLeitorException("XML do MDF-e com conteúdo que o sistema não guarda: " + c);
    }
}

// Failure is reported by exception, and the return value is true whenever the call returns.
// ConferirCompleto comes first because it builds the tree the readers walk, LerAtributos next for
// the version, and ConferirNadaPerdido last, since anything not yet read would count as lost.
// After an exception the model may be partly filled.
bool TMDFeR::LerXml()
{
    ConferirCompleto();
    LerAtributos();
    LerIde();
    LerEmit();
    LerRodo();
    LerAereo();
    LerAquav();
    LerFerrov();
    LerInfDoc();
    LerSeg();
    LerProdPred();
    LerTot();
    LerFinais();
    LerAssinatura();
    LerProtocolo();
    ConferirNadaPerdido();
    return true;
}

} // namespace pmdfe
