// Transports: serial on a pseudo-terminal pair, TCP to a loopback listener, file and parallel targets,
// the spooler through a fake print service, and the callback transport.
#include <gtest/gtest.h>

#include <arpa/inet.h>
#include <atomic>
#include <chrono>
#include <fcntl.h>
#include <netinet/in.h>
#include <poll.h>
#include <pty.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <termios.h>
#include <thread>
#include <unistd.h>

#include "DeviceTestUtil.h"
#include "devices/ZOVaDevice.h"
#include "devices/ZOVaDeviceLPT.h"
#include "devices/ZOVaDeviceRaw.h"
#include "devices/ZOVaDeviceSerial.h"
#include "devices/ZOVaDeviceTCP.h"

// ---------------------------------------------------------------------------------------------------------
// Serial
// ---------------------------------------------------------------------------------------------------------

class SerialPty : public ::testing::Test
{
protected:
    void SetUp() override
    {
        char nome[256];
        ASSERT_EQ(::openpty(&fMestre, &fEscravo, nome, nullptr, nullptr), 0);
        fNome = nome;
        termios t{};
        ::tcgetattr(fMestre, &t);
        ::cfmakeraw(&t);
        ::tcsetattr(fMestre, TCSANOW, &t);
    }
    void TearDown() override
    {
        ::close(fMestre);
        ::close(fEscravo);
    }
    // Bursts read on the master side; a pause of more than 40 ms closes a burst.
    std::vector<size_t> LerRajadas(size_t ATotal)
    {
        std::vector<size_t> r;
        size_t total = 0, atual = 0;
        const auto limite = std::chrono::steady_clock::now() + std::chrono::seconds(5);
        while (total < ATotal && std::chrono::steady_clock::now() < limite)
        {
            pollfd p{fMestre, POLLIN, 0};
            if (::poll(&p, 1, 40) <= 0)
            {
                if (atual)
                    r.push_back(atual), atual = 0;
                continue;
            }
            char buf[1024];
            const ssize_t n = ::read(fMestre, buf, sizeof buf);
            if (n > 0)
                atual += static_cast<size_t>(n), total += static_cast<size_t>(n), fRecebido.append(buf, n);
        }
        if (atual)
            r.push_back(atual);
        return r;
    }
    int fMestre = -1, fEscravo = -1;
    std::string fNome, fRecebido;
};

TEST_F(SerialPty, PiecesOfSendBytesCountArriveApart)
{
    TPastaTemp pasta;
    TZOVaDevice d;
    d.setPorta(fNome);
    ASSERT_EQ(d.DeviceType(), dtSerial);
    d.setSendBytesCount(100);
    d.setSendBytesInterval(250);
    d.Ativar();
    d.setArqLOG(pasta / "serial.log");
    std::string dados;
    for (int i = 0; i < 250; ++i)
        dados += static_cast<char>(i);
    std::vector<size_t> rajadas;
    std::thread leitor([&] { rajadas = LerRajadas(250); });
    d.EnviaString(dados);
    leitor.join();
    EXPECT_EQ(rajadas, (std::vector<size_t>{100, 100, 50}));
    EXPECT_EQ(fRecebido, dados); // raw mode: no byte is translated on the way

    // the log: "-- dd/mm hh:nn:ss:zzz " and the message; the send's own lines follow the data line
    std::vector<std::string> mensagens;
    for (const auto &l : Linhas(LerArquivo(pasta / "serial.log")))
    {
        ASSERT_GT(l.size(), 22u);
        ASSERT_EQ(l.substr(0, 3), "-- ");
        mensagens.push_back(l.substr(22));
    }
    ASSERT_EQ(mensagens.size(), 8u);
    EXPECT_TRUE(mensagens[0].starts_with("EnviaString([NUL][SOH][STX][ETX][4][ENQ][ACK]")) << mensagens[0];
    const std::vector<std::string> passos(mensagens.begin() + 1, mensagens.end());
    EXPECT_EQ(passos,
              (std::vector<std::string>{"  TZOVaDeviceSerial.EnviaString", "  BytesToSend:100", "  Sleep(250)",
                                        "  BytesToSend:100", "  Sleep(250)", "  BytesToSend:100", "  Sleep(250)"}));
}

