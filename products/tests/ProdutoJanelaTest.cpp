// The product register window offscreen: the search and its filters, the new product's defaults, the save
// through the data module, the permission locks, the cost and price buttons and the copy of a product.
#include "core/uMensagem.h"
#include "core/unDM.h"
#include "products/tests/TesteProdutos.h"
#include "products/unProduto.h"
#include "products/unEstoqueMovimento.h"
#include "products/unProdutoExportaMovimento.h"
#include "core/uEditNumero.h"
#include "core/uGridUtils.h"
#include "core/unDmRelatorios.h"
#include "reports/ReportOutput.h"
#include "testing/Arquivos.h"
#include "testing/RespostaAutomatica.h"
#include "testing/RespostaPesquisa.h"
#include "testing/TelaTeste.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QFile>
#include <QHeaderView>
#include <QInputDialog>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QTableWidget>
#include <QTest>

#include <algorithm>
#include <functional>
#include <optional>

// Drives the product register window against a database and checks both what the window shows and
// what the tables hold afterwards. SetUp prepares the product data, each test adds its own rows
// through the inherited helpers or by SQL on admin, and then the window is worked through its
// fields, button handlers or real key and mouse events. Messages are collected instead of waiting
// for a user: those of the window in the answering object's textos, those of a refused save in
// avisos. Settings and permissions are put in place before the step that depends on them, and the
// answering object stands before the window it answers for. Many expectations compare whole lists,
// so the order of rows counts as well as their content.
class ProdutoJanelaTest : public TTesteProdutos
{
protected:
    void SetUp() override
    {
        // The database check comes before the preparation, which needs the connection.
        KIVO_REQUIRE_DATABASE();
        preparaProdutos();
    }
    // Runs the search statement without a window. TextoBusca builds the text and fills params with
    // the values the text refers to, so the two have to come from the same call. Descriptions are
    // collected row by row from column 5, which keeps the order of the statement for the callers
    // to compare.
    QStringList busca(const TFiltroProduto &f)
    {
        TDBParams params;
        QStringList descricoes;
        for (const auto &l : DM->unConn->exec(TdfmProduto::TextoBusca(f, params), params).rows)
            descricoes << l[5].toString();
        return descricoes;
    }
};

TEST_F(ProdutoJanelaTest, SearchFiltersAndOrder)
{
    // All five descriptions contain PARAFUSO, so whatever the search leaves out is left out for
    // another reason than its text: product 4 loses its data row and product 5 its price in list
    // 1.
    novoProduto(QStringLiteral("1"), QStringLiteral("ARRUELA DE PARAFUSO"));
    novoProduto(QStringLiteral("2"), QStringLiteral("PARAFUSO SEXTAVADO"));
    const int servico = novoProduto(QStringLiteral("3"), QStringLiteral("INSTALACAO DE PARAFUSO"));
    admin->exec(QStringLiteral("UPDATE produto SET pro_servico = true WHERE id = %1").arg(servico));
    const int semDado = novoProduto(QStringLiteral("4"), QStringLiteral("PARAFUSO SEM DADO"));
    admin->exec(QStringLiteral("DELETE FROM produto_dado WHERE id_produto = %1").arg(semDado));
    const int semLista = novoProduto(QStringLiteral("5"), QStringLiteral("PARAFUSO SEM LISTA"));
    admin->exec(QStringLiteral("DELETE FROM lista_produto WHERE id_produto = %1 AND id_lista = 1").arg(semLista));

    TFiltroProduto f;
    f.descricao = QStringLiteral("parafuso");
    const QStringList todos{QStringLiteral("PARAFUSO SEXTAVADO"), QStringLiteral("ARRUELA DE PARAFUSO"),
                            QStringLiteral("INSTALACAO DE PARAFUSO")};
    EXPECT_EQ(busca(f), todos) << "the prefix match first; no product without its data row or list-1 price";

    // The cases reuse f with its description still set, so the two ticks are the sole difference
    // between them. Both ticks on and both off mean the same: no restriction by kind.
    struct Caso
    {
        const char *nome;
        bool produto, servico;
        QStringList esperado;
    } casos[] = {
        {"both ticked", true, true, todos},
        {"none ticked", false, false, todos},
        {"goods only", true, false, {QStringLiteral("PARAFUSO SEXTAVADO"), QStringLiteral("ARRUELA DE PARAFUSO")}},
        {"services only", false, true, {QStringLiteral("INSTALACAO DE PARAFUSO")}},
    };
    for (const auto &c : casos)
    {
        SCOPED_TRACE(c.nome);
        f.produto = c.produto;
        f.servico = c.servico;
        EXPECT_EQ(busca(f), c.esperado);
    }

    // A fresh filter is needed here, as f still carries the description and the services-only tick
    // of the last case, which would shut product 2 out.
    TFiltroProduto codigo;
    codigo.codigo = QStringLiteral("2");
    EXPECT_EQ(busca(codigo), QStringList{QStringLiteral("PARAFUSO SEXTAVADO")});
}

TEST_F(ProdutoJanelaTest, BrandSearchGoesThroughTheLookUpOnlyForAnUnknownTextAndTypingForgetsTheChoice)
{
    // Both brand names contain ACME, so a filter by text and a filter by brand id give different
    // results: the text finds two products, the id 902 just one.
    admin->exec(QStringLiteral("INSERT INTO marca (id, mar_descricao) VALUES (901, 'ACME'), (902, 'ACME INDUSTRIAL')"));
    const int simples = novoProduto(QStringLiteral("1"), QStringLiteral("PRODUTO ACME"));
    const int industrial = novoProduto(QStringLiteral("2"), QStringLiteral("PRODUTO INDUSTRIAL"));
    admin->exec(QStringLiteral("UPDATE produto SET id_marca = 901 WHERE id = %1").arg(simples));
    admin->exec(QStringLiteral("UPDATE produto SET id_marca = 902 WHERE id = %1").arg(industrial));

    TRespostaAutomatica resposta;
    TRespostaPesquisa pesquisa;
    int aberturas = 0;
    // The hook stands in for showing the look-up: it counts the openings and picks the row with id
    // 902. The count is what tells a search that needed the look-up from one that did not.
    TdfmPesquisar::exibe = [&aberturas](TdfmPesquisar *p) {
        ++aberturas;
        return TRespostaPesquisa::escolhe(p, QStringLiteral("902"));
    };
    TdfmProduto janela;
    // The text is selected first so that the keys replace it instead of adding to it. Real key
    // events are used because QLineEdit emits textEdited for typing but not for setText, and this
    // test is about what typing does to a brand chosen earlier.
    const auto digitaEBusca = [&janela](const QString &texto) {
        janela.edMarcaBusca->selectAll();
        QTest::keyClicks(janela.edMarcaBusca, texto);
        QTest::keyClick(janela.edMarcaBusca, Qt::Key_Return);
    };
    const auto descricoes = [&janela] {
        QStringList d;
        for (int r = 0; r < janela.grdProdutos->rowCount(); ++r)
            d << janela.grdProdutos->item(r, 4)->text();
        return d;
    };

    // "ACM" names no brand: the look-up chooses ACME INDUSTRIAL, whose id then filters.
    digitaEBusca(QStringLiteral("ACM"));
    EXPECT_EQ(aberturas, 1);
    EXPECT_EQ(janela.edMarcaBusca->text(), QStringLiteral("ACME INDUSTRIAL"));
    // As plain text "ACM" would match both brands and list both products. A single row shows that
    // the filter went by the chosen id.
    EXPECT_EQ(descricoes(), QStringList{QStringLiteral("PRODUTO INDUSTRIAL")});

    // "acme" is the brand ACME, case aside: no look-up, and the retyped field no longer filters by the chosen
    // id, only by the text.
    digitaEBusca(QStringLiteral("acme"));
    EXPECT_EQ(aberturas, 1);
    // Had id 902 been kept from the first search, PRODUTO ACME would be absent here. Both rows
    // appear since "acme" is contained in both brand names.
    EXPECT_EQ(descricoes(), (QStringList{QStringLiteral("PRODUTO ACME"), QStringLiteral("PRODUTO INDUSTRIAL")}));
    // Surrounding spaces, case and accents do not count in the comparison, so " acmé " finds ACME.
    // The flag selects the table searched: false for brands, true for groups.
    EXPECT_TRUE(TdmProduto::DescricaoCadastrada(*DM->unConn, false, QStringLiteral(" acmé ")));
    EXPECT_FALSE(TdmProduto::DescricaoCadastrada(*DM->unConn, true, QStringLiteral("ACME"))) << "no such group";
    EXPECT_TRUE(resposta.textos.isEmpty()) << resposta.textos.join(QLatin1Char('\n')).toStdString();
}

