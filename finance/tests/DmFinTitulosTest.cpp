// Titles data module: the list filter that keeps typed text out of fn_financeiro, and the settlement save with
// its receipt, statement rows, allocation and customer credit, and the editors' reversal, its undoing and the
// boleto sent back to the remittance queue, on the installed schema.
#include "finance/tests/TesteFinanceiro.h"
#include "finance/uCalculoTitulos.h"
#include "finance/unDmFinTitulos.h"
#include "ledger/uLinhasFinanceiro.h"
#include "core/data/DBConfirmacao.h"
#include "testing/ProxyBanco.h"
#include "testing/TestDatabase.h"

#include <QSet>

#include <gtest/gtest.h>

#include <barrier>
#include <functional>
#include <latch>
#include <mutex>
#include <thread>
#include <tuple>

// Fixture that gives each test a data module of its own and a cashbox cx on the account conta.
// Setup rows and checks go through the admin connection of the base class, so what the tests read
// back is what the module really stored.
class DmFinTitulosTest : public TTesteFinanceiro
{
protected:
    void SetUp() override
    {
        KIVO_REQUIRE_DATABASE();
        preparaFinanceiro();
        titulos = std::make_unique<TdmFinTitulos>();
        cx = caixa(conta);
    }
    // Inserted by plain SQL, not through the data module, so a test can start from a title no
    // settlement code has touched. It is due in ten days and so not overdue; the default number
    // 1/1 is the one refusal messages quote back.
    int receber(double valor, int empresa = 1, const QString &numero = QStringLiteral("1/1"))
    {
        return inteiro(QStringLiteral("INSERT INTO receber (id_empresa, id_pessoa, id_regra_contabil, "
                                      "id_tipo_pagamento, rec_numero, rec_emissao, rec_valor, rec_vencimento) "
                                      "VALUES (:e, :p, 101, 2, :n, current_date, :v, current_date + 10) RETURNING id"),
                       {P("e", empresa), P("p", cliente), P("n", numero), P("v", valor)});
    }
    // The kind of payment is left at the default of the structure. The date is fixed, not today,
    // because the statement row and the list of received titles are checked against 2026-02-03.
    TPagamentoQuitacao dinheiro(double valor)
    {
        TPagamentoQuitacao p;
        p.valor = Currency::fromDouble(valor);
        p.data = QDate(2026, 2, 3);
        p.idCaixa = cx;
        return p;
    }
    // The settlement rows of a title as "capital|interest|capital paid|interest paid|capital discount".
    QStringList aplicados(int titulo)
    {
        // Ordered by id, so the strings come in the order the rows were written. Reversed
        // settlements are not filtered out: an undone row would still show up here.
        QStringList l;
        for (const auto &r : admin
                                 ->exec(QStringLiteral("SELECT rec_apl_valor_capital || '|' || rec_apl_valor_juros || "
                                                       "'|' || rec_apl_valor_capital_pago || '|' || "
                                                       "rec_apl_valor_juros_pago || '|' || rec_apl_valor_desconto_cap "
                                                       "FROM receber_aplicado WHERE id_receber = :t ORDER BY id"),
                                        {P("t", titulo)})
                                 .rows)
            l << r[0].toString();
        return l;
    }
    // A settled receivable of 100 reversed into a cashbox of its own account; the settlement's statement row.
    int estornado(int &cxEstorno)
    {
        // The counter gives each call a title number and an account number of its own, such as 1/1
        // and 551, then 2/1 and 552, so a test can call this once per round.
        const int t = receber(100, 1, QStringLiteral("%1/1").arg(++titulosEstornados));
        const int e = extrato(cx, 'C', 100, QStringLiteral("2026-01-02"));
        // The settlement is written by hand and not saved through the module, which leaves the
        // reversal below as the first module call on this title.
        admin->exec(QStringLiteral("INSERT INTO receber_aplicado (id_receber, id_regra_contabil, id_extrato, "
                                   "rec_apl_valor_capital_pago) VALUES (:t, 101, :e, 100)"),
                    {P("t", t), P("e", e)});
        // Since the reversal goes into another cashbox than cx, a test can close the one holding
        // it while the cashbox of the original payment stays open.
        cxEstorno = caixa(novaConta(1, QStringLiteral("55%1").arg(titulosEstornados), false));
        // An ASSERT needs a function returning void, so a refusal here is recorded as a failure
        // and the helper goes on.
        EXPECT_FALSE(titulos->EstornaQuitacao('R', t, e, cxEstorno).recusado());
        // The id returned is that of the original payment's row. The reversal row points to it
        // through id_extrato_exclusao, and DesfazEstorno takes this id too.
        return e;
    }
    std::unique_ptr<TdmFinTitulos> titulos;
    int cx = 0;
    int titulosEstornados = 0;
};

// The expected WHERE text is compared whole, so a change in the wording of the filter shows here
// even when the listed titles stay the same.
TEST_F(DmFinTitulosTest, TypedNumberIsBoundAndTheFilterHoldsOnlyIdsAndDates)
{
    // The number holds a quote, and the text searched below, O'1, sits inside it: this title must
    // be found by a partial match, while X1/1 must not.
    const int comAspas = receber(10, 1, QStringLiteral("AO'1/2"));
    receber(10, 1, QStringLiteral("X1/1"));
    TFiltroTitulos f;
    f.idEmpresa = 1;
    f.idPessoa = cliente;
    f.numero = QStringLiteral("O'1");
    f.vencimentoDe = QDate(2020, 1, 31);
    f.tiposPagamento = {2, 12};
    // States 3 and 2 together are open and part-paid. Both amount to "less paid than the value",
    // so they can be expressed as one condition inside the function's filter.
    f.status = {3, 2};
    // Open and partial titles only: the cancelled, inactive and settled ones are left out inside the function.
    EXPECT_EQ(TdmFinTitulos::FiltroFinanceiro('R', f),
              QStringLiteral("WHERE REC.id_empresa = 1 AND REC.id_pessoa = %1 AND REC.rec_vencimento >= '2020-01-31' "
                             "AND REC.id_tipo_pagamento IN (2,12) AND REC.rec_exclusao IS NULL AND NOT "
                             "COALESCE(REC.rec_inativo, false) AND (SELECT COALESCE(sum(a.rec_apl_valor_capital_pago), "
                             "0) + COALESCE(sum(a.rec_apl_valor_desconto_cap), 0) FROM receber_aplicado a WHERE "
                             "a.id_receber = REC.id AND a.rec_apl_data_exclusao IS NULL) < COALESCE(REC.rec_valor, 0)")
                  .arg(cliente));
    // The statement itself must be free of the typed text as well; the number reaches the server
    // as a parameter.
    EXPECT_FALSE(TdmFinTitulos::SqlListaTitulos('R', f).contains(QLatin1String("O'1")));
    const TDBResult r = titulos->ListaTitulos('R', f);
    ASSERT_EQ(r.rows.size(), 1);
    EXPECT_EQ(r.rows[0][0].toInt(), comAspas);

    // As a bound value this is just a number that no title has, so the list is empty and the two
    // receivables inserted above are still counted afterwards.
    f.numero = QStringLiteral("'; DROP TABLE receber; --");
    EXPECT_TRUE(titulos->ListaTitulos('R', f).isEmpty());
    EXPECT_EQ(inteiro(QStringLiteral("SELECT count(*) FROM receber")), 2);

    // States filter the function's result.
    f.numero.clear();
    // Neither title has a settlement, so asking for settled ones gives nothing although the other
    // criteria still match both.
    f.status = {1};
    EXPECT_TRUE(titulos->ListaTitulos('R', f).isEmpty());
    // Both titles were issued today, so an issue date up to 2020 excludes them. The states are
    // cleared first, which leaves the date as the reason for the empty list.
    f.emissaoAte = QDate(2020, 1, 1);
    f.status.clear();
    EXPECT_TRUE(titulos->ListaTitulos('R', f).isEmpty());
}

// The list by state over every kind of receivable: each ticked set gives the titles of those states, whether the
// states are applied inside the function or on its rows.
TEST_F(DmFinTitulosTest, TheListByStateGivesTheTitlesOfTheTickedStates)
{
    // One title for each state the list can tell apart, plus two edge cases: one paid beyond its
    // value and one worth nothing.
    const int aberto = receber(100, 1, QStringLiteral("A/1"));
    const int parcial = receber(100, 1, QStringLiteral("B/1"));
    const int quitado = receber(100, 1, QStringLiteral("C/1"));
    const int excedido = receber(100, 1, QStringLiteral("D/1"));
    const int cancelado = receber(100, 1, QStringLiteral("E/1"));
    const int inativo = receber(100, 1, QStringLiteral("F/1"));
    // A title of zero counts as settled: nothing paid is not less than nothing owed, so it falls
    // outside the open and part-paid condition.
    const int semValor = receber(0, 1, QStringLiteral("G/1"));
    // 290 is 40 + 100 + 150, the three live payments that share this statement row; the undone
    // payment of 100 is not part of it.
    const int e = extrato(cx, 'C', 290, QStringLiteral("2026-01-02"));
    // A live partial payment, a settled title, one paid beyond its value, and a settlement undone (left open).
    for (const auto &[titulo, valor, desfeito] : {std::tuple{parcial, 40, false}, std::tuple{quitado, 100, false},
                                                  std::tuple{excedido, 150, false}, std::tuple{aberto, 100, true}})
        admin->exec(QStringLiteral("INSERT INTO receber_aplicado (id_receber, id_regra_contabil, id_extrato, "
                                   "rec_apl_valor_capital_pago, rec_apl_data_exclusao) VALUES (:t, 101, :e, :v, "
                                   "CASE WHEN :d THEN now() END)"),
                    {P("t", titulo), P("e", e), P("v", valor), P("d", desfeito)});
    admin->exec(QStringLiteral("UPDATE receber SET rec_exclusao = now() WHERE id = :c"), {P("c", cancelado)});
    admin->exec(QStringLiteral("UPDATE receber SET rec_inativo = true WHERE id = :i"), {P("i", inativo)});
    // The numbers read as 1 settled, 2 part-paid, 3 open, 4 cancelled and 5 inactive. A mixed set
    // such as 3 with 4 has to give the union of both, and an empty set means no filter by state,
    // so all seven titles come back.
    const struct
    {
        QVector<int> estados;
        QSet<int> esperados;
    } casos[] = {
        {{2, 3}, {aberto, parcial}},
        {{3}, {aberto}},
        {{2}, {parcial}},
        {{1}, {quitado, excedido, semValor}},
        {{1, 2, 3}, {aberto, parcial, quitado, excedido, semValor}},
        {{4}, {cancelado}},
        {{5}, {inativo}},
        {{3, 4}, {aberto, cancelado}},
        {{}, {aberto, parcial, quitado, excedido, cancelado, inativo, semValor}},
    };
    for (const auto &caso : casos)
    {
        TFiltroTitulos f;
        f.idEmpresa = 1;
        f.status = caso.estados;
        // Collected as a set because this test is about which titles are listed, not about their
        // order.
        QSet<int> lidos;
        for (const auto &linha : titulos->ListaTitulos('R', f).rows)
            lidos << linha[0].toInt();
        // The size of the ticked set is printed to help find the failing case, as these cases
        // carry no name.
        EXPECT_EQ(lidos, caso.esperados) << caso.estados.size();
    }
}

