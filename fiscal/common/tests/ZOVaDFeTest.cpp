// ZOVaDFeTest.cpp
//   The DFe base component and the engine configuration: services-table look-ups, schema files, saving,
//   the error path, setter rules, folders and INI persistence.
#include "fiscal/common/ZOVaDFe.h"

#include <filesystem>

#include <gtest/gtest.h>

#include "MensagemDeErro.h"
#include "testing/DFeTestSupport.h"

using namespace kivotest;
namespace fs = std::filesystem;

namespace
{
// An engine bound to the test services table, with just enough overridden to connect one service
// with its schema.
class TMotorTeste : public TZOVaDFe
{
public:
    TMotorTeste()
    {
        // The resource name also appears as the table's name in the error messages, where the
        // tests below expect it.
        Configuracoes().WebServices().setResourceName("ZOVaTesteServicos");
        Configuracoes().Arquivos().setIniServicos(std::string(KIVO_TEST_DATA_DIR) + "/ZOVaTesteServicos.ini");
    }
    std::string NomeServicoToNomeSchema(const std::string &s) override
    {
        // The version of a service with a schema is limited by the schema files found. An empty
        // name, as for NfeAutorizacao, leaves the services table to decide alone.
        return s == "NfeStatusServico" ? "ConsStatServ" : "";
    }
    std::string Modelo;
    std::string GetNomeModeloDFe() override { return Modelo; }
};
} // namespace

// ---- services table

TEST(TZOVaDFe, ServiceLookUpPicksTheVersionAndFollowsRedirections)
{
    struct Caso
    {
        const char *nome, *uf;
        TpcnTipoAmbiente amb;
        const char *servico;
        // pedida is the version asked for, versao the one the look-up writes back.
        double pedida, versao;
        const char *url;
    } casos[] = {
        {"versão exata", "SP", taProducao, "NfeAutorizacao", 4.0, 4.0, "https://sp.teste/ws/sem-versao"},
        {"homologação usa a letra H e segue Usar", "SP", taHomologacao, "NfeStatusServico", 4.0, 4.0,
         "https://svrs.teste/ws/h400"},
        {"nomes contidos um no outro não são laço", "PR", taProducao, "NfeStatusServico", 4.0, 4.0,
         "https://pr.teste/ws/400"},
    };
    for (const auto &c : casos)
    {
        SCOPED_TRACE(c.nome);
        // A new engine for each case, so that no table or version read earlier can influence the
        // next one.
        TMotorTeste m;
        // The status service names a schema: its version comes from the published package.
        m.Configuracoes().Arquivos().setPathSchemas(std::string(KIVO_SCHEMAS_DIR) + "/nfe/PL_009_V4");
        // Passed by reference: it goes in as the requested version and comes out as the one found,
        // so the table's own value is copied first.
        double v = c.pedida;
        std::string url, servico, acao;
        // Model, state and environment letter form the section name: "NFe_SP_P" for production,
        // with H in place of P for homologation. The PR case redirects between sections whose
        // names contain one another, so the check for loops has to compare whole names.
        m.LerServicoDeParams("NFe", c.uf, c.amb, c.servico, v, url, servico, acao);
        EXPECT_EQ(url, c.url);
        EXPECT_DOUBLE_EQ(v, c.versao);
    }
}

TEST(TZOVaDFe, VersionedKeysFallBackToAnOlderVersion)
{
    TMotorTeste motor;
    struct Caso
    {
        double pedida;
        const char *url;
        double versao;
    } casos[] = {{4.0, "https://sp.teste/ws/400", 4.0}, {3.5, "https://sp.teste/ws/310", 3.1}};
    // Keys end in the version with two decimals. For 3.5 there is no exact key, and the nearest
    // older one, 3.10, is used and reported as 3.1.
    for (const auto &c : casos)
    {
        SCOPED_TRACE(c.pedida);
        double v = c.pedida;
        std::string url;
        motor.LerServicoChaveDeParams("NFe_SP_P", "NfeStatusServico", v, url);
        EXPECT_EQ(url, c.url);
        EXPECT_DOUBLE_EQ(v, c.versao);
    }
    double v = 2.0;
    std::string url;
    // Nothing at or below 2.00 exists. This look-up reports that with an empty address and version
    // 0; LerServicoDeParams raises in the same situation.
    motor.LerServicoChaveDeParams("NFe_SP_P", "NfeStatusServico", v, url);
    EXPECT_EQ(url, "");
    EXPECT_DOUBLE_EQ(v, 0);
}

