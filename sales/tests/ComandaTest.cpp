// Table orders: one open order per table, an item added twice as one line of the summed quantity with its stock
// exit and attendant, and its removal leaving no movement.
#include "core/catalogues/uCodigos.h"
#include "sales/tests/TesteVenda.h"
#include "sales/uComanda.h"
#include "sales/unComanda.h"
#include "testing/RespostaAutomatica.h"
#include "testing/TestDatabase.h"

#include <QApplication>
#include <QDir>
#include <QGridLayout>
#include <QLabel>
#include <QTabWidget>
#include <QTest>
#include <QLineEdit>
#include <QPushButton>
#include <QSpinBox>
#include <QTableWidget>

#include <gtest/gtest.h>

#include <functional>
#include <latch>
#include <mutex>
#include <thread>

// Runs table orders against the database, first through TComanda and then through its window.
// Mesa_Gerar gives each table its order, OrdemDaMesa turns a table id into the id of that order,
// and a TComanda on it adds and removes lines; the direct tests call them in that sequence, while
// the window opens the orders by itself. Results are read back through SQL as well as from the
// objects. Two tests make the same calls from two threads, where one order per table and one line
// per product must hold under simultaneous writes.
class ComandaTest : public TTesteVenda
{
protected:
    void SetUp() override
    {
        TTesteVenda::SetUp();
        // A skip raised in the base SetUp ends just that function, so the check is repeated here
        // before any SQL is run on a fixture that was not set up.
        if (IsSkipped())
            return;
        sql("INSERT INTO mesa (id, mes_codigo, mes_descricao) VALUES (1, '01', 'MESA 1'), (2, '02', 'MESA 2')");
        // Items are attended by the person linked to the user, so the user needs one; the main
        // active list set below is where the price of an item comes from.
        sql(QStringLiteral("UPDATE usuario SET id_pessoa = %1 WHERE id = 1").arg(vendedor));
        sql("UPDATE lista SET lis_principal = true, lis_ativo = true WHERE id = 1");
    }
    // The table orders standing open, and the numbers they hold.
    int comandasAbertas()
    {
        return inteiro(QStringLiteral("SELECT count(*) FROM documento WHERE id_operacao = :op AND NOT doc_faturado"),
                       {{QStringLiteral("op"), kOperacaoComanda}});
    }
    int numerosDeComanda()
    {
        // Distinct numbers, billed orders included: two orders sharing a number would count as one
        // here and give the clash away.
        return inteiro(QStringLiteral("SELECT count(DISTINCT doc_numero) FROM documento WHERE id_operacao = :op"),
                       {{QStringLiteral("op"), kOperacaoComanda}});
    }
    // Two workstations at once, each a thread with its own data module, released together; `tabela`'s inserts are
    // held back so that both are inside their transaction when the first writes. The failures' texts.
    QStringList DuasEstacoes(const char *tabela, const std::function<void()> &passo)
    {
        // The pause widens the moment in which both transactions are open; without it one thread
        // could finish before the other writes, and the test would pass without a clash.
        AddPause(*admin, QStringLiteral("AFTER INSERT ON %1 FOR EACH ROW").arg(QString::fromUtf8(tabela)), 0.3);
        // One mutex for two things: it lets the modules bootstrap one after the other, and it
        // guards erros, which both threads may append to.
        std::mutex trava;
        std::latch juntas(2);
        QStringList erros;
        std::vector<std::thread> estacoes;
        for (int e = 0; e < 2; ++e)
            estacoes.emplace_back([&] {
                // An exception that leaves a thread's function ends the whole process, so it is
                // turned into a text for the caller to assert on.
                try
                {
                    auto modulo = std::make_unique<TDM>();
                    {
                        std::lock_guard<std::mutex> l(trava);
                        modulo->bootstrap();
                    }
                    modulo->ConfiguraUser(1, QStringLiteral("Administrador"));
                    // Neither thread goes past this point until both have their module and user,
                    // so passo starts in both at about the same time.
                    juntas.arrive_and_wait();
                    passo();
                }
                catch (const std::exception &x)
                {
                    std::lock_guard<std::mutex> l(trava);
                    erros << QString::fromUtf8(x.what());
                }
            });
        // The threads use the locals of this method by reference and must have finished before it
        // returns.
        for (std::thread &e : estacoes)
            e.join();
        return erros;
    }
};

