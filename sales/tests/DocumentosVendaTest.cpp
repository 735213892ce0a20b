// Cancellation of a conferred sale and undo of its conference, on sales saved by the counter sale. The finance
// functions both call are not in the schema yet: each test database gets a stand-in of them that does what the
// finance side promises (excluded receivables and settlements, reversing statement rows in the given cashbox).
#include "core/data/DBQuery.h"
#include "core/uRotinas.h"
#include "sales/tests/TesteVenda.h"
#include "sales/uDocumentosVenda.h"
#include "sales/unCancelaDocumento.h"
#include "sales/unCancelamentoConferencia.h"
#include "sales/unDocumentosVenda.h"
#include "core/uFiltroGrade.h"
#include "sales/unPainelOperacao.h"
#include "testing/RespostaAutomatica.h"
#include "testing/RespostaPesquisa.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QFrame>
#include <QGroupBox>
#include <QKeyEvent>
#include <QLabel>
#include <QTest>
#include <QLineEdit>
#include <QTableWidget>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTableView>

#include <gtest/gtest.h>

#include <latch>
#include <mutex>
#include <thread>

// Fixture for cancelling a sale and for undoing its conference. Its helpers write to the inherited
// venda and cab and to the database, so a test that saves two sales changes the same members twice
// and should keep the document ids it needs in locals.
class DocumentosVendaTest : public TTesteVenda
{
protected:
    // The base set-up can skip the test, but a skip there returns from that function alone.
    // Without the IsSkipped check the permission would still be inserted after a set-up that was
    // not completed.
    void SetUp() override
    {
        TTesteVenda::SetUp();
        if (IsSkipped())
            return;
        // User 1 starts out allowed to cancel a sale of the day, so the refusals tested below come
        // from the state of the sale and not from a missing right. The test on permissions
        // switches to another user to begin without it.
        concede(1, 99);
    }
    // Adds one permission row for company 1 and removes none, so rights pile up during a test.
    // Taking them away needs a DELETE, as the permission test does at its end.
    void concede(int usuario, int permissao)
    {
        sql(QStringLiteral("INSERT INTO usuario_permissao (id_usuario, id_permissao, id_empresa, usu_per_valor) VALUES "
                           "(:u, :p, 1, 'TRUE')"),
            {P("u", usuario), P("p", permissao)});
    }
    // Runs after a failed or skipped test too. The step has to go before the test ends for good,
    // because the one registered in the first test writes through a reference to a local variable
    // of that test. Tests that registered nothing also pass here.
    void TearDown() override
    {
        RemoveEtapaCancelamento(QStringLiteral("teste"));
        TTesteVenda::TearDown();
    }
    // A conferred sale of one item of 5 units at 10.00: cash 30.00 and on account 20.00.
    int vendaConferida(const char *codigo = "P-A")
    {
        // Starts from an empty sale, so that a second call in the same test does not carry over
        // the items and installments of the first.
        venda = TVenda();
        // The stock starts at 10 and the sale takes 5, which is why the tests expect 10 again
        // after a cancellation. The code comes from the caller so that several sales in one test
        // have a product each.
        a = produto(QString::fromLatin1(codigo), 1, 10.00, 10);
        clienteDaVenda();
        // 5 x 10.00 makes 50.00, and the two installments, 30.00 and 20.00, add up to the same.
        // The conference tests rely on this equality, since a difference between sum and total is
        // refused.
        venda.itens = {item(a, 5, 10.00)};
        venda.parcelas = {pagamento(1, 1, "30.00"), pagamento(1, 2, "20.00")};
        TGravaVenda g(venda, cab);
        // An expectation rather than an assertion, because gtest's ASSERT macros return without a
        // value and cannot be used in a function that returns int. After a failed save the
        // function goes on and gives back the newest id there is.
        EXPECT_FALSE(grava(g).has_value());
        // The sale just saved is the newest document, so the highest id is its own. This holds as
        // long as nothing else saves a document in the same database between the two statements.
        return inteiro("SELECT max(id) FROM documento");
    }
    QString texto(const char *s) { return valor(QString::fromUtf8(s)); }
    // Everything a cancellation may change, as one text to compare before and after.
    QString estado()
    {
        // Joins five readings with bars: the cancelled and conferred flags of the documents, then
        // the counts of stock movements, live receivables, statement rows and live settlements. A
        // single conferred sale begins with "falsetrue|". The texts need at least one document,
        // since string_agg over no rows is NULL and would make the whole result NULL.
        // Installments, amounts and the cancellation reason are not part of it, so tests that care
        // about them check them apart.
        return texto(
            "SELECT (SELECT string_agg(doc_cancelado::text || doc_conferido::text, ',') FROM documento) || '|' "
            "|| (SELECT count(*) FROM produto_movimento) || '|' || (SELECT count(*) FROM receber WHERE "
            "rec_exclusao IS NULL) || '|' || (SELECT count(*) FROM extrato) || '|' || (SELECT count(*) FROM "
            "receber_aplicado WHERE rec_apl_data_exclusao IS NULL)");
    }

    // Replaced by each call of vendaConferida, so after two sales it holds the product of the
    // second.
    TProdutoTeste a;
};

namespace
{
// Reads the rows by number from a const query, in the order the query returned them. Comparing the
// result with a list of ids therefore checks the order of the rows as well as which rows are
// there. Another integer column can be read by passing its name.
QVector<int> Ids(const TDBQuery &q, const char *coluna = "id")
{
    QVector<int> ids;
    for (int i = 0; i < q.recordCount(); ++i)
        ids << q.value(i, q.fieldIndex(QString::fromLatin1(coluna))).toInt();
    return ids;
}
} // namespace

TEST_F(DocumentosVendaTest, CancellationReversesStockAndFinanceAndRunsTheRegisteredSteps)
{
    // The sale is saved before the step is registered, so the step can only see the cancellation
    // that follows.
    const int doc = vendaConferida();
    int etapaDocumento = 0;
    RegistraEtapaCancelamento(QStringLiteral("teste"), [&](TDBConnection &c, int id) {
        // The step must run inside the cancellation's own transaction. That is what lets a failing
        // step take the whole cancellation back, as a later test checks.
        EXPECT_TRUE(c.inTransaction());
        etapaDocumento = id;
    });
    TCancelaDocumento cancela(doc);
    // An empty result means that nothing stands in the way; a text is the reason for a refusal.
    // Verifica reports by return value, while Cancela reports by exception.
    ASSERT_EQ(cancela.Verifica(caixa), std::nullopt);
    cancela.Cancela(QStringLiteral("CLIENTE DESISTIU"), caixa);
    EXPECT_EQ(etapaDocumento, doc);
    // The flag and the reason are joined into one text, so a single comparison shows that both
    // were written to the document.
    EXPECT_EQ(texto("SELECT doc_cancelado::text || doc_cancelado_motivo FROM documento"),
              QStringLiteral("trueCLIENTE DESISTIU"));
    EXPECT_EQ(conta("SELECT count(*) FROM receber WHERE rec_exclusao IS NULL"), 0);
    // Credits count as positive and other rows as negative, so the 30.00 received and its reversal
    // cancel out. The text must be "0.00" and not "0": with no statement rows COALESCE would give
    // a plain 0, so the comparison also shows that the rows were reversed and not deleted.
    EXPECT_EQ(texto("SELECT COALESCE(sum(CASE WHEN ext_tipo_movimento = 'C' THEN ext_valor ELSE -ext_valor END), 0)"
                    "::text FROM extrato"),
              QStringLiteral("0.00"));
    // 10 in stock, 5 sold, 5 returned: back to 10. Small whole numbers are exact in a double, so a
    // plain comparison is enough.
    EXPECT_EQ(admin->exec(QStringLiteral("SELECT fn_produto_estoque_fisico_por_local(:p, 1)::float8"), {P("p", a.id)})
                  .rows[0][0]
                  .toDouble(),
              10);
}

// Two workstations checked the same sale and both confirm its cancellation: the second finds it cancelled and
// changes nothing, so the stock and the money go back once.
TEST_F(DocumentosVendaTest, TheSecondOfTwoCancellationsCheckedAtOnceChangesNothing)
{
    const int doc = vendaConferida();
    // Both objects pass their check before either cancels, so the second holds an approval that is
    // out of date by the time it is used. Cancela has to look at the document again for itself
    // instead of relying on Verifica.
    TCancelaDocumento primeira(doc), segunda(doc);
    ASSERT_EQ(primeira.Verifica(caixa), std::nullopt);
    ASSERT_EQ(segunda.Verifica(caixa), std::nullopt);
    primeira.Cancela(QStringLiteral("CLIENTE DESISTIU"), caixa);
    // Taken after the first cancellation, since the state to be kept is the cancelled one and not
    // that of the conferred sale.
    const QString depois = estado();
    // A try block instead of EXPECT_THROW, because the message is checked too. Coming out of
    // Cancela without an exception is reported by ADD_FAILURE; an exception of another type is not
    // caught here and fails the test.
    try
    {
        segunda.Cancela(QStringLiteral("OUTRO MOTIVO"), caixa);
        ADD_FAILURE() << "the second cancellation went through";
    }
    catch (const EDatabaseError &e)
    {
        EXPECT_EQ(QString::fromUtf8(e.what()), QStringLiteral("Documento já cancelado por outro usuário."));
    }
    EXPECT_EQ(estado(), depois);
    // The reason is not part of estado, so it is compared separately: the first one must not be
    // overwritten by "OUTRO MOTIVO".
    EXPECT_EQ(valor(QStringLiteral("SELECT doc_cancelado_motivo FROM documento WHERE id = %1").arg(doc)),
              QStringLiteral("CLIENTE DESISTIU"));
    EXPECT_EQ(admin->exec(QStringLiteral("SELECT fn_produto_estoque_fisico_por_local(:p, 1)::float8"), {P("p", a.id)})
                  .rows[0][0]
                  .toDouble(),
              10);
}

