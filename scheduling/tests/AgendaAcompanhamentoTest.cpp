// Follow-up, check-out and the overview on slots made by the program's own roads: generated slots, a package sold
// at the counter and booked into them, and the check-in.
#include "sales/tests/TesteVenda.h"
#include "scheduling/uAgendaAcompanhamento.h"
#include "scheduling/uAgendaCheckin.h"
#include "scheduling/uAgendaRegras.h"
#include "scheduling/uAgendaReservas.h"
#include "scheduling/uAgendaRelatorios.h"
#include "scheduling/uJanelasAgenda.h"
#include "scheduling/unAgendaAcompanhamento.h"

#include "core/uFiltroGrade.h"
#include "core/uJanelas.h"
#include "reports/ReportEngine.h"
#include "reports/ReportStore.h"
#include "testing/RespostaAutomatica.h"

#include <QCalendarWidget>
#include <QCheckBox>
#include <QGroupBox>
#include <QLineEdit>
#include <QColor>
#include <QTableWidget>

#include <gtest/gtest.h>

// Checks the follow-up, check-out and overview of the agenda, first through their functions and
// SQL, then through their windows and printed templates. SetUp builds one world for each test: an
// animal, a service, two days of generated slots and a saved sale of four package units. The tests
// take a slot with slot(), or book and check it in with recebido(), and then follow it through its
// states. Order matters: a slot is tied to the sale before its check-in, marked ready before its
// check-out, and the agenda's clock is fixed before a window is created. TearDown takes that clock
// away again.
class AgendaAcompanhamentoTest : public TTesteVenda
{
protected:
    void SetUp() override
    {
        TTesteVenda::SetUp();
        // A skip raised in the base SetUp only returns from that function, so this one must stop
        // by itself; otherwise the inserts below would run without the preparation they rely on.
        if (IsSkipped())
            return;
        sql("INSERT INTO propriedade_grupo (id, prop_gru_descricao) VALUES (900, 'CAES')");
        sql("INSERT INTO propriedade_subgrupo (id, id_propriedade_grupo, prop_sub_descricao) VALUES (900, 900, "
            "'PEQUENO')");
        sql("INSERT INTO propriedade (id, id_propriedade_subgrupo, prop_descricao) VALUES (900, 900, 'POODLE')");
        rex = inteiro(QStringLiteral("INSERT INTO pessoa_propriedade (id, id_pessoa, id_propriedade, pes_pro_nome) "
                                     "VALUES (gera_id('seq_pessoa_propriedade_id'), :p, 900, 'Rex') RETURNING id"),
                      {P("p", cliente)});
        pacote = produto(QStringLiteral("PCT"), 1, 100, 0);
        vendeSemEstoque(pacote); // a package of services keeps no stock
        // The id is fixed at 1 because recebido() and the check-in without a sale name this
        // service by that number.
        sql("INSERT INTO servico_agenda (id, ser_age_descricao, ser_age_individual, ser_age_tosa, ser_age_banho) "
            "VALUES (1, 'BANHO E TOSA', true, true, true)");
        // Monday 4 March 2024, 07:00 to 09:00, two lanes.
        TParametrosGeracao p;
        // The indexes of dias count from Monday as 0, so 0 and 1 are 4 and 5 March. The slots
        // start at 07:00, 07:30, 08:00 and 08:30; the closing time of 09:00 starts none. Four
        // starts in two lanes make 8 slots a day, the base of the row counts in the overview
        // tests.
        p.quantidade = 2;
        p.dataInicial = QDate(2024, 3, 4);
        p.dataFinal = QDate(2024, 3, 5);
        p.dias[0] = p.dias[1] = true;
        p.tarde = false;
        p.finalManha = QTime(9, 0);
        EXPECT_EQ(VerificaGeracao(p), std::nullopt);
        EXPECT_TRUE(GeraHorarios(*dm->unConn, p, 1).isEmpty());
        // The sale is reset before the customer, items and payment are put in; a reset placed
        // later would throw them away.
        venda = TVenda();
        clienteDaVenda();
        // Four units at 100 make 400, which the single payment of 400.00 covers exactly. The tests
        // book at most two of the units, so the package is not used up.
        venda.itens = {item(pacote, 4, 100)};
        // The sold item carries the same animal that recebido() passes when it books a unit of
        // this document.
        venda.itens[0].id_pessoa_propriedade = rex;
        venda.parcelas = {pagamento(1, 1, "400.00")};
        TGravaVenda g(venda, cab);
        EXPECT_FALSE(grava(g).has_value());
        // The save's document is found as the highest id, so this must run before anything else
        // creates a document.
        doc = inteiro("SELECT max(id) FROM documento");
    }
    // Both lanes share the same start times, so a start alone matches two rows; the lane number,
    // counted from 1, makes the slot unique.
    int slot(const char *inicio, int seq)
    {
        return inteiro(QStringLiteral("SELECT id FROM agenda WHERE age_start_age = :i AND age_sequencia = :s"),
                       {P("i", QString::fromLatin1(inicio)), P("s", seq)});
    }
    // Booked and checked in at `quando`.
    int recebido(const char *inicio, const QDateTime &quando)
    {
        // The slot is taken from lane 1 without exception, so two calls in one test need different
        // start times.
        const int id = slot(inicio, 1);
        // The booking comes before the check-in because it ties the slot to the sold unit, and the
        // follow-up lists only slots with a sold item.
        EXPECT_EQ(VinculaHorariosAvulsos(*dm->unConn, {id}, doc, pacote.id, rex), std::nullopt);
        TDadosCheckin d;
        d.idAgenda = id;
        d.idServico = 1;
        d.agora = quando;
        // This delivery time is the one the ticket test expects to read as "Entrega: 12:00".
        d.horaEntrega = QTime(12, 0);
        RealizaCheckin(*dm->unConn, d);
        return id;
    }
    // Keeps the order of the result's rows, so a comparison with a literal list checks the sorting
    // as well as the content.
    QVector<int> ids(const TDBResult &r)
    {
        QVector<int> v;
        for (int i = 0; i < r.rows.size(); ++i)
            v << r.value(i, QStringLiteral("id")).toInt();
        return v;
    }
    void TearDown() override
    {
        // An empty function removes the clock a test may have fixed. Without this, a later test
        // would still see 4 March 2024 as the current time.
        DefineRelogioAgenda({});
        TTesteVenda::TearDown();
    }
    int rex = 0, doc = 0;
    TProdutoTeste pacote;
};

