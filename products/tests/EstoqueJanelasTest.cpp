// Stock windows offscreen: the movement statement of a product, the recount and the quick recount.
#include "products/tests/TesteProdutos.h"
#include "core/uFiltroGrade.h"
#include "products/uProdutosUi.h"
#include "products/unEstoqueMovimento.h"
#include "products/unProdutoRecontagem.h"
#include "products/unRecontagemRapida.h"
#include "testing/RespostaAutomatica.h"

#include <QApplication>
#include <QComboBox>
#include <QDateEdit>
#include <QLineEdit>
#include <QTabWidget>
#include <QTableWidget>
#include <QTimeEdit>
#include <QCheckBox>

// These window tests drive the product statement, the recount window and the quick recount against
// a live database, then check both what the widgets show and which rows were written. A test first
// builds its history through the base fixture's helpers or through venda and cancela, which post a
// sale and its reversal with SQL. It then works a window by calling its click handlers and setting
// its fields directly. A TRespostaAutomatica in scope gathers the texts of the windows' messages,
// so its list also shows when nothing was reported. venda leaves the sale's item in fItem, which
// cancela reads, so a cancellation has to follow the sale it reverses.
class EstoqueJanelasTest : public TTesteProdutos
{
protected:
    void SetUp() override
    {
        KIVO_REQUIRE_DATABASE();
        preparaProdutos();
    }
    // A sale of `quantidade` at the product's first batch and company 1's place, with its exit movement.
    int venda(int idProduto, double quantidade, const QString &quando)
    {
        // The document points at the address of a person named CLIENTE, and the statement later
        // prints that name in its person column.
        const int endereco = funcionario(QStringLiteral("CLIENTE"));
        const int doc = valor(QStringLiteral("INSERT INTO documento (id, id_empresa, id_operacao, id_pessoa_endereco, "
                                             "doc_numero, doc_cancelado) VALUES (gera_id('seq_documento_id'), 1, 13, "
                                             "%1, 1077, false) RETURNING id")
                                  .arg(endereco))
                            .toInt();
        // The unit price is 2 with no discount, so the item's total is twice the quantity: 3 sold
        // gives 6, the figure the exits footer shows as 6,00. The returned id stays in fItem
        // because the reversal must refer to this same item.
        fItem = valor(QStringLiteral("INSERT INTO documento_produto (id, id_documento, id_produto, id_produto_lote, "
                                     "doc_pro_quantidade, doc_pro_valor_unitario_bruto, doc_pro_desconto, "
                                     "doc_pro_valor_total) VALUES (gera_id('seq_documento_produto_id'), %1, %2, %3, "
                                     "%4, 2, 0, %4 * 2) RETURNING id")
                          .arg(doc)
                          .arg(idProduto)
                          .arg(lote(idProduto))
                          .arg(quantidade))
                    .toInt();
        // Posted only once fItem holds the new item, since lancaItem takes the item from that
        // field and not from a parameter.
        lancaItem(idProduto, 'S', quantidade, quando, false);
        return doc;
    }
    // The reversal of the sale's item, as the sale's cancellation posts it.
    void cancela(int doc, int idProduto, double quantidade, const QString &quando)
    {
        // Only the flag on the document changes here. The stock comes back through the entry
        // posted next, so the quantity must equal that of the sale for the balance to return to
        // where it was.
        admin->exec(QStringLiteral("UPDATE documento SET doc_cancelado = true WHERE id = %1").arg(doc));
        lancaItem(idProduto, 'E', quantidade, quando, true);
    }
    // Takes `quando` as an SQL expression, not as a plain date: callers pass LOCALTIMESTAMP plus
    // an interval, or a literal that carries its own quotes. This differs from data(), which adds
    // the quotes itself.
    void lancaItem(int idProduto, char tipo, double q, const QString &quando, bool cancelado)
    {
        movimentaItem(idProduto, fItem, tipo, q, quando, cancelado);
    }
    // Reads a column from top to bottom, hidden rows included. A cell without an item becomes an
    // empty string, so the list has one entry per row and positions still match the grid.
    static QStringList coluna(QTableWidget *g, int c)
    {
        QStringList t;
        for (int l = 0; l < g->rowCount(); ++l)
            t << (g->item(l, c) ? g->item(l, c)->text() : QString());
        return t;
    }
    // Every movement of the product dated at `quando`, so that a listing at a later moment counts them.
    void data(int idProduto, const QString &quando)
    {
        // Redates recounts as well as plain movements, so a test calls it before it saves the
        // recount whose date it wants to check.
        admin->exec(QStringLiteral("UPDATE produto_movimento SET pro_mov_data_hora = '%1' WHERE id_produto = %2")
                        .arg(quando)
                        .arg(idProduto));
    }
    // The recount movements of a product: type, quantity and time.
    QStringList movimentosDeRecontagem(int idProduto)
    {
        // Recounts whose counted quantity equals the previous one are left out, which drops the
        // zero counts that come with a new product. IS DISTINCT FROM also compares nulls as
        // values, where a plain <> would lose the row. An entry reads like "S 2 2026-06-01 10:00"
        // followed by the batch id, in the order of insertion.
        QStringList m;
        for (const auto &l : admin
                                 ->exec(QStringLiteral("SELECT m.pro_mov_tipo_movimento, m.pro_mov_quantidade, "
                                                       "to_char(m.pro_mov_data_hora, 'YYYY-MM-DD HH24:MI'), "
                                                       "m.id_produto_lote FROM produto_movimento m JOIN "
                                                       "produto_recontagem r ON r.id = m.id_produto_recontagem WHERE "
                                                       "m.id_produto = %1 AND r.pro_rec_quantidade_anterior IS "
                                                       "DISTINCT FROM r.pro_rec_quantidade_recontada ORDER BY m.id")
                                            .arg(idProduto))
                                 .rows)
            m << QStringLiteral("%1 %2 %3 %4")
                     .arg(l[0].toString())
                     .arg(l[1].toDouble())
                     .arg(l[2].toString())
                     .arg(l[3].toInt());
        return m;
    }
    // Item of the latest sale, written by venda alone. A second sale replaces it, after which the
    // first one can no longer be reversed through cancela.
    int fItem = 0;
};

