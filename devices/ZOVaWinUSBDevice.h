// ZOVaWinUSBDevice.h
//   USB device list and identification database. The device interface TZOVaUSBWinDeviceAPI finds the
//   interfaces of a few interface classes (the Windows class GUIDs are kept as the names of the searches),
//   keeps one TZOVaUSBWinDevice per interface and names each one from its vendor and product ids.
//   The platform sits behind TZOVaUSBBackend; the default one is libusb-1.0 with the sysfs names.
//
//   Interface paths keep the Windows device-interface shape "\\?\usb#vid_vvvv&pid_pppp#<bus>-<ports>" so
//   that the port-string rules and the id extraction read them unchanged.
#pragma once

#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "devices/ZOVaDeviceClass.h"

enum TZOVaUSBHardwareType
{
    htUnknown,
    htPOSPrinter,
    htLabelPrinter,
    htFiscal
};

using TZOVaGravarLog = std::function<void(const std::string &ALogLine, bool &Tratado)>;

// INI text held in memory; section and key names compare without regard to case; ";" starts a comment.
class TZOVaIniMemoria
{
public:
    void Clear() { fSecoes.clear(); }
    void SetText(const std::string &ATexto);
    std::string ReadString(const std::string &ASecao, const std::string &AChave, const std::string &APadrao) const;

private:
    std::map<std::string, std::map<std::string, std::string>> fSecoes;
};

class TZOVaUSBIDDataBase
{
public:
    // Empty names take the defaults: the program's folder + "ZOVaUSBID.ini", and the built-in "ZOVaUSBID".
    explicit TZOVaUSBIDDataBase(const std::string &ADataBaseFileName = {}, const std::string &AResourceName = {});

    void Clear();
    bool Load();
    bool LoadFromFile();
    bool LoadFromResource();
    const std::string &FileName() const { return FFileName; }
    // Raises "Arquivo: %s não encontrado" for a name of a file that does not exist.
    void setFileName(const std::string &AFileName);
    const std::string &ResourceName() const { return FResourceName; }
    bool Loaded() const { return FLoaded; }

    bool FindDeviceByID(const std::string &AVendorID, const std::string &AProductID, TZOVaUSBHardwareType &ADeviceKind,
                        int &AZOVaProtocol, std::string &AProductModel, std::string &AVendorName);

    static std::string PastaDoPrograma();

private:
    TZOVaIniMemoria FIni;
    std::string FFileName;
    std::string FResourceName;
    bool FLoaded = false;
};

class TZOVaUSBWinDeviceList;

class TZOVaUSBWinDevice
{
public:
    explicit TZOVaUSBWinDevice(TZOVaUSBWinDeviceList *AOwner) : FOwner(AOwner) {}
    void Clear();
    void LoadDescriptions();

    TZOVaUSBHardwareType DeviceKind();
    std::string DeviceZOVaName();
    std::string DeviceName();
    const std::string &VendorID() const { return FVendorID; }
    void setVendorID(const std::string &V);
    std::string VendorName();
    const std::string &ProductID() const { return FProductID; }
    void setProductID(const std::string &V);
    std::string ProductModel();
    const std::string &DeviceInterface() const { return FDeviceInterface; }
    void setDeviceInterface(const std::string &V) { FDeviceInterface = V; }
    const std::string &USBPort() const { return FUSBPort; }
    void setUSBPort(const std::string &V) { FUSBPort = V; }
    const std::string &ClassGUID() const { return FClassGUID; }
    void setClassGUID(const std::string &V);
    const std::string &GUID() const { return FGUID; }
    void setGUID(const std::string &V);
    const std::string &FrendlyName() const { return FFrendlyName; }
    void setFrendlyName(const std::string &V) { FFrendlyName = V; }
    const std::string &HardwareID() const { return FHardwareID; }
    void setHardwareID(const std::string &V) { FHardwareID = V; }
    int ZOVaProtocol();
    void setZOVaProtocol(int V) { FZOVaProtocol = V; }

private:
    int FZOVaProtocol = 0;
    std::string FClassGUID;
    TZOVaUSBHardwareType FDeviceKind = htUnknown;
    std::string FFrendlyName;
    std::string FGUID;
    std::string FHardwareID;
    TZOVaUSBWinDeviceList *FOwner;
    std::string FDeviceInterface;
    std::string FProductID;
    std::string FProductModel;
    std::string FUSBPort;
    std::string FVendorID;
    std::string FVendorName;
    bool FDescriptionsLoaded = false;
};

class TZOVaUSBWinDeviceList
{
public:
    explicit TZOVaUSBWinDeviceList(const std::string &ADataBaseFileName = {});
    TZOVaUSBWinDevice *New(const std::string &AVendorID, const std::string &AProductID);
    int Count() const { return static_cast<int>(fItems.size()); }
    TZOVaUSBWinDevice *Items(int i) const { return fItems.at(static_cast<size_t>(i)).get(); }
    void Delete(int i) { fItems.erase(fItems.begin() + i); }
    void Clear() { fItems.clear(); }
    int FindDeviceByGUID(const std::string &AGUID) const;
    int FindDeviceByDescription(const std::string &ADeviceName) const;
    TZOVaUSBIDDataBase *Database() { return FDataBase.get(); }

private:
    std::vector<std::unique_ptr<TZOVaUSBWinDevice>> fItems;
    std::unique_ptr<TZOVaUSBIDDataBase> FDataBase;
};

