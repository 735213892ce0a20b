// The NFS-e component against the local HTTPS service answering as an ABRASF provider (2.04 and 1.00) through the
// shipped provider files and a city file written here: the batch as the provider receives it (schema, signatures),
// the receipt, the situation polling, the queries and their NFS-e lists, refusals and failing replies.
#include <gtest/gtest.h>

#include <filesystem>
#include <regex>

#include "base/DateTime.h"
#include "base/ZOVaUtil.h"
#include "fiscal/common/ZOVaDFeException.h"
#include "fiscal/nfse/component/ZOVaNFSe.h"
#include "fiscal/nfse/webservices/ZOVaNFSeWebServices.h"
#include "testing/Arquivos.h"
#include "testing/DFeTestSupport.h"
#include "testing/GrafiasXml.h"
#include "fiscal/nfse/tests/MotorNFSeTeste.h"
#include "testing/SchemaXml.h"

using namespace kivotest;
using namespace nfseteste;
namespace fs = std::filesystem;

namespace
{
// Receipt of an accepted 2.04 batch, shared by the tests that need a successful send. Its protocol
// 123 and its time of 10:30:00 on 2024-03-15 are read back from the documents, so a change here
// breaks assertions in other tests.
const std::string kRecibo204 = "<EnviarLoteRpsResposta xmlns=\"" + kNs2 +
                               "\"><NumeroLote>1</NumeroLote><DataRecebimento>2024-03-15T10:30:00</DataRecebimento>"
                               "<Protocolo>123</Protocolo></EnviarLoteRpsResposta>";

// The normal 2.04 send seen from the provider's side. Two RPS go out in one request, the batch is
// taken out of the envelope, unescaped and checked as a document of its own, and then the receipt
// must have reached both documents. The integer form of Enviar is used here, and the text form in
// most other tests.
TEST(ZOVaNFSeWebServices, EnviarDoisRpsAbrasf204)
{
    Motor m("ABRASFv2");
    // The prepared answer is validated before it is used. If it broke the schema, a later failure
    // would point at the component when the test data was at fault. ASSERT stops the test, because
    // nothing after it would mean anything.
    ASSERT_EQ(ValidarSchema(kRecibo204, "nfse/ABRASF/nfse_v2_04.xsd"), "");
    // The answer file is named after the last part of the SOAP action: the action ending in
    // "/RecepcionarLoteRps" is answered by RecepcionarLoteRps.xml. A wrong name here leaves the
    // operation without its answer.
    m.Responder("RecepcionarLoteRps.xml", Resposta204("RecepcionarLoteRps", kRecibo204));
    m.Rps("1");
    m.Rps("2");
    ASSERT_TRUE(m.nfse.Enviar(1, false));

    const auto req = m.servico->Requisicoes();
    // ASSERT and not EXPECT, because req[0] is read right after and would be out of range on an
    // empty list.
    ASSERT_EQ(req.size(), 1u);
    EXPECT_EQ(Valor(req[0], "path"), "/nfse");
    EXPECT_EQ(Valor(req[0], "Content-Type"), "text/xml");
    // The quotes belong to the header's value: SOAP 1.1 sends the action as a quoted string, and
    // the comparison is exact.
    EXPECT_EQ(Valor(req[0], "SOAPAction"), "\"http://nfse.abrasf.org.br/RecepcionarLoteRps\"");
    // Bodies are numbered from 1 while the request list is indexed from 0, so Corpo(1) is the body
    // of req[0]. The same offset holds throughout these tests.
    const std::string corpo = m.servico->Corpo(1);
    // The data part travels as escaped text inside the envelope. One unescape gives the document
    // the provider would parse, and the schema and signature checks must run on that text and not
    // on the envelope.
    const std::string lote = Desescapar(Entre(corpo, "<nfseDadosMsg>", "</nfseDadosMsg>"));
    ASSERT_FALSE(lote.empty()) << corpo;
    EXPECT_EQ(ValidarSchema(lote, "nfse/ABRASF/nfse_v2_04.xsd"), "") << lote;
    // Two RPS signatures plus the one of the batch make three. The blank after the name matters:
    // without it SignatureValue and SignatureMethod would be counted too.
    EXPECT_EQ(Ocorrencias(lote, "<Signature "), 3u);
    // Signatures are numbered from 1. The names in braces are the elements whose "Id" attribute
    // has to count as an XML ID: a signature points at its target by "#" and that id, and the
    // reference cannot be resolved unless the attribute is declared so.
    for (int n = 1; n <= 3; ++n)
        EXPECT_EQ(VerificarAssinatura(lote, n, "Id", {kNs2 + ":InfDeclaracaoPrestacaoServico", kNs2 + ":LoteRps"}), "")
            << n;
    // The header goes escaped as well, with the 2.04 version.
    EXPECT_NE(Desescapar(Entre(corpo, "<nfseCabecMsg>", "</nfseCabecMsg>")).find("<versaoDados>2.04</versaoDados>"),
              std::string::npos);
    // One receipt answers for the whole batch, so each of its documents must hold the protocol and
    // the time of receipt, not just the first.
    for (int i = 0; i < 2; ++i)
    {
        EXPECT_EQ(m.nfse.NotasFiscais()[i].NFSe().Protocolo, "123");
        // In this format "nn" is the minutes and "mm" the month. Writing "mm" for both would
        // compare the month 03 with the minutes 30.
        EXPECT_EQ(FormatDateTime("yyyy-mm-dd hh:nn:ss", m.nfse.NotasFiscais()[i].NFSe().dhRecebimento),
                  "2024-03-15 10:30:00");
    }
    EXPECT_EQ(m.nfse.Status(), stNFSeIdle);
}

// With ConsultaLoteAposEnvio on, Enviar goes on to query the batch with the protocol it has just
// received and repeats the query while the answer shows the batch as not processed. Three retries
// give four queries, so with the send the service sees 1 + 4 = 5 requests, and a batch that stays
// unprocessed ends as an error.
TEST(ZOVaNFSeWebServices, ConsultaDoLoteAposEnvioRepeteEnquantoNaoProcessado)
{
    Motor m("ABRASFv2");
    // A valid answer with a situation and no invoice list. Situation 2 stands here for a batch
    // still waiting, which is what keeps the query repeating.
    const std::string aguardando =
        "<ConsultarLoteRpsResposta xmlns=\"" + kNs2 + "\"><Situacao>2</Situacao></ConsultarLoteRpsResposta>";
    ASSERT_EQ(ValidarSchema(aguardando, "nfse/ABRASF/nfse_v2_04.xsd"), "");
    m.Responder("RecepcionarLoteRps.xml", Resposta204("RecepcionarLoteRps", kRecibo204));
    m.Responder("ConsultarLoteRps.xml", Resposta204("ConsultarLoteRps", aguardando));
    auto &cfg = m.nfse.Configuracoes();
    cfg.Geral().ConsultaLoteAposEnvio = true;
    cfg.WebServices().setTentativas(3);
    // The interval is set to 500 but the recorded pauses are of 1000, so the wait between queries
    // has a floor of one second. A longer interval such as 1500 is kept as given, as the situation
    // test shows.
    cfg.WebServices().setIntervaloTentativas(500);
    m.Rps("1");
    // Never processed: the send does not read as a success.
    const std::string erro = m.Erro([&] { m.nfse.Enviar("1", false); });
    EXPECT_EQ(erro, "O provedor não retornou o resultado de [Consultar Lote]");
    const auto req = m.servico->Requisicoes();
    ASSERT_EQ(req.size(), 5u);
    // The loop starts at 1 because request 0 is the send. The four that remain must all be batch
    // queries, which shows that a retry repeats the query and never the send; a repeated send
    // would register the batch twice.
    for (size_t i = 1; i < req.size(); ++i)
        EXPECT_EQ(Valor(req[i], "SOAPAction"), "\"http://nfse.abrasf.org.br/ConsultarLoteRps\"") << i;
    // The query carries the send's protocol and validates as the provider reads it.
    const std::string consulta = Desescapar(Entre(m.servico->Corpo(2), "<nfseDadosMsg>", "</nfseDadosMsg>"));
    EXPECT_EQ(ValidarSchema(consulta, "nfse/ABRASF/nfse_v2_04.xsd"), "") << consulta;
    EXPECT_NE(consulta.find("<Protocolo>123</Protocolo>"), std::string::npos);
    // Three pauses for four queries: the wait comes between attempts, and none follows the last
    // one. The pauses are recorded by the harness in place of real waiting.
    EXPECT_EQ(m.pausas, std::vector<unsigned>(3, 1000));
    EXPECT_EQ(m.nfse.Status(), stNFSeIdle);
}

// GerarLote does the building, signing and validating of a send but stops at the saved file. The
// test checks the limit passed by the caller, then the file, and that the service was never
// contacted.
TEST(ZOVaNFSeWebServices, GerarLoteSalvaOLoteAssinadoSemEnviar)
{
    Motor m("ABRASFv2");
    m.Rps("1");
    m.Rps("2");
    m.Rps("3");
    // The second argument replaces the default limit: three RPS against a maximum of 2 are
    // refused, while the next call, without that argument, accepts the same three. The refusal
    // leaves the list usable.
    EXPECT_EQ(m.Erro([&] { m.nfse.GerarLote("4", 2); }),
              "ERRO: Conjunto de RPS transmitidos (máximo de 2 RPS) excedido. Quantidade atual: 3");
    ASSERT_TRUE(m.nfse.GerarLote("4"));
    EXPECT_TRUE(m.servico->Requisicoes().empty());
    // After the batch is generated, the document's NomeArq holds the path of the batch file. The
    // name is the batch number followed by the suffix, so batch "4" gives 4-lot-rps.xml.
    const std::string &arquivo = m.nfse.NotasFiscais()[0].NomeArq;
    EXPECT_EQ(arquivo, m.pasta / "salvos/4-lot-rps.xml");
    const std::string lote = LerArquivo(arquivo);
    EXPECT_EQ(ValidarSchema(lote, "nfse/ABRASF/nfse_v2_04.xsd"), "") << lote;
    // Three RPS carry one signature each, so number 4 is the one left for the batch. It is checked
    // on the text read from disk, which also shows that saving did not alter a signed byte.
    EXPECT_EQ(VerificarAssinatura(lote, 4, "Id", {kNs2 + ":InfDeclaracaoPrestacaoServico", kNs2 + ":LoteRps"}), "");
    EXPECT_EQ(m.nfse.Status(), stNFSeIdle);
}

// Signing or not, the RPS that goes into the batch is XMLAssinado, and with saving on the RPS is kept as signed.
TEST(ZOVaNFSeWebServices, RpsAssinadoOuNaoVaiAoLoteESalvo)
{
    Motor m("ABRASFv2");
    m.nfse.Configuracoes().Arquivos().PathRPS = m.pasta / "rps";
    m.Rps("5");
    NotaFiscal &nf = m.nfse.NotasFiscais()[0];
    nf.Assinar(false);
    // The unsigned text is the reference for the next comparison. It is checked for the RPS number
    // first, since two empty strings would also be equal.
    ASSERT_NE(nf.XMLOriginal().find("<Numero>5</Numero>"), std::string::npos) << nf.XMLOriginal();
    // Without signing, XMLAssinado still receives the text. The batch is built from that field, so
    // leaving it empty would drop the RPS from the batch.
    EXPECT_EQ(nf.XMLAssinado, nf.XMLOriginal());
    // PathRPS decides the folder of the saved RPS. The default folder, seen in other tests, is
    // Recibos under the folder of saved files.
    ASSERT_EQ(fs::path(nf.NomeArqRps).parent_path(), m.pasta / "rps");
    EXPECT_NE(LerArquivo(nf.NomeArqRps).find("<Numero>5</Numero>"), std::string::npos);
    EXPECT_EQ(LerArquivo(nf.NomeArqRps).find("<Signature"), std::string::npos);

    // The second call signs the same document and writes over the file of the first, so NomeArqRps
    // must lead to the signed text and no unsigned copy stays under that name.
    nf.Assinar(true);
    EXPECT_NE(nf.XMLAssinado.find("<Signature"), std::string::npos);
    EXPECT_NE(LerArquivo(nf.NomeArqRps).find("<Signature"), std::string::npos); // the same file, now signed

    m.Rps("6");
    // With saving off there is no file, and NomeArqRps stays empty to say so. XMLAssinado is
    // filled all the same, because the batch does not depend on what was written to disk.
    m.nfse.Configuracoes().Arquivos().Salvar = false;
    m.nfse.NotasFiscais()[1].Assinar(false);
    EXPECT_TRUE(m.nfse.NotasFiscais()[1].NomeArqRps.empty());
    EXPECT_FALSE(m.nfse.NotasFiscais()[1].XMLAssinado.empty());
}

// The two ends of the count check, with an empty list and with one RPS too many. Both are refused
// before any request, and the message gives the limit and the current count.
TEST(ZOVaNFSeWebServices, LimitesDoLoteNaoEnviamNada)
{
    Motor m("ABRASFv2");
    // This must run before the loop below, while the list is still empty.
    EXPECT_EQ(m.Erro([&] { m.nfse.Enviar("1"); }), "ERRO: Nenhum RPS adicionado ao Lote");
    // 51 is the first count over the default limit of 50, so the check is tried right at its edge.
    for (int i = 1; i <= 51; ++i)
        m.Rps(std::to_string(i));
    EXPECT_EQ(m.Erro([&] { m.nfse.Enviar("1"); }),
              "ERRO: Conjunto de RPS transmitidos (máximo de 50 RPS) excedido. Quantidade atual: 51");
    EXPECT_TRUE(m.servico->Requisicoes().empty());
}

// The integer forms count the batch as the text ones do, and send nothing either.
TEST(ZOVaNFSeWebServices, FormasInteirasContamOLote)
{
    Motor m("ABRASFv2");
    // The list is still empty. TesteEnviar reports the missing RPS here, although with an RPS
    // loaded this provider refuses the operation as not offered, so the count is checked before
    // the provider's support.
    EXPECT_EQ(m.Erro([&] { m.nfse.GerarLote(4); }), "ERRO: Nenhum RPS adicionado ao Lote");
    EXPECT_EQ(m.Erro([&] { m.nfse.TesteEnviar(4); }), "ERRO: Nenhum RPS adicionado ao Lote");
    for (int i = 1; i <= 3; ++i)
        m.Rps(std::to_string(i));
    // The limit given by the caller also holds in the integer form: 3 RPS against 2. A form that
    // forgot to pass it on would accept the batch under the default of 50.
    EXPECT_EQ(m.Erro([&] { m.nfse.GerarLote(4, 2); }),
              "ERRO: Conjunto de RPS transmitidos (máximo de 2 RPS) excedido. Quantidade atual: 3");
    EXPECT_TRUE(m.servico->Requisicoes().empty());
    // The services table holds no NFS-e operation: the version is refused by name, never guessed.
    const std::string erro = m.Erro([&] { m.nfse.LerVersaoDeParams(LayNfseRecepcaoLote); });
    EXPECT_NE(erro.find("\"NfseRecepcaoLote\""), std::string::npos) << erro;
}

// The batch is validated against the schema before it is transmitted. One RPS with a missing field
// is enough to stop the whole batch, and the error must say which batch failed and which element.
TEST(ZOVaNFSeWebServices, LoteForaDoSchemaNaoEEnviado)
{
    Motor m("ABRASFv2");
    m.Rps("1");
    m.Rps("2");
    // The second RPS is the one spoiled, so a validation that looked only at the first would let
    // the batch through.
    m.nfse.NotasFiscais()[1].NFSe().Servico.ItemListaServico.clear(); // required by the schema
    const std::string erro = m.Erro([&] { m.nfse.Enviar("9", false); });
    // rfind with position 0 is a test for "starts with": it tries a match at the beginning and
    // nowhere else. The same form is used in many checks below.
    EXPECT_EQ(erro.rfind("Falha na validação dos dados do lote: 9\r\n", 0), 0u) << erro;
    EXPECT_NE(erro.find("ItemListaServico"), std::string::npos) << erro; // the validator's own words follow
    // The raised message is also kept in the list, so a caller that caught the exception can still
    // show the full validation text.
    EXPECT_EQ(m.nfse.NotasFiscais().ErroValidacaoCompleto, erro);
    EXPECT_TRUE(m.servico->Requisicoes().empty());
    EXPECT_EQ(m.nfse.Status(), stNFSeIdle);
}

// The national 2.04 model substitutes through its own [Substituir]: the cancellation request of the ABRASF model,
// signed, with the replacing RPS, as the schema has it; a refusal of the provider is reported as such.
TEST(ZOVaNFSeWebServices, SubstituicaoAbrasf204ValidaEAssinadaERecusaLida)
{
    Motor m("ABRASFv2");
    // The provider's refusal: an answer that is well formed and valid by the schema but carries a
    // message in place of the substituted note. It must surface as an error, since a valid form
    // says nothing about success.
    const std::string recusa =
        "<SubstituirNfseResposta xmlns=\"" + kNs2 +
        "\"><ListaMensagemRetorno><MensagemRetorno><Codigo>E79</Codigo><Mensagem>NFS-e "
        "inexistente</Mensagem></MensagemRetorno></ListaMensagemRetorno></SubstituirNfseResposta>";
    ASSERT_EQ(ValidarSchema(recusa, "nfse/ABRASF/nfse_v2_04.xsd"), "");
    m.Responder("SubstituirNfse.xml", Resposta204("SubstituirNfse", recusa));
    m.Rps("7");
    // Cancellation code, number of the note to replace and reason. The reason holds markup
    // characters on purpose: pasted raw into the request they would break the XML, and the
    // validation below would fail.
    const std::string erro = m.Erro([&] { m.nfse.SubstituirNFSe("1", "45", "valor <errado> & fora"); });
    EXPECT_NE(erro.find("NFS-e inexistente"), std::string::npos) << erro;

    const auto req = m.servico->Requisicoes();
    ASSERT_EQ(req.size(), 1u);
    EXPECT_EQ(Valor(req[0], "SOAPAction"), "\"http://nfse.abrasf.org.br/SubstituirNfse\"");
    const std::string pedido = Desescapar(Entre(m.servico->Corpo(1), "<nfseDadosMsg>", "</nfseDadosMsg>"));
    ASSERT_FALSE(pedido.empty()) << m.servico->Corpo(1);
    EXPECT_EQ(ValidarSchema(pedido, "nfse/ABRASF/nfse_v2_04.xsd"), "") << pedido;
    // The fragment joins values from three places: 45 and the code 1 come from the call's
    // arguments, the CNPJ and the municipal registration identify the issuer, and the city code is
    // the configured one. The order of the elements is fixed by the schema.
    EXPECT_NE(pedido.find("<IdentificacaoNfse><Numero>45</Numero><CpfCnpj><Cnpj>11222333000181</Cnpj></CpfCnpj>"
                          "<InscricaoMunicipal>123456</InscricaoMunicipal><CodigoMunicipio>5103403</CodigoMunicipio>"
                          "</IdentificacaoNfse><CodigoCancelamento>1</CodigoCancelamento>"),
              std::string::npos)
        << pedido;
    EXPECT_NE(pedido.find("<Numero>7</Numero>"), std::string::npos) << pedido; // the replacing RPS
    // Signature 1 of the request must cover InfPedidoCancelamento. The replacing RPS travels in
    // the same request, so the signed element is named here explicitly.
    EXPECT_EQ(VerificarAssinatura(pedido, 1, "Id", {kNs2 + ":InfPedidoCancelamento"}), "") << pedido;
    EXPECT_EQ(m.nfse.Status(), stNFSeIdle);
}

// Operations the provider does not offer are refused by name before anything is sent. The cases
// also show the order of the checks: missing arguments and the RPS count are reported first, and
// the missing operation only when those are in order.
TEST(ZOVaNFSeWebServices, OperacaoSemCorpoNoProvedorERecusadaAntesDoEnvio)
{
    Motor m("ABRASFv2");
    m.Rps("1");
    // The national 2.04 model has no cancellation body of its own.
    EXPECT_EQ(m.Erro([&] { m.nfse.CancelarNFSe("1", "45", "erro"); }),
              "A funcionalidade [Cancelar NFSe] não foi disponibilizada pelo provedor: ABRASFv2");
    // A substitution checks its arguments, in their order, before anything leaves.
    EXPECT_EQ(m.Erro([&] { m.nfse.SubstituirNFSe("", ""); }), "ERRO: Código de Cancelamento não informado");
    // With the code given, the next missing argument is the one reported. The previous case had
    // both empty and named only the code.
    EXPECT_EQ(m.Erro([&] { m.nfse.SubstituirNFSe("1", ""); }), "ERRO: Numero da NFS-e não informada");
    // Nor a synchronous send of its own, though its file names one.
    EXPECT_EQ(m.Erro([&] { m.nfse.EnviarSincrono("1", false); }),
              "A funcionalidade [Enviar Sincrono] não foi disponibilizada pelo provedor: ABRASFv2");
    // Nor a generation; one RPS at a time is checked first.
    EXPECT_EQ(m.Erro([&] { m.nfse.Gerar(1); }),
              "A funcionalidade [Gerar NFSe] não foi disponibilizada pelo provedor: ABRASFv2");
    // A second RPS turns the answer of the same call from "not offered" into "too many", so Gerar
    // counts its RPS before it looks at the provider.
    m.Rps("2");
    EXPECT_EQ(m.Erro([&] { m.nfse.Gerar(1); }),
              "ERRO: Conjunto de RPS transmitidos (máximo de 1 RPS) excedido. Quantidade atual: 2");
    // Nor a test send: only the SP files carry that operation.
    EXPECT_EQ(m.Erro([&] { m.nfse.TesteEnviar("1"); }),
              "A funcionalidade [Enviar Lote] não foi disponibilizada pelo provedor: ABRASFv2");
    // Nor a batch-situation query: its file leaves the operation without envelope.
    EXPECT_EQ(m.Erro([&] { m.nfse.ConsultarSituacao("123", "1"); }),
              "A funcionalidade [Consultar Situação do Lote] não foi disponibilizada pelo provedor: ABRASFv2");
    EXPECT_TRUE(m.servico->Requisicoes().empty());
    EXPECT_EQ(m.nfse.Status(), stNFSeIdle);
}

// In production an RPS of another CNPJ than the certificate's is not signed and nothing is sent; homologation
// signs it (tests of the provider's service with the company's certificate).
TEST(ZOVaNFSeWebServices, RpsDeOutroCNPJQueODoCertificadoNaoEAssinadoEmProducao)
{
    // The same document is tried in both environments, with a new Motor each time so that no state
    // passes from one run to the other.
    for (const TpcnTipoAmbiente ambiente : {taProducao, taHomologacao})
    {
        SCOPED_TRACE(ambiente == taProducao ? "producao" : "homologacao");
        Motor m("ABRASFv2");
        m.nfse.Configuracoes().WebServices().Ambiente = ambiente;
        m.Rps("1");
        // The punctuated CNPJ of another company. In production the comparison with the
        // certificate must fail on the digits and not be skipped because of the punctuation.
        m.nfse.NotasFiscais()[0].NFSe().Prestador.Cnpj = "11.444.777/0001-61";
        const std::string erro = m.Erro([&] { m.nfse.Enviar("1", false); });
        if (ambiente == taProducao)
        {
            EXPECT_EQ(erro, "O CNPJ do Documento é diferente do CNPJ do Certificado Digital");
            EXPECT_TRUE(m.servico->Requisicoes().empty());
        }
        else
        {
            // No answer is prepared for this run, so the send may still end in an error. What
            // counts is that the request left and that the RPS was signed, so only these two are
            // checked and the error text is merely shown.
            EXPECT_EQ(m.servico->Requisicoes().size(), 1u) << erro;
            EXPECT_NE(m.nfse.NotasFiscais()[0].XMLAssinado.find("<SignatureValue>"), std::string::npos);
        }
    }
}

// Changing to a city whose provider file is missing must fail and leave the earlier configuration
// as it was, instead of a city half changed.
TEST(ZOVaNFSeWebServices, CidadeDeProvedorSemArquivo)
{
    Motor m("ABRASFv2");
    auto &g = m.nfse.Configuracoes().Geral();
    // The city file is replaced by one with a single entry, and its provider has no .ini in the
    // harness folder. The lookup of the city succeeds and the loading of its provider fails, which
    // is the step under test.
    GravarArquivo(m.pasta / "Cidades.ini", "[3550308]\nProvedor=Ginfes\nNome=São Paulo\nUF=SP\n");
    const std::string erro = m.Erro([&] { g.setCodigoMunicipio(3550308); });
    // Only the first line is compared in full. More text follows it in the message, and the next
    // check asks just that it is there.
    EXPECT_EQ(erro.substr(0, erro.find('\n')), "Arquivo de Parâmetro não encontrado: " + (m.pasta / "Ginfes.ini"))
        << erro;
    EXPECT_NE(erro.find('\n'), std::string::npos);
    // The previous city stays whole.
    EXPECT_EQ(g.Provedor(), proABRASFv2);
}

// For this provider the password leaves as the Base64 of its SHA-1. GerarDadosSenha is called
// directly, so the text put in place of %Senha% can be seen without a request around it.
TEST(ZOVaNFSeWebServices, SenhaSMARAPDEmHashSHA1)
{
    Motor m("ABRASFv2");
    auto &g = m.nfse.Configuracoes().Geral();
    g.Emitente.WebUser = "loja";
    g.Emitente.WebSenha = "abc";
    TNFSeEnviarLoteRPS &s = m.nfse.WebServices().EnviarLoteRPS;
    // Only the service object is switched to the other provider; the configuration stays at
    // ABRASFv2. That is why the error at the end of the test names ABRASFv2.
    s.Provedor = proSMARAPD;
    std::string hash;
    // The expected value comes from openssl and not from the component's own code. printf %s
    // writes no line end; a newline in the input would be hashed too and give another result.
    ASSERT_EQ(Executar("printf %s abc | openssl sha1 -binary | openssl base64", &hash), 0);
    EXPECT_EQ(s.GerarDadosSenha("<senha>%Senha%</senha>"), "<senha>" + Trim(hash) + "</senha>");
    // The same hash as a literal, so that one check does not depend on the tool. With a bare
    // "%Senha%" the result is the value alone, which shows that the surrounding tags came from the
    // template.
    EXPECT_EQ(s.GerarDadosSenha("%Senha%"), "qZk+NkcGgWq6PiVxeFDCbJzQ2J0=");
    // Without a user the provider refuses before anything is built.
    g.Emitente.WebUser.clear();
    EXPECT_EQ(m.Erro([&] { s.GerarDadosSenha("%Senha%"); }),
              "O provedor ABRASFv2 necessita que a propriedade: Configuracoes.Geral.Emitente.WebUser seja informada.");
}

// The password has to reach the provider escaped exactly once and must not appear in any saved
// file. The test adds a credentials block to the envelope, sends with all saving on and then
// searches each file written.
TEST(ZOVaNFSeWebServices, SenhaChegaEscapadaENaoFicaNosArquivosSalvos)
{
    Motor m("ABRASFv2");
    // A provider file of this test's own (test data): the shipped 2.04 one with a credentials block in the header.
    std::string ini = LerArquivo(std::string(KIVO_NFSE_DATA_DIR) + "/ABRASFv2.ini");
    // The empty SOAP header becomes a place for %SenhaMsg%, which the section added next fills in.
    // The provider file without this change sends no credentials, and the test would have nothing
    // to look for.
    ini = std::regex_replace(ini, std::regex("<soapenv:Header/>"), "<soapenv:Header>%SenhaMsg%</soapenv:Header>");
    ini += "\n[DadosSenha]\nTexto1=<credenciais><usuario>%Usuario%</usuario><senha>%Senha%</senha></credenciais>\n";
    GravarArquivo(m.pasta / "ABRASFv2.ini", ini);
    auto &cfg = m.nfse.Configuracoes();
    // Going through code 0 makes the next call a real change of city, so the provider file
    // rewritten above is loaded. Other tests that rewrite a provider file use the same pair of
    // calls.
    cfg.Geral().setCodigoMunicipio(0);
    cfg.Geral().setCodigoMunicipio(5103403);
    cfg.Geral().Emitente.WebUser = "loja";
    // The "&" makes the raw, the once escaped and the twice escaped password three different
    // texts, so both a missing and a doubled escape can be told apart.
    cfg.Geral().Emitente.WebSenha = "s&nha";
    cfg.Geral().Salvar = true;
    cfg.WebServices().Salvar = true;
    m.Responder("RecepcionarLoteRps.xml", Resposta204("RecepcionarLoteRps", kRecibo204));
    m.Rps("1");
    ASSERT_TRUE(m.nfse.Enviar("1", false));
    const std::string corpo = m.servico->Corpo(1);
    EXPECT_NE(corpo.find("<senha>s&amp;nha</senha>"), std::string::npos) << corpo;
    // The files are counted because the search below proves nothing on an empty folder.
    size_t salvos = 0;
    for (const auto &e : fs::recursive_directory_iterator(m.pasta / "salvos"))
    {
        if (!e.is_regular_file())
            continue;
        ++salvos;
        const std::string t = LerArquivo(e.path().string());
        // The three forms in which the password could leak into a file: as typed, as XML text, and
        // as XML text escaped again inside an envelope.
        for (const char *forma : {"s&nha", "s&amp;nha", "s&amp;amp;nha"})
            EXPECT_EQ(t.find(forma), std::string::npos) << e.path() << ": " << forma;
        // The saved envelope must show the mask where the password was. This separates a masked
        // password from a credentials block that was never written at all.
        if (e.path().string().ends_with("env-lot-soap.xml"))
        {
            EXPECT_NE(t.find("<senha>*********</senha>"), std::string::npos) << t;
        }
    }
    // Request and answer, each as data and as envelope, and the RPS as signed.
    EXPECT_EQ(salvos, 5u);
    EXPECT_TRUE(fs::exists(m.pasta / "salvos/Recibos/1A-rps.xml"));
}

// The public link is a template of the provider file, one for each environment, whose marks are
// replaced by the note's data and the issuer's. The default run uses the homologation template and
// then the production one is selected.
TEST(ZOVaNFSeWebServices, LinkDaNFSePeloModeloDoAmbiente)
{
    Motor m("ABRASFv2");
    std::string ini = LerArquivo(std::string(KIVO_NFSE_DATA_DIR) + "/ABRASFv2.ini");
    // Each mark of the homologation link gets its own parameter, so a value put in the wrong place
    // shows in the comparison. The production template uses just the number, to tell the two
    // apart.
    ini += "\n[LinkNFSe]\nHomologacao=https://hom/%NomeMunicipio%?n=%NumeroNFSe%&c=%CodVerif%&im=%InscMunic%"
           "&cnpj=%Cnpj%&k=%ChaveAcesso%\nProducao=https://pro?n=%NumeroNFSe%\n";
    GravarArquivo(m.pasta / "ABRASFv2.ini", ini);
    auto &cfg = m.nfse.Configuracoes();
    cfg.Geral().setCodigoMunicipio(0);
    cfg.Geral().setCodigoMunicipio(5103403);
    const std::string cidade = m.servico->URL("/nfse").substr(8);
    EXPECT_EQ(m.nfse.LinkNFSe(45, "AB12", "K9"),
              "https://hom/" + cidade + "?n=45&c=AB12&im=123456&cnpj=11222333000181&k=K9");
    // The environment is read when the link is asked for: no reload is needed after the change.
    // The access key is left out here, as the production template has no mark for it.
    cfg.WebServices().Ambiente = taProducao;
    EXPECT_EQ(m.nfse.LinkNFSe(45, "AB12"), "https://pro?n=45");
}

// ---- ABRASF 1.00

// The invoice stored is the one the XML parser read. A comment inside it (where a "</CompNfse>" would cut a text
// scan short) is no part of it: the invoice reads as the clean one does. An answer that is no XML is refused and
// reported, and nothing is stored.
TEST(ZOVaNFSeWebServices, NotaDaRespostaSoComoOParserALe)
{
    // The note used in all three runs: RPS 1, invoice 901. Its number and code are what the
    // successful runs must find in the document.
    const std::string nota = CompNfse1("1", "901", "AAA111", "2024-03-15T11:00:00");
    // Inserts a text into the note just before its service group, leaving the rest untouched, so
    // the two accepted variants differ in that text alone.
    const auto comDentro = [&](const std::string &meio) {
        std::string n = nota;
        n.insert(n.find("<Servico>"), meio);
        return n;
    };
    const auto responder = [&](Motor &m, const std::string &corpo) {
        m.Responder("ConsultarNfsePorRps.xml", Soap11("<ConsultarNfseRpsResposta xmlns=\"" + kNs1 + "\">" + corpo +
                                                      "</ConsultarNfseRpsResposta>"));
        m.Rps("1");
    };
    // The plain note and the one with a closing tag inside a comment. To the parser a comment is
    // not markup, so both must give the same number and code; a search for the first closing tag
    // would cut the second note in half.
    for (const std::string &corpo : {nota, comDentro("<!-- </CompNfse> -->")})
    {
        SCOPED_TRACE(corpo);
        Motor m("ABRASFv1");
        responder(m, corpo);
        ASSERT_TRUE(m.nfse.ConsultarNFSeporRps("1", "A", "1"));
        EXPECT_TRUE(m.nfse.NotasFiscais()[0].Confirmada);
        EXPECT_EQ(m.nfse.NotasFiscais()[0].NFSe().Numero, "901");
        EXPECT_EQ(m.nfse.NotasFiscais()[0].NFSe().CodigoVerificacao, "AAA111");
    }
    Motor m("ABRASFv1");
    // "<Sobra>" is opened and never closed, so the whole answer is malformed although the note in
    // it is complete. The note must not be taken from it.
    responder(m, nota + "<Sobra>");
    const std::string erro = m.Erro([&] { m.nfse.ConsultarNFSeporRps("1", "A", "1"); });
    EXPECT_NE(erro.find("não é um documento XML bem formado"), std::string::npos) << erro;
    // The failure leaves the document as it was: not confirmed and without a number. The note
    // folder must not even have been created.
    EXPECT_FALSE(m.nfse.NotasFiscais()[0].Confirmada);
    EXPECT_TRUE(m.nfse.NotasFiscais()[0].NFSe().Numero.empty());
    EXPECT_FALSE(fs::exists(m.pasta / "nfse")) << "nothing stored";
}

// The answer's texts as the provider file says they are cleaned: blanks beside the tags go (line breaks stay, a
// carriage return being the line feed the parser reads), "&amp;" goes where the file asks for it; with long names the
// note is stored under the state, month, CNPJ, model and number.
TEST(ZOVaNFSeWebServices, RespostaLimpaENomeLongoDaNota)
{
    // The two runs differ only in the EComercial switch of the provider file, which tells whether
    // "&amp;" is removed from the texts of the answer.
    for (const bool eComercial : {false, true})
    {
        SCOPED_TRACE(eComercial ? "EComercial" : "sem EComercial");
        Motor m("ABRASFv1");
        std::string ini = LerArquivo(std::string(KIVO_NFSE_DATA_DIR) + "/ABRASFv1.ini");
        ini = std::regex_replace(ini, std::regex("EComercial=0"), eComercial ? "EComercial=1" : "EComercial=0");
        // The switch for line breaks is turned off in both runs, so the breaks put into the answer
        // below stay in the result and can be compared.
        ini = std::regex_replace(ini, std::regex("QuebradeLinhaRetorno=1"), "QuebradeLinhaRetorno=0");
        GravarArquivo(m.pasta / "ABRASFv1.ini", ini);
        auto &cfg = m.nfse.Configuracoes();
        cfg.Geral().setCodigoMunicipio(0);
        cfg.Geral().setCodigoMunicipio(5103403);
        // The state gives the first two digits of the long file name, so it has to be set before
        // the note is stored.
        cfg.WebServices().setUF("MT");
        cfg.Arquivos().NomeLongoNFSe = true;
        cfg.Arquivos().Salvar = true;
        std::string nota = CompNfse1("1", "901", "AAA111", "2024-03-15T11:00:00");
        // The description gets an "&amp;" so that the EComercial switch has something to act on.
        nota = StringReplace(nota, "<Discriminacao>Banho e tosa</Discriminacao>",
                             "<Discriminacao>Banho &amp; tosa</Discriminacao>");
        // Blanks and line breaks are put in three places: before the note, after its number and
        // before the closing tag. Each is checked on its own below.
        m.Responder("ConsultarNfsePorRps.xml",
                    Soap11("<ConsultarNfseRpsResposta xmlns=\"" + kNs1 + "\">  \r\n  " +
                           StringReplace(nota, "<Numero>901</Numero>", "<Numero>901</Numero> \r \n ") +
                           " </ConsultarNfseRpsResposta>"));
        m.Rps("1");
        ASSERT_TRUE(m.nfse.ConsultarNFSeporRps("1", "A", "1"));
        const NotaFiscal &nf = m.nfse.NotasFiscais()[0];
        // The long name is a run of fixed fields: state, two digits of year and two of month
        // (2403), the CNPJ, the model, and the number padded to 15 digits, so 901 becomes
        // 000000000000901. The fixed widths keep the names aligned and sortable.
        EXPECT_EQ(fs::path(nf.NomeArq).filename().string(), "51"
                                                            "2403"
                                                            "11222333000181"
                                                            "56"
                                                            "000000000000901-nfse.xml");
        ASSERT_TRUE(fs::exists(nf.NomeArq));
        const std::string &ws = m.nfse.WebServices().ConsNFSeRps.RetornoWS;
        EXPECT_NE(ws.find("<ConsultarNfseRpsResposta xmlns=\"" + kNs1 + "\">\n<CompNfse>"), std::string::npos) << ws;
        // The text after the number was blank, CR, blank, LF, blank. The CR is read as a line feed
        // and the blanks touching a tag go, which leaves LF, blank, LF. The blank in the middle
        // stays because line breaks and not tags are beside it.
        EXPECT_NE(ws.find("<Numero>901</Numero>\n \n<CodigoVerificacao>"), std::string::npos) << ws;
        EXPECT_NE(ws.find("</CompNfse></ConsultarNfseRpsResposta>"), std::string::npos) << ws;
        // With the switch on, no "&amp;" may remain. With it off, the double blank that its
        // removal would leave between "Banho" and "tosa" must not be there.
        EXPECT_EQ(ws.find(eComercial ? "&amp;" : "Banho  tosa"), std::string::npos) << ws;
    }
}

// An RPS loaded into the document list with a city code that is no IBGE code is not added, and the list says why.
TEST(ZOVaNFSeWebServices, RpsComCodigoDeCidadeInvalidoNaoEntraNaLista)
{
    Motor m("ABRASFv2");
    // Builds an RPS in which only the taker's city code varies, so the refusal and the acceptance
    // below can differ for no other reason.
    const auto rps = [](const std::string &codigo) {
        return "<Rps><InfDeclaracaoPrestacaoServico><Rps><IdentificacaoRps><Numero>12</Numero><Serie>B</Serie><Tipo>1"
               "</Tipo></IdentificacaoRps><DataEmissao>2024-05-02</DataEmissao><Status>1</Status></Rps><Servico>"
               "<Valores><ValorServicos>10</ValorServicos></Valores><CodigoMunicipio>5103403</CodigoMunicipio>"
               "</Servico><Prestador><CpfCnpj><Cnpj>11222333000181</Cnpj></CpfCnpj></Prestador><TomadorServico>"
               "<RazaoSocial>JOSE</RazaoSocial><Endereco><Endereco>Rua A</Endereco><CodigoMunicipio>" +
               codigo + "</CodigoMunicipio></Endereco></TomadorServico></InfDeclaracaoPrestacaoServico></Rps>";
    };
    TNotasFiscais &lista = m.nfse.NotasFiscais();
    // Two digits where seven are required. The load returns false and does not raise, so the
    // reason has to be read from ErroLeitura.
    EXPECT_FALSE(lista.LoadFromString(rps("35")));
    EXPECT_EQ(lista.Count(), 0);
    EXPECT_EQ(
        lista.ErroLeitura,
        "Código do município inválido em Tomador/Endereco/CodigoMunicipio: [35]. O código do IBGE tem 7 dígitos.");
    // The same RPS with a seven-digit code goes in. ErroLeitura is empty again after it, so a
    // caller may test that text after each load without clearing it first.
    EXPECT_TRUE(lista.LoadFromString(rps("5208707")));
    EXPECT_EQ(lista.Count(), 1);
    EXPECT_EQ(lista.ErroLeitura, "");
    EXPECT_EQ(lista[0].NFSe().Tomador.Endereco.CodigoMunicipio, "5208707");
}

// The whole 1.00 route on one component: send, situation, batch query, query by RPS and query by
// period. Each step works on the documents the earlier ones filled, so the order of the calls
// matters. Each request is validated against the 1.00 schema.
TEST(ZOVaNFSeWebServices, CaminhoCompletoAbrasf100)
{
    Motor m("ABRASFv1");
    const std::string recibo = "<EnviarLoteRpsResposta xmlns=\"" + kNs1 +
                               "\"><NumeroLote>7</NumeroLote><DataRecebimento>2024-03-15T10:30:00</DataRecebimento>"
                               "<Protocolo>123</Protocolo></EnviarLoteRpsResposta>";
    const std::string situacao = "<ConsultarSituacaoLoteRpsResposta xmlns=\"" + kNs1 +
                                 "\"><NumeroLote>7</NumeroLote><Situacao>4</Situacao>"
                                 "</ConsultarSituacaoLoteRpsResposta>";
    // The provider lists the invoices in an order of its own.
    const std::string lote = "<ConsultarLoteRpsResposta xmlns=\"" + kNs1 + "\"><ListaNfse>" +
                             CompNfse1("2", "902", "BBB222", "2024-03-16T09:00:00") +
                             CompNfse1("1", "901", "AAA111", "2024-03-15T11:00:00") +
                             "</ListaNfse></ConsultarLoteRpsResposta>";
    const std::string porRps = "<ConsultarNfseRpsResposta xmlns=\"" + kNs1 + "\">" +
                               CompNfse1("1", "901", "AAA111", "2024-03-15T11:00:00") + "</ConsultarNfseRpsResposta>";
    // The four answers are validated in one loop through pointers, which avoids copying them. A
    // bad one stops the test before any request.
    for (const std::string *r : {&recibo, &situacao, &lote, &porRps})
        ASSERT_EQ(ValidarSchema(*r, "nfse/ABRASF/nfse.xsd"), "") << *r;
    m.Responder("RecepcionarLoteRps.xml", Soap11(recibo));
    m.Responder("ConsultarSituacaoLoteRps.xml", Soap11(situacao));
    m.Responder("ConsultarLoteRps.xml", Soap11(lote));
    m.Responder("ConsultarNfsePorRps.xml", Soap11(porRps));
    m.Rps("1");
    m.Rps("2");

    ASSERT_TRUE(m.nfse.Enviar("7", false));
    const std::string envio = m.servico->Corpo(1);
    // In this version the message stands in the SOAP body as markup, so it is cut out and checked
    // as it is. The 2.04 message has to be unescaped first.
    const std::string dados = Entre(envio, "<soap:Body>", "</soap:Body>");
    EXPECT_EQ(ValidarSchema(dados, "nfse/ABRASF/nfse.xsd"), "") << dados;
    // Two RPS and the batch again give three signatures, but the 1.00 schema names the attribute
    // "id" in lower case. With "Id" the references could not be resolved.
    for (int n = 1; n <= 3; ++n)
        EXPECT_EQ(VerificarAssinatura(dados, n, "id", {kNs1 + ":InfRps", kNs1 + ":LoteRps"}), "") << n;

    ASSERT_TRUE(m.nfse.ConsultarSituacao("123", "7"));
    // The situation code of the answer is copied to the document as text.
    EXPECT_EQ(m.nfse.NotasFiscais()[0].NFSe().Situacao, "4");
    const std::string sit = m.servico->Corpo(2);
    EXPECT_EQ(ValidarSchema(Entre(sit, "<soap:Body>", "</soap:Body>"), "nfse/ABRASF/nfse.xsd"), "") << sit;

    ASSERT_TRUE(m.nfse.ConsultarLoteRps("7", "123"));
    // The expected order is that of the documents, while the answer lists 902 before 901. Each
    // note has to find its document by the RPS it names; pairing them by position would swap the
    // two.
    struct Esperado
    {
        const char *numero, *codigo, *data;
    } esperados[] = {{"901", "AAA111", "2024-03-15 11:00:00"}, {"902", "BBB222", "2024-03-16 09:00:00"}};
    ASSERT_EQ(m.nfse.NotasFiscais().Count(), 2);
    for (int i = 0; i < 2; ++i)
    {
        const NotaFiscal &nf = m.nfse.NotasFiscais()[i];
        EXPECT_TRUE(nf.Confirmada);
        EXPECT_EQ(nf.NFSe().Numero, esperados[i].numero);
        EXPECT_EQ(nf.NFSe().CodigoVerificacao, esperados[i].codigo);
        EXPECT_EQ(FormatDateTime("yyyy-mm-dd hh:nn:ss", nf.NFSe().DataEmissao), esperados[i].data);
        // NomeArq must lead to a file that exists, so confirming a note also means that it was
        // stored.
        EXPECT_TRUE(fs::exists(nf.NomeArq)) << nf.NomeArq;
        // Saved as one invoice in the provider's result form.
        EXPECT_EQ(
            nf.XMLNFSe.rfind("<CompNfse xmlns=\"" + kNs1 + "\"><Nfse><InfNfse id=\"nfse" + esperados[i].numero, 0), 0u)
            << nf.XMLNFSe;
        // Each document keeps its own note alone, though both came in one list. Two groups here
        // would mean that the whole list had been stored for each document.
        EXPECT_EQ(Ocorrencias(nf.XMLNFSe, "<CompNfse"), 1u);
    }

    // The number is emptied first. Left as 901 from the batch query, the next check would pass
    // even if the query by RPS filled in nothing.
    m.nfse.NotasFiscais()[0].NFSe().Numero.clear();
    ASSERT_TRUE(m.nfse.ConsultarNFSeporRps("1", "A", "1"));
    EXPECT_EQ(m.nfse.NotasFiscais()[0].NFSe().Numero, "901");
    // The note went into the document it belongs to. A third document would mean that the match by
    // RPS had failed and the note had been added as a new one.
    EXPECT_EQ(m.nfse.NotasFiscais().Count(), 2);
    // Bodies 3 and 4 are the batch query and the query by RPS; 1 and 2 were checked when they were
    // sent.
    for (size_t n : {3u, 4u})
    {
        const std::string c = m.servico->Corpo(n);
        EXPECT_EQ(ValidarSchema(Entre(c, "<soap:Body>", "</soap:Body>"), "nfse/ABRASF/nfse.xsd"), "") << c;
    }
    // One request for each of the four calls, which also makes the next body number 5.
    EXPECT_EQ(m.servico->Requisicoes().size(), 4u);

    // The NFS-e query by number and period: the request as the schema has it, the invoice into its document.
    m.Responder("ConsultarNfse.xml", Soap11("<ConsultarNfseResposta xmlns=\"" + kNs1 + "\"><ListaNfse>" +
                                            CompNfse1("2", "902", "CCC333", "2024-03-16T09:00:00") +
                                            "</ListaNfse></ConsultarNfseResposta>"));
    ASSERT_TRUE(m.nfse.ConsultarNFSe(EncodeDate(2024, 3, 1), EncodeDate(2024, 3, 31), "902"));
    const std::string cons = Entre(m.servico->Corpo(5), "<soap:Body>", "</soap:Body>");
    EXPECT_EQ(ValidarSchema(cons, "nfse/ABRASF/nfse.xsd"), "") << cons;
    EXPECT_NE(cons.find("<NumeroNfse>902</NumeroNfse><PeriodoEmissao><DataInicial>2024-03-01</DataInicial>"),
              std::string::npos)
        << cons;
    // The note names RPS 2, so it goes to the second document, where CCC333 takes the place of the
    // earlier code BBB222. The changed code shows that a document already confirmed is updated by
    // a new query.
    EXPECT_EQ(m.nfse.NotasFiscais()[1].NFSe().CodigoVerificacao, "CCC333");
    EXPECT_EQ(m.nfse.NotasFiscais().Count(), 2);
}

// Listeners are told of a change of state, not of each call that sets one. Repeating the current
// state is silent, which keeps a screen bound to the event from redrawing for nothing.
TEST(ZOVaNFSeWebServices, EstadoSoMudaQuandoDifere)
{
    Motor m("ABRASFv1");
    std::vector<TStatusZOVaNFSe> estados;
    m.nfse.OnStatusChange = [&] { estados.push_back(m.nfse.Status()); };
    // The component starts idle, so setting idle again is no change and no event comes.
    m.nfse.SetStatus(stNFSeIdle);
    EXPECT_TRUE(estados.empty());
    m.nfse.SetStatus(stNFSeConsulta);
    m.nfse.SetStatus(stNFSeConsulta);
    // Two calls with the same state leave one entry in the list.
    EXPECT_EQ(estados, std::vector<TStatusZOVaNFSe>{stNFSeConsulta});
    estados.clear();
    m.nfse.SetStatus(stNFSeIdle);
    // A mail that fails (no mailer linked) still ends idle.
    estados.clear();
    EXPECT_FALSE(m.Erro([&] { m.nfse.EnviarEmail("cliente@exemplo.com.br", "NFS-e"); }).empty());
    // A failing mail passes through its own state and returns to idle, in that order. Without the
    // return the component would look busy after the error.
    EXPECT_EQ(estados, (std::vector<TStatusZOVaNFSe>{stNFSeEmail, stNFSeIdle}));
}

// The situation query repeats by itself while the batch waits. The default is one query and five
// retries, so six requests and five pauses. A batch still waiting at the end is not an error here:
// the call returns true and the document shows situation 2.
TEST(ZOVaNFSeWebServices, SituacaoAguardandoPergunta6VezesCom5Pausas)
{
    Motor m("ABRASFv1");
    m.Responder("ConsultarSituacaoLoteRps.xml",
                Soap11("<ConsultarSituacaoLoteRpsResposta xmlns=\"" + kNs1 +
                       "\"><NumeroLote>7</NumeroLote><Situacao>2</Situacao></ConsultarSituacaoLoteRpsResposta>"));
    m.Rps("1");
    std::vector<TStatusZOVaNFSe> estados;
    m.nfse.OnStatusChange = [&] { estados.push_back(m.nfse.Status()); };
    // Replaces the harness's own wait to look at the state during the pause as well. It has to go
    // on filling m.pausas, since the checks below count its entries.
    m.nfse.Aguardar = [&](unsigned ms) {
        m.pausas.push_back(ms);
        EXPECT_EQ(m.nfse.Status(), stNFSeIdle); // idle during the pauses
    };
    EXPECT_TRUE(m.nfse.ConsultarSituacao("123", "7"));
    EXPECT_EQ(m.servico->Requisicoes().size(), 6u);
    EXPECT_EQ(m.pausas, std::vector<unsigned>(5, 1000));
    EXPECT_EQ(m.nfse.NotasFiscais()[0].NFSe().Situacao, "2");
    EXPECT_EQ(m.nfse.Status(), stNFSeIdle);

    // The record is emptied so that the second round is counted alone: two retries give two
    // pauses, each of the 1500 set here. This interval is above the one-second floor and is kept
    // as given.
    m.pausas.clear();
    m.nfse.Configuracoes().WebServices().setIntervaloTentativas(1500);
    m.nfse.Configuracoes().WebServices().setTentativas(2);
    m.nfse.ConsultarSituacao("123", "7");
    EXPECT_EQ(m.pausas, std::vector<unsigned>(2, 1500));
}

// A returned note gives its document the whole note as the provider registered it: issuer, taker, service and
// values, not only its number.
TEST(ZOVaNFSeWebServices, NotaRetornadaCopiadaInteiraNoSeuDocumento)
{
    // The answer is made to differ from the RPS that was sent, in value, description and taker. A
    // document that just kept its own data would therefore fail the checks.
    std::string nota = CompNfse1("1", "901", "AAA111", "2024-03-15T11:00:00");
    nota = StringReplace(nota, "<ValorServicos>100.00</ValorServicos>", "<ValorServicos>150.00</ValorServicos>");
    nota = StringReplace(nota, "Banho e tosa", "Banho, tosa e hidratacao");
    // The taker goes in just before the issuing body's group, the place found by searching for
    // that tag.
    nota.insert(nota.find("<OrgaoGerador>"),
                "<TomadorServico><IdentificacaoTomador><CpfCnpj><Cnpj>11444777000161</Cnpj></CpfCnpj>"
                "<InscricaoMunicipal>777</InscricaoMunicipal></IdentificacaoTomador><RazaoSocial>COMPRADORA "
                "RETORNADA SA</RazaoSocial><Endereco><Endereco>Rua Z</Endereco><Numero>9</Numero><Bairro>Porto"
                "</Bairro><CodigoMunicipio>5103403</CodigoMunicipio><Uf>MT</Uf><Cep>78000100</Cep></Endereco>"
                "<Contato><Email>compra@exemplo.com.br</Email></Contato></TomadorServico>");
    Motor m("ABRASFv1");
    m.Responder("ConsultarNfsePorRps.xml",
                Soap11("<ConsultarNfseRpsResposta xmlns=\"" + kNs1 + "\">" + nota + "</ConsultarNfseRpsResposta>"));
    m.Rps("1");
    ASSERT_TRUE(m.nfse.ConsultarNFSeporRps("1", "A", "1"));
    ASSERT_EQ(m.nfse.NotasFiscais().Count(), 1);
    // n is a reference into the component's list. Nothing may add or remove documents while it is
    // in use.
    const TNFSe &n = m.nfse.NotasFiscais()[0].NFSe();
    EXPECT_EQ(n.Numero, "901");
    EXPECT_EQ(n.PrestadorServico.RazaoSocial, "PET SHOP TESTE LTDA");
    EXPECT_EQ(n.PrestadorServico.IdentificacaoPrestador.Cnpj, "11222333000181");
    EXPECT_EQ(n.PrestadorServico.Endereco.Endereco, "Rua A");
    EXPECT_EQ(n.PrestadorServico.Endereco.CEP, "78000000");
    EXPECT_EQ(n.Tomador.RazaoSocial, "COMPRADORA RETORNADA SA");
    EXPECT_EQ(n.Tomador.IdentificacaoTomador.CpfCnpj, "11444777000161");
    EXPECT_EQ(n.Tomador.IdentificacaoTomador.InscricaoMunicipal, "777");
    EXPECT_EQ(n.Tomador.Endereco.Endereco, "Rua Z");
    EXPECT_EQ(n.Tomador.Endereco.Bairro, "Porto");
    EXPECT_EQ(n.Tomador.Endereco.CEP, "78000100");
    EXPECT_EQ(n.Tomador.Contato.Email, "compra@exemplo.com.br");
    EXPECT_EQ(n.Servico.Discriminacao, "Banho, tosa e hidratacao");
    // 150 is the value put into the answer; the RPS went out with 100. Currency is compared from
    // text, so no binary rounding enters.
    EXPECT_EQ(n.Servico.Valores.ValorServicos, Currency::fromText("150"));
    // The tax is still 5 although the service value of the answer was raised to 150: the amounts
    // are copied as the provider states them, not worked out again.
    EXPECT_EQ(n.Servico.Valores.ValorIss, Currency::fromText("5"));
    EXPECT_EQ(n.Servico.Valores.IssRetido, stNormal);
}

// The synchronous send's receipt goes with the note it returns: the service and the document take its protocol and
// the document its batch number.
TEST(ZOVaNFSeWebServices, EnvioSincronoDaAoDocumentoOProtocoloEOLote)
{
    std::string arquivo = LerArquivo(std::string(KIVO_TEST_DATA_DIR) + "/abrasf204-nfse.xml");
    // The blanks between tags are removed, so the note reads as a provider sends it, on one line.
    arquivo = std::regex_replace(arquivo, std::regex(">\\s+<"), "><");
    // Entre returns what lies between the marks without the marks, so the group's own tags are put
    // back around it.
    const std::string nota = "<CompNfse>" + Entre(arquivo, "<CompNfse>", "</CompNfse>") + "</CompNfse>";
    // If the data file did not hold the group, Entre would give an empty text and the test would
    // go on with an empty note. This stops it there.
    ASSERT_NE(nota, "<CompNfse></CompNfse>");
    Motor m("Giss", true, KIVO_TEST_DATA_DIR);
    m.Responder("RecepcionarLoteRpsSincrono.xml",
                Resposta204("RecepcionarLoteRpsSincrono",
                            "<EnviarLoteRpsSincronoResposta xmlns=\"" + kNs2 +
                                "\"><NumeroLote>77</NumeroLote><DataRecebimento>2024-03-15T10:30:00</DataRecebimento>"
                                "<Protocolo>P-9</Protocolo><ListaNfse>" +
                                nota + "</ListaNfse></EnviarLoteRpsSincronoResposta>"));
    // The RPS number is the one the note in the data file names. With any other number the note
    // would not be matched to this document.
    m.Rps("1201");
    ASSERT_TRUE(m.nfse.EnviarSincrono("5", false)) << m.nfse.WebServices().EnviarSincrono.Msg;
    const NotaFiscal &d = m.nfse.NotasFiscais()[0];
    EXPECT_TRUE(d.Confirmada);
    EXPECT_EQ(d.NFSe().Numero, "201");
    EXPECT_EQ(d.NFSe().Protocolo, "P-9");
    // The answer's batch number 77 wins over the "5" given in the call: what the document keeps is
    // the provider's number.
    EXPECT_EQ(d.NFSe().NumeroLote, "77");
    EXPECT_EQ(m.nfse.WebServices().EnviarSincrono.Protocolo, "P-9");
}

// Infisc's answers give the operation the first note's protocol; the 1.1 version also gives the document its key.
TEST(ZOVaNFSeWebServices, InfiscDaOProtocoloDaNotaEA11ASuaChave)
{
    // The two providers read the same answer. The only difference expected is the key from refNF,
    // which just the 1.1 version copies to the document.
    for (const auto &[provedor, comChave] : {std::pair{proInfisc, false}, std::pair{proInfiscv11, true}})
    {
        SCOPED_TRACE(ProvedorToStr(provedor));
        Motor m("ABRASFv1");
        m.Rps("1");
        // The note in the answer names no RPS, so the document must already hold its number, 901,
        // to be found.
        m.nfse.NotasFiscais()[0].NFSe().Numero = "901";
        auto &w = m.nfse.WebServices().ConsNFSe;
        w.Provedor = provedor;
        w.Layout = LayNfseConsultaNfse;
        w.Protocolo.clear();
        // The service object is filled by hand and no request is made: provider and layout choose
        // the reader, and RetWS is the text ExtrairNotasRetorno reads.
        w.RetWS = "<resPedidoLoteNFSe><sit>100</sit><Protocolo>PX-5</Protocolo><NFS-e><infNFSe><Id><cNFS-e>K901"
                  "</cNFS-e><nNFS-e>901</nNFS-e><refNF>CH-901</refNF><dEmi>2024-03-15</dEmi></Id></infNFSe></NFS-e>"
                  "</resPedidoLoteNFSe>";
        EXPECT_TRUE(w.ExtrairNotasRetorno());
        ASSERT_EQ(m.nfse.NotasFiscais().Count(), 1);
        const TNFSe &n = m.nfse.NotasFiscais()[0].NFSe();
        EXPECT_EQ(n.CodigoVerificacao, "K901");
        EXPECT_EQ(w.Protocolo, "PX-5");
        EXPECT_EQ(n.ChaveNFSe, comChave ? "CH-901" : "");
    }
}

// The answers that carry no invoice of their own: SP names the note in its messages' keys, EgoverneISS answers for
// the first document; a refusal confirms nothing.
TEST(ZOVaNFSeWebServices, RespostasSemNotaPropriaDaoAoPrimeiroDocumento)
{
    // The two keys an SP message may carry: the note, 777 with code CV7, and the RPS it came from.
    // The answer has no invoice of its own, so this is all there is to fill the document with.
    const std::string chave = "<ChaveNFe><InscricaoPrestador>123</InscricaoPrestador><NumeroNFe>777</NumeroNFe>"
                              "<CodigoVerificacao>CV7</CodigoVerificacao></ChaveNFe><ChaveRPS><InscricaoPrestador>123"
                              "</InscricaoPrestador><SerieRPS>A</SerieRPS><NumeroRPS>1</NumeroRPS></ChaveRPS>";
    // One row for each form of answer: what it says, whether it counts as a success, and what the
    // document, the protocol and the message text must show afterwards.
    struct Caso
    {
        const char *nome;
        TnfseProvedor provedor;
        std::string resposta;
        bool ok;
        std::string numero, protocolo, linha;
    } casos[] = {
        {"SP com a chave no aviso", proSP,
         "<RetornoConsulta><Cabecalho><Sucesso>true</Sucesso></Cabecalho><Alerta><Codigo>224</Codigo><Descricao>"
         "Aviso</Descricao>" +
             chave + "</Alerta></RetornoConsulta>",
         true, "777", "CV7", "Código Erro : 224"},
        {"SP recusado", proSP,
         "<RetornoConsulta><Cabecalho><Sucesso>false</Sucesso></Cabecalho><Erro><Codigo>1305</Codigo><Descricao>"
         "RPS inexistente</Descricao></Erro></RetornoConsulta>",
         false, "", "", "Mensagem... : RPS inexistente"},
        {"EgoverneISS emitida", proEgoverneISS,
         "<EmitirResponse><Erro>false</Erro><Autenticador>AUT1</Autenticador><Link>https://egov.teste/55</Link>"
         "<Numero>55</Numero></EmitirResponse>",
         true, "55", "", "Autenticador.. : AUT1"},
        {"EgoverneISS recusada", proEgoverneISS,
         "<EmitirResponse><Erro>true</Erro><MensagemErro>Tomador invalido</MensagemErro></EmitirResponse>", false, "",
         "", "Mensagem... : Tomador invalido"},
        {"IPM sem o RPS", proIPM,
         "<retorno><mensagem><codigo>00001 - Sucesso</codigo></mensagem><numero_nfse>56</numero_nfse><data_nfse>"
         "15/03/2024</data_nfse><cod_verificador_autenticidade>DEF456</cod_verificador_autenticidade>"
         "<situacao_descricao_nfse>Emitida</situacao_descricao_nfse></retorno>",
         true, "56", "", "Recebimento... : 15/03/2024"},
    };
    for (const Caso &c : casos)
    {
        SCOPED_TRACE(c.nome);
        Motor m("ABRASFv1");
        m.Rps("1");
        // The second document is there to be left alone. If the answer were applied to the whole
        // list, it would be confirmed too.
        m.Rps("2");
        auto &w = m.nfse.WebServices().ConsNFSeRps;
        w.Provedor = c.provedor;
        w.Layout = LayNfseConsultaNfseRps;
        w.Protocolo.clear();
        w.RetWS = c.resposta;
        EXPECT_EQ(w.ExtrairNotasRetorno(), c.ok) << w.Msg;
        ASSERT_EQ(m.nfse.NotasFiscais().Count(), 2);
        const NotaFiscal &d = m.nfse.NotasFiscais()[0];
        // A document is confirmed exactly when the row expects a number, so the refused rows also
        // check that no number was invented for them.
        EXPECT_EQ(d.Confirmada, !c.numero.empty());
        EXPECT_EQ(d.NFSe().Numero, c.numero);
        // The expected protocol is not always the same kind of value: in the accepted SP row it is
        // the note's verification code.
        EXPECT_EQ(w.Protocolo, c.protocolo);
        EXPECT_NE(w.aMsg.find(c.linha), std::string::npos) << w.aMsg;
        EXPECT_FALSE(m.nfse.NotasFiscais()[1].Confirmada);
    }
}

// The provider file's cleaning is of the answer's texts, never of its markup: an "&amp;" taken out of a CDATA
// section cannot end it early and let what it holds read as elements.
TEST(ZOVaNFSeWebServices, LimpezaDaRespostaNaoFazMarcas)
{
    // The provider file is changed in a folder of the test's own and handed to the Motor from
    // there, so the switch is already on when the file is first loaded and no change of city is
    // needed.
    TPastaTemp origem;
    GravarArquivo(origem / "ABRASFv1.ini", StringReplace(LerArquivo(std::string(KIVO_NFSE_DATA_DIR) + "/ABRASFv1.ini"),
                                                         "EComercial=0", "EComercial=1"));
    Motor m("ABRASFv1", true, origem.Caminho());
    auto &w = m.nfse.WebServices().ConsNFSeRps;
    // The CDATA section holds "]]&amp;>". Taking "&amp;" out of the raw text would leave "]]>",
    // which closes the section, and the RetCancelamento after it would then read as a real element
    // with a cancellation time.
    w.RetornoWS = "<CancelarNfseResposta><ListaMensagemRetorno><MensagemRetorno><Codigo>E79</Codigo><Mensagem>"
                  "<![CDATA[Nota ja cancelada]]&amp;><RetCancelamento><DataHora>2024-03-15T10:30:00</DataHora>"
                  "</RetCancelamento><![CDATA[]]></Mensagem></MensagemRetorno></ListaMensagemRetorno>"
                  "</CancelarNfseResposta>";
    const std::string r = w.ExtrairRetorno("", "");
    EXPECT_EQ(r.find("<RetCancelamento>"), std::string::npos) << r;
    // The content of the section comes back as escaped text, "]]&gt;" included. The removal of
    // "&amp;" did not touch it, and the words stay inside Mensagem where the provider put them.
    EXPECT_NE(r.find("<Mensagem>Nota ja cancelada]]&gt;&lt;RetCancelamento&gt;"), std::string::npos) << r;
}

// A listed note whose value cannot be read is not confirmed, nor stored, and the messages name it; the other
// notes of the list are.
TEST(ZOVaNFSeWebServices, NotaDeValorIlegivelNaoConfirmada)
{
    Motor m("ABRASFv1");
    m.Rps("1");
    m.Rps("2");
    auto &w = m.nfse.WebServices().ConsLote;
    w.Layout = LayNfseConsultaLote;
    // The note of RPS 2 comes first and has "1.000,50" where the schema wants a decimal point.
    // Being first, it would also stop the good note from being read if one bad note ended the
    // whole list.
    w.RetornoWS =
        Soap11("<ConsultarLoteRpsResposta xmlns=\"" + kNs1 + "\"><ListaNfse>" +
               StringReplace(CompNfse1("2", "902", "BBB222", "2024-03-16T09:00:00"),
                             "<ValorServicos>100.00</ValorServicos>", "<ValorServicos>1.000,50</ValorServicos>") +
               CompNfse1("1", "901", "AAA111", "2024-03-15T11:00:00") + "</ListaNfse></ConsultarLoteRpsResposta>");
    // The two steps go in this order: ExtrairRetorno takes the answer out of the envelope, and
    // ExtrairNotasRetorno reads the notes from RetWS. Without the assignment the second step would
    // have nothing to work on.
    w.RetWS = w.ExtrairRetorno("", "");
    w.ExtrairNotasRetorno();
    ASSERT_EQ(m.nfse.NotasFiscais().Count(), 2);
    EXPECT_TRUE(m.nfse.NotasFiscais()[0].Confirmada);
    EXPECT_EQ(m.nfse.NotasFiscais()[0].NFSe().Numero, "901");
    // The spoiled note leaves no trace in its document: not confirmed, no number and no file name.
    EXPECT_FALSE(m.nfse.NotasFiscais()[1].Confirmada);
    EXPECT_EQ(m.nfse.NotasFiscais()[1].NFSe().Numero, "");
    EXPECT_EQ(m.nfse.NotasFiscais()[1].NomeArq, "");
    // The message has to give both the note's number and the text that could not be read, since
    // the clerk has no other way to know which note of the list is missing.
    EXPECT_NE(w.Msg.find("NFS-e 902"), std::string::npos) << w.Msg;
    EXPECT_NE(w.Msg.find("1.000,50"), std::string::npos) << w.Msg;
}

// Goiania's homologation gives every note to RPS 14 of series UNICA: the documents are taken as that RPS there.
TEST(ZOVaNFSeWebServices, GoianiaEmHomologacaoDaANotaAoRps14)
{
    // The note of the data file is changed to come from RPS 14 of series UNICA, while the document
    // loaded below is RPS 5. By the ordinary rule the two do not match.
    std::string nota = LerArquivo(std::string(KIVO_TEST_DATA_DIR) + "/abrasf204-nfse.xml");
    nota = StringReplace(nota, "<Numero>1201</Numero>", "<Numero>14</Numero>");
    nota = StringReplace(nota, "<Serie>A</Serie>", "<Serie>UNICA</Serie>");
    // The second provider is the control. With the same note and document the exception must not
    // apply to it.
    for (const auto &[provedor, doMesmoDocumento] : {std::pair{proGoiania, true}, std::pair{proABRASFv2, false}})
    {
        SCOPED_TRACE(ProvedorToStr(provedor));
        Motor m("ABRASFv2");
        m.Rps("5");
        auto &w = m.nfse.WebServices().ConsNFSeRps;
        w.Provedor = provedor;
        w.Layout = LayNfseConsultaNfseRps;
        w.RetornoWS = nota;
        w.RetWS = w.ExtrairRetorno("", "");
        w.ExtrairNotasRetorno();
        // Matched, the note goes into the only document and the count stays 1. Unmatched, it is
        // added as a document of its own and the count becomes 2, with the first one untouched.
        ASSERT_EQ(m.nfse.NotasFiscais().Count(), doMesmoDocumento ? 1 : 2);
        EXPECT_EQ(m.nfse.NotasFiscais()[0].Confirmada, doMesmoDocumento);
        EXPECT_EQ(m.nfse.NotasFiscais()[0].NFSe().Numero, doMesmoDocumento ? "201" : "");
    }
}

// A provider that writes line breaks as a single tag has all three forms of it removed from its answers.
TEST(ZOVaNFSeWebServices, QuebraDeLinhaEmTagUnicaRemovida)
{
    // The shipped file has the switch off, so a copy with it on is written to a temporary folder
    // and loaded from there.
    TPastaTemp origem;
    GravarArquivo(origem / "ABRASFv1.ini", StringReplace(LerArquivo(std::string(KIVO_NFSE_DATA_DIR) + "/ABRASFv1.ini"),
                                                         "TagQuebradeLinhaUnica=0", "TagQuebradeLinhaUnica=1"));
    Motor m("ABRASFv1", true, origem.Caminho());
    auto &w = m.nfse.WebServices().ConsNFSeRps;
    // One text with the three forms in turn: "<br&amp;>" after "um", "lt;brgt;" after "dois " and
    // "</>" after "tres". Each is removed and nothing is put in its place, so "um" and "dois"
    // join, while the blank after "dois" stays.
    EXPECT_EQ(w.RemoverCaracteresRetorno("<a>um<br&amp;>dois lt;brgt;tres</>quatro</a>"), "<a>umdois tresquatro</a>");
    // The same kind of text through the shipped file comes back unchanged, so the removal depends
    // on the switch and not on the text.
    Motor nacional("ABRASFv1");
    EXPECT_EQ(nacional.nfse.WebServices().ConsNFSeRps.RemoverCaracteresRetorno("um lt;brgt;dois"), "um lt;brgt;dois");
}

// Equiplano and EL name their situations by the first character, each in its own order; the others by the code.
TEST(ZOVaNFSeWebServices, TextoDaSituacaoDoLotePorProvedor)
{
    // The same code can mean different things: for one provider 3 is success and 4 is success with
    // warnings, for the other it is the reverse. An empty or unknown code gives an empty text
    // there.
    struct Caso
    {
        TnfseProvedor provedor;
        std::string situacao, texto;
    } casos[] = {
        {proEquiplano, "1", "Aguardando processamento"},
        {proEquiplano, "2", "Não Processado, lote com erro"},
        {proEquiplano, "3", "Lote Processado com sucesso"},
        {proEquiplano, "4", "Lote Processado com avisos"},
        {proEquiplano, "", ""},
        {proEL, "2", "Não Processado, lote com erro"},
        {proEL, "3", "Lote Processado com avisos"},
        {proEL, "4", "Lote Processado com sucesso"},
        {proEL, "9", ""},
        {proABRASFv1, "4", "Lote Processado com Sucesso."},
        {proABRASFv1, "7", "Lote não Recebido."},
    };
    Motor m("ABRASFv1");
    m.Rps("1");
    auto &s = m.nfse.WebServices().ConsSitLoteRPS;
    for (const Caso &c : casos)
    {
        SCOPED_TRACE(ProvedorToStr(c.provedor) + " " + c.situacao);
        // One service object serves all the rows, so what the previous row left is cleared before
        // the next values go in.
        s.Clear();
        s.Provedor = c.provedor;
        // The reader's result object is created by hand, because TratarSituacaoLote is called
        // without the request and reading that come before it in a real query.
        s.RetSitLote = std::make_unique<TretSitLote>();
        s.Situacao = c.situacao;
        EXPECT_TRUE(s.TratarSituacaoLote());
        // The line is compared up to its line end. For a row with an empty text this shows that
        // nothing follows the hyphen.
        EXPECT_NE(s.aMsg.find("Situação...... : " + c.situacao + "-" + c.texto + "\r\n"), std::string::npos) << s.aMsg;
        // The document takes the bare code as it came, known or not; the text is only for the
        // message.
        EXPECT_EQ(m.nfse.NotasFiscais()[0].NFSe().Situacao, c.situacao);
    }
}

// The situation lists every message of the reply: a notice coded L000 is the provider's word, not a success.
TEST(ZOVaNFSeWebServices, SituacaoComSoUmAvisoNaoEPulada)
{
    // Two codes that could be taken for a success notice. Neither may hide its message, even
    // though the answer also carries situation 4.
    for (const char *codigo : {"L000", "A0000"})
    {
        SCOPED_TRACE(codigo);
        Motor m("ABRASFv1");
        m.Responder("ConsultarSituacaoLoteRps.xml",
                    Soap11("<ConsultarSituacaoLoteRpsResposta xmlns=\"" + kNs1 +
                           "\"><NumeroLote>7</NumeroLote><Situacao>4</Situacao><ListaMensagemRetorno>"
                           "<MensagemRetorno><Codigo>" +
                           codigo +
                           "</Codigo><Mensagem>Lote aguardando conferencia</Mensagem></MensagemRetorno>"
                           "</ListaMensagemRetorno></ConsultarSituacaoLoteRpsResposta>"));
        m.Rps("1");
        // The message makes the query fail. Situation 4 in the same answer is therefore not copied
        // to the document, as the last check of the loop shows.
        const std::string erro = m.Erro([&] { m.nfse.ConsultarSituacao("123", "7"); });
        EXPECT_NE(erro.find("Lote aguardando conferencia"), std::string::npos) << erro;
        EXPECT_NE(m.nfse.WebServices().ConsSitLoteRPS.aMsg.find(std::string("Código Erro : ") + codigo),
                  std::string::npos);
        // The documents keep what they had.
        EXPECT_EQ(m.nfse.NotasFiscais()[0].NFSe().Situacao, "");
    }
}

// An answer sent inside CDATA is the same text as one sent escaped: both read the protocol alike.
TEST(ZOVaNFSeWebServices, RespostaEmCDATALidaComoAEscapada)
{
    // The answer has no namespace of its own, as some providers send it. The protocol 999 is the
    // value to look for in both forms.
    const std::string resposta = "<EnviarLoteRpsResposta><NumeroLote>1</NumeroLote><Protocolo>999</Protocolo>"
                                 "</EnviarLoteRpsResposta>";
    // The two ways of carrying XML as text inside XML. After the envelope is parsed, both give the
    // same characters, so the reader of the answer needs no special case for either.
    for (const std::string &dentro : {"<![CDATA[" + resposta + "]]>", Escapar(resposta)})
    {
        SCOPED_TRACE(dentro);
        Motor m("ABRASFv2");
        m.Responder("RecepcionarLoteRps.xml",
                    Soap11("<RecepcionarLoteRpsResponse xmlns=\"http://nfse.abrasf.org.br\"><outputXML>" + dentro +
                           "</outputXML></RecepcionarLoteRpsResponse>"));
        m.Rps("1");
        // Erro is used here to let the send end in any way: its text is not looked at, since the
        // test is about the protocol that was read.
        m.Erro([&] { m.nfse.Enviar("1", false); });
        EXPECT_EQ(m.nfse.WebServices().EnviarLoteRPS.Protocolo, "999");
    }
}

// ---- failing replies stay failures

TEST(ZOVaNFSeWebServices, RespostasQueFalham)
{
    // Each row is an answer that must not count as a receipt, with the beginning of the expected
    // error. The rows cover a SOAP fault, a provider message that contains the word "sucesso",
    // documents with a DOCTYPE and an answer with a bare "&".
    struct Caso
    {
        const char *nome;
        std::string resposta;
        std::string erro; // what the raised message starts with
    };
    const std::string ns = kNs2;
    const Caso casos[] = {
        {"falha SOAP",
         Soap11("<soap:Fault><faultcode>soap:Server</faultcode><faultstring>Servidor indisponivel</faultstring>"
                "</soap:Fault>"),
         "Servidor indisponivel"},
        {"mensagem de erro que diz sucesso",
         Resposta204("RecepcionarLoteRps",
                     "<EnviarLoteRpsResposta xmlns=\"" + ns +
                         "\"><ListaMensagemRetorno><MensagemRetorno><Codigo>E10</Codigo><Mensagem>Lote recebido com "
                         "sucesso? Nao: RPS ja informado</Mensagem><Correcao>Envie outro</Correcao></MensagemRetorno>"
                         "</ListaMensagemRetorno></EnviarLoteRpsResposta>"),
         "Lote recebido com sucesso? Nao: RPS ja informado\r\nEnvie outro"},
        // A document type could declare what the answer reads: the answer is refused whole, never read.
        {"DOCTYPE",
         StringReplace(
             Soap11("<RecepcionarLoteRpsResponse xmlns=\"http://nfse.abrasf.org.br\"><outputXML>&lt;"
                    "EnviarLoteRpsResposta&gt;&lt;Protocolo&gt;&p;&lt;/Protocolo&gt;&lt;/EnviarLoteRpsResposta&gt;"
                    "</outputXML></RecepcionarLoteRpsResponse>"),
             "?><soap:Envelope", "?><!DOCTYPE soap:Envelope [<!ENTITY p \"999\">]><soap:Envelope"),
         "\r\nA resposta do webservice não pôde ser lida: XML inválido: documento com DOCTYPE não é aceito"},
        // Nested entities of 10^9 expansions, in the envelope or in the answer sent escaped: refused at once.
        {"entidades aninhadas",
         StringReplace(
             Soap11("<RecepcionarLoteRpsResponse xmlns=\"http://nfse.abrasf.org.br\"><outputXML>&lt;"
                    "EnviarLoteRpsResposta&gt;&lt;Protocolo&gt;&r9;&lt;/Protocolo&gt;&lt;/EnviarLoteRpsResposta&gt;"
                    "</outputXML></RecepcionarLoteRpsResponse>"),
             "?><soap:Envelope", "?>" + grafias::RisadasAninhadas("soap:Envelope") + "<soap:Envelope"),
         "\r\nA resposta do webservice não pôde ser lida: XML inválido: documento com DOCTYPE não é aceito"},
        {"entidades aninhadas na resposta escapada",
         Soap11("<RecepcionarLoteRpsResponse xmlns=\"http://nfse.abrasf.org.br\"><outputXML>" +
                StringReplace(StringReplace(grafias::RisadasAninhadas("EnviarLoteRpsResposta"), "&", "&amp;"), "<",
                              "&lt;") +
                "&lt;EnviarLoteRpsResposta&gt;&lt;Protocolo&gt;&amp;r9;&lt;/Protocolo&gt;&lt;/EnviarLoteRpsResposta"
                "&gt;</outputXML></RecepcionarLoteRpsResponse>"),
         "\r\nA resposta do webservice não pôde ser lida: XML inválido: documento com DOCTYPE não é aceito"},
        {"& solto",
         Soap11("<RecepcionarLoteRpsResponse xmlns=\"http://nfse.abrasf.org.br\"><outputXML>&lt;"
                "EnviarLoteRpsResposta&gt;&lt;Protocolo&gt;999&lt;/Protocolo&gt;&lt;/EnviarLoteRpsResposta&gt; & "
                "</outputXML></RecepcionarLoteRpsResponse>"),
         "\r\nA resposta do webservice não pôde ser lida: XML inválido: o texto não é um documento XML bem formado"},
    };
    for (const Caso &c : casos)
    {
        Motor m("ABRASFv2");
        m.Responder("RecepcionarLoteRps.xml", c.resposta);
        m.Rps("1");
        std::string erro;
        // The whole send, local request included, has to end within 100 ms. If the nested entities
        // were expanded, it would show as time long before it showed as a wrong text.
        EXPECT_LT(grafias::Milissegundos([&] { erro = m.Erro([&] { m.nfse.Enviar("1", false); }); }), 100) << c.nome;
        EXPECT_FALSE(erro.empty()) << c.nome;
        // Only the beginning is compared, as long as the expected text is. The parser's details
        // may follow it.
        EXPECT_EQ(erro.substr(0, c.erro.size()), c.erro) << c.nome << ": " << erro;
        // Several of these answers do hold a protocol, 999 or an entity in its place. None may
        // reach the document from a refused answer.
        EXPECT_EQ(m.nfse.NotasFiscais()[0].NFSe().Protocolo, "") << c.nome;
        EXPECT_EQ(m.nfse.Status(), stNFSeIdle) << c.nome;
    }
}

// Escaped text must be decoded once for the envelope and once by the XML reader, and no more. One
// decode too many would turn a "&lt;" that belongs to the message into the start of a tag.
TEST(ZOVaNFSeWebServices, RespostaEscapadaDecodificadaUmaVez)
{
    Motor m("ABRASFv2");
    // "&amp;lt;" inside the escaped answer is the text "&lt;" of the message, never markup; a bare "lt;" is text.
    m.Responder("RecepcionarLoteRps.xml",
                Resposta204("RecepcionarLoteRps",
                            "<EnviarLoteRpsResposta xmlns=\"" + kNs2 +
                                "\"><ListaMensagemRetorno><MensagemRetorno><Codigo>E1</Codigo><Mensagem>a &amp;lt; "
                                "b &amp; c lt;d&gt;</Mensagem></MensagemRetorno></ListaMensagemRetorno>"
                                "</EnviarLoteRpsResposta>"));
    m.Rps("1");
    // Traced: the answer's XML holds "a &amp;lt; b &amp; c lt;d&gt;", and reading it gives "a &lt;
    // b & c lt;d>". The two line ends come from the form of the message, which is the text, a line
    // end, the correction and a line end, with the correction empty here.
    EXPECT_EQ(m.Erro([&] { m.nfse.Enviar("1", false); }), "a &lt; b & c lt;d>\r\n\r\n");
}

// A provider that answers too late is a failure of transport. The receipt it would have sent is a
// good one, so the protocol must be missing because of the limit alone.
TEST(ZOVaNFSeWebServices, AtrasoAlemDoTempoLimite)
{
    Motor m("ABRASFv2");
    m.nfse.Configuracoes().WebServices().setTimeOut(1000);
    m.Responder("RecepcionarLoteRps.xml", Resposta204("RecepcionarLoteRps", kRecibo204));
    // The ".atraso" file beside the answer makes the service hold the reply back. Its 3 seconds
    // are well above the limit of 1000 ms, so a slow machine does not change the result.
    m.Responder("RecepcionarLoteRps.atraso", "3");
    m.Rps("1");
    const std::string erro = m.Erro([&] { m.nfse.Enviar("1", false); });
    EXPECT_NE(erro.find("timed out"), std::string::npos) << erro;
    // The batch may have been taken by the provider even so. The document stays without a protocol
    // because none was received.
    EXPECT_EQ(m.nfse.NotasFiscais()[0].NFSe().Protocolo, "");
}

// The note's number becomes part of a file name, and here it comes from the answer with a path in
// it. The stored file has to stay in the note folder whatever the number says.
TEST(ZOVaNFSeWebServices, NumeroDaRespostaNaoSaiDaPastaDasNFSe)
{
    Motor m("ABRASFv1");
    std::string comp = CompNfse1("1", "901", "AAA111", "2024-03-15T11:00:00");
    // "../x" would climb one folder if it were joined to the path as it is.
    comp = std::regex_replace(comp, std::regex("<Numero>901</Numero>"), "<Numero>../x</Numero>");
    m.Responder("ConsultarLoteRps.xml", Soap11("<ConsultarLoteRpsResposta xmlns=\"" + kNs1 + "\"><ListaNfse>" + comp +
                                               "</ListaNfse></ConsultarLoteRpsResposta>"));
    m.Rps("1");
    ASSERT_TRUE(m.nfse.ConsultarLoteRps("7", "123"));
    const std::string &nome = m.nfse.NotasFiscais()[0].NomeArq;
    // Only "x" is left of the number, followed by the series A and the suffix.
    EXPECT_EQ(fs::path(nome).filename().string(), "xA-nfse.xml");
    EXPECT_EQ(fs::path(nome).parent_path().string().rfind(m.pasta / "nfse", 0), 0u) << nome;
    EXPECT_TRUE(fs::exists(nome));
    // This is where the file would have gone with the "../" obeyed: one level above the note
    // folder.
    EXPECT_FALSE(fs::exists(m.pasta / "xA-nfse.xml"));
}

// EL opens a session around the batch: its answers as the provider writes them, in a SOAP 1.1 body.
std::string RespostaEL(const std::string &operacao, const std::string &corpo)
{
    // Wraps the content in the operation's response element without escaping it, so the caller's
    // tags are read as markup.
    return Soap11("<" + operacao + "Response>" + corpo + "</" + operacao + "Response>");
}

// Opening and closing a session, each run on its own service object. The opening sends user and
// password and returns a hash, and the closing must send that hash. With all saving on, neither
// secret may stay in the files.
TEST(ZOVaNFSeWebServices, SessaoELAbreComSenhaEscapadaEFechaComOHash)
{
    Motor m("EL", true, KIVO_TEST_DATA_DIR);
    auto &cfg = m.nfse.Configuracoes();
    cfg.Geral().Emitente.WebUser = "loja";
    cfg.Geral().Emitente.WebSenha = "s&nha";
    cfg.Geral().Salvar = true;
    cfg.WebServices().Salvar = true;
    const std::string hash = "a1b2c3d4e5f6a7b8c9d0";
    m.Responder("autenticarContribuinte.xml", RespostaEL("autenticarContribuinte", "<return>" + hash + "</return>"));
    m.Responder("finalizarSessao.xml", RespostaEL("finalizarSessao", "<return>true</return>"));

    auto &ws = m.nfse.WebServices();
    // The batch number only names the saved files here, which is why they are looked up below as
    // "7-...".
    ws.AbrirSessao.NumeroLote = "7";
    ASSERT_TRUE(ws.AbrirSessao.Executar()) << ws.AbrirSessao.Msg;
    EXPECT_EQ(ws.AbrirSessao.HashIdent, hash);
    ws.FecharSessao.NumeroLote = "7";
    // Run by hand like this, the services do not pass the hash between them; the caller has to
    // copy it before closing. Within Enviar the component does this itself.
    ws.FecharSessao.HashIdent = ws.AbrirSessao.HashIdent;
    ASSERT_TRUE(ws.FecharSessao.Executar());
    EXPECT_EQ(ws.FecharSessao.HashIdent, hash); // kept across the run
    EXPECT_EQ(m.nfse.Status(), stNFSeIdle);

    const auto req = m.servico->Requisicoes();
    ASSERT_EQ(req.size(), 2u);
    EXPECT_EQ(Valor(req[0], "SOAPAction"), "\"urn:el/autenticarContribuinte\"");
    EXPECT_EQ(Valor(req[1], "SOAPAction"), "\"urn:el/finalizarSessao\"");
    // The password stands escaped once in the envelope. The operation's data is markup here, so a
    // second escape would make the provider read "&amp;" as part of the password.
    EXPECT_NE(m.servico->Corpo(1).find("<el:autenticarContribuinte><el:identificacaoPrestador>11222333000181</"
                                       "el:identificacaoPrestador><el:senha>s&amp;nha</el:senha></"
                                       "el:autenticarContribuinte>"),
              std::string::npos)
        << m.servico->Corpo(1);
    EXPECT_NE(m.servico->Corpo(2).find("<el:finalizarSessao><el:hashIdentificador>" + hash +
                                       "</el:hashIdentificador></el:finalizarSessao>"),
              std::string::npos)
        << m.servico->Corpo(2);

    // The files of batch 7, neither the password nor the session hash in them.
    for (const char *nome : {"7-abr-ses.xml", "7-abr-ses-soap.xml", "7-sesA.xml", "7-sesA-soap.xml", "7-fec-ses.xml",
                             "7-fec-ses-soap.xml", "7-sesF.xml", "7-sesF-soap.xml"})
    {
        const fs::path arq = fs::path(m.pasta / "salvos") / nome;
        // The file has to exist before it is searched. A wrong name in the list would otherwise
        // pass as a file without secrets.
        ASSERT_TRUE(fs::exists(arq)) << nome;
        const std::string t = LerArquivo(arq.string());
        EXPECT_EQ(t.find("s&amp;nha"), std::string::npos) << nome;
        EXPECT_EQ(t.find("s&nha"), std::string::npos) << nome;
        EXPECT_EQ(t.find(hash), std::string::npos) << nome;
    }
    // The mask shows that the password element was written and covered, and not simply left out of
    // the file.
    EXPECT_NE(LerArquivo(m.pasta / "salvos/7-abr-ses.xml").find("<el:senha>*********</el:senha>"), std::string::npos);
}

// If the session is refused, Enviar stops there. The error lists the provider's messages, and
// neither the batch nor the closing call is sent.
TEST(ZOVaNFSeWebServices, SessaoRecusadaNaoEnviaOLote)
{
    Motor m("EL", true, KIVO_TEST_DATA_DIR);
    m.nfse.Configuracoes().Geral().Emitente.WebUser = "loja";
    m.nfse.Configuracoes().Geral().Emitente.WebSenha = "errada";
    // The provider's text from the eighth character on; a short entry ends the list.
    m.Responder("autenticarContribuinte.xml",
                RespostaEL("autenticarContribuinte", "<return></return><mensagens>E001 - Senha invalida</mensagens>"
                                                     "<mensagens>E002 - Prestador bloqueado</mensagens>"
                                                     "<mensagens>E003</mensagens><mensagens>E004 - nunca lida"
                                                     "</mensagens>"));
    m.Rps("1");
    // "E001 - " takes seven characters, so the text from the eighth on is "Senha invalida". The
    // entry "E003" is shorter than that and ends the reading, which is why the fourth message is
    // missing although it is complete.
    EXPECT_EQ(m.Erro([&] { m.nfse.Enviar("1", false); }), "Senha invalida\r\n\r\nPrestador bloqueado\r\n\r\n");
    const auto req = m.servico->Requisicoes();
    ASSERT_EQ(req.size(), 1u); // no batch, and no session to close
    EXPECT_EQ(Valor(req[0], "SOAPAction"), "\"urn:el/autenticarContribuinte\"");
    EXPECT_EQ(m.nfse.Status(), stNFSeIdle);
}

// Sessions belong to one provider's protocol. For the others both services are refused by name,
// even when the provider file supplies an envelope for them.
TEST(ZOVaNFSeWebServices, SessaoSoExisteNoEL)
{
    Motor m("ABRASFv2");
    auto &ws = m.nfse.WebServices();
    EXPECT_EQ(m.Erro([&] { ws.AbrirSessao.Executar(); }),
              "A funcionalidade [Abrir Sessão] não foi disponibilizada pelo provedor: ABRASFv2");
    EXPECT_EQ(m.Erro([&] { ws.FecharSessao.Executar(); }),
              "A funcionalidade [Fechar Sessão] não foi disponibilizada pelo provedor: ABRASFv2");
    // A file that gives the sessions an envelope does not give a body to a provider without them.
    std::string ini = LerArquivo(std::string(KIVO_NFSE_DATA_DIR) + "/ABRASFv2.ini");
    // The envelope alone is added. What is still missing is the body the provider's code would
    // build, so the outcome must not change.
    ini += "\n[AbrirSessao]\nTexto1=<soap:Envelope><soap:Body>%DadosMsg%</soap:Body></soap:Envelope>\n";
    GravarArquivo(m.pasta / "ABRASFv2.ini", ini);
    // The provider file was changed after it was first loaded; the round trip through code 0 has
    // it read again.
    m.nfse.Configuracoes().Geral().setCodigoMunicipio(0);
    m.nfse.Configuracoes().Geral().setCodigoMunicipio(5103403);
    EXPECT_EQ(m.Erro([&] { ws.AbrirSessao.Executar(); }),
              "A funcionalidade [Abrir Sessão] não foi disponibilizada pelo provedor: ABRASFv2");
    EXPECT_TRUE(m.servico->Requisicoes().empty());
    EXPECT_EQ(m.nfse.Status(), stNFSeIdle);
}

// EnviaWebService sends an envelope the caller has already built. It goes out as given, and what
// returns is the content of the SOAP body, with neither schema check nor saving around it.
TEST(ZOVaNFSeWebServices, EnvioGenericoMandaAMensagemComoDadaELeOCorpoDaResposta)
{
    Motor m("ABRASFv2");
    const std::string pedido = Soap11("<ConsultarUrl versao=\"3.01\"><Codigo>A&amp;B</Codigo></ConsultarUrl>");
    m.Responder("ConsultarUrl.xml", Soap11("<ConsultarUrlResponse><Url>https://x/y</Url></ConsultarUrlResponse>"));
    const std::string url = m.servico->URL("/generico");
    const std::string r = m.nfse.WebServices().EnviaWebService(pedido, url, "urn:teste/ConsultarUrl");
    EXPECT_EQ(r, "<ConsultarUrlResponse><Url>https://x/y</Url></ConsultarUrlResponse>");
    const auto req = m.servico->Requisicoes();
    ASSERT_EQ(req.size(), 1u);
    EXPECT_EQ(Valor(req[0], "path"), "/generico");
    EXPECT_EQ(Valor(req[0], "SOAPAction"), "\"urn:teste/ConsultarUrl\"");
    // The comparison starts at the envelope's first tag, so it does not depend on an XML
    // declaration before it. The "&amp;" inside shows that the message was not escaped again.
    EXPECT_NE(m.servico->Corpo(1).find(pedido.substr(pedido.find("<soap:Envelope"))), std::string::npos)
        << m.servico->Corpo(1);
    EXPECT_FALSE(fs::exists(m.pasta / "salvos")); // nothing of it is saved
    EXPECT_EQ(m.nfse.Status(), stNFSeIdle);

    // No address: refused before anything leaves.
    EXPECT_EQ(m.Erro([&] { m.nfse.WebServices().EnviaWebService(pedido, "", "urn:teste/ConsultarUrl"); }),
              "URL não definida para: TNFSeEnvioWebService");
    // Still one request, the one made before: the call without an address sent nothing.
    EXPECT_EQ(m.servico->Requisicoes().size(), 1u);
    // A transport failure is told with the service's words first.
    const std::string erro = m.Erro(
        [&] { m.nfse.WebServices().EnviaWebService(pedido, "https://127.0.0.1:1/nada", "urn:teste/ConsultarUrl"); });
    EXPECT_EQ(erro.rfind("WebService: urn:teste/ConsultarUrl\r\n- Inativo ou Inoperante tente novamente.", 0), 0u)
        << erro;
    EXPECT_EQ(m.nfse.Status(), stNFSeIdle);
}

// The SP answer travels as the escaped text of RetornoXML.
std::string RespostaSP(const std::string &xml)
{
    // The inner XML is escaped whole, so it reaches the component as the text of RetornoXML and
    // has to be decoded before it can be parsed.
    return Soap11("<EnvioLoteRPSResponse xmlns=\"http://www.prefeitura.sp.gov.br/nfe\"><RetornoXML>" + Escapar(xml) +
                  "</RetornoXML></EnvioLoteRPSResponse>");
}

std::string ChaveSP(const std::string &nfe, const std::string &codigo, const std::string &rps)
{
    // Links a note to the RPS it came from. The RPS half is what the component matches on, and the
    // note half gives the document its number and code.
    return "<ChaveNFeRPS xmlns=\"\"><ChaveNFe><InscricaoPrestador>12345678</InscricaoPrestador><NumeroNFe>" + nfe +
           "</NumeroNFe><CodigoVerificacao>" + codigo +
           "</CodigoVerificacao></ChaveNFe><ChaveRPS><InscricaoPrestador>12345678</InscricaoPrestador><SerieRPS>A"
           "</SerieRPS><NumeroRPS>" +
           rps + "</NumeroRPS></ChaveRPS></ChaveNFeRPS>";
}

std::string RetornoSP(const std::string &sucesso, const std::string &resto)
{
    // The answer to a batch send. The word in Sucesso is a parameter because it alone decides the
    // outcome, and "resto" takes the keys or errors that follow the header. The batch number 555
    // is what the tests later read as the protocol.
    return "<RetornoEnvioLoteRPS xmlns=\"http://www.prefeitura.sp.gov.br/nfe\"><Cabecalho Versao=\"1\" xmlns=\"\">"
           "<Sucesso>" +
           sucesso +
           "</Sucesso><InformacoesLote><NumeroLote>555</NumeroLote><InscricaoPrestador>12345678</InscricaoPrestador>"
           "<CPFCNPJRemetente><CNPJ>11222333000181</CNPJ></CPFCNPJRemetente><DataEnvioLote>2024-03-15T10:30:00"
           "</DataEnvioLote><QtdNotasProcessadas>2</QtdNotasProcessadas><TempoProcessamento>1</TempoProcessamento>"
           "<ValorTotalServicos>200</ValorTotalServicos></InformacoesLote></Cabecalho>" +
           resto + "</RetornoEnvioLoteRPS>";
}

// A Motor already loaded with two RPS in the form the SP layout needs. Tests that use it must not
// add RPS 1 and 2 again.
struct MotorSP : Motor
{
    MotorSP() : Motor("SP", true, KIVO_TEST_DATA_DIR)
    {
        for (const char *n : {"1", "2"})
        {
            Rps(n);
            // The document just added is the last of the list, so it is reached by the count less
            // one.
            TNFSe &x = nfse.NotasFiscais()[nfse.NotasFiscais().Count() - 1].NFSe();
            // Eight digits, the same registration as in the keys of the prepared answers.
            x.Prestador.InscricaoMunicipal = "12345678";
            x.TipoTributacaoRPS = ttTribnoMun;
            x.Servico.ItemListaServico = "01.07";
        }
    }
};

// The SP send: one request for the batch, with a signature text in each RPS and one XML signature
// over the whole request. Success comes from the header's Sucesso, here "TRUE" in capitals, and
// the notes are handed out by RPS number.
TEST(ZOVaNFSeWebServices, EnviarLoteSPChavesPeloNumeroDoRps)
{
    MotorSP m;
    // The keys come in the other order: each goes to the RPS it names.
    m.Responder("envioLoteRPS.xml",
                RespostaSP(RetornoSP("TRUE", ChaveSP("902", "BBBB-2", "2") + ChaveSP("901", "AAAA-1", "1"))));
    ASSERT_TRUE(m.nfse.Enviar("555", false));
    const auto req = m.servico->Requisicoes();
    ASSERT_EQ(req.size(), 1u);
    EXPECT_EQ(Valor(req[0], "SOAPAction"), "\"http://www.prefeitura.sp.gov.br/nfe/ws/envioLoteRPS\"");
    EXPECT_EQ(Valor(req[0], "Content-Type"), "text/xml");
    const std::string lote = Desescapar(Entre(m.servico->Corpo(1), "<MensagemXML>", "</MensagemXML>"));
    // The header as the layout gives it: whole amounts without decimals, the remitter's CNPJ, the count.
    EXPECT_NE(lote.find("<PedidoEnvioLoteRPS xmlns=\"http://www.prefeitura.sp.gov.br/nfe\"><Cabecalho Versao=\"1\" "
                        "xmlns=\"\"><CPFCNPJRemetente><CNPJ>11222333000181</CNPJ></CPFCNPJRemetente><transacao>true"
                        "</transacao><dtInicio>2024-03-15</dtInicio><dtFim>2024-03-15</dtFim><QtdRPS>2</QtdRPS>"
                        "<ValorTotalServicos>200</ValorTotalServicos><ValorTotalDeducoes>0</ValorTotalDeducoes>"
                        "</Cabecalho><RPS xmlns=\"\">"),
              std::string::npos)
        << lote;
    EXPECT_EQ(Ocorrencias(lote, "<RPS xmlns=\"\">"), 2u) << lote;
    EXPECT_EQ(Ocorrencias(lote, "<Assinatura>"), 2u) << lote;
    // One signature for two RPS, where the national model would have three. The RPS carry a plain
    // Assinatura element instead, counted in the line above.
    EXPECT_EQ(Ocorrencias(lote, "<Signature "), 1u) << lote;
    // The list of ID elements is empty because the signature covers the whole document and points
    // at no element by its id.
    EXPECT_EQ(VerificarAssinatura(lote, 1, "Id", {}), "") << lote;
    const TNFSe &a = m.nfse.NotasFiscais()[0].NFSe();
    const TNFSe &b = m.nfse.NotasFiscais()[1].NFSe();
    EXPECT_EQ(a.Numero, "901");
    EXPECT_EQ(a.CodigoVerificacao, "AAAA-1");
    EXPECT_EQ(b.Numero, "902");
    EXPECT_EQ(b.CodigoVerificacao, "BBBB-2");
    EXPECT_EQ(a.NumeroLote, "555");
    // This provider gives no separate protocol, so the batch number 555 of the answer serves as
    // the protocol as well.
    EXPECT_EQ(a.Protocolo, "555");
    EXPECT_EQ(m.nfse.Status(), stNFSeIdle);
}

// An SP answer confirms notes only when it says so. Neither an error, nor a key that comes with an
// error, nor a key under an empty Sucesso may number a document.
TEST(ZOVaNFSeWebServices, RespostaSPComErroNaoConfirmaNenhumRps)
{
    const std::string erro = "<Erro xmlns=\"\"><Codigo>1057</Codigo><Descricao>Assinatura do RPS incorreta"
                             "</Descricao>" +
                             ChaveSP("0", "", "1") + "</Erro>";
    struct Caso
    {
        const char *nome;
        std::string resposta;
        std::string mensagem;
    };
    const Caso casos[] = {
        {"erro", RetornoSP("false", erro), "Assinatura do RPS incorreta\r\n\r\n"},
        // A key beside a failure confirms nothing either.
        {"chave com falha", RetornoSP("false", ChaveSP("901", "AAAA-1", "1") + erro),
         "Assinatura do RPS incorreta\r\n\r\n"},
        {"sem sucesso", RetornoSP("", ChaveSP("901", "AAAA-1", "1")),
         "O provedor não retornou o resultado de [Enviar Lote]"},
    };
    for (const Caso &c : casos)
    {
        MotorSP m;
        m.Responder("envioLoteRPS.xml", RespostaSP(c.resposta));
        EXPECT_EQ(m.Erro([&] { m.nfse.Enviar("555", false); }), c.mensagem) << c.nome;
        // Both documents are checked, though the keys name RPS 1 alone, so that a wrong match
        // would show too.
        for (int i = 0; i < 2; ++i)
        {
            EXPECT_EQ(m.nfse.NotasFiscais()[i].NFSe().Numero, "") << c.nome;
            EXPECT_EQ(m.nfse.NotasFiscais()[i].NFSe().Protocolo, "") << c.nome;
        }
    }
}

// openssl verifies the Base64 SHA-1 signature of the text with the test certificate's key; "" when it verifies.
std::string VerificarOpenssl(const std::string &texto, const std::string &base64)
{
    // The text is written as it is, since the signature covers exactly those bytes and an added
    // line end would make it fail. The Base64 gets a line end and is read as a single line by the
    // -A option.
    TPastaTemp p;
    GravarArquivo(p / "texto", texto);
    GravarArquivo(p / "assinatura.b64", base64 + "\n");
    std::string saida;
    // Three steps joined by "&&", each needing the file of the one before: the public key is taken
    // out of the test certificate, the Base64 is turned into the binary signature, and then the
    // digest is verified with both.
    const std::string cmd = "openssl x509 -pubkey -noout -in " + Citar(TCertificadosTeste::Instancia().CertPEM) +
                            " > " + Citar(p / "pub.pem") + " && openssl base64 -d -A -in " +
                            Citar(p / "assinatura.b64") + " -out " + Citar(p / "assinatura") +
                            " && openssl dgst -sha1 -verify " + Citar(p / "pub.pem") + " -signature " +
                            Citar(p / "assinatura") + " " + Citar(p / "texto") + " 2>&1";
    return Executar(cmd, &saida) == 0 && saida.find("Verified OK") != std::string::npos ? std::string() : saida;
}

std::string RetornoCancSP(const std::string &sucesso, const std::string &resto)
{
    // The cancellation answer, with the result escaped inside RetornoXML as in the other SP
    // answers. It holds no time of cancellation, which matters for the DataHora checks.
    return Soap11("<CancelamentoNFeResponse xmlns=\"http://www.prefeitura.sp.gov.br/nfe\"><RetornoXML>" +
                  Escapar("<RetornoCancelamentoNFe xmlns=\"http://www.prefeitura.sp.gov.br/nfe\"><Cabecalho "
                          "Versao=\"1\" xmlns=\"\"><Sucesso>" +
                          sucesso + "</Sucesso></Cabecalho>" + resto + "</RetornoCancelamentoNFe>") +
                  "</RetornoXML></CancelamentoNFeResponse>");
}

// An SP cancellation carries two signatures of different kinds: a Base64 signature over a short
// fixed-width text that names the note, and the XML signature over the request. Whether it worked
// is decided by the Sucesso element of the answer.
TEST(ZOVaNFSeWebServices, CancelamentoSPAssinadoEJulgadoPeloSucesso)
{
    MotorSP m;
    // Of the cancellation alone: no query of the note after it.
    m.nfse.Configuracoes().Geral().ConsultaAposCancelamento = false;
    // Three digits on purpose: the request shows the registration as "123", while the signed text
    // needs it filled up to eight.
    m.nfse.Configuracoes().Geral().Emitente.InscMun = "123";
    m.Responder("cancelamentoNFe.xml", RetornoCancSP("true", ""));
    ASSERT_TRUE(m.nfse.CancelarNFSe("1", "45", "emitida por engano"));
    // The answer brings no time, yet after a success DataHora is set. Callers can use it to tell
    // whether the cancellation took place, and a refusal leaves it at zero.
    EXPECT_GT(m.nfse.WebServices().CancNFSe.DataHora.fValue, 0);
    ASSERT_EQ(m.servico->Requisicoes().size(), 1u);
    EXPECT_EQ(Valor(m.servico->Requisicoes()[0], "SOAPAction"),
              "\"http://www.prefeitura.sp.gov.br/nfe/ws/cancelamentoNFe\"");
    const std::string pedido = Desescapar(Entre(m.servico->Corpo(1), "<MensagemXML>", "</MensagemXML>"));
    EXPECT_NE(pedido.find("<PedidoCancelamentoNFe xmlns=\"http://www.prefeitura.sp.gov.br/nfe\"><Cabecalho "
                          "Versao=\"1\" xmlns=\"\"><CPFCNPJRemetente><CNPJ>11222333000181</CNPJ></CPFCNPJRemetente>"
                          "<transacao>true</transacao></Cabecalho><Detalhe xmlns=\"\"><ChaveNFe><InscricaoPrestador>"
                          "123</InscricaoPrestador><NumeroNFe>45</NumeroNFe></ChaveNFe><AssinaturaCancelamento>"),
              std::string::npos)
        << pedido;
    // IM in 8 and the number in 12 digits, signed with the certificate; the request signed as a whole.
    EXPECT_EQ(VerificarOpenssl("00000123000000000045",
                               Entre(pedido, "<AssinaturaCancelamento>", "</AssinaturaCancelamento>")),
              "");
    EXPECT_EQ(VerificarAssinatura(pedido, 1, "Id", {}), "") << pedido;
    EXPECT_EQ(m.nfse.Status(), stNFSeIdle);
}

// The refusal's text contains "com sucesso", so a search for that word would take it for a
// cancellation. Only the Sucesso element may decide.
TEST(ZOVaNFSeWebServices, CancelamentoSPRecusado)
{
    MotorSP m;
    m.Responder("cancelamentoNFe.xml",
                RetornoCancSP("false", "<Erro xmlns=\"\"><Codigo>1305</Codigo><Descricao>NFS-e ja cancelada com "
                                       "sucesso anteriormente</Descricao></Erro>"));
    EXPECT_EQ(m.Erro([&] { m.nfse.CancelarNFSe("1", "45", "erro"); }),
              "NFS-e ja cancelada com sucesso anteriormente\r\n\r\n");
    EXPECT_EQ(m.nfse.WebServices().CancNFSe.DataHora.fValue, 0);
    // Nothing to cancel: said before anything is sent.
    m.nfse.NotasFiscais().Clear();
    EXPECT_EQ(m.Erro([&] { m.nfse.CancelarNFSe("1", "45", "erro"); }), "ERRO: Nenhuma NFS-e carregada ao componente");
    // The count stays at the one request of the refused cancellation, so the call with an empty
    // list sent nothing.
    EXPECT_EQ(m.servico->Requisicoes().size(), 1u);
}

std::string RespostaSMARAPD(const std::string &operacao, const std::string &texto)
{
    // This provider answers with escaped text inside "return". The text need not be XML, and some
    // tests pass plain words.
    return Soap11("<" + operacao + "Response><return>" + Escapar(texto) + "</return></" + operacao + "Response>");
}

// Credentials with an "&" in both and all saving on, so that escaping and masking are under test
// in each case that uses this fixture.
struct MotorSMARAPD : Motor
{
    MotorSMARAPD() : Motor("SMARAPD", true, KIVO_TEST_DATA_DIR)
    {
        auto &g = nfse.Configuracoes().Geral();
        g.Emitente.WebUser = "lo&ja";
        g.Emitente.WebSenha = "s&nha";
        g.Salvar = true;
        nfse.Configuracoes().WebServices().Salvar = true;
    }
};

// This provider takes one RPS for each send, with the user in clear and the password as a hash.
// The test refuses two RPS, sends one, and then looks for the password and its hash in the saved
// files.
TEST(ZOVaNFSeWebServices, EnviarSMARAPDUmRpsComUsuarioEHashDaSenha)
{
    MotorSMARAPD m;
    m.Responder("nfdEntrada.xml", RespostaSMARAPD("nfdEntrada", "<recibo><codrecibo>789</codrecibo><datahora>15/03/2024"
                                                                "</datahora><Erro>false</Erro></recibo>"));
    m.Rps("1");
    m.Rps("2");
    // The limit named in the message is 1 and not the usual 50: it comes from the provider. The
    // list is emptied afterwards and loaded with one RPS.
    EXPECT_EQ(m.Erro([&] { m.nfse.Enviar("1", false); }),
              "ERRO: Conjunto de RPS transmitidos (máximo de 1 RPS) excedido. Quantidade atual: 2");
    EXPECT_TRUE(m.servico->Requisicoes().empty());
    m.nfse.NotasFiscais().Clear();
    m.Rps("1");
    ASSERT_TRUE(m.nfse.Enviar("1", false));
    ASSERT_EQ(m.servico->Requisicoes().size(), 1u);
    std::string hash;
    // The single quotes keep the shell from taking the "&" as an operator; without them the hash
    // would be of "s" alone.
    ASSERT_EQ(Executar("printf %s 's&nha' | openssl sha1 -binary | openssl base64", &hash), 0);
    hash = Trim(hash);
    const std::string corpo = m.servico->Corpo(1);
    EXPECT_NE(corpo.find("<cpfUsuario>lo&amp;ja</cpfUsuario><hashSenha>" + hash + "</hashSenha>"), std::string::npos)
        << corpo;
    // The RPS is the message, as the SMARAPD layout writes it.
    EXPECT_NE(Desescapar(Entre(corpo, "<nfd>", "</nfdEntrada>")).find("<tbnfd><nfd>"), std::string::npos) << corpo;
    // Nothing around it: the provider reads the message as the RPS.
    EXPECT_EQ(Desescapar(Entre(corpo, "<nfd>", "</nfd></nfdEntrada>")).rfind("<tbnfd><nfd>", 0), 0u) << corpo;
    EXPECT_EQ(m.nfse.NotasFiscais()[0].NFSe().Protocolo, "789");
    // The receipt writes the date as day/month/year. A reading in the wrong order would fail here,
    // as 15 is no month.
    EXPECT_EQ(FormatDateTime("yyyy-mm-dd", m.nfse.NotasFiscais()[0].NFSe().dhRecebimento), "2024-03-15");
    size_t salvos = 0;
    for (const auto &e : fs::recursive_directory_iterator(m.pasta / "salvos"))
    {
        if (!e.is_regular_file())
            continue;
        ++salvos;
        const std::string t = LerArquivo(e.path().string());
        // The hash counts as a secret like the password: it is what the provider receives in the
        // password's place, so a saved file must not show it either.
        for (const std::string &segredo : {std::string("s&nha"), std::string("s&amp;nha"), hash})
            EXPECT_EQ(t.find(segredo), std::string::npos) << e.path() << ": " << segredo;
    }
    // Request and answer, each as data and as envelope, and each RPS as signed.
    EXPECT_EQ(salvos, 6u);
    EXPECT_TRUE(fs::exists(m.pasta / "salvos/Recibos/1A-rps.xml"));
    // The file of RPS 2 comes from the first, refused call: the RPS were signed and saved before
    // the count was refused. With the file of RPS 1 and the four of the exchange this gives the
    // six counted above.
    EXPECT_TRUE(fs::exists(m.pasta / "salvos/Recibos/2A-rps.xml"));
}

// A receipt counts only with an explicit Erro of false. With true, with the element absent, or
// with a reply that is not a receipt at all, the send fails and the reply itself becomes the
// message.
TEST(ZOVaNFSeWebServices, ReciboSMARAPDSoComErroFalse)
{
    const std::pair<const char *, std::string> casos[] = {
        {"erro", "<recibo><codrecibo>789</codrecibo><Erro>true</Erro><MensagemErro>Senha invalida</MensagemErro>"
                 "</recibo>"},
        {"sem Erro", "<recibo><codrecibo>789</codrecibo></recibo>"},
        {"sem recibo", "Erro: usuario nao encontrado"},
    };
    for (const auto &[nome, resposta] : casos)
    {
        MotorSMARAPD m;
        m.Responder("nfdEntrada.xml", RespostaSMARAPD("nfdEntrada", resposta));
        m.Rps("1");
        const std::string erro = m.Erro([&] { m.nfse.Enviar("1", false); });
        // The whole reply is handed on as the message, tags included, so the clerk sees what the
        // provider wrote even where there is no structure to read.
        EXPECT_EQ(erro, resposta + "\r\n\r\n") << nome;
        // Two of the replies hold the receipt number 789. It must not be taken as a protocol from
        // a failed send.
        EXPECT_EQ(m.nfse.NotasFiscais()[0].NFSe().Protocolo, "") << nome;
    }
}

// Values given by the caller go into a message that is itself escaped into the envelope. Decoding
// the envelope once must still leave "&lt;errado&gt;" and "&amp;", or the reason would be read as
// markup.
TEST(ZOVaNFSeWebServices, CancelamentoSMARAPDEscapaOsValores)
{
    MotorSMARAPD m;
    m.Responder("nfdEntradaCancelar.xml", RespostaSMARAPD("nfdEntradaCancelar", "Nota cancelada com sucesso"));
    m.Rps("1");
    // The first reply is a plain sentence without markup, and it is accepted. The second has the
    // same words inside an Erro element and is refused.
    ASSERT_TRUE(m.nfse.CancelarNFSe("1", "45", "valor <errado> & fora"));
    const std::string pedido = Desescapar(Entre(m.servico->Corpo(1), "<nfd>", "</nfdEntradaCancelar>"));
    EXPECT_NE(pedido.find("<nfd><inscricaomunicipalemissor>123456</inscricaomunicipalemissor><numeronf>45</numeronf>"
                          "<motivocancelamento>valor &lt;errado&gt; &amp; fora</motivocancelamento>"
                          "<datacancelamento>" +
                          FormatDateTime("dd/mm/yyyy", Now()) + "</datacancelamento></nfd>"),
              std::string::npos)
        << pedido;
    // "sucesso" inside an error is no success.
    m.Responder("nfdEntradaCancelar.xml",
                RespostaSMARAPD("nfdEntradaCancelar", "<Erro>Nota nao foi cancelada com sucesso</Erro>"));
    EXPECT_EQ(m.Erro([&] { m.nfse.CancelarNFSe("1", "45", "x"); }),
              "<Erro>Nota nao foi cancelada com sucesso</Erro>\r\n\r\n");
}

// Starts with RPS 1 already in the list, so a test that needs two adds only the second. Both
// credentials hold an "&", as they are written into the request's login group.
struct MotorCONAM : Motor
{
    MotorCONAM() : Motor("CONAM", true, KIVO_TEST_DATA_DIR)
    {
        auto &g = nfse.Configuracoes().Geral();
        g.Emitente.WebUser = "lo&ja";
        g.Emitente.WebSenha = "s&nha";
        Rps("1");
    }
};

std::string RespostaCONAM(const std::string &operacao, const std::string &corpo)
{
    // The operation's name is used twice, for the opening and the closing tag, and its namespace
    // is declared without a prefix. The content goes in as markup.
    return Soap11("<ws_nfe." + operacao + "Response xmlns=\"NFe\">" + corpo + "</ws_nfe." + operacao + "Response>");
}

// This provider's batch is a structure of its own: login, the period and totals of the batch, then
// the RPS. The test checks the escaped login, the header derived from the RPS and the acceptance
// by Retorno.
TEST(ZOVaNFSeWebServices, EnviarCONAMCredenciaisEscapadasEAceitePeloProvedor)
{
    MotorCONAM m;
    m.Responder("AWS_NFE.PROCESSARPS.xml",
                RespostaCONAM("PROCESSARPSResponse", "<Sdt_processarpsout><Retorno>true</Retorno><Messages><Message>"
                                                     "<Id>Arquivo Aceito</Id><Description>Aguarde</Description>"
                                                     "</Message></Messages><Protocolo>321</Protocolo>"
                                                     "</Sdt_processarpsout>"));
    ASSERT_TRUE(m.nfse.Enviar("1", false));
    const std::string corpo = m.servico->Corpo(1);
    // Year, month and both ends of the period all come from the issue date of the single RPS,
    // 15/03/2024, and the month keeps its leading zero.
    EXPECT_NE(corpo.find("<Sdt_processarpsin xmlns=\"NFe\"><Login><CodigoUsuario>lo&amp;ja</CodigoUsuario>"
                         "<CodigoContribuinte>s&amp;nha</CodigoContribuinte></Login><SDTRPS><Ano>2024</Ano><Mes>03"
                         "</Mes><CPFCNPJ>11222333000181</CPFCNPJ><DTIni>15/03/2024</DTIni><DTFin>15/03/2024</DTFin>"),
              std::string::npos)
        << corpo;
    // Decimal commas in the totals; one RPS, 100.00 of services and 5.00 of ISS.
    EXPECT_NE(corpo.find("<Reg90><QtdRegNormal>1</QtdRegNormal><ValorNFS>100,00</ValorNFS><ValorISS>5,00</ValorISS>"),
              std::string::npos)
        << corpo;
    EXPECT_EQ(m.nfse.NotasFiscais()[0].NFSe().Protocolo, "321");
}

// Without Retorno, or with it false, the operation failed, whatever the messages say. The
// description of the message becomes the error, and the protocol of such an answer is not taken.
TEST(ZOVaNFSeWebServices, CONAMSemAceiteERetornoFalsoSaoFalhas)
{
    {
        MotorCONAM m;
        m.Responder("AWS_NFE.PROCESSARPS.xml",
                    RespostaCONAM("PROCESSARPSResponse",
                                  "<Sdt_processarpsout><Messages><Message><Id>Processado com sucesso?</Id>"
                                  "<Description>Nao: CNPJ invalido</Description></Message></Messages><Protocolo>321"
                                  "</Protocolo></Sdt_processarpsout>"));
        // The answer has a protocol and an Id with the word "sucesso" but no Retorno. The reported
        // text is the Description and not the Id.
        EXPECT_EQ(m.Erro([&] { m.nfse.Enviar("1", false); }), "Nao: CNPJ invalido\r\n\r\n");
        EXPECT_EQ(m.nfse.NotasFiscais()[0].NFSe().Protocolo, "");
    }
    MotorCONAM m;
    m.Responder("AWS_NFE.CANCELANOTAELETRONICA.xml",
                RespostaCONAM("CANCELANOTAELETRONICAResponse",
                              "<Sdt_retornocancelanfe><Retorno>false</Retorno><Messages><Message><Id>12</Id>"
                              "<Description>Nota nao encontrada</Description></Message></Messages>"
                              "</Sdt_retornocancelanfe>"));
    EXPECT_EQ(m.Erro([&] { m.nfse.CancelarNFSe("1", "45", "erro"); }), "Nota nao encontrada\r\n\r\n");
    EXPECT_EQ(m.nfse.WebServices().CancNFSe.DataHora.fValue, 0);
    const std::string pedido = m.servico->Corpo(1);
    // The cancellation carries the same login group as the send, escaped the same way.
    EXPECT_NE(pedido.find("<Login><CodigoUsuario>lo&amp;ja</CodigoUsuario><CodigoContribuinte>s&amp;nha"
                          "</CodigoContribuinte></Login><Nota>"),
              std::string::npos)
        << pedido;
    m.Responder("AWS_NFE.CANCELANOTAELETRONICA.xml",
                RespostaCONAM("CANCELANOTAELETRONICAResponse",
                              "<Sdt_retornocancelanfe><Retorno>true</Retorno></Sdt_retornocancelanfe>"));
    EXPECT_TRUE(m.nfse.CancelarNFSe("1", "45", "erro"));
    // The same service object that held zero after the refusal now has a time, so the value
    // follows the last answer.
    EXPECT_GT(m.nfse.WebServices().CancNFSe.DataHora.fValue, 0);
}

// Enviar with a session provider makes three requests: open, batch and close. The hash from the
// first goes into the other two. The closing call is made also when the batch is refused, so that
// no session stays open at the provider.
TEST(ZOVaNFSeWebServices, EnviarELDentroDaSessao)
{
    const std::string hash = "f00dcafe0123456789";
    for (const bool aceito : {true, false})
    {
        Motor m("EL", true, KIVO_TEST_DATA_DIR);
        m.nfse.Configuracoes().Geral().Emitente.WebUser = "loja";
        m.nfse.Configuracoes().Geral().Emitente.WebSenha = "abc";
        m.Responder("autenticarContribuinte.xml",
                    RespostaEL("autenticarContribuinte", "<return>" + hash + "</return>"));
        // The refused form has only a message and the accepted one the receipt fields. All else is
        // the same in the two runs, so any difference in the outcome comes from this answer.
        m.Responder("EnviarLoteRpsEnvio.xml",
                    RespostaEL("EnviarLoteRpsEnvio",
                               aceito ? std::string("<numeroLote>1</numeroLote><dataRecebimento>2024-03-15T10:30:00"
                                                    "</dataRecebimento><numeroProtocolo>PR-77</numeroProtocolo>")
                                      : std::string("<mensagens>E105 - RPS ja enviado</mensagens>")));
        m.Responder("finalizarSessao.xml", RespostaEL("finalizarSessao", "<return>true</return>"));
        m.Rps("1");
        const std::string erro = m.Erro([&] { m.nfse.Enviar("1", false); });
        // Erro gives an empty text when nothing was raised, so one comparison serves both runs.
        // The message drops its "E105 - " prefix, as the session messages do.
        EXPECT_EQ(erro, aceito ? "" : "RPS ja enviado\r\n\r\n");
        const auto req = m.servico->Requisicoes();
        // The session is closed after the batch, accepted or not.
        ASSERT_EQ(req.size(), 3u) << aceito;
        EXPECT_EQ(Valor(req[0], "SOAPAction"), "\"urn:el/autenticarContribuinte\"");
        EXPECT_EQ(Valor(req[1], "SOAPAction"), "\"urn:el/EnviarLoteRpsEnvio\"");
        EXPECT_EQ(Valor(req[2], "SOAPAction"), "\"urn:el/finalizarSessao\"");
        const std::string lote = m.servico->Corpo(2);
        EXPECT_NE(lote.find("<el:EnviarLoteRpsEnvio><identificacaoPrestador>11222333000181</identificacaoPrestador>"
                            "<hashIdentificador>" +
                            hash + "</hashIdentificador><arquivo>&lt;el:LoteRps"),
                  std::string::npos)
            << lote;
        // The batch is one escaped text inside "arquivo", while the provider and session fields
        // beside it are markup. It has to be decoded before its elements can be compared.
        const std::string arquivo = Desescapar(Entre(lote, "<arquivo>", "</arquivo>"));
        // Every element of the batch in EL's namespace, as its schema qualifies them.
        EXPECT_NE(arquivo.find("<el:Id>00000000000001A</el:Id><el:NumeroLote>1</el:NumeroLote><el:QuantidadeRps>1"
                               "</el:QuantidadeRps><el:IdentificacaoPrestador><el:CpfCnpj>11222333000181"
                               "</el:CpfCnpj><el:IndicacaoCpfCnpj>2</el:IndicacaoCpfCnpj><el:InscricaoMunicipal>"
                               "123456</el:InscricaoMunicipal></el:IdentificacaoPrestador><el:ListaRps><el:Rps>"),
                  std::string::npos)
            << arquivo;
        // The closing call must name the session that was opened; another hash would leave the
        // first one open.
        EXPECT_NE(m.servico->Corpo(3).find("<el:hashIdentificador>" + hash + "</el:hashIdentificador>"),
                  std::string::npos);
        EXPECT_EQ(m.nfse.NotasFiscais()[0].NFSe().Protocolo, aceito ? "PR-77" : "");
        EXPECT_EQ(m.nfse.Status(), stNFSeIdle);
    }
}

// The session is opened by Enviar. The batch service run alone has no hash, and it must refuse at
// once instead of sending a batch the provider cannot tie to a session.
TEST(ZOVaNFSeWebServices, LoteELSemSessaoNaoSai)
{
    Motor m("EL", true, KIVO_TEST_DATA_DIR);
    m.nfse.Configuracoes().Geral().Emitente.WebUser = "loja";
    m.nfse.Configuracoes().Geral().Emitente.WebSenha = "abc";
    m.Rps("1");
    // The batch service on its own, with no session opened before it.
    EXPECT_EQ(m.Erro([&] { m.nfse.WebServices().EnviarLoteRPS.Executar(); }),
              "ERRO: Sessão com o provedor não aberta: o lote não é enviado sem ela");
    EXPECT_TRUE(m.servico->Requisicoes().empty());
}

std::string RespostaDSF(const std::string &xml)
{
    // The result goes escaped inside enviarReturn. The same wrapper is used for this provider's
    // cancellation and query answers, since only the text inside it is looked at.
    return Soap11("<enviarResponse><enviarReturn>" + Escapar(xml) + "</enviarReturn></enviarResponse>");
}

// The header of this provider sums up the batch: city, issuer, period, count and totals. The
// answer counts as a success only by its own Sucesso element, and the last row has the word
// "sucesso" in an unrelated element to prove it.
TEST(ZOVaNFSeWebServices, EnviarISSDSFCabecalhoESucessoExato)
{
    struct Caso
    {
        const char *nome;
        std::string resposta;
        std::string erro;
        std::string protocolo;
    };
    const Caso casos[] = {
        {"aceito",
         "<RetornoEnvioLoteRPS><Cabecalho><Sucesso>true</Sucesso><NumeroLote>4455</NumeroLote><DataEnvioLote>"
         "2024-03-15T10:30:00</DataEnvioLote></Cabecalho><Alertas/><Erros/></RetornoEnvioLoteRPS>",
         "", "4455"},
        {"recusado",
         "<RetornoEnvioLoteRPS><Cabecalho><Sucesso>false</Sucesso><NumeroLote>4455</NumeroLote></Cabecalho>"
         "<Erros><Erro><Codigo>203</Codigo><Descricao>CNPJ do remetente invalido</Descricao></Erro></Erros>"
         "</RetornoEnvioLoteRPS>",
         "CNPJ do remetente invalido\r\n\r\n", ""},
        {"sem retorno", "<Outro>sucesso</Outro>", "O provedor não retornou o resultado de [Enviar Lote]", ""},
    };
    for (const Caso &c : casos)
    {
        Motor m("ISSDSF", true, KIVO_TEST_DATA_DIR);
        m.Responder("enviar.xml", RespostaDSF(c.resposta));
        m.Rps("1");
        m.Rps("2");
        EXPECT_EQ(m.Erro([&] { m.nfse.Enviar("1", false); }), c.erro) << c.nome;
        // The second document is the one checked, which shows that the protocol goes to the whole
        // batch and not to the first RPS alone.
        EXPECT_EQ(m.nfse.NotasFiscais()[1].NFSe().Protocolo, c.protocolo) << c.nome;
        const std::string lote = Desescapar(Entre(m.servico->Corpo(1), "<mensagemXml>", "</mensagemXml>"));
        // Cuiaba's SIAFI code is 9067; two RPS of 100.00 each.
        EXPECT_NE(lote.find("<ReqEnvioLoteRPS xmlns=\"http://localhost:8080/WsNFe2/lote\" "
                            "xmlns:tipos=\"http://localhost:8080/WsNFe2/tp\" "
                            "xmlns:xsi=\"http://www.w3.org/2001/XMLSchema-instance\" xsi:schemaLocation=\"http://"
                            "localhost:8080/WsNFe2/lote "
                            "http://localhost:8080/WsNFe2/xsd/ReqEnvioLoteRPS.xsd\"><Cabecalho><CodCidade>9067"
                            "</CodCidade><CPFCNPJRemetente>11222333000181</CPFCNPJRemetente><RazaoSocialRemetente>"
                            "PET SHOP TESTE LTDA</RazaoSocialRemetente><transacao>true</transacao><dtInicio>2024-03-15"
                            "</dtInicio><dtFim>2024-03-15</dtFim><QtdRPS>2</QtdRPS><ValorTotalServicos>200.00"
                            "</ValorTotalServicos><ValorTotalDeducoes>0.00</ValorTotalDeducoes><Versao>1</Versao>"
                            "<MetodoEnvio>WS</MetodoEnvio></Cabecalho><Lote Id=\"lote1\"><RPS Id=\"rps:"),
                  std::string::npos)
            << c.nome << ": " << lote;
        EXPECT_EQ(Ocorrencias(lote, "<RPS Id="), 2u) << c.nome;
        // The search starts at position 5, past a declaration that may stand at the very
        // beginning. Any match after that would be one copied in with an RPS, and a declaration in
        // the middle makes a document malformed.
        EXPECT_EQ(lote.find("<?xml", 5), std::string::npos) << c.nome; // no declaration inside the batch
    }
}

// The outcome is read from the code in "sit": 100 is taken as accepted and 200 as refused. The
// reason of the refusal contains "sucesso", so the words cannot be what decides.
TEST(ZOVaNFSeWebServices, EnviarInfiscPelaSituacaoDoLote)
{
    struct Caso
    {
        const char *nome;
        std::string confirma;
        std::string erro;
        std::string protocolo;
    };
    const Caso casos[] = {
        {"aceito", "<sit>100</sit><cLote>L-88</cLote><dhRecbto>2024-03-15T10:30:00</dhRecbto>", "", "L-88"},
        {"recusado",
         "<sit>200</sit><CNPJ>11222333000181</CNPJ><dhRecbto>2024-03-15T10:30:00</dhRecbto><mot>E12 Error Lote "
         "ja recebido com sucesso</mot>",
         "E12 Error Lote ja recebido com sucesso CNPJ 11222333000181 DATA 2024-03-15T10:30:00\r\n\r\n", ""},
    };
    for (const Caso &c : casos)
    {
        Motor m("Infisc", true, KIVO_TEST_DATA_DIR);
        m.Responder("enviarLoteNotas.xml", Soap11("<enviarLoteNotasResponse><return>" +
                                                  Escapar("<confirmaLote>" + c.confirma + "</confirmaLote>") +
                                                  "</return></enviarLoteNotasResponse>"));
        m.Rps("1");
        // The message for a refusal is put together from three fields: the reason, then "CNPJ" and
        // the number, then "DATA" and the time of receipt.
        EXPECT_EQ(m.Erro([&] { m.nfse.Enviar("1", false); }), c.erro) << c.nome;
        EXPECT_EQ(m.nfse.NotasFiscais()[0].NFSe().Protocolo, c.protocolo) << c.nome;
        const std::string corpo = m.servico->Corpo(1);
        const std::string lote =
            Entre(corpo, "<enviarLoteNotas xmlns=\"http://ws.pc.gif.com.br/\">", "</enviarLoteNotas>");
        EXPECT_EQ(lote.rfind("<envioLote versao=\"1.0\"><CNPJ>11222333000181</CNPJ><dhTrans>", 0), 0u) << lote;
        // The time of transmission changes with each run, so its form is checked by a pattern.
        // Date and time are divided by a blank here, not by the "T" of the XML date type.
        EXPECT_TRUE(std::regex_search(lote, std::regex("<dhTrans>\\d{4}-\\d\\d-\\d\\d \\d\\d:\\d\\d:\\d\\d</dhTrans>"
                                                       "<NFS-e><infNFSe versao=\"1.00\"")))
            << lote;
        EXPECT_TRUE(lote.ends_with("</NFS-e></envioLote>")) << lote;
    }
}

// This provider takes no SOAP: the batch goes as a file in a multipart form, after the login and
// the password. The test compares the body byte by byte at both ends, because a misplaced line end
// makes such a form unreadable.
TEST(ZOVaNFSeWebServices, EnviarIPMFormularioDeTresPartes)
{
    Motor m("IPM", true, KIVO_TEST_DATA_DIR);
    m.nfse.Configuracoes().Geral().Emitente.WebUser = "loja";
    m.nfse.Configuracoes().Geral().Emitente.WebSenha = "s&nha";
    // Answered by the address: a form carries no SOAP action.
    m.Responder("nfse.xml", "<?xml version=\"1.0\" encoding=\"UTF-8\"?><retorno><mensagem><codigo>00001 - Sucesso"
                            "</codigo></mensagem><numero_nfse>55</numero_nfse><serie_nfse>1</serie_nfse><data_nfse>"
                            "15/03/2024</data_nfse><hora_nfse>10:30:00</hora_nfse><cod_verificador_autenticidade>"
                            "ABC123</cod_verificador_autenticidade><link_nfse>https://ipm.teste/55</link_nfse>"
                            "</retorno>");
    m.Rps("1");
    ASSERT_TRUE(m.nfse.Enviar("1", false));
    const auto req = m.servico->Requisicoes();
    ASSERT_EQ(req.size(), 1u);
    std::smatch b;
    // The header is kept in a variable of its own because the match results point into it. They
    // would be left dangling if it were a temporary.
    const std::string tipo = Valor(req[0], "Content-Type");
    // The boundary is random in its first eight hexadecimal digits, so it is captured here and
    // used to build the expected body. The pattern accepts the quotes with or without a backslash
    // before them.
    ASSERT_TRUE(std::regex_match(tipo, b,
                                 std::regex("multipart/form-data; boundary=\\\\?\"([0-9A-F]{8}_Synapse_boundary)"
                                            "\\\\?\"")))
        << tipo;
    const std::string B = b[1].str();
    const std::string corpo = m.servico->Corpo(1);
    const std::string d = "Content-Disposition: form-data; name=";
    // The password is sent as typed, "&" included: a form field is not XML, and an escaped value
    // would be a different password. The file name is the batch number with the usual suffix.
    const std::string inicio = "--" + B + "\r\n" + d + "\"login\"\r\n\r\nloja\r\n--" + B + "\r\n" + d +
                               "\"senha\"\r\n\r\ns&nha\r\n--" + B + "\r\n" + d +
                               "\"f1\"; filename=\"1-env-lot.xml\"\r\nContent-Type: text/xml\r\n\r\n<nfse";
    EXPECT_EQ(corpo.rfind(inicio, 0), 0u) << corpo;
    // The last boundary has two hyphens after it as well, which is how a multipart body marks its
    // end.
    EXPECT_TRUE(corpo.ends_with("</nfse>\r\n--" + B + "--\r\n")) << corpo;
    const TNFSe &n = m.nfse.NotasFiscais()[0].NFSe();
    EXPECT_EQ(n.Numero, "55");
    EXPECT_EQ(n.CodigoVerificacao, "ABC123");
    EXPECT_EQ(n.Link, "https://ipm.teste/55");
    // The verification code serves as the protocol, since the answer has none. The query by batch
    // uses this code to find the note again.
    EXPECT_EQ(n.Protocolo, "ABC123");

    // Any other code is the provider's refusal; a second RPS is refused before sending.
    m.Responder("nfse.xml", "<retorno><mensagem><codigo>00129 - Aliquota invalida</codigo></mensagem></retorno>");
    m.nfse.NotasFiscais().Clear();
    m.Rps("1");
    EXPECT_EQ(m.Erro([&] { m.nfse.Enviar("2", false); }), "00129 - Aliquota invalida\r\n\r\n");
    EXPECT_EQ(m.nfse.NotasFiscais()[0].NFSe().Numero, "");
    m.Rps("2");
    EXPECT_EQ(m.Erro([&] { m.nfse.Enviar("3", false); }),
              "ERRO: Conjunto de RPS transmitidos (máximo de 1 RPS) excedido. Quantidade atual: 2");
    // Two requests: the accepted send and the one refused by the provider. The third call stopped
    // at the limit of one RPS.
    EXPECT_EQ(m.servico->Requisicoes().size(), 2u);
}

// Each note of the answer has a status of its own, 200 for done and 400 for refused. The test
// checks the request's escaping, the list of cancelled notes and how the refusal's text is split
// into lines.
TEST(ZOVaNFSeWebServices, CancelamentoGiapEscapadoEJulgadoPeloStatus)
{
    Motor m("Giap", true, KIVO_TEST_DATA_DIR);
    // Of the cancellation alone: no query of the note after it.
    m.nfse.Configuracoes().Geral().ConsultaAposCancelamento = false;
    m.nfse.Configuracoes().Geral().Emitente.WebChaveAcesso = "chave-giap";
    m.Rps("1");
    m.Responder("nfse.xml", "<nfeResposta><notaFiscal><numeroNota>45</numeroNota><statusEmissao>200</statusEmissao>"
                            "</notaFiscal></nfeResposta>");
    // The code has an "&" so that its escaping can be seen; real codes need none.
    ASSERT_TRUE(m.nfse.CancelarNFSe("C&1", "45", "erro"));
    EXPECT_NE(m.servico->Corpo(1).find("<cancelaNota><numeroNota>45</numeroNota><codigoMotivo>C&amp;1</codigoMotivo>"
                                       "</cancelaNota>"),
              std::string::npos)
        << m.servico->Corpo(1);
    const auto &canc = m.nfse.WebServices().CancNFSe;
    EXPECT_EQ(canc.Msg, "Nota Fiscal Cancelada com Sucesso!");
    ASSERT_EQ(canc.RetCancNFSe->InfCanc.NotasCanceladas.size(), 1u);
    EXPECT_EQ(canc.RetCancNFSe->InfCanc.NotasCanceladas[0].NumeroNota, "45");

    m.Responder("nfse.xml", "<nfeResposta><notaFiscal><statusEmissao>400</statusEmissao><messages code=\"E7\" "
                            "message=\"Nota ja cancelada: consulte a nota\"/></notaFiscal></nfeResposta>");
    // The provider's text is cut at the colon: "Nota ja cancelada" goes on the first line and "
    // consulte a nota" on the second, with the blank that followed the colon.
    EXPECT_EQ(m.Erro([&] { m.nfse.CancelarNFSe("1", "45", "erro"); }), "Nota ja cancelada\r\n consulte a nota\r\n");
    EXPECT_EQ(m.nfse.WebServices().CancNFSe.DataHora.fValue, 0);
}

// Two more ways of cancelling. One answers with a letter for the situation, C for cancelled; the
// other asks by access key and can cancel several notes in one request.
TEST(ZOVaNFSeWebServices, CancelamentosELEInfisc)
{
    {
        Motor m("EL", true, KIVO_TEST_DATA_DIR);
        m.nfse.Configuracoes().Geral().Emitente.WebUser = "loja";
        m.nfse.Configuracoes().Geral().Emitente.WebSenha = "abc";
        m.Rps("1");
        m.Responder("CancelarNfseEnvio.xml", RespostaEL("CancelarNfseEnvio", "<situacao>C</situacao>"));
        ASSERT_TRUE(m.nfse.CancelarNFSe("1", "45", "erro"));
        // The cancellation is the first request of the run, so no session is opened for it, unlike
        // the batch of the same provider.
        EXPECT_NE(m.servico->Corpo(1).find("<el:CancelarNfseEnvio><identificacaoPrestador>11222333000181"
                                           "</identificacaoPrestador><numeroNfse>45</numeroNfse>"
                                           "</el:CancelarNfseEnvio>"),
                  std::string::npos)
            << m.servico->Corpo(1);
        m.Responder("CancelarNfseEnvio.xml",
                    RespostaEL("CancelarNfseEnvio", "<situacao>N</situacao><mensagens>Nota de outro prestador"
                                                    "</mensagens>"));
        EXPECT_EQ(m.Erro([&] { m.nfse.CancelarNFSe("1", "45", "erro"); }), "Nota de outro prestador\r\n\r\n");
    }
    Motor m("Infisc", true, KIVO_TEST_DATA_DIR);
    m.Rps("1");
    m.Rps("2");
    m.nfse.NotasFiscais()[0].NFSe().ChaveNFSe = "CHAVE-1";
    m.nfse.NotasFiscais()[1].NFSe().ChaveNFSe = "CHAVE-2";
    m.Responder("cancelarNFSe.xml",
                Soap11("<cancelarNFSeResponse><return>" +
                       Escapar("<resCancelaNFSe><sit>100</sit><CNPJ>11222333000181</CNPJ><chvAcessoNFS-e>CHAVE-1"
                               "</chvAcessoNFS-e><dhRecbto>2024-03-15T10:30:00</dhRecbto><nProt>P9</nProt>"
                               "</resCancelaNFSe>") +
                       "</return></cancelarNFSeResponse>"));
    // The note number is left empty: the request takes the keys from the documents loaded. Each
    // key is followed by its own reason, so two documents give two pairs in the order of the list.
    ASSERT_TRUE(m.nfse.CancelarNFSe("2", "", "erro"));
    EXPECT_NE(m.servico->Corpo(1).find("<pedCancelaNFSe><CNPJ>11222333000181</CNPJ><chvAcessoNFS-e>CHAVE-1"
                                       "</chvAcessoNFS-e><motivo>2</motivo><chvAcessoNFS-e>CHAVE-2</chvAcessoNFS-e>"
                                       "<motivo>2</motivo></pedCancelaNFSe>"),
              std::string::npos)
        << m.servico->Corpo(1);
    // The answer's nProt is kept as the protocol of the cancellation.
    EXPECT_EQ(m.nfse.WebServices().CancNFSe.RetCancNFSe->InfCanc.Protocolo, "P9");
}

// Two failures can meet when a session is closed. If the batch was refused, its error is the one
// to report, and the failed closing must not replace it. If the batch was accepted, the failed
// closing is the error.
TEST(ZOVaNFSeWebServices, FalhaAoFecharSessaoNaoEscondeOErroDoLote)
{
    Motor m("EL", true, KIVO_TEST_DATA_DIR);
    m.nfse.Configuracoes().Geral().Emitente.WebUser = "loja";
    m.nfse.Configuracoes().Geral().Emitente.WebSenha = "abc";
    m.Responder("autenticarContribuinte.xml", RespostaEL("autenticarContribuinte", "<return>H1</return>"));
    m.Responder("EnviarLoteRpsEnvio.xml",
                RespostaEL("EnviarLoteRpsEnvio", "<mensagens>E105 - RPS ja enviado</mensagens>"));
    m.Responder("finalizarSessao.xml", "indisponivel");
    // The ".status" file sets the HTTP status of the answer, so the closing call fails at the
    // transport level and not by its content.
    m.Responder("finalizarSessao.status", "503");
    m.Rps("1");
    EXPECT_EQ(m.Erro([&] { m.nfse.Enviar("1", false); }), "RPS ja enviado\r\n\r\n");
    EXPECT_EQ(m.servico->Requisicoes().size(), 3u);
    // With the batch accepted, the failed close is what is told.
    m.Responder("EnviarLoteRpsEnvio.xml",
                RespostaEL("EnviarLoteRpsEnvio", "<numeroLote>1</numeroLote><numeroProtocolo>PR-1</numeroProtocolo>"));
    EXPECT_NE(m.Erro([&] { m.nfse.Enviar("1", false); }), "");
    // The call raised an error, yet the protocol is in the document. The batch was accepted, and
    // losing its protocol would leave no way to query it.
    EXPECT_EQ(m.nfse.NotasFiscais()[0].NFSe().Protocolo, "PR-1");
    EXPECT_EQ(m.nfse.Status(), stNFSeIdle);
}

// With no number in the call, the request lists the loaded documents, one note for each, with
// number and code taken from the document. The answer may confirm fewer notes than were asked.
TEST(ZOVaNFSeWebServices, CancelamentoISSDSFUmaNotaPorDocumento)
{
    Motor m("ISSDSF", true, KIVO_TEST_DATA_DIR);
    // Of the cancellation alone: no query of the note after it.
    m.nfse.Configuracoes().Geral().ConsultaAposCancelamento = false;
    m.Rps("1");
    m.Rps("2");
    m.nfse.NotasFiscais()[0].NFSe().Numero = "45";
    m.nfse.NotasFiscais()[0].NFSe().CodigoVerificacao = "AB12";
    // A number with letters shows two treatments in the request: the Id keeps it whole,
    // "nota:N-46", while NumeroNota has the digits alone, 46.
    m.nfse.NotasFiscais()[1].NFSe().Numero = "N-46";
    m.nfse.NotasFiscais()[1].NFSe().CodigoVerificacao = "CD34";
    m.Responder("cancelar.xml",
                RespostaDSF("<RetornoCancelamentoNFSe><Cabecalho><Sucesso>true</Sucesso></Cabecalho><NotasCanceladas>"
                            "<Nota><InscricaoMunicipalPrestador>123456</InscricaoMunicipalPrestador><NumeroNota>45"
                            "</NumeroNota><CodigoVerificacao>AB12</CodigoVerificacao></Nota></NotasCanceladas>"
                            "</RetornoCancelamentoNFSe>"));
    // The last argument is the batch number and makes the Id "lote9". The "&" of the reason has to
    // arrive as "&amp;" in the decoded request.
    ASSERT_TRUE(m.nfse.CancelarNFSe("1", "", "Erro & engano", "9"));
    const std::string pedido = Desescapar(Entre(m.servico->Corpo(1), "<mensagemXml>", "</mensagemXml>"));
    EXPECT_NE(pedido.find("<ReqCancelamentoNFSe xmlns=\"http://localhost:8080/WsNFe2/lote\" "
                          "xmlns:tipos=\"http://localhost:8080/WsNFe2/tp\" "
                          "xmlns:xsi=\"http://www.w3.org/2001/XMLSchema-instance\" xsi:schemaLocation=\"http://"
                          "localhost:8080/WsNFe2/lote "
                          "http://localhost:8080/WsNFe2/xsd/ReqCancelamentoNFSe.xsd\"><Cabecalho><CodCidade>"
                          "9067</CodCidade><CPFCNPJRemetente>11222333000181</CPFCNPJRemetente><transacao>true"
                          "</transacao><Versao>1</Versao></Cabecalho><Lote Id=\"lote9\"><Nota Id=\"nota:45\">"
                          "<InscricaoMunicipalPrestador>123456</InscricaoMunicipalPrestador><NumeroNota>45</NumeroNota>"
                          "<CodigoVerificacao>AB12</CodigoVerificacao><MotivoCancelamento>Erro &amp; engano"
                          "</MotivoCancelamento></Nota><Nota Id=\"nota:N-46\"><InscricaoMunicipalPrestador>123456"
                          "</InscricaoMunicipalPrestador><NumeroNota>46</NumeroNota><CodigoVerificacao>CD34"
                          "</CodigoVerificacao>"),
              std::string::npos)
        << pedido;
    const auto &c = m.nfse.WebServices().CancNFSe.RetCancNFSe->InfCanc;
    // Two notes were asked for and the answer lists one, so one is recorded. The list comes from
    // the answer and not from the request.
    ASSERT_EQ(c.NotasCanceladas.size(), 1u);
    EXPECT_EQ(c.NotasCanceladas[0].CodigoVerficacao, "AB12");
}
} // namespace

