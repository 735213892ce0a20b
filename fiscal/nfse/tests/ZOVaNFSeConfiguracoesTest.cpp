// The NFS-e settings read from city and provider files the tests write.
#include <gtest/gtest.h>

#include <stdexcept>

#include "fiscal/nfse/model/ZOVaNFSeConfiguracoes.h"
#include "testing/Arquivos.h"

using kivotest::GravarArquivo;
using kivotest::TPastaTemp;

namespace
{

// Checks how the settings are read from INI files, what defaults fill the gaps, and what a failed
// read leaves behind. The fixture writes Cidades.ini and provider files into one folder, and Erro
// loads a city through setCodigoMunicipio, turning an exception into text that a test can compare.
// The same settings object serves repeated loads within a test, so the later ones also show what
// is replaced and what is kept. A second, parameterised suite loads the provider files of the
// installation and holds them against the schemas they name.
class ConfiguracoesNFSe : public ::testing::Test
{
protected:
    TPastaTemp pasta;
    TConfiguracoesNFSe conf;

    void SetUp() override
    {
        // Both paths have to be set before a city is loaded, since loading looks for Cidades.ini
        // in the first and for the provider file in the second.
        conf.Geral().PathIniCidades = pasta.Caminho();
        conf.Geral().PathIniProvedor = pasta.Caminho();
    }

