// SPEDBench.h - times a SPED file generation beside the plain write of the same bytes with one fwrite, in the
// same iteration, and reports both and their ratio.
#pragma once

#include <chrono>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <stdexcept>
#include <string>

#include <benchmark/benchmark.h>

// Gera writes the file Arquivo; the floor is the same bytes written into a new file beside it with one fwrite.
template <class F>
void MedeContraFwrite(benchmark::State &state, const std::filesystem::path &Arquivo, F Gera)
{
    using relogio = std::chrono::steady_clock;
    const std::filesystem::path piso = Arquivo.string() + ".fwrite";
    double gerar = 0, gravar = 0;
    size_t bytes = 0;
    for (auto _ : state)
    {
        const auto t0 = relogio::now();
        Gera();
        const auto t1 = relogio::now();

        std::ifstream in(Arquivo, std::ios::binary);
        const std::string conteudo((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
        if (conteudo.empty())
            throw std::runtime_error("nenhum arquivo gerado em " + Arquivo.string());
        std::filesystem::remove(piso);
        const auto t2 = relogio::now();
        FILE *f = std::fopen(piso.c_str(), "wb");
        if (!f || std::fwrite(conteudo.data(), 1, conteudo.size(), f) != conteudo.size() || std::fclose(f) != 0)
            throw std::runtime_error("fwrite falhou em " + piso.string());
        const auto t3 = relogio::now();

        const double g = std::chrono::duration<double>(t1 - t0).count();
        state.SetIterationTime(g);
        gerar += g;
        gravar += std::chrono::duration<double>(t3 - t2).count();
        bytes = conteudo.size();
    }
    const double n = double(state.iterations());
    state.counters["gerar_ms"] = gerar * 1000 / n;
    state.counters["fwrite_ms"] = gravar * 1000 / n;
    state.counters["razao"] = gravar > 0 ? gerar / gravar : 0;
    state.counters["bytes"] = double(bytes);
    std::filesystem::remove(piso);
}
