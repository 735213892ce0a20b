// Animal classification registers, offscreen: the level above required and active, the description required,
// rows saved, the kinds' search as typed.
#include "people/unPessoaCompletoProp.h"
#include "people/unPessoaCompletoPesProp.h"

#include "core/uJanelas.h"
#include "people/unPessoaCompleto.h"
#include "people/tests/TestePessoas.h"
#include "testing/RespostaAutomatica.h"
#include "testing/TelaTeste.h"

#include <QAbstractItemView>
#include <QCheckBox>
#include <QPushButton>
#include <QComboBox>
#include <QDateEdit>
#include <QLineEdit>

#include <algorithm>

// Exercises the registers that classify animals in three levels, where a kind hangs on a subgroup
// and a subgroup on a group, and the editor that gives a person an animal of some kind. The
// register tests call the button handlers, Novo or Alterar and then Salvar or Fechar, and compare
// the messages and the stored rows. The editor tests work on a TAnimal held in memory, which
// reaches the database only when GravaPessoa() saves its person. Group 9501, added before each
// test, is the root the other rows are attached to.
class PessoaCompletoPropTest : public TTestePessoas
{
protected:
    void SetUp() override
    {
        KIVO_REQUIRE_DATABASE();
        preparaPessoas();
        // The active flag is left to the column's default, and the tests below count on the group
        // being offered as an active one.
        admin->exec(QStringLiteral("INSERT INTO propriedade_grupo (id, prop_gru_descricao) VALUES (9501, 'CAES')"));
    }
};

// Saves three times with one more field filled each time. Each attempt reports one missing field,
// the group before the description, and the last one adds no message.
TEST_F(PessoaCompletoPropTest, SubgroupNeedsItsGroupAndADescription)
{
    TdfmPessoaCompleto_SubGrupoProp w;
    w.show();
    TRespostaAutomatica resposta;
    w.btnNovoClick();
    ASSERT_TRUE(w.emEdicao());
    w.btnSalvarClick();
    ASSERT_EQ(resposta.textos.size(), 1);
    EXPECT_EQ(resposta.textos[0], QStringLiteral("Grupo é obrigatório"));
    // Setting the code is enough for the name to appear, with no signal sent by hand: the box
    // looks the group up as its text changes.
    w.edPai->setText(QStringLiteral("9501"));
    EXPECT_EQ(w.edNomePai->text(), QStringLiteral("CAES"));
    w.btnSalvarClick();
    ASSERT_EQ(resposta.textos.size(), 2);
    EXPECT_EQ(resposta.textos[1], QStringLiteral("Descrição é obrigatório"));
    w.edDescricao->setText(QStringLiteral("PEQUENO PORTE"));
    w.btnSalvarClick();
    EXPECT_EQ(resposta.textos.size(), 2) << resposta.textos.join(QLatin1Char('|')).toStdString();
    // The count also requires the active flag, which the test never set, so a new subgroup must be
    // stored as active.
    EXPECT_EQ(conta(QStringLiteral("SELECT count(*) FROM propriedade_subgrupo WHERE id_propriedade_grupo = 9501 AND "
                                   "prop_sub_descricao = 'PEQUENO PORTE' AND pes_pro_ativo")),
              1);
}

