// Brands, units of measure and product groups: required and unique texts, accents stripped before the test, and
// the references that refuse a delete before its question.
#include "core/catalogues/uConstantes.h"
#include "core/unDM.h"
#include "products/tests/TesteProdutos.h"
#include "products/uDadosClassificacao.h"
#include "products/unClassificacaoProduto.h"
#include "testing/RespostaAutomatica.h"

#include <QApplication>
#include <QCheckBox>
#include <QGroupBox>
#include <QInputDialog>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QTableView>

// The tests rely on the state the database starts from: marca without rows, since some count the
// whole table, and unidade_medida already holding units such as KG and UNIDADE. Brands and groups
// with fixed ids are inserted through admin, past the registers.
class ClassificacaoProdutoTest : public TTesteProdutos
{
protected:
    void SetUp() override
    {
        KIVO_REQUIRE_DATABASE();
        preparaProdutos();
    }
    // Fills the record's text fields in order and saves; the texts the messages showed.
    static QStringList grava(TdfmClassificacaoProduto &w, const QStringList &textos, int resultado = mrOk)
    {
        // Has to exist before the clicks below: a message box is modal, so without an automatic
        // answer the save would wait for a user. It also records the texts, which become the
        // return value.
        TRespostaAutomatica resposta(resultado);
        w.btnNovoClick();
        // The ASSERT macros return without a value and cannot be used in a function with a result,
        // so a failure here does not stop the run.
        EXPECT_TRUE(w.emEdicao());
        // Texts go to editors by position, so textos must not be longer than editores; editors
        // beyond the list keep what New left in them.
        for (int i = 0; i < textos.size(); ++i)
            w.editores[i]->setText(textos[i]);
        w.btnSalvarClick();
        return resposta.textos;
    }
};

TEST_F(ClassificacaoProdutoTest, BrandIsStoredWithoutAccentsAndTestedSo)
{
    TdfmMarca w;
    w.show();
    EXPECT_TRUE(grava(w, {QStringLiteral("CAFÉ BRASÍLIA")}).isEmpty());
    EXPECT_EQ(conta(QStringLiteral("SELECT count(*) FROM marca WHERE mar_descricao = 'CAFE BRASILIA'")), 1);
    // Differs from the stored brand in its accents alone: both become CAFE BRASILIA before the
    // comparison, so it is refused.
    EXPECT_EQ(grava(w, {QStringLiteral("CAFE BRASÍLIA")}),
              QStringList{QStringLiteral("Já existe uma Marca cadastrada com esta Descrição!")});
    w.btnFecharClick();
    EXPECT_EQ(grava(w, {QStringLiteral("  ")}),
              QStringList{
                  QStringLiteral("A Descrição da Marca é um campo obrigatório! Favor informar a descrição da Marca!")});
    EXPECT_EQ(conta(QStringLiteral("SELECT count(*) FROM marca")), 1);
}

TEST_F(ClassificacaoProdutoTest, UnitAbbreviationIsUniqueEvenWithAnotherDescription)
{
    TdfmUnidadeMedida w;
    w.show();
    // Taken as a baseline because the table already has units; the refused cases must leave it
    // unchanged.
    const int antes = conta(QStringLiteral("SELECT count(*) FROM unidade_medida"));
    struct Caso
    {
        const char *nome;
        QStringList textos;
        QString mensagem;
    } casos[] = {
        {"abbreviation of KG",
         {QStringLiteral("QUILO"), QStringLiteral("KG")},
         QStringLiteral("Já existe uma Unidade de Medida cadastrada com esta Sigla!")},
        {"description of unit 2",
         {QStringLiteral("UNIDADE"), QStringLiteral("UNI")},
         QStringLiteral("Já existe uma Unidade de Medida cadastrada com esta Descrição!")},
        {"no abbreviation",
         {QStringLiteral("CAIXA"), QString()},
         QStringLiteral(
             "A Sigla da Unidade de Medida é um campo obrigatório! Favor informar a sigla da Unidade e Medida!")},
    };
    // The cases differ in what is wrong: QUILO is free but KG is taken, UNI is free but UNIDADE is
    // taken, and CAIXA lacks its abbreviation. Comparing with a one-element list also shows that
    // no second message follows.
    for (const auto &c : casos)
    {
        SCOPED_TRACE(c.nome);
        EXPECT_EQ(grava(w, c.textos), QStringList{c.mensagem});
        w.btnFecharClick();
    }
    EXPECT_EQ(conta(QStringLiteral("SELECT count(*) FROM unidade_medida")), antes);
    EXPECT_TRUE(grava(w, {QStringLiteral("CAIXA"), QStringLiteral("CX")}).isEmpty());
    EXPECT_EQ(conta(QStringLiteral("SELECT count(*) FROM unidade_medida WHERE uni_sigla = 'CX'")), 1);
    // A unit keeps the accents it was typed with.
    EXPECT_TRUE(grava(w, {QStringLiteral("CAIXA MÉDIA"), QStringLiteral("CXM")}).isEmpty());
    EXPECT_EQ(valor(QStringLiteral("SELECT uni_descricao FROM unidade_medida WHERE uni_sigla = 'CXM'")),
              QStringLiteral("CAIXA MÉDIA"));
}

