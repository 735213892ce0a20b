// The slot maintenance window and the services register as a clerk drives them, on the installed schema.
#include "scheduling/unAgendaCriacaoHorarios.h"
#include "scheduling/unAgendaServicos.h"
#include "testing/DMTeste.h"
#include "testing/RespostaAutomatica.h"

#include <QCheckBox>
#include <QDateEdit>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QSpinBox>
#include <QTableWidget>
#include <QTest>
#include <QTimeEdit>

#include <gtest/gtest.h>

// Drives the two windows through their own widgets and then compares the grid with the tables. The
// fixture logs in user 1 and stops the schedule's clock on Monday 4 March 2024 at 08:00, so the
// default dates and the generated slots are the same on any day the tests run. Message boxes are
// answered by a TRespostaAutomatica object, which acts while it is in scope and keeps the titles
// and texts for checking. The clock is put back after each test because it is shared state outside
// the window.
class AgendaJanelasTest : public TTesteComDM
{
protected:
    void SetUp() override
    {
        KIVO_REQUIRE_DATABASE();
        prepara(bdEsquema);
        dm->ConfiguraUser(1, QStringLiteral("Administrador"));
        DefineRelogioAgenda([] { return QDateTime(QDate(2024, 3, 4), QTime(8, 0)); });
    }
    void TearDown() override
    {
        // Done before the base class clears up, so the fixed clock cannot leak into another test.
        DefineRelogioAgenda({});
        TTesteComDM::TearDown();
    }
};

TEST_F(AgendaJanelasTest, GeneratingOneMondayWithQuantityTwoFromTheWindow)
{
    auto *w = new TdfmAgendaCriacaoHorarios;
    w->show();
    // The default range runs from the clock's day to seven days later.
    EXPECT_EQ(w->dtInicialGeracao->date(), QDate(2024, 3, 4));
    EXPECT_EQ(w->dtFinalGeracao->date(), QDate(2024, 3, 11));
    EXPECT_EQ(w->edQuantidade->value(), 0);
    // One day and one ticked weekday keep the expected number of slots small enough to work out by
    // hand.
    w->dtFinalGeracao->setDate(QDate(2024, 3, 4));
    w->chlDiasDaSemana->item(0)->setCheckState(Qt::Checked); // Segunda
    {
        // Quantity 0 is refused and nothing is written.
        TRespostaAutomatica r;
        w->btnGerar->click();
        ASSERT_EQ(r.textos.size(), 1);
        EXPECT_EQ(r.textos[0], QStringLiteral("Quantidade não pode ser menor ou igual zero!"));
        EXPECT_EQ(conta("SELECT count(*) FROM agenda"), 0);
    }
    w->edQuantidade->setValue(2);
    w->btnGerar->click();
    // 8 morning starts (07:00 to 10:30) plus 6 afternoon starts (13:00 to 15:30) make 14, and
    // quantity 2 doubles them to 28.
    EXPECT_EQ(conta("SELECT count(*) FROM agenda"), 28);
    // Slots with the same start are told apart by their sequence, here 1 and 2.
    EXPECT_EQ(conta("SELECT count(*) FROM agenda WHERE age_start_age = '2024-03-04 07:00' AND age_sequencia IN (1, "
                    "2)"),
              2);
    // The generation must finish its transaction; one left open would hold its locks while the
    // window stays on screen.
    EXPECT_FALSE(DM->unConn->inTransaction());
    ASSERT_EQ(w->grdAgenda->rowCount(), 28);
    // Latest first: the afternoon's last start.
    EXPECT_EQ(w->grdAgenda->item(0, 4)->text(), QStringLiteral("15:30"));
    // Column 1 shows the weekday and column 10 the label of the slot's state.
    EXPECT_EQ(w->grdAgenda->item(0, 1)->text(), QStringLiteral("Segunda"));
    EXPECT_EQ(w->grdAgenda->item(0, 10)->text(), QStringLiteral("Aberto"));
    w->close();
}