// Governa: groups named "tc...", fields "ts..."; the batch carries one header for all its RPS.
struct MotorGoverna : Motor
{
    // The key in the configuration differs from the one RpsGoverna puts in each RPS, so a request
    // shows which of the two was used.
    MotorGoverna() : Motor("Governa", true, KIVO_TEST_DATA_DIR)
    {
        nfse.Configuracoes().Geral().Emitente.WebChaveAcesso = "CHAVEDACONFIGURACAO00000000000";
    }
    // Adds an RPS with its own access key, an optional verification code and one service item. The
    // plain Rps of the harness would leave out the key and the item.
    void RpsGoverna(const std::string &numero, const std::string &codVer = "")
    {
        TNFSe &n = nfse.NotasFiscais().Add().NFSe();
        Preencher(n, numero);
        n.Prestador.ChaveAcesso = "CHAVEDORPS00000000000000000000";
        n.CodigoVerificacao = codVer;
        n.Servico.ItemServico.New().Descricao = "Banho";
    }
};

// The batch is one group with a single header, taken from the first document, and an element for
// each RPS. In the answer, each note names its RPS, and the numbers are handed out by that name.
TEST(ZOVaNFSeWebServices, EnviarGovernaUmLoteComAsChavesPeloNumeroDoRps)
{
    MotorGoverna m;
    // The keys in the reverse order of the batch: each number goes to its own RPS.
    m.Responder("RecepcionarLoteRps.xml",
                Soap11("<RecepcionarLoteRpsResponse><tcRetornoLoteRps><tsDesOco>Lote importado com sucesso"
                       "</tsDesOco><tcInfRetRps><tsFlgRet>V</tsFlgRet><tsNumRPS>8</tsNumRPS><tsNumNot>502</tsNumNot>"
                       "<tsCodVer>B2</tsCodVer><tsDesOco>OK!</tsDesOco></tcInfRetRps><tcInfRetRps><tsFlgRet>V"
                       "</tsFlgRet><tsNumRPS>7</tsNumRPS><tsNumNot>501</tsNumNot><tsCodVer>A1</tsCodVer>"
                       "</tcInfRetRps></tcRetornoLoteRps></RecepcionarLoteRpsResponse>"));
    m.RpsGoverna("7");
    m.RpsGoverna("8");
    ASSERT_TRUE(m.nfse.Enviar("1", false)) << m.nfse.WebServices().EnviarLoteRPS.Msg;
    ASSERT_EQ(m.servico->Requisicoes().size(), 1u);
    const std::string corpo = m.servico->Corpo(1);
    const std::string lote =
        Entre(corpo, "<RecepcionarLoteRps xmlns=\"http://governa.teste/nfse\">", "</RecepcionarLoteRps>");
    ASSERT_FALSE(lote.empty()) << corpo;
    EXPECT_EQ(Ocorrencias(lote, "<tcLoteRps>"), 1u) << lote;
    EXPECT_EQ(Ocorrencias(lote, "<tcRps>"), 2u) << lote;
    EXPECT_EQ(lote.rfind("<tcLoteRps><tsCodCadBic>123456</tsCodCadBic><tsVrsArq>1</tsVrsArq><tsChvAcs>"
                         "CHAVEDORPS00000000000000000000</tsChvAcs><tcRps><tcInfRps><tsNumRps>7</tsNumRps>",
                         0),
              0u)
        << lote;
    EXPECT_TRUE(lote.ends_with("</tcRps></tcLoteRps>")) << lote;
    // A second registration element would mean that the header had been repeated for each RPS.
    EXPECT_EQ(Ocorrencias(lote, "<tsCodCadBic>"), 1u) << lote;
    EXPECT_NE(lote.find("<tsNumRps>8</tsNumRps>"), std::string::npos) << lote;
    // The answer lists RPS 8 first with note 502, then RPS 7 with note 501. Pairing by position
    // would put 502 into the first document.
    EXPECT_EQ(m.nfse.NotasFiscais()[0].NFSe().Numero, "501");
    EXPECT_EQ(m.nfse.NotasFiscais()[1].NFSe().Numero, "502");
    EXPECT_EQ(m.nfse.WebServices().EnviarLoteRPS.Msg, "");

    // An occurrence that is not a success reaches the clerk and no RPS gets a number.
    MotorGoverna r;
    r.Responder("RecepcionarLoteRps.xml",
                Soap11("<RecepcionarLoteRpsResponse><tcRetornoLoteRps><tcInfRetRps><tsFlgRet>F</tsFlgRet>"
                       "<tsNumRPS>7</tsNumRPS><tsDesOco>Chave de acesso tcp invalida</tsDesOco></tcInfRetRps>"
                       "</tcRetornoLoteRps></RecepcionarLoteRpsResponse>"));
    r.RpsGoverna("7");
    // The message's "tcp" begins like the provider's group names and is handed on intact, so
    // nothing was stripped from the words.
    EXPECT_EQ(r.Erro([&] { r.nfse.Enviar("1", false); }), "Chave de acesso tcp invalida\r\n\r\n");
    EXPECT_EQ(r.nfse.NotasFiscais()[0].NFSe().Numero, "");
}