// The everyday lists: the receivables due in the next 60 days, open (or open and part-paid), and the payables
// likewise, among titles due on both sides of the window's edges, settled, part-settled, settled and reversed,
// cancelled, set aside and of another company; each listed with what was paid and what is open.
TEST_F(DmFinTitulosTest, TheTitlesDueInTheNextSixtyDaysByStateWithWhatWasPaidAndWhatIsOpen)
{
    const QDate hoje = QDate::currentDate();
    const int filial =
        inteiro(QStringLiteral("INSERT INTO empresa (emp_nome, emp_crt) VALUES ('FILIAL', 1) RETURNING id"));
    // Inside this test the lambda hides the fixture's receber, because here the due date has to be
    // chosen per title and the company may be the branch.
    const auto receber = [&](const char *numero, int dias, int empresa = 1) {
        TLinhaReceber r;
        r.idEmpresa = empresa;
        r.idPessoa = cliente;
        r.idRegraContabil = 101;
        r.idTipoPagamento = 2;
        r.numero = QString::fromLatin1(numero);
        r.valor = 100;
        r.vencimento = hoje.addDays(dias);
        return InsereReceber(*admin, r);
    };
    const auto pagar = [&](const char *numero, int dias) {
        return inteiro(QStringLiteral("INSERT INTO pagar (id_empresa, id_pessoa, id_regra_contabil, id_tipo_pagamento, "
                                      "pag_numero, pag_valor, pag_vencimento) VALUES (1, :p, 101, 2, :n, 100, :v) "
                                      "RETURNING id"),
                       {P("p", cliente), P("n", QString::fromLatin1(numero)), P("v", hoje.addDays(dias))});
    };
    // The title is passed with its full value of 100 open and no interest, so a payment of 40
    // leaves 60 and a payment of 100 closes it.
    const auto quita = [&](bool pagarTitulo, int t, double valor) {
        TQuitacao q;
        q.pagar = pagarTitulo;
        q.titulos = {{t, cliente, 100, 0, 100}};
        q.pagamentos = {dinheiro(valor)};
        ASSERT_FALSE(titulos->SalvaQuitacao(q).recusado());
    };
    // The same nine titles are created on both sides, receivables first, so the cases can expect
    // the same numbers for payables.
    for (const bool pagarTitulo : {false, true})
    {
        const auto titulo = [&](const char *numero, int dias) {
            return pagarTitulo ? pagar(numero, dias) : receber(numero, dias);
        };
        // Both edges of the window belong to it: today and day 60 are expected in the lists,
        // yesterday and day 61 are not.
        titulo("ONTEM", -1);
        titulo("HOJE", 0);
        titulo("LIMITE", 60);
        titulo("DEPOIS", 61);
        quita(pagarTitulo, titulo("PARCIAL", 30), 40);
        quita(pagarTitulo, titulo("QUITADO", 30), 100);
        const int estornado = titulo("ESTORNADO", 30);
        quita(pagarTitulo, estornado, 100);
        // The reversal is addressed by the statement row of the payment. Rows that are themselves
        // reversals carry id_extrato_exclusao, so the highest id without it is the payment just
        // saved.
        ASSERT_FALSE(titulos
                         ->EstornaQuitacao(pagarTitulo ? 'P' : 'R', estornado,
                                           inteiro(QStringLiteral("SELECT max(id) FROM extrato WHERE "
                                                                  "id_extrato_exclusao IS NULL")),
                                           cx)
                         .recusado());
        const int cancelado = titulo("CANCELADO", 30);
        // The cancellation is set directly in the table. The title keeps its value, which is why
        // it is expected as "CANCELADO 0 100" once no state is filtered.
        admin->exec(pagarTitulo ? QStringLiteral("UPDATE pagar SET pag_exclusao = now() WHERE id = :t")
                                : QStringLiteral("UPDATE receber SET rec_exclusao = now() WHERE id = :t"),
                    {P("t", cancelado)});
        ASSERT_FALSE(titulos->Inativa(pagarTitulo ? 'P' : 'R', titulo("INATIVO", 30)).recusado());
    }
    // Only a receivable is created for the branch, so the payables case over all companies expects
    // no row from it.
    receber("FILIAL", 30, filial);

    struct Caso
    {
        const char *nome;
        char tipo;
        // Company 0 means no filter by company, which is how the title of the branch gets into the
        // list.
        int empresa;
        QVector<int> estados;
        QStringList titulos; // number, paid, open
    };
    // The rows are expected in the order the titles were created, not by due date: LIMITE, due in
    // 60 days, comes before ESTORNADO, due in 30. A reversed payment counts as nothing paid, so
    // ESTORNADO is open for the full 100 and is listed with the open titles.
    const Caso casos[] = {
        {"open receivables", 'R', 1, {3}, {"HOJE 0 100", "LIMITE 0 100", "ESTORNADO 0 100"}},
        {"open and part-paid receivables",
         'R',
         1,
         {2, 3},
         {"HOJE 0 100", "LIMITE 0 100", "PARCIAL 40 60", "ESTORNADO 0 100"}},
        {"of every company",
         'R',
         0,
         {2, 3},
         {"HOJE 0 100", "LIMITE 0 100", "PARCIAL 40 60", "ESTORNADO 0 100", "FILIAL 0 100"}},
        {"every state",
         'R',
         1,
         {},
         {"HOJE 0 100", "LIMITE 0 100", "PARCIAL 40 60", "QUITADO 100 0", "ESTORNADO 0 100", "CANCELADO 0 100",
          "INATIVO 0 100"}},
        {"open payables", 'P', 1, {3}, {"HOJE 0 100", "LIMITE 0 100", "ESTORNADO 0 100"}},
        {"open and part-paid payables",
         'P',
         0,
         {2, 3},
         {"HOJE 0 100", "LIMITE 0 100", "PARCIAL 40 60", "ESTORNADO 0 100"}},
        {"settled payables", 'P', 1, {1}, {"QUITADO 100 0"}},
    };
    for (const Caso &c : casos)
    {
        SCOPED_TRACE(c.nome);
        TFiltroTitulos f;
        f.idEmpresa = c.empresa;
        f.vencimentoDe = hoje;
        // Both dates are counted from the same hoje the titles were created with, so the edges
        // line up with the due dates above.
        f.vencimentoAte = hoje.addDays(60);
        f.status = c.estados;
        const TDBResult r = titulos->ListaTitulos(c.tipo, f);
        // Number, paid and open amount are joined into one string per row, which lets a single
        // list comparison check contents and order together.
        QStringList l;
        for (int i = 0; i < r.rows.size(); ++i)
            l << QStringLiteral("%1 %2 %3")
                     .arg(r.text(i, QStringLiteral("rec_numero")),
                          QString::number(r.value(i, QStringLiteral("valor_pago")).toDouble()),
                          QString::number(r.value(i, QStringLiteral("valor_em_aberto")).toDouble()));
        EXPECT_EQ(l, c.titulos);
    }
}

// The server goes away at the settlement's commit: committed before its answer was lost, the settlement stands
// once and is reported saved; lost on its way, nothing of it is stored and the clerk hears so.
TEST_F(DmFinTitulosTest, ASettlementWhoseCommitAnswerIsLostIsSettledByItsRow)
{
    TProxyBanco proxy(TestServer().host.toStdString(), TestServer().port);
    // Both connections of the session reach the server through the relay; the auxiliary one takes the main one's.
    dm->unConn->setServer(TestServer().host);
    // Port and host have to be changed before connect(), as the session must already run through
    // the relay when the settlement is saved.
    dm->unConn->setPort(proxy.porta());
    dm->unConn->connect();
    // Each entry pairs a way of dropping the connection at the commit with gravado, which says
    // whether the server had stored the work by then.
    for (const TQuedaDoCommit &c : kQuedasDoCommit)
    {
        SCOPED_TRACE(c.nome);
        // A new title per round keeps the counts below to this round's settlement.
        const int t = receber(40);
        TQuitacao q;
        q.titulos = {{t, cliente, 40, 0, 40}};
        q.pagamentos = {dinheiro(40)};
        // Armed after the title is inserted and just before the save, so that the drop meets the
        // settlement's own commit.
        proxy.arma(c.queda);
        // Stays false when the save returns normally. The exception is expected in the round where
        // nothing was stored, and its text must tell the clerk exactly that.
        bool perdida = false;
        try
        {
            EXPECT_FALSE(titulos->SalvaQuitacao(q).recusado());
        }
        catch (const EGravacaoPerdida &e)
        {
            perdida = true;
            EXPECT_TRUE(e.message().contains(QStringLiteral("nada foi gravado"))) << e.message().toStdString();
        }
        // The clerk's answer and the database have to agree: no exception when the row is there,
        // an exception when it is not.
        EXPECT_EQ(perdida, !c.gravado);
        EXPECT_EQ(aplicados(t).size(), c.gravado ? 1 : 0);
        // Joining through the settlement makes sure that the statement row stands or falls
        // together with it, without half a settlement left behind.
        EXPECT_EQ(inteiro(QStringLiteral("SELECT count(*) FROM extrato e JOIN receber_aplicado a ON a.id_extrato = "
                                         "e.id WHERE a.id_receber = :t"),
                          {P("t", t)}),
                  c.gravado ? 1 : 0);
    }
    // Two drops, one per case, prove that the connection was really cut; without this count the
    // rounds could pass over an undisturbed connection.
    EXPECT_EQ(proxy.quedas(), 2);
}

// Inactivation depends on live settlements, not on whether a settlement row exists at all: the
// title with only a reversed one may still be set aside.
TEST_F(DmFinTitulosTest, InactivationRefusesSettledAndCancelledTitles)
{
    const int livre = receber(10);
    const int estornado = receber(10);
    const int pago = receber(10);
    TQuitacao q;
    q.titulos = {{pago, cliente, 10, 0, 10}};
    q.pagamentos = {dinheiro(10)};
    ASSERT_FALSE(titulos->SalvaQuitacao(q).recusado());
    // The payment of 10 stays in q from the first save; only the title is exchanged.
    q.titulos = {{estornado, cliente, 10, 0, 10}};
    ASSERT_FALSE(titulos->SalvaQuitacao(q).recusado());
    // Marks the settlement as reversed by its exclusion date alone, which is the state Inativa has
    // to recognise, without a reversal row in the statement.
    admin->exec(QStringLiteral("UPDATE receber_aplicado SET rec_apl_data_exclusao = now() WHERE id_receber = :t"),
                {P("t", estornado)});
    const int cancelado = receber(10);
    admin->exec(QStringLiteral("UPDATE receber SET rec_exclusao = now() WHERE id = :t"), {P("t", cancelado)});

    EXPECT_FALSE(titulos->Inativa('R', livre).recusado());
    EXPECT_FALSE(titulos->Inativa('R', estornado).recusado()) << "only reversed settlements";
    EXPECT_TRUE(titulos->Inativa('R', pago).mensagem.startsWith(QStringLiteral("Existe pagamentos")));
    EXPECT_EQ(titulos->Inativa('R', cancelado).mensagem, QStringLiteral("Este titulo já foi cancelado."));
    // The two accepted titles are inactive and the two refused ones are not, so a refusal that
    // wrote anyway would raise this count.
    EXPECT_EQ(inteiro(QStringLiteral("SELECT count(*) FROM receber WHERE rec_inativo")), 2);
}

// 55 paid on 110 owed covers half of the capital and half of the interest: 50.00 and 5.00. The
// other 50.00 of capital stays open for the next search.
TEST_F(DmFinTitulosTest, PartialPaymentSplitsCapitalAndInterestAndKeepsTheRestOpen)
{
    const int t = receber(100);
    TQuitacao q;
    q.titulos = {{t, cliente, 100, 10, 110}};
    q.pagamentos = {dinheiro(55)};
    // Equal to the listed interest, so nothing is waived before the payment is allocated.
    q.jurosInformado = 10;
    q.taxaJuros = 3;
    int recibo = -1;
    ASSERT_FALSE(titulos->SalvaQuitacao(q, &recibo).recusado());
    EXPECT_EQ(aplicados(t), QStringList{QStringLiteral("55.00|10.00|50.00|5.00|0.00")});
    // What the settlement search now offers for this title is the remaining capital, 100 - 50.
    EXPECT_EQ(texto(QStringLiteral("SELECT valor::text FROM fn_fin_quitacao('R', 0, 0) WHERE id = :t"), {P("t", t)}),
              QStringLiteral("50.00"));
    // The statement row names the title's person, the receipt of company 1 and the payment's date.
    EXPECT_EQ(texto(QStringLiteral("SELECT e.ext_tipo_movimento || e.ext_valor || '|' || e.id_pessoa || '|' || "
                                   "(e.id_recibo = :r) || '|' || e.ext_emissao || '|' || (a.id_recibo = :r) || '|' || "
                                   "a.rec_apl_percentual_juros FROM receber_aplicado a JOIN extrato e ON e.id = "
                                   "a.id_extrato WHERE a.id_receber = :t"),
                    {P("t", t), P("r", recibo)}),
              QStringLiteral("C55.00|%1|true|2026-02-03|true|0.1000").arg(cliente));
}

