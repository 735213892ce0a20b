// The lot movement window over a sale saved by the counter sale: the product's active lots at every place with
// their balance, newest first, and the movement lists following the lot row chosen.
#include "core/uJanelas.h"
#include "sales/tests/TesteVenda.h"
#include "sales/uLotesProduto.h"
#include "sales/unAutorizacaoVenda.h"
#include "sales/unMovimentoLote.h"
#include "testing/RespostaAutomatica.h"

#include <QLineEdit>
#include <QTabWidget>
#include <QTableWidget>

#include <gtest/gtest.h>

class MovimentoLoteTest : public TTesteVenda
{
protected:
    // P-A with 10 units in its first lot and 4 in a newer one, both at place 1; 3 of the first sold.
    void vendaDoPrimeiroLote()
    {
        a = produto(QStringLiteral("P-A"), 1, 10.00, 10);
        segundo = outroLote(a, QStringLiteral("L-2"), 4);
        clienteDaVenda();
        venda.itens = {item(a, 3, 10.00)};
        venda.parcelas = {pagamento(1, 1, "30.00")};
        TGravaVenda g(venda, cab);
        ASSERT_FALSE(grava(g).has_value());
    }
    TProdutoTeste a;
    int segundo = 0;
};

TEST_F(MovimentoLoteTest, TheLotsShowTheirBalanceAtEveryPlaceNewestFirst)
{
    vendaDoPrimeiroLote();
    sql(QStringLiteral("INSERT INTO produto_lote (id, id_produto, pro_lot_lote, pro_lot_ativo) VALUES "
                       "(gera_id('seq_produto_lote_id'), :p, 'INATIVO', false)"),
        {P("p", a.id)});
    const TDBResult l = LotesProduto::AtivosPorLocal(a.id);
    // The two active lots at every place of every company, the newer lot first; the inactive lot never.
    const int locais = inteiro("SELECT count(*) FROM local_produto");
    ASSERT_EQ(l.rows.size(), 2 * locais);
    for (int k = 0; k < l.rows.size(); ++k)
    {
        SCOPED_TRACE(k);
        const int lote = l.value(k, QStringLiteral("id")).toInt();
        const int local = l.value(k, QStringLiteral("id_local")).toInt();
        EXPECT_EQ(lote, k < locais ? segundo : a.lote);
        const double saldo = local != 1 ? 0 : lote == segundo ? 4 : 7;
        EXPECT_EQ(l.value(k, QStringLiteral("saldo_fisico")).toDouble(), saldo);
        EXPECT_EQ(l.value(k, QStringLiteral("nfe_entrada")).toInt(), 0);
    }
}

TEST_F(MovimentoLoteTest, TheMovementListsFollowTheLotRowChosen)
{
    vendaDoPrimeiroLote();
    RegistraJanelasConsultasVenda();
    const TJanelaRegistrada *j = JanelaRegistrada(QStringLiteral("TdfmMovimentoLote"));
    ASSERT_TRUE(j && j->cria);
    auto *w = qobject_cast<TdfmMovimentoLote *>(j->cria(nullptr));
    ASSERT_NE(w, nullptr);
    w->resize(1366, 768);
    w->show();
    EXPECT_EQ(w->windowTitle(), QStringLiteral("..:: | Movimento de Estoque por Lote | ::.."));
    EXPECT_EQ(w->idEmpresa, 1);
    w->idProduto = a.id;
    w->edProduto->setText(QStringLiteral("PRODUTO P-A"));
    ASSERT_TRUE(w->btnBuscarClick());
    const int locais = inteiro("SELECT count(*) FROM local_produto");
    ASSERT_EQ(w->grdLotes->rowCount(), 2 * locais);
    EXPECT_EQ(w->loteAtual(), segundo);
    EXPECT_TRUE(w->pcPaginas->currentWidget()->isAncestorOf(w->grdEntradasSaidas)); // the statement page
    // The newer lot sold nothing: the exits hold only their footer row.
    EXPECT_EQ(w->grdSaidas->rowCount(), 1);
    w->grdLotes->setCurrentCell(locais, 0);
    EXPECT_EQ(w->loteAtual(), a.lote);
    ASSERT_EQ(w->grdSaidas->rowCount(), 2);
    EXPECT_TRUE(w->grdSaidas->item(0, 11)->text().contains(QStringLiteral("3,000")))
        << w->grdSaidas->item(0, 11)->text().toStdString();
    w->grab().save(QStringLiteral("/tmp/shots-sales34b/movimento_lote.png"));
    w->close();
}

// A lot's movements the database cannot give are told with their reason after this window's own lead-in.
TEST_F(MovimentoLoteTest, AFailedSearchTellsItsReason)
{
    vendaDoPrimeiroLote();
    sql("ALTER FUNCTION fn_fin_estoque RENAME TO fn_fin_estoque_x");
    TRespostaAutomatica resposta;
    TdfmMovimentoLote w;
    w.idProduto = a.id;
    w.edProduto->setText(QStringLiteral("PRODUTO P-A"));
    EXPECT_FALSE(w.btnBuscarClick());
    ASSERT_EQ(resposta.textos.size(), 1);
    const QString inicio = QStringLiteral("Ocorreu uma falha ao carregar os registros no formulário. Motivo... ");
    EXPECT_TRUE(resposta.textos[0].startsWith(inicio)) << resposta.textos[0].toStdString();
    EXPECT_TRUE(resposta.textos[0].contains(QStringLiteral("fn_fin_estoque"))) << "the database's reason follows";
}
