// The titles-side finance objects of the database, called in SQL on a copy of the installed schema: the title
// listing with its states, the open titles with late interest for settlement and at a future date, and the
// cancellation of a document's finance with its reversal rows.
#include "core/schema/SchemaCatalogue.h"
#include "finance/tests/TesteFinanceiro.h"

#include <gtest/gtest.h>

// Exercises the database's finance functions through SQL and compares the results as exact text.
// The first test needs no fixture: it asks the built-in schema catalogue whether the functions are
// carried. The others build on a fixture that opens a cashbox, writes receivables and payables
// directly and settles them through a statement row plus a settlement row, then reads a listing
// function back. The cancellation tests extend that fixture, cancel a document or a title and
// follow the links between the original statement rows and their reversals. Due dates are relative
// to the server's current date, so day counts stay fixed, while settlement dates are literals.
TEST(FinanceiroTitulosCatalogo, EveryTitlesSideFunctionIsCarried)
{
    // The check is by absence: a function counts as carried when its "function name" entry is not
    // in this list. The loop uses EXPECT so that one run reports each missing name.
    const QStringList faltando = TSchemaCatalogue::builtIn().notCarried();
    for (const char *n : {"function fn_financeiro", "function fn_fin_quitacao", "function fn_can_financeiro",
                          "function fn_can_financeiro_conferencia", "function fn_fin_juros_futuro"})
        EXPECT_FALSE(faltando.contains(QLatin1String(n))) << n;
}

// Shared by the listing, settlement and future-interest tests, and the base of the cancellation
// fixture. Titles are written straight into their tables, so a test can combine value, due date
// and payment type freely without building a sale first.
class FinanceiroTitulosTest : public TTesteFinanceiro
{
protected:
    void SetUp() override
    {
        // Stands before the first call that touches the database. The cashbox comes last because
        // it is opened on `conta`, which the base fixture supplies.
        KIVO_REQUIRE_DATABASE();
        preparaFinanceiro();
        cx = caixa(conta);
    }
    // A receivable written directly, due `vence` days from today (negative: late).
    int receber(double valor, int vence, int tipoPagamento = 2, const QString &numero = QStringLiteral("1/1"))
    {
        // A `tipoPagamento` of 0 is stored as null, which is how tests get a title without payment
        // type. The issue date lies 40 days back, so even the latest title used here, 30 days
        // overdue, falls due after it was issued.
        return inteiro(QStringLiteral("INSERT INTO receber (id_empresa, id_pessoa, id_regra_contabil, "
                                      "id_tipo_pagamento, rec_numero, rec_emissao, rec_valor, rec_vencimento) "
                                      "VALUES (1, :p, 101, NULLIF(:t, 0), :n, current_date - 40, :v, "
                                      "current_date + CAST(:d AS integer)) RETURNING id"),
                       {P("p", cliente), P("t", tipoPagamento), P("n", numero), P("v", valor), P("d", vence)});
    }
    // Same layout as `receber`, with payment type 2 and number P1 fixed. The person is again
    // `cliente`; the tests need no separate supplier.
    int pagar(double valor, int vence)
    {
        return inteiro(
            QStringLiteral("INSERT INTO pagar (id_empresa, id_pessoa, id_regra_contabil, "
                           "id_tipo_pagamento, pag_numero, pag_emissao, pag_valor, pag_vencimento) "
                           "VALUES (1, :p, 101, 2, 'P1', current_date - 40, :v, current_date + CAST(:d AS integer)) "
                           "RETURNING id"),
            {P("p", cliente), P("v", valor), P("d", vence)});
    }
    // A settlement of capital `pago` and capital discount `desconto` paid at `quando`; `excluida` stamps it.
    int quita(const char *tabela, int titulo, double pago, double desconto = 0, bool excluida = false,
              const QString &quando = QStringLiteral("2026-01-05 10:00"))
    {
        // The statement row must exist first because the settlement refers to it by id. Money
        // received is a credit (C), money paid a debit (D), chosen by the first letter of the
        // table name. Only the ten date characters of `quando` go to the statement; the settlement
        // keeps the time as well.
        const int e = extrato(cx, tabela[0] == 'r' ? 'C' : 'D', pago, quando.left(10));
        const QString t = QString::fromLatin1(tabela);
        // The column prefix follows the table: receber gives rec_apl_valor_capital_pago, pagar
        // gives pag_apl_valor_capital_pago. Both table and prefix are put into the SQL text, since
        // identifiers cannot be bound as parameters; the values are bound. `tabela` must therefore
        // be one of these two names.
        const QString pre = t == QLatin1String("receber") ? QStringLiteral("rec_apl_") : QStringLiteral("pag_apl_");
        return inteiro(QStringLiteral("INSERT INTO %1_aplicado (id_%1, id_regra_contabil, id_extrato, "
                                      "%2valor_capital_pago, %2valor_desconto_cap, %2data_quitacao, "
                                      "%2data_exclusao) VALUES (:t, 101, :e, :v, :d, :q, "
                                      "CASE WHEN :x THEN now() END) RETURNING id")
                           .arg(t, pre),
                       {P("t", titulo), P("e", e), P("v", pago), P("d", desconto), P("q", quando), P("x", excluida)});
    }
    // One listed row of fn_financeiro for the title, as "tipo|status|valor_pago".
    QString estado(const char *tipo, int titulo)
    {
        // The condition is assembled in SQL as a text ending in the title's id and handed over as
        // the function's own WHERE clause. The alias REC serves payables too, so the same text
        // works for R and P. The last argument is the interest rate, 0 here because only the state
        // matters.
        return texto(QStringLiteral("SELECT tipo || '|' || status || '|' || valor_pago FROM fn_financeiro(:k, "
                                    "'WHERE REC.id = ' || :i, 0) "),
                     {P("k", QString::fromLatin1(tipo)), P("i", titulo)});
    }
    // Cashbox opened in SetUp; `quita` books its statement rows in it, and several cancellation
    // tests pass it as the one to reverse into.
    int cx = 0;
};

