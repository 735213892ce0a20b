// The schedule's rules on the installed schema: generation with its sequences, deletion order, the availability
// count, writing the package links under row locks, and a cancelled sale freeing what it booked.
#include "app/uLigacoes.h"
#include "sales/tests/TesteVenda.h"
#include "sales/uDocumentosVenda.h"
#include "scheduling/uAgendaRegras.h"

#include <QThread>

#include <thread>

#include <gtest/gtest.h>

// Runs the schedule's rules against a real database, with the sale helpers of TTesteVenda
// supplying the document that bookings hang on. SetUp adds a breed, two animals and a package
// product, and opens `db`, the connection handed to the rules as if it were one workstation. Tests
// usually generate slots with `gera`, find them by start and sequence with `slot`, and then call
// the rule. The checking helpers read through a different connection, so they see what `db` has
// written after its commit and not before. Writing links leaves a transaction open on success,
// which the test has to commit or roll back.
class AgendaBancoTest : public TTesteVenda
{
protected:
    void SetUp() override
    {
        TTesteVenda::SetUp();
        // A skip in the base class returns from the base SetUp alone. Without this test the
        // inserts below would still run with no database prepared.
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
        // Puts the package in the BANHO group and marks it as a service. The availability test
        // depends on this group: a slot limited to RACAO must not take the package.
        sql(QStringLiteral("UPDATE produto SET id_grupo_produto = :g, pro_servico = true WHERE id = :p"),
            {P("g", banho), P("p", pacote.id)});
        db = TestConnection(QStringLiteral("estacao1"));
    }
    void TearDown() override
    {
        // The step is removed by name alone, with no sale or connection involved, so its
        // registration outlives a test's objects. Clearing it here keeps the cancellation test
        // from changing how later tests behave.
        RemoveEtapaCancelamento(QString::fromLatin1(kEtapaCancelamentoAgenda));
        // Closes the workstation's connection before the base class tears down, so that no
        // transaction or row lock of `db` is still held at that point.
        db.reset();
        TTesteVenda::TearDown();
    }
    int animal(const char *nome)
    {
        return inteiro(QStringLiteral("INSERT INTO pessoa_propriedade (id, id_pessoa, id_propriedade, pes_pro_nome) "
                                      "VALUES (gera_id('seq_pessoa_propriedade_id'), :p, 900, :n) RETURNING id"),
                       {P("p", cliente), P("n", QString::fromLatin1(nome))});
    }
    // One day's slots from the generation, morning only, `quantidade` per start.
    void gera(const QDate &dia, int quantidade, QVector<int> grupos = {}, QTime fim = QTime(11, 0))
    {
        // The start of the morning stays at its default, 07:00, and slots last 30 minutes. An end
        // of 07:30 therefore gives one start, 08:00 gives two and 09:00 gives four.
        TParametrosGeracao p;
        p.quantidade = quantidade;
        p.dataInicial = p.dataFinal = dia;
        // Qt numbers the days from 1 for Monday, while `dias` starts at index 0. The Monday in
        // `segunda` gives 1 - 1 = 0.
        p.dias[dia.dayOfWeek() - 1] = true;
        p.tarde = false;
        p.finalManha = fim;
        p.grupos = grupos;
        // A failed ASSERT leaves this helper but not the test that called it, which then goes on
        // without slots.
        ASSERT_EQ(VerificaGeracao(p), std::nullopt);
        EXPECT_TRUE(GeraHorarios(*db, p, 1).isEmpty());
    }
    int slot(const QDateTime &inicio, int sequencia)
    {
        // Parallel slots share their start, so the start alone is not enough; the sequence tells
        // them apart.
        return inteiro(QStringLiteral("SELECT id FROM agenda WHERE age_start_age = :i AND age_sequencia = :s"),
                       {P("i", inicio), P("s", sequencia)});
    }
    // A sale of the package, saved and conferred at the counter.
    int vendaDoPacote()
    {
        // `venda` belongs to the fixture, so it is emptied first to keep an earlier sale's items
        // and payments out of this one.
        venda = TVenda();
        clienteDaVenda();
        venda.itens = {item(pacote, 1, 100)};
        venda.itens[0].id_pessoa_propriedade = rex;
        // One payment of 100.00 covers the single item, 1 x 100.
        venda.parcelas = {pagamento(1, 1, "100.00")};
        TGravaVenda g(venda, cab);
        EXPECT_FALSE(grava(g).has_value());
        // The sale was saved a moment ago, so the highest document id is its own. This holds while
        // nothing else writes documents during the test.
        return inteiro("SELECT max(id) FROM documento");
    }

