// pmdfeMDFeRTest.cpp - documents read and written back: the road groups of the later layout revision, the
// protocol's Id and the insurance party kept element by element and valid against the shipped schemas; values
// read from a document escaped when written again; documents cut short refused.
#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "base/DateTime.h"
#include "base/ZOVaUtil.h"
#include "fiscal/common/ZOVaDFeResposta.h"
#include "fiscal/common/pcnAuxiliar.h"
#include "fiscal/common/pcnLeitor.h"
#include "fiscal/common/pcnSignature.h"
#include "fiscal/mdfe/ZOVaMDFeManifestos.h"
#include "fiscal/mdfe/pmdfeMDFeR.h"
#include "fiscal/mdfe/pmdfeMDFeW.h"
#include "fiscal/mdfe/pmdfeProcMDFe.h"
#include "MDFeTesteSupport.h"
#include "testing/GrafiasXml.h"

using namespace pmdfe;

namespace
{
// The protocol an authority sends, written here by hand.
std::string Protocolo(const std::string &chave, const std::string &xMotivo = "Autorizado o uso do MDF-e")
{
    return "<protMDFe versao=\"3.00\"><infProt Id=\"MDF941260000012345\"><tpAmb>2</tpAmb><verAplic>SVRS202603"
           "</verAplic><chMDFe>" +
           chave +
           "</chMDFe><dhRecbto>2026-03-10T09:16:30-03:00</dhRecbto><nProt>941260000012345</nProt><digVal>"
           "n3uD5Qp0PbCq4P1B3zb9uJ0bUiU=</digVal><cStat>100</cStat><xMotivo>" +
           xMotivo + "</xMotivo></infProt></protMDFe>";
}

class MDFeLeitura : public ::testing::Test
{
protected:
    TZOVaMDFe mdfe;
    MDFeLeitura() { mdfeteste::Configurar(mdfe); }

    // A road manifest with a toll voucher and a payment by bank and agency.
    Manifesto &Rodoviario()
    {
        Manifesto &m = mdfe.Manifestos().Add();
        TMDFe &d = m.MDFe();
        mdfeteste::Preencher(d, moRodoviario);
        auto &v = d.rodo.infANTT.valePed.disp.New();
        v.CNPJForn = "05570440000106";
        v.CNPJPg = "11222333000181";
        v.nCompra = "998877";
        v.vValePed = 45.9;
        auto &p = d.rodo.infANTT.infPag.New();
        p.xNome = "CONTRATANTE";
        p.CNPJCPF = "05570440000106";
        p.Comp.New().vComp = 1500;
        p.vContrato = 1500;
        p.indPag = TIndPag::ipVista;
        p.infBanc.codBanco = "001";
        p.infBanc.codAgencia = "1234";
        return m;
    }

    // That manifest signed, as the writer makes it.
    std::string Assinado()
    {
        Manifesto &m = Rodoviario();
        m.Assinar();
        return m.XMLAssinado();
    }

    // The processed document of a signed text and a protocol.
    static std::string Processado(const std::string &assinado, const std::string &protocolo)
    {
        TProcMDFe proc;
        proc.XML_MDFe = assinado;
        proc.XML_Prot = protocolo;
        proc.Versao = "3.00";
        EXPECT_TRUE(proc.GerarXML()) << proc.Gerador.ListaDeAlertas.Text();
        return proc.Gerador.ArquivoFormatoXML;
    }

    // The text read into a fresh engine and written again.
    static std::string Reescrito(const std::string &xml, TZOVaMDFe &outro)
    {
        mdfeteste::Configurar(outro);
        EXPECT_TRUE(outro.Manifestos().LoadFromString(xml));
        return outro.Manifestos().Count() ? outro.Manifestos()[0].GerarXML() : std::string();
    }
};
} // namespace

TEST_F(MDFeLeitura, RodoviarioDaRevisaoBVoltaElementoPorElemento)
{
    // The groups the layout's revision "b" added, put into the writer's own document by hand: a reader that
    // loses one writes a document without it.
    const std::string base = Assinado();
    const std::string chave = mdfe.Manifestos()[0].NumID();
    std::string comum = mdfeteste::Trocar(base, "</vValePed>", "</vValePed><tpValePed>01</tpValePed>");
    comum = mdfeteste::Trocar(comum, "</disp></valePed>", "</disp><categCombVeic>02</categCombVeic></valePed>");
    comum = mdfeteste::Trocar(comum, "<respSeg>1</respSeg></infResp>",
                              "<respSeg>1</respSeg><CNPJ>11222333000181</CNPJ></infResp>");
    const std::string banco = "<infBanc><codBanco>001</codBanco><codAgencia>1234</codAgencia></infBanc>";
    struct Caso
    {
        const char *nome;
        std::string infBanc;
    };
    for (const Caso &c : {Caso{"PIX", "<infBanc><PIX>+5511999998888</PIX></infBanc>"}, Caso{"banco", banco}})
    {
        SCOPED_TRACE(c.nome);
        const std::string entrada = Processado(mdfeteste::Trocar(comum, banco, c.infBanc), Protocolo(chave));
        ASSERT_EQ(mdfeteste::Validar(entrada, "procMDFe_v3.00.xsd"), "");
        ASSERT_EQ(mdfeteste::Validar(mdfeteste::Modal(entrada, "rodo"), "mdfeModalRodoviario_v3.00.xsd"), "");

        TZOVaMDFe outro;
        const std::string saida = Reescrito(entrada, outro);
        EXPECT_EQ(mdfeteste::Validar(saida, "procMDFe_v3.00.xsd"), "");
        EXPECT_EQ(mdfeteste::Validar(mdfeteste::Modal(saida, "rodo"), "mdfeModalRodoviario_v3.00.xsd"), "");
        EXPECT_EQ(mdfeteste::Canonico(saida), mdfeteste::Canonico(entrada));
    }
}

