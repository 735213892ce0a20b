// ZOVaEscPosHook.cpp
//   Hook base, registry, and the Elgin and Epson hooks (their libraries are loaded with dlopen).
#include "devices/ZOVaEscPosHook.h"

#include <cstring>
#include <dlfcn.h>
#include <filesystem>

#include "devices/ZOVaEscPosHookElginDLL.h"
#include "devices/ZOVaEscPosHookEpsonDLL.h"
#include "base/ZOVaUtil.h"

// ---------------------------------------------------------------------------------------------------------
// Base
// ---------------------------------------------------------------------------------------------------------

TZOVaPosPrinterHook::TZOVaPosPrinterHook() = default;

TZOVaPosPrinterHook::~TZOVaPosPrinterHook()
{
    // Encerrar and not Shutdown: the derived part is already destroyed here, so virtual calls
    // would reach only the base versions. A derived destructor must close its own port before this
    // point.
    Encerrar();
}

void TZOVaPosPrinterHook::Encerrar()
{
    // Tests fpLib and not GetInitialized, so a library left open by an Init that failed halfway is
    // released too.
    if (fpLib)
    {
        ::dlclose(fpLib);
        fpLib = nullptr;
    }
    fpInitialized = false;
    fpConnected = false;
}

std::string TZOVaPosPrinterHook::PastaDoPrograma()
{
    // The error_code overload keeps read_symlink from throwing. On failure the folder is empty and
    // callers end up with the bare file name; otherwise /opt/app/prog gives "/opt/app/".
    std::error_code ec;
    const auto exe = std::filesystem::read_symlink("/proc/self/exe", ec);
    return ec ? std::string() : exe.parent_path().string() + "/";
}

void TZOVaPosPrinterHook::CheckInitialized()
{
    if (!GetInitialized())
        throw EZOVaPosPrinterHook(std::string(ClassName()) + " não foi inicializada");
}

void TZOVaPosPrinterHook::CheckConnected()
{
    if (!GetConnected())
        throw EZOVaPosPrinterHook("Não conectado a impressora " + fpPrinterName);
}

void TZOVaPosPrinterHook::UnLoadLibFunctions()
{
    // GetInitialized is virtual and must still answer true here, or the library stays open.
    // TElginUSBPrinter therefore has to keep FPrinter until this has run.
    if (GetInitialized() && fpLib)
    {
        ::dlclose(fpLib);
        fpLib = nullptr;
    }
}

void TZOVaPosPrinterHook::Init()
{
    if (GetInitialized())
        return;
    // Loading comes before the flag, because the makers' LoadLibFunctions return at once when
    // GetInitialized is true. A missing function throws and leaves fpInitialized false, so Init
    // can be tried again.
    LoadLibFunctions();
    fpInitialized = true;
    fpConnected = false;
    fpPort.clear();
}

void TZOVaPosPrinterHook::Shutdown()
{
    if (!GetInitialized())
        return;
    // The port closes while the library's functions are still bound. If Close throws, nothing is
    // unloaded and the hook stays initialized.
    Close();
    UnLoadLibFunctions();
    fpInitialized = false;
}

void TZOVaPosPrinterHook::Open(const std::string &APort)
{
    if (GetConnected())
        return;
    // The first three letters decide, in either case: "usb001" opens port "USB", while "COM1"
    // keeps its name. The test for an empty prefix is needed because find matches an empty string
    // at position 0.
    const std::string prefixo = UpperCase(APort.substr(0, 3));
    fpPort = (!prefixo.empty() && std::string("USB|DLL").find(prefixo) != std::string::npos) ? "USB" : APort;
    CheckInitialized();
    fpConnected = true;
}

void TZOVaPosPrinterHook::Close()
{
    if (!GetConnected())
        return;
    fpPort.clear();
    fpConnected = false;
}

