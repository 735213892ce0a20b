// ZOVaMDFeTest.cpp - the engine's own answers: the answer-code sets, the schema of a text and its file names, the
// consultation and QR-code addresses of the services table, the event print without a DAMDFE.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "fiscal/mdfe/ZOVaMDFe.h"
#include "fiscal/mdfe/pmdfeConversaoMDFe.h"
#include "fiscal/mdfe/pmdfeMDFe.h"
#include "MDFeTesteSupport.h"
#include "testing/Arquivos.h"

using namespace pmdfe;

// Exercises the MDF-e component through its public calls, mostly with tables of cases: a loop
// feeds each row to the code and compares the result with the expected columns, with the row's key
// put in the failure trace. The classification checks call static functions on plain text, while
// the address, print and settings checks build their own component, so no state passes from one
// test to another. Inside the settings test the order does matter, because the configuration left
// by one stage is the input of the next. Only the event folder check touches the disk, under a
// temporary folder.
TEST(MDFeComponente, CodigosDeResposta)
{
    struct Caso
    {
        int cStat;
        bool confirmado, processado, cancelado;
    };
    // In these rows a confirmed code also counts as processed, as 100 does, while 110, 301 and 302
    // are processed without being confirmed. The cancelled codes belong to neither of the other
    // sets, and 135 and 0 belong to none, so three false answers are a valid result.
    const Caso casos[] = {
        {100, true, true, false},   {150, true, true, false},  {110, false, true, false}, {301, false, true, false},
        {302, false, true, false},  {101, false, false, true}, {151, false, false, true}, {155, false, false, true},
        {135, false, false, false}, {0, false, false, false},
    };
    for (const Caso &c : casos)
    {
        SCOPED_TRACE(c.cStat);
        EXPECT_EQ(TZOVaMDFe::cStatConfirmado(c.cStat), c.confirmado);
        EXPECT_EQ(TZOVaMDFe::cStatProcessado(c.cStat), c.processado);
        EXPECT_EQ(TZOVaMDFe::cStatCancelado(c.cStat), c.cancelado);
    }
}