TEST_F(ComandaTest, EachTableGetsOneOpenOrder)
{
    // The result is the number of orders created, not the number open: two for two tables, then
    // none, as both already have theirs.
    EXPECT_EQ(TComanda::Mesa_Gerar(), 2);
    EXPECT_EQ(TComanda::Mesa_Gerar(), 0);
    EXPECT_EQ(comandasAbertas(), 2);
    EXPECT_GT(TComanda::OrdemDaMesa(2), 0);
}

TEST_F(ComandaTest, TwoWorkstationsOpeningAtOnceGiveEachTableOneOrder)
{
    // Losing the race must show neither as an error nor as a double: no text may come back, and
    // there must be two orders, not four, under two different numbers.
    const QStringList erros = DuasEstacoes("documento", [] { TComanda::Mesa_Gerar(); });
    ASSERT_TRUE(erros.isEmpty()) << erros.join(QLatin1Char('\n')).toStdString();
    EXPECT_EQ(comandasAbertas(), 2);
    EXPECT_EQ(numerosDeComanda(), 2);
}

TEST_F(ComandaTest, TwoWorkstationsAddingTheSameProductAtOnceMakeOneLine)
{
    const TProdutoTeste a = produto(QStringLiteral("P-A"), 1, 7.50, 10);
    TComanda::Mesa_Gerar();
    const int ordem = TComanda::OrdemDaMesa(1);
    const QStringList erros = DuasEstacoes("documento_produto", [&] {
        // A refusal is a plain false and would go unnoticed inside the thread; thrown, it reaches
        // erros with the other failures.
        if (!TComanda(ordem).Produto_Adicionar(a.id, 0, 2))
            throw std::runtime_error("item recusado");
    });
    ASSERT_TRUE(erros.isEmpty()) << erros.join(QLatin1Char('\n')).toStdString();
    const TDBResult r = admin->exec(QStringLiteral("SELECT doc_pro_quantidade::float8, doc_pro_order FROM "
                                                   "documento_produto WHERE id_documento = :d"),
                                    {P("d", ordem)});
    // Both additions of 2 must survive: a second row would break the rule of one line, and a
    // quantity of 2 would mean that one station overwrote the other. The stock tells the same, 10
    // - 4 = 6.
    ASSERT_EQ(r.rows.size(), 1u);
    EXPECT_EQ(r.rows[0][0].toDouble(), 4);
    EXPECT_EQ(r.rows[0][1].toInt(), 1);
    EXPECT_EQ(admin->exec(QStringLiteral("SELECT fn_produto_estoque_fisico_por_local(:p, 1)::float8"), {P("p", a.id)})
                  .rows[0][0]
                  .toDouble(),
              6);
}

