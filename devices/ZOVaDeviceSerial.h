// ZOVaDeviceSerial.h
//   Serial transport; also keeps the device component's serial parameters and their text form
//   ("BAUD=9600 DATA=8 PARITY=N STOP=1 HANDSHAKE= ...").
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "devices/ZOVaDeviceClass.h"
#include "devices/ZOVaSerialPort.h"

class TZOVaDeviceSerial : public TZOVaDeviceClass
{
public:
    explicit TZOVaDeviceSerial(TZOVaDevice *AOwner);
    ~TZOVaDeviceSerial() override;
    const char *ClassName() const override { return "TZOVaDeviceSerial"; }

    int GetMaxSendBandwidth() override;
    int GetTimeOutMilissegundos() override;
    void SetMaxSendBandwidth(int Value) override;
    void SetTimeOutMilissegundos(int Value) override;
    void Conectar(const std::string &APorta, int ATimeOutMilissegundos) override;
    void Desconectar(bool IgnorarErros = false) override;
    bool EmLinha(int ATimeOutMilissegundos) override;
    int BytesParaLer() override;
    void EnviaString(const std::string &AString) override;
    void EnviaByte(uint8_t AByte) override;
    std::string LeString(int ATimeOutMilissegundos, int NumBytes, const std::string &Terminador) override;
    int LeByte(int ATimeOutMilissegundos) override;
    void Limpar() override;

    void ValoresPadroes();
    void ConfigurarSerial();
    std::string ParametrosSerial(bool ApenasExcecoes);
    void SetParamsString(const std::string &Value);
    std::string ParamsString() { return ParametrosSerial(true); }
    // Lists the serial ports that can be opened: COM1..COMn map to the Linux nodes, and every
    // /dev/ttyS*, /dev/ttyUSB*, /dev/ttyACM* node that opens is listed by its path.
    void AcharPortasSeriais(std::vector<std::string> &AStringList, int UltimaPorta);

    void SetBaud(int Value);
    void SetData(int Value);
    void SetParity(TZOVaSerialParity Value);
    void SetStop(TZOVaSerialStop Value);
    void SetHandShake(TZOVaHandShake Value);
    void SetHardFlow(bool Value);
    void SetSoftFlow(bool Value);

    int Baud() const { return fsBaud; }
    int Data() const { return fsData; }
    TZOVaSerialParity Parity() const;
    TZOVaSerialStop Stop() const;
    TZOVaHandShake HandShake() const { return fsHandShake; }
    bool HardFlow() const { return fsHardFlow; }
    bool SoftFlow() const { return fsSoftFlow; }
    TZOVaSerialPort *Serial() { return fsSerial.get(); }
    void setOnStatus(TZOVaSerialStatus AStatus) { fsSerial->OnStatus = std::move(AStatus); }
    const TZOVaSerialStatus &OnStatus() const { return fsSerial->OnStatus; }

    // "COM3" becomes the node the port stands for ("/dev/ttyS2"); any other name is used as given.
    static std::string NoDispositivo(const std::string &APorta);

private:
    template <class F>
    auto ComErros(F &&AOperacao) -> decltype(AOperacao());

    std::unique_ptr<TZOVaSerialPort> fsSerial;
    bool fsHardFlow = false;
    bool fsSoftFlow = false;
    TZOVaHandShake fsHandShake = hsNenhum;
    char fsParity = 'N';
    int fsData = 8;
    int fsBaud = 9600;
    int fsStop = 0;
};