TEST_F(DocumentosVendaTest, AFailureInTheFinanceFunctionChangesNothing)
{
    const int doc = vendaConferida();
    // The argument names and types repeat the existing signature. PostgreSQL refuses to rename
    // arguments in CREATE OR REPLACE, and other types would create a second function beside the
    // one being called. The replacement comes after the sale is saved, so only the cancellation
    // meets it.
    sql("CREATE OR REPLACE FUNCTION fn_can_financeiro(id_doc integer, smotivo varchar, entrada boolean, caixa "
        "integer) RETURNS void AS $$ BEGIN RAISE EXCEPTION 'falha do financeiro'; END $$ LANGUAGE plpgsql");
    const QString antes = estado();
    TCancelaDocumento cancela(doc);
    ASSERT_EQ(cancela.Verifica(caixa), std::nullopt);
    EXPECT_THROW(cancela.Cancela(QStringLiteral("X"), caixa), EDatabaseError);
    EXPECT_EQ(estado(), antes);
    // After the error the auxiliary connection must be out of its transaction. Left open, it would
    // take in whatever is done next on that connection.
    EXPECT_FALSE(DM->unConnAux->inTransaction());
}

TEST_F(DocumentosVendaTest, AFailingRegisteredStepUndoesTheWholeCancellation)
{
    const int doc = vendaConferida();
    // The division by zero makes the server raise an error on the very connection that carries the
    // cancellation, so the failure comes from the database and not from C++ code in the step.
    RegistraEtapaCancelamento(QStringLiteral("teste"),
                              [](TDBConnection &c, int) { c.exec(QStringLiteral("SELECT 1/0")); });
    const QString antes = estado();
    // Cancela is called without Verifica here: the check beforehand is not needed for the
    // cancellation to run, and the step's error reaches the caller as EDatabaseError.
    EXPECT_THROW(TCancelaDocumento(doc).Cancela(QStringLiteral("X"), caixa), EDatabaseError);
    EXPECT_EQ(estado(), antes);
}

TEST_F(DocumentosVendaTest, CancellationRefusals)
{
    // One refusal per row: the SQL that spoils the sale, whether the cashbox passed to the check
    // exists, and the whole message expected.
    struct Caso
    {
        const char *nome;
        const char *preparo;
        bool caixaValido;
        const char *mensagem;
    };
    // Messages are compared in full, including the space at the end of the first one. An empty
    // preparo leaves the sale as it was saved, so the second case is refused for the cashbox
    // alone. The third shows that an existing document with operation 2 is answered as not found.
    const Caso casos[] = {
        {"unconferred", "UPDATE documento SET doc_conferido = false", true,
         "Documento não foi conferido, cancelamento não autorizado. "},
        {"no destination cashbox", "", false, "Informe um caixa antes do cancelamento."},
        {"a quote", "UPDATE documento SET id_operacao = 2", true, "Documento não encontrado."},
    };
    for (const Caso &c : casos)
    {
        SCOPED_TRACE(c.nome);
        // The case's name serves as product code, giving each pass a product of its own. The
        // preparing updates have no WHERE and change the sales of earlier passes as well, which
        // does no harm because the check is made on the newest document.
        const int doc = vendaConferida(c.nome);
        if (*c.preparo)
            sql(c.preparo);
        // Adding 1000 to the fixture's cashbox gives an id that no cashbox of the test has, which
        // must be treated like no cashbox at all.
        const std::optional<QString> r = TCancelaDocumento(doc).Verifica(c.caixaValido ? caixa : caixa + 1000);
        ASSERT_TRUE(r.has_value());
        EXPECT_EQ(*r, QString::fromUtf8(c.mensagem));
    }
}

// Goes through the rights step by step on one sale. Emitted today it needs permission 99; emitted
// yesterday 99 is no longer enough and 149 is needed; with a date still to come it passes without
// either.
TEST_F(DocumentosVendaTest, TheEmissionDayChoosesThePermission)
{
    const int doc = vendaConferida();
    sql("INSERT INTO usuario (id, usr_nome, usr_login, usr_senha, usr_master) VALUES (9701, 'CAIXA', 'caixa9701', "
        "md5('cx'), false)");
    // The new user is not a master and has no rights yet. He becomes the current user only after
    // the sale is saved, so the saving itself still runs as the user set up by the fixture.
    dm->ConfiguraUser(9701, QStringLiteral("CAIXA"));
    const QString recusa = QStringLiteral("Você não possui permissão para cancelar o Documento");
    EXPECT_EQ(TCancelaDocumento(doc).Verifica(caixa), recusa);
    concede(9701, 99);
    EXPECT_EQ(TCancelaDocumento(doc).Verifica(caixa), std::nullopt);
    // Moves the emission to the day before while the user holds 99 alone. The next check must
    // refuse, which shows that the date and not just the presence of a right decides.
    sql("UPDATE documento SET doc_emissao_data_hora = now() - interval '1 day'");
    EXPECT_EQ(TCancelaDocumento(doc).Verifica(caixa), recusa);
    concede(9701, 149);
    EXPECT_EQ(TCancelaDocumento(doc).Verifica(caixa), std::nullopt);
    // Both rights are removed before the date is moved ahead, so the approval that follows cannot
    // come from a permission granted earlier in the test.
    sql("DELETE FROM usuario_permissao WHERE id_usuario = 9701");
    sql("UPDATE documento SET doc_emissao_data_hora = now() + interval '1 day'");
    EXPECT_EQ(TCancelaDocumento(doc).Verifica(caixa), std::nullopt);
}

TEST_F(DocumentosVendaTest, ACardSettlementMovedToAnotherAccountStopsTheCancellation)
{
    const int doc = vendaConferida();
    // The cash installment and its statement row are both turned into payment type 3, so that the
    // sale and the cash side agree that the 30.00 was a card settlement.
    sql("UPDATE documento_parcela SET id_tipo_pagamento = 3 WHERE id_tipo_pagamento = 1");
    sql("UPDATE extrato SET id_tipo_pagamento = 3");
    const int conta2 = inteiro("INSERT INTO conta_banco (id_empresa, con_ban_agencia, con_ban_conta, con_ban_titular) "
                               "VALUES (1, '0002', '777', 'OUTRA') RETURNING id");
    const int caixa2 = inteiro(QStringLiteral("INSERT INTO caixa (id_usuario, id_conta_banco, cai_numero, "
                                              "cai_abertura_data_hora) VALUES (1, %1, 9, now()) RETURNING id")
                                   .arg(conta2));
    // The row that receives the transferred amount: a credit of 30 in the second account and its
    // cashbox.
    const int destino = inteiro(QStringLiteral("INSERT INTO extrato (id_conta_banco, id_tipo_pagamento, id_caixa, "
                                               "ext_tipo_movimento, ext_valor) VALUES (%1, 3, %2, 'C', 30) "
                                               "RETURNING id")
                                    .arg(conta2)
                                    .arg(caixa2));
    // Links the sale's statement rows to the receiving row, which is how a transfer is recorded.
    // The condition leaves out the receiving row, which would otherwise point to itself.
    sql(QStringLiteral("UPDATE extrato SET id_extrato_seguinte = %1 WHERE id <> %1").arg(destino));
    // With parameter 100 off, the transferred settlement stops the cancellation. The same sale
    // passes once the parameter is on, so nothing else about it was in the way.
    parametro(100, 0, QStringLiteral("FALSE"));
    const std::optional<QString> r = TCancelaDocumento(doc).Verifica(caixa);
    ASSERT_TRUE(r.has_value());
    EXPECT_TRUE(r->startsWith(QStringLiteral("\rA 1 parcela deste documento foi transferida"))) << r->toStdString();
    // The end of the message names where the money went: cashbox number 9, then agency 0002,
    // account 777 and holder OUTRA, as inserted above. The beginning and the end are checked
    // apart, leaving the wording between them free.
    EXPECT_TRUE(r->endsWith(QStringLiteral("caixa  Nº: 9 - / CONTA: 0002 - 777 - OUTRA"))) << r->toStdString();
    parametro(100, 0, QStringLiteral("TRUE"));
    EXPECT_EQ(TCancelaDocumento(doc).Verifica(caixa), std::nullopt);
}

TEST_F(DocumentosVendaTest, TheCancellationListHoldsTheCompanysLiveDocumentsOfTheDaysAndNumber)
{
    // Two sales of the same day, one of which is cancelled below, so a case can show both that the
    // live one is listed and that the cancelled one is left out.
    const int cancelada = vendaConferida("P-A");
    const int viva = vendaConferida("P-B");
    auto numero = [this](int doc) {
        return QString::number(
            inteiro(QStringLiteral("SELECT doc_numero FROM documento WHERE id = :d"), {P("d", doc)}));
    };
    const QString numeroViva = numero(viva), numeroCancelada = numero(cancelada);
    TCancelaDocumento(cancelada).Cancela(QStringLiteral("CLIENTE DESISTIU"), caixa);
    const QDate hoje = QDate::currentDate();
    struct Caso
    {
        const char *nome;
        TFiltroCancelamento filtro;
        QVector<int> ids;
    };
    // The fields are company, first day, last day, customer address and document number. Address 0
    // and an empty number leave that filter out. A number does not bring a cancelled document
    // back: the third case finds nothing although the sale exists.
    const Caso casos[] = {
        {"the day of the company", {1, hoje, hoje, 0, QString()}, {viva}},
        {"by the live one's number", {1, hoje, hoje, 0, numeroViva}, {viva}},
        {"by the cancelled one's number", {1, hoje, hoje, 0, numeroCancelada}, {}},
        {"another company", {2, hoje, hoje, 0, QString()}, {}},
        {"the days before", {1, hoje.addDays(-3), hoje.addDays(-1), 0, QString()}, {}},
        {"another customer's address", {1, hoje, hoje, cab.idEndereco + 1000, QString()}, {}},
    };
    TDBQuery q(DM->unConn);
    for (const Caso &c : casos)
    {
        SCOPED_TRACE(c.nome);
        // One query object is opened again for each filter and later for the items and
        // installments, so every opening has to replace the rows of the one before.
        AbreDocumentosCancelaveis(q, c.filtro);
        EXPECT_EQ(Ids(q), c.ids);
    }
    AbreItensDocumento(q, viva);
    ASSERT_EQ(q.recordCount(), 1);
    EXPECT_EQ(q.value(QStringLiteral("pro_codigo")).toString(), QStringLiteral("P-B"));
    EXPECT_FALSE(q.value(QStringLiteral("loc_pro_nome_local")).toString().isEmpty());
    AbreParcelasDocumento(q, viva);
    // The installments come in the order of their sequence; the payment types read from the same
    // rows, 1 and 2, show that each sequence number kept its own type.
    EXPECT_EQ(Ids(q, "seq_parcela"), (QVector<int>{1, 2}));
    EXPECT_EQ(Ids(q, "id_tipo_pagamento"), (QVector<int>{1, 2}));
}

