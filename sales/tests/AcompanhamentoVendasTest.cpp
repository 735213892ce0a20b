// Sales follow-up on sales saved by the counter sale: one row per sale and seller, and a seller locked to his
// own sales seeing only them with or without a company filter.
#include "sales/tests/TesteVenda.h"
#include "sales/uAcompanhamentoVendas.h"
#include "sales/unRelatoriosGerenciais.h"

#include <QLineEdit>
#include <QPushButton>
#include <QTableWidget>

#include <gtest/gtest.h>

class AcompanhamentoVendasTest : public TTesteVenda
{
protected:
    // Two sales of company 1: the fixture's seller on the first, another seller on the second.
    void duasVendas()
    {
        outro = inteiro("INSERT INTO pessoa (pes_nome, pes_tipo_pessoa, pes_vendedor, pes_funcionario) VALUES "
                        "('OUTRO VENDEDOR', 'F', true, true) RETURNING id");
        const TProdutoTeste a = produto(QStringLiteral("P-A"), 1, 10.00, 10);
        for (int v : {vendedor, outro})
        {
            clienteDaVenda();
            cab.idVendedor = v;
            venda = TVenda();
            venda.itens = {item(a, 1, 10.00)};
            venda.parcelas = {pagamento(1, 1, "4.00"), pagamento(1, 2, "6.00")};
            TGravaVenda g(venda, cab);
            ASSERT_FALSE(grava(g).has_value());
        }
    }
    int outro = 0;
};

TEST_F(AcompanhamentoVendasTest, ALockedSellerSeesOnlyHisSalesWithOrWithoutACompany)
{
    duasVendas();
    TFiltroAcompanhamento f;
    f.inicial = f.final = QDate::currentDate();
    ASSERT_EQ(AcompanhamentoVendas(f).size(), 2);
    f.idVendedorFixo = outro;
    for (int empresa : {0, 1})
    {
        SCOPED_TRACE(empresa);
        f.idEmpresa = empresa;
        f.idVendedor = vendedor; // a free filter cannot unlock him
        const QVector<TLinhaAcompanhamento> l = AcompanhamentoVendas(f);
        ASSERT_EQ(l.size(), 1);
        EXPECT_EQ(l[0].id_vendedor, outro);
        EXPECT_EQ(l[0].avista, Currency::fromText("4.00"));
        EXPECT_EQ(l[0].aentrada, Currency::fromText("4.00"));
        EXPECT_EQ(l[0].aprazo, Currency::fromText("6.00"));
        EXPECT_EQ(l[0].qtdparcelas, 2);
    }
}

TEST_F(AcompanhamentoVendasTest, ASaleWithTwoSellersIsListedOnceForEach)
{
    duasVendas();
    sql(QStringLiteral("INSERT INTO documento_atendimento (id_documento, id_pessoa_atendimento, "
                       "id_ti_tipo_atendimento) SELECT min(id), %1, 12001 FROM documento")
            .arg(outro));
    TFiltroAcompanhamento f;
    f.inicial = f.final = QDate::currentDate();
    const QVector<TLinhaAcompanhamento> l = AcompanhamentoVendas(f);
    ASSERT_EQ(l.size(), 3);
    EXPECT_EQ(l[0].id_documento, l[1].id_documento);
    EXPECT_EQ(l[0].doc_total, l[1].doc_total);
    f.final = f.inicial.addDays(-1);
    QString recusa;
    EXPECT_TRUE(AcompanhamentoVendas(f, &recusa).isEmpty());
    EXPECT_EQ(recusa, QStringLiteral("Data inicial maior que a Data Final!!"));
}

TEST_F(AcompanhamentoVendasTest, TheWindowLockedToASellerListsHisSalesOnly)
{
    duasVendas();
    auto *w = new TdfmAcompanhamentoVendas(nullptr, outro);
    w->show();
    EXPECT_FALSE(w->btnPessoa->isEnabled());
    EXPECT_EQ(w->edPessoa->text(), QStringLiteral("OUTRO VENDEDOR"));
    w->btnPesquisarVenda->click();
    ASSERT_EQ(w->grdVendas->rowCount(), 1);
    EXPECT_EQ(w->grdVendas->item(0, 3)->text(), QStringLiteral("OUTRO VENDEDOR"));
    EXPECT_EQ(w->grdVendas->item(0, 8)->text(), QStringLiteral("10,00"));
    w->close();
}