void TZOVaPosPrinterHook::AbrirComDriver(const std::string &APort, const std::function<bool()> &AAbrir)
{
    if (GetConnected())
        return;
    try
    {
        // Qualified call: the makers' Open calls this method, so a virtual call would recurse
        // without end. It also settles fpPort and checks initialization before AAbrir uses the
        // library.
        TZOVaPosPrinterHook::Open(APort);
        if (!AAbrir())
            throw EZOVaPosPrinterHook("Erro ao Abrir porta " + fpPort + " da impressora " + fpPrinterName);
    }
    catch (...)
    {
        // Open has already marked the hook as connected, so a refused port must be rolled back.
        // The message was built before fpPort is cleared and still names the port.
        fpConnected = false;
        fpPort.clear();
        throw;
    }
}

void TZOVaPosPrinterHook::FecharComDriver(const std::function<bool()> &AFechar)
{
    if (!GetConnected())
        return;
    // On failure the hook stays connected and keeps fpPort, so a later Close asks the library
    // again.
    if (!AFechar())
        throw EZOVaPosPrinterHook("Erro ao Fechar a porta " + fpPort + " da impressora " + fpPrinterName);
    TZOVaPosPrinterHook::Close();
}

void TZOVaPosPrinterHook::WriteData(const std::string &)
{
    CheckConnected();
}

std::string TZOVaPosPrinterHook::ReadData(int, int)
{
    CheckConnected();
    return {};
}

void TZOVaPosPrinterHook::FunctionDetectLib(const std::string &AFuncao, void *&ASlot)
{
    // The first function asked for opens the library and the following ones reuse the handle.
    // RTLD_NOW makes unresolved symbols fail here and not during printing. A failed dlopen ends in
    // the same exception as a missing function.
    if (!fpLib)
        fpLib = ::dlopen((PastaDoPrograma() + fpLibName).c_str(), RTLD_NOW | RTLD_LOCAL);
    ASlot = fpLib ? ::dlsym(fpLib, AFuncao.c_str()) : nullptr;
    if (!ASlot)
        throw EZOVaPosPrinterHook("Erro ao carregar a função: " + AFuncao + " na Biblioteca: " + fpLibName);
}

// ---------------------------------------------------------------------------------------------------------
// Registry
// ---------------------------------------------------------------------------------------------------------

namespace
{
std::vector<TZOVaPosPrinterHookClass> &Registro()
{
    // A static local is built at first use, so RegisterHook works even from the static
    // initializers of other sources.
    static std::vector<TZOVaPosPrinterHookClass> r;
    return r;
}

template <class H>
TZOVaPosPrinterHookClass Classe(const char *ANome)
{
    // H needs a default constructor and static CanInitilize and Brand, which the lambdas make
    // callable without an object.
    return {ANome, [] { return std::unique_ptr<TZOVaPosPrinterHook>(new H()); }, [] { return H::CanInitilize(); },
            [] { return H::Brand(); }};
}
}

void RegisterHook(const TZOVaPosPrinterHookClass &AClasse)
{
    auto &r = Registro();
    for (const auto &c : r)
        if (c.Nome == AClasse.Nome)
            return;
    r.push_back(AClasse);
}

const std::vector<TZOVaPosPrinterHookClass> &HooksRegistrados()
{
    // The initializer runs once, also when first calls coincide. A class registered earlier stands
    // before these two, and one that already took either name is kept in place of the built-in
    // hook.
    static const bool iniciado = [] {
        RegisterHook(Classe<TElginUSBPrinter>("TElginUSBPrinter"));
        RegisterHook(Classe<TEpsonUSBPrinter>("TEpsonUSBPrinter"));
        return true;
    }();
    (void)iniciado;
    return Registro();
}

// ---------------------------------------------------------------------------------------------------------
// Elgin
// ---------------------------------------------------------------------------------------------------------