    std::unique_ptr<TDBConnection> db;
    int rex = 0, toby = 0, banho = 0, racao = 0;
    TProdutoTeste pacote;
    const QDate segunda{2024, 3, 4};
};

TEST_F(AgendaBancoTest, GenerationNumbersParallelSlotsAndAThirdOneGetsSequenceThree)
{
    TParametrosGeracao p;
    p.quantidade = 2;
    p.dataInicial = p.dataFinal = segunda;
    // Index 0 is Monday, the weekday of `segunda`. The day must be ticked as well as lie inside
    // the period, and both halves of the day stay at their defaults.
    p.dias[0] = true;
    p.grupos = {banho, racao};
    ASSERT_TRUE(GeraHorarios(*db, p, 1).isEmpty());
    EXPECT_FALSE(db->inTransaction());
    // 14 starts in the day times 2 parallel slots make 28 rows.
    EXPECT_EQ(conta("SELECT count(*) FROM agenda"), 28);
    // Joins the sequences of each start in order and keeps the starts that read exactly '1,2'.
    // Getting 14 rules out a gap, a duplicate or a start numbered 2,3.
    EXPECT_EQ(conta("SELECT count(*) FROM (SELECT age_start_age FROM agenda GROUP BY age_start_age HAVING "
                    "string_agg(age_sequencia::text, ',' ORDER BY age_sequencia) = '1,2') x"),
              14);
    // A new slot is free, belongs to the user passed to the generation, and has no customer or
    // schedule type.
    EXPECT_EQ(conta("SELECT count(*) FROM agenda WHERE age_state = 0 AND id_usuario = 1 AND age_finish = "
                    "age_start_age + interval '30 minutes' AND id_pessoa_endereco IS NULL AND id_ti_agenda IS NULL"),
              28);
    // 28 slots times 2 groups.
    EXPECT_EQ(conta("SELECT count(*) FROM agenda_grupo_produto"), 56);
    // Numbering goes by the exact start. 07:00 already has 1 and 2, so the next is 3; 07:05 has
    // none and starts at 1, although the 07:00 slots are still running then.
    EXPECT_EQ(ProximaSequencia(*db, QDateTime(segunda, QTime(7, 0))), 3);
    EXPECT_EQ(ProximaSequencia(*db, QDateTime(segunda, QTime(7, 5))), 1);
    // Generating the same day again adds to it instead of replacing it: the 07:00 start gets
    // sequence 3. No groups are passed this time, hence the zero group rows below.
    gera(segunda, 1, {}, QTime(7, 30));
    EXPECT_NE(slot(QDateTime(segunda, QTime(7, 0)), 3), 0);
    EXPECT_EQ(conta("SELECT count(*) FROM agenda_grupo_produto g JOIN agenda a ON a.id = g.id_agenda WHERE "
                    "a.age_sequencia = 3"),
              0);
}

TEST_F(AgendaBancoTest, AFailingPeriodIsUndoneAloneAndReported)
{
    TParametrosGeracao p;
    p.quantidade = 1;
    p.dataInicial = p.dataFinal = segunda;
    p.dias[0] = true;
    p.grupos = {999999}; // no such group: every group row fails on its foreign key
    const QStringList erros = GeraHorarios(*db, p, 1);
    // Morning and afternoon are generated and reported separately, so a failure in the first does
    // not keep the second from being tried.
    ASSERT_EQ(erros.size(), 2);
    EXPECT_TRUE(erros[0].startsWith(QStringLiteral("Houve uma inconsistência na geração dos registros da manhã.")));
    EXPECT_TRUE(erros[1].contains(QStringLiteral("registros da tarde")));
    // A period's slot rows must go together with its failed group rows; a slot left without its
    // groups would accept any product.
    EXPECT_EQ(conta("SELECT count(*) FROM agenda"), 0);
    EXPECT_FALSE(db->inTransaction());
}

