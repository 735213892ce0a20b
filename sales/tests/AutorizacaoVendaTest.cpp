// The sales authorisation window over item lists saved by the counter sale: the lists newest first under the
// day filter, and a list's rows with their profit and margin from the full, possibly fractional, quantity.
#include "core/uJanelas.h"
#include "core/unPrincipal.h"
#include "people/unPessoaCompleto.h"
#include "people/unPessoaCompletoProp.h"
#include "sales/tests/TesteVenda.h"
#include "sales/uItensSalvos.h"
#include "sales/unAutorizacaoVenda.h"
#include "sales/unMovimentoLote.h"
#include "sales/unRelatoriosGerenciais.h"
#include "sales/unVendaRapida.h"

#include <QCheckBox>
#include <QDateEdit>
#include <QLabel>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPushButton>
#include <QTabWidget>
#include <QTableWidget>
#include <QTest>

#include <gtest/gtest.h>

// Checks the profit arithmetic of a sale row on its own, then the authorisation window that shows
// it, then how the main frame opens that window and its neighbours. The window tests store item
// lists through SalvaItensVenda before the window exists, so the path covered runs from the saved
// list through the list grid and a double click to the product grid and its totals. Windows are
// looked up by class name, so the menu tests register them first.
class AutorizacaoVendaTest : public TTesteVenda
{
protected:
    // Builds a row whose total is already net of the discount, which is an amount for the whole
    // row and not per unit: two at 5.00 less 1.00 gives 9.00. The total is fixed here, so a field
    // changed by the caller afterwards does not alter it.
    TItemVenda linha(const char *codigo, double quantidade, double unitario, double custo, const char *desconto)
    {
        TItemVenda i;
        i.pro_codigo = QString::fromLatin1(codigo);
        i.pro_descricao = QStringLiteral("PRODUTO ") + i.pro_codigo;
        i.quantidade = quantidade;
        i.valor_unitario = Currency::fromDouble(unitario);
        i.custo_produto = Currency::fromDouble(custo);
        i.desconto = Currency::fromText(desconto);
        i.valor_total = ValorLinha(quantidade, i.valor_unitario) - i.desconto;
        return i;
    }
};

TEST(AutorizacaoVenda, ProfitAndMarginComeFromTheFullQuantity)
{
    struct Caso
    {
        const char *nome;
        double quantidade;
        const char *custo, *total, *lucro;
        double margem;
    };
    // Profit is the row total less quantity times cost, and margin is that profit over the total:
    // 15.00 - 1.5 x 4.00 = 9.00, and 9.00 / 15.00 = 60 %. A loss keeps its sign in both, and a
    // zero total yields 0.0 in place of a division by zero.
    const Caso casos[] = {
        {"a fractional quantity", 1.5, "4.00", "15.00", "9.00", 60.0},
        {"a whole quantity", 2, "1.25", "10.00", "7.50", 75.0},
        {"sold below cost", 1, "10.00", "8.00", "-2.00", -25.0},
        {"a row of no value has no margin", 3, "1.00", "0.00", "-3.00", 0.0},
        // 3.00 - 1.5 x 0.01: a half cent that a double holds just below.
        {"a half cent of profit", 1.5, "0.0100", "3.00", "2.985", 99.5},
        // 40,000,000.00 - 3 x 12,345,678.91 = 2,962,963.27, which a double misses in the ninth decimal.
        {"a large cost", 3, "12345678.91", "40000000.00", "2962963.27", 7.4074081750},
        // 1.5 x 0.0333 = 0.04995: the cost keeps its four decimals, rounded half away from zero.
        {"a cost beyond four decimals", 1.5, "0.0333", "1.00", "0.9500", 95.0},
    };
    for (const Caso &c : casos)
    {
        SCOPED_TRACE(c.nome);
        TItemVenda i;
        i.quantidade = c.quantidade;
        i.custo_produto = Currency::fromText(c.custo);
        i.valor_total = Currency::fromText(c.total);
        EXPECT_EQ(LucroItem(i), Currency::fromText(c.lucro));
        EXPECT_NEAR(MargemItem(i), c.margem, 1e-9);
    }
    EXPECT_DOUBLE_EQ(MargemTotal({}), 0.0);
    TItemVenda meio;
    meio.quantidade = 1.5;
    meio.custo_produto = Currency::fromText("0.0100");
    meio.valor_total = Currency::fromText("3.00");
    // The rounding to cents belongs to the display: LucroItem still holds 2.985, and FormataValor
    // turns it into 2,99.
    EXPECT_EQ(FormataValor(LucroItem(meio)), QStringLiteral("2,99"));
}

