// The reception desk as the clerk uses it: a package sold at the counter and booked into one of today's slots,
// then checked in through the window.
#include "sales/tests/TesteVenda.h"
#include "scheduling/uAgendaRegras.h"
#include "scheduling/uAgendaReservas.h"
#include "scheduling/unAgendaAcompanhamento.h"
#include "scheduling/unAgendaCheckin.h"
#include "scheduling/unAgendaTrocarHorario.h"

#include "core/uJanelas.h"
#include "core/unDM.h"
#include "scheduling/uJanelasAgenda.h"
#include "testing/RespostaAutomatica.h"
#include "testing/TelaTeste.h"

#include <QLineEdit>
#include <QPushButton>
#include <QButtonGroup>
#include <QComboBox>
#include <QGroupBox>
#include <QRadioButton>
#include <QSpinBox>
#include <QTableWidget>
#include <QTimeEdit>

#include <tuple>

#include <gtest/gtest.h>

// Gives the tests a customer's animal, a service package, three agenda services and a pinned
// clock, but no slots, because the tests need different grids. A test generates its slots first,
// then opens the window, drives it through its own methods or buttons, and reads the tables back
// by SQL, so the screen and the stored rows are both checked.
class AgendaCheckinJanelaTest : public TTesteVenda
{
protected:
    void SetUp() override
    {
        TTesteVenda::SetUp();
        // A skip raised in the base setup returns from that function alone, so without this check
        // the inserts below would still run.
        if (IsSkipped())
            return;
        // Group, subgroup and property go in parent first, since the next row names the id of the
        // one before it.
        sql("INSERT INTO propriedade_grupo (id, prop_gru_descricao) VALUES (900, 'CAES')");
        sql("INSERT INTO propriedade_subgrupo (id, id_propriedade_grupo, prop_sub_descricao) VALUES (900, 900, "
            "'PEQUENO')");
        sql("INSERT INTO propriedade (id, id_propriedade_subgrupo, prop_descricao) VALUES (900, 900, 'POODLE')");
        rex = inteiro(QStringLiteral("INSERT INTO pessoa_propriedade (id, id_pessoa, id_propriedade, pes_pro_nome) "
                                     "VALUES (gera_id('seq_pessoa_propriedade_id'), :p, 900, 'Rex') RETURNING id"),
                      {P("p", cliente)});
        pacote = produto(QStringLiteral("PCT"), 1, 100, 0);
        // The flag is set straight in the table, before a sale or booking uses the package.
        sql(QStringLiteral("UPDATE produto SET pro_servico = true WHERE id = :p"), {P("p", pacote.id)});
        // The flags matter to the check-in test: services 1 and 2 are individual and become
        // options, 3 is not, and service 1 alone has both tosa and banho set.
        sql("INSERT INTO servico_agenda (id, ser_age_descricao, ser_age_individual, ser_age_tosa, ser_age_banho) "
            "VALUES (1, 'BANHO E TOSA', true, true, true), (2, 'SO BANHO', true, false, true), "
            "(3, 'HIDRATACAO', false, false, false)");
        // Monday 4 March 2024, 09:10, is "today" for these tests. The slots are generated for that
        // date, and the check-in time and the default delivery time are compared with this clock.
        DefineRelogioAgenda([] { return QDateTime(QDate(2024, 3, 4), QTime(9, 10)); });
    }
    void TearDown() override
    {
        // The clock is set through a free function, so it would outlive the fixture object.
        // GoogleTest also runs this teardown when the setup returned early on a skip.
        DefineRelogioAgenda({});
        TTesteVenda::TearDown();
    }

    // Monday 4 March 2024, 07:00 to 08:00 in half hours, `quantidade` lanes, from the generation.
    void geraManha(int quantidade)
    {
        TParametrosGeracao p;
        p.quantidade = quantidade;
        p.dataInicial = p.dataFinal = QDate(2024, 3, 4);
        // Index 0 is Monday, matching the weekday of the single date in the range.
        p.dias[0] = true;
        p.tarde = false;
        // Ending at 08:00 leaves the starts 07:00 and 07:30, so the day holds twice `quantidade`
        // slots.
        p.finalManha = QTime(8, 0);
        // A failed ASSERT leaves this helper but not the calling test, which is why callers wrap
        // the call in ASSERT_NO_FATAL_FAILURE.
        ASSERT_EQ(VerificaGeracao(p), std::nullopt);
        ASSERT_TRUE(GeraHorarios(*dm->unConn, p, 1).isEmpty());
    }

