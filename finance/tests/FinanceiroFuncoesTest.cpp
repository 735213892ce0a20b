// The cash-side finance objects of the database, called in SQL on a copy of the installed schema: the chart-of-
// accounts code helpers, the posting of conferred documents through its triggers, the statement with its running
// balance, the end of a transfer chain, the payments of a cashbox and the one-open-cashbox-per-account index.
#include "core/schema/SchemaCatalogue.h"
#include "finance/tests/TesteFinanceiro.h"

#include <libpq-fe.h>

#include <QThread>

#include <gtest/gtest.h>

// This test uses no fixture and reads only the built-in catalogue. It looks for each name's
// absence from the list of what is not carried, so a name must be spelled exactly as the catalogue
// writes it, kind prefix included.
TEST(FinanceiroCatalogo, EveryCashSideObjectIsCarried)
{
    const QStringList faltando = TSchemaCatalogue::builtIn().notCarried();
    for (const char *n : {"function fn_pc_retorna_inicio_grau", "function fn_pc_retorna_tamanho_grau",
                          "function fn_fin_extrato", "function busca_ultimo_extrato", "function fn_fin_lancamento",
                          "function fn_fin_lancamento_doc", "function fn_fin_lancamento_par", "function fn_caixa",
                          "trigger documento_tr_lancamento_doc", "trigger documento_parcela_tr_lancamento_par"})
        EXPECT_FALSE(faltando.contains(QLatin1String(n))) << n;
}

// Shared base for the database tests below. They rely on the connection, the default account and
// the client inherited from the parent class, and each test starts with the database check
// followed by the finance preparation.
class FinanceiroFuncoesTest : public TTesteFinanceiro
{
protected:
    void SetUp() override
    {
        KIVO_REQUIRE_DATABASE();
        preparaFinanceiro();
    }
};

// ---------------------------------------------------------------------------------------------------------------
// Chart of accounts

TEST_F(FinanceiroFuncoesTest, LevelStartAndSizeFollowTheMask)
{
    struct Caso
    {
        const char *nome;
        const char *mascara;
        int grau;
        // Position counted in digits, separators left out. Level 5 of 9.9.9.99.999 comes after
        // 1+1+1+2 = 5 digits and so starts at 6. A level the mask does not have starts at 0.
        int inicio;
        // Number of digits of the level. Past the end of the mask it stays at the size of the last
        // level, which is why level 6 expects start 0 but size 3.
        int tamanho;
    };
    // The delivered mask X.X.X.XX.XXX written with nines, as the chart window passes it.
    const Caso casos[] = {
        {"level 1", "9.9.9.99.999", 1, 1, 1},
        {"level 2", "9.9.9.99.999", 2, 2, 1},
        {"level 3", "9.9.9.99.999", 3, 3, 1},
        {"level 4, two digits", "9.9.9.99.999", 4, 4, 2},
        {"level 5, three digits", "9.9.9.99.999", 5, 6, 3},
        {"level deeper than the mask", "9.9.9.99.999", 6, 0, 3},
        {"mask without separators", "999", 1, 1, 3},
        {"empty mask", "", 2, 0, 0},
        {"separator of two characters", "99--9", 2, 3, 1},
    };
    for (const Caso &c : casos)
    {
        SCOPED_TRACE(c.nome);
        // The separator is derived from the mask itself: "--" when the mask contains it, "."
        // otherwise, which also covers the empty mask and the one without separators.
        const TDBResult r = admin->exec(
            QStringLiteral("SELECT fn_pc_retorna_inicio_grau(:m, :g, :s), fn_pc_retorna_tamanho_grau(:m, :g, :s)"),
            {P("m", QString::fromLatin1(c.mascara)), P("g", c.grau),
             P("s",
               QString::fromLatin1(std::string_view(c.mascara).find("--") != std::string_view::npos ? "--" : "."))});
        EXPECT_EQ(r.rows[0][0].toInt(), c.inicio);
        EXPECT_EQ(r.rows[0][1].toInt(), c.tamanho);
    }
    // A NULL mask must yield 0, not NULL. The comparison is made on text because an integer
    // conversion could turn NULL into 0 and hide the difference.
    EXPECT_EQ(texto(QStringLiteral("SELECT fn_pc_retorna_inicio_grau(NULL, 3, '.')::text")), QStringLiteral("0"));
}

