// ProxyBanco: a TCP relay between a test's connections and the test server that drops a connection at the moment a
// commit passes, as a server going away then would: before the commit reaches it (nothing is committed), before
// its answer reaches the client (the work is committed and the client never hears it) or right after it (the client
// hears the commit and loses the next statement).
#pragma once

#include <atomic>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

class TProxyBanco
{
public:
    enum TQueda
    {
        Nenhuma,
        PedidoDoCommit,   // the commit never reaches the server: the connection closes as it is sent
        RespostaDoCommit, // the server commits; its answer is swallowed and the connection closed
        AposCommit,       // the answer to the commit passes; then the connection is closed
    };

    TProxyBanco(const std::string &host, int porta);
    ~TProxyBanco();
    TProxyBanco(const TProxyBanco &) = delete;
    TProxyBanco &operator=(const TProxyBanco &) = delete;

    int porta() const { return fPorta; }
    // One drop, at the next COMMIT a client sends through the relay.
    void arma(TQueda queda) { fQueda = queda; }
    // While set, a new connection is closed at once, as by a server that does not answer yet.
    void recusaNovas(bool recusa) { fRecusa = recusa; }
    // Connections dropped so far.
    int quedas() const { return fQuedas; }

private:
    struct TPar
    {
        int cliente = -1;
        int servidor = -1;
        bool commitEnviado = false;
    };
    void roda();
    void fecha(TPar &p);

    std::string fHost;
    int fPortaServidor = 0;
    int fEscuta = -1;
    int fPorta = 0;
    int fAviso[2] = {-1, -1};
    std::atomic<int> fQueda{Nenhuma};
    std::atomic<int> fQuedas{0};
    std::atomic<bool> fRecusa{false};
    std::vector<TPar> fPares;
    std::thread fThread;
};

// The two ends of a commit the server goes away at: committed with its answer lost, and lost on its way to it.
struct TQuedaDoCommit
{
    const char *nome;
    TProxyBanco::TQueda queda;
    bool gravado; // what the server kept
};
inline constexpr TQuedaDoCommit kQuedasDoCommit[] = {
    {"committed, answer lost", TProxyBanco::RespostaDoCommit, true},
    {"commit never arrived", TProxyBanco::PedidoDoCommit, false},
};
