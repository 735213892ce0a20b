// Shared routines against the installed schema: ids, record roads, look-ups, parameters, permissions, numbering.
#include "core/catalogues/uConstantes.h"
#include "core/data/DBQuery.h"
#include "testing/DMTeste.h"
#include "testing/RespostaAutomatica.h"
#include "core/unDM.h"
#include "core/uParametro.h"
#include "core/uParametrosDaPassagem.h"
#include "core/uRotinas.h"
#include "testing/TestDatabase.h"

#include <QElapsedTimer>
#include <QTemporaryDir>

#include <atomic>
#include <chrono>
#include <functional>
#include <thread>

#include <gtest/gtest-spi.h>
#include <gtest/gtest.h>

// Fixture for tests that run the shared routines on a real schema. The routines work over the data
// module's connections, dm->unConn and dm->unConnAux, while admin prepares rows outside their
// transactions. conta reads over a connection other than those two, so it counts what has been
// committed; the transaction tests below depend on that difference.
class RotinasBancoTest : public TTesteComDM
{
protected:
    void SetUp() override
    {
        // Stands ahead of prepara because everything after it works on a database.
        KIVO_REQUIRE_DATABASE();
        prepara(bdEsquema);
    }
    // A new accountant row of `q` with its required columns, not saved yet.
    static void novoContador(TDBQuery &q, const QString &nome)
    {
        // No row has id -1, so the query brings the columns of contador and no data, and append
        // starts from an empty set. The id is left unset on purpose: Gravar takes it from the
        // sequence it is given.
        q.setSQL(QStringLiteral("SELECT * FROM contador WHERE id = -1"));
        q.open();
        q.append();
        q.setValue(QStringLiteral("con_nome"), nome);
        q.setValue(QStringLiteral("con_cpf"), QStringLiteral("1"));
        q.setValue(QStringLiteral("con_crc"), QStringLiteral("2"));
    }
};

// An id is the sequence's next number followed by the two digits of the database number, here 07.
// The function, the C++ routine and the table's trigger must build it the same way, since they
// draw on one sequence.
TEST_F(RotinasBancoTest, GeraIdAppendsTheDatabaseNumberAndTheTriggerFillsIdAndBd)
{
    // With the sequence at 41, gera_id takes 42 and gives 4207, Sequencia takes 43 and gives 4307,
    // and the trigger takes 44 for the INSERT without an id and gives 4407. An extra draw anywhere
    // in between would shift the later numbers.
    admin->exec(QStringLiteral("SELECT setval('seq_contador_id', 41)"));
    EXPECT_EQ(conta(QStringLiteral("SELECT gera_id('seq_contador_id')")), 4207);
    EXPECT_EQ(Sequencia(QStringLiteral("seq_contador_id")), 4307);
    admin->exec(QStringLiteral("INSERT INTO contador (con_nome, con_cpf, con_crc) VALUES ('X', '1', '2')"));
    const TDBResult r = admin->exec(QStringLiteral("SELECT id, bd FROM contador WHERE con_nome = 'X'"));
    EXPECT_EQ(r.rows[0][0].toInt(), 4407);
    EXPECT_EQ(r.rows[0][1].toInt(), 7);
}

// The same missing sequence shows up in two ways: Sequencia raises to its caller, whereas Gravar
// catches the failure, tells it in one message box and answers false.
TEST_F(RotinasBancoTest, SequenciaOfAMissingSequenceRaisesAndGravarSavesNothing)
{
    EXPECT_THROW(Sequencia(QStringLiteral("seq_nao_existe")), EDatabaseError);
    TDBQuery q(dm->unConn);
    q.setSQL(QStringLiteral("SELECT * FROM contador WHERE id = -1"));
    q.open();
    q.append();
    q.setValue(QStringLiteral("con_nome"), QStringLiteral("Y"));
    // Answers the message boxes opened while it is in scope and keeps their texts in textos.
    // Without it a box would count as unexpected and fail the test.
    TRespostaAutomatica resposta;
    EXPECT_FALSE(Gravar(QStringLiteral("contador"), QStringLiteral("seq_nao_existe"), QStringLiteral("id"), &q));
    EXPECT_EQ(resposta.textos.size(), 1);
    // A refused save must not lose the typing: the row is still being inserted and the table is
    // still empty.
    EXPECT_EQ(q.state(), TDBQuery::dsInsert);
    EXPECT_EQ(conta(QStringLiteral("SELECT count(*) FROM contador")), 0);
}

