// ZOVaSPEDRegistros.h - where the registers of a SPED block live: the block's register arena and the register
// list that owns its items.
//
// A month of documents is tens of thousands of registers that are filled, written once and dropped together.
// One heap allocation per register makes the dropping cost as much as writing the lines (a free per object,
// with chunk consolidation in the C library), so a block hands its lists an arena:
//   - the arena keeps one free list per size class of 16 bytes and cuts new slots from chunks of up to
//     64 KiB; a register freed in a write pass is reused by the next pass, so a block written in passes
//     never holds more than one pass of documents;
//   - when its last slot is given back (the block's tree dropped after the file is written, or every
//     document of a pass written and freed) the arena frees its chunks at once; nothing is kept from one
//     generation to the next;
//   - sizes over 2 KiB (the pointer arrays of long lists) go to the C++ heap directly.
// A list reaches the arena through its first New(Arena); a list filled without one (a register built by hand)
// takes its items from the heap. Either way a list destroys what it holds: a register's destructor runs only
// where the type has one to run (its texts and child lists).
//
// Registers stay plain aggregates; a list is one pointer (null while empty) to a body with the arena, the
// count, the capacity and the item pointers, so addresses of items never move while the list grows.
//
// Raises: Items outside 0..Count()-1 raises std::out_of_range "Índice fora dos limites"; Ultimo of an empty
// list raises std::out_of_range "List index out of bounds (-1)"; std::bad_alloc when memory runs out.
#pragma once

#include <array>
#include <cassert>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <new>
#include <stdexcept>
#include <type_traits>
#include <utility>

class TArenaRegistros
{
public:
    TArenaRegistros() = default;
    // Every slot must have been given back: the lists of a block go before the block's arena.
    ~TArenaRegistros()
    {
        assert(fVivos == 0);
        LiberaBlocos();
    }
    TArenaRegistros(const TArenaRegistros &) = delete;
    TArenaRegistros &operator=(const TArenaRegistros &) = delete;

    static constexpr size_t kGranulo = 16;
    static constexpr size_t kMaiorClasse = 2048;

    // Bytes rounded up to a multiple of 16; aligned as the heap aligns.
    void *Aloca(size_t Bytes)
    {
        const size_t classe = Classe(Bytes);
        if (classe >= kClasses)
            return ::operator new(Bytes);
        void *p = fLivres[classe];
        if (p)
            fLivres[classe] = fLivres[classe]->Proximo;
        else
        {
            const size_t n = (classe + 1) * kGranulo;
            if (size_t(fFim - fCorte) < n)
                NovoBloco(n);
            p = fCorte;
            fCorte += n;
        }
        ++fVivos;
        return p;
    }
    // Gives back what Aloca(Bytes) returned; the last slot given back frees every chunk. Always inlined: the
    // register destructors call it for each item and child list, where its size class is a constant.
    [[gnu::always_inline]] void Libera(void *p, size_t Bytes) noexcept
    {
        const size_t classe = Classe(Bytes);
        if (classe >= kClasses)
        {
            ::operator delete(p);
            return;
        }
        fLivres[classe] = new (p) TLivre{fLivres[classe]};
        if (--fVivos == 0)
            LiberaBlocos();
    }

    // Slots handed out and not given back, and the bytes of the chunks held for them.
    size_t Vivos() const { return fVivos; }
    size_t BytesReservados() const { return fReservados; }

private:
    static constexpr size_t kClasses = kMaiorClasse / kGranulo;
    static constexpr size_t Classe(size_t Bytes) { return Bytes == 0 ? 0 : (Bytes - 1) / kGranulo; }

    struct TLivre
    {
        TLivre *Proximo;
    };
    struct alignas(kGranulo) TBloco
    {
        TBloco *Anterior;
        size_t Tamanho;
    };

    void NovoBloco(size_t Minimo);
    void LiberaBlocos() noexcept;

    std::array<TLivre *, kClasses> fLivres{};
    char *fCorte = nullptr; // the unused rest of the newest chunk
    char *fFim = nullptr;
    TBloco *fBlocos = nullptr; // newest first
    size_t fVivos = 0;
    size_t fReservados = 0;
};

// Owning list of registers (New, Items, Count, iteration); Ultimo is the "last parent" of the creation
// operations.
template <class T>
class TRegistroSPEDList
{
    static_assert(alignof(T) <= TArenaRegistros::kGranulo);

public:
    TRegistroSPEDList() = default;
    TRegistroSPEDList(TRegistroSPEDList &&o) noexcept : fCorpo(o.fCorpo) { o.fCorpo = nullptr; }
    TRegistroSPEDList &operator=(TRegistroSPEDList &&o) noexcept
    {
        if (this != &o)
        {
            Destroi();
            fCorpo = o.fCorpo;
            o.fCorpo = nullptr;
        }
        return *this;
    }
    ~TRegistroSPEDList() { Destroi(); }

    // Appends a default register and returns it; the items of a list come from the arena its first New was
    // given (from the heap when none was).
    T &New(TArenaRegistros &Arena) { return Cria(&Arena); }
    T &New() { return Cria(nullptr); }

