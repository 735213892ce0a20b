// ZOVaSerialPort.h
//   The serial-port object under the serial transport: a POSIX termios port with blocking sends and
//   receives bounded by a dead-lock time-out. Failures raise EZOVaSerialError with the system's errno
//   (ENOENT = 2 is "not found", EACCES = 13 / EBUSY are "access denied").
#pragma once

#include <functional>
#include <string>

#include "devices/ZOVaDeviceClass.h"
#include "devices/ZOVaLeitorBufferizado.h"

enum TZOVaSerialReason
{
    HR_SerialClose,
    HR_Connect,
    HR_CanRead,
    HR_CanWrite,
    HR_ReadCount,
    HR_WriteCount,
    HR_Wait
};
class TZOVaSerialPort;
using TZOVaSerialStatus =
    std::function<void(TZOVaSerialPort *Sender, TZOVaSerialReason Reason, const std::string &Value)>;

class TZOVaSerialPort : public TZOVaLeitorBufferizado
{
public:
    TZOVaSerialPort() = default;
    ~TZOVaSerialPort();
    TZOVaSerialPort(const TZOVaSerialPort &) = delete;
    TZOVaSerialPort &operator=(const TZOVaSerialPort &) = delete;

    void Connect(const std::string &APorta);
    void CloseSocket();
    bool IsOpen() const { return fHandle >= 0; }
    int LastError() const { return fLastError; }
    bool RaiseExcept = true;
    int DeadlockTimeout = 1000;
    int MaxSendBandwidth = 0; // bytes per second; 0 = no limit
    TZOVaSerialStatus OnStatus;

    // ParityLetter is one of N, O, E, M, S; StopCode 0 (1 bit), 1 (1.5 bits), 2 (2 bits).
    void Config(int Baud, int Bits, char ParityLetter, int StopCode, bool SoftFlow, bool HardFlow);
    void SetRTS(bool V);
    void SetDTR(bool V);
    bool CTS();
    bool DSR();
    // Returns how many bytes the port accepted within the dead-lock time-out (0 when none).
    int SendBuffer(const char *AData, int ALength);
    void SendByte(unsigned char AByte);
    int WaitingData();
    void Purge();

protected:
    std::string LerDoCanal(int ATimeOut) override;

private:
    bool Falha(const std::string &AMsg, int ACodigo); // records the error; raises when RaiseExcept
    bool Aguardar(short AEventos, int ATimeOut);
    void Status(TZOVaSerialReason R, const std::string &V);
    void Temporizar(int ABytes);

    int fHandle = -1;
    int fLastError = 0;
    std::string fPorta;
};
