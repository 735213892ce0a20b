// AutoridadeTeste.cpp - the local tax authority of the NF-e tests: routing by SOAP action, checks, state, answers.
//
// Layouts of the messages: Manual de Orientação do Contribuinte 7.0 (NT 2016.002 for 4.00), the distribution
// service of NT 2014.002 and the NFC-e CSC administration of NT 2015.002.
#include "testing/AutoridadeTeste.h"

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstring>
#include <ctime>
#include <deque>
#include <map>
#include <mutex>
#include <optional>
#include <stdexcept>
#include <thread>

#include <strings.h>

#include <libxml/parser.h>
#include <libxml/tree.h>
#include <openssl/evp.h>
#include <zlib.h>

#include "testing/Arquivos.h"
#include "testing/DFeTestSupport.h"
#include "testing/HttpsTestServer.h"
#include "testing/SchemaXml.h"

namespace kivotest
{
namespace
{
// Plays the tax authority for NF-e, NFC-e and MDF-e behind a local HTTPS server. Atender receives
// a request, finds its service by SOAP action, takes the planned answer if there is one, unpacks
// and schema-checks the message, and lets Responder pass it to the service's method. Those methods
// share one TEstado under one mutex: authorisations fill documentos, accepted events fill eventos,
// and the queries answer from both. Schema and signature errors are kept in the request's record
// and, unless a plan says otherwise, turn into rejections. Tests plan answers through
// TAutoridadeTeste before sending, and read the records afterwards.
constexpr const char *kNs = "http://www.portalfiscal.inf.br/nfe";
constexpr const char *kVerAplic = "SEFAZ-TESTE-1.0";

// One row per service: the last segment of its SOAP action, the address path, the WSDL service the answer's
// result element is qualified by, that element, the request's root element and its schema file stem.
struct TRota
{
    TServicoSefaz servico;
    const char *acao, *caminho, *wsdl, *resultado, *raiz, *schema;
};
// An empty schema stem turns validation off for that row. The root element and the stem are
// separate columns because they can differ, as in "ConsCad" and "consCad", or "MDFe" and "mdfe".
constexpr TRota kRotas[] = {
    {TServicoSefaz::Status, "nfeStatusServicoNF", "/nfe/status", "NFeStatusServico4", "nfeResultMsg", "consStatServ",
     "consStatServ"},
    {TServicoSefaz::Autorizacao, "nfeAutorizacaoLote", "/nfe/autorizacao", "NFeAutorizacao4", "nfeResultMsg", "enviNFe",
     "enviNFe"},
    {TServicoSefaz::RetAutorizacao, "nfeRetAutorizacaoLote", "/nfe/retautorizacao", "NFeRetAutorizacao4",
     "nfeResultMsg", "consReciNFe", "consReciNFe"},
    {TServicoSefaz::Consulta, "nfeConsultaNF", "/nfe/consulta", "NFeConsultaProtocolo4", "nfeResultMsg", "consSitNFe",
     "consSitNFe"},
    {TServicoSefaz::Inutilizacao, "nfeInutilizacaoNF", "/nfe/inutilizacao", "NFeInutilizacao4", "nfeResultMsg",
     "inutNFe", "inutNFe"},
    {TServicoSefaz::Evento, "nfeRecepcaoEvento", "/nfe/evento", "NFeRecepcaoEvento4", "nfeResultMsg", "envEvento",
     "envEvento"},
    {TServicoSefaz::Cadastro, "consultaCadastro", "/nfe/cadastro", "CadConsultaCadastro4", "nfeResultMsg", "ConsCad",
     "consCad"},
    {TServicoSefaz::Distribuicao, "nfeDistDFeInteresse", "/an/distribuicao", "NFeDistribuicaoDFe",
     "nfeDistDFeInteresseResult", "distDFeInt", "distDFeInt"},
    // No schema of the CSC administration is published with the package: its request is not validated.
    {TServicoSefaz::CSC, "admCscNFCe", "/nfce/csc", "CscNFCe", "cscNFCeResult", "admCscNFCe", ""},
    {TServicoSefaz::MDFeStatus, "mdfeStatusServicoMDF", "/mdfe/status", "MDFeStatusServico",
     "mdfeStatusServicoMDFResult", "consStatServMDFe", "consStatServMDFe"},
    {TServicoSefaz::MDFeRecepcao, "mdfeRecepcaoLote", "/mdfe/recepcao", "MDFeRecepcao", "mdfeRecepcaoLoteResult",
     "enviMDFe", "enviMDFe"},
    {TServicoSefaz::MDFeRecepcaoSinc, "mdfeRecepcao", "/mdfe/recepcaosinc", "MDFeRecepcaoSinc", "mdfeRecepcaoResult",
     "MDFe", "mdfe"},
    {TServicoSefaz::MDFeRetRecepcao, "mdfeRetRecepcao", "/mdfe/retrecepcao", "MDFeRetRecepcao", "mdfeRetRecepcaoResult",
     "consReciMDFe", "consReciMDFe"},
    {TServicoSefaz::MDFeEvento, "mdfeRecepcaoEvento", "/mdfe/evento", "MDFeRecepcaoEvento", "mdfeRecepcaoEventoResult",
     "eventoMDFe", "eventoMDFe"},
    {TServicoSefaz::MDFeConsulta, "mdfeConsultaMDF", "/mdfe/consulta", "MDFeConsulta", "mdfeConsultaMDFResult",
     "consSitMDFe", "consSitMDFe"},
    {TServicoSefaz::MDFeNaoEncerrados, "mdfeConsNaoEnc", "/mdfe/naoencerrados", "MDFeConsNaoEnc",
     "mdfeConsNaoEncResult", "consMDFeNaoEnc", "consMDFeNaoEnc"},
    {TServicoSefaz::MDFeDistribuicao, "mdfeDistDFeInteresse", "/mdfe/distribuicao", "MDFeDistribuicaoDFe",
     "mdfeDistDFeInteresseResult", "distMDFe", "distMDFe"},
};

constexpr const char *kNsMDFe = "http://www.portalfiscal.inf.br/mdfe";
// Atender appends the stem, "_v", the version and ".xsd", which gives for example
// consStatServMDFe_v3.00.xsd in this folder.
constexpr const char *kPacoteMDFe = "mdfe/PL_MDFe_300b_NT012025_1.03/";

// Decides the namespace of the answer's envelope and the schema folder. An MDF-e service left out
// of this list would be validated and answered as an NF-e one.
bool EhMDFe(TServicoSefaz s)
{
    return s == TServicoSefaz::MDFeStatus || s == TServicoSefaz::MDFeRecepcao || s == TServicoSefaz::MDFeRecepcaoSinc ||
           s == TServicoSefaz::MDFeRetRecepcao || s == TServicoSefaz::MDFeEvento || s == TServicoSefaz::MDFeConsulta ||
           s == TServicoSefaz::MDFeNaoEncerrados || s == TServicoSefaz::MDFeDistribuicao;
}

// The detail schema and element of an MDF-e event type.
std::pair<std::string, std::string> DetalheMDFe(const std::string &tpEvento)
{
    if (tpEvento == "110111")
        return {"evCancMDFe", "evCancMDFe"};
    if (tpEvento == "110112")
        return {"evEncMDFe", "evEncMDFe"};
    if (tpEvento == "110114")
        return {"evIncCondutorMDFe", "evIncCondutorMDFe"};
    // Here the schema file and the element have different names, which is why both are returned.
    if (tpEvento == "110115")
        return {"evInclusaoDFeMDFe", "evIncDFeMDFe"};
    if (tpEvento == "110116")
        return {"evPagtoOperMDFe", "evPagtoOperMDFe"};
    // An unknown type gives two empty strings, which MDFeEvento records as a schema error.
    return {};
}

// "" when the bytes are gzip (1f 8b 08) with modification time 0 and operating system 255, else why not.
std::string ConferirGzip(const std::string &z)
{
    // The fixed part of a gzip header has ten bytes, so testing the size first keeps the indexes
    // up to 9 in range. Bytes 4 to 7 hold the modification time and byte 9 the operating system.
    // The casts matter because 0x8b and 0xff are negative where char is signed.
    if (z.size() < 10 || (unsigned char)z[0] != 0x1f || (unsigned char)z[1] != 0x8b || z[2] != 8)
        return "não é gzip";
    if (z[4] || z[5] || z[6] || z[7])
        return "gzip com data de modificação";
    if ((unsigned char)z[9] != 0xff)
        return "gzip com sistema operacional " + std::to_string((unsigned char)z[9]);
    return {};
}

// nullptr for a service without a row; URL and NomeServicoSefaz turn that into a placeholder text.
const TRota *RotaDe(TServicoSefaz s)
{
    for (const auto &r : kRotas)
        if (r.servico == s)
            return &r;
    return nullptr;
}

// The usual texts of the codes this authority gives (the manual's table of answer codes).
struct TMotivo
{
    int cStat;
    const char *texto;
};
// A code that is not listed, 106 for instance, gets the generic text from Motivo. The MDF-e
// methods write their own texts where the wording has to say MDF-e.
constexpr TMotivo kMotivos[] = {
    {100, "Autorizado o uso da NF-e"},
    {101, "Cancelamento de NF-e homologado"},
    {102, "Inutilizacao de numero homologado"},
    {103, "Lote recebido com sucesso"},
    {104, "Lote processado"},
    {105, "Lote em processamento"},
    {107, "Servico em Operacao"},
    {108, "Servico Paralisado Momentaneamente (curto prazo)"},
    {109, "Servico Paralisado sem Previsao"},
    {110, "Uso Denegado"},
    {111, "Consulta cadastro com uma ocorrencia"},
    {128, "Lote de Evento Processado"},
    {135, "Evento registrado e vinculado a NF-e"},
    {137, "Nenhum documento localizado para o Destinatario"},
    {138, "Documento localizado para o Destinatario"},
    {150, "Consulta de CSC realizada com sucesso"},
    {151, "Solicitacao de novo CSC realizada com sucesso"},
    {152, "Revogacao de CSC realizada com sucesso"},
    {204, "Rejeicao: Duplicidade de NF-e"},
    {215, "Rejeicao: Falha no schema XML"},
    {217, "Rejeicao: NF-e nao consta na base de dados da SEFAZ"},
    {222, "Rejeicao: Protocolo de Autorizacao de Uso difere do cadastrado"},
    {241, "Rejeicao: Um numero da faixa ja foi utilizado"},
    {256, "Rejeicao: Uma NF-e da faixa ja esta inutilizada na Base de dados da SEFAZ"},
    {297, "Rejeicao: Assinatura difere do calculado"},
    {301, "Uso Denegado: Irregularidade fiscal do emitente"},
    {302, "Uso Denegado: Irregularidade fiscal do destinatario"},
    {494, "Rejeicao: Chave de Acesso inexistente"},
    {563, "Rejeicao: Ja existe pedido de Inutilizacao com a mesma faixa de inutilizacao"},
    {573, "Rejeicao: Duplicidade de Evento"},
};

// A text given in `dado` wins over the table. Motivo(999) gives "Rejeicao: codigo 999".
std::string Motivo(int cStat, const std::string &dado = "")
{
    if (!dado.empty())
        return dado;
    for (const auto &m : kMotivos)
        if (m.cStat == cStat)
            return m.texto;
    return "Rejeicao: codigo " + std::to_string(cStat);
}

// Codes under which the authority keeps the document (its number is used).
bool Registra(int cStat)
{
    // Rejections such as 204 or 297 are not here, so a refused document leaves no trace and the
    // same key can be sent again and authorised.
    return cStat == 100 || cStat == 110 || cStat == 150 || cStat == 301 || cStat == 302 || cStat == 303;
}

// ----- XML ----------------------------------------------------------------------------------------------------

struct LiberarDoc
{
    void operator()(xmlDoc *d) const { xmlFreeDoc(d); }
};
using Doc = std::unique_ptr<xmlDoc, LiberarDoc>;

// Malformed text gives a null Doc and prints nothing, so callers test the result. XML_PARSE_NONET
// keeps the parser from fetching anything over the network.
Doc Ler(const std::string &xml)
{
    return Doc(xmlReadMemory(xml.data(), int(xml.size()), nullptr, nullptr,
                             XML_PARSE_NONET | XML_PARSE_NOERROR | XML_PARSE_NOWARNING));
}

// The first element of that local name at or below the nodes of the chain (depth first, document order).
xmlNode *Achar(xmlNode *n, const std::string &nome)
{
    // The walk covers the siblings of n as well as what is below it, so callers pass
    // node->children to search inside a node. The name compared is the local one, so a namespace
    // prefix makes no difference. A null start gives nullptr.
    for (; n; n = n->next)
    {
        if (n->type != XML_ELEMENT_NODE)
            continue;
        if (nome == reinterpret_cast<const char *>(n->name))
            return n;
        if (xmlNode *r = Achar(n->children, nome))
            return r;
    }
    return nullptr;
}

// Looks at direct children only, unlike Achar, and returns each match in document order; this is
// how the documents or events of a batch are listed. A null parent gives an empty list.
std::vector<xmlNode *> Filhos(xmlNode *pai, const std::string &nome)
{
    std::vector<xmlNode *> r;
    for (xmlNode *n = pai ? pai->children : nullptr; n; n = n->next)
        if (n->type == XML_ELEMENT_NODE && nome == reinterpret_cast<const char *>(n->name))
            r.push_back(n);
    return r;
}

// xmlNodeGetContent joins the text of everything below the node and returns a buffer that the
// caller must free, so it is copied to a string first.
std::string Conteudo(xmlNode *n)
{
    if (!n)
        return {};
    xmlChar *c = xmlNodeGetContent(n);
    std::string s = c ? reinterpret_cast<const char *>(c) : "";
    xmlFree(c);
    return s;
}

// Searches below `dentro`, never the node itself, and takes the first match: Texto(msg,
// "tpEvento") on a batch gives the type of its first event. A missing element and an empty one
// both give "".
std::string Texto(xmlNode *dentro, const std::string &nome)
{
    return dentro ? Conteudo(Achar(dentro->children, nome)) : std::string();
}

// A null node and a missing attribute both give "", so callers can chain this with Achar without
// testing in between.
std::string Atributo(xmlNode *n, const char *nome)
{
    xmlChar *v = n ? xmlGetProp(n, reinterpret_cast<const xmlChar *>(nome)) : nullptr;
    std::string s = v ? reinterpret_cast<const char *>(v) : "";
    xmlFree(v);
    return s;
}

// The element as a document of its own: the namespaces it uses from its ancestors are declared on it, so its
// canonical form (and a signature over it) is the one it had where the client signed it.
std::string Isolado(xmlNode *n)
{
    Doc d(xmlNewDoc(reinterpret_cast<const xmlChar *>("1.0")));
    xmlNode *c = xmlDocCopyNode(n, d.get(), 1);
    xmlDocSetRootElement(d.get(), c);
    xmlBuffer *b = xmlBufferCreate();
    // The last two arguments ask for no indentation: added white space would become part of the
    // signed content and change its digest.
    xmlNodeDump(b, d.get(), c, 0, 0);
    std::string s(reinterpret_cast<const char *>(xmlBufferContent(b)), size_t(xmlBufferLength(b)));
    xmlBufferFree(b);
    return s;
}

// Works character by character, so an ampersand it has just written is not escaped again: "a<b &
// c" becomes "a&lt;b &amp; c". Apostrophes stay, since the attributes written here use double
// quotes.
std::string Escapar(const std::string &s)
{
    std::string r;
    for (char c : s)
        switch (c)
        {
        case '&': r += "&amp;"; break;
        case '<': r += "&lt;"; break;
        case '>': r += "&gt;"; break;
        case '"': r += "&quot;"; break;
        default: r += c;
        }
    return r;
}

// For plain values only: the value is escaped, so nested elements have to be joined by hand around
// the calls.
std::string Tag(const std::string &nome, const std::string &valor)
{
    return "<" + nome + ">" + Escapar(valor) + "</" + nome + ">";
}

// ----- Base64 and gzip ----------------------------------------------------------------------------------------

std::string Base64(const std::string &dados)
{
    // Base64 needs four characters for each group of three bytes, rounded up, and EVP_EncodeBlock
    // adds a terminating zero. Ten bytes make 4 * 4 + 1 = 17, and the resize brings that back to
    // 16.
    std::string r(4 * ((dados.size() + 2) / 3) + 1, '\0');
    const int n = EVP_EncodeBlock(reinterpret_cast<unsigned char *>(r.data()),
                                  reinterpret_cast<const unsigned char *>(dados.data()), int(dados.size()));
    r.resize(size_t(n));
    return r;
}

std::string DeBase64(std::string b64)
{
    // EVP_DecodeBlock needs a length that is a multiple of four, so line breaks and blanks from a
    // formatted message are taken out first.
    std::erase_if(b64, [](char c) { return c == '\n' || c == '\r' || c == ' ' || c == '\t'; });
    std::string r(3 * (b64.size() / 4) + 3, '\0');
    const int n = EVP_DecodeBlock(reinterpret_cast<unsigned char *>(r.data()),
                                  reinterpret_cast<const unsigned char *>(b64.data()), int(b64.size()));
    if (n < 0)
        return {};
    size_t tam = size_t(n);
    // EVP_DecodeBlock counts the padding as decoded zero bytes. "QQ==" decodes to 3 bytes, and the
    // two equals signs take off 2, which leaves the single byte "A".
    for (size_t i = b64.size(); i > 0 && b64[i - 1] == '=' && tam > 0; --i)
        --tam;
    r.resize(tam);
    return r;
}

std::string Gzip(const std::string &dados)
{
    z_stream z{};
    // 15 is the largest window, and adding 16 asks zlib for a gzip wrapper in place of its own
    // format. Gunzip passes the same sum.
    deflateInit2(&z, Z_DEFAULT_COMPRESSION, Z_DEFLATED, 15 + 16, 8, Z_DEFAULT_STRATEGY);
    // deflateBound needs the initialised stream and gives room for the worst case, so one deflate
    // call with Z_FINISH writes everything.
    std::string r(deflateBound(&z, uLong(dados.size())) + 32, '\0');
    z.next_in = reinterpret_cast<Bytef *>(const_cast<char *>(dados.data()));
    z.avail_in = uInt(dados.size());
    z.next_out = reinterpret_cast<Bytef *>(r.data());
    z.avail_out = uInt(r.size());
    deflate(&z, Z_FINISH);
    r.resize(z.total_out);
    deflateEnd(&z);
    return r;
}

std::string Gunzip(const std::string &dados)
{
    z_stream z{};
    inflateInit2(&z, 15 + 16);
    z.next_in = reinterpret_cast<Bytef *>(const_cast<char *>(dados.data()));
    z.avail_in = uInt(dados.size());
    std::string r;
    char buf[16384];
    int st = Z_OK;
    // The output is collected 16384 bytes at a time. Cut or damaged input makes inflate return
    // something other than Z_OK before the end mark, and then the result is "" and not the part
    // already unpacked.
    while (st == Z_OK)
    {
        z.next_out = reinterpret_cast<Bytef *>(buf);
        z.avail_out = sizeof buf;
        st = inflate(&z, Z_NO_FLUSH);
        r.append(buf, sizeof buf - z.avail_out);
    }
    inflateEnd(&z);
    return st == Z_STREAM_END ? r : std::string();
}

// ----- time ---------------------------------------------------------------------------------------------------

// Now in Brasília time, as the authorities write it.
std::string AgoraBrasilia()
{
    // The three hours are taken off before gmtime_r, so the time zone of the machine plays no
    // part: 12:00 UTC is written as 09:00:00-03:00. gmtime_r writes into a local tm, which matters
    // because several server threads may come here at once.
    const std::time_t t = std::time(nullptr) - 3 * 3600;
    std::tm tm{};
    gmtime_r(&t, &tm);
    char buf[40];
    std::strftime(buf, sizeof buf, "%Y-%m-%dT%H:%M:%S-03:00", &tm);
    return buf;
}

// Same form as AgoraBrasilia but with no shift; Distribuicao uses it for dhResp.
std::string AgoraUTC()
{
    const std::time_t t = std::time(nullptr);
    std::tm tm{};
    gmtime_r(&t, &tm);
    char buf[40];
    std::strftime(buf, sizeof buf, "%Y-%m-%dT%H:%M:%S-00:00", &tm);
    return buf;
}

// Zeros(7, 10) gives "0000000007". A number that is already wider is returned whole and not cut.
std::string Zeros(long long n, int largura)
{
    std::string s = std::to_string(n);
    return s.size() >= size_t(largura) ? s : std::string(size_t(largura) - s.size(), '0') + s;
}

// Assinar puts the Id of the signed element in place of @ID@, and xmlsec1 fills in the empty
// digest, signature value and certificate data.
constexpr const char *kModeloAssinatura =
    "<Signature xmlns=\"http://www.w3.org/2000/09/xmldsig#\"><SignedInfo><CanonicalizationMethod "
    "Algorithm=\"http://www.w3.org/TR/2001/REC-xml-c14n-20010315\"/><SignatureMethod "
    "Algorithm=\"http://www.w3.org/2000/09/xmldsig#rsa-sha1\"/><Reference URI=\"#@ID@\"><Transforms><Transform "
    "Algorithm=\"http://www.w3.org/2000/09/xmldsig#enveloped-signature\"/><Transform "
    "Algorithm=\"http://www.w3.org/TR/2001/REC-xml-c14n-20010315\"/></Transforms><DigestMethod "
    "Algorithm=\"http://www.w3.org/2000/09/xmldsig#sha1\"/><DigestValue></DigestValue></Reference></SignedInfo>"
    "<SignatureValue></SignatureValue><KeyInfo><X509Data/></KeyInfo></Signature>";
} // namespace

// ----- state --------------------------------------------------------------------------------------------------

struct TAutoridadeTeste::TEstado
{
    // One entry per access key, for NF-e and MDF-e alike. ProtMDFe leaves emitente, modelo, serie
    // and numero empty. autorizadaEm counts milliseconds from `inicio`.
    struct TDocumento
    {
        int cStat = 0;
        std::string nProt, protNFe, emitente, modelo, serie, numero;
        bool cancelada = false;
        long long autorizadaEm = -1;
    };
    struct TEventoRegistrado
    {
        std::string nProt, evento, retEvento; // the client's evento and the signed answer, both with namespace
    };
    // A number range that was granted, with both ends included. nProt is kept so that the same
    // request, sent again, can be answered with its first protocol.
    struct TFaixa
    {
        std::string cnpj, ano, modelo, serie;
        long long ini = 0, fin = 0;
        std::string nProt;
    };
    // A batch answered with a receipt. Its protocols are made on reception and held here;
    // pendentes is the number of receipt queries that still get "em processamento" before they are
    // handed over.
    struct TLote
    {
        int pendentes = 0;
        std::string protocolos, cUF, tpAmb;
    };

