// A commit whose answer is lost: the connection drops at the commit (through the test relay) and the save learns,
// once the server answers again, whether its row was committed.
#include "core/data/DBConfirmacao.h"
#include "testing/ProxyBanco.h"
#include "testing/TestDatabase.h"

#include <gtest/gtest.h>

// Drops the connection at a commit and checks that what CommitConfirmado reports agrees with what
// the table holds. The transactions run on viaProxy, whose traffic passes through the relay in
// proxy; direta goes straight to the server, builds the table and serves as witness. Each losing
// case works in one order: write the row, arm the relay, commit, then compare the outcome with the
// server's own rows and the relay's count of drops. The last test arms nothing and checks that an
// ordinary commit and a server refusal pass through unaltered.
class DBConfirmacaoTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        KIVO_REQUIRE_DATABASE();
        direta = TestConnection();
        direta->exec(QStringLiteral("DROP TABLE IF EXISTS t_confirma"));
        // The deferred key is checked at COMMIT, not at INSERT, so a duplicate can get as far as
        // the commit in the last test.
        direta->exec(QStringLiteral("CREATE TABLE t_confirma (id integer PRIMARY KEY DEFERRABLE INITIALLY DEFERRED)"));
        proxy = std::make_unique<TProxyBanco>(TestServer().host.toStdString(), TestServer().port);
        viaProxy.assignConnectionValues(*direta);
        viaProxy.setServer(TestServer().host);
        // The port is set after the values are taken from direta, so that the relay's port is the
        // one in force at connect().
        viaProxy.setPort(proxy->porta());
        viaProxy.connect();
    }
    // Asks over direta, so it answers while viaProxy is down and sees committed rows only.
    bool existe(int id)
    {
        return !direta->exec(QStringLiteral("SELECT 1 FROM t_confirma WHERE id = :id"), {{QStringLiteral("id"), id}})
                    .isEmpty();
    }
    std::unique_ptr<TDBConnection> direta;
    std::unique_ptr<TProxyBanco> proxy;
    TDBConnection viaProxy;
};

enum class TDesfecho
{
    Gravado,
    Perdido,
    Incerto,
};

TEST_F(DBConfirmacaoTest, LostCommitIsSettledByTheRowOnceTheServerAnswers)
{
    struct TCaso
    {
        const char *nome;
        TProxyBanco::TQueda queda;
        bool servidorVolta;
        TDesfecho esperado;
        // Kept apart from esperado: in the silent case the row is on the server, yet the caller
        // can only be told Incerto.
        bool gravadoNoServidor;
    };
    const TCaso casos[] = {
        {"answer lost after the server committed", TProxyBanco::RespostaDoCommit, true, TDesfecho::Gravado, true},
        {"commit lost on its way to the server", TProxyBanco::PedidoDoCommit, true, TDesfecho::Perdido, false},
        {"server silent after the drop", TProxyBanco::RespostaDoCommit, false, TDesfecho::Incerto, true},
    };
    // Also the expected count of drops, as each case causes one: after the third case quedas()
    // must be 3.
    int id = 0;
    for (const TCaso &c : casos)
    {
        SCOPED_TRACE(c.nome);
        ++id;
        // The case that refuses new connections stands last, because this reconnection comes
        // before the refusal is lifted.
        if (!viaProxy.connected())
            viaProxy.connect();
        proxy->recusaNovas(false);
        TDBTransaction tx(viaProxy);
        viaProxy.exec(QStringLiteral("INSERT INTO t_confirma (id) VALUES (:id)"), {{QStringLiteral("id"), id}});
        // Armed after the INSERT, so that the drop falls on the commit.
        proxy->arma(c.queda);
        proxy->recusaNovas(!c.servidorVolta);
        TDesfecho desfecho = TDesfecho::Gravado;
        try
        {
            EXPECT_TRUE(CommitConfirmado(tx, viaProxy, QStringLiteral("t_confirma"), id, 600));
        }
        catch (const EGravacaoPerdida &e)
        {
            desfecho = TDesfecho::Perdido;
            EXPECT_TRUE(e.message().contains(QStringLiteral("nada foi gravado"))) << e.message().toStdString();
        }
        catch (const EGravacaoIncerta &e)
        {
            desfecho = TDesfecho::Incerto;
            EXPECT_TRUE(e.message().contains(QStringLiteral("Confira antes de gravar de novo")))
                << e.message().toStdString();
        }
        EXPECT_EQ(desfecho, c.esperado);
        EXPECT_EQ(existe(id), c.gravadoNoServidor);
        EXPECT_EQ(proxy->quedas(), id);
    }
}

