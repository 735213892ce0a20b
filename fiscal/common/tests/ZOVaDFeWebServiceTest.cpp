// ZOVaDFeWebServiceTest.cpp
//   The web-service call template: envelope, send to the local HTTPS test service, saved messages, bounded
//   retries, the send-to-nowhere guard and the content-type rule.
#include "fiscal/common/ZOVaDFeWebService.h"

#include <ctime>
#include <filesystem>

#include <gtest/gtest.h>

#include "MensagemDeErro.h"
#include "testing/DFeTestSupport.h"
#include "testing/SchemaXml.h"

using namespace kivotest;
namespace fs = std::filesystem;

namespace
{
// The namespace is used both by the class below and in the expected envelope, so the two sides
// stay in step. The action is this text plus the operation name.
const std::string kNs = "http://www.portalfiscal.inf.br/nfe/wsdl/NFeStatusServico4";
const std::string kAcao = "http://www.portalfiscal.inf.br/nfe/wsdl/NFeStatusServico4/nfeStatusServicoNF";

// Smallest concrete service for the template: the overrides supply address, action, message and
// answer check, while Executar in the base class drives them. Tests change its public fields
// before calling Executar.
class TStatusTeste : public TDFeWebService
{
public:
    using TDFeWebService::TDFeWebService;
    const char *ClassName() const override { return "TStatusTeste"; }
    // When true, DefinirURL leaves URL untouched, which produces the start error for a missing
    // address.
    bool semURL = false;

protected:
    void DefinirURL() override
    {
        // Version 4.0 selects the key NfeStatusServico_4.00 in the section NFe_SP_H, the entry
        // that Ambiente puts into Params.
        double v = 4.0;
        if (!semURL)
            FPZOVaDFe->LerServicoDeParams("NFe", FPConfiguracoes->WebServices().UF(),
                                          FPConfiguracoes->WebServices().Ambiente, "NfeStatusServico", v, URL);
    }
    void DefinirServicoEAction() override
    {
        Servico = kNs;
        SoapAction = kAcao;
    }
    void DefinirDadosMsg() override
    {
        DadosMsg = "<consStatServ xmlns=\"http://www.portalfiscal.inf.br/nfe\" versao=\"4.00\"><tpAmb>2</tpAmb>"
                   "<cUF>35</cUF><xServ>STATUS</xServ></consStatServ>";
        // These two names become the endings of the saved files, such as ped-sta.xml and
        // sta-soap.xml.
        ArqEnv = "ped-sta";
        ArqResp = "sta";
    }
    std::string GerarVersaoDadosSoap() override { return "<versaoDados>4.00</versaoDados>"; }
    // Success depends on the answer holding cStat 107, so canned answers in the tests need that
    // text for Executar to return true.
    bool TratarResposta() override
    {
        RetWS = RetornoWS;
        return RetWS.find("<cStat>107</cStat>") != std::string::npos;
    }
};

// Engine configured with the test certificate, CA and a single service address. Members are built
// in order and destroyed in reverse, so pasta outlives motor, which saves inside it. Each test
// declares this object before the service that points to its engine.
struct Ambiente
{
    TPastaTemp pasta;
    TZOVaDFe motor;
    explicit Ambiente(const std::string &url)
    {
        const auto &c = TCertificadosTeste::Instancia();
        TConfiguracoes &cfg = motor.Configuracoes();
        cfg.Geral().setSSLLib(libOpenSSL);
        cfg.Certificados().setArquivoPFX(c.PFXModerno);
        cfg.Certificados().setSenha(c.Senha);
        cfg.WebServices().setArquivoCA(c.CA);
        cfg.Arquivos().setPathSalvar(pasta / "salvos");
        cfg.WebServices().Salvar = true;
        // Params takes the lines of an INI section, header first, so the address given to the
        // constructor replaces any built-in one for this service.
        cfg.WebServices().Params = {"[NFe_SP_H]", "NfeStatusServico_4.00=" + url};
    }
};

// Lists saved names in a stable form: 20240115103000-sta.xml becomes sta.xml. A name shorter than
// 15 characters would make substr throw.
std::vector<std::string> Salvos(const std::string &pasta)
{
    std::vector<std::string> r;
    std::error_code ec;
    // With the error code overload, a folder that does not exist gives an empty list instead of an
    // exception.
    for (const auto &e : fs::directory_iterator(pasta, ec))
        r.push_back(e.path().filename().string().substr(15)); // without the 14-digit prefix and "-"
    // Directory order is unspecified, so sorting is needed before comparing with a fixed list.
    std::sort(r.begin(), r.end());
    return r;
}
} // namespace

