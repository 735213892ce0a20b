// Results read by name, money and dates read and bound as the program side's own values.
#include "core/data/DBConnection.h"
#include "core/data/DBQuery.h"
#include "testing/TestDatabase.h"

#include <gtest/gtest.h>

#include <optional>

// Runs statements on a real PostgreSQL test database and checks two directions: how a result hands
// back a column asked for by name, and how the program's money, dates and optionals arrive as
// bound parameters. SetUp gives each test an empty t_res, so tests can reuse fixed ids. Where a
// bound value is checked, the server often renders it as text or compares it itself, so a mistake
// shared by binding and reading cannot cancel out. Money is mostly compared through its raw
// integer, which counts ten-thousandths: 2.5 is 25000.
class DBResultTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        KIVO_REQUIRE_DATABASE();
        conn = TestConnection();
        // The table is a permanent one, so a copy left by an earlier test would make the CREATE
        // below fail.
        conn->exec(QStringLiteral("DROP TABLE IF EXISTS t_res"));
        conn->exec(QStringLiteral("CREATE TABLE t_res (id integer primary key, valor numeric(20,4), quando timestamp, "
                                  "dia date, qtde integer)"));
    }
    std::unique_ptr<TDBConnection> conn;
};

TEST_F(DBResultTest, AColumnTheResultLacksRaisesNamingIt)
{
    const TDBResult r = conn->exec(QStringLiteral("SELECT 7 AS codigo, 'x' AS Nome"));
    EXPECT_EQ(r.value(0, QStringLiteral("CODIGO")).toInt(), 7);
    EXPECT_EQ(r.text(0, QStringLiteral("nome")), QStringLiteral("x"));
    // A prefix of a real column, a column that t_res has but this result lacks, and a null name:
    // lookup ignores case but must match the whole name.
    for (const QString &ausente : {QStringLiteral("codig"), QStringLiteral("valor"), QString()})
    {
        try
        {
            (void)r.value(0, ausente);
            ADD_FAILURE() << "no error for " << ausente.toStdString();
        }
        catch (const EDatabaseError &e)
        {
            EXPECT_TRUE(e.message().contains(QLatin1Char('"') + ausente + QLatin1Char('"')))
                << e.message().toStdString();
        }
        EXPECT_THROW((void)r.currency(0, ausente), EDatabaseError);
        EXPECT_EQ(r.columnIndex(ausente), -1);
    }
    // Past the last row the column is still checked, and the value is null.
    EXPECT_TRUE(r.isNull(1, QStringLiteral("codigo")));
    // A row before the first acts like one past the last: the value is null, which integer() turns
    // into 0.
    EXPECT_EQ(r.integer(-1, QStringLiteral("codigo")), 0);
    // The name is checked even where there is no row, so a misspelt column shows up on an empty
    // result too.
    EXPECT_THROW((void)r.value(1, QStringLiteral("outra")), EDatabaseError);
}

TEST_F(DBResultTest, TwoColumnsOfOneNameReadTheFirst)
{
    // PostgreSQL folds the unquoted A to a, so both columns really carry the same name.
    const TDBResult r = conn->exec(QStringLiteral("SELECT 1 AS a, 2 AS A"));
    EXPECT_EQ(r.integer(0, QStringLiteral("a")), 1);
}

// The values beyond a double's 15 digits are the ones a read through double gets wrong.
TEST_F(DBResultTest, NumericReadsExactlyAsCurrency)
{
    struct Caso
    {
        const char *texto;
        int64_t raw;
    };
    // raw is the text with its point moved four places: 0.0001 gives 1, and 922337203685477.5807
    // is the largest amount an int64 can hold.
    const Caso casos[] = {
        {"12345678901.2345", 123456789012345LL},
        {"123456789012345.6789", 1234567890123456789LL},
        {"922337203685477.5807", INT64_MAX},
        {"-98765432109876.5432", -987654321098765432LL},
        {"0.0001", 1},
    };
    int id = 0;
    for (const Caso &c : casos)
        conn->exec(QStringLiteral("INSERT INTO t_res (id, valor) VALUES (:id, CAST(:t AS numeric))"),
                   {P("id", ++id), P("t", QString::fromLatin1(c.texto))});
    // valor * 1 is an expression, so the server reports it without the column's declared (20,4);
    // both forms must read the same. ORDER BY id lines row i up with casos[i].
    const TDBResult r = conn->exec(QStringLiteral("SELECT id, valor, valor * 1 AS calculado FROM t_res ORDER BY id"));
    ASSERT_EQ(r.rows.size(), static_cast<int>(std::size(casos)));
    for (int i = 0; i < r.rows.size(); ++i)
    {
        EXPECT_EQ(r.currency(i, QStringLiteral("valor")).raw(), casos[i].raw) << casos[i].texto;
        EXPECT_EQ(r.currency(i, QStringLiteral("calculado")).raw(), casos[i].raw) << casos[i].texto;
    }
    // Only the first two rows are summed: adding the third, already INT64_MAX, would pass the
    // int64 range.
    const TDBResult soma = conn->exec(QStringLiteral("SELECT sum(valor) AS total FROM t_res WHERE id <= 2"));
    EXPECT_EQ(soma.currency(0, QStringLiteral("total")).raw(), 123456789012345LL + 1234567890123456789LL);
}