    // A package for Rex sold at the counter; the sale document's id, 0 when the sale was refused.
    int vendaDoPacote()
    {
        // The sale is reset before anything is filled in; resetting later would wipe the lines and
        // payments.
        venda = TVenda();
        clienteDaVenda();
        venda.itens = {item(pacote, 1, 100)};
        // The sale line names the same animal that the tests later pass when booking the slot.
        venda.itens[0].id_pessoa_propriedade = rex;
        // One payment of 100.00 covers the single line of 1 x 100.
        venda.parcelas = {pagamento(1, 1, "100.00")};
        TGravaVenda g(venda, cab);
        // A value returned by the save means the sale was refused. The 0 then trips the callers'
        // check that the id is above zero.
        if (grava(g).has_value())
            return 0;
        // Takes the highest id as the sale just saved, which holds as long as no other document
        // has a higher one.
        return inteiro("SELECT max(id) FROM documento");
    }

    // Id of the animal, filled by the setup from the insert's RETURNING clause.
    int rex = 0;
    TProdutoTeste pacote;
};

// Takes one booking through the whole cycle: two refused selections, a panel opened and abandoned,
// a confirmed check-in and its undoing. The steps share one window and one slot, so their order
// matters.
TEST_F(AgendaCheckinJanelaTest, OneAnimalAtATimeThenCheckinOfTheSoldSlot)
{
    // Today's morning slots from the generation, one per start.
    ASSERT_NO_FATAL_FAILURE(geraManha(1));
    // Looking a slot up by start time gives one row because a single lane was generated.
    const int livre = inteiro("SELECT id FROM agenda WHERE age_start_age = '2024-03-04 07:30'");
    const int vendido = inteiro("SELECT id FROM agenda WHERE age_start_age = '2024-03-04 07:00'");

    // The package sold at the counter and booked into the 07:00 slot.
    const int doc = vendaDoPacote();
    ASSERT_GT(doc, 0);
    ASSERT_EQ(VinculaHorariosAvulsos(*dm->unConn, {vendido}, doc, pacote.id, rex), std::nullopt);

    RegistraJanelasAgenda();
    // The window is built by its registered name, so the registration has to come first. The
    // unique_ptr owns it and `w` is a typed view of the same object, null if the class differs.
    std::unique_ptr<QWidget> w0(JanelaRegistrada(QStringLiteral("TdfmAgendaCheckin"))->cria(nullptr));
    auto *w = qobject_cast<TdfmAgendaCheckin *>(w0.get());
    ASSERT_NE(w, nullptr);
    w->resize(1366, 768);
    w->show();
    // The free slot and the sold one are both listed.
    ASSERT_EQ(w->grdDia->rowCount(), 2);
    GuardaTela(w, QStringLiteral("agenda-checkin"));

    TRespostaAutomatica resposta;
    // Two ticks are refused for their number, although one slot is valid. Unticking the sold one
    // then leaves the free slot alone, which is refused for having no booking.
    w->marca(w->grdDia, livre);
    w->marca(w->grdDia, vendido);
    EXPECT_FALSE(w->RealizarCheckin());
    w->marca(w->grdDia, vendido, false);
    EXPECT_FALSE(w->RealizarCheckin());
    ASSERT_EQ(resposta.textos.size(), 2);
    EXPECT_EQ(resposta.textos[0], QStringLiteral("O check-in deve ser realizado em um animal por vez!"));
    EXPECT_TRUE(resposta.textos[1].startsWith(QStringLiteral("Não é permitido fazer checkin deste horário")));

    w->marca(w->grdDia, livre, false);
    w->marca(w->grdDia, vendido);
    // Success here opens the data panel; the check-in itself is written by ConfirmarCheckin.
    ASSERT_TRUE(w->RealizarCheckin());
    EXPECT_FALSE(w->pnlDados->isHidden());
    // "Voltar" without a check-in keeps the observation typed in the panel on the slot, and nothing else.
    w->edObservacao->setText(QStringLiteral("TRAZER COLEIRA"));
    w->VoltarSemCheckin();
    EXPECT_TRUE(w->pnlDados->isHidden());
    EXPECT_EQ(admin->exec(QStringLiteral("SELECT age_messagem FROM agenda WHERE id = :a"), {P("a", vendido)})
                  .rows[0][0]
                  .toString(),
              QStringLiteral("TRAZER COLEIRA"));
    // The state may be null before a check-in, so coalesce reads that as 0.
    EXPECT_EQ(inteiro(QStringLiteral("SELECT coalesce(age_state, 0) FROM agenda WHERE id = :a"), {P("a", vendido)}), 0);
    // Opening the panel again must load the observation back from the slot.
    ASSERT_TRUE(w->RealizarCheckin());
    EXPECT_EQ(w->edObservacao->text(), QStringLiteral("TRAZER COLEIRA"));
    // Empty delivery time: the clock plus two hours.
    EXPECT_EQ(w->edHoraEntrega->time(), QTime(11, 10));
    // Only the individual services are options.
    ASSERT_EQ(w->servicos->buttons().size(), 2);
    // With no service chosen the confirmation fails, and the empty agenda_pet table shows that it
    // stopped before writing.
    EXPECT_FALSE(w->ConfirmarCheckin());
    EXPECT_EQ(resposta.textos.last(), QStringLiteral("Não foi selecionado nenhuma das opções individuais!"));
    EXPECT_EQ(inteiro(QStringLiteral("SELECT count(*) FROM agenda_pet")), 0);
    // The argument is the button's id in the group, not its position. Id 1 stands for BANHO E
    // TOSA, hence the tosa and banho flags expected below.
    w->servicos->button(1)->setChecked(true);
    ASSERT_TRUE(w->ConfirmarCheckin());
    EXPECT_TRUE(w->pnlDados->isHidden());
    EXPECT_EQ(inteiro(QStringLiteral("SELECT age_state FROM agenda WHERE id = :a"), {P("a", vendido)}), 1);
    // All conditions sit in one count, so 1 means a single row carries the services, the 11:10
    // delivery and the 09:10 check-in together.
    EXPECT_EQ(inteiro(QStringLiteral("SELECT count(*) FROM agenda_pet WHERE id_agenda = :a AND age_pet_tosa AND "
                                     "age_pet_secagem AND age_pet_banho AND age_pet_hora_entrega = '11:10' AND "
                                     "age_pet_checkin_data_hora = '2024-03-04 09:10'"),
                      {P("a", vendido)}),
              1);
    // The checked-in slot leaves the day list for the recent one.
    EXPECT_EQ(w->grdDia->rowCount(), 1);
    ASSERT_EQ(w->grdRecentes->rowCount(), 1);
    // The undo works on the tick in the recent list. It removes the agenda_pet row and brings the
    // slot back to the day list, from 1 row to 2.
    w->marca(w->grdRecentes, vendido);
    w->DesfazerCheckin();
    EXPECT_EQ(w->grdDia->rowCount(), 2);
    EXPECT_EQ(inteiro(QStringLiteral("SELECT count(*) FROM agenda_pet")), 0);
}

