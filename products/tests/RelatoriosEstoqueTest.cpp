// Stock report windows offscreen: the filter list, the stock view's balances, the purchase suggestion's rows per
// place and the sales follow-up's profit and margin.
#include "products/tests/TesteProdutos.h"
#include "products/unEstoqueMovimento.h"
#include "products/unListagemNfe_Nfce.h"
#include "products/unRelatoriosEstoque.h"
#include "testing/RespostaAutomatica.h"
#include "testing/RespostaPesquisa.h"
#include "testing/TelaTeste.h"

#include "core/uFiltroGrade.h"
#include "core/uMensagem.h"
#include "core/unDmRelatorios.h"
#include "reports/ReportOutput.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QTableWidget>
#include <QTest>

#include <memory>

// Drives the stock report windows against the test database. Each test seeds products and
// movements, sets a window's filter and period, runs its search and then compares either the raw
// rows in `resultado` or the formatted texts in the grid. The two can differ in length, because
// some grids end in a sum row that `resultado` does not hold. A TRespostaAutomatica declared ahead
// of the window gathers the texts told to the user, so the tests can compare them and a failed
// search can print them.
class RelatoriosEstoqueTest : public TTesteProdutos
{
protected:
    void SetUp() override
    {
        KIVO_REQUIRE_DATABASE();
        preparaProdutos();
        // item() writes this id into each document as id_pessoa_endereco, so it has to be set
        // before a test seeds its sales.
        fEndereco = funcionario(QStringLiteral("CLIENTE"));
    }
    // A document of `operacao` with one item: quantity, unit cost and total.
    void item(int operacao, int idProduto, double qtd, double custo, double total, bool cancelado = false)
    {
        // The document goes in first because its item refers to it; RETURNING hands the new id
        // back from the same statement. Company and document number are 1 for all of them, so only
        // the id tells two documents apart.
        const int doc = valor(QStringLiteral("INSERT INTO documento (id, id_empresa, id_operacao, id_pessoa_endereco, "
                                             "doc_numero, doc_cancelado) VALUES (gera_id('seq_documento_id'), 1, %1, "
                                             "%2, 1, %3) RETURNING id")
                                  .arg(operacao)
                                  .arg(fEndereco)
                                  .arg(cancelado ? QStringLiteral("true") : QStringLiteral("false")))
                            .toInt();
        // The cost is stored per unit but the total is for the whole item: quantity 100, cost 0.6
        // and total 100 mean a cost of 60 against a sale of 100. QString::arg writes a double with
        // a decimal point whatever the locale, so 0.6 reaches the SQL as 0.6.
        admin->exec(
            QStringLiteral("INSERT INTO documento_produto (id, id_documento, id_produto, id_produto_lote, "
                           "doc_pro_quantidade, doc_pro_custo_unitario, doc_pro_valor_unitario_bruto, "
                           "doc_pro_desconto, doc_pro_valor_total) VALUES (gera_id('seq_documento_produto_id'), "
                           "%1, %2, %3, %4, %5, 0, 0, %6)")
                .arg(doc)
                .arg(idProduto)
                .arg(lote(idProduto))
                .arg(qtd)
                .arg(custo)
                .arg(total));
    }
    int fEndereco = 0;
    // The texts of column `c`, the rows hidden by a filter left out.
    static QStringList vistos(QTableWidget *g, int c)
    {
        // A cell without an item gives an empty text instead of being skipped, so the list keeps
        // one entry per visible row. A sum row counts as a row like the others, which is why
        // callers read the sum with last().
        QStringList t;
        for (int l = 0; l < g->rowCount(); ++l)
            if (!g->isRowHidden(l))
                t << (g->item(l, c) ? g->item(l, c)->text() : QString());
        return t;
    }
    static void clica(QTableWidget *g, int linha, int coluna, bool duplo = false)
    {
        // The cell must hold an item. Scrolling comes first because a cell out of sight has its
        // centre outside the viewport, where the click would miss it.
        g->scrollToItem(g->item(linha, coluna));
        // visualItemRect() answers in viewport coordinates, so the events below go to the viewport
        // and not to the grid itself.
        const QPoint centro = g->visualItemRect(g->item(linha, coluna)).center();
        // A double click is a click followed by the second press, as the mouse sends it.
        QTest::mouseClick(g->viewport(), Qt::LeftButton, Qt::NoModifier, centro);
        if (duplo)
            QTest::mouseDClick(g->viewport(), Qt::LeftButton, Qt::NoModifier, centro);
    }
    // The filter cell lies above the grid.
    static bool acima(QWidget *janela, QWidget *filtro, QWidget *grade)
    {
        // isVisible() is false until the window is shown, so a test calls show() before asking
        // this. Both edges are mapped to the window to be comparable: a filter at y 100 that is 24
        // high ends at 124, and the grid must start at 124 or lower.
        return filtro->isVisible() &&
               filtro->mapTo(janela, QPoint(0, filtro->height())).y() <= grade->mapTo(janela, QPoint()).y();
    }
};

