// SPEDReferenciaTest.cpp - the register line writer against a plain one, over seeded random files of registers
// of every layout of both files (bench/sped runs 10,000 files).
#include "SPEDReferencia.h"

#include <set>

#include <unistd.h>

#include <gtest/gtest.h>

#include "fiscal/sped/efd-contribuicoes/ZOVaSpedPisCofins.h"
#include "fiscal/sped/efd-icms-ipi/ZOVaSPEDFiscal.h"

namespace
{

TEST(SPEDReferencia, EveryLayoutOfBothFilesWritesThePlainWritersBytes)
{
    // Both files' writers, so that every layout of theirs is in the program.
    efd_icms::TZOVaSPEDFiscal fiscal;
    ZOVaEPC::TZOVaSPEDPisCofins contribuicoes;
    std::set<std::string_view> codigos;
    for (const TLayoutGeral *l : sped_referencia::Layouts())
        codigos.insert(l->CodigoLayout());
    // Registers that only one of the files has, and the block H of the inventory.
    for (std::string_view c : {"0000", "C100", "C170", "E110", "H005", "H010", "H020", "H030", "K200", "M100", "M210",
                               "M610", "F100", "A170", "1900", "P100", "9900"})
        EXPECT_TRUE(codigos.count(c)) << c;
    EXPECT_GT(codigos.size(), 300u);

    const auto pasta = std::filesystem::temp_directory_path() / ("kivo_sped_referencia_" + std::to_string(getpid()));
    std::filesystem::create_directories(pasta);
    const auto res = sped_referencia::Compara(20261228, 1000, pasta);
    std::filesystem::remove_all(pasta);
    EXPECT_EQ(res.Diferenca, "");
    EXPECT_EQ(res.Arquivos, 1000u);
    EXPECT_TRUE(std::all_of(res.Visto.begin(), res.Visto.end(), [](bool v) { return v; }));
    // Most lines are written: the random values do not make every register fail.
    EXPECT_GT(res.Linhas, 20000u);
    EXPECT_LT(res.Falhas * 4, res.Linhas);
}

} // namespace
