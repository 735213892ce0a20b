// How each provider frames its cancellation, substitution and query by RPS around the request body, against the
// local HTTPS service answering as that provider: the request as the provider reads it (the inner request valid
// against the ABRASF schema, its signature valid in the text sent), an answer of success and one of refusal.
#include <gtest/gtest.h>

#include <array>
#include <fstream>
#include <functional>
#include <regex>
#include <sstream>
#include <string>
#include <tuple>
#include <vector>

#include "fiscal/nfse/readers/pnfsRetornos.h"
#include "fiscal/nfse/tests/MotorNFSeTeste.h"
#include "fiscal/nfse/webservices/ZOVaNFSeWebServices.h"
#include "testing/SchemaXml.h"

using namespace kivotest;
using namespace nfseteste;

namespace
{
// One key to set in a provider file: the section without its brackets, the key without its "=",
// and the value. ArquivoDoProvedor applies a list of them in order, so when two name the same
// section and key the later one stays.
struct Chave
{
    std::string secao, chave, valor;
};

// A provider file made from another under the provider's name, with some keys set: the same service answering
// as each provider of one family.
std::string ArquivoDoProvedor(const TPastaTemp &pasta, const std::string &origem, const std::string &provedor,
                              const std::vector<Chave> &chaves)
{
    // The whole source is read before anything is written, so the copy depends on the source for
    // its starting lines alone. A source that cannot be opened gives no lines, and the copy then
    // holds just the keys asked for.
    std::ifstream in(origem);
    std::stringstream ss;
    ss << in.rdbuf();
    std::vector<std::string> linhas;
    for (std::string l; std::getline(ss, l);)
        linhas.push_back(l);
    for (const Chave &c : chaves)
    {
        // The line count stands for "section not found", since no index reaches it. The heading
        // must equal the whole line, capitals included. The search has no break, so of two
        // headings with the same name the last one is used.
        size_t secao = linhas.size();
        for (size_t i = 0; i < linhas.size(); ++i)
            if (linhas[i] == "[" + c.secao + "]")
                secao = i;
        // A section the source lacks is added at the end together with its key. There is nothing
        // left to search in it, hence the continue; a later key of the same section then finds the
        // heading like any other.
        if (secao == linhas.size())
        {
            linhas.push_back("[" + c.secao + "]");
            linhas.push_back(c.chave + "=" + c.valor);
            continue;
        }
        // The search stops at the next line opening with "[", so a key of the same name in another
        // section is left alone. The "=" belongs to the match: setting Texto1 does not touch a
        // line starting with Texto10=.
        size_t i = secao + 1;
        bool trocada = false;
        for (; i < linhas.size() && !linhas[i].starts_with("["); ++i)
            if (linhas[i].starts_with(c.chave + "="))
            {
                linhas[i] = c.chave + "=" + c.valor;
                trocada = true;
                break;
            }
        // A missing key goes right under its heading. Appended to the end of the file it would
        // fall into whichever section comes last, and the provider would not find it in its own.
        if (!trocada)
            linhas.insert(linhas.begin() + static_cast<long>(secao) + 1, c.chave + "=" + c.valor);
    }
    std::string texto;
    for (const std::string &l : linhas)
        texto += l + "\n";
    // The file takes the provider's name because the Motor is given this folder and that name. The
    // tests declare the TPastaTemp before the Motor, so C++ destroys the Motor first and the
    // folder object outlasts the one that reads from it.
    GravarArquivo(pasta / (provedor + ".ini"), texto);
    return pasta.Caminho();
}

// nfse.xsd 1.00 has the request's Signature follow Pedido.
const Chave kAssinaturaNoEnvio{"Cancelar", "DocElemento", "CancelarNfseEnvio"};
// The requests checked against nfse.xsd come from provider files made out of this one, and those
// checked against nfse_v2_04.xsd from Giss below. Changing either base moves the expected texts of
// several tables at once.
const std::string kAbrasf1 = std::string(KIVO_NFSE_DATA_DIR) + "/ABRASFv1.ini";
const std::string kGiss = std::string(KIVO_TEST_DATA_DIR) + "/Giss.ini";

// Cuts the SOAP body out of request n, counted from 1, so by default the first one sent. It does
// not unescape and looks for the literal soap: prefix; Dados, further down, takes the last request
// and handles the escaped envelope as well.
std::string Corpo1(Motor &m, size_t n = 1)
{
    return Entre(m.servico->Corpo(n), "<soap:Body>", "</soap:Body>");
}

// The values are compared literally in the Sigep case, which expects loja, senha and K inside its
// credenciais group. Change them here and that check must change too.
void Credenciais(Motor &m)
{
    auto &g = m.nfse.Configuracoes().Geral();
    g.Emitente.WebUser = "loja";
    g.Emitente.WebSenha = "senha";
    g.Emitente.WebChaveAcesso = "K";
}

// Brings the two ways a cancellation can fail down to one result: a false return, with the text in
// CancNFSe.Msg, and an exception, with the text in what(). Either way the caller gets false and
// the message; a null erro means the text is not wanted. The note is 901, the number the expected
// Ids and file names are built from.
bool Cancelar(Motor &m, std::string *erro = nullptr)
{
    try
    {
        const bool ok = m.nfse.CancelarNFSe("1", "901", "Servico nao prestado");
        if (erro)
            *erro = m.nfse.WebServices().CancNFSe.Msg;
        return ok;
    }
    catch (const std::exception &e)
    {
        if (erro)
            *erro = e.what();
        return false;
    }
}

// ---- ABRASF 1.00 answers as nfse.xsd has them

std::string PedidoRespondido1()
{
    // The request as the accepted answer repeats it within Confirmacao. It declares no namespace
    // of its own and takes the one on CancelarNfseResposta, so it is valid only when embedded
    // there.
    return "<Pedido><InfPedidoCancelamento id=\"c1\"><IdentificacaoNfse><Numero>901</Numero><Cnpj>11222333000181"
           "</Cnpj><InscricaoMunicipal>123456</InscricaoMunicipal><CodigoMunicipio>5103403</CodigoMunicipio>"
           "</IdentificacaoNfse><CodigoCancelamento>1</CodigoCancelamento></InfPedidoCancelamento></Pedido>";
}

// The kNs1 declared on the root covers the repeated request too. DataHoraCancelamento is what the
// tests later find in CancNFSe.DataHora, so an answer without it would read as one that cancelled
// nothing.
std::string CancelamentoAceito1()
{
    return "<CancelarNfseResposta xmlns=\"" + kNs1 + "\"><Cancelamento><Confirmacao>" + PedidoRespondido1() +
           "<DataHoraCancelamento>2024-03-20T09:00:00</DataHoraCancelamento></Confirmacao>" + kAssinaturaProvedor +
           "</Cancelamento></CancelarNfseResposta>";
}

// Carries no date, so CancNFSe.DataHora must stay at zero after it. The text "NFS-e inexistente"
// is what the refusal cases look for in the error they get back.
std::string CancelamentoRecusado1()
{
    return "<CancelarNfseResposta xmlns=\"" + kNs1 +
           "\"><ListaMensagemRetorno><MensagemRetorno><Codigo>E79</Codigo><Mensagem>NFS-e inexistente</Mensagem>"
           "<Correcao>Confira o numero</Correcao></MensagemRetorno></ListaMensagemRetorno></CancelarNfseResposta>";
}

// Checks the answers themselves before the component is judged by them: if this fails, failures in
// the cancellation tests may come from the answer and not from the reading. ValidarSchema returns
// the errors found, so an empty text means valid.
TEST(MolduraNFSe, RespostasDeCancelamento100ComoOSchemaAsTem)
{
    for (const std::string &r : {CancelamentoAceito1(), CancelamentoRecusado1()})
        EXPECT_EQ(ValidarSchema(r, "nfse/ABRASF/nfse.xsd"), "") << r;
}

// One ABRASF 1.00 provider's frame: what it sends around CancelarNfseEnvio, and the request inside it as the
// published schema has it.
struct Moldura1
{
    const char *provedor;
    // Set on top of ABRASFv1.ini, in a copy carrying the provider's name. Betha's list is empty,
    // so its case runs on the base file's own settings.
    std::vector<Chave> chaves;
    // The CancelarNfseEnvio of the message as the national model writes it; "" when the frame is not the provider's.
    std::function<std::string(const std::string &)> interno;
    // Says whether the text returned by interno is also held against nfse.xsd. Tinus and Betha
    // turn it off because their request differs from the national one, and for them the checks
    // inside interno are the whole test of the frame.
    bool nacional = true;
    // The element whose id attribute the signature points at, written as namespace, colon, name.
    // Tinus gives the name alone.
    std::string noAssinado = kNs1 + ":InfPedidoCancelamento";
};

TEST(MolduraNFSe, CancelamentoDosProvedores100NoServicoDeTeste)
{
    // Expected opening of the request once the provider's wrapper is off. It is compared only for
    // the cases marked nacional.
    const std::string envio = "<CancelarNfseEnvio xmlns=\"" + kNs1 + "\">";
    const Moldura1 casos[] = {
        // DBSeller: the request inside CancelarNfse.
        {"DBSeller",
         {kAssinaturaNoEnvio},
         [](const std::string &d) {
             // Both ends are tested before the cut, because the cut counts characters and would
             // return a meaningless piece of any other message. An empty return is the sign of a
             // wrong frame.
             if (!d.starts_with("<CancelarNfse><CancelarNfseEnvio ") ||
                 !d.ends_with("</CancelarNfseEnvio></CancelarNfse>"))
                 return std::string();
             // 14 is the length of the opening CancelarNfse tag with its brackets and 15 that of
             // the closing one, which has the slash. What is left runs from the start of
             // CancelarNfseEnvio to its end, ready for the schema.
             return d.substr(14, d.size() - 14 - 15);
         }},
        // Tinus: the request element named Arg, in the provider's namespace as its schema has the request.
        {"Tinus",
         {kAssinaturaNoEnvio},
         [](const std::string &d) {
             // The common group name must be gone from the closing tag as well as from the opening
             // one, hence the search over the whole text. The ending shows that the signature
             // follows Pedido as the last child of Arg.
             if (d.find("CancelarNfseEnvio") != std::string::npos ||
                 !d.starts_with("<Arg xmlns=\"" + kNs1 + "\"><Pedido><InfPedidoCancelamento ") ||
                 !d.ends_with("</Signature></Arg>"))
                 return std::string();
             return d;
         },
         false,
         "InfPedidoCancelamento"},
        // Betha: the group put around Pedido once signed; the namespace Pedido carried while it was signed moved to
        // the group, and the signature stays inside Pedido (Betha's own schema, not the national one).
        {"Betha",
         {},
         [](const std::string &d) {
             // Pedido has to appear here without attributes, which proves that its namespace has
             // left it. The move keeps the signature good because Canonical XML writes the
             // namespaces in scope on the signed element, whether its parent or a higher ancestor
             // declares them.
             const std::string inicio = "<CancelarNfseEnvio xmlns=\"" + kNs1 + "\"><Pedido><InfPedidoCancelamento ";
             const size_t assinatura = d.find("<Signature ");
             if (!d.starts_with(inicio) || assinatura == std::string::npos || assinatura > d.find("</Pedido>") ||
                 !d.ends_with("</Pedido></CancelarNfseEnvio>"))
                 return std::string();
             return d;
         },
         false},
    };
    // Each provider runs twice, once per answer, with a new folder and a new Motor. No request,
    // status or date of the accepted run can then be taken for one of the refused run.
    for (const Moldura1 &c : casos)
        for (const bool aceito : {true, false})
        {
            SCOPED_TRACE(std::string(c.provedor) + (aceito ? ": sucesso" : ": recusa"));
            TPastaTemp origem;
            Motor m(c.provedor, true, ArquivoDoProvedor(origem, kAbrasf1, c.provedor, c.chaves));
            // Of the cancellation's frame alone: no query of the note after it.
            m.nfse.Configuracoes().Geral().ConsultaAposCancelamento = false;
            m.Rps("1");
            m.Responder("CancelarNfse.xml", Soap11(aceito ? CancelamentoAceito1() : CancelamentoRecusado1()));
            std::string erro;
            EXPECT_EQ(Cancelar(m, &erro), aceito) << erro;
            if (!aceito)
            {
                EXPECT_NE(erro.find("NFS-e inexistente"), std::string::npos) << erro;
            }
            // The accepted answer is dated 2024-03-20T09:00:00, which gives a value above zero;
            // the refusal has no date and must leave zero. The same comparison therefore serves
            // both runs.
            EXPECT_EQ(m.nfse.WebServices().CancNFSe.DataHora.fValue > 0, aceito);
            // A refusal must bring the component back to idle as a success does, even when it
            // reaches the caller as an exception.
            EXPECT_EQ(m.nfse.Status(), stNFSeIdle);
            // Stops the test before the body of a first request is asked for when nothing was
            // sent, for instance because the request failed before leaving.
            ASSERT_GE(m.servico->Requisicoes().size(), 1u);
            const std::string dados = Corpo1(m);
            const std::string interno = c.interno(dados);
            ASSERT_FALSE(interno.empty()) << dados;
            if (c.nacional)
            {
                EXPECT_TRUE(interno.starts_with(envio)) << interno;
            }
            if (c.nacional)
            {
                EXPECT_EQ(ValidarSchema(interno, "nfse/ABRASF/nfse.xsd"), "") << interno;
            }
            // The signature is checked in the message with its wrapper, not in the piece interno
            // cut out, because the provider verifies the text it receives. The 1.00 layout spells
            // the attribute id in small letters; the 2.04 cases pass Id.
            EXPECT_EQ(VerificarAssinatura(dados, 1, "id", {c.noAssinado}), "") << dados;
        }
}

// The city code the cancellation names: ISSNet's homologation its fixed 999, Betha's the first document's provider
// address (0 when that is no code), Fiorilli's the city of incidence; every other provider the configured one.
TEST(MolduraNFSe, CodigoDoMunicipioDoCancelamento)
{
    struct Caso
    {
        const char *provedor;
        std::string origem;
        bool homologacao;
        std::string enderecoDoPrestador;
        int incidencia;
        std::string esperado;
    };
    // Some rows differ in one value to isolate the choice: the two ISSNet rows only in the
    // environment, the Betha rows only in the address. "42O5407" has a capital letter O among its
    // digits, so it is no number and gives 0. Giss repeats Fiorilli's values and still expects
    // 5103403, which shows that neither the address nor the incidence is used there.
    const Caso casos[] = {
        {"ISSNet", kAbrasf1, true, "", 5103403, "999"},
        {"ISSNet", kAbrasf1, false, "", 5103403, "5103403"},
        {"Betha", kAbrasf1, true, "4205407", 5103403, "4205407"},
        {"Betha", kAbrasf1, true, "", 5103403, "0"},
        {"Betha", kAbrasf1, true, "42O5407", 5103403, "0"},
        {"Fiorilli", kGiss, true, "4205407", 3550308, "3550308"},
        {"Giss", kGiss, true, "4205407", 3550308, "5103403"},
    };
    for (const Caso &c : casos)
    {
        SCOPED_TRACE(std::string(c.provedor) + (c.homologacao ? " homologacao " : " producao ") +
                     c.enderecoDoPrestador);
        TPastaTemp origem;
        Motor m(c.provedor, true, ArquivoDoProvedor(origem, c.origem, c.provedor, {}));
        // Set before the cancellation because the environment decides ISSNet's code: 999 in
        // homologation, 5103403 in production.
        m.nfse.Configuracoes().WebServices().Ambiente = c.homologacao ? taHomologacao : taProducao;
        Credenciais(m);
        m.Rps("1");
        TNFSe &n = m.nfse.NotasFiscais()[0].NFSe();
        // Changed after Rps, which puts the document in the list. Being the first document, it is
        // the one Betha's code is taken from.
        n.PrestadorServico.Endereco.CodigoMunicipio = c.enderecoDoPrestador;
        n.Servico.MunicipioIncidencia = c.incidencia;
        // A fault is answer enough, since this test looks only at the request. What Cancelar
        // returns is therefore dropped.
        m.Responder("CancelarNfse.xml", Soap11("<Fault><faultcode>x</faultcode></Fault>"));
        Cancelar(m);
        // Exactly one request, although this test leaves ConsultaAposCancelamento as the Motor has
        // it: a faulted cancellation must not be followed by a query. It also makes Corpo(1) below
        // certain to be the cancellation.
        ASSERT_EQ(m.servico->Requisicoes().size(), 1u);
        const std::string corpo = m.servico->Corpo(1);
        // Envelopes of the 2.0x family carry the request as escaped text within nfseDadosMsg,
        // while the others have it as XML right in the SOAP body. Without the unescaping, the tag
        // names searched next would not be found.
        const std::string dados = corpo.find("<nfseDadosMsg>") != std::string::npos
                                      ? Desescapar(Entre(corpo, "<nfseDadosMsg>", "</nfseDadosMsg>"))
                                      : Entre(corpo, "<soap:Body>", "</soap:Body>");
        // Cut in two steps, first IdentificacaoNfse and then the code inside it, so that a
        // CodigoMunicipio elsewhere in the message cannot be read by mistake.
        EXPECT_EQ(Entre(Entre(dados, "<IdentificacaoNfse>", "</IdentificacaoNfse>"), "<CodigoMunicipio>",
                        "</CodigoMunicipio>"),
                  c.esperado)
            << dados;
    }
}

// ISSNet, ISSe and Tecnos: the namespaces of the request's group sit on Pedido while it is signed, and on the group
// in the message sent; the signature holds in the text sent.
TEST(MolduraNFSe, NameSpacesNoPedidoEnquantoAssinadoENoGrupoAoEnviar)
{
    const std::string nsIssnet = "xmlns:p1=\"urn:teste:issnet:cancelar\" xmlns:tc=\"urn:teste:issnet:complexos\" "
                                 "xmlns:ts=\"urn:teste:issnet:simples\"";
    struct Caso
    {
        const char *provedor;
        std::string origem;
        std::vector<Chave> chaves;
        std::string inicio; // the message up to the request's first inner element
        std::string schema; // the published schema the message follows; "" for the provider's own
        // Left empty, they become the attribute Id and an empty list of names when the signature
        // is checked, as happens for ISSNet.
        std::string idAttr, noAssinado;
    };
    const Caso casos[] = {
        {"ISSNet",
         kAbrasf1,
         {{"Geral", "Prefixo4", "tc:"}, {"Cancelar", "NameSpace", nsIssnet}},
         "<p1:CancelarNfseEnvio " + nsIssnet + "><Pedido><tc:InfPedidoCancelamento ",
         "",
         "",
         ""},
        {"ISSe",
         kGiss,
         {},
         "<CancelarNfseEnvio xmlns=\"" + kNs2 + "\"><Pedido><InfPedidoCancelamento Id=\"",
         "nfse/ABRASF/nfse_v2_04.xsd",
         "Id",
         kNs2 + ":InfPedidoCancelamento"},
    };
    for (const Caso &c : casos)
    {
        SCOPED_TRACE(c.provedor);
        TPastaTemp origem;
        Motor m(c.provedor, true, ArquivoDoProvedor(origem, c.origem, c.provedor, c.chaves));
        Credenciais(m);
        m.Rps("1");
        m.Responder("CancelarNfse.xml", Soap11("<Fault><faultcode>x</faultcode></Fault>"));
        std::string erro;
        Cancelar(m, &erro);
        ASSERT_EQ(m.servico->Requisicoes().size(), 1u) << erro;
        const std::string corpo = m.servico->Corpo(1);
        const std::string dados = corpo.find("<nfseDadosMsg>") != std::string::npos
                                      ? Desescapar(Entre(corpo, "<nfseDadosMsg>", "</nfseDadosMsg>"))
                                      : Entre(corpo, "<soap:Body>", "</soap:Body>");
        // The expected start reaches past Pedido to the first signed element. A declaration still
        // sitting on Pedido, or missing from the group, breaks the match.
        EXPECT_TRUE(dados.starts_with(c.inicio)) << dados;
        // One sum serves both rows. ISSNet's message has one xmlns:p1 and no default kNs2, so 1 +
        // 0; ISSe's has the reverse, 0 + 1. A copy left behind on Pedido would make it 2. The
        // signature's own namespace matches neither text.
        EXPECT_EQ(Ocorrencias(dados, "xmlns:p1=") + Ocorrencias(dados, "xmlns=\"" + kNs2), 1u) << dados;
        if (!c.schema.empty())
        {
            EXPECT_EQ(ValidarSchema(dados, c.schema), "") << dados;
        }
        // Run on the text as sent, after the namespaces have moved from Pedido to the group. If
        // the move changed what the signed element inherits, the digest would no longer match and
        // this would fail.
        EXPECT_EQ(VerificarAssinatura(dados, 1, c.idAttr.empty() ? "Id" : c.idAttr,
                                      c.noAssinado.empty() ? std::vector<std::string>{}
                                                           : std::vector<std::string>{c.noAssinado}),
                  "")
            << dados;
    }
}

// The message sent: the SOAP body, or the escaped data part of a 2.0x envelope.
std::string Dados(Motor &m)
{
    // Takes the last request, by its number counted from 1, so there must be at least one; the
    // tests assert the number of requests before calling. A request escaped by an envelope without
    // nfseDadosMsg comes back still escaped, and the caller unescapes it.
    const std::string corpo = m.servico->Corpo(m.servico->Requisicoes().size());
    return corpo.find("<nfseDadosMsg>") != std::string::npos
               ? Desescapar(Entre(corpo, "<nfseDadosMsg>", "</nfseDadosMsg>"))
               : Entre(corpo, "<soap:Body>", "</soap:Body>");
}

// A provider whose frame differs, against the service answering as it: the message as the provider reads it, an
// answer of success and one of refusal.
struct Quadro
{
    const char *provedor;
    std::string origem;
    std::vector<Chave> chaves;
    bool consultaRps; // the query by RPS; else the cancellation
    // The two complete SOAP answers, and the text that must show up in the error after the second
    // one.
    std::string sucesso, recusa, motivo;
    // Receives the result of Dados and runs after both answers, since the request must be the same
    // whichever way the provider replies. Being void, it may use ASSERT, which then leaves only
    // the function and not the whole test.
    std::function<void(const std::string &dados)> conferir;
};

// The single slash is meant. XML compares namespaces character by character, so this is a
// different namespace from the one with two, and DSFSJC's message is expected to carry it in each
// of its declarations.
const std::string kAbrasf2SoUmaBarra = "http:/www.abrasf.org.br/nfse.xsd";

// The functions stored in the cases outlive this call, so GINFES' check captures nsGinfes by copy;
// a reference would be left pointing to a local that no longer exists.
std::vector<Quadro> Quadros()
{
    const std::string nsGinfes = "xmlns=\"urn:teste:ginfes:cancelar\" xmlns:ns4=\"urn:teste:ginfes:tipos\"";
    // One namespace declared three times, as the default and under ns3 and ns4. The file spells it
    // as kNs2, and the check expects the three in the message with one slash.
    const std::string nsDsf = "xmlns=\"" + kNs2 + "\" xmlns:ns3=\"" + kNs2 + "\" xmlns:ns4=\"" + kNs2 + "\"";
    const std::string ginfes = "<ns3:CancelarNfseResposta xmlns:ns3=\"urn:teste:ginfes:cancelar\">";
    const std::string dsf = "<CancelarNfseResposta xmlns=\"" + kNs2 + "\">";
    return {
        // GINFES: the group without the message prefix, declaring the provider's own namespaces.
        {"Ginfes",
         kAbrasf1,
         {{"Geral", "Prefixo3", "ns3:"},
          {"Geral", "Prefixo4", "ns4:"},
          {"Cancelar", "NameSpace", nsGinfes},
          {"Assinar", "Cancelar", "0"}},
         false,
         Soap11(ginfes + "<ns3:Sucesso>true</ns3:Sucesso><ns3:DataHora>2024-03-20T09:00:00</ns3:DataHora></"
                         "ns3:CancelarNfseResposta>"),
         Soap11(ginfes +
                "<ns3:Sucesso>false</ns3:Sucesso><ns3:MensagemRetorno><ns3:Codigo>E79</ns3:Codigo><ns3:Mensagem>NFS-e "
                "inexistente</ns3:Mensagem></ns3:MensagemRetorno></ns3:CancelarNfseResposta>"),
         "NFS-e inexistente",
         // It travels as text inside its envelope.
         [nsGinfes](const std::string &texto) {
             // Dados finds no nfseDadosMsg in this envelope and returns the body as it stands, so
             // the escaped start can be tested here. The text is then unescaped for the checks on
             // its structure.
             EXPECT_TRUE(texto.starts_with("&lt;CancelarNfseEnvio ")) << texto;
             const std::string d = Desescapar(texto);
             EXPECT_TRUE(d.starts_with("<CancelarNfseEnvio " + nsGinfes + "><Prestador><ns4:Cnpj>11222333000181")) << d;
             // With Assinar/Cancelar set to 0 there is no signature, so the group must close right
             // after the note's number.
             EXPECT_TRUE(d.ends_with("<NumeroNfse>901</NumeroNfse></CancelarNfseEnvio>")) << d;
         }},
        // DSFSJC: its namespaces with one slash after the scheme, in the text signed as in the text sent.
        {"DSFSJC",
         kAbrasf1,
         {{"Geral", "Prefixo3", "ns3:"},
          {"Geral", "Prefixo4", "ns4:"},
          {"XML", "NameSpace", kNs2},
          {"Cancelar", "NameSpace", nsDsf}},
         false,
         Soap11(dsf +
                "<RetCancelamento><NfseCancelamento><Confirmacao><DataHoraCancelamento>2024-03-20T09:00:00"
                "</DataHoraCancelamento></Confirmacao></NfseCancelamento></RetCancelamento></CancelarNfseResposta>"),
         Soap11(dsf +
                "<ListaMensagemRetorno><MensagemRetorno><Codigo>E79</Codigo><Mensagem>NFS-e inexistente</Mensagem>"
                "</MensagemRetorno></ListaMensagemRetorno></CancelarNfseResposta>"),
         "NFS-e inexistente",
         [](const std::string &d) {
             // Searched over the whole message, so that a declaration further in, such as one
             // added while signing, cannot keep the two slashes.
             EXPECT_EQ(d.find("http://www.abrasf.org.br/"), std::string::npos) << d;
             EXPECT_TRUE(d.starts_with("<CancelarNfseEnvio xmlns=\"" + kAbrasf2SoUmaBarra + "\" xmlns:ns3=\"" +
                                       kAbrasf2SoUmaBarra + "\" xmlns:ns4=\"" + kAbrasf2SoUmaBarra +
                                       "\"><ns3:Pedido><ns4:InfPedidoCancelamento "))
                 << d;
             // The signed element is named in the one-slash namespace because that is the one it
             // is in; under kNs2 no element of the message would match.
             EXPECT_EQ(VerificarAssinatura(d, 1, "id", {kAbrasf2SoUmaBarra + ":InfPedidoCancelamento"}), "") << d;
         }},
        // Sigep: the web credentials in front of the request.
        {"Sigep",
         kGiss,
         {},
         false,
         Resposta204("CancelarNfse",
                     "<CancelarNfseResposta xmlns=\"" + kNs2 +
                         "\"><RetCancelamento><NfseCancelamento versao=\"2.04\"><Confirmacao><DataHora>"
                         "2024-03-20T09:00:00</DataHora></Confirmacao></NfseCancelamento></RetCancelamento>"
                         "</CancelarNfseResposta>"),
         Resposta204("CancelarNfse", "<CancelarNfseResposta xmlns=\"" + kNs2 +
                                         "\"><ListaMensagemRetorno><MensagemRetorno><Codigo>E79</Codigo><Mensagem>"
                                         "NFS-e inexistente</Mensagem></MensagemRetorno></ListaMensagemRetorno>"
                                         "</CancelarNfseResposta>"),
         "NFS-e inexistente",
         [](const std::string &d) {
             // The leading ">" ties the credentials to the end of the group's opening tag, so they
             // are its first child and nothing stands between them and Pedido. The three values
             // are those Credenciais sets.
             EXPECT_NE(d.find("><credenciais><usuario>loja</usuario><senha>senha</senha><chavePrivada>K"
                              "</chavePrivada></credenciais><Pedido><InfPedidoCancelamento "),
                       std::string::npos)
                 << d;
             EXPECT_TRUE(d.starts_with("<CancelarNfseEnvio ")) << d;
             // The signature refers to InfPedidoCancelamento, and the credentials are outside it;
             // having them in front must not disturb the verification.
             EXPECT_EQ(VerificarAssinatura(d, 1, "Id", {kNs2 + ":InfPedidoCancelamento"}), "") << d;
         }},
        // DBSeller: the query by RPS inside ConsultarNfsePorRps, the request inside as nfse.xsd has it.
        {"DBSeller",
         kAbrasf1,
         {},
         true,
         Soap11("<ConsultarNfseRpsResposta xmlns=\"" + kNs1 + "\">" +
                CompNfse1("1", "901", "AB12", "2024-03-15T11:00:00") + "</ConsultarNfseRpsResposta>"),
         Soap11("<ConsultarNfseRpsResposta xmlns=\"" + kNs1 +
                "\"><ListaMensagemRetorno><MensagemRetorno><Codigo>E4</Codigo><Mensagem>RPS nao encontrado</Mensagem>"
                "</MensagemRetorno></ListaMensagemRetorno></ConsultarNfseRpsResposta>"),
         "RPS nao encontrado",
         [](const std::string &d) {
             // The cut uses the lengths of the two tags, 21 and 22 characters, after both ends
             // have been asserted. A message too short or framed differently leaves the function
             // before the subtraction could wrap around.
             const std::string abre = "<ConsultarNfsePorRps>", fecha = "</ConsultarNfsePorRps>";
             ASSERT_TRUE(d.starts_with(abre + "<ConsultarNfseRpsEnvio ")) << d;
             ASSERT_TRUE(d.ends_with(fecha)) << d;
             const std::string interno = d.substr(abre.size(), d.size() - abre.size() - fecha.size());
             EXPECT_EQ(ValidarSchema(interno, "nfse/ABRASF/nfse.xsd"), "") << interno;
         }},
    };
}

TEST(MolduraNFSe, QuadrosDosProvedoresNoServicoDeTeste)
{
    for (const Quadro &q : Quadros())
        for (const bool aceito : {true, false})
        {
            SCOPED_TRACE(std::string(q.provedor) + (aceito ? ": sucesso" : ": recusa"));
            TPastaTemp origem;
            Motor m(q.provedor, true, ArquivoDoProvedor(origem, q.origem, q.provedor, q.chaves));
            // Of the cancellation's frame alone: no query of the note after it.
            m.nfse.Configuracoes().Geral().ConsultaAposCancelamento = false;
            Credenciais(m);
            m.Rps("1");
            // The answer is registered under the operation's own name and before the call, as the
            // service must have it ready when the request comes in.
            m.Responder(q.consultaRps ? "ConsultarNfsePorRps.xml" : "CancelarNfse.xml", aceito ? q.sucesso : q.recusa);
            bool ok = false;
            std::string erro;
            if (q.consultaRps)
            {
                // ok starts as false and is assigned only if the call returns, so a refusal that
                // throws counts as false and its text lands in erro.
                erro = m.Erro([&] { ok = m.nfse.ConsultarNFSeporRps("1", "A", "1"); });
                // The NFS-e in the answer is read into the document already in the list: it gets
                // the number 901 on success and stays without one after a refusal.
                EXPECT_EQ(m.nfse.NotasFiscais()[0].NFSe().Numero, aceito ? "901" : "");
            }
            else
            {
                ok = Cancelar(m, &erro);
                EXPECT_EQ(m.nfse.WebServices().CancNFSe.DataHora.fValue > 0, aceito);
            }
            EXPECT_EQ(ok, aceito) << erro;
            if (!aceito)
            {
                EXPECT_NE(erro.find(q.motivo), std::string::npos) << erro;
            }
            EXPECT_EQ(m.nfse.Status(), stNFSeIdle);
            // One request alone, which the setting above ensures for the cancellations. Dados
            // reads the last request, so a further query would put the wrong message in front of
            // conferir.
            ASSERT_EQ(m.servico->Requisicoes().size(), 1u) << erro;
            q.conferir(Dados(m));
        }
}

// Shared by the tests that look at the substitution's request or its saved files. A refusal serves
// them, as neither depends on a replacing note being read.
std::string RecusaDaSubstituicao()
{
    return Resposta204("SubstituirNfse", "<SubstituirNfseResposta xmlns=\"" + kNs2 +
                                             "\"><ListaMensagemRetorno><MensagemRetorno><Codigo>E79</Codigo>"
                                             "<Mensagem>NFS-e inexistente</Mensagem></MensagemRetorno>"
                                             "</ListaMensagemRetorno></SubstituirNfseResposta>");
}

// A refused substitution throws, and Erro turns the exception into its text, empty when nothing
// was thrown. The note 901 given here is the one seen in the expected Ids, such as sub901.
std::string Substituir(Motor &m)
{
    return m.Erro([&] { m.nfse.SubstituirNFSe("1", "901", "Servico nao prestado"); });
}

// The cancellation request inside a substitution is named by its own table, not the cancellation's (GovDigital
// and ABase use the common form there); the substitution's Id is "sub" + the note, Tecnos' the note alone. Each
// request reaches the provider valid against the 2.04 schema (Tecnos writes its own groups) and signed.
TEST(MolduraNFSe, IdDaSubstituicaoPorProvedor)
{
    // Made of the provider's CNPJ 11222333000181, its municipal registration 123456 and the note
    // 901, joined without separators.
    const std::string comum = "pedidoCancelamento_11222333000181123456901";
    // After the provider come the Id of the request and then that of the substitution around it.
    // For Tecnos the request's is the bare 901, while the group outside it still has sub901.
    const std::tuple<const char *, std::string, std::string> casos[] = {
        {"Giss", comum, "sub901"},
        {"Digifred", "CANC901", "sub901"},
        {"Saatri", "Cancelamento_11222333000181", "sub901"},
        {"GovDigital", comum, "sub901"},
        {"ABase", comum, "sub901"},
        {"Tecnos", "901", "sub901"},
    };
    for (const auto &[provedor, pedido, substituicao] : casos)
    {
        SCOPED_TRACE(provedor);
        // The RPS of each provider is its own: the national schema judges the national one.
        const bool tecnos = std::string(provedor) == "Tecnos", nacional = std::string(provedor) == "Giss";
        TPastaTemp origem;
        // Validation stays on only for Giss, whose request is held against the 2.04 schema further
        // down. With it on for the others, their own RPS could be turned down before any request
        // was sent.
        Motor m(provedor, true,
                ArquivoDoProvedor(origem, kGiss, provedor,
                                  nacional ? std::vector<Chave>{} : std::vector<Chave>{{"Schemas", "Validar", "0"}}));
        Credenciais(m);
        m.Rps("7");
        m.Responder("SubstituirNfse.xml", RecusaDaSubstituicao());
        const std::string erro = Substituir(m);
        EXPECT_NE(erro.find("NFS-e inexistente"), std::string::npos) << erro;
        ASSERT_EQ(m.servico->Requisicoes().size(), 1u) << erro;
        const std::string d = Dados(m);
        // Pedido must follow the opening of SubstituicaoNfse at once, so this also proves that the
        // request is placed inside the substitution and comes first.
        EXPECT_NE(d.find("<SubstituicaoNfse Id=\"" + substituicao + "\"><Pedido><InfPedidoCancelamento "),
                  std::string::npos)
            << d;
        // Reads only the attributes of the opening tag, so the Id may stand before or after
        // others, and an equal Id on another element does not satisfy the check.
        EXPECT_NE(Entre(d, "<InfPedidoCancelamento ", ">").find("Id=\"" + pedido + "\""), std::string::npos) << d;
        EXPECT_EQ(VerificarAssinatura(d, 1, "Id", {kNs2 + ":InfPedidoCancelamento", kNs2 + ":SubstituicaoNfse"}), "")
            << d;
        if (tecnos)
        {
            // The replacing RPS by its own declaration group, whole.
            EXPECT_NE(d.find("<Rps><tcDeclaracaoPrestacaoServico><InfDeclaracaoPrestacaoServico"), std::string::npos)
                << d;
            // Opening and closing tags are counted apart: a group written twice, or cut before its
            // end, gives a count other than one.
            EXPECT_EQ(Ocorrencias(d, "<tcDeclaracaoPrestacaoServico>"), 1u) << d;
            EXPECT_EQ(Ocorrencias(d, "</tcDeclaracaoPrestacaoServico>"), 1u) << d;
        }
        if (nacional)
        {
            EXPECT_EQ(ValidarSchema(d, "nfse/ABRASF/nfse_v2_04.xsd"), "") << d;
        }
    }
}

// ISSDSF and Siat replace by the notes cancelled: one Nota per document instead of the replacing RPS, and no
// Pedido where their request has none.
TEST(MolduraNFSe, SubstituicaoISSDSFPelasNotas)
{
    for (const char *provedor : {"ISSDSF", "Siat"})
    {
        SCOPED_TRACE(provedor);
        TPastaTemp origem;
        // The added keys complete the file for this operation: its SOAP action, the name of its
        // group and an envelope where %DadosMsg% marks the place of the request.
        Motor m(provedor, true,
                ArquivoDoProvedor(origem, std::string(KIVO_TEST_DATA_DIR) + "/" + provedor + ".ini", provedor,
                                  {{"SoapAction", "Substituir", "urn:dsf/substituir"},
                                   {"Substituir", "TagGrupo", "ReqSubstituicaoNFSe"},
                                   {"Substituir", "Texto1",
                                    "<soap:Envelope xmlns:soap=\"http://schemas.xmlsoap.org/soap/envelope/\">"
                                    "<soap:Body>%DadosMsg%</soap:Body></soap:Envelope>"}}));
        Credenciais(m);
        m.Rps("7");
        m.Rps("8");
        // Gives both documents the data of issued notes, because the request is built from these.
        // The RPS numbers 7 and 8 remain in them and must not be what identifies the notes.
        for (int i = 0; i < 2; ++i)
        {
            TNFSe &n = m.nfse.NotasFiscais()[i].NFSe();
            n.Numero = i == 0 ? "901" : "902";
            n.CodigoVerificacao = i == 0 ? "AB12" : "CD34";
        }
        m.Responder("substituir.xml", Soap11("<Fault><faultcode>soap:Server</faultcode><faultstring>Servico "
                                             "indisponivel</faultstring></Fault>"));
        const std::string erro = Substituir(m);
        EXPECT_NE(erro.find("Servico indisponivel"), std::string::npos) << erro;
        ASSERT_EQ(m.servico->Requisicoes().size(), 1u) << erro;
        // This envelope puts the escaped request straight into the body, without nfseDadosMsg, so
        // the cut and the unescaping are done here.
        const std::string d = Desescapar(Entre(m.servico->Corpo(1), "<soap:Body>", "</soap:Body>"));
        // Each document of the list gives one Nota, in list order, with "nota:" and its number as
        // Id. The reason passed to the substitution is repeated in both.
        const std::string notas =
            "<Nota Id=\"nota:901\"><InscricaoMunicipalPrestador>123456</InscricaoMunicipalPrestador><NumeroNota>901"
            "</NumeroNota><CodigoVerificacao>AB12</CodigoVerificacao><MotivoCancelamento>Servico nao prestado"
            "</MotivoCancelamento></Nota><Nota Id=\"nota:902\"><InscricaoMunicipalPrestador>123456"
            "</InscricaoMunicipalPrestador><NumeroNota>902</NumeroNota><CodigoVerificacao>CD34</CodigoVerificacao>"
            "<MotivoCancelamento>Servico nao prestado</MotivoCancelamento></Nota>";
        // The group the file names, closed as opened.
        EXPECT_EQ(d, "<ReqSubstituicaoNFSe><SubstituicaoNfse Id=\"sub901\">" + notas +
                         "</SubstituicaoNfse></ReqSubstituicaoNFSe>");
        EXPECT_EQ(d.find("Pedido"), std::string::npos) << d;
        // The first document's RPS number is absent: the notes take the place of the replacing RPS
        // and do not go along with it.
        EXPECT_EQ(d.find("<NumeroRps>7<"), std::string::npos) << d;
    }
}

// The substitution answer: each provider message once, in order; SOAP faults with their code and text; the
// families without a substitution reading read nothing.
TEST(MolduraNFSe, LeituraDaRespostaDeSubstituicao)
{
    // The second message has no Correcao. It must come out empty and not inherit "Corrija" from
    // the first.
    const std::string duas = "<SubstituirNfseResposta xmlns=\"" + kNs2 +
                             "\"><ListaMensagemRetorno><MensagemRetorno><Codigo>E1</Codigo><Mensagem>Primeira"
                             "</Mensagem><Correcao>Corrija</Correcao></MensagemRetorno><MensagemRetorno><Codigo>E2"
                             "</Codigo><Mensagem>Segunda</Mensagem></MensagemRetorno></ListaMensagemRetorno>"
                             "</SubstituirNfseResposta>";
    // Two faults in one body, so that reading only the first is caught. The code keeps its soap:
    // prefix, and a fault has no correction.
    const std::string falhas = "<soap:Envelope xmlns:soap=\"" + kSoap11 +
                               "\"><soap:Body><soap:Fault><faultcode>soap:Client</faultcode><faultstring>Um"
                               "</faultstring></soap:Fault><soap:Fault><faultcode>soap:Server</faultcode>"
                               "<faultstring>Dois</faultstring></soap:Fault></soap:Body></soap:Envelope>";
    // Holds both notes, the replaced 900 and the replacing 901. Only 901 may reach
    // NotaSubstituidora, so picking up whichever Numero comes first would fail.
    const std::string aceita = "<SubstituirNfseResposta xmlns=\"" + kNs2 +
                               "\"><RetSubstituicao><NfseSubstituida><CompNfse><Nfse><InfNfse><Numero>900</Numero>"
                               "</InfNfse></Nfse></CompNfse></NfseSubstituida><NfseSubstituidora><CompNfse><Nfse>"
                               "<InfNfse><Numero>901</Numero><CodigoVerificacao>AB12</CodigoVerificacao>"
                               "</InfNfse></Nfse></CompNfse></NfseSubstituidora></RetSubstituicao>"
                               "</SubstituirNfseResposta>";
    struct Caso
    {
        TnfseProvedor provedor;
        std::string resposta;
        // The expected result of LerXml, which tells whether something was recognised and not
        // whether the provider accepted: a refusal and a fault give true, an unknown root false.
        bool lida;
        std::vector<std::array<std::string, 3>> mensagens;
        std::string substituidora;
    };
    const Caso casos[] = {
        {proABRASFv2, duas, true, {{"E1", "Primeira", "Corrija"}, {"E2", "Segunda", ""}}, ""},
        {proABRASFv2, falhas, true, {{"soap:Client", "Um", ""}, {"soap:Server", "Dois", ""}}, ""},
        {proABRASFv2, aceita, true, {}, "901"},
        {proABRASFv2, "<Outra>nada</Outra>", false, {}, ""},
        {proEL, duas, false, {}, ""},
        {proIssDSF, falhas, false, {}, ""},
        {proInfisc, aceita, false, {}, ""},
        {proEquiplano, duas, false, {}, ""},
        {proNFSeBrasil, falhas, false, {}, ""},
        {proSiat, aceita, false, {}, ""},
    };
    for (const Caso &c : casos)
    {
        SCOPED_TRACE(ProvedorToStr(c.provedor) + ": " + c.resposta.substr(0, 60));
        TretSubsNFSe r;
        // Set before LerXml, since the provider decides how the text is read: the same "duas"
        // gives two messages for proABRASFv2 and none for proEL.
        r.Provedor = c.provedor;
        // Despite its name, Arquivo is given the XML text here and not a path.
        r.Leitor.Arquivo = c.resposta;
        EXPECT_EQ(r.LerXml(), c.lida);
        // Asserted, not just expected, because the loop below indexes MsgRetorno by the number of
        // messages awaited.
        ASSERT_EQ(r.MsgRetorno.size(), c.mensagens.size());
        for (size_t i = 0; i < c.mensagens.size(); ++i)
        {
            EXPECT_EQ(r.MsgRetorno[i].Codigo, c.mensagens[i][0]);
            EXPECT_EQ(r.MsgRetorno[i].Mensagem, c.mensagens[i][1]);
            EXPECT_EQ(r.MsgRetorno[i].Correcao, c.mensagens[i][2]);
        }
        ASSERT_EQ(r.NotaSubstituidora.size(), c.substituidora.empty() ? 0u : 1u);
        if (!c.substituidora.empty())
        {
            EXPECT_EQ(r.NotaSubstituidora[0].NumeroNota, c.substituidora);
            EXPECT_EQ(r.NotaSubstituidora[0].CodigoVerficacao, "AB12");
        }
    }
}

// The providers whose cancellation group carries no namespace, and Abaco only in Manaus.
TEST(MolduraNFSe, GrupoDoCancelamentoSemNameSpace)
{
    const std::string comNameSpace = "<CancelarNfseEnvio xmlns=\"" + kNs1 + "\"><Pedido>";
    const std::tuple<const char *, int, std::string> casos[] = {
        {"Abaco", 1302603, "<CancelarNfseEnvio><Pedido><InfPedidoCancelamento "},
        {"Abaco", 5103403, comNameSpace},
        // SimplISS' Pedido declares the namespace itself, and its published schema has the request element in it.
        {"SimplISS", 5103403,
         "<CancelarNfseEnvio xmlns=\"" + kNs1 + "\"><Pedido xmlns=\"" + kNs1 + "\"><InfPedidoCancelamento "},
        {"Pronimv2", 5103403, "<CancelarNfseEnvio><Pedido><InfPedidoCancelamento "},
        {"DBSeller", 5103403, "<CancelarNfse>" + comNameSpace},
    };
    for (const auto &[provedor, cidade, inicio] : casos)
    {
        SCOPED_TRACE(std::string(provedor) + " " + std::to_string(cidade));
        TPastaTemp origem;
        // Signing is off so that the count of xmlns at the end sees the frame alone; a signature
        // would bring its own declaration.
        Motor m(provedor, true, ArquivoDoProvedor(origem, kAbrasf1, provedor, {{"Assinar", "Cancelar", "0"}}));
        const std::string url = m.servico->URL("/nfse").substr(8);
        // Ties the city to the provider under test and to the local service, with the same address
        // for both environments. It is written before setCodigoMunicipio, so the city is already
        // described when it is chosen.
        GravarArquivo(m.pasta / "Cidades.ini", "[" + std::to_string(cidade) + "]\nProvedor=" + provedor +
                                                   "\nNome=Cidade\nUF=AM\nNomeURL_H=" + url + "\nNomeURL_P=" + url +
                                                   "\n");
        m.nfse.Configuracoes().Geral().setCodigoMunicipio(cidade);
        Credenciais(m);
        m.Rps("1");
        m.Responder("CancelarNfse.xml", Soap11(CancelamentoRecusado1()));
        std::string erro;
        EXPECT_FALSE(Cancelar(m, &erro));
        ASSERT_EQ(m.servico->Requisicoes().size(), 1u) << erro;
        const std::string d = Dados(m);
        EXPECT_TRUE(d.starts_with(inicio)) << d;
        // The start alone would miss a declaration further in. The whole message must have as many
        // as its expected opening: none for Abaco in 1302603 and for Pronimv2, one for Abaco in
        // 5103403 and for DBSeller, two for SimplISS.
        EXPECT_EQ(Ocorrencias(d, "xmlns="), Ocorrencias(inicio, "xmlns=")) << d;
    }
}

// Publica's substitution carries three signatures, as its schema asks: the request's, which names the request by
// its Id (the signature of the whole comes after it), the RPS's, and the whole message's as its last element.
// The request's and the whole's verify in the message as sent (this file declares no namespace on the message,
// so the RPS's is checked by the family test, in the provider's namespace).
TEST(MolduraNFSe, SubstituicaoAssinadaNoPedidoENoTodo)
{
    TPastaTemp origem;
    Motor m("Publica", true,
            ArquivoDoProvedor(origem, kAbrasf1, "Publica",
                              {{"SoapAction", "Substituir", "urn:teste/SubstituirNfse"},
                               {"Assinar", "Substituir", "1"},
                               {"Schemas", "Validar", "0"},
                               {"Substituir", "Texto1",
                                "<soap:Envelope xmlns:soap=\"http://schemas.xmlsoap.org/soap/envelope/\">"
                                "<soap:Body>%DadosMsg%</soap:Body></soap:Envelope>"}}));
    Credenciais(m);
    m.Rps("7");
    m.Responder("SubstituirNfse.xml", Soap11("<Fault><faultcode>soap:Server</faultcode><faultstring>Fora do ar"
                                             "</faultstring></Fault>"));
    const std::string erro = Substituir(m);
    EXPECT_NE(erro.find("Fora do ar"), std::string::npos) << erro;
    ASSERT_EQ(m.servico->Requisicoes().size(), 1u) << erro;
    const std::string d = Dados(m);
    // In this layout the attribute is id in small letters. The request is named CANC plus the note
    // and the substitution sub plus the note; two different Ids let each signature point at its
    // own element.
    EXPECT_NE(d.find("<SubstituicaoNfse id=\"sub901\"><Pedido><InfPedidoCancelamento id=\"CANC901\">"),
              std::string::npos)
        << d;
    // The common form of the Id must not remain anywhere, including in a signature's reference,
    // which would then point at nothing.
    EXPECT_EQ(d.find("pedidoCancelamento_"), std::string::npos) << d;
    EXPECT_EQ(Ocorrencias(d, "<Signature "), 3u) << d;
    EXPECT_TRUE(d.ends_with("</Signature></SubstituirNfseEnvio>")) << d;
    EXPECT_NE(d.find("<Reference URI=\"#CANC901\">"), std::string::npos) << d;
    // The three elements whose id attribute a reference may name, all in the 1.00 namespace.
    const std::vector<std::string> nomeados = {kNs1 + ":InfPedidoCancelamento", kNs1 + ":InfRps",
                                               kNs1 + ":SubstituicaoNfse"};
    // Signatures are numbered by their place in the text: the request's is 1, the RPS's 2 and the
    // whole's 3.
    for (const int i : {1, 3})
        EXPECT_EQ(VerificarAssinatura(d, i, "id", nomeados), "") << i << "\n" << d;
}

// The files each run leaves, named by the note: the request and the answer, and for a cancellation a copy of the
// answer beside the NFS-e.
TEST(MolduraNFSe, ArquivosSalvosPeloNumeroDaNota)
{
    // Returns each path with that file name, at any depth. A missing folder gives an empty list,
    // because recursive_directory_iterator would throw on it; the last part of the test needs
    // this, having removed the nfse folder itself.
    const auto achar = [](const fs::path &pasta, const std::string &nome) {
        std::vector<std::string> r;
        if (fs::exists(pasta))
            for (const auto &e : fs::recursive_directory_iterator(pasta))
                if (e.path().filename() == nome)
                    r.push_back(e.path().string());
        return r;
    };
    Motor m("Giss", true, KIVO_TEST_DATA_DIR);
    Credenciais(m);
    m.Rps("7");
    m.Responder("CancelarNfse.xml", Resposta204("CancelarNfse", "<CancelarNfseResposta xmlns=\"" + kNs2 +
                                                                    "\"><ListaMensagemRetorno><MensagemRetorno>"
                                                                    "<Codigo>E79</Codigo><Mensagem>NFS-e inexistente"
                                                                    "</Mensagem></MensagemRetorno>"
                                                                    "</ListaMensagemRetorno></CancelarNfseResposta>"));
    m.Responder("SubstituirNfse.xml", RecusaDaSubstituicao());
    // Both operations run in the same Motor, so their files lie side by side and the names must
    // tell them apart by note, operation and direction.
    EXPECT_FALSE(Cancelar(m));
    Substituir(m);
    ASSERT_EQ(m.servico->Requisicoes().size(), 2u);
    for (const char *nome : {"901-ped-can.xml", "901-can.xml", "901-ped-sub.xml", "901-sub.xml"})
        EXPECT_EQ(achar(m.pasta / "salvos", nome).size(), 1u) << nome;
    const auto copia = achar(m.pasta / "nfse", "901-can.xml");
    ASSERT_EQ(copia.size(), 1u);
    std::ifstream in(copia[0]);
    std::stringstream ss;
    ss << in.rdbuf();
    // The copy holds the provider's answer even though the cancellation was refused, so its
    // presence beside the NFS-e does not mean that the note was cancelled.
    EXPECT_NE(ss.str().find("NFS-e inexistente"), std::string::npos) << ss.str();
    EXPECT_TRUE(achar(m.pasta / "nfse", "901-sub.xml").empty());

    // The folder is removed along with turning Salvar off; otherwise the copy left by the first
    // cancellation would be found and the check would fail for the wrong reason.
    m.nfse.Configuracoes().Arquivos().Salvar = false;
    fs::remove_all(m.pasta / "nfse");
    EXPECT_FALSE(Cancelar(m));
    EXPECT_TRUE(achar(m.pasta / "nfse", "901-can.xml").empty());
}

// EgoverneISS tells in its cancellation whether the note was issued in homologation: the first document's own
// issue, not the list's transaction mark.
TEST(MolduraNFSe, CancelamentoEgoverneISSDizAHomologacaoDaNota)
{
    for (const TnfseSimNao producao : {snSim, snNao})
    {
        SCOPED_TRACE(producao == snSim ? "producao" : "homologacao");
        TPastaTemp origem;
        Motor m("EgoverneISS", true,
                ArquivoDoProvedor(origem, std::string(KIVO_TEST_DATA_DIR) + "/EgoverneISS.ini", "EgoverneISS",
                                  {{"Geral", "UseCertificado", "1"},
                                   {"Geral", "VersaoSoap", "1.1"},
                                   {"URL_H", "RecepcaoLoteRPS", "https://%NomeURL_H%"},
                                   {"URL_P", "RecepcaoLoteRPS", "https://%NomeURL_P%"},
                                   {"SoapAction", "Cancelar", "urn:teste/CancelarNfse"},
                                   {"Cancelar", "Texto1",
                                    "<soap:Envelope xmlns:soap=\"http://schemas.xmlsoap.org/soap/envelope/\">"
                                    "<soap:Body>%DadosMsg%</soap:Body></soap:Envelope>"}}));
        Credenciais(m);
        m.Rps("1");
        // The list's mark is set opposite to the expected answer: in production Transacao is true
        // and Homologacao must be false, in homologation the reverse. Copying the mark into the
        // request would fail in both runs.
        m.nfse.NotasFiscais()[0].NFSe().Producao = producao;
        m.nfse.NotasFiscais().Transacao = producao == snSim;
        m.Responder("CancelarNfse.xml", Soap11("<Fault><faultcode>x</faultcode><faultstring>Fora do ar</faultstring>"
                                               "</Fault>"));
        std::string erro;
        EXPECT_FALSE(Cancelar(m, &erro));
        ASSERT_EQ(m.servico->Requisicoes().size(), 1u) << erro;
        const std::string d = Dados(m);
        EXPECT_NE(
            d.find(std::string("<rgm:Homologacao>") + (producao == snNao ? "true" : "false") + "</rgm:Homologacao>"),
            std::string::npos)
            << d;
    }
}

// Agili 1.00 names the city's managing unit (the digits of the city hall's CNPJ) in front of its cancellation
// request, as in its queries; Agili 2.0x does not.
TEST(MolduraNFSe, CancelamentoAgiliComAUnidadeGestora)
{
    for (const char *provedor : {"Agili", "Agiliv2"})
    {
        SCOPED_TRACE(provedor);
        // Both runs use the same base file, so the provider's name and VersaoXML, 1.00 or 2.00,
        // are what separates them.
        const bool v1 = std::string(provedor) == "Agili";
        TPastaTemp origem;
        Motor m(provedor, true,
                ArquivoDoProvedor(origem, std::string(KIVO_TEST_DATA_DIR) + "/Agili.ini", provedor,
                                  {{"Geral", "UseCertificado", "1"},
                                   {"Geral", "VersaoSoap", "1.1"},
                                   {"XML", "VersaoXML", v1 ? "1.00" : "2.00"},
                                   {"URL_H", "RecepcaoLoteRPS", "https://%NomeURL_H%"},
                                   {"URL_P", "RecepcaoLoteRPS", "https://%NomeURL_P%"},
                                   {"SoapAction", "Cancelar", "urn:teste/CancelarNfse"},
                                   {"Cancelar", "Texto1",
                                    "<soap:Envelope xmlns:soap=\"http://schemas.xmlsoap.org/soap/envelope/\">"
                                    "<soap:Body>%DadosMsg%</soap:Body></soap:Envelope>"}}));
        Credenciais(m);
        // Given with its punctuation to show that only the digits travel: 04.123.456/0001-90
        // becomes 04123456000190, the leading zero kept.
        m.nfse.Configuracoes().Geral().CNPJPrefeitura = "04.123.456/0001-90";
        m.Rps("1");
        m.Responder("CancelarNfse.xml", Soap11("<Fault><faultcode>x</faultcode><faultstring>Fora do ar</faultstring>"
                                               "</Fault>"));
        std::string erro;
        EXPECT_FALSE(Cancelar(m, &erro));
        ASSERT_EQ(m.servico->Requisicoes().size(), 1u) << erro;
        const std::string d = Dados(m);
        EXPECT_EQ(d.find("<UnidadeGestora>04123456000190</UnidadeGestora><PedidoCancelamento>") != std::string::npos,
                  v1)
            << d;
        // Counted without brackets, the name appears twice per group, in the opening and the
        // closing tag. So 2 means exactly one group, and 0 that the later version has none
        // anywhere.
        EXPECT_EQ(Ocorrencias(d, "UnidadeGestora"), v1 ? 2u : 0u) << d;
    }
}

// Agili's batch query opens with the city's managing unit, as its cancellation does.
TEST(MolduraNFSe, AgiliConsultaDoLoteComUnidadeGestora)
{
    TPastaTemp origem;
    Motor m("Agili", true,
            ArquivoDoProvedor(origem, std::string(KIVO_TEST_DATA_DIR) + "/Agili.ini", "Agili",
                              {{"Geral", "UseCertificado", "1"},
                               {"Geral", "VersaoSoap", "1.1"},
                               {"URL_H", "RecepcaoLoteRPS", "https://%NomeURL_H%"},
                               {"URL_P", "RecepcaoLoteRPS", "https://%NomeURL_P%"},
                               {"SoapAction", "ConsLote", "urn:teste/ConsultarLoteRps"},
                               {"ConsLote", "Texto1",
                                "<soap:Envelope xmlns:soap=\"http://schemas.xmlsoap.org/soap/envelope/\">"
                                "<soap:Body>%DadosMsg%</soap:Body></soap:Envelope>"}}));
    Credenciais(m);
    m.nfse.Configuracoes().Geral().CNPJPrefeitura = "04.123.456/0001-90";
    m.Rps("1");
    // No answer was registered and the result is not examined; the error text serves only to
    // explain a failure in the line below.
    const std::string erro = m.Erro([&] { m.nfse.ConsultarLoteRps("1", "123"); });
    ASSERT_EQ(m.servico->Requisicoes().size(), 1u) << erro;
    const std::string d = Dados(m);
    const size_t grupo = d.find("<ConsultarLoteRpsEnvio");
    ASSERT_NE(grupo, std::string::npos) << d;
    // The first ">" after the group's name ends its opening tag, whatever attributes it has, and
    // the next position is its first content. Equality there means the unit is the very first
    // child.
    EXPECT_EQ(d.find("<UnidadeGestora>04123456000190</UnidadeGestora>"), d.find('>', grupo) + 1) << d;
}

// SJP's query groups carry Id="consultar"; its batch's group does not.
TEST(MolduraNFSe, SJPConsultasComId)
{
    // Each operation is paired with the group its request opens with. The batch is included as the
    // contrast that must stay without the Id.
    const std::pair<std::function<void(TZOVaNFSe &)>, std::string> casos[] = {
        {[](TZOVaNFSe &n) { n.ConsultarSituacao("123", "1"); }, "ConsultarSituacaoLoteRpsEnvio"},
        {[](TZOVaNFSe &n) { n.ConsultarLoteRps("1", "123"); }, "ConsultarLoteRpsEnvio"},
        {[](TZOVaNFSe &n) { n.ConsultarNFSeporRps("1", "A", "1"); }, "ConsultarNfseRpsEnvio"},
        {[](TZOVaNFSe &n) { n.ConsultarNFSe(EncodeDate(2024, 3, 1), EncodeDate(2024, 3, 31), "901"); },
         "ConsultarNfseEnvio"},
        {[](TZOVaNFSe &n) { n.Enviar("1", false); }, "EnviarLoteRpsEnvio"},
    };
    for (const auto &[operacao, grupo] : casos)
    {
        SCOPED_TRACE(grupo);
        TPastaTemp origem;
        // SJP's own schema takes the Id the national one does not.
        Motor m("SJP", true, ArquivoDoProvedor(origem, kAbrasf1, "SJP", {{"Schemas", "Validar", "0"}}));
        m.Rps("1");
        // operacao is a structured binding, so the capture gives the lambda an ordinary reference
        // to it by name.
        const std::string erro = m.Erro([&, &operacao = operacao] { operacao(m.nfse); });
        ASSERT_FALSE(m.servico->Requisicoes().empty()) << erro;
        // Reads the first request and not the last, so whatever an operation may send afterwards
        // does not matter to this check.
        const std::string d = Corpo1(m);
        const bool consulta = grupo != "EnviarLoteRpsEnvio";
        // rfind with position 0 can match only at the start of the text, so this is a "starts
        // with" test. For the batch the tag must close right after the namespace, which leaves no
        // room for an Id.
        EXPECT_EQ(d.rfind("<" + grupo + " xmlns=\"" + kNs1 + "\"" + (consulta ? " Id=\"consultar\">" : ">"), 0), 0u)
            << d;
    }
}

TEST(MolduraNFSe, ElementoInteiroDaMensagem)
{
    // The rules these cases fix: the first of several elements is taken, up to its own closing
    // tag; capitals and a namespace prefix do not hinder the match, and the text comes back as
    // written; the name must match whole, so PedidoCancelamento is not Pedido; without a closing
    // tag, or with the name only as plain text, the result is empty.
    const std::pair<std::pair<std::string, std::string>, std::string> casos[] = {
        {{"<a><Pedido><x/></Pedido><Pedido>2</Pedido></a>", "Pedido"}, "<Pedido><x/></Pedido>"},
        {{"<a><PEDIDO Id=\"1\">x</PEDIDO></a>", "Pedido"}, "<PEDIDO Id=\"1\">x</PEDIDO>"},
        {{"<a><ns3:Pedido>x</ns3:Pedido></a>", "Pedido"}, "<ns3:Pedido>x</ns3:Pedido>"},
        {{"<a><ns3:Pedido>x</ns3:Pedido></a>", "ns3:Pedido"}, "<ns3:Pedido>x</ns3:Pedido>"},
        {{"<a><PedidoCancelamento>x</PedidoCancelamento></a>", "Pedido"}, ""},
        {{"<a><Pedido>x</a>", "Pedido"}, ""},
        {{"<a>Pedido</a>", "Pedido"}, ""},
        {{"", "Pedido"}, ""},
    };
    for (const auto &[entrada, esperado] : casos)
        EXPECT_EQ(ElementoInteiro(entrada.first, entrada.second), esperado) << entrada.first;
}
} // namespace