TEST_F(AgendaBancoTest, DeletingASlotWithAStayFailsOnTheForeignKeyUnlessItsChildrenGoFirst)
{
    gera(segunda, 1, {banho}, QTime(7, 30));
    const int id = slot(QDateTime(segunda, QTime(7, 0)), 1);
    sql(QStringLiteral("INSERT INTO agenda_pet (id, id_agenda) VALUES (gera_id('seq_agenda_pet_id'), :a)"),
        {P("a", id)});
    try
    {
        // The stay inserted above refers to this slot, so a plain DELETE has to be refused by the
        // database itself.
        sql(QStringLiteral("DELETE FROM agenda WHERE id = :a"), {P("a", id)});
        FAIL() << "a slot with its stay was deleted";
    }
    catch (const EDatabaseError &e)
    {
        // 23503 is PostgreSQL's code for a foreign key violation. Checking it keeps another
        // database error from passing as the expected one.
        EXPECT_EQ(e.sqlState(), QStringLiteral("23503"));
    }
    ExcluiHorario(*db, id);
    // Counts cannot be negative, so a sum of 0 proves that the slot, its stay and its group rows
    // are gone.
    EXPECT_EQ(conta("SELECT (SELECT count(*) FROM agenda) + (SELECT count(*) FROM agenda_pet) + (SELECT count(*) "
                    "FROM agenda_grupo_produto)"),
              0);
}

TEST_F(AgendaBancoTest, AvailabilityCountsOnlySlotsThatCanTakeTheItem)
{
    // Six parallel slots at 07:00. Sequences 1 to 5 are each put in a different situation and 6 is
    // left free.
    gera(segunda, 6, {}, QTime(7, 30));
    const QDateTime sete(segunda, QTime(7, 0));
    // A NULL state is not the same as state 0: this slot must not be counted as free.
    sql(QStringLiteral("UPDATE agenda SET age_state = NULL WHERE id = :a"), {P("a", slot(sete, 1))});
    sql(QStringLiteral("UPDATE agenda SET age_state = 3, id_pessoa_endereco = :e, id_pessoa_propriedade = :t WHERE "
                       "id = :a"),
        {P("e", enderecoCliente), P("t", toby), P("a", slot(sete, 2))});
    sql(QStringLiteral("UPDATE agenda SET age_state = 3, id_pessoa_endereco = :e, id_pessoa_propriedade = :r WHERE "
                       "id = :a"),
        {P("e", enderecoCliente), P("r", rex), P("a", slot(sete, 3))});
    // A slot with group rows takes products of those groups, while one without any takes every
    // product. The package is in BANHO, so a slot limited to RACAO drops out.
    sql(QStringLiteral("INSERT INTO agenda_grupo_produto (id, id_agenda, id_grupo_produto) VALUES "
                       "(gera_id('seq_agenda_grupo_produto_id'), :a, :g)"),
        {P("a", slot(sete, 4)), P("g", racao)});
    sql(QStringLiteral("UPDATE agenda SET age_state = 1 WHERE id = :a"), {P("a", slot(sete, 5))});
    // Left: 3 (Rex's reservation) and 6 (free).
    EXPECT_EQ(ContaHorariosDisponiveis(*db, segunda, QTime(7, 0), pacote.id, rex, std::nullopt), 2);
    // For Toby the two are slot 2, reserved for him, and slot 6. Rex's reservation no longer
    // counts.
    EXPECT_EQ(ContaHorariosDisponiveis(*db, segunda, QTime(7, 0), pacote.id, toby, std::nullopt), 2);
    // The last argument narrows the count to one sequence. Sequence 6 is free and gives 1;
    // sequence 1 has the NULL state and gives 0, where leaving it out instead would have given 2.
    EXPECT_EQ(ContaHorariosDisponiveis(*db, segunda, QTime(7, 0), pacote.id, rex, 6), 1);
    EXPECT_EQ(ContaHorariosDisponiveis(*db, segunda, QTime(7, 0), pacote.id, rex, 1), 0);
    // The start must match exactly. 07:05 lies inside the 07:00 slots but is not the start of one.
    EXPECT_EQ(ContaHorariosDisponiveis(*db, segunda, QTime(7, 5), pacote.id, rex, std::nullopt), 0);
}

