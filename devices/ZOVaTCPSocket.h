// ZOVaTCPSocket.h
//   The TCP socket object under the TCP transport: a blocking-style client over POSIX sockets with a
//   connection time-out, a send bandwidth limit and receives bounded by a time-out. Failures raise
//   EZOVaSocketError with the system's errno.
#pragma once

#include <string>

#include "devices/ZOVaDeviceClass.h"
#include "devices/ZOVaLeitorBufferizado.h"

class TZOVaTCPSocket : public TZOVaLeitorBufferizado
{
public:
    TZOVaTCPSocket() = default;
    ~TZOVaTCPSocket();
    TZOVaTCPSocket(const TZOVaTCPSocket &) = delete;
    TZOVaTCPSocket &operator=(const TZOVaTCPSocket &) = delete;

    bool RaiseExcept = true;
    int ConnectionTimeout = 3000;
    int MaxSendBandwidth = 0;

    void Connect(const std::string &AHost, const std::string &APorta);
    void CloseSocket();
    bool Conectado() const { return fHandle >= 0; }
    int LastError() const { return fLastError; }
    void SendString(const std::string &AData);
    void SendByte(unsigned char AByte);
    int WaitingData();
    void Purge();

protected:
    std::string LerDoCanal(int ATimeOut) override;

private:
    void Falha(const std::string &AMsg, int ACodigo);

    int fHandle = -1;
    int fLastError = 0;
    std::string fDestino;
};