TEST(TDFeWebService, SendsTheSoap12EnvelopeAndSavesBothSides)
{
    TPastaTemp respostas;
    GravarArquivo(respostas / "NFeStatusServico4.xml",
                  "<retConsStatServ><cStat>107</cStat><xMotivo>Servico em Operacao</xMotivo></retConsStatServ>");
    TServicoHTTPS servico({false, true, respostas.Caminho()});
    // The last part of the path matches the name of the answer file written above, without its
    // extension.
    Ambiente a(servico.URL("/ws/NFeStatusServico4"));
    TStatusTeste ws(&a.motor);
    ASSERT_TRUE(ws.Executar());
    // The whole text is compared, so a change in attribute order or spacing fails here as well.
    EXPECT_EQ(ws.EnvelopeSoap,
              "<soap12:Envelope xmlns:xsi=\"http://www.w3.org/2001/XMLSchema-instance\" "
              "xmlns:xsd=\"http://www.w3.org/2001/XMLSchema\" xmlns:soap12=\"http://www.w3.org/2003/05/soap-envelope\">"
              "<soap12:Header><nfeCabecMsg xmlns=\"" +
                  kNs +
                  "\"><cUF>35</cUF><versaoDados>4.00</versaoDados>"
                  "</nfeCabecMsg></soap12:Header><soap12:Body><nfeDadosMsg xmlns=\"" +
                  kNs + "\">" + ws.DadosMsg + "</nfeDadosMsg></soap12:Body></soap12:Envelope>");
    const auto req = servico.Requisicoes();
    ASSERT_EQ(req.size(), 1u);
    EXPECT_NE(req[0].find("\"Content-Type\": \"application/soap+xml; charset=utf-8\""), std::string::npos);
    // The action travels inside double quotes, and the recorded request escapes them, hence the
    // backslashes in the expected text.
    EXPECT_NE(req[0].find("\"SOAPAction\": \"\\\"" + kAcao + "\\\"\""), std::string::npos) << req[0];
    // The subject seen by the service shows that the client certificate was presented in the TLS
    // handshake.
    EXPECT_NE(req[0].find("commonName=EMPRESA TESTE LTDA:11222333000181"), std::string::npos);
    // EnvelopeSoap holds no XML declaration; it is put in front at sending time, so the body
    // differs from the field by that prefix.
    EXPECT_EQ(servico.Corpo(1), "<?xml version=\"1.0\" encoding=\"UTF-8\"?>" + ws.EnvelopeSoap);
    // The published schema of the message accepts what was sent.
    EXPECT_EQ(ValidarSchema(ws.DadosMsg, "nfe/PL_009_V4/consStatServ_v4.00.xsd"), "");
    // Request and answer are each saved twice, once as the bare message and once with the SOAP
    // envelope.
    EXPECT_EQ(Salvos(a.pasta / "salvos"),
              (std::vector<std::string>{"ped-sta-soap.xml", "ped-sta.xml", "sta-soap.xml", "sta.xml"}));
    // The certificate password must not reach any of the saved files.
    for (const auto &e : fs::directory_iterator(a.pasta / "salvos"))
        EXPECT_EQ(LerArquivo(e.path().string()).find(TCertificadosTeste::Instancia().Senha), std::string::npos);
}

TEST(TDFeWebService, EmptyHeaderElementLeavesNoHeader)
{
    Ambiente a("https://127.0.0.1:1/nada");
    TStatusTeste ws(&a.motor);
    ws.HeaderElement.clear();
    ws.DadosMsg = "<x/>";
    ws.Servico = kNs;
    // OnTransmit takes the place of the real transport, so the address in Ambiente is not
    // contacted. The hook fills in the answer and the HTTP status itself.
    a.motor.OnTransmit = [](const std::string &, const std::string &, const std::string &, const std::string &,
                            std::string &r, int &h, int &) {
        r = "<cStat>107</cStat>";
        h = 200;
    };
    ASSERT_TRUE(ws.Executar());
    EXPECT_EQ(ws.EnvelopeSoap.find("Header"), std::string::npos);
}

