// pcnRetEnvNFe.cpp - batch answer, situation query and voiding messages of the NF-e.
#include "fiscal/nfe/pcnRetEnvNFe.h"

#include <algorithm>
#include <cctype>
#include <fstream>
#include <sstream>

#include "base/ZOVaUtil.h"
#include "fiscal/common/pcnAuxiliar.h"

using namespace pcnMensagem;

namespace
{
const std::string kNs = std::string("xmlns=\"") + NAME_SPACE_NFE + "\"";

// Zero-filled to the width; a longer number keeps its leftmost digits.
std::string Largura(int64_t n, size_t largura)
{
    std::string s = std::to_string(n < 0 ? -n : n);
    if (s.size() > largura)
        return s.substr(0, largura);
    return std::string(largura - s.size(), '0') + s;
}

std::string Documento(std::string_view s)
{
    std::string r;
    for (char c : s)
        if (std::isalnum(static_cast<unsigned char>(c)))
            r += char(std::toupper(static_cast<unsigned char>(c)));
    return r;
}
} // namespace

bool TretEnvNFe::LerXml()
{
    return LerResposta(Leitor, "retEnviNFe", *this, [&] {
        cUF = Inteiro(Leitor, "cUF");
        infRec.nRec = Texto(Leitor, "nRec");
        infRec.dhRecbto = DataHora(Leitor, "dhRecbto");
        infRec.tMed = Inteiro(Leitor, "tMed");
    });
}

// ----- situation --------------------------------------------------------------------------------------------------

bool TConsSitNFe::GerarXML()
{
    Gerador.ArquivoFormatoXML.clear();
    Gerador.ListaDeAlertas.Clear();
    Gerador.wGrupo("consSitNFe " + kNs + " versao=\"" + Versao + "\"");
    Gerador.wCampo(tcStr, "EP03", "tpAmb", 1, 1, 1, TpAmbToStr(tpAmb), "Identificação do Ambiente");
    Gerador.wCampo(tcStr, "EP04", "xServ", 9, 9, 1, "CONSULTAR", "Descrição do serviço");
    Gerador.wCampo(tcEsp, "EP05", "chNFe", 44, 44, 1, Digitos(chNFe), "Chave da NFe");
    Gerador.wGrupo("/consSitNFe");
    return Gerador.ListaDeAlertas.Count() == 0;
}

std::string TConsSitNFe::ObterNomeArquivo() const
{
    return Digitos(chNFe) + "-ped-sit.xml";
}

bool TRetConsSitNFe::LerXml()
{
    static constexpr int kComProtocolo[] = {100, 101, 104, 110, 150, 151, 155, 301, 302, 303};
    TLeitor &l = Leitor;
    return LerResposta(l, "retConsSitNFe", *this, [&] {
        nRec = Texto(l, "nRec");
        cUF = Inteiro(l, "cUF");
        dhRecbto = DataHora(l, "dhRecbto");
        chNfe = Texto(l, "chNFe");

        if (std::find(std::begin(kComProtocolo), std::end(kComProtocolo), cStat) != std::end(kComProtocolo) &&
            !l.rExtrai(1, "protNFe").empty())
        {
            XMLprotNFe = l.Grupo;
            if (!l.rExtrai(2, "infProt").empty())
            {
                protNFe.tpAmb = Ambiente(l);
                protNFe.verAplic = Texto(l, "verAplic");
                protNFe.chNFe = Texto(l, "chNFe");
                protNFe.dhRecbto = DataHora(l, "dhRecbto");
                protNFe.nProt = Texto(l, "nProt");
                protNFe.digVal = Texto(l, "digVal");
                protNFe.cStat = Inteiro(l, "cStat");
                protNFe.xMotivo = Texto(l, "xMotivo");
                protNFe.cMsg = Inteiro(l, "cMsg");
                protNFe.xMsg = Texto(l, "xMsg");
            }
        }

        retCancNFe.cStat = 0;
        if ((cStat == 101 || cStat == 151 || cStat == 155) && !l.rExtrai(1, "infCanc").empty())
        {
            retCancNFe.tpAmb = Ambiente(l);
            retCancNFe.verAplic = Texto(l, "verAplic");
            retCancNFe.cStat = Inteiro(l, "cStat");
            retCancNFe.xMotivo = Texto(l, "xMotivo");
            retCancNFe.cUF = Inteiro(l, "cUF");
            retCancNFe.chNFE = Texto(l, "chNFe");
            retCancNFe.dhRecbto = DataHora(l, "dhRecbto");
            retCancNFe.nProt = Texto(l, "nProt");
        }

        procEventoNFe.Clear();
        for (int i = 1;; ++i)
        {
            const std::string grupo = l.rExtrai(1, "procEventoNFe", "", i);
            if (grupo.empty())
                break;
            TRetEventoNFe &ev = procEventoNFe.New().RetEventoNFe;
            ev.Leitor.Arquivo = grupo;
            ev.XML = UTF8ToCP1252(grupo);
            // An event that cannot be read refuses the answer rather than standing in it half read.
            if (!ev.LerXml())
                throw EZOVaLeitorException("Evento " + std::to_string(i) + " da consulta ilegível");
        }
    });
}

