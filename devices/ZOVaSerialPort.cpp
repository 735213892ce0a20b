// ZOVaSerialPort.cpp
//   termios serial port (POSIX.1-2017 General Terminal Interface; tty_ioctl(4) for the modem lines).
#include "devices/ZOVaSerialPort.h"

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <poll.h>
#include <sys/ioctl.h>
#include <termios.h>
#include <unistd.h>

#include "devices/ZOVaDeviceUtil.h"

namespace
{
speed_t VelocidadeTermios(int Baud)
{
    struct Linha
    {
        int baud;
        speed_t speed;
    };
    static constexpr Linha tabela[] = {
        {50, B50},           {75, B75},           {110, B110},         {134, B134},         {150, B150},
        {200, B200},         {300, B300},         {600, B600},         {1200, B1200},       {1800, B1800},
        {2400, B2400},       {4800, B4800},       {9600, B9600},       {19200, B19200},     {38400, B38400},
        {57600, B57600},     {115200, B115200},   {230400, B230400},   {460800, B460800},   {500000, B500000},
        {576000, B576000},   {921600, B921600},   {1000000, B1000000}, {1152000, B1152000}, {1500000, B1500000},
        {2000000, B2000000}, {2500000, B2500000}, {3000000, B3000000}, {3500000, B3500000}, {4000000, B4000000},
    };
    for (const auto &l : tabela)
        if (l.baud == Baud)
            return l.speed;
    // 0 equals B0, which asks for a hang-up, so Config must refuse it and not pass it on.
    return 0;
}
}

TZOVaSerialPort::~TZOVaSerialPort()
{
    // An exception must not leave a destructor. Closing an open port still calls OnStatus from
    // here, so whatever the handler uses must outlive this object.
    RaiseExcept = false;
    CloseSocket();
}

bool TZOVaSerialPort::Falha(const std::string &AMsg, int ACodigo)
{
    // Stored before the throw, so the code is available either way. With RaiseExcept off this
    // method returns, and callers must leave by themselves.
    fLastError = ACodigo;
    if (RaiseExcept)
        throw EZOVaSerialError(AMsg, ACodigo);
    return false;
}

void TZOVaSerialPort::Status(TZOVaSerialReason R, const std::string &V)
{
    if (OnStatus)
        OnStatus(this, R, V);
}

void TZOVaSerialPort::Connect(const std::string &APorta)
{
    CloseSocket();
    fLastError = 0;
    fPorta = APorta;
    // O_NONBLOCK keeps open from waiting for a carrier and leaves the waiting of later reads and
    // writes to poll. O_NOCTTY stops the port from becoming the program's controlling terminal.
    const int h = ::open(APorta.c_str(), O_RDWR | O_NOCTTY | O_NONBLOCK | O_CLOEXEC);
    if (h < 0)
    {
        // Saved at once, because building the message may change errno.
        const int e = errno;
        Falha("Erro ao abrir a porta " + APorta + ": " + std::strerror(e), e);
        return;
    }
    if (!::isatty(h))
    {
        ::close(h);
        Falha("Erro ao abrir a porta " + APorta + ": não é uma porta serial", ENOTTY);
        return;
    }
    // Set only after both tests, so a failed Connect leaves fHandle at -1.
    fHandle = h;
    fBuffer.clear();
    Status(HR_Connect, APorta);
}

void TZOVaSerialPort::CloseSocket()
{
    if (fHandle >= 0)
    {
        ::close(fHandle);
        // Reset before Status, so a handler that calls CloseSocket again does not close the
        // descriptor twice.
        fHandle = -1;
        Status(HR_SerialClose, fPorta);
    }
    fBuffer.clear();
}