TEST_F(MDFeLeitura, GruposDaRevisaoBNoModeloENoIni)
{
    // The same groups set in the model reach the XML and the INI, and come back from each.
    Manifesto &m = Rodoviario();
    TMDFe &d = m.MDFe();
    d.rodo.infANTT.valePed.disp[0].tpValePed = "04";
    d.rodo.infANTT.valePed.categCombVeic = "14";
    d.rodo.infANTT.infPag[0].infBanc = TinfBanc{};
    d.rodo.infANTT.infPag[0].infBanc.PIX = "chave@pix.com.br";
    d.seg[0].CNPJCPF = "11144477735";
    d.procMDFe.Id = "MDF941260000012345";
    d.procMDFe.nProt = "941260000012345";
    d.procMDFe.chMDFe = "35260311222333000181580010000006041135724681";
    const std::string xml = m.GerarXML();
    EXPECT_NE(xml.find("<tpValePed>04</tpValePed></disp><categCombVeic>14</categCombVeic></valePed>"),
              std::string::npos);
    EXPECT_NE(xml.find("<infBanc><PIX>chave@pix.com.br</PIX></infBanc>"), std::string::npos);
    EXPECT_NE(xml.find("<respSeg>1</respSeg><CPF>11144477735</CPF></infResp>"), std::string::npos);
    EXPECT_NE(xml.find("<infProt Id=\"MDF941260000012345\">"), std::string::npos);

    TZOVaMDFe pelaIni;
    mdfeteste::Configurar(pelaIni);
    ASSERT_TRUE(pelaIni.Manifestos().LoadFromIni(mdfe.Manifestos().GerarIni()));
    const TMDFe &lido = pelaIni.Manifestos()[0].MDFe();
    ASSERT_EQ(lido.rodo.infANTT.valePed.disp.Count(), 1u);
    EXPECT_EQ(lido.rodo.infANTT.valePed.disp[0].tpValePed, "04");
    EXPECT_EQ(lido.rodo.infANTT.valePed.categCombVeic, "14");
    ASSERT_EQ(lido.rodo.infANTT.infPag.Count(), 1u);
    EXPECT_EQ(lido.rodo.infANTT.infPag[0].infBanc.PIX, "chave@pix.com.br");
    EXPECT_EQ(lido.rodo.infANTT.infPag[0].infBanc.codBanco, "");
}

TEST_F(MDFeLeitura, ValoresLidosSaoEscapadosAoEscreverDeNovo)
{
    // A stored processed document whose texts hold escaped markup: written back, it must still be XML and
    // read back to the same texts.
    const std::string assinado = Assinado();
    const std::string chave = mdfe.Manifestos()[0].NumID();
    const std::string entrada = Processado(assinado, Protocolo(chave, "Autorizado &amp; guardado &lt;ok&gt;"));
    ASSERT_EQ(DFeResposta::ErroDeFormacao(entrada), "");

    TZOVaMDFe outro;
    const std::string saida = Reescrito(entrada, outro);
    EXPECT_EQ(DFeResposta::ErroDeFormacao(saida), "");
    EXPECT_EQ(mdfeteste::Validar(saida, "procMDFe_v3.00.xsd"), "");
    EXPECT_EQ(outro.Manifestos()[0].MDFe().procMDFe.xMotivo, "Autorizado & guardado <ok>");
    TZOVaMDFe terceiro;
    Reescrito(saida, terceiro);
    EXPECT_EQ(terceiro.Manifestos()[0].MDFe().procMDFe.xMotivo, "Autorizado & guardado <ok>");
}

TEST_F(MDFeLeitura, QRCodeComFimDeCDATAVoltaInteiro)
{
    Manifesto &m = mdfe.Manifestos().Add();
    mdfeteste::Preencher(m.MDFe(), moRodoviario);
    const std::string qr = "https://dfe-portal.svrs.rs.gov.br/mdfe/qrCode?chMDFe=1&tpAmb=2]]><x>";
    m.MDFe().infMDFeSupl.qrCodMDFe = qr;
    const std::string xml = m.GerarXML();
    ASSERT_EQ(DFeResposta::ErroDeFormacao(xml), "");
    TZOVaMDFe outro;
    mdfeteste::Configurar(outro);
    ASSERT_TRUE(outro.Manifestos().LoadFromString(xml));
    EXPECT_EQ(outro.Manifestos()[0].MDFe().infMDFeSupl.qrCodMDFe, qr);
}

// Read, written, read and written again, a manifest gives the same text: blanks around the QR code are none of it
// (as of any text), and a date before 1899-12-30 keeps its day and its time.
TEST_F(MDFeLeitura, LidoEscritoELidoDeNovoDaOMesmoTexto)
{
    struct Caso
    {
        const char *nome;
        void (*ajuste)(TMDFe &);
        void (*confere)(const TMDFe &);
    } casos[] = {
        {"QR code com branco no início",
         [](TMDFe &m) { m.infMDFeSupl.qrCodMDFe = " https://dfe-portal.svrs.rs.gov.br/mdfe/qrCode?chMDFe=1&tpAmb=2 "; },
         [](const TMDFe &m) {
             EXPECT_EQ(m.infMDFeSupl.qrCodMDFe, "https://dfe-portal.svrs.rs.gov.br/mdfe/qrCode?chMDFe=1&tpAmb=2");
         }},
        {"emissão antes de 1899-12-30", [](TMDFe &m) { m.Ide.dhEmi = EncodeDateTime(1899, 11, 30, 6, 15, 0); },
         [](const TMDFe &m) {
             EXPECT_EQ(DateTimeToISO(m.Ide.dhEmi), "1899-11-30T06:15:00");
             EXPECT_EQ(m.infMDFe.Id.substr(6, 4), "9911"); // the key's year and month
         }},
    };
    for (const Caso &c : casos)
    {
        SCOPED_TRACE(c.nome);
        Manifesto &m = mdfe.Manifestos().Add();
        mdfeteste::Preencher(m.MDFe(), moRodoviario);
        c.ajuste(m.MDFe());
        const std::string escrito = m.GerarXML();
        TZOVaMDFe lido;
        const std::string deNovo = Reescrito(escrito, lido);
        ASSERT_EQ(lido.Manifestos().Count(), 1u);
        c.confere(lido.Manifestos()[0].MDFe());
        TZOVaMDFe terceiro;
        EXPECT_EQ(Reescrito(deNovo, terceiro), deNovo);
        EXPECT_EQ(deNovo.find("<![CDATA[ "), std::string::npos);
    }
    // A section read as it stands (a relative namespace URI keeps the text from its canonical form) is trimmed as
    // plain text is.
    const std::string assinado = Assinado();
    const std::string comBranco =
        mdfeteste::Trocar(mdfeteste::Trocar(assinado, "<![CDATA[https://", "<![CDATA[ https://"), "<infAdic>",
                          "<infAdic xmlns:r=\"relativo\">");
    TZOVaMDFe lido;
    const std::string escrito = Reescrito(comBranco, lido);
    ASSERT_EQ(lido.Manifestos().Count(), 1u);
    EXPECT_EQ(lido.Manifestos()[0].MDFe().infMDFeSupl.qrCodMDFe.rfind("https://", 0), 0u);
    TZOVaMDFe terceiro;
    EXPECT_EQ(Reescrito(escrito, terceiro), escrito);
}

