// The weekly board's rules: ISO weeks, the fixed week, new slots and their sequences, the marks, the time change,
// the ordering and the copy of the fixed week onto a week.
#include "scheduling/uAgendaSemanal.h"

#include "scheduling/uAgendaCores.h"
#include "testing/DMTeste.h"

#include <QProcess>

using namespace AgendaSemanal;

// Checks SemanasISO for 2010 to 2040 against a rule that needs just the weekday of 1 January and
// the leap year.
TEST(SemanaISO, WeeksOfTheYear)
{
    // Years with 53 ISO weeks are those starting on a Thursday, or leap years starting on a Wednesday.
    for (int ano = 2010; ano <= 2040; ++ano)
    {
        SCOPED_TRACE(ano);
        const int inicio = QDate(ano, 1, 1).dayOfWeek();
        const bool bissexto = QDate::isLeapYear(ano);
        // 2026 starts on a Thursday and has 53 weeks; 2020 is a leap year starting on a Wednesday
        // and has 53 too; 2025 also starts on a Wednesday but is no leap year, so it has 52.
        const int esperado = (inicio == 4 || (bissexto && inicio == 3)) ? 53 : 52;
        EXPECT_EQ(SemanasISO(ano), esperado);
    }
    EXPECT_EQ(SemanasISO(2025), 52);
    EXPECT_EQ(SemanasISO(2026), 53);
}

TEST(SemanaISO, DateOfWeekAndWeekday)
{
    struct
    {
        int ano, semana, dia;
        QDate data;
    } casos[] = {
        {2026, 53, 4, QDate(2026, 12, 31)}, // date -d 2026-12-31 +%G-W%V-%u: 2026-W53-4
        {2025, 1, 1, QDate(2024, 12, 30)},  // 2024-12-30 is 2025-W01-1
        {2021, 1, 1, QDate(2021, 1, 4)},    // 2021-01-01 still belongs to 2020-W53
        {2024, 10, 1, QDate(2024, 3, 4)},   {2024, 10, 7, QDate(2024, 3, 10)},
    };
    // Each case is checked in both directions: year, week and weekday to the date, then the date
    // back through Qt's own calendar.
    for (const auto &c : casos)
    {
        SCOPED_TRACE(c.data.toString(Qt::ISODate).toStdString());
        EXPECT_EQ(DataDaSemana(c.ano, c.semana, c.dia), c.data);
        // weekNumber hands back the ISO year here, which can differ from the calendar year: 30
        // December 2024 gives 2025.
        int anoIso = 0;
        EXPECT_EQ(c.data.weekNumber(&anoIso), c.semana);
        EXPECT_EQ(anoIso, c.ano);
        EXPECT_EQ(c.data.dayOfWeek(), c.dia);
    }
}

// Compares the week arithmetic with a source outside both this program and Qt, the system's date
// command.
TEST(SemanaISO, SystemCalendarAgrees)
{
    QProcess p;
    p.start(QStringLiteral("date"), {QStringLiteral("-d"), QStringLiteral("2026-12-31"), QStringLiteral("+%V")});
    // A command that cannot start, takes over five seconds or rejects the -d option skips the
    // test, since that says nothing about the code under test.
    if (!p.waitForFinished(5000) || p.exitCode() != 0)
        GTEST_SKIP() << "date not available";
    const int semana = QString::fromLatin1(p.readAllStandardOutput()).trimmed().toInt();
    // 31 December 2026 is a Thursday and so lies in the last ISO week of its own year; its week
    // number is therefore the number of weeks. This does not hold for every year, as 31 December
    // can belong to week 1 of the next.
    EXPECT_EQ(semana, SemanasISO(2026));
    EXPECT_EQ(DataDaSemana(2026, semana, 4), QDate(2026, 12, 31));
}

// 1 January 2001 was a Monday, so within the fixed week the weekday number and the day of the
// month are the same.
TEST(SemanaFixa, MondayIsFirstOfJanuary2001)
{
    EXPECT_EQ(DataFixa(1), QDate(2001, 1, 1));
    EXPECT_EQ(DataFixa(1).dayOfWeek(), 1);
    EXPECT_EQ(DataFixa(7), QDate(2001, 1, 7));
    EXPECT_EQ(DataFixa(7).dayOfWeek(), 7);
}