// Two workstations searched the same open title and both settle it: the second finds it settled under the
// title's lock and writes nothing (no second receipt, statement row or settlement).
TEST_F(DmFinTitulosTest, TheSecondOfTwoSettlementsOfOneTitleIsRefusedAndWritesNothing)
{
    const int t = receber(100);
    TQuitacao q;
    q.titulos = {{t, cliente, 100, 0, 100}};
    q.pagamentos = {dinheiro(100)};
    ASSERT_FALSE(titulos->SalvaQuitacao(q).recusado());
    // The three tables are added into one figure, so a stray receipt, statement row or settlement
    // from the second save would change it.
    const int linhas = inteiro(QStringLiteral("SELECT (SELECT count(*) FROM receber_aplicado) + (SELECT count(*) FROM "
                                              "extrato) + (SELECT count(*) FROM recibo)"));
    // The same structure is saved again, still claiming 100 open, just as a second workstation
    // would send what it found before the first save.
    const TRecusaFinanceiro r = titulos->SalvaQuitacao(q);
    ASSERT_TRUE(r.recusado());
    EXPECT_EQ(r.mensagem, QStringLiteral("O título 1/1 foi quitado ou alterado por outro usuário. Pesquise os títulos "
                                         "novamente."));
    EXPECT_EQ(inteiro(QStringLiteral("SELECT (SELECT count(*) FROM receber_aplicado) + (SELECT count(*) FROM "
                                     "extrato) + (SELECT count(*) FROM recibo)")),
              linhas);
    EXPECT_EQ(aplicados(t), QStringList{QStringLiteral("100.00|0.00|100.00|0.00|0.00")});
}

// The discount of 30 is shared over two equal titles, 15 each, and the payment of 70 gives 35
// each. Each title then has 35 + 15 = 50 and closes, although less than its value was paid.
TEST_F(DmFinTitulosTest, DiscountIsSpreadAndBothTitlesClose)
{
    const int a = receber(50);
    const int b = receber(50);
    TQuitacao q;
    q.titulos = {{a, cliente, 50, 0, 50}, {b, cliente, 50, 0, 50}};
    q.pagamentos = {dinheiro(70)};
    q.desconto = 30;
    ASSERT_FALSE(titulos->SalvaQuitacao(q).recusado());
    EXPECT_EQ(aplicados(a), QStringList{QStringLiteral("70.00|0.00|35.00|0.00|15.00")});
    EXPECT_EQ(aplicados(b), QStringList{QStringLiteral("70.00|0.00|35.00|0.00|15.00")});
    // The function adds the discounted capital to the paid capital when it works out the state; by
    // payment alone both titles would still be part-paid.
    EXPECT_EQ(inteiro(QStringLiteral("SELECT count(*) FROM fn_financeiro('R', '', 0) WHERE status = 1")), 2);
}

// One title of 100.00 settled by several payments, or by one with a discount: the rows as
// "capital|interest|capital paid|interest paid|capital discount", and the title closes.
TEST_F(DmFinTitulosTest, ATitleSettledByTwoPaymentsOrWithADiscountCloses)
{
    // Two payments on one title give two settlement rows, one per payment, while a discount stays
    // on the row of the payment it came with.
    const struct
    {
        const char *nome;
        std::vector<double> pagamentos;
        double desconto;
        QStringList linhas;
    } casos[] = {
        {"payments of 60 and 40", {60, 40}, 0, {"60.00|0.00|60.00|0.00|0.00", "40.00|0.00|40.00|0.00|0.00"}},
        {"a payment of 90 and a discount of 10", {90}, 10, {"90.00|0.00|90.00|0.00|10.00"}},
    };
    int n = 0;
    for (const auto &c : casos)
    {
        SCOPED_TRACE(c.nome);
        // The titles are numbered D/1 and D/2, so the rounds don't share a title number.
        const int t = receber(100, 1, QStringLiteral("D/%1").arg(++n));
        TQuitacao q;
        q.titulos = {{t, cliente, 100, 0, 100}};
        for (double v : c.pagamentos)
            q.pagamentos << dinheiro(v);
        q.desconto = Currency::fromDouble(c.desconto);
        ASSERT_FALSE(titulos->SalvaQuitacao(q).recusado());
        EXPECT_EQ(aplicados(t), c.linhas);
        // The filter text is put together on the server from the id, so the function is asked
        // about this title alone and must answer with a single state.
        EXPECT_EQ(
            inteiro(QStringLiteral("SELECT status FROM fn_financeiro('R', 'WHERE REC.id = ' || :t, 0)"), {P("t", t)}),
            1);
    }
}

// Both titles list 6 of interest and 5 was typed, so 7 is waived: all 6 of the second title, then
// 1 of the first. The payment of 205 is the 200 of capital plus the 5 that remain.
TEST_F(DmFinTitulosTest, WaivedInterestComesOffTheLastTitle)
{
    const int a = receber(100);
    const int b = receber(100);
    TQuitacao q;
    q.titulos = {{a, cliente, 100, 6, 106}, {b, cliente, 100, 6, 106}};
    q.pagamentos = {dinheiro(205)};
    q.jurosInformado = 5;
    ASSERT_FALSE(titulos->SalvaQuitacao(q).recusado());
    // The interest column shows the interest after the waiver, 5.00 and 0.00, not the 6 each that
    // was listed.
    EXPECT_EQ(aplicados(a), QStringList{QStringLiteral("205.00|5.00|100.00|5.00|0.00")});
    EXPECT_EQ(aplicados(b), QStringList{QStringLiteral("205.00|0.00|100.00|0.00|0.00")});
}

TEST_F(DmFinTitulosTest, WithoutReceiptSeriesTheRowsCarryNoReceipt)
{
    // Deletes the receipt series of every company, so the save finds no number to draw and has to
    // settle the title without a receipt.
    admin->exec(QStringLiteral("DELETE FROM tipo_operacao_numero WHERE id_tipo_operacao = 35"));
    const int t = receber(40);
    TQuitacao q;
    q.titulos = {{t, cliente, 40, 0, 40}};
    q.pagamentos = {dinheiro(40)};
    // Starts at -1 so the test can tell that the save wrote 0, meaning no receipt, from a save
    // that left the variable alone.
    int recibo = -1;
    ASSERT_FALSE(titulos->SalvaQuitacao(q, &recibo).recusado());
    EXPECT_EQ(recibo, 0);
    EXPECT_EQ(inteiro(QStringLiteral("SELECT count(*) FROM recibo")), 0);
    // The settlement and its statement row must still exist and be linked; only their receipt
    // fields are empty.
    EXPECT_EQ(inteiro(QStringLiteral("SELECT count(*) FROM receber_aplicado a JOIN extrato e ON e.id = a.id_extrato "
                                     "WHERE a.id_recibo IS NULL AND e.id_recibo IS NULL AND a.id_receber = :t"),
                      {P("t", t)}),
              1);
}

TEST_F(DmFinTitulosTest, ReceiptFollowsTheTitlesCompanyAndCreditIsRecorded)
{
    const int filial = inteiro(QStringLiteral("INSERT INTO empresa (emp_nome, emp_crt) VALUES ('FILIAL', 1) "
                                              "RETURNING id"));
    // This UPDATE relies on the new company already having its row in the series table. A value of
    // 70 makes its next receipt 71, which the series of company 1 is not set up to give.
    admin->exec(QStringLiteral("UPDATE tipo_operacao_numero SET tip_ope_num_sequencia = 70 WHERE id_tipo_operacao = "
                               "35 AND id_empresa = :e"),
                {P("e", filial)});
    const int t = receber(30, filial);
    TQuitacao q;
    q.titulos = {{t, cliente, 30, 0, 30}};
    q.pagamentos = {dinheiro(30)};
    // The credit entry names the customer and an amount of 30 and is saved in the same call as the
    // settlement.
    q.creditos = {{cliente, 0, 30}};
    int recibo = 0;
    ASSERT_FALSE(titulos->SalvaQuitacao(q, &recibo).recusado());
    // 71 proves that the number came from the series of the title's company, here the branch.
    EXPECT_EQ(inteiro(QStringLiteral("SELECT rec_numero FROM recibo WHERE id = :r"), {P("r", recibo)}), 71);
    // The credit is stored as a D entry for the title's company and points to the settlement just
    // written, so it can be traced back to the payment that used it.
    EXPECT_EQ(
        texto(QStringLiteral("SELECT pes_cre_tipo || pes_cre_valor || '|' || id_empresa || '|' || "
                             "(id_receber_aplicado = (SELECT max(id) FROM receber_aplicado)) FROM pessoa_credito")),
        QStringLiteral("D30.00|%1|true").arg(filial));
}

// A title listed for settlement and then cancelled or set aside at another workstation is refused when the
// settlement is saved, and nothing is written for it.
TEST_F(DmFinTitulosTest, ATitleCancelledOrSetAsideSinceTheSearchIsNotSettled)
{
    const int receberAposto = receber(90, 1, QStringLiteral("X/1")); // becomes inactive
    // The payable uses the same person as the receivable, so one set of settlement figures serves
    // both cases.
    const int pagarCancelado = inteiro(QStringLiteral("INSERT INTO pagar (id_empresa, id_pessoa, id_regra_contabil, "
                                                      "id_tipo_pagamento, pag_numero, pag_valor, pag_vencimento) "
                                                      "VALUES (1, :p, 101, 2, 'X/2', 90, current_date) RETURNING id"),
                                       {P("p", cliente)});
    const struct
    {
        const char *nome;
        bool pagar;
        int titulo;
        const char *numero;
        // What the other workstation does between the search and the save; it runs through the
        // module's own inactivation or cancellation.
        std::function<TRecusaFinanceiro()> muda;
    } casos[] = {
        {"receivable set aside", false, receberAposto, "X/1", [&] { return titulos->Inativa('R', receberAposto); }},
        {"payable cancelled", true, pagarCancelado, "X/2", [&] { return titulos->CancelaPagar(pagarCancelado); }},
    };
    for (const auto &c : casos)
    {
        SCOPED_TRACE(c.nome);
        // The title has to be offered by the search first. Otherwise the refusal below could come
        // from a title that was never available for settlement.
        ASSERT_EQ(inteiro(QStringLiteral("SELECT count(*) FROM fn_fin_quitacao(:k, 0, 0) WHERE id = :t"),
                          {P("k", QString::fromLatin1(c.pagar ? "P" : "R")), P("t", c.titulo)}),
                  1)
            << "listed when searched";
        ASSERT_FALSE(c.muda().recusado());
        // Built with the figures of the search, 90 open, as the settlement window would still hold
        // them after the title changed.
        TQuitacao q;
        q.pagar = c.pagar;
        q.titulos = {{c.titulo, cliente, 90, 0, 90}};
        q.pagamentos = {dinheiro(90)};
        EXPECT_EQ(
            titulos->SalvaQuitacao(q).mensagem,
            QStringLiteral("O título %1 foi quitado ou alterado por outro usuário. Pesquise os títulos novamente.")
                .arg(QLatin1String(c.numero)));
    }
    // Counted once after both cases, over the settlements of both sides and the statement, so a
    // write by either refused save would show.
    EXPECT_EQ(inteiro(QStringLiteral("SELECT (SELECT count(*) FROM receber_aplicado) + (SELECT count(*) FROM "
                                     "pagar_aplicado) + (SELECT count(*) FROM extrato)")),
              0);
}

// The payments of 60 and 41 meet 101 owed. The first gives 60 x 100 / 101 = 59.41 of capital and
// 0.59 of interest; the second brings 40.59 and 0.41, so capital ends at 100.00 and interest at
// 1.00.
TEST_F(DmFinTitulosTest, PayablesAreSettledByDebitRows)
{
    const int g = inteiro(QStringLiteral("INSERT INTO pagar (id_empresa, id_pessoa, id_regra_contabil, "
                                         "id_tipo_pagamento, pag_numero, pag_valor, pag_vencimento) VALUES (1, :p, "
                                         "101, 2, 'NF1', 100, current_date - 10) RETURNING id"),
                          {P("p", cliente)});
    TQuitacao q;
    q.pagar = true;
    q.titulos = {{g, cliente, 100, 1, 101}};
    q.pagamentos = {dinheiro(60), dinheiro(41)};
    q.jurosInformado = 1;
    ASSERT_FALSE(titulos->SalvaQuitacao(q).recusado());
    // The letter D marks money leaving the cashbox. The capital column holds the title's 100.00 on
    // both rows, unlike a receivable's row, where it holds the payment.
    EXPECT_EQ(texto(QStringLiteral("SELECT string_agg(e.ext_tipo_movimento || e.ext_valor || ':' || "
                                   "a.pag_apl_valor_capital || '/' || a.pag_apl_valor_capital_pago || '/' || "
                                   "a.pag_apl_valor_juros_pago, ' ' ORDER BY a.id) FROM pagar_aplicado a JOIN extrato "
                                   "e ON e.id = a.id_extrato WHERE a.id_pagar = :g"),
                    {P("g", g)}),
              QStringLiteral("D60.00:100.00/59.41/0.59 D41.00:100.00/40.59/0.41"));
    EXPECT_EQ(inteiro(QStringLiteral("SELECT status FROM fn_financeiro('P', '', 0) WHERE id = :g"), {P("g", g)}), 1);
}