TEST(MDFeAssinatura, ValoresDaAssinaturaEscapados)
{
    // Values read from a document go back escaped; the usual Base64 values are written as they stand.
    TSignature s;
    s.URI = "#MDFe1";
    s.DigestValue = "n3uD5Qp0PbCq4P1B3zb9uJ0bUiU=";
    s.SignatureValue = "abc</SignatureValue><x>";
    s.X509Certificate = "MII&C";
    s.GerarXML();
    const std::string &xml = s.Gerador.ArquivoFormatoXML;
    ASSERT_EQ(DFeResposta::ErroDeFormacao(xml), "");
    EXPECT_NE(xml.find("<DigestValue>n3uD5Qp0PbCq4P1B3zb9uJ0bUiU=</DigestValue>"), std::string::npos);
    TLeitor l;
    l.Grupo = xml;
    EXPECT_EQ(ReverterFiltroTextoXML(l.rCampo(tcEsp, "SignatureValue").texto()), "abc</SignatureValue><x>");
    EXPECT_EQ(ReverterFiltroTextoXML(l.rCampo(tcEsp, "X509Certificate").texto()), "MII&C");
}

TEST_F(MDFeLeitura, DocumentoCortadoNaoELido)
{
    const std::string assinado = Assinado();
    const std::string chave = mdfe.Manifestos()[0].NumID();
    const std::string inteiro = Processado(assinado, Protocolo(chave));
    const size_t fimProt = inteiro.find("</protMDFe>");
    ASSERT_NE(fimProt, std::string::npos);
    struct Caso
    {
        const char *nome;
        std::string texto;
    };
    const Caso casos[] = {
        {"depois do protocolo", inteiro.substr(0, fimProt + std::string("</protMDFe>").size())},
        {"dentro do protocolo", inteiro.substr(0, inteiro.find("<nProt>"))},
        {"dentro de um grupo", inteiro.substr(0, inteiro.find("<infANTT>") + 20)},
        {"sem o protocolo",
         mdfeteste::Trocar(inteiro, inteiro.substr(inteiro.find("<protMDFe"), fimProt + 11 - inteiro.find("<protMDFe")),
                           "")},
        {"sem o grupo tot",
         mdfeteste::Trocar(
             assinado, assinado.substr(assinado.find("<tot>"), assinado.find("</tot>") + 6 - assinado.find("<tot>")),
             "")},
    };
    for (const Caso &c : casos)
    {
        SCOPED_TRACE(c.nome);
        TZOVaMDFe outro;
        mdfeteste::Configurar(outro);
        // Refused: false, or the reader's error naming what is wrong; never a manifest that lost a part.
        bool lido = false;
        std::string erro;
        try
        {
            lido = outro.Manifestos().LoadFromString(c.texto);
        }
        catch (const EZOVaLeitorException &e)
        {
            erro = e.what();
        }
        EXPECT_FALSE(lido);
        EXPECT_EQ(outro.Manifestos().Count(), 0u);
        if (!erro.empty())
        {
            EXPECT_NE(erro.find("XML do MDF-e"), std::string::npos) << erro;
        }
    }
    // The whole document is read, with its protocol.
    TZOVaMDFe outro;
    mdfeteste::Configurar(outro);
    ASSERT_TRUE(outro.Manifestos().LoadFromString(inteiro));
    EXPECT_EQ(outro.Manifestos()[0].MDFe().procMDFe.nProt, "941260000012345");
    EXPECT_EQ(outro.Manifestos()[0].MDFe().procMDFe.Id, "MDF941260000012345");
}

TEST_F(MDFeLeitura, OQueOModeloNaoGuardaERecusadoComOCaminho)
{
    // Elements the shipped schema allows but the model does not hold: read, they would be lost on writing back.
    const std::string assinado = Assinado();
    struct Caso
    {
        const char *nome;
        std::string de, para, caminho;
    };
    const Caso casos[] = {
        {"autorização do PAA", "</infRespTec>", "</infRespTec><infPAA><CNPJPAA>11222333000181</CNPJPAA></infPAA>",
         "infMDFe/infPAA"},
    };
    for (const Caso &c : casos)
    {
        SCOPED_TRACE(c.nome);
        TZOVaMDFe outro;
        mdfeteste::Configurar(outro);
        try
        {
            outro.Manifestos().LoadFromString(mdfeteste::Trocar(assinado, c.de, c.para));
            ADD_FAILURE() << "read without its " << c.caminho;
        }
        catch (const EZOVaLeitorException &e)
        {
            EXPECT_NE(std::string(e.what()).find(c.caminho), std::string::npos) << e.what();
        }
        EXPECT_EQ(outro.Manifestos().Count(), 0u);
    }
    // Empty elements hold nothing to lose.
    TZOVaMDFe outro;
    mdfeteste::Configurar(outro);
    EXPECT_TRUE(outro.Manifestos().LoadFromString(mdfeteste::Trocar(assinado, "</infCpl>", "</infCpl><infAdFisco/>")));
}

TEST_F(MDFeLeitura, HashDoResponsavelTecnicoVoltaSemOCodigoConfigurado)
{
    // Signed where the technical manager's code is configured; read where it is not: the hash stays.
    mdfe.Configuracoes().RespTec().IdCSRT = 1;
    mdfe.Configuracoes().RespTec().CSRT = "G8063VRTNDMO886SFNK5LDUDEI24XJ22YIPO";
    const std::string assinado = Assinado();
    const std::string hash = RetornarConteudoEntre(assinado, "<hashCSRT>", "</hashCSRT>");
    ASSERT_EQ(hash.size(), 28u) << assinado;
    TZOVaMDFe outro;
    const std::string saida = Reescrito(assinado, outro);
    EXPECT_NE(saida.find("<idCSRT>001</idCSRT><hashCSRT>" + hash + "</hashCSRT>"), std::string::npos) << saida;
    EXPECT_EQ(mdfeteste::Canonico(saida), mdfeteste::Canonico(assinado));
}

