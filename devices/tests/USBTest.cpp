// USB identification database, device list and transport through a fake platform.
#include <gtest/gtest.h>

#include <deque>
#include <functional>

#include "DeviceTestUtil.h"
#include "devices/ZOVaDevice.h"
#include "devices/ZOVaDeviceWinUSB.h"
#include "devices/ZOVaETQ.h"
#include "devices/ZOVaWinUSBDevice.h"

namespace
{
struct TEstadoUSB
{
    std::vector<TZOVaUSBInterface> impressoras, portas, todos;
    std::deque<std::string> respostas; // one packet per read; empty = nothing came
    std::string escrito;
    std::string aberto;
    // Failures the platform reports: an error code of 0 means success.
    int erroAbrir = 0, erroEscrever = 0, erroFechar = 0;
    bool escritaEsgota = false;
};

class THandleFalso : public TZOVaUSBHandle
{
public:
    explicit THandleFalso(TEstadoUSB &E) : fE(E) {}
    int Write(const std::string &AData, int, bool &ATimedOut, int &AErro) override
    {
        ATimedOut = fE.escritaEsgota;
        AErro = fE.erroEscrever;
        if (ATimedOut || AErro != 0)
            return 0;
        fE.escrito += AData;
        return static_cast<int>(AData.size());
    }
    std::string Read(int, int ATimeOut, bool &ATimedOut, int &AErro) override
    {
        AErro = 0;
        ATimedOut = false;
        if (fE.respostas.empty())
        {
            std::this_thread::sleep_for(std::chrono::milliseconds(ATimeOut));
            ATimedOut = true;
            return {};
        }
        std::string r = fE.respostas.front();
        fE.respostas.pop_front();
        return r;
    }
    int Close() override { return fE.erroFechar; }

private:
    TEstadoUSB &fE;
};

class TBackendFalso : public TZOVaUSBBackend
{
public:
    explicit TBackendFalso(TEstadoUSB &E) : fE(E) {}
    std::optional<std::vector<TZOVaUSBInterface>> Interfaces(const std::string &G) override
    {
        if (G == GUID_DEVINTERFACE_USBPRINT)
            return fE.impressoras;
        if (G == GUID_DEVCLASS_PORTS)
            return fE.portas;
        if (G == GUID_DEVINTERFACE_USB_DEVICE)
            return fE.todos;
        return std::vector<TZOVaUSBInterface>{};
    }
    std::unique_ptr<TZOVaUSBHandle> Open(const std::string &APath, int &AErro) override
    {
        AErro = fE.erroAbrir;
        if (AErro != 0)
            return nullptr;
        fE.aberto = APath;
        return std::make_unique<THandleFalso>(fE);
    }

private:
    TEstadoUSB &fE;
};

TZOVaUSBInterface Interface(const char *vidpid, const char *nome,
                            const char *setup = "{4d36e979-e325-11ce-bfc1-08002be10318}")
{
    return {std::string("\\\\?\\usb#") + vidpid + "#1-1", setup, "1-1", "USB\\" + std::string(vidpid), nome};
}
}

