// ZOVaDFeHttpCurlTest.cpp
//   The libcurl transport and the facade's send against the local HTTPS test service: headers, body,
//   client certificate, server verification, time-outs, status codes and the certificate download.
#include "fiscal/common/ZOVaDFeHttpCurl.h"

#include <chrono>
#include <filesystem>
#include <thread>

#include <gtest/gtest.h>

#include "MensagemDeErro.h"
#include "testing/DFeTestSupport.h"

using namespace kivotest;
namespace fs = std::filesystem;

namespace
{
std::unique_ptr<TDFeSSL> Facade(bool comCA = true, bool comPFX = true)
{
    const auto &c = TCertificadosTeste::Instancia();
    auto ssl = std::make_unique<TDFeSSL>();
    ssl->setSSLCryptLib(cryOpenSSL);
    ssl->setSSLHttpLib(httpOpenSSL);
    if (comPFX)
        ssl->setArquivoPFX(c.PFXModerno);
    ssl->setSenha(c.Senha);
    if (comCA)
        ssl->setArquivoCA(c.CA);
    return ssl;
}

const std::string kEnvelope = "<?xml version=\"1.0\" encoding=\"UTF-8\"?><soap12:Envelope "
                              "xmlns:soap12=\"http://www.w3.org/2003/05/soap-envelope\"><soap12:Body>"
                              "<nfeDadosMsg>ção</nfeDadosMsg></soap12:Body></soap12:Envelope>";
} // namespace

TEST(TDFeHttpOpenSSL, SoapRequestCarriesHeadersBodyAndClientCertificate)
{
    TPastaTemp respostas;
    GravarArquivo(respostas / "NFeStatusServico4.xml", "<resposta>107</resposta>");
    TServicoHTTPS servico({false, true, respostas.Caminho()});
    auto ssl = Facade();
    std::string envio = kEnvelope;
    const std::string resposta =
        ssl->Enviar(envio, servico.URL("/ws/NFeStatusServico4"),
                    "http://www.portalfiscal.inf.br/nfe/wsdl/NFeStatusServico4/nfeStatusServicoNF");
    EXPECT_EQ(resposta, "<resposta>107</resposta>");
    EXPECT_EQ(ssl->HTTPResultCode(), 200);
    const auto req = servico.Requisicoes();
    ASSERT_EQ(req.size(), 1u);
    EXPECT_NE(req[0].find("\"method\": \"POST\""), std::string::npos);
    EXPECT_NE(req[0].find("\"Content-Type\": \"application/soap+xml; charset=utf-8\""), std::string::npos) << req[0];
    EXPECT_NE(req[0].find("\"SOAPAction\": \"\\\"http://www.portalfiscal.inf.br/nfe/wsdl/NFeStatusServico4/"
                          "nfeStatusServicoNF\\\"\""),
              std::string::npos)
        << req[0];
    EXPECT_NE(req[0].find("\"Host\": \"127.0.0.1:"), std::string::npos) << req[0];
    EXPECT_NE(req[0].find("\"client_subject\": \"countryName=BR, organizationName=ICP-Brasil, "
                          "organizationalUnitName=Teste, commonName=EMPRESA TESTE LTDA:11222333000181\""),
              std::string::npos)
        << req[0];
    EXPECT_EQ(servico.Corpo(1), kEnvelope); // the bytes sent are the UTF-8 text given
}

TEST(TDFeHttpOpenSSL, ServerIsVerifiedAgainstTheConfiguredBundle)
{
    TServicoHTTPS conhecido;
    TServicoHTTPS estranho({true, false, ""});
    struct Caso
    {
        const char *nome;
        const TServicoHTTPS &servico;
        bool comCA;
        bool aceita;
    } casos[] = {
        {"CA de teste configurada", conhecido, true, true},
        {"sem a CA de teste: o pacote do sistema não a conhece", conhecido, false, false},
        {"servidor de outra CA", estranho, true, false},
    };
    for (const auto &c : casos)
    {
        SCOPED_TRACE(c.nome);
        auto ssl = Facade(c.comCA);
        std::string envio = kEnvelope;
        const std::string erro = MensagemDeErro([&] { ssl->Enviar(envio, c.servico.URL("/ws/x"), ""); });
        if (c.aceita)
            EXPECT_EQ(erro, "");
        else
            EXPECT_EQ(erro.rfind("Erro Interno: 60\r\nErro HTTP: 0\r\nURL: " + c.servico.URL("/ws/x") + "\r\n", 0), 0u)
                << erro;
    }
}

