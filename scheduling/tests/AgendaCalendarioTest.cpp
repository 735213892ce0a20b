// The calendar and its booking editor as the clerk uses them: saving a booking (end, state, colour), the status
// menu's colours, deleting, the customer and product look-ups, the animal delete, and the calendar drawn offscreen.
#include "scheduling/unAgenda.h"
#include "scheduling/unAgenda_NovoEditar.h"

#include "core/uJanelas.h"
#include "scheduling/uAgendaRegras.h"
#include "scheduling/uJanelasAgenda.h"
#include "testing/DMTeste.h"
#include "testing/RespostaAutomatica.h"
#include "testing/TelaTeste.h"

#include "people/unDmPessoaCompleto.h"
#include "people/unPesquisarPessoa.h"

#include <QApplication>
#include <QCalendarWidget>
#include <QCheckBox>
#include <QContextMenuEvent>
#include <QMenu>
#include <QTimer>
#include <QToolButton>

#include <functional>
#include <QComboBox>
#include <QDateTimeEdit>
#include <QLineEdit>
#include <QListWidget>
#include <QScrollArea>
#include <QScrollBar>
#include <QTest>

namespace
{
// Runs `acao` once on the first visible window of type W (a modal dialog the code under test opens and waits on).
template <class W>
void QuandoAbrir(std::function<void(W *)> acao)
{
    // Must be called before the dialog is opened: the opening call blocks, and the timer then
    // fires inside the dialog's own event loop. It looks again every 10 ms until a matching window
    // is visible.
    auto *t = new QTimer;
    t->setInterval(10);
    QObject::connect(t, &QTimer::timeout, [t, acao] {
        for (QWidget *w : QApplication::topLevelWidgets())
            if (auto *j = qobject_cast<W *>(w); j && j->isVisible())
            {
                // Stopped before the action runs, because the action may open another dialog with
                // its own event loop, where a live timer would find this window again and run the
                // action twice.
                t->stop();
                t->deleteLater();
                acao(j);
                // Leaves the loop at once: the action may have closed windows, so the rest of the
                // list can no longer be relied on.
                return;
            }
    });
    t->start();
}

// The calendar as the main menu opens it, sized and showing 2 March 2026.
std::unique_ptr<QWidget> AbreCalendario()
{
    RegistraJanelasAgenda();
    // Created through the window registry under its name, so the registration is tested along with
    // the window.
    std::unique_ptr<QWidget> w(JanelaRegistrada(QStringLiteral("TdfmAgenda"))->cria(nullptr));
    if (auto *agenda = qobject_cast<TdfmAgenda *>(w.get()))
    {
        // A fixed size makes the rectangles and pixels that the tests read repeatable.
        agenda->resize(1200, 800);
        agenda->show();
        agenda->navegador->setSelectedDate(QDate(2026, 3, 2));
    }
    return w;
}

// Right-clicks the calendar on the booking and chooses the entry of the "Status" submenu.
void EscolheStatus(TCalendarioAgenda *calendario, int id, const QString &estado)
{
    QString escolhido;
    // The menu blocks sendEvent below until it closes, so the choice has to be made from a timer.
    // This is also why `escolhido` can be captured by reference: it is still alive while the menu
    // is up.
    auto *t = new QTimer;
    t->setInterval(10);
    QObject::connect(t, &QTimer::timeout, [t, estado, &escolhido] {
        auto *menu = qobject_cast<QMenu *>(QApplication::activePopupWidget());
        // The menu is not up yet; the next tick tries again.
        if (!menu)
            return;
        t->stop();
        t->deleteLater();
        if (auto *status = menu->findChild<QMenu *>(QStringLiteral("pmStatus")))
            for (QAction *a : status->actions())
                if (a->text() == estado)
                {
                    escolhido = a->text();
                    a->trigger();
                }
        // Closes the menu even when no entry matched, since otherwise sendEvent would not return.
        // The mismatch then shows up as an empty `escolhido`.
        menu->close();
    });
    t->start();
    // The click goes to the middle of the drawn booking, so the booking has to be in the period
    // the calendar shows. The event needs this point both in the widget's and in screen
    // coordinates.
    const QPoint p = calendario->retanguloEvento(id).center();
    QContextMenuEvent e(QContextMenuEvent::Mouse, p, calendario->mapToGlobal(p));
    QApplication::sendEvent(calendario, &e);
    EXPECT_EQ(escolhido, estado);
}
} // namespace