// The schema of a document, an event and a modal read by the MDF-e namespace and local names: each text plain and
// with a prefix on every element gives the same schema.
TEST(MDFeComponente, SchemaDoTextoESeuArquivo)
{
    // The leading space lets the declaration be joined straight onto an element name, as in
    // "<MDFe" + ns.
    const std::string ns = " xmlns=\"http://www.portalfiscal.inf.br/mdfe\"";
    const auto documento = [&](const std::string &modal) {
        return "<MDFe" + ns +
               "><infMDFe Id=\"x\" versao=\"3.00\"><ide><mod>58</mod></ide><infModal versaoModal=\"3.00\">" + modal +
               "</infModal></infMDFe></MDFe>";
    };
    const auto evento = [&](const std::string &tipo, const std::string &detalhe = "") {
        return "<eventoMDFe" + ns + " versao=\"3.00\"><infEvento Id=\"ID1\"><tpEvento>" + tipo +
               "</tpEvento><detEvento>" + detalhe + "</detEvento></infEvento></eventoMDFe>";
    };
    struct Caso
    {
        std::string xml;
        TSchemaMDFe schema, modal;
    };
    // The fallbacks differ by question. A text with no event in it gives schMDFe, even a service
    // status query; an event whose type is unknown or empty gives schevIncCondutorMDFe; and a
    // modal that is absent or not recognised, such as dutov, gives schErro. The type is read
    // without its surrounding blanks, so " 110112 " is still the closing event. A document wrapped
    // in procMDFe is classified like a bare one.
    const Caso casos[] = {
        {documento("<rodo><infANTT/></rodo>"), schMDFe, schmdfeModalRodoviario},
        {documento("<aereo><nac>PR</nac></aereo>"), schMDFe, schmdfeModalAereo},
        {documento("<aquav><irin>1</irin></aquav>"), schMDFe, schmdfeModalAquaviario},
        {documento("<ferrov><trem/></ferrov>"), schMDFe, schmdfeModalFerroviario},
        {documento("<dutov/>"), schMDFe, schErro},
        {"<procMDFe" + ns + "><MDFe><infMDFe><infModal><rodo/></infModal></infMDFe></MDFe><protMDFe/></procMDFe>",
         schMDFe, schmdfeModalRodoviario},
        {"<consStatServMDFe" + ns + "><tpAmb>2</tpAmb></consStatServMDFe>", schMDFe, schErro},
        {evento("110111"), schevCancMDFe, schErro},
        {evento(" 110112 "), schevEncMDFe, schErro},
        {evento("110114"), schevIncCondutorMDFe, schErro},
        {evento("110115"), schevInclusaoDFeMDFe, schErro},
        {evento("110116"), schevPagtoOperMDFe, schErro},
        {evento("999999"), schevIncCondutorMDFe, schErro},
        {evento(""), schevIncCondutorMDFe, schErro},
        // What a text holds as text names no element: the justification is no document, no modal.
        {evento("110111", "<xJust><![CDATA[<infMDFe><infModal><rodo>]]></xJust>"), schevCancMDFe, schErro},
        {evento("110112", "<xJust>&lt;infMDFe&gt;&lt;infModal&gt;&lt;rodo&gt;</xJust>"), schevEncMDFe, schErro},
    };
    // The braces build a list of two strings that lives as long as the inner loop, so the
    // reference to the prefixed temporary stays valid.
    for (const Caso &c : casos)
        for (const std::string &xml : {c.xml, mdfeteste::Prefixado(c.xml)})
        {
            SCOPED_TRACE(xml);
            EXPECT_EQ(TZOVaMDFe::IdentificaSchema(xml), c.schema);
            EXPECT_EQ(TZOVaMDFe::IdentificaSchemaModal(xml), c.modal);
            // This call answers schErro for every text of the table, the event texts included; the
            // schema of an event comes from IdentificaSchema.
            EXPECT_EQ(TZOVaMDFe::IdentificaSchemaEvento(xml), schErro);
        }
    // Elements of no namespace are not the MDF-e's; a text that is no XML holds none either.
    EXPECT_EQ(
        TZOVaMDFe::IdentificaSchema("<eventoMDFe><infEvento><tpEvento>110111</tpEvento></infEvento></eventoMDFe>"),
        schMDFe);
    EXPECT_EQ(TZOVaMDFe::IdentificaSchemaModal("<MDFe><infMDFe><infModal><rodo/></infModal></infMDFe></MDFe>"),
              schErro);
    EXPECT_EQ(TZOVaMDFe::IdentificaSchema("<infEvento><tpEvento>110111"), schMDFe);
    EXPECT_EQ(TZOVaMDFe::IdentificaSchemaModal("<infModal><rodo>"), schErro);

    TZOVaMDFe e;
    // The folder is not created here: the names below are only compared as text. Each is the
    // schemas path, the schema's name, "_v", the version with two decimals and ".xsd", so 3.0
    // becomes "_v3.00".
    e.Configuracoes().Arquivos().setPathSchemas("/schemas");
    const std::string rodo = documento("<rodo><infANTT/></rodo>");
    EXPECT_EQ(e.GerarNomeArqSchemaModal(rodo, 3.0), "/schemas/mdfeModalRodoviario_v3.00.xsd");
    EXPECT_EQ(e.GerarNomeArqSchemaModal(mdfeteste::Prefixado(documento("<aquav/>")), 1.0),
              "/schemas/mdfeModalAquaviario_v1.00.xsd");
    // A version of 0 gives an empty name, whereas an unknown modal with a real version still gives
    // a name, built from the text of schErro. A caller therefore can't take a non-empty result as
    // proof that the modal was recognised.
    EXPECT_EQ(e.GerarNomeArqSchemaModal(rodo, 0), "");
    EXPECT_EQ(e.GerarNomeArqSchemaModal("<MDFe></MDFe>", 3.0), "/schemas/Erro_v3.00.xsd");
    EXPECT_EQ(e.GerarNomeArqSchemaEvento(schevEncMDFe, 3.0), "/schemas/evEncMDFe_v3.00.xsd");
}