TEST(TZOVaDFe, NamespaceAndSoapActionComeFromTheirSections)
{
    TMotorTeste motor;
    motor.Configuracoes().Arquivos().setPathSchemas(std::string(KIVO_SCHEMAS_DIR) + "/nfe/PL_009_V4");
    // Version 3.1 has a namespace and an action of its own in the table, different from those of
    // 4.00.
    double v = 3.1;
    std::string url, servico, acao;
    motor.LerServicoDeParams("NFe", "SP", taProducao, "NfeStatusServico", v, url, servico, acao);
    EXPECT_EQ(servico, "http://www.portalfiscal.inf.br/nfe/wsdl/NfeStatusServico2");
    EXPECT_EQ(acao, "http://www.portalfiscal.inf.br/nfe/wsdl/NfeStatusServico2/nfeStatusServicoNF2");
    // The call above wrote into v, so it is set again before the second look-up.
    v = 4.0;
    motor.LerServicoDeParams("NFe", "SP", taProducao, "NfeStatusServico", v, url, servico, acao);
    // For 4.00 the table gives a single "*" as the action; it has to come through as it is and not
    // be joined to the namespace.
    EXPECT_EQ(acao, "*");
}

TEST(TZOVaDFe, ServiceLookUpFailuresNameTheSectionAndTheTable)
{
    TMotorTeste motor;
    double v = 4.0;
    std::string url;
    // The cases follow the order of the checks: empty arguments first, then the section (MG
    // redirects in a circle, XX does not exist), and last the address, which is lacking in the
    // existing section of BA.
    struct Caso
    {
        const char *modelo, *uf, *erro;
    } casos[] = {
        {"", "SP", "ModeloDFe não pode ser vazio"},
        {"NFe", "", "UF não pode ser vazia"},
        {"NFe", "MG", "Redirecionamento circular detectado: Sessão \"NFe_MG_P\" no arquivo \"ZOVaTesteServicos\""},
        {"NFe", "XX", "Sessão \"NFe_XX_P\", não encontrada no arquivo \"ZOVaTesteServicos\""},
        {"NFe", "BA",
         "URL para o serviço \"NfeStatusServico\" não encontrada na sessão \"NFe_BA_P\" no arquivo "
         "\"ZOVaTesteServicos\""},
    };
    for (const auto &c : casos)
    {
        SCOPED_TRACE(c.erro);
        EXPECT_EQ(
            MensagemDeErro([&] { motor.LerServicoDeParams(c.modelo, c.uf, taProducao, "NfeStatusServico", v, url); }),
            c.erro);
    }
}

TEST(TZOVaDFe, ServicesTableFileOrBuiltInText)
{
    // Registers a table under a resource name; an engine with that name uses it when its file
    // gives nothing.
    RegistrarServicosInternos("ZOVaTesteInterno", "[NFe_SP_P]\r\nNfeStatusServico_4.00=https://interno/400\r\n");
    TPastaTemp pasta;
    struct Caso
    {
        const char *nome;
        // A missing file and an empty one are separate cases with the same outcome: both leave the
        // built-in text in force.
        const char *arquivo; // nullptr: no file
        const char *url;
    } casos[] = {
        {"sem arquivo: o texto interno", nullptr, "https://interno/400"},
        {"arquivo vazio: o texto interno", "", "https://interno/400"},
        {"arquivo presente substitui", "[NFe_SP_P]\nNfeStatusServico_4.00=https://arquivo/400\n",
         "https://arquivo/400"},
    };
    for (const auto &c : casos)
    {
        SCOPED_TRACE(c.nome);
        TZOVaDFe motor;
        motor.Configuracoes().WebServices().setResourceName("ZOVaTesteInterno");
        motor.Configuracoes().Arquivos().setIniServicos(pasta / "ZOVaTesteInterno.ini");
        // Every case uses the same path, so what an earlier one wrote is removed first. Otherwise
        // a case without a file would read its predecessor's.
        fs::remove(pasta / "ZOVaTesteInterno.ini");
        if (c.arquivo)
            GravarArquivo(pasta / "ZOVaTesteInterno.ini", c.arquivo);
        EXPECT_EQ(motor.LerURLDeParams("NFe", "SP", taProducao, "NfeStatusServico", 4.0), c.url);
    }
    // With neither a file nor a registered text there is no table at all, and the look-up raises
    // with the resource's name.
    TZOVaDFe semTexto;
    semTexto.Configuracoes().WebServices().setResourceName("NaoExiste");
    semTexto.Configuracoes().Arquivos().setIniServicos(pasta / "NaoExiste.ini");
    EXPECT_EQ(MensagemDeErro([&] { semTexto.LerURLDeParams("NFe", "SP", taProducao, "X", 4.0); }),
              "Recurso não encontrado: NaoExiste");
}

