// ZOVaEscPosHook.h
//   Receipt-printer hooks: objects that drive a receipt printer through its maker's driver library instead of
//   a port (open, write, read, close). The base keeps the shared state and checks; each maker's hook binds its
//   library's functions at run time. The hook classes are kept in a registry (Elgin first, then Epson).
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

class EZOVaPosPrinterHook : public std::runtime_error
{
public:
    using std::runtime_error::runtime_error;
};

class TZOVaPosPrinterHook
{
public:
    TZOVaPosPrinterHook();
    virtual ~TZOVaPosPrinterHook();
    TZOVaPosPrinterHook(const TZOVaPosPrinterHook &) = delete;
    TZOVaPosPrinterHook &operator=(const TZOVaPosPrinterHook &) = delete;

    virtual const char *ClassName() const { return "TZOVaPosPrinterHook"; }
    virtual bool GetInitialized() { return fpInitialized; }
    virtual bool GetConnected() { return fpConnected; }
    virtual void CheckInitialized();
    virtual void CheckConnected();
    virtual void LoadLibFunctions() {}
    virtual void UnLoadLibFunctions();
    virtual void Init();
    virtual void Shutdown();
    virtual void Open(const std::string &APort);
    virtual void Close();
    virtual void WriteData(const std::string &AData);
    virtual std::string ReadData(int NumBytes, int ATimeOut);

    bool Initialized() { return GetInitialized(); }
    bool Connected() { return GetConnected(); }
    const std::string &PrinterName() const { return fpPrinterName; }
    const std::string &LibName() const { return fpLibName; }
    int PosPrinterModel() const { return fpPosPrinterModel; }
    const std::string &Port() const { return fpPort; }

    // The program's folder (where the makers' libraries are looked for).
    static std::string PastaDoPrograma();

protected:
    // Binds AFuncao of LibName into ASlot; raises "Erro ao carregar a função: %s na Biblioteca: %s".
    void FunctionDetectLib(const std::string &AFuncao, void *&ASlot);
    // Open and Close of a maker's hook: the base step plus the library's own call, which answers success.
    void AbrirComDriver(const std::string &APort, const std::function<bool()> &AAbrir);
    void FecharComDriver(const std::function<bool()> &AFechar);
    // Shutdown without virtual dispatch, for destructors.
    void Encerrar();

    bool fpInitialized = false;
    bool fpConnected = false;
    std::string fpPrinterName = "NONE";
    std::string fpLibName;
    int fpPosPrinterModel = 1;
    std::string fpPort;
    void *fpLib = nullptr;
};

// One registered hook class: its name, how to create one, and the two questions asked without an object.
struct TZOVaPosPrinterHookClass
{
    std::string Nome;
    std::function<std::unique_ptr<TZOVaPosPrinterHook>()> Criar;
    std::function<bool()> CanInitilize;
    std::function<std::string()> Brand;
};

// Appends the class unless one of the same name is registered already.
void RegisterHook(const TZOVaPosPrinterHookClass &AClasse);
// The registry, with the Elgin and then the Epson hook registered at first use.
const std::vector<TZOVaPosPrinterHookClass> &HooksRegistrados();
