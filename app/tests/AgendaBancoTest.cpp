// The schedule's rules on the installed schema: generation with its sequences, deletion order, the availability
// count, writing the package links under row locks, and a cancelled sale freeing what it booked.
#include "app/uLigacoes.h"
#include "core/uFiltroGrade.h"
#include "sales/tests/TesteVenda.h"
#include "sales/uDocumentosVenda.h"
#include "scheduling/uAgendaRegras.h"
#include "scheduling/uAgendaReservas.h"
#include "scheduling/uVinculoPacote.h"
#include "scheduling/unAgendaDocumentosSemLancamento.h"
#include "scheduling/unAgendaControleDeReservas.h"
#include "scheduling/unLancamentoAvulsoHorario.h"
#include "scheduling/unVinculaProdutoAgenda.h"
#include "testing/RespostaAutomatica.h"

#include <QCalendarWidget>
#include <QCheckBox>
#include <QComboBox>
#include <QCoreApplication>
#include <QDateEdit>
#include <QGroupBox>
#include <QLineEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QTableWidget>
#include <QThread>

#include <latch>
#include <thread>

#include <gtest/gtest.h>

// Exercises the schedule's rules against a real database. Each test sells a package, generates
// slots and then books, reserves, releases or cancels them, and checks the rows left behind. The
// calls under test mostly run on `db`, while the counting helpers look from another connection and
// so see committed rows only; many checks rest on that difference. Derived fixtures add a second
// customer, a ready package sale with its booking window, and helpers for reservations. Tests of
// rival workstations open further connections, and window tests drive the buttons with prepared
// answers to the messages.
class AgendaBancoTest : public TTesteVenda
{
protected:
    void SetUp() override
    {
        TTesteVenda::SetUp();
        // A skip in the base SetUp leaves only that function, so it has to be asked for here;
        // otherwise the inserts below would run without the database being ready.
        if (IsSkipped())
            return;
        // The classification of the animals and two of the customer's animals, as the people register keeps them.
        sql("INSERT INTO propriedade_grupo (id, prop_gru_descricao) VALUES (900, 'CAES')");
        sql("INSERT INTO propriedade_subgrupo (id, id_propriedade_grupo, prop_sub_descricao) VALUES (900, 900, "
            "'PEQUENO')");
        sql("INSERT INTO propriedade (id, id_propriedade_subgrupo, prop_descricao) VALUES (900, 900, 'POODLE')");
        rex = animal("Rex");
        toby = animal("Toby");
        banho = inteiro("INSERT INTO grupo_produto (id, gru_pro_descricao) VALUES (gera_id('seq_grupo_produto_id'), "
                        "'BANHO') RETURNING id");
        racao = inteiro("INSERT INTO grupo_produto (id, gru_pro_descricao) VALUES (gera_id('seq_grupo_produto_id'), "
                        "'RACAO') RETURNING id");
        pacote = produto(QStringLiteral("PCT"), 1, 100, 0);
        // The package belongs to group BANHO, so a slot restricted to RACAO cannot take it. The
        // availability test depends on this.
        sql(QStringLiteral("UPDATE produto SET id_grupo_produto = :g, pro_servico = true WHERE id = :p"),
            {P("g", banho), P("p", pacote.id)});
        db = TestConnection(QStringLiteral("estacao1"));
    }
    void TearDown() override
    {
        // Undone after every test, whether or not it registered the step or set a clock. Some
        // clocks capture the fixture itself, so they must be gone before it is destroyed.
        RemoveEtapaCancelamento(QString::fromLatin1(kEtapaCancelamentoAgenda));
        DefineRelogioAgenda({});
        // Closing the connection first ends any transaction a test left open on it, along with its
        // locks, before the base class does its own tidying.
        db.reset();
        TTesteVenda::TearDown();
    }
    // Every animal belongs to the same customer and to the fixed classification 900 that SetUp
    // inserted, so the tests can set two animals of one owner against each other.
    int animal(const char *nome)
    {
        return inteiro(QStringLiteral("INSERT INTO pessoa_propriedade (id, id_pessoa, id_propriedade, pes_pro_nome) "
                                      "VALUES (gera_id('seq_pessoa_propriedade_id'), :p, 900, :n) RETURNING id"),
                       {P("p", cliente), P("n", QString::fromLatin1(nome))});
    }
    // One day's slots from the generation, morning only, `quantidade` per start.
    void gera(const QDate &dia, int quantidade, QVector<int> grupos = {}, QTime fim = QTime(11, 0))
    {
        TParametrosGeracao p;
        p.quantidade = quantidade;
        p.dataInicial = p.dataFinal = dia;
        // Qt numbers the weekdays from Monday = 1, the array from Monday = 0, so the day's own box
        // is the one ticked.
        p.dias[dia.dayOfWeek() - 1] = true;
        p.tarde = false;
        // The morning starts at 07:00 in half-hour slots, and `fim` is where the last one ends:
        // 07:30 gives one start, 08:00 two, 11:00 eight.
        p.finalManha = fim;
        p.grupos = grupos;
        // An ASSERT inside a helper leaves the helper, not the test. The calling test goes on,
        // marked as failed and without the slots.
        ASSERT_EQ(VerificaGeracao(p), std::nullopt);
        EXPECT_TRUE(GeraHorarios(*db, p, 1).isEmpty());
    }
    // Finds a slot by exact start and lane, the pair the tests use to name one. It looks outside
    // `db`, so slots generated in a transaction still open there are not found.
    int slot(const QDateTime &inicio, int sequencia)
    {
        return inteiro(QStringLiteral("SELECT id FROM agenda WHERE age_start_age = :i AND age_sequencia = :s"),
                       {P("i", inicio), P("s", sequencia)});
    }
    // A sale of the package, saved and conferred at the counter.
    int vendaDoPacote()
    {
        // Starting from an empty sale lets a test sell more than once without items or payments
        // left from the sale before.
        venda = TVenda();
        clienteDaVenda();
        venda.itens = {item(pacote, 1, 100)};
        venda.itens[0].id_pessoa_propriedade = rex;
        venda.parcelas = {pagamento(1, 1, "100.00")};
        TGravaVenda g(venda, cab);
        // EXPECT is used because ASSERT needs a function returning void.
        EXPECT_FALSE(grava(g).has_value());
        // The highest id is the sale just saved, as nothing else is saving documents at this
        // point.
        return inteiro("SELECT max(id) FROM documento");
    }

    std::unique_ptr<TDBConnection> db;
    int rex = 0, toby = 0, banho = 0, racao = 0;
    TProdutoTeste pacote;
    // 4 March 2024 is a Monday. The suggestion tests count from it, and the weekdays they expect,
    // such as Sunday the 10th, follow from it.
    const QDate segunda{2024, 3, 4};
};

// Traces a full day: 8 morning and 6 afternoon starts make 14, two lanes each make 28 slots, and
// two product groups per slot make 56 group rows.
TEST_F(AgendaBancoTest, GenerationNumbersParallelSlotsAndAThirdOneGetsSequenceThree)
{
    TParametrosGeracao p;
    p.quantidade = 2;
    p.dataInicial = p.dataFinal = segunda;
    p.dias[0] = true;
    p.grupos = {banho, racao};
    ASSERT_TRUE(GeraHorarios(*db, p, 1).isEmpty());
    EXPECT_FALSE(db->inTransaction());
    EXPECT_EQ(conta("SELECT count(*) FROM agenda"), 28);
    // Groups the slots by start and demands exactly lanes 1 and 2 in each, so a start with lanes 1
    // and 1, or with a single lane, would lower the count below 14.
    EXPECT_EQ(conta("SELECT count(*) FROM (SELECT age_start_age FROM agenda GROUP BY age_start_age HAVING "
                    "string_agg(age_sequencia::text, ',' ORDER BY age_sequencia) = '1,2') x"),
              14);
    EXPECT_EQ(conta("SELECT count(*) FROM agenda WHERE age_state = 0 AND id_usuario = 1 AND age_finish = "
                    "age_start_age + interval '30 minutes' AND id_pessoa_endereco IS NULL AND id_ti_agenda IS NULL"),
              28);
    EXPECT_EQ(conta("SELECT count(*) FROM agenda_grupo_produto"), 56);
    // The next lane belongs to an exact start. 07:00 already has lanes 1 and 2 and answers 3;
    // 07:05 has no slot starting then and answers 1, although it lies within the 07:00 slot.
    EXPECT_EQ(ProximaSequencia(*db, QDateTime(segunda, QTime(7, 0))), 3);
    EXPECT_EQ(ProximaSequencia(*db, QDateTime(segunda, QTime(7, 5))), 1);
    // Generating the same start again adds a lane instead of replacing the old ones. This run
    // names no groups, so lane 3 must come without group rows.
    gera(segunda, 1, {}, QTime(7, 30));
    EXPECT_NE(slot(QDateTime(segunda, QTime(7, 0)), 3), 0);
    EXPECT_EQ(conta("SELECT count(*) FROM agenda_grupo_produto g JOIN agenda a ON a.id = g.id_agenda WHERE "
                    "a.age_sequencia = 3"),
              0);
}

// Inside a transaction of the caller the generation and the removal leave the commit to it.
TEST_F(AgendaBancoTest, GenerationAndRemovalInsideACallersTransactionLeaveTheCommitToIt)
{
    {
        TDBTransaction chamador(*db);
        gera(segunda, 1, {}, QTime(8, 0));
        EXPECT_TRUE(db->inTransaction());
        // The rows exist inside the transaction on `db`, while the counting connection still sees
        // an empty table. A commit inside the generation would show up here as 2.
        EXPECT_EQ(conta("SELECT count(*) FROM agenda"), 0) << "seen by another connection before the commit";
        chamador.commit();
    }
    EXPECT_FALSE(db->inTransaction());
    EXPECT_EQ(conta("SELECT count(*) FROM agenda"), 2);
    {
        TDBTransaction chamador(*db);
        // The removal reports one row, yet the outside view keeps both. The block then ends
        // without a commit, which rolls the deletion back.
        EXPECT_EQ(RemoveHorariosLivres(*db, {slot(QDateTime(segunda, QTime(7, 0)), 1)}), 1);
        EXPECT_TRUE(db->inTransaction());
        EXPECT_EQ(conta("SELECT count(*) FROM agenda"), 2);
    }
    EXPECT_FALSE(db->inTransaction());
    EXPECT_EQ(conta("SELECT count(*) FROM agenda"), 2) << "the caller rolled back";
    // The same call with no transaction around it commits by itself: the outside count falls from
    // 2 to 1 at once.
    EXPECT_EQ(RemoveHorariosLivres(*db, {slot(QDateTime(segunda, QTime(7, 0)), 1)}), 1);
    EXPECT_FALSE(db->inTransaction());
    EXPECT_EQ(conta("SELECT count(*) FROM agenda"), 1);
}

TEST_F(AgendaBancoTest, AFailingPeriodIsUndoneAloneAndReported)
{
    TParametrosGeracao p;
    p.quantidade = 1;
    p.dataInicial = p.dataFinal = segunda;
    p.dias[0] = true;
    p.grupos = {999999}; // no such group: every group row fails on its foreign key
    const QStringList erros = GeraHorarios(*db, p, 1);
    // One message per period, not one per slot: the morning fails and is reported, and the
    // afternoon is still tried and reported on its own.
    ASSERT_EQ(erros.size(), 2);
    EXPECT_TRUE(erros[0].startsWith(QStringLiteral("Houve uma inconsistência na geração dos registros da manhã.")));
    EXPECT_TRUE(erros[1].contains(QStringLiteral("registros da tarde")));
    EXPECT_EQ(conta("SELECT count(*) FROM agenda"), 0);
    EXPECT_FALSE(db->inTransaction());
}

// One period of one given day, whatever the weekday and period choices: the morning is 07:00-11:00, the
// afternoon 13:00-16:00, in 30-minute slots; a failure names its own period.
TEST_F(AgendaBancoTest, OnePeriodOfOneDayIsGeneratedAlone)
{
    // One expected period: which one, its first and last start, how many slots it has and the
    // words its error must contain. 07:00 to 10:30 in half hours is 8 slots, 13:00 to 15:30 is 6.
    struct Caso
    {
        bool manha;
        QTime primeiro, ultimo;
        int quantos;
        const char *periodo;
    };
    const Caso casos[] = {{true, QTime(7, 0), QTime(10, 30), 8, "registros da manhã."},
                          {false, QTime(13, 0), QTime(15, 30), 6, "registros da tarde."}};
    QDate dia = segunda; // the days before it: a weekend, none of them chosen
    for (const Caso &c : casos)
    {
        SCOPED_TRACE(c.periodo);
        // The first case uses Sunday the 3rd, the second Saturday the 2nd, so each period lands on
        // a day without slots and the starts found belong to it.
        dia = dia.addDays(-1);
        // The counts are compared with those before the run, since the second case starts with the
        // first one's rows in the table.
        const int antes = conta("SELECT count(*) FROM agenda");
        const int antesGrupos = conta("SELECT count(*) FROM agenda_grupo_produto");
        TParametrosGeracao p;
        p.quantidade = 1;
        // Both period switches are off and no weekday is ticked; the single-period functions have
        // to generate all the same.
        p.manha = p.tarde = false;
        p.grupos = {banho};
        const auto gera1 = c.manha ? GeraHorariosMatutinos : GeraHorariosVespertinos;
        ASSERT_TRUE(gera1(*db, p, dia, 1).isEmpty());
        EXPECT_EQ(conta("SELECT count(*) FROM agenda"), antes + c.quantos);
        EXPECT_EQ(conta("SELECT count(*) FROM agenda_grupo_produto"), antesGrupos + c.quantos);
        EXPECT_NE(slot(QDateTime(dia, c.primeiro), 1), 0);
        EXPECT_NE(slot(QDateTime(dia, c.ultimo), 1), 0);

        // The same period again, a week earlier and with a group that does not exist. The count
        // must stay where the successful run left it.
        p.grupos = {999999};
        const QStringList erros = gera1(*db, p, dia.addDays(-7), 1);
        ASSERT_EQ(erros.size(), 1);
        EXPECT_TRUE(erros[0].contains(QString::fromUtf8(c.periodo))) << erros[0].toStdString();
        EXPECT_TRUE(erros[0].endsWith(QStringLiteral("\"")));
        EXPECT_EQ(conta("SELECT count(*) FROM agenda"), antes + c.quantos) << "the failing period left rows";
    }
}

// The slot gets two kinds of child row: a product group from the generation and a stay inserted by
// hand. A bare DELETE has to be refused, while ExcluiHorario has to clear both and then the slot.
TEST_F(AgendaBancoTest, DeletingASlotWithAStayFailsOnTheForeignKeyUnlessItsChildrenGoFirst)
{
    gera(segunda, 1, {banho}, QTime(7, 30));
    const int id = slot(QDateTime(segunda, QTime(7, 0)), 1);
    sql(QStringLiteral("INSERT INTO agenda_pet (id, id_agenda) VALUES (gera_id('seq_agenda_pet_id'), :a)"),
        {P("a", id)});
    try
    {
        sql(QStringLiteral("DELETE FROM agenda WHERE id = :a"), {P("a", id)});
        FAIL() << "a slot with its stay was deleted";
    }
    catch (const EDatabaseError &e)
    {
        // 23503 is PostgreSQL's code for a foreign key violation. Checking it makes sure the
        // delete failed for this reason and not through some other error.
        EXPECT_EQ(e.sqlState(), QStringLiteral("23503"));
    }
    ExcluiHorario(*db, id);
    // The three counts are added, so zero proves that slot, stay and group rows are all gone.
    EXPECT_EQ(conta("SELECT (SELECT count(*) FROM agenda) + (SELECT count(*) FROM agenda_pet) + (SELECT count(*) "
                    "FROM agenda_grupo_produto)"),
              0);
}

