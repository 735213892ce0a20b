// The NFS-e engine set up as the program sets it, against the local HTTPS test service answering as one provider,
// and the small text helpers the tests of the web services share.
#pragma once

#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <memory>
#include <regex>
#include <string>
#include <vector>

#include "base/DateTime.h"
#include "base/ZOVaUtil.h"
#include "fiscal/nfse/component/ZOVaNFSe.h"
#include "fiscal/nfse/webservices/ZOVaNFSeWebServices.h"
#include "testing/Arquivos.h"
#include "testing/DFeTestSupport.h"
#include "testing/SchemaXml.h"

namespace nfseteste
{
using namespace kivotest;
namespace fs = std::filesystem;

// Lets a test drive the NFS-e component end to end without leaving the machine. Motor writes a
// one-city configuration whose addresses lead to its own HTTPS service, Responder leaves the
// answers in the folder that service was given, and Rps queues filled-in notes. Executar then runs
// one Op and folds both ways of failing, a false result and an exception, into a Relato. Around
// these stand builders for SOAP and invoice texts, small text extractors, and a signature check
// done by xmlsec1. Answers have to be in place before the operation that needs them runs.
inline const std::string kNs2 = "http://www.abrasf.org.br/nfse.xsd";
inline const std::string kNs1 = "http://www.abrasf.org.br/ABRASF/arquivos/nfse.xsd";
inline const std::string kSoap11 = "http://schemas.xmlsoap.org/soap/envelope/";

// Notes filled here differ only in their number. The amounts agree with one another, 100 at 5
// percent giving the ISS of 5, and CompNfse1 answers with the same figures, so a change to one has
// to be carried to the other.
inline void Preencher(TNFSe &n, const std::string &numero)
{
    n.IdentificacaoRps.Numero = numero;
    n.IdentificacaoRps.Serie = "A";
    n.IdentificacaoRps.Tipo = trRPS;
    // The date counts whole days and the time is a fraction of a day, so the sum is one moment:
    // 10:20:30 adds 37230/86400, about 0.431.
    n.DataEmissao = TDateTime{EncodeDate(2024, 3, 15).fValue + EncodeTime(10, 20, 30, 0).fValue};
    n.Status = srNormal;
    n.NaturezaOperacao = no50; // one the 1.00 schema accepts
    n.OptanteSimplesNacional = snSim;
    n.IncentivadorCultural = snNao;
    n.Prestador.Cnpj = "11.222.333/0001-81";
    n.Prestador.InscricaoMunicipal = "123456";
    auto &s = n.Servico;
    s.ItemListaServico = "05.09";
    s.CodigoTributacaoMunicipio = "0509";
    s.Discriminacao = "Banho e tosa";
    s.CodigoMunicipio = "5103403";
    s.CodigoPais = 1058;
    s.ExigibilidadeISS = exiExigivel;
    s.MunicipioIncidencia = 5103403;
    s.Valores.ValorServicos = Currency::fromText("100");
    s.Valores.ValorIss = Currency::fromText("5");
    s.Valores.Aliquota = 5;
    s.Valores.IssRetido = stNormal;
    auto &t = n.Tomador;
    t.IdentificacaoTomador.CpfCnpj = "123.456.789-09";
    t.RazaoSocial = "MARIA DA SILVA";
    t.Endereco.Endereco = "Avenida Brasil";
    t.Endereco.Numero = "55";
    t.Endereco.Bairro = "Jardim";
    t.Endereco.CodigoMunicipio = "5103403";
    t.Endereco.UF = "MT";
    t.Endereco.CEP = "78000000";
}

// The body is inserted as it stands, so it must already be well-formed XML; text that should
// arrive as text has to go through Escapar first.
inline std::string Soap11(const std::string &corpo)
{
    return "<?xml version=\"1.0\" encoding=\"utf-8\"?><soap:Envelope xmlns:soap=\"" + kSoap11 + "\"><soap:Body>" +
           corpo + "</soap:Body></soap:Envelope>";
}

inline std::string Escapar(const std::string &t)
{
    std::string r;
    // Going character by character keeps the ampersands of the replacements from being escaped
    // again: "a<b&c" gives "a&lt;b&amp;c". Quotes stay as they are, which suits element content
    // but not attribute values.
    for (char c : t)
        r += c == '<' ? "&lt;" : c == '>' ? "&gt;" : c == '&' ? "&amp;" : std::string(1, c);
    return r;
}

// The 2.04 answer travels as the text of outputXML, as nfse.wsdl's string parts carry it.
inline std::string Resposta204(const std::string &operacao, const std::string &xml)
{
    return Soap11("<" + operacao + "Response xmlns=\"http://nfse.abrasf.org.br\"><outputXML>" + Escapar(xml) +
                  "</outputXML></" + operacao + "Response>");
}

inline std::string Desescapar(std::string t)
{
    // The ampersand has to come last. "&amp;lt;" then ends as "&lt;", one level undone; replaced
    // first, it would become "&lt;" early and be turned into "<" by the next step.
    for (auto [de, para] : {std::pair{"&lt;", "<"}, {"&gt;", ">"}, {"&quot;", "\""}, {"&#39;", "'"}, {"&amp;", "&"}})
        t = std::regex_replace(t, std::regex(de), para);
    return t;
}

// The text between the first a and the first b after it. An empty result means either that a mark
// is missing or that nothing stands between them.
inline std::string Entre(const std::string &t, const std::string &a, const std::string &b)
{
    const size_t i = t.find(a);
    if (i == std::string::npos)
        return {};
    // Searching from the end of a lets both marks be the same text. In "<a>x</a>" with "<a>" and
    // "</a>", i is 0 and j is 4, so one character is taken from position 3.
    const size_t j = t.find(b, i + a.size());
    return j == std::string::npos ? std::string() : t.substr(i + a.size(), j - i - a.size());
}

inline size_t Ocorrencias(const std::string &t, const std::string &s)
{
    size_t n = 0;
    // Advancing by one, not by the length of s, counts overlapping matches too: "aa" occurs twice
    // in "aaa".
    for (size_t p = t.find(s); p != std::string::npos; p = t.find(s, p + 1))
        ++n;
    return n;
}

// Reads a string value written with exactly one space after the colon. The key goes into the
// pattern unescaped, so it must hold no regex characters. Of the JSON escapes only \" is undone; a
// \n stays as two characters.
inline std::string Valor(const std::string &jsonLinha, const std::string &chave)
{
    std::smatch m;
    if (std::regex_search(jsonLinha, m, std::regex("\"" + chave + "\": \"((?:[^\"\\\\]|\\\\.)*)\"")))
        return std::regex_replace(m[1].str(), std::regex("\\\\\""), "\"");
    return {};
}

// The engine set up as the program sets it, against the local service, for one ABRASF provider.
struct Motor
{
    // Members are destroyed in reverse order, so the engine goes before the service it talks to,
    // and the service before the answer folder it was given.
    TPastaTemp pasta;
    TPastaTemp respostas;
    std::unique_ptr<TServicoHTTPS> servico;
    TZOVaNFSe nfse;
    std::vector<unsigned> pausas;
    std::vector<std::string> log;

