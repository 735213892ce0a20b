// Connections: session settings, transactions, parameters, encoding and server errors.
#include "core/data/DBConnection.h"
#include "core/data/DBScript.h"
#include "testing/TestDatabase.h"

#include <QDateTime>

#include <gtest/gtest.h>

#include <ctime>

// Runs the connection, its transaction guards and the script runner against a live server, judging
// them by the rows they leave in t_conn and by the server's own settings and catalogues. SetUp
// gives each fixture test an empty t_conn, written through conn. Where it matters whether work was
// committed, a second connection reads the same table, and TransactionGuardTest keeps one open for
// that purpose. The login and time zone tests stand outside the fixture because they need a
// connection made with their own password or under their own TZ.
class DBConnectionTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        KIVO_REQUIRE_DATABASE();
        conn = TestConnection();
        // Dropping first also removes the extra column that one of the tests adds, so the column
        // counts below start from seven.
        conn->exec(QStringLiteral("DROP TABLE IF EXISTS t_conn"));
        conn->exec(QStringLiteral("CREATE TABLE t_conn (id integer primary key, nome varchar(60), valor numeric(15,2), "
                                  "dia date, quando timestamp, ativo boolean, dados bytea)"));
    }
    std::unique_ptr<TDBConnection> conn;
};

TEST_F(DBConnectionTest, SessionReportsEncodingDateStyleAndApplicationName)
{
    // With LATIN1 on both sides, a character outside that set has no form in which it could be
    // sent; a later test checks that it is refused.
    EXPECT_EQ(conn->serverSetting(QStringLiteral("client_encoding")), QStringLiteral("LATIN1"));
    // DMY decides how the server reads a date typed with slashes, while ISO fixes the form in
    // which it writes dates back.
    EXPECT_EQ(conn->serverSetting(QStringLiteral("DateStyle")), QStringLiteral("ISO, DMY"));
    EXPECT_EQ(conn->serverSetting(QStringLiteral("application_name")), QStringLiteral("KIVOZunt"));
    EXPECT_EQ(conn->serverSetting(QStringLiteral("server_encoding")), QStringLiteral("LATIN1"));
}

// JIT is off and an index read costs little more than the next page, from the start packet, whatever the server's
// file says: no statement of the session sets them.
TEST_F(DBConnectionTest, JitIsOffAndIndexReadsAreCheapFromTheConnectionOptions)
{
    const TDBResult r = conn->exec(QStringLiteral(
        "SELECT name, setting, source FROM pg_settings WHERE name IN ('jit', 'random_page_cost') ORDER BY name"));
    // Sorted by name, jit is row 0 and random_page_cost row 1. PostgreSQL gives the source
    // "client" to a value from the connection request and "session" to one changed by SET, so the
    // third column proves where each came from.
    ASSERT_EQ(r.rows.size(), 2);
    EXPECT_EQ(r.rows[0][0].toString(), QStringLiteral("jit"));
    EXPECT_EQ(r.rows[0][1].toString(), QStringLiteral("off"));
    EXPECT_EQ(r.rows[0][2].toString(), QStringLiteral("client"));
    EXPECT_EQ(r.rows[1][1].toString(), QStringLiteral("1.1"));
    EXPECT_EQ(r.rows[1][2].toString(), QStringLiteral("client"));
}

