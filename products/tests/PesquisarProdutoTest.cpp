// Counter-sale product search: the product query's filters and order, the batches at each place, and the window's
// choice of product, batch and place offscreen.
#include "products/tests/TesteProdutos.h"
#include "products/uDadosPesquisaProduto.h"
#include "products/unPesquisarProduto.h"
#include "testing/RespostaAutomatica.h"

#include <QApplication>
#include <QCheckBox>
#include <QHeaderView>
#include <QKeyEvent>
#include <QTableWidget>

// Tests lay down products and stock with the helpers below, then either call the query functions
// directly or drive a window offscreen. A helper that adds stock goes through movimenta(), so
// balances come from movements and not from a number written into a row.
class PesquisarProdutoTest : public TTesteProdutos
{
protected:
    void SetUp() override
    {
        KIVO_REQUIRE_DATABASE();
        preparaProdutos();
        // Both parameters are pinned before a window is built. A test that needs another value
        // overwrites it, as the one on columns and prices does with parameter 10.
        defineParametro(128, QStringLiteral("Campo ordenado"));
        defineParametro(10, QStringLiteral("False"));
    }
    void TearDown() override
    {
        // The hook is static and outlives the test that replaced it. Restoring exec() here also
        // covers a test that leaves early through an ASSERT.
        TdfmPesquisarProduto::exibe = [](TdfmPesquisarProduto *d) { return d->exec(); };
    }

    // A product with `estoque` at its first batch and company 1's place.
    int produto(const QString &codigo, const QString &descricao, double estoque, const QString &cean = QString())
    {
        TProduto p = produtoValido(codigo, descricao);
        p.cean = cean;
        const TRecusaProduto r = produtos->GravaProduto(p);
        // EXPECT is used because ASSERT returns without a value, which does not compile in a
        // method returning int. A refusal is reported with its text.
        EXPECT_FALSE(r.recusado()) << r.mensagem.toStdString();
        // An amount of 0 records no movement, so the product exists with nothing in stock.
        if (estoque != 0)
            movimenta(p.id, estoque);
        return p.id;
    }
    // Adds an active batch with no expiry and no stock and returns the id generated by the INSERT.
    // Stock has to follow through movimenta(). The number goes into the SQL text as it is, so it
    // must hold no single quote.
    int novoLote(int idProduto, const QString &numero)
    {
        return valor(QStringLiteral("INSERT INTO produto_lote (id, id_produto, pro_lot_lote, pro_lot_ativo) VALUES "
                                    "(gera_id('seq_produto_lote_id'), %1, '%2', true) RETURNING id")
                         .arg(idProduto)
                         .arg(numero))
            .toInt();
    }
    // Keeps the row order, so comparing with a literal list checks the sort as well as the filter.
    // An empty result gives an empty list.
    static QStringList codigos(const TDBResult &r)
    {
        QStringList c;
        for (int i = 0; i < r.rows.size(); ++i)
            c << r.value(i, QStringLiteral("pro_codigo")).toString();
        return c;
    }
    static TFiltroPesquisaProduto filtro(const QString &texto,
                                         TCampoPesquisaProduto campo = TCampoPesquisaProduto::Descricao)
    {
        TFiltroPesquisaProduto f;
        f.texto = texto;
        f.campo = campo;
        f.todosOsCampos = false;
        return f;
    }
    // sendEvent delivers the key press before it returns, so its effects can be checked on the
    // next line. The event goes straight to the widget given, whichever one has the focus.
    static void tecla(QWidget *w, int key, Qt::KeyboardModifiers m = Qt::NoModifier)
    {
        QKeyEvent e(QEvent::KeyPress, key, m);
        QApplication::sendEvent(w, &e);
    }
};

