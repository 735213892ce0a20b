// ZOVaWinUSBDevice.cpp
//   USB identification database, device records and list, and the device interface with its libusb
//   back-end (libusb-1.0 API reference; USB Device Class Definition for Printing Devices 1.1 for class 7).
#include "devices/ZOVaWinUSBDevice.h"

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <libusb-1.0/libusb.h>
#include <sstream>
#include <unistd.h>

#include "devices/ZOVaDeviceUtil.h"
#include "devices/ZOVaUSBIDTexto.h"
#include "base/ZOVaUtil.h"

using namespace ZOVaDeviceUtil;

namespace
{
bool Hexadecimal(const std::string &S)
{
    return std::all_of(S.begin(), S.end(), [](char c) {
        return (c >= '0' && c <= '9') || (c >= 'a' && c <= 'f') || (c >= 'A' && c <= 'F');
    });
}

void VerificarId(const char *ANome, const std::string &AValor)
{
    if (!Hexadecimal(AValor))
        throw EZOVaDeviceException(std::string(ANome) + " inválido [" + AValor + "]");
}

std::string Hex8(int ACodigo)
{
    char b[16];
    std::snprintf(b, sizeof b, "%08X", static_cast<unsigned>(ACodigo));
    return b;
}
}

// ---------------------------------------------------------------------------------------------------------
// INI text in memory
// ---------------------------------------------------------------------------------------------------------

void TZOVaIniMemoria::SetText(const std::string &ATexto)
{
    fSecoes.clear();
    std::istringstream in(ATexto);
    std::string linha, secao;
    while (std::getline(in, linha))
    {
        const std::string l = Trim(linha);
        if (l.empty() || l[0] == ';')
            continue;
        if (l.front() == '[' && l.back() == ']')
        {
            secao = LowerCase(Trim(l.substr(1, l.size() - 2)));
            fSecoes[secao];
            continue;
        }
        const size_t igual = l.find('=');
        if (igual == std::string::npos)
            continue;
        const std::string chave = LowerCase(Trim(l.substr(0, igual)));
        auto &s = fSecoes[secao];
        if (!s.count(chave))
            s[chave] = Trim(l.substr(igual + 1));
    }
}

std::string TZOVaIniMemoria::ReadString(const std::string &ASecao, const std::string &AChave,
                                        const std::string &APadrao) const
{
    const auto s = fSecoes.find(LowerCase(ASecao));
    if (s == fSecoes.end())
        return APadrao;
    const auto k = s->second.find(LowerCase(AChave));
    return k == s->second.end() ? APadrao : k->second;
}

// ---------------------------------------------------------------------------------------------------------
// Identification database
// ---------------------------------------------------------------------------------------------------------

std::string TZOVaUSBIDDataBase::PastaDoPrograma()
{
    std::error_code ec;
    const auto exe = std::filesystem::read_symlink("/proc/self/exe", ec);
    return ec ? std::string() : exe.parent_path().string() + "/";
}

TZOVaUSBIDDataBase::TZOVaUSBIDDataBase(const std::string &ADataBaseFileName, const std::string &AResourceName)
    : FFileName(ADataBaseFileName.empty() ? PastaDoPrograma() + "ZOVaUSBID.ini" : ADataBaseFileName),
      FResourceName(AResourceName.empty() ? "ZOVaUSBID" : AResourceName)
{
    Clear();
}

void TZOVaUSBIDDataBase::Clear()
{
    FLoaded = false;
    FIni.Clear();
}

bool TZOVaUSBIDDataBase::Load()
{
    Clear();
    FLoaded = LoadFromFile() || LoadFromResource();
    return FLoaded;
}

bool TZOVaUSBIDDataBase::LoadFromFile()
{
    if (FFileName.empty() || !std::filesystem::exists(FFileName))
        return false;
    const auto texto = LoadFileToString(FFileName);
    if (!texto)
        return false;
    FIni.SetText(*texto);
    return true;
}

bool TZOVaUSBIDDataBase::LoadFromResource()
{
    // The program carries one built-in text, compiled in from ZOVaUSBID.ini.
    if (LowerCase(FResourceName) != "zovausbid")
        throw EZOVaDeviceException("Recurso " + FResourceName + " não encontrado");
    FIni.SetText(ZOVaUSBIDTextoEmbutido);
    return true;
}

