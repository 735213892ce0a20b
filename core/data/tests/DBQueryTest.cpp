// Datasets: cached updates applied as parameterised statements, master-detail and field conversions.
#include "core/data/DBQuery.h"
#include "core/data/DatasetModel.h"
#include "testing/TestDatabase.h"

#include <QAbstractItemModelTester>

#include <gtest/gtest.h>

#include <algorithm>

class DBQueryTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        KIVO_REQUIRE_DATABASE();
        conn = TestConnection();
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
    int count(const QString &sql) { return conn->exec(sql).rows[0][0].toInt(); }
    std::unique_ptr<TDBConnection> conn;
};

TEST_F(DBQueryTest, AppendEditDeleteAreAppliedOnlyOnApply)
{
    TDBQuery q(conn.get());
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
    q.fieldByName(QStringLiteral("calc")).setAsString(QStringLiteral("ignorado"));
    q.post();
    q.next();
    q.deleteRecord();
    EXPECT_EQ(q.recordCount(), 2);
    EXPECT_EQ(count(QStringLiteral("SELECT count(*) FROM t_cab")), 2);

    q.applyUpdates();
    q.commitUpdates();
    EXPECT_FALSE(q.updatesPending());
    EXPECT_EQ(conn->exec(QStringLiteral("SELECT valor FROM t_cab WHERE id = 1")).rows[0][0].toDouble(), 9.75);
    EXPECT_EQ(count(QStringLiteral("SELECT count(*) FROM t_cab WHERE id = 2")), 0);
    // the server's default and the sequence came back into the appended row
    ASSERT_TRUE(q.locate(QStringLiteral("nome"), QStringLiteral("três")));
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
    conn->startTransaction();
    EXPECT_THROW(q.applyUpdates(), EDatabaseError);
    conn->rollback();
    EXPECT_TRUE(q.updatesPending());
    EXPECT_EQ(count(QStringLiteral("SELECT count(*) FROM t_cab")), 2);
}

TEST_F(DBQueryTest, UpdateOfARowChangedElsewhereIsReported)
{
    TDBQuery q(conn.get());
    q.setSQL(QStringLiteral("SELECT * FROM t_cab WHERE id = 1"));
    q.open();
    conn->exec(QStringLiteral("DELETE FROM t_cab WHERE id = 1"));
    q.edit();
    q.setValue(QStringLiteral("nome"), QStringLiteral("perdido"));
    EXPECT_THROW(q.applyUpdates(), EDatabaseError);
}

TEST_F(DBQueryTest, CustomStatementsTakeNewAndOldValues)
{
    TDBQuery q(conn.get());
    q.setSQL(QStringLiteral("SELECT id, nome FROM t_cab ORDER BY id"));
    q.setSQLUpdate(QStringLiteral("UPDATE t_cab SET nome = :nome || '!' WHERE id = :OLD_id"));
    q.open();
    q.edit();
    q.setValue(QStringLiteral("nome"), QStringLiteral("editado"));
    q.applyUpdates();
    EXPECT_EQ(conn->exec(QStringLiteral("SELECT nome FROM t_cab WHERE id = 1")).rows[0][0].toString(),
              QStringLiteral("editado!"));
}

TEST_F(DBQueryTest, DetailFollowsTheMastersCurrentRow)
{
    TDBQuery master(conn.get());
    master.setSQL(QStringLiteral("SELECT id AS id_cab, nome FROM t_cab ORDER BY id"));
    TDBQuery detail(conn.get());
    detail.setSQL(QStringLiteral("SELECT * FROM t_item WHERE id_cab = :id_cab ORDER BY id"));
    detail.setMasterSource(&master, {QStringLiteral("id_cab")});
    master.open();
    detail.open();
    EXPECT_EQ(detail.recordCount(), 2);
    master.next();
    EXPECT_EQ(detail.recordCount(), 1);
    EXPECT_EQ(detail.fieldByName(QStringLiteral("descricao")).asString(), QStringLiteral("c"));
}

TEST_F(DBQueryTest, FieldConversions)
{
    FormatSettings().decimalSeparator = QLatin1Char(',');
    TDBQuery q(conn.get());
    q.setSQL(QStringLiteral("SELECT 2.5::numeric AS n, true AS b, NULL::integer AS z, '42' AS t, 'abc' AS s"));
    q.open();
    EXPECT_EQ(q.fieldByName(QStringLiteral("n")).asString(), QStringLiteral("2,5"));
    EXPECT_EQ(q.fieldByName(QStringLiteral("b")).asString(), QStringLiteral("True"));
    EXPECT_TRUE(q.fieldByName(QStringLiteral("z")).isNull());
    EXPECT_EQ(q.fieldByName(QStringLiteral("z")).asInteger(), 0);
    EXPECT_EQ(q.fieldByName(QStringLiteral("t")).asInteger(), 42);
    EXPECT_THROW(q.fieldByName(QStringLiteral("s")).asInteger(), EDatabaseError);
    EXPECT_THROW(q.fieldByName(QStringLiteral("inexistente")), EDatabaseError);
    EXPECT_THROW(q.fieldByName(QStringLiteral("s")).setAsString(QStringLiteral("x")), EDatabaseError);
}

TEST_F(DBQueryTest, GridModelShowsTheDatasetAndSumsTheFooter)
{
    TDBQuery q(conn.get());
    q.setSQL(QStringLiteral("SELECT id, nome, valor FROM t_cab ORDER BY id"));
    TDatasetModel model(&q);
    QAbstractItemModelTester tester(&model, QAbstractItemModelTester::FailureReportingMode::Fatal);
    model.setColumns({{QStringLiteral("nome"), QStringLiteral("Nome"), QString(), false},
                      {QStringLiteral("valor"), QStringLiteral("Valor"), QStringLiteral("#,##0.00"), true}});
    q.open();
    ASSERT_EQ(model.rowCount(), 2);
    EXPECT_EQ(model.headerData(1, Qt::Horizontal).toString(), QStringLiteral("Valor"));
    EXPECT_EQ(model.data(model.index(1, 1)).toString(), QStringLiteral("2,25"));
    EXPECT_DOUBLE_EQ(model.footerSum(1), 3.75);
    q.append();
    q.setValue(QStringLiteral("nome"), QStringLiteral("x"));
    q.setValue(QStringLiteral("valor"), 1234.5);
    q.post();
    EXPECT_EQ(model.rowCount(), 3);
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
        EXPECT_EQ(q.eof(), linhas == 0);
        EXPECT_TRUE(q.bof());
        QVector<int> frente, tras;
        for (q.first(); !q.eof(); q.next())
            frente << q.fieldByName(QStringLiteral("n")).asInteger();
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
    EXPECT_EQ(q.fieldByName(QStringLiteral("nome")).asString(), QStringLiteral("dois"));
    q.append();
    q.setValue(QStringLiteral("nome"), QStringLiteral("novo"));
    q.post();
    q.cancelUpdates();
    EXPECT_EQ(q.recordCount(), 2);
    EXPECT_EQ(q.fieldByName(QStringLiteral("nome")).asString(), QStringLiteral("dois"));
}