TEST_F(AutorizacaoVendaTest, TheListsShowNewestFirstAndADoubleClickShowsTheProfitOfOne)
{
    // Two rows that each fail one condition: 9801 has the wanted kind but is three days old, 9802
    // is from today but of another kind. Together they show that the day filter and the kind
    // filter work separately.
    sql(QStringLiteral("INSERT INTO arquivo (id, id_tipo_arquivo, arq_nome_tela, arq_nome, arq_data_hora, "
                       "arq_arquivo) VALUES (9801, 6, 'Tela de Venda Rápida', 'ANTIGA', CURRENT_DATE - 3, :b), "
                       "(9802, 13, 'Outra tela', 'OUTRO TIPO', CURRENT_DATE, :b)"),
        {P("b", ItensParaBytes({linha("X", 1, 1.00, 0.50, "0.00")}))});
    const int primeira = SalvaItensVenda({linha("A", 1.5, 10.00, 4.00, "0.00"), linha("B", 2, 5.00, 1.25, "1.00")},
                                         QStringLiteral("VENDEDOR"));
    // A unit price typed with ten decimals, shown as the sale window keeps it.
    TItemVenda c = linha("C", 1, 3.00, 1.00, "0.00");
    // Set after linha has worked out the total, so the row keeps a total of 3.00 next to the
    // longer price.
    c.valor_unitario = TDecimal::fromText("3.0000000001");
    const int segunda = SalvaItensVenda({c}, QStringLiteral("VENDEDOR"));

    TdfmAutorizacaoVenda w;
    w.resize(1366, 768);
    w.show();
    EXPECT_EQ(w.windowTitle(), QStringLiteral("..: Autorização de Vendas :.."));
    // Today's lists only, the newest first; lists of other kinds never.
    ASSERT_EQ(w.grdListaVendas->rowCount(), 2);
    EXPECT_EQ(w.grdListaVendas->item(0, 0)->text(), QString::number(segunda));
    EXPECT_EQ(w.grdListaVendas->item(1, 0)->text(), QString::number(primeira));
    EXPECT_EQ(w.grdListaVendas->item(1, 1)->text(), QStringLiteral("Tela de Venda Rápida"));
    EXPECT_EQ(w.grdListaVendas->item(1, 2)->text(), QStringLiteral("VENDEDOR"));
    // Clearing the box reloads the grid by itself: 9801 joins at the bottom as the oldest, and
    // 9802 stays out because its kind is still wrong.
    w.chkDataHora->setChecked(false);
    ASSERT_EQ(w.grdListaVendas->rowCount(), 3);
    EXPECT_EQ(w.grdListaVendas->item(2, 0)->text(), QStringLiteral("9801"));
    w.chkDataHora->setChecked(true);

    // The argument is a grid row, not a list id. Row 1 is the older of today's two lists, the one
    // with products A and B.
    w.grdListaVendasDBTableView1DblClick(1);
    EXPECT_EQ(w.pcPrincipal->currentIndex(), 1);
    ASSERT_EQ(w.grdProdutos->rowCount(), 2);
    EXPECT_EQ(w.grdProdutos->item(0, 0)->text(), QStringLiteral("A"));
    EXPECT_EQ(w.grdProdutos->item(0, 4)->text(), QStringLiteral("1,500"));
    EXPECT_EQ(w.grdProdutos->item(0, 5)->text(), QStringLiteral("10,00"));
    // 1.5 x 10.00 = 15.00 less a cost of 1.5 x 4.00 = 6.00; a cost taken on one whole unit would
    // leave 11,00.
    EXPECT_EQ(w.grdProdutos->item(0, 10)->text(), QStringLiteral("9,00"));
    EXPECT_EQ(w.grdProdutos->item(0, 11)->text(), QStringLiteral("60,00"));
    // 2 x 5.00 less 1.00 = 9.00 over a cost of 2.50.
    EXPECT_EQ(w.grdProdutos->item(1, 10)->text(), QStringLiteral("6,50"));
    EXPECT_EQ(w.lblTotal->text(), QStringLiteral("24,00"));
    EXPECT_EQ(w.lblLucro->text(), QStringLiteral("15,50"));
    EXPECT_EQ(w.lblDesconto->text(), QStringLiteral("1,00"));
    // 1 - 8.50 / 24.00
    EXPECT_EQ(w.lblMargemTotal->text(), QStringLiteral("64,58"));
    w.grab().save(QStringLiteral("/tmp/shots-sales34b/autorizacao_venda_produtos.png"));
    QTest::keyClick(&w, Qt::Key_F3);
    EXPECT_EQ(w.pcPrincipal->currentIndex(), 0);
    w.grab().save(QStringLiteral("/tmp/shots-sales34b/autorizacao_venda_lista.png"));

    w.grdListaVendasDBTableView1DblClick(0);
    ASSERT_EQ(w.grdProdutos->rowCount(), 1);
    EXPECT_EQ(w.grdProdutos->item(0, 5)->text(), QStringLiteral("3,0000000001"));
    EXPECT_EQ(w.lblTotal->text(), QStringLiteral("3,00"));
}

