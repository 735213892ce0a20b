// Returns of sold items on sales saved by the counter sale: the return document with its stock entry and credit,
// the limit per source item, the discount share and the missing series.
#include "core/catalogues/uCodigos.h"
#include "core/data/DBQuery.h"
#include "core/uFiltroGrade.h"
#include "core/unDmRelatorios.h"
#include "sales/tests/TesteVenda.h"
#include "sales/uEstornoRomaneio.h"
#include "sales/unEstornoRomaneio.h"
#include "sales/unPesquisaEstornoRomaneio.h"
#include "sales/unRelatoriosVenda.h"
#include "testing/RespostaAutomatica.h"
#include "testing/RespostaPesquisa.h"

#include <QApplication>
#include <QCheckBox>
#include <QKeyEvent>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTableView>
#include <QTableWidget>
#include <QTabWidget>
#include <QTest>

#include <gtest/gtest.h>

class EstornoRomaneioTest : public TTesteVenda
{
protected:
    void SetUp() override
    {
        TTesteVenda::SetUp();
        if (IsSkipped())
            return;
        sql(QStringLiteral("INSERT INTO tipo_operacao_numero (id_tipo_operacao, id_empresa, tip_ope_num_sequencia, "
                           "tip_ope_num_serie) SELECT :t, 1, 6, 1 WHERE NOT EXISTS (SELECT 1 FROM tipo_operacao_numero "
                           "WHERE id_tipo_operacao = :t AND id_empresa = 1)"),
            {P("t", kTipoOperacaoDevolucaoRomaneio)});
        sql(QStringLiteral("UPDATE tipo_operacao_numero SET tip_ope_num_sequencia = 6 WHERE id_tipo_operacao = :t AND "
                           "id_empresa = 1"),
            {P("t", kTipoOperacaoDevolucaoRomaneio)});
    }
    // The newest document of an operation (the sale just saved, the return just written).
    int ultimoDocumento(int operacao)
    {
        return inteiro(QStringLiteral("SELECT max(id) FROM documento WHERE id_operacao = :o"), {P("o", operacao)});
    }
    // A sale of 5 units at 10.00 with a 5.00 discount on the line, paid 45.00 in cash.
    int venda5()
    {
        a = produto(QStringLiteral("P-A"), 1, 10.00, 10);
        clienteDaVenda();
        TItemVenda i = item(a, 5, 10.00);
        i.desconto = Currency::fromText("5.00");
        i.valor_total = Currency::fromText("45.00");
        venda.itens = {i};
        venda.parcelas = {pagamento(1, 1, "45.00")};
        TGravaVenda g(venda, cab);
        EXPECT_FALSE(grava(g).has_value());
        return ultimoDocumento(kOperacaoRomaneio);
    }
    // Returns `quantidade` of the sale's only item; the refusal, or nothing and the new document in `id`.
    std::optional<QString> devolve(int origem, double quantidade, int &id)
    {
        TEstornoRomaneio e(kOperacaoDevolucaoRomaneio);
        QVector<TItemEstorno> itens;
        const std::optional<TOrigemEstorno> o = e.Carrega(origem, itens);
        EXPECT_TRUE(o.has_value());
        EXPECT_EQ(itens.size(), 1);
        if (!o || itens.isEmpty())
            return QStringLiteral("sem origem");
        itens[0].selecionado = true;
        itens[0].quantidade = quantidade;
        e.id_atendente = vendedor;
        return e.Grava(*o, itens, id);
    }
    double saldoLocal1()
    {
        return admin->exec(QStringLiteral("SELECT fn_produto_estoque_fisico_por_local(:p, 1)::float8"), {P("p", a.id)})
            .rows[0][0]
            .toDouble();
    }
    TProdutoTeste a;
};

TEST_F(EstornoRomaneioTest, ReturningTwoOfFiveWritesTheReturnItsStockEntryAndTheCredit)
{
    const int origem = venda5();
    ASSERT_EQ(saldoLocal1(), 5);
    int id = 0;
    ASSERT_EQ(devolve(origem, 2, id), std::nullopt);
    ASSERT_GT(id, 0);
    const TDBResult d = admin->exec(QStringLiteral("SELECT id_operacao, id_documento_referenciado, doc_numero, "
                                                   "doc_total::text, doc_conferido FROM documento WHERE id = :d"),
                                    {P("d", id)});
    EXPECT_EQ(d.rows[0][0].toInt(), kOperacaoDevolucaoRomaneio);
    EXPECT_EQ(d.rows[0][1].toInt(), origem);
    EXPECT_EQ(d.rows[0][2].toInt(), 7);
    // 2 x 10.00 less 2/5 of the line's 5.00 discount.
    EXPECT_EQ(d.rows[0][3].toString(), QStringLiteral("18.00"));
    EXPECT_TRUE(d.rows[0][4].toBool());
    EXPECT_EQ(valor(QStringLiteral("SELECT doc_pro_desconto::text || '/' || doc_pro_valor_total::text FROM "
                                   "documento_produto WHERE id_documento = %1")
                        .arg(id)),
              QStringLiteral("2.0000/18.0000"));
    EXPECT_EQ(saldoLocal1(), 7);
    EXPECT_EQ(valor(QStringLiteral("SELECT pes_cre_tipo || pes_cre_valor::text FROM pessoa_credito WHERE id_documento "
                                   "= %1")
                        .arg(id)),
              QStringLiteral("C18.00"));
    // Nothing posted in finance for a return.
    EXPECT_EQ(inteiro(QStringLiteral("SELECT count(*) FROM receber r JOIN documento_parcela p ON p.id = "
                                     "r.id_documento_parcela WHERE p.id_documento = %1")
                          .arg(id)),
              0);
    const TDBResult s = admin->exec(QStringLiteral("SELECT empresa, valor::text FROM fn_saldo_estorno_romaneio(:p, 0)"),
                                    {P("p", cliente)});
    EXPECT_EQ(s.rows.last()[0].toString(), QStringLiteral("SALDO FINAL"));
    EXPECT_EQ(s.rows.last()[1].toString(), QStringLiteral("18.00"));
}

