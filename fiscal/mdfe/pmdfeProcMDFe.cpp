// pmdfeProcMDFe.cpp - the processed MDF-e envelope.
#include "fiscal/mdfe/pmdfeProcMDFe.h"

#include <filesystem>
#include <initializer_list>

#include "base/ZOVaUtil.h"
#include "fiscal/common/ZOVaDFeResposta.h"
#include "fiscal/common/pcnAuxiliar.h"
#include "fiscal/common/pcnLeitor.h"
#include "fiscal/mdfe/pmdfeRetEnvMDFe.h"

namespace pmdfe
{

namespace
{
std::string elemento(std::string_view tag, std::string_view valor)
{
    return "<" + std::string(tag) + ">" + std::string(valor) + "</" + std::string(tag) + ">";
}

// The first element of that name below the node, by the MDF-e's namespace; null when none.
const TNoMDFe *primeiroAbaixo(const TNoMDFe &no, std::string_view tag)
{
    const std::vector<const TNoMDFe *> achados = no.Abaixo(tag);
    return achados.empty() ? nullptr : achados.front();
}

// The element of that name holding the first value the sources give it (a child of theirs, else the first element
// of the name below them, each of the MDF-e's namespace); empty, never left out, when none has it.
std::string PreencherTAG(std::string_view tag, std::initializer_list<const TNoMDFe *> fontes)
{
    std::string v;
    for (const TNoMDFe *f : fontes)
        if (const TNoMDFe *o = v.empty() ? f->Elemento(tag) : nullptr)
            v = o->texto;
    for (const TNoMDFe *f : fontes)
        if (const TNoMDFe *o = v.empty() ? primeiroAbaixo(*f, tag) : nullptr)
            v = o->texto;
    return elemento(tag, EscaparTextoXML(v));
}

std::string lerArquivo(const std::string &caminho)
{
    return LoadFileToString(caminho).value_or("");
}

// A saved file read as a tree; one that is no XML document is an alert and reads as nothing.
std::optional<TNoMDFe> lerArvore(TGerador &g, const std::string &texto, const char *id, const char *tag,
                                 const std::vector<std::string> &comXml = {})
{
    try
    {
        return ArvoreNormal(texto, comXml);
    }
    catch (const EZOVaLeitorException &e)
    {
        g.wAlerta(id, tag, tag, e.what());
        return std::nullopt;
    }
}
} // namespace

void TProcMDFe::Assign(const TProcMDFe &o)
{
    PathMDFe = o.PathMDFe;
    PathRetConsReciMDFe = o.PathRetConsReciMDFe;
    PathRetConsSitMDFe = o.PathRetConsSitMDFe;
    Id = o.Id;
    tpAmb = o.tpAmb;
    verAplic = o.verAplic;
    chMDFe = o.chMDFe;
    dhRecbto = o.dhRecbto;
    dhRecbtoUTC = o.dhRecbtoUTC;
    nProt = o.nProt;
    digVal = o.digVal;
    cStat = o.cStat;
    xMotivo = o.xMotivo;
    Versao = o.Versao;
    cMsg = o.cMsg;
    xMsg = o.xMsg;
    signature.Assign(o.signature);
    XML_MDFe = o.XML_MDFe;
    XML_Prot = o.XML_Prot;
}

std::string TProcMDFe::dhRecbtoTexto() const
{
    return FormatDateTime("yyyy-mm-dd\"T\"hh:nn:ss", dhRecbto) + dhRecbtoUTC;
}

std::string TProcMDFe::ProtocoloDosCampos(const std::string &versaoAttr) const
{
    const auto e = [](std::string_view tag, std::string_view v) { return elemento(tag, EscaparTextoXML(v)); };
    std::string p = "<protMDFe " + versaoAttr + "><infProt";
    if (!Id.empty())
        p += " Id=\"" + EscaparTextoXML(Id) + "\"";
    p += ">" + e("tpAmb", TpAmbToStr(tpAmb)) + e("verAplic", verAplic) + e("chMDFe", chMDFe) +
         e("dhRecbto", dhRecbtoTexto()) + e("nProt", nProt) + e("digVal", digVal) + e("cStat", std::to_string(cStat)) +
         e("xMotivo", xMotivo) + "</infProt>";
    if (cMsg > 0 || !xMsg.empty())
        p += "<infFisco>" + e("cMsg", std::to_string(cMsg)) + e("xMsg", xMsg) + "</infFisco>";
    if (!signature.DigestValue.empty() || !signature.SignatureValue.empty())
    {
        TSignature s;
        s.Assign(signature);
        s.GerarXML();
        p += s.Gerador.ArquivoFormatoXML;
    }
    return p + "</protMDFe>";
}

// The protocol of this document among those of a receipt answer (each protMDFe of the MDF-e's namespace, read in
// the tree of the answer's normal form), copied in that form.
std::string TProcMDFe::ProtocoloDoRecibo(const std::string &resposta)
{
    nProt.clear();
    const std::optional<TNoMDFe> arvore = lerArvore(Gerador, resposta, "XR06", "PROTOCOLO", {"protMDFe"});
    if (!arvore)
        return {};
    for (const TNoMDFe *prot :
         arvore->DoMDFe("protMDFe") ? std::vector<const TNoMDFe *>{&*arvore} : arvore->Abaixo("protMDFe"))
    {
        const TNoMDFe *inf = prot->Elemento("infProt");
        if (inf && inf->Valor("chMDFe") == chMDFe)
            nProt = inf->Valor("nProt");
        if (!Trim(nProt).empty())
        {
            Gerador.ListaDeAlertas.Clear();
            return prot->xml;
        }
        Gerador.wAlerta("XR01", "PROTOCOLO/MDFe", "Numero do protocolo", "Nenhum valor informado");
    }
    return {};
}

// The protocol built from a situation answer: a cancelled document's dates and number come from infCanc. Each value
// is the answer's own element, else the protocol group's, else the first of its name; read in the tree, so a
// prefix, a comment or blanks change nothing.
std::string TProcMDFe::ProtocoloDaSituacao(const TNoMDFe &resposta) const
{
    const TNoMDFe *codigo = resposta.Elemento("cStat");
    const TNoMDFe *achado = primeiroAbaixo(resposta, codigo && codigo->texto == "101" ? "infCanc" : "infProt");
    const TNoMDFe vazio;
    const TNoMDFe &interno = achado ? *achado : vazio;
    const auto de = [&](std::string_view tag) { return PreencherTAG(tag, {&resposta, &interno}); };
    const auto doGrupo = [&](std::string_view tag) { return PreencherTAG(tag, {&interno}); };
    std::string p = "<protMDFe versao=\"" + EscaparTextoXML(Versao) + "\"><infProt>" + de("tpAmb") + de("verAplic") +
                    de("chMDFe") + doGrupo("dhRecbto") + doGrupo("nProt") + de("digVal") + de("cStat") + de("xMotivo") +
                    "</infProt>";
    const TNoMDFe *fisco = primeiroAbaixo(resposta, "infFisco");
    const TNoMDFe &mensagem = resposta.Elemento("cMsg") || !fisco ? resposta : *fisco;
    if (const TNoMDFe *cMsg = mensagem.Elemento("cMsg"); cMsg && !cMsg->texto.empty())
        p += "<infFisco>" + PreencherTAG("cMsg", {&mensagem}) + PreencherTAG("xMsg", {&mensagem}) + "</infFisco>";
    return p + "</protMDFe>";
}

bool TProcMDFe::GerarXML()
{
    Gerador.ListaDeAlertas.Clear();
    if (XML_MDFe.empty() && XML_Prot.empty())
    {
        std::string documento;
        chMDFe.clear();
        if (!std::filesystem::exists(PathMDFe))
            Gerador.wAlerta("XR04", "MDFe", "MDFe", "Arquivo não encontrado");
        else if (const std::string texto = lerArquivo(PathMDFe);
                 const auto arvore = lerArvore(Gerador, texto, "XR04", "MDFe"))
        {
            documento = FormaNormal(texto);
            // The key is the document's own: its infMDFe's Id, whatever the order of the attributes.
            const TNoMDFe *inf = arvore->DoMDFe("infMDFe") ? &*arvore : primeiroAbaixo(*arvore, "infMDFe");
            const std::string id = inf ? inf->Atributo("Id") : std::string();
            if (id.rfind("MDFe", 0) == 0)
                chMDFe = id.substr(4);
        }
        if (Trim(chMDFe).empty())
            Gerador.wAlerta("XR01", "ID/MDFe", "Numero da chave do MDFe", "Nenhum valor informado");

        std::string protocolo;
        const bool recibo = !PathRetConsReciMDFe.empty(), situacao = !PathRetConsSitMDFe.empty();
        if (!recibo && !situacao)
        {
            if (!chMDFe.empty() || !nProt.empty())
                protocolo = ProtocoloDosCampos("versao=\"" + EscaparTextoXML(Versao) + "\"");
            else
                Gerador.wAlerta("XR06", "RECIBO/SITUAÇÃO", "RECIBO/SITUAÇÃO", "Arquivo não encontrado");
        }
        else if (recibo && !situacao)
        {
            if (!std::filesystem::exists(PathRetConsReciMDFe))
                Gerador.wAlerta("XR06", "PROTOCOLO", "PROTOCOLO", "Arquivo não encontrado");
            else
                protocolo = ProtocoloDoRecibo(lerArquivo(PathRetConsReciMDFe));
        }
        else if (situacao && !recibo)
        {
            if (!std::filesystem::exists(PathRetConsSitMDFe))
                Gerador.wAlerta("XR06", "SITUAÇÃO", "SITUAÇÃO", "Arquivo não encontrado");
            else if (const auto resposta = lerArvore(Gerador, lerArquivo(PathRetConsSitMDFe), "XR06", "SITUAÇÃO"))
                protocolo = ProtocoloDaSituacao(*resposta);
        }
        XML_MDFe = documento;
        XML_Prot = protocolo;
    }
    if (Gerador.ListaDeAlertas.Count() != 0)
        return false;

    // The document is the MDFe element of the text's tree, with the namespace in scope declared on it.
    std::string corpo;
    try
    {
        const std::vector<TElementoNormal> achados =
            XML_MDFe.empty() ? std::vector<TElementoNormal>() : ElementosNormais(XML_MDFe, {"MDFe"});
        if (!achados.empty())
            corpo = achados.front().Normal;
    }
    catch (const EZOVaLeitorException &)
    {}
    // An envelope without the document or its protocol is no processed document: said, not reported as success.
    if (corpo.empty() || XML_Prot.empty())
    {
        Gerador.wAlerta("XR02", "mdfeProc", "MDFe processado",
                        corpo.empty() ? "MDFe não encontrado" : "Protocolo não encontrado");
        return false;
    }
    // A protocol that does not parse as one protMDFe (an unclosed tag, a comment hiding its end) would make a
    // stored document that does not parse either.
    try
    {
        DFeResposta::ConferirElemento(XML_Prot, "protMDFe");
    }
    catch (const EZOVaDFeRespostaInvalida &e)
    {
        Gerador.wAlerta("XR02", "protMDFe", "Protocolo", e.what());
        return false;
    }
    Gerador.ArquivoFormatoXML.clear();
    Gerador.wGrupo("?xml version=\"1.0\" encoding=\"UTF-8\"?", "", false);
    Gerador.wGrupo(std::string("mdfeProc versao=\"") + EscaparTextoXML(Versao) + "\" xmlns=\"" + NAME_SPACE_MDFE +
                   "\"");
    Gerador.wTexto(corpo);
    Gerador.wTexto(XML_Prot);
    Gerador.wGrupo("/mdfeProc");
    return Gerador.ListaDeAlertas.Count() == 0;
}

} // namespace pmdfe
