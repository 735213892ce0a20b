// The product register's detail tabs offscreen: batches per place of a company, compatible products, schedule
// services linked and unlinked at once, other information and nutrition facts saved with the product, and the
// merge window opened from the grid.
#include "core/unDM.h"
#include "products/tests/TesteProdutos.h"
#include "products/uProdutosUi.h"
#include "products/unProduto.h"
#include "products/unProdutoAbas.h"
#include "products/unProdutoExportaMovimento.h"
#include "core/unPesquisar.h"
#include "core/uEditNumero.h"
#include "core/uFiltroGrade.h"
#include "testing/RespostaAutomatica.h"
#include "testing/TelaTeste.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QTableWidget>

// Tests create products straight in the database and then open the register window on them, so
// what the tabs show has been read from stored rows. Each test builds its own window, and changes
// are checked in the grid or field and again by a query.
class ProdutoAbasTest : public TTesteProdutos
{
protected:
    void SetUp() override
    {
        KIVO_REQUIRE_DATABASE();
        preparaProdutos();
    }
    // Searches by code and makes the product the register's current one.
    static void abre(TdfmProduto &janela, const QString &codigo)
    {
        janela.edCodigoBusca->setText(codigo);
        janela.btnBuscarClick();
        // Making a cell of row 0 current is what selects the product. The first row is taken, so
        // the code must bring the wanted product to the top.
        janela.grdProdutos->setCurrentCell(0, 4);
    }
    // Reads from top to bottom and includes rows hidden by a filter. Each cell of the column must
    // hold an item, because text() is called on it without a null check.
    static QStringList coluna(QTableWidget *g, int c)
    {
        QStringList t;
        for (int l = 0; l < g->rowCount(); ++l)
            t << g->item(l, c)->text();
        return t;
    }
    // Returns the id generated for the new service. The name goes into the SQL text as it is, so
    // it must hold no single quote.
    int servico(const QString &nome)
    {
        return valor(QStringLiteral("INSERT INTO servico_agenda (id, ser_age_descricao) VALUES "
                                    "(gera_id('seq_servico_agenda_id'), '%1') RETURNING id")
                         .arg(nome))
            .toInt();
    }
};

TEST_F(ProdutoAbasTest, BatchesShowARowPerPlaceOfTheChosenCompanyWithThatPlacesBalance)
{
    const int p = novoProduto(QStringLiteral("10"), QStringLiteral("CAFE 500G"));
    // A second place for company 1 makes the tab show two rows for a single batch.
    const int deposito = valor(QStringLiteral("INSERT INTO local_produto (id, id_empresa, loc_pro_nome_local) VALUES "
                                              "(gera_id('seq_local_produto_id'), 1, 'DEPOSITO') RETURNING id"))
                             .toInt();
    movimenta(p, 5);
    movimenta(p, 3, 0, deposito);
    // Declared before the window, so it is destroyed after it and can take the messages raised
    // during the window's whole life.
    TRespostaAutomatica r;
    TdfmProduto janela;
    abre(janela, QStringLiteral("10"));
    // The company is looked up by the id kept as item data, so its position in the list does not
    // matter.
    janela.abas->cbEmpresaLote->setCurrentIndex(janela.abas->cbEmpresaLote->findData(1));
    janela.abas->AtualizaLotes();
    const QStringList locais = coluna(janela.abas->grdLotes, 7);
    // The row count follows the places of the company, since the product has one batch.
    ASSERT_EQ(locais.size(), conta(QStringLiteral("SELECT count(*) FROM local_produto WHERE id_empresa = 1")));
    const int i = locais.indexOf(QStringLiteral("DEPOSITO"));
    ASSERT_GE(i, 0);
    EXPECT_DOUBLE_EQ(Numero(janela.abas->grdLotes->item(i, 10)->text()), 3);
    // With two rows, the one that is not DEPOSITO is the default place, which holds the other 5.
    EXPECT_DOUBLE_EQ(Numero(janela.abas->grdLotes->item(i == 0 ? 1 : 0, 10)->text()), 5);
    EXPECT_EQ(janela.abas->grdLotes->item(i, 9)->text().toInt(), 0) << "no entry document, no NF-e";
    // The filter row above the batches narrows them by a column's text; the supplier links have one too.
    ASSERT_EQ(janela.abas->filtroLotes->filtros.size(), 11);
    // Lower case and an accent still match DEPOSITO, so the filter ignores both. Index 7 is the
    // place column, the same as in the grid.
    janela.abas->filtroLotes->filtros[7]->setText(QStringLiteral("depós"));
    for (int l = 0; l < janela.abas->grdLotes->rowCount(); ++l)
        EXPECT_EQ(janela.abas->grdLotes->isRowHidden(l), l != i) << l;
    // Clearing the text has to bring back the row that the filter hid.
    janela.abas->filtroLotes->filtros[7]->clear();
    EXPECT_FALSE(janela.abas->grdLotes->isRowHidden(i == 0 ? 1 : 0));
    EXPECT_EQ(janela.abas->filtroFornecedores->filtros.size(), 8);
    // "Estoque Empresa" of the basic tab: both places of company 1 together.
    const QString fantasia = valor(QStringLiteral("SELECT emp_fantasia FROM empresa WHERE id = 1"));
    // The row is found by the company's name because the grid may list others. The flag makes the
    // test fail when the company is absent, where the loop alone would pass without comparing
    // anything.
    bool achou = false;
    for (int l = 0; l < janela.grdEstoqueEmpresa->rowCount(); ++l)
        if (janela.grdEstoqueEmpresa->item(l, 0)->text() == fantasia)
        {
            achou = true;
            // 5 at the default place and 3 at DEPOSITO.
            EXPECT_DOUBLE_EQ(Numero(janela.grdEstoqueEmpresa->item(l, 1)->text()), 8);
        }
    EXPECT_TRUE(achou);
}