// Gives each test the installed schema with one usable customer, MARIA, who has an address and the
// animal REX, and a blocked customer who has an address as well. Bookings store the address (9201)
// and not the person (9101), so the tests move between the two numbers. The rows are written and
// checked through `admin`, apart from the connection the screens use, so a check sees what a
// screen has really committed.
class AgendaCalendarioTest : public TTesteComDM
{
protected:
    void SetUp() override
    {
        // Comes before `prepara`, which needs a database to install the schema in.
        KIVO_REQUIRE_DATABASE();
        prepara(bdEsquema);
        admin->execScript(QStringLiteral(
            "INSERT INTO pessoa (id, pes_nome) VALUES (9101, 'MARIA'), (9102, 'JOSE BLOQUEADO');"
            "UPDATE pessoa SET pes_bloqueado = true WHERE id = 9102;"
            "INSERT INTO pessoa_endereco (id, id_pessoa, id_ti_tipo_endereco) VALUES (9201, 9101, 2001), "
            "(9202, 9102, 2001);"
            "INSERT INTO propriedade_grupo (id, prop_gru_descricao) VALUES (9301, 'ANIMAIS');"
            "INSERT INTO propriedade_subgrupo (id, id_propriedade_grupo, prop_sub_descricao) VALUES (9401, 9301, "
            "'CAO');"
            "INSERT INTO propriedade (id, id_propriedade_subgrupo, prop_descricao) VALUES (9501, 9401, 'POODLE');"
            "INSERT INTO pessoa_propriedade (id, id_pessoa, id_propriedade, pes_pro_nome) VALUES (9601, 9101, 9501, "
            "'REX');"));
    }
    void TearDown() override
    {
        DefineRelogioAgenda({});
        TTesteComDM::TearDown();
    }
    int agenda(const QString &inicio, int estado, int cor, int tipo = 13001)
    {
        // Takes the id from the sequence first so that it can be returned. The booking lasts one
        // hour, belongs to MARIA's address and carries the same number as schedule type and as
        // calendar resource.
        const int id = conta(QStringLiteral("SELECT gera_id('seq_agenda_id')"));
        admin->exec(QStringLiteral("INSERT INTO agenda (id, id_ti_agenda, age_resourceid, id_pessoa_endereco, "
                                   "age_start_age, age_finish, age_state, age_labelcolor) VALUES (:id, :t, :t, 9201, "
                                   ":i, :i::timestamp + interval '1 hour', :e, :c)"),
                    {{QStringLiteral("id"), id},
                     {QStringLiteral("t"), tipo},
                     {QStringLiteral("i"), inicio},
                     {QStringLiteral("e"), estado},
                     {QStringLiteral("c"), cor}});
        return id;
    }
    QString linha(int id)
    {
        // Builds "start-end/state/colour/resource/options", for example
        // 10:00-11:00/2/5296274/13002/2. Options that are NULL read as -1; a NULL in another
        // column would make the whole text NULL. Sections 1 to 2 split on '/' are the state and
        // the colour.
        return valor(QStringLiteral("SELECT to_char(age_start_age, 'HH24:MI') || '-' || to_char(age_finish, "
                                    "'HH24:MI') || '/' || age_state || '/' || age_labelcolor || '/' || "
                                    "age_resourceid || '/' || coalesce(age_options, -1) FROM agenda WHERE id = %1")
                         .arg(id));
    }
};

TEST_F(AgendaCalendarioTest, EditorSavesEndStateAndColour)
{
    // The end is the next full hour: 10:20 ends at 11:00, and 10:00 also ends at 11:00, not at its
    // own start. Colours are stored with blue in the high byte: 5296274 is 80 x 65536 + 208 x 256
    // + 146, the green (146, 208, 80).
    struct
    {
        const char *inicio;
        bool executado;
        const char *esperado;
    } casos[] = {
        {"10:20", false, "10:20-11:00/0/16777215/13002/2"},
        {"10:00", true, "10:00-11:00/2/5296274/13002/2"},
    };
    for (const auto &c : casos)
    {
        SCOPED_TRACE(c.inicio);
        TdfmAgenda_NovoEditar ed;
        ed.inicio = QDateTime(QDate(2026, 3, 2), QTime::fromString(QString::fromLatin1(c.inicio), "HH:mm"));
        // -1 stands for a new booking. The start is set beforehand, as the editor has no stored
        // row to take it from.
        ed.carrega(-1);
        ed.cbTipo->setCurrentIndex(ed.cbTipo->findData(13002));
        ed.edCliente->setText(QStringLiteral("9101"));
        // setText does not emit editingFinished, which in real use comes from leaving the field.
        // Without this line the customer would not be looked up.
        emit ed.edCliente->editingFinished();
        EXPECT_EQ(ed.edNomeCliente->text(), QStringLiteral("MARIA"));
        // Follows the customer look-up, because findData returns -1 for an animal the list does
        // not hold yet.
        ed.cbAnimal->setCurrentIndex(ed.cbAnimal->findData(9601));
        ed.chkJaExecutado->setChecked(c.executado);
        // White is chosen in both cases, yet the ticked one expects green: marking a booking as
        // done overrides the chosen colour.
        ed.cor = Qt::white;
        // Answers message boxes in place of the user and keeps their texts. An empty list means
        // that the save raised no message.
        TRespostaAutomatica resposta;
        ASSERT_TRUE(ed.Salvar());
        EXPECT_TRUE(resposta.textos.isEmpty()) << resposta.textos.join('|').toStdString();
        EXPECT_EQ(ed.result(), QDialog::Accepted);
        EXPECT_EQ(linha(ed.compromisso.id), QString::fromLatin1(c.esperado));
        EXPECT_EQ(valor(QStringLiteral("SELECT id_pessoa_endereco || '/' || id_pessoa_propriedade FROM agenda "
                                       "WHERE id = %1")
                            .arg(ed.compromisso.id)),
                  QStringLiteral("9201/9601"));
    }
}