    TPastaTemp pasta;
    std::string UF = "SP";
    std::vector<std::string> confiaveis;
    // Guards the state below against the server's threads and the test's own. It is not recursive:
    // the service methods take it themselves, so Atender must have released it before calling
    // them, and the helpers that create protocols expect it to be held.
    mutable std::mutex trava;
    // A first-in, first-out queue per service: one request uses up one entry.
    std::map<TServicoSefaz, std::deque<TRespostaSefaz>> planejadas;
    std::map<TServicoSefaz, size_t> chegadas;
    std::map<TServicoSefaz, size_t> emAtraso;
    // The delay pattern set by AtrasarLotes: out of each group of atrasoCada batches,
    // atrasoQuantos wait. 0 in atrasoCada turns the pattern off.
    int atrasoCada = 0, atrasoQuantos = 0;
    unsigned atrasoLoteMs = 0;
    long long lotesChegados = 0;
    // A steady clock, so that the times given by AutorizadaEmMs can be compared even if the system
    // clock is changed during a test.
    const std::chrono::steady_clock::time_point inicio = std::chrono::steady_clock::now();
    long long Agora() const
    {
        return std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::steady_clock::now() - inicio).count();
    }
    // The outcome wanted for a key, used when its signature verifies; a bad signature is answered
    // with 297 first.
    std::map<std::string, int> resultadoChave;
    int processando = 0;
    std::map<std::string, TDocumento> documentos;
    std::map<std::string, TEventoRegistrado> eventos; // key + type + sequence
    std::vector<TFaixa> faixas;
    std::map<std::string, TLote> lotes;
    std::vector<std::pair<std::string, std::string>> distribuir; // schema, XML; NSU = position + 1
    std::vector<std::pair<std::string, std::string>> distribuirMDFe;
    std::vector<TPedidoSefaz> pedidos;
    long long proximoProtocolo = 1, proximoRecibo = 1;
    // Atomic because Evento, MDFeEvento and Inutilizacao call Verificar before they take the
    // mutex, so two threads may number files at the same moment.
    std::atomic<int> arquivos{0};
    // Its handler holds a raw pointer to this state, so the server has to end before the members
    // above are destroyed.
    std::unique_ptr<THttpsTestServer> servidor;