// The configured number of attempts wins over the hook: with 3 attempts there are 3 sends and 3
// hook calls, and the third request to retry is refused.
TEST(TDFeWebService, RetriesAskedByTheErrorHookAreBounded)
{
    Ambiente a("https://127.0.0.1:1/nada");
    a.motor.Configuracoes().WebServices().setTentativas(3);
    int envios = 0, ganchos = 0;
    a.motor.OnTransmit = [&](const std::string &, const std::string &, const std::string &, const std::string &,
                             std::string &, int &, int &interno) {
        ++envios;
        // A nonzero internal error marks the send as failed and is handed on to OnTransmitError,
        // which checks for the same 12.
        interno = 12;
    };
    a.motor.OnTransmitError = [&](int, int interno, const std::string &, const std::string &, const std::string &,
                                  bool &retentar, bool &) {
        ++ganchos;
        EXPECT_EQ(interno, 12);
        retentar = true; // always: a hook that would loop forever
    };
    TStatusTeste ws(&a.motor);
    try
    {
        ws.Executar();
        // FAIL makes the test fail if Executar returns normally; without it, a missing exception
        // would go unnoticed here.
        FAIL() << "devia falhar";
    }
    catch (const EZOVaDFeException &e)
    {
        EXPECT_STREQ(e.what(), "\r\nErro ao Transmitir");
    }
    EXPECT_EQ(envios, 3);
    EXPECT_EQ(ganchos, 3);
}

TEST(TDFeWebService, HandledStartErrorSendsNothing)
{
    Ambiente a("https://127.0.0.1:1/nada");
    std::vector<std::string> log;
    a.motor.OnGerarLog = [&](const std::string &l, bool &t) {
        log.push_back(l);
        // Setting the flag tells the engine that the error was dealt with, so Executar returns
        // false instead of throwing.
        t = true;
    };
    int envios = 0;
    a.motor.OnTransmit = [&](const std::string &, const std::string &, const std::string &, const std::string &,
                             std::string &, int &, int &) { ++envios; };
    TStatusTeste ws(&a.motor);
    ws.semURL = true;
    EXPECT_FALSE(ws.Executar());
    EXPECT_EQ(envios, 0);
    // Stops the test before the indexed reads below if the log is too short, while still allowing
    // further entries.
    ASSERT_GE(log.size(), 2u);
    EXPECT_EQ(log[0], "Inicio TStatusTeste");
    EXPECT_EQ(log[1], "ERRO: URL não definida para: TStatusTeste");
}

// The declaration goes in front when the content type names UTF-8. An empty MimeType falls back to
// a default that does, while text/plain is sent without it.
TEST(TDFeWebService, ContentTypeDecidesTheUTF8Declaration)
{
    Ambiente a("https://127.0.0.1:1/nada");
    std::string enviado;
    a.motor.OnTransmit = [&](const std::string &d, const std::string &, const std::string &, const std::string &,
                             std::string &r, int &, int &) {
        enviado = d;
        r = "<cStat>107</cStat>";
    };
    struct Caso
    {
        const char *mime;
        bool declarado;
    } casos[] = {{"", true}, {"application/soap+xml; charset=utf-8", true}, {"text/plain", false}};
    for (const auto &c : casos)
    {
        SCOPED_TRACE(c.mime);
        // A new service for each row keeps the MimeType and envelope of one case out of the next.
        TStatusTeste ws(&a.motor);
        ws.MimeType = c.mime;
        ws.Executar();
        EXPECT_EQ(enviado.rfind("<?xml version=\"1.0\" encoding=\"UTF-8\"?>", 0) == 0, c.declarado);
    }
}

// 203 is in the 2xx range, yet the template accepts it as little as a failure status. The internal
// error stays 0, so the message shows that the transport worked and the HTTP status was the cause.
TEST(TDFeWebService, HTTP203ReachesTheErrorPathWithTheTransportText)
{
    TServicoHTTPS servico;
    Ambiente a(servico.URL("/status/203"));
    TStatusTeste ws(&a.motor);
    try
    {
        ws.Executar();
        FAIL() << "devia falhar";
    }
    catch (const EZOVaDFeException &e)
    {
        EXPECT_EQ(std::string(e.what()),
                  "\r\nErro Interno: 0\r\nErro HTTP: 203\r\nURL: " + servico.URL("/status/203") + "\r\n");
    }
}

