// The reception desk's rules: who may be checked in, what the check-in writes, undoing it, the day list, and the
// time and lane moves of a slot.
#include "scheduling/uAgendaCheckin.h"

#include "scheduling/uAgendaAcompanhamento.h"
#include "scheduling/uAgendaReservas.h"
#include "testing/DMTeste.h"

#include <QThread>

#include <algorithm>
#include <atomic>
#include <functional>
#include <latch>
#include <thread>
#include <vector>

// RecusaCheckin gets one value for each ticked row and answers with the refusal text; an empty
// string means the check-in may go on. A null value is a row without a sale behind it. The texts
// are compared whole, so changing the wording means changing it here too.
TEST(Checkin, RefusalsOfTheTickedRows)
{
    EXPECT_EQ(RecusaCheckin({}), QStringLiteral("Não foi selecionado nenhum horário para check-in!!"));
    EXPECT_EQ(RecusaCheckin({QVariant(5), QVariant(6)}),
              QStringLiteral("O check-in deve ser realizado em um animal por vez!"));
    EXPECT_EQ(RecusaCheckin({QVariant()}),
              QStringLiteral("Não é permitido fazer checkin deste horário, apenas horários vinculados a uma venda "
                             "podem ser feitos check-in."));
    EXPECT_TRUE(RecusaCheckin({QVariant(5)}).isEmpty());
}

TEST(Checkin, DeliveryTimeProposal)
{
    const QDateTime agora(QDate(2026, 3, 2), QTime(9, 40));
    EXPECT_EQ(HoraEntregaProposta(QVariant(), agora), QTime(11, 40));
    // A delivery time of 00:00 is treated like an empty one and also yields 09:40 plus two hours,
    // 11:40. A filled-in time such as 15:30 comes back unchanged.
    EXPECT_EQ(HoraEntregaProposta(QTime(0, 0), agora), QTime(11, 40));
    EXPECT_EQ(HoraEntregaProposta(QTime(15, 30), agora), QTime(15, 30));
    // Late in the evening the two hours run past midnight: only the time of day counts.
    EXPECT_EQ(HoraEntregaProposta(QVariant(), QDateTime(QDate(2026, 3, 2), QTime(23, 0))), QTime(1, 0));
}

class AgendaCheckinTest : public TTesteComDM
{
protected:
    // Service 1 includes clipping and bath, service 2 the bath only, and both are offered
    // individually. The check-in test takes its expected flags from this pair, and the service
    // list test counts on both rows being there.
    void SetUp() override
    {
        KIVO_REQUIRE_DATABASE();
        prepara(bdEsquema);
        admin->execScript(QStringLiteral(
            "INSERT INTO servico_agenda (id, ser_age_descricao, ser_age_individual, ser_age_tosa, ser_age_banho) "
            "VALUES (1, 'BANHO E TOSA', true, true, true), (2, 'SO BANHO', true, false, true);"));
    }
    // Puts a 30-minute slot straight into agenda and returns its id, drawn from seq_agenda_id. The
    // states used here are 0 open, 1 checked in, 2 ready, 3 reserved, 4 checked out and 9
    // cancelled; std::nullopt stores NULL, which the day list also shows as open. Animal and
    // priority are not set, so a test that needs them adds them afterwards.
    int slot(const QString &inicio, int seq, std::optional<int> estado, int usuario = 1)
    {
        const int id = conta(QStringLiteral("SELECT gera_id('seq_agenda_id')"));
        admin->exec(QStringLiteral("INSERT INTO agenda (id, id_usuario, age_start_age, age_finish, age_sequencia, "
                                   "age_state) VALUES (:id, :u, :i, :i::timestamp + interval '30 minutes', :s, :e)"),
                    {{QStringLiteral("id"), id},
                     {QStringLiteral("u"), usuario},
                     {QStringLiteral("i"), inicio},
                     {QStringLiteral("s"), seq},
                     {QStringLiteral("e"), estado ? QVariant(*estado) : QVariant()}});
        return id;
    }
    // Gives start, lane and end as one text, for instance 14:00/2/15:00, so a single comparison
    // covers a whole move. A NULL on either side of || makes the result NULL, so the slot needs
    // all three values. The lane arrow test cuts out the middle part.
    QString inicioSeq(int id)
    {
        return valor(QStringLiteral("SELECT to_char(age_start_age, 'HH24:MI') || '/' || age_sequencia || '/' || "
                                    "to_char(age_finish, 'HH24:MI') FROM agenda WHERE id = %1")
                         .arg(id));
    }
};

