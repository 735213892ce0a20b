// ZOVaDeviceRaw.h
//   Spooler transport: each send is one raw print job on an installed printer ("RAW:name", "*" for the
//   default printer, or a printer's name). The print service sits behind TZOVaSpooler; the default one is
//   CUPS (printer list and default from cupsGetDests, raw jobs through cupsCreateJob/cupsStartDocument).
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "devices/ZOVaDeviceClass.h"

class TZOVaSpooler
{
public:
    virtual ~TZOVaSpooler() = default;
    // Installed printers in the service's order; empty when the service is not available.
    virtual std::vector<std::string> Impressoras() = 0;
    // Index of the default printer in Impressoras(), -1 when there is none.
    virtual int IndicePadrao() = 0;
    // One raw job; raises EZOVaDeviceException with the service's reason when any step fails.
    virtual void ImprimirRaw(const std::string &AImpressora, const std::string &ADocumento,
                             const std::string &ADados) = 0;
};

std::unique_ptr<TZOVaSpooler> CriarSpoolerCUPS();

class TZOVaDeviceRaw : public TZOVaDeviceClass
{
public:
    explicit TZOVaDeviceRaw(TZOVaDevice *AOwner);
    const char *ClassName() const override { return "TZOVaDeviceRaw"; }

    void Conectar(const std::string &APorta, int ATimeOutMilissegundos) override;
    void EnviaString(const std::string &AString) override;

    void AcharPortasRAW(std::vector<std::string> &AStringList);
    int GetLabelPrinterIndex(const std::string &APrinterName);
    int GetPrinterIndex();
    std::string GetNomeDocumento();

    TZOVaSpooler *Spooler() { return fsSpooler.get(); }
    void setSpooler(std::unique_ptr<TZOVaSpooler> ASpooler) { fsSpooler = std::move(ASpooler); }

private:
    std::unique_ptr<TZOVaSpooler> fsSpooler;
};