TEST_F(PesquisarProdutoTest, QueryFiltersAndOrder)
{
    // This one sorts first by description but holds the text in the middle, which separates
    // "begins with it" from plain alphabetical order.
    produto(QStringLiteral("1"), QStringLiteral("ARRUELA PARA PARAFUSO"), 5);
    produto(QStringLiteral("2"), QStringLiteral("PARAFUSO SEXTAVADO"), 5, QStringLiteral("7891234567895"));
    produto(QStringLiteral("3"), QStringLiteral("PARAFUSO ALLEN"), 0);
    const int consumo = produto(QStringLiteral("4"), QStringLiteral("PARAFUSO DE USO"), 5);
    // Stock of 5 and a price remain, so the item type alone keeps this product out.
    admin->exec(QStringLiteral("UPDATE produto SET id_tipo_produto = 7 WHERE id = %1").arg(consumo));
    const int semLista = produto(QStringLiteral("5"), QStringLiteral("PARAFUSO SEM LISTA"), 5);
    // Without a lista_produto row the product has no price and is left out despite its stock.
    admin->exec(QStringLiteral("DELETE FROM lista_produto WHERE id_produto = %1").arg(semLista));
    const int inativo = produto(QStringLiteral("6"), QStringLiteral("PARAFUSO INATIVO"), 5);
    // An inactive product is still listed unless somenteAtivos is set.
    admin->exec(QStringLiteral("UPDATE produto SET pro_ativo = false WHERE id = %1").arg(inativo));

    struct Caso
    {
        const char *nome;
        TFiltroPesquisaProduto filtro;
        QStringList esperado;
    };
    // Typed in lower case while the descriptions are in capitals, so this case also covers
    // matching regardless of case.
    TFiltroPesquisaProduto comZero = filtro(QStringLiteral("parafuso"));
    comZero.semEstoque = true;
    TFiltroPesquisaProduto soAtivos = filtro(QStringLiteral("PARAFUSO"));
    soAtivos.somenteAtivos = true;
    // These are the first seven digits of product 2's barcode.
    TFiltroPesquisaProduto todos = filtro(QStringLiteral("7891234"));
    todos.todosOsCampos = true;
    // In the first case INATIVO (6) and SEXTAVADO (2) begin with the text and come in alphabetical
    // order; ARRUELA PARA PARAFUSO (1) follows because it merely contains it. The stock box adds
    // ALLEN (3), which sorts ahead of both.
    const Caso casos[] = {
        {"prefix first, then by the search column; balance 0, item type 7 and unpriced products left out",
         filtro(QStringLiteral("PARAFUSO")),
         {QStringLiteral("6"), QStringLiteral("2"), QStringLiteral("1")}},
        {"the stock box lists balance 0",
         comZero,
         {QStringLiteral("3"), QStringLiteral("6"), QStringLiteral("2"), QStringLiteral("1")}},
        {"parameter 142 leaves inactive products out", soAtivos, {QStringLiteral("2"), QStringLiteral("1")}},
        {"a barcode matches exactly under the description column",
         filtro(QStringLiteral("7891234567895")),
         {QStringLiteral("2")}},
        {"part of a barcode matches nothing under the description column", filtro(QStringLiteral("7891234")), {}},
        {"part of a barcode matches when every field is searched", todos, {QStringLiteral("2")}},
        {"typed SQL is plain text", filtro(QStringLiteral("'; drop table x; --")), {}},
        {"a percent sign is no wildcard", filtro(QStringLiteral("PARA%O")), {}},
    };
    for (const Caso &c : casos)
    {
        SCOPED_TRACE(c.nome);
        EXPECT_EQ(codigos(ConsultaProdutosPesquisa(c.filtro)), c.esperado);
    }
}