TEST_F(SerialPty, LeStringUpToTerminatorAndByCount)
{
    TZOVaDevice d;
    d.setPorta(fNome);
    d.Ativar();
    const std::string resposta = "OK 123\rRESTO";
    ASSERT_EQ(::write(fMestre, resposta.data(), resposta.size()), static_cast<ssize_t>(resposta.size()));
    EXPECT_EQ(d.LeString(1000, 0, "\r"), "OK 123");
    EXPECT_EQ(d.LeString(1000, 3), "RES"); // what followed the terminator is kept
    EXPECT_EQ(d.LeByte(1000), 'T');
    EXPECT_EQ(d.BytesParaLer(), 1);
    EXPECT_TRUE(d.EmLinha(1)); // no handshake: on line at once
}

TEST_F(SerialPty, ReadTimeOutIsTheLibraryError)
{
    TZOVaDevice d;
    d.setPorta(fNome);
    d.setTimeOutMilissegundos(200);
    d.Ativar();
    const auto inicio = std::chrono::steady_clock::now();
    EXPECT_THROW(d.LeString(0, 4), EZOVaSerialError); // 0 takes the device's own time-out
    EXPECT_GE(std::chrono::steady_clock::now() - inicio, std::chrono::milliseconds(180));
}

TEST(TZOVaDeviceSerial, MissingPortNamesThePort)
{
    TZOVaDevice d;
    d.setPorta("/dev/ttyKIVO99");
    try
    {
        d.Ativar();
        FAIL();
    }
    catch (const EZOVaDeviceException &e)
    {
        EXPECT_STREQ(e.what(), "Porta /dev/ttyKIVO99 não encontrada");
    }
    EXPECT_FALSE(d.Ativo());
    EXPECT_FALSE(d.EmLinha(1)); // closed port: off line
}

// ---------------------------------------------------------------------------------------------------------
// TCP
// ---------------------------------------------------------------------------------------------------------

namespace
{
class TOuvinte
{
public:
    explicit TOuvinte(std::string AResposta = {}) : fResposta(std::move(AResposta))
    {
        fSocket = ::socket(AF_INET, SOCK_STREAM, 0);
        sockaddr_in a{};
        a.sin_family = AF_INET;
        a.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        ::bind(fSocket, reinterpret_cast<sockaddr *>(&a), sizeof a);
        socklen_t n = sizeof a;
        ::getsockname(fSocket, reinterpret_cast<sockaddr *>(&a), &n);
        fPorta = ntohs(a.sin_port);
        ::listen(fSocket, 1);
        fThread = std::thread([this] {
            const int c = ::accept(fSocket, nullptr, nullptr);
            if (c < 0)
                return;
            if (!fResposta.empty())
                ::send(c, fResposta.data(), fResposta.size(), 0);
            char buf[4096];
            ssize_t r;
            while ((r = ::recv(c, buf, sizeof buf, 0)) > 0)
                fRecebido.append(buf, static_cast<size_t>(r));
            ::close(c);
        });
    }
    ~TOuvinte()
    {
        ::shutdown(fSocket, SHUT_RDWR);
        ::close(fSocket);
        if (fThread.joinable())
            fThread.join();
    }
    std::string Recebido()
    {
        fThread.join();
        return fRecebido;
    }
    int Porta() const { return fPorta; }

private:
    int fSocket;
    int fPorta;
    std::string fResposta;
    std::string fRecebido;
    std::thread fThread;
};
}

TEST(TZOVaDeviceTCP, ListenerReceivesTheExactBytes)
{
    TOuvinte ouvinte("PRONTO\n");
    TZOVaDevice d;
    d.setPorta("tcp:127.0.0.1:" + std::to_string(ouvinte.Porta()));
    d.setSendBytesCount(7);
    d.Ativar();
    std::string dados = "^XA^FDteste^FS^XZ";
    dados += std::string("\0\x02\xff", 3);
    d.EnviaString(dados);
    d.EnviaByte(13);
    d.Desativar();
    EXPECT_EQ(ouvinte.Recebido(), dados + "\r");
}

TEST(TZOVaDeviceTCP, AddressSplitting)
{
    struct Caso
    {
        const char *nome;
        const char *porta;
        const char *ip;
        const char *tcp;
    };
    const Caso casos[] = {
        {"address only", "TCP:10.0.0.5", "10.0.0.5", "9100"},
        {"colon and nothing", "TCP:10.0.0.5:", "10.0.0.5", "9100"},
        {"explicit port", "TCP:impressora.loja:6101", "impressora.loja", "6101"},
        {"port cut to five characters", "TCP:10.0.0.5:910012", "10.0.0.5", "91001"},
    };
    for (const auto &c : casos)
    {
        SCOPED_TRACE(c.nome);
        std::string ip, porta;
        TZOVaDeviceTCP::SepararEndereco(c.porta, ip, porta);
        EXPECT_EQ(ip, c.ip);
        EXPECT_EQ(porta, c.tcp);
    }
}

