// ZOVaDeviceTCP.cpp
#include "devices/ZOVaDeviceTCP.h"

#include "devices/ZOVaDevice.h"

// Carries device traffic over one TCP socket that is created with the object. Conectar splits the
// port text into host and port, closes the earlier connection, opens the new one and purges the
// socket. Sends go out in the pieces that EnviarEmPedacos hands over, and LeString lets
// LerConforme pick the reader. Timeout and bandwidth have no copy here: their getters and setters
// work straight on the socket's fields.
TZOVaDeviceTCP::TZOVaDeviceTCP(TZOVaDevice *AOwner)
    : TZOVaDeviceClass(AOwner), fsSocket(std::make_unique<TZOVaTCPSocket>())
{}

int TZOVaDeviceTCP::GetMaxSendBandwidth()
{
    return fsSocket->MaxSendBandwidth;
}
int TZOVaDeviceTCP::GetTimeOutMilissegundos()
{
    return fsSocket->ConnectionTimeout;
}
void TZOVaDeviceTCP::SetMaxSendBandwidth(int Value)
{
    fsSocket->MaxSendBandwidth = Value;
}
void TZOVaDeviceTCP::SetTimeOutMilissegundos(int Value)
{
    fsSocket->ConnectionTimeout = Value;
}

void TZOVaDeviceTCP::SepararEndereco(const std::string &APorta, std::string &AIP, std::string &APortaTCP)
{
    // Skips the four characters of "TCP:"; text no longer than that leaves the host empty.
    // "TCP:printer:9101" gives host "printer" and port "9101".
    const std::string R = APorta.size() > 4 ? APorta.substr(4, 255) : std::string();
    const size_t c = R.find(':');
    AIP = c == std::string::npos ? R : R.substr(0, c);
    APortaTCP = c == std::string::npos ? std::string() : R.substr(c + 1, 5);
    if (APortaTCP.empty())
        APortaTCP = "9100";
}

void TZOVaDeviceTCP::Conectar(const std::string &APorta, int ATimeOutMilissegundos)
{
    TZOVaDeviceClass::Conectar(APorta, ATimeOutMilissegundos);
    SepararEndereco(APorta, fsIP, fsPorta);
    // The old socket is closed with its exceptions off, so a failing close cannot keep the new
    // connection from being tried.
    Desconectar(true);
    GravaLog("  IP:" + fsIP + ", Porta:" + fsPorta + ")");
    fsSocket->ConnectionTimeout = ATimeOutMilissegundos;
    fsSocket->Connect(fsIP, fsPorta);
    Limpar();
}

void TZOVaDeviceTCP::Desconectar(bool IgnorarErros)
{
    TZOVaDeviceClass::Desconectar(IgnorarErros);
    // Exceptions are off just for this close and back on afterwards, so later calls on the socket
    // report their errors again.
    fsSocket->RaiseExcept = !IgnorarErros;
    fsSocket->CloseSocket();
    fsSocket->RaiseExcept = true;
}

int TZOVaDeviceTCP::BytesParaLer()
{
    return fsSocket->WaitingData();
}

void TZOVaDeviceTCP::EnviaString(const std::string &AString)
{
    GravaLog("  TZOVaDeviceTCP.EnviaString");
    EnviarEmPedacos(AString, [this](const std::string &p) { fsSocket->SendString(p); });
}

void TZOVaDeviceTCP::EnviaByte(uint8_t AByte)
{
    fsSocket->SendByte(AByte);
}

std::string TZOVaDeviceTCP::LeString(int ATimeOutMilissegundos, int NumBytes, const std::string &Terminador)
{
    const int t = ATimeOutMilissegundos;
    return LerConforme(
        NumBytes, Terminador, [&](int n) { return fsSocket->RecvBufferStr(n, t); },
        [&](const std::string &term) { return fsSocket->RecvTerminated(t, term); },
        [&] { return fsSocket->RecvPacket(t); });
}

int TZOVaDeviceTCP::LeByte(int ATimeOutMilissegundos)
{
    return fsSocket->RecvByte(ATimeOutMilissegundos);
}

void TZOVaDeviceTCP::Limpar()
{
    fsSocket->Purge();
}