// ---------------------------------------------------------------------------------------------------------------
// Title listing

TEST_F(FinanceiroTitulosTest, ListingStatesOfReceivablesAndPayables)
{
    // One title and what happens to it before it is listed. When `pago` and `desconto` are both 0
    // no settlement row is written at all, which is different from a settlement that was
    // cancelled.
    struct Caso
    {
        const char *nome;
        const char *tipo;
        double valor;
        double pago;
        double desconto;
        bool settlementExcluido;
        const char *depois; // SQL run on the title before listing ("" for none)
        const char *esperado;
    };
    // The paid value includes the capital discount: 60 paid + 40 discount gives 100.00 and state
    // 1. A cancelled settlement counts for nothing, so its title is open with "0". A title worth 0
    // is settled as a receivable but open as a payable. Inactive takes precedence over cancelled,
    // and over a partial payment, whose 20.00 still shows.
    const Caso casos[] = {
        {"60 paid plus 40 discount settles 100", "R", 100, 60, 40, false, "", "Quitada|1|100.00"},
        {"partly paid", "R", 100, 30, 0, false, "", "Parcial|2|30.00"},
        {"only a cancelled settlement is open", "R", 100, 100, 0, true, "", "Aberta|3|0"},
        {"receivable of value 0 is settled", "R", 0, 0, 0, false, "", "Quitada|1|0"},
        {"payable of value 0 is open", "P", 0, 0, 0, false, "", "Aberta|3|0"},
        {"payable paid in full", "P", 100, 100, 0, false, "", "Quitada|1|100.00"},
        {"cancelled receivable", "R", 100, 0, 0, false, "UPDATE receber SET rec_exclusao = now() WHERE id = :i",
         "Cancelada|4|0"},
        {"cancelled and inactive is inactive", "R", 100, 0, 0, false,
         "UPDATE receber SET rec_exclusao = now(), rec_inativo = true WHERE id = :i", "Inativa|5|0"},
        {"inactive payable", "P", 100, 20, 0, false, "UPDATE pagar SET pag_inativo = true WHERE id = :i",
         "Inativa|5|20.00"},
    };
    for (const Caso &c : casos)
    {
        SCOPED_TRACE(c.nome);
        const bool r = c.tipo[0] == 'R';
        const int t = r ? receber(c.valor, 5) : pagar(c.valor, 5);
        if (c.pago > 0 || c.desconto > 0)
            quita(r ? "receber" : "pagar", t, c.pago, c.desconto, c.settlementExcluido);
        // Runs after the settlement, so the cancelled or inactive mark lands on a title in its
        // final payment state. The statement has to contain :i, which receives the title's id.
        if (*c.depois)
            admin->exec(QString::fromLatin1(c.depois), {P("i", t)});
        EXPECT_EQ(estado(c.tipo, t), QString::fromLatin1(c.esperado));
    }
    // An unknown type yields no rows rather than an error, although both kinds of title exist by
    // now.
    EXPECT_EQ(inteiro(QStringLiteral("SELECT count(*) FROM fn_financeiro('X', '', 0)")), 0);
}

