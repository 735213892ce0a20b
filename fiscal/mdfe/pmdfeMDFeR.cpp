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
// The offset written after the seconds of a date-time ("-03:00"), "" when none.
std::string Offset(const std::string &dh)
{
    return dh.size() >= 25 && (dh[19] == '-' || dh[19] == '+') ? dh.substr(19, 6) : std::string();
}

const std::string kIdInvalido = "XML do MDF-e com conteúdo inválido em infMDFe/Id: \"";

// A value of digits only (the RNTRC), refused with its path otherwise: the writer writes its digits alone.
std::string Digitos(TLeitor &l, std::string valor, std::string_view tag)
{
    if (!valor.empty() && !StrIsNumber(valor))
        throw EZOVaLeitorException("XML do MDF-e com conteúdo inválido em " + l.Caminho(tag) + ": \"" + valor + "\"");
    return valor;
}
} // namespace

std::string TMDFeR::str(std::string_view tag)
{
    const std::string bruto = Trim(Leitor.rCampo(tcEsp, tag).texto());
    if (bruto.find("<![CDATA[") == std::string::npos)
        return Trim(ReverterFiltroTextoXML(bruto));
    // CDATA sections as they stand, the text between them decoded: a "]]>" is written split across two sections.
    std::string r;
    for (size_t p = 0; p < bruto.size();)
    {
        const size_t a = bruto.find("<![CDATA[", p);
        const size_t f = a == std::string::npos ? a : bruto.find("]]>", a + 9);
        if (f == std::string::npos)
        {
            r += ReverterFiltroTextoXML(bruto.substr(p));
            break;
        }
        r += ReverterFiltroTextoXML(bruto.substr(p, a - p)) + bruto.substr(a + 9, f - a - 9);
        p = f + 3;
    }
    // Blanks at the ends of a section are trimmed as those of plain text are.
    return Trim(r);
}
int TMDFeR::inteiro(std::string_view tag)
{
    return mdfeleitura::Int(Leitor, tag);
}
double TMDFeR::decimal(std::string_view tag)
{
    return mdfeleitura::Dec(Leitor, tag);
}
TDateTime TMDFeR::data(TpcnTipoCampo tipo, std::string_view tag)
{
    return mdfeleitura::Data(Leitor, tipo, tag);
}

template <class G>
void TMDFeR::LerCampos(G &v, int parte)
{
    mdfeleitura::LerCampos(Leitor, v, parte, [this](std::string_view tag) { return str(tag); });
}

void TMDFeR::LerLacres(int nivel, const char *grupo, TlacresCollection &l)
{
    for (int k = 1; !Leitor.rExtrai(nivel, grupo, "", k).empty(); ++k)
        l.New().nLacre = str("nLacre");
}

void TMDFeR::LerProp(int nivel, Tprop &p)
{
    if (!Leitor.rExtrai(nivel, "prop").empty())
        LerCampos(p);
}

void TMDFeR::LerValePed(int nivel, TvalePed &v)
{
    if (Leitor.rExtrai(nivel, "valePed").empty())
        return;
    for (int k = 1; !Leitor.rExtrai(nivel + 1, "disp", "", k).empty(); ++k)
    {
        auto &d = v.disp.New();
        d.CNPJForn = str("CNPJForn");
        d.CNPJPg = str("CNPJPg");
        if (d.CNPJPg.empty())
            d.CNPJPg = str("CPFPg");
        d.nCompra = str("nCompra");
        d.vValePed = decimal("vValePed");
        d.tpValePed = str("tpValePed");
    }
    // The category follows the last device.
    const std::string &grupo = Leitor.Nivel[nivel];
    const size_t fimDisp = grupo.rfind("</disp>");
    TLeitor resto;
    resto.Grupo = fimDisp == std::string::npos ? grupo : grupo.substr(fimDisp);
    v.categCombVeic = mdfeleitura::Str(resto, "categCombVeic");
}