// ---- schema files

TEST(TZOVaDFe, SchemaFileIsFoundByItsOnDiskName)
{
    TPastaTemp pasta;
    // The files are empty because only their names matter to the search.
    GravarArquivo(pasta / "nfe_v3.10.xsd", "");
    GravarArquivo(pasta / "nfe_v4.00.xsd", "");
    GravarArquivo(pasta / "consStatServ_v3.10.xsd", "");
    TMotorTeste motor;
    motor.Configuracoes().Arquivos().setPathSchemas(pasta.Caminho());
    struct Caso
    {
        // Written as the engine names it. On disk the first letter is small, so on a file system
        // that tells cases apart the name has to be matched against the folder's listing.
        const char *schema;
        // The newest file not above the requested version wins: 3.5 takes 3.10, reported as 3.1.
        // For 3.0 both files are newer, so the version becomes 0 and the path empty.
        double pedida, versao;
        const char *arquivo;
    } casos[] = {
        {"Nfe", 4.0, 4.0, "nfe_v4.00.xsd"},
        {"Nfe", 3.5, 3.1, "nfe_v3.10.xsd"},
        {"Nfe", 3.0, 0, ""},
        {"ConsStatServ", 4.0, 3.1, "consStatServ_v3.10.xsd"},
    };
    for (const auto &c : casos)
    {
        SCOPED_TRACE(std::string(c.schema) + " " + std::to_string(c.pedida));
        // Goes in as the requested version and comes back as that of the file found.
        double v = c.pedida;
        const std::string r = motor.AchaArquivoSchema(c.schema, v);
        EXPECT_EQ(r, *c.arquivo ? pasta / c.arquivo : "");
        EXPECT_DOUBLE_EQ(v, c.versao);
    }
    // The services look-up gives the version of the schema found, though an address of 4.00 exists.
    EXPECT_DOUBLE_EQ(motor.LerVersaoDeParams("NFe", "SP", taProducao, "NfeStatusServico", 4.0), 3.1);
    // A folder without any schema raises, unlike a folder that has schemas but none that fits: the
    // first means a wrong path, the second is an ordinary answer.
    TPastaTemp vazia;
    motor.Configuracoes().Arquivos().setPathSchemas(vazia.Caminho());
    double v = 4;
    EXPECT_EQ(MensagemDeErro([&] { motor.AchaArquivoSchema("Nfe", v); }),
              "Nenhum arquivo de Schema encontrado na pasta: \r\n" + vazia.Caminho() + "/");
}

// ---- saving and the error path