TEST_F(EstoqueJanelasTest, StatementShowsACancelledSaleAndItsReversalWithTheBalanceBack)
{
    const int p = novoProduto(QStringLiteral("10"), QStringLiteral("CAFE 500G"));
    TRecontagem r = rec(p, localPadrao(), lote(p), 0, 10);
    // The recount is set one minute ahead, the sale two and the reversal three, so the three
    // moments are distinct and the statement's order is fixed however fast the test runs.
    r.dataHora = QDateTime::currentDateTime().addSecs(60);
    ASSERT_TRUE(produtos->GravaRecontagem(r));
    const int doc = venda(p, 3, QStringLiteral("LOCALTIMESTAMP + interval '2 minutes'"));
    cancela(doc, p, 3, QStringLiteral("LOCALTIMESTAMP + interval '3 minutes'"));

    TRespostaAutomatica resposta;
    TdfmMovimentoEstoque w;
    EXPECT_EQ(w.idEmpresa, 1);
    EXPECT_FALSE(w.edEmpresa->text().isEmpty()) << "the logged-in user's company";
    // With no product chosen the search is refused, and this is the one message expected in the
    // whole first part; the later check for a single text proves that nothing else was reported.
    EXPECT_FALSE(w.btnBuscarClick());
    EXPECT_EQ(resposta.textos, QStringList{QStringLiteral("Selecione: produto e empresa e tipo antes de pesquisar!")});

    // AbreForm also runs the search: the grids are read right after it with no click on the search
    // button.
    w.AbreForm(p, QStringLiteral("CAFE 500G"));
    // The start date lies before any movement, so the statement covers the whole history and opens
    // from a balance of zero.
    EXPECT_EQ(w.edEmissao->date(), QDate(1899, 12, 30));
    EXPECT_EQ(w.gradeAtual(), w.grdEntradasSaidas);
    // Statement: the opening row, the recount, the sale and its reversal, each with the running balance.
    EXPECT_EQ(coluna(w.grdEntradasSaidas, 6),
              (QStringList{QStringLiteral("SALDO INICIAL"), QStringLiteral("RECONTAGEM"), QStringLiteral("CLIENTE"),
                           QStringLiteral("CLIENTE")}));
    EXPECT_EQ(coluna(w.grdEntradasSaidas, 2),
              (QStringList{QString(), QString(), QStringLiteral("SAÍDA"), QStringLiteral("ENTRADA CANCELADA")}));
    // The statement's document number as a number with its thousands.
    EXPECT_EQ(coluna(w.grdEntradasSaidas, 1), (QStringList{QStringLiteral("0"), QStringLiteral("0"),
                                                           QStringLiteral("1.077"), QStringLiteral("1.077")}));
    // The balance runs 0, then 10 after the recount, 10 - 3 = 7 after the sale, and 7 + 3 = 10
    // after the reversal.
    EXPECT_EQ(coluna(w.grdEntradasSaidas, 12), (QStringList{QStringLiteral("0,000"), QStringLiteral("10,000"),
                                                            QStringLiteral("7,000"), QStringLiteral("10,000")}));
    // The exits list the sale, the entries the recount and the reversal; each grid ends with the total's footer.
    EXPECT_EQ(coluna(w.grdSaidas, 4), (QStringList{QStringLiteral("SAÍDA"), QString()}));
    // Column 21 of the footer carries the value of the exits: 3 units at 2 each.
    EXPECT_EQ(coluna(w.grdSaidas, 21).last(), QStringLiteral("6,00"));
    EXPECT_EQ(coluna(w.grdEntradas, 4),
              (QStringList{QStringLiteral("ENTRADA"), QStringLiteral("ENTRADA CANCELADA"), QString()}));
    EXPECT_EQ(resposta.textos.size(), 1) << resposta.textos.join(QLatin1Char('\n')).toStdString();
    // The statement's filter row keeps the rows of the person typed.
    ASSERT_EQ(w.filtroExtrato->filtros.size(), 13);
    // Filter 6 belongs to column 6, the person. Lower-case "client" finds CLIENTE, so the match
    // ignores case and accepts part of the text. Rows that fail are hidden, not removed, and the
    // ones left keep the balances 7 and 10 computed over the full statement.
    w.filtroExtrato->filtros[6]->setText(QStringLiteral("client"));
    QStringList saldos;
    for (int l = 0; l < w.grdEntradasSaidas->rowCount(); ++l)
        if (!w.grdEntradasSaidas->isRowHidden(l))
            saldos << w.grdEntradasSaidas->item(l, 12)->text();
    EXPECT_EQ(saldos, (QStringList{QStringLiteral("7,000"), QStringLiteral("10,000")}));
    w.filtroExtrato->filtros[6]->clear();

    // The fiscal statement of the same product: no NF-e postings, so the opening row alone.
    w.cbTipo->setCurrentIndex(1);
    ASSERT_TRUE(w.btnBuscarClick());
    EXPECT_EQ(coluna(w.grdEntradasSaidas, 6), QStringList{QStringLiteral("SALDO INICIAL")});
}

