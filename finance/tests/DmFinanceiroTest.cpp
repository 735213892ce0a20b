// Finance data module: opening, reopening and closing cashboxes, the balance per payment type with its reversal
// rules, the detail lists, manual entries, transfers, the statement's deletion, the daily statement, the cheque
// query and the totals of open cashboxes, on the installed schema.
#include "finance/tests/TesteFinanceiro.h"
#include "finance/uDadosBanco.h"
#include "finance/unDmFinTitulos.h"
#include "ledger/uLinhasFinanceiro.h"
#include "boleto/ZOVaBoletoTipos.h"
#include "testing/TestDatabase.h"
#include <QSet>

#include <gtest/gtest.h>

// Helpers shared by the tests below. They write partly through the finance modules and partly with
// plain SQL on admin, so a test can set up a state the modules would refuse or check their answers
// against the tables. The rows, accounts and customer they build on come from the base fixture.
class DmFinanceiroTest : public TTesteFinanceiro
{
protected:
    void SetUp() override
    {
        KIVO_REQUIRE_DATABASE();
        preparaFinanceiro();
    }
    // Opens a cashbox dated 2026-01-01 for user 1 and returns its id. The id starts at 0 and stays
    // 0 when the opening is refused, so callers test for 0 and read the reason through msg.
    // Entries dated from 2026-01-01 on pass the opening-date check of a cashbox opened here.
    int abre(int contaBanco, Currency saldo = 0, QString *msg = nullptr)
    {
        TAberturaCaixa a;
        a.idUsuario = 1;
        a.idContaBanco = contaBanco;
        a.abertura = QDate(2026, 1, 1);
        a.saldoInicial = saldo;
        int id = 0;
        const TRecusaFinanceiro r = financeiro->AbreCaixa(a, &id);
        if (msg)
            *msg = r.mensagem;
        return id;
    }
    // Entries of one payment type in the balance. A type without a line in Somatoria also gives 0,
    // so this cannot tell a missing line from one that nets to zero; use saldo() where that
    // difference matters.
    Currency entrada(int idCaixa, int tipo)
    {
        for (const TSaldoPagamento &s : financeiro->Somatoria(idCaixa))
            if (s.idTipoPagamento == tipo)
                return s.entradas;
        return 0;
    }
    // An on-account receivable of the fixture's customer, as the finance module writes it.
    int receber(const char *numero, double valor)
    {
        TLinhaReceber r;
        r.idEmpresa = 1;
        r.idPessoa = cliente;
        r.idRegraContabil = 101;
        // Type 2 is the on-account type, so the title by itself brings no money into a cashbox;
        // that comes with its settlement.
        r.idTipoPagamento = 2;
        r.numero = QString::fromLatin1(numero);
        r.valor = valor;
        r.vencimento = QDate(2026, 1, 20);
        return InsereReceber(*admin, r);
    }
    // The settlement of title `t` of `valor` paid in cash into cashbox `cx`; the receipt it wrote.
    int quita(bool pagar, int t, int pessoa, double valor, int cx)
    {
        TQuitacao q;
        // Chooses the side: true settles a payable, false a receivable. The title id must belong
        // to the same side.
        q.pagar = pagar;
        // The amount settled equals the single payment added below, so the title is paid in full
        // with nothing left over and no change.
        q.titulos = {{t, pessoa, Currency::fromDouble(valor), 0, Currency::fromDouble(valor)}};
        // The payment type is not set here; its default is the cash that the balances report as
        // type 1.
        TPagamentoQuitacao p;
        p.valor = Currency::fromDouble(valor);
        p.data = QDate(2026, 1, 2);
        p.idCaixa = cx;
        p.idPessoa = pessoa;
        q.pagamentos = {p};
        int recibo = 0;
        // EXPECT is required here, because the ASSERT macros return without a value and so compile
        // only in functions returning void. After a refusal the test goes on and the receipt id
        // remains 0.
        EXPECT_FALSE(titulos.SalvaQuitacao(q, &recibo).recusado());
        return recibo;
    }
    // The change given back on receipt `recibo` from cashbox `cx`, a row no routine writes apart.
    void troco(int cx, int recibo, double valor)
    {
        // The account is copied from the cashbox by INSERT ... SELECT, so row and cashbox cannot
        // disagree on it. If cx does not exist, the SELECT is empty and nothing is inserted,
        // without an error.
        admin->exec(QStringLiteral("INSERT INTO extrato (id_conta_banco, id_caixa, id_tipo_pagamento, id_pessoa, "
                                   "id_recibo, ext_tipo_movimento, ext_emissao, ext_valor) SELECT id_conta_banco, id, "
                                   "1, :p, :r, 'D', '2026-01-02', :v FROM caixa WHERE id = :c"),
                    {P("p", cliente), P("r", recibo), P("v", valor), P("c", cx)});
    }
    // A detail list's rows as their key columns and value.
    QStringList linhas(TdmFinanceiro::TListaCaixa lista, int cx, const QStringList &chave)
    {
        // Rows are kept in the order the list returns them, so comparing the result with an
        // expected QStringList checks the sorting as well as the contents.
        const TDBResult r = financeiro->Lista(lista, cx);
        QStringList l;
        for (int i = 0; i < r.rows.size(); ++i)
        {
            QStringList campos;
            for (const QString &coluna : chave)
                campos << r.value(i, coluna).toString();
            // The value goes last and is formatted from a double, so 20.00 reads "20". With the
            // keys doc_numero and cancelado a row becomes "402 false 20"; with no keys it is the
            // value alone, such as "-8".
            l << (campos << QString::number(r.value(i, QStringLiteral("valor")).toDouble())).join(QLatin1Char(' '));
        }
        return l;
    }
    // The balance per payment type as "type entries exits".
    QStringList saldo(int cx)
    {
        // One string for each payment type that has a line, so "1 37 22" means type 1 with 37 in
        // and 22 out. Comparing the whole list also fails when an unexpected type turns up.
        QStringList l;
        for (const TSaldoPagamento &s : financeiro->Somatoria(cx))
            l << QStringLiteral("%1 %2 %3")
                     .arg(s.idTipoPagamento)
                     .arg(QString::number(s.entradas.toDouble()), QString::number(s.saidas.toDouble()));
        return l;
    }
    // Built together with the fixture object, which googletest creates before it calls SetUp.
    TdmFinTitulos titulos;
    // A cash sale of `valor` conferred by `cx`; returns the statement row of its payment.
    int vendaAVista(int cx, double valor, int numero = 15)
    {
        // A sale is a conferred document with one instalment of type 1. The id returned is that of
        // the statement row, not of the document, because it is what a later reversal row has to
        // point to. Tests making several sales pass different numbers.
        const int doc = documento(1, numero, true, cx);
        return extratoDaParcela(parcela(doc, 1, 1, valor));
    }
};

// ---- cashboxes -------------------------------------------------------------------------------------------------

TEST_F(DmFinanceiroTest, CashboxesAreNumberedPerCompanyAndOneIsOpenPerAccount)
{
    // A second account of the same company: both cashboxes may be open together, yet they share
    // one numbering and get 1 and 2.
    const int outra = novaConta(1, QStringLiteral("5678"), false);
    const int primeiro = abre(conta);
    const int segundo = abre(outra);
    ASSERT_GT(primeiro, 0);
    ASSERT_GT(segundo, 0);
    EXPECT_EQ(inteiro(QStringLiteral("SELECT cai_numero FROM caixa WHERE id = :c"), {P("c", primeiro)}), 1);
    EXPECT_EQ(inteiro(QStringLiteral("SELECT cai_numero FROM caixa WHERE id = :c"), {P("c", segundo)}), 2);

    QString msg;
    // The first cashbox of this account is still open, so the call is refused, the id stays 0 and
    // the count below remains at the two already opened.
    EXPECT_EQ(abre(conta, 0, &msg), 0);
    EXPECT_EQ(msg, QStringLiteral("Já existe um caixa aberto para esta conta."));
    EXPECT_EQ(inteiro(QStringLiteral("SELECT count(*) FROM caixa")), 2);

    // Another company's account starts its own series.
    const int empresa2 = inteiro(QStringLiteral("INSERT INTO empresa (emp_nome, emp_crt) VALUES ('FILIAL', 1) "
                                                "RETURNING id"));
    // The new company has no cashbox, so its numbering starts at 1 although two numbers are
    // already taken in company 1.
    const int deOutra = abre(novaConta(empresa2, QStringLiteral("9"), false));
    EXPECT_EQ(inteiro(QStringLiteral("SELECT cai_numero FROM caixa WHERE id = :c"), {P("c", deOutra)}), 1);
}

// Two workstations opening at once: accounts of one company still get consecutive numbers, and one account still
// gets one open cashbox, the later clerk told so.
TEST_F(DmFinanceiroTest, TwoWorkstationsOpeningAtOnceNumberInTurnAndOpenOnePerAccount)
{
    const int outra = novaConta(1, QStringLiteral("5679"), false);
    // Builds the same request for either side of the race, leaving the account as the one
    // difference. No initial balance is given.
    const auto abertura = [](int contaBanco) {
        TAberturaCaixa a;
        a.idUsuario = 1;
        a.idContaBanco = contaBanco;
        a.abertura = QDate(2026, 1, 1);
        return a;
    };
    // Each side creates a TdmFinanceiro of its own instead of sharing the fixture's, as two
    // workstations would. With different accounts neither opening may be refused; what they
    // compete for is the company's next number.
    const auto duasContas = aoMesmoTempo(
        "caixa", [&] { return TdmFinanceiro().AbreCaixa(abertura(conta)); },
        [&] { return TdmFinanceiro().AbreCaixa(abertura(outra)); });
    EXPECT_FALSE(duasContas.first.recusado()) << duasContas.first.mensagem.toStdString();
    EXPECT_FALSE(duasContas.second.recusado()) << duasContas.second.mensagem.toStdString();
    // Ordered by number, so it does not matter which side came first. Two openings that read the
    // same last number would give "1,1" here.
    EXPECT_EQ(texto(QStringLiteral("SELECT string_agg(cai_numero::text, ',' ORDER BY cai_numero) FROM caixa")),
              QStringLiteral("1,2"));

    const int terceira = novaConta(1, QStringLiteral("5680"), false);
    // Now both sides ask for the same account. The first one wins and the second must meet the
    // normal refusal rather than a database error or a second open cashbox.
    const auto umaConta = aoMesmoTempo(
        "caixa", [&] { return TdmFinanceiro().AbreCaixa(abertura(terceira)); },
        [&] { return TdmFinanceiro().AbreCaixa(abertura(terceira)); });
    EXPECT_FALSE(umaConta.first.recusado()) << umaConta.first.mensagem.toStdString();
    EXPECT_EQ(umaConta.second.mensagem, TdmFinanceiro::MSG_CAIXA_ABERTO);
    EXPECT_EQ(inteiro(QStringLiteral("SELECT count(*) FROM caixa WHERE id_conta_banco = :c"), {P("c", terceira)}), 1);
}