// Only the first CAFE sale and the BRINDE one may count. Taking in the cancelled document or the
// one of operation 2 would raise CAFE's quantity from 100 to 110, and both together to 120.
TEST_F(RelatoriosEstoqueTest, FollowUpProfitAndMarginWithZeroSalesAtZero)
{
    const int cafe = novoProduto(QStringLiteral("1"), QStringLiteral("CAFE"));
    const int brinde = novoProduto(QStringLiteral("2"), QStringLiteral("BRINDE"));
    item(1, cafe, 100, 0.6, 100);
    item(1, cafe, 10, 1, 50, true); // cancelled
    item(2, cafe, 10, 1, 50);       // another operation
    item(1, brinde, 5, 2, 0);
    TRespostaAutomatica resposta;
    TdfmAcompanhamentoProdutos w;
    ASSERT_TRUE(w.btnBuscarClick()) << resposta.textos.join(QLatin1Char('\n')).toStdString();
    ASSERT_EQ(w.resultado.rows.size(), 2);
    struct Caso
    {
        const char *nome;
        int linha;
        double qtd, custo, venda, lucro, margem;
    };
    // CAFE costs 100 × 0.6 = 60 and sells for 100, so the profit is 40 and the margin 40 / 100 =
    // 40%; measured on the cost it would be 66.67%. BRINDE costs 5 × 2 = 10 and sells for 0, so
    // the profit is -10, and the margin is fixed at 0 where the division has no result. BRINDE is
    // listed first, hence its row 0.
    const Caso casos[] = {{"100 sold at cost 60", 1, 100, 60, 100, 40, 40},
                          {"a sale value of 0 has margin 0", 0, 5, 10, 0, -10, 0}};
    for (const Caso &c : casos)
    {
        SCOPED_TRACE(c.nome);
        const auto v = [&](const char *campo) {
            return w.resultado.value(c.linha, QString::fromLatin1(campo)).toDouble();
        };
        EXPECT_DOUBLE_EQ(v("qtdvendida"), c.qtd);
        EXPECT_DOUBLE_EQ(v("valorcusto"), c.custo);
        EXPECT_DOUBLE_EQ(v("valorvenda"), c.venda);
        EXPECT_DOUBLE_EQ(v("valorlucro"), c.lucro);
        EXPECT_DOUBLE_EQ(v("margem"), c.margem);
    }
    EXPECT_EQ(w.grdResultado->item(1, 6)->text(), QStringLiteral("40,00"));
    // The sums below: 105 sold, cost 70, sale 100, profit 30; no sum of the margins.
    ASSERT_EQ(w.grdResultado->rowCount(), 3);
    QStringList soma;
    // Row 2 is the sum row, one past the two product rows. Columns 2 to 6 hold quantity, cost,
    // sale, profit and margin; the quantity is shown with four decimals and the money with two.
    for (int c = 2; c <= 6; ++c)
        soma << w.grdResultado->item(2, c)->text();
    EXPECT_EQ(soma, (QStringList{QStringLiteral("105,0000"), QStringLiteral("70,00"), QStringLiteral("100,00"),
                                 QStringLiteral("30,00"), QString()}));
}

