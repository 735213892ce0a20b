// HttpsTestServer.cpp - loopback HTTPS server: self-signed certificate for 127.0.0.1, one answer per connection.
#include "testing/HttpsTestServer.h"

#include <arpa/inet.h>
#include <cstdio>
#include <filesystem>
#include <netinet/in.h>
#include <openssl/err.h>
#include <openssl/pem.h>
#include <openssl/ssl.h>
#include <openssl/x509v3.h>
#include <poll.h>
#include <pthread.h>
#include <signal.h>
#include <stdexcept>
#include <sys/socket.h>
#include <sys/time.h>
#include <unistd.h>

namespace
{
// A self-signed certificate whose subject alternative name is the loopback address, so that the client's
// ordinary host check passes.
void criarCertificado(SSL_CTX *ctx, const std::string &arquivoCA)
{
    EVP_PKEY *chave = EVP_RSA_gen(2048);
    X509 *cert = X509_new();
    // The field counts from zero: 2 means X.509 v3, the version that allows extensions.
    X509_set_version(cert, 2);
    ASN1_INTEGER_set(X509_get_serialNumber(cert), 1);
    // Valid from an hour ago, so a small clock difference does not matter, until 24 hours from
    // now.
    X509_gmtime_adj(X509_getm_notBefore(cert), -3600);
    X509_gmtime_adj(X509_getm_notAfter(cert), 86400);
    X509_set_pubkey(cert, chave);
    X509_NAME *nome = X509_get_subject_name(cert);
    X509_NAME_add_entry_by_txt(nome, "CN", MBSTRING_ASC, (const unsigned char *)"127.0.0.1", -1, -1, 0);
    X509_set_issuer_name(cert, nome);
    X509V3_CTX v3;
    X509V3_set_ctx(&v3, cert, cert, nullptr, nullptr, 0);
    // CA:TRUE lets a client load this same certificate as its trusted CA.
    for (auto [nid, valor] :
         {std::pair{NID_subject_alt_name, "IP:127.0.0.1"}, std::pair{NID_basic_constraints, "critical,CA:TRUE"}})
    {
        X509_EXTENSION *ext = X509V3_EXT_conf_nid(nullptr, &v3, nid, valor);
        X509_add_ext(cert, ext, -1);
        X509_EXTENSION_free(ext);
    }
    // Signed last, since the signature covers every field and extension set above.
    X509_sign(cert, chave, EVP_sha256());
    SSL_CTX_use_certificate(ctx, cert);
    SSL_CTX_use_PrivateKey(ctx, chave);
    FILE *f = std::fopen(arquivoCA.c_str(), "w");
    PEM_write_X509(f, cert);
    std::fclose(f);
    // The context holds its own references to certificate and key, so these are released here.
    X509_free(cert);
    EVP_PKEY_free(chave);
}

std::string lower(std::string s)
{
    // The cast matters: tolower is undefined for negative char values.
    for (auto &c : s)
        c = char(std::tolower((unsigned char)c));
    return s;
}
} // namespace

THttpsTestServer::THttpsTestServer(Tratador tratador) : THttpsTestServer(std::move(tratador), OpcoesTLS{}) {}

