// RegistroBancoBrasilTest.cpp - Banco do Brasil online registration against a loopback HTTPS service.
#include <gtest/gtest.h>

#include <unistd.h>

#include <filesystem>

#include "testing/HttpsTestServer.h"
#include "boleto/ZOVaBancoClass.h"
#include "boleto/ZOVaBoletoWS.h"
#include "boleto/banks/ZOVaBancoFactory.h"

namespace
{

std::string Resposta(const std::string &codigo, const std::string &mensagem, const std::string &nossoNumero)
{
    return "<?xml version=\"1.0\"?><SOAP-ENV:Envelope xmlns:SOAP-ENV=\"http://schemas.xmlsoap.org/soap/envelope/\">"
           "<SOAP-ENV:Body><ns0:resposta xmlns:ns0=\"http://www.tibco.com/schemas/bws_registro_cbr/Recursos/XSD/"
           "Schema.xsd\"><ns0:siglaSistemaMensagem/><ns0:codigoRetornoPrograma>" +
           codigo +
           "</ns0:codigoRetornoPrograma><ns0:nomeProgramaErro>CBRSR004</ns0:nomeProgramaErro>"
           "<ns0:textoMensagemErro>" +
           mensagem +
           "</ns0:textoMensagemErro><ns0:numeroPosicaoErroPrograma>0</ns0:numeroPosicaoErroPrograma>"
           "<ns0:textoNumeroTITULOCobrancaBb>" +
           nossoNumero +
           "</ns0:textoNumeroTITULOCobrancaBb><ns0:linhaDigitavel>00190000090286700001500000001"
           "17123400000010000</ns0:linhaDigitavel></ns0:resposta></SOAP-ENV:Body></SOAP-ENV:Envelope>";
}

class RegistroBBFixture : public ::testing::Test
{
protected:
    RegistroBBFixture() : servidor([this](const TRequisicaoTeste &r) { return Tratar(r); })
    {
        boleto.Agora = [] { return EncodeDateTime(2025, 3, 25, 10, 0, 0); };
        boleto.Banco().setTipoCobranca(cobBancoDoBrasil);
        // The bank's answers are kept as files even without the log: into a folder of the test's own.
        std::filesystem::remove_all(pasta);
        std::filesystem::create_directories(pasta);
        boleto.Configuracoes().Arquivos.PathGravarRegistro = pasta.string();
        TZOVaCedente &c = boleto.Cedente();
        c.Nome = "Loja Modelo";
        c.setAgencia("1234");
        c.AgenciaDigito = "3";
        c.setConta("56789");
        c.ContaDigito = "0";
        c.Convenio = "2867";
        c.Modalidade = "19";
        c.CedenteWS.ClientID = "eyJpZCI6ImNsaWVudGUifQ";
        c.CedenteWS.ClientSecret = "s3gr3d0-d0-cl13nt3";
        c.CedenteWS.KeyUser = "J1234567";
        c.CedenteWS.Scope = "cobranca.registro-boletos";
        TZOVaWebService &ws = boleto.Configuracoes().WebService;
        ws.setArquivoCA(servidor.ArquivoCA());
        ws.URLTokenBBHomologacao = servidor.URL("/oauth/token");
        ws.URLRegistroBBHomologacao = servidor.URL("/registrarBoleto");
        for (const char *doc : {"B1", "B2", "B3"})
        {
            TZOVaTitulo &t = boleto.CriarTituloNaLista();
            t.setCarteira("17");
            t.setNossoNumero(std::to_string(14 + int(boleto.ListadeBoletos.Count())));
            t.NumeroDocumento = doc;
            t.SeuNumero = doc;
            t.setVencimento(EncodeDate(2025, 4, 10));
            t.DataDocumento = EncodeDate(2025, 3, 25);
            t.setValorDocumento(Currency(100));
            t.Sacado.NomeSacado = "Cliente " + std::string(doc);
            t.Sacado.CNPJCPF = "111.444.777-35";
        }
    }