// Six parallel lanes at 07:00 are each given a different condition, so every reason for leaving a
// slot out is tried by one lane: no state, another animal's reservation, a foreign product group,
// a state other than open.
TEST_F(AgendaBancoTest, AvailabilityCountsOnlySlotsThatCanTakeTheItem)
{
    gera(segunda, 6, {}, QTime(7, 30));
    const QDateTime sete(segunda, QTime(7, 0));
    sql(QStringLiteral("UPDATE agenda SET age_state = NULL WHERE id = :a"), {P("a", slot(sete, 1))});
    sql(QStringLiteral("UPDATE agenda SET age_state = 3, id_pessoa_endereco = :e, id_pessoa_propriedade = :t WHERE "
                       "id = :a"),
        {P("e", enderecoCliente), P("t", toby), P("a", slot(sete, 2))});
    sql(QStringLiteral("UPDATE agenda SET age_state = 3, id_pessoa_endereco = :e, id_pessoa_propriedade = :r WHERE "
                       "id = :a"),
        {P("e", enderecoCliente), P("r", rex), P("a", slot(sete, 3))});
    // Lane 4 now admits only RACAO, while the package is of group BANHO. The lanes without group
    // rows stay open to any product.
    sql(QStringLiteral("INSERT INTO agenda_grupo_produto (id, id_agenda, id_grupo_produto) VALUES "
                       "(gera_id('seq_agenda_grupo_produto_id'), :a, :g)"),
        {P("a", slot(sete, 4)), P("g", racao)});
    sql(QStringLiteral("UPDATE agenda SET age_state = 1 WHERE id = :a"), {P("a", slot(sete, 5))});
    // Left: 3 (Rex's reservation) and 6 (free).
    EXPECT_EQ(ContaHorariosDisponiveis(*db, segunda, QTime(7, 0), pacote.id, rex, std::nullopt), 2);
    // For Toby the answer is also 2, but with other lanes: his own reservation in lane 2 and the
    // free lane 6.
    EXPECT_EQ(ContaHorariosDisponiveis(*db, segunda, QTime(7, 0), pacote.id, toby, std::nullopt), 2);
    // The last argument narrows the count to one lane. Lane 6 is free and gives 1; lane 1 has no
    // state and gives 0.
    EXPECT_EQ(ContaHorariosDisponiveis(*db, segunda, QTime(7, 0), pacote.id, rex, 6), 1);
    EXPECT_EQ(ContaHorariosDisponiveis(*db, segunda, QTime(7, 0), pacote.id, rex, 1), 0);
    // The time has to be a slot's exact start: 07:05 finds nothing.
    EXPECT_EQ(ContaHorariosDisponiveis(*db, segunda, QTime(7, 5), pacote.id, rex, std::nullopt), 0);
}

// Two bookings and one reservation are written in a single call. A booking gets an agenda_produto
// row and keeps the slot in state 0 with the animal on it; a reservation gets state 3, the animal
// and the address, but no product row.
TEST_F(AgendaBancoTest, FinishingWritesOneRowPerBookingUnseenUntilTheOpenerCommits)
{
    const int doc = vendaDoPacote();
    gera(segunda, 1, {}, QTime(8, 0));
    gera(segunda.addDays(7), 1, {}, QTime(8, 0));
    const int a1 = slot(QDateTime(segunda, QTime(7, 0)), 1);
    const int a2 = slot(QDateTime(segunda, QTime(7, 30)), 1);
    const int r1 = slot(QDateTime(segunda.addDays(7), QTime(7, 0)), 1);
    // The last field of each entry tells a reservation (true) from a booking (false). It decides
    // which of the two forms the slot takes.
    const QVector<TVinculoAgenda> v{
        {pacote.id, a1, doc, rex, false}, {pacote.id, a2, doc, rex, false}, {pacote.id, r1, doc, rex, true}};
    // The caller opens the transaction, so the call may not commit: the count from outside stays 0
    // until abertura.commit().
    TDBTransaction abertura(*db);
    ASSERT_EQ(GravaVinculos(*db, v, enderecoCliente), std::nullopt);
    EXPECT_TRUE(db->inTransaction());
    EXPECT_EQ(conta("SELECT count(*) FROM agenda_produto"), 0);
    abertura.commit();
    EXPECT_EQ(inteiro(QStringLiteral("SELECT count(*) FROM agenda_produto WHERE id_documento = :d AND id_produto = :p"),
                      {P("d", doc), P("p", pacote.id)}),
              2);
    EXPECT_EQ(conta("SELECT count(*) FROM agenda WHERE age_state = 0 AND id_pessoa_propriedade IS NOT NULL"), 2);
    EXPECT_EQ(inteiro(QStringLiteral("SELECT count(*) FROM agenda WHERE id = :r AND age_state = 3 AND "
                                     "id_pessoa_propriedade = :x AND id_pessoa_endereco = :e AND NOT EXISTS (SELECT 1 "
                                     "FROM agenda_produto p WHERE p.id_agenda = agenda.id)"),
                      {P("r", r1), P("x", rex), P("e", enderecoCliente)}),
              1);
}

// The first connection books a1 and holds the transaction open. The second takes the free a2, then
// has to wait for a1; after the commit it finds a1 taken and must give up a2 as well.
TEST_F(AgendaBancoTest, TwoWorkstationsFinishingOnOneSlotOneWinsTheOtherWritesNothing)
{
    const int doc = vendaDoPacote();
    gera(segunda, 1, {}, QTime(8, 0));
    const int a1 = slot(QDateTime(segunda, QTime(7, 0)), 1);
    const int a2 = slot(QDateTime(segunda, QTime(7, 30)), 1);
    TDBTransaction abertura(*db);
    ASSERT_EQ(GravaVinculos(*db, {{pacote.id, a1, doc, rex, false}}, enderecoCliente), std::nullopt);

    std::optional<QString> recusa;
    // Starts as true, so the check after the join passes only if the thread got through the call
    // and found its transaction closed.
    bool emTransacao = true;
    std::thread outra([&] {
        auto c2 = TestConnection(QStringLiteral("estacao2"));
        // The same sale opened on a second workstation: its free slot first, then the one taken meanwhile.
        recusa =
            GravaVinculos(*c2, {{pacote.id, a2, doc, rex, false}, {pacote.id, a1, doc, rex, false}}, enderecoCliente);
        emTransacao = c2->inTransaction();
    });
    // The pause gives the second connection time to reach the lock. Committing at once might let
    // it start after the booking is visible, and no waiting would take place.
    QThread::msleep(400); // the second one waits on the slot's lock
    abertura.commit();
    outra.join();
    ASSERT_TRUE(recusa.has_value());
    EXPECT_TRUE(recusa->contains(QStringLiteral("04/03/2024 às 07:00"))) << recusa->toStdString();
    EXPECT_FALSE(emTransacao);
    // One product row and one slot with an animal: both are the first workstation's, so nothing of
    // the second one's a2 remained.
    EXPECT_EQ(conta("SELECT count(*) FROM agenda_produto"), 1);
    EXPECT_EQ(conta("SELECT count(*) FROM agenda WHERE id_pessoa_propriedade IS NOT NULL"), 1);
}

TEST_F(AgendaBancoTest, ASlotTakenForAnotherAnimalOrReservedForItIsRefused)
{
    const int doc = vendaDoPacote();
    gera(segunda, 1, {}, QTime(7, 30));
    const int a1 = slot(QDateTime(segunda, QTime(7, 0)), 1);
    sql(QStringLiteral("UPDATE agenda SET age_state = 3, id_pessoa_endereco = :e, id_pessoa_propriedade = :t WHERE "
                       "id = :a"),
        {P("e", enderecoCliente), P("t", toby), P("a", a1)});
    // Toby's reservation blocks Rex in both forms, as a booking and as a further reservation, and
    // the refused call leaves no transaction open behind it.
    for (bool reserva : {false, true})
    {
        SCOPED_TRACE(reserva);
        const auto r = GravaVinculos(*db, {{pacote.id, a1, doc, rex, reserva}}, enderecoCliente);
        ASSERT_TRUE(r.has_value());
        EXPECT_FALSE(db->inTransaction());
    }
    // The same slot is accepted for Toby, for whom it was reserved: a reservation gives way to its
    // own animal's booking.
    EXPECT_EQ(GravaVinculos(*db, {{pacote.id, a1, doc, toby, false}}, enderecoCliente), std::nullopt);
    db->rollback();
}

// Four slots hang on one sale, and each must fare differently: Rex's open booking and his
// reservation are freed, his booking already past state 0 keeps its slot data, and Toby's
// reservation is not touched.
TEST_F(AgendaBancoTest, CancellingTheSaleFreesItsOpenSlotsAndTheAnimalsReservations)
{
    LigaModulos();
    sql("INSERT INTO usuario_permissao (id_usuario, id_permissao, id_empresa, usu_per_valor) VALUES (1, 99, 1, "
        "'TRUE')");
    const int doc = vendaDoPacote();
    gera(segunda, 1, {}, QTime(9, 0));
    const int a1 = slot(QDateTime(segunda, QTime(7, 0)), 1);
    const int a2 = slot(QDateTime(segunda, QTime(7, 30)), 1);
    const int r1 = slot(QDateTime(segunda, QTime(8, 0)), 1);
    const int tobyReserva = slot(QDateTime(segunda, QTime(8, 30)), 1);
    // The sold item is for Rex. Toby's reservation goes in through the same call and the same
    // document, which shows that the cancellation goes by the animal when it frees reservations.
    ASSERT_EQ(GravaVinculos(*db,
                            {{pacote.id, a1, doc, rex, false},
                             {pacote.id, a2, doc, rex, false},
                             {pacote.id, r1, doc, rex, true},
                             {pacote.id, tobyReserva, doc, toby, true}},
                            enderecoCliente),
              std::nullopt);
    db->commit();
    // The second booking's animal has been received: its slot keeps its state.
    sql(QStringLiteral("UPDATE agenda SET age_state = 1 WHERE id = :a"), {P("a", a2)});
    // Caption and message are filled beforehand so that the later check for NULL proves they were
    // cleared and not merely empty from the start.
    sql(QStringLiteral("UPDATE agenda SET age_caption = 'X', age_messagem = 'Y' WHERE id = :a"), {P("a", a1)});

    TCancelaDocumento cancela(doc);
    ASSERT_EQ(cancela.Verifica(caixa), std::nullopt);
    cancela.Cancela(QStringLiteral("DESISTIU"), caixa);

    // The product rows go for both bookings, including that of a2, whose slot otherwise keeps its
    // state and its animal.
    EXPECT_EQ(conta("SELECT count(*) FROM agenda_produto"), 0);
    EXPECT_EQ(inteiro(QStringLiteral("SELECT count(*) FROM agenda WHERE id IN (:a, :r) AND age_state = 0 AND "
                                     "id_pessoa_endereco IS NULL AND id_pessoa_propriedade IS NULL AND age_caption IS "
                                     "NULL AND age_messagem IS NULL"),
                      {P("a", a1), P("r", r1)}),
              2);
    EXPECT_EQ(inteiro(QStringLiteral("SELECT count(*) FROM agenda WHERE id = :a AND age_state = 1 AND "
                                     "id_pessoa_propriedade = :x"),
                      {P("a", a2), P("x", rex)}),
              1);
    EXPECT_EQ(inteiro(QStringLiteral("SELECT count(*) FROM agenda WHERE id = :a AND age_state = 3 AND "
                                     "id_pessoa_propriedade = :t"),
                      {P("a", tobyReserva), P("t", toby)}),
              1);
}

// Adds a second customer, Maria, who also owns an animal called Rex. Names alone cannot tell the
// two apart, so the tests compare ids and addresses. It also gives helpers to set a package's uses
// and to sell any mix of items.
class AgendaAvulsoTest : public AgendaBancoTest
{
protected:
    void SetUp() override
    {
        AgendaBancoTest::SetUp();
        if (IsSkipped())
            return;
        // The blanks around the name are deliberate: the reservation message has to show it
        // trimmed.
        maria = inteiro("INSERT INTO pessoa (pes_nome, pes_tipo_pessoa) VALUES (' MARIA ', 'F') RETURNING id");
        enderecoMaria = inteiro(QStringLiteral("INSERT INTO pessoa_endereco (id_pessoa, id_ti_tipo_endereco, "
                                               "pes_end_ativo) VALUES (:p, 2001, true) RETURNING id"),
                                {P("p", maria)});
        rexMaria = inteiro(QStringLiteral("INSERT INTO pessoa_propriedade (id, id_pessoa, id_propriedade, "
                                          "pes_pro_nome) VALUES (gera_id('seq_pessoa_propriedade_id'), :p, 900, "
                                          "'Rex') RETURNING id"),
                           {P("p", maria)});
    }
    // The package settings of the product register.
    void pacoteDe(int usos, int periodicidade)
    {
        // The settings row is created on the first call and updated afterwards, so a test may
        // change settings that its fixture has already written.
        if (inteiro(QStringLiteral("SELECT count(*) FROM produto_dado WHERE id_produto = :p"), {P("p", pacote.id)}) ==
            0)
            sql(QStringLiteral("INSERT INTO produto_dado (id, id_produto) VALUES (gera_id('seq_produto_dado_id'), :p)"),
                {P("p", pacote.id)});
        sql(QStringLiteral("UPDATE produto_dado SET pro_dad_numero_usos = :u, pro_dad_periodicidade_dias = :d WHERE "
                           "id_produto = :p"),
            {P("u", usos), P("d", periodicidade), P("p", pacote.id)});
    }
    // A sale of `itens` (the first one for Rex) paid with `total`, and its issue date.
    int vendaDe(QVector<TItemVenda> itens, const char *total)
    {
        // `itens` must hold at least one entry, as the first is given Rex. `total` is the single
        // payment and has to match the items, for example two at 50 with "100.00".
        venda = TVenda();
        clienteDaVenda();
        venda.itens = std::move(itens);
        venda.itens[0].id_pessoa_propriedade = rex;
        venda.parcelas = {pagamento(1, 1, total)};
        TGravaVenda g(venda, cab);
        EXPECT_FALSE(grava(g).has_value());
        return inteiro("SELECT max(id) FROM documento");
    }
    QDate emissaoDe(int doc)
    {
        // The listing filters by issue date and the sale takes its own, so tests read it back
        // instead of assuming a day. The document has to exist, because the first row is used
        // unchecked.
        return admin
            ->exec(QStringLiteral("SELECT doc_emissao_data_hora::date FROM documento WHERE id = :d"), {P("d", doc)})
            .rows[0][0]
            .toDate();
    }
    int maria = 0, enderecoMaria = 0, rexMaria = 0;
};

// Of two slots handed over, the open one is reserved and the one already held by Toby is passed
// over without failing the call; the result counts those reserved.
TEST_F(AgendaAvulsoTest, ReservingByHandNamesTheAnimalAndItsOwnerAndLeavesReservedSlots)
{
    EXPECT_EQ(TextoReservaAvulsa(QStringLiteral("Rex"), QStringLiteral(" MARIA ")),
              QStringLiteral("Horário reservado para o animal Rex Dono: MARIA"));
    gera(segunda, 1, {}, QTime(8, 0));
    const int a1 = slot(QDateTime(segunda, QTime(7, 0)), 1);
    const int a2 = slot(QDateTime(segunda, QTime(7, 30)), 1);
    sql(QStringLiteral("UPDATE agenda SET age_state = 3, id_pessoa_propriedade = :t, age_messagem = 'TOBY' WHERE id = "
                       ":a"),
        {P("t", toby), P("a", a2)});
    // Returns 1 for two slots. The call commits by itself here, as no transaction was opened
    // around it.
    EXPECT_EQ(ReservaHorariosAvulsos(*db, {a1, a2}, enderecoMaria, rexMaria), 1);
    EXPECT_FALSE(db->inTransaction());
    EXPECT_EQ(
        valor(QStringLiteral("SELECT age_state || '|' || id_pessoa_endereco || '|' || id_pessoa_propriedade || "
                             "'|' || age_messagem FROM agenda WHERE id = %1")
                  .arg(a1)),
        QStringLiteral("3|%1|%2|Horário reservado para o animal Rex Dono: MARIA").arg(enderecoMaria).arg(rexMaria));
    // Toby's message and animal are read together, which proves that the slot passed over was not
    // rewritten.
    EXPECT_EQ(valor(QStringLiteral("SELECT age_messagem || id_pessoa_propriedade FROM agenda WHERE id = %1").arg(a2)),
              QStringLiteral("TOBY%1").arg(toby));
}

// First a successful link, then one that mixes a free slot with the slot just booked. The second
// has to be refused as a whole.
TEST_F(AgendaAvulsoTest, OneOffLinkingCommitsOrRefusesASlotTakenMeanwhile)
{
    const int doc = vendaDoPacote();
    gera(segunda, 1, {}, QTime(8, 0));
    const int a1 = slot(QDateTime(segunda, QTime(7, 0)), 1);
    const int a2 = slot(QDateTime(segunda, QTime(7, 30)), 1);
    ASSERT_EQ(VinculaHorariosAvulsos(*db, {a1}, doc, pacote.id, rex), std::nullopt);
    EXPECT_FALSE(db->inTransaction());
    // The call is given no address; the slot ends up with that of the sale's customer.
    EXPECT_EQ(inteiro(QStringLiteral("SELECT count(*) FROM agenda WHERE id = :a AND id_pessoa_endereco = :e AND "
                                     "id_pessoa_propriedade = :r AND age_state = 0"),
                      {P("a", a1), P("e", enderecoCliente), P("r", rex)}),
              1);
    // a1 is booked now: linking a2 and a1 again refuses and leaves a2 free.
    const auto recusa = VinculaHorariosAvulsos(*db, {a2, a1}, doc, pacote.id, rex);
    ASSERT_TRUE(recusa.has_value());
    EXPECT_TRUE(recusa->contains(QStringLiteral("04/03/2024 às 07:00")));
    EXPECT_FALSE(db->inTransaction());
    EXPECT_EQ(conta("SELECT count(*) FROM agenda_produto"), 1);
    EXPECT_EQ(inteiro(QStringLiteral("SELECT count(*) FROM agenda WHERE id = :a AND id_pessoa_propriedade IS NULL"),
                      {P("a", a2)}),
              1);
}