// The request needs data that only a loaded RPS has, so an empty list is refused before sending.
// The note in the answer goes to the document with the same RPS number, here the second.
TEST(ZOVaNFSeWebServices, ConsultaGovernaPorRpsPreencheODocumentoDoMesmoNumero)
{
    MotorGoverna m;
    EXPECT_EQ(m.Erro([&] { m.nfse.ConsultarNFSeporRps("8", "A", "1"); }), "ERRO: Nenhum RPS carregado ao componente");
    EXPECT_TRUE(m.servico->Requisicoes().empty());
    m.RpsGoverna("7", "A1");
    m.RpsGoverna("8", "B2");
    m.Responder("ConsultarNfsePorRps.xml",
                Soap11("<ConsultarNfsePorRpsResponse><tcRetornoConsultaRPS><tsCodCadBic>123456</tsCodCadBic>"
                       "<tsNumNot>502</tsNumNot><tsNumRps>8</tsNumRps><tsDesOco>OK!</tsDesOco>"
                       "</tcRetornoConsultaRPS></ConsultarNfsePorRpsResponse>"));
    m.nfse.ConsultarNFSeporRps("8", "A", "1");
    ASSERT_EQ(m.servico->Requisicoes().size(), 1u);
    const std::string corpo = m.servico->Corpo(1);
    EXPECT_NE(corpo.find("<ConsultarNfsePorRps xmlns=\"http://governa.teste/nfse\"><tcConsultaRps><tsCodCadBic>123456"
                         "</tsCodCadBic><tsVrsArq>1</tsVrsArq><tsChvAcs>CHAVEDORPS00000000000000000000</tsChvAcs>"
                         "<tcInfConsultaRPS><tsNumRPS>8</tsNumRPS><tsCodVer>A1</tsCodVer></tcInfConsultaRPS>"
                         "</tcConsultaRps></ConsultarNfsePorRps>"),
              std::string::npos)
        << corpo;
    ASSERT_EQ(m.nfse.NotasFiscais().Count(), 2);
    // The first document stays empty: the answer is about RPS 8.
    EXPECT_EQ(m.nfse.NotasFiscais()[0].NFSe().Numero, "");
    EXPECT_EQ(m.nfse.NotasFiscais()[1].NFSe().Numero, "502");
    EXPECT_TRUE(m.nfse.NotasFiscais()[1].Confirmada);
}