// ---------------------------------------------------------------------------------------------------------------
// Posting of conferred documents

// Cash 50, card 30 and on account 20 of sale 15 conferred by cashbox 7, saved in either order.
class VendaConferidaTest : public FinanceiroFuncoesTest, public ::testing::WithParamInterface<bool>
{};

// Both parameter values must end in the same rows by different routes. With true, the document is
// already conferred and each installment posts as it is inserted. With false, nothing happens
// until the flag changes, and that one update posts all three installments.
TEST_P(VendaConferidaTest, BecomesReceivablesSettlementsAndStatementRows)
{
    const bool conferidaAoGravar = GetParam();
    const int cx = caixa(conta, 7);
    // The SQL below names cashbox 7 literally, so the test stops here if the new cashbox got
    // another id.
    ASSERT_EQ(cx, 7);
    // The arguments are operation, document number, conferred flag and conferring cashbox, where 0
    // stands for no cashbox yet.
    const int doc = documento(1, 15, conferidaAoGravar, conferidaAoGravar ? 7 : 0);
    parcela(doc, 1, 1, 50);
    parcela(doc, 2, 3, 30);
    const int aPrazo = parcela(doc, 3, 2, 20);
    if (!conferidaAoGravar)
    {
        EXPECT_EQ(inteiro(QStringLiteral("SELECT count(*) FROM receber")), 0);
        // The cashbox is set before the flag because the flag change is what posts, and cash or
        // card installments need a conferring cashbox at that moment.
        admin->exec(QStringLiteral("UPDATE documento SET id_caixa_conferido = 7 WHERE id = :d"), {P("d", doc)});
        EXPECT_EQ(inteiro(QStringLiteral("SELECT count(*) FROM receber")), 0) << "another column posts nothing";
        admin->exec(QStringLiteral("UPDATE documento SET doc_conferido = true WHERE id = :d"), {P("d", doc)});
    }
    // Sorting by title number, which is document number, slash, installment number, lines the rows
    // up with the arrays below: index 2 is the on-account installment.
    const TDBResult r =
        admin->exec(QStringLiteral("SELECT rec_numero, id_regra_contabil, id_tipo_pagamento, rec_valor::text, "
                                   "id_extrato_origem IS NULL, id_pessoa, rec_emissao = current_date FROM receber "
                                   "ORDER BY rec_numero"));
    ASSERT_EQ(r.rows.size(), 3);
    const char *numeros[] = {"15/1", "15/2", "15/3"};
    const char *valores[] = {"50.00", "30.00", "20.00"};
    for (int i = 0; i < 3; ++i)
    {
        EXPECT_EQ(r.rows[i][0].toString(), QLatin1String(numeros[i]));
        EXPECT_EQ(r.rows[i][1].toInt(), 101);
        EXPECT_EQ(r.rows[i][3].toString(), QLatin1String(valores[i]));
        EXPECT_EQ(r.rows[i][4].toBool(), i == 2) << "only the on-account title has no statement row";
        EXPECT_EQ(r.rows[i][5].toInt(), cliente);
        EXPECT_TRUE(r.rows[i][6].toBool());
    }
    // The two settled titles are the cash and card ones: capital paid equals capital due, and they
    // are settled on the day of posting by user 1.
    EXPECT_EQ(inteiro(QStringLiteral("SELECT count(*) FROM receber_aplicado WHERE id_regra_contabil = 101 AND "
                                     "rec_apl_valor_capital = rec_apl_valor_capital_pago AND "
                                     "id_usuario_quitacao = 1 AND rec_apl_data_quitacao = current_date")),
              2);
    // A title and its settlement must point at the same statement row. Two rows that merely had
    // equal values would not pass this join.
    EXPECT_EQ(inteiro(QStringLiteral("SELECT count(*) FROM receber_aplicado ra JOIN receber r ON r.id = "
                                     "ra.id_receber WHERE r.id_extrato_origem = ra.id_extrato")),
              2);
    EXPECT_EQ(inteiro(QStringLiteral("SELECT count(*) FROM extrato WHERE id_caixa = 7 AND id_conta_banco = :c AND "
                                     "ext_tipo_movimento = 'C' AND ext_conciliado = current_date AND "
                                     "ext_emissao = current_date"),
                      {P("c", conta)}),
              2);
    // 50 in cash plus 30 by card. The 20 on account stays out until it is received.
    EXPECT_EQ(inteiro(QStringLiteral("SELECT sum(ext_valor)::int FROM extrato")), 80);
    EXPECT_EQ(inteiro(QStringLiteral("SELECT count(*) FROM receber r WHERE r.id_documento_parcela = :p AND NOT "
                                     "EXISTS (SELECT 1 FROM receber_aplicado ra WHERE ra.id_receber = r.id)"),
                      {P("p", aPrazo)}),
              1)
        << "the on-account receivable stays open";

    // Writing any column of a posted installment, or the document again, posts nothing new.
    admin->exec(QStringLiteral("UPDATE documento_parcela SET doc_par_vencimento = current_date + 60"));
    // The flag is written from true to true, so there is no new conference, and the change of
    // number from 15 to 16 must not be taken for a new document either.
    admin->exec(QStringLiteral("UPDATE documento SET doc_conferido = true, doc_numero = 16"));
    EXPECT_EQ(inteiro(QStringLiteral("SELECT count(*) FROM receber")), 3);
    EXPECT_EQ(inteiro(QStringLiteral("SELECT count(*) FROM extrato")), 2);
}