TEST(TZOVaUSBIDDataBase, BuiltInTextNamesTheKnownDevices)
{
    struct Caso
    {
        const char *nome;
        const char *vid;
        const char *pid;
        bool achado;
        TZOVaUSBHardwareType tipo;
        int protocolo;
        const char *nomeDispositivo;
    };
    const Caso casos[] = {
        {"Epson receipt printer", "04b8", "0e03", true, htPOSPrinter, 1, "Epson, TM-T20"},
        {"Zebra label printer", "0a5f", "00d3", true, htLabelPrinter, 0, "Zebra, GC420t"},
        {"model with a comma keeps its own name", "154f", "1000", true, htLabelPrinter, 0, "Elgin, L42"},
        {"Elgin L42 PRO", "20d1", "0700", true, htLabelPrinter, 0, "Elgin, L42 PRO"},
        {"fiscal device", "0525", "a4a7", true, htFiscal, 2, "Tanca, TS-1000"},
        {"missing fields read as 0", "067b", "2303", true, htUnknown, 0, "Prolific, USB-to-Serial Comm Port"},
        {"known vendor, unknown product", "0a5f", "ffff", true, htUnknown, 0, "Zebra"},
        {"unknown vendor and product", "1234", "abcd", false, htUnknown, 0, "1234, abcd"},
        {"ids compare without case", "04B8", "0E03", true, htPOSPrinter, 1, "Epson, TM-T20"},
    };
    for (const auto &c : casos)
    {
        SCOPED_TRACE(c.nome);
        TZOVaUSBWinDeviceList lista("/nao/existe/ZOVaUSBID.ini");
        TZOVaUSBHardwareType tipo;
        int protocolo;
        std::string modelo, fabricante;
        EXPECT_EQ(lista.Database()->FindDeviceByID(c.vid, c.pid, tipo, protocolo, modelo, fabricante), c.achado);
        EXPECT_EQ(tipo, c.tipo);
        EXPECT_EQ(protocolo, c.protocolo);
        EXPECT_EQ(lista.New(c.vid, c.pid)->DeviceZOVaName(), c.nomeDispositivo);
    }
}

TEST(TZOVaUSBIDDataBase, FileBesideTheProgramReplacesTheBuiltInText)
{
    // by default the file looked for is the one beside the program
    const auto programa = std::filesystem::canonical("/proc/self/exe");
    EXPECT_EQ(TZOVaUSBIDDataBase().FileName(), (programa.parent_path() / "ZOVaUSBID.ini").string());

    TPastaTemp pasta;
    const std::string ini = pasta / "ZOVaUSBID.ini";
    std::ofstream(ini) << "; base da loja\n[vendors]\n1d6b=Loja Teste\n[1D6B]\n0002=Etiquetadora, X1;2;3\n";
    TZOVaUSBIDDataBase db(ini);
    TZOVaUSBHardwareType tipo;
    int protocolo;
    std::string modelo, fabricante;
    EXPECT_TRUE(db.FindDeviceByID("1d6b", "0002", tipo, protocolo, modelo, fabricante));
    EXPECT_EQ(modelo, "Etiquetadora, X1");
    EXPECT_EQ(tipo, htLabelPrinter);
    EXPECT_EQ(protocolo, 3);
    EXPECT_FALSE(db.FindDeviceByID("04b8", "0e03", tipo, protocolo, modelo, fabricante)); // replaced completely

    try
    {
        db.setFileName(pasta / "outra.ini");
        FAIL();
    }
    catch (const EZOVaDeviceException &e)
    {
        EXPECT_EQ(std::string(e.what()), "Arquivo: " + (pasta / "outra.ini") + " não encontrado");
    }
    EXPECT_EQ(db.FileName(), ini);
}

TEST(TZOVaUSBIDDataBase, IdsMustBeHexadecimal)
{
    TZOVaUSBIDDataBase db;
    TZOVaUSBHardwareType tipo;
    int protocolo;
    std::string m, f;
    try
    {
        db.FindDeviceByID("04g8", "0e03", tipo, protocolo, m, f);
        FAIL();
    }
    catch (const EZOVaDeviceException &e)
    {
        EXPECT_STREQ(e.what(), "VendorID inválido [04g8]");
    }
    TZOVaUSBWinDeviceList lista;
    EXPECT_THROW(lista.New("04b8", "xyz"), EZOVaDeviceException);
    EXPECT_EQ(lista.Count(), 0);
}

TEST(TZOVaUSBWinDeviceList, DescriptionMatchIgnoresTheSerialPortNumber)
{
    TZOVaUSBWinDeviceList lista;
    lista.New("0a5f", "00d3")->setFrendlyName("Impressora Zebra (COM3)");
    lista.New("04b8", "0e03");
    EXPECT_EQ(lista.FindDeviceByDescription("Impressora Zebra (COM7)"), 0);
    EXPECT_EQ(lista.FindDeviceByDescription("epson, tm"), 1);
    EXPECT_EQ(lista.FindDeviceByDescription(""), 0);
    EXPECT_EQ(lista.FindDeviceByDescription("Bematech"), -1);
    EXPECT_EQ(FindCOMPortInDeviceName("Impressora Zebra (COM3)"), "COM3");
    EXPECT_EQ(FindCOMPortInDeviceName("Elgin i9 (/dev/ttyACM0)"), "/dev/ttyACM0");
    EXPECT_EQ(DeviceNameWithoutCOMPort("Elgin i9 (/dev/ttyACM0)"), "Elgin i9 (VCOM)");
}

