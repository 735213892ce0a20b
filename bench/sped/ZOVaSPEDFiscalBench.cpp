// ZOVaSPEDFiscalBench.cpp - an EFD ICMS/IPI file of about 10,000 lines (documents with one item and one
// analytic line each) written to a temporary folder, beside one fwrite of the same bytes; SaveFileTXT is the
// writing.
#include <filesystem>

#include <benchmark/benchmark.h>

#include "SPEDBench.h"
#include "fiscal/sped/efd-icms-ipi/ZOVaSPEDFiscal.h"

using namespace efd_icms;

// Fills the register tree and saves it once per iteration. Only the save goes through Escrita, so
// the filling shows up in the total and not in the writing figure.
static void BM_EFDICMSIPI10000Linhas(benchmark::State &state)
{
    const auto pasta = std::filesystem::temp_directory_path() / "kivo_sped_bench";
    std::filesystem::create_directories(pasta);
    MedeContraFwrite(state, pasta / "bench.txt", [&](TCronometroEscrita &escrita) {
        TZOVaSPEDFiscal sped;
        sped.SetDT_INI(EncodeDate(2019, 1, 1));
        sped.SetDT_FIN(EncodeDate(2019, 1, 31));
        // Folder and name must add up to the path given to MedeContraFwrite, which reads the file
        // back from there and throws if it finds nothing.
        sped.SetPath(pasta.string());
        sped.SetArquivo("bench.txt");
        auto &r = sped.Bloco_0().Registro0000New();
        r.fCOD_VER = vlVersao112;
        r.fNOME = "EMPRESA TESTE";
        r.fCNPJ = "11222333000181";
        r.fUF = "SP";
        r.fIE = "ISENTO";
        r.fCOD_MUN = 3550308;
        auto &c = sped.Bloco_C();
        c.RegistroC001New().fIND_MOV = imComDados;
        // Three registers per turn, C100, C170 and C190: 3320 x 3 = 9960 lines, and the opening
        // and closing registers bring the file to about 10,000.
        for (int i = 0; i < 3320; ++i)
        {
            auto &d = c.RegistroC100New();
            d.fCOD_MOD = "55";
            d.fNUM_DOC = std::to_string(i + 1);
            d.fCHV_NFE = "35190111222333000181550010000001231000001230";
            d.fDT_DOC = EncodeDate(2019, 1, 10);
            d.fVL_DOC = Currency(150);
            auto &it = c.RegistroC170New();
            it.fNUM_ITEM = "1";
            it.fCOD_ITEM = "1";
            it.fQTD = 2;
            it.fVL_ITEM = Currency(150);
            it.fCFOP = "5102";
            auto &a = c.RegistroC190New();
            a.fCFOP = "5102";
            a.fVL_OPR = Currency(150);
        }
        escrita.Escrita([&] { sped.SaveFileTXT(); });
    });
    std::filesystem::remove_all(pasta);
}
// Manual time is needed because MedeContraFwrite sets the iteration time itself; wall time would
// also count reading the file back and writing the floor.
BENCHMARK(BM_EFDICMSIPI10000Linhas)->UseManualTime()->Unit(benchmark::kMillisecond);