INSTANTIATE_TEST_SUITE_P(Ordem, VendaConferidaTest, ::testing::Values(true, false),
                         [](const ::testing::TestParamInfo<bool> &i) {
                             // The returned text becomes part of the test name, so it must be
                             // unique per value and hold only letters, digits or underscores.
                             return std::string(i.param ? "SavedConferredTheInstallmentsPost"
                                                        : "ConferredLaterTheFlagsChangePosts");
                         });

TEST_F(FinanceiroFuncoesTest, SaleBillsTheBillingAddressAndPostsAgainAfterUndoneConference)
{
    // The billing address is created before the installments because their insertion already posts
    // the receivables, which pick up the address then.
    const int cobranca = endereco(cliente, 2003);
    const int cx = caixa(conta);
    const int doc = documento(1, 40, true, cx);
    parcela(doc, 1, 2, 10);
    parcela(doc, 2, 1, 0); // value 0 is posted like any other
    // DISTINCT folds all receivables carrying the address into one, so the result is 1 when the
    // address was used and 0 when no title has it.
    EXPECT_EQ(inteiro(QStringLiteral("SELECT count(DISTINCT id_pessoa_endereco) FROM receber WHERE id_pessoa_endereco "
                                     "= :e"),
                      {P("e", cobranca)}),
              1);
    EXPECT_EQ(inteiro(QStringLiteral("SELECT count(*) FROM receber")), 2);
    // The zero installment is a cash one, so it gets a statement row as well as a title. Goods
    // entries differ: there a zero installment is skipped.
    EXPECT_EQ(inteiro(QStringLiteral("SELECT count(*) FROM extrato WHERE ext_valor = 0")), 1);

    // Undoing the conference cancels the live titles; conferring again posts fresh ones beside them.
    admin->exec(QStringLiteral("UPDATE receber SET rec_exclusao = now()"));
    // The titles were marked as cancelled just before, and that order matters: an installment that
    // still has a live title is not posted again. The flag must then really go to false and back,
    // since only the change to true posts.
    admin->exec(QStringLiteral("UPDATE documento SET doc_conferido = false WHERE id = :d"), {P("d", doc)});
    admin->exec(QStringLiteral("UPDATE documento SET doc_conferido = true WHERE id = :d"), {P("d", doc)});
    EXPECT_EQ(inteiro(QStringLiteral("SELECT count(*) FROM receber WHERE rec_exclusao IS NULL")), 2);
    // Two cancelled and two live titles, four in all: the old ones are kept as history and are not
    // revived.
    EXPECT_EQ(inteiro(QStringLiteral("SELECT count(*) FROM receber WHERE rec_exclusao IS NOT NULL")), 2);
}