// The queries' service names, and the names of their saved requests: the batch query by its protocol without the
// marks written in it, the NFS-e query by its period.
TEST(MolduraNFSe, NomesDasConsultasEDeSeusArquivos)
{
    Motor m("Giss", true, KIVO_TEST_DATA_DIR);
    Credenciais(m);
    // Slash, hyphen, point, parentheses, comma and space all go: "2024/00-1.(5), 9" leaves
    // 202400159 as the file's name. Whether the query succeeds is of no interest, so its error is
    // dropped.
    m.Erro([&] { m.nfse.ConsultarLoteRps("7", "2024/00-1.(5), 9"); });
    // The name joins the two dates as year, month and day, 20240301 and 20240331. The note number
    // 56 does not enter into it.
    m.Erro([&] { m.nfse.ConsultarNFSe(EncodeDate(2024, 3, 1), EncodeDate(2024, 3, 31), "56"); });
    // Named by the RPS number and series together, 7 and A, without the type.
    m.Erro([&] { m.nfse.ConsultarNFSeporRps("7", "A", "1"); });
    auto &ws = m.nfse.WebServices();
    EXPECT_EQ(ws.ConsLote.Servico, "NFSeConsLote");
    EXPECT_EQ(ws.ConsNFSeRps.Servico, "NFSeConsNfseRPS");
    EXPECT_EQ(ws.ConsNFSe.Servico, "NFSeConsNfse");
    for (const char *nome : {"202400159-con-lot.xml", "2024030120240331-con-nfse.xml", "7A-con-nfse-rps.xml"})
    {
        bool achado = false;
        std::string salvos;
        for (const auto &e : fs::recursive_directory_iterator(m.pasta / "salvos"))
        {
            // Keeps an earlier match while the loop goes on, because it must visit the remaining
            // files to list their names for the failure message.
            achado = achado || e.path().filename() == nome;
            salvos += e.path().filename().string() + " ";
        }
        EXPECT_TRUE(achado) << nome << ": " << salvos;
    }
}