TEST_F(AgendaJanelasTest, RemovingTickedSlotsKeepsTheOccupiedOnes)
{
    auto *w = new TdfmAgendaCriacaoHorarios;
    w->show();
    w->dtFinalGeracao->setDate(QDate(2024, 3, 4));
    w->chlDiasDaSemana->item(0)->setCheckState(Qt::Checked);
    // With the afternoon off and the morning cut to 07:00-08:00, the half-hour interval leaves two
    // slots: 07:00 and 07:30.
    w->chGeraPeriodoTarde->setChecked(false);
    w->dtFinalManha->setTime(QTime(8, 0));
    w->edQuantidade->setValue(1);
    w->btnGerar->click();
    ASSERT_EQ(w->grdAgenda->rowCount(), 2);
    // The 07:30 slot (first row) has been taken by a customer meanwhile.
    admin->exec(QStringLiteral("INSERT INTO pessoa (id, pes_nome, pes_tipo_pessoa) VALUES (900, 'MARIA', 'F')"));
    admin->exec(QStringLiteral("INSERT INTO pessoa_endereco (id, id_pessoa, id_ti_tipo_endereco) VALUES (900, 900, "
                               "2001)"));
    // The change goes through the admin connection, behind the window's back: its grid still dates
    // from the generation. The removal therefore has to check the table and not what the row
    // displays.
    admin->exec(QStringLiteral("UPDATE agenda SET id_pessoa_endereco = 900 WHERE age_start_age = '2024-03-04 07:30'"));
    {
        // A No must delete nothing, even with the rows ticked.
        TRespostaAutomatica nao(mrNo);
        w->btnSelecionarTodos->setChecked(true);
        w->btnRemoverHorarios->click();
        EXPECT_EQ(nao.titulos.value(0), QStringLiteral("Exclusão de Horários"));
    }
    EXPECT_EQ(conta("SELECT count(*) FROM agenda"), 2);
    {
        TRespostaAutomatica sim(mrYes);
        // Setting a checked button to checked again emits no signal in Qt, so it is released first
        // to make the second tick take effect.
        w->btnSelecionarTodos->setChecked(false);
        w->btnSelecionarTodos->setChecked(true);
        w->btnRemoverHorarios->click();
    }
    // 07:00 was free and is gone; 07:30 has a customer address and stays, although it was ticked
    // too.
    EXPECT_EQ(valor("SELECT string_agg(to_char(age_start_age, 'HH24:MI'), ',') FROM agenda"), QStringLiteral("07:30"));
    EXPECT_EQ(w->grdAgenda->rowCount(), 1);
    w->close();
}

TEST_F(AgendaJanelasTest, SelectAllTicksOnlyTheRowsTheFilterShows)
{
    auto *w = new TdfmAgendaCriacaoHorarios;
    w->show();
    w->dtFinalGeracao->setDate(QDate(2024, 3, 4));
    w->chlDiasDaSemana->item(0)->setCheckState(Qt::Checked);
    w->edQuantidade->setValue(2);
    w->btnGerar->click();
    ASSERT_EQ(w->grdAgenda->rowCount(), 28);
    auto *localizar = w->findChild<QLineEdit *>(QStringLiteral("edLocalizar"));
    ASSERT_NE(localizar, nullptr) << "the slot listing has a find panel";
    // Typed as key events, so the find panel filters as it does for a clerk.
    QTest::keyClicks(localizar, QStringLiteral("07:00"));
    w->btnSelecionarTodos->setChecked(true);
    int marcados = 0, vistos = 0;
    // Hidden rows are visited as well: a tick on a row the filter hides would be counted and break
    // the total.
    for (int r = 0; r < w->grdAgenda->rowCount(); ++r)
    {
        vistos += w->grdAgenda->isRowHidden(r) ? 0 : 1;
        marcados += w->grdAgenda->item(r, 0)->checkState() == Qt::Checked ? 1 : 0;
        if (w->grdAgenda->item(r, 0)->checkState() == Qt::Checked)
        {
            EXPECT_EQ(w->grdAgenda->item(r, 4)->text(), QStringLiteral("07:00"));
        }
    }
    EXPECT_EQ(vistos, 2) << "the two lanes of 07:00";
    // 26 of the 28 rows are hidden, and none of them may be ticked, since a removal would then
    // take slots the clerk cannot see.
    EXPECT_EQ(marcados, 2);
    w->close();
}