// The three refusals come at different depths: no payment, a payment of 60 on 50 owed, and a
// cashbox that can't be used.
TEST_F(DmFinTitulosTest, RefusalsWriteNothing)
{
    const int t = receber(50);
    TQuitacao q;
    q.titulos = {{t, cliente, 50, 0, 50}};
    EXPECT_EQ(titulos->SalvaQuitacao(q).mensagem, TdmFinTitulos::MSG_SEM_PAGAMENTO);
    q.pagamentos = {dinheiro(60)};
    EXPECT_EQ(titulos->SalvaQuitacao(q).mensagem, TdmFinTitulos::MSG_PAGAMENTO_MAIOR);
    q.pagamentos = {dinheiro(50)};
    q.pagamentos[0].idCaixa = 999999; // no such cashbox: refused like a closed one, and all rolls back
    EXPECT_EQ(titulos->SalvaQuitacao(q).mensagem, QStringLiteral("Este caixa já está fechado."));
    // The count covers the last refusal as well, where a receipt or statement row begun in the
    // same transaction has to disappear with it.
    EXPECT_EQ(inteiro(QStringLiteral("SELECT count(*) FROM extrato")), 0);
    EXPECT_EQ(inteiro(QStringLiteral("SELECT count(*) FROM recibo")), 0);
}

TEST_F(DmFinTitulosTest, RenegotiationSettlesTheOpenCapitalAndNumbersTheNewInstalments)
{
    // Sets the renegotiation series to 14, so the next one is 15 and the new titles start with
    // REN15.
    admin->exec(QStringLiteral("UPDATE tipo_operacao_numero SET tip_ope_num_sequencia = 14 WHERE id_tipo_operacao = "
                               "36 AND id_empresa = 1"));
    // The payment of 100 below leaves 500 of this title open, so the renegotiation has to take
    // over the open capital and not the original 600.
    const int a = receber(600);
    const int b = receber(480);
    TQuitacao q;
    q.titulos = {{a, cliente, 600, 0, 600}};
    q.pagamentos = {dinheiro(100)};
    ASSERT_FALSE(titulos->SalvaQuitacao(q).recusado());

    TRenegociacao r;
    r.idEmpresa = 1;
    r.idPessoa = cliente;
    r.idPessoaEndereco = enderecoCliente;
    r.idCaixa = cx;
    // Each title gives its id, accounting rule, open capital, interest and fee. The second owes
    // 480 + 12 + 8 = 500, which with the 500 of the first makes the 1000 to be split.
    r.titulos = {{a, 101, 500, 0, 0}, {b, 101, 480, 12, 8}};
    const QDate hoje = QDate::currentDate();
    // Taken from the same splitting function as in the calculation tests: 333, 333 and 334.
    const std::vector<Currency> valores = ParcelasRenegociacao(Currency(1000), 3);
    for (int i = 0; i < 3; ++i)
        r.parcelas << TParcelaRenegociada{hoje.addDays(30 * (i + 1)), valores[size_t(i)]};
    // 120 characters are more than the new titles keep; the check below expects 99.
    r.observacao = QString(120, QLatin1Char('x'));

    // One unit of discount makes the renegotiated value 999 while the instalments still add up to
    // 1000, so the save must refuse it. The same structure is then saved with the discount back at
    // zero.
    r.desconto = 1;
    EXPECT_EQ(titulos->SalvaRenegociacao(r).mensagem,
              QStringLiteral("Valor das parcelas não conferem com o valor renegociado."));
    r.desconto = 0;
    int id = 0;
    ASSERT_FALSE(titulos->SalvaRenegociacao(r, &id).recusado());

    // Each new title is read as number, value, days until due and length of the note, which checks
    // the numbering, the rest on the last instalment and the due dates in one comparison.
    EXPECT_EQ(texto(QStringLiteral("SELECT string_agg(rec_numero || '=' || rec_valor || '@' || (rec_vencimento - "
                                   "current_date) || '/' || length(rec_observacao), ' ' ORDER BY id) FROM receber "
                                   "WHERE id_tipo_pagamento = 2 AND rec_numero LIKE 'REN%'")),
              QStringLiteral("REN15-01=333.00@30/99 REN15-02=333.00@60/99 REN15-03=334.00@90/99"));
    // The old titles are settled by what they owed: open capital as capital, interest and fee apart.
    EXPECT_EQ(aplicados(b), QStringList{QStringLiteral("500.00|12.00|480.00|12.00|0.00")});
    EXPECT_EQ(inteiro(QStringLiteral("SELECT count(*) FROM fn_financeiro('R', 'WHERE REC.id IN (' || :a || ',' || :b "
                                     "|| ')', 0) WHERE status = 1"),
                      {P("a", a), P("b", b)}),
              2);
    // Both old titles are settled by one credit of the whole 1000.00, so the statement row of
    // title b shows that total and not its own 500.
    EXPECT_EQ(texto(QStringLiteral("SELECT e.id_tipo_pagamento || e.ext_tipo_movimento || e.ext_valor FROM extrato e "
                                   "JOIN receber_aplicado x ON x.id_extrato = e.id WHERE x.id_receber = :b"),
                    {P("b", b)}),
              QStringLiteral("6C1000.00"));
    EXPECT_EQ(texto(QStringLiteral("SELECT id_usuario || '|' || ren_valor_bruto || '|' || ren_valor_juros || '|' || "
                                   "ren_valor_taxa || '|' || ren_valor_liquido FROM renegociacao WHERE id = :r"),
                    {P("r", id)}),
              QStringLiteral("1|1000.00|12.00|8.00|1000.00"));
    // Packs two counts into one number: two old titles times ten plus three new ones is 23.
    // count() skips nulls, so each row is counted by the side it belongs to.
    EXPECT_EQ(inteiro(QStringLiteral("SELECT count(id_receber_antigo) * 10 + count(id_receber_novo) FROM "
                                     "renegociacao_parcela WHERE id_renegociacao = :r"),
                      {P("r", id)}),
              23);
}

// ---- the title editors ------------------------------------------------------------------------------------------

TEST_F(DmFinTitulosTest, ReversalWritesTheOppositeRowAndIsUndoneOnlyWithOpenCashboxes)
{
    const int t = receber(100);
    const int e = extrato(cx, 'C', 100, QStringLiteral("2026-01-02"));
    inteiro(QStringLiteral("INSERT INTO receber_aplicado (id_receber, id_regra_contabil, id_extrato, "
                           "rec_apl_valor_capital_pago) VALUES (:t, 101, :e, 100) RETURNING id"),
            {P("t", t), P("e", e)});
    const int filial = inteiro(QStringLiteral("INSERT INTO empresa (emp_nome, emp_crt) VALUES ('FILIAL', 1) "
                                              "RETURNING id"));
    // One cashbox belongs to the branch and the other to company 1 on a different account. Only
    // the second may receive the reversal of a title of company 1.
    const int cxFilial = caixa(novaConta(filial, QStringLiteral("7777"), false));
    const int cx2 = caixa(novaConta(1, QStringLiteral("5555"), false));
    EXPECT_EQ(titulos->CaixaDoExtrato(e), cx);

    // No cashbox and a cashbox of another company get the same answer, since neither is a choice
    // the reversal can use.
    EXPECT_EQ(titulos->EstornaQuitacao('R', t, e, 0).mensagem, QStringLiteral("Selecione um caixa para continuar."));
    EXPECT_EQ(titulos->EstornaQuitacao('R', t, e, cxFilial).mensagem,
              QStringLiteral("Selecione um caixa para continuar."))
        << "a cashbox of another company";
    ASSERT_FALSE(titulos->EstornaQuitacao('R', t, e, cx2).recusado());
    // A credit is reversed by a debit of the same amount, dated today although the payment is from
    // January, and placed in the chosen cashbox instead of the original one.
    EXPECT_EQ(texto(QStringLiteral("SELECT ext_tipo_movimento || ext_valor || '|' || (ext_emissao = current_date) || "
                                   "'|' || id_caixa FROM extrato WHERE id_extrato_exclusao = :e"),
                    {P("e", e)}),
              QStringLiteral("D100.00|true|%1").arg(cx2));
    // The settlement row is kept and marked with the date and the user of the reversal, which is
    // what makes undoing it possible.
    EXPECT_EQ(inteiro(QStringLiteral("SELECT count(*) FROM receber_aplicado WHERE id_extrato = :e AND "
                                     "rec_apl_data_exclusao = current_date AND id_usuario_exclusao = 1"),
                      {P("e", e)}),
              1);
    // The second attempt uses the same open cashbox, so the refusal can only come from the payment
    // being reversed already.
    EXPECT_EQ(titulos->EstornaQuitacao('R', t, e, cx2).mensagem,
              QStringLiteral("Documento já estornado/cancelado, não é possível fazer o estorno do mesmo."));

    // The reversal sits in a closed cashbox: it stays.
    fecha(cx2);
    EXPECT_EQ(titulos->DesfazEstorno('R', e).mensagem,
              QStringLiteral("O estorno foi lançado em um caixa já fechado, não é possível desfazê-lo."));
    // Reopens the cashbox holding the reversal and closes the original one, so that the next
    // refusal is about the other of the two cashboxes.
    admin->exec(QStringLiteral("UPDATE caixa SET cai_fechamento_data_hora = NULL WHERE id = :c"), {P("c", cx2)});
    fecha(cx);
    EXPECT_EQ(titulos->DesfazEstorno('R', e).mensagem,
              QStringLiteral("Não existe nenhum caixa aberto para conta de estorno."));
    // With both cashboxes open again the undo is accepted.
    admin->exec(QStringLiteral("UPDATE caixa SET cai_fechamento_data_hora = NULL WHERE id = :c"), {P("c", cx)});
    ASSERT_FALSE(titulos->DesfazEstorno('R', e).recusado());
    // Undoing deletes the reversal row outright and clears the date and the user on the
    // settlement, so the payment is live again as if it had not been reversed.
    EXPECT_EQ(inteiro(QStringLiteral("SELECT count(*) FROM extrato WHERE id_extrato_exclusao = :e"), {P("e", e)}), 0);
    EXPECT_EQ(inteiro(QStringLiteral("SELECT count(*) FROM receber_aplicado WHERE id_extrato = :e AND "
                                     "rec_apl_data_exclusao IS NULL AND id_usuario_exclusao IS NULL"),
                      {P("e", e)}),
              1);
}

// A reversal into a cashbox another clerk is closing: it waits for the closing, then finds no open cashbox; the
// settlement stays live and the closed cashbox takes nothing.
TEST_F(DmFinTitulosTest, AReversalIntoACashboxClosedMeanwhileIsRefused)
{
    const int t = receber(100);
    const int e = extrato(cx, 'C', 100, QStringLiteral("2026-01-02"));
    inteiro(QStringLiteral("INSERT INTO receber_aplicado (id_receber, id_regra_contabil, id_extrato, "
                           "rec_apl_valor_capital_pago) VALUES (:t, 101, :e, 100) RETURNING id"),
            {P("t", t), P("e", e)});
    // The payment sits in cx and the reversal is aimed at another cashbox, so it is the
    // destination that gets closed, not the source.
    const int destino = caixa(novaConta(1, QStringLiteral("5556"), false));
    // The action creates a data module of its own instead of sharing titulos with the test. The
    // second member of the result is the answer this action got.
    const auto respostas =
        duranteFechamento(destino, [&] { return TdmFinTitulos().EstornaQuitacao('R', t, e, destino); });
    // Once the closing is through, the destination is no longer among the open cashboxes, which
    // gives the same message as choosing none.
    EXPECT_EQ(respostas.second.mensagem, QStringLiteral("Selecione um caixa para continuar."));
    EXPECT_EQ(inteiro(QStringLiteral("SELECT count(*) FROM extrato WHERE id_caixa = :c"), {P("c", destino)}), 0);
    EXPECT_EQ(inteiro(QStringLiteral("SELECT count(*) FROM receber_aplicado WHERE id_extrato = :e AND "
                                     "rec_apl_data_exclusao IS NULL"),
                      {P("e", e)}),
              1);
}

