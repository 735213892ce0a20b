// ZOVaDeviceBlueTooth.cpp
//   Bluetooth transport and its BlueZ platform (RFCOMM sockets, bluetooth/rfcomm.h; SDP search of the
//   Serial Port service class 0x1101).
#include "devices/ZOVaDeviceBlueTooth.h"
#include "base/ZOVaUtil.h"

#include <bluetooth/bluetooth.h>
#include <bluetooth/rfcomm.h>
#include <bluetooth/sdp.h>
#include <bluetooth/sdp_lib.h>
#include <cerrno>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include "devices/ZOVaDevice.h"
#include "devices/ZOVaDeviceUtil.h"

using namespace ZOVaDeviceUtil;

// ---------------------------------------------------------------------------------------------------------
// BlueZ platform
// ---------------------------------------------------------------------------------------------------------

namespace
{
// The SPP channel of a device through SDP; 1, the usual channel of portable printers, when SDP does not answer.
uint8_t CanalSPP(const bdaddr_t &ADestino)
{
    // The all-zero address lets BlueZ choose the local adapter.
    bdaddr_t local{}; // BDADDR_ANY
    sdp_session_t *s = sdp_connect(&local, &ADestino, SDP_RETRY_IF_BUSY);
    if (!s)
        return 1;
    uuid_t uuid;
    sdp_uuid16_create(&uuid, SERIAL_PORT_SVCLASS_ID);
    sdp_list_t *busca = sdp_list_append(nullptr, &uuid);
    // Asks for the whole attribute range: the high 16 bits are the first id (0x0000) and the low
    // 16 the last (0xffff). The list stores only the address of faixa, as busca does with uuid, so
    // both variables must outlive the request.
    uint32_t faixa = 0x0000ffff;
    sdp_list_t *atributos = sdp_list_append(nullptr, &faixa);
    sdp_list_t *resposta = nullptr;
    // Stays 1 if the search fails or no record names an RFCOMM channel.
    uint8_t canal = 1;
    if (sdp_service_search_attr_req(s, busca, SDP_ATTR_REQ_RANGE, atributos, &resposta) == 0)
    {
        for (sdp_list_t *r = resposta; r; r = r->next)
        {
            auto *rec = static_cast<sdp_record_t *>(r->data);
            sdp_list_t *protos = nullptr;
            if (sdp_get_access_protos(rec, &protos) == 0)
            {
                const int c = sdp_get_proto_port(protos, RFCOMM_UUID);
                // With several matching records the last one that has a channel wins. RFCOMM
                // channels run from 1 to 30, so the narrowing to one byte loses nothing.
                if (c > 0)
                    canal = static_cast<uint8_t>(c);
                // protos is a list of lists: the inner lists are freed first, then the outer one,
                // since the outer nodes are the only way to reach them.
                sdp_list_foreach(protos, reinterpret_cast<sdp_list_func_t>(sdp_list_free), nullptr);
                sdp_list_free(protos, nullptr);
            }
            sdp_record_free(rec);
        }
        sdp_list_free(resposta, nullptr);
    }
    sdp_list_free(busca, nullptr);
    sdp_list_free(atributos, nullptr);
    sdp_close(s);
    return canal;
}

// One RFCOMM client connection. fH is the whole state: -1 means closed, anything else is an open
// descriptor owned by this object. A failed Conectar raises nothing; the caller has to ask
// Conectado afterwards.
class TZOVaBlueToothSocketBlueZ : public TZOVaBlueToothSocket
{
public:
    TZOVaBlueToothSocketBlueZ(const std::string &AEndereco, int ATimeOut) : fEndereco(AEndereco), fTimeOut(ATimeOut) {}
    ~TZOVaBlueToothSocketBlueZ() override { Fechar(); }

    void Conectar() override
    {
        // Lets the same object connect again without leaking the earlier descriptor.
        Fechar();
        sockaddr_rc a{};
        a.rc_family = AF_BLUETOOTH;
        // An address that cannot be parsed leaves fH at -1, which Conectado reports as not
        // connected.
        if (str2ba(fEndereco.c_str(), &a.rc_bdaddr) != 0)
            return;
        // The SDP query runs before the socket exists and makes its own connection to the device,
        // so its duration is not bounded by fTimeOut.
        a.rc_channel = CanalSPP(a.rc_bdaddr);
        fH = ::socket(AF_BLUETOOTH, SOCK_STREAM | SOCK_CLOEXEC, BTPROTO_RFCOMM);
        if (fH < 0)
            return;
        // Splits milliseconds into seconds and microseconds: 1500 gives 1 s and 500000 us. It is
        // set before connect because Linux applies the send time-out to connecting as well.
        timeval tv{fTimeOut / 1000, (fTimeOut % 1000) * 1000};
        ::setsockopt(fH, SOL_SOCKET, SO_SNDTIMEO, &tv, sizeof tv);
        if (::connect(fH, reinterpret_cast<sockaddr *>(&a), sizeof a) != 0)
            Fechar();
    }