// A value the server refuses is told in Portuguese naming the field, by the caption the form gave it or else by
// its column, never in the server's English; the row stays in edition with what was typed and nothing is stored.
TEST_F(RotinasBancoTest, RefusedValueIsToldInPortugueseNamingTheFieldAndTheRowStaysInEdition)
{
    // One column for each kind of refusal: a type that can fail to parse, a length, a range, NOT
    // NULL, UNIQUE, CHECK and a foreign key. The table is created by admin, so the GRANT below
    // lets a connection under another role write to it.
    admin->exec(
        QStringLiteral("CREATE TABLE teste_recusa (id integer PRIMARY KEY, nome varchar(5) NOT NULL UNIQUE, data date, "
                       "qtd integer CHECK (qtd >= 0), valor numeric(5,2), id_cidade integer REFERENCES cidade (id))"));
    admin->exec(QStringLiteral("GRANT ALL ON teste_recusa TO PUBLIC"));
    // TOMAD is the value the unique case collides with. It has exactly the five characters nome
    // accepts, so that case cannot fail on length instead.
    admin->exec(QStringLiteral("INSERT INTO teste_recusa (id, nome) VALUES (1, 'TOMAD')"));
    const struct
    {
        // Label of the case in the failure trace; the column of the same name in teste_recusa is a
        // different thing.
        const char *nome;
        const char *coluna;
        // A QVariant, so that a case can hold text the server must parse, a number, or null for
        // the NOT NULL case.
        QVariant valor;
        // The whole message, compared exactly, so a change of wording in the program has to be
        // made here too. The column valor is given no display label below, which is why its
        // message shows the column name.
        const char *esperado;
    } casos[] = {
        {"date out of range (22008)", "data", QStringLiteral("31022026"),
         "O valor \"31022026\" não é uma data válida para o campo \"Data da Visita\". Informe a data como "
         "dd/mm/aaaa."},
        {"invalid date text (22007)", "data", QStringLiteral("amanha"),
         "O valor \"amanha\" não é uma data válida para o campo \"Data da Visita\". Informe a data como dd/mm/aaaa."},
        {"invalid number text (22P02)", "qtd", QStringLiteral("abc"),
         "O valor \"abc\" não é válido para o campo \"Quantidade\"."},
        {"text too long (22001)", "nome", QStringLiteral("NOME LONGO"),
         "O texto informado no campo \"Nome\" é maior do que o campo aceita."},
        {"numeric out of range (22003)", "valor", QStringLiteral("12345.5"),
         "O número informado no campo \"valor\" está fora dos limites que o campo aceita."},
        {"integer out of range (22003)", "qtd", QStringLiteral("99999999999"),
         "O número informado no campo \"Quantidade\" está fora dos limites que o campo aceita."},
        {"not null (23502)", "nome", QVariant(), "O campo \"Nome\" é obrigatório: preencha-o antes de gravar."},
        {"unique (23505)", "nome", QStringLiteral("TOMAD"),
         "Já existe um registro com este valor no campo \"Nome\", que não pode se repetir."},
        {"check (23514)", "qtd", -1, "O valor do campo \"Quantidade\" está fora dos valores permitidos."},
        {"foreign key (23503)", "id_cidade", 987654,
         "O valor do campo \"Cidade\" se refere a um registro que não existe, ou o registro ainda é usado por "
         "outros registros."},
    };
    for (const auto &c : casos)
    {
        SCOPED_TRACE(c.nome);
        TDBQuery q(dm->unConn);
        q.setSQL(QStringLiteral("SELECT * FROM teste_recusa WHERE id = -1"));
        // Names the table that the changes to the query's rows are written to.
        q.setUpdatingTable(QStringLiteral("teste_recusa"));
        q.setDisplayLabel(QStringLiteral("nome"), QStringLiteral("Nome"));
        q.setDisplayLabel(QStringLiteral("data"), QStringLiteral("Data da Visita"));
        q.setDisplayLabel(QStringLiteral("qtd"), QStringLiteral("Quantidade"));
        q.setDisplayLabel(QStringLiteral("id_cidade"), QStringLiteral("Cidade"));
        q.open();
        q.append();
        // The id is set by hand because Gravar is called below with an empty sequence name;
        // without an id it would ask for the code and never reach the server's refusal.
        q.setValue(QStringLiteral("id"), 2);
        q.setValue(QStringLiteral("nome"), QStringLiteral("NOVO"));
        // Set last, so that it overrides NOVO when the case is about nome itself. The other fields
        // stay valid, which leaves the server a single reason to refuse the row.
        q.setValue(QString::fromLatin1(c.coluna), c.valor);
        TRespostaAutomatica resposta;
        EXPECT_FALSE(Gravar(QStringLiteral("teste_recusa"), QString(), QStringLiteral("id"), &q, true));
        // Fatal, because the next line reads textos[0] and would go out of bounds if no box had
        // opened.
        ASSERT_EQ(resposta.textos.size(), 1);
        EXPECT_EQ(resposta.textos[0], QString::fromUtf8(c.esperado));
        // In edition again, the new row with what was typed; nothing stored.
        EXPECT_EQ(q.state(), TDBQuery::dsInsert);
        // When nome is the column under test the refused value must still be there, even the null;
        // in the other cases nome still holds NOVO.
        EXPECT_EQ(q.value(QStringLiteral("nome")), c.coluna == std::string("nome") ? c.valor : QStringLiteral("NOVO"));
        // The one row is TOMAD, inserted before the loop.
        EXPECT_EQ(conta(QStringLiteral("SELECT count(*) FROM teste_recusa")), 1);
        // Mended, the next save stores it.
        q.setValue(QStringLiteral("nome"), QStringLiteral("NOVO"));
        // Null is accepted by data, qtd, valor and id_cidade, so clearing the refused column is
        // enough to make the row valid.
        q.setValue(QString::fromLatin1(c.coluna), QVariant());
        // In the nome cases the line above has just cleared a NOT NULL column, so the name is put
        // back.
        if (c.coluna == std::string("nome"))
            q.setValue(QStringLiteral("nome"), QStringLiteral("NOVO"));
        // A fresh collector, so that the refusal's text kept in resposta is not mistaken for a
        // message from this save.
        TRespostaAutomatica semMensagem;
        EXPECT_TRUE(Gravar(QStringLiteral("teste_recusa"), QString(), QStringLiteral("id"), &q, true));
        EXPECT_TRUE(semMensagem.textos.isEmpty()) << semMensagem.textos.join(QLatin1Char('|')).toStdString();
        EXPECT_EQ(conta(QStringLiteral("SELECT count(*) FROM teste_recusa WHERE nome = 'NOVO'")), 1);
        // Frees id 2 and the unique name NOVO for the next case, which inserts the same row again.
        admin->exec(QStringLiteral("DELETE FROM teste_recusa WHERE id = 2"));
    }
}