// The returned item carries the sold unit price with its ten decimals into the price, cost and NF-e columns.
TEST_F(EstornoRomaneioTest, AReturnKeepsTheTenDecimalsOfTheSoldUnitPrice)
{
    a = produto(QStringLiteral("P-D"), 1, 1.00, 10);
    clienteDaVenda();
    TItemVenda i = item(a, 5, 1.00);
    i.valor_unitario = TDecimal::fromText("2.0000000005");
    i.valor_total = ValorLinha(5, i.valor_unitario);
    venda.itens = {i};
    venda.parcelas = {pagamento(1, 1, "10.00")};
    TGravaVenda g(venda, cab);
    ASSERT_FALSE(grava(g).has_value());
    const int origem = ultimoDocumento(kOperacaoRomaneio);
    int id = 0;
    ASSERT_EQ(devolve(origem, 3, id), std::nullopt);
    // 3 x 2.0000000005 = 6.0000000015, to the cent 6.00.
    EXPECT_EQ(valor(QStringLiteral("SELECT doc_pro_valor_unitario_bruto::text || '/' || doc_pro_custo_unitario::text "
                                   "|| '/' || doc_pro_valor_unitario_bruto_nfe::text || '/' || "
                                   "doc_pro_valor_total::numeric(15,2)::text FROM documento_produto WHERE "
                                   "id_documento = %1")
                        .arg(id)),
              QStringLiteral("2.0000000005/2.0000000005/2.0000000005/6.00"));
}

TEST_F(EstornoRomaneioTest, NoMoreThanWasNotYetReturnedCanGoBack)
{
    const int origem = venda5();
    int id = 0;
    ASSERT_EQ(devolve(origem, 2, id), std::nullopt);
    const int linhas = conta("SELECT count(*) FROM documento") + conta("SELECT count(*) FROM produto_movimento");
    const std::optional<QString> r = devolve(origem, 4, id);
    ASSERT_TRUE(r.has_value());
    EXPECT_EQ(*r, QStringLiteral("Quantidade inválida para o item P-A - PRODUTO P-A: o saldo a devolver é 3.000."));
    EXPECT_EQ(id, 0);
    EXPECT_EQ(conta("SELECT count(*) FROM documento") + conta("SELECT count(*) FROM produto_movimento"), linhas);
    // What is left still goes, and loads as the returnable quantity.
    TEstornoRomaneio e(kOperacaoDevolucaoRomaneio);
    QVector<TItemEstorno> itens;
    ASSERT_TRUE(e.Carrega(origem, itens).has_value());
    EXPECT_EQ(itens[0].quantidade, 3);
    EXPECT_EQ(itens[0].total, Currency::fromText("27.00"));
    EXPECT_EQ(devolve(origem, 3, id), std::nullopt);
    EXPECT_EQ(saldoLocal1(), 10);
}

// Two workstations load the same sale before either saves its return: the second one finds the units gone and
// writes nothing, rather than giving back (and crediting) units twice.
TEST_F(EstornoRomaneioTest, TheSecondOfTwoReturnsLoadedAtOnceFindsTheUnitsGoneAndWritesNothing)
{
    const int origem = venda5();
    TEstornoRomaneio primeira(kOperacaoDevolucaoRomaneio), segunda(kOperacaoDevolucaoRomaneio);
    QVector<TItemEstorno> itens1, itens2;
    const std::optional<TOrigemEstorno> o1 = primeira.Carrega(origem, itens1);
    const std::optional<TOrigemEstorno> o2 = segunda.Carrega(origem, itens2);
    ASSERT_TRUE(o1 && o2);
    ASSERT_EQ(itens1.size(), 1);
    ASSERT_EQ(itens2.size(), 1);
    for (auto *l : {&itens1, &itens2})
    {
        (*l)[0].selecionado = true;
        (*l)[0].quantidade = 4;
    }
    primeira.id_atendente = segunda.id_atendente = vendedor;
    int id1 = 0, id2 = 0;
    ASSERT_EQ(primeira.Grava(*o1, itens1, id1), std::nullopt);
    const int linhas = conta("SELECT count(*) FROM documento") + conta("SELECT count(*) FROM produto_movimento") +
                       conta("SELECT count(*) FROM pessoa_credito");
    const std::optional<QString> r = segunda.Grava(*o2, itens2, id2);
    ASSERT_TRUE(r.has_value());
    EXPECT_TRUE(r->contains(QStringLiteral("outro usuário")) && r->contains(QStringLiteral("1,000")))
        << r->toStdString();
    EXPECT_EQ(id2, 0);
    EXPECT_EQ(conta("SELECT count(*) FROM documento") + conta("SELECT count(*) FROM produto_movimento") +
                  conta("SELECT count(*) FROM pessoa_credito"),
              linhas);
    EXPECT_EQ(saldoLocal1(), 9);
}

TEST_F(EstornoRomaneioTest, AMissingSeriesStopsTheReturnWithAMessage)
{
    const int origem = venda5();
    sql(QStringLiteral("DELETE FROM tipo_operacao_numero WHERE id_tipo_operacao = :t AND id_empresa = 1"),
        {P("t", kTipoOperacaoDevolucaoRomaneio)});
    int id = 0;
    EXPECT_EQ(devolve(origem, 1, id), QStringLiteral("Série de numeração da devolução não cadastrada para a empresa."));
    EXPECT_EQ(inteiro(QStringLiteral("SELECT count(*) FROM documento WHERE id_operacao = :o"),
                      {P("o", kOperacaoDevolucaoRomaneio)}),
              0);
}

TEST_F(EstornoRomaneioTest, AReturnNeedsAnAttendantAndAnItem)
{
    const int origem = venda5();
    TEstornoRomaneio e(kOperacaoDevolucaoRomaneio);
    QVector<TItemEstorno> itens;
    const std::optional<TOrigemEstorno> o = e.Carrega(origem, itens);
    ASSERT_TRUE(o.has_value());
    int id = 0;
    EXPECT_EQ(e.Grava(*o, itens, id), QStringLiteral("Iten(s) selecionado(s) inválido."));
    itens[0].selecionado = true;
    EXPECT_EQ(e.Grava(*o, itens, id), QStringLiteral("Atendente selecionado inválido."));
    EXPECT_EQ(inteiro(QStringLiteral("SELECT count(*) FROM documento WHERE id_operacao = :o"),
                      {P("o", kOperacaoDevolucaoRomaneio)}),
              0);
}

