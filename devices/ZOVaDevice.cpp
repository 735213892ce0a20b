// ZOVaDevice.cpp
//   Device component: port-string rules, transport choice, time-outs, print-head model and log.
#include "devices/ZOVaDevice.h"
#include "base/ZOVaUtil.h"

#include "devices/ZOVaDeviceBlueTooth.h"
#include "devices/ZOVaDeviceHook.h"
#include "devices/ZOVaDeviceLPT.h"
#include "devices/ZOVaDeviceRaw.h"
#include "devices/ZOVaDeviceSerial.h"
#include "devices/ZOVaDeviceTCP.h"
#include "devices/ZOVaDeviceUtil.h"
#include "devices/ZOVaDeviceWinUSB.h"

using namespace ZOVaDeviceUtil;

// Drives one device through interchangeable transports, all built here, owned for the object's
// whole life and given a pointer back to it. fsDeviceAtivo points at the one in use, at first the
// neutral base transport. Setting the port deduces a type, the type picks the transport, Ativar
// connects it, and the input and output calls are then logged and forwarded to it. Serial settings
// and hooks go straight to their own transports, whichever is active. ImprimePos adds a model of
// the print head on top of EnviaString, so that text can be placed by line and column.
TZOVaDevice::TZOVaDevice()
    : fsDeviceNenhum(std::make_unique<TZOVaDeviceClass>(this)),
      fsDeviceSerial(std::make_unique<TZOVaDeviceSerial>(this)), fsDeviceTCP(std::make_unique<TZOVaDeviceTCP>(this)),
      fsDeviceLPT(std::make_unique<TZOVaDeviceLPT>(this)), fsDeviceHook(std::make_unique<TZOVaDeviceHook>(this)),
      fsDeviceRaw(std::make_unique<TZOVaDeviceRaw>(this)), fsDeviceWinUSB(std::make_unique<TZOVaDeviceWinUSB>(this)),
      fsDeviceBlueTooth(std::make_unique<TZOVaDeviceBlueTooth>(this))
{
    fsDeviceAtivo = fsDeviceNenhum.get();
    SetDefaultValues();
}

TZOVaDevice::~TZOVaDevice()
{
    // Runs before the members are destroyed, so the log path and the transports still exist here.
    GravaLog("Destroy");
}

void TZOVaDevice::SetDefaultValues()
{
    // Resets the serial parameters and the print-head position only; port, type and time-out keep
    // their values.
    GravaLog("SetDefaultValues");
    fsDeviceSerial->ValoresPadroes();
    fsPosImp = {};
}

// ---------------------------------------------------------------------------------------------------------
// Port and type
// ---------------------------------------------------------------------------------------------------------

void TZOVaDevice::setPorta(const std::string &V)
{
    if (V == fsPorta)
        return;
    GravaLog("SetPorta(" + V + ")");
    if (fsAtivo)
        Erro(EZOVaDeviceException("Não é possível mudar a Porta com o Dispositivo Ativo"));
    // The port has to be stored before setDeviceType, which deduces the type again from fsPorta to
    // validate it. Only LPT and COM names are upper-cased, so "com1" is kept as "COM1" while
    // "tcp:host" stays as typed.
    fsPorta = Trim(V);
    const std::string u = UpperCase(fsPorta);
    if (u.starts_with("LPT") || u.starts_with("COM"))
        fsPorta = u;
    setDeviceType(DeduzirTipoPorta(fsPorta));
}