void TZOVaUSBIDDataBase::setFileName(const std::string &AFileName)
{
    if (AFileName == FFileName)
        return;
    if (!AFileName.empty() && !std::filesystem::exists(AFileName))
        throw EZOVaDeviceException("Arquivo: " + AFileName + " não encontrado");
    FFileName = AFileName;
    Load();
}

bool TZOVaUSBIDDataBase::FindDeviceByID(const std::string &AVendorID, const std::string &AProductID,
                                        TZOVaUSBHardwareType &ADeviceKind, int &AZOVaProtocol,
                                        std::string &AProductModel, std::string &AVendorName)
{
    ADeviceKind = htUnknown;
    AZOVaProtocol = 0;
    AProductModel.clear();
    AVendorName.clear();
    VerificarId("VendorID", AVendorID);
    VerificarId("ProductID", AProductID);
    if (!FLoaded)
        Load();
    AVendorName = FIni.ReadString("Vendors", AVendorID, "");
    const std::string valor = FIni.ReadString(AVendorID, AProductID, "");
    const auto partes = Split(valor, ';');
    AProductModel = partes.empty() ? std::string() : partes[0];
    if (partes.size() > 1)
    {
        const int k = StrToIntDef(partes[1], 0);
        ADeviceKind = (k >= htUnknown && k <= htFiscal) ? static_cast<TZOVaUSBHardwareType>(k) : htUnknown;
    }
    if (partes.size() > 2)
        AZOVaProtocol = StrToIntDef(partes[2], 0);
    return !AVendorName.empty() || !AProductModel.empty();
}

// ---------------------------------------------------------------------------------------------------------
// Device record and list
// ---------------------------------------------------------------------------------------------------------

void TZOVaUSBWinDevice::Clear()
{
    *this = TZOVaUSBWinDevice(FOwner);
}

void TZOVaUSBWinDevice::setVendorID(const std::string &V)
{
    if (V == FVendorID)
        return;
    VerificarId("VendorID", V);
    FVendorID = LowerCase(V);
}

void TZOVaUSBWinDevice::setProductID(const std::string &V)
{
    if (V == FProductID)
        return;
    VerificarId("ProductID", V);
    FProductID = LowerCase(V);
}

void TZOVaUSBWinDevice::setClassGUID(const std::string &V)
{
    FClassGUID = LowerCase(V);
}
void TZOVaUSBWinDevice::setGUID(const std::string &V)
{
    FGUID = LowerCase(V);
}

void TZOVaUSBWinDevice::LoadDescriptions()
{
    if (FDescriptionsLoaded)
        return;
    FOwner->Database()->FindDeviceByID(FVendorID, FProductID, FDeviceKind, FZOVaProtocol, FProductModel, FVendorName);
    FDescriptionsLoaded = true;
}

TZOVaUSBHardwareType TZOVaUSBWinDevice::DeviceKind()
{
    LoadDescriptions();
    return FDeviceKind;
}

std::string TZOVaUSBWinDevice::VendorName()
{
    LoadDescriptions();
    return FVendorName;
}

std::string TZOVaUSBWinDevice::ProductModel()
{
    LoadDescriptions();
    return FProductModel;
}

int TZOVaUSBWinDevice::ZOVaProtocol()
{
    LoadDescriptions();
    return FZOVaProtocol;
}

std::string TZOVaUSBWinDevice::DeviceZOVaName()
{
    LoadDescriptions();
    std::string r;
    auto juntar = [&r](const std::string &parte) {
        if (Trim(parte).empty())
            return;
        if (!r.empty())
            r += ", ";
        r += parte;
    };
    if (FProductModel.find(',') == std::string::npos)
        juntar(FVendorName);
    juntar(FProductModel);
    if (r.empty())
        r = FVendorID + ", " + FProductID;
    return r;
}

std::string TZOVaUSBWinDevice::DeviceName()
{
    return FFrendlyName.empty() ? DeviceZOVaName() : FFrendlyName;
}

TZOVaUSBWinDeviceList::TZOVaUSBWinDeviceList(const std::string &ADataBaseFileName)
    : FDataBase(std::make_unique<TZOVaUSBIDDataBase>(ADataBaseFileName))
{}

