// ZOVaMDFeAutoridadeTest.cpp - the MDF-e sending road end to end: HTTPS with the company's certificate to the local
// test authority (testing/AutoridadeTeste.h) found through the services table; requests checked there (gunzip,
// schema, xmlsec1), answers checked here against the published answer schemas.
#include <deque>
#include <filesystem>
#include <functional>
#include <regex>

#include <gtest/gtest.h>

#include "base/ZOVaUtil.h"
#include "fiscal/common/ZOVaDFeResposta.h"
#include "fiscal/mdfe/ZOVaMDFeManifestos.h"
#include "fiscal/mdfe/ZOVaMDFeWebServices.h"
#include "MDFeTesteSupport.h"
#include "testing/Arquivos.h"
#include "testing/AutoridadeTeste.h"

using namespace pmdfe;

using kivotest::TAutoridadeTeste;
using kivotest::TRespostaSefaz;
using S = kivotest::TServicoSefaz;
namespace fs = std::filesystem;

namespace
{
// The message inside a SOAP answer.
std::string Mensagem(const std::string &envelope, const std::string &raiz)
{
    // The space after the name keeps a longer element name from matching and requires an attribute
    // on the root, which these messages carry as versao.
    const size_t a = envelope.find("<" + raiz + " ");
    const size_t b = envelope.rfind("</" + raiz + ">");
    // The cut runs through the closing tag, whose length is the name plus 3 for "</" and ">": 10
    // characters for retMDFe. A missing root gives an empty string, which callers take as "not in
    // this answer".
    return a == std::string::npos || b == std::string::npos ? std::string()
                                                            : envelope.substr(a, b + raiz.size() + 3 - a);
}

// Joins the engine to a local authority and a temporary folder, so a test can look at both ends of
// an exchange and at the files it leaves. The engine is declared after the authority and the
// folder, so it is built after them and destroyed before them.
class MDFeAutoridade : public ::testing::Test
{
protected:
    TAutoridadeTeste sefaz;
    kivotest::TPastaTemp pasta;
    TZOVaMDFe mdfe;
    // The waits the engine asked for, in milliseconds and in order.
    std::vector<unsigned> esperas;

    MDFeAutoridade()
    {
        mdfeteste::Configurar(mdfe);
        auto &c = mdfe.Configuracoes();
        // The local authority's certificate comes from its own CA, which the engine must know for
        // the HTTPS handshake, and the services table sends the calls for SP to its addresses.
        c.WebServices().setArquivoCA(sefaz.ArquivoCA());
        c.WebServices().Params = sefaz.TabelaServicos("SP");
        c.Arquivos().setPathSalvar(pasta / "salvos");
        c.Arquivos().PathMDFe = pasta / "mdfe";
        // The engine's waiting goes through this hook, so the tests record the time instead of
        // spending it.
        mdfe.Aguardar = [this](unsigned ms) { esperas.push_back(ms); };
    }

    // The files written under the test's folder.
    std::vector<std::string> Arquivos() const
    {
        std::vector<std::string> r;
        // Directory iteration has no defined order, so callers count, filter or compare with an
        // empty list rather than rely on positions.
        for (const auto &e : fs::recursive_directory_iterator(pasta.Caminho()))
            if (e.is_regular_file())
                r.push_back(e.path().string());
        return r;
    }

    Manifesto &Novo()
    {
        // Adds to the engine's own list and returns the entry inside it, still unsigned. Two calls
        // leave two manifests loaded, more than one send accepts.
        Manifesto &m = mdfe.Manifestos().Add();
        mdfeteste::Preencher(m.MDFe(), moRodoviario);
        return m;
    }

    // Every request arrived valid, signed and with the company's certificate; every answer valid.
    void PedidosValidos()
    {
        // Goes over what the authority has received since the fixture was built, not just the last
        // call, so it also covers the sends a test made as preparation.
        for (const auto &p : sefaz.Pedidos())
        {
            SCOPED_TRACE(kivotest::NomeServicoSefaz(p.Servico));
            EXPECT_EQ(p.ErroSchema, "");
            EXPECT_EQ(p.ErroAssinatura, "");
            EXPECT_EQ(p.ErroCompactacao, "");
            // The client certificate must name the company's CNPJ, which shows that the connection
            // itself was authenticated and not only the XML signed.
            EXPECT_NE(p.CertificadoCliente.find("11222333000181"), std::string::npos) << p.CertificadoCliente;
            for (const char *raiz : {"retConsStatServMDFe", "retMDFe", "retEnviMDFe", "retConsReciMDFe", "retDistMDFe"})
            {
                const std::string m = Mensagem(p.Resposta, raiz);
                // An answer has one of these roots or none of them. Event, situation and
                // not-closed answers have other roots, so the tests using them validate those
                // answers themselves.
                if (!m.empty())
                {
                    EXPECT_EQ(mdfeteste::Validar(m, std::string(raiz) + "_v3.00.xsd"), "");
                }
            }
        }
    }
};
} // namespace

TEST_F(MDFeAutoridade, StatusComTempoMedioAjustaAEspera)
{
    // With this flag on, the average time in the status answer sets the wait before a result
    // query: tMed 3 is in seconds and becomes 3000 milliseconds below.
    mdfe.Configuracoes().WebServices().AjustaAguardaConsultaRet = true;
    TMDFeStatusServico &s = mdfe.WebServices().StatusServico;
    EXPECT_TRUE(s.Executar());
    EXPECT_EQ(s.cStat, 107);
    EXPECT_EQ(s.TMed, 3);
    EXPECT_EQ(mdfe.Configuracoes().WebServices().AguardarConsultaRet, 3000u);
    ASSERT_EQ(sefaz.Pedidos(S::MDFeStatus).size(), 1u);
    PedidosValidos();
}

TEST_F(MDFeAutoridade, EnvioSincronoGuardaOProcessadoComOProtocolo)
{
    // Saving must be on before the send, because the file is written as part of it.
    mdfe.Configuracoes().Arquivos().Salvar = true;
    Manifesto &m = Novo();
    // The third argument selects the synchronous service, so one request brings the protocol and
    // no receipt is polled.
    ASSERT_TRUE(mdfe.Enviar(1, false, true));
    ASSERT_EQ(sefaz.Pedidos(S::MDFeRecepcaoSinc).size(), 1u);
    PedidosValidos();
    const std::string chave = m.NumID();
    EXPECT_EQ(m.cStat(), 100);
    EXPECT_TRUE(m.Confirmado());
    // The synchronous reader keeps the answer it read, the protocol joined to the manifest.
    TMDFeRecepcao &envio = mdfe.WebServices().Enviar;
    EXPECT_EQ(envio.MDFeRetornoSincrono().protMDFe.nProt, m.MDFe().procMDFe.nProt);
    EXPECT_EQ(envio.MDFeRetornoSincrono().chMDFe, chave);
    // The batch answer belongs to the other road and stays empty here, so there is no receipt
    // number.
    EXPECT_EQ(envio.MDFeRetorno().infRec.nRec, "");
    // The protocol carries the digest of the document the authority received.
    const auto pedido = sefaz.Pedidos(S::MDFeRecepcaoSinc)[0];
    EXPECT_EQ(m.MDFe().procMDFe.digVal, RetornarConteudoEntre(pedido.Mensagem, "<DigestValue>", "</DigestValue>"));
    // XMLOriginal now holds the whole processed document. The signature is verified on the
    // manifest taken back out of it, so wrapping must not alter the signed part.
    EXPECT_EQ(mdfeteste::Validar(m.XMLOriginal(), "procMDFe_v3.00.xsd"), "");
    EXPECT_EQ(mdfeteste::VerificarXmlsec(Manifesto::ExtrairMDFe(m.XMLOriginal())), "");
    // Saved under its key in the manifests' folder.
    bool achou = false;
    for (const auto &e : fs::recursive_directory_iterator(pasta / "mdfe"))
        if (e.path().filename() == chave + "-mdfe.xml")
        {
            achou = true;
            // The file must equal the text in memory, not merely exist under the right name.
            EXPECT_EQ(kivotest::LerArquivo(e.path().string()), m.XMLOriginal());
        }
    EXPECT_TRUE(achou);
}

TEST_F(MDFeAutoridade, LoteComConsultaDoRecibo)
{
    // The authority says once that the batch is still in processing, so a second result query is
    // needed before the protocol arrives.
    sefaz.Processando(1);
    Manifesto &m = Novo();
    mdfe.Configuracoes().WebServices().AguardarConsultaRet = 2500;
    ASSERT_TRUE(mdfe.Enviar(7));
    EXPECT_EQ(sefaz.Pedidos(S::MDFeRecepcao).size(), 1u);
    TMDFeRecepcao &envio = mdfe.WebServices().Enviar;
    EXPECT_EQ(envio.MDFeRetorno().cStat, 103);
    // The receipt number used for polling is the one the batch answer gave under code 103.
    EXPECT_EQ(envio.MDFeRetorno().infRec.nRec, envio.Recibo());
    EXPECT_FALSE(envio.Recibo().empty());
    EXPECT_EQ(sefaz.Pedidos(S::MDFeRetRecepcao).size(), 2u);
    // Both waits passed through the hook: the 2500 configured above, then 1000 ahead of the
    // repeated query.
    EXPECT_EQ(esperas, (std::vector<unsigned>{2500, 1000}));
    PedidosValidos();
    EXPECT_EQ(m.cStat(), 100);
    EXPECT_EQ(mdfeteste::Validar(m.XMLOriginal(), "procMDFe_v3.00.xsd"), "");
}

TEST_F(MDFeAutoridade, LoteSempreEmProcessamentoFazQuatroConsultasEFalha)
{
    // 100 answers of "in processing" are far more than the engine will ask for, so the polling
    // ends by its own limit.
    sefaz.Processando(100);
    mdfe.Configuracoes().WebServices().setTentativas(3);
    Manifesto &m = Novo();
    EXPECT_THROW(mdfe.Enviar(8), EZOVaDFeException);
    // With 3 attempts configured there are four queries, the first one plus three repeats. The
    // manifest keeps code 0, as it received no outcome.
    EXPECT_EQ(sefaz.Pedidos(S::MDFeRetRecepcao).size(), 4u);
    EXPECT_EQ(m.cStat(), 0);
    // With the handler marking the message handled the send still reports the failure.
    mdfe.OnGerarLog = [](const std::string &, bool &tratado) { tratado = true; };
    // The handler turns the exception into a plain false, so a caller with a log handler has to
    // look at the returned value.
    EXPECT_FALSE(mdfe.Enviar(9));
}