    explicit Motor(const std::string &provedor, bool exigirCliente = true,
                   const std::string &origem = KIVO_NFSE_DATA_DIR)
    {
        servico = std::make_unique<TServicoHTTPS>(TServicoHTTPS::Opcoes{false, exigirCliente, respostas.Caminho()});
        const std::string url = servico->URL("/nfse").substr(8);
        // The provider file goes beside Cidades.ini, since both paths below point to this folder.
        // copy_file throws when the source is missing, so a wrong provider name ends the
        // construction here.
        fs::copy_file(origem + "/" + provedor + ".ini", pasta / (provedor + ".ini"));
        // Both environments get the same address, so a request built from either name stays on the
        // local service.
        GravarArquivo(pasta / "Cidades.ini", "[5103403]\nProvedor=" + provedor + "\nNome=Cuiabá\nUF=MT\nNomeURL_H=" +
                                                 url + "\nNomeURL_P=" + url + "\n");
        const auto &c = TCertificadosTeste::Instancia();
        auto &cfg = nfse.Configuracoes();
        cfg.Geral().setSSLLib(libOpenSSL);
        cfg.Certificados().setArquivoPFX(c.PFXModerno);
        cfg.Certificados().setSenha(c.Senha);
        cfg.WebServices().setArquivoCA(c.CA);
        cfg.WebServices().Ambiente = taHomologacao;
        cfg.Arquivos().setPathSalvar(pasta / "salvos");
        cfg.Arquivos().setPathSchemas(PastaSchemas() + "/nfse/ABRASF");
        cfg.Arquivos().PathNFSe = pasta / "nfse";
        cfg.Geral().PathIniCidades = pasta.Caminho();
        cfg.Geral().PathIniProvedor = pasta.Caminho();
        // This call reads Cidades.ini and the provider file, so both files and both paths must be
        // in place before it.
        cfg.Geral().setCodigoMunicipio(5103403);
        // The same CNPJ that Preencher writes with punctuation, here as bare digits.
        cfg.Geral().Emitente.CNPJ = "11222333000181";
        cfg.Geral().Emitente.InscMun = "123456";
        cfg.Geral().Emitente.RazSocial = "PET SHOP TESTE LTDA";
        // The waits the engine asks for are recorded instead of slept through, so tests run at
        // once and can check the requested milliseconds. The lambdas hold this, so a Motor must
        // stay at the address where it was built.
        nfse.Aguardar = [this](unsigned ms) { pausas.push_back(ms); };
        nfse.OnGerarLog = [this](const std::string &l, bool &) { log.push_back(l); };
    }
    void Rps(const std::string &numero) { Preencher(nfse.NotasFiscais().Add().NFSe(), numero); }
    // The file name is the action the answer belongs to, written into the folder the service
    // received at construction.
    void Responder(const std::string &acao, const std::string &texto) { GravarArquivo(respostas / acao, texto); }
    // Returns an empty text when f ends normally. Exceptions not derived from std::exception pass
    // through to the test.
    std::string Erro(const std::function<void()> &f)
    {
        try
        {
            f();
        }
        catch (const std::exception &e)
        {
            return e.what();
        }
        return {};
    }
};
// The operations of the component a test runs, by the name a trace shows.
enum class Op
{
    Enviar,
    EnviarSincrono,
    Gerar,
    TesteEnviar,
    ConsultarSituacao,
    ConsultarLote,
    ConsultarRps,
    ConsultarNFSe,
    Cancelar,
    Substituir
};

// There is no default case, so compilers that warn about unhandled enumerators can point out a new
// Op. Such an Op also needs a case in MsgDoServico and in Executar, where a missing one would just
// report false.
inline const char *Nome(Op op)
{
    switch (op)
    {
    case Op::Enviar: return "envio do lote";
    case Op::EnviarSincrono: return "envio sincrono";
    case Op::Gerar: return "geracao";
    case Op::TesteEnviar: return "envio de teste";
    case Op::ConsultarSituacao: return "situacao do lote";
    case Op::ConsultarLote: return "consulta do lote";
    case Op::ConsultarRps: return "consulta por RPS";
    case Op::ConsultarNFSe: return "consulta da NFS-e";
    case Op::Cancelar: return "cancelamento";
    case Op::Substituir: return "substituicao";
    }
    return "";
}

// What the component told: its result, and the exception's text (or the service's message on a plain false).
struct Relato
{
    bool ok = false;
    std::string texto;
};

// Each case must name the web service object that the same Op uses in Executar; otherwise a plain
// false would be explained with another operation's message.
inline std::string MsgDoServico(TZOVaNFSe &n, Op op)
{
    auto &w = n.WebServices();
    switch (op)
    {
    case Op::Enviar: return w.EnviarLoteRPS.Msg;
    case Op::EnviarSincrono: return w.EnviarSincrono.Msg;
    case Op::Gerar: return w.GerarNFSe.Msg;
    case Op::TesteEnviar: return w.TesteEnvioLoteRPS.Msg;
    case Op::ConsultarSituacao: return w.ConsSitLoteRPS.Msg;
    case Op::ConsultarLote: return w.ConsLote.Msg;
    case Op::ConsultarRps: return w.ConsNFSeRps.Msg;
    case Op::ConsultarNFSe: return w.ConsNFSe.Msg;
    case Op::Cancelar: return w.CancNFSe.Msg;
    case Op::Substituir: return w.SubNFSe.Msg;
    }
    return {};
}

// Only ConsultarNFSe, Cancelar and Substituir use the nfse argument. The remaining arguments are
// fixed, and the RPS query asks for number 1 of series A, so it matches a note added with
// Rps("1").
inline Relato Executar(Motor &m, Op op, const std::string &nfse = "901")
{
    Relato r;
    try
    {
        TZOVaNFSe &n = m.nfse;
        switch (op)
        {
        case Op::Enviar: r.ok = n.Enviar("1", false); break;
        case Op::EnviarSincrono: r.ok = n.EnviarSincrono("1", false); break;
        case Op::Gerar: r.ok = n.Gerar(1, 1, false); break;
        case Op::TesteEnviar: r.ok = n.TesteEnviar("1"); break;
        case Op::ConsultarSituacao: r.ok = n.ConsultarSituacao("123", "1"); break;
        case Op::ConsultarLote: r.ok = n.ConsultarLoteRps("1", "123"); break;
        case Op::ConsultarRps: r.ok = n.ConsultarNFSeporRps("1", "A", "1"); break;
        // The range covers all of March 2024 and so includes the emission date that Preencher
        // sets, the 15th.
        case Op::ConsultarNFSe: r.ok = n.ConsultarNFSe(EncodeDate(2024, 3, 1), EncodeDate(2024, 3, 31), nfse); break;
        case Op::Cancelar: r.ok = n.CancelarNFSe("1", nfse, "Servico nao prestado"); break;
        case Op::Substituir: r.ok = n.SubstituirNFSe("1", nfse, "Servico nao prestado"); break;
        }
        // On success the text stays empty, so a test can compare it without looking at ok first.
        if (!r.ok)
            r.texto = MsgDoServico(n, op);
    }
    catch (const std::exception &e)
    {
        r.ok = false;
        r.texto = e.what();
    }
    return r;
}

// A structurally complete signature, as a provider puts it on each NFS-e it returns (the engine does not check it).
inline const std::string kAssinaturaProvedor =
    "<Signature xmlns=\"http://www.w3.org/2000/09/xmldsig#\"><SignedInfo><CanonicalizationMethod "
    "Algorithm=\"http://www.w3.org/TR/2001/REC-xml-c14n-20010315\"/><SignatureMethod "
    "Algorithm=\"http://www.w3.org/2000/09/xmldsig#rsa-sha1\"/><Reference URI=\"\"><DigestMethod "
    "Algorithm=\"http://www.w3.org/2000/09/xmldsig#sha1\"/><DigestValue>AAAA</DigestValue></Reference></SignedInfo>"
    "<SignatureValue>AAAA</SignatureValue></Signature>";

// An ABRASF 1.00 invoice as the provider returns it, for the RPS of the given number.
inline std::string CompNfse1(const std::string &rps, const std::string &numero, const std::string &codigo,
                             const std::string &data)
{
    // The arguments are inserted unescaped, and no namespace is declared on CompNfse, so it takes
    // the default one of the element around it. The rate is the fraction 0.05 here, where
    // Preencher sets 5; both give an ISS of 5.00 on 100.00.
    return "<CompNfse><Nfse><InfNfse id=\"nfse" + numero + "\"><Numero>" + numero + "</Numero><CodigoVerificacao>" +
           codigo + "</CodigoVerificacao><DataEmissao>" + data + "</DataEmissao><IdentificacaoRps><Numero>" + rps +
           "</Numero><Serie>A</Serie><Tipo>1</Tipo></IdentificacaoRps><DataEmissaoRps>2024-03-15</DataEmissaoRps>"
           "<NaturezaOperacao>50</NaturezaOperacao><OptanteSimplesNacional>1</OptanteSimplesNacional>"
           "<IncentivadorCultural>2</IncentivadorCultural><Competencia>2024-03-15T00:00:00</Competencia><Servico>"
           "<Valores><ValorServicos>100.00</ValorServicos><IssRetido>2</IssRetido><ValorIss>5.00</ValorIss>"
           "<BaseCalculo>100.00</BaseCalculo><Aliquota>0.05</Aliquota><ValorLiquidoNfse>100.00</ValorLiquidoNfse>"
           "</Valores><ItemListaServico>05.09</ItemListaServico><Discriminacao>Banho e tosa</Discriminacao>"
           "<CodigoMunicipio>5103403</CodigoMunicipio></Servico><PrestadorServico><IdentificacaoPrestador><Cnpj>"
           "11222333000181</Cnpj><InscricaoMunicipal>123456</InscricaoMunicipal></IdentificacaoPrestador>"
           "<RazaoSocial>PET SHOP TESTE LTDA</RazaoSocial><Endereco><Endereco>Rua A</Endereco><Numero>1</Numero>"
           "<Bairro>Centro</Bairro><CodigoMunicipio>5103403</CodigoMunicipio><Uf>MT</Uf><Cep>78000000</Cep>"
           "</Endereco></PrestadorServico><OrgaoGerador><CodigoMunicipio>5103403</CodigoMunicipio><Uf>MT</Uf>"
           "</OrgaoGerador></InfNfse>" +
           kAssinaturaProvedor + "</Nfse></CompNfse>";
}

// xmlsec1 on the n-th signature of the document, the given elements identified by the attribute; "" when it
// verifies.
inline std::string VerificarAssinatura(const std::string &xml, int n, const std::string &idAttr,
                                       const std::vector<std::string> &elementos)
{
    TPastaTemp p;
    GravarArquivo(p / "doc.xml", xml);
    std::string cmd = "xmlsec1 --verify --trusted-pem " + Citar(TCertificadosTeste::Instancia().CA);
    // Without a DTD xmlsec1 cannot know which attribute is an identifier, and a reference such as
    // "#lote1" would find nothing. Names go on the command line unquoted, so they must be plain
    // element names.
    for (const auto &e : elementos)
        cmd += " --id-attr:" + idAttr + " " + e;
    // The parentheses make n count from 1 over the whole document; without them it would count
    // among the signatures of each parent. Error output is merged so that the returned text holds
    // the reason.
    cmd += " --node-xpath " + Citar("(//*[local-name()='Signature'])[" + std::to_string(n) + "]") + " " +
           Citar(p / "doc.xml") + " 2>&1";
    std::string saida;
    // The qualification is needed because the Executar of this namespace hides the one that runs
    // commands.
    return kivotest::Executar(cmd, &saida) == 0 ? std::string() : saida;
}

} // namespace nfseteste