// Two separate conditions are checked: operation 2 posts nothing even when conferred, and
// operation 1 posts nothing while unconferred.
TEST_F(FinanceiroFuncoesTest, OtherOperationsAndUnconferredDocumentsPostNothing)
{
    const int cx = caixa(conta);
    const int orcamento = documento(2, 1, true, cx); // a quote, conferred
    parcela(orcamento, 1, 1, 10);
    const int aberta = documento(1, 2, false, cx);
    parcela(aberta, 1, 1, 10);
    // Calling the posting function directly skips the triggers, so this shows that the function
    // checks the conference for itself. The expected result is null or empty text.
    EXPECT_EQ(admin->exec(QStringLiteral("SELECT fn_fin_lancamento(:d)"), {P("d", aberta)}).rows[0][0].toString(),
              QString());
    EXPECT_EQ(inteiro(QStringLiteral("SELECT count(*) FROM receber")), 0);
    EXPECT_EQ(inteiro(QStringLiteral("SELECT count(*) FROM extrato")), 0);
}

TEST_F(FinanceiroFuncoesTest, SaleNotOnAccountWithoutConferringCashboxFails)
{
    const int doc = documento(1, 3, true, 0);
    // The document is already conferred, so the insert itself posts and fails. The error undoes
    // that insert, and the next call can write installment 1 again with payment type 2.
    EXPECT_THROW(parcela(doc, 1, 1, 10), EDatabaseError);
    EXPECT_NO_THROW(parcela(doc, 1, 2, 10)) << "an on-account installment needs no cashbox";
}

