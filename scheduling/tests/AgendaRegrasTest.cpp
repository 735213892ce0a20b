// The schedule's pure rules: the slot test for a sold item, slot generation, package dates and slot matching.
// Expected values are the cases the schedule's users gave, worked out by hand from the calendar.
#include "scheduling/uAgendaRegras.h"

#include <gtest/gtest.h>

namespace
{
QDate D(int y, int m, int d)
{
    return QDate(y, m, d);
}
} // namespace

// ---- rule 3 ----------------------------------------------------------------------------------------------------

TEST(AgendaRegra3, TableOfSlotsAndItems)
{
    // A and B are animals, GP is the group of the item being sold and OUTRO a different one. The
    // item is for animal A throughout; what changes is the slot and whether the item is dependent.
    constexpr int A = 10, B = 20, GP = 5, OUTRO = 6;
    struct Caso
    {
        const char *nome;
        // State and animal are optional because null has its own meaning: a slot with a null state
        // is refused, not taken as open.
        std::optional<int> estado;
        std::optional<int> animal;
        int produtos, independentes;
        QVector<int> grupos;
        bool dependente;
        bool esperado;
    };
    // An independent item needs a slot with no items that is either open and names no animal, or
    // is reserved (state 3) for A. A dependent item needs the opposite: an open slot of A that
    // already holds at least one independent item. In both cases an empty group list admits any
    // group, and a filled one must contain GP, in any position.
    const Caso casos[] = {
        {"open, empty, no groups", 0, std::nullopt, 0, 0, {}, false, true},
        {"open with a sold item", 0, A, 1, 1, {}, false, false},
        {"open, groups hold P's", 0, std::nullopt, 0, 0, {OUTRO, GP}, false, true},
        {"open, groups of another", 0, std::nullopt, 0, 0, {OUTRO}, false, false},
        {"reserved for A", 3, A, 0, 0, {}, false, true},
        {"reserved for B", 3, B, 0, 0, {}, false, false},
        {"reserved for A, other group", 3, A, 0, 0, {OUTRO}, false, false},
        {"reserved for A with a sold item", 3, A, 1, 1, {}, false, false},
        {"animal received", 1, std::nullopt, 0, 0, {}, false, false},
        {"ready", 2, std::nullopt, 0, 0, {}, false, false},
        {"null state", std::nullopt, std::nullopt, 0, 0, {}, false, false},
        {"dependent P, empty slot", 0, std::nullopt, 0, 0, {}, true, false},
        {"dependent P, slot holds an independent item", 0, A, 1, 1, {}, true, true},
        {"dependent P, slot holds only a dependent item", 0, A, 1, 0, {}, true, false},
        {"dependent P, independent item, groups of another", 0, A, 1, 1, {OUTRO}, true, false},
        {"dependent P, slot of B holding an independent item", 0, B, 1, 1, {}, true, false},
        {"dependent P, received slot with an independent item", 1, A, 1, 1, {}, true, false},
        {"open slot naming B without item", 0, B, 0, 0, {}, false, false},
    };
    for (const Caso &c : casos)
    {
        SCOPED_TRACE(c.nome);
        TSlotRegra s;
        s.estado = c.estado;
        s.animal = c.animal;
        s.produtos = c.produtos;
        s.produtosIndependentes = c.independentes;
        s.grupos = c.grupos;
        // The item is built with group GP and animal A; a failure is reported under the name of
        // its case.
        EXPECT_EQ(PodeReceber(s, TItemRegra{GP, c.dependente, A}), c.esperado);
    }
}