// A renegotiation credited into a cashbox another clerk is closing: it waits for the closing and is refused; the
// titles stay as they were.
TEST_F(DmFinTitulosTest, ARenegotiationIntoACashboxClosedMeanwhileIsRefused)
{
    const int t = receber(200, 1, QStringLiteral("N/1"));
    TRenegociacao r;
    r.idEmpresa = 1;
    r.idPessoa = cliente;
    r.idPessoaEndereco = enderecoCliente;
    r.idCaixa = cx;
    r.titulos = {{t, 101, 200, 0, 0}};
    // A single instalment of 200 matches the title's 200, so the sum check passes and the refusal
    // has to come from the cashbox.
    r.parcelas = {TParcelaRenegociada{QDate::currentDate().addDays(30), Currency(200)}};
    const auto respostas = duranteFechamento(cx, [&] { return TdmFinTitulos().SalvaRenegociacao(r); });
    EXPECT_EQ(respostas.second.mensagem, QStringLiteral("Este caixa já está fechado."));
    // Neither the old title's settlement nor the credit row may remain, since the refusal covers
    // the renegotiation as a whole.
    EXPECT_EQ(inteiro(QStringLiteral("SELECT count(*) FROM receber_aplicado WHERE id_receber = :t"), {P("t", t)}), 0);
    EXPECT_EQ(inteiro(QStringLiteral("SELECT count(*) FROM extrato WHERE id_caixa = :c"), {P("c", cx)}), 0);
}

// The cashbox holding a reversal is closed on one workstation while another undoes the reversal, each with its
// own data module and connections, released together; the second starts while the first is inside its write (a
// pause there). Whichever comes first, the closed cashbox's final balance is what it holds afterwards: a closing
// first keeps the reversal in it and refuses the undo; an undo first is counted out of the closing.
TEST_F(DmFinTitulosTest, AReversalUndoneWhileItsCashboxClosesNeverLeavesTheBalanceWrong)
{
    // A connection apart from the ones doing the work, so that watching for the pause doesn't have
    // to wait behind the session held in it.
    auto vigia = TestConnection(QStringLiteral("vigia"));
    struct TRodada
    {
        const char *nome;
        bool fechamentoPrimeiro;
        const char *pausa; // the first actor's write that holds it
    };
    // Each round hangs the pause on the write of the actor that goes first: the update that sets
    // the closing time, or the delete of the reversal row.
    for (const TRodada rodada :
         {TRodada{"the closing comes first", true,
                  "AFTER UPDATE ON caixa FOR EACH ROW WHEN (NEW.cai_fechamento_data_hora IS NOT NULL)"},
          TRodada{"the undo comes first", false, "AFTER DELETE ON extrato FOR EACH ROW"}})
    {
        SCOPED_TRACE(rodada.nome);
        int cxEstorno = 0;
        // Every round reverses a new payment into a new cashbox, because the previous round's
        // cashbox is closed by then.
        const int e = estornado(cxEstorno);
        // Installed after the reversal has been prepared, so the pause concerns the two competing
        // actors and not the setup.
        AddPause(*admin, QLatin1String(rodada.pausa));
        // Counts two arrivals, the other station and this thread, so neither begins before both
        // are ready.
        std::latch juntos(2);
        TRecusaFinanceiro desfeito;
        bool viuPausa = true;
        std::string erro;
        std::thread outra = Estacao(juntos, erro, [&] {
            TdmFinTitulos titulosDaEstacao;
            // The actor that goes second waits until the first is seen in its pause. That fixes
            // the order of the round instead of leaving it to the scheduler.
            if (rodada.fechamentoPrimeiro)
                viuPausa = WaitForPause(*vigia);
            desfeito = titulosDaEstacao.DesfazEstorno('R', e);
        });
        juntos.arrive_and_wait();
        // The mirror case: the undo runs in the other thread, so here it is the closing that has
        // to hold back until the delete is under way.
        if (!rodada.fechamentoPrimeiro)
            viuPausa = WaitForPause(*admin);
        const TRecusaFinanceiro fechado = financeiro->FechaCaixa(cxEstorno, false);
        // The answer, the error text and the pause flag may be written by the other thread, so
        // they are read only after it has ended.
        outra.join();
        // Removed before the assertions, since a failing ASSERT leaves the test at once and would
        // skip it.
        DropPause(*admin, rodada.fechamentoPrimeiro ? QStringLiteral("caixa") : QStringLiteral("extrato"));
        ASSERT_TRUE(erro.empty()) << erro;
        // Without a seen pause the two actors may have run one after the other, and the results
        // below would say nothing about the conflict.
        ASSERT_TRUE(viuPausa) << "the first actor never reached its write";
        // The closing has to succeed in both orders; the undo is the one that may be refused.
        EXPECT_FALSE(fechado.recusado()) << fechado.mensagem.toStdString();
        // The totals are worked out anew from the cashbox and compared with the balance stored at
        // closing. A reversal deleted after the closing had counted it would make the two differ.
        const TTotaisCaixa agora = financeiro->Totais(cxEstorno);
        EXPECT_DOUBLE_EQ(
            admin->exec(QStringLiteral("SELECT cai_saldo_final FROM caixa WHERE id = :c"), {P("c", cxEstorno)})
                .rows[0][0]
                .toDouble(),
            agora.saldoFinal().toDouble())
            << "the closed balance is what the cashbox holds";
        const int estornos =
            inteiro(QStringLiteral("SELECT count(*) FROM extrato WHERE id_extrato_exclusao = :e"), {P("e", e)});
        // A closing that came first leaves the reversal row in place and refuses the undo. An undo
        // that came first is accepted, and the row is gone.
        if (rodada.fechamentoPrimeiro)
        {
            EXPECT_EQ(desfeito.mensagem,
                      QStringLiteral("O estorno foi lançado em um caixa já fechado, não é possível desfazê-lo."));
            EXPECT_EQ(estornos, 1);
        }
        else
        {
            EXPECT_FALSE(desfeito.recusado()) << desfeito.mensagem.toStdString();
            EXPECT_EQ(estornos, 0);
        }
    }
}

// Two workstations undo one reversal at once: the second waits for the first and is told it was undone already;
// the settlement lives once.
TEST_F(DmFinTitulosTest, TheSecondOfTwoUndosOfOneReversalIsToldThereIsNothingToUndo)
{
    int cxEstorno = 0;
    const int e = estornado(cxEstorno);
    // The first undo is held right after deleting the reversal row and before its end, which is
    // the moment the second one must not slip through.
    AddPause(*admin, QStringLiteral("AFTER DELETE ON extrato FOR EACH ROW"));
    // Both arrivals come from the two stations here; the test's own thread just waits for them to
    // finish.
    std::latch juntos(2);
    TRecusaFinanceiro respostas[2];
    std::string erros[2];
    bool viuPausa = true;
    auto vigia = TestConnection(QStringLiteral("vigia"));
    std::thread primeira = Estacao(juntos, erros[0], [&] { respostas[0] = TdmFinTitulos().DesfazEstorno('R', e); });
    std::thread segunda = Estacao(juntos, erros[1], [&] {
        // The second station starts its undo once the first is known to be inside its write, so
        // the roles of the two answers are fixed.
        viuPausa = WaitForPause(*vigia);
        respostas[1] = TdmFinTitulos().DesfazEstorno('R', e);
    });
    primeira.join();
    segunda.join();
    // Both error texts are joined, so one comparison covers an exception in either station.
    ASSERT_EQ(erros[0] + erros[1], std::string());
    ASSERT_TRUE(viuPausa) << "the first undo never reached its write";
    EXPECT_FALSE(respostas[0].recusado()) << respostas[0].mensagem.toStdString();
    EXPECT_EQ(respostas[1].mensagem,
              QStringLiteral("Não há estorno a desfazer neste pagamento: ele não foi estornado ou o estorno já "
                             "foi desfeito."));
    EXPECT_EQ(inteiro(QStringLiteral("SELECT count(*) FROM extrato WHERE id_extrato_exclusao = :e"), {P("e", e)}), 0);
    // Exactly one live settlement: the first undo restored it and the refused one left it alone.
    EXPECT_EQ(inteiro(QStringLiteral("SELECT count(*) FROM receber_aplicado WHERE id_extrato = :e AND "
                                     "rec_apl_data_exclusao IS NULL"),
                      {P("e", e)}),
              1);
}

// Two clerks settle or renegotiate one title at once: the second waits for the first and is told the title
// changed; the title is settled once.
// A settlement paid into a cashbox another clerk is closing: it waits for the closing and is refused; the closed
// cashbox takes nothing and the title stays open.
TEST_F(DmFinTitulosTest, ASettlementIntoACashboxClosedMeanwhileIsRefused)
{
    const int t = receber(200, 1, QStringLiteral("F/1"));
    // The whole request is built inside the action and saved with a module created there, as a
    // separate workstation would do.
    const auto respostas = duranteFechamento(cx, [&] {
        TQuitacao q;
        q.titulos = {{t, cliente, 200, 0, 200}};
        q.pagamentos = {dinheiro(200)};
        return TdmFinTitulos().SalvaQuitacao(q);
    });
    EXPECT_EQ(respostas.second.mensagem, QStringLiteral("Este caixa já está fechado."));
    // The allocation and the statement row are both checked, because a settlement refused over its
    // cashbox must not leave either of them.
    EXPECT_EQ(inteiro(QStringLiteral("SELECT count(*) FROM receber_aplicado WHERE id_receber = :t"), {P("t", t)}), 0);
    EXPECT_EQ(inteiro(QStringLiteral("SELECT count(*) FROM extrato WHERE id_caixa = :c"), {P("c", cx)}), 0);
}

TEST_F(DmFinTitulosTest, TheSecondOfTwoClerksSettlingOneTitleIsRefused)
{
    // Both ways of closing a title are tried against themselves: the first save is held at its
    // write to the named table while the second one starts.
    const struct
    {
        const char *nome;
        const char *pausa; // the first clerk's write the second one starts during
        // The same function is used for both clerks, so their requests are identical and only the
        // order decides who is refused.
        std::function<TRecusaFinanceiro(int titulo)> grava;
    } casos[] = {
        {"settlement", "extrato",
         [this](int titulo) {
             TQuitacao q;
             q.titulos = {{titulo, cliente, 200, 0, 200}};
             q.pagamentos = {dinheiro(200)};
             return TdmFinTitulos().SalvaQuitacao(q);
         }},
        {"renegotiation", "renegociacao",
         [this](int titulo) {
             TRenegociacao r;
             r.idEmpresa = 1;
             r.idPessoa = cliente;
             r.idPessoaEndereco = enderecoCliente;
             r.idCaixa = cx;
             r.titulos = {{titulo, 101, 200, 0, 0}};
             r.parcelas = {TParcelaRenegociada{QDate::currentDate().addDays(30), Currency(200)}};
             return TdmFinTitulos().SalvaRenegociacao(r);
         }},
    };
    int n = 0;
    for (const auto &c : casos)
    {
        SCOPED_TRACE(c.nome);
        // The number is chosen per round because the refusal quotes it back to the clerk.
        const QString numero = QStringLiteral("%1/1").arg(++n);
        const int t = receber(200, 1, numero);
        // The first answer belongs to the save held in the pause, the second to the one that
        // started during it.
        const auto [primeira, segunda] = aoMesmoTempo(
            c.pausa, [&c, t] { return c.grava(t); }, [&c, t] { return c.grava(t); });
        EXPECT_FALSE(primeira.recusado()) << primeira.mensagem.toStdString();
        EXPECT_EQ(segunda.mensagem, QStringLiteral("O título %1 foi quitado ou alterado por outro usuário. "
                                                   "Pesquise os títulos novamente.")
                                        .arg(numero));
        // One row stands for one accepted save. Here the title is paid in full by a single
        // payment, so a second row would be a second settlement.
        EXPECT_EQ(inteiro(QStringLiteral("SELECT count(*) FROM receber_aplicado WHERE id_receber = :t"), {P("t", t)}),
                  1);
    }
    // The renegotiation has one instalment, so a single REN title shows that the refused clerk
    // created none.
    EXPECT_EQ(inteiro(QStringLiteral("SELECT count(*) FROM receber WHERE rec_numero LIKE 'REN%'")), 1);
}