TEST_F(DocumentosVendaTest, TheUndoListHoldsConferredSalesOfTheChosenDaysWithTheirReceivables)
{
    const int cancelada = vendaConferida("P-A");
    const int viva = vendaConferida("P-B");
    TCancelaDocumento(cancelada).Cancela(QStringLiteral("CLIENTE DESISTIU"), caixa);
    const QDate hoje = QDate::currentDate();
    // Builds a filter by period. doDia has to be switched off, since a default filter lists the
    // server's day; an absent bound leaves that side open.
    auto entre = [](std::optional<QDate> desde, std::optional<QDate> ate) {
        TFiltroConferidas f;
        f.doDia = false;
        f.desde = desde;
        f.ate = ate;
        return f;
    };
    struct Caso
    {
        const char *nome;
        TFiltroConferidas filtro;
        QVector<int> ids;
    };
    // The cancelled sale is missing from every list although it is of the same day, even where
    // there is no bound at all. The last two periods end before today or begin after it and so
    // must be empty.
    const Caso casos[] = {
        {"the server's day", TFiltroConferidas(), {viva}},
        {"no bound at all", entre(std::nullopt, std::nullopt), {viva}},
        {"from today", entre(hoje, std::nullopt), {viva}},
        {"from tomorrow", entre(hoje.addDays(1), std::nullopt), {}},
        {"up to yesterday", entre(std::nullopt, hoje.addDays(-1)), {}},
    };
    TDBQuery q(DM->unConn);
    for (const Caso &c : casos)
    {
        SCOPED_TRACE(c.nome);
        AbreVendasConferidas(q, c.filtro);
        EXPECT_EQ(Ids(q), c.ids);
    }
    AbreReceberDaVenda(q, viva);
    EXPECT_EQ(Ids(q, "seq_parcela"), (QVector<int>{1, 2}));
    // Once its conference is undone, the sale leaves the list of conferred sales and its
    // receivables, now excluded, leave theirs. The same two queries that showed them are opened
    // again to prove it.
    ASSERT_EQ(TCancelamentoConferencia(viva).Desfaz(caixa), std::nullopt);
    AbreVendasConferidas(q, TFiltroConferidas());
    EXPECT_TRUE(Ids(q).isEmpty());
    AbreReceberDaVenda(q, viva);
    EXPECT_EQ(q.recordCount(), 0);
}

TEST_F(DocumentosVendaTest, UndoOfAConferenceExcludesReceivablesAndReversesTheCash)
{
    const int doc = vendaConferida();
    // One receivable for each installment, the cash one included. The test needs this starting
    // point, or the count of 0 after the undo would prove nothing.
    ASSERT_EQ(conta("SELECT count(*) FROM receber WHERE rec_exclusao IS NULL"), 2);
    EXPECT_EQ(TCancelamentoConferencia(doc).Desfaz(caixa), std::nullopt);
    EXPECT_EQ(conta("SELECT count(*) FROM receber WHERE rec_exclusao IS NULL"), 0);
    // The undo also has to clear the cashbox that conferred the sale, besides the flag, so the
    // sale is as free as one that was not conferred before.
    EXPECT_EQ(conta("SELECT count(*) FROM documento WHERE NOT doc_conferido AND id_caixa_conferido IS NULL"), 1);
    // Only the given cashbox is summed. The reversal must land there for the 30.00 to come down to
    // 0.00; a reversal in another cashbox would leave this sum at 30.00.
    EXPECT_EQ(texto("SELECT sum(CASE WHEN ext_tipo_movimento = 'C' THEN ext_valor ELSE -ext_valor END)::text FROM "
                    "extrato WHERE id_caixa = " +
                    QByteArray::number(caixa)),
              QStringLiteral("0.00"));
    // The items and installments stay; a second undo finds the sale unconferred.
    EXPECT_EQ(conta("SELECT count(*) FROM documento_parcela"), 2);
    EXPECT_EQ(TCancelamentoConferencia(doc).Desfaz(caixa),
              QStringLiteral("Conferência já cancelado, selecione um novo documento"));
}

TEST_F(DocumentosVendaTest, UndoRefusalsWriteNothing)
{
    struct Caso
    {
        const char *nome;
        const char *preparo;
        const char *mensagem;
    };
    // Three ways the money may have moved on since the conference. The first settles the
    // on-account part by hand for its 20; the second sets the transfer link to the row itself,
    // which is enough for it to count as transferred; the third closes the cashbox that the undo
    // is asked to use as well.
    const Caso casos[] = {
        {"settled on-account receivable",
         "INSERT INTO receber_aplicado (id_receber, id_regra_contabil, id_extrato, rec_apl_valor_capital_pago) SELECT "
         "r.id, r.id_regra_contabil, (SELECT min(id) FROM extrato), 20 FROM receber r WHERE r.id_tipo_pagamento = 2",
         "Este documento foi lançado como carteira e baixado pela tela de quitação. O cancelamento de conferência "
         "não é permitida nestes casos."},
        {"transferred settlement", "UPDATE extrato SET id_extrato_seguinte = id",
         "Lançamento financeiro transferido, cancelamento de conferência não autorizada."},
        {"conferring cashbox closed meanwhile", "UPDATE caixa SET cai_fechamento_data_hora = now()",
         "O caixa que conferiu esta venda já foi fechado, cancelamento de conferência não autorizado."},
    };
    for (const Caso &c : casos)
    {
        SCOPED_TRACE(c.nome);
        const int doc = vendaConferida(c.nome);
        sql(c.preparo);
        // Taken after the preparation, whose own changes, such as the settlement inserted by the
        // first case, must not count as something written by the undo.
        const QString antes = estado();
        EXPECT_EQ(TCancelamentoConferencia(doc).Desfaz(caixa), QString::fromUtf8(c.mensagem));
        EXPECT_EQ(estado(), antes);
        // Puts cashbox, transfer links and settlements back, so that the next pass saves its sale
        // in an open cashbox and is refused for its own reason. It is sent as a script because it
        // holds several statements.
        admin->execScript(QStringLiteral("UPDATE caixa SET cai_fechamento_data_hora = NULL; UPDATE extrato SET "
                                         "id_extrato_seguinte = NULL; DELETE FROM receber_aplicado WHERE "
                                         "rec_apl_valor_capital_pago = 20 AND id_receber IN (SELECT id FROM "
                                         "receber WHERE id_tipo_pagamento = 2)"));
    }
    // The clean-up has removed the last obstacle, so the newest sale is refused for the missing
    // cashbox and nothing else.
    EXPECT_EQ(TCancelamentoConferencia(inteiro("SELECT max(id) FROM documento")).Desfaz(0),
              QStringLiteral("Informe um caixa."));
}

// ---------------------------------------------------------------------------------------------------------------
// Conference

class ConferenciaVendaTest : public DocumentosVendaTest
{
protected:
    void SetUp() override
    {
        DocumentosVendaTest::SetUp();
        if (IsSkipped())
            return;
        // Parameter 29 must be set before a sale is saved, since it decides whether saving confers
        // it. This is why it stands in the set-up and not in the tests.
        parametro(29, 1, QStringLiteral("TRUE"));
        // Permission 114 is asked for by the conference itself; one of the refusal cases takes it
        // away again.
        concede(1, 114);
        // Links user 1 to account 1 as the default, and does nothing when the link is already
        // there, so no second row can appear.
        sql("INSERT INTO usuario_conta_banco (id_usuario, id_conta_banco, usu_con_ban_padrao) SELECT 1, 1, true WHERE "
            "NOT EXISTS (SELECT 1 FROM usuario_conta_banco WHERE id_usuario = 1 AND id_conta_banco = 1)");
        sql("UPDATE conta_banco SET con_ban_confere_venda = true WHERE id = 1");
    }
    // The sale of vendaConferida left unconferred by parameter 29.
    int vendaAConferir(const char *codigo = "P-A")
    {
        const int doc = vendaConferida(codigo);
        // Counts excluded receivables too. The helper therefore has to be called before the first
        // conference of a test; after one, even if undone, this expectation would fail.
        EXPECT_EQ(conta("SELECT count(*) FROM receber"), 0);
        return doc;
    }
    // A row as the user would add it, without id or sequence number, which the caller fills in as
    // needed. The parameter valor hides the fixture's method of the same name inside this
    // function. The amount is given as text, so no binary fraction comes in.
    TParcelaConferencia parcela(int tipo, const char *valor)
    {
        TParcelaConferencia p;
        p.id_tipo_pagamento = tipo;
        p.par_valor = Currency::fromText(valor);
        p.par_vencimento = QDate::currentDate();
        return p;
    }
};