void TMDFeR::LerUnidTransp(int nivel, TinfUnidTranspCTeCollection &l)
{
    for (int k = 1; !Leitor.rExtrai(nivel, "infUnidTransp", "", k).empty(); ++k)
    {
        auto &u = l.New();
        LerCampos(u, 0);
        // The unit's own qtdRat (its rows' second run) is the one after its last load unit.
        const std::string grupo = Leitor.Grupo;
        const size_t fimCarga = grupo.rfind("</infUnidCarga>");
        {
            TLeitor proprio;
            proprio.Grupo = fimCarga == std::string::npos ? grupo : grupo.substr(fimCarga);
            const std::string qtdRat = Trim(proprio.rCampo(tcEsp, "qtdRat").texto());
            if (!qtdRat.empty() && !mdfeleitura::FormaDeNumero(qtdRat, true))
                mdfeleitura::Recusar(Leitor, "qtdRat", qtdRat);
            u.qtdRat = ZOVaDFeUtil::LerDecimal(qtdRat);
            u.qtdRatInformado = !qtdRat.empty();
        }
        LerLacres(nivel + 1, "lacUnidTransp", u.lacUnidTransp);
        for (int c = 1; !Leitor.rExtrai(nivel + 1, "infUnidCarga", "", c).empty(); ++c)
        {
            auto &uc = u.infUnidCarga.New();
            LerCampos(uc);
            LerLacres(nivel + 2, "lacUnidCarga", uc.lacUnidCarga);
        }
    }
}

void TMDFeR::LerPeri(int nivel, TPeriCTeCollection &l)
{
    for (int k = 1; !Leitor.rExtrai(nivel, "peri", "", k).empty(); ++k)
        LerCampos(l.New());
}

void TMDFeR::LerAtributos()
{
    TLeitor &L = Leitor;
    TMDFe &m = MDFe;
    // infMDFe attributes
    const size_t pos = L.Arquivo.find("infMDFe");
    const std::string resto = pos == std::string::npos ? std::string() : L.Arquivo.substr(pos);
    L.Grupo = resto;
    m.infMDFe.Id = Trim(L.rAtributo("Id=", "infMDFe").texto());
    if (OnlyNumber(m.infMDFe.Id).empty())
        throw EZOVaLeitorException("Não encontrei o atributo: Id");
    // The schema's pattern takes any 44 digits: the check digit is the reader's to confer.
    const std::string chave = m.infMDFe.Id.substr(m.infMDFe.Id.starts_with("MDFe") ? 4 : 0);
    if (chave.size() == 44 && !DigitoDaChaveConfere(chave))
        throw EZOVaLeitorException(kIdInvalido + m.infMDFe.Id + "\" (dígito verificador)");
    const std::string versao = Trim(L.rAtributo("versao=", "infMDFe").texto());
    m.infMDFe.versao = versao.empty() ? -1 : ZOVaDFeUtil::LerDecimal(versao);
    if (versao.empty() || OnlyNumber(versao).empty())
    {
        m.infMDFe.versao = -1;
        throw EZOVaLeitorException("Não encontrei o atributo: versao");
    }
}

void TMDFeR::LerIde()
{
    TLeitor &L = Leitor;
    if (L.rExtrai(1, "ide").empty())
        return;
    TIde &i = MDFe.Ide;
    LerCampos(i);
    for (int k = 1; !L.rExtrai(2, "infMunCarrega", "", k).empty(); ++k)
        LerCampos(i.infMunCarrega.New());
    for (int k = 1; !L.rExtrai(2, "infPercurso", "", k).empty(); ++k)
        LerCampos(i.infPercurso.New());
}

void TMDFeR::LerEmit()
{
    TLeitor &L = Leitor;
    if (L.rExtrai(1, "emit").empty())
        return;
    LerCampos(MDFe.emit);
    if (!L.rExtrai(2, "enderEmit").empty())
        LerCampos(MDFe.emit.enderEmit);
}

void TMDFeR::LerInfANTT(TinfANTT &a)
{
    TLeitor &L = Leitor;
    a.RNTRC = Digitos(L, str("RNTRC"), "RNTRC");
    for (int k = 1; !L.rExtrai(3, "infCIOT", "", k).empty(); ++k)
        LerCampos(a.infCIOT.New());
    LerValePed(3, a.valePed);
    for (int k = 1; !L.rExtrai(3, "infContratante", "", k).empty(); ++k)
    {
        auto &c = a.infContratante.New();
        LerCampos(c);
        if (!L.rExtrai(4, "infContrato").empty())
            LerCampos(c.infContrato);
    }
    LerInfPag(a.infPag);
}