    // Replaces the whole file; settings already loaded change only at the next call of Erro.
    void Cidades(const std::string &texto) { GravarArquivo(pasta / "Cidades.ini", texto); }
    void Provedor(const std::string &nome, const std::string &texto) { GravarArquivo(pasta / (nome + ".ini"), texto); }
    // An empty text means the city was loaded. Only std::runtime_error is caught, so another
    // exception type fails the test instead of passing as a message.
    std::string Erro(int codigo)
    {
        try
        {
            conf.Geral().setCodigoMunicipio(codigo);
        }
        catch (const std::runtime_error &e)
        {
            return e.what();
        }
        return {};
    }
};

TEST_F(ConfiguracoesNFSe, DepoisDeCriar)
{
    EXPECT_EQ(conf.WebServices().ResourceName(), "ZOVaNFSeServicos");
    EXPECT_EQ(conf.Geral().Provedor(), proNenhum);
    EXPECT_TRUE(conf.Geral().ConfigEnvelope().Gerar.Envelope.empty());
    // 0 reads no file: none exists here.
    EXPECT_EQ(Erro(0), "");
}

TEST_F(ConfiguracoesNFSe, LogicosSaoInteirosEModelosParamNoPrimeiroVazio)
{
    // The file gives no bank name, so the BANCO_DEMONSTRACAO expected below is a default.
    Cidades("[5103403]\nProvedor=ABRASFv2\nNome=Cuiabá\nUF=MT\nNomeURL_H=hom.cuiaba\nNomeURL_P=cuiaba\n");
    // Logical keys are read as integers, hexadecimal included: 1 and 0x1 are true, $0 is false.
    // Numbered lines are joined until an empty one, so the header stops at "a", and a FIM line
    // ends the template without becoming part of it.
    Provedor("ABRASFv2", "[Geral]\nQuebradeLinha=ENTER\nUseCertificado=1\n"
                         "[Assinar]\nRPS=True\nLote=1\nURI=0x1\nCancelar=$0\n"
                         "[Schemas]\nValidar=True\n"
                         "[CabecalhoMsg]\nTexto1=a\nTexto2=\nTexto3=b\n"
                         "[Gerar]\nTexto1=<x>\nTexto2=%SenhaMsg%\nTexto3=FIM\nTexto4=nunca\n"
                         "[RetornoNFSe]\nTexto1=fim\n"
                         "[URL_P]\nRecepcaoLoteRPS=https://%NomeURL_P%.exemplo/ws\n"
                         "[URL_H]\nRecepcaoLoteRPS=https://%NomeURL_H%.exemplo/ws\nGerarNFSe=https://g/%NomeURL_P%\n");
    ASSERT_EQ(Erro(5103403), "");
    const auto &g = conf.Geral();
    EXPECT_EQ(g.Provedor(), proABRASFv2);
    EXPECT_EQ(g.xMunicipio(), "Cuiabá");
    EXPECT_EQ(g.Banco_H(), "BANCO_DEMONSTRACAO");
    // The word ENTER in the file stands for a carriage return and a line feed.
    EXPECT_EQ(g.ConfigGeral().QuebradeLinha, "\r\n");
    EXPECT_TRUE(g.ConfigGeral().UseCertificateHTTP);
    EXPECT_FALSE(g.ConfigAssinar().RPS); // "True" is no integer: the default
    EXPECT_TRUE(g.ConfigAssinar().Lote);
    EXPECT_TRUE(g.ConfigAssinar().URI);
    EXPECT_FALSE(g.ConfigAssinar().Cancelar);
    EXPECT_TRUE(g.ConfigSchemas().Validar); // true only because true is the default
    EXPECT_EQ(g.ConfigEnvelope().CabecalhoMsg, "a");
    EXPECT_EQ(g.ConfigEnvelope().Gerar.Envelope, "<x>%SenhaMsg%");
    // [Gerar] holds only text lines, so the group and element names come from defaults, as does
    // the Substituir name below, whose section is absent.
    EXPECT_EQ(g.ConfigEnvelope().Gerar.TagGrupo, "GerarNfseEnvio");
    EXPECT_EQ(g.ConfigEnvelope().Gerar.TagElemento, "Rps");
    EXPECT_EQ(g.ConfigEnvelope().Substituir.InfElemento, "InfPedidoCancelamento");
    // In [RetornoNFSe] the lower-case "fim" is kept as text and does not end the value.
    EXPECT_EQ(g.ConfigGeral().RetornoNFSe, "fim");
    // With no [SoapAction] section, the action reads as an asterisk.
    EXPECT_EQ(g.ConfigSoapAction().Gerar, "*");

    // Eleven production addresses from the one given; homologation fills only its own placeholder.
    const auto &u = g.ConfigURL();
    // [URL_P] gives only RecepcaoLoteRPS, and the other operations fall back to it, with the
    // city's NomeURL_P already filled in.
    for (const std::string *p : {&u.ProRecepcaoLoteRPS, &u.ProConsultaSitLoteRPS, &u.ProConsultaLoteRPS,
                                 &u.ProConsultaNFSeRPS, &u.ProConsultaNFSe, &u.ProCancelaNFSe, &u.ProGerarNFSe,
                                 &u.ProRecepcaoSincrono, &u.ProSubstituiNFSe, &u.ProAbrirSessao, &u.ProFecharSessao})
        EXPECT_EQ(*p, "https://cuiaba.exemplo/ws");
    // Homologation falls back in the same way, to the RecepcaoLoteRPS of its own section.
    EXPECT_EQ(u.HomConsultaNFSe, "https://hom.cuiaba.exemplo/ws");
    EXPECT_EQ(u.HomGerarNFSe, "https://g/%NomeURL_P%");
}

TEST_F(ConfiguracoesNFSe, LayoutAbrasfPelaVersaoExata)
{
    struct
    {
        // The version is compared as text: "1.00" selects ABRASFv1, while "1.0", equal as a
        // number, and a missing version both give ABRASFv2. A Layout key wins over the version and
        // keeps its spelling.
        const char *xml;
        const char *layout;
    } casos[] = {
        {"[XML]\nVersaoXML=1.00\n", "ABRASFv1"},
        {"[XML]\nVersaoXML=1.0\n", "ABRASFv2"},
        {"[XML]\nVersaoXML=2.01\n", "ABRASFv2"},
        {"[XML]\n", "ABRASFv2"},
        {"[XML]\nLayout=abrasf\nVersaoXML=1.00\n", "abrasf"},
    };
    Cidades("[3550308]\nProvedor=Ginfes\n");
    for (const auto &c : casos)
    {
        // The provider file is rewritten for each case and loaded into the same object, so a
        // layout left over from the previous case would show as a failure.
        Provedor("Ginfes", c.xml);
        ASSERT_EQ(Erro(3550308), "");
        EXPECT_EQ(conf.Geral().ConfigXML().Layout, c.layout) << c.xml;
    }
}

TEST_F(ConfiguracoesNFSe, FortalezaEhGinfesComArquivoProprio)
{
    // ISSFortaleza and Ginfes share one provider value, but the file read follows the name in the
    // city entry. The differing prefixes prove which file was used.
    Cidades("[2304400]\nProvedor=ISSFortaleza\n[3550308]\nProvedor=ginfes\n");
    Provedor("ISSFortaleza", "[Geral]\nPrefixo2=fortaleza:\n");
    Provedor("Ginfes", "[Geral]\nPrefixo2=ginfes:\n");
    ASSERT_EQ(Erro(2304400), "");
    EXPECT_EQ(conf.Geral().Provedor(), proGINFES);
    EXPECT_EQ(conf.Geral().xProvedor(), "ISSFortaleza");
    EXPECT_EQ(conf.Geral().ConfigGeral().Prefixo2, "fortaleza:");
    // Written in lower case in the city file, the provider file is still found.
    ASSERT_EQ(Erro(3550308), "");
    EXPECT_EQ(conf.Geral().Provedor(), proGINFES);
    EXPECT_EQ(conf.Geral().ConfigGeral().Prefixo2, "ginfes:");
}

TEST_F(ConfiguracoesNFSe, BomEChaveRepetida)
{
    // The byte order mark must be skipped, or the first section header would not be recognised. Of
    // the repeated names the first counts, both within a section and when the section itself
    // appears again.
    Cidades("\xEF\xBB\xBF[5103403]\nProvedor=ABRASFv2\nNome=Primeiro\nNome=Segundo\n[5103403]\nNome=Terceiro\n");
    // An empty provider file is accepted; a missing one is an error.
    Provedor("ABRASFv2", "");
    ASSERT_EQ(Erro(5103403), "");
    EXPECT_EQ(conf.Geral().xMunicipio(), "Primeiro");
}

TEST_F(ConfiguracoesNFSe, SemBomLeWindows1252)
{
    // The byte E1 is á in Windows-1252. Followed by a line feed it is not valid UTF-8, which tells
    // the two encodings apart; the setting itself comes out as UTF-8.
    Cidades("[5103403]\nProvedor=ABRASFv2\nNome=Cuiab\xE1\n");
    Provedor("ABRASFv2", "");
    ASSERT_EQ(Erro(5103403), "");
    EXPECT_EQ(conf.Geral().xMunicipio(), "Cuiabá");
}

TEST_F(ConfiguracoesNFSe, BomDiante1252LeWindows1252)
{
    // The mark promises UTF-8, but the E1 byte breaks that, so the content is read as
    // Windows-1252. The mark still has to be removed, or the section in front of which it stands
    // would not be found.
    Cidades("\xEF\xBB\xBF[5103403]\nProvedor=ABRASFv2\nNome=Cuiab\xE1\n");
    Provedor("ABRASFv2", "");
    ASSERT_EQ(Erro(5103403), "");
    EXPECT_EQ(conf.Geral().xMunicipio(), "Cuiabá");
}

// A file marked UTF-16 is read in either byte order; a surrogate without its pair reads as U+FFFD, an odd last byte
// is dropped.
TEST_F(ConfiguracoesNFSe, Utf16EmAmbasAsOrdens)
{
    // Writes the byte order mark and then each 16-bit unit with its high byte first or last: á,
    // U+00E1, becomes 00 E1 in big-endian order and E1 00 in little-endian.
    auto utf16 = [](const std::u16string &texto, bool grande) {
        std::string r = grande ? "\xFE\xFF" : "\xFF\xFE";
        for (char16_t c : texto)
        {
            const char alto = char(c >> 8), baixo = char(c & 0xFF);
            r += grande ? alto : baixo;
            r += grande ? baixo : alto;
        }
        return r;
    };
    struct Caso
    {
        const char *nome;
        std::u16string valor;
        std::string cauda; // bytes after the text
        std::string lido;
    };
    // U+1D11E is stored as the pair D834 DD1E, and the lone surrogates are its two halves. After a
    // lone high one the B must survive, so the reader may not swallow the next unit. The odd byte
    // 43 is half a unit; padded with a zero in little-endian order it would wrongly add a C.
    const Caso casos[] = {
        {"acentos", u"Cuiabá", "", "Cuiabá"},
        {"fora do plano básico", u"A\U0001D11E", "", "A\U0001D11E"},
        {"alto sozinho", std::u16string(u"A") + char16_t(0xD834) + u"B", "", "A\uFFFDB"},
        {"baixo sozinho", std::u16string(u"A") + char16_t(0xDD1E), "", "A\uFFFD"},
        {"alto no fim", std::u16string(u"A") + char16_t(0xD834), "", "A\uFFFD"},
        {"byte ímpar no fim", u"AB", "\x43", "AB"},
    };
    Provedor("ABRASFv2", "");
    for (const bool grande : {false, true})
        for (const Caso &c : casos)
        {
            // Names the case and the byte order in a failure, since the same assertions run for
            // each combination.
            SCOPED_TRACE(std::string(c.nome) + (grande ? " (BE)" : " (LE)"));
            // the value is the file's last line, so that what follows it is the value's own
            Cidades(utf16(u"[5103403]\r\nProvedor=ABRASFv2\r\nNome=" + c.valor, grande) + c.cauda);
            ASSERT_EQ(Erro(5103403), "");
            EXPECT_EQ(conf.Geral().xMunicipio(), c.lido);
        }
}

// A control character in either file refuses the file, naming where it stands, and changes no setting.
TEST_F(ConfiguracoesNFSe, CaractereDeControleRecusaOArquivo)
{
    // A good load comes first, so that the checks after each refusal have known values to compare
    // with.
    Cidades("[5103403]\nProvedor=ABRASFv2\nNome=Cuiabá\n");
    Provedor("ABRASFv2", "[SoapAction]\nRecepcionar=geral\n");
    ASSERT_EQ(Erro(5103403), "");
    // Whichever city is asked for: the file as a whole is refused.
    Cidades("[5103403]\nProvedor=ABRASFv2\nNome=Outra\n[3550308]\nProvedor=ABRASFv2\nNome=S\x01o Paulo\n");
    // The bad character stands in the section of 3550308, yet loading 5103403 fails as well, and
    // the message names the section where the character was found.
    EXPECT_EQ(Erro(5103403), "Arquivo " + pasta.Caminho() +
                                 "/Cidades.ini: caractere de controle (código 1) na chave Nome da seção [3550308]");
    EXPECT_EQ(conf.Geral().xMunicipio(), "Cuiabá");

    Cidades("[5103403]\nProvedor=ABRASFv2\nNome=Cuiabá\n");
    // The length is given because the text contains a zero byte, at which a plain literal would be
    // cut. The 43 bytes are 13 for the section line and 30 for the key line with its line feed; a
    // changed text needs a new count.
    Provedor("ABRASFv2", std::string("[SoapAction]\nRecepcionar=http://acao\0/nfse\n", 43));
    EXPECT_EQ(Erro(5103403), "Arquivo " + pasta.Caminho() +
                                 "/ABRASFv2.ini: caractere de controle (código 0) na chave Recepcionar da seção "
                                 "[SoapAction]");
    // The city file was acceptable this time and only the provider file was refused; the action
    // from the first load still stands.
    EXPECT_EQ(conf.Geral().ConfigSoapAction().Recepcionar, "geral");
    EXPECT_EQ(conf.Geral().xMunicipio(), "Cuiabá");
}

TEST_F(ConfiguracoesNFSe, AcoesDaCidade)
{
    Cidades("[5103403]\nProvedor=ABRASFv2\n[3550308]\nProvedor=ABRASFv2\n");
    // A key ending in the city code overrides the plain key for that city alone. Recepcionar thus
    // gives "cuiaba" for 5103403, while the empty entry of 3550308 falls back to "geral".
    Provedor("ABRASFv2", "[SoapAction]\nTeste=t\nRecepcionar=geral\nRecepcionar_5103403=cuiaba\n"
                         "Gerar_5103403=gerar-cuiaba\nRecepcionar_3550308=\n");
    ASSERT_EQ(Erro(3550308), "");
    EXPECT_EQ(conf.Geral().ConfigSoapAction().Recepcionar, "geral"); // empty city key: the plain form
    EXPECT_EQ(conf.Geral().ConfigSoapAction().Teste, "t");
    ASSERT_EQ(Erro(5103403), "");
    EXPECT_EQ(conf.Geral().ConfigSoapAction().Recepcionar, "cuiaba");
    EXPECT_EQ(conf.Geral().ConfigSoapAction().Gerar, "gerar-cuiaba");
    // Neither form of this key is in the file, so the asterisk default applies.
    EXPECT_EQ(conf.Geral().ConfigSoapAction().ConsLote, "*");
    EXPECT_EQ(conf.Geral().ConfigSoapAction().Teste, "t"); // the city form keeps it
}

TEST_F(ConfiguracoesNFSe, FalhasDizemOQueFaltaEMantemOQueHavia)
{
    // No file has been written yet, so the missing city file is the first failure reported, with
    // its full path.
    EXPECT_EQ(Erro(5103403), "Arquivo de Parâmetro não encontrado: " + pasta.Caminho() + "/Cidades.ini");

    Cidades("[5103403]\nProvedor=ABRASFv2\nNome=Cuiabá\n[4106902]\nProvedor=Bethav2\nNome=Curitiba\n"
            "[1111112]\nProvedor=NaoExiste\n");
    Provedor("ABRASFv2", "[Geral]\nPrefixo4=ns4:\n");
    ASSERT_EQ(Erro(5103403), "");

    // A city without a section and a city whose provider name is unknown give the same message.
    EXPECT_EQ(Erro(1111111), "Código do Municipio [1111111] não Encontrado.");
    EXPECT_EQ(Erro(1111112), "Código do Municipio [1111112] não Encontrado.");
    // Bethav2 is a known provider without a file here, so the error is about the file and not
    // about the city.
    const std::string semArquivo = Erro(4106902);
    EXPECT_EQ(semArquivo.substr(0, semArquivo.find('\n')),
              "Arquivo de Parâmetro não encontrado: " + pasta.Caminho() + "/Bethav2.ini");
    // The first and last positions differ only when the name occurs at least twice: once in the
    // path and once more after it.
    EXPECT_NE(semArquivo.find("Bethav2"), semArquivo.rfind("Bethav2")) << "the second line names the provider";

    // None of the failed reads touched what the last good one set.
    EXPECT_EQ(conf.Geral().Provedor(), proABRASFv2);
    EXPECT_EQ(conf.Geral().xMunicipio(), "Cuiabá");
    EXPECT_EQ(conf.Geral().ConfigGeral().Prefixo4, "ns4:");
}

TEST_F(ConfiguracoesNFSe, PastasDosDocumentos)
{
    auto &a = conf.Arquivos();
    // With only PathGer set, the document folders are built below it under their own names,
    // Recibos and Notas.
    a.PathGer = pasta / "NFSe";
    EXPECT_EQ(a.GetPathRPS(), pasta / "NFSe/Recibos");
    a.AdicionarLiteral = true;
    EXPECT_EQ(a.GetPathNFSe(), pasta / "NFSe/Notas");
    // A folder set explicitly replaces the one under PathGer, and AdicionarLiteral then appends
    // Can to it.
    a.PathCan = pasta / "canceladas";
    EXPECT_EQ(a.GetPathCan(), pasta / "canceladas/Can");
}

TEST_F(ConfiguracoesNFSe, AssignLevaOProvedorMasNaoOMunicipio)
{
    Cidades("[5103403]\nProvedor=ABRASFv2\n");
    Provedor("ABRASFv2", "[Geral]\nPrefixo4=ns4:\n");
    ASSERT_EQ(Erro(5103403), "");
    conf.Geral().Emitente.WebUser = "usuario";
    conf.Geral().Emitente.DadosEmitente.Bairro = "Centro";
    TConfiguracoesNFSe copia;
    // Provider and issuer are copied, but neither the city code nor what was read from the
    // provider file. Code that needs those on the copy has to load the city there.
    copia.Assign(conf);
    EXPECT_EQ(copia.Geral().Provedor(), proABRASFv2);
    EXPECT_EQ(copia.Geral().CodigoMunicipio(), 0);
    EXPECT_EQ(copia.Geral().ConfigGeral().Prefixo4, "");
    EXPECT_EQ(copia.Geral().Emitente.WebUser, "usuario");
    EXPECT_EQ(copia.Geral().Emitente.DadosEmitente.Bairro, "Centro");
}

} // namespace