TEST_F(AgendaJanelasTest, ServicesRegisterSavesClippingAndBathOnlyForIndividualServices)
{
    auto *w = new TdfmAgendaServicos;
    w->show();
    EXPECT_EQ(w->btnFechar->text(), QStringLiteral("Fechar"));
    struct Caso
    {
        // One attempt to save a service, with the message expected when it is refused.
        const char *descricao;
        int ordem;
        bool individual;
        const char *recusa; // nullptr: saved
    };
    // A description of blanks counts as empty. The order field accepts -1, so it is the save that
    // has to refuse it; 0 is allowed.
    const Caso casos[] = {
        {"   ", 0, false, "Não é permitido gravar um serviço para agenda com a descrição vazia!"},
        {"BANHO", -1, false, "A ordem do serviço não pode ser negativa!"},
        {"BANHO E TOSA", 0, true, nullptr},
        {"HIDRATACAO", 2, false, nullptr},
    };
    for (const Caso &c : casos)
    {
        SCOPED_TRACE(c.descricao);
        w->btnNovoClick();
        // While a service is being edited the same button cancels; its caption tells which of the
        // two it does.
        EXPECT_EQ(w->btnFechar->text(), QStringLiteral("Cancelar"));
        // Clipping starts disabled because a new service is not yet individual.
        EXPECT_FALSE(w->chTosa->isEnabled());
        QTest::keyClicks(w->edDescricao, QString::fromLatin1(c.descricao));
        w->edOrdem->setValue(c.ordem);
        // The boxes are ticked while individual; unticking individual clears them unless it stays ticked.
        w->chIndividual->setChecked(true);
        w->chTosa->setChecked(true);
        w->chBanho->setChecked(true);
        // For HIDRATACAO this unticks the box and must clear both others; for BANHO E TOSA it
        // stays ticked and they keep their values.
        w->chIndividual->setChecked(c.individual);
        TRespostaAutomatica r;
        w->btnSalvar->click();
        if (c.recusa)
        {
            ASSERT_EQ(r.textos.size(), 1);
            EXPECT_EQ(r.textos[0], QString::fromUtf8(c.recusa));
            // A refused save leaves the window in editing, so the entry is cancelled before the
            // next case starts a new one.
            w->btnFecharClick();
        }
        else
            EXPECT_TRUE(r.textos.isEmpty());
        EXPECT_EQ(w->btnFechar->text(), QStringLiteral("Fechar"));
    }
    // Flags and order are joined without separators: "truetruetrue0" is individual, clipping,
    // bath, then order 0. The two refused cases have left no row.
    EXPECT_EQ(valor("SELECT string_agg(ser_age_descricao || ':' || ser_age_individual || ser_age_tosa || "
                    "ser_age_banho || ser_age_ordem, ';' ORDER BY id) FROM servico_agenda"),
              QStringLiteral("BANHO E TOSA:truetruetrue0;HIDRATACAO:falsefalsefalse2"));
    EXPECT_EQ(w->grdServicos->rowCount(), 2);

    // The first service is linked to a product: its removal fails and is told; the second one goes.
    const int produto = admin
                            ->exec(QStringLiteral("INSERT INTO produto (pro_codigo, pro_descricao, "
                                                  "id_unidade_medida) VALUES ('PCT', 'PACOTE', 2) RETURNING id"))
                            .rows[0][0]
                            .toInt();
    // The lowest id is BANHO E TOSA, saved first, which is also row 0 of the grid.
    admin->exec(QStringLiteral("INSERT INTO produto_servico_agenda (id, id_produto, id_servico_agenda) SELECT 1, %1, "
                               "min(id) FROM servico_agenda")
                    .arg(produto));
    w->grdServicos->setCurrentCell(0, 1);
    {
        TRespostaAutomatica sim(mrYes);
        w->btnRemover->click();
        // The first text is the question and the second the failure.
        ASSERT_EQ(sim.textos.size(), 2);
        EXPECT_EQ(sim.titulos[0], QStringLiteral("Remover serviço"));
        EXPECT_TRUE(
            sim.textos[1].startsWith(QStringLiteral("Houve uma inconsistência durante o processo. Mensagem: ")));
    }
    // The failed delete must be rolled back at once; PostgreSQL refuses further commands in a
    // transaction after an error.
    EXPECT_FALSE(DM->unConnAux->inTransaction());
    EXPECT_EQ(conta("SELECT count(*) FROM servico_agenda"), 2);
    // Row 1 is HIDRATACAO, which no product refers to, so its removal goes through.
    w->grdServicos->setCurrentCell(1, 1);
    {
        TRespostaAutomatica sim(mrYes);
        w->btnRemover->click();
    }
    EXPECT_EQ(valor("SELECT string_agg(ser_age_descricao, ',') FROM servico_agenda"), QStringLiteral("BANHO E TOSA"));
    EXPECT_EQ(w->grdServicos->rowCount(), 1);
    w->close();
}
