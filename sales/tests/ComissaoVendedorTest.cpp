// Seller commissions on sales saved by the counter sale: a sale with two sellers counts in full for each, cash
// settled in the period, on-account issued in the period, and a product group keeping its items' share.
#include "sales/tests/TesteVenda.h"
#include "sales/uComissaoVendedor.h"
#include "sales/unRelatoriosGerenciais.h"

#include <QDoubleSpinBox>
#include <QPushButton>
#include <QTableWidget>

#include <gtest/gtest.h>

class ComissaoVendedorTest : public TTesteVenda
{
protected:
    // Items of 30.00 (group 1) and 20.00 (no group), paid 30.00 in cash and 20.00 on account.
    void vendaDeDoisVendedores()
    {
        sql("INSERT INTO grupo_produto (id, gru_pro_descricao) VALUES (7001, 'RACOES')");
        const TProdutoTeste a = produto(QStringLiteral("P-A"), 1, 10.00, 10);
        const TProdutoTeste b = produto(QStringLiteral("P-B"), 1, 20.00, 10);
        sql(QStringLiteral("UPDATE produto SET id_grupo_produto = 7001 WHERE id = %1").arg(a.id));
        clienteDaVenda();
        venda.itens = {item(a, 3, 10.00), item(b, 1, 20.00)};
        venda.parcelas = {pagamento(1, 1, "30.00"), pagamento(1, 2, "20.00")};
        TGravaVenda g(venda, cab);
        ASSERT_FALSE(grava(g).has_value());
        segundo = inteiro("INSERT INTO pessoa (pes_nome, pes_tipo_pessoa, pes_vendedor, pes_funcionario) VALUES "
                          "('AUXILIAR', 'F', true, true) RETURNING id");
        sql(QStringLiteral("INSERT INTO documento_atendimento (id_documento, id_pessoa_atendimento, "
                           "id_ti_tipo_atendimento) SELECT max(id), %1, 12001 FROM documento")
                .arg(segundo));
    }
    int segundo = 0;
};

TEST_F(ComissaoVendedorTest, ASaleWithTwoSellersCountsInFullForEach)
{
    vendaDeDoisVendedores();
    const QDate hoje = QDate::currentDate();
    const QVector<TLinhaComissao> l = ComissaoGeral(hoje.addDays(-30), hoje, 0, 0);
    ASSERT_EQ(l.size(), 2);
    for (const TLinhaComissao &x : l)
    {
        SCOPED_TRACE(x.pes_nome.toStdString());
        EXPECT_EQ(x.valorv, Currency::fromText("30.00"));
        EXPECT_EQ(x.valorp, Currency::fromText("20.00"));
        EXPECT_EQ(x.valorr, Currency());
        EXPECT_EQ(x.doc_total, Currency::fromText("50.00"));
        EXPECT_EQ(x.comissao(10), Currency::fromText("3.00"));
    }
    // The seller filter keeps his row; the group keeps its items' share (30 of 50).
    const QVector<TLinhaComissao> s = ComissaoGeral(hoje.addDays(-30), hoje, segundo, 7001);
    ASSERT_EQ(s.size(), 1);
    EXPECT_EQ(s[0].pes_nome, QStringLiteral("AUXILIAR"));
    EXPECT_EQ(s[0].valorv, Currency::fromText("18.00"));
    EXPECT_EQ(s[0].valorp, Currency::fromText("12.00"));
    EXPECT_EQ(s[0].doc_total, Currency::fromText("30.00"));
    // Out of the period nothing counts.
    EXPECT_TRUE(ComissaoGeral(hoje.addDays(-60), hoje.addDays(-31), 0, 0).isEmpty());
}

TEST(ComissaoMargem, MarginIsAWholePercentageOfCostOverTotal)
{
    TLinhaComissao l;
    l.custototal = Currency::fromText("7.50");
    l.doc_total = Currency::fromText("50.00");
    EXPECT_EQ(l.pctlucro(), 85.0);
    l.doc_total = Currency();
    EXPECT_EQ(l.pctlucro(), -650.0);
}

TEST_F(ComissaoVendedorTest, TheWindowShowsEachSellersCommissionAtTheTypedPercentage)
{
    vendaDeDoisVendedores();
    auto *w = new TdfmComissaoVendedor;
    w->show();
    w->edPorcentagem->setValue(10);
    w->btnBuscar->click();
    ASSERT_EQ(w->grdComissao->rowCount(), 2);
    for (int r = 0; r < 2; ++r)
    {
        EXPECT_EQ(w->grdComissao->item(r, 5)->text(), QStringLiteral("30,00"));
        EXPECT_EQ(w->grdComissao->item(r, 6)->text(), QStringLiteral("3,00"));
    }
    w->close();
}