TEST_F(AgendaAcompanhamentoTest, FollowUpListsTheDaysCheckinsAndTodayOnwards)
{
    const int segunda = recebido("2024-03-04 07:00", QDateTime(QDate(2024, 3, 4), QTime(7, 5)));
    const int terca = recebido("2024-03-05 07:00", QDateTime(QDate(2024, 3, 5), QTime(7, 5)));
    // A slot received without a sold item is not followed up.
    const int semVenda = slot("2024-03-04 08:00", 1);
    TDadosCheckin d;
    d.idAgenda = semVenda;
    d.idServico = 1;
    d.agora = QDateTime(QDate(2024, 3, 4), QTime(8, 0));
    RealizaCheckin(*dm->unConn, d);
    // State 1 is set by hand so that this slot stands in the same state as one in progress; its
    // absence from the lists below then comes from the missing sale and not from its state.
    AlteraSituacao(*dm->unConn, {semVenda}, 1);
    // The last argument plays the part of today. With today on the 6th, only the check-ins of the
    // chosen day, the 4th, are listed. In the next call the chosen day is today itself, so the
    // list runs onwards and Tuesday's slot joins it.
    EXPECT_EQ(ids(ListaAcompanhamento(*dm->unConn, QDate(2024, 3, 4), QDate(2024, 3, 6))), QVector<int>{segunda});
    EXPECT_EQ(ids(ListaAcompanhamento(*dm->unConn, QDate(2024, 3, 4), QDate(2024, 3, 4))),
              (QVector<int>{segunda, terca}));

    // Done flags with their employees, then ready even with the clipping not done.
    const TDBResult r = ListaAcompanhamento(*dm->unConn, QDate(2024, 3, 4), QDate(2024, 3, 6));
    TServicosPet s;
    // The services are saved under the id of the animal's row in agenda_pet, which is not the
    // slot's own id.
    s.idAgendaPet = r.value(0, QStringLiteral("id_agenda_pet")).toInt();
    // These three say which services the animal is to have; whether one was done is a separate
    // flag. The query below therefore expects the clipping still not done and without an employee,
    // although it is asked for.
    s.tosa = s.secagem = s.banho = true;
    s.banhoRealizado = true;
    s.pessoaBanho = cliente;
    GravaServicos(*dm->unConn, s);
    EXPECT_EQ(inteiro(QStringLiteral("SELECT count(*) FROM agenda_pet WHERE id = :p AND age_pet_banho_realizado AND "
                                     "id_pessoa_banho = :c AND NOT age_pet_tosa_realizada AND id_pessoa_tosa IS NULL"),
                      {P("p", s.idAgendaPet), P("c", cliente)}),
              1);
    s.banhoRealizado = false;
    // An employee of 0 means nobody and has to reach the table as NULL, which the next query
    // checks.
    s.pessoaBanho = 0;
    GravaServicos(*dm->unConn, s);
    EXPECT_EQ(inteiro(QStringLiteral("SELECT count(*) FROM agenda_pet WHERE id = :p AND id_pessoa_banho IS NULL"),
                      {P("p", s.idAgendaPet)}),
              1);
    // Being ready takes the slot out of the follow-up and puts it into the check-out list. The
    // 10:00 given here is the finishing time that must still be there after the check-out.
    MarcaProntos(*dm->unConn, {segunda}, QDateTime(QDate(2024, 3, 4), QTime(10, 0)));
    EXPECT_TRUE(ListaAcompanhamento(*dm->unConn, QDate(2024, 3, 4), QDate(2024, 3, 6)).isEmpty());

    // Check-out: one at a time, an empty identification accepted.
    EXPECT_EQ(ids(ListaCheckout(*dm->unConn)), QVector<int>{segunda});
    // The argument is the number of ticked animals: 0 and 2 give a refusal text, and 1 gives an
    // empty text, which means accepted.
    EXPECT_EQ(RecusaCheckout(0), QStringLiteral("Não foi marcado nenhum animal para check-out"));
    EXPECT_EQ(RecusaCheckout(2), QStringLiteral("Só é possível realizar o check-out de um animal por vez!"));
    EXPECT_TRUE(RecusaCheckout(1).isEmpty());
    // An identification of blanks only is stored as an empty string. The check-out writes its own
    // time, 11:00, beside the finishing time of 10:00 and does not replace it.
    RealizaCheckout(*dm->unConn, segunda, QStringLiteral("   "), QDateTime(QDate(2024, 3, 4), QTime(11, 0)));
    EXPECT_EQ(inteiro(QStringLiteral("SELECT count(*) FROM agenda a JOIN agenda_pet p ON p.id_agenda = a.id WHERE "
                                     "a.id = :a AND a.age_state = :s AND p.age_pet_identificacao_de_retirada = '' AND "
                                     "p.age_pet_checkout_data_hora = '2024-03-04 11:00' AND "
                                     "p.age_pet_finalizacao_data_hora = '2024-03-04 10:00'"),
                      {P("a", segunda), P("s", EstadoAgenda::Entregue)}),
              1);
    EXPECT_TRUE(ListaCheckout(*dm->unConn).isEmpty());
}