TEST_F(ComandaTest, TheSameProductTwiceIsOneLineAndItsRemovalLeavesNoMovement)
{
    const TProdutoTeste a = produto(QStringLiteral("P-A"), 1, 7.50, 10);
    TComanda::Mesa_Gerar();
    const int ordem = TComanda::OrdemDaMesa(1);
    TComanda comanda(ordem);
    ASSERT_TRUE(comanda.Produto_Adicionar(a.id, 0, 2));
    ASSERT_TRUE(comanda.Produto_Adicionar(a.id, 0, 3));
    const TDBResult r = admin->exec(QStringLiteral("SELECT dp.id, dp.doc_pro_quantidade::float8, "
                                                   "dp.doc_pro_valor_total::text FROM documento_produto dp WHERE "
                                                   "dp.id_documento = :d"),
                                    {P("d", ordem)});
    ASSERT_EQ(r.rows.size(), 1u);
    EXPECT_EQ(r.rows[0][1].toDouble(), 5);
    // Read as text to see the stored four decimals of 5 x 7.50 without passing through a double.
    EXPECT_EQ(r.rows[0][2].toString(), QStringLiteral("37.5000"));
    // Kept because the removal goes by the line's id, and the leftovers are searched by it once
    // the line is gone.
    const int item = r.rows[0][0].toInt();
    EXPECT_EQ(admin->exec(QStringLiteral("SELECT fn_produto_estoque_fisico_por_local(:p, 1)::float8"), {P("p", a.id)})
                  .rows[0][0]
                  .toDouble(),
              5);
    // The attendant is the user's person.
    EXPECT_EQ(inteiro(QStringLiteral("SELECT id_pessoa_atendimento FROM documento_atendimento WHERE "
                                     "id_documento_produto = %1")
                          .arg(item)),
              vendedor);
    comanda.Produto_Remover(item);
    // Counts cannot be negative, so a sum of zero proves that each of the three tables holds
    // nothing more for this order. The first arg fills both places of %1.
    EXPECT_EQ(inteiro(QStringLiteral("SELECT (SELECT count(*) FROM documento_produto WHERE id_documento = %1) + "
                                     "(SELECT count(*) FROM produto_movimento WHERE id_documento_produto = %2) + "
                                     "(SELECT count(*) FROM documento_atendimento WHERE id_documento = %1)")
                          .arg(ordem)
                          .arg(item)),
              0);
}

TEST_F(ComandaTest, TheOpenOrdersAndTheirItemsAreListedWithTheirAttendants)
{
    const TProdutoTeste a = produto(QStringLiteral("P-A"), 1, 7.50, 10);
    TComanda::Mesa_Gerar();
    // Table 2 takes the items, so the list has to show an untouched order too.
    const int ordem = TComanda::OrdemDaMesa(2);
    TComanda comanda(ordem);
    ASSERT_TRUE(comanda.Produto_Adicionar(a.id, 0, 2));
    ASSERT_TRUE(comanda.Produto_Adicionar(a.id, 0, 3));

    const QVector<TMesaAberta> mesas = TComanda::MesasAbertas();
    ASSERT_EQ(mesas.size(), 2);
    EXPECT_EQ(mesas[0].codigo, QStringLiteral("01"));
    EXPECT_EQ(mesas[0].itens, 0);
    EXPECT_EQ(mesas[1].codigo, QStringLiteral("02"));
    EXPECT_EQ(mesas[1].descricao, QStringLiteral("MESA 2"));
    EXPECT_EQ(mesas[1].idDocumento, ordem);
    // Counts lines and not units: 2 + 3 of the same product is one.
    EXPECT_EQ(mesas[1].itens, 1);

    const QVector<TItemComanda> itens = comanda.Itens();
    ASSERT_EQ(itens.size(), 1);
    EXPECT_EQ(itens[0].codigo, QStringLiteral("P-A"));
    EXPECT_EQ(itens[0].quantidade, 5);
    // 5 x 7.50 at the main list's term price.
    EXPECT_EQ(itens[0].total, Currency::fromText("37.50"));
    // The user's person attended: the second addition adds to the one attendant row.
    EXPECT_EQ(itens[0].atendentes, valor(QStringLiteral("SELECT pes_nome FROM pessoa WHERE id = %1").arg(vendedor)));

    EXPECT_EQ(TComanda::ProdutoPorCodigo(QStringLiteral("P-A")), a.id);
    // An unknown code gives 0 rather than an error, so a caller has to test for it.
    EXPECT_EQ(TComanda::ProdutoPorCodigo(QStringLiteral("NAO-HA")), 0);
}

