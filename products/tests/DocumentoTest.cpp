// The commercial document's one writer: its column list against the installed schema, a document written whole
// with its children linked and the columns it does not give left to their defaults, an entry's items made into
// its lines before it, a stored document written again row by row, and the cancellation of the whole document once.
#include "products/uDocumento.h"
#include "products/uEfeitosEntrada.h"
#include "products/uProdutoEstoque.h"

#include "core/catalogues/uCodigos.h"
#include "products/tests/TesteProdutos.h"
#include "testing/TestDatabase.h"

#include <QElapsedTimer>
#include <QSet>

#include <chrono>
#include <functional>
#include <latch>
#include <thread>

class DocumentoTest : public TTesteProdutos
{
protected:
    void SetUp() override
    {
        KIVO_REQUIRE_DATABASE();
        preparaProdutos();
        endereco = funcionario(QStringLiteral("JOSE"));
        produto = novoProduto(QStringLiteral("1"));
        outroProduto = novoProduto(QStringLiteral("2"));
        operacao = conta(QStringLiteral("SELECT min(id) FROM operacao"));
    }
    TRegDocumento cabecalho(int numero)
    {
        TRegDocumento c;
        c.id_empresa = 1;
        c.id_operacao = operacao;
        c.id_pessoa_endereco = endereco;
        c.doc_numero = numero;
        c.doc_total = Currency::fromText("30");
        return c;
    }
    TLinhaDoDocumento linha(int idProduto, double quantidade)
    {
        TLinhaDoDocumento l;
        l.produto.id_produto = idProduto;
        l.produto.id_produto_lote = lote(idProduto);
        l.produto.doc_pro_quantidade = quantidade;
        return l;
    }
    TRegMovimento movimento(int idProduto, const QString &tipo, const QString &movimentacao, double quantidade)
    {
        TRegMovimento m;
        m.id_produto = idProduto;
        m.id_produto_lote = lote(idProduto);
        m.id_local_produto = localPadrao();
        m.pro_mov_tipo_movimento = tipo;
        m.pro_mov_movimentacao = movimentacao;
        m.pro_mov_quantidade = quantidade;
        return m;
    }
    int endereco = 0, produto = 0, outroProduto = 0, operacao = 0;
};

TEST_F(DocumentoTest, ColumnListIsTheInstalledSchema)
{
    QSet<QString> vistas;
    for (const TTabelaDocumento *t : TabelasDocumento())
    {
        SCOPED_TRACE(t->nome);
        vistas << QLatin1String(t->nome);
        const TDBResult r =
            admin->exec(QStringLiteral("SELECT column_name FROM information_schema.columns WHERE table_schema = "
                                       "'public' AND table_name = :t ORDER BY ordinal_position"),
                        {{QStringLiteral("t"), QLatin1String(t->nome)}});
        ASSERT_EQ(r.rows.size(), int(t->colunas.size()));
        for (int i = 0; i < r.rows.size(); ++i)
            EXPECT_EQ(r.rows[i][0].toString(), QLatin1String(t->colunas[std::size_t(i)].nome));
        if (*t->ligacao)
        {
            // The link names a table of the list written before it.
            const QString pai = QString::fromLatin1(t->ligacao).mid(3);
            EXPECT_TRUE(vistas.contains(pai)) << t->ligacao;
        }
    }
    for (const char *t : {"documento", "documento_produto", "documento_parcela", "documento_atendimento",
                          "documento_transporte", "documento_transporte_volume", "produto_movimento"})
        EXPECT_TRUE(vistas.contains(QLatin1String(t))) << t;
}