// Fixture for the board's rules without a window: each test gets a prepared database and its own
// board. Tests set up and read rows by SQL, and call the board just for the rule being checked.
class AgendaSemanalTest : public TTesteComDM
{
protected:
    void SetUp() override
    {
        KIVO_REQUIRE_DATABASE();
        prepara(bdEsquema);
        // Built after prepara, as it works on the connection of the data module.
        board = std::make_unique<TAgendaSemanal>(dm->unConn, 0);
    }
    // Inserts a slot by plain SQL, so that the starting rows do not depend on the board's own
    // sequence rules, and returns its id. State and priority are not given, and no agenda_pet row
    // is made; `extra` is the caption.
    int slot(const QString &inicio, int seq, const QString &extra = QString())
    {
        // The id is drawn first because the insert needs it and the test goes on using it.
        const int id = conta(QStringLiteral("SELECT gera_id('seq_agenda_id')"));
        // Each arg() fills the lowest marker left, in all its places, so %3 gives start and finish
        // the same time. Column name and value of the caption are added together or not at all.
        // The caption goes in last, so a percent mark inside it is not taken for a marker by a
        // later arg().
        admin->exec(QStringLiteral("INSERT INTO agenda (id, id_ti_agenda, age_start_age, age_finish, age_sequencia%1) "
                                   "VALUES (%2, 13002, '%3', '%3', %4%5)")
                        .arg(extra.isEmpty() ? QString() : QStringLiteral(", age_caption"))
                        .arg(id)
                        .arg(inicio)
                        .arg(seq)
                        .arg(extra.isEmpty() ? QString() : QStringLiteral(", ") + QuoteLiteral(extra)));
        return id;
    }
    // Start and sequence as one text, such as 2026-03-02 07:00/1, so that one comparison covers
    // the pair that decides a slot's place in the day.
    QString inicioSeq(int id)
    {
        return valor(QStringLiteral("SELECT to_char(age_start_age, 'YYYY-MM-DD HH24:MI') || '/' || age_sequencia "
                                    "FROM agenda WHERE id = %1")
                         .arg(id));
    }
    std::unique_ptr<TAgendaSemanal> board;
};

TEST_F(AgendaSemanalTest, NewEmptySlotTakesSevenOClockOrTheNextSequence)
{
    // No start is passed, as when no row is selected, so the day's default of 07:00 applies.
    const int vazio = board->NovoHorarioVazio(QDate(2026, 3, 2), std::nullopt);
    EXPECT_EQ(inicioSeq(vazio), QStringLiteral("2026-03-02 07:00/1"));
    // One null column would turn the whole concatenation into null, so this also proves that all
    // five fields are filled.
    EXPECT_EQ(valor(QStringLiteral("SELECT id_ti_agenda || '/' || age_state || '/' || age_eventtype || '/' || "
                                   "age_prioridade || '/' || age_buscar FROM agenda WHERE id = %1")
                        .arg(vazio)),
              QStringLiteral("13002/0/0/0/false"));

    slot(QStringLiteral("2026-03-03 09:00"), 1);
    slot(QStringLiteral("2026-03-03 09:00"), 2);
    // With a start passed, the slot joins that time behind the two already there: sequences 1 and
    // 2 are taken, so it gets 3.
    const int terceiro = board->NovoHorarioVazio(QDate(2026, 3, 3), QDateTime(QDate(2026, 3, 3), QTime(9, 0)));
    EXPECT_EQ(inicioSeq(terceiro), QStringLiteral("2026-03-03 09:00/3"));
}

TEST_F(AgendaSemanalTest, ReadyTwiceLeavesNull)
{
    const int id = slot(QStringLiteral("2026-03-02 08:00"), 1);
    board->Pronto(id);
    EXPECT_EQ(valor(QStringLiteral("SELECT age_state FROM agenda WHERE id = %1").arg(id)), QStringLiteral("2"));
    // The second call does not go back to 0: the state becomes null, which later has to be asked
    // for with IS NULL because a comparison with = never matches it.
    board->Pronto(id);
    EXPECT_EQ(conta(QStringLiteral("SELECT count(*) FROM agenda WHERE id = %1 AND age_state IS NULL").arg(id)), 1);
    // After three calls the mark stands at 1, as a switch going 1, 0, 1 would leave it.
    board->Prioridade(id);
    board->Prioridade(id);
    board->Prioridade(id);
    EXPECT_EQ(valor(QStringLiteral("SELECT age_prioridade FROM agenda WHERE id = %1").arg(id)), QStringLiteral("1"));
}