TEST_F(ComandaTest, TheWindowAddsByCodeAndRemovesOnYes)
{
    produto(QStringLiteral("P-A"), 1, 7.50, 10);
    // No Mesa_Gerar here: the window itself opens the orders, which is why it already knows two
    // tables below.
    auto *w = new TdfmComanda;
    w->show();
    ASSERT_EQ(w->mesas().size(), 2);
    w->escolheMesa(0);
    // The items are typed on the details page, which takes the order's table code.
    w->GoToDetalhes();
    for (int q : {2, 3})
    {
        w->edProduto->setText(QStringLiteral("P-A"));
        w->edQuantidade->setValue(q);
        w->btnAdicionar->click();
    }
    ASSERT_EQ(w->grdItens->rowCount(), 1);
    EXPECT_EQ(w->grdItens->item(0, 2)->text(), QStringLiteral("5.000"));
    EXPECT_EQ(w->lblTotal->text(), QStringLiteral("37,50"));
    w->grdItens->setCurrentCell(0, 0);
    {
        // Answers the confirmation with No. The block ends its life before the next one, which
        // answers Yes, is created.
        TRespostaAutomatica nao(mrNo);
        w->btnRemover->click();
    }
    EXPECT_EQ(w->grdItens->rowCount(), 1);
    w->grdItens->setCurrentCell(0, 0);
    TRespostaAutomatica sim(mrYes);
    w->btnRemover->click();
    EXPECT_EQ(w->grdItens->rowCount(), 0);
    EXPECT_EQ(conta("SELECT count(*) FROM produto_movimento WHERE id_documento_produto IS NOT NULL"), 0);
    w->close();
}