    bool Conectado() override { return fH >= 0; }

    void Enviar(const std::string &ADados) override
    {
        size_t feito = 0;
        // send may take only part of the data, so the loop goes on from what was accepted: with
        // 3000 bytes and 1000 taken, the next call starts at offset 1000 with 2000 left. Empty
        // data sends nothing.
        while (feito < ADados.size())
        {
            // Without MSG_NOSIGNAL, writing to a peer that has closed would raise SIGPIPE, which
            // ends the process by default; with it the failure arrives as EPIPE.
            const ssize_t n = ::send(fH, ADados.data() + feito, ADados.size() - feito, MSG_NOSIGNAL);
            if (n < 0)
            {
                if (errno == EINTR)
                    continue;
                // Saved at once, because the string work below may change errno.
                const int e = errno;
                const std::string msg = "Erro ao enviar para Dispositivo BlueTooth: " + std::string(std::strerror(e));
                // Only these codes mean a lost link and make EnviaString reconnect. Others, such
                // as EAGAIN when the send time-out runs out, become EZOVaSocketError and go
                // straight to the caller.
                if (e == EIO || e == ECONNRESET || e == ENOTCONN || e == EPIPE || e == ECONNABORTED)
                    throw EZOVaBlueToothIOError(msg, e);
                throw EZOVaSocketError(msg, e);
            }
            feito += static_cast<size_t>(n);
        }
    }

    std::string Receber(int ATimeOut) override
    {
        pollfd p{fH, POLLIN, 0};
        // Time-out, poll error and closed socket all give an empty string, so the caller cannot
        // tell them apart.
        if (fH < 0 || ::poll(&p, 1, ATimeOut) <= 0)
            return {};
        char buf[1024];
        const ssize_t n = ::recv(fH, buf, sizeof buf, 0);
        // At most 1024 bytes per call; a longer answer is picked up by later calls. A length of 0
        // (peer closed) and an error also come back as empty.
        return n > 0 ? std::string(buf, static_cast<size_t>(n)) : std::string();
    }

    void Fechar() override
    {
        if (fH >= 0)
            ::close(fH);
        // Marks the object closed, so a second call, such as the destructor's after an explicit
        // close, does not close a descriptor number that may have been reused.
        fH = -1;
    }

private:
    std::string fEndereco;
    int fTimeOut;
    int fH = -1;
};

class TZOVaBlueToothBlueZ : public TZOVaBlueTooth
{
public:
    bool Permissao() override { return true; } // desktop Linux asks no permission of its own
    bool Habilitado() override { return true; }
    void Habilitar() override {}
    bool TemGerenciador() override { return true; }
    // Only a stored value: CriarSocket copies it into each new socket, so a change does not affect
    // a socket that already exists.
    int SocketTimeOut() override { return fTimeOut; }
    void setSocketTimeOut(int AValor) override { fTimeOut = AValor; }

    // BlueZ keeps one folder per paired device under /var/lib/bluetooth/<adapter>/<device>/, whose "info"
    // file holds Name=, Class= and a [LinkKey] group once the pairing is done.
    std::vector<TZOVaBlueToothDevice> Pareados() override
    {
        std::vector<TZOVaBlueToothDevice> r;
        std::error_code ec;
        // With the error code overload, a folder that is missing or cannot be opened yields an
        // empty loop instead of an exception, and so "no paired devices". The inner loop does the
        // same for each adapter.
        for (const auto &adaptador : std::filesystem::directory_iterator("/var/lib/bluetooth", ec))
        {
            std::error_code ec2;
            for (const auto &disp : std::filesystem::directory_iterator(adaptador.path(), ec2))
            {
                std::ifstream f(disp.path() / "info");
                // Entries without a readable info file are passed over.
                if (!f)
                    continue;
                TZOVaBlueToothDevice d;
                // The folder name is the device address, which str2ba later parses.
                d.Endereco = disp.path().filename().string();
                bool pareado = false;
                std::string linha;
                while (std::getline(f, linha))
                {
                    if (linha.starts_with("Name="))
                        d.Nome = Trim(linha.substr(5));
                    else if (linha.starts_with("Class="))
                        d.ClasseDispositivo = static_cast<uint32_t>(std::strtoul(linha.c_str() + 6, nullptr, 0));
                    else if (linha.starts_with("[LinkKey]"))
                        pareado = true;
                }
                // A device known but without a link key is left out. One paired with two adapters
                // appears twice, once per adapter folder.
                if (pareado)
                    r.push_back(d);
            }
        }
        return r;
    }