// An edit adds no row to look for: the transaction itself is asked about once the server answers.
TEST_F(DBConfirmacaoTest, ALostCommitOfAnEditIsSettledByItsTransaction)
{
    direta->exec(QStringLiteral("INSERT INTO t_confirma (id) VALUES (10), (20)"));
    struct TCaso
    {
        const char *nome;
        TProxyBanco::TQueda queda;
        // The key before and after the edit: 10 becomes 11 when the commit took effect, while 20
        // stays 20 when it was lost.
        int de, para;
        bool gravado;
    };
    const TCaso casos[] = {
        {"answer lost after the server committed", TProxyBanco::RespostaDoCommit, 10, 11, true},
        {"commit lost on its way to the server", TProxyBanco::PedidoDoCommit, 20, 21, false},
    };
    for (const TCaso &c : casos)
    {
        SCOPED_TRACE(c.nome);
        if (!viaProxy.connected())
            viaProxy.connect();
        TDBTransaction tx(viaProxy);
        viaProxy.exec(QStringLiteral("UPDATE t_confirma SET id = :n WHERE id = :v"),
                      {{QStringLiteral("n"), c.para}, {QStringLiteral("v"), c.de}});
        proxy->arma(c.queda);
        bool perdido = false;
        try
        {
            // An EGravacaoIncerta is not caught below, so it would leave the test as a failure.
            EXPECT_TRUE(CommitConfirmado(tx, viaProxy, 600));
        }
        catch (const EGravacaoPerdida &)
        {
            perdido = true;
        }
        EXPECT_EQ(perdido, !c.gravado);
        EXPECT_EQ(existe(c.para), c.gravado);
        EXPECT_EQ(existe(c.de), !c.gravado);
    }
    EXPECT_EQ(proxy->quedas(), 2);
}

TEST_F(DBConfirmacaoTest, OrdinaryCommitAndServerRefusalAreLeftAsTheyAre)
{
    {
        TDBTransaction tx(viaProxy);
        viaProxy.exec(QStringLiteral("INSERT INTO t_confirma (id) VALUES (1)"));
        // False means that the commit was answered normally; the settled commits above return
        // true.
        EXPECT_FALSE(CommitConfirmado(tx, viaProxy, QStringLiteral("t_confirma"), 1, 600));
    }
    EXPECT_TRUE(existe(1));

    // The server's own refusal at the commit (a deferred key) reaches the caller unchanged, the connection open.
    TDBTransaction tx(viaProxy);
    // Accepted although id 1 exists, since the deferred key waits for the commit.
    viaProxy.exec(QStringLiteral("INSERT INTO t_confirma (id) VALUES (1)"));
    try
    {
        CommitConfirmado(tx, viaProxy, QStringLiteral("t_confirma"), 1, 600);
        ADD_FAILURE() << "the duplicate key was committed";
    }
    catch (const EGravacaoPerdida &)
    {
        ADD_FAILURE() << "a refusal told as a lost connection";
    }
    catch (const EDatabaseError &e)
    {
        EXPECT_TRUE(e.isUniqueViolation()) << e.sqlState().toStdString();
    }
    EXPECT_TRUE(viaProxy.connected());
    EXPECT_EQ(proxy->quedas(), 0);
}