// The text from "(COM" to the next ")" (COM3 from "... (COM3)"), or the Linux form "(/dev/ttyUSB0)".
std::string FindCOMPortInDeviceName(const std::string &ADeviceName);
std::string DeviceNameWithoutCOMPort(const std::string &ADeviceName);

// Interface classes searched (the Windows names of the searches).
inline constexpr const char *GUID_DEVINTERFACE_USBPRINT = "{28D78FAD-5A12-11D1-AE5B-0000F803A8C2}";
inline constexpr const char *GUID_DEVCLASS_PORTS = "{4D36E978-E325-11CE-BFC1-08002BE10318}";
inline constexpr const char *GUID_DEVCLASS_PRINTER = "{4D36E979-E325-11CE-BFC1-08002BE10318}";
inline constexpr const char *GUID_DEVINTERFACE_USB_DEVICE = "{A5DCBF10-6530-11D2-901F-00C04FB951ED}";

// One interface found by the platform.
struct TZOVaUSBInterface
{
    std::string Path;           // "\\?\usb#vid_....&pid_....#..."
    std::string SetupClassGUID; // the device's setup class
    std::string Location;
    std::string HardwareID;
    std::string FriendlyName;
};

// An open device. Errors are system codes (0 = none).
class TZOVaUSBHandle
{
public:
    virtual ~TZOVaUSBHandle() = default;
    // Writes within the time-out; ATimedOut tells the write did not finish in time.
    virtual int Write(const std::string &AData, int ATimeOut, bool &ATimedOut, int &AErro) = 0;
    // Up to AMax bytes within the time-out (nothing when none came).
    virtual std::string Read(int AMax, int ATimeOut, bool &ATimedOut, int &AErro) = 0;
    virtual int Close() = 0;
};

class TZOVaUSBBackend
{
public:
    virtual ~TZOVaUSBBackend() = default;
    // std::nullopt when the set of devices cannot be obtained.
    virtual std::optional<std::vector<TZOVaUSBInterface>> Interfaces(const std::string &AClassGUID) = 0;
    virtual std::unique_ptr<TZOVaUSBHandle> Open(const std::string &APath, int &AErro) = 0;
};

std::unique_ptr<TZOVaUSBBackend> CriarUSBBackendLibusb();

class TZOVaUSBWinDeviceAPI
{
public:
    TZOVaUSBWinDeviceAPI();
    ~TZOVaUSBWinDeviceAPI();

    void LoadAPI();
    void UnLoadAPI();
    bool Loaded() const { return FLoaded; }
    int FindUSBPrinters(TZOVaUSBWinDeviceList *ADeviceList = nullptr);
    int FindUSBKnownDevices(TZOVaUSBWinDeviceList *ADeviceList = nullptr);
    int FindUSBDevicesByGUID(const std::string &AGUID, TZOVaUSBWinDeviceList *ADeviceList = nullptr);
    static void ExtractVidAndPid(const std::string &APath, std::string &AVendorID, std::string &AProductID);

    void Connect(const std::string &AInterfaceName);
    void Close();
    int SendData(const std::string &AData, int ATimeout = 0);
    std::string ReceivePacket(int ATimeOut = 0);
    std::string ReceiveNumBytes(int BytesToRead, int ATimeout = 0);
    std::string ReceiveTerminated(const std::string &ATerminator, int ATimeOut = 0);
    void DoLog(const std::string &AMessage, bool Translate = false, bool AddTimeStamp = true);

    TZOVaUSBWinDeviceList *DeviceList() { return FDeviceList.get(); }
    TZOVaUSBIDDataBase *DataBase() { return FDeviceList->Database(); }
    bool Active() const { return static_cast<bool>(FUSBHandle); }
    // The open device; null (the invalid handle) while closed.
    TZOVaUSBHandle *USBHandle() const { return FUSBHandle.get(); }
    const std::string &InterfaceName() const { return FInterfaceName; }
    int DeviceIndex() const { return FDeviceIndex; }
    void setDeviceIndex(int V);
    int TimeOut = 1000;
    const std::string &LogFile() const { return FLogFile; }
    void setLogFile(const std::string &V) { FLogFile = V; }
    const TZOVaGravarLog &OnLog() const { return FOnLog; }
    void setOnLog(TZOVaGravarLog V) { FOnLog = std::move(V); }
    TZOVaUSBHardwareType HardwareType() const { return FHardwareType; }
    void setHardwareType(TZOVaUSBHardwareType V) { FHardwareType = V; }

    TZOVaUSBBackend *Backend() { return FBackend.get(); }
    void setBackend(std::unique_ptr<TZOVaUSBBackend> ABackend) { FBackend = std::move(ABackend); }

private:
    int Tempo(int ATimeOut) const { return ATimeOut > 0 ? ATimeOut : TimeOut; }

    bool FLoaded = false;
    std::unique_ptr<TZOVaUSBWinDeviceList> FDeviceList;
    std::unique_ptr<TZOVaUSBHandle> FUSBHandle;
    std::string FInterfaceName;
    int FDeviceIndex = -1;
    std::string FInternalBuffer;
    std::string FLogFile;
    TZOVaGravarLog FOnLog;
    TZOVaUSBHardwareType FHardwareType = htUnknown;
    std::unique_ptr<TZOVaUSBBackend> FBackend;
};