TEST(TZOVaDeviceTCP, ConnectionRefusedLeavesTheDeviceInactive)
{
    int porta;
    {
        TOuvinte fechado;
        porta = fechado.Porta();
    }
    TZOVaDevice d;
    d.setPorta("TCP:127.0.0.1:" + std::to_string(porta));
    EXPECT_THROW(d.Ativar(), EZOVaSocketError);
    EXPECT_FALSE(d.Ativo());
}

// ---------------------------------------------------------------------------------------------------------
// File and parallel port
// ---------------------------------------------------------------------------------------------------------

TEST(TZOVaDeviceLPT, FilePortStartsAnewOnActivationAndAppendsAfterwards)
{
    TPastaTemp pasta;
    const std::string arquivo = pasta / "etiqueta.txt";
    {
        std::ofstream(arquivo) << "antigo";
    }
    TZOVaDevice d;
    d.setPorta(arquivo);
    ASSERT_EQ(d.DeviceType(), dtFile);
    d.Ativar();
    EXPECT_EQ(LerArquivo(arquivo), "");
    d.EnviaString("um;");
    d.EnviaString("dois;");
    EXPECT_EQ(LerArquivo(arquivo), "um;dois;");
    d.Desativar();
    d.Ativar();
    d.EnviaString("tres");
    EXPECT_EQ(LerArquivo(arquivo), "tres");
}

TEST(TZOVaDeviceLPT, FilePrefixInAnyCaseAndPieces)
{
    TPastaTemp pasta;
    TZOVaDevice d;
    d.setPorta("fIlE:" + pasta / "saida.prn");
    d.setSendBytesCount(100);
    d.Ativar();
    const std::string dados(250, 'x');
    d.EnviaString(dados);
    EXPECT_EQ(LerArquivo(pasta / "saida.prn"), dados);
}

TEST(TZOVaDeviceLPT, ParallelTargetIsWrittenFromTheStartOnEachSend)
{
    TPastaTemp pasta;
    TZOVaDevice d;
    d.setPorta(pasta / "lp0");
    d.setDeviceType(dtParallel);
    d.Ativar();
    d.EnviaString("primeira");
    d.EnviaString("segunda");
    EXPECT_EQ(LerArquivo(pasta / "lp0"), "segunda");

    TZOVaDevice semAcesso;
    semAcesso.setPorta(pasta / "nao/existe/lp0");
    semAcesso.setDeviceType(dtParallel);
    try
    {
        semAcesso.Ativar();
        FAIL();
    }
    catch (const EZOVaDeviceException &e)
    {
        EXPECT_TRUE(std::string(e.what()).starts_with("EInOutError: ")) << e.what();
    }
    EXPECT_FALSE(semAcesso.Ativo());
}

TEST(TZOVaDeviceLPT, DeviceNodeNamedAsFileIsNeverRemoved)
{
    TPastaTemp pasta;
    const std::string fifo = pasta / "fila.txt";
    ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
    std::thread leitor([&] { (void)LerArquivo(fifo); });
    TZOVaDevice d;
    d.setPorta(fifo);
    d.Ativar();
    leitor.join();
    struct stat st
    {};
    ASSERT_EQ(::stat(fifo.c_str(), &st), 0);
    EXPECT_TRUE(S_ISFIFO(st.st_mode));
}

TEST(TZOVaDeviceLPT, ThreadModeSendsIn256BytePieces)
{
    TPastaTemp pasta;
    TZOVaDevice d;
    d.setPorta(pasta / "thread.txt");
    d.Ativar();
    d.DeviceLPT()->UsarThread = true;
    std::string dados;
    for (int i = 0; i < 600; ++i)
        dados += static_cast<char>('a' + i % 26);
    d.EnviaString(dados);
    EXPECT_EQ(LerArquivo(pasta / "thread.txt"), dados);
}

TEST(TZOVaDeviceLPT, StreamModeActivationThatCannotOpenNamesThePort)
{
    TPastaTemp pasta;
    struct Caso
    {
        TZOVaDeviceType tipo;
        bool mensagemDaPorta;
    };
    for (const Caso &c : {Caso{dtParallel, true}, Caso{dtFile, false}})
    {
        SCOPED_TRACE(c.tipo);
        const std::string porta = pasta / "nao/existe/saida.txt";
        TZOVaDevice d;
        d.setPorta(porta);
        d.setDeviceType(c.tipo);
        d.DeviceLPT()->UsarStream = true;
        try
        {
            d.Ativar();
            FAIL();
        }
        catch (const EZOVaStreamError &e)
        {
            if (c.mensagemDaPorta)
                EXPECT_EQ(std::string(e.what()), "Porta " + porta + " não acessível");
            else
                EXPECT_NE(std::string(e.what()).find(porta), std::string::npos) << e.what();
        }
        EXPECT_FALSE(d.Ativo());
    }
}