TEST_F(DocumentoTest, AWholeDocumentIsWrittenWithItsChildrenLinkedAndTheRestLeftToTheDefaults)
{
    TDocumento d;
    d.cabecalho = cabecalho(71);
    // NULL given is not the column's default: doc_faturado defaults to false.
    d.cabecalho.doc_faturado = QVariant();
    TRegAtendimento &a = d.atendimentos.emplace_back();
    a.id_pessoa_atendimento =
        conta(QStringLiteral("SELECT id_pessoa FROM pessoa_endereco WHERE id = %1").arg(endereco));
    a.id_ti_tipo_atendimento = kTipoAtendimentoVendedor;
    TTransporteDoDocumento &t = d.transportes.emplace_back();
    t.transporte.doc_tra_modfrete = 9;
    t.volumes.resize(2);
    t.volumes[0].doc_tra_vol_especie = QStringLiteral("CAIXA");
    t.volumes[1].doc_tra_vol_especie = QStringLiteral("FARDO");
    for (int s : {1, 2})
    {
        TRegParcela &p = d.parcelas.emplace_back();
        p.id_ti_tipo_parcela = kTipoParcelaDocumento;
        p.id_tipo_pagamento = kPagamentoDinheiro;
        p.doc_par_valor = Currency::fromText("15");
        p.seq_parcela = s;
    }
    d.linhas.push_back(linha(produto, 2));
    d.linhas[0].movimentos.push_back(movimento(produto, QStringLiteral("S"), QStringLiteral("E"), 2));
    d.linhas[0].movimentos.push_back(movimento(produto, QStringLiteral("S"), QStringLiteral("F"), 2));
    d.linhas[0].movimentos[1].pro_mov_data_hora = TCampoDocumento::Agora();
    d.linhas[0].atendimentos.push_back(a);
    d.linhas.push_back(linha(outroProduto, 3));

    TDBTransaction tx(*admin);
    const qint64 id = GravaDocumento(*admin, d);
    ASSERT_GT(id, 0);
    EXPECT_EQ(d.cabecalho.id.valor().toLongLong(), id);
    EXPECT_EQ(valor(QStringLiteral("SELECT doc_numero || '|' || doc_serie || '|' || (doc_faturado IS NULL) || '|' "
                                   "|| doc_cancelado || '|' || (doc_emissao_data_hora = now()::timestamp) FROM "
                                   "documento WHERE id = %1")
                        .arg(id)),
              QStringLiteral("71|1|true|false|true"));
    // Each child's id read back is its row, linked to the document.
    const auto doDocumento = [&](const char *tabela, const TCampoDocumento &idLinha) {
        return conta(QStringLiteral("SELECT count(*) FROM %1 WHERE id = %2 AND id_documento = %3")
                         .arg(QLatin1String(tabela))
                         .arg(idLinha.valor().toLongLong())
                         .arg(id));
    };
    EXPECT_EQ(doDocumento("documento_atendimento", d.atendimentos[0].id), 1);
    EXPECT_EQ(doDocumento("documento_transporte", t.transporte.id), 1);
    EXPECT_EQ(doDocumento("documento_parcela", d.parcelas[0].id), 1);
    EXPECT_EQ(doDocumento("documento_parcela", d.parcelas[1].id), 1);
    EXPECT_NE(d.parcelas[0].id.valor(), d.parcelas[1].id.valor());
    EXPECT_EQ(doDocumento("documento_produto", d.linhas[0].produto.id), 1);
    EXPECT_EQ(doDocumento("documento_produto", d.linhas[1].produto.id), 1);
    EXPECT_EQ(valor(QStringLiteral("SELECT string_agg(doc_tra_vol_especie, ',' ORDER BY id) FROM "
                                   "documento_transporte_volume WHERE id_documento_transporte = %1")
                        .arg(t.transporte.id.valor().toLongLong())),
              QStringLiteral("CAIXA,FARDO"));
    const qint64 l1 = d.linhas[0].produto.id.valor().toLongLong();
    // The moves and the line's attendant hang on their own line; the unit order is the column's default.
    EXPECT_EQ(valor(QStringLiteral("SELECT string_agg(pro_mov_movimentacao || (pro_mov_data_hora = now()::timestamp) "
                                   "|| (pro_mov_data_hora = LOCALTIMESTAMP(0)), ',' ORDER BY id) FROM "
                                   "produto_movimento WHERE id_documento_produto = %1")
                        .arg(l1)),
              QStringLiteral("Etruefalse,Ffalsetrue"));
    EXPECT_EQ(conta(QStringLiteral("SELECT count(*) FROM documento_atendimento WHERE id_documento = %1 AND "
                                   "id_documento_produto = %2")
                        .arg(id)
                        .arg(l1)),
              1);
    EXPECT_EQ(conta(QStringLiteral("SELECT count(*) FROM produto_movimento m JOIN documento_produto dp ON dp.id = "
                                   "m.id_documento_produto WHERE dp.id_documento = %1")
                        .arg(id)),
              2);
    EXPECT_EQ(valor(QStringLiteral("SELECT string_agg(doc_pro_order::text, ',' ORDER BY id) FROM documento_produto "
                                   "WHERE id_documento = %1")
                        .arg(id)),
              QStringLiteral("0,0"));
    tx.commit();
}