TZOVaUSBWinDevice *TZOVaUSBWinDeviceList::New(const std::string &AVendorID, const std::string &AProductID)
{
    auto d = std::make_unique<TZOVaUSBWinDevice>(this);
    d->setVendorID(AVendorID);
    d->setProductID(AProductID);
    fItems.push_back(std::move(d));
    return fItems.back().get();
}

int TZOVaUSBWinDeviceList::FindDeviceByGUID(const std::string &AGUID) const
{
    if (fItems.empty() || Trim(AGUID).empty())
        return -1;
    const std::string g = LowerCase(AGUID);
    for (size_t i = 0; i < fItems.size(); ++i)
        if (fItems[i]->GUID() == g)
            return static_cast<int>(i);
    return -1;
}

int TZOVaUSBWinDeviceList::FindDeviceByDescription(const std::string &ADeviceName) const
{
    if (fItems.empty())
        return -1;
    if (ADeviceName.empty())
        return 0;
    const std::string N = UpperCase(DeviceNameWithoutCOMPort(ADeviceName));
    const size_t L = ADeviceName.size();
    for (size_t i = 0; i < fItems.size(); ++i)
        if (UpperCase(DeviceNameWithoutCOMPort(fItems[i]->DeviceName())).substr(0, L) == N)
            return static_cast<int>(i);
    return -1;
}

std::string FindCOMPortInDeviceName(const std::string &ADeviceName)
{
    for (const char *marca : {"(COM", "(/dev/tty"})
    {
        const size_t p = ADeviceName.find(marca);
        if (p == std::string::npos)
            continue;
        const size_t f = ADeviceName.find(')', p);
        if (f != std::string::npos)
            return ADeviceName.substr(p + 1, f - p - 1);
    }
    return {};
}

std::string DeviceNameWithoutCOMPort(const std::string &ADeviceName)
{
    const std::string porta = FindCOMPortInDeviceName(ADeviceName);
    return porta.empty() ? ADeviceName : StringReplace(ADeviceName, porta, "VCOM");
}

// ---------------------------------------------------------------------------------------------------------
// libusb back-end
// ---------------------------------------------------------------------------------------------------------

namespace
{
constexpr const char *kClasseUSB = "{36fc9e60-c465-11cf-8056-444553540000}";

std::string LerSysfs(const std::string &ACaminho)
{
    std::ifstream f(ACaminho);
    std::string s;
    std::getline(f, s);
    return Trim(s);
}

// "1-2.3": the sysfs name of a device from its bus and port chain.
std::string NomeSysfs(libusb_device *d)
{
    uint8_t portas[8];
    const int n = libusb_get_port_numbers(d, portas, sizeof portas);
    std::string r = std::to_string(libusb_get_bus_number(d)) + "-";
    for (int i = 0; i < n; ++i)
        r += (i ? "." : "") + std::to_string(portas[i]);
    return n > 0 ? r : "usb" + std::to_string(libusb_get_bus_number(d));
}

std::string NoTTY(const std::string &ANomeSysfs)
{
    std::error_code ec;
    const std::filesystem::path base = "/sys/bus/usb/devices/";
    for (const auto &e : std::filesystem::directory_iterator(base, ec))
    {
        const std::string nome = e.path().filename().string();
        if (!nome.starts_with(ANomeSysfs + ":"))
            continue;
        for (const auto &f : std::filesystem::recursive_directory_iterator(e.path(), ec))
        {
            const std::string n = f.path().filename().string();
            if (n.starts_with("ttyUSB") || n.starts_with("ttyACM"))
                return "/dev/" + n;
        }
    }
    return {};
}

bool TemClasse(libusb_device *d, uint8_t AClasse)
{
    libusb_config_descriptor *cfg = nullptr;
    if (libusb_get_active_config_descriptor(d, &cfg) != 0 && libusb_get_config_descriptor(d, 0, &cfg) != 0)
        return false;
    bool r = false;
    for (int i = 0; i < cfg->bNumInterfaces && !r; ++i)
        for (int a = 0; a < cfg->interface[i].num_altsetting && !r; ++a)
            r = cfg->interface[i].altsetting[a].bInterfaceClass == AClasse;
    libusb_free_config_descriptor(cfg);
    return r;
}

class TZOVaUSBHandleLibusb : public TZOVaUSBHandle
{
public:
    TZOVaUSBHandleLibusb(libusb_device_handle *h, int iface, uint8_t out, uint8_t in)
        : fH(h), fIface(iface), fOut(out), fIn(in)
    {}
    ~TZOVaUSBHandleLibusb() override { Close(); }