TEST(TZOVaDFe, GravarWritesUTF8WithItsDeclaration)
{
    TPastaTemp pasta;
    TZOVaDFe motor;
    // The folder is not made by the test, so saving must work without it being prepared by hand.
    motor.Configuracoes().Arquivos().setPathSalvar(pasta / "salvos");
    const std::string decl = "<?xml version=\"1.0\" encoding=\"UTF-8\"?>";
    struct Caso
    {
        const char *nome;
        // pasta is the folder argument. A folder inside the file name comes before it, and
        // PathSalvar serves when neither is given.
        std::string arquivo, conteudo, pasta;
        // Tells whether the content is already UTF-8. With false it is read as CP1252: the byte E7
        // is written as the two bytes of "ç". A wrong true would leave an invalid file under a
        // UTF-8 declaration.
        bool utf8;
        std::string onde, esperado;
    } casos[] = {
        {"já declarado: sem mudança", "a.xml", decl + "<a>ç</a>", "", true, pasta / "salvos/a.xml", decl + "<a>ç</a>"},
        {"sem declaração, já UTF-8", "b.xml", "<b>ç</b>", "", true, pasta / "salvos/b.xml", decl + "<b>ç</b>"},
        {"CP1252 convertido", "c.xml", "<c>\xE7</c>", "", false, pasta / "salvos/c.xml", decl + "<c>ç</c>"},
        {"marcas <-><-> retiradas", "d.xml", "<d><-><-></d>", "", true, pasta / "salvos/d.xml", decl + "<d></d>"},
        {"pasta do nome vence aPath", pasta / "proprio/e.xml", "<e/>", pasta / "ignorada", true,
         pasta / "proprio/e.xml", decl + "<e/>"},
        {"aPath sem pasta no nome", "f.xml", "<f/>", pasta / "outra", true, pasta / "outra/f.xml", decl + "<f/>"},
    };
    for (const auto &c : casos)
    {
        SCOPED_TRACE(c.nome);
        EXPECT_TRUE(motor.Gravar(c.arquivo, c.conteudo, c.pasta, c.utf8));
        // Compared as a whole, so a declaration written twice or left out would show.
        EXPECT_EQ(LerArquivo(c.onde), c.esperado);
    }
    // The folder that lost to the one in the file name must not even be created.
    EXPECT_FALSE(fs::exists(pasta / "ignorada"));
}

TEST(TZOVaDFe, GerarExceptionLogsFirstAndRaisesUnlessHandled)
{
    TZOVaDFe motor;
    std::vector<std::string> linhas;
    // The handler captures this by reference and reads it on each call, so the same handler serves
    // both halves of the test.
    bool tratar = false;
    // The second parameter is the handler's answer: true marks the error as dealt with and keeps
    // the exception from being raised.
    motor.OnGerarLog = [&](const std::string &l, bool &t) {
        linhas.push_back(l);
        t = tratar;
    };
    // "/" is a folder without a file name, an easy way to make saving fail.
    EXPECT_EQ(MensagemDeErro([&] { motor.Gravar("/", "<a/>"); }), "Erro ao salvar.\r\nNome de arquivo não informado");
    // ASSERT guards the index below, and the count shows that the error is logged once, not again
    // on its way up.
    ASSERT_EQ(linhas.size(), 1u);
    EXPECT_EQ(linhas[0], "ERRO: Erro ao salvar.\r\nNome de arquivo não informado");
    tratar = true;
    // With the error handled, the return value is all that tells the caller that nothing was
    // saved.
    EXPECT_FALSE(motor.Gravar("/", "<a/>"));
    // An empty text means no exception left the call; that it failed can be seen in the last line
    // logged.
    EXPECT_EQ(MensagemDeErro([&] { motor.EnviarEmail("a@b", "x"); }), "");
    EXPECT_EQ(linhas.back(), "ERRO: Componente ZOVaMail não associado");
}

// ---- configuration

TEST(TConfiguracoes, LibraryChoiceTableAndRecomputation)
{
    TZOVaDFe motor;
    TGeralConf &g = motor.Configuracoes().Geral();
    // One choice sets the three libraries below it. Signing goes to LibXml2 even for the Windows
    // choice.
    g.setSSLLib(libWinCrypt);
    EXPECT_EQ(g.SSLCryptLib(), cryWinCrypt);
    EXPECT_EQ(g.SSLHttpLib(), httpWinHttp);
    EXPECT_EQ(g.SSLXmlSignLib(), xsLibXml2);
    // The facade's object follows the configuration at once, without a separate call to apply it.
    EXPECT_STREQ(motor.SSL().SSLXmlSignClass()->ClassName(), "TDFeSSLXmlSignLibXml2");
    // Changing one library breaks the known combination, so the general choice turns into
    // libCustom. Putting it back makes the combination match again, which shows that the choice is
    // worked out from the parts.
    g.setSSLHttpLib(httpWinINet);
    EXPECT_EQ(g.SSLLib(), libCustom);
    g.setSSLHttpLib(httpWinHttp);
    EXPECT_EQ(g.SSLLib(), libWinCrypt);
    // Compared by its beginning, since the rest of the message is checked in the tests of the
    // facade.
    EXPECT_EQ(MensagemDeErro([&] { g.setSSLXmlSignLib(xsXmlSec); }).rfind("Suporte a \"xsXmlSec\" foi desativado", 0),
              0u);
    // The configuration must not record a library that the facade has refused, or the two would
    // disagree.
    EXPECT_EQ(g.SSLXmlSignLib(), xsLibXml2);
}