// Two workstations searched the settlement list and settle the same receivable with the same figures, released
// together round after round, over every kind of title the shop settles: due, overdue with interest (the fine
// typed into the interest), with a discount, partly paid, paid in part again. Each round one is told the title
// changed; the title is settled once and the cashbox takes its payment once.
TEST_F(DmFinTitulosTest, OneTitleSettledAtTwoWorkstationsAtOnceIsSettledOnceWhateverItsKind)
{
    struct TTipo
    {
        const char *nome;
        // Negative values put the due date in the future: -10 is due in ten days, 40 was due forty
        // days ago.
        int atraso;       // days past its due date
        double pagoAntes; // settled before the search
        double juros;     // interest (and fine) typed over the listed interest; < 0: the listed one
        double desconto;
        double parte; // the payment: 0 pays what is owed
    };
    // With 7.5 of discount the payment is 100 - 7.5 = 92.5, and with 9.5 of typed interest it is
    // 109.5. In the last kind 20 is paid on a title that has 65 of capital open, so it stays open
    // after the first save: the second one can't be refused for being settled, but only because
    // the figures changed.
    const TTipo tipos[] = {
        {"due", -10, 0, -1, 0, 0},
        {"overdue with interest and a fine", 40, 0, 9.5, 0, 0},
        {"with a discount", -10, 0, 0, 7.5, 0},
        {"partly paid", -10, 35, -1, 0, 0},
        {"overdue and partly paid, paid in part", 20, 35, -1, 0, 20},
    };
    constexpr int kRodadas = 20;
    // Shared by the two stations and the test's own thread. Each round passes it three times: the
    // title exists, both have searched, both have saved.
    std::barrier passo(3);
    struct TEstacao
    {
        TQuitacao q;
        TRecusaFinanceiro r;
        std::string erro;
    } estacoes[2];
    // Written by the test's thread before it arrives at the barrier and read by the stations after
    // it, so the barrier is what makes the plain variable usable from three threads.
    int titulo = 0;
    const int total = kRodadas * int(std::size(tipos));
    const auto estacao = [&](TEstacao &e) {
        try
        {
            // Held for the whole life of the thread, as the data module below works on the
            // connections of its station.
            const auto modulo = kivotest::NovaEstacao();
            TdmFinTitulos dados;
            for (int i = 0; i < total; ++i)
            {
                passo.arrive_and_wait(); // the title is there
                const TTipo &k = tipos[i % std::size(tipos)];
                // What the settlement window keeps of the row the clerk ticked, and the payment he typed.
                TFiltroQuitacao f;
                f.juros = 3;
                f.tiposPagamento = {2};
                // The search is narrowed to this round's title, so titles left open by earlier
                // rounds, such as those paid in part, don't show up.
                f.numero = QStringLiteral("Q/%1").arg(i);
                const TDBResult l = dados.TitulosQuitacao(f);
                // Cleared each round; when the title isn't listed, the titles stay empty and the
                // save below is skipped.
                e.q = TQuitacao();
                if (l.rows.size() == 1)
                {
                    // The figures come from the search and not from the test, rounded to cents.
                    // They are what the save later compares with the title.
                    e.q.titulos = {{titulo, cliente, l.currency(0, QStringLiteral("valor")).round(2),
                                    l.currency(0, QStringLiteral("juros")).round(2),
                                    l.currency(0, QStringLiteral("valor_total")).round(2)}};
                    e.q.jurosInformado = k.juros < 0 ? e.q.titulos[0].juros : Currency::fromDouble(k.juros);
                    e.q.desconto = Currency::fromDouble(k.desconto);
                    e.q.taxaJuros = 3;
                    // Without a fixed part the payment is the open capital plus the interest minus
                    // the discount, so it settles the title exactly.
                    e.q.pagamentos = {dinheiro(
                        k.parte > 0 ? k.parte : (e.q.titulos[0].valor + e.q.jurosInformado - e.q.desconto).toDouble())};
                }
                // Neither station may save before both have searched; otherwise the later one
                // would see the new state and there would be no conflict.
                passo.arrive_and_wait(); // both searched
                // A title that was not found counts as a refusal with its own text, which the
                // message check of the round would then report.
                e.r =
                    e.q.titulos.isEmpty() ? TRecusaFinanceiro{QStringLiteral("not listed")} : dados.SalvaQuitacao(e.q);
                passo.arrive_and_wait(); // both saved
            }
        }
        catch (const std::exception &x)
        {
            e.erro = x.what();
            // Leaves the barrier for good and lowers the number it waits for. Without this, one
            // failing station would block the other and the test's thread forever.
            passo.arrive_and_drop();
        }
    };
    std::thread a(estacao, std::ref(estacoes[0])), b(estacao, std::ref(estacoes[1]));
    int quebradas = 0;
    for (int i = 0; i < total; ++i)
    {
        const TTipo &k = tipos[i % std::size(tipos)];
        SCOPED_TRACE(::testing::Message() << k.nome << ", round " << i / int(std::size(tipos)));
        const QString numero = QStringLiteral("Q/%1").arg(i);
        // Issued sixty days ago, so the issue date stays before the due date even for the title
        // that is forty days overdue. The cast gives the bound number a type the date subtraction
        // can use.
        titulo = inteiro(
            QStringLiteral("INSERT INTO receber (id_empresa, id_pessoa, id_regra_contabil, "
                           "id_tipo_pagamento, rec_numero, rec_emissao, rec_valor, rec_vencimento) "
                           "VALUES (1, :p, 101, 2, :n, current_date - 60, 100, current_date - CAST(:d AS integer)) "
                           "RETURNING id"),
            {P("p", cliente), P("n", numero), P("d", k.atraso)});
        if (k.pagoAntes > 0)
        {
            // The earlier payment is saved before the stations are let go, so their search already
            // shows 65 open.
            TQuitacao antes;
            antes.titulos = {{titulo, cliente, 100, 0, 100}};
            antes.pagamentos = {dinheiro(k.pagoAntes)};
            EXPECT_FALSE(titulos->SalvaQuitacao(antes).recusado());
        }
        // Counted after that earlier payment, so the difference taken later holds this round's
        // payments alone.
        const int caixaAntes =
            inteiro(QStringLiteral("SELECT count(*) FROM extrato WHERE id_caixa = :c"), {P("c", cx)});
        // The three arrivals match the three steps of the stations. After the last one both
        // stations wait for the next title, and their results can be read without a lock.
        passo.arrive_and_wait();
        passo.arrive_and_wait();
        passo.arrive_and_wait();
        EXPECT_EQ(estacoes[0].erro + estacoes[1].erro, std::string());
        EXPECT_EQ(estacoes[0].q.titulos.size(), 1) << "listed for settlement";
        // Counts the accepted saves; it has to be one, whichever station was faster.
        const int feitas = int(!estacoes[0].r.recusado()) + int(!estacoes[1].r.recusado());
        const int pagas =
            inteiro(QStringLiteral("SELECT count(*) FROM extrato WHERE id_caixa = :c"), {P("c", cx)}) - caixaAntes;
        // Broken rounds are counted as well, so the end of the test shows how often it went wrong
        // over all hundred rounds and not just that it did.
        if (feitas != 1 || pagas != 1)
            ++quebradas;
        EXPECT_EQ(feitas, 1) << estacoes[0].r.mensagem.toStdString() << " / " << estacoes[1].r.mensagem.toStdString();
        EXPECT_EQ(pagas, 1) << "payments the cashbox took";
        // Picks the refused answer of the two, as either station may have lost the race.
        const TRecusaFinanceiro &recusa = estacoes[0].r.recusado() ? estacoes[0].r : estacoes[1].r;
        EXPECT_EQ(recusa.mensagem, QStringLiteral("O título %1 foi quitado ou alterado por outro usuário. Pesquise os "
                                                  "títulos novamente.")
                                       .arg(numero));
    }
    a.join();
    b.join();
    EXPECT_EQ(quebradas, 0);
}

// Two clerks reverse one payment at once, or one inactivates a title while another settles it: the second waits
// for the first and is told why it cannot go on; the payment is reversed once, the settled title stays active.
TEST_F(DmFinTitulosTest, TheSecondOfTwoClerksReversingOrInactivatingIsRefused)
{
    const int pago = receber(80, 1, QStringLiteral("E/1"));
    TQuitacao q;
    q.titulos = {{pago, cliente, 80, 0, 80}};
    q.pagamentos = {dinheiro(80)};
    ASSERT_FALSE(titulos->SalvaQuitacao(q).recusado());
    // The id of the statement row is what both clerks will try to reverse.
    const int credito =
        inteiro(QStringLiteral("SELECT id_extrato FROM receber_aplicado WHERE id_receber = :t"), {P("t", pago)});
    const int aberto = receber(90, 1, QStringLiteral("I/1"));
    const struct
    {
        const char *nome;
        const char *pausa; // the first clerk's write the second one starts during
        // Unlike in the previous tests the two actions may differ: in the second case one clerk
        // settles while the other inactivates.
        std::function<TRecusaFinanceiro()> primeiro, segundo;
        const char *recusa;
        // The query is chosen so that 1 is the right answer in both cases: one reversal row, and
        // one title still active.
        QString conta; // rows that must be 1 afterwards
    } casos[] = {
        {"two reversals", "extrato", [&] { return TdmFinTitulos().EstornaQuitacao('R', pago, credito, cx); },
         [&] { return TdmFinTitulos().EstornaQuitacao('R', pago, credito, cx); },
         "Documento já estornado/cancelado, não é possível fazer o estorno do mesmo.",
         QStringLiteral("SELECT count(*) FROM extrato WHERE id_extrato_exclusao = %1").arg(credito)},
        {"inactivation during a settlement", "receber_aplicado",
         [&] {
             TQuitacao outra;
             outra.titulos = {{aberto, cliente, 90, 0, 90}};
             outra.pagamentos = {dinheiro(90)};
             return TdmFinTitulos().SalvaQuitacao(outra);
         },
         [&] { return TdmFinTitulos().Inativa('R', aberto); },
         "Existe pagamentos para esse receber, você deve estornar esses pagamentos antes de inutilizar esse titulo.",
         QStringLiteral("SELECT count(*) FROM receber WHERE id = %1 AND NOT COALESCE(rec_inativo, false)").arg(aberto)},
    };
    for (const auto &c : casos)
    {
        SCOPED_TRACE(c.nome);
        // The pause table belongs to the first action, so the second always starts while the first
        // still holds its uncommitted write.
        const auto [primeira, segunda] = aoMesmoTempo(c.pausa, c.primeiro, c.segundo);
        EXPECT_FALSE(primeira.recusado()) << primeira.mensagem.toStdString();
        EXPECT_EQ(segunda.mensagem, QString::fromUtf8(c.recusa));
        EXPECT_EQ(inteiro(c.conta), 1);
    }
}

