// ZOVaDevice.h
//   TZOVaDevice: one port string chooses one of eight transports, opened on Ativar and used to send and
//   read bytes until Desativar. Data to and from a device is a byte string (no code-page conversion).
//
//   Errors: the component's and transports' own failures raise EZOVaDeviceException (or a kin) with fixed
//   Portuguese texts, each written to the log first; platform errors (serial port, socket, USB interface)
//   reach the caller as they are.
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "devices/ZOVaDeviceClass.h"
#include "devices/ZOVaSerialPort.h"
#include "devices/ZOVaWinUSBDevice.h"

// Declares the component that programs talk to and the set of transport objects it owns, one per
// kind of port. The component keeps the general settings (port, time-out, piece size, pause, log
// path), and fsDeviceAtivo points at the transport in use. Control goes both ways: calls go down
// to a transport, and the transport comes back through its owner pointer to write the log and to
// read SendBytesCount and SendBytesInterval while it sends in pieces. Forward declarations are
// enough here because the header holds the transports only by pointer.
class TZOVaDeviceSerial;
class TZOVaDeviceTCP;
class TZOVaDeviceLPT;
class TZOVaDeviceHook;
class TZOVaDeviceRaw;
class TZOVaDeviceWinUSB;
class TZOVaDeviceBlueTooth;
class TZOVaTCPSocket;

struct TZOVaPonto
{
    int X = 0; // current line
    int Y = 0; // current column
};

class TZOVaDevice
{
public:
    TZOVaDevice();
    // Must be defined where the transport classes are complete: the unique_ptr members below hold
    // types that are only forward declared here, and deleting them needs the full definitions.
    ~TZOVaDevice();
    // Copying is barred because every transport is built with a pointer to its owner; a copied
    // component could not share them without their calls going back to the wrong object.
    TZOVaDevice(const TZOVaDevice &) = delete;
    TZOVaDevice &operator=(const TZOVaDevice &) = delete;

    void SetDefaultValues();
    void Ativar();
    void Desativar();
    bool Ativo() const { return fsAtivo; }
    // Opens or closes through the same two methods as a direct call, so assigning the state has
    // all their effects and can raise what they raise.
    void setAtivo(bool V) { V ? Ativar() : Desativar(); }

    const std::string &Porta() const { return fsPorta; }
    void setPorta(const std::string &V);
    TZOVaDeviceType DeduzirTipoPorta(const std::string &APorta);
    TZOVaDeviceType DeviceType() const { return fsDeviceType; }
    void setDeviceType(TZOVaDeviceType T);

    int TimeOutMilissegundos() const { return fsTimeOutMilissegundos; }
    void setTimeOutMilissegundos(int V);
    int TimeOut() const;
    void setTimeOut(int S);
    int MaxBandwidth();
    void setMaxBandwidth(int V);
    int SendBytesCount() const { return fsSendBytesCount; }
    // Any int is stored. TZOVaDeviceClass::EnviarEmPedacos takes 0 or less as "send the data in
    // one piece".
    void setSendBytesCount(int V) { fsSendBytesCount = V; }
    int SendBytesInterval() const { return fsSendBytesInterval; }
    // Milliseconds to wait after each piece; 0 or less means no pause.
    void setSendBytesInterval(int V) { fsSendBytesInterval = V; }
    // Reads as the component's class name while empty.
    std::string NomeDocumento() const { return fsNomeDocumento.empty() ? "TZOVaDevice" : fsNomeDocumento; }
    void setNomeDocumento(const std::string &V) { fsNomeDocumento = V; }
    bool ProcessMessages() const { return fProcessMessages; }
    void setProcessMessages(bool V) { fProcessMessages = V; }
    // Called while the threaded file send waits, when ProcessMessages is on (the program side hooks its
    // event loop here).
    std::function<void()> OnProcessarMensagens;
    const std::string &ArqLOG() const { return fsArqLOG; }
    void setArqLOG(const std::string &V);

    // Serial parameters, kept by the serial transport.
    int Baud() const;
    void setBaud(int V);
    int Data() const;
    void setData(int V);
    TZOVaSerialParity Parity() const;
    void setParity(TZOVaSerialParity V);
    TZOVaSerialStop Stop() const;
    void setStop(TZOVaSerialStop V);
    TZOVaHandShake HandShake() const;
    void setHandShake(TZOVaHandShake V);
    bool SoftFlow() const;
    void setSoftFlow(bool V);
    bool HardFlow() const;
    void setHardFlow(bool V);
    std::string ParamsString() { return DeviceToString(true); }
    void setParamsString(const std::string &V);
    std::string DeviceToString(bool OnlyException);
    const TZOVaSerialStatus &OnStatus() const;
    void setOnStatus(TZOVaSerialStatus V);