TEST(TConfiguracoes, SetterRules)
{
    TZOVaDFe motor;
    TWebServicesConf &ws = motor.Configuracoes().WebServices();
    ws.setUF("sp");
    EXPECT_EQ(ws.UF(), "SP");
    ws.setUF("MG");
    // The state's numeric code follows from its letters: 31 for MG.
    EXPECT_EQ(ws.UFCodigo(), 31);
    // "EX" is not accepted as a state and is ignored without an error, so the earlier value stays.
    ws.setUF("EX");
    EXPECT_EQ(ws.UF(), "MG");
    struct Caso
    {
        // Zero or less restores the default of 5 attempts; the interval never goes below 1000, so
        // 3 becomes 1000 while 1001 is kept.
        int valor, tentativas;
        unsigned intervalo;
    } casos[] = {{0, 5, 1000}, {-1, 5, 1000}, {3, 3, 1000}, {1001, 1001, 1001}};
    for (const auto &c : casos)
    {
        ws.setTentativas(c.valor);
        // The interval is unsigned: -1 cast directly would become a huge number, so it is raised
        // to 0 first.
        ws.setIntervaloTentativas(static_cast<unsigned>(std::max(c.valor, 0)));
        EXPECT_EQ(ws.Tentativas(), c.tentativas);
        EXPECT_EQ(ws.IntervaloTentativas(), c.intervalo);
    }
    TArquivosConf &arq = motor.Configuracoes().Arquivos();
    // The folder of a day lies under its month, so turning the day on turns the month on, and
    // turning the month off takes the day with it.
    arq.setSepararPorDia(true);
    EXPECT_TRUE(arq.SepararPorMes());
    arq.setSepararPorMes(false);
    EXPECT_FALSE(arq.SepararPorDia());
    // A format without any %...% mark would hide every detail of the alert, and the default comes
    // back in its place.
    motor.Configuracoes().Geral().setFormatoAlerta("sem marcas");
    EXPECT_EQ(motor.Configuracoes().Geral().FormatoAlerta(), "TAG:%TAGNIVEL% ID:%ID%/%TAG%(%DESCRICAO%) - %MSG%.");
    // Forwarded to the facade with its rules, while the configuration keeps its own values.
    TCertificadosConf &cert = motor.Configuracoes().Certificados();
    cert.setArquivoPFX("/tmp/empresa.pfx");
    // The facade clears its file when a serial number arrives, while the configuration keeps both.
    // The two objects may therefore differ on purpose; the normalised number is the same in both.
    cert.setNumeroSerie(" ab 12 ");
    EXPECT_EQ(cert.NumeroSerie(), "AB12");
    EXPECT_EQ(cert.ArquivoPFX(), "/tmp/empresa.pfx");
    EXPECT_EQ(motor.SSL().ArquivoPFX(), "");
    EXPECT_EQ(motor.SSL().NumeroSerie(), "AB12");
    cert.setSenha("s3nha");
    EXPECT_EQ(motor.SSL().GetSenha(), "s3nha");
    ws.setTimeOut(7000);
    EXPECT_EQ(motor.SSL().TimeOut(), 7000);
}

TEST(TConfiguracoes, CodesOfEmissionFormAndEnvironment)
{
    TZOVaDFe motor;
    TGeralConf &geral = motor.Configuracoes().Geral();
    EXPECT_EQ(geral.GetFormaEmissaoCodigo(), 1); // the default, teNormal
    // Written out as pairs, so the codes are checked on their own and not through the position of
    // the names in the enumeration.
    const std::pair<TpcnTipoEmissao, int> formas[] = {{teNormal, 1}, {teContingencia, 2}, {teSCAN, 3},
                                                      {teDPEC, 4},   {teFSDA, 5},         {teSVCAN, 6},
                                                      {teSVCRS, 7},  {teSVCSP, 8},        {teOffLine, 9}};
    for (const auto &[forma, codigo] : formas)
    {
        // A plain field with no setter; the code is derived from it on each read, so there is
        // nothing to refresh after the change.
        geral.FormaEmissao = forma;
        EXPECT_EQ(geral.GetFormaEmissaoCodigo(), codigo) << codigo;
        EXPECT_EQ(geral.FormaEmissaoCodigo(), codigo) << codigo;
    }
    TWebServicesConf &ws = motor.Configuracoes().WebServices();
    EXPECT_EQ(ws.GetAmbienteCodigo(), 2); // the default, homologation
    // Homologation is the default, so production has to be chosen explicitly.
    ws.Ambiente = taProducao;
    EXPECT_EQ(ws.GetAmbienteCodigo(), 1);
    EXPECT_EQ(ws.AmbienteCodigo(), 1);
}