// A booking for tomorrow is brought forward through the selection dialog, and the two slots trade
// places.
TEST_F(AgendaCheckinJanelaTest, PullAnotherDaysBookingIntoTodaysFreeSlot)
{
    // Generates its own grid because geraManha covers Monday alone; two days with two starts give
    // four slots.
    TParametrosGeracao p;
    p.quantidade = 1;
    p.dataInicial = QDate(2024, 3, 4);
    p.dataFinal = QDate(2024, 3, 5);
    p.dias[0] = p.dias[1] = true;
    p.tarde = false;
    p.finalManha = QTime(8, 0);
    ASSERT_EQ(VerificaGeracao(p), std::nullopt);
    ASSERT_TRUE(GeraHorarios(*dm->unConn, p, 1).isEmpty());
    const int livre = inteiro("SELECT id FROM agenda WHERE age_start_age = '2024-03-04 07:30'");
    const int amanha = inteiro("SELECT id FROM agenda WHERE age_start_age = '2024-03-05 07:00'");
    const int doc = vendaDoPacote();
    ASSERT_GT(doc, 0);
    ASSERT_EQ(VinculaHorariosAvulsos(*dm->unConn, {amanha}, doc, pacote.id, rex), std::nullopt);

    TdfmAgendaCheckin w;
    w.show();
    w.marca(w.grdDia, livre);
    // The handler must exist before PuxarHorario opens the modal dialog, as it acts while that
    // call is still waiting. An ASSERT failing inside leaves the lambda, not the test.
    TRespostaModal<TdfmAgendaSelecaoHorarioParaCheckin> resposta([&](TdfmAgendaSelecaoHorarioParaCheckin *s) {
        EXPECT_EQ(s->id_agenda_livre, livre);
        s->escolhePessoa(int(cliente), QStringLiteral("CLIENTE"));
        // Selects the animal by its stored id instead of by list position.
        s->cbAnimal->setCurrentIndex(s->cbAnimal->findData(rex));
        s->CarregarHorarios();
        ASSERT_EQ(s->grid->rowCount(), 1);
        // The booking's weekday: 2024-03-05 is a Tuesday.
        EXPECT_EQ(s->grid->item(0, 1)->text(), QStringLiteral("Terça-Feira"));
        TGradeAgenda::marca(s->grid, amanha);
        EXPECT_TRUE(s->Confirmar());
    });
    w.PuxarHorario();
    // Proves the dialog appeared once; otherwise the expectations inside the handler might not
    // have run at all.
    EXPECT_EQ(resposta.vistas, 1);
    // The rows keep their ids and exchange start times: the booking goes to 4 March 07:30 and the
    // free slot to 5 March 07:00.
    EXPECT_EQ(inteiro(QStringLiteral("SELECT count(*) FROM agenda WHERE id = :a AND age_start_age = '2024-03-04 "
                                     "07:30'"),
                      {P("a", amanha)}),
              1);
    EXPECT_EQ(inteiro(QStringLiteral("SELECT count(*) FROM agenda WHERE id = :a AND age_start_age = '2024-03-05 "
                                     "07:00'"),
                      {P("a", livre)}),
              1);
}