TEST_F(EstornoRomaneioTest, TheListsOfTheReturnComeFromTheSourceAndThePeopleRegister)
{
    const int origem = venda5();
    const auto nomes = DadosEstorno::EmpresaEPessoa(origem);
    ASSERT_TRUE(nomes);
    EXPECT_EQ(nomes->first, valor(QStringLiteral("SELECT emp_nome FROM empresa WHERE id = 1")));
    EXPECT_EQ(nomes->second, valor(QStringLiteral("SELECT pes_nome FROM pessoa WHERE id = %1").arg(cliente)));
    EXPECT_FALSE(DadosEstorno::EmpresaEPessoa(origem + 1000));
    // Only persons both employee and salesperson attend a return; the customer is neither.
    bool achouVendedor = false;
    for (const auto &[id, nome] : DadosEstorno::Atendentes())
    {
        EXPECT_NE(id, cliente);
        achouVendedor = achouVendedor || id == vendedor;
    }
    EXPECT_TRUE(achouVendedor);
    for (const auto &[id, descricao] : DadosEstorno::Operacoes())
        EXPECT_TRUE(id == kOperacaoDevolucaoRomaneio || id == kOperacaoDevolucaoEntrada) << descricao.toStdString();

    int devolucao = 0;
    ASSERT_EQ(devolve(origem, 2, devolucao), std::nullopt);
    TDBQuery q(DM->unConn);
    DadosEstorno::AbreHistorico(q, 0, 1);
    ASSERT_EQ(q.recordCount(), 2);
    q.last();
    EXPECT_EQ(q.value(QStringLiteral("empresa")).toString(), QStringLiteral("SALDO FINAL"));
    EXPECT_EQ(q.value(QStringLiteral("valor")).toDouble(), 18.0);
    // Company 2 had no return: nothing but a zero balance.
    DadosEstorno::AbreHistorico(q, 0, 2);
    ASSERT_GE(q.recordCount(), 1);
    q.last();
    EXPECT_EQ(q.value(QStringLiteral("valor")).toDouble(), 0.0);
    EXPECT_LE(q.recordCount(), 1);
}

// A supplier's unit text names a unit by its abbreviation first, then by its description; else "UN".
TEST_F(EstornoRomaneioTest, TheSuppliersUnitTextNamesAUnitByAbbreviationThenDescription)
{
    // 9102's description is 9101's abbreviation: the abbreviation wins.
    admin->exec(QStringLiteral("INSERT INTO unidade_medida (id, uni_sigla, uni_descricao) VALUES (9101, 'CXA', "
                               "'CAIXA GRANDE'), (9102, 'CXG', 'CXA')"));
    TdfmEstornoRomaneio w;
    const struct
    {
        const char *texto;
        int id;
    } casos[] = {{"CXA", 9101}, {"CAIXA GRANDE", 9101}, {"CXG", 9102}, {"NAO EXISTE", 2}, {"", 2}};
    for (const auto &c : casos)
        EXPECT_EQ(w.Verifica_Unidade(QString::fromUtf8(c.texto)), c.id) << c.texto;
}

TEST_F(EstornoRomaneioTest, TheReturnWindowReturnsTheMarkedQuantityAndTheHistoryShowsTheCredit)
{
    const int origem = venda5();
    auto *w = new TdfmEstornoRomaneio;
    w->show();
    w->cbOperacao->setCurrentIndex(w->cbOperacao->findData(kOperacaoDevolucaoRomaneio));
    ASSERT_GE(w->cbOperacao->currentIndex(), 0);
    w->CarregaOrigem(origem);
    ASSERT_EQ(w->grdItens->rowCount(), 1);
    EXPECT_EQ(w->edDocumento->text(), QStringLiteral("15"));
    w->grdItens->item(0, 0)->setCheckState(Qt::Checked);
    w->grdItens->item(0, 6)->setText(QStringLiteral("2"));
    EXPECT_EQ(w->lblSelecionados->text(), QStringLiteral("1"));
    EXPECT_EQ(w->lblTotal->text(), QStringLiteral("18,00"));
    w->cbAtendente->setCurrentIndex(w->cbAtendente->findData(vendedor));
    {
        TRespostaAutomatica sim(mrYes);
        w->BtnConfirmaClick();
        EXPECT_TRUE(
            sim.textos.contains(QStringLiteral("Documento de Devolução Gerado! Procedimento executado com sucesso.")))
            << sim.textos.join(QLatin1Char('|')).toStdString();
    }
    EXPECT_EQ(inteiro(QStringLiteral("SELECT count(*) FROM documento WHERE id_operacao = :o AND doc_total = 18"),
                      {P("o", kOperacaoDevolucaoRomaneio)}),
              1);
    w->close();

    auto *h = new TdfmPesquisaEstornoRomaneio;
    EXPECT_EQ(h->windowTitle(), QStringLiteral("..::| Histórico Estorno de Romaneio |::.."));
    ASSERT_EQ(h->pcHistorico->count(), 1);
    EXPECT_EQ(h->pcHistorico->tabText(0), QStringLiteral("Histórico"));
    EXPECT_TRUE(h->pcHistorico->widget(0)->isAncestorOf(h->grdHistorico)) << "the list lives in the tab";
    h->show();
    h->btnBuscarClick();
    ASSERT_EQ(h->qrHistorico->recordCount(), 2);
    h->qrHistorico->last();
    EXPECT_EQ(h->qrHistorico->value(QStringLiteral("empresa")).toString(), QStringLiteral("SALDO FINAL"));
    EXPECT_EQ(h->qrHistorico->value(QStringLiteral("valor")).toDouble(), 18.0);
    // The filter row under the titles: the company column's text leaves the balance row alone in view.
    ASSERT_GE(h->filtroHistorico->filtros.size(), 1);
    h->filtroHistorico->filtros[0]->setText(QStringLiteral("saldo"));
    EXPECT_FALSE(h->filtroHistorico->Visivel(0));
    EXPECT_TRUE(h->filtroHistorico->Visivel(1));
    h->filtroHistorico->filtros[0]->clear();
    EXPECT_TRUE(h->filtroHistorico->Visivel(0));
    h->close();
}