    int Write(const std::string &AData, int ATimeOut, bool &ATimedOut, int &AErro) override
    {
        int feito = 0;
        const int r =
            libusb_bulk_transfer(fH, fOut, reinterpret_cast<unsigned char *>(const_cast<char *>(AData.data())),
                                 static_cast<int>(AData.size()), &feito, static_cast<unsigned>(ATimeOut));
        ATimedOut = r == LIBUSB_ERROR_TIMEOUT;
        AErro = (r == 0 || ATimedOut) ? 0 : -r;
        return feito;
    }

    std::string Read(int AMax, int ATimeOut, bool &ATimedOut, int &AErro) override
    {
        ATimedOut = false;
        AErro = 0;
        if (!fIn)
            return {};
        std::string buf(static_cast<size_t>(AMax), '\0');
        int lidos = 0;
        const int r = libusb_bulk_transfer(fH, fIn, reinterpret_cast<unsigned char *>(buf.data()), AMax, &lidos,
                                           static_cast<unsigned>(ATimeOut));
        ATimedOut = r == LIBUSB_ERROR_TIMEOUT;
        AErro = (r == 0 || ATimedOut) ? 0 : -r;
        buf.resize(static_cast<size_t>(std::max(lidos, 0)));
        return buf;
    }

    int Close() override
    {
        if (fH)
        {
            libusb_release_interface(fH, fIface);
            libusb_close(fH);
            fH = nullptr;
        }
        return 0;
    }

private:
    libusb_device_handle *fH;
    int fIface;
    uint8_t fOut, fIn;
};

class TZOVaUSBBackendLibusb : public TZOVaUSBBackend
{
public:
    ~TZOVaUSBBackendLibusb() override
    {
        if (fCtx)
            libusb_exit(fCtx);
    }

    std::optional<std::vector<TZOVaUSBInterface>> Interfaces(const std::string &AClassGUID) override
    {
        if (!Iniciar())
            return std::nullopt;
        const std::string g = UpperCase(AClassGUID);
        libusb_device **lista = nullptr;
        const ssize_t n = libusb_get_device_list(fCtx, &lista);
        if (n < 0)
            return std::nullopt;
        std::vector<TZOVaUSBInterface> r;
        for (ssize_t i = 0; i < n; ++i)
        {
            libusb_device *d = lista[i];
            libusb_device_descriptor desc{};
            if (libusb_get_device_descriptor(d, &desc) != 0)
                continue;
            const std::string sys = NomeSysfs(d);
            const std::string tty = NoTTY(sys);
            const bool impressora = TemClasse(d, LIBUSB_CLASS_PRINTER);
            // Linux has no separate printers setup class: the printer interfaces search finds them all.
            const bool incluir = g == GUID_DEVINTERFACE_USBPRINT ? impressora
                                 : g == GUID_DEVCLASS_PORTS      ? !tty.empty()
                                                                 : g == GUID_DEVINTERFACE_USB_DEVICE;
            if (!incluir)
                continue;
            char ids[64];
            std::snprintf(ids, sizeof ids, "vid_%04x&pid_%04x", desc.idVendor, desc.idProduct);
            TZOVaUSBInterface it;
            it.Path = std::string("\\\\?\\usb#") + ids + "#" + sys;
            it.SetupClassGUID = impressora     ? LowerCase(GUID_DEVCLASS_PRINTER)
                                : !tty.empty() ? LowerCase(GUID_DEVCLASS_PORTS)
                                               : kClasseUSB;
            it.Location = sys;
            char hw[64];
            std::snprintf(hw, sizeof hw, "USB\\VID_%04X&PID_%04X&REV_%04X", desc.idVendor, desc.idProduct,
                          desc.bcdDevice);
            it.HardwareID = hw;
            const std::string produto = LerSysfs("/sys/bus/usb/devices/" + sys + "/product");
            if (!produto.empty())
                it.FriendlyName = tty.empty() ? produto : produto + " (" + tty + ")";
            r.push_back(std::move(it));
        }
        libusb_free_device_list(lista, 1);
        return r;
    }