TEST_F(MDFeLeitura, CodigoDaChaveQueNaoENumeroERecusado)
{
    // The key's code is read as the number it must be; a code that is none is refused, never read as zero.
    const std::string assinado = Assinado();
    const std::string codigo = RetornarConteudoEntre(assinado, "<cMDF>", "</cMDF>");
    ASSERT_EQ(codigo.size(), 8u);
    for (const char *errado : {"1234567A", "", "12 45678"})
    {
        SCOPED_TRACE(errado);
        TZOVaMDFe outro;
        mdfeteste::Configurar(outro);
        try
        {
            outro.Manifestos().LoadFromString(
                mdfeteste::Trocar(assinado, "<cMDF>" + codigo + "</cMDF>", std::string("<cMDF>") + errado + "</cMDF>"));
            ADD_FAILURE() << "read with the code " << errado;
        }
        catch (const EZOVaLeitorException &e)
        {
            EXPECT_NE(std::string(e.what()).find(std::string("'") + errado + "' não é um valor inteiro válido"),
                      std::string::npos)
                << e.what();
        }
        EXPECT_EQ(outro.Manifestos().Count(), 0u);
    }
    TZOVaMDFe outro;
    mdfeteste::Configurar(outro);
    ASSERT_TRUE(outro.Manifestos().LoadFromString(assinado));
    EXPECT_EQ(outro.Manifestos()[0].MDFe().Ide.cMDF, std::stoi(codigo));
}

TEST_F(MDFeLeitura, GruposNovosDaRevisaoBVoltamElementoPorElemento)
{
    // The payment's high-performance flag, advance and anticipation, the contractor's contract, the request for a
    // fiscal note and the ship's MMSI, put into the writer's own documents by hand where the schema places them:
    // read, written and valid, equal to what was read.
    std::string rodo = mdfeteste::Trocar(Assinado(), "</vContrato><indPag>0</indPag>",
                                         "</vContrato><indAltoDesemp>1</indAltoDesemp><indPag>0</indPag>"
                                         "<vAdiant>250.50</vAdiant><indAntecipaAdiant>1</indAntecipaAdiant>");
    rodo = mdfeteste::Trocar(rodo, "<infBanc>", "<tpAntecip>2</tpAntecip><infBanc>");
    rodo = mdfeteste::Trocar(rodo, "<infPag>",
                             "<infContratante><xNome>CONTRATANTE</xNome><CNPJ>05570440000106</CNPJ><infContrato>"
                             "<NroContrato>CT-77</NroContrato><vContratoGlobal>9800.00</vContratoGlobal>"
                             "</infContrato></infContratante><infPag>");
    rodo = mdfeteste::Trocar(rodo, "</infRespTec>",
                             "</infRespTec><infSolicNFF><xSolic>EMITIR NFF PARA O FRETE</xSolic></infSolicNFF>");
    Manifesto &navio = mdfe.Manifestos().Add();
    mdfeteste::Preencher(navio.MDFe(), moAquaviario);
    navio.Assinar();
    const std::string aquav = mdfeteste::Trocar(navio.XMLAssinado(), "</aquav>", "<MMSI>710000123</MMSI></aquav>");
    struct Caso
    {
        const char *modal;
        std::string entrada;
        const char *schema;
    };
    for (const Caso &c :
         {Caso{"rodo", rodo, "mdfeModalRodoviario_v3.00.xsd"}, Caso{"aquav", aquav, "mdfeModalAquaviario_v3.00.xsd"}})
    {
        SCOPED_TRACE(c.modal);
        ASSERT_EQ(mdfeteste::Validar(c.entrada, "mdfe_v3.00.xsd"), "");
        ASSERT_EQ(mdfeteste::Validar(mdfeteste::Modal(c.entrada, c.modal), c.schema), "");
        TZOVaMDFe outro;
        const std::string saida = Reescrito(c.entrada, outro);
        EXPECT_EQ(mdfeteste::Validar(mdfeteste::Modal(saida, c.modal), c.schema), "");
        EXPECT_EQ(mdfeteste::Canonico(saida), mdfeteste::Canonico(c.entrada));
    }

    // Set in the model, they reach the INI only when given, and come back from it.
    TMDFe &d = mdfe.Manifestos()[0].MDFe();
    TinfPagCollectionItem &p = d.rodo.infANTT.infPag[0];
    const std::string semAdiantamento = mdfe.Manifestos().GerarIni();
    for (const char *chave : {"vAdiant", "tpAntecip", "infContrato", "infSolicNFF"})
        EXPECT_EQ(semAdiantamento.find(chave), std::string::npos) << chave << "\n" << semAdiantamento;
    auto &contratante = d.rodo.infANTT.infContratante.New();
    contratante.CNPJCPF = "05570440000106";
    contratante.infContrato.NroContrato = "CT-77";
    contratante.infContrato.vContratoGlobal = 9800;
    d.infSolicNFF.xSolic = "EMITIR NFF";
    p.indAltoDesemp = "1";
    p.vAdiant = 250.5;
    p.indAntecipaAdiant = "1";
    p.tpAntecip = "2";
    const std::string ini = mdfe.Manifestos().GerarIni();
    EXPECT_NE(ini.find("vContrato=1500\r\nindAltoDesemp=1\r\nindPag=0\r\nvAdiant=250,5\r\nindAntecipaAdiant=1\r\n"
                       "tpAntecip=2"),
              std::string::npos)
        << ini;
    TZOVaMDFe pelaIni;
    mdfeteste::Configurar(pelaIni);
    ASSERT_TRUE(pelaIni.Manifestos().LoadFromIni(ini));
    const TinfPagCollectionItem &l = pelaIni.Manifestos()[0].MDFe().rodo.infANTT.infPag[0];
    EXPECT_EQ(l.indAltoDesemp, "1");
    EXPECT_DOUBLE_EQ(l.vAdiant, 250.5);
    EXPECT_EQ(l.indAntecipaAdiant, "1");
    EXPECT_EQ(l.tpAntecip, "2");
    const TMDFe &li = pelaIni.Manifestos()[0].MDFe();
    ASSERT_EQ(li.rodo.infANTT.infContratante.Count(), 1u);
    EXPECT_EQ(li.rodo.infANTT.infContratante[0].infContrato.NroContrato, "CT-77");
    EXPECT_DOUBLE_EQ(li.rodo.infANTT.infContratante[0].infContrato.vContratoGlobal, 9800);
    EXPECT_EQ(li.infSolicNFF.xSolic, "EMITIR NFF");
}