// The statement of one product, company and moment among movements before the moment, at another company's place
// and of another product: the opening balance is the company's stock before the moment (none without a company,
// whatever person is chosen), the rows follow only the product's movements after it, each with the running
// balance.
TEST_F(EstoqueJanelasTest, StatementOfAProductCompanyAndMomentAmongOtherMovements)
{
    admin->exec(QStringLiteral("INSERT INTO empresa (id, emp_nome, emp_crt) VALUES (2, 'FILIAL', 1)"));
    const int filial = valor(QStringLiteral("INSERT INTO local_produto (id, id_empresa, loc_pro_nome_local) VALUES "
                                            "(gera_id('seq_local_produto_id'), 2, 'FILIAL') RETURNING id"))
                           .toInt();
    const int p = novoProduto(QStringLiteral("10"), QStringLiteral("CAFE 500G"));
    const int outro = novoProduto(QStringLiteral("11"), QStringLiteral("ACUCAR"));
    // Saves a recount at a chosen moment, whose effect on stock is `contada` minus `anterior`: 10
    // then 7 is an exit of 3. The lambda returns nothing because ASSERT_TRUE needs a void
    // function, and a failed save leaves only the lambda.
    const auto conta = [&](int produto, int local, double anterior, double contada, const QDateTime &quando) {
        TRecontagem r = rec(produto, local, lote(produto), anterior, contada);
        r.dataHora = quando;
        ASSERT_TRUE(produtos->GravaRecontagem(r));
    };
    conta(p, localPadrao(), 0, 10, QDateTime(QDate(2026, 1, 10), QTime(9, 0)));
    conta(p, localPadrao(), 10, 7, QDateTime(QDate(2026, 2, 5), QTime(9, 0)));
    // The branch's 50 units and the other product's 99 are there to be kept out: company 1's
    // balances must never include the 50, and the 99 must appear in no case at all.
    conta(p, filial, 0, 50, QDateTime(QDate(2026, 2, 6), QTime(9, 0)));
    conta(outro, localPadrao(), 0, 99, QDateTime(QDate(2026, 2, 7), QTime(9, 0)));
    // The sale is posted inside this expression, as the argument of the query that finds its
    // person. It is the last movement of the product, an exit of 2 on 10 February, and removing
    // the query would remove the sale too.
    const int cliente = valor(QStringLiteral("SELECT pe.id_pessoa FROM documento d JOIN pessoa_endereco pe ON pe.id = "
                                             "d.id_pessoa_endereco WHERE d.id = %1")
                                  .arg(venda(p, 2, QStringLiteral("'2026-02-10 10:00'"))))
                            .toInt();

    struct Caso
    {
        const char *nome;
        int empresa;
        QDate desde;
        int pessoa;
        QStringList linhas; // person, signed quantity, balance
    };
    // For company 1 the stock is 10 in January, 7 after the recount of 5 February and 5 after the
    // sale. Starting on 1 February the opening is therefore 10; starting on the 11th it is 10 - 3
    // - 2 = 5 with no rows after it. With company 0 the rows of both companies run from zero: -3,
    // then 47, then 45. With a person chosen the balance goes from 10 to 8, since the hidden
    // recount of -3 is not deducted.
    const Caso casos[] = {
        {"company 1 since February",
         1,
         QDate(2026, 2, 1),
         0,
         {"SALDO INICIAL 0 10", "RECONTAGEM -3 7", "CLIENTE -2 5"}},
        {"company 1, the whole history",
         1,
         QDate(1899, 12, 30),
         0,
         {"SALDO INICIAL 0 0", "RECONTAGEM 10 10", "RECONTAGEM -3 7", "CLIENTE -2 5"}},
        {"the other company since February", 2, QDate(2026, 2, 1), 0, {"SALDO INICIAL 0 0", "RECONTAGEM 50 50"}},
        {"every company since February, no opening balance",
         0,
         QDate(2026, 2, 1),
         0,
         {"SALDO INICIAL 0 0", "RECONTAGEM -3 -3", "RECONTAGEM 50 47", "CLIENTE -2 45"}},
        {"one person's rows after the company's whole opening balance",
         1,
         QDate(2026, 2, 1),
         cliente,
         {"SALDO INICIAL 0 10", "CLIENTE -2 8"}},
        {"company 1 after the last movement", 1, QDate(2026, 2, 11), 0, {"SALDO INICIAL 0 5"}},
    };
    for (const Caso &c : casos)
    {
        SCOPED_TRACE(c.nome);
        TFiltroMovimentoEstoque f;
        f.idProduto = p;
        f.idEmpresa = c.empresa;
        f.emissao = c.desde;
        f.idPessoa = c.pessoa;
        // Extrato is called without a window, so the cases test the query's own result and not the
        // grid's formatting.
        const TDBResult r = TdfmMovimentoEstoque::Extrato(f);
        QStringList l;
        for (int i = 0; i < r.rows.size(); ++i)
            l << QStringLiteral("%1 %2 %3")
                     .arg(r.text(i, QStringLiteral("pessoa")),
                          QString::number(r.value(i, QStringLiteral("pro_mov_quantidade")).toDouble()),
                          QString::number(r.value(i, QStringLiteral("valor_acumulado")).toDouble()));
        EXPECT_EQ(l, c.linhas);
    }
}