TEST_F(MDFeAutoridade, DigestDiferenteNaoConfere)
{
    Manifesto &m = Novo();
    TRespostaSefaz r;
    // The authority answers with a digest that is not the one of the document sent, as if the
    // protocol belonged to another manifest.
    r.digVal = "AAAAAAAAAAAAAAAAAAAAAAAAAAA=";
    sefaz.Responder(S::MDFeRecepcaoSinc, r);
    try
    {
        mdfe.Enviar(1, false, true);
        // FAIL leaves the test by returning, not by throwing, so the handler below does not catch
        // it.
        FAIL() << "protocolo de outro documento aceito";
    }
    catch (const EZOVaDFeException &e)
    {
        EXPECT_NE(std::string(e.what()).find("DigestValue do documento " + m.NumID() + " não confere."),
                  std::string::npos)
            << e.what();
    }
    // The refused protocol leaves no trace: no code on the manifest and no envelope around its
    // XML.
    EXPECT_EQ(m.cStat(), 0);
    EXPECT_EQ(m.XMLOriginal().find("<mdfeProc"), std::string::npos);
}

TEST_F(MDFeAutoridade, DadosAcimaDe1024KbytesNaoSaem)
{
    Manifesto &m = Novo();
    // The service is called directly in this test instead of through mdfe.Enviar, so the manifest
    // is signed here first.
    m.Assinar();
    TWebServices &ws = mdfe.WebServices();
    ASSERT_TRUE(ws.Envia("1"));
    // The batch number is the one part of the message whose length the test can choose freely, so
    // it serves as padding to reach an exact size.
    const size_t base = ws.Enviar.DadosMsg.size() - 1; // everything but the one-character batch number
    const size_t recebidos = sefaz.Pedidos(S::MDFeRecepcao).size();

    // Exactly 1,048,576 characters go out; one more is refused before anything is sent.
    EXPECT_NO_THROW({
        try
        {
            // A number of 1048576 - base characters fills the message to exactly 1024 * 1024. The
            // authority may still reject so long a number, so other exceptions are tolerated here
            // and only the size message is a failure.
            ws.Envia(std::string(1048576 - base, '2'));
        }
        catch (const EZOVaDFeException &e)
        {
            EXPECT_EQ(std::string(e.what()).find("Tamanho do XML"), std::string::npos) << e.what();
        }
    });
    // The counter at the authority proves that the message at the limit really left.
    EXPECT_EQ(sefaz.Pedidos(S::MDFeRecepcao).size(), recebidos + 1);
    try
    {
        ws.Envia(std::string(1048577 - base, '3'));
        FAIL() << "mensagem grande demais enviada";
    }
    catch (const EZOVaDFeException &e)
    {
        // The size in the text is a whole division: 1048577 / 1024 gives 1024, so one character
        // too many still reads as 1024 Kbytes.
        EXPECT_STREQ(e.what(), "Tamanho do XML de Dados superior a 1024 Kbytes. Tamanho atual: 1024 Kbytes");
    }
    // The count has not moved since the previous message, so the refusal came before the
    // connection.
    EXPECT_EQ(sefaz.Pedidos(S::MDFeRecepcao).size(), recebidos + 1);
}

TEST_F(MDFeAutoridade, DoisManifestosRecusadosAntesDeAssinar)
{
    Novo();
    Novo();
    try
    {
        mdfe.Enviar(1);
        FAIL() << "dois manifestos aceitos";
    }
    catch (const EZOVaDFeException &e)
    {
        EXPECT_STREQ(e.what(),
                     "ERRO: Conjunto de MDF-e transmitidos (máximo de 1 MDF-e) excedido. Quantidade atual: 2");
    }
    // Empty XML on the first manifest shows that the count is checked before signing, and the
    // authority saw no request at all.
    EXPECT_EQ(mdfe.Manifestos()[0].XMLOriginal(), "");
    EXPECT_TRUE(sefaz.Pedidos().empty());
}

TEST_F(MDFeAutoridade, EncerramentoRegistradoViraEventoProcessado)
{
    // Events go to a folder of their own, so their files can be told from the saved manifests.
    mdfe.Configuracoes().Arquivos().PathEvento = pasta / "eventos";
    mdfe.Configuracoes().Arquivos().Salvar = true;
    Manifesto &m = Novo();
    ASSERT_TRUE(mdfe.Enviar(1, false, true));
    // The reference is read again after the event is sent: the engine completes this same object,
    // and the test sees the Id and issuer it filled in.
    TInfEvento &e = mdfe.EventoMDFe().Evento.New().InfEvento;
    e.tpEvento = teEncerramento;
    e.dhEvento = EncodeDateTime(2026, 3, 11, 14, 0, 0, 0);
    // The closing carries the protocol of the authorisation, so the manifest has to be sent first.
    e.detEvento.nProt = m.MDFe().procMDFe.nProt;
    e.detEvento.dtEnc = EncodeDate(2026, 3, 11);
    e.detEvento.cUF = 41;
    e.detEvento.cMun = 4106902;
    ASSERT_TRUE(mdfe.EnviarEvento(1));
    PedidosValidos();
    // Completed from the loaded manifest: its key and issuer.
    EXPECT_EQ(e.Id, "ID110112" + m.NumID() + "01");
    EXPECT_EQ(e.CNPJCPF, "11222333000181");
    const auto pedidos = sefaz.Pedidos(S::MDFeEvento);
    ASSERT_EQ(pedidos.size(), 1u);
    // PedidosValidos does not know this root, so the event answer is validated here.
    EXPECT_EQ(mdfeteste::Validar(Mensagem(pedidos[0].Resposta, "retEventoMDFe"), "retEventoMDFe_v3.00.xsd"), "");
    const TRetInfEvento &r = mdfe.EventoMDFe().Evento[0].RetInfEvento;
    EXPECT_EQ(r.cStat, 135);
    EXPECT_EQ(mdfeteste::Validar(r.XML, "procEventoMDFe_v3.00.xsd"), "");
    // The file is named by the Id without its two leading letters, which substr(2) drops.
    EXPECT_EQ(fs::path(r.NomeArquivo).filename().string(), e.Id.substr(2) + "-procEventoMDFe.xml");
    EXPECT_NE(kivotest::LerArquivo(r.NomeArquivo).find(r.XML), std::string::npos);
    // rfind with position 0 looks at the start of the text only, so 0 means that the path begins
    // with the events folder.
    EXPECT_EQ(fs::path(r.NomeArquivo).string().rfind(pasta / "eventos", 0), 0u) << r.NomeArquivo;
}

TEST_F(MDFeAutoridade, RespostasHostisNaoGravamNada)
{
    mdfe.Configuracoes().Arquivos().PathEvento = pasta / "eventos";
    mdfe.Configuracoes().Arquivos().Salvar = true;
    Manifesto &m = Novo();
    // An ordinary send comes first, so the event below has an authorised manifest to complete
    // itself from.
    ASSERT_TRUE(mdfe.Enviar(1, false, true));
    // An event answer naming a key that is a path.
    TRespostaSefaz r;
    // A file name built from this key as it stands would climb out of the events folder.
    r.chMDFe = "../../../../../../tmp/kivo-mdfe-hostil";
    sefaz.Responder(S::MDFeEvento, r);
    TInfEvento &e = mdfe.EventoMDFe().Evento.New().InfEvento;
    e.tpEvento = teInclusaoCondutor;
    e.dhEvento = EncodeDateTime(2026, 3, 11, 14, 0, 0, 0);
    e.detEvento.xNome = "MARIA SOUZA";
    e.detEvento.CPF = "11144477735";
    // The event still counts as sent; it is the saving that is skipped, which shows as an empty
    // file name.
    EXPECT_TRUE(mdfe.EnviarEvento(2));
    EXPECT_EQ(mdfe.EventoMDFe().Evento[0].RetInfEvento.NomeArquivo, "");
    // The folder may have been created, so an existing but empty one also passes.
    EXPECT_FALSE(fs::exists(pasta / "eventos") && !fs::is_empty(pasta / "eventos"));
    EXPECT_FALSE(fs::exists("/tmp/kivo-mdfe-hostil-procEventoMDFe.xml"));

    // An answer with a document type declaration is no answer: refused before any reader sees it.
    mdfe.OnTransmit = [](const std::string &, const std::string &, const std::string &, const std::string &,
                         std::string &resposta, int &http, int &) {
        resposta = "<?xml version=\"1.0\"?><!DOCTYPE x [<!ENTITY e SYSTEM \"file:///etc/passwd\">]>"
                   "<soap:Envelope xmlns:soap=\"http://www.w3.org/2003/05/soap-envelope\"><soap:Body>"
                   "<mdfeStatusServicoMDFResult><retConsStatServMDFe versao=\"3.00\"><cStat>107</cStat>"
                   "<xMotivo>&e;</xMotivo></retConsStatServMDFe></mdfeStatusServicoMDFResult></soap:Body>"
                   "</soap:Envelope>";
        http = 200;
    };
    EXPECT_THROW(mdfe.WebServices().StatusServico.Executar(), EZOVaDFeException);
    // An expanded entity would have put the file's text into xMotivo, and "root" stands in that
    // file on Unix systems.
    EXPECT_EQ(mdfe.WebServices().StatusServico.xMotivo.find("root"), std::string::npos);
    // Code 107 is in the refused answer; finding it here would mean that the answer had been read
    // in spite of the exception.
    EXPECT_NE(mdfe.WebServices().StatusServico.cStat, 107);
    (void)m;
}

