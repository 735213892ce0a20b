// One provider of each family with a provider file, against the local HTTPS service answering as that provider:
// every operation the family offers with an answer of success and one of refusal, the request body checked against
// the family's published schema, and every operation the file does not offer refused before anything is sent.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <string>
#include <tuple>
#include <vector>

#include "fiscal/nfse/tests/MotorNFSeTeste.h"
#include "fiscal/nfse/webservices/ZOVaNFSeWebServices.h"
#include "testing/SchemaXml.h"

using namespace kivotest;
using namespace nfseteste;

namespace
{
// Reads the first document, which is where these tests look for results, so m.Rps must have loaded
// one before this is called.
const TNFSe &Nota(Motor &m)
{
    return m.nfse.NotasFiscais()[0].NFSe();
}

// What a success leaves behind, and what a refusal must not.
using Conferir = std::function<void(Motor &, bool aceito)>;

// Captures its text by value because the returned check is stored in a Passo and runs long after
// the argument is gone. On a refusal the field has to be empty, so a protocol kept from a refused
// answer fails the test.
Conferir Protocolo(const std::string &protocolo)
{
    return [protocolo](Motor &m, bool aceito) { EXPECT_EQ(Nota(m).Protocolo, aceito ? protocolo : ""); };
}

// An empty codigo means the verification code is not compared. The families whose preparation
// already puts AB12 in CodigoVerificacao rely on that, since after a refusal the field would still
// hold AB12 rather than the empty text expected here.
Conferir NumeroDaNota(const std::string &numero, const std::string &codigo = "")
{
    return [numero, codigo](Motor &m, bool aceito) {
        EXPECT_EQ(Nota(m).Numero, aceito ? numero : "");
        if (!codigo.empty())
        {
            EXPECT_EQ(Nota(m).CodigoVerificacao, aceito ? codigo : "");
        }
        // The number alone is not enough here: the document has to be marked confirmed on success
        // and left unconfirmed on refusal. NumeroRecebido is the variant without this condition.
        EXPECT_EQ(m.nfse.NotasFiscais()[0].Confirmada, aceito);
    };
}

// Judges a cancellation by its date and time: a value above zero counts as cancelled. A refusal
// must therefore leave DataHora at zero, even when the answer itself carried other data.
Conferir Cancelada()
{
    return [](Motor &m, bool aceito) { EXPECT_EQ(m.nfse.WebServices().CancNFSe.DataHora.fValue > 0, aceito); };
}

// One operation of a family together with both of its answers and the check that follows. The
// tables below fill it by position, so a field inserted in the middle shifts the values of those
// initialisers.
struct Passo
{
    Op op;
    std::string acao; // the answer's file: the SOAP action's last segment, or the address's for a form
    std::string sucesso, recusa;
    std::string motivo; // what the clerk reads of the refusal
    // Called after both outcomes with the flag telling which one ran, so a single check states
    // what must appear and what must stay away.
    Conferir conferir;
    // Runs after the family's own preparation and before the operation. The empty default lets
    // most steps leave it out, and the caller tests it first, since calling an empty std::function
    // throws.
    std::function<void(Motor &)> antes = {}; // what the document holds before this operation
};

// Describes a provider as data: how to set it up, how to pull the data out of its request, what it
// answers and what it does not offer. The parameterised tests walk passos for the offered
// operations and semServico for the others. An operation in neither list is not exercised by them,
// as with ConsultarLote for SP.
struct Familia
{
    const char *provedor;
    // The folder from which the provider's file is read: the product's own data for the two
    // national models, the test data for the others.
    const char *origem;
    // May be empty, as for the ABRASF families; Preparar checks before calling it.
    std::function<void(Motor &)> preparar;
    std::string schema;                                    // "" where the family publishes none
    // Left empty together with schema. The test calls it only when a schema is named, so a family
    // that gains a schema needs this function as well.
    std::function<std::string(const std::string &)> dados; // the data message out of the request sent
    std::vector<Passo> passos;
    std::vector<Op> semServico;
};

// ---- ABRASF 2.04 answers, as nfse_v2_04.xsd has them

std::string CompNfse204(const std::string &numero, const std::string &codigo)
{
    // Only the number and the code vary. The Id is built from the number, so the two notes of a
    // substitution answer, 900 and 901, get different Ids, nfse900 and nfse901. The order of the
    // elements matters too: RespostasAbrasfComoOSchemaAsTem validates the result against the
    // schema.
    return "<CompNfse><Nfse versao=\"2.04\"><InfNfse Id=\"nfse" + numero + "\"><Numero>" + numero +
           "</Numero><CodigoVerificacao>" + codigo +
           "</CodigoVerificacao><DataEmissao>2024-03-15T11:00:00</DataEmissao><ValoresNfse><BaseCalculo>100.00"
           "</BaseCalculo><Aliquota>5.00</Aliquota><ValorIss>5.00</ValorIss><ValorLiquidoNfse>100.00"
           "</ValorLiquidoNfse></ValoresNfse><PrestadorServico><RazaoSocial>PET SHOP TESTE LTDA</RazaoSocial>"
           "<Endereco><Endereco>Rua A</Endereco><Numero>1</Numero><Bairro>Centro</Bairro><CodigoMunicipio>5103403"
           "</CodigoMunicipio><Uf>MT</Uf><Cep>78000000</Cep></Endereco></PrestadorServico><OrgaoGerador>"
           "<CodigoMunicipio>5103403</CodigoMunicipio><Uf>MT</Uf></OrgaoGerador><DeclaracaoPrestacaoServico>"
           "<InfDeclaracaoPrestacaoServico><Rps><IdentificacaoRps><Numero>1</Numero><Serie>A</Serie><Tipo>1</Tipo>"
           "</IdentificacaoRps><DataEmissao>2024-03-15</DataEmissao><Status>1</Status></Rps><Competencia>2024-03-15"
           "</Competencia><Servico><Valores><ValorServicos>100.00</ValorServicos></Valores><IssRetido>2</IssRetido>"
           "<ItemListaServico>05.09</ItemListaServico><Discriminacao>Banho e tosa</Discriminacao><CodigoMunicipio>"
           "5103403</CodigoMunicipio><ExigibilidadeISS>1</ExigibilidadeISS></Servico><Prestador><CpfCnpj><Cnpj>"
           "11222333000181</Cnpj></CpfCnpj><InscricaoMunicipal>123456</InscricaoMunicipal></Prestador>"
           "<OptanteSimplesNacional>1</OptanteSimplesNacional><IncentivoFiscal>2</IncentivoFiscal>"
           "</InfDeclaracaoPrestacaoServico></DeclaracaoPrestacaoServico></InfNfse></Nfse></CompNfse>";
}

// Puts the namespace on the root as the default one, so the unprefixed elements inside conteudo
// belong to it too. The content goes in as it is and has to be well-formed XML already.
std::string Resposta(const std::string &elemento, const std::string &ns, const std::string &conteudo)
{
    return "<" + elemento + " xmlns=\"" + ns + "\">" + conteudo + "</" + elemento + ">";
}

// Neither argument is escaped, so a text with an ampersand or an angle bracket would break the
// answer it is placed in.
std::string Mensagens(const std::string &codigo, const std::string &texto)
{
    return "<ListaMensagemRetorno><MensagemRetorno><Codigo>" + codigo + "</Codigo><Mensagem>" + texto +
           "</Mensagem></MensagemRetorno></ListaMensagemRetorno>";
}

// The cancellation request as the provider echoes it inside its confirmation. It names note 901,
// the same note the other 2.04 answers carry.
std::string Pedido204()
{
    return "<Pedido><InfPedidoCancelamento Id=\"c1\"><IdentificacaoNfse><Numero>901</Numero><CpfCnpj><Cnpj>"
           "11222333000181</Cnpj></CpfCnpj><InscricaoMunicipal>123456</InscricaoMunicipal><CodigoMunicipio>5103403"
           "</CodigoMunicipio></IdentificacaoNfse><CodigoCancelamento>1</CodigoCancelamento>"
           "</InfPedidoCancelamento></Pedido>";
}

// The 2.04 answer of each operation, success and refusal; each is checked against the schema before use.
struct Abrasf204
{
    // The SOAP action and the root element of its answer are kept apart because one cannot be
    // derived from the other: ConsultarNfsePorRps is answered with ConsultarNfseRpsResposta. The
    // two contents hold what goes inside that root, without namespace or envelope. Respostas100
    // uses the same type for the 1.00 layout.
    std::string acao, resposta, sucesso, recusa;
};

// The order is part of the contract: FamiliaAbrasf204 pairs entry i with its own arrays by index,
// and the SystemPro test takes entry 5 as the cancellation. A new entry in the middle has to be
// matched in both places.
std::vector<Abrasf204> Respostas204()
{
    const std::string recusa = Mensagens("E10", "RPS ja informado");
    const std::string nota = CompNfse204("901", "AB12");
    // The refused batch query carries Situacao 3 ahead of its message, where the accepted one has
    // 4. In the substitution the replaced note is 900 with ZZ99 and the new one 901 with AB12, so
    // a reader that took the wrong one of the two would fail the check for 901.
    return {
        {"RecepcionarLoteRps", "EnviarLoteRpsResposta",
         "<NumeroLote>1</NumeroLote><DataRecebimento>2024-03-15T10:30:00</DataRecebimento><Protocolo>123"
         "</Protocolo>",
         recusa},
        {"RecepcionarLoteRpsSincrono", "EnviarLoteRpsSincronoResposta",
         "<NumeroLote>1</NumeroLote><DataRecebimento>2024-03-15T10:30:00</DataRecebimento><Protocolo>123"
         "</Protocolo><ListaNfse>" +
             nota + "</ListaNfse>",
         recusa},
        {"GerarNfse", "GerarNfseResposta", "<ListaNfse>" + nota + "</ListaNfse>", recusa},
        {"ConsultarLoteRps", "ConsultarLoteRpsResposta", "<Situacao>4</Situacao><ListaNfse>" + nota + "</ListaNfse>",
         "<Situacao>3</Situacao>" + recusa},
        {"ConsultarNfsePorRps", "ConsultarNfseRpsResposta", nota, recusa},
        {"CancelarNfse", "CancelarNfseResposta",
         "<RetCancelamento><NfseCancelamento versao=\"2.04\"><Confirmacao>" + Pedido204() +
             "<DataHora>2024-03-20T09:00:00</DataHora></Confirmacao></NfseCancelamento></RetCancelamento>",
         Mensagens("E79", "NFS-e inexistente")},
        {"SubstituirNfse", "SubstituirNfseResposta",
         "<RetSubstituicao><NfseSubstituida>" + CompNfse204("900", "ZZ99") + "</NfseSubstituida><NfseSubstituidora>" +
             nota + "</NfseSubstituidora></RetSubstituicao>",
         Mensagens("E79", "NFS-e inexistente")},
    };
}

// A provider of the ABRASF 2.04 layout with the operations it offers; those it does not are refused.
Familia FamiliaAbrasf204(const char *provedor, const char *origem, const std::vector<Op> &oferecidas,
                         const std::vector<Op> &semServico)
{
    // This array, conferir and the list from Respostas204 are parallel: position i speaks of the
    // same operation in all three, seven entries each.
    const Op ops[] = {Op::Enviar,       Op::EnviarSincrono, Op::Gerar,     Op::ConsultarLote,
                      Op::ConsultarRps, Op::Cancelar,       Op::Substituir};
    // An asynchronous send yields a protocol and no note yet, so its check differs from that of
    // the synchronous send, whose answer has the protocol and the note together.
    const Conferir conferir[] = {Protocolo("123"),
                                 NumeroDaNota("901", "AB12"),
                                 NumeroDaNota("901", "AB12"),
                                 NumeroDaNota("901", "AB12"),
                                 NumeroDaNota("901", "AB12"),
                                 Cancelada(),
                                 NumeroDaNota("901", "AB12")};
    const auto respostas = Respostas204();
    std::vector<Passo> passos;
    for (size_t i = 0; i < respostas.size(); ++i)
    {
        // Skipping by index keeps the pairing intact. For ABRASFv2 the positions 0, 3, 4 and 6
        // remain, and each still meets its own check.
        if (std::find(oferecidas.begin(), oferecidas.end(), ops[i]) == oferecidas.end())
            continue;
        const auto &r = respostas[i];
        // Has to agree with the texts in Respostas204: the cancellation and the substitution are
        // refused with E79, the other five with E10.
        const std::string motivo =
            ops[i] == Op::Cancelar || ops[i] == Op::Substituir ? "NFS-e inexistente" : "RPS ja informado";
        // Both outcomes are built alike, root element first and SOAP answer around it, so the
        // refusal is an ordinary answer with messages in it and not a transport failure.
        passos.push_back({ops[i], r.acao + ".xml", Resposta204(r.acao, Resposta(r.resposta, kNs2, r.sucesso)),
                          Resposta204(r.acao, Resposta(r.resposta, kNs2, r.recusa)), motivo, conferir[i]});
    }
    // In this layout the data message travels as escaped text inside nfseDadosMsg, so it is cut
    // out and unescaped before the schema can judge it. The preparation stays empty because the
    // loaded RPS is enough.
    return {provedor,
            origem,
            {},
            "nfse/ABRASF/nfse_v2_04.xsd",
            [](const std::string &corpo) { return Desescapar(Entre(corpo, "<nfseDadosMsg>", "</nfseDadosMsg>")); },
            passos,
            semServico};
}

// GoogleTest finds this by argument-dependent lookup, so it has to stay in the namespace of
// Familia. Without it a failing parameter would be printed as the raw bytes of the structure.
void PrintTo(const Familia &f, std::ostream *os)
{
    *os << f.provedor;
}

// Holds no state of its own. Each run builds a new Motor, so nothing is carried from one operation
// or provider to the next.
class Familias : public ::testing::TestWithParam<Familia>
{};

void Preparar(Motor &m, const Familia &f)
{
    // The document is loaded before the family's hook because several hooks write to
    // NotasFiscais()[0], which has to exist by then.
    m.Rps("1");
    if (f.preparar)
        f.preparar(m);
}

// For each step, runs the operation twice, once with each answer, and compares four things: the
// result and its text, what the document holds, the component's state, and the request that was
// sent.
TEST_P(Familias, CadaOperacaoComSucessoERecusa)
{
    const Familia &f = GetParam();
    for (const Passo &p : f.passos)
    {
        SCOPED_TRACE(std::string(f.provedor) + ": " + Nome(p.op));
        for (const bool aceito : {true, false})
        {
            SCOPED_TRACE(aceito ? "sucesso" : "recusa");
            // A new Motor for each outcome: a number or protocol left over from the accepted run
            // would otherwise hide a refusal that wrote nothing, or make it look as if it had
            // written something.
            Motor m(f.provedor, true, f.origem);
            Preparar(m, f);
            if (p.antes)
                p.antes(m);
            m.Responder(p.acao, aceito ? p.sucesso : p.recusa);
            // An accepted cancellation is followed by the query of its note: the family answers it as it answers
            // that query (second, where both go to one address).
            if (p.op == Op::Cancelar)
                for (const Passo &q : f.passos)
                {
                    // A family without an RPS query, such as IPM, leaves this loop without
                    // registering anything more.
                    if (q.op != Op::ConsultarRps)
                        continue;
                    // With separate addresses the file names differ, so the query's good answer
                    // can sit beside the cancellation's without either hiding the other.
                    if (q.acao != p.acao)
                    {
                        m.Responder(q.acao, q.sucesso);
                        continue;
                    }
                    // Answers that share a name are told apart by their turn. For Giap both steps
                    // use nfse.xml: the base is nfse, nfse.1.xml answers the cancellation and
                    // nfse.2.xml the query that comes after it.
                    const std::string base = q.acao.substr(0, q.acao.rfind(".xml"));
                    m.Responder(base + ".1.xml", aceito ? p.sucesso : p.recusa);
                    m.Responder(base + ".2.xml", q.sucesso);
                }
            const Relato r = Executar(m, p.op);
            if (aceito)
            {
                EXPECT_TRUE(r.ok) << r.texto;
                // A success has to be silent, so a warning or leftover message fails the step even
                // though the operation reports ok.
                EXPECT_EQ(r.texto, "");
            }
            else
            {
                EXPECT_FALSE(r.ok);
                // Looks for the reason anywhere in the text, because the component may put a code
                // or an operation name around it. EL's answer, for instance, reads E105 - RPS ja
                // enviado, and just the last part is required.
                EXPECT_NE(r.texto.find(p.motivo), std::string::npos) << r.texto;
            }
            p.conferir(m, aceito);
            // Checked after both outcomes: a refusal that left the component in a working state
            // would get in the way of the next operation.
            EXPECT_EQ(m.nfse.Status(), stNFSeIdle);
            // Bodies are counted from 1, so with no requests the lookup below would ask for body
            // 0. The failure is recorded and the loop goes on, so the remaining operations are
            // still tried.
            if (m.servico->Requisicoes().empty())
            {
                ADD_FAILURE() << "nothing reached the provider";
                continue;
            }
            if (!f.schema.empty())
            {
                // Takes the last request sent. Where an accepted cancellation is followed by a
                // query, that is the query; the cancellation request itself is then the last one
                // in the refused run.
                const std::string dados = f.dados(m.servico->Corpo(m.servico->Requisicoes().size()));
                // Stops the test here, since an extraction that found nothing would otherwise show
                // up as a confusing schema error on an empty text.
                ASSERT_FALSE(dados.empty()) << m.servico->Corpo(1);
                EXPECT_EQ(ValidarSchema(dados, f.schema), "") << dados;
            }
        }
    }
}

// No answer is registered, and the list of requests has to stay empty. That is what separates a
// refusal made by the component from one that came back from the service.
TEST_P(Familias, OperacaoQueOArquivoNaoOfereceERecusadaAntesDoEnvio)
{
    const Familia &f = GetParam();
    for (const Op op : f.semServico)
    {
        SCOPED_TRACE(std::string(f.provedor) + ": " + Nome(op));
        Motor m(f.provedor, true, f.origem);
        Preparar(m, f);
        const Relato r = Executar(m, op);
        EXPECT_FALSE(r.ok);
        // The search starts at the closing bracket, so the wording is required but the operation
        // name shown before it is left free.
        EXPECT_NE(r.texto.find("] não foi disponibilizada pelo provedor: "), std::string::npos) << r.texto;
        EXPECT_TRUE(m.servico->Requisicoes().empty());
        EXPECT_EQ(m.nfse.Status(), stNFSeIdle);
    }
}

// ---- the other families, their answers as each family's reader takes them

// The web user and password the families that log in ask for.
void Credenciais(Motor &m)
{
    // Takes just the Motor, so it fits Familia::preparar: IPM, SMARAPD and CONAM pass it directly,
    // while EL calls it from a longer hook.
    m.nfse.Configuracoes().Geral().Emitente.WebUser = "loja";
    m.nfse.Configuracoes().Geral().Emitente.WebSenha = "senha";
}

// For answers that list the cancelled notes. After a refusal the result object must still exist,
// with an empty list.
Conferir Canceladas(size_t n)
{
    return [n](Motor &m, bool aceito) {
        const auto &c = m.nfse.WebServices().CancNFSe.RetCancNFSe;
        // Guards the dereference below. An ASSERT returns from the lambda alone, so the test that
        // called the check carries on.
        ASSERT_TRUE(c);
        EXPECT_EQ(c->InfCanc.NotasCanceladas.size(), aceito ? n : 0u);
    };
}

// Unlike NumeroDaNota, says nothing about whether the document is confirmed. It serves answers for
// which the number is the one result being asserted.
Conferir NumeroRecebido(const std::string &numero)
{
    return [numero](Motor &m, bool aceito) { EXPECT_EQ(Nota(m).Numero, aceito ? numero : ""); };
}

// Wraps an answer the way services that return a string do: the XML is escaped and becomes the
// text of the return element. A reader has to unescape it before parsing; for example <a/> travels
// as &lt;a/&gt;.
std::string NoTexto(const std::string &operacao, const std::string &retorno, const std::string &xml)
{
    return Soap11("<" + operacao + " xmlns=\"urn:teste\"><" + retorno + ">" + Escapar(xml) + "</" + retorno + "></" +
                  operacao + ">");
}

const std::string kNsSP = "http://www.prefeitura.sp.gov.br/nfe";

// The root sets SP's namespace as the default, so Cabecalho resets it with an empty xmlns, and
// whatever is passed as resto has to do the same. The header names batch 555 in refusals as well,
// which makes the protocol check meaningful: a refused test send must not keep that number.
std::string SP(const std::string &grupo, const std::string &sucesso, const std::string &resto)
{
    return NoTexto("Resposta", "RetornoXML",
                   Resposta(grupo, kNsSP,
                            "<Cabecalho Versao=\"1\" xmlns=\"\"><Sucesso>" + sucesso +
                                "</Sucesso><InformacoesLote><NumeroLote>555</NumeroLote>"
                                "<DataEnvioLote>2024-03-15T10:30:00</DataEnvioLote></InformacoesLote>"
                                "</Cabecalho>" +
                                resto));
}

std::string ErroSP(const std::string &texto)
{
    // The empty xmlns takes the element out of the namespace that the enclosing root declares as
    // its default.
    return "<Erro xmlns=\"\"><Codigo>1305</Codigo><Descricao>" + texto + "</Descricao></Erro>";
}

Familia FamiliaSP()
{
    // The key that ties the issued note to its RPS: note 901 with code AB12 on one side, series A
    // number 1 on the other. The registration 12345678 is the one the preparation below gives the
    // issuer.
    const std::string chave = "<ChaveNFeRPS xmlns=\"\"><ChaveNFe><InscricaoPrestador>12345678</InscricaoPrestador>"
                              "<NumeroNFe>901</NumeroNFe><CodigoVerificacao>AB12</CodigoVerificacao></ChaveNFe>"
                              "<ChaveRPS><InscricaoPrestador>12345678</InscricaoPrestador><SerieRPS>A</SerieRPS>"
                              "<NumeroRPS>1</NumeroRPS></ChaveRPS></ChaveNFeRPS>";
    const std::string nfe = "<NFe xmlns=\"\"><ChaveNFe><InscricaoPrestador>12345678</InscricaoPrestador><NumeroNFe>901"
                            "</NumeroNFe><CodigoVerificacao>AB12</CodigoVerificacao></ChaveNFe><DataEmissaoNFe>"
                            "2024-03-15T11:00:00</DataEmissaoNFe><ChaveRPS><InscricaoPrestador>12345678"
                            "</InscricaoPrestador><SerieRPS>A</SerieRPS><NumeroRPS>1</NumeroRPS></ChaveRPS>"
                            "<ValorServicos>100</ValorServicos></NFe>";
    const std::string recusa = ErroSP("Assinatura do RPS incorreta");
    // With no schema named, the request body is not validated. The send and the test send share
    // the root RetornoEnvioLoteRPS and differ in what follows the header: the real one brings the
    // note's key, while the test one brings nothing and is checked by its batch number alone.
    return {
        "SP",
        KIVO_TEST_DATA_DIR,
        [](Motor &m) {
            // Replaces the issuer's registration with the one the answers carry and sets the tax
            // type and service item for this family. These values go into the document, so they
            // have to be set after it is loaded.
            TNFSe &n = m.nfse.NotasFiscais()[0].NFSe();
            n.Prestador.InscricaoMunicipal = "12345678";
            n.TipoTributacaoRPS = ttTribnoMun;
            n.Servico.ItemListaServico = "01.07";
        },
        "",
        {},
        {
            {Op::Enviar, "envioLoteRPS.xml", SP("RetornoEnvioLoteRPS", "true", chave),
             SP("RetornoEnvioLoteRPS", "false", recusa), "Assinatura do RPS incorreta", NumeroRecebido("901")},
            {Op::TesteEnviar, "testeEnvioLoteRPS.xml", SP("RetornoEnvioLoteRPS", "true", ""),
             SP("RetornoEnvioLoteRPS", "false", recusa), "Assinatura do RPS incorreta", Protocolo("555")},
            {Op::ConsultarRps, "consultaNFe.xml", SP("RetornoConsulta", "true", nfe),
             SP("RetornoConsulta", "false", ErroSP("RPS nao encontrado")), "RPS nao encontrado",
             NumeroDaNota("901", "AB12")},
            {Op::Cancelar, "cancelamentoNFe.xml", SP("RetornoCancelamentoNFe", "true", ""),
             SP("RetornoCancelamentoNFe", "false", ErroSP("NFS-e ja cancelada")), "NFS-e ja cancelada", Cancelada()},
        },
        {Op::Substituir, Op::Gerar, Op::EnviarSincrono}};
}

std::string DSF(const std::string &operacao, const std::string &xml)
{
    // The provider file reads every answer out of enviarReturn.
    (void)operacao;
    // Sends, queries and cancellations get the same wrapper. The file name given to Responder is
    // what ties an answer to its operation.
    return NoTexto("enviarResponse", "enviarReturn", xml);
}

// The code is fixed at 1012 and must not become 203, which ISSDSF and Siat accept in a query; the
// refusal steps would then succeed.
std::string ErrosDSF(const std::string &texto)
{
    return "<Erros><Erro><Codigo>1012</Codigo><Descricao>" + texto + "</Descricao></Erro></Erros>";
}

// Three providers share this layout and these answers. The one difference in preparation is the
// access key given to CTA, decided while the table is built and captured as a plain bool, so the
// hook does not depend on the provedor pointer later.
Familia FamiliaISSDSF(const char *provedor)
{
    return {provedor,
            KIVO_TEST_DATA_DIR,
            [cta = std::string(provedor) == "CTA"](Motor &m) {
                // The code is in the document before any operation runs, which is why the RPS
                // query below is checked with NumeroDaNota("901") and no code.
                m.nfse.NotasFiscais()[0].NFSe().CodigoVerificacao = "AB12";
                // CTA asks for the issuer's web access key.
                if (cta)
                    m.nfse.Configuracoes().Geral().Emitente.WebChaveAcesso = "chave-cta";
            },
            "",
            {},
            {
                {Op::Enviar, "enviar.xml",
                 DSF("enviar", "<RetornoEnvioLoteRPS><Cabecalho><Sucesso>true</Sucesso><NumeroLote>4455</NumeroLote>"
                               "<DataEnvioLote>2024-03-15T10:30:00</DataEnvioLote></Cabecalho></RetornoEnvioLoteRPS>"),
                 DSF("enviar", "<RetornoEnvioLoteRPS><Cabecalho><Sucesso>false</Sucesso></Cabecalho>" +
                                   ErrosDSF("CNPJ do remetente invalido") + "</RetornoEnvioLoteRPS>"),
                 "CNPJ do remetente invalido", Protocolo("4455")},
                {Op::ConsultarRps, "consultarNFSeRps.xml",
                 DSF("consultarNFSeRps", "<RetornoConsulta><Cabecalho><Sucesso>true</Sucesso></Cabecalho>"
                                         "<NotasConsultadas><Nota><NumeroNota>901</NumeroNota><CodigoVerificacao>AB12"
                                         "</CodigoVerificacao><NumeroRPS>1</NumeroRPS><SerieRPS>A</SerieRPS>"
                                         "<DataProcessamento>2024-03-15T11:00:00</DataProcessamento></Nota>"
                                         "</NotasConsultadas></RetornoConsulta>"),
                 DSF("consultarNFSeRps", "<RetornoConsulta><Cabecalho><Sucesso>false</Sucesso></Cabecalho>" +
                                             ErrosDSF("RPS nao encontrado") + "</RetornoConsulta>"),
                 "RPS nao encontrado", NumeroDaNota("901")},
                {Op::Cancelar, "cancelar.xml",
                 DSF("cancelar", "<RetornoCancelamentoNFSe><Cabecalho><Sucesso>true</Sucesso></Cabecalho>"
                                 "<NotasCanceladas><Nota><InscricaoMunicipalPrestador>123456"
                                 "</InscricaoMunicipalPrestador><NumeroNota>901</NumeroNota><CodigoVerificacao>AB12"
                                 "</CodigoVerificacao></Nota></NotasCanceladas></RetornoCancelamentoNFSe>"),
                 DSF("cancelar", "<RetornoCancelamentoNFSe><Cabecalho><Sucesso>false</Sucesso></Cabecalho>" +
                                     ErrosDSF("Nota ja cancelada") + "</RetornoCancelamentoNFSe>"),
                 "Nota ja cancelada", Canceladas(1)},
            },
            {Op::ConsultarLote, Op::Gerar, Op::Substituir, Op::TesteEnviar, Op::EnviarSincrono}};
}

Familia FamiliaGiap()
{
    // The message has a colon with advice after it, while the steps require only the part before
    // it, Aliquota invalida.
    const std::string recusa = "<nfeResposta><notaFiscal><statusEmissao>400</statusEmissao><messages code=\"E12\" "
                               "message=\"Aliquota invalida: informe a aliquota\"/></notaFiscal></nfeResposta>";
    // Every operation of this family answers from nfse.xml, so the file name cannot tell a
    // cancellation from a query. The refused query just says notaExiste Nao; the text Nota Não
    // Existe expected for it is not in the answer and has to come from the component.
    return {"Giap",
            KIVO_TEST_DATA_DIR,
            [](Motor &m) {
                m.nfse.Configuracoes().Geral().Emitente.WebChaveAcesso = "chave-giap";
                m.nfse.NotasFiscais()[0].NFSe().CodigoVerificacao = "AB12";
            },
            "",
            {},
            {
                {Op::Enviar, "nfse.xml",
                 "<nfeResposta><notaFiscal><numeroNota>901</numeroNota><codigoVerificacao>AB12</codigoVerificacao>"
                 "<numeroRps>1</numeroRps><link>https://giap.teste/901</link><statusEmissao>200</statusEmissao>"
                 "</notaFiscal></nfeResposta>",
                 recusa, "Aliquota invalida", NumeroRecebido("901")},
                {Op::ConsultarRps, "nfse.xml",
                 "<consultaResposta><notaExiste>Sim</notaExiste><numeroNota>901</numeroNota><codigoVerificacao>AB12"
                 "</codigoVerificacao></consultaResposta>",
                 "<consultaResposta><notaExiste>Nao</notaExiste></consultaResposta>", "Nota Não Existe",
                 NumeroRecebido("901")},
                {Op::Cancelar, "nfse.xml",
                 "<nfeResposta><notaFiscal><numeroNota>901</numeroNota><statusEmissao>200</statusEmissao>"
                 "</notaFiscal></nfeResposta>",
                 "<nfeResposta><notaFiscal><statusEmissao>400</statusEmissao><messages code=\"E7\" "
                 "message=\"Nota ja cancelada: consulte a nota\"/></notaFiscal></nfeResposta>",
                 "Nota ja cancelada", Canceladas(1)},
            },
            {Op::ConsultarLote, Op::Gerar, Op::Substituir, Op::TesteEnviar, Op::EnviarSincrono}};
}

// One address serves all operations, and the same note answers the send, the generation and the
// batch query. The cancellation reuses that note with a status added.
Familia FamiliaIPM()
{
    const std::string nota = "<retorno><mensagem><codigo>00001 - Sucesso</codigo></mensagem><numero_nfse>901"
                             "</numero_nfse><serie_nfse>1</serie_nfse><data_nfse>15/03/2024</data_nfse><hora_nfse>"
                             "10:30:00</hora_nfse><cod_verificador_autenticidade>AB12"
                             "</cod_verificador_autenticidade><rps><nro_recibo_provisorio>1</nro_recibo_provisorio>"
                             "<serie_recibo_provisorio>A</serie_recibo_provisorio></rps></retorno>";
    // Code and reason share one element, with the same shape as the 00001 - Sucesso of the good
    // answer, so the mere presence of mensagem does not decide the outcome.
    const std::string recusa = "<retorno><mensagem><codigo>00129 - Aliquota invalida</codigo></mensagem></retorno>";
    std::string cancelada = nota;
    // Inserts the cancelled status just before the RPS group. The tag has to be present in nota:
    // if find returned npos, insert would throw std::out_of_range while the table is being built.
    cancelada.insert(cancelada.find("<rps>"), "<situacao_descricao_nfse>Cancelada</situacao_descricao_nfse>");
    return {"IPM",
            KIVO_TEST_DATA_DIR,
            Credenciais,
            "",
            {},
            {
                {Op::Enviar, "nfse.xml", nota, recusa, "00129 - Aliquota invalida", NumeroRecebido("901")},
                {Op::Gerar, "nfse.xml", nota, recusa, "00129 - Aliquota invalida", NumeroRecebido("901")},
                {Op::ConsultarLote, "nfse.xml", nota,
                 "<retorno><mensagem><codigo>00043 - Nota nao encontrada</codigo></mensagem></retorno>",
                 "Nota nao encontrada", NumeroRecebido("901")},
                {Op::Cancelar, "nfse.xml", cancelada,
                 "<retorno><mensagem><codigo>00062 - Nota fiscal ja cancelada</codigo></mensagem></retorno>",
                 "Nota fiscal ja cancelada",
                 // A refused cancellation leaves the document as it was.
                 [](Motor &m, bool aceito) {
                     // Both values start from the untouched document, normal status and no number,
                     // so this also shows that a refused answer does not write the note half way.
                     EXPECT_EQ(Nota(m).Status, aceito ? srCancelado : srNormal);
                     EXPECT_EQ(Nota(m).Numero, aceito ? "901" : "");
                 }},
            },
            {Op::ConsultarRps, Op::ConsultarNFSe, Op::Substituir, Op::TesteEnviar, Op::EnviarSincrono}};
}

// ---- ABRASF 1.00: each answer as nfse.xsd has it, the request sent as the SOAP body

std::string Mensagens1(const std::string &codigo, const std::string &texto)
{
    // Differs from the 2.04 form by the Correcao element, the last one of the message.
    return "<ListaMensagemRetorno><MensagemRetorno><Codigo>" + codigo + "</Codigo><Mensagem>" + texto +
           "</Mensagem><Correcao>Consulte o manual</Correcao></MensagemRetorno></ListaMensagemRetorno>";
}

// FamiliaAbrasf100 pairs these entries with its own arrays by index, and the test of the queries
// after a send relies on the first three being the send, the situation and the batch, in that
// order.
std::vector<Abrasf204> Respostas100()
{
    const std::string recusa = Mensagens1("E4", "Lote nao encontrado");
    const std::string lista = "<ListaNfse>" + CompNfse1("1", "901", "AB12", "2024-03-15T11:00:00") + "</ListaNfse>";
    // The batch query and the note query return the note inside ListaNfse; the query by RPS
    // returns it bare. The send is refused with E10 and the four queries with E4, which decides
    // the reason expected for each.
    return {
        {"RecepcionarLoteRps", "EnviarLoteRpsResposta",
         "<NumeroLote>1</NumeroLote><DataRecebimento>2024-03-15T10:30:00</DataRecebimento><Protocolo>123"
         "</Protocolo>",
         Mensagens1("E10", "RPS ja informado")},
        {"ConsultarSituacaoLoteRps", "ConsultarSituacaoLoteRpsResposta",
         "<NumeroLote>1</NumeroLote><Situacao>4</Situacao>", recusa},
        {"ConsultarLoteRps", "ConsultarLoteRpsResposta", lista, recusa},
        {"ConsultarNfsePorRps", "ConsultarNfseRpsResposta", CompNfse1("1", "901", "AB12", "2024-03-15T11:00:00"),
         recusa},
        {"ConsultarNfse", "ConsultarNfseResposta", lista, recusa},
    };
}

Familia FamiliaAbrasf100()
{
    // Parallel to conferir and to the entries of Respostas100. A change in one of the three has to
    // be made in the others.
    const Op ops[] = {Op::Enviar, Op::ConsultarSituacao, Op::ConsultarLote, Op::ConsultarRps, Op::ConsultarNFSe};
    const Conferir conferir[] = {
        Protocolo("123"),
        [](Motor &m, bool aceito) { EXPECT_EQ(Nota(m).Situacao, aceito ? "4" : ""); },
        NumeroDaNota("901", "AB12"),
        NumeroDaNota("901", "AB12"),
        NumeroDaNota("901", "AB12"),
    };
    const auto respostas = Respostas100();
    std::vector<Passo> passos;
    for (size_t i = 0; i < respostas.size(); ++i)
    {
        const auto &r = respostas[i];
        // Entry 0 is the send, the one with its own refusal text. The answers go straight into the
        // SOAP body as XML, without the text wrapper used by the 2.04 layout.
        passos.push_back({ops[i], r.acao + ".xml", Soap11(Resposta(r.resposta, kNs1, r.sucesso)),
                          Soap11(Resposta(r.resposta, kNs1, r.recusa)),
                          i == 0 ? "RPS ja informado" : "Lote nao encontrado", conferir[i]});
    }
    // The request is XML directly under the SOAP body, so it is cut out and validated without
    // unescaping. The search uses the literal soap prefix, so the envelope in the provider's file
    // has to use it too.
    return {"ABRASFv1",
            KIVO_NFSE_DATA_DIR,
            {},
            "nfse/ABRASF/nfse.xsd",
            [](const std::string &corpo) { return Entre(corpo, "<soap:Body>", "</soap:Body>"); },
            passos,
            // The national 1.00 model cancels, substitutes and generates nothing of its own.
            {Op::Cancelar, Op::Substituir, Op::Gerar, Op::EnviarSincrono, Op::TesteEnviar}};
}

Familia FamiliaSMARAPD()
{
    // Builds the reply element from the operation, nfdEntrada giving nfdEntradaResponse, with the
    // content escaped as text. That content may be XML or, for the cancellation, a plain sentence.
    const auto resposta = [](const std::string &op, const std::string &texto) {
        return NoTexto(op + "Response", "return", texto);
    };
    // The refused send still brings receipt 789, so the protocol check proves that the receipt of
    // a refusal is discarded. The refused cancellation contains the word sucesso, in sem sucesso,
    // so a reader that just looked for that word would take it for an acceptance.
    return {
        "SMARAPD",
        KIVO_TEST_DATA_DIR,
        Credenciais,
        "",
        {},
        {
            {Op::Enviar, "nfdEntrada.xml",
             resposta("nfdEntrada",
                      "<recibo><codrecibo>789</codrecibo><datahora>15/03/2024</datahora><Erro>false</Erro></recibo>"),
             resposta("nfdEntrada", "<recibo><codrecibo>789</codrecibo><Erro>true</Erro><MensagemErro>Senha "
                                    "invalida</MensagemErro></recibo>"),
             "Senha invalida", Protocolo("789")},
            // The batch asked by its receipt; the list names no reason of a refusal.
            {Op::ConsultarLote, "nfdSaida.xml",
             resposta("nfdSaida", "<nfdok><NumeroNota>901</NumeroNota><ChaveValidacao>AB12</ChaveValidacao>"
                                  "<NumeroRps>1</NumeroRps><DataEmissao>2024-03-15T11:00:00</DataEmissao></nfdok>"),
             resposta("nfdSaida", "<recibo><codrecibo>123</codrecibo></recibo>"),
             "O provedor não retornou o resultado de [Consultar Lote]", NumeroDaNota("901", "AB12")},
            // The provider answers a cancellation with a sentence: one that is no success cancels nothing.
            {Op::Cancelar, "nfdEntradaCancelar.xml", resposta("nfdEntradaCancelar", "Nota cancelada com sucesso"),
             resposta("nfdEntradaCancelar", "Cancelamento sem sucesso: nota inexistente"), "nota inexistente",
             [](Motor &m, bool aceito) {
                 const auto &c = m.nfse.WebServices().CancNFSe.RetCancNFSe;
                 // The result object has to exist after both outcomes; without this guard a
                 // missing one would crash the check instead of failing it.
                 ASSERT_TRUE(c);
                 EXPECT_EQ(c->InfCanc.Sucesso, aceito ? "S" : "");
             }},
        },
        {Op::ConsultarRps, Op::ConsultarNFSe, Op::Substituir, Op::TesteEnviar, Op::EnviarSincrono}};
}

// The answer's content is nested as XML elements and not as escaped text, so no unescaping is
// involved for this family.
std::string CONAM(const std::string &op, const std::string &corpo)
{
    return Soap11("<ws_nfe." + op + "Response xmlns=\"NFe\">" + corpo + "</ws_nfe." + op + "Response>");
}

// The grupo argument is the root each operation's reader expects, so the same message can refuse a
// send or a batch query.
std::string MensagemCONAM(const std::string &grupo, const std::string &texto)
{
    return "<" + grupo + "><Messages><Message><Id>E1</Id><Description>" + texto +
           "</Description></Message></Messages></" + grupo + ">";
}

Familia FamiliaCONAM()
{
    // The accepted send also has a Messages group, with the Id Arquivo Aceito, so finding a
    // message cannot by itself mean refusal. The cancellation is decided by Retorno, true or
    // false, and brings its reason in the same group.
    return {
        "CONAM",
        KIVO_TEST_DATA_DIR,
        Credenciais,
        "",
        {},
        {
            {Op::Enviar, "AWS_NFE.PROCESSARPS.xml",
             CONAM("PROCESSARPS", "<Sdt_processarpsout><Messages><Message><Id>Arquivo Aceito</Id><Description>"
                                  "Lote recebido</Description></Message></Messages><Protocolo>321</Protocolo>"
                                  "</Sdt_processarpsout>"),
             CONAM("PROCESSARPS", MensagemCONAM("Sdt_processarpsout", "CNPJ invalido")), "CNPJ invalido",
             Protocolo("321")},
            {Op::ConsultarLote, "AWS_NFE.CONSULTANOTASPROTOCOLO.xml",
             CONAM("CONSULTANOTASPROTOCOLO",
                   "<Sdt_consultanotasprotocoloout><XML_Notas><Reg20><Reg20Item><NumNf>901</NumNf><CodVernf>AB12"
                   "</CodVernf><NumRps>1</NumRps><SerRps>A</SerRps></Reg20Item></Reg20></XML_Notas>"
                   "</Sdt_consultanotasprotocoloout>"),
             CONAM("CONSULTANOTASPROTOCOLO",
                   MensagemCONAM("Sdt_consultanotasprotocoloout", "Protocolo nao encontrado")),
             "Protocolo nao encontrado", NumeroDaNota("901", "AB12")},
            {Op::Cancelar, "AWS_NFE.CANCELANOTAELETRONICA.xml",
             CONAM("CANCELANOTAELETRONICA", "<Sdt_retornocancelanfe><Retorno>true</Retorno></Sdt_retornocancelanfe>"),
             CONAM("CANCELANOTAELETRONICA",
                   "<Sdt_retornocancelanfe><Retorno>false</Retorno><Messages><Message><Id>12</Id><Description>Nota "
                   "nao encontrada</Description></Message></Messages></Sdt_retornocancelanfe>"),
             "Nota nao encontrada", Cancelada()},
        },
        {Op::ConsultarRps, Op::ConsultarNFSe, Op::Substituir, Op::Gerar, Op::TesteEnviar, Op::EnviarSincrono}};
}

// The response element carries no namespace here, and the content is placed in it as XML.
std::string EL(const std::string &op, const std::string &corpo)
{
    return Soap11("<" + op + "Response>" + corpo + "</" + op + "Response>");
}

Familia FamiliaEL()
{
    // The send and the RPS query are refused with a mensagens element alone, while the
    // cancellation also states situacao, C when accepted and N when not.
    return {"EL",
            KIVO_TEST_DATA_DIR,
            [](Motor &m) {
                Credenciais(m);
                // Answers for opening and closing a session, registered beside the operation's
                // own. Not every operation uses them: SemConsultaDepoisDoCancelamento expects a
                // cancellation to send a single request.
                m.Responder("autenticarContribuinte.xml", EL("autenticarContribuinte", "<return>H1</return>"));
                m.Responder("finalizarSessao.xml", EL("finalizarSessao", "<return>true</return>"));
            },
            "",
            {},
            {
                {Op::Enviar, "EnviarLoteRpsEnvio.xml",
                 EL("EnviarLoteRpsEnvio", "<numeroLote>1</numeroLote><dataRecebimento>2024-03-15T10:30:00"
                                          "</dataRecebimento><numeroProtocolo>PR-77</numeroProtocolo>"),
                 EL("EnviarLoteRpsEnvio", "<mensagens>E105 - RPS ja enviado</mensagens>"), "RPS ja enviado",
                 Protocolo("PR-77")},
                {Op::ConsultarRps, "ConsultarNfseRpsEnvio.xml",
                 EL("ConsultarNfseRpsEnvio", "<return><nfeRpsNotaFiscal><numero>901</numero><idNota>AB12</idNota>"
                                             "<rpsNumero>1</rpsNumero><situacao>A</situacao><dataProcessamento>"
                                             "2024-03-15T11:00:00</dataProcessamento></nfeRpsNotaFiscal></return>"),
                 EL("ConsultarNfseRpsEnvio", "<mensagens>E150 - RPS nao encontrado</mensagens>"), "RPS nao encontrado",
                 NumeroDaNota("901", "AB12")},
                {Op::Cancelar, "CancelarNfseEnvio.xml", EL("CancelarNfseEnvio", "<situacao>C</situacao>"),
                 EL("CancelarNfseEnvio", "<situacao>N</situacao><mensagens>Nota de outro prestador</mensagens>"),
                 "Nota de outro prestador", Cancelada()},
            },
            {Op::ConsultarLote, Op::ConsultarNFSe, Op::Substituir, Op::Gerar, Op::TesteEnviar, Op::EnviarSincrono}};
}

Familia FamiliaInfisc()
{
    const auto resposta = [](const std::string &op, const std::string &xml) {
        return NoTexto(op + "Response", "return", xml);
    };
    // In these answers sit 100 goes with acceptance and 200 with refusal. The reason, when there
    // is one, comes in mot. The access key is set for every step, and the cancellation's answer
    // repeats it.
    return {"Infisc",
            KIVO_TEST_DATA_DIR,
            [](Motor &m) { m.nfse.NotasFiscais()[0].NFSe().ChaveNFSe = "CHAVE-1"; },
            "",
            {},
            {
                {Op::Enviar, "enviarLoteNotas.xml",
                 resposta("enviarLoteNotas", "<confirmaLote><sit>100</sit><cLote>L-88</cLote><dhRecbto>"
                                             "2024-03-15T10:30:00</dhRecbto></confirmaLote>"),
                 resposta("enviarLoteNotas", "<confirmaLote><sit>200</sit><CNPJ>11222333000181</CNPJ><dhRecbto>"
                                             "2024-03-15T10:30:00</dhRecbto><mot>E12 Error Lote ja recebido</mot>"
                                             "</confirmaLote>"),
                 "Lote ja recebido", Protocolo("L-88")},
                {Op::ConsultarNFSe, "obterNotasEmPDF.xml",
                 resposta("obterNotasEmPDF", "<resPedidoLoteNFSe><sit>100</sit><NFS-e><infNFSe><Id><cNFS-e>K901"
                                             "</cNFS-e><nNFS-e>901</nNFS-e><dEmi>2024-03-15</dEmi></Id></infNFSe>"
                                             "</NFS-e></resPedidoLoteNFSe>"),
                 // The family's list answer names no reason: the refusal is told as such.
                 resposta("obterNotasEmPDF", "<resPedidoLoteNFSe><sit>200</sit></resPedidoLoteNFSe>"),
                 "O provedor não retornou o resultado de [Consultar NFS-e]",
                 [](Motor &m, bool aceito) {
                     // The number cannot serve as evidence, because the step's own hook sets it to
                     // 901 before the query. The code K901 comes from the answer alone, so it
                     // shows whether the answer was read.
                     EXPECT_EQ(Nota(m).CodigoVerificacao, aceito ? "K901" : "");
                     EXPECT_EQ(m.nfse.NotasFiscais()[0].Confirmada, aceito);
                 },
                 [](Motor &m) { m.nfse.NotasFiscais()[0].NFSe().Numero = "901"; }},
                {Op::Cancelar, "cancelarNFSe.xml",
                 resposta("cancelarNFSe", "<resCancelaNFSe><sit>100</sit><CNPJ>11222333000181</CNPJ><chvAcessoNFS-e>"
                                          "CHAVE-1</chvAcessoNFS-e><dhRecbto>2024-03-15T10:30:00</dhRecbto><nProt>P9"
                                          "</nProt></resCancelaNFSe>"),
                 resposta("cancelarNFSe", "<resCancelaNFSe><sit>200</sit><mot>Nota ja cancelada</mot>"
                                          "</resCancelaNFSe>"),
                 "Nota ja cancelada", Cancelada()},
            },
            {Op::ConsultarLote, Op::ConsultarRps, Op::Substituir, Op::Gerar, Op::TesteEnviar, Op::EnviarSincrono}};
}

Familia FamiliaGoverna()
{
    // Same naming of the response element as in the neighbouring families, but the content stays
    // XML instead of becoming text.
    const auto resposta = [](const std::string &op, const std::string &xml) {
        return Soap11("<" + op + "Response>" + xml + "</" + op + "Response>");
    };
    // The field tsDesOco is filled in good answers too, with OK!, so its presence does not mean
    // refusal. The send and the cancellation carry a separate flag, V or F, while the RPS query
    // has just the description and the note's data.
    return {
        "Governa",
        KIVO_TEST_DATA_DIR,
        [](Motor &m) {
            // The configuration and the document get different access keys, both in place before
            // any operation runs.
            m.nfse.Configuracoes().Geral().Emitente.WebChaveAcesso = "CHAVEDACONFIGURACAO00000000000";
            TNFSe &n = m.nfse.NotasFiscais()[0].NFSe();
            n.Prestador.ChaveAcesso = "CHAVEDORPS00000000000000000000";
            // Already present before the query, so the RPS step checks the number and leaves the
            // code out.
            n.CodigoVerificacao = "AB12";
            // New appends an item to the document's service and returns it, so the note has one
            // described item when it is sent.
            n.Servico.ItemServico.New().Descricao = "Banho";
        },
        "",
        {},
        {
            {Op::Enviar, "RecepcionarLoteRps.xml",
             resposta("RecepcionarLoteRps", "<tcRetornoLoteRps><tcInfRetRps><tsFlgRet>V</tsFlgRet><tsNumRPS>1"
                                            "</tsNumRPS><tsNumNot>901</tsNumNot><tsCodVer>AB12</tsCodVer>"
                                            "</tcInfRetRps></tcRetornoLoteRps>"),
             resposta("RecepcionarLoteRps", "<tcRetornoLoteRps><tcInfRetRps><tsFlgRet>F</tsFlgRet><tsNumRPS>1"
                                            "</tsNumRPS><tsDesOco>Chave de acesso invalida</tsDesOco>"
                                            "</tcInfRetRps></tcRetornoLoteRps>"),
             "Chave de acesso invalida", NumeroRecebido("901")},
            {Op::ConsultarRps, "ConsultarNfsePorRps.xml",
             resposta("ConsultarNfsePorRps", "<tcRetornoConsultaRPS><tsCodCadBic>123456</tsCodCadBic><tsNumNot>"
                                             "901</tsNumNot><tsNumRps>1</tsNumRps><tsDesOco>OK!</tsDesOco>"
                                             "</tcRetornoConsultaRPS>"),
             resposta("ConsultarNfsePorRps", "<tcRetornoConsultaRPS><tsDesOco>RPS nao encontrado</tsDesOco>"
                                             "</tcRetornoConsultaRPS>"),
             "RPS nao encontrado", NumeroDaNota("901")},
            {Op::Cancelar, "CancelarNfse.xml",
             resposta("CancelarNfse", "<tcRetornoLoteCancelamento><tcInfRetNotCan><tsFlgRet>V</tsFlgRet>"
                                      "<tsDesOco>OK!</tsDesOco></tcInfRetNotCan></tcRetornoLoteCancelamento>"),
             resposta("CancelarNfse", "<tcRetornoLoteCancelamento><tcInfRetNotCan><tsFlgRet>F</tsFlgRet>"
                                      "<tsDesOco>Nota de outro prestador</tsDesOco></tcInfRetNotCan>"
                                      "</tcRetornoLoteCancelamento>"),
             "Nota de outro prestador", Cancelada(), [](Motor &m) { m.nfse.NotasFiscais()[0].NFSe().Numero = "901"; }},
        },
        {Op::ConsultarLote, Op::Substituir, Op::Gerar, Op::TesteEnviar, Op::EnviarSincrono}};
}

// Validates the canned answers themselves, so a family test cannot pass on an answer the layout
// would not allow. No Motor is involved.
TEST(FamiliasNFSe, RespostasAbrasfComoOSchemaAsTem)
{
    // Both tuples deduce to the same type, which the braced list needs to be iterable. The list
    // lives as long as the loop, so the references bound to its parts stay valid.
    for (const auto &[ns, schema, respostas] : {std::tuple{kNs2, "nfse/ABRASF/nfse_v2_04.xsd", Respostas204()},
                                                std::tuple{kNs1, "nfse/ABRASF/nfse.xsd", Respostas100()}})
        for (const auto &r : respostas)
            for (const std::string *c : {&r.sucesso, &r.recusa})
            {
                // The payload is validated without its SOAP envelope, which the ABRASF schema does
                // not describe.
                const std::string xml = Resposta(r.resposta, ns, *c);
                EXPECT_EQ(ValidarSchema(xml, schema), "") << xml;
            }
}

// Each ABRASF 2 provider names its cancellation request in its own way (the same provider file serves them all
// here), and the request's signature references that Id: the provider checks the request it received.
// ISSDSF and Siat answer 203 for an RPS they already have: the query succeeds though it lists the message; CTA,
// of the same layout, takes it as any refusal.
TEST(FamiliasNFSe, Codigo203DoIssDsfNaoERecusa)
{
    // The answer is the same for the three providers; what changes is how the component treats
    // code 203.
    for (const auto &[provedor, aceito] : {std::pair{"ISSDSF", true}, std::pair{"Siat", true}, std::pair{"CTA", false}})
    {
        SCOPED_TRACE(provedor);
        const Familia f = FamiliaISSDSF(provedor);
        Motor m(provedor, true, f.origem);
        m.Rps("1");
        // Called without a test for emptiness, since FamiliaISSDSF fills this hook for each
        // provider.
        f.preparar(m);
        // Says Sucesso true and lists an error in the same answer, with no note in it. The outcome
        // therefore hangs on how the listed code is read.
        m.Responder("consultarNFSeRps.xml",
                    DSF("consultarNFSeRps", "<RetornoConsulta><Cabecalho><Sucesso>true</Sucesso></Cabecalho><Erros>"
                                            "<Erro><Codigo>203</Codigo><Descricao>RPS ja convertido</Descricao>"
                                            "</Erro></Erros></RetornoConsulta>"));
        const Relato r = Executar(m, Op::ConsultarRps);
        EXPECT_EQ(r.ok, aceito) << r.texto;
        // The message stays available even when the query succeeds, so the user can still be told
        // that the RPS was already converted.
        EXPECT_NE(m.nfse.WebServices().ConsNFSeRps.Msg.find("RPS ja convertido"), std::string::npos);
        // Holds for all three, accepted or not: the answer brought no note, so there is nothing to
        // confirm.
        EXPECT_FALSE(m.nfse.NotasFiscais()[0].Confirmada);
    }
}

// Looks at the request and not at the answer: the Id on the cancellation element, the signature's
// reference to it and the signature itself have to agree.
TEST(FamiliasNFSe, IdDoPedidoDeCancelamentoPorProvedor)
{
    // The Ids are assembled from the issuer and the note. For Giss it is the prefix, CNPJ
    // 11222333000181, registration 123456 and number 901 in a row; GovDigital uses the bare
    // number; ABase puts a 2 before the CNPJ and pads the number with zeros.
    const std::pair<const char *, std::string> casos[] = {
        {"Giss", "pedidoCancelamento_11222333000181123456901"},
        {"Digifred", "CANC901"},
        {"Saatri", "Cancelamento_11222333000181"},
        {"GovDigital", "901"},
        {"ABase", "2112223330001810000000000000901"},
    };
    for (const auto &[provedor, id] : casos)
    {
        SCOPED_TRACE(provedor);
        TPastaTemp origem;
        // Copying one file under each name gives the five providers identical settings, so a
        // difference in the Id can come just from the provider's name.
        fs::copy_file(std::string(KIVO_TEST_DATA_DIR) + "/Giss.ini", origem / (std::string(provedor) + ".ini"));
        Motor m(provedor, true, origem.Caminho());
        Credenciais(m);
        m.Rps("1");
        // A refusal is enough, because the request is what is examined. It also ends the operation
        // there, with no query of the note after it.
        m.Responder("CancelarNfse.xml", Resposta204("CancelarNfse", Resposta("CancelarNfseResposta", kNs2,
                                                                             Mensagens("E79", "NFS-e inexistente"))));
        EXPECT_FALSE(Executar(m, Op::Cancelar).ok);
        // Stops here if the count is wrong, as the next line reads body 1.
        ASSERT_EQ(m.servico->Requisicoes().size(), 1u);
        const std::string pedido = Desescapar(Entre(m.servico->Corpo(1), "<nfseDadosMsg>", "</nfseDadosMsg>"));
        EXPECT_NE(pedido.find("<InfPedidoCancelamento Id=\"" + id + "\">"), std::string::npos) << pedido;
        // The reference is the same Id with # in front. If the two differed, the signature would
        // point at no element of the request.
        EXPECT_NE(pedido.find("<Reference URI=\"#" + id + "\">"), std::string::npos) << pedido;
        EXPECT_EQ(VerificarAssinatura(pedido, 1, "Id", {kNs2 + ":InfPedidoCancelamento"}), "") << pedido;
    }
}

// Families whose service address is not known: their files name none, and each service is refused before anything
// is sent, saying so, instead of guessing one.
TEST(FamiliasNFSe, ProvedorSemEnderecoRecusaAntesDoEnvio)
{
    for (const char *provedor :
         {"Equiplano", "Agili", "AssessorPublico", "EgoverneISS", "Elotech", "WEBFISCO", "Lencois", "NFSeBrasil"})
    {
        SCOPED_TRACE(provedor);
        Motor m(provedor, true, KIVO_TEST_DATA_DIR);
        // Fills in the user, password and access key, so that a missing credential cannot be the
        // cause of the refusal.
        auto &g = m.nfse.Configuracoes().Geral();
        g.Emitente.WebUser = "loja";
        g.Emitente.WebSenha = "senha";
        g.Emitente.WebChaveAcesso = "chave";
        m.Rps("1");
        // The three operations share one Motor, and the request list is examined once after them,
        // so it covers the three together.
        for (const Op op : {Op::Enviar, Op::ConsultarRps, Op::Cancelar})
        {
            SCOPED_TRACE(Nome(op));
            const Relato r = Executar(m, op);
            EXPECT_FALSE(r.ok);
            // Requires the message to name the provider whose file lacks the address, so the user
            // knows which file to complete.
            EXPECT_NE(
                r.texto.find(std::string("O arquivo do provedor ") + provedor + " não informa o endereço do serviço ["),
                std::string::npos)
                << r.texto;
        }
        EXPECT_TRUE(m.servico->Requisicoes().empty());
        EXPECT_EQ(m.nfse.Status(), stNFSeIdle);
    }
}

// Builds data and closures; no Motor exists until a test creates one. It feeds the parameterised
// suite and the two cancellation tests that loop over families, so a family added here enters them
// too.
std::vector<Familia> TodasAsFamilias()
{
    return {
        // The national model: no synchronous send, generation or cancellation of its own.
        FamiliaAbrasf204("ABRASFv2", KIVO_NFSE_DATA_DIR,
                         {Op::Enviar, Op::ConsultarLote, Op::ConsultarRps, Op::Substituir},
                         {Op::EnviarSincrono, Op::Gerar, Op::Cancelar, Op::TesteEnviar}),
        FamiliaAbrasf204("Giss", KIVO_TEST_DATA_DIR,
                         {Op::Enviar, Op::EnviarSincrono, Op::Gerar, Op::ConsultarLote, Op::ConsultarRps, Op::Cancelar,
                          Op::Substituir},
                         {Op::TesteEnviar}),
        FamiliaAbrasf100(),
        FamiliaSP(),
        FamiliaSMARAPD(),
        FamiliaCONAM(),
        FamiliaEL(),
        FamiliaInfisc(),
        FamiliaGoverna(),
        FamiliaISSDSF("ISSDSF"),
        FamiliaISSDSF("Siat"),
        FamiliaISSDSF("CTA"),
        FamiliaGiap(),
        FamiliaIPM(),
    };
}

// The families whose cancellation answer is the whole answer: nothing is asked after it.
bool CancelamentoSemConsulta(const std::string &provedor)
{
    // These names have to match Familia::provedor exactly. The test
    // SemConsultaDepoisDoCancelamento counts the matches, so a misspelt name there shows up as a
    // count below 4.
    for (const char *p : {"SMARAPD", "CONAM", "EL", "Infisc"})
        if (provedor == p)
            return true;
    return false;
}

// The pointer leads into f.passos and is good for as long as that family lives. It is null when
// the family has no step for the operation, and callers check for that.
const Passo *PassoDe(const Familia &f, Op op)
{
    for (const Passo &p : f.passos)
        if (p.op == op)
            return &p;
    return nullptr;
}

// Asked for, an accepted cancellation is followed, after the configured wait, by the query of the first
// document's RPS, whose answer the document takes; a refused cancellation asks nothing more and stays refused; a
// refused query after an accepted cancellation fails with the query's reason.
TEST(FamiliasCancelamento, ConsultaPorRpsDepoisDoCancelamentoAceito)
{
    // Counts the families that get past the filter. Without it a filter that dropped them all
    // would let the test pass with nothing tried.
    int familias = 0;
    for (const Familia &f : TodasAsFamilias())
    {
        const Passo *canc = PassoDe(f, Op::Cancelar);
        const Passo *rps = PassoDe(f, Op::ConsultarRps);
        // Where both answers come from one address the service cannot tell the two calls apart.
        if (!canc || !rps || canc->acao == rps->acao || CancelamentoSemConsulta(f.provedor))
            continue;
        // Giss, SP, Governa, ISSDSF, Siat and CTA get here. Giap is dropped for its single
        // address, and the others lack one of the two steps or are among the families that ask
        // nothing afterwards.
        ++familias;
        // The fourth combination would add nothing, since a refused cancellation does not reach
        // the query. In the third, a good query answer is ready, so a query sent by mistake would
        // be answered and then caught by the request count.
        for (const auto &[cancela, consulta] : {std::pair{true, true}, {true, false}, {false, true}})
        {
            SCOPED_TRACE(std::string(f.provedor) + (cancela ? " cancela" : " recusa o cancelamento") +
                         (consulta ? ", consulta" : ", recusa a consulta"));
            Motor m(f.provedor, true, f.origem);
            Preparar(m, f);
            m.nfse.Configuracoes().Geral().ConsultaAposCancelamento = true;
            // The value is passed to the wait and has to come back in m.pausas, where the test
            // reads the pauses that were asked for.
            m.nfse.Configuracoes().WebServices().AguardarConsultaRet = 700;
            m.Responder(canc->acao, cancela ? canc->sucesso : canc->recusa);
            m.Responder(rps->acao, consulta ? rps->sucesso : rps->recusa);
            const Relato r = Executar(m, Op::Cancelar);
            // After an accepted cancellation the result still depends on the query: cancelled true
            // with consulted false has to report failure.
            EXPECT_EQ(r.ok, cancela && consulta) << r.texto;
            // Two requests when the cancellation was accepted, one when it was refused.
            ASSERT_EQ(m.servico->Requisicoes().size(), cancela ? 2u : 1u);
            if (!cancela)
            {
                EXPECT_NE(r.texto.find(canc->motivo), std::string::npos) << r.texto;
                // No wait either: the pause belongs to the query and not to the cancellation.
                EXPECT_TRUE(m.pausas.empty());
            }
            else if (consulta)
            {
                // Applies the check of the RPS step although Cancelar was run, which shows that
                // the document took over what the query returned.
                rps->conferir(m, true);
                // Exactly one pause, of the configured 700; a second one or another length fails.
                EXPECT_EQ(m.pausas, std::vector<unsigned>{700});
            }
            else
            {
                EXPECT_NE(r.texto.find(rps->motivo), std::string::npos) << r.texto;
            }
            EXPECT_EQ(m.nfse.Status(), stNFSeIdle);
        }
    }
    EXPECT_GE(familias, 3);
}

// SystemPro asks for the cancelled note by its number, first page, rather than by its RPS.
TEST(FamiliasCancelamento, SystemProConsultaANotaPeloNumero)
{
    // Declared before the Motor so that the folder with the copied provider file is destroyed
    // after it.
    TPastaTemp pasta;
    fs::copy_file(fs::path(KIVO_TEST_DATA_DIR) / "Giss.ini", pasta / "SystemPro.ini");
    Motor m("SystemPro", true, pasta.Caminho());
    m.nfse.Configuracoes().Geral().ConsultaAposCancelamento = true;
    m.Rps("1");
    // The query is made by number, so the document needs one before the cancellation.
    m.nfse.NotasFiscais()[0].NFSe().Numero = "901";
    const auto respostas = Respostas204();
    // Position 5 is CancelarNfse in the order of Respostas204.
    const Abrasf204 &canc = respostas[5];
    m.Responder(canc.acao + ".xml", Resposta204(canc.acao, Resposta(canc.resposta, kNs2, canc.sucesso)));
    m.Responder("ConsultarNfseServicoPrestado.xml",
                Resposta204("ConsultarNfseServicoPrestado",
                            Resposta("ConsultarNfseServicoPrestadoResposta", kNs2,
                                     "<ListaNfse>" + CompNfse204("901", "AB12") + "</ListaNfse>")));
    const Relato r = Executar(m, Op::Cancelar);
    EXPECT_TRUE(r.ok) << r.texto;
    ASSERT_EQ(m.servico->Requisicoes().size(), 2u);
    // The whole envelope is unescaped, so the data message inside it can be searched as XML.
    const std::string consulta = Desescapar(m.servico->Corpo(2));
    // The range starts and ends at the same number, which narrows the query to the one cancelled
    // note.
    EXPECT_NE(consulta.find("<Faixa><NumeroNfseInicial>901</NumeroNfseInicial><NumeroNfseFinal>901"), std::string::npos)
        << consulta;
    EXPECT_NE(consulta.find("<Pagina>1</Pagina>"), std::string::npos) << consulta;
    // The cancellation answer contains no verification code, so AB12 can have come only from the
    // query's answer.
    EXPECT_EQ(Nota(m).CodigoVerificacao, "AB12");
}

// The providers whose cancellation answer is the whole answer ask nothing after it, even when asked to.
TEST(FamiliasCancelamento, SemConsultaDepoisDoCancelamento)
{
    int familias = 0;
    for (const Familia &f : TodasAsFamilias())
    {
        const std::string nome = f.provedor;
        const Passo *canc = PassoDe(f, Op::Cancelar);
        if (!canc || !CancelamentoSemConsulta(nome))
            continue;
        ++familias;
        SCOPED_TRACE(nome);
        Motor m(f.provedor, true, f.origem);
        Preparar(m, f);
        m.nfse.Configuracoes().Geral().ConsultaAposCancelamento = true;
        // No answer to a query is registered, since none may be asked for. The request count below
        // is what proves it.
        m.Responder(canc->acao, canc->sucesso);
        const Relato r = Executar(m, Op::Cancelar);
        EXPECT_TRUE(r.ok) << r.texto;
        EXPECT_EQ(m.servico->Requisicoes().size(), 1u);
        EXPECT_TRUE(m.pausas.empty());
    }
    // Exact, unlike the minimum in the test above: each of the four names in
    // CancelamentoSemConsulta must belong to a family that offers a cancellation.
    EXPECT_EQ(familias, 4);
}

// A provider file whose sections named lose their envelope: the provider offers those operations no more.
std::string SemEnvelopes(const TPastaTemp &pasta, const std::string &provedor, const std::vector<std::string> &secoes)
{
    // Starts from the file in the product's data folder and writes the altered text to the
    // temporary one, so the source is not touched. With no sections named, the copy is identical.
    std::string ini = LerArquivo(fs::path(KIVO_NFSE_DATA_DIR) / (provedor + ".ini"));
    for (const std::string &secao : secoes)
    {
        // The header is searched for with its line end, so it matches a whole section name and
        // needs the file to end its lines with a bare line feed.
        const size_t inicio = ini.find("[" + secao + "]\n");
        // A non-fatal check, because ASSERT cannot be used in a function that returns a value. The
        // test below it then skips the section, as erasing from npos would make no sense.
        EXPECT_NE(inicio, std::string::npos) << secao;
        if (inicio == std::string::npos)
            continue;
        // The 3 covers the two brackets and the line feed. For ConsLote, 8 letters, the body
        // starts 11 characters after the opening bracket.
        const size_t corpo = inicio + secao.size() + 3;
        // Erases up to the bracket of the next header, leaving this one in place with nothing
        // under it. For the last section find returns npos: adding 1 wraps to 0 and subtracting
        // corpo gives a count larger than what remains, which erase cuts at the end of the text.
        ini.erase(corpo, ini.find("\n[", corpo) + 1 - corpo);
    }
    GravarArquivo(pasta / (provedor + ".ini"), ini);
    // Just the path is returned, so the caller's folder object has to outlive whatever reads from
    // it.
    return pasta.Caminho();
}

// With the queries after a send asked for, a query the provider's file does not offer is not run: the accepted
// batch stays accepted, and the queries it does offer still run.
TEST(FamiliasEnvio, ConsultasDepoisDoEnvioSoAsOferecidas)
{
    const auto respostas = Respostas100();
    // Each case pairs the sections emptied with the requests still expected, so the list gets one
    // shorter for each query withdrawn.
    struct Caso
    {
        std::vector<std::string> semEnvelope;
        std::vector<std::string> pedidos; // the requests sent, in order
    } casos[] = {
        {{}, {"EnviarLoteRpsEnvio", "ConsultarSituacaoLoteRpsEnvio", "ConsultarLoteRpsEnvio"}},
        {{"ConsLote"}, {"EnviarLoteRpsEnvio", "ConsultarSituacaoLoteRpsEnvio"}},
        {{"ConsLote", "ConsSit"}, {"EnviarLoteRpsEnvio"}},
    };
    for (const Caso &c : casos)
    {
        SCOPED_TRACE(std::to_string(c.semEnvelope.size()) + " sem envelope");
        TPastaTemp pasta;
        Motor m("ABRASFv1", true, SemEnvelopes(pasta, "ABRASFv1", c.semEnvelope));
        // Turns on the follow-up queries; without it the first case would have no reason to expect
        // three requests.
        m.nfse.Configuracoes().Geral().ConsultaLoteAposEnvio = true;
        m.Rps("1");
        // Answers are registered for all three calls in each case, so a request that does not
        // appear was withheld by the component and not lost for want of an answer.
        for (size_t i = 0; i < 3; ++i)
            m.Responder(respostas[i].acao + ".xml",
                        Soap11(Resposta(respostas[i].resposta, kNs1, respostas[i].sucesso)));
        const Relato r = Executar(m, Op::Enviar);
        EXPECT_TRUE(r.ok) << r.texto;
        // Stops the test on a wrong count, since the loop below reads one body for each expected
        // request.
        ASSERT_EQ(m.servico->Requisicoes().size(), c.pedidos.size());
        // Body numbers start at 1 while the list starts at 0. Comparing position by position also
        // fixes the order: send, situation, batch.
        for (size_t i = 0; i < c.pedidos.size(); ++i)
            EXPECT_NE(m.servico->Corpo(i + 1).find("<" + c.pedidos[i]), std::string::npos) << m.servico->Corpo(i + 1);
        // The protocol from the send has to survive, whether or not the queries after it were run.
        EXPECT_EQ(Nota(m).Protocolo, "123");
        EXPECT_EQ(m.nfse.Status(), stNFSeIdle);
    }
}

// The provider's name becomes the last part of the test name, so it has to be unique in the list
// and made of letters, digits or underscores, which GoogleTest requires.
INSTANTIATE_TEST_SUITE_P(NFSe, Familias, ::testing::ValuesIn(TodasAsFamilias()),
                         [](const ::testing::TestParamInfo<Familia> &i) { return std::string(i.param.provedor); });
} // namespace