TEST_F(DmFinTitulosTest, CashSaleReceivableIsNotReversedWhateverTheConferenceSetting)
{
    const int doc = documento(1, 10, false, 0);
    const int par = parcela(doc, 1, 1, 50);
    // This receivable belongs to a sale: it is linked to the instalment of a document and has
    // payment type 1. The other reversal tests use titles without such a link, and those can be
    // reversed.
    const int t = inteiro(QStringLiteral("INSERT INTO receber (id_empresa, id_pessoa, id_regra_contabil, "
                                         "id_tipo_pagamento, id_documento_parcela, rec_numero, rec_emissao, rec_valor, "
                                         "rec_vencimento) VALUES (1, :p, 101, 1, :dp, '10/1', current_date, 50, "
                                         "current_date) RETURNING id"),
                          {P("p", cliente), P("dp", par)});
    // The sale's payment is in an open cashbox and has not been reversed, so the refusal can only
    // come from the title being a cash sale.
    const int e = extrato(cx, 'C', 50, QStringLiteral("2026-01-02"));
    inteiro(QStringLiteral("INSERT INTO receber_aplicado (id_receber, id_regra_contabil, id_extrato, "
                           "rec_apl_valor_capital_pago) VALUES (:t, 101, :e, 50) RETURNING id"),
            {P("t", t), P("e", e)});
    // The parameter must be kept per company, as the test gives it a value through
    // empresa_parametro. An installed row is changed to that instead of being inserted twice.
    admin->exec(QStringLiteral("INSERT INTO parametro (id, par_empresa, par_grupo, par_nome, par_tipo, par_valor) "
                               "VALUES (29, true, 'VENDAS', 'CONFERE VENDA', 'L', 'False') ON CONFLICT (id) DO UPDATE "
                               "SET par_empresa = true"));
    const struct
    {
        const char *nome, *valor, *mensagem;
    } casos[] = {
        {"sale not conferred", "False",
         "Venda a vísta, não é possível realizar o estorno desse pagamento. Favor realizar o cancelamento da venda."},
        {"conferred sale", "True",
         "Venda a vista, não é possível realizar o estorno desse pagamento. Favor realizar o cancelamento da "
         "conferência."},
    };
    for (const auto &c : casos)
    {
        SCOPED_TRACE(c.nome);
        // The old value is removed first, so each round leaves a single value for the parameter.
        admin->exec(QStringLiteral("DELETE FROM empresa_parametro WHERE id_parametro = 29"));
        admin->exec(QStringLiteral("INSERT INTO empresa_parametro (id, id_parametro, id_empresa, emp_par_valor) "
                                   "VALUES ((SELECT coalesce(max(id), 0) + 1 FROM empresa_parametro), 29, :e, :v)"),
                    {P("e", dm->getEmpresa()), P("v", QString::fromLatin1(c.valor))});
        // The reversal is refused with either value. The setting changes only what the clerk is
        // told to cancel: the sale, or its conference.
        EXPECT_EQ(titulos->EstornaQuitacao('R', t, e, cx).mensagem, QString::fromUtf8(c.mensagem));
    }
    EXPECT_EQ(inteiro(QStringLiteral("SELECT count(*) FROM extrato WHERE id_extrato_exclusao = :e"), {P("e", e)}), 0);
}

TEST_F(DmFinTitulosTest, ReprocessedBoletoLeavesItsFileRecordedAsWithdrawn)
{
    const int arq = inteiro(QStringLiteral("INSERT INTO arquivo (id, id_tipo_arquivo, arq_nome) VALUES (777, 14, "
                                           "'cb010101.rem') RETURNING id"));
    // A boleto counts as sent because it names a remittance file, here by both the name and the id
    // of the file.
    const int enviado = inteiro(QStringLiteral("INSERT INTO boleto (bol_numero_remessa, id_arquivo_remessa) VALUES "
                                               "('cb010101.rem', :a) RETURNING id"),
                                {P("a", arq)});
    // A row of defaults has no file at all, which makes it a boleto that was not sent.
    const int nunca = inteiro(QStringLiteral("INSERT INTO boleto DEFAULT VALUES RETURNING id"));
    ASSERT_FALSE(titulos->ReprocessaBoleto(enviado).recusado());
    // The file's name and id move to the withdrawn fields while the two original fields are
    // emptied. That puts the boleto back in the queue without losing which file it was in.
    EXPECT_EQ(texto(QStringLiteral("SELECT bol_retirado_remessa || '|' || (bol_retirado_remessa_data = current_date) "
                                   "|| '|' || bol_retirado_remessa_nome_arquivo || '|' || "
                                   "bol_retirado_remessa_id_arquivo || '|' || (bol_numero_remessa IS NULL AND "
                                   "id_arquivo_remessa IS NULL) FROM boleto WHERE id = :b"),
                    {P("b", enviado)}),
              QStringLiteral("true|true|cb010101.rem|777|true"));
    // A boleto in no file, never sent or put back already, is told so and keeps what it records.
    const QString naoEnviado = QStringLiteral("Este boleto não está em nenhum arquivo de remessa: ele já está "
                                              "disponível para um novo arquivo de remessa.");
    // The second id is the boleto put back just above. Repeating the call must not overwrite the
    // recorded file with the now empty fields.
    for (const int b : {nunca, enviado})
        EXPECT_EQ(titulos->ReprocessaBoleto(b).mensagem, naoEnviado);
    // The dash stands for a boleto without a recorded file, so the refused call on the one never
    // sent left no trace.
    EXPECT_EQ(texto(QStringLiteral("SELECT string_agg(COALESCE(bol_retirado_remessa_nome_arquivo, '-'), ',' ORDER BY "
                                   "id) FROM boleto")),
              QStringLiteral("cb010101.rem,-"));
    EXPECT_EQ(inteiro(QStringLiteral("SELECT count(*) FROM boleto WHERE bol_retirado_remessa")), 1);
    // An id that doesn't exist gets a message of its own and is not mistaken for a boleto outside
    // any file.
    EXPECT_EQ(titulos->ReprocessaBoleto(nunca + 1000).mensagem, QStringLiteral("Dados do boleto não encontrados!"));
}

// Two workstations put one sent boleto back in the queue at once: the second waits for the first, finds it in no
// file and is told so; the record of the file it left stays.
TEST_F(DmFinTitulosTest, TheSecondOfTwoWorkstationsPuttingABoletoBackKeepsTheFileItLeft)
{
    const int arq = inteiro(QStringLiteral("INSERT INTO arquivo (id, id_tipo_arquivo, arq_nome) VALUES (778, 14, "
                                           "'cb020202.rem') RETURNING id"));
    const int b = inteiro(QStringLiteral("INSERT INTO boleto (bol_numero_remessa, id_arquivo_remessa) VALUES "
                                         "('cb020202.rem', :a) RETURNING id"),
                          {P("a", arq)});
    // The pause hangs on updates of the boleto table, where the first workstation moves the file
    // data. It is installed after the boleto exists.
    kivotest::Pausa(*admin, QStringLiteral("UPDATE"), QStringLiteral("boleto"), QString(), 0.4);
    auto vigia = TestConnection(QStringLiteral("vigia"));
    std::latch juntos(2);
    TRecusaFinanceiro respostas[2];
    std::string erros[2];
    bool viuPausa = true;
    std::thread primeira = Estacao(juntos, erros[0], [&] { respostas[0] = TdmFinTitulos().ReprocessaBoleto(b); });
    std::thread segunda = Estacao(juntos, erros[1], [&] {
        // The second workstation starts while the move is written but not committed. It has to
        // read the boleto again after waiting, as its earlier state would still show the file.
        viuPausa = WaitForPause(*vigia);
        respostas[1] = TdmFinTitulos().ReprocessaBoleto(b);
    });
    primeira.join();
    segunda.join();
    DropPause(*admin, QStringLiteral("boleto"));
    ASSERT_EQ(erros[0] + erros[1], std::string());
    ASSERT_TRUE(viuPausa) << "the first workstation never reached its write";
    EXPECT_FALSE(respostas[0].recusado()) << respostas[0].mensagem.toStdString();
    EXPECT_EQ(respostas[1].mensagem, QStringLiteral("Este boleto não está em nenhum arquivo de remessa: ele já está "
                                                    "disponível para um novo arquivo de remessa."));
    // Had the second call gone through, it would have copied the emptied fields over the name and
    // the id; both must still be those of the file the boleto left.
    EXPECT_EQ(texto(QStringLiteral("SELECT bol_retirado_remessa_nome_arquivo || '|' || bol_retirado_remessa_id_arquivo "
                                   "|| '|' || (bol_numero_remessa IS NULL AND id_arquivo_remessa IS NULL) FROM boleto "
                                   "WHERE id = :b"),
                    {P("b", b)}),
              QStringLiteral("cb020202.rem|778|true"));
}

TEST_F(DmFinTitulosTest, SettlementListsComeFromTheirTables)
{
    // Screens 3 and 4 (settling receivables and payables) offer cash, both cards and cheque, each once; the
    // bank slip and customer credit belong to other screens.
    const TDBResult formas = titulos->FormasQuitacao();
    QVector<int> ids;
    for (int i = 0; i < formas.rows.size(); ++i)
        ids << formas.integer(i, QStringLiteral("id"));
    // Ordered by id, and compared as a list so that a kind of payment offered by both screens
    // would show as a duplicate.
    EXPECT_EQ(ids, (QVector<int>{1, 3, 4, 5}));
    EXPECT_FALSE(formas.text(0, QStringLiteral("tip_pag_descricao")).isEmpty());

    EXPECT_EQ(titulos->AberturaCaixa(cx), QDate(2026, 1, 1));
    // Opened in the evening: the time is dropped and the day stays the same.
    const int aberto = caixa(novaConta(1, QStringLiteral("5678"), false), 0, QStringLiteral("2026-03-04 18:30:00"));
    EXPECT_EQ(titulos->AberturaCaixa(aberto), QDate(2026, 3, 4));
    // A cashbox that doesn't exist gives an invalid date, which callers have to test before they
    // use it.
    EXPECT_FALSE(titulos->AberturaCaixa(aberto + 1000).isValid());

    const int doc = documento(1, 77, false, 0);
    const int par = parcela(doc, 1, 2, 50);
    EXPECT_EQ(titulos->DocumentoDaParcela(par), doc);
    // Zero stands for an instalment that doesn't exist, as no document was found for it.
    EXPECT_EQ(titulos->DocumentoDaParcela(par + 1000), 0);
}

// ---- reads of the title windows -------------------------------------------------------------------------------

TEST_F(DmFinTitulosTest, AReceivablesSaleBoletoSettlementsAndLiveReceiptsAreRead)
{
    // A title typed in by hand has neither sale nor boleto, and the static reads answer with 0,
    // false or an empty list.
    const int manual = receber(100);
    EXPECT_EQ(TdmFinTitulos::DocumentoDoReceber(manual), 0);
    EXPECT_EQ(TdmFinTitulos::BoletoDoReceber(manual), 0);
    EXPECT_FALSE(TdmFinTitulos::TemQuitacao(manual));
    EXPECT_TRUE(TdmFinTitulos::RecibosDoReceber(manual).isEmpty());

    // Two payments, each with its receipt; the first one reversed.
    int recibos[2] = {0, 0};
    for (int i = 0; i < 2; ++i)
    {
        TQuitacao q;
        // The open amount must follow the title: 100 in the first round and 70 in the second.
        // Passing 100 again would be refused as a title changed by someone else.
        q.titulos = {{manual, cliente, 100 - 30 * i, 0, 100 - 30 * i}};
        q.pagamentos = {dinheiro(30)};
        ASSERT_FALSE(titulos->SalvaQuitacao(q, &recibos[i]).recusado());
        ASSERT_GT(recibos[i], 0);
    }
    // The receipts come in the order they were issued.
    EXPECT_EQ(TdmFinTitulos::RecibosDoReceber(manual), (QVector<int>{recibos[0], recibos[1]}));
    // The receipt leads to the settlement and from there to the statement row, which is the id the
    // reversal needs.
    const int primeiro =
        inteiro(QStringLiteral("SELECT id_extrato FROM receber_aplicado WHERE id_recibo = :r"), {P("r", recibos[0])});
    ASSERT_FALSE(titulos->EstornaQuitacao('R', manual, primeiro, cx).recusado());
    EXPECT_EQ(TdmFinTitulos::RecibosDoReceber(manual), QVector<int>{recibos[1]})
        << "a reversed receipt is not reprinted";
    // The second payment is still live, so the title keeps counting as settled in part after the
    // first one is reversed.
    EXPECT_TRUE(TdmFinTitulos::TemQuitacao(manual));

    // An installment of a conferred on-account sale.
    const int doc = documento(1, 77, true, cx);
    const int par = parcela(doc, 1, 2, 40);
    // The receivable isn't inserted by this test; it comes with the conferred sale and is found
    // through the instalment.
    const int daVenda =
        inteiro(QStringLiteral("SELECT id FROM receber WHERE id_documento_parcela = :p"), {P("p", par)});
    EXPECT_EQ(TdmFinTitulos::DocumentoDoReceber(daVenda), doc);
    EXPECT_EQ(TdmFinTitulos::DocumentoDoReceber(daVenda + 1000), 0) << "no such receivable";

    // The value is the title's own 100, although 30 of it remains paid. The row also brings the
    // current date, so the caller can compare it with the due date.
    const TDBResult m = TdmFinTitulos::MensagemDoReceber(manual);
    ASSERT_EQ(m.rows.size(), 1);
    EXPECT_EQ(m.currency(0, QStringLiteral("rec_valor")), Currency(100));
    EXPECT_EQ(m.date(0, QStringLiteral("rec_vencimento")), QDate::currentDate().addDays(10));
    EXPECT_EQ(m.date(0, QStringLiteral("hoje")), QDate::currentDate());
    EXPECT_TRUE(TdmFinTitulos::MensagemDoReceber(manual + 1000).isEmpty());
}

