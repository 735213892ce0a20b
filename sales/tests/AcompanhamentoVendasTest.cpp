// Sales follow-up on sales saved by the counter sale: one row per sale and seller, and a seller locked to his
// own sales seeing only them with or without a company filter.
#include "sales/tests/TesteVenda.h"
#include "sales/uAcompanhamentoVendas.h"
#include "sales/uDocumentosVenda.h"
#include "sales/unRelatoriosGerenciais.h"

#include <QAction>
#include <QDateEdit>
#include <QHeaderView>
#include <QLineEdit>
#include <QLocale>
#include <QPushButton>
#include <QTableWidget>

#include <gtest/gtest.h>

// Adds a second seller to the sale fixture. Tests that need just one plain sale per seller call
// duasVendas first; the others build their own sales with the same inherited `cab` and `venda`.
class AcompanhamentoVendasTest : public TTesteVenda
{
protected:
    // Two sales of company 1: the fixture's seller on the first, another seller on the second.
    void duasVendas()
    {
        // The new person's id comes back from the INSERT itself, so the tests never depend on a
        // fixed number.
        outro = inteiro("INSERT INTO pessoa (pes_nome, pes_tipo_pessoa, pes_vendedor, pes_funcionario) VALUES "
                        "('OUTRO VENDEDOR', 'F', true, true) RETURNING id");
        const TProdutoTeste a = produto(QStringLiteral("P-A"), 1, 10.00, 10);
        for (int v : {vendedor, outro})
        {
            clienteDaVenda();
            cab.idVendedor = v;
            venda = TVenda();
            venda.itens = {item(a, 1, 10.00)};
            // The two payments, 4.00 and 6.00, add up to the single item of 10.00.
            venda.parcelas = {pagamento(1, 1, "4.00"), pagamento(1, 2, "6.00")};
            TGravaVenda g(venda, cab);
            // An empty result means the sale was saved. A fatal failure here leaves only this
            // helper, not the test that called it, so the row counts checked by the tests are
            // still needed to notice it.
            ASSERT_FALSE(grava(g).has_value());
        }
    }
    // Stays 0 until a test creates the person. As a filter 0 stands for no seller, so it must be
    // filled before it is used to choose or lock one.
    int outro = 0;
};

TEST_F(AcompanhamentoVendasTest, ALockedSellerSeesOnlyHisSalesWithOrWithoutACompany)
{
    duasVendas();
    TFiltroAcompanhamento f;
    f.inicial = f.final = QDate::currentDate();
    // The count without a lock. It shows that the single row found below is due to the lock and
    // not to missing data.
    ASSERT_EQ(AcompanhamentoVendas(f).size(), 2);
    f.idVendedorFixo = outro;
    // 0 means no company filter and 1 is the company of both sales, so the two rounds must give
    // the same single row.
    for (int empresa : {0, 1})
    {
        SCOPED_TRACE(empresa);
        f.idEmpresa = empresa;
        // Asks for the first seller while the lock names the second; the lock must win.
        f.idVendedor = vendedor; // a free filter cannot unlock him
        const QVector<TLinhaAcompanhamento> l = AcompanhamentoVendas(f);
        ASSERT_EQ(l.size(), 1);
        EXPECT_EQ(l[0].id_vendedor, outro);
        // The 4.00 paid at once appears both as cash and as down payment, and the other 6.00 as
        // credit. The two columns overlap, so avista + aentrada + aprazo would give 14.00 for a
        // sale of 10.00.
        EXPECT_EQ(l[0].avista, Currency::fromText("4.00"));
        EXPECT_EQ(l[0].aentrada, Currency::fromText("4.00"));
        EXPECT_EQ(l[0].aprazo, Currency::fromText("6.00"));
        EXPECT_EQ(l[0].qtdparcelas, 2);
    }
}

TEST_F(AcompanhamentoVendasTest, ASaleWithTwoSellersIsListedOnceForEach)
{
    duasVendas();
    // min(id) is the first of the two sales, made by the fixture's seller. It gets the second
    // seller as another attendant, so it now has two.
    sql(QStringLiteral("INSERT INTO documento_atendimento (id_documento, id_pessoa_atendimento, "
                       "id_ti_tipo_atendimento) SELECT min(id), %1, 12001 FROM documento")
            .arg(outro));
    TFiltroAcompanhamento f;
    f.inicial = f.final = QDate::currentDate();
    const QVector<TLinhaAcompanhamento> l = AcompanhamentoVendas(f);
    // Two rows for the shared sale and one for the other. The check is fatal because rows 0 and 1
    // are read next.
    ASSERT_EQ(l.size(), 3);
    EXPECT_EQ(l[0].id_documento, l[1].id_documento);
    // Each of the two rows carries the full total, not a share of it. Adding up doc_total over all
    // rows would count this sale twice.
    EXPECT_EQ(l[0].doc_total, l[1].doc_total);
    // With the end one day before the start the search is refused: the list is empty and the
    // reason comes back through the optional second argument.
    f.final = f.inicial.addDays(-1);
    QString recusa;
    EXPECT_TRUE(AcompanhamentoVendas(f, &recusa).isEmpty());
    EXPECT_EQ(recusa, QStringLiteral("Data inicial maior que a Data Final!!"));
}