TEST_F(ConferenciaVendaTest, TheConferencePostsIntoTheCashboxAndItsUndoListsTheSaleAgain)
{
    const int doc = vendaAConferir();
    TConferenciaVenda conf(doc);
    QVector<TParcelaConferencia> parcelas = conf.Parcelas();
    ASSERT_EQ(parcelas.size(), 2);
    // Makes sure that one cashbox is offered for the conference before one is used.
    ASSERT_EQ(CaixasConferencia(1).size(), 1);
    EXPECT_EQ(conf.Confere(parcelas, caixa), std::nullopt);
    EXPECT_EQ(conta("SELECT count(*) FROM documento WHERE doc_conferido AND id_caixa_conferido = " +
                    QByteArray::number(caixa)),
              1);
    EXPECT_EQ(conta("SELECT count(*) FROM receber WHERE rec_exclusao IS NULL"), 2);
    // Only the cash part reaches the statement: 30.00 and not 50.00. The 20.00 on account exists
    // as a receivable until it is settled.
    EXPECT_EQ(texto("SELECT sum(ext_valor)::text FROM extrato WHERE id_caixa = " + QByteArray::number(caixa)),
              QStringLiteral("30.00"));
    // The same object with the same rows is refused the second time, so the state is read from the
    // database and not remembered from before the first conference.
    EXPECT_EQ(conf.Confere(parcelas, caixa), QStringLiteral("Documento já existe uma conferência efetuada!"));

    EXPECT_EQ(TCancelamentoConferencia(doc).Desfaz(caixa), std::nullopt);
    EXPECT_EQ(conta("SELECT count(*) FROM receber WHERE rec_exclusao IS NULL"), 0);
    // Listed again and conferred anew, with receivables of its own.
    parcelas = conf.Parcelas();
    // The count of two below leaves out the excluded receivables of the first conference, so the
    // new ones must have been created and not the old ones revived and doubled.
    EXPECT_EQ(conf.Confere(parcelas, caixa), std::nullopt);
    EXPECT_EQ(conta("SELECT count(*) FROM receber WHERE rec_exclusao IS NULL"), 2);
}

// Two cashiers confer one sale at once, each at a workstation of his own: both read it unconferred and both
// installment saves go through, but only one conference does; the other is told, and the sale is posted once.
TEST_F(ConferenciaVendaTest, TwoCashiersConferringOneSaleAtOnceConferItOnce)
{
    const int doc = vendaAConferir();
    // The installments' writes are held, so that the second cashier reads the sale before the first confers it.
    AddPause(*admin, QStringLiteral("AFTER UPDATE ON documento_parcela FOR EACH ROW"), 0.3);
    // Used for two things that both threads touch: the start of the data modules, done one at a
    // time, and the list of answers.
    std::mutex trava;
    // Holds each thread until both have read the installments, so neither can finish its
    // conference before the other has loaded the sale.
    std::latch juntas(2);
    QStringList respostas;
    std::vector<std::thread> caixas;
    for (int e = 0; e < 2; ++e)
        caixas.emplace_back([&] {
            QString resposta;
            try
            {
                // Each cashier gets a data module of his own, and with it his own connections, as
                // on two separate machines. Sharing one would put both conferences on the same
                // connection and there would be no contest in the database.
                auto modulo = std::make_unique<TDM>();
                {
                    std::lock_guard<std::mutex> l(trava);
                    modulo->bootstrap();
                }
                modulo->ConfiguraUser(1, QStringLiteral("Administrador"));
                TConferenciaVenda conf(doc);
                QVector<TParcelaConferencia> parcelas = conf.Parcelas();
                juntas.arrive_and_wait();
                // Success is an empty result, so it is given a text of its own to be kept in the
                // same list as the refusals.
                resposta = conf.Confere(parcelas, caixa).value_or(QStringLiteral("conferido"));
            }
            catch (const std::exception &x)
            {
                // An exception leaving a thread's function would end the whole program. Kept as an
                // answer it makes the comparison below fail and shows its message.
                resposta = QString::fromUtf8(x.what());
            }
            std::lock_guard<std::mutex> l(trava);
            respostas << resposta;
        });
    // Both threads use locals of the test by reference, so they must be joined before anything is
    // checked or goes out of scope.
    for (std::thread &c : caixas)
        c.join();
    // Which cashier wins is not fixed, so the answers are sorted. An upper-case D comes before a
    // lower-case c, which puts the refusal first.
    respostas.sort();
    EXPECT_EQ(respostas, (QStringList{QStringLiteral("Documento já existe uma conferência efetuada!"),
                                      QStringLiteral("conferido")}));
    // Two receivables and 30.00 in the cashbox are the figures of one conference. Posting twice
    // would give four and 60.00.
    EXPECT_EQ(conta("SELECT count(*) FROM receber WHERE rec_exclusao IS NULL"), 2);
    EXPECT_EQ(texto("SELECT sum(ext_valor)::text FROM extrato WHERE id_caixa = " + QByteArray::number(caixa)),
              QStringLiteral("30.00"));
}

TEST_F(ConferenciaVendaTest, TheConferenceListHoldsUnconferredSalesOfTheDayAndNumber)
{
    const int primeira = vendaAConferir("P-A");
    const int segunda = vendaAConferir("P-B");
    const int numero = inteiro(QStringLiteral("SELECT doc_numero FROM documento WHERE id = :d"), {P("d", segunda)});
    const QDate hoje = QDate::currentDate();
    struct Caso
    {
        const char *nome;
        TFiltroAConferir filtro;
        QVector<int> ids;
    };
    // The first field is the day and the second the number; no day and a 0 leave the filter open.
    // The last case combines a given number with no day and must find the second sale alone.
    const Caso casos[] = {
        {"any day, any number", {std::nullopt, 0}, {primeira, segunda}},
        {"today", {hoje, 0}, {primeira, segunda}},
        {"yesterday", {hoje.addDays(-1), 0}, {}},
        {"by number", {std::nullopt, numero}, {segunda}},
    };
    TDBQuery q(DM->unConn);
    for (const Caso &c : casos)
    {
        SCOPED_TRACE(c.nome);
        AbreVendasAConferir(q, c.filtro);
        EXPECT_EQ(Ids(q), c.ids);
    }
    TConferenciaVenda conf(primeira);
    QVector<TParcelaConferencia> parcelas = conf.Parcelas();
    // Conferring the first sale must take it off the list, which then holds the second one under
    // an empty filter.
    ASSERT_EQ(conf.Confere(parcelas, caixa), std::nullopt);
    AbreVendasAConferir(q, {});
    EXPECT_EQ(Ids(q), QVector<int>{segunda});
    EXPECT_EQ(q.value(QStringLiteral("vendedor")).toString().isEmpty(), false);
}

TEST_F(ConferenciaVendaTest, ARowThatCannotBeWrittenIsRefusedBeforeAnyWrite)
{
    struct Caso
    {
        const char *nome;
        int tipo;
        const char *valor;
        const char *mensagem;
    };
    // The first three rows are refused for their payment type although the amount is good, the
    // last for its amount although cash is accepted. Each message names the installment's number
    // and type, so the test also covers which row is blamed.
    const Caso casos[] = {
        {"boleto", 7, "20.00",
         "A parcela 3 (BOLETO) não pode ser conferida: tipo de pagamento não aceito na conferência."},
        {"haver", 8, "20.00",
         "A parcela 3 (HAVER) não pode ser conferida: tipo de pagamento não aceito na conferência."},
        {"renegociacao", 6, "20.00",
         "A parcela 3 (RENEGOCIAÇÃO) não pode ser conferida: tipo de pagamento não aceito na conferência."},
        {"negativo", 1, "-5.00", "A parcela 3 (DINHEIRO) não pode ser conferida: valor negativo."},
    };
    for (const Caso &c : casos)
    {
        SCOPED_TRACE(c.nome);
        const int doc = vendaAConferir(c.nome);
        TConferenciaVenda conf(doc);
        QVector<TParcelaConferencia> parcelas = conf.Parcelas();
        // The on-account row becomes the refused kind; the sum stays the sale's total.
        TParcelaConferencia p = parcela(c.tipo, c.valor);
        // The row is not saved, so number and type name are filled in by hand. Both appear in the
        // refusal, as in "A parcela 3 (BOLETO)".
        p.seq_parcela = 3;
        p.tipo_parcela =
            texto(("SELECT tip_pag_descricao FROM tipo_pagamento WHERE id = " + std::to_string(c.tipo)).c_str());
        // Keeps the sum at 50.00, so the check of the total cannot refuse first. With a boleto of
        // 20.00: 30.00 + 0.00 + 20.00. With -5.00 in cash: 20.00 - (-5.00) = 25.00, and 30.00 +
        // 25.00 - 5.00.
        parcelas[1].par_valor = parcelas[1].par_valor - p.par_valor;
        parcelas.push_back(p);
        // estado does not look at the installments, so their count is added. It would rise if the
        // third row were inserted before the refusal.
        const QString antes = estado() + texto("SELECT count(*)::text FROM documento_parcela");
        EXPECT_EQ(conf.Confere(parcelas, caixa), QString::fromUtf8(c.mensagem));
        EXPECT_EQ(estado() + texto("SELECT count(*)::text FROM documento_parcela"), antes);
    }
}

// One refusal of the conference, shared by the two tables of cases below. The name becomes part of
// the test's name, where gtest accepts letters, digits and underscores.
struct TCasoConferencia
{
    const char *nome;
    const char *preparo;
    int caixa; // 0: none; -1: the fixture's
    const char *mensagem;
};

