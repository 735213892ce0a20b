// Datasets: cached updates applied as parameterised statements, master-detail and field conversions.
#include "core/data/DBQuery.h"
#include "core/data/DatasetModel.h"
#include "testing/TestDatabase.h"

#include <QAbstractItemModelTester>

#include <gtest/gtest.h>

#include <algorithm>

// Checks datasets over a live server: rows are read into TDBQuery, changed in memory and written
// only when applyUpdates() runs, after which the tables are read directly to compare. SetUp builds
// a parent table t_cab and a child table t_item with known rows, which the master-detail, cancel
// and grid tests share. DBQueryExactTest has a table of its own with more digits than a double can
// hold and follows them through reading, editing and writing. The usual order is open, edit or
// append, set the values, post, applyUpdates and commitUpdates.
class DBQueryTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        KIVO_REQUIRE_DATABASE();
        conn = TestConnection();
        // The child table is dropped first because its foreign key would stop the parent's
        // removal. The rows of t_cab are given ids 1 and 2 explicitly, so the first number taken
        // from the sequence is 10.
        conn->execScript(QStringLiteral(
            "DROP TABLE IF EXISTS t_item; DROP TABLE IF EXISTS t_cab; DROP SEQUENCE IF EXISTS seq_t_cab;"
            "CREATE SEQUENCE seq_t_cab START 10;"
            "CREATE TABLE t_cab (id integer primary key default nextval('seq_t_cab'), nome varchar(40) not null, "
            "ativo boolean default true, valor numeric(15,2));"
            "CREATE TABLE t_item (id serial primary key, id_cab integer references t_cab(id) on delete cascade, "
            "descricao varchar(40));"
            "INSERT INTO t_cab (id, nome, valor) VALUES (1, 'um', 1.5), (2, 'dois', 2.25);"
            "INSERT INTO t_item (id_cab, descricao) VALUES (1, 'a'), (1, 'b'), (2, 'c');"));
    }
    // Goes through the connection and not the dataset, so it tells what is stored and not what is
    // pending. The statement must return at least one row.
    int count(const QString &sql) { return conn->exec(sql).rows[0][0].toInt(); }
    std::unique_ptr<TDBConnection> conn;
};

TEST_F(DBQueryTest, AppendEditDeleteAreAppliedOnlyOnApply)
{
    TDBQuery q(conn.get());
    // The table goes by an alias and calc is computed, so the dataset must work out by itself
    // which table and columns it can write.
    q.setSQL(QStringLiteral("SELECT c.id, c.nome, c.ativo, c.valor, upper(c.nome) AS calc FROM t_cab c ORDER BY c.id"));
    q.open();
    ASSERT_EQ(q.recordCount(), 2);
    EXPECT_EQ(q.updatingTable(), QStringLiteral("t_cab"));

    q.append();
    q.fieldByName(QStringLiteral("nome")).setAsString(QStringLiteral("três"));
    q.post();
    q.first();
    q.edit();
    q.fieldByName(QStringLiteral("valor")).setAsFloat(9.75);
    // The dataset takes a value for the computed column but must leave it out of the UPDATE: t_cab
    // has no column calc, and the server would refuse the statement.
    q.fieldByName(QStringLiteral("calc")).setAsString(QStringLiteral("ignorado"));
    q.post();
    q.next();
    q.deleteRecord();
    // Two rows read, one appended and one deleted make two again; the table also still has its
    // two, for nothing has been sent.
    EXPECT_EQ(q.recordCount(), 2);
    EXPECT_EQ(count(QStringLiteral("SELECT count(*) FROM t_cab")), 2);

    q.applyUpdates();
    q.commitUpdates();
    EXPECT_FALSE(q.updatesPending());
    EXPECT_EQ(conn->exec(QStringLiteral("SELECT valor FROM t_cab WHERE id = 1")).rows[0][0].toDouble(), 9.75);
    EXPECT_EQ(count(QStringLiteral("SELECT count(*) FROM t_cab WHERE id = 2")), 0);
    // the server's default and the sequence came back into the appended row
    ASSERT_TRUE(q.locate(QStringLiteral("nome"), QStringLiteral("três")));
    // The id was never set here: it is the sequence's first value, read back from the server after
    // the insert.
    EXPECT_EQ(q.fieldByName(QStringLiteral("id")).asInteger(), 10);
    EXPECT_TRUE(q.fieldByName(QStringLiteral("ativo")).asBoolean());
}

