// HttpsTestServer.h - a loopback HTTPS server for the HTTP and IBGE tests, with a certificate made at start or
// given as files; optionally requiring a client certificate of a given CA. Each connection is served on a thread
// of its own, so an answer held back (a time-out test) does not stop the next connection.
#pragma once

#include <atomic>
#include <functional>
#include <map>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

struct TRequisicaoTeste
{
    std::string metodo, caminho, corpo;
    std::map<std::string, std::string> cabecalhos; // names in lower case
    std::string certificadoCliente;                // subject of the client's certificate, one line; "" when none
};

struct TRespostaTeste
{
    int status = 200;
    std::string motivo = "OK";
    std::vector<std::string> cabecalhos; // "Name: value"
    std::string corpo;
};

class THttpsTestServer
{
public:
    using Tratador = std::function<TRespostaTeste(const TRequisicaoTeste &)>;
    // The server's certificate and key (PEM files) and the CA whose certificates clients must present; with
    // no certificate one self-signed for 127.0.0.1 is made, with no CA no client certificate is asked.
    struct OpcoesTLS
    {
        std::string certificado, chave, caClientes;
    };
    explicit THttpsTestServer(Tratador tratador);
    THttpsTestServer(Tratador tratador, const OpcoesTLS &tls);
    ~THttpsTestServer();

    // Stops listening: later connections are refused. Connections already accepted are still answered.
    void Parar();
    int Porta() const { return fPorta; }

    std::string URL(const std::string &caminho) const; // https://127.0.0.1:<port><caminho>
    // The PEM of the self-signed certificate made at start ("" when the certificate was given).
    const std::string &ArquivoCA() const { return fArquivoCA; }
    std::vector<TRequisicaoTeste> Requisicoes() const;

private:
    void servir();
    void atender(int cli);
    Tratador fTratador;
    int fSocket = -1;
    int fPorta = 0;
    void *fCtx = nullptr;
    std::string fArquivoCA;
    std::atomic<bool> fParar{false};
    mutable std::mutex fLock;
    std::vector<TRequisicaoTeste> fRequisicoes;
    std::thread fThread;
    std::mutex fLockConexoes;
    std::vector<std::thread> fConexoes;
};