THttpsTestServer::THttpsTestServer(Tratador tratador, const OpcoesTLS &tls) : fTratador(std::move(tratador))
{
    SSL_CTX *ctx = SSL_CTX_new(TLS_server_method());
    fCtx = ctx;
    if (tls.certificado.empty())
    {
        // Process id and counter keep names apart between programs and between servers of one
        // program: the second one made in process 4321 writes kivo_https_ca_4321_1.pem.
        static std::atomic<int> contador{0};
        fArquivoCA = (std::filesystem::temp_directory_path() /
                      ("kivo_https_ca_" + std::to_string(getpid()) + "_" + std::to_string(contador++) + ".pem"))
                         .string();
        criarCertificado(ctx, fArquivoCA);
    }
    else if (SSL_CTX_use_certificate_chain_file(ctx, tls.certificado.c_str()) != 1 ||
             SSL_CTX_use_PrivateKey_file(ctx, tls.chave.c_str(), SSL_FILETYPE_PEM) != 1)
        throw std::runtime_error("servidor de teste: certificado ou chave inválidos: " + tls.certificado);
    if (!tls.caClientes.empty())
    {
        if (SSL_CTX_load_verify_locations(ctx, tls.caClientes.c_str(), nullptr) != 1)
            throw std::runtime_error("servidor de teste: CA de clientes inválida: " + tls.caClientes);
        // SSL_VERIFY_PEER alone would let in a client that sends no certificate; with the second
        // flag its handshake fails and the handler never sees it.
        SSL_CTX_set_verify(ctx, SSL_VERIFY_PEER | SSL_VERIFY_FAIL_IF_NO_PEER_CERT, nullptr);
    }

    fSocket = socket(AF_INET, SOCK_STREAM, 0);
    int um = 1;
    setsockopt(fSocket, SOL_SOCKET, SO_REUSEADDR, &um, sizeof um);
    sockaddr_in addr{};
    addr.sin_family = AF_INET;
    addr.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    // Port 0 lets the system choose a free one; getsockname below tells which.
    addr.sin_port = 0;
    if (bind(fSocket, (sockaddr *)&addr, sizeof addr) != 0 || listen(fSocket, 16) != 0)
        throw std::runtime_error("servidor de teste: bind/listen falhou");
    socklen_t len = sizeof addr;
    getsockname(fSocket, (sockaddr *)&addr, &len);
    fPorta = ntohs(addr.sin_port);
    // Started last because servir() uses the socket and context at once. Clients may connect
    // earlier: the listening socket queues them.
    fThread = std::thread([this] { servir(); });
}

THttpsTestServer::~THttpsTestServer()
{
    // The order counts: once the accepting thread has ended, nothing adds to fConexoes, and only
    // after every connection thread has ended may the context they use be freed. Joining under the
    // lock cannot block them, as atender() does not take it.
    Parar();
    {
        std::lock_guard g(fLockConexoes);
        for (auto &t : fConexoes)
            t.join();
    }
    SSL_CTX_free(static_cast<SSL_CTX *>(fCtx));
    if (!fArquivoCA.empty())
        std::remove(fArquivoCA.c_str());
}

void THttpsTestServer::Parar()
{
    // Only the first call goes on, so the destructor may follow an explicit Parar() without a
    // second join or close.
    if (fParar.exchange(true))
        return;
    // Joined before the close, as servir() still polls this descriptor; it sees fParar within
    // about 50 ms when idle.
    fThread.join();
    close(fSocket);
}

std::string THttpsTestServer::URL(const std::string &caminho) const
{
    return "https://127.0.0.1:" + std::to_string(fPorta) + caminho;
}

std::vector<TRequisicaoTeste> THttpsTestServer::Requisicoes() const
{
    std::lock_guard g(fLock);
    return fRequisicoes;
}

void THttpsTestServer::servir()
{
    while (!fParar)
    {
        pollfd p{fSocket, POLLIN, 0};
        if (poll(&p, 1, 50) <= 0)
            continue;
        int cli = accept(fSocket, nullptr, nullptr);
        if (cli < 0)
            continue;
        // A client that connects and says nothing does not hold the server's end past a few seconds.
        timeval espera{5, 0};
        setsockopt(cli, SOL_SOCKET, SO_RCVTIMEO, &espera, sizeof espera);
        std::lock_guard g(fLockConexoes);
        // Finished threads stay in the list until the destructor joins them.
        fConexoes.emplace_back([this, cli] { atender(cli); });
    }
}