TEST_F(FinanceiroTitulosTest, ListingInterestOnlyForOverdueOpenTitles)
{
    // Two titles alike in value and due date, one of them settled in full, so a difference in
    // interest can come only from the settlement.
    const int atrasado = receber(100, -1);
    const int quitado = receber(100, -1);
    quita("receber", quitado, 100);
    // Rounding to six places fixes the number of decimals, so the numeric results can be compared
    // as text. The rate passed is 3 per cent per 30 days.
    const auto linha = [&](int id) {
        return texto(QStringLiteral("SELECT round(rel_juros, 6) || '|' || round(rel_valor_total, 6) FROM "
                                    "fn_financeiro('R', 'WHERE REC.id = ' || :i, 3)"),
                     {P("i", id)});
    };
    // 100 x 3 % / 30 x 1 day / 100
    EXPECT_EQ(linha(atrasado), QStringLiteral("0.100000|100.100000"));
    // With nothing left open the total is 0 as well, not the title's face value of 100.
    EXPECT_EQ(linha(quitado), QStringLiteral("0.000000|0.000000"));
}

TEST_F(FinanceiroTitulosTest, ListingNamesTheFiscalDocumentsOfTheSale)
{
    // The listing reaches the fiscal documents from the title through its installment and that
    // installment's document, so the title written by hand has to be tied to the installment
    // first.
    const int doc = documento(1, 77, false, 0);
    const int par = parcela(doc, 1, 2, 50);
    const int t = receber(50, 10);
    admin->exec(QStringLiteral("UPDATE receber SET id_documento_parcela = :p WHERE id = :t"), {P("p", par), P("t", t)});
    struct Nota
    {
        int numero;
        int status; // 1 APROVADA, 2 CANCELADA
    };
    // The higher number is inserted first on purpose: the expected "412(A),415(C)" then shows that
    // the list is ordered by number and not by insertion. The letter in brackets tells the
    // approved note from the cancelled one.
    for (const Nota n : {Nota{415, 2}, Nota{412, 1}})
    {
        const int nfe = inteiro(QStringLiteral("INSERT INTO nfe (versao, id_chave, id_status, id_empresa, entsai) "
                                               "VALUES ('4.00', 'NFe' || :n, :s, 1, 'S') RETURNING id"),
                                {P("n", n.numero), P("s", n.status)});
        admin->exec(QStringLiteral("INSERT INTO nfe_ide (id_nfe, cuf, cnf, natop, indpag, mod, serie, nnf, demi, "
                                   "tpnf, cmunfg) VALUES (:f, 35, 1, 'VENDA', 0, '55', 1, :n, current_date, 1, "
                                   "3550308)"),
                    {P("f", nfe), P("n", n.numero)});
        // This link row ties the note to the sale; two of them for one document must still give a
        // single text in the title's row.
        admin->exec(QStringLiteral("INSERT INTO liga_documento_nfe (id_documento, id_nfe) VALUES (:d, :f)"),
                    {P("d", doc), P("f", nfe)});
    }
    EXPECT_EQ(
        texto(QStringLiteral("SELECT nfe_numero FROM fn_financeiro('R', 'WHERE REC.id = ' || :i, 0)"), {P("i", t)}),
        QStringLiteral("412(A),415(C)"));
}

TEST_F(FinanceiroTitulosTest, ListingOneRowPerTitleWithAllItsSellers)
{
    // A document with two sellers is the case in which a plain join would repeat the title once
    // per seller.
    const int doc = documento(1, 78, false, 0);
    const int t = receber(80, 10);
    admin->exec(QStringLiteral("UPDATE receber SET id_documento_parcela = :p WHERE id = :t"),
                {P("p", parcela(doc, 1, 2, 80)), P("t", t)});
    // The kind of attendance plays no part here, so the lowest tabela_item id is taken merely to
    // have an existing one.
    for (const char *nome : {"ANA", "BRUNO"})
        admin->exec(QStringLiteral("INSERT INTO documento_atendimento (id_documento, id_pessoa_atendimento, "
                                   "id_ti_tipo_atendimento) VALUES (:d, :p, (SELECT min(id) FROM tabela_item))"),
                    {P("d", doc), P("p", pessoa(QString::fromLatin1(nome)))});
    // The window sum runs over the rows the function returns. With one row it is 80.00; were the
    // title repeated for ANA and BRUNO, it would be 160.00, the error a report total would show.
    const TDBResult r = admin->exec(
        QStringLiteral(
            "SELECT vendedor, (sum(rec_valor) OVER ())::text FROM fn_financeiro('R', 'WHERE REC.id = ' || :i, 0)"),
        {P("i", t)});
    // ASSERT rather than EXPECT, because the next lines index row 0.
    ASSERT_EQ(r.rows.size(), 1);
    EXPECT_EQ(r.rows[0][0].toString(), QStringLiteral("ANA, BRUNO"));
    EXPECT_EQ(r.rows[0][1].toString(), QStringLiteral("80.00"));
    // A condition on the sellers still filters, through their alias.
    EXPECT_EQ(inteiro(QStringLiteral("SELECT count(*) FROM fn_financeiro('R', 'WHERE peve.pes_nome = ''BRUNO''', 0)")),
              1);
}

