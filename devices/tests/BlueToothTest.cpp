// Bluetooth transport through a fake platform: name match, printer test, pacing and the reconnect rule.
#include <gtest/gtest.h>

#include <chrono>
#include <deque>

#include "devices/ZOVaDevice.h"
#include "devices/ZOVaDeviceBlueTooth.h"

namespace
{
// Held outside the sockets and shared by reference, because a reconnection may create a new socket
// while the counts and the queued packets must go on. It has to outlive the device that uses it.
struct TEstadoBT
{
    std::vector<TZOVaBlueToothDevice> pareados;
    int falhasIO = 0;       // sends that fail with a link error before one succeeds
    bool outroErro = false; // the next send fails with another error
    bool conecta = true;
    int conexoes = 0;
    std::vector<std::string> enviados;
    std::deque<std::string> recebidos;
};

class TSocketFalso : public TZOVaBlueToothSocket
{
public:
    explicit TSocketFalso(TEstadoBT &E) : fE(E) {}
    void Conectar() override
    {
        // A refused connection is not thrown. The caller learns of it through Conectado(), and the
        // attempt is counted either way.
        fConectado = fE.conecta;
        ++fE.conexoes;
    }
    bool Conectado() override { return fConectado; }
    void Enviar(const std::string &ADados) override
    {
        // Tested before the link failures and not reset by the throw, so a retry would fail the
        // same way until the test clears the flag.
        if (fE.outroErro)
            throw EZOVaSocketError("Erro ao enviar para Dispositivo BlueTooth: recusado", 13);
        if (fE.falhasIO > 0)
        {
            // Counted down before the throw: with 2, two sends fail and the third is recorded.
            --fE.falhasIO;
            throw EZOVaBlueToothIOError("Erro ao enviar para Dispositivo BlueTooth: Input/output error", 5);
        }
        fE.enviados.push_back(ADados);
    }
    // The time-out is ignored. Each call hands over one whole queued packet, or an empty string at
    // once when none is left.
    std::string Receber(int) override
    {
        if (fE.recebidos.empty())
            return {};
        std::string r = fE.recebidos.front();
        fE.recebidos.pop_front();
        return r;
    }
    void Fechar() override { fConectado = false; }

private:
    TEstadoBT &fE;
    bool fConectado = false;
};

class TBlueToothFalso : public TZOVaBlueTooth
{
public:
    explicit TBlueToothFalso(TEstadoBT &E) : fE(E) {}
    bool Permissao() override { return true; }
    bool Habilitado() override { return true; }
    void Habilitar() override {}
    bool TemGerenciador() override { return true; }
    int SocketTimeOut() override { return fTimeOut; }
    void setSocketTimeOut(int V) override { fTimeOut = V; }
    std::vector<TZOVaBlueToothDevice> Pareados() override { return fE.pareados; }
    std::unique_ptr<TZOVaBlueToothSocket> CriarSocket(const TZOVaBlueToothDevice &, const std::string &AUUID) override
    {
        // 0x1101 is the Bluetooth Serial Port service, the one the transport must ask for on each
        // connection.
        EXPECT_EQ(AUUID, "{00001101-0000-1000-8000-00805F9B34FB}");
        return std::make_unique<TSocketFalso>(fE);
    }

private:
    TEstadoBT &fE;
    int fTimeOut = 5000;
};

// Class of Device values (Bluetooth Assigned Numbers): 0x040680 imaging/printer, 0x5a020c phone,
// 0x000704 wearable watch, 0x000620 imaging/camera.
TEstadoBT Estado()
{
    TEstadoBT e;
    // Two names start with "MPT-II", so the tests can tell that the first in list order is taken,
    // and the phone ahead of them shows that the name really is compared.
    e.pareados = {{"Celular Joao", "00:11:22:33:44:01", 0x5a020c},
                  {"MPT-II Portatil", "00:11:22:33:44:02", 0x040680},
                  {"Relogio", "00:11:22:33:44:03", 0x000704},
                  {"MPT-II Reserva", "00:11:22:33:44:04", 0x040680}};
    return e;
}

std::unique_ptr<TZOVaDevice> Device(TEstadoBT &e, const std::string &APorta)
{
    auto d = std::make_unique<TZOVaDevice>();
    // The fake goes in before the port is set or activated, so no step reaches the real Bluetooth
    // of the machine. It keeps a reference to e, not a copy.
    d->DeviceBlueTooth()->setBlueTooth(std::make_unique<TBlueToothFalso>(e));
    d->setPorta(APorta);
    return d;
}
}

TEST(TZOVaDeviceBlueTooth, ListsPrintersOrEveryPairedDevice)
{
    TEstadoBT e = Estado();
    auto d = Device(e, "");
    std::vector<std::string> impressoras, todas;
    d->AcharPortasBlueTooth(impressoras, false);
    d->AcharPortasBlueTooth(todas, true);
    // The names come back with the "BTH:" prefix, the form that setPorta takes. The phone and the
    // watch are left out by their class.
    EXPECT_EQ(impressoras, (std::vector<std::string>{"BTH:MPT-II Portatil", "BTH:MPT-II Reserva"}));
    EXPECT_EQ(todas.size(), 4u);
}