// The consultation page and the QR code from the services table: a table address with its own query keeps it.
TEST(MDFeComponente, EnderecosDaTabelaDeServicos)
{
    // The key carries the "MDFe" prefix of the document's Id. The expected address holds only the
    // 44 digits after it, which is why the comparison below uses substr(4).
    const char *chave = "MDFe35260311222333000181580010000006041135724681";
    struct Caso
    {
        const char *qrCode;
        std::string esperado;
    };
    const Caso casos[] = {
        {"https://portal.teste/mdfe/qrCode", "https://portal.teste/mdfe/qrCode?chMDFe="},
        {"https://portal.teste/mdfe/qrCode?p=1", "https://portal.teste/mdfe/qrCode?p=1chMDFe="},
    };
    for (const Caso &c : casos)
    {
        SCOPED_TRACE(c.qrCode);
        TZOVaMDFe e;
        mdfeteste::Configurar(e);
        // The table is assigned after Configurar so that it is the one in force. State code 35 in
        // the test environment leads to section MDFe_SP_H, which holds no address of its own: its
        // Usar line sends the lookup on to MDFe_SVRS_H, where both addresses are found.
        e.Configuracoes().WebServices().Params = {"[MDFe_SP_H]", "Usar=MDFe_SVRS_H", "[MDFe_SVRS_H]",
                                                  std::string("URL-QRCode=") + c.qrCode,
                                                  "URL-ConsultaMDFe=https://portal.teste/MDFe/consulta"};
        const std::string url = e.GetURLQRCode(35, taHomologacao, teNormal, chave, 3.0);
        EXPECT_EQ(url, c.esperado + std::string(chave).substr(4) + "&tpAmb=2");
        // With normal emission the address ends at the environment, tpAmb=2, and has no signature
        // parameter.
        EXPECT_EQ(url.find("&sign="), std::string::npos);
        EXPECT_EQ(e.GetURLConsulta(35, taHomologacao), "https://portal.teste/MDFe/consulta");
    }
}

TEST(MDFeComponente, ImpressaoDoEventoSemDAMDFE)
{
    TZOVaMDFe e;
    // Both print calls must throw when no DAMDFE is assigned. A call that returns reaches
    // ADD_FAILURE, and an exception of another type leaves the handler and fails the test too.
    for (int i = 0; i < 2; ++i)
        try
        {
            i == 0 ? e.ImprimirEvento() : e.ImprimirEventoPDF();
            ADD_FAILURE() << "printed";
        }
        catch (const EZOVaMDFeException &x)
        {
            // The text is compared byte for byte, so the accented letter needs the same encoding
            // here and in the component's source.
            EXPECT_EQ(std::string(x.what()), "Componente DAMDFE não associado.");
        }
}