// The same state number reads differently from one family of windows to another: 2 is "Executado"
// in the calendar and "Pronto" on the board, 3 is "Adiado" or "Reservado". A state that a family
// has no word for gives an empty text, and so does an unknown number such as 7.
TEST(AgendaEstados, LabelsPerFamilyOfWindows)
{
    using F = TRotuloEstado;
    // In the calendar a null state reads as open, though PodeReceber refuses such a slot.
    EXPECT_EQ(TextoEstado(std::nullopt, F::Calendario), QStringLiteral("Aberto"));
    EXPECT_EQ(TextoEstado(0, F::Quadro), QString());
    EXPECT_EQ(TextoEstado(2, F::Calendario), QStringLiteral("Executado"));
    EXPECT_EQ(TextoEstado(2, F::Visao), QStringLiteral("Pronto"));
    EXPECT_EQ(TextoEstado(2, F::Quadro), QStringLiteral("Pronto"));
    EXPECT_EQ(TextoEstado(3, F::Calendario), QStringLiteral("Adiado"));
    EXPECT_EQ(TextoEstado(3, F::Geracao), QStringLiteral("Reservado"));
    EXPECT_EQ(TextoEstado(4, F::Calendario), QString());
    EXPECT_EQ(TextoEstado(4, F::Checkout), QStringLiteral("Entregue"));
    EXPECT_EQ(TextoEstado(9, F::Geracao), QStringLiteral("Cancelado"));
    EXPECT_EQ(TextoEstado(9, F::Calendario), QString());
    EXPECT_EQ(TextoEstado(7, F::Geracao), QString());
}

// The template week runs from Monday 1 to Sunday 7 January 2001, both included. The days just
// outside, 31 December and 8 January, are ordinary dates.
TEST(AgendaModelo, TemplateWeekIsTheFirstWeekOf2001)
{
    EXPECT_EQ(SegundaModelo(), D(2001, 1, 1));
    EXPECT_EQ(SegundaModelo().dayOfWeek(), 1);
    EXPECT_TRUE(DataDoModelo(D(2001, 1, 7)));
    EXPECT_FALSE(DataDoModelo(D(2001, 1, 8)));
    EXPECT_FALSE(DataDoModelo(D(2000, 12, 31)));
}

// ---- slot generation -------------------------------------------------------------------------------------------

TEST(AgendaGeracao, AddingTimesAsText)
{
    EXPECT_EQ(IncHoras(QStringLiteral("07:00:00"), QStringLiteral("00:45:00")), QStringLiteral("07:45"));
    EXPECT_EQ(IncHoras(QStringLiteral("10:30:00"), QStringLiteral("00:30:00")), QStringLiteral("11:00"));
    // Seconds are dropped from both times before adding: 09:50 plus 01:15 is 11:05. Added with
    // their seconds they would make 11:06:58.
    EXPECT_EQ(IncHoras(QStringLiteral("09:50:59"), QStringLiteral("01:15:59")), QStringLiteral("11:05"));
    // 13 x 60 + 20 = 800; the 59 seconds do not round up.
    EXPECT_EQ(retornaMinutos(QTime(13, 20, 59)), 800);
}

TEST(AgendaGeracao, APeriodIsCutWhereWholeSlotsFit)
{
    // Steps of 45 minutes from 07:00: the slot starting at 10:00 ends at 10:45, and the next would
    // end at 11:30, past the limit of 11:00, so the last quarter of an hour stays unused.
    const auto h = HorariosDoPeriodo(QTime(7, 0), QTime(11, 0), QTime(0, 45));
    QStringList inicios, fins;
    for (const auto &p : h)
    {
        inicios << p.first.toString(QStringLiteral("HH:mm"));
        fins << p.second.toString(QStringLiteral("HH:mm"));
    }
    EXPECT_EQ(inicios.join(QLatin1Char(' ')), QStringLiteral("07:00 07:45 08:30 09:15 10:00"));
    EXPECT_EQ(fins.last(), QStringLiteral("10:45"));
    // A period exactly one interval long has one start.
    EXPECT_EQ(HorariosDoPeriodo(QTime(13, 0), QTime(13, 30), QTime(0, 30)).size(), 1);
    // 29 minutes cannot hold a slot of 30, so there is no start at all.
    EXPECT_TRUE(HorariosDoPeriodo(QTime(13, 0), QTime(13, 29), QTime(0, 30)).isEmpty());
}

