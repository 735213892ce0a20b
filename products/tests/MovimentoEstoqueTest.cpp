// The stock moves and the document rows every document goes through: the row each writes, the caller's
// transaction and the lines they touch.
#include "products/uGravaDocumento.h"
#include "products/uMovimentoEstoque.h"
#include "products/uProdutoEstoque.h"

#include "products/tests/TesteProdutos.h"
#include "testing/TestDatabase.h"

// Writes stock moves, documents and document lines through the production routines, then reads the
// rows back with plain SQL. The fixture prepares one employee address and one product for each
// test, and its helpers build on them: documento saves a whole document, linha finds one of its
// lines, and movimento fills a move that a test completes before saving. The routines under test
// receive the connection, so a test can open a transaction around them and see whether their work
// stays inside it.
class MovimentoEstoqueTest : public TTesteProdutos
{
protected:
    void SetUp() override
    {
        KIVO_REQUIRE_DATABASE();
        preparaProdutos();
        endereco = funcionario(QStringLiteral("JOSE"));
        produto = novoProduto(QStringLiteral("1"));
    }
    // A stock document of one line per product (each with its own move); returns the document id.
    int documento(const QVector<int> &produtosDoc)
    {
        TDocumentoEstoque d;
        d.idLocal = localPadrao();
        d.idPessoaEndereco = endereco;
        // Each line is an exit ('S') of quantity 2 from the default location, the quantity the
        // tests later expect on untouched moves.
        for (int id : produtosDoc)
            d.linhas.append({id, lote(id), localPadrao(), QStringLiteral("S"), 2, 1, 2, std::nullopt, std::nullopt});
        return GravaDocumentoEstoque(d);
    }
    // Finds the line by document and product, so a product should be on the document only once for
    // the answer to be definite.
    int linha(int doc, int idProduto)
    {
        return conta(QStringLiteral("SELECT id FROM documento_produto WHERE id_documento = %1 AND id_produto = %2")
                         .arg(doc)
                         .arg(idProduto));
    }
    // Sets only product, lot, location and quantity. Type, kind, cancellation, moment and document
    // line keep the record's defaults until a test sets them; without a document line the column
    // is stored as NULL.
    TRegMovimento movimento(double quantidade)
    {
        TRegMovimento m;
        m.id_produto = produto;
        m.id_produto_lote = lote(produto);
        m.id_local_produto = localPadrao();
        m.pro_mov_quantidade = quantidade;
        return m;
    }
    int endereco = 0, produto = 0;
};

TEST_F(MovimentoEstoqueTest, EachMoveWritesItsColumnsAndItsMoment)
{
    // The moment is compared on the writing transaction, where now() and LOCALTIMESTAMP(0) hold still.
    const struct
    {
        const char *caso;
        QString tipo, movimentacao;
        bool cancelado;
        TCampoDocumento dataHora;
        const char *momento; // an SQL test of pro_mov_data_hora
        // Starting from zero, an exit of 3 gives -3 and an entry gives 3. The cancelled move of
        // kind 'F' leaves it at 0.
        double saldo;        // the physical balance after the move
    } casos[] = {
        {"an exit at the column's default", QStringLiteral("S"), QStringLiteral("E"), false, TCampoDocumento(),
         "pro_mov_data_hora = now()::timestamp", -3},
        {"an entry at the server's second", QStringLiteral("E"), QStringLiteral("E"), false, TCampoDocumento::Agora(),
         "pro_mov_data_hora = LOCALTIMESTAMP(0)", 3},
        {"a fiscal reversal at the server's second", QStringLiteral("S"), QStringLiteral("F"), true,
         TCampoDocumento::Agora(), "pro_mov_data_hora = LOCALTIMESTAMP(0)", 0},
        {"an exit on a given day", QStringLiteral("S"), QStringLiteral("E"), false, QDate(2026, 3, 14),
         "pro_mov_data_hora = '2026-03-14 00:00:00'", -3},
        {"an entry at a given moment", QStringLiteral("E"), QStringLiteral("E"), false,
         QDateTime(QDate(2025, 12, 31), QTime(23, 59, 58)), "pro_mov_data_hora = '2025-12-31 23:59:58'", 3},
    };
    for (const auto &c : casos)
    {
        SCOPED_TRACE(c.caso);
        // Each case starts without moves, so its balance comes from its own move alone: the entry
        // in the second case gives 3, not the 0 it would give on top of the first exit.
        admin->exec(QStringLiteral("DELETE FROM produto_movimento WHERE id_produto = %1").arg(produto));
        TRegMovimento m = movimento(3);
        m.pro_mov_tipo_movimento = c.tipo;
        m.pro_mov_movimentacao = c.movimentacao;
        m.pro_mov_cancelado = c.cancelado;
        m.pro_mov_data_hora = c.dataHora;
        // Opened before the write and kept open through the read, because both time functions
        // return the start of the transaction; in a later transaction the comparison with now()
        // would fail.
        TDBTransaction t(*admin);
        const qint64 id = GravaRegistro(*admin, m);
        // The case's SQL condition replaces %1 and comes back as the boolean column momento, so
        // the server compares the timestamps and no conversion on the client can blur them.
        const TDBResult r = admin->exec(
            QStringLiteral("SELECT id_produto, id_produto_lote, id_local_produto, id_documento_produto IS NULL AS "
                           "sem_linha, pro_mov_tipo_movimento, pro_mov_quantidade::float8 AS q, pro_mov_movimentacao, "
                           "pro_mov_cancelado, %1 AS momento FROM produto_movimento WHERE id = :id")
                .arg(QLatin1String(c.momento)),
            {P("id", id)});
        ASSERT_EQ(r.rows.size(), 1);
        EXPECT_EQ(r.value(0, QStringLiteral("id_produto")).toInt(), produto);
        EXPECT_EQ(r.value(0, QStringLiteral("id_produto_lote")).toInt(), lote(produto));
        EXPECT_EQ(r.value(0, QStringLiteral("id_local_produto")).toInt(), localPadrao());
        EXPECT_TRUE(r.value(0, QStringLiteral("sem_linha")).toBool());
        EXPECT_EQ(r.value(0, QStringLiteral("pro_mov_tipo_movimento")).toString(), c.tipo);
        EXPECT_DOUBLE_EQ(r.value(0, QStringLiteral("q")).toDouble(), 3);
        EXPECT_EQ(r.value(0, QStringLiteral("pro_mov_movimentacao")).toString(), c.movimentacao);
        EXPECT_EQ(r.value(0, QStringLiteral("pro_mov_cancelado")).toBool(), c.cancelado);
        EXPECT_TRUE(r.value(0, QStringLiteral("momento")).toBool());
        // Without the commit the move would be rolled back when t goes out of scope, and the
        // balance below could not count it.
        t.commit();
        EXPECT_DOUBLE_EQ(saldo(produto), c.saldo);
    }
}