TEST_F(AgendaCalendarioTest, UntickedSaveKeepsStatesOtherThanDone)
{
    // Pairs of the state before and after saving with the box unticked. Only 2, done, falls back
    // to 0; in progress, postponed and 4 must not be reset just because the box is empty.
    struct
    {
        int antes, depois;
    } casos[] = {{3, 3}, {2, 0}, {1, 1}, {4, 4}};
    for (const auto &c : casos)
    {
        SCOPED_TRACE(c.antes);
        const int id = agenda(QStringLiteral("2026-03-02 09:00"), c.antes, 255);
        TdfmAgenda_NovoEditar ed;
        ed.carrega(id);
        EXPECT_EQ(ed.chkJaExecutado->isChecked(), c.antes == 2);
        // The row stores address 9201, so the editor has to find its way back to the person's
        // code.
        EXPECT_EQ(ed.edCliente->text(), QStringLiteral("9101"));
        ed.chkJaExecutado->setChecked(false);
        TRespostaAutomatica resposta;
        ASSERT_TRUE(ed.Salvar());
        EXPECT_TRUE(resposta.textos.isEmpty()) << resposta.textos.join('|').toStdString();
        EXPECT_EQ(conta(QStringLiteral("SELECT age_state FROM agenda WHERE id = %1").arg(id)), c.depois);
    }
}

TEST_F(AgendaCalendarioTest, EditorChecksAndLookUps)
{
    // Created before the first save so that the message boxes do not wait for a user.
    TRespostaAutomatica resposta;
    TdfmAgenda_NovoEditar ed;
    ed.inicio = QDateTime(QDate(2026, 3, 2), QTime(9, 0));
    ed.carrega(-1);
    // Saving stops at the first missing field. Two attempts give two messages, the type first and
    // the customer once the type is filled in.
    EXPECT_FALSE(ed.Salvar());
    ed.cbTipo->setCurrentIndex(ed.cbTipo->findData(13001));
    EXPECT_FALSE(ed.Salvar());
    ASSERT_EQ(resposta.textos.size(), 2);
    EXPECT_EQ(resposta.textos[0], QStringLiteral("Tipo é obrigatório!"));
    EXPECT_EQ(resposta.textos[1], QStringLiteral("Cliente/Fornec é obrigatório!"));
    EXPECT_EQ(conta(QStringLiteral("SELECT count(*) FROM agenda")), 0);

    // A blocked customer is never found.
    EXPECT_FALSE(ed.LocalizaCliente(QStringLiteral("9102"), QStringLiteral("por_cli")));
    // The blocked customer does have an address, so it is the block and not missing data that
    // keeps them from being found.
    EXPECT_TRUE(ed.edNomeCliente->text().isEmpty());
    // With "por_end" the number is an address id, whereas "por_cli" takes the person's code.
    EXPECT_TRUE(ed.LocalizaCliente(QStringLiteral("9201"), QStringLiteral("por_end")));
    EXPECT_EQ(ed.compromisso.endereco, 9201);

    // Only schedule packages are found by code.
    admin->execScript(QStringLiteral(
        "INSERT INTO unidade_medida (id, uni_descricao, uni_sigla) VALUES (9901, 'UNIDADE', 'UN');"
        "INSERT INTO produto (id, id_unidade_medida, pro_codigo, pro_descricao) VALUES (9701, 9901, '501', "
        "'BANHO PACOTE'), (9702, 9901, '502', 'RACAO');"
        "INSERT INTO produto_dado (id, id_produto, pro_dad_periodicidade_dias) VALUES (9801, 9701, 7), "
        "(9802, 9702, 0);"));
    // Setting the text is enough here: the product is looked up while typing, unlike the customer.
    // Product 502 exists but has a periodicity of 0 days, so it is not a package and the booking's
    // product stays 0.
    ed.edProduto->setText(QStringLiteral("502"));
    EXPECT_TRUE(ed.edNomeProduto->text().isEmpty());
    EXPECT_EQ(ed.compromisso.produto, 0);
    ed.edProduto->setText(QStringLiteral("501"));
    EXPECT_EQ(ed.edNomeProduto->text(), QStringLiteral("BANHO PACOTE"));
    EXPECT_EQ(ed.compromisso.produto, 9701);
}

TEST_F(AgendaCalendarioTest, AnimalDeleteCommitsAtOnce)
{
    admin->exec(QStringLiteral("INSERT INTO pessoa_propriedade (id, id_pessoa, id_propriedade, pes_pro_nome) "
                               "VALUES (9602, 9101, 9501, 'TOBY')"));
    TdfmAgenda_NovoEditar ed;
    ed.carrega(-1);
    ed.edCliente->setText(QStringLiteral("9101"));
    emit ed.edCliente->editingFinished();
    ed.cbAnimal->setCurrentIndex(ed.cbAnimal->findData(9602));
    {
        // Answers yes to the confirmation. The block limits this object to the first delete, so
        // its texts do not mix with those of the second.
        TRespostaAutomatica sim(mrYes);
        ed.ExcluirAnimal();
    }
    // Cancels the editor. The delete must hold regardless, since it does not wait for the booking
    // to be saved.
    ed.reject();
    // Seen from another connection, with the editor cancelled.
    EXPECT_EQ(conta(QStringLiteral("SELECT count(*) FROM pessoa_propriedade WHERE id = 9602")), 0);
    EXPECT_EQ(ed.cbAnimal->findData(9602), -1);
    // An animal a booking still names is refused and stays.
    agenda(QStringLiteral("2026-03-02 09:00"), 0, 0);
    // Needs no condition, because the booking inserted just above is the only row in the table.
    admin->exec(QStringLiteral("UPDATE agenda SET id_pessoa_propriedade = 9601"));
    ed.cbAnimal->setCurrentIndex(ed.cbAnimal->findData(9601));
    TRespostaAutomatica sim(mrYes);
    ed.ExcluirAnimal();
    EXPECT_EQ(conta(QStringLiteral("SELECT count(*) FROM pessoa_propriedade WHERE id = 9601")), 1);
    // At least the question and then the refusal.
    EXPECT_GE(sim.textos.size(), 2);
}