// A statement run again is prepared once on its connection and each run takes its own values; one run once is
// left alone, and the same text with values of other types is another statement.
TEST_F(DBConnectionTest, ARepeatedStatementIsPreparedOnceAndEachRunTakesItsValues)
{
    // pg_prepared_statements lists the statements of the asking session alone, so the question has
    // to go through conn. The counting query begins with SELECT and therefore never matches the
    // prefixes passed here.
    auto preparadas = [&](const char *inicio) {
        return conn
            ->exec(QStringLiteral("SELECT count(*) FROM pg_prepared_statements WHERE statement LIKE :t"),
                   {{QStringLiteral("t"), QString::fromLatin1(inicio) + QLatin1Char('%')}})
            .rows[0][0]
            .toInt();
    };
    // Run 3 binds NULL between 2.25 and 4.25. Reading the rows back shows that a run neither keeps
    // the value of the run before it nor hands its NULL on to the next.
    for (int k = 1; k <= 5; ++k)
        conn->exec(QStringLiteral("INSERT INTO t_conn (id, nome, valor) VALUES (:id, :nome, :valor)"),
                   {{QStringLiteral("id"), k},
                    {QStringLiteral("nome"), QStringLiteral("N%1").arg(k)},
                    {QStringLiteral("valor"), k == 3 ? QVariant() : QVariant(QStringLiteral("%1.25").arg(k))}});
    conn->exec(QStringLiteral("UPDATE t_conn SET ativo = true WHERE id = :id"), {{QStringLiteral("id"), 2}});
    // Five runs of the INSERT leave one prepared statement; the single UPDATE leaves none.
    EXPECT_EQ(preparadas("INSERT INTO t_conn"), 1);
    EXPECT_EQ(preparadas("UPDATE t_conn"), 0);
    const TDBResult r = conn->exec(QStringLiteral("SELECT id, nome, valor::text, ativo FROM t_conn ORDER BY id"));
    ASSERT_EQ(r.rows.size(), 5);
    for (int k = 1; k <= 5; ++k)
    {
        EXPECT_EQ(r.rows[k - 1][1].toString(), QStringLiteral("N%1").arg(k));
        // A NULL reads as an empty text, and an empty QString compares equal to a null one.
        EXPECT_EQ(r.rows[k - 1][2].toString(), k == 3 ? QString() : QStringLiteral("%1.25").arg(k));
        EXPECT_EQ(r.rows[k - 1][3].toBool(), k == 2);
    }
    // The same text bound to a date, then to a number: each run reads its own value.
    const QString sql = QStringLiteral("SELECT CAST(:v AS text)");
    // Each type is run twice, so that both a first run and a repeated one are checked for the
    // value they take.
    EXPECT_EQ(conn->exec(sql, {{QStringLiteral("v"), QDate(2024, 2, 29)}}).rows[0][0].toString(),
              QStringLiteral("2024-02-29"));
    EXPECT_EQ(conn->exec(sql, {{QStringLiteral("v"), QDate(2023, 1, 2)}}).rows[0][0].toString(),
              QStringLiteral("2023-01-02"));
    // The text is unchanged but the value is now a number: a statement still typed for dates could
    // not give back "7".
    EXPECT_EQ(conn->exec(sql, {{QStringLiteral("v"), 7}}).rows[0][0].toString(), QStringLiteral("7"));
    EXPECT_EQ(conn->exec(sql, {{QStringLiteral("v"), 8}}).rows[0][0].toString(), QStringLiteral("8"));
}

// A new session knows none of the old one's statements: after the connection is made again, or after the server
// ended the old session, the repeated statements run and are prepared anew.
TEST_F(DBConnectionTest, StatementsPreparedByAnEndedSessionAreNotAskedOfTheNewOne)
{
    const QString sql = QStringLiteral("SELECT count(*) FROM t_conn WHERE id > :id");
    // The SQL text is the same in every call, which is what makes the calls count as repetitions.
    // With ids 1 and 2 in the table and a limit of 0, the answer is 2 each time.
    auto conta = [&] { return conn->exec(sql, {{QStringLiteral("id"), 0}}).rows[0][0].toInt(); };
    conn->exec(QStringLiteral("INSERT INTO t_conn (id) VALUES (1), (2)"));
    EXPECT_EQ(conta(), 2);
    EXPECT_EQ(conta(), 2);
    // Two runs came before this point and two follow, so the statement is a repeated one in the
    // old session and again in the new one.
    conn->disconnect();
    conn->connect();
    EXPECT_EQ(conta(), 2);
    EXPECT_EQ(conta(), 2);
    auto outra = TestConnection(QStringLiteral("outra"));
    // The process id has to be read while the session lives; it names the session that the other
    // connection ends.
    const int pid = conn->exec(QStringLiteral("SELECT pg_backend_pid()")).rows[0][0].toInt();
    outra->exec(QStringLiteral("SELECT pg_terminate_backend(:p)"), {{QStringLiteral("p"), pid}});
    // The first statement after the session was ended raises: the loss is reported, not hidden by
    // a silent reconnection.
    EXPECT_THROW(conta(), EDatabaseError);
    // No disconnect() comes first, so connect() must also work on an object whose session the
    // server has already closed.
    conn->connect();
    EXPECT_EQ(conta(), 2);
    EXPECT_EQ(conta(), 2);
}