// Seven rows of 1.5 x 1.00 at a cost of 0.01 each make a profit of 7 x 1.485 = 10.395: the sum is kept exact and
// rounded once, half away from zero, where a sum of doubles shows 10,39.
TEST_F(AutorizacaoVendaTest, TheProfitOfManyRowsIsSummedExactly)
{
    // Each row sells 1.50 at a cost of 0.015. Adding the displayed 1,49 seven times would give
    // 10,43, so the expected 10,40 also proves that the total is not built from rounded rows.
    QVector<TItemVenda> linhas;
    for (int k = 0; k < 7; ++k)
        linhas << linha("M", 1.5, 1.00, 0.01, "0.00");
    SalvaItensVenda(linhas, QStringLiteral("VENDEDOR"));
    TdfmAutorizacaoVenda w;
    w.show();
    ASSERT_EQ(w.grdListaVendas->rowCount(), 1);
    w.grdListaVendasDBTableView1DblClick(0);
    ASSERT_EQ(w.grdProdutos->rowCount(), 7);
    EXPECT_EQ(w.grdProdutos->item(0, 6)->text(), QStringLiteral("0,0100"));
    EXPECT_EQ(w.grdProdutos->item(0, 10)->text(), QStringLiteral("1,49"));
    EXPECT_EQ(w.lblTotal->text(), QStringLiteral("10,50"));
    EXPECT_EQ(w.lblLucro->text(), QStringLiteral("10,40"));
    EXPECT_EQ(w.lblMargemTotal->text(), QStringLiteral("99,00"));
}

TEST_F(AutorizacaoVendaTest, TheWindowIsRegisteredUnderTheMenuClass)
{
    RegistraJanelasVendas();
    const TJanelaRegistrada *j = JanelaRegistrada(QStringLiteral("TdfmAutorizacaoVenda"));
    ASSERT_TRUE(j && j->cria);
    // Created without a parent, so the pointer here owns the window and deletes it at the end of
    // the test.
    std::unique_ptr<QWidget> w(j->cria(nullptr));
    EXPECT_NE(qobject_cast<TdfmAutorizacaoVenda *>(w.get()), nullptr);
}

// The sales and products menus open these windows once each, after asking the permission of their item.
TEST_F(AutorizacaoVendaTest, TheMenuOpensEachWindowUnderItsPermission)
{
    RegistraJanelasVendas();
    RegistraJanelasRelatoriosGerenciais();
    RegistraJanelasPessoas();
    QVector<int> pedidas;
    bool concede = false;
    // Takes the place of the frame's permission check. It reads concede by reference, so the loop
    // can switch the answer, and it records each number asked for.
    TdfmPrincipal::verificaPermissao = [&](int n, const QString &) {
        pedidas << n;
        return concede;
    };
    auto principal = std::make_unique<TdfmPrincipal>();
    principal->resize(1366, 728);
    principal->show();
    struct Caso
    {
        const char *classe;
        int permissao;
    };
    const Caso casos[] = {{"TdfmAutorizacaoVenda", 136},
                          {"TdfmComissaoVendedor", 158},
                          {"TdfmComissaoVendedorMargemAVistaAPrazo", 175},
                          {"TdfmMovimentoLote", 88}};
    for (const Caso &c : casos)
    {
        SCOPED_TRACE(c.classe);
        const TItemMenu *item = nullptr;
        for (const TItemMenu &i : ItensMenuPrincipal())
            if (qstrcmp(i.classe, c.classe) == 0)
                item = &i;
        ASSERT_NE(item, nullptr);
        // The refusal has to come first: once the granted pass has opened the window, JanelaAberta
        // would find it on a refused pass too.
        for (const bool permitido : {false, true})
        {
            pedidas.clear();
            concede = permitido;
            principal->executaItem(*item);
            EXPECT_EQ(pedidas, QVector<int>{c.permissao});
            EXPECT_EQ(JanelaAberta(QString::fromLatin1(c.classe)) != nullptr, permitido);
        }
        // The flag concede is still true from the last pass, so the second call is allowed through
        // and must end at the same widget.
        QWidget *aberta = JanelaAberta(QString::fromLatin1(c.classe));
        principal->executaItem(*item);
        EXPECT_EQ(JanelaAberta(QString::fromLatin1(c.classe)), aberta) << "a second window was created";
    }
    // The counter sale's animal button reaches the one property register of the frame, not modal.
    concede = true;
    auto *venda = new TdfmVendaRapida;
    principal->mdi->addSubWindow(venda)->show();
    venda->btnIncluirAnimal->click();
    QWidget *registro = JanelaAberta(QStringLiteral("TdfmPessoaCompleto_Prop"));
    ASSERT_NE(qobject_cast<TdfmPessoaCompleto_Prop *>(registro), nullptr);
    EXPECT_EQ(QApplication::activeModalWidget(), nullptr);
    // Counted after the first click, when the register already has its frame; the second click
    // must leave the number unchanged.
    const int molduras = principal->mdi->subWindowList().size();
    venda->btnIncluirAnimal->click();
    EXPECT_EQ(JanelaAberta(QStringLiteral("TdfmPessoaCompleto_Prop")), registro);
    EXPECT_EQ(principal->mdi->subWindowList().size(), molduras);
    // The frame goes first, and the posted deletions are then carried out at once, since no event
    // loop runs here to do it before the next test.
    principal.reset();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}