// Each list's period, filter button and options, in its own words.
TEST_F(RelatoriosEstoqueTest, EachListCaptionsItsPeriodFilterAndOptions)
{
    // Declared before the windows, so it is destroyed after them and is still there while they
    // close.
    TRespostaAutomatica resposta;
    struct Caso
    {
        std::unique_ptr<TdfmRelatorioEstoque> janela;
        const char *periodo, *inicial, *adiciona, *altura;
        bool outrasOpcoes;
    };
    // The captions are compared character for character, so even the blank before the line break
    // in the third window's button text counts.
    Caso casos[] = {
        {std::make_unique<TdfmVisualizacaoEstoque>(), "Período Movimentado", "Emissão:", "Adiciona\nno Filtro",
         "Espandir Altura das Linhas", true},
        {std::make_unique<TdfmSugestaoCompras>(), "Período Movimentado", "Emissão:", "Adiciona\nno Filtro",
         "Espandir Altura das Linhas", true},
        {std::make_unique<TdfmAcompanhamentoProdutos>(), "Período Emissão", "Inicial:", "Adicionar \nno Filtro",
         "Expandir Altura das Linhas", false},
    };
    // Taken by reference because a Caso owns its window through a unique_ptr and cannot be copied.
    for (const Caso &c : casos)
    {
        SCOPED_TRACE(c.janela->objectName().toStdString());
        c.janela->resize(1366, 768);
        GuardaTela(c.janela.get(), c.janela->objectName());
        // The expected texts are plain UTF-8 literals; fromUtf8 decodes the accented letter in
        // "Período", which fromLatin1 would split into two characters.
        EXPECT_EQ(c.janela->grpPeriodo->title(), QString::fromUtf8(c.periodo));
        EXPECT_EQ(c.janela->lblInicial->text(), QString::fromUtf8(c.inicial));
        EXPECT_EQ(c.janela->filtro->btnAdiciona->text(), QString::fromUtf8(c.adiciona));
        EXPECT_EQ(c.janela->opcoes->chkAltura->text(), QString::fromUtf8(c.altura));
        // isHidden() tells the widget's own state, while isVisible() would also depend on its
        // parents being on screen. The follow-up hides these two options and keeps the font
        // option, which all three windows have.
        EXPECT_EQ(!c.janela->opcoes->chkColunas->isHidden(), c.outrasOpcoes);
        EXPECT_EQ(!c.janela->opcoes->chkZebrar->isHidden(), c.outrasOpcoes);
        EXPECT_FALSE(c.janela->opcoes->chkFonte->isHidden());
    }
}

// The stock view's batch field is shown but closed, and adds nothing to the filter.
TEST_F(RelatoriosEstoqueTest, StockViewShowsTheBatchFieldClosed)
{
    TRespostaAutomatica resposta;
    TdfmVisualizacaoEstoque w;
    EXPECT_FALSE(w.edPartida->isEnabled());
    w.filtro->Adiciona();
    // The empty list also shows that this window starts without a company in its filter, unlike
    // the suggestion and the follow-up.
    EXPECT_TRUE(w.filtro->linhas().isEmpty());
    // Its buttons stand in the order Buscar, Limpar, Imprimir, Fechar.
    const int buscar = w.pnlBotoes->indexOf(w.btnBuscar), limpar = w.pnlBotoes->indexOf(w.btnLimpar),
              imprimir = w.pnlBotoes->indexOf(w.btnImprimir), fechar = w.pnlBotoes->indexOf(w.btnFechar);
    // indexOf() gives -1 for a widget that is not in the layout. Checking only the first index
    // against 0 is enough, since each of the others must be greater than the one before it.
    EXPECT_TRUE(buscar >= 0 && buscar < limpar && limpar < imprimir && imprimir < fechar)
        << buscar << " " << limpar << " " << imprimir << " " << fechar;
}