// The level above is picked from a list of its active rows, titled column by column; a pick fills the code.
TEST_F(PessoaCompletoPropTest, TheLevelAboveIsPickedFromItsActiveRows)
{
    // One inactive row for each of the two lists examined: group 9590 for the subgroup register
    // and subgroup 9591 for the kind register.
    admin->execScript(QStringLiteral(
        "INSERT INTO propriedade_grupo (id, prop_gru_descricao, prop_gru_ativo) VALUES (9590, 'FECHADO', false);"
        "INSERT INTO propriedade_subgrupo (id, id_propriedade_grupo, prop_sub_descricao, pes_pro_ativo) VALUES "
        "(9591, 9501, 'PARADO', false);"));
    const auto titulos = [](QComboBox *cb) {
        QStringList t;
        for (int i = 0; i < cb->model()->columnCount(); ++i)
            t << cb->model()->headerData(i, Qt::Horizontal).toString();
        return t;
    };
    // Reads column 0 of the combo's own model, where the code is, so the lists can be searched by
    // code whatever column the combo shows.
    const auto codigos = [](QComboBox *cb) {
        QStringList c;
        for (int i = 0; i < cb->model()->rowCount(); ++i)
            c << cb->model()->index(i, 0).data().toString();
        return c;
    };
    {
        TdfmPessoaCompleto_SubGrupoProp w;
        w.show();
        ASSERT_NE(w.cbPai, nullptr);
        EXPECT_EQ(titulos(w.cbPai), (QStringList{QStringLiteral("Código"), QStringLiteral("Grupo da Propriedade")}));
        EXPECT_TRUE(codigos(w.cbPai).contains(QStringLiteral("9501")));
        EXPECT_FALSE(codigos(w.cbPai).contains(QStringLiteral("9590"))) << "an inactive group is not offered";
        TRespostaAutomatica resposta;
        w.btnNovoClick();
        // The row is looked up because the list may hold other groups as well. indexOf() gives -1
        // when the code is missing, which the assertion stops before it is used as an index.
        const int linha = int(codigos(w.cbPai).indexOf(QStringLiteral("9501")));
        ASSERT_GE(linha, 0);
        w.cbPai->setCurrentIndex(linha);
        // setCurrentIndex() does not emit activated; that signal stands for a user's pick and is
        // what fills the code and the name.
        emit w.cbPai->activated(linha);
        EXPECT_EQ(w.edPai->text(), QStringLiteral("9501"));
        EXPECT_EQ(w.edNomePai->text(), QStringLiteral("CAES"));
        w.btnFecharClick();
    }
    TdfmPessoaCompleto_Prop w;
    w.show();
    EXPECT_EQ(titulos(w.cbPai), (QStringList{QStringLiteral("Código"), QStringLiteral("Subgrupo da Propriedade"),
                                             QStringLiteral("Grupo da Propriedade")}));
    EXPECT_FALSE(codigos(w.cbPai).contains(QStringLiteral("9591"))) << "an inactive subgroup is not offered";
    TRespostaAutomatica resposta;
    w.btnNovoClick();
    w.resize(1366, 768);
    GuardaTela(&w, QStringLiteral("propriedades"));
    // With a description typed, the subgroup is the only field missing, so the list of messages
    // must hold exactly one.
    w.edDescricao->setText(QStringLiteral("SEM SUBGRUPO"));
    w.btnSalvarClick();
    EXPECT_EQ(resposta.textos, QStringList{QStringLiteral("Sub-grupo é obrigatório")});
    EXPECT_TRUE(w.cbPai->view()->isVisible()) << "the list drops down";
    // Closed by hand before the register, so that no popup is left open over a window that is
    // going away.
    w.cbPai->hidePopup();
    w.btnFecharClick();
}

// Checks that each name leads to the class of the same name. A renamed class that is still
// registered under its old name fails here.
TEST_F(PessoaCompletoPropTest, MenuNamesOpenTheRegisters)
{
    // Has to run before the look-ups, which find only what has been registered.
    RegistraJanelasPessoas();
    // The names are compared letter by letter, so the last one needs its doubled final letter, as
    // in the class itself.
    for (const char *classe : {"TdfmPessoaCompleto", "TdfmPessoaCompleto_GrupoProp", "TdfmPessoaCompleto_SubGrupoProp",
                               "TdfmPessoaCompleto_Prop", "TdfmLancamentoCreditoPessoaa"})
    {
        SCOPED_TRACE(classe);
        const TJanelaRegistrada *j = JanelaRegistrada(QString::fromLatin1(classe));
        ASSERT_NE(j, nullptr);
        // Created without a parent, so the pointer here is the sole owner and destroys each window
        // at the end of its turn.
        std::unique_ptr<QWidget> w(j->cria(nullptr));
        EXPECT_EQ(w->metaObject()->className(), QByteArray(classe));
    }
}

