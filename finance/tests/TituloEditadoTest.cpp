// One receivable or payable read, checked and written without its editor: a new title with its cheque written and
// read back exactly, a second save that changes the same rows, a failure halfway that keeps nothing, and the list
// of what a title still misses.
#include "finance/tests/TesteFinanceiro.h"
#include "finance/uTituloEditado.h"

#include <gtest/gtest.h>

// Drives the title functions against a real database. Each test starts from novoComCheque, a
// filled receivable with a cheque marked as changed, passes it to SalvaTitulo or ValidaTitulo, and
// then compares what LeTitulo returns or what plain SQL finds. The struct carries state in both
// directions: a save puts the new ids into it and clears the cheque's mark, and a failed save must
// leave that mark set. Two tests count whole tables, so they hold only if the fixture starts with
// no receivables and no cheques.
class TituloEditadoTest : public TTesteFinanceiro
{
protected:
    void SetUp() override
    {
        KIVO_REQUIRE_DATABASE();
        preparaFinanceiro();
    }
    // A receivable as the editor fills it, paid by the cheque typed into its page.
    TTituloEditado novoComCheque()
    {
        TTituloEditado t;
        t.idEmpresa = 1;
        t.idPessoa = cliente;
        t.idTipoPagamento = 5;
        t.numero = QStringLiteral("T/1");
        t.parcela = 1;
        t.emissao = QDate(2026, 3, 2);
        t.vencimento = QDate(2026, 4, 2);
        t.valor = Currency::fromText("1234.56");
        t.observacao = QStringLiteral("PRIMEIRO");
        TChequeEditado &c = t.cheque;
        c.idPessoaEndereco = enderecoCliente;
        c.emissao = QDate(2026, 3, 2);
        c.vencimento = QDate(2026, 4, 2);
        c.valor = Currency::fromText("1234.56");
        c.numero = QStringLiteral("000123");
        c.agencia = QStringLiteral("0001");
        c.banco = QStringLiteral("2375"); // the column keeps the bank's three digits
        c.conta = QStringLiteral("998877");
        c.titular = QStringLiteral("FULANO");
        c.documento = QStringLiteral("123.456.789-0012345"); // cut to the column's 14 characters
        // Without this mark the cheque would not count as typed in. The tests follow it: false
        // after a successful save, still true after a failed one.
        c.alterado = true;
        return t;
    }
};

TEST_F(TituloEditadoTest, ANewReceivableAndItsChequeAreWrittenAndReadBackExactly)
{
    TTituloEditado t = novoComCheque();
    SalvaTitulo('R', t);
    // Fatal assertions, because the queries below look the rows up by these two ids.
    ASSERT_GT(t.id, 0);
    ASSERT_GT(t.cheque.id, 0);
    EXPECT_FALSE(t.cheque.alterado) << "written";
    // One string compares the whole joined row. The address needs coalesce because a null joined
    // with || would turn the entire text into null; the comparison with :c prints as "true" when
    // the receivable points at the cheque just written.
    EXPECT_EQ(texto(QStringLiteral("SELECT r.rec_valor || '|' || r.rec_numero || '|' || (r.id_cheque = :c) || '|' || "
                                   "coalesce(r.id_pessoa_endereco::text, 'sem') || '|' || c.che_valor || '|' || "
                                   "c.che_banco || '|' || c.che_titular_documento FROM receber r JOIN cheque c ON "
                                   "c.id = r.id_cheque WHERE r.id = :t"),
                    {P("t", t.id), P("c", t.cheque.id)}),
              QStringLiteral("1234.56|T/1|true|sem|1234.56|237|123.456.789-00"))
        << "a new receivable keeps no address";

    const TTituloEditado lido = LeTitulo('R', t.id);
    EXPECT_EQ(lido.id, t.id);
    EXPECT_EQ(lido.valor, Currency::fromText("1234.56"));
    EXPECT_EQ(lido.numero, QStringLiteral("T/1"));
    EXPECT_EQ(lido.parcela, 1);
    EXPECT_EQ(lido.vencimento, QDate(2026, 4, 2));
    EXPECT_EQ(lido.cheque.id, t.cheque.id);
    EXPECT_EQ(lido.cheque.valor, Currency::fromText("1234.56"));
    EXPECT_EQ(lido.cheque.banco, QStringLiteral("237"));
    EXPECT_EQ(lido.cheque.idPessoaEndereco, enderecoCliente);
    // A missing row is reported as a title with id 0, not as an exception, so callers have to test
    // the id.
    EXPECT_EQ(LeTitulo('R', t.id + 1000).id, 0) << "no such row";
}