// gtest finds this function by argument type and uses it when it reports a parameter. Without it
// the struct would be printed as raw bytes.
void PrintTo(const TCasoConferencia &c, std::ostream *os)
{
    *os << c.nome;
}

// Common ground for two suites that differ in one thing: whether the installments were already
// saved when the refusal came. The changed due date tells them apart.
class RecusaConferenciaTest : public ConferenciaVendaTest, public ::testing::WithParamInterface<TCasoConferencia>
{
protected:
    // The sale with its first installment moved a week on, refused with the case's message.
    QVector<TParcelaConferencia> recusada(const TCasoConferencia &c, QString &antes)
    {
        const int doc = vendaAConferir();
        // Run as a script, since some cases hold several statements separated by semicolons.
        if (*c.preparo)
            admin->execScript(QString::fromUtf8(c.preparo));
        TConferenciaVenda conf(doc);
        QVector<TParcelaConferencia> parcelas = conf.Parcelas();
        // A change that is easy to recognise in the database and leaves the sum alone. If the
        // stored date is still today nothing was saved; if it is a week on, the installments were.
        parcelas[0].par_vencimento = QDate::currentDate().addDays(7);
        antes = estado();
        EXPECT_EQ(conf.Confere(parcelas, c.caixa < 0 ? caixa : c.caixa), QString::fromUtf8(c.mensagem));
        // Holds in both suites, also where the installments were saved, because estado does not
        // cover them. It shows that no receivable, statement row or conferred flag came from the
        // refused conference.
        EXPECT_EQ(estado(), antes);
        return parcelas;
    }
    // Reads the stored date and not the one in the vector, which carries the new date whatever
    // happened in the database.
    QDate vencimento(int idParcela)
    {
        return QDate::fromString(
            valor(
                QStringLiteral("SELECT doc_par_vencimento::text FROM documento_parcela WHERE id = %1").arg(idParcela)),
            Qt::ISODate);
    }
};

// Empty on purpose: the values of an instantiation go to the whole suite, so a class of its own
// keeps this table away from the tests of the other one.
class RecusaAntesDasParcelasTest : public RecusaConferenciaTest
{};

TEST_P(RecusaAntesDasParcelasTest, RefusedBeforeAnyWrite)
{
    QString antes;
    const QVector<TParcelaConferencia> parcelas = recusada(GetParam(), antes);
    // Still today, the date the sale was saved with, so the refusal came before the installments
    // were written.
    EXPECT_EQ(vencimento(parcelas[0].id_parcela), QDate::currentDate());
}

// The sum's difference in the regional form, as the shortest text of the amount.
const TCasoConferencia kRecusasAntesDasParcelas[] = {
    {"centavo", "UPDATE documento SET doc_total = doc_total + 0.01", -1,
     "O total das parcelas são diferentes do do documento, verificar diferença (R$-0,01)"},
    {"dez_e_meio", "UPDATE documento SET doc_total = doc_total - 10.5", -1,
     "O total das parcelas são diferentes do do documento, verificar diferença (R$10,5)"},
};

// The figure in the messages is the sum of the installments less the document's total: 50.00 -
// 50.01 gives -0,01, and 50.00 - 39.50 gives 10,5. The generator names each test after its case,
// so the names within a table must differ.
INSTANTIATE_TEST_SUITE_P(Recusas, RecusaAntesDasParcelasTest, ::testing::ValuesIn(kRecusasAntesDasParcelas),
                         [](const ::testing::TestParamInfo<TCasoConferencia> &i) { return std::string(i.param.nome); });

// Its own suite for the cases in which the due date must have been saved, with the opposite
// expectation on the same marker.
class RecusaDepoisDasParcelasTest : public RecusaConferenciaTest
{};

// The installments are saved before the conference's own checks and stay saved when one of them refuses.
TEST_P(RecusaDepoisDasParcelasTest, RefusedWithTheInstallmentsKept)
{
    QString antes;
    const QVector<TParcelaConferencia> parcelas = recusada(GetParam(), antes);
    EXPECT_EQ(vencimento(parcelas[0].id_parcela), QDate::currentDate().addDays(7));
}

// A closed cashbox gets the same answer as none. The permission case also clears the master flag,
// so that the user depends on his listed rights. The expired limit is ample, 1000, and fails by
// its date alone, yesterday. The exceeded one is still valid but holds 15, and only the 20.00 on
// account counts against it, not the 50.00 of the sale: 20 - 15 = 5,00 over.
const TCasoConferencia kRecusasDepoisDasParcelas[] = {
    {"sem_caixa", "", 0, "É obrigatório informar um caixa para a conferêcia."},
    {"caixa_fechado", "UPDATE caixa SET cai_fechamento_data_hora = now()", -1,
     "É obrigatório informar um caixa para a conferêcia."},
    {"sem_permissao_114",
     "DELETE FROM usuario_permissao WHERE id_permissao = 114; UPDATE usuario SET usr_master = false", -1,
     "Usuário sem permissão para esta ação."},
    {"consumidor_a_prazo",
     "UPDATE parametro SET par_valor = 'TRUE' WHERE id = 81; UPDATE documento SET id_pessoa_endereco = 1", -1,
     "Condição de pagamento \"CARTERIA\" não é válida para o tipo de cliente \"CONSUMIDOR\"."},
    {"limite_vencido",
     "UPDATE parametro SET par_valor = 'TRUE' WHERE id = 43; INSERT INTO pessoa_limite (id_pessoa, pes_lim_ativo, "
     "pes_lim_valor_limite, pes_lim_vencimento) SELECT e.id_pessoa, true, 1000, CURRENT_DATE - 1 FROM documento d "
     "JOIN pessoa_endereco e ON e.id = d.id_pessoa_endereco",
     -1, "Não há limite ativo para esse cliente. Por favor insira um limite para esse cliente no cadastro de pessoas!"},
    {"limite_ultrapassado",
     "UPDATE parametro SET par_valor = 'TRUE' WHERE id = 43; INSERT INTO pessoa_limite (id_pessoa, pes_lim_ativo, "
     "pes_lim_valor_limite, pes_lim_vencimento) SELECT e.id_pessoa, true, 15, CURRENT_DATE + 1 FROM documento d "
     "JOIN pessoa_endereco e ON e.id = d.id_pessoa_endereco",
     -1, "Este cliente não possui limite disponível para essa compra!\r Valor ultrapassado do limite: 5,00 reais."},
};

// The prefix may be the same as in the other instantiation because the suites have different
// names.
INSTANTIATE_TEST_SUITE_P(Recusas, RecusaDepoisDasParcelasTest, ::testing::ValuesIn(kRecusasDepoisDasParcelas),
                         [](const ::testing::TestParamInfo<TCasoConferencia> &i) { return std::string(i.param.nome); });

TEST_F(ConferenciaVendaTest, AddingWhenTheTotalIsMetGivesACashRowOfZeroDueToday)
{
    const int doc = vendaAConferir();
    TConferenciaVenda conf(doc);
    QVector<TParcelaConferencia> parcelas = conf.Parcelas();
    // Works on the vector passed in. The saved installments already cover the total of 50.00, so
    // nothing is left for the new row and its amount is zero.
    conf.Adiciona(parcelas);
    ASSERT_EQ(parcelas.size(), 3);
    // The new row is the one with id 0, as it is not in the database yet. It is searched for
    // because its place in the vector is not presumed.
    const auto nova = std::find_if(parcelas.begin(), parcelas.end(), [](auto &p) { return p.id_parcela == 0; });
    ASSERT_NE(nova, parcelas.end());
    EXPECT_EQ(nova->par_valor, Currency());
    EXPECT_EQ(nova->id_tipo_pagamento, 1);
    // Due on the server's date, not on that of the workstation.
    EXPECT_EQ(nova->par_vencimento, SERVIDOR_DATA());
    // After the addition the sequence must run 1, 2, 3 in the order of the vector, without gaps or
    // repeats.
    for (int i = 0; i < parcelas.size(); ++i)
        EXPECT_EQ(parcelas[i].seq_parcela, i + 1);
}

TEST_F(ConferenciaVendaTest, CardAndChequeRowsAreWrittenWithTheirDocuments)
{
    const int doc = vendaAConferir();
    TConferenciaVenda conf(doc);
    QVector<TParcelaConferencia> parcelas = conf.Parcelas();
    // Changing the type alone is not enough: a card row carries its receipt number and a cheque
    // row its bank data. The cheque's account is left blank so that the cheque is incomplete.
    parcelas[0].id_tipo_pagamento = 3;
    parcelas[0].cartao_comprovante = QStringLiteral("778899");
    parcelas[1].id_tipo_pagamento = 5;
    parcelas[1].che_banco = QStringLiteral("001");
    parcelas[1].che_agencia = QStringLiteral("1234");
    parcelas[1].che_numero = 55;
    parcelas[1].che_titular = QStringLiteral("CLIENTE DA LOJA");
    // Parameter 31 decides whether an incomplete cheque is accepted. The same rows are refused
    // with it on and conferred with it off.
    parametro(31, 1, QStringLiteral("TRUE"));
    EXPECT_EQ(conf.Confere(parcelas, caixa),
              QStringLiteral("Informações do CHEQUE inválidas, favor corrigir antes de continuar!"));
    // Neither table has a row after the refusal. The card in the first row was complete, so this
    // shows that it was not written ahead of the faulty cheque in the second.
    EXPECT_EQ(conta("SELECT count(*) FROM cheque") + conta("SELECT count(*) FROM cartao"), 0);
    parametro(31, 1, QStringLiteral("FALSE"));
    EXPECT_EQ(conf.Confere(parcelas, caixa), std::nullopt);
    // The join goes through the id stored in the installment, so it proves the link as well as the
    // saved receipt number.
    EXPECT_EQ(texto("SELECT c.car_nro_autorizacao FROM documento_parcela p JOIN cartao c ON c.id = p.id_cartao WHERE "
                    "p.id_tipo_pagamento = 3"),
              QStringLiteral("778899"));
    // Ends in a bare slash because the account was left blank. COALESCE makes a NULL account read
    // like an empty one, where a NULL would otherwise blank out the whole text.
    EXPECT_EQ(texto("SELECT c.che_banco || '/' || c.che_numero || '/' || COALESCE(c.che_conta, '') FROM "
                    "documento_parcela p JOIN cheque c ON c.id = p.id_cheque WHERE p.id_tipo_pagamento = 5"),
              QStringLiteral("001/55/"));
}