TEST_F(AgendaCheckinTest, CheckinWithClippingOrdersClippingAndDryingAndReusesThePetRow)
{
    const int id = slot(QStringLiteral("2026-03-02 09:00"), 1, 0);
    // The weekly board's call mark left a row before the check-in.
    admin->exec(QStringLiteral("INSERT INTO agenda_pet (id, id_agenda, age_pet_ligacao_realizada) VALUES (77, %1, "
                               "true)")
                    .arg(id));
    TDadosCheckin d;
    d.idAgenda = id;
    d.idServico = 1;
    d.observacaoVeterinario = QStringLiteral("ALERGIA");
    d.pertences = QStringLiteral("COLEIRA");
    d.observacao = QStringLiteral("CHEGOU CEDO");
    d.agora = QDateTime(QDate(2026, 3, 2), QTime(8, 50));
    // 08:50 plus the two proposed hours gives the 10:50:00 expected further down.
    d.horaEntrega = HoraEntregaProposta(QVariant(), d.agora);
    RealizaCheckin(*dm->unConn, d);
    // Row 77 was there first, so a count of 1 means the check-in filled that row in instead of
    // adding another. The call mark, still true at the end of the next text, shows that the
    // earlier content survived.
    EXPECT_EQ(conta(QStringLiteral("SELECT count(*) FROM agenda_pet WHERE id_agenda = %1").arg(id)), 1);
    // The seeded service 1 sets nothing about drying, so the true in age_pet_secagem follows from
    // its clipping flag; the service without clipping below gives false. One NULL among the joined
    // columns would turn the whole text NULL, so a match also shows that each of them was filled.
    EXPECT_EQ(valor(QStringLiteral("SELECT a.age_state || '|' || a.age_messagem || '|' || p.age_pet_tosa || '|' || "
                                   "p.age_pet_secagem || '|' || p.age_pet_banho || '|' || p.age_pet_hora_entrega || "
                                   "'|' || p.age_pet_checkin_data_hora || '|' || p.age_pet_pertences || '|' || "
                                   "p.age_pet_ligacao_realizada FROM agenda a JOIN agenda_pet p ON p.id_agenda = a.id "
                                   "WHERE a.id = %1")
                        .arg(id)),
              QStringLiteral("1|CHEGOU CEDO|true|true|true|10:50:00|2026-03-02 08:50:00|COLEIRA|true"));

    const int outro = slot(QStringLiteral("2026-03-02 10:00"), 1, 0);
    // Only slot and service change and the rest of d is reused, so the different flags come from
    // service 2.
    d.idAgenda = outro;
    d.idServico = 2;
    RealizaCheckin(*dm->unConn, d);
    EXPECT_EQ(valor(QStringLiteral("SELECT age_pet_tosa || '|' || age_pet_secagem || '|' || age_pet_banho FROM "
                                   "agenda_pet WHERE id_agenda = %1")
                        .arg(outro)),
              QStringLiteral("false|false|true"));

    // Undo: back to open, the follow-up data gone, and on the day list again.
    EXPECT_EQ(ListaRecentes(*dm->unConn).rows.size(), 0); // no animal named
    // The undo deletes the agenda_pet row outright, so the call mark made before the check-in goes
    // with it. The 10:00 slot stays checked in, which is why the day list then has just one row.
    DesfazCheckin(*dm->unConn, {id});
    EXPECT_EQ(valor(QStringLiteral("SELECT age_state FROM agenda WHERE id = %1").arg(id)), QStringLiteral("0"));
    EXPECT_EQ(conta(QStringLiteral("SELECT count(*) FROM agenda_pet WHERE id_agenda = %1").arg(id)), 0);
    const TDBResult dia = ListaCheckin(*dm->unConn, QDate(2026, 3, 2));
    ASSERT_EQ(dia.rows.size(), 1);
    EXPECT_EQ(dia.value(0, QStringLiteral("id")).toInt(), id);
}

