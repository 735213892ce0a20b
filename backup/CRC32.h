// CRC32: the CRC-32 of the zip format (ISO-HDLC: reflected polynomial 0xEDB88320, initial value 0xFFFFFFFF,
// final complement; PKWARE APPNOTE 4.4.7), the CRC text of a file and the file helpers of the backup run.
//
// The CRC text of a file is 8 upper-case hexadecimal digits; a folder and an unreadable file give "00000000",
// a path that does not exist "0.0.0.0". Files are read through one 32768-byte buffer per call.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>

// Updates the running value `crc` with `count` bytes of `buffer` (count at least 1).
void AtualizaCRC32(const void *buffer, std::size_t count, std::uint32_t &crc);

// Reads the file and gives its CRC-32, the bytes read and the error code of the open or of the last read
// (errno, 0 when all went well); a file that cannot be opened gives crc 0.
void CalculaCRCArquivo(const std::string &path, std::uint32_t &crc, std::int64_t &bytes, std::uint16_t &error);

std::string CRCArquivo(const std::string &path);

// Writes the CRC file: one line, the CRC text of the archive, ended by CR LF; replaces a file of that name.
// Raises std::runtime_error when it cannot be written.
void GravaArquivoCRC(const std::string &crcPath, const std::string &archivePath);

// The size of a file in bytes; raises std::runtime_error when the file cannot be opened.
std::int64_t TamanhoDoArquivo(const std::string &path);