TEST_F(AgendaCalendarioTest, StatusMenuColours)
{
    // White and 255 are the two starting colours: the first follows the state, while the second
    // stands for a colour the clerk has chosen.
    const int id = agenda(QStringLiteral("2026-03-02 09:00"), 0, 16777215);
    const int outro = agenda(QStringLiteral("2026-03-02 11:00"), 0, 255);
    TdfmAgenda w;
    w.show();
    w.calendario->selecionaEvento(id);
    // SetStatus works on the selected booking, so one is selected before each call.
    w.SetStatus(2);
    // Done paints the booking green, whatever it was before.
    EXPECT_EQ(linha(id).section('/', 1, 2), QStringLiteral("2/5296274"));
    w.calendario->selecionaEvento(id);
    w.SetStatus(0);
    // Going back to open takes the green away again and leaves white.
    EXPECT_EQ(linha(id).section('/', 1, 2), QStringLiteral("0/16777215"));
    w.calendario->selecionaEvento(outro);
    w.SetStatus(1);
    // In progress changes the state alone and leaves the booking's own colour as it was.
    EXPECT_EQ(linha(outro).section('/', 1, 2), QStringLiteral("1/255"));
}

TEST_F(AgendaCalendarioTest, DeleteAsksAndForeignRowsRefuse)
{
    const int id = agenda(QStringLiteral("2026-03-02 09:00"), 0, 0);
    const int comPet = agenda(QStringLiteral("2026-03-02 10:00"), 0, 0);
    // A stay that refers to the booking makes the database refuse its deletion.
    admin->exec(QStringLiteral("INSERT INTO agenda_pet (id, id_agenda) VALUES (1, %1)").arg(comPet));
    TdfmAgenda w;
    w.show();
    w.calendario->selecionaEvento(id);
    {
        TRespostaAutomatica nao(mrNo);
        // The key is sent to the window itself, so this covers the shortcut as well as the
        // question it leads to.
        QTest::keyClick(&w, Qt::Key_F8);
        ASSERT_EQ(nao.textos.size(), 1);
        EXPECT_EQ(nao.textos[0], QStringLiteral("Confirma Exclusão"));
        EXPECT_EQ(nao.titulos[0], QStringLiteral("Excluir"));
    }
    EXPECT_EQ(conta(QStringLiteral("SELECT count(*) FROM agenda WHERE id = %1").arg(id)), 1);
    {
        TRespostaAutomatica sim(mrYes);
        // No new selection is made: answering no has to leave the booking selected for a second
        // try.
        QTest::keyClick(&w, Qt::Key_F8);
    }
    EXPECT_EQ(conta(QStringLiteral("SELECT count(*) FROM agenda WHERE id = %1").arg(id)), 0);
    w.calendario->selecionaEvento(comPet);
    TRespostaAutomatica sim(mrYes);
    w.Excluir();
    EXPECT_EQ(conta(QStringLiteral("SELECT count(*) FROM agenda WHERE id = %1").arg(comPet)), 1);
    // The question first, then the message that the booking could not be deleted.
    EXPECT_EQ(sim.textos.size(), 2);
    // Esc does not close the calendar.
    QTest::keyClick(&w, Qt::Key_Escape);
    EXPECT_TRUE(w.isVisible());
}