TEST_F(ComandaTest, TheTablesPageShowsAPanelPerOrderAndTheDetailsPageAddsWithEnter)
{
    produto(QStringLiteral("P-A"), 1, 7.50, 10);
    auto *w = new TdfmComanda;
    w->resize(1366, 768);
    w->show();
    // Focus and highlight are checked below, and a widget gets the focus only in an active window.
    w->activateWindow();
    QApplication::processEvents();
    EXPECT_EQ(w->windowTitle(), QStringLiteral("..:: Comanda de Mesa ::.."));
    EXPECT_EQ(w->pcComanda->tabText(0), QStringLiteral("Mesas (F2)"));
    EXPECT_EQ(w->pcComanda->tabText(1), QStringLiteral("Detalhes (F3)"));
    EXPECT_EQ(w->pcComanda->currentWidget(), w->tsMesas);
    ASSERT_EQ(w->grdPaineis->count(), 2) << "one panel per open order";
    int linha = -1, coluna = -1, l = 0, c = 0;
    w->grdPaineis->getItemPosition(1, &linha, &coluna, &l, &c);
    EXPECT_EQ(linha, 0);
    EXPECT_EQ(coluna, 1) << "four panels to a row";
    EXPECT_EQ(w->lblMesas->text(), QStringLiteral("Mesas [ 2 ]"));
    EXPECT_EQ(w->lblMesasLivre->text(), QStringLiteral("Mesas Livre [ 2 ]"));
    EXPECT_EQ(w->lblMesasOcupada->text(), QStringLiteral("Mesas Ocupada [ 0 ]"));
    EXPECT_EQ(w->btnPagar->text(), QStringLiteral("(F10) Pagar / Fechar Mesa"));
    EXPECT_FALSE(w->btnPagar->isEnabled()) << "the closing is laid out only";

    // F3: the details page, the table code first; Enter walks the fields and the quantity's Enter adds.
    QTest::keyClick(w, Qt::Key_F3);
    ASSERT_EQ(w->pcComanda->currentWidget(), w->tsDetalhes);
    ASSERT_EQ(QApplication::focusWidget(), w->edMesa);
    w->edMesa->setText(QStringLiteral("02"));
    // Enter does more than move the focus: it looks the code up and makes that table's order the
    // current one. The events are then processed so that focus and colours have settled before
    // they are read.
    QTest::keyClick(w->edMesa, Qt::Key_Return);
    QApplication::processEvents();
    EXPECT_EQ(w->documentoAtual(), TComanda::OrdemDaMesa(2));
    ASSERT_EQ(QApplication::focusWidget(), w->edAtendente);
    const QColor realce(254, 181, 107);
    EXPECT_EQ(w->edAtendente->palette().color(QPalette::Base), realce) << "the focused field is highlighted";
    EXPECT_NE(w->edMesa->palette().color(QPalette::Base), realce) << "and the one left painted back";
    QTest::keyClicks(w->edAtendente, QString::number(vendedor));
    QTest::keyClick(w->edAtendente, Qt::Key_Return);
    QApplication::processEvents();
    EXPECT_EQ(w->lblAtendente->text(),
              valor(QStringLiteral("SELECT pes_nome FROM pessoa WHERE id = %1").arg(vendedor)));
    ASSERT_EQ(QApplication::focusWidget(), w->edProduto);
    QTest::keyClicks(w->edProduto, QStringLiteral("P-A"));
    QTest::keyClick(w->edProduto, Qt::Key_Return);
    QApplication::processEvents();
    // The product is shown with its price before anything is stored; the line is written by Enter
    // in the quantity field.
    EXPECT_EQ(w->lblProduto->text(), QStringLiteral("PRODUTO P-A | R$ : 7,50"));
    ASSERT_TRUE(w->edQuantidade->hasFocus());
    w->edQuantidade->setValue(2);
    QTest::keyClick(w->edQuantidade, Qt::Key_Return);
    QApplication::processEvents();
    ASSERT_EQ(w->grdItens->rowCount(), 1);
    EXPECT_EQ(inteiro(QStringLiteral("SELECT count(*) FROM documento_produto WHERE id_documento = :d"),
                      {P("d", TComanda::OrdemDaMesa(2))}),
              1);
    // After an addition the product label is back to its placeholder and the focus at the
    // attendant, ready for the next item.
    EXPECT_EQ(w->lblProduto->text(), QStringLiteral("DESCRIÇÃO DO PRODUTO"));
    EXPECT_EQ(QApplication::focusWidget(), w->edAtendente);
    EXPECT_EQ(w->lblTotalBruto->text(), QStringLiteral("15,00"));
    EXPECT_EQ(w->lblTotRecebido->text(), QStringLiteral("0,00"));
    EXPECT_EQ(w->lblTotalDesc->text(), QStringLiteral("0,00"));
    EXPECT_EQ(w->lblTotal->text(), QStringLiteral("15,00"));
    w->grdItens->setFocus();
    QApplication::processEvents();
    EXPECT_NE(w->grdItens->palette().color(QPalette::Base), realce) << "the items grid is never highlighted";
    w->grab().save(QStringLiteral("/tmp/comanda_detalhes_1366x768.png"));

    // F2: the tables page again, table 02 taken.
    QTest::keyClick(w, Qt::Key_F2);
    EXPECT_EQ(w->pcComanda->currentWidget(), w->tsMesas);
    EXPECT_EQ(w->lblMesasOcupada->text(), QStringLiteral("Mesas Ocupada [ 1 ]"));
    EXPECT_EQ(w->lblMesasLivre->text(), QStringLiteral("Mesas Livre [ 1 ]"));
    QStringList ocupadas;
    // Gathers one text per panel, its name and its ocupada state, with "hidden " put in for a
    // panel that is not visible, so a single comparison covers number, order, state and
    // visibility.
    for (int i = 0; i < w->grdPaineis->count(); ++i)
        if (QWidget *p = w->grdPaineis->itemAt(i)->widget())
            ocupadas << p->objectName() + QLatin1Char('=') + (p->isVisible() ? QString() : QStringLiteral("hidden ")) +
                            p->findChild<QPushButton *>(QStringLiteral("btnImagem"))->property("ocupada").toString();
    EXPECT_EQ(ocupadas, (QStringList{QStringLiteral("pnlMesa_01=false"), QStringLiteral("pnlMesa_02=true")}));
    w->grab().save(QStringLiteral("/tmp/comanda_mesas_1366x768.png"));
    w->close();
}

// A new installation has no tables: the window says so and how tables come to be, a table code it does not know is
// told by its code, and "Adicionar" without a table held says why instead of returning without a word.
class ComandaSemMesasTest : public TTesteVenda
{
protected:
    // The same preparation without any row in mesa. User and price list are still in place, so a
    // refused item can be put down to the table alone.
    void SetUp() override
    {
        TTesteVenda::SetUp();
        if (IsSkipped())
            return;
        sql(QStringLiteral("UPDATE usuario SET id_pessoa = %1 WHERE id = 1").arg(vendedor));
        sql("UPDATE lista SET lis_principal = true, lis_ativo = true WHERE id = 1");
    }
};

