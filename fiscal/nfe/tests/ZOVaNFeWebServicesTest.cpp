// ZOVaNFeWebServicesTest.cpp - status, batch, batch result and receipt services against an authority played by the
// engine's transmit hook: the requests are checked against their schemas, the waits run on a recorded clock.
#include "fiscal/nfe/ZOVaNFeWebServices.h"

#include <deque>
#include <fstream>

#include <gtest/gtest.h>

#include "NFeTesteSupport.h"
#include "fiscal/common/pcnTimeZone.h"
#include "fiscal/nfe/ZOVaNFeNotasFiscais.h"
#include "testing/SchemaXml.h"

namespace
{
std::string Corpo(const std::string &envelope, const std::string &elemento)
{
    const size_t a = envelope.find("<" + elemento);
    const size_t b = envelope.find("</" + elemento + ">");
    return a == std::string::npos || b == std::string::npos ? std::string()
                                                            : envelope.substr(a, b + elemento.size() + 3 - a);
}

std::string Soap(const std::string &resultado, const std::string &corpo)
{
    return "<?xml version=\"1.0\" encoding=\"utf-8\"?><soap:Envelope xmlns:soap=\"http://www.w3.org/2003/05/"
           "soap-envelope\"><soap:Body><" +
           resultado + " xmlns=\"http://www.portalfiscal.inf.br/nfe/wsdl/x\">" + corpo + "</" + resultado +
           "></soap:Body></soap:Envelope>";
}

struct TAutoridade
{
    kivotest::TPastaTemp pasta;
    TZOVaNFe nfe;
    std::vector<std::string> envelopes, acoes;
    std::vector<unsigned> esperas;
    std::deque<std::string> respostas; // SOAP answers in order
    double agora = EncodeDateTime(2026, 1, 20, 12, 0, 0).value();

    TAutoridade()
    {
        std::ofstream(pasta / "servicos.ini")
            << "[NFe_SP_H]\nNfeStatusServico_4.00=https://sp.test/status\nNfeStatusServico_3.10=https://sp.test/"
               "status310\nNfeAutorizacao_4.00=https://sp.test/aut\nNfeRetAutorizacao_4.00=https://sp.test/ret\n"
               "[NFe_RS_H]\nNfeStatusServico_4.00=https://nfe-homologacao.svrs.rs.gov.br/ws/status\n"
               "[NFCe_SP_H]\nNfeAutorizacao_4.00=https://sp.test/nfce-aut\n";
        auto &c = nfe.Configuracoes();
        c.Arquivos().setIniServicos(pasta / "servicos.ini");
        c.Arquivos().setPathSchemas(kivotest::PastaSchemas() + "/nfe/PL_009_V4");
        c.Arquivos().Salvar = false;
        c.Geral().Salvar = false;
        c.WebServices().setUF("SP");
        c.WebServices().Ambiente = taHomologacao;
        nfe.Aguardar = [this](unsigned ms) { esperas.push_back(ms); };
        nfe.Agora = [this] { return TDateTime(agora); };
        nfe.OnTransmit = [this](const std::string &dados, const std::string &, const std::string &acao,
                                const std::string &, std::string &resposta, int &http, int &) {
            envelopes.push_back(dados);
            acoes.push_back(acao);
            http = 200;
            if (respostas.empty())
                throw std::runtime_error("sem resposta preparada");
            resposta = respostas.front();
            respostas.pop_front();
        };
    }