namespace
{
// Signatures of the Elgin library (wide-character entry points).
using TPrtPrinterCreatorW = int (*)(void **printer, const wchar_t *model);
using TPrtPortOpenW = int (*)(void *printer, const wchar_t *port);
using TPrtPortClose = int (*)(void *printer);
using TPrtDirectIO = int (*)(void *printer, unsigned char *writeData, unsigned int writeNum, unsigned char *readData,
                             unsigned int readNum, unsigned int *readedNum);

std::wstring Largo(const std::string &S)
{
    return std::wstring(S.begin(), S.end());
}

template <class F>
F Funcao(void *ASlot)
{
    // The cast checks nothing, so ASlot must hold the function that has exactly the signature F.
    return reinterpret_cast<F>(ASlot);
}
}

TElginUSBPrinter::TElginUSBPrinter()
{
    fpPrinterName = "ELGIN";
    fpLibName = "HprtPrinter.dll";
}

TElginUSBPrinter::~TElginUSBPrinter()
{
    // FecharComDriver throws when the library refuses to close, and an exception leaving a
    // destructor would end the program. The base destructor still releases the library afterwards.
    try
    {
        Shutdown();
    }
    catch (...)
    {}
}

bool TElginUSBPrinter::CanInitilize()
{
    return std::filesystem::exists(PastaDoPrograma() + "HprtPrinter.dll");
}

void TElginUSBPrinter::LoadLibFunctions()
{
    if (GetInitialized())
        return;
    FunctionDetectLib("PrtPrinterCreatorW", FPrtPrinterCreatorW);
    FunctionDetectLib("PrtPortOpenW", FPrtPortOpenW);
    FunctionDetectLib("PrtPortClose", FPrtPortClose);
    FunctionDetectLib("PrtDirectIO", FPrtDirectIO);
}

void TElginUSBPrinter::UnLoadLibFunctions()
{
    TZOVaPosPrinterHook::UnLoadLibFunctions();
    // These addresses point into the unloaded library, so they go with it.
    FPrtPrinterCreatorW = FPrtPortOpenW = FPrtPortClose = FPrtDirectIO = nullptr;
}

void TElginUSBPrinter::Init()
{
    if (GetInitialized())
        return;
    try
    {
        TZOVaPosPrinterHook::Init();
        const std::wstring modelo = L"i7";
        const int r = Funcao<TPrtPrinterCreatorW>(FPrtPrinterCreatorW)(&FPrinter, modelo.c_str());
        if (r != 0)
        {
            FPrinter = nullptr;
            throw EZOVaPosPrinterHook("Erro ao criar instância do Objeto da impressora ELGIN: " + std::to_string(r));
        }
    }
    catch (...)
    {
        // A null FPrinter makes GetInitialized false again, so Init can be repeated. The library
        // stays open in fpLib, where FunctionDetectLib finds it.
        FPrinter = nullptr;
        fpInitialized = false;
        throw;
    }
}

void TElginUSBPrinter::Shutdown()
{
    if (GetInitialized())
    {
        Close();
        UnLoadLibFunctions();
    }
    // Runs even when FPrinter is null, to release a library that a failed Init left open.
    Encerrar();
    FPrinter = nullptr;
}

void TElginUSBPrinter::Open(const std::string &APort)
{
    // The lambda runs after the base Open, so fpPort is settled and FPrinter is known to be
    // non-null. Success is 0 here, but 1 in the Epson library.
    AbrirComDriver(APort,
                   [this] { return Funcao<TPrtPortOpenW>(FPrtPortOpenW)(FPrinter, Largo(fpPort).c_str()) == 0; });
}

void TElginUSBPrinter::Close()
{
    FecharComDriver([this] { return Funcao<TPrtPortClose>(FPrtPortClose)(FPrinter) == 0; });
}

void TElginUSBPrinter::WriteData(const std::string &AData)
{
    CheckConnected();
    // PrtDirectIO takes a non-const buffer, hence the copy.
    std::string dados = AData;
    unsigned int lidos = 0;
    Funcao<TPrtDirectIO>(FPrtDirectIO)(FPrinter, reinterpret_cast<unsigned char *>(dados.data()),
                                       static_cast<unsigned>(dados.size()), nullptr, 0, &lidos);
}