TEST_F(ProdutoJanelaTest, TypedTextNeverChangesTheStatement)
{
    novoProduto(QStringLiteral("1"), QStringLiteral("PRODUTO A"));
    TRespostaAutomatica resposta;
    TdfmProduto janela;
    // The four search fields are tried one at a time with a text that holds a quote, a semicolon
    // and a comment mark. Bound as a value it is simply a text that no product has, so the result
    // is an empty grid with no error message and the product still in its table.
    for (QLineEdit *e : {janela.edDescricaoBusca, janela.edFabricanteBusca, janela.edMarcaBusca, janela.edGrupoBusca})
    {
        SCOPED_TRACE(e->parentWidget()->objectName().toStdString());
        // Clearing first empties the field of the previous round. Otherwise that field alone could
        // keep the grid empty and the current one would prove nothing.
        janela.btnLimparClick();
        e->setText(QStringLiteral("'; drop table x; --"));
        janela.btnBuscarClick();
        EXPECT_EQ(janela.grdProdutos->rowCount(), 0);
    }
    EXPECT_TRUE(resposta.textos.isEmpty()) << resposta.textos.join(QLatin1Char('\n')).toStdString();
    EXPECT_EQ(conta(QStringLiteral("SELECT count(*) FROM produto")), 1);
}

TEST_F(ProdutoJanelaTest, YesNoColumnsOfTheListReadSimOrNao)
{
    novoProduto(QStringLiteral("1"), QStringLiteral("PRODUTO ATIVO"));
    const int servico = novoProduto(QStringLiteral("2"), QStringLiteral("SERVICO INATIVO"));
    admin->exec(QStringLiteral("UPDATE produto SET pro_servico = true, pro_ativo = false WHERE id = %1").arg(servico));
    TRespostaAutomatica resposta;
    TdfmProduto janela;
    janela.btnBuscarClick();
    ASSERT_EQ(janela.grdProdutos->rowCount(), 2);
    // Finds a column by its title, so the test does not depend on the column's position. It gives
    // -1 for a title that is not there, which the assertion below stops before item() is called
    // with it.
    const auto coluna = [&janela](const QString &titulo) {
        for (int c = 0; c < janela.grdProdutos->columnCount(); ++c)
            if (janela.grdProdutos->horizontalHeaderItem(c)->text() == titulo)
                return c;
        return -1;
    };
    const int ativo = coluna(QStringLiteral("Ativo")), ehServico = coluna(QStringLiteral("Serviço"));
    ASSERT_TRUE(ativo >= 0 && ehServico >= 0);
    for (int l = 0; l < 2; ++l)
    {
        // The row is recognised by its description, not by its position. The two products have
        // opposite values in both columns (active goods, inactive service), so exchanged columns
        // or an inverted flag would fail on either row.
        const bool linhaDoServico = janela.grdProdutos->item(l, 4)->text() == QLatin1String("SERVICO INATIVO");
        EXPECT_EQ(janela.grdProdutos->item(l, ativo)->text(),
                  linhaDoServico ? QStringLiteral("Não") : QStringLiteral("Sim"));
        EXPECT_EQ(janela.grdProdutos->item(l, ehServico)->text(),
                  linhaDoServico ? QStringLiteral("Sim") : QStringLiteral("Não"));
    }
}

// Each row keeps its product's id, and a product with nothing in stock shows its stock column on red.
TEST_F(ProdutoJanelaTest, ResultRowsKeepTheirIdAndMarkWhatIsOutOfStock)
{
    const int comEstoque = novoProduto(QStringLiteral("1"), QStringLiteral("COM ESTOQUE"));
    // Three units are moved in for the first product, while the second gets no movement at all and
    // so has nothing in stock.
    movimenta(comEstoque, 3);
    const int semEstoque = novoProduto(QStringLiteral("2"), QStringLiteral("SEM ESTOQUE"));
    TRespostaAutomatica resposta;
    TdfmProduto janela;
    janela.btnBuscarClick();
    ASSERT_EQ(janela.grdProdutos->rowCount(), 2);
    for (int l = 0; l < 2; ++l)
    {
        const bool comItens = janela.grdProdutos->item(l, 4)->text() == QLatin1String("COM ESTOQUE");
        SCOPED_TRACE(comItens ? "com estoque" : "sem estoque");
        // The id travels in the user data of the row's first cell, which ties a row to its product
        // whatever the row's position.
        EXPECT_EQ(janela.grdProdutos->item(l, 0)->data(Qt::UserRole).toInt(), comItens ? comEstoque : semEstoque);
        const QTableWidgetItem *estoque = janela.grdProdutos->item(l, 7);
        ASSERT_NE(estoque, nullptr);
        // An item without a colour of its own has a foreground brush of style NoBrush, whose
        // colour is not a chosen one. The style is therefore tested together with the colour, and
        // the result has to be true exactly for the product without stock.
        EXPECT_EQ(estoque->foreground().style() != Qt::NoBrush && estoque->foreground().color() == QColor(Qt::red),
                  !comItens);
    }
}

// An installation that names no NCM of its own gives a new product none: the user classifies it, the program
// makes no classification up.
TEST_F(ProdutoJanelaTest, NewProductOfAnInstallationWithoutDefaultNcmHasNone)
{
    TRespostaAutomatica resposta;
    TdfmProduto janela;
    // Parameter 2 is not defined in this test. The next one defines it and finds its value in this
    // same field.
    janela.btnNovoClick();
    ASSERT_TRUE(janela.emEdicao());
    EXPECT_EQ(janela.edNCM->text(), QString());
}

TEST_F(ProdutoJanelaTest, NewProductTakesTheDefaultsAndSavesThroughTheModule)
{
    // The NCM row is created before the parameter that names it, and before the save at the end
    // stores a product that refers to it.
    ncm(1012100);
    defineParametro(2, QStringLiteral("1012100"));
    defineParametro(136, QStringLiteral("un"));
    // Parameter 136 is given in lower case while the query compares upper-case abbreviations, so
    // "un" has to be matched without regard to case. With several units starting with UN, the one
    // with the lowest id is expected.
    const int unidade =
        valor(QStringLiteral("SELECT id FROM unidade_medida WHERE upper(uni_sigla) LIKE 'UN%' ORDER BY id LIMIT 1"))
            .toInt();
    ASSERT_GT(unidade, 0);
    TRespostaAutomatica resposta;
    TdfmProduto janela;
    janela.btnNovoClick();
    ASSERT_TRUE(janela.emEdicao());
    EXPECT_EQ(janela.cbUnidade->currentData().toInt(), unidade);
    EXPECT_EQ(janela.edNCM->text(), QStringLiteral("1012100"));
    janela.edNCM->setText(QStringLiteral("1012100"));
    // setText does not emit editingFinished, so the signal is emitted by hand to run what follows
    // when a user leaves the field, here the filling in of the genre.
    emit janela.edNCM->editingFinished();
    EXPECT_EQ(janela.edGenero->text(), QStringLiteral("1")) << "the NCM's chapter 01, not 10";
    // An NCM has eight digits, and kept as a number it loses a leading zero: 01012100 becomes
    // 1012100. The chapter must be counted from the right, 1012100 / 1000000 = 1, since the first
    // two digits would give 10. For 84713012 the same division gives 84.
    EXPECT_EQ(TdfmProduto::GeneroDoNCM(1012100), 1);
    EXPECT_EQ(TdfmProduto::GeneroDoNCM(84713012), 84);

    janela.edCodigo->setText(QStringLiteral("77"));
    janela.edDescricao->setText(QStringLiteral("CAVALO"));
    janela.edTipoProduto->setText(QString::number(tipoProduto()));
    janela.cbTipoTributo->setCurrentIndex(1);
    // The price is typed with a decimal comma and is read back below as the number 12.5 from list
    // 1, not from the product's own table.
    DigitaNumero(janela.edPreco, QStringLiteral("12,50"));
    janela.btnSalvarClick();
    // Leaving the edition is the sign that the save was accepted, as a refused save keeps it open.
    // The collected messages are printed on failure because they hold the reason.
    EXPECT_FALSE(janela.emEdicao()) << avisos.join(QLatin1Char('\n')).toStdString();
    const TDBResult r =
        admin->exec(QStringLiteral("SELECT p.id_genero_produto, p.id_ncm, lp.lis_pro_preco FROM produto "
                                   "p JOIN lista_produto lp ON lp.id_produto = p.id AND lp.id_lista = 1 "
                                   "WHERE p.pro_codigo = '77'"));
    ASSERT_EQ(r.rows.size(), 1);
    EXPECT_EQ(r.rows[0][0].toInt(), 1);
    EXPECT_EQ(r.rows[0][1].toLongLong(), 1012100);
    EXPECT_DOUBLE_EQ(r.rows[0][2].toDouble(), 12.5);
    // After the save the window stands on the new product under the id the database gave it, which
    // is what lets the change below work without a new search.
    EXPECT_EQ(janela.produtoAtual(), valor(QStringLiteral("SELECT id FROM produto WHERE pro_codigo = '77'")).toInt());
    EXPECT_EQ(janela.focusWidget(), janela.btnNovo) << "a saved product leaves the focus on Novo";
    // The save is announced with the product's code.
    ASSERT_FALSE(dfmAviso.isNull());
    EXPECT_EQ(dfmAviso->lblMensagem->text(), QStringLiteral("Produto gravado: código 77 - CAVALO."));

    // The second save goes to the same product: code 77 is still found once and carries the new
    // description, and the announcement is renewed with it.
    janela.btnAlterarClick();
    janela.edDescricao->setText(QStringLiteral("CAVALO CRIOULO"));
    janela.btnSalvarClick();
    EXPECT_EQ(valor(QStringLiteral("SELECT pro_descricao FROM produto WHERE pro_codigo = '77'")),
              QStringLiteral("CAVALO CRIOULO"));
    ASSERT_FALSE(dfmAviso.isNull());
    EXPECT_EQ(dfmAviso->lblMensagem->text(), QStringLiteral("Produto gravado: código 77 - CAVALO CRIOULO."));
}