// One request cancels the notes of all loaded documents, each in a group of its own with the same
// reason. The reason and the codes have to be escaped in each group.
TEST(ZOVaNFSeWebServices, CancelamentoGovernaUmaNotaPorDocumento)
{
    MotorGoverna m;
    // Of the cancellation alone: no query of the note after it.
    m.nfse.Configuracoes().Geral().ConsultaAposCancelamento = false;
    m.RpsGoverna("7", "A1");
    m.RpsGoverna("8", "B&2");
    // The number is kept with a point and goes out as 501: the request takes the digits only.
    m.nfse.NotasFiscais()[0].NFSe().Numero = "5.01";
    m.nfse.NotasFiscais()[1].NFSe().Numero = "502";
    m.Responder("CancelarNfse.xml",
                Soap11("<CancelarNfseResponse><tcRetornoLoteCancelamento><tcInfRetNotCan><tsFlgRet>V"
                       "</tsFlgRet><tsDesOco>OK!</tsDesOco></tcInfRetNotCan>"
                       "</tcRetornoLoteCancelamento></CancelarNfseResponse>"));
    ASSERT_TRUE(m.nfse.CancelarNFSe("1", "", "Servico <nao> prestado"));
    const std::string corpo = m.servico->Corpo(1);
    EXPECT_NE(corpo.find("<CancelarNfse xmlns=\"http://governa.teste/nfse\"><tcLoteCancelamento><tsCodCadBic>123456"
                         "</tsCodCadBic><tsVrsArq>1</tsVrsArq><tsChvAcs>CHAVEDORPS00000000000000000000</tsChvAcs>"
                         "<tcNotCan><tcInfNotCan><tsNumNot>501</tsNumNot><tsCodVer>A1</tsCodVer><tsDesMotCan>Servico "
                         "&lt;nao&gt; prestado</tsDesMotCan></tcInfNotCan></tcNotCan><tcNotCan><tcInfNotCan><tsNumNot>"
                         "502</tsNumNot><tsCodVer>B&amp;2</tsCodVer><tsDesMotCan>Servico &lt;nao&gt; prestado"
                         "</tsDesMotCan></tcInfNotCan></tcNotCan></tcLoteCancelamento></CancelarNfse>"),
              std::string::npos)
        << corpo;
    EXPECT_NE(m.nfse.WebServices().CancNFSe.DataHora.fValue, 0);
}