TEST_F(AgendaAcompanhamentoTest, OverviewFiltersByStoredState)
{
    const int recebidoId = recebido("2024-03-04 07:00", QDateTime(QDate(2024, 3, 4), QTime(7, 5)));
    const int reservado = slot("2024-03-04 07:30", 1);
    AlteraSituacao(*dm->unConn, {reservado}, 3);
    const int cancelado = slot("2024-03-04 08:00", 1);
    AlteraSituacao(*dm->unConn, {cancelado}, 9);
    const QDate dia(2024, 3, 4);
    // The filter names the states to show; 9, the cancelled one, is left out here and asked for by
    // itself further down.
    const QVector<int> padrao{0, 1, 2, 3, 4};
    const TDBResult todos = ListaGerencial(*dm->unConn, dia, dia, padrao);
    // The generation leaves free slots in state 0: they are listed with empty animal and customer.
    const QVector<int> lista = ids(todos);
    EXPECT_TRUE(lista.contains(recebidoId));
    EXPECT_TRUE(lista.contains(reservado));
    EXPECT_FALSE(lista.contains(cancelado));
    const int livres = inteiro("SELECT count(*) FROM agenda WHERE age_state = 0 AND age_start_age::date = "
                               "'2024-03-04'");
    // Of Monday's 8 slots, one is received, one reserved and one cancelled, which leaves 5 free.
    // The list holds those 5 plus the received and the reserved one, 7 in all.
    EXPECT_EQ(lista.size(), livres + 2);
    EXPECT_TRUE(ids(ListaGerencial(*dm->unConn, dia, dia, {0, 1, 2, 4})).indexOf(reservado) < 0);
    EXPECT_TRUE(ids(ListaGerencial(*dm->unConn, dia, dia, {9})).contains(cancelado));
    // Row 0 can be read without a search because the received slot is the only one in state 1.
    EXPECT_EQ(ListaGerencial(*dm->unConn, dia, dia, {1}).value(0, QStringLiteral("situacao")).toString(),
              QStringLiteral("Em Execução"));
    // No state ticked: nothing, and no SQL error.
    EXPECT_TRUE(ListaGerencial(*dm->unConn, dia, dia, {}).isEmpty());
}