TEST_F(EstornoRomaneioTest, TheReturnsNfeIsGeneratedUnqueuedAfterTheCommitWhenAsked)
{
    const int origem = venda5();
    struct Caso
    {
        const char *nome;
        bool destinatario;
        bool falha;
        int devolucoes; // returns written
        const char *mensagem;
    };
    const Caso casos[] = {
        {"recipient refused: nothing written", false, false, 0, ""},
        {"generated in edition, not queued", true, false, 1, ""},
        {"a failing generation keeps the return", true, true, 2,
         "Ocorreu uma falha ao gerar a NFe referente ao documento de devolução, Motivo... sem certificado"},
    };
    for (const Caso &c : casos)
    {
        SCOPED_TRACE(c.nome);
        QVector<std::tuple<int, int, bool, int>> chamadas;
        ServicosVenda().VerificaDestinatarioNFE = [&](const QString &modelo, int endereco) {
            EXPECT_EQ(modelo, QStringLiteral("55"));
            EXPECT_EQ(endereco, enderecoCliente);
            return c.destinatario;
        };
        ServicosVenda().GerarNotaFiscal = [&](int d, int operacao, bool fila, int grupo, int &) -> bool {
            chamadas.push_back({d, operacao, fila, grupo});
            if (c.falha)
                throw std::runtime_error("sem certificado");
            return true;
        };
        auto *w = new TdfmEstornoRomaneio;
        w->show();
        w->cbOperacao->setCurrentIndex(w->cbOperacao->findData(kOperacaoDevolucaoRomaneio));
        w->CarregaOrigem(origem);
        ASSERT_EQ(w->grdItens->rowCount(), 1);
        w->grdItens->item(0, 0)->setCheckState(Qt::Checked);
        w->grdItens->item(0, 6)->setText(QStringLiteral("1"));
        w->cbAtendente->setCurrentIndex(w->cbAtendente->findData(vendedor));
        w->chkNFe->setChecked(true);
        {
            TRespostaAutomatica sim(mrYes);
            w->BtnConfirmaClick();
            if (*c.mensagem)
            {
                EXPECT_TRUE(sim.textos.contains(QString::fromUtf8(c.mensagem))) << sim.textos.join('|').toStdString();
            }
        }
        EXPECT_EQ(inteiro(QStringLiteral("SELECT count(*) FROM documento WHERE id_operacao = :o"),
                          {P("o", kOperacaoDevolucaoRomaneio)}),
                  c.devolucoes);
        if (c.destinatario)
            EXPECT_EQ(chamadas, (QVector<std::tuple<int, int, bool, int>>{
                                    {ultimoDocumento(kOperacaoDevolucaoRomaneio), 10, false, 0}}));
        else
            EXPECT_TRUE(chamadas.isEmpty());
        w->close();
    }
}

TEST_F(EstornoRomaneioTest, TheSaveRefusesASourceWithoutCompanyPersonEmissionValueOrSeller)
{
    const int origem = venda5();
    struct Caso
    {
        int operacao;
        std::function<void(TOrigemEstorno &)> estraga;
        const char *recusa;
    };
    const Caso casos[] = {
        {kOperacaoDevolucaoRomaneio, [](TOrigemEstorno &o) { o.id_empresa = 0; },
         "Seleção de empresa origem obrigatório."},
        {kOperacaoDevolucaoRomaneio, [](TOrigemEstorno &o) { o.id_pessoa = 0; },
         "Seleção de pessoa origem obrigatório."},
        {kOperacaoDevolucaoRomaneio, [](TOrigemEstorno &o) { o.emissao = QDateTime(); },
         "Data de emissão de romaneio origem obrigatório."},
        {kOperacaoDevolucaoEntrada, [](TOrigemEstorno &o) { o.doc_total = Currency(); }, "Valor inválido."},
        {kOperacaoDevolucaoRomaneio, [](TOrigemEstorno &o) { o.vendedor.clear(); },
         "Vendedor de romaneio origem obrigatório."},
    };
    for (const Caso &c : casos)
    {
        SCOPED_TRACE(c.recusa);
        TEstornoRomaneio carga(kOperacaoDevolucaoRomaneio);
        QVector<TItemEstorno> itens;
        std::optional<TOrigemEstorno> o = carga.Carrega(origem, itens);
        ASSERT_TRUE(o.has_value());
        ASSERT_TRUE(o->emissao.isValid());
        c.estraga(*o);
        TEstornoRomaneio e(c.operacao);
        e.id_pessoa_destino = o->id_pessoa > 0 ? o->id_pessoa : cliente;
        e.id_pessoa_endereco_destino = o->id_pessoa_endereco;
        e.id_atendente = vendedor;
        itens[0].selecionado = true;
        itens[0].quantidade = 1;
        int id = 0;
        EXPECT_EQ(e.Grava(*o, itens, id), QString::fromUtf8(c.recusa));
        EXPECT_FALSE(TituloRecusaEstorno(QString::fromUtf8(c.recusa)).isEmpty());
    }
    EXPECT_EQ(inteiro(QStringLiteral("SELECT count(*) FROM documento WHERE id_operacao IN (:romaneio, :entrada)"),
                      {P("romaneio", kOperacaoDevolucaoRomaneio), P("entrada", kOperacaoDevolucaoEntrada)}),
              0);
}

TEST_F(EstornoRomaneioTest, TheWindowChecksWhatItShowsInOrderAndTitlesEachRefusal)
{
    const int origem = venda5();
    auto *w = new TdfmEstornoRomaneio;
    w->show();
    EXPECT_EQ(w->windowTitle(), QStringLiteral("..::| Devolução |::.."));
    struct Caso
    {
        int operacao;
        QLineEdit *campo; // emptied after loading
        const char *mensagem;
        const char *titulo;
    };
    const Caso casos[] = {
        {kOperacaoDevolucaoRomaneio, w->edEmpresa, "Seleção de empresa origem obrigatório.", "seleção de empresa."},
        {kOperacaoDevolucaoRomaneio, w->edPessoa, "Seleção de pessoa origem obrigatório.", "seleção de pessoa."},
        {kOperacaoDevolucaoRomaneio, w->edDocumento, "Seleção de romaneio origem obrigatório.", "seleção de romaneio."},
        {kOperacaoDevolucaoRomaneio, w->edEmissao, "Data de emissão de romaneio origem obrigatório.",
         "seleção de romaneio."},
        {kOperacaoDevolucaoEntrada, w->edValor, "Valor inválido.", "seleção de romaneio."},
        {kOperacaoDevolucaoRomaneio, w->edVendedor, "Vendedor de romaneio origem obrigatório.", "seleção de romaneio."},
        {kOperacaoDevolucaoRomaneio, w->edPessoaDestino, "Seleção de pessoa destino obrigatório.",
         "seleção de pessoa."},
        {kOperacaoDevolucaoRomaneio, w->edEnderecoDestino, "Seleção de endereço pessoa destino obrigatório.",
         "seleção de endereço."},
    };
    for (const Caso &c : casos)
    {
        SCOPED_TRACE(c.mensagem);
        w->cbOperacao->setCurrentIndex(w->cbOperacao->findData(kOperacaoDevolucaoRomaneio));
        w->CarregaOrigem(origem);
        ASSERT_EQ(w->grdItens->rowCount(), 1);
        EXPECT_FALSE(w->edEmissao->text().isEmpty());
        EXPECT_EQ(w->id_pessoa_destino, cliente);
        EXPECT_EQ(w->id_endereco_destino, enderecoCliente);
        EXPECT_TRUE(w->edEnderecoDestino->text().startsWith(QStringLiteral("ENDERECO ")));
        w->grdItens->item(0, 0)->setCheckState(Qt::Checked);
        w->cbAtendente->setCurrentIndex(w->cbAtendente->findData(vendedor));
        if (c.operacao != kOperacaoDevolucaoRomaneio)
        {
            const int i = w->cbOperacao->findData(c.operacao);
            ASSERT_GE(i, 0);
            w->cbOperacao->setCurrentIndex(i);
        }
        c.campo->clear();
        TRespostaAutomatica sim(mrYes);
        w->BtnConfirmaClick();
        ASSERT_FALSE(sim.textos.isEmpty());
        EXPECT_EQ(sim.textos.first(), QString::fromUtf8(c.mensagem));
        EXPECT_EQ(sim.titulos.first(), QString::fromUtf8(c.titulo));
        EXPECT_EQ(sim.textos.size(), 1) << sim.textos.join('|').toStdString();
    }
    EXPECT_EQ(inteiro(QStringLiteral("SELECT count(*) FROM documento WHERE id_operacao IN (:romaneio, :entrada)"),
                      {P("romaneio", kOperacaoDevolucaoRomaneio), P("entrada", kOperacaoDevolucaoEntrada)}),
              0);
    w->close();
}