TEST_F(FinanceiroTitulosTest, PaymentDateEndTakesInTheWholeDay)
{
    // Five titles placed around the edges of 10 March: its first minute, its afternoon, the
    // midnight that opens the next day, a cancelled settlement inside the day, and the last minute
    // of the day before.
    const int meiaNoite = receber(10, 5);
    quita("receber", meiaNoite, 10, 0, false, QStringLiteral("2026-03-10 00:00"));
    const int tarde = receber(10, 5);
    quita("receber", tarde, 10, 0, false, QStringLiteral("2026-03-10 14:00"));
    const int seguinte = receber(10, 5);
    quita("receber", seguinte, 10, 0, false, QStringLiteral("2026-03-11 00:00"));
    const int cancelada = receber(10, 5);
    quita("receber", cancelada, 10, 0, true, QStringLiteral("2026-03-10 09:00"));
    const int antes = receber(10, 5);
    quita("receber", antes, 10, 0, false, QStringLiteral("2026-03-09 23:59"));

    // A bound passed as an empty text becomes a null date, meaning no limit on that side. The
    // query has no ORDER BY, so the ids are compared in the order in which the function returns
    // them.
    const auto ids = [&](const QString &ini, const QString &fim) {
        QStringList l;
        for (const auto &row : admin
                                   ->exec(QStringLiteral("SELECT id FROM fn_financeiro('R', '', 0, "
                                                         "NULLIF(:a, '')::date, NULLIF(:b, '')::date)"),
                                          {P("a", ini), P("b", fim)})
                                   .rows)
            l << row[0].toString();
        return l.join(QLatin1Char(','));
    };
    // Builds the expected text in the same comma-separated form, in the order given.
    const auto lista = [](std::initializer_list<int> v) {
        QStringList l;
        for (int i : v)
            l << QString::number(i);
        return l.join(QLatin1Char(','));
    };
    // With only an end date, 14:00 on the 10th is in and 00:00 on the 11th is out. Comparing the
    // timestamp with the bare date would lose `tarde`, since a date stands for its midnight. The
    // cancelled settlement matches none of the three ranges.
    EXPECT_EQ(ids(QString(), QStringLiteral("2026-03-10")), lista({meiaNoite, tarde, antes}));
    EXPECT_EQ(ids(QStringLiteral("2026-03-10"), QString()), lista({meiaNoite, tarde, seguinte}));
    EXPECT_EQ(ids(QStringLiteral("2026-03-10"), QStringLiteral("2026-03-10")), lista({meiaNoite, tarde}));

    // Payables ignore the payment dates.
    const int p = pagar(10, 5);
    // The range lies in 2030, where no settlement exists, yet the unpaid payable is still listed.
    EXPECT_EQ(inteiro(QStringLiteral("SELECT count(*) FROM fn_financeiro('P', '', 0, '2030-01-01', '2030-01-02') "
                                     "WHERE id = :p"),
                      {P("p", p)}),
              1);
}

TEST_F(FinanceiroTitulosTest, ListingConditionKeepsItsOwnPrecedence)
{
    // Only A has a settlement on 10 March; B has none. Without brackets, "date AND A OR B" would
    // be read as "(date AND A) OR B" and the count would be 2.
    const int a = receber(10, 5, 2, QStringLiteral("A"));
    receber(10, 5, 2, QStringLiteral("B"));
    quita("receber", a, 10, 0, false, QStringLiteral("2026-03-10 10:00"));
    // "x OR y" joined to the payment-date condition must not let y through on its own.
    EXPECT_EQ(inteiro(QStringLiteral("SELECT count(*) FROM fn_financeiro('R', 'where REC.rec_numero = ''A'' OR "
                                     "REC.rec_numero = ''B''', 0, '2026-03-10', '2026-03-10')")),
              1);
}

// ---------------------------------------------------------------------------------------------------------------
// Settlement listing and future interest