TEST_F(FinanceiroFuncoesTest, GoodsEntryPaysSupplierAndCarrierFromTheUsersOpenCashbox)
{
    const int cx = caixa(conta);
    const int fornecedor = pessoa("FORNECEDOR");
    const int transportadora = pessoa("TRANSPORTADORA");
    // The document is saved unconferred and with cashbox 0, so the later posting has to find the
    // open cashbox by itself. The supplier is reached through the address given here.
    const int doc = documento(6, 900, false, 0, endereco(fornecedor, 2001));
    // The carrier is linked before the conference because the posting reads it to decide who is
    // owed the freight.
    admin->exec(QStringLiteral("INSERT INTO documento_transporte (id_documento, id_pessoa_endereco) VALUES (:d, :e)"),
                {P("d", doc), P("e", endereco(transportadora, 2001))});
    parcela(doc, 1, 1, 100);
    // The fifth argument sets this installment apart as freight outside the invoice. Being on
    // account, it becomes an open payable with no statement row.
    parcela(doc, 2, 2, 12.5, 11002);
    parcela(doc, 3, 2, 0);
    // The installments went in while the flag was false, so this single update posts them
    // together.
    admin->exec(QStringLiteral("UPDATE documento SET doc_conferido = true WHERE id = :d"), {P("d", doc)});

    const TDBResult r = admin->exec(QStringLiteral("SELECT pag_numero, id_pessoa, id_extrato_origem IS NULL, "
                                                   "id_regra_contabil FROM pagar ORDER BY pag_numero"));
    ASSERT_EQ(r.rows.size(), 2) << "a zero installment gets no payable";
    EXPECT_EQ(r.rows[0][0].toString(), QStringLiteral("900/1"));
    EXPECT_EQ(r.rows[0][1].toInt(), fornecedor);
    EXPECT_FALSE(r.rows[0][2].toBool());
    EXPECT_EQ(r.rows[1][0].toString(), QStringLiteral("900/2"));
    EXPECT_EQ(r.rows[1][1].toInt(), transportadora) << "freight outside the invoice is owed to the carrier";
    EXPECT_TRUE(r.rows[1][2].toBool());
    EXPECT_EQ(r.rows[1][3].toInt(), 101);
    // A payment leaves the cashbox, hence a debit. Finding it under this cashbox, which was never
    // passed to the document, proves that the open one was looked up.
    EXPECT_EQ(
        inteiro(QStringLiteral("SELECT count(*) FROM extrato WHERE ext_tipo_movimento = 'D' AND id_caixa = :c AND "
                               "ext_valor = 100 AND id_recibo IS NULL"),
                {P("c", cx)}),
        1);
    EXPECT_EQ(inteiro(QStringLiteral("SELECT count(*) FROM pagar_aplicado WHERE pag_apl_valor_capital_pago = 100")), 1);

    // A cancelled payable is not posted again.
    admin->exec(QStringLiteral("UPDATE pagar SET pag_exclusao = now()"));
    admin->exec(QStringLiteral("SELECT fn_fin_lancamento(:d)"), {P("d", doc)});
    // The count includes cancelled payables, so staying at 2 means that the direct call added
    // none.
    EXPECT_EQ(inteiro(QStringLiteral("SELECT count(*) FROM pagar")), 2);
}

TEST_F(FinanceiroFuncoesTest, TwoConnectionsPostingOneDocumentLeaveOneSetOfTitles)
{
    const int cx = caixa(conta);
    const int doc = documento(1, 77, false, cx);
    parcela(doc, 1, 1, 10);
    parcela(doc, 2, 2, 20);
    parcela(doc, 3, 5, 30);

    // The transaction is kept open on purpose: the update posts the titles and holds the
    // document's row lock, while other connections cannot see any of it yet.
    admin->startTransaction();
    admin->exec(QStringLiteral("UPDATE documento SET doc_conferido = true WHERE id = :d"), {P("d", doc)});

    const TTestServer &s = TestServer();
    const QByteArray dsn = QStringLiteral("host=%1 port=%2 dbname=%3 user=admin password=%4")
                               .arg(s.host)
                               .arg(s.port)
                               .arg(TestDatabaseName(), s.password)
                               .toUtf8();
    // A raw libpq connection is used because the query has to be sent without waiting for its
    // result. A blocking call would wait for the lock that this same thread releases only further
    // down, and the test would hang.
    PGconn *outra = PQconnectdb(dsn.constData());
    ASSERT_EQ(PQstatus(outra), CONNECTION_OK) << PQerrorMessage(outra);
    const QByteArray sql = QStringLiteral("BEGIN; SELECT fn_fin_lancamento(%1); COMMIT;").arg(doc).toLatin1();
    ASSERT_EQ(PQsendQuery(outra, sql.constData()), 1);

    // The second posting must be waiting on the document's row lock before the first commits.
    auto monitor = TestConnection(QStringLiteral("monitor"));
    // The check needs a third connection, since the first is inside its transaction and the second
    // is busy with its query. Up to 100 tries with pauses of 20 ms give the second posting about
    // two seconds to reach the lock.
    bool esperando = false;
    for (int i = 0; i < 100 && !esperando; ++i)
    {
        esperando = monitor
                        ->exec(QStringLiteral("SELECT count(*) FROM pg_stat_activity WHERE pid = :p AND "
                                              "wait_event_type = 'Lock'"),
                               {P("p", PQbackendPID(outra))})
                        .rows[0][0]
                        .toInt() == 1;
        if (!esperando)
            QThread::msleep(20);
    }
    // This is an EXPECT and not an ASSERT, so that the commit and the draining of results below
    // still run when no wait was observed.
    EXPECT_TRUE(esperando);
    // The commit releases the lock. The second posting then goes on, finds the titles already
    // there and must add nothing.
    admin->commit();
    // libpq requires reading until a null result before the connection is free again. BEGIN,
    // SELECT and COMMIT each deliver a result, and each has to be cleared.
    while (PGresult *res = PQgetResult(outra))
    {
        EXPECT_NE(PQresultStatus(res), PGRES_FATAL_ERROR) << PQresultErrorMessage(res);
        PQclear(res);
    }
    PQfinish(outra);
    // Posting twice would give 6 titles and 4 statement rows. Once gives 3 and 2, as the
    // installment of type 2 is on account and has no statement row.
    EXPECT_EQ(inteiro(QStringLiteral("SELECT count(*) FROM receber")), 3);
    EXPECT_EQ(inteiro(QStringLiteral("SELECT count(*) FROM extrato")), 2);
}