TEST(TDFeHttpOpenSSL, StatusOutside200To202FailsWithTheInternalErrorText)
{
    TServicoHTTPS servico;
    auto ssl = Facade();
    struct Caso
    {
        int status;
        bool aceita;
    } casos[] = {{200, true}, {202, true}, {203, false}, {500, false}};
    for (const auto &c : casos)
    {
        SCOPED_TRACE(c.status);
        const std::string url = servico.URL("/status/" + std::to_string(c.status));
        std::string envio = kEnvelope;
        const std::string erro = MensagemDeErro([&] { ssl->Enviar(envio, url, "acao"); });
        if (c.aceita)
            EXPECT_EQ(erro, "");
        else
            EXPECT_EQ(erro, "Erro Interno: 0\r\nErro HTTP: " + std::to_string(c.status) + "\r\nURL: " + url + "\r\n");
    }
}

TEST(TDFeHttpOpenSSL, TimeOutEndsASlowAnswer)
{
    TServicoHTTPS servico;
    for (bool porThread : {false, true})
    {
        SCOPED_TRACE(porThread ? "com thread de envio" : "sem thread");
        auto ssl = Facade();
        ssl->setTimeOut(2000);
        ssl->setTimeOutPorThread(porThread);
        std::string envio = kEnvelope;
        const auto inicio = std::chrono::steady_clock::now();
        const std::string erro = MensagemDeErro([&] { ssl->Enviar(envio, servico.URL("/lento/5"), ""); });
        const auto duracao = std::chrono::steady_clock::now() - inicio;
        EXPECT_LT(duracao, std::chrono::seconds(3));
        // With the thread, the caller's deadline and the transport's own time-out meet: either ends it.
        if (porThread)
            EXPECT_TRUE(erro == "Timeout - Não foi possível obter a resposta do servidor" ||
                        erro.rfind("Erro na thread de envio: Erro Interno: 28\r\n", 0) == 0)
                << erro;
        else
            EXPECT_EQ(erro.rfind("Erro Interno: 28\r\n", 0), 0u) << erro;
    }
}

TEST(TDFeHttpOpenSSL, ThreadedSendAnswersAndChecksItsArguments)
{
    TServicoHTTPS servico;
    auto ssl = Facade();
    ssl->setTimeOutPorThread(true);
    ssl->setTimeOut(10000);
    std::string envio = kEnvelope;
    EXPECT_NE(ssl->Enviar(envio, servico.URL("/ws/eco"), "").find("<eco>"), std::string::npos);
    std::string vazio;
    EXPECT_EQ(MensagemDeErro([&] { ssl->Enviar(vazio, servico.URL("/ws/eco"), ""); }),
              "TDFeSendThread, parâmetros inválidos");
    EXPECT_EQ(MensagemDeErro([&] {
                  ssl->Enviar(envio, servico.URL("/status/500"), "");
              }).rfind("Erro na thread de envio: Erro Interno: 0\r\nErro HTTP: 500", 0),
              0u);
}

TEST(TDFeHttpOpenSSL, AbortFromAnotherThreadEndsTheRequest)
{
    TServicoHTTPS servico;
    auto ssl = Facade();
    ssl->setTimeOut(20000);
    ssl->CarregarCertificado();
    std::thread abortar([&] {
        std::this_thread::sleep_for(std::chrono::milliseconds(500));
        ssl->SSLHttpClass()->Abortar();
    });
    const auto inicio = std::chrono::steady_clock::now();
    std::string envio = kEnvelope;
    const std::string erro = MensagemDeErro([&] { ssl->Enviar(envio, servico.URL("/lento/5"), ""); });
    abortar.join();
    EXPECT_LT(std::chrono::steady_clock::now() - inicio, std::chrono::seconds(3));
    EXPECT_EQ(erro.rfind("Erro Interno: 42\r\n", 0), 0u) << erro;
}

TEST(TDFeHttpOpenSSL, SSLv2AndSSLv3AreRefused)
{
    TServicoHTTPS servico;
    for (TSSLType t : {LT_SSLv2, LT_SSLv3})
    {
        auto ssl = Facade();
        ssl->setSSLType(t);
        std::string envio = kEnvelope;
        const std::string erro = MensagemDeErro([&] { ssl->Enviar(envio, servico.URL("/ws/x"), ""); });
        EXPECT_NE(erro.find(std::string(", não suporta ") + SSLTypeToName(t)), std::string::npos) << erro;
        EXPECT_TRUE(servico.Requisicoes().empty());
    }
}