TEST_F(ProdutoAbasTest, ProductsOfTheSameCompatibilityCodeListEachOther)
{
    const int a = novoProduto(QStringLiteral("10"), QStringLiteral("FILTRO A"));
    const int b = novoProduto(QStringLiteral("11"), QStringLiteral("FILTRO B"));
    novoProduto(QStringLiteral("12"), QStringLiteral("FILTRO C"));
    admin->exec(QStringLiteral("UPDATE produto SET pro_compatibilidade = 'ABC' WHERE id IN (%1, %2)").arg(a).arg(b));
    // Two blanks rather than NULL: such a code is not empty as stored, yet it must not count as a
    // compatibility code.
    admin->exec(QStringLiteral("UPDATE produto SET pro_compatibilidade = '  ' WHERE pro_codigo = '12'"));
    TRespostaAutomatica r;
    TdfmProduto janela;
    abre(janela, QStringLiteral("10"));
    // The current product is listed along with its compatibles.
    EXPECT_EQ(coluna(janela.abas->grdCompatibilidade, 1),
              (QStringList{QStringLiteral("FILTRO A"), QStringLiteral("FILTRO B")}));
    abre(janela, QStringLiteral("12"));
    EXPECT_EQ(janela.abas->grdCompatibilidade->rowCount(), 0) << "a blank code lists nothing";
}

