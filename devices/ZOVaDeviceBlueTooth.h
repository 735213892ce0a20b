// ZOVaDeviceBlueTooth.h
//   Bluetooth transport: a Serial Port Profile client socket to a paired device ("BTH:name", the beginning of
//   a name is enough). The platform sits behind TZOVaBlueTooth; the default one is BlueZ (paired devices from
//   its store, RFCOMM sockets, the SPP channel found through SDP).
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "devices/ZOVaDeviceClass.h"

inline constexpr const char *ZOVaSPPUUID = "{00001101-0000-1000-8000-00805F9B34FB}";

// A send failure of the link itself (the peer went away); the transport reconnects and sends again.
class EZOVaBlueToothIOError : public EZOVaPlatformError
{
public:
    using EZOVaPlatformError::EZOVaPlatformError;
    static const char *KindName() { return "EZOVaBlueToothIOError"; }
};

struct TZOVaBlueToothDevice
{
    std::string Nome;
    std::string Endereco; // "00:11:22:33:44:55"
    uint32_t ClasseDispositivo = 0;
};

class TZOVaBlueToothSocket
{
public:
    virtual ~TZOVaBlueToothSocket() = default;
    virtual void Conectar() = 0;
    virtual bool Conectado() = 0;
    virtual void Enviar(const std::string &ADados) = 0; // raises EZOVaBlueToothIOError on a link failure
    virtual std::string Receber(int ATimeOut) = 0;      // what came within the time-out
    virtual void Fechar() = 0;
};

class TZOVaBlueTooth
{
public:
    virtual ~TZOVaBlueTooth() = default;
    virtual bool Permissao() = 0;
    virtual bool Habilitado() = 0;
    virtual void Habilitar() = 0;
    virtual bool TemGerenciador() = 0;
    virtual int SocketTimeOut() = 0;
    virtual void setSocketTimeOut(int AValor) = 0;
    virtual std::vector<TZOVaBlueToothDevice> Pareados() = 0;
    virtual std::unique_ptr<TZOVaBlueToothSocket> CriarSocket(const TZOVaBlueToothDevice &ADispositivo,
                                                              const std::string &AUUID) = 0;
};

std::unique_ptr<TZOVaBlueTooth> CriarBlueToothBlueZ();

class TZOVaDeviceBlueTooth : public TZOVaDeviceClass
{
public:
    explicit TZOVaDeviceBlueTooth(TZOVaDevice *AOwner);
    ~TZOVaDeviceBlueTooth() override;
    const char *ClassName() const override { return "TZOVaDeviceBlueTooth"; }

    int GetTimeOutMilissegundos() override;
    void SetTimeOutMilissegundos(int Value) override;
    void Conectar(const std::string &APorta, int ATimeOutMilissegundos) override;
    void Desconectar(bool IgnorarErros = false) override;
    void EnviaString(const std::string &AString) override;
    std::string LeString(int ATimeOutMilissegundos, int NumBytes, const std::string &Terminador) override;

    void AcharPortasBlueTooth(std::vector<std::string> &AStringList, bool TodasPortas);
    // Major device class Imaging (0x06) with the Printer minor bit (Bluetooth Assigned Numbers, Class of Device).
    static bool IsPrinterDevice(const TZOVaBlueToothDevice &ABluetoothDevice);
    // Time a send takes at 9600 bytes per second, at least 100 ms.
    static int TempoDeEnvio(size_t ABytes);

    std::string ReceivePacket(int ATimeOut);
    std::string ReceiveNumBytes(int BytesToRead, int ATimeOut);
    std::string ReceiveTerminated(const std::string &ATerminator, int ATimeOut);

    TZOVaBlueTooth *BlueTooth() { return fsBluetooth.get(); }
    void setBlueTooth(std::unique_ptr<TZOVaBlueTooth> ABlueTooth) { fsBluetooth = std::move(ABlueTooth); }
    TZOVaBlueToothSocket *BlueToothSocket() { return fsBlueToothSocket.get(); }
    const TZOVaBlueToothDevice *BlueToothDevice() const { return fsTemDispositivo ? &fsBlueToothDevice : nullptr; }

private:
    void AtivarBlueTooth();
    void ConectarSocket();
    void FecharSocket();
    void ReconectarSocket();

    std::unique_ptr<TZOVaBlueTooth> fsBluetooth;
    std::unique_ptr<TZOVaBlueToothSocket> fsBlueToothSocket;
    TZOVaBlueToothDevice fsBlueToothDevice;
    bool fsTemDispositivo = false;
    std::string fsInternalBuffer;
};
