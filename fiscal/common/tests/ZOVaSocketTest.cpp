// Tests of the HTTP component against a loopback HTTPS server.
#include "fiscal/common/ZOVaSocket.h"

#include <cstdlib>
#include <gtest/gtest.h>

#include "testing/HttpsTestServer.h"

namespace
{
// Routes: /post-302, /post-303, /post-307, /post-308 redirect to /destino; /rel/a/b redirects to "c" (relative),
// /abs to "/raiz/x" (absolute path), /loop/N to /loop/N+1 forever; /latin1 answers Windows-1252 text;
// /erro answers 404.
TRespostaTeste rotas(const TRequisicaoTeste &r)
{
    TRespostaTeste resp;
    auto redirecionar = [&](int status, const std::string &para) {
        resp.status = status;
        resp.motivo = "Redirect";
        resp.cabecalhos = {"Location: " + para};
    };
    if (r.caminho.rfind("/post-", 0) == 0)
        redirecionar(std::stoi(r.caminho.substr(6)), "/destino");
    else if (r.caminho == "/rel/a/b")
        redirecionar(302, "c?x=1");
    else if (r.caminho == "/abs/a/b")
        redirecionar(301, "/raiz/x");
    else if (r.caminho.rfind("/loop/", 0) == 0)
        redirecionar(302, "/loop/" + std::to_string(std::stoi(r.caminho.substr(6)) + 1));
    else if (r.caminho == "/latin1")
    {
        resp.cabecalhos = {"Content-Type: text/plain; charset=iso-8859-1"};
        resp.corpo = "S\xE3o Paulo\r\nlinha 2";
    }
    else if (r.caminho == "/utf8")
    {
        resp.cabecalhos = {"Content-Type: application/json; charset=UTF-8"};
        resp.corpo = "São Paulo &amp; Rio";
    }
    else if (r.caminho == "/erro")
    {
        resp.status = 404;
        resp.motivo = "Not Found";
        resp.corpo = std::string(100, 'x') + "\nfim";
    }
    else
        resp.corpo = r.metodo + " " + r.caminho + " [" + r.corpo + "]";
    return resp;
}

class TZOVaHTTPTest : public ::testing::Test
{
protected:
    TZOVaHTTPTest() : servidor(rotas) { http.HTTPSend.SSLCAFile = servidor.ArquivoCA(); }
    THttpsTestServer servidor;
    TZOVaHTTP http;
};
} // namespace

TEST_F(TZOVaHTTPTest, RedirectsKeepOrChangeTheMethodAsRfc9110Says)
{
    struct Case
    {
        const char *name;
        const char *caminho;
        const char *resposta;
    };
    const Case cases[] = {
        {"302 turns POST into GET", "/post-302", "GET /destino []"},
        {"303 turns POST into GET", "/post-303", "GET /destino []"},
        {"307 keeps POST and body", "/post-307", "POST /destino [dados=1]"},
        {"308 keeps POST and body", "/post-308", "POST /destino [dados=1]"},
    };
    for (const auto &c : cases)
    {
        SCOPED_TRACE(c.name);
        http.HTTPPost(servidor.URL(c.caminho), "dados=1");
        ASSERT_EQ(http.RespHTTP.Count(), 1u);
        EXPECT_EQ(http.RespHTTP[0], c.resposta);
        EXPECT_EQ(http.URL(), servidor.URL("/destino"));
    }
    auto reqs = servidor.Requisicoes();
    ASSERT_EQ(reqs.size(), 8u);
    EXPECT_EQ(reqs[0].cabecalhos["accept-charset"], "utf-8;q=*;q=0.7");
}

TEST_F(TZOVaHTTPTest, RelativeLocationsResolveAgainstTheCurrentURL)
{
    http.HTTPGet(servidor.URL("/rel/a/b"));
    EXPECT_EQ(http.RespHTTP[0], "GET /rel/a/c?x=1 []");
    http.HTTPGet(servidor.URL("/abs/a/b"));
    EXPECT_EQ(http.RespHTTP[0], "GET /raiz/x []");
}

TEST_F(TZOVaHTTPTest, TwelfthRedirectIsRefused)
{
    try
    {
        http.HTTPGet(servidor.URL("/loop/0"));
        FAIL() << "no error";
    }
    catch (const EZOVaHTTPError &e)
    {
        std::string msg = e.what();
        EXPECT_EQ(msg.rfind("Erro HTTP: 302 Redirect\r\nSocket Error: 0 \r\nURL: " + servidor.URL("/loop/0") +
                                "\r\n\r\nResposta HTTP:\r\n",
                            0),
                  0u)
            << msg;
    }
    EXPECT_EQ(servidor.Requisicoes().size(), 12u); // the first request and 11 redirects
    EXPECT_EQ(http.URL(), servidor.URL("/loop/11"));
}