// A column added to the table under a repeated statement of its rows: the statement run alone reads the new
// column rather than failing.
TEST_F(DBConnectionTest, ARepeatedStatementOverATableThatChangedReadsItsNewColumns)
{
    conn->exec(QStringLiteral("INSERT INTO t_conn (id, nome) VALUES (1, 'a')"));
    const QString sql = QStringLiteral("SELECT * FROM t_conn WHERE id = :id");
    // Two runs, so that the statement is already a repeated one when the table changes under it.
    for (int k = 0; k < 2; ++k)
        EXPECT_EQ(conn->exec(sql, {{QStringLiteral("id"), 1}}).columns.size(), 7);
    // The change comes from another session, so nothing that conn itself sent tells it that its
    // statement is out of date.
    TestConnection(QStringLiteral("outra"))->exec(QStringLiteral("ALTER TABLE t_conn ADD COLUMN extra integer"));
    // PostgreSQL refuses to run a prepared statement whose result columns have changed. The caller
    // must not see that refusal, but the row with its eighth column.
    const TDBResult r = conn->exec(sql, {{QStringLiteral("id"), 1}});
    ASSERT_EQ(r.columns.size(), 8);
    EXPECT_EQ(r.columns[7].name, QStringLiteral("extra"));
    // Once more, since the run after the recovery must work too.
    EXPECT_EQ(conn->exec(sql, {{QStringLiteral("id"), 1}}).columns.size(), 8);
}

// The same SELECT on the second connection gives no row before the commit and one after it, which
// shows that exec() inside a transaction does not commit by itself.
TEST_F(DBConnectionTest, UncommittedRowIsInvisibleToAnotherConnection)
{
    auto other = TestConnection(QStringLiteral("outra"));
    conn->startTransaction();
    conn->exec(QStringLiteral("INSERT INTO t_conn (id, nome) VALUES (1, 'a')"));
    EXPECT_TRUE(other->exec(QStringLiteral("SELECT * FROM t_conn")).isEmpty());
    conn->commit();
    EXPECT_EQ(other->exec(QStringLiteral("SELECT * FROM t_conn")).rows.size(), 1);
}

// With no startTransaction() the server commits each statement on its own, so the second
// connection sees the row without any commit() here.
TEST_F(DBConnectionTest, StatementOutsideTransactionTakesEffectAtOnce)
{
    auto other = TestConnection(QStringLiteral("outra"));
    conn->exec(QStringLiteral("INSERT INTO t_conn (id) VALUES (2)"));
    EXPECT_FALSE(conn->inTransaction());
    EXPECT_EQ(other->exec(QStringLiteral("SELECT * FROM t_conn")).rows.size(), 1);
}

TEST_F(DBConnectionTest, QuotedNamesAndLiteralsReachTheServerUnchanged)
{
    // Statements that cannot bind (DDL) quote; a quote or backslash inside must stay part of the value.
    const QString nome = QStringLiteral("t \"aspas\" 'x'");
    // Inside a quoted identifier a double quote is written twice, while the single quotes need no
    // change.
    const QString id = QuoteIdentifier(nome);
    // The table and its only column share the quoted name, so one value fills both places.
    conn->exec(QStringLiteral("CREATE TEMP TABLE %1 (%1 varchar(40))").arg(id));
    const QString texto = QStringLiteral("it's a \\ back'); DROP TABLE t_conn; --");
    // The two-argument arg() fills both places in one pass, so a percent mark and digit inside the
    // first value would not be taken for a place to fill.
    conn->exec(QStringLiteral("INSERT INTO %1 VALUES (%2)").arg(id, QuoteLiteral(texto)));
    const TDBResult r = conn->exec(QStringLiteral("SELECT %1 FROM %1").arg(id));
    ASSERT_EQ(r.rows.size(), 1);
    EXPECT_EQ(r.rows[0][0].toString(), texto);
    // The server reports the column name without quoting, so it must equal the raw name and not
    // the quoted form.
    EXPECT_EQ(r.columns[0].name, nome);
    EXPECT_NO_THROW(conn->exec(QStringLiteral("SELECT 1 FROM t_conn"))); // the table is still there
}

