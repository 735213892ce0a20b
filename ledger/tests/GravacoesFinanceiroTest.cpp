// Finance's writes made for other folders: on the caller's connection and inside its transaction, cheques with the
// emission date the caller asks for, the numbering of one sale's receivables; and the payment types named in the
// code are the rows the schema delivers.
#include "ledger/uGravacoesFinanceiro.h"
#include "ledger/uLinhasFinanceiro.h"
#include "core/catalogues/uCodigos.h"
#include "core/unDM.h"
#include "testing/DMTeste.h"

#include <gtest/gtest.h>

// Fixture for the tests below. Rows are seeded and mostly read back through `admin`, while the
// functions under test get `c`. What `c` writes inside a transaction stays unseen by the other
// connection until it is committed, so a test commits before it reads, or counts on not seeing the
// rows.
class GravacoesFinanceiroTest : public TTesteComDM
{
protected:
    // Seeds one person, one address and one cashbox, all under id 71001, so the same number serves
    // as idPessoa, idPessoaEndereco and idCaixa in the tests. The cashbox was opened yesterday on
    // bank account 1, which is the account a statement row without one is expected to take.
    void SetUp() override
    {
        KIVO_REQUIRE_DATABASE();
        prepara(bdEsquema);
        admin->execScript(QStringLiteral(
            "INSERT INTO pessoa (id, pes_nome, pes_tipo_pessoa) VALUES (71001, 'CLIENTE CHEQUE', 'F');"
            "INSERT INTO pessoa_endereco (id, id_pessoa, id_ti_tipo_endereco, pes_end_endereco) VALUES (71001, 71001, "
            "2001, 'RUA B');"
            "INSERT INTO caixa (id, id_usuario, id_conta_banco, cai_numero, cai_abertura_data_hora) VALUES (71001, 1, "
            "1, 1, CURRENT_DATE - 1);"));
        // A transaction left open on the shared connection is ended here, so each test starts
        // outside one and can open its own.
        c = dm->unConnAux;
        if (c->inTransaction())
            c->commit();
    }
    // Borrowed from `dm` and set anew in SetUp; the fixture does not delete it.
    TDBConnection *c = nullptr;
};

// Looks each constant up by id and compares the description stored there. A constant whose number
// drifts from the schema's rows would make the SQL in finance write the wrong payment type without
// any error, for instance a cash credit booked as a cheque.
TEST_F(GravacoesFinanceiroTest, OsTiposDePagamentoNomeadosSaoAsLinhasEntregues)
{
    const struct
    {
        int codigo;
        const char *descricao;
    } tipos[] = {
        {kPagamentoDinheiro, "DINHEIRO"},
        {kPagamentoCarteira, "CARTEIRA"},
        {kPagamentoCartaoCredito, "CARTÃO CRÉDITO"},
        {kPagamentoCartaoDebito, "CARTÃO DÉBITO"},
        {kPagamentoCheque, "CHEQUE"},
        {kPagamentoRenegociacao, "RENEGOCIAÇÃO"},
        {kPagamentoBoleto, "BOLETO"},
        {kPagamentoHaver, "HAVER"},
    };
    for (const auto &t : tipos)
    {
        // Names the failing row in the output, since all the rows run through the same two checks.
        SCOPED_TRACE(t.descricao);
        const TDBResult r = admin->exec(QStringLiteral("SELECT tip_pag_descricao FROM tipo_pagamento WHERE id = :id"),
                                        {P("id", t.codigo)});
        // Must stop the test when it fails: the next line reads rows[0], which does not exist if
        // the id has no row.
        ASSERT_EQ(r.rows.size(), 1);
        // The literals hold accented letters such as the à of "CARTÃO", so they are read as UTF-8
        // before the comparison.
        EXPECT_EQ(r.rows[0][0].toString(), QString::fromUtf8(t.descricao));
    }
}

