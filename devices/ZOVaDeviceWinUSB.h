// ZOVaDeviceWinUSB.h
//   USB transport: opens a device through its interface path, found by the device interface of the USB list.
#pragma once

#include <memory>
#include <vector>

#include "devices/ZOVaDeviceClass.h"
#include "devices/ZOVaWinUSBDevice.h"

// Links a device component to a USB printer through an API object owned here. The list of found
// printers, the open connection and the timeout live in that object, so searching, detecting and
// transferring share them. Calls not overridden here, such as BytesParaLer and LeByte, stay with
// the base class.
class TZOVaDeviceWinUSB : public TZOVaDeviceClass
{
public:
    explicit TZOVaDeviceWinUSB(TZOVaDevice *AOwner);
    const char *ClassName() const override { return "TZOVaDeviceWinUSB"; }

    // Reads the same field that Conectar overwrites with its own timeout.
    int GetTimeOutMilissegundos() override { return fsWinUSB->TimeOut; }
    void SetTimeOutMilissegundos(int Value) override { fsWinUSB->TimeOut = Value; }
    void Conectar(const std::string &APorta, int ATimeOutMilissegundos) override;
    void Desconectar(bool IgnorarErros = false) override;
    void EnviaString(const std::string &AString) override;
    std::string LeString(int ATimeOutMilissegundos, int NumBytes, const std::string &Terminador) override;

    void AcharPortasUSB(std::vector<std::string> &AStringList);
    void DetectarTipoEProtocoloDispositivoUSB(const std::string &APorta, TZOVaUSBHardwareType &TipoHardware,
                                              int &ProtocoloZOVa);

    // Valid only while this object lives; the caller must not delete it.
    TZOVaUSBWinDeviceAPI *WinUSB() { return fsWinUSB.get(); }

private:
    std::unique_ptr<TZOVaUSBWinDeviceAPI> fsWinUSB;
};