// The marks live in agenda_pet and not in the slot. Whichever mark comes first creates the row,
// and the later ones must find and update it.
TEST_F(AgendaSemanalTest, CheckInOutAndCallUseOnePetRow)
{
    const int id = slot(QStringLiteral("2026-03-02 08:00"), 1);
    // Just a time is passed; the date, 2 March, comes from the slot's start.
    board->MarcaCheckout(id, QTime(10, 15));
    // Without a check-in the check-out stands for both times.
    EXPECT_EQ(valor(QStringLiteral("SELECT to_char(age_pet_checkin_data_hora, 'YYYY-MM-DD HH24:MI') || '|' || "
                                   "to_char(age_pet_checkout_data_hora, 'YYYY-MM-DD HH24:MI') FROM agenda_pet "
                                   "WHERE id_agenda = %1")
                        .arg(id)),
              QStringLiteral("2026-03-02 10:15|2026-03-02 10:15"));
    // The real check-in replaces the 10:15 that the check-out had put there.
    board->MarcaCheckin(id, QTime(8, 5));
    // No time clears the check-out and leaves the check-in as it is.
    board->MarcaCheckout(id, std::nullopt);
    board->Ligou(id);
    EXPECT_EQ(conta(QStringLiteral("SELECT count(*) FROM agenda_pet WHERE id_agenda = %1").arg(id)), 1);
    // The coalesce is needed because a null check-out would otherwise make the whole text null.
    EXPECT_EQ(valor(QStringLiteral("SELECT to_char(age_pet_checkin_data_hora, 'HH24:MI') || '|' || "
                                   "coalesce(age_pet_checkout_data_hora::text, 'nulo') || '|' || "
                                   "age_pet_ligacao_realizada FROM agenda_pet WHERE id_agenda = %1")
                        .arg(id)),
              QStringLiteral("08:05|nulo|true"));
    // The call mark is a switch: the second use takes it back to false in the same row.
    board->Ligou(id);
    EXPECT_EQ(valor(QStringLiteral("SELECT age_pet_ligacao_realizada FROM agenda_pet WHERE id_agenda = %1").arg(id)),
              QStringLiteral("false"));
}

// The refusal comes from the database's foreign key, not from a check in the test, and reaches the
// caller as EDatabaseError.
TEST_F(AgendaSemanalTest, DeletingASlotWithPetRowIsRefused)
{
    const int id = slot(QStringLiteral("2026-03-02 08:00"), 1);
    // This creates the agenda_pet row that refers to the slot and blocks its deletion.
    board->Ligou(id);
    try
    {
        board->ApagaHorario(id);
        // Reached just when no exception came; without it a deletion that went through would not
        // be reported here.
        FAIL() << "deleted a slot that has a pet row";
    }
    catch (const EDatabaseError &e)
    {
        // Any other database error must not pass for the expected refusal, so the kind is checked
        // and the SQL state printed if it differs.
        EXPECT_TRUE(e.isForeignKeyViolation()) << e.sqlState().toStdString();
    }
    EXPECT_EQ(conta(QStringLiteral("SELECT count(*) FROM agenda WHERE id = %1").arg(id)), 1);
    const int livre = slot(QStringLiteral("2026-03-02 09:00"), 1);
    // The same board must still work after the refused deletion; this slot has no agenda_pet row
    // and can go.
    board->ApagaHorario(livre);
    EXPECT_EQ(conta(QStringLiteral("SELECT count(*) FROM agenda WHERE id = %1").arg(livre)), 0);
}