TEST(TZOVaUSBWinDeviceAPI, EnumerationKeepsKnownDevicesOfTheKindAsked)
{
    TEstadoUSB e;
    e.impressoras = {Interface("vid_0a5f&pid_00d3", "")};
    e.todos = {Interface("vid_154f&pid_1000", "", "{36fc9e60-c465-11cf-8056-444553540000}"),
               Interface("vid_04b8&pid_0e03", "", "{11111111-c465-11cf-8056-444553540000}"),
               Interface("vid_1234&pid_0001", "", "{22222222-c465-11cf-8056-444553540000}"),
               Interface("vid_20d1&pid_0700", "", "{36fc9e60-c465-11cf-8056-444553540000}")};
    TZOVaUSBWinDeviceAPI api;
    api.setBackend(std::make_unique<TBackendFalso>(e));
    api.setHardwareType(htLabelPrinter);
    EXPECT_EQ(api.FindUSBPrinters(), 2);
    ASSERT_EQ(api.DeviceList()->Count(), 2);
    EXPECT_EQ(api.DeviceList()->Items(0)->DeviceName(), "Zebra, GC420t"); // printer class: kept whatever its kind
    EXPECT_EQ(api.DeviceList()->Items(1)->DeviceName(), "Elgin, L42");    // label kind; the receipt printer,
                                                                          // the unknown vendor and the repeated
                                                                          // setup class are dropped
}

TEST(TZOVaDeviceWinUSB, PortStringsOpenDevicesAndReadsBuffer)
{
    TEstadoUSB e;
    e.impressoras = {Interface("vid_0a5f&pid_00d3", ""), Interface("vid_154f&pid_1000", "")};
    TZOVaDevice d;
    d.WinUSB()->setBackend(std::make_unique<TBackendFalso>(e));
    std::vector<std::string> portas;
    d.AcharPortasUSB(portas);
    EXPECT_EQ(portas, (std::vector<std::string>{"USB:Zebra, GC420t", "USB:Elgin, L42"}));

    d.setPorta("USB:elgin");
    d.setTimeOutMilissegundos(100);
    d.Ativar();
    EXPECT_EQ(e.aberto, "\\\\?\\usb#vid_154f&pid_1000#1-1");
    d.setSendBytesCount(3);
    d.EnviaString("^XA^XZ");
    EXPECT_EQ(e.escrito, "^XA^XZ");

    e.respostas = {"abc", "def"};
    EXPECT_EQ(d.LeString(100, 10), "abcdef"); // six came, then the time-out
    e.respostas = {"0123456789ABCD"};
    EXPECT_EQ(d.LeString(100, 10), "0123456789");
    EXPECT_EQ(d.LeString(100, 4), "ABCD"); // the four extra bytes waited in the buffer
    e.respostas = {"OK\rnext"};
    EXPECT_EQ(d.LeString(100, 0, "\r"), "OK");
    EXPECT_EQ(d.LeString(100, 4), "next");
    d.Desativar();

    TZOVaDevice primeiro;
    primeiro.WinUSB()->setBackend(std::make_unique<TBackendFalso>(e));
    primeiro.setPorta("USB");
    primeiro.Ativar();
    EXPECT_EQ(e.aberto, "\\\\?\\usb#vid_0a5f&pid_00d3#1-1");
}