// The period takes whole days: a sale at the last second of a day belongs to it, one at midnight to the next.
TEST_F(AcompanhamentoVendasTest, ThePeriodTakesWholeDaysFromTheFirstToTheLast)
{
    duasVendas();
    // Dates each sale by its seller: the fixture's seller gets the last tenth of a second of March
    // 10, the other the first instant of March 11. Each document has one attendant here, so the
    // join gives a single date for each.
    sql(QStringLiteral("UPDATE documento d SET doc_emissao_data_hora = CASE WHEN a.id_pessoa_atendimento = %1 THEN "
                       "timestamp '2026-03-10 23:59:59.9' ELSE timestamp '2026-03-11 00:00:00' END FROM "
                       "documento_atendimento a WHERE a.id_documento = d.id")
            .arg(vendedor));
    struct Caso
    {
        QDate inicial, final;
        QList<int> vendedores;
    };
    // The first two periods are one day each and must split sales that are 0.1 s apart. The third
    // takes in both, and the last starts after them and must find nothing.
    const Caso casos[] = {
        {QDate(2026, 3, 10), QDate(2026, 3, 10), {vendedor}},
        {QDate(2026, 3, 11), QDate(2026, 3, 11), {outro}},
        {QDate(2026, 3, 9), QDate(2026, 3, 11), {vendedor, outro}},
        {QDate(2026, 3, 12), QDate(2026, 3, 31), {}},
    };
    for (const Caso &c : casos)
    {
        SCOPED_TRACE(qPrintable(c.inicial.toString(Qt::ISODate)));
        TFiltroAcompanhamento f;
        f.inicial = c.inicial;
        f.final = c.final;
        QList<int> vistos;
        for (const TLinhaAcompanhamento &l : AcompanhamentoVendas(f))
            vistos << l.id_vendedor;
        // The lists are compared in order, so the third case also expects the first seller's sale
        // before the other's.
        EXPECT_EQ(vistos, c.vendedores);
    }
}