    TRespostaTeste Tratar(const TRequisicaoTeste &r)
    {
        TRespostaTeste resp;
        if (r.caminho.starts_with("/oauth/token"))
        {
            const std::string esperado = "Basic " + EncodeBase64("eyJpZCI6ImNsaWVudGUifQ:s3gr3d0-d0-cl13nt3");
            if (r.cabecalhos.count("authorization") == 0 || r.cabecalhos.at("authorization") != esperado)
                return {401, "Unauthorized", {}, "{\"error_description\":\"credenciais invalidas\"}"};
            resp.corpo = "{\"access_token\":\"TOKEN-1\",\"token_type\":\"Bearer\",\"expires_in\":3600}";
            return resp;
        }
        if (r.cabecalhos.count("authorization") == 0 || r.cabecalhos.at("authorization") != "Bearer TOKEN-1")
            return {401, "Unauthorized", {}, ""};
        // The second title is refused by the bank's program inside an HTTP 200 answer.
        if (r.corpo.find("<sch:textoNumeroTituloBeneficiario>B2<") != std::string::npos)
            resp.corpo = Resposta("92", "NOSSO NUMERO JA REGISTRADO", "");
        else
            resp.corpo = Resposta("0", "", "00028670000000015");
        return resp;
    }

    ~RegistroBBFixture() override { std::filesystem::remove_all(pasta); }

    std::filesystem::path pasta =
        std::filesystem::temp_directory_path() / ("kivo_registro_bb_fixo_" + std::to_string(::getpid()) + "_" +
                                                  ::testing::UnitTest::GetInstance()->current_test_info()->name());
    DOZErUrozor boleto{ZOVaCriarBancoClass};
    THttpsTestServer servidor;
};

} // namespace

TEST_F(RegistroBBFixture, EachTitleGetsItsOwnResult)
{
    EXPECT_FALSE(boleto.EnviarBoleto()); // one of three was refused
    auto &lista = boleto.ListaRetornoWeb();
    ASSERT_EQ(lista.Count(), 3u);
    EXPECT_TRUE(lista[0].Sucesso);
    EXPECT_EQ(lista[0].CodRetorno, "0");
    EXPECT_EQ(lista[0].DadosRet.IDBoleto.NossoNum, "00028670000000015");
    EXPECT_FALSE(lista[1].Sucesso);
    EXPECT_EQ(lista[1].NumeroDocumento, "B2");
    EXPECT_EQ(lista[1].MsgRetorno, "NOSSO NUMERO JA REGISTRADO");
    EXPECT_NE(lista[1].Erro.find("92"), std::string::npos);
    EXPECT_TRUE(lista[2].Sucesso);

    const auto reqs = servidor.Requisicoes();
    ASSERT_EQ(reqs.size(), 4u); // the token once, then one request per title
    const TRequisicaoTeste &token = reqs[0];
    EXPECT_EQ(token.metodo, "POST");
    EXPECT_EQ(token.caminho, "/oauth/token?grant_type=client_credentials&scope=cobranca.registro-boletos");
    EXPECT_EQ(token.cabecalhos.at("cache-control"), "no-cache");
    EXPECT_EQ(token.cabecalhos.at("content-type"), "application/x-www-form-urlencoded");
    const TRequisicaoTeste &reg = reqs[1];
    EXPECT_EQ(reg.caminho, "/registrarBoleto");
    EXPECT_EQ(reg.cabecalhos.at("soapaction"), "registrarBoleto");
    EXPECT_TRUE(reg.corpo.starts_with("<soapenv:Envelope "));
    EXPECT_NE(reg.corpo.find("<soapenv:Header/><soapenv:Body><sch:requisicao><sch:numeroConvenio>2867<"),
              std::string::npos);
    EXPECT_NE(reg.corpo.find("<sch:textoNumeroTituloCliente>00000028670000000015</sch:textoNumeroTituloCliente>"),
              std::string::npos);
    EXPECT_NE(reg.corpo.find("<sch:dataVencimentoTitulo>10.04.2025</sch:dataVencimentoTitulo>"), std::string::npos);
    EXPECT_NE(reg.corpo.find("<sch:valorOriginalTitulo>100.00</sch:valorOriginalTitulo>"), std::string::npos);
    EXPECT_NE(reg.corpo.find("<sch:codigoChaveUsuario>J1234567</sch:codigoChaveUsuario>"), std::string::npos);
}

TEST_F(RegistroBBFixture, RefusedCredentialsFailEveryTitleWithTheReason)
{
    boleto.Cedente().CedenteWS.ClientSecret = "errado";
    EXPECT_FALSE(boleto.EnviarBoleto());
    auto &lista = boleto.ListaRetornoWeb();
    ASSERT_EQ(lista.Count(), 3u);
    for (const TRetEnvio &r : lista)
    {
        EXPECT_FALSE(r.Sucesso);
        EXPECT_NE(r.Erro.find("HTTP_Code=401 Erro=credenciais invalidas"), std::string::npos) << r.Erro;
    }
}

