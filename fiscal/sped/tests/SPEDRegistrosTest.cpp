// SPEDRegistrosTest.cpp - the register arena and the register list: slots reused and chunks given back, items
// destroyed once and kept in place.
#include "fiscal/sped/ZOVaSPEDRegistros.h"

#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <vector>

namespace
{

// Counts its destructions; its text is long enough to live on the heap.
struct TRegistroContado
{
    // One counter serves all instances in the program, so a test can trust its value only after
    // the fixture has set it back to zero.
    static inline int Destruidos = 0;
    std::string fTEXTO = std::string(40, 'x');
    int fN = 0;
    ~TRegistroContado() { ++Destruidos; }
};

// A register that owns a nested list: destroying the parent must also destroy the Filhos items,
// which the counting child type makes visible.
struct TRegistroPai
{
    std::string fCOD;
    TRegistroSPEDList<TRegistroContado> Filhos;
};

// Writes its visits and destructions to one log, "V<n>" and "D<n>".
struct TRegistroRastreado
{
    // The destructor writes through this pointer without a null check, so it must point to a live
    // log whenever an item dies. Lists of this type therefore have to be gone before the fixture's
    // TearDown clears it.
    static inline std::vector<std::string> *Log = nullptr;
    std::string fTEXTO = std::string(40, 'x');
    int fN = 0;
    ~TRegistroRastreado() { Log->push_back("D" + std::to_string(fN)); }
};

// The log expected from a walk that destroys each item before visiting the next: 2 items give V0
// D0 V1 D1. A walk that visited them all first would give V0 V1 D0 D1 and fail the comparison.
std::vector<std::string> VisitasEDestruicoes(int Itens)
{
    std::vector<std::string> log;
    for (int i = 0; i < Itens; ++i)
    {
        log.push_back("V" + std::to_string(i));
        log.push_back("D" + std::to_string(i));
    }
    return log;
}

class TRegistroSPEDListTest : public ::testing::Test
{
protected:
    // The counter is static and keeps the destructions of earlier tests, so the exact totals below
    // depend on this reset.
    void SetUp() override { TRegistroContado::Destruidos = 0; }
};

// Libera gets the size again from the caller, and that size picks the class the slot returns to. A
// slot may come back under another size of its class, as the 97 after the 100 shows.
TEST(TArenaRegistros, ReusesAFreedSlotOfTheSameClassAndGivesBackItsChunksWithTheLastSlot)
{
    TArenaRegistros arena;
    void *a = arena.Aloca(100);
    void *b = arena.Aloca(100);
    void *c = arena.Aloca(200);
    EXPECT_EQ(arena.Vivos(), 3u);
    EXPECT_GT(arena.BytesReservados(), 0u);
    EXPECT_EQ(reinterpret_cast<uintptr_t>(a) % TArenaRegistros::kGranulo, 0u);
    EXPECT_EQ(reinterpret_cast<uintptr_t>(c) % TArenaRegistros::kGranulo, 0u);

    arena.Libera(a, 100);
    EXPECT_EQ(arena.Aloca(97), a); // 97 and 100 bytes are one class of 16
    arena.Libera(a, 97);
    // With classes of 16 bytes, 97 and 100 round up to 112 but 120 rounds up to 128, so the free
    // slot at a does not fit this request's class.
    void *d = arena.Aloca(120);
    EXPECT_NE(d, a); // another class cuts a new slot
    arena.Libera(b, 100);
    arena.Libera(c, 200);
    EXPECT_GT(arena.BytesReservados(), 0u); // the 120-byte slot still lives
    EXPECT_EQ(arena.Vivos(), 1u);
    // d is the last live slot; returning it is what lets the reserved bytes fall to zero.
    arena.Libera(d, 120);
    EXPECT_EQ(arena.BytesReservados(), 0u);
}

TEST(TArenaRegistros, LastSlotReturnedFreesEveryChunk)
{
    TArenaRegistros arena;
    std::vector<void *> slots;
    for (int i = 0; i < 2000; ++i) // more than one chunk
        slots.push_back(arena.Aloca(480));
    // 2000 slots of 480 bytes are 960,000 bytes of payload, and the reserve has to be larger than
    // that.
    EXPECT_GT(arena.BytesReservados(), 2000u * 480);
    for (void *p : slots)
        arena.Libera(p, 480);
    EXPECT_EQ(arena.Vivos(), 0u);
    EXPECT_EQ(arena.BytesReservados(), 0u);
}

// A request one byte over kMaiorClasse leaves both arena counters at zero. Its release passes the
// same size, as the size alone tells Libera that the block is not an arena slot. Exactly
// kMaiorClasse is still served by the arena.
TEST(TArenaRegistros, SizesOverTheLargestClassGoToTheHeap)
{
    TArenaRegistros arena;
    void *p = arena.Aloca(TArenaRegistros::kMaiorClasse + 1);
    EXPECT_EQ(arena.Vivos(), 0u);
    EXPECT_EQ(arena.BytesReservados(), 0u);
    arena.Libera(p, TArenaRegistros::kMaiorClasse + 1);
    void *q = arena.Aloca(TArenaRegistros::kMaiorClasse);
    EXPECT_EQ(arena.Vivos(), 1u);
    arena.Libera(q, TArenaRegistros::kMaiorClasse);
}

// Callers keep the references that New returns, so growth must not move items. The addresses are
// taken at creation and compared after 300 insertions; a list that relocated its items would leave
// the early ones dangling.
TEST_F(TRegistroSPEDListTest, ItemsKeepTheirAddressesWhileTheListGrows)
{
    TArenaRegistros arena;
    TRegistroSPEDList<TRegistroContado> lista;
    std::vector<TRegistroContado *> enderecos;
    for (int i = 0; i < 300; ++i)
    {
        auto &r = lista.New(arena);
        r.fN = i;
        enderecos.push_back(&r);
    }
    ASSERT_EQ(lista.Count(), 300u);
    for (size_t i = 0; i < enderecos.size(); ++i)
    {
        EXPECT_EQ(&lista.Items(i), enderecos[i]);
        EXPECT_EQ(lista[i].fN, int(i));
    }
    EXPECT_EQ(&lista.Ultimo(), enderecos.back());
    // Counts as it compares, so the last check also catches an iteration that stops before the
    // 300th item.
    int esperado = 0;
    for (auto &r : lista)
        EXPECT_EQ(r.fN, esperado++);
    EXPECT_EQ(esperado, 300);
}

TEST_F(TRegistroSPEDListTest, ClearDestroysEachItemOnceAndTheNextPassReusesTheirSlots)
{
    TArenaRegistros arena;
    TRegistroSPEDList<TRegistroContado> lista;
    for (int i = 0; i < 50; ++i)
        lista.New(arena);
    // Taken while the 50 items are alive, as the mark that the second pass must not exceed.
    const size_t reservados = arena.BytesReservados();
    lista.Clear();
    // Exactly 50: an item destroyed twice would raise the total, and one skipped would lower it.
    EXPECT_EQ(TRegistroContado::Destruidos, 50);
    EXPECT_TRUE(lista.empty());
    EXPECT_EQ(lista.begin(), lista.end());
    EXPECT_EQ(arena.Vivos(), 1u); // the list keeps its room for the next pass

    // A second pass of the same size takes no new chunk: the batch written is the batch reused.
    for (int i = 0; i < 50; ++i)
        lista.New().fN = i; // without the arena argument, the list's own arena
    EXPECT_EQ(arena.BytesReservados(), reservados);
    // The 50 new items plus the list's body, which stayed allocated through Clear.
    EXPECT_EQ(arena.Vivos(), 51u);
}

TEST_F(TRegistroSPEDListTest, DestroyingAParentFreesItsChildrenAndTheArenaHoldsNothing)
{
    TArenaRegistros arena;
    {
        // The inner scope ends the list before the checks, while the arena, declared outside,
        // outlives the items it holds.
        TRegistroSPEDList<TRegistroPai> pais;
        for (int i = 0; i < 20; ++i)
        {
            auto &p = pais.New(arena);
            p.fCOD = std::string(30, char('A' + i));
            p.Filhos.New(arena);
            p.Filhos.New(arena);
        }
        // That is 1 + 20 + 60 = 81 live slots, each parent adding two children and the body of its
        // own list.
        EXPECT_EQ(arena.Vivos(), 1u + 20 + 20 * 3); // the parents' body, the parents, the children and their bodies
    }
    EXPECT_EQ(TRegistroContado::Destruidos, 40);
    EXPECT_EQ(arena.Vivos(), 0u);
    EXPECT_EQ(arena.BytesReservados(), 0u);
}

TEST_F(TRegistroSPEDListTest, AListFilledWithoutAnArenaOwnsHeapItems)
{
    {
        TRegistroSPEDList<TRegistroContado> lista;
        lista.New().fN = 1;
        lista.New().fN = 2;
        lista.New().fN = 3;
        EXPECT_EQ(lista.Ultimo().fN, 3);
        // The move hands the three items over without destroying them, so the counter stays at 0
        // and reaches 3 only when outra leaves the scope.
        TRegistroSPEDList<TRegistroContado> outra = std::move(lista);
        EXPECT_EQ(lista.Count(), 0u);
        EXPECT_EQ(outra.Count(), 3u);
        EXPECT_EQ(TRegistroContado::Destruidos, 0);
    }
    EXPECT_EQ(TRegistroContado::Destruidos, 3);
}

// The lists of these cases log what happens to their items; Anota is the visit that only logs.
class TRegistroSPEDListEsvaziaTest : public ::testing::Test
{
protected:
    void SetUp() override { TRegistroRastreado::Log = &fLog; }
    void TearDown() override { TRegistroRastreado::Log = nullptr; }
    // Numbers the items from 0 on each call. A null Arena calls New without an argument, which
    // takes heap items for a list that never had an arena and the remembered arena for one that
    // did.
    void Enche(TRegistroSPEDList<TRegistroRastreado> &Lista, int Itens, TArenaRegistros *Arena)
    {
        for (int i = 0; i < Itens; ++i)
            (Arena ? Lista.New(*Arena) : Lista.New()).fN = i;
    }
    void Anota(const TRegistroRastreado &r) { fLog.push_back("V" + std::to_string(r.fN)); }