TZOVaDeviceType TZOVaDevice::DeduzirTipoPorta(const std::string &APorta)
{
    // The order of the tests decides. "COM1.TXT" is a file because the extension is tested before
    // the COM prefix, and a printer whose name starts with "USB" is taken as a USB port. The
    // printer lookup comes before the slash tests so that a known printer with a backslash in its
    // name is not taken for a file path. A text that matches nothing gives dtNenhum, which Ativar
    // refuses.
    GravaLog("DeduzirTipoPorta(" + APorta + ")");
    const std::string U = UpperCase(APorta);
    TZOVaDeviceType t;
    if (APorta == "*")
        t = dtRawPrinter;
    else if (U.starts_with("TCP:"))
        t = dtTCP;
    else if (U.starts_with("RAW:"))
        t = dtRawPrinter;
    else if (U.starts_with("BTH:"))
        t = dtBlueTooth;
    else if (U.ends_with(".TXT"))
        t = dtFile;
    else if (U.starts_with("FILE:"))
        t = dtFile;
    else if (U.starts_with("LPT"))
        t = dtParallel;
    else if (U.starts_with("COM"))
        t = dtSerial;
    else if (APorta.starts_with("\\\\.\\"))
        t = dtSerial;
    // Linux device nodes: terminals are serial ports, printer nodes are written like a parallel port.
    else if (APorta.starts_with("/dev/tty") || APorta.starts_with("/dev/pts/") || APorta.starts_with("/dev/rfcomm"))
        t = dtSerial;
    else if (APorta.starts_with("/dev/usb/lp") || APorta.starts_with("/dev/lp"))
        t = dtParallel;
    else if (U.starts_with("DLL"))
        t = dtHook;
    else if (U.starts_with("USB"))
        t = dtUSB;
    else if (LowerCase(APorta.substr(0, 7)) == "\\\\?\\usb")
        t = dtUSB;
    else if (!APorta.empty() && fsDeviceRaw->GetLabelPrinterIndex(APorta) >= 0)
        t = dtRawPrinter;
    // Any other device node is never treated as a file (a file port deletes its target on activation).
    else if (APorta.starts_with("/dev/"))
        t = dtParallel;
    else if (APorta.find('\\') != std::string::npos || APorta.find('/') != std::string::npos)
        t = dtFile;
    else
        t = dtNenhum;
    // Tested here as well as in GravaLog, which spares building the text when logging is off.
    if (!fsArqLOG.empty())
        GravaLog(std::string("  ") + DeviceTypeName(t));
    return t;
}

TZOVaDeviceClass *TZOVaDevice::TransportePara(TZOVaDeviceType T)
{
    // File and parallel ports share one transport, and an unlisted type gets the neutral one, so
    // the result is never null.
    switch (T)
    {
    case dtFile:
    case dtParallel: return fsDeviceLPT.get();
    case dtSerial: return fsDeviceSerial.get();
    case dtTCP: return fsDeviceTCP.get();
    case dtRawPrinter: return fsDeviceRaw.get();
    case dtHook: return fsDeviceHook.get();
    case dtUSB: return fsDeviceWinUSB.get();
    case dtBlueTooth: return fsDeviceBlueTooth.get();
    default: return fsDeviceNenhum.get();
    }
}

void TZOVaDevice::setDeviceType(TZOVaDeviceType T)
{
    // When the type is unchanged the active transport stays as it is, so moving from COM1 to COM2
    // keeps the same object.
    if (T == fsDeviceType)
        return;
    if (!fsArqLOG.empty())
        GravaLog(std::string("SetDeviceType(") + DeviceTypeName(T) + ")");
    bool ok = true;
    if (T == dtTCP || T == dtRawPrinter || T == dtHook || T == dtUSB || T == dtBlueTooth)
    {
        // These types must match exactly what the port text says: dtTCP is refused unless the port
        // starts with "TCP:".
        ok = T == DeduzirTipoPorta(fsPorta);
    }
    else if (T == dtFile || T == dtSerial)
    {
        // File and serial may stand in for each other, so COM1 can be driven as a file. dtParallel
        // is in neither list and is accepted with no check against the port.
        const TZOVaDeviceType d = DeduzirTipoPorta(fsPorta);
        ok = d == dtFile || d == dtSerial;
    }
    if (!ok)
        Erro(EZOVaDeviceException("Tipo de dispositivo informado não condiz com o valor da Porta"));
    // Type and transport change together, so that the pointer always serves the recorded type.
    fsDeviceType = T;
    fsDeviceAtivo = TransportePara(T);
}

// ---------------------------------------------------------------------------------------------------------
// Life cycle and time-outs
// ---------------------------------------------------------------------------------------------------------

void TZOVaDevice::Ativar()
{
    if (fsAtivo)
        return;
    // Adding 2 to the name skips its first two characters in the log.
    GravaLog(std::string("Ativar - Porta ") + (DeviceTypeName(fsDeviceType) + 2) + ": " + fsPorta);
    if (fsPorta.empty() || fsDeviceType == dtNenhum)
        Erro(EZOVaDeviceException("Porta não definida"));
    // The flag is raised only after Conectar returns; if that throws, the device stays inactive
    // and Ativar can be tried again.
    fsDeviceAtivo->Conectar(fsPorta, fsTimeOutMilissegundos);
    fsAtivo = true;
}