TEST_F(AgendaAcompanhamentoTest, FollowUpWindowDoneFlagsAndOverviewWindow)
{
    // The window's search below is given no date, so the fixed clock is what makes it look at
    // Monday.
    DefineRelogioAgenda([] { return QDateTime(QDate(2024, 3, 4), QTime(9, 0)); });
    const int id = recebido("2024-03-04 07:00", QDateTime(QDate(2024, 3, 4), QTime(7, 5)));
    // The windows are looked up by class name in a register, so they have to be registered before
    // the first look-up.
    RegistraJanelasAgenda();
    // The window is created without a parent, so the unique_ptr owns it and destroys it at the end
    // of the test; the cast pointer below only borrows it.
    std::unique_ptr<QWidget> w0(JanelaRegistrada(QStringLiteral("TdfmAgendaAcompanhamentoAnimais"))->cria(nullptr));
    auto *w = qobject_cast<TdfmAgendaAcompanhamentoAnimais *>(w0.get());
    ASSERT_NE(w, nullptr);
    EXPECT_EQ(w->grid->rowCount(), 0); // empty until searched
    w->ProcurarHorarios();
    ASSERT_EQ(w->grid->rowCount(), 1);
    // The grid's filter row: the animal's cell typed with another name hides the row, its own name shows it.
    w->filtro->filtros[1]->setText(QStringLiteral("Bidu"));
    EXPECT_FALSE(w->filtro->Visivel(0));
    // The lower-case text matches the stored name "Rex", so the filter ignores case.
    w->filtro->filtros[1]->setText(QStringLiteral("rex"));
    EXPECT_TRUE(w->filtro->Visivel(0));
    w->filtro->filtros[1]->clear();
    // Ticking "Banho Realizado ?" and cancelling the employee look-up leaves it unticked, nobody named.
    w->escolheFuncionario = [] { return 0; };
    // The tick is handled at once, inside setCheckState, so the next lines can already check both
    // the cell and the table. Column 6 is the bath and column 9 the clipping.
    w->grid->item(0, 6)->setCheckState(Qt::Checked);
    EXPECT_EQ(w->grid->item(0, 6)->checkState(), Qt::Unchecked);
    EXPECT_EQ(inteiro(QStringLiteral("SELECT count(*) FROM agenda_pet WHERE id_agenda = :a AND NOT "
                                     "age_pet_banho_realizado AND id_pessoa_banho IS NULL"),
                      {P("a", id)}),
              1);
    w->escolheFuncionario = [this] { return int(cliente); };
    w->grid->item(0, 9)->setCheckState(Qt::Checked);
    EXPECT_EQ(w->grid->item(0, 9)->checkState(), Qt::Checked);
    EXPECT_EQ(inteiro(QStringLiteral("SELECT count(*) FROM agenda_pet WHERE id_agenda = :a AND age_pet_tosa_realizada "
                                     "AND id_pessoa_tosa = :c"),
                      {P("a", id), P("c", cliente)}),
              1);
    // The look-up would still return a person here, yet unticking must clear the employee to NULL
    // rather than ask for or keep one.
    w->grid->item(0, 9)->setCheckState(Qt::Unchecked);
    EXPECT_EQ(inteiro(QStringLiteral("SELECT count(*) FROM agenda_pet WHERE id_agenda = :a AND id_pessoa_tosa IS NULL"),
                      {P("a", id)}),
              1);

    // A reserved slot, and one whose state was never set (rows of older versions): the latter is never listed.
    AlteraSituacao(*dm->unConn, {slot("2024-03-04 08:30", 1)}, 3);
    // Lane 1 of 08:30 is reserved and lane 2 gets the NULL. A NULL equals no state, so this slot
    // is missing from the count of free ones as well as from the grid.
    sql("UPDATE agenda SET age_state = NULL WHERE age_start_age = '2024-03-04 08:30' AND age_sequencia = 2");
    std::unique_ptr<QWidget> g0(JanelaRegistrada(QStringLiteral("TdfmAgendaGerencial"))->cria(nullptr));
    auto *g = qobject_cast<TdfmAgendaGerencial *>(g0.get());
    ASSERT_NE(g, nullptr);
    const int livres =
        inteiro("SELECT count(*) FROM agenda WHERE age_state = 0 AND age_start_age::date = '2024-03-04'");
    // Counts the rows in the pale yellow that marks a reserved slot: one at first, none once the
    // reserved state is unticked.
    const auto amarelas = [g] {
        int n = 0;
        for (int r = 0; r < g->grid->rowCount(); ++r)
            n += g->grid->item(r, 0)->background().color() == QColor(255, 255, 204) ? 1 : 0;
        return n;
    };
    // No search was called: unlike the follow-up window, the overview fills itself when created,
    // so the slots must be prepared before that. Five free slots plus the received and the
    // reserved one make 7 rows.
    EXPECT_EQ(g->grid->rowCount(), livres + 2);
    EXPECT_EQ(amarelas(), 1);
    g->chkReservado->setChecked(false);
    g->ProcurarHorarios();
    EXPECT_EQ(g->grid->rowCount(), livres + 1);
    EXPECT_EQ(amarelas(), 0);
    for (QCheckBox *c : {g->chkCancelado, g->chkEntregue, g->chkReservado, g->chkExecucao, g->chkAberto, g->chkPronto})
        c->setChecked(false);
    // Stands ready to answer and record message boxes during the search. With no state ticked the
    // grid must simply be empty, and the empty record shows that the user was told nothing.
    TRespostaAutomatica resposta;
    g->ProcurarHorarios();
    EXPECT_EQ(g->grid->rowCount(), 0);
    EXPECT_TRUE(resposta.textos.isEmpty());
}