TEST_F(TZOVaHTTPTest, TextDecodingAndErrors)
{
    http.HTTPGet(servidor.URL("/latin1"));
    ASSERT_EQ(http.RespHTTP.Count(), 2u);
    EXPECT_EQ(http.RespHTTP[0], "São Paulo");
    http.ParseText = true;
    http.HTTPGet(servidor.URL("/utf8"));
    EXPECT_EQ(http.RespHTTP[0], "São Paulo & Rio");
    EXPECT_EQ(http.GetHeaderValue("Content-Type:"), "application/json; charset=UTF-8");
    EXPECT_EQ(http.GetHeaderValue("content-type:"), "");
    try
    {
        http.HTTPGet(servidor.URL("/erro"));
        FAIL() << "no error";
    }
    catch (const EZOVaHTTPError &e)
    {
        std::string msg = e.what();
        EXPECT_NE(msg.find("Erro HTTP: 404 Not Found"), std::string::npos);
        EXPECT_NE(msg.find("Resposta HTTP:\r\n" + std::string(80, 'x') + "\r\n" + std::string(20, 'x') + "\r\nfim\r\n"),
                  std::string::npos)
            << msg;
    }
    EXPECT_EQ(http.RespHTTP.Count(), 2u); // the answer stays readable
}

TEST_F(TZOVaHTTPTest, UntrustedServerIsRefused)
{
    TZOVaHTTP semCA; // the system trust store does not know the test certificate
    EXPECT_THROW(semCA.HTTPGet(servidor.URL("/x")), EZOVaHTTPError);
    EXPECT_NE(semCA.HTTPSend.SocketErrorCode, 0);
}

TEST(TZOVaHTTP, ParametersAndUrls)
{
    EXPECT_EQ(TZOVaHTTP::AjustaParam(" São Paulo "), "S%E3o%20Paulo");
    EXPECT_EQ(TZOVaHTTP::AjustaParam("a&b=c/d?e@f"), "a%26b%3Dc%2Fd%3Fe%40f");
    EXPECT_EQ(TZOVaHTTP::AjustaParam("  "), "");
}

TEST(TZOVaHTTP, ReferencesResolveAsRfc3986Says)
{
    // Section 5.4's examples with base http://a/b/c/d;p?q: 5.4.1 normal, 5.4.2 abnormal. An empty path of an
    // http URL is written "/" (section 6.2.3 holds both equal). "g:h", a scheme with no host, names no place a
    // request could be sent to: refused (nullptr).
    const std::pair<const char *, const char *> exemplos[] = {
        {"g:h", nullptr},
        {"g", "http://a/b/c/g"},
        {"./g", "http://a/b/c/g"},
        {"g/", "http://a/b/c/g/"},
        {"/g", "http://a/g"},
        {"//g", "http://g/"},
        {"?y", "http://a/b/c/d;p?y"},
        {"g?y", "http://a/b/c/g?y"},
        {"#s", "http://a/b/c/d;p?q#s"},
        {"g#s", "http://a/b/c/g#s"},
        {"g?y#s", "http://a/b/c/g?y#s"},
        {";x", "http://a/b/c/;x"},
        {"g;x", "http://a/b/c/g;x"},
        {"g;x?y#s", "http://a/b/c/g;x?y#s"},
        {"", "http://a/b/c/d;p?q"},
        {".", "http://a/b/c/"},
        {"./", "http://a/b/c/"},
        {"..", "http://a/b/"},
        {"../", "http://a/b/"},
        {"../g", "http://a/b/g"},
        {"../..", "http://a/"},
        {"../../", "http://a/"},
        {"../../g", "http://a/g"},
        {"../../../g", "http://a/g"},
        {"../../../../g", "http://a/g"},
        {"/./g", "http://a/g"},
        {"/../g", "http://a/g"},
        {"g.", "http://a/b/c/g."},
        {".g", "http://a/b/c/.g"},
        {"g..", "http://a/b/c/g.."},
        {"..g", "http://a/b/c/..g"},
        {"./../g", "http://a/b/g"},
        {"./g/.", "http://a/b/c/g/"},
        {"g/./h", "http://a/b/c/g/h"},
        {"g/../h", "http://a/b/c/h"},
        {"g;x=1/./y", "http://a/b/c/g;x=1/y"},
        {"g;x=1/../y", "http://a/b/c/y"},
        {"g?y/./x", "http://a/b/c/g?y/./x"},
        {"g?y/../x", "http://a/b/c/g?y/../x"},
        {"g#s/./x", "http://a/b/c/g#s/./x"},
        {"g#s/../x", "http://a/b/c/g#s/../x"},
        // What servers send as a Location.
        {"https://x/y?a=1", "https://x/y?a=1"},
        {"//outro:8443/x/../y", "http://outro:8443/y"},
        {"?a=1", "http://a/b/c/d;p?a=1"},
    };
    for (const auto &[ref, esperado] : exemplos)
    {
        if (esperado)
            EXPECT_EQ(TZOVaHTTP::ResolverURL("http://a/b/c/d;p?q", ref), esperado) << ref;
        else
            EXPECT_THROW(TZOVaHTTP::ResolverURL("http://a/b/c/d;p?q", ref), EZOVaHTTPError) << ref;
    }
}

TEST(TZOVaHTTP, ProxyFromEnvironment)
{
    setenv("https_proxy", "http://usuario:segredo@proxy.local:3128/", 1);
    TZOVaHTTP http;
    http.LerConfiguracoesProxy();
    EXPECT_EQ(http.ProxyHost, "proxy.local");
    EXPECT_EQ(http.ProxyPort, "3128");
    EXPECT_EQ(http.ProxyUser, "usuario");
    EXPECT_EQ(http.ProxyPass, "segredo");
    unsetenv("https_proxy");
    unsetenv("http_proxy");
    http.LerConfiguracoesProxy();
    EXPECT_EQ(http.ProxyHost, "");
}
