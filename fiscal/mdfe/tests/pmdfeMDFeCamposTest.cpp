// pmdfeMDFeCamposTest.cpp - the rows of the MDF-e groups of plain values drive the XML writer, the XML reader and
// the INI: a row put into a group in a test reaches all three forms, and the built-in rows come back after it.
#include <functional>

#include <gtest/gtest.h>

#include "base/ZOVaUtil.h"
#include "fiscal/mdfe/ZOVaMDFeManifestos.h"
#include "fiscal/mdfe/pmdfeMDFeCampos.h"
#include "fiscal/mdfe/pmdfeMDFeW.h"
#include "MDFeTesteSupport.h"

using namespace pmdfe;

namespace
{
// The rows of a group changed for the life of the object.
template <class G>
class ComCampos
{
public:
    explicit ComCampos(const std::function<void(std::vector<TCampoMDFe<G>> &)> &mudar) : fAntes(CamposMDFe<G>())
    {
        mudar(CamposMDFe<G>());
    }
    ~ComCampos() { CamposMDFe<G>() = fAntes; }
    ComCampos(const ComCampos &) = delete;
    ComCampos &operator=(const ComCampos &) = delete;

private:
    std::vector<TCampoMDFe<G>> fAntes;
};

template <class G>
TCampoMDFe<G> &Linha(std::string_view tag)
{
    for (auto &c : CamposMDFe<G>())
        if (c.tag == tag)
            return c;
    throw std::runtime_error("no row " + std::string(tag));
}

class MDFeCampos : public ::testing::Test
{
protected:
    TZOVaMDFe mdfe;
    MDFeCampos() { mdfeteste::Configurar(mdfe); }

    Manifesto &Novo(TModalMDFe modal)
    {
        Manifesto &m = mdfe.Manifestos().Add();
        mdfeteste::Preencher(m.MDFe(), modal);
        return m;
    }

    // The manifest an XML or an INI text reads back as.
    static const TMDFe &LidoDoXml(const std::string &xml, TZOVaMDFe &outro)
    {
        mdfeteste::Configurar(outro);
        EXPECT_TRUE(outro.Manifestos().LoadFromString(xml));
        return outro.Manifestos()[0].MDFe();
    }
};
} // namespace

TEST_F(MDFeCampos, LinhasPostasNoTesteChegamATodasAsFormas)
{
    // The complement under another name; the paper-document count of the first layout given to the later one.
    const ComCampos<TinfAdic> adicional([](auto &) {
        Linha<TinfAdic>("infCpl").tag = "xTesteCpl";
        Linha<TinfAdic>("xTesteCpl").ID = "#T1";
    });
    const ComCampos<Ttot> totais([](auto &c) {
        c.insert(c.begin() + 5, {.tag = "qTeste",
                                 .ID = "#T2",
                                 .descricao = "Contagem de teste",
                                 .tipo = tcmInteiro,
                                 .minimo = 1,
                                 .maximo = 4,
                                 .inteiro = &Ttot::qNF,
                                 .desde = 3,
                                 .ordemINI = 7});
    });
    Manifesto &m = Novo(moRodoviario);
    m.MDFe().infAdic.infCpl = "ENTREGAR NA PORTA";
    m.MDFe().tot.qNF = 7;
    m.Assinar();
    const std::string xml = m.XMLAssinado();

    // XML: each where its row stands, the replaced one gone.
    EXPECT_NE(xml.find("<infAdic><xTesteCpl>ENTREGAR NA PORTA</xTesteCpl></infAdic>"), std::string::npos) << xml;
    EXPECT_EQ(xml.find("<infCpl>"), std::string::npos);
    EXPECT_NE(xml.find("<qNFe>1</qNFe><qTeste>7</qTeste><vCarga>"), std::string::npos) << xml;
    {
        TZOVaMDFe outro;
        const TMDFe &lido = LidoDoXml(xml, outro);
        EXPECT_EQ(lido.infAdic.infCpl, "ENTREGAR NA PORTA");
        EXPECT_EQ(lido.tot.qNF, 7);
    }

    // INI: written under the rows' keys, in their places, and read from them.
    const std::string ini = mdfe.Manifestos().GerarIni();
    EXPECT_NE(ini.find("[infAdic]\r\ninfAdFisco=\r\nxTesteCpl=ENTREGAR NA PORTA"), std::string::npos) << ini;
    EXPECT_NE(ini.find("cUnid=01\r\nqTeste=7"), std::string::npos) << ini;
    TZOVaMDFe pelaIni;
    mdfeteste::Configurar(pelaIni);
    ASSERT_TRUE(pelaIni.Manifestos().LoadFromIni(ini));
    EXPECT_EQ(pelaIni.Manifestos()[0].MDFe().infAdic.infCpl, "ENTREGAR NA PORTA");
    EXPECT_EQ(pelaIni.Manifestos()[0].MDFe().tot.qNF, 7);
}