TEST_F(AgendaCheckinTest, DayListTakesOpenNullAndReservedOfTheDayByPriority)
{
    const int aberto = slot(QStringLiteral("2026-03-02 09:00"), 1, 0);
    const int nulo = slot(QStringLiteral("2026-03-02 08:00"), 1, std::nullopt);
    const int reservado = slot(QStringLiteral("2026-03-02 10:00"), 1, 3);
    // These three must stay off the list: the first is checked in, the second is cancelled and the
    // third falls on the next day.
    slot(QStringLiteral("2026-03-02 11:00"), 1, 1);
    slot(QStringLiteral("2026-03-02 12:00"), 1, 9);
    slot(QStringLiteral("2026-03-03 09:00"), 1, 0);
    // Priority goes ahead of time: with 1, the 10:00 reservation rises above the 08:00 and 09:00
    // slots, whose priority was left at its default. Those two then come out earliest first.
    GravaPrioridade(*dm->unConn, reservado, 1);
    const TDBResult r = ListaCheckin(*dm->unConn, QDate(2026, 3, 2));
    QVector<int> ids;
    for (int i = 0; i < r.rows.size(); ++i)
        ids << r.value(i, QStringLiteral("id")).toInt();
    EXPECT_EQ(ids, (QVector<int>{reservado, nulo, aberto}));
    // State 3 is labelled Adiado, and a NULL state reads Aberto instead of staying blank.
    EXPECT_EQ(r.value(0, QStringLiteral("situacao")).toString(), QStringLiteral("Adiado"));
    EXPECT_EQ(r.value(1, QStringLiteral("situacao")).toString(), QStringLiteral("Aberto"));
    EXPECT_FALSE(r.value(0, QStringLiteral("marca")).toBool());
}

TEST_F(AgendaCheckinTest, TimeChangeShiftsTakenLanes)
{
    const int dois = slot(QStringLiteral("2026-03-02 14:00"), 2, 0);
    const int tres = slot(QStringLiteral("2026-03-02 14:00"), 3, 0);
    const int um = slot(QStringLiteral("2026-03-02 14:00"), 1, 0);
    const int s = slot(QStringLiteral("2026-03-02 09:00"), 1, 0);
    // Slot s moves to 14:00 until 15:00 in lane 2. That lane is taken, so the old 2 becomes 3 and
    // the old 3 becomes 4, while lane 1, before the target, keeps its number. The shifted slots
    // change lane only and still end at 14:30.
    AlteraHoraCheckin(*dm->unConn, s, QTime(14, 0), QTime(15, 0), 2);
    EXPECT_EQ(inicioSeq(s), QStringLiteral("14:00/2/15:00"));
    EXPECT_EQ(inicioSeq(dois), QStringLiteral("14:00/3/14:30"));
    EXPECT_EQ(inicioSeq(tres), QStringLiteral("14:00/4/14:30"));
    EXPECT_EQ(inicioSeq(um), QStringLiteral("14:00/1/14:30"));
}

// The last argument is the direction: true raises a slot towards lower lane numbers, false lowers
// it. The cases are a taken neighbour lane, where the two slots trade numbers, the upper limit at
// lane 0, and a neighbour lane that is empty.
TEST_F(AgendaCheckinTest, LaneArrowsTable)
{
    const int a = slot(QStringLiteral("2026-03-02 14:00"), 1, 0);
    const int zero = slot(QStringLiteral("2026-03-02 14:00"), 0, 0);
    // Raising lane 1 gives it 0 and gives 1 to the slot that had 0.
    MoveSequenciaCheckin(*dm->unConn, a, true);
    EXPECT_EQ(inicioSeq(a).section('/', 1, 1), QStringLiteral("0"));
    EXPECT_EQ(inicioSeq(zero).section('/', 1, 1), QStringLiteral("1"));
    // Raising lane 0 does nothing.
    MoveSequenciaCheckin(*dm->unConn, a, true);
    EXPECT_EQ(inicioSeq(a).section('/', 1, 1), QStringLiteral("0"));
    // Lowering lane 2 where nobody has 3 just gives it 3.
    const int b = slot(QStringLiteral("2026-03-02 15:00"), 2, 0);
    MoveSequenciaCheckin(*dm->unConn, b, false);
    EXPECT_EQ(inicioSeq(b).section('/', 1, 1), QStringLiteral("3"));
}