std::string TElginUSBPrinter::ReadData(int, int)
{
    CheckConnected();
    unsigned char buf[1024];
    unsigned int lidos = 0;
    Funcao<TPrtDirectIO>(FPrtDirectIO)(FPrinter, nullptr, 0, buf, sizeof buf, &lidos);
    // The count comes from the library, so it is capped at the buffer size; when lidos stays 0 the
    // result is empty.
    return std::string(reinterpret_cast<char *>(buf), std::min<unsigned>(lidos, sizeof buf));
}

// ---------------------------------------------------------------------------------------------------------
// Epson
// ---------------------------------------------------------------------------------------------------------

TEpsonUSBPrinter::TEpsonUSBPrinter()
{
    fpPrinterName = "EPSON";
    fpLibName = "InterfaceEpsonNF.dll";
}

TEpsonUSBPrinter::~TEpsonUSBPrinter()
{
    try
    {
        if (GetInitialized())
        {
            Close();
            UnLoadLibFunctions();
        }
    }
    catch (...)
    {}
}

bool TEpsonUSBPrinter::CanInitilize()
{
    return std::filesystem::exists(PastaDoPrograma() + "InterfaceEpsonNF.dll");
}

void TEpsonUSBPrinter::LoadLibFunctions()
{
    if (GetInitialized())
        return;
    // All nine addresses are collected before fF is touched, so a missing function throws and
    // leaves fF as it was.
    void *f[9] = {};
    const char *nomes[9] = {"IniciaPorta",      "FechaPorta", "ComandoTX",     "Le_Status", "Le_Status_Slip",
                            "Le_Status_Gaveta", "LeModelo",   "LeNumeroSerie", "LeMICR"};
    for (int i = 0; i < 9; ++i)
        FunctionDetectLib(nomes[i], f[i]);
    using TTexto = int (*)(char *);
    using TNada = int (*)();
    fF.IniciaPorta = [p = reinterpret_cast<int (*)(const char *)>(f[0])](const char *s) { return p(s); };
    fF.FechaPorta = reinterpret_cast<TNada>(f[1]);
    fF.ComandoTX = [p = reinterpret_cast<int (*)(const char *, int)>(f[2])](const char *s, int n) { return p(s, n); };
    fF.Le_Status = reinterpret_cast<TNada>(f[3]);
    fF.Le_Status_Slip = reinterpret_cast<TTexto>(f[4]);
    fF.Le_Status_Gaveta = reinterpret_cast<TNada>(f[5]);
    fF.LeModelo = reinterpret_cast<TTexto>(f[6]);
    fF.LeNumeroSerie = reinterpret_cast<TTexto>(f[7]);
    fF.LeMICR = reinterpret_cast<TTexto>(f[8]);
}

void TEpsonUSBPrinter::UnLoadLibFunctions()
{
    TZOVaPosPrinterHook::UnLoadLibFunctions();
    fF = {};
}

void TEpsonUSBPrinter::Init()
{
    if (GetInitialized())
        return;
    TZOVaPosPrinterHook::Init();
    // No status request is pending at 0, and 32 matches no information request. Dropping the
    // cached model makes the next request read it again.
    FStatusToRead = 0;
    FInfoToRead = 32;
    FModelo.clear();
}

void TEpsonUSBPrinter::Open(const std::string &APort)
{
    AbrirComDriver(APort, [this] { return fF.IniciaPorta && fF.IniciaPorta(UTF8ToCP1252(fpPort).c_str()) == 1; });
}

void TEpsonUSBPrinter::Close()
{
    FecharComDriver([this] { return fF.FechaPorta && fF.FechaPorta() == 1; });
}