// A slot moved to a taken time goes in front: it gets sequence 1, and those already there move up
// by one.
TEST_F(AgendaSemanalTest, TimeChangeShiftsTheSlotsAtTheNewTime)
{
    const int a = slot(QStringLiteral("2026-03-02 10:00"), 1);
    const int b = slot(QStringLiteral("2026-03-02 10:00"), 2);
    const int s = slot(QStringLiteral("2026-03-02 08:00"), 1);
    // Before: a is 10:00/1 and b is 10:00/2. Afterwards s is 10:00/1, a is 10:00/2 and b is
    // 10:00/3.
    board->MudaHora(s, QTime(10, 0));
    EXPECT_EQ(inicioSeq(s), QStringLiteral("2026-03-02 10:00/1"));
    EXPECT_EQ(inicioSeq(a), QStringLiteral("2026-03-02 10:00/2"));
    EXPECT_EQ(inicioSeq(b), QStringLiteral("2026-03-02 10:00/3"));
    // Start and sequence together must stay unique, or the order of the day would no longer be
    // defined; the query counts the pairs that occur more than once.
    EXPECT_EQ(conta(QStringLiteral("SELECT count(*) FROM (SELECT age_start_age, age_sequencia FROM agenda "
                                   "GROUP BY 1, 2 HAVING count(*) > 1) x")),
              0);
    // A free time just takes sequence 1.
    board->MudaHora(b, QTime(11, 30));
    EXPECT_EQ(inicioSeq(b), QStringLiteral("2026-03-02 11:30/1"));
}

// Ordena moves a slot one place, down when the second argument is true and up when false; the
// third selects the rules of the fixed week. It returns whether anything moved. The parts build on
// each other's rows, so their order matters.
TEST_F(AgendaSemanalTest, OrderingTable)
{
    // Same start: the two exchange sequences.
    const int a = slot(QStringLiteral("2026-03-02 09:00"), 1);
    const int b = slot(QStringLiteral("2026-03-02 09:00"), 2);
    EXPECT_TRUE(board->Ordena(a, true, false));
    EXPECT_EQ(inicioSeq(a), QStringLiteral("2026-03-02 09:00/2"));
    EXPECT_EQ(inicioSeq(b), QStringLiteral("2026-03-02 09:00/1"));
    // Different start, real week: start and sequence are exchanged.
    const int c = slot(QStringLiteral("2026-03-02 10:00"), 4);
    // The neighbour above is a, at 09:00/2. The pairs are swapped whole, so c takes 09:00/2 and a
    // takes 10:00/4, gaps in the numbering included.
    EXPECT_TRUE(board->Ordena(c, false, false));
    EXPECT_EQ(inicioSeq(c), QStringLiteral("2026-03-02 09:00/2"));
    EXPECT_EQ(inicioSeq(a), QStringLiteral("2026-03-02 10:00/4"));
    // No neighbour: nothing.
    EXPECT_FALSE(board->Ordena(a, true, false));

    // Fixed week down: half an hour later with sequence 1, the slots there move up.
    const int f1 = slot(QStringLiteral("2001-01-01 08:00"), 1);
    const int f2 = slot(QStringLiteral("2001-01-01 08:30"), 1);
    // 08:00 plus half an hour is 08:30, where f2 already has sequence 1; f1 takes that place and
    // f2 becomes 2.
    EXPECT_TRUE(board->Ordena(f1, true, true));
    EXPECT_EQ(inicioSeq(f1), QStringLiteral("2001-01-01 08:30/1"));
    EXPECT_EQ(inicioSeq(f2), QStringLiteral("2001-01-01 08:30/2"));
    // Fixed week up: the neighbour's start with the next sequence there.
    const int f3 = slot(QStringLiteral("2001-01-01 11:00"), 1);
    // Upwards the step is not half an hour: from 11:00 the slot goes straight to the nearest
    // earlier start, 08:30, and behind sequences 1 and 2 there.
    EXPECT_TRUE(board->Ordena(f3, false, true));
    EXPECT_EQ(inicioSeq(f3), QStringLiteral("2001-01-01 08:30/3"));
    // The last slot of 23:30 cannot go down: the target hour would be 0.
    const int tarde = slot(QStringLiteral("2001-01-02 23:30"), 1);
    // An earlier slot on the same day, which must not count as a neighbour when moving down.
    slot(QStringLiteral("2001-01-02 22:00"), 1);
    const int ultimo = slot(QStringLiteral("2001-01-02 23:30"), 2);
    EXPECT_TRUE(board->Ordena(tarde, true, true)); // same start: sequences exchanged
    // Now tarde is the last of its day, and 23:30 plus half an hour would be 00:00, so the move is
    // refused and the two checks below find both slots unchanged.
    EXPECT_FALSE(board->Ordena(tarde, true, true));
    EXPECT_EQ(inicioSeq(tarde), QStringLiteral("2001-01-02 23:30/2"));
    EXPECT_EQ(inicioSeq(ultimo), QStringLiteral("2001-01-02 23:30/1"));
}