    // Callbacks of the hook transport.
    const TZOVaDeviceHookAtivar &HookAtivar() const;
    void setHookAtivar(TZOVaDeviceHookAtivar V);
    const TZOVaDeviceHookDesativar &HookDesativar() const;
    void setHookDesativar(TZOVaDeviceHookDesativar V);
    const TZOVaDeviceHookEnviaString &HookEnviaString() const;
    void setHookEnviaString(TZOVaDeviceHookEnviaString V);
    const TZOVaDeviceHookLeString &HookLeString() const;
    void setHookLeString(TZOVaDeviceHookLeString V);

    void EnviaString(const std::string &AString);
    void EnviaByte(uint8_t AByte);
    std::string LeString(int ATimeOutMilissegundos = 0, int NumBytes = 0, const std::string &Terminador = {});
    int LeByte(int ATimeOutMilissegundos = 0);
    void Limpar();
    int BytesParaLer();
    bool EmLinha(int ATimeOutSegundos = 1);

    void AcharPortasSeriais(std::vector<std::string> &AStringList, int UltimaPorta = 64);
    void AcharPortasRAW(std::vector<std::string> &AStringList);
    void AcharPortasUSB(std::vector<std::string> &AStringList);
    void AcharPortasBlueTooth(std::vector<std::string> &AStringList, bool TodasPortas = false);

    // These tests look only at the stored type, so they can be true while the port is closed.
    // dtNenhum and dtBlueTooth have no test of their own; compare DeviceType() for those.
    bool IsSerialPort() const { return fsDeviceType == dtSerial; }
    bool IsParallelPort() const { return fsDeviceType == dtParallel; }
    bool IsTCPPort() const { return fsDeviceType == dtTCP; }
    bool IsRawPort() const { return fsDeviceType == dtRawPrinter; }
    bool IsTXTFilePort() const { return fsDeviceType == dtFile; }
    bool IsDLLPort() const { return fsDeviceType == dtHook; }
    bool IsUSBPort() const { return fsDeviceType == dtUSB; }

    void DetectarTipoEProtocoloDispositivoUSB(TZOVaUSBHardwareType &TipoHardware, int &ProtocoloZOVa);

    TZOVaPonto PosImp() const { return fsPosImp; }
    void ImprimePos(int Linha, int Coluna, const std::string &AString);
    void Eject();

    void GravaLog(const std::string &AString, bool Traduz = false);
    void Assign(const TZOVaDevice &Source);

    TZOVaSerialPort *Serial();
    TZOVaTCPSocket *Socket();
    TZOVaUSBWinDeviceAPI *WinUSB();
    TZOVaDeviceRaw *DeviceRaw() { return fsDeviceRaw.get(); }
    TZOVaDeviceLPT *DeviceLPT() { return fsDeviceLPT.get(); }
    TZOVaDeviceBlueTooth *DeviceBlueTooth() { return fsDeviceBlueTooth.get(); }
    // Borrowed pointer, owned by one of the unique_ptr members. It starts as null, so check it
    // before use and do not delete it.
    TZOVaDeviceClass *DeviceAtivo() { return fsDeviceAtivo; }

private:
    // Logs before throwing, so the text is written even if a caller swallows the exception.
    // KindName is static and the throw copies the declared type E: pass the concrete exception,
    // since a reference to a base class would log the base's name and throw only the base part.
    template <class E>
    [[noreturn]] void Erro(const E &AErro)
    {
        GravaLog(std::string(E::KindName()) + ": " + AErro.what());
        throw AErro;
    }
    TZOVaDeviceClass *TransportePara(TZOVaDeviceType T);

    TZOVaDeviceClass *fsDeviceAtivo = nullptr;
    // Typed as the base class itself, whose operations do nothing, so "no device" can be handled
    // like any other transport.
    std::unique_ptr<TZOVaDeviceClass> fsDeviceNenhum;
    std::unique_ptr<TZOVaDeviceSerial> fsDeviceSerial;
    std::unique_ptr<TZOVaDeviceTCP> fsDeviceTCP;
    std::unique_ptr<TZOVaDeviceLPT> fsDeviceLPT;
    std::unique_ptr<TZOVaDeviceHook> fsDeviceHook;
    std::unique_ptr<TZOVaDeviceRaw> fsDeviceRaw;
    std::unique_ptr<TZOVaDeviceWinUSB> fsDeviceWinUSB;
    std::unique_ptr<TZOVaDeviceBlueTooth> fsDeviceBlueTooth;
    // Members are destroyed in reverse order, so this one and those below it are gone before the
    // transports above. A transport's destructor must therefore not reach back to them through its
    // owner.
    TZOVaPonto fsPosImp;
    std::string fsPorta;
    std::string fsNomeDocumento;
    TZOVaDeviceType fsDeviceType = dtNenhum;
    int fsTimeOutMilissegundos = 3000;
    bool fsAtivo = false;
    int fsSendBytesCount = 0;
    int fsSendBytesInterval = 0;
    bool fProcessMessages = true;
    std::string fsArqLOG;
};