// One invoice of an SP query answer, tied to its RPS by series and number. The series is always A
// here, as in the documents of the fixture.
std::string NFeSP(const std::string &numero, const std::string &codigo, const std::string &rps)
{
    return "<NFe xmlns=\"\"><ChaveNFe><InscricaoPrestador>12345678</InscricaoPrestador><NumeroNFe>" + numero +
           "</NumeroNFe><CodigoVerificacao>" + codigo +
           "</CodigoVerificacao></ChaveNFe><DataEmissaoNFe>2024-03-15T11:00:00</DataEmissaoNFe><ChaveRPS>"
           "<InscricaoPrestador>12345678</InscricaoPrestador><SerieRPS>A</SerieRPS><NumeroRPS>" +
           rps + "</NumeroRPS></ChaveRPS><ValorServicos>100</ValorServicos></NFe>";
}

std::string RetornoConsultaSP(const std::string &sucesso, const std::string &resto)
{
    // The header of a query answer has Sucesso alone. What comes after it, notes or errors, is the
    // caller's.
    return "<RetornoConsulta xmlns=\"http://www.prefeitura.sp.gov.br/nfe\"><Cabecalho Versao=\"1\" xmlns=\"\">"
           "<Sucesso>" +
           sucesso + "</Sucesso></Cabecalho>" + resto + "</RetornoConsulta>";
}