TEST_F(MDFeAutoridade, SituacaoDoManifestoEncerradoTrazOProtocoloDoEncerramento)
{
    // Saving stays off through the send and the closing, so an event file found later can only
    // come from the situation query.
    mdfe.Configuracoes().Arquivos().PathEvento = pasta / "eventos";
    Manifesto &m = Novo();
    ASSERT_TRUE(mdfe.Enviar(1, false, true));
    const std::string chave = m.NumID();
    TInfEvento &e = mdfe.EventoMDFe().Evento.New().InfEvento;
    e.tpEvento = teEncerramento;
    e.dhEvento = EncodeDateTime(2026, 3, 11, 14, 0, 0, 0);
    e.detEvento.nProt = m.MDFe().procMDFe.nProt;
    e.detEvento.dtEnc = EncodeDate(2026, 3, 11);
    e.detEvento.cUF = 41;
    e.detEvento.cMun = 4106902;
    ASSERT_TRUE(mdfe.EnviarEvento(1));
    const std::string protocoloEncerramento = mdfe.EventoMDFe().Evento[0].RetInfEvento.nProt;

    mdfe.Configuracoes().Arquivos().Salvar = true;
    // With an empty key the query goes by the manifest loaded in the engine.
    EXPECT_TRUE(mdfe.Consultar("", true));
    TMDFeConsulta &c = mdfe.WebServices().Consulta;
    // For a closed manifest the code is 132 and Protocolo gives the closing's number, not that of
    // the authorisation.
    EXPECT_EQ(c.cStat, 132);
    EXPECT_EQ(c.Protocolo, protocoloEncerramento);
    ASSERT_EQ(c.procEventoMDFe.Count(), 1u);
    const auto pedidos = sefaz.Pedidos(S::MDFeConsulta);
    ASSERT_EQ(pedidos.size(), 1u);
    EXPECT_EQ(pedidos[0].ErroSchema, "");
    EXPECT_EQ(mdfeteste::Validar(Mensagem(pedidos[0].Resposta, "retConsSitMDFe"), "retConsSitMDFe_v3.00.xsd"), "");
    // The closing event saved under its own Id.
    bool achou = false;
    for (const auto &f : fs::recursive_directory_iterator(pasta / "eventos"))
        achou = achou || f.path().filename() == e.Id.substr(2) + "-procEventoMDFe.xml";
    EXPECT_TRUE(achou);

    // A key outside the authority's base: 217, false, nothing changed.
    TZOVaMDFe outro;
    mdfeteste::Configurar(outro);
    outro.Configuracoes().WebServices().setArquivoCA(sefaz.ArquivoCA());
    outro.Configuracoes().WebServices().Params = sefaz.TabelaServicos("SP");
    // The first 34 digits stay and nine 9s take the place of the rest, giving 43 characters. The
    // check digit is then computed again, so the key is well formed and just unknown to the
    // authority.
    std::string k = chave.substr(0, 34) + "999999999";
    k = k.substr(0, 43) + std::to_string(mdfeteste::DigitoMod11(k.substr(0, 43)));
    EXPECT_FALSE(outro.Consultar(k));
    EXPECT_EQ(outro.WebServices().Consulta.cStat, 217);
    // A text that is no key raises an exception, unlike an unknown key, which returns false.
    EXPECT_THROW(outro.Consultar("123"), EZOVaMDFeException);
}

TEST_F(MDFeAutoridade, EventoComIdDeCaminhoNaRespostaNaoGravaArquivo)
{
    mdfe.Configuracoes().Arquivos().PathEvento = pasta / "eventos";
    mdfe.Configuracoes().Arquivos().Salvar = true;
    // This is the key the filled manifest's fields spell: state 35, 2603 for March 2026, the CNPJ,
    // model 58, series 001, number 000000604, emission 1 and code 13572468. Its weighted sum is
    // 549, the remainder is 10, and the check digit is 1.
    const std::string k = "3526031122233300018158001000000604113572468";
    const std::string chave = k + std::to_string(mdfeteste::DigitoMod11(k));
    mdfe.OnTransmit = [&](const std::string &, const std::string &, const std::string &, const std::string &,
                          std::string &resposta, int &http, int &) {
        // The event's Id is a path, while everything else about the answer lets the query succeed.
        resposta = "<soap:Envelope xmlns:soap=\"http://www.w3.org/2003/05/soap-envelope\"><soap:Body>"
                   "<mdfeConsultaMDFResult xmlns=\"http://www.portalfiscal.inf.br/mdfe/wsdl/MDFeConsulta\">"
                   "<retConsSitMDFe xmlns=\"http://www.portalfiscal.inf.br/mdfe\" versao=\"3.00\"><tpAmb>2</tpAmb>"
                   "<verAplic>X</verAplic><cStat>132</cStat><xMotivo>Encerrado</xMotivo><cUF>35</cUF>"
                   "<procEventoMDFe versao=\"3.00\"><eventoMDFe versao=\"3.00\"><infEvento "
                   "Id=\"ID../../../../../../tmp/kivo-mdfe-hostil\"><CNPJ>11222333000181</CNPJ>"
                   "<tpEvento>110112</tpEvento></infEvento></eventoMDFe></procEventoMDFe>"
                   "</retConsSitMDFe></mdfeConsultaMDFResult></soap:Body></soap:Envelope>";
        http = 200;
    };
    // The query returns true because the situation was read; the event's Id just leads to no file.
    EXPECT_TRUE(mdfe.Consultar(chave, true));
    EXPECT_FALSE(fs::exists(pasta / "eventos") && !fs::is_empty(pasta / "eventos"));
    EXPECT_FALSE(fs::exists("/tmp/kivo-mdfe-hostil-procEventoMDFe.xml"));
}

// A saved event is named and placed by its own infEvento, read in its tree: an attribute of another namespace
// spelt Id, or a CNPJ of the detail when the author is a person, names no file and no folder.
TEST_F(MDFeAutoridade, EventoDaSituacaoGravadoPeloProprioIdEAutor)
{
    mdfe.Configuracoes().Arquivos().PathEvento = pasta / "eventos";
    mdfe.Configuracoes().Arquivos().Salvar = true;
    // With files separated by CNPJ the folder also depends on what is read from the event, so a
    // wrongly chosen CNPJ would show in the path.
    mdfe.Configuracoes().Arquivos().SepararPorCNPJ = true;
    const std::string k = "3526031122233300018158001000000604113572468";
    const std::string chave = k + std::to_string(mdfeteste::DigitoMod11(k));
    // Event type, key and sequence without the "ID" prefix: 6 + 44 + 2 = 52 characters, which is
    // also the start of the expected file name.
    const std::string id = "110116" + chave + "01";
    mdfe.OnTransmit = [&](const std::string &, const std::string &, const std::string &, const std::string &,
                          std::string &resposta, int &http, int &) {
        // x:Id stands before the real Id, so a plain text search would meet it first. The author
        // has a CPF, and the one CNPJ inside the event sits in the payment detail and belongs to
        // the contractor.
        resposta = "<soap:Envelope xmlns:soap=\"http://www.w3.org/2003/05/soap-envelope\"><soap:Body>"
                   "<mdfeConsultaMDFResult xmlns=\"http://www.portalfiscal.inf.br/mdfe/wsdl/MDFeConsulta\">"
                   "<retConsSitMDFe xmlns=\"http://www.portalfiscal.inf.br/mdfe\" versao=\"3.00\"><tpAmb>2</tpAmb>"
                   "<verAplic>X</verAplic><cStat>132</cStat><xMotivo>Encerrado</xMotivo><cUF>35</cUF>"
                   "<procEventoMDFe versao=\"3.00\"><eventoMDFe versao=\"3.00\"><infEvento xmlns:x=\"urn:x\" "
                   "x:Id=\"ID../../../../../../tmp/kivo-mdfe-hostil\" Id=\"ID" +
                   id + "\"><cOrgao>35</cOrgao><tpAmb>2</tpAmb><CPF>11144477735</CPF><chMDFe>" + chave +
                   "</chMDFe><dhEvento>2026-03-11T14:00:00-03:00</dhEvento><tpEvento>110116</tpEvento><nSeqEvento>1"
                   "</nSeqEvento><detEvento versaoEvento=\"3.00\"><evPagtoOperMDFe><descEvento>Pagamento Operacao "
                   "MDF-e</descEvento><infPag><xNome>CONTRATANTE</xNome><CNPJ>99888777000166</CNPJ></infPag>"
                   "</evPagtoOperMDFe></detEvento></infEvento></eventoMDFe></procEventoMDFe>"
                   "</retConsSitMDFe></mdfeConsultaMDFResult></soap:Body></soap:Envelope>";
        http = 200;
    };
    EXPECT_TRUE(mdfe.Consultar(chave, true));
    std::vector<std::string> eventos;
    // The answer of the query or other files may be saved under the same root, so the events are
    // picked out by their name.
    for (const std::string &f : Arquivos())
        if (f.find("procEventoMDFe") != std::string::npos)
            eventos.push_back(f);
    ASSERT_EQ(eventos.size(), 1u);
    EXPECT_EQ(fs::path(eventos[0]).filename(), id + "-procEventoMDFe.xml");
    EXPECT_EQ(eventos[0].find("99888777000166"), std::string::npos) << eventos[0];
    // The saved file must be a complete document with procEventoMDFe as its root, not a fragment
    // that happens to contain it.
    EXPECT_NO_THROW(DFeResposta::ConferirElemento(kivotest::LerArquivo(eventos[0]), "procEventoMDFe"));
    EXPECT_FALSE(fs::exists("/tmp/kivo-mdfe-hostil-procEventoMDFe.xml"));
}

// The synchronous answer is read as its own element: a text that speaks of retMDFe stays as the authority wrote it.
TEST_F(MDFeAutoridade, RespostaSincronaLidaComoEla)
{
    mdfe.OnTransmit = [](const std::string &, const std::string &, const std::string &, const std::string &,
                         std::string &resposta, int &http, int &) {
        // The rejection text itself names retMDFe, so cutting the answer by searching for that
        // word would damage the message.
        resposta = "<soap:Envelope xmlns:soap=\"http://www.w3.org/2003/05/soap-envelope\"><soap:Body>"
                   "<mdfeRecepcaoResult xmlns=\"http://www.portalfiscal.inf.br/mdfe/wsdl/MDFeRecepcaoSinc\">"
                   "<retMDFe xmlns=\"http://www.portalfiscal.inf.br/mdfe\" versao=\"3.00\"><tpAmb>2</tpAmb>"
                   "<cUF>35</cUF><verAplic>SVRS1</verAplic><cStat>215</cStat><xMotivo>Rejeicao: retMDFe com "
                   "falha no schema</xMotivo></retMDFe></mdfeRecepcaoResult></soap:Body></soap:Envelope>";
        http = 200;
    };
    Manifesto &m = Novo();
    m.Assinar();
    TMDFeRecepcao &envio = mdfe.WebServices().Enviar;
    // The sending service is driven directly, so the batch number and the synchronous mode are set
    // by hand.
    envio.setLote("7");
    envio.Sincrono = true;
    // A rejection returns false without raising, its code and text stay readable on the service,
    // and the manifest keeps code 0.
    EXPECT_FALSE(envio.Executar());
    EXPECT_EQ(envio.cStat, 215);
    EXPECT_EQ(envio.xMotivo, "Rejeicao: retMDFe com falha no schema");
    EXPECT_EQ(envio.versao, "3.00");
    EXPECT_EQ(envio.verAplic, "SVRS1");
    EXPECT_EQ(m.cStat(), 0);
}