TEST_F(ClassificacaoProdutoTest, GroupMayHaveNoDescription)
{
    TdfmGrupoProduto w;
    w.show();
    const int antes = conta(QStringLiteral("SELECT count(*) FROM grupo_produto"));
    // Unlike brands and units, whose saving shows no message, a group confirms it, so success is a
    // one-text list here.
    EXPECT_EQ(grava(w, {QString(), QStringLiteral("DETALHE")}),
              QStringList{QStringLiteral("Grupo Cadastrado com Sucesso!")});
    EXPECT_EQ(conta(QStringLiteral("SELECT count(*) FROM grupo_produto")), antes + 1);
}

TEST_F(ClassificacaoProdutoTest, UsedBrandAndUnitAreRefusedBeforeTheQuestion)
{
    admin->exec(QStringLiteral("INSERT INTO marca (id, mar_descricao) VALUES (501, 'ACME')"));
    TProduto p = produtoValido(QStringLiteral("1"), QStringLiteral("PRODUTO A"));
    p.marca = QStringLiteral("501");
    // The references tested below exist once this product is stored, so a refusal ends the test
    // and prints the notices.
    ASSERT_FALSE(produtos->GravaProduto(p).recusado()) << avisos.join(QLatin1Char('\n')).toStdString();

    TdfmMarca marcas;
    marcas.show();
    {
        // Yes would confirm a delete if the question came up. Finding the refusal as the sole text
        // therefore shows that the reference was checked before asking. The block ends this
        // responder before the unit part makes its own.
        TRespostaAutomatica resposta(mrYes);
        marcas.btnBuscarClick();
        ASSERT_EQ(marcas.qrDados->fieldByName(QStringLiteral("id")).asInteger(), 501);
        marcas.btnExcluirClick();
        EXPECT_EQ(resposta.textos, QStringList{QStringLiteral("Existem produtos utilizando esta marca.")});
    }
    EXPECT_EQ(conta(QStringLiteral("SELECT count(*) FROM marca WHERE id = 501")), 1);

    TdfmUnidadeMedida unidades;
    unidades.show();
    TRespostaAutomatica resposta(mrYes);
    // The first filter takes the code, which narrows the list to the product's unit and makes it
    // the row that Excluir acts on.
    unidades.filtros[0]->setText(QString::number(p.idUnidade));
    unidades.btnBuscarClick();
    ASSERT_EQ(unidades.qrDados->recordCount(), 1);
    unidades.btnExcluirClick();
    EXPECT_EQ(resposta.textos,
              QStringList{QStringLiteral("Não é possível excluir esta Unidade de Medida, existe uma ou "
                                         "mais referência desta Unidade de Medida na tabela "
                                         "\"Produto\"!")});
    EXPECT_EQ(resposta.titulos, QStringList{QStringLiteral("Atenção!!! Unidade de Medida com referência em outras "
                                                           "tabelas.")});
}

TEST_F(ClassificacaoProdutoTest, UnusedBrandIsDeletedAfterTheQuestion)
{
    admin->exec(QStringLiteral("INSERT INTO marca (id, mar_descricao) VALUES (502, 'LIVRE')"));
    TdfmMarca w;
    w.show();
    TRespostaAutomatica resposta(mrYes);
    w.btnBuscarClick();
    w.btnExcluirClick();
    EXPECT_EQ(resposta.textos.value(0),
              QStringLiteral("Confirma a exclusão deste Registro?\n\rDeseja realmente excluir este registro?"));
    EXPECT_EQ(conta(QStringLiteral("SELECT count(*) FROM marca")), 0);
}