    // The IBGE code of the state (IBGE's table of federative units); an unknown abbreviation answers as SP.
    std::string cUF() const
    {
        // Reads UF, which TabelaServicos may change, so callers hold the mutex.
        static const std::map<std::string, std::string> kCodigos = {
            {"RO", "11"}, {"AC", "12"}, {"AM", "13"}, {"RR", "14"}, {"PA", "15"}, {"AP", "16"}, {"TO", "17"},
            {"MA", "21"}, {"PI", "22"}, {"CE", "23"}, {"RN", "24"}, {"PB", "25"}, {"PE", "26"}, {"AL", "27"},
            {"SE", "28"}, {"BA", "29"}, {"MG", "31"}, {"ES", "32"}, {"RJ", "33"}, {"SP", "35"}, {"PR", "41"},
            {"SC", "42"}, {"RS", "43"}, {"MS", "50"}, {"MT", "51"}, {"GO", "52"}, {"DF", "53"}};
        auto it = kCodigos.find(UF);
        return it == kCodigos.end() ? "35" : it->second;
    }

    // Caller holds the lock.
    std::string NovoProtocolo() { return "1" + cUF() + "26" + Zeros(proximoProtocolo++, 10); }
    // Receipts have 15 digits: the state code, a 1 and 12 digits of the counter, so the first one
    // for SP is 351000000000001. Protocols also have 15, from a counter of their own:
    // 135260000000001.
    std::string NovoRecibo() { return cUF() + "1" + Zeros(proximoRecibo++, 12); }

    // Removes the entry it returns. No entry means that the service answers from the state. The
    // caller holds the mutex, so two requests arriving together cannot get the same plan.
    std::optional<TRespostaSefaz> Planejada(TServicoSefaz s)
    {
        auto &fila = planejadas[s];
        if (fila.empty())
            return std::nullopt;
        TRespostaSefaz r = fila.front();
        fila.pop_front();
        return r;
    }

    // The running number keeps the files of concurrent checks apart inside the temporary folder.
    std::string Arquivo(const std::string &nome) { return pasta / (std::to_string(++arquivos) + "-" + nome); }

    // "" when every element verifies (xmlsec1 against the test CA and the trusted certificates).
    std::string Verificar(const std::string &xml, const std::string &elemento, const char *ns = kNs)
    {
        const std::string arq = Arquivo("verificar.xml");
        GravarArquivo(arq, xml);
        // The return value is the tool's own output, so what lands in ErroAssinatura says why the
        // check failed. A file added by ConfiarEm counts as one more trusted root.
        std::string cmd = "xmlsec1 --verify --trusted-pem " + Citar(TCertificadosTeste::Instancia().CA);
        for (const auto &c : confiaveis)
            cmd += " --trusted-pem " + Citar(c);
        // No DTD is loaded, so xmlsec1 has to be told that the attribute Id of this element is an
        // identifier; otherwise the "#..." reference in the signature finds nothing.
        cmd += " --id-attr:Id " + Citar(std::string(ns) + ":" + elemento) + " " + Citar(arq);
        std::string saida;
        return Executar(cmd, &saida) == 0 ? std::string() : (saida.empty() ? "xmlsec1 falhou" : saida);
    }

    // The element (its text declaring the NF-e namespace) with the authority's signature over the child that
    // carries the Id, put in before the element's end tag.
    std::string Assinar(const std::string &elemento, const std::string &inf, const std::string &id,
                        const char *ns = kNs)
    {
        std::string modelo = kModeloAssinatura;
        modelo.replace(modelo.find("@ID@"), 4, id);
        std::string doc = elemento;
        // The last "</" in the text starts the root's end tag, so the signature becomes the root's
        // last child. The element therefore has to be passed with nothing after its end tag.
        doc.insert(doc.rfind("</"), modelo);
        const std::string entrada = Arquivo("assinar.xml"), saida = Arquivo("assinado.xml");
        GravarArquivo(entrada, doc);
        const auto &c = TCertificadosTeste::Instancia();
        std::string rel;
        // Key and certificate go in as a pair separated by a comma, which lets xmlsec1 write the
        // certificate into the signature's empty X509Data.
        if (Executar("xmlsec1 --sign --privkey-pem " + Citar(c.ServidorKey + "," + c.ServidorCert) + " --id-attr:Id " +
                         Citar(std::string(ns) + ":" + inf) + " --output " + Citar(saida) + " " + Citar(entrada),
                     &rel) != 0)
            throw std::runtime_error("autoridade de teste: xmlsec1 não assinou: " + rel);
        std::string r = LerArquivo(saida);
        // The signed file starts with an XML declaration, which is not allowed in the middle of
        // another document. The declaration and the outer line breaks are cut, and both lie
        // outside the root, so the signature still holds.
        if (r.rfind("<?xml", 0) == 0)
            r.erase(0, r.find("?>") + 2);
        while (!r.empty() && (r.front() == '\n' || r.front() == '\r'))
            r.erase(0, 1);
        while (!r.empty() && (r.back() == '\n' || r.back() == '\r'))
            r.pop_back();
        return r;
    }

    TRespostaTeste Atender(const TRequisicaoTeste &req);
    std::string Responder(TPedidoSefaz &p, xmlNode *msg, const std::optional<TRespostaSefaz> &plan);
    std::string Status(xmlNode *msg, const std::optional<TRespostaSefaz> &plan);
    std::string Autorizacao(TPedidoSefaz &p, xmlNode *msg, const std::optional<TRespostaSefaz> &plan);
    std::string RetAutorizacao(xmlNode *msg, const std::optional<TRespostaSefaz> &plan);
    std::string Consulta(xmlNode *msg, const std::optional<TRespostaSefaz> &plan);
    std::string Inutilizacao(TPedidoSefaz &p, xmlNode *msg, const std::optional<TRespostaSefaz> &plan);
    std::string Evento(TPedidoSefaz &p, xmlNode *msg, const std::optional<TRespostaSefaz> &plan);
    std::string Cadastro(xmlNode *msg, const std::optional<TRespostaSefaz> &plan);
    std::string Distribuicao(xmlNode *msg, const std::optional<TRespostaSefaz> &plan);
    std::string CSC(xmlNode *msg, const std::optional<TRespostaSefaz> &plan);
    std::string MDFeStatus(xmlNode *msg, const std::optional<TRespostaSefaz> &plan);
    std::string MDFeRecepcao(TPedidoSefaz &p, xmlNode *msg, const std::optional<TRespostaSefaz> &plan);
    std::string MDFeRetRecepcao(xmlNode *msg, const std::optional<TRespostaSefaz> &plan);
    std::string MDFeEvento(TPedidoSefaz &p, xmlNode *msg, const std::optional<TRespostaSefaz> &plan);
    std::string MDFeConsulta(xmlNode *msg, const std::optional<TRespostaSefaz> &plan);
    std::string MDFeNaoEncerrados(xmlNode *msg, const std::optional<TRespostaSefaz> &plan);
    std::string MDFeDistribuicao(xmlNode *msg, const std::optional<TRespostaSefaz> &plan);
    // The signed protMDFe of one manifest (caller holds the lock).
    std::string ProtMDFe(const std::string &chave, const std::string &tpAmb, const std::string &digVal, int cStat);
    std::string ProtNFe(const std::string &chave, const std::string &tpAmb, const std::string &digVal, int cStat,
                        const std::string &xMotivo);
};

namespace
{
// The result element is put in a namespace formed from the document's base, "/wsdl/" and the WSDL
// service of the route; the message inside has to declare its own namespace, as Raiz does.
std::string Envelope(const TRota &rota, const std::string &mensagem)
{
    return std::string("<?xml version=\"1.0\" encoding=\"utf-8\"?><soap:Envelope "
                       "xmlns:soap=\"http://www.w3.org/2003/05/soap-envelope\" "
                       "xmlns:xsi=\"http://www.w3.org/2001/XMLSchema-instance\" "
                       "xmlns:xsd=\"http://www.w3.org/2001/XMLSchema\"><soap:Body><") +
           rota.resultado + " xmlns=\"" + (EhMDFe(rota.servico) ? kNsMDFe : kNs) + "/wsdl/" + rota.wsdl + "\">" +
           mensagem + "</" + rota.resultado + "></soap:Body></soap:Envelope>";
}

// A SOAP 1.2 fault that blames the receiver. The same body goes out for any status, so a planned
// 503 carries a readable text as well.
TRespostaTeste Falha(int status, const std::string &texto)
{
    TRespostaTeste r;
    r.status = status;
    r.motivo = status == 500 ? "Internal Server Error" : "Erro";
    r.cabecalhos = {"Content-Type: application/soap+xml; charset=utf-8"};
    r.corpo = "<?xml version=\"1.0\" encoding=\"utf-8\"?><soap:Envelope "
              "xmlns:soap=\"http://www.w3.org/2003/05/soap-envelope\"><soap:Body><soap:Fault><soap:Code><soap:Value>"
              "soap:Receiver</soap:Value></soap:Code><soap:Reason><soap:Text xml:lang=\"pt\">" +
              Escapar(texto) + "</soap:Text></soap:Reason></soap:Fault></soap:Body></soap:Envelope>";
    return r;
}

// The SOAP 1.2 action: the "action" parameter of the content type, or a SOAPAction header.
std::string AcaoDe(const TRequisicaoTeste &req)
{
    auto it = req.cabecalhos.find("content-type");
    // The content type is looked at first, and the SOAPAction header only when it names no action.
    // The 8 is the length of action=" and the text is taken up to the next quote.
    if (it != req.cabecalhos.end())
        if (size_t p = it->second.find("action=\""); p != std::string::npos)
            return it->second.substr(p + 8, it->second.find('"', p + 8) - p - 8);
    it = req.cabecalhos.find("soapaction");
    if (it == req.cabecalhos.end())
        return {};
    std::string a = it->second;
    std::erase(a, '"');
    return a;
}

// Before 4.00 the action is the service's WSDL name itself (Manual de Orientação 6.0, the 3.10 WSDLs).
struct TAcaoAntiga
{
    const char *acao;
    TServicoSefaz servico;
};
// Tried after kRotas and with exact case. Several old names lead to the same service, so a client
// using an older version reaches the same state.
constexpr TAcaoAntiga kAcoesAntigas[] = {
    {"NfeStatusServico2", TServicoSefaz::Status},       {"NfeAutorizacao", TServicoSefaz::Autorizacao},
    {"NfeRecepcao2", TServicoSefaz::Autorizacao},       {"NfeRetAutorizacao", TServicoSefaz::RetAutorizacao},
    {"NfeRetRecepcao2", TServicoSefaz::RetAutorizacao}, {"NfeConsulta2", TServicoSefaz::Consulta},
    {"NfeConsulta", TServicoSefaz::Consulta},           {"NfeInutilizacao2", TServicoSefaz::Inutilizacao},
    {"NfeInutilizacao", TServicoSefaz::Inutilizacao},   {"CadConsultaCadastro2", TServicoSefaz::Cadastro},
    {"RecepcaoEvento", TServicoSefaz::Evento},
};

const TRota *RotaDaAcao(const std::string &acao)
{
    // Just the part after the last slash counts, so the namespace in front of the action is not
    // checked.
    std::string ultimo = acao.substr(acao.rfind('/') == std::string::npos ? 0 : acao.rfind('/') + 1);
    for (const char *zip : {"ZIP", "LoteZip"})
    {
        const size_t n = std::strlen(zip);
        // A zipped call carries a suffix: nfeAutorizacaoLoteZIP becomes nfeAutorizacaoLote, and
        // NfeAutorizacaoLoteZip becomes NfeAutorizacao, one of the older names. The size test
        // keeps a name made of the suffix alone from becoming empty.
        if (ultimo.size() > n && ultimo.compare(ultimo.size() - n, n, zip) == 0)
            ultimo.resize(ultimo.size() - n);
    }
    // Whole names are compared, ignoring case, so mdfeRecepcao does not catch mdfeRecepcaoLote
    // whatever the order of the rows.
    for (const auto &r : kRotas)
        if (strcasecmp(ultimo.c_str(), r.acao) == 0)
            return &r;
    for (const auto &a : kAcoesAntigas)
        if (ultimo == a.acao)
            return RotaDe(a.servico);
    return nullptr;
}

// Atender passes the type of the first event, so a batch is checked as a whole against one schema.
// The types that begin with 2102 share a file, and an unknown type falls back to the generic one.
std::string SchemaDoEvento(const std::string &tpEvento)
{
    if (tpEvento == "110111")
        return "envEventoCancNFe";
    if (tpEvento == "110110")
        return "envCCe";
    if (tpEvento == "110112")
        return "envEventoCancSubst";
    if (tpEvento == "110140")
        return "envEPEC";
    if (tpEvento.rfind("2102", 0) == 0)
        return "envConfRecebto";
    return "envEvento";
}
} // namespace