TEST(Checkin, PullWeights)
{
    // Each pair below is a row's state and its animal, with nulo standing for an empty column in
    // either place. State 3 passes even with an animal, whereas state 0 passes without one and is
    // refused with one.
    const QVariant livre0 = 0, nulo, reservado = 3, animal = 5;
    EXPECT_TRUE(RecusaPuxar({{livre0, nulo}}).isEmpty());
    EXPECT_TRUE(RecusaPuxar({{reservado, animal}}).isEmpty());
    EXPECT_TRUE(RecusaPuxar({{nulo, nulo}}).isEmpty());
    EXPECT_EQ(RecusaPuxar({}), QStringLiteral("Não foi selecionado nenhum registro para Puxar um Novo Horário!"));
    const QString muitos = QStringLiteral(
        "É permitido selecionar apenas um horário por vez para esse procedimento e apenas horários livres!");
    EXPECT_EQ(RecusaPuxar({{livre0, animal}}), muitos); // a booked slot
    // Each of these rows would pass alone; it is their number that gets them refused.
    EXPECT_EQ(RecusaPuxar({{livre0, nulo}, {reservado, animal}}), muitos);
}

TEST_F(AgendaCheckinTest, PullAndMoveKeepWhatTheySay)
{
    admin->execScript(QStringLiteral("INSERT INTO grupo_produto (id, gru_pro_descricao) VALUES (1, 'TOSA'), "
                                     "(2, 'BANHO');"));
    // Pulling next Tuesday's 10:00 booking into today's free 14:00: each keeps its own sequence.
    const int livre = slot(QStringLiteral("2026-03-02 14:00"), 2, 0);
    const int marcacao = slot(QStringLiteral("2026-03-10 10:00"), 1, 0);
    // PuxaHorario exchanges the two starts and leaves the lanes alone: the booking lands on 2
    // March at 14:00 still in lane 1, the free slot on 10 March at 10:00 still in lane 2.
    PuxaHorario(*dm->unConn, livre, marcacao);
    EXPECT_EQ(valor(QStringLiteral("SELECT to_char(age_start_age, 'YYYY-MM-DD HH24:MI') || '/' || age_sequencia FROM "
                                   "agenda WHERE id = %1")
                        .arg(marcacao)),
              QStringLiteral("2026-03-02 14:00/1"));
    EXPECT_EQ(valor(QStringLiteral("SELECT to_char(age_start_age, 'YYYY-MM-DD HH24:MI') || '/' || age_sequencia FROM "
                                   "agenda WHERE id = %1")
                        .arg(livre)),
              QStringLiteral("2026-03-10 10:00/2"));

    // Moving a booking onto a candidate with groups: the booking gets them beside its own, the candidate none.
    const int candidato = slot(QStringLiteral("2026-03-05 16:00"), 3, 0);
    admin->execScript(QStringLiteral("INSERT INTO agenda_grupo_produto (id, id_agenda, id_grupo_produto) VALUES "
                                     "(1, %1, 1), (2, %2, 2);")
                          .arg(candidato)
                          .arg(marcacao));
    // The booking now stands on 2 March at 14:00 in lane 1 with priority 0. Giving the candidate
    // priority 1 makes the two differ, so the checks below can see the priority change hands as
    // well.
    GravaPrioridade(*dm->unConn, candidato, 1);
    const TDBResult candidatos = ListaTrocaHorario(*dm->unConn, marcacao, QDate(2026, 3, 5));
    ASSERT_EQ(candidatos.rows.size(), 1);
    // Unlike the pull, TrocaHorario exchanges lane and priority along with the start: the booking
    // ends as 03-05 16:00/3/1 and the candidate takes over 03-02 14:00/1/0.
    TrocaHorario(*dm->unConn, marcacao, candidato);
    EXPECT_EQ(valor(QStringLiteral("SELECT to_char(age_start_age, 'MM-DD HH24:MI') || '/' || age_sequencia || '/' || "
                                   "age_prioridade FROM agenda WHERE id = %1")
                        .arg(marcacao)),
              QStringLiteral("03-05 16:00/3/1"));
    EXPECT_EQ(valor(QStringLiteral("SELECT to_char(age_start_age, 'MM-DD HH24:MI') || '/' || age_sequencia || '/' || "
                                   "age_prioridade FROM agenda WHERE id = %1")
                        .arg(candidato)),
              QStringLiteral("03-02 14:00/1/0"));
    // Group 2 was the booking's own and group 1 came from the candidate, which makes 2 here and 0
    // below. A plain exchange would leave one group on each side.
    EXPECT_EQ(conta(QStringLiteral("SELECT count(*) FROM agenda_grupo_produto WHERE id_agenda = %1").arg(marcacao)), 2);
    EXPECT_EQ(conta(QStringLiteral("SELECT count(*) FROM agenda_grupo_produto WHERE id_agenda = %1").arg(candidato)),
              0);
}

