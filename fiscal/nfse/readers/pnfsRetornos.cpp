// pnfsRetornos.cpp - readers of the batch receipt, the batch situation and the NFS-e lists (ABRASF family).
#include "fiscal/nfse/readers/pnfsRetornos.h"

#include "base/ZOVaUtil.h"
#include "fiscal/nfse/readers/pnfsNFSeR.h"
#include "fiscal/nfse/tables/pnfsConversao.h"

namespace
{
// A field's text with its references decoded once ("&amp;" last: "&amp;lt;" is the text "&lt;"); CDATA is text.
std::string Campo(TLeitor &l, std::string_view tag)
{
    std::string t = Trim(l.rCampo(tcEsp, tag).texto());
    if (t.rfind("<![CDATA[", 0) == 0 && t.size() >= 12 && t.ends_with("]]>"))
        return t.substr(9, t.size() - 12);
    for (auto [de, para] :
         {std::pair{"&lt;", "<"}, {"&gt;", ">"}, {"&quot;", "\""}, {"&#39;", "'"}, {"&apos;", "'"}, {"&amp;", "&"}})
        t = StringReplace(t, de, para);
    return t;
}

// A date or a date-time, by the length of the text; an unreadable one raises (the reader stops there).
TDateTime DataOuDataHora(TLeitor &l, std::string_view tag)
{
    const std::string t = Trim(l.rCampo(tcEsp, tag).texto());
    if (t.empty())
        return TDateTime();
    const TValor v = l.rCampo(t.size() < 11 ? tcDat : tcDatHor, tag);
    if (const auto *d = std::get_if<TDateTime>(&v.dado()))
        return *d;
    return TDateTime();
}

// The n-th (from 1) element named tag in text, whole; empty when there is none.
std::string Elemento(const std::string &texto, const std::string &tag, size_t n = 1)
{
    size_t p = 0;
    for (size_t i = 1;; ++i)
    {
        size_t a = texto.find("<" + tag + ">", p);
        const size_t b = texto.find("<" + tag + " ", p);
        if (a == std::string::npos || (b != std::string::npos && b < a))
            a = b;
        if (a == std::string::npos)
            return {};
        const size_t f = texto.find("</" + tag + ">", a);
        if (f == std::string::npos)
            return {};
        if (i == n)
            return texto.substr(a, f + tag.size() + 3 - a);
        p = f + tag.size() + 3;
    }
}

std::vector<std::string> Elementos(const std::string &texto, const std::string &tag)
{
    std::vector<std::string> r;
    for (size_t n = 1;; ++n)
    {
        std::string e = Elemento(texto, tag, n);
        if (e.empty())
            return r;
        r.push_back(std::move(e));
    }
}

// The ABRASF messages of a text: MensagemRetorno in the first list of messages, or in the whole text.
void LerMensagensAbrasf(const std::string &texto, std::vector<TMsgRetorno> &lista)
{
    std::string escopo = Elemento(texto, "ListaMensagemRetorno");
    if (escopo.empty())
        escopo = Elemento(texto, "ListaMensagemRetornoLote");
    if (escopo.empty())
        escopo = texto;
    TLeitor l;
    for (const std::string &m : Elementos(escopo, "MensagemRetorno"))
    {
        l.Grupo = m;
        TMsgRetorno r;
        r.IdentificacaoRps.Numero = Campo(l, "Numero");
        r.IdentificacaoRps.Serie = Campo(l, "Serie");
        bool ok = false;
        r.IdentificacaoRps.Tipo = StrToTipoRPS(ok, Campo(l, "Tipo"));
        r.Codigo = Campo(l, "Codigo");
        r.Mensagem = Campo(l, "Mensagem");
        r.Correcao = Campo(l, "Correcao");
        lista.push_back(std::move(r));
    }
    for (const std::string &m : Elementos(escopo, "ErroWebServiceResposta"))
    {
        l.Grupo = m;
        lista.push_back(TMsgRetorno{Campo(l, "CodigoErro"), Campo(l, "MensagemErro"), {}, {}, {}});
    }
    for (const std::string &m : Elementos(escopo, "Erro"))
    {
        l.Grupo = m;
        lista.push_back(TMsgRetorno{Campo(l, "ErroID"), Campo(l, "ErroMensagem"), Campo(l, "ErroSolucao"), {}, {}});
    }
}

// SOAP faults, for every provider.
void LerFalhas(const std::string &texto, std::vector<TMsgRetorno> &lista)
{
    TLeitor l;
    for (const std::string &f : Elementos(texto, "Fault"))
    {
        l.Grupo = f;
        TMsgRetorno r;
        r.Codigo = Campo(l, "faultcode");
        if (r.Codigo.empty())
            r.Codigo = Campo(l, "Code");
        r.Mensagem = Campo(l, "faultstring");
        if (r.Mensagem.empty())
            r.Mensagem = Campo(l, "Reason");
        r.Correcao = Campo(l, "Detail");
        lista.push_back(std::move(r));
    }
}
} // namespace