TEST_F(DBConnectionTest, TypedTextIsBoundNeverSpliced)
{
    const QString hostile = QStringLiteral("x'); DROP TABLE t_conn; --");
    // Spliced into the statement, this text would close the literal and drop the table; bound, it
    // is stored as an ordinary name.
    conn->exec(QStringLiteral("INSERT INTO t_conn (id, nome) VALUES (:id, :nome)"),
               {{QStringLiteral("id"), 3}, {QStringLiteral("nome"), hostile}});
    // The placeholder is written :NOME and the parameter nome, so the match must ignore case as
    // well.
    const TDBResult r =
        conn->exec(QStringLiteral("SELECT nome FROM t_conn WHERE nome = :NOME"), {{QStringLiteral("nome"), hostile}});
    ASSERT_EQ(r.rows.size(), 1);
    EXPECT_EQ(r.rows[0][0].toString(), hostile);
}

TEST_F(DBConnectionTest, ValuesRoundTripWithTheirTypes)
{
    // The length is given because the first byte is zero, where a C string would end. The quote
    // and the backslash are bytes that a text form of the data would have to escape.
    const QByteArray blob("\x00\x01\xff\x7f'\\", 6);
    // The 250 milliseconds show that fractions of a second survive the trip.
    const QDateTime when(QDate(2026, 12, 21), QTime(13, 45, 10, 250));
    conn->exec(QStringLiteral("INSERT INTO t_conn VALUES (:id, :nome, :valor, :dia, :quando, :ativo, :dados)"),
               {{QStringLiteral("id"), 4},
                {QStringLiteral("nome"), QStringLiteral("Ação çãé")},
                {QStringLiteral("valor"), 1234.56},
                {QStringLiteral("dia"), QDate(2026, 2, 28)},
                {QStringLiteral("quando"), when},
                {QStringLiteral("ativo"), true},
                {QStringLiteral("dados"), blob}});
    // The quoted ':naoeparametro' must stay text. No parameter of that name is given, so taking it
    // for a placeholder would raise an error instead of returning the row.
    const TDBResult r = conn->exec(QStringLiteral("SELECT id, nome, valor, dia, quando, ativo, dados, "
                                                  "to_ascii(nome, 'latin1') AS semacento, ':naoeparametro' AS lit "
                                                  "FROM t_conn"));
    ASSERT_EQ(r.rows.size(), 1);
    EXPECT_EQ(r.value(0, QStringLiteral("id")).toInt(), 4);
    EXPECT_EQ(r.value(0, QStringLiteral("nome")).toString(), QStringLiteral("Ação çãé"));
    EXPECT_DOUBLE_EQ(r.value(0, QStringLiteral("valor")).toDouble(), 1234.56);
    EXPECT_EQ(r.value(0, QStringLiteral("dia")).toDate(), QDate(2026, 2, 28));
    EXPECT_EQ(r.value(0, QStringLiteral("quando")).toDateTime(), when);
    EXPECT_TRUE(r.value(0, QStringLiteral("ativo")).toBool());
    EXPECT_EQ(r.value(0, QStringLiteral("dados")).toByteArray(), blob);
    // to_ascii can only strip the accents if the letters reached the server as proper Latin-1; a
    // text wrongly encoded both ways could still pass the comparison of nome alone.
    EXPECT_EQ(r.value(0, QStringLiteral("semacento")).toString(), QStringLiteral("Acao cae"));
    EXPECT_EQ(r.value(0, QStringLiteral("lit")).toString(), QStringLiteral(":naoeparametro"));
}

// A date box without a date gives an invalid date: it is stored as NULL, never refused as empty text.
TEST_F(DBConnectionTest, InvalidDateAndTimeAreBoundAsNull)
{
    conn->exec(QStringLiteral("INSERT INTO t_conn (id, dia, quando) VALUES (5, :dia, :quando)"),
               {{QStringLiteral("dia"), QDate()}, {QStringLiteral("quando"), QDateTime()}});
    // The placeholder is followed directly by a cast: the name must end at hora, and the double
    // colon must not start another placeholder.
    const TDBResult r = conn->exec(QStringLiteral("SELECT dia IS NULL, quando IS NULL, :hora::time IS NULL FROM t_conn "
                                                  "WHERE id = 5"),
                                   {{QStringLiteral("hora"), QTime()}});
    ASSERT_EQ(r.rows.size(), 1);
    EXPECT_TRUE(r.rows[0][0].toBool());
    EXPECT_TRUE(r.rows[0][1].toBool());
    EXPECT_TRUE(r.rows[0][2].toBool());
}