// An edited row refused goes back to edition; its cancel gives back the row as read.
TEST_F(RotinasBancoTest, RefusedEditCancelledGivesBackTheRowAsRead)
{
    TDBQuery q(dm->unConn);
    novoContador(q, QStringLiteral("CONTADOR LIDO"));
    // The first save stores the row, so what follows is an edit of a stored record and a refusal
    // must lead back to dsEdit, not dsInsert.
    ASSERT_TRUE(Gravar(QStringLiteral("contador"), QStringLiteral("seq_contador_id"), QStringLiteral("id"), &q, true));
    q.edit();
    q.setValue(QStringLiteral("con_nome"), QStringLiteral("CONTADOR MUDADO"));
    // No city has this id, so the foreign key makes the server refuse the UPDATE, although the new
    // name alone would be accepted.
    q.setValue(QStringLiteral("id_cidade"), 987654);
    {
        TRespostaAutomatica resposta;
        EXPECT_FALSE(
            Gravar(QStringLiteral("contador"), QStringLiteral("seq_contador_id"), QStringLiteral("id"), &q, true));
        ASSERT_EQ(resposta.textos.size(), 1);
        // The word violates belongs to the server's English constraint messages; finding it would
        // mean the raw text had reached the user.
        EXPECT_FALSE(resposta.textos[0].contains(QStringLiteral("violates"))) << resposta.textos[0].toStdString();
    }
    EXPECT_EQ(q.state(), TDBQuery::dsEdit);
    EXPECT_EQ(q.value(QStringLiteral("con_nome")).toString(), QStringLiteral("CONTADOR MUDADO"));
    // cancel leaves the edition and cancelUpdates drops the change still held for saving.
    // Afterwards the query shows the name it had read, has nothing pending, and agrees with the
    // table.
    q.cancel();
    q.cancelUpdates();
    EXPECT_EQ(q.value(QStringLiteral("con_nome")).toString(), QStringLiteral("CONTADOR LIDO"));
    EXPECT_FALSE(q.updatesPending());
    EXPECT_EQ(valor(QStringLiteral("SELECT con_nome FROM contador")), QStringLiteral("CONTADOR LIDO"));
}

// An id that is already in use does not make the save fail: Gravar goes on drawing from the
// sequence until it gets a free one.
TEST_F(RotinasBancoTest, GravarRetriesPastIdsAlreadyTaken)
{
    // The next draws are 11, 12 and 13, which with database number 07 give 1107, 1207 and 1307.
    // The first two are taken by the rows below, so the new row must end up with 1307.
    admin->exec(QStringLiteral("SELECT setval('seq_contador_id', 10)"));
    admin->exec(QStringLiteral("INSERT INTO contador (id, con_nome, con_cpf, con_crc) VALUES (1107, 'A', '1', '2'), "
                               "(1207, 'B', '1', '2')"));
    TDBQuery q(dm->unConn);
    novoContador(q, QStringLiteral("C"));
    ASSERT_TRUE(Gravar(QStringLiteral("contador"), QStringLiteral("seq_contador_id"), QStringLiteral("id"), &q, true));
    // The query's own row must carry the final id too, since a form goes on working with the
    // record it has just saved.
    EXPECT_EQ(q.fieldByName(QStringLiteral("id")).asInteger(), 1307);
    EXPECT_EQ(conta(QStringLiteral("SELECT count(*) FROM contador WHERE id = 1307")), 1);
}

// A blank sequence name means the user supplies the id. With none typed, Gravar asks for it and
// leaves the row in insertion.
TEST_F(RotinasBancoTest, GravarWithoutSequenceNameAsksForTheCode)
{
    TDBQuery q(dm->unConn);
    q.setSQL(QStringLiteral("SELECT * FROM contador WHERE id = -1"));
    q.open();
    q.append();
    TRespostaAutomatica resposta;
    // Two spaces, not an empty string: a name made of blanks counts as no name.
    EXPECT_FALSE(Gravar(QStringLiteral("contador"), QStringLiteral("  "), QStringLiteral("id"), &q));
    EXPECT_EQ(resposta.textos, QStringList{QStringLiteral("Informe o Código para este registro!")});
    EXPECT_EQ(q.state(), TDBQuery::dsInsert);
}

// Excluir acts on the query's current row. A row that another table refers to is kept and the
// message names that table; a free row is deleted.
TEST_F(RotinasBancoTest, ExcluirRefusesARestrictingReferenceAndNamesTheTable)
{
    admin->exec(QStringLiteral("INSERT INTO contador (id, con_nome, con_cpf, con_crc) VALUES (5007, 'REF', '1', '2'), "
                               "(5107, 'LIVRE', '1', '2')"));
    // A table made just for this test shows that the reference is found in the database itself,
    // not in a list of known tables.
    admin->exec(
        QStringLiteral("CREATE TABLE t_ref (id integer primary key, id_contador integer REFERENCES contador(id) "
                       "ON DELETE RESTRICT)"));
    admin->exec(QStringLiteral("INSERT INTO t_ref VALUES (1, 5007)"));
    TDBQuery q(dm->unConn);
    // The order matters: it puts 5007, the referenced row, first as the current row after open,
    // and 5107, the free one, last.
    q.setSQL(QStringLiteral("SELECT * FROM contador ORDER BY id"));
    q.open();
    TRespostaAutomatica resposta;
    EXPECT_FALSE(Excluir(&q, false, QStringLiteral("id"), QStringLiteral("CONTADOR")));
    ASSERT_EQ(resposta.textos.size(), 1);
    EXPECT_TRUE(resposta.textos[0].contains(QStringLiteral("na tabela 't_ref'")));
    q.last();
    EXPECT_TRUE(Excluir(&q, false, QStringLiteral("id"), QStringLiteral("CONTADOR")));
    EXPECT_EQ(conta(QStringLiteral("SELECT count(*) FROM contador WHERE id = 5107")), 0);
}

