// ZOVaDeviceUtil.h
//   Small shared helpers of the device units: the bracketed log form of control bytes, the log time stamp,
//   appending one line to a log file, pauses and the steady clock. Text helpers come from base/ZOVaUtil.h.
#pragma once

#include <string>
#include <string_view>

#include "base/ZOVaUtil.h"

namespace ZOVaDeviceUtil
{
// Every byte outside 32..126 becomes its bracketed name ("[STX]", "[LF]") or "[n]" with its decimal value.
std::string TraduzirBytes(std::string_view AString);

// Local time as "dd/mm hh:nn:ss:zzz", the stamp of every device and label log line.
std::string HoraLog();

// Local time with a custom pattern made of dd, mm, yy, hh, nn, ss and zzz.
std::string HoraFormatada(std::string_view APadrao);

// Appends ALinha followed by CR LF; the file is created when missing; any failure is ignored.
void AnexarLinha(const std::string &AArquivo, const std::string &ALinha);

std::string BoolStr(bool B);

void Dormir(int AMilissegundos);
long long AgoraMs(); // steady clock, milliseconds
}