TEST_F(DocumentoTest, ALineAtTheAverageCostTakesItFromItsProductAndIsNotWrittenWithoutIt)
{
    admin->exec(QStringLiteral("UPDATE produto SET pro_custo_medio = 4.25 WHERE id = %1").arg(produto));
    TDocumento d;
    d.cabecalho = cabecalho(72);
    d.linhas.push_back(linha(produto, 1));
    d.linhas.push_back(linha(outroProduto, 1));
    for (TLinhaDoDocumento &l : d.linhas)
    {
        l.produto.doc_pro_custo_unitario = TCampoDocumento::CustoMedioDoProduto();
        l.movimentos.push_back(movimento(produto, QStringLiteral("S"), QStringLiteral("E"), 1));
    }
    TLinhaDoDocumento perdida = linha(produto, 1);
    perdida.produto.id_produto = 999999;
    perdida.produto.doc_pro_custo_unitario = TCampoDocumento::CustoMedioDoProduto();
    perdida.movimentos.push_back(movimento(produto, QStringLiteral("S"), QStringLiteral("E"), 1));
    d.linhas.push_back(perdida);
    TDBTransaction tx(*admin);
    const qint64 id = GravaDocumento(*admin, d);
    EXPECT_EQ(valor(QStringLiteral("SELECT string_agg(doc_pro_custo_unitario::float8::text, ',' ORDER BY id) FROM "
                                   "documento_produto WHERE id_documento = %1")
                        .arg(id)),
              QStringLiteral("4.25,0"));
    EXPECT_EQ(conta(QStringLiteral("SELECT count(*) FROM produto_movimento m JOIN documento_produto dp ON dp.id = "
                                   "m.id_documento_produto WHERE dp.id_documento = %1")
                        .arg(id)),
              2);
    EXPECT_FALSE(d.linhas[2].produto.id.dado());
    tx.commit();
}