// In PostgreSQL an error inside a transaction makes it refuse further statements until a rollback.
// A look-up that fails must therefore confine its error, or the caller's pending row would be
// lost.
TEST_F(RotinasBancoTest, FailedLookUpKeepsTheCallersTransaction)
{
    TDBConnection *aux = dm->unConnAux;
    aux->startTransaction();
    aux->exec(QStringLiteral("INSERT INTO contador (id, con_nome, con_cpf, con_crc) VALUES (6007, 'T', '1', '2')"));
    TRespostaAutomatica resposta;
    // Neither look-up raises. Each opens one box and gives an empty answer, an empty string for
    // the value and 0 for the quantity, so a caller cannot tell a failure from nothing found by
    // the result alone.
    EXPECT_EQ(fRetornaValor(QStringLiteral("tabela_nao_existe"), QStringLiteral("id"), QString()), QString());
    EXPECT_EQ(fRetornaQtd(QStringLiteral("tabela_nao_existe"), QStringLiteral("id"), QString()), 0);
    EXPECT_EQ(resposta.textos.size(), 2);
    // If the failed look-ups had spoiled the transaction, this commit would end as a rollback and
    // row 6007 would be missing from the count below.
    aux->commit();
    EXPECT_EQ(conta(QStringLiteral("SELECT count(*) FROM contador WHERE id = 6007")), 1);
}

// The server drops the program's connections under a running test: the error box the look-up opens, which the
// test did not expect, fails the test at once with the box's text and is closed, and the test goes on.
TEST_F(RotinasBancoTest, ABoxNoTestExpectedAfterTheServerWentAwayFailsTheTestWithinSecondsWithItsText)
{
    // Shows that the look-up works and that its connection is open before the server cuts it;
    // otherwise the empty answer further down would prove nothing.
    ASSERT_EQ(fRetornaValor(QStringLiteral("empresa"), QStringLiteral("id"), QStringLiteral("id = 1")),
              QStringLiteral("1"));
    // Ends the other sessions on this database but spares the one running the statement, so admin
    // can still be used afterwards.
    admin->exec(QStringLiteral("SELECT pg_terminate_backend(pid) FROM pg_stat_activity WHERE datname = "
                               "current_database() AND pid <> pg_backend_pid()"));
    ::testing::TestPartResultArray falhas;
    QElapsedTimer relogio;
    relogio.start();
    // Starts with a value the look-up cannot return, so the empty string checked later must have
    // come from the call.
    QString valor = QStringLiteral("antes");
    {
        ::testing::ScopedFakeTestPartResultReporter captura(
            ::testing::ScopedFakeTestPartResultReporter::INTERCEPT_ONLY_CURRENT_THREAD, &falhas);
        // Failures reported on this thread while captura exists go to falhas instead of failing
        // the test. The inner scope ends right after the call so that the checks below report
        // normally.
        valor = fRetornaValor(QStringLiteral("empresa"), QStringLiteral("id"), QStringLiteral("id = 1"));
    }
    // A box waiting for someone to close it would hang the run, so the time is bounded to five
    // seconds.
    EXPECT_LT(relogio.elapsed(), 5000);
    EXPECT_EQ(valor, QString()) << "the look-up went on past the closed box";
    ASSERT_EQ(falhas.size(), 1);
    const std::string texto = falhas.GetTestPartResult(0).message();
    // Nonfatal, so the test that met the box carries on to its remaining checks.
    EXPECT_TRUE(falhas.GetTestPartResult(0).nonfatally_failed());
    const std::string prefixo = "uma caixa de mensagem inesperada abriu: ";
    ASSERT_NE(texto.find(prefixo), std::string::npos) << texto;
    // Something must follow the prefix: a message without the box's own text would not tell what
    // went wrong.
    EXPECT_GT(texto.size(), texto.find(prefixo) + prefixo.size()) << "the box's text is named";
}

// A routine that fails inside the caller's transaction undoes only its own statements: the caller's row stays,
// uncommitted, and the transaction stays open and usable.
TEST_F(RotinasBancoTest, FailingRoutineLeavesTheCallersTransactionOpenWithItsRow)
{
    TDBConnection *main = dm->unConn;
    const QString repetida =
        QStringLiteral("INSERT INTO contador (id, con_nome, con_cpf, con_crc) VALUES (6107, 'T', '1', '2')");
    // The first run of the statement succeeds and stays uncommitted. Each AtualizaSQL case then
    // tries id 6107 again over the same connection and hits the primary key.
    main->startTransaction();
    main->exec(repetida);
    const struct
    {
        const char *caso;
        std::function<void()> rotina;
    } casos[] = {
        {"AtualizaSQL answering false", [&] { EXPECT_FALSE(AtualizaSQL(repetida, true, main)); }},
        {"AtualizaSQL raising", [&] { EXPECT_THROW(AtualizaSQL(repetida, false, main), EDatabaseError); }},
        {"AtualizaSQL with a bound value",
         [&] {
             EXPECT_THROW(AtualizaSQL(QStringLiteral("INSERT INTO contador (id, con_nome, con_cpf, con_crc) VALUES "
                                                     "(:id, 'T', '1', '2')"),
                                      false, main, {{QStringLiteral("id"), 6107}}),
                          EDatabaseError);
         }},
        {"GravaSenhaUsuario refused by the server",
         [&] { EXPECT_THROW(GravaSenhaUsuario(QStringLiteral("admin"), QString()), EDatabaseError); }},
    };
    for (const auto &c : casos)
    {
        SCOPED_TRACE(c.caso);
        c.rotina();
        // Fatal, since the later cases make no sense once the transaction is gone. The next line
        // also asks that it is not in the failed state, in which the server would refuse the
        // SELECT that follows.
        ASSERT_TRUE(main->inTransaction());
        EXPECT_FALSE(main->transactionFailed());
        // The pair of counts tells the two possible mistakes apart: 0 over main would mean the
        // caller's row was rolled back, and 1 through conta would mean it was committed early.
        EXPECT_EQ(main->exec(QStringLiteral("SELECT count(*) FROM contador WHERE id = 6107")).rows[0][0].toInt(), 1);
        EXPECT_EQ(conta(QStringLiteral("SELECT count(*) FROM contador WHERE id = 6107")), 0) << "committed";
    }
    // A routine that succeeds there leaves its work to the caller's commit too.
    EXPECT_TRUE(AtualizaSQL(
        QStringLiteral("INSERT INTO contador (id, con_nome, con_cpf, con_crc) VALUES (6207, 'U', '1', '2')"), false,
        main));
    EXPECT_TRUE(main->inTransaction());
    EXPECT_EQ(conta(QStringLiteral("SELECT count(*) FROM contador WHERE id IN (6107, 6207)")), 0);
    main->commit();
    EXPECT_EQ(conta(QStringLiteral("SELECT count(*) FROM contador WHERE id IN (6107, 6207)")), 2);
}

