// ZOVaEscPosHookEpsonDLL.h
//   Hook of the Epson driver library "InterfaceEpsonNF.dll". The library has no raw channel, so the hook
//   answers the printer's status and identification requests itself.
#pragma once

#include "devices/ZOVaEscPosHook.h"

class TEpsonUSBPrinter : public TZOVaPosPrinterHook
{
public:
    TEpsonUSBPrinter();
    ~TEpsonUSBPrinter() override;
    const char *ClassName() const override { return "TEpsonUSBPrinter"; }

    void LoadLibFunctions() override;
    void UnLoadLibFunctions() override;
    void Init() override;
    void Open(const std::string &APort) override;
    void Close() override;
    void WriteData(const std::string &AData) override;
    std::string ReadData(int NumBytes, int ATimeOut) override;

    static bool CanInitilize();
    static std::string Brand() { return "EPSON"; }

    // The library's functions, bound by LoadLibFunctions; a test or another platform may set them.
    struct TFuncoes
    {
        std::function<int(const char *)> IniciaPorta;
        std::function<int()> FechaPorta;
        std::function<int(const char *, int)> ComandoTX;
        std::function<int()> Le_Status;
        std::function<int(char *)> Le_Status_Slip;
        std::function<int()> Le_Status_Gaveta;
        std::function<int(char *)> LeModelo;
        std::function<int(char *)> LeNumeroSerie;
        std::function<int(char *)> LeMICR;
    };
    TFuncoes &Funcoes() { return fF; }

private:
    TFuncoes fF;
    int FStatusToRead = 0;
    uint16_t FInfoToRead = 32;
    std::string FModelo;
};