// A document written again (a quote edited) against what is stored: a row whose values are the same stays as it
// was (its xmin, the transaction that last wrote it, too), a row that differs is changed in place under its id,
// the rows left over are deleted or inserted; a line's average cost is compared as its product holds it now.
TEST_F(DocumentoTest, ADocumentWrittenAgainChangesOnlyTheRowsThatDiffer)
{
    admin->exec(QStringLiteral("UPDATE produto SET pro_custo_medio = 4.25 WHERE id IN (%1, %2)")
                    .arg(produto)
                    .arg(outroProduto));
    struct TLinhaCaso
    {
        int produto;
        double quantidade;
    };
    struct TParcelaCaso
    {
        const char *valor;
        int sequencia;
    };
    const auto documento = [&](const std::vector<TLinhaCaso> &linhas, const std::vector<TParcelaCaso> &parcelas,
                               const char *total) {
        TDocumento d;
        d.cabecalho = cabecalho(73);
        d.cabecalho.doc_total = Currency::fromText(total);
        for (const TLinhaCaso &l : linhas)
        {
            d.linhas.push_back(linha(l.produto, l.quantidade));
            d.linhas.back().produto.doc_pro_custo_unitario = TCampoDocumento::CustoMedioDoProduto();
        }
        for (const TParcelaCaso &c : parcelas)
        {
            TRegParcela &p = d.parcelas.emplace_back();
            p.id_ti_tipo_parcela = kTipoParcelaDocumento;
            p.id_tipo_pagamento = kPagamentoDinheiro;
            p.doc_par_valor = Currency::fromText(c.valor);
            p.seq_parcela = c.sequencia;
        }
        return d;
    };
    TDocumento guardado = documento({{produto, 1}, {outroProduto, 2}, {produto, 3}}, {{"10", 1}, {"20", 2}}, "30");
    const qint64 id = GravaDocumento(*admin, guardado);
    // Each row of the document: id, the transaction that wrote it last and its values.
    struct TRow
    {
        qint64 id;
        QString xmin, valores;
    };
    const auto linhas = [&](const char *tabela, const char *valores) {
        std::vector<TRow> r;
        const TDBResult q = admin->exec(QStringLiteral("SELECT id, xmin::text AS x, %1 AS v FROM %2 WHERE "
                                                       "id_documento = :d ORDER BY id")
                                            .arg(QLatin1String(valores), QLatin1String(tabela)),
                                        {P("d", id)});
        for (int k = 0; k < q.rows.size(); ++k)
            r.push_back({q.value(k, QStringLiteral("id")).toLongLong(), q.value(k, QStringLiteral("x")).toString(),
                         q.value(k, QStringLiteral("v")).toString()});
        return r;
    };
    const char *produtoEQuantidade = "id_produto || '|' || doc_pro_quantidade::float8 || '|' || "
                                     "doc_pro_custo_unitario::float8";
    const char *valorESequencia = "doc_par_valor || '|' || seq_parcela";
    const auto regrava = [&](TDocumento d) {
        d.cabecalho.id = id;
        TDBTransaction tx(*admin);
        RegravaDocumento(*admin, d);
        tx.commit();
    };

    // The lines and the instalments of the document as they stand.
    const auto estado = [&] {
        return std::pair(linhas("documento_produto", produtoEQuantidade), linhas("documento_parcela", valorESequencia));
    };
    const auto [l0, p0] = estado();
    ASSERT_EQ(l0.size(), 3u);
    ASSERT_EQ(p0.size(), 2u);

    // The same rows: nothing is written.
    regrava(documento({{produto, 1}, {outroProduto, 2}, {produto, 3}}, {{"10", 1}, {"20", 2}}, "30"));
    const auto [l1, p1] = estado();
    ASSERT_EQ(l1.size(), 3u);
    ASSERT_EQ(p1.size(), 2u);
    for (std::size_t k = 0; k < 3; ++k)
    {
        EXPECT_EQ(l1[k].id, l0[k].id);
        EXPECT_EQ(l1[k].xmin, l0[k].xmin) << "line " << k;
    }
    for (std::size_t k = 0; k < 2; ++k)
        EXPECT_EQ(p1[k].xmin, p0[k].xmin) << "instalment " << k;

    // The second line's quantity, a line more, the first instalment's value and one instalment fewer.
    regrava(documento({{produto, 1}, {outroProduto, 5}, {produto, 3}, {outroProduto, 1}}, {{"30", 1}}, "33"));
    const auto [l2, p2] = estado();
    ASSERT_EQ(l2.size(), 4u);
    ASSERT_EQ(p2.size(), 1u);
    for (std::size_t k = 0; k < 3; ++k)
        EXPECT_EQ(l2[k].id, l0[k].id);
    EXPECT_EQ(l2[0].xmin, l0[0].xmin);
    EXPECT_NE(l2[1].xmin, l0[1].xmin);
    EXPECT_EQ(l2[2].xmin, l0[2].xmin);
    EXPECT_EQ(l2[1].valores, QStringLiteral("%1|5|4.25").arg(outroProduto));
    EXPECT_EQ(l2[3].valores, QStringLiteral("%1|1|4.25").arg(outroProduto));
    EXPECT_EQ(p2[0].id, p0[0].id);
    EXPECT_EQ(p2[0].valores, QStringLiteral("30.00|1"));
    EXPECT_EQ(valor(QStringLiteral("SELECT doc_total::text FROM documento WHERE id = %1").arg(id)),
              QStringLiteral("33.00"));

    // The product's cost changed: its line is written again at it; the lines left over go.
    admin->exec(QStringLiteral("UPDATE produto SET pro_custo_medio = 6 WHERE id = %1").arg(produto));
    regrava(documento({{produto, 1}}, {{"30", 1}}, "6"));
    const std::vector<TRow> l3 = linhas("documento_produto", produtoEQuantidade);
    ASSERT_EQ(l3.size(), 1u);
    EXPECT_EQ(l3[0].id, l0[0].id);
    EXPECT_EQ(l3[0].valores, QStringLiteral("%1|1|6").arg(produto));

    // A line whose product is gone is not written, as a new one would not be.
    regrava(documento({{produto, 1}, {999999, 1}}, {}, "6"));
    regrava(documento({{999999, 1}}, {}, "0"));
    EXPECT_TRUE(linhas("documento_produto", produtoEQuantidade).empty());
    EXPECT_TRUE(linhas("documento_parcela", valorESequencia).empty());
}