// The overview's column "T": the first letter of each allowed group of the slot; the navigator's day is searched.
TEST_F(AgendaAcompanhamentoTest, OverviewShowsTheAllowedGroupsInitials)
{
    DefineRelogioAgenda([] { return QDateTime(QDate(2024, 3, 4), QTime(9, 0)); });
    QVector<int> grupos;
    for (const char *g : {"TOSA", "BANHO"})
        grupos << inteiro(QStringLiteral("INSERT INTO grupo_produto (id, gru_pro_descricao) VALUES "
                                         "(gera_id('seq_grupo_produto_id'), :g) RETURNING id"),
                          {P("g", QString::fromLatin1(g))});
    TParametrosGeracao p;
    // One lane on Wednesday, index 2, closing at 07:30 leaves room for the 07:00 slot alone. SetUp
    // generated nothing for that day, so the overview must show exactly one row.
    p.quantidade = 1;
    p.dataInicial = QDate(2024, 3, 6);
    p.dataFinal = QDate(2024, 3, 6);
    p.dias[2] = true;
    p.tarde = false;
    p.finalManha = QTime(7, 30);
    p.grupos = grupos;
    ASSERT_EQ(VerificaGeracao(p), std::nullopt);
    ASSERT_TRUE(GeraHorarios(*dm->unConn, p, 1).isEmpty());
    RegistraJanelasAgenda();
    std::unique_ptr<QWidget> g0(JanelaRegistrada(QStringLiteral("TdfmAgendaGerencial"))->cria(nullptr));
    auto *g = qobject_cast<TdfmAgendaGerencial *>(g0.get());
    ASSERT_NE(g, nullptr);
    EXPECT_GT(g->grid->rowCount(), 1); // Monday's free slots
    // Choosing the day in the calendar is enough to run the search; ProcurarHorarios is not called
    // here.
    g->navegador->setSelectedDate(QDate(2024, 3, 6));
    ASSERT_EQ(g->grid->rowCount(), 1);
    EXPECT_EQ(g->grid->horizontalHeaderItem(2)->text(), QStringLiteral("T"));
    // TOSA was inserted and passed before BANHO, yet the letters read "BT", so they do not follow
    // the order in which the groups were given.
    EXPECT_EQ(g->grid->item(0, 2)->text(), QStringLiteral("BT"));
    // The slot is free, so its animal and customer cells stay empty while the group letters are
    // still shown.
    EXPECT_TRUE(g->grid->item(0, 1)->text().isEmpty());
    EXPECT_TRUE(g->grid->item(0, 3)->text().isEmpty());
}