std::string LimparRetorno(const std::string &xml, TnfseProvedor Provedor)
{
    return RetirarNameSpacesRetorno(RetirarXmlLang(RetirarPrefixos(xml, Provedor)));
}

bool TretEnvLote::LerXml()
{
    const std::string texto = LimparRetorno(Leitor.Arquivo, Provedor);
    bool ok = true;
    try
    {
        Leitor.Grupo = texto;
        InfRec.NumeroLote = Campo(Leitor, "NumeroLote");
        InfRec.Protocolo = Campo(Leitor, "Protocolo");
        InfRec.DataRecebimento = DataOuDataHora(Leitor, "DataRecebimento");
        LerMensagensAbrasf(texto, InfRec.MsgRetorno);
    }
    catch (const std::exception &)
    {
        ok = false;
    }
    LerFalhas(texto, InfRec.MsgRetorno);
    return ok;
}

bool TretSitLote::LerXml()
{
    const std::string texto = LimparRetorno(Leitor.Arquivo, Provedor);
    try
    {
        std::string resposta;
        for (const char *nome : {"ConsultarSituacaoLoteRpsResposta", "Consultarsituacaoloterpsresposta",
                                 "ConsultarLoteRpsResposta", "ConsultarSituacaoLoteRpsResult"})
            if (resposta = Elemento(texto, nome); !resposta.empty())
                break;
        if (!resposta.empty())
        {
            Leitor.Grupo = resposta;
            InfSit.NumeroLote = Campo(Leitor, "NumeroLote");
            InfSit.Situacao = Campo(Leitor, "Situacao");
            const std::string lista = Elemento(resposta, "ListaMensagemRetorno");
            for (const std::string &m : Elementos(lista, "MensagemRetorno"))
            {
                Leitor.Grupo = m;
                TMsgRetorno r;
                r.IdentificacaoRps.Numero = Campo(Leitor, "Numero");
                r.IdentificacaoRps.Serie = Campo(Leitor, "Serie");
                bool convertido = false;
                r.IdentificacaoRps.Tipo = StrToTipoRPS(convertido, Campo(Leitor, "Tipo"));
                r.Codigo = Campo(Leitor, "Codigo");
                r.Mensagem = Campo(Leitor, "Mensagem");
                r.Correcao = Campo(Leitor, "Correcao");
                // The last message with a code decides: E92 (batch still waiting) keeps the query asking.
                if (!r.Codigo.empty())
                    InfSit.Situacao = r.Codigo == "E92" ? "2" : "Erro";
                InfSit.MsgRetorno.push_back(std::move(r));
            }
        }
        const size_t antes = InfSit.MsgRetorno.size();
        LerFalhas(texto, InfSit.MsgRetorno);
        if (InfSit.MsgRetorno.size() > antes)
            InfSit.Situacao = "Erro";
    }
    catch (const std::exception &)
    {
        return false;
    }
    return true;
}

bool TRetornoNFSe::LerXml()
{
    const std::string texto = LimparRetorno(Leitor.Arquivo, Provedor);
    bool ok = true;
    try
    {
        Leitor.Grupo = texto;
        Situacao = Campo(Leitor, "Situacao");
        for (const std::string &comp : Elementos(texto, "CompNfse"))
        {
            TCompNFSe item;
            TNFSeR leitor(*item.NFSe);
            leitor.Provedor = Provedor;
            leitor.TabServicosExt = TabServicosExt;
            leitor.PathIniCidades = PathIniCidades;
            leitor.Leitor.Arquivo = comp;
            if (!leitor.LerXml())
                ok = false;
            // The invoice itself: the provider's result template puts the CompNfse around it again.
            const size_t inicio = comp.find('>') + 1;
            item.NFSe->XML = comp.substr(inicio, comp.size() - inicio - std::string("</CompNfse>").size());
            ListaNFSe.CompNFSe.push_back(std::move(item));
        }
        std::string semNotas = texto;
        // Messages of the answer itself, not those an invoice may carry inside it.
        for (const std::string &comp : Elementos(texto, "CompNfse"))
            semNotas = StringReplace(semNotas, comp, "");
        LerMensagensAbrasf(semNotas, ListaNFSe.MsgRetorno);
    }
    catch (const std::exception &)
    {
        ok = false;
    }
    LerFalhas(texto, ListaNFSe.MsgRetorno);
    return ok;
}