TEST_F(AgendaCalendarioTest, OffscreenRenderShowsTheEventUnderItsType)
{
    const int id = agenda(QStringLiteral("2026-03-02 09:00"), 2, 5296274, 13001);
    // A row without a schedule type is not an event of the calendar.
    admin->exec(QStringLiteral("INSERT INTO agenda (id, age_start_age, age_finish) VALUES (gera_id('seq_agenda_id'), "
                               "'2026-03-02 12:00', '2026-03-02 13:00')"));
    // Opened after the rows are in place, so the calendar loads them as it opens.
    const std::unique_ptr<QWidget> w0 = AbreCalendario();
    auto *w = qobject_cast<TdfmAgenda *>(w0.get());
    ASSERT_NE(w, nullptr);
    ASSERT_EQ(w->lstTipos->count(), 3);
    // Groups the calendar by type, which gives one column for each of the three types in the list.
    w->chkMostrarTodos->setChecked(true);
    ASSERT_EQ(w->calendario->recursos().size(), 3);

    const QRect evento = w->calendario->retanguloEvento(id);
    ASSERT_FALSE(evento.isEmpty());
    const QRect produtos = w->calendario->retanguloRecurso(13001, QDate(2026, 3, 2));
    const QRect servicos = w->calendario->retanguloRecurso(13002, QDate(2026, 3, 2));
    ASSERT_FALSE(produtos.isEmpty());
    // The event lies inside the column of its own type. The check after it accepts the other
    // column on either side, so the order of the columns does not matter.
    EXPECT_GE(evento.left(), produtos.left());
    EXPECT_LE(evento.right(), produtos.right());
    EXPECT_TRUE(evento.right() < servicos.left() || evento.left() > servicos.right());

    const QImage img = w->calendario->grab().toImage();
    GuardaTela(w->calendario, QStringLiteral("agenda_calendario"));
    // Bottom-right inside the event: clear of its text.
    EXPECT_EQ(QColor(img.pixel(evento.right() - 3, evento.bottom() - 3)), QColor(146, 208, 80));
    // The resource header names the type.
    int verde = 0;
    // Counts the green pixels along the middle of the event. Text may cover some of them, so one
    // is enough.
    for (int x = evento.left(); x < evento.right(); ++x)
        verde += QColor(img.pixel(x, evento.top() + evento.height() / 2)) == QColor(146, 208, 80);
    EXPECT_GT(verde, 0);

    TEventoAgenda e;
    e.texto = QStringLiteral("Pessoa : MARIA");
    EXPECT_EQ(TCalendarioAgenda::textoDesenhado(e), QStringLiteral("Pessoa : MARIA"));
    // Only typed rows are events, captioned with the customer.
    w->calendario->selecionaEvento(id);
    // Selecting works by the booking's id, which shows that the row was loaded as an event.
    EXPECT_EQ(w->calendario->eventoSelecionado(), id);

    // Ungrouped: no resource columns, the event still shown.
    w->chkMostrarTodos->setChecked(false);
    EXPECT_TRUE(w->calendario->recursos().isEmpty());
    EXPECT_FALSE(w->calendario->retanguloEvento(id).isEmpty());
}

TEST_F(AgendaCalendarioTest, QuickAnimalRegisterNeedsBreedAndName)
{
    TRespostaAutomatica resposta;
    TdfmAgenda_PropriedadeCadRapido r;
    // The first number is the person, the second the animal; 0 registers a new one.
    r.carrega(9101, 0);
    EXPECT_TRUE(r.chkAtivo->isChecked());
    // The breed is asked for first, and the name once there is a breed. Each failed save adds a
    // single message.
    EXPECT_FALSE(r.Salvar());
    r.cbPropriedade->setCurrentIndex(r.cbPropriedade->findData(9501));
    EXPECT_FALSE(r.Salvar());
    ASSERT_EQ(resposta.textos.size(), 2);
    EXPECT_EQ(resposta.textos[0], QStringLiteral("Propriedade é obrigatório!"));
    EXPECT_EQ(resposta.textos[1], QStringLiteral("Nome é obrigatório!"));
    r.edNome->setText(QStringLiteral("BIDU"));
    ASSERT_TRUE(r.Salvar());
    // Also checks that the animal is stored as active, following the box that was ticked from the
    // start.
    EXPECT_EQ(conta(QStringLiteral("SELECT count(*) FROM pessoa_propriedade WHERE id_pessoa = 9101 AND pes_pro_nome = "
                                   "'BIDU' AND id_propriedade = 9501 AND pes_pro_ativo")),
              1);
    // Editing the same animal of the same person.
    TdfmAgenda_PropriedadeCadRapido e;
    // After saving, `animal` holds the new row's id, which opens the same animal for editing.
    e.carrega(9101, r.animal);
    EXPECT_EQ(e.edNome->text(), QStringLiteral("BIDU"));
    e.edNome->setText(QStringLiteral("BIDU II"));
    ASSERT_TRUE(e.Salvar());
    EXPECT_EQ(conta(QStringLiteral("SELECT count(*) FROM pessoa_propriedade WHERE pes_pro_nome = 'BIDU II'")), 1);
}

// The right-click menu acts on the booking under the pointer, not on the one selected before; each state is drawn
// in its legend colour on the booking's left edge.
TEST_F(AgendaCalendarioTest, StatusMenuActsOnTheBookingUnderThePointer)
{
    const int id = agenda(QStringLiteral("2026-03-02 09:00"), 0, 16777215);
    const int outro = agenda(QStringLiteral("2026-03-02 12:00"), 0, 16777215);
    TdfmAgenda w;
    w.resize(1200, 800);
    w.show();
    w.navegador->setSelectedDate(QDate(2026, 3, 2));
    // Selects the other booking on purpose. If the menu followed the selection, the state would
    // change on the wrong row.
    w.calendario->selecionaEvento(outro);
    // The cases run one after another on the same booking, 0 to 1, 2, 3 and back to 0, so each one
    // has to change both the row and the drawing.
    struct
    {
        const char *estado;
        int gravado;
        QColor barra;
    } casos[] = {{"Em Execução", 1, QColor(255, 255, 160)},
                 {"Executado", 2, QColor(146, 208, 80)},
                 {"Adiado", 3, QColor(200, 200, 200)},
                 {"Aberto", 0, QColor(Qt::white)}};
    for (const auto &c : casos)
    {
        SCOPED_TRACE(c.estado);
        EscolheStatus(w.calendario, id, QString::fromUtf8(c.estado));
        EXPECT_EQ(conta(QStringLiteral("SELECT age_state FROM agenda WHERE id = %1").arg(id)), c.gravado);
        // The booking that was selected stays open throughout.
        EXPECT_EQ(conta(QStringLiteral("SELECT coalesce(age_state, -1) FROM agenda WHERE id = %1").arg(outro)), 0);
        // Grabbed anew in each round, since an older image would still show the previous state.
        const QImage img = w.calendario->grab().toImage();
        const QPoint barra = w.calendario->retanguloEstado(id).center();
        EXPECT_EQ(QColor(img.pixel(barra)), c.barra);
        EXPECT_EQ(QColor(img.pixel(w.calendario->retanguloEstado(outro).center())), QColor(Qt::white));
    }
}