TEST_F(AgendaBancoTest, FinishingWritesOneRowPerBookingUnseenUntilTheOpenerCommits)
{
    const int doc = vendaDoPacote();
    gera(segunda, 1, {}, QTime(8, 0));
    gera(segunda.addDays(7), 1, {}, QTime(8, 0));
    const int a1 = slot(QDateTime(segunda, QTime(7, 0)), 1);
    const int a2 = slot(QDateTime(segunda, QTime(7, 30)), 1);
    const int r1 = slot(QDateTime(segunda.addDays(7), QTime(7, 0)), 1);
    // Two bookings for Rex and, a week later, a reservation, marked by the last field.
    const QVector<TVinculoAgenda> v{
        {pacote.id, a1, doc, rex, false}, {pacote.id, a2, doc, rex, false}, {pacote.id, r1, doc, rex, true}};
    ASSERT_EQ(GravaVinculos(*db, v, enderecoCliente), std::nullopt);
    // Success leaves the transaction open so that the caller can commit the links along with its
    // own work. Until then the other connection counts 0 rows.
    EXPECT_TRUE(db->inTransaction());
    EXPECT_EQ(conta("SELECT count(*) FROM agenda_produto"), 0);
    db->commit();
    EXPECT_EQ(inteiro(QStringLiteral("SELECT count(*) FROM agenda_produto WHERE id_documento = :d AND id_produto = :p"),
                      {P("d", doc), P("p", pacote.id)}),
              2);
    // A booking keeps its slot in state 0; what marks it as taken is the animal.
    EXPECT_EQ(conta("SELECT count(*) FROM agenda WHERE age_state = 0 AND id_pessoa_propriedade IS NOT NULL"), 2);
    // A reservation is state 3 with the animal and the address filled in, and it writes no
    // agenda_produto row. That is why three links gave two rows above.
    EXPECT_EQ(inteiro(QStringLiteral("SELECT count(*) FROM agenda WHERE id = :r AND age_state = 3 AND "
                                     "id_pessoa_propriedade = :x AND id_pessoa_endereco = :e AND NOT EXISTS (SELECT 1 "
                                     "FROM agenda_produto p WHERE p.id_agenda = agenda.id)"),
                      {P("r", r1), P("x", rex), P("e", enderecoCliente)}),
              1);
}

TEST_F(AgendaBancoTest, TwoWorkstationsFinishingOnOneSlotOneWinsTheOtherWritesNothing)
{
    const int doc = vendaDoPacote();
    gera(segunda, 1, {}, QTime(8, 0));
    const int a1 = slot(QDateTime(segunda, QTime(7, 0)), 1);
    const int a2 = slot(QDateTime(segunda, QTime(7, 30)), 1);
    // The first workstation takes the slot and does not commit yet, so its row lock is what the
    // second one runs into.
    ASSERT_EQ(GravaVinculos(*db, {{pacote.id, a1, doc, rex, false}}, enderecoCliente), std::nullopt);

    std::optional<QString> recusa;
    // Starts as true so that the false expected at the end can come only from the thread.
    bool emTransacao = true;
    std::thread outra([&] {
        auto c2 = TestConnection(QStringLiteral("estacao2"));
        // The same sale opened on a second workstation: its free slot first, then the one taken meanwhile.
        recusa =
            GravaVinculos(*c2, {{pacote.id, a2, doc, rex, false}, {pacote.id, a1, doc, rex, false}}, enderecoCliente);
        emTransacao = c2->inTransaction();
    });
    // The outcome does not hang on this pause: should the commit come first, the second
    // workstation finds the slot already taken and is refused all the same.
    QThread::msleep(400); // the second one waits on the slot's lock
    db->commit();
    // Joining comes before any check, because `recusa` and `emTransacao` are written by the thread
    // and may be read safely only once it has ended.
    outra.join();
    ASSERT_TRUE(recusa.has_value());
    EXPECT_TRUE(recusa->contains(QStringLiteral("04/03/2024 às 07:00"))) << recusa->toStdString();
    EXPECT_FALSE(emTransacao);
    // The refused call had a free slot first in its list. One link and one slot with an animal
    // show that this first write was undone too.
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
    // Neither a booking nor a new reservation for Rex may take over the slot reserved for Toby.
    for (bool reserva : {false, true})
    {
        SCOPED_TRACE(reserva);
        const auto r = GravaVinculos(*db, {{pacote.id, a1, doc, rex, reserva}}, enderecoCliente);
        ASSERT_TRUE(r.has_value());
        // On refusal the rule ends its own transaction, so the loop can call it again straight
        // away.
        EXPECT_FALSE(db->inTransaction());
    }
    // The same reserved slot is accepted when the booking is for the animal it is reserved for.
    EXPECT_EQ(GravaVinculos(*db, {{pacote.id, a1, doc, toby, false}}, enderecoCliente), std::nullopt);
    // The accepted call left its transaction open; rolling back releases the locks without keeping
    // the booking.
    db->rollback();
}