TEST_F(ProdutoAbasTest, ScheduleServicesAreLinkedAndUnlinkedAtOnce)
{
    const int p = novoProduto(QStringLiteral("10"), QStringLiteral("BANHO E TOSA"));
    const int banho = servico(QStringLiteral("BANHO")), tosa = servico(QStringLiteral("TOSA"));
    TRespostaAutomatica r;
    TdfmProduto janela;
    abre(janela, QStringLiteral("10"));
    TAbasProduto &a = *janela.abas;
    // With nothing chosen the call returns false and the list stays as it is.
    EXPECT_FALSE(a.AdicionaServico()) << "no service chosen";
    for (int s : {banho, tosa})
    {
        // The empty description passed here does not matter for the link: the names compared
        // further down come from the stored services.
        a.escolheServico(s, QString());
        EXPECT_TRUE(a.AdicionaServico());
    }
    // Adding clears the field, so the next service starts from an empty choice.
    EXPECT_TRUE(a.edServico->text().isEmpty());
    EXPECT_EQ(coluna(a.grdServicos, 1), (QStringList{QStringLiteral("BANHO"), QStringLiteral("TOSA")}));
    EXPECT_EQ(conta(QStringLiteral("SELECT count(*) FROM produto_servico_agenda WHERE id_produto = %1").arg(p)), 2)
        << "written without the product's save";

    // The same service again breaks the table's key: shown, nothing changes.
    a.escolheServico(banho, QStringLiteral("BANHO"));
    EXPECT_FALSE(a.AdicionaServico());
    // The text ends in a blank after the colon, unlike the one shown when unlinking, so the two
    // wordings are compared separately.
    EXPECT_TRUE(r.textos.last().startsWith(QStringLiteral("Houve uma inconsistência durante o processo. Mensagem: ")));
    EXPECT_EQ(conta(QStringLiteral("SELECT count(*) FROM produto_servico_agenda WHERE id_produto = %1").arg(p)), 2);

    // A link that cannot be deleted is told and the next marked one still goes.
    admin->execScript(
        QStringLiteral("CREATE FUNCTION falha_teste() RETURNS trigger AS $$ BEGIN IF OLD.id_servico_agenda "
                       "= %1 THEN RAISE EXCEPTION 'falha injetada'; END IF; RETURN OLD; END $$ LANGUAGE "
                       "plpgsql; CREATE TRIGGER falha_teste BEFORE DELETE ON produto_servico_agenda FOR "
                       "EACH ROW EXECUTE FUNCTION falha_teste();")
            .arg(banho));
    // The trigger above refuses to delete BANHO alone. Both rows are marked, so the removal meets
    // one failure and one success.
    for (int i = 0; i < a.grdServicos->rowCount(); ++i)
        a.grdServicos->item(i, 0)->setCheckState(Qt::Checked);
    // The result counts the links really removed: TOSA goes, BANHO stays, so 1 of the 2 marked.
    EXPECT_EQ(a.RemoveServicos(), 1);
    EXPECT_TRUE(r.textos.last().startsWith(QStringLiteral("Houve uma inconsistência durante o processo. Mensagem:")));
    EXPECT_FALSE(r.textos.last().startsWith(QStringLiteral("Houve uma inconsistência durante o processo. Mensagem: ")))
        << "no blank after the colon when unlinking";
    // The database's own message has to reach the user inside the window's text.
    EXPECT_TRUE(r.textos.last().contains(QLatin1String("falha injetada")));
    EXPECT_EQ(coluna(a.grdServicos, 1), QStringList{QStringLiteral("BANHO")});
    // The trigger goes first because PostgreSQL does not drop a function that a trigger still
    // uses.
    admin->execScript(
        QStringLiteral("DROP TRIGGER falha_teste ON produto_servico_agenda; DROP FUNCTION falha_teste();"));

    // Marked again before the second pass, because the earlier removal refreshed the grid. With
    // the trigger gone the last link can be deleted.
    for (int i = 0; i < a.grdServicos->rowCount(); ++i)
        a.grdServicos->item(i, 0)->setCheckState(Qt::Checked);
    EXPECT_EQ(a.RemoveServicos(), 1);
    EXPECT_EQ(conta(QStringLiteral("SELECT count(*) FROM produto_servico_agenda WHERE id_produto = %1").arg(p)), 0);
    EXPECT_EQ(a.grdServicos->rowCount(), 0);
}