// Runs on the server's threads, possibly several at once. The order is what tests lean on: count
// the arrival and take the plan, wait, answer planned HTTP failures, read the message, validate
// it, let the service change the state, and only then lose the answer if that was planned. Each
// way out goes through `registrar` once, so failed requests are recorded too.
TRespostaTeste TAutoridadeTeste::TEstado::Atender(const TRequisicaoTeste &req)
{
    TPedidoSefaz p;
    p.Acao = AcaoDe(req);
    p.Caminho = req.caminho;
    p.CertificadoCliente = req.certificadoCliente;
    p.Envelope = req.corpo;
    const TRota *rota = RotaDaAcao(p.Acao);
    if (rota)
        p.Servico = rota->servico;
    std::optional<TRespostaSefaz> plan;
    unsigned atraso = 0;
    {
        // Arrival count, time and plan are settled under one lock, so plans go out in order of
        // arrival. Chegadas sees a request from here on, while Pedidos shows it only once it has
        // been answered.
        std::lock_guard g(trava);
        p.ChegadaMs = Agora();
        if (rota)
        {
            ++chegadas[rota->servico];
            plan = Planejada(rota->servico);
            if (plan)
                atraso = plan->atrasoMs;
            if (rota->servico == TServicoSefaz::Autorizacao && atrasoCada > 0)
            {
                // Spreads the delayed batches evenly over the group by watching for the integer
                // quotient to step up. With 3 out of 10, k * 3 / 10 steps up on going from k = 3,
                // 6 and 9 to the next value, so the fourth, seventh and tenth batches wait. The
                // longer of this delay and the planned one is used.
                const long long k = lotesChegados++ % atrasoCada;
                if ((k + 1) * atrasoQuantos / atrasoCada > k * atrasoQuantos / atrasoCada)
                    atraso = std::max(atraso, atrasoLoteMs);
            }
            if (atraso)
                ++emAtraso[rota->servico];
        }
    }
    // Takes p by reference, so it stores whatever has been filled in by the time it is called. It
    // locks the mutex itself and must be called without it.
    auto registrar = [&](const TRespostaTeste &r) {
        std::lock_guard g(trava);
        pedidos.push_back(p);
        return r;
    };
    if (atraso)
    {
        // Sleeps without the mutex, so other requests are served meanwhile and EmAtraso can see
        // this one waiting. A delay is set only when a route was found, so rota is not null below.
        std::this_thread::sleep_for(std::chrono::milliseconds(atraso));
        std::lock_guard g(trava);
        --emAtraso[rota->servico];
    }
    if (!rota)
        return registrar(Falha(500, "Acao SOAP desconhecida: " + p.Acao));
    // A planned HTTP error leaves before the message is read: the state does not change, and the
    // record has no Mensagem.
    if (plan && plan->http != 200)
        return registrar(Falha(plan->http, "Falha simulada"));

    Doc env = Ler(req.corpo);
    xmlNode *corpo = env ? Achar(xmlDocGetRootElement(env.get()), "Body") : nullptr;
    // A zipped batch comes as Base64 of its gzip in nfeDadosMsgZip.
    Doc zip;
    // Points into env or zip, which own the nodes; both are declared at this level so that they
    // live until the answer is built.
    xmlNode *msg = nullptr;
    if (xmlNode *z = rota->servico == TServicoSefaz::MDFeRecepcaoSinc && corpo ? Achar(corpo->children, "mdfeDadosMsg")
                                                                               : nullptr)
    {
        // The synchronous MDF-e reception carries the manifest itself as Base64 of gzip. The
        // header check is recorded apart from the unpacking, so data that unpacks well can still
        // be refused by MDFeRecepcao for its header.
        const std::string bytes = DeBase64(Conteudo(z));
        p.ErroCompactacao = ConferirGzip(bytes);
        zip = Ler(Gunzip(bytes));
        msg = zip ? xmlDocGetRootElement(zip.get()) : nullptr;
    }
    else if (xmlNode *z = corpo ? Achar(corpo->children, "nfeDadosMsgZip") : nullptr)
    {
        zip = Ler(Gunzip(DeBase64(Conteudo(z))));
        msg = zip ? xmlDocGetRootElement(zip.get()) : nullptr;
    }
    else if (corpo)
        msg = Achar(corpo->children, rota->raiz);
    // Unpacked messages were not searched by name, so their root is compared here. Bad Base64, bad
    // gzip, bad XML and a wrong root all end in this fault.
    if (!msg || rota->raiz != std::string(reinterpret_cast<const char *>(msg->name)))
        return registrar(Falha(500, std::string("Mensagem sem o elemento ") + rota->raiz));
    // The validation below works on this isolated text, and so do the signature checks of
    // Inutilizacao and MDFeEvento.
    p.Mensagem = Isolado(msg);

    std::string stem = rota->schema;
    if (rota->servico == TServicoSefaz::Evento)
        stem = SchemaDoEvento(Texto(msg, "tpEvento"));
    if (EhMDFe(rota->servico))
    {
        // The root element of a single MDF-e has no version; it is on infMDFe.
        const std::string versao = rota->servico == TServicoSefaz::MDFeRecepcaoSinc
                                       ? Atributo(Achar(msg->children, "infMDFe"), "versao")
                                       : Atributo(msg, "versao");
        // The result is only recorded. Whether it becomes a 215 is up to the service method, and
        // the pure queries do not look at it.
        p.ErroSchema = ValidarSchema(p.Mensagem, kPacoteMDFe + stem + "_v" + versao + ".xsd");
    }
    else if (!stem.empty())
        p.ErroSchema = ValidarSchema(p.Mensagem, "nfe/PL_009_V4/" + stem + "_v" + Atributo(msg, "versao") + ".xsd");

    TRespostaTeste r;
    r.cabecalhos = {"Content-Type: application/soap+xml; charset=utf-8"};
    // The service method may still add signature and schema errors to p, so the record is stored
    // only after this call.
    r.corpo = Envelope(*rota, Responder(p, msg, plan));
    p.Resposta = r.corpo;
    // Unlike a planned HTTP error, this comes after the service has done its work: a document may
    // be authorised, and Resposta kept, while the client sees a 502. That lets a test check how
    // the client finds out what happened.
    if (plan && plan->perdida)
        return registrar(Falha(502, "Resposta perdida no caminho"));
    return registrar(r);
}

// The methods that check signatures get p so that they can record the errors. CSC is the default
// branch, so a service added without a case of its own would be answered as CSC.
std::string TAutoridadeTeste::TEstado::Responder(TPedidoSefaz &p, xmlNode *msg,
                                                 const std::optional<TRespostaSefaz> &plan)
{
    switch (p.Servico)
    {
    case TServicoSefaz::Status: return Status(msg, plan);
    case TServicoSefaz::Autorizacao: return Autorizacao(p, msg, plan);
    case TServicoSefaz::RetAutorizacao: return RetAutorizacao(msg, plan);
    case TServicoSefaz::Consulta: return Consulta(msg, plan);
    case TServicoSefaz::Inutilizacao: return Inutilizacao(p, msg, plan);
    case TServicoSefaz::Evento: return Evento(p, msg, plan);
    case TServicoSefaz::Cadastro: return Cadastro(msg, plan);
    case TServicoSefaz::Distribuicao: return Distribuicao(msg, plan);
    case TServicoSefaz::MDFeStatus: return MDFeStatus(msg, plan);
    case TServicoSefaz::MDFeRecepcao:
    case TServicoSefaz::MDFeRecepcaoSinc: return MDFeRecepcao(p, msg, plan);
    case TServicoSefaz::MDFeRetRecepcao: return MDFeRetRecepcao(msg, plan);
    case TServicoSefaz::MDFeEvento: return MDFeEvento(p, msg, plan);
    case TServicoSefaz::MDFeConsulta: return MDFeConsulta(msg, plan);
    case TServicoSefaz::MDFeNaoEncerrados: return MDFeNaoEncerrados(msg, plan);
    case TServicoSefaz::MDFeDistribuicao: return MDFeDistribuicao(msg, plan);
    default: return CSC(msg, plan);
    }
}

namespace
{
// A 0 in the plan means that no code was planned: a plan with just a delay or a text keeps the
// natural code.
int CodigoPlanejado(const std::optional<TRespostaSefaz> &plan, int padrao)
{
    return plan && plan->cStat ? plan->cStat : padrao;
}
std::string MotivoPlanejado(const std::optional<TRespostaSefaz> &plan, int cStat)
{
    return Motivo(cStat, plan ? plan->xMotivo : "");
}
// Writes the start tag only; the caller adds the matching end tag.
std::string Raiz(const std::string &nome, const std::string &versao, const char *ns = kNs)
{
    return "<" + nome + " xmlns=\"" + ns + "\" versao=\"" + versao + "\">";
}
} // namespace

std::string TAutoridadeTeste::TEstado::Status(xmlNode *msg, const std::optional<TRespostaSefaz> &plan)
{
    // Needed because cUF() reads the state chosen by TabelaServicos.
    std::lock_guard g(trava);
    const int cStat = CodigoPlanejado(plan, 107);
    return Raiz("retConsStatServ", Atributo(msg, "versao")) + Tag("tpAmb", Texto(msg, "tpAmb")) +
           Tag("verAplic", kVerAplic) + Tag("cStat", std::to_string(cStat)) +
           Tag("xMotivo", MotivoPlanejado(plan, cStat)) + Tag("cUF", cUF()) + Tag("dhRecbto", AgoraBrasilia()) +
           Tag("tMed", "1") + "</retConsStatServ>";
}