// ---- certificate from a download address, with its local copy

TEST(TDFeSSLCertificadoURL, DownloadsWritesTheLocalCopyAndKeepsAGoodOne)
{
    const auto &c = TCertificadosTeste::Instancia();
    TPastaTemp respostas, local;
    fs::copy_file(c.PFXModerno, respostas / "a1.pfx");
    TServicoHTTPS servico({false, false, respostas.Caminho()});
    const std::string arquivo = local / "sub/empresa.pfx";
    {
        auto ssl = Facade();
        ssl->setURLPFX(servico.URL("/arquivo/a1.pfx"));
        ssl->setArquivoPFX(arquivo);
        EXPECT_EQ(ssl->CertCNPJ(), "11222333000181");
        EXPECT_EQ(LerArquivo(arquivo), LerArquivo(c.PFXModerno));
        EXPECT_EQ(servico.Requisicoes().size(), 1u);
    }
    {
        // More than 15 days of validity left in the local copy: no download.
        auto ssl = Facade();
        ssl->setURLPFX(servico.URL("/arquivo/a1.pfx"));
        ssl->setArquivoPFX(arquivo);
        EXPECT_EQ(ssl->CertCNPJ(), "11222333000181");
        EXPECT_EQ(servico.Requisicoes().size(), 1u);
    }
}

TEST(TDFeSSLCertificadoURL, NearExpiryRefreshesOncePerDayAndChecksTheCNPJ)
{
    const auto &c = TCertificadosTeste::Instancia();
    TPastaTemp respostas, local;
    fs::copy_file(c.PFXModerno, respostas / "a1.pfx");
    TServicoHTTPS servico({false, false, respostas.Caminho()});
    const std::string arquivo = local / "empresa.pfx";
    fs::copy_file(c.PFXVenceEm10Dias, arquivo);
    {
        // Written today: kept although it expires soon.
        auto ssl = Facade();
        ssl->setURLPFX(servico.URL("/arquivo/a1.pfx"));
        ssl->setArquivoPFX(arquivo);
        EXPECT_EQ(ssl->CertCNPJ(), "11444777000161");
        EXPECT_TRUE(servico.Requisicoes().empty());
    }
    Executar("touch -d yesterday " + Citar(arquivo));
    auto ssl = Facade();
    ssl->setURLPFX(servico.URL("/arquivo/a1.pfx"));
    ssl->setArquivoPFX(arquivo);
    EXPECT_EQ(MensagemDeErro([&] { ssl->CarregarCertificado(); }),
              "CNPJ do Certificado obtido de " + servico.URL("/arquivo/a1.pfx") + " é diferente do CNPJ atual");
    EXPECT_EQ(servico.Requisicoes().size(), 1u);
    EXPECT_EQ(LerArquivo(arquivo), LerArquivo(c.PFXVenceEm10Dias)); // the file is not replaced
    EXPECT_EQ(ssl->URLPFX(), "");
    EXPECT_FALSE(ssl->DadosPFX().empty()); // the downloaded bytes stay in memory
}

TEST(TDFeSSLCertificadoURL, DownloadErrorsNameTheAddress)
{
    TPastaTemp respostas;
    GravarArquivo(respostas / "lixo.pfx", "nao e um certificado");
    TServicoHTTPS servico({false, false, respostas.Caminho()});
    struct Caso
    {
        const char *nome, *caminho, *erro;
    } casos[] = {
        {"status 404", "/arquivo/falta.pfx", "Http erro 404, baixando Certificado de %s"},
        {"conteúdo inválido", "/arquivo/lixo.pfx", "Certificado obtido de %s é inválido"},
    };
    for (const auto &c : casos)
    {
        SCOPED_TRACE(c.nome);
        auto ssl = Facade(true, false);
        ssl->setURLPFX(servico.URL(c.caminho));
        std::string esperado = c.erro;
        esperado.replace(esperado.find("%s"), 2, servico.URL(c.caminho));
        EXPECT_EQ(MensagemDeErro([&] { ssl->CarregarCertificado(); }), esperado);
    }
}
