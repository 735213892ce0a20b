// The stock moves and the document rows every document goes through: the row each writes, the caller's
// transaction, the lines they touch and the ids they take.
#include "products/uGravaDocumento.h"
#include "products/uMovimentoEstoque.h"
#include "products/uProdutoEstoque.h"

#include "core/data/DBNovoId.h"
#include "products/tests/TesteProdutos.h"
#include "testing/TestDatabase.h"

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
        for (int id : produtosDoc)
            d.linhas.append({id, lote(id), localPadrao(), QStringLiteral("S"), 2, 1, 2, std::nullopt, std::nullopt});
        return GravaDocumentoEstoque(d);
    }
    int linha(int doc, int idProduto)
    {
        return conta(QStringLiteral("SELECT id FROM documento_produto WHERE id_documento = %1 AND id_produto = %2")
                         .arg(doc)
                         .arg(idProduto));
    }
    TMovimentoEstoque movimento(double quantidade)
    {
        TMovimentoEstoque m;
        m.idProduto = produto;
        m.idLote = lote(produto);
        m.idLocal = localPadrao();
        m.quantidade = quantidade;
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
        TMovimentoEstoque::THora hora;
        QVariant dataHora;
        const char *momento; // an SQL test of pro_mov_data_hora
        double saldo;        // the physical balance after the move
    } casos[] = {
        {"an exit at the column's default", QStringLiteral("S"), QStringLiteral("E"), false,
         TMovimentoEstoque::HoraPadrao, QVariant(), "pro_mov_data_hora = now()::timestamp", -3},
        {"an entry at the server's second", QStringLiteral("E"), QStringLiteral("E"), false,
         TMovimentoEstoque::HoraServidorSegundos, QVariant(), "pro_mov_data_hora = LOCALTIMESTAMP(0)", 3},
        {"a fiscal reversal at the server's second", QStringLiteral("S"), QStringLiteral("F"), true,
         TMovimentoEstoque::HoraServidorSegundos, QVariant(), "pro_mov_data_hora = LOCALTIMESTAMP(0)", 0},
        {"an exit on a given day", QStringLiteral("S"), QStringLiteral("E"), false, TMovimentoEstoque::HoraInformada,
         QVariant(QDate(2026, 3, 14)), "pro_mov_data_hora = '2026-03-14 00:00:00'", -3},
        {"an entry at a given moment", QStringLiteral("E"), QStringLiteral("E"), false,
         TMovimentoEstoque::HoraInformada, QVariant(QDateTime(QDate(2025, 12, 31), QTime(23, 59, 58))),
         "pro_mov_data_hora = '2025-12-31 23:59:58'", 3},
    };
    for (const auto &c : casos)
    {
        SCOPED_TRACE(c.caso);
        admin->exec(QStringLiteral("DELETE FROM produto_movimento WHERE id_produto = %1").arg(produto));
        TMovimentoEstoque m = movimento(3);
        m.tipo = c.tipo;
        m.movimentacao = c.movimentacao;
        m.cancelado = c.cancelado;
        m.hora = c.hora;
        m.dataHora = c.dataHora;
        TDBTransaction t(*admin);
        const int id = GravaMovimentoEstoque(*admin, m);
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
        t.commit();
        EXPECT_DOUBLE_EQ(saldo(produto), c.saldo);
    }
}

TEST_F(MovimentoEstoqueTest, AMoveRollsBackWithTheCallersTransaction)
{
    {
        TDBTransaction t(*admin);
        GravaMovimentoEstoque(*admin, movimento(5));
        EXPECT_EQ(conta(QStringLiteral("SELECT count(*) FROM produto_movimento WHERE id_produto = %1").arg(produto)),
                  1);
        // no commit: the caller's save failed
    }
    EXPECT_EQ(conta(QStringLiteral("SELECT count(*) FROM produto_movimento WHERE id_produto = %1").arg(produto)), 0);
}