TEST_F(MDFeAutoridade, NaoEncerradosAteOEncerramento)
{
    TWebServices &ws = mdfe.WebServices();
    // The CNPJ is given with its punctuation here and as bare digits further down; both forms are
    // accepted.
    EXPECT_TRUE(ws.ConsultaMDFeNaoEnc("11.222.333/0001-81"));
    // 111 means that nothing is open. The query still returns true, with an empty list.
    EXPECT_EQ(ws.ConsMDFeNaoEnc.cStat, 111);
    EXPECT_EQ(ws.ConsMDFeNaoEnc.InfMDFe.Count(), 0u);

    Manifesto &m = Novo();
    ASSERT_TRUE(mdfe.Enviar(1, false, true));
    EXPECT_TRUE(ws.ConsultaMDFeNaoEnc("11222333000181"));
    EXPECT_EQ(ws.ConsMDFeNaoEnc.cStat, 112);
    // The one open manifest is listed with its key and the protocol it got when it was sent.
    ASSERT_EQ(ws.ConsMDFeNaoEnc.InfMDFe.Count(), 1u);
    EXPECT_EQ(ws.ConsMDFeNaoEnc.InfMDFe[0].chMDFe, m.NumID());
    EXPECT_EQ(ws.ConsMDFeNaoEnc.InfMDFe[0].nProt, m.MDFe().procMDFe.nProt);
    EXPECT_EQ(ws.ConsMDFeNaoEnc.Msg, ws.ConsMDFeNaoEnc.xMotivo);
    for (const auto &p : sefaz.Pedidos(S::MDFeNaoEncerrados))
    {
        EXPECT_EQ(p.ErroSchema, "");
        EXPECT_EQ(mdfeteste::Validar(Mensagem(p.Resposta, "retConsMDFeNaoEnc"), "retConsMDFeNaoEnc_v3.00.xsd"), "");
    }

    TInfEvento &e = mdfe.EventoMDFe().Evento.New().InfEvento;
    e.tpEvento = teEncerramento;
    e.dhEvento = EncodeDateTime(2026, 3, 11, 14, 0, 0, 0);
    e.detEvento.nProt = m.MDFe().procMDFe.nProt;
    e.detEvento.dtEnc = EncodeDate(2026, 3, 11);
    e.detEvento.cUF = 41;
    e.detEvento.cMun = 4106902;
    // Once closed, the manifest leaves the list and the code goes back to 111.
    ASSERT_TRUE(mdfe.EnviarEvento(1));
    EXPECT_TRUE(ws.ConsultaMDFeNaoEnc("11222333000181"));
    EXPECT_EQ(ws.ConsMDFeNaoEnc.cStat, 111);

    // Any answer other than 111 and 112 is represented here by 113, and it raises instead of
    // returning false.
    sefaz.Responder(S::MDFeNaoEncerrados, TRespostaSefaz::Codigo(113));
    EXPECT_THROW(ws.ConsultaMDFeNaoEnc("11222333000181"), EZOVaDFeException);
}

TEST_F(MDFeAutoridade, ConsultaDoReciboNaoTocaOsManifestos)
{
    // The first query of the receipt finds the batch in processing and the second finds it done.
    sefaz.Processando(1);
    Manifesto &m = Novo();
    m.Assinar();
    TWebServices &ws = mdfe.WebServices();
    // Only the sending step is run, so the receipt is obtained without the polling that
    // mdfe.Enviar would do.
    ws.Enviar.setLote("5");
    ws.Enviar.Sincrono = false;
    ASSERT_TRUE(ws.Enviar.Executar());
    const std::string recibo = ws.Enviar.Recibo();
    ASSERT_NE(recibo, "");

    ws.Recibo.Recibo = recibo;
    // 105, still in processing, gives false and leaves it to the caller to ask again; this service
    // made one request per call.
    EXPECT_FALSE(ws.Recibo.Executar());
    EXPECT_EQ(ws.Recibo.cStat, 105);
    EXPECT_TRUE(ws.Recibo.Executar());
    EXPECT_EQ(ws.Recibo.cStat, 104);
    EXPECT_EQ(ws.Recibo.MDFeRetorno().ProtDFe.Count(), 1u);
    EXPECT_EQ(mdfe.Status(), stMDFeIdle);
    // The answer's protocol stays in the answer: the manifest is neither confirmed nor wrapped.
    EXPECT_EQ(m.cStat(), 0);
    EXPECT_EQ(m.XMLOriginal().find("<mdfeProc"), std::string::npos);
    const auto pedidos = sefaz.Pedidos(S::MDFeRetRecepcao);
    ASSERT_EQ(pedidos.size(), 2u);
    // The query carries the receipt number set on the service above.
    EXPECT_NE(pedidos[0].Mensagem.find("<nRec>" + recibo + "</nRec>"), std::string::npos);
    PedidosValidos();
}

TEST_F(MDFeAutoridade, EnvioGenericoLevaOXMLComoEstaENaoGravaArquivos)
{
    // Both saving switches are on, so the empty folder at the end shows that this service writes
    // no files even then.
    mdfe.Configuracoes().Geral().Salvar = true;
    mdfe.Configuracoes().WebServices().Salvar = true;
    TMDFeEnvioWebService &g = mdfe.WebServices().EnvioWebService;
    const std::string ns = "http://www.portalfiscal.inf.br/mdfe";
    // The text comes with its own XML declaration and must still arrive as a valid message inside
    // the envelope.
    g.XMLEnvio = "<?xml version=\"1.0\" encoding=\"UTF-8\"?><consStatServMDFe xmlns=\"" + ns +
                 "\" versao=\"3.00\"><tpAmb>2</tpAmb><xServ>STATUS</xServ></consStatServMDFe>";
    // This service looks nothing up in the services table: the address and the SOAP action are
    // given by the caller.
    g.URLEnvio = sefaz.URL(S::MDFeStatus);
    g.SoapActionEnvio = ns + "/wsdl/MDFeStatusServico/mdfeStatusServicoMDF";
    ASSERT_TRUE(g.Executar());
    EXPECT_EQ(g.Versao(), "3.00");
    EXPECT_NE(g.RetWS.find("<cStat>107</cStat>"), std::string::npos) << g.RetWS;
    const auto pedidos = sefaz.Pedidos(S::MDFeStatus);
    ASSERT_EQ(pedidos.size(), 1u);
    EXPECT_EQ(pedidos[0].ErroSchema, "");
    // The header is derived: the state code 35 from the configured SP, the version from the versao
    // attribute of the text sent.
    EXPECT_NE(pedidos[0].Envelope.find("<mdfeCabecMsg xmlns=\"" + ns +
                                       "/wsdl/MDFeStatusServico\"><cUF>35</cUF>"
                                       "<versaoDados>3.00</versaoDados></mdfeCabecMsg>"),
              std::string::npos)
        << pedidos[0].Envelope;
    PedidosValidos();
    EXPECT_FALSE(fs::exists(pasta / "salvos") && !fs::is_empty(pasta / "salvos"));
}

namespace
{
const std::string kNs = "http://www.portalfiscal.inf.br/mdfe";

// A processed closing event as the authority distributes it, for the key, with the given Id text.
std::string ProcEvento(const std::string &id)
{
    return "<procEventoMDFe xmlns=\"" + kNs + "\" versao=\"3.00\"><eventoMDFe versao=\"3.00\"><infEvento Id=\"" + id +
           "\"><CNPJ>11222333000181</CNPJ><tpEvento>110112</tpEvento></infEvento></eventoMDFe></procEventoMDFe>";
}
} // namespace

TEST_F(MDFeAutoridade, DistribuicaoGuardaOsDocumentosPelaChaveEPeloId)
{
    Manifesto &m = Novo();
    ASSERT_TRUE(mdfe.Enviar(1, false, true));
    const std::string chave = m.NumID();
    // An XML declaration is allowed only at the start of a document, so it is removed before the
    // text is placed inside the lot.
    const std::string proc = RemoverDeclaracaoXML(m.XMLOriginal());
    const std::string evento = ProcEvento("ID110112" + chave + "01");
    sefaz.AdicionarDocumentoMDFe("procMDFe_v3.00.xsd", proc);
    sefaz.AdicionarDocumentoMDFe("procEventoMDFe_v3.00.xsd", evento);
    // The summary is the third kind of document, one that the engine returns but does not save.
    sefaz.AdicionarDocumentoMDFe("resMDFe_v3.00.xsd", "<resMDFe><chMDFe>" + chave + "</chMDFe></resMDFe>");
    // Saving is turned on after the send, so the files counted below come from the distribution
    // alone.
    mdfe.Configuracoes().Arquivos().Salvar = true;
    TMDFeDistribuicaoDFe &d = mdfe.WebServices().DistribuicaoDFe;

    // The same lot is asked for compressed and uncompressed. Both passes must give the same names,
    // so the folder still holds two files after the second.
    for (int comprimido : {1, 0})
    {
        SCOPED_TRACE(comprimido);
        d.indCompRet = comprimido;
        ASSERT_TRUE(mdfe.DistribuicaoDFePorUltNSU("11222333000181", "0"));
        EXPECT_EQ(d.cStat, 138);
        // The authority numbers the three documents in the order they were added, and the number
        // comes back padded to 15 digits.
        EXPECT_EQ(d.ultNSURetorno, "000000000000003");
        ASSERT_EQ(d.docs.size(), 3u);
        EXPECT_EQ(d.docs[1].NSU, "000000000000002");
        EXPECT_EQ(d.ListaArqs,
                  (std::vector<std::string>{chave + "-mdfe.xml", "110112" + chave + "01-procEventoMDFe.xml"}));
        // The comparison is on canonical forms, because a saved file may start with a declaration
        // that the distributed text lacks.
        EXPECT_EQ(mdfeteste::Canonico(kivotest::LerArquivo(d.docs[0].NomeArq)), mdfeteste::Canonico(proc));
        EXPECT_EQ(fs::path(d.docs[0].NomeArq).filename(), chave + "-mdfe.xml");
        EXPECT_EQ(mdfeteste::Canonico(kivotest::LerArquivo(d.docs[1].NomeArq)), mdfeteste::Canonico(evento));
        // A summary gets no name and no folder, and nothing is written for it.
        EXPECT_EQ(d.docs[2].NomeArq, "");
        EXPECT_EQ(Arquivos().size(), 2u);
    }
    const auto pedidos = sefaz.Pedidos(S::MDFeDistribuicao);
    ASSERT_EQ(pedidos.size(), 2u);
    // The "0" passed by the caller reaches the authority as 15 digits.
    EXPECT_NE(pedidos[0].Mensagem.find("<ultNSU>000000000000000</ultNSU>"), std::string::npos);
    PedidosValidos();

    // Nothing after the last NSU: 137 is no failure.
    EXPECT_TRUE(mdfe.DistribuicaoDFePorUltNSU("11222333000181", "3"));
    EXPECT_EQ(d.cStat, 137);
    EXPECT_TRUE(d.docs.empty());
}