// The same check for the operation codes against `operacao`: one row for each id, with exactly
// this description. A new constant is covered only once it is added to the table below.
TEST_F(GravacoesFinanceiroTest, AsOperacoesNomeadasSaoAsLinhasEntregues)
{
    const struct
    {
        int codigo;
        const char *descricao;
    } operacoes[] = {
        {kOperacaoRomaneio, "ROMANEIO"},
        {kOperacaoEntradaNfe, "ENTRADA DE MERCADORIA POR NFE"},
        {kOperacaoEntradaManual, "ENTRADA DE MERCADORIA"},
        {kOperacaoDevolucaoVendaNfe, "DEVOLUÇÃO DE VENDA - NFE"},
        {kOperacaoNfe, "NOTA FISCAL ELETRONICA"},
        {kOperacaoDevolucaoCompraNfe, "DEVOLUÇÃO DE COMPRA - NFE"},
        {kOperacaoDevolucaoRomaneio, "DEVOLUÇÃO ROMANEIO"},
        {kOperacaoNfce, "CUPOM FISCAL ELETRONICO"},
        {kOperacaoRetornoSimbolicoNfe, "RETORNO SIMBÓLICO - NFE"},
        {kOperacaoDevolucaoEntrada, "DEVOLUÇÃO DE ENTRADA"},
        {kOperacaoComanda, "COMANDA"},
    };
    for (const auto &o : operacoes)
    {
        SCOPED_TRACE(o.descricao);
        const TDBResult r =
            admin->exec(QStringLiteral("SELECT ope_descricao FROM operacao WHERE id = :id"), {P("id", o.codigo)});
        // Guards the rows[0] read below against a code that has no row.
        ASSERT_EQ(r.rows.size(), 1);
        EXPECT_EQ(r.rows[0][0].toString(), QString::fromUtf8(o.descricao));
    }
}

// The list the INSERTs come from names every column of its tables, in the installed schema's order: a column the
// schema adds or drops shows here, not as a row written short.
TEST_F(GravacoesFinanceiroTest, ColumnListIsTheInstalledSchema)
{
    // Collects the tables in the order visited, so the last check also notices a table added to
    // the list, dropped from it or moved.
    QStringList vistas;
    for (const TTabelaFinanceiro *t : TabelasFinanceiro())
    {
        SCOPED_TRACE(t->nome);
        vistas << QLatin1String(t->nome);
        // Sorted by ordinal_position, because the comparison below goes by index: column i of the
        // table against entry i of the list.
        const TDBResult r =
            admin->exec(QStringLiteral("SELECT column_name FROM information_schema.columns WHERE table_schema = "
                                       "'public' AND table_name = :t ORDER BY ordinal_position"),
                        {P("t", QLatin1String(t->nome))});
        // Equal sizes are needed before the loop, which uses one index on both sides. The count
        // takes in the columns the INSERT leaves out, so these must stay in the list too.
        ASSERT_EQ(r.rows.size(), int(t->colunas.size()));
        for (int i = 0; i < r.rows.size(); ++i)
            EXPECT_EQ(r.rows[i][0].toString(), QLatin1String(t->colunas[std::size_t(i)].nome));
    }
    // Without this, an empty list would pass, as the loop would check nothing.
    EXPECT_EQ(vistas, QStringList({QStringLiteral("extrato"), QStringLiteral("receber")}));
}

