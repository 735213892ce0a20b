// TZOVaDevice: port-string rules, type checks, time-outs, serial text form, print-head model and log.
#include <gtest/gtest.h>

#include <regex>

#include "DeviceTestUtil.h"
#include "devices/ZOVaDevice.h"
#include "devices/ZOVaDeviceRaw.h"

namespace
{
std::unique_ptr<TZOVaDevice> DeviceComImpressoras()
{
    auto d = std::make_unique<TZOVaDevice>();
    // A fixed list makes the lookup by printer name independent of the printers installed on the
    // host. It must be in place before setPorta, which picks the transport.
    d->DeviceRaw()->setSpooler(std::make_unique<TSpoolerFalso>(
        std::vector<std::string>{"Zebra_GC420", "Argox-OS214", "\\\\caixa2\\Etiquetas"}, 0));
    return d;
}
}

TEST(TZOVaDevice, PortStringsSelectTheirTransport)
{
    struct Caso
    {
        const char *nome;
        const char *porta;
        const char *guardada;
        TZOVaDeviceType tipo;
    };
    // Some rows guard the order of the rules. A ".txt" ending gives a file, a "\\server\name" path
    // is a file when no listed printer has that name, and the first printer of the list must count
    // as found although its index is 0. LPT and COM names are stored in upper case; a printer name
    // matches in any case but is kept as typed.
    const Caso casos[] = {
        {"default printer", "*", "*", dtRawPrinter},
        {"tcp in lower case", "tcp:10.0.0.1", "tcp:10.0.0.1", dtTCP},
        {"tcp with port", "TCP:192.168.0.9:6101", "TCP:192.168.0.9:6101", dtTCP},
        {"raw printer", "RAW:Zebra_GC420", "RAW:Zebra_GC420", dtRawPrinter},
        {"bluetooth", "BTH:Impressora", "BTH:Impressora", dtBlueTooth},
        {"txt file wins over later rules", "C:\\temp\\saida.txt", "C:\\temp\\saida.txt", dtFile},
        {"file prefix", "file:etiquetas.prn", "file:etiquetas.prn", dtFile},
        {"lpt stored upper", "lpt1", "LPT1", dtParallel},
        {"com stored upper", "com3", "COM3", dtSerial},
        {"device name space", "\\\\.\\COM12", "\\\\.\\COM12", dtSerial},
        {"linux uart", "/dev/ttyS0", "/dev/ttyS0", dtSerial},
        {"linux usb serial", "/dev/ttyUSB0", "/dev/ttyUSB0", dtSerial},
        {"linux cdc serial", "/dev/ttyACM0", "/dev/ttyACM0", dtSerial},
        {"linux usb printer node", "/dev/usb/lp0", "/dev/usb/lp0", dtParallel},
        {"linux parallel node", "/dev/lp0", "/dev/lp0", dtParallel},
        {"hook", "DLL", "DLL", dtHook},
        {"usb keeps its case", "usb:Elgin, L42", "usb:Elgin, L42", dtUSB},
        {"usb interface path", "\\\\?\\usb#vid_04b8&pid_0e03#1-2", "\\\\?\\usb#vid_04b8&pid_0e03#1-2", dtUSB},
        {"installed printer by name", "argox-os214", "argox-os214", dtRawPrinter},
        {"first printer of the list", "Zebra_GC420", "Zebra_GC420", dtRawPrinter},
        {"share path not listed", "\\\\outro\\Zebra", "\\\\outro\\Zebra", dtFile},
        {"linux file path", "/tmp/etiqueta.prn", "/tmp/etiqueta.prn", dtFile},
        {"plain word", "impressora", "impressora", dtNenhum},
        {"blanks trimmed", "  COM2  ", "COM2", dtSerial},
    };
    for (const auto &c : casos)
    {
        SCOPED_TRACE(c.nome);
        // A fresh device for each row, so that a type left by the row before cannot hide a port
        // that selects none.
        auto d = DeviceComImpressoras();
        d->setPorta(c.porta);
        EXPECT_EQ(d->Porta(), c.guardada);
        EXPECT_EQ(d->DeviceType(), c.tipo);
    }
}

TEST(TZOVaDevice, AtivarWithoutPortOrTypeIsRefused)
{
    auto d = DeviceComImpressoras();
    try
    {
        d->Ativar();
        FAIL();
    }
    catch (const EZOVaDeviceException &e)
    {
        EXPECT_STREQ(e.what(), "Porta não definida");
    }
    // This port is not empty but selects no transport, so the refusal now comes from the missing
    // type and not from the missing port.
    d->setPorta("palavra");
    EXPECT_THROW(d->Ativar(), EZOVaDeviceException);
    EXPECT_FALSE(d->Ativo());
}