    std::unique_ptr<TZOVaBlueToothSocket> CriarSocket(const TZOVaBlueToothDevice &ADispositivo,
                                                      const std::string &) override
    {
        // Null tells ConectarSocket there is nothing to connect to. The UUID argument is ignored
        // here, as CanalSPP searches for the Serial Port class by itself.
        if (ADispositivo.Endereco.empty())
            return nullptr;
        return std::make_unique<TZOVaBlueToothSocketBlueZ>(ADispositivo.Endereco, fTimeOut);
    }

private:
    int fTimeOut = 5000;
};
}

std::unique_ptr<TZOVaBlueTooth> CriarBlueToothBlueZ()
{
    return std::make_unique<TZOVaBlueToothBlueZ>();
}

// ---------------------------------------------------------------------------------------------------------
// Transport
// ---------------------------------------------------------------------------------------------------------

TZOVaDeviceBlueTooth::TZOVaDeviceBlueTooth(TZOVaDevice *AOwner)
    : TZOVaDeviceClass(AOwner), fsBluetooth(CriarBlueToothBlueZ())
{}

TZOVaDeviceBlueTooth::~TZOVaDeviceBlueTooth()
{
    // Closes the socket directly; nothing is logged, as the owner may be in the middle of its own
    // destruction.
    FecharSocket();
}

bool TZOVaDeviceBlueTooth::IsPrinterDevice(const TZOVaBlueToothDevice &ABluetoothDevice)
{
    const uint32_t c = ABluetoothDevice.ClasseDispositivo;
    // 0x1F00 isolates the major class and 0x80 is the printer bit. For 0x040680 the masks give
    // 0x0600 and 0x80, so it is a printer; 0x040640 has the same major class but fails the second
    // test.
    return (c & 0x1F00) == 0x0600 && (c & 0x80) != 0;
}

int TZOVaDeviceBlueTooth::TempoDeEnvio(size_t ABytes)
{
    // The product is computed in 64 bits. 4800 bytes give 500 ms; 500 bytes give 52, raised to
    // 100. The floor applies below 960 bytes.
    return std::max(100, static_cast<int>(static_cast<long long>(ABytes) * 1000 / 9600));
}

void TZOVaDeviceBlueTooth::AtivarBlueTooth()
{
    // Returns before the permission test when the adapter is already on, which is why Conectar
    // tests permission itself.
    if (fsBluetooth->Habilitado())
        return;
    if (!fsBluetooth->Permissao())
        DoException(EZOVaDeviceException("Sem Permissão para acesso a Dispositivos BlueTooth"));
    fsBluetooth->Habilitar();
}

void TZOVaDeviceBlueTooth::AcharPortasBlueTooth(std::vector<std::string> &AStringList, bool TodasPortas)
{
    GravaLog("AcharPortasBlueTooth");
    AtivarBlueTooth();
    for (const auto &d : fsBluetooth->Pareados())
        if (TodasPortas || IsPrinterDevice(d))
            AStringList.push_back("BTH:" + d.Nome);
}

int TZOVaDeviceBlueTooth::GetTimeOutMilissegundos()
{
    AtivarBlueTooth();
    return fsBluetooth->TemGerenciador() ? fsBluetooth->SocketTimeOut() : 5000;
}

void TZOVaDeviceBlueTooth::SetTimeOutMilissegundos(int Value)
{
    AtivarBlueTooth();
    if (fsBluetooth->TemGerenciador())
        fsBluetooth->setSocketTimeOut(Value);
}

void TZOVaDeviceBlueTooth::Conectar(const std::string &APorta, int ATimeOutMilissegundos)
{
    // Must come first: the base stores APorta in fpPorta, which is read below and in later error
    // texts.
    TZOVaDeviceClass::Conectar(APorta, ATimeOutMilissegundos);
    if (!fsBluetooth->Permissao())
        DoException(EZOVaDeviceException("Sem Permissão para acesso a Dispositivos BlueTooth"));
    AtivarBlueTooth();
    // The prefix is optional and case does not matter: "bth: prin" becomes "prin" and matches a
    // device named "Printer-58". The first match in Pareados order wins, so a short name can pick
    // a different device when several begin alike.
    std::string nome = fpPorta;
    if (UpperCase(nome).starts_with("BTH:"))
        nome.erase(0, 4);
    nome = Trim(nome);
    // Cleared first so that a failed search does not leave BlueToothDevice() returning the device
    // of an earlier connection.
    fsTemDispositivo = false;
    for (const auto &d : fsBluetooth->Pareados())
    {
        // An empty name would be a prefix of every device, so it is refused here and ends in the
        // "não encontrado" error.
        if (!nome.empty() && UpperCase(d.Nome.substr(0, nome.size())) == UpperCase(nome))
        {
            fsBlueToothDevice = d;
            fsTemDispositivo = true;
            break;
        }
    }
    if (!fsTemDispositivo)
        DoException(EZOVaDeviceException("Dispositivo [" + APorta + "] não encontrado ou não pareado"));
    // Has to precede ConectarSocket, because the socket takes its time-out when it is created.
    SetTimeOutMilissegundos(ATimeOutMilissegundos);
    ConectarSocket();
}