TEST_F(RegistroBBFixture, LogsNeverHoldTheUserKey)
{
    const auto dir = std::filesystem::temp_directory_path() / ("kivo_registro_bb_" + std::to_string(::getpid()));
    std::filesystem::remove_all(dir);
    std::filesystem::create_directories(dir);
    boleto.Configuracoes().Arquivos.LogRegistro = true;
    boleto.Configuracoes().Arquivos.PathGravarRegistro = dir.string();
    boleto.ListadeBoletos[0].NumeroDocumento = "../../fora";
    boleto.EnviarBoleto();
    int arquivos = 0;
    for (const auto &e : std::filesystem::directory_iterator(dir))
    {
        ++arquivos;
        const auto texto = LoadFileToString(e.path().string());
        ASSERT_TRUE(texto);
        EXPECT_EQ(texto->find("J1234567"), std::string::npos) << e.path();
        EXPECT_EQ(texto->find("s3gr3d0"), std::string::npos) << e.path();
    }
    EXPECT_GE(arquivos, 7); // three requests, three replies and the reply INI, all inside the folder
    EXPECT_FALSE(std::filesystem::exists(dir.parent_path().parent_path() / "fora-registro_boleto.xml"));
    std::filesystem::remove_all(dir);
}

TEST(RegistroBB, RequestBodyCodes)
{
    DOZErUrozor b{ZOVaCriarBancoClass};
    b.Banco().setTipoCobranca(cobBancoDoBrasil);
    b.Cedente().Convenio = "2867";
    TZOVaTitulo &t = b.CriarTituloNaLista();
    t.setCarteira("17");
    t.setNossoNumero("15");
    struct TransporteNulo : TZOVaTransporteHTTP
    {
        TZOVaRespostaHTTP Enviar(const TZOVaRequisicaoHTTP &) override { return {}; }
    } nulo;
    TBoletoW_BancoBrasil s(b, nulo);
    struct Caso
    {
        const char *nome;
        std::function<void(TZOVaTitulo &)> prepara;
        const char *trecho;
    } casos[] = {
        {"discount per working day",
         [](TZOVaTitulo &x) {
             x.ValorDesconto = Currency::fromText("1.50");
             x.TipoDesconto = tdValorAntecipacaoDiaUtil;
         },
         "<sch:codigoTipoDesconto>3</sch:codigoTipoDesconto><sch:dataDescontoTitulo/><sch:valorDescontoTitulo>1.50<"},
        {"percent discount",
         [](TZOVaTitulo &x) {
             x.ValorDesconto = Currency(2);
             x.TipoDesconto = tdPercentualAteDataInformada;
         },
         "<sch:codigoTipoDesconto>2</sch:codigoTipoDesconto><sch:dataDescontoTitulo/>"
         "<sch:percentualDescontoTitulo>2.0000<"},
        {"fixed discount is an amount",
         [](TZOVaTitulo &x) {
             x.ValorDesconto = Currency(3);
             x.TipoDesconto = tdValorFixoAteDataInformada;
         },
         "<sch:codigoTipoDesconto>1</sch:codigoTipoDesconto><sch:dataDescontoTitulo/><sch:valorDescontoTitulo>3.00<"},
        {"percent fine with date",
         [](TZOVaTitulo &x) {
             x.PercentualMulta = 2;
             x.DataMulta = EncodeDate(2025, 4, 11);
         },
         "<sch:codigoTipoMulta>2</sch:codigoTipoMulta><sch:dataMultaTitulo>11.04.2025</sch:dataMultaTitulo>"
         "<sch:percentualMultaTitulo>2.0000<"},
        {"fine without date", [](TZOVaTitulo &x) { x.PercentualMulta = 2; },
         "<sch:codigoTipoMulta>0</sch:codigoTipoMulta><sch:codigoAceiteTitulo>"},
        {"monthly amount of interest", [](TZOVaTitulo &x) { x.CodigoMoraJuros = cjValorMensal; },
         "<sch:codigoTipoJuroMora>0</sch:codigoTipoJuroMora><sch:valorJuroMoraTitulo>0.00<"},
        {"default user key from the settings", [](TZOVaTitulo &) {}, "<sch:codigoChaveUsuario>K7093158<"},
    };
    for (const Caso &c : casos)
    {
        SCOPED_TRACE(c.nome);
        b.ListadeBoletos.Clear();
        TZOVaTitulo &x = b.CriarTituloNaLista();
        x.setCarteira("17");
        x.setNossoNumero("15");
        c.prepara(x);
        const std::string corpo = s.GerarRemessa(x);
        EXPECT_NE(corpo.find(c.trecho), std::string::npos) << corpo;
    }
    b.Configuracoes().WebService.Operacao = tpBaixa;
    try
    {
        s.GerarRemessa(t);
        FAIL();
    }
    catch (const EDORaRuzoreWSException &e)
    {
        EXPECT_STREQ(e.what(), "TBoletoW_BancoBrasilOperação BAIXA_BOLETO nao Implementado para este Banco");
    }
}