TEST_F(DBQueryTest, CancelUpdatesRestoresTheRowsRead)
{
    TDBQuery q(conn.get());
    q.setSQL(QStringLiteral("SELECT * FROM t_cab ORDER BY id"));
    q.open();
    q.edit();
    q.setValue(QStringLiteral("nome"), QStringLiteral("mudado"));
    q.post();
    q.append();
    q.setValue(QStringLiteral("nome"), QStringLiteral("novo"));
    // The appended row has not been posted; cancelling must drop it as well as the posted edit.
    q.cancelUpdates();
    EXPECT_EQ(q.recordCount(), 2);
    q.first();
    EXPECT_EQ(q.fieldByName(QStringLiteral("nome")).asString(), QStringLiteral("um"));
}

TEST_F(DBQueryTest, FailedApplyLeavesTheRowsPendingAndTheDatabaseUntouched)
{
    TDBQuery q(conn.get());
    q.setSQL(QStringLiteral("SELECT * FROM t_cab ORDER BY id"));
    q.open();
    q.append();
    q.setValue(QStringLiteral("id"), 1); // duplicate key
    q.setValue(QStringLiteral("nome"), QStringLiteral("x"));
    q.post();
    // The transaction is the caller's, so a failing applyUpdates() leaves the rollback to the
    // caller.
    conn->startTransaction();
    EXPECT_THROW(q.applyUpdates(), EDatabaseError);
    conn->rollback();
    // The changes must survive the failure, so that the user can correct the key and apply again.
    EXPECT_TRUE(q.updatesPending());
    EXPECT_EQ(count(QStringLiteral("SELECT count(*) FROM t_cab")), 2);
}

TEST_F(DBQueryTest, UpdateOfARowChangedElsewhereIsReported)
{
    TDBQuery q(conn.get());
    q.setSQL(QStringLiteral("SELECT * FROM t_cab WHERE id = 1"));
    q.open();
    // The row vanishes behind the dataset's back after it was read. The UPDATE then matches no
    // row, which SQL does not count as an error, so the dataset has to check the number of rows
    // changed and raise.
    conn->exec(QStringLiteral("DELETE FROM t_cab WHERE id = 1"));
    q.edit();
    q.setValue(QStringLiteral("nome"), QStringLiteral("perdido"));
    EXPECT_THROW(q.applyUpdates(), EDatabaseError);
}

TEST_F(DBQueryTest, CustomStatementsTakeNewAndOldValues)
{
    TDBQuery q(conn.get());
    q.setSQL(QStringLiteral("SELECT id, nome FROM t_cab ORDER BY id"));
    // :nome takes the new value and :OLD_id the value as read, so that the row is found even if
    // its key was edited. The added "!" proves that this statement ran and not a generated one.
    q.setSQLUpdate(QStringLiteral("UPDATE t_cab SET nome = :nome || '!' WHERE id = :OLD_id"));
    q.open();
    q.edit();
    q.setValue(QStringLiteral("nome"), QStringLiteral("editado"));
    // No post() was called: applyUpdates() takes the edit still open along with it.
    q.applyUpdates();
    EXPECT_EQ(conn->exec(QStringLiteral("SELECT nome FROM t_cab WHERE id = 1")).rows[0][0].toString(),
              QStringLiteral("editado!"));
}