TEST_F(FinanceiroTitulosTest, SettlementInterestOfReceivablesAndPayables)
{
    // Both titles end up with the same figures: 100 due ten days ago, 60 paid, 40 open. Whatever
    // differs in the results comes from the type alone.
    const int r = receber(100, -10);
    quita("receber", r, 60);
    quita("receber", r, 30, 0, true); // a cancelled settlement pays nothing
    const int p = pagar(100, -10);
    quita("pagar", p, 60);
    quita("pagar", p, 30, 0, true);
    // A negative `dias` means days late, so the title due ten days ago shows -10. The arguments
    // after the type are the rate, 3, and the grace days, 0.
    const auto linha = [&](const char *tipo, int id) {
        return texto(QStringLiteral("SELECT dias || '|' || valor || '|' || round(juros, 6) || '|' || "
                                    "round(valor_total, 6) FROM fn_fin_quitacao(:k, 3, 0) WHERE id = :i"),
                     {P("k", QString::fromLatin1(tipo)), P("i", id)});
    };
    // Payables on the full 100.00, receivables on the open 40.00.
    EXPECT_EQ(linha("P", p), QStringLiteral("-10|40.00|1.000000|41.000000"));
    // 40 x 3 % / 30 x 10 days = 0.40, added to the open 40. The payable above gets 100 x 3 % / 30
    // x 10 = 1.00, also added to the open 40, hence 41.
    EXPECT_EQ(linha("R", r), QStringLiteral("-10|40.00|0.400000|40.400000"));
    EXPECT_EQ(inteiro(QStringLiteral("SELECT count(*) FROM fn_fin_quitacao('X', 3, 0)")), 0);
}

TEST_F(FinanceiroTitulosTest, SettlementGraceDaysRateAndFilters)
{
    // Rate and grace are held as SQL text so that a case can pass the literal NULL as easily as a
    // number.
    struct Caso
    {
        const char *nome;
        int vence;
        const char *juros;    // the rate argument as SQL
        const char *carencia; // the grace argument as SQL
        const char *esperado; // dias|juros, or "" for a null interest
    };
    // Grace decides only whether interest is due, not how many days count: 3 days late with grace
    // 2 gives 100 x 3 % / 30 x 3 = 0.30, not the 0.10 of a single day. A null grace gives 0
    // interest even after 30 days, while a null rate gives null interest.
    const Caso casos[] = {
        {"due 3 days ago, grace 5", -3, "3", "5", "-3|0.000000"},
        {"due 3 days ago, grace 2 counts all 3 days", -3, "3", "2", "-3|0.300000"},
        {"due today", 0, "3", "0", "0|0.000000"},
        {"null grace is never late", -30, "3", "NULL", "-30|0.000000"},
        {"null rate on a late title", -30, "NULL", "0", ""},
    };
    for (const Caso &c : casos)
    {
        SCOPED_TRACE(c.nome);
        // Each case starts from an empty table; this works because no settlement refers to these
        // titles.
        admin->exec(QStringLiteral("DELETE FROM receber"));
        const int r = receber(100, c.vence, 1);
        const QString sql = QStringLiteral("SELECT dias || '|' || round(juros, 6) FROM fn_fin_quitacao('R', %1, %2) "
                                           "WHERE id = :i")
                                .arg(QLatin1String(c.juros), QLatin1String(c.carencia));
        // Read through exec so that a missing row and a null text stay distinct: the null-rate
        // case must return one row. Its null interest makes the whole concatenation null, which
        // toString turns into an empty text.
        const TDBResult res = admin->exec(sql, {P("i", r)});
        ASSERT_EQ(res.rows.size(), 1);
        EXPECT_EQ(res.rows[0][0].toString(), QString::fromLatin1(c.esperado));
    }

    admin->exec(QStringLiteral("DELETE FROM receber"));
    // Four titles of 50 due tomorrow, of which one may be listed. The others drop out for a single
    // reason each: no payment type, settled in full, or another person. Not being due yet is no
    // reason to be left out.
    const int semTipo = receber(50, 1, 0);
    const int quitado = receber(50, 1);
    quita("receber", quitado, 50);
    const int outraPessoa = receber(50, 1);
    admin->exec(QStringLiteral("UPDATE receber SET id_pessoa = :p WHERE id = :i"),
                {P("p", pessoa(QStringLiteral("OUTRO"))), P("i", outraPessoa)});
    const int listado = receber(50, 1);
    const TDBResult res =
        admin->exec(QStringLiteral("SELECT id FROM fn_fin_quitacao('R', 3, 0, 1, :p)"), {P("p", cliente)});
    // The message carries the ids of two titles that should have been filtered out, to help tell
    // which one slipped through.
    ASSERT_EQ(res.rows.size(), 1) << "no payment type " << semTipo << ", settled " << quitado;
    EXPECT_EQ(res.rows[0][0].toInt(), listado);
}