// The entry's items come back as lines on their lots, with a physical and a fiscal move each when the operation
// moves both, and the document takes them in one call; an item without product stops with its name.
TEST_F(DocumentoTest, AnEntrysItemsBecomeLinesOnTheirLotsThatTheDocumentTakesWhole)
{
    TItemEntrada item;
    item.ID_PRODUTO = produto;
    item.QUANTIDADE = 4;
    item.LOTE = true;
    item.PARTIDA = QStringLiteral("LT-D");
    item.CFOP = QStringLiteral("1102");
    QList<TItemEntrada> itens{item, item};
    itens[1].QUANTIDADE = 6;
    TEntradaDeProdutos entrada;
    entrada.idEmpresa = 1;
    entrada.idLocal = localPadrao();
    entrada.movimentacao = QStringLiteral("A");
    entrada.cadastro = [](const TItemEntrada &) { return TProdutoDeEntrada{}; };
    TDocumento d;
    d.cabecalho = cabecalho(75);
    TDBTransaction tx(*admin);
    const std::vector<int> lotesNovos = EfeitosEntrada::ProdutosDaEntrada(*admin, entrada, itens, d.linhas);
    ASSERT_EQ(d.linhas.size(), 2u);
    ASSERT_EQ(lotesNovos.size(), 2u);
    const int novo = conta(QStringLiteral("SELECT id FROM produto_lote WHERE id_produto = %1 AND pro_lot_partida = "
                                          "'LT-D' AND pro_lot_cfop = 1102")
                               .arg(produto));
    ASSERT_GT(novo, 0);
    EXPECT_EQ(lotesNovos[0], novo) << "the first item made the lot";
    EXPECT_EQ(lotesNovos[1], 0) << "the second found it";
    const qint64 id = GravaDocumento(*admin, d);
    EXPECT_EQ(valor(QStringLiteral("SELECT string_agg(dp.id_produto_lote || ':' || m.pro_mov_tipo_movimento || "
                                   "m.pro_mov_movimentacao || m.pro_mov_quantidade::float8, ',' ORDER BY m.id) FROM "
                                   "documento_produto dp JOIN produto_movimento m ON m.id_documento_produto = dp.id "
                                   "WHERE dp.id_documento = %1")
                        .arg(id)),
              QStringLiteral("%1:EE4,%1:EF4,%1:EE6,%1:EF6").arg(novo));

    QList<TItemEntrada> semProduto{item};
    semProduto[0].ID_PRODUTO = 0;
    semProduto[0].ORDEM = 3;
    semProduto[0].PRODUTO = QStringLiteral("PARAFUSO");
    try
    {
        std::vector<TLinhaDoDocumento> linhas;
        EfeitosEntrada::ProdutosDaEntrada(*admin, entrada, semProduto, linhas);
        ADD_FAILURE() << "an item without product went through";
    }
    catch (const EFalhaItemEntrada &e)
    {
        EXPECT_STREQ(e.what(), "Item 3 (PARAFUSO) sem produto.");
    }
}