void TMDFeR::LerInfPag(TinfPagCollection &lista)
{
    TLeitor &L = Leitor;
    for (int k = 1; !L.rExtrai(3, "infPag", "", k).empty(); ++k)
    {
        auto &p = lista.New();
        LerCampos(p);
        // The party's number stands before the components, which have none.
        p.CNPJCPF = Trim(L.rCampoCNPJCPF("Comp"));
        for (int c = 1; !L.rExtrai(4, "Comp", "", c).empty(); ++c)
            LerCampos(p.Comp.New());
        if (p.indPag == TIndPag::ipPrazo)
            for (int c = 1; !L.rExtrai(4, "infPrazo", "", c).empty(); ++c)
                LerCampos(p.infPrazo.New());
        if (!L.rExtrai(4, "infBanc").empty())
            mdfeleitura::LerInfBanc(L, p.infBanc);
    }
}

// The vehicle's rows. Its UF follows tpCar; the owner's UF inside prop comes before it.
template <class V>
void TMDFeR::LerVeiculo(V &v)
{
    const std::string grupo = Leitor.Grupo;
    LerCampos(v);
    TLeitor depois;
    const size_t fimTpCar = grupo.find("</tpCar>");
    const size_t fimProp = grupo.find("</prop>");
    depois.Grupo = fimTpCar != std::string::npos  ? grupo.substr(fimTpCar)
                   : fimProp != std::string::npos ? grupo.substr(fimProp)
                                                  : grupo;
    v.UF = Trim(ReverterFiltroTextoXML(Trim(depois.rCampo(tcEsp, "UF").texto())));
}

void TMDFeR::LerVeicTracao(TveicTracao &v)
{
    TLeitor &L = Leitor;
    const std::string grupo = L.Grupo;
    LerVeiculo(v);
    for (int k = 1; !L.rExtrai(3, "condutor", "", k).empty(); ++k)
        LerCampos(v.condutor.New());
    L.Grupo = grupo;
    L.Nivel[2] = grupo;
    LerProp(3, v.prop);
}

void TMDFeR::LerVeicReboque(TveicReboqueCollectionItem &v)
{
    LerVeiculo(v);
    LerProp(3, v.prop);
}

void TMDFeR::LerRodo()
{
    TLeitor &L = Leitor;
    TMDFe &m = MDFe;
    const bool v3 = MDFe.infMDFe.versao >= 3;
    if (!L.rExtrai(1, "rodo").empty())
    {
        Trodo &r = m.rodo;
        if (v3)
        {
            if (!L.rExtrai(2, "infANTT").empty())
                LerInfANTT(r.infANTT);
            // The road's own RNTRC and CIOT are, in this layout, the first ones of the ANTT group.
            r.RNTRC = r.infANTT.RNTRC;
            r.CIOT = r.infANTT.infCIOT.Count() ? r.infANTT.infCIOT[0].CIOT : std::string();
        }
        else
        {
            r.RNTRC = Digitos(L, str("RNTRC"), "RNTRC");
            r.CIOT = str("CIOT");
        }
        L.Grupo = L.Nivel[1];
        r.codAgPorto = str("codAgPorto");
        if (!v3)
            LerValePed(2, r.valePed);
        const bool principal = L.rExtrai(2, "veicTracao").empty() ? !L.rExtrai(2, "veicPrincipal").empty() : true;
        if (principal)
            LerVeicTracao(r.veicTracao);
        for (int k = 1; !L.rExtrai(2, "veicReboque", "", k).empty(); ++k)
            LerVeicReboque(r.veicReboque.New());
        LerLacres(2, "lacRodo", r.lacRodo);
    }
}

void TMDFeR::LerAereo()
{
    TLeitor &L = Leitor;
    TMDFe &m = MDFe;
    if (!L.rExtrai(1, "aereo").empty())
        LerCampos(m.aereo);
}

void TMDFeR::LerAquav()
{
    TLeitor &L = Leitor;
    TMDFe &m = MDFe;
    bool ok = false;
    if (!L.rExtrai(1, "aquav").empty())
    {
        Taquav &a = m.aquav;
        LerCampos(a);
        for (int k = 1; !L.rExtrai(2, "infTermCarreg", "", k).empty(); ++k)
        {
            auto &t = a.infTermCarreg.New();
            t.cTermCarreg = str("cTermCarreg");
            t.xTermCarreg = str("xTermCarreg");
        }
        for (int k = 1; !L.rExtrai(2, "infTermDescarreg", "", k).empty(); ++k)
        {
            auto &t = a.infTermDescarreg.New();
            t.cTermDescarreg = str("cTermDescarreg");
            t.xTermDescarreg = str("xTermDescarreg");
        }
        for (int k = 1; !L.rExtrai(2, "infEmbComb", "", k).empty(); ++k)
        {
            auto &t = a.infEmbComb.New();
            t.cEmbComb = str("cEmbComb");
            t.xBalsa = str("xBalsa");
        }
        for (int k = 1; !L.rExtrai(2, "infUnidCargaVazia", "", k).empty(); ++k)
        {
            auto &t = a.infUnidCargaVazia.New();
            t.idUnidCargaVazia = str("idUnidCargaVazia");
            t.tpUnidCargaVazia = StrToUnidCarga(ok, str("tpUnidCargaVazia"));
        }
        for (int k = 1; !L.rExtrai(2, "infUnidTranspVazia", "", k).empty(); ++k)
        {
            auto &t = a.infUnidTranspVazia.New();
            t.idUnidTranspVazia = str("idUnidTranspVazia");
            t.tpUnidTranspVazia = StrToUnidTransp(ok, str("tpUnidTranspVazia"));
        }
    }
}