// SaldoContinuo has three answers: no value for an account whose balance is typed, 0 for a
// continuous account without a closed cashbox, and otherwise the final balance of the last closed
// one.
TEST_F(DmFinanceiroTest, ContinuousAccountProposesTheLastClosedFinalBalance)
{
    // The third argument of novaConta makes the account continuous; the fixture's own account is
    // not.
    const int continua = novaConta(1, QStringLiteral("777"), true);
    EXPECT_EQ(financeiro->SaldoContinuo(continua), std::optional<Currency>(0)) << "no closed cashbox yet";
    const int antigo = caixa(continua);
    // Closed by SQL rather than by FechaCaixa, so the final balance can be a chosen 350 that no
    // entry explains. The proposal must therefore come from the stored balance and not from adding
    // up entries.
    admin->exec(QStringLiteral("UPDATE caixa SET cai_fechamento_data_hora = '2026-01-01', cai_saldo_final = 350 WHERE "
                               "id = :c"),
                {P("c", antigo)});
    EXPECT_EQ(financeiro->SaldoContinuo(continua), std::optional<Currency>(350));
    EXPECT_FALSE(financeiro->SaldoContinuo(conta).has_value()) << "a typed balance";

    const int novo = abre(continua, 12); // the typed value does not hold for a continuous account
    EXPECT_EQ(texto(QStringLiteral("SELECT cai_saldo_inicial::text FROM caixa WHERE id = :c"), {P("c", novo)}),
              QStringLiteral("350.00"));
    // On an ordinary account the typed value is stored as given, including its cents.
    const int digitado = abre(conta, Currency::fromText("12.50"));
    EXPECT_EQ(texto(QStringLiteral("SELECT cai_saldo_inicial::text FROM caixa WHERE id = :c"), {P("c", digitado)}),
              QStringLiteral("12.50"));
}

TEST_F(DmFinanceiroTest, OnlyAClosedCashboxIsReopenedAndNeverBesideAnOpenOne)
{
    // Still open at this point, so reopening it is refused for its state, before any other cashbox
    // exists.
    const int primeiro = abre(conta);
    EXPECT_EQ(financeiro->ReabreCaixa(primeiro).mensagem,
              QStringLiteral("Somente um caixa fechado pode ser reaberto."));
    fecha(primeiro);
    // The account is free again after the closing, and this new cashbox is what blocks the
    // reopening of the first.
    const int segundo = abre(conta);
    EXPECT_EQ(financeiro->ReabreCaixa(primeiro).mensagem, QStringLiteral("Já existe um caixa aberto para esta conta."));
    fecha(segundo);
    // With both closed the older one may be reopened; the rule looks for an open cashbox on the
    // account, not for the most recent one.
    EXPECT_FALSE(financeiro->ReabreCaixa(primeiro).recusado());
    // Reopening has to clear the closing time and the final balance together. A leftover balance
    // would describe a closing that no longer holds.
    EXPECT_EQ(inteiro(QStringLiteral("SELECT count(*) FROM caixa WHERE cai_fechamento_data_hora IS NULL AND "
                                     "cai_saldo_final IS NULL AND id = :c"),
                      {P("c", primeiro)}),
              1);
}

TEST_F(DmFinanceiroTest, ClosingWritesInitialPlusEntriesMinusExitsOnce)
{
    // Expected result: 10 initial + 50 from the sale - 15 withdrawn = 45. The 99 on account below
    // would make it 144 if type 2 were counted.
    const int cx = abre(conta, 10);
    vendaAVista(cx, 50);
    extrato(cx, 'D', 15, QStringLiteral("2026-01-02"));    // a withdrawal
    extrato(cx, 'C', 99, QStringLiteral("2026-01-02"), 2); // on account moves no money

    // A sale not conferred since the opening holds the closing.
    const int pendente = documento(1, 16, false, 0);
    // The document was made with its conferred flag false and no cashbox, which is enough to hold
    // the closing. It has no instalment, so it adds nothing to the totals once it is conferred.
    EXPECT_EQ(financeiro->DocumentosNaoConferidos(cx), 1);
    // Matched by its beginning, since the rest of the message is not part of this check. The count
    // that follows shows the refused closing left the cashbox open.
    EXPECT_TRUE(financeiro->FechaCaixa(cx).mensagem.startsWith(QStringLiteral("Existem documentos que não foram")));
    EXPECT_EQ(inteiro(QStringLiteral("SELECT count(*) FROM caixa WHERE cai_fechamento_data_hora IS NULL")), 1);
    admin->exec(QStringLiteral("UPDATE documento SET doc_conferido = true, id_caixa_conferido = :c WHERE id = :d"),
                {P("c", cx), P("d", pendente)});

    // Totals are read while the cashbox is still open, then the closing must write the same 45.
    // Entries and exits leave out the initial 10, which saldoFinal() adds.
    const TTotaisCaixa t = financeiro->Totais(cx);
    EXPECT_EQ(t.entradas, Currency(50));
    EXPECT_EQ(t.saidas, Currency(15));
    EXPECT_EQ(t.saldoFinal(), Currency(45));
    ASSERT_FALSE(financeiro->FechaCaixa(cx).recusado());
    // The closing time is stored as the start of the current day, without the hour. Both facts are
    // joined in one string so one comparison covers them.
    EXPECT_EQ(texto(QStringLiteral("SELECT cai_saldo_final::text || ' ' || (cai_fechamento_data_hora = "
                                   "date_trunc('day', now()))::text FROM caixa WHERE id = :c"),
                    {P("c", cx)}),
              QStringLiteral("45.00 true"));

    // A closed cashbox is never closed again: its time and balance stay.
    admin->exec(QStringLiteral("UPDATE caixa SET cai_fechamento_data_hora = '2026-01-05' WHERE id = :c"), {P("c", cx)});
    // Together with the backdated time this makes a second closing visible: it would move the date
    // to today and raise the balance to 10 + 50 + 1000 - 15 = 1045.
    extrato(cx, 'C', 1000, QStringLiteral("2026-01-06"));
    EXPECT_EQ(financeiro->FechaCaixa(cx).mensagem, QStringLiteral("Este caixa já está fechado."));
    EXPECT_EQ(texto(QStringLiteral("SELECT cai_saldo_final::text || ' ' || cai_fechamento_data_hora::date::text FROM "
                                   "caixa WHERE id = :c"),
                    {P("c", cx)}),
              QStringLiteral("45.00 2026-01-05"));
}

// The same sale of 50 and the same reversal give different figures depending on the cashbox that
// holds the reversal. In one cashbox they cancel to 0. Across two, the first keeps its 50 and the
// later shows -50 as a negative entry, not as an exit, so a cashbox that is already closed keeps
// its balance.
TEST_F(DmFinanceiroTest, ReversalNetsInItsOwnCashboxAndCountsNegativeInALaterOne)
{
    struct Caso
    {
        const char *nome;
        bool noMesmoCaixa;
        int entradaPrimeiro;
        int entradaPosterior;
    };
    const Caso casos[] = {
        {"reversed in its own cashbox", true, 0, 0},
        {"reversed from a later cashbox", false, 50, -50},
    };
    // Incremented before each sale, so the cases use documents 101 and 102 and do not collide in
    // the same database.
    int numero = 100;
    for (const Caso &c : casos)
    {
        SCOPED_TRACE(c.nome);
        // Both cases use the same account, which takes one open cashbox at a time. Whatever the
        // previous case left open is closed first, or abre would return 0.
        admin->exec(QStringLiteral("UPDATE caixa SET cai_fechamento_data_hora = now(), cai_saldo_final = 0 WHERE "
                                   "cai_fechamento_data_hora IS NULL"));
        const int primeiro = abre(conta);
        const int venda = vendaAVista(primeiro, 50, ++numero);
        int posterior = primeiro;
        if (!c.noMesmoCaixa)
        {
            fecha(primeiro);
            posterior = abre(conta);
        }
        // The last argument links this exit to the sale's statement row. Without that link it
        // would be an ordinary withdrawal and count under exits.
        extrato(posterior, 'D', 50, QStringLiteral("2026-01-03"), 1, venda);
        EXPECT_EQ(entrada(primeiro, 1), Currency(c.entradaPrimeiro));
        if (!c.noMesmoCaixa)
        {
            EXPECT_EQ(entrada(posterior, 1), Currency(c.entradaPosterior));
        }
        for (const TSaldoPagamento &s : financeiro->Somatoria(primeiro))
            EXPECT_EQ(s.saidas, Currency(0)) << "the reversal row never counts itself";
    }
}

// A cash sale is listed in the cashbox that took it and in the later one that reversed it, in no other.
TEST_F(DmFinanceiroTest, CashSalesListTheirOwnAndTheReversedFromAnEarlierCashbox)
{
    const int primeiro = abre(conta);
    const int outraConta = novaConta(1, QStringLiteral("77"), false);
    const int alheio = abre(outraConta);
    vendaAVista(primeiro, 10, 201);
    const int estornada = vendaAVista(primeiro, 20, 202);
    vendaAVista(alheio, 30, 204);
    // Must come before the next opening, since both cashboxes are on the same account and the
    // first is still open until here.
    fecha(primeiro);
    const int posterior = abre(conta);
    vendaAVista(posterior, 40, 203);
    // Reverses document 202 from the later cashbox. This is what brings an earlier cashbox's sale
    // into the later list.
    extrato(posterior, 'D', 20, QStringLiteral("2026-01-03"), 1, estornada);
    // Returns the document numbers in the order of the list, so the expected lists below also fix
    // the ascending order by number.
    auto numeros = [&](int cx) {
        QList<int> n;
        const TDBResult r = financeiro->AVista(cx);
        for (int i = 0; i < r.rows.size(); ++i)
            n << r.value(i, QStringLiteral("doc_numero")).toInt();
        return n;
    };
    struct Caso
    {
        const char *nome;
        int caixa;
        QList<int> documentos;
    };
    const Caso casos[] = {
        {"the cashbox that took both", primeiro, {201, 202}},
        {"the later one, with the sale it reversed", posterior, {202, 203}},
        {"another account's cashbox", alheio, {204}},
    };
    for (const Caso &c : casos)
    {
        SCOPED_TRACE(c.nome);
        EXPECT_EQ(numeros(c.caixa), c.documentos);
    }
    // The list shows the reversed sale, and the balance deducts it: 40 of its own minus the 20
    // given back.
    EXPECT_EQ(entrada(posterior, 1), Currency(40 - 20));
}

TEST_F(DmFinanceiroTest, DetailListsShowEachKindOfMovement)
{
    const int cx = abre(conta);
    const int outro = abre(novaConta(1, QStringLiteral("55"), false));
    // One document with two instalments, one in cash and one on account. It must show up once
    // among the cash sales and once among the term sales.
    const int doc = documento(1, 15, true, cx);
    parcela(doc, 1, 1, 50);
    parcela(doc, 2, 2, 20);
    TLancamentoAvulso l;
    l.movimento = TLancamentoAvulso::lmDebito;
    l.valor = 5;
    l.idPessoa = cliente;
    l.idCaixa = cx;
    // Today is accepted as long as it is not before 2026-01-01, the opening day that abre uses.
    l.data = QDate::currentDate();
    ASSERT_FALSE(financeiro->LancaAvulso(l).recusado());
    TTransferencia t;
    t.idCaixaOrigem = cx;
    t.idCaixaDestino = outro;
    t.lancamento = QDate::currentDate();
    t.dinheiro = 8;
    ASSERT_FALSE(financeiro->Transfere(t).recusado());

    struct Caso
    {
        const char *nome;
        TDBResult resultado;
        int linhas;
    };
    // The queries run while this array is being filled, so each entry already holds its result.
    // Some zeros are as telling as the ones: the withdrawal also writes a payable with its
    // settlement, yet it must appear as a manual entry and not among the paid titles.
    const Caso casos[] = {
        {"cash sale", financeiro->AVista(cx), 1},          {"term sale", financeiro->Prazo(cx), 1},
        {"received titles", financeiro->Recebidos(cx), 0}, {"paid titles", financeiro->Pago(cx), 0},
        {"transfer out", financeiro->Movimento(cx), 1},    {"transfer in", financeiro->Movimento(outro), 1},
        {"manual entry", financeiro->Lancamentos(cx), 1},  {"change", financeiro->Outros(cx), 0},
    };
    for (const Caso &c : casos)
    {
        SCOPED_TRACE(c.nome);
        EXPECT_EQ(c.resultado.rows.size(), c.linhas);
    }
    // Values are signed from the cashbox's point of view: the 8 sent away and the 5 withdrawn come
    // out negative.
    EXPECT_DOUBLE_EQ(financeiro->Movimento(cx).value(0, QStringLiteral("valor")).toDouble(), -8);
    EXPECT_DOUBLE_EQ(financeiro->Lancamentos(cx).value(0, QStringLiteral("valor")).toDouble(), -5);
    EXPECT_TRUE(financeiro->Movimento(outro)
                    .value(0, QStringLiteral("conta_origem"))
                    .toString()
                    .startsWith(QStringLiteral("Nº Caixa: ")));
}