TEST_F(ClassificacaoProdutoTest, UniqueTextTestTellsANewRowFromTheRowBeingChanged)
{
    admin->exec(QStringLiteral("INSERT INTO marca (id, mar_descricao) VALUES (601, 'ACME'), (602, 'ZETA')"));
    struct Caso
    {
        const char *nome, *texto;
        // nullopt stands for a row not yet stored. An id leaves that row out of the comparison:
        // ACME is free for 601, which owns it, and taken for 602.
        std::optional<int> id;
        bool duplicado;
    };
    const Caso casos[] = {
        {"a new row with a text in use", "ACME", std::nullopt, true},
        {"a new row with a free text", "OMEGA", std::nullopt, false},
        {"a row keeping its own text", "ACME", 601, false},
        {"a row taking another's text", "ACME", 602, true},
        {"a row taking a free text", "OMEGA", 601, false},
    };
    for (const Caso &c : casos)
    {
        SCOPED_TRACE(c.nome);
        EXPECT_EQ(TextoDuplicado(TTabelaClassificacao::Marca, QStringLiteral("mar_descricao"),
                                 QString::fromLatin1(c.texto), c.id),
                  c.duplicado);
    }
    TDBParams p;
    // The search trims the text, ignores case and matches inside the description: " cm " becomes a
    // search for cm and finds ACME but not ZETA.
    const QString sql = TextoBuscaClassificacao(TTabelaClassificacao::Marca, std::nullopt,
                                                {{QStringLiteral("mar_descricao"), QStringLiteral(" cm ")}}, p);
    const TDBResult r = dm->unConn->exec(sql, p);
    ASSERT_EQ(r.rows.size(), 1);
    EXPECT_EQ(r.integer(0, QStringLiteral("id")), 601);
    // The function writes the values for its statement into p, so those of the first search are
    // removed before p is used again.
    p.clear();
    EXPECT_EQ(dm->unConn->exec(TextoBuscaClassificacao(TTabelaClassificacao::Marca, 602, {}, p), p).rows.size(), 1);
}

TEST_F(ClassificacaoProdutoTest, NamesOutsideATablesListAreRefusedBeforeAnyStatement)
{
    TDBParams p;
    // Column and table names go into a statement as text, since SQL parameters carry values and
    // not names. Names are therefore held against a list for the table, and one outside it throws
    // std::invalid_argument. uni_sigla is a real column, but not one of marca.
    EXPECT_THROW(TextoBuscaClassificacao(TTabelaClassificacao::Marca, std::nullopt,
                                         {{QStringLiteral("uni_sigla"), QStringLiteral("KG")}}, p),
                 std::invalid_argument)
        << "a column of another table";
    // The text begins with a real column of this table but is an expression, so the whole string
    // has to equal a listed name.
    EXPECT_THROW(TextoDuplicado(TTabelaClassificacao::UnidadeMedida, QStringLiteral("uni_sigla = uni_sigla OR true"),
                                QStringLiteral("KG"), std::nullopt),
                 std::invalid_argument);
    EXPECT_THROW(Referenciado(TTabelaClassificacao::GrupoProduto, QStringLiteral("produto"),
                              QStringLiteral("id_grupo_produto"), 1),
                 std::invalid_argument)
        << "groups block no delete";
    TProduto produto = produtoValido(QStringLiteral("1"), QStringLiteral("PRODUTO A"));
    ASSERT_FALSE(produtos->GravaProduto(produto).recusado());
    // Listed pairs go through to the database: the product uses its unit, which gives true, while
    // no produto_dado row names it as conversion unit, which gives false.
    EXPECT_TRUE(Referenciado(TTabelaClassificacao::UnidadeMedida, QStringLiteral("produto"),
                             QStringLiteral("id_unidade_medida"), produto.idUnidade));
    EXPECT_FALSE(Referenciado(TTabelaClassificacao::UnidadeMedida, QStringLiteral("produto_dado"),
                              QStringLiteral("id_unidade_medida_conversao"), produto.idUnidade));
}