// F7 and " &Imprimir (F7)" print the suggestion's grid as its own print button does.
TEST_F(RelatoriosEstoqueTest, SuggestionPrintsItsGridOnF7)
{
    const int p = novoProduto(QStringLiteral("1"), QStringLiteral("RACAO"));
    movimenta(p, 5);
    TRespostaAutomatica resposta(mrYes);
    // The test makes no call on it; it is held for its lifetime, which spans that of the window
    // declared after it.
    const auto relatorios = std::make_unique<TDmRelatorios>();
    TdfmSugestaoCompras w;
    EXPECT_EQ(w.btnImprimir->text(), QStringLiteral(" &Imprimir (F7)"));
    ASSERT_TRUE(w.btnBuscarClick()) << resposta.textos.join(QLatin1Char('\n')).toStdString();
    QStringList cabecalhos;
    // This has to be in place before the key press, because the preview is a modal dialog and
    // keyClick() does not return until it is closed. The handler notes the title and closes the
    // dialog.
    TRespostaModal<TReportPreview> previa([&cabecalhos](TReportPreview *d) {
        cabecalhos << d->windowTitle();
        d->reject();
    });
    QTest::keyClick(&w, Qt::Key_F7);
    // Comparing the whole list also proves that the preview opened exactly once; a second one
    // would add a second title.
    EXPECT_EQ(cabecalhos, QStringList{QStringLiteral("Impressão personalizada sugestão de compras")});
}

TEST_F(RelatoriosEstoqueTest, SuggestionNeedsACompanyAndGivesOneRowPerPlace)
{
    const int p = novoProduto(QStringLiteral("1"), QStringLiteral("RACAO"));
    // A second place for the same product: grouping by product alone would merge the movements
    // below into one row.
    const int deposito = valor(QStringLiteral("INSERT INTO local_produto (id, id_empresa, loc_pro_nome_local) VALUES "
                                              "(gera_id('seq_local_produto_id'), 1, 'DEPOSITO') RETURNING id"))
                             .toInt();
    movimenta(p, 5);
    movimenta(p, 8, 0, deposito);
    movimenta(p, -2, 0, deposito);
    TRespostaAutomatica resposta;
    TdfmSugestaoCompras w;
    w.show();
    ASSERT_EQ(w.filtro->linhas().size(), 1) << "the user's company is in the filter";
    ASSERT_TRUE(w.btnBuscarClick()) << resposta.textos.join(QLatin1Char('\n')).toStdString();
    QStringList linhas;
    for (int i = 0; i < w.resultado.rows.size(); ++i)
        linhas << QStringLiteral("%1 %2 %3")
                      .arg(w.resultado.value(i, QStringLiteral("estoque")).toDouble())
                      .arg(w.resultado.value(i, QStringLiteral("quantidade_comprada")).toDouble())
                      .arg(w.resultado.value(i, QStringLiteral("quantidade_vendida")).toDouble());
    // Sorted so that the test does not depend on the order in which the places come back.
    linhas.sort();
    // Each text is stock, bought, sold. The first place took in 5 and sold nothing; DEPOSITO took
    // in 8 and gave out 2, which leaves 6. What went out is reported as a positive quantity.
    EXPECT_EQ(linhas, (QStringList{QStringLiteral("5 5 0"), QStringLiteral("6 8 2")}));

    // removeAtual() works on the current row, so the company's line is made current first.
    w.filtro->grdFiltro->setCurrentCell(0, 0);
    w.filtro->removeAtual();
    EXPECT_FALSE(w.btnBuscarClick());
    // The list holds the texts since the start of the test, so this equality also shows that the
    // first search told nothing.
    EXPECT_EQ(resposta.textos, QStringList{QStringLiteral("Obrigatório seleção de empresa.")});
    // Without this check two null pointers could compare equal below and pass for a correct focus.
    ASSERT_NE(w.filtro->editor(QStringLiteral("EMPRESA")), nullptr);
    EXPECT_EQ(w.focusWidget(), w.filtro->editor(QStringLiteral("EMPRESA"))) << "the focus goes to Empresa";

    // Limpar empties the result, the filter list and the dates: the next search asks for a date first.
    w.filtro->adiciona(QStringLiteral("EMPRESA"), QStringLiteral("EMPRESA"), 1);
    ASSERT_TRUE(w.btnBuscarClick());
    QTest::keyClick(&w, Qt::Key_F6);
    EXPECT_EQ(w.grdResultado->rowCount(), 0);
    EXPECT_TRUE(w.filtro->linhas().isEmpty());
    // The company message is still in the list and would spoil the comparison below.
    resposta.textos.clear();
    // Date and company are both missing now, yet only the date is told: the search stops at its
    // first failed check.
    EXPECT_FALSE(w.btnBuscarClick());
    EXPECT_EQ(resposta.textos, QStringList{QStringLiteral("Data Inicial Inválida.")});
}