// What the signature covers is what is read: a comment, a blank before ">" in end tags, single quotes and character
// references keep the signature valid, and the manifest reads as the same manifest without them.
TEST_F(MDFeLeitura, LidoComoAAssinaturaOCobre)
{
    const std::string assinado = Assinado();
    ASSERT_EQ(mdfeteste::VerificarXmlsec(assinado), "");
    TZOVaMDFe limpo;
    const std::string esperado = Reescrito(assinado, limpo);
    ASSERT_FALSE(esperado.empty());
    const double carga = limpo.Manifestos()[0].MDFe().tot.vCarga;
    ASSERT_GT(carga, 0);
    struct Caso
    {
        const char *nome;
        std::vector<std::pair<std::string, std::string>> trocas;
    };
    const Caso casos[] = {
        {"espaço no fim da marca", {{"</vCarga>", "</vCarga >"}, {"</xNome>", "</xNome\n>"}}},
        {"comentários", {{"<tot>", "<tot><!-- <vCarga>0.00</vCarga> -->"}, {"<emit>", "<emit><!--<CNPJ>1</CNPJ>-->"}}},
        {"aspas simples", {{"versao=\"3.00\"", "versao='3.00'"}}},
        {"referências de caractere", {{"<xNome>EMPRESA", "<xNome>&#69;MPRESA"}, {"<cUF>35", "<cUF>&#x33;5"}}},
    };
    for (const Caso &c : casos)
    {
        SCOPED_TRACE(c.nome);
        std::string texto = assinado;
        for (const auto &[de, para] : c.trocas)
        {
            const size_t p = texto.find(de);
            ASSERT_NE(p, std::string::npos) << de;
            texto.replace(p, de.size(), para);
        }
        ASSERT_EQ(mdfeteste::VerificarXmlsec(texto), "");
        TZOVaMDFe outro;
        EXPECT_EQ(Reescrito(texto, outro), esperado);
        ASSERT_EQ(outro.Manifestos().Count(), 1u);
        EXPECT_EQ(outro.Manifestos()[0].MDFe().tot.vCarga, carga);
    }
}

// A value the model cannot hold as it stands is refused with its path: an unknown code is no first member of its
// table, letters are no digits, a key or CNPJ of other characters is not written shorter.
TEST_F(MDFeLeitura, ValorForaDaFormaERecusadoComOCaminho)
{
    const std::string assinado = Assinado();
    // The text with the n-th element of the name holding another value.
    const auto comValor = [&](const std::string &tag, const std::string &valor, int n) {
        std::string t = assinado;
        size_t a = t.find("<" + tag + ">");
        while (--n > 0 && a != std::string::npos)
            a = t.find("<" + tag + ">", a + 1);
        const size_t f = t.find("</" + tag + ">", a);
        EXPECT_NE(f, std::string::npos) << tag;
        if (f != std::string::npos)
            t.replace(a + tag.size() + 2, f - a - tag.size() - 2, valor);
        return t;
    };
    const std::string chave = RetornarConteudoEntre(assinado, "<chNFe>", "</chNFe>");
    ASSERT_EQ(chave.size(), 44u);
    struct Caso
    {
        const char *tag, *valor, *caminho;
        int ocorrencia = 1;
    };
    const std::string chaveComPonto = chave.substr(0, 20) + "." + chave.substr(21);
    // The schema's pattern takes any 44 digits; the check digit is the key's own.
    const std::string outroDigito = chave.substr(0, 43) + char('0' + (chave[43] - '0' + 1) % 10);
    const Caso casos[] = {
        {"tpEmis", "X", "ide/tpEmis"},
        {"tpRod", "X", "veicTracao/tpRod"},
        {"tpCar", "99", "veicTracao/tpCar"},
        {"respSeg", "7", "infResp/respSeg"},
        {"capKG", "4A2500", "veicTracao/capKG"},
        {"chNFe", chaveComPonto.c_str(), "infNFe/chNFe"},
        {"chNFe", "", "infNFe/chNFe"}, // the lower-case key below
        {"CNPJ", "11.222.333/0001-81", "emit/CNPJ"},
        {"RNTRC", "ABCDEFGH", "infANTT/RNTRC"},
        // No number of the layout is negative, nor holds more than its one mark.
        {"tara", "-5000", "veicTracao/tara"},
        {"nMDF", "43*21", "ide/nMDF"},
        {"capKG", "99999999999", "veicTracao/capKG"},
        {"vCarga", "1.000,50", "tot/vCarga"},
        {"vCarga", "1-0.00", "tot/vCarga"},
        {"vCarga", "1.2.3", "tot/vCarga"},
        {"vCarga", "-15234.50", "tot/vCarga"},
        {"qtdRat", "1.2.3", "infUnidCarga/qtdRat"},
        {"qtdRat", "3,2,5", "infUnidTransp/qtdRat", 2}, // the unit's own, after its load unit
        {"vValePed", "45,90,1", "disp/vValePed"},
        // Codes and states outside the schema's tables.
        {"cUF", "99", "ide/cUF"},
        {"cUF", "91", "ide/cUF"},
        {"tpEmis", "9", "ide/tpEmis"},
        {"UFIni", "XX", "ide/UFIni"},
        {"UFFim", "sp", "ide/UFFim"},
        {"chNFe", outroDigito.c_str(), "infNFe/chNFe"},
    };
    std::string minuscula = chave;
    minuscula[10] = 'a'; // a letter where the writer would write it upper-cased
    for (const Caso &c : casos)
    {
        const std::string valor = std::string(c.tag) == "chNFe" && !*c.valor ? minuscula : std::string(c.valor);
        SCOPED_TRACE(std::string(c.tag) + " " + valor);
        TZOVaMDFe outro;
        mdfeteste::Configurar(outro);
        try
        {
            outro.Manifestos().LoadFromString(comValor(c.tag, valor, c.ocorrencia));
            ADD_FAILURE() << "read with " << valor;
        }
        catch (const EZOVaLeitorException &e)
        {
            const std::string m = e.what();
            EXPECT_NE(m.find(c.caminho), std::string::npos) << m;
            EXPECT_NE(m.find("\"" + valor + "\""), std::string::npos) << m;
        }
        EXPECT_EQ(outro.Manifestos().Count(), 0u);
    }
}