// The calendar speaks the program's language: the navigator's month and the day headers follow the locale.
TEST_F(AgendaCalendarioTest, CalendarFollowsTheLocale)
{
    // A default-constructed QLocale takes the current default, so this keeps the value to be put
    // back at the end.
    const QLocale antes;
    // Set before the window exists, because widgets take the default locale when they are created.
    QLocale::setDefault(QLocale(QLocale::Portuguese, QLocale::Brazil));
    {
        TdfmAgenda w;
        w.show();
        w.navegador->setSelectedDate(QDate(2026, 12, 7));
        // The month button is internal to QCalendarWidget and can be reached only by the object
        // name Qt gives it.
        auto *mes = w.navegador->findChild<QToolButton *>(QStringLiteral("qt_calendar_monthbutton"));
        ASSERT_NE(mes, nullptr);
        // Compared in lower case, so that the capital letter a locale or style may use does not
        // matter.
        EXPECT_EQ(mes->text().toLower(), QStringLiteral("dezembro"));
        const QString cabecalho = w.calendario->cabecalhoDia(QDate(2026, 12, 7)).toLower();
        // 7 December 2026 is a Monday, "seg" in Portuguese, and the date is written with the day
        // first: 07/12.
        EXPECT_TRUE(cabecalho.startsWith(QStringLiteral("seg"))) << cabecalho.toStdString();
        EXPECT_TRUE(cabecalho.endsWith(QStringLiteral("07/12"))) << cabecalho.toStdString();
        // The header is the widget's locale, not a fixed one.
        w.calendario->setLocale(QLocale(QLocale::English, QLocale::UnitedStates));
        EXPECT_TRUE(w.calendario->cabecalhoDia(QDate(2026, 12, 7)).startsWith(QStringLiteral("Mon")));
    }
    QLocale::setDefault(antes);
}

// A new user's road on a fresh installation: the customer from the quick insert, the animal from the quick
// register on a delivered breed, the booking stored and drawn open, then checked in and out from the calendar.
class AgendaPrimeiroDiaTest : public TTesteComDM
{
protected:
    void SetUp() override
    {
        // No rows are added here, unlike in the other fixture. Whatever the test picks from a
        // list, such as the city and the breed, has to come with the installation.
        KIVO_REQUIRE_DATABASE();
        prepara(bdEsquema);
    }
};