TEST(TZOVaDeviceBlueTooth, BeginningOfANameInAnyCaseFindsTheFirstDevice)
{
    TEstadoBT e = Estado();
    // Prefix in lower case, a blank after the colon and only part of the name: all three must
    // still lead to the device.
    auto d = Device(e, "bth: mpt-ii");
    ASSERT_EQ(d->DeviceType(), dtBlueTooth);
    d->Ativar();
    ASSERT_NE(d->DeviceBlueTooth()->BlueToothDevice(), nullptr);
    EXPECT_EQ(d->DeviceBlueTooth()->BlueToothDevice()->Nome, "MPT-II Portatil");

    auto n = Device(e, "BTH:Zebra");
    try
    {
        n->Ativar();
        FAIL();
    }
    catch (const EZOVaDeviceException &x)
    {
        EXPECT_STREQ(x.what(), "Dispositivo [BTH:Zebra] não encontrado ou não pareado");
    }
    // Two failures, two messages: an unknown name is reported as the port string given, a refused
    // connection with the full name of the device that "MPT" matched.
    e.conecta = false;
    auto c = Device(e, "BTH:MPT");
    try
    {
        c->Ativar();
        FAIL();
    }
    catch (const EZOVaDeviceException &x)
    {
        EXPECT_STREQ(x.what(), "Erro ao conectar com Dispositivo [MPT-II Portatil]");
    }
}

TEST(TZOVaDeviceBlueTooth, SendWaitsForTheBytesAtNinetySixHundred)
{
    // The figures fit 9600 bytes per second with a floor of 100 ms: 19200 bytes take 2000 ms,
    // while 96 bytes would take 10 ms and are raised to 100.
    EXPECT_EQ(TZOVaDeviceBlueTooth::TempoDeEnvio(96), 100);
    EXPECT_EQ(TZOVaDeviceBlueTooth::TempoDeEnvio(19200), 2000);
    EXPECT_EQ(TZOVaDeviceBlueTooth::TempoDeEnvio(0), 100);
    TEstadoBT e = Estado();
    auto d = Device(e, "BTH:MPT");
    d->Ativar();
    d->setSendBytesCount(10); // not applied: one piece
    const auto inicio = std::chrono::steady_clock::now();
    d->EnviaString(std::string(1920, 'x'));
    // 1920 bytes give 200 ms; the limit of 195 leaves a little room for the clock. Pieces of 10
    // bytes would have made 192 sends instead of one.
    EXPECT_GE(std::chrono::steady_clock::now() - inicio, std::chrono::milliseconds(195));
    ASSERT_EQ(e.enviados.size(), 1u);
    EXPECT_EQ(e.enviados[0].size(), 1920u);
}

TEST(TZOVaDeviceBlueTooth, LinkFailuresReconnectUpToFiveTimes)
{
    TEstadoBT e = Estado();
    auto d = Device(e, "BTH:MPT");
    d->Ativar();
    // The first try and four retries fail, and the fifth retry, the sixth send in all, goes
    // through. The text is recorded once, with no duplicate.
    e.falhasIO = 5;
    d->EnviaString("ABC");
    EXPECT_EQ(e.enviados, (std::vector<std::string>{"ABC"}));
    EXPECT_EQ(e.conexoes, 6); // the first connection and five reconnections

    // One failure more than the retries can absorb: the last link error then reaches the caller.
    e.falhasIO = 6;
    EXPECT_THROW(d->EnviaString("DEF"), EZOVaBlueToothIOError);

    e.falhasIO = 0;
    e.outroErro = true;
    // Taken here because the failed round above also raised the count; only new connections may
    // matter below.
    const int antes = e.conexoes;
    EXPECT_THROW(d->EnviaString("GHI"), EZOVaSocketError);
    EXPECT_EQ(e.conexoes, antes); // other errors are not retried
}

TEST(TZOVaDeviceBlueTooth, SendWithoutConnectionIsReported)
{
    TEstadoBT e = Estado();
    auto d = Device(e, "BTH:MPT");
    EXPECT_THROW(d->EnviaString("perdido"), EZOVaDeviceException);
    EXPECT_TRUE(e.enviados.empty());
}

TEST(TZOVaDeviceBlueTooth, ReadsGatherPacketsInTheBuffer)
{
    TEstadoBT e = Estado();
    auto d = Device(e, "BTH:MPT");
    d->Ativar();
    // Packet limits and read limits differ on purpose. "12" and "345" join up to the "\r", which
    // is not returned, and the "6" behind it waits in the buffer until "78" arrives.
    e.recebidos = {"12", "345\r6", "78"};
    EXPECT_EQ(d->LeString(200, 0, "\r"), "12345");
    EXPECT_EQ(d->LeString(200, 5), "678"); // fewer than asked when the time-out passes
    EXPECT_EQ(d->LeString(100, 0, "\r"), "");
}

TEST(TZOVaDeviceBlueTooth, PlatformWithoutThatPairedDeviceRefusesTheConnection)
{
    // No fake is installed here, so the outcome depends on the host having no paired device whose
    // name begins like this one.
    TZOVaDevice d; // the BlueZ platform of this machine
    d.setPorta("BTH:KivoImpressoraQueNaoExiste");
    try
    {
        d.Ativar();
        FAIL();
    }
    catch (const EZOVaDeviceException &e)
    {
        EXPECT_STREQ(e.what(), "Dispositivo [BTH:KivoImpressoraQueNaoExiste] não encontrado ou não pareado");
    }
}
