// Each provider family's requests against the schemas that family publishes (official/schemas/nfse/<FAMILY>): the
// provider's row frames the request, its file is the national one of its layout with what that provider's file
// says (namespace, version, schema files), the request is taken as it reached the local service, validated by
// xmllint and every signature in it verified by xmlsec1 in the text as sent. An operation the provider's schema
// does not define is one its file does not offer: refused before anything is sent.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <functional>
#include <map>
#include <optional>
#include <regex>
#include <string>
#include <tuple>
#include <utility>
#include <vector>

#include "base/ZOVaUtil.h"
#include "fiscal/nfse/tests/MotorNFSeTeste.h"
#include "testing/SchemaXml.h"

using namespace kivotest;
using namespace nfseteste;

namespace
{
// The provider file's section of each operation.
const char *Secao(Op op)
{
    switch (op)
    {
    case Op::Enviar: return "Recepcionar";
    case Op::ConsultarSituacao: return "ConsSit";
    case Op::ConsultarLote: return "ConsLote";
    case Op::ConsultarRps: return "ConsNFSeRps";
    case Op::ConsultarNFSe: return "ConsNFSe";
    case Op::Cancelar: return "Cancelar";
    case Op::Substituir: return "Substituir";
    case Op::EnviarSincrono: return "RecSincrono";
    case Op::Gerar: return "Gerar";
    case Op::TesteEnviar: return "Teste";
    }
    return "";
}

// key=value set in a section of an INI text (added at the section's end when the key is not there).
std::string Definir(std::string ini, const std::string &secao, const std::string &chave, const std::string &valor)
{
    const size_t a = ini.find("\n[" + secao + "]");
    EXPECT_NE(a, std::string::npos) << secao;
    if (a == std::string::npos)
        return ini;
    size_t b = ini.find("\n[", a + 1);
    if (b == std::string::npos)
        b = ini.size();
    const size_t k = ini.find("\n" + chave + "=", a);
    if (k != std::string::npos && k < b)
    {
        const size_t fim = ini.find('\n', k + 1);
        return ini.substr(0, k + 1) + chave + "=" + valor + ini.substr(fim == std::string::npos ? ini.size() : fim);
    }
    return ini.substr(0, b) + "\n" + chave + "=" + valor + ini.substr(b);
}

// A section emptied: the provider file offers no such operation.
std::string SemOperacao(std::string ini, const std::string &secao)
{
    const size_t a = ini.find("\n[" + secao + "]");
    if (a == std::string::npos)
        return ini;
    const size_t inicio = ini.find('\n', a + 1);
    size_t b = ini.find("\n[", a + 1);
    if (b == std::string::npos)
        b = ini.size();
    return ini.substr(0, inicio) + ini.substr(b);
}

struct Familia
{
    const char *pasta;    // under official/schemas/nfse
    const char *provedor; // the provider table's name
    bool v2;              // national file of the layout: ABRASFv2 (data escaped in nfseDadosMsg) or ABRASFv1
    std::string schema;   // the file every message of the family is in
    std::string versao;   // VersaoDados of the provider's file
    std::string ns;       // the messages' namespace
    std::vector<Op> oferecidas;
    std::vector<Op> semServico; // the operations the family's schema does not define
    // What else the provider's file says: section, key, value.
    std::vector<std::tuple<std::string, std::string, std::string>> ajustes = {};
    std::string nfse = "901"; // the number of the NFS-e cancelled or replaced, as the family writes it
    // A family that publishes a file per message: the operation's own, in place of schema.
    std::map<Op, std::string> porOperacao = {};
    // A provider whose SOAP operation takes the request under an argument of its own name: that element stands for
    // the request's root.
    std::string argumento = {};
    // Validated in production: the published schema's namespace is the production one.
    bool producao = false;
    // The file an operation's message is in.
    std::string Schema(Op op) const
    {
        const auto i = porOperacao.find(op);
        return i == porOperacao.end() ? schema : i->second;
    }
};

void PrintTo(const Familia &f, std::ostream *os)
{
    *os << f.pasta << " " << f.provedor;
}

// The files of a family that publishes one per message, by the national names with the family's ending.
std::map<Op, std::string> ArquivosPorMensagem(const std::string &fim)
{
    return {{Op::ConsultarSituacao, "servico_consultar_situacao_lote_rps_envio" + fim + ".xsd"},
            {Op::ConsultarLote, "servico_consultar_lote_rps_envio" + fim + ".xsd"},
            {Op::ConsultarRps, "servico_consultar_nfse_rps_envio" + fim + ".xsd"},
            {Op::ConsultarNFSe, "servico_consultar_nfse_envio" + fim + ".xsd"},
            {Op::Cancelar, "servico_cancelar_nfse_envio" + fim + ".xsd"}};
}

const std::vector<Op> kV1 = {Op::Enviar,       Op::ConsultarSituacao, Op::ConsultarLote,
                             Op::ConsultarRps, Op::ConsultarNFSe,     Op::Cancelar};
const std::vector<Op> kV2 = {Op::Enviar,        Op::ConsultarLote, Op::ConsultarRps,
                             Op::ConsultarNFSe, Op::Cancelar,      Op::Substituir};

// The provider file: the national one of the layout with the family's namespace, version and schema.
std::string ArquivoDoProvedor(const Familia &f)
{
    std::string ini = LerArquivo(std::string(KIVO_NFSE_DATA_DIR) + (f.v2 ? "/ABRASFv2.ini" : "/ABRASFv1.ini"));
    const std::string nacional = f.v2 ? kNs2 : kNs1;
    ini = Definir(ini, "XML", "NameSpace", f.ns);
    ini = Definir(ini, "XML", "VersaoDados", f.versao);
    ini = Definir(ini, "XML", "VersaoAtrib", f.versao);
    ini = StringReplace(ini, "<CompNfse xmlns=\"" + nacional + "\">", "<CompNfse xmlns=\"" + f.ns + "\">");
    const std::pair<const char *, std::optional<Op>> chaves[] = {{"Cabecalho", std::nullopt},
                                                                 {"ServicoEnviar", Op::Enviar},
                                                                 {"ServicoConSit", Op::ConsultarSituacao},
                                                                 {"ServicoConLot", Op::ConsultarLote},
                                                                 {"ServicoConRps", Op::ConsultarRps},
                                                                 {"ServicoConNfse", Op::ConsultarNFSe},
                                                                 {"ServicoCancelar", Op::Cancelar},
                                                                 {"ServicoSubstituir", Op::Substituir}};
    for (const auto &[chave, op] : chaves)
    {
        const bool v1SemCabecalho = !f.v2 && std::string(chave) == "Cabecalho";
        if (!v1SemCabecalho && !(std::string(chave) == "ServicoConSit" && f.v2) &&
            !(std::string(chave) == "ServicoSubstituir" && !f.v2 &&
              std::find(f.oferecidas.begin(), f.oferecidas.end(), Op::Substituir) == f.oferecidas.end()))
            ini = Definir(ini, "Schemas", chave, op ? f.Schema(*op) : f.schema);
    }
    for (const auto &[secao, chave, valor] : f.ajustes)
        ini = Definir(ini, secao, chave, valor);
    for (const Op op : f.semServico)
        ini = SemOperacao(ini, Secao(op));
    return ini;
}

// The data message as it left: the SOAP body of a 1.00 request (or the text it carries, where the provider
// takes the request as text), the escaped nfseDadosMsg of a 2.0x one.
std::string Dados(const Familia &f, const std::string &corpo)
{
    if (f.v2)
        return Desescapar(Entre(corpo, "<nfseDadosMsg>", "</nfseDadosMsg>"));
    const std::string corpoSoap = Entre(corpo, "<soap:Body>", "</soap:Body>");
    return corpoSoap.starts_with("&lt;") ? Desescapar(corpoSoap) : corpoSoap;
}

std::string XPath(const std::string &arquivo, const std::string &expressao)
{
    std::string saida;
    Executar("xmllint --xpath " + Citar(expressao) + " " + Citar(arquivo) + " 2>/dev/null", &saida);
    while (!saida.empty() && (saida.back() == '\n' || saida.back() == '\r'))
        saida.pop_back();
    return saida;
}

// xmlsec1 on every signature of the text, each element with an Id or id registered by its name; "" when all
// verify, else the report of each that does not.
std::string VerificarAssinaturas(const std::string &xml, int &assinaturas)
{
    TPastaTemp p;
    const std::string arq = p / "doc.xml";
    GravarArquivo(arq, xml);
    std::string ids;
    for (const char *atributo : {"Id", "id"})
    {
        const int n = std::atoi(XPath(arq, std::string("count(//*[@") + atributo + "])").c_str());
        for (int i = 1; i <= n; ++i)
        {
            const std::string e = std::string("(//*[@") + atributo + "])[" + std::to_string(i) + "]";
            const std::string ns = XPath(arq, "namespace-uri(" + e + ")");
            const std::string nome = XPath(arq, "local-name(" + e + ")");
            ids += std::string(" --id-attr:") + atributo + " " + Citar(ns.empty() ? nome : ns + ":" + nome);
        }
    }
    assinaturas = std::atoi(XPath(arq, "count(//*[local-name()='Signature'])").c_str());
    std::string falhas;
    for (int i = 1; i <= assinaturas; ++i)
    {
        std::string saida;
        const std::string cmd = "xmlsec1 --verify --trusted-pem " + Citar(TCertificadosTeste::Instancia().CA) + ids +
                                " --node-xpath " + Citar("(//*[local-name()='Signature'])[" + std::to_string(i) + "]") +
                                " " + Citar(arq) + " 2>&1";
        if (Executar(cmd, &saida) != 0)
            falhas += "assinatura " + std::to_string(i) + ": " + saida.substr(0, 240) + "\n";
    }
    return falhas;
}

// The request's root element, by the name the national layouts give it.
const char *Raiz(Op op)
{
    switch (op)
    {
    case Op::Enviar: return "EnviarLoteRpsEnvio";
    case Op::ConsultarSituacao: return "ConsultarSituacaoLoteRpsEnvio";
    case Op::ConsultarLote: return "ConsultarLoteRpsEnvio";
    case Op::ConsultarRps: return "ConsultarNfseRpsEnvio";
    case Op::ConsultarNFSe: return "ConsultarNfseEnvio";
    case Op::Cancelar: return "CancelarNfseEnvio";
    default: return "";
    }
}

// The argument element of the text as sent renamed to the request's root, the rest untouched.
std::string ComoRaiz(const std::string &dados, const std::string &argumento, Op op)
{
    EXPECT_TRUE(dados.starts_with("<" + argumento) && dados.ends_with("</" + argumento + ">")) << dados;
    if (!dados.starts_with("<" + argumento) || !dados.ends_with("</" + argumento + ">"))
        return dados;
    const std::string raiz = Raiz(op);
    return "<" + raiz + dados.substr(argumento.size() + 1, dados.size() - 2 * argumento.size() - 4) + "</" + raiz + ">";
}

// The message validated against the schema file of a family's folder by xmllint. Some published files write Perl
// patterns that libxml2 does not compile (anchors, non-capturing groups): the validation reads a copy of the
// family's files where those patterns are written as XML Schema ones, and nothing else changes.
std::string ValidarNoSchema(const std::string &documento, const std::string &familia, const std::string &schema)
{
    const std::string pasta = PastaSchemas() + "/nfse/" + familia;
    TPastaTemp copia;
    const std::regex padrao("(<xsd?:pattern value=\")\\^([^\"]*)\\$\"");
    for (const auto &e : fs::directory_iterator(pasta))
    {
        if (!e.is_regular_file())
            continue;
        std::string texto = std::regex_replace(LerArquivo(e.path().string()), padrao, "$1$2\"");
        GravarArquivo(copia / e.path().filename().string(), StringReplace(texto, "(?:", "("));
    }
    if (!fs::is_regular_file(copia / schema))
        return "schema ausente: " + pasta + "/" + schema;
    TPastaTemp doc;
    GravarArquivo(doc / "documento.xml", documento);
    std::string saida;
    if (Executar("xmllint --noout --nonet --schema " + Citar(copia / schema) + " " + Citar(doc / "documento.xml"),
                 &saida) == 0)
        return {};
    return saida.empty() ? "xmllint falhou sem mensagem" : saida;
}

std::string ValidarNaFamilia(const std::string &dados, const Familia &f, Op op)
{
    return ValidarNoSchema(f.argumento.empty() ? dados : ComoRaiz(dados, f.argumento, op), f.pasta, f.Schema(op));
}

// The company as the program configures it for these providers, and a nature of operation every family's
// schema takes.
void Preparar(Motor &m, const Familia &f)
{
    auto &cfg = m.nfse.Configuracoes();
    if (f.producao)
        cfg.WebServices().Ambiente = taProducao;
    cfg.Arquivos().setPathSchemas(PastaSchemas() + "/nfse/" + f.pasta);
    cfg.Geral().Emitente.WebUser = "usuario";
    cfg.Geral().Emitente.WebSenha = "senha";
    m.Rps("1");
    m.nfse.NotasFiscais()[0].NFSe().NaturezaOperacao = no1;
    // The service as one item, for the layouts that list them.
    auto &item = m.nfse.NotasFiscais()[0].NFSe().Servico.ItemServico.Add();
    item.Descricao = "Banho e tosa";
    item.Quantidade = Currency::fromText("1");
    item.ValorUnitario = Currency::fromText("100");
    // The note the cancellation names, as the provider returned it.
    m.nfse.NotasFiscais()[0].NFSe().CodigoVerificacao = "AB12";
}

class Esquemas : public ::testing::TestWithParam<Familia>
{};

TEST_P(Esquemas, CadaPedidoValidaNoSchemaDoProvedorESuasAssinaturasConferem)
{
    const Familia &f = GetParam();
    TPastaTemp arquivo;
    GravarArquivo(arquivo / (std::string(f.provedor) + ".ini"), ArquivoDoProvedor(f));
    for (const Op op : f.oferecidas)
    {
        SCOPED_TRACE(std::string(f.pasta) + ": " + Nome(op));
        Motor m(f.provedor, true, arquivo.Caminho());
        Preparar(m, f);
        const Relato r = Executar(m, op, f.nfse);
        if (m.servico->Requisicoes().empty())
        {
            ADD_FAILURE() << "nada chegou ao provedor: " << r.texto;
            continue;
        }
        const std::string dados = Dados(f, m.servico->Corpo(1));
        ASSERT_FALSE(dados.empty()) << m.servico->Corpo(1);
        EXPECT_EQ(ValidarNaFamilia(dados, f, op), "") << dados;
        int assinaturas = 0;
        EXPECT_EQ(VerificarAssinaturas(dados, assinaturas), "") << dados;
        // The send batch carries the RPS's signature and the batch's; a cancellation and a substitution theirs.
        if (op == Op::Enviar || op == Op::Substituir)
        {
            EXPECT_GE(assinaturas, 2) << dados;
        }
        if (op == Op::Cancelar)
        {
            EXPECT_GE(assinaturas, 1) << dados;
        }
    }
}

TEST_P(Esquemas, OperacaoQueOSchemaNaoDefineERecusadaAntesDoEnvio)
{
    const Familia &f = GetParam();
    TPastaTemp arquivo;
    GravarArquivo(arquivo / (std::string(f.provedor) + ".ini"), ArquivoDoProvedor(f));
    for (const Op op : f.semServico)
    {
        SCOPED_TRACE(std::string(f.pasta) + ": " + Nome(op));
        Motor m(f.provedor, true, arquivo.Caminho());
        Preparar(m, f);
        const Relato r = Executar(m, op, f.nfse);
        EXPECT_FALSE(r.ok);
        EXPECT_NE(r.texto.find("] não foi disponibilizada pelo provedor: "), std::string::npos) << r.texto;
        EXPECT_TRUE(m.servico->Requisicoes().empty());
    }
}

// Publica signs its queries; its NFS-e query is by range.
std::vector<std::tuple<std::string, std::string, std::string>> Publica()
{
    return {{"Assinar", "ConsSit", "1"},
            {"Assinar", "ConsLote", "1"},
            {"Assinar", "ConsNFSeRps", "1"},
            {"Assinar", "ConsNFSe", "1"},
            {"ConsNFSe", "TagGrupo", "ConsultarNfseFaixaEnvio"},
            // and offers the substitution, signed as a whole besides its request's and its RPS's signatures
            {"Assinar", "Substituir", "1"},
            {"SoapAction", "Substituir", "http://www.publica.inf.br/SubstituirNfse"},
            {"Substituir", "Texto1", "<?xml version=\"1.0\" encoding=\"UTF-8\"?>"},
            {"Substituir", "Texto2", "<soap:Envelope xmlns:soap=\"http://schemas.xmlsoap.org/soap/envelope/\">"},
            {"Substituir", "Texto3", "<soap:Body>%DadosMsg%</soap:Body></soap:Envelope>"}};
}

// GINFES: a file per message, its types under a prefix of their own, the identifiers Id.
std::vector<std::tuple<std::string, std::string, std::string>> Ginfes(const std::string &tipos)
{
    return {{"Geral", "Prefixo3", "ns3:"},
            {"Geral", "Prefixo4", "ns4:"},
            {"Geral", "Identificador", "Id"},
            {"Schemas", "DefTipos", tipos}};
}

// GINFES's cancellation: its request's namespace and its types' (the 2 files).
std::vector<std::tuple<std::string, std::string, std::string>> GinfesCancelamento()
{
    auto r = Ginfes("tipos");
    // The whole request is signed.
    r.emplace_back("Cancelar", "DocElemento", "CancelarNfseEnvio");
    r.emplace_back("Cancelar", "InfElemento", "");
    r.emplace_back("Cancelar", "NameSpace",
                   "xmlns=\"http://www.ginfes.com.br/servico_cancelar_nfse_envio\" "
                   "xmlns:ns4=\"http://www.ginfes.com.br/tipos\"");
    return r;
}

// ISSNet: the messages in the default namespace of their own file, the types under tc; the cancellation declares
// its three; its files write patterns libxml2 does not compile, so the program does not validate them.
std::vector<std::tuple<std::string, std::string, std::string>> Issnet()
{
    const std::string ns = "http://www.issnetonline.com.br/webserviceabrasf/vsd/";
    return {{"Geral", "Prefixo4", "tc:"},
            {"Schemas", "DefTipos", "tipos_complexos.xsd"},
            {"Schemas", "Validar", "0"},
            {"Cancelar", "NameSpace",
             "xmlns:p1=\"" + ns + "servico_cancelar_nfse_envio.xsd\" xmlns:tc=\"" + ns +
                 "tipos_complexos.xsd\" xmlns:ts=\"" + ns + "tipos_simples.xsd\""}};
}

const std::string kAbrasf1 = kNs1;
const std::string kAbrasf2 = kNs2;

const Familia kGinfesV03{"GINFES_V03",
                         "Ginfes",
                         false,
                         "servico_enviar_lote_rps_envio_v03.xsd",
                         "3",
                         "http://www.ginfes.com.br/",
                         {Op::Enviar, Op::ConsultarSituacao, Op::ConsultarLote, Op::ConsultarRps, Op::ConsultarNFSe},
                         {},
                         Ginfes("tipos_v03.xsd"),
                         "901",
                         ArquivosPorMensagem("_v03")};

// A batch of two RPS: each RPS is signed where it is sent, beside the other, and so is the batch.
TEST(EsquemasGinfes, LoteDeDoisRpsCadaAssinaturaConfereNoTextoEnviado)
{
    TPastaTemp arquivo;
    GravarArquivo(arquivo / "Ginfes.ini", ArquivoDoProvedor(kGinfesV03));
    Motor m("Ginfes", true, arquivo.Caminho());
    Preparar(m, kGinfesV03);
    m.Rps("2");
    m.nfse.NotasFiscais()[1].NFSe().NaturezaOperacao = no1;
    Executar(m, Op::Enviar);
    ASSERT_FALSE(m.servico->Requisicoes().empty());
    const std::string dados = Dados(kGinfesV03, m.servico->Corpo(1));
    EXPECT_EQ(ValidarNaFamilia(dados, kGinfesV03, Op::Enviar), "") << dados;
    int assinaturas = 0;
    EXPECT_EQ(VerificarAssinaturas(dados, assinaturas), "") << dados;
    EXPECT_EQ(assinaturas, 3) << dados;
}

// SimplISS's schema takes each service with its items.
const Familia kSimplISS{
    "SIMPLISS", "SimplISS", false, "nfse_3.xsd", "1.00", "http://www.sistema.com.br/Nfse/arquivos/nfse_3.xsd", kV1, {}};

// An RPS without items is one SimplISS refuses: the program refuses it, saying why, before anything is sent.
TEST(EsquemasSimplISS, RpsSemItensERecusadoAntesDoEnvio)
{
    TPastaTemp arquivo;
    GravarArquivo(arquivo / "SimplISS.ini", ArquivoDoProvedor(kSimplISS));
    Motor m("SimplISS", true, arquivo.Caminho());
    Preparar(m, kSimplISS);
    m.nfse.NotasFiscais()[0].NFSe().Servico.ItemServico.Clear();
    const Relato r = Executar(m, Op::Enviar);
    EXPECT_FALSE(r.ok);
    EXPECT_NE(r.texto.find("Nenhum item de serviço informado"), std::string::npos) << r.texto;
    EXPECT_TRUE(m.servico->Requisicoes().empty());
}

const std::string kNsWebISS = "http://www.abrasf.org.br/nfse";

// WebISS names the identifiers Id and offers the generation, signed as the batch is.
std::vector<std::tuple<std::string, std::string, std::string>> WebIss()
{
    return {{"Geral", "Identificador", "Id"},
            {"Assinar", "RpsGerar", "1"},
            {"Assinar", "LoteGerar", "1"},
            {"Schemas", "ServicoGerar", "servico_gerar_nfse_envio.xsd"},
            {"SoapAction", "Gerar", kNsWebISS + "/GerarNfse"},
            {"Gerar", "Texto1", "<?xml version=\"1.0\" encoding=\"UTF-8\"?>"},
            {"Gerar", "Texto2", "<soap:Envelope xmlns:soap=\"http://schemas.xmlsoap.org/soap/envelope/\">"},
            {"Gerar", "Texto3", "<soap:Body>%DadosMsg%</soap:Body></soap:Envelope>"}};
}

// WebISS's files: the national names, and its generation's.
std::map<Op, std::string> ArquivosDaWebISS()
{
    auto r = ArquivosPorMensagem("");
    r.emplace(Op::Gerar, "servico_gerar_nfse_envio.xsd");
    return r;
}

// WebISS: a file per message, in a namespace of its own; it also generates the NFS-e of up to three RPS.
const Familia kWebISS{"WEBISS",
                      "WebISS",
                      false,
                      "servico_enviar_lote_rps_envio.xsd",
                      "1.00",
                      kNsWebISS,
                      {Op::Enviar, Op::ConsultarSituacao, Op::ConsultarLote, Op::ConsultarRps, Op::ConsultarNFSe,
                       Op::Cancelar, Op::Gerar},
                      {Op::EnviarSincrono, Op::Substituir},
                      WebIss(),
                      "901",
                      ArquivosDaWebISS()};

// The generation of three RPS, the most WebISS takes: each RPS is signed where it is sent, beside the others, and so
// is the batch; a fourth is refused before anything is sent.
TEST(EsquemasWebISS, GeracaoDeTresRpsValidaEAssinaturasConferemQuartoRecusado)
{
    TPastaTemp arquivo;
    GravarArquivo(arquivo / "WebISS.ini", ArquivoDoProvedor(kWebISS));
    Motor m("WebISS", true, arquivo.Caminho());
    Preparar(m, kWebISS);
    for (const char *numero : {"2", "3"})
    {
        m.Rps(numero);
        m.nfse.NotasFiscais()[m.nfse.NotasFiscais().Count() - 1].NFSe().NaturezaOperacao = no1;
    }
    const Relato r = Executar(m, Op::Gerar);
    ASSERT_FALSE(m.servico->Requisicoes().empty()) << r.texto;
    const std::string dados = Dados(kWebISS, m.servico->Corpo(1));
    EXPECT_EQ(Ocorrencias(dados, "<Rps>"), 3u) << dados;
    EXPECT_EQ(ValidarNaFamilia(dados, kWebISS, Op::Gerar), "") << dados;
    int assinaturas = 0;
    EXPECT_EQ(VerificarAssinaturas(dados, assinaturas), "") << dados;
    EXPECT_EQ(assinaturas, 4) << dados;

    Motor quatro("WebISS", true, arquivo.Caminho());
    Preparar(quatro, kWebISS);
    for (const char *numero : {"2", "3", "4"})
        quatro.Rps(numero);
    EXPECT_EQ(quatro.Erro([&] { quatro.nfse.Gerar(1, 1, false); }),
              "ERRO: Conjunto de RPS transmitidos (máximo de 3 RPS) excedido. Quantidade atual: 4");
    EXPECT_TRUE(quatro.servico->Requisicoes().empty());
}

// A WebISS file that names the identifiers as the national 1.00 file does (id): the program's own validation
// refuses the batch against WebISS's schema, saying which attribute, before anything is sent.
TEST(EsquemasWebISS, IdentificadorDoModeloNacionalERecusadoAntesDoEnvio)
{
    Familia f = kWebISS;
    f.ajustes.emplace_back("Geral", "Identificador", "id");
    TPastaTemp arquivo;
    GravarArquivo(arquivo / "WebISS.ini", ArquivoDoProvedor(f));
    for (const Op op : {Op::Enviar, Op::Gerar})
    {
        SCOPED_TRACE(Nome(op));
        Motor m("WebISS", true, arquivo.Caminho());
        Preparar(m, f);
        const Relato r = Executar(m, op);
        EXPECT_FALSE(r.ok);
        EXPECT_NE(r.texto.find("Falha na validação dos dados do lote"), std::string::npos) << r.texto;
        EXPECT_NE(r.texto.find("InfRps', attribute 'id': The attribute 'id' is not allowed"), std::string::npos)
            << r.texto;
        EXPECT_TRUE(m.servico->Requisicoes().empty());
    }
}

// Families of layouts of their own: the provider file the tests' service answers as that provider, with what the
// family's schema asks besides (each operation it defines, the messages it wants signed).
struct FamiliaPropria
{
    const char *pasta;
    const char *provedor;
    std::function<std::string()> arquivo; // the provider file
    // The element whose escaped text is the message, in the SOAP body as sent.
    std::string portador;
    std::map<Op, std::string> schemas; // the file of each operation offered
    std::map<Op, int> assinaturas;     // the signatures each message carries at least
    std::vector<Op> semServico;        // operations the provider does not offer
    // What the RPS of the family's issuer holds besides, for the operation run.
    std::function<void(Motor &, Op)> preparar = {};
};

void PrintTo(const FamiliaPropria &f, std::ostream *os)
{
    *os << f.pasta << " " << f.provedor;
}

// A section added at the file's end, its lines as given.
std::string ComSecao(const std::string &ini, const std::string &secao, const std::string &linhas)
{
    EXPECT_EQ(ini.find("\n[" + secao + "]"), std::string::npos) << secao;
    return ini + "\n[" + secao + "]\n" + linhas + "\n";
}

std::string TextoDeTeste(const char *provedor)
{
    return LerArquivo(std::string(KIVO_TEST_DATA_DIR) + "/" + provedor + ".ini");
}

// ISSDSF: a batch, its queries by batch, RPS and period, and the cancellation; the batch, the queries by RPS and
// by period and the cancellation signed, as the schema allows.
std::string ArquivoDSF()
{
    const std::string envelope = "Texto1=<soap:Envelope xmlns:soap=\"http://schemas.xmlsoap.org/soap/envelope/\">"
                                 "<soap:Body>\nTexto2=<%1 xmlns=\"%NameSpace%\"><mensagemXml>%DadosMsg%</mensagemXml>"
                                 "</%1></soap:Body></soap:Envelope>";
    // Its messages are in the batch namespace, their inner elements in none: the root under a prefix.
    std::string ini = TextoDeTeste("ISSDSF");
    ini = Definir(ini, "Geral", "Prefixo3", "ns1:");
    for (const auto &[chave, valor] :
         {std::pair{"Lote", "1"}, {"Cancelar", "1"}, {"ConsNFSeRps", "1"}, {"ConsNFSe", "1"}})
        ini = Definir(ini, "Assinar", chave, valor);
    ini = Definir(ini, "Schemas", "ServicoConLot", "ReqConsultaLote.xsd");
    ini = Definir(ini, "Schemas", "ServicoConRps", "ReqConsultaNFSeRPS.xsd");
    ini = Definir(ini, "Schemas", "ServicoConNfse", "ReqConsultaNotas.xsd");
    ini = Definir(ini, "SoapAction", "ConsLote", "urn:dsf/consultarLote");
    ini = Definir(ini, "SoapAction", "ConsNFSe", "urn:dsf/consultarNota");
    ini = ComSecao(ini, "ConsLote", "TagGrupo=ReqConsultaLote\n" + StringReplace(envelope, "%1", "consultarLote"));
    return ComSecao(ini, "ConsNFSe", "TagGrupo=ReqConsultaNotas\n" + StringReplace(envelope, "%1", "consultarNota"));
}

// São Paulo: every message signed whole, as its schema requires; the query of the notes by period; the single RPS
// generated.
std::string ArquivoSP()
{
    std::string ini = TextoDeTeste("SP");
    for (const auto &[chave, schema] : {std::pair{"ServicoTeste", "PedidoEnvioLoteRPS_v01.xsd"},
                                        {"ServicoGerar", "PedidoEnvioRPS_v01.xsd"},
                                        {"ServicoConSit", "PedidoInformacoesLote_v01.xsd"},
                                        {"ServicoConLot", "PedidoConsultaLote_v01.xsd"},
                                        {"ServicoConRps", "PedidoConsultaNFe_v01.xsd"},
                                        {"ServicoConNfse", "PedidoConsultaNFePeriodo_v01.xsd"}})
        ini = Definir(ini, "Schemas", chave, schema);
    for (const char *chave : {"ConsSit", "ConsLote", "ConsNFSeRps", "ConsNFSe", "LoteGerar"})
        ini = Definir(ini, "Assinar", chave, "1");
    ini = Definir(ini, "SoapAction", "ConsNFSe", "http://www.prefeitura.sp.gov.br/nfe/ws/consultaNFeEmitidas");
    ini = Definir(ini, "SoapAction", "Gerar", "http://www.prefeitura.sp.gov.br/nfe/ws/envioRPS");
    ini = SemOperacao(ini, "ConsNFSe");
    ini = Definir(ini, "ConsNFSe", "TagGrupo", "PedidoConsultaNFe");
    ini = Definir(ini, "ConsNFSe", "Texto1",
                  "<soap:Envelope xmlns:soap=\"http://schemas.xmlsoap.org/soap/envelope/\"><soap:Body>");
    ini = Definir(ini, "ConsNFSe", "Texto2",
                  "<ConsultaNFeEmitidasRequest xmlns=\"http://www.prefeitura.sp.gov.br/nfe\"><VersaoSchema>1"
                  "</VersaoSchema>");
    ini = Definir(ini, "ConsNFSe", "Texto3",
                  "<MensagemXML>%DadosMsg%</MensagemXML></ConsultaNFeEmitidasRequest></soap:Body></soap:Envelope>");
    return ComSecao(ini, "Gerar",
                    "TagGrupo=PedidoEnvioRPS\nTagElemento=\n"
                    "Texto1=<soap:Envelope xmlns:soap=\"http://schemas.xmlsoap.org/soap/envelope/\"><soap:Body>\n"
                    "Texto2=<EnvioRPSRequest xmlns=\"http://www.prefeitura.sp.gov.br/nfe\"><VersaoSchema>1"
                    "</VersaoSchema>\nTexto3=<MensagemXML>%DadosMsg%</MensagemXML></EnvioRPSRequest></soap:Body>"
                    "</soap:Envelope>");
}

// The RPS as an ISSDSF issuer fills it: its series "NF", the activity's code, the issuer's name, the RPS's date
// and its items; the note cancelled, by its number.
void PrepararDSF(Motor &m, Op op)
{
    TNFSe &n = m.nfse.NotasFiscais()[0].NFSe();
    n.IdentificacaoRps.Serie = "NF";
    n.DataEmissaoRps = n.DataEmissao;
    n.PrestadorServico.RazaoSocial = "PET SHOP TESTE LTDA";
    n.Servico.CodigoCnae = "960250100";
    auto &item = n.Servico.ItemServico.Add();
    item.Descricao = "Banho e tosa";
    item.Quantidade = Currency::fromText("1");
    item.ValorUnitario = Currency::fromText("100");
    item.ValorTotal = Currency::fromText("100");
    if (op == Op::Cancelar)
        n.Numero = "901";
}

const FamiliaPropria kFamiliasPropias[] = {
    {"DSF",
     "ISSDSF",
     ArquivoDSF,
     "mensagemXml",
     {{Op::Enviar, "ReqEnvioLoteRPS.xsd"},
      {Op::ConsultarLote, "ReqConsultaLote.xsd"},
      {Op::ConsultarRps, "ReqConsultaNFSeRPS.xsd"},
      {Op::ConsultarNFSe, "ReqConsultaNotas.xsd"},
      {Op::Cancelar, "ReqCancelamentoNFSe.xsd"}},
     {{Op::Enviar, 1}, {Op::ConsultarRps, 1}, {Op::ConsultarNFSe, 1}, {Op::Cancelar, 1}},
     {Op::ConsultarSituacao, Op::Substituir, Op::Gerar, Op::EnviarSincrono},
     PrepararDSF},
    {"PAULISTANA",
     "SP",
     ArquivoSP,
     "MensagemXML",
     {{Op::Enviar, "PedidoEnvioLoteRPS_v01.xsd"},
      {Op::TesteEnviar, "PedidoEnvioLoteRPS_v01.xsd"},
      {Op::Gerar, "PedidoEnvioRPS_v01.xsd"},
      {Op::ConsultarSituacao, "PedidoInformacoesLote_v01.xsd"},
      {Op::ConsultarLote, "PedidoConsultaLote_v01.xsd"},
      {Op::ConsultarRps, "PedidoConsultaNFe_v01.xsd"},
      {Op::ConsultarNFSe, "PedidoConsultaNFePeriodo_v01.xsd"},
      {Op::Cancelar, "PedidoCancelamentoNFe_v01.xsd"}},
     {{Op::Enviar, 1},
      {Op::TesteEnviar, 1},
      {Op::Gerar, 1},
      {Op::ConsultarSituacao, 1},
      {Op::ConsultarLote, 1},
      {Op::ConsultarRps, 1},
      {Op::ConsultarNFSe, 1},
      {Op::Cancelar, 1}},
     {Op::Substituir, Op::EnviarSincrono},
     [](Motor &m, Op) {
         // São Paulo's municipal registrations have eight digits.
         m.nfse.Configuracoes().Geral().Emitente.InscMun = "12345678";
         m.nfse.NotasFiscais()[0].NFSe().Prestador.InscricaoMunicipal = "12345678";
     }},
    // EL's schema declares the batch alone: the batch is validated; the session around it, the queries and the
    // cancellation are messages of its service the schema does not define.
    {"EL",
     "EL",
     [] { return TextoDeTeste("EL"); },
     "arquivo",
     {{Op::Enviar, "el-nfse.xsd"}},
     {},
     {Op::Substituir, Op::Gerar, Op::EnviarSincrono},
     [](Motor &m, Op) {
         // The issuer's name and address and both parties' e-mail, which its RPS requires, and the service as
         // one line with its codes.
         TNFSe &n = m.nfse.NotasFiscais()[0].NFSe();
         n.PrestadorServico.RazaoSocial = "PET SHOP TESTE LTDA";
         n.PrestadorServico.Endereco = n.Tomador.Endereco;
         n.PrestadorServico.Contato.Email = "loja@example.com";
         n.Tomador.Contato.Email = "maria@example.com";
         auto &item = n.Servico.ItemServico.Add();
         item.CodLCServ = "0509";
         item.CodServ = "0509";
         item.Discriminacao = "Banho e tosa";
         item.Quantidade = Currency::fromText("1");
         item.Aliquota = 5;
         item.ValorServicos = Currency::fromText("100");
         item.ValorIss = Currency::fromText("5");
         m.Responder("autenticarContribuinte.xml",
                     Soap11("<autenticarContribuinteResponse><return>H1</return></autenticarContribuinteResponse>"));
         m.Responder("finalizarSessao.xml",
                     Soap11("<finalizarSessaoResponse><return>true</return></finalizarSessaoResponse>"));
     }},
};

class EsquemasPropios : public ::testing::TestWithParam<FamiliaPropria>
{};

void PrepararPropria(Motor &m, const FamiliaPropria &f, Op op)
{
    auto &cfg = m.nfse.Configuracoes();
    cfg.Arquivos().setPathSchemas(PastaSchemas() + "/nfse/" + f.pasta);
    cfg.Geral().Emitente.WebUser = "usuario";
    cfg.Geral().Emitente.WebSenha = "senha";
    m.Rps("1");
    m.nfse.NotasFiscais()[0].NFSe().CodigoVerificacao = "AB12";
    if (f.preparar)
        f.preparar(m, op);
}

TEST_P(EsquemasPropios, CadaPedidoValidaNoSchemaDoProvedorESuasAssinaturasConferem)
{
    const FamiliaPropria &f = GetParam();
    TPastaTemp arquivo;
    GravarArquivo(arquivo / (std::string(f.provedor) + ".ini"), f.arquivo());
    for (const auto &[op, schema] : f.schemas)
    {
        SCOPED_TRACE(std::string(f.pasta) + ": " + Nome(op));
        Motor m(f.provedor, true, arquivo.Caminho());
        PrepararPropria(m, f, op);
        const Relato r = Executar(m, op);
        if (m.servico->Requisicoes().empty())
        {
            ADD_FAILURE() << "nada chegou ao provedor: " << r.texto;
            continue;
        }
        // The request that carries the message (a session's opening and closing travel beside it).
        std::string corpo;
        for (size_t i = 1; i <= m.servico->Requisicoes().size() && corpo.empty(); ++i)
            if (m.servico->Corpo(i).find("<" + f.portador + ">") != std::string::npos)
                corpo = m.servico->Corpo(i);
        const std::string dados = Desescapar(Entre(corpo, "<" + f.portador + ">", "</" + f.portador + ">"));
        ASSERT_FALSE(dados.empty()) << m.servico->Corpo(1);
        EXPECT_EQ(ValidarNoSchema(dados, f.pasta, schema), "") << dados;
        int assinaturas = 0;
        EXPECT_EQ(VerificarAssinaturas(dados, assinaturas), "") << dados;
        const auto a = f.assinaturas.find(op);
        EXPECT_GE(assinaturas, a == f.assinaturas.end() ? 0 : a->second) << dados;
    }
}

TEST_P(EsquemasPropios, OperacaoQueOProvedorNaoOfereceERecusadaAntesDoEnvio)
{
    const FamiliaPropria &f = GetParam();
    TPastaTemp arquivo;
    GravarArquivo(arquivo / (std::string(f.provedor) + ".ini"), f.arquivo());
    for (const Op op : f.semServico)
    {
        SCOPED_TRACE(std::string(f.pasta) + ": " + Nome(op));
        Motor m(f.provedor, true, arquivo.Caminho());
        PrepararPropria(m, f, op);
        const Relato r = Executar(m, op);
        EXPECT_FALSE(r.ok);
        EXPECT_NE(r.texto.find("] não foi disponibilizada pelo provedor: "), std::string::npos) << r.texto;
        EXPECT_TRUE(m.servico->Requisicoes().empty());
    }
}

// São Paulo asks one note by its key when no period is given: the query of one note, as its schema defines it.
TEST(EsquemasSP, NotaSemPeriodoConsultadaPelaChave)
{
    const FamiliaPropria &f = kFamiliasPropias[1];
    ASSERT_STREQ(f.pasta, "PAULISTANA");
    TPastaTemp arquivo;
    GravarArquivo(arquivo / "SP.ini", f.arquivo());
    Motor m("SP", true, arquivo.Caminho());
    PrepararPropria(m, f, Op::ConsultarNFSe);
    // The local service has no answer for it: what counts is the request as it left.
    m.Erro([&] { m.nfse.ConsultarNFSe(TDateTime{}, TDateTime{}, "901"); });
    ASSERT_EQ(m.servico->Requisicoes().size(), 1u);
    const std::string dados = Desescapar(Entre(m.servico->Corpo(1), "<MensagemXML>", "</MensagemXML>"));
    EXPECT_NE(dados.find("<ChaveNFe><InscricaoPrestador>12345678</InscricaoPrestador><NumeroNFe>901</NumeroNFe>"),
              std::string::npos)
        << dados;
    EXPECT_EQ(ValidarNoSchema(dados, f.pasta, "PedidoConsultaNFe_v01.xsd"), "") << dados;
    int assinaturas = 0;
    EXPECT_EQ(VerificarAssinaturas(dados, assinaturas), "") << dados;
    EXPECT_EQ(assinaturas, 1) << dados;
}

// A taker's state of one letter passes the writer, which asks one at least, and breaks São Paulo's schema, which
// asks two: the batch is refused before it is sent, the validator's words saying why in the short message as in
// the complete one.
TEST(EsquemasSP, ElementoMaisCurtoQueOSchemaRecusadoComOMotivo)
{
    const FamiliaPropria &f = kFamiliasPropias[1];
    ASSERT_STREQ(f.pasta, "PAULISTANA");
    TPastaTemp arquivo;
    GravarArquivo(arquivo / "SP.ini", Definir(f.arquivo(), "Schemas", "Validar", "1"));
    for (const bool completo : {true, false})
    {
        SCOPED_TRACE(completo ? "mensagem completa" : "mensagem curta");
        Motor m("SP", true, arquivo.Caminho());
        m.nfse.Configuracoes().Geral().ExibirErroSchema = completo;
        PrepararPropria(m, f, Op::Enviar);
        m.nfse.NotasFiscais()[0].NFSe().Tomador.Endereco.UF = "M";
        const std::string erro = m.Erro([&] { m.nfse.Enviar("9", false); });
        EXPECT_EQ(erro.rfind("Falha na validação dos dados do lote: 9\r\n", 0), 0u) << erro;
        EXPECT_NE(erro.find("Element 'UF': [facet 'minLength']"), std::string::npos) << erro;
        EXPECT_EQ(erro, completo ? m.nfse.NotasFiscais().ErroValidacaoCompleto : m.nfse.NotasFiscais().ErroValidacao);
        EXPECT_TRUE(m.servico->Requisicoes().empty());
    }
}

INSTANTIATE_TEST_SUITE_P(Familias, EsquemasPropios, ::testing::ValuesIn(kFamiliasPropias),
                         [](const ::testing::TestParamInfo<FamiliaPropria> &i) { return std::string(i.param.pasta); });

INSTANTIATE_TEST_SUITE_P(
    Familias, Esquemas,
    ::testing::Values(
        // ABRASF 1.00 families, each with the national namespace and a schema of its own
        Familia{"FISSLEX", "FISSLEX", false, "nfse.xsd", "1.00", kAbrasf1, kV1, {}},
        Familia{"LEXSOM", "Lexsom", false, "NFSE.xsd", "1.00", kAbrasf1, kV1, {}},
        Familia{"METROPOLIS", "MetropolisWeb", false, "nfse.xsd", "1.00", kAbrasf1, kV1, {}},
        // Natal's schema names the identifiers Id.
        Familia{"NATALENSE", "Natal", false, "nfse.xsd", "1.00", kAbrasf1, kV1, {}, {{"Geral", "Identificador", "Id"}}},
        Familia{"SALVADOR_BA",
                "Salvador",
                false,
                "nfse_salvador.xsd",
                "1.00",
                kAbrasf1,
                {Op::Enviar, Op::ConsultarSituacao, Op::ConsultarLote, Op::ConsultarRps, Op::ConsultarNFSe},
                {Op::Cancelar}},
        // ABRASF 2.00-2.02 families: the issuer directly in the batch
        Familia{"FIORILLI", "Fiorilli", true, "nfse_v201.xsd", "2.01", kAbrasf2, kV2, {}},
        Familia{"GOVDIGITAL", "GovDigital", true, "nfse.xsd", "2.00", kAbrasf2, kV2, {}},
        Familia{"SH3", "SH3", true, "nfse_v202.xsd", "2.02", kAbrasf2, kV2, {}},
        Familia{"ISSONLINE4R", "4R", true, "nfsev20.xsd", "2.00", kAbrasf2, kV2, {}},
        Familia{"VITORIA_ES", "Vitoria", true, "nfse v2 01.xsd", "2.01", kAbrasf2, kV2, {}},
        Familia{"E_RECEITA", "EReceita", true, "nfse v2 02.xsd", "2.02", kAbrasf2, kV2, {}},
        Familia{"SISPMJP", "SisPMJP", true, "nfse v2 02.xsd", "2.02", kAbrasf2, kV2, {}},
        // Families of namespaces of their own
        Familia{"PUBLICA",
                "Publica",
                false,
                "schema_nfse_v03.xsd",
                "1.00",
                "http://www.publica.inf.br",
                {Op::Enviar, Op::ConsultarSituacao, Op::ConsultarLote, Op::ConsultarRps, Op::ConsultarNFSe,
                 Op::Cancelar, Op::Substituir},
                {},
                Publica(),
                "000000000000901"},
        Familia{"CENTI", "Centi", true, "nfse.xsd", "2.02", "http://www.centi.com.br/files/nfse.xsd", kV2, {}},
        kSimplISS, kGinfesV03,
        Familia{"GINFES",
                "Ginfes",
                false,
                "servico_cancelar_nfse_envio_v02.xsd",
                "2",
                "http://www.ginfes.com.br/",
                {Op::Cancelar},
                {},
                GinfesCancelamento()},
        Familia{"ISSNET",
                "ISSNet",
                false,
                "servico_enviar_lote_rps_envio.xsd",
                "1.00",
                "http://www.issnetonline.com.br/webserviceabrasf/vsd/",
                kV1,
                {},
                Issnet(),
                "901",
                ArquivosPorMensagem("")},
        Familia{"BETHA",
                "Betha",
                false,
                "servico_enviar_lote_rps_envio_v01.xsd",
                "1.00",
                "http://www.betha.com.br/e-nota-contribuinte-ws",
                kV1,
                {},
                {{"Geral", "Prefixo3", "ns3:"},
                 {"Geral", "Identificador", "Id"},
                 {"ConsNFSeRps", "TagGrupo", "ConsultarNfsePorRpsEnvio"}},
                "901",
                ArquivosPorMensagem("_v01")},
        Familia{"BETHA",
                "Bethav2",
                true,
                "nfse_v202.xsd",
                "2.02",
                "http://www.betha.com.br/e-nota-contribuinte-ws",
                kV2,
                {}},
        // Tinus takes each request under its operation's "Arg".
        Familia{"TINUS",
                "Tinus",
                false,
                "nfsetempuri.xsd",
                "1.00",
                "http://www.tinus.com.br",
                kV1,
                {},
                {},
                "901",
                {},
                "Arg",
                true},
        // Pronim publishes the national 1.00 schema: its messages keep that namespace.
        Familia{"PRONIN",
                "Pronim",
                false,
                "nfse.xsd",
                "1.00",
                kAbrasf1,
                kV1,
                {Op::Gerar, Op::EnviarSincrono, Op::Substituir}},
        kWebISS),
    // One folder may hold the files of two layouts (Betha's 1.00 and 2.02): the provider names which.
    [](const ::testing::TestParamInfo<Familia> &i) { return std::string(i.param.pasta) + "_" + i.param.provedor; });
} // namespace