TEST_F(EstornoRomaneioTest, DeleteEmptiesAFilterOfTheHistory)
{
    auto *h = new TdfmPesquisaEstornoRomaneio;
    h->show();
    h->edPessoa->setText(QStringLiteral("CLIENTE"));
    h->id_pessoa = cliente;
    h->edEmpresa->setText(QStringLiteral("EMPRESA"));
    h->id_empresa = 1;
    QKeyEvent apaga(QEvent::KeyPress, Qt::Key_Delete, Qt::NoModifier);
    QApplication::sendEvent(h->edPessoa, &apaga);
    EXPECT_TRUE(h->edPessoa->text().isEmpty());
    EXPECT_EQ(h->id_pessoa, 0);
    EXPECT_EQ(h->edEmpresa->text(), QStringLiteral("EMPRESA")) << "the other filter stays";
    EXPECT_EQ(h->id_empresa, 1);
    h->close();
}

TEST_F(EstornoRomaneioTest, TheReturnGridShowsTheNoteFiguresAndItsFooterAndClearingKeepsTheMemo)
{
    const int origem = venda5();
    auto *w = new TdfmEstornoRomaneio;
    w->resize(1366, 768);
    w->show();
    w->cbOperacao->setCurrentIndex(w->cbOperacao->findData(kOperacaoDevolucaoRomaneio));
    w->CarregaOrigem(origem);
    ASSERT_EQ(w->grdItens->rowCount(), 1);
    QStringList titulos;
    for (int c = 10; c < w->grdItens->columnCount(); ++c)
        titulos << w->grdItens->horizontalHeaderItem(c)->text();
    EXPECT_EQ(titulos,
              (QStringList{QStringLiteral("Conversão"), QStringLiteral("Qtd. Nota"), QStringLiteral("Unitário Nota")}));
    const auto linha = [w] {
        QStringList t;
        for (int c = 9; c < w->grdItens->columnCount(); ++c)
            t << w->grdItens->item(0, c)->text();
        return t;
    };
    // A sale return: the note takes the returned quantity at the sold price, factor 1.
    EXPECT_EQ(linha(), (QStringList{QStringLiteral("45,00"), QStringLiteral("1,000"), QStringLiteral("5,000"),
                                    QStringLiteral("10,00")}));
    EXPECT_EQ(w->lblSomaItens->text(), QStringLiteral("45,00")) << "the footer sums every row, selected or not";
    EXPECT_EQ(w->lblTotal->text(), QStringLiteral("0,00"));
    w->grdItens->item(0, 6)->setText(QStringLiteral("2"));
    EXPECT_EQ(linha(), (QStringList{QStringLiteral("18,00"), QStringLiteral("1,000"), QStringLiteral("2,000"),
                                    QStringLiteral("10,00")}));
    EXPECT_EQ(w->lblSomaItens->text(), QStringLiteral("18,00"));
    w->grab().save(QStringLiteral("/tmp/devolucao_grade.png"));

    // Clearing empties the source and the NF-e choice, not the memo.
    w->mmObservacao->setPlainText(QStringLiteral("TROCA POR DEFEITO"));
    w->chkNFe->setChecked(true);
    w->Limpar();
    EXPECT_EQ(w->grdItens->rowCount(), 0);
    EXPECT_EQ(w->lblSomaItens->text(), QStringLiteral("0,00"));
    EXPECT_FALSE(w->chkNFe->isChecked());
    EXPECT_EQ(w->mmObservacao->toPlainText(), QStringLiteral("TROCA POR DEFEITO"));
    w->close();
}