TEST(TZOVaDevice, DeviceTypeMustFitThePort)
{
    auto d = DeviceComImpressoras();
    d->setPorta("COM1");
    d->setDeviceType(dtParallel);
    EXPECT_EQ(d->DeviceType(), dtParallel);
    d->setDeviceType(dtFile); // file and serial may stand for each other
    EXPECT_EQ(d->DeviceType(), dtFile);
    try
    {
        d->setDeviceType(dtTCP);
        FAIL();
    }
    catch (const EZOVaDeviceException &e)
    {
        EXPECT_STREQ(e.what(), "Tipo de dispositivo informado não condiz com o valor da Porta");
    }
    // The refused type must not replace the one set before it.
    EXPECT_EQ(d->DeviceType(), dtFile);
}

TEST(TZOVaDevice, PortCannotChangeWhileActive)
{
    // Declared before the device and so destroyed after it: the device is gone before the folder
    // object ends.
    TPastaTemp pasta;
    TZOVaDevice d;
    d.setPorta(pasta / "saida.txt");
    d.Ativar();
    EXPECT_THROW(d.setPorta("COM1"), EZOVaDeviceException);
    // The check has to come before the assignment, or a refused change would leave the device open
    // under another port's name.
    EXPECT_EQ(d.Porta(), pasta / "saida.txt");
    d.Desativar();
    d.setPorta("COM1");
    EXPECT_EQ(d.DeviceType(), dtSerial);
}

TEST(TZOVaDevice, TimeOutsInSecondsAndMilliseconds)
{
    TZOVaDevice d;
    EXPECT_EQ(d.TimeOutMilissegundos(), 3000);
    EXPECT_EQ(d.TimeOut(), 3);
    // Zero is raised to one second and not taken as "do not wait".
    d.setTimeOut(0);
    EXPECT_EQ(d.TimeOutMilissegundos(), 1000);
    d.setTimeOutMilissegundos(2500);
    // Whole seconds are cut, not rounded: 2500 ms reads as 2. 400 ms would give 0 and is reported
    // as 1.
    EXPECT_EQ(d.TimeOut(), 2);
    d.setTimeOutMilissegundos(400);
    EXPECT_EQ(d.TimeOut(), 1);
}

TEST(TZOVaDevice, SerialParametersTextForm)
{
    TZOVaDevice d;
    // ParamsString lists only what differs from the defaults, so a new device gives an empty text;
    // DeviceToString(false) lists every value.
    EXPECT_EQ(d.ParamsString(), "");
    EXPECT_EQ(d.DeviceToString(false),
              "BAUD=9600 DATA=8 PARITY=N STOP=1 HANDSHAKE= MAXBANDWIDTH=0 SENDBYTESCOUNT=0 SENDBYTESINTERVAL=0");

    // Keys and values are read in any case, with blanks around "=" and with whole words, but
    // written back in one short form: "even" becomes "E".
    d.setParamsString("baud = 19200 parity=even stop=1,5");
    EXPECT_EQ(d.Baud(), 19200);
    EXPECT_EQ(d.Parity(), pEven);
    EXPECT_EQ(d.Stop(), s1eMeio);
    EXPECT_EQ(d.ParamsString(), "BAUD=19200 PARITY=E STOP=1,5");

    // Each call starts again from the serial defaults, which is why the speed of 19200 is gone
    // from the text below. The HARDFLOW word sets the handshake to RTS/CTS and leaves HardFlow()
    // false.
    d.setParamsString("HARDFLOW");
    EXPECT_EQ(d.HandShake(), hsRTS_CTS);
    EXPECT_FALSE(d.HardFlow());
    EXPECT_EQ(d.ParamsString(), "HANDSHAKE=RTS/CTS");

    d.setSendBytesCount(100);
    d.setSendBytesInterval(50);
    // An empty text resets the serial values but keeps the two send settings, which change only
    // when their own keys are given.
    d.setParamsString("");
    EXPECT_EQ(d.Baud(), 9600);
    EXPECT_EQ(d.HandShake(), hsNenhum);
    EXPECT_EQ(d.ParamsString(), "SENDBYTESCOUNT=100 SENDBYTESINTERVAL=50");

    d.setParamsString("HANDSHAKE=XON/XOFF DATA=7 SENDBYTESCOUNT=20");
    // The count of 20 replaces 100 and the interval of 50 is kept. XON/XOFF is written with
    // SOFTFLOW beside it, whereas RTS/CTS above stands alone.
    EXPECT_EQ(d.ParamsString(), "DATA=7 HANDSHAKE=XON/XOFF SOFTFLOW SENDBYTESCOUNT=20 SENDBYTESINTERVAL=50");
}