TEST_F(ProdutoJanelaTest, ASavedNewProductIsARowOfItsOwnThatTheGridMenusCanUse)
{
    ncm(1012100);
    TRespostaAutomatica resposta;
    TdfmProduto janela;
    // Searching for a code that does not exist leaves the grid empty, so the one row found after
    // the save can only come from the save itself.
    janela.edCodigoBusca->setText(QStringLiteral("999"));
    janela.btnBuscarClick();
    ASSERT_EQ(janela.grdProdutos->rowCount(), 0);
    janela.btnNovoClick();
    janela.edCodigo->setText(QStringLiteral("78"));
    janela.edDescricao->setText(QStringLiteral("SELA CAMPEIRA"));
    janela.edNCM->setText(QStringLiteral("1012100"));
    emit janela.edNCM->editingFinished();
    janela.edTipoProduto->setText(QString::number(tipoProduto()));
    janela.cbTipoTributo->setCurrentIndex(1);
    DigitaNumero(janela.edPreco, QStringLiteral("150,00"));
    janela.btnSalvarClick();
    ASSERT_FALSE(janela.emEdicao()) << avisos.join(QLatin1Char('\n')).toStdString();

    ASSERT_EQ(janela.grdProdutos->rowCount(), 1);
    // A cell without an item gives a readable marker instead of a null pointer, so a column left
    // unfilled in the new row shows up as a failed comparison and does not end the test run.
    const auto texto = [&janela](int coluna) {
        const QTableWidgetItem *i = janela.grdProdutos->item(0, coluna);
        return i ? i->text() : QStringLiteral("<sem item>");
    };
    EXPECT_EQ(texto(0), QStringLiteral("78"));
    EXPECT_EQ(texto(4), QStringLiteral("SELA CAMPEIRA"));
    EXPECT_EQ(texto(6), QStringLiteral("1012100"));
    EXPECT_EQ(texto(10), QStringLiteral("150,00"));

    // A change shows in the same row.
    janela.btnAlterarClick();
    janela.edDescricao->setText(QStringLiteral("SELA CRIOULA"));
    janela.btnSalvarClick();
    ASSERT_EQ(janela.grdProdutos->rowCount(), 1);
    EXPECT_EQ(texto(4), QStringLiteral("SELA CRIOULA"));

    QStringList origem;
    // ExibeExportaMovimento gives access to a replaceable display step. The function set here
    // receives the prepared window and reads its source product, which must be the saved row with
    // its changed description.
    TdfmProduto::ExibeExportaMovimento() = [&origem](TdfmProdutoExportaMovimento &w) {
        origem << w.edOrig_CodProduto->text() << w.edOri_NomeProd->text();
    };
    janela.ExportaMovimento();
    // The replacement holds a reference to the local origem and the hook lives longer than this
    // test, so it is taken out as soon as it has served.
    TdfmProduto::ExibeExportaMovimento() = nullptr;
    EXPECT_EQ(origem, (QStringList{QStringLiteral("78"), QStringLiteral("SELA CRIOULA")}));
}

TEST_F(ProdutoJanelaTest, RefusedCodePermissionLocksDescriptionAndCodes)
{
    // The permission is refused before the window is built and the edition opened, so the locks
    // are in place whenever they are read.
    recusaPermissao(PERM_CADASTROS_PRODUTO_ALTERAR_CODIGO_DE_BARRAS_E_DESCRICAO);
    TRespostaAutomatica resposta;
    TdfmProduto janela;
    janela.btnNovoClick();
    ASSERT_TRUE(janela.emEdicao());
    for (QLineEdit *e : {janela.edDescricao, janela.edFabricante, janela.edCodigo})
        EXPECT_FALSE(e->isEnabled());
    // The lock covers the description, the manufacturer's code and the product code. The barcode
    // and the NCM stay open to typing even though the edition runs without that permission.
    EXPECT_TRUE(janela.edCean->isEnabled());
    EXPECT_TRUE(janela.edNCM->isEnabled());
}

TEST_F(ProdutoJanelaTest, RefusedNewPermissionShowsTheAlert)
{
    recusaPermissao(PERM_CADASTROS_PRODUTO_INCLUIR);
    TRespostaAutomatica resposta;
    TdfmProduto janela;
    janela.btnNovoClick();
    EXPECT_FALSE(janela.emEdicao());
    // The alert is a window kept in a global pointer, so it is checked before use and closed at
    // the end, which keeps it from staying open for the tests that follow.
    ASSERT_TRUE(dfmAlerta);
    EXPECT_TRUE(dfmAlerta->isVisible());
    EXPECT_EQ(dfmAlerta->lblMensagem->text(), QStringLiteral("Usuário sem permissão para esta ação."));
    dfmAlerta->close();
}

TEST_F(ProdutoJanelaTest, CostAndPriceButtons)
{
    TProduto p = produtoValido(QStringLiteral("1"), QStringLiteral("PRODUTO A"));
    // The average cost of 100 is the base of the final costs below. No entry is recorded for the
    // product, so it has no supplier cost.
    p.custoMedio = 100;
    ASSERT_FALSE(produtos->GravaProduto(p).recusado());
    TRespostaAutomatica resposta;
    TdfmProduto janela;
    janela.btnBuscarClick();
    ASSERT_EQ(janela.produtoAtual(), p.id);

    // The argument chooses the base of the calculation: false takes the average cost, true the
    // supplier cost. Without a supplier cost the second call tells so.
    janela.CalculaCustoFinal(false);
    EXPECT_EQ(janela.edCustoFinal->text(), QStringLiteral("0,0000")) << "outside edition nothing changes";
    janela.CalculaCustoFinal(true);
    EXPECT_EQ(resposta.textos.value(0), QStringLiteral("Não existe \"Custo Fornecedor\" lançado ainda!"));

    struct Caso
    {
        const char *nome, *parametro, *custo;
    } casos[] = {{"ICMS in the cost", "TRUE", "129,8000"}, {"ICMS left out", "FALSE", "110,0000"}};
    // With ICMS in the cost, 100 plus IPI of 10% is 110, and 18% on that 110 gives 129.80, so the
    // second rate applies to the sum and not to the base. With ICMS left out the result stops at
    // 110.
    for (const auto &c : casos)
    {
        SCOPED_TRACE(c.nome);
        defineParametro(102, QLatin1String(c.parametro));
        janela.btnAlterarClick();
        DigitaNumero(janela.edIpi, QStringLiteral("10"));
        DigitaNumero(janela.edIcms, QStringLiteral("18"));
        janela.CalculaCustoFinal(false);
        EXPECT_EQ(janela.edCustoFinal->text(), QLatin1String(c.custo));
        // Cancelling drops the typed rates and the computed cost, so the next case starts again
        // from the stored product.
        janela.pCancelaEdicao();
    }

    janela.btnAlterarClick();
    DigitaNumero(janela.edCustoFinal, QStringLiteral("80,00"));
    DigitaNumero(janela.edMargem, QStringLiteral("50"));
    // The margin is added to the cost for the term price: 80 plus 50% is 120. The cash price of
    // 114 lies 5% below it.
    janela.CalculaPrecoPelaMargem();
    EXPECT_EQ(janela.edPrecoPrazo->text(), QStringLiteral("120,00"));
    EXPECT_EQ(janela.edPreco->text(), QStringLiteral("114,00"));
    DigitaNumero(janela.edPreco, QStringLiteral("100"));
    // The margin shown beside the cash price is a share of the price, not of the cost: (100 - 80)
    // / 100 = 20%. Measured on the cost of 80 it would be 25%, so this figure and the margin typed
    // above follow different bases.
    EXPECT_EQ(janela.lblMargemVista->text(), QStringLiteral("20,00 %"));

    // Prices beyond the money range are told, and the prices typed stay.
    resposta.textos.clear();
    // The two values are far beyond what a product price can hold, so the calculation fails before
    // it writes any price. The 100,00 typed earlier is still there and the edition stays open for
    // a correction.
    janela.edCustoFinal->setValue(999999999);
    janela.edMargem->setValue(999999999);
    janela.CalculaPrecoPelaMargem();
    ASSERT_EQ(resposta.textos.size(), 1);
    EXPECT_TRUE(resposta.textos[0].startsWith(QStringLiteral("Falha ao gerar valor final de custo ! Motivo... ")))
        << resposta.textos[0].toStdString();
    EXPECT_EQ(janela.edPreco->text(), QStringLiteral("100,00"));
    EXPECT_TRUE(janela.emEdicao());
}