TEST_F(DBQueryTest, DetailFollowsTheMastersCurrentRow)
{
    TDBQuery master(conn.get());
    // The alias gives the master's key the name that the detail uses both as placeholder and as
    // link field.
    master.setSQL(QStringLiteral("SELECT id AS id_cab, nome FROM t_cab ORDER BY id"));
    TDBQuery detail(conn.get());
    detail.setSQL(QStringLiteral("SELECT * FROM t_item WHERE id_cab = :id_cab ORDER BY id"));
    detail.setMasterSource(&master, {QStringLiteral("id_cab")});
    master.open();
    detail.open();
    EXPECT_EQ(detail.recordCount(), 2);
    // Nothing asks the detail to read again; moving the master does it. Row 1 has the items a and
    // b, row 2 only c.
    master.next();
    EXPECT_EQ(detail.recordCount(), 1);
    EXPECT_EQ(detail.fieldByName(QStringLiteral("descricao")).asString(), QStringLiteral("c"));
}

TEST_F(DBQueryTest, FieldConversions)
{
    // The settings are global to the process and decide how numbers become text, so the separator
    // is fixed before any conversion.
    FormatSettings().decimalSeparator = QLatin1Char(',');
    TDBQuery q(conn.get());
    q.setSQL(QStringLiteral("SELECT 2.5::numeric AS n, true AS b, NULL::integer AS z, '42' AS t, 'abc' AS s"));
    q.open();
    EXPECT_EQ(q.fieldByName(QStringLiteral("n")).asString(), QStringLiteral("2,5"));
    EXPECT_EQ(q.fieldByName(QStringLiteral("b")).asString(), QStringLiteral("True"));
    EXPECT_TRUE(q.fieldByName(QStringLiteral("z")).isNull());
    // A NULL reads as 0, so only isNull() tells it from a real zero.
    EXPECT_EQ(q.fieldByName(QStringLiteral("z")).asInteger(), 0);
    EXPECT_EQ(q.fieldByName(QStringLiteral("t")).asInteger(), 42);
    // Text that holds a number converts, as '42' does above; other text raises and does not pass
    // for 0.
    EXPECT_THROW(q.fieldByName(QStringLiteral("s")).asInteger(), EDatabaseError);
    EXPECT_THROW(q.fieldByName(QStringLiteral("inexistente")), EDatabaseError);
    // Writing with no edit() or append() before it raises.
    EXPECT_THROW(q.fieldByName(QStringLiteral("s")).setAsString(QStringLiteral("x")), EDatabaseError);
}

TEST_F(DBQueryTest, GridModelShowsTheDatasetAndSumsTheFooter)
{
    TDBQuery q(conn.get());
    q.setSQL(QStringLiteral("SELECT id, nome, valor FROM t_cab ORDER BY id"));
    TDatasetModel model(&q);
    // The tester is attached before the dataset opens, so it watches the model through the opening
    // and the append. In Fatal mode a breach of Qt's rules for item models ends the program.
    QAbstractItemModelTester tester(&model, QAbstractItemModelTester::FailureReportingMode::Fatal);
    model.setColumns({{QStringLiteral("nome"), QStringLiteral("Nome"), QString(), false},
                      {QStringLiteral("valor"), QStringLiteral("Valor"), QStringLiteral("#,##0.00"), true}});
    q.open();
    ASSERT_EQ(model.rowCount(), 2);
    EXPECT_EQ(model.headerData(1, Qt::Horizontal).toString(), QStringLiteral("Valor"));
    EXPECT_EQ(model.data(model.index(1, 1)).toString(), QStringLiteral("2,25"));
    // 1.5 + 2.25 = 3.75, summed from the values and not from the formatted text.
    EXPECT_DOUBLE_EQ(model.footerSum(1), 3.75);
    q.append();
    q.setValue(QStringLiteral("nome"), QStringLiteral("x"));
    q.setValue(QStringLiteral("valor"), 1234.5);
    q.post();
    EXPECT_EQ(model.rowCount(), 3);
    // The format's comma and point are written with the configured separators: 1234.5 is shown
    // with a point for thousands and a comma for decimals.
    EXPECT_EQ(model.data(model.index(2, 1)).toString(), QStringLiteral("1.234,50"));
}

