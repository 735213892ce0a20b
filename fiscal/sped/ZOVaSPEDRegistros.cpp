// ZOVaSPEDRegistros.cpp - the chunks of the register arena.
#include "fiscal/sped/ZOVaSPEDRegistros.h"

#include <algorithm>
#include <cstdlib>
#include <utility>

namespace
{
// The first chunk of a generation is small (most blocks hold a few registers); each next one doubles up to
// 64 KiB, under the size from which the C library maps memory of its own for every chunk.
constexpr size_t kPrimeiroBloco = 4 * 1024;
constexpr size_t kMaiorBloco = 64 * 1024;
} // namespace

void TArenaRegistros::NovoBloco(size_t Minimo)
{
    const size_t tamanho =
        std::max(fBlocos ? std::min(fBlocos->Tamanho * 2, kMaiorBloco) : kPrimeiroBloco, Minimo + sizeof(TBloco));
    auto *bloco = static_cast<TBloco *>(std::malloc(tamanho));
    if (!bloco)
        throw std::bad_alloc();
    *bloco = {fBlocos, tamanho};
    fBlocos = bloco;
    fReservados += tamanho;
    fCorte = reinterpret_cast<char *>(bloco + 1);
    fFim = reinterpret_cast<char *>(bloco) + tamanho;
}

void TArenaRegistros::LiberaBlocos() noexcept
{
    while (fBlocos)
        std::free(std::exchange(fBlocos, fBlocos->Anterior));
    fLivres.fill(nullptr);
    fCorte = fFim = nullptr;
    fReservados = 0;
}