TEST_F(EstoqueJanelasTest, RecountRecordsTheDifferenceAsOneMovement)
{
    // `saldo` is the stock before the recount and `contada` the text typed into the field.
    // `quantidade` is never negative, since the direction is told by `tipo`: S for an exit, E for
    // an entry.
    struct Caso
    {
        const char *nome;
        double saldo;
        const char *contada;
        const char *tipo;
        double quantidade;
    };
    // The movement is the counted quantity minus the balance: 10 - 12 gives S 2, and 10 - (-5)
    // gives E 15. Equal figures still leave a movement, an entry of 0, unlike the quick recount,
    // where an unchanged balance yields no recount movement.
    const Caso casos[] = {
        {"balance 12, counted 10: an exit of 2", 12, "10", "S", 2},
        {"balance -5, counted 10: an entry of 15", -5, "10", "E", 15},
        {"balance 10, counted 10: an entry of 0", 10, "10", "E", 0},
        {"nothing typed: the whole balance goes out", 4, "", "S", 4},
    };
    int codigo = 20;
    for (const Caso &c : casos)
    {
        SCOPED_TRACE(c.nome);
        // A new product per case, with codes from 21 on, keeps the balance and the recounts of one
        // case out of the next.
        const int p = novoProduto(QString::number(++codigo));
        movimenta(p, c.saldo);
        TRespostaAutomatica resposta;
        TdfmProdutoRecontagem w;
        w.defineProduto(p, QStringLiteral("PRODUTO"));
        EXPECT_EQ(w.idLote, lote(p)) << "a product with one batch takes it";
        // The window may already have chosen a place by itself; the default one is given only when
        // it has not.
        if (w.idLocal == 0)
            w.defineLocal(localPadrao(), QStringLiteral("LOCAL PADRAO"));
        // Posting before a search is refused, because the search is what reads the previous
        // balance that the count is compared with.
        EXPECT_FALSE(w.btnLancarClick());
        ASSERT_TRUE(w.btnBuscarClick());
        EXPECT_EQ(Numero(w.edAnterior->text()), c.saldo);
        w.edContada->setText(QString::fromLatin1(c.contada));
        ASSERT_TRUE(w.btnLancarClick());
        EXPECT_EQ(resposta.textos,
                  (QStringList{QStringLiteral("Clique no botão Buscar, antes de realizar o procedimento solicitado."),
                               QStringLiteral("Recontagem efetuada com sucesso.")}));
        // The newest recount movement is taken, so the zero counts from the product's creation do
        // not get in the way.
        const TDBResult m = admin->exec(
            QStringLiteral(
                "SELECT m.pro_mov_tipo_movimento, m.pro_mov_quantidade, r.pro_rec_quantidade_anterior, "
                "r.pro_rec_quantidade_recontada FROM produto_movimento m JOIN produto_recontagem r ON r.id = "
                "m.id_produto_recontagem WHERE m.id_produto = %1 ORDER BY m.id DESC LIMIT 1")
                .arg(p));
        ASSERT_EQ(m.rows.size(), 1);
        EXPECT_EQ(m.rows[0][0].toString(), QString::fromLatin1(c.tipo));
        EXPECT_DOUBLE_EQ(m.rows[0][1].toDouble(), c.quantidade);
        EXPECT_DOUBLE_EQ(m.rows[0][2].toDouble(), c.saldo);
        EXPECT_DOUBLE_EQ(saldo(p), Numero(QString::fromLatin1(c.contada)));
        EXPECT_EQ(Numero(w.edAnterior->text()), Numero(QString::fromLatin1(c.contada))) << "searched again";
    }
}