void TZOVaSerialPort::Config(int Baud, int Bits, char ParityLetter, int StopCode, bool SoftFlow, bool HardFlow)
{
    if (fHandle < 0)
        return;
    termios t{};
    if (::tcgetattr(fHandle, &t) != 0)
    {
        Falha("Erro ao configurar a porta " + fPorta + ": " + std::strerror(errno), errno);
        return;
    }
    ::cfmakeraw(&t);
    // So far only the local copy has changed; an unsupported speed returns before tcsetattr and
    // leaves the port as it was.
    const speed_t sp = VelocidadeTermios(Baud);
    if (sp == 0)
    {
        Falha("Velocidade " + std::to_string(Baud) + " não suportada pela porta " + fPorta, EINVAL);
        return;
    }
    ::cfsetispeed(&t, sp);
    ::cfsetospeed(&t, sp);
    // The flags come from the port's present state, so old parity, stop bits and flow control must
    // be cleared before the new ones are added.
    t.c_cflag &= ~static_cast<tcflag_t>(CSIZE | PARENB | PARODD | CMSPAR | CSTOPB | CRTSCTS);
    // CLOCAL ignores the carrier line and CREAD enables the receiver.
    t.c_cflag |= CLOCAL | CREAD;
    switch (Bits)
    {
    case 5: t.c_cflag |= CS5; break;
    case 6: t.c_cflag |= CS6; break;
    case 7: t.c_cflag |= CS7; break;
    default: t.c_cflag |= CS8; break;
    }
    switch (ParityLetter)
    {
    case 'O': t.c_cflag |= PARENB | PARODD; break;
    case 'E': t.c_cflag |= PARENB; break;
    // CMSPAR makes the parity bit constant: with PARODD it is 1 (mark), without it 0 (space). Any
    // letter not listed here means no parity.
    case 'M': t.c_cflag |= PARENB | CMSPAR | PARODD; break;
    case 'S': t.c_cflag |= PARENB | CMSPAR; break;
    default: break;
    }
    // termios has no 1.5 stop bits; UARTs give 1.5 for "two" at five data bits, so both map to CSTOPB.
    if (StopCode != 0)
        t.c_cflag |= CSTOPB;
    if (HardFlow)
        t.c_cflag |= CRTSCTS;
    if (SoftFlow)
        t.c_iflag |= IXON | IXOFF;
    // With both at 0 a read returns at once with what has arrived; Aguardar does the waiting.
    t.c_cc[VMIN] = 0;
    t.c_cc[VTIME] = 0;
    if (::tcsetattr(fHandle, TCSANOW, &t) != 0)
        Falha("Erro ao configurar a porta " + fPorta + ": " + std::strerror(errno), errno);
}

namespace
{
void LinhaModem(int h, int bit, bool v)
{
    // A pseudo-terminal or an adapter without modem lines refuses these; the port still works.
    ::ioctl(h, v ? TIOCMBIS : TIOCMBIC, &bit);
}

bool LeLinhaModem(int h, int bit)
{
    int estado = 0;
    // A port without modem lines reports CTS and DSR as off.
    if (::ioctl(h, TIOCMGET, &estado) != 0)
        return false;
    return (estado & bit) != 0;
}
}

void TZOVaSerialPort::SetRTS(bool V)
{
    if (fHandle >= 0)
        LinhaModem(fHandle, TIOCM_RTS, V);
}

void TZOVaSerialPort::SetDTR(bool V)
{
    if (fHandle >= 0)
        LinhaModem(fHandle, TIOCM_DTR, V);
}

bool TZOVaSerialPort::CTS()
{
    return fHandle >= 0 && LeLinhaModem(fHandle, TIOCM_CTS);
}
bool TZOVaSerialPort::DSR()
{
    return fHandle >= 0 && LeLinhaModem(fHandle, TIOCM_DSR);
}

bool TZOVaSerialPort::Aguardar(short AEventos, int ATimeOut)
{
    pollfd p{fHandle, AEventos, 0};
    // poll takes a negative time-out as endless, and callers pass deadline minus now, which turns
    // negative once the deadline has passed.
    const int r = ::poll(&p, 1, ATimeOut < 0 ? 0 : ATimeOut);
    // A hang-up or error reported without the requested event counts as not ready.
    return r > 0 && (p.revents & AEventos) != 0;
}