TEST(AgendaGeracao, DefaultsOnOneMondayWithQuantityTwo)
{
    // What is not set here comes from the defaults: a morning of 07:00 to 11:00, an afternoon of
    // 13:00 to 16:00 and an interval of 30 minutes.
    TParametrosGeracao p;
    p.quantidade = 2;
    p.dataInicial = p.dataFinal = D(2024, 3, 4); // a Monday
    p.dias[0] = true;
    ASSERT_EQ(VerificaGeracao(p), std::nullopt);
    const auto plano = PlanoGeracao(p);
    // The plan has one entry per day and period, with the morning before the afternoon.
    ASSERT_EQ(plano.size(), 2);
    EXPECT_TRUE(plano[0].manha);
    EXPECT_FALSE(plano[1].manha);
    // 8 morning starts (07:00 to 10:30) and 6 afternoon starts (13:00 to 15:30), twice each.
    EXPECT_EQ(plano[0].horarios.size(), 16);
    EXPECT_EQ(plano[1].horarios.size(), 12);
    EXPECT_EQ(plano[0].horarios.first().first, QDateTime(D(2024, 3, 4), QTime(7, 0)));
    // The last slot ends exactly at the end of the afternoon, which is allowed.
    EXPECT_EQ(plano[1].horarios.last().second, QDateTime(D(2024, 3, 4), QTime(16, 0)));
}

TEST(AgendaGeracao, OnlyTickedWeekdaysAndPeriodsAreGenerated)
{
    TParametrosGeracao p;
    p.quantidade = 1;
    p.dataInicial = D(2024, 3, 4);
    p.dataFinal = D(2024, 3, 17); // two weeks
    // The weekday array starts at Monday, so index 2 is Wednesday and 6 is Sunday.
    p.dias[2] = true;             // Quarta
    p.dias[6] = true;             // Domingo
    p.tarde = false;
    const auto plano = PlanoGeracao(p);
    // The range holds Wednesdays 6 and 13 and Sundays 10 and 17. They come out in date order, not
    // grouped by weekday, and Sunday is generated like any other day, unlike in the package dates
    // further down.
    ASSERT_EQ(plano.size(), 4);
    EXPECT_EQ(plano[0].dia, D(2024, 3, 6));
    EXPECT_EQ(plano[1].dia, D(2024, 3, 10));
    EXPECT_EQ(plano[3].dia, D(2024, 3, 17));
    for (const auto &g : plano)
        EXPECT_TRUE(g.manha);
    // The copy differs only in its weekdays: with none ticked the plan is empty.
    TParametrosGeracao nenhum = p;
    nenhum.dias[2] = nenhum.dias[6] = false;
    EXPECT_TRUE(PlanoGeracao(nenhum).isEmpty());
}

