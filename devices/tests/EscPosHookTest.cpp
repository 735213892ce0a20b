// Receipt-printer hooks: registry, state checks, and the Epson hook against a stand-in driver library.
#include <gtest/gtest.h>

#include "devices/ZOVaEscPosHook.h"
#include "devices/ZOVaEscPosHookElginDLL.h"
#include "devices/ZOVaEscPosHookEpsonDLL.h"

namespace
{
// Catches only the hooks' own exception type. An error of another type is not turned into text and
// fails the test.
std::string Mensagem(const std::function<void()> &F)
{
    try
    {
        F();
    }
    catch (const EZOVaPosPrinterHook &e)
    {
        return e.what();
    }
    return "(nenhum erro)";
}
}

TEST(TZOVaPosPrinterHook, RegistryKeepsOneEntryPerClassInOrder)
{
    const auto &r = HooksRegistrados();
    ASSERT_EQ(r.size(), 2u);
    EXPECT_EQ(r[0].Brand(), "ELGIN");
    EXPECT_EQ(r[1].Brand(), "EPSON");
    // Registering a class that is already present leaves the list at two entries instead of adding
    // a third.
    RegisterHook(r[0]);
    EXPECT_EQ(HooksRegistrados().size(), 2u);
    EXPECT_FALSE(r[0].CanInitilize()); // no Elgin library beside the test program
    EXPECT_TRUE(r[1].CanInitilize());
}

TEST(TZOVaPosPrinterHook, StateChecks)
{
    TZOVaPosPrinterHook base;
    // Open checks for initialization first, while WriteData reports the missing connection, naming
    // the brand NONE of the base class.
    EXPECT_EQ(Mensagem([&] { base.Open("USB"); }), "TZOVaPosPrinterHook não foi inicializada");
    EXPECT_EQ(Mensagem([&] { base.WriteData("x"); }), "Não conectado a impressora NONE");
    TElginUSBPrinter elgin;
    EXPECT_EQ(Mensagem([&] { elgin.Init(); }),
              "Erro ao carregar a função: PrtPrinterCreatorW na Biblioteca: HprtPrinter.dll");
    // A failed Init must not leave the hook marked as ready.
    EXPECT_FALSE(elgin.Initialized());
}

TEST(TEpsonUSBPrinter, AnswersStatusAndIdentificationRequests)
{
    TEpsonUSBPrinter epson;
    // The order matters: Init loads the library, Open connects, and only then can data be written
    // or read.
    epson.Init();
    ASSERT_TRUE(epson.Initialized());
    epson.Open("usb:qualquer");
    EXPECT_EQ(epson.Port(), "USB");
    ASSERT_TRUE(epson.Connected());

    // Requests are not answered by WriteData itself: it prepares the reply that the next ReadData
    // returns. Each request is therefore read before the next one is written.
    epson.WriteData(std::string("\x1D\x49\x43", 3)); // GS I 67: model
    EXPECT_EQ(epson.ReadData(0, 0), "TM-H6000IV");
    epson.WriteData(std::string("\x1D\x49\x32", 3)); // GS I 50
    EXPECT_EQ(epson.ReadData(0, 0), std::string(1, '\x0A'));
    epson.WriteData(std::string("\x1D\x49\x44", 3)); // serial number
    EXPECT_EQ(epson.ReadData(0, 0), "X4Y0012345");
    // The serial number was consumed by the read before, so a second read without a new request
    // gives an empty string.
    EXPECT_EQ(epson.ReadData(0, 0), ""); // back to 32: nothing

    epson.WriteData(std::string("\x10\x04\x02", 3)); // DLE EOT 2; Le_Status answers 9
    EXPECT_EQ(epson.ReadData(0, 0), std::string(1, '\x04'));
    epson.WriteData(std::string("\x10\x04\x01", 3)); // drawer
    EXPECT_EQ(epson.ReadData(0, 0), std::string(1, '\x04'));
    epson.WriteData(std::string("\x10\x04\x05", 3)); // slip "011": 6, bit 5 clear, bit 6 clear, bit 3 clear
    EXPECT_EQ(epson.ReadData(0, 0), std::string(1, '\x06'));

    epson.WriteData("Texto do cupom\n");
    epson.Close();
    EXPECT_FALSE(epson.Connected());
    // Close ends the connection but the hook keeps its brand, so the message names EPSON where the
    // base class says NONE.
    EXPECT_EQ(Mensagem([&] { epson.WriteData("x"); }), "Não conectado a impressora EPSON");
}
