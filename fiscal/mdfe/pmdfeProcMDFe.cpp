// pmdfeProcMDFe.cpp - the processed MDF-e envelope.
#include "fiscal/mdfe/pmdfeProcMDFe.h"

#include <filesystem>

#include "base/ZOVaUtil.h"
#include "fiscal/common/ZOVaDFeResposta.h"
#include "fiscal/common/pcnAuxiliar.h"
#include "fiscal/common/pcnLeitor.h"

namespace pmdfe
{

namespace
{
std::string entre(std::string_view texto, std::string_view inicio, std::string_view fim)
{
    return RetornarConteudoEntre(texto, inicio, fim);
}

std::string elemento(std::string_view tag, std::string_view valor)
{
    return "<" + std::string(tag) + ">" + std::string(valor) + "</" + std::string(tag) + ">";
}

// The element of that name as it stands in the text: empty when the text lacks it.
std::string PreencherTAG(std::string_view tag, std::string_view fonte)
{
    return elemento(tag, entre(fonte, "<" + std::string(tag) + ">", "</" + std::string(tag) + ">"));
}

std::string lerArquivo(const std::string &caminho)
{
    return LoadFileToString(caminho).value_or("");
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

// The protocol of this document among those of a receipt answer, copied as it stands.
std::string TProcMDFe::ProtocoloDoRecibo(const std::string &resposta)
{
    TLeitor leitor;
    leitor.Arquivo = resposta;
    leitor.Grupo = resposta;
    nProt.clear();
    for (int k = 1;; ++k)
    {
        const std::string prot = leitor.rExtrai(1, "protMDFe", "", k);
        if (prot.empty())
            return {};
        if (Trim(leitor.rCampo(tcStr, "chMDFe").texto()) == chMDFe)
            nProt = Trim(leitor.rCampo(tcStr, "nProt").texto());
        if (!Trim(nProt).empty())
        {
            Gerador.ListaDeAlertas.Clear();
            return prot;
        }
        Gerador.wAlerta("XR01", "PROTOCOLO/MDFe", "Numero do protocolo", "Nenhum valor informado");
    }
}

// The protocol built from a situation answer: a cancelled document's dates and number come from infCanc.
std::string TProcMDFe::ProtocoloDaSituacao(const std::string &resposta) const
{
    const std::string status = Trim(entre(resposta, "<cStat>", "</cStat>"));
    const std::string interno =
        status == "101" ? entre(resposta, "<infCanc", "</infCanc>") : entre(resposta, "<infProt", "</infProt>");
    std::string p = "<protMDFe versao=\"" + EscaparTextoXML(Versao) + "\"><infProt>" + PreencherTAG("tpAmb", resposta) +
                    PreencherTAG("verAplic", resposta) + PreencherTAG("chMDFe", resposta) +
                    PreencherTAG("dhRecbto", interno) + PreencherTAG("nProt", interno) +
                    PreencherTAG("digVal", resposta) + PreencherTAG("cStat", resposta) +
                    PreencherTAG("xMotivo", resposta) + "</infProt>";
    if (!Trim(entre(resposta, "<cMsg>", "</cMsg>")).empty())
        p += "<infFisco>" + PreencherTAG("cMsg", resposta) + PreencherTAG("xMsg", resposta) + "</infFisco>";
    return p + "</protMDFe>";
}

bool TProcMDFe::GerarXML()
{
    Gerador.ListaDeAlertas.Clear();
    if (XML_MDFe.empty() && XML_Prot.empty())
    {
        std::string documento;
        if (std::filesystem::exists(PathMDFe))
            documento = lerArquivo(PathMDFe);
        else
            Gerador.wAlerta("XR04", "MDFe", "MDFe", "Arquivo não encontrado");
        chMDFe = entre(documento, "Id=\"MDFe", "\"");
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
            else
                protocolo = ProtocoloDaSituacao(lerArquivo(PathRetConsSitMDFe));
        }
        XML_MDFe = documento;
        XML_Prot = protocolo;
    }
    if (Gerador.ListaDeAlertas.Count() != 0)
        return false;

    const size_t a = XML_MDFe.find("<MDFe xmlns");
    const size_t b = a == std::string::npos ? a : XML_MDFe.find("</MDFe>", a);
    // An envelope without the document or its protocol is no processed document: said, not reported as success.
    if (b == std::string::npos || XML_Prot.empty())
    {
        Gerador.wAlerta("XR02", "mdfeProc", "MDFe processado",
                        b == std::string::npos ? "MDFe não encontrado" : "Protocolo não encontrado");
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
    Gerador.wTexto(XML_MDFe.substr(a, b + 7 - a));
    Gerador.wTexto(XML_Prot);
    Gerador.wGrupo("/mdfeProc");
    return Gerador.ListaDeAlertas.Count() == 0;
}

} // namespace pmdfe