// Each case takes valid parameters and spoils them in one way, or in two where the order of the
// checks matters. Only the first failing check is told, so a change of order changes what the user
// reads.
TEST(AgendaGeracao, ChecksInTheirOrder)
{
    TParametrosGeracao base;
    base.quantidade = 1;
    base.dataInicial = base.dataFinal = D(2024, 3, 4);
    struct Caso
    {
        const char *nome;
        // Changes a fresh copy of the valid parameters for this case.
        std::function<void(TParametrosGeracao &)> muda;
        const char *mensagem;
    };
    const Caso casos[] = {
        {"morning end equal to start", [](auto &p) { p.finalManha = p.inicioManha; },
         "Data Inicial da manhã não pode ser maior ou igual a data final da manhã!"},
        {"afternoon ending before it starts, only the morning ticked",
         [](auto &p) {
             // The afternoon's times are checked even when that period is not ticked: 12:00 lies
             // before the default start of 13:00.
             p.tarde = false;
             p.finalTarde = QTime(12, 0);
         },
         "Data Inicial da tarde não pode ser maior ou igual a data final da tarde!"},
        {"zero interval", [](auto &p) { p.intervalo = QTime(0, 0); }, "Intervalo não pode ser igual a zero minutos!"},
        {"zero quantity", [](auto &p) { p.quantidade = 0; }, "Quantidade não pode ser menor ou igual zero!"},
        {"afternoon shorter than the interval", [](auto &p) { p.intervalo = QTime(3, 30); },
         "Os intervalo entre a data inicial da tarde e a final não suportam o intervalo escolhido!"},
        {"morning shorter than the interval, afternoon longer",
         [](auto &p) {
             // The morning is 20 minutes long, below the 30-minute interval, while the afternoon
             // is stretched to four hours so that its own check passes.
             p.finalManha = QTime(7, 20);
             p.finalTarde = QTime(17, 0);
         },
         "Os intervalo entre a data inicial da manhã e a final não suportam o intervalo escolhido!"},
        {"dates reversed", [](auto &p) { p.dataFinal = p.dataInicial.addDays(-1); },
         "A data inicial de geração é maior que a data final de geração!"},
        {"zero interval is told before zero quantity",
         [](auto &p) {
             // Both values are wrong, and the interval is the one told.
             p.intervalo = QTime(0, 0);
             p.quantidade = 0;
         },
         "Intervalo não pode ser igual a zero minutos!"},
    };
    for (const Caso &c : casos)
    {
        SCOPED_TRACE(c.nome);
        // Copied anew each time, so one case's change does not carry over to the next.
        TParametrosGeracao p = base;
        c.muda(p);
        const auto r = VerificaGeracao(p);
        ASSERT_TRUE(r.has_value());
        EXPECT_EQ(*r, QString::fromUtf8(c.mensagem));
    }
    // The starting point itself must pass; otherwise a case could be refused for a reason other
    // than its own change. It has no weekday ticked, so that alone is not refused.
    EXPECT_EQ(VerificaGeracao(base), std::nullopt);
}

// ---- package dates ---------------------------------------------------------------------------------------------

TEST(AgendaSugestao, BookingDatesEveryFewDaysSkipSundays)
{
    const bool nenhum[6] = {};
    QDate parou;
    // Four steps of 3 days give 4, 7, 10 and 13 March. The 10th is a Sunday and is dropped without
    // a replacement, so three dates come back for a count of four.
    const auto d = DatasMarcacao(D(2024, 3, 4), 3, 4, nenhum, &parou);
    EXPECT_EQ(d, (QVector<QDate>{D(2024, 3, 4), D(2024, 3, 7), D(2024, 3, 13)}));
    // The last step is reported through the pointer, so that reservations can go on from it.
    EXPECT_EQ(parou, D(2024, 3, 13));
    // Every 7 days from a Sunday: every date is a Sunday.
    EXPECT_TRUE(DatasMarcacao(D(2024, 3, 3), 7, 4, nenhum, &parou).isEmpty());
    // The steps were 3, 10, 17 and 24 March. The last one is reported even though no date was
    // kept.
    EXPECT_EQ(parou, D(2024, 3, 24));
    // One weekday ticked still counts by the period.
    const bool segunda[6] = {true};
    // Monday is ticked, yet both results are Tuesdays: with a single tick the start date and the
    // period decide, not the weekday. The pointer may be left out.
    EXPECT_EQ(DatasMarcacao(D(2024, 3, 5), 7, 2, segunda), (QVector<QDate>{D(2024, 3, 5), D(2024, 3, 12)}));
}

TEST(AgendaSugestao, BookingDatesOnTickedWeekdays)
{
    // Six entries, Monday to Saturday; there is none for Sunday. With two or more ticked, the
    // dates follow the weekdays until the count is reached, and the period of 7 has no effect.
    const bool terQui[6] = {false, true, false, true, false, false};
    // From Friday 8 March 2024: Tuesday 12, Thursday 14, Tuesday 19.
    EXPECT_EQ(DatasMarcacao(D(2024, 3, 8), 7, 3, terQui),
              (QVector<QDate>{D(2024, 3, 12), D(2024, 3, 14), D(2024, 3, 19)}));
}