// Among products that hold the typed text at the start, in the middle or not at all, typed in lower case: those
// beginning with it first, then the others by the search column; a product whose code is the text is listed
// under any search column, one matching nothing never.
TEST_F(PesquisarProdutoTest, TheSearchByPartOfACodeOrADescriptionListsThoseBeginningWithItFirst)
{
    // "10" is a whole code here, the start of 100 and the end of 210; "azul" starts AZULEJO and
    // ends TINTA AZUL. One set of rows thus serves both search columns.
    produto(QStringLiteral("210"), QStringLiteral("TINTA AZUL"), 5);
    produto(QStringLiteral("100"), QStringLiteral("AZULEJO BRANCO"), 5);
    produto(QStringLiteral("10"), QStringLiteral("CIMENTO"), 5);
    produto(QStringLiteral("300"), QStringLiteral("AREIA"), 5);
    produto(QStringLiteral("400"), QStringLiteral("TINTA VERDE"), 5);
    struct Caso
    {
        const char *nome;
        TFiltroPesquisaProduto filtro;
        QStringList esperado;
    };
    // Under the description column 100 comes before 210, since AZULEJO BRANCO begins with "azul".
    // No description holds "300", so that row is found by its code.
    const Caso casos[] = {
        {"part of a code",
         filtro(QStringLiteral("10"), TCampoPesquisaProduto::Codigo),
         {QStringLiteral("10"), QStringLiteral("100"), QStringLiteral("210")}},
        {"part of a description, in lower case",
         filtro(QStringLiteral("azul")),
         {QStringLiteral("100"), QStringLiteral("210")}},
        {"the start of descriptions", filtro(QStringLiteral("tinta")), {QStringLiteral("210"), QStringLiteral("400")}},
        {"a whole code under the description column", filtro(QStringLiteral("300")), {QStringLiteral("300")}},
        {"nothing holds it", filtro(QStringLiteral("madeira")), {}},
    };
    for (const Caso &c : casos)
    {
        SCOPED_TRACE(c.nome);
        // Asked through the window's static method, whereas the previous test calls the free query
        // function.
        EXPECT_EQ(codigos(TdfmPesquisarProduto::ConsultaProdutos(c.filtro)), c.esperado);
    }
}

// A positive scope is a company id and 0 means every company. Stock of 3 at company 1 and 8 at
// company 2 must therefore read as 11, 3 or 8.
TEST_F(PesquisarProdutoTest, PositiveScopeTakesTheBalanceOverThatCompanysPlaces)
{
    admin->exec(QStringLiteral("INSERT INTO empresa (id, emp_nome, emp_crt) VALUES (2, 'FILIAL', 1)"));
    const int filial = localPadrao(2);
    ASSERT_GT(filial, 0);
    // If the two ids were equal, a query that compared the scope with the place id would give the
    // same numbers and go unnoticed.
    ASSERT_NE(filial, 2) << "the test needs a place id that differs from the company id";
    const int p = produto(QStringLiteral("10"), QStringLiteral("CAFE 500G"), 3);
    // The same batch is stocked at the second place too. A batch row stands for a batch at a
    // place, so this one batch gives two rows under scope 0.
    movimenta(p, 8, lote(p), filial);
    struct Caso
    {
        const char *nome;
        int escopo;
        double saldo;
        int lotes;
    };
    const Caso casos[] = {{"every company", 0, 11, 2}, {"company 1", 1, 3, 1}, {"company 2", 2, 8, 1}};
    for (const Caso &c : casos)
    {
        SCOPED_TRACE(c.nome);
        TFiltroPesquisaProduto f = filtro(QStringLiteral("CAFE"));
        f.escopo = c.escopo;
        const TDBResult r = ConsultaProdutosPesquisa(f);
        // Two places still make one product row, with the balances summed in it.
        ASSERT_EQ(r.rows.size(), 1);
        EXPECT_DOUBLE_EQ(r.value(0, QStringLiteral("saldo_fisico")).toDouble(), c.saldo);
        EXPECT_EQ(ConsultaLotesPesquisa(p, c.escopo, false).rows.size(), c.lotes);
    }
}

