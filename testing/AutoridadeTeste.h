// AutoridadeTeste.h - a local tax authority of the NF-e web services for the engine's tests, over HTTPS on the
// loopback address.
//
// It speaks SOAP 1.2 and chooses the service by the SOAP action, as the authorities' servers do. Each request is
// checked against its published schema (xmllint) and its signatures (xmlsec1, against the test CA and any
// certificate given to ConfiarEm); a request that fails answers 215 (schema) or 297 (signature), as an authority
// would, and the failure is kept in the request's record for the test to show. The server presents the test CA's
// server certificate and asks the client for a certificate of the test CA (TCertificadosTeste).
//
// It keeps a small state: authorised keys with their protocols, events by key, type and sequence (cancellations
// among them), voided number ranges, pending batches and documents to distribute. Answers are valid against the
// published answer schemas; infProt, infInut and every retEvento's infEvento are signed by the authority's
// certificate (the test CA's server certificate). What it answers by itself:
//   status         107;
//   batch          indSinc 1: 104 with one protNFe per document; indSinc 0: 103 with a receipt, and the result
//                  query 105 as many times as Processando says, then 104 with the protocols;
//                  a document's code is 100 unless ResultadoDaChave gave another (110, 301, 302 or a rejection);
//                  a key authorised before gets 204 (its protocol in the reason), another key of a number
//                  authorised before 539 (the key it holds in the reason);
//   situation      the stored code with its protNFe and events (101 once cancelled), 217 for an unknown key;
//   voiding        102; 563 for a range voided before (with that range's protocol), 256 for one that overlaps it,
//                  241 for one holding an authorised number;
//   events         batch 128; each event 135, 573 for a key, type and sequence registered before, 494 for the
//                  cancellation or correction of an unknown key, 222 for a cancellation naming another protocol;
//   registry       111 with one taxpayer;
//   distribution   138 with the documents after the NSU asked (or of that NSU or key), 137 when there are none;
//   CSC            150 (query, two codes), 151 (new code), 152 (revocation).
// Responder queues, per service, the next answers' codes and faults (HTTP 500, an answer held past the client's
// time-out); AtrasarLotes holds some batches before it processes them, as a busy authority does (their keys are
// unknown to the situation query meanwhile); Recusar stops listening, so that later connections are refused.
//
// As the national MDF-e authoriser (SOAP actions of the MDF-e services, the MDF-e package's schemas): status 107;
// synchronous reception (gzip + Base64 of one MDFe) 100 with a signed protMDFe carrying the request's DigestValue;
// batch 103 with a receipt, then the result query 105 as many times as Processando says and 104 with the
// protocols; events 135 (each checked against the event schema, its detail schema and its signature) with the
// answer's infEvento signed; the situation 100 with the protocol, 132 once closed and 101 once cancelled, with the
// processed events, 217 for an unknown key; the manifests not closed 112 with each authorised and not closed key of
// the CNPJ, 111 when there is none; the distribution (distMDFe) 138 with the documents given to
// AdicionarDocumentoMDFe after the NSU asked, in a lot compressed or not as indCompRet asks, 137 when there are
// none. TabelaServicos also gives the MDFe_<UF>_H section.
//
// Use:
//   kivotest::TAutoridadeTeste sefaz;
//   cfg.WebServices().Params = sefaz.TabelaServicos("SP");     // every service of SP (and AN) at this server
//   cfg.WebServices().setArquivoCA(sefaz.ArquivoCA());         // trust the server
//   cfg.Certificados().setArquivoPFX(TCertificadosTeste::Instancia().PFXModerno) ...
//   sefaz.Responder(TServicoSefaz::Autorizacao, TRespostaSefaz::Codigo(103));
//   ... engine call ...
//   EXPECT_EQ(sefaz.Pedidos()[0].ErroSchema, "");
// The object may be used from the test's thread while the server's threads answer; every member is guarded.
#pragma once

#include <memory>
#include <string>
#include <vector>

namespace kivotest
{
enum class TServicoSefaz
{
    Status,
    Autorizacao,
    RetAutorizacao,
    Consulta,
    Inutilizacao,
    Evento,
    Cadastro,
    Distribuicao,
    CSC,
    // The national MDF-e authoriser (every state), in the MDF-e namespace and package.
    MDFeStatus,
    MDFeRecepcao,
    MDFeRecepcaoSinc,
    MDFeRetRecepcao,
    MDFeEvento,
    MDFeConsulta,
    MDFeNaoEncerrados,
    MDFeDistribuicao,
    Desconhecido // an action the authority does not serve (answered with a SOAP fault, HTTP 500)
};

// One request as the authority received it, and what it made of it.
struct TPedidoSefaz
{
    TServicoSefaz Servico = TServicoSefaz::Desconhecido;
    std::string Acao;               // the SOAP action
    std::string Caminho;            // the path of the URL called
    std::string CertificadoCliente; // subject of the client's certificate
    std::string Envelope;           // the SOAP envelope as received
    std::string Mensagem;           // the message (consStatServ, enviNFe ...) cut from the body, with its namespace
    std::string ErroSchema;         // "" when the message is valid against its published schema, else the report
    std::string ErroAssinatura;     // "" when every signature the message must carry verifies, else the report
    std::string ErroCompactacao;    // a compressed message: "" when it is gzip with mtime 0 and OS 255, else why
    std::string Resposta;           // the SOAP answer sent; "" for an HTTP fault
    long long ChegadaMs = 0;        // when it arrived, in ms since the authority started
};

// The next answer of one service, as the test chooses it; zero fields keep the authority's own choice.
struct TRespostaSefaz
{
    int cStat = 0;         // the message's code (status, batch, result, situation, voiding, event batch ...)
    std::string xMotivo;   // "" gives the usual text of the code
    int cStatItem = 0;     // the code of each document's protocol or of each event in the answer
    int http = 200;        // another status answers it with an empty body
    unsigned atrasoMs = 0; // the answer is held this long (to pass the client's time-out)
    bool perdida = false;  // processed, and its answer lost on the way back (HTTP 502 from a gateway)
    std::string digVal;    // MDF-e: the protocols carry this digest instead of the document's
    std::string chMDFe;    // MDF-e: the event answer names this key instead of the request's
    std::string loteMDFe;  // MDF-e distribution: this text goes (compressed) as the lot instead of the documents