TEST(RegistroBB, TextCodes)
{
    bool ok = false;
    EXPECT_EQ(StrToTipoOperacao(ok, "consulta_boleto"), tpConsulta);
    EXPECT_TRUE(ok);
    EXPECT_EQ(StrToTipoOperacao(ok, "xyz"), tpInclui);
    EXPECT_FALSE(ok);
    EXPECT_EQ(TipoJurosToStr(cjIsento), "ISENTO");
    EXPECT_EQ(AceiteToStr(atNao), "N");
}

TEST(TOAuthResposta, TheTokenReplyIsReadAsOneJsonObject)
{
    struct Caso
    {
        const char *nome;
        int status;
        const char *corpo, *token, *erro;
        bool expira;
    } casos[] = {
        // A member of a nested object or a text that looks like a key is no member of the reply.
        {"top-level member only", 200,
         "{\"meta\":{\"access_token\":\"FALSO\"},\"nota\":\"\\\"expires_in\\\":9\",\"access_token\":\"TOKEN-2\","
         "\"expires_in\":60}",
         "TOKEN-2", "", true},
        {"null expiry", 200, "{\"access_token\":\"T\",\"expires_in\":null}", "T", "", false},
        {"not JSON", 200, "<html>erro</html>", "", "HTTP_Code=200 Erro=Resposta do token não é um JSON válido", false},
        {"cut short", 200, "{\"access_token\":\"T\"", "", "HTTP_Code=200 Erro=Resposta do token não é um JSON válido",
         false},
        {"refused, no JSON body", 401, "Unauthorized", "", "HTTP_Code=401 Erro=", false},
        {"refused with the server's reason", 401,
         "{\"error\":\"invalid_client\",\"error_description\":\"Cliente inv\\u00e1lido\"}", "",
         "HTTP_Code=401 Erro=Cliente inválido", false},
        {"expiry as text", 200, "{\"access_token\":\"T\",\"expires_in\":\"60\"}", "T", "", true},
        // Refused with the reason: never an empty token sent, nor a value of another type read as one.
        {"a list, no object", 200, "[\"T\"]", "", "HTTP_Code=200 Erro=Resposta do token não é um JSON válido", false},
        {"no token", 200, "{\"meta\":{\"access_token\":\"FALSO\"},\"expires_in\":60}", "",
         "HTTP_Code=200 Erro=Resposta do token sem access_token", false},
        {"token of another type", 200, "{\"access_token\":123,\"expires_in\":60}", "",
         "HTTP_Code=200 Erro=Resposta do token: Campo \"access_token\" do JSON: esperado texto, veio número", false},
        {"expiry of another type", 200, "{\"access_token\":\"T\",\"expires_in\":{}}", "",
         "HTTP_Code=200 Erro=Resposta do token: Campo \"expires_in\" do JSON: esperado número, veio objeto", false},
    };
    for (const Caso &c : casos)
    {
        SCOPED_TRACE(c.nome);
        TOAuth o(nullptr, taHomologacao, "id", "segredo", "escopo");
        o.Agora = [] { return EncodeDateTime(2025, 3, 1, 10, 0, 0); };
        o.ProcessarRespostaOAuth(c.status, c.corpo);
        EXPECT_EQ(o.Token, c.token);
        EXPECT_EQ(o.ErroComunicacao, c.erro);
        EXPECT_EQ(o.Expire, c.expira ? EncodeDateTime(2025, 3, 1, 10, 1, 0) : TDateTime());
    }
}