TEST_F(ClassificacaoProdutoTest, TheGroupListShowsEveryGroupByDetailWithItsFilterRow)
{
    TdfmGrupoProduto w;
    w.show();
    EXPECT_EQ(w.pcCadastro->tabText(0), QStringLiteral("Lista de Grupos"));
    EXPECT_EQ(w.pcCadastro->tabText(1), QStringLiteral("Dados"));
    EXPECT_FALSE(w.btnBuscar->isVisible()) << "no search panel";
    // Saved through the register: the second one ticked "Detalha NFE?".
    const struct
    {
        const char *descricao, *detalhe;
        bool agrupa;
    } grupos[] = {{"RACOES", "B SECOS", false}, {"VACINAS", "A FRIOS", true}};
    for (const auto &g : grupos)
    {
        TRespostaAutomatica ok;
        w.btnNovoClick();
        w.editores[0]->setText(QString::fromLatin1(g.descricao));
        w.editores[1]->setText(QString::fromLatin1(g.detalhe));
        w.findChild<QCheckBox *>(QStringLiteral("ck_gru_pro_agrupa_detalhe_nfe"))->setChecked(g.agrupa);
        w.btnSalvarClick();
        EXPECT_EQ(ok.textos, QStringList{QStringLiteral("Grupo Cadastrado com Sucesso!")});
    }
    // Reads the rows as the grid shows them, after its filters, with description, detail and the
    // SIM/NÃO column joined by bars. The model is fetched on each call, so the lambda can be used
    // again after a new search or filter.
    const auto linhas = [&] {
        QStringList l;
        QAbstractItemModel *m = w.grdDados->model();
        for (int r = 0; r < m->rowCount(); ++r)
            l << m->index(r, 1).data().toString() + QLatin1Char('|') + m->index(r, 2).data().toString() +
                     QLatin1Char('|') + m->index(r, 3).data().toString();
        return l;
    };
    w.btnBuscarClick();
    EXPECT_TRUE(w.grdDados->isColumnHidden(0)) << "the code is hidden";
    EXPECT_EQ(w.grdDados->model()->headerData(1, Qt::Horizontal).toString(), QStringLiteral("Descrição do Grupo"));
    EXPECT_EQ(w.grdDados->model()->headerData(2, Qt::Horizontal).toString(), QStringLiteral("Detalhe do Grupo"));
    EXPECT_EQ(w.grdDados->model()->headerData(3, Qt::Horizontal).toString(), QStringLiteral("Agrupa NFE ?"));
    // RACOES was saved first and also precedes VACINAS by name, so VACINAS at the top can come
    // just from the detail, A FRIOS before B SECOS.
    EXPECT_EQ(linhas(), (QStringList{QStringLiteral("VACINAS|A FRIOS|SIM"), QStringLiteral("RACOES|B SECOS|NÃO")}));
    w.edFiltroAgrupa->setText(QStringLiteral("n"));
    EXPECT_EQ(linhas(), QStringList{QStringLiteral("RACOES|B SECOS|NÃO")});
    w.edFiltroAgrupa->clear();
    w.edFiltroDescricao->setText(QStringLiteral("VAC"));
    EXPECT_EQ(linhas(), QStringList{QStringLiteral("VACINAS|A FRIOS|SIM")});
    w.edFiltroDescricao->setText(QStringLiteral("CINAS"));
    EXPECT_TRUE(linhas().isEmpty()) << "a cell matches the beginning of its column";
}

TEST_F(ClassificacaoProdutoTest, BrandAndUnitFramesAreTitledAndCtrlLAsksForTheBrand)
{
    TdfmUnidadeMedida u;
    ASSERT_NE(u.findChild<QGroupBox *>(QStringLiteral("grpDados")), nullptr);
    EXPECT_EQ(u.findChild<QGroupBox *>(QStringLiteral("grpDados"))->title(),
              QStringLiteral("| Dados da Unidade de Medida |"));
    admin->exec(QStringLiteral("INSERT INTO marca (id, mar_descricao) VALUES (701, 'ACME'), (702, 'ZETA')"));
    TdfmMarca w;
    EXPECT_EQ(w.findChild<QGroupBox *>(QStringLiteral("grpDados"))->title(), QStringLiteral("| Dados da Marca |"));
    w.show();
    w.btnBuscarClick();
    QString titulo, pergunta;
    // Set up before the key is sent: sendEvent() returns after the dialog has closed, so the
    // answer must be ready by then. Title and label are copied while the dialog still exists.
    TRespostaModal<QInputDialog> resposta([&](QInputDialog *d) {
        titulo = d->windowTitle();
        pergunta = d->labelText();
        d->setTextValue(QStringLiteral("zet"));
        d->accept();
    });
    QKeyEvent ctrlL(QEvent::KeyPress, Qt::Key_L, Qt::ControlModifier);
    QApplication::sendEvent(w.grdDados, &ctrlL);
    EXPECT_EQ(resposta.vistas, 1);
    EXPECT_EQ(titulo, QStringLiteral("Localizar Marca"));
    EXPECT_EQ(pergunta, QStringLiteral("Entre com o Descrição da Marca: "));
    EXPECT_EQ(w.qrDados->fieldByName(QStringLiteral("id")).asInteger(), 702);
}