// The expected CEDO, TARDE, SEM have balances 2, 4 and 1, so neither rising nor falling balance
// explains the order: 1 December 2029 comes before 10 May 2030, and the batch without an expiry
// comes last.
TEST_F(PesquisarProdutoTest, BatchesWithoutStockHiddenAndOrderedByPlaceExpiryAndBalance)
{
    const int p = produto(QStringLiteral("20"), QStringLiteral("VACINA"), 0);
    admin->exec(QStringLiteral("UPDATE produto_lote SET pro_lot_lote = 'SEM', pro_lot_validade = NULL WHERE id = %1")
                    .arg(lote(p)));
    movimenta(p, 1, lote(p), localPadrao());
    // Inserted before the batch that expires earlier, so rows returned in insertion order would
    // fail.
    const int tarde = novoLote(p, QStringLiteral("TARDE"));
    admin->exec(QStringLiteral("UPDATE produto_lote SET pro_lot_validade = '10/05/2030' WHERE id = %1").arg(tarde));
    const int cedo = novoLote(p, QStringLiteral("CEDO"));
    admin->exec(QStringLiteral("UPDATE produto_lote SET pro_lot_validade = '01/12/2029' WHERE id = %1").arg(cedo));
    // No movement follows for this batch, so its balance stays 0.
    const int vazio = novoLote(p, QStringLiteral("VAZIO"));
    movimenta(p, 4, tarde, localPadrao());
    movimenta(p, 2, cedo, localPadrao());
    // Scope 0 covers every company, so rows are narrowed to the default place and the comparison
    // looks at the order within that one place.
    const auto lotes = [&](bool semEstoque) {
        QStringList l;
        const TDBResult r = ConsultaLotesPesquisa(p, 0, semEstoque);
        for (int i = 0; i < r.rows.size(); ++i)
            if (r.value(i, QStringLiteral("id_local")).toInt() == localPadrao())
                l << r.value(i, QStringLiteral("pro_lot_lote")).toString();
        return l;
    };
    EXPECT_EQ(lotes(false), (QStringList{QStringLiteral("CEDO"), QStringLiteral("TARDE"), QStringLiteral("SEM")}));
    EXPECT_TRUE(lotes(true).contains(QStringLiteral("VAZIO"))) << vazio;
}

// Enter on the product grid has two outcomes. With one batch, that batch is the choice and the
// dialog is accepted; with several, the focus goes to the batch grid and nothing is chosen yet.
// Both run in the same window, so the second search must also replace the rows of the first.
TEST_F(PesquisarProdutoTest, EnterChoosesASingleBatchAndMovesToTheGridOfThree)
{
    const int um = produto(QStringLiteral("30"), QStringLiteral("PARAFUSO UM"), 2);
    const int tres = produto(QStringLiteral("31"), QStringLiteral("PARAFUSO TRES"), 2);
    // Each new batch gets stock of its own, since batches at 0 can be hidden and the count of
    // three would then fail.
    movimenta(tres, 1, novoLote(tres, QStringLiteral("B")));
    movimenta(tres, 1, novoLote(tres, QStringLiteral("C")));

    QVector<TProdutoEscolhido> escolhidos;
    QString ultima;
    TdfmPesquisarProduto d(nullptr, &escolhidos);
    // The window writes the searched text through this pointer, so the variable has to live as
    // long as the window uses it.
    d.ultimaPesquisa = &ultima;
    d.setCampoPesquisa(TCampoPesquisaProduto::Descricao);
    EXPECT_EQ(d.lblCampo->text(), QStringLiteral("Produto:"));
    // QApplication::focusWidget() answers for the active window. The dialog is therefore shown and
    // activated, and pending events handled, before the focus is checked.
    d.show();
    d.activateWindow();
    QApplication::processEvents();
    // This text matches TRES and not UM; "PARAFUSO U" further down does the reverse.
    d.edPesquisa->setText(QStringLiteral("PARAFUSO T"));
    tecla(d.edPesquisa, Qt::Key_Return);
    ASSERT_EQ(d.grdProdutos->rowCount(), 1);
    EXPECT_EQ(d.lblRegistro->text(), QStringLiteral("Registro 1 de 1"));
    EXPECT_EQ(d.grdLotes->rowCount(), 3);
    tecla(d.grdProdutos, Qt::Key_Return);
    EXPECT_TRUE(d.isVisible());
    EXPECT_TRUE(escolhidos.isEmpty());
    EXPECT_EQ(QApplication::focusWidget(), d.grdLotes);

    d.edPesquisa->setText(QStringLiteral("PARAFUSO U"));
    tecla(d.edPesquisa, Qt::Key_Return);
    ASSERT_EQ(d.grdLotes->rowCount(), 1);
    tecla(d.grdProdutos, Qt::Key_Return);
    EXPECT_EQ(d.result(), QDialog::Accepted);
    ASSERT_EQ(escolhidos.size(), 1);
    EXPECT_EQ(escolhidos[0].id_produto, um);
    EXPECT_EQ(escolhidos[0].id_lote, lote(um));
    EXPECT_EQ(escolhidos[0].id_local, localPadrao());
    EXPECT_EQ(escolhidos[0].pro_codigo, QStringLiteral("30"));
    EXPECT_DOUBLE_EQ(escolhidos[0].pro_estoque, 2);
    EXPECT_EQ(ultima, QStringLiteral("PARAFUSO U"));
}