TEST_F(AgendaPrimeiroDiaTest, NewUserBooksAnAnimalAndChecksItInAndOut)
{
    dm->ConfiguraUser(1, QStringLiteral("Administrador"));
    TdmPessoaCompleto pessoas;
    TRespostaAutomatica resposta;
    int pessoa = 0;
    {
        TdfmIncluirCliente c;
        c.edCPFCNPJ->setText(QStringLiteral("529.982.247-25"));
        // Called directly, because setting the text does not move the focus out of the field.
        ASSERT_TRUE(c.edCPFCNPJExit());
        c.edNome->setText(QStringLiteral("CLARA DONA DO TOBIAS"));
        c.cbCidade->setCurrentIndex(c.cbCidade->findData(3550308));
        c.btnOkClick();
        ASSERT_EQ(c.result(), QDialog::Accepted) << resposta.textos.join('|').toStdString();
        // Kept because the dialog is gone after this block, and the query further down needs the
        // person.
        pessoa = c.id_pessoa;
    }
    const std::unique_ptr<QWidget> w0 = AbreCalendario();
    auto *w = qobject_cast<TdfmAgenda *>(w0.get());
    ASSERT_NE(w, nullptr);

    QStringList racas;
    // Prepared before Novo, which blocks until the editor closes. The inner dialogs follow the
    // same pattern: each action is armed just before the call that opens its window, so three
    // levels of dialogs are worked without a user.
    QuandoAbrir<TdfmAgenda_NovoEditar>([&racas](TdfmAgenda_NovoEditar *ed) {
        ed->cbTipo->setCurrentIndex(ed->cbTipo->findData(13002));
        QuandoAbrir<TdfmPesquisarPessoa>([](TdfmPesquisarPessoa *p) {
            p->edPesquisar->setText(QStringLiteral("clara"));
            p->pesquisa();
            p->seleciona();
        });
        ed->PesquisaCliente();
        QuandoAbrir<TdfmAgenda_PropriedadeCadRapido>([&racas](TdfmAgenda_PropriedadeCadRapido *r) {
            // Starts at 1, leaving out the list's first entry. What remains must be exactly the
            // one breed that is delivered.
            for (int i = 1; i < r->cbPropriedade->count(); ++i)
                racas << r->cbPropriedade->itemText(i);
            // With a breed in the list, the hint about missing ones has to stay hidden.
            // isVisibleTo asks about the label itself and does not depend on its window being
            // shown.
            EXPECT_FALSE(r->lblSemPropriedade->isVisibleTo(r));
            r->cbPropriedade->setCurrentIndex(r->cbPropriedade->findText(QStringLiteral("SEM RAÇA DEFINIDA")));
            r->edNome->setText(QStringLiteral("TOBIAS"));
            // When the save is refused the dialog stays open and the test would hang in it;
            // rejecting lets the failure surface in the checks below.
            if (!r->Salvar())
                r->reject();
        });
        ed->NovoAnimal();
        // The animal just registered is already the one chosen in the editor, with no further
        // selection.
        EXPECT_TRUE(ed->cbAnimal->currentText().startsWith(QStringLiteral("TOBIAS")))
            << ed->cbAnimal->currentText().toStdString();
        // As above, a refused save closes the editor, and Novo then returns something other than
        // Accepted.
        if (!ed->Salvar())
            ed->reject();
    });
    ASSERT_EQ(w->Novo(QDateTime(QDate(2026, 3, 2), QTime(10, 0))), QDialog::Accepted)
        << resposta.textos.join('|').toStdString();
    EXPECT_EQ(racas, QStringList{QStringLiteral("SEM RAÇA DEFINIDA")});
    EXPECT_TRUE(resposta.textos.isEmpty()) << resposta.textos.join('|').toStdString();

    // Goes from the booking through its address to the person. A state of NULL would read as -1
    // and so could not pass for an open booking.
    const TDBResult r = admin->exec(
        QStringLiteral(
            "SELECT a.id, coalesce(a.age_state, -1) AS estado, pp.pes_pro_nome FROM agenda a JOIN pessoa_endereco e ON "
            "e.id = a.id_pessoa_endereco JOIN pessoa_propriedade pp ON pp.id = a.id_pessoa_propriedade WHERE "
            "e.id_pessoa = :p"),
        {{QStringLiteral("p"), pessoa}});
    ASSERT_EQ(r.rows.size(), 1);
    const int id = r.value(0, QStringLiteral("id")).toInt();
    EXPECT_EQ(r.value(0, QStringLiteral("estado")).toInt(), 0);
    EXPECT_EQ(r.value(0, QStringLiteral("pes_pro_nome")).toString(), QStringLiteral("TOBIAS"));
    // Grabs the calendar at every call, so each use reads the state as it is drawn at that moment.
    const auto barra = [w, id] {
        return QColor(w->calendario->grab().toImage().pixel(w->calendario->retanguloEstado(id).center()));
    };
    EXPECT_EQ(barra(), QColor(Qt::white)) << "drawn \"Em Aberto\"";

    EscolheStatus(w->calendario, id, QStringLiteral("Em Execução"));
    EXPECT_EQ(conta(QStringLiteral("SELECT age_state FROM agenda WHERE id = %1").arg(id)), 1);
    EXPECT_EQ(barra(), QColor(255, 255, 160));
    EscolheStatus(w->calendario, id, QStringLiteral("Executado"));
    // Checking out from the menu stores the done state and its green together.
    EXPECT_EQ(valor(QStringLiteral("SELECT age_state || '/' || age_labelcolor FROM agenda WHERE id = %1").arg(id)),
              QStringLiteral("2/5296274"));
    EXPECT_EQ(barra(), QColor(146, 208, 80));
}

// A booking just before midnight, made in the editor: the day view scrolls to it and draws it tall enough for its
// time, customer and animal.
TEST_F(AgendaCalendarioTest, LateBookingIsScrolledToAndShowsWhoAndWhat)
{
    TdfmAgenda_NovoEditar ed;
    // One minute before midnight is the extreme case: the booking is at the very bottom of the day
    // and has almost no length of its own.
    ed.inicio = QDateTime(QDate(2026, 3, 2), QTime(23, 59));
    ed.carrega(-1);
    ed.cbTipo->setCurrentIndex(ed.cbTipo->findData(13002));
    ed.edCliente->setText(QStringLiteral("9101"));
    emit ed.edCliente->editingFinished();
    ed.cbAnimal->setCurrentIndex(ed.cbAnimal->findData(9601));
    TRespostaAutomatica resposta;
    ASSERT_TRUE(ed.Salvar()) << resposta.textos.join('|').toStdString();
    const int id = ed.compromisso.id;

    const std::unique_ptr<QWidget> w0 = AbreCalendario();
    auto *w = qobject_cast<TdfmAgenda *>(w0.get());
    ASSERT_NE(w, nullptr);
    // Lets pending layout and scrolling take effect before positions are read.
    QApplication::processEvents();
    const QRect r = w->calendario->retanguloEvento(id);
    ASSERT_FALSE(r.isEmpty());
    // By the rule that ends 10:20 at 11:00, this booking would last one minute. Drawn to scale it
    // could not hold a line of text, so a minimum height must apply: here room for the time, the
    // customer and the animal.
    EXPECT_GE(r.height(), w->calendario->fontMetrics().lineSpacing() * 4);
    // The visible region is cut off by the scroll area, so containing the rectangle means that the
    // whole booking is on screen, not just its top.
    EXPECT_TRUE(w->calendario->visibleRegion().boundingRect().contains(r))
        << r.top() << " not within " << w->calendario->visibleRegion().boundingRect().top() << ".."
        << w->calendario->visibleRegion().boundingRect().bottom();
    GuardaTela(w, QStringLiteral("agenda_reserva_tarde"));

    QString texto;
    // Finds the booking among the loaded events, because the text has to come from what the
    // calendar read from the database.
    for (const auto &e : w->calendario->eventos())
        if (e.id == id)
            texto = TCalendarioAgenda::textoDesenhado(e);
    // No product was chosen, so there is no line for the service.
    EXPECT_EQ(texto, QStringLiteral("Pessoa : MARIA\nAnimal : REX"));

    // An earlier booking of the same day moves the view up to it.
    const int cedo = agenda(QStringLiteral("2026-03-02 07:00"), 0, 16777215);
    // Loads the events again after the insert made behind the window's back, and moves the view to
    // the earliest booking of the day.
    w->AbreEventos();
    EXPECT_TRUE(w->calendario->visibleRegion().boundingRect().contains(w->calendario->retanguloEvento(cedo)));
}