// ---------------------------------------------------------------------------------------------------------------
// Cashboxes

TEST_F(FinanceiroFuncoesTest, SecondOpenCashboxOfAnAccountIsRefused)
{
    const int primeiro = caixa(conta);
    try
    {
        caixa(conta);
        // FAIL also leaves the test, so the steps after the catch run only if the second cashbox
        // was refused.
        FAIL() << "a second open cashbox was accepted";
    }
    catch (const EDatabaseError &e)
    {
        // Checking the kind of error ties the refusal to the unique index. Any other database
        // error fails the test.
        EXPECT_TRUE(e.isUniqueViolation()) << e.message().toStdString();
    }
    // Once the first is closed the account may open another; another account is never in the way.
    admin->exec(QStringLiteral("UPDATE caixa SET cai_fechamento_data_hora = now(), cai_saldo_final = 0 WHERE id = :c"),
                {P("c", primeiro)});
    EXPECT_NO_THROW(caixa(conta));
    // This cashbox is opened while the first account again has one open, so it shows that the
    // limit counts per account.
    EXPECT_NO_THROW(caixa(1));
}

// ---------------------------------------------------------------------------------------------------------------
// Statement

TEST_F(FinanceiroFuncoesTest, StatementCarriesTheOpeningAndRunningBalance)
{
    const int cx = caixa(conta);
    extrato(cx, 'C', 100, QStringLiteral("2026-03-01"));
    extrato(cx, 'D', 30, QStringLiteral("2026-03-02"));
    extrato(cx, 'C', 50, QStringLiteral("2026-03-03"));
    // It shares its date with the credit of 50 and has the highest value, so a balance that
    // wrongly included it would stand out.
    extrato(cx, 'C', 999, QStringLiteral("2026-03-03"), 6); // a renegotiation, listed only on request

    struct Caso
    {
        const char *nome;
        const char *inicio;
        bool renegociado;
        // Expected balance after each listed row: 100, then 100 - 30 = 70, then 70 + 50 = 120, and
        // 120 + 999 = 1119 with the renegotiation. Starting on 2 March, the first row shows 70
        // because the earlier 100 is carried in as the opening balance.
        QStringList saldos;
    };
    const Caso casos[] = {
        {"whole range", "2026-03-01", false, {"100.00", "70.00", "120.00"}},
        {"starting after the first row", "2026-03-02", false, {"70.00", "120.00"}},
        {"renegotiations included", "2026-03-02", true, {"70.00", "120.00", "1119.00"}},
        {"range after every row", "2026-04-01", false, {}},
    };
    for (const Caso &c : casos)
    {
        SCOPED_TRACE(c.nome);
        // There is no ORDER BY, so the comparison also checks the order in which the function
        // returns its rows.
        const TDBResult r = admin->exec(
            QStringLiteral("SELECT valor_acumulado::text, ext_tipo_movimento, conta_banco FROM fn_fin_extrato(:b, 0, "
                           ":i, '2026-03-31', false, :r)"),
            {P("b", conta), P("i", QString::fromLatin1(c.inicio)), P("r", c.renegociado)});
        QStringList saldos;
        for (const auto &row : r.rows)
            saldos << row[0].toString();
        EXPECT_EQ(saldos, c.saldos);
        // The range after every row returns nothing, so there is no first row to read.
        if (!r.rows.isEmpty())
        {
            EXPECT_EQ(r.rows[0][2].toString(), QStringLiteral("00011234LOJA"));
            EXPECT_TRUE(r.rows[0][1].toString().startsWith(QLatin1String("C - ")) ||
                        r.rows[0][1].toString().startsWith(QLatin1String("D - ")));
        }
    }
}