TEST_F(ProdutoAbasTest, OtherInformationAndNutritionFactsAreSavedWithTheProduct)
{
    const int p = novoProduto(QStringLiteral("10"), QStringLiteral("GRANOLA"));
    TRespostaAutomatica r;
    TdfmProduto janela;
    abre(janela, QStringLiteral("10"));
    TAbasProduto &a = *janela.abas;
    // The fields belong to the product's edition, so the register must be in edit mode before they
    // are filled and saved.
    janela.btnAlterarClick();
    ASSERT_TRUE(janela.emEdicao());
    a.edAplicacao->setText(QStringLiteral("CAFE DA MANHA"));
    // A period of 30 days without a number of uses makes the first save refuse, and the window
    // must stay in edition so that nothing typed is lost.
    a.edPeriodicidade->setText(QStringLiteral("30"));
    janela.btnSalvarClick();
    ASSERT_TRUE(janela.emEdicao()) << "a period needs the number of uses";
    // value(0) gives an empty text when no warning came, so the comparison fails instead of
    // reading past the end of the list.
    EXPECT_EQ(avisos.value(0),
              QStringLiteral("Para Produtos com periodicidade é necessário definir a quantidade de usos do produto!"));
    // The number of uses completes the rule, and the same edition can now be saved.
    a.edNumeroUsos->setText(QStringLiteral("4"));
    a.chkExigeMarcacao->setChecked(true);
    a.cbReservaTipo->setCurrentText(QStringLiteral("I"));
    a.edRepeticoes->setText(QStringLiteral("2"));
    a.chkDependente->setChecked(true);
    a.edTipoNutricao->setText(QStringLiteral("Cereal"));
    a.edIngredientes->setText(QStringLiteral("aveia, mel"));
    // The nutrition editors are arrays indexed by nutrient: portion 0 ends up in
    // pro_nut_valor_calorico_por and daily value 8 in pro_nut_sodio_vd. A shifted index would put
    // the text in another column.
    a.edPorcao[0]->setText(QStringLiteral("130 kcal"));
    a.edVd[8]->setText(QStringLiteral("2%"));
    janela.btnSalvarClick();
    ASSERT_FALSE(janela.emEdicao()) << (avisos + r.textos).join(QLatin1Char('\n')).toStdString();
    // Rows are read by column position below, so the order of this SELECT and the indexes have to
    // change together.
    const TDBResult d = admin->exec(
        QStringLiteral("SELECT pro_dad_aplicacao, pro_dad_periodicidade_dias, pro_dad_exige_marcacao_animal, "
                       "pro_dad_reserva_tipo, pro_dad_reserva_repeticoes FROM produto_dado WHERE id_produto = %1")
            .arg(p));
    ASSERT_EQ(d.rows.size(), 1);
    EXPECT_EQ(d.rows[0][0].toString(), QStringLiteral("CAFE DA MANHA"));
    EXPECT_EQ(d.rows[0][1].toInt(), 30);
    EXPECT_TRUE(d.rows[0][2].toBool());
    EXPECT_EQ(d.rows[0][3].toString(), QStringLiteral("I"));
    EXPECT_EQ(d.rows[0][4].toInt(), 2);
    const TDBResult n = admin->exec(QStringLiteral("SELECT pro_nut_tipo_produto, pro_nut_ingredientes, "
                                                   "pro_nut_valor_calorico_por, pro_nut_sodio_vd FROM "
                                                   "produto_nutricao WHERE id_produto = %1")
                                        .arg(p));
    ASSERT_EQ(n.rows.size(), 1);
    EXPECT_EQ(n.rows[0][0].toString(), QStringLiteral("Cereal"));
    EXPECT_EQ(n.rows[0][2].toString(), QStringLiteral("130 kcal"));
    EXPECT_EQ(n.rows[0][3].toString(), QStringLiteral("2%"));
    // This flag is stored on the product row, not in produto_dado with the other fields of the
    // tab.
    EXPECT_EQ(valor(QStringLiteral("SELECT pro_dependente FROM produto WHERE id = %1").arg(p)), QStringLiteral("true"));

    // Read back when the product is shown again; a second save keeps the one nutrition row.
    abre(janela, QStringLiteral("10"));
    EXPECT_EQ(a.edIngredientes->text(), QStringLiteral("aveia, mel"));
    EXPECT_EQ(a.edAplicacao->text(), QStringLiteral("CAFE DA MANHA"));
    // Saved with nothing changed: the count of 1 shows that the existing nutrition row is reused
    // and no second one is inserted.
    janela.btnAlterarClick();
    janela.btnSalvarClick();
    EXPECT_EQ(conta(QStringLiteral("SELECT count(*) FROM produto_nutricao WHERE id_produto = %1").arg(p)), 1);

    // A product without facts gets no nutrition row.
    const int q = novoProduto(QStringLiteral("11"), QStringLiteral("PARAFUSO"));
    abre(janela, QStringLiteral("11"));
    janela.btnAlterarClick();
    janela.btnSalvarClick();
    EXPECT_EQ(conta(QStringLiteral("SELECT count(*) FROM produto_nutricao WHERE id_produto = %1").arg(q)), 0);
}