// The one INSERT of each table: what the caller leaves null is the sequence's id, the cashbox's account, the
// server's date and an active receivable; the rest is stored as given, null included.
TEST_F(GravacoesFinanceiroTest, AsLinhasDeExtratoEReceberPreenchemSoOQueOServidorDa)
{
    // Both inserts and the row with a given id share one transaction, committed before `admin`
    // reads them.
    c->startTransaction();
    // The id, the account and the emission date stay null on purpose; they are the values the
    // server has to supply.
    TLinhaExtrato e;
    e.idCaixa = 71001;
    e.idTipoPagamento = kPagamentoCheque;
    e.idPessoa = 71001;
    e.tipoMovimento = QStringLiteral("D");
    e.valor = QStringLiteral("12.34");
    const int extrato = InsereExtrato(*c, e);
    // Here the id, the emission date and the inactive flag are left null, while the due date and
    // the boleto are left null to be stored that way.
    TLinhaReceber r;
    r.idEmpresa = 1;
    r.idPessoa = 71001;
    r.idRegraContabil = 101;
    r.valor = QStringLiteral("56.78");
    r.numero = QStringLiteral("9/1");
    const int receber = InsereReceber(*c, r);
    // A copy of the same receivable with the three defaulted members filled in, to show that a
    // given value wins over the server's. The id lies 1000 above the one just issued, so the two
    // rows cannot collide.
    TLinhaReceber dado = r;
    dado.id = receber + 1000;
    dado.emissao = QDate(2001, 1, 2);
    dado.inativo = true;
    // The function returns the id of the stored row, so an id chosen by the caller comes back
    // unchanged.
    EXPECT_EQ(InsereReceber(*c, dado), receber + 1000);
    c->commit();
    EXPECT_GT(extrato, 0);
    // The comparisons with the cashbox's account and with current_date are made in SQL, so the
    // server's own values are the yardstick and not the client's clock.
    const TDBResult x = admin->exec(
        QStringLiteral("SELECT x.id_conta_banco = cx.id_conta_banco, x.ext_emissao = current_date, x.ext_valor::text, "
                       "x.ext_tipo_movimento, x.id_tipo_pagamento, x.ext_conciliado IS NULL AND x.id_recibo IS NULL "
                       "AND x.id_cheque IS NULL AND x.id_extrato_exclusao IS NULL FROM extrato x JOIN caixa cx ON "
                       "cx.id = x.id_caixa WHERE x.id = :id"),
        {P("id", extrato)});
    ASSERT_EQ(x.rows.size(), 1);
    EXPECT_TRUE(x.rows[0][0].toBool()) << "conta do caixa";
    EXPECT_TRUE(x.rows[0][1].toBool()) << "data do servidor";
    EXPECT_EQ(x.rows[0][2].toString(), QStringLiteral("12.34"));
    EXPECT_EQ(x.rows[0][3].toString(), QStringLiteral("D"));
    EXPECT_EQ(x.rows[0][4].toInt(), kPagamentoCheque);
    EXPECT_TRUE(x.rows[0][5].toBool()) << "colunas não dadas ficam nulas";
    // Ordered by id, the row with the defaults is rows[0] and the one with given values rows[1],
    // as the second id is the first plus 1000.
    const TDBResult t = admin->exec(
        QStringLiteral("SELECT id, rec_emissao = current_date, rec_inativo, rec_valor::text, rec_numero, "
                       "rec_vencimento IS NULL AND id_boleto IS NULL FROM receber WHERE id IN (:a, :b) ORDER BY id"),
        {P("a", receber), P("b", receber + 1000)});
    ASSERT_EQ(t.rows.size(), 2);
    EXPECT_TRUE(t.rows[0][1].toBool());
    EXPECT_FALSE(t.rows[0][2].toBool());
    // A null would also read as false in the line above; this tells a stored false from a column
    // left null.
    EXPECT_FALSE(t.rows[0][2].isNull());
    EXPECT_EQ(t.rows[0][3].toString(), QStringLiteral("56.78"));
    EXPECT_EQ(t.rows[0][4].toString(), QStringLiteral("9/1"));
    EXPECT_TRUE(t.rows[0][5].toBool());
    // The given date is 2 January 2001, so the comparison with current_date has to be false.
    EXPECT_FALSE(t.rows[1][1].toBool()) << "a data dada fica";
    EXPECT_TRUE(t.rows[1][2].toBool());
}