// The MDF-e settings: their defaults, their INI keys and the event folder with its literal.
TEST(MDFeConfiguracao, PadroesChavesEPastaDoEvento)
{
    TZOVaMDFe e;
    TConfiguracoesMDFe &c = e.Configuracoes();
    EXPECT_EQ(c.Geral().VersaoDF(), ve300);
    EXPECT_FALSE(c.Arquivos().EmissaoPathMDFe);
    EXPECT_FALSE(c.Arquivos().SalvarApenasMDFeProcessados);
    EXPECT_FALSE(c.Arquivos().NormatizarMunicipios);
    EXPECT_EQ(c.Arquivos().PathMDFe, "");
    EXPECT_EQ(c.Arquivos().PathEvento, "");
    EXPECT_EQ(c.Arquivos().PathArquivoMunicipios, "");
    EXPECT_EQ(c.WebServices().ResourceName(), "ZOVaMDFeServicos");

    struct Caso
    {
        const char *nome;
        std::vector<std::string> linhas;
        TVersaoMDFe inicio, versao;
    };
    // The key holds the position of the version, not its number: 0 reads as ve100 and 1 as ve300.
    // The first two rows start from the opposite version, so they pass only if LerIni really
    // changes the value.
    const Caso casos[] = {
        {"zero", {"[MDFe]", "VersaoDF=0"}, ve300, ve100},
        {"one", {"[MDFe]", "VersaoDF=1"}, ve100, ve300},
        {"no key", {"[MDFe]", "PathMDFe=/m"}, ve100, ve100},
    };
    TGeralConfMDFe &g = c.Geral();
    for (const Caso &k : casos)
    {
        SCOPED_TRACE(k.nome);
        g.SetVersaoDF(k.inicio);
        TMemIniFile ini;
        ini.SetStrings(k.linhas);
        g.LerIni(ini);
        EXPECT_EQ(g.VersaoDF(), k.versao);
    }

    // Written and read back into a fresh configuration.
    TArquivosConfMDFe &a = c.Arquivos();
    // Every value set here differs from the default checked above, so a key lost in writing or
    // reading shows up as a default in the second component.
    a.EmissaoPathMDFe = a.SalvarApenasMDFeProcessados = a.NormatizarMunicipios = true;
    a.PathMDFe = "/m";
    a.PathEvento = "/e";
    a.PathArquivoMunicipios = "/mun";
    TMemIniFile ini;
    a.GravarIni(ini);
    g.GravarIni(ini);
    TZOVaMDFe outro;
    outro.Configuracoes().Arquivos().LerIni(ini);
    outro.Configuracoes().Geral().LerIni(ini);
    const TArquivosConfMDFe &b = outro.Configuracoes().Arquivos();
    EXPECT_TRUE(b.EmissaoPathMDFe && b.SalvarApenasMDFeProcessados && b.NormatizarMunicipios);
    EXPECT_EQ(b.PathMDFe, "/m");
    EXPECT_EQ(b.PathEvento, "/e");
    EXPECT_EQ(b.PathArquivoMunicipios, "/mun");
    // The last row of the loop left g at ve100, while a fresh component starts at ve300; ve100
    // here can only have come through the INI.
    EXPECT_EQ(outro.Configuracoes().Geral().VersaoDF(), ve100);

    // The path points into a temporary folder because GetPathEvento leaves a real directory
    // behind, as the last check of this test shows.
    kivotest::TPastaTemp pasta;
    TArquivosConfMDFe &f = outro.Configuracoes().Arquivos();
    f.PathEvento = pasta.Caminho();
    f.AdicionarLiteral = false;
    const std::string sem = f.GetPathEvento(teCancelamento);
    EXPECT_EQ(sem.find("Cancelamento"), std::string::npos) << sem;
    f.AdicionarLiteral = true;
    const std::string com = f.GetPathEvento(teCancelamento);
    // filename() is the last component of the path, and it would be empty after a trailing
    // separator. The check therefore also requires the result to end in the literal itself.
    EXPECT_TRUE(std::filesystem::path(com).filename() == "Cancelamento") << com;
    EXPECT_NE(com.find("Evento"), std::string::npos) << com;
    EXPECT_TRUE(std::filesystem::is_directory(com));
}

// A fresh document: version 0 written as 1.00, the flags off, the lists empty; the version's attribute text.
TEST(MDFeModelo, DocumentoNovoEVersaoDoAtributo)
{
    TMDFe m;
    EXPECT_DOUBLE_EQ(m.infMDFe.versao, 0);
    EXPECT_EQ(m.Ide.indCanalVerde, tiNao);
    EXPECT_EQ(m.Ide.indCarregaPosterior, tiNao);
    EXPECT_EQ(m.Ide.tpTransp, ttNenhum);
    EXPECT_EQ(m.Ide.infMunCarrega.Count(), 0u);
    EXPECT_EQ(m.infDoc.infMunDescarga.Count(), 0u);
    EXPECT_EQ(m.rodo.veicReboque.Count(), 0u);
    EXPECT_EQ(m.seg.Count(), 0u);
    struct Caso
    {
        double versao;
        const char *texto;
    };
    // The fallback to 1.00 covers negative versions as well as 0. It belongs to the text only,
    // since the field of a fresh document still reads 0. Other values are written with two
    // decimals, so 1.5 gives 1.50.
    for (const Caso &c : {Caso{0, "versao=\"1.00\""}, Caso{3, "versao=\"3.00\""}, Caso{1.5, "versao=\"1.50\""},
                          Caso{-2, "versao=\"1.00\""}})
    {
        m.infMDFe.versao = c.versao;
        EXPECT_EQ(m.infMDFe.VersaoStr(), c.texto) << c.versao;
    }
}