// ----- voiding ----------------------------------------------------------------------------------------------------

bool TinutNFe::GerarXML()
{
    TGerador &g = Gerador;
    g.ArquivoFormatoXML.clear();
    g.ListaDeAlertas.Clear();
    const std::string cnpj = Documento(CNPJ);
    ID = "ID" + Largura(cUF, 2) + Largura(ano % 100, 2) + cnpj + Largura(modelo, 2) + Largura(serie, 3) +
         Largura(nNFIni, 9) + Largura(nNFFin, 9);

    g.wGrupo("inutNFe " + kNs + " versao=\"" + Versao + "\"");
    g.wGrupo("infInut Id=\"" + ID + "\"");
    if (ID.size() < 43)
        g.wAlerta("DP04", "ID", "", "ID de inutilização inválido");
    g.wCampo(tcStr, "DP05", "tpAmb", 1, 1, 1, TpAmbToStr(tpAmb), "Identificação do Ambiente");
    g.wCampo(tcStr, "DP06", "xServ", 10, 10, 1, "INUTILIZAR", "Descrição do serviço");
    g.wCampo(tcInt, "DP07", "cUF", 2, 2, 1, cUF, "Código do UF (Unidade da Federação)");
    if (!ValidarCodigoUF(cUF))
        g.wAlerta("DP07", "cUF", "Código do UF (Unidade da Federação)", "Conteúdo inválido");
    if (ano > 2000)
        ano -= 2000;
    g.wCampo(tcInt, "DP08", "ano", 2, 2, 1, ano, "Ano");
    g.wCampo(tcStr, "DP09", "CNPJ", 14, 14, 1, cnpj, "CNPJ(MF)");
    if (!pcn::ValidarCNPJ(cnpj))
        g.wAlerta("DP09", "CNPJ", "CNPJ(MF)", "Conteúdo inválido");
    g.wCampo(tcInt, "DP10", "mod", 2, 2, 1, modelo, "Modelo");
    g.wCampo(tcInt, "DP11", "serie", 1, 3, 1, serie, "Série do Documento Fiscal");
    g.wCampo(tcInt, "DP12", "nNFIni", 1, 9, 1, nNFIni, "Numero inicial");
    g.wCampo(tcInt, "DP13", "nNFFin", 1, 9, 1, nNFFin, "Numero final");
    if (nNFFin < nNFIni)
        g.wAlerta("DP13", "nNFFin", "Numero final", "O numero final não pode ser menor que o inicial");
    g.wCampo(tcStr, "DP14", "xJust", 15, 255, 1,
             FiltrarTextoXML(g.Opcoes.RetirarEspacos, xJust, g.Opcoes.RetirarAcentos, true, ";"), "Justificativa");
    g.wGrupo("/infInut");
    if (!signature.URI.empty())
    {
        signature.Gerador.Opcoes.IdentarXML = g.Opcoes.IdentarXML;
        signature.GerarXML();
        g.wTexto(signature.Gerador.ArquivoFormatoXML);
    }
    g.wGrupo("/inutNFe");
    return g.ListaDeAlertas.Count() == 0;
}