TEST(AgendaSugestao, ReservationDates)
{
    const QVector<QDate> marc4{D(2024, 3, 4), D(2024, 3, 11), D(2024, 3, 18), D(2024, 3, 25)};
    // Type F goes on from the last booking: 25 March plus 15 days is 9 April, and 15 more is 24
    // April.
    EXPECT_EQ(DatasReserva(marc4, QDate(), QStringLiteral("F"), 2, 15),
              (QVector<QDate>{D(2024, 4, 9), D(2024, 4, 24)}));
    const QVector<QDate> marc3{D(2024, 3, 4), D(2024, 3, 11), D(2024, 3, 18)};
    // 7 and 14 after the first two; 21, 24 (a Sunday, dropped) and 27 on from the 18th.
    EXPECT_EQ(DatasReserva(marc3, QDate(), QStringLiteral("I"), 5, 3),
              (QVector<QDate>{D(2024, 3, 7), D(2024, 3, 14), D(2024, 3, 21), D(2024, 3, 27)}));
    // Fewer reservations than bookings before the latest: only the first ones.
    EXPECT_EQ(DatasReserva(marc3, QDate(), QStringLiteral("I"), 1, 3), (QVector<QDate>{D(2024, 3, 7)}));
    // A single booking: every reservation goes on from it.
    EXPECT_EQ(DatasReserva({D(2024, 3, 4)}, QDate(), QStringLiteral("I"), 2, 2),
              (QVector<QDate>{D(2024, 3, 6), D(2024, 3, 8)}));
    // The type is compared with its case: lower-case letters, an unknown letter and an empty text
    // give no dates.
    for (const char *tipo : {"i", "f", "X", ""})
    {
        SCOPED_TRACE(tipo);
        EXPECT_TRUE(DatasReserva(marc3, QDate(), QString::fromLatin1(tipo), 5, 3).isEmpty());
    }
    EXPECT_TRUE(DatasReserva(marc3, QDate(), QStringLiteral("F"), 0, 3).isEmpty());
    // No booking: the steps start where the booking steps stopped.
    EXPECT_EQ(DatasReserva({}, D(2024, 3, 24), QStringLiteral("F"), 1, 7), (QVector<QDate>{}));
    EXPECT_EQ(DatasReserva({}, D(2024, 3, 24), QStringLiteral("F"), 1, 8), (QVector<QDate>{D(2024, 4, 1)}));
}

TEST(AgendaSugestao, WeekdayNames)
{
    EXPECT_EQ(NomeDiaSemana(D(2024, 3, 4)), QStringLiteral("Segunda"));
    EXPECT_EQ(NomeDiaSemana(D(2024, 3, 9)), QStringLiteral("Sábado"));
    EXPECT_EQ(NomeDiaSemana(D(2024, 3, 10)), QStringLiteral("Domingo"));
}

// ---- matching --------------------------------------------------------------------------------------------------

namespace
{
// Builds a half-hour slot; the number of items defaults to none, which is what a free slot has.
THorarioAgenda H(int id, QDate d, QTime t, std::optional<int> estado, std::optional<int> animal, int prioridade,
                 int sequencia, int produtos = 0)
{
    THorarioAgenda h;
    h.id = id;
    h.inicio = QDateTime(d, t);
    h.fim = QDateTime(d, t.addSecs(1800));
    h.estado = estado;
    h.animal = animal;
    h.prioridade = prioridade;
    h.sequencia = sequencia;
    h.produtos = produtos;
    return h;
}
// A suggestion still without a slot, marked available so that a test can see whether matching
// changes that.
TSugestao S(QDate d, QTime t)
{
    TSugestao s;
    s.data = d;
    s.hora = t;
    s.disponivel = true;
    return s;
}
} // namespace

