// ZOVaLeitorBufferizado.h
//   Reads of the blocking-style channels (serial port, TCP socket): a count of bytes, up to a terminator or one
//   packet, each within a time-out. Bytes received past what a read returns wait in the buffer for the next
//   read, also when the time-out ends a read early.
#pragma once

#include <string>

class TZOVaLeitorBufferizado
{
public:
    virtual ~TZOVaLeitorBufferizado() = default;

    std::string RecvPacket(int ATimeOut);
    std::string RecvBufferStr(int ALength, int ATimeOut);
    std::string RecvTerminated(int ATimeOut, const std::string &ATerminator);
    int RecvByte(int ATimeOut);

protected:
    // What the channel gives within the time-out; raises the channel's error on a time-out.
    virtual std::string LerDoCanal(int ATimeOut) = 0;
    std::string fBuffer;
};
