// SPEDReferenciaBench.cpp - the register line writer against the plain one of the test suite over 10,000 seeded
// random files (the suite runs a few hundred). Arguments: [files] [seed]. Exits 1 at the first difference.
#include <chrono>
#include <cstdio>
#include <cstdlib>

#include <unistd.h>

#include "SPEDReferencia.h"
#include "fiscal/sped/efd-contribuicoes/ZOVaSpedPisCofins.h"
#include "fiscal/sped/efd-icms-ipi/ZOVaSPEDFiscal.h"

int main(int argc, char **argv)
{
    const size_t arquivos = argc > 1 ? std::strtoull(argv[1], nullptr, 10) : 10000;
    const uint64_t semente = argc > 2 ? std::strtoull(argv[2], nullptr, 10) : uint64_t(time(nullptr));
    // Both files' writers, so that every layout of theirs is in the program.
    efd_icms::TZOVaSPEDFiscal fiscal;
    ZOVaEPC::TZOVaSPEDPisCofins contribuicoes;
    const auto pasta = std::filesystem::temp_directory_path() / ("kivo_sped_referencia_" + std::to_string(getpid()));
    std::filesystem::create_directories(pasta);
    const auto t0 = std::chrono::steady_clock::now();
    const auto res = sped_referencia::Compara(semente, arquivos, pasta);
    const double s = std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count();
    std::filesystem::remove_all(pasta);
    size_t vistos = 0;
    for (bool v : res.Visto)
        vistos += v;
    std::printf("semente %llu: %zu arquivos, %zu linhas (%zu recusadas), %zu de %zu layouts, %.1f s\n",
                (unsigned long long)semente, res.Arquivos, res.Linhas, res.Falhas, vistos, res.Visto.size(), s);
    if (!res.Diferenca.empty())
    {
        std::printf("DIFERENÇA: %s\n", res.Diferenca.c_str());
        return 1;
    }
    return res.Arquivos == arquivos ? 0 : 1;
}