// Each case inserts a cheque and then corrects that same cheque, so the correction is tried on a
// row with today's date, a given date and no date.
TEST_F(GravacoesFinanceiroTest, ChequeTomaADataPedidaEACorrecaoMudaSoOQueAConferenciaCorrige)
{
    const QDate dia(2026, 2, 10);
    const struct
    {
        const char *caso;
        // Goes into emitidoHoje. The first case sets it together with a date and expects today,
        // which shows that the flag beats the date.
        bool hoje;
        QVariant emissao;
        const char *esperado; // the stored emission, as text; "hoje" for the server's date
    } casos[] = {
        {"server's date", true, QVariant(dia), "hoje"},
        {"date given", false, QVariant(dia), "2026-02-10"},
        {"no date", false, QVariant(), "nulo"},
    };
    for (const auto &k : casos)
    {
        SCOPED_TRACE(k.caso);
        TChequeRecebido ch;
        ch.idPessoaEndereco = 71001;
        ch.emitidoHoje = k.hoje;
        ch.emissao = k.emissao;
        ch.valor = DBValue(Currency::fromText("123.45"));
        ch.vencimento = QDate(2026, 3, 10);
        ch.numero = QStringLiteral("000123");
        ch.banco = QStringLiteral("001");
        ch.titular = QStringLiteral("FULANO");
        ch.titularDocumento = QStringLiteral("12345678909");
        ch.terceiros = true;
        const int id = GravaChequeRecebido(*c, ch);
        ASSERT_GT(id, 0);
        // The row is read as one string joined by '|'. In SQL a single null would turn the whole
        // string null, so a missing emission is mapped to 'nulo' first, and the branch and
        // account, which this cheque leaves null, are not selected.
        EXPECT_EQ(valor(QStringLiteral("SELECT CASE WHEN che_emissao IS NULL THEN 'nulo' WHEN che_emissao = "
                                       "CURRENT_DATE THEN 'hoje' ELSE che_emissao::text END || '|' || che_valor || "
                                       "'|' || che_vencimento || '|' || che_numero || '|' || che_banco || '|' || "
                                       "che_titular || '|' || che_titular_documento || '|' || che_terceiros || '|' || "
                                       "id_pessoa_endereco FROM cheque WHERE id = %1")
                            .arg(id)),
                  QStringLiteral("%1|123.45|2026-03-10|000123|001|FULANO|12345678909|true|71001")
                      .arg(QLatin1String(k.esperado)));

        // The holder's document, the third-party flag and the address are left null here. The
        // expected string still ends in 12345678909|true|71001, which proves that the correction
        // does not touch them.
        TChequeRecebido novo;
        // Given as a whole 99, read back as 99.00.
        novo.valor = DBValue(Currency(99));
        novo.vencimento = QDate(2026, 4, 1);
        novo.numero = QStringLiteral("777");
        novo.agencia = QStringLiteral("0001");
        novo.banco = QStringLiteral("341");
        novo.conta = QStringLiteral("55");
        novo.titular = QStringLiteral("BELTRANO");
        CorrigeChequeRecebido(*c, id, novo);
        EXPECT_EQ(valor(QStringLiteral("SELECT che_valor || '|' || che_vencimento || '|' || che_numero || '|' || "
                                       "che_agencia || '|' || che_banco || '|' || che_conta || '|' || che_titular || "
                                       "'|' || che_titular_documento || '|' || che_terceiros || '|' || "
                                       "id_pessoa_endereco FROM cheque WHERE id = %1")
                            .arg(id)),
                  QStringLiteral("99.00|2026-04-01|777|0001|341|55|BELTRANO|12345678909|true|71001"));
    }
}