// A month and a day among sales of the months around it: only the sales emitted inside the period are listed,
// never a cancelled sale or a quote of the period, by document id.
TEST_F(AcompanhamentoVendasTest, AMonthOrADayListsItsSalesAndNeverACancelledSaleOrAQuote)
{
    outro = inteiro("INSERT INTO pessoa (pes_nome, pes_tipo_pessoa, pes_vendedor, pes_funcionario) VALUES "
                    "('OUTRO VENDEDOR', 'F', true, true) RETURNING id");
    const TProdutoTeste a = produto(QStringLiteral("P-A"), 1, 10.00, 50);
    sql(QStringLiteral("INSERT INTO usuario_permissao (id_usuario, id_permissao, id_empresa, usu_per_valor) VALUES "
                       "(1, 99, 1, 'TRUE')"));
    enum TVendaTeste
    {
        vtVenda,
        vtCancelada, // cancelled the day it was made
        vtOrcamento
    };
    // A sale of `v` emitted at `emissao`; its document.
    const auto vende = [&](int v, const char *emissao, TVendaTeste tipo = vtVenda) {
        // `cab` and `venda` are shared by all calls, so each call sets again whatever may differ
        // from the one before.
        clienteDaVenda();
        cab.idVendedor = v;
        // Set on every call, for otherwise the operation of a quote would stay in `cab` and turn
        // the next sale into a quote too.
        cab.idOperacao = tipo == vtOrcamento ? ID_OPERACAO_ORCAMENTO : ID_OPERACAO_ROMANEIO;
        venda = TVenda();
        venda.itens = {item(a, 1, 10.00)};
        venda.parcelas = {pagamento(1, 1, "10.00")};
        TGravaVenda g(venda, cab);
        // A fatal check would not compile in a lambda that returns the document id.
        EXPECT_FALSE(grava(g).has_value());
        // The newest id belongs to the document just saved, so it must be read before anything
        // else is saved.
        const int doc = inteiro("SELECT max(id) FROM documento");
        if (tipo == vtCancelada)
        {
            TCancelaDocumento cancela(doc);
            // No value means that the cancellation is allowed; it is asked before Cancela, with
            // the same cash register.
            EXPECT_EQ(cancela.Verifica(caixa), std::nullopt);
            cancela.Cancela(QStringLiteral("CLIENTE DESISTIU"), caixa);
        }
        // Moving the date comes last. The sale is thus saved and cancelled under today's date, and
        // only then placed in the period under test.
        sql(QStringLiteral("UPDATE documento SET doc_emissao_data_hora = :e WHERE id = :d"),
            {P("e", QString::fromLatin1(emissao)), P("d", doc)});
        return doc;
    };
    // This sale and the next are 0.1 s apart on the two sides of the month's start; `ultimo` and
    // `abril` do the same at its end.
    const int fevereiro = vende(vendedor, "2026-02-28 23:59:59.9");
    const int primeiro = vende(vendedor, "2026-03-01 00:00:00");
    const int meio = vende(outro, "2026-03-15 12:00:00");
    const int ultimo = vende(outro, "2026-03-31 23:59:59.9");
    const int abril = vende(vendedor, "2026-04-01 00:00:00");
    // The ids of these two are not kept, as no case may list them. They lie on March 15, inside
    // both the month and the single-day case, so only their kind can keep them out.
    vende(vendedor, "2026-03-15 09:00:00", vtCancelada);
    vende(vendedor, "2026-03-15 10:00:00", vtOrcamento);

    struct Caso
    {
        const char *nome;
        QDate inicial, final;
        int vendedor;
        QList<int> documentos;
    };
    // Seller 0 means no filter. The sales were saved in date order, so each expected list is also
    // in ascending document id, and the comparison below checks that order as well.
    const Caso casos[] = {
        {"March", QDate(2026, 3, 1), QDate(2026, 3, 31), 0, {primeiro, meio, ultimo}},
        {"March, the other seller", QDate(2026, 3, 1), QDate(2026, 3, 31), outro, {meio, ultimo}},
        {"the 15th", QDate(2026, 3, 15), QDate(2026, 3, 15), 0, {meio}},
        {"February's last day", QDate(2026, 2, 28), QDate(2026, 2, 28), 0, {fevereiro}},
        {"April", QDate(2026, 4, 1), QDate(2026, 4, 30), 0, {abril}},
    };
    for (const Caso &c : casos)
    {
        SCOPED_TRACE(c.nome);
        TFiltroAcompanhamento f;
        f.inicial = c.inicial;
        f.final = c.final;
        f.idVendedor = c.vendedor;
        QList<int> vistos;
        for (const TLinhaAcompanhamento &l : AcompanhamentoVendas(f))
            vistos << l.id_documento;
        EXPECT_EQ(vistos, c.documentos);
    }
}

TEST_F(AcompanhamentoVendasTest, TheWindowLockedToASellerListsHisSalesOnly)
{
    duasVendas();
    // The second constructor argument is the seller the window is locked to; the tests without a
    // lock leave it out.
    auto *w = new TdfmAcompanhamentoVendas(nullptr, outro);
    w->show();
    EXPECT_FALSE(w->btnPessoa->isEnabled());
    EXPECT_FALSE(w->btnLimpaPessoa->isEnabled());
    // Calls the handler directly, past the disabled button. The name must still be that of the
    // locked seller, so the lock does not rest on the button alone.
    w->edPessoaPropertiesButtonClick(1);
    EXPECT_EQ(w->edPessoa->text(), QStringLiteral("OUTRO VENDEDOR"));
    w->btnPesquisarVenda->click();
    ASSERT_EQ(w->grdVendas->rowCount(), 3) << "the seller's row, his sale and the footer";
    // The group row shows the seller's name and, in brackets, the number of his sales.
    EXPECT_EQ(w->grdVendas->item(0, 0)->text(), QStringLiteral("Vendedor: OUTRO VENDEDOR (1)"));
    EXPECT_EQ(w->grdVendas->item(1, TdfmAcompanhamentoVendas::cTotal)->text(), QStringLiteral("10,00"));
    w->close();
}