// Every number of the product typed in the Brazilian form, comma decimals and dot thousands, is stored as that
// number and shown back in the same form.
TEST_F(ProdutoJanelaTest, NumbersAreTypedAndShownInTheBrazilianForm)
{
    TProduto p = produtoValido(QStringLiteral("1"), QStringLiteral("PRODUTO A"));
    ASSERT_FALSE(produtos->GravaProduto(p).recusado());
    TRespostaAutomatica resposta;
    TdfmProduto janela;
    janela.resize(1366, 768);
    janela.show();
    janela.btnBuscarClick();
    ASSERT_EQ(janela.produtoAtual(), p.id);
    janela.btnAlterarClick();
    ASSERT_TRUE(janela.emEdicao());
    // The field is a pointer to member, so one table drives two windows: the one where the numbers
    // are typed and the one where they are read back. Each row pairs the typed text with the shown
    // text, the query for the stored value and the number itself. For example "1.500" has a
    // thousands dot and means 1500, not 1.5, and "0,75" comes back as "0,7500" in a field with
    // four decimals.
    const struct
    {
        TEditNumero *TdfmProduto::*campo;
        const char *digitado, *mostrado, *sql;
        double gravado;
    } casos[] = {
        {&TdfmProduto::edPreco, "1.234,56", "1.234,56",
         "SELECT lis_pro_preco FROM lista_produto WHERE id_lista = 1 AND id_produto = %1", 1234.56},
        {&TdfmProduto::edPrecoPrazo, "1299,9", "1.299,90",
         "SELECT lis_pro_preco_prazo FROM lista_produto WHERE id_lista = 1 AND id_produto = %1", 1299.9},
        {&TdfmProduto::edIpi, "2,5", "2,50", "SELECT pro_cus_ipi FROM produto_custo WHERE id_produto = %1", 2.5},
        {&TdfmProduto::edIcms, "18,00", "18,00", "SELECT pro_cus_icms FROM produto_custo WHERE id_produto = %1", 18},
        {&TdfmProduto::edCustoMedio, "12,3456", "12,3456", "SELECT pro_custo_medio FROM produto WHERE id = %1",
         12.3456},
        {&TdfmProduto::edPesoBruto, "0,75", "0,7500",
         "SELECT pro_dad_peso_bruto FROM produto_dado WHERE id_produto = %1", 0.75},
        {&TdfmProduto::edEstoqueMinimo, "1.500", "1.500,0000",
         "SELECT pro_dad_estoque_minimo FROM produto_dado WHERE id_produto = %1", 1500},
    };
    // All fields are filled before the single save, so a value stored in the wrong column would
    // also disturb the check of another field.
    for (const auto &c : casos)
        DigitaNumero(janela.*c.campo, QString::fromUtf8(c.digitado));
    janela.pcDados->setCurrentIndex(1);
    GuardaTela(&janela, QStringLiteral("produto-custo-e-preco"));
    janela.btnSalvarClick();
    ASSERT_FALSE(janela.emEdicao()) << avisos.join(QLatin1Char('\n')).toStdString();
    // A second window loads the product by its code, so the text compared below comes from the
    // stored record and not from what was typed in the first one.
    TdfmProduto outra;
    outra.MostraCodigo(QStringLiteral("1"));
    for (const auto &c : casos)
    {
        SCOPED_TRACE(c.digitado);
        EXPECT_DOUBLE_EQ(valor(QString::fromUtf8(c.sql).arg(p.id)).toDouble(), c.gravado);
        EXPECT_EQ((outra.*c.campo)->text(), QString::fromUtf8(c.mostrado));
    }
}

TEST_F(ProdutoJanelaTest, CopyTakesTheNextCodeAndNoPrices)
{
    defineParametro(58, QStringLiteral("TRUE"));
    ncm(9011110);
    // Codes 1 to 12 are all in use, with 10 left out of the loop for the product to be copied. The
    // copy must then get 13. Compared as text "9" would be the highest code and lead to 10, which
    // is taken.
    for (int i = 1; i <= 12; ++i)
    {
        if (i == 10)
            continue;
        novoProduto(QString::number(i));
    }
    TProduto cafe = produtoValido(QStringLiteral("10"), QStringLiteral("CAFE 500G"));
    cafe.ncm = QStringLiteral("9011110");
    cafe.cean = QStringLiteral("7891000100103");
    cafe.preco = 15;
    cafe.precoPrazo = 16;
    ASSERT_FALSE(produtos->GravaProduto(cafe).recusado()) << avisos.join(QLatin1Char('\n')).toStdString();
    // The location is written straight into the data row, so finding it in the copy shows that
    // this row is copied too and not created afresh.
    admin->exec(QStringLiteral("UPDATE produto_dado SET pro_dad_localizacao = 'PRATELEIRA 3' WHERE id_produto = %1")
                    .arg(cafe.id));

    TRespostaAutomatica resposta;
    TdfmProduto janela;
    janela.edDescricaoBusca->setText(QStringLiteral("cafe"));
    janela.btnBuscarClick();
    // The copy is made of the product the window stands on, so the search has to lead to the right
    // one first.
    ASSERT_EQ(janela.produtoAtual(), cafe.id);
    janela.DuplicaInformacao();
    EXPECT_TRUE(resposta.textos.isEmpty()) << resposta.textos.join(QLatin1Char('\n')).toStdString();

    const TDBResult r = admin->exec(
        QStringLiteral("SELECT p.id, p.pro_codigo, p.pro_cean, p.id_ncm, p.id_unidade_medida, lp.lis_pro_preco, "
                       "lp.lis_pro_preco_prazo, pd.pro_dad_localizacao FROM produto p JOIN produto_dado pd ON "
                       "pd.id_produto = p.id JOIN lista_produto lp ON lp.id_produto = p.id AND lp.id_lista = 1 WHERE "
                       "p.pro_descricao = 'CAFE 500G DUPLICADO'"));
    ASSERT_EQ(r.rows.size(), 1);
    // What describes the goods is carried over: NCM, unit and location. What belongs to a single
    // product is not: the copy has its own code, an empty barcode and both prices at zero,
    // although the source had 15 and 16. It is recognised by the word added to the description.
    EXPECT_EQ(r.value(0, QStringLiteral("pro_codigo")).toString(), QStringLiteral("13"));
    EXPECT_EQ(r.value(0, QStringLiteral("pro_cean")).toString(), QString());
    EXPECT_EQ(r.value(0, QStringLiteral("id_ncm")).toLongLong(), 9011110);
    EXPECT_EQ(r.value(0, QStringLiteral("id_unidade_medida")).toInt(), cafe.idUnidade);
    EXPECT_DOUBLE_EQ(r.value(0, QStringLiteral("lis_pro_preco")).toDouble(), 0);
    EXPECT_DOUBLE_EQ(r.value(0, QStringLiteral("lis_pro_preco_prazo")).toDouble(), 0);
    EXPECT_EQ(r.value(0, QStringLiteral("pro_dad_localizacao")).toString(), QStringLiteral("PRATELEIRA 3"));
    EXPECT_EQ(janela.produtoAtual(), r.rows[0][0].toInt()) << "the grid stands on the copy";
}

TEST_F(ProdutoJanelaTest, CopyOfAProductWithoutItsDataRowWritesNothing)
{
    const int id = novoProduto(QStringLiteral("1"));
    admin->exec(QStringLiteral("DELETE FROM produto_dado WHERE id_produto = %1").arg(id));
    // DuplicaProduto gives the id of the copy, or 0 when there is none. The count afterwards shows
    // that no product row is left behind by a copy that could not be completed.
    EXPECT_EQ(TdfmProduto::DuplicaProduto(id), 0);
    EXPECT_EQ(conta(QStringLiteral("SELECT count(*) FROM produto")), 1);
}