// The day list still shows a booking at 07:00 that another desk has meanwhile released onto the 07:30 reservation:
// releasing it from the list is refused with a message and writes nothing.
TEST_F(AgendaCheckinJanelaTest, ReleasingABookingAnotherDeskReleasedSinceTheListWasReadWritesNothing)
{
    ASSERT_NO_FATAL_FAILURE(geraManha(1));
    const int marcacao = inteiro("SELECT id FROM agenda WHERE age_start_age = '2024-03-04 07:00'");
    const int reserva = inteiro("SELECT id FROM agenda WHERE age_start_age = '2024-03-04 07:30'");
    const int doc = vendaDoPacote();
    ASSERT_GT(doc, 0);
    ASSERT_EQ(VinculaHorariosAvulsos(*dm->unConn, {marcacao}, doc, pacote.id, rex), std::nullopt);
    // The return value is the number of slots reserved, so 1 means the 07:30 slot was taken.
    ASSERT_EQ(ReservaHorariosAvulsos(*dm->unConn, {reserva}, enderecoCliente, rex), 1);

    TdfmAgendaCheckin w;
    w.show();
    w.marca(w.grdDia, marcacao);
    // A second connection plays the other desk. It acts after the window has read and ticked its
    // list, which leaves the 07:00 shown there out of date.
    auto outraMesa = TestConnection(QStringLiteral("mesa2"));
    ASSERT_EQ(LiberaHorarios(*outraMesa, {{marcacao, QDateTime(QDate(2024, 3, 4), QTime(7, 0))}},
                             QStringLiteral("MUDOU"), 1, {}),
              TLiberacao::Feita);
    // Joins id, state and start of all slots into one string, ordered by id so that two snapshots
    // compare equal. Without coalesce a null state would make the entry null, and string_agg would
    // drop that slot.
    const auto estado = [&] {
        return valor(QStringLiteral("SELECT string_agg(id || ':' || coalesce(age_state, 0) || ':' || age_start_age, "
                                    "',' ORDER BY id) FROM agenda"));
    };
    // Taken after the other desk's release, so a difference later could come only from this
    // window.
    const QString antes = estado();
    // Replaces the prompt for a reason, with true meaning that one was given.
    w.perguntaMotivo = [](QString &m) {
        m = QStringLiteral("DE NOVO");
        return true;
    };
    TRespostaAutomatica resposta(mrYes);
    w.LiberarHorario();
    ASSERT_EQ(resposta.textos.size(), 2);
    EXPECT_EQ(resposta.textos[1], AvisoLiberadoEmOutraEstacao());
    EXPECT_EQ(estado(), antes);
}

