// CRC32: CRC-32, CRC text and file helpers of the backup run.
#include "backup/CRC32.h"

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <stdexcept>
#include <vector>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <zlib.h>

namespace
{
constexpr std::size_t kBloco = 32768;
} // namespace

// The running value is kept as the zip format's register (complemented before and after), zlib's as the finished
// CRC, hence the complements around the call.
void AtualizaCRC32(const void *buffer, std::size_t count, std::uint32_t &crc)
{
    // The first call gets 0xFFFFFFFF, whose complement 0 is zlib's own starting value. After
    // "123456789" zlib returns CBF43926 and the register kept is its complement, 340BC6D9, ready
    // for the next block.
    crc = ~static_cast<std::uint32_t>(::crc32_z(~crc & 0xFFFFFFFFul, static_cast<const Bytef *>(buffer), count));
}

// Failures come back in error and nothing is thrown. When the open fails, bytes is left as the
// caller had it, so the caller should give it a value first.
void CalculaCRCArquivo(const std::string &path, std::uint32_t &crc, std::int64_t &bytes, std::uint16_t &error)
{
    std::vector<unsigned char> buffer(kBloco);
    crc = 0xFFFFFFFFu;
    error = 0;
    const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0)
        error = static_cast<std::uint16_t>(errno);
    else
    {
        bytes = 0;
        for (;;)
        {
            // A read may return fewer bytes than the buffer holds, so the CRC and the count use n.
            // Zero is the end of the file, and a read interrupted by a signal is repeated.
            const ssize_t n = ::read(fd, buffer.data(), buffer.size());
            if (n < 0)
            {
                if (errno == EINTR)
                    continue;
                error = static_cast<std::uint16_t>(errno);
                break;
            }
            error = 0;
            if (n == 0)
                break;
            AtualizaCRC32(buffer.data(), static_cast<std::size_t>(n), crc);
            bytes += n;
        }
        ::close(fd);
    }
    // Runs on every path. An empty file and one that could not be opened both still have
    // 0xFFFFFFFF here and end as 0, so only error tells them apart.
    crc = ~crc;
}

std::string CRCArquivo(const std::string &path)
{
    // stat fails for a missing path and also for one inside a folder that cannot be entered; both
    // give the same text.
    struct stat st;
    if (::stat(path.c_str(), &st) != 0)
        return "0.0.0.0";
    std::uint32_t crc = 0;
    if (!S_ISDIR(st.st_mode))
    {
        std::int64_t bytes = 0;
        std::uint16_t error = 0;
        CalculaCRCArquivo(path, crc, bytes, error);
        // After a read error crc covers only the blocks read before it, so it is thrown away and
        // the text becomes eight zeros.
        if (error != 0)
            crc = 0;
    }
    // Eight digits and the closing NUL; %08X keeps leading zeros, so the length does not vary.
    char text[9];
    std::snprintf(text, sizeof text, "%08X", crc);
    return text;
}

void GravaArquivoCRC(const std::string &crcPath, const std::string &archivePath)
{
    const std::string line = CRCArquivo(archivePath) + "\r\n";
    std::FILE *f = std::fopen(crcPath.c_str(), "wb");
    if (!f)
        throw std::runtime_error("Não foi possível criar o arquivo " + crcPath + ": " + std::strerror(errno));
    const bool ok = std::fwrite(line.data(), 1, line.size(), f) == line.size();
    // fclose stands first so that the file is closed even after a short write. Its result counts
    // too, because buffered bytes may reach the disk, or fail to, only at that point.
    if (std::fclose(f) != 0 || !ok)
        throw std::runtime_error("Não foi possível gravar o arquivo " + crcPath);
}

std::int64_t TamanhoDoArquivo(const std::string &path)
{
    const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0)
        throw std::runtime_error("Não foi possível abrir o arquivo " + path + ": " + std::strerror(errno));
    struct stat st;
    // The result is kept so that the descriptor is closed before a possible throw.
    const int r = ::fstat(fd, &st);
    ::close(fd);
    if (r != 0)
        throw std::runtime_error("Não foi possível ler o tamanho do arquivo " + path);
    return st.st_size;
}