// The search page and each tab of the record show whole on a 1366 × 768 screen.
TEST_F(ProdutoJanelaTest, RegisterFitsA1366By768Screen)
{
    novoProduto(QStringLiteral("1"), QStringLiteral("PARAFUSO SEXTAVADO 1/4 X 2 POLEGADAS ZINCADO"));
    TRespostaAutomatica resposta;
    TdfmProduto janela;
    janela.resize(1366, 768);
    janela.show();
    janela.btnBuscarClick();
    // When this variable is set, its value is the beginning of the file names for the pictures,
    // followed by page and tab: page 1 with tab 2 ends in "_1_2.png". Without it no picture is
    // written and the fit is checked all the same.
    const QByteArray captura = qgetenv("KIVO_CAPTURA_TELA");
    for (int pagina = 0; pagina < janela.pcPrincipal->count(); ++pagina)
    {
        janela.pcPrincipal->setCurrentIndex(pagina);
        // The search page has no record tabs of its own, so one pass is enough there. On the other
        // pages each tab is brought forward and checked.
        for (int aba = 0; aba < (pagina == 0 ? 1 : janela.pcDados->count()); ++aba)
        {
            SCOPED_TRACE(pagina == 0 ? QStringLiteral("Pesquisa").toStdString()
                                     : janela.pcDados->tabText(aba).toStdString());
            janela.pcDados->setCurrentIndex(aba);
            // Pending events are worked off first, so the layout of the newly shown tab is settled
            // before its fit is measured.
            QApplication::processEvents();
            verificaAjuste(janela);
            if (!captura.isEmpty())
                janela.grab().save(QString::fromLocal8Bit(captura) + QStringLiteral("_%1_%2.png").arg(pagina).arg(aba));
        }
    }
}

TEST_F(ProdutoJanelaTest, AWrongGtinIsToldOnLeavingTheFieldAndRefusedOnSave)
{
    ncm(1012100);
    TRespostaAutomatica resposta;
    TdfmProduto janela;
    janela.show();
    janela.activateWindow();
    QApplication::processEvents();
    // The last digit of a GTIN is a check digit. For 789100001234 the digits weighted 1 and 3 in
    // turn add up to 20 + 45 = 65, and 5 more reach the next multiple of ten. So the code ending
    // in 0 is wrong and the one ending in 5, used further down, is right.
    janela.edCeanBusca->setText(QStringLiteral("7891000012340"));
    emit janela.edCeanBusca->editingFinished();
    EXPECT_EQ(resposta.textos, QStringList{QStringLiteral("Código de Barras inválido! Verifique os dígitos.")});
    janela.edCeanBusca->clear();

    janela.btnNovoClick();
    janela.edCodigo->setText(QStringLiteral("90"));
    janela.edDescricao->setText(QStringLiteral("ARAME LISO"));
    janela.edNCM->setText(QStringLiteral("1012100"));
    emit janela.edNCM->editingFinished();
    janela.edTipoProduto->setText(QString::number(tipoProduto()));
    janela.cbTipoTributo->setCurrentIndex(1);
    // A new product starts marked as having no GTIN, so the mark is removed for the barcode to
    // count.
    janela.chkSemGtin->setChecked(false);
    resposta.textos.clear();
    janela.edCean->setText(QStringLiteral("7891000012340"));
    emit janela.edCean->editingFinished();
    EXPECT_EQ(resposta.textos, QStringList{QStringLiteral("Código de Barras inválido!")});
    EXPECT_EQ(janela.focusWidget(), janela.edCean);
    // The focus is moved away on purpose. Finding it on the barcode again after the save then
    // shows that the refusal brought it back and that it was not simply left there.
    janela.edDescricao->setFocus();
    janela.btnSalvarClick();
    EXPECT_TRUE(janela.emEdicao());
    // The refusal of the save arrives in avisos, while the message on leaving the field went to
    // the answering object. The two checks are separate, and the save repeats the test even if the
    // user ignored the first message.
    EXPECT_EQ(avisos, QStringList{QStringLiteral("Código de Barras inválido!")});
    EXPECT_EQ(janela.focusWidget(), janela.edCean) << "the refused field takes the focus";
    EXPECT_EQ(conta(QStringLiteral("SELECT count(*) FROM produto WHERE pro_codigo = '90'")), 0);

    resposta.textos.clear();
    // The same edition goes on with the corrected code, so a refusal loses nothing of what was
    // typed before.
    janela.edCean->setText(QStringLiteral("7891000012345"));
    emit janela.edCean->editingFinished();
    EXPECT_TRUE(resposta.textos.isEmpty());
    janela.btnSalvarClick();
    EXPECT_FALSE(janela.emEdicao()) << avisos.join(QLatin1Char('\n')).toStdString();
    EXPECT_EQ(valor(QStringLiteral("SELECT pro_cean FROM produto WHERE pro_codigo = '90'")),
              QStringLiteral("7891000012345"));
}

TEST_F(ProdutoJanelaTest, NewProposesTheNextFreeCodeAndTakesTheFocusThere)
{
    // The codes leave a gap at 3. With parameter 58 at TRUE the gap is filled, with FALSE the
    // proposal is one above the highest code, 4 + 1 = 5.
    for (const char *c : {"1", "2", "4"})
        novoProduto(QString::fromLatin1(c));
    const struct
    {
        const char *parametro, *proposto;
    } casos[] = {{"TRUE", "3"}, {"FALSE", "5"}};
    for (const auto &c : casos)
    {
        SCOPED_TRACE(c.parametro);
        defineParametro(58, QString::fromLatin1(c.parametro));
        // Each case gets a window of its own, built after its parameter is set, so nothing of the
        // previous proposal is carried over.
        TRespostaAutomatica resposta;
        TdfmProduto janela;
        janela.btnNovoClick();
        ASSERT_TRUE(janela.emEdicao());
        EXPECT_EQ(janela.edCodigo->text(), QString::fromLatin1(c.proposto));
        EXPECT_EQ(janela.focusWidget(), janela.edCodigo);
        EXPECT_TRUE(janela.chkSemGtin->isChecked());
    }
}

TEST_F(ProdutoJanelaTest, CtrlLFindsTheFirstDescriptionHoldingTheTextAccentsAside)
{
    novoProduto(QStringLiteral("1"), QStringLiteral("BISCOITO DE POLVILHO"));
    novoProduto(QStringLiteral("2"), QStringLiteral("PAO DE QUEIJO"));
    novoProduto(QStringLiteral("3"), QStringLiteral("QUEIJO MINAS"));
    TRespostaAutomatica resposta;
    TdfmProduto janela;
    janela.btnBuscarClick();
    ASSERT_EQ(janela.grdProdutos->rowCount(), 3);
    janela.grdProdutos->setCurrentCell(0, 4);
    QString pergunta, titulo;
    // The input dialog is modal and holds up the call that opens it, so its answer has to be
    // arranged before the key is sent. The function notes the title and the question, types the
    // text and accepts.
    TRespostaModal<QInputDialog> caixa([&](QInputDialog *d) {
        titulo = d->windowTitle();
        pergunta = d->labelText();
        // BISCOITO DE POLVILHO has "de" but not "pao de", so the second product is the first real
        // match, found although the typed text has an accent and lower case and the description
        // has neither.
        d->setTextValue(QStringLiteral("pão de"));
        d->accept();
    });
    // The event is delivered straight to the grid and handled before sendEvent returns, so the
    // current row can be read right after it, whatever widget has the focus.
    QKeyEvent ctrlL(QEvent::KeyPress, Qt::Key_L, Qt::ControlModifier);
    QApplication::sendEvent(janela.grdProdutos, &ctrlL);
    EXPECT_EQ(titulo, QStringLiteral("Localizar Produto"));
    EXPECT_EQ(pergunta, QStringLiteral("Entre com o Descrição do Produto: "));
    EXPECT_EQ(janela.grdProdutos->item(janela.grdProdutos->currentRow(), 4)->text(), QStringLiteral("PAO DE QUEIJO"));
    EXPECT_TRUE(janela.LocalizaProduto(QStringLiteral("Minas")));
    EXPECT_EQ(janela.grdProdutos->item(janela.grdProdutos->currentRow(), 0)->text(), QStringLiteral("3"));
    // A text that is not found gives false and leaves the current row where the previous search
    // had put it, on product 3.
    EXPECT_FALSE(janela.LocalizaProduto(QStringLiteral("CAFE")));
    EXPECT_EQ(janela.grdProdutos->item(janela.grdProdutos->currentRow(), 0)->text(), QStringLiteral("3"));
}