// Two cashboxes open side by side, each with every kind of movement, and a receipt of the first reversed from the
// second: each of the seven lists and the balance per type holds its own cashbox's rows only, the reversal in both.
TEST_F(DmFinanceiroTest, EachDetailListAndTheBalanceHoldTheirCashboxsRowsBesideAnotherCashbox)
{
    const int a = abre(conta);
    const int b = abre(novaConta(1, QStringLiteral("4321"), false));
    const int fornecedor = pessoa(QStringLiteral("FORNECEDOR"));
    // Writes an open payable of type 2 directly in the table and returns its id, ready to be
    // settled through quita(true, ...).
    const auto pagar = [&](const char *numero, double valor) {
        return inteiro(QStringLiteral("INSERT INTO pagar (id_empresa, id_pessoa, id_regra_contabil, id_tipo_pagamento, "
                                      "pag_numero, pag_valor, pag_vencimento) VALUES (1, :p, 101, 2, :n, :v, "
                                      "'2026-01-20') RETURNING id"),
                       {P("p", fornecedor), P("n", QString::fromLatin1(numero)), P("v", valor)});
    };
    // A withdrawal of the given value. EXPECT keeps the test running after a refusal; the
    // manual-entries case below would then fail too.
    const auto avulso = [&](int cx, double valor) {
        TLancamentoAvulso l;
        l.movimento = TLancamentoAvulso::lmDebito;
        l.valor = Currency::fromDouble(valor);
        l.idPessoa = cliente;
        l.idCaixa = cx;
        l.data = QDate(2026, 1, 2);
        EXPECT_FALSE(financeiro->LancaAvulso(l).recusado());
    };

    // Cashbox a: a cash and a term sale, a receipt given 2 of change, a payment, a withdrawal and cash sent to b.
    vendaAVista(a, 10, 401);
    parcela(documento(1, 402, true, a), 1, 2, 20);
    // The receipt id is kept because the change is tied to the receipt: troco writes its row under
    // the same id_recibo.
    const int recibo = quita(false, receber("RA/1", 15), cliente, 15, a);
    troco(a, recibo, 2);
    quita(true, pagar("PA", 7), fornecedor, 7, a);
    avulso(a, 5);
    TTransferencia t;
    t.idCaixaOrigem = a;
    t.idCaixaDestino = b;
    t.lancamento = QDate(2026, 1, 2);
    t.dinheiro = 8;
    ASSERT_FALSE(financeiro->Transfere(t).recusado());
    // A term sale whose instalment a settles; cancelling the sale reverses the receipt into b.
    const int cancelada = documento(1, 403, true, a);
    const int prazo = parcela(cancelada, 1, 2, 12);
    // parcela returns the instalment, while quita needs the title, so the receivable that belongs
    // to the instalment is looked up first. The 12 goes into cashbox a.
    quita(false, inteiro(QStringLiteral("SELECT id FROM receber WHERE id_documento_parcela = :p"), {P("p", prazo)}),
          cliente, 12, a);
    // Cancels sale 403 with b as the cashbox that gives the money back, although a received it.
    // This is what should leave the receipt in a and put its reversal in b.
    admin->exec(QStringLiteral("SELECT fn_can_financeiro(:d, 'DESISTIU', false, :c)"), {P("d", cancelada), P("c", b)});
    // Cashbox b: the same kinds of its own.
    vendaAVista(b, 30, 411);
    parcela(documento(1, 412, true, b), 1, 2, 40);
    quita(false, receber("RB/1", 25), cliente, 25, b);
    quita(true, pagar("PB", 9), fornecedor, 9, b);
    avulso(b, 6);

    // deA and deB are the rows expected for the same list in each cashbox. Each string has the
    // columns of chave first and the value last, as linhas builds them.
    struct Caso
    {
        const char *nome;
        TdmFinanceiro::TListaCaixa lista;
        QStringList chave;
        QStringList deA, deB;
    };
    const Caso casos[] = {
        {"cash sales", TdmFinanceiro::lcAVista, {"doc_numero"}, {"401 10"}, {"411 30"}},
        {"term sales, the cancelled one marked",
         TdmFinanceiro::lcPrazo,
         {"doc_numero", "cancelado"},
         {"402 false 20", "403 true 12"},
         {"412 false 40"}},
        {"receipts, the reversed one in both (the reversal dated as its row)",
         TdmFinanceiro::lcRecebidos,
         {"rec_numero"},
         {"RA/1 15", "403/1 12"},
         {"403/1 -12", "RB/1 25"}},
        {"payments", TdmFinanceiro::lcPago, {"pag_numero"}, {"PA 7"}, {"PB 9"}},
        {"transfers", TdmFinanceiro::lcMovimento, {}, {"-8"}, {"8"}},
        {"manual entries", TdmFinanceiro::lcLancamentos, {"tipo"}, {"LA -5"}, {"LA -6"}},
        {"change", TdmFinanceiro::lcOutros, {"pes_nome"}, {"(TROCO) CLIENTE DA LOJA -2"}, {}},
    };
    // Every list is read for both cashboxes, so a query that forgets its cashbox condition fails
    // on the other's rows. For change, b expects nothing at all while a has its 2.
    for (const Caso &c : casos)
    {
        SCOPED_TRACE(c.nome);
        EXPECT_EQ(linhas(c.lista, a, c.chave), c.deA);
        EXPECT_EQ(linhas(c.lista, b, c.chave), c.deB);
    }

    // Cash only: a takes 10 + 15 + 12 and gives 7 + 5 + 8 + 2; b takes 30 + 25 + 8 and loses the 12 it reversed,
    // its payment and withdrawal given, the reversal row itself never counted.
    EXPECT_EQ(saldo(a), QStringList{QStringLiteral("1 37 22")});
    // Entries 30 + 25 + 8 - 12 = 51 and exits 9 + 6 = 15. The list has one element, so the
    // on-account sales of both cashboxes must not add a line for type 2.
    EXPECT_EQ(saldo(b), QStringList{QStringLiteral("1 51 15")});
}

// A receipt reversed from the title editor, into another cashbox or into its own: the reversal row carries the
// receipt, which then holds two rows as a receipt with change does, yet it is no change given back. The editor's
// reversal leaves the settlement without a link to it, so the receipts list of the reversing cashbox has no row
// for it; the balance still takes the money out there.
TEST_F(DmFinanceiroTest, AReceiptReversedFromTheTitleEditorIsNeverListedAsChange)
{
    const int a = abre(conta);
    const int b = abre(novaConta(1, QStringLiteral("4321"), false));
    // The reversal needs the statement row the settlement wrote, which is found through
    // receber_aplicado. That lookup expects the title to have one settlement, as each title here
    // does. ASSERT is possible because this lambda returns nothing; it leaves the lambda, not the
    // test.
    const auto estorna = [&](int t, int cx) {
        ASSERT_FALSE(titulos
                         .EstornaQuitacao('R', t,
                                          inteiro(QStringLiteral("SELECT id_extrato FROM receber_aplicado WHERE "
                                                                 "id_receber = :t"),
                                                  {P("t", t)}),
                                          cx)
                         .recusado());
    };
    const int paraOutro = receber("RY/1", 9);
    // 9 received in a, then given back from b: the case where the two cashboxes must differ.
    quita(false, paraOutro, cliente, 9, a);
    estorna(paraOutro, b);
    const int noProprio = receber("RW/1", 5);
    // 5 received and given back in a, so that a's receipt also holds a credit and a debit, the
    // same pattern as a receipt with change.
    quita(false, noProprio, cliente, 5, a);
    estorna(noProprio, a);
    // The one real change in the test: 20 received in b and 2 returned. It shows that the list
    // still finds change and is not just empty for everything.
    troco(b, quita(false, receber("RZ/1", 20), cliente, 20, b), 2);

    EXPECT_EQ(linhas(TdmFinanceiro::lcOutros, a, {QStringLiteral("pes_nome")}), QStringList());
    EXPECT_EQ(linhas(TdmFinanceiro::lcOutros, b, {QStringLiteral("pes_nome")}),
              QStringList{QStringLiteral("(TROCO) CLIENTE DA LOJA -2")});
    EXPECT_EQ(linhas(TdmFinanceiro::lcRecebidos, a, {QStringLiteral("rec_numero")}),
              QStringList{QStringLiteral("RY/1 9")})
        << "the one reversed in its own cashbox nets away";
    EXPECT_EQ(linhas(TdmFinanceiro::lcRecebidos, b, {QStringLiteral("rec_numero")}),
              QStringList{QStringLiteral("RZ/1 20")});
    // The 9 stays as an entry, and the 5 with its reversal leaves neither an entry nor an exit.
    EXPECT_EQ(saldo(a), QStringList{QStringLiteral("1 9 0")});
    // 20 received minus the 9 reversed here gives 11, and the change of 2 is an ordinary exit.
    EXPECT_EQ(saldo(b), QStringList{QStringLiteral("1 11 2")});
}

TEST_F(DmFinanceiroTest, ClosingSummaryAddsCreditsByTypeAndNetsAReversalPair)
{
    // The initial 20 is needed for the last check: 20 + 30 + 25 - 10 = 65, with the reversed sale
    // of 40 contributing nothing on either side.
    const int cx = abre(conta, 20);
    const int v = vendaAVista(cx, 40);
    extrato(cx, 'C', 30, QStringLiteral("2026-01-02"), 3);
    extrato(cx, 'C', 25, QStringLiteral("2026-01-02"), 5);
    // A debit of type 4 lands in the group of other exits, which keeps it apart from the cash
    // exits expected to be 0.
    extrato(cx, 'D', 10, QStringLiteral("2026-01-02"), 4);
    // Carries the sale's row id, so the pair is taken out of both entries and exits. Unlinked, it
    // would give 40 in and 40 out: the same final balance, but wrong figures by type.
    extrato(cx, 'D', 40, QStringLiteral("2026-01-02"), 1, v); // reverses the sale
    const TResumoFechamento f = financeiro->ResumoFechamento(cx);
    EXPECT_EQ(f.entDinheiro, Currency(0)) << "the reversed sale";
    EXPECT_EQ(f.entCredito, Currency(30));
    EXPECT_EQ(f.entCheque, Currency(25));
    EXPECT_EQ(f.saiDinheiro, Currency(0)) << "the reversal row";
    EXPECT_EQ(f.saiOutros, Currency(10));
    EXPECT_EQ(f.saldoFinal(), Currency(65));
}