// São José dos Campos reads the national namespace with one slash after the scheme, which the program writes before
// signing: every signature verifies in the text as sent (each RPS signed again in the batch), and the messages are
// those of the published schema but for that slash.
TEST(EsquemasDSFSJC, BarraUnicaNoTextoEnviadoAssinaturasConferemEEstruturaDoSchema)
{
    const Familia f{
        "DSF/SJCSP", "DSFSJC", false, "nfse.xsd", "1.00", kAbrasf2, kV1, {}, {{"Geral", "Identificador", "Id"}}};
    TPastaTemp arquivo;
    GravarArquivo(arquivo / "DSFSJC.ini", ArquivoDoProvedor(f));
    for (const Op op : f.oferecidas)
    {
        SCOPED_TRACE(Nome(op));
        Motor m("DSFSJC", true, arquivo.Caminho());
        Preparar(m, f);
        const Relato r = Executar(m, op, f.nfse);
        ASSERT_FALSE(m.servico->Requisicoes().empty()) << r.texto;
        const std::string dados = Dados(f, m.servico->Corpo(1));
        EXPECT_NE(dados.find("http:/www.abrasf.org.br/nfse.xsd"), std::string::npos) << dados;
        EXPECT_EQ(dados.find("http://www.abrasf.org.br/"), std::string::npos) << dados;
        int assinaturas = 0;
        EXPECT_EQ(VerificarAssinaturas(dados, assinaturas), "") << dados;
        if (op == Op::Enviar)
        {
            EXPECT_EQ(assinaturas, 2) << dados;
        }
        const std::string publicado = StringReplace(dados, "http:/www.abrasf.org.br/", "http://www.abrasf.org.br/");
        EXPECT_EQ(ValidarNoSchema(publicado, f.pasta, f.schema), "") << publicado;
    }
}