// A package of 4 uses sold twice allows 8 bookings. The document is followed from none booked,
// through 3, to all 8, when it has to leave the list.
TEST_F(AgendaAvulsoTest, DocumentsAreListedWhileAnItemHasUsesToBook)
{
    pacoteDe(4, 7);
    const int doc = vendaDe({item(pacote, 2, 50)}, "100.00");
    const QDate emissao = emissaoDe(doc);
    ASSERT_EQ(DocumentosSemMarcacao(*db, emissao.addDays(-1), emissao.addDays(1)).size(), 1);
    // The final date counts from its start: a document of that day is not listed.
    EXPECT_TRUE(DocumentosSemMarcacao(*db, emissao.addDays(-1), emissao).isEmpty());

    gera(segunda, 1, {}, QTime(11, 0));
    QVector<int> ids;
    // Half-hour steps of 1800 seconds: 07:00, 07:30 and 08:00.
    for (int i = 0; i < 3; ++i)
        ids.push_back(slot(QDateTime(segunda, QTime(7, 0).addSecs(1800 * i)), 1));
    ASSERT_EQ(VinculaHorariosAvulsos(*db, ids, doc, pacote.id, rex), std::nullopt);
    auto itens = ItensPacoteDocumento(*db, doc);
    ASSERT_EQ(itens.size(), 1);
    EXPECT_EQ(itens[0].marcado, 3);
    EXPECT_EQ(itens[0].totalMarcacoes, 8);
    // What may still be booked is the total less those made: 8 - 3 = 5.
    EXPECT_EQ(itens[0].numeroMaxMarcacoes, 5);
    EXPECT_EQ(itens[0].animal, QStringLiteral("Rex"));

    // Bookings past state 0 still count: with all 8 booked the document leaves the list.
    sql(QStringLiteral("UPDATE agenda SET age_state = 4 WHERE id = :a"), {P("a", ids[0])});
    ids.clear();
    // The other five starts, 08:30 to 10:30, bring the bookings to 8. If the slot moved to state 4
    // were no longer counted, one use would seem free and the document would stay listed.
    for (int i = 3; i < 8; ++i)
        ids.push_back(slot(QDateTime(segunda, QTime(7, 0).addSecs(1800 * i)), 1));
    ASSERT_EQ(VinculaHorariosAvulsos(*db, ids, doc, pacote.id, rex), std::nullopt);
    EXPECT_TRUE(ItensPacoteDocumento(*db, doc).isEmpty());
    EXPECT_TRUE(DocumentosSemMarcacao(*db, emissao.addDays(-1), emissao.addDays(1)).isEmpty());
}

// ---- the package booking window's steps ------------------------------------------------------------------------

class VinculoPacoteTest : public AgendaAvulsoTest
{
protected:
    void SetUp() override
    {
        AgendaAvulsoTest::SetUp();
        if (IsSkipped())
            return;
        // Four uses at steps of 3 days. The suggestion dates expected in the tests follow from
        // these two numbers.
        pacoteDe(4, 3);
        doc = vendaDoPacote();
        // Monday 4 to Wednesday 13 March 2024, 07:00 to 08:00, two lanes.
        TParametrosGeracao p;
        p.quantidade = 2;
        p.dataInicial = segunda;
        p.dataFinal = QDate(2024, 3, 13);
        // Every weekday is ticked, so Sunday the 10th has slots as well. When a suggestion skips
        // that day, it is by rule and not for want of a slot.
        std::fill(std::begin(p.dias), std::end(p.dias), true);
        p.tarde = false;
        // Two starts a day, 07:00 and 07:30, in two lanes over ten days: 40 slots, four of them on
        // any one day.
        p.finalManha = QTime(8, 0);
        ASSERT_TRUE(GeraHorarios(*db, p, 1).isEmpty());
    }
    // The booking steps without their window, so the rules can be tried directly. The items are
    // taken from the package sale and numbered from 1.
    std::unique_ptr<TVinculoPacote> janela()
    {
        auto v = std::make_unique<TVinculoPacote>(*db, cliente, enderecoCliente, doc);
        for (const TItemPacote &i : ItensPacoteDocumento(*db, doc))
            v->itens.push_back({i.idProduto, i.descricao, i.quantidade, i.valorUnitario, i.valorTotal, i.periodicidade,
                                i.numeroMaxMarcacoes, doc, i.idAnimal, int(v->itens.size()) + 1});
        return v;
    }
    // The booking window as the documents list opens it, on the package document's items.
    std::unique_ptr<TdfmVinculaProdutoAgenda> janelaDoDocumento()
    {
        auto j = std::make_unique<TdfmVinculaProdutoAgenda>(cliente, enderecoCliente, doc);
        for (const TItemPacote &i : ItensPacoteDocumento(*db, doc))
            j->vinculo->itens.push_back({i.idProduto, i.descricao, i.quantidade, i.valorUnitario, i.valorTotal,
                                         i.periodicidade, i.numeroMaxMarcacoes, doc, i.idAnimal, 1});
        j->mostraItens();
        return j;
    }
    // The item ticked, Monday's first slot as the template, the suggestion made: the adjustment page.
    void ateOAjuste(TdfmVinculaProdutoAgenda &j)
    {
        // The steps have to follow this order: the item gives product and animal, the day fills
        // the grid, and the ticked slot becomes the template the last click suggests from. Row 0
        // of Monday's grid is 07:00 in lane 1.
        j.grdItens->item(0, 0)->setCheckState(Qt::Checked);
        j.btnProximoPrincipal->click();
        j.navegadorMudou(segunda);
        j.grdDia->item(0, 0)->setCheckState(Qt::Checked);
        j.btnProximoDia->click();
    }
    THorarioAgenda modelo(QTime hora, int sequencia)
    {
        // Looks among Monday's slots only; a template on another day has to be searched by the
        // test itself. A miss marks the test as failed but returns an empty slot, so the test runs
        // on.
        for (const TLinhaHorario &l : HorariosDoDia(*db, segunda))
            if (l.h.inicio.time() == hora && l.h.sequencia == sequencia)
                return l.h;
        ADD_FAILURE() << "no template slot";
        return {};
    }
    int doc = 0;
};

// One unit of a 4-use package gives 4 bookings. The page is checked in its three conditions: no
// item, an item with its animal, and too many animals.
TEST_F(VinculoPacoteTest, TickingAnItemTicksItsAnimalAndTheCountsAreChecked)
{
    auto v = janela();
    ASSERT_EQ(v->itens.size(), 1);
    EXPECT_EQ(v->itens[0].numeroMaxMarcacoes, 4);
    ASSERT_EQ(v->animais.size(), 2);
    EXPECT_EQ(v->verificaPrincipal(), QStringLiteral("É necessário que seja selecionado um produto!"));
    v->marcaItem(0, true);
    EXPECT_EQ(v->verificaPrincipal(), std::nullopt);
    // The sale was made for Rex, so ticking the item ticks him without the user choosing.
    EXPECT_EQ(v->animais[v->animalMarcado()].id, rex);
    // Ticking both animals by hand breaks the rule of one animal at a time.
    for (auto &a : v->animais)
        a.marca = true;
    EXPECT_EQ(v->verificaPrincipal(), QStringLiteral("Só é possível selecionar um animal por vez!"));
}

// Follows a package from suggestion to written rows. Steps of 3 days from the 4th give the 4th,
// 7th, 10th and 13th; the Sunday drops out. The reservation comes 15 days after the last step: 13
// + 15 = 28 March.
TEST_F(VinculoPacoteTest, SuggestingLinkingAndFinishingAPackage)
{
    sql(QStringLiteral("UPDATE produto_dado SET pro_dad_reserva_tipo = 'F', pro_dad_reserva_repeticoes = 1, "
                       "pro_dad_intervalo_repeticoes = 15 WHERE id_produto = :p"),
        {P("p", pacote.id)});
    auto v = janela();
    v->marcaItem(0, true);
    // No template slot chosen yet: nothing is suggested.
    ASSERT_TRUE(v->sugere(false).recusa.has_value());
    // The template is lane 2, and suggestions keep to the template's lane. That is what makes the
    // single lane on the 28th insufficient further down.
    v->escolheModelo(modelo(QTime(7, 30), 2));
    EXPECT_TRUE(v->dias[0]);
    ASSERT_EQ(v->sugere(false).recusa, std::nullopt);
    ASSERT_EQ(v->sugestoes.size(), 3); // 4, 7 and 13 March: the 10th is a Sunday
    EXPECT_EQ(v->sugestoes[2].data, QDate(2024, 3, 13));
    for (const TSugestao &s : v->sugestoes)
    {
        EXPECT_TRUE(s.disponivel);
        EXPECT_NE(s.idAgenda, 0);
    }
    // The reservation of 28 March has no slot.
    ASSERT_EQ(v->reservasSugeridas.size(), 1);
    EXPECT_EQ(v->reservasSugeridas[0].data, QDate(2024, 3, 28));
    // The schedule ends on the 13th, so the reservation has no slot at all, and linking is refused
    // for the bookings too.
    EXPECT_EQ(v->realizaVinculo(), QStringLiteral("Existem reservas sem marcação. Analise as reservas em vermelho!"));
    // One lane on the 28th: the slot at 07:30 is lane 1, not the template's lane 2.
    gera(QDate(2024, 3, 28), 1, {}, QTime(8, 0));
    v->marcaItem(0, true);
    // With true the suggestion goes on to link by itself when everything fits. Here the
    // reservation does not, so it warns and links nothing.
    auto r = v->sugere(true);
    ASSERT_EQ(r.recusa, std::nullopt);
    EXPECT_FALSE(r.vinculou);
    EXPECT_EQ(r.avisos, QStringList{QStringLiteral(
                            "Existem reservas que não estão disponíveis. Por favor realize o ajuste manualmente!")});
    EXPECT_TRUE(v->vinculados.isEmpty());
    // Generating the same start again adds lane 2, the lane of the template, and the automatic
    // linking goes through.
    gera(QDate(2024, 3, 28), 1, {}, QTime(8, 0)); // the second lane
    r = v->sugere(true);
    ASSERT_EQ(r.recusa, std::nullopt);
    EXPECT_TRUE(r.vinculou);
    EXPECT_TRUE(v->todosVinculados());
    EXPECT_EQ(v->vinculados.size(), 3);
    EXPECT_EQ(v->reservasVinculadas.size(), 1);
    // Linking turns the suggestions into links and empties their list.
    EXPECT_TRUE(v->sugestoes.isEmpty());

    // The finishing writes on a connection given to it, inside a transaction opened here, so the
    // rows stay unseen until the commit.
    auto aux = TestConnection(QStringLiteral("auxiliar"));
    TDBTransaction abertura(*aux);
    ASSERT_EQ(v->finaliza(*aux), std::nullopt);
    EXPECT_EQ(conta("SELECT count(*) FROM agenda_produto"), 0);
    abertura.commit();
    // Three rows for the bookings. The reservation has none and is found by its state 3 at 07:30
    // on the 28th.
    EXPECT_EQ(conta("SELECT count(*) FROM agenda_produto"), 3);
    EXPECT_EQ(inteiro(QStringLiteral("SELECT count(*) FROM agenda WHERE age_state = 3 AND id_pessoa_propriedade = :r "
                                     "AND age_start_age = '2024-03-28 07:30'"),
                      {P("r", rex)}),
              1);
}

// The template from a day-grid slot: its date, time and slot, and only its own weekday's box; a Sunday ticks none.
// A preferred time of 00:00 stops the run. A dependent package goes only into a template slot that already holds an
// independent product: refused while the slot is empty, then exactly one booking suggestion on that slot, available,
// and no reservation although the package asks for some.
TEST_F(VinculoPacoteTest, ADependentProductGetsTheTemplateSlotAloneAndNoReservation)
{
    sql(QStringLiteral("UPDATE produto_dado SET pro_dad_reserva_tipo = 'F', pro_dad_reserva_repeticoes = 2, "
                       "pro_dad_intervalo_repeticoes = 7 WHERE id_produto = :p"),
        {P("p", pacote.id)});
    sql(QStringLiteral("UPDATE produto SET pro_dependente = true WHERE id = :p"), {P("p", pacote.id)});
    auto v = janela();
    v->marcaItem(0, true);
    const THorarioAgenda modelo0700 = modelo(QTime(7, 0), 1);
    v->escolheModelo(modelo0700);
    // Midnight counts as no preferred time and not as an hour to look for.
    v->horaPreferencial = QTime(0, 0);
    EXPECT_EQ(v->sugere(false).recusa, QStringLiteral("Insira uma hora preferencial!"));
    v->horaPreferencial = QTime(7, 0);
    // The template slot is still empty, so the dependent product has nothing to depend on and no
    // suggestion is made.
    EXPECT_EQ(v->sugere(false).recusa,
              QStringLiteral("Este produto é um produto dependente e só pode ser atribuído a um horário que contenha "
                             "um produto que não é dependente!"));
    EXPECT_TRUE(v->sugestoes.isEmpty());

    // An independent service sold to the same customer is booked into the template slot first.
    TProdutoTeste banhoAvulso = produto(QStringLiteral("BNH"), 1, 40, 0);
    vendeSemEstoque(banhoAvulso);
    const int docBanho = vendaDe({item(banhoAvulso, 1, 40)}, "40.00");
    // Fills the template slot with a product that is not dependent. The very same suggestion call,
    // refused above, is then accepted.
    ASSERT_EQ(VinculaHorariosAvulsos(*db, {modelo0700.id}, docBanho, banhoAvulso.id, rex), std::nullopt);

    const auto r = v->sugere(false);
    ASSERT_EQ(r.recusa, std::nullopt);
    // The package has 4 uses, yet one suggestion comes out: the dependent product stays with the
    // slot it was placed on and is not spread over the following steps.
    ASSERT_EQ(v->sugestoes.size(), 1);
    EXPECT_EQ(v->sugestoes[0].idAgenda, modelo0700.id);
    EXPECT_EQ(v->sugestoes[0].data, segunda);
    EXPECT_EQ(v->sugestoes[0].hora, QTime(7, 0));
    EXPECT_EQ(v->sugestoes[0].diaDaSemana, QStringLiteral("Segunda"));
    EXPECT_TRUE(v->sugestoes[0].disponivel);
    EXPECT_TRUE(v->reservasSugeridas.isEmpty());
}

// A reservation suggestion matched to a slot but found unavailable (the day has only lane 1, the template is lane 2)
// is left out of the links; the bookings are linked and written alone.
TEST_F(VinculoPacoteTest, AnUnavailableReservationWithASlotIsNotLinked)
{
    sql(QStringLiteral("UPDATE produto_dado SET pro_dad_reserva_tipo = 'F', pro_dad_reserva_repeticoes = 1, "
                       "pro_dad_intervalo_repeticoes = 15 WHERE id_produto = :p"),
        {P("p", pacote.id)});
    // Generated before the suggestion, so the 28th offers a slot at 07:30, though in lane 1 while
    // the template is lane 2.
    gera(QDate(2024, 3, 28), 1, {}, QTime(8, 0));
    auto v = janela();
    v->marcaItem(0, true);
    v->escolheModelo(modelo(QTime(7, 30), 2));
    ASSERT_EQ(v->sugere(false).recusa, std::nullopt);
    ASSERT_EQ(v->reservasSugeridas.size(), 1);
    // A slot id together with "not available" is the case of interest. A reservation without any
    // slot id stops the linking; this one does not, and is left out instead.
    ASSERT_GT(v->reservasSugeridas[0].idAgenda, 0);
    ASSERT_FALSE(v->reservasSugeridas[0].disponivel);
    ASSERT_EQ(v->realizaVinculo(), std::nullopt);
    EXPECT_EQ(v->vinculados.size(), 3);
    EXPECT_TRUE(v->reservasVinculadas.isEmpty());
    auto aux = TestConnection(QStringLiteral("auxiliar"));
    // No transaction was opened on this connection, and the next count already sees the rows, so
    // the finishing commits its own work in that case.
    ASSERT_EQ(v->finaliza(*aux), std::nullopt);
    EXPECT_EQ(conta("SELECT count(*) FROM agenda_produto"), 3);
    EXPECT_EQ(
        inteiro(QStringLiteral("SELECT count(*) FROM agenda WHERE age_state = :s"), {P("s", EstadoAgenda::Reservado)}),
        0);
}