TEST_F(RelatoriosEstoqueTest, StockViewBalancesIgnoreThePeriodAndFollowTheFilter)
{
    const int a = novoProduto(QStringLiteral("1"), QStringLiteral("ARROZ"));
    const int b = novoProduto(QStringLiteral("2"), QStringLiteral("FEIJAO"));
    movimenta(a, 4);
    movimenta(b, 3);
    movimenta(b, -3); // a sale and its reversal leave 0
    TRespostaAutomatica resposta;
    TdfmVisualizacaoEstoque w;
    // Two days of 2001 are set as the period, and the balances below must still come out in full.
    w.edInicial->setDate(QDate(2001, 1, 1));
    w.edFinal->setDate(QDate(2001, 1, 2));
    ASSERT_TRUE(w.btnBuscarClick()) << resposta.textos.join(QLatin1Char('\n')).toStdString();
    ASSERT_EQ(w.resultado.rows.size(), 2) << "an empty filter lists every product with movements";
    EXPECT_DOUBLE_EQ(w.resultado.value(0, QStringLiteral("est_fisico")).toDouble(), 4);
    // FEIJAO is 3 - 3 = 0 and still has its row: having movements is what lists a product, not
    // having a balance.
    EXPECT_DOUBLE_EQ(w.resultado.value(1, QStringLiteral("est_fisico")).toDouble(), 0);
    w.filtro->adiciona(QStringLiteral("PRODUTO"), QStringLiteral("FEIJAO"), b);
    ASSERT_TRUE(w.btnBuscarClick());
    ASSERT_EQ(w.resultado.rows.size(), 1);
    EXPECT_EQ(w.resultado.value(0, QStringLiteral("pro_descricao")).toString(), QStringLiteral("FEIJAO"));
    // The values come back already quoted as SQL literals, with the apostrophe inside the name
    // doubled; the initial date is the one set in edInicial above.
    const QVariantMap v = w.VariaveisImpressao(b, QStringLiteral("FEIJAO D'AGUA"));
    EXPECT_EQ(v.value(QStringLiteral("pPRODUTO")).toString(), QStringLiteral("'FEIJAO D''AGUA'"));
    EXPECT_EQ(v.value(QStringLiteral("pDT_INICIAL")).toString(), QStringLiteral("'01/01/2001'"));
    EXPECT_TRUE(resposta.textos.isEmpty());
}