TEST(TZOVaDeviceLPT, ThreadModePieceWithoutProgressEndsWithTheWritingError)
{
    // A FIFO without a reader holds the worker in its open: no progress, so the wait gives up at a poll.
    TPastaTemp pasta;
    const std::string fifo = pasta / "lp_parado";
    ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
    TZOVaDevice d;
    d.setPorta(fifo);
    d.setDeviceType(dtParallel);
    d.setTimeOutMilissegundos(500);
    std::thread ativador([&] { (void)LerArquivo(fifo); });
    d.Ativar();
    ativador.join();
    d.DeviceLPT()->UsarThread = true;

    // Frees the blocked worker well after the caller's wait has given up (window plus one poll), so that it
    // can be joined.
    std::thread liberador([&] {
        std::this_thread::sleep_for(std::chrono::milliseconds(d.TimeOutMilissegundos() + 1500));
        (void)LerArquivo(fifo);
    });
    std::string erro;
    try
    {
        d.EnviaString("parado");
    }
    catch (const EZOVaDeviceException &e)
    {
        erro = e.what();
    }
    liberador.join();
    EXPECT_EQ(erro, "Erro gravando em: " + fifo + " ");
}

// ---------------------------------------------------------------------------------------------------------
// Spooler
// ---------------------------------------------------------------------------------------------------------

TEST(TZOVaDeviceRaw, PrinterChoiceAndOneJobPerSend)
{
    struct Caso
    {
        const char *nome;
        const char *porta;
        std::vector<std::string> impressoras;
        int padrao;
        const char *escolhida;
    };
    const Caso casos[] = {
        {"default printer", "*", {"A", "B", "C"}, 2, "C"},
        {"no default takes the first", "*", {"Zebra", "Argox"}, -1, "Zebra"},
        {"name in any case", "RAW:argox", {"Zebra", "Argox"}, 0, "Argox"},
        {"share name of another computer",
         "RAW:Etiquetas",
         {"Zebra", "\\\\caixa2\\Etiquetas"},
         0,
         "\\\\caixa2\\Etiquetas"},
    };
    for (const auto &c : casos)
    {
        SCOPED_TRACE(c.nome);
        std::vector<TSpoolerFalso::TTrabalho> trabalhos;
        TZOVaDevice d;
        d.DeviceRaw()->setSpooler(std::make_unique<TSpoolerFalso>(c.impressoras, c.padrao, &trabalhos));
        d.setPorta(c.porta);
        ASSERT_EQ(d.DeviceType(), dtRawPrinter);
        d.Ativar();
        d.setSendBytesCount(2); // pacing does not split a job
        d.EnviaString("N\nP1\n");
        d.EnviaString("");
        ASSERT_EQ(trabalhos.size(), 2u);
        EXPECT_EQ(trabalhos[0].Impressora, c.escolhida);
        EXPECT_EQ(trabalhos[0].Documento, "TZOVaDevice");
        EXPECT_EQ(trabalhos[0].Dados, "N\nP1\n");
        EXPECT_EQ(trabalhos[1].Dados, "");
    }
}

TEST(TZOVaDeviceRaw, MissingPrintersAndFailedJobsAreReported)
{
    TZOVaDevice d;
    d.DeviceRaw()->setSpooler(std::make_unique<TSpoolerFalso>(std::vector<std::string>{}, -1));
    d.setPorta("*");
    try
    {
        d.Ativar();
        FAIL();
    }
    catch (const EZOVaDeviceException &e)
    {
        EXPECT_STREQ(e.what(), "Erro Nenhuma impressora Padrão foi detectada");
    }

    TZOVaDevice e;
    e.DeviceRaw()->setSpooler(std::make_unique<TSpoolerFalso>(std::vector<std::string>{"Zebra"}, 0));
    e.setPorta("RAW:Argox");
    try
    {
        e.Ativar();
        FAIL();
    }
    catch (const EZOVaDeviceException &x)
    {
        EXPECT_STREQ(x.what(), "Impressora não encontrada [Argox]");
    }

    TZOVaDevice f;
    f.DeviceRaw()->setSpooler(std::make_unique<TSpoolerFalso>(std::vector<std::string>{"Zebra"}, 0, nullptr, true));
    f.setPorta("RAW:Zebra");
    f.Ativar();
    EXPECT_THROW(f.EnviaString("dados"), EZOVaDeviceException);
}