void TMDFeR::LerFerrov()
{
    TLeitor &L = Leitor;
    TMDFe &m = MDFe;
    if (!L.rExtrai(1, "ferrov").empty())
    {
        Tferrov &f = m.ferrov;
        if (!L.rExtrai(2, "trem").empty())
            LerCampos(f);
        for (int k = 1; !L.rExtrai(2, "vag", "", k).empty(); ++k)
            LerCampos(f.vag.New());
    }
}

void TMDFeR::LerInfDoc()
{
    TLeitor &L = Leitor;
    if (L.rExtrai(1, "infDoc").empty())
        return;
    for (int k = 1; !L.rExtrai(2, "infMunDescarga", "", k).empty(); ++k)
    {
        auto &d = MDFe.infDoc.infMunDescarga.New();
        LerCampos(d);
        for (int j = 1; !L.rExtrai(3, "infCTe", "", j).empty(); ++j)
        {
            auto &c = d.infCTe.New();
            LerCampos(c);
            if (!L.rExtrai(4, "infEntregaParcial").empty())
                LerCampos(c.infEntregaParcial);
            LerUnidTransp(4, c.infUnidTransp);
            LerPeri(4, c.peri);
        }
        for (int j = 1; !L.rExtrai(3, "infCT", "", j).empty(); ++j)
        {
            auto &c = d.infCT.New();
            LerCampos(c);
            LerUnidTransp(4, c.infUnidTransp);
        }
        for (int j = 1; !L.rExtrai(3, "infNFe", "", j).empty(); ++j)
        {
            auto &n = d.infNFe.New();
            LerCampos(n);
            LerUnidTransp(4, n.infUnidTransp);
            LerPeri(4, n.peri);
        }
        for (int j = 1; !L.rExtrai(3, "infNF", "", j).empty(); ++j)
        {
            auto &n = d.infNF.New();
            LerCampos(n);
            LerUnidTransp(4, n.infUnidTransp);
        }
        for (int j = 1; !L.rExtrai(3, "infMDFeTransp", "", j).empty(); ++j)
        {
            auto &t = d.infMDFeTransp.New();
            LerCampos(t);
            LerUnidTransp(4, t.infUnidTransp);
            LerPeri(4, t.peri);
        }
    }
}

void TMDFeR::LerSeg()
{
    TLeitor &L = Leitor;
    if (MDFe.infMDFe.versao < 3)
        return;
    for (int k = 1; !L.rExtrai(1, "seg", "", k).empty(); ++k)
    {
        auto &s = MDFe.seg.New();
        LerCampos(s, 2);
        // The endorsement numbers stand directly in seg, repeated.
        const std::string grupo = L.Grupo;
        for (size_t p = grupo.find("<nAver>"); p != std::string::npos; p = grupo.find("<nAver>", p + 7))
        {
            L.Grupo = grupo.substr(p);
            s.aver.New().nAver = str("nAver");
        }
        if (!L.rExtrai(2, "infResp").empty())
            LerCampos(s, 0);
        if (!L.rExtrai(2, "infSeg").empty())
            LerCampos(s, 1);
    }
}

void TMDFeR::LerProdPred()
{
    TLeitor &L = Leitor;
    if (MDFe.infMDFe.versao < 3 || L.rExtrai(1, "prodPred").empty())
        return;
    TprodPred &p = MDFe.prodPred;
    LerCampos(p);
    if (!L.rExtrai(2, "infLotacao").empty())
        for (const auto &[tag, local] : {std::pair<const char *, TinfLocal *>{"infLocalCarrega", &p.infLocalCarrega},
                                         {"infLocalDescarrega", &p.infLocalDescarrega}})
            if (!L.rExtrai(3, tag).empty())
                LerCampos(*local);
}