// The register has no search button: every change of the box lists again. Row 9523, which has no
// description, must stay out even when nothing is typed.
TEST_F(PessoaCompletoPropTest, KindsFollowTheSearchAsTypedAndNeverListARowWithoutDescription)
{
    // A register holding only these rows: the delivered breed and subgroups taken out.
    admin->execScript(QStringLiteral(
        "DELETE FROM propriedade WHERE id < 9000; DELETE FROM propriedade_subgrupo WHERE id < 9000;"
        "INSERT INTO propriedade_subgrupo (id, id_propriedade_grupo, prop_sub_descricao) VALUES (9511, 9501, 'CAO');"
        "INSERT INTO propriedade (id, id_propriedade_subgrupo, prop_descricao) VALUES (9521, 9511, 'POODLE'), "
        "(9522, 9511, 'LABRADOR'), (9523, 9511, NULL);"));
    TdfmPessoaCompleto_Prop w;
    w.show();
    ASSERT_TRUE(w.qrDados->active());
    // Record numbers start at 0. The first row is POODLE, 9521, although LABRADOR would come
    // before it by name, which tells the two orders apart.
    w.qrDados->setRecNo(0);
    EXPECT_EQ(w.qrDados->fieldByName(QStringLiteral("id")).asInteger(), 9521) << "listed by code, not by name";
    struct Caso
    {
        const char *nome;
        QString texto;
        QVector<int> ids;
    };
    // ODL lies inside POODLE, and L_B matches the LAB of LABRADOR because the underscore stands
    // for any one character. The first case finds the box already empty, so it checks the list as
    // the window opened it.
    const Caso casos[] = {
        {"nothing typed lists every described kind", QString(), {9521, 9522}},
        {"a part of the name anywhere, any case", QStringLiteral("odl"), {9521}},
        {"blanks around are dropped", QStringLiteral("  lab "), {9522}},
        {"the user's wildcard", QStringLiteral("L_B"), {9522}},
        {"no match", QStringLiteral("GATO"), {}},
    };
    for (const Caso &c : casos)
    {
        SCOPED_TRACE(c.nome);
        w.edPesquisa->setText(c.texto); // no search button: the list follows the box
        QVector<int> ids;
        // A query that is not open counts as no rows, so the case without a match passes whether
        // the list is empty or closed.
        if (w.qrDados->active())
            for (int i = 0; i < w.qrDados->recordCount(); ++i)
            {
                w.qrDados->setRecNo(i);
                ids.append(w.qrDados->fieldByName(QStringLiteral("id")).asInteger());
            }
        // Sorted so that the cases compare which rows were found, not their order, which is
        // checked once above.
        std::sort(ids.begin(), ids.end());
        EXPECT_EQ(ids, c.ids);
    }
}

// The same inactive subgroup is refused to a new kind and accepted on one that already has it.
// Without the second half, old rows could no longer be corrected once their subgroup was closed.
TEST_F(PessoaCompletoPropTest, AnInactiveLevelAboveIsNotTakenByANewRowButStaysOnAStoredOne)
{
    admin->execScript(QStringLiteral(
        "INSERT INTO propriedade_subgrupo (id, id_propriedade_grupo, prop_sub_descricao, pes_pro_ativo) VALUES "
        "(9512, 9501, 'EXTINTO', false);"
        "INSERT INTO propriedade (id, id_propriedade_subgrupo, prop_descricao) VALUES (9524, 9512, 'ANTIGO');"));
    TdfmPessoaCompleto_Prop w;
    w.show();
    TRespostaAutomatica resposta;
    w.btnNovoClick();
    // The inactive code is typed, not picked, as the list does not offer it. The save then answers
    // just as if no subgroup had been given.
    w.edPai->setText(QStringLiteral("9512"));
    w.edDescricao->setText(QStringLiteral("NOVO"));
    w.btnSalvarClick();
    ASSERT_EQ(resposta.textos.size(), 1);
    EXPECT_EQ(resposta.textos[0], QStringLiteral("Sub-grupo é obrigatório"));
    EXPECT_TRUE(w.emEdicao());
    // Leaves the refused row without saving, so that the register is out of edition before another
    // row is located.
    w.btnFecharClick();

    ASSERT_TRUE(w.qrDados->locate(QStringLiteral("id"), 9524));
    w.btnAlterarClick();
    w.edDescricao->setText(QStringLiteral("ANTIGO RENOMEADO"));
    w.btnSalvarClick();
    // Still the one message from the refusal above: renaming the stored kind raised none.
    EXPECT_EQ(resposta.textos.size(), 1) << resposta.textos.join(QLatin1Char('|')).toStdString();
    EXPECT_EQ(valor(QStringLiteral("SELECT prop_descricao || '/' || id_propriedade_subgrupo FROM propriedade WHERE id "
                                   "= 9524")),
              QStringLiteral("ANTIGO RENOMEADO/9512"));
}

