// ZOVaSPEDPisCofinsBench.cpp - an EFD-Contribuições file of about 10,000 lines (goods notes with two items each)
// written to a temporary folder, in batches of 100 documents as the program writes block C, beside one fwrite
// of the same bytes; those batches and SaveFileTXT are the writing.
#include <filesystem>

#include <benchmark/benchmark.h>

#include "SPEDBench.h"

#include "fiscal/sped/efd-contribuicoes/ZOVaSpedPisCofins.h"

// Here the writing is spread over the filling: each batch and the final save pass through the same
// stopwatch, which adds them up and leaves out the filling between them.
static void BM_EFDContribuicoes10000Linhas(benchmark::State &state)
{
    using namespace ZOVaEPC;
    // A folder name of its own, so that the EFD ICMS/IPI bench, which deletes its folder at the
    // end, can't remove this one's file.
    const auto pasta = std::filesystem::temp_directory_path() / "kivo_sped_pc_bench";
    std::filesystem::create_directories(pasta);
    MedeContraFwrite(state, pasta / "bench.txt", [&](TCronometroEscrita &escrita) {
        TZOVaSPEDPisCofins sped;
        sped.SetDT_INI(EncodeDate(2019, 6, 1));
        sped.SetDT_FIN(EncodeDate(2019, 6, 30));
        sped.SetPath(pasta.string());
        sped.SetArquivo("bench.txt");
        // A fixed date in place of today's, so the run doesn't depend on the day it is made.
        sped.SetDataAtual([] { return EncodeDate(2019, 7, 15); });
        sped.IniciaGeracao();
        auto &r = sped.Bloco_0().Registro0000New();
        r.fCOD_VER = vlVersao310;
        r.fNOME = "EMPRESA TESTE";
        r.fCNPJ = "11222333000181";
        r.fUF = "SP";
        r.fCOD_MUN = 3550308;
        sped.Bloco_0().Registro0001New().fIND_MOV = imSemDados;
        auto &c = sped.Bloco_C();
        c.RegistroC001New().fIND_MOV = imComDados;
        c.RegistroC010New().fCNPJ = "11222333000181";
        // One C100 and two C170 per turn: 3320 x 3 = 9960 lines.
        for (int i = 0; i < 3320; ++i)
        {
            auto &d = c.RegistroC100New();
            d.fIND_OPER = tpSaidaPrestacao;
            d.fCOD_MOD = "55";
            d.fNUM_DOC = std::to_string(i + 1);
            d.fCHV_NFE = "35190611222333000181550010000001231000001230";
            d.fDT_DOC = d.fDT_E_S = EncodeDate(2019, 6, 10);
            d.fVL_DOC = Currency(150);
            for (int n = 1; n <= 2; ++n)
            {
                auto &it = c.RegistroC170New();
                it.fNUM_ITEM = std::to_string(n);
                it.fCOD_ITEM = "1";
                it.fQTD = 2.0;
                it.fVL_ITEM = Currency(75);
                it.fCFOP = "5102";
                it.fVL_BC_PIS = Currency(75);
                // Decimal text keeps these fractions exact. The values agree with each other: 75 x
                // 0.65% = 0.4875 and 75 x 3% = 2.25.
                it.fALIQ_PIS_PERC = Currency::fromText("0.65");
                it.fVL_PIS = Currency::fromText("0.4875");
                it.fVL_BC_COFINS = Currency(75);
                it.fALIQ_COFINS_PERC = Currency(3);
                it.fVL_COFINS = Currency::fromText("2.25");
            }
            // Testing i + 1 puts the first batch after document 100, not after the first one. 3320
            // documents make 33 batches, and the last 20 are left to SaveFileTXT.
            if ((i + 1) % 100 == 0)
                escrita.Escrita([&] { sped.WriteBloco_C(false); });
        }
        escrita.Escrita([&] { sped.SaveFileTXT(); });
    });
    std::filesystem::remove_all(pasta);
}
// The time reported is the one set by hand in MedeContraFwrite, in milliseconds.
BENCHMARK(BM_EFDContribuicoes10000Linhas)->UseManualTime()->Unit(benchmark::kMillisecond);