TEST_F(AcompanhamentoVendasTest, AChosenSellerFiltersTheListUntilTheSecondButtonClearsHim)
{
    duasVendas();
    auto *w = new TdfmAcompanhamentoVendas;
    w->show();
    // Sets the id and the name directly, as if a seller had been chosen, so no search window has
    // to be opened.
    w->id_vendedor = outro;
    w->edPessoa->setText(QStringLiteral("OUTRO VENDEDOR"));
    w->btnPesquisarVenda->click();
    ASSERT_EQ(w->grdVendas->rowCount(), 3) << "the seller's row, his sale and the footer";
    EXPECT_EQ(w->grdVendas->item(0, 0)->text(), QStringLiteral("Vendedor: OUTRO VENDEDOR (1)"));
    w->btnLimpaPessoa->click();
    // Clearing must reset the id as well as the visible name, or the list could stay filtered with
    // an empty field.
    EXPECT_EQ(w->id_vendedor, 0);
    EXPECT_TRUE(w->edPessoa->text().isEmpty());
    // Searches again before counting. Without the filter there are 2 seller rows + 2 sales + 1
    // footer = 5.
    w->btnPesquisarVenda->click();
    EXPECT_EQ(w->grdVendas->rowCount(), 5) << "both sellers' rows, their sales and the footer";
    w->close();
}

// It opened at 400 x 390 with the grid cut after three columns.
TEST_F(AcompanhamentoVendasTest, TheWindowOpensShowingEveryColumnWithinA1366x768Screen)
{
    auto *w = new TdfmAcompanhamentoVendas;
    w->show();
    EXPECT_LE(w->width(), 1366);
    // Leaves at most 668 pixels for the window.
    EXPECT_LE(w->height(), 768 - 100) << "room for the main window's menu and bar";
    const QHeaderView *h = w->grdVendas->horizontalHeader();
    const int ultima = w->grdVendas->columnCount() - 1;
    // Left edge of the last column inside the visible area plus the width its title needs. If the
    // sum is within the viewport, the title can be read without scrolling sideways.
    EXPECT_LE(h->sectionViewportPosition(ultima) + h->sectionSizeHint(ultima), w->grdVendas->viewport()->width())
        << "the last column, " << w->grdVendas->horizontalHeaderItem(ultima)->text().toStdString();
    // The last column was checked above by its position; each of the others must be at least as
    // wide as its title needs.
    for (int c = 0; c < ultima; ++c)
        EXPECT_GE(h->sectionSize(c), h->sectionSizeHint(c)) << "title of column " << c << " cut";
    w->close();
}

