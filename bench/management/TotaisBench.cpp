// Soma_Totais of a 990-item NF-e (target: under 2 s). Beside it, "piso_ms" is the plainest summing of the same
// items (every column added as a raw integer, no rounding) measured right after it, and "vezes_piso" the ratio,
// so a busy machine moves both alike.
#include "issuing/unNfeGerencialCalculo.h"

#include <benchmark/benchmark.h>

#include <chrono>
#include <vector>

namespace
{

constexpr int kItens = 990;

// Items with every column filled and cents that vary, as an edited document holds them.
std::vector<TItemTotais> Itens()
{
    std::vector<TItemTotais> itens(kItens);
    for (int i = 0; i < kItens; ++i)
    {
        TItemTotais &t = itens[size_t(i)];
        Currency *campos[] = {&t.vbc,     &t.vicms,  &t.vbcst,      &t.vicmsst,     &t.vicmsdeson,   &t.vtottrib,
                              &t.vfcp,    &t.vfcpst, &t.vfcpstret,  &t.vprod,       &t.vfrete,       &t.vseg,
                              &t.vdesc,   &t.voutro, &t.vfcpufdest, &t.vicmsufdest, &t.vicmsufremet, &t.vpis,
                              &t.vcofins, &t.vipi,   &t.vipidevol};
        int k = 1;
        for (Currency *c : campos)
            *c = Currency::fromRaw(int64_t((i * 37 + k++ * 101) % 100000) * 100);
    }
    return itens;
}

// The floor: one pass adding the raw values of the 21 columns.
int64_t SomaSimples(const std::vector<TItemTotais> &itens)
{
    int64_t s[21] = {};
    for (const TItemTotais &t : itens)
    {
        const Currency campos[] = {t.vbc,     t.vicms,  t.vbcst,      t.vicmsst,     t.vicmsdeson,   t.vtottrib,
                                   t.vfcp,    t.vfcpst, t.vfcpstret,  t.vprod,       t.vfrete,       t.vseg,
                                   t.vdesc,   t.voutro, t.vfcpufdest, t.vicmsufdest, t.vicmsufremet, t.vpis,
                                   t.vcofins, t.vipi,   t.vipidevol};
        for (int k = 0; k < 21; ++k)
            s[k] += campos[k].raw();
    }
    int64_t total = 0;
    for (int64_t v : s)
        total += v;
    return total;
}

template <class F>
double MilissegundosPorVez(F f, int vezes)
{
    const auto inicio = std::chrono::steady_clock::now();
    for (int i = 0; i < vezes; ++i)
        f();
    return std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - inicio).count() / vezes;
}

void BM_SomaTotais990(benchmark::State &state)
{
    const std::vector<TItemTotais> itens = Itens();
    const auto soma = [&] {
        TTotaisIcmsTot t = Soma_Totais(itens);
        benchmark::DoNotOptimize(t);
    };
    for (auto _ : state)
        soma();
    const double ms = MilissegundosPorVez(soma, 2000);
    const double piso = MilissegundosPorVez(
        [&] {
            int64_t s = SomaSimples(itens);
            benchmark::DoNotOptimize(s);
        },
        2000);
    state.counters["alvo_ms"] = 2000;
    state.counters["piso_ms"] = piso;
    state.counters["vezes_piso"] = ms / piso;
}
BENCHMARK(BM_SomaTotais990)->Unit(benchmark::kMillisecond);

// The floor alone.
void BM_SomaSimples990(benchmark::State &state)
{
    const std::vector<TItemTotais> itens = Itens();
    for (auto _ : state)
    {
        int64_t s = SomaSimples(itens);
        benchmark::DoNotOptimize(s);
    }
}
BENCHMARK(BM_SomaSimples990)->Unit(benchmark::kMillisecond);

} // namespace