void TMDFeR::LerTot()
{
    if (!Leitor.rExtrai(1, "tot").empty())
        LerCampos(MDFe.tot);
}

void TMDFeR::LerFinais()
{
    TLeitor &L = Leitor;
    TMDFe &m = MDFe;
    // "<lacres" is the document's group only: road and unit seals have other names.
    for (int k = 1; !L.rExtrai(1, "lacres", "", k).empty(); ++k)
        m.lacres.New().nLacre = str("nLacre");

    for (int k = 1; !L.rExtrai(1, "autXML", "", k).empty(); ++k)
        LerCampos(m.autXML.New());

    if (!L.rExtrai(1, "infAdic").empty())
        LerCampos(m.infAdic);

    if (!L.rExtrai(1, "infRespTec").empty())
    {
        TinfRespTec &r = m.infRespTec;
        LerCampos(r);
        r.idCSRT = inteiro("idCSRT");
        r.hashCSRT = str("hashCSRT");
    }

    if (!L.rExtrai(1, "infSolicNFF").empty())
        LerCampos(m.infSolicNFF);

    if (!L.rExtrai(1, "infMDFeSupl").empty())
        m.infMDFeSupl.qrCodMDFe = str("qrCodMDFe");
}

// The values of the Signature group just extracted.
void TMDFeR::LerValoresAssinatura(TSignature &s)
{
    s.URI = Trim(Leitor.rAtributo("URI=", "Reference").texto());
    s.DigestValue = str("DigestValue");
    s.SignatureValue = str("SignatureValue");
    s.X509Certificate = str("X509Certificate");
}

void TMDFeR::LerAssinatura()
{
    // The document's own signature comes before the protocol's.
    if (!Leitor.rExtrai(1, "Signature").empty())
        LerValoresAssinatura(MDFe.signature);
}

void TMDFeR::LerProtocolo()
{
    TLeitor &L = Leitor;
    TMDFe &m = MDFe;
    bool ok = false;
    if (!L.rExtrai(1, "protMDFe").empty())
    {
        TProcMDFe &p = m.procMDFe;
        p.Id = Trim(L.rAtributo("Id=", "infProt").texto());
        p.tpAmb = StrToTpAmb(ok, str("tpAmb"));
        p.verAplic = str("verAplic");
        p.chMDFe = str("chMDFe");
        const std::string dh = str("dhRecbto");
        p.dhRecbto = data(tcDatHor, "dhRecbto");
        p.dhRecbtoUTC = Offset(dh);
        p.nProt = str("nProt");
        p.digVal = str("digVal");
        p.cStat = inteiro("cStat");
        p.xMotivo = str("xMotivo");
        p.cMsg = inteiro("cMsg");
        p.xMsg = str("xMsg");
        if (!L.rExtrai(2, "Signature").empty())
            LerValoresAssinatura(p.signature);
    }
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
    for (const char *grupo : {"infMDFe", "ide", "emit", "infModal", "infDoc", "tot"})
        if (Leitor.rExtrai(1, grupo).empty())
            throw EZOVaLeitorException(std::string("XML do MDF-e sem o grupo obrigatório: ") + grupo);
    const std::string &t = Leitor.Arquivo;
    const size_t documento = t.find("<MDFe");
    const size_t proc = std::min(t.find("<mdfeProc"), t.find("<procMDFe"));
    if (proc < documento && (Leitor.rExtrai(1, "protMDFe").empty() || Leitor.rExtrai(2, "infProt").empty()))
        throw EZOVaLeitorException("XML do MDF-e processado sem o grupo obrigatório: protMDFe/infProt");
}

// What the model does not hold is refused, never dropped: the document written back from the model must hold
// every element and attribute of the one read. The writer's numbering of the key is undone afterwards.
void TMDFeR::ConferirNadaPerdido()
{
    TMDFe &m = MDFe;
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
    const std::string numerado = m.infMDFe.Id;
    m.infMDFe.Id = id;
    m.Ide.cDV = cDV;
    m.Ide.cMDF = cMDF;
    // The key is the writer's of the identification's values: one it would number otherwise is not dropped for it.
    if (numerado != id)
        throw EZOVaLeitorException(kIdInvalido + id + "\" (a chave dos valores do grupo ide é " + numerado + ")");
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