// Every use on a Sunday: no booking suggestion, the reservation goes on from where the steps stopped; with only a
// reservation linked the item counts as linked, and "Finalizar" writes the reserved slot alone, no item row.
TEST_F(VinculoPacoteTest, FinishingWithOnlyAReservationLinkedWritesNoItemRow)
{
    // With steps of 7 days from Sunday 10 March, the uses fall on the 10th, 17th, 24th and 31st,
    // all Sundays, so no booking remains to suggest.
    pacoteDe(4, 7);
    sql(QStringLiteral("UPDATE produto_dado SET pro_dad_reserva_tipo = 'F', pro_dad_reserva_repeticoes = 1, "
                       "pro_dad_intervalo_repeticoes = 1 WHERE id_produto = :p"),
        {P("p", pacote.id)});
    gera(QDate(2024, 4, 1), 1, {}, QTime(8, 0)); // Monday after the last Sunday step, 31 March
    auto v = janela();
    v->marcaItem(0, true);
    const QDate domingo(2024, 3, 10);
    THorarioAgenda modeloDomingo;
    // The helper for templates searches Monday only, so the Sunday slot is picked here.
    for (const TLinhaHorario &l : HorariosDoDia(*db, domingo))
        if (l.h.inicio.time() == QTime(7, 0) && l.h.sequencia == 1)
            modeloDomingo = l.h;
    ASSERT_GT(modeloDomingo.id, 0);
    v->escolheModelo(modeloDomingo);
    ASSERT_EQ(v->sugere(false).recusa, std::nullopt);
    EXPECT_TRUE(v->sugestoes.isEmpty());
    ASSERT_EQ(v->reservasSugeridas.size(), 1);
    // The reservation counts from the last step even though that step was skipped: 31 March and
    // one day is 1 April.
    EXPECT_EQ(v->reservasSugeridas[0].data, QDate(2024, 4, 1));
    ASSERT_EQ(v->realizaVinculo(), std::nullopt);
    EXPECT_TRUE(v->vinculados.isEmpty());
    ASSERT_EQ(v->reservasVinculadas.size(), 1);
    // A linked reservation is enough for the item to count as linked, and the finishing then
    // accepts a list without bookings.
    EXPECT_TRUE(v->todosVinculados());
    auto aux = TestConnection(QStringLiteral("auxiliar"));
    ASSERT_EQ(v->finaliza(*aux), std::nullopt);
    EXPECT_EQ(conta("SELECT count(*) FROM agenda_produto"), 0);
    EXPECT_EQ(inteiro(QStringLiteral("SELECT count(*) FROM agenda WHERE age_state = :s AND id_pessoa_propriedade = :r "
                                     "AND id_pessoa_endereco = :e AND age_start_age = '2024-04-01 07:00'"),
                      {P("s", EstadoAgenda::Reservado), P("r", rex), P("e", enderecoCliente)}),
              1);
}

// A write refused by the database (an address that does not exist) undoes every row "Finalizar" wrote; the links
// stay and "Finalizar" may be pressed again.
TEST_F(VinculoPacoteTest, AFailedFinishLeavesTheDatabaseUnchangedAndKeepsTheLinks)
{
    // The address is wrong from the start, but nothing checks it before the database does, so
    // suggesting and linking still succeed.
    auto v = std::make_unique<TVinculoPacote>(*db, cliente, 999999, doc);
    for (const TItemPacote &i : ItensPacoteDocumento(*db, doc))
        v->itens.push_back({i.idProduto, i.descricao, i.quantidade, i.valorUnitario, i.valorTotal, i.periodicidade,
                            i.numeroMaxMarcacoes, doc, i.idAnimal, 1});
    v->marcaItem(0, true);
    v->escolheModelo(modelo(QTime(7, 0), 1));
    ASSERT_EQ(v->sugere(false).recusa, std::nullopt);
    ASSERT_EQ(v->realizaVinculo(), std::nullopt);
    auto aux = TestConnection(QStringLiteral("auxiliar"));
    TDBTransaction abertura(*aux);
    const std::optional<QString> falha = v->finaliza(*aux);
    ASSERT_TRUE(falha.has_value());
    EXPECT_TRUE(falha->startsWith(QStringLiteral("Houve uma inconsistência durante o processo. Mensagem: ")))
        << falha->toStdString();
    // Committing after the failure is deliberate: had a row been left in the open transaction,
    // this would make it permanent and the counts below would show it.
    abertura.commit();
    EXPECT_EQ(conta("SELECT count(*) FROM agenda_produto"), 0);
    EXPECT_EQ(conta("SELECT count(*) FROM agenda WHERE id_pessoa_propriedade IS NOT NULL"), 0);
    // The links live in memory and are kept, so the user need not choose the slots again.
    EXPECT_EQ(v->vinculados.size(), 3);
    EXPECT_TRUE(v->todosVinculados());
}

// "Realizar Vínculo" counts the ticked animals over the whole list after the slots are checked: none, or two, is
// refused and links nothing.
TEST_F(VinculoPacoteTest, LinkingWantsExactlyOneTickedAnimal)
{
    auto v = janela();
    v->marcaItem(0, true);
    v->escolheModelo(modelo(QTime(7, 0), 1));
    ASSERT_EQ(v->sugere(false).recusa, std::nullopt);
    const struct
    {
        bool rex, toby;
        const char *recusa;
    } casos[] = {{false, false, "Para realizar o vinculo é necessário selecionar um animal!"},
                 {true, true, "O vínculo só pode ser realizado um animal por vez!"}};
    for (const auto &c : casos)
    {
        // Sets both ticks for each case, so the second does not depend on what the first left
        // behind.
        for (TAnimalVinculo &a : v->animais)
            a.marca = a.id == rex ? c.rex : c.toby;
        EXPECT_EQ(v->realizaVinculo(), QString::fromUtf8(c.recusa));
        EXPECT_TRUE(v->vinculados.isEmpty());
        // The suggestions survive a refusal; correcting the tick is enough to try again.
        EXPECT_FALSE(v->sugestoes.isEmpty());
    }
}

TEST_F(VinculoPacoteTest, TheTemplateSlotTicksItsWeekdayAndASundayTicksNone)
{
    auto v = janela();
    const QVector<TLinhaHorario> terca = HorariosDoDia(*db, QDate(2024, 3, 5));
    const QVector<TLinhaHorario> domingo = HorariosDoDia(*db, QDate(2024, 3, 10));
    ASSERT_FALSE(terca.isEmpty());
    ASSERT_FALSE(domingo.isEmpty());
    // Writes the weekday boxes as text, X for ticked, so that one comparison covers all of them.
    const auto marcados = [&] {
        QString t;
        for (bool d : v->dias)
            t += d ? QLatin1Char('X') : QLatin1Char('-');
        return t;
    };
    v->escolheModelo(terca[0].h);
    // Tuesday is the second of the six boxes, Monday to Saturday. Sunday has no box, hence the row
    // of dashes after the second choice.
    EXPECT_EQ(marcados(), QStringLiteral("-X----"));
    // The second template replaces the first completely: Tuesday's tick goes, while date, hour and
    // slot are taken over even for a Sunday.
    v->escolheModelo(domingo[0].h);
    EXPECT_EQ(marcados(), QStringLiteral("------"));
    EXPECT_EQ(v->primeiroDia, QDate(2024, 3, 10));
    EXPECT_EQ(v->horaPreferencial, domingo[0].h.inicio.time());
    EXPECT_EQ(v->idAgendaModelo, domingo[0].h.id);
}

// One of three links is undone, and the item is then linked again at another hour. The result must
// be three links at 07:30, not the two old ones plus three new.
TEST_F(VinculoPacoteTest, LinkingAnItemAgainReplacesItsRemainingLinks)
{
    auto v = janela();
    v->marcaItem(0, true);
    v->escolheModelo(modelo(QTime(7, 0), 1));
    ASSERT_EQ(v->sugere(false).recusa, std::nullopt);
    ASSERT_EQ(v->realizaVinculo(), std::nullopt);
    ASSERT_EQ(v->vinculados.size(), 3);
    v->vinculados[1].marca = true;
    v->desfazVinculos();
    EXPECT_EQ(v->vinculados.size(), 2);
    auto aux = TestConnection(QStringLiteral("auxiliar"));
    // Two links are still there, but the item counts as not linked once one was undone, so the
    // finishing names it and refuses.
    EXPECT_EQ(v->finaliza(*aux),
              QStringLiteral("Existem produtos que ainda não foram vinculados. Produto : PRODUTO PCT"));
    v->marcaItem(0, true);
    v->escolheModelo(modelo(QTime(7, 30), 1));
    ASSERT_EQ(v->sugere(false).recusa, std::nullopt);
    ASSERT_EQ(v->realizaVinculo(), std::nullopt);
    // 3 and not 5: the two links left at 07:00 were dropped when the new ones were made.
    ASSERT_EQ(v->vinculados.size(), 3);
    for (const TLinkVinculo &l : v->vinculados)
        EXPECT_EQ(l.horaInicio, QTime(7, 30));
    ASSERT_EQ(v->finaliza(*aux), std::nullopt);
    aux->commit();
    EXPECT_EQ(conta("SELECT count(*) FROM agenda_produto a JOIN agenda g ON g.id = a.id_agenda WHERE "
                    "g.age_start_age::time = '07:30'"),
              3);
}

// The availability test of the window counts the template's lane only, unless told to drop it; the day's slots
// held by the window's links show the linked product and animal, and nothing once no booking is linked.
TEST_F(VinculoPacoteTest, AvailabilityByLaneAndTheLinkedSlotsMarkedInMemory)
{
    auto v = janela();
    v->marcaItem(0, true);
    v->escolheModelo(modelo(QTime(7, 30), 2));
    const struct
    {
        const char *hora;
        bool semSequencia;
        int livres;
    } casos[] = {{"07:30:00", false, 1}, {"07:30:00", true, 2}, {"07:00:00", true, 2}, {"08:00:00", true, 0}};
    for (const auto &c : casos)
        EXPECT_EQ(v->VerificaQtdHorarioDisponivel(segunda, QString::fromLatin1(c.hora), c.semSequencia), c.livres)
            << c.hora << ' ' << c.semSequencia;

    ASSERT_EQ(v->sugere(false).recusa, std::nullopt);
    ASSERT_EQ(v->realizaVinculo(), std::nullopt);
    ASSERT_FALSE(v->vinculados.isEmpty());
    const int ligado = v->vinculados[0].idAgenda;
    ASSERT_EQ(v->vinculados[0].inicio, segunda);
    // The day is read from the database, which knows nothing of the links yet;
    // marcaHorariosVinculados then adds them to the rows in memory.
    QVector<TLinhaHorario> dia = HorariosDoDia(*db, segunda);
    v->marcaHorariosVinculados(dia);
    int marcados = 0;
    for (const TLinhaHorario &l : dia)
        if (l.h.id == ligado)
        {
            ++marcados;
            EXPECT_EQ(l.h.animal, std::optional<int>(rex));
            EXPECT_EQ(l.produtos, QStringLiteral("PRODUTO PCT"));
            EXPECT_EQ(l.descricaoAnimal, QStringLiteral("Rex"));
        }
        else
        {
            // The other rows must stay blank, including those of the same hour in the second lane.
            EXPECT_FALSE(l.h.animal.has_value()) << l.h.id;
            EXPECT_TRUE(l.produtos.isEmpty()) << l.h.id;
        }
    EXPECT_EQ(marcados, 1);

    for (TLinkVinculo &l : v->vinculados)
        l.marca = true;
    v->desfazVinculos();
    ASSERT_TRUE(v->vinculados.isEmpty());
    dia = HorariosDoDia(*db, segunda);
    v->marcaHorariosVinculados(dia);
    // After the links are undone a freshly read day carries no mark, so nothing was written to the
    // slots by linking.
    for (const TLinhaHorario &l : dia)
        EXPECT_FALSE(l.h.animal.has_value()) << l.h.id;
}

TEST_F(VinculoPacoteTest, AnAnimalsReservationsAreReusedForItsUses)
{
    // Four reservations for a package of four uses, on consecutive days. They become the bookings,
    // and new reservations are wanted in their place.
    QVector<int> reservas;
    for (int d : {4, 5, 6, 7})
        reservas.push_back(slot(QDateTime(QDate(2024, 3, d), QTime(7, 0)), 1));
    ASSERT_EQ(ReservaHorariosAvulsos(*db, reservas, enderecoCliente, rex), 4);
    auto v = janela();
    v->marcaItem(0, true);
    ASSERT_EQ(v->reservasDoAnimal(QDate(2024, 3, 1)).size(), 4);
    // Continued every 3 days from the 7th: 10, 13, 16 and 19; the last two have no slot yet.
    EXPECT_EQ(v->reutilizaReservas(QDate(2024, 3, 1)),
              QStringLiteral("Existem reservas sem marcação. Analise as reservas em vermelho!"));
    // The first attempt links nothing, not even the four reservations that do have slots.
    EXPECT_TRUE(v->vinculados.isEmpty());
    gera(QDate(2024, 3, 16), 1, {}, QTime(7, 30));
    gera(QDate(2024, 3, 19), 1, {}, QTime(7, 30));
    // With the 16th and 19th generated, the reserved slots become bookings in their order, and the
    // four later dates become the new reservations.
    ASSERT_EQ(v->reutilizaReservas(QDate(2024, 3, 1)), std::nullopt);
    ASSERT_EQ(v->vinculados.size(), 4);
    for (int k = 0; k < 4; ++k)
        EXPECT_EQ(v->vinculados[k].idAgenda, reservas[k]);
    ASSERT_EQ(v->reservasVinculadas.size(), 4);
    QStringList dias;
    QSet<int> distintos;
    for (const TLinkVinculo &l : v->reservasVinculadas)
    {
        dias << l.inicio.toString(QStringLiteral("dd")) + QLatin1Char(' ') + l.diaDaSemana;
        distintos.insert(l.idAgenda);
        EXPECT_FALSE(reservas.contains(l.idAgenda));
    }
    // The 10th is a Sunday and is kept: continued reservations follow the plain 3-day step, unlike
    // the booking suggestions, which pass over that day.
    EXPECT_EQ(dias.join(QLatin1Char(',')), QStringLiteral("10 Domingo,13 Quarta,16 Sábado,19 Terça"));
    EXPECT_EQ(distintos.size(), 4); // never one slot for several reservations
    EXPECT_TRUE(v->todosVinculados());
}

TEST_F(VinculoPacoteTest, ARoadFromTheDocumentsListThroughTheBookingWindow)
{
    auto *w = new TdfmAgendaDocumentosSemLancamento;
    ASSERT_EQ(w->documentos.size(), 1);
    ASSERT_EQ(w->grdItens->rowCount(), 1);
    w->grdItens->item(0, 0)->setCheckState(Qt::Checked);
    QString animalDaJanela;
    // The answers have to be in place before btnCarregar is clicked, because the click does not
    // return until the booking window has been dealt with.
    TRespostaAutomatica sim(mrYes); // "Todos os itens já foram marcados! Deseja finalizar a venda?"
    TRespostaModal<TdfmVinculaProdutoAgenda> janela([&](TdfmVinculaProdutoAgenda *j) {
        // The inputs come from the current document.
        EXPECT_EQ(j->PessoaCliente(), cliente);
        EXPECT_EQ(j->EnderecoCliente(), enderecoCliente);
        EXPECT_EQ(j->DocumentoVenda(), doc);
        EXPECT_TRUE(j->chkMarcacaoAutomatica->isVisibleTo(j) && j->chkMarcacaoAutomatica->isEnabled() &&
                    !j->chkMarcacaoAutomatica->isChecked());
        j->grdItens->item(0, 0)->setCheckState(Qt::Checked);
        for (int r = 0; r < j->grdAnimais->rowCount(); ++r)
            if (j->grdAnimais->item(r, 0)->checkState() == Qt::Checked)
                animalDaJanela = j->grdAnimais->item(r, 1)->text();
        j->btnProximoPrincipal->click();
        j->navegadorMudou(segunda);
        // The template is found by the hour and lane shown in the grid, so the check of the lane
        // field below does not depend on the row order.
        for (int r = 0; r < j->grdDia->rowCount(); ++r)
            if (j->grdDia->item(r, 1)->text() == QStringLiteral("07:00") &&
                j->grdDia->item(r, 2)->text() == QStringLiteral("1"))
                j->grdDia->item(r, 0)->setCheckState(Qt::Checked);
        EXPECT_EQ(j->edSequencia->text(), QStringLiteral("1"));
        j->btnProximoDia->click();
        EXPECT_EQ(j->grdMarcacoes->rowCount(), 3);
        j->btnRealizarVinculo->click();
    });
    w->btnCarregar->click();
    EXPECT_EQ(janela.vistas, 1);
    EXPECT_EQ(animalDaJanela, QStringLiteral("Rex"));
    EXPECT_EQ(sim.titulos.value(0), QStringLiteral("Deseja finalizar a venda?"));
    // The window writes on the auxiliary connection; after "Sim" its transaction must be closed,
    // and the three rows are visible from outside.
    EXPECT_FALSE(DM->unConnAux->inTransaction());
    EXPECT_EQ(conta("SELECT count(*) FROM agenda_produto a JOIN agenda g ON g.id = a.id_agenda WHERE "
                    "g.age_start_age::time = '07:00' AND g.age_sequencia = 1 AND g.id_pessoa_propriedade IS NOT NULL"),
              3);
    // One use is left (the Sunday): the document stays, with three booked.
    ASSERT_EQ(w->documentos.size(), 1);
    ASSERT_EQ(w->itens.size(), 1);
    EXPECT_EQ(w->itens[0].marcado, 3);
    // 4 uses less the 3 booked leaves 1, which is why the document is still listed after a
    // finished run.
    EXPECT_EQ(w->itens[0].numeroMaxMarcacoes, 1);
    w->close();
}