TEST_F(AcompanhamentoVendasTest, TheGridShowsEveryColumnOfEachSaleGroupedBySellerWithTheFooterSums)
{
    duasVendas(); // each: 1 x 10,00 paid 4,00 in cash today and 6,00 on account in 30 days
    auto *w = new TdfmAcompanhamentoVendas;
    w->resize(1366, 768);
    w->show();
    QStringList titulos;
    for (int c = 0; c < w->grdVendas->columnCount(); ++c)
        titulos << w->grdVendas->horizontalHeaderItem(c)->text();
    // The whole list is compared, so a column added, renamed or moved fails here. The space at the
    // end of "Lucro " is part of the title.
    EXPECT_EQ(titulos,
              (QStringList{QStringLiteral("Num. Documento"), QStringLiteral("Empresa"), QStringLiteral("Operação"),
                           QStringLiteral("Comprador"), QStringLiteral("Data de Emissão"), QStringLiteral("A Vista"),
                           QStringLiteral("Entrada"), QStringLiteral("A Prazo"), QStringLiteral("Qtd. Parcelas"),
                           QStringLiteral("Prazo Médio"), QStringLiteral("Sub Total"), QStringLiteral("Desconto"),
                           QStringLiteral("Total"), QStringLiteral("Total Recebido"), QStringLiteral("Custo Total"),
                           QStringLiteral("Lucro "), QStringLiteral("Margem de Lucro")}));
    w->btnPesquisarVenda->click();
    using W = TdfmAcompanhamentoVendas;
    // Rows 0 and 2 are the sellers, 1 and 3 their sales and 4 the footer. The fixed row numbers
    // used below depend on this layout.
    ASSERT_EQ(w->grdVendas->rowCount(), 5) << "two sellers' rows, a sale under each, the footer";
    const int venda = 1;
    const auto celula = [&](int linha, int coluna) { return w->grdVendas->item(linha, coluna)->text(); };
    EXPECT_EQ(celula(venda, W::cOperacao), QStringLiteral("ROMANEIO"));
    EXPECT_EQ(celula(venda, W::cAvista), QStringLiteral("4,00"));
    EXPECT_EQ(celula(venda, W::cEntrada), QStringLiteral("4,00"));
    EXPECT_EQ(celula(venda, W::cAPrazo), QStringLiteral("6,00"));
    EXPECT_EQ(celula(venda, W::cQtdParcelas), QStringLiteral("2"));
    // The average takes each installment once, whatever its amount: (0 + 30) / 2 = 15. Weighted by
    // 4.00 and 6.00 it would be 18.
    EXPECT_EQ(celula(venda, W::cPrazoMedio), QStringLiteral("15")) << "30 days over 2 installments";
    EXPECT_EQ(celula(venda, W::cSubTotal), QStringLiteral("10,00"));
    EXPECT_EQ(celula(venda, W::cDesconto), QStringLiteral("0,00"));
    EXPECT_EQ(celula(venda, W::cTotalRecebido), QStringLiteral("4,00"));
    // The cost is read from the saved sale, so no figure is fixed here. Both sales have one unit
    // of the same product, so max() serves for either, and the unit cost is also the sale's total
    // cost.
    const double custo =
        admin->exec(QStringLiteral("SELECT max(doc_pro_custo_unitario)::float8 FROM documento_produto"))
            .rows[0][0]
            .toDouble();
    // The expected texts are formatted with the Brazilian locale, decimal comma included, whatever
    // the locale of the machine.
    const QLocale br(QLocale::Portuguese, QLocale::Brazil);
    EXPECT_EQ(celula(venda, W::cCustoTotal), br.toString(custo, 'f', 2));
    EXPECT_EQ(celula(venda, W::cLucro), br.toString(10 - custo, 'f', 2));
    // The margin is the profit as a percentage of the sale's total, not of the cost. With a cost
    // of 6.00 the profit would be 4,00 and the margin 40,00.
    EXPECT_EQ(celula(venda, W::cMargem), br.toString((1 - custo / 10) * 100, 'f', 2));
    const int rodape = 4;
    EXPECT_EQ(celula(rodape, 0), QStringLiteral("Total"));
    // Both sales are alike, so each sum is twice the value of one: 2 x 4,00 = 8,00 and 2 x 6,00 =
    // 12,00.
    const std::pair<int, const char *> somas[] = {
        {W::cAvista, "8,00"},   {W::cEntrada, "8,00"}, {W::cAPrazo, "12,00"},       {W::cSubTotal, "20,00"},
        {W::cDesconto, "0,00"}, {W::cTotal, "20,00"},  {W::cTotalRecebido, "8,00"},
    };
    for (const auto &[coluna, soma] : somas)
        EXPECT_EQ(celula(rodape, coluna), QString::fromLatin1(soma)) << coluna;
    EXPECT_EQ(celula(rodape, W::cLucro), br.toString(20 - 2 * custo, 'f', 2));
    // Leaves a picture of the window to look at; no check depends on it.
    w->grab().save(QStringLiteral("/tmp/acompanhamento_vendas_1366x768.png"));

    EXPECT_EQ(w->ExpandirTodas->text(), QStringLiteral("Expandir Todas"));
    EXPECT_EQ(w->RecolherTodas->text(), QStringLiteral("Recolher Todas"));
    // Collapsing hides the sales in rows 1 and 3 but does not remove them, so the row numbers stay
    // valid for the checks below.
    w->RecolherTodas->trigger();
    EXPECT_TRUE(w->grdVendas->isRowHidden(1));
    EXPECT_TRUE(w->grdVendas->isRowHidden(3));
    EXPECT_FALSE(w->grdVendas->isRowHidden(0)) << "the sellers' rows stay";
    EXPECT_FALSE(w->grdVendas->isRowHidden(rodape));
    w->ExpandirTodas->trigger();
    EXPECT_FALSE(w->grdVendas->isRowHidden(1));
    EXPECT_FALSE(w->grdVendas->isRowHidden(3));

    // The dates alone produce no filter text, even though both fields are filled.
    EXPECT_TRUE(w->filtroImpressao().isEmpty()) << "no seller chosen";
    // Only the name field is set and id_vendedor stays 0, so the printed filter is taken from the
    // text on screen.
    w->edPessoa->setText(QStringLiteral("OUTRO VENDEDOR"));
    // The dates come from the window's own fields, so the check holds on whatever day it runs.
    EXPECT_EQ(w->filtroImpressao(), QStringLiteral("Filtro: Vendedor(a) OUTRO VENDEDOR, Data Inicial: ") +
                                        w->edDataInicial->text() + QStringLiteral(", Data Final: ") +
                                        w->edDataFinal->text());
    w->close();
}