TEST_F(FinanceiroTitulosTest, FutureInterestAtAChosenDate)
{
    // Due today, so the day offset passed to `linha` is also the number of days late at the chosen
    // date.
    const int r = receber(200, 0, 0); // no payment type: listed all the same
    const int semVencimento = receber(80, 0);
    admin->exec(QStringLiteral("UPDATE receber SET rec_vencimento = NULL WHERE id = :i"), {P("i", semVencimento)});
    // `depois` moves the reference date from today; a negative value asks for a date before the
    // title is due.
    const auto linha = [&](int id, int depois) {
        return texto(QStringLiteral("SELECT dias || '|' || round(juros, 6) || '|' || round(valor_total, 6) FROM "
                                    "fn_fin_juros_futuro(3, 5, current_date + CAST(:d AS integer)) WHERE id = :i"),
                     {P("d", depois), P("i", id)});
    };
    // 200 x 3 % / 30 x 10 days = 2.00.
    EXPECT_EQ(linha(r, 10), QStringLiteral("-10|2.000000|202.000000"));
    // Four days before the due date `dias` is positive and no interest is charged, so the total
    // stays at 200.
    EXPECT_EQ(linha(r, -4), QStringLiteral("4|0.000000|200.000000"));
    // Without a due date the title counts as 0 days late however far ahead the date lies, and it
    // is still listed instead of vanishing through a null.
    EXPECT_EQ(linha(semVencimento, 100), QStringLiteral("0|0.000000|80.000000"));
}

// ---------------------------------------------------------------------------------------------------------------
// Cancellation of a document's finance

class CancelamentoFinanceiroTest : public FinanceiroTitulosTest
{
protected:
    // A reversal is a new statement row whose id_extrato_exclusao names the row it undoes. The
    // count is therefore 0 before a cancellation and must not pass 1 for the same movement.
    int reversoes(int idExtrato)
    {
        return inteiro(QStringLiteral("SELECT count(*) FROM extrato WHERE id_extrato_exclusao = :e"),
                       {P("e", idExtrato)});
    }
};

TEST_F(CancelamentoFinanceiroTest, CashSaleIsReversedIntoTheGivenCashbox)
{
    // Two cashboxes on separate accounts, so the result shows which one the reversal used. The
    // sale is paid into 7 and cancelled into 9.
    const int sete = caixa(novaConta(1, QStringLiteral("7"), false), 7);
    const int nove = caixa(novaConta(1, QStringLiteral("9"), false), 9);
    const int doc = documento(1, 30, true, sete);
    const int ext = extratoDaParcela(parcela(doc, 1, 1, 100));

    admin->exec(QStringLiteral("SELECT fn_can_financeiro(:d, 'DESISTIU', false, :c)"), {P("d", doc), P("c", nove)});

    // The sale's credit is undone by a debit of the same 100.00. Both cashbox and bank account are
    // those of 9; taking the account from the original row would give the one of cashbox 7.
    EXPECT_EQ(texto(QStringLiteral("SELECT ext_tipo_movimento || ext_valor || '|' || id_caixa || '|' || "
                                   "(id_conta_banco = (SELECT id_conta_banco FROM caixa WHERE id = 9)) FROM extrato "
                                   "WHERE id_extrato_exclusao = :e"),
                    {P("e", ext)}),
              QStringLiteral("D100.00|9|true"));
    // The original row stays as it was, a credit in cashbox 7; the cancellation adds a row and
    // does not move or rewrite the first.
    EXPECT_EQ(texto(QStringLiteral("SELECT ext_tipo_movimento || id_caixa FROM extrato WHERE id = :e"), {P("e", ext)}),
              QStringLiteral("C7"));
    // Title and settlement are both stamped, and the settlement points to the reversal through its
    // own id_extrato_exclusao. That column thus names the undoing row here, but the undone row in
    // extrato.
    EXPECT_EQ(texto(QStringLiteral("SELECT (r.rec_exclusao IS NOT NULL) || '|' || (a.rec_apl_data_exclusao IS NOT "
                                   "NULL) || '|' || a.id_usuario_exclusao || '|' || (a.id_extrato_exclusao = (SELECT "
                                   "id FROM extrato WHERE id_extrato_exclusao = :e)) FROM receber r JOIN "
                                   "receber_aplicado a ON a.id_receber = r.id WHERE a.id_extrato = :e"),
                    {P("e", ext)}),
              QStringLiteral("true|true|1|true"));
    // The document records the reason, the cashbox that took the reversal and the user.
    EXPECT_EQ(texto(QStringLiteral("SELECT doc_cancelado || '|' || doc_cancelado_motivo || '|' || id_caixa_cancelado "
                                   "|| '|' || id_usuario_cancelado FROM documento WHERE id = :d"),
                    {P("d", doc)}),
              QStringLiteral("true|DESISTIU|9|1"));

    // Again: no live title remains, nothing more is reversed; the reason is written again.
    admin->exec(QStringLiteral("SELECT fn_can_financeiro(:d, 'OUTRA', false, :c)"), {P("d", doc), P("c", nove)});
    EXPECT_EQ(reversoes(ext), 1);
    EXPECT_EQ(texto(QStringLiteral("SELECT doc_cancelado_motivo FROM documento WHERE id = :d"), {P("d", doc)}),
              QStringLiteral("OUTRA"));
}