std::string TinutNFe::ObterNomeArquivo() const
{
    return Digitos(ID) + "-ped-inu.xml";
}

bool TinutNFe::LerXML(const std::string &CaminhoArquivo)
{
    std::ifstream f(CaminhoArquivo, std::ios::binary);
    if (!f)
        throw std::runtime_error("Arquivo: " + CaminhoArquivo + " não encontrado.");
    std::ostringstream o;
    o << f.rdbuf();
    return LerXMLFromString(o.str());
}

bool TinutNFe::LerXMLFromString(const std::string &axml)
{
    // Read in the normal form of the whole text; a text that is no XML is refused.
    TLeitor &l = Leitor;
    l.Arquivo = FormaNormal(axml);
    if (!l.rExtrai(1, "infInut").empty())
    {
        XML = axml;
        ID = l.rAtributo("Id").texto();
        tpAmb = Ambiente(l);
        cUF = Inteiro(l, "cUF");
        ano = Inteiro(l, "ano");
        CNPJ = Texto(l, "CNPJ");
        modelo = Inteiro(l, "mod");
        serie = Inteiro(l, "serie");
        nNFIni = Inteiro(l, "nNFIni");
        nNFFin = Inteiro(l, "nNFFin");
        xJust = Texto(l, "xJust");
        if (!l.rExtrai(1, "inutNFe").empty())
            Versao = l.rAtributo("versao").texto();
    }
    if (!l.rExtrai(1, "Signature").empty())
    {
        signature.URI = l.rAtributo("URI", "Reference").texto();
        signature.DigestValue = Texto(l, "DigestValue");
        signature.SignatureValue = Texto(l, "SignatureValue");
        signature.X509Certificate = Texto(l, "X509Certificate");
    }
    TRetInutNFe r;
    r.Leitor.Arquivo = l.Arquivo;
    const bool ok = r.LerXml();
    if (ID.empty())
    {
        ID = r.Id;
        tpAmb = r.tpAmb;
    }
    TRetInutNFe &d = RetInutNFe;
    d.Id = r.Id;
    d.tpAmb = r.tpAmb;
    d.verAplic = r.verAplic;
    d.cStat = r.cStat;
    d.xMotivo = r.xMotivo;
    d.cUF = r.cUF;
    d.xJust = r.xJust;
    d.ano = r.ano;
    d.CNPJ = r.CNPJ;
    d.Modelo = r.Modelo;
    d.Serie = r.Serie;
    d.nNFIni = r.nNFIni;
    d.nNFFin = r.nNFFin;
    d.dhRecbto = r.dhRecbto;
    d.nProt = r.nProt;
    return ok;
}

bool TRetInutNFe::LerXml()
{
    try
    {
        TLeitor &l = Leitor;
        l.Arquivo = FormaNormal(l.Arquivo);
        if (!l.rExtrai(1, "inutNFe").empty())
            Id = l.rAtributo("Id").texto();
        bool resposta = !l.rExtrai(1, "retInutNFe").empty();
        if (!resposta && l.rExtrai(1, "infInut").empty())
            return false;
        versao = resposta ? l.rAtributo("versao").texto() : std::string();
        tpAmb = Ambiente(l);
        verAplic = Texto(l, "verAplic");
        cStat = Inteiro(l, "cStat");
        xMotivo = Texto(l, "xMotivo");
        cUF = Inteiro(l, "cUF");
        ano = Inteiro(l, "ano");
        CNPJ = Texto(l, "CNPJ");
        Modelo = Inteiro(l, "mod");
        Serie = Inteiro(l, "serie");
        nNFIni = Inteiro(l, "nNFIni");
        nNFFin = Inteiro(l, "nNFFin");
        dhRecbto = DataHora(l, "dhRecbto");
        nProt = Texto(l, "nProt");
        if (!l.rExtrai(1, "infInut").empty())
            xJust = Texto(l, "xJust");
        return true;
    }
    catch (const std::exception &)
    {
        return false;
    }
}