// Two SP queries. In the first, the notes come in the reverse order and must find their documents
// by RPS. In the second, the answer is marked as failed and its note must be ignored although it
// matches a document.
TEST(ZOVaNFSeWebServices, ConsultasSPNotasPeloNumeroESerieDoRps)
{
    MotorSP m;
    // The list in the reverse order of the documents.
    m.Responder("consultaLote.xml",
                RespostaSP(RetornoConsultaSP("true", NFeSP("902", "BBBB", "2") + NFeSP("901", "AAAA", "1"))));
    m.nfse.ConsultarLoteRps("555", "555");
    const std::string pedido = Desescapar(Entre(m.servico->Corpo(1), "<MensagemXML>", "</MensagemXML>"));
    EXPECT_NE(pedido.find("<Cabecalho Versao=\"1\" xmlns=\"\"><CPFCNPJRemetente><CNPJ>11222333000181</CNPJ>"
                          "</CPFCNPJRemetente><NumeroLote>555</NumeroLote></Cabecalho></PedidoConsultaLote>"),
              std::string::npos)
        << pedido;
    auto &notas = m.nfse.NotasFiscais();
    ASSERT_EQ(notas.Count(), 2);
    EXPECT_EQ(notas[0].NFSe().Numero, "901");
    EXPECT_EQ(notas[0].NFSe().CodigoVerificacao, "AAAA");
    EXPECT_EQ(notas[1].NFSe().Numero, "902");
    EXPECT_EQ(notas[1].NFSe().CodigoVerificacao, "BBBB");
    EXPECT_TRUE(notas[0].Confirmada && notas[1].Confirmada);

    MotorSP r;
    r.Responder("consultaNFe.xml",
                RespostaSP(RetornoConsultaSP("false", "<Erro xmlns=\"\"><Codigo>1305</Codigo><Descricao>RPS nao "
                                                      "encontrado</Descricao></Erro>" +
                                                          NFeSP("902", "BBBB", "2"))));
    const std::string erro = r.Erro([&] { r.nfse.ConsultarNFSeporRps("2", "A", "1"); });
    const std::string consulta = Desescapar(Entre(r.servico->Corpo(1), "<MensagemXML>", "</MensagemXML>"));
    EXPECT_NE(consulta.find("<Cabecalho Versao=\"1\" xmlns=\"\"><CPFCNPJRemetente><CNPJ>11222333000181</CNPJ>"
                            "</CPFCNPJRemetente></Cabecalho><Detalhe xmlns=\"\"><ChaveRPS><InscricaoPrestador>123456"
                            "</InscricaoPrestador><SerieRPS>A</SerieRPS><NumeroRPS>2</NumeroRPS></ChaveRPS></Detalhe>"
                            "</PedidoConsultaNFe>"),
              std::string::npos)
        << consulta;
    // A failed reply confirms nothing, whatever it lists.
    EXPECT_NE((erro + r.nfse.WebServices().ConsNFSeRps.Msg).find("RPS nao encontrado"), std::string::npos) << erro;
    EXPECT_EQ(r.nfse.NotasFiscais()[1].NFSe().Numero, "");
    EXPECT_FALSE(r.nfse.NotasFiscais()[1].Confirmada);
}

