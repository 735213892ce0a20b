// pcnConsCad.cpp - registry query and CSC administration messages.
#include "fiscal/nfe/pcnConsCad.h"

#include <variant>

#include "base/ZOVaUtil.h"
#include "fiscal/common/pcnAuxiliar.h"
#include "fiscal/nfe/pcnProcNFe.h"

using namespace pcnMensagem;

namespace
{
const std::string kNs = std::string("xmlns=\"") + NAME_SPACE_NFE + "\"";

// Trimmed; a shorter non-empty number is zero-filled on the left to its width.
std::string Documento(TLeitor &l, std::string_view tag, size_t largura)
{
    std::string v = Trim(Texto(l, tag));
    return v.empty() || v.size() >= largura ? v : PadLeft(v, largura, '0');
}

TDateTime Data(TLeitor &l, std::string_view tag)
{
    const TValor v = l.rCampo(tcDat, tag);
    if (const auto *p = std::get_if<TDateTime>(&v.dado()))
        return *p;
    return TDateTime();
}
} // namespace

bool TConsCad::GerarXML()
{
    TGerador &g = Gerador;
    g.ArquivoFormatoXML.clear();
    g.ListaDeAlertas.Clear();
    g.wGrupo("ConsCad " + kNs + " versao=\"" + Versao + "\"");
    g.wGrupo("infCons");
    g.wCampo(tcStr, "GP04", "xServ", 8, 8, 1, "CONS-CAD", "Descrição do serviço");
    g.wCampo(tcStr, "GP05", "UF", 2, 2, 1, UF, "Sigla da UF");
    if (!IE.empty())
        g.wCampo(tcStr, "GP06", "IE", 2, 14, 1, IE, "Inscrição Estadual");
    else if (!CNPJ.empty())
        g.wCampoCNPJCPF("GP07", "CNPJ", CNPJ);
    else if (!CPF.empty())
        g.wCampoCNPJCPF("GP08", "CPF", CPF);
    g.wGrupo("/infCons");
    g.wGrupo("/ConsCad");
    return g.ListaDeAlertas.Count() == 0;
}

bool TRetConsCad::LerXML()
{
    try
    {
        TLeitor &l = Leitor;
        l.Arquivo = FormaNormal(l.Arquivo);
        l.Grupo = l.Arquivo;
        versao = l.rAtributo("versao").texto();
        if (l.rExtrai(1, "infCons").empty())
            return false;
        CNPJ = Documento(l, "CNPJ", 14);
        CPF = Documento(l, "CPF", 11);
        verAplic = Texto(l, "verAplic");
        cStat = Inteiro(l, "cStat");
        xMotivo = Texto(l, "xMotivo");
        UF = Texto(l, "UF");
        IE = Texto(l, "IE");
        dhCons = DataHora(l, "dhCons");
        cUF = Inteiro(l, "cUF");
        int i = 1;
        for (; !l.rExtrai(2, "infCad", "", i).empty(); ++i)
        {
            TInfCadCollectionItem &c = InfCad.New();
            CNPJ = Documento(l, "CNPJ", 14);
            CPF = Documento(l, "CPF", 11);
            c.CNPJ = CNPJ;
            c.CPF = CPF;
            c.IE = Texto(l, "IE");
            c.UF = Texto(l, "UF");
            c.cSit = Inteiro(l, "cSit");
            c.indCredNFe = Inteiro(l, "indCredNFe");
            c.indCredCTe = Inteiro(l, "indCredCTe");
            c.xNome = Texto(l, "xNome");
            c.xFant = Texto(l, "xFant");
            c.xRegApur = Texto(l, "xRegApur");
            c.CNAE = Inteiro(l, "CNAE");
            c.dIniAtiv = Data(l, "dIniAtiv");
            c.dUltSit = Data(l, "dUltSit");
            c.dBaixa = Data(l, "dBaixa");
            c.IEUnica = Texto(l, "IEUnica");
            c.IEAtual = Texto(l, "IEAtual");
            c.xLgr = Texto(l, "xLgr");
            c.nro = Texto(l, "nro");
            c.xCpl = Texto(l, "xCpl");
            c.xBairro = Texto(l, "xBairro");
            c.cMun = Inteiro(l, "cMun");
            c.xMun = Texto(l, "xMun");
            c.CEP = Inteiro(l, "CEP");
        }
        if (i == 1)
            InfCad.New();
        return true;
    }
    catch (const std::exception &)
    {
        return false;
    }
}

// ----- CSC administration -----------------------------------------------------------------------------------------

bool TAdmCSCNFCe::GerarXML()
{
    TGerador &g = Gerador;
    g.ArquivoFormatoXML.clear();
    g.ListaDeAlertas.Clear();
    g.wGrupo("admCscNFCe " + kNs + " versao=\"" + Versao + "\"");
    g.wCampo(tcStr, "AP03", "tpAmb", 1, 1, 1, TpAmbToStr(tpAmb), "Identificação do Ambiente");
    g.wCampo(tcStr, "AP04", "indOp", 1, 1, 1, IndOperacaoToStr(indOP), "Indicador de Operação");
    g.wCampo(tcStr, "AP05", "raizCNPJ", 8, 8, 1, raizCNPJ, "Raiz do CNPJ");
    if (indOP == ioRevogaCSC)
    {
        g.wGrupo("dadosCsc");
        g.wCampo(tcStr, "AP07", "idCsc", 6, 6, 1, IntToStrZero(idCsc, 6), "Identificador do CSC");
        g.wCampo(tcStr, "AP08", "codigoCsc", 16, 16, 1, codigoCsc, "Código do CSC");
        g.wGrupo("/dadosCsc");
    }
    g.wGrupo("/admCscNFCe");
    return g.ListaDeAlertas.Count() == 0;
}

std::string TAdmCSCNFCe::ObterNomeArquivo() const
{
    return CarimboArquivo() + "-ped-csc.xml";
}

bool TRetAdmCSCNFCe::LerXml()
{
    try
    {
        TLeitor &l = Leitor;
        l.Arquivo = FormaNormal(l.Arquivo);
        if (l.rExtrai(1, "retAdmCscNFCe").empty())
            return false;
        versao = l.rAtributo("versao").texto();
        tpAmb = Ambiente(l);
        bool ok = false;
        const TpcnIndOperacao op = StrToIndOperacao(ok, Trim(Texto(l, "indOp")));
        indOP = ok ? op : ioConsultaCSC;
        cStat = Inteiro(l, "cStat");
        xMotivo = Texto(l, "xMotivo");
        int i = 1;
        for (; !l.rExtrai(2, "dadosCsc", "", i).empty(); ++i)
        {
            auto &d = dadosCsc.New();
            d.idCsc = Inteiro(l, "idCsc");
            d.codigoCsc = Texto(l, "codigoCsc");
        }
        if (i == 1)
            dadosCsc.New();
        return true;
    }
    catch (const std::exception &)
    {
        return false;
    }
}