    std::unique_ptr<TZOVaUSBHandle> Open(const std::string &APath, int &AErro) override
    {
        AErro = 0;
        if (!Iniciar())
        {
            AErro = -LIBUSB_ERROR_NOT_SUPPORTED;
            return nullptr;
        }
        const size_t p = APath.rfind('#');
        const std::string sys = p == std::string::npos ? std::string() : APath.substr(p + 1);
        libusb_device **lista = nullptr;
        const ssize_t n = libusb_get_device_list(fCtx, &lista);
        libusb_device *alvo = nullptr;
        for (ssize_t i = 0; i < n && !alvo; ++i)
            if (NomeSysfs(lista[i]) == sys)
                alvo = lista[i];
        std::unique_ptr<TZOVaUSBHandle> r;
        AErro = -LIBUSB_ERROR_NO_DEVICE;
        if (alvo)
            r = Abrir(alvo, AErro);
        if (n >= 0)
            libusb_free_device_list(lista, 1);
        return r;
    }

private:
    bool Iniciar()
    {
        if (!fCtx && libusb_init(&fCtx) != 0)
            fCtx = nullptr;
        return fCtx != nullptr;
    }

    std::unique_ptr<TZOVaUSBHandle> Abrir(libusb_device *d, int &AErro)
    {
        libusb_config_descriptor *cfg = nullptr;
        if (int e = libusb_get_active_config_descriptor(d, &cfg); e != 0)
        {
            AErro = -e;
            return nullptr;
        }
        // The printer interface when there is one, else the first interface with a bulk OUT endpoint.
        int iface = -1;
        uint8_t out = 0, in = 0;
        for (int pass = 0; pass < 2 && iface < 0; ++pass)
        {
            for (int i = 0; i < cfg->bNumInterfaces && iface < 0; ++i)
            {
                const auto &alt = cfg->interface[i].altsetting[0];
                if (pass == 0 && alt.bInterfaceClass != LIBUSB_CLASS_PRINTER)
                    continue;
                uint8_t o = 0, ie = 0;
                for (int k = 0; k < alt.bNumEndpoints; ++k)
                {
                    const auto &ep = alt.endpoint[k];
                    if ((ep.bmAttributes & 3) != LIBUSB_TRANSFER_TYPE_BULK)
                        continue;
                    if (ep.bEndpointAddress & LIBUSB_ENDPOINT_IN)
                        ie = ie ? ie : ep.bEndpointAddress;
                    else
                        o = o ? o : ep.bEndpointAddress;
                }
                if (o)
                {
                    iface = alt.bInterfaceNumber;
                    out = o;
                    in = ie;
                }
            }
        }
        libusb_free_config_descriptor(cfg);
        if (iface < 0)
        {
            AErro = -LIBUSB_ERROR_NOT_FOUND;
            return nullptr;
        }
        libusb_device_handle *h = nullptr;
        if (int e = libusb_open(d, &h); e != 0)
        {
            AErro = -e;
            return nullptr;
        }
        libusb_set_auto_detach_kernel_driver(h, 1);
        if (int e = libusb_claim_interface(h, iface); e != 0)
        {
            libusb_close(h);
            AErro = -e;
            return nullptr;
        }
        return std::make_unique<TZOVaUSBHandleLibusb>(h, iface, out, in);
    }

    libusb_context *fCtx = nullptr;
};
}

std::unique_ptr<TZOVaUSBBackend> CriarUSBBackendLibusb()
{
    return std::make_unique<TZOVaUSBBackendLibusb>();
}

// ---------------------------------------------------------------------------------------------------------
// Device interface
// ---------------------------------------------------------------------------------------------------------

TZOVaUSBWinDeviceAPI::TZOVaUSBWinDeviceAPI() : FDeviceList(std::make_unique<TZOVaUSBWinDeviceList>()) {}

TZOVaUSBWinDeviceAPI::~TZOVaUSBWinDeviceAPI()
{
    try
    {
        Close();
    }
    catch (...)
    {}
    UnLoadAPI();
}

void TZOVaUSBWinDeviceAPI::LoadAPI()
{
    if (FLoaded)
        return;
    if (!FBackend)
        FBackend = CriarUSBBackendLibusb();
    FLoaded = true;
}

void TZOVaUSBWinDeviceAPI::UnLoadAPI()
{
    FLoaded = false;
}