TEST_F(DBConnectionTest, DayFirstDateTextIsReadAsDMY)
{
    // Read day first this is 3 April; read month first it would be 4 March. Both are valid dates,
    // so a wrong DateStyle would raise no error and only the comparison shows it.
    const TDBResult r = conn->exec(QStringLiteral("SELECT '03/04/2026'::date"));
    EXPECT_EQ(r.rows[0][0].toDate(), QDate(2026, 4, 3));
}

TEST_F(DBConnectionTest, ServerErrorCarriesSqlStateAndText)
{
    conn->exec(QStringLiteral("INSERT INTO t_conn (id) VALUES (5)"));
    try
    {
        // The second insert of id 5 breaks the primary key. The error must carry the server's
        // code, which isUniqueViolation() judges, and the server's text.
        conn->exec(QStringLiteral("INSERT INTO t_conn (id) VALUES (5)"));
        FAIL() << "duplicate key accepted";
    }
    catch (const EDatabaseError &e)
    {
        EXPECT_TRUE(e.isUniqueViolation());
        // t_conn_pkey is the name that PostgreSQL gives by itself to the primary key of t_conn.
        EXPECT_TRUE(e.message().contains(QStringLiteral("t_conn_pkey")));
    }
}

TEST_F(DBConnectionTest, TextOutsideLatin1IsRefusedBeforeSending)
{
    try
    {
        conn->exec(QStringLiteral("INSERT INTO t_conn (id, nome) VALUES (6, :n)"),
                   {{QStringLiteral("n"), QStringLiteral("SEIYŪ")}});
        FAIL() << "text outside Latin-1 accepted";
    }
    catch (const EDatabaseError &e)
    {
        // The message names the character at fault, so that the user can find it in what was
        // typed.
        EXPECT_TRUE(e.message().contains(QStringLiteral("Ū")));
    }
    // No row was stored, and the connection still takes statements after the refusal.
    EXPECT_TRUE(conn->exec(QStringLiteral("SELECT * FROM t_conn")).isEmpty());
}

TEST_F(DBConnectionTest, MissingParameterIsAnError)
{
    // A placeholder without a parameter raises; it is not quietly bound as NULL.
    EXPECT_THROW(conn->exec(QStringLiteral("SELECT :a")), EDatabaseError);
}

// A placeholder takes its parameter whatever the case of either name; of two of one name the last counts. A
// statement of many rows binds each of its thousands of values to its own placeholder.
TEST_F(DBConnectionTest, PlaceholdersFindTheirParametersRegardlessOfCaseTheLastOfANameCounting)
{
    const TDBResult r = conn->exec(
        QStringLiteral("SELECT CAST(:Valor AS int) AS a, CAST(:outro AS text) AS b"),
        {{QStringLiteral("valor"), 1}, {QStringLiteral("OUTRO"), QStringLiteral("x")}, {QStringLiteral("VALOR"), 2}});
    // Both valor = 1 and VALOR = 2 match :Valor, and the later one wins.
    EXPECT_EQ(r.value(0, QStringLiteral("a")).toInt(), 2);
    EXPECT_EQ(r.value(0, QStringLiteral("b")).toString(), QStringLiteral("x"));
    QStringList linhas;
    TDBParams p;
    for (int k = 0; k < 3000; ++k)
    {
        // Among these names v1 is the beginning of v10, v100 and v1000, so a placeholder must be
        // matched by its whole name.
        linhas << QStringLiteral("(CAST(:v%1 AS int))").arg(k);
        p.append({QStringLiteral("v%1").arg(k), k * 7});
    }
    const TDBResult s = conn->exec(QStringLiteral("SELECT count(*) AS n, sum(x) AS s FROM (VALUES %1) t (x)")
                                       .arg(linhas.join(QStringLiteral(", "))),
                                   p);
    EXPECT_EQ(s.value(0, QStringLiteral("n")).toInt(), 3000);
    // The values are 7 times 0 to 2999, so the sum is 7 * 4498500 = 31489500. The row count alone
    // would not notice a placeholder that took another one's value.
    EXPECT_EQ(s.value(0, QStringLiteral("s")).toLongLong(), 7LL * 2999 * 3000 / 2);
}