TEST_F(MDFeCampos, AsLinhasDeFabricaVoltamDepoisDoTeste)
{
    {
        const ComCampos<TinfAdic> adicional([](auto &) { Linha<TinfAdic>("infCpl").tag = "xTesteCpl"; });
        ASSERT_EQ(Linha<TinfAdic>("xTesteCpl").texto, &TinfAdic::infCpl);
    }
    Manifesto &m = Novo(moRodoviario);
    const std::string xml = m.GerarXML();
    EXPECT_NE(xml.find("<infCpl>Carga fragil &amp; urgente</infCpl>"), std::string::npos);
    EXPECT_EQ(xml.find("xTesteCpl"), std::string::npos);
}

TEST_F(MDFeCampos, LinhasDeUmaVersaoSoNelaEmCadaForma)
{
    // The wagon's weights are of the later layout; the train's date takes the time zone's offset there only.
    struct Caso
    {
        double versao;
        bool pesos;
        const char *dhTrem;
    };
    for (const Caso &c :
         {Caso{3.0, true, "<dhTrem>2026-03-10T08:00:00"}, Caso{1.0, false, "<dhTrem>2026-03-10T08:00:00</dhTrem>"}})
    {
        SCOPED_TRACE(c.versao);
        mdfe.Manifestos().Clear();
        mdfe.Configuracoes().Geral().SetVersaoDF(c.versao >= 3 ? ve300 : ve100);
        Manifesto &m = Novo(moFerroviario);
        m.MDFe().infMDFe.versao = c.versao;
        const std::string xml = m.GerarXML();
        EXPECT_EQ(xml.find("<pesoBC>40.500</pesoBC><pesoR>41.250</pesoR><tpVag>FHD</tpVag><serie>") !=
                      std::string::npos,
                  c.pesos)
            << xml;
        EXPECT_NE(xml.find(c.dhTrem), std::string::npos) << xml;
        EXPECT_EQ(xml.find("<dhTrem>2026-03-10T08:00:00</dhTrem>") != std::string::npos, !c.pesos) << xml;
        EXPECT_EQ(xml.find("<TU>80.000</TU>") != std::string::npos, true);
    }
    // The INI keeps the wagon's keys in their own order, the weights after the unit tonnage.
    const std::string ini = mdfe.Manifestos().GerarIni();
    EXPECT_NE(
        ini.find("[vag001]\r\nserie=ABC\r\nnVag=12345\r\nnSeq=1\r\nTU=80\r\npesoBC=40,5\r\npesoR=41,25\r\ntpVag=FHD"),
        std::string::npos)
        << ini;
}

TEST_F(MDFeCampos, LinhasNovasDaIdentificacaoEDoEmitenteChegamATodasAsFormas)
{
    // The process version moved after the route under another name; the fantasy name given by a row of its own,
    // after IE, under an INI key of its own, in place of the built-in one.
    const ComCampos<TIde> ide([](auto &) {
        TCampoMDFe<TIde> &c = Linha<TIde>("verProc");
        c.tag = "xProcTeste";
        c.parte = 1;
        c.ordemINI = 18;
    });
    const ComCampos<Temit> emit([](auto &c) {
        std::erase_if(c, [](const TCampoMDFe<Temit> &l) { return l.tag == "xFant"; });
        c.insert(c.begin() + 2, {.tag = "xApelido",
                                 .ID = "#T3",
                                 .descricao = "Apelido de teste",
                                 .minimo = 1,
                                 .maximo = 60,
                                 .texto = &Temit::xFant,
                                 .chaveINI = "apelido"});
    });
    Manifesto &m = Novo(moRodoviario);
    m.MDFe().Ide.verProc = "PROC 9";
    m.MDFe().emit.xFant = "APELIDO & CIA";
    m.Assinar();
    const std::string xml = m.XMLAssinado();

    EXPECT_NE(xml.find("<infPercurso><UFPer>SP</UFPer></infPercurso><xProcTeste>PROC 9</xProcTeste><dhIniViagem>"),
              std::string::npos)
        << xml;
    EXPECT_NE(xml.find("<IE>110042490114</IE><xApelido>APELIDO &amp; CIA</xApelido><xNome>"), std::string::npos) << xml;
    EXPECT_EQ(xml.find("<verProc>"), std::string::npos);
    EXPECT_EQ(xml.find("<xFant>"), std::string::npos);
    {
        TZOVaMDFe outro;
        const TMDFe &lido = LidoDoXml(xml, outro);
        EXPECT_EQ(lido.Ide.verProc, "PROC 9");
        EXPECT_EQ(lido.emit.xFant, "APELIDO & CIA");
    }

    const std::string ini = mdfe.Manifestos().GerarIni();
    EXPECT_NE(ini.find("indCarregaPosterior=0\r\nxProcTeste=PROC 9\r\n"), std::string::npos) << ini;
    EXPECT_NE(ini.find("IE=110.042.490.114\r\napelido=APELIDO & CIA\r\nxNome=EMPRESA TESTE LTDA"), std::string::npos)
        << ini;
    EXPECT_EQ(ini.find("verProc="), std::string::npos);
    TZOVaMDFe pelaIni;
    mdfeteste::Configurar(pelaIni);
    ASSERT_TRUE(pelaIni.Manifestos().LoadFromIni(ini));
    EXPECT_EQ(pelaIni.Manifestos()[0].MDFe().Ide.verProc, "PROC 9");
    EXPECT_EQ(pelaIni.Manifestos()[0].MDFe().emit.xFant, "APELIDO & CIA");
}