// "Alterar Hora" opens on the slot's own start, end and sequence, so confirming unchanged moves nothing.
TEST_F(AgendaCheckinJanelaTest, ChangingTheTimeStartsFromTheSlotsOwnTimes)
{
    ASSERT_NO_FATAL_FAILURE(geraManha(1));
    const int slot = inteiro("SELECT id FROM agenda WHERE age_start_age = '2024-03-04 07:30'");
    // The end is cast to a plain time to match the time editor, and a null sequence counts as 0
    // like the spin box value.
    const TDBResult antes = admin->exec(
        QStringLiteral("SELECT cast(age_finish AS time) AS fim, coalesce(age_sequencia, 0) AS seq FROM agenda WHERE "
                       "id = :a"),
        {P("a", slot)});

    RegistraJanelasAgenda();
    std::unique_ptr<QWidget> w0(JanelaRegistrada(QStringLiteral("TdfmAgendaCheckin"))->cria(nullptr));
    auto *w = qobject_cast<TdfmAgendaCheckin *>(w0.get());
    ASSERT_NE(w, nullptr);
    w->show();
    w->marca(w->grdDia, slot);
    // Ticking a row does not make it the current one here, so the row is found by the slot id held
    // in column 0 under Qt::UserRole and selected as well.
    for (int i = 0; i < w->grdDia->rowCount(); ++i)
        if (w->grdDia->item(i, 0)->data(Qt::UserRole).toInt() == slot)
            w->grdDia->setCurrentCell(i, 1);
    // currentRow is -1 when nothing is selected, so this stops the test if the slot was not in the
    // list.
    ASSERT_GE(w->grdDia->currentRow(), 0);
    w->AlterarHora();
    EXPECT_EQ(w->edNovaHora->time(), QTime(7, 30));
    EXPECT_EQ(w->edNovoFim->time(), antes.value(0, QStringLiteral("fim")).toTime());
    EXPECT_EQ(w->edNovaSequencia->value(), antes.value(0, QStringLiteral("seq")).toInt());
}

// The arrows of the window move the ticked slot among the parallel slots of its start: up to the lower number,
// down to the higher one, the slot holding that number taking the other.
TEST_F(AgendaCheckinJanelaTest, ArrowsRaiseAndLowerTheTickedSlot)
{
    ASSERT_NO_FATAL_FAILURE(geraManha(2));
    // Queries afresh at every call, telling which slot holds a sequence number at that moment.
    const auto daSequencia = [&](int seq) {
        return inteiro(
            QStringLiteral("SELECT id FROM agenda WHERE age_start_age = '2024-03-04 07:30' AND age_sequencia = :s"),
            {P("s", seq)});
    };
    const int primeiro = daSequencia(1), segundo = daSequencia(2);
    ASSERT_NE(primeiro, segundo);

    RegistraJanelasAgenda();
    std::unique_ptr<QWidget> w0(JanelaRegistrada(QStringLiteral("TdfmAgendaCheckin"))->cria(nullptr));
    auto *w = qobject_cast<TdfmAgendaCheckin *>(w0.get());
    ASSERT_NE(w, nullptr);
    w->show();
    auto *sobe = w->findChild<QPushButton *>(QStringLiteral("btnAumenta"));
    auto *desce = w->findChild<QPushButton *>(QStringLiteral("btnDiminui"));
    ASSERT_NE(sobe, nullptr);
    ASSERT_NE(desce, nullptr);
    // Raising the slot in lane 2 gives it number 1 and pushes the former first slot to 2; lowering
    // it afterwards restores the starting order.
    w->marca(w->grdDia, segundo);
    sobe->click();
    EXPECT_EQ(daSequencia(1), segundo);
    EXPECT_EQ(daSequencia(2), primeiro);
    // Ticked again because the test does not count on the tick surviving the first click.
    w->marca(w->grdDia, segundo);
    desce->click();
    EXPECT_EQ(daSequencia(1), primeiro);
    EXPECT_EQ(daSequencia(2), segundo);
}