TEST_F(DocumentoTest, AWholeDocumentIsCancelledOnceGivingBackWhatItsMovesStillHold)
{
    TDocumento d;
    d.cabecalho = cabecalho(74);
    d.linhas.push_back(linha(produto, 5));
    d.linhas[0].movimentos.push_back(movimento(produto, QStringLiteral("E"), QStringLiteral("E"), 5));
    d.linhas[0].movimentos.push_back(movimento(produto, QStringLiteral("E"), QStringLiteral("F"), 5));
    d.linhas.push_back(linha(outroProduto, 2));
    d.linhas[1].movimentos.push_back(movimento(outroProduto, QStringLiteral("S"), QStringLiteral("E"), 2));
    // A reversal already there is not reversed again.
    d.linhas[1].movimentos.push_back(movimento(outroProduto, QStringLiteral("E"), QStringLiteral("E"), 2));
    d.linhas[1].movimentos.back().pro_mov_cancelado = true;
    d.linhas[1].movimentos.back().pro_mov_data_hora = TCampoDocumento::Agora();
    qint64 id = 0;
    {
        TDBTransaction tx(*admin);
        id = GravaDocumento(*admin, d);
        tx.commit();
    }
    const QString reversoes = QStringLiteral(
        "SELECT string_agg(m.id_produto || m.pro_mov_tipo_movimento || m.pro_mov_movimentacao || "
        "m.pro_mov_quantidade::float8 || (m.pro_mov_data_hora IS NOT NULL), ',' ORDER BY m.id) FROM "
        "produto_movimento m JOIN documento_produto dp ON dp.id = m.id_documento_produto WHERE dp.id_documento = %1 "
        "AND m.pro_mov_cancelado");
    {
        TDBTransaction tx(*admin);
        EXPECT_TRUE(CancelaDocumentoInteiro(*admin, id, QStringLiteral("ERRO"), 1));
        tx.commit();
    }
    // The exit already reversed is not given back a second time.
    const QString esperado = QStringLiteral("%2EE2true,%1SE5true,%1SF5true").arg(produto).arg(outroProduto);
    EXPECT_EQ(valor(reversoes.arg(id)), esperado);
    EXPECT_EQ(valor(QStringLiteral("SELECT doc_cancelado || '|' || doc_cancelado_motivo || '|' || "
                                   "id_usuario_cancelado FROM documento WHERE id = %1")
                        .arg(id)),
              QStringLiteral("true|ERRO|1"));
    // A second cancellation (another workstation's, after the first) reverses nothing more.
    {
        TDBTransaction tx(*admin);
        EXPECT_FALSE(CancelaDocumentoInteiro(*admin, id, QStringLiteral("OUTRA"), 1));
        tx.commit();
    }
    EXPECT_EQ(valor(reversoes.arg(id)), esperado);
    EXPECT_EQ(valor(QStringLiteral("SELECT doc_cancelado_motivo FROM documento WHERE id = %1").arg(id)),
              QStringLiteral("ERRO"));
}