TEST_F(PesquisarProdutoTest, ParametersChooseColumnsPriceAndStockBox)
{
    // The parameters are set before the window is built, because its columns are checked straight
    // after construction. "TRUE" in capitals leaves column 2 hidden, while "True" in parameter 140
    // shows column 3.
    defineParametro(141, QStringLiteral("TRUE"));
    defineParametro(140, QStringLiteral("True"));
    defineParametro(30, QStringLiteral("Barras"));
    defineParametro(10, QStringLiteral("True"));
    defineParametro(95, QStringLiteral("Vista"));
    QVector<TProdutoEscolhido> escolhidos;
    TdfmPesquisarProduto d(nullptr, &escolhidos);
    EXPECT_TRUE(d.grdProdutos->isColumnHidden(2)) << "only \"True\" shows the barcode column";
    EXPECT_FALSE(d.grdProdutos->isColumnHidden(3));
    EXPECT_EQ(d.campoPesquisa(), TCampoPesquisaProduto::Barras);
    EXPECT_EQ(d.lblCampo->text(), QStringLiteral("C. Barras:"));
    EXPECT_TRUE(d.chkSemEstoque->isChecked());

    const int p = produto(QStringLiteral("40"), QStringLiteral("LEITE"), 1);
    // The cash price 4.5 and the term price 5 differ, so the text of the cell tells which one was
    // used.
    admin->exec(QStringLiteral("UPDATE lista_produto SET lis_pro_preco = 4.5, lis_pro_preco_prazo = 5 WHERE "
                               "id_produto = %1")
                    .arg(p));
    // The search column is the barcode and this product has none. It is found because a product
    // whose code equals the text is listed under any search column.
    d.edPesquisa->setText(QStringLiteral("40"));
    d.Pesquisar();
    ASSERT_EQ(d.grdProdutos->rowCount(), 1);
    EXPECT_EQ(d.grdProdutos->item(0, 7)->text(), QStringLiteral("4,50")) << "parameter 95 other than Prazo: cash";

    // Calling the signal stands in for a mouse click on the heading; column 4 is the description.
    d.grdProdutos->horizontalHeader()->sectionClicked(4);
    EXPECT_EQ(d.campoPesquisa(), TCampoPesquisaProduto::Descricao);
    d.grdProdutos->horizontalHeader()->sectionClicked(8);
    EXPECT_EQ(d.campoPesquisa(), TCampoPesquisaProduto::Descricao) << "the stock column is no search column";
}