TEST_F(MovimentoEstoqueTest, AMoveSkipsAnIdARowWrittenWithoutTheSequenceHolds)
{
    // The next id the sequence gives is taken beforehand by a row written without it (an import, another base).
    const QString proximo = valor(QStringLiteral(
        "SELECT ((SELECT last_value + 1 FROM seq_produto_movimento_id)::text || trim(to_char(pega_bd(), '00')))"));
    admin->exec(QStringLiteral("INSERT INTO produto_movimento (id, id_produto, id_produto_lote, id_local_produto, "
                               "pro_mov_tipo_movimento, pro_mov_quantidade) VALUES (%1, %2, %3, %4, 'E', 1)")
                    .arg(proximo)
                    .arg(produto)
                    .arg(lote(produto))
                    .arg(localPadrao()));
    int id = 0;
    ASSERT_NO_THROW(id = GravaMovimentoEstoque(*admin, movimento(2)));
    EXPECT_NE(QString::number(id), proximo);
    EXPECT_EQ(conta(QStringLiteral("SELECT count(*) FROM produto_movimento WHERE id_produto = %1").arg(produto)), 2);
    EXPECT_DOUBLE_EQ(saldo(produto), -1);
}

TEST_F(MovimentoEstoqueTest, LineRoutinesTouchOnlyTheirLineAndItsDocument)
{
    const int outro = novoProduto(QStringLiteral("2"));
    const int doc = documento({produto, outro}), docB = documento({produto});
    const int l1 = linha(doc, produto), l2 = linha(doc, outro), lB = linha(docB, produto);
    // A reversal move on line 1, which a quantity change must leave as it is.
    TMovimentoEstoque estorno = movimento(2);
    estorno.tipo = QStringLiteral("E");
    estorno.idDocumentoProduto = l1;
    estorno.cancelado = true;
    GravaMovimentoEstoque(*admin, estorno);

    AlteraQuantidadeMovimentos(*admin, l1, 7.5);
    auto quantidades = [this](int l) {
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
    ExcluiMovimentosDaLinha(*admin, l2, doc);
    EXPECT_EQ(conta(QStringLiteral("SELECT count(*) FROM produto_movimento WHERE id_documento_produto = %1").arg(l2)),
              0);
    EXPECT_EQ(quantidades(l1), QStringLiteral("7.5,2"));
    EXPECT_EQ(quantidades(lB), QStringLiteral("2"));
}

TEST_F(MovimentoEstoqueTest, ADocumentIsMarkedCancelledOnceAndItsBooksDateSetOnlyWhenItHasNone)
{
    const int doc = documento({produto}), outro = documento({produto});
    EXPECT_TRUE(MarcaDocumentoCancelado(*admin, doc, QStringLiteral("ERRO DE DIGITACAO")));
    EXPECT_FALSE(MarcaDocumentoCancelado(*admin, doc, QStringLiteral("SEGUNDA VEZ")));
    EXPECT_EQ(valor(QStringLiteral("SELECT doc_cancelado::text || '|' || doc_cancelado_motivo || '|' || "
                                   "(doc_cancelado_data = CURRENT_DATE)::text FROM documento WHERE id = %1")
                        .arg(doc)),
              QStringLiteral("true|ERRO DE DIGITACAO|true"));
    EXPECT_EQ(valor(QStringLiteral("SELECT doc_cancelado::text FROM documento WHERE id = %1").arg(outro)),
              QStringLiteral("false"));

    admin->exec(QStringLiteral("UPDATE documento SET doc_emissao_data_hora = '2026-02-10 15:30', "
                               "doc_emissao_data_sped = NULL WHERE id = %1")
                    .arg(doc));
    admin->exec(QStringLiteral("UPDATE documento SET doc_emissao_data_hora = '2026-02-10 15:30', "
                               "doc_emissao_data_sped = '2026-03-01' WHERE id = %1")
                    .arg(outro));
    DataSpedPelaEmissao(*admin, doc);
    DataSpedPelaEmissao(*admin, outro);
    EXPECT_EQ(valor(QStringLiteral("SELECT doc_emissao_data_sped::text FROM documento WHERE id = %1").arg(doc)),
              QStringLiteral("2026-02-10"));
    EXPECT_EQ(valor(QStringLiteral("SELECT doc_emissao_data_sped::text FROM documento WHERE id = %1").arg(outro)),
              QStringLiteral("2026-03-01"));
}

TEST_F(MovimentoEstoqueTest, ASaleDocumentTakesTheColumnsDefaultsForWhatItDoesNotGive)
{
    const int operacao = conta(QStringLiteral("SELECT min(id) FROM operacao"));
    const struct
    {
        const char *caso;
        QVariant serie, emissao;
        const char *esperado; // serie|emission is the transaction's now()|emission text
    } casos[] = {
        {"a sale: its series, the server's moment", 3, QVariant(), "3|true|"},
        {"a return: series 1, its own moment", QVariant(), QDateTime(QDate(2026, 4, 5), QTime(10, 20, 30)),
         "1|false|2026-04-05 10:20:30"},
    };
    for (const auto &c : casos)
    {
        SCOPED_TRACE(c.caso);
        TDocumentoVenda d;
        d.idEmpresa = 1;
        d.idOperacao = operacao;
        d.idPessoaEndereco = endereco;
        d.serie = c.serie;
        d.emissao = c.emissao;
        d.subtotal = Currency::fromText("12.50");
        d.desconto = Currency::fromText("2.50");
        d.total = Currency::fromText("10");
        TDBTransaction t(*admin);
        TDocumento documento;
        documento.cabecalho = CabecalhoVenda(d);
        const int id = int(GravaDocumento(*admin, documento));
        EXPECT_EQ(valor(QStringLiteral("SELECT doc_serie || '|' || (doc_emissao_data_hora = now()::timestamp "
                                       "AND doc_movimento_data_hora = doc_emissao_data_hora) || '|' || CASE WHEN "
                                       "doc_emissao_data_hora = now()::timestamp THEN '' ELSE "
                                       "doc_emissao_data_hora::text END FROM documento WHERE id = %1")
                            .arg(id)),
                  QLatin1String(c.esperado));
        EXPECT_EQ(valor(QStringLiteral("SELECT doc_numero || '|' || doc_total::float8 || '|' || doc_cancelado FROM "
                                       "documento WHERE id = %1")
                            .arg(id)),
                  QStringLiteral("0|10|false"));
        t.commit();
    }
}

TEST_F(MovimentoEstoqueTest, ALineAtTheProductsCostNeedsTheProductAndItsQuantityChangeRecomputesTheTotal)
{
    const int doc = documento({produto}), outro = documento({produto});
    admin->exec(QStringLiteral("UPDATE produto SET pro_custo_medio = 4.25 WHERE id = %1").arg(produto));
    TLinhaDocumento l;
    l.idDocumento = doc;
    l.idProduto = produto;
    l.idLote = lote(produto);
    l.quantidade = 3;
    l.valorUnitarioBruto = QStringLiteral("1.3333333333");
    l.valorTotal = QStringLiteral("4.00");
    l.ordem = 2;
    const auto peloCusto = [&] {
        TLinhaDoDocumento linha = LinhaPeloCusto(l, nullptr);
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

    l.idProduto = 999999; // no such product
    EXPECT_EQ(peloCusto(), 0);
    EXPECT_EQ(conta(QStringLiteral("SELECT count(*) FROM documento_produto WHERE id_documento = %1").arg(doc)), 2);

    ExcluiLinhaDocumento(*admin, linha, outro);
    EXPECT_EQ(conta(QStringLiteral("SELECT count(*) FROM documento_produto WHERE id = %1").arg(linha)), 1);
    ExcluiLinhaDocumento(*admin, linha, doc);
    EXPECT_EQ(conta(QStringLiteral("SELECT count(*) FROM documento_produto WHERE id = %1").arg(linha)), 0);
}