TEST_F(CancelamentoFinanceiroTest, TransferredMovementIsReversedAtTheEndOfItsChain)
{
    // The bank account differs from `conta`, so the account on the reversal tells whether it came
    // from the given cashbox or from the moved row.
    const int banco = caixa(novaConta(1, QStringLiteral("BANCO"), false));
    const int doc = documento(1, 31, true, cx);
    const int ext = extratoDaParcela(parcela(doc, 1, 1, 100));
    const int movido = extrato(banco, 'C', 100, QStringLiteral("2026-01-03"));
    // Moving money leaves two rows linked both ways: the sale's row names its successor, the bank
    // row its predecessor. The settlement still refers to the first one.
    admin->exec(QStringLiteral("UPDATE extrato SET id_extrato_seguinte = :m WHERE id = :e"),
                {P("m", movido), P("e", ext)});
    admin->exec(QStringLiteral("UPDATE extrato SET id_extrato_anterior = :e WHERE id = :m"),
                {P("m", movido), P("e", ext)});

    admin->exec(QStringLiteral("SELECT fn_can_financeiro(:d, 'X', false, :c)"), {P("d", doc), P("c", cx)});
    // The sale's own row gets no reversal, because the money has already left it; the last row of
    // the chain is reversed in its place.
    EXPECT_EQ(reversoes(ext), 0);
    // The debit goes to `conta`, the account of the cashbox passed in, although the row it
    // reverses is in the bank.
    EXPECT_EQ(texto(QStringLiteral("SELECT ext_tipo_movimento || '|' || (id_conta_banco = :k) FROM extrato WHERE "
                                   "id_extrato_exclusao = :m"),
                    {P("m", movido), P("k", conta)}),
              QStringLiteral("D|true"));
}

TEST_F(CancelamentoFinanceiroTest, TwoPartialPaymentsGiveTwoReversals)
{
    const int doc = documento(1, 32, true, cx);
    const int par = parcela(doc, 1, 2, 100);
    const int t = inteiro(QStringLiteral("SELECT id FROM receber WHERE id_documento_parcela = :p"), {P("p", par)});
    // Each call writes its own statement row, so the title of 100 is paid by two movements, 40 and
    // 60.
    quita("receber", t, 40);
    quita("receber", t, 60);
    admin->exec(QStringLiteral("SELECT fn_can_financeiro(:d, 'X', false, :c)"), {P("d", doc), P("c", cx)});
    // The join accepts a reversal only if it undoes the very statement row of that settlement.
    // DISTINCT makes one reversal shared by both settlements count as 1 and fail.
    EXPECT_EQ(inteiro(QStringLiteral("SELECT count(DISTINCT a.id_extrato_exclusao) FROM receber_aplicado a JOIN "
                                     "extrato e ON e.id = a.id_extrato_exclusao AND e.id_extrato_exclusao = "
                                     "a.id_extrato WHERE a.id_receber = :t"),
                      {P("t", t)}),
              2);
    // Counted over the whole table, so a surplus reversal tied to no settlement would show as
    // well.
    EXPECT_EQ(inteiro(QStringLiteral("SELECT count(*) FROM extrato WHERE id_extrato_exclusao IS NOT NULL")), 2);
}