TEST_F(FinanceiroFuncoesTest, StatementByReconciliationDateAndObservation)
{
    const int cx = caixa(conta);
    const int a = extrato(cx, 'C', 10, QStringLiteral("2026-03-01"));
    const int b = extrato(cx, 'C', 5, QStringLiteral("2026-03-02"));
    // The reconciliation dates reverse the order of issue: the row of 5 is reconciled on 5 March
    // and the row of 10 on 20 March. Only a listing by reconciliation date puts b first.
    admin->exec(QStringLiteral("UPDATE extrato SET ext_conciliado = '2026-03-20' WHERE id = :a"), {P("a", a)});
    admin->exec(QStringLiteral("UPDATE extrato SET ext_conciliado = '2026-03-05' WHERE id = :b"), {P("b", b)});
    // The observation belongs to the receivable, not to the statement row. It reaches the
    // statement through the settlement inserted next, which links the receivable to row a.
    const int rec = inteiro(QStringLiteral("INSERT INTO receber (id_empresa, id_pessoa, id_regra_contabil, rec_valor, "
                                           "rec_observacao) VALUES (1, :p, 101, 10, 'SUPRIMENTO') RETURNING id"),
                            {P("p", cliente)});
    admin->exec(QStringLiteral("INSERT INTO receber_aplicado (id_receber, id_regra_contabil, id_extrato) VALUES (:r, "
                               "101, :e)"),
                {P("r", rec), P("e", a)});
    const TDBResult r =
        admin->exec(QStringLiteral("SELECT id, valor_acumulado::text, observacao FROM fn_fin_extrato(:c, "
                                   "-1, '2026-03-01', '2026-03-31', true, false)"),
                    {P("c", conta)});
    ASSERT_EQ(r.rows.size(), 2);
    EXPECT_EQ(r.rows[0][0].toInt(), b) << "ordered by reconciliation date";
    // The balance also follows reconciliation order: 5 after the first row, then 5 + 10 = 15.
    EXPECT_EQ(r.rows[1][1].toString(), QStringLiteral("15.00"));
    EXPECT_EQ(r.rows[1][2].toString(), QStringLiteral("SUPRIMENTO"));
}