TEST(TZOVaDeviceWinUSB, NoDeviceGivesTheMessages)
{
    TEstadoUSB vazio;
    TZOVaDevice d;
    d.WinUSB()->setBackend(std::make_unique<TBackendFalso>(vazio));
    d.setPorta("USB");
    try
    {
        d.Ativar();
        FAIL();
    }
    catch (const EZOVaDeviceException &e)
    {
        EXPECT_STREQ(e.what(), "Nenhum dispositivo USB encontrado");
    }
    TZOVaDevice n;
    n.WinUSB()->setBackend(std::make_unique<TBackendFalso>(vazio));
    n.setPorta("USB:Zebra");
    try
    {
        n.Ativar();
        FAIL();
    }
    catch (const EZOVaDeviceException &e)
    {
        EXPECT_STREQ(e.what(), "Erro, dispositivo [USB:Zebra] não encontrado");
    }
    TZOVaUSBWinDeviceAPI api;
    EXPECT_THROW(api.SendData("x"), EZOVaDeviceException);
    EXPECT_THROW(api.setDeviceIndex(0), EZOVaDeviceException);
}

TEST(TZOVaUSBWinDeviceAPI, PlatformFailuresGiveTheirMessages)
{
    auto mensagem = [](const std::function<void()> &f) {
        try
        {
            f();
        }
        catch (const EZOVaDeviceException &e)
        {
            return std::string(e.what());
        }
        return std::string("(nada)");
    };
    TEstadoUSB e;
    e.impressoras = {Interface("vid_0a5f&pid_00d3", "")};
    TZOVaUSBWinDeviceAPI api;
    api.setBackend(std::make_unique<TBackendFalso>(e));

    e.erroAbrir = 5;
    EXPECT_EQ(mensagem([&] { api.Connect("USB:Zebra"); }), "Erro 00000005 ao abrir o Porta USB USB:Zebra");
    EXPECT_FALSE(api.Active());
    EXPECT_EQ(api.USBHandle(), nullptr);
    e.erroAbrir = 0;
    api.Connect("USB:Zebra");
    EXPECT_NE(api.USBHandle(), nullptr);

    e.escritaEsgota = true;
    EXPECT_EQ(mensagem([&] { api.SendData("^XA^XZ", 50); }), "Erro TimeOut, ao enviar 6 bytes para USB");
    e.escritaEsgota = false;
    e.erroEscrever = 0x1F;
    EXPECT_EQ(mensagem([&] { api.SendData("abc", 50); }), "Erro 0000001F, ao enviar 3 bytes para USB");
    e.erroEscrever = 0;

    EXPECT_EQ(mensagem([&] { api.setDeviceIndex(1); }), "Dispositivo USB num: 1 não existe");
    EXPECT_TRUE(api.Active()); // a refused index leaves the open device alone

    e.erroFechar = 6;
    EXPECT_EQ(mensagem([&] { api.Close(); }), "Erro 00000006 ao fechar a Porta USB USB:Zebra");
    EXPECT_TRUE(api.Active());
    e.erroFechar = 0;
    api.Close();
    EXPECT_FALSE(api.Active());
    EXPECT_EQ(api.USBHandle(), nullptr);
    EXPECT_EQ(mensagem([&] { api.SendData("x", 50); }), "Dispositivo USB não está aberto");
}

TEST(TZOVaDeviceWinUSB, DetectionGivesKindAndProtocolAndMayMoveToTheSerialPort)
{
    TEstadoUSB e;
    e.portas = {Interface("vid_0525&pid_a4a7", "Tanca TS-1000 (COM4)")};
    e.impressoras = {Interface("vid_20d1&pid_0700", "")};
    {
        TZOVaDevice d;
        d.WinUSB()->setBackend(std::make_unique<TBackendFalso>(e));
        d.setPorta("COM4");
        TZOVaUSBHardwareType tipo = htUnknown;
        int protocolo = -1;
        d.DetectarTipoEProtocoloDispositivoUSB(tipo, protocolo);
        EXPECT_EQ(tipo, htFiscal);
        EXPECT_EQ(protocolo, 2);
        EXPECT_EQ(d.Porta(), "COM4");
    }
    {
        TZOVaDevice d;
        d.WinUSB()->setBackend(std::make_unique<TBackendFalso>(e));
        d.setPorta("USB:Tanca TS-1000 (COM9)");
        TZOVaUSBHardwareType tipo = htUnknown;
        int protocolo = 0;
        d.DetectarTipoEProtocoloDispositivoUSB(tipo, protocolo);
        EXPECT_EQ(d.Porta(), "COM4");
        EXPECT_EQ(d.DeviceType(), dtSerial);
    }
    {
        TZOVaDevice d;
        d.WinUSB()->setBackend(std::make_unique<TBackendFalso>(e));
        d.setPorta("LPT1"); // other ports are not asked about
        TZOVaUSBHardwareType tipo = htPOSPrinter;
        int protocolo = 7;
        d.DetectarTipoEProtocoloDispositivoUSB(tipo, protocolo);
        EXPECT_EQ(tipo, htPOSPrinter);
        EXPECT_EQ(protocolo, 0);
    }
}