TEST_F(AgendaCheckinTest, OnlyServicesOfferedOneByOneAreListedByName)
{
    // AA PACOTE would come first by name, so its absence shows that services not offered
    // individually are filtered out. HIDRATACAO has the highest id of those listed but lands in
    // the middle, which tells name order from id order.
    admin->execScript(
        QStringLiteral("INSERT INTO servico_agenda (id, ser_age_descricao, ser_age_individual, ser_age_tosa, "
                       "ser_age_banho) VALUES (3, 'AA PACOTE', false, false, true), (4, 'HIDRATACAO', true, false, "
                       "false);"));
    const TDBResult r = ServicosIndividuais(*dm->unConn);
    QStringList nomes;
    for (int i = 0; i < r.rows.size(); ++i)
        nomes << QString::number(r.integer(i, "id")) + QLatin1Char(':') + r.text(i, "ser_age_descricao");
    EXPECT_EQ(nomes.join(QLatin1Char(',')), QStringLiteral("1:BANHO E TOSA,4:HIDRATACAO,2:SO BANHO"));
}

// Two desks act on one animal at once: the first holds the slot's row until it commits, the second waits and then
// finds the state changed, writes nothing and says so. Each step of the stay, table-driven.
TEST_F(AgendaCheckinTest, TwoDesksOnOneSlotTheSecondWritesNothing)
{
    const QDateTime agora(QDate(2026, 3, 2), QTime(8, 50));
    const auto dados = [&](int id) {
        TDadosCheckin d;
        d.idAgenda = id;
        d.idServico = 1;
        d.observacao = QStringLiteral("MESA");
        d.agora = agora;
        d.horaEntrega = QTime(11, 0);
        return d;
    };
    using TPasso = std::function<int(TDBConnection &, int)>;
    // The wrappers bring four routines to one kind of answer: 1 when the slot was changed, 0 when
    // nothing was written. RealizaCheckin and RealizaCheckout are tested as conditions;
    // MarcaProntos and DesfazCheckin take a list of ids and return a number, which for a single id
    // is already 0 or 1.
    const TPasso checkin = [&](TDBConnection &c, int id) { return RealizaCheckin(c, dados(id)) ? 1 : 0; };
    const TPasso pronto = [&](TDBConnection &c, int id) { return MarcaProntos(c, {id}, agora); };
    const TPasso desfaz = [](TDBConnection &c, int id) { return DesfazCheckin(c, {id}); };
    const TPasso checkout = [&](TDBConnection &c, int id) {
        return RealizaCheckout(c, id, QStringLiteral("JOAO"), agora) ? 1 : 0;
    };
    const struct
    {
        const char *nome;
        // Check-out, for example, starts from state 2, so its slot first goes from 0 to 1 by
        // check-in and from 1 to 2 by ready.
        QVector<TPasso> antes; // the road up to the step, through the same routines
        TPasso passo;
        int estado;    // the slot's state after both desks
        int linhasPet; // its agenda_pet rows
    } casos[] = {
        {"check-in", {}, checkin, 1, 1},
        {"undo", {checkin}, desfaz, 0, 0},
        {"ready", {checkin}, pronto, 2, 1},
        {"check-out", {checkin, pronto}, checkout, 4, 1},
    };
    int minuto = 0;
    for (const auto &caso : casos)
    {
        SCOPED_TRACE(caso.nome);
        // The counter is padded to two digits and gives each case its own start: 09:00, 09:01 and
        // so on.
        const int id = slot(QStringLiteral("2026-03-02 09:%1").arg(minuto++, 2, 10, QLatin1Char('0')), 1, 0);
        for (const TPasso &p : caso.antes)
            ASSERT_EQ(p(*dm->unConn, id), 1);

        // The step below runs inside this transaction, so its lock on the slot's row lasts until
        // the commit. The preparing steps stay outside it, so the second desk already sees their
        // results.
        TDBTransaction primeira(*dm->unConn);
        ASSERT_EQ(caso.passo(*dm->unConn, id), 1);
        std::atomic<bool> terminou{false};
        // The wrappers answer 0 or 1, so starting at -1 keeps the final check for 0 from passing
        // on a value the thread never stored.
        int segunda = -1;
        std::thread outra([&] {
            // A row lock does not hold back the session that owns it, so the second desk needs a
            // connection of its own.
            auto c2 = TestConnection(QStringLiteral("mesa2"));
            segunda = caso.passo(*c2, id);
            terminou = true;
        });
        QThread::msleep(400); // the second desk waits on the slot's row
        // While the thread runs only the atomic flag may be read; segunda is a plain int and has
        // to wait for the join.
        EXPECT_FALSE(terminou.load());
        // The commit has to come before the join: the second desk is waiting for this lock, so
        // joining first would hang the test.
        primeira.commit();
        outra.join();
        EXPECT_EQ(segunda, 0);
        EXPECT_EQ(conta(QStringLiteral("SELECT coalesce(age_state, 0) FROM agenda WHERE id = :id"), {P("id", id)}),
                  caso.estado);
        // A second check-in that went through would show up here as two rows, or as a rewritten
        // state in the check above for the later steps.
        EXPECT_EQ(conta(QStringLiteral("SELECT count(*) FROM agenda_pet WHERE id_agenda = :id"), {P("id", id)}),
                  caso.linhasPet);
    }
}