TEST_F(DBResultTest, MoneyReadsFromOtherColumnKindsAndNull)
{
    const TDBResult r = conn->exec(QStringLiteral(
        "SELECT NULL::numeric AS nulo, 42::bigint AS inteiro, 2.5::float8 AS flutuante, '7.25'::text AS texto, "
        "'abc'::text AS palavra, 'NaN'::numeric AS nan"));
    EXPECT_EQ(r.currency(0, QStringLiteral("nulo")), Currency());
    EXPECT_EQ(r.currency(0, QStringLiteral("inteiro")), Currency(42));
    EXPECT_EQ(r.currency(0, QStringLiteral("flutuante")), Currency::fromRaw(25000));
    EXPECT_EQ(r.currency(0, QStringLiteral("texto")), Currency::fromRaw(72500));
    // A word and NaN have no amount, so they raise instead of passing as zero, which is what a
    // null gives.
    EXPECT_THROW((void)r.currency(0, QStringLiteral("palavra")), EDatabaseError);
    EXPECT_THROW((void)r.currency(0, QStringLiteral("nan")), EDatabaseError);
}

TEST_F(DBResultTest, RowsCopiedIntoAnotherResultStillReadTheirMoney)
{
    const TDBResult todos = conn->exec(QStringLiteral("SELECT 10.5::numeric AS v UNION ALL SELECT 3.25"));
    TDBResult parte;
    // parte gets only the columns and the rows, so currency() has to find all it needs in those
    // two.
    parte.columns = todos.columns;
    parte.rows << todos.rows[1];
    EXPECT_EQ(parte.currency(0, QStringLiteral("v")), Currency::fromRaw(32500));
}

TEST_F(DBResultTest, CurrencyAndDateTimeBindAndReadBack)
{
    // Above 2^53, so a trip through double would lose the last digits.
    const Currency valor = Currency::fromRaw(1234567890123456789LL);
    const TDateTime quando = EncodeDateTime(2024, 2, 29, 13, 45, 30, 123);
    conn->exec(QStringLiteral("INSERT INTO t_res (id, valor, quando, dia) VALUES (1, :v, :q, :d)"),
               {P("v", valor), P("q", quando), P("d", EncodeDate(2025, 12, 31))});
    const TDBResult r = conn->exec(QStringLiteral(
        "SELECT valor::text AS texto, to_char(quando, 'YYYY-MM-DD HH24:MI:SS.MS') AS hora, dia::text AS diatexto, "
        "valor, quando, dia FROM t_res"));
    ASSERT_EQ(r.rows.size(), 1);
    EXPECT_EQ(r.text(0, QStringLiteral("texto")), QStringLiteral("123456789012345.6789"));
    EXPECT_EQ(r.text(0, QStringLiteral("hora")), QStringLiteral("2024-02-29 13:45:30.123"));
    EXPECT_EQ(r.text(0, QStringLiteral("diatexto")), QStringLiteral("2025-12-31"));
    EXPECT_EQ(r.currency(0, QStringLiteral("valor")), valor);
    EXPECT_TRUE(SameDateTime(r.dateTime(0, QStringLiteral("quando")), quando));
    EXPECT_TRUE(SameDate(r.dateTime(0, QStringLiteral("dia")), EncodeDate(2025, 12, 31)));
    EXPECT_EQ(r.date(0, QStringLiteral("dia")), QDate(2025, 12, 31));
    EXPECT_EQ(r.date(0, QStringLiteral("quando")), QDate(2024, 2, 29));

    // A negative amount and one with fewer decimals compare equal on the server to their own literals.
    const TDBResult c = conn->exec(QStringLiteral("SELECT :a = -0.0001 AS a, :b = 19.9 AS b, :b * 3 AS triplo"),
                                   {P("a", Currency::fromRaw(-1)), P("b", Currency::fromRaw(199000))});
    // Raw -1 is -0.0001, where the whole part is 0 and cannot carry the sign.
    EXPECT_TRUE(c.boolean(0, QStringLiteral("a")));
    EXPECT_TRUE(c.boolean(0, QStringLiteral("b")));
    EXPECT_EQ(c.currency(0, QStringLiteral("triplo")), Currency::fromRaw(597000));
}