TEST(TRetornoEnvioBancoBrasil, TheReplyIsReadFromItsTree)
{
    TRetornoEnvio_BancoBrasil leitor;
    TRetEnvio r;
    // A comment holding an element and a character reference: the tree, not the bytes, says what is there.
    leitor.RetWS = StringReplace(Resposta("0", "NOSSO N&#218;MERO OK", "00028670000000015"), "<ns0:resposta ",
                                 "<!-- <ns0:codigoRetornoPrograma>92</ns0:codigoRetornoPrograma> --><ns0:resposta ");
    ASSERT_TRUE(leitor.RetornoEnvio(r));
    EXPECT_EQ(r.CodRetorno, "0");
    EXPECT_EQ(r.MsgRetorno, "NOSSO NÚMERO OK");
    EXPECT_EQ(r.OriRetorno, "CBRSR004");
    EXPECT_EQ(r.DadosRet.IDBoleto.NossoNum, "00028670000000015");

    // Without "resposta": an empty record, and the reading succeeded.
    TRetEnvio vazio;
    leitor.RetWS = "<soapenv:Envelope xmlns:soapenv=\"http://schemas.xmlsoap.org/soap/envelope/\"><soapenv:Body>"
                   "<outra/></soapenv:Body></soapenv:Envelope>";
    EXPECT_TRUE(leitor.RetornoEnvio(vazio));
    EXPECT_TRUE(vazio.CodRetorno.empty() && vazio.DadosRet.IDBoleto.NossoNum.empty());

    // No document at all: not read.
    leitor.RetWS = "<soapenv:Envelope><soapenv:Body>";
    EXPECT_FALSE(leitor.RetornoEnvio(vazio));
}

namespace
{

// Keeps the URL of every exchange; the token endpoint gets a token, the service an accepted title.
struct TransporteGravador : TZOVaTransporteHTTP
{
    std::vector<std::string> urls;
    TZOVaRespostaHTTP Enviar(const TZOVaRequisicaoHTTP &req) override
    {
        urls.push_back(req.URL);
        TZOVaRespostaHTTP r;
        r.Status = 200;
        r.Corpo = req.URL.find("/oauth/token") != std::string::npos
                      ? std::string("{\"access_token\":\"T\",\"expires_in\":3600}")
                      : Resposta("0", "", "00028670000000015");
        return r;
    }
};

} // namespace

TEST(RegistroBB, TheEnvironmentChoosesTheTokenAndTheRegistrationHosts)
{
    const auto pasta =
        std::filesystem::temp_directory_path() / ("kivo_registro_bb_ambiente_" + std::to_string(::getpid()));
    struct Limpa
    {
        std::filesystem::path p;
        ~Limpa() { std::filesystem::remove_all(p); }
    } limpa{pasta};
    const struct
    {
        TpcnTipoAmbiente ambiente;
        const char *token, *registro;
    } casos[] = {
        {taHomologacao, "https://oauth.hm.bb.com.br/oauth/token",
         "https://cobranca.homologa.bb.com.br:7101/registrarBoleto"},
        {taProducao, "https://oauth.bb.com.br/oauth/token", "https://cobranca.bbmobile.com.br:7101/registrarBoleto"},
    };
    for (const auto &c : casos)
    {
        SCOPED_TRACE(c.token);
        std::filesystem::remove_all(pasta);
        std::filesystem::create_directories(pasta);
        DOZErUrozor b{ZOVaCriarBancoClass};
        b.Banco().setTipoCobranca(cobBancoDoBrasil);
        b.Configuracoes().WebService.Ambiente = c.ambiente;
        b.Configuracoes().Arquivos.PathGravarRegistro = pasta.string();
        TZOVaCedente &ced = b.Cedente();
        ced.Nome = "Loja Modelo";
        ced.setCNPJCPF("11.222.333/0001-81");
        ced.setAgencia("1234");
        ced.AgenciaDigito = "3";
        ced.setConta("56789");
        ced.ContaDigito = "0";
        ced.Convenio = "2867";
        ced.Modalidade = "19";
        ced.CedenteWS.ClientID = "id";
        ced.CedenteWS.ClientSecret = "segredo";
        ced.CedenteWS.Scope = "cobranca.registro-boletos";
        TZOVaTitulo &t = b.CriarTituloNaLista();
        t.setCarteira("17");
        t.setNossoNumero("15");
        t.NumeroDocumento = "B1";
        t.DataDocumento = EncodeDate(2025, 3, 25);
        t.setVencimento(EncodeDate(2025, 4, 10));
        t.setValorDocumento(Currency(100));
        t.Sacado.NomeSacado = "Cliente";
        t.Sacado.CNPJCPF = "111.444.777-35";
        auto transporte = std::make_shared<TransporteGravador>();
        b.TransporteWS = transporte;
        EXPECT_TRUE(b.EnviarBoleto()) << b.ListaRetornoWeb()[0].Erro;
        ASSERT_EQ(transporte->urls.size(), 2u);
        EXPECT_TRUE(transporte->urls[0].starts_with(c.token)) << transporte->urls[0];
        EXPECT_EQ(transporte->urls[1], c.registro);
    }
}