// The check-out window: two ticked rows are refused before the panel opens; one ticked row with an empty
// identification is handed over, and the panel closes with the grid editable again.
TEST_F(AgendaAcompanhamentoTest, CheckoutWindowOneAnimalAtATimeEvenWithoutIdentification)
{
    // Continuar takes no time as an argument; the check-out time of 11:00 expected in the table
    // comes from this clock.
    DefineRelogioAgenda([] { return QDateTime(QDate(2024, 3, 4), QTime(11, 0)); });
    const int a = recebido("2024-03-04 07:00", QDateTime(QDate(2024, 3, 4), QTime(7, 5)));
    const int b = recebido("2024-03-04 07:30", QDateTime(QDate(2024, 3, 4), QTime(7, 35)));
    // Both animals have to be ready, because the check-out window lists only slots in that state.
    MarcaProntos(*dm->unConn, {a, b}, QDateTime(QDate(2024, 3, 4), QTime(10, 0)));
    RegistraJanelasAgenda();
    std::unique_ptr<QWidget> w0(JanelaRegistrada(QStringLiteral("TdfmAgendaCheckout"))->cria(nullptr));
    auto *w = qobject_cast<TdfmAgendaCheckout *>(w0.get());
    ASSERT_NE(w, nullptr);
    ASSERT_EQ(w->grid->rowCount(), 2);
    {
        // The automatic answers last only for this block, which gathers the two refusals in order:
        // first with nothing ticked, then with both rows ticked.
        TRespostaAutomatica ok;
        EXPECT_FALSE(w->RealizarCheckout());
        w->grid->item(0, 0)->setCheckState(Qt::Checked);
        w->grid->item(1, 0)->setCheckState(Qt::Checked);
        EXPECT_FALSE(w->RealizarCheckout());
        EXPECT_EQ(ok.textos, (QStringList{QStringLiteral("Não foi marcado nenhum animal para check-out"),
                                          QStringLiteral("Só é possível realizar o check-out de um animal por vez!")}));
    }
    EXPECT_TRUE(w->pnlRetirante->isHidden());
    EXPECT_TRUE(w->grid->isEnabled());
    // The slot's id is kept in the first cell's user data and has to be read now, since the
    // check-out reloads the grid and this row disappears.
    const int entregue = w->grid->item(1, 0)->data(Qt::UserRole).toInt();
    w->grid->item(0, 0)->setCheckState(Qt::Unchecked);
    ASSERT_TRUE(w->RealizarCheckout());
    EXPECT_FALSE(w->pnlRetirante->isHidden());
    EXPECT_FALSE(w->grid->isEnabled());
    // Going back closes the panel but keeps the tick, so the next RealizarCheckout succeeds
    // without ticking the row again.
    w->Voltar();
    EXPECT_TRUE(w->pnlRetirante->isHidden());
    EXPECT_TRUE(w->grid->isEnabled());
    ASSERT_TRUE(w->RealizarCheckout());
    w->edIdentificacao->setText(QStringLiteral("  "));
    w->Continuar();
    EXPECT_TRUE(w->pnlRetirante->isHidden());
    EXPECT_TRUE(w->grid->isEnabled());
    EXPECT_EQ(inteiro(QStringLiteral("SELECT count(*) FROM agenda a JOIN agenda_pet p ON p.id_agenda = a.id WHERE "
                                     "a.id = :a AND a.age_state = :s AND p.age_pet_identificacao_de_retirada = '' AND "
                                     "p.age_pet_checkout_data_hora = '2024-03-04 11:00'"),
                      {P("a", entregue), P("s", EstadoAgenda::Entregue)}),
              1);
    ASSERT_EQ(w->grid->rowCount(), 1);
    // The row that is left must be the other animal, which proves that the ticked row was handed
    // over and not merely the first one.
    EXPECT_NE(w->grid->item(0, 0)->data(Qt::UserRole).toInt(), entregue);
}