void TZOVaDevice::Desativar()
{
    if (!fsAtivo)
        return;
    GravaLog("Desativar");
    // The flag drops only after the transport has disconnected, so an exception here leaves the
    // device marked active.
    fsDeviceAtivo->Desconectar(true);
    fsAtivo = false;
}

void TZOVaDevice::setTimeOutMilissegundos(int V)
{
    if (V == fsTimeOutMilissegundos)
        return;
    GravaLog("SetTimeOutMilissegundos(" + std::to_string(V) + ")");
    // The value is kept here and passed to the active transport only; another transport receives
    // it when Ativar connects it.
    fsTimeOutMilissegundos = V;
    fsDeviceAtivo->SetTimeOutMilissegundos(V);
}

int TZOVaDevice::TimeOut() const
{
    // Whole seconds, rounded down but at least 1: 2500 ms reads as 2 and 400 ms as 1.
    return std::max(1, fsTimeOutMilissegundos / 1000);
}

void TZOVaDevice::setTimeOut(int S)
{
    // Values below 2, zero and negatives included, become one second: 0 gives 1000 ms and 5 gives
    // 5000 ms.
    const int ms = (S < 2 ? 1 : S) * 1000;
    if (ms == fsTimeOutMilissegundos)
        return;
    GravaLog("SetTimeOut(" + std::to_string(S) + ")");
    fsTimeOutMilissegundos = ms;
    fsDeviceAtivo->SetTimeOutMilissegundos(ms);
}

int TZOVaDevice::MaxBandwidth()
{
    // The limit belongs to the active transport, so the value read may differ after the port type
    // changes.
    return fsDeviceAtivo->GetMaxSendBandwidth();
}

void TZOVaDevice::setMaxBandwidth(int V)
{
    GravaLog("SetMaxBandwidth(" + std::to_string(V) + ")");
    fsDeviceAtivo->SetMaxSendBandwidth(V);
}

void TZOVaDevice::setArqLOG(const std::string &V)
{
    fsArqLOG = V;
    // The USB layer writes to the same log file, so it has to follow each change of path.
    fsDeviceWinUSB->WinUSB()->setLogFile(V);
}

// ---------------------------------------------------------------------------------------------------------
// Serial parameters and hooks (held by their transports)
// ---------------------------------------------------------------------------------------------------------

int TZOVaDevice::Baud() const
{
    // This and the serial accessors below work on the serial transport even while another is
    // active, so the parameters can be set before a port is chosen.
    return fsDeviceSerial->Baud();
}
void TZOVaDevice::setBaud(int V)
{
    fsDeviceSerial->SetBaud(V);
}
int TZOVaDevice::Data() const
{
    return fsDeviceSerial->Data();
}
void TZOVaDevice::setData(int V)
{
    fsDeviceSerial->SetData(V);
}
TZOVaSerialParity TZOVaDevice::Parity() const
{
    return fsDeviceSerial->Parity();
}
void TZOVaDevice::setParity(TZOVaSerialParity V)
{
    fsDeviceSerial->SetParity(V);
}
TZOVaSerialStop TZOVaDevice::Stop() const
{
    return fsDeviceSerial->Stop();
}
void TZOVaDevice::setStop(TZOVaSerialStop V)
{
    fsDeviceSerial->SetStop(V);
}
TZOVaHandShake TZOVaDevice::HandShake() const
{
    return fsDeviceSerial->HandShake();
}
void TZOVaDevice::setHandShake(TZOVaHandShake V)
{
    fsDeviceSerial->SetHandShake(V);
}
bool TZOVaDevice::SoftFlow() const
{
    return fsDeviceSerial->SoftFlow();
}
void TZOVaDevice::setSoftFlow(bool V)
{
    fsDeviceSerial->SetSoftFlow(V);
}
bool TZOVaDevice::HardFlow() const
{
    return fsDeviceSerial->HardFlow();
}
void TZOVaDevice::setHardFlow(bool V)
{
    fsDeviceSerial->SetHardFlow(V);
}
void TZOVaDevice::setParamsString(const std::string &V)
{
    fsDeviceSerial->SetParamsString(V);
}
const TZOVaSerialStatus &TZOVaDevice::OnStatus() const
{
    return fsDeviceSerial->OnStatus();
}
void TZOVaDevice::setOnStatus(TZOVaSerialStatus V)
{
    // The callback arrives by value and is moved on, which saves a second copy.
    fsDeviceSerial->setOnStatus(std::move(V));
}

std::string TZOVaDevice::DeviceToString(bool OnlyException)
{
    return fsDeviceSerial->ParametrosSerial(OnlyException);
}