TEST_F(ComandaSemMesasTest, UnknownTablesAreToldWithHowTablesComeToBe)
{
    produto(QStringLiteral("P-A"), 1, 7.50, 10);
    auto *w = new TdfmComanda;
    w->resize(1366, 768);
    w->show();
    QApplication::processEvents();
    EXPECT_EQ(w->grdPaineis->count(), 0);
    EXPECT_EQ(w->lblMesas->text(), QStringLiteral("Mesas [ 0 ]"));
    EXPECT_TRUE(w->lblSemMesas->isVisible());
    EXPECT_TRUE(w->lblSemMesas->text().contains(QStringLiteral("tabela \"mesa\"")))
        << w->lblSemMesas->text().toStdString();
    QDir().mkpath(QStringLiteral("/tmp/cad106"));
    w->grab().save(QStringLiteral("/tmp/cad106/comanda_sem_mesas.png"));

    // The closing part shared by the messages for no table at all and for an unknown code; what
    // differs is the first sentence.
    const QString como = QStringLiteral(
        "As mesas não são cadastradas nas janelas do programa: o suporte as grava no banco de dados (tabela \"mesa\": "
        "código, código de barras e descrição de cada mesa), e cada mesa gravada recebe sua comanda quando a janela "
        "\"Comanda de Mesa\" é aberta.");
    QTest::keyClick(w, Qt::Key_F3);
    ASSERT_EQ(w->pcComanda->currentWidget(), w->tsDetalhes);
    {
        // Records the messages shown while it lives. The whole list is compared, so a second
        // message would fail the test too.
        TRespostaAutomatica resposta;
        w->edProduto->setText(QStringLiteral("P-A"));
        w->btnAdicionar->click();
        EXPECT_EQ(resposta.textos, QStringList{QStringLiteral("Nenhuma mesa está cadastrada.\n") + como});
    }
    {
        TRespostaAutomatica resposta;
        w->edMesa->setFocus();
        // The code stays in the field, and the block after this one relies on it: there the same 5
        // exists as a table but has no order.
        w->edMesa->setText(QStringLiteral("5"));
        QTest::keyClick(w->edMesa, Qt::Key_Return);
        QApplication::processEvents();
        EXPECT_EQ(resposta.textos, QStringList{QStringLiteral("A mesa \"5\" não está cadastrada.\n") + como});
    }
    // A table written while the window is open has no order until the window opens again; none is added to.
    sql("INSERT INTO mesa (id, mes_codigo, mes_descricao) VALUES (5, '5', 'MESA 5')");
    {
        TRespostaAutomatica resposta;
        w->edProduto->setText(QStringLiteral("P-A"));
        w->btnAdicionar->click();
        EXPECT_EQ(resposta.textos, QStringList{QStringLiteral(
                                       "A mesa \"5\" não tem comanda aberta: as comandas das mesas gravadas "
                                       "depois de aberta a janela são abertas quando a janela \"Comanda de Mesa\" "
                                       "é aberta de novo.")});
    }
    EXPECT_EQ(conta("SELECT count(*) FROM documento_produto"), 0);
    w->close();

    // Opened again, the table has its order and the item goes to it.
    auto *outra = new TdfmComanda;
    outra->show();
    // Opening the window is what creates the missing order, so the row inserted above now counts
    // as a table.
    ASSERT_EQ(outra->mesas().size(), 1);
    EXPECT_FALSE(outra->lblSemMesas->isVisible());
    QTest::keyClick(outra, Qt::Key_F3);
    outra->edMesa->setText(QStringLiteral("5"));
    QTest::keyClick(outra->edMesa, Qt::Key_Return);
    outra->edProduto->setText(QStringLiteral("P-A"));
    {
        TRespostaAutomatica resposta;
        outra->btnAdicionar->click();
        EXPECT_TRUE(resposta.textos.isEmpty()) << resposta.textos.join(QLatin1Char('|')).toStdString();
    }
    EXPECT_EQ(outra->grdItens->rowCount(), 1);
    outra->close();
}