TEST_F(DmFinTitulosTest, AReturnFileReadsItsAccountTheUsersOpenCashboxesAndTheInstallmentsState)
{
    // Starts from the defaults for the account; the fields set below complete the record so that
    // it can be saved.
    TContaBancoBoleto b = financeiro->NovoBoleto(conta);
    b.descricao = QStringLiteral("COBRANCA");
    b.bancoNumero = b.cedente = b.cedenteDigito = b.agenciaDigito = b.contaDigito = b.carteira = b.modalidade =
        b.convenio = QStringLiteral("1");
    b.layout = QStringLiteral("c400");
    b.tipoCobranca = QStringLiteral("cobBradesco");
    b.tipoCarteira = QStringLiteral("Com Registro");
    ASSERT_FALSE(financeiro->GravaBoleto(b).recusado());
    // The reads of the return file take the connection as a parameter, here the auxiliary one, and
    // not the main one of the session.
    TDBConnection &c = *dm->unConnAux;
    EXPECT_EQ(TdmFinTitulos::ContaDoBoleto(c, b.id), conta);
    EXPECT_EQ(TdmFinTitulos::ContaDoBoleto(c, b.id + 1000), 0);

    const TDBResult caixas = TdmFinTitulos::CaixasDoRetorno(c, conta);
    // One cashbox is expected: cx, which is open and whose account is linked to the user.
    ASSERT_EQ(caixas.rows.size(), 1);
    EXPECT_EQ(caixas.integer(0, QStringLiteral("id")), cx);
    EXPECT_TRUE(caixas.text(0, QStringLiteral("descricao")).contains(QStringLiteral("/ CONTA: 0001 - 1234 - LOJA")));
    // This account is linked to the user but its cashbox is closed, and the next one is open but
    // not linked. Each leaves out one of the two conditions, so each is seen to matter by itself.
    const int ligada = novaConta(1, QStringLiteral("5555"), false);
    admin->exec(QStringLiteral("INSERT INTO usuario_conta_banco (id_usuario, id_conta_banco, usu_con_ban_padrao) "
                               "VALUES (1, :c, false)"),
                {P("c", ligada)});
    fecha(caixa(ligada));
    EXPECT_TRUE(TdmFinTitulos::CaixasDoRetorno(c, ligada).isEmpty()) << "a closed cashbox";
    const int outraConta = novaConta(1, QStringLiteral("4321"), false);
    caixa(outraConta);
    EXPECT_TRUE(TdmFinTitulos::CaixasDoRetorno(c, outraConta).isEmpty()) << "an account not linked to the user";

    const int t = receber(80, 1, QStringLiteral("R/1"));
    // Queries again at every call, so the same lambda gives the state before and after the
    // settlement.
    const auto estado = [&] {
        return TdmFinTitulos::ParcelaDoRetorno(c, t).text(0, QStringLiteral("rec_numero")) + QLatin1Char('|') +
               TdmFinTitulos::ParcelaDoRetorno(c, t).text(0, QStringLiteral("status"));
    };
    EXPECT_EQ(estado(), QStringLiteral("R/1|ABERTA"));
    TQuitacao q;
    q.titulos = {{t, cliente, 80, 0, 80}};
    q.pagamentos = {dinheiro(70)};
    // 70 paid and 10 discounted make up the 80 of the title; by the payment alone it would not be
    // settled.
    q.desconto = 10;
    ASSERT_FALSE(titulos->SalvaQuitacao(q).recusado());
    EXPECT_EQ(estado(), QStringLiteral("R/1|BAIXADA")) << "paid and discounted in full";
}

TEST_F(DmFinTitulosTest, TheRemittanceListsBoletosNotSentAndPendingWriteOffsOfItsCompanyAndKeepsATick)
{
    TContaBancoBoleto b = financeiro->NovoBoleto(conta);
    b.descricao = QStringLiteral("COBRANCA");
    b.bancoNumero = b.cedente = b.cedenteDigito = b.agenciaDigito = b.contaDigito = b.carteira = b.modalidade =
        b.convenio = QStringLiteral("1");
    b.layout = QStringLiteral("c400");
    b.tipoCobranca = QStringLiteral("cobBradesco");
    b.tipoCarteira = QStringLiteral("Com Registro");
    b.geraRemessa = true;
    ASSERT_FALSE(financeiro->GravaBoleto(b).recusado());
    // Boletos as the boleto routines leave them: never sent, sent, and a write-off changed after sending.
    const auto comBoleto = [&](const char *numero, const QString &estado) {
        const int r = receber(50, 1, QString::fromLatin1(numero));
        const int bol = inteiro(QStringLiteral("INSERT INTO boleto (id_conta_banco_boleto, id_receber) VALUES (:c, :r) "
                                               "RETURNING id"),
                                {P("c", b.id), P("r", r)});
        admin->exec(QStringLiteral("UPDATE receber SET id_boleto = :b WHERE id = :r"), {P("b", bol), P("r", r)});
        if (!estado.isEmpty())
            admin->exec(QStringLiteral("UPDATE boleto SET ") + estado + QStringLiteral(" WHERE id = :b"),
                        {P("b", bol)});
        return bol;
    };
    const int novo = comBoleto("B/1", QString());
    comBoleto("B/2", QStringLiteral("bol_numero_remessa = 'cb0101.rem'"));
    // Named in a file like the one before it, but marked as changed since, which is what brings it
    // back into the list.
    const int baixa = comBoleto("B/3", QStringLiteral("bol_numero_remessa = 'cb0101.rem', bol_alterado = true, "
                                                      "bol_tipo_movimento = 5, bol_instrucao_de_movimento = 23"));
    const TDBResult r = TdmFinTitulos::BoletosRemessa(1);
    QStringList listados;
    for (int i = 0; i < r.rows.size(); ++i)
        listados << r.text(i, QStringLiteral("rec_numero"));
    // B/2 was sent and has not changed, so there is nothing to tell the bank about it and it is
    // left out.
    EXPECT_EQ(listados, (QStringList{QStringLiteral("B/1"), QStringLiteral("B/3")}));
    EXPECT_TRUE(TdmFinTitulos::BoletosRemessa(2).isEmpty()) << "another company's";

    TdmFinTitulos::MarcaRemessa(novo, true);
    // Read through the admin connection, so a tick still waiting in the module's own transaction
    // would not be seen. The list of ids also shows that no other boleto was ticked.
    EXPECT_EQ(texto(QStringLiteral("SELECT string_agg(id::text, ',') FROM boleto WHERE bol_gerar_remessa")),
              QString::number(novo))
        << "seen by another session: committed at once";
    TdmFinTitulos::MarcaRemessa(novo, false);
    EXPECT_EQ(inteiro(QStringLiteral("SELECT count(*) FROM boleto WHERE bol_gerar_remessa")), 0);
    EXPECT_GT(baixa, 0);
}

TEST_F(DmFinTitulosTest, LookupItemsAddressTextAndCompaniesOfTheUser)
{
    const QVector<QPair<int, QString>> movimentos = TdmFinTitulos::ItensTabela(14);
    ASSERT_FALSE(movimentos.isEmpty());
    for (int i = 0; i < movimentos.size(); ++i)
    {
        EXPECT_EQ(movimentos[i].first / 1000, 14) << "table 14 holds 14000 + movement";
        if (i > 0)
        {
            // Strictly rising, which rules out both a wrong order and an item listed twice.
            EXPECT_LT(movimentos[i - 1].first, movimentos[i].first) << "by id";
        }
    }
    admin->exec(QStringLiteral("UPDATE pessoa_endereco SET pes_end_endereco = 'RUA A', pes_end_numero = '10', "
                               "pes_end_bairro = 'CENTRO' WHERE id = :e"),
                {P("e", enderecoCliente)});
    // Only the start of the text is compared, as the rest depends on other fields of the address
    // that the test doesn't set.
    EXPECT_TRUE(TdmFinTitulos::TextoEndereco(enderecoCliente).startsWith(QStringLiteral("RUA A, Nº 10, CENTRO, ")));
    EXPECT_TRUE(TdmFinTitulos::LogoRelatorios(1).isEmpty()) << "no logo stored";

    const int outra =
        inteiro(QStringLiteral("INSERT INTO empresa (emp_nome, emp_crt) VALUES ('FILIAL', 1) RETURNING id"));
    const auto ids = [](const TDBResult &r) {
        QVector<int> l;
        for (int i = 0; i < r.rows.size(); ++i)
            l << r.integer(i, QStringLiteral("id"));
        return l;
    };
    // The flag says whether the user is a master user. The new company is linked to nobody, so it
    // appears with the flag set and is missing without it.
    EXPECT_FALSE(ids(EmpresasAtivasDoUsuario(false)).contains(outra)) << "not linked to the user";
    EXPECT_TRUE(ids(EmpresasAtivasDoUsuario(true)).contains(outra)) << "a master user sees every company";
    EXPECT_FALSE(ids(EmpresasDoUsuario()).contains(outra));
    EXPECT_TRUE(ids(EmpresasDoUsuario()).contains(1));
}

TEST_F(DmFinTitulosTest, ReceiptsOfAPeriodAreListedAndTotalledPerKindOfPaymentInCents)
{
    // The two values have cents that add up without a round figure, 10.10 + 20.27 = 30.37, so a
    // total lost to rounding would show.
    const int a = receber(10.10, 1, QStringLiteral("P/1"));
    const int b = receber(20.27, 1, QStringLiteral("P/2"));
    TQuitacao emDinheiro;
    emDinheiro.titulos = {{a, cliente, Currency::fromText("10.10"), 0, Currency::fromText("10.10")}};
    // The helper takes a double, so it is called with zero for its date and cashbox, and the
    // amount is then set from text.
    TPagamentoQuitacao d = dinheiro(0);
    d.valor = Currency::fromText("10.10");
    emDinheiro.pagamentos = {d};
    ASSERT_FALSE(titulos->SalvaQuitacao(emDinheiro).recusado());
    TQuitacao emCheque;
    emCheque.titulos = {{b, cliente, Currency::fromText("20.27"), 0, Currency::fromText("20.27")}};
    TPagamentoQuitacao ch = dinheiro(0);
    // The payment becomes a cheque by its type, and the fields that follow describe it: the
    // address of its owner, its number, its bank and the date it falls due.
    ch.idTipoPagamento = 5;
    ch.valor = Currency::fromText("20.27");
    ch.idPessoaEndereco = enderecoCliente;
    ch.chequeNumero = QStringLiteral("000321");
    ch.chequeBanco = QStringLiteral("237");
    ch.chequeVencimento = QDate(2026, 3, 3);
    emCheque.pagamentos = {ch};
    ASSERT_FALSE(titulos->SalvaQuitacao(emCheque).recusado());

    TFiltroRecebidas f;
    f.idPessoa = cliente;
    const TDBResult r = ContasRecebidas(*dm->unConn, f);
    ASSERT_EQ(r.rows.size(), 2);
    EXPECT_EQ(r.text(0, QStringLiteral("rec_numero")), QStringLiteral("P/1"));
    EXPECT_EQ(r.currency(1, QStringLiteral("rec_apl_valor_capital_pago")), Currency::fromText("20.27"));
    // The totals are worked out from the rows already read, each amount going to its kind of
    // payment. No customer credit was used, so that total stays at zero.
    const TTotaisRecebidas t = TotaisRecebidas(r);
    EXPECT_EQ(t.dinheiro, Currency::fromText("10.10"));
    EXPECT_EQ(t.cheque, Currency::fromText("20.27"));
    EXPECT_EQ(t.credito, Currency(0));
    EXPECT_EQ(t.total(), Currency::fromText("30.37"));

    // The cheque falls due on 2026-03-03, after this date, and is still left out: the period goes
    // by the day of the payment, not by the cheque's due date.
    f.de = QDate(2026, 2, 4); // the payments are dated 2026-02-03
    EXPECT_TRUE(ContasRecebidas(*dm->unConn, f).isEmpty());
    // The date is cleared before the person is changed, so the empty list that follows is due to
    // the person alone.
    f.de = QDate();
    f.idPessoa = cliente + 1000;
    EXPECT_TRUE(ContasRecebidas(*dm->unConn, f).isEmpty());
}
