// ZOVaDeviceUtil.cpp
//   Shared helpers of the device units.
#include "devices/ZOVaDeviceUtil.h"
#include "base/ZOVaUtil.h"

#include <chrono>
#include <cstdio>
#include <ctime>
#include <fstream>
#include <thread>

namespace ZOVaDeviceUtil
{
namespace
{
// Gives the bracketed name of a control byte, or nullptr when it has none in this table. Codes
// such as 4 or 7 have no name, so TraduzirBytes prints them as numbers.
const char *NomeControle(unsigned char c)
{
    switch (c)
    {
    case 0: return "[NUL]";
    case 1: return "[SOH]";
    case 2: return "[STX]";
    case 3: return "[ETX]";
    case 5: return "[ENQ]";
    case 6: return "[ACK]";
    case 8: return "[BS]";
    case 9: return "[TAB]";
    case 10: return "[LF]";
    case 12: return "[FF]";
    case 13: return "[CR]";
    case 17: return "[WAK]";
    case 21: return "[NAK]";
    case 27: return "[ESC]";
    case 28: return "[FS]";
    case 29: return "[GS]";
    default: return nullptr;
    }
}
}

std::string TraduzirBytes(std::string_view AString)
{
    std::string r;
    r.reserve(AString.size());
    for (char ch : AString)
    {
        // Without the unsigned cast, bytes from 128 up could be negative and would print as
        // negative numbers. The bytes 27, 65, 200 come out as "[ESC]A[200]".
        const auto c = static_cast<unsigned char>(ch);
        if (c >= 32 && c <= 126)
        {
            r += ch;
        }
        else if (const char *n = NomeControle(c))
        {
            r += n;
        }
        else
        {
            r += "[" + std::to_string(c) + "]";
        }
    }
    return r;
}

std::string HoraFormatada(std::string_view APadrao)
{
    using namespace std::chrono;
    // Milliseconds and calendar fields come from this one clock reading, so they belong to the
    // same moment.
    const auto agora = system_clock::now();
    const auto ms = duration_cast<milliseconds>(agora.time_since_epoch()).count() % 1000;
    const std::time_t t = system_clock::to_time_t(agora);
    std::tm tm{};
    localtime_r(&t, &tm);
    // Two digits with a leading zero; the remainder cuts the year, so 2025 becomes "25".
    auto dois = [](int v) {
        char b[8];
        std::snprintf(b, sizeof b, "%02d", v % 100);
        return std::string(b);
    };
    std::string r;
    // Reads the pattern from left to right, taking a whole mark at a time. "mm" is the month and
    // "nn" the minutes; a character that starts no mark is copied, which is how "/" and ":" get
    // through. On 7 March, "dd/mm" gives "07/03".
    for (size_t i = 0; i < APadrao.size();)
    {
        const std::string_view resto = APadrao.substr(i);
        if (resto.starts_with("zzz"))
        {
            char b[8];
            std::snprintf(b, sizeof b, "%03d", static_cast<int>(ms));
            r += b;
            i += 3;
        }
        else if (resto.starts_with("dd"))
        {
            r += dois(tm.tm_mday), i += 2;
        }
        else if (resto.starts_with("mm"))
        {
            r += dois(tm.tm_mon + 1), i += 2;
        }
        else if (resto.starts_with("yy"))
        {
            r += dois(tm.tm_year + 1900), i += 2;
        }
        else if (resto.starts_with("hh"))
        {
            r += dois(tm.tm_hour), i += 2;
        }
        else if (resto.starts_with("nn"))
        {
            r += dois(tm.tm_min), i += 2;
        }
        else if (resto.starts_with("ss"))
        {
            r += dois(tm.tm_sec), i += 2;
        }
        else
        {
            r += APadrao[i++];
        }
    }
    return r;
}

std::string HoraLog()
{
    return HoraFormatada("dd/mm hh:nn:ss:zzz");
}

void AnexarLinha(const std::string &AArquivo, const std::string &ALinha)
{
    try
    {
        // Opened and closed again on each call, so no handle is held between lines. Binary mode
        // keeps the CR LF exactly as written.
        std::ofstream f(AArquivo, std::ios::binary | std::ios::app);
        if (f)
            f << ALinha << "\r\n";
    }
    catch (...)
    {
        // a log that cannot be written must never break the device
    }
}

std::string BoolStr(bool B)
{
    return B ? "True" : "False";
}

void Dormir(int AMilissegundos)
{
    // Zero and negative values return at once.
    if (AMilissegundos > 0)
        std::this_thread::sleep_for(std::chrono::milliseconds(AMilissegundos));
}

long long AgoraMs()
{
    using namespace std::chrono;
    // Has no relation to the time of day; use it only for differences. Unlike the system clock it
    // does not jump when the time is set.
    return duration_cast<milliseconds>(steady_clock::now().time_since_epoch()).count();
}
}