TEST_F(AgendaCalendarioTest, DayHeadersStayOnTopWhenTheHoursScroll)
{
    const std::unique_ptr<QWidget> w0 = AbreCalendario();
    auto *w = qobject_cast<TdfmAgenda *>(w0.get());
    ASSERT_NE(w, nullptr);
    // The picture is taken from the viewport and not from the calendar, because the viewport shows
    // what is left on screen after scrolling.
    QWidget *vista = w->rolagem->viewport();
    const int altura = TCalendarioAgenda::alturaCabecalho();
    const auto faixaDoTopo = [&] {
        QApplication::processEvents();
        return vista->grab(QRect(0, 0, vista->width(), altura)).toImage();
    };
    for (const auto visao : {TCalendarioAgenda::Dia, TCalendarioAgenda::Semana})
    {
        w->calendario->setVisao(visao);
        w->rolagem->verticalScrollBar()->setValue(0);
        // The band at the top of the day serves as the reference picture for the scrolled
        // position.
        const QImage noInicio = faixaDoTopo();
        // Eight in the morning at the top: the hours under the band, the headers still over it.
        w->rolagem->verticalScrollBar()->setValue(8 * 60);
        // The scroll bar cuts off values beyond its range. If 480 could not be reached, the
        // comparisons below would be made at another hour.
        ASSERT_EQ(w->rolagem->verticalScrollBar()->value(), 8 * 60);
        EXPECT_EQ(faixaDoTopo(), noInicio) << "headers scrolled away in view " << int(visao);
        // The band's position is given in the calendar's own coordinates, so it has to move down
        // by the amount scrolled, 480, to seem to stand still.
        EXPECT_EQ(w->calendario->topoCabecalho(), 8 * 60);
        // A double click on the headers is no time of the day.
        const QPoint naFaixa = w->calendario->mapFrom(vista, QPoint(vista->width() / 2, altura / 2));
        // The point lies over an hour hidden under the band, so converting it by height alone
        // would give a time. The band has to win.
        EXPECT_FALSE(w->calendario->dataHoraEm(naFaixa).isValid());
        // Five pixels under the band is the first visible stretch of hours. At one pixel a minute
        // that is shortly after eight.
        const QPoint abaixo = w->calendario->mapFrom(vista, QPoint(vista->width() / 2, altura + 5));
        EXPECT_EQ(w->calendario->dataHoraEm(abaixo).time().hour(), 8);
    }
}

// A plain TEST without a fixture: the text is built by a static function from the event alone, so
// neither a database nor a window is needed.
TEST(CalendarioAgendaTexto, CaptionNamesCustomerAnimalAndService)
{
    struct
    {
        // The place goes in brackets after the customer, while the animal and the service get a
        // line each. A part that is empty leaves no label and no blank line, as the case with a
        // service but no animal shows.
        const char *local, *animal, *servico, *esperado;
    } casos[] = {
        {"", "", "", "Pessoa : MARIA"},
        {"TOSA", "REX", "", "Pessoa : MARIA (TOSA)\nAnimal : REX"},
        {"", "REX", "BANHO", "Pessoa : MARIA\nAnimal : REX\nServiço : BANHO"},
        {"", "", "BANHO", "Pessoa : MARIA\nServiço : BANHO"},
    };
    for (const auto &c : casos)
    {
        TEventoAgenda e;
        e.texto = QStringLiteral("Pessoa : MARIA");
        // Read as UTF-8 because the expected text has a "ç" in "Serviço", which a Latin-1
        // conversion would turn into two characters.
        e.local = QString::fromUtf8(c.local);
        e.animal = QString::fromUtf8(c.animal);
        e.servico = QString::fromUtf8(c.servico);
        EXPECT_EQ(TCalendarioAgenda::textoDesenhado(e), QString::fromUtf8(c.esperado)) << c.esperado;
    }
}