// The walks of the older code: first()/!eof()/next() and last()/!bof()/prior() read every row, also of a set of
// one row; an empty set is at both ends at once.
TEST_F(DBQueryTest, WalksReadEveryRowWhateverTheirNumber)
{
    for (int linhas : {0, 1, 3})
    {
        SCOPED_TRACE(linhas);
        TDBQuery q(conn.get());
        q.setSQL(QStringLiteral("SELECT g AS n FROM generate_series(1, :n) g ORDER BY g"));
        q.setParam(QStringLiteral("n"), linhas);
        q.open();
        // Having rows, the dataset opens on its first one and not past the end; with none, eof()
        // is true at once.
        EXPECT_EQ(q.eof(), linhas == 0);
        EXPECT_TRUE(q.bof());
        QVector<int> frente, tras;
        // eof() may turn true only when next() is called on the last row, not on arriving at it,
        // or the last row would never be read.
        for (q.first(); !q.eof(); q.next())
            frente << q.fieldByName(QStringLiteral("n")).asInteger();
        // bof() was true right after opening, so last() has to clear it even when the only row is
        // both first and last; otherwise this walk would read nothing.
        for (q.last(); !q.bof(); q.prior())
            tras << q.fieldByName(QStringLiteral("n")).asInteger();
        QVector<int> todas;
        for (int i = 1; i <= linhas; ++i)
            todas << i;
        EXPECT_EQ(frente, todas);
        std::reverse(todas.begin(), todas.end());
        EXPECT_EQ(tras, todas);
    }
}

// Cancelling pending changes keeps the row in front; an inserted row in front gives way to the row at its place.
TEST_F(DBQueryTest, CancelUpdatesKeepsTheRowInFront)
{
    TDBQuery q(conn.get());
    q.setSQL(QStringLiteral("SELECT * FROM t_cab ORDER BY id"));
    q.open();
    q.last();
    q.edit();
    q.setValue(QStringLiteral("nome"), QStringLiteral("mudado"));
    q.post();
    q.cancelUpdates();
    // The edit is undone and the dataset still stands on the second row; it does not jump back to
    // the first.
    EXPECT_EQ(q.fieldByName(QStringLiteral("nome")).asString(), QStringLiteral("dois"));
    q.append();
    q.setValue(QStringLiteral("nome"), QStringLiteral("novo"));
    q.post();
    q.cancelUpdates();
    EXPECT_EQ(q.recordCount(), 2);
    // The new row stood third. With it gone only two rows are left, so the position falls back to
    // the last of them.
    EXPECT_EQ(q.fieldByName(QStringLiteral("nome")).asString(), QStringLiteral("dois"));
}

// Values with more digits than a double holds: a double keeps about 15 significant digits, so each of these would
// come back changed from a trip through one.
class DBQueryExactTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        KIVO_REQUIRE_DATABASE();
        conn = TestConnection();
        // The two numbers fill their columns: 8 digits before the point and 10 after it for
        // numeric(18,10), 15 and 4 for numeric(19,4).
        conn->execScript(
            QStringLiteral("DROP TABLE IF EXISTS t_num;"
                           "CREATE TABLE t_num (id integer primary key, nome varchar(20), fator numeric(18,10), "
                           "valor numeric(19,4));"
                           "INSERT INTO t_num VALUES (1, 'um', 12345678.1234567891, 123456789012345.6789);"));
    }
    // The server's own text of a stored value.
    QString stored(const char *column, int id = 1)
    {
        // A column name cannot be bound, so it is put into the text; the callers pass fixed names
        // only. The cast makes the server write the digits, leaving the dataset's conversions out
        // of the comparison.
        return conn
            ->exec(QStringLiteral("SELECT %1::text AS t FROM t_num WHERE id = :id").arg(QLatin1String(column)),
                   {P("id", id)})
            .text(0, QStringLiteral("t"));
    }
    std::unique_ptr<TDBConnection> conn;
};