// Inside a guard of the caller on the auxiliary connection, AtualizaSQL neither commits nor drops the caller's
// work: the connection keeps its transaction, and the caller's rollback takes the script's rows with its own.
TEST_F(RotinasBancoTest, AtualizaSQLOnTheAuxiliaryConnectionJoinsTheCallersGuard)
{
    // The auxiliary connection is the one AtualizaSQL uses when it is called without a connection,
    // as it is below.
    TDBConnection *aux = dm->unConnAux;
    {
        TDBTransaction chamador(*aux);
        // Kept to compare after the call. inTransaction alone would not notice a commit followed
        // by a new transaction, but the number would change.
        const quint64 numero = aux->transactionNumber();
        aux->exec(QStringLiteral("INSERT INTO contador (id, con_nome, con_cpf, con_crc) VALUES (6507, 'A', '1', '2')"));
        EXPECT_TRUE(AtualizaSQL(
            QStringLiteral("INSERT INTO contador (id, con_nome, con_cpf, con_crc) VALUES (6607, 'B', '1', '2')")));
        EXPECT_TRUE(aux->inTransaction());
        EXPECT_EQ(aux->transactionNumber(), numero);
        EXPECT_EQ(
            aux->exec(QStringLiteral("SELECT count(*) FROM contador WHERE id IN (6507, 6607)")).rows[0][0].toInt(), 2);
        EXPECT_EQ(conta(QStringLiteral("SELECT count(*) FROM contador WHERE id IN (6507, 6607)")), 0) << "committed";
    }
    // chamador was never committed, so leaving its scope rolled back both rows, 6507 of the caller
    // and 6607 of the script.
    EXPECT_FALSE(aux->inTransaction());
    EXPECT_EQ(conta(QStringLiteral("SELECT count(*) FROM contador WHERE id IN (6507, 6607)")), 0);
}

// Start_Transacao gives a connection the main connection's database and user and opens a transaction on it; a
// transaction a guard holds there is kept; a connection that cannot be opened is reported in Portuguese.
TEST_F(RotinasBancoTest, StartTransacaoReopensAsTheUserAndStartsATransaction)
{
    TDBConnection *aux = dm->unConnAux;
    TDBConnection *con = dm->unConn;
    aux->disconnect();
    // A deliberately different database, so that finding the main connection's name afterwards
    // shows Start_Transacao set it.
    aux->setDatabase(QStringLiteral("template1"));
    Start_Transacao(aux);
    ASSERT_TRUE(aux->connected());
    EXPECT_TRUE(aux->inTransaction());
    EXPECT_FALSE(aux->autoCommit());
    EXPECT_EQ(aux->exec(QStringLiteral("SELECT current_database() AS d")).text(0, QStringLiteral("d")),
              con->database());
    aux->exec(QStringLiteral("INSERT INTO contador (id, con_nome, con_cpf, con_crc) VALUES (6707, 'S', '1', '2')"));
    EXPECT_EQ(conta(QStringLiteral("SELECT count(*) FROM contador WHERE id = 6707")), 0) << "not committed";

    // A second call on a connection already in a transaction must not restart it, or the pending
    // row 6707 would be committed or lost without the caller knowing.
    const quint64 numero = aux->transactionNumber();
    Start_Transacao(aux);
    EXPECT_EQ(aux->transactionNumber(), numero) << "the open transaction is kept";
    aux->rollback();

    const QString banco = con->database();
    // Start_Transacao copies the database name from the main connection, so a bad name there is
    // what makes opening the auxiliary one fail.
    con->setDatabase(QStringLiteral("banco_que_nao_existe"));
    TRespostaAutomatica resposta;
    Start_Transacao(aux);
    // Put back before the checks, because a fatal one leaves the test at once and the main
    // connection would keep the wrong name.
    con->setDatabase(banco);
    ASSERT_EQ(resposta.textos.size(), 1);
    EXPECT_EQ(resposta.textos[0], QStringLiteral("Ocorreu um erro ao utilizar a coneão auxliar !"));
    EXPECT_FALSE(aux->inTransaction());
}

// On its own, AtualizaSQL commits what it ran, or leaves nothing behind, not even an open transaction.
TEST_F(RotinasBancoTest, AtualizaSQLOnItsOwnCommitsOrLeavesNothing)
{
    TDBConnection *aux = dm->unConnAux;
    // The values are bound, not pasted into the text, so the apostrophe in O'Neil arrives intact.
    // Without a bound connection the script runs on the auxiliary one and is committed there.
    EXPECT_TRUE(AtualizaSQL(QStringLiteral("INSERT INTO contador (id, con_nome, con_cpf, con_crc) VALUES "
                                           "(:id, :nome, '1', '2')"),
                            false, nullptr,
                            {{QStringLiteral("id"), 6307}, {QStringLiteral("nome"), QStringLiteral("O'Neil")}}));
    EXPECT_FALSE(aux->inTransaction());
    EXPECT_EQ(valor(QStringLiteral("SELECT con_nome FROM contador WHERE id = 6307")), QStringLiteral("O'Neil"));
    // Two statements in one script: the first is valid and the second repeats id 6307. Row 6407
    // must vanish with the failure, which shows that the script is stored whole or not at all.
    const QString falha =
        QStringLiteral("INSERT INTO contador (id, con_nome, con_cpf, con_crc) VALUES (6407, 'V', '1', "
                       "'2');\nINSERT INTO contador (id) VALUES (6307)");
    EXPECT_FALSE(AtualizaSQL(falha, true));
    EXPECT_FALSE(aux->inTransaction());
    EXPECT_THROW(AtualizaSQL(falha, false), EDatabaseError);
    EXPECT_FALSE(aux->inTransaction()) << "a failure that reaches the caller leaves no transaction open";
    EXPECT_EQ(conta(QStringLiteral("SELECT count(*) FROM contador WHERE id = 6407")), 0);
}