TEST_F(DBConnectionTest, ScriptRunsInItsOwnTransactionAndFailsWhole)
{
    TDBScript script(conn.get());
    // The first insert succeeds and the second breaks the key. Since the script fails whole, the
    // first row must be gone as well.
    script.setSQL(QStringLiteral("INSERT INTO t_conn (id) VALUES (7);\nINSERT INTO t_conn (id) VALUES (7);"));
    EXPECT_THROW(script.execute(), EDatabaseError);
    EXPECT_FALSE(conn->inTransaction());
    EXPECT_TRUE(conn->exec(QStringLiteral("SELECT * FROM t_conn")).isEmpty());

    // The function body between the $$ marks holds a semicolon of its own. Cutting the script
    // there would send half a function, so quoted bodies have to stay in one piece.
    script.setSQL(QStringLiteral("CREATE FUNCTION f_t() RETURNS int AS $$ SELECT 1; $$ LANGUAGE sql;\n"
                                 "INSERT INTO t_conn (id) VALUES (f_t());"));
    script.execute();
    EXPECT_EQ(conn->exec(QStringLiteral("SELECT id FROM t_conn")).rows.size(), 1);
}

TEST_F(DBConnectionTest, ScriptInsideACallersTransactionLeavesTheCommitToTheCaller)
{
    TDBScript script(conn.get());
    {
        TDBTransaction outer(*conn);
        conn->exec(QStringLiteral("INSERT INTO t_conn (id) VALUES (1)"));
        script.setSQL(QStringLiteral("INSERT INTO t_conn (id) VALUES (2);\nINSERT INTO t_conn (id) VALUES (2);"));
        // After an error PostgreSQL refuses all further work in the transaction until it is rolled
        // back, wholly or to a savepoint. The SELECT below succeeds only because the script's part
        // has been undone that way.
        EXPECT_THROW(script.execute(), EDatabaseError);
        // The failed script took only its own statements with it.
        EXPECT_TRUE(conn->inTransaction());
        // One row is left, id 1 from the caller; the script's first insert of id 2 went with the
        // failure.
        EXPECT_EQ(conn->exec(QStringLiteral("SELECT id FROM t_conn")).rows.size(), 1);
        script.setSQL(QStringLiteral("INSERT INTO t_conn (id) VALUES (3);"));
        script.execute();
        EXPECT_TRUE(conn->inTransaction());
        // Left without commit: the caller's rollback takes the script's work too.
    }
    // Neither id 1 nor id 3 remains, although the second script ended without error.
    EXPECT_TRUE(conn->exec(QStringLiteral("SELECT * FROM t_conn")).isEmpty());
}

TEST_F(DBConnectionTest, TransactionGuardRollsBackUnlessCommitted)
{
    {
        // The inner block matters: the guard rolls back in its destructor, which must have run
        // before the table is read.
        TDBTransaction tx(*conn);
        conn->exec(QStringLiteral("INSERT INTO t_conn (id) VALUES (8)"));
    }
    EXPECT_TRUE(conn->exec(QStringLiteral("SELECT * FROM t_conn")).isEmpty());
    {
        TDBTransaction tx(*conn);
        conn->exec(QStringLiteral("INSERT INTO t_conn (id) VALUES (9)"));
        tx.commit();
    }
    EXPECT_EQ(conn->exec(QStringLiteral("SELECT * FROM t_conn")).rows.size(), 1);
}

// What a second connection sees of t_conn: the committed ids in order.
class TransactionGuardTest : public DBConnectionTest
{
protected:
    // committed() reads over the other connection and own() over conn, so own() also shows the
    // rows of a transaction still open. A difference between the two is work not yet committed.
    QString committed() { return ids(*other); }
    QString own() { return ids(*conn); }
    void insert(int id)
    {
        conn->exec(QStringLiteral("INSERT INTO t_conn (id) VALUES (:id)"), {{QStringLiteral("id"), id}});
    }
    static QString ids(TDBConnection &c)
    {
        // string_agg gives NULL when there are no rows; COALESCE turns that into the empty text
        // that the tests compare with QString(). The ORDER BY inside makes the list the same
        // whatever order the rows are read in.
        return c.exec(QStringLiteral("SELECT COALESCE(string_agg(id::text, ',' ORDER BY id), '') FROM t_conn"))
            .rows[0][0]
            .toString();
    }
    void SetUp() override
    {
        DBConnectionTest::SetUp();
        // A skip or fatal failure in the base SetUp() returns from that function only, so control
        // still arrives here. Without this check the second connection would be tried with no
        // database to serve it.
        if (!IsSkipped() && !HasFatalFailure())
            other = TestConnection(QStringLiteral("outra"));
    }
    std::unique_ptr<TDBConnection> other;
};