// The copy first empties the target week, then repeats each fixed slot on the same weekday. The
// rows around it test the limits: a booked slot inside, one just after the week, and fixed slots
// on the first and last day.
TEST_F(AgendaSemanalTest, TemplateCopyReplacesTheWeek)
{
    // Week 10 of 2026: Monday 2 March to Sunday 8 March.
    const int booked = slot(QStringLiteral("2026-03-04 10:00"), 1, QStringLiteral("OLD"));
    // Gives the slot an agenda_pet row, which would block a plain deletion; the copy has to remove
    // that row as well.
    board->Ligou(booked);
    // Monday 9 March, the first day after the target week, so an upper limit one day too far would
    // delete it.
    const int fora = slot(QStringLiteral("2026-03-09 10:00"), 1, QStringLiteral("NEXT WEEK"));
    slot(QStringLiteral("2001-01-01 08:00"), 1, QStringLiteral("REX (MARIA)"));
    slot(QStringLiteral("2001-01-01 08:00"), 2, QStringLiteral("TOBY (JOAO)"));
    slot(QStringLiteral("2001-01-07 15:45"), 1, QStringLiteral("DOMINGO"));

    board->CopiaFixaParaSemana(2026, 10);

    EXPECT_EQ(conta(QStringLiteral("SELECT count(*) FROM agenda WHERE id = %1").arg(booked)), 0);
    EXPECT_EQ(conta(QStringLiteral("SELECT count(*) FROM agenda_pet")), 0);
    EXPECT_EQ(conta(QStringLiteral("SELECT count(*) FROM agenda WHERE id = %1").arg(fora)), 1);
    // The range ends before 9 March 00:00, so all of Sunday is included. Sunday 7 January becomes
    // Sunday 8 March, and sequences 1 and 2 at 08:00 are kept. The copies have state 0; a null
    // state would drop the row from the text, because string_agg skips nulls.
    EXPECT_EQ(valor(QStringLiteral("SELECT string_agg(to_char(age_start_age, 'YYYY-MM-DD HH24:MI') || '/' || "
                                   "age_sequencia || '/' || age_caption || '/' || age_state, ',' ORDER BY "
                                   "age_start_age, age_sequencia) FROM agenda WHERE age_start_age >= '2026-03-02' "
                                   "AND age_start_age < '2026-03-09'")),
              QStringLiteral("2026-03-02 08:00/1/REX (MARIA)/0,2026-03-02 08:00/2/TOBY (JOAO)/0,"
                             "2026-03-08 15:45/1/DOMINGO/0"));
    // The fixed week stays.
    EXPECT_EQ(conta(QStringLiteral("SELECT count(*) FROM agenda WHERE age_start_age < '2001-01-08'")), 3);
}

TEST(AgendaCores, WindowsColourAndSaveRules)
{
    // The stored value keeps red in the lowest byte and blue in the highest: 146 + 208 * 256 + 80
    // * 65536 = 5296274.
    EXPECT_EQ(AgendaCores::CorDoValor(5296274), QColor(146, 208, 80));
    EXPECT_EQ(AgendaCores::ValorDaCor(QColor(146, 208, 80)), 5296274);
    // Pure red and pure blue show the byte order; with the two swapped, both results would be
    // exchanged.
    EXPECT_EQ(AgendaCores::ValorDaCor(QColor(255, 0, 0)), 255);
    EXPECT_EQ(AgendaCores::ValorDaCor(QColor(0, 0, 255)), 0xFF0000);
    // The end is the next full hour after the start: 10:20 gives 11:00, 10:00 also gives 11:00 and
    // not itself, and 23:15 runs into midnight of the next day.
    EXPECT_EQ(AgendaCores::FimDoCompromisso(QDateTime(QDate(2026, 3, 2), QTime(10, 20))),
              QDateTime(QDate(2026, 3, 2), QTime(11, 0)));
    EXPECT_EQ(AgendaCores::FimDoCompromisso(QDateTime(QDate(2026, 3, 2), QTime(10, 0))),
              QDateTime(QDate(2026, 3, 2), QTime(11, 0)));
    EXPECT_EQ(AgendaCores::FimDoCompromisso(QDateTime(QDate(2026, 3, 2), QTime(23, 15))),
              QDateTime(QDate(2026, 3, 3), QTime(0, 0)));
    // A ticked box gives 2 whatever was there. Unticked, 2 goes back to 0 and a null becomes 0,
    // while 1 and 3 stay, so saving does not lose a state that the box cannot show.
    struct
    {
        bool ticked;
        QVariant antes;
        int depois;
    } estados[] = {{true, 0, 2}, {true, 3, 2}, {false, 2, 0}, {false, 3, 3}, {false, 1, 1}, {false, QVariant(), 0}};
    for (const auto &e : estados)
        EXPECT_EQ(AgendaCores::EstadoAoGravar(e.ticked, e.antes), e.depois)
            << e.ticked << e.antes.toString().toStdString();
    // State 2 brings its green and state 0 brings white, 16777215; for state 1 the colour already
    // there is kept.
    EXPECT_EQ(AgendaCores::CorAoMudarEstado(2, 255).toInt(), 5296274);
    EXPECT_EQ(AgendaCores::CorAoMudarEstado(0, 5296274).toInt(), 16777215);
    EXPECT_EQ(AgendaCores::CorAoMudarEstado(1, 255).toInt(), 255);
}