// Two desks release the same reservation at once: the second waits on the slot's row, then finds it cancelled and
// passes over it, so the time gets one free slot and keeps the first desk's reason.
TEST_F(AgendaCheckinTest, TwoDesksReleasingOneReservationLeaveOneFreeSlot)
{
    const int reserva = slot(QStringLiteral("2026-03-02 10:00"), 2, 3);
    TDBTransaction primeira(*dm->unConn);
    // Each THorarioVisto pairs a slot's id with the start the desk saw. Both desks pass the same
    // list, so the second one works from what was true before the first release.
    const QVector<THorarioVisto> visto{{reserva, QDateTime(QDate(2026, 3, 2), QTime(10, 0))}};
    // The reason goes in with spaces around it and is expected in age_caption as plain VIAJOU, so
    // the release trims it. The empty last argument is the place where the next test passes its
    // question.
    ASSERT_EQ(LiberaHorarios(*dm->unConn, visto, QStringLiteral(" VIAJOU "), 1, {}), TLiberacao::Feita);
    std::atomic<bool> terminou{false};
    // Starts on a value other than the expected one, so an answer that was never stored fails the
    // check.
    TLiberacao segunda = TLiberacao::Desfeita;
    std::thread outra([&] {
        auto c2 = TestConnection(QStringLiteral("mesa2"));
        segunda = LiberaHorarios(*c2, visto, QStringLiteral("DOENTE"), 1, {});
        terminou = true;
    });
    QThread::msleep(400); // the second desk waits on the slot's row
    EXPECT_FALSE(terminou.load());
    primeira.commit();
    outra.join();
    // Passing over a slot that is already cancelled still counts as Feita. The answer therefore
    // does not tell the two desks apart; the rows checked next do.
    EXPECT_EQ(segunda, TLiberacao::Feita);
    // The expected text holds one new free slot, state 0 in lane 2 without a caption, and the
    // cancelled reservation, state 9 with its reason. A second free slot would add another 0/2/
    // part, and DOENTE would appear if the later reason had won.
    EXPECT_EQ(valor(QStringLiteral("SELECT string_agg(coalesce(age_state, 0) || '/' || age_sequencia || '/' || "
                                   "coalesce(age_caption, ''), ',' ORDER BY age_state) FROM agenda WHERE "
                                   "age_start_age = '2026-03-02 10:00'")),
              QStringLiteral("0/2/,9/2/VIAJOU"));
}