TEST_F(ProdutoAbasTest, ExportMovementOpensTheMergeWindowWithTheCurrentProductAsTheSource)
{
    const int p = novoProduto(QStringLiteral("10"), QStringLiteral("CAFE 500G"));
    TRespostaAutomatica r;
    TdfmProduto janela;
    QStringList origem;
    // The accessor returns a reference, so the hook is set by assignment. It captures a local list
    // by reference and must be cleared before the test ends. The id is read from the tooltip of
    // the code field.
    TdfmProduto::ExibeExportaMovimento() = [&origem](TdfmProdutoExportaMovimento &w) {
        origem << w.edOrig_CodProduto->toolTip() << w.edOrig_CodProduto->text() << w.edOri_NomeProd->text();
    };
    // Before any search the request is turned down with one message; after a search that finds
    // nothing it is turned down with another. The window opens in neither case, so origem stays
    // empty until a product is current.
    janela.ExportaMovimento();
    EXPECT_EQ(r.textos.value(0), QStringLiteral("Nenhuma busca foi realizada."));
    janela.edCodigoBusca->setText(QStringLiteral("999"));
    janela.btnBuscarClick();
    janela.ExportaMovimento();
    EXPECT_EQ(r.textos.value(1), QStringLiteral("Nenhum registro selecionado"));
    abre(janela, QStringLiteral("10"));
    janela.ExportaMovimento();
    EXPECT_EQ(origem, (QStringList{QString::number(p), QStringLiteral("10"), QStringLiteral("CAFE 500G")}));
    // The register searches again after the merge window, so the current row has to be found again
    // and not lost.
    EXPECT_EQ(janela.produtoAtual(), p) << "the search again, on the same row";
    // Drops the hook, which still refers to this test's local list.
    TdfmProduto::ExibeExportaMovimento() = nullptr;
}

TEST_F(ProdutoAbasTest, LookUpFieldsTakeTheChoiceWithItsDescriptionAndACancelClearsThem)
{
    const int p = novoProduto(QStringLiteral("10"), QStringLiteral("MARTELO"));
    const int acme = valor(QStringLiteral("INSERT INTO marca (id, mar_descricao) VALUES (gera_id('seq_marca_id'), "
                                          "'ACME FERRAMENTAS') RETURNING id"))
                         .toInt();
    TRespostaAutomatica r;
    TdfmProduto janela;
    abre(janela, QStringLiteral("10"));
    janela.btnAlterarClick();
    QStringList procurados;
    bool aceita = true;
    // Stands in for running the look-up window: it notes how many records were found, then either
    // cancels or takes the current record through SetCodigo(). The int() around Rejected gives
    // both returns the same type, which the lambda's deduced return type requires.
    TdfmPesquisar::exibe = [&](TdfmPesquisar *pesquisa) {
        procurados << QString::number(pesquisa->qrDados->recordCount());
        if (!aceita)
            return int(QDialog::Rejected);
        pesquisa->SetCodigo();
        return pesquisa->result();
    };
    // A text that is no number: Enter opens the look-up over that text.
    janela.edMarca->setText(QStringLiteral("ACME"));
    // The signal is emitted directly, as if Enter had been pressed in the field.
    emit janela.edMarca->returnPressed();
    EXPECT_EQ(procurados, QStringList{QStringLiteral("1")});
    // The field ends up holding the id, replacing the text typed for the search, and the name goes
    // to the description field beside it.
    EXPECT_EQ(janela.edMarca->text(), QString::number(acme));
    EXPECT_EQ(janela.edMarcaDescricao->text(), QStringLiteral("ACME FERRAMENTAS"));
    janela.btnSalvarClick();
    ASSERT_FALSE(janela.emEdicao()) << avisos.join(QLatin1Char('\n')).toStdString();
    // Saving writes the id that the look-up put in the field.
    EXPECT_EQ(valor(QStringLiteral("SELECT id_marca FROM produto WHERE id = %1").arg(p)).toInt(), acme);
    EXPECT_EQ(janela.edMarcaDescricao->text(), QStringLiteral("ACME FERRAMENTAS")) << "described when shown";

    janela.btnAlterarClick();
    // From here the hook cancels. The brand accepted before is still in the field, so empty fields
    // afterwards show that a cancel clears an earlier choice too.
    aceita = false;
    janela.btnMarca->click();
    EXPECT_TRUE(janela.edMarca->text().isEmpty());
    EXPECT_TRUE(janela.edMarcaDescricao->text().isEmpty());
    // Puts back the normal window, because the static hook would otherwise keep references to this
    // test's locals.
    TdfmPesquisar::exibe = [](TdfmPesquisar *pesquisa) { return pesquisa->exec(); };
}