TEST_F(PesquisarProdutoTest, SelectRefusesAnInactiveProductAndReturnsBatchAndPlaceWithoutInclusion)
{
    const int p = produto(QStringLiteral("50"), QStringLiteral("RACAO"), 6);
    admin->exec(QStringLiteral("UPDATE produto SET pro_ativo = false WHERE id = %1").arg(p));
    TRespostaAutomatica resposta;
    QVector<TProdutoEscolhido> escolhidos;
    {
        TdfmPesquisarProduto d(nullptr, &escolhidos);
        d.edPesquisa->setText(QStringLiteral("RACAO"));
        d.setCampoPesquisa(TCampoPesquisaProduto::Descricao);
        d.Pesquisar();
        // A batch in the grid shows that the refusal below comes from the inactive product and not
        // from an empty selection.
        ASSERT_EQ(d.grdLotes->rowCount(), 1);
        d.btnSelecionar->click();
        EXPECT_NE(d.result(), QDialog::Accepted);
        EXPECT_EQ(resposta.textos, QStringList{QStringLiteral("Atenção...Produto Desativado! Consulte cadastro de "
                                                              "produto.")});
        EXPECT_TRUE(escolhidos.isEmpty());
    }
    // PesquisarProduto() builds its own window, so the test reaches it through this hook, which
    // takes the place of exec(): it searches, selects and returns the result without waiting for a
    // user.
    TdfmPesquisarProduto::exibe = [](TdfmPesquisarProduto *d) {
        d->Pesquisar();
        d->btnSelecionar->click();
        return d->result();
    };
    TPesquisaProdutoVenda venda;
    venda.texto = QStringLiteral("racao");
    venda.campo = TCampoPesquisaProduto::Descricao;
    // With this flag off, the inactive product that the window refused above is returned.
    venda.incluiProduto = false;
    const QVector<TProdutoEscolhido> r = PesquisarProduto(nullptr, venda);
    ASSERT_EQ(r.size(), 1);
    EXPECT_EQ(r[0].id_produto, p);
    EXPECT_EQ(r[0].id_lote, lote(p));
    EXPECT_EQ(r[0].id_local, localPadrao());

    // Closing without a selection must give the caller an empty list.
    TdfmPesquisarProduto::exibe = [](TdfmPesquisarProduto *d) {
        d->btnFechar->click();
        return d->result();
    };
    EXPECT_TRUE(PesquisarProduto(nullptr, venda).isEmpty());
}

TEST_F(PesquisarProdutoTest, EqualsButtonListsTheCompatibles)
{
    const int a = produto(QStringLiteral("60"), QStringLiteral("FILTRO A"), 2);
    const int b = produto(QStringLiteral("61"), QStringLiteral("FILTRO B"), 3);
    produto(QStringLiteral("62"), QStringLiteral("FILTRO C"), 3);
    admin->exec(QStringLiteral("UPDATE produto SET pro_compatibilidade = 'XK-9' WHERE id IN (%1, %2)").arg(a).arg(b));
    defineParametro(153, QStringLiteral("TRUE"));
    QVector<TProdutoEscolhido> escolhidos;
    TdfmPesquisarProduto d(nullptr, &escolhidos);
    // Searching by code brings FILTRO A alone, so the extra row after the button is clicked comes
    // from the compatibility code.
    d.setCampoPesquisa(TCampoPesquisaProduto::Codigo);
    d.edPesquisa->setText(QStringLiteral("60"));
    d.Pesquisar();
    ASSERT_EQ(d.grdProdutos->rowCount(), 1);
    // B's stock of 3 stands alone: adding A's own 2 would give 5, and adding FILTRO C, which does
    // not share the code, would give 6.
    EXPECT_EQ(d.grdProdutos->item(0, 9)->text(), QStringLiteral("3,00")) << "the other compatible's stock";
    d.btnCompativeis->click();
    EXPECT_EQ(d.lblCampo->text(), QStringLiteral("Compatíveis:"));
    // The button puts the compatibility code in the search field and searches by it. A itself is
    // part of the result, hence two rows.
    EXPECT_EQ(d.edPesquisa->text(), QStringLiteral("XK-9"));
    EXPECT_EQ(d.grdProdutos->rowCount(), 2);
}