// Closed with "Cancelar" after a link was made, the booking window commits nothing and the documents list keeps its
// rows; once the sale is cancelled at the counter, "Buscar" no longer lists it.
TEST_F(VinculoPacoteTest, ClosingTheBookingWindowCommitsNothingAndACancelledSaleLeavesTheList)
{
    auto *w = new TdfmAgendaDocumentosSemLancamento;
    ASSERT_EQ(w->documentos.size(), 1);
    ASSERT_EQ(w->grdItens->rowCount(), 1);
    w->grdItens->item(0, 0)->setCheckState(Qt::Checked);
    TRespostaModal<TdfmVinculaProdutoAgenda> janela([&](TdfmVinculaProdutoAgenda *j) {
        ateOAjuste(*j);
        j->btnRealizarVinculo->click();
        EXPECT_FALSE(j->vinculo->vinculados.isEmpty());
        // After the "Não" only the two link pages stay usable.
        for (QWidget *p : {j->tsPrincipal, j->tsEscolhaDia, j->tsAjuste})
            EXPECT_FALSE(j->pgPaginas->isTabEnabled(j->pgPaginas->indexOf(p)));
        for (QWidget *p : {j->tsVinculados, j->tsReservasVinculadas})
            EXPECT_TRUE(j->pgPaginas->isTabEnabled(j->pgPaginas->indexOf(p)));
        j->btnCancelar->click(); // on "Vinculados": "Principal" stays disabled after the "Não"
    });
    {
        // Answers "Não" for the run of the booking window only; the block ends before the
        // cancellation further down.
        TRespostaAutomatica nao(mrNo); // "Deseja finalizar a venda?"
        w->btnCarregar->click();
    }
    EXPECT_EQ(janela.vistas, 1);
    EXPECT_FALSE(DM->unConnAux->inTransaction());
    // The links were made on screen and the window was then cancelled, so neither product rows nor
    // animals on slots may remain.
    EXPECT_EQ(conta("SELECT count(*) FROM agenda_produto"), 0);
    EXPECT_EQ(conta("SELECT count(*) FROM agenda WHERE id_pessoa_propriedade IS NOT NULL"), 0);
    EXPECT_EQ(w->documentos.size(), 1);
    EXPECT_EQ(w->grdItens->rowCount(), 1);

    LigaModulos();
    sql("INSERT INTO usuario_permissao (id_usuario, id_permissao, id_empresa, usu_per_valor) VALUES (1, 99, 1, "
        "'TRUE')");
    TCancelaDocumento cancela(doc);
    ASSERT_EQ(cancela.Verifica(caixa), std::nullopt);
    cancela.Cancela(QStringLiteral("DESISTIU"), caixa);
    // The list is not expected to follow the cancellation by itself; the search is what drops the
    // document.
    w->btnBuscar->click();
    EXPECT_TRUE(w->documentos.isEmpty());
    w->close();
}

TEST_F(VinculoPacoteTest, TheItemsGridShowsTheSoldPricesRoundedHalfAwayFromZero)
{
    // 2.675 has no exact double: read through one it showed as 2.67.
    venda = TVenda();
    clienteDaVenda();
    venda.itens = {item(pacote, 2, 2.675)};
    venda.itens[0].id_pessoa_propriedade = rex;
    // Kept in a variable because the payment is given a pointer into its text. Two units at 2.675
    // make 5.35.
    const std::string total = venda.itens[0].valor_total.toText(2);
    venda.parcelas = {pagamento(1, 1, total.c_str())};
    TGravaVenda g(venda, cab);
    ASSERT_FALSE(grava(g).has_value());
    const int documento = inteiro("SELECT max(id) FROM documento");
    // Confirms that the database holds the exact price, so that a wrong figure in the grid can
    // only come from reading or showing it.
    EXPECT_EQ(valor(QStringLiteral("SELECT doc_pro_valor_unitario_bruto::numeric(18,4) || '/' || doc_pro_valor_total "
                                   "FROM documento_produto WHERE id_documento = %1")
                        .arg(documento)),
              QStringLiteral("2.6750/5.3500"));

    const QVector<TItemPacote> itens = ItensPacoteDocumento(*db, documento);
    ASSERT_EQ(itens.size(), 1);
    EXPECT_EQ(itens[0].valorUnitario, Currency::fromText("2.675"));
    EXPECT_EQ(itens[0].valorTotal, Currency::fromText("5.35"));
    TdfmVinculaProdutoAgenda j(cliente, enderecoCliente, documento);
    j.vinculo->itens.push_back({itens[0].idProduto, itens[0].descricao, itens[0].quantidade, itens[0].valorUnitario,
                                itens[0].valorTotal, itens[0].periodicidade, itens[0].numeroMaxMarcacoes, documento,
                                itens[0].idAnimal, 1});
    j.mostraItens();
    ASSERT_EQ(j.grdItens->rowCount(), 1);
    // Half away from zero turns 2.675 into 2.68, while the exact total 5.35 is shown as it is.
    EXPECT_EQ(j.grdItens->item(0, 6)->text(), QStringLiteral("2.68"));
    EXPECT_EQ(j.grdItens->item(0, 7)->text(), QStringLiteral("5.35"));
}

TEST_F(AgendaAvulsoTest, ReservingASlotByHandFromTheOneOffWindow)
{
    gera(segunda, 1, {}, QTime(8, 0));
    auto *w = new TdfmLancamentoAvulsoHorario;
    w->abreLista(segunda);
    ASSERT_EQ(w->grdHorarios->rowCount(), 2);
    // Both rows are ticked to provoke the refusal. Row 1 is unticked afterwards, which leaves
    // 07:00 as the slot to reserve.
    for (int r = 0; r < 2; ++r)
        w->grdHorarios->item(r, 0)->setCheckState(Qt::Checked);
    {
        TRespostaAutomatica ok;
        w->btnReservar->click();
        EXPECT_EQ(ok.textos, QStringList{QStringLiteral("Só é possível reservar um horário por vez!")});
        EXPECT_TRUE(w->pnlPessoa->isHidden());
    }
    w->grdHorarios->item(1, 0)->setCheckState(Qt::Unchecked);
    w->btnReservar->click();
    EXPECT_FALSE(w->pnlPessoa->isHidden());
    // What the person look-up hands back on OK.
    w->escolhePessoa(maria, enderecoMaria, QStringLiteral("MARIA"));
    ASSERT_EQ(w->cbAnimalPessoa->count(), 1);
    w->cbAnimalPessoa->setCurrentIndex(0);
    {
        TRespostaAutomatica sim(mrYes);
        w->btnConfirmarPessoa->click();
    }
    EXPECT_EQ(valor("SELECT age_state || ' ' || age_messagem FROM agenda WHERE age_start_age = '2024-03-04 07:00'"),
              QStringLiteral("3 Horário reservado para o animal Rex Dono: MARIA"));
    // One reserved slot in the whole table shows that the row unticked meanwhile was left alone.
    EXPECT_EQ(conta("SELECT count(*) FROM agenda WHERE age_state = 3"), 1);
    EXPECT_TRUE(w->pnlPessoa->isHidden());
    EXPECT_EQ(w->grdHorarios->item(0, 10)->text(), QStringLiteral("Reservado"));
    w->close();
}

// From the one-off window: nothing ticked is refused; a slot reserved for the customer's Rex, ticked again for
// Maria's, stays as it was; linked to the sold package, the reserved slot (still without items) opens again for the
// document's animal and leaves the list. The document panel asks for the document, the product and the animal in that
// order.
TEST_F(AgendaAvulsoTest, LinkingAReservedSlotFromTheOneOffWindowOpensItForTheDocumentsAnimal)
{
    pacoteDe(4, 7);
    const int doc = vendaDoPacote();
    gera(segunda, 1, {}, QTime(8, 0));
    const int reservado = slot(QDateTime(segunda, QTime(7, 30)), 1);
    ASSERT_EQ(ReservaHorariosAvulsos(*db, {reservado}, enderecoCliente, rex), 1);
    // Reads state, address and animal as one text, so each stage of the test compares all three at
    // once.
    const auto agenda = [&] {
        return valor(QStringLiteral("SELECT age_state || '|' || id_pessoa_endereco || '|' || id_pessoa_propriedade "
                                    "FROM agenda WHERE id = %1")
                         .arg(reservado));
    };
    const QString reservadoRex = QStringLiteral("3|%1|%2").arg(enderecoCliente).arg(rex);
    ASSERT_EQ(agenda(), reservadoRex);

    auto *w = new TdfmLancamentoAvulsoHorario;
    w->abreLista(segunda);
    ASSERT_EQ(w->grdHorarios->rowCount(), 2);
    ASSERT_EQ(w->grdHorarios->item(1, 4)->text(), QStringLiteral("07:30"));
    {
        TRespostaAutomatica ok;
        w->btnVincular->click();
        EXPECT_EQ(ok.textos, QStringList{QStringLiteral("Nenhum horário marcado para reserva!")});
        EXPECT_TRUE(w->pnlDocumento->isHidden());
    }

    w->grdHorarios->item(1, 0)->setCheckState(Qt::Checked);
    w->btnReservar->click();
    w->escolhePessoa(maria, enderecoMaria, QStringLiteral("MARIA"));
    w->cbAnimalPessoa->setCurrentIndex(w->cbAnimalPessoa->findData(rexMaria));
    {
        TRespostaAutomatica sim(mrYes);
        w->btnConfirmarPessoa->click();
    }
    // Maria's reservation did not go through: the slot is still held for the customer's Rex.
    EXPECT_EQ(agenda(), reservadoRex);

    w->grdHorarios->item(1, 0)->setCheckState(Qt::Checked);
    w->btnVincular->click();
    ASSERT_FALSE(w->pnlDocumento->isHidden());
    {
        // Confirms three times, each with one more field filled. The order of the messages shows
        // that the panel asks for one missing thing at a time.
        TRespostaAutomatica ok;
        w->btnConfirmarDocumento->click();
        w->escolheDocumento(doc);
        ASSERT_EQ(w->cbProduto->count(), 1);
        w->btnConfirmarDocumento->click();
        w->cbProduto->setCurrentIndex(0);
        w->btnConfirmarDocumento->click();
        EXPECT_EQ(ok.textos, (QStringList{QStringLiteral("Não foi selecionado nenhum Documento!"),
                                          QStringLiteral("Não foi selecionado nenhum Produto!"),
                                          QStringLiteral("Não foi selecionado nenhum Animal!")}));
    }
    EXPECT_EQ(conta("SELECT count(*) FROM agenda_produto"), 0);
    w->cbAnimalDocumento->setCurrentIndex(w->cbAnimalDocumento->findData(rex));
    ASSERT_GE(w->cbAnimalDocumento->currentIndex(), 0);
    {
        TRespostaAutomatica ok;
        w->btnConfirmarDocumento->click();
        EXPECT_TRUE(ok.textos.isEmpty()) << ok.textos.join(QLatin1Char('|')).toStdString();
    }
    EXPECT_TRUE(w->pnlDocumento->isHidden());
    EXPECT_EQ(inteiro(QStringLiteral("SELECT count(*) FROM agenda_produto WHERE id_agenda = :a AND id_produto = :p AND "
                                     "id_documento = :d"),
                      {P("a", reservado), P("p", pacote.id), P("d", doc)}),
              1);
    // State 3 becomes 0 while address and animal stay filled, which is how a booked slot differs
    // from a free one.
    EXPECT_EQ(agenda(), QStringLiteral("0|%1|%2").arg(enderecoCliente).arg(rex));
    // The linked slot is gone from the list; the free one at 07:00 is what remains.
    ASSERT_EQ(w->grdHorarios->rowCount(), 1);
    EXPECT_EQ(w->grdHorarios->item(0, 4)->text(), QStringLiteral("07:00"));
    w->close();
}

// The uses to book count the package item's own quantity: a 4-use package of 1 unit sold beside 3 units of another
// product leaves the list once its 4 uses are booked, not after 16.
TEST_F(AgendaAvulsoTest, AnotherItemsQuantityDoesNotAddUsesToThePackage)
{
    pacoteDe(4, 7);
    const TProdutoTeste racaoAvulsa = produto(QStringLiteral("RAC"), 1, 10, 0);
    vendeSemEstoque(racaoAvulsa);
    const int doc = vendaDe({item(pacote, 1, 100), item(racaoAvulsa, 3, 10)}, "130.00");
    const QDate emissao = emissaoDe(doc);
    const auto listados = [&] { return DocumentosSemMarcacao(*db, emissao.addDays(-1), emissao.addDays(1)).size(); };
    ASSERT_EQ(listados(), 1);
    // The sale has two items but one entry comes back, as the other product has no package
    // settings.
    const auto itens = ItensPacoteDocumento(*db, doc);
    ASSERT_EQ(itens.size(), 1);
    EXPECT_EQ(itens[0].totalMarcacoes, 4);
    gera(segunda, 1, {}, QTime(9, 0));
    QVector<int> ids;
    // The morning up to 09:00 has exactly four starts, 07:00 to 08:30, one for each use.
    for (int i = 0; i < 4; ++i)
        ids.push_back(slot(QDateTime(segunda, QTime(7, 0).addSecs(1800 * i)), 1));
    ASSERT_EQ(VinculaHorariosAvulsos(*db, ids, doc, pacote.id, rex), std::nullopt);
    EXPECT_EQ(listados(), 0);
}

// Only a sale with its payments and its seller waits for its bookings: a quote of the same package, and a sale whose
// payment or seller rows went to another document (as a support repair leaves it; no road saves a sale without
// them), are never listed.
TEST_F(AgendaAvulsoTest, OnlyASaleWithPaymentsAndASellerIsListed)
{
    pacoteDe(4, 7);
    const struct
    {
        const char *caso;
        int operacao;
        const char *sem; // the table whose rows of the document go to the case before
    } casos[] = {
        {"a sale", ID_OPERACAO_ROMANEIO, nullptr},
        {"a quote", ID_OPERACAO_ORCAMENTO, nullptr},
        {"no payment rows", ID_OPERACAO_ROMANEIO, "documento_parcela"},
        {"no attending seller", ID_OPERACAO_ROMANEIO, "documento_atendimento"},
    };
    // The document of the case before receives the rows taken away, since they must point at some
    // existing document. The first case takes none away, so the 0 is not used.
    int anterior = 0;
    for (const auto &c : casos)
    {
        SCOPED_TRACE(c.caso);
        cab.idOperacao = c.operacao;
        const int doc = vendaDe({item(pacote, 1, 100)}, "100.00");
        // Put back at once, so the cases after the quote are sold as ordinary sales.
        cab.idOperacao = ID_OPERACAO_ROMANEIO;
        if (c.sem)
            sql(QStringLiteral("UPDATE %1 SET id_documento = :a WHERE id_documento = :d").arg(QLatin1String(c.sem)),
                {P("a", anterior), P("d", doc)});
        const QDate emissao = emissaoDe(doc);
        bool listado = false;
        for (const auto &d : DocumentosSemMarcacao(*db, emissao.addDays(-1), emissao.addDays(1)))
            listado = listado || d.id == doc;
        // Of the four cases, just the first meets both conditions and is expected in the list.
        EXPECT_EQ(listado, c.operacao == ID_OPERACAO_ROMANEIO && !c.sem);
        // Cancels the sale of each round, so it no longer waits for bookings while the next case
        // is checked.
        sql(QStringLiteral("UPDATE documento SET doc_cancelado = true WHERE id = :d"), {P("d", doc)});
        anterior = doc;
    }
}