    // A signed NF-e of the test issuer in the list.
    NotaFiscal &NotaAssinada()
    {
        const auto &cert = nfeteste::Certificado();
        nfe.SSL().setSSLCryptLib(cryOpenSSL);
        nfe.SSL().setSSLXmlSignLib(xsLibXml2);
        nfe.SSL().setArquivoPFX(cert.PFX);
        nfe.SSL().setSenha(cert.Senha);
        NotaFiscal &n = nfe.NotasFiscais().Add();
        nfeteste::PreencherNFe(n.NFe());
        n.NFe().Ide.tpAmb = taHomologacao;
        n.NFe().Ide.cUF = 35;
        n.GerarXML();
        return n;
    }
};

std::string RetStatus(int cStat, const std::string &dh, int cUF = 35, int tMed = 1)
{
    return Soap("nfeResultMsg", "<retConsStatServ versao=\"4.00\" xmlns=\"http://www.portalfiscal.inf.br/nfe\"><tpAmb>2"
                                "</tpAmb><verAplic>T</verAplic><cStat>" +
                                    std::to_string(cStat) + "</cStat><xMotivo>Servico em Operacao</xMotivo><cUF>" +
                                    std::to_string(cUF) + "</cUF><dhRecbto>" + dh + "</dhRecbto><tMed>" +
                                    std::to_string(tMed) + "</tMed></retConsStatServ>");
}

std::string RetLote(int cStat, const std::string &recibo)
{
    return Soap("nfeResultMsg", "<retEnviNFe versao=\"4.00\" xmlns=\"http://www.portalfiscal.inf.br/nfe\"><tpAmb>2"
                                "</tpAmb><verAplic>T</verAplic><cStat>" +
                                    std::to_string(cStat) +
                                    "</cStat><xMotivo>Lote recebido</xMotivo><cUF>35</cUF>"
                                    "<infRec><nRec>" +
                                    recibo + "</nRec><tMed>1</tMed></infRec></retEnviNFe>");
}

std::string RetRecibo(int cStat, const std::string &prot = "")
{
    return Soap("nfeResultMsg", "<retConsReciNFe versao=\"4.00\" xmlns=\"http://www.portalfiscal.inf.br/nfe\"><tpAmb>2"
                                "</tpAmb><verAplic>T</verAplic><nRec>351000000000001</nRec><cStat>" +
                                    std::to_string(cStat) + "</cStat><xMotivo>m</xMotivo><cUF>35</cUF>" + prot +
                                    "</retConsReciNFe>");
}

std::string Protocolo(const NotaFiscal &n, int cStat)
{
    return "<protNFe versao=\"4.00\"><infProt><tpAmb>2</tpAmb><verAplic>T</verAplic><chNFe>" + n.NumID() +
           "</chNFe><dhRecbto>2026-01-20T12:00:05-03:00</dhRecbto><nProt>135260000000001</nProt><digVal>" +
           const_cast<NotaFiscal &>(n).NFe().signature.DigestValue + "</digVal><cStat>" + std::to_string(cStat) +
           "</cStat><xMotivo>Autorizado o uso da NF-e</xMotivo></infProt></protNFe>";
}
} // namespace

TEST(NFeStatusServico, HeaderOnlyBeforeFourAndTheAnswer)
{
    TAutoridade a;
    a.respostas = {RetStatus(107, "2026-01-20T12:00:00-03:00")};
    ASSERT_TRUE(a.nfe.WebServices().StatusServico.Executar());
    EXPECT_EQ(a.nfe.WebServices().StatusServico.cStat, 107);
    EXPECT_EQ(a.envelopes[0].find("nfeCabecMsg"), std::string::npos); // 4.00: no SOAP header
    EXPECT_EQ(kivotest::ValidarSchema(Corpo(a.envelopes[0], "consStatServ"), "nfe/PL_009_V4/consStatServ_v4.00.xsd"),
              "");
    EXPECT_EQ(a.acoes[0], "http://www.portalfiscal.inf.br/nfe/wsdl/NFeStatusServico4/nfeStatusServicoNF");
    EXPECT_EQ(a.nfe.Status(), stIdle);

    a.nfe.Configuracoes().Geral().setVersaoDF(ve310);
    a.respostas = {RetStatus(107, "2026-01-20T12:00:00-03:00")};
    a.nfe.WebServices().StatusServico.Executar();
    EXPECT_NE(a.envelopes[1].find("<nfeCabecMsg"), std::string::npos);
    EXPECT_NE(a.envelopes[1].find("<cUF>35</cUF><versaoDados>3.10</versaoDados>"), std::string::npos) << a.envelopes[1];

    a.nfe.Configuracoes().Geral().setVersaoDF(ve400);
    a.respostas = {RetStatus(108, "2026-01-20T12:00:00-03:00")};
    EXPECT_FALSE(a.nfe.WebServices().StatusServico.Executar());
}

TEST(NFeStatusServico, SharedAuthoriserClockAndAverageTime)
{
    TimeZoneConf().setModoDeteccao(tzPCN);
    struct Caso
    {
        const char *dh, *esperado;
    } casos[] = {{"2026-01-20T12:55:00-03:00", "20/01/2026 11:55"}, {"2026-01-20T12:45:00-03:00", "20/01/2026 12:45"}};
    for (const auto &c : casos)
    {
        TAutoridade a;
        a.nfe.Configuracoes().WebServices().setUF("RS");
        a.nfe.Configuracoes().WebServices().AjustaAguardaConsultaRet = true;
        a.respostas = {RetStatus(107, c.dh, 43, 3)};
        ASSERT_TRUE(a.nfe.WebServices().StatusServico.Executar());
        EXPECT_EQ(FormatDateTime("dd/mm/yyyy hh:nn", a.nfe.WebServices().StatusServico.dhRecbto), c.esperado);
        EXPECT_EQ(a.nfe.Configuracoes().WebServices().AguardarConsultaRet, 3000u);
    }
    TimeZoneConf().setModoDeteccao(tzSistema);
}