// Two workstations cancel the same document at the same moment: one cancels it, the other waits for its row,
// finds it cancelled and writes nothing, so its moves are reversed once.
// Two workstations saving one quote at once: the second waits for the first and pairs its rows with those the first
// left, so the document ends with the second's two lines, never with both workstations' new ones.
TEST_F(DocumentoTest, TwoWorkstationsWritingOneDocumentAgainWriteOneAfterTheOther)
{
    const auto documento = [&](double primeira, double segunda) {
        TDocumento d;
        d.cabecalho = cabecalho(76);
        d.linhas.push_back(linha(produto, primeira));
        if (segunda > 0)
            d.linhas.push_back(linha(outroProduto, segunda));
        return d;
    };
    TDocumento guardado = documento(1, 0);
    qint64 id = 0;
    {
        TDBTransaction tx(*admin);
        id = GravaDocumento(*admin, guardado);
        tx.commit();
    }
    const auto regravado = [&](double primeira, double segunda) {
        TDocumento d = documento(primeira, segunda);
        d.cabecalho.id = id;
        return d;
    };
    const std::unique_ptr<TDBConnection> a = TestConnection(QStringLiteral("estacaoA"));
    a->startTransaction();
    TDocumento deA = regravado(2, 2);
    RegravaDocumento(*a, deA);
    // Made here: its lines read the fixture's connection, which this thread goes on using while B runs.
    TDocumento deB = regravado(3, 3);
    QString erro;
    std::thread b([&] {
        try
        {
            const std::unique_ptr<TDBConnection> c = TestConnection(QStringLiteral("estacaoB"));
            TDBTransaction tx(*c);
            RegravaDocumento(*c, deB);
            tx.commit();
        }
        catch (const std::exception &x)
        {
            erro = QString::fromUtf8(x.what());
        }
    });
    // B is under way once it waits for a lock A holds.
    QElapsedTimer relogio;
    relogio.start();
    while (conta(QStringLiteral("SELECT count(*) FROM pg_stat_activity WHERE datname = current_database() AND "
                                "wait_event_type = 'Lock'")) == 0 &&
           relogio.elapsed() < 20000)
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    a->commit();
    b.join();
    ASSERT_TRUE(erro.isEmpty()) << erro.toStdString();
    EXPECT_EQ(valor(QStringLiteral("SELECT string_agg(id_produto || 'x' || doc_pro_quantidade::float8, ',' ORDER BY "
                                   "id) FROM documento_produto WHERE id_documento = %1")
                        .arg(id)),
              QStringLiteral("%1x3,%2x3").arg(produto).arg(outroProduto));
}

TEST_F(DocumentoTest, TwoWorkstationsCancellingAtOnceReverseTheMovesOnce)
{
    TDocumento d;
    d.cabecalho = cabecalho(75);
    d.linhas.push_back(linha(produto, 3));
    d.linhas[0].movimentos.push_back(movimento(produto, QStringLiteral("S"), QStringLiteral("E"), 3));
    qint64 id = 0;
    {
        TDBTransaction tx(*admin);
        id = GravaDocumento(*admin, d);
        tx.commit();
    }
    std::latch juntas(2);
    bool cancelou[2] = {false, false};
    QString erro[2];
    std::vector<std::thread> estacoes;
    for (int e = 0; e < 2; ++e)
        estacoes.emplace_back([&, e] {
            try
            {
                const std::unique_ptr<TDBConnection> c = TestConnection(QStringLiteral("estacao%1").arg(e));
                TDBTransaction tx(*c);
                juntas.arrive_and_wait();
                cancelou[e] = CancelaDocumentoInteiro(*c, id, QStringLiteral("ESTACAO %1").arg(e), 1);
                tx.commit();
            }
            catch (const std::exception &x)
            {
                erro[e] = QString::fromUtf8(x.what());
            }
        });
    for (std::thread &t : estacoes)
        t.join();
    ASSERT_TRUE(erro[0].isEmpty() && erro[1].isEmpty()) << erro[0].toStdString() << erro[1].toStdString();
    EXPECT_NE(cancelou[0], cancelou[1]) << "exactly one workstation cancels the document";
    EXPECT_EQ(conta(QStringLiteral("SELECT count(*) FROM produto_movimento m JOIN documento_produto dp ON dp.id = "
                                   "m.id_documento_produto WHERE dp.id_documento = %1 AND m.pro_mov_cancelado")
                        .arg(id)),
              1);
    EXPECT_EQ(valor(QStringLiteral("SELECT doc_cancelado_motivo FROM documento WHERE id = %1").arg(id)),
              cancelou[0] ? QStringLiteral("ESTACAO 0") : QStringLiteral("ESTACAO 1"));
}