void TZOVaDeviceBlueTooth::ConectarSocket()
{
    fsBlueToothSocket = fsBluetooth->CriarSocket(fsBlueToothDevice, ZOVaSPPUUID);
    if (fsBlueToothSocket)
        fsBlueToothSocket->Conectar();
    if (!fsBlueToothSocket || !fsBlueToothSocket->Conectado())
    {
        // Dropped before raising, so a null fsBlueToothSocket is the one sign of "not connected"
        // that EnviaString and ReceivePacket test.
        fsBlueToothSocket.reset();
        DoException(EZOVaDeviceException("Erro ao conectar com Dispositivo [" + fsBlueToothDevice.Nome + "]"));
    }
}

void TZOVaDeviceBlueTooth::FecharSocket()
{
    if (fsBlueToothSocket)
    {
        fsBlueToothSocket->Fechar();
        fsBlueToothSocket.reset();
    }
}

void TZOVaDeviceBlueTooth::ReconectarSocket()
{
    // Reuses the device found by Conectar, without searching the paired list again. If the new
    // connection fails, ConectarSocket raises and the socket stays null.
    FecharSocket();
    Dormir(100);
    ConectarSocket();
}

void TZOVaDeviceBlueTooth::Desconectar(bool)
{
    FecharSocket();
}

void TZOVaDeviceBlueTooth::EnviaString(const std::string &AString)
{
    GravaLog("  TZOVaDeviceBlueTooth.EnviaString");
    if (!fsBlueToothSocket)
        DoException(EZOVaDeviceException("Dispositivo BlueTooth não conectado [" + fpPorta + "]"));
    int reconexoes = 0;
    for (;;)
    {
        try
        {
            fsBlueToothSocket->Enviar(AString);
            // send returns once the system has taken the bytes, not when the device has them, so
            // this waits out the estimated transfer time before the caller goes on.
            Dormir(TempoDeEnvio(AString.size()));
            return;
        }
        catch (const EZOVaBlueToothIOError &)
        {
            // Up to five reconnections, so at most six attempts; then the link error itself
            // reaches the caller. Each attempt starts again at the first byte of AString. A
            // reconnection that fails is not retried: its EZOVaDeviceException leaves the loop at
            // once.
            if (reconexoes >= 5)
                throw;
            ++reconexoes;
            ReconectarSocket();
        }
    }
}

std::string TZOVaDeviceBlueTooth::ReceivePacket(int ATimeOut)
{
    std::string r;
    if (!fsBlueToothSocket)
        return r;
    const long long limite = AgoraMs() + ATimeOut;
    // Reads at least once even with a time-out of 0, then stops at the first data. Each Receber
    // may wait the full ATimeOut, so the total can exceed it when an earlier call came back empty
    // ahead of time.
    do
    {
        r += fsBlueToothSocket->Receber(ATimeOut);
    } while (r.empty() && AgoraMs() <= limite);
    return r;
}

std::string TZOVaDeviceBlueTooth::ReceiveNumBytes(int BytesToRead, int ATimeOut)
{
    // Both buffered reads share fsInternalBuffer, so bytes left over by one are served first to
    // the next.
    return ZOVaLeituraBufferizada::ReceiveNumBytes(fsInternalBuffer, BytesToRead, ATimeOut,
                                                   [this](int t) { return ReceivePacket(t); });
}

std::string TZOVaDeviceBlueTooth::ReceiveTerminated(const std::string &ATerminator, int ATimeOut)
{
    return ZOVaLeituraBufferizada::ReceiveTerminated(fsInternalBuffer, ATerminator, ATimeOut,
                                                     [this](int t) { return ReceivePacket(t); });
}

std::string TZOVaDeviceBlueTooth::LeString(int ATimeOutMilissegundos, int NumBytes, const std::string &Terminador)
{
    // 0 stands for the default of 5 seconds, not for "do not wait".
    const int t = ATimeOutMilissegundos == 0 ? 5000 : ATimeOutMilissegundos;
    return LerConforme(
        NumBytes, Terminador, [&](int n) { return ReceiveNumBytes(n, t); },
        [&](const std::string &term) { return ReceiveTerminated(term, t); }, [&] { return ReceivePacket(t); });
}