TEST_F(EstoqueJanelasTest, ManualRecountTakesTheServersTimeNotTheWorkstations)
{
    // The program's sessions run fourteen hours ahead of this machine's zone: their local time is the server's
    // time as the program reads it.
    for (TDBConnection *c : {DM->unConn, DM->unConnAux})
        c->exec(QStringLiteral("SET TIME ZONE 'Pacific/Kiritimati'"));
    // Reads the database's local time as text in a fixed-width form, largest unit first, so
    // comparing two such strings as text also compares them as times.
    const auto servidor = [] {
        return DM->unConnAux->exec(QStringLiteral("SELECT to_char(LOCALTIMESTAMP(0), 'YYYY-MM-DD HH24:MI:SS')"))
            .rows[0][0]
            .toString();
    };
    const QString antes = servidor();
    // Guards the test's own premise. The server's text is parsed as if it were machine time, so
    // the gap is the difference between the zones: on a machine at UTC it is about 14 × 3600 =
    // 50400 seconds. If both clocks agreed, the check below could not tell which one the window
    // used.
    ASSERT_GT(
        qAbs(QDateTime::fromString(antes, QStringLiteral("yyyy-MM-dd HH:mm:ss")).secsTo(QDateTime::currentDateTime())),
        3600)
        << "the machine's zone is that of the session";
    const int p = novoProduto(QStringLiteral("40"));
    TRespostaAutomatica resposta;
    TdfmProdutoRecontagem w;
    w.defineProduto(p, QStringLiteral("PRODUTO"));
    if (w.idLocal == 0)
        w.defineLocal(localPadrao(), QStringLiteral("LOCAL PADRAO"));
    ASSERT_TRUE(w.btnBuscarClick());
    w.edContada->setText(QStringLiteral("3"));
    ASSERT_TRUE(w.btnLancarClick());
    const QString depois = servidor();
    const QString gravada = valor(QStringLiteral("SELECT to_char(pro_rec_data_hora, 'YYYY-MM-DD HH24:MI:SS') FROM "
                                                 "produto_recontagem WHERE id_produto = %1 ORDER BY id DESC LIMIT 1")
                                      .arg(p));
    // The recorded time must fall between the two server readings; a time taken from the
    // workstation would miss that interval by hours.
    EXPECT_GE(gravada, antes);
    EXPECT_LE(gravada, depois);
}

TEST_F(EstoqueJanelasTest, RecountAsksForTheBatchOfAProductWithTwo)
{
    const int um = novoProduto(QStringLiteral("30"));
    const int dois = novoProduto(QStringLiteral("31"));
    // novoProduto already gives the product one batch, so this insert makes it two and the window
    // can no longer choose alone.
    admin->exec(QStringLiteral("INSERT INTO produto_lote (id, id_produto, pro_lot_ativo) VALUES "
                               "(gera_id('seq_produto_lote_id'), %1, true)")
                    .arg(dois));
    TRespostaAutomatica resposta;
    TdfmProdutoRecontagem w;
    w.defineProduto(um, QStringLiteral("UM"));
    w.defineLocal(localPadrao(), QStringLiteral("LOCAL PADRAO"));
    ASSERT_GT(w.idLote, 0);
    // Changing from a product with one batch to one with two must drop the batch held so far;
    // keeping it would post the count to a batch of the other product. The place is already set,
    // so the batch is all that the refusal below can be about.
    w.defineProduto(dois, QStringLiteral("DOIS"));
    EXPECT_EQ(w.idLote, 0);
    EXPECT_EQ(w.edLote->text(), QStringLiteral("SELECIONE O LOTE"));
    EXPECT_FALSE(w.btnBuscarClick());
    EXPECT_EQ(resposta.textos, QStringList{QStringLiteral("Informe um lote do produto antes.")});
}