TEST_F(ProdutoAbasTest, TheListPriceSaveButtonStoresTheSelectedRow)
{
    const int p = novoProduto(QStringLiteral("10"), QStringLiteral("CAFE 500G"));
    TRespostaAutomatica r;
    TdfmProduto janela;
    abre(janela, QStringLiteral("10"));
    TAbasProduto &a = *janela.abas;
    ASSERT_GE(a.grdListas->rowCount(), 1);
    EXPECT_TRUE(a.btnListaGravar->isEnabled()) << "its own save, outside the product's edition";
    // Typed as the clerk does, on the page that shows the editors.
    janela.resize(1366, 768);
    janela.show();
    janela.pcPrincipal->setCurrentIndex(1);
    janela.pcDados->setCurrentIndex(1);
    // The three prices differ, so a value saved into the wrong column is noticed. The term price
    // has a thousands dot: "1.006,25" must be stored as 1006.25.
    DigitaNumero(a.edListaVista, QStringLiteral("5,50"));
    DigitaNumero(a.edListaMinimo, QStringLiteral("5"));
    DigitaNumero(a.edListaPrazo, QStringLiteral("1.006,25"));
    // The register is not in edition at this point; the button alone writes the row of the price
    // list.
    a.btnListaGravar->click();
    const TDBResult l = admin->exec(QStringLiteral("SELECT lis_pro_preco, lis_pro_preco_minimo, lis_pro_preco_prazo "
                                                   "FROM lista_produto WHERE id_produto = %1 AND id_lista = 1")
                                        .arg(p));
    ASSERT_EQ(l.rows.size(), 1);
    EXPECT_DOUBLE_EQ(l.rows[0][0].toDouble(), 5.5);
    EXPECT_DOUBLE_EQ(l.rows[0][1].toDouble(), 5);
    EXPECT_DOUBLE_EQ(l.rows[0][2].toDouble(), 1006.25);
    // The grid must show the new cash price without another search.
    EXPECT_EQ(a.grdListas->item(0, 3)->text(), QStringLiteral("5,50"));
    // The cancel button drops an edit.
    DigitaNumero(a.edListaVista, QStringLiteral("9"));
    // Cancelling goes back to the 5,50 saved above, not to the price from before the test's save.
    a.btnListaCancelar->click();
    EXPECT_EQ(a.edListaVista->text(), QStringLiteral("5,50"));
}

TEST_F(ProdutoAbasTest, WithoutPermission165TheListPriceEditorsAreLocked)
{
    novoProduto(QStringLiteral("10"), QStringLiteral("CAFE 500G"));
    // Refused before the window is built, so the panels are set up under the refusal.
    recusaPermissao(PERM_PRODUTOS_LISTA_DE_PRECO_ALTERAR);
    TRespostaAutomatica r;
    TdfmProduto janela;
    abre(janela, QStringLiteral("10"));
    EXPECT_FALSE(janela.abas->btnListaGravar->isEnabled());
    EXPECT_FALSE(janela.abas->edListaVista->isEnabled());
    // Both notices of the locked panels are shown, each in its own wording.
    EXPECT_FALSE(janela.lblSemPermissao->isHidden());
    EXPECT_FALSE(janela.lblSemPremissao->isHidden());
    // Compared letter for letter, since the two notices differ in their wording.
    EXPECT_EQ(janela.lblSemPremissao->text(), QStringLiteral("Sem premissão para alterar"));
}

TEST_F(ProdutoAbasTest, WithPermission165NoLockNoticeIsShown)
{
    novoProduto(QStringLiteral("10"), QStringLiteral("CAFE 500G"));
    TRespostaAutomatica r;
    TdfmProduto janela;
    abre(janela, QStringLiteral("10"));
    // With the window not shown, isHidden() is true for a child that was hidden explicitly, so
    // this checks the decision on the permission and not the state of the window.
    EXPECT_TRUE(janela.lblSemPermissao->isHidden());
    EXPECT_TRUE(janela.lblSemPremissao->isHidden());
}