// Two desks release the same booking at once, both having seen it at 09:00. The booking keeps its open state when it
// moves onto the animal's reservation, so only its start tells the desk that came second; that desk is told and
// writes nothing, and the animal's later reservation stays untouched.
TEST_F(AgendaCheckinTest, TwoDesksReleasingOneBookingMoveItOnce)
{
    admin->execScript(QStringLiteral(
        "INSERT INTO pessoa (id, pes_nome) VALUES (9101, 'MARIA');"
        "INSERT INTO propriedade_grupo (id, prop_gru_descricao) VALUES (9301, 'ANIMAIS');"
        "INSERT INTO propriedade_subgrupo (id, id_propriedade_grupo, prop_sub_descricao) VALUES (9401, 9301, 'CAO');"
        "INSERT INTO propriedade (id, id_propriedade_subgrupo, prop_descricao) VALUES (9501, 9401, 'POODLE');"
        "INSERT INTO pessoa_propriedade (id, id_pessoa, id_propriedade, pes_pro_nome) VALUES (9601, 9101, 9501, "
        "'REX');"));
    const int marcacao = slot(QStringLiteral("2026-03-02 09:00"), 1, 0);
    const int quarta = slot(QStringLiteral("2026-03-04 10:00"), 2, 3);
    const int quinta = slot(QStringLiteral("2026-03-05 10:00"), 1, 3);
    // The slot helper names no animal, so the three rows are tied to REX here. That gives the
    // release two reservations to choose from, on 4 and 5 March, of which the earlier must be
    // taken.
    admin->exec(QStringLiteral("UPDATE agenda SET id_pessoa_propriedade = 9601 WHERE id IN (:a, :b, :c)"),
                {P("a", marcacao), P("b", quarta), P("c", quinta)});

    const QVector<THorarioVisto> visto{{marcacao, QDateTime(QDate(2026, 3, 2), QTime(9, 0))}};
    // Both threads open their connection and then wait for each other, so the two releases start
    // close together. Without the latch, the desk that connects faster could be finished before
    // the other began.
    std::latch juntas(2);
    TLiberacao resultado[2] = {TLiberacao::Desfeita, TLiberacao::Desfeita};
    std::vector<std::thread> mesas;
    for (int m = 0; m < 2; ++m)
        mesas.emplace_back([&, m] {
            auto c = TestConnection(QStringLiteral("mesa%1").arg(m + 1));
            juntas.arrive_and_wait();
            // The callback is the question asked when the animal has no reservation to move to, so
            // here a call is an error. ADD_FAILURE records it without leaving the function, hence
            // the return value.
            resultado[m] = LiberaHorarios(*c, visto, QStringLiteral("MUDOU"), 1, [](const QDateTime &) {
                ADD_FAILURE() << "asked although a reservation exists";
                return false;
            });
        });
    // Each thread writes its own element of resultado, so no lock is needed, and after the joins
    // both can be read.
    for (std::thread &t : mesas)
        t.join();

    QVector<TLiberacao> vistos{resultado[0], resultado[1]};
    // Either desk may win, so the answers are sorted to make the comparison independent of who
    // came first.
    std::sort(vistos.begin(), vistos.end());
    EXPECT_EQ(vistos, (QVector<TLiberacao>{TLiberacao::Feita, TLiberacao::OutraEstacao}));
    // In order, the rows are the free slot left at 09:00 without an animal, the booking now on 4
    // March at 10:00 in lane 2, the reservation it replaced, now cancelled, and the untouched one
    // of 5 March. A second move would have used up that last reservation.
    EXPECT_EQ(valor(QStringLiteral("SELECT string_agg(to_char(age_start_age, 'MM-DD HH24:MI') || '/' || "
                                   "age_sequencia || '/' || coalesce(age_state, 0) || '/' || "
                                   "coalesce(id_pessoa_propriedade, 0), ',' ORDER BY age_start_age, age_state) FROM "
                                   "agenda")),
              QStringLiteral("03-02 09:00/1/0/0,03-04 10:00/2/0/9601,03-04 10:00/2/9/9601,03-05 10:00/1/3/9601"));
}