// The lot is read in its tree: a prefix, single quotes and line breaks inside a tag give the same documents
// and the same files as the plain lot.
TEST_F(MDFeAutoridade, DistribuicaoEmOutraGrafiaGuardaOsMesmosArquivos)
{
    Manifesto &m = Novo();
    ASSERT_TRUE(mdfe.Enviar(1, false, true));
    const std::string chave = m.NumID();
    const std::string proc = RemoverDeclaracaoXML(m.XMLOriginal());
    const std::string evento = ProcEvento("ID110112" + chave + "01");
    mdfe.Configuracoes().Arquivos().Salvar = true;
    TRespostaSefaz r;
    // The lot is given whole to the authority. The d prefix, the line breaks inside the tags, the
    // swapped attribute order and the single quotes are all legal XML, while the enclosed
    // documents keep their default namespace.
    r.loteMDFe = "<d:loteDistMDFe xmlns:d=\"" + kNs +
                 "\" versao=\"3.00\"><d:proc schema=\"procMDFe_v3.00.xsd\" NSU=\"000000000000001\"\n>" + proc +
                 "</d:proc><d:proc\n NSU='000000000000002' schema='procEventoMDFe_v3.00.xsd'>" + evento +
                 "</d:proc></d:loteDistMDFe>";
    sefaz.Responder(S::MDFeDistribuicao, r);
    TMDFeDistribuicaoDFe &d = mdfe.WebServices().DistribuicaoDFe;
    d.indCompRet = 1;
    ASSERT_TRUE(mdfe.DistribuicaoDFePorUltNSU("11222333000181", "0"));
    ASSERT_EQ(d.docs.size(), 2u);
    EXPECT_EQ(d.docs[0].NSU, "000000000000001");
    EXPECT_EQ(d.docs[1].schema, "procEventoMDFe_v3.00.xsd");
    EXPECT_EQ(d.ListaArqs, (std::vector<std::string>{chave + "-mdfe.xml", "110112" + chave + "01-procEventoMDFe.xml"}));
    EXPECT_EQ(mdfeteste::Canonico(kivotest::LerArquivo(d.docs[0].NomeArq)), mdfeteste::Canonico(proc));
    EXPECT_EQ(mdfeteste::Canonico(kivotest::LerArquivo(d.docs[1].NomeArq)), mdfeteste::Canonico(evento));
    // The signature still verifies on the manifest taken from the file, so the document was cut
    // out of the lot without changing its signed content.
    EXPECT_EQ(mdfeteste::VerificarXmlsec(Manifesto::ExtrairMDFe(kivotest::LerArquivo(d.docs[0].NomeArq))), "");
}

TEST_F(MDFeAutoridade, DistribuicaoSemConsultaPorNSUOuChave)
{
    // These two kinds of query exist for other documents but not here; both raise, and the
    // authority receives no request.
    EXPECT_THROW(mdfe.DistribuicaoDFePorNSU("11222333000181", "5"), EZOVaDFeException);
    try
    {
        mdfe.DistribuicaoDFePorChaveMDFe("11222333000181", "35260311222333000181580010000006041135724689");
        FAIL() << "consulta por chave aceita";
    }
    catch (const EZOVaDFeException &e)
    {
        EXPECT_STREQ(e.what(), "Aguardando a SEFAZ implementar esse recurso já existente para a NF-e.");
    }
    EXPECT_TRUE(sefaz.Pedidos(S::MDFeDistribuicao).empty());
}

TEST_F(MDFeAutoridade, DistribuicaoHostilNaoGravaNada)
{
    mdfe.Configuracoes().Arquivos().Salvar = true;
    const std::string procCom = "<proc schema=\"procMDFe_v3.00.xsd\" NSU=\"000000000000001\">";
    // A case gives either one document, which the authority packs into a lot itself, or the whole
    // text of the lot. The flag says whether the query raises or goes through without saving.
    const struct
    {
        const char *nome;
        std::string documento; // given to the authority, or ""
        std::string lote;      // the whole (compressed) lot instead, or ""
        bool recusada;         // the answer raises
    } casos[] = {
        {"Id com ../", ProcEvento("ID110112../../../../../../tmp/mdfe-hostil01"), "", false},
        {"chave com ../",
         "<mdfeProc><protMDFe><infProt><chMDFe>../../../tmp/mdfe-hostil</chMDFe></infProt>"
         "</protMDFe></mdfeProc>",
         "", false},
        {"lote grande demais", "",
         "<loteDistMDFe versao=\"3.00\">" + procCom + "<x>" + std::string(TMDFeDistribuicaoDFe::LimiteLote, 'a') +
             "</x></proc></loteDistMDFe>",
         true},
        {"DOCTYPE", "",
         "<!DOCTYPE loteDistMDFe [<!ENTITY e SYSTEM \"file:///etc/hostname\">]><loteDistMDFe versao=\"3.00\">" +
             procCom +
             "<mdfeProc><protMDFe><infProt><chMDFe>&e;</chMDFe></infProt></protMDFe></mdfeProc></proc>"
             "</loteDistMDFe>",
         true},
    };
    // The last number read. It grows after an accepted document only, so the four cases ask from
    // 0, 1, 2 and 2.
    int ult = 0;
    for (const auto &c : casos)
    {
        SCOPED_TRACE(c.nome);
        // The schema name follows the document's own root, as the authority would label it.
        if (!c.documento.empty())
            sefaz.AdicionarDocumentoMDFe(
                c.documento.find("procEvento") != std::string::npos ? "procEventoMDFe_v3.00.xsd" : "procMDFe_v3.00.xsd",
                c.documento);
        if (!c.lote.empty())
        {
            TRespostaSefaz r;
            r.loteMDFe = c.lote;
            sefaz.Responder(S::MDFeDistribuicao, r);
        }
        if (c.recusada)
            EXPECT_THROW(mdfe.DistribuicaoDFePorUltNSU("", std::to_string(ult)), EZOVaDFeException);
        else
        {
            EXPECT_TRUE(mdfe.DistribuicaoDFePorUltNSU("", std::to_string(ult)));
            // The document is handed to the caller although its name is unusable; it is the file
            // that is missing, from the list and from the disk.
            EXPECT_EQ(mdfe.WebServices().DistribuicaoDFe.docs.size(), 1u);
            EXPECT_TRUE(mdfe.WebServices().DistribuicaoDFe.ListaArqs.empty());
            ++ult;
        }
        // Checked after each case, so a stray file is reported under the case that wrote it.
        EXPECT_EQ(Arquivos(), std::vector<std::string>());
    }
    EXPECT_FALSE(fs::exists("/tmp/mdfe-hostil-mdfe.xml"));
}

TEST_F(MDFeAutoridade, SituacaoComEventosGuardaOManifestoComProtocoloEEventos)
{
    mdfe.Configuracoes().Arquivos().PathEvento = pasta / "eventos";
    Manifesto &m = Novo();
    ASSERT_TRUE(mdfe.Enviar(1, false, true));
    const std::string chave = m.NumID();
    const std::string protocolo = m.MDFe().procMDFe.nProt;
    // Turned on after the send, so the combined document can only be written by the queries below.
    mdfe.Configuracoes().Arquivos().Salvar = true;

    // No event yet: no combined document.
    EXPECT_TRUE(mdfe.Consultar());
    EXPECT_EQ(mdfe.WebServices().Consulta.RetMDFeDFe, "");
    // Looks the file up by its name at any depth below the test's folder and gives an empty string
    // while it does not exist.
    const auto combinado = [&] {
        std::string achado;
        for (const std::string &f : Arquivos())
            if (fs::path(f).filename() == chave + "-MDFeDFe.xml")
                achado = f;
        return achado;
    };
    EXPECT_EQ(combinado(), "");

    TInfEvento &e = mdfe.EventoMDFe().Evento.New().InfEvento;
    e.tpEvento = teEncerramento;
    e.dhEvento = EncodeDateTime(2026, 3, 11, 14, 0, 0, 0);
    e.detEvento.nProt = protocolo;
    e.detEvento.dtEnc = EncodeDate(2026, 3, 11);
    e.detEvento.cUF = 41;
    e.detEvento.cMun = 4106902;
    ASSERT_TRUE(mdfe.EnviarEvento(1));
    const std::string protocoloEvento = mdfe.EventoMDFe().Evento[0].RetInfEvento.nProt;

    EXPECT_TRUE(mdfe.Consultar());
    const std::string arquivo = combinado();
    ASSERT_NE(arquivo, "");
    const std::string texto = LoadFileToString(arquivo).value_or("");
    // The file is the document, after the declaration the engine writes.
    const std::string &guardado = mdfe.WebServices().Consulta.RetMDFeDFe;
    // Guards the subtraction below, which would wrap if the file were shorter than the document.
    ASSERT_GE(texto.size(), guardado.size());
    // Compares the tail of the file, so whatever precedes the document does not matter.
    EXPECT_EQ(texto.substr(texto.size() - guardado.size()), guardado);
    // One document: the manifest with its protocol, then the events the authority holds.
    EXPECT_NO_THROW(DFeResposta::ConferirElemento(texto, "MDFeDFe"));
    const std::string proc = RetornarConteudoEntre(texto, "<procMDFe versao=\"3.00\">", "</procMDFe>");
    EXPECT_NE(proc.find("<MDFe xmlns="), std::string::npos);
    EXPECT_NE(proc.find("<nProt>" + protocolo + "</nProt>"), std::string::npos);
    // Events must stand beside procMDFe and not within it; the next search asks for the two to be
    // adjacent.
    EXPECT_EQ(proc.find("procEventoMDFe"), std::string::npos);
    const size_t eventos = texto.find("</procMDFe><procEventoMDFe versao=\"3.00\">");
    ASSERT_NE(eventos, std::string::npos);
    // Searching from the first event onwards keeps the manifest's own protocol from satisfying the
    // check.
    EXPECT_NE(texto.find("<nProt>" + protocoloEvento + "</nProt>", eventos), std::string::npos);
    EXPECT_NE(texto.find("<tpEvento>110112</tpEvento>", eventos), std::string::npos);

    // The same answer with the infrastructure protocol after the events: the combined document holds the events
    // only, never what follows them in the answer.
    const std::string resposta = sefaz.Pedidos(S::MDFeConsulta).back().Resposta;
    const size_t fimResposta = resposta.rfind("</retConsSitMDFe>");
    ASSERT_NE(fimResposta, std::string::npos);
    const std::string comInfra = resposta.substr(0, fimResposta) +
                                 "<procInfraSA><nProtDTe>941260000000077</nProtDTe><dhProt>2026-03-11T15:00:00-03:00"
                                 "</dhProt></procInfraSA>" +
                                 resposta.substr(fimResposta);
    // The altered answer is still valid by its schema, so the engine has no ground for refusing
    // it.
    EXPECT_EQ(mdfeteste::Validar(Mensagem(comInfra, "retConsSitMDFe"), "retConsSitMDFe_v3.00.xsd"), "");
    mdfe.OnTransmit = [&](const std::string &, const std::string &, const std::string &, const std::string &,
                          std::string &r, int &http, int &) {
        r = comInfra;
        http = 200;
    };
    // Copied before the query, because guardado refers to the field that the query rewrites.
    const std::string antes = guardado;
    EXPECT_TRUE(mdfe.Consultar());
    EXPECT_EQ(mdfe.WebServices().Consulta.RetMDFeDFe, antes);
    EXPECT_EQ(mdfe.WebServices().Consulta.RetMDFeDFe.find("procInfraSA"), std::string::npos);
}

