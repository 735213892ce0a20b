// pcnProcNFe.cpp - the authorisation protocol record and the processed nfeProc document.
#include "fiscal/nfe/pcnProcNFe.h"

#include <filesystem>

#include "base/ZOVaUtil.h"
#include "fiscal/common/ZOVaDFeResposta.h"
#include "fiscal/common/pcnAuxiliar.h"
#include "fiscal/common/pcnLeitor.h"
#include "fiscal/common/pcnTimeZone.h"

namespace
{
// The text after the first inicio up to the first fim after it; "" when either is missing.
std::string entre(std::string_view texto, std::string_view inicio, std::string_view fim)
{
    return RetornarConteudoEntre(texto, inicio, fim);
}

std::string elemento(std::string_view tag, std::string_view valor)
{
    return "<" + std::string(tag) + ">" + std::string(valor) + "</" + std::string(tag) + ">";
}

std::string escapar(std::string_view v)
{
    return FiltrarTextoXML(false, v, false, false);
}
} // namespace

void TProcNFe::Assign(const TProcNFe &Source)
{
    if (this == &Source)
        return;
    PathNFe = Source.PathNFe;
    PathRetConsReciNFe = Source.PathRetConsReciNFe;
    PathRetConsSitNFe = Source.PathRetConsSitNFe;
    tpAmb = Source.tpAmb;
    verAplic = Source.verAplic;
    chNFe = Source.chNFe;
    dhRecbto = Source.dhRecbto;
    dhRecbtoUTC = Source.dhRecbtoUTC;
    nProt = Source.nProt;
    digVal = Source.digVal;
    cStat = Source.cStat;
    xMotivo = Source.xMotivo;
    Versao = Source.Versao;
    cMsg = Source.cMsg;
    xMsg = Source.xMsg;
    XML_NFe = Source.XML_NFe;
    XML_prot = Source.XML_prot;
}

// The protocol from the object's own fields; the texts are escaped so that a message cannot break the document.
std::string TProcNFe::protocoloDosCampos() const
{
    std::string UF = verAplic.substr(0, 2);
    if (UF == "SV" || UF.size() < 2)
        UF = CodigoParaUF(StrToIntDef(chNFe.substr(0, 2), 0));
    const std::string id = nProt.find("ID") != std::string::npos ? nProt : "ID" + nProt;
    std::string dh = FormatDateTime("yyyy-mm-dd\"T\"hh:nn:ss", dhRecbto);
    if (Versao >= "3.10")
        dh += dhRecbtoUTC.empty() ? GetUTC(UF, dhRecbto) : dhRecbtoUTC;
    return "<protNFe versao=\"" + escapar(Versao) + "\"><infProt Id=\"" + escapar(id) + "\">" +
           elemento("tpAmb", TpAmbToStr(tpAmb)) + elemento("verAplic", escapar(verAplic)) +
           elemento("chNFe", escapar(chNFe)) + elemento("dhRecbto", dh) + elemento("nProt", escapar(nProt)) +
           elemento("digVal", escapar(digVal)) + elemento("cStat", std::to_string(cStat)) +
           elemento("xMotivo", escapar(xMotivo)) + elemento("cMsg", std::to_string(cMsg)) +
           elemento("xMsg", escapar(xMsg)) + "</infProt></protNFe>";
}

// The protocol built from a situation answer (retConsSitNFe); a cancelled document takes infCanc.
std::string TProcNFe::protocoloDaSituacao(const std::string &resposta) const
{
    const std::string status = Trim(entre(resposta, "<cStat>", "</cStat>"));
    const std::string interno = (status == "101" || status == "151" || status == "155")
                                    ? entre(resposta, "<infCanc", "</infCanc>")
                                    : entre(resposta, "<infProt", "</infProt>");
    auto de = [](std::string_view fonte, std::string_view tag) {
        return elemento(tag, entre(fonte, "<" + std::string(tag) + ">", "</" + std::string(tag) + ">"));
    };
    return "<protNFe versao=\"" + escapar(Versao) + "\"><infProt Id=\"ID" +
           escapar(entre(interno, "<nProt>", "</nProt>")) + "\">" + de(resposta, "tpAmb") + de(resposta, "verAplic") +
           de(resposta, "chNFe") + de(interno, "dhRecbto") + de(interno, "nProt") + de(resposta, "digVal") +
           de(resposta, "cStat") + de(resposta, "xMotivo") + de(resposta, "cMsg") + de(resposta, "xMsg") +
           "</infProt></protNFe>";
}