TEST_F(ConferenciaVendaTest, AnInstallmentOfAnEarlierConferenceCannotBeDeleted)
{
    const int doc = vendaAConferir();
    TConferenciaVenda conf(doc);
    QVector<TParcelaConferencia> parcelas = conf.Parcelas();
    // The extra row of zero is saved by the conference, which makes three installments and
    // explains the counts below.
    conf.Adiciona(parcelas);
    ASSERT_EQ(conf.Confere(parcelas, caixa), std::nullopt);
    ASSERT_EQ(TCancelamentoConferencia(doc).Desfaz(caixa), std::nullopt);
    parcelas = conf.Parcelas();
    ASSERT_EQ(parcelas.size(), 3);
    // The sale is unconferred again, yet its earlier conference still forbids removing an
    // installment. The second argument is the position in the vector, here the first row.
    EXPECT_EQ(conf.Exclui(parcelas, 0),
              QStringLiteral("Documento conferido anteriormente, exclusão de parcelas não permitida!\rUma solução "
                             "seria utilizar valor 0(zero) em DINHEIRO."));
    EXPECT_EQ(conta("SELECT count(*) FROM documento_parcela"), 3);
}

// ---------------------------------------------------------------------------------------------------------------
// Windows

TEST_F(DocumentosVendaTest, TheCancellationWindowCancelsTheChosenDocument)
{
    const int doc = vendaConferida();
    auto *w = new TdfmCancelaDocumento;
    EXPECT_EQ(w->windowTitle(), QStringLiteral("..:: | Cancelamento Documento de Saída | ::.."));
    w->show();
    // The list is filled by the search; its first document becomes current and brings its item and
    // two installments along.
    w->btnBuscar->click();
    ASSERT_EQ(w->qrDocumentos->recordCount(), 1);
    ASSERT_EQ(w->cbCaixa->currentData().toInt(), caixa);
    EXPECT_EQ(w->qrItens->recordCount(), 1);
    EXPECT_EQ(w->qrParcelas->recordCount(), 2);
    w->btnCancelarDocumento->click();
    ASSERT_TRUE(w->pnJustificativa->isVisible());
    {
        // Confirmed without a justification: asked to type one, nothing cancelled.
        TRespostaAutomatica sim(mrYes);
        w->btnConfirmar->click();
        // The first text is the question whether to cancel, answered yes, and the second asks for
        // the reason. The block ends this recorder before another is created, so the texts of the
        // two attempts stay apart.
        ASSERT_EQ(sim.textos.size(), 2);
        EXPECT_EQ(sim.textos[1], QStringLiteral("Favor digitar a justificativa de cancelamento!"));
    }
    EXPECT_EQ(conta("SELECT count(*) FROM documento WHERE doc_cancelado"), 0);
    w->mmJustificativa->setPlainText(QString(300, QLatin1Char('x')));
    // 300 characters are typed and the field keeps just the first kTamanhoJustificativa, so an
    // overlong reason is cut while it is entered and not at saving.
    EXPECT_EQ(w->mmJustificativa->toPlainText().size(), kTamanhoJustificativa);
    TRespostaAutomatica sim(mrYes);
    w->btnConfirmar->click();
    // Searched for in the list instead of compared by position, since the question asked first is
    // recorded too.
    EXPECT_TRUE(sim.textos.contains(QStringLiteral("Cancelamento realizado com sucesso!")))
        << sim.textos.join(QLatin1Char('|')).toStdString();
    EXPECT_EQ(conta("SELECT count(*) FROM documento WHERE doc_cancelado AND id = " + QByteArray::number(doc)), 1);
    // The window must have loaded its list again, because the cancelled document no longer belongs
    // in it.
    EXPECT_EQ(w->qrDocumentos->recordCount(), 0);
    EXPECT_FALSE(w->pnJustificativa->isVisible());
    w->close();
}

TEST_F(DocumentosVendaTest, TheUndoWindowAsksForACashboxThenUndoes)
{
    const int doc = vendaConferida();
    auto *w = new TdfmCancelamentoConferencia;
    w->show();
    // This window lists the day's sales as soon as it is shown, without a click on the search
    // button.
    ASSERT_EQ(w->qrVendas->recordCount(), 1);
    EXPECT_EQ(w->qrReceber->recordCount(), 2);
    // No cashbox is chosen beforehand, unlike in the cancellation window, so the user has to pick
    // where the reversal goes.
    EXPECT_EQ(w->cbCaixa->currentIndex(), -1);
    {
        TRespostaAutomatica sim(mrYes);
        w->btnCancelar->click();
        // The question comes before the check of the cashbox, so both texts appear even though the
        // undo cannot go on. The value of 50,00 is that of the whole sale, 30.00 and 20.00
        // together.
        ASSERT_EQ(sim.textos.size(), 2);
        EXPECT_EQ(sim.titulos[0], QStringLiteral("Conferência já processada!"));
        EXPECT_EQ(sim.textos[0], QStringLiteral("Deseja excluir cancelar a conferência 15 (Valor: 50,00) ?"));
        EXPECT_EQ(sim.textos[1], QStringLiteral("Informe um caixa."));
    }
    // The combo keeps the cashbox id as item data, so the entry is found by id and not by its
    // caption.
    w->cbCaixa->setCurrentIndex(w->cbCaixa->findData(caixa));
    TRespostaAutomatica sim(mrYes);
    w->btnCancelar->click();
    EXPECT_EQ(sim.textos.last(), QStringLiteral("Conferência cancelada com sucesso."));
    EXPECT_EQ(conta("SELECT count(*) FROM documento WHERE NOT doc_conferido AND id = " + QByteArray::number(doc)), 1);
    EXPECT_EQ(w->qrVendas->recordCount(), 0);
    w->close();
}

TEST_F(ConferenciaVendaTest, TheConferenceWindowConfersTheListedSale)
{
    const int doc = vendaAConferir();
    auto *w = new TdfmVendaConferencia;
    EXPECT_EQ(w->windowTitle(), QStringLiteral("..:: | Conferência de Venda | ::.."));
    w->show();
    ASSERT_EQ(w->qrVendas->recordCount(), 1);
    ASSERT_EQ(w->grdParcelas->rowCount(), 2);
    ASSERT_EQ(w->cbCaixa->currentData().toInt(), caixa);
    {
        // The on-account row turned into a boleto is refused before anything is written.
        auto *tipo = qobject_cast<QComboBox *>(w->grdParcelas->cellWidget(1, 2));
        // The payment type in column 2 is a combo set into the cell, not the cell's text. A failed
        // cast would mean that the column holds something else.
        ASSERT_NE(tipo, nullptr);
        tipo->setCurrentIndex(tipo->findData(7));
        TRespostaAutomatica ok;
        w->btnConferido->click();
        ASSERT_EQ(ok.textos.size(), 1);
        EXPECT_TRUE(ok.textos[0].startsWith(QStringLiteral("A parcela 2 (BOLETO) não pode ser conferida")));
        EXPECT_EQ(conta("SELECT count(*) FROM receber"), 0);
        // Turns the row back to on account, so that the same window can go on to confer the sale.
        // The refusal must not have left it unusable.
        tipo->setCurrentIndex(tipo->findData(2));
    }
    TRespostaAutomatica ok;
    w->btnConferido->click();
    // Exactly one message: no question is asked before the conference and no other notice follows.
    ASSERT_EQ(ok.textos, QStringList{QStringLiteral("Documento conferido!")});
    EXPECT_EQ(conta("SELECT count(*) FROM documento WHERE doc_conferido AND id = " + QByteArray::number(doc)), 1);
    EXPECT_EQ(conta("SELECT count(*) FROM receber WHERE rec_exclusao IS NULL"), 2);
    EXPECT_EQ(w->qrVendas->recordCount(), 0);
    w->close();
}

// Without a cashbox the conference stops after its hidden "Salvar" has stored the installments as edited.
TEST_F(ConferenciaVendaTest, TheConferenceWindowSavesTheInstallmentsBeforeAskingForTheCashbox)
{
    const int doc = vendaAConferir();
    auto *w = new TdfmVendaConferencia;
    w->show();
    QVector<TParcelaConferencia> parcelas = w->parcelasDaGrade();
    ASSERT_EQ(parcelas.size(), 2);
    // 1.00 moves from the first row to the second, giving 29.00 and 21.00. The sum stays 50.00, or
    // the conference would be refused before the installments are saved.
    parcelas[0].par_valor = parcelas[0].par_valor - Currency::fromText("1.00");
    parcelas[1].par_valor = parcelas[1].par_valor + Currency::fromText("1.00");
    // Puts the changed rows back into the grid, from where the window takes them when the button
    // is clicked.
    w->mostraParcelas(parcelas);
    w->cbCaixa->setCurrentIndex(-1);
    {
        TRespostaAutomatica ok;
        w->btnConferido->click();
        EXPECT_EQ(ok.textos, QStringList{QStringLiteral("É obrigatório informar um caixa para a conferêcia.")});
    }
    const QByteArray id = QByteArray::number(doc);
    // The stored amounts, joined in order of sequence, must read "29.00,21.00": the edit was kept
    // even though the conference was refused.
    EXPECT_EQ(valor(QStringLiteral("SELECT string_agg(doc_par_valor::text, ',' ORDER BY seq_parcela) FROM "
                                   "documento_parcela WHERE id_documento = %1")
                        .arg(doc)),
              QString::fromStdString(parcelas[0].par_valor.toText(2) + "," + parcelas[1].par_valor.toText(2)));
    EXPECT_EQ(conta("SELECT count(*) FROM documento WHERE NOT doc_conferido AND id = " + id), 1);
    EXPECT_EQ(conta("SELECT count(*) FROM receber"), 0);
    w->close();
}