// From the one-off window a listed slot reserved for another animal (Toby) is linked to the document for its Rex;
// a slot listed open and reserved at another desk before "Confirmar" is refused with its date and time, and
// nothing is written.
TEST_F(AgendaAvulsoTest, OneOffLinkingTakesAListedReservationAndRefusesASlotChangedSinceTheListing)
{
    pacoteDe(4, 7);
    const int doc = vendaDoPacote();
    gera(segunda, 1, {banho}, QTime(8, 0));
    const int deToby = slot(QDateTime(segunda, QTime(7, 0)), 1);
    const int livre = slot(QDateTime(segunda, QTime(7, 30)), 1);
    ASSERT_EQ(ReservaHorariosAvulsos(*db, {deToby}, enderecoCliente, toby), 1);
    auto *w = new TdfmLancamentoAvulsoHorario;
    w->abreLista(segunda);
    ASSERT_EQ(w->grdHorarios->rowCount(), 2);
    ASSERT_EQ(w->grdHorarios->item(0, 1)->text(), QStringLiteral("Toby"));
    // Goes through the whole document panel for one row and returns the messages shown; an empty
    // list means that the link was made.
    const auto vincula = [&](int linha) {
        w->grdHorarios->item(linha, 0)->setCheckState(Qt::Checked);
        w->btnVincular->click();
        w->escolheDocumento(doc);
        w->cbProduto->setCurrentIndex(0);
        w->cbAnimalDocumento->setCurrentIndex(w->cbAnimalDocumento->findData(rex));
        TRespostaAutomatica ok;
        w->btnConfirmarDocumento->click();
        return ok.textos;
    };
    // Linking takes over Toby's reservation because the list showed it as his, so the user chose
    // it knowingly. GravaVinculos, by contrast, refuses a slot reserved for another animal.
    EXPECT_TRUE(vincula(0).isEmpty());
    EXPECT_EQ(valor(QStringLiteral("SELECT age_state || '|' || id_pessoa_propriedade || '|' || (SELECT count(*) FROM "
                                   "agenda_produto p WHERE p.id_agenda = a.id) FROM agenda a WHERE id = %1")
                        .arg(deToby)),
              QStringLiteral("0|%1|1").arg(rex));
    ASSERT_EQ(w->grdHorarios->rowCount(), 1);

    // The reservation is made after the window was filled, so its row still says open. After the
    // first link that row has become row 0.
    auto outraMesa = TestConnection(QStringLiteral("mesa2"));
    ASSERT_EQ(ReservaHorariosAvulsos(*outraMesa, {livre}, enderecoMaria, rexMaria), 1);
    const QStringList textos = vincula(0);
    EXPECT_EQ(textos, QStringList{AvisoHorarioOcupado(QDateTime(segunda, QTime(7, 30)))});
    // After a refusal the panel stays open with the choices made; after a success the slot leaves
    // the list.
    EXPECT_FALSE(w->pnlDocumento->isHidden());
    EXPECT_EQ(
        valor(QStringLiteral("SELECT age_state || '|' || id_pessoa_propriedade FROM agenda WHERE id = %1").arg(livre)),
        QStringLiteral("3|%1").arg(rexMaria));
    EXPECT_EQ(conta("SELECT count(*) FROM agenda_produto"), 1);
    w->close();
}

// The document panel: a sale without package items offers no product; the animal look-ups offer each animal of
// the customer once per address of the customer.
TEST_F(AgendaAvulsoTest, TheOneOffPanelsOfferPackageProductsAndAnAnimalPerAddress)
{
    const TProdutoTeste racaoAvulsa = produto(QStringLiteral("RAC"), 1, 10, 0);
    vendeSemEstoque(racaoAvulsa);
    const int semPacote = vendaDe({item(racaoAvulsa, 1, 10)}, "10.00");
    // Maria's second address is what doubles her one animal in the look-up; the sale's customer
    // has one address, so Rex and Toby appear once each.
    sql(QStringLiteral("INSERT INTO pessoa_endereco (id_pessoa, id_ti_tipo_endereco, pes_end_ativo) VALUES (:p, 2001, "
                       "true)"),
        {P("p", maria)});
    gera(segunda, 1, {}, QTime(7, 30));
    auto *w = new TdfmLancamentoAvulsoHorario;
    w->abreLista(segunda);
    ASSERT_EQ(w->grdHorarios->rowCount(), 1);
    w->grdHorarios->item(0, 0)->setCheckState(Qt::Checked);
    w->btnVincular->click();
    w->escolheDocumento(semPacote);
    EXPECT_EQ(w->cbProduto->count(), 0);
    QStringList animais;
    for (int i = 0; i < w->cbAnimalDocumento->count(); ++i)
        animais << w->cbAnimalDocumento->itemText(i);
    EXPECT_EQ(animais, (QStringList{QStringLiteral("Rex"), QStringLiteral("Toby")}));
    w->escolhePessoa(maria, enderecoMaria, QStringLiteral("MARIA"));
    ASSERT_EQ(w->cbAnimalPessoa->count(), 2);
    // Both entries carry the same animal id; they differ by the address they stand for.
    EXPECT_EQ(w->cbAnimalPessoa->itemData(0).toInt(), rexMaria);
    EXPECT_EQ(w->cbAnimalPessoa->itemData(1).toInt(), rexMaria);
    w->close();
}

// Reserving from the one-off window a slot listed open that another desk has reserved since: the desk is told and
// the other desk's reservation stays.
TEST_F(AgendaAvulsoTest, ReservingASlotReservedMeanwhileAtAnotherDeskIsTold)
{
    gera(segunda, 1, {}, QTime(7, 30));
    const int a = slot(QDateTime(segunda, QTime(7, 0)), 1);
    auto *w = new TdfmLancamentoAvulsoHorario;
    // The list has to be opened before the other desk reserves, or the slot would already be shown
    // as reserved.
    w->abreLista(segunda);
    ASSERT_EQ(w->grdHorarios->rowCount(), 1);
    auto outraMesa = TestConnection(QStringLiteral("mesa2"));
    ASSERT_EQ(ReservaHorariosAvulsos(*outraMesa, {a}, enderecoCliente, toby), 1);
    w->grdHorarios->item(0, 0)->setCheckState(Qt::Checked);
    w->btnReservar->click();
    w->escolhePessoa(maria, enderecoMaria, QStringLiteral("MARIA"));
    w->cbAnimalPessoa->setCurrentIndex(0);
    {
        TRespostaAutomatica sim(mrYes);
        w->btnConfirmarPessoa->click();
        // The first text is the question answered with "Sim", the second the notice about the slot
        // lost meanwhile.
        ASSERT_EQ(sim.textos.size(), 2);
        EXPECT_EQ(sim.textos[1], QStringLiteral("Há horários marcados que já foram ocupados em outra estação; eles não "
                                                "foram reservados. A lista será atualizada."));
    }
    EXPECT_EQ(
        valor(QStringLiteral("SELECT age_state || '|' || id_pessoa_propriedade FROM agenda WHERE id = %1").arg(a)),
        QStringLiteral("3|%1").arg(toby));
    w->close();
}

// Two desks reserving one open slot at once for different animals: the first keeps it, the second reserves nothing.
TEST_F(AgendaAvulsoTest, TwoDesksReservingOneSlotAtOnceOneKeepsIt)
{
    gera(segunda, 1, {}, QTime(7, 30));
    const int a = slot(QDateTime(segunda, QTime(7, 0)), 1);
    // Neither desk starts its timing until both connections are open, so the pauses below are
    // measured from a common start.
    std::latch largada(2);
    int primeira = -1, segunda_ = -1;
    std::thread mesa1([&] {
        auto c = TestConnection(QStringLiteral("mesa1"));
        largada.arrive_and_wait();
        TDBTransaction t(*c);
        primeira = ReservaHorariosAvulsos(*c, {a}, enderecoCliente, rex);
        // The first desk keeps its transaction open for 400 ms and the second tries after 150, so
        // it meets the lock, waits, and after the commit finds the slot reserved.
        QThread::msleep(400); // holds the slot while the other desk tries
        t.commit();
    });
    std::thread mesa2([&] {
        auto c = TestConnection(QStringLiteral("mesa2"));
        largada.arrive_and_wait();
        QThread::msleep(150);
        segunda_ = ReservaHorariosAvulsos(*c, {a}, enderecoMaria, rexMaria);
    });
    mesa1.join();
    mesa2.join();
    EXPECT_EQ(primeira, 1);
    EXPECT_EQ(segunda_, 0);
    EXPECT_EQ(
        valor(QStringLiteral("SELECT age_state || '|' || id_pessoa_propriedade FROM agenda WHERE id = %1").arg(a)),
        QStringLiteral("3|%1").arg(rex));
}

// Two desks at once on one listed open slot, one linking it to the sale, the other reserving it for another
// animal: whichever locks the slot first wins, the other writes nothing and is told.
TEST_F(AgendaAvulsoTest, TwoDesksLinkingAndReservingOneSlotAtOnceOneWins)
{
    const int doc = vendaDoPacote();
    gera(segunda, 1, {}, QTime(7, 30));
    const int a = slot(QDateTime(segunda, QTime(7, 0)), 1);
    // The slot as the window listed it: open, at 07:00. The linking compares it with the present
    // row, so it must match what each round starts from.
    THorarioAgenda visto;
    visto.id = a;
    visto.estado = EstadoAgenda::Aberto;
    visto.inicio = QDateTime(segunda, QTime(7, 0));
    for (int rodada = 0; rodada < 2; ++rodada)
    {
        SCOPED_TRACE(rodada);
        // Round 0 leaves a booking behind. Removing it and reopening the slot gives round 1 the
        // same start.
        sql(QStringLiteral("DELETE FROM agenda_produto"));
        sql(QStringLiteral("UPDATE agenda SET age_state = :s, id_pessoa_propriedade = NULL, id_pessoa_endereco = NULL "
                           "WHERE id = :a"),
            {P("s", EstadoAgenda::Aberto), P("a", a)});
        std::latch largada(2);
        std::optional<QString> recusa;
        int reservados = -1;
        // Round 0: the link holds the slot a while before it commits; round 1: the reservation does.
        std::thread vinculo([&] {
            auto c = TestConnection(QStringLiteral("mesa1"));
            largada.arrive_and_wait();
            if (rodada == 1)
                QThread::msleep(150);
            TDBTransaction t(*c);
            recusa = VinculaHorariosListados(*c, {visto}, doc, pacote.id, rex);
            if (rodada == 0)
                QThread::msleep(400);
            // A refused link has already ended the transaction; committing is left for the case
            // where it succeeded.
            if (c->inTransaction())
                t.commit();
        });
        std::thread reserva([&] {
            auto c = TestConnection(QStringLiteral("mesa2"));
            largada.arrive_and_wait();
            if (rodada == 0)
                QThread::msleep(150);
            TDBTransaction t(*c);
            reservados = ReservaHorariosAvulsos(*c, {a}, enderecoMaria, rexMaria);
            if (rodada == 1)
                QThread::msleep(400);
            t.commit();
        });
        vinculo.join();
        reserva.join();
        const QString slotAgora = valor(QStringLiteral("SELECT age_state || '|' || id_pessoa_propriedade || '|' || "
                                                       "(SELECT count(*) FROM agenda_produto p WHERE "
                                                       "p.id_agenda = a.id) FROM agenda a WHERE id = %1")
                                            .arg(a));
        if (rodada == 0)
        {
            // The link came first: the slot is open with the sale's Rex and one product row, and
            // the reservation counted no slot.
            EXPECT_EQ(recusa, std::nullopt);
            EXPECT_EQ(reservados, 0);
            EXPECT_EQ(slotAgora, QStringLiteral("0|%1|1").arg(rex));
        }
        else
        {
            // The reservation came first: the slot is in state 3 for Maria's Rex, and the link was
            // refused with the slot's date and time.
            EXPECT_EQ(reservados, 1);
            EXPECT_EQ(recusa, AvisoHorarioOcupado(QDateTime(segunda, QTime(7, 0))));
            EXPECT_EQ(slotAgora, QStringLiteral("3|%1|0").arg(rexMaria));
        }
    }
}

// ---- the reservations control ----------------------------------------------------------------------------------

class ReservasTest : public AgendaAvulsoTest
{
protected:
    // Everything a release may change, as one text.
    QString estado()
    {
        // The coalesce calls matter: joining a NULL makes the whole text NULL, and string_agg
        // skips such rows, so a change in them would go unnoticed.
        return valor("SELECT string_agg(id || ':' || coalesce(age_state, -1) || ':' || age_start_age || ':' || "
                     "age_sequencia || ':' || coalesce(id_pessoa_propriedade, 0) || ':' || coalesce(age_caption, ''), "
                     "',' ORDER BY id) || '|' || (SELECT count(*) FROM agenda_grupo_produto) FROM agenda");
    }
    int reserva(const QDateTime &inicio, int sequencia, int animal)
    {
        // Hands back the slot id and expects the reservation to succeed, so the slot must exist
        // and be free.
        const int id = slot(inicio, sequencia);
        EXPECT_EQ(ReservaHorariosAvulsos(*db, {id}, enderecoCliente, animal), 1);
        return id;
    }
};

// Releasing does not reopen the row. The reservation is kept as cancelled, with the trimmed reason
// in both texts, and a new free row takes its hour and lane.
TEST_F(ReservasTest, ReleasingAReservationCancelsItWithTheReasonAndLeavesAFreeSlot)
{
    gera(segunda, 2, {banho}, QTime(7, 30));
    const int r = reserva(QDateTime(segunda, QTime(7, 0)), 2, rex);
    // Each slot is passed with the start the user saw. The question function may be empty here,
    // because a plain reservation needs no decision.
    ASSERT_EQ(LiberaHorarios(*db, {{r, QDateTime(segunda, QTime(7, 0))}}, QStringLiteral("  CLIENTE VIAJOU "), 1, {}),
              TLiberacao::Feita);
    EXPECT_FALSE(db->inTransaction());
    EXPECT_EQ(inteiro(QStringLiteral("SELECT count(*) FROM agenda WHERE id = :r AND age_state = 9 AND age_caption = "
                                     "'CLIENTE VIAJOU' AND age_messagem = 'CLIENTE VIAJOU'"),
                      {P("r", r)}),
              1);
    // The replacement must be in lane 2 like the original and carry product groups too, otherwise
    // it would admit other products than before.
    EXPECT_EQ(conta("SELECT count(*) FROM agenda a WHERE age_state = 0 AND age_sequencia = 2 AND age_start_age = "
                    "'2024-03-04 07:00' AND id_pessoa_propriedade IS NULL AND EXISTS (SELECT 1 FROM "
                    "agenda_grupo_produto g WHERE g.id_agenda = a.id)"),
              1);
}

// Rex has a booking on Monday at 08:00, lane 2, and a reservation on Thursday at 10:00, lane 3.
// The release carries the booking's own row to Thursday, cancels the reservation it replaces and
// leaves a free slot on Monday.
TEST_F(ReservasTest, ReleasingABookingMovesItOntoTheAnimalsNextReservation)
{
    const int doc = vendaDoPacote();
    gera(segunda, 2, {banho}, QTime(9, 0));
    gera(QDate(2024, 3, 7), 3, {}, QTime(11, 0)); // Thursday
    const int b = slot(QDateTime(segunda, QTime(8, 0)), 2);
    ASSERT_EQ(VinculaHorariosAvulsos(*db, {b}, doc, pacote.id, rex), std::nullopt);
    const int quinta = reserva(QDateTime(QDate(2024, 3, 7), QTime(10, 0)), 3, rex);
    // A reservation for another animal on the same day, which must not be taken as the target.
    reserva(QDateTime(QDate(2024, 3, 7), QTime(10, 30)), 1, toby);
    ASSERT_EQ(LiberaHorarios(*db, {{b, QDateTime(segunda, QTime(8, 0))}}, QStringLiteral("MUDOU"), 1,
                             [](const QDateTime &) {
                                 ADD_FAILURE() << "asked although a reservation exists";
                                 return false;
                             }),
              TLiberacao::Feita);
    EXPECT_EQ(inteiro(QStringLiteral("SELECT count(*) FROM agenda WHERE id = :b AND age_start_age = '2024-03-07 10:00' "
                                     "AND age_sequencia = 3 AND age_state = 0 AND id_pessoa_propriedade = :r"),
                      {P("b", b), P("r", rex)}),
              1);
    // The row of the used reservation is cancelled; two live rows for the same hour and lane would
    // otherwise remain.
    EXPECT_EQ(inteiro(QStringLiteral("SELECT age_state FROM agenda WHERE id = :q"), {P("q", quinta)}), 9);
    EXPECT_EQ(conta("SELECT count(*) FROM agenda a WHERE age_start_age = '2024-03-04 08:00' AND age_sequencia = 2 AND "
                    "age_state = 0 AND id_pessoa_propriedade IS NULL AND id <> 0 AND EXISTS (SELECT 1 FROM "
                    "agenda_grupo_produto g WHERE g.id_agenda = a.id)"),
              1);
    // The product row is untouched and points at the same slot id, so the sale follows the booking
    // to its new day.
    EXPECT_EQ(conta("SELECT count(*) FROM agenda_produto"), 1);
}