TEST_F(RotinasBancoTest, LeParametroByCompanyAndInstallation)
{
    // 14 is installation-wide, 31 per company.
    EXPECT_EQ(LeParametro(PAR_CADASTROS_PESSOAS_CPF_OU_CNPJ_OBRIGATORIO, 0), QStringLiteral("False"));
    EXPECT_EQ(LeParametro(PAR_CADASTROS_PESSOAS_CPF_OU_CNPJ_OBRIGATORIO, 1), QString());
    // Takes a company that really has a row for parameter 31, since the UPDATE below changes
    // existing rows and inserts none.
    const int empresa = conta(QStringLiteral("SELECT min(id_empresa) FROM empresa_parametro WHERE id_parametro = 31"));
    admin->exec(QStringLiteral(
                    "UPDATE empresa_parametro SET emp_par_valor = 'True' WHERE id_parametro = 31 AND id_empresa = %1")
                    .arg(empresa));
    EXPECT_EQ(LeParametro(PAR_VENDAS_VENDA_RAPIDA_VALIDACAO_DE_CHEQUE_EMP, empresa), QStringLiteral("True"));
    EXPECT_EQ(LeParametro(99999, 0), QString());
}

// Inside a pass each parameter is read as it stood when the pass began; after it, as it stands now.
TEST_F(RotinasBancoTest, AParameterChangedDuringAPassIsReadAfterIt)
{
    const int empresa = conta(QStringLiteral("SELECT min(id_empresa) FROM empresa_parametro WHERE id_parametro = 31"));
    auto muda = [&](const char *valor) {
        admin->exec(QStringLiteral("UPDATE empresa_parametro SET emp_par_valor = :v WHERE id_parametro = 31 AND "
                                   "id_empresa = :e"),
                    {{QStringLiteral("v"), QString::fromLatin1(valor)}, {QStringLiteral("e"), empresa}});
    };
    // The start value is written before the pass begins, so True is what the pass has to keep.
    muda("True");
    {
        // The pass lasts as long as this object. The second reading still gives True although the
        // table already holds False, so work in progress sees one consistent setting; the reading
        // after the scope gives False.
        const TParametrosDaPassagem passagem;
        EXPECT_EQ(LeParametro(PAR_VENDAS_VENDA_RAPIDA_VALIDACAO_DE_CHEQUE_EMP, empresa), QStringLiteral("True"));
        muda("False");
        EXPECT_EQ(LeParametro(PAR_VENDAS_VENDA_RAPIDA_VALIDACAO_DE_CHEQUE_EMP, empresa), QStringLiteral("True"));
    }
    EXPECT_EQ(LeParametro(PAR_VENDAS_VENDA_RAPIDA_VALIDACAO_DE_CHEQUE_EMP, empresa), QStringLiteral("False"));
}

TEST_F(RotinasBancoTest, PermissionsOfMasterAndOtherUsers)
{
    // Permissao answers for the user set here. The answer is text: TRUE when granted and an empty
    // string when not.
    dm->ConfiguraUser(1, QStringLiteral("Administrador"));
    EXPECT_EQ(Permissao(PERM_CADASTROS_CONTADOR_INCLUIR, 0, false), QStringLiteral("TRUE"))
        << "a master user passes every permission";
    admin->exec(QStringLiteral("INSERT INTO usuario (id, usr_nome, usr_login, usr_senha, usr_master) VALUES "
                               "(77, 'Comum', 'comum', md5('x'), false)"));
    // Creates the missing rows of usuario_permissao, here those of the new user 77. The UPDATE
    // below needs such a row to exist, as it would otherwise change nothing and the permission
    // would stay refused.
    AlimentaPermissao();
    dm->ConfiguraUser(77, QStringLiteral("Comum"));
    EXPECT_EQ(Permissao(PERM_CADASTROS_CONTADOR_INCLUIR, 0, false), QString());
    admin->exec(QStringLiteral(
        "UPDATE usuario_permissao SET usu_per_valor = 'true' WHERE id_usuario = 77 AND id_permissao = 24"));
    // The table holds true in lower case and the routine answers in upper case, so callers compare
    // with TRUE.
    EXPECT_EQ(Permissao(PERM_CADASTROS_CONTADOR_INCLUIR, 0, false), QStringLiteral("TRUE"));
    TRespostaAutomatica resposta;
    // A number outside the catalogue is reported in a box and refused, unlike a permission that is
    // merely not granted, which is refused without a message.
    constexpr int foraDoCatalogo = 44;
    EXPECT_EQ(Permissao(foraDoCatalogo, 0, false), QString());
    ASSERT_EQ(resposta.textos.size(), 1);
    EXPECT_TRUE(resposta.textos[0].startsWith(QStringLiteral("Permissão inválida:")));
    const int linhas = conta(QStringLiteral("SELECT count(*) FROM usuario_permissao"));
    // Running it again adds no rows, so it can be called repeatedly without duplicating
    // permissions.
    AlimentaPermissao();
    EXPECT_EQ(conta(QStringLiteral("SELECT count(*) FROM usuario_permissao")), linhas);
}