// Every button, label and field of the search shows whole on a 1366 × 768 screen, with rows in both grids.
TEST_F(PesquisarProdutoTest, SearchFitsA1366By768Screen)
{
    // With both parameters at "True" the optional columns 2 and 3 are shown, so the product grid
    // is at its widest.
    defineParametro(141, QStringLiteral("True"));
    defineParametro(140, QStringLiteral("True"));
    const int p = produto(QStringLiteral("70"), QStringLiteral("PARAFUSO SEXTAVADO 1/4 X 2 POLEGADAS ZINCADO"), 12,
                          QStringLiteral("7891234567895"));
    movimenta(p, 3, novoLote(p, QStringLiteral("L-2026-11")));
    QVector<TProdutoEscolhido> escolhidos;
    TdfmPesquisarProduto d(nullptr, &escolhidos);
    d.resize(1366, 768);
    d.show();
    d.setCampoPesquisa(TCampoPesquisaProduto::Descricao);
    d.edPesquisa->setText(QStringLiteral("PARAFUSO"));
    d.Pesquisar();
    // Lets pending layout events run before positions are measured.
    QApplication::processEvents();
    ASSERT_EQ(d.grdLotes->rowCount(), 2);
    verificaAjuste(d);
    // With the variable unset or empty no picture is written; otherwise its value is the start of
    // the file name.
    const QByteArray captura = qgetenv("KIVO_CAPTURA_TELA");
    if (!captura.isEmpty())
        d.grab().save(QString::fromLocal8Bit(captura) + QStringLiteral("_pesquisa.png"));
}

// A batch whose expiry text is no date (kept from before the save checked it) is listed as typed, after the
// readable ones, and can be sold.
TEST_F(PesquisarProdutoTest, ABatchWithAnUnreadableExpiryIsListedLastAndSold)
{
    const int p = produto(QStringLiteral("80"), QStringLiteral("VACINA AFTOSA"), 2);
    // February has no 31st, so the text cannot be read as a date. Going by its year it would come
    // ahead of 15/03/2026, yet it must be listed after it.
    admin->exec(QStringLiteral("UPDATE produto_lote SET pro_lot_lote = 'RUIM', pro_lot_validade = '31/02/2025' WHERE "
                               "id = %1")
                    .arg(lote(p)));
    const int bom = novoLote(p, QStringLiteral("BOM"));
    admin->exec(QStringLiteral("UPDATE produto_lote SET pro_lot_validade = '15/03/2026' WHERE id = %1").arg(bom));
    movimenta(p, 1, bom);

    QVector<TProdutoEscolhido> escolhidos;
    TRespostaAutomatica resposta;
    TdfmPesquisarProduto d(nullptr, &escolhidos);
    d.setCampoPesquisa(TCampoPesquisaProduto::Descricao);
    d.edPesquisa->setText(QStringLiteral("VACINA"));
    d.Pesquisar();
    ASSERT_EQ(d.grdProdutos->rowCount(), 1);
    ASSERT_EQ(d.grdLotes->rowCount(), 2) << resposta.textos.join(QLatin1Char('\n')).toStdString();
    // The columns are found by heading, so moving one does not break the test. A value of -1 means
    // not found, and the ASSERTs stop before item() is asked for it.
    int validade = -1, numero = -1;
    for (int c = 0; c < d.grdLotes->columnCount(); ++c)
    {
        const QString titulo = d.grdLotes->horizontalHeaderItem(c)->text();
        if (titulo == QStringLiteral("Validade"))
            validade = c;
        if (titulo == QStringLiteral("Lote"))
            numero = c;
    }
    ASSERT_GE(validade, 0);
    ASSERT_GE(numero, 0);
    EXPECT_EQ(d.grdLotes->item(0, numero)->text(), QStringLiteral("BOM"));
    EXPECT_EQ(d.grdLotes->item(1, numero)->text(), QStringLiteral("RUIM"));
    EXPECT_EQ(d.grdLotes->item(1, validade)->text(), QStringLiteral("31/02/2025"));
    // Makes RUIM the current batch, so the selection takes the one with the unreadable expiry.
    d.grdLotes->setCurrentCell(1, 0);
    d.btnSelecionar->click();
    EXPECT_EQ(d.result(), QDialog::Accepted);
    ASSERT_EQ(escolhidos.size(), 1);
    EXPECT_EQ(escolhidos[0].id_produto, p);
    EXPECT_EQ(escolhidos[0].id_lote, lote(p));
}
