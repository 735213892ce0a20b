// ZOVaDeviceTCP.h
//   TCP transport: "TCP:host[:port]" (port 9100, the raw printing port, when none is given).
#pragma once

#include <memory>

#include "devices/ZOVaDeviceClass.h"
#include "devices/ZOVaTCPSocket.h"

// Moves device data through a socket that the object owns. Conectar sets the address and opens the
// connection on which the send and read methods then work. What is not overridden here, such as
// EmLinha, stays with the base class.
class TZOVaDeviceTCP : public TZOVaDeviceClass
{
public:
    explicit TZOVaDeviceTCP(TZOVaDevice *AOwner);
    const char *ClassName() const override { return "TZOVaDeviceTCP"; }

    int GetMaxSendBandwidth() override;
    int GetTimeOutMilissegundos() override;
    void SetMaxSendBandwidth(int Value) override;
    // Holds until the next Conectar, which writes its own timeout argument over it.
    void SetTimeOutMilissegundos(int Value) override;
    void Conectar(const std::string &APorta, int ATimeOutMilissegundos) override;
    void Desconectar(bool IgnorarErros = false) override;
    int BytesParaLer() override;
    void EnviaString(const std::string &AString) override;
    void EnviaByte(uint8_t AByte) override;
    std::string LeString(int ATimeOutMilissegundos, int NumBytes, const std::string &Terminador) override;
    int LeByte(int ATimeOutMilissegundos) override;
    void Limpar() override;

    // Splits "TCP:host:port" into host and port (at most five characters, "9100" when empty).
    static void SepararEndereco(const std::string &APorta, std::string &AIP, std::string &APortaTCP);

    // Ownership stays here: the pointer is valid only while this object lives.
    TZOVaTCPSocket *Socket() { return fsSocket.get(); }
    // Empty until the first Conectar; Desconectar does not clear it.
    const std::string &IP() const { return fsIP; }
    const std::string &PortaTCP() const { return fsPorta; }

private:
    std::unique_ptr<TZOVaTCPSocket> fsSocket;
    std::string fsIP;
    std::string fsPorta;
};