TEST_F(AgendaAcompanhamentoTest, DeliveredTemplatesPrintTheirVariablesAndRows)
{
    DefineRelogioAgenda([] { return QDateTime(QDate(2024, 3, 4), QTime(9, 0)); });
    const int id = recebido("2024-03-04 07:00", QDateTime(QDate(2024, 3, 4), QTime(7, 5)));
    const QMap<int, QByteArray> modelos = ModelosAgenda();
    // A QMap returns its keys in ascending order, so the list can be compared directly.
    EXPECT_EQ(modelos.keys(), (QList<int>{44, 45, 46, 59, 60}));
    TReportStore store;
    RegistraRelatoriosAgenda(store);
    // Prints one template and returns the text of its first page. The variables and the data must
    // be in place before prepare(), which lays out the pages. Each call builds its own report, so
    // no variable of an earlier print remains in the next.
    auto imprime = [&](int n, const QVariantMap &v) {
        TReport r;
        r.loadFromXml(modelos.value(n));
        for (auto it = v.begin(); it != v.end(); ++it)
            r.setVariable(it.key(), it.value());
        EXPECT_TRUE(store.provide(n, r, v));
        r.prepare();
        return r.prepared().pageText(0).join(QLatin1Char('\n'));
    };
    // Text variables carry their own single quotes, as in 'TOSA'; the ticket prints the service
    // without them.
    const QString ticket =
        imprime(44, {{QStringLiteral("id_agenda"), id}, {QStringLiteral("lista_servicos"), QStringLiteral("'TOSA'")}});
    EXPECT_TRUE(ticket.contains(QStringLiteral("Animal: Rex"))) << ticket.toStdString();
    EXPECT_TRUE(ticket.contains(QStringLiteral("Serviços: TOSA"))) << ticket.toStdString();
    EXPECT_TRUE(ticket.contains(QStringLiteral("Entrega: 12:00"))) << ticket.toStdString();

    // The day's free slots, filtered to 07:30 - 08:00.
    const QString dia = imprime(59, {{QStringLiteral("filtra_hora"), true},
                                     {QStringLiteral("hora_inicial"), QStringLiteral("'07:30'")},
                                     {QStringLiteral("hora_final"), QStringLiteral("'08:00'")}});
    EXPECT_TRUE(dia.contains(QStringLiteral("07:30"))) << dia.toStdString();
    EXPECT_TRUE(dia.contains(QStringLiteral("08:00"))) << dia.toStdString();
    // Both limits belong to the range: 07:30 and 08:00 are printed, and 08:30 is the first one
    // left out.
    EXPECT_FALSE(dia.contains(QStringLiteral("08:30"))) << dia.toStdString();

    const QString acompanhamento = imprime(45, {});
    EXPECT_TRUE(acompanhamento.contains(QStringLiteral("Rex"))) << acompanhamento.toStdString();

    // A day of the board without the done ones: the ready slot is left out.
    MarcaProntos(*dm->unConn, {id}, QDateTime(QDate(2024, 3, 4), QTime(9, 30)));
    // With pFrente and pTodos both '0' the ready slots are hidden. The next print has pFrente as
    // '1' and no pTodos, and shows the same slot as "Pronto".
    const QString interno = imprime(60, {{QStringLiteral("pData"), QStringLiteral("'2024-03-04'")},
                                         {QStringLiteral("pFrente"), QStringLiteral("0")},
                                         {QStringLiteral("pTodos"), QStringLiteral("0")}});
    EXPECT_TRUE(interno.contains(QStringLiteral("AGENDA DO DIA 04/03/2024"))) << interno.toStdString();
    EXPECT_FALSE(interno.contains(QStringLiteral("Pronto"))) << interno.toStdString();
    const QString frente = imprime(60, {{QStringLiteral("pData"), QStringLiteral("'2024-03-04'")},
                                        {QStringLiteral("pFrente"), QStringLiteral("1")}});
    EXPECT_TRUE(frente.contains(QStringLiteral("Pronto"))) << frente.toStdString();
    // The overview's print: the day given as its first and last date, each in single quotes.
    const QString gerencial = imprime(60, {{QStringLiteral("hora_inicial"), QStringLiteral("'2024-03-04'")},
                                           {QStringLiteral("hora_final"), QStringLiteral("'2024-03-04'")}});
    // For this template hora_inicial and hora_final hold dates, whereas template 59 takes times
    // under the same names. Neither pFrente nor pTodos is given, and the ready slot is printed.
    EXPECT_TRUE(gerencial.contains(QStringLiteral("AGENDA DO DIA 04/03/2024"))) << gerencial.toStdString();
    EXPECT_TRUE(gerencial.contains(QStringLiteral("Pronto"))) << gerencial.toStdString();
    const QString outroDia = imprime(60, {{QStringLiteral("hora_inicial"), QStringLiteral("'2024-03-05'")},
                                          {QStringLiteral("hora_final"), QStringLiteral("'2024-03-05'")}});
    // The clock still stands on the 4th, so the missing slot shows that the day printed comes from
    // the two variables and not from the current date.
    EXPECT_FALSE(outroDia.contains(QStringLiteral("Pronto"))) << outroDia.toStdString();
}