TEST_F(FinanceiroFuncoesTest, LastRowOfATransferChain)
{
    const int cx = caixa(conta);
    const int outro = caixa(1);
    const int item = extrato(cx, 'C', 40, QStringLiteral("2026-03-01"), 5);
    const int contra = extrato(cx, 'D', 40, QStringLiteral("2026-03-02"), 5);
    const int destino = extrato(outro, 'C', 40, QStringLiteral("2026-03-02"), 5);
    // The three rows exist before they are linked because each link needs the other row's id. The
    // chain runs item, contra, destino, and the last row is left without a next one.
    admin->exec(QStringLiteral("UPDATE extrato SET id_extrato_seguinte = :s WHERE id = :i"),
                {P("s", contra), P("i", item)});
    admin->exec(QStringLiteral("UPDATE extrato SET id_extrato_anterior = :a, id_extrato_seguinte = :s WHERE id = :i"),
                {P("a", item), P("s", destino), P("i", contra)});
    const int avulso = extrato(cx, 'C', 1, QStringLiteral("2026-03-01"));
    // Every starting point must lead to the same end, including the end itself, which has no next
    // row to follow.
    for (int inicio : {item, contra, destino})
        EXPECT_EQ(inteiro(QStringLiteral("SELECT busca_ultimo_extrato(:e)"), {P("e", inicio)}), destino) << inicio;
    EXPECT_EQ(inteiro(QStringLiteral("SELECT busca_ultimo_extrato(:e)"), {P("e", avulso)}), avulso);
    // The text describes the immediate next row, not the end of the chain: contra lies in the
    // first cashbox, while destino belongs to the other account. The next row is dated 2 March, so
    // it is found even outside the listed range.
    EXPECT_EQ(texto(QStringLiteral("SELECT seguinte FROM fn_fin_extrato(0, 0, '2026-03-01', '2026-03-01', false, "
                                   "false) WHERE id = :i"),
                    {P("i", item)}),
              QStringLiteral("Nº: %1 CONTA: 00011234LOJA")
                  .arg(texto(QStringLiteral("SELECT cai_numero FROM caixa WHERE id = :c"), {P("c", cx)})));
}

// ---------------------------------------------------------------------------------------------------------------
// Payments of a cashbox

TEST_F(FinanceiroFuncoesTest, CashboxPaymentsByKind)
{
    const int cx = caixa(conta);
    // Saved as conferred with its cashbox, so the installments below post at once and the
    // on-account title already exists when its receipt is recorded.
    const int doc = documento(1, 15, true, cx);
    parcela(doc, 1, 1, 50);
    const int aPrazo = parcela(doc, 2, 2, 20);
    // The on-account title received later in the same cashbox.
    const int pago = extrato(cx, 'C', 20, QStringLiteral("2026-03-05"));
    // The receivable was created by the trigger and its id is not known here, so it is found
    // through its installment. If no title existed, this would insert nothing and the row count
    // below would fall short.
    admin->exec(
        QStringLiteral("INSERT INTO receber_aplicado (id_receber, id_regra_contabil, id_extrato) SELECT id, 101, "
                       ":e FROM receber WHERE id_documento_parcela = :p"),
        {P("e", pago), P("p", aPrazo)});
    const TDBResult r = admin->exec(
        QStringLiteral("SELECT tipo, doc_par_valor::text, pes_nome, doc_numero FROM fn_fin_caixa(:c) ORDER BY tipo"),
        {P("c", cx)});
    // One row per kind, in alphabetical order: AP for the sale on account, AV for the 50 paid at
    // once and RE for the title received later.
    ASSERT_EQ(r.rows.size(), 3);
    EXPECT_EQ(r.rows[0][0].toString(), QStringLiteral("AP"));
    EXPECT_EQ(r.rows[1][0].toString(), QStringLiteral("AV"));
    EXPECT_EQ(r.rows[1][1].toString(), QStringLiteral("50.00"));
    EXPECT_EQ(r.rows[2][0].toString(), QStringLiteral("RE"));
    EXPECT_EQ(r.rows[2][2].toString(), QStringLiteral("CLIENTE DA LOJA"));
    EXPECT_EQ(r.rows[2][3].toInt(), 15);
    // A newly opened cashbox of another account must list nothing, which shows that the function
    // keeps to the cashbox it is given.
    EXPECT_EQ(inteiro(QStringLiteral("SELECT count(*) FROM fn_fin_caixa(:c)"), {P("c", caixa(1))}), 0);
}
