// HttpsTestServer.h - a loopback HTTPS server for the HTTP and IBGE tests, with a certificate made at start.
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
    explicit THttpsTestServer(Tratador tratador);
    ~THttpsTestServer();

    std::string URL(const std::string &caminho) const; // https://127.0.0.1:<port><caminho>
    const std::string &ArquivoCA() const { return fArquivoCA; }
    std::vector<TRequisicaoTeste> Requisicoes() const;

private:
    void servir();
    Tratador fTratador;
    int fSocket = -1;
    int fPorta = 0;
    void *fCtx = nullptr;
    std::string fArquivoCA;
    std::atomic<bool> fParar{false};
    mutable std::mutex fLock;
    std::vector<TRequisicaoTeste> fRequisicoes;
    std::thread fThread;
};