// The query lists the loaded documents, and what it lists depends on them: RPS numbers while the
// first document has no invoice, invoice numbers once it has one. The two requests at the ends of
// this test show both forms.
TEST(ZOVaNFSeWebServices, ConsultaISSDSFPorRpsPelosDocumentos)
{
    Motor m("ISSDSF", true, KIVO_TEST_DATA_DIR);
    EXPECT_EQ(m.Erro([&] { m.nfse.ConsultarNFSeporRps("1", "A", "1"); }), "ERRO: Nenhum RPS carregado ao componente");
    EXPECT_TRUE(m.servico->Requisicoes().empty());
    for (const char *n : {"1", "2", "3"})
        m.Rps(n);
    auto &notas = m.nfse.NotasFiscais();
    // Without NFS-e numbers the query goes by the RPS numbers; the reply's "1" is the document's "001".
    notas[0].NFSe().IdentificacaoRps.Numero = "001";
    // Builds a note whose code is "V" and its number, so a code found in a document also tells
    // which note it came from.
    const auto nota = [](const std::string &numero, const std::string &rps) {
        return "<Nota><NumeroNota>" + numero + "</NumeroNota><CodigoVerificacao>V" + numero +
               "</CodigoVerificacao><NumeroRPS>" + rps +
               "</NumeroRPS><SerieRPS>A</SerieRPS><DataProcessamento>"
               "2024-03-15T11:00:00</DataProcessamento></Nota>";
    };
    // The answer has notes for RPS 3 and 1, in that order, and none for RPS 2, so both the
    // matching and the missing note are tested.
    m.Responder("consultarNFSeRps.xml",
                RespostaDSF("<RetornoConsulta><Cabecalho><Sucesso>true</Sucesso></Cabecalho><NotasConsultadas>" +
                            nota("903", "3") + nota("901", "1") + "</NotasConsultadas></RetornoConsulta>"));
    m.nfse.ConsultarNFSeporRps("1", "A", "1", "7");
    const std::string pedido = Desescapar(Entre(m.servico->Corpo(1), "<mensagemXml>", "</mensagemXml>"));
    // The batch number 7 of the call names the group. The RPS goes out as "001", the way the
    // document has it, and the provision series, empty in the document, goes as 99.
    EXPECT_NE(pedido.find("<Cabecalho><CodCidade>9067</CodCidade><CPFCNPJRemetente>11222333000181</CPFCNPJRemetente>"
                          "<transacao>true</transacao><Versao>1</Versao></Cabecalho><Lote Id=\"lote7\"><RPSConsulta>"
                          "<RPS Id=\"rps:001\"><InscricaoMunicipalPrestador>123456</InscricaoMunicipalPrestador>"
                          "<NumeroRPS>001</NumeroRPS><SeriePrestacao>99</SeriePrestacao></RPS><RPS Id=\"rps:2\">"),
              std::string::npos)
        << pedido;
    EXPECT_EQ(Ocorrencias(pedido, "<RPS Id="), 3u) << pedido;
    // The answer says RPS "1" and the document "001", so the two are compared as numbers and not
    // as texts.
    EXPECT_EQ(notas[0].NFSe().Numero, "901");
    EXPECT_EQ(notas[1].NFSe().Numero, "");
    EXPECT_EQ(notas[2].NFSe().Numero, "903");
    EXPECT_EQ(notas[2].NFSe().CodigoVerificacao, "V903");

    // Once the first document has its NFS-e, the query goes by the NFS-e numbers of those that have one.
    m.nfse.ConsultarNFSeporRps("1", "A", "1");
    const std::string porNota = Desescapar(Entre(m.servico->Corpo(2), "<mensagemXml>", "</mensagemXml>"));
    EXPECT_NE(porNota.find("<NotaConsulta><Nota Id=\"nota:901\"><InscricaoMunicipalPrestador>123456"
                           "</InscricaoMunicipalPrestador><NumeroNota>901</NumeroNota><CodigoVerificacao>V901"
                           "</CodigoVerificacao></Nota><Nota Id=\"nota:903\">"),
              std::string::npos)
        << porNota;
    // Three documents but two notes: the document of RPS 2 has no invoice number and is left out.
    EXPECT_EQ(Ocorrencias(porNota, "<Nota Id="), 2u) << porNota;
}

// The batch is sent as plain XML without an envelope, and the answer already brings the notes.
// They come in the reverse order and are matched by RPS number, and the refused send must leave
// neither number nor protocol.
TEST(ZOVaNFSeWebServices, EnviarGiapNotasPeloNumeroDoRps)
{
    Motor m("Giap", true, KIVO_TEST_DATA_DIR);
    m.nfse.Configuracoes().Geral().Emitente.WebChaveAcesso = "chave-giap";
    m.Rps("1");
    m.Rps("2");
    // The layout needs the issue date of the RPS apart from that of the note; here both are given
    // the same value.
    for (int i = 0; i < 2; ++i)
        m.nfse.NotasFiscais()[i].NFSe().DataEmissaoRps = m.nfse.NotasFiscais()[i].NFSe().DataEmissao;
    // The answers in the reverse order of the batch.
    m.Responder("nfse.xml", "<nfeResposta><notaFiscal><numeroNota>502</numeroNota><codigoVerificacao>V2"
                            "</codigoVerificacao><numeroRps>2</numeroRps><link>https://giap.teste/502</link>"
                            "<statusEmissao>200</statusEmissao></notaFiscal><notaFiscal><numeroNota>501</numeroNota>"
                            "<codigoVerificacao>V1</codigoVerificacao><numeroRps>1</numeroRps><link>"
                            "https://giap.teste/501</link><statusEmissao>200</statusEmissao></notaFiscal>"
                            "</nfeResposta>");
    ASSERT_TRUE(m.nfse.Enviar("1", false)) << m.nfse.WebServices().EnviarLoteRPS.Msg;
    ASSERT_EQ(m.servico->Requisicoes().size(), 1u);
    std::string corpo = m.servico->Corpo(1);
    // A declaration at the very beginning is allowed and is cut off, so the checks can start at
    // the first element. After this no other may be found in the body.
    if (corpo.rfind("<?xml", 0) == 0)
        corpo.erase(0, corpo.find("?>") + 2);
    // One batch element around the invoices, no declaration inside it.
    EXPECT_EQ(corpo.rfind("<nfe><notaFiscal><dadosPrestador>", 0), 0u) << corpo;
    EXPECT_TRUE(corpo.ends_with("</notaFiscal></nfe>")) << corpo;
    EXPECT_EQ(Ocorrencias(corpo, "<notaFiscal>"), 2u) << corpo;
    EXPECT_EQ(corpo.find("<?xml"), std::string::npos) << corpo;
    const auto &a = m.nfse.NotasFiscais()[0].NFSe();
    const auto &b = m.nfse.NotasFiscais()[1].NFSe();
    EXPECT_EQ(a.Numero, "501");
    EXPECT_EQ(a.CodigoVerificacao, "V1");
    EXPECT_EQ(a.Link, "https://giap.teste/501");
    EXPECT_EQ(b.Numero, "502");
    // The RPS written anew carries the number it got.
    EXPECT_NE(m.nfse.NotasFiscais()[1].XMLOriginal().find("<numeroNota>502</numeroNota>"), std::string::npos)
        << m.nfse.NotasFiscais()[1].XMLOriginal();

    Motor r("Giap", true, KIVO_TEST_DATA_DIR);
    r.nfse.Configuracoes().Geral().Emitente.WebChaveAcesso = "chave-giap";
    r.Rps("1");
    r.Responder("nfse.xml", "<nfeResposta><notaFiscal><statusEmissao>400</statusEmissao><messages code=\"E12\" "
                            "message=\"Aliquota invalida: informe a aliquota do servico\"/></notaFiscal>"
                            "</nfeResposta>");
    // The refusal is split at its colon, as in this provider's cancellation: the second line keeps
    // its leading blank.
    EXPECT_EQ(r.Erro([&] { r.nfse.Enviar("1", false); }), "Aliquota invalida\r\n informe a aliquota do servico\r\n");
    EXPECT_EQ(r.nfse.NotasFiscais()[0].NFSe().Numero, "");
    EXPECT_EQ(r.nfse.NotasFiscais()[0].NFSe().Protocolo, "");
}

// The query goes by the verification code, passed in the place of the protocol. The note in the
// answer names RPS 2 and must go to the second document. After that, the test looks at which XML
// the note keeps.
TEST(ZOVaNFSeWebServices, ConsultaIPMDaNotaAoSeuRps)
{
    Motor m("IPM", true, KIVO_TEST_DATA_DIR);
    m.nfse.Configuracoes().Geral().Emitente.WebUser = "loja";
    m.nfse.Configuracoes().Geral().Emitente.WebSenha = "senha";
    m.Rps("1");
    m.Rps("2");
    m.Responder("nfse.xml", "<retorno><mensagem><codigo>00001 - Sucesso</codigo></mensagem><numero_nfse>56"
                            "</numero_nfse><data_nfse>15/03/2024</data_nfse><cod_verificador_autenticidade>DEF456"
                            "</cod_verificador_autenticidade><situacao_descricao_nfse>Emitida"
                            "</situacao_descricao_nfse><rps><nro_recibo_provisorio>2</nro_recibo_provisorio>"
                            "<serie_recibo_provisorio>A</serie_recibo_provisorio></rps></retorno>");
    m.nfse.ConsultarLoteRps("1", "DEF456");
    ASSERT_EQ(m.servico->Requisicoes().size(), 1u);
    const std::string corpo = m.servico->Corpo(1);
    EXPECT_NE(corpo.find("Content-Type: text/xml\r\n\r\n<nfse><pesquisa><codigo_autenticidade>DEF456"
                         "</codigo_autenticidade><numero/><serie/><cadastro/></pesquisa></nfse>\r\n"),
              std::string::npos)
        << corpo;
    ASSERT_EQ(m.nfse.NotasFiscais().Count(), 2);
    EXPECT_EQ(m.nfse.NotasFiscais()[0].NFSe().Numero, "");
    EXPECT_EQ(m.nfse.NotasFiscais()[1].NFSe().Numero, "56");
    EXPECT_EQ(m.nfse.NotasFiscais()[1].NFSe().CodigoVerificacao, "DEF456");
    // The XML taken from the answer, kept to compare with after the queries below.
    const std::string lido = m.nfse.NotasFiscais()[1].NFSe().XML;

    // An NFS-e XML the operation keeps replaces the note's where it is not blank.
    for (const std::string &guardada : {std::string("   "), std::string("<nfse><numero>56</numero></nfse>")})
    {
        m.nfse.WebServices().ConsLote.XML_NFSe = guardada;
        m.nfse.ConsultarLoteRps("1", "DEF456");
        // A text of blanks counts as nothing kept, and the note has the XML of the answer. A real
        // text takes its place exactly as it is.
        EXPECT_EQ(m.nfse.NotasFiscais()[1].NFSe().XML, Trim(guardada).empty() ? lido : guardada);
    }
    m.nfse.WebServices().ConsLote.XML_NFSe.clear();

    // The provider file gives no NFS-e query: refused before anything is sent.
    const std::string erro = m.Erro([&] { m.nfse.ConsultarNFSe(TDateTime(), TDateTime(), "56"); });
    EXPECT_NE(erro.find("] não foi disponibilizada pelo provedor: "), std::string::npos) << erro;
    // The first query and the two of the loop. The refused one added none.
    EXPECT_EQ(m.servico->Requisicoes().size(), 3u);
}

// IPM has no cancellation service: the note is cancelled by generating its RPS again, marked cancelled, with the
// note's number and the reason.
TEST(ZOVaNFSeWebServices, CancelamentoIPMGeraORpsCancelado)
{
    Motor m("IPM", true, KIVO_TEST_DATA_DIR);
    m.nfse.Configuracoes().Geral().Emitente.WebUser = "loja";
    m.nfse.Configuracoes().Geral().Emitente.WebSenha = "senha";
    m.Rps("1");
    m.Responder("nfse.xml", "<retorno><mensagem><codigo>00001 - Sucesso</codigo></mensagem><numero_nfse>55"
                            "</numero_nfse><data_nfse>20/03/2024</data_nfse><situacao_descricao_nfse>Cancelada"
                            "</situacao_descricao_nfse><rps>"
                            "<nro_recibo_provisorio>1</nro_recibo_provisorio><serie_recibo_provisorio>A"
                            "</serie_recibo_provisorio></rps></retorno>");
    // The answer's situation "Cancelada" is what makes this a success. The document must be the
    // RPS the note came from, since its data is sent again.
    EXPECT_TRUE(m.nfse.CancelarNFSe("1", "55", "emitida errada"));
    ASSERT_EQ(m.servico->Requisicoes().size(), 1u);
    const std::string corpo = m.servico->Corpo(1);
    // The RPS is written anew with situation C and the note's number, which tells the provider to
    // cancel note 55 and not to issue another.
    EXPECT_NE(corpo.find("<nf><situacao>C</situacao><numero>55</numero>"), std::string::npos) << corpo;
    EXPECT_NE(corpo.find("<observacao>emitida errada</observacao>"), std::string::npos) << corpo;
    // The document itself is marked as cancelled, not just the message that was sent.
    EXPECT_EQ(m.nfse.NotasFiscais()[0].NFSe().Status, srCancelado);

    // A refusal of the provider is no cancellation.
    m.Responder("nfse.xml", "<retorno><mensagem><codigo>00062 - Nota fiscal ja cancelada</codigo></mensagem>"
                            "</retorno>");
    const std::string erro = m.Erro([&] { m.nfse.CancelarNFSe("1", "55", "emitida errada"); });
    EXPECT_NE(erro.find("Nota fiscal ja cancelada"), std::string::npos) << erro;
}

// For this provider the query by number asks whether the note was cancelled. The answer has no
// invoice, so its result is a text in aMsg, and the list of documents stays empty.
TEST(ZOVaNFSeWebServices, ConsultaGovernaDaNotaCancelada)
{
    MotorGoverna m;
    m.Responder("ConsultarNotaCancelada.xml",
                Soap11("<ConsultarNotaCanceladaResponse><tcInfRetConsultaNotCan><tsSitCan>S</tsSitCan><tsDatCan>"
                       "20/03/2024</tsDatCan></tcInfRetConsultaNotCan></ConsultarNotaCanceladaResponse>"));
    // No document is loaded, so registration, verification code and access key all come from the
    // arguments: 123456, CV40 and K appear in the request below.
    ASSERT_TRUE(m.nfse.ConsultarNFSe(TDateTime(), TDateTime(), "40", 1, "", "123456", "CV40", "", "", "K"));
    const std::string corpo = m.servico->Corpo(1);
    EXPECT_NE(
        corpo.find(
            "<ConsultarNotaCancelada xmlns=\"http://governa.teste/nfse\"><tcConsultaNotaCancelada><tsCodCadBic>123456"
            "</tsCodCadBic><tsChvAcs>K</tsChvAcs><tsNumNot>40</tsNumNot><tsCodVer>CV40</tsCodVer>"
            "</tcConsultaNotaCancelada>"),
        std::string::npos)
        << corpo;
    const auto &cons = m.nfse.WebServices().ConsNFSe;
    EXPECT_EQ(cons.Msg, "");
    EXPECT_NE(cons.aMsg.find("Nota cancelada!"), std::string::npos) << cons.aMsg;
    EXPECT_NE(cons.aMsg.find("Data de Cancelamento: 20/03/2024"), std::string::npos) << cons.aMsg;
    // An answer about a cancellation must not create a document.
    EXPECT_EQ(m.nfse.NotasFiscais().Count(), 0);
}

// One provider through three operations: a send with service items, a situation query it does not
// offer, and a query by RPS whose answer has no note.
TEST(ZOVaNFSeWebServices, CaminhoSiat)
{
    Motor m("Siat", true, KIVO_TEST_DATA_DIR);
    m.Rps("1");
    m.Rps("2");
    for (int i = 0; i < 2; ++i)
    {
        auto &item = m.nfse.NotasFiscais()[i].NFSe().Servico.ItemServico.New();
        item.Descricao = "Banho";
        item.Quantidade = 1;
        // Four decimals, so that a rounding to two in the request would show.
        item.ValorUnitario = Currency::fromText("12.3456");
    }
    m.Responder("enviar.xml", RespostaDSF("<RetornoEnvioLoteRPS><Cabecalho><Sucesso>true</Sucesso><NumeroLote>4455"
                                          "</NumeroLote><DataEnvioLote>2024-03-15T10:30:00</DataEnvioLote>"
                                          "</Cabecalho></RetornoEnvioLoteRPS>"));
    ASSERT_TRUE(m.nfse.Enviar("1", false)) << m.nfse.WebServices().EnviarLoteRPS.Msg;
    const std::string lote = Desescapar(Entre(m.servico->Corpo(1), "<mensagemXml>", "</mensagemXml>"));
    // The batch id is an XML ID: it does not start with a digit; Siat keeps four decimals of the unit value.
    EXPECT_NE(lote.find("</Cabecalho><Lote Id=\"lote1\"><RPS "), std::string::npos) << lote;
    EXPECT_EQ(Ocorrencias(lote, "<ValorUnitario>12.3456</ValorUnitario>"), 2u) << lote;
    EXPECT_EQ(m.nfse.NotasFiscais()[1].NFSe().Protocolo, "4455");

    // Siat has no situation query: refused before sending.
    const std::string erro = m.Erro([&] { m.nfse.ConsultarSituacao("4455", "1"); });
    EXPECT_NE(erro.find("] não foi disponibilizada pelo provedor: "), std::string::npos) << erro;
    // Still the one request of the send, so the next body is number 2.
    EXPECT_EQ(m.servico->Requisicoes().size(), 1u);

    // The query by RPS names an empty provision series "99".
    m.Responder("consultarNFSeRps.xml", RespostaDSF("<RetornoConsulta><Cabecalho><Sucesso>true</Sucesso></Cabecalho>"
                                                    "</RetornoConsulta>"));
    // A list without any invoice is no result.
    EXPECT_EQ(m.Erro([&] { m.nfse.ConsultarNFSeporRps("1", "A", "1", "1"); }),
              "O provedor não retornou o resultado de [Consultar NFS-e por RPS]");
    const std::string pedido = Desescapar(Entre(m.servico->Corpo(2), "<mensagemXml>", "</mensagemXml>"));
    // Both documents have an empty provision series, so the value 99 appears once for each.
    EXPECT_EQ(Ocorrencias(pedido, "<SeriePrestacao>99</SeriePrestacao>"), 2u) << pedido;
}