TEST_F(EstoqueJanelasTest, QuickRecountWritesOnlyADifferenceDatedAsTyped)
{
    const int p = novoProduto(QStringLiteral("40"), QStringLiteral("ARROZ"));
    movimenta(p, 7);
    data(p, QStringLiteral("2026-01-01 08:00"));
    TRespostaAutomatica resposta;
    TdfmRecontagemRapida w;
    QStringList titulos;
    for (int c = 0; c < w.grdLista->columnCount(); ++c)
        titulos << w.grdLista->horizontalHeaderItem(c)->text();
    EXPECT_EQ(titulos, (QStringList{QStringLiteral("Descrição"), QStringLiteral("Localização"),
                                    QStringLiteral("Fabricante"), QStringLiteral("Código"), QStringLiteral("Saldo")}));
    w.idEmpresa = 1;
    w.idLocal = localPadrao();
    w.chkDataHoraAtual->setChecked(false);
    // The time goes to zero before the date changes. Changing either field starts a listing, and
    // with the time at zero the date change lists nothing and says nothing, while a direct call to
    // Listar reports the invalid hour.
    w.edHora->setTime(QTime(0, 0));
    w.edData->setDate(QDate(2026, 6, 1));
    EXPECT_TRUE(w.linhas.isEmpty()) << "a change with the time at zero lists nothing";
    EXPECT_FALSE(w.Listar());
    EXPECT_EQ(resposta.textos, QStringList{QStringLiteral("Hora Inválida!")}) << "midnight is refused";
    // Setting a valid time is enough to fill the list; no call to Listar is needed.
    w.edHora->setTime(QTime(10, 0));
    ASSERT_EQ(w.linhas.size(), 1);
    EXPECT_DOUBLE_EQ(w.linhas[0].saldo, 7);

    w.edProduto->setText(QStringLiteral("40"));
    // Localiza finds the row by the code typed and puts its balance in the quantity field, so
    // saving at once means the count agrees with the stock.
    ASSERT_TRUE(w.Localiza());
    EXPECT_EQ(Numero(w.edQuantidade->text()), 7);
    ASSERT_TRUE(w.Grava());
    EXPECT_TRUE(movimentosDeRecontagem(p).isEmpty()) << "7 typed over 7 writes nothing";

    ASSERT_TRUE(w.Localiza());
    w.edQuantidade->setText(QStringLiteral("5"));
    ASSERT_TRUE(w.Grava());
    // 5 counted over a balance of 7 is an exit of 2, dated with the day and hour typed in the
    // window and not with the current time.
    EXPECT_EQ(movimentosDeRecontagem(p), QStringList{QStringLiteral("S 2 2026-06-01 10:00 %1").arg(lote(p))});
    EXPECT_DOUBLE_EQ(w.linhas[0].saldo, 5);
    // Lista gives the balance as of the moment asked for. On 2 June the count of 1 June is
    // included, giving 5; on 30 May it is still to come, giving 7.
    EXPECT_DOUBLE_EQ(
        TdfmRecontagemRapida::Lista(1, localPadrao(), QDateTime(QDate(2026, 6, 2), QTime(9, 0)), false).at(0).saldo, 5);
    EXPECT_DOUBLE_EQ(
        TdfmRecontagemRapida::Lista(1, localPadrao(), QDateTime(QDate(2026, 5, 30), QTime(9, 0)), false).at(0).saldo,
        7);
    EXPECT_EQ(resposta.textos.size(), 1) << resposta.textos.join(QLatin1Char('\n')).toStdString();
}

// The count and the product's texts are one save: when a text cannot be stored the count goes too, and the row
// keeps the balance it had, so that the clerk's next try writes the count once.
TEST_F(EstoqueJanelasTest, QuickRecountWhoseTextsFailWritesNoCount)
{
    // One text fails per case. In the second the description is valid and only the location is too
    // long, so it also shows that a good description is not kept when its neighbour fails.
    const struct
    {
        const char *caso;
        QString descricao, localizacao;
    } casos[] = {
        {"description longer than the column", QString(121, QLatin1Char('D')), QString()},
        {"location longer than the column", QStringLiteral("FEIJAO PRETO"), QString(16, QLatin1Char('L'))},
    };
    const int p = novoProduto(QStringLiteral("45"), QStringLiteral("FEIJAO"));
    movimenta(p, 7);
    data(p, QStringLiteral("2026-01-01 08:00"));
    const QString recontagens = QStringLiteral("SELECT count(*) FROM produto_recontagem WHERE id_produto = %1").arg(p);
    const int antes = valor(recontagens).toInt(); // the zero counts of the product's creation
    TdfmRecontagemRapida w;
    w.idEmpresa = 1;
    w.idLocal = localPadrao();
    w.chkDataHoraAtual->setChecked(false);
    w.edData->setDate(QDate(2026, 6, 1));
    w.edHora->setTime(QTime(10, 0));
    ASSERT_EQ(w.linhas.size(), 1);
    for (const auto &c : casos)
    {
        SCOPED_TRACE(c.caso);
        TRespostaAutomatica resposta;
        w.edProduto->setText(QStringLiteral("45"));
        ASSERT_TRUE(w.Localiza());
        w.edQuantidade->setText(QStringLiteral("5"));
        w.edDescricao->setText(c.descricao);
        // When the case has no location, the field keeps what Localiza loaded.
        if (!c.localizacao.isEmpty())
            w.edLocalizacao->setText(c.localizacao);
        EXPECT_FALSE(w.Grava());
        EXPECT_EQ(resposta.textos.size(), 1);
        EXPECT_EQ(valor(recontagens).toInt(), antes);
        EXPECT_EQ(valor(QStringLiteral("SELECT pro_descricao FROM produto WHERE id = %1").arg(p)),
                  QStringLiteral("FEIJAO"));
        // The failed save must also close its transaction, or the connection would carry it into
        // the next try. The row in memory keeps balance 7 and the old description, so the next
        // case starts from the same state.
        EXPECT_FALSE(DM->unConnAux->inTransaction());
        EXPECT_DOUBLE_EQ(w.linhas[0].saldo, 7);
        EXPECT_EQ(w.linhas[0].descricao, QStringLiteral("FEIJAO"));
    }
    w.edProduto->setText(QStringLiteral("45"));
    ASSERT_TRUE(w.Localiza());
    w.edQuantidade->setText(QStringLiteral("5"));
    w.edDescricao->setText(QStringLiteral("FEIJAO PRETO"));
    ASSERT_TRUE(w.Grava());
    // Exactly one movement after two failed tries and one good one: the failures left no count
    // behind.
    EXPECT_EQ(movimentosDeRecontagem(p), QStringList{QStringLiteral("S 2 2026-06-01 10:00 %1").arg(lote(p))});
    EXPECT_EQ(valor(QStringLiteral("SELECT pro_descricao FROM produto WHERE id = %1").arg(p)),
              QStringLiteral("FEIJAO PRETO"));
    EXPECT_DOUBLE_EQ(w.linhas[0].saldo, 5);
}

