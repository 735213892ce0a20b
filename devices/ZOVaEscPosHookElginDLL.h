// ZOVaEscPosHookElginDLL.h
//   Hook of the Elgin driver library "HprtPrinter.dll".
#pragma once

#include "devices/ZOVaEscPosHook.h"

// Drives an Elgin printer through function addresses bound at run time: Init loads the library and
// creates the printer object, Open and Close handle its port, and WriteData and ReadData share one
// direct input/output call.
class TElginUSBPrinter : public TZOVaPosPrinterHook
{
public:
    TElginUSBPrinter();
    ~TElginUSBPrinter() override;
    const char *ClassName() const override { return "TElginUSBPrinter"; }

    // The printer object itself is the flag, so fpInitialized alone does not make this hook
    // initialized.
    bool GetInitialized() override { return FPrinter != nullptr; }
    void LoadLibFunctions() override;
    void UnLoadLibFunctions() override;
    void Init() override;
    void Shutdown() override;
    void Open(const std::string &APort) override;
    void Close() override;
    void WriteData(const std::string &AData) override;
    std::string ReadData(int NumBytes, int ATimeOut) override;

    static bool CanInitilize();
    static std::string Brand() { return "ELGIN"; }

private:
    void *FPrinter = nullptr;
    void *FPrtPrinterCreatorW = nullptr;
    void *FPrtPortOpenW = nullptr;
    void *FPrtPortClose = nullptr;
    void *FPrtDirectIO = nullptr;
};
