// FuzzIniFile.cpp - the settings file reader (TIniFile, the profile format of kivozunt.ini) over outside bytes.
//
// The bytes become the file; the reads take the keys the program reads at start-up, and a value written must
// then read back as written whatever else the file holds. TIniFile raises when the file cannot be written, and on
// reading a file that holds a NUL byte, which it refuses (always, and only, then).
#include <unistd.h>

#include <cstring>
#include <filesystem>
#include <fstream>
#include <stdexcept>
#include <string>

#include "FuzzAlvo.h"
#include "core/uIniFile.h"

namespace
{
const std::string &Arquivo()
{
    // Each write is synced to disk; a memory-backed folder, where there is one, keeps the runs fast.
    std::error_code ec;
    static const std::filesystem::path pasta = std::filesystem::is_directory("/dev/shm", ec)
                                                   ? std::filesystem::path("/dev/shm")
                                                   : std::filesystem::temp_directory_path();
    static const std::string caminho = (pasta / ("kivo-fuzz-ini-" + std::to_string(::getpid()) + ".ini")).string();
    return caminho;
}
} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    {
        std::ofstream f(Arquivo(), std::ios::binary | std::ios::trunc);
        f.write(reinterpret_cast<const char *>(data), std::streamsize(size));
    }
    TIniFile ini(QString::fromStdString(Arquivo()));
    const QString conexao = QStringLiteral("Connection");
    const bool nulo = std::memchr(data, 0, size) != nullptr;
    try
    {
        (void)ini.readString(conexao, QStringLiteral("HostName"), QString());
        (void)ini.readInteger(conexao, QStringLiteral("Porta"), 5432);
        (void)ini.readBool(QStringLiteral("CNF"), QStringLiteral("selecionar_impressora"), false);
        (void)ini.sectionExists(QStringLiteral("Instalacao"));
        (void)ini.valueExists(QStringLiteral("Equipamentos"), QStringLiteral("Modelo Balanca Check-Out"));
    }
    catch (const std::runtime_error &e)
    {
        if (!nulo)
            Quebra("ini_file", std::string("um arquivo sem caractere nulo foi recusado: ") + e.what());
        return 0;
    }
    if (nulo)
        Quebra("ini_file", "um arquivo com caractere nulo foi lido");

    const QString valor = QStringLiteral("servidor-\u00e9-1");
    ini.writeString(conexao, QStringLiteral("HostName"), valor);
    const QString lido = ini.readString(QStringLiteral("connection"), QStringLiteral("HOSTNAME"), QString());
    if (lido != valor)
        Quebra("ini_file", "o valor gravado foi lido como \"" + lido.toStdString() + "\"");
    ini.writeInteger(QStringLiteral("CNF"), QStringLiteral("Porta"), -17);
    if (ini.readInteger(QStringLiteral("CNF"), QStringLiteral("Porta"), 0) != -17)
        Quebra("ini_file", "o número gravado não foi lido de volta");
    if (ini.readString(conexao, QStringLiteral("HostName"), QString()) != valor)
        Quebra("ini_file", "gravar outra chave mudou um valor já gravado");
    return 0;
}