// The query identifies the note by the verification code of the first document, not by the RPS
// number in the call. That is why an empty list is refused before sending.
TEST(ZOVaNFSeWebServices, ConsultaGiapPeloCodigoDoPrimeiroDocumento)
{
    Motor m("Giap", true, KIVO_TEST_DATA_DIR);
    m.nfse.Configuracoes().Geral().Emitente.WebChaveAcesso = "chave-giap";
    EXPECT_EQ(m.Erro([&] { m.nfse.ConsultarNFSeporRps("1", "A", "1"); }), "ERRO: Nenhum RPS carregado ao componente");
    EXPECT_TRUE(m.servico->Requisicoes().empty());
    m.Rps("1");
    m.nfse.NotasFiscais()[0].NFSe().CodigoVerificacao = "V1";
    m.Responder("nfse.xml", "<consultaResposta><notaExiste>Sim</notaExiste><numeroNota>501</numeroNota>"
                            "<codigoVerificacao>V1</codigoVerificacao></consultaResposta>");
    ASSERT_TRUE(m.nfse.ConsultarNFSeporRps("1", "A", "1"));
    // The body is the whole message: the file's group is not put around it.
    std::string corpo = m.servico->Corpo(1);
    // The declaration, if there is one, is taken off so that the rest can be compared as a whole.
    // The exact comparison shows that no other element stands around the message.
    if (corpo.rfind("<?xml", 0) == 0)
        corpo.erase(0, corpo.find("?>") + 2);
    EXPECT_EQ(corpo, "<consulta><inscricaoMunicipal>123456</inscricaoMunicipal><codigoVerificacao>V1"
                     "</codigoVerificacao></consulta>");
    EXPECT_EQ(m.nfse.NotasFiscais()[0].NFSe().Numero, "501");

    m.Responder("nfse.xml", "<consultaResposta><notaExiste>Nao</notaExiste></consultaResposta>");
    // The number from the first answer is emptied, so that the last check speaks only of the
    // answer "Nao".
    m.nfse.NotasFiscais()[0].NFSe().Numero.clear();
    EXPECT_EQ(m.Erro([&] { m.nfse.ConsultarNFSeporRps("1", "A", "1"); }), "Nota Não Existe\r\n\r\n");
    EXPECT_EQ(m.nfse.NotasFiscais()[0].NFSe().Numero, "");
}

TEST(ZOVaNFSeWebServices, ConsultaCONAMNotasPeloRps)
{
    MotorCONAM m;
    // RPS 1 is there from the fixture, so the list now has two documents.
    m.Rps("2");
    // The code is "C" and the note number, so C71 in a document proves that number and code came
    // from the same item.
    const auto item = [](const std::string &nf, const std::string &rps) {
        return "<Reg20Item><NumNf>" + nf + "</NumNf><CodVernf>C" + nf + "</CodVernf><NumRps>" + rps +
               "</NumRps><SerRps>A</SerRps></Reg20Item>";
    };
    m.Responder("AWS_NFE.CONSULTANOTASPROTOCOLO.xml",
                RespostaCONAM("CONSULTANOTASPROTOCOLO", "<Sdt_consultanotasprotocoloout><XML_Notas><Reg20>" +
                                                            item("72", "2") + item("71", "1") +
                                                            "</Reg20></XML_Notas></Sdt_consultanotasprotocoloout>"));
    // The protocol has an "&" like the credentials, so all three values the caller supplies are
    // tested for escaping in one request.
    m.nfse.ConsultarLoteRps("1", "P&1");
    // The protocol and the credentials reach the provider as themselves.
    EXPECT_NE(m.servico->Corpo(1).find("<ws_nfe.CONSULTANOTASPROTOCOLO xmlns=\"NFe\"><Sdt_consultanotasprotocoloin "
                                       "xmlns=\"NFe\"><Protocolo>P&amp;1</Protocolo><Login><CodigoUsuario>lo&amp;ja"
                                       "</CodigoUsuario><CodigoContribuinte>s&amp;nha</CodigoContribuinte></Login>"
                                       "</Sdt_consultanotasprotocoloin></ws_nfe.CONSULTANOTASPROTOCOLO>"),
              std::string::npos)
        << m.servico->Corpo(1);
    ASSERT_EQ(m.nfse.NotasFiscais().Count(), 2);
    // The answer lists 72 for RPS 2 before 71 for RPS 1; the documents keep their own order.
    EXPECT_EQ(m.nfse.NotasFiscais()[0].NFSe().Numero, "71");
    EXPECT_EQ(m.nfse.NotasFiscais()[0].NFSe().CodigoVerificacao, "C71");
    EXPECT_EQ(m.nfse.NotasFiscais()[1].NFSe().Numero, "72");
}

// The query sends only the RPS number and needs no session: its envelope is the first request. The
// note found goes to the document of RPS 2, and idNota becomes its verification code.
TEST(ZOVaNFSeWebServices, ConsultaELPorRpsPeloNumero)
{
    Motor m("EL", true, KIVO_TEST_DATA_DIR);
    m.nfse.Configuracoes().Geral().Emitente.WebUser = "loja";
    m.nfse.Configuracoes().Geral().Emitente.WebSenha = "abc";
    m.Rps("1");
    m.Rps("2");
    m.Responder("ConsultarNfseRpsEnvio.xml",
                RespostaEL("ConsultarNfseRpsEnvio", "<return><nfeRpsNotaFiscal><numero>31</numero><idNota>N31"
                                                    "</idNota><rpsNumero>2</rpsNumero><situacao>A</situacao>"
                                                    "<dataProcessamento>2024-03-15T11:00:00</dataProcessamento>"
                                                    "</nfeRpsNotaFiscal></return>"));
    m.nfse.ConsultarNFSeporRps("2", "A", "1");
    EXPECT_NE(m.servico->Corpo(1).find("<soap:Body><el:ConsultarNfseRpsEnvio><identificacaoPrestador>11222333000181"
                                       "</identificacaoPrestador><identificacaoRps>2</identificacaoRps>"
                                       "</el:ConsultarNfseRpsEnvio></soap:Body>"),
              std::string::npos)
        << m.servico->Corpo(1);
    ASSERT_EQ(m.nfse.NotasFiscais().Count(), 2);
    EXPECT_EQ(m.nfse.NotasFiscais()[0].NFSe().Numero, "");
    EXPECT_EQ(m.nfse.NotasFiscais()[1].NFSe().Numero, "31");
    EXPECT_EQ(m.nfse.NotasFiscais()[1].NFSe().CodigoVerificacao, "N31");
}

// In the SP batch information there is no situation code, just Sucesso. False is taken as "not
// ready yet" and asked again, one query and five retries; true ends the query at once.
TEST(ZOVaNFSeWebServices, SituacaoSPFalsaPerguntaDeNovo)
{
    MotorSP m;
    m.Responder("consultaInformacoesLote.xml",
                RespostaSP("<RetornoInformacoesLote xmlns=\"http://www.prefeitura.sp.gov.br/nfe\"><Cabecalho "
                           "Versao=\"1\" xmlns=\"\"><Sucesso>false</Sucesso></Cabecalho></RetornoInformacoesLote>"));
    m.nfse.ConsultarSituacao("555", "555");
    // Not yet taken: asked again with the default retries.
    EXPECT_EQ(m.servico->Requisicoes().size(), 6u);
    EXPECT_EQ(m.pausas, std::vector<unsigned>(5, 1000));
    const std::string pedido = Desescapar(Entre(m.servico->Corpo(1), "<MensagemXML>", "</MensagemXML>"));
    EXPECT_NE(pedido.find("<CPFCNPJRemetente><CNPJ>11222333000181</CNPJ></CPFCNPJRemetente><NumeroLote>555"
                          "</NumeroLote><InscricaoPrestador>123456</InscricaoPrestador></Cabecalho>"),
              std::string::npos)
        << pedido;

    MotorSP r;
    r.Responder("consultaInformacoesLote.xml",
                RespostaSP("<RetornoInformacoesLote><Cabecalho Versao=\"1\"><Sucesso>true</Sucesso></Cabecalho>"
                           "</RetornoInformacoesLote>"));
    ASSERT_TRUE(r.nfse.ConsultarSituacao("555", "555"));
    EXPECT_EQ(r.servico->Requisicoes().size(), 1u);
    // The answer has no situation, so the 4 in the document is derived from Sucesso being true. It
    // is the same code the national model gives for a processed batch.
    EXPECT_EQ(r.nfse.NotasFiscais()[0].NFSe().Situacao, "4");
}

// The notes of this provider do not name their RPS, so the match goes by the note number a
// document already has. The single number of the call is sent as both ends of the range.
TEST(ZOVaNFSeWebServices, ConsultaInfiscNotaAoDocumentoDoMesmoNumero)
{
    Motor m("Infisc", true, KIVO_TEST_DATA_DIR);
    m.Rps("1");
    m.Rps("2");
    // Numbers 10 and 11 are set beforehand, and the answer is about 11, the second. A match that
    // simply took the first document would fail.
    m.nfse.NotasFiscais()[0].NFSe().Numero = "10";
    m.nfse.NotasFiscais()[1].NFSe().Numero = "11";
    m.Responder("obterNotasEmPDF.xml",
                Soap11("<obterNotasEmPDFResponse><return>" +
                       Escapar("<resPedidoLoteNFSe><sit>100</sit><NFS-e><infNFSe><Id><cNFS-e>K11</cNFS-e><nNFS-e>11"
                               "</nNFS-e><dEmi>2024-03-15</dEmi></Id></infNFSe></NFS-e></resPedidoLoteNFSe>") +
                       "</return></obterNotasEmPDFResponse>"));
    EXPECT_EQ(m.Erro([&] { m.nfse.ConsultarNFSe(TDateTime(), TDateTime(), "11"); }), "");
    EXPECT_NE(m.servico->Corpo(1).find("<pedidoNFSe><CNPJ>11222333000181</CNPJ><notaInicial>11</notaInicial>"
                                       "<notaFinal>11</notaFinal></pedidoNFSe>"),
              std::string::npos)
        << m.servico->Corpo(1);
    // The invoice names no RPS: it goes to the document holding its number, no new one is made.
    ASSERT_EQ(m.nfse.NotasFiscais().Count(), 2);
    EXPECT_EQ(m.nfse.NotasFiscais()[1].NFSe().CodigoVerificacao, "K11");
    EXPECT_TRUE(m.nfse.NotasFiscais()[1].Confirmada);
    EXPECT_FALSE(m.nfse.NotasFiscais()[0].Confirmada);
}

// The providers' own rewrites of the environment, the data and the envelope.
TEST(ZOVaNFSeWebServices, ReescritasDoProvedor)
{
    // Each row calls the rewrite with a provider, an environment, a city and whether the text is a
    // namespace. The rows that change only the city or the environment show which of them matters
    // for which provider.
    struct Caso
    {
        const char *nome;
        TnfseProvedor provedor;
        bool homologacao;
        int cidade;
        bool namespaceDaMensagem;
        std::string texto, esperado;
    };
    const Caso casos[] = {
        {"Actcon acao em homologacao", proActcon, true, 3106200, false, "http://h/%Ambiente%/x",
         "http://h/homologacao/x"},
        {"Actcon acao em producao", proActcon, false, 3106200, false, "http://h/%Ambiente%/x", "http://h/nfseserv/x"},
        {"Actconv202 em producao, cidade 3167202", proActconv202, false, 3167202, false, "http://h/%Ambiente%/x",
         "http://h/nfse/x"},
        {"Actconv202 em producao, outra cidade", proActconv202, false, 3106200, false, "http://h/%Ambiente%/x",
         "http://h/nfseserv/x"},
        {"Actconv202 em homologacao", proActconv202, true, 3167202, false, "http://h/%Ambiente%/x",
         "http://h/homologacao/x"},
        {"namespace Actcon em homologacao, cidade 3167202", proActcon, true, 3167202, true, "http://h//nfse/a",
         "http://h//homologacao/a"},
        {"namespace Actconv202 em homologacao, outra cidade", proActconv202, true, 3106200, true, "http://h/nfseserv/a",
         "http://h/homologacao/a"},
        {"namespace Actcon em producao fica", proActcon, false, 3106200, true, "http://h/nfseserv/a",
         "http://h/nfseserv/a"},
        {"outro provedor fica", proGiss, true, 3167202, true, "http://h/nfseserv/%Ambiente%",
         "http://h/nfseserv/%Ambiente%"},
    };
    // The function is static and works on its arguments alone, so the rows need neither a
    // component nor a service.
    for (const Caso &c : casos)
        EXPECT_EQ(
            TNFSeWebService::AmbienteDoProvedor(c.provedor, c.homologacao, c.cidade, c.texto, c.namespaceDaMensagem),
            c.esperado)
            << c.nome;

    // The same small message under the 1.00 namespace, under the 2.04 one and without any. The
    // last is the result expected where the provider wants the declaration removed.
    const std::string lote1 = "<EnviarLoteRpsEnvio xmlns=\"" + kNs1 + "\"><LoteRps/></EnviarLoteRpsEnvio>";
    const std::string lote2 = "<EnviarLoteRpsEnvio xmlns=\"" + kNs2 + "\"><LoteRps/></EnviarLoteRpsEnvio>";
    const std::string sem = "<EnviarLoteRpsEnvio><LoteRps/></EnviarLoteRpsEnvio>";
    // Pronim's schema is the national 1.00 one: its messages keep that namespace.
    EXPECT_EQ(TNFSeWebService::DadosDoProvedor(proPronim, lote1), lote1);
    EXPECT_EQ(TNFSeWebService::DadosDoProvedor(proPronim, lote2), lote2);
    // Version 2 of this provider loses the default namespace of the message, while version 1 and
    // another provider keep theirs.
    EXPECT_EQ(TNFSeWebService::DadosDoProvedor(proPronimv2, lote2), sem);
    EXPECT_EQ(TNFSeWebService::DadosDoProvedor(proGiss, lote2), lote2);

    const std::string env = "<dsf:enviar><mensagemXml/></dsf:enviar>";
    // In homologation the operation is renamed to its test form in both the opening and the
    // closing tag; renaming one alone would break the envelope. In production, and for the sister
    // layout, nothing changes.
    EXPECT_EQ(TNFSeWebService::EnvelopeDoProvedor(proIssDSF, true, env),
              "<dsf:testeEnviar><mensagemXml/></dsf:testeEnviar>");
    EXPECT_EQ(TNFSeWebService::EnvelopeDoProvedor(proIssDSF, false, env), env);
    EXPECT_EQ(TNFSeWebService::EnvelopeDoProvedor(proSiat, true, env), env);
}

// The data part's namespaces of the providers that declare their own set.
TEST(ZOVaNFSeWebServices, NameSpacesDosDadosDoProvedor)
{
    const std::string dsig = "http://www.w3.org/2000/09/xmldsig#", xsi = "http://www.w3.org/2001/XMLSchema-instance";
    // This provider has a fixed set: the namespace passed in is not used, as its absence from the
    // result shows.
    EXPECT_EQ(TNFSeWebService::NameSpaceDadosDoProvedor(proGovBR, "", "http://ignorado"),
              "xmlns:ns2=\"" + dsig + "\" xmlns:ns3=\"" + kNs1 + "\"");
    // The prefix "ns1:" becomes the name of the declaration, xmlns:ns1, with the colon dropped.
    // With an empty prefix the same rule gives a plain xmlns, as in the rows below.
    EXPECT_EQ(TNFSeWebService::NameSpaceDadosDoProvedor(proSigep, "ns1:", "http://sigep/ws"),
              "xsi:schemaLocation=\"" + kNs2 + " nfse-v2.xsd\" xmlns:xsi=\"" + xsi +
                  "\" xmlns:ns1=\"http://sigep/ws\" xmlns:ds=\"" + dsig + "\"");
    EXPECT_EQ(TNFSeWebService::NameSpaceDadosDoProvedor(proTiplanv2, "", "http://tiplan/ws"),
              "xmlns=\"http://tiplan/ws\" xmlns:xsd=\"http://www.w3.org/2001/XMLSchema\" xmlns:xsi=\"" + xsi + "\"");
    // An empty result means that the provider has no set of its own and the common rule applies.
    EXPECT_EQ(TNFSeWebService::NameSpaceDadosDoProvedor(proGiss, "", "http://giss/ws"), "");

    struct Caso
    {
        TnfseProvedor provedor;
        std::string prefixo, nameSpace, schema, esperado;
    } casos[] = {
        // The message's namespace alone, also where it ends with "/" (the common rule would add the schema).
        {proWebISS, "ns1:", "http://webiss/ws/", "envio.xsd", "xmlns:ns1=\"http://webiss/ws/\""},
        {proWebISSv2, "", "http://webiss/ws/", "envio.xsd", "xmlns=\"http://webiss/ws/\""},
        {proInfiscv11, "", "http://infisc/ws/", "envio.xsd", "xmlns=\"http://infisc/ws/\""},
        {proSMARAPD, "ns1:", "http://smarapd/ws/", "envio.xsd", "xmlns:ns1=\"http://smarapd/ws/\""},
        {proGiap, "", "http://giap/ws/", "envio.xsd", "xmlns=\"http://giap/ws/\""},
        {proIssDSF, "ns1:", "http://localhost:8080/WsNFe2/lote", "ReqEnvioLoteRPS.xsd",
         "xmlns:ns1=\"http://localhost:8080/WsNFe2/lote\" xmlns:tipos=\"http://localhost:8080/WsNFe2/tp\" "
         "xmlns:xsi=\"" +
             xsi +
             "\" xsi:schemaLocation=\"http://localhost:8080/WsNFe2/lote "
             "http://localhost:8080/WsNFe2/xsd/ReqEnvioLoteRPS.xsd\""},
        {proSiat, "", "http://localhost:8080/WsNFe2/lote", "ReqCancelamentoNFSe.xsd",
         "xmlns=\"http://localhost:8080/WsNFe2/lote\" xmlns:tipos=\"http://localhost:8080/WsNFe2/tp\" xmlns:xsi=\"" +
             xsi +
             "\" xsi:schemaLocation=\"http://localhost:8080/WsNFe2/lote "
             "http://localhost:8080/WsNFe2/xsd/ReqCancelamentoNFSe.xsd\""},
        {proWebFisco, "", "http://webfisco/ws", "envio.xsd",
         "xmlns=\"http://webfisco/ws\" xmlns:enc=\"http://schemas.xmlsoap.org/soap/encoding/\""},
    };
    // The provider's name is printed with a failure, because the values of several rows are much
    // alike.
    for (const Caso &c : casos)
        EXPECT_EQ(TNFSeWebService::NameSpaceDadosDoProvedor(c.provedor, c.prefixo, c.nameSpace, c.schema), c.esperado)
            << ProvedorToStr(c.provedor);
    // NFSeBrasil's set starts with a blank of its own; the message's namespace is not declared.
    const std::string brasil =
        TNFSeWebService::NameSpaceDadosDoProvedor(proNFSeBrasil, "", "http://brasil/ws", "x.xsd");
    // The leading blank is part of the fixed text, so the caller must not add another for this
    // provider.
    EXPECT_EQ(brasil.rfind(" xmlns:xs=\"", 0), 0u) << brasil;
    EXPECT_NE(brasil.find("\" xmlns:xsi=\"" + xsi + "\""), std::string::npos) << brasil;
    EXPECT_EQ(brasil.find("brasil/ws"), std::string::npos) << brasil;
}

// The message context of one call: the data part's namespaces of a provider of its own set reach the generator
// with the leading blank; for the city 1302603 the signature gets no namespace URI.
TEST(ZOVaNFSeWebServices, ContextoDaMensagemPorProvedorECidade)
{
    Motor m("ABRASFv2", true);
    TNFSeEnviarLoteRPS &s = m.nfse.WebServices().EnviarLoteRPS;
    s.Provedor = proABRASFv2;
    s.xsdServico = "nfse.xsd";
    // Fills the message context, namespaces and prefixes, from the provider and the configuration.
    // It is called again after each change below, because nothing updates the context by itself.
    s.InicializarDadosMsg(false);
    ASSERT_FALSE(s.NameSpace.empty());
    // The URI given to the signature is the namespace, and the schema name is joined to it only
    // when the separator is empty.
    EXPECT_EQ(m.nfse.SSL().NameSpaceURI(), s.NameSpace + (s.Separador.empty() ? s.xsdServico : ""));
    // The new city is added to the file the harness wrote, so the first city stays available. The
    // code is unknown to the component until the entry is there.
    GravarArquivo(m.pasta / "Cidades.ini", LerArquivo(m.pasta / "Cidades.ini") +
                                               "[1302603]\nProvedor=ABRASFv2\nNome=Manaus\nUF=AM\nNomeURL_H=x\n"
                                               "NomeURL_P=x\n");
    m.nfse.Configuracoes().Geral().setCodigoMunicipio(1302603);
    s.InicializarDadosMsg(false);
    EXPECT_EQ(m.nfse.SSL().NameSpaceURI(), "");
    // The declarations start with a blank because they are put directly after an element's name.
    EXPECT_EQ(s.NameSpaceDad.rfind(" xmlns", 0), 0u) << s.NameSpaceDad;

    s.Provedor = proWebFisco;
    s.InicializarDadosMsg(false);
    // For a provider with its own set, the context is that set with one blank before it, so the
    // static function and the context must agree.
    EXPECT_EQ(s.NameSpaceDad, " " + TNFSeWebService::NameSpaceDadosDoProvedor(proWebFisco, s.Prefixo3, s.NameSpace));
    // A provider of its own set keeps the namespace URI, whatever the city.
    EXPECT_EQ(m.nfse.SSL().NameSpaceURI(), s.NameSpace);
    // Without a schema name there is no service to describe, and the data part gets no
    // declarations at all.
    s.xsdServico.clear();
    s.InicializarDadosMsg(false);
    EXPECT_EQ(s.NameSpaceDad, "");
}

// The request-body writer lives only while a message is built: the issuer check that fails inside the build sees
// it, and it is gone when the failed call returns.
TEST(ZOVaNFSeWebServices, GeradorDaMensagemSoDuranteAConstrucao)
{
    Motor m("ABRASFv2", true);
    m.Rps("1");
    // The missing company name makes the build of the message fail from the inside, after the
    // writer was created and before anything could be sent.
    m.nfse.Configuracoes().Geral().Emitente.RazSocial.clear();
    TNFSeEnviarLoteRPS &s = m.nfse.WebServices().EnviarLoteRPS;
    // Two flags, since "alive" alone could not tell a writer already gone from a log line that
    // never came.
    bool visto = false, vivo = false;
    // The log event runs in the middle of the failing build, which is the one moment when the
    // writer can be observed from outside.
    m.nfse.OnGerarLog = [&](const std::string &l, bool &) {
        if (l.find("A Razão Social não informada em: Configuracoes.Geral.Emitente.RazSocial") != std::string::npos)
        {
            visto = true;
            vivo = s.GerarDadosMsg != nullptr;
        }
    };
    const std::string erro = m.Erro([&] { m.nfse.Enviar("7", false); });
    EXPECT_NE(erro.find("Razão Social"), std::string::npos) << erro;
    EXPECT_TRUE(visto);
    EXPECT_TRUE(vivo);
    // The exception went through the build, and the writer was released on the way out all the
    // same.
    EXPECT_EQ(s.GerarDadosMsg, nullptr);
    EXPECT_TRUE(m.servico->Requisicoes().empty());
}

// A provider file that offers the batch-situation query: CTA's row asks it with the national model's body, ISSDSF's
// row offers none and the query is refused before anything is sent.
TEST(ZOVaNFSeWebServices, SituacaoDoLoteDeOutroLayoutPeloModeloNacionalOuRecusada)
{
    // Both provider files are copied to a temporary folder and given the same query section. The
    // two runs then differ in the provider's own rules and not in what its file offers.
    TPastaTemp arquivos;
    for (const std::string provedor : {"CTA", "ISSDSF"})
    {
        std::string ini = LerArquivo(std::string(KIVO_TEST_DATA_DIR) + "/" + provedor + ".ini");
        // The new key is put in right after the section's heading, so it lands in [SoapAction]
        // whatever that section already holds.
        ini = StringReplace(ini, "[SoapAction]\n", "[SoapAction]\nConsSit=urn:dsf/consultarSituacao\n");
        // The section needs the group tag and an envelope. With these present, a refusal can no
        // longer be explained by a missing envelope.
        ini += "\n[ConsSit]\nTagGrupo=ReqConsultaSituacao\nTexto1=<soap:Envelope "
               "xmlns:soap=\"http://schemas.xmlsoap.org/soap/envelope/\"><soap:Body>\nTexto2=<consultarSituacao "
               "xmlns=\"%NameSpace%\"><mensagemXml>%DadosMsg%</mensagemXml></consultarSituacao></soap:Body>"
               "</soap:Envelope>\n";
        GravarArquivo(arquivos / (provedor + ".ini"), ini);
    }

    Motor cta("CTA", true, arquivos.Caminho());
    cta.nfse.Configuracoes().Geral().Emitente.WebChaveAcesso = std::string(32, 'K');
    cta.Rps("1");
    cta.Responder("consultarSituacao.xml", RespostaDSF("<RetornoConsultaSituacao><Cabecalho><Sucesso>true</Sucesso>"
                                                       "</Cabecalho></RetornoConsultaSituacao>"));
    // The way this call ends is not what is tested, so Erro just absorbs it. The request it made
    // is examined below.
    cta.Erro([&] { cta.nfse.ConsultarSituacao("P1", "1"); });
    ASSERT_EQ(cta.servico->Requisicoes().size(), 1u);
    const std::string pedido = Desescapar(Entre(cta.servico->Corpo(1), "<mensagemXml>", "</mensagemXml>"));
    // The body is the national one: issuer and protocol, under a group tag that comes from the
    // provider file.
    EXPECT_NE(pedido.find("<Prestador><Cnpj>11222333000181</Cnpj><InscricaoMunicipal>123456</InscricaoMunicipal>"
                          "</Prestador><Protocolo>P1</Protocolo>"),
              std::string::npos)
        << pedido;

    Motor dsf("ISSDSF", true, arquivos.Caminho());
    dsf.Rps("1");
    // The file offers the query with an envelope and an action, and it is still refused, since
    // this provider has no body for it. The name in the message is read from the configuration and
    // not written out here.
    EXPECT_EQ(dsf.Erro([&] { dsf.nfse.ConsultarSituacao("P1", "1"); }),
              "A funcionalidade [Consultar Situação do Lote] não foi disponibilizada pelo provedor: " +
                  dsf.nfse.Configuracoes().Geral().xProvedor());
    EXPECT_TRUE(dsf.servico->Requisicoes().empty());
    EXPECT_EQ(dsf.nfse.Status(), stNFSeIdle);
}