// Ctrl+L on the description: the brand register finds a brand whose description contains the text in the
// database, accents and case ignored; the unit and group registers move to the first row whose description begins
// with it and stay where they were when none does.
TEST_F(ClassificacaoProdutoTest, CtrlLOnTheDescriptionAsksTheDatabaseOnlyForBrands)
{
    admin->exec(QStringLiteral("INSERT INTO marca (id, mar_descricao) VALUES (701, 'ACME'), (702, 'ZETA')"));
    admin->exec(QStringLiteral("INSERT INTO grupo_produto (id, gru_pro_descricao, gru_pro_detalhe) VALUES "
                               "(801, 'RACAO', 'A'), (802, 'ADUBO', 'B')"));
    // Presses Ctrl+L on the grid of a given register, answers with texto and returns the id of the
    // row that is current afterwards. An unchanged id therefore means that nothing was found, or
    // that the match was already current.
    const auto localiza = [](TdfmCadastro &w, const QString &texto) {
        TRespostaModal<QInputDialog> resposta([&](QInputDialog *d) {
            d->setTextValue(texto);
            d->accept();
        });
        QKeyEvent ctrlL(QEvent::KeyPress, Qt::Key_L, Qt::ControlModifier);
        QApplication::sendEvent(w.grdDados, &ctrlL);
        EXPECT_EQ(resposta.vistas, 1);
        return w.qrDados->fieldByName(QStringLiteral("id")).asInteger();
    };
    TdfmMarca marca;
    marca.show();
    marca.btnBuscarClick();
    EXPECT_EQ(localiza(marca, QStringLiteral("éT")), 702) << "contained, accents and case ignored";

    TdfmUnidadeMedida unidade;
    unidade.show();
    unidade.btnBuscarClick();
    EXPECT_EQ(localiza(unidade, QStringLiteral("metro q")), 7) << "begins with, case ignored";
    EXPECT_EQ(localiza(unidade, QStringLiteral("LINEAR")), 7) << "a text inside another description moves nowhere";

    TdfmGrupoProduto grupo;
    grupo.show();
    grupo.btnBuscarClick();
    grupo.ordenaPor(1);
    EXPECT_EQ(localiza(grupo, QStringLiteral("rac")), 801);
    // DUBO is inside ADUBO but does not begin it, so the cursor stays on 801. AD then moves it to
    // 802, which shows that the lookup still works after a miss.
    EXPECT_EQ(localiza(grupo, QStringLiteral("DUBO")), 801);
    EXPECT_EQ(localiza(grupo, QStringLiteral("AD")), 802);
}

// Closing over an edition: the brand and unit registers ask with "Sim" first and close only on Sim; the group
// register cancels the edition and closes without asking.
TEST_F(ClassificacaoProdutoTest, ClosingOverAnEditionAsksOnlyInBrandsAndUnits)
{
    TdfmMarca marca;
    TdfmUnidadeMedida unidade;
    for (TdfmCadastro *w : {static_cast<TdfmCadastro *>(&marca), static_cast<TdfmCadastro *>(&unidade)})
    {
        w->show();
        w->btnNovoClick();
        ASSERT_TRUE(w->emEdicao());
        QStringList padroes;
        // Captured by reference, so the same responder answers No to the first close and Yes to
        // the second.
        int resposta = mrNo;
        TRespostaModal<TdfmMsg> pergunta([&](TdfmMsg *m) {
            // Without a default button an empty string is kept, so the check for Sim fails instead
            // of a null pointer being used.
            padroes << (m->botaoPadrao() ? m->botaoPadrao()->text() : QString());
            m->done(resposta);
        });
        EXPECT_FALSE(w->close()) << "Não keeps the window open";
        EXPECT_TRUE(w->emEdicao());
        resposta = mrYes;
        EXPECT_TRUE(w->close());
        EXPECT_EQ(pergunta.vistas, 2);
        ASSERT_EQ(padroes.size(), 2);
        EXPECT_TRUE(padroes[0].contains(QStringLiteral("Sim"))) << padroes[0].toStdString();
    }
    TdfmGrupoProduto grupo;
    grupo.show();
    grupo.btnNovoClick();
    ASSERT_TRUE(grupo.emEdicao());
    // The answer would be No if a question came up, and the window would stay open. Closing
    // together with a count of 0 shows that none was asked.
    TRespostaModal<TdfmMsg> pergunta([](TdfmMsg *m) { m->done(mrNo); });
    EXPECT_TRUE(grupo.close());
    EXPECT_FALSE(grupo.emEdicao());
    EXPECT_EQ(pergunta.vistas, 0);
}