TEST_F(MovimentoEstoqueTest, AMoveRollsBackWithTheCallersTransaction)
{
    {
        // The inner block ends the transaction's life before the second count. The first count
        // sees the move from inside the transaction; the second finds 0, which shows that
        // GravaRegistro does not commit by itself.
        TDBTransaction t(*admin);
        GravaRegistro(*admin, movimento(5));
        EXPECT_EQ(conta(QStringLiteral("SELECT count(*) FROM produto_movimento WHERE id_produto = %1").arg(produto)),
                  1);
        // no commit: the caller's save failed
    }
    EXPECT_EQ(conta(QStringLiteral("SELECT count(*) FROM produto_movimento WHERE id_produto = %1").arg(produto)), 0);
}

TEST_F(MovimentoEstoqueTest, LineRoutinesTouchOnlyTheirLineAndItsDocument)
{
    const int outro = novoProduto(QStringLiteral("2"));
    const int doc = documento({produto, outro}), docB = documento({produto});
    const int l1 = linha(doc, produto), l2 = linha(doc, outro), lB = linha(docB, produto);
    // A reversal move on line 1, which a quantity change must leave as it is.
    TRegMovimento estorno = movimento(2);
    estorno.pro_mov_tipo_movimento = QStringLiteral("E");
    estorno.id_documento_produto = l1;
    estorno.pro_mov_cancelado = true;
    GravaRegistro(*admin, estorno);

    AlteraQuantidadeMovimentos(*admin, l1, 7.5);
    auto quantidades = [this](int l) {
        // False sorts before true, so the live move comes first: "7.5,2" means the live one
        // changed and the reversal kept its 2.
        return valor(QStringLiteral("SELECT string_agg(pro_mov_quantidade::float8::text, ',' ORDER BY "
                                    "pro_mov_cancelado) FROM produto_movimento WHERE id_documento_produto = %1")
                         .arg(l));
    };
    EXPECT_EQ(quantidades(l1), QStringLiteral("7.5,2"));
    EXPECT_EQ(quantidades(l2), QStringLiteral("2"));
    EXPECT_EQ(quantidades(lB), QStringLiteral("2"));

    // Line 2 named with the other document: nothing goes.
    ExcluiMovimentosDaLinha(*admin, l2, docB);
    EXPECT_EQ(quantidades(l2), QStringLiteral("2"));
    // With the line's own document the same call removes its move, so the earlier call was stopped
    // by the document id alone.
    ExcluiMovimentosDaLinha(*admin, l2, doc);
    // Counted rather than listed, because string_agg over no rows gives NULL instead of a text.
    EXPECT_EQ(conta(QStringLiteral("SELECT count(*) FROM produto_movimento WHERE id_documento_produto = %1").arg(l2)),
              0);
    EXPECT_EQ(quantidades(l1), QStringLiteral("7.5,2"));
    EXPECT_EQ(quantidades(lB), QStringLiteral("2"));
}