namespace
{
// An MDF-e message as the authority's SOAP answer carries it.
std::string Soap(const std::string &resultado, const std::string &mensagem)
{
    // The namespace of the result element names no real service, so the tests built on this
    // envelope also show that the readers go by the message inside it.
    return "<soap:Envelope xmlns:soap=\"http://www.w3.org/2003/05/soap-envelope\"><soap:Body><" + resultado +
           " xmlns=\"http://www.portalfiscal.inf.br/mdfe/wsdl/x\">" + mensagem + "</" + resultado +
           "></soap:Body></soap:Envelope>";
}
} // namespace

// A well-formed answer holding a value its reader cannot read is refused as an invalid answer: neither its code nor
// what was read before is acted on, and the manifest keeps no protocol.
TEST_F(MDFeAutoridade, RespostasIlegiveisSaoRecusadas)
{
    const std::string ns = "xmlns=\"http://www.portalfiscal.inf.br/mdfe\" versao=\"3.00\"";
    const std::string cab = "<tpAmb>2</tpAmb><verAplic>SVRS1</verAplic>";
    const std::string k = "3526031122233300018158001000000604113572468";
    const std::string chave = k + std::to_string(mdfeteste::DigitoMod11(k));
    // 13S has a letter where a number is due. The same text serves two cases: as the answer to an
    // event, and inside the answer of a situation query.
    const std::string evento =
        "<retEventoMDFe " + ns + "><infEvento Id=\"ID941260000000011\">" + cab +
        "<cOrgao>35</cOrgao><cStat>13S</cStat><xMotivo>Evento registrado</xMotivo><chMDFe>" + chave +
        "</chMDFe><tpEvento>110112</tpEvento><nSeqEvento>1</nSeqEvento><dhRegEvento>2026-03-11T10:00:00-03:00"
        "</dhRegEvento><nProt>941260000000011</nProt></infEvento></retEventoMDFe>";
    // The answers are handed out in order, one per call, while executar runs the operation that
    // must refuse the last of them.
    struct Caso
    {
        const char *nome;
        std::vector<std::string> respostas;
        std::function<void()> executar;
    };
    // The codes hold a letter among the digits, such as the letter O in 1O7, 1O3 and 1O0. A
    // lenient reading could stop at the letter or yield 0 and carry on. The last case has a good
    // code, 138, and a date that is a word.
    const Caso casos[] = {
        {"status",
         {Soap("mdfeStatusServicoMDFResult", "<retConsStatServMDFe " + ns + ">" + cab +
                                                 "<cStat>1O7</cStat><xMotivo>Em operacao</xMotivo>"
                                                 "<cUF>35</cUF></retConsStatServMDFe>")},
         [this] { mdfe.WebServices().StatusServico.Executar(); }},
        {"recibo do lote",
         {Soap("mdfeRecepcaoLoteResult", "<retEnviMDFe " + ns + ">" + cab +
                                             "<cStat>1O3</cStat><xMotivo>Lote recebido</xMotivo><cUF>35</cUF>"
                                             "<infRec><nRec>351000000000001</nRec><tMed>1</tMed></infRec>"
                                             "</retEnviMDFe>")},
         [&] {
             Novo();
             mdfe.Enviar(1);
         }},
        {"resultado do lote",
         {Soap("mdfeRecepcaoLoteResult", "<retEnviMDFe " + ns + ">" + cab +
                                             "<cStat>103</cStat><xMotivo>Lote recebido</xMotivo><cUF>35</cUF>"
                                             "<infRec><nRec>351000000000001</nRec><tMed>1</tMed></infRec>"
                                             "</retEnviMDFe>"),
          Soap("mdfeRetRecepcaoResult", "<retConsReciMDFe " + ns + ">" + cab +
                                            "<nRec>351000000000001</nRec><cStat>1O4</cStat><xMotivo>Lote "
                                            "processado</xMotivo><cUF>35</cUF></retConsReciMDFe>")},
         [&] {
             // The batch answer is good here and the result is the unreadable one, so the failure
             // comes in the second call.
             Novo();
             mdfe.Enviar(1);
         }},
        {"envio sincrono",
         {Soap("mdfeRecepcaoResult", "<retMDFe " + ns + ">" + cab +
                                         "<cUF>35</cUF><cStat>1O0</cStat><xMotivo>Autorizado</xMotivo></retMDFe>")},
         [&] {
             Novo();
             mdfe.Enviar(1, false, true);
         }},
        {"evento",
         {Soap("mdfeRecepcaoEventoResult", evento)},
         [&] {
             TInfEvento &e = mdfe.EventoMDFe().Evento.New().InfEvento;
             // No manifest is loaded in this case, so the key and the issuer are given by hand
             // instead of being completed by the engine.
             e.chMDFe = chave;
             e.CNPJCPF = "11222333000181";
             e.tpEvento = teEncerramento;
             e.dhEvento = EncodeDateTime(2026, 3, 11, 14, 0, 0, 0);
             e.detEvento.nProt = "941260000000001";
             e.detEvento.dtEnc = EncodeDate(2026, 3, 11);
             e.detEvento.cUF = 41;
             e.detEvento.cMun = 4106902;
             mdfe.EnviarEvento(1);
         }},
        {"situacao",
         {Soap("mdfeConsultaMDFResult", "<retConsSitMDFe " + ns + ">" + cab +
                                            "<cStat>1O0</cStat><xMotivo>Autorizado</xMotivo><cUF>35</cUF>"
                                            "</retConsSitMDFe>")},
         [&] { mdfe.Consultar(chave); }},
        {"evento da situacao",
         {Soap("mdfeConsultaMDFResult", "<retConsSitMDFe " + ns + ">" + cab +
                                            "<cStat>132</cStat><xMotivo>Encerrado</xMotivo><cUF>35</cUF>"
                                            "<procEventoMDFe versao=\"3.00\">" +
                                            evento + "</procEventoMDFe></retConsSitMDFe>")},
         [&] { mdfe.Consultar(chave, true); }},
        {"nao encerrados",
         {Soap("mdfeConsNaoEncResult", "<retConsMDFeNaoEnc " + ns + ">" + cab +
                                           "<cStat>11Z</cStat><xMotivo>Consulta</xMotivo><cUF>35</cUF>"
                                           "</retConsMDFeNaoEnc>")},
         [this] { mdfe.ConsultarMDFeNaoEnc("11222333000181"); }},
        {"distribuicao",
         {Soap("mdfeDistDFeInteresseResult", "<retDistMDFe " + ns + ">" + cab +
                                                 "<cStat>13B</cStat><xMotivo>Documentos localizados</xMotivo>"
                                                 "<ultNSU>000000000000001</ultNSU></retDistMDFe>")},
         [this] { mdfe.DistribuicaoDFePorUltNSU("", "0"); }},
        {"data da distribuicao",
         {Soap("mdfeDistDFeInteresseResult", "<retDistMDFe " + ns + ">" + cab +
                                                 "<cStat>138</cStat><xMotivo>Documentos localizados</xMotivo>"
                                                 "<dhResp>ontem</dhResp></retDistMDFe>")},
         [this] { mdfe.DistribuicaoDFePorUltNSU("", "0"); }},
    };
    for (const Caso &c : casos)
    {
        SCOPED_TRACE(c.nome);
        // The engine is shared by the cases, so the manifests and events of the previous one are
        // removed first; a manifest left over would count towards the limit of one.
        mdfe.Manifestos().Clear();
        mdfe.EventoMDFe().Evento.Clear();
        std::deque<std::string> fila(c.respostas.begin(), c.respostas.end());
        mdfe.OnTransmit = [&](const std::string &, const std::string &, const std::string &, const std::string &,
                              std::string &r, int &http, int &) {
            // ASSERT may be used here because the lambda returns nothing. It reports a call for
            // which the case has no answer.
            ASSERT_FALSE(fila.empty());
            r = fila.front();
            fila.pop_front();
            http = 200;
        };
        EXPECT_THROW(c.executar(), EZOVaDFeRespostaInvalida);
        // An empty queue shows that the operation got as far as the unreadable answer instead of
        // failing earlier.
        EXPECT_TRUE(fila.empty());
        // Cases that add no manifest pass through this loop without a check.
        for (size_t i = 0; i < mdfe.Manifestos().Count(); ++i)
        {
            EXPECT_EQ(mdfe.Manifestos()[i].MDFe().procMDFe.nProt, "");
            EXPECT_FALSE(mdfe.Manifestos()[i].Confirmado());
        }
        EXPECT_EQ(mdfe.WebServices().DistribuicaoDFe.docs.size(), 0u);
    }
}

TEST_F(MDFeAutoridade, ServicosEscrevemSeuLog)
{
    std::vector<std::string> log;
    // The handler leaves its flag alone, so it observes the log without marking messages as
    // handled.
    mdfe.OnGerarLog = [&](const std::string &l, bool &) { log.push_back(l); };
    // True when one of the entries contains the text; the entries hold several lines, so a
    // fragment may span a line break.
    const auto registrado = [&](const std::string &linha) {
        for (const std::string &l : log)
            if (l.find(linha) != std::string::npos)
                return true;
        return false;
    };
    ASSERT_TRUE(mdfe.WebServices().StatusServico.Executar());
    // The status entry has no space before the line break, while the other services below write
    // one, so the fragments differ on purpose.
    EXPECT_TRUE(registrado("Status Código: 107\r\nStatus Descrição: "));
    EXPECT_TRUE(registrado("UF: SP\r\n"));

    Manifesto &m = Novo();
    ASSERT_TRUE(mdfe.Enviar(1, false, true));
    EXPECT_TRUE(registrado("chMDFe: " + m.NumID() + " \r\n"));
    // Emptied so that a fragment found next belongs to the situation query and not to the send,
    // which also logs the key.
    log.clear();
    ASSERT_TRUE(mdfe.Consultar());
    const TMDFeConsulta &c = mdfe.WebServices().Consulta;
    EXPECT_TRUE(registrado("Identificador: " + m.NumID() + " \r\nAmbiente: 2 \r\n"));
    EXPECT_TRUE(registrado("Chave Acesso: " + m.NumID() + " \r\n"));
    EXPECT_TRUE(
        registrado("Protocolo: " + m.MDFe().procMDFe.nProt + " \r\nDigest Value: " + c.protMDFe.digVal + " \r\n"));
    EXPECT_TRUE(registrado("Status Código: 100 \r\n"));

    log.clear();
    EXPECT_TRUE(mdfe.ConsultarMDFeNaoEnc("11222333000181"));
    EXPECT_TRUE(registrado("Status Código: 112 \r\n"));
    EXPECT_TRUE(registrado("UF: SP \r\n"));
}