// The animal editor wants a kind and a name; the animal's date is typed with it and kept by the person's save.
TEST_F(PessoaCompletoPropTest, AnimalNeedsAKindAndANameAndKeepsItsDate)
{
    admin->execScript(QStringLiteral("INSERT INTO propriedade_subgrupo (id, id_propriedade_grupo, prop_sub_descricao) "
                                     "VALUES (9601, 9501, 'PEQUENOS'); INSERT INTO propriedade (id, "
                                     "id_propriedade_subgrupo, prop_descricao) VALUES (9701, 9601, 'POODLE')"));
    TAnimal a;
    // Built on an empty animal; what the user typed is read from the editor's own animal after an
    // accepted save, not from the variable passed in.
    TdfmPessoaCompleto_PesProp editor(a);
    EXPECT_EQ(editor.edData->date(), QDate::currentDate()) << "a new animal is dated today";
    TRespostaAutomatica resposta;
    // No kind is selected on the first attempt. On the second the kind is right and the name holds
    // only blanks, which must count as no name.
    editor.cbPropriedade->setCurrentIndex(-1);
    editor.btnSalvarClick();
    editor.cbPropriedade->setCurrentIndex(editor.cbPropriedade->findData(9701));
    editor.edNome->setText(QStringLiteral("   "));
    editor.btnSalvarClick();
    EXPECT_EQ(resposta.textos,
              (QStringList{QStringLiteral("Propriedade é obrigatório!"), QStringLiteral("Nome é obrigatório!")}));
    EXPECT_NE(editor.result(), QDialog::Accepted);
    editor.edNome->setText(QStringLiteral("REX"));
    editor.edData->setDate(QDate(2024, 5, 17));
    editor.btnSalvarClick();
    ASSERT_EQ(editor.result(), QDialog::Accepted);
    EXPECT_EQ(editor.animal.nome, QStringLiteral("REX"));

    TPessoa p;
    p.nome = QStringLiteral("TUTOR");
    // The animal travels inside its person, and GravaPessoa() fills in p.id, which both reads
    // below depend on.
    p.animais = {editor.animal};
    ASSERT_FALSE(pessoas->GravaPessoa(p).recusado());
    EXPECT_EQ(valor(QStringLiteral("SELECT pes_pro_nome || '/' || pes_pro_data FROM pessoa_propriedade WHERE "
                                   "id_pessoa = %1")
                        .arg(p.id)),
              QStringLiteral("REX/2024-05-17"));
    const std::optional<TPessoa> lida = pessoas->CarregaPessoa(p.id);
    ASSERT_TRUE(lida.has_value());
    ASSERT_EQ(lida->animais.size(), 1);
    EXPECT_EQ(lida->animais[0].data, QDate(2024, 5, 17));
}