TEST_F(DBResultTest, EmptyOptionalAndNoDateBindAsNull)
{
    conn->exec(QStringLiteral("INSERT INTO t_res (id, valor, quando, qtde) VALUES (1, :v, :q, :n)"),
               {P("v", std::optional<Currency>()), P("q", TDateTime()), P("n", std::optional<int>())});
    conn->exec(QStringLiteral("INSERT INTO t_res (id, valor, quando, qtde) VALUES (2, :v, :q, :n)"),
               {P("v", std::optional<Currency>(Currency(5))), P("q", std::optional<TDateTime>(EncodeDate(2026, 1, 2))),
                P("n", std::optional<int>(7))});
    // The server answers IS NULL itself, because reading a null as money or as an integer gives
    // zero and would hide a wrongly bound 0.
    const TDBResult r = conn->exec(QStringLiteral("SELECT valor IS NULL AS v, quando IS NULL AS q, qtde IS NULL AS n, "
                                                  "valor::text AS vt, quando::date::text AS qt, qtde FROM t_res "
                                                  "ORDER BY id"));
    ASSERT_EQ(r.rows.size(), 2);
    EXPECT_TRUE(r.boolean(0, QStringLiteral("v")));
    EXPECT_TRUE(r.boolean(0, QStringLiteral("q")));
    EXPECT_TRUE(r.boolean(0, QStringLiteral("n")));
    EXPECT_EQ(r.text(1, QStringLiteral("vt")), QStringLiteral("5.0000"));
    EXPECT_EQ(r.text(1, QStringLiteral("qt")), QStringLiteral("2026-01-02"));
    EXPECT_EQ(r.integer(1, QStringLiteral("qtde")), 7);
    // Zero and below count as no id and become a null variant; 12 passes through.
    EXPECT_EQ(IdOuNulo(0), QVariant());
    EXPECT_EQ(IdOuNulo(-3), QVariant());
    EXPECT_EQ(IdOuNulo(12), QVariant(12));
}

TEST_F(DBResultTest, DatasetParametersTakeMoneyDatesAndOptionals)
{
    // The two amounts differ by 0.0001, while doubles of this size lie about 0.0156 apart, so a
    // parameter sent as double could not tell the rows apart.
    conn->exec(QStringLiteral("INSERT INTO t_res (id, valor, quando) VALUES (1, 123456789012345.6789, "
                              "'2026-03-04 05:06:07'), (2, 123456789012345.6788, NULL)"));
    TDBQuery q(conn.get());
    q.setSQL(QStringLiteral("SELECT id FROM t_res WHERE valor = :v AND (quando = :q OR :q IS NULL) ORDER BY id"));
    q.setParam(QStringLiteral("v"), Currency::fromRaw(1234567890123456789LL));
    q.setParam(QStringLiteral("q"), EncodeDateTime(2026, 3, 4, 5, 6, 7));
    q.open();
    ASSERT_EQ(q.recordCount(), 1);
    EXPECT_EQ(q.fieldByName(QStringLiteral("id")).asInteger(), 1);

    q.setParam(QStringLiteral("v"), Currency::fromRaw(1234567890123456788LL));
    // A null :q makes the date condition true for both rows, which leaves the amount alone to pick
    // row 2. The query was opened above, and open() must run it again with the new values.
    q.setParam(QStringLiteral("q"), std::optional<TDateTime>());
    q.open();
    ASSERT_EQ(q.recordCount(), 1);
    EXPECT_EQ(q.fieldByName(QStringLiteral("id")).asInteger(), 2);
}