// Builds and signs the protocol and, for the codes in Registra, stores the document. The key must
// be the full 44-digit access key, because its parts are cut out by position.
std::string TAutoridadeTeste::TEstado::ProtNFe(const std::string &chave, const std::string &tpAmb,
                                               const std::string &digVal, int cStat, const std::string &xMotivo)
{
    // Caller holds the lock.
    const std::string nProt = NovoProtocolo();
    // A rejection uses up a protocol number as well, since the signed element needs an Id, but it
    // does not show the number as nProt.
    std::string inf = "<infProt Id=\"ID" + nProt + "\">" + Tag("tpAmb", tpAmb) + Tag("verAplic", kVerAplic) +
                      Tag("chNFe", chave) + Tag("dhRecbto", AgoraBrasilia());
    if (Registra(cStat))
        inf += Tag("nProt", nProt);
    if (!digVal.empty())
        inf += Tag("digVal", digVal);
    inf += Tag("cStat", std::to_string(cStat)) + Tag("xMotivo", xMotivo) + "</infProt>";
    const std::string prot = Assinar(
        "<protNFe xmlns=\"" + std::string(kNs) + "\" versao=\"4.00\">" + inf + "</protNFe>", "infProt", "ID" + nProt);
    if (Registra(cStat))
    {
        TDocumento &d = documentos[chave];
        d.autorizadaEm = Agora();
        d.cStat = cStat;
        d.nProt = nProt;
        d.protNFe = prot;
        // Positions in the key: 0 to 5 state, year and month; 6 to 19 issuer; 20 and 21 model; 22
        // to 24 series; 25 to 33 number. Inutilizacao compares these parts with the range asked
        // for.
        d.emitente = chave.substr(6, 14);
        d.modelo = chave.substr(20, 2);
        d.serie = chave.substr(22, 3);
        d.numero = chave.substr(25, 9);
    }
    return prot;
}

// Judges the documents one by one and makes their protocols at once, even for an asynchronous
// batch, where they wait in lotes until RetAutorizacao hands them over. The mutex is held
// throughout, so two batches with the same key cannot both be authorised.
std::string TAutoridadeTeste::TEstado::Autorizacao(TPedidoSefaz &p, xmlNode *msg,
                                                   const std::optional<TRespostaSefaz> &plan)
{
    const std::string tpAmb = Texto(Achar(msg->children, "ide"), "tpAmb");
    const std::string versao = Atributo(msg, "versao");
    const bool sincrono = Texto(msg, "indSinc") == "1";
    std::lock_guard g(trava);
    std::string protocolos;
    int cLote = 0;
    // A schema error refuses the whole batch: no document is looked at and none is registered.
    if (!p.ErroSchema.empty())
        cLote = 215;
    else
    {
        for (xmlNode *nfe : Filhos(msg, "NFe"))
        {
            xmlNode *inf = Achar(nfe->children, "infNFe");
            const std::string id = Atributo(inf, "Id");
            // The Id is "NFe" followed by the key, so three characters are cut off.
            const std::string chave = id.size() > 3 ? id.substr(3) : id;
            const std::string erro = Verificar(Isolado(nfe), "infNFe");
            if (!erro.empty())
                p.ErroAssinatura += erro;
            // Rising order of strength: 100 when the signature verifies and 297 when not, then the
            // result set for the key, which applies only to a good signature, then the planned
            // cStatItem, which beats both. The duplicate tests that follow apply only if the code
            // is still 100.
            int cStat = erro.empty() ? 100 : 297;
            if (auto it = resultadoChave.find(chave); erro.empty() && it != resultadoChave.end())
                cStat = it->second;
            if (plan && plan->cStatItem)
                cStat = plan->cStatItem;
            std::string motivo = Motivo(cStat);
            if (auto it = documentos.find(chave); it != documentos.end() && cStat == 100)
            {
                // The same key sent again; the answer names the protocol of the first
                // authorisation so that the client can recover it.
                cStat = 204;
                motivo = Motivo(204) + " [nProt:" + it->second.nProt + "]";
            }
            else if (cStat == 100 && chave.size() == 44)
                // The same issuer, model, series and number under another key.
                for (const auto &[outra, d] : documentos)
                    if (outra.compare(6, 19, chave, 6, 19) == 0 && outra.compare(25, 9, chave, 25, 9) == 0)
                    {
                        // The 19 characters from position 6 are issuer, model and series, and the
                        // 9 from position 25 are the number. When they agree but the key differs,
                        // the number was already used, for example with another month or random
                        // code. The message names the key that holds it.
                        cStat = 539;
                        motivo = "Rejeicao: Duplicidade de NF-e, com diferenca na Chave de Acesso [chNFe:" + outra +
                                 "][nRec:" + cUF() + "1" + Zeros(proximoRecibo, 12) + "]";
                        break;
                    }
            // Called after the duplicate tests because it registers the document. A second copy
            // later in the same batch therefore finds the first one.
            protocolos += ProtNFe(chave, tpAmb, Texto(nfe, "DigestValue"), cStat, motivo);
        }
    }
    // A planned code replaces that of the batch but does not undo the documents registered above,
    // so a client can be told of a failure while a later query finds the note. Without a plan it
    // is 215, else 104 for a synchronous batch or 103 for one with a receipt.
    cLote = CodigoPlanejado(plan, cLote ? cLote : sincrono ? 104 : 103);
    std::string r = Raiz("retEnviNFe", versao) + Tag("tpAmb", tpAmb.empty() ? "2" : tpAmb) +
                    Tag("verAplic", kVerAplic) + Tag("cStat", std::to_string(cLote)) +
                    Tag("xMotivo", MotivoPlanejado(plan, cLote)) + Tag("cUF", cUF()) + Tag("dhRecbto", AgoraBrasilia());
    if (cLote == 103)
    {
        const std::string nRec = NovoRecibo();
        // The current value of `processando` is copied, so a later call to Processando does not
        // affect this batch.
        lotes[nRec] = TLote{processando, protocolos, cUF(), tpAmb};
        r += "<infRec>" + Tag("nRec", nRec) + Tag("tMed", "1") + "</infRec>";
    }
    else if (cLote == 104)
        r += protocolos; // one document in a synchronous batch
    return r + "</retEnviNFe>";
}

// With Processando(2) before the batch, the first two queries for its receipt answer 105 and the
// third answers 104 with the protocols. The batch is not removed, so asking again gives the same
// protocols.
std::string TAutoridadeTeste::TEstado::RetAutorizacao(xmlNode *msg, const std::optional<TRespostaSefaz> &plan)
{
    const std::string nRec = Texto(msg, "nRec");
    std::lock_guard g(trava);
    auto it = lotes.find(nRec);
    int cStat = it == lotes.end() ? 106 : it->second.pendentes > 0 ? 105 : 104;
    // Counts down by the batch's own state and before the plan is applied, so a query answered
    // with a planned code uses up a turn too.
    if (it != lotes.end() && cStat == 105)
        --it->second.pendentes;
    cStat = CodigoPlanejado(plan, cStat);
    std::string r =
        Raiz("retConsReciNFe", Atributo(msg, "versao")) + Tag("tpAmb", Texto(msg, "tpAmb")) +
        Tag("verAplic", kVerAplic) + Tag("nRec", nRec) + Tag("cStat", std::to_string(cStat)) +
        Tag("xMotivo", cStat == 106 && !plan ? "Rejeicao: Lote nao localizado" : MotivoPlanejado(plan, cStat)) +
        Tag("cUF", cUF()) + Tag("dhRecbto", AgoraBrasilia());
    // A planned 104 for an unknown receipt has no protocols to give, hence the second test.
    if (cStat == 104 && it != lotes.end())
        r += it->second.protocolos;
    return r + "</retConsReciNFe>";
}

std::string TAutoridadeTeste::TEstado::Consulta(xmlNode *msg, const std::optional<TRespostaSefaz> &plan)
{
    const std::string chave = Texto(msg, "chNFe");
    std::lock_guard g(trava);
    auto it = documentos.find(chave);
    // 217 for a key that is not registered, 101 once it is cancelled, else the code it was
    // registered with, which may be a denial such as 301.
    int cStat = it == documentos.end() ? 217 : it->second.cancelada ? 101 : it->second.cStat;
    cStat = CodigoPlanejado(plan, cStat);
    std::string r = Raiz("retConsSitNFe", Atributo(msg, "versao")) + Tag("tpAmb", Texto(msg, "tpAmb")) +
                    Tag("verAplic", kVerAplic) + Tag("cStat", std::to_string(cStat)) +
                    Tag("xMotivo", MotivoPlanejado(plan, cStat)) + Tag("cUF", chave.substr(0, 2)) +
                    Tag("dhRecbto", AgoraBrasilia()) + Tag("chNFe", chave);
    // A key the base does not show (217, also when planned) carries neither protocol nor events.
    if (it != documentos.end() && cStat != 217)
    {
        r += it->second.protNFe;
        // The map's keys begin with the access key, so a prefix test finds the events of this
        // document. They come out sorted by type and then by sequence.
        for (const auto &[id, e] : eventos)
            if (id.rfind(chave, 0) == 0)
                r += "<procEventoNFe versao=\"1.00\">" + e.evento + e.retEvento + "</procEventoNFe>";
    }
    return r + "</retConsSitNFe>";
}

// ----- the MDF-e authoriser -----------------------------------------------------------------------------------

std::string TAutoridadeTeste::TEstado::MDFeStatus(xmlNode *msg, const std::optional<TRespostaSefaz> &plan)
{
    std::lock_guard g(trava);
    const int cStat = CodigoPlanejado(plan, 107);
    return Raiz("retConsStatServMDFe", Atributo(msg, "versao"), kNsMDFe) + Tag("tpAmb", Texto(msg, "tpAmb")) +
           Tag("verAplic", kVerAplic) + Tag("cStat", std::to_string(cStat)) +
           Tag("xMotivo", MotivoPlanejado(plan, cStat)) + Tag("cUF", cUF()) + Tag("dhRecbto", AgoraBrasilia()) +
           Tag("tMed", "3") + "</retConsStatServMDFe>";
}

// MDF-e counterpart of ProtNFe. The protocol begins with 9 in place of 1 but uses the same
// counter, so no two are equal. The caller holds the mutex.
std::string TAutoridadeTeste::TEstado::ProtMDFe(const std::string &chave, const std::string &tpAmb,
                                                const std::string &digVal, int cStat)
{
    const std::string nProt = "9" + cUF() + "26" + Zeros(proximoProtocolo++, 10);
    const std::string inf = "<infProt Id=\"MDFe" + nProt + "\">" + Tag("tpAmb", tpAmb) + Tag("verAplic", kVerAplic) +
                            Tag("chMDFe", chave) + Tag("dhRecbto", AgoraBrasilia()) + Tag("nProt", nProt) +
                            Tag("digVal", digVal) + Tag("cStat", std::to_string(cStat)) +
                            Tag("xMotivo", cStat == 100 ? "Autorizado o uso do MDF-e" : Motivo(cStat)) + "</infProt>";
    const std::string prot =
        Assinar("<protMDFe xmlns=\"" + std::string(kNsMDFe) + "\" versao=\"3.00\">" + inf + "</protMDFe>", "infProt",
                "MDFe" + nProt, kNsMDFe);
    if (cStat == 100)
    {
        // Stored only for 100. The parts of the key are not split up here, because
        // MDFeNaoEncerrados reads them from the key.
        TDocumento &d = documentos[chave];
        d.autorizadaEm = Agora();
        d.cStat = cStat;
        d.nProt = nProt;
        d.protNFe = prot;
    }
    return prot;
}