// Twenty threads, each with its own connection, take fifteen numbers apiece from one series. The
// 300 numbers together must run from inicio + 1 to inicio + 300, with no repeat and no gap.
TEST_F(RotinasBancoTest, ConcurrentWorkstationsNeverShareANumber)
{
    const TDBResult serie =
        admin->exec(QStringLiteral("SELECT id, tip_ope_num_sequencia FROM tipo_operacao_numero ORDER BY id LIMIT 1"));
    ASSERT_FALSE(serie.isEmpty()) << "no numbering series in the installed schema";
    const int idSerie = serie.rows[0][0].toInt();
    const int inicio = serie.rows[0][1].toInt();
    constexpr int estacoes = 20;
    constexpr int porEstacao = 15;
    // Sized before the threads start and written by each at its own index, so no mutex is needed.
    std::vector<std::vector<int>> numeros(estacoes);
    std::atomic<int> falhas{0};
    std::vector<std::thread> threads;
    for (int e = 0; e < estacoes; ++e)
    {
        threads.emplace_back([&, e] {
            try
            {
                auto c = TestConnection(QStringLiteral("estacao"));
                for (int i = 0; i < porEstacao; ++i)
                {
                    c->startTransaction();
                    numeros[e].push_back(c->exec(QStringLiteral("SELECT fn_proximo_tipo_operacao_numero(:id, true)"),
                                                 {{QStringLiteral("id"), idSerie}})
                                             .rows[0][0]
                                             .toInt());
                    // Committing after each number frees the series for the other stations, so the
                    // threads really interleave.
                    c->commit();
                }
            }
            catch (const std::exception &)
            {
                ++falhas;
            }
        });
    }
    for (std::thread &t : threads)
        t.join();
    ASSERT_EQ(falhas.load(), 0);
    std::vector<int> todos;
    for (const auto &v : numeros)
        todos.insert(todos.end(), v.begin(), v.end());
    // Which thread gets which number is left to chance, so the numbers are compared in sorted
    // order.
    std::sort(todos.begin(), todos.end());
    ASSERT_EQ(todos.size(), size_t(estacoes * porEstacao));
    for (size_t i = 0; i < todos.size(); ++i)
        EXPECT_EQ(todos[i], inicio + int(i) + 1) << "numbers are distinct and consecutive";
}

// Twenty workstations asking for the next NFC-e number while one holds the series: each waits, and when the series
// is free they get their numbers in the order they asked, one after the other with no gap.
TEST_F(RotinasBancoTest, WaitingWorkstationsTakeNfceNumbersInTheirOrderOfArrival)
{
    constexpr int kNfce = 13;
    constexpr int estacoes = 20;
    // Only the stations asking for the series count: a lock a connection meets on its way in is no place in the queue.
    auto aguardando = [&] {
        // A session counts while it waits on a lock and its statement names the numbering
        // function. The query carries that name in its own text but is not itself waiting on a
        // lock, and neither is the first station, which sits idle in its transaction.
        return admin
            ->exec(QStringLiteral("SELECT count(*) FROM pg_stat_activity WHERE datname = current_database() AND "
                                  "wait_event_type = 'Lock' AND query LIKE '%fn_proximo_tipo_operacao_numero%'"))
            .rows[0][0]
            .toInt();
    };
    int serie = 0;
    QString modelo;
    auto primeira = TestConnection(QStringLiteral("primeira"));
    primeira->startTransaction();
    // Takes a number and keeps the transaction open, which holds the series and makes the later
    // stations queue. The call also fills serie and modelo.
    const int inicio = Proximo_Numero(kNfce, 1, serie, modelo, true, primeira.get());
    ASSERT_GT(inicio, 0) << "no NFC-e series for company 1";
    EXPECT_EQ(modelo, QStringLiteral("65"));

    std::vector<int> numeros(estacoes, 0);
    std::atomic<int> falhas{0};
    std::vector<std::unique_ptr<TDBConnection>> conexoes;
    for (int e = 0; e < estacoes; ++e)
        conexoes.push_back(TestConnection(QStringLiteral("estacao")));
    std::vector<std::thread> threads;
    bool todasAguardaram = true;
    for (int e = 0; e < estacoes && todasAguardaram; ++e)
    {
        // The loop's e is captured by value because it moves on while the thread is still running.
        threads.emplace_back([&, e] {
            try
            {
                TDBConnection &c = *conexoes[size_t(e)];
                int s = 0;
                QString m;
                c.startTransaction();
                numeros[size_t(e)] = Proximo_Numero(kNfce, 1, s, m, true, &c);
                c.commit();
            }
            catch (const std::exception &)
            {
                ++falhas;
            }
        });
        // The next one asks only once this one is seen waiting: the order of arrival is the order of e.
        QElapsedTimer relogio;
        relogio.start();
        // Polls every 5 ms, for up to 20 seconds, until station e is seen in the queue: the first
        // makes the count 1, the second 2, and so on.
        while (aguardando() < e + 1 && relogio.elapsed() < 20000)
            std::this_thread::sleep_for(std::chrono::milliseconds(5));
        todasAguardaram = aguardando() == e + 1;
        // Not fatal, because leaving the test here would destroy threads not yet joined and end
        // the process. The flag stops the loop instead and is checked after the join.
        EXPECT_TRUE(todasAguardaram) << "workstation " << e << " is not waiting for the series";
    }
    // Frees the series. This must come before the joins, since the stations are waiting for
    // exactly this commit.
    primeira->commit();
    for (std::thread &t : threads)
        t.join();
    ASSERT_TRUE(todasAguardaram);
    ASSERT_EQ(falhas.load(), 0);
    // If the first station got 100, station 0 must get 101 and station 19 must get 120; the final
    // call, made with false, then answers 121.
    for (int e = 0; e < estacoes; ++e)
        EXPECT_EQ(numeros[size_t(e)], inicio + e + 1) << "workstation " << e << " in its order of arrival";
    EXPECT_EQ(Proximo_Numero(kNfce, 1, serie, modelo, false, admin.get()), inicio + estacoes + 1);
}

TEST_F(RotinasBancoTest, ServerClock)
{
    const QDateTime agora = SERVIDOR_DATA_HORA();
    EXPECT_TRUE(agora.isValid());
    // Two minutes of tolerance, as the server's clock and this machine's need not agree to the
    // second.
    EXPECT_LT(std::abs(agora.secsTo(QDateTime::currentDateTime())), 120);
    EXPECT_EQ(SERVIDOR_DATA(), agora.date());
}