TEST_F(DmFinanceiroTest, TotalsOfOpenCashboxesListOnlyTheUsersCompanies)
{
    // A second company with an open cashbox of its own, which the second query has to leave out.
    const int empresa2 = inteiro(QStringLiteral("INSERT INTO empresa (emp_nome, emp_crt) VALUES ('FILIAL', 1) "
                                                "RETURNING id"));
    const int cx = abre(conta);
    abre(novaConta(empresa2, QStringLiteral("9"), false));
    vendaAVista(cx, 50);
    extrato(cx, 'D', 20, QStringLiteral("2026-01-02"));
    EXPECT_EQ(financeiro->TotaisCaixasAbertos().rows.size(), 2) << "a master user sees every company";

    admin->exec(QStringLiteral("INSERT INTO usuario (id, usr_nome, usr_login, usr_senha, usr_master) VALUES (2, "
                               "'CAIXA', 'caixa', 'x', false)"));
    // Links the new user to company 1 alone. Since he is no master, this link decides what he
    // sees.
    admin->exec(QStringLiteral("INSERT INTO usuario_empresa (id_usuario, id_empresa, usu_emp_padrao) VALUES (2, 1, "
                               "true)"));
    // The user is changed after the first query, so the same call runs once as master and once as
    // a restricted user on unchanged data.
    dm->ConfiguraUser(2, QStringLiteral("CAIXA"));
    const TDBResult r = financeiro->TotaisCaixasAbertos();
    ASSERT_EQ(r.rows.size(), 1);
    EXPECT_EQ(r.value(0, QStringLiteral("id")).toInt(), cx);
    // Cash of the open cashbox: 50 from the sale minus the withdrawal of 20.
    EXPECT_DOUBLE_EQ(r.value(0, QStringLiteral("dinheiro")).toDouble(), 30);
}

TEST_F(DmFinanceiroTest, CashboxListFiltersByStateAccountAndTheUsersAccounts)
{
    const int outraConta = novaConta(1, QStringLiteral("4321"), false);
    const int aberto = abre(conta);
    const int fechado = abre(outraConta);
    ASSERT_FALSE(financeiro->FechaCaixa(fechado, false).recusado());
    // Possible because the account's earlier cashbox is closed. The account now has one closed and
    // one open, which the state filters must tell apart.
    const int reaberto = abre(outraConta);
    // Keeps the query's order, so each comparison covers selection and sorting.
    const auto ids = [this](const TFiltroCaixas &f) {
        QVector<int> l;
        const TDBResult r = financeiro->Caixas(f);
        for (int i = 0; i < r.rows.size(); ++i)
            l << r.integer(i, QStringLiteral("id"));
        return l;
    };
    TFiltroCaixas f;
    f.idEmpresa = 1;
    // All three cashboxes were opened on the same day, so the order expected among them is the
    // last created first.
    EXPECT_EQ(ids(f), (QVector<int>{reaberto, aberto})) << "open ones, latest first";
    f.abertos = false;
    f.fechados = true;
    EXPECT_EQ(ids(f), QVector<int>{fechado});
    f.abertos = true;
    EXPECT_EQ(ids(f), (QVector<int>{reaberto, fechado, aberto})) << "both ticked: every state";
    f.idContaBanco = outraConta;
    EXPECT_EQ(ids(f), (QVector<int>{reaberto, fechado}));
    f.idContaBanco = 0;
    // No cashbox opened on this day. The filter is reset to a null date afterwards, which switches
    // it off again.
    f.abertura = QDate(2025, 12, 31);
    EXPECT_TRUE(ids(f).isEmpty());
    f.abertura = QDate();
    f.idEmpresa = 2;
    EXPECT_TRUE(ids(f).isEmpty()) << "another company's list";

    // A user who is not master sees his own accounts only, and his own accounts are offered to open a cashbox.
    admin->exec(QStringLiteral("INSERT INTO usuario (id, usr_nome, usr_login, usr_senha, usr_master) VALUES (2, "
                               "'CAIXA', 'caixa', 'x', false)"));
    // This user is linked to an account but to no company. For the cashbox list the account link
    // is what counts.
    admin->exec(QStringLiteral("INSERT INTO usuario_conta_banco (id_usuario, id_conta_banco, usu_con_ban_padrao) "
                               "VALUES (2, :c, true)"),
                {P("c", outraConta)});
    dm->ConfiguraUser(2, QStringLiteral("CAIXA"));
    // Same filter as before with both states and no account chosen; the cashbox of the fixture's
    // account has now disappeared from the result.
    f.idEmpresa = 1;
    EXPECT_EQ(ids(f), (QVector<int>{reaberto, fechado}));
    const TDBResult contas = financeiro->ContasDoOperador(1, QStringLiteral("caixa"));
    ASSERT_EQ(contas.rows.size(), 1);
    EXPECT_EQ(contas.integer(0, QStringLiteral("id")), outraConta);
    EXPECT_EQ(contas.text(0, QStringLiteral("caixa_padrao")), QStringLiteral("PADRÃO"));
    EXPECT_TRUE(contas.text(0, QStringLiteral("conta")).contains(QStringLiteral("4321")));
    // The operator has no account in company 2, so nothing is offered there, even though his link
    // to the other account exists.
    EXPECT_TRUE(financeiro->ContasDoOperador(2, QStringLiteral("caixa")).isEmpty());
}

// Cashboxes of several days, accounts and companies: the opening day, the state and the account each narrow the
// list to exactly the cashboxes they name, latest opening first.
TEST_F(DmFinanceiroTest, CashboxListOfADayAndAStateAmongOtherDaysAccountsAndCompanies)
{
    const int outraConta = novaConta(1, QStringLiteral("4321"), false);
    const int empresa2 =
        inteiro(QStringLiteral("INSERT INTO empresa (emp_nome, emp_crt) VALUES ('FILIAL', 1) RETURNING id"));
    const int contaFilial = novaConta(empresa2, QStringLiteral("9"), false);
    // Opens a cashbox on a given day and, if asked, closes it at once. Closing inside the helper
    // matters: the next opening on the same account would otherwise be refused.
    const auto abreEm = [this](int contaBanco, const QDate &dia, bool fechar) {
        TAberturaCaixa a;
        a.idUsuario = 1;
        a.idContaBanco = contaBanco;
        a.abertura = dia;
        int id = 0;
        EXPECT_FALSE(financeiro->AbreCaixa(a, &id).recusado());
        if (fechar)
        {
            EXPECT_FALSE(financeiro->FechaCaixa(id, false).recusado());
        }
        return id;
    };
    // Three successive days on one account. Only the last stays open, so the state filter has
    // something to separate within a single account.
    const int primeiro = abreEm(conta, QDate(2026, 1, 1), true);
    const int segundo = abreEm(conta, QDate(2026, 1, 2), true);
    const int terceiro = abreEm(conta, QDate(2026, 1, 3), false);
    // Same day as segundo but on another account, so that a day filter alone returns two cashboxes
    // and the account filter narrows them to one.
    const int outro = abreEm(outraConta, QDate(2026, 1, 2), true);
    const int daFilial = abreEm(contaFilial, QDate(2026, 1, 2), true);
    struct Caso
    {
        const char *nome;
        int empresa, contaBanco;
        QDate abertura;
        bool abertos, fechados;
        QVector<int> caixas;
    };
    // An account of 0 and a null date leave those filters off. On the 2nd, outro stands before
    // segundo: within one day, the one created later comes first.
    const Caso casos[] = {
        {"closed", 1, 0, {}, false, true, {outro, segundo, primeiro}},
        {"closed, opened on the 2nd", 1, 0, QDate(2026, 1, 2), false, true, {outro, segundo}},
        {"closed, on the 2nd, one account", 1, conta, QDate(2026, 1, 2), false, true, {segundo}},
        {"open", 1, 0, {}, true, false, {terceiro}},
        {"either state, on the 3rd", 1, 0, QDate(2026, 1, 3), true, true, {terceiro}},
        {"closed, a day without cashboxes", 1, 0, QDate(2026, 1, 4), false, true, {}},
        {"the other company's closed ones", empresa2, 0, {}, false, true, {daFilial}},
    };
    for (const Caso &c : casos)
    {
        SCOPED_TRACE(c.nome);
        TFiltroCaixas f;
        f.idEmpresa = c.empresa;
        f.idContaBanco = c.contaBanco;
        f.abertura = c.abertura;
        f.abertos = c.abertos;
        f.fechados = c.fechados;
        // The filter is built anew for each case, so no setting carries over from the one before.
        const TDBResult r = financeiro->Caixas(f);
        QVector<int> l;
        for (int i = 0; i < r.rows.size(); ++i)
            l << r.integer(i, QStringLiteral("id"));
        EXPECT_EQ(l, c.caixas);
    }
}

// ---- manual entries --------------------------------------------------------------------------------------------

TEST_F(DmFinanceiroTest, SupplementByChequeWritesTheSettledReceivableAndItsRows)
{
    // The cashbox's account belongs to another company than the user's default: the receipt follows the account.
    const int empresa2 = inteiro(QStringLiteral("INSERT INTO empresa (emp_nome, emp_crt) VALUES ('FILIAL', 1) "
                                                "RETURNING id"));
    // Sets the branch's receipt sequence to 40, a value the receipt can be recognised by: the next
    // must be 41. A receipt numbered in the default company would not take it from here.
    admin->exec(QStringLiteral("UPDATE tipo_operacao_numero SET tip_ope_num_sequencia = 40 WHERE id_tipo_operacao = "
                               "35 AND id_empresa = :e"),
                {P("e", empresa2)});
    const int cx = abre(novaConta(empresa2, QStringLiteral("9"), false));
    TLancamentoAvulso l;
    l.movimento = TLancamentoAvulso::lmCredito;
    l.quitacao = TLancamentoAvulso::tqCheque;
    l.valor = 100;
    l.idPessoa = cliente;
    l.idCaixa = cx;
    l.data = QDate(2026, 2, 10);
    // The due date differs from the entry date, so the checks can tell which of the two was stored
    // where.
    l.vencimento = QDate(2026, 3, 10);
    l.numero = QStringLiteral("000123");
    int recibo = 0;
    ASSERT_FALSE(financeiro->LancaAvulso(l, &recibo).recusado());
    EXPECT_EQ(inteiro(QStringLiteral("SELECT rec_numero FROM recibo WHERE id = :r"), {P("r", recibo)}), 41);
    EXPECT_EQ(texto(QStringLiteral("SELECT che_numero || ' ' || che_valor || ' ' || che_vencimento FROM cheque")),
              QStringLiteral("000123 100.00 2026-03-10"));
    // The statement row has the cheque's type 5, refers to the cheque and is reconciled on the
    // entry date, 2026-02-10, not on the due date of the cheque.
    EXPECT_EQ(inteiro(QStringLiteral("SELECT count(*) FROM extrato WHERE ext_tipo_movimento = 'C' AND "
                                     "id_tipo_pagamento = 5 AND ext_conciliado = '2026-02-10' AND id_cheque IS NOT "
                                     "NULL AND id_recibo = :r AND id_caixa = :c"),
                      {P("r", recibo), P("c", cx)}),
              1);
    // The receivable itself is of type 1 although a cheque paid it, and it has no instalment since
    // there is no sale behind it. Title and settlement must agree on the accounting rule, and the
    // full 100 must be settled under the same receipt.
    EXPECT_EQ(inteiro(QStringLiteral("SELECT count(*) FROM receber r JOIN receber_aplicado ra ON ra.id_receber = r.id "
                                     "WHERE r.id_tipo_pagamento = 1 AND r.id_documento_parcela IS NULL AND "
                                     "r.id_empresa = :e AND r.id_regra_contabil = 101 AND ra.id_regra_contabil = 101 "
                                     "AND ra.rec_apl_valor_capital_pago = 100 AND ra.id_recibo = :r"),
                      {P("e", empresa2), P("r", recibo)}),
              1);
}

