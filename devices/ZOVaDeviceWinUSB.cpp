// ZOVaDeviceWinUSB.cpp
#include "devices/ZOVaDeviceWinUSB.h"
#include "base/ZOVaUtil.h"

#include "devices/ZOVaDevice.h"
#include "devices/ZOVaDeviceUtil.h"

using namespace ZOVaDeviceUtil;

// Drives a USB printer through one API object that holds both the device list and the open
// connection. AcharPortasUSB fills the list and turns it into port names, Conectar opens one of
// them, and EnviaString and LeString transfer data on it. DetectarTipoEProtocoloDispositivoUSB
// searches the same list to tell what hardware and protocol sit behind a port, and may change the
// owner's port.
TZOVaDeviceWinUSB::TZOVaDeviceWinUSB(TZOVaDevice *AOwner)
    : TZOVaDeviceClass(AOwner), fsWinUSB(std::make_unique<TZOVaUSBWinDeviceAPI>())
{
    // the owner's log file is empty at creation; the owner copies it here whenever it changes
}

void TZOVaDeviceWinUSB::AcharPortasUSB(std::vector<std::string> &AStringList)
{
    // Searches again on each call and appends to the caller's vector without clearing it.
    GravaLog("AcharPortasUSB");
    fsWinUSB->FindUSBPrinters();
    for (int i = 0; i < fsWinUSB->DeviceList()->Count(); ++i)
        AStringList.push_back("USB:" + fsWinUSB->DeviceList()->Items(i)->DeviceName());
}

void TZOVaDeviceWinUSB::Conectar(const std::string &APorta, int ATimeOutMilissegundos)
{
    TZOVaDeviceClass::Conectar(APorta, ATimeOutMilissegundos);
    fsWinUSB->Connect(APorta);
    // Set only after Connect returns, so a connection that throws leaves the earlier timeout in
    // place.
    fsWinUSB->TimeOut = ATimeOutMilissegundos;
}

void TZOVaDeviceWinUSB::Desconectar(bool IgnorarErros)
{
    TZOVaDeviceClass::Desconectar(IgnorarErros);
    fsWinUSB->Close();
}

void TZOVaDeviceWinUSB::EnviaString(const std::string &AString)
{
    GravaLog("  TZOVaDeviceWinUSB.EnviaString");
    // The timeout is read from the API object for each piece, not passed in by the caller.
    EnviarEmPedacos(AString, [this](const std::string &p) { fsWinUSB->SendData(p, fsWinUSB->TimeOut); });
}

std::string TZOVaDeviceWinUSB::LeString(int ATimeOutMilissegundos, int NumBytes, const std::string &Terminador)
{
    const int t = ATimeOutMilissegundos;
    return LerConforme(
        NumBytes, Terminador, [&](int n) { return fsWinUSB->ReceiveNumBytes(n, t); },
        [&](const std::string &term) { return fsWinUSB->ReceiveTerminated(term, t); },
        [&] { return fsWinUSB->ReceivePacket(t); });
}

void TZOVaDeviceWinUSB::DetectarTipoEProtocoloDispositivoUSB(const std::string &APorta,
                                                             TZOVaUSBHardwareType &TipoHardware, int &ProtocoloZOVa)
{
    TZOVaUSBWinDeviceList *lista = fsWinUSB->DeviceList();
    // A list that already has entries is used as it is; the search runs only when it is empty.
    // With no printers at all, both output arguments keep the caller's values.
    if (lista->Count() == 0)
        fsWinUSB->FindUSBPrinters();
    if (lista->Count() == 0)
        return;
    const std::string P = UpperCase(APorta);
    const std::string prefixo = P.substr(0, 3);
    // Drops the four characters of "USB:" and a COM port inside the name, so both sides of the USB
    // comparison below have the same form.
    const std::string D = UpperCase(DeviceNameWithoutCOMPort(APorta.size() > 4 ? APorta.substr(4) : std::string()));
    // A Linux serial node plays the part of COMn: the list names it inside parentheses.
    const bool serial = prefixo == "COM" || P.starts_with("/DEV/TTY");
    // The first match ends the loop, so list order decides between devices that fit equally well.
    TZOVaUSBWinDevice *achado = nullptr;
    for (int i = 0; i < lista->Count() && !achado; ++i)
    {
        TZOVaUSBWinDevice *d = lista->Items(i);
        bool ok = false;
        // The parentheses make the match exact: "(COM3)" is not found in a name holding "(COM30)".
        if (serial)
            ok = UpperCase(d->FrendlyName()).find("(" + P + ")") != std::string::npos;
        else if (P.starts_with("\\\\?"))
            ok = UpperCase(d->DeviceInterface().substr(0, P.size())) == P;
        else if (prefixo == "USB")
            ok = UpperCase(DeviceNameWithoutCOMPort(d->DeviceName())).substr(0, D.size()) == D;
        if (ok)
            achado = d;
    }
    // No match also leaves both output arguments untouched, so callers should preset them.
    if (!achado)
        return;
    TipoHardware = achado->DeviceKind();
    ProtocoloZOVa = achado->ZOVaProtocol();
    // A USB device whose name carries a COM port is reached through that port: the owner's port is
    // replaced by it. Owners of another device type keep theirs.
    if (fpOwner->DeviceType() == dtUSB)
    {
        const std::string porta = FindCOMPortInDeviceName(achado->DeviceName());
        if (!porta.empty())
            fpOwner->setPorta(porta);
    }
}