TEST_F(MDFeAutoridade, ConsultaDosNaoEncerradosPeloComponente)
{
    Manifesto &m = Novo();
    ASSERT_TRUE(mdfe.Enviar(1, false, true));
    // Goes through the component's own method rather than the service object, and must give the
    // same list and, with 113, the same exception.
    EXPECT_TRUE(mdfe.ConsultarMDFeNaoEnc("11222333000181"));
    ASSERT_EQ(mdfe.WebServices().ConsMDFeNaoEnc.InfMDFe.Count(), 1u);
    EXPECT_EQ(mdfe.WebServices().ConsMDFeNaoEnc.InfMDFe[0].chMDFe, m.NumID());
    sefaz.Responder(S::MDFeNaoEncerrados, TRespostaSefaz::Codigo(113));
    EXPECT_THROW(mdfe.ConsultarMDFeNaoEnc("11222333000181"), EZOVaDFeException);
}

TEST_F(MDFeAutoridade, ProcessadoComProtocoloAssinadoVoltaIgual)
{
    // The authority signs its protocol: read and written back, the processed document keeps that signature.
    Manifesto &m = Novo();
    ASSERT_TRUE(mdfe.Enviar(1, false, true));
    const std::string processado = m.XMLOriginal();
    // Without a signature on the protocol the comparison below would prove nothing about it.
    ASSERT_NE(processado.find("</infProt><Signature"), std::string::npos);
    TZOVaMDFe outro;
    mdfeteste::Configurar(outro);
    ASSERT_TRUE(outro.Manifestos().LoadFromString(processado));
    // A fresh engine has nothing but what it loaded, so a part it failed to read would be missing
    // from this text.
    const std::string reescrito = outro.Manifestos()[0].GerarXML();
    EXPECT_EQ(mdfeteste::Validar(reescrito, "procMDFe_v3.00.xsd"), "");
    // Equal element by element; the line breaks around the certificate's Base64 text are no content.
    const auto semEspacos = [](const std::string &x) {
        // Strips the white space next to tags and leaves the text inside an element as it is,
        // apart from its ends.
        return std::regex_replace(std::regex_replace(x, std::regex(">\\s+"), ">"), std::regex("\\s+<"), "<");
    };
    EXPECT_EQ(mdfeteste::Canonico(semEspacos(reescrito)), mdfeteste::Canonico(semEspacos(processado)));
}

// A cancellation of a manifest loaded without its protocol asks the authority's situation once for it; one whose
// manifest holds it asks nothing.
TEST_F(MDFeAutoridade, CancelamentoSemProtocoloConsultaASituacao)
{
    Manifesto &m = Novo();
    m.Assinar();
    // Taken before the send, because afterwards the manifest carries its protocol.
    const std::string assinado = m.XMLAssinado();
    ASSERT_TRUE(mdfe.Enviar(1, false, true));
    const std::string protocolo = m.MDFe().procMDFe.nProt;
    ASSERT_FALSE(protocolo.empty());

    for (const bool comProtocolo : {false, true})
    {
        SCOPED_TRACE(comProtocolo ? "with its protocol" : "without its protocol");
        // A new engine for each case, so the protocol can come only from the text loaded or from
        // the authority.
        TZOVaMDFe outro;
        mdfeteste::Configurar(outro);
        outro.Configuracoes().WebServices().setArquivoCA(sefaz.ArquivoCA());
        outro.Configuracoes().WebServices().Params = sefaz.TabelaServicos("SP");
        ASSERT_TRUE(outro.Manifestos().LoadFromString(comProtocolo ? m.XMLOriginal() : assinado));
        ASSERT_EQ(outro.Manifestos()[0].MDFe().procMDFe.nProt, comProtocolo ? protocolo : "");
        // Counted before the event, so the query made by the previous case does not disturb the
        // comparison.
        const size_t consultas = sefaz.Pedidos(S::MDFeConsulta).size();
        TInfEvento &e = outro.EventoMDFe().Evento.New().InfEvento;
        e.tpEvento = teCancelamento;
        e.dhEvento = EncodeDateTime(2026, 3, 10, 12, 0, 0, 0);
        e.detEvento.xJust = "Carga nao embarcada por avaria";
        ASSERT_TRUE(outro.EnviarEvento(1));
        // In both cases the engine writes the protocol into the event, which the test had left
        // without one.
        EXPECT_EQ(e.detEvento.nProt, protocolo);
        EXPECT_EQ(sefaz.Pedidos(S::MDFeConsulta).size(), consultas + (comProtocolo ? 0u : 1u));
        const auto eventos = sefaz.Pedidos(S::MDFeEvento);
        ASSERT_FALSE(eventos.empty());
        EXPECT_NE(eventos.back().Mensagem.find("<nProt>" + protocolo + "</nProt>"), std::string::npos);
    }
}

// The outcome of a send by the codes of the answer and of its protocol: processed but not confirmed is attached
// (with the envelope only when synchronous), a batch answer that is no authorisation leaves the manifest as it was.
TEST_F(MDFeAutoridade, ResultadoDoEnvioPelosCodigos)
{
    // cStatItem is the code of the protocol, and cStat that of the answer around it. The polled
    // rows leave cStat at 0, since only the protocol's code is set for them.
    struct Caso
    {
        const char *nome;
        bool sincrono;
        int cStat, cStatItem;
        bool resultado;
        int cStatManifesto;
        bool envelope;
    };
    // In the first row the answer says 100 while its protocol says 110: the send succeeds, yet the
    // manifest takes 110. In the third the same 110 arrives by polling: the send fails and the
    // manifest takes the code without the envelope.
    const Caso casos[] = {
        {"synchronous 100 with protocol 110", true, 100, 110, true, 110, true},
        {"synchronous 104", true, 104, 0, false, 0, false},
        {"polled protocol 110", false, 0, 110, false, 110, false},
        {"polled protocol 100", false, 0, 100, true, 100, true},
    };
    for (const Caso &c : casos)
    {
        SCOPED_TRACE(c.nome);
        mdfe.Manifestos().Clear();
        Manifesto &m = Novo();
        if (c.sincrono)
            sefaz.Responder(S::MDFeRecepcaoSinc, TRespostaSefaz::Codigo(c.cStat, c.cStatItem));
        else
        {
            // The outcome is registered by key, so the manifest is signed first to have its key
            // settled.
            m.Assinar();
            sefaz.ResultadoDaChave(m.NumID(), c.cStatItem);
        }
        // Marking messages as handled makes a failed send return false, so every row can be
        // compared by its result.
        mdfe.OnGerarLog = [](const std::string &, bool &tratado) { tratado = true; };
        EXPECT_EQ(mdfe.Enviar(1, false, c.sincrono), c.resultado);
        EXPECT_EQ(m.cStat(), c.cStatManifesto);
        EXPECT_EQ(m.XMLOriginal().find("<mdfeProc") != std::string::npos, c.envelope);
        if (!c.sincrono && !c.resultado)
        {
            const std::string &msg = mdfe.WebServices().Retorno.Msg;
            // 604 is the number of the filled manifest and 110 the code of its protocol; the
            // reason follows them in the text.
            EXPECT_EQ(msg.rfind("Manifesto(s) não confirmado(s):\r\n604->110-", 0), 0u) << msg;
        }
    }
}

// A cancelled situation gives the manifest only its code; an answer entry of another key leaves the event
// unanswered and writes no file.
TEST_F(MDFeAutoridade, SituacaoCanceladaEEventoDeOutraChave)
{
    mdfe.Configuracoes().Arquivos().PathEvento = pasta / "eventos";
    Manifesto &m = Novo();
    ASSERT_TRUE(mdfe.Enviar(1, false, true));
    // Kept to show that the cancelled situation changes the code alone and leaves the processed
    // document as it was.
    const std::string processado = m.XMLOriginal();
    sefaz.Responder(S::MDFeConsulta, TRespostaSefaz::Codigo(101));
    EXPECT_TRUE(mdfe.Consultar(""));
    EXPECT_EQ(mdfe.WebServices().Consulta.cStat, 101);
    EXPECT_EQ(m.cStat(), 101);
    EXPECT_EQ(m.XMLOriginal(), processado);

    struct Caso
    {
        const char *nome;
        int cStat;
        bool outraChave, respondido;
    };
    // Both rows answer with code 135, so the key in the answer is the one thing that separates
    // them.
    for (const Caso &c : {Caso{"its key", 135, false, true}, Caso{"another key", 135, true, false}})
    {
        SCOPED_TRACE(c.nome);
        mdfe.Configuracoes().Arquivos().Salvar = true;
        mdfe.EventoMDFe().Evento.Clear();
        TInfEvento &e = mdfe.EventoMDFe().Evento.New().InfEvento;
        e.tpEvento = teEncerramento;
        e.dhEvento = EncodeDateTime(2026, 3, 11, 14, 0, 0, 0);
        e.detEvento.nProt = m.MDFe().procMDFe.nProt;
        e.detEvento.dtEnc = EncodeDate(2026, 3, 11);
        e.detEvento.cUF = 41;
        e.detEvento.cMun = 4106902;
        TRespostaSefaz r = TRespostaSefaz::Codigo(c.cStat);
        if (c.outraChave)
        {
            // Built from the manifest's own key with its last nine digits before the check digit
            // replaced, so it is well formed but names another manifest.
            std::string k = m.NumID().substr(0, 34) + "999999999";
            r.chMDFe = k.substr(0, 43) + std::to_string(mdfeteste::DigitoMod11(k.substr(0, 43)));
        }
        sefaz.Responder(S::MDFeEvento, r);
        // The folder is removed before the call, so its existence afterwards tells whether this
        // case wrote the event.
        fs::remove_all(pasta / "eventos");
        // The send returns true in both rows; a caller finds out that the event went unanswered
        // from its empty XML.
        EXPECT_TRUE(mdfe.EnviarEvento(1));
        const TRetInfEvento &ret = mdfe.EventoMDFe().Evento[0].RetInfEvento;
        EXPECT_EQ(ret.XML.empty(), !c.respondido);
        EXPECT_EQ(ret.NomeArquivo.empty(), !c.respondido);
        EXPECT_EQ(fs::exists(pasta / "eventos"), c.respondido);
    }
}