// A manual entry saved, or deleted, while another clerk closes its cashbox: it waits for the closing, then the
// closed cashbox takes no entry and loses none, and its final balance stays what the closing counted.
TEST_F(DmFinanceiroTest, ManualEntryMeetingTheClosingOfItsCashboxLeavesTheClosedBalanceTrue)
{
    // One entry shared by both cases; its cashbox is filled in for each of them inside the loop.
    TLancamentoAvulso l;
    l.movimento = TLancamentoAvulso::lmCredito;
    l.quitacao = TLancamentoAvulso::tqDinheiro;
    l.valor = 30;
    l.idPessoa = cliente;
    l.data = QDate(2026, 1, 2);
    struct Caso
    {
        const char *nome;
        bool jaLancado;         // the entry is there before the closing
        const char *restantes;  // statement rows left in the cashbox
        const char *saldoFinal; // written by the closing
    };
    // Each cashbox opens with 50. When saving meets the closing, the entry is refused and 50
    // remains with no rows. When deleting does, the entry of 30 was already counted, so the row
    // stays and the balance is 50 + 30 = 80.
    const Caso casos[] = {{"saved", false, "0", "50.00"}, {"deleted", true, "1", "80.00"}};
    for (const Caso &caso : casos)
    {
        SCOPED_TRACE(caso.nome);
        const int cx = abre(novaConta(1, QString::fromLatin1(caso.nome), false), 50);
        l.idCaixa = cx;
        // From here to the end of the loop body this variable hides the fixture's helper of the
        // same name.
        int extrato = 0;
        if (caso.jaLancado)
        {
            ASSERT_FALSE(financeiro->LancaAvulso(l).recusado());
            extrato = inteiro(QStringLiteral("SELECT max(id) FROM extrato WHERE id_caixa = :c"), {P("c", cx)});
        }
        // duranteFechamento returns a pair, and the second part is the answer of the operation
        // that ran against the closing. It uses a TdmFinanceiro of its own, standing for the other
        // clerk.
        const TRecusaFinanceiro outro =
            duranteFechamento(cx, [&] {
                return caso.jaLancado ? TdmFinanceiro().ExcluiAvulso(extrato) : TdmFinanceiro().LancaAvulso(l);
            }).second;
        EXPECT_TRUE(outro.recusado());
        // The closed-cashbox message is checked for saving only; a deletion just has to be
        // refused.
        if (!caso.jaLancado)
        {
            EXPECT_EQ(outro.mensagem, TdmFinanceiro::MSG_CAIXA_FECHADO);
        }
        // Read as text to compare with the strings of the case. Rows and final balance are checked
        // together, because each on its own could look right while the two disagree.
        EXPECT_EQ(texto(QStringLiteral("SELECT count(*) FROM extrato WHERE id_caixa = :c"), {P("c", cx)}),
                  QString::fromLatin1(caso.restantes));
        EXPECT_EQ(texto(QStringLiteral("SELECT cai_saldo_final::text FROM caixa WHERE id = :c"), {P("c", cx)}),
                  QString::fromLatin1(caso.saldoFinal));
    }
}

// A manual entry is settled when it is written: neither its receivable nor its payable is offered again for
// settlement, though its settlement leaves the discount empty.
TEST_F(DmFinanceiroTest, ManualEntriesAreNotOfferedForSettlement)
{
    const int cx = abre(conta);
    // A credit writes a receivable and a debit a payable, so one pass of each gives both tables a
    // title to check.
    for (const auto movimento : {TLancamentoAvulso::lmCredito, TLancamentoAvulso::lmDebito})
    {
        TLancamentoAvulso l;
        l.movimento = movimento;
        l.valor = 25;
        l.idPessoa = cliente;
        l.idCaixa = cx;
        l.data = QDate(2026, 1, 2);
        ASSERT_FALSE(financeiro->LancaAvulso(l).recusado());
    }
    // Makes sure the premise holds: the settlement exists and its discount is NULL. A query that
    // computes with that NULL could take the title for unpaid, and without this row the zero
    // counts below would prove nothing.
    ASSERT_EQ(inteiro(QStringLiteral("SELECT count(*) FROM receber_aplicado WHERE rec_apl_valor_desconto_cap IS "
                                     "NULL")),
              1);
    // "R" asks for receivables and "P" for payables, the two sides the loop above filled.
    for (const char *tipo : {"R", "P"})
    {
        SCOPED_TRACE(tipo);
        EXPECT_EQ(inteiro(QStringLiteral("SELECT count(*) FROM fn_fin_quitacao(:k, 3, 0)"),
                          {P("k", QString::fromLatin1(tipo))}),
                  0);
    }
}

TEST_F(DmFinanceiroTest, ManualEntryRefusals)
{
    const int cx = abre(conta); // opened on 2026-01-01
    // pessoa is a flag, not an id: nonzero stands for the fixture's customer and 0 for nobody.
    struct Caso
    {
        const char *nome;
        Currency valor;
        int pessoa;
        QDate data;
        const char *mensagem;
    };
    // Apart from the value, the person or the date under test, each case is valid, so the message
    // can be traced to one cause. 0.0049 is not zero but rounds to 0.00 at two decimals, so it
    // counts as no value. The last case marks the limit: the opening day itself is accepted.
    const Caso casos[] = {
        {"no value", 0, 1, QDate(2026, 1, 2), "Informações obrigatórias não informadas. Favor verificar!"},
        {"less than half a cent", Currency::fromText("0.0049"), 1, QDate(2026, 1, 2),
         "Informações obrigatórias não informadas. Favor verificar!"},
        {"no person", 10, 0, QDate(2026, 1, 2), "Informações obrigatórias não informadas. Favor verificar!"},
        {"before the opening", 10, 1, QDate(2025, 12, 31), "Data de lançamento menor que a data de abertura do caixa."},
        {"on the opening day", 10, 1, QDate(2026, 1, 1), ""},
    };
    for (const Caso &c : casos)
    {
        SCOPED_TRACE(c.nome);
        // The movement is left at its default, which is a withdrawal; this is why the final count
        // looks at payables.
        TLancamentoAvulso l;
        l.valor = c.valor;
        l.idPessoa = c.pessoa ? cliente : 0;
        l.idCaixa = cx;
        l.data = c.data;
        EXPECT_EQ(financeiro->LancaAvulso(l).mensagem, QString::fromUtf8(c.mensagem));
    }
    // Only the opening-day case may have written a payable; the four refused ones must leave none.
    EXPECT_EQ(inteiro(QStringLiteral("SELECT count(*) FROM pagar")), 1);
}

TEST_F(DmFinanceiroTest, FailedManualEntryLeavesNothing)
{
    const int cx = abre(conta);
    // The trigger makes the insert into pagar_aplicado fail, in the middle of an entry that spans
    // several tables. The rows written earlier have to be rolled back with it.
    admin->execScript(QStringLiteral("CREATE FUNCTION falha_teste() RETURNS trigger AS $$ BEGIN RAISE EXCEPTION "
                                     "'falha injetada'; END $$ LANGUAGE plpgsql; CREATE TRIGGER falha_teste BEFORE "
                                     "INSERT ON pagar_aplicado FOR EACH ROW EXECUTE FUNCTION falha_teste();"));
    TLancamentoAvulso l;
    l.valor = 10;
    l.idPessoa = cliente;
    l.idCaixa = cx;
    l.data = QDate(2026, 1, 2);
    // A database failure comes out as an exception, unlike a broken rule, which is returned as a
    // refusal with a message.
    EXPECT_THROW(financeiro->LancaAvulso(l), EDatabaseError);
    EXPECT_EQ(inteiro(QStringLiteral("SELECT count(*) FROM pagar")), 0);
    EXPECT_EQ(inteiro(QStringLiteral("SELECT count(*) FROM extrato")), 0);
    EXPECT_EQ(inteiro(QStringLiteral("SELECT count(*) FROM recibo")), 0);
}

// ---- transfers -------------------------------------------------------------------------------------------------

TEST_F(DmFinanceiroTest, CashAndChequeTransfersBuildLinkedChains)
{
    const int origem = abre(conta);
    const int destino = abre(novaConta(1, QStringLiteral("55"), false));
    // A received cheque: a credit of type 5 lying in the origin cashbox, which the transfer will
    // move as an item instead of as an amount.
    const int cheque = extrato(origem, 'C', 40, QStringLiteral("2026-01-02"), 5);
    TTransferencia t;
    t.idCaixaOrigem = origem;
    t.idCaixaDestino = destino;
    t.lancamento = QDate(2026, 1, 5);
    t.dinheiro = 80;
    t.itens = {cheque};
    ASSERT_FALSE(financeiro->Transfere(t).recusado());

    // The cash movement is a debit in the origin joined to a credit in the destination, and the
    // link must hold in both directions. The columns are read by position below because id_caixa
    // and ext_tipo_movimento each occur twice.
    const TDBResult dinheiro = admin->exec(QStringLiteral(
        "SELECT o.id_caixa, o.ext_tipo_movimento, d.id_caixa, d.ext_tipo_movimento, d.id_extrato_anterior = o.id "
        "FROM extrato o JOIN extrato d ON d.id = o.id_extrato_seguinte WHERE o.id_tipo_pagamento = 1"));
    ASSERT_EQ(dinheiro.rows.size(), 1);
    EXPECT_EQ(dinheiro.rows[0][0].toInt(), origem);
    EXPECT_EQ(dinheiro.rows[0][1].toString(), QStringLiteral("D"));
    EXPECT_EQ(dinheiro.rows[0][2].toInt(), destino);
    EXPECT_EQ(dinheiro.rows[0][3].toString(), QStringLiteral("C"));
    EXPECT_TRUE(dinheiro.rows[0][4].toBool());

    // The chain of the cheque has three rows: its original credit, a debit in the origin and a
    // credit in the destination. busca_ultimo_extrato follows the links to the last, which is
    // where the cheque now lies and which is reconciled on the transfer date.
    const int fim = inteiro(QStringLiteral("SELECT busca_ultimo_extrato(:e)"), {P("e", cheque)});
    EXPECT_EQ(texto(QStringLiteral("SELECT id_caixa || ' ' || ext_tipo_movimento || ' ' || ext_conciliado FROM "
                                   "extrato WHERE id = :e"),
                    {P("e", fim)}),
              QStringLiteral("%1 C 2026-01-05").arg(destino));
    // The middle row of the chain: it takes the cheque out of the origin and points back to the
    // original credit.
    const int contra =
        inteiro(QStringLiteral("SELECT id_extrato_seguinte FROM extrato WHERE id = :e"), {P("e", cheque)});
    EXPECT_EQ(texto(QStringLiteral("SELECT id_caixa || ' ' || ext_tipo_movimento || ' ' || id_extrato_anterior FROM "
                                   "extrato WHERE id = :e"),
                    {P("e", contra)}),
              QStringLiteral("%1 D %2").arg(origem).arg(cheque));
    // Starting from the middle or from the last row leads to the same end, so callers may pass any
    // row of the chain.
    EXPECT_EQ(inteiro(QStringLiteral("SELECT busca_ultimo_extrato(:e)"), {P("e", contra)}), fim);
    EXPECT_EQ(inteiro(QStringLiteral("SELECT busca_ultimo_extrato(:e)"), {P("e", fim)}), fim);
    // Both cashboxes balance: cash out and the cheque's counter-row in the origin.
    const TTotaisCaixa o = financeiro->Totais(origem);
    // The cheque's 40 in and 40 out cancel, leaving the 80 in cash: 40 - 40 - 80 = -80. The
    // cashbox was opened with 0.
    EXPECT_EQ(o.entradas - o.saidas, Currency(-80));
}