TEST_F(MDFeCampos, ProprietarioDoReboqueComOsIdentificadoresDoReboque)
{
    // One set of owner rows serves tractor and trailer: the IE as the owner's state has it, the alerts under the
    // identifiers of the vehicle that carries it.
    struct Caso
    {
        const char *IE, *escrita, *lida;
    };
    for (const Caso &c : {Caso{"", "<IE/>", ""}, Caso{"ISENTO", "<IE>ISENTO</IE>", "ISENTO"},
                          Caso{"12.345-6", "<IE>123456</IE>", "123456"}})
    {
        SCOPED_TRACE(c.IE);
        mdfe.Manifestos().Clear();
        Manifesto &m = Novo(moRodoviario);
        Tprop &trator = m.MDFe().rodo.veicTracao.prop;
        trator.IE = c.IE;
        trator.UF = "ZZ";
        Tprop &reboque = m.MDFe().rodo.veicReboque[0].prop;
        reboque = trator;
        reboque.CNPJCPF = "11144477735";
        TMDFeW w(m.MDFe());
        EXPECT_FALSE(w.GerarXml());
        const std::string xml = w.Gerador.ArquivoFormatoXML;
        EXPECT_NE(xml.find(std::string("<xNome>PROPRIETARIO DO VEICULO LTDA</xNome>") + c.escrita + "<UF>ZZ</UF>"),
                  std::string::npos)
            << xml;
        EXPECT_NE(xml.find("<prop><CPF>11144477735</CPF>"), std::string::npos) << xml;
        const std::string alertas = w.Gerador.ListaDeAlertas.Text();
        EXPECT_NE(alertas.find("ID:#16/UF(Sigla da UF) - Conteúdo inválido"), std::string::npos) << alertas;
        EXPECT_NE(alertas.find("ID:#36/UF(Sigla da UF) - Conteúdo inválido"), std::string::npos) << alertas;

        // A state outside the schema's table is not read; the owners' IE read back with a state of the table.
        TZOVaMDFe recusa;
        mdfeteste::Configurar(recusa);
        try
        {
            recusa.Manifestos().LoadFromString(xml);
            ADD_FAILURE() << "read with the state ZZ";
        }
        catch (const EZOVaLeitorException &e)
        {
            EXPECT_NE(std::string(e.what()).find("veicTracao/prop/UF: \"ZZ\""), std::string::npos) << e.what();
        }
        TZOVaMDFe outro;
        mdfeteste::Configurar(outro);
        ASSERT_TRUE(outro.Manifestos().LoadFromString(StringReplace(xml, "<UF>ZZ</UF>", "<UF>MT</UF>")));
        const TMDFe &lido = outro.Manifestos()[0].MDFe();
        EXPECT_EQ(lido.rodo.veicTracao.prop.IE, c.lida);
        EXPECT_EQ(lido.rodo.veicReboque[0].prop.IE, c.lida);
        EXPECT_EQ(lido.rodo.veicTracao.UF, "PR");
        EXPECT_EQ(lido.rodo.veicTracao.prop.UF, "MT");
    }
}