// The grid carries each product's manufacturer code and unit beside its code, editable but written nowhere; its
// filter row hides the rows that do not hold the typed texts; a typed total or note figure gives way to the row's
// recomputation, so what is written always follows quantity, unit price and discount.
TEST_F(EstornoRomaneioTest, TheReturnGridShowsManufacturerCodeAndUnitAndItsFilterRowHidesRows)
{
    a = produto(QStringLiteral("P-A"), 1, 10.00, 10);
    const TProdutoTeste b = produto(QStringLiteral("P-B"), 1, 4.00, 10);
    sql(QStringLiteral("UPDATE produto SET pro_codigo_fabricante = 'FAB-111' WHERE id = :p"), {P("p", a.id)});
    sql(QStringLiteral("UPDATE produto SET pro_codigo_fabricante = 'FAB-222', id_unidade_medida = 1 WHERE id = :p"),
        {P("p", b.id)});
    clienteDaVenda();
    venda.itens = {item(a, 2, 10.00), item(b, 3, 4.00)};
    venda.parcelas = {pagamento(1, 1, "32.00")};
    TGravaVenda g(venda, cab);
    ASSERT_FALSE(grava(g).has_value());
    const int origem = ultimoDocumento(kOperacaoRomaneio);

    auto *w = new TdfmEstornoRomaneio;
    w->resize(1366, 768);
    w->show();
    w->cbOperacao->setCurrentIndex(w->cbOperacao->findData(kOperacaoDevolucaoRomaneio));
    w->CarregaOrigem(origem);
    ASSERT_EQ(w->grdItens->rowCount(), 2);
    QTableWidget *g2 = w->grdItens;
    EXPECT_EQ(g2->horizontalHeaderItem(3)->text(), QStringLiteral("Cód. Fabricante"));
    EXPECT_EQ(g2->horizontalHeaderItem(4)->text(), QStringLiteral("Unidade"));
    const auto unidade = [g2](int r) { return qobject_cast<QComboBox *>(g2->cellWidget(r, 4)); };
    ASSERT_TRUE(unidade(0) && unidade(1));
    EXPECT_EQ(g2->item(0, 3)->text(), QStringLiteral("FAB-111"));
    EXPECT_EQ(unidade(0)->currentText(), QStringLiteral("UN"));
    EXPECT_EQ(g2->item(1, 3)->text(), QStringLiteral("FAB-222"));
    EXPECT_EQ(unidade(1)->currentText(), QStringLiteral("KG")) << "a sale return shows the product's own unit";
    EXPECT_TRUE(g2->item(0, 3)->flags().testFlag(Qt::ItemIsEditable));
    for (int c : {9, 10, 11, 12})
        EXPECT_TRUE(g2->item(0, c)->flags().testFlag(Qt::ItemIsEditable)) << "the total and the note's columns " << c;
    w->grab().save(QStringLiteral("/tmp/devolucao_fabricante.png"));

    // The filter row: by manufacturer code, then by unit (the unit chosen in the cell is what it finds).
    // The footer sums the rows left in view: 20,00 and 12,00.
    struct Caso
    {
        int coluna;
        const char *texto;
        bool linha0, linha1;
        const char *rodape;
    };
    const Caso casos[] = {{3, "222", false, true, "12,00"},
                          {3, "fab", true, true, "32,00"},
                          {4, "kg", false, true, "12,00"},
                          {4, "", true, true, "32,00"}};
    for (const Caso &c : casos)
    {
        SCOPED_TRACE(std::to_string(c.coluna) + " " + c.texto);
        w->filtroItens->filtros[3]->clear();
        w->filtroItens->filtros[4]->clear();
        w->filtroItens->filtros[c.coluna]->setText(QString::fromUtf8(c.texto));
        EXPECT_EQ(w->filtroItens->Visivel(0), c.linha0);
        EXPECT_EQ(w->filtroItens->Visivel(1), c.linha1);
        EXPECT_EQ(w->lblSomaItens->text(), QString::fromLatin1(c.rodape));
    }
    unidade(0)->setCurrentIndex(unidade(0)->findText(QStringLiteral("KG")));
    QApplication::processEvents();
    w->filtroItens->filtros[4]->setText(QStringLiteral("KG"));
    EXPECT_TRUE(w->filtroItens->Visivel(0)) << "the first row's unit was changed to KG";
    w->filtroItens->filtros[4]->clear();

    // Marking every row counts the hidden ones too: the filter only hides.
    w->filtroItens->filtros[3]->setText(QStringLiteral("111"));
    w->ckMarcaTodos->click();
    EXPECT_EQ(w->lblSelecionados->text(), QStringLiteral("2"));
    EXPECT_EQ(w->lblTotal->text(), QStringLiteral("32,00"));
    EXPECT_EQ(w->lblSomaItens->text(), QStringLiteral("20,00"));
    w->filtroItens->filtros[3]->clear();

    // A typed manufacturer code stays; a typed total or note quantity is recomputed from the row's figures.
    g2->item(1, 3)->setText(QStringLiteral("OUTRO"));
    EXPECT_EQ(g2->item(1, 3)->text(), QStringLiteral("OUTRO"));
    g2->item(1, 9)->setText(QStringLiteral("99,00"));
    EXPECT_EQ(g2->item(1, 9)->text(), QStringLiteral("12,00"));
    g2->item(1, 11)->setText(QStringLiteral("7"));
    EXPECT_EQ(g2->item(1, 11)->text(), QStringLiteral("3,000"));
    EXPECT_EQ(g2->item(1, 3)->text(), QStringLiteral("OUTRO")) << "the recomputation keeps the typed code";
    EXPECT_EQ(unidade(0)->currentText(), QStringLiteral("KG")) << "and the chosen unit";
    EXPECT_EQ(w->lblTotal->text(), QStringLiteral("32,00"));
    w->close();
}

// The unit of a row cannot be read: the failure is told and the row loads without manufacturer code or unit.
TEST_F(EstornoRomaneioTest, AFailingUnitLookUpIsToldAndTheRowStillLoads)
{
    const int origem = venda5();
    auto *w = new TdfmEstornoRomaneio;
    w->show();
    w->cbOperacao->setCurrentIndex(w->cbOperacao->findData(kOperacaoDevolucaoRomaneio));
    sql("ALTER TABLE produto_pessoa RENAME TO produto_pessoa_fora");
    {
        TRespostaAutomatica ok;
        w->CarregaOrigem(origem);
        ASSERT_EQ(ok.textos.size(), 1);
        EXPECT_TRUE(
            ok.textos[0].startsWith(QStringLiteral("Ocorreu uma falha ao Checar a Unidade de Medida Original. ")))
            << ok.textos[0].toStdString();
    }
    sql("ALTER TABLE produto_pessoa_fora RENAME TO produto_pessoa");
    ASSERT_EQ(w->grdItens->rowCount(), 1);
    EXPECT_EQ(w->edDocumento->text(), QStringLiteral("15"));
    EXPECT_TRUE(w->grdItens->item(0, 3)->text().isEmpty());
    auto *unidade = qobject_cast<QComboBox *>(w->grdItens->cellWidget(0, 4));
    ASSERT_TRUE(unidade);
    EXPECT_EQ(unidade->currentIndex(), -1);
    // Read again once the look-up works.
    w->CarregaOrigem(origem);
    EXPECT_EQ(qobject_cast<QComboBox *>(w->grdItens->cellWidget(0, 4))->currentText(), QStringLiteral("UN"));
    w->close();
}