TEST_F(MovimentoEstoqueTest, ADocumentIsMarkedCancelledOnceAndItsBooksDateSetOnlyWhenItHasNone)
{
    const int doc = documento({produto}), outro = documento({produto});
    EXPECT_TRUE(MarcaDocumentoCancelado(*admin, doc, QStringLiteral("ERRO DE DIGITACAO")));
    // The second call reports false and must also leave the first reason in place, which the next
    // query checks.
    EXPECT_FALSE(MarcaDocumentoCancelado(*admin, doc, QStringLiteral("SEGUNDA VEZ")));
    // The three facts are joined into one text. In SQL a NULL in any part makes the whole NULL, so
    // a missing reason or date fails the comparison too.
    EXPECT_EQ(valor(QStringLiteral("SELECT doc_cancelado::text || '|' || doc_cancelado_motivo || '|' || "
                                   "(doc_cancelado_data = CURRENT_DATE)::text FROM documento WHERE id = %1")
                        .arg(doc)),
              QStringLiteral("true|ERRO DE DIGITACAO|true"));
    EXPECT_EQ(valor(QStringLiteral("SELECT doc_cancelado::text FROM documento WHERE id = %1").arg(outro)),
              QStringLiteral("false"));

    // Both documents get the same issue moment and differ only in the books date: doc has none,
    // while outro already has 2026-03-01.
    admin->exec(QStringLiteral("UPDATE documento SET doc_emissao_data_hora = '2026-02-10 15:30', "
                               "doc_emissao_data_sped = NULL WHERE id = %1")
                    .arg(doc));
    admin->exec(QStringLiteral("UPDATE documento SET doc_emissao_data_hora = '2026-02-10 15:30', "
                               "doc_emissao_data_sped = '2026-03-01' WHERE id = %1")
                    .arg(outro));
    DataSpedPelaEmissao(*admin, doc);
    DataSpedPelaEmissao(*admin, outro);
    // Only the day of the issue moment is taken; 15:30 is dropped.
    EXPECT_EQ(valor(QStringLiteral("SELECT doc_emissao_data_sped::text FROM documento WHERE id = %1").arg(doc)),
              QStringLiteral("2026-02-10"));
    EXPECT_EQ(valor(QStringLiteral("SELECT doc_emissao_data_sped::text FROM documento WHERE id = %1").arg(outro)),
              QStringLiteral("2026-03-01"));
}

TEST_F(MovimentoEstoqueTest, ALineAtTheProductsCostNeedsTheProductAndItsQuantityChangeRecomputesTheTotal)
{
    const int doc = documento({produto}), outro = documento({produto});
    // The cost is put on the product alone, so finding 4.25 on the line later proves that it was
    // read from there.
    admin->exec(QStringLiteral("UPDATE produto SET pro_custo_medio = 4.25 WHERE id = %1").arg(produto));
    TLinhaDoDocumento l;
    l.produto.id_documento = doc;
    l.produto.id_produto = produto;
    l.produto.id_produto_lote = lote(produto);
    l.produto.doc_pro_quantidade = 3;
    l.produto.doc_pro_custo_unitario = TCampoDocumento::CustoMedioDoProduto();
    // Passed as text to keep its ten decimals; 3 times this is 3.9999999999, which the total holds
    // as 4.00.
    l.produto.doc_pro_valor_unitario_bruto = QStringLiteral("1.3333333333");
    l.produto.doc_pro_valor_total = QStringLiteral("4.00");
    // The document already has the line that documento created, so this one takes the second
    // place.
    l.produto.doc_pro_order = 2;
    const auto peloCusto = [&] {
        // Saves a copy, so l stays a clean template for the second call whatever the save does to
        // its argument. Since l is captured by reference, the product id changed further down is
        // seen.
        TLinhaDoDocumento linha = l;
        return int(GravaLinhaDoDocumento(*admin, linha));
    };
    const int linha = peloCusto();
    ASSERT_GT(linha, 0);
    EXPECT_EQ(
        valor(QStringLiteral("SELECT doc_pro_custo_unitario::float8 FROM documento_produto WHERE id = %1").arg(linha)),
        QStringLiteral("4.25"));
    // 2.5 x 1.3333333333 = 3.33333333325: two decimals.
    AlteraQuantidadeLinha(*admin, linha, 2.5);
    EXPECT_EQ(
        valor(QStringLiteral("SELECT doc_pro_valor_total::float8 FROM documento_produto WHERE id = %1").arg(linha)),
        QStringLiteral("3.33"));

    l.produto.id_produto = 999999; // no such product
    // With no product row to take the cost from, nothing is inserted and the returned id is 0.
    EXPECT_EQ(peloCusto(), 0);
    // The two are the line from documento and the one saved at the product's cost.
    EXPECT_EQ(conta(QStringLiteral("SELECT count(*) FROM documento_produto WHERE id_documento = %1").arg(doc)), 2);

    // The line belongs to doc, so naming outro deletes nothing; the line goes only when both ids
    // match.
    ExcluiLinhaDocumento(*admin, linha, outro);
    EXPECT_EQ(conta(QStringLiteral("SELECT count(*) FROM documento_produto WHERE id = %1").arg(linha)), 1);
    ExcluiLinhaDocumento(*admin, linha, doc);
    EXPECT_EQ(conta(QStringLiteral("SELECT count(*) FROM documento_produto WHERE id = %1").arg(linha)), 0);
}