// Two clerks transfer one cheque at once: the second waits for the first and is told it was moved; the cheque has
// one counter-row in the origin.
TEST_F(DmFinanceiroTest, TheSecondOfTwoTransfersOfOneChequeIsRefused)
{
    const int origem = abre(conta);
    const int destino = abre(novaConta(1, QStringLiteral("56"), false));
    const int cheque = extrato(origem, 'C', 40, QStringLiteral("2026-01-02"), 5);
    TTransferencia t;
    t.idCaixaOrigem = origem;
    t.idCaixaDestino = destino;
    t.lancamento = QDate(2026, 1, 5);
    // No cash in this transfer, so the cheque is the only thing the two sides compete for.
    t.itens = {cheque};
    // Both sides send the identical transfer, each on its own TdmFinanceiro. The loser must see
    // the chain the winner has built, not the state from before it.
    const auto respostas = aoMesmoTempo(
        "extrato", [&] { return TdmFinanceiro().Transfere(t); }, [&] { return TdmFinanceiro().Transfere(t); });
    EXPECT_FALSE(respostas.first.recusado()) << respostas.first.mensagem.toStdString();
    EXPECT_EQ(respostas.second.mensagem, TdmFinanceiro::MSG_JA_TRANSFERIDO);
    // Counts the rows that name the cheque as their predecessor. Two of them would split the chain
    // and put the cheque in two places.
    EXPECT_EQ(inteiro(QStringLiteral("SELECT count(*) FROM extrato WHERE id_extrato_anterior = :e"), {P("e", cheque)}),
              1);
}

// A transfer into, or out of, a cashbox another clerk is closing: it waits for the closing and is refused; neither
// cashbox takes a row.
TEST_F(DmFinanceiroTest, ATransferWithACashboxClosedMeanwhileIsRefused)
{
    // Both ends are tried, because a transfer that guarded just one of its cashboxes would pass in
    // one direction and fail in the other.
    for (const bool fechaOrigem : {true, false})
    {
        SCOPED_TRACE(fechaOrigem ? "origin closed" : "destination closed");
        // Each pass uses new account numbers and opens fresh cashboxes, so the first pass leaves
        // nothing that affects the second. The origin starts with 100, more than the 40 being
        // moved.
        const int origem = abre(novaConta(1, fechaOrigem ? QStringLiteral("O1") : QStringLiteral("O2"), false), 100);
        const int destino = abre(novaConta(1, fechaOrigem ? QStringLiteral("D1") : QStringLiteral("D2"), false));
        TTransferencia t;
        t.idCaixaOrigem = origem;
        t.idCaixaDestino = destino;
        t.lancamento = QDate(2026, 1, 5);
        t.dinheiro = 40;
        const auto respostas =
            duranteFechamento(fechaOrigem ? origem : destino, [&] { return TdmFinanceiro().Transfere(t); });
        EXPECT_EQ(respostas.second.mensagem, TdmFinanceiro::MSG_CAIXA_FECHADO);
        // Checks both cashboxes at once: a debit written in the origin without its credit in the
        // destination would already make this 1.
        EXPECT_EQ(inteiro(QStringLiteral("SELECT count(*) FROM extrato WHERE id_caixa IN (:o, :d)"),
                          {P("o", origem), P("d", destino)}),
                  0);
    }
}

TEST_F(DmFinanceiroTest, ATransferredChequeIsListedOnlyWhereItLies)
{
    const int destinoConta = novaConta(1, QStringLiteral("55"), false);
    const int origem = abre(conta);
    const int destino = abre(destinoConta);
    const int cheque = extrato(origem, 'C', 40, QStringLiteral("2026-01-02"), 5);
    admin->exec(QStringLiteral("INSERT INTO cheque (id_pessoa_endereco, che_valor) VALUES (:e, 40)"),
                {P("e", enderecoCliente)});
    // Ties the statement row to the cheque just created. max(id) finds it because this test
    // creates a single cheque.
    admin->exec(QStringLiteral("UPDATE extrato SET id_cheque = (SELECT max(id) FROM cheque) WHERE id = :e"),
                {P("e", cheque)});
    extrato(origem, 'C', 25, QStringLiteral("2026-01-02"), 3); // a card receipt
    // The flag chooses the kind: true lists cheques, false cards. Each call finds its one row and
    // leaves out the other kind.
    EXPECT_EQ(financeiro->ItensTransferiveis(conta, true, {}, {}).rows.size(), 1);
    EXPECT_EQ(financeiro->ItensTransferiveis(conta, false, {}, {}).rows.size(), 1);
    // The cheque is dated 2026-01-02, so a first date of the 3rd excludes it.
    EXPECT_EQ(financeiro->ItensTransferiveis(conta, true, QDate(2026, 1, 3), {}).rows.size(), 0);
    TTransferencia t;
    t.idCaixaOrigem = origem;
    t.idCaixaDestino = destino;
    t.lancamento = QDate(2026, 1, 5);
    t.itens = {cheque};
    ASSERT_FALSE(financeiro->Transfere(t).recusado());
    // Neither the original credit nor the debit that followed may keep the cheque on offer here;
    // otherwise it could be transferred twice.
    EXPECT_EQ(financeiro->ItensTransferiveis(conta, true, {}, {}).rows.size(), 0);
    const TDBResult noDestino = financeiro->ItensTransferiveis(destinoConta, true, {}, {});
    ASSERT_EQ(noDestino.rows.size(), 1);
    // What is listed is the last row of the chain, so a further transfer would continue from there
    // and not from the original receipt.
    EXPECT_EQ(noDestino.value(0, QStringLiteral("id")).toInt(),
              inteiro(QStringLiteral("SELECT busca_ultimo_extrato(:e)"), {P("e", cheque)}));
}

TEST_F(DmFinanceiroTest, TransferRefusals)
{
    const int origem = abre(conta);
    const int destino = abre(novaConta(1, QStringLiteral("55"), false));
    // Moves the destination's opening to February while the origin's stays on 2026-01-01. A
    // transfer on 2026-01-31 is then valid for the origin and too early for the destination.
    admin->exec(QStringLiteral("UPDATE caixa SET cai_abertura_data_hora = '2026-02-01' WHERE id = :d"),
                {P("d", destino)});
    struct Caso
    {
        const char *nome;
        int origem, destino;
        QDate data;
        Currency dinheiro;
        const char *mensagem;
    };
    // Each case leaves out or spoils one thing in an otherwise complete transfer, so its message
    // can come from that check alone.
    const Caso casos[] = {
        {"no origin", 0, destino, QDate(2026, 2, 2), 5, "Selecionar uma conta de origem."},
        {"no destination", origem, 0, QDate(2026, 2, 2), 5, "Selecionar uma conta de destino."},
        {"same cashbox", origem, origem, QDate(2026, 2, 2), 5, "Caixas iguais, transferência não autorizada."},
        {"no date", origem, destino, QDate(), 5, "Selecionar uma data de lançamento válida."},
        {"before the destination opened", origem, destino, QDate(2026, 1, 31), 5,
         "Data de lançamento menor que a data de abertura do caixa."},
        {"nothing to move", origem, destino, QDate(2026, 2, 2), 0,
         "Nada a transferir: informe um valor em dinheiro ou selecione cheques ou cartões."},
    };
    for (const Caso &c : casos)
    {
        SCOPED_TRACE(c.nome);
        TTransferencia t;
        t.idCaixaOrigem = c.origem;
        t.idCaixaDestino = c.destino;
        t.lancamento = c.data;
        t.dinheiro = c.dinheiro;
        EXPECT_EQ(financeiro->Transfere(t).mensagem, QString::fromUtf8(c.mensagem));
    }
    // No refused transfer may have written a row, not even one side of it.
    EXPECT_EQ(inteiro(QStringLiteral("SELECT count(*) FROM extrato")), 0);
}

// ---- statement -------------------------------------------------------------------------------------------------

TEST_F(DmFinanceiroTest, OnlyManualEntriesOfOpenCashboxesAreDeleted)
{
    const int cx = abre(conta);
    // Saves an entry and returns the id of its statement row. The highest id is the right one
    // because nothing else writes to the database during this test.
    auto lanca = [&](TLancamentoAvulso::TMovimento m) {
        TLancamentoAvulso l;
        l.movimento = m;
        l.valor = 10;
        l.idPessoa = cliente;
        l.idCaixa = cx;
        l.data = QDate(2026, 1, 2);
        EXPECT_FALSE(financeiro->LancaAvulso(l).recusado());
        return inteiro(QStringLiteral("SELECT max(id) FROM extrato"));
    };
    const int suplemento = lanca(TLancamentoAvulso::lmCredito);
    const int sangria = lanca(TLancamentoAvulso::lmDebito);
    const int venda = vendaAVista(cx, 30);
    const QString recusa = QStringLiteral("Exclusão de lançamento não é possível");

    // The row of a sale belongs to the document behind it and cannot be removed as a manual entry.
    EXPECT_TRUE(financeiro->ExcluiAvulso(venda).mensagem.startsWith(recusa)) << "a sale payment";
    EXPECT_FALSE(financeiro->ExcluiAvulso(suplemento).recusado());
    EXPECT_FALSE(financeiro->ExcluiAvulso(sangria).recusado());
    // Deleting an entry must take its title along: no payable is left from the withdrawal and no
    // receivable from the supplement. The sale's receivable has an instalment and so stays out of
    // the second count. The one statement row left is the sale's.
    EXPECT_EQ(inteiro(QStringLiteral("SELECT count(*) FROM pagar")), 0);
    EXPECT_EQ(inteiro(QStringLiteral("SELECT count(*) FROM receber WHERE id_documento_parcela IS NULL")), 0);
    EXPECT_EQ(inteiro(QStringLiteral("SELECT count(*) FROM extrato")), 1);

    // A manual entry like the ones deleted above; the closing of its cashbox is the one thing that
    // makes the difference.
    const int fechado = lanca(TLancamentoAvulso::lmCredito);
    fecha(cx);
    EXPECT_TRUE(financeiro->ExcluiAvulso(fechado).mensagem.startsWith(recusa)) << "its cashbox is closed";
}

TEST_F(DmFinanceiroTest, ReconcilingAndRemovingTheReconciliation)
{
    const int cx = abre(conta);
    const int e = extrato(cx, 'C', 10, QStringLiteral("2026-01-02"));
    financeiro->Concilia(e, QDate(2026, 1, 9));
    EXPECT_EQ(texto(QStringLiteral("SELECT ext_conciliado::text FROM extrato WHERE id = :e"), {P("e", e)}),
              QStringLiteral("2026-01-09"));
    financeiro->RetiraConciliacao(e);
    // The date must be NULL again, which is what the filters take as unreconciled.
    EXPECT_TRUE(admin->exec(QStringLiteral("SELECT ext_conciliado FROM extrato WHERE id = :e"), {P("e", e)})
                    .rows[0][0]
                    .isNull());
}