// There is no reservation to move to, so the user is asked for each booking. A "Não" on the second
// has to undo the first as well, although that one had been agreed to.
TEST_F(ReservasTest, NoForTheSecondOfTwoReleasesLeavesEverythingAsItWas)
{
    const int doc = vendaDoPacote();
    gera(segunda, 1, {}, QTime(8, 0));
    const int a1 = slot(QDateTime(segunda, QTime(7, 0)), 1);
    const int a2 = slot(QDateTime(segunda, QTime(7, 30)), 1);
    ASSERT_EQ(VinculaHorariosAvulsos(*db, {a1, a2}, doc, pacote.id, rex), std::nullopt);
    const QString antes = estado();
    int perguntas = 0;
    EXPECT_EQ(LiberaHorarios(*db, {{a1, QDateTime(segunda, QTime(7, 0))}, {a2, QDateTime(segunda, QTime(7, 30))}},
                             QStringLiteral("X"), 1,
                             [&](const QDateTime &) {
                                 return ++perguntas == 1; // "Sim" for the first, "Não" for the second
                             }),
              TLiberacao::Desfeita);
    EXPECT_EQ(perguntas, 2);
    EXPECT_FALSE(db->inTransaction());
    // Compared as one text with the state before: ids, states, hours, lanes, animals and captions,
    // and the number of group rows.
    EXPECT_EQ(estado(), antes);
}

// Monday's slot admits only BANHO, Tuesday's admits anything. After the swap the rows have changed
// days, and the restriction has to stay with Monday.
TEST_F(ReservasTest, SwappingTwoSlotsKeepsTheGroupsWithTheTimes)
{
    gera(segunda, 1, {banho}, QTime(7, 30));
    gera(segunda.addDays(1), 1, {}, QTime(7, 30));
    const int a = slot(QDateTime(segunda, QTime(7, 0)), 1);
    const int b = slot(QDateTime(segunda.addDays(1), QTime(7, 0)), 1);
    InverteHorarios(*db, a, b);
    EXPECT_EQ(valor(QStringLiteral("SELECT age_start_age::date::text FROM agenda WHERE id = %1").arg(a)),
              QStringLiteral("2024-03-05"));
    // Row b now stands on Monday and so holds the group row, while a, moved to Tuesday, has none.
    EXPECT_EQ(conta(QStringLiteral("SELECT count(*) FROM agenda_grupo_produto WHERE id_agenda = %1")
                        .arg(b)
                        .toUtf8()
                        .constData()),
              1);
    EXPECT_EQ(conta(QStringLiteral("SELECT count(*) FROM agenda_grupo_produto WHERE id_agenda = %1")
                        .arg(a)
                        .toUtf8()
                        .constData()),
              0);
}

// Rex is in lane 2 on two Mondays a week apart. Moving him down on the first also moves him on the
// second, and the neighbour in lane 3 takes lane 2 in exchange.
TEST_F(ReservasTest, LoweringAnAnimalsLaneSwapsWithItsNeighbourFromThatDayOn)
{
    gera(segunda, 3, {}, QTime(7, 30));
    gera(segunda.addDays(7), 3, {}, QTime(7, 30));
    const QDateTime hoje(segunda, QTime(7, 0)), semana(segunda.addDays(7), QTime(7, 0));
    const int r1 = reserva(hoje, 2, rex);
    const int r2 = reserva(semana, 2, rex);
    const int vizinho = slot(semana, 3);
    // false lowers, which means a higher lane number: 2 becomes 3. true raises, and has nowhere to
    // go from lane 1.
    AlteraSequenciaAgenda(*db, r1, false);
    EXPECT_EQ(inteiro(QStringLiteral("SELECT age_sequencia FROM agenda WHERE id = :r"), {P("r", r1)}), 3);
    EXPECT_EQ(inteiro(QStringLiteral("SELECT age_sequencia FROM agenda WHERE id = :r"), {P("r", r2)}), 3);
    EXPECT_EQ(inteiro(QStringLiteral("SELECT age_sequencia FROM agenda WHERE id = :r"), {P("r", vizinho)}), 2);
    // A raise from lane 1 does nothing.
    const int l1 = reserva(QDateTime(segunda, QTime(7, 0)), 1, toby);
    AlteraSequenciaAgenda(*db, l1, true);
    EXPECT_EQ(inteiro(QStringLiteral("SELECT age_sequencia FROM agenda WHERE id = :r"), {P("r", l1)}), 1);
}

// A release passes over slots running, done, handed back or cancelled; the listing shows cancelled slots when asked
// for that state, and a slot with two linked items once per item.
TEST_F(ReservasTest, ReleasePassesOverOtherStatesAndTheListingShowsEachItem)
{
    const int doc = vendaDoPacote();
    // Up to 09:30 there are five starts: four receive the states below and the one at 09:00 stays
    // open.
    gera(segunda, 1, {}, QTime(9, 30));
    QVector<int> outros;
    QVector<THorarioVisto> vistos;
    for (const auto &[hora, estadoSlot] :
         {std::pair{QTime(7, 0), 1}, {QTime(7, 30), 2}, {QTime(8, 0), 4}, {QTime(8, 30), 9}})
    {
        const int id = slot(QDateTime(segunda, hora), 1);
        AlteraSituacao(*db, {id}, estadoSlot);
        outros.push_back(id);
        vistos.push_back({id, QDateTime(segunda, hora)});
    }
    const QString antes = estado();
    EXPECT_EQ(LiberaHorarios(*db, vistos, QStringLiteral("MOTIVO"), 1,
                             [](const QDateTime &) {
                                 ADD_FAILURE() << "asked for a slot the release passes over";
                                 return false;
                             }),
              TLiberacao::Feita);
    // The call reports success, but the stored state is the same as before and no question was
    // asked.
    EXPECT_EQ(estado(), antes);

    // A moment before all the slots, so that none of them counts as past in the listing.
    const QDateTime agora(segunda.addDays(-1), QTime(12, 0));
    // 0 asks for every customer's slots and 9 for the cancelled state; one of the five slots fits.
    const QVector<TLinhaReserva> canceladas = ListaReservas(*db, segunda, segunda, 0, 9, agora);
    ASSERT_EQ(canceladas.size(), 1);
    EXPECT_EQ(canceladas[0].id, outros[3]);
    EXPECT_EQ(canceladas[0].situacao, QStringLiteral("Cancelado"));

    // Only the open slot (9:00) shows without a state chosen; booked with two items, it shows twice.
    const int livre = slot(QDateTime(segunda, QTime(9, 0)), 1);
    ASSERT_EQ(VinculaHorariosAvulsos(*db, {livre}, doc, pacote.id, rex), std::nullopt);
    const TProdutoTeste outro = produto(QStringLiteral("TOSA"), 1, 50, 0);
    // The second item is added directly, because linking an already booked slot again would be
    // refused.
    sql(QStringLiteral("INSERT INTO agenda_produto (id, id_produto, id_agenda, id_documento) VALUES "
                       "(gera_id('seq_agenda_produto_id'), :p, :a, :d)"),
        {P("p", outro.id), P("a", livre), P("d", doc)});
    const QVector<TLinhaReserva> abertas = ListaReservas(*db, segunda, segunda, 0, -1, agora);
    ASSERT_EQ(abertas.size(), 2);
    EXPECT_EQ(abertas[0].id, livre);
    EXPECT_EQ(abertas[1].id, livre);
    QStringList produtos{abertas[0].produtos, abertas[1].produtos};
    // Sorted because the order of two items in one slot is not part of what is checked.
    produtos.sort();
    EXPECT_EQ(produtos.join(QLatin1Char('|')), QStringLiteral("PRODUTO PCT|PRODUTO TOSA"));
}

TEST_F(ReservasTest, ReleasingFromTheWindowAsksTheReasonUntilOneIsGiven)
{
    gera(segunda, 1, {}, QTime(8, 0));
    const int r = reserva(QDateTime(segunda, QTime(7, 30)), 1, rex);
    auto *w = new TdfmAgendaControleDeReservas;
    w->abreLista(segunda, segunda);
    ASSERT_EQ(w->linhas.size(), 2);
    int linha = w->linhas[0].id == r ? 0 : 1;
    EXPECT_EQ(w->grdAgenda->item(linha, 5)->text(), QStringLiteral("Reservado"));
    w->grdAgenda->item(linha, 0)->setCheckState(Qt::Checked);
    // The first answer is blanks only and has to be treated as no reason; the second is accepted
    // and stored trimmed.
    QStringList respostas{QStringLiteral("   "), QStringLiteral(" VIAJOU ")};
    w->perguntaMotivo = [&](QString &m) {
        m = respostas.takeFirst();
        return true;
    };
    {
        // "Sim" to the release, "Não" to giving up after the blank reason.
        int n = 0;
        // Two questions are expected: the first is answered "Sim" to go ahead with the release,
        // the second "Não" so as not to give up, which brings the reason prompt back.
        TRespostaModal<TdfmMsg> perguntas([&](TdfmMsg *msg) { msg->done(++n == 1 ? mrYes : mrNo); });
        w->btnLiberar->click();
        EXPECT_EQ(n, 2);
    }
    EXPECT_TRUE(respostas.isEmpty());
    EXPECT_EQ(inteiro(QStringLiteral("SELECT count(*) FROM agenda WHERE id = :r AND age_state = 9 AND age_caption = "
                                     "'VIAJOU'"),
                      {P("r", r)}),
              1);
    // The listing shows open and reserved slots: the two free ones now.
    EXPECT_EQ(w->linhas.size(), 2);
    for (const TLinhaReserva &l : w->linhas)
        EXPECT_EQ(l.estado.value_or(0), 0);
    w->close();
}

// The window still lists a booking another desk has meanwhile released: releasing it again is refused with a
// message and writes nothing.
TEST_F(ReservasTest, ReleasingFromAWindowThatSawTheBookingBeforeAnotherDeskReleasedItWritesNothing)
{
    const int doc = vendaDoPacote();
    gera(segunda, 2, {banho}, QTime(9, 0));
    gera(QDate(2024, 3, 7), 3, {}, QTime(11, 0));
    const int b = slot(QDateTime(segunda, QTime(8, 0)), 2);
    ASSERT_EQ(VinculaHorariosAvulsos(*db, {b}, doc, pacote.id, rex), std::nullopt);
    reserva(QDateTime(QDate(2024, 3, 7), QTime(10, 0)), 3, rex);
    // A second reservation for Rex, left after the other desk has used the first. A repeated
    // release would find it and move the booking once more, so its absence would hide the error.
    reserva(QDateTime(QDate(2024, 3, 7), QTime(10, 30)), 1, rex);
    auto *w = new TdfmAgendaControleDeReservas;
    w->abreLista(segunda, segunda);
    int linha = -1;
    for (int k = 0; k < w->linhas.size(); ++k)
        if (w->linhas[k].id == b)
            linha = k;
    ASSERT_GE(linha, 0);
    // The window was filled earlier and this row carries Monday 08:00 as its start. The other desk
    // then moves the booking to Thursday, and the start no longer agrees.
    w->grdAgenda->item(linha, 0)->setCheckState(Qt::Checked);

    auto outraMesa = TestConnection(QStringLiteral("mesa2"));
    ASSERT_EQ(LiberaHorarios(*outraMesa, {{b, QDateTime(segunda, QTime(8, 0))}}, QStringLiteral("MUDOU"), 1, {}),
              TLiberacao::Feita);
    const QString antes = estado();
    w->perguntaMotivo = [](QString &m) {
        m = QStringLiteral("DE NOVO");
        return true;
    };
    QStringList textos;
    {
        TRespostaModal<TdfmMsg> mensagens([&](TdfmMsg *msg) {
            textos << msg->lblTexto->text();
            msg->done(mrYes);
        });
        w->btnLiberar->click();
    }
    // The question about the release and then the refusal; the state taken after the other desk's
    // work is unchanged.
    ASSERT_EQ(textos.size(), 2);
    EXPECT_EQ(textos[1], AvisoLiberadoEmOutraEstacao());
    EXPECT_EQ(estado(), antes);
    w->close();
}

// The window's own buttons on Monday's three lanes at 07:00, 07:30 and 08:00, at 07:10: the rows whose start has
// passed are red, the reserved ones yellow; the arrows move Rex's reservation between lanes (a raise from lane 1
// does nothing); the swap wants exactly two rows; the state panel sets the state without reloading; "Buscar" with
// "Cancelado" lists the cancelled slot alone, and the customer filter keeps only that customer's slots.
TEST_F(ReservasTest, TheControlWindowsButtonsListMoveSwapAndSetTheState)
{
    DefineRelogioAgenda([this] { return QDateTime(segunda, QTime(7, 10)); });
    gera(segunda, 3, {}, QTime(8, 30));
    const int r = reserva(QDateTime(segunda, QTime(8, 0)), 2, rex);
    const int vizinho = slot(QDateTime(segunda, QTime(8, 0)), 3);
    const int l1 = reserva(QDateTime(segunda, QTime(7, 30)), 1, toby);
    auto *w = new TdfmAgendaControleDeReservas;
    // Both dates open on the day of the schedule's clock, which is why the clock is set before the
    // window is made.
    EXPECT_EQ(w->dtInicial->date(), segunda);
    EXPECT_EQ(w->dtFinal->date(), segunda);
    ASSERT_EQ(w->linhas.size(), 9);
    // Rows are found by slot id each time, since a reload or a swap may put a slot on another row.
    const auto linha = [&](int id) {
        for (int k = 0; k < w->linhas.size(); ++k)
            if (w->linhas[k].id == id)
                return k;
        ADD_FAILURE() << "slot " << id << " not listed";
        return 0;
    };
    // Clears every tick first, so each step acts on exactly the slots named.
    const auto marca = [&](std::initializer_list<int> ids) {
        for (int k = 0; k < w->grdAgenda->rowCount(); ++k)
            w->grdAgenda->item(k, 0)->setCheckState(Qt::Unchecked);
        for (int id : ids)
            w->grdAgenda->item(linha(id), 0)->setCheckState(Qt::Checked);
    };
    const auto sequencia = [&](int id) {
        return inteiro(QStringLiteral("SELECT age_sequencia FROM agenda WHERE id = :id"), {P("id", id)});
    };
    EXPECT_EQ(w->grdAgenda->item(linha(r), 5)->background().color(), QColor(245, 248, 175));
    const int passado = slot(QDateTime(segunda, QTime(7, 0)), 1);
    // At 07:10 the 07:00 slot has started and is red; the reservation at 08:00 is still ahead and
    // keeps its yellow.
    EXPECT_EQ(w->grdAgenda->item(linha(passado), 3)->background().color(), QColor(255, 102, 102));
    EXPECT_EQ(w->grdAgenda->item(linha(passado), 13)->text(), QStringLiteral("0"));
    EXPECT_TRUE(w->grdAgenda->item(linha(r), 13)->text().isEmpty());

    // "Selecionar Todos" ticks only the rows the filter row leaves.
    auto *filtro = w->findChild<TFiltroGrade *>();
    ASSERT_NE(filtro, nullptr);
    // Filters on the animal's name in lower case and still finds Toby, so only his row stays
    // visible and may be ticked.
    filtro->filtros[1]->setText(QStringLiteral("toby"));
    w->chkSelecionarTodos->setChecked(true);
    for (int k = 0; k < w->grdAgenda->rowCount(); ++k)
        EXPECT_EQ(w->grdAgenda->item(k, 0)->checkState() == Qt::Checked, w->linhas[k].id == l1) << k;
    w->chkSelecionarTodos->setChecked(false);
    filtro->filtros[1]->clear();

    // Down and up again: the reservation goes from lane 2 to 3 and back, and its neighbour makes
    // the opposite move each time.
    marca({r});
    w->btnDescer->click();
    EXPECT_EQ(sequencia(r), 3);
    EXPECT_EQ(sequencia(vizinho), 2);
    EXPECT_EQ(w->grdAgenda->item(linha(r), 0)->checkState(), Qt::Unchecked); // reloaded
    marca({r});
    w->btnSubir->click();
    EXPECT_EQ(sequencia(r), 2);
    EXPECT_EQ(sequencia(vizinho), 3);
    marca({l1});
    w->btnSubir->click();
    EXPECT_EQ(sequencia(l1), 1);

    // The partner of the swap differs from the reservation in both hour and lane, so the checks
    // show that both are exchanged.
    const int outro = slot(QDateTime(segunda, QTime(7, 0)), 3);
    marca({r});
    {
        TRespostaAutomatica ok;
        w->btnInverter->click();
        EXPECT_EQ(ok.textos, QStringList{QStringLiteral(
                                 "Para usar a inversão de horários é necessário selecionar apenas dois horários! ")});
    }
    EXPECT_EQ(valor(QStringLiteral("SELECT age_start_age::time::text FROM agenda WHERE id = %1").arg(r)),
              QStringLiteral("08:00:00"));
    marca({r, outro});
    w->btnInverter->click();
    EXPECT_EQ(valor(QStringLiteral("SELECT age_start_age::time::text || '|' || age_sequencia || '|' || age_state FROM "
                                   "agenda WHERE id = %1")
                        .arg(r)),
              QStringLiteral("07:00:00|3|3"));
    EXPECT_EQ(valor(QStringLiteral("SELECT age_start_age::time::text || '|' || age_sequencia FROM agenda WHERE id = %1")
                        .arg(outro)),
              QStringLiteral("08:00:00|2"));

    marca({outro});
    w->btnTrocarSituacao->click();
    EXPECT_FALSE(w->pnlSituacao->isHidden());
    {
        TRespostaAutomatica ok;
        w->btnConfirmarSituacao->click();
        EXPECT_EQ(ok.textos, QStringList{QStringLiteral("Não foi selecionado nenhuma situação para alteração!")});
    }
    w->cbNovaSituacao->setCurrentIndex(w->cbNovaSituacao->findText(QStringLiteral("Cancelado")));
    {
        TRespostaAutomatica sim(mrYes);
        w->btnConfirmarSituacao->click();
        EXPECT_EQ(sim.textos,
                  QStringList{QStringLiteral("Deseja alterar a situaçãode todos os horários selecionados ?")});
        EXPECT_EQ(sim.titulos, QStringList{QStringLiteral("Alterar")});
    }
    EXPECT_EQ(inteiro(QStringLiteral("SELECT age_state FROM agenda WHERE id = :id"), {P("id", outro)}), 9);
    EXPECT_FALSE(w->pnlSituacao->isHidden());
    // The row now cancelled would drop out of a fresh listing; 9 rows prove that the list was left
    // as it was.
    EXPECT_EQ(w->linhas.size(), 9); // not reloaded
    w->btnCancelarSituacao->click();
    EXPECT_TRUE(w->pnlSituacao->isHidden());

    w->cbSituacao->setCurrentIndex(w->cbSituacao->findText(QStringLiteral("Cancelado")));
    w->btnBuscar->click();
    ASSERT_EQ(w->linhas.size(), 1);
    EXPECT_EQ(w->linhas[0].id, outro);
    w->cbSituacao->setCurrentIndex(-1);
    w->PessoaFiltro = maria;
    w->btnBuscar->click();
    EXPECT_TRUE(w->linhas.isEmpty());
    w->PessoaFiltro = cliente;
    w->btnBuscar->click();
    ASSERT_EQ(w->linhas.size(), 2);
    for (const TLinhaReserva &l : w->linhas)
        EXPECT_TRUE(l.id == r || l.id == l1);
    // The clear button drops the customer; the next "Buscar" lists every customer's slots again.
    w->edCliente->setText(QStringLiteral("CLIENTE"));
    w->btnLimparCliente->click();
    EXPECT_EQ(w->PessoaFiltro, 0);
    EXPECT_TRUE(w->edCliente->text().isEmpty());
    // Clearing the customer does not search again: the two rows of the former filter stay until
    // "Buscar" is pressed.
    EXPECT_EQ(w->linhas.size(), 2);
    w->btnBuscar->click();
    // Nine slots less the cancelled one, which does not show while no state is chosen.
    EXPECT_EQ(w->linhas.size(), 8);
    w->close();
}