TEST_F(DBQueryExactTest, DigitsBeyondADoubleAreNotSpoilt)
{
    const char *fator = "12345678.1234567891";
    const char *valor = "123456789012345.6789";
    // A double cannot tell these apart from the neighbours the test looks for.
    ASSERT_EQ(QByteArray(fator).toDouble(), QByteArray("12345678.1234567890").toDouble());
    // These checks guard the test itself: if a double could tell the numbers apart, a value passed
    // through one might come back intact and prove nothing.
    ASSERT_EQ(QByteArray(valor).toDouble(), QByteArray("123456789012345.6790").toDouble());

    struct Caso
    {
        const char *nome;
        QString update; // empty: the statement the dataset writes itself
    };
    // The two cases differ in risk. The first leaves both numbers out of the UPDATE; the second
    // writes them back as they were read, so a digit lost in reading would be stored.
    const Caso casos[] = {
        {"only the changed column", QString()},
        {"a statement writing every column",
         QStringLiteral("UPDATE t_num SET nome = :nome, fator = :fator, valor = :valor WHERE id = :OLD_id")},
    };
    for (const Caso &c : casos)
    {
        SCOPED_TRACE(c.nome);
        // Rebuilds the table for each case and replaces conn. The dataset must therefore be
        // created after it, and it is gone at the end of the turn, before the next call replaces
        // the connection under it.
        SetUp();
        TDBQuery q(conn.get());
        q.setSQL(QStringLiteral("SELECT id, nome, fator, valor FROM t_num ORDER BY id"));
        q.setSQLUpdate(c.update);
        q.open();
        EXPECT_EQ(q.fieldByName(QStringLiteral("fator")).asDecimal(), TDecimal::fromText(fator));
        EXPECT_EQ(q.fieldByName(QStringLiteral("valor")).asCurrency(), Currency::fromText(valor));
        q.edit();
        q.fieldByName(QStringLiteral("nome")).setAsString(QStringLiteral("editado"));
        q.post();
        q.applyUpdates();
        q.commitUpdates();
        EXPECT_EQ(stored("nome"), QStringLiteral("editado"));
        EXPECT_EQ(stored("fator"), QLatin1String(fator));
        EXPECT_EQ(stored("valor"), QLatin1String(valor));

        // A second dataset reads from the server, so the comparison does not rest on the row that
        // q holds in memory.
        TDBQuery again(conn.get());
        again.setSQL(q.sql());
        again.open();
        EXPECT_EQ(again.fieldByName(QStringLiteral("fator")).asDecimal(), TDecimal::fromText(fator));
        EXPECT_EQ(again.fieldByName(QStringLiteral("valor")).asCurrency(), Currency::fromText(valor));
        // what reads rates still reads a double
        EXPECT_DOUBLE_EQ(again.fieldByName(QStringLiteral("fator")).asFloat(), 12345678.1234567891);
    }
}

TEST_F(DBQueryExactTest, ExactValuesSetAreStoredExactly)
{
    TDBQuery q(conn.get());
    q.setSQL(QStringLiteral("SELECT id, nome, fator, valor FROM t_num ORDER BY id"));
    q.open();
    q.edit();
    q.fieldByName(QStringLiteral("fator")).setAsDecimal(TDecimal::fromText("98765432.0987654321"));
    q.fieldByName(QStringLiteral("valor")).setAsCurrency(Currency::fromText("-98765432109876.5432"));
    q.post();
    q.append();
    q.setValue(QStringLiteral("id"), 2);
    // The exact types can also arrive inside a QVariant, through fromValue here and DBValue below.
    // This value is the smallest step that fator can hold.
    q.setValue(QStringLiteral("fator"), QVariant::fromValue(TDecimal::fromText("0.0000000001")));
    // Currency counts in ten-thousandths, so the largest 64-bit integer stands for
    // 922337203685477.5807, which still fits the 19 digits of the column.
    q.setValue(QStringLiteral("valor"), DBValue(Currency::fromRaw(INT64_MAX)));
    q.post();
    q.applyUpdates();
    q.commitUpdates();
    EXPECT_EQ(stored("fator"), QStringLiteral("98765432.0987654321"));
    EXPECT_EQ(stored("valor"), QStringLiteral("-98765432109876.5432"));
    EXPECT_EQ(stored("fator", 2), QStringLiteral("0.0000000001"));
    EXPECT_EQ(stored("valor", 2), QStringLiteral("922337203685477.5807"));
    // the appended row holds what the server stored
    ASSERT_TRUE(q.locate(QStringLiteral("id"), 2));
    EXPECT_EQ(q.fieldByName(QStringLiteral("valor")).asCurrency(), Currency::fromRaw(INT64_MAX));
}