    static TRespostaSefaz Codigo(int cStat, int cStatItem = 0)
    {
        TRespostaSefaz r;
        r.cStat = cStat;
        r.cStatItem = cStatItem;
        return r;
    }
    static TRespostaSefaz HTTP(int status)
    {
        TRespostaSefaz r;
        r.http = status;
        return r;
    }
    static TRespostaSefaz Perdida()
    {
        TRespostaSefaz r;
        r.perdida = true;
        return r;
    }
    static TRespostaSefaz Atraso(unsigned ms)
    {
        TRespostaSefaz r;
        r.atrasoMs = ms;
        return r;
    }
};

class TAutoridadeTeste
{
public:
    TAutoridadeTeste();
    ~TAutoridadeTeste();
    TAutoridadeTeste(const TAutoridadeTeste &) = delete;
    TAutoridadeTeste &operator=(const TAutoridadeTeste &) = delete;

    // The address of a service for the state's sections ("https://127.0.0.1:<port>/nfe/status" ...).
    std::string URL(TServicoSefaz servico) const;
    // The CA the server's certificate comes from, for the client to trust.
    const std::string &ArquivoCA() const;
    // Lines of a services table: NFe_<UF>_H and NFCe_<UF>_H (4.00, 3.10, events 1.00, registry 2.00, CSC 1.00,
    // QR code and consultation addresses) and NFe_AN_H (distribution 1.01, events 1.00), all at this server.
    // The state is also the one whose code (cUF) the authority's answers carry.
    std::vector<std::string> TabelaServicos(const std::string &UF = "SP") const;

    // Queues the next answer of the service (answers are used in the order given).
    void Responder(TServicoSefaz servico, const TRespostaSefaz &resposta);
    // The code a document of this key gets in a batch (100 when not given).
    void ResultadoDaChave(const std::string &chave, int cStat);
    // A document of this key authorised already, as by another issuing program (its protocol signed, its
    // number taken).
    void Autorizar(const std::string &chave, const std::string &tpAmb = "2");
    // The result query answers 105 that many times for each receipt before it answers 104.
    void Processando(int vezes);
    // A document to distribute: its schema name ("resNFe_v1.01.xsd" ...) and its XML; it gets the next NSU.
    void AdicionarDocumento(const std::string &schema, const std::string &xml);
    // The same for the MDF-e distribution ("procMDFe_v3.00.xsd" ...), with NSUs of its own.
    void AdicionarDocumentoMDFe(const std::string &schema, const std::string &xml);
    // Signatures by this certificate (or by certificates of this CA) also verify.
    void ConfiarEm(const std::string &arquivoPEM);
    // Of every `deCada` batches that arrive from now on, `quantos` (spread evenly: with 40 and 3 the 14th, 27th
    // and 40th) are held `ms` before they are processed and answered.
    void AtrasarLotes(int deCada, int quantos, unsigned ms);
    // Stops listening: every later connection is refused.
    void Recusar();

    std::vector<TPedidoSefaz> Pedidos() const;
    std::vector<TPedidoSefaz> Pedidos(TServicoSefaz servico) const;
    // Requests of the service that arrived, counted before any planned delay: a request counted here and not yet
    // in Pedidos is still being answered.
    size_t Chegadas(TServicoSefaz servico) const;
    // Requests of the service held by a delay at this moment.
    size_t EmAtraso(TServicoSefaz servico) const;
    // When the key was authorised, in ms since the authority started (the clock of ChegadaMs); -1 when never.
    long long AutorizadaEmMs(const std::string &chave) const;
    // The signed protNFe the authority gave the key ("" when it gave none), as it went in the answers.
    std::string ProtNFe(const std::string &chave) const;
    // The protocol of a registered event ("" when none).
    std::string ProtocoloEvento(const std::string &chave, const std::string &tpEvento, int nSeqEvento) const;

private:
    struct TEstado;
    std::unique_ptr<TEstado> f;
};

const char *NomeServicoSefaz(TServicoSefaz servico);
} // namespace kivotest