TEST_F(TransactionGuardTest, JoinedGuardNeitherCommitsNorRollsBackTheCallersWork)
{
    conn->startTransaction();
    insert(1);
    {
        // Without the Savepoint mode, a guard that finds a transaction open joins it: started() is
        // false, and its commit() leaves the transaction open.
        TDBTransaction inner(*conn);
        EXPECT_FALSE(inner.started());
        insert(2);
        inner.commit();
    }
    EXPECT_TRUE(conn->inTransaction());
    EXPECT_EQ(committed(), QString()) << "the inner commit committed the caller's work";
    {
        // This guard ends without commit(), yet row 3 has to stay, because the transaction belongs
        // to the caller.
        TDBTransaction inner(*conn);
        insert(3);
    }
    EXPECT_TRUE(conn->inTransaction());
    EXPECT_EQ(own(), QStringLiteral("1,2,3")) << "the inner destructor rolled the caller's work back";
    conn->commit();
    EXPECT_EQ(committed(), QStringLiteral("1,2,3"));
}

TEST_F(TransactionGuardTest, SavepointGuardUndoesOnlyItsOwnWorkAndKeepsTheCallersTransactionUsable)
{
    conn->startTransaction();
    insert(1);
    try
    {
        // The exception leaves this block before the handler runs, so the guard has already rolled
        // back to its savepoint when the checks below are made.
        TDBTransaction inner(*conn, TDBTransaction::Savepoint);
        insert(2);
        insert(1); // duplicate key: the transaction is aborted until the savepoint is rolled back
        inner.commit();
        FAIL() << "the duplicate was accepted";
    }
    catch (const EDatabaseError &e)
    {
        EXPECT_TRUE(e.isUniqueViolation()) << e.what();
    }
    EXPECT_TRUE(conn->inTransaction());
    EXPECT_FALSE(conn->transactionFailed());
    // Row 2 is gone together with the duplicate, while row 1, inserted before the savepoint,
    // remains.
    EXPECT_EQ(own(), QStringLiteral("1"));
    {
        // The nested guard undoes 5 without touching 4, which the outer guard then keeps by its
        // commit().
        TDBTransaction outer(*conn, TDBTransaction::Savepoint);
        insert(4);
        {
            TDBTransaction nested(*conn, TDBTransaction::Savepoint);
            insert(5);
        }
        outer.commit();
    }
    EXPECT_EQ(own(), QStringLiteral("1,4"));
    EXPECT_EQ(committed(), QString()) << "a savepoint's release is no commit";
    conn->commit();
    EXPECT_EQ(committed(), QStringLiteral("1,4"));
}

TEST_F(TransactionGuardTest, NonDatabaseExceptionLeavesNoOpenTransaction)
{
    try
    {
        TDBTransaction tx(*conn);
        EXPECT_TRUE(tx.started());
        insert(1);
        // The guard relies on its destructor alone, so an exception that has nothing to do with
        // the database must end the transaction too.
        throw std::runtime_error("falha do programa");
    }
    catch (const std::runtime_error &)
    {}
    EXPECT_FALSE(conn->inTransaction());
    EXPECT_EQ(own(), QString());
}

TEST_F(TransactionGuardTest, CommitOfAnAbortedTransactionRaisesAndKeepsNothing)
{
    TDBTransaction tx(*conn);
    insert(1);
    EXPECT_THROW(insert(1), EDatabaseError);
    try
    {
        // PostgreSQL answers COMMIT on an aborted transaction with a plain ROLLBACK and no error.
        // commit() therefore has to notice the state itself, or the caller would believe row 1 was
        // stored.
        tx.commit();
        FAIL() << "an aborted transaction reported as committed";
    }
    catch (const EDatabaseError &e)
    {
        // 25P02 is the SQLSTATE of a statement refused because its transaction has already failed.
        EXPECT_EQ(e.sqlState(), QStringLiteral("25P02"));
    }
    // Raising does not leave the transaction open: the caller can begin a new one at once.
    EXPECT_FALSE(conn->inTransaction());
    EXPECT_EQ(committed(), QString());
}

