// pmdfeMDFeW.cpp - the MDF-e XML writer.
#include "fiscal/mdfe/pmdfeMDFeW.h"

#include <stdexcept>

#include "fiscal/common/ZOVaDFeUtil.h"
#include "fiscal/common/pcnAuxiliar.h"
#include "fiscal/common/pcnTimeZone.h"
#include "fiscal/mdfe/pmdfeMDFeCampos.h"

namespace pmdfe
{

namespace
{
const char *const kMaximo = "Número de ocorrências maior que o máximo permitido - Máximo ";

// Digits and the letters of an alphanumeric CNPJ, upper case: keys and CNPJs keep them.
std::string AlfaNum(const std::string &s)
{
    return UpperCase(OnlyAlphaNum(s));
}

int Numero(const std::string &s, const char *campo)
{
    const std::string t = Trim(s);
    if (t.empty() || !StrIsNumber(t) || t.size() > 9)
        throw std::invalid_argument("'" + t + "' não é um valor inteiro válido (" + campo + ")");
    return std::stoi(t);
}
} // namespace

TMDFeW::TMDFeW(TMDFe &AOwner) : MDFe(AOwner)
{
    Gerador.IgnorarTagNivel = "|?xml version|MDFe xmlns|infMDFe versao|";
    Gerador.Opcoes.QuebraLinha = ";";
}

std::string TMDFeW::dh(TDateTime d) const
{
    return DateTimeTodh(d) + GetUTC(CodigoParaUF(MDFe.Ide.cUF), d);
}

void TMDFeW::Contar(size_t n, size_t maximo, const char *id, const char *tag, const char *descricao)
{
    if (n > maximo)
        Gerador.wAlerta(id, tag, descricao, kMaximo + std::to_string(maximo));
}

bool TMDFeW::GerarXml()
{
    Gerador.ListaDeAlertas.Clear();
    Gerador.LayoutArquivoTXT.Clear();
    Gerador.ArquivoFormatoXML.clear();
    Gerador.ArquivoFormatoTXT.clear();
    // A run that stopped inside a group must not lengthen the next run's alert paths.
    Gerador.TagNivel.clear();
    bool ok = false;
    VersaoDF = DblToVersaoMDFe(ok, MDFe.infMDFe.versao);

    TIde &ide = MDFe.Ide;
    const int modelo = Numero(ide.modelo, "mod");
    const int tpEmis = Numero(TpEmisToStr(ide.tpEmis), "tpEmis");
    FChaveMDFe = ZOVaDFeUtil::GerarChaveAcesso(ide.cUF, ide.dhEmi, AlfaNum(MDFe.emit.CNPJCPF), ide.serie, ide.nMDF,
                                               tpEmis, ide.cMDF, modelo);
    MDFe.infMDFe.Id = "MDFe" + FChaveMDFe;
    ide.cDV = ExtrairDigitoChaveAcesso(FChaveMDFe);
    ide.cMDF = ExtrairCodigoChaveAcesso(FChaveMDFe);

    const bool processado = !MDFe.procMDFe.nProt.empty();
    if (processado)
        Gerador.wGrupo("mdfeProc " + MDFe.infMDFe.VersaoStr() + " xmlns=\"" + NAME_SPACE_MDFE + "\"");
    Gerador.wGrupo(std::string("MDFe xmlns=\"") + NAME_SPACE_MDFE + "\"");
    GerarInfMDFe();
    GerarInfMDFeSupl(Gerador);
    GerarAssinatura();
    Gerador.wGrupo("/MDFe");
    if (processado)
    {
        GerarProtMDFe();
        Gerador.wGrupo("/mdfeProc");
    }
    return Gerador.ListaDeAlertas.Count() == 0;
}

void TMDFeW::GerarInfMDFe()
{
    Gerador.wGrupo("infMDFe " + MDFe.infMDFe.VersaoStr() + " Id=\"" + MDFe.infMDFe.Id + "\"");
    GerarIde();
    GerarEmit();
    GerarInfModal();
    GerarInfDoc();
    if (v3())
    {
        GerarInfSeg();
        GerarProdPred();
    }
    GerarTot();
    GerarLacres();
    GerarautXML();
    GerarInfAdic();
    if (v3())
    {
        GerarinfRespTec();
        if (!MDFe.infSolicNFF.xSolic.empty())
        {
            Gerador.wGrupo("infSolicNFF", "#");
            GerarCampos(MDFe.infSolicNFF, VersaoLayout());
            Gerador.wGrupo("/infSolicNFF");
        }
    }
    Gerador.wGrupo("/infMDFe");
}

void TMDFeW::GerarIde()
{
    const TIde &i = MDFe.Ide;
    TGerador &g = Gerador;
    g.wGrupo("ide", "#004");
    GerarCampos(i, VersaoLayout(), 0);
    GerarinfMunCarrega();
    GerarinfPercurso();
    GerarCampos(i, VersaoLayout(), 1);
    g.wGrupo("/ide");
}

void TMDFeW::GerarinfMunCarrega()
{
    const auto &l = MDFe.Ide.infMunCarrega;
    for (size_t k = 0; k < l.Count(); ++k)
    {
        Gerador.wGrupo("infMunCarrega", "#020");
        GerarCampos(l[k], VersaoLayout());
        Gerador.wGrupo("/infMunCarrega");
    }
    Contar(l.Count(), 50, "#020", "infMunCarrega");
}

void TMDFeW::GerarinfPercurso()
{
    const auto &l = MDFe.Ide.infPercurso;
    for (size_t k = 0; k < l.Count(); ++k)
    {
        Gerador.wGrupo("infPercurso", "#023");
        GerarCampos(l[k], VersaoLayout());
        Gerador.wGrupo("/infPercurso");
    }
    Contar(l.Count(), 25, "#023", "infPercurso");
}

void TMDFeW::AjustarMunicipioUF(std::string &xUF, std::string &xMun, int &cMun, int cPais, const std::string &vxUF,
                                const std::string &vxMun, int vcMun) const
{
    if (cPais == 1058)
    {
        xUF = vxUF;
        xMun = vxMun;
        cMun = vcMun;
    }
    else
    {
        xUF = "EX";
        xMun = "EXTERIOR";
        cMun = 9999999;
    }
    if (!Opcoes.NormatizarMunicipios)
        return;
    if (cMun == 0 && xMun != "EXTERIOR")
        cMun = ZOVaDFeUtil::ObterCodigoMunicipio(xMun, xUF, Opcoes.PathArquivoMunicipios);
    else if (xMun.empty() && cMun != 9999999)
        xMun = ZOVaDFeUtil::ObterNomeMunicipio(xUF, cMun, Opcoes.PathArquivoMunicipios);
}

void TMDFeW::GerarEmit()
{
    TGerador &g = Gerador;
    g.wGrupo("emit", "#025");
    GerarCampos(MDFe.emit, VersaoLayout());
    GerarEnderEmit();
    g.wGrupo("/emit");
}

void TMDFeW::GerarEnderEmit()
{
    // The address as written: the city's name or code filled in where asked.
    TenderEmit d = MDFe.emit.enderEmit;
    const TenderEmit &m = MDFe.emit.enderEmit;
    AjustarMunicipioUF(d.UF, d.xMun, d.cMun, 1058, m.UF, m.xMun, m.cMun);
    Gerador.wGrupo("enderEmit", "#030");
    GerarCampos(d, VersaoLayout());
    Gerador.wGrupo("/enderEmit");
}

void TMDFeW::GerarInfModal()
{
    Gerador.wGrupo("infModal versaoModal=\"" + GetVersaoModalMDFe(VersaoDF, MDFe.Ide.modal) + "\"", "#041");
    switch (MDFe.Ide.modal)
    {
    case moRodoviario: GerarRodo(); break;
    case moAereo: GerarAereo(); break;
    case moAquaviario: GerarAquav(); break;
    case moFerroviario: GerarFerrov(); break;
    }
    Gerador.wGrupo("/infModal");
}

void TMDFeW::GerarRodo()
{
    const Trodo &r = MDFe.rodo;
    TGerador &g = Gerador;
    g.wGrupo("rodo", "#01");
    if (v3())
    {
        const TinfANTT &a = r.infANTT;
        // An RNTRC without a digit writes nothing: alone it is its alert, never an empty group.
        if (!OnlyNumber(a.RNTRC).empty() || a.infCIOT.Count() || a.valePed.disp.Count() || a.infContratante.Count() ||
            a.infPag.Count())
            GerarInfANTT();
        else
            GerarRNTRC(a.RNTRC);
    }
    else
    {
        GerarRNTRC(r.RNTRC);
        g.wCampo(tcStr, "#03", "CIOT", 12, 12, 0, r.CIOT, "Código Identificador da Operação de Transporte");
    }
    GerarVeiculoTracao();
    GerarVeiculoReboq();
    if (!v3())
        GerarValePedagio(r.valePed);
    g.wCampo(tcStr, "#45", "codAgPorto", 1, 16, 0, r.codAgPorto, "Código de Agendamento no Porto");
    if (v3())
        GerarLacRodo();
    g.wGrupo("/rodo");
}

void TMDFeW::GerarLacRodo()
{
    const auto &l = MDFe.rodo.lacRodo;
    for (size_t k = 0; k < l.Count(); ++k)
    {
        Gerador.wGrupo("lacRodo", "#57");
        Gerador.wCampo(tcStr, "#58", "nLacre", 1, 20, 1, l[k].nLacre, "Número dos Lacres");
        Gerador.wGrupo("/lacRodo");
    }
    Contar(l.Count(), 990, "#57", "lacRodo");
}

// The RNTRC is digits: one with other characters is not written as its digits alone (letters alone left an empty
// group), it is an alert.
void TMDFeW::GerarRNTRC(const std::string &RNTRC)
{
    const char *descricao = "Registro Nacional de Transportadores Rodoviários de Carga";
    if (!RNTRC.empty() && !StrIsNumber(RNTRC))
        Gerador.wAlerta("#02", "RNTRC", descricao, "Conteúdo inválido [" + RNTRC + "]");
    Gerador.wCampo(tcStr, "#02", "RNTRC", 8, 8, 0, OnlyNumber(RNTRC), descricao);
}

void TMDFeW::GerarInfANTT()
{
    const TinfANTT &a = MDFe.rodo.infANTT;
    TGerador &g = Gerador;
    g.wGrupo("infANTT", "#02");
    GerarRNTRC(a.RNTRC);
    GerarInfCIOT();
    GerarValePedagio(a.valePed);
    GerarInfContratante();
    GerarInfPag();
    g.wGrupo("/infANTT");
}

void TMDFeW::GerarInfCIOT()
{
    const auto &l = MDFe.rodo.infANTT.infCIOT;
    for (size_t k = 0; k < l.Count(); ++k)
    {
        Gerador.wGrupo("infCIOT", "#04");
        GerarCampos(l[k], VersaoLayout());
        Gerador.wGrupo("/infCIOT");
    }
    Contar(l.Count(), 990, "#04", "infCIOT");
}

void TMDFeW::GerarInfContratante()
{
    const auto &l = MDFe.rodo.infANTT.infContratante;
    TGerador &g = Gerador;
    for (size_t k = 0; k < l.Count(); ++k)
    {
        const auto &c = l[k];
        g.wGrupo("infContratante", "#15");
        GerarCampos(c, VersaoLayout());
        if (!c.infContrato.NroContrato.empty())
        {
            g.wGrupo("infContrato", "#");
            GerarCampos(c.infContrato, VersaoLayout());
            g.wGrupo("/infContrato");
        }
        g.wGrupo("/infContratante");
    }
    Contar(l.Count(), 990, "#15", "infContratante");
}

void TMDFeW::GerarValePedagio(const TvalePed &v)
{
    if (v.disp.Count() == 0)
        return;
    TGerador &g = Gerador;
    g.wGrupo("valePed", "#23");
    for (size_t k = 0; k < v.disp.Count(); ++k)
    {
        const auto &d = v.disp[k];
        g.wGrupo("disp", "#24");
        g.wCampo(tcStr, "#25", "CNPJForn", 14, 14, 1, d.CNPJForn, "CNPJ da empresa fornecedora do Vale-Pedágio");
        const std::string pg = AlfaNum(d.CNPJPg);
        if (!v3() || pg.size() == 14)
            g.wCampo(tcStr, "#26", "CNPJPg", 14, 14, 0, pg, "CNPJ do responsável pelo pagamento do Vale-Pedágio");
        else
            g.wCampo(tcStr, "#26", "CPFPg", 11, 11, 0, pg, "CNPJ do responsável pelo pagamento do Vale-Pedágio");
        g.wCampo(tcStr, "#27", "nCompra", 1, 20, 1, d.nCompra, "Número do comprovante de compra");
        if (v3())
        {
            g.wCampo(tcDe2, "#20", "vValePed", 1, 15, 1, d.vValePed, "Valor do Vale-Pedagio");
            g.wCampo(tcStr, "#", "tpValePed", 2, 2, 0, d.tpValePed, "Tipo do Vale-Pedagio");
        }
        g.wGrupo("/disp");
    }
    Contar(v.disp.Count(), 990, "#24", "disp");
    if (v3())
        g.wCampo(tcStr, "#", "categCombVeic", 2, 2, 0, v.categCombVeic, "Categoria de Combinação Veicular");
    g.wGrupo("/valePed");
}

void GerarInfBanc(TGerador &g, const TinfBanc &b)
{
    g.wGrupo("infBanc", "#");
    if (!b.CNPJIPEF.empty())
        g.wCampo(tcStr, "#", "CNPJIPEF", 14, 14, 1, b.CNPJIPEF, "CNPJ da Instituição de pagamento Eletrônico do Frete");
    else if (!b.PIX.empty())
        g.wCampo(tcStr, "#", "PIX", 2, 60, 1, b.PIX, "Chave PIX");
    else
    {
        g.wCampo(tcStr, "#", "codBanco", 3, 5, 1, b.codBanco, "Código do Banco");
        g.wCampo(tcStr, "#", "codAgencia", 1, 10, 1, b.codAgencia, "Código da Agência");
    }
    g.wGrupo("/infBanc");
}

void TMDFeW::GerarInfPag()
{
    const auto &lista = MDFe.rodo.infANTT.infPag;
    TGerador &g = Gerador;
    for (size_t k = 0; k < lista.Count(); ++k)
    {
        const auto &p = lista[k];
        g.wGrupo("infPag", "#");
        GerarCampos(p, VersaoLayout(), 0);
        for (size_t c = 0; c < p.Comp.Count(); ++c)
        {
            g.wGrupo("Comp", "#");
            GerarCampos(p.Comp[c], VersaoLayout());
            g.wGrupo("/Comp");
        }
        Contar(p.Comp.Count(), 990, "#", "Comp");
        GerarCampos(p, VersaoLayout(), 1);
        if (p.indPag == TIndPag::ipPrazo)
        {
            for (size_t c = 0; c < p.infPrazo.Count(); ++c)
            {
                g.wGrupo("infPrazo", "#");
                GerarCampos(p.infPrazo[c], VersaoLayout());
                g.wGrupo("/infPrazo");
            }
            Contar(p.infPrazo.Count(), 990, "#", "infPrazo");
        }
        GerarCampos(p, VersaoLayout(), 2);
        GerarInfBanc(g, p.infBanc);
        g.wGrupo("/infPag");
    }
    Contar(lista.Count(), 990, "#", "infPag");
}

void TMDFeW::GerarProp(const Tprop &p, bool reboque)
{
    if (p.CNPJCPF.empty() && p.RNTRC.empty() && p.xNome.empty())
        return;
    Gerador.wGrupo("prop", reboque ? "#30" : "#32");
    GerarCampos(p, VersaoLayout(), -1, reboque);
    Gerador.wGrupo("/prop");
}

void TMDFeW::GerarVeiculoTracao()
{
    const TveicTracao &v = MDFe.rodo.veicTracao;
    TGerador &g = Gerador;
    g.wGrupo("veicTracao", "#04");
    GerarCampos(v, VersaoLayout(), 0);
    GerarProp(v.prop, false);
    for (size_t k = 0; k < v.condutor.Count(); ++k)
    {
        g.wGrupo("condutor", "#18");
        GerarCampos(v.condutor[k], VersaoLayout());
        g.wGrupo("/condutor");
    }
    Contar(v.condutor.Count(), 10, "#18", "condutor");
    GerarCampos(v, VersaoLayout(), 1);
    g.wGrupo("/veicTracao");
}

void TMDFeW::GerarVeiculoReboq()
{
    const auto &lista = MDFe.rodo.veicReboque;
    TGerador &g = Gerador;
    for (size_t k = 0; k < lista.Count(); ++k)
    {
        g.wGrupo("veicReboque", "#24");
        GerarCampos(lista[k], VersaoLayout(), 0);
        GerarProp(lista[k].prop, true);
        GerarCampos(lista[k], VersaoLayout(), 1);
        g.wGrupo("/veicReboque");
    }
    Contar(lista.Count(), 3, "#15", "veicReboque");
}

template <class G>
void TMDFeW::GerarCampos(const G &v, double versao, int parte, bool segundo)
{
    GerarCamposMDFe(Gerador, v, versao, parte, segundo, [this](TDateTime d) { return dh(d); });
}

double TMDFeW::VersaoLayout() const
{
    return v3() ? 3.0 : 1.0;
}

void TMDFeW::GerarAereo()
{
    Gerador.wGrupo("aereo", "#01");
    GerarCampos(MDFe.aereo, VersaoLayout());
    Gerador.wGrupo("/aereo");
}

void TMDFeW::GerarAquav()
{
    const Taquav &a = MDFe.aquav;
    TGerador &g = Gerador;
    g.wGrupo("aquav", "#01");
    GerarCampos(a, VersaoLayout(), 0);
    for (size_t k = 0; k < a.infTermCarreg.Count(); ++k)
    {
        g.wGrupo("infTermCarreg", "#12");
        g.wCampo(tcStr, "#13", "cTermCarreg", 1, 8, 1, a.infTermCarreg[k].cTermCarreg,
                 "Código do Terminal de Carregamento");
        g.wCampo(tcStr, "#13", "xTermCarreg", 1, 60, 1, a.infTermCarreg[k].xTermCarreg,
                 "Nome do Terminal de Carregamento");
        g.wGrupo("/infTermCarreg");
    }
    Contar(a.infTermCarreg.Count(), 5, "#12", "infTermCarreg");
    for (size_t k = 0; k < a.infTermDescarreg.Count(); ++k)
    {
        g.wGrupo("infTermDescarreg", "#14");
        g.wCampo(tcStr, "#15", "cTermDescarreg", 1, 8, 1, a.infTermDescarreg[k].cTermDescarreg,
                 "Código do Terminal de Descarregamento");
        g.wCampo(tcStr, "#15", "xTermDescarreg", 1, 60, 1, a.infTermDescarreg[k].xTermDescarreg,
                 "Nome do Terminal de Descarregamento");
        g.wGrupo("/infTermDescarreg");
    }
    Contar(a.infTermDescarreg.Count(), 5, "#14", "infTermDescarreg");
    for (size_t k = 0; k < a.infEmbComb.Count(); ++k)
    {
        g.wGrupo("infEmbComb", "#16");
        g.wCampo(tcStr, "#17", "cEmbComb", 1, 10, 1, a.infEmbComb[k].cEmbComb, "Código da Embarcação do comboio");
        if (v3())
            g.wCampo(tcStr, "#18", "xBalsa", 1, 60, 1, a.infEmbComb[k].xBalsa, "Identificador da Balsa");
        g.wGrupo("/infEmbComb");
    }
    Contar(a.infEmbComb.Count(), 30, "#16", "infEmbComb");
    for (size_t k = 0; k < a.infUnidCargaVazia.Count(); ++k)
    {
        g.wGrupo("infUnidCargaVazia", "#019");
        g.wCampo(tcStr, "#020", "idUnidCargaVazia", 1, 20, 1, a.infUnidCargaVazia[k].idUnidCargaVazia,
                 "Identificação da Unidade de Carga");
        g.wCampo(tcStr, "#021", "tpUnidCargaVazia", 1, 1, 1, UnidCargaToStr(a.infUnidCargaVazia[k].tpUnidCargaVazia),
                 "Tipo de Unidade de Carga");
        g.wGrupo("/infUnidCargaVazia");
    }
    Contar(a.infUnidCargaVazia.Count(), 999, "#19", "infUnidCargaVazia");
    if (v3())
    {
        for (size_t k = 0; k < a.infUnidTranspVazia.Count(); ++k)
        {
            g.wGrupo("infUnidTranspVazia", "#022");
            g.wCampo(tcStr, "#023", "idUnidTranspVazia", 1, 20, 1, a.infUnidTranspVazia[k].idUnidTranspVazia,
                     "Identificação da Unidade de Transporte");
            g.wCampo(tcStr, "#024", "tpUnidTranspVazia", 1, 1, 1,
                     UnidTranspToStr(a.infUnidTranspVazia[k].tpUnidTranspVazia), "Tipo de Unidade de Transporte");
            g.wGrupo("/infUnidTranspVazia");
        }
        Contar(a.infUnidTranspVazia.Count(), 999, "#22", "infUnidTranspVazia");
    }
    GerarCampos(a, VersaoLayout(), 1);
    g.wGrupo("/aquav");
}

void TMDFeW::GerarFerrov()
{
    const Tferrov &f = MDFe.ferrov;
    TGerador &g = Gerador;
    g.wGrupo("ferrov", "#01");
    g.wGrupo("trem", "#02");
    GerarCampos(f, VersaoLayout());
    g.wGrupo("/trem");
    for (size_t k = 0; k < f.vag.Count(); ++k)
    {
        g.wGrupo("vag", "#08");
        // The wagon's weights follow the document's own version.
        GerarCampos(f.vag[k], MDFe.infMDFe.versao >= 3 ? 3.0 : 1.0);
        g.wGrupo("/vag");
    }
    Contar(f.vag.Count(), 990, "#08", "vag");
    g.wGrupo("/ferrov");
}

void TMDFeW::GerarUnidTransp(const TinfUnidTranspCTeCollection &l)
{
    TGerador &g = Gerador;
    const auto lacres = [&g](const char *grupo, const char *id, const char *idLacre, const TlacresCollection &lista) {
        for (size_t s = 0; s < lista.Count(); ++s)
        {
            g.wGrupo(grupo, id);
            g.wCampo(tcStr, idLacre, "nLacre", 1, 20, 1, lista[s].nLacre, "Número dos Lacres");
            g.wGrupo(std::string("/") + grupo);
        }
    };
    for (size_t k = 0; k < l.Count(); ++k)
    {
        const auto &u = l[k];
        g.wGrupo("infUnidTransp", "#051");
        GerarCampos(u, VersaoLayout(), 0);
        lacres("lacUnidTransp", "#054", "#055", u.lacUnidTransp);
        for (size_t c = 0; c < u.infUnidCarga.Count(); ++c)
        {
            const auto &uc = u.infUnidCarga[c];
            g.wGrupo("infUnidCarga", "#056");
            GerarCampos(uc, VersaoLayout(), 0);
            lacres("lacUnidCarga", "#059", "#060", uc.lacUnidCarga);
            GerarCampos(uc, VersaoLayout(), 1);
            g.wGrupo("/infUnidCarga");
        }
        GerarCampos(u, VersaoLayout(), 1);
        g.wGrupo("/infUnidTransp");
    }
}

void TMDFeW::GerarPeri(const TPeriCTeCollection &l, const char *idAlerta)
{
    TGerador &g = Gerador;
    for (size_t k = 0; k < l.Count(); ++k)
    {
        g.wGrupo("peri", "#89");
        GerarCampos(l[k], VersaoLayout());
        g.wGrupo("/peri");
    }
    Contar(l.Count(), 990, idAlerta, "peri");
}

// The documents of one kind of an unloading city, each with the subgroups its kind has.
template <class D, class F>
void TMDFeW::GerarDocumentos(const TZOVaObjectList<D> &lista, const char *grupo, const char *id, F subgrupos)
{
    for (size_t d = 0; d < lista.Count(); ++d)
    {
        Gerador.wGrupo(grupo, id);
        GerarCampos(lista[d], VersaoLayout());
        subgrupos(lista[d]);
        Gerador.wGrupo(std::string("/") + grupo);
    }
    Contar(lista.Count(), 10000, id, grupo);
}

void TMDFeW::GerarDocumentosTransporte(const TinfMunDescargaCollectionItem &m)
{
    GerarDocumentos(m.infCTe, "infCTe", "#048", [this](const TinfCTeCollectionItem &c) {
        GerarUnidTransp(c.infUnidTransp);
        if (!v3())
            return;
        GerarPeri(c.peri, "#89");
        const TinfEntregaParcial &p = c.infEntregaParcial;
        if (MDFe.Ide.modal == moAereo && (p.qtdTotal != 0 || p.qtdParcial != 0 || p.qtdTotalInformado))
        {
            Gerador.wGrupo("infEntregaParcial", "#96");
            GerarCampos(p, VersaoLayout());
            Gerador.wGrupo("/infEntregaParcial");
        }
    });
    // Paper documents exist in layout 1.00 only.
    if (!v3())
        GerarDocumentos(m.infCT, "infCT", "#051",
                        [this](const TinfCTCollectionItem &c) { GerarUnidTransp(c.infUnidTransp); });
}

void TMDFeW::GerarDocumentosFiscais(const TinfMunDescargaCollectionItem &m)
{
    GerarDocumentos(m.infNFe, "infNFe", "#057", [this](const TinfNFeCollectionItem &n) {
        GerarUnidTransp(n.infUnidTransp);
        if (v3())
            GerarPeri(n.peri, "#369");
    });
    if (!v3())
        GerarDocumentos(m.infNF, "infNF", "#060",
                        [this](const TinfNFCollectionItem &n) { GerarUnidTransp(n.infUnidTransp); });
}

void TMDFeW::GerarInfDoc()
{
    const auto &lista = MDFe.infDoc.infMunDescarga;
    TGerador &g = Gerador;
    g.wGrupo("infDoc", "#040");
    for (size_t k = 0; k < lista.Count(); ++k)
    {
        const auto &m = lista[k];
        g.wGrupo("infMunDescarga", "#045");
        GerarCampos(m, VersaoLayout());
        if (MDFe.Ide.tpEmit == teTransportadora)
            GerarDocumentosTransporte(m);
        else
            GerarDocumentosFiscais(m);
        if (MDFe.Ide.modal == moAquaviario)
            GerarDocumentos(m.infMDFeTransp, "infMDFeTransp", "#057", [this](const TinfMDFeTranspCollectionItem &t) {
                GerarUnidTransp(t.infUnidTransp);
                if (v3())
                    GerarPeri(t.peri, "#369");
            });
        g.wGrupo("/infMunDescarga");
    }
    Contar(lista.Count(), 1000, "#045", "infMunDescarga");
    g.wGrupo("/infDoc");
}

void TMDFeW::GerarInfSeg()
{
    TGerador &g = Gerador;
    for (size_t k = 0; k < MDFe.seg.Count(); ++k)
    {
        const auto &s = MDFe.seg[k];
        g.wGrupo("seg", "#118");
        g.wGrupo("infResp", "#119");
        GerarCampos(s, VersaoLayout(), 0);
        g.wGrupo("/infResp");
        const TTpEmitenteMDFe e = MDFe.Ide.tpEmit;
        if (e == teTransportadora || e == teTranspCTeGlobalizado || (!s.xSeg.empty() && !s.CNPJ.empty()))
        {
            g.wGrupo("infSeg", "#123");
            GerarCampos(s, VersaoLayout(), 1);
            g.wGrupo("/infSeg");
        }
        GerarCampos(s, VersaoLayout(), 2);
        for (size_t a = 0; a < s.aver.Count(); ++a)
            g.wCampo(tcStr, "#127", "nAver", 1, 40, 0, s.aver[a].nAver, "Número da Averbação");
        Contar(s.aver.Count(), 990, "#369", "nAver");
        g.wGrupo("/seg");
    }
    Contar(MDFe.seg.Count(), 990, "#118", "seg", "Informações de seguro da carga");
}

void TMDFeW::GerarProdPred()
{
    const TprodPred &p = MDFe.prodPred;
    if (p.xProd.empty())
        return;
    TGerador &g = Gerador;
    g.wGrupo("prodPred", "#");
    GerarCampos(p, VersaoLayout());
    auto tem = [](const TinfLocal &l) { return l.CEP > 0 || l.latitude != 0 || l.longitude != 0; };
    if (tem(p.infLocalCarrega) || tem(p.infLocalDescarrega))
    {
        g.wGrupo("infLotacao", "#");
        for (const auto &[tag, local] :
             {std::pair<const char *, const TinfLocal *>{"infLocalCarrega", &p.infLocalCarrega},
              {"infLocalDescarrega", &p.infLocalDescarrega}})
        {
            g.wGrupo(tag, "#");
            GerarCampos(*local, VersaoLayout());
            g.wGrupo(std::string("/") + tag);
        }
        g.wGrupo("/infLotacao");
    }
    g.wGrupo("/prodPred");
}

void TMDFeW::GerarTot()
{
    Gerador.wGrupo("tot", "#068");
    GerarCampos(MDFe.tot, VersaoLayout());
    Gerador.wGrupo("/tot");
}

void TMDFeW::GerarLacres()
{
    for (size_t k = 0; k < MDFe.lacres.Count(); ++k)
    {
        Gerador.wGrupo("lacres", "#076");
        Gerador.wCampo(tcStr, "#077", "nLacre", 1, 60, 1, MDFe.lacres[k].nLacre, "Número dos Lacres");
        Gerador.wGrupo("/lacres");
    }
    Contar(MDFe.lacres.Count(), 990, "#076", "lacres", "Grupo de lacres");
}

void TMDFeW::GerarautXML()
{
    for (size_t k = 0; k < MDFe.autXML.Count(); ++k)
    {
        Gerador.wGrupo("autXML", "#140");
        GerarCampos(MDFe.autXML[k], VersaoLayout());
        Gerador.wGrupo("/autXML");
    }
    Contar(MDFe.autXML.Count(), 10, "#140", "autXML");
}

void TMDFeW::GerarInfAdic()
{
    const TinfAdic &a = MDFe.infAdic;
    if (a.infAdFisco.empty() && a.infCpl.empty())
        return;
    Gerador.wGrupo("infAdic", "#078");
    GerarCampos(a, VersaoLayout());
    Gerador.wGrupo("/infAdic");
}

void TMDFeW::GerarinfRespTec()
{
    const TinfRespTec &r = MDFe.infRespTec;
    if (r.CNPJ.empty())
        return;
    TGerador &g = Gerador;
    g.wGrupo("infRespTec", "#081");
    GerarCampos(r, VersaoLayout());
    // The hash of the configured code; without one, the hash a document read came with, so it is not lost.
    const bool configurado = IdCSRT != 0 && !CSRT.empty();
    if (configurado || !r.hashCSRT.empty())
    {
        g.wCampo(tcInt, "#086", "idCSRT", 3, 3, 1, configurado ? IdCSRT : r.idCSRT,
                 "Identificador CSRT - Código de Segurança do Responsável Técnico");
        g.wCampo(tcStr, "#087", "hashCSRT", 28, 28, 1,
                 configurado ? ZOVaDFeUtil::CalcularHashCSRT(CSRT, FChaveMDFe) : r.hashCSRT,
                 "Hash do CSRT - Código de Segurança do Responsável Técnico");
    }
    g.wGrupo("/infRespTec");
}

void TMDFeW::GerarInfMDFeSupl(TGerador &g)
{
    // Blanks around the text are none of it: the reader, as for every text, does not take them back.
    const std::string qrCode = Trim(MDFe.infMDFeSupl.qrCodMDFe);
    if (qrCode.empty())
        return;
    g.wGrupo("infMDFeSupl");
    g.wCampo(tcStr, "#196", "qrCodMDFe", 50, 1000, 1, SecaoCDATA(qrCode), "Texto com o QR-Code impresso no DAMDFE",
             false);
    g.wGrupo("/infMDFeSupl");
}

std::string TMDFeW::TextoInfMDFeSupl()
{
    TGerador g;
    g.Opcoes = Gerador.Opcoes;
    GerarInfMDFeSupl(g);
    for (size_t i = 0; i < g.ListaDeAlertas.Count(); ++i)
        Gerador.ListaDeAlertas.Add(g.ListaDeAlertas[i]);
    return g.ArquivoFormatoXML;
}

void TMDFeW::GerarAssinatura()
{
    TSignature &s = MDFe.signature;
    const bool assinada = !s.DigestValue.empty() && !s.SignatureValue.empty() && !s.X509Certificate.empty();
    const bool vazia = s.DigestValue.empty() && s.SignatureValue.empty() && s.X509Certificate.empty();
    const TpcnTagAssinatura q = Opcoes.GerarTagAssinatura;
    if (!(q == taSempre || (q == taSomenteSeAssinada && assinada) || (q == taSomenteParaNaoAssinada && vazia)))
        return;
    s.URI = "#MDFe" + OnlyAlphaNum(MDFe.infMDFe.Id.size() > 4 ? MDFe.infMDFe.Id.substr(4) : "");
    s.Gerador.Opcoes.IdentarXML = Gerador.Opcoes.IdentarXML;
    s.GerarXML();
    Gerador.ArquivoFormatoXML += s.Gerador.ArquivoFormatoXML;
}

void TMDFeW::GerarProtMDFe()
{
    Gerador.wTexto(MDFe.procMDFe.ProtocoloDosCampos(MDFe.infMDFe.VersaoStr()));
}

} // namespace pmdfe