// "Inverter Horário" of the desk: exactly two rows, the list re-read after a refusal as well; two slots of different
// times, each with its allowed group, swap times, lanes and groups.
TEST_F(AgendaCheckinJanelaTest, ExchangingTwoSlotsSwapsTimesLanesAndGroups)
{
    const int tosa = inteiro("INSERT INTO grupo_produto (id, gru_pro_descricao) VALUES "
                             "(gera_id('seq_grupo_produto_id'), 'TOSA') RETURNING id");
    const int banho = inteiro("INSERT INTO grupo_produto (id, gru_pro_descricao) VALUES "
                              "(gera_id('seq_grupo_produto_id'), 'BANHO') RETURNING id");
    // Two generations make slots that differ in everything to be swapped: 07:00 with one lane for
    // TOSA, and 07:30 with two lanes for BANHO.
    for (const auto &[inicio, fim, quantidade, grupo] :
         {std::tuple{QTime(7, 0), QTime(7, 30), 1, tosa}, std::tuple{QTime(7, 30), QTime(8, 0), 2, banho}})
    {
        TParametrosGeracao p;
        p.quantidade = quantidade;
        p.dataInicial = p.dataFinal = QDate(2024, 3, 4);
        p.dias[0] = true;
        p.tarde = false;
        p.inicioManha = inicio;
        p.finalManha = fim;
        p.grupos = {grupo};
        ASSERT_EQ(VerificaGeracao(p), std::nullopt);
        ASSERT_TRUE(GeraHorarios(*dm->unConn, p, 1).isEmpty());
    }
    const int a = inteiro("SELECT id FROM agenda WHERE age_start_age = '2024-03-04 07:00'");
    // Lane 2 is chosen so that the lane number differs from that of the 07:00 slot.
    const int b = inteiro("SELECT id FROM agenda WHERE age_start_age = '2024-03-04 07:30' AND age_sequencia = 2");
    // Packs start, end, lane and groups into one text such as 07:00/07:30/1/TOSA, so one
    // comparison covers all that the exchange must move.
    const auto horario = [&](int id) {
        return valor(
            QStringLiteral("SELECT to_char(age_start_age, 'HH24:MI') || '/' || to_char(age_finish, "
                           "'HH24:MI') || '/' || age_sequencia || '/' || (SELECT string_agg(g.gru_pro_descricao, "
                           "',') FROM agenda_grupo_produto x JOIN grupo_produto g ON g.id = x.id_grupo_produto "
                           "WHERE x.id_agenda = a.id) FROM agenda a WHERE id = %1")
                .arg(id));
    };
    ASSERT_EQ(horario(a), QStringLiteral("07:00/07:30/1/TOSA"));
    ASSERT_EQ(horario(b), QStringLiteral("07:30/08:00/2/BANHO"));

    RegistraJanelasAgenda();
    std::unique_ptr<QWidget> w0(JanelaRegistrada(QStringLiteral("TdfmAgendaCheckin"))->cria(nullptr));
    auto *w = qobject_cast<TdfmAgendaCheckin *>(w0.get());
    ASSERT_NE(w, nullptr);
    QPushButton *inverter = nullptr;
    // The button is found by its caption, so a changed caption fails at the null check below.
    for (QPushButton *btn : w->findChildren<QPushButton *>())
        if (btn->text() == QStringLiteral("Inverter Horário"))
            inverter = btn;
    ASSERT_NE(inverter, nullptr);
    w->marca(w->grdDia, a);
    {
        // The block limits the automatic answer to the refused attempt with one row; the valid
        // exchange runs without it.
        TRespostaAutomatica ok;
        inverter->click();
        EXPECT_EQ(ok.textos, QStringList{QStringLiteral(
                                 "Para usar a inversão de horários é necessário selecionar apenas dois horários! ")});
    }
    EXPECT_TRUE(w->marcados(w->grdDia).isEmpty()); // re-read
    // Both rows are ticked anew, as the refusal cleared the first tick.
    w->marca(w->grdDia, a);
    w->marca(w->grdDia, b);
    inverter->click();
    EXPECT_EQ(horario(a), QStringLiteral("07:30/08:00/2/BANHO"));
    EXPECT_EQ(horario(b), QStringLiteral("07:00/07:30/1/TOSA"));
    // The exchange must not leave a transaction open on the auxiliary connection.
    EXPECT_FALSE(DM->unConnAux->inTransaction());
}