void TZOVaSerialPort::Temporizar(int ABytes)
{
    // Sleeps for the time the bytes take at the limit: 480 bytes at 960 per second give 500 ms. A
    // limit of 0 disables it, and long long keeps the product from overflowing int.
    if (MaxSendBandwidth > 0 && ABytes > 0)
        ZOVaDeviceUtil::Dormir(static_cast<int>(static_cast<long long>(ABytes) * 1000 / MaxSendBandwidth));
}

int TZOVaSerialPort::SendBuffer(const char *AData, int ALength)
{
    if (fHandle < 0)
    {
        Falha("Porta " + fPorta + " não está aberta", EBADF);
        return 0;
    }
    int enviados = 0;
    const long long limite = ZOVaDeviceUtil::AgoraMs() + DeadlockTimeout;
    while (enviados < ALength)
    {
        // Running out of time is no error here: the loop ends and the caller gets a count below
        // ALength, which SendByte turns into ETIMEDOUT.
        if (!Aguardar(POLLOUT, static_cast<int>(limite - ZOVaDeviceUtil::AgoraMs())))
            break;
        const ssize_t n = ::write(fHandle, AData + enviados, static_cast<size_t>(ALength - enviados));
        if (n < 0)
        {
            // Nothing was written but the port still works, so the loop waits again under the same
            // deadline.
            if (errno == EAGAIN || errno == EINTR)
                continue;
            Falha("Erro ao escrever na porta " + fPorta + ": " + std::strerror(errno), errno);
            break;
        }
        // write may take only part of the data; the next turn continues from this offset.
        enviados += static_cast<int>(n);
        if (ZOVaDeviceUtil::AgoraMs() > limite)
            break;
    }
    Status(HR_WriteCount, std::to_string(enviados));
    Temporizar(enviados);
    return enviados;
}

void TZOVaSerialPort::SendByte(unsigned char AByte)
{
    const char c = static_cast<char>(AByte);
    if (SendBuffer(&c, 1) != 1)
        Falha("Tempo esgotado ao enviar para a porta " + fPorta, ETIMEDOUT);
}

std::string TZOVaSerialPort::LerDoCanal(int ATimeOut)
{
    if (fHandle < 0)
    {
        Falha("Porta " + fPorta + " não está aberta", EBADF);
        return {};
    }
    if (!Aguardar(POLLIN, ATimeOut))
    {
        Falha("Tempo esgotado aguardando dados da porta " + fPorta, ETIMEDOUT);
        return {};
    }
    char buf[4096];
    const ssize_t n = ::read(fHandle, buf, sizeof buf);
    // poll announced data, so reading 0 bytes is treated as a lost port and reported as EIO.
    if (n <= 0)
    {
        // An empty result is no error; the reading loops of TZOVaLeitorBufferizado simply ask
        // again.
        if (n < 0 && errno == EAGAIN)
            return {};
        Falha("Erro ao ler da porta " + fPorta + ": " + std::strerror(n < 0 ? errno : EIO), n < 0 ? errno : EIO);
        return {};
    }
    Status(HR_ReadCount, std::to_string(n));
    return std::string(buf, static_cast<size_t>(n));
}

int TZOVaSerialPort::WaitingData()
{
    int n = 0;
    // A refused query counts as 0, so the bytes already held in fBuffer are still reported.
    if (fHandle >= 0 && ::ioctl(fHandle, FIONREAD, &n) != 0)
        n = 0;
    return n + static_cast<int>(fBuffer.size());
}

void TZOVaSerialPort::Purge()
{
    // Both places must be emptied, or the next read would return old bytes from fBuffer. TCIOFLUSH
    // discards unread input and also output not yet sent.
    fBuffer.clear();
    if (fHandle >= 0)
        ::tcflush(fHandle, TCIOFLUSH);
}