// Runs the same writes twice, first rolled back and then committed, and expects 0 or 1 matching
// rows accordingly. A function that committed on its own would leave rows behind in the first
// round.
TEST_F(GravacoesFinanceiroTest, AsGravacoesFicamNaTransacaoDoChamador)
{
    // A caller's transaction that is rolled back takes every row with it; committed, they are all there.
    for (const bool confirma : {false, true})
    {
        SCOPED_TRACE(confirma ? "commit" : "rollback");
        // Declared outside the inner block because the ids are needed for the counts after the
        // transaction has ended.
        TIdsHaverRecebido ids;
        int recibo = 0;
        QVariant cartao;
        {
            // The inner block sets the life of `tx`: leaving it without commit() undoes the
            // writes. The counts must therefore stay after the closing brace.
            TDBTransaction tx(*c);
            ASSERT_TRUE(tx.started());
            // Starts with number 0 and gets 17 in the next call. The count below asks for 17, so a
            // receipt still at 0 would not match.
            recibo = GravaRecibo(*c, 0);
            NumeraRecibo(*c, recibo, 17);
            cartao =
                GravaCartaoRecebido(*c, QStringLiteral("AUT9"), QStringLiteral("CARTAO CREDITO"), QDate(2026, 5, 2));
            // The note and the user are not set. The note is expected to be stored null, not as an
            // empty text.
            THaverRecebido h;
            h.idEmpresa = 1;
            h.idPessoa = 71001;
            h.idContaBanco = 1;
            h.idCaixa = 71001;
            h.regraContabil = 101;
            h.data = QDate::currentDate();
            h.valor = Currency(30);
            // Differs from the 17 of the separate receipt, so neither can stand in for the other
            // in the counts.
            h.numeroRecibo = 18;
            ids = GravaHaverRecebido(*c, h);
            // The count runs on another connection while `tx` is open, so it must find neither of
            // the two receipts, in both rounds.
            EXPECT_EQ(
                conta(QStringLiteral("SELECT count(*) FROM recibo WHERE id IN (%1, %2)").arg(recibo).arg(ids.recibo)),
                0)
                << "nothing is seen outside before the caller commits";
            if (confirma)
                tx.commit();
        }
        // After a rollback the ids still hold their numbers but point to no row, so each count is
        // 0.
        const int esperado = confirma ? 1 : 0;
        EXPECT_EQ(conta(QStringLiteral("SELECT count(*) FROM recibo WHERE id = %1 AND rec_numero = 17 AND rec_data = "
                                       "CURRENT_DATE")
                            .arg(recibo)),
                  esperado);
        EXPECT_EQ(conta(QStringLiteral("SELECT count(*) FROM cartao WHERE id = %1 AND car_nro_autorizacao = 'AUT9' "
                                       "AND car_vencimento = DATE '2026-05-02'")
                            .arg(cartao.toInt())),
                  esperado);
        // The credit is received in cash: the receivable and the statement entry are of the type "DINHEIRO".
        EXPECT_EQ(conta(QStringLiteral(
                            "SELECT count(*) FROM receber r JOIN tipo_pagamento tr ON tr.id = r.id_tipo_pagamento "
                            "JOIN receber_aplicado a ON a.id_receber = r.id JOIN extrato e ON e.id = a.id_extrato "
                            "JOIN tipo_pagamento te ON te.id = e.id_tipo_pagamento JOIN recibo rc ON rc.id = "
                            "a.id_recibo WHERE r.id = %1 AND a.id = %2 AND e.id = %3 AND rc.id = %4 AND "
                            "tr.tip_pag_descricao = 'DINHEIRO' AND te.tip_pag_descricao = 'DINHEIRO' AND "
                            "e.ext_tipo_movimento = 'C' AND e.ext_valor = 30 AND a.rec_apl_valor_capital_pago = 30 "
                            "AND rc.rec_numero = 18 AND e.id_caixa = 71001 AND r.rec_observacao IS NULL")
                            .arg(ids.receber)
                            .arg(ids.aplicado)
                            .arg(ids.extrato)
                            .arg(ids.recibo)),
                  esperado);
    }
}

// Two documents share the same person and operation, and only the first is numbered; the
// receivable of the other must keep its old text.
TEST_F(GravacoesFinanceiroTest, ONumeroDaVendaVaiSoAosReceberDoSeuDocumento)
{
    // generate_series makes three instalments, each with its receivable: 71001 and 71002 belong to
    // document 71001 as instalments 1 and 2, and 71003 to document 71002 as instalment 1. All
    // three receivables start with the number 'X'.
    admin->execScript(QStringLiteral(
        "INSERT INTO documento (id, id_empresa, id_operacao, id_pessoa_endereco, doc_numero) VALUES (71001, 1, 1, "
        "71001, "
        "900), (71002, 1, 1, 71001, 901);"
        "INSERT INTO documento_parcela (id, id_documento, id_ti_tipo_parcela, id_tipo_pagamento, doc_par_valor, "
        "seq_parcela) SELECT 71000 + n, CASE WHEN n = 3 THEN 71002 ELSE 71001 END, (SELECT min(id) FROM tabela_item), "
        "2, 10, CASE WHEN n = 3 THEN 1 ELSE n END FROM generate_series(1, 3) n;"
        "INSERT INTO receber (id, id_empresa, id_pessoa, id_regra_contabil, id_documento_parcela, rec_numero, "
        "rec_valor) SELECT 71000 + n, 1, 71001, 101, 71000 + n, 'X', 10 FROM generate_series(1, 3) n;"));
    NumeraReceberDocumento(*c, 71001, 4711);
    // The call itself does not commit, so a transaction still open on `c` is closed here before
    // the result is read.
    if (c->inTransaction())
        c->commit();
    // Joined in id order: 4711 with instalments 1 and 2, then the untouched 'X'. The filter on id
    // leaves out receivables below the seeded range.
    EXPECT_EQ(valor(QStringLiteral("SELECT string_agg(rec_numero, ',' ORDER BY id) FROM receber WHERE id > 71000")),
              QStringLiteral("4711/1,4711/2,X"));
}