TEST_F(RelatoriosEstoqueTest, FiscalListingShowsTheFunctionsColumnsAndTellsAFailure)
{
    TRespostaAutomatica resposta;
    TdfmListagemNfe_Nfce w;
    w.resize(1366, 768);
    GuardaTela(&w, QStringLiteral("listagem_nfe"));
    // Stops the test here, since a shorter grid would have no header item 19 to read below.
    ASSERT_EQ(w.grdMovimento->columnCount(), 26);
    EXPECT_EQ(w.grdMovimento->horizontalHeaderItem(19)->text(), QStringLiteral("NCM/SH"));
    // The two lists offered beside the period, with their choices.
    const auto itens = [](QComboBox *cb) {
        QStringList l;
        for (int i = 0; i < cb->count(); ++i)
            l << cb->itemText(i);
        return l;
    };
    EXPECT_EQ(itens(w.cbCampos), (QStringList{QStringLiteral("1"), QStringLiteral("2"), QStringLiteral("3")}));
    EXPECT_EQ(itens(w.cbEntradaSaida), (QStringList{QStringLiteral("ENTRADA"), QStringLiteral("SAIDA")}));
    ASSERT_TRUE(w.btnBuscarClick());
    // No rows is a valid result: the search answers true and tells nothing, as the single message
    // counted after the failure below confirms.
    EXPECT_EQ(w.grdMovimento->rowCount(), 0);
    // Renaming the function makes the window's query fail in the database, which is a different
    // case from a query that finds nothing.
    admin->execScript(
        QStringLiteral("ALTER FUNCTION fn_movimento_fiscal(date, date) RENAME TO fn_movimento_fiscal_x;"));
    EXPECT_FALSE(w.btnBuscarClick());
    ASSERT_EQ(resposta.textos.size(), 1);
    // Only the fixed opening is compared, because the reason after it varies with the failure.
    EXPECT_TRUE(
        resposta.textos[0].startsWith(QLatin1String("Ocorreu um erro ao gerar a pesquisa dos dados ! Motivo... ")))
        << resposta.textos[0].toStdString();
}

