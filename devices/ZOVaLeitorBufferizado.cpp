// ZOVaLeitorBufferizado.cpp
#include "devices/ZOVaLeitorBufferizado.h"

#include "devices/ZOVaDeviceUtil.h"

// Turns channel packets of any size into reads of an exact length or up to a terminator.
// RecvPacket hands out the whole fBuffer before it asks LerDoCanal for more, and the other reads
// collect from it under one overall deadline. Surplus bytes, or all collected ones when the
// channel throws, go back to the front of fBuffer, which keeps their order.
std::string TZOVaLeitorBufferizado::RecvPacket(int ATimeOut)
{
    if (!fBuffer.empty())
    {
        std::string r;
        r.swap(fBuffer);
        return r;
    }
    return LerDoCanal(ATimeOut);
}

std::string TZOVaLeitorBufferizado::RecvBufferStr(int ALength, int ATimeOut)
{
    const long long limite = ZOVaDeviceUtil::AgoraMs() + ATimeOut;
    std::string r;
    while (static_cast<int>(r.size()) < ALength)
    {
        try
        {
            r += RecvPacket(static_cast<int>(limite - ZOVaDeviceUtil::AgoraMs()));
        }
        catch (...)
        {
            fBuffer = r + fBuffer; // what came stays for the next read
            throw;
        }
    }
    // With ALength 4 and "ABCDEF" received, "ABCD" is returned and "EF" waits.
    fBuffer = r.substr(static_cast<size_t>(ALength)) + fBuffer;
    r.resize(static_cast<size_t>(ALength));
    return r;
}

std::string TZOVaLeitorBufferizado::RecvTerminated(int ATimeOut, const std::string &ATerminator)
{
    const long long limite = ZOVaDeviceUtil::AgoraMs() + ATimeOut;
    std::string r;
    for (;;)
    {
        const size_t p = r.find(ATerminator);
        if (p != std::string::npos)
        {
            // The terminator is dropped, neither returned nor buffered.
            fBuffer = r.substr(p + ATerminator.size()) + fBuffer;
            return r.substr(0, p);
        }
        try
        {
            r += RecvPacket(static_cast<int>(limite - ZOVaDeviceUtil::AgoraMs()));
        }
        catch (...)
        {
            fBuffer = r + fBuffer;
            throw;
        }
    }
}

int TZOVaLeitorBufferizado::RecvByte(int ATimeOut)
{
    const std::string s = RecvBufferStr(1, ATimeOut);
    return s.empty() ? 0 : static_cast<unsigned char>(s[0]);
}