// Novo opens the editor on a fresh animal, active and dated today, whatever it was built with; Alterar opens it on
// the animal given. Fechar leaves the animal as it was.
TEST_F(PessoaCompletoPropTest, TheEditorOpensANewAnimalOrTheOneGiven)
{
    admin->execScript(QStringLiteral("INSERT INTO propriedade_subgrupo (id, id_propriedade_grupo, prop_sub_descricao) "
                                     "VALUES (9602, 9501, 'GRANDES'); INSERT INTO propriedade (id, "
                                     "id_propriedade_subgrupo, prop_descricao) VALUES (9702, 9602, 'LABRADOR')"));
    // Each value differs from what a new animal has: inactive, an old date, a name and a kind.
    // Anything carried over into Novo would therefore show.
    TAnimal dado;
    dado.idPropriedade = 9702;
    dado.nome = QStringLiteral("BOB");
    dado.ativo = false;
    dado.data = QDate(2020, 1, 2);
    struct Visto
    {
        QString nome;
        QDate data;
        bool ativo = false;
    } visto;
    // Runs while the editor is open as a modal window: it copies what the controls show and then
    // presses Fechar, without which the opening call would not return.
    TRespostaModal<TdfmPessoaCompleto_PesProp> resposta([&visto](TdfmPessoaCompleto_PesProp *d) {
        visto = {d->edNome->text(), d->edData->date(), d->cbAtivo->isChecked()};
        d->btnFechar->click();
    });
    {
        // Built with the stored animal on purpose, as Novo has to ignore it. Closing with Fechar
        // makes the call return false.
        TdfmPessoaCompleto_PesProp editor(dado);
        EXPECT_FALSE(editor.AbreForm_Novo());
    }
    // Checked before the second editor opens, because that one overwrites what was noted.
    EXPECT_EQ(visto.nome, QString());
    EXPECT_EQ(visto.data, QDate::currentDate());
    EXPECT_TRUE(visto.ativo);
    {
        TdfmPessoaCompleto_PesProp editor(dado);
        EXPECT_FALSE(editor.AbreForm_Editar());
        EXPECT_EQ(editor.animal.nome, QStringLiteral("BOB")) << "a closed editor changes nothing";
    }
    // One visit for each editor. Without this count, an editor that never opened could pass
    // unnoticed on values left from the other.
    EXPECT_EQ(resposta.vistas, 2);
    EXPECT_EQ(visto.nome, QStringLiteral("BOB"));
    EXPECT_EQ(visto.data, QDate(2020, 1, 2));
    EXPECT_FALSE(visto.ativo);
}

// Answers No and then Yes to the same button, so that the refusal is shown to keep the group and
// the consent to remove both levels.
TEST_F(PessoaCompletoPropTest, DeletingAGroupAsksOnlyExcluirAndTakesItsSubgroupsAlong)
{
    admin->exec(QStringLiteral("INSERT INTO propriedade_subgrupo (id, id_propriedade_grupo, prop_sub_descricao) "
                               "VALUES (9502, 9501, 'PEQUENO PORTE')"));
    TdfmPessoaCompleto_GrupoProp w;
    w.show();
    ASSERT_TRUE(w.qrDados->locate(QStringLiteral("id"), 9501));
    {
        // Limited to its block, so the answer No is gone before the one that says Yes is set up.
        TRespostaAutomatica nao(mrNo);
        w.btnExcluirClick();
        EXPECT_EQ(nao.textos, QStringList{QStringLiteral("Excluir ?")});
    }
    EXPECT_EQ(conta(QStringLiteral("SELECT count(*) FROM propriedade_grupo WHERE id = 9501")), 1);
    {
        TRespostaAutomatica sim(mrYes);
        w.btnExcluirClick();
        // The one question; the delete routine then tells it is done.
        ASSERT_FALSE(sim.textos.isEmpty());
        EXPECT_EQ(sim.textos[0], QStringLiteral("Excluir ?"));
        // Counted as well as compared: the subgroup that goes along must not bring a second
        // question.
        EXPECT_EQ(sim.textos.count(QStringLiteral("Excluir ?")), 1);
    }
    EXPECT_EQ(conta(QStringLiteral("SELECT count(*) FROM propriedade_grupo WHERE id = 9501")), 0);
    EXPECT_EQ(conta(QStringLiteral("SELECT count(*) FROM propriedade_subgrupo WHERE id = 9502")), 0);
}