TEST(NFeRecepcao, AsynchronousBatchWithItsResultQuery)
{
    TAutoridade a;
    NotaFiscal &n = a.NotaAssinada();
    auto &ws = a.nfe.Configuracoes().WebServices();
    ws.AguardarConsultaRet = 5000;
    ws.setIntervaloTentativas(3000);
    ws.setTentativas(5);
    a.respostas = {RetLote(103, "351000000000001"), RetRecibo(105), RetRecibo(105)};
    n.Assinar();
    a.respostas.push_back(RetRecibo(104, Protocolo(n, 100)));
    ASSERT_TRUE(a.nfe.Enviar(1));
    EXPECT_EQ(a.esperas, (std::vector<unsigned>{5000, 3000, 3000}));
    ASSERT_EQ(a.envelopes.size(), 4u);
    EXPECT_EQ(kivotest::ValidarSchema(Corpo(a.envelopes[0], "enviNFe"), "nfe/PL_009_V4/enviNFe_v4.00.xsd"), "");
    EXPECT_EQ(kivotest::ValidarSchema(Corpo(a.envelopes[1], "consReciNFe"), "nfe/PL_009_V4/consReciNFe_v4.00.xsd"), "");
    EXPECT_TRUE(n.Confirmada());
    EXPECT_EQ(a.nfe.WebServices().Retorno.Protocolo, "135260000000001");
    EXPECT_EQ(nfeteste::ValidarSchema(n.XMLOriginal(), "procNFe_v4.00.xsd"), "");
    EXPECT_NE(n.XMLOriginal().find(Protocolo(n, 100)), std::string::npos); // the authority's protocol, byte for byte
}

TEST(NFeRecepcao, StillProcessingAndSynchronousRefusal)
{
    {
        TAutoridade a;
        NotaFiscal &n = a.NotaAssinada();
        (void)n;
        a.nfe.Configuracoes().WebServices().setTentativas(1);
        a.respostas = {RetLote(103, "351000000000001"), RetRecibo(105), RetRecibo(105)};
        EXPECT_THROW(a.nfe.Enviar(1), EZOVaNFeLoteEmProcessamento); // accepted, still in processing
        EXPECT_EQ(a.envelopes.size(), 3u);                          // one batch, Tentativas + 1 queries
        EXPECT_EQ(a.nfe.WebServices().Retorno.cStat, 105);
        EXPECT_EQ(a.nfe.WebServices().Retorno.Recibo(), "351000000000001");
    }
    {
        TAutoridade a;
        NotaFiscal &n = a.NotaAssinada();
        n.Assinar();
        a.respostas = {Soap("nfeResultMsg",
                            "<retEnviNFe versao=\"4.00\"><tpAmb>2</tpAmb><cStat>104</cStat><xMotivo>"
                            "Lote processado</xMotivo><cUF>35</cUF>" +
                                StringReplace(Protocolo(n, 204), "Autorizado o uso da NF-e", "Duplicidade de NF-e") +
                                "</retEnviNFe>")};
        EXPECT_THROW(a.nfe.Enviar(1, false, true), std::exception);
        EXPECT_EQ(a.nfe.WebServices().Enviar.cStat, 204);
        EXPECT_EQ(a.nfe.WebServices().Enviar.Msg, "Duplicidade de NF-e");
        EXPECT_EQ(a.envelopes.size(), 1u); // no result query after a synchronous answer
        EXPECT_NE(a.envelopes[0].find("<indSinc>1</indSinc>"), std::string::npos);
    }
}

TEST(NFeRecepcao, SynchronousBatchTakenAsAsynchronousGoesOnToItsResult)
{
    TAutoridade a;
    NotaFiscal &n = a.NotaAssinada();
    n.Assinar();
    a.respostas = {RetLote(103, "351000000000009"), RetRecibo(104, Protocolo(n, 100))};
    ASSERT_TRUE(a.nfe.Enviar(1, false, true));
    EXPECT_EQ(a.envelopes.size(), 2u);
    EXPECT_TRUE(n.Confirmada());
}

TEST(NFeRecepcao, LimitsBeforeAnythingIsSent)
{
    TAutoridade a;
    EXPECT_THROW(a.nfe.Enviar(1), std::exception);
    for (int i = 0; i < 51; ++i)
        a.nfe.NotasFiscais().Add();
    try
    {
        a.nfe.Enviar(1);
        FAIL() << "sem exceção";
    }
    catch (const std::exception &e)
    {
        EXPECT_NE(std::string(e.what()).find("máximo de 50 NF-e) excedido. Quantidade atual: 51"), std::string::npos)
            << e.what();
    }
    EXPECT_TRUE(a.envelopes.empty());

    TAutoridade ambiente;
    NotaFiscal &n = ambiente.NotaAssinada();
    n.NFe().Ide.tpAmb = taProducao;
    EXPECT_THROW(ambiente.nfe.WebServices().Envia(1), std::exception);
    EXPECT_TRUE(ambiente.envelopes.empty());
}