TEST_F(ConferenciaVendaTest, WithAnAfterActionTheConferredSaleStaysForItsFiscalDocument)
{
    const int doc = vendaAConferir();
    // With parameter 123 on, the invoice button is shown and a conferred sale stays in the list.
    // The parameters have to be set before the window is created.
    parametro(123, 0, QStringLiteral("TRUE"));
    parametro(56, 1, QStringLiteral("TRUE"));
    parametro(19, 1, QStringLiteral("9"));
    QVector<std::tuple<int, int, bool, int>> chamadas;
    // The invoice service is replaced by a function that notes its arguments and reports success,
    // so no fiscal document is needed. It takes the last argument by reference and leaves it as it
    // is.
    ServicosVenda().GerarNotaFiscal = [&](int d, int operacao, bool fila, int grupo, int &) {
        chamadas.push_back({d, operacao, fila, grupo});
        return true;
    };
    auto *w = new TdfmVendaConferencia;
    w->show();
    EXPECT_TRUE(w->btnNfe->isVisible());
    EXPECT_FALSE(w->btnBoleto->isVisible());
    {
        TRespostaAutomatica ok;
        // Before the conference the button answers with a notice and does not open the operation
        // panel.
        w->btnNfe->click();
        EXPECT_EQ(ok.textos, QStringList{QStringLiteral("Primeiro realize a conferência da venda!")});
        EXPECT_FALSE(w->pnOperacao->isVisible());
    }
    {
        TRespostaAutomatica ok;
        w->btnConferido->click();
        ASSERT_EQ(ok.textos, QStringList{QStringLiteral("Documento conferido!")});
    }
    // The conferred sale is kept so that its invoice can be issued, but its installments are fixed
    // from now on: conferring and adding are both disabled.
    ASSERT_EQ(w->qrVendas->recordCount(), 1);
    EXPECT_FALSE(w->btnConferido->isEnabled());
    EXPECT_FALSE(w->btnAdicionar->isEnabled());
    w->btnNfe->click();
    ASSERT_TRUE(w->pnOperacao->isVisible());
    EXPECT_EQ(w->edOperacao->text(), QStringLiteral("NOTA FISCAL ELETRONICA"));
    EXPECT_TRUE(w->ckFila->isChecked());
    w->btnConfirmarNfe->click();
    // One call with the sale's id and the 9 that was given to parameter 19. The true matches the
    // queue box, which was found checked.
    EXPECT_EQ(chamadas, (QVector<std::tuple<int, int, bool, int>>{{doc, 9, true, 0}}));
    EXPECT_FALSE(w->pnOperacao->isVisible());
    w->close();
}

TEST_F(ConferenciaVendaTest, WithoutAfterActionsTheConferredSaleLeavesTheList)
{
    vendaAConferir();
    // Switches off the four after actions together, so there is no reason to keep a conferred sale
    // in view.
    for (int p : {122, 123, 124, 125})
        parametro(p, 0, QStringLiteral("FALSE"));
    auto *w = new TdfmVendaConferencia;
    w->show();
    for (QPushButton *b : {w->btnNfe, w->btnBoleto, w->btnDuplicata, w->btnImpressao})
        EXPECT_FALSE(b->isVisible()) << b->text().toStdString();
    TRespostaAutomatica ok;
    w->btnConferido->click();
    EXPECT_EQ(w->qrVendas->recordCount(), 0);
    w->close();
}

TEST_F(ConferenciaVendaTest, TheConferenceListIsFilteredByCustomerAndSellerAndWalkedByTheNavigator)
{
    const int primeira = vendaAConferir("P-A");
    // A second sale for another customer by another seller.
    const int outroCliente =
        inteiro("INSERT INTO pessoa (pes_nome, pes_tipo_pessoa) VALUES ('OUTRO CLIENTE', 'F') RETURNING id");
    const int outroEndereco = inteiro(QStringLiteral("INSERT INTO pessoa_endereco (id_pessoa, id_ti_tipo_endereco, "
                                                     "pes_end_ativo) VALUES (:p, 2001, true) RETURNING id"),
                                      {P("p", outroCliente)});
    const int outroVendedor = inteiro("INSERT INTO pessoa (pes_nome, pes_tipo_pessoa, pes_vendedor, pes_funcionario) "
                                      "VALUES ('OUTRO VENDEDOR', 'F', true, true) RETURNING id");
    // Built by hand because vendaConferida sets the fixture's customer again. The header cab is
    // changed for good here, which is why the first sale has to be saved before.
    venda = TVenda();
    const TProdutoTeste b = produto(QStringLiteral("P-B"), 1, 10.00, 10);
    cab.codigoCliente = QString::number(outroCliente);
    cab.idEndereco = outroEndereco;
    cab.idVendedor = outroVendedor;
    // 2 x 10.00 paid in a single installment, so the total of 20,00 in the footer later tells this
    // sale from the first one with 50,00.
    venda.itens = {item(b, 2, 10.00)};
    venda.parcelas = {pagamento(1, 1, "20.00")};
    TGravaVenda g(venda, cab);
    ASSERT_FALSE(grava(g).has_value());
    const int segunda = inteiro("SELECT max(id) FROM documento");

    auto *w = new TdfmVendaConferencia;
    w->resize(1366, 768);
    w->show();
    ASSERT_EQ(Ids(*w->qrVendas), (QVector<int>{primeira, segunda}));
    w->grab().save(QStringLiteral("/tmp/conferencia_venda.png"));
    // The navigator offers only the moves the list allows.
    const auto movimentos = [w] {
        return QVector<bool>{w->btnPrimeiro->isEnabled(), w->btnAnterior->isEnabled(), w->btnProximo->isEnabled(),
                             w->btnUltimo->isEnabled()};
    };
    // On the first of two rows there is nowhere to go back to, so only next and last are offered.
    // On the last row it is the other way round.
    EXPECT_EQ(movimentos(), (QVector<bool>{false, false, true, true}));
    EXPECT_EQ(w->lblTotalParcelas->text(), QStringLiteral("50,00")) << "30,00 in cash and 20,00 on account";
    w->btnUltimo->click();
    EXPECT_EQ(w->qrVendas->value(QStringLiteral("id")).toInt(), segunda);
    EXPECT_EQ(movimentos(), (QVector<bool>{true, true, false, false}));
    EXPECT_EQ(w->lblTotalParcelas->text(), QStringLiteral("20,00"));
    w->btnAnterior->click();
    EXPECT_EQ(w->qrVendas->value(QStringLiteral("id")).toInt(), primeira);

    struct Caso
    {
        const char *nome;
        QPushButton *busca;
        int escolhido;
        QVector<int> ids;
    };
    const Caso casos[] = {
        {"the second sale's customer", w->btnPessoa, outroCliente, {segunda}},
        {"the first sale's seller", w->btnVendedor, vendedor, {primeira}},
    };
    for (const Caso &c : casos)
    {
        SCOPED_TRACE(c.nome);
        // Both choices are cleared at the start of each pass, or the customer of the first case
        // would still narrow the search by seller in the second.
        w->btnLimpaPessoa->click();
        w->btnLimpaVendedor->click();
        TRespostaPesquisa pesquisa;
        // The answer has to be laid down before the click, as the search is opened and answered
        // while the click is handled.
        pesquisa.Escolhe(QString::number(c.escolhido));
        c.busca->click();
        w->btnBuscarClick();
        EXPECT_EQ(Ids(*w->qrVendas), c.ids);
        // A single sale is first and last at once, so no move is possible.
        EXPECT_EQ(movimentos(), (QVector<bool>{false, false, false, false})) << "one sale listed";
    }
    // The clearing buttons forget the choices: both sales again.
    w->btnLimpaPessoa->click();
    w->btnLimpaVendedor->click();
    EXPECT_TRUE(w->edVendedor->text().isEmpty());
    w->btnBuscarClick();
    EXPECT_EQ(Ids(*w->qrVendas), (QVector<int>{primeira, segunda}));
    w->btnLimparClick();
    EXPECT_EQ(movimentos(), (QVector<bool>{false, false, false, false})) << "the list is closed";
    w->close();
}

