// ZOVaDeviceClass.h
//   The abstract transport under the device component: one object per kind of port, all with the same
//   thirteen virtual operations. The base itself is the transport of no device (it does nothing).
#pragma once

#include <cstdint>
#include <functional>
#include <stdexcept>
#include <string>
#include <string_view>

class TZOVaDevice;

enum TZOVaDeviceType
{
    dtNenhum,
    dtFile,
    dtSerial,
    dtParallel,
    dtTCP,
    dtRawPrinter,
    dtHook,
    dtUSB,
    dtBlueTooth
};
enum TZOVaSerialParity
{
    pNone,
    pOdd,
    pEven,
    pMark,
    pSpace
};
enum TZOVaSerialStop
{
    s1,
    s1eMeio,
    s2
};
enum TZOVaHandShake
{
    hsNenhum,
    hsXON_XOFF,
    hsRTS_CTS,
    hsDTR_DSR
};

const char *DeviceTypeName(TZOVaDeviceType T);
const char *HandShakeName(TZOVaHandShake H);
const char *ParityName(TZOVaSerialParity P);
const char *StopName(TZOVaSerialStop S);

// The general error of the device layer. Its log form is "Exception: " + message.
class EZOVaDeviceException : public std::runtime_error
{
public:
    using std::runtime_error::runtime_error;
    static const char *KindName() { return "Exception"; }
};

// Errors raised by the platform layer under a transport (serial port, socket, file); they carry the
// system's error number so callers can tell "not found" (2) from the rest.
class EZOVaPlatformError : public EZOVaDeviceException
{
public:
    EZOVaPlatformError(const std::string &AMsg, int ACodigo) : EZOVaDeviceException(AMsg), fCodigo(ACodigo) {}
    int Codigo() const { return fCodigo; }
    static const char *KindName() { return "EZOVaPlatformError"; }

private:
    int fCodigo;
};

class EZOVaSerialError : public EZOVaPlatformError
{
public:
    using EZOVaPlatformError::EZOVaPlatformError;
    static const char *KindName() { return "EZOVaSerialError"; }
};

class EZOVaSocketError : public EZOVaPlatformError
{
public:
    using EZOVaPlatformError::EZOVaPlatformError;
    static const char *KindName() { return "EZOVaSocketError"; }
};

class EZOVaInOutError : public EZOVaPlatformError
{
public:
    using EZOVaPlatformError::EZOVaPlatformError;
    static const char *KindName() { return "EInOutError"; }
};

// The callback types of the hook transport.
using TZOVaDeviceHookAtivar = std::function<void(const std::string &APort, const std::string &Params)>;
using TZOVaDeviceHookDesativar = std::function<void(const std::string &APort)>;
using TZOVaDeviceHookEnviaString = std::function<void(const std::string &cmd)>;
using TZOVaDeviceHookLeString = std::function<void(int NumBytes, int ATimeOut, std::string &Retorno)>;

class TZOVaDeviceClass
{
public:
    // Raises "Dono de TZOVaDeviceClass deve ser TZOVaDevice" without an owner.
    explicit TZOVaDeviceClass(TZOVaDevice *AOwner);
    virtual ~TZOVaDeviceClass() = default;
    TZOVaDeviceClass(const TZOVaDeviceClass &) = delete;
    TZOVaDeviceClass &operator=(const TZOVaDeviceClass &) = delete;

    virtual const char *ClassName() const { return "TZOVaDeviceClass"; }

    virtual int GetMaxSendBandwidth();
    virtual int GetTimeOutMilissegundos();
    virtual void SetMaxSendBandwidth(int Value);
    virtual void SetTimeOutMilissegundos(int Value);
    virtual void Conectar(const std::string &APorta, int ATimeOutMilissegundos);
    virtual void Desconectar(bool IgnorarErros = false);
    virtual bool EmLinha(int ATimeOutMilissegundos);
    virtual int BytesParaLer();
    virtual void EnviaString(const std::string &AString);
    virtual void EnviaByte(uint8_t AByte);
    // NumBytes > 0 reads that many bytes; else a non-empty Terminador reads up to it (not returned);
    // else one packet is read.
    virtual std::string LeString(int ATimeOutMilissegundos, int NumBytes, const std::string &Terminador);
    virtual int LeByte(int ATimeOutMilissegundos);
    virtual void Limpar();

    int TimeOutMilissegundos() { return GetTimeOutMilissegundos(); }
    void setTimeOutMilissegundos(int V) { SetTimeOutMilissegundos(V); }
    int MaxSendBandwidth() { return GetMaxSendBandwidth(); }
    void setMaxSendBandwidth(int V) { SetMaxSendBandwidth(V); }
    const std::string &Porta() const { return fpPorta; }

protected:
    void GravaLog(const std::string &AString, bool Traduz = false);

    // Logs "<kind>: <message>" through the owner, then raises E.
    template <class E>
    [[noreturn]] void DoException(const E &AErro)
    {
        GravaLog(std::string(E::KindName()) + ": " + AErro.what());
        throw AErro;
    }

    // The owner's pacing: pieces of SendBytesCount bytes (the whole data when 0), each logged as
    // "  BytesToSend:n" and followed by the SendBytesInterval pause.
    void EnviarEmPedacos(const std::string &AString, const std::function<void(const std::string &)> &AEnviar);
    void PausaEntrePedacos();

    // The read contract: a count above 0, else a non-empty terminator, else one packet.
    template <class Q, class T, class P>
    static std::string LerConforme(int NumBytes, const std::string &Terminador, Q &&APorQuantidade, T &&APorTerminador,
                                   P &&APacote)
    {
        if (NumBytes > 0)
            return APorQuantidade(NumBytes);
        if (!Terminador.empty())
            return APorTerminador(Terminador);
        return APacote();
    }

    TZOVaDevice *fpOwner;
    std::string fpPorta;
};

// Shared read rules of the transports that buffer what came (USB and Bluetooth): ReceivePacket gives what
// arrived within a time-out; the two other reads gather packets into the buffer until satisfied.
namespace ZOVaLeituraBufferizada
{
using TLePacote = std::function<std::string(int ATimeOut)>;
std::string ReceiveNumBytes(std::string &ABuffer, int BytesToRead, int ATimeOut, const TLePacote &ALePacote);
std::string ReceiveTerminated(std::string &ABuffer, const std::string &ATerminator, int ATimeOut,
                              const TLePacote &ALePacote);
}