TEST(TConfiguracoes, GetPathBuildsTheFolderLevels)
{
    TPastaTemp pasta;
    const TDateTime data = EncodeDate(2024, 3, 7);
    struct Caso
    {
        const char *nome;
        // Month alone gives one level, "202403". With the year on it splits into "2024/03", and
        // the day is a level "07" below it.
        bool cnpj, ano, mes, dia, literal, modelo;
        const char *literalTexto;
        // The part after the root, starting with a slash. Empty means that nothing is added to the
        // root.
        std::string esperado;
    } casos[] = {
        {"CNPJ, mês e literal", true, false, true, false, true, false, "NFe", "/11222333000181/202403/NFe"},
        {"ano e mês em dois níveis", true, true, true, false, true, false, "NFe", "/11222333000181/2024/03/NFe"},
        {"dia sob o mês", false, false, true, true, false, false, "", "/202403/07"},
        {"modelo vazio só acrescenta a barra", false, false, false, false, false, true, "", "/"},
        {"literal já no fim não se repete", false, false, false, false, true, false, "Docs", ""},
    };
    for (const auto &c : casos)
    {
        SCOPED_TRACE(c.nome);
        TZOVaDFe motor;
        TArquivosConf &a = motor.Configuracoes().Arquivos();
        // For "Docs" the root itself already ends in the literal, the situation in which it must
        // not be added a second time.
        a.setPathSalvar(c.literalTexto == std::string("Docs") ? pasta / "Docs" : pasta.Caminho());
        a.SepararPorCNPJ = c.cnpj;
        a.SepararPorAno = c.ano;
        // Month and day go through their setters because each may change the other, whereas the
        // other levels are plain fields.
        a.setSepararPorMes(c.mes);
        a.setSepararPorDia(c.dia);
        a.AdicionarLiteral = c.literal;
        a.SepararPorModelo = c.modelo;
        const std::string base = c.literalTexto == std::string("Docs") ? pasta / "Docs/" : pasta.Caminho() + "/";
        // base already ends in a slash, so the first character of the expected part is dropped:
        // "/202403/07" is added as "202403/07".
        std::string esperado = base + (c.esperado.empty() ? "" : c.esperado.substr(1));
        // The CNPJ is passed with its punctuation and must come out as digits in the folder name.
        EXPECT_EQ(a.GetPath("", c.literalTexto, "11.222.333/0001-81", "", data, ""), esperado);
        // Asking for the path also creates the folders, so a caller can write into it directly.
        EXPECT_TRUE(fs::is_directory(esperado));
    }
}

