// NovoId: a new key from a table's sequence, past the keys rows written without the sequence took.
#include "core/data/DBConnection.h"
#include "core/data/DBNovoId.h"
#include "testing/TestDatabase.h"

#include <gtest/gtest.h>

namespace
{
// Each test begins with an empty t_novo_id and a new sequence, so the expected ids can be worked
// out by hand: the first number drawn is 1. The tests then occupy some keys directly, or break
// gera_id or the sequence, and check which ids NovoId and NovosIds give or which exception they
// raise.
class NovoIdTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        KIVO_REQUIRE_DATABASE();
        conn = TestConnection();
        // gera_id as the installed schema has it, without the database number: the sequence's next value.
        conn->exec(QStringLiteral("CREATE OR REPLACE FUNCTION gera_id(nome_sequence character varying) RETURNS "
                                  "integer AS 'SELECT nextval(nome_sequence)::integer' LANGUAGE sql VOLATILE"));
        conn->exec(QStringLiteral("DROP TABLE IF EXISTS t_novo_id"));
        // The sequence is made apart from the table, so dropping the table would neither drop nor
        // rewind it.
        conn->exec(QStringLiteral("DROP SEQUENCE IF EXISTS seq_t_novo_id_id"));
        conn->exec(QStringLiteral("CREATE TABLE t_novo_id (id integer primary key, codigo integer)"));
        conn->exec(QStringLiteral("CREATE SEQUENCE seq_t_novo_id_id"));
    }
    std::unique_ptr<TDBConnection> conn;
};

TEST_F(NovoIdTest, SkipsTheIdsThatRowsOfTheCallersOpenTransactionTook)
{
    // The rows stay uncommitted, so only a check on this same connection can see them: the
    // sequence gives 1, 2 and 3, all taken, then 4.
    TDBTransaction tx(*conn);
    conn->exec(QStringLiteral("INSERT INTO t_novo_id (id) SELECT generate_series(1, 3)"));
    const int id = NovoId(*conn, QStringLiteral("t_novo_id"));
    EXPECT_EQ(id, 4);
    // the id is free: the row goes in
    conn->exec(QStringLiteral("INSERT INTO t_novo_id (id) VALUES (:id)"), {P("id", id)});
    EXPECT_EQ(NovoId(*conn, QStringLiteral("t_novo_id")), 5);
}

TEST_F(NovoIdTest, AnotherKeyColumnAndSequenceAreCheckedByTheirOwnNames)
{
    // SetUp does not drop this sequence, so it may already exist; setval with false makes its next
    // value 1 again, whatever an earlier run drew.
    conn->exec(QStringLiteral("CREATE SEQUENCE IF NOT EXISTS seq_t_novo_id_codigo"));
    conn->exec(QStringLiteral("SELECT setval('seq_t_novo_id_codigo', 1, false)"));
    conn->exec(QStringLiteral("INSERT INTO t_novo_id (id, codigo) VALUES (1, 1), (2, 2)"));
    EXPECT_EQ(
        NovoId(*conn, QStringLiteral("t_novo_id"), QStringLiteral("codigo"), QStringLiteral("seq_t_novo_id_codigo")),
        3);
}

TEST_F(NovoIdTest, ASequenceThatGivesNoFreeIdRaisesTheOneMessage)
{
    struct TCaso
    {
        const char *nome;
        const char *preparo;
    };
    const TCaso casos[] = {
        // every id the sequence will give for the next hundred tries is taken
        {"taken", "INSERT INTO t_novo_id (id) SELECT generate_series(1, 200)"},
        // the sequence gives nothing
        {"null", "CREATE OR REPLACE FUNCTION gera_id(nome_sequence character varying) RETURNS integer AS "
                 "'SELECT NULL::integer' LANGUAGE sql"},
        {"zero", "CREATE OR REPLACE FUNCTION gera_id(nome_sequence character varying) RETURNS integer AS "
                 "'SELECT 0' LANGUAGE sql"},
    };
    for (const TCaso &k : casos)
    {
        SCOPED_TRACE(k.nome);
        // SetUp runs again by hand for each case: it empties the table, restarts the sequence and
        // puts back the working gera_id, which the null and zero cases replace. preparo has to
        // come after it.
        SetUp();
        conn->exec(QString::fromLatin1(k.preparo));
        try
        {
            NovoId(*conn, QStringLiteral("t_novo_id"));
            // Not FAIL, which would leave the test and skip the remaining cases.
            ADD_FAILURE() << "an id was handed out";
        }
        catch (const ESemIdLivre &e)
        {
            EXPECT_EQ(e.message(), QStringLiteral("Entre em contato com o suporte ou tente novamente! Problemas com "
                                                  "chave da tabela t_novo_id"));
        }
    }
}

TEST_F(NovoIdTest, SeveralIdsAtOnceSkipTheTakenOnesInTheSequencesOrder)
{
    TDBTransaction tx(*conn);
    // 2, 3 and 5 are taken by rows of the open transaction: the five ids are the free ones from 1 on
    conn->exec(QStringLiteral("INSERT INTO t_novo_id (id) VALUES (2), (3), (5)"));
    EXPECT_EQ(NovosIds(*conn, QStringLiteral("t_novo_id"), 5), (QVector<int>{1, 4, 6, 7, 8}));
    // 9 shows that the call above drew numbers only up to 8 and left no gap.
    EXPECT_EQ(NovoId(*conn, QStringLiteral("t_novo_id")), 9);
    EXPECT_TRUE(NovosIds(*conn, QStringLiteral("t_novo_id"), 0).isEmpty());
}

TEST_F(NovoIdTest, SeveralIdsFromASequenceThatGivesNoneRaiseTheOneMessage)
{
    conn->exec(QStringLiteral("CREATE OR REPLACE FUNCTION gera_id(nome_sequence character varying) RETURNS integer AS "
                              "'SELECT NULL::integer' LANGUAGE sql"));
    try
    {
        NovosIds(*conn, QStringLiteral("t_novo_id"), 3);
        ADD_FAILURE() << "ids were handed out";
    }
    catch (const ESemIdLivre &e)
    {
        EXPECT_EQ(e.message(), QStringLiteral("Entre em contato com o suporte ou tente novamente! Problemas com "
                                              "chave da tabela t_novo_id"));
    }
}

TEST_F(NovoIdTest, AMissingSequenceReachesTheCallerWithTheServersCode)
{
    // gera_id still exists, and its nextval fails inside the server. 42P01 is PostgreSQL's
    // undefined-table state, used for sequences too, and must reach the caller as it is, not as
    // the message about the key.
    conn->exec(QStringLiteral("DROP SEQUENCE seq_t_novo_id_id"));
    try
    {
        NovoId(*conn, QStringLiteral("t_novo_id"));
        FAIL() << "an id was handed out";
    }
    catch (const EDatabaseError &e)
    {
        EXPECT_EQ(e.sqlState(), QStringLiteral("42P01"));
    }
}
} // namespace