TEST_F(TituloEditadoTest, ASecondSaveChangesTheSameRowsAndGivesTheReceivableItsAddress)
{
    TTituloEditado t = novoComCheque();
    SalvaTitulo('R', t);
    TTituloEditado outro = LeTitulo('R', t.id);
    // 0.29 has no exact binary form: as a double, 0.29 * 100 gives 28.999999999999996, and cutting
    // that to cents would store 0.28. The value must come back as 0.29 from both tables.
    outro.valor = Currency::fromText("0.29");
    outro.cheque.valor = Currency::fromText("0.29");
    outro.cheque.alterado = true;
    SalvaTitulo('R', outro);
    EXPECT_EQ(outro.id, t.id);
    EXPECT_EQ(outro.cheque.id, t.cheque.id);
    // A save that inserted again instead of updating would leave two rows here even if the ids in
    // the struct looked right.
    EXPECT_EQ(inteiro(QStringLiteral("SELECT count(*) FROM receber")), 1);
    EXPECT_EQ(inteiro(QStringLiteral("SELECT count(*) FROM cheque")), 1);
    EXPECT_EQ(texto(QStringLiteral("SELECT r.rec_valor || '|' || c.che_valor || '|' || r.id_pessoa_endereco FROM "
                                   "receber r JOIN cheque c ON c.id = r.id_cheque WHERE r.id = :t"),
                    {P("t", t.id)}),
              QStringLiteral("0.29|0.29|%1").arg(enderecoCliente))
        << "a receivable being edited takes the person's only active address";
}

TEST_F(TituloEditadoTest, AFailureWhileWritingTheTitleKeepsNeitherItsChequeNorItsRow)
{
    // The trigger refuses each insert into receber, so the save fails at the title itself. A
    // cheque written earlier in the same save must then be rolled back with it.
    admin->execScript(QStringLiteral("CREATE FUNCTION falha_teste() RETURNS trigger AS $$ BEGIN RAISE EXCEPTION "
                                     "'falha injetada'; END $$ LANGUAGE plpgsql; CREATE TRIGGER falha_teste BEFORE "
                                     "INSERT ON receber FOR EACH ROW EXECUTE FUNCTION falha_teste();"));
    TTituloEditado t = novoComCheque();
    EXPECT_THROW(SalvaTitulo('R', t), EDatabaseError);
    EXPECT_EQ(inteiro(QStringLiteral("SELECT count(*) FROM cheque")), 0);
    EXPECT_EQ(inteiro(QStringLiteral("SELECT count(*) FROM receber")), 0);
    EXPECT_TRUE(t.cheque.alterado) << "still to be written";
}

TEST_F(TituloEditadoTest, WhatATitleMissesIsListed)
{
    // Returns a complete title with one thing changed, so whatever the validation reports comes
    // from that change alone.
    const auto sem = [this](const std::function<void(TTituloEditado &)> &muda) {
        TTituloEditado t = novoComCheque();
        muda(t);
        return t;
    };
    // The two values around half a cent fix the limit: 0.0049 is refused as less than one cent,
    // while 0.005 is accepted. The boleto case marks a boleto as changed and gives it protest days
    // but no account, which is what must be reported.
    const struct
    {
        const char *nome;
        char tipo;
        TTituloEditado titulo;
        const char *falta; // empty: may be saved
    } casos[] = {
        {"complete receivable", 'R', novoComCheque(), ""},
        {"no number", 'R', sem([](TTituloEditado &t) { t.numero = QStringLiteral("  "); }),
         "Numero do lançamento não informado;"},
        {"no company", 'R', sem([](TTituloEditado &t) { t.idEmpresa = 0; }), "Empresa não informada;"},
        {"no person", 'R', sem([](TTituloEditado &t) { t.idPessoa = 0; }), "Pessoa não informada;"},
        {"below half a cent", 'R', sem([](TTituloEditado &t) { t.valor = Currency::fromText("0.0049"); }),
         "Valor do titulo deve ser maior ou igual á R$ 00,01;"},
        {"half a cent is a cent", 'R', sem([](TTituloEditado &t) { t.valor = Currency::fromText("0.005"); }), ""},
        {"payable without payment type", 'P', sem([](TTituloEditado &t) { t.idTipoPagamento = 0; }),
         "Tipo de Pagamento não informado;"},
        {"new boleto without account", 'R', sem([](TTituloEditado &t) {
             t.boleto.alterado = true;
             t.boleto.diasProtesto = QStringLiteral("5");
         }),
         "Conta Boleto não informado;"},
    };
    for (const auto &c : casos)
    {
        // Adds the case's name to any failure below, since all cases share the same assertions.
        SCOPED_TRACE(c.nome);
        const QString falta = ValidaTitulo(c.tipo, c.titulo);
        if (*c.falta == '\0')
            EXPECT_TRUE(falta.isEmpty()) << falta.toStdString();
        else
        {
            EXPECT_TRUE(falta.startsWith(QStringLiteral("As informações abaixo não foram informadas: ")));
            // The message is a heading followed by the missing items, so the item is searched for
            // inside the text; equality would fail on the heading.
            EXPECT_TRUE(falta.contains(QString::fromUtf8(c.falta))) << falta.toStdString();
        }
    }
}