// The document's own key is the one its identification numbers: a check digit that is not the key's own, or a key
// numbered from other values than the document holds, is refused naming the Id, never replaced without a word.
TEST_F(MDFeLeitura, ChaveDoProprioDocumentoQueNaoConfereERecusada)
{
    const std::string assinado = Assinado();
    const std::string chave = mdfe.Manifestos()[0].NumID();
    ASSERT_EQ(chave.size(), 44u);
    const std::string id = "Id=\"MDFe" + chave + "\"";
    const auto comChave = [](const std::string &k43) { return k43 + std::to_string(mdfeteste::DigitoMod11(k43)); };
    const std::string outroDigito = chave.substr(0, 43) + char('0' + (chave[43] - '0' + 1) % 10);
    // Another number in the key (positions 26 to 34), with that key's right check digit.
    const std::string outroNumero = comChave(chave.substr(0, 25) + "000000999" + chave.substr(34, 9));
    // The key's code zero: the writer would draw another one.
    const std::string codigoZero = comChave(chave.substr(0, 35) + "00000000");
    const std::string cMDF = "<cMDF>" + chave.substr(35, 8) + "</cMDF>";
    struct Caso
    {
        const char *nome;
        std::string texto, chaveLida, motivo;
    } casos[] = {
        {"dígito verificador errado", mdfeteste::Trocar(assinado, id, "Id=\"MDFe" + outroDigito + "\""), outroDigito,
         "(dígito verificador)"},
        {"chave de outro número", mdfeteste::Trocar(assinado, id, "Id=\"MDFe" + outroNumero + "\""), outroNumero,
         "(a chave dos valores do grupo ide é MDFe" + chave + ")"},
        {"código zero",
         mdfeteste::Trocar(mdfeteste::Trocar(assinado, id, "Id=\"MDFe" + codigoZero + "\""), cMDF,
                           "<cMDF>00000000</cMDF>"),
         codigoZero, "(a chave dos valores do grupo ide é MDFe"},
    };
    for (const Caso &c : casos)
    {
        SCOPED_TRACE(c.nome);
        TZOVaMDFe outro;
        mdfeteste::Configurar(outro);
        try
        {
            outro.Manifestos().LoadFromString(c.texto);
            ADD_FAILURE() << "read";
        }
        catch (const EZOVaLeitorException &e)
        {
            EXPECT_EQ(std::string(e.what()).rfind("XML do MDF-e com conteúdo inválido em infMDFe/Id: \"MDFe" +
                                                      c.chaveLida + "\" " + c.motivo,
                                                  0),
                      0u)
                << e.what();
        }
        EXPECT_EQ(outro.Manifestos().Count(), 0u);
    }
    TZOVaMDFe outro;
    mdfeteste::Configurar(outro);
    ASSERT_TRUE(outro.Manifestos().LoadFromString(assinado));
    EXPECT_EQ(outro.Manifestos()[0].MDFe().infMDFe.Id, "MDFe" + chave);
}

TEST_F(MDFeLeitura, ZeroEscritoNumNumeroOpcionalVoltaComoVeio)
{
    // Issuers write an explicit zero where the layout lets a number out; the schema takes it, so the reader must
    // too, and the document written back holds that zero where it stood.
    const std::string rodo = Assinado();
    // An air manifest carrying a CT-e delivered in part, for the partial-delivery quantities.
    Manifesto &aviao = mdfe.Manifestos().Add();
    mdfeteste::Preencher(aviao.MDFe(), moAereo);
    aviao.MDFe().Ide.tpEmit = teTransportadora; // a carrier lists its CT-e
    const std::string chaveCTe = "3519010557044000010657001000000123100000123";
    auto &cte = aviao.MDFe().infDoc.infMunDescarga[0].infCTe.New();
    cte.chCTe = chaveCTe + std::to_string(mdfeteste::DigitoMod11(chaveCTe));
    cte.infEntregaParcial.qtdTotal = 5;
    cte.infEntregaParcial.qtdParcial = 2;
    aviao.Assinar();
    const std::string aereo = aviao.XMLAssinado();
    ASSERT_NE(aereo.find("<qtdTotal>5.0000</qtdTotal><qtdParcial>2.0000</qtdParcial>"), std::string::npos) << aereo;

    struct Troca
    {
        std::string de, para;
    };
    struct Caso
    {
        const char *nome;
        const std::string &base;
        const char *modal, *schema;
        std::vector<Troca> trocas;
    };
    const char *r = "rodo", *sr = "mdfeModalRodoviario_v3.00.xsd";
    const Troca capKG{"<capKG>20000</capKG>", "<capKG>0</capKG>"}, capM3{"<capM3>90</capM3>", "<capM3>0</capM3>"},
        capM3Reboque{"<capKG>25000</capKG>", "<capKG>25000</capKG><capM3>0</capM3>"},
        qCTe{"<tot><qNFe>1</qNFe>", "<tot><qCTe>0</qCTe><qNFe>1</qNFe>"}, qNFe{"<qNFe>1</qNFe>", "<qNFe>0</qNFe>"},
        qMDFe{"<qNFe>1</qNFe><vCarga>", "<qNFe>1</qNFe><qMDFe>0</qMDFe><vCarga>"},
        qtdRatUnidade{"<qtdRat>3.25</qtdRat>", "<qtdRat>0.00</qtdRat>"},
        qtdRatCarga{"<qtdRat>1.50</qtdRat>", "<qtdRat>0.00</qtdRat>"},
        vAdiant{"<indPag>0</indPag>", "<indPag>0</indPag><vAdiant>0.00</vAdiant>"},
        CEPEmitente{"<CEP>01001000</CEP><UF>SP</UF>", "<CEP>00000000</CEP><UF>SP</UF>"},
        CEPCarga{"<infLocalCarrega><CEP>01001000</CEP>", "<infLocalCarrega><CEP>00000000</CEP>"};
    const Caso casos[] = {
        {"capKG do veículo de tração", rodo, r, sr, {capKG}},
        {"capM3 do veículo de tração", rodo, r, sr, {capM3}},
        {"capM3 do reboque", rodo, r, sr, {capM3Reboque}},
        {"qCTe", rodo, r, sr, {qCTe}},
        {"qNFe", rodo, r, sr, {qNFe}},
        {"qMDFe", rodo, r, sr, {qMDFe}},
        {"qtdRat da unidade de transporte", rodo, r, sr, {qtdRatUnidade}},
        {"qtdRat da unidade de carga", rodo, r, sr, {qtdRatCarga}},
        {"vAdiant do pagamento", rodo, r, sr, {vAdiant}},
        {"CEP do emitente", rodo, r, sr, {CEPEmitente}},
        {"CEP do local de carregamento", rodo, r, sr, {CEPCarga}},
        {"todos juntos",
         rodo,
         r,
         sr,
         {capKG, capM3, capM3Reboque, qCTe, qMDFe, qtdRatUnidade, qtdRatCarga, vAdiant, CEPEmitente, CEPCarga}},
        {"entrega parcial",
         aereo,
         "aereo",
         "mdfeModalAereo_v3.00.xsd",
         {{"<qtdTotal>5.0000</qtdTotal><qtdParcial>2.0000</qtdParcial>",
           "<qtdTotal>0.0000</qtdTotal><qtdParcial>0.0000</qtdParcial>"}}},
    };
    for (const Caso &c : casos)
    {
        SCOPED_TRACE(c.nome);
        std::string entrada = c.base;
        for (const Troca &t : c.trocas)
            entrada = mdfeteste::Trocar(entrada, t.de, t.para);
        ASSERT_EQ(mdfeteste::Validar(entrada, "mdfe_v3.00.xsd"), "");
        ASSERT_EQ(mdfeteste::Validar(mdfeteste::Modal(entrada, c.modal), c.schema), "");
        TZOVaMDFe outro;
        mdfeteste::Configurar(outro);
        std::string saida;
        try
        {
            ASSERT_TRUE(outro.Manifestos().LoadFromString(entrada));
            saida = outro.Manifestos()[0].GerarXML();
        }
        catch (const EZOVaLeitorException &e)
        {
            ADD_FAILURE() << e.what();
            continue;
        }
        EXPECT_EQ(mdfeteste::Validar(saida, "mdfe_v3.00.xsd"), "");
        EXPECT_EQ(mdfeteste::Validar(mdfeteste::Modal(saida, c.modal), c.schema), "");
        EXPECT_EQ(mdfeteste::Canonico(saida), mdfeteste::Canonico(entrada));
    }

    // A zero set by the program still means "not given": the tractor's capacities are left out, the trailer's
    // required capacity is written as 0.
    TMDFe &d = mdfe.Manifestos()[0].MDFe();
    d.rodo.veicTracao.capKG = 0;
    d.rodo.veicTracao.capM3 = 0;
    d.rodo.veicReboque[0].capKG = 0;
    d.tot.qNFe = 0;
    const std::string xml = mdfe.Manifestos()[0].GerarXML();
    const std::string tracao = RetornarConteudoEntre(xml, "<veicTracao>", "</veicTracao>");
    EXPECT_EQ(tracao.find("<capKG>"), std::string::npos) << tracao;
    EXPECT_EQ(tracao.find("<capM3>"), std::string::npos) << tracao;
    EXPECT_NE(xml.find("<tara>5000</tara><capKG>0</capKG>"), std::string::npos) << xml;
    EXPECT_EQ(xml.find("<qNFe>"), std::string::npos) << xml;
}