TEST_F(ProdutoJanelaTest, TheResultGridExportsPrintsAndKeepsTheUsersLayout)
{
    novoProduto(QStringLiteral("1"), QStringLiteral("ENXADA LARGA"));
    TRespostaAutomatica resposta(mrYes); // every question of the grid routines answered Yes
    const auto relatorios = std::make_unique<TDmRelatorios>();
    auto janela = std::make_unique<TdfmProduto>();
    janela->btnBuscarClick();
    ASSERT_EQ(janela->grdProdutos->rowCount(), 1);
    // Buttons are found by their text. The cast on the last line gives both returns the same type,
    // which a lambda without a declared return type needs, and a null result is caught by the
    // assertions before the clicks.
    const auto botao = [&janela](const QString &texto) {
        for (QPushButton *b : janela->findChildren<QPushButton *>())
            if (b->text() == texto)
                return b;
        return static_cast<QPushButton *>(nullptr);
    };

    kivotest::TPastaTemp pasta;
    const QString planilha = QString::fromStdString(pasta / "produtos.xls");
    // The two hooks replace the choice of a file and the opening of its folder, so the export runs
    // to its end without a dialog and writes into the temporary folder.
    GridUtils::EscolheArquivo = [&planilha](QWidget *) { return planilha; };
    GridUtils::AbrePasta = [](const QString &) {};
    ASSERT_NE(botao(QStringLiteral("Excel")), nullptr);
    EXPECT_EQ(botao(QStringLiteral("Excel"))->toolTip(), QStringLiteral("Exportar para Excel"));
    botao(QStringLiteral("Excel"))->click();
    QFile f(planilha);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly)) << resposta.textos.join(QLatin1Char('|')).toStdString();
    EXPECT_TRUE(f.readAll().contains("ENXADA LARGA"));

    QString cabecalho;
    // The preview is modal as well: its answer is arranged before the click, reads the title and
    // closes the preview, so nothing is printed.
    TRespostaModal<TReportPreview> previa([&cabecalho](TReportPreview *d) {
        cabecalho = d->windowTitle();
        d->reject();
    });
    ASSERT_NE(botao(QStringLiteral("Imprimir")), nullptr);
    botao(QStringLiteral("Imprimir"))->click();
    EXPECT_EQ(cabecalho, QStringLiteral("Impressão personalizada cadastro de produto"));

    // The user hides a column and saves the layout: the next window opens with it hidden.
    janela->grdProdutos->setColumnHidden(2, true);
    ASSERT_NE(janela->btnSalvarLayout, nullptr);
    janela->btnSalvarLayout->click();
    // The first window is destroyed before the next is built, so the hidden column can only come
    // from the saved layout. The same is done after the default layout is asked for, when the
    // column has to be visible again.
    janela.reset();
    janela = std::make_unique<TdfmProduto>();
    EXPECT_TRUE(janela->grdProdutos->isColumnHidden(2)) << resposta.textos.join(QLatin1Char('|')).toStdString();
    janela->btnLayoutPadrao->click();
    janela.reset();
    janela = std::make_unique<TdfmProduto>();
    EXPECT_FALSE(janela->grdProdutos->isColumnHidden(2));
}

TEST_F(ProdutoJanelaTest, ViewPermissionsHideEveryTabTheyName)
{
    const struct
    {
        int permissao;
        QStringList ocultas;
    } casos[] = {
        {170,
         {QStringLiteral("Dados Básicos"), QStringLiteral("Dados do Lote"),
          QStringLiteral("Vínculo Produto / Fornecedor")}},
        {171, {QStringLiteral("Custo e Preço")}},
        {172, {QStringLiteral("Outras Informações")}},
    };
    // Each round expects just the tabs of its own permission, so a refusal must replace the one of
    // the round before and not add to it.
    for (const auto &c : casos)
    {
        SCOPED_TRACE(c.permissao);
        recusaPermissao(c.permissao);
        TRespostaAutomatica resposta;
        // The tabs are read right after the window is built, with no product loaded, so the
        // permissions are already applied by then. A hidden tab still counts in count() and keeps
        // its index, hence the question to isTabVisible.
        TdfmProduto janela;
        QStringList ocultas;
        for (int i = 0; i < janela.pcDados->count(); ++i)
            if (!janela.pcDados->isTabVisible(i))
                ocultas << janela.pcDados->tabText(i);
        EXPECT_EQ(ocultas, c.ocultas);
    }
}

// The supplier cost is the newest entry item counted in its document's total whose movement stands; the button
// builds the final cost on it. "ICMS Saída" and "Comissão" are kept with the costs and enter none of them.
TEST_F(ProdutoJanelaTest, SupplierCostComesFromTheLastStandingEntryAndExitTaxAndCommissionAreKept)
{
    const int p = novoProduto(QStringLiteral("1"), QStringLiteral("ADUBO"));
    const int fornecedor = funcionario(QStringLiteral("FORNECEDOR"));
    // Entries come from purchases, which no window of this program writes yet.
    const auto entrada = [&](int operacao, double custo, bool compoe, bool cancelada) {
        const int doc = valor(QStringLiteral("INSERT INTO documento (id, id_empresa, id_operacao, id_pessoa_endereco, "
                                             "doc_numero, doc_cancelado) VALUES (gera_id('seq_documento_id'), 1, %1, "
                                             "%2, 1, false) RETURNING id")
                                  .arg(operacao)
                                  .arg(fornecedor))
                            .toInt();
        const int item = valor(QStringLiteral("INSERT INTO documento_produto (id, id_documento, id_produto, "
                                              "id_produto_lote, doc_pro_quantidade, doc_pro_custo_unitario, "
                                              "doc_pro_compoe_total) VALUES (gera_id('seq_documento_produto_id'), "
                                              "%1, %2, %3, 1, %4, %5) RETURNING id")
                                   .arg(doc)
                                   .arg(p)
                                   .arg(lote(p))
                                   .arg(custo)
                                   .arg(compoe ? QStringLiteral("true") : QStringLiteral("false")))
                             .toInt();
        admin->exec(QStringLiteral("INSERT INTO produto_movimento (id, id_produto, id_produto_lote, id_local_produto, "
                                   "id_documento_produto, pro_mov_tipo_movimento, pro_mov_quantidade, "
                                   "pro_mov_movimentacao, pro_mov_cancelado) VALUES "
                                   "(gera_id('seq_produto_movimento_id'), %1, %2, %3, %4, 'E', 1, 'E', %5)")
                        .arg(p)
                        .arg(lote(p))
                        .arg(localPadrao())
                        .arg(item)
                        .arg(cancelada ? QStringLiteral("true") : QStringLiteral("false")));
    };
    // The order of the calls matters, as the newest valid entry wins. The entry at 50 replaces the
    // one at 40, and the three that come after it each fail for a different reason, so a missing
    // condition would show as 70, 90 or 99.
    entrada(5, 40, true, false);
    entrada(6, 50, true, false);  // the last standing one
    entrada(5, 70, false, false); // not counted in its document's total
    entrada(6, 90, true, true);   // its movement cancelled
    entrada(4, 99, true, false);  // a purchase order, no entry
    TRespostaAutomatica resposta;
    TdfmProduto janela;
    janela.btnBuscarClick();
    ASSERT_EQ(janela.produtoAtual(), p);
    EXPECT_EQ(janela.edCustoFornecedor->text(), QStringLiteral("50,0000"));

    defineParametro(102, QStringLiteral("TRUE"));
    janela.btnAlterarClick();
    DigitaNumero(janela.edIpi, QStringLiteral("10"));
    DigitaNumero(janela.edIcmsSaida, QStringLiteral("12"));
    DigitaNumero(janela.edComissao, QStringLiteral("3,5"));
    // The base is the supplier cost here: 50 plus 10% IPI is 55. Parameter 102 lets ICMS into the
    // cost, but no entry ICMS is typed, so it adds nothing, and the 12% typed as exit tax must not
    // be taken for it.
    janela.CalculaCustoFinal(true);
    EXPECT_EQ(janela.edCustoFinal->text(), QStringLiteral("55,0000")) << "50 with IPI 10; exit tax and commission out";
    janela.btnSalvarClick();
    ASSERT_FALSE(janela.emEdicao()) << avisos.join(QLatin1Char('\n')).toStdString();
    // The stored text shows the decimals of each column, two for the exit tax and four for the
    // commission, while the window shows both with two.
    EXPECT_EQ(valor(QStringLiteral("SELECT pro_cus_saida || '/' || pro_cus_comissao FROM produto_custo WHERE "
                                   "id_produto = %1")
                        .arg(p)),
              QStringLiteral("12.00/3.5000"));
    TdfmProduto outra;
    outra.MostraCodigo(QStringLiteral("1"));
    EXPECT_EQ(outra.edIcmsSaida->text(), QStringLiteral("12,00"));
    EXPECT_EQ(outra.edComissao->text(), QStringLiteral("3,50"));
}