// A routine called inside the guard may end its transaction (a commit of its own contract) and another may begin.
TEST_F(TransactionGuardTest, GuardLeavesAloneATransactionItDidNotFind)
{
    {
        TDBTransaction tx(*conn);
        insert(1);
        conn->commit();
        conn->startTransaction();
        insert(2);
        // The guard's own transaction ended with the commit above, so this call must not touch the
        // one holding row 2, which the rollback below still has to be able to undo.
        tx.commit();
        EXPECT_TRUE(conn->inTransaction()) << "the guard committed a transaction begun after its own";
    }
    EXPECT_TRUE(conn->inTransaction()) << "the guard rolled back a transaction begun after its own";
    EXPECT_EQ(committed(), QStringLiteral("1"));
    conn->rollback();
    {
        conn->startTransaction();
        TDBTransaction inner(*conn, TDBTransaction::Savepoint);
        // The savepoint vanishes with its transaction. A guard that still rolled back to it would
        // raise an error on the server and abort the new transaction, losing row 3.
        conn->commit();
        conn->startTransaction();
        insert(3);
    }
    EXPECT_TRUE(conn->inTransaction());
    EXPECT_EQ(own(), QStringLiteral("1,3"));
    conn->rollback();
}

TEST_F(TransactionGuardTest, SavepointOutsideATransactionDoesNothing)
{
    {
        // A savepoint exists only within a transaction. Here the object stays inactive, and the
        // insert is committed on its own and outlives the block.
        TDBSavepoint sp(*conn);
        EXPECT_FALSE(sp.active());
        insert(1);
    }
    EXPECT_FALSE(conn->inTransaction());
    EXPECT_EQ(committed(), QStringLiteral("1"));
}

TEST(DBConnectionLogin, WrongPasswordReportsTheServerRefusal)
{
    KIVO_REQUIRE_DATABASE();
    // Built by hand because the login itself is under test. The server must ask for a password and
    // answer in English for the text compared below to appear.
    TDBConnection c;
    c.setServer(TestServer().host);
    c.setPort(TestServer().port);
    c.setDatabase(QStringLiteral("postgres"));
    c.setUsername(QStringLiteral("admin"));
    c.setPassword(QStringLiteral("errada"));
    try
    {
        c.connect();
        FAIL() << "wrong password accepted";
    }
    catch (const EDatabaseError &e)
    {
        EXPECT_TRUE(e.message().contains(QStringLiteral("password authentication failed"))) << e.what();
    }
    // A refused login must not leave the object looking connected.
    EXPECT_FALSE(c.connected());
}

// The server keeps its own zone; each session must take the workstation's, so that CURRENT_DATE is the day the
// program shows. Kiritimati (+14) and Pago Pago (-11) are never on the same day, so one of them always differs
// from the server's own date.
TEST(DBConnectionZone, ServerDateIsTheWorkstationsDay)
{
    KIVO_REQUIRE_DATABASE();
    const QByteArray before = qgetenv("TZ");
    // Kept apart from the value, because an unset TZ and an empty one both read as empty but do
    // not mean the same to the C library.
    const bool hadTz = qEnvironmentVariableIsSet("TZ");
    QList<QDate> days;
    for (const char *zone : {"Pacific/Kiritimati", "Pacific/Pago_Pago"})
    {
        qputenv("TZ", zone);
        // The C library remembers the zone, so it has to read TZ again before the connection opens
        // and before the local date is asked for.
        tzset();
        auto c = TestConnection(QStringLiteral("fuso"));
        EXPECT_EQ(c->serverSetting(QStringLiteral("TimeZone")), QString::fromLatin1(zone));
        const TDBResult r = c->exec(QStringLiteral("SELECT CURRENT_DATE, now()::date"));
        // Both sides are computed under the zone set in this turn: the server's day in its
        // session, and Qt's day in this process.
        EXPECT_EQ(r.rows[0][0].toDate(), QDate::currentDate()) << zone;
        EXPECT_EQ(r.rows[0][1].toDate(), QDate::currentDate()) << zone;
        days << QDate::currentDate();
    }
    // The environment belongs to the whole process, so it is put back for the tests that run
    // afterwards.
    if (hadTz)
        qputenv("TZ", before);
    else
        qunsetenv("TZ");
    tzset();
    // The two zones are 25 hours apart, more than a day, so their dates differ at any hour at
    // which the test runs.
    EXPECT_NE(days[0], days[1]);
}
