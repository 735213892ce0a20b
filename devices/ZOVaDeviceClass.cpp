// ZOVaDeviceClass.cpp
//   Base transport: the no-device behaviour and the helpers shared by every transport.
#include "devices/ZOVaDeviceClass.h"

#include "devices/ZOVaDevice.h"
#include "devices/ZOVaDeviceUtil.h"

using namespace ZOVaDeviceUtil;

const char *DeviceTypeName(TZOVaDeviceType T)
{
    // Indexed by the enum value, so the order must follow TZOVaDeviceType exactly. A new type
    // needs its name at the same position and, if added at the end, a new upper bound in the check
    // below.
    static const char *const nomes[] = {"dtNenhum",     "dtFile", "dtSerial", "dtParallel", "dtTCP",
                                        "dtRawPrinter", "dtHook", "dtUSB",    "dtBlueTooth"};
    return (T >= dtNenhum && T <= dtBlueTooth) ? nomes[T] : "dtNenhum";
}

const char *HandShakeName(TZOVaHandShake H)
{
    static const char *const nomes[] = {"hsNenhum", "hsXON_XOFF", "hsRTS_CTS", "hsDTR_DSR"};
    return (H >= hsNenhum && H <= hsDTR_DSR) ? nomes[H] : "hsNenhum";
}

const char *ParityName(TZOVaSerialParity P)
{
    static const char *const nomes[] = {"pNone", "pOdd", "pEven", "pMark", "pSpace"};
    return (P >= pNone && P <= pSpace) ? nomes[P] : "pNone";
}

const char *StopName(TZOVaSerialStop S)
{
    static const char *const nomes[] = {"s1", "s1eMeio", "s2"};
    return (S >= s1 && S <= s2) ? nomes[S] : "s1";
}

// After this check fpOwner is not null, which GravaLog and the pacing methods rely on. The error
// is thrown directly because DoException would need the owner to log it.
TZOVaDeviceClass::TZOVaDeviceClass(TZOVaDevice *AOwner) : fpOwner(AOwner)
{
    if (!AOwner)
        throw EZOVaDeviceException("Dono de TZOVaDeviceClass deve ser TZOVaDevice");
}

int TZOVaDeviceClass::GetMaxSendBandwidth()
{
    return 0;
}
int TZOVaDeviceClass::GetTimeOutMilissegundos()
{
    return 100;
}
void TZOVaDeviceClass::SetMaxSendBandwidth(int) {}
void TZOVaDeviceClass::SetTimeOutMilissegundos(int) {}

void TZOVaDeviceClass::Conectar(const std::string &APorta, int ATimeOutMilissegundos)
{
    // ClassName is virtual, so the log shows the concrete transport even when a derived Conectar
    // calls this one.
    GravaLog(std::string("   ") + ClassName() + ".Conectar(" + APorta + ", " + std::to_string(ATimeOutMilissegundos) +
             ")");
    fpPorta = APorta;
}

void TZOVaDeviceClass::Desconectar(bool IgnorarErros)
{
    GravaLog(std::string("   ") + ClassName() + ".Desconectar(" + BoolStr(IgnorarErros) + ")");
}

bool TZOVaDeviceClass::EmLinha(int)
{
    return true;
}
int TZOVaDeviceClass::BytesParaLer()
{
    return 0;
}
void TZOVaDeviceClass::EnviaString(const std::string &) {}
void TZOVaDeviceClass::EnviaByte(uint8_t AByte)
{
    // The length is given explicitly, so a zero byte is sent as one byte and not lost as an empty
    // string.
    EnviaString(std::string(1, static_cast<char>(AByte)));
}
std::string TZOVaDeviceClass::LeString(int, int, const std::string &)
{
    return {};
}

int TZOVaDeviceClass::LeByte(int ATimeOutMilissegundos)
{
    const std::string s = LeString(ATimeOutMilissegundos, 1, {});
    // The cast keeps the result within 0 to 255: byte 0xC3 gives 195, not a negative number. 0
    // means either a zero byte or nothing read.
    return s.empty() ? 0 : static_cast<unsigned char>(s[0]);
}

void TZOVaDeviceClass::Limpar()
{
    // Discards packets until one read of 100 ms brings nothing, so it keeps going while the device
    // keeps sending. In the base LeString is empty and the loop ends at once.
    while (!LeString(100, 0, {}).empty())
    {}
}

void TZOVaDeviceClass::GravaLog(const std::string &AString, bool Traduz)
{
    fpOwner->GravaLog(AString, Traduz);
}

void TZOVaDeviceClass::PausaEntrePedacos()
{
    const int intervalo = fpOwner->SendBytesInterval();
    if (intervalo > 0)
    {
        GravaLog("  Sleep(" + std::to_string(intervalo) + ")");
        Dormir(intervalo);
    }
}

void TZOVaDeviceClass::EnviarEmPedacos(const std::string &AString,
                                       const std::function<void(const std::string &)> &AEnviar)
{
    const size_t tamanho =
        fpOwner->SendBytesCount() > 0 ? static_cast<size_t>(fpOwner->SendBytesCount()) : AString.size();
    // With a count of 10 and 25 bytes the pieces start at 0, 10 and 20 and hold 10, 10 and 5
    // bytes. Empty data makes tamanho 0 when no count is set, but then the loop does not run, so
    // the zero step does no harm. The pause also follows the last piece.
    for (size_t pos = 0; pos < AString.size(); pos += tamanho)
    {
        GravaLog("  BytesToSend:" + std::to_string(tamanho));
        AEnviar(AString.substr(pos, tamanho));
        PausaEntrePedacos();
    }
}

namespace ZOVaLeituraBufferizada
{
std::string ReceiveNumBytes(std::string &ABuffer, int BytesToRead, int ATimeOut, const TLePacote &ALePacote)
{
    if (BytesToRead <= 0)
        return {};
    const long long limite = AgoraMs() + ATimeOut;
    // Bytes already buffered may satisfy the request without any read. When time runs out,
    // whatever came is returned, so the result can be shorter than asked.
    while (ABuffer.size() < static_cast<size_t>(BytesToRead) && AgoraMs() <= limite)
        ABuffer += ALePacote(ATimeOut);
    std::string r = ABuffer.substr(0, static_cast<size_t>(BytesToRead));
    // Keeps the surplus: with "AB" buffered, 4 bytes wanted and a packet "CDEF", the result is
    // "ABCD" and "EF" stays for the next read.
    ABuffer.erase(0, r.size());
    return r;
}

std::string ReceiveTerminated(std::string &ABuffer, const std::string &ATerminator, int ATimeOut,
                              const TLePacote &ALePacote)
{
    if (ATerminator.empty())
        return {};
    const long long limite = AgoraMs() + ATimeOut;
    // Searches the whole buffer each time, so a terminator split between two packets is still
    // found.
    while (ABuffer.find(ATerminator) == std::string::npos && AgoraMs() <= limite)
        ABuffer += ALePacote(ATimeOut);
    const size_t p = ABuffer.find(ATerminator);
    // On time-out the result is empty but the buffer is untouched, so a later call can complete
    // the answer.
    if (p == std::string::npos)
        return {};
    std::string r = ABuffer.substr(0, p);
    // Removes the terminator as well: "OK;NEXT" with ";" returns "OK" and leaves "NEXT".
    ABuffer.erase(0, p + ATerminator.size());
    return r;
}
}