TEST_F(ProdutoJanelaTest, ATitleClickSortsByTheColumnsValueAndTheRowStillNamesItsProduct)
{
    // Codes and prices that sort one way as text and another by value.
    const struct
    {
        const char *codigo, *descricao;
        const char *preco;
    } itens[] = {{"100", "ARAME", "1234.56"}, {"10", "BALDE", "99.00"}, {"9", "CORDA", "5.00"}};
    QHash<QString, int> ids;
    for (const auto &p : itens)
    {
        TProduto novo = produtoValido(QLatin1String(p.codigo), QLatin1String(p.descricao));
        novo.preco = Currency::fromText(p.preco);
        ASSERT_FALSE(produtos->GravaProduto(novo).recusado());
        ids.insert(QLatin1String(p.codigo), novo.id);
    }
    TRespostaAutomatica resposta;
    TdfmProduto janela;
    janela.resize(1200, 700);
    janela.show();
    janela.btnBuscarClick();
    ASSERT_EQ(janela.grdProdutos->rowCount(), 3);
    QHeaderView *titulos = janela.grdProdutos->horizontalHeader();
    // Clicks the middle of a column title. The position is taken relative to the header's
    // viewport, so it allows for horizontal scrolling, and the window has been shown and sized
    // beforehand so that the sections have real positions.
    const auto clica = [&](int coluna) {
        QTest::mouseClick(
            titulos->viewport(), Qt::LeftButton, {},
            QPoint(titulos->sectionViewportPosition(coluna) + titulos->sectionSize(coluna) / 2, titulos->height() / 2));
    };
    const auto coluna = [&janela](int c) {
        QStringList textos;
        for (int l = 0; l < janela.grdProdutos->rowCount(); ++l)
            textos << janela.grdProdutos->item(l, c)->text();
        return textos;
    };
    EXPECT_EQ(coluna(0), (QStringList{QStringLiteral("100"), QStringLiteral("10"), QStringLiteral("9")}))
        << "the search's own order by description";

    // The cases run on the same grid and build on one another: the first click on a title sorts
    // upwards, a second click on it downwards, and a click on another title starts upwards again.
    struct Caso
    {
        int coluna;
        QStringList codigos;
    } casos[] = {
        {0, {QStringLiteral("9"), QStringLiteral("10"), QStringLiteral("100")}},
        {0, {QStringLiteral("100"), QStringLiteral("10"), QStringLiteral("9")}},  // the same title again
        {10, {QStringLiteral("9"), QStringLiteral("10"), QStringLiteral("100")}}, // cash price 5, 99, 1234,56
        {4, {QStringLiteral("100"), QStringLiteral("10"), QStringLiteral("9")}},
    };
    for (const auto &c : casos)
    {
        SCOPED_TRACE(c.coluna);
        clica(c.coluna);
        ASSERT_EQ(coluna(0), c.codigos);
        // Every row opens its own product.
        for (int l = 0; l < 3; ++l)
        {
            janela.grdProdutos->setCurrentCell(l, 4);
            EXPECT_EQ(janela.produtoAtual(), ids.value(c.codigos[l]));
            EXPECT_EQ(janela.edCodigo->text(), c.codigos[l]);
        }
    }

    // After sorting by price the first row is code 9; changing it saves code 9's product.
    clica(10);
    // The second click is made only if the first one left the highest price on top, so this part
    // does not rely on the direction the cases above ended with.
    if (coluna(0).first() != QLatin1String("9"))
        clica(10);
    ASSERT_EQ(coluna(0).first(), QStringLiteral("9"));
    janela.grdProdutos->setCurrentCell(0, 4);
    janela.btnAlterarClick();
    janela.edDescricao->setText(QStringLiteral("CORDA DE SISAL"));
    janela.btnSalvarClick();
    ASSERT_FALSE(janela.emEdicao()) << avisos.join(QLatin1Char('\n')).toStdString();
    EXPECT_EQ(valor(QStringLiteral("SELECT pro_descricao FROM produto WHERE id = %1").arg(ids.value("9"))),
              QStringLiteral("CORDA DE SISAL"));
    // Code 100 was the first row in the search's own order. Its unchanged description shows that
    // the save followed the product of the sorted row and not the row number of the search.
    EXPECT_EQ(valor(QStringLiteral("SELECT pro_descricao FROM produto WHERE id = %1").arg(ids.value("100"))),
              QStringLiteral("ARAME"));
    EXPECT_EQ(janela.grdProdutos->item(janela.grdProdutos->currentRow(), 4)->text(), QStringLiteral("CORDA DE SISAL"));
}

TEST_F(ProdutoJanelaTest, TheFreeFieldFiltersByACommentedColumnOfTheProductsData)
{
    // The installation comments the columns of the product's data, batches and price lists; comments on other
    // tables are the catalogue's part, which no window writes.
    admin->exec(QStringLiteral("COMMENT ON COLUMN produto.pro_codigo_fabricante IS 'Código Fabricante'"));
    admin->exec(QStringLiteral("COMMENT ON COLUMN produto_dado.id_produto IS 'Produto'"));
    admin->exec(QStringLiteral("COMMENT ON COLUMN produto_custo.pro_cus_ipi IS 'IPI'"));
    const struct
    {
        const char *codigo, *descricao, *localizacao;
        double minimo;
        bool semEstoque;
    } itens[] = {{"1", "PREGO", "A1-PRATELEIRA", 10, true},
                 {"2", "TORNEIRA", "B2-PRATELEIRA", 2.5, false},
                 {"3", "MANGUEIRA", "C3-CHAO", 0, false}};
    for (const auto &p : itens)
    {
        TProduto novo = produtoValido(QLatin1String(p.codigo), QLatin1String(p.descricao));
        novo.codigoFabricante = QStringLiteral("FAB") + QLatin1String(p.codigo);
        ASSERT_FALSE(produtos->GravaProduto(novo).recusado());
        // The product is read back after the first save so that the second starts from its stored
        // state and id. Just the three data values are replaced, and the save then changes that
        // product instead of adding another.
        TProduto lido = *TdfmProduto::LeProduto(novo.id);
        lido.dado.insert(QStringLiteral("pro_dad_localizacao"), QLatin1String(p.localizacao));
        lido.dado.insert(QStringLiteral("pro_dad_estoque_minimo"), p.minimo);
        lido.dado.insert(QStringLiteral("pro_dad_venda_sem_estoque"), p.semEstoque);
        ASSERT_FALSE(produtos->GravaProduto(lido).recusado());
    }
    TRespostaAutomatica resposta;
    TdfmProduto janela;
    QStringList lista;
    for (int i = 1; i < janela.cbCampo->count(); ++i)
        lista << janela.cbCampo->itemText(i);
    EXPECT_TRUE(janela.cbCampo->itemText(0).isEmpty()) << "the first row chooses no field";
    for (const char *oferecido : {"Estoque mínimo", "Localizacao no estoque", "Permite Venda sem Estoque ?",
                                  "Número do lote", "Validade do lote", "Preço a prazo", "Preço à vista", "IPI"})
        EXPECT_TRUE(lista.contains(QString::fromUtf8(oferecido))) << oferecido << " offered on a fresh installation";
    // The product table itself and the product link are not offered; the rest is ordered by comment.
    EXPECT_FALSE(lista.contains(QStringLiteral("Código Fabricante")));
    EXPECT_FALSE(lista.contains(QStringLiteral("Produto")));
    // The expected order compares the UTF-8 bytes and not the rules of a language. An accented
    // letter comes after all plain ones, so "Preço a prazo" stands before "Preço à vista".
    QStringList ordenada = lista;
    std::sort(ordenada.begin(), ordenada.end(),
              [](const QString &a, const QString &b) { return a.toUtf8() < b.toUtf8(); });
    EXPECT_EQ(lista, ordenada);

    // The type of the column decides how the value is read. Text is searched anywhere inside, so
    // PRATELEIRA is found after "A1-". A number is compared as a whole, with a decimal comma: 2,5
    // finds TORNEIRA alone. A yes/no column takes S or N.
    struct Caso
    {
        const char *campo, *valor;
        QStringList descricoes;
    } casos[] = {
        {"Localizacao no estoque", "PRATELEIRA", {QStringLiteral("PREGO"), QStringLiteral("TORNEIRA")}},
        {"Localizacao no estoque", "C3", {QStringLiteral("MANGUEIRA")}},
        {"Estoque mínimo", "2,5", {QStringLiteral("TORNEIRA")}},
        {"Estoque mínimo", "10", {QStringLiteral("PREGO")}},
        {"Permite Venda sem Estoque ?", "S", {QStringLiteral("PREGO")}},
        {"Permite Venda sem Estoque ?", "N", {QStringLiteral("MANGUEIRA"), QStringLiteral("TORNEIRA")}},
        // a table other than the product's data, batches and price lists gives no condition
        {"IPI", "99", {QStringLiteral("MANGUEIRA"), QStringLiteral("PREGO"), QStringLiteral("TORNEIRA")}},
        // typed text is a value, never part of the statement
        {"Localizacao no estoque", "'; DELETE FROM produto; --", {}},
    };
    for (const auto &c : casos)
    {
        SCOPED_TRACE(std::string(c.campo) + " = " + c.valor);
        janela.cbCampo->setCurrentText(QString::fromUtf8(c.campo));
        // If a text is not in the list, a combo box that cannot be edited keeps its previous
        // choice. This stops the case before it would run with the field of the one before.
        ASSERT_EQ(janela.cbCampo->currentText(), QString::fromUtf8(c.campo));
        janela.edCampoValor->setText(QString::fromUtf8(c.valor));
        QTest::keyClick(janela.edCampoValor, Qt::Key_Return);
        QStringList achados;
        for (int l = 0; l < janela.grdProdutos->rowCount(); ++l)
            achados << janela.grdProdutos->item(l, 4)->text();
        EXPECT_EQ(achados, c.descricoes);
    }
    EXPECT_TRUE(resposta.textos.isEmpty()) << resposta.textos.join(QLatin1Char('\n')).toStdString();
    // The product count is taken after all cases, so the value that looks like a statement has
    // been through the search by then and all three products are still there.
    EXPECT_EQ(conta(QStringLiteral("SELECT count(*) FROM produto")), 3);

    janela.btnLimparClick();
    EXPECT_TRUE(janela.cbCampo->currentText().isEmpty());
    EXPECT_TRUE(janela.edCampoValor->text().isEmpty());
}