TEST_F(EstoqueJanelasTest, QuickRecountComparesEachBatchWithItsOwnBalance)
{
    const int p = novoProduto(QStringLiteral("50"), QStringLiteral("FEIJAO"));
    const int segundo = valor(QStringLiteral("INSERT INTO produto_lote (id, id_produto, pro_lot_lote, pro_lot_ativo) "
                                             "VALUES (gera_id('seq_produto_lote_id'), %1, 'B', true) RETURNING id")
                                  .arg(p))
                            .toInt();
    movimenta(p, 5);
    // Both batches hold 5, so the product's total is 10. Counting 4 in the first must give an exit
    // of 1; a comparison with the total would give 6.
    movimenta(p, 5, segundo);
    data(p, QStringLiteral("2026-01-01 08:00"));
    admin->exec(QStringLiteral("INSERT INTO empresa (id, emp_nome, emp_crt) VALUES (2, 'FILIAL', 1)"));
    const auto saldos = [&](int empresa) {
        QVector<double> s;
        for (const TLinhaRecontagem &l :
             TdfmRecontagemRapida::Lista(empresa, localPadrao(), QDateTime(QDate(2026, 6, 1), QTime(10, 0)), false))
            s << l.saldo;
        return s;
    };
    EXPECT_EQ(saldos(1), (QVector<double>{5, 5}));
    // The two batches are still listed for company 2, but with zero balances, because the place
    // belongs to company 1.
    EXPECT_EQ(saldos(2), (QVector<double>{0, 0})) << "a place of another company";

    TRespostaAutomatica resposta;
    TdfmRecontagemRapida w;
    w.idEmpresa = 1;
    w.idLocal = localPadrao();
    w.chkDataHoraAtual->setChecked(false);
    w.edData->setDate(QDate(2026, 6, 1));
    w.edHora->setTime(QTime(10, 0));
    w.edProduto->setText(QStringLiteral("50"));
    ASSERT_TRUE(w.Localiza());
    EXPECT_EQ(w.grdLista->currentRow(), 0) << "the product's first row";
    w.edQuantidade->setText(QStringLiteral("4"));
    ASSERT_TRUE(w.Grava());
    EXPECT_EQ(movimentosDeRecontagem(p), QStringList{QStringLiteral("S 1 2026-06-01 10:00 %1").arg(lote(p))});
    EXPECT_EQ(w.grdLista->currentRow(), 1) << "the list moves on";
    EXPECT_TRUE(resposta.textos.isEmpty()) << resposta.textos.join(QLatin1Char('\n')).toStdString();
}

TEST_F(EstoqueJanelasTest, StatementOpensForOneProductOnlyUnderPermission87)
{
    const int p = novoProduto(QStringLiteral("60"), QStringLiteral("MILHO"));
    TRespostaAutomatica resposta;
    // With the permission refused the call must create no window at all, so the global pointer
    // stays null.
    recusaPermissao(PERM_PRODUTOS_ESTOQUE_ABRIR);
    AbreMovimentoEstoque(p, QStringLiteral("MILHO"));
    EXPECT_TRUE(dfmMovimentoEstoque.isNull());
    // Turns on whatever permission rows user 1 has, the refused one among them, and the same call
    // then opens the window.
    admin->exec(QStringLiteral("UPDATE usuario_permissao SET usu_per_valor = 'TRUE' WHERE id_usuario = 1"));
    AbreMovimentoEstoque(p, QStringLiteral("MILHO"));
    ASSERT_FALSE(dfmMovimentoEstoque.isNull());
    EXPECT_EQ(dfmMovimentoEstoque->idProduto, p);
    EXPECT_EQ(dfmMovimentoEstoque->edEmissao->date(), QDate(1899, 12, 30));
    EXPECT_EQ(dfmMovimentoEstoque->grdEntradasSaidas->rowCount(), 1) << "the opening row of a product without moves";
    // The window outlives the call that opened it, so the test deletes it here instead of leaving
    // it to whatever runs next.
    delete dfmMovimentoEstoque.data();
}