TEST_F(ConferenciaVendaTest, TheConferenceWindowsCaptionsTheFooterSumAndEnterInTheInstallments)
{
    vendaAConferir();
    auto *w = new TdfmVendaConferencia;
    w->show();
    EXPECT_EQ(w->grdVendas->model()->headerData(0, Qt::Horizontal).toString(), QStringLiteral("Doc. Numero"));
    QStringList rotulos;
    // The captions are collected from the window as a whole, so the test does not depend on which
    // panel a label sits in.
    for (const QLabel *l : w->findChildren<QLabel *>())
        rotulos << l->text();
    for (const char *r : {"Numero  do  documento:", "Pessoa:", "Vendedor:", "Conferência de Venda"})
        EXPECT_TRUE(rotulos.contains(QString::fromUtf8(r))) << r;
    QStringList grupos;
    for (const QGroupBox *g : w->findChildren<QGroupBox *>())
        grupos << g->title();
    EXPECT_TRUE(grupos.contains(QStringLiteral("CAIXA")));
    EXPECT_TRUE(grupos.contains(QStringLiteral("Troco Rápido")));
    EXPECT_FALSE(w->BitBtn2->isVisible());
    ASSERT_EQ(w->grdParcelas->rowCount(), 2);
    // Typing a value changes the footer's sum.
    w->grdParcelas->item(0, 3)->setText(QStringLiteral("1234,5"));
    // 1.234,50 typed in the first row and 20,00 in the second make 1.254,50, written with two
    // decimals and a point for the thousands although "1234,5" was typed.
    EXPECT_EQ(w->lblTotalParcelas->text(), QStringLiteral("1.254,50"));
    // Enter walks the cells, from the last column on to the next row.
    w->grdParcelas->setFocus();
    // Begins one column before the last. The first Enter reaches column 10, the second goes on to
    // column 0 of the next row.
    w->grdParcelas->setCurrentCell(0, 9);
    QTest::keyClick(w->grdParcelas, Qt::Key_Return);
    EXPECT_EQ(w->grdParcelas->currentColumn(), 10);
    QTest::keyClick(w->grdParcelas, Qt::Key_Return);
    EXPECT_EQ(w->grdParcelas->currentRow(), 1);
    EXPECT_EQ(w->grdParcelas->currentColumn(), 0);
    w->close();
}

// The installments' filter row hides the rows that do not hold its texts (the payment type as its combo shows it);
// Enter passes over the hidden rows, and the hidden rows stay installments of the sale.
TEST_F(ConferenciaVendaTest, TheInstallmentsFilterRowHidesRowsAndEnterPassesOverThem)
{
    vendaAConferir();
    auto *w = new TdfmVendaConferencia;
    w->resize(1366, 768);
    w->show();
    ASSERT_EQ(w->grdParcelas->rowCount(), 2);
    const auto tipo = [w](int r) { return qobject_cast<QComboBox *>(w->grdParcelas->cellWidget(r, 2)); };
    ASSERT_TRUE(tipo(0) && tipo(1));
    // The entry is searched by its caption because the filter below works on the text shown in the
    // combo.
    const int cartao = tipo(1)->findText(QStringLiteral("CARTÃO CRÉDITO"));
    ASSERT_GE(cartao, 0);
    tipo(1)->setCurrentIndex(cartao);
    QApplication::processEvents();
    // The footer sums the installments left in view: 30,00 and 20,00.
    struct Caso
    {
        int coluna;
        const char *texto;
        bool linha0, linha1;
        const char *rodape;
    };
    // "20" fits 20,00 but not 30,00. "cartao" finds "CARTÃO CRÉDITO", so case and accents do not
    // matter. An empty text shows both rows again, and "99" hides both, which brings the footer to
    // 0,00.
    const Caso casos[] = {{3, "20", false, true, "20,00"},
                          {2, "cartao", false, true, "20,00"},
                          {2, "", true, true, "50,00"},
                          {3, "99", false, false, "0,00"}};
    for (const Caso &c : casos)
    {
        SCOPED_TRACE(std::to_string(c.coluna) + " " + c.texto);
        // A row has to satisfy the filters together, so the text of the case before is removed
        // first.
        for (QLineEdit *f : w->filtroParcelas->filtros)
            f->clear();
        w->filtroParcelas->filtros[c.coluna]->setText(QString::fromUtf8(c.texto));
        EXPECT_EQ(w->filtroParcelas->Visivel(0), c.linha0);
        EXPECT_EQ(w->filtroParcelas->Visivel(1), c.linha1);
        EXPECT_EQ(w->lblTotalParcelas->text(), QString::fromLatin1(c.rodape));
    }
    QApplication::processEvents();
    w->grab().save(QStringLiteral("/tmp/conferencia_filtro.png"));
    for (QLineEdit *f : w->filtroParcelas->filtros)
        f->clear();
    // A third installment; with the middle row hidden, Enter from the first row's last cell goes on to the third.
    w->btnAdicionar->click();
    ASSERT_EQ(w->grdParcelas->rowCount(), 3);
    const char *titulares[] = {"ANA", "BIA", "ANA"};
    // Column 9 gets the same name in the first and third rows, so that a filter on it hides the
    // middle one and leaves a gap for Enter to jump.
    for (int r = 0; r < 3; ++r)
        w->grdParcelas->item(r, 9)->setText(QString::fromLatin1(titulares[r]));
    w->filtroParcelas->filtros[9]->setText(QStringLiteral("ana"));
    ASSERT_FALSE(w->filtroParcelas->Visivel(1));
    w->grdParcelas->setFocus();
    // The last column is worked out from the grid, as Enter leaves the row only from there.
    w->grdParcelas->setCurrentCell(0, w->grdParcelas->columnCount() - 1);
    QTest::keyClick(w->grdParcelas, Qt::Key_Return);
    EXPECT_EQ(w->grdParcelas->currentRow(), 2);
    EXPECT_EQ(w->grdParcelas->currentColumn(), 0);
    // Filtering is a matter of display. If hidden rows were left out here, a conference made under
    // a filter would lose installments.
    EXPECT_EQ(w->parcelasDaGrade().size(), 3) << "the hidden row is still an installment";
    w->close();
}

TEST_F(DocumentosVendaTest, TheUndoWindowClearsWithF6AndWalksItsListWithTheNavigator)
{
    const int primeira = vendaConferida("P-A");
    const int segunda = vendaConferida("P-B");
    auto *w = new TdfmCancelamentoConferencia;
    w->resize(1366, 768);
    w->show();
    ASSERT_EQ(Ids(*w->qrVendas), (QVector<int>{primeira, segunda}));
    EXPECT_EQ(w->btnLimpar->text(), QStringLiteral("&Limpar (F6)"));
    // The cast succeeds only if the combo sits directly in a group box, whose title is then
    // checked.
    auto *gbCaixa = qobject_cast<QGroupBox *>(w->cbCaixa->parentWidget());
    ASSERT_TRUE(gbCaixa);
    EXPECT_EQ(gbCaixa->title(), QStringLiteral("CAIXA"));
    const TNavegadorLista &n = w->navegador;
    const auto movimentos = [&n] {
        return QVector<bool>{n.primeiro->isEnabled(), n.anterior->isEnabled(), n.proximo->isEnabled(),
                             n.ultimo->isEnabled()};
    };
    EXPECT_EQ(movimentos(), (QVector<bool>{false, false, true, true}));
    n.ultimo->click();
    EXPECT_EQ(w->qrVendas->value(QStringLiteral("id")).toInt(), segunda);
    EXPECT_EQ(movimentos(), (QVector<bool>{true, true, false, false}));
    ASSERT_GT(w->qrReceber->recordCount(), 0);
    w->qrReceber->first();
    // The rows are those of the sale now under the cursor, so moving in the upper list has to load
    // the receivables again. The number is read from the database for comparison.
    EXPECT_EQ(w->qrReceber->value(QStringLiteral("doc_numero")).toInt(),
              inteiro(QStringLiteral("SELECT doc_numero FROM documento WHERE id = %1").arg(segunda)))
        << "the receivables follow the list";
    n.primeiro->click();
    EXPECT_EQ(w->qrVendas->value(QStringLiteral("id")).toInt(), primeira);
    w->grab().save(QStringLiteral("/tmp/cancelamento_conferencia.png"));

    // F6 clears the date filters and closes both lists; the navigator has nothing to move in.
    w->activateWindow();
    w->grdVendas->setFocus();
    // The key reaches the window's handling through the focused grid, so pending activation and
    // focus events are dealt with before it is sent.
    QApplication::processEvents();
    QTest::keyClick(w->grdVendas, Qt::Key_F6);
    EXPECT_FALSE(w->qrVendas->active());
    EXPECT_FALSE(w->qrReceber->active());
    EXPECT_EQ(w->grdVendas->model()->rowCount(), 0);
    // The cashbox list is emptied along with the sales, so a cashbox chosen earlier cannot stay
    // behind for the next undo.
    EXPECT_EQ(w->cbCaixa->count(), 0);
    EXPECT_FALSE(w->ckDataInicial->isChecked());
    EXPECT_FALSE(w->ckDataFinal->isChecked());
    EXPECT_EQ(movimentos(), (QVector<bool>{false, false, false, false}));
    // The undo has no sale to work on: nothing is asked.
    {
        TRespostaAutomatica sim(mrYes);
        w->btnCancelar->click();
        // Not even the question appears: with the list closed the click ends before any message.
        EXPECT_TRUE(sim.textos.isEmpty()) << sim.textos.join(QLatin1Char('|')).toStdString();
    }
    // Searching without date filters lists both sales again.
    w->btnBuscar->click();
    // After clearing, neither date box is checked, so the search runs without bounds and finds
    // both sales in their former order.
    EXPECT_EQ(Ids(*w->qrVendas), (QVector<int>{primeira, segunda}));
    w->close();
}

TEST_F(DocumentosVendaTest, BothCancellationWindowsCarryTheirConfigureButtonDisabled)
{
    auto *cancela = new TdfmCancelaDocumento;
    auto *desfaz = new TdfmCancelamentoConferencia;
    // The two windows are of different classes, so they are held as QWidget with their button
    // beside them, and one loop can serve both.
    const std::pair<QWidget *, QPushButton *> janelas[] = {{cancela, cancela->btnConfigurar},
                                                           {desfaz, desfaz->btnConfigurar}};
    for (const auto &[janela, botao] : janelas)
    {
        SCOPED_TRACE(janela->windowTitle().toStdString());
        // Shown first, because a button in a window that is not shown does not count as visible.
        // Its enabled state is then checked separately: present, but not usable.
        janela->show();
        EXPECT_EQ(botao->text(), QStringLiteral("C&onfigurar"));
        EXPECT_TRUE(botao->isVisible());
        EXPECT_FALSE(botao->isEnabled());
        janela->close();
    }
}