namespace
{

// The provider files the installation ships, read for a city the test names.
class ProvedoresEntregues : public ::testing::TestWithParam<const char *>
{};

std::string Preencher(std::string envelope)
{
    // The header and the data go in already escaped, as text inside the envelope. The inner loop
    // searches from the start after each replacement and ends because no replacement contains its
    // own placeholder.
    for (const auto &[de, para] : {std::pair<std::string, std::string>{"%CabMsg%", "&lt;cabecalho/&gt;"},
                                   {"%DadosMsg%", "&lt;x/&gt;"},
                                   {"%NameSpace%", "http://nfse.abrasf.org.br"},
                                   {"%SenhaMsg%", ""}})
        for (size_t p = envelope.find(de); p != std::string::npos; p = envelope.find(de))
            envelope.replace(p, de.size(), para);
    return envelope;
}

TEST_P(ProvedoresEntregues, CidadeComSoSuaEntrada)
{
    const std::string provedor = GetParam();
    const bool v2 = provedor == "ABRASFv2";
    TPastaTemp pasta;
    // The city entry holds just the provider, the name, the state and the two addresses; anything
    // else checked below must come from the provider file or from defaults.
    GravarArquivo(pasta / "Cidades.ini", "[5103403]\nProvedor=" + provedor +
                                             "\nNome=Cuiabá\nUF=MT\nNomeURL_H=127.0.0.1:8443\nNomeURL_P=nfse.cuiaba\n");
    TConfiguracoesNFSe conf;
    conf.Geral().PathIniCidades = pasta.Caminho();
    conf.Geral().PathIniProvedor = KIVO_NFSE_DATA_DIR;
    // The remaining checks mean nothing without a loaded city, so a failure stops the test here.
    ASSERT_NO_THROW(conf.Geral().setCodigoMunicipio(5103403));
    const auto &g = conf.Geral();
    EXPECT_EQ(g.Provedor(), v2 ? proABRASFv2 : proABRASFv1);
    EXPECT_EQ(ProvedorToVersaoNFSe(g.Provedor()), v2 ? ve200 : ve100);
    // The layout carries the same name as the provider file, so the parameter serves for both.
    EXPECT_EQ(g.ConfigXML().Layout, provedor);

    const auto &u = g.ConfigURL();
    // The result is the scheme and the city's address with nothing after it, so a path has to be
    // part of NomeURL_H, as it is in the entry that Motor writes.
    for (const std::string *h :
         {&u.HomRecepcaoLoteRPS, &u.HomConsultaSitLoteRPS, &u.HomConsultaLoteRPS, &u.HomConsultaNFSeRPS,
          &u.HomConsultaNFSe, &u.HomCancelaNFSe, &u.HomGerarNFSe, &u.HomRecepcaoSincrono, &u.HomSubstituiNFSe})
        EXPECT_EQ(*h, "https://127.0.0.1:8443");
    EXPECT_EQ(u.ProCancelaNFSe, "https://nfse.cuiaba");

    // Every operation the file offers: its request is a message of the model's schema, its envelope is
    // well-formed XML once filled, and its action names the operation.
    const std::string schema = std::string(KIVO_SCHEMAS_DIR) + "/nfse/ABRASF/" + g.ConfigSchemas().ServicoEnviar;
    // The schema is searched as plain text for the element declaration, so a match shows that the
    // message name exists, not that a request would validate.
    const std::string xsd = kivotest::LerArquivo(schema);
    const auto &e = g.ConfigEnvelope();
    const auto &a = g.ConfigSoapAction();
    struct
    {
        // The references point into conf, which has to outlive this table.
        const TParamEnvelope &p;
        const std::string &acao;
        const char *operacao;
    } ofertas[] = {
        {e.Recepcionar, a.Recepcionar, "RecepcionarLoteRps"},
        {e.ConsLote, a.ConsLote, "ConsultarLoteRps"},
        {e.ConsNFSeRps, a.ConsNFSeRps, "ConsultarNfsePorRps"},
        {e.Cancelar, a.Cancelar, "CancelarNfse"},
    };
    for (const auto &o : ofertas)
    {
        // Stops the test at a missing envelope, because the checks that follow need one.
        ASSERT_FALSE(o.p.Envelope.empty()) << o.operacao;
        EXPECT_NE(xsd.find("element name=\"" + o.p.TagGrupo + "\""), std::string::npos) << o.p.TagGrupo;
        // The leading slash makes the operation a whole path segment, and the asterisk default of
        // a missing action fails here.
        EXPECT_TRUE(o.acao.ends_with(std::string("/") + o.operacao)) << o.acao;
        TPastaTemp envelopes;
        GravarArquivo(envelopes / "e.xml", Preencher(o.p.Envelope));
        std::string saida;
        // xmllint checks well-formedness alone; an unclosed tag or a placeholder value breaking
        // the markup gives a non-zero exit, and its output goes into the failure message.
        EXPECT_EQ(kivotest::Executar("xmllint --noout " + kivotest::Citar(envelopes / "e.xml"), &saida), 0)
            << o.operacao << ": " << saida;
    }
    if (v2)
    {
        EXPECT_NE(e.Gerar.Envelope.find("GerarNfseRequest"), std::string::npos);
        EXPECT_NE(xsd.find("element name=\"" + e.Gerar.TagGrupo + "\""), std::string::npos);
        EXPECT_NE(xsd.find("element name=\"" + e.ConsNFSe.TagGrupo + "\""), std::string::npos);
        EXPECT_TRUE(e.ConsSit.Envelope.empty()); // 2.04 has no situation query
        // The header template is required only for the 2.00 provider.
        EXPECT_NE(g.ConfigEnvelope().CabecalhoMsg.find("<cabecalho"), std::string::npos);
    }
    else
    {
        EXPECT_NE(xsd.find("element name=\"" + e.ConsSit.TagGrupo + "\""), std::string::npos);
        EXPECT_TRUE(e.Gerar.Envelope.empty()); // 1.00 generates no single invoice
    }
}

// The test treats a name other than ABRASFv2 as version 1.00, so adding a provider here means
// extending that choice as well.
INSTANTIATE_TEST_SUITE_P(Abrasf, ProvedoresEntregues, ::testing::Values("ABRASFv2", "ABRASFv1"));

} // namespace