void TEpsonUSBPrinter::WriteData(const std::string &AData)
{
    CheckConnected();
    // Gives -1 past the end, so a command that is too short matches no prefix and nothing outside
    // AData is read.
    auto byte = [&AData](size_t i) { return i < AData.size() ? static_cast<unsigned char>(AData[i]) : -1; };
    // Status and information requests are remembered for ReadData, not sent. 16 4 1 stores 1; 16 4
    // alone stores 0, which ReadData takes as no status request.
    if (byte(0) == 16 && byte(1) == 4)
    { // DLE EOT n: real-time status
        FStatusToRead = AData.size() > 2 ? byte(2) : 0;
    }
    else if (byte(0) == 29 && byte(1) == 73)
    { // GS I n: printer information
        FInfoToRead = static_cast<uint16_t>(AData.size() > 2 ? byte(2) : 32);
    }
    else if (byte(0) == 28 && byte(1) == 98)
    {
        FInfoToRead = 98;
    }
    else if (!fF.ComandoTX || fF.ComandoTX(AData.data(), static_cast<int>(AData.size())) != 1)
    {
        throw EZOVaPosPrinterHook("Erro ao Enviar Dados para porta " + fpPort + " da impressora " + fpPrinterName);
    }
}

std::string TEpsonUSBPrinter::ReadData(int, int)
{
    CheckConnected();
    // The last byte of buf stays zero and strnlen stops at 32, so a full-length text needs no
    // terminator. An unbound function gives result 0 and an empty text.
    auto texto = [](const std::function<int(char *)> &f, int *resultado = nullptr) {
        char buf[33] = {};
        const int r = f ? f(buf) : 0;
        if (resultado)
            *resultado = r;
        return Trim(std::string(buf, strnlen(buf, 32)));
    };
    // A pending status request is answered first, and an information request then waits for the
    // following read.
    if (FStatusToRead < 1)
    {
        std::string r;
        switch (FInfoToRead)
        {
        case 50:
        {
            if (FModelo.empty())
                FModelo = texto(fF.LeModelo);
            // A model text containing "H6000" answers byte 10, any other, even an empty one, byte
            // 2.
            r = std::string(1, static_cast<char>(FModelo.find("H6000") != std::string::npos ? 10 : 2));
            break;
        }
        case 65: r = "A"; break;
        case 66: r = "_EPSON"; break;
        case 67:
            if (FModelo.empty())
                FModelo = texto(fF.LeModelo);
            r = FModelo;
            break;
        case 68:
        {
            int resultado = 0;
            const std::string serie = texto(fF.LeNumeroSerie, &resultado);
            if (resultado == 1)
                r = serie;
            break;
        }
        default: break;
        }
        // A request is answered once; reading again without a new one gives an empty string.
        FInfoToRead = 32;
        return r;
    }
    int status = 0;
    switch (FStatusToRead)
    {
    case 1:
        if (fF.Le_Status_Gaveta && fF.Le_Status_Gaveta() == 2)
            status |= 1 << 2;
        break;
    case 2:
    {
        // An unbound Le_Status counts as -1, which sets no bit, whereas 0 would set bit 6. Code 9
        // gives the byte 4 and code 32 gives 32.
        const int s = fF.Le_Status ? fF.Le_Status() : -1;
        status |= s == 0 ? 1 << 6 : s == 9 ? 1 << 2 : s == 32 ? 1 << 5 : 0;
        break;
    }
    case 4:
    {
        // Code 32 lands on bit 6 here, giving 64, and not on bit 5 as for request 2.
        const int s = fF.Le_Status ? fF.Le_Status() : -1;
        status |= s == 5 ? 1 << 2 : s == 32 ? 1 << 6 : 0;
        break;
    }
    case 5:
    {
        // Bits 1 and 2 are set in every answer. A first '1' adds bit 3, but for the second and
        // third characters it is anything except '1' that adds bits 5 and 6. "111" gives 6 + 8 =
        // 14; an unbound function leaves zeros and gives 6 + 32 + 64 = 102.
        status = 6;
        char buf[5] = {};
        if (fF.Le_Status_Slip)
            fF.Le_Status_Slip(buf);
        if (buf[0] == '1')
            status |= 1 << 3;
        if (buf[1] != '1')
            status |= 1 << 5;
        if (buf[2] != '1')
            status |= 1 << 6;
        break;
    }
    default: break;
    }
    FStatusToRead = 0;
    return std::string(1, static_cast<char>(status));
}