// The brand register leaves "&Excluir (F8)" enabled in every state; the unit register enables it only on a current
// row out of edition.
TEST_F(ClassificacaoProdutoTest, BrandDeleteButtonStaysEnabledInEveryState)
{
    TdfmMarca marca;
    TdfmUnidadeMedida unidade;
    marca.show();
    unidade.show();
    // Searched just for units: the brand register stays without a current row, and its button is
    // still expected to be enabled.
    unidade.btnBuscarClick();
    EXPECT_TRUE(marca.btnExcluir->isEnabled()) << "no row";
    EXPECT_TRUE(unidade.btnExcluir->isEnabled()) << "a current unit";
    marca.btnNovoClick();
    unidade.btnAlterarClick();
    ASSERT_TRUE(marca.emEdicao());
    ASSERT_TRUE(unidade.emEdicao());
    EXPECT_TRUE(marca.btnExcluir->isEnabled()) << "in edition";
    EXPECT_FALSE(unidade.btnExcluir->isEnabled());
    marca.btnFecharClick();
    unidade.btnFecharClick();
}

// "&Alterar (F3)" without a row and without the right: the group register tells the missing right (it asks first),
// the brand register the missing row.
TEST_F(ClassificacaoProdutoTest, GroupChangeAsksItsRightBeforeLookingForARow)
{
    // With no rows left, neither register can have a current one, so both refusals are possible at
    // once and the reply tells which check runs first.
    admin->exec(QStringLiteral("DELETE FROM grupo_produto"));
    admin->exec(QStringLiteral("DELETE FROM marca"));
    // An ordinary user with neither change right stored.
    admin->exec(QStringLiteral("UPDATE usuario SET usr_master = false WHERE id = 1"));
    admin->exec(QStringLiteral("DELETE FROM usuario_permissao WHERE id_usuario = 1 AND id_permissao IN (:g, :m)"),
                {{QStringLiteral("g"), PERM_PRODUTOS_GRUPO_PRODUTO_ALTERAR},
                 {QStringLiteral("m"), PERM_CADASTROS_MARCA_ALTERAR}});
    // Tells whether the alert window is showing and hides it, so that the next call reports a new
    // alert alone. The pointer is tested first because it may be null.
    const auto alerta = [] {
        const bool visto = dfmAlerta && dfmAlerta->isVisible();
        if (dfmAlerta)
            dfmAlerta->hide();
        return visto;
    };
    TdfmGrupoProduto grupo;
    grupo.show();
    grupo.btnBuscarClick();
    // Discards an alert that opening or searching may have left, so the check after Alterar sees
    // its own.
    alerta();
    {
        TRespostaAutomatica resposta;
        grupo.btnAlterarClick();
        // The missing right is told through the alert window and the missing row through a message
        // box, so the two channels keep the replies apart.
        EXPECT_TRUE(resposta.textos.isEmpty()) << resposta.textos.join(QLatin1Char('|')).toStdString();
        EXPECT_TRUE(alerta());
    }
    TdfmMarca marca;
    marca.show();
    marca.btnBuscarClick();
    alerta();
    TRespostaAutomatica resposta;
    marca.btnAlterarClick();
    // The brand looks for the row first: the box appears and no alert follows, although the right
    // is missing as well.
    EXPECT_EQ(resposta.textos, QStringList{QStringLiteral("Selecione o registro que deverá ser alterado!")});
    EXPECT_FALSE(alerta());
}