// A return to a supplier whose conversion cannot be read: each row loads one to one, and the window tells it.
TEST_F(EstornoRomaneioTest, AFailingConversionLookUpLoadsTheRowWithFactorOneAndIsTold)
{
    const int origem = venda5();
    // The source stands for a goods entry of the same customer as supplier.
    sql(QStringLiteral("UPDATE documento SET id_operacao = :op WHERE id = :d"),
        {P("op", kOperacaoEntradaNfe), P("d", origem)});
    sql(QStringLiteral("INSERT INTO produto_pessoa (id, id_produto, id_pessoa, pro_pes_conversao_quantidade) SELECT "
                       "(SELECT COALESCE(max(id), 0) + 1 FROM produto_pessoa), :p, "
                       "pe.id_pessoa, 4 FROM documento d JOIN pessoa_endereco pe ON pe.id = d.id_pessoa_endereco "
                       "WHERE d.id = :d"),
        {P("p", a.id), P("d", origem)});
    {
        TEstornoRomaneio e(kOperacaoDevolucaoEntrada);
        QVector<TItemEstorno> itens;
        ASSERT_TRUE(e.Carrega(origem, itens).has_value());
        ASSERT_EQ(itens.size(), 1);
        EXPECT_DOUBLE_EQ(itens[0].quantidade_conversao, 4.0) << "the supplier's factor, when it can be read";
        EXPECT_TRUE(e.Avisos.isEmpty());
    }
    sql("ALTER TABLE produto_pessoa RENAME TO produto_pessoa_fora");
    TEstornoRomaneio e(kOperacaoDevolucaoEntrada);
    QVector<TItemEstorno> itens;
    const std::optional<TOrigemEstorno> o = e.Carrega(origem, itens);
    auto *w = new TdfmEstornoRomaneio;
    w->show();
    w->cbOperacao->setCurrentIndex(w->cbOperacao->findData(kOperacaoDevolucaoEntrada));
    QStringList textos;
    {
        TRespostaAutomatica ok;
        w->CarregaOrigem(origem);
        textos = ok.textos;
    }
    sql("ALTER TABLE produto_pessoa_fora RENAME TO produto_pessoa");
    ASSERT_TRUE(o.has_value()) << "the source document loads";
    ASSERT_EQ(itens.size(), 1);
    EXPECT_DOUBLE_EQ(itens[0].quantidade_conversao, 1.0);
    EXPECT_DOUBLE_EQ(itens[0].quantidade, 5.0);
    ASSERT_EQ(e.Avisos.size(), 1);
    EXPECT_TRUE(e.Avisos[0].startsWith(QStringLiteral("Ocorreu uma falha ao checar conversão de produto. ")))
        << e.Avisos[0].toStdString();
    ASSERT_FALSE(textos.isEmpty());
    EXPECT_TRUE(textos[0].startsWith(QStringLiteral("Ocorreu uma falha ao checar conversão de produto. ")))
        << textos[0].toStdString();
    EXPECT_FALSE(textos.join(QLatin1Char('|')).contains(QStringLiteral("carregar os dados romaneio")))
        << "the load itself did not fail";
    ASSERT_EQ(w->grdItens->rowCount(), 1);
    EXPECT_EQ(w->edDocumento->text(), QStringLiteral("15"));
    w->close();
}

TEST_F(EstornoRomaneioTest, F10SearchesExceptWhileTheGridHasTheFocus)
{
    const int origem = venda5();
    TRespostaPesquisa resposta;
    int pesquisas = 0;
    TdfmPesquisar::exibe = [&pesquisas](TdfmPesquisar *) {
        ++pesquisas;
        return int(QDialog::Rejected);
    };
    auto *w = new TdfmEstornoRomaneio;
    w->show();
    w->activateWindow();
    QApplication::processEvents();
    w->cbOperacao->setCurrentIndex(w->cbOperacao->findData(kOperacaoDevolucaoRomaneio));
    w->CarregaOrigem(origem);
    ASSERT_EQ(w->grdItens->rowCount(), 1);
    w->grdItens->setFocus();
    QApplication::processEvents();
    QTest::keyClick(w->grdItens, Qt::Key_F10);
    QTest::keyClick(w->grdItens, Qt::Key_Escape);
    EXPECT_EQ(pesquisas, 0);
    EXPECT_TRUE(w->isVisible()) << "Esc in the grid is the grid's";
    EXPECT_EQ(w->grdItens->rowCount(), 1) << "the loaded source stays";
    w->cbAtendente->setFocus();
    QApplication::processEvents();
    QTest::keyClick(w->cbAtendente, Qt::Key_F10);
    EXPECT_EQ(pesquisas, 1);
    w->close();
}

// A quantity no amount can hold is told with its lead-in; the row keeps the figures it had and the window goes on.
TEST_F(EstornoRomaneioTest, AQuantityBeyondTheAmountsIsToldAndTheRowKeepsItsFigures)
{
    const int origem = venda5();
    auto *w = new TdfmEstornoRomaneio;
    w->show();
    w->cbOperacao->setCurrentIndex(w->cbOperacao->findData(12));
    w->CarregaOrigem(origem);
    ASSERT_EQ(w->grdItens->rowCount(), 1);
    w->grdItens->item(0, 6)->setText(QStringLiteral("2"));
    const QString total = w->grdItens->item(0, 9)->text();
    for (const char *quantidade : {"1e300", "inf"})
    {
        TRespostaAutomatica ok;
        w->grdItens->item(0, 6)->setText(QString::fromLatin1(quantidade));
        ASSERT_EQ(ok.textos.size(), 1) << quantidade;
        EXPECT_TRUE(ok.textos[0].startsWith(QStringLiteral(
            "Ocorreu uma falha ao verificar conversão do(s) iten(s) selecionado no formulário, Motivo... ")))
            << ok.textos[0].toStdString();
        EXPECT_EQ(w->grdItens->item(0, 6)->text(), QStringLiteral("2,000")) << quantidade;
        EXPECT_EQ(w->grdItens->item(0, 9)->text(), total) << quantidade;
    }
    w->grdItens->item(0, 6)->setText(QStringLiteral("1"));
    EXPECT_EQ(w->grdItens->item(0, 9)->text(), QStringLiteral("9,00"));
    w->close();
}

// Clearing reads the attendants again: one registered while the window was open is offered, the chosen one stays
// chosen, and so does the operation.
TEST_F(EstornoRomaneioTest, ClearingOffersTheAttendantsRegisteredMeanwhileAndKeepsTheChoices)
{
    auto *w = new TdfmEstornoRomaneio;
    w->show();
    w->cbOperacao->setCurrentIndex(w->cbOperacao->findData(17));
    ASSERT_EQ(w->cbAtendente->currentIndex(), -1);
    w->Limpar();
    EXPECT_EQ(w->cbAtendente->currentIndex(), -1) << "no attendant until one is chosen";
    w->cbAtendente->setCurrentIndex(w->cbAtendente->findData(vendedor));
    ASSERT_EQ(w->cbAtendente->findData(cliente), -1);
    sql(QStringLiteral("UPDATE pessoa SET pes_funcionario = true, pes_vendedor = true WHERE id = %1").arg(cliente));
    w->Limpar();
    EXPECT_NE(w->cbAtendente->findData(cliente), -1);
    EXPECT_EQ(w->cbAtendente->currentData().toInt(), vendedor);
    EXPECT_EQ(w->cbOperacao->currentData().toInt(), 17);
    w->close();
}