    size_t Count() const { return fCorpo ? fCorpo->Count : 0; }
    bool empty() const { return Count() == 0; }
    T &Items(size_t Index) const
    {
        if (Index >= Count())
            throw std::out_of_range("Índice fora dos limites");
        return *Itens()[Index];
    }
    T &operator[](size_t Index) const { return Items(Index); }
    T &Ultimo() const
    {
        if (Count() == 0)
            throw std::out_of_range("List index out of bounds (-1)");
        return *Itens()[fCorpo->Count - 1];
    }
    // Destroys every item; the list keeps its room (and its arena) for the next pass.
    void Clear() noexcept
    {
        if (!fCorpo)
            return;
        DestroiItens();
        fCorpo->Count = 0;
    }

    // Visits the items in order and destroys each right after its visit, while it is still in the cache
    // (freeing a whole written tree afterwards walks it again cold); ends empty with its room, as Clear().
    // While it runs the list holds none of its items, visited or not: a visit that reads it sees only what
    // earlier visits added to it. Added items are not visited; they stay when the walk ends. If a visit raises, the
    // items not done (the one whose visit raised and those after it) stay in the list in their order, those before are
    // gone, items added by the visits are dropped, and the exception goes on.
    template <class F>
    void Esvazia(F &&Visita)
    {
        if (!fCorpo)
            return;
        TCorpo *corpo = std::exchange(fCorpo, nullptr);
        TArenaRegistros *arena = corpo->Arena;
        T **itens = reinterpret_cast<T **>(corpo + 1);
        const uint32_t n = corpo->Count;
        uint32_t i = 0;
        try
        {
            for (; i < n; ++i)
            {
                Visita(*itens[i]);
                if constexpr (!std::is_trivially_destructible_v<T>)
                    itens[i]->~T();
                Libera(arena, itens[i], sizeof(T));
            }
        }
        catch (...)
        {
            std::memmove(itens, itens + i, (n - i) * sizeof(T *));
            corpo->Count = n - i;
            Destroi();
            fCorpo = corpo;
            throw;
        }
        corpo->Count = 0;
        if (fCorpo)
            Libera(arena, corpo, BytesCorpo(corpo->Capacidade));
        else
            fCorpo = corpo;
    }

    // Range-for over the items, as T&.
    class iterator
    {
    public:
        explicit iterator(T *const *p) : fP(p) {}
        T &operator*() const { return **fP; }
        iterator &operator++()
        {
            ++fP;
            return *this;
        }
        bool operator==(const iterator &) const = default;

    private:
        T *const *fP;
    };
    iterator begin() const { return iterator(fCorpo ? Itens() : nullptr); }
    iterator end() const { return iterator(fCorpo ? Itens() + fCorpo->Count : nullptr); }

private:
    // The body: the arena of the items (null for the heap), their count and room, then the item pointers.
    struct alignas(TArenaRegistros::kGranulo) TCorpo
    {
        TArenaRegistros *Arena;
        uint32_t Count;
        uint32_t Capacidade;
    };
    static constexpr uint32_t kCapacidadeInicial = 2; // a body of 32 bytes: most child lists hold one or two

    T **Itens() const { return reinterpret_cast<T **>(fCorpo + 1); }
    static size_t BytesCorpo(uint32_t Capacidade) { return sizeof(TCorpo) + size_t(Capacidade) * sizeof(T *); }
    static void *Aloca(TArenaRegistros *Arena, size_t Bytes)
    {
        return Arena ? Arena->Aloca(Bytes) : ::operator new(Bytes);
    }
    static void Libera(TArenaRegistros *Arena, void *p, size_t Bytes) noexcept
    {
        if (Arena)
            Arena->Libera(p, Bytes);
        else
            ::operator delete(p);
    }

    T &Cria(TArenaRegistros *Arena)
    {
        if (!fCorpo || fCorpo->Count == fCorpo->Capacidade)
            Cresce(Arena);
        TArenaRegistros *arena = fCorpo->Arena;
        void *p = Aloca(arena, sizeof(T));
        T *item;
        try
        {
            item = new (p) T();
        }
        catch (...)
        {
            Libera(arena, p, sizeof(T));
            throw;
        }
        Itens()[fCorpo->Count++] = item;
        return *item;
    }
    // Room for one more item: a first body from Arena, or one twice the size from the body's own arena.
    void Cresce(TArenaRegistros *Arena)
    {
        TArenaRegistros *arena = fCorpo ? fCorpo->Arena : Arena;
        const uint32_t antes = fCorpo ? fCorpo->Capacidade : 0;
        const uint32_t capacidade = antes ? antes * 2 : kCapacidadeInicial;
        auto *novo = new (Aloca(arena, BytesCorpo(capacidade))) TCorpo{arena, 0, capacidade};
        if (fCorpo)
        {
            novo->Count = fCorpo->Count;
            std::memcpy(reinterpret_cast<T **>(novo + 1), Itens(), fCorpo->Count * sizeof(T *));
            Libera(arena, fCorpo, BytesCorpo(antes));
        }
        fCorpo = novo;
    }
    void DestroiItens() noexcept
    {
        TArenaRegistros *arena = fCorpo->Arena;
        T **itens = Itens();
        for (uint32_t i = 0, n = fCorpo->Count; i < n; ++i)
        {
            if constexpr (!std::is_trivially_destructible_v<T>)
                itens[i]->~T();
            Libera(arena, itens[i], sizeof(T));
        }
    }
    void Destroi() noexcept
    {
        if (!fCorpo)
            return;
        DestroiItens();
        Libera(fCorpo->Arena, fCorpo, BytesCorpo(fCorpo->Capacidade));
        fCorpo = nullptr;
    }

    TCorpo *fCorpo = nullptr;
};
