// pmdfeRetEnvMDFe.cpp - MDF-e answer readers.
#include "fiscal/mdfe/pmdfeRetEnvMDFe.h"

#include <libxml/parser.h>
#include <libxml/tree.h>

#include <memory>
#include <optional>

#include "base/ZOVaUtil.h"
#include "fiscal/common/pcnLeitor.h"
#include "fiscal/mdfe/pmdfeLeitura.h"

namespace pmdfe
{

namespace
{
using mdfeleitura::Int;
using mdfeleitura::Str;
TDateTime DataHora(TLeitor &l, std::string_view tag)
{
    return mdfeleitura::Data(l, tcDatHor, tag);
}
} // namespace

namespace
{
std::string TextoLibXml(const xmlChar *c)
{
    return c ? reinterpret_cast<const char *>(c) : "";
}

TNoMDFe NoDe(xmlNode *e)
{
    TNoMDFe n;
    n.nome = TextoLibXml(e->name);
    // An attribute of another namespace is not the element's own (x:Id is no Id).
    for (xmlAttr *a = e->properties; a; a = a->next)
        if (!a->ns)
        {
            std::unique_ptr<xmlChar, void (*)(void *)> v(xmlNodeListGetString(e->doc, a->children, 1), xmlFree);
            n.atributos.emplace_back(TextoLibXml(a->name), TextoLibXml(v.get()));
        }
    for (xmlNode *c = e->children; c; c = c->next)
        if (c->type == XML_ELEMENT_NODE)
            n.filhos.push_back(NoDe(c));
        else if (c->type == XML_TEXT_NODE)
            n.texto += TextoLibXml(c->content);
    n.texto = Trim(n.texto);
    return n;
}
} // namespace

const TNoMDFe *TNoMDFe::Filho(std::string_view n) const
{
    for (const TNoMDFe &f : filhos)
        if (f.nome == n)
            return &f;
    return nullptr;
}

const TNoMDFe *TNoMDFe::Descendente(std::string_view n) const
{
    for (const TNoMDFe &f : filhos)
    {
        if (f.nome == n)
            return &f;
        if (const TNoMDFe *d = f.Descendente(n))
            return d;
    }
    return nullptr;
}

std::string TNoMDFe::Valor(std::string_view caminho) const
{
    const TNoMDFe *no = this;
    while (no && !caminho.empty())
    {
        const size_t barra = caminho.find('/');
        no = no->Filho(caminho.substr(0, barra));
        caminho = barra == std::string_view::npos ? std::string_view() : caminho.substr(barra + 1);
    }
    return no ? no->texto : std::string();
}

std::string TNoMDFe::Atributo(std::string_view n) const
{
    for (const auto &a : atributos)
        if (a.first == n)
            return a.second;
    return {};
}

TNoMDFe ArvoreNormal(const std::string &xml)
{
    // The normal form has no DTD, entity, CDATA or comment left: what is parsed here is that text only.
    const std::string normal = FormaNormal(xml);
    std::unique_ptr<xmlDoc, void (*)(xmlDoc *)> doc(
        xmlReadMemory(normal.data(), static_cast<int>(normal.size()), nullptr, "UTF-8", XML_PARSE_NONET), xmlFreeDoc);
    xmlNode *raiz = doc ? xmlDocGetRootElement(doc.get()) : nullptr;
    if (!raiz)
        throw EZOVaLeitorException("XML inválido: o documento não pôde ser lido");
    return NoDe(raiz);
}

bool LerRespostaRelida(TLeitor &l)
{
    try
    {
        l.Arquivo = FormaNormal(l.Arquivo);
        l.Grupo = l.Arquivo;
        return true;
    }
    catch (const EZOVaLeitorException &)
    {
        return false;
    }
}

std::vector<std::string> ElementosInternos(const std::string &xml, const std::string &nome)
{
    // Read in the tree of the normal form: a prefix, another spelling of the tags or a comment changes nothing.
    std::vector<std::string> r;
    for (const TElementoNormal &e : ElementosNormais(xml, {nome}))
    {
        const std::optional<std::string> conteudo = ConteudoNormal(e.Normal, {nome});
        const std::vector<std::string> dentro = conteudo && !conteudo->empty() && conteudo->front() == '<'
                                                    ? ElementosInternos(*conteudo, nome)
                                                    : std::vector<std::string>();
        if (dentro.empty())
            r.push_back(e.Normal);
        else
            r.insert(r.end(), dentro.begin(), dentro.end());
    }
    return r;
}

std::string ElementosExternos(const std::string &xml, const std::string &nome)
{
    std::string r;
    for (const TElementoNormal &e : ElementosNormais(xml, {nome}))
        r += e.Normal;
    return r;
}

void LerInfProt(TLeitor &l, TProcMDFe &p)
{
    bool ok = false;
    p.Id = Trim(l.rAtributo("Id=", "infProt").texto());
    p.tpAmb = StrToTpAmb(ok, Str(l, "tpAmb"));
    p.verAplic = Str(l, "verAplic");
    p.chMDFe = Str(l, "chMDFe");
    const std::string dh = Str(l, "dhRecbto");
    p.dhRecbto = DataHora(l, "dhRecbto");
    p.dhRecbtoUTC = dh.size() >= 25 && (dh[19] == '-' || dh[19] == '+') ? dh.substr(19, 6) : std::string();
    p.nProt = Str(l, "nProt");
    p.digVal = Str(l, "digVal");
    p.cStat = Int(l, "cStat");
    p.xMotivo = Str(l, "xMotivo");
    p.cMsg = Int(l, "cMsg");
    p.xMsg = Str(l, "xMsg");
}

bool TretEnvMDFe::LerXml()
{
    try
    {
        if (!LerRespostaRelida(Leitor) || Leitor.rExtrai(1, "retEnviMDFe").empty())
            return false;
        bool ok = false;
        versao = Trim(Leitor.rAtributo("versao=", "retEnviMDFe").texto());
        tpAmb = StrToTpAmb(ok, Str(Leitor, "tpAmb"));
        cUF = Int(Leitor, "cUF");
        verAplic = Str(Leitor, "verAplic");
        cStat = Int(Leitor, "cStat");
        xMotivo = Str(Leitor, "xMotivo");
        infRec.nRec = Str(Leitor, "nRec");
        infRec.dhRecbto = DataHora(Leitor, "dhRecbto");
        infRec.tMed = Int(Leitor, "tMed");
        return true;
    }
    catch (const std::exception &)
    {
        return false;
    }
}

bool TRetConsSitMDFe::LerXml()
{
    try
    {
        if (!LerRespostaRelida(Leitor) || Leitor.rExtrai(1, Raiz).empty())
            return false;
        bool ok = false;
        versao = Trim(Leitor.rAtributo("versao=", Raiz).texto());
        tpAmb = StrToTpAmb(ok, Str(Leitor, "tpAmb"));
        verAplic = Str(Leitor, "verAplic");
        cStat = Int(Leitor, "cStat");
        xMotivo = Str(Leitor, "xMotivo");
        cUF = Int(Leitor, "cUF");
        if (cStat == 100 || cStat == 101 || cStat == 132)
        {
            const std::string prot = Leitor.rExtrai(1, "protMDFe");
            if (!prot.empty())
            {
                const auto internos = ElementosInternos(Leitor.Arquivo, "protMDFe");
                if (internos.empty())
                    return false;
                XMLprotMDFe = internos.front();
                if (!Leitor.rExtrai(2, "infProt").empty())
                {
                    LerInfProt(Leitor, protMDFe);
                    chMDFe = protMDFe.chMDFe;
                }
            }
        }
        procEventoMDFe.Clear();
        for (const std::string &grupo : ElementosInternos(Leitor.Arquivo, "procEventoMDFe"))
        {
            TRetEventoMDFe &ev = procEventoMDFe.New().RetEventoMDFe;
            ev.Leitor.Arquivo = grupo;
            ev.XML = grupo;
            if (!ev.LerXml())
                return false;
        }
        return true;
    }
    catch (const std::exception &)
    {
        return false;
    }
}

bool TRetConsMDFeNaoEnc::LerXml()
{
    try
    {
        InfMDFe.Clear();
        if (!LerRespostaRelida(Leitor) || Leitor.rExtrai(1, "retConsMDFeNaoEnc").empty())
            return false;
        bool ok = false;
        versao = Trim(Leitor.rAtributo("versao=", "retConsMDFeNaoEnc").texto());
        tpAmb = StrToTpAmb(ok, Str(Leitor, "tpAmb"));
        verAplic = Str(Leitor, "verAplic");
        cStat = Int(Leitor, "cStat");
        xMotivo = Str(Leitor, "xMotivo");
        cUF = Int(Leitor, "cUF");
        for (int k = 1; !Leitor.rExtrai(1, "infMDFe", "", k).empty(); ++k)
        {
            auto &i = InfMDFe.New();
            i.chMDFe = Str(Leitor, "chMDFe");
            i.nProt = Str(Leitor, "nProt");
        }
        return true;
    }
    catch (const std::exception &)
    {
        return false;
    }
}

} // namespace pmdfe