TEST(TConfiguracoes, IniKeepsSecretsOutOfClearText)
{
    TZOVaDFe motor;
    TConfiguracoes &cfg = motor.Configuracoes();
    // Must be the same in the engine that reads the file back, since this one's values are stored
    // under it.
    cfg.SessaoIni = "NFe";
    cfg.Certificados().setSenha("senha-do-certificado");
    cfg.WebServices().setProxyHost("proxy.local");
    cfg.WebServices().setProxyPass("senha-do-proxy");
    cfg.RespTec().CSRT = "codigo-csrt";
    cfg.WebServices().setUF("RS");
    cfg.Arquivos().setPathSalvar("/tmp/kivo-salvar");
    // Joins the whole file into one text, so a secret is found under whichever section or key it
    // might have been written.
    auto texto = [](const TMemIniFile &ini) {
        std::string s;
        for (const auto &l : ini.GetStrings())
            s += l + "\n";
        return s;
    };
    {
        TMemIniFile ini;
        cfg.GravarIni(ini);
        const std::string t = texto(ini);
        for (const char *segredo : {"senha-do-certificado", "senha-do-proxy", "codigo-csrt"})
            EXPECT_EQ(t.find(segredo), std::string::npos) << segredo;
        // The default "x" is not returned, so the entry is there but empty.
        EXPECT_EQ(ini.ReadString("DFe", "Senha", "x"), ""); // without a key the password is not written
        EXPECT_EQ(ini.ReadString("Proxy", "Senha", "x"), "");
    }
    // With a key the secrets are written, encrypted with it; the search for clear text is repeated
    // because this time there is something to leak.
    cfg.ChaveCryptINI = "chave-da-estacao";
    TMemIniFile ini;
    cfg.GravarIni(ini);
    const std::string t = texto(ini);
    for (const char *segredo : {"senha-do-certificado", "senha-do-proxy", "codigo-csrt"})
        EXPECT_EQ(t.find(segredo), std::string::npos) << segredo;
    TZOVaDFe outro;
    outro.Configuracoes().SessaoIni = "NFe";
    outro.Configuracoes().ChaveCryptINI = "chave-da-estacao";
    TMemIniFile relido;
    // Goes through the plain lines, as a file saved and opened again would, and not through the
    // first object's memory.
    relido.SetStrings(ini.GetStrings());
    outro.Configuracoes().LerIni(relido);
    EXPECT_EQ(outro.Configuracoes().Certificados().GetSenha(), "senha-do-certificado");
    EXPECT_EQ(outro.Configuracoes().WebServices().ProxyPass(), "senha-do-proxy");
    EXPECT_EQ(outro.Configuracoes().RespTec().CSRT, "codigo-csrt");
    EXPECT_EQ(outro.Configuracoes().WebServices().UF(), "RS");
    // The path comes back with a closing slash, which the setter adds.
    EXPECT_EQ(outro.Configuracoes().Arquivos().PathSalvar(), "/tmp/kivo-salvar/");
    // Reading the file goes on to the facade as well; without that the first connection would lack
    // the proxy's password.
    EXPECT_EQ(outro.SSL().ProxyPass(), "senha-do-proxy");
    // Another key reads nothing rather than garbage.
    TZOVaDFe terceiro;
    terceiro.Configuracoes().ChaveCryptINI = "outra";
    terceiro.Configuracoes().LerIni(relido);
    EXPECT_EQ(terceiro.Configuracoes().Certificados().GetSenha(), "");
}

TEST(TConfiguracoes, LerParamsNeedsTheFile)
{
    TZOVaDFe motor;
    EXPECT_EQ(MensagemDeErro([&] { motor.Configuracoes().LerParams("/nao/existe.ini"); }),
              "Arquivo de Parâmetro não encontrado: /nao/existe.ini");
    // Any existing text file will do: its lines are kept as they are, without being interpreted.
    // Index 1 is the second line of the table.
    motor.Configuracoes().LerParams(std::string(KIVO_TEST_DATA_DIR) + "/ZOVaTesteServicos.ini");
    EXPECT_EQ(motor.Configuracoes().WebServices().Params.at(1), "[NFe_SP_P]");
}

TEST(TConfiguracoes, DownloadFoldersByNameAndEvent)
{
    TPastaTemp pasta;
    TZOVaDFe motor;
    TArquivosConf &a = motor.Configuracoes().Arquivos();
    a.setPathSalvar(pasta.Caminho());
    // Adds the closing level "Down" to the path expected below.
    a.AdicionarLiteral = true;
    a.DownloadDFe.SepararPorNome = true;
    // The name is reduced to what suits a folder: blanks, the ampersand and the dot go, so
    // "Fornecedor & Cia." becomes "FornecedorCia". The date adds no level because separation by
    // date is not turned on.
    EXPECT_EQ(a.GetPathDownload("Fornecedor & Cia.", "", "", EncodeDate(2024, 3, 7)),
              pasta.Caminho() + "/FornecedorCia/Down");
    // Events get a branch of their own, "Evento", with one folder for each kind of event, named by
    // its description.
    const std::string evento = a.GetPathDownloadEvento(teCancelamento, "", "", "", EncodeDate(2024, 3, 7));
    EXPECT_EQ(evento, pasta.Caminho() + "/Evento/" + TpEventoToDescStr(teCancelamento));
    // As with GetPath, the folder exists once its path has been returned.
    EXPECT_TRUE(fs::is_directory(evento));
}