// The three roads that cancel a document give its stock back by one rule: what its moves took, less what an earlier
// reversal already gave back. Each document here had part of a line reversed before (as a support repair leaves
// it); after the cancellation every line, kind and direction of the document nets to nothing.
TEST_F(DocumentoTest, EveryCancellationGivesBackOnlyWhatAnEarlierReversalLeft)
{
    struct TCaso
    {
        const char *nome;
        std::function<qint64()> grava;
        std::function<void(qint64)> cancela;
    };
    const auto documento = [&](int numero, const QString &tipo, bool fiscal) {
        TDocumento d;
        d.cabecalho = cabecalho(numero);
        d.linhas.push_back(linha(produto, 5));
        d.linhas[0].movimentos.push_back(movimento(produto, tipo, QStringLiteral("E"), 5));
        if (fiscal)
            d.linhas[0].movimentos.push_back(movimento(produto, tipo, QStringLiteral("F"), 5));
        TDBTransaction tx(*admin);
        const qint64 id = GravaDocumento(*admin, d);
        tx.commit();
        return id;
    };
    const TCaso casos[] = {
        {"entrada de mercadorias", [&] { return documento(81, QStringLiteral("E"), true); },
         [&](qint64 id) {
             TDBTransaction tx(*admin);
             ASSERT_TRUE(CancelaDocumentoInteiro(*admin, id, QStringLiteral("NOTA ERRADA"), 1));
             tx.commit();
         }},
        {"transformação",
         [&] {
             movimenta(outroProduto, 10);
             TDocumentoEstoque d;
             d.idLocal = localPadrao();
             d.idPessoaEndereco = endereco;
             d.linhas.append({outroProduto, lote(outroProduto), localPadrao(), QStringLiteral("S"), 4, 1, 4,
                              std::nullopt, std::nullopt});
             d.linhas.append(
                 {produto, lote(produto), localPadrao(), QStringLiteral("E"), 5, 1, 5, std::nullopt, std::nullopt});
             return qint64(GravaDocumentoEstoque(d));
         },
         [&](qint64 id) {
             ASSERT_EQ(EstornaDocumentoEstoque(int(id), TIPO_OPERACAO_TRANSFORMACAO, QStringLiteral("ERRO"), 1),
                       QString());
         }},
        // The sale's cancellation window calls the function itself, for the physical stock.
        {"venda", [&] { return documento(82, QStringLiteral("S"), false); },
         [&](qint64 id) {
             admin->exec(QStringLiteral("SELECT fn_can_estoque(:d, true, false, false)"), {{QStringLiteral("d"), id}});
         }},
    };
    // Per line, kind and direction of the document: what it moved less what was given back.
    const QString liquido = QStringLiteral(
        "SELECT COALESCE(string_agg(x.l, ',' ORDER BY x.l), '') FROM (SELECT dp.id_produto || m.pro_mov_movimentacao "
        "|| ':' || sum(CASE WHEN m.pro_mov_tipo_movimento = 'E' THEN m.pro_mov_quantidade ELSE -m.pro_mov_quantidade "
        "END)::float8 AS l FROM produto_movimento m JOIN documento_produto dp ON dp.id = m.id_documento_produto WHERE "
        "dp.id_documento = %1 GROUP BY dp.id, dp.id_produto, m.pro_mov_movimentacao) x");
    for (const TCaso &caso : casos)
    {
        SCOPED_TRACE(caso.nome);
        const qint64 id = caso.grava();
        ASSERT_GT(id, 0);
        // Two of the product's five units were given back before, outside any cancellation.
        const int item = conta(QStringLiteral("SELECT id FROM documento_produto WHERE id_documento = %1 AND "
                                              "id_produto = %2")
                                   .arg(id)
                                   .arg(produto));
        const char volta = valor(QStringLiteral("SELECT pro_mov_tipo_movimento FROM produto_movimento WHERE "
                                                "id_documento_produto = %1 LIMIT 1")
                                     .arg(item)) == QLatin1String("E")
                               ? 'S'
                               : 'E';
        movimentaItem(produto, item, volta, 2, QStringLiteral("now()"), true);
        caso.cancela(id);
        const QString resto = valor(liquido.arg(id));
        for (const QString &l : resto.split(QLatin1Char(',')))
            EXPECT_TRUE(l.endsWith(QLatin1String(":0"))) << resto.toStdString();
        EXPECT_EQ(valor(QStringLiteral("SELECT doc_cancelado FROM documento WHERE id = %1").arg(id)),
                  QStringLiteral("true"));
    }
}
