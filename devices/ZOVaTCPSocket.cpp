// ZOVaTCPSocket.cpp
//   POSIX TCP client (connect with a time-out through a non-blocking connect and poll, RFC 793 stream).
#include "devices/ZOVaTCPSocket.h"

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <netdb.h>
#include <netinet/in.h>
#include <netinet/tcp.h>
#include <poll.h>
#include <sys/ioctl.h>
#include <sys/socket.h>
#include <unistd.h>

#include "devices/ZOVaDeviceUtil.h"

using ZOVaDeviceUtil::AgoraMs;

TZOVaTCPSocket::~TZOVaTCPSocket()
{
    CloseSocket();
}

void TZOVaTCPSocket::Falha(const std::string &AMsg, int ACodigo)
{
    fLastError = ACodigo;
    if (RaiseExcept)
        throw EZOVaSocketError(AMsg, ACodigo);
}

void TZOVaTCPSocket::Connect(const std::string &AHost, const std::string &APorta)
{
    CloseSocket();
    fLastError = 0;
    fDestino = AHost + ":" + APorta;
    addrinfo dica{};
    dica.ai_family = AF_UNSPEC;
    dica.ai_socktype = SOCK_STREAM;
    addrinfo *lista = nullptr;
    const int rg = ::getaddrinfo(AHost.c_str(), APorta.c_str(), &dica, &lista);
    if (rg != 0)
    {
        Falha("Endereço " + fDestino + " não encontrado: " + ::gai_strerror(rg), EHOSTUNREACH);
        return;
    }
    int ultimo = ECONNREFUSED;
    for (addrinfo *a = lista; a; a = a->ai_next)
    {
        const int h = ::socket(a->ai_family, a->ai_socktype | SOCK_CLOEXEC | SOCK_NONBLOCK, a->ai_protocol);
        if (h < 0)
        {
            ultimo = errno;
            continue;
        }
        int r = ::connect(h, a->ai_addr, a->ai_addrlen);
        if (r != 0 && errno == EINPROGRESS)
        {
            pollfd p{h, POLLOUT, 0};
            r = ::poll(&p, 1, ConnectionTimeout > 0 ? ConnectionTimeout : -1);
            if (r <= 0)
            { // a failed poll leaves the connection unfinished: SO_ERROR would still read 0
                ultimo = r == 0 ? ETIMEDOUT : errno;
                ::close(h);
                continue;
            }
            int erro = 0;
            socklen_t n = sizeof erro;
            ::getsockopt(h, SOL_SOCKET, SO_ERROR, &erro, &n);
            r = erro == 0 ? 0 : -1;
            errno = erro;
        }
        if (r != 0)
        {
            ultimo = errno;
            ::close(h);
            continue;
        }
        int um = 1;
        ::setsockopt(h, IPPROTO_TCP, TCP_NODELAY, &um, sizeof um);
        fHandle = h;
        break;
    }
    ::freeaddrinfo(lista);
    if (fHandle < 0)
        Falha("Erro ao conectar em " + fDestino + ": " + std::strerror(ultimo), ultimo);
}

void TZOVaTCPSocket::CloseSocket()
{
    if (fHandle >= 0)
        ::close(fHandle);
    fHandle = -1;
    fBuffer.clear();
}

void TZOVaTCPSocket::SendString(const std::string &AData)
{
    if (fHandle < 0)
    {
        Falha("Socket não conectado", ENOTCONN);
        return;
    }
    size_t enviados = 0;
    const long long inicio = AgoraMs();
    while (enviados < AData.size())
    {
        size_t bloco = AData.size() - enviados;
        if (MaxSendBandwidth > 0)
            bloco = std::min(bloco, static_cast<size_t>(std::max(1, MaxSendBandwidth / 10)));
        pollfd p{fHandle, POLLOUT, 0};
        if (::poll(&p, 1, ConnectionTimeout > 0 ? ConnectionTimeout : -1) <= 0)
        {
            Falha("Tempo esgotado ao enviar para " + fDestino, ETIMEDOUT);
            return;
        }
        const ssize_t n = ::send(fHandle, AData.data() + enviados, bloco, MSG_NOSIGNAL);
        if (n < 0)
        {
            if (errno == EAGAIN || errno == EINTR)
                continue;
            Falha("Erro ao enviar para " + fDestino + ": " + std::strerror(errno), errno);
            return;
        }
        enviados += static_cast<size_t>(n);
        if (MaxSendBandwidth > 0)
        {
            const long long devido = static_cast<long long>(enviados) * 1000 / MaxSendBandwidth;
            ZOVaDeviceUtil::Dormir(static_cast<int>(devido - (AgoraMs() - inicio)));
        }
    }
}

void TZOVaTCPSocket::SendByte(unsigned char AByte)
{
    SendString(std::string(1, static_cast<char>(AByte)));
}

std::string TZOVaTCPSocket::LerDoCanal(int ATimeOut)
{
    if (fHandle < 0)
    {
        Falha("Socket não conectado", ENOTCONN);
        return {};
    }
    pollfd p{fHandle, POLLIN, 0};
    if (::poll(&p, 1, ATimeOut < 0 ? 0 : ATimeOut) <= 0)
    {
        Falha("Tempo esgotado aguardando dados de " + fDestino, ETIMEDOUT);
        return {};
    }
    char buf[4096];
    const ssize_t n = ::recv(fHandle, buf, sizeof buf, 0);
    if (n == 0)
    {
        Falha("Conexão encerrada por " + fDestino, ECONNRESET);
        return {};
    }
    if (n < 0)
    {
        if (errno == EAGAIN || errno == EINTR)
            return {};
        Falha("Erro ao ler de " + fDestino + ": " + std::strerror(errno), errno);
        return {};
    }
    return std::string(buf, static_cast<size_t>(n));
}

int TZOVaTCPSocket::WaitingData()
{
    int n = 0;
    if (fHandle >= 0 && ::ioctl(fHandle, FIONREAD, &n) != 0)
        n = 0;
    return n + static_cast<int>(fBuffer.size());
}

void TZOVaTCPSocket::Purge()
{
    fBuffer.clear();
    if (fHandle < 0)
        return;
    char buf[4096];
    while (::recv(fHandle, buf, sizeof buf, MSG_DONTWAIT) > 0)
    {}
}
