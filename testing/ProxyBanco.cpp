// ProxyBanco: the relay's loop over poll(2), one thread for every connection.
#include "testing/ProxyBanco.h"

#include <arpa/inet.h>
#include <netdb.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <cstring>
#include <stdexcept>

namespace
{
// Carries bytes between each accepted client and its own connection to the server, on one thread
// that sleeps in poll(2). The constructor opens a loopback listener and a pipe before it starts
// the thread; the destructor writes to the pipe to end the loop and joins before it closes
// anything. While the thread runs, the test steers it through atomics, and the list of pairs
// belongs to the loop until the join. An armed drop is found by scanning client bytes for COMMIT,
// and cuts the pair either before they are forwarded or when the server next sends.
int conectaServidor(const std::string &host, int porta)
{
    addrinfo dica{};
    dica.ai_family = AF_INET;
    dica.ai_socktype = SOCK_STREAM;
    addrinfo *lista = nullptr;
    if (getaddrinfo(host.c_str(), std::to_string(porta).c_str(), &dica, &lista) != 0)
        return -1;
    int s = socket(AF_INET, SOCK_STREAM, 0);
    if (s >= 0 && ::connect(s, lista->ai_addr, lista->ai_addrlen) != 0)
    {
        ::close(s);
        s = -1;
    }
    freeaddrinfo(lista);
    return s;
}

// send may take only part of the data, so it is repeated until nothing is left. MSG_NOSIGNAL turns
// a write to a closed peer into an error return; without it SIGPIPE would end the test program.
bool enviaTudo(int s, const char *dados, ssize_t n)
{
    while (n > 0)
    {
        const ssize_t k = ::send(s, dados, size_t(n), MSG_NOSIGNAL);
        if (k <= 0)
            return false;
        dados += k;
        n -= k;
    }
    return true;
}

// The statement text travels as a NUL-ended string in both the simple and the extended protocol.
bool temCommit(const char *dados, ssize_t n)
{
    // With its NUL the pattern is 7 bytes, so "COMMIT PREPARED" does not match, and neither does a
    // buffer shorter than that.
    static const char alvo[] = "COMMIT";
    const ssize_t t = sizeof(alvo); // with its NUL
    for (ssize_t i = 0; i + t <= n; ++i)
        if (std::memcmp(dados + i, alvo, size_t(t)) == 0)
            return true;
    return false;
}
} // namespace

TProxyBanco::TProxyBanco(const std::string &host, int porta) : fHost(host), fPortaServidor(porta)
{
    fEscuta = socket(AF_INET, SOCK_STREAM, 0);
    // The port stays 0, so the system picks a free one and getsockname reads it back into end.
    sockaddr_in end{};
    end.sin_family = AF_INET;
    end.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    socklen_t tam = sizeof(end);
    if (fEscuta < 0 || bind(fEscuta, reinterpret_cast<sockaddr *>(&end), tam) != 0 || listen(fEscuta, 16) != 0 ||
        getsockname(fEscuta, reinterpret_cast<sockaddr *>(&end), &tam) != 0 || pipe(fAviso) != 0)
        throw std::runtime_error("proxy de teste: não foi possível escutar");
    fPorta = ntohs(end.sin_port);
    // Started last: roda uses the listener and the pipe at once.
    fThread = std::thread([this] { roda(); });
}

TProxyBanco::~TProxyBanco()
{
    // poll waits without a time limit, so this byte is what wakes the loop and makes it return;
    // without it the join would hang.
    const char c = 0;
    (void)!::write(fAviso[1], &c, 1);
    fThread.join();
    for (TPar &p : fPares)
        fecha(p);
    ::close(fEscuta);
    ::close(fAviso[0]);
    ::close(fAviso[1]);
}

// The -1 left in both ends marks the pair for removal at the end of the round and makes a second
// call do nothing.
void TProxyBanco::fecha(TPar &p)
{
    if (p.cliente >= 0)
        ::close(p.cliente);
    if (p.servidor >= 0)
        ::close(p.servidor);
    p.cliente = p.servidor = -1;
}

void TProxyBanco::roda()
{
    char buf[65536];
    for (;;)
    {
        // Rebuilt each round: the pipe and the listener hold places 0 and 1, then come the client
        // and the server of each pair, in the order of fPares.
        std::vector<pollfd> fds{{fAviso[0], POLLIN, 0}, {fEscuta, POLLIN, 0}};
        for (const TPar &p : fPares)
        {
            fds.push_back({p.cliente, POLLIN, 0});
            fds.push_back({p.servidor, POLLIN, 0});
        }
        if (poll(fds.data(), fds.size(), -1) < 0)
            continue;
        if (fds[0].revents)
            return;
        if (fds[1].revents & POLLIN)
        {
            const int c = accept(fEscuta, nullptr, nullptr);
            // While new connections are refused the server is not contacted at all; the client is
            // closed just as when the server cannot be reached.
            const int s = c >= 0 && !fRecusa ? conectaServidor(fHost, fPortaServidor) : -1;
            if (s >= 0)
                fPares.push_back({c, s, false});
            else if (c >= 0)
                ::close(c);
        }
        for (size_t i = 0; i < fPares.size(); ++i)
        {
            TPar &p = fPares[i];
            const short doCliente = fds[2 + 2 * i].revents, doServidor = fds[3 + 2 * i].revents;
            if (doCliente)
            {
                const ssize_t n = ::recv(p.cliente, buf, sizeof(buf), 0);
                // Tested before forwarding, so the server gets nothing of this buffer. The
                // continue skips the server half, whose descriptor is now closed.
                if (n > 0 && fQueda == PedidoDoCommit && temCommit(buf, n))
                {
                    fQueda = Nenhuma;
                    ++fQuedas;
                    fecha(p);
                    continue;
                }
                if (n <= 0 || !enviaTudo(p.servidor, buf, n))
                {
                    fecha(p);
                    continue;
                }
                // The commit has gone to the server; the next bytes it sends on this pair are
                // taken as the answer.
                if (fQueda != Nenhuma && temCommit(buf, n))
                    p.commitEnviado = true;
            }
            if (doServidor)
            {
                const ssize_t n = ::recv(p.servidor, buf, sizeof(buf), 0);
                if (n <= 0)
                {
                    fecha(p);
                    continue;
                }
                if (p.commitEnviado && fQueda != Nenhuma)
                {
                    // RespostaDoCommit skips this send, so the client sees only the connection
                    // closing.
                    if (fQueda == AposCommit)
                        enviaTudo(p.cliente, buf, n);
                    fQueda = Nenhuma;
                    ++fQuedas;
                    fecha(p);
                    continue;
                }
                if (!enviaTudo(p.cliente, buf, n))
                    fecha(p);
            }
        }
        // Closed pairs stay in place until here, so positions do not shift while the loop above
        // walks them.
        std::erase_if(fPares, [](const TPar &p) { return p.cliente < 0; });
    }
}