// The product grid and both exits grids end in their sums; the fiscal exits have a filter row above them, and the
// sum row stays in sight summing what the filter leaves.
TEST_F(RelatoriosEstoqueTest, StockViewSumsItsGridsAndFiltersTheFiscalExits)
{
    const int a = novoProduto(QStringLiteral("1"), QStringLiteral("ARROZ"));
    const int b = novoProduto(QStringLiteral("2"), QStringLiteral("FEIJAO"));
    movimenta(a, 10);
    movimenta(b, 3);
    // Sales and fiscal notes use different quantities, 3 + 2 against 4 + 1.5, so that a mix-up of
    // the physical and fiscal columns or grids shows in the sums.
    vendaDoDia(a, 3, QStringLiteral("2020-03-05"), 771, QStringLiteral("JOAO"));
    vendaDoDia(a, 2, QStringLiteral("2020-03-06"), 772, QStringLiteral("MARIA"));
    notaFiscal(a, 4, QStringLiteral("2020-03-06"), 4401, QStringLiteral("JOAO"));
    notaFiscal(a, 1.5, QStringLiteral("2020-03-07"), 4402, QStringLiteral("MARIA"));
    TRespostaAutomatica resposta;
    TdfmVisualizacaoEstoque w;
    w.resize(1366, 728);
    // Needed for acima(), which asks for visible widgets, and for the clicks, which need a laid
    // out grid.
    w.show();
    w.edInicial->setDate(QDate(2020, 3, 1));
    w.edFinal->setDate(QDate(2020, 3, 31));
    ASSERT_TRUE(w.btnBuscarClick()) << resposta.textos.join(QLatin1Char('\n')).toStdString();
    // ARROZ: 10 in, 5 out physically, 5.5 out fiscally; FEIJAO: 3 in.
    EXPECT_EQ(vistos(w.grdResultado, 1), (QStringList{QStringLiteral("ARROZ"), QStringLiteral("FEIJAO"), QString()}));
    // 10 - 5 for ARROZ plus 3 for FEIJAO gives 8.
    EXPECT_EQ(vistos(w.grdResultado, 2).last(), QStringLiteral("8,0000"));
    // 0 - 4 - 1.5 gives -5.5: the 10 and 3 seeded through movimenta() do not enter the fiscal
    // balance.
    EXPECT_EQ(vistos(w.grdResultado, 3).last(), QStringLiteral("-5,5000"));

    clica(w.grdResultado, 2, 1, true);
    EXPECT_EQ(w.pcPaginas->currentIndex(), 0) << "the sum row is no product";
    clica(w.grdResultado, 0, 1, true);
    ASSERT_EQ(w.pcPaginas->currentIndex(), 1);
    EXPECT_EQ(vistos(w.grdFisicos, 3),
              (QStringList{QStringLiteral("3,0000"), QStringLiteral("2,0000"), QStringLiteral("5,0000")}));
    EXPECT_EQ(vistos(w.grdFiscais, 3),
              (QStringList{QStringLiteral("4,0000"), QStringLiteral("1,5000"), QStringLiteral("5,5000")}));

    // Guards the index used below. Each filter stands for the grid column of the same index, so
    // filtros[2] searches column 2, the customer.
    ASSERT_EQ(w.filtroFiscais->filtros.size(), 4);
    EXPECT_TRUE(acima(&w, w.filtroFiscais->filtros[2], w.grdFiscais));
    w.filtroFiscais->filtros[2]->setText(QStringLiteral("maria"));
    // The lower-case text finds MARIA, so case does not matter. The second entry is the sum row:
    // its customer cell is empty and matches nothing, yet the row stays.
    EXPECT_EQ(vistos(w.grdFiscais, 2), (QStringList{QStringLiteral("MARIA"), QString()}));
    EXPECT_EQ(vistos(w.grdFiscais, 3), (QStringList{QStringLiteral("1,5000"), QStringLiteral("1,5000")}));
    w.filtroFiscais->filtros[2]->clear();
    EXPECT_EQ(vistos(w.grdFiscais, 3).last(), QStringLiteral("5,5000"));
    // Its Limpar (F6) clears nothing.
    w.filtro->adiciona(QStringLiteral("PRODUTO"), QStringLiteral("ARROZ"), a);
    // The same key empties the suggestion's window, so this difference between the two windows is
    // deliberate in the checks below.
    QTest::keyClick(&w, Qt::Key_F6);
    EXPECT_EQ(w.filtro->linhas().size(), 1);
    // Two products and the sum row: the ARROZ line was added to the filter without a new search,
    // so the grid still shows the earlier result.
    EXPECT_EQ(w.grdResultado->rowCount(), 3);
    EXPECT_EQ(w.edInicial->date(), QDate(2020, 3, 1));
    EXPECT_EQ(w.grdFisicos->rowCount(), 3) << "the physical exits have no filter of their own";
    GuardaTela(&w, QStringLiteral("visualizacao_estoque"));
    EXPECT_TRUE(resposta.textos.isEmpty()) << resposta.textos.join(QLatin1Char('\n')).toStdString();
}