// The earlier recounts: a filter row above the list, and the sum row last, in sight whatever the filter, summing
// the recounts the filter leaves.
TEST_F(EstoqueJanelasTest, RecountListFiltersAboveItsSumRow)
{
    const int p = novoProduto(QStringLiteral("70"));
    TRespostaAutomatica resposta;
    TdfmProdutoRecontagem w;
    // The window gets a size and is shown so that its layout places the widgets; the position
    // check further down depends on real coordinates.
    w.resize(1366, 728);
    w.show();
    w.defineProduto(p, QStringLiteral("PRODUTO"));
    if (w.idLocal == 0)
        w.defineLocal(localPadrao(), QStringLiteral("LOCAL PADRAO"));
    ASSERT_TRUE(w.btnBuscarClick());
    // Two counts follow a single search. That works because posting searches again, which makes
    // the first count, 5, the previous quantity of the second.
    for (const char *contada : {"5", "8"})
    {
        w.edContada->setText(QString::fromLatin1(contada));
        ASSERT_TRUE(w.btnLancarClick()) << resposta.textos.join(QLatin1Char('\n')).toStdString();
    }
    // Reads only the rows in sight, top to bottom, so the sum row comes last in the list even when
    // a filter is active.
    const auto vistos = [&w](int c) {
        QStringList t;
        for (int l = 0; l < w.grdRecontagens->rowCount(); ++l)
            if (!w.grdRecontagens->isRowHidden(l))
                t << w.grdRecontagens->item(l, c)->text();
        return t;
    };
    // The zero recount of the product's creation, (0 -> 5) and (5 -> 8), then the sums.
    EXPECT_EQ(vistos(2), (QStringList{QStringLiteral("0,0000"), QStringLiteral("0,0000"), QStringLiteral("5,0000"),
                                      QStringLiteral("5,0000")}));
    EXPECT_EQ(vistos(3), (QStringList{QStringLiteral("0,0000"), QStringLiteral("5,0000"), QStringLiteral("8,0000"),
                                      QStringLiteral("13,0000")}));
    ASSERT_EQ(w.filtroRecontagens->filtros.size(), 4);
    QLineEdit *recontada = w.filtroRecontagens->filtros[3];
    // The bottom edge of the filter field and the top edge of the list are both mapped to the
    // window's coordinates, since positions relative to different parents cannot be compared.
    EXPECT_LE(recontada->mapTo(&w, QPoint(0, recontada->height())).y(), w.grdRecontagens->mapTo(&w, QPoint()).y())
        << "the filter row stands above the list";
    // "8" matches only the recount from 5 to 8, so the sum row falls from 5 and 13 to that row's
    // own 5 and 8.
    recontada->setText(QStringLiteral("8"));
    EXPECT_EQ(vistos(2), (QStringList{QStringLiteral("5,0000"), QStringLiteral("5,0000")}));
    EXPECT_EQ(vistos(3), (QStringList{QStringLiteral("8,0000"), QStringLiteral("8,0000")}));
    // A search again keeps the filter typed and sums what it leaves.
    ASSERT_TRUE(w.btnBuscarClick());
    EXPECT_EQ(vistos(3), (QStringList{QStringLiteral("8,0000"), QStringLiteral("8,0000")}));
    w.filtroRecontagens->filtros[0]->setText(QStringLiteral("nenhum local"));
    EXPECT_EQ(vistos(3), QStringList{QStringLiteral("0,0000")}) << "the sum row stays, summing nothing";
}

// A statement the database cannot give is told with its reason after the window's own lead-in.
TEST_F(EstoqueJanelasTest, AFailedStatementTellsItsReason)
{
    const int p = novoProduto(QStringLiteral("10"), QStringLiteral("CAFE 500G"));
    // Renaming the function makes the statement's query fail inside the database, which gives a
    // genuine error text to look for.
    admin->execScript(QStringLiteral("ALTER FUNCTION fn_fin_estoque RENAME TO fn_fin_estoque_x;"));
    TRespostaAutomatica resposta;
    TdfmMovimentoEstoque w;
    // The fields are filled by hand because AbreForm would run the search itself, and the click
    // after it would then add a second message.
    w.idProduto = p;
    w.edProduto->setText(QStringLiteral("CAFE 500G"));
    EXPECT_FALSE(w.btnBuscarClick());
    ASSERT_EQ(resposta.textos.size(), 1);
    const QString inicio = QStringLiteral("Ocorreu uma falha ao carregar os registros no formulário. Motivo: ");
    EXPECT_TRUE(resposta.textos[0].startsWith(inicio)) << resposta.textos[0].toStdString();
    EXPECT_TRUE(resposta.textos[0].contains(QStringLiteral("fn_fin_estoque"))) << "the database's reason follows";
}