// ---------------------------------------------------------------------------------------------------------
// Callbacks
// ---------------------------------------------------------------------------------------------------------

TEST(TZOVaDeviceHook, CallbacksStandBehindTheDevice)
{
    TZOVaDevice d;
    std::string ativada, desativada, enviado;
    d.setHookAtivar([&](const std::string &p, const std::string &params) { ativada = p + "|" + params; });
    d.setHookDesativar([&](const std::string &p) { desativada = p; });
    d.setHookEnviaString([&](const std::string &s) { enviado += s; });
    d.setPorta("DLL");
    d.setBaud(19200);
    d.Ativar();
    EXPECT_EQ(ativada, "DLL|BAUD=19200 DATA=8 PARITY=N STOP=1 HANDSHAKE= MAXBANDWIDTH=0 SENDBYTESCOUNT=0 "
                       "SENDBYTESINTERVAL=0");
    d.EnviaString("abc");
    d.EnviaByte(0);
    EXPECT_EQ(enviado, std::string("abc\0", 4));
    d.Desativar();
    EXPECT_EQ(desativada, "DLL");
}

TEST(TZOVaDeviceHook, ReadsFollowTheCallbackRule)
{
    TZOVaDevice d;
    std::vector<std::string> pedacos;
    size_t proximo = 0;
    d.setHookLeString([&](int, int, std::string &r) {
        if (proximo < pedacos.size())
            r = pedacos[proximo++];
    });
    d.setPorta("DLL");
    d.Ativar();

    pedacos = {"", "ab\r", "cd"};
    proximo = 0;
    EXPECT_EQ(d.LeString(500, 0, "\r"), "ab"); // first non-empty piece, terminator cut

    pedacos = {"12345", "67\r", "890"};
    proximo = 0;
    EXPECT_EQ(d.LeString(500, 10, "\r"), "1234567"); // a piece ending with the terminator ends the read

    pedacos = {"12345", "67890", "XYZ"};
    proximo = 0;
    EXPECT_EQ(d.LeString(500, 10, "\r"), "1234567890");
}

TEST(TZOVaDeviceHook, SendWithoutCallbackIsRefused)
{
    TZOVaDevice d;
    d.setPorta("DLL");
    d.Ativar();
    EXPECT_THROW(d.EnviaString("perdido"), EZOVaDeviceException);
}

TEST(TZOVaDeviceRaw, PrintServiceRefusalIsReported)
{
    // The real print service: a job for a queue that does not exist is refused with the service's reason.
    auto cups = CriarSpoolerCUPS();
    try
    {
        cups->ImprimirRaw("kivo-fila-inexistente", "teste", "N\nP1\n");
        FAIL() << "a job for a missing queue was accepted";
    }
    catch (const EZOVaDeviceException &e)
    {
        EXPECT_TRUE(std::string(e.what()).starts_with("Erro ao imprimir em [kivo-fila-inexistente]")) << e.what();
    }
}

TEST_F(SerialPty, PortThatAcceptsNothingEndsTheSend)
{
    TZOVaDevice d;
    d.setPorta(fNome);
    d.setTimeOutMilissegundos(30);
    d.Ativar();
    // nobody reads the other side: once its buffer is full every try accepts nothing
    try
    {
        d.EnviaString(std::string(4 * 1024 * 1024, 'x'));
        FAIL() << "the send did not stop";
    }
    catch (const EZOVaDeviceException &e)
    {
        EXPECT_EQ(std::string(e.what()), "Erro ao enviar dados para a porta: " + fNome);
    }
    EXPECT_TRUE(d.Ativo());
}

TEST(TZOVaDeviceSerial, WindowsNamesStandForTheLinuxNodes)
{
    EXPECT_EQ(TZOVaDeviceSerial::NoDispositivo("COM1"), "/dev/ttyS0");
    EXPECT_EQ(TZOVaDeviceSerial::NoDispositivo("\\\\.\\COM12"), "/dev/ttyS11");
    EXPECT_EQ(TZOVaDeviceSerial::NoDispositivo("/dev/ttyUSB0"), "/dev/ttyUSB0");
    EXPECT_EQ(TZOVaDeviceLPT::ObterNomeArquivo("LPT2"), "/dev/lp1");
    EXPECT_EQ(TZOVaDeviceLPT::ObterNomeArquivo("FILE:/tmp/x.prn"), "/tmp/x.prn");
}