void TZOVaUSBWinDeviceAPI::ExtractVidAndPid(const std::string &APath, std::string &AVendorID, std::string &AProductID)
{
    const std::string l = LowerCase(APath);
    const size_t v = l.find("vid_");
    const size_t p = l.find("pid_");
    AVendorID = v == std::string::npos ? std::string() : APath.substr(v + 4, 4);
    AProductID = p == std::string::npos ? std::string() : APath.substr(p + 4, 4);
}

int TZOVaUSBWinDeviceAPI::FindUSBDevicesByGUID(const std::string &AGUID, TZOVaUSBWinDeviceList *ADeviceList)
{
    TZOVaUSBWinDeviceList *lista = ADeviceList ? ADeviceList : FDeviceList.get();
    LoadAPI();
    const auto conjunto = FBackend->Interfaces(AGUID);
    if (!conjunto)
        return -1;
    int n = 0;
    for (const auto &it : *conjunto)
    {
        const std::string caminho = Trim(it.Path);
        if (caminho.empty())
            continue;
        std::string vid, pid;
        ExtractVidAndPid(caminho, vid, pid);
        if (vid.empty() || pid.empty())
            continue;
        auto *d = lista->New(vid, pid);
        d->setClassGUID(AGUID);
        d->setDeviceInterface(caminho);
        d->setUSBPort(Trim(it.Location));
        d->setGUID(Trim(it.SetupClassGUID));
        d->setFrendlyName(Trim(it.FriendlyName));
        d->setHardwareID(Trim(it.HardwareID));
        ++n;
    }
    return n;
}

int TZOVaUSBWinDeviceAPI::FindUSBPrinters(TZOVaUSBWinDeviceList *ADeviceList)
{
    TZOVaUSBWinDeviceList *lista = ADeviceList ? ADeviceList : FDeviceList.get();
    lista->Clear();
    int total = 0;
    for (const char *g : {GUID_DEVINTERFACE_USBPRINT, GUID_DEVCLASS_PORTS, GUID_DEVCLASS_PRINTER})
        total += std::max(0, FindUSBDevicesByGUID(g, lista));
    return total + FindUSBKnownDevices(lista);
}

int TZOVaUSBWinDeviceAPI::FindUSBKnownDevices(TZOVaUSBWinDeviceList *ADeviceList)
{
    TZOVaUSBWinDeviceList *lista = ADeviceList ? ADeviceList : FDeviceList.get();
    const int S = lista->Count();
    FindUSBDevicesByGUID(GUID_DEVINTERFACE_USB_DEVICE, lista);
    int i = S;
    while (i < lista->Count())
    {
        TZOVaUSBWinDevice *d = lista->Items(i);
        bool repetido = false;
        for (int k = 0; k < i && !repetido; ++k)
            repetido = lista->Items(k)->GUID() == d->GUID();
        const bool fica =
            (FHardwareType == htUnknown || d->DeviceKind() == FHardwareType) && !d->VendorName().empty() && !repetido;
        if (fica)
            ++i;
        else
            lista->Delete(i);
    }
    return lista->Count() - S;
}

void TZOVaUSBWinDeviceAPI::setDeviceIndex(int V)
{
    if (V == FDeviceIndex)
        return;
    if (V >= FDeviceList->Count())
        throw EZOVaDeviceException("Dispositivo USB num: " + std::to_string(V) + " não existe");
    Close();
    FDeviceIndex = V;
}

void TZOVaUSBWinDeviceAPI::Connect(const std::string &AInterfaceName)
{
    if (Active())
        Close();
    std::string N = Trim(AInterfaceName);
    if (UpperCase(N).starts_with("USB"))
        N = AInterfaceName.size() > 4 ? AInterfaceName.substr(4) : std::string();
    if (FDeviceList->Count() == 0)
        FindUSBPrinters();
    std::string caminho;
    if (!N.empty())
    {
        if (!N.starts_with("\\\\"))
        {
            FDeviceIndex = FDeviceList->FindDeviceByDescription(N);
            if (FDeviceIndex < 0)
                throw EZOVaDeviceException("Erro, dispositivo [" + AInterfaceName + "] não encontrado");
        }
        else
        {
            FDeviceIndex = -1;
            caminho = N;
        }
    }
    else
    {
        if (FDeviceList->Count() == 0)
            throw EZOVaDeviceException("Nenhum dispositivo USB encontrado");
        FDeviceIndex = 0;
    }
    if (FDeviceIndex >= 0)
        caminho = FDeviceList->Items(FDeviceIndex)->DeviceInterface();
    LoadAPI();
    int erro = 0;
    FUSBHandle = FBackend->Open(caminho, erro);
    if (!FUSBHandle)
        throw EZOVaDeviceException("Erro " + Hex8(erro) + " ao abrir o Porta USB " + AInterfaceName);
    FInterfaceName = AInterfaceName;
    FInternalBuffer.clear();
}