// Every spelling of one tree reads as the document does (the manifest written back is the same); a DOCTYPE and a
// lone '&' are refused with the reader's message.
TEST_F(MDFeLeitura, CadaGrafiaLeOQueODocumentoLe)
{
    const std::string assinado = Assinado();
    const std::string inteiro = Processado(assinado, Protocolo(mdfe.Manifestos()[0].NumID()));
    const auto ler = [](const std::string &xml) {
        TZOVaMDFe outro;
        mdfeteste::Configurar(outro);
        try
        {
            if (!outro.Manifestos().LoadFromString(xml) || outro.Manifestos().Count() != 1)
                return std::string("recusado: nenhum MDF-e");
            return outro.Manifestos()[0].MDFe().procMDFe.nProt + "|" + outro.Manifestos()[0].GerarXML();
        }
        catch (const EZOVaLeitorException &e)
        {
            return std::string("recusado: ") + e.what();
        }
    };
    const std::string esperado = ler(inteiro);
    ASSERT_EQ(esperado.rfind("941260000012345|", 0), 0u) << esperado;
    for (const grafias::TGrafia &g : grafias::Iguais(inteiro))
        EXPECT_EQ(ler(g.texto), esperado) << g.nome;
    for (const grafias::TGrafia &g : grafias::Recusadas(inteiro))
    {
        std::string lido;
        EXPECT_LT(grafias::Milissegundos([&] { lido = ler(g.texto); }), 100) << g.nome;
        EXPECT_EQ(lido.rfind("recusado: XML do MDF-e", 0), 0u) << g.nome << ": " << lido;
    }
    // A list past the readers' limit is refused before it is parsed.
    const std::string grande = ler(inteiro + std::string(kTamanhoMaximoXml, ' '));
    EXPECT_NE(grande.find("tamanho aceito"), std::string::npos) << grande.substr(0, 200);
}

namespace
{
// The text read by a reader of its own into a fresh document.
void Ler(const std::string &xml, TMDFe &d)
{
    TMDFeR r(d);
    r.Leitor.Arquivo = xml;
    ASSERT_TRUE(r.LerXml());
}
} // namespace

// The infMDFe attributes stop the reading when missing, with what was read until then kept.
TEST_F(MDFeLeitura, AtributoAusenteParaALeitura)
{
    const std::string assinado = Assinado();
    const std::string chave = mdfe.Manifestos()[0].NumID();
    struct Caso
    {
        std::string de, para, mensagem;
        double versao;
    };
    const Caso casos[] = {
        {"Id=\"MDFe" + chave + "\"", "Id=\"MDFe\"", "Não encontrei o atributo: Id", 0},
        {"versao=\"3.00\" Id=", "Id=", "Não encontrei o atributo: versao", -1},
    };
    for (const Caso &c : casos)
    {
        SCOPED_TRACE(c.mensagem);
        TMDFe d;
        TMDFeR r(d);
        r.Leitor.Arquivo = mdfeteste::Trocar(assinado, c.de, c.para);
        try
        {
            r.LerXml();
            ADD_FAILURE() << "read";
        }
        catch (const EZOVaLeitorException &e)
        {
            EXPECT_EQ(std::string(e.what()), c.mensagem);
        }
        EXPECT_DOUBLE_EQ(d.infMDFe.versao, c.versao);
        EXPECT_TRUE(d.Ide.UFIni.empty()) << "ide read after the attributes failed";
    }
}