std::string TAutoridadeTeste::TEstado::MDFeRecepcao(TPedidoSefaz &p, xmlNode *msg,
                                                    const std::optional<TRespostaSefaz> &plan)
{
    const bool sincrono = p.Servico == TServicoSefaz::MDFeRecepcaoSinc;
    // In the synchronous call the message is the manifest itself; in a batch the manifests are
    // children of the root.
    std::vector<xmlNode *> documentosRecebidos = sincrono ? std::vector<xmlNode *>{msg} : Filhos(msg, "MDFe");
    std::lock_guard g(trava);
    std::string protocolos, tpAmb = "2";
    // A wrong gzip header counts like a schema error: 215, with no manifest examined.
    int cLote = p.ErroSchema.empty() && p.ErroCompactacao.empty() ? 0 : 215;
    if (!cLote)
        for (xmlNode *mdfe : documentosRecebidos)
        {
            tpAmb = Texto(Achar(mdfe->children, "ide"), "tpAmb");
            const std::string id = Atributo(Achar(mdfe->children, "infMDFe"), "Id");
            // The Id is "MDFe" followed by the key, so here four characters are cut off.
            const std::string chave = id.size() > 4 ? id.substr(4) : id;
            const std::string erro = Verificar(Isolado(mdfe), "infMDFe", kNsMDFe);
            p.ErroAssinatura += erro;
            int cStat = erro.empty() ? 100 : 297;
            if (auto it = resultadoChave.find(chave); erro.empty() && it != resultadoChave.end())
                cStat = it->second;
            if (plan && plan->cStatItem)
                cStat = plan->cStatItem;
            // A planned digVal goes into the signed protocol in place of the manifest's own
            // digest, so a test can hand the client a protocol that does not match what it sent.
            protocolos += ProtMDFe(chave, tpAmb,
                                   plan && !plan->digVal.empty() ? plan->digVal : Texto(mdfe, "DigestValue"), cStat);
        }
    if (sincrono)
    {
        // This is the outer code. The manifest's own result, such as 297 for its signature,
        // travels inside the protMDFe that goes along when the outer code is 100.
        const int c = CodigoPlanejado(plan, cLote ? cLote : 100);
        std::string r = Raiz("retMDFe", "3.00", kNsMDFe) + Tag("tpAmb", tpAmb) + Tag("cUF", cUF()) +
                        Tag("verAplic", kVerAplic) + Tag("cStat", std::to_string(c)) +
                        Tag("xMotivo", c == 100 ? "Autorizado o uso do MDF-e" : Motivo(c));
        return r + (c == 100 ? protocolos : "") + "</retMDFe>";
    }
    cLote = CodigoPlanejado(plan, cLote ? cLote : 103);
    std::string r = Raiz("retEnviMDFe", Atributo(msg, "versao"), kNsMDFe) + Tag("tpAmb", tpAmb) + Tag("cUF", cUF()) +
                    Tag("verAplic", kVerAplic) + Tag("cStat", std::to_string(cLote)) +
                    Tag("xMotivo", cLote == 103 ? "Lote recebido com sucesso" : Motivo(cLote));
    if (cLote == 103)
    {
        // Same form and counter as NovoRecibo, and the same lotes map, so the receipts of NF-e and
        // MDF-e batches cannot clash.
        const std::string nRec = cUF() + "1" + Zeros(proximoRecibo++, 12);
        lotes[nRec] = TLote{processando, protocolos, cUF(), tpAmb};
        r += "<infRec>" + Tag("nRec", nRec) + Tag("dhRecbto", AgoraBrasilia()) + Tag("tMed", "1") + "</infRec>";
    }
    return r + "</retEnviMDFe>";
}

// Counts a batch's pending turns down as RetAutorizacao does: 105 until they run out, then 104
// with the protocols, and 106 for an unknown receipt.
std::string TAutoridadeTeste::TEstado::MDFeRetRecepcao(xmlNode *msg, const std::optional<TRespostaSefaz> &plan)
{
    const std::string nRec = Texto(msg, "nRec");
    std::lock_guard g(trava);
    auto it = lotes.find(nRec);
    int cStat = it == lotes.end() ? 106 : it->second.pendentes > 0 ? 105 : 104;
    if (it != lotes.end() && cStat == 105)
        --it->second.pendentes;
    cStat = CodigoPlanejado(plan, cStat);
    std::string r = Raiz("retConsReciMDFe", Atributo(msg, "versao"), kNsMDFe) + Tag("tpAmb", Texto(msg, "tpAmb")) +
                    Tag("verAplic", kVerAplic) + Tag("nRec", nRec) + Tag("cStat", std::to_string(cStat)) +
                    Tag("xMotivo", cStat == 105   ? "Lote em processamento"
                                   : cStat == 104 ? "Lote processado"
                                                  : Motivo(cStat)) +
                    Tag("cUF", cUF());
    if (cStat == 104 && it != lotes.end())
        r += it->second.protocolos;
    return r + "</retConsReciMDFe>";
}

// Handles a single event, not a batch as Evento does. It checks the detail against a schema of its
// own, verifies the signature, and registers the event when the outcome is 135.
std::string TAutoridadeTeste::TEstado::MDFeEvento(TPedidoSefaz &p, xmlNode *msg,
                                                  const std::optional<TRespostaSefaz> &plan)
{
    const std::string tpEvento = Texto(msg, "tpEvento");
    const auto [schema, elemento] = DetalheMDFe(tpEvento);
    // Adds to the error that Atender may already have recorded, so the event is accepted only if
    // both the outer message and its detail are valid.
    if (xmlNode *d = elemento.empty() ? nullptr : Achar(msg->children, elemento))
        p.ErroSchema += ValidarSchema(Isolado(d), kPacoteMDFe + schema + "_v3.00.xsd");
    else
        p.ErroSchema += "evento sem detalhe conhecido";
    p.ErroAssinatura += Verificar(p.Mensagem, "infEvento", kNsMDFe);
    std::lock_guard g(trava);
    // The schema comes before the signature: a message with both errors gets 215. A planned code
    // beats either.
    const int cStat = CodigoPlanejado(plan, p.ErroSchema.empty() ? (p.ErroAssinatura.empty() ? 135 : 297) : 215);
    // A planned chMDFe makes the answer speak of another manifest, and the event is stored under
    // that key as well.
    const std::string chave = plan && !plan->chMDFe.empty() ? plan->chMDFe : Texto(msg, "chMDFe");
    const std::string nProt = "9" + cUF() + "26" + Zeros(proximoProtocolo++, 10);
    std::string inf = "<infEvento Id=\"ID" + nProt + "\">" + Tag("tpAmb", Texto(msg, "tpAmb")) +
                      Tag("verAplic", kVerAplic) + Tag("cOrgao", Texto(msg, "cOrgao")) +
                      Tag("cStat", std::to_string(cStat)) +
                      Tag("xMotivo", cStat == 135 ? "Evento registrado e vinculado a MDF-e" : Motivo(cStat));
    if (cStat == 135)
        inf += Tag("chMDFe", chave) + Tag("tpEvento", tpEvento) + Tag("xEvento", Texto(msg, "descEvento")) +
               Tag("nSeqEvento", Texto(msg, "nSeqEvento")) + Tag("dhRegEvento", AgoraBrasilia()) + Tag("nProt", nProt);
    inf += "</infEvento>";
    const std::string r =
        Assinar(Raiz("retEventoMDFe", "3.00", kNsMDFe) + inf + "</retEventoMDFe>", "infEvento", "ID" + nProt, kNsMDFe);
    if (cStat == 135)
    {
        // The request is kept with the signed answer because MDFeConsulta returns the two
        // together.
        eventos[chave + tpEvento + Texto(msg, "nSeqEvento")] = TEventoRegistrado{nProt, p.Mensagem, r};
        // Only a cancellation marks the document. An encerramento, 110112, leaves no flag;
        // MDFeConsulta and MDFeNaoEncerrados look for it among the events.
        if (auto it = documentos.find(chave); it != documentos.end() && tpEvento == "110111")
            it->second.cancelada = true;
    }
    return r;
}

std::string TAutoridadeTeste::TEstado::MDFeConsulta(xmlNode *msg, const std::optional<TRespostaSefaz> &plan)
{
    const std::string chave = Texto(msg, "chMDFe");
    std::lock_guard g(trava);
    auto it = documentos.find(chave);
    bool encerrado = false;
    std::string processados;
    for (const auto &[id, e] : eventos)
        if (id.rfind(chave, 0) == 0)
        {
            // The event's key is the access key followed by the six digits of the type, so the
            // type starts where the access key ends.
            encerrado = encerrado || id.compare(chave.size(), 6, "110112") == 0;
            // The answer wraps each processed event, and the protocol, in an element of the same name.
            processados += "<procEventoMDFe versao=\"3.00\"><procEventoMDFe versao=\"3.00\" xmlns=\"" +
                           std::string(kNsMDFe) + "\">" + e.evento + e.retEvento + "</procEventoMDFe></procEventoMDFe>";
        }
    // Cancelled wins over closed, and closed over authorised. 132 therefore means that a 110112
    // event exists and no cancellation does.
    int cStat = it == documentos.end() ? 217 : it->second.cancelada ? 101 : encerrado ? 132 : 100;
    cStat = CodigoPlanejado(plan, cStat);
    const char *motivo = cStat == 100   ? "Autorizado o uso do MDF-e"
                         : cStat == 132 ? "Encerramento de MDF-e homologado"
                         : cStat == 101 ? "Cancelamento de MDF-e homologado"
                                        : "Rejeicao: MDF-e nao consta na base de dados da SEFAZ";
    std::string r = Raiz("retConsSitMDFe", Atributo(msg, "versao"), kNsMDFe) + Tag("tpAmb", Texto(msg, "tpAmb")) +
                    Tag("verAplic", kVerAplic) + Tag("cStat", std::to_string(cStat)) + Tag("xMotivo", motivo) +
                    Tag("cUF", chave.substr(0, 2));
    // protNFe holds the signed protMDFe for a manifest; it is wrapped once more in an element of
    // the same name, as the events are above.
    if (it != documentos.end() && cStat != 217)
        r += "<protMDFe versao=\"3.00\">" + it->second.protNFe + "</protMDFe>" + processados;
    return r + "</retConsSitMDFe>";
}

std::string TAutoridadeTeste::TEstado::MDFeNaoEncerrados(xmlNode *msg, const std::optional<TRespostaSefaz> &plan)
{
    const std::string cnpj = Texto(msg, "CNPJ");
    std::lock_guard g(trava);
    std::string abertos;
    for (const auto &[chave, d] : documentos)
    {
        // documentos also holds NF-e, so the model at positions 20 and 21 has to be 58. The issuer
        // at positions 6 to 19 must be the one asking, and cancelled manifests are left out.
        if (chave.size() != 44 || chave.compare(20, 2, "58") != 0 || chave.compare(6, 14, cnpj) != 0 || d.cancelada)
            continue;
        bool encerrado = false;
        // The prefix of key and type matches whatever the sequence number of the event.
        for (const auto &ev : eventos)
            encerrado = encerrado || ev.first.rfind(chave + "110112", 0) == 0;
        if (!encerrado)
            abertos += "<infMDFe>" + Tag("chMDFe", chave) + Tag("nProt", d.nProt) + "</infMDFe>";
    }
    // 112 when at least one manifest is open and 111 when none is. A planned 111 also leaves the
    // list out of the answer.
    const int cStat = CodigoPlanejado(plan, abertos.empty() ? 111 : 112);
    return Raiz("retConsMDFeNaoEnc", Atributo(msg, "versao"), kNsMDFe) + Tag("tpAmb", Texto(msg, "tpAmb")) +
           Tag("verAplic", kVerAplic) + Tag("cStat", std::to_string(cStat)) +
           Tag("xMotivo", cStat == 112 ? "Consulta realizada, ha MDF-e nao encerrados"
                                       : "Consulta realizada, nao ha MDF-e nao encerrados") +
           Tag("cUF", cUF()) + (cStat == 112 ? abertos : "") + "</retConsMDFeNaoEnc>";
}