void TZOVaUSBWinDeviceAPI::Close()
{
    if (!FUSBHandle)
        return;
    if (const int e = FUSBHandle->Close(); e != 0)
        throw EZOVaDeviceException("Erro " + Hex8(e) + " ao fechar a Porta USB " + FInterfaceName);
    FUSBHandle.reset();
    FInterfaceName.clear();
}

int TZOVaUSBWinDeviceAPI::SendData(const std::string &AData, int ATimeout)
{
    if (!FUSBHandle)
        throw EZOVaDeviceException("Dispositivo USB não está aberto");
    bool esgotado = false;
    int erro = 0;
    const int n = FUSBHandle->Write(AData, Tempo(ATimeout), esgotado, erro);
    const std::string tamanho = std::to_string(AData.size());
    if (esgotado)
        throw EZOVaDeviceException("Erro TimeOut, ao enviar " + tamanho + " bytes para USB");
    if (erro != 0)
        throw EZOVaDeviceException("Erro " + Hex8(erro) + ", ao enviar " + tamanho + " bytes para USB");
    return n;
}

std::string TZOVaUSBWinDeviceAPI::ReceivePacket(int ATimeOut)
{
    if (!FUSBHandle)
        throw EZOVaDeviceException("Dispositivo USB não está aberto");
    const int T = Tempo(ATimeOut);
    DoLog("ReceivePacket: TimeOut: " + std::to_string(T));
    std::string r;
    const long long limite = AgoraMs() + T;
    for (;;)
    {
        bool esgotado = false;
        int erro = 0;
        const std::string lido = FUSBHandle->Read(1024, T, esgotado, erro);
        DoLog("  ReadFile: Err: " + std::to_string(erro));
        if (esgotado && lido.empty())
        {
            DoLog("  ReadFile: TimeOut");
            break;
        }
        DoLog("  Err: " + std::to_string(erro) + ", BytesReaded: " + std::to_string(lido.size()));
        if (!lido.empty())
        {
            DoLog("  Buffer Lido: " + lido, true);
            r += lido;
            break;
        }
        if (erro != 0 || AgoraMs() > limite)
            break;
    }
    return r;
}

std::string TZOVaUSBWinDeviceAPI::ReceiveNumBytes(int BytesToRead, int ATimeout)
{
    if (BytesToRead <= 0)
        return {};
    const int T = Tempo(ATimeout);
    DoLog("ReceiveNumBytes: BytesToRead: " + std::to_string(BytesToRead) + ", TimeOut: " + std::to_string(T));
    return ZOVaLeituraBufferizada::ReceiveNumBytes(FInternalBuffer, BytesToRead, T,
                                                   [this](int t) { return ReceivePacket(t); });
}

std::string TZOVaUSBWinDeviceAPI::ReceiveTerminated(const std::string &ATerminator, int ATimeOut)
{
    if (ATerminator.empty())
        return {};
    const int T = Tempo(ATimeOut);
    DoLog("ReceiveTerminated: Terminator: " + ATerminator + ", TimeOut: " + std::to_string(T), true);
    return ZOVaLeituraBufferizada::ReceiveTerminated(FInternalBuffer, ATerminator, T,
                                                     [this](int t) { return ReceivePacket(t); });
}

void TZOVaUSBWinDeviceAPI::DoLog(const std::string &AMessage, bool Translate, bool AddTimeStamp)
{
    const std::string msg = Translate ? TraduzirBytes(AMessage) : AMessage;
    bool tratado = false;
    if (FOnLog)
        FOnLog(msg, tratado);
    if (tratado || FLogFile.empty())
        return;
    AnexarLinha(FLogFile, AddTimeStamp ? "-- " + HoraLog() + " - " + msg : msg);
}
