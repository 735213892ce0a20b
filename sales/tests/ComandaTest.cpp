// Table orders: one open order per table, an item added twice as one line of the summed quantity with its stock
// exit and attendant, and its removal leaving no movement.
#include "sales/tests/TesteVenda.h"
#include "sales/uComanda.h"
#include "sales/unComanda.h"
#include "testing/RespostaAutomatica.h"

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSpinBox>
#include <QTableWidget>

#include <gtest/gtest.h>

class ComandaTest : public TTesteVenda
{
protected:
    void SetUp() override
    {
        TTesteVenda::SetUp();
        if (IsSkipped())
            return;
        sql("INSERT INTO mesa (id, mes_codigo, mes_descricao) VALUES (1, '01', 'MESA 1'), (2, '02', 'MESA 2')");
        sql(QStringLiteral("UPDATE usuario SET id_pessoa = %1 WHERE id = 1").arg(vendedor));
        sql("UPDATE lista SET lis_principal = true, lis_ativo = true WHERE id = 1");
    }
};

TEST_F(ComandaTest, EachTableGetsOneOpenOrder)
{
    EXPECT_EQ(TComanda::Mesa_Gerar(), 2);
    EXPECT_EQ(TComanda::Mesa_Gerar(), 0);
    EXPECT_EQ(conta("SELECT count(*) FROM documento WHERE id_operacao = 19 AND NOT doc_faturado"), 2);
    EXPECT_GT(TComanda::OrdemDaMesa(2), 0);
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
    EXPECT_EQ(r.rows[0][2].toString(), QStringLiteral("37.5000"));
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
    EXPECT_EQ(TComanda::ProdutoPorCodigo(QStringLiteral("NAO-HA")), 0);
}

TEST_F(ComandaTest, TheWindowAddsByCodeAndRemovesOnYes)
{
    produto(QStringLiteral("P-A"), 1, 7.50, 10);
    auto *w = new TdfmComanda;
    w->show();
    ASSERT_EQ(w->grdMesas->rowCount(), 2);
    w->grdMesas->setCurrentCell(0, 0);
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