TEST(AgendaCasamento, PriorityThenSequenceNeverAnotherAnimalsSlot)
{
    const QDate dia = D(2024, 3, 4);
    const QTime nove(9, 0);
    constexpr int REX = 7, TOBY = 8;
    // Slot 4 would win on its order, with priority 1 and sequence 1, but it is reserved for Toby.
    // Slot 5 is free but starts at 10:00.
    const QVector<THorarioAgenda> horarios{
        H(1, dia, nove, 0, std::nullopt, 0, 1),         H(2, dia, nove, 0, std::nullopt, 1, 3),
        H(3, dia, nove, 0, std::nullopt, 1, 2),         H(4, dia, nove, 3, TOBY, 1, 1),
        H(5, dia, QTime(10, 0), 0, std::nullopt, 1, 1),
    };
    QVector<TSugestao> s{S(dia, nove), S(dia, nove), S(dia, nove), S(dia, nove)};
    QSet<int> usados;
    // The set is both read and filled: a slot given to one suggestion is added to it, so the next
    // suggestion at the same time gets another.
    CasaSugestoes(s, horarios, REX, usados);
    // The higher priority number comes first, then the lower sequence: slots 3 and 2 have priority
    // 1 with sequences 2 and 3, and slot 1 with priority 0 comes last.
    EXPECT_EQ(s[0].idAgenda, 3); // priority 1, lower sequence
    EXPECT_EQ(s[1].idAgenda, 2);
    EXPECT_EQ(s[2].idAgenda, 1);
    // An id of 0 means that no slot was found.
    EXPECT_EQ(s[3].idAgenda, 0); // only Toby's reservation is left
    // Taken from the end of the matched slot, 09:00 plus 30 minutes.
    EXPECT_EQ(s[0].horaFinal, QTime(9, 30));
    EXPECT_TRUE(s[3].disponivel); // matching never changes availability
    EXPECT_EQ(usados, (QSet<int>{1, 2, 3}));
}

TEST(AgendaCasamento, ReservedForTheAnimalIsTakenBookedAndUsedSlotsAreNot)
{
    const QDate dia = D(2024, 3, 5);
    const QTime dez(10, 0);
    constexpr int REX = 7, TOBY = 8;
    // The slots that must be passed over have priorities of 5 and 9 or an earlier sequence than
    // Rex's, so slot 13 can be chosen only if the others are ruled out before sorting.
    const QVector<THorarioAgenda> horarios{
        H(11, dia, dez, 0, TOBY, 5, 1, 1),         // Toby's booking
        H(12, dia, dez, 0, std::nullopt, 0, 2, 0), // free but linked earlier in the window
        H(13, dia, dez, 3, REX, 0, 3),             // Rex's reservation
        H(14, dia, dez, 2, std::nullopt, 9, 1),    // finished
    };
    QVector<TSugestao> s{S(dia, dez), S(dia, dez)};
    // Slot 12 is put in the set beforehand, as if an earlier match had taken it.
    QSet<int> usados{12};
    CasaSugestoes(s, horarios, REX, usados);
    EXPECT_EQ(s[0].idAgenda, 13);
    // Once the reservation is used up, nothing suitable is left at 10:00 for the second
    // suggestion.
    EXPECT_EQ(s[1].idAgenda, 0);
    // Another day or another time is never matched.
    QVector<TSugestao> outro{S(dia.addDays(1), dez), S(dia, QTime(10, 30))};
    // An empty set, so that day and time alone can be the reason for finding nothing.
    QSet<int> nada;
    CasaSugestoes(outro, horarios, TOBY, nada);
    EXPECT_EQ(outro[0].idAgenda, 0);
    EXPECT_EQ(outro[1].idAgenda, 0);
}

TEST(AgendaPacote, PendingUses)
{
    // Packages times uses per package, less what is already booked: 2 x 4 - 3 = 5.
    EXPECT_EQ(MarcacoesPendentes(2, 4, 3), 5);
    EXPECT_EQ(MarcacoesPendentes(1, 4, 4), 0);
    // Six bookings against four uses would give -2; the result stops at 0.
    EXPECT_EQ(MarcacoesPendentes(1, 4, 6), 0);
}