void THttpsTestServer::atender(int cli)
{
    // A client gone before the answer (past its time-out) makes the write fail, not end the program.
    sigset_t pipe;
    sigemptyset(&pipe);
    sigaddset(&pipe, SIGPIPE);
    pthread_sigmask(SIG_BLOCK, &pipe, nullptr);
    SSL *ssl = SSL_new(static_cast<SSL_CTX *>(fCtx));
    SSL_set_fd(ssl, cli);
    // A failed handshake, such as a client that refuses the certificate, skips to the clean-up and
    // records no request.
    if (SSL_accept(ssl) == 1)
    {
        std::string dados;
        char buf[4096];
        size_t fimCab = std::string::npos;
        while (fimCab == std::string::npos)
        {
            int n = SSL_read(ssl, buf, sizeof buf);
            if (n <= 0)
                break;
            dados.append(buf, size_t(n));
            // Searches everything received so far, since the blank line may be split between two
            // reads.
            fimCab = dados.find("\r\n\r\n");
        }
        if (fimCab != std::string::npos)
        {
            TRequisicaoTeste req;
            // Null when the client gave no certificate; otherwise a reference of our own, to be
            // freed.
            if (X509 *par = SSL_get1_peer_certificate(ssl))
            {
                char linha[512];
                X509_NAME_oneline(X509_get_subject_name(par), linha, sizeof linha);
                req.certificadoCliente = linha;
                X509_free(par);
            }
            std::string cab = dados.substr(0, fimCab);
            // Body bytes that arrived in the same reads as the headers; the 4 skips the blank
            // line's "\r\n\r\n".
            std::string corpo = dados.substr(fimCab + 4);
            size_t eol = cab.find("\r\n");
            std::string primeira = cab.substr(0, eol);
            // For "POST /a HTTP/1.1" the spaces are at 4 and 7, so the path is the 2 characters
            // from 5.
            size_t a = primeira.find(' '), b = primeira.rfind(' ');
            req.metodo = primeira.substr(0, a);
            req.caminho = primeira.substr(a + 1, b - a - 1);
            size_t pos = eol == std::string::npos ? cab.size() : eol + 2;
            while (pos < cab.size())
            {
                size_t e = cab.find("\r\n", pos);
                std::string linha = cab.substr(pos, e == std::string::npos ? std::string::npos : e - pos);
                size_t dp = linha.find(':');
                if (dp != std::string::npos)
                {
                    std::string v = linha.substr(dp + 1);
                    while (!v.empty() && v[0] == ' ')
                        v.erase(0, 1);
                    req.cabecalhos[lower(linha.substr(0, dp))] = v;
                }
                pos = e == std::string::npos ? cab.size() : e + 2;
            }
            size_t tamanho = req.cabecalhos.count("content-length") ? std::stoul(req.cabecalhos["content-length"]) : 0;
            // With length 10 and 4 bytes already here, reads until the other 6 arrive. If the
            // client stops early, the shorter body is still recorded and answered.
            while (corpo.size() < tamanho)
            {
                int n = SSL_read(ssl, buf, sizeof buf);
                if (n <= 0)
                    break;
                corpo.append(buf, size_t(n));
            }
            req.corpo = corpo;
            {
                // Recorded before the handler runs, so a test can see a request whose answer is
                // held back. The lock ends first, so a slow handler blocks neither Requisicoes()
                // nor other connections; handlers may therefore run at the same time.
                std::lock_guard g(fLock);
                fRequisicoes.push_back(req);
            }
            TRespostaTeste r = fTratador(req);
            std::string saida = "HTTP/1.1 " + std::to_string(r.status) + " " + r.motivo + "\r\n";
            for (const auto &h : r.cabecalhos)
                saida += h + "\r\n";
            // Length and Connection are added here, so a handler's own headers need not carry
            // them.
            saida += "Content-Length: " + std::to_string(r.corpo.size()) + "\r\nConnection: close\r\n\r\n" + r.corpo;
            SSL_write(ssl, saida.data(), int(saida.size()));
        }
        SSL_shutdown(ssl);
    }
    SSL_free(ssl);
    // SSL_free does not close a descriptor given by SSL_set_fd, so it is closed here.
    close(cli);
}