std::string TAutoridadeTeste::TEstado::MDFeDistribuicao(xmlNode *msg, const std::optional<TRespostaSefaz> &plan)
{
    const long long ult = std::atoll(Texto(msg, "ultNSU").c_str());
    std::lock_guard g(trava);
    std::string docs;
    long long ultimo = ult;
    for (size_t i = 0; i < distribuirMDFe.size(); ++i)
    {
        // The NSU is the position plus one. With five documents and ultNSU 2, numbers 3, 4 and 5
        // are sent and the answer's ultNSU is 5; with nothing new, the number asked is given back.
        const long long n = (long long)i + 1;
        if (n <= ult)
            continue;
        docs += "<proc schema=\"" + distribuirMDFe[i].first + "\" NSU=\"" + Zeros(n, 15) + "\">" +
                distribuirMDFe[i].second + "</proc>";
        ultimo = n;
    }
    std::string lote = "<loteDistMDFe versao=\"3.00\">" + docs + "</loteDistMDFe>";
    // A planned batch replaces the whole element as it stands and counts as 138, even when no
    // document is waiting.
    if (plan && !plan->loteMDFe.empty())
        lote = plan->loteMDFe;
    const int cStat = CodigoPlanejado(plan, docs.empty() && !(plan && !plan->loteMDFe.empty()) ? 137 : 138);
    std::string r = Raiz("retDistMDFe", "3.00", kNsMDFe) + Tag("tpAmb", Texto(msg, "tpAmb")) +
                    Tag("verAplic", kVerAplic) + Tag("cStat", std::to_string(cStat)) +
                    Tag("xMotivo", MotivoPlanejado(plan, cStat)) + Tag("ultNSU", Zeros(ultimo, 15));
    // The client chooses the form: with indCompRet 1 the batch travels as Base64 of gzip,
    // otherwise as plain XML.
    if (cStat == 138)
        r += Texto(msg, "indCompRet") == "1" ? Tag("loteDistMDFeComp", Base64(Gzip(lote))) : lote;
    return r + "</retDistMDFe>";
}

std::string TAutoridadeTeste::TEstado::Inutilizacao(TPedidoSefaz &p, xmlNode *msg,
                                                    const std::optional<TRespostaSefaz> &plan)
{
    xmlNode *inf = Achar(msg->children, "infInut");
    TFaixa f;
    f.cnpj = Texto(inf, "CNPJ");
    f.ano = Texto(inf, "ano");
    f.modelo = Texto(inf, "mod");
    f.serie = Texto(inf, "serie");
    f.ini = std::atoll(Texto(inf, "nNFIni").c_str());
    f.fin = std::atoll(Texto(inf, "nNFFin").c_str());
    // Done before the mutex is taken, so other requests do not wait for the external tool.
    p.ErroAssinatura = Verificar(p.Mensagem, "infInut");
    std::lock_guard g(trava);
    // Schema first, then signature; the granted ranges and the documents are looked at only if
    // both are good.
    int cStat = !p.ErroSchema.empty() ? 215 : !p.ErroAssinatura.empty() ? 297 : 102;
    const TFaixa *mesma = nullptr;
    if (cStat == 102)
    {
        for (const auto &v : faixas)
        {
            if (v.cnpj != f.cnpj || v.modelo != f.modelo || v.serie != f.serie)
                continue;
            // Two ranges overlap when each begins no later than the other ends: 10 to 20 and 15 to
            // 30 do, which gives 256. The same range in the same year is remembered, and 563 below
            // takes the place of any overlap found.
            if (v.ini == f.ini && v.fin == f.fin && v.ano == f.ano)
                mesma = &v;
            else if (v.ini <= f.fin && f.ini <= v.fin && cStat == 102)
                cStat = 256;
        }
        if (mesma)
            cStat = 563;
        for (const auto &[chave, d] : documentos)
        {
            // The key has the series padded, "001", while the request may say "1", so both are
            // compared as numbers. One registered number between nNFIni and nNFFin, the ends
            // included, is enough for 241.
            const long long n = std::atoll(d.numero.c_str());
            if (cStat == 102 && d.emitente == f.cnpj && d.modelo == f.modelo &&
                std::atoi(d.serie.c_str()) == std::atoi(f.serie.c_str()) && n >= f.ini && n <= f.fin)
                cStat = 241;
        }
    }
    cStat = CodigoPlanejado(plan, cStat);
    // A repeated request, 563, shows the range and its first protocol too, so a client that lost
    // the first answer can still complete its record.
    const bool concedida = cStat == 102 || cStat == 563;
    const std::string id = NovoProtocolo();
    // A range asked again keeps the protocol it was granted under.
    const std::string nProt = mesma && cStat == 563 ? mesma->nProt : id;
    std::string corpo = "<infInut Id=\"ID" + id + "\">" + Tag("tpAmb", Texto(inf, "tpAmb")) +
                        Tag("verAplic", kVerAplic) + Tag("cStat", std::to_string(cStat)) +
                        Tag("xMotivo", MotivoPlanejado(plan, cStat)) + Tag("cUF", Texto(inf, "cUF"));
    if (concedida)
        corpo += Tag("ano", f.ano) + Tag("CNPJ", f.cnpj) + Tag("mod", f.modelo) + Tag("serie", f.serie) +
                 Tag("nNFIni", Texto(inf, "nNFIni")) + Tag("nNFFin", Texto(inf, "nNFFin"));
    corpo += Tag("dhRecbto", AgoraBrasilia());
    if (concedida)
        corpo += Tag("nProt", nProt);
    corpo += "</infInut>";
    const std::string r =
        Assinar(Raiz("retInutNFe", Atributo(msg, "versao")) + corpo + "</retInutNFe>", "infInut", "ID" + id);
    if (cStat == 102)
    {
        f.nProt = nProt;
        // `mesma` points into this vector, and push_back may move its elements; by now its
        // protocol has been copied to nProt and the pointer is not used again.
        faixas.push_back(f);
    }
    return r;
}

std::string TAutoridadeTeste::TEstado::Evento(TPedidoSefaz &p, xmlNode *msg, const std::optional<TRespostaSefaz> &plan)
{
    std::vector<std::pair<xmlNode *, std::string>> recebidos; // each evento, and its signature check
    for (xmlNode *ev : Filhos(msg, "evento"))
    {
        // The signatures are verified before the mutex is taken, since each check runs an external
        // program. The results are kept beside the events for the loop below.
        std::string erro = Verificar(Isolado(ev), "infEvento");
        p.ErroAssinatura += erro;
        recebidos.emplace_back(ev, erro);
    }
    std::lock_guard g(trava);
    const int cLote = CodigoPlanejado(plan, p.ErroSchema.empty() ? 128 : 215);
    std::string retornos;
    for (auto &[ev, erro] : recebidos)
    {
        // A batch code other than 128, natural or planned, means that no event is processed or
        // registered.
        if (cLote != 128)
            break;
        xmlNode *inf = Achar(ev->children, "infEvento");
        const std::string chave = Texto(inf, "chNFe"), tipo = Texto(inf, "tpEvento");
        const int seq = std::atoi(Texto(inf, "nSeqEvento").c_str());
        // The sequence is padded to two digits, so sequence 1 of a 110110 event ends in
        // "11011001". ProtocoloEvento builds the same key.
        const std::string id = chave + tipo + Zeros(seq, 2);
        auto doc = documentos.find(chave);
        int cStat = 135;
        // The order matters: the signature, then a repeated event, then an unknown document, then
        // the wrong protocol. The last branch reads doc, which is valid because the one before it
        // has already caught a cancellation without a document. Other types, such as the
        // recipient's, are accepted for keys this authority does not know.
        if (!erro.empty())
            cStat = 297;
        else if (eventos.count(id))
            cStat = 573;
        else if ((tipo == "110111" || tipo == "110110") && doc == documentos.end())
            cStat = 494;
        else if (tipo == "110111" && Texto(Achar(inf->children, "detEvento"), "nProt") != doc->second.nProt)
            cStat = 222;
        if (plan && plan->cStatItem)
            cStat = plan->cStatItem;
        const std::string nProt = NovoProtocolo();
        std::string corpo = "<retEvento xmlns=\"" + std::string(kNs) + "\" versao=\"1.00\"><infEvento Id=\"ID" + nProt +
                            "\">" + Tag("tpAmb", Texto(inf, "tpAmb")) + Tag("verAplic", kVerAplic) +
                            Tag("cOrgao", Texto(inf, "cOrgao")) + Tag("cStat", std::to_string(cStat)) +
                            Tag("xMotivo", Motivo(cStat)) + Tag("chNFe", chave) + Tag("tpEvento", tipo) +
                            Tag("xEvento", Texto(inf, "descEvento")) + Tag("nSeqEvento", std::to_string(seq)) +
                            Tag("dhRegEvento", AgoraBrasilia());
        if (cStat == 135)
            corpo += Tag("nProt", nProt);
        corpo += "</infEvento></retEvento>";
        const std::string ret = Assinar(corpo, "infEvento", "ID" + nProt);
        if (cStat == 135)
        {
            eventos[id] = TEventoRegistrado{nProt, Isolado(ev), ret};
            // Tested again because a planned cStatItem of 135 can bring a cancellation here for a
            // key that is not registered.
            if (tipo == "110111" && doc != documentos.end())
                doc->second.cancelada = true;
        }
        retornos += ret;
    }
    return Raiz("retEnvEvento", Atributo(msg, "versao")) + Tag("idLote", Texto(msg, "idLote")) +
           Tag("tpAmb", Texto(msg, "tpAmb").empty() ? "2" : Texto(msg, "tpAmb")) + Tag("verAplic", kVerAplic) +
           Tag("cOrgao", recebidos.empty() ? cUF() : Texto(recebidos[0].first, "cOrgao")) +
           Tag("cStat", std::to_string(cLote)) + Tag("xMotivo", MotivoPlanejado(plan, cLote)) + retornos +
           "</retEnvEvento>";
}

std::string TAutoridadeTeste::TEstado::Cadastro(xmlNode *msg, const std::optional<TRespostaSefaz> &plan)
{
    xmlNode *inf = Achar(msg->children, "infCons");
    std::lock_guard g(trava);
    const int cStat = CodigoPlanejado(plan, 111);
    std::string id;
    // The first of the three that the request fills in is echoed, in this order.
    for (const char *campo : {"IE", "CNPJ", "CPF"})
        if (const std::string v = Texto(inf, campo); !v.empty() && id.empty())
            id = Tag(campo, v);
    std::string r = "<retConsCad xmlns=\"" + std::string(kNs) + "\" versao=\"2.00\"><infCons>" +
                    Tag("verAplic", kVerAplic) + Tag("cStat", std::to_string(cStat)) +
                    Tag("xMotivo", MotivoPlanejado(plan, cStat)) + Tag("UF", Texto(inf, "UF")) + id +
                    Tag("dhCons", AgoraBrasilia()) + Tag("cUF", cUF());
    // One fixed sample taxpayer whatever was asked; only the state is taken from the request. A
    // planned code other than 111 leaves the record out.
    if (cStat == 111)
        r += "<infCad>" + Tag("IE", "110042490114") + Tag("CNPJ", "11222333000181") + Tag("UF", Texto(inf, "UF")) +
             Tag("cSit", "1") + Tag("indCredNFe", "1") + Tag("indCredCTe", "4") + Tag("xNome", "EMPRESA TESTE LTDA") +
             Tag("xRegApur", "NORMAL - REGIME PERIODICO DE APURACAO") + Tag("CNAE", "4751201") +
             Tag("dIniAtiv", "2010-01-04") + "<ender>" + Tag("xLgr", "RUA DAS FLORES") + Tag("nro", "100") +
             Tag("xBairro", "CENTRO") + Tag("cMun", "3550308") + Tag("xMun", "SAO PAULO") + Tag("CEP", "01001000") +
             "</ender></infCad>";
    return r + "</infCons></retConsCad>";
}

