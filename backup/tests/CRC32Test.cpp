// CRC32Test: the CRC-32 of the zip format against Python's zlib.crc32 as the independent oracle.
#include "backup/CRC32.h"

#include "testing/Arquivos.h"

#include <gtest/gtest.h>

#include <stdexcept>

#include <sys/stat.h>

using kivotest::Citar;
using kivotest::Executar;
using kivotest::GravarArquivo;
using kivotest::LerArquivo;
using kivotest::TPastaTemp;

namespace
{
// Python prints a line end after the digits, and substr keeps only the eight digits. A failing run
// shows its output in the test's message.
std::string crcPython(const std::string &caminho)
{
    std::string saida;
    const int rc = Executar(
        "python3 -c \"import zlib,sys;print('%08X' % zlib.crc32(open(sys.argv[1],'rb').read()))\" " + Citar(caminho),
        &saida);
    EXPECT_EQ(rc, 0) << saida;
    return saida.substr(0, 8);
}

// Gives the same bytes for the same size and seed. With i * 131 alone the pattern would repeat
// every 256 bytes; i / 977 shifts it along the file, so blocks differ. With seed 1 the first bytes
// are 1, 132 and 7 (263 cut to eight bits).
std::string bytes(std::size_t n, unsigned semente)
{
    std::string s(n, '\0');
    for (std::size_t i = 0; i < n; ++i)
        s[i] = static_cast<char>((i * 131 + semente + i / 977) & 0xFF);
    return s;
}
} // namespace

TEST(CRC32, ValorDeVerificacaoDoCatalogoDeCRCs)
{
    // "123456789" is the check input of the CRC catalogue (CRC-32/ISO-HDLC check = 0xCBF43926).
    std::uint32_t crc = 0xFFFFFFFFu;
    AtualizaCRC32("123456789", 9, crc);
    // AtualizaCRC32 leaves the register uncomplemented, so the final complement is made here. The
    // comparison of partes with crc below needs none, as both are registers.
    EXPECT_EQ(~crc, 0xCBF43926u);
    // the running value carried across calls gives the CRC of the whole
    std::uint32_t partes = 0xFFFFFFFFu;
    AtualizaCRC32("1", 1, partes);
    AtualizaCRC32("2345", 4, partes);
    AtualizaCRC32("6789", 4, partes);
    EXPECT_EQ(partes, crc);
}

TEST(CRCArquivo, CasosDeArquivoPastaEAusente)
{
    TPastaTemp pasta;
    struct Caso
    {
        const char *nome;
        std::string conteudo;
    };
    // The sizes stand around the 32768-byte read buffer: nothing at all, exactly one full read,
    // one byte into a second read, and 98321 bytes, which is three full reads and 17 bytes.
    const Caso casos[] = {
        {"digitos", "123456789"},
        {"vazio", ""},
        {"um bloco exato", bytes(32768, 1)},
        {"bloco e um byte", bytes(32769, 2)},
        {"varios blocos", bytes(3 * 32768 + 17, 3)},
    };
    for (const Caso &c : casos)
    {
        SCOPED_TRACE(c.nome);
        const std::string caminho = pasta / c.nome;
        GravarArquivo(caminho, c.conteudo);
        EXPECT_EQ(CRCArquivo(caminho), crcPython(caminho));
        std::uint32_t crc = 0;
        // The count and the error start with wrong values, so the checks below fail if
        // CalculaCRCArquivo does not write them.
        std::int64_t lidos = -1;
        std::uint16_t erro = 1;
        CalculaCRCArquivo(caminho, crc, lidos, erro);
        EXPECT_EQ(lidos, static_cast<std::int64_t>(c.conteudo.size()));
        EXPECT_EQ(erro, 0);
    }
    EXPECT_EQ(CRCArquivo(pasta / "digitos"), "CBF43926");
    // An empty file has a true CRC of zero, so its text equals that of a folder; only a missing
    // path has a text of its own.
    EXPECT_EQ(CRCArquivo(pasta / "vazio"), "00000000");
    EXPECT_EQ(CRCArquivo(pasta.Caminho()), "00000000");
    EXPECT_EQ(CRCArquivo(pasta / "ausente"), "0.0.0.0");
}

TEST(CRCArquivo, ArquivoIlegivelDaZeros)
{
    // Root reads a file whatever its permission bits say, so the open would not fail and there
    // would be nothing to test.
    if (geteuid() == 0)
        GTEST_SKIP() << "root lê qualquer arquivo";
    TPastaTemp pasta;
    GravarArquivo(pasta / "fechado", "conteudo");
    chmod((pasta / "fechado").c_str(), 0);
    // stat needs no read permission on the file itself, so the path counts as existing and the
    // failure comes from the open.
    EXPECT_EQ(CRCArquivo(pasta / "fechado"), "00000000");
}

TEST(GravaArquivoCRC, UmaLinhaTerminadaEmCRLF)
{
    TPastaTemp pasta;
    GravarArquivo(pasta / "backup.zip", "123456789");
    GravaArquivoCRC(pasta / "backup.crc", pasta / "backup.zip");
    EXPECT_EQ(LerArquivo(pasta / "backup.crc"), "CBF43926\r\n");
}

TEST(TamanhoDoArquivo, TamanhoOuErro)
{
    TPastaTemp pasta;
    GravarArquivo(pasta / "a", bytes(12345, 4));
    EXPECT_EQ(TamanhoDoArquivo(pasta / "a"), 12345);
    EXPECT_THROW(TamanhoDoArquivo(pasta / "ausente"), std::runtime_error);
}
