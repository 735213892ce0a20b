// pmdfeProcMDFe.cpp - the processed MDF-e envelope.
#include "fiscal/mdfe/pmdfeProcMDFe.h"

#include "base/ZOVaUtil.h"

namespace pmdfe
{

void TProcMDFe::Assign(const TProcMDFe &o)
{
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
    XML_MDFe = o.XML_MDFe;
    XML_Prot = o.XML_Prot;
}

std::string TProcMDFe::dhRecbtoTexto() const
{
    return FormatDateTime("yyyy-mm-dd\"T\"hh:nn:ss", dhRecbto) + dhRecbtoUTC;
}

std::string TProcMDFe::ProtocoloDosCampos(const std::string &versaoAttr) const
{
    std::string p = "<protMDFe " + versaoAttr + "><infProt>";
    p += "<tpAmb>" + TpAmbToStr(tpAmb) + "</tpAmb>";
    p += "<verAplic>" + verAplic + "</verAplic>";
    p += "<chMDFe>" + chMDFe + "</chMDFe>";
    p += "<dhRecbto>" + dhRecbtoTexto() + "</dhRecbto>";
    p += "<nProt>" + nProt + "</nProt>";
    p += "<digVal>" + digVal + "</digVal>";
    p += "<cStat>" + std::to_string(cStat) + "</cStat>";
    p += "<xMotivo>" + xMotivo + "</xMotivo></infProt>";
    if (cMsg > 0 || !xMsg.empty())
        p += "<infFisco><cMsg>" + std::to_string(cMsg) + "</cMsg><xMsg>" + xMsg + "</xMsg></infFisco>";
    return p + "</protMDFe>";
}

bool TProcMDFe::GerarXML()
{
    Gerador.ListaDeAlertas.Clear();
    std::string prot = XML_Prot;
    if (prot.empty() && XML_MDFe.empty())
        return false;
    if (prot.empty() && !nProt.empty())
        prot = ProtocoloDosCampos("versao=\"" + Versao + "\"");
    const size_t a = XML_MDFe.find("<MDFe xmlns");
    const size_t b = a == std::string::npos ? a : XML_MDFe.find("</MDFe>", a);
    if (prot.empty() || b == std::string::npos)
        return false;
    Gerador.ArquivoFormatoXML.clear();
    Gerador.wGrupo("?xml version=\"1.0\" encoding=\"UTF-8\"?", "", false);
    Gerador.wGrupo(std::string("mdfeProc versao=\"") + Versao + "\" xmlns=\"" + NAME_SPACE_MDFE + "\"");
    Gerador.wTexto(XML_MDFe.substr(a, b + 7 - a));
    Gerador.wTexto(prot);
    Gerador.wGrupo("/mdfeProc");
    return Gerador.ListaDeAlertas.Count() == 0;
}

} // namespace pmdfe