TEST_F(EstornoRomaneioTest, AFailingLoadIsToldWithItsLeadInAndLeavesTheWindowEmpty)
{
    const int origem = venda5();
    auto *w = new TdfmEstornoRomaneio;
    w->show();
    w->cbOperacao->setCurrentIndex(w->cbOperacao->findData(kOperacaoDevolucaoRomaneio));
    // The fiscal link table gone for a moment: the source cannot be read.
    sql("ALTER TABLE liga_documento_nfe RENAME TO liga_documento_nfe_fora");
    {
        TRespostaAutomatica ok;
        w->CarregaOrigem(origem);
        ASSERT_EQ(ok.textos.size(), 1);
        EXPECT_TRUE(ok.textos[0].startsWith(
            QStringLiteral("Ocorreu uma falha ao carregar os dados romaneio ao formulário, Motivo... ")))
            << ok.textos[0].toStdString();
    }
    sql("ALTER TABLE liga_documento_nfe_fora RENAME TO liga_documento_nfe");
    EXPECT_EQ(w->grdItens->rowCount(), 0);
    EXPECT_TRUE(w->edDocumento->text().isEmpty());
    // The window goes on working once the source can be read.
    w->CarregaOrigem(origem);
    EXPECT_EQ(w->grdItens->rowCount(), 1);
    w->close();
}

// "Confirmar ?" without an attendant says why, and with nobody to choose, who can be one; the balance reads as
// quantities read in Brazil ("5,000" five units, never "5.000").
TEST_F(EstornoRomaneioTest, ConfirmingWithoutAnAttendantSaysWhyAndTheBalanceReadsAsUnits)
{
    const int origem = venda5();
    for (const bool semAtendentes : {false, true})
    {
        SCOPED_TRACE(semAtendentes ? "nobody can attend" : "an attendant not chosen");
        if (semAtendentes)
            sql("UPDATE pessoa SET pes_vendedor = false");
        auto *w = new TdfmEstornoRomaneio;
        w->show();
        EXPECT_EQ(w->cbAtendente->count() == 0, semAtendentes);
        w->cbOperacao->setCurrentIndex(w->cbOperacao->findData(kOperacaoDevolucaoRomaneio));
        w->CarregaOrigem(origem);
        ASSERT_EQ(w->grdItens->rowCount(), 1);
        int saldo = -1;
        for (int c = 0; c < w->grdItens->columnCount(); ++c)
            if (w->grdItens->horizontalHeaderItem(c)->text() == QLatin1String("Saldo"))
                saldo = c;
        ASSERT_GE(saldo, 0);
        EXPECT_EQ(w->grdItens->item(0, saldo)->text(), QStringLiteral("5,000"));
        w->grdItens->item(0, 0)->setCheckState(Qt::Checked);
        TRespostaAutomatica resposta(mrYes);
        w->btnConfirma->click();
        ASSERT_EQ(resposta.textos.size(), 1) << resposta.textos.join('|').toStdString();
        const QString esperado =
            semAtendentes ? QStringLiteral("Atendente selecionado inválido.\nNenhuma pessoa pode ser escolhida como "
                                           "atendente: marque \"Funcionário\" e \"Vendedor\" no cadastro de quem "
                                           "atende e abra a devolução de novo.")
                          : QStringLiteral("Atendente selecionado inválido.");
        EXPECT_EQ(resposta.textos.first(), esperado);
        EXPECT_EQ(resposta.titulos.first(), QStringLiteral("seleção de Atendente."));
        w->close();
    }
    EXPECT_EQ(inteiro(QStringLiteral("SELECT count(*) FROM documento WHERE id_operacao = :o"),
                      {P("o", kOperacaoDevolucaoRomaneio)}),
              0);
}

// The history's search: no company chosen reads company 1, a chosen company only its movements; the second copy
// prints the return document of a listed movement and nothing for a balance row; Esc closes the window.
TEST_F(EstornoRomaneioTest, TheHistoryReadsCompanyOneUnlessOneIsChosenAndReprintsOnlyADocumentRow)
{
    const int origem = venda5();
    int id = 0;
    ASSERT_FALSE(devolve(origem, 2, id).has_value());
    TDmRelatorios relatorios;
    TRelatoriosVenda provedor;
    provedor.registra(relatorios.store());
    ASSERT_TRUE(relatorios.EntregaModelo(43, ModelosVenda().value(43)));
    TImpressaoVenda &impressao = ImpressaoVenda();
    const auto mostraAnterior = impressao.mostra;
    QStringList mostrados;
    impressao.mostra = [&mostrados](TReport &r, bool direto) {
        EXPECT_FALSE(direto) << "the second copy is shown in preview";
        mostrados << r.variable(QStringLiteral("pID_DOCUMENTO")).toString();
    };

    auto *h = new TdfmPesquisaEstornoRomaneio;
    EXPECT_EQ(dfmPesquisaEstornoRomaneio.data(), h);
    EXPECT_TRUE(h->edPessoa->text().isEmpty());
    EXPECT_TRUE(h->edEmpresa->text().isEmpty());
    h->show();
    h->btnBuscarClick();
    ASSERT_EQ(h->qrHistorico->recordCount(), 2) << "company 1 holds the return's credit";
    h->qrHistorico->first();
    EXPECT_EQ(h->qrHistorico->value(QStringLiteral("id_documento")).toInt(), id);

    h->grdHistorico->setCurrentIndex(h->grdHistorico->model()->index(1, 0));
    h->btnBoleto->click();
    EXPECT_TRUE(mostrados.isEmpty()) << "the balance row names no document";
    h->grdHistorico->setCurrentIndex(h->grdHistorico->model()->index(0, 0));
    h->btnBoleto->click();
    EXPECT_EQ(mostrados, QStringList{QStringLiteral("'%1'").arg(id)}) << relatorios.MotivoUltimaFalha().toStdString();

    // Another company: the customer's movements all lie in company 1, so only his balance row, without value.
    h->id_empresa = 2;
    h->edEmpresa->setText(QStringLiteral("OUTRA"));
    h->btnBuscarClick();
    ASSERT_EQ(h->qrHistorico->recordCount(), 1);
    EXPECT_EQ(h->qrHistorico->value(QStringLiteral("empresa")).toString(), QStringLiteral("SALDO FINAL"));
    EXPECT_TRUE(h->qrHistorico->value(QStringLiteral("valor")).isNull());
    impressao.mostra = mostraAnterior;

    QTest::keyClick(h->grdHistorico, Qt::Key_Escape);
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(dfmPesquisaEstornoRomaneio.isNull()) << "Esc closes and frees the window";
}