// A saved file is read in the normal form of its whole text; one that is no XML document is reported and read as
// nothing.
std::optional<std::string> TProcNFe::lerNormal(const std::string &caminho, const char *id, const char *tag)
{
    try
    {
        return FormaNormal(LoadFileToString(caminho).value_or(""));
    }
    catch (const EZOVaLeitorException &e)
    {
        Gerador.wAlerta(id, tag, tag, e.what());
        return std::nullopt;
    }
}

bool TProcNFe::GerarXML()
{
    Gerador.ListaDeAlertas.Clear();
    if (XML_NFe.empty() && XML_prot.empty())
    {
        std::string nfe;
        if (std::filesystem::exists(PathNFe))
        {
            TStringList linhas;
            linhas.setText(lerNormal(PathNFe, "XR04", "NFE").value_or(""));
            nfe = linhas.Text();
        }
        else
            Gerador.wAlerta("XR04", "NFE", "NFE", "Arquivo não encontrado");
        chNFe = entre(nfe, "Id=\"NFe", "\"");
        if (Trim(chNFe).empty())
            Gerador.wAlerta("XR01", "ID/NFE", "Numero da chave da NFe", "Nenhum valor informado");

        std::string protocolo;
        bool aMao = false;
        if (PathRetConsReciNFe.empty() && PathRetConsSitNFe.empty())
        {
            if (!chNFe.empty() || !nProt.empty())
                aMao = true;
            else
                Gerador.wAlerta("XR06", "RECIBO/SITUAÇÃO", "RECIBO/SITUAÇÃO", "Arquivo não encontrado");
        }
        if (!PathRetConsReciNFe.empty() && PathRetConsSitNFe.empty() && !aMao)
        {
            if (!std::filesystem::exists(PathRetConsReciNFe))
                Gerador.wAlerta("XR06", "PROTOCOLO", "PROTOCOLO", "Arquivo não encontrado");
            else if (const auto resposta = lerNormal(PathRetConsReciNFe, "XR06", "PROTOCOLO"))
            {
                TLeitor leitor;
                leitor.Arquivo = *resposta;
                for (int k = 1;; ++k)
                {
                    const std::string prot = leitor.rExtrai(1, "protNFe", "", k);
                    if (prot.empty())
                        break;
                    if (Trim(leitor.rCampo(tcStr, "chNFe").texto()) == chNFe)
                        nProt = Trim(leitor.rCampo(tcStr, "nProt").texto());
                    if (!Trim(nProt).empty())
                    {
                        protocolo = prot;
                        Gerador.ListaDeAlertas.Clear();
                        break;
                    }
                    Gerador.wAlerta("XR01", "PROTOCOLO/NFe", "Numero do protocolo", "Nenhum valor informado");
                }
            }
        }
        if (!PathRetConsSitNFe.empty() && PathRetConsReciNFe.empty() && !aMao)
        {
            if (!std::filesystem::exists(PathRetConsSitNFe))
                Gerador.wAlerta("XR06", "SITUAÇÃO", "SITUAÇÃO", "Arquivo não encontrado");
            else if (const auto resposta = lerNormal(PathRetConsSitNFe, "XR06", "SITUAÇÃO"))
                protocolo = protocoloDaSituacao(*resposta);
        }
        if (aMao)
            protocolo = protocoloDosCampos();
        XML_NFe = nfe;
        XML_prot = protocolo;
    }

    if (Gerador.ListaDeAlertas.Count() == 0)
    {
        const std::string corpo = entre(XML_NFe, "<NFe xmlns", "</NFe>");
        // An envelope without the document or without its protocol is no processed document: say so instead of
        // reporting success with nothing written.
        if (corpo.empty() || XML_prot.empty())
        {
            Gerador.wAlerta("XR02", "nfeProc", "NFe processada",
                            corpo.empty() ? "NFe não encontrada" : "Protocolo não encontrado");
            return false;
        }
        // A protocol that does not parse as one protNFe (an unclosed tag, a comment hiding its end, bytes that
        // are no UTF-8) would make a stored document that does not parse either.
        try
        {
            DFeResposta::ConferirElemento(XML_prot, "protNFe");
        }
        catch (const EZOVaDFeRespostaInvalida &e)
        {
            Gerador.wAlerta("XR02", "protNFe", "Protocolo", e.what());
            return false;
        }
        Gerador.ArquivoFormatoXML.clear();
        Gerador.wGrupo("?xml version=\"1.0\" encoding=\"UTF-8\"?", "", false);
        Gerador.wGrupo("nfeProc versao=\"" + escapar(Versao) + "\" xmlns=\"" + NAME_SPACE_NFE + "\"", "", false);
        Gerador.wTexto("<NFe xmlns" + corpo + "</NFe>");
        Gerador.wTexto(XML_prot);
        Gerador.wGrupo("/nfeProc", "", false);
    }
    return Gerador.ListaDeAlertas.Count() == 0;
}