// A manifest of another environment than the engine's is refused before the call; a status service that does not
// answer says so in its own words.
TEST_F(MDFeAutoridade, AmbienteDiferenteEStatusInoperante)
{
    Manifesto &m = Novo();
    // The engine is configured for the test environment, so the manifest now disagrees with it.
    m.MDFe().Ide.tpAmb = taProducao;
    try
    {
        mdfe.WebServices().Envia("1", true);
        // ADD_FAILURE lets the test go on, so the status half below still runs when this one
        // fails.
        ADD_FAILURE() << "sent";
    }
    catch (const std::exception &e)
    {
        EXPECT_NE(std::string(e.what()).find("Ambiente do XML (tpAmb) é diferente do configurado no Componente "
                                             "(Configuracoes.WebServices.Ambiente)"),
                  std::string::npos)
            << e.what();
    }
    EXPECT_TRUE(sefaz.Pedidos(S::MDFeRecepcaoSinc).empty());

    // The authority answers with an HTTP error instead of a message, which the service must report
    // in its own text.
    sefaz.Responder(S::MDFeStatus, TRespostaSefaz::HTTP(500));
    try
    {
        mdfe.WebServices().StatusServico.Executar();
        ADD_FAILURE() << "answered";
    }
    catch (const EZOVaDFeException &e)
    {
        EXPECT_NE(std::string(e.what()).find("WebService Consulta Status serviço:\r\n- Inativo ou Inoperante tente "
                                             "novamente."),
                  std::string::npos)
            << e.what();
    }
}

// An authority answering with its elements under a namespace prefix is read by every service as the same answer
// unprefixed: the batch and its result give the manifest its protocol, the situation gives the closing, the
// not-closed query its list.
TEST_F(MDFeAutoridade, RespostasComPrefixoSeguemOMesmoCaminho)
{
    const std::string ns = "xmlns=\"http://www.portalfiscal.inf.br/mdfe\" versao=\"3.00\"";
    const std::string cab = "<tpAmb>2</tpAmb><verAplic>SVRS1</verAplic>";
    // The queue holds functions and not texts, because the answers quote the manifest's key and
    // digest, which are settled once the engine has signed it during the send.
    std::deque<std::function<std::string()>> fila;
    mdfe.OnTransmit = [&](const std::string &, const std::string &, const std::string &, const std::string &,
                          std::string &r, int &http, int &) {
        ASSERT_FALSE(fila.empty());
        r = fila.front()();
        fila.pop_front();
        http = 200;
    };
    Manifesto &m = Novo();
    // The digest is copied from the manifest itself, so the check of the protocol against the
    // document passes.
    const auto protocolo = [&](const std::string &nProt) {
        return "<protMDFe versao=\"3.00\"><infProt><tpAmb>2</tpAmb><verAplic>SVRS1</verAplic><chMDFe>" + m.NumID() +
               "</chMDFe><dhRecbto>2026-03-10T09:16:30-03:00</dhRecbto><nProt>" + nProt + "</nProt><digVal>" +
               m.MDFe().signature.DigestValue +
               "</digVal><cStat>100</cStat><xMotivo>Autorizado o uso do MDF-e"
               "</xMotivo></infProt></protMDFe>";
    };
    // The prefix is put on the message alone; the SOAP envelope around it keeps its own.
    fila.push_back([&] {
        return Soap("mdfeRecepcaoLoteResult",
                    mdfeteste::Prefixado("<retEnviMDFe " + ns +
                                         "><tpAmb>2</tpAmb><cUF>35</cUF><verAplic>SVRS1</verAplic><cStat>103</cStat>"
                                         "<xMotivo>Lote recebido</xMotivo><infRec><nRec>351000000000077</nRec>"
                                         "<dhRecbto>2026-03-10T09:15:00-03:00</dhRecbto><tMed>1</tMed></infRec>"
                                         "</retEnviMDFe>"));
    });
    fila.push_back([&] {
        return Soap("mdfeRetRecepcaoResult",
                    mdfeteste::Prefixado("<retConsReciMDFe " + ns + ">" + cab +
                                         "<nRec>351000000000077</nRec><cStat>104</cStat><xMotivo>Lote processado"
                                         "</xMotivo><cUF>35</cUF>" +
                                         protocolo("941260000000077") + "</retConsReciMDFe>"));
    });
    ASSERT_TRUE(mdfe.Enviar(1));
    EXPECT_EQ(mdfe.WebServices().Enviar.Recibo(), "351000000000077");
    EXPECT_EQ(m.MDFe().procMDFe.nProt, "941260000000077");
    EXPECT_TRUE(m.Confirmado());
    // The processed document must be valid although the protocol arrived under a prefix, so the
    // spelling of the answer must not leak into it in a way that breaks the schema.
    EXPECT_EQ(mdfeteste::Validar(m.XMLOriginal(), "procMDFe_v3.00.xsd"), "");

    // The event element is nested within another of the same name, and the protocol of the
    // situation answer is wrapped twice in the same manner, so the reader has to look for the
    // inner one.
    const std::string evento =
        "<procEventoMDFe versao=\"3.00\"><procEventoMDFe versao=\"3.00\"><retEventoMDFe versao=\"3.00\"><infEvento "
        "Id=\"ID941260000000078\">" +
        cab + "<cOrgao>35</cOrgao><cStat>135</cStat><xMotivo>Evento registrado</xMotivo><chMDFe>" + m.NumID() +
        "</chMDFe><tpEvento>110112</tpEvento><nSeqEvento>1</nSeqEvento><dhRegEvento>2026-03-12T18:40:05-03:00"
        "</dhRegEvento><nProt>941260000000078</nProt></infEvento></retEventoMDFe></procEventoMDFe></procEventoMDFe>";
    fila.push_back([&] {
        return Soap("mdfeConsultaMDFResult",
                    mdfeteste::Prefixado("<retConsSitMDFe " + ns + ">" + cab +
                                         "<cStat>132</cStat><xMotivo>Encerrado</xMotivo><cUF>35</cUF><protMDFe "
                                         "versao=\"3.00\">" +
                                         protocolo("941260000000077") + "</protMDFe>" + evento + "</retConsSitMDFe>"));
    });
    ASSERT_TRUE(mdfe.Consultar());
    const TMDFeConsulta &c = mdfe.WebServices().Consulta;
    EXPECT_EQ(c.cStat, 132);
    // The closing's number takes precedence over the protocol ending in 77 that the same answer
    // carries.
    EXPECT_EQ(c.Protocolo, "941260000000078");
    ASSERT_EQ(c.procEventoMDFe.Count(), 1u);
    EXPECT_EQ(c.procEventoMDFe[0].RetEventoMDFe.retEvento[0].cStat, 135);
    // The manifest follows the situation and moves from 100 to 132.
    EXPECT_EQ(m.MDFe().procMDFe.cStat, 132);

    fila.push_back([&] {
        return Soap("mdfeConsNaoEncResult",
                    mdfeteste::Prefixado("<retConsMDFeNaoEnc " + ns + ">" + cab +
                                         "<cStat>112</cStat><xMotivo>Consulta realizada</xMotivo><cUF>35</cUF>"
                                         "<infMDFe><chMDFe>" +
                                         m.NumID() +
                                         "</chMDFe><nProt>941260000000077</nProt></infMDFe>"
                                         "</retConsMDFeNaoEnc>"));
    });
    ASSERT_TRUE(mdfe.ConsultarMDFeNaoEnc("11222333000181"));
    const TMDFeConsultaMDFeNaoEnc &n = mdfe.WebServices().ConsMDFeNaoEnc;
    EXPECT_EQ(n.cStat, 112);
    ASSERT_EQ(n.InfMDFe.Count(), 1u);
    EXPECT_EQ(n.InfMDFe[0].chMDFe, m.NumID());
    EXPECT_EQ(n.InfMDFe[0].nProt, "941260000000077");
    // The four answers were used, one per call, with no request left over.
    EXPECT_TRUE(fila.empty());
}

// The situation's protocol is conferred against the manifest's digest only when the manifest holds one: a manifest
// loaded unsigned takes it, a signed one whose digest differs refuses it.
TEST_F(MDFeAutoridade, SituacaoConfereODigestSoDeManifestoAssinado)
{
    Manifesto &m = Novo();
    // Signing gives the manifest the digest that the protocol will be compared with, and no send
    // is made.
    m.Assinar();
    const std::string chave = m.NumID();
    const std::string assinado = m.XMLAssinado();
    ASSERT_EQ(chave.size(), 44u);
    // The protocol names the right key and differs from the signed manifest in its digest alone.
    const std::string resposta =
        Soap("mdfeConsultaMDFResult",
             "<retConsSitMDFe xmlns=\"http://www.portalfiscal.inf.br/mdfe\" versao=\"3.00\"><tpAmb>2</tpAmb><verAplic>"
             "SVRS1</verAplic><cStat>100</cStat><xMotivo>Autorizado o uso do MDF-e</xMotivo><cUF>35</cUF><protMDFe "
             "versao=\"3.00\"><protMDFe versao=\"3.00\"><infProt><tpAmb>2</tpAmb><verAplic>SVRS1</verAplic><chMDFe>" +
                 chave +
                 "</chMDFe><dhRecbto>2026-03-10T09:16:30-03:00</dhRecbto><nProt>941260000000091</nProt><digVal>"
                 "AAAAAAAAAAAAAAAAAAAAAAAAAAA=</digVal><cStat>100</cStat><xMotivo>Autorizado o uso do MDF-e</xMotivo>"
                 "</infProt></protMDFe></protMDFe></retConsSitMDFe>");
    mdfe.OnTransmit = [&](const std::string &, const std::string &, const std::string &, const std::string &,
                          std::string &r, int &http, int &) {
        r = resposta;
        http = 200;
    };
    try
    {
        mdfe.Consultar();
        FAIL() << "protocolo de outro documento aceito";
    }
    catch (const EZOVaDFeException &e)
    {
        EXPECT_NE(std::string(e.what()).find("DigestValue do documento " + chave + " não confere."), std::string::npos)
            << e.what();
    }
    // The exception comes before the protocol is stored, so the manifest is left as it was.
    EXPECT_EQ(m.MDFe().procMDFe.nProt, "");

    // The same document loaded without its signature.
    mdfe.Manifestos().Clear();
    const size_t assinatura = assinado.find("<Signature");
    ASSERT_NE(assinatura, std::string::npos);
    // Cuts the text where the signature begins and closes the root again, which leaves a
    // well-formed manifest without a digest.
    const std::string semAssinatura = assinado.substr(0, assinatura) + "</MDFe>";
    ASSERT_TRUE(mdfe.Manifestos().LoadFromString(semAssinatura));
    Manifesto &carregado = mdfe.Manifestos()[0];
    ASSERT_EQ(carregado.MDFe().signature.DigestValue, "");
    // The same answer as before is accepted now, because there is no digest to compare it with,
    // and its protocol is stored with the digest it came with.
    ASSERT_TRUE(mdfe.Consultar());
    EXPECT_EQ(carregado.MDFe().procMDFe.nProt, "941260000000091");
    EXPECT_EQ(carregado.MDFe().procMDFe.digVal, "AAAAAAAAAAAAAAAAAAAAAAAAAAA=");
}
