// The weekly board as the clerk uses it: the week navigation, a new slot from the day's menu, opening a day and
// its marks.
#include "scheduling/unAgendaSemanal.h"
#include "scheduling/unAgenda_NovoEditar.h"

#include "core/uJanelas.h"
#include "scheduling/uAgendaRegras.h"
#include "scheduling/uJanelasAgenda.h"
#include "testing/DMTeste.h"
#include "testing/RespostaAutomatica.h"

#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QSpinBox>
#include <QStackedWidget>
#include <QTableWidget>

// Fixture that pins the agenda's clock to Wednesday 30 December 2026, 10:00, so that a window
// opened in a test lands on a known week: ISO week 53, Monday 28 December 2026 to Sunday 3 January
// 2027.
class AgendaSemanalJanelaTest : public TTesteComDM
{
protected:
    void SetUp() override
    {
        KIVO_REQUIRE_DATABASE();
        prepara(bdEsquema);
        // Set before the test body builds its window, because the opening week is taken from this
        // clock.
        DefineRelogioAgenda([] { return QDateTime(QDate(2026, 12, 30), QTime(10, 0)); });
    }
    void TearDown() override
    {
        // The clock is set through a free function and not held by the fixture, so it would
        // outlive the test; the empty function takes the fixed one away again.
        DefineRelogioAgenda({});
        TTesteComDM::TearDown();
    }
};

TEST_F(AgendaSemanalJanelaTest, OpensOnTodaysIsoWeekAndStopsAtTheLast)
{
    // The window is reached through the registry by its class name, so this test also covers the
    // registration and the factory function.
    RegistraJanelasAgenda();
    const TJanelaRegistrada *j = JanelaRegistrada(QStringLiteral("TfrmAgendaSemanal"));
    ASSERT_NE(j, nullptr);
    // Created without a Qt parent, so nothing else deletes it and the unique_ptr owns it.
    std::unique_ptr<QWidget> w0(j->cria(nullptr));
    auto *w = qobject_cast<TfrmAgendaSemanal *>(w0.get());
    ASSERT_NE(w, nullptr);
    EXPECT_EQ(w->windowTitle(), QStringLiteral("Agenda Semanal"));
    // 30 December 2026 is in week 53 of 2026.
    EXPECT_EQ(w->edAno->value(), 2026);
    EXPECT_EQ(w->lblSemana->text(), QStringLiteral("53"));
    // datas[] counts from 0 for Monday to 6 for Sunday; this week crosses the new year, so its
    // last day shows 2027 while the year field stays at 2026.
    EXPECT_EQ(w->datas[0]->text(), QStringLiteral("28/12/2026"));
    EXPECT_EQ(w->datas[6]->text(), QStringLiteral("03/01/2027"));
    // At the last week the step forward stays put and does not roll over to week 1 of 2027.
    w->SemanaSeguinte();
    EXPECT_EQ(w->lblSemana->text(), QStringLiteral("53"));
    // 2025 has 52 weeks, so the week number 53 kept from 2026 has to come down to 52.
    w->edAno->setValue(2025);
    EXPECT_EQ(w->lblSemana->text(), QStringLiteral("52"));
    w->SemanaSeguinte();
    EXPECT_EQ(w->lblSemana->text(), QStringLiteral("52"));
    w->SemanaAnterior();
    EXPECT_EQ(w->lblSemana->text(), QStringLiteral("51"));
    // DiaCerto counts days from 1 for Monday: week 1 of 2025 starts on 30 December 2024, and 50
    // weeks later is 15 December 2025.
    EXPECT_EQ(w->DiaCerto(1), QDate(2025, 12, 15));
}

TEST_F(AgendaSemanalJanelaTest, NewSlotsFromTheDayMenuAndTheFixedWeek)
{
    TfrmAgendaSemanal w;
    w.show();
    // Tuesday of week 53 of 2026.
    w.grids[1]->setFocus();
    // Days count from 1 while the grids count from 0, so day 2 is grids[1].
    w.SelecionaDia(2);
    // The grid is still empty, so no row offers a start time and the slot gets 07:00.
    w.CriarNovoHorarioVazio();
    ASSERT_EQ(w.grids[1]->rowCount(), 1);
    EXPECT_EQ(w.grids[1]->item(0, 3)->text(), QStringLiteral("07:00"));
    // With the 07:00 row current, the next new slot takes that start and the following sequence,
    // 2.
    w.grids[1]->setCurrentCell(0, 1);
    w.CriarNovoHorarioVazio();
    EXPECT_EQ(w.grids[1]->rowCount(), 2);
    EXPECT_EQ(valor(QStringLiteral("SELECT string_agg(to_char(age_start_age, 'YYYY-MM-DD HH24:MI') || '/' || "
                                   "age_sequencia, ',' ORDER BY age_sequencia) FROM agenda")),
              QStringLiteral("2026-12-29 07:00/1,2026-12-29 07:00/2"));

    // The fixed week has no slots yet, so the grid empties although both rows above are still in
    // the table.
    w.setModoFixo(true);
    EXPECT_EQ(w.grids[1]->rowCount(), 0);
    // isVisible is false for every child of a hidden window, so this check means something because
    // show() was called above.
    EXPECT_FALSE(w.datas[1]->isVisible());
    w.SelecionaDia(3);
    w.CriarNovoHorarioVazio();
    // Day 3 of the fixed week is stored as Wednesday 3 January 2001, whatever week the board
    // showed before.
    EXPECT_EQ(conta(QStringLiteral("SELECT count(*) FROM agenda WHERE age_start_age = '2001-01-03 07:00'")), 1);
}