// Saves the data page and reads it back, first filled and then cleared.
TEST_F(AgendaSemanalTest, TheDataPageReadsBackWhatItSavedWithTheAddressesPerson)
{
    // Parents come before the rows that refer to them: person, address, group, subgroup, kind, and
    // last the animal 9601 of person 9101.
    admin->execScript(QStringLiteral(
        "INSERT INTO pessoa (id, pes_nome) VALUES (9101, 'MARIA');"
        "INSERT INTO pessoa_endereco (id, id_pessoa, id_ti_tipo_endereco) VALUES (9201, 9101, 2001);"
        "INSERT INTO propriedade_grupo (id, prop_gru_descricao) VALUES (9301, 'ANIMAIS');"
        "INSERT INTO propriedade_subgrupo (id, id_propriedade_grupo, prop_sub_descricao) VALUES (9401, 9301, 'CAO');"
        "INSERT INTO propriedade (id, id_propriedade_subgrupo, prop_descricao) VALUES (9501, 9401, 'POODLE');"
        "INSERT INTO pessoa_propriedade (id, id_pessoa, id_propriedade, pes_pro_nome) VALUES (9601, 9101, 9501, "
        "'REX');"));
    const int id = slot(QStringLiteral("2026-03-02 09:30"), 1);
    board->GravaDados(id, 9601, true, QStringLiteral("REX(MARIA)"), QStringLiteral("SO BANHO"), 9201);
    std::optional<TDadosSlot> d = board->LeDados(id);
    ASSERT_TRUE(d.has_value());
    EXPECT_EQ(d->texto, QStringLiteral("REX(MARIA)"));
    EXPECT_EQ(d->animal, 9601);
    EXPECT_EQ(d->endereco, 9201);
    // The person was not passed to GravaDados; it is found through the address, 9201 to 9101.
    EXPECT_EQ(d->pessoa, 9101);
    EXPECT_TRUE(d->buscar);
    EXPECT_EQ(d->obs, QStringLiteral("SO BANHO"));
    // GravaDados does not receive a start, so the slot must still have the one it was created
    // with.
    EXPECT_EQ(d->inicio, QDateTime(QDate(2026, 3, 2), QTime(9, 30)));
    EXPECT_EQ(board->NomePessoa(d->pessoa), QStringLiteral("MARIA"));

    // Cleared: the ids are stored as null, and no address means no person.
    board->GravaDados(id, 0, false, QString(), QString(), 0);
    EXPECT_EQ(conta(QStringLiteral("SELECT count(*) FROM agenda WHERE id = %1 AND id_pessoa_propriedade IS NULL AND "
                                   "id_pessoa_endereco IS NULL")
                        .arg(id)),
              1);
    d = board->LeDados(id);
    ASSERT_TRUE(d.has_value());
    // Null ids come back as 0, the same value that was passed in to clear them.
    EXPECT_EQ(d->animal, 0);
    EXPECT_EQ(d->pessoa, 0);
    EXPECT_FALSE(d->buscar);
    // An unknown slot gives an empty optional and an unknown person an empty name; neither raises
    // an error.
    EXPECT_FALSE(board->LeDados(id + 1000).has_value());
    EXPECT_TRUE(board->NomePessoa(9999).isEmpty());
}