TEST(TZOVaUSBWinDeviceAPI, LogHandledByTheEventIsNotWritten)
{
    TPastaTemp pasta;
    TEstadoUSB e;
    e.impressoras = {Interface("vid_0a5f&pid_00d3", "")};
    TZOVaUSBWinDeviceAPI api;
    api.setBackend(std::make_unique<TBackendFalso>(e));
    api.setLogFile(pasta / "usb.log");
    std::vector<std::string> vistas;
    api.setOnLog([&](const std::string &l, bool &tratado) {
        vistas.push_back(l);
        tratado = true;
    });
    api.Connect("USB");
    e.respostas = {std::string("\x06", 1)};
    EXPECT_EQ(api.ReceivePacket(50), std::string("\x06", 1));
    EXPECT_FALSE(std::filesystem::exists(pasta / "usb.log"));
    ASSERT_FALSE(vistas.empty());
    EXPECT_EQ(vistas.front(), "ReceivePacket: TimeOut: 50");
    EXPECT_NE(std::find(vistas.begin(), vistas.end(), "  Buffer Lido: [ACK]"), vistas.end());
}

// A label component on a USB port asks what is behind it: a device of another kind is refused before anything is
// opened; a label printer whose database row names a language switches the component to it.
TEST(TZOVaETQ, ActivationChecksTheKindBehindTheUSBPortAndTakesItsLanguage)
{
    TPastaTemp pasta;
    const std::string ini = pasta / "ZOVaUSBID.ini";
    std::ofstream(ini) << "[Vendors]\n04b8=Epson\n0a5f=Zebra\n[04b8]\n0e03=TM-T20;1;1\n[0a5f]\n00d3=GC420t;2;3\n"
                          "00d4=ZD220;2;0\n";
    struct Caso
    {
        const char *nome, *vidpid, *porta;
        TZOVaETQModelo modeloAntes;
        const char *erro; // empty: activated
        TZOVaETQModelo modeloDepois;
    };
    const Caso casos[] = {
        {"receipt printer refused", "vid_04b8&pid_0e03", "USB:Epson, TM-T20", etqPpla,
         "Porta: USB:Epson, TM-T20 não está conectada a uma Impressora de Etiquetas", etqPpla},
        {"label printer naming ZPL II", "vid_0a5f&pid_00d3", "USB:Zebra, GC420t", etqPpla, "", etqZPLII},
        {"label printer naming no language keeps the model", "vid_0a5f&pid_00d4", "USB:Zebra, ZD220", etqEpl2, "",
         etqEpl2},
    };
    for (const auto &c : casos)
    {
        SCOPED_TRACE(c.nome);
        TEstadoUSB e;
        e.impressoras = {Interface(c.vidpid, "")};
        TZOVaETQ etq;
        etq.Device().WinUSB()->setBackend(std::make_unique<TBackendFalso>(e));
        etq.Device().WinUSB()->DataBase()->setFileName(ini);
        etq.setModelo(c.modeloAntes);
        etq.setPorta(c.porta);
        std::string erro;
        try
        {
            etq.Ativar();
        }
        catch (const std::exception &x)
        {
            erro = x.what();
        }
        EXPECT_EQ(erro, c.erro);
        EXPECT_EQ(etq.Ativo(), erro.empty());
        EXPECT_EQ(etq.Modelo(), c.modeloDepois);
        EXPECT_EQ(e.aberto.empty(), !erro.empty()); // the refused port was never opened
    }
}