// "Alterar Data" wants exactly one ticked row; the booking-move dialog gets its slot, and the listing is reloaded
// only when the dialog confirmed.
TEST_F(ReservasTest, ChangingTheDateWantsOneRowAndReloadsAfterTheDialogConfirms)
{
    DefineRelogioAgenda([this] { return QDateTime(segunda, QTime(6, 0)); });
    gera(segunda, 1, {}, QTime(8, 0));
    auto *w = new TdfmAgendaControleDeReservas;
    ASSERT_EQ(w->linhas.size(), 2);
    // The hook is shared by all windows of this class and outlives the test, so the function found
    // there is kept and put back at the end.
    const auto antes = TdfmAgendaControleDeReservas::TrocaHorario();
    QVector<int> pedidos;
    bool confirma = false;
    // Stands in for the booking-move dialog: it notes the slot id it was given and answers as the
    // test wishes.
    TdfmAgendaControleDeReservas::TrocaHorario() = [&](QWidget *, int id) {
        pedidos << id;
        return confirma;
    };
    {
        TRespostaAutomatica ok;
        // The first click has no row ticked and the second has two, so both refusals are met
        // before the dialog is ever called.
        w->btnAlterarData->click();
        w->grdAgenda->item(0, 0)->setCheckState(Qt::Checked);
        w->grdAgenda->item(1, 0)->setCheckState(Qt::Checked);
        w->btnAlterarData->click();
        EXPECT_EQ(ok.textos, (QStringList{QStringLiteral("Não foi selecionado nenhuma data para troca!"),
                                          QStringLiteral("É possível alterar apenas uma data por vez!")}));
    }
    EXPECT_TRUE(pedidos.isEmpty());
    w->grdAgenda->item(0, 0)->setCheckState(Qt::Unchecked);
    w->btnAlterarData->click();
    EXPECT_EQ(pedidos, QVector<int>{w->linhas[1].id});
    EXPECT_EQ(w->grdAgenda->item(1, 0)->checkState(), Qt::Checked); // cancelled: shown as it was
    // The row is still ticked after the cancelled dialog, so the same click can be repeated, this
    // time confirmed.
    confirma = true;
    w->btnAlterarData->click();
    EXPECT_EQ(pedidos.size(), 2);
    EXPECT_EQ(w->grdAgenda->item(1, 0)->checkState(), Qt::Unchecked); // reloaded
    TdfmAgendaControleDeReservas::TrocaHorario() = antes;
    w->close();
}

// In the adjustment grid a slot reserved for another animal is refused and stays unticked; one reserved for the
// ticked animal itself is taken.
TEST_F(VinculoPacoteTest, AnAdjustmentSlotHeldForAnotherAnimalIsRefused)
{
    auto j = janelaDoDocumento();
    {
        // The automatic answerer is here to record messages: reaching the adjustment page must not
        // raise any.
        TRespostaAutomatica nenhuma;
        ateOAjuste(*j);
        EXPECT_TRUE(nenhuma.textos.isEmpty()) << nenhuma.textos.join(QLatin1Char('|')).toStdString();
    }
    ASSERT_EQ(j->grdMarcacoes->rowCount(), 3);
    const QDate dia(2024, 3, 8);
    const QVector<TLinhaHorario> antes = HorariosDoDia(*db, dia);
    ASSERT_GE(antes.size(), 2);
    // Two slots of Friday the 8th, a day with no suggestion of its own, are reserved for one
    // animal each.
    const int deToby = antes[0].h.id, deRex = antes[1].h.id;
    ASSERT_EQ(ReservaHorariosAvulsos(*db, {deToby}, enderecoCliente, toby), 1);
    ASSERT_EQ(ReservaHorariosAvulsos(*db, {deRex}, enderecoCliente, rex), 1);
    j->grdMarcacoes->item(1, 1)->setText(dia.toString(QStringLiteral("dd/MM/yyyy")));
    // The typed date takes effect through the event loop, so it has to run before the row is
    // selected and the grid of the 8th is read.
    QCoreApplication::processEvents();
    j->grdMarcacoes->setCurrentCell(1, 0);
    const QVector<TLinhaHorario> ajuste = HorariosDoDia(*db, dia);
    ASSERT_EQ(j->grdHorarios->rowCount(), ajuste.size());
    int linhaToby = -1, linhaRex = -1;
    for (int k = 0; k < ajuste.size(); ++k)
    {
        // The grid shows the day in the order HorariosDoDia returns it, so a position in that list
        // serves as row number.
        if (ajuste[k].h.id == deToby)
            linhaToby = k;
        if (ajuste[k].h.id == deRex)
            linhaRex = k;
    }
    ASSERT_GE(linhaToby, 0);
    ASSERT_GE(linhaRex, 0);
    {
        TRespostaAutomatica ok;
        j->grdHorarios->item(linhaToby, 0)->setCheckState(Qt::Checked);
        EXPECT_EQ(ok.textos, QStringList{QStringLiteral("Não é possível marcar esse horário!")});
    }
    EXPECT_EQ(j->grdHorarios->item(linhaToby, 0)->checkState(), Qt::Unchecked);
    // Typing the date had already removed the suggestion's slot, and the refused tick must not
    // supply one.
    EXPECT_EQ(j->vinculo->sugestoes[1].idAgenda, 0);
    {
        TRespostaAutomatica nenhuma;
        j->grdHorarios->item(linhaRex, 0)->setCheckState(Qt::Checked);
        EXPECT_TRUE(nenhuma.textos.isEmpty()) << nenhuma.textos.join(QLatin1Char('|')).toStdString();
    }
    EXPECT_EQ(j->vinculo->sugestoes[1].idAgenda, deRex);
    EXPECT_TRUE(j->vinculo->sugestoes[1].disponivel);
}

TEST_F(VinculoPacoteTest, ATypedBookingDateLosesItsSlotUntilOneIsChosen)
{
    // Lane 2 at 07:30 is away from the 07:00, lane 1 template, so this reservation affects the
    // colours but not the suggestions.
    const int deToby = modelo(QTime(7, 30), 2).id;
    ASSERT_EQ(ReservaHorariosAvulsos(*db, {deToby}, enderecoCliente, toby), 1);
    auto j = janelaDoDocumento();
    ateOAjuste(*j);
    ASSERT_EQ(j->grdMarcacoes->rowCount(), 3);
    // The colours: Toby's reservation yellow in Monday's grid, the matched suggestions white.
    int linhaToby = -1;
    for (int r = 0; r < j->grdHorarios->rowCount(); ++r)
        if (j->grdHorarios->item(r, 1)->text() == QStringLiteral("07:30") &&
            j->grdHorarios->item(r, 2)->text() == QStringLiteral("2"))
            linhaToby = r;
    ASSERT_GE(linhaToby, 0);
    EXPECT_EQ(j->grdHorarios->item(linhaToby, 0)->background().color(), QColor(245, 248, 175));
    EXPECT_EQ(j->grdMarcacoes->item(1, 0)->background().color(), QColor(Qt::white));
    j->grdMarcacoes->item(1, 1)->setText(QStringLiteral("08/03/2024"));
    QCoreApplication::processEvents();
    EXPECT_EQ(j->vinculo->sugestoes[1].data, QDate(2024, 3, 8));
    // The new date is taken over while the slot of the old date is dropped; keeping it would link
    // a day other than the one shown.
    EXPECT_EQ(j->vinculo->sugestoes[1].idAgenda, 0);
    EXPECT_EQ(j->grdMarcacoes->item(1, 0)->background().color(), QColor(255, 128, 128));
    EXPECT_EQ(j->grdMarcacoes->item(0, 0)->background().color(), QColor(Qt::white));
    {
        TRespostaAutomatica ok;
        j->btnRealizarVinculo->click();
        // One suggestion without a slot holds back the linking of all three, as the empty list of
        // links confirms.
        EXPECT_EQ(ok.textos,
                  QStringList{QStringLiteral("Existem horários sem marcação. Analise os horários em vermelho!")});
    }
    EXPECT_TRUE(j->vinculo->vinculados.isEmpty());
    // A slot of the 8th chosen in the adjustment grid: the link goes through.
    j->grdMarcacoes->setCurrentCell(1, 0);
    ASSERT_GT(j->grdHorarios->rowCount(), 0);
    // Ticking a slot in the adjustment grid gives the selected suggestion its slot id, and the
    // same button now works.
    j->grdHorarios->item(0, 0)->setCheckState(Qt::Checked);
    EXPECT_NE(j->vinculo->sugestoes[1].idAgenda, 0);
    {
        TRespostaAutomatica nao(mrNo); // not finishing yet
        j->btnRealizarVinculo->click();
    }
    ASSERT_EQ(j->vinculo->vinculados.size(), 3);
    EXPECT_EQ(j->vinculo->vinculados[1].inicio, QDate(2024, 3, 8));
    EXPECT_FALSE(j->pgPaginas->isTabEnabled(0));
    // The linked item green; the linked slot of the 8th held (open with an animal) in the day grid.
    EXPECT_EQ(j->grdItens->item(0, 0)->background().color(), QColor(187, 254, 177));
    j->navegadorMudou(QDate(2024, 3, 8));
    // Exactly one slot of the 8th must carry the colour of a held slot, though the database does
    // not know of the link yet.
    int held = 0;
    for (int r = 0; r < j->grdDia->rowCount(); ++r)
        held += j->grdDia->item(r, 0)->background().color() == QColor(251, 129, 111) ? 1 : 0;
    EXPECT_EQ(held, 1);
}

TEST_F(VinculoPacoteTest, TooFewReservationsAreToldAndTheDayPageOpensOnTheEarliest)
{
    DefineRelogioAgenda([] { return QDateTime(QDate(2024, 3, 1), QTime(9, 0)); });
    ReservaHorariosAvulsos(
        *db, {slot(QDateTime(QDate(2024, 3, 6), QTime(7, 0)), 1), slot(QDateTime(QDate(2024, 3, 5), QTime(7, 30)), 2)},
        enderecoCliente, rex);
    auto j = janelaDoDocumento();
    j->grdItens->item(0, 0)->setCheckState(Qt::Checked);
    {
        TRespostaAutomatica ok;
        j->btnProximoPrincipal->click();
        // Two reservations do not cover the package's four uses, so they are not reused; the user
        // is told and continues with the choice of day.
        EXPECT_EQ(ok.textos, QStringList{QStringLiteral("Existem horários reservados para esse animal, porém não são "
                                                        "suficientes para a quantidade de usos do produto "
                                                        "selecionado!")});
    }
    // The clock was needed up to the click, so that the reservations counted as still to come.
    DefineRelogioAgenda({});
    EXPECT_EQ(j->pgPaginas->currentWidget(), j->tsEscolhaDia);
    EXPECT_EQ(j->dtNavegador->selectedDate(), QDate(2024, 3, 5));
    EXPECT_FALSE(j->pgPaginas->isTabEnabled(0));
}

TEST_F(VinculoPacoteTest, DayAndWeekShiftsMoveASuggestionButNeverBeforeToday)
{
    DefineRelogioAgenda([] { return QDateTime(QDate(2024, 3, 5), QTime(9, 0)); });
    auto j = janelaDoDocumento();
    ateOAjuste(*j);
    ASSERT_EQ(j->vinculo->sugestoes.size(), 3);
    ASSERT_EQ(j->vinculo->sugestoes[0].data, segunda);
    const int slotSegunda = j->vinculo->sugestoes[0].idAgenda;
    ASSERT_NE(slotSegunda, 0);
    // Positions of the four shift buttons in their row, from a week back to a week ahead; the
    // order has to match that of btnDesloca.
    enum
    {
        MenosSemana,
        MenosDia,
        MaisDia,
        MaisSemana
    };
    j->grdMarcacoes->setCurrentCell(0, 0);
    {
        // Monday the 4th is before today, the 5th: nothing moves.
        TRespostaAutomatica ok;
        // One day back from the 4th is the 3rd, earlier than the 5th set as today. The refusal
        // must keep both the date and the slot.
        j->btnDesloca[0][MenosDia]->click();
        EXPECT_EQ(ok.textos, QStringList{QStringLiteral("Não é permitida a marcação de horários retroativos!")});
    }
    EXPECT_EQ(j->vinculo->sugestoes[0].data, segunda);
    EXPECT_EQ(j->vinculo->sugestoes[0].idAgenda, slotSegunda);

    // One day on is the 5th, today itself, which is allowed. The suggestion is available but has
    // lost its slot, so one has to be chosen again.
    j->btnDesloca[0][MaisDia]->click();
    EXPECT_EQ(j->vinculo->sugestoes[0].data, QDate(2024, 3, 5));
    EXPECT_EQ(j->vinculo->sugestoes[0].idAgenda, 0);
    EXPECT_TRUE(j->vinculo->sugestoes[0].disponivel);
    EXPECT_EQ(j->grdMarcacoes->item(0, 1)->text(), QStringLiteral("05/03/2024"));
    ASSERT_GT(j->grdHorarios->rowCount(), 0); // the adjustment grid now shows the 5th

    // No slots were generated past the 13th: a week later the suggestion is unavailable, and back again it is.
    const QDate ultima = j->vinculo->sugestoes[2].data;
    j->grdMarcacoes->setCurrentCell(2, 0);
    // The last suggestion is on the 13th, the last generated day. A week later is the 20th,
    // without slots; shifting back finds the 13th free again.
    j->btnDesloca[0][MaisSemana]->click();
    EXPECT_EQ(j->vinculo->sugestoes[2].data, ultima.addDays(7));
    EXPECT_FALSE(j->vinculo->sugestoes[2].disponivel);
    EXPECT_EQ(j->grdMarcacoes->item(2, 3)->text(), QStringLiteral("Não"));
    j->btnDesloca[0][MenosSemana]->click();
    EXPECT_EQ(j->vinculo->sugestoes[2].data, ultima);
    EXPECT_TRUE(j->vinculo->sugestoes[2].disponivel);
    DefineRelogioAgenda({});
}
