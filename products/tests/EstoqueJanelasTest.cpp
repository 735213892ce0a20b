// Stock windows offscreen: the movement statement of a product, the recount and the quick recount.
#include "products/tests/TesteProdutos.h"
#include "products/unEstoqueMovimento.h"
#include "testing/RespostaAutomatica.h"

#include <QApplication>
#include <QComboBox>
#include <QDateEdit>
#include <QTabWidget>
#include <QTableWidget>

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
        const int endereco = funcionario(QStringLiteral("CLIENTE"));
        const int doc = valor(QStringLiteral("INSERT INTO documento (id, id_empresa, id_operacao, id_pessoa_endereco, "
                                             "doc_numero, doc_cancelado) VALUES (gera_id('seq_documento_id'), 1, 13, "
                                             "%1, 77, false) RETURNING id")
                                  .arg(endereco))
                            .toInt();
        fItem = valor(QStringLiteral("INSERT INTO documento_produto (id, id_documento, id_produto, id_produto_lote, "
                                     "doc_pro_quantidade, doc_pro_valor_unitario_bruto, doc_pro_desconto, "
                                     "doc_pro_valor_total) VALUES (gera_id('seq_documento_produto_id'), %1, %2, %3, "
                                     "%4, 2, 0, %4 * 2) RETURNING id")
                          .arg(doc)
                          .arg(idProduto)
                          .arg(lote(idProduto))
                          .arg(quantidade))
                    .toInt();
        lancaItem(idProduto, 'S', quantidade, quando, false);
        return doc;
    }
    // The reversal of the sale's item, as the sale's cancellation posts it.
    void cancela(int doc, int idProduto, double quantidade, const QString &quando)
    {
        admin->exec(QStringLiteral("UPDATE documento SET doc_cancelado = true WHERE id = %1").arg(doc));
        lancaItem(idProduto, 'E', quantidade, quando, true);
    }
    void lancaItem(int idProduto, char tipo, double q, const QString &quando, bool cancelado)
    {
        admin->exec(QStringLiteral("INSERT INTO produto_movimento (id, id_produto, id_produto_lote, id_local_produto, "
                                   "id_documento_produto, pro_mov_tipo_movimento, pro_mov_quantidade, "
                                   "pro_mov_data_hora, pro_mov_movimentacao, pro_mov_cancelado) VALUES "
                                   "(gera_id('seq_produto_movimento_id'), %1, %2, %3, %4, '%5', %6, %7, 'E', %8)")
                        .arg(idProduto)
                        .arg(lote(idProduto))
                        .arg(localPadrao())
                        .arg(fItem)
                        .arg(QLatin1Char(tipo))
                        .arg(q)
                        .arg(quando)
                        .arg(cancelado ? QStringLiteral("true") : QStringLiteral("false")));
    }
    static QStringList coluna(QTableWidget *g, int c)
    {
        QStringList t;
        for (int l = 0; l < g->rowCount(); ++l)
            t << (g->item(l, c) ? g->item(l, c)->text() : QString());
        return t;
    }
    int fItem = 0;
};

TEST_F(EstoqueJanelasTest, StatementShowsACancelledSaleAndItsReversalWithTheBalanceBack)
{
    const int p = novoProduto(QStringLiteral("10"), QStringLiteral("CAFE 500G"));
    TRecontagem r = rec(p, localPadrao(), lote(p), 0, 10);
    r.dataHora = QDateTime::currentDateTime().addSecs(60);
    ASSERT_TRUE(produtos->GravaRecontagem(r));
    const int doc = venda(p, 3, QStringLiteral("LOCALTIMESTAMP + interval '2 minutes'"));
    cancela(doc, p, 3, QStringLiteral("LOCALTIMESTAMP + interval '3 minutes'"));

    TRespostaAutomatica resposta;
    TdfmMovimentoEstoque w;
    EXPECT_EQ(w.idEmpresa, 1);
    EXPECT_FALSE(w.edEmpresa->text().isEmpty()) << "the logged-in user's company";
    EXPECT_FALSE(w.btnBuscarClick());
    EXPECT_EQ(resposta.textos, QStringList{QStringLiteral("Selecione: produto e empresa e tipo antes de pesquisar!")});

    w.AbreForm(p, QStringLiteral("CAFE 500G"));
    EXPECT_EQ(w.edEmissao->date(), QDate(1899, 12, 30));
    EXPECT_EQ(w.pcPaginas->currentWidget(), w.grdEntradasSaidas);
    // Statement: the opening row, the recount, the sale and its reversal, each with the running balance.
    EXPECT_EQ(coluna(w.grdEntradasSaidas, 6),
              (QStringList{QStringLiteral("SALDO INICIAL"), QStringLiteral("RECONTAGEM"), QStringLiteral("CLIENTE"),
                           QStringLiteral("CLIENTE")}));
    EXPECT_EQ(coluna(w.grdEntradasSaidas, 2),
              (QStringList{QString(), QString(), QStringLiteral("SAÍDA"), QStringLiteral("ENTRADA CANCELADA")}));
    EXPECT_EQ(coluna(w.grdEntradasSaidas, 12), (QStringList{QStringLiteral("0,000"), QStringLiteral("10,000"),
                                                            QStringLiteral("7,000"), QStringLiteral("10,000")}));
    // The exits list the sale, the entries the recount and the reversal; each grid ends with the total's footer.
    EXPECT_EQ(coluna(w.grdSaidas, 4), (QStringList{QStringLiteral("SAÍDA"), QString()}));
    EXPECT_EQ(coluna(w.grdSaidas, 21).last(), QStringLiteral("6,00"));
    EXPECT_EQ(coluna(w.grdEntradas, 4),
              (QStringList{QStringLiteral("ENTRADA"), QStringLiteral("ENTRADA CANCELADA"), QString()}));
    EXPECT_EQ(resposta.textos.size(), 1) << resposta.textos.join(QLatin1Char('\n')).toStdString();

    // The fiscal statement of the same product: no NF-e postings, so the opening row alone.
    w.cbTipo->setCurrentIndex(1);
    ASSERT_TRUE(w.btnBuscarClick());
    EXPECT_EQ(coluna(w.grdEntradasSaidas, 6), QStringList{QStringLiteral("SALDO INICIAL")});
}
