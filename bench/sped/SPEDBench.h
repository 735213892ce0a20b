// SPEDBench.h - times a SPED file generation beside the plain write of the same bytes with one fwrite, in the
// same iteration, and reports three figures side by side with their ratio to that floor: the writing alone
// (the calls that turn the register tree into the file), the whole generation (filling the tree and writing)
// and the fwrite floor.
#pragma once

#include <chrono>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <stdexcept>
#include <string>

#include <benchmark/benchmark.h>

// The writing calls of one generation: each Escrita adds its time, the fill between them is left out.
class TCronometroEscrita
{
public:
    template <class F>
    void Escrita(F Escreve)
    {
        const auto t0 = std::chrono::steady_clock::now();
        Escreve();
        fSegundos += std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count();
    }
    double Segundos() const { return fSegundos; }

private:
    double fSegundos = 0;
};

// Gera(TCronometroEscrita &) fills and writes the file Arquivo, passing its writing calls through Escrita; the
// floor is the same bytes written into a new file beside it with one fwrite. The iteration time is the whole
// generation.
template <class F>
void MedeContraFwrite(benchmark::State &state, const std::filesystem::path &Arquivo, F Gera)
{
    using relogio = std::chrono::steady_clock;
    const std::filesystem::path piso = Arquivo.string() + ".fwrite";
    double gerar = 0, escrever = 0, gravar = 0;
    size_t bytes = 0;
    for (auto _ : state)
    {
        TCronometroEscrita escrita;
        // Both files are written new, as the floor's is: replacing the last iteration's file would free its
        // pages inside the timed writing.
        std::filesystem::remove(Arquivo);
        const auto t0 = relogio::now();
        Gera(escrita);
        const auto t1 = relogio::now();

        std::ifstream in(Arquivo, std::ios::binary);
        const std::string conteudo((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
        if (conteudo.empty())
            throw std::runtime_error("nenhum arquivo gerado em " + Arquivo.string());
        if (escrita.Segundos() <= 0)
            throw std::runtime_error("a geração não passou a escrita pelo cronômetro");
        std::filesystem::remove(piso);
        const auto t2 = relogio::now();
        FILE *f = std::fopen(piso.c_str(), "wb");
        if (!f || std::fwrite(conteudo.data(), 1, conteudo.size(), f) != conteudo.size() || std::fclose(f) != 0)
            throw std::runtime_error("fwrite falhou em " + piso.string());
        const auto t3 = relogio::now();

        const double g = std::chrono::duration<double>(t1 - t0).count();
        state.SetIterationTime(g);
        gerar += g;
        escrever += escrita.Segundos();
        gravar += std::chrono::duration<double>(t3 - t2).count();
        bytes = conteudo.size();
    }
    const double n = double(state.iterations());
    state.counters["escrita_ms"] = escrever * 1000 / n;
    state.counters["total_ms"] = gerar * 1000 / n;
    state.counters["fwrite_ms"] = gravar * 1000 / n;
    state.counters["escrita_x"] = gravar > 0 ? escrever / gravar : 0;
    state.counters["total_x"] = gravar > 0 ? gerar / gravar : 0;
    state.counters["bytes"] = double(bytes);
    std::filesystem::remove(piso);
}