TEST_F(DmFinanceiroTest, StatementListsUnreconciledReconciledOrBothRows)
{
    const int cx = abre(conta);
    const int conciliado = extrato(cx, 'C', 10, QStringLiteral("2026-01-02"));
    const int pendente = extrato(cx, 'C', 20, QStringLiteral("2026-01-03"));
    financeiro->Concilia(conciliado, QDate(2026, 1, 9));
    // The two flags work as check boxes. One alone selects its state, while both set and both
    // unset each give every row.
    const auto ids = [this](bool nao, bool sim) {
        TFiltroExtrato f;
        f.idConta = conta;
        f.de = QDate(2026, 1, 1);
        f.ate = QDate(2026, 1, 31);
        f.naoConciliado = nao;
        f.conciliado = sim;
        QVector<int> l;
        const TDBResult r = financeiro->Extrato(f);
        for (int i = 0; i < r.rows.size(); ++i)
            l << r.integer(i, QStringLiteral("id"));
        return l;
    };
    const struct
    {
        bool nao, sim;
        QVector<int> esperado;
    } casos[] = {{true, true, {conciliado, pendente}},
                 {false, false, {conciliado, pendente}},
                 {true, false, {pendente}},
                 {false, true, {conciliado}}};
    for (const auto &c : casos)
        EXPECT_EQ(ids(c.nao, c.sim), c.esperado) << c.nao << c.sim;

    // The window opens on the first account of the user's company.
    const int filial =
        inteiro(QStringLiteral("INSERT INTO empresa (emp_nome, emp_crt) VALUES ('FILIAL', 1) RETURNING id"));
    const int nova = novaConta(filial, QStringLiteral("5555"), false);
    // A new company may come with an account of its own: the first is the lowest id either way.
    const TDBResult contas = admin->exec(QStringLiteral("SELECT id, con_ban_agencia, con_ban_conta, con_ban_titular "
                                                        "FROM conta_banco WHERE id_empresa = :e"),
                                         {P("e", filial)});
    // Looks for the lowest account id of the company independently of the module. The comparison
    // below includes equality so that the new account itself still fills in the expected text when
    // it is the first.
    int primeira = nova;
    QString esperado;
    for (int i = 0; i < contas.rows.size(); ++i)
        if (contas.integer(i, QStringLiteral("id")) <= primeira)
        {
            primeira = contas.integer(i, QStringLiteral("id"));
            esperado = QStringLiteral("AG: %1 CC: %2 TT: %3")
                           .arg(contas.text(i, QStringLiteral("con_ban_agencia")),
                                contas.text(i, QStringLiteral("con_ban_conta")),
                                contas.text(i, QStringLiteral("con_ban_titular")));
        }
    // Output argument of PrimeiraConta; in the rest of this test it hides the helper of the same
    // name.
    QString texto;
    EXPECT_EQ(financeiro->PrimeiraConta(filial, texto), primeira);
    EXPECT_EQ(texto, esperado);
    // The variable still holds the previous account's text. For a company without accounts the
    // call must return 0 and also clear it, or the window would show an account that was not
    // found.
    EXPECT_EQ(financeiro->PrimeiraConta(9999, texto), 0);
    EXPECT_TRUE(texto.isEmpty());
}

// ---- daily statement and cheques -------------------------------------------------------------------------------

TEST_F(DmFinanceiroTest, DailyStatementCountsCreditsNotReversedWithinTheRange)
{
    const int cx = abre(conta);
    // Credited and reversed within March, so it must vanish from the statement, while the next
    // one, reversed on 2026-04-10, still counts as money taken in March.
    const int dentro = extrato(cx, 'C', 50, QStringLiteral("2026-03-02"));
    extrato(cx, 'D', 50, QStringLiteral("2026-03-03"), 1, dentro); // reversed in the range
    const int depois = extrato(cx, 'C', 30, QStringLiteral("2026-03-02"));
    extrato(cx, 'D', 30, QStringLiteral("2026-04-10"), 1, depois); // reversed after it
    extrato(cx, 'C', 20, QStringLiteral("2026-03-04"), 3);
    extrato(cx, 'D', 7, QStringLiteral("2026-03-04")); // a withdrawal
    const TDBResult d = financeiro->Diario(conta, QDate(2026, 3, 1), QDate(2026, 3, 31));
    // Two days remain: 30 on 2 March and 20 on 4 March. The withdrawal of 7 on the 4th neither
    // adds a row nor lowers that day's 20.
    ASSERT_EQ(d.rows.size(), 2);
    EXPECT_EQ(d.rows[0][1].toDate(), QDate(2026, 3, 2));
    EXPECT_DOUBLE_EQ(d.rows[0][2].toDouble(), 30);
    EXPECT_DOUBLE_EQ(d.rows[1][2].toDouble(), 20);
    const TDBResult m = financeiro->Mensal(conta, QDate(2026, 3, 1), QDate(2026, 3, 31));
    // Adding up all rows keeps the check independent of how the months are grouped: 30 + 20 = 50,
    // the same money as in the daily list.
    double total = 0;
    for (const auto &row : m.rows)
        total += row[1].toDouble();
    EXPECT_DOUBLE_EQ(total, 50) << "debits never count";
}

TEST_F(DmFinanceiroTest, ChequeStatesFollowReconciliationAndCancellation)
{
    const int cx = abre(conta);
    // Creates a cheque issued on 2026-01-02, a date the last filter below relies on.
    auto cheque = [&](const char *numero) {
        return inteiro(QStringLiteral("INSERT INTO cheque (id_pessoa_endereco, che_emissao, che_valor, che_numero) "
                                      "VALUES (:e, '2026-01-02', 10, :n) RETURNING id"),
                       {P("e", enderecoCliente), P("n", QString::fromLatin1(numero))});
    };
    struct Caso
    {
        const char *numero;
        bool conciliado;
        bool cancelado;
        const char *status;
    };
    // The third case decides the precedence: a cheque both reconciled and cancelled is shown as
    // cancelled.
    const Caso casos[] = {
        {"1", true, false, "COMPENSADO"}, {"2", false, false, "ABERTO"}, {"3", true, true, "CANCELADO"}};
    int seq = 0;
    for (const Caso &c : casos)
    {
        const int doc = documento(1, 500 + ++seq, true, cx);
        const int ch = cheque(c.numero);
        parcela(doc, 1, 5, 10, 11001, ch);
        // The reconciliation is written for both outcomes, NULL included, so the case does not
        // depend on what the instalment stored. The value goes in as SQL text because it is either
        // a quoted date or the keyword NULL.
        admin->exec(QStringLiteral("UPDATE extrato SET ext_conciliado = %1 WHERE id_cheque = :c")
                        .arg(c.conciliado ? QStringLiteral("'2026-01-03'") : QStringLiteral("NULL")),
                    {P("c", ch)});
        if (c.cancelado)
            admin->exec(QStringLiteral("UPDATE receber SET rec_exclusao = now() WHERE id_cheque = :c"), {P("c", ch)});
    }
    TFiltroCheque f;
    // Set, the flag widens the list to all three cheques, reconciled or not; cleared, it leaves
    // cheque 2 alone.
    f.conciliado = true;
    const TDBResult r = financeiro->Cheques(f);
    // ASSERT, since the loop reads three rows by index. They are expected in the order in which
    // the cases were created.
    ASSERT_EQ(r.rows.size(), 3);
    for (int i = 0; i < 3; ++i)
    {
        SCOPED_TRACE(casos[i].numero);
        EXPECT_EQ(r.value(i, QStringLiteral("status")).toString(), QLatin1String(casos[i].status));
        EXPECT_EQ(r.value(i, QStringLiteral("pes_nome")).toString(), QStringLiteral("CLIENTE DA LOJA"));
    }
    f.conciliado = false;
    EXPECT_EQ(financeiro->Cheques(f).rows.size(), 1) << "only rows without reconciliation";
    // One day after the issue date of all three cheques, so the range is empty even with the
    // reconciled ones included.
    f.emissaoDe = QDate(2026, 1, 3);
    f.conciliado = true;
    EXPECT_EQ(financeiro->Cheques(f).rows.size(), 0);
}

// ---- chart of accounts -----------------------------------------------------------------------------------------

TEST_F(DmFinanceiroTest, ChartCodesFollowTheMaskAndTheDeepestLevel)
{
    const int empresa = inteiro(QStringLiteral("INSERT INTO empresa (emp_nome, emp_crt) VALUES ('PLANO', 1) "
                                               "RETURNING id"));
    TContaPlano primeira;
    // A parent of 0 asks for an account at the top level. In a new company that is code 1.
    ASSERT_FALSE(financeiro->NovaSubConta(empresa, 0, primeira).recusado());
    EXPECT_EQ(primeira.codigo, QStringLiteral("1"));
    // Each level has to be saved before the next is requested, because its id is the parent of the
    // following call and its stored code is what the new code is built on.
    ASSERT_FALSE(financeiro->GravaConta(primeira).recusado());
    TContaPlano nivel2, nivel3, nivel4, outra4;
    ASSERT_FALSE(financeiro->NovaSubConta(empresa, primeira.id, nivel2).recusado());
    // Descriptions must differ within a level, not across levels. The other accounts keep the
    // default description, which is fine for levels 1, 3 and 4 until a second one is saved on
    // level 4.
    nivel2.descricao = QStringLiteral("ATIVO CIRCULANTE");
    ASSERT_FALSE(financeiro->GravaConta(nivel2).recusado());
    ASSERT_FALSE(financeiro->NovaSubConta(empresa, nivel2.id, nivel3).recusado());
    ASSERT_FALSE(financeiro->GravaConta(nivel3).recusado());
    EXPECT_EQ(nivel3.codigo, QStringLiteral("111"));
    ASSERT_FALSE(financeiro->NovaSubConta(empresa, nivel3.id, nivel4).recusado());
    EXPECT_EQ(nivel4.codigo, QStringLiteral("11101")) << "the fourth level has two digits";
    EXPECT_EQ(nivel4.grau, 4);
    ASSERT_FALSE(financeiro->GravaConta(nivel4).recusado());
    ASSERT_FALSE(financeiro->NovaSubConta(empresa, nivel3.id, outra4).recusado());
    // NovaSubConta proposes the next code after the saved 11101. The description is not examined
    // until GravaConta, which refuses this account.
    EXPECT_EQ(outra4.codigo, QStringLiteral("11102"));
    EXPECT_EQ(financeiro->GravaConta(outra4).mensagem,
              QStringLiteral("Já existe esta descrição cadastrada para essa empresa neste nível!"))
        << "a second \"Nova Conta\" in one level";

    // Parameter 25 set to 3: nothing below level 3.
    admin->exec(QStringLiteral("UPDATE empresa_parametro SET emp_par_valor = '3' WHERE id_empresa = :e AND "
                               "id_parametro = 25"),
                {P("e", empresa)});
    // Completes the UPDATE above: if the company has no row for the parameter, the UPDATE touched
    // nothing and this inserts it; if it has one, NOT EXISTS keeps it from being doubled.
    admin->exec(QStringLiteral("INSERT INTO empresa_parametro (id_empresa, id_parametro, emp_par_valor) SELECT :e, 25, "
                               "'3' WHERE NOT EXISTS (SELECT 1 FROM empresa_parametro WHERE id_empresa = :e AND "
                               "id_parametro = 25)"),
                {P("e", empresa)});
    TContaPlano abaixo;
    EXPECT_EQ(financeiro->NovaSubConta(empresa, nivel3.id, abaixo).mensagem,
              QStringLiteral("Este é o último nível do plano de contas e não é permitido inserir abaixo deste."));
    // The limit concerns depth, so a new top account is still possible and follows 1.
    EXPECT_EQ(financeiro->NovaContaTopo(empresa).codigo, QStringLiteral("2"));
    TMascaraPlano m(QStringLiteral("X.X.X.XX.XXX"));
    // The mask has five groups. A level beyond them takes the width of the last group, XXX, hence
    // 3 digits for level 6.
    EXPECT_EQ(m.digitosDoGrau(6), 3);
    // Upper and lower case x both become a 9, and the dots stay.
    EXPECT_EQ(TMascaraPlano::comNoves(QStringLiteral("X.x.XX")), QStringLiteral("9.9.99"));
}