// The suggestion's rows can be filtered above the grid; each row's button opens its product's statement, under
// permission 87.
TEST_F(RelatoriosEstoqueTest, SuggestionFiltersItsRowsAndEachRowOpensItsStatement)
{
    const int racao = novoProduto(QStringLiteral("1"), QStringLiteral("RACAO"));
    const int sal = novoProduto(QStringLiteral("2"), QStringLiteral("SAL GROSSO"));
    movimenta(racao, 5);
    movimenta(sal, 7);
    TRespostaAutomatica resposta;
    TdfmSugestaoCompras w;
    w.resize(1366, 728);
    w.show();
    ASSERT_TRUE(w.btnBuscarClick()) << resposta.textos.join(QLatin1Char('\n')).toStdString();
    // Two products give two rows, as this grid has no sum row.
    ASSERT_EQ(w.grdResultado->rowCount(), 2);
    EXPECT_EQ(w.grdResultado->item(0, TdfmSugestaoCompras::kColunaMovimento)->toolTip(),
              QStringLiteral("Movimento de Estoque"));
    QLineEdit *produto = w.filtroResultado->filtros[3];
    EXPECT_TRUE(acima(&w, produto, w.grdResultado));
    produto->setText(QStringLiteral("sal"));
    ASSERT_EQ(vistos(w.grdResultado, 3), QStringList{QStringLiteral("SAL GROSSO")});
    // Filtered rows are hidden and not removed, so they keep their index. The visible one is
    // looked up here instead of assuming the order of the products.
    const int linha = w.grdResultado->isRowHidden(0) ? 1 : 0;

    recusaPermissao(PERM_PRODUTOS_ESTOQUE_ABRIR);
    clica(w.grdResultado, linha, TdfmSugestaoCompras::kColunaMovimento);
    EXPECT_TRUE(dfmMovimentoEstoque.isNull());
    ASSERT_FALSE(dfmAlerta.isNull()) << "the refusal is told";
    EXPECT_TRUE(dfmAlerta->isVisible());
    // The window stays open across this change, so the next click on the button shows that the
    // permission is read at the click and not when the window opens.
    admin->exec(QStringLiteral("UPDATE usuario_permissao SET usu_per_valor = 'TRUE' WHERE id_usuario = 1"));
    // Tried with the permission already granted, so a refusal cannot be the reason that nothing
    // opens.
    clica(w.grdResultado, linha, 3);
    EXPECT_TRUE(dfmMovimentoEstoque.isNull()) << "only the button column opens it";
    clica(w.grdResultado, linha, TdfmSugestaoCompras::kColunaMovimento);
    ASSERT_FALSE(dfmMovimentoEstoque.isNull());
    // The statement must belong to the row clicked, not to the RACAO row that the filter hides.
    EXPECT_EQ(dfmMovimentoEstoque->idProduto, sal);
    // The statement stays open after the click, so it is deleted here to keep it from outliving
    // the test.
    delete dfmMovimentoEstoque.data();
}

// The follow-up adds the fields still filled to the filter before its checks: a company chosen but not added
// counts as chosen.
TEST_F(RelatoriosEstoqueTest, FollowUpAddsTheFilledFieldsBeforeItsChecks)
{
    TRespostaAutomatica resposta;
    TdfmAcompanhamentoProdutos w;
    ASSERT_EQ(w.filtro->linhas().size(), 1);
    // The company put there at the start is removed first; otherwise the search would pass without
    // the field being read.
    w.filtro->grdFiltro->setCurrentCell(0, 0);
    w.filtro->removeAtual();
    ASSERT_TRUE(w.filtro->linhas().isEmpty());
    QPushButton *empresa = nullptr;
    // The first "..." button in child order is taken as the company's. A field with such a button
    // placed ahead of it in the window would make the test click the wrong one.
    for (QPushButton *b : w.filtro->findChildren<QPushButton *>())
        if (b->text() == QLatin1String("...") && !empresa)
            empresa = b;
    ASSERT_NE(empresa, nullptr);
    {
        // Set up before the click, which opens the search, and gone at the end of the block, so it
        // answers this one search only.
        TRespostaPesquisa pesquisa;
        pesquisa.Escolhe(QStringLiteral("1"));
        empresa->click();
    }
    ASSERT_TRUE(w.btnBuscarClick()) << resposta.textos.join(QLatin1Char('\n')).toStdString();
    // The test itself never calls Adiciona(), so the one line found here was added by the search.
    ASSERT_EQ(w.filtro->linhas().size(), 1);
    EXPECT_EQ(w.filtro->linhas()[0].tipo, QStringLiteral("EMPRESA"));
    EXPECT_EQ(w.filtro->linhas()[0].id, 1);
}