TEST_F(AgendaBancoTest, CancellingTheSaleFreesItsOpenSlotsAndTheAnimalsReservations)
{
    // Connects the modules so that cancelling a sale reaches the schedule. TearDown takes the
    // schedule's step out again.
    LigaModulos();
    sql("INSERT INTO usuario_permissao (id_usuario, id_permissao, id_empresa, usu_per_valor) VALUES (1, 99, 1, "
        "'TRUE')");
    const int doc = vendaDoPacote();
    gera(segunda, 1, {}, QTime(9, 0));
    const int a1 = slot(QDateTime(segunda, QTime(7, 0)), 1);
    const int a2 = slot(QDateTime(segunda, QTime(7, 30)), 1);
    const int r1 = slot(QDateTime(segunda, QTime(8, 0)), 1);
    const int tobyReserva = slot(QDateTime(segunda, QTime(8, 30)), 1);
    // Rex gets two bookings and a reservation. Toby gets a reservation but no booking, which is
    // the case that must survive the cancellation.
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
    // Fills the texts so that the check after the cancellation can tell cleared columns from ones
    // that were never set.
    sql(QStringLiteral("UPDATE agenda SET age_caption = 'X', age_messagem = 'Y' WHERE id = :a"), {P("a", a1)});

    TCancelaDocumento cancela(doc);
    ASSERT_EQ(cancela.Verifica(caixa), std::nullopt);
    cancela.Cancela(QStringLiteral("DESISTIU"), caixa);

    // The links go for both bookings, even the one whose slot stays as it is.
    EXPECT_EQ(conta("SELECT count(*) FROM agenda_produto"), 0);
    // Rex's open booking and his reservation are completely free again: state 0, with no customer,
    // animal or texts.
    EXPECT_EQ(inteiro(QStringLiteral("SELECT count(*) FROM agenda WHERE id IN (:a, :r) AND age_state = 0 AND "
                                     "id_pessoa_endereco IS NULL AND id_pessoa_propriedade IS NULL AND age_caption IS "
                                     "NULL AND age_messagem IS NULL"),
                      {P("a", a1), P("r", r1)}),
              2);
    EXPECT_EQ(inteiro(QStringLiteral("SELECT count(*) FROM agenda WHERE id = :a AND age_state = 1 AND "
                                     "id_pessoa_propriedade = :x"),
                      {P("a", a2), P("x", rex)}),
              1);
    // A reservation has no agenda_produto row tying it to the sale, so it is freed through the
    // animals the sale booked. Toby has no booking here and keeps his.
    EXPECT_EQ(inteiro(QStringLiteral("SELECT count(*) FROM agenda WHERE id = :a AND age_state = 3 AND "
                                     "id_pessoa_propriedade = :t"),
                      {P("a", tobyReserva), P("t", toby)}),
              1);
}