namespace
{
// Integrator double that answers from a prepared list. The list is kept apart from Respostas
// because Clear empties that one, and the prepared answers must survive until Enviar copies them.
class TIntegradorTeste : public TZOVaIntegrador
{
public:
    void Clear() override
    {
        Parametros.clear();
        Respostas.clear();
    }
    std::string Enviar(bool) override
    {
        Respostas = respostas;
        return {};
    }
    std::vector<std::string> respostas;
};
} // namespace

TEST(TDFeWebService, IntegratorCarriesTheEnvelopeAndItsAnswer)
{
    Ambiente a("https://127.0.0.1:1/nada");
    TIntegradorTeste integrador;
    a.motor.setIntegrador(&integrador);
    // The answer is read from the seventh entry, index 6, as Base64. The first six are fillers
    // that bring the list to that length.
    integrador.respostas = {"1", "2", "3", "4", "5", "6", EncodeBase64("<cStat>107</cStat>")};
    TStatusTeste ws(&a.motor);
    ws.VersaoServico = "4.00";
    ASSERT_TRUE(ws.Executar());
    EXPECT_EQ(ws.RetornoWS, "<cStat>107</cStat>");
    // Guards the three indexed reads that follow.
    ASSERT_EQ(integrador.Parametros.size(), 3u);
    EXPECT_EQ(integrador.Parametros[0], "versaoDados=4.00");
    EXPECT_EQ(integrador.Parametros[1], "cUF=35");
    // substr(6) drops the six-character name in front of the Base64 text. If decoding fails,
    // value_or gives an empty string and the comparison reports it.
    EXPECT_EQ(DecodeBase64(integrador.Parametros[2].substr(6)).value_or(""),
              "<?xml version=\"1.0\" encoding=\"UTF-8\"?>" + ws.EnvelopeSoap);
    // With three entries there is no seventh to decode, and the third one is raised as the error
    // text.
    integrador.respostas = {"1", "2", "Integrador fora do ar"};
    EXPECT_EQ(MensagemDeErro([&] { ws.Executar(); }), "\r\nIntegrador fora do ar");
    // A single entry does not even hold an error text, so a fixed message is raised instead.
    integrador.respostas = {"1"};
    EXPECT_EQ(MensagemDeErro([&] { ws.Executar(); }), "\r\nResposta do Integrador inválida");
}

TEST(TDFeWebService, ExpiredCertificateIsRefusedBeforeSending)
{
    Ambiente a("https://127.0.0.1:1/nada");
    // Replaces the valid certificate set by Ambiente; it has to happen before Executar, which
    // checks the validity.
    a.motor.Configuracoes().Certificados().setArquivoPFX(TCertificadosTeste::Instancia().PFXVencido);
    int envios = 0;
    a.motor.OnTransmit = [&](const std::string &, const std::string &, const std::string &, const std::string &,
                             std::string &, int &, int &) { ++envios; };
    TStatusTeste ws(&a.motor);
    // The end of validity, 2020-01-02 00:00 UTC, as a local date.
    std::time_t fim = 1577923200;
    std::tm local{};
    // The message shows the local date, so the expected text depends on the time zone: at UTC-3
    // this instant is still 01/01/2020.
    localtime_r(&fim, &local);
    // dd/mm/yyyy needs 10 characters and the terminator, so 16 is enough.
    char data[16];
    std::strftime(data, sizeof data, "%d/%m/%Y", &local);
    EXPECT_EQ(MensagemDeErro([&] { ws.Executar(); }),
              std::string("\r\nData de Validade do Certificado já expirou: ") + data);
    // Zero sends proves that the refusal came before the transport was reached.
    EXPECT_EQ(envios, 0);
    // Without the check the call goes on.
    a.motor.Configuracoes().Certificados().VerificarValidade = false;
    // The result is not checked, since the hook returns no answer; what counts is that the send
    // took place.
    ws.Executar();
    EXPECT_EQ(envios, 1);
}