// Setting what is there already changes nothing; a change undone brings the read digits back.
TEST_F(DBQueryExactTest, SameValueIsNoChangeAndCancelRestoresTheDigits)
{
    TDBQuery q(conn.get());
    q.setSQL(QStringLiteral("SELECT id, fator, valor FROM t_num ORDER BY id"));
    q.open();
    q.edit();
    q.fieldByName(QStringLiteral("valor")).setAsCurrency(Currency::fromText("123456789012345.6789"));
    // Two more trailing zeros than were read, but the same value: the comparison must go by value
    // and not by text.
    q.fieldByName(QStringLiteral("fator")).setAsDecimal(TDecimal::fromText("12345678.123456789100"));
    q.post();
    EXPECT_FALSE(q.updatesPending());

    q.edit();
    // The change is 1 in the tenth decimal, while doubles of this size lie about 0.0000000019
    // apart. Comparing as doubles could miss it.
    q.fieldByName(QStringLiteral("fator")).setAsDecimal(TDecimal::fromText("12345678.1234567892"));
    q.post();
    EXPECT_TRUE(q.updatesPending());
    q.cancelUpdates();
    EXPECT_EQ(q.fieldByName(QStringLiteral("fator")).asDecimal(), TDecimal::fromText("12345678.1234567891"));
    // a double set over the digits is written as that double, as before
    q.edit();
    q.fieldByName(QStringLiteral("fator")).setAsFloat(2.5);
    q.applyUpdates();
    // The server pads 2.5 to the column's ten decimals; no digits of the former value remain.
    EXPECT_EQ(stored("fator"), QStringLiteral("2.5000000000"));
}

TEST_F(DBQueryExactTest, ExactReadsOfOtherCellsRoundHalfAwayAndRefuseWhatDoesNotFit)
{
    FormatSettings().decimalSeparator = QLatin1Char(',');
    TDBQuery q(conn.get());
    q.setSQL(
        QStringLiteral("SELECT 2.00005::numeric AS meio, -0.000000000050::numeric AS minimo, 7::integer AS inteiro, "
                       "0.5::float8 AS flutuante, '1.234,56'::text AS digitado, NULL::numeric AS nulo, "
                       "1e16::numeric AS grande, 'NaN'::numeric AS nan, 'abc'::text AS palavra"));
    q.open();
    auto f = [&](const char *name) { return q.fieldByName(QLatin1String(name)); };
    // 2.00005 lies halfway between 2.0000 and 2.0001 and goes away from zero to 2.0001, held as
    // 20001 ten-thousandths.
    EXPECT_EQ(f("meio").asCurrency(), Currency::fromRaw(20001));
    // A negative half also goes away from zero, so this becomes -0.0000000001 and not zero.
    EXPECT_EQ(f("minimo").asDecimal(), TDecimal::fromText("-0.0000000001"));
    EXPECT_EQ(f("inteiro").asCurrency(), Currency(7));
    EXPECT_EQ(f("flutuante").asDecimal(), TDecimal::fromText("0.5"));
    // Typed text follows the local separators: the point groups thousands and the comma starts the
    // decimals, giving 1234.56, or 12345600 ten-thousandths.
    EXPECT_EQ(f("digitado").asCurrency(), Currency::fromRaw(12345600));
    EXPECT_EQ(f("nulo").asCurrency(), Currency());
    EXPECT_EQ(f("grande").asDecimal(), TDecimal(10000000000000000LL));
    // 1e16 fits a TDecimal but is above Currency's limit of about 9.2e14. It has to raise, as a
    // wrapped amount would look like a valid one.
    EXPECT_THROW((void)f("grande").asCurrency(), EDatabaseError);
    // numeric allows NaN, which has no exact decimal value, so it is refused like the plain word
    // below and not read as zero.
    EXPECT_THROW((void)f("nan").asDecimal(), EDatabaseError);
    EXPECT_THROW((void)f("palavra").asCurrency(), EDatabaseError);
}