// ---- boleto settings -------------------------------------------------------------------------------------------

TEST_F(DmFinanceiroTest, BoletoSettingStartsFromTheAccountAndChecksItsFieldsInOrder)
{
    TContaBancoBoleto b = financeiro->NovoBoleto(conta);
    EXPECT_EQ(b.agencia, QStringLiteral("0001"));
    EXPECT_EQ(b.conta, QStringLiteral("1234"));
    EXPECT_EQ(b.localPagamento, QStringLiteral("PAGAVEL EM QUALQUER BANCO ATE O VENCIMENTO"));

    // Filled one by one in the order of the checks, each save names the next field still missing.
    const std::pair<QString TContaBancoBoleto::*, const char *> passos[] = {
        {&TContaBancoBoleto::descricao, "É obrigatório informar a descrição do boleto!"},
        {&TContaBancoBoleto::bancoNumero, "É obrigatório informar o número do banco!"},
        {&TContaBancoBoleto::layout, "É obrigatório informar o layou do boleto!"},
        {&TContaBancoBoleto::tipoCobranca, "É obrigatório informar o tipo da cobrança!"},
        {&TContaBancoBoleto::cedente, "É obrigatório informar o Cedente!"},
        {&TContaBancoBoleto::cedenteDigito, "É obrigatório informar o dígito do Cedente!"},
        {&TContaBancoBoleto::agenciaDigito, "É obrigatório informar o dígito da Agência!"},
        {&TContaBancoBoleto::contaDigito, "É obrigatório informar o dígito da Conta!"},
        {&TContaBancoBoleto::carteira, "É obrigatório informar a Carteira!"},
        {&TContaBancoBoleto::modalidade, "É obrigatório informar a modalidade!"},
        {&TContaBancoBoleto::convenio, "É obrigatório informar a convênio!"},
        {&TContaBancoBoleto::tipoCarteira, "É obrigatório informar o tipo de carteira!"},
    };
    // campo is a pointer to member, so b.*campo reaches a different field on each pass. The
    // table's order matters: a field must not be tested before those checked ahead of it have been
    // filled.
    for (const auto &[campo, mensagem] : passos)
    {
        SCOPED_TRACE(mensagem);
        b.*campo = QStringLiteral("   "); // blanks count as empty
        EXPECT_EQ(financeiro->GravaBoleto(b).mensagem, QString::fromUtf8(mensagem));
        // Any text that is not blank lets the next save get past this check and stop at the
        // following field. These placeholders are replaced by real values before the save that has
        // to succeed.
        b.*campo = QStringLiteral("1");
    }
    b.layout = QStringLiteral("c240");
    b.tipoCobranca = QStringLiteral("cobBradesco");
    b.tipoCarteira = QStringLiteral("Com Registro");
    b.descricao = QStringLiteral("COBRANÇA");
    ASSERT_FALSE(financeiro->GravaBoleto(b).recusado());
    const QVector<TContaBancoBoleto> lidos = financeiro->Boletos(conta);
    ASSERT_EQ(lidos.size(), 1);
    // The description loses its cedilla when saved, while tipoCobranca keeps its spelling and
    // case, which its lookup by name depends on.
    EXPECT_EQ(lidos[0].descricao, QStringLiteral("COBRANCA"));
    EXPECT_EQ(lidos[0].tipoCobranca, QStringLiteral("cobBradesco"));
    EXPECT_EQ(lidos[0].localPagamento, QStringLiteral("PAGAVEL EM QUALQUER BANCO ATE O VENCIMENTO"));

    EXPECT_TRUE(OpcoesTipoCobranca().contains(QStringLiteral("cobSicred")));
    // Every bank class of the engine can be named, each by its own name.
    EXPECT_EQ(OpcoesTipoCobranca().size(), kZOVaTipoCobrancaCount - 1);
    // A set drops duplicates, so two names leading to the same class would make it smaller than
    // the list. With the size at the count minus one and cobNenhum absent, every other class has
    // exactly one name.
    QSet<int> tipos;
    for (const QString &nome : OpcoesTipoCobranca())
        tipos.insert(TipoCobrancaDoNome(nome));
    EXPECT_EQ(tipos.size(), kZOVaTipoCobrancaCount - 1);
    EXPECT_FALSE(tipos.contains(-1));
    EXPECT_FALSE(tipos.contains(int(cobNenhum)));
    EXPECT_EQ(OpcoesLayoutRemessa(), (QStringList{QStringLiteral("c240"), QStringLiteral("c400")}));
    // A setting with a boleto stays; without it, it goes.
    const int boleto =
        inteiro(QStringLiteral("INSERT INTO boleto (id_conta_banco_boleto) VALUES (:b) RETURNING id"), {P("b", b.id)});
    // The boleto inserted above refers to the setting, so the deletion is refused with the name of
    // the referring table.
    EXPECT_EQ(financeiro->ExcluiBoleto(b.id).mensagem,
              QStringLiteral("Existem uma ou mais referências deste registro na tabela 'boleto'.\nEste registro não "
                             "pode ser excluído!"));
    EXPECT_EQ(financeiro->Boletos(conta).size(), 1);
    // With the reference gone the same deletion succeeds, so it was the boleto that held the
    // setting and nothing else.
    admin->exec(QStringLiteral("DELETE FROM boleto WHERE id = :b"), {P("b", boleto)});
    EXPECT_FALSE(financeiro->ExcluiBoleto(b.id).recusado());
    EXPECT_TRUE(financeiro->Boletos(conta).isEmpty());
}

namespace
{
// Runs a search text with its parameters and collects the id column in the order returned; callers
// add their own ORDER BY to make that order fixed.
QList<int> ids(TDBConnection &c, const QString &sql, const TDBParams &params)
{
    const TDBResult r = c.exec(sql, params);
    QList<int> lista;
    for (int i = 0; i < r.rows.size(); ++i)
        lista << r.integer(i, QStringLiteral("id"));
    return lista;
}
} // namespace

TEST_F(DmFinanceiroTest, BankSearchAndUniqueColumnsBindWhatIsTyped)
{
    // Ids from 9001 on keep these banks apart from those the schema may bring. The trailing blank
    // in '37 ' is deliberate: the duplicate check further down has to see through it.
    admin->exec(QStringLiteral("INSERT INTO banco (id, ban_codigo, ban_descricao, bd) VALUES (9001, '001', 'BANCO DO "
                               "BRASIL', 0), (9002, '37 ', 'BRADESCO', 1), (9003, '370', 'BANCO PARANÁ', 1)"));
    const struct
    {
        TFiltroBanco filtro;
        QList<int> ids;
    } casos[] = {
        {{QStringLiteral("9002"), {}}, {9002}}, // the code, not the bank's number
        {{QStringLiteral("37"), {}}, {}},
        {{QStringLiteral("900"), {}}, {}},
        {{{}, QStringLiteral("banco")}, {9001, 9003}},
        {{{}, QStringLiteral("parana")}, {9003}},
        {{QStringLiteral("9001"), QStringLiteral("brades")}, {}},
        {{QStringLiteral("9003"), QStringLiteral("parana")}, {9003}},
        {{{}, QStringLiteral("' OR ''='")}, {}},
    };
    for (const auto &c : casos)
    {
        SCOPED_TRACE((c.filtro.numero + QLatin1Char('|') + c.filtro.descricao).toStdString());
        TDBParams params;
        const QString sql = DadosBanco::TextoBuscaBancos(c.filtro, params);
        // The search text must end inside a WHERE clause, so that a further AND can be appended.
        // The added condition hides any bank from the installed schema.
        EXPECT_EQ(ids(*dm->unConn, sql + QStringLiteral(" AND b.id >= 9001 ORDER BY b.id"), params), c.ids);
    }
    // The stored '37 ' counts as 37, while 3 is no repetition: blanks are ignored but the
    // comparison is on the whole value. The description follows the same rule with " BRADESCO "
    // and "BRADES".
    EXPECT_TRUE(DadosBanco::BancoRepetido(*dm->unConn, TUnicoBanco::Numero, QStringLiteral("37")));
    EXPECT_FALSE(DadosBanco::BancoRepetido(*dm->unConn, TUnicoBanco::Numero, QStringLiteral("3")));
    EXPECT_TRUE(DadosBanco::BancoRepetido(*dm->unConn, TUnicoBanco::Descricao, QStringLiteral(" BRADESCO ")));
    EXPECT_FALSE(DadosBanco::BancoRepetido(*dm->unConn, TUnicoBanco::Descricao, QStringLiteral("BRADES")));
}

TEST_F(DmFinanceiroTest, AccountSearchBindsEachTypedFilter)
{
    admin->exec(
        QStringLiteral("INSERT INTO banco (id, ban_codigo, ban_descricao, bd) VALUES (9001, '001', 'BANCO', 1)"));
    const int outra = novaConta(1, QStringLiteral("5678"), false);
    // Gives the second account the bank and an accented holder, so the bank and holder filters can
    // single it out from the fixture's account.
    admin->exec(QStringLiteral("UPDATE conta_banco SET id_banco = 9001, con_ban_titular = 'JOSÉ' WHERE id = :c"),
                {P("c", outra)});
    // Company 1 is "EMPRESA PADRAO"; its trade name is what the trade-name box matches.
    admin->exec(QStringLiteral("UPDATE empresa SET emp_fantasia = 'LOJA CENTRO' WHERE id = 1"));
    const struct
    {
        const char *nome;
        TFiltroContaBanco filtro;
        QList<int> ids;
    } casos[] = {
        {"code", {QString::number(outra), {}, {}, {}, {}, {}}, {outra}},
        {"bank", {{}, QStringLiteral("9001"), {}, {}, {}, {}}, {outra}},
        {"account number", {{}, {}, QStringLiteral("67"), {}, {}, {}}, {outra}},
        {"agency", {{}, {}, {}, QStringLiteral("0001"), {}, {}}, {conta, outra}},
        {"holder without accent", {{}, {}, {}, {}, {}, QStringLiteral("jose")}, {outra}},
        {"company's trade name", {{}, {}, {}, {}, QStringLiteral("centro"), {}}, {conta, outra}},
        {"not the legal name", {{}, {}, {}, {}, QStringLiteral("padrao"), {}}, {}},
        {"two texts", {{}, {}, QStringLiteral("1234"), {}, {}, QStringLiteral("loja")}, {conta}},
        {"quote", {{}, {}, QStringLiteral("' OR ''='"), {}, {}, {}}, {}},
    };
    for (const auto &c : casos)
    {
        SCOPED_TRACE(c.nome);
        TDBParams params;
        const QString sql = DadosBanco::TextoBuscaContas(c.filtro, params);
        // Limits the result to the two accounts of this test, so accounts from the schema cannot
        // disturb it. Their ids are added to the parameters filled by the search, whose names must
        // therefore differ from a and b.
        EXPECT_EQ(ids(*dm->unConn, sql + QStringLiteral(" AND cb.id IN (:a, :b) ORDER BY cb.id"),
                      params + TDBParams{P("a", conta), P("b", outra)}),
                  c.ids);
    }
}