    std::vector<std::string> fLog;
    TArenaRegistros fArena;
};

TEST_F(TRegistroSPEDListEsvaziaTest, DestroysEachItemRightAfterItsVisitAndKeepsTheRoom)
{
    TRegistroSPEDList<TRegistroRastreado> lista;
    Enche(lista, 5, &fArena);
    const size_t reservados = fArena.BytesReservados();
    lista.Esvazia([&](TRegistroRastreado &r) { Anota(r); });
    EXPECT_EQ(fLog, VisitasEDestruicoes(5));
    EXPECT_TRUE(lista.empty());
    EXPECT_EQ(fArena.Vivos(), 1u); // the body, kept for the next pass as Clear keeps it

    Enche(lista, 5, nullptr); // the list's own arena
    EXPECT_EQ(fArena.BytesReservados(), reservados);
    EXPECT_EQ(lista.Ultimo().fN, 4);
    lista.Clear();
}

TEST_F(TRegistroSPEDListEsvaziaTest, AVisitThatRaisesLeavesTheItemsNotDoneInTheirOrder)
{
    {
        TRegistroSPEDList<TRegistroRastreado> lista;
        Enche(lista, 6, &fArena);
        // The visit of item 3 raises after logging itself, so the log ends in V3 with no D3: the
        // item that raised is not destroyed and stays first in the list, before 4 and 5.
        EXPECT_THROW(lista.Esvazia([&](TRegistroRastreado &r) {
            Anota(r);
            if (r.fN == 3)
                throw std::runtime_error("campo inválido");
        }),
                     std::runtime_error);
        auto esperado = VisitasEDestruicoes(3);
        esperado.push_back("V3");
        EXPECT_EQ(fLog, esperado);
        ASSERT_EQ(lista.Count(), 3u);
        for (size_t i = 0; i < lista.Count(); ++i)
            EXPECT_EQ(lista[i].fN, int(i) + 3);
        EXPECT_EQ(fArena.Vivos(), 1u + 3);

        // The list stays usable: it grows and is walked again from the item that raised.
        lista.New().fN = 6;
        // Drops the first walk's entries, so that the comparison below sees the second walk alone.
        fLog.clear();
        lista.Esvazia([&](TRegistroRastreado &r) { Anota(r); });
        EXPECT_EQ(fLog, (std::vector<std::string>{"V3", "D3", "V4", "D4", "V5", "D5", "V6", "D6"}));
    }
    EXPECT_EQ(fArena.Vivos(), 0u);
    EXPECT_EQ(fArena.BytesReservados(), 0u);
}

TEST_F(TRegistroSPEDListEsvaziaTest, AListWithoutAnArenaFreesItsHeapItems)
{
    TRegistroSPEDList<TRegistroRastreado> lista;
    Enche(lista, 3, nullptr);
    lista.Esvazia([&](TRegistroRastreado &r) { Anota(r); });
    EXPECT_EQ(fLog, VisitasEDestruicoes(3));
    EXPECT_TRUE(lista.empty());
    EXPECT_EQ(fArena.Vivos(), 0u);
    // Walking the emptied list must not call the visit at all; any call fails the test.
    lista.Esvazia([&](TRegistroRastreado &) { ADD_FAILURE() << "visita numa lista vazia"; });
}

TEST_F(TRegistroSPEDListEsvaziaTest, DuringTheWalkTheListHoldsOnlyWhatTheVisitsAddedAndThatStays)
{
    {
        TRegistroSPEDList<TRegistroRastreado> lista;
        Enche(lista, 2, &fArena);
        std::vector<size_t> contagens;
        // The first visit sees an empty list and the second sees the one item added by the first.
        // The added items 10 and 11 are not visited in this walk, otherwise each visit would add
        // another and the walk would not end.
        lista.Esvazia([&](TRegistroRastreado &r) {
            contagens.push_back(lista.Count());
            lista.New(fArena).fN = 10 + r.fN;
        });
        EXPECT_EQ(contagens, (std::vector<size_t>{0, 1}));
        ASSERT_EQ(lista.Count(), 2u);
        EXPECT_EQ(lista[0].fN, 10);
        EXPECT_EQ(lista[1].fN, 11);
    }
    EXPECT_EQ(fArena.Vivos(), 0u);
}

TEST_F(TRegistroSPEDListTest, OutOfRangeAccessesRaiseTheListTexts)
{
    TRegistroSPEDList<TRegistroContado> lista;
    try
    {
        // The text carries -1 because the last index of an empty list is its count minus one. FAIL
        // is reached only if nothing was raised.
        lista.Ultimo();
        FAIL() << "Ultimo de uma lista vazia";
    }
    catch (const std::out_of_range &e)
    {
        EXPECT_STREQ(e.what(), "List index out of bounds (-1)");
    }
    lista.New();
    try
    {
        // With one item, 1 is the first index out of range.
        lista.Items(1);
        FAIL() << "Items além do fim";
    }
    catch (const std::out_of_range &e)
    {
        EXPECT_STREQ(e.what(), "Índice fora dos limites");
    }
}

} // namespace