TEST_F(ProdutoJanelaTest, TheMovementCellOfARowOpensThatProductsStockStatement)
{
    novoProduto(QStringLiteral("1"), QStringLiteral("ARROZ"));
    const int feijao = novoProduto(QStringLiteral("2"), QStringLiteral("FEIJAO"));
    TRespostaAutomatica resposta;
    TdfmProduto janela;
    janela.resize(1366, 728);
    janela.show();
    janela.btnBuscarClick();
    ASSERT_EQ(janela.grdProdutos->rowCount(), 2);
    int coluna = -1;
    for (int c = 0; c < janela.grdProdutos->columnCount(); ++c)
        if (janela.grdProdutos->horizontalHeaderItem(c)->text() == QLatin1String("Movimento de Estoque"))
            coluna = c;
    ASSERT_GE(coluna, 0);
    // The neighbours on both sides are checked because a column without data of its own can easily
    // shift the cells after it against their titles.
    EXPECT_EQ(janela.grdProdutos->horizontalHeaderItem(coluna - 1)->text(), QStringLiteral("Preço Vista"));
    EXPECT_EQ(janela.grdProdutos->horizontalHeaderItem(coluna + 1)->text(), QStringLiteral("Grupo"));
    // Either order of the two rows is accepted. The next line makes sure that the row chosen
    // really is FEIJAO before it is used.
    int linha = janela.grdProdutos->item(0, 4)->text() == QLatin1String("FEIJAO") ? 0 : 1;
    ASSERT_EQ(janela.grdProdutos->item(linha, 4)->text(), QStringLiteral("FEIJAO"));
    EXPECT_EQ(janela.grdProdutos->item(linha, coluna + 1)->text(),
              janela.grdProdutos->item(1 - linha, coluna + 1)->text())
        << "the group stays under its own title";

    // The cell is scrolled into view before its rectangle is taken, since visualItemRect works in
    // viewport coordinates and a click beyond the visible part would not reach the cell.
    janela.grdProdutos->scrollToItem(janela.grdProdutos->item(linha, coluna));
    const QRect celula = janela.grdProdutos->visualItemRect(janela.grdProdutos->item(linha, coluna));
    QTest::mouseClick(janela.grdProdutos->viewport(), Qt::LeftButton, {}, celula.center());
    ASSERT_FALSE(dfmMovimentoEstoque.isNull()) << resposta.textos.join(QLatin1Char('\n')).toStdString();
    EXPECT_EQ(dfmMovimentoEstoque->idProduto, feijao);
    EXPECT_EQ(janela.pcPrincipal->currentIndex(), 0) << "the click opens the statement, not the record";
    // The statement window is deleted here, which also sets the guarded pointer back to null, so a
    // later check for an open statement does not find this one.
    delete dfmMovimentoEstoque.data();
}

// The frame's state rules: navigation only while browsing and within the result, the close button that cancels an
// edition, the search page out of reach while editing; an inactive product's row on a background of its own.
TEST_F(ProdutoJanelaTest, StateRulesFollowTheEditionAndTheCurrentRow)
{
    novoProduto(QStringLiteral("1"), QStringLiteral("A PRIMEIRO"));
    TProduto inativo = produtoValido(QStringLiteral("2"), QStringLiteral("B INATIVO"));
    inativo.ativo = false;
    ASSERT_FALSE(produtos->GravaProduto(inativo).recusado());
    novoProduto(QStringLiteral("3"), QStringLiteral("C ULTIMO"));
    // Kept in an optional so that it can be ended in the middle of the test, while the window goes
    // on living.
    std::optional<TRespostaAutomatica> resposta(std::in_place);
    TdfmProduto janela;
    // Nothing has been searched yet, so there is no current row to change: the button gives a
    // message and no edition starts.
    janela.btnAlterarClick();
    EXPECT_EQ(resposta->textos, QStringList{QStringLiteral("Selecione o registro que deverá ser alterado!")});
    EXPECT_FALSE(janela.emEdicao());
    janela.btnBuscarClick();
    ASSERT_EQ(janela.grdProdutos->rowCount(), 3);

    struct Estado
    {
        const char *nome;
        std::function<void()> acao;
        int linha; // -1: the row is not checked
        bool edicao, primeiro, anterior, proximo, ultimo;
    };
    // The states form one walk, each action starting where the one before ended: rows 0, 1, 2, 1,
    // 0, then an edition and its cancellation back on row 0. On the first row the two backward
    // buttons are off, on the last row the two forward ones, and in edition all four. Reordering
    // the entries would change the expected rows.
    const Estado estados[] = {
        {"first row", [&] { janela.grdProdutos->setCurrentCell(0, 4); }, 0, false, false, false, true, true},
        {"next", [&] { janela.btnProximo->click(); }, 1, false, true, true, true, true},
        {"last", [&] { janela.btnUltimo->click(); }, 2, false, true, true, false, false},
        {"prior", [&] { janela.btnAnterior->click(); }, 1, false, true, true, true, true},
        {"first", [&] { janela.btnPrimeiro->click(); }, 0, false, false, false, true, true},
        {"in edition", [&] { janela.btnAlterarClick(); }, -1, true, false, false, false, false},
        {"the close button cancels", [&] { janela.btnFechar->click(); }, 0, false, false, false, true, true},
    };
    janela.show();
    // Enter on a row shows its record.
    janela.pcPrincipal->setCurrentIndex(0);
    // A current row is needed for Enter to have a record to show. The first state below sets the
    // row again for its own checks.
    janela.grdProdutos->setCurrentCell(0, 4);
    QTest::keyClick(janela.grdProdutos, Qt::Key_Return);
    EXPECT_EQ(janela.pcPrincipal->currentIndex(), 1);
    for (const auto &e : estados)
    {
        SCOPED_TRACE(e.nome);
        e.acao();
        EXPECT_EQ(janela.emEdicao(), e.edicao);
        // The close button has two roles. In edition it cancels and must leave the window open,
        // which is why visibility is checked after each action, the cancellation included.
        EXPECT_TRUE(janela.isVisible());
        if (e.linha >= 0)
        {
            EXPECT_EQ(janela.grdProdutos->currentRow(), e.linha);
        }
        EXPECT_EQ(janela.btnPrimeiro->isEnabled(), e.primeiro);
        EXPECT_EQ(janela.btnAnterior->isEnabled(), e.anterior);
        EXPECT_EQ(janela.btnProximo->isEnabled(), e.proximo);
        EXPECT_EQ(janela.btnUltimo->isEnabled(), e.ultimo);
        EXPECT_EQ(janela.btnFechar->text(), e.edicao ? QStringLiteral("&Cancelar") : QStringLiteral("&Fechar"));
        EXPECT_EQ(janela.btnFechar->toolTip(),
                  e.edicao ? QStringLiteral("Cancelar as alterações realizadas no registro (ESC)")
                           : QStringLiteral("Fecha este formulário (ESC)"));
        EXPECT_EQ(janela.pcPrincipal->isTabEnabled(0), !e.edicao);
        EXPECT_EQ(janela.btnNovo->isEnabled(), !e.edicao);
        EXPECT_EQ(janela.btnSalvar->isEnabled(), e.edicao);
        EXPECT_EQ(janela.grdProdutos->isEnabled(), !e.edicao);
    }

    for (int l = 0; l < 3; ++l)
    {
        const bool inativa = janela.grdProdutos->item(l, 4)->text() == QLatin1String("B INATIVO");
        SCOPED_TRACE(janela.grdProdutos->item(l, 4)->text().toStdString());
        // A cell without a background of its own has a brush of style NoBrush, so the test asks
        // whether a background was set at all and not which colour it is.
        EXPECT_EQ(janela.grdProdutos->item(l, 0)->background().style() != Qt::NoBrush, inativa);
    }

    // Closing in edition asks first: "No" keeps the window and the edition, "Yes" cancels and closes.
    janela.btnAlterarClick();
    ASSERT_TRUE(janela.emEdicao());
    resposta.reset(); // each answer below is the only one
    {
        // The two answers live in blocks of their own, so the one that says No is gone before the
        // one that says Yes is created. Between them the window has to be still visible and still
        // in edition, or the second close would not ask anything.
        TRespostaAutomatica nao(mrNo);
        janela.close();
        EXPECT_EQ(nao.titulos, QStringList{QStringLiteral("Registro em Edição!")});
        EXPECT_EQ(nao.textos, QStringList{QStringLiteral(
                                  "Existe um registro em edição! Deseja cancelar a edição e fechar este formulário?")});
    }
    EXPECT_TRUE(janela.isVisible());
    EXPECT_TRUE(janela.emEdicao());
    {
        TRespostaAutomatica sim(mrYes);
        janela.close();
    }
    EXPECT_FALSE(janela.isVisible());
    EXPECT_FALSE(janela.emEdicao());
}