std::string TAutoridadeTeste::TEstado::Distribuicao(xmlNode *msg, const std::optional<TRespostaSefaz> &plan)
{
    const std::string ult = Texto(Achar(msg->children, "distNSU"), "ultNSU");
    const std::string nsu = Texto(Achar(msg->children, "consNSU"), "NSU");
    const std::string chave = Texto(Achar(msg->children, "consChNFe"), "chNFe");
    std::lock_guard g(trava);
    std::string docs;
    long long ultimo = std::atoll(ult.c_str());
    for (size_t i = 0; i < distribuir.size(); ++i)
    {
        const long long n = (long long)i + 1;
        const auto &[schema, xml] = distribuir[i];
        // Three ways to ask, in order of precedence: by access key, which searches the XML text;
        // by a single NSU; or everything after ultNSU. The NSU is the position plus one, so with
        // ultNSU 3 the fourth document is the first one sent.
        const bool quer = !chave.empty() ? xml.find(chave) != std::string::npos
                          : !nsu.empty() ? n == std::atoll(nsu.c_str())
                                         : n > std::atoll(ult.c_str());
        if (!quer)
            continue;
        docs += "<docZip NSU=\"" + Zeros(n, 15) + "\" schema=\"" + schema + "\">" + Base64(Gzip(xml)) + "</docZip>";
        // Starts from the number asked, so ultNSU never goes backwards. maxNSU is the total, and a
        // client compares the two to know whether anything is left.
        ultimo = std::max(ultimo, n);
    }
    const int cStat = CodigoPlanejado(plan, docs.empty() ? 137 : 138);
    std::string r = Raiz("retDistDFeInt", "1.01") + Tag("tpAmb", Texto(msg, "tpAmb")) + Tag("verAplic", kVerAplic) +
                    Tag("cStat", std::to_string(cStat)) + Tag("xMotivo", MotivoPlanejado(plan, cStat)) +
                    Tag("dhResp", AgoraUTC()) + Tag("ultNSU", Zeros(ultimo, 15)) +
                    Tag("maxNSU", Zeros((long long)distribuir.size(), 15));
    if (cStat == 138)
        r += "<loteDistDFeInt>" + docs + "</loteDistDFeInt>";
    return r + "</retDistDFeInt>";
}

std::string TAutoridadeTeste::TEstado::CSC(xmlNode *msg, const std::optional<TRespostaSefaz> &plan)
{
    const std::string indOp = Texto(msg, "indOp");
    // 1 consults, 2 asks for a new code, and anything else is answered as a revocation. The codes
    // given are constants and nothing is remembered between calls, so no lock is taken.
    const int cStat = CodigoPlanejado(plan, indOp == "1" ? 150 : indOp == "2" ? 151 : 152);
    std::string r = Raiz("retAdmCscNFCe", Atributo(msg, "versao")) + Tag("tpAmb", Texto(msg, "tpAmb")) +
                    Tag("indOp", indOp) + Tag("cStat", std::to_string(cStat)) +
                    Tag("xMotivo", MotivoPlanejado(plan, cStat));
    if (cStat == 150)
        r += "<dadosCsc>" + Tag("idCsc", "000001") + Tag("codigoCsc", "0123456789ABCDEF") + "</dadosCsc><dadosCsc>" +
             Tag("idCsc", "000002") + Tag("codigoCsc", "FEDCBA9876543210") + "</dadosCsc>";
    else if (cStat == 151)
        r += "<dadosCsc>" + Tag("idCsc", "000003") + Tag("codigoCsc", "A1B2C3D4E5F6A7B8") + "</dadosCsc>";
    return r + "</retAdmCscNFCe>";
}

// ----- public side --------------------------------------------------------------------------------------------

TAutoridadeTeste::TAutoridadeTeste() : f(std::make_unique<TEstado>())
{
    const auto &c = TCertificadosTeste::Instancia();
    // The state exists before the server starts and keeps its address behind the unique_ptr, so
    // the handler can hold a plain pointer to it.
    f->servidor = std::make_unique<THttpsTestServer>([e = f.get()](const TRequisicaoTeste &r) { return e->Atender(r); },
                                                     THttpsTestServer::OpcoesTLS{c.ServidorCert, c.ServidorKey, c.CA});
}

TAutoridadeTeste::~TAutoridadeTeste()
{
    f->servidor.reset(); // the server's threads reach the state: they end first
}

std::string TAutoridadeTeste::URL(TServicoSefaz servico) const
{
    // The path serves to tell addresses apart in the records; Atender picks the service by the
    // SOAP action and not by the path.
    const TRota *r = RotaDe(servico);
    return f->servidor->URL(r ? r->caminho : "/desconhecido");
}

const std::string &TAutoridadeTeste::ArquivoCA() const
{
    return TCertificadosTeste::Instancia().CA;
}

std::vector<std::string> TAutoridadeTeste::TabelaServicos(const std::string &UF) const
{
    {
        // The state is set here as a side effect, so later protocols, receipts and cUF follow the
        // table that was asked for last. It has a block of its own because the server may already
        // be answering.
        std::lock_guard g(f->trava);
        f->UF = UF;
    }
    using S = TServicoSefaz;
    std::vector<std::string> t;
    for (const char *modelo : {"NFe", "NFCe"})
    {
        t.push_back(std::string("[") + modelo + "_" + UF + "_H]");
        // Both layout versions lead to the same addresses; the answers repeat the version found in
        // the request.
        for (const char *v : {"4.00", "3.10"})
        {
            const std::string sv = std::string("_") + v + "=";
            t.push_back("NfeStatusServico" + sv + URL(S::Status));
            t.push_back("NfeAutorizacao" + sv + URL(S::Autorizacao));
            t.push_back("NfeRetAutorizacao" + sv + URL(S::RetAutorizacao));
            t.push_back("NfeConsultaProtocolo" + sv + URL(S::Consulta));
            t.push_back("NfeInutilizacao" + sv + URL(S::Inutilizacao));
        }
        t.push_back("RecepcaoEvento_1.00=" + URL(S::Evento));
        t.push_back("NfeConsultaCadastro_2.00=" + URL(S::Cadastro));
    }
    t.push_back("AdministrarCSCNFCe_1.00=" + URL(S::CSC));
    // The keys of every QR code version the published tables use: unversioned, 2.00 and 3.00.
    for (const char *v : {"", "_2.00", "_3.00"})
    {
        t.push_back(std::string("URL-QRCode") + v + "=" + f->servidor->URL("/qrcode"));
        t.push_back(std::string("URL-ConsultaNFCe") + v + "=" + f->servidor->URL("/consulta-nfce"));
    }
    t.push_back("[MDFe_" + UF + "_H]");
    t.push_back("MDFeStatusServico_3.00=" + URL(S::MDFeStatus));
    t.push_back("MDFeRecepcao_3.00=" + URL(S::MDFeRecepcao));
    t.push_back("MDFeRecepcaoSinc_3.00=" + URL(S::MDFeRecepcaoSinc));
    t.push_back("MDFeRetRecepcao_3.00=" + URL(S::MDFeRetRecepcao));
    t.push_back("RecepcaoEvento_3.00=" + URL(S::MDFeEvento));
    t.push_back("MDFeConsultaProtocolo_3.00=" + URL(S::MDFeConsulta));
    t.push_back("MDFeConsNaoEnc_3.00=" + URL(S::MDFeNaoEncerrados));
    t.push_back("MDFeDistDFeInt_3.00=" + URL(S::MDFeDistribuicao));
    t.push_back("URL-QRCode=" + f->servidor->URL("/mdfe/qrCode"));
    t.push_back("URL-ConsultaMDFe=" + f->servidor->URL("/mdfe/consulta"));
    t.push_back("[NFe_AN_H]");
    t.push_back("NFeDistribuicaoDFe_1.01=" + URL(S::Distribuicao));
    // An address of its own for the national environment, which the event action still leads to
    // Evento.
    t.push_back("RecepcaoEvento_1.00=" + f->servidor->URL("/an/evento"));
    return t;
}

void TAutoridadeTeste::Responder(TServicoSefaz servico, const TRespostaSefaz &resposta)
{
    std::lock_guard g(f->trava);
    // Added at the end of the queue: calling this twice plans the next two requests of that
    // service.
    f->planejadas[servico].push_back(resposta);
}

void TAutoridadeTeste::ResultadoDaChave(const std::string &chave, int cStat)
{
    std::lock_guard g(f->trava);
    f->resultadoChave[chave] = cStat;
}

void TAutoridadeTeste::Autorizar(const std::string &chave, const std::string &tpAmb)
{
    std::lock_guard g(f->trava);
    // Registers the document as if it had been sent and accepted. No digest is known, so the
    // protocol has no digVal. The key must have its 44 digits, as ProtNFe requires.
    f->ProtNFe(chave, tpAmb, "", 100, Motivo(100));
}

void TAutoridadeTeste::Processando(int vezes)
{
    std::lock_guard g(f->trava);
    // Applies to batches received from now on, of NF-e and MDF-e alike; those already waiting keep
    // their count.
    f->processando = vezes;
}

void TAutoridadeTeste::AdicionarDocumento(const std::string &schema, const std::string &xml)
{
    std::lock_guard g(f->trava);
    f->distribuir.emplace_back(schema, xml);
}

void TAutoridadeTeste::AdicionarDocumentoMDFe(const std::string &schema, const std::string &xml)
{
    std::lock_guard g(f->trava);
    f->distribuirMDFe.emplace_back(schema, xml);
}

void TAutoridadeTeste::ConfiarEm(const std::string &arquivoPEM)
{
    std::lock_guard g(f->trava);
    f->confiaveis.push_back(arquivoPEM);
}

void TAutoridadeTeste::AtrasarLotes(int deCada, int quantos, unsigned ms)
{
    std::lock_guard g(f->trava);
    f->atrasoCada = deCada;
    f->atrasoQuantos = quantos;
    f->atrasoLoteMs = ms;
    // Starting the count again makes the pattern begin with the next batch, whatever was sent
    // before.
    f->lotesChegados = 0;
}

size_t TAutoridadeTeste::EmAtraso(TServicoSefaz servico) const
{
    std::lock_guard g(f->trava);
    const auto it = f->emAtraso.find(servico);
    return it == f->emAtraso.end() ? 0 : it->second;
}

long long TAutoridadeTeste::AutorizadaEmMs(const std::string &chave) const
{
    std::lock_guard g(f->trava);
    const auto it = f->documentos.find(chave);
    // -1 when the key is not registered. The value is comparable only with other times of the same
    // object, since it counts from its creation.
    return it == f->documentos.end() ? -1 : it->second.autorizadaEm;
}

void TAutoridadeTeste::Recusar()
{
    // Ends only the server; the state stays, so the requests received so far can still be read.
    f->servidor->Parar();
}

std::vector<TPedidoSefaz> TAutoridadeTeste::Pedidos() const
{
    std::lock_guard g(f->trava);
    // Returns a copy made under the mutex, so the caller can walk through it while requests go on
    // arriving.
    return f->pedidos;
}

std::vector<TPedidoSefaz> TAutoridadeTeste::Pedidos(TServicoSefaz servico) const
{
    std::vector<TPedidoSefaz> r;
    // The other overload does the locking; taking the mutex here too would deadlock. Its copy
    // belongs to this loop, so the records can be moved out of it.
    for (auto &p : Pedidos())
        if (p.Servico == servico)
            r.push_back(std::move(p));
    return r;
}

size_t TAutoridadeTeste::Chegadas(TServicoSefaz servico) const
{
    std::lock_guard g(f->trava);
    const auto it = f->chegadas.find(servico);
    // Counts requests still waiting out a delay, which Pedidos does not show yet.
    return it == f->chegadas.end() ? 0 : it->second;
}

std::string TAutoridadeTeste::ProtNFe(const std::string &chave) const
{
    std::lock_guard g(f->trava);
    auto it = f->documentos.find(chave);
    return it == f->documentos.end() ? std::string() : it->second.protNFe;
}

std::string TAutoridadeTeste::ProtocoloEvento(const std::string &chave, const std::string &tpEvento,
                                              int nSeqEvento) const
{
    std::lock_guard g(f->trava);
    // The sequence is padded to two digits to match the keys that Evento stores. An event that was
    // refused was not stored and gives "".
    auto it = f->eventos.find(chave + tpEvento + Zeros(nSeqEvento, 2));
    return it == f->eventos.end() ? std::string() : it->second.nProt;
}

const char *NomeServicoSefaz(TServicoSefaz servico)
{
    const TRota *r = RotaDe(servico);
    return r ? r->acao : "desconhecido";
}
} // namespace kivotest