TEST(TZOVaDevice, SerialRangesAreRefused)
{
    TZOVaDevice d;
    try
    {
        d.setBaud(40);
        FAIL();
    }
    catch (const EZOVaDeviceException &e)
    {
        EXPECT_STREQ(e.what(),
                     "Valor deve estar na faixa de 50 a 4000000.\nNormalmente os equipamentos Seriais utilizam: 9600");
    }
    // The range is checked before the value is stored, so the old speed remains.
    EXPECT_EQ(d.Baud(), 9600);
    try
    {
        d.setData(9);
        FAIL();
    }
    catch (const EZOVaDeviceException &e)
    {
        EXPECT_STREQ(e.what(),
                     "Valor deve estar na faixa de 5 a 8.\nNormalmente os equipamentos Seriais utilizam: 7 ou 8");
    }
    // a bad speed stops the parse at its key; what came before stays applied
    d.setSendBytesCount(5);
    EXPECT_THROW(d.setParamsString("BAUD=10 DATA=7"), EZOVaDeviceException);
    // DATA=7 is valid by itself, so the 8 shows that the parse never got past the speed.
    EXPECT_EQ(d.Data(), 8);
    EXPECT_EQ(d.SendBytesCount(), 5);
}

TEST(TZOVaDevice, PrintHeadModelMovesOnlyForward)
{
    TZOVaDevice d;
    std::string enviado;
    d.setPorta("DLL");
    // The hook receives the exact bytes that would go to a printer, so the moves can be compared
    // as text.
    d.setHookEnviaString([&](const std::string &s) { enviado += s; });
    d.Ativar();
    d.ImprimePos(2, 5, "X");
    EXPECT_EQ(enviado, "\n\n     X");
    enviado.clear();
    // Column 3 lies behind column 6 on the same line, so a carriage return comes first and the
    // blanks are counted again from 0. The head ends at column 5.
    d.ImprimePos(2, 3, "ab");
    EXPECT_EQ(enviado, "\r   ab");
    enviado.clear();
    d.ImprimePos(1, 0, "c");
    EXPECT_EQ(enviado, "\f\n\rc"); // eject, one line feed from line 0, back to column 0
    enviado.clear();
    // A negative line or an empty text sends nothing at all, not even the moves.
    d.ImprimePos(-1, 0, "nada");
    d.ImprimePos(1, 0, "");
    EXPECT_EQ(enviado, "");
}

TEST(TZOVaDevice, LogLineFormatAndTranslation)
{
    TPastaTemp pasta;
    TZOVaDevice d;
    d.setPorta("DLL");
    d.setHookEnviaString([](const std::string &) {});
    d.EnviaString("sem log"); // no log file: nothing written anywhere
    d.setArqLOG(pasta / "device.log");
    // The literal is split because a hex escape takes every hex digit that follows: "\x02A" in one
    // piece would be read as the single character 0x2A.
    d.EnviaString(std::string("\x02"
                              "A\x03",
                              3));
    d.EnviaString(std::string("\x11\x7f\x1b", 3));
    const auto linhas = Linhas(LerArquivo(pasta / "device.log"));
    ASSERT_GE(linhas.size(), 2u);
    // The whole line must match, with milliseconds in the time. As the first line is already the
    // [STX] entry, the send made before the log file was set left no trace.
    const std::regex formato(R"(-- \d\d/\d\d \d\d:\d\d:\d\d:\d\d\d EnviaString\(\[STX\]A\[ETX\]\))");
    EXPECT_TRUE(std::regex_match(linhas[0], formato)) << linhas[0];
    EXPECT_NE(linhas[2].find("EnviaString([WAK][127][ESC])"), std::string::npos) << linhas[2];
    EXPECT_TRUE(LerArquivo(pasta / "device.log").ends_with("\r\n"));
}

TEST(TZOVaDevice, ErrorsAreLoggedBeforeRaised)
{
    TPastaTemp pasta;
    TZOVaDevice d;
    // The log works without a port or an open device, so even a failed activation is recorded.
    d.setArqLOG(pasta / "device.log");
    EXPECT_THROW(d.Ativar(), EZOVaDeviceException);
    EXPECT_NE(LerArquivo(pasta / "device.log").find("Exception: Porta não definida"), std::string::npos);
}

TEST(TZOVaDevice, AssignCopiesSettingsButNotThePort)
{
    TZOVaDevice a, b;
    a.setBaud(19200);
    a.setHandShake(hsDTR_DSR);
    a.setSendBytesCount(64);
    a.setPorta("COM2");
    bool chamado = false;
    a.setHookEnviaString([&](const std::string &) { chamado = true; });
    // The hook is copied along with the settings, while b keeps its empty port and needs one of
    // its own.
    b.Assign(a);
    EXPECT_EQ(b.Baud(), 19200);
    EXPECT_EQ(b.HandShake(), hsDTR_DSR);
    EXPECT_EQ(b.SendBytesCount(), 64);
    EXPECT_EQ(b.Porta(), "");
    b.setPorta("DLL");
    // The hook port sends without a call to Ativar.
    b.EnviaString("x");
    EXPECT_TRUE(chamado);
}