const TZOVaDeviceHookAtivar &TZOVaDevice::HookAtivar() const
{
    // Hooks are stored in the hook transport, the one chosen for ports starting with "DLL";
    // setting them does not select it.
    return fsDeviceHook->HookAtivar;
}
void TZOVaDevice::setHookAtivar(TZOVaDeviceHookAtivar V)
{
    fsDeviceHook->HookAtivar = std::move(V);
}
const TZOVaDeviceHookDesativar &TZOVaDevice::HookDesativar() const
{
    return fsDeviceHook->HookDesativar;
}
void TZOVaDevice::setHookDesativar(TZOVaDeviceHookDesativar V)
{
    fsDeviceHook->HookDesativar = std::move(V);
}
const TZOVaDeviceHookEnviaString &TZOVaDevice::HookEnviaString() const
{
    return fsDeviceHook->HookEnviaString;
}
void TZOVaDevice::setHookEnviaString(TZOVaDeviceHookEnviaString V)
{
    fsDeviceHook->HookEnviaString = std::move(V);
}
const TZOVaDeviceHookLeString &TZOVaDevice::HookLeString() const
{
    return fsDeviceHook->HookLeString;
}
void TZOVaDevice::setHookLeString(TZOVaDeviceHookLeString V)
{
    fsDeviceHook->HookLeString = std::move(V);
}

TZOVaSerialPort *TZOVaDevice::Serial()
{
    // Reaches the object inside its transport whatever the active type, so having a pointer does
    // not mean that this port is in use.
    return fsDeviceSerial->Serial();
}
TZOVaTCPSocket *TZOVaDevice::Socket()
{
    return fsDeviceTCP->Socket();
}
TZOVaUSBWinDeviceAPI *TZOVaDevice::WinUSB()
{
    return fsDeviceWinUSB->WinUSB();
}

// ---------------------------------------------------------------------------------------------------------
// Input and output
// ---------------------------------------------------------------------------------------------------------

void TZOVaDevice::EnviaString(const std::string &AString)
{
    // Logged before sending, so a failed attempt leaves a trace too. Passing true has the data go
    // through TraduzirBytes, as it may hold control bytes.
    GravaLog("EnviaString(" + AString + ")", true);
    fsDeviceAtivo->EnviaString(AString);
}

void TZOVaDevice::EnviaByte(uint8_t AByte)
{
    GravaLog("EnviaByte(" + std::to_string(AByte) + ")");
    fsDeviceAtivo->EnviaByte(AByte);
}

std::string TZOVaDevice::LeString(int ATimeOutMilissegundos, int NumBytes, const std::string &Terminador)
{
    // Zero or a negative value means the device's own time-out, here and in LeByte.
    const int t = ATimeOutMilissegundos <= 0 ? fsTimeOutMilissegundos : ATimeOutMilissegundos;
    GravaLog("LeString(" + std::to_string(t) + ", " + std::to_string(NumBytes) + ", " + Terminador + ")", true);
    std::string r = fsDeviceAtivo->LeString(t, NumBytes, Terminador);
    GravaLog("  " + r, true);
    return r;
}

int TZOVaDevice::LeByte(int ATimeOutMilissegundos)
{
    const int t = ATimeOutMilissegundos <= 0 ? fsTimeOutMilissegundos : ATimeOutMilissegundos;
    GravaLog("LeByte(" + std::to_string(t) + ")");
    const int r = fsDeviceAtivo->LeByte(t);
    GravaLog("  " + std::to_string(r));
    return r;
}

void TZOVaDevice::Limpar()
{
    GravaLog("Limpar");
    fsDeviceAtivo->Limpar();
}

int TZOVaDevice::BytesParaLer()
{
    const int n = fsDeviceAtivo->BytesParaLer();
    GravaLog("BytesParaLer: " + std::to_string(n));
    return n;
}

bool TZOVaDevice::EmLinha(int ATimeOutSegundos)
{
    GravaLog("EmLinha(" + std::to_string(ATimeOutSegundos) + ")");
    // Seconds below 2 count as 1, as in setTimeOut, so the transport waits at least 1000 ms.
    const bool r = fsDeviceAtivo->EmLinha((ATimeOutSegundos < 2 ? 1 : ATimeOutSegundos) * 1000);
    GravaLog("  " + BoolStr(r));
    return r;
}