TEST_F(RotinasBancoTest, ArquivoBancoWritesItsRowAndReplacesOneInPlace)
{
    TArquivoBanco remessa;
    remessa.idTipo = 14;
    remessa.conteudo = QByteArray("01REMESSA\r\n");
    remessa.idUsuario = 1;
    remessa.nome = QStringLiteral("/remessas/CB010101.REM");
    // Called without an id, the routine takes one from the sequence and returns it.
    const int id = GravaArquivoBanco(*admin, remessa);
    ASSERT_GT(id, 0);
    TDBResult r = admin->exec(QStringLiteral("SELECT id_tipo_arquivo, arq_arquivo, id_usuario, arq_nome, arq_nome_tela "
                                             "IS NULL AND arq_nome_componente IS NULL, arq_data_hora > now() - "
                                             "interval '1 hour' FROM arquivo WHERE id = :id"),
                              {P("id", id)});
    ASSERT_EQ(r.rows.size(), 1);
    EXPECT_EQ(r.rows[0][0].toInt(), 14);
    // The content is compared as bytes, so the line ending must come back unchanged.
    EXPECT_EQ(r.rows[0][1].toByteArray(), QByteArray("01REMESSA\r\n"));
    EXPECT_EQ(r.rows[0][2].toInt(), 1);
    EXPECT_EQ(r.rows[0][3].toString(), QStringLiteral("/remessas/CB010101.REM"));
    // A screen and a component left empty are stored as null, not as empty text, and code that
    // filters on them must test for null.
    EXPECT_TRUE(r.rows[0][4].toBool()) << "tela e componente vazios ficam nulos";
    EXPECT_TRUE(r.rows[0][5].toBool()) << "sem data e hora do servidor";

    // The id asked for, the server's day only, a screen and component, no user.
    TArquivoBanco itens;
    itens.idTipo = 6;
    itens.conteudo = QByteArray("[]");
    itens.nome = QStringLiteral("JOAO - 29/12/2026");
    itens.nomeTela = QStringLiteral("VENDA RAPIDA");
    itens.componente = QStringLiteral("JOAO");
    // Stores the day without the time, so the column equals current_date, that is midnight.
    // Without it the server's full date and time is stored, as the first record shows.
    itens.soData = true;
    // An id passed in is used as it is and returned.
    EXPECT_EQ(GravaArquivoBanco(*admin, itens, 4242), 4242);
    r = admin->exec(QStringLiteral("SELECT arq_nome_tela, arq_nome_componente, arq_data_hora = current_date, "
                                   "id_usuario IS NULL FROM arquivo WHERE id = 4242"));
    ASSERT_EQ(r.rows.size(), 1);
    EXPECT_EQ(r.rows[0][0].toString(), QStringLiteral("VENDA RAPIDA"));
    EXPECT_EQ(r.rows[0][1].toString(), QStringLiteral("JOAO"));
    EXPECT_TRUE(r.rows[0][2].toBool());
    // idUsuario was not set on itens, and that is stored as null.
    EXPECT_TRUE(r.rows[0][3].toBool());

    // A fixed row is inserted when missing and then replaced where it stands.
    TArquivoBanco traducao;
    traducao.idTipo = 11;
    traducao.conteudo = QByteArray("primeira");
    traducao.idUsuario = 1;
    traducao.nome = QStringLiteral("TRADUÇÃO");
    traducao.nomeTela = QStringLiteral("TODAS");
    traducao.componente = QStringLiteral("CXGRID");
    // The two calls differ in content alone. The first finds no row 4343 and inserts it; the
    // second must overwrite that row, so a single one is left, holding segunda.
    SubstituiArquivoBanco(*admin, 4343, traducao);
    traducao.conteudo = QByteArray("segunda");
    SubstituiArquivoBanco(*admin, 4343, traducao);
    r = admin->exec(QStringLiteral("SELECT arq_arquivo, arq_nome_componente FROM arquivo WHERE id = 4343"));
    ASSERT_EQ(r.rows.size(), 1);
    EXPECT_EQ(r.rows[0][0].toByteArray(), QByteArray("segunda"));
    EXPECT_EQ(r.rows[0][1].toString(), QStringLiteral("CXGRID"));
}

// Rows may hold ids that the sequence has not reached yet. GravaArquivoBanco must step over them
// instead of failing or overwriting the older row.
TEST_F(RotinasBancoTest, ArquivoBancoSkipsAnIdARowWrittenWithoutTheSequenceHolds)
{
    // The sequence's next id (11 followed by the database's two digits) is taken by a row written without it.
    admin->exec(QStringLiteral("SELECT setval('seq_arquivo_id', 10)"));
    // to_char leaves a space for the sign in front of the two digits, hence the trim. For database
    // 7 the result is 1107, the id the sequence would give next.
    const int tomado = conta(QStringLiteral("SELECT ('11' || trim(to_char(pega_bd(), '00')))::int"));
    admin->exec(QStringLiteral("INSERT INTO arquivo (id, id_tipo_arquivo, arq_nome) VALUES (:id, 14, 'ANTIGO')"),
                {P("id", tomado)});
    TArquivoBanco remessa;
    remessa.idTipo = 14;
    remessa.conteudo = QByteArray("01REMESSA\r\n");
    remessa.nome = QStringLiteral("/remessas/CB020202.REM");
    int id = 0;
    // id is declared outside because the macro wraps the call in a block of its own. The next free
    // number is 12 with the database's digits, 1207 for database 7.
    ASSERT_NO_THROW(id = GravaArquivoBanco(*admin, remessa));
    EXPECT_EQ(id, conta(QStringLiteral("SELECT ('12' || trim(to_char(pega_bd(), '00')))::int")));
    // The row that held the id keeps its name, so it was skipped and not replaced.
    EXPECT_EQ(valor(QStringLiteral("SELECT arq_nome FROM arquivo WHERE id = %1").arg(tomado)),
              QStringLiteral("ANTIGO"));
}