// The same document bare and inside its processed envelope: the second also carries the authority's protocol.
TEST_F(MDFeLeitura, DocumentoNuEProcessadoDaoOMesmoModelo)
{
    const std::string assinado = Assinado();
    const std::string chave = mdfe.Manifestos()[0].NumID();
    TMDFe nu, processado;
    Ler(assinado, nu);
    Ler(Processado(assinado, Protocolo(chave)), processado);
    EXPECT_EQ(nu.procMDFe.nProt, "");
    EXPECT_EQ(processado.procMDFe.nProt, "941260000012345");
    EXPECT_EQ(processado.procMDFe.cStat, 100);
    EXPECT_EQ(processado.procMDFe.chMDFe, chave);
    EXPECT_EQ(FormatDateTime("dd/mm/yyyy hh:nn:ss", processado.procMDFe.dhRecbto), "10/03/2026 09:16:30");
    for (TMDFe *d : {&nu, &processado})
    {
        EXPECT_EQ(d->infMDFe.Id, "MDFe" + chave);
        EXPECT_DOUBLE_EQ(d->infMDFe.versao, 3.0);
        EXPECT_EQ(d->rodo.veicTracao.UF, "PR");
        EXPECT_EQ(d->rodo.veicTracao.prop.UF, "MT");
        EXPECT_EQ(d->rodo.veicTracao.prop.IE, "ISENTO");
        // In this layout the road's RNTRC and CIOT are those of its ANTT group.
        EXPECT_EQ(d->rodo.RNTRC, "12345678");
        EXPECT_EQ(d->rodo.CIOT, "123456789012");
        ASSERT_EQ(d->infDoc.infMunDescarga.Count(), 1u);
        ASSERT_EQ(d->infDoc.infMunDescarga[0].infNFe.Count(), 1u);
        const auto &u = d->infDoc.infMunDescarga[0].infNFe[0].infUnidTransp;
        ASSERT_EQ(u.Count(), 1u);
        // The unit's own quantity is the one after its load units, each of them keeping its own.
        EXPECT_DOUBLE_EQ(u[0].qtdRat, 3.25);
        ASSERT_EQ(u[0].infUnidCarga.Count(), 1u);
        EXPECT_DOUBLE_EQ(u[0].infUnidCarga[0].qtdRat, 1.5);
    }
}

// Values the reader takes more loosely than the writer writes them, and the flags absent when not set.
TEST_F(MDFeLeitura, FormasAceitasNaLeitura)
{
    const std::string assinado = Assinado();
    const std::string dhEmi = "<dhEmi>" + RetornarConteudoEntre(assinado, "<dhEmi>", "</dhEmi>") + "</dhEmi>";
    ASSERT_TRUE(dhEmi.starts_with("<dhEmi>2026-03-10T09:15:00")) << dhEmi;
    {
        SCOPED_TRACE("offset of another zone ignored");
        TMDFe d;
        Ler(mdfeteste::Trocar(assinado, dhEmi, "<dhEmi>2026-03-10T09:15:00-04:00</dhEmi>"), d);
        EXPECT_EQ(FormatDateTime("dd/mm/yyyy hh:nn:ss", d.Ide.dhEmi), "10/03/2026 09:15:00");
    }
    {
        SCOPED_TRACE("month 13");
        TMDFe d;
        TMDFeR r(d);
        r.Leitor.Arquivo = mdfeteste::Trocar(assinado, dhEmi, "<dhEmi>2026-13-10T09:15:00-03:00</dhEmi>");
        EXPECT_ANY_THROW(r.LerXml());
    }
    {
        SCOPED_TRACE("traction vehicle under its older name");
        std::string t = mdfeteste::Trocar(assinado, "<veicTracao>", "<veicPrincipal>");
        t = mdfeteste::Trocar(t, "</veicTracao>", "</veicPrincipal>");
        TMDFe d, esperado;
        Ler(t, d);
        Ler(assinado, esperado);
        EXPECT_EQ(d.rodo.veicTracao.placa, esperado.rodo.veicTracao.placa);
        EXPECT_FALSE(d.rodo.veicTracao.placa.empty());
        EXPECT_EQ(d.rodo.veicTracao.UF, "PR");
        EXPECT_EQ(d.rodo.veicTracao.prop.UF, "MT");
        EXPECT_EQ(d.rodo.veicTracao.condutor.Count(), esperado.rodo.veicTracao.condutor.Count());
        EXPECT_EQ(d.rodo.veicTracao.tpRod, esperado.rodo.veicTracao.tpRod);
    }
    {
        SCOPED_TRACE("green channel");
        TMDFe sem, com;
        Ler(assinado, sem);
        EXPECT_EQ(sem.Ide.indCanalVerde, tiNao);
        EXPECT_EQ(sem.Ide.indCarregaPosterior, tiNao);
        Ler(mdfeteste::Trocar(assinado, "</dhIniViagem>", "</dhIniViagem><indCanalVerde>1</indCanalVerde>"), com);
        EXPECT_EQ(com.Ide.indCanalVerde, tiSim);
    }
}

// A processed document whose elements carry the namespace by a prefix reads the same model and protocol as its
// plain spelling; the same names outside the MDF-e's namespace are no document.
TEST_F(MDFeLeitura, DocumentoComPrefixoLeOMesmo)
{
    const std::string assinado = Assinado();
    const std::string inteiro = Processado(assinado, Protocolo(mdfe.Manifestos()[0].NumID()));
    const std::string prefixado = mdfeteste::Prefixado(inteiro);
    ASSERT_NE(prefixado.find("<ns2:infMDFe"), std::string::npos);
    EXPECT_EQ(mdfeteste::Validar(prefixado, "procMDFe_v3.00.xsd"), "");
    const auto ler = [](const std::string &xml) {
        TMDFe d;
        TMDFeR r(d);
        r.Leitor.Arquivo = xml;
        try
        {
            r.LerXml();
        }
        catch (const EZOVaLeitorException &e)
        {
            return std::string("recusado: ") + e.what();
        }
        TMDFeW w(d);
        w.GerarXml();
        return d.procMDFe.nProt + "|" + d.procMDFe.digVal + "|" + d.signature.DigestValue + "|" +
               w.Gerador.ArquivoFormatoXML;
    };
    const std::string esperado = ler(inteiro);
    ASSERT_EQ(esperado.rfind("941260000012345|", 0), 0u) << esperado.substr(0, 200);
    EXPECT_EQ(ler(prefixado), esperado);
    // Loaded, it is the signed document it came as: never signed again.
    TZOVaMDFe outro;
    mdfeteste::Configurar(outro);
    ASSERT_TRUE(outro.Manifestos().LoadFromString(prefixado));
    Manifesto &carregado = outro.Manifestos()[0];
    EXPECT_EQ(carregado.XMLAssinado(), carregado.XMLOriginal());
    EXPECT_NE(carregado.XMLAssinado().find("<ns2:Signature"), std::string::npos);
    const std::string semNamespace = StringReplace(inteiro, " xmlns=\"http://www.portalfiscal.inf.br/mdfe\"", "");
    EXPECT_EQ(ler(semNamespace).rfind("recusado: XML do MDF-e sem o grupo obrigatório: infMDFe", 0), 0u);
}