void TZOVaDevice::AcharPortasSeriais(std::vector<std::string> &AStringList, int UltimaPorta)
{
    // The port searches ask the transport concerned directly, so they work with no port set or
    // another type selected.
    fsDeviceSerial->AcharPortasSeriais(AStringList, UltimaPorta);
}

void TZOVaDevice::AcharPortasRAW(std::vector<std::string> &AStringList)
{
    fsDeviceRaw->AcharPortasRAW(AStringList);
}
void TZOVaDevice::AcharPortasUSB(std::vector<std::string> &AStringList)
{
    fsDeviceWinUSB->AcharPortasUSB(AStringList);
}

void TZOVaDevice::AcharPortasBlueTooth(std::vector<std::string> &AStringList, bool TodasPortas)
{
    fsDeviceBlueTooth->AcharPortasBlueTooth(AStringList, TodasPortas);
}

void TZOVaDevice::DetectarTipoEProtocoloDispositivoUSB(TZOVaUSBHardwareType &TipoHardware, int &ProtocoloZOVa)
{
    // For types other than serial and USB only the protocol is cleared; TipoHardware keeps the
    // caller's value, so initialise it before the call.
    ProtocoloZOVa = 0;
    if (fsDeviceType == dtSerial || fsDeviceType == dtUSB)
        fsDeviceWinUSB->DetectarTipoEProtocoloDispositivoUSB(fsPorta, TipoHardware, ProtocoloZOVa);
}

// ---------------------------------------------------------------------------------------------------------
// Print-head model of plain-text printers that only move forward
// ---------------------------------------------------------------------------------------------------------

void TZOVaDevice::ImprimePos(int Linha, int Coluna, const std::string &AString)
{
    if (AString.empty() || Linha < 0 || Coluna < 0)
        return;
    // Paper cannot move back, so a line above the current one starts a new page, and the line
    // feeds below count from its top.
    if (Linha < fsPosImp.X)
        Eject();
    std::string prefixo;
    if (fsPosImp.X < Linha)
    {
        // A line feed is taken to move down without changing the column, which is why the return
        // to column 0 is a separate step.
        prefixo.append(static_cast<size_t>(Linha - fsPosImp.X), '\n');
        fsPosImp.X = Linha;
    }
    if (Coluna < fsPosImp.Y)
    {
        prefixo += '\r';
        fsPosImp.Y = 0;
    }
    if (fsPosImp.Y < Coluna)
    {
        prefixo.append(static_cast<size_t>(Coluna - fsPosImp.Y), ' ');
        fsPosImp.Y = Coluna;
    }
    // Movement and text go out in one call. The column then advances by one per byte, and text
    // sent directly through EnviaString is not tracked by this model.
    EnviaString(prefixo + AString);
    fsPosImp.Y += static_cast<int>(AString.size());
}

void TZOVaDevice::Eject()
{
    EnviaString("\f");
    // Only the line restarts; the column is kept, and the next ImprimePos sends a carriage return
    // if it needs to go left.
    fsPosImp.X = 0;
}

// ---------------------------------------------------------------------------------------------------------
// Log and copy
// ---------------------------------------------------------------------------------------------------------

void TZOVaDevice::GravaLog(const std::string &AString, bool Traduz)
{
    // An empty path turns logging off, so callers can log without testing it first.
    if (fsArqLOG.empty())
        return;
    AnexarLinha(fsArqLOG, "-- " + HoraLog() + " " + (Traduz ? TraduzirBytes(AString) : AString));
}

void TZOVaDevice::Assign(const TZOVaDevice &Source)
{
    if (&Source == this)
        return;
    // The cast is needed because some getters, such as MaxBandwidth, are not const; the source is
    // only read.
    auto &src = const_cast<TZOVaDevice &>(Source);
    setBaud(src.Baud());
    setData(src.Data());
    setParity(src.Parity());
    setStop(src.Stop());
    // Goes from the source's active transport to this object's active one, so select the port
    // before calling Assign. Port, type and time-out are not copied.
    setMaxBandwidth(src.MaxBandwidth());
    setSendBytesCount(src.SendBytesCount());
    setSendBytesInterval(src.SendBytesInterval());
    setHandShake(src.HandShake());
    setSoftFlow(src.SoftFlow());
    setHardFlow(src.HardFlow());
    setProcessMessages(src.ProcessMessages());
    setOnStatus(src.OnStatus());
    setHookEnviaString(src.HookEnviaString());
    setHookLeString(src.HookLeString());
    setHookAtivar(src.HookAtivar());
    setHookDesativar(src.HookDesativar());
}