TEST_F(CancelamentoFinanceiroTest, CreditInstallmentCancelsOneCreditRow)
{
    const int doc = documento(1, 33, false, 0);
    parcela(doc, 1, 8, 30);
    // Two identical credit rows, same person, document and value. A cancellation matching on those
    // columns alone would take both, whereas one installment of 30 may cancel only one.
    for (int i = 0; i < 2; ++i)
        admin->exec(QStringLiteral("INSERT INTO pessoa_credito (id_pessoa, id_documento, pes_cre_valor) VALUES (:p, "
                                   ":d, 30)"),
                    {P("p", cliente), P("d", doc)});
    admin->exec(QStringLiteral("SELECT fn_can_financeiro(:d, 'X', false, :c)"), {P("d", doc), P("c", cx)});
    EXPECT_EQ(inteiro(QStringLiteral("SELECT count(*) FROM pessoa_credito WHERE pes_cre_cancelado_data = "
                                     "current_date")),
              1);
}

TEST_F(CancelamentoFinanceiroTest, GoodsEntryReversesInTheRowsOwnAccount)
{
    const int doc = documento(5, 34, false, 0);
    parcela(doc, 1, 1, 70);
    // The test writes neither the payable nor its settlement; the queries that follow expect both
    // to exist once the installment is entered and the document is marked as checked.
    admin->exec(QStringLiteral("UPDATE documento SET doc_conferido = true WHERE id = :d"), {P("d", doc)});
    const int t = inteiro(QStringLiteral("SELECT g.id FROM pagar g JOIN documento_parcela dp ON dp.id = "
                                         "g.id_documento_parcela WHERE dp.id_documento = :d"),
                          {P("d", doc)});
    const int ext = inteiro(QStringLiteral("SELECT id_extrato FROM pagar_aplicado WHERE id_pagar = :t"), {P("t", t)});
    // The payment's own cashbox is looked up and passed in, so the reversal is made where the
    // money went out.
    const int cxDoPagamento = inteiro(QStringLiteral("SELECT id_caixa FROM extrato WHERE id = :e"), {P("e", ext)});

    admin->exec(QStringLiteral("SELECT fn_can_financeiro(:d, 'DEVOLVIDA', true, :c)"),
                {P("d", doc), P("c", cxDoPagamento)});
    // The payment was a debit, so its reversal is a credit of the same 70.00, the mirror of the
    // cash sale.
    EXPECT_EQ(texto(QStringLiteral("SELECT ext_tipo_movimento || ext_valor FROM extrato WHERE id_extrato_exclusao = "
                                   ":e"),
                    {P("e", ext)}),
              QStringLiteral("C70.00"));
    EXPECT_EQ(texto(QStringLiteral("SELECT (g.pag_exclusao IS NOT NULL) || '|' || (a.pag_apl_data_exclusao IS NOT "
                                   "NULL) || '|' || a.id_usuario_exclusao FROM pagar g JOIN pagar_aplicado a ON "
                                   "a.id_pagar = g.id WHERE g.id = :t"),
                    {P("t", t)}),
              QStringLiteral("true|true|1"));
}

TEST_F(CancelamentoFinanceiroTest, UndoneConferenceStampsOneReceivable)
{
    // One document with a paid installment of 20 and an open one of 80: both receivables can be
    // cancelled, but only the first has a movement to reverse.
    const int doc = documento(1, 35, true, cx);
    const int pago = parcela(doc, 1, 1, 20);
    const int aPrazo = parcela(doc, 2, 2, 80);
    const int ext = extratoDaParcela(pago);
    const auto titulo = [&](int par) {
        return inteiro(QStringLiteral("SELECT id FROM receber WHERE id_documento_parcela = :p"), {P("p", par)});
    };
    // This function takes the id of a receivable, not of a document, so each title needs its own
    // call.
    admin->exec(QStringLiteral("SELECT fn_can_financeiro_conferencia(:t, :c, false)"),
                {P("t", titulo(pago)), P("c", cx)});
    admin->exec(QStringLiteral("SELECT fn_can_financeiro_conferencia(:t, :c, false)"),
                {P("t", titulo(aPrazo)), P("c", cx)});
    EXPECT_EQ(reversoes(ext), 1);
    // Both receivables are stamped, yet the next count finds a single reversal: the open title of
    // 80 never had a statement row.
    EXPECT_EQ(inteiro(QStringLiteral("SELECT count(*) FROM receber WHERE rec_exclusao IS NOT NULL")), 2);
    EXPECT_EQ(inteiro(QStringLiteral("SELECT count(*) FROM extrato WHERE id_extrato_exclusao IS NOT NULL")), 1);

    // A cancelled receivable is left alone.
    admin->exec(QStringLiteral("SELECT fn_can_financeiro_conferencia(:t, :c, false)"),
                {P("t", titulo(pago)), P("c", cx)});
    EXPECT_EQ(reversoes(ext), 1);
}