TEST_F(AgendaSemanalJanelaTest, DayDetailMarksAndReadyTwice)
{
    // Inserted before the window is built so that it is there on the first load; 31 December is a
    // Thursday, hence grids[3] and day 4 below.
    admin->exec(QStringLiteral("INSERT INTO agenda (id, id_ti_agenda, age_start_age, age_finish, age_sequencia, "
                               "age_caption, age_prioridade) VALUES (gera_id('seq_agenda_id'), 13002, "
                               "'2026-12-31 09:00', '2026-12-31 09:00', 1, 'REX (MARIA)', 1)"));
    TfrmAgendaSemanal w;
    w.show();
    ASSERT_EQ(w.grids[3]->rowCount(), 1);
    w.grids[3]->setCurrentCell(0, 1);
    ASSERT_TRUE(w.AbreDia(4));
    EXPECT_EQ(w.lblDiaCaption->text(), QStringLiteral("QUINTA-FEIRA (Agenda da SEMANA)"));
    ASSERT_EQ(w.gridDetalhe->rowCount(), 1);
    EXPECT_EQ(w.gridDetalhe->item(0, 1)->text(), QStringLiteral("REX (MARIA)"));
    // Priority rows are drawn in bold red.
    EXPECT_TRUE(w.gridDetalhe->item(0, 1)->font().bold());
    EXPECT_EQ(w.gridDetalhe->item(0, 1)->foreground().color(), QColor(Qt::red));
    w.ProntoClick();
    EXPECT_EQ(w.gridDetalhe->item(0, 5)->text(), QStringLiteral("Pronto"));
    // The second click leaves the state null and not 0, which shows as an empty cell.
    w.ProntoClick();
    EXPECT_EQ(w.gridDetalhe->item(0, 5)->text(), QString());
    EXPECT_EQ(conta(QStringLiteral("SELECT count(*) FROM agenda WHERE age_state IS NULL")), 1);
    w.LigouClick();
    EXPECT_EQ(w.gridDetalhe->item(0, 6)->text(), QStringLiteral("X"));
    w.Voltar();
    EXPECT_EQ(w.paginas->currentIndex(), 0);
}

TEST_F(AgendaSemanalJanelaTest, DataPageNewAnimalForTheSlotsPerson)
{
    // Each row refers to the ones before it, so the order of the inserts matters. The slot has no
    // address and therefore no person, which is what makes the first attempt below fail.
    admin->execScript(QStringLiteral(
        "INSERT INTO pessoa (id, pes_nome) VALUES (9101, 'MARIA');"
        "INSERT INTO pessoa_endereco (id, id_pessoa, id_ti_tipo_endereco) VALUES (9201, 9101, 2001);"
        "INSERT INTO propriedade_grupo (id, prop_gru_descricao) VALUES (9301, 'ANIMAIS');"
        "INSERT INTO propriedade_subgrupo (id, id_propriedade_grupo, prop_sub_descricao) VALUES (9401, 9301, 'CAO');"
        "INSERT INTO propriedade (id, id_propriedade_subgrupo, prop_descricao) VALUES (9501, 9401, 'POODLE');"
        "INSERT INTO agenda (id, id_ti_agenda, age_start_age, age_finish, age_sequencia, id_pessoa_endereco) VALUES "
        "(gera_id('seq_agenda_id'), 13002, '2026-12-31 09:00', '2026-12-31 09:00', 1, NULL);"));
    TfrmAgendaSemanal w;
    w.show();
    w.grids[3]->setCurrentCell(0, 1);
    ASSERT_TRUE(w.AbreDia(4));
    w.AlterarDados();
    {
        // Collects the message texts while it is in scope; the block ends it before the part that
        // should succeed.
        TRespostaAutomatica resposta;
        EXPECT_FALSE(w.IncluirAnimal());
        ASSERT_EQ(resposta.textos.size(), 1);
        EXPECT_EQ(resposta.textos[0], QStringLiteral("Selecione uma pessoa!"));
    }
    // Person and address are set directly on the window, standing in for the user's choice.
    w.pessoaId = 9101;
    w.enderecoId = 9201;
    // Replaces the opening of the dialog: the function fills in the form and saves it, and its
    // result tells the window whether an animal was created. findData gives -1 for a missing item,
    // which would leave the combo without a selection.
    w.abreNovoAnimal = [](TdfmAgenda_PropriedadeCadRapido &r) {
        r.cbPropriedade->setCurrentIndex(r.cbPropriedade->findData(9501));
        r.edNome->setText(QStringLiteral("BIDU"));
        return r.Salvar();
    };
    ASSERT_TRUE(w.IncluirAnimal());
    EXPECT_EQ(w.edAnimal->text(), QStringLiteral("BIDU(MARIA)"));
    w.SalvarDados();
    // The join yields a row only when the slot refers to the newly created animal, so the link is
    // checked along with the caption and the address.
    EXPECT_EQ(valor(QStringLiteral("SELECT pp.pes_pro_nome || '|' || a.age_caption || '|' || a.id_pessoa_endereco FROM "
                                   "agenda a JOIN pessoa_propriedade pp ON pp.id = a.id_pessoa_propriedade")),
              QStringLiteral("BIDU|BIDU(MARIA)|9201"));
}
