// The title editors, the boleto changes and the monthly batch offscreen: what the editors save and reverse, the
// changes a registered boleto takes (a new due date, a write-off of the open capital) and a batch that keeps
// nothing when it stops.
#include "core/catalogues/uCodigos.h"
#include "core/data/DBQuery.h"
#include "core/uRotinas.h"
#include "core/unPesquisar.h"
#include "finance/tests/TesteFinanceiro.h"
#include "finance/uBoletoMovimento.h"
#include "finance/uFinanceiroUi.h"
#include "finance/unAlteracaoDeBoleto.h"
#include "finance/unFinPagar.h"
#include "finance/unFinPagarAltera.h"
#include "finance/unFinReceber.h"
#include "finance/unFinReceberAltera.h"
#include "finance/unDmFinTitulos.h"
#include "finance/unGeraBoletos.h"
#include "testing/RespostaAutomatica.h"
#include "testing/TestDatabase.h"

#include <QCheckBox>
#include <QComboBox>
#include <QCoreApplication>
#include <QDateEdit>
#include <QDir>
#include <QDoubleSpinBox>
#include <QFrame>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QTableView>
#include <QTableWidget>

#include <gtest/gtest.h>

// Drives the title editors, the lists, the boleto change window and the write-off against a test
// database, then reads the tables back to see what was stored. SetUp leaves two cashboxes, and the
// helpers write titles, settlements and sent boletos straight into the tables, so a test starts
// from a known state without passing through a window. A typical test inserts a title, opens it
// with abreTitulo, calls a button handler while a TRespostaAutomatica collects the messages, and
// compares both the texts and the rows. GeraBoletosTest builds on the same state for the monthly
// batch.
class JanelasFinAlteraTest : public TTesteFinanceiro
{
protected:
    void SetUp() override
    {
        // Comes first because the lines after it already write rows. A skip leaves this SetUp
        // only, so a derived SetUp has to ask IsSkipped() before it goes on.
        KIVO_REQUIRE_DATABASE();
        preparaFinanceiro();
        RegistraJanelasFinanceiro();
        RenovaConexaoAuxiliar();
        // cx belongs to the account conta and outroCaixa to a second account, which lets the tests
        // tell a list filtered by account from one filtered by user.
        cx = caixa(conta);
        outroCaixa = caixa(novaConta(1, QStringLiteral("9876"), false));
        // Gives user 1 the account of outroCaixa, found through the cashbox row. The payable
        // editor lists the cashboxes of the user's accounts, and its test counts on two of them.
        admin->exec(QStringLiteral("INSERT INTO usuario_conta_banco (id_usuario, id_conta_banco, usu_con_ban_padrao) "
                                   "SELECT 1, id_conta_banco, false FROM caixa WHERE id = :c"),
                    {P("c", outroCaixa)});
    }
    // Inserts an unsettled receivable of company 1 for cliente and returns its id. The due date is
    // ten days after the day of the run, so a test compares it with a date worked out from today.
    // An endereco of 0 is stored as NULL, which makes a title without address the default.
    int receber(double valor, const QString &numero, int tipoPagamento = 2, int endereco = 0)
    {
        return inteiro(QStringLiteral("INSERT INTO receber (id_empresa, id_pessoa, id_regra_contabil, "
                                      "id_tipo_pagamento, id_pessoa_endereco, rec_numero, rec_emissao, rec_valor, "
                                      "rec_vencimento) VALUES (1, :p, 101, :tp, NULLIF(:pe, 0), :n, current_date, :v, "
                                      "current_date + 10) RETURNING id"),
                       {P("p", cliente), P("tp", tipoPagamento), P("pe", endereco), P("n", numero), P("v", valor)});
    }
    // A settlement of `pago` through a new credit row in `caixa_`; returns the statement row.
    int quita(int titulo, double pago, int caixa_, char tipo = 'R')
    {
        // Money received enters the cashbox as a credit ('C') and money paid leaves it as a debit
        // ('D'). The reversal tests expect the opposite letter.
        const int e = extrato(caixa_, tipo == 'R' ? 'C' : 'D', pago, QStringLiteral("2026-01-02"));
        // One statement serves both tables: %1 is the table and %2 its column prefix, so 'R' gives
        // receber_aplicado with rec_apl_valor_capital and 'P' gives pagar_aplicado with
        // pag_apl_valor_capital. The capital and the capital paid take the same value, and
        // id_extrato ties the settlement to the cashbox movement that a reversal will look for.
        admin->exec(
            QStringLiteral("INSERT INTO %1_aplicado (id_%1, id_regra_contabil, id_extrato, %2_apl_valor_capital, "
                           "%2_apl_valor_capital_pago, %2_apl_data_quitacao) VALUES (:t, 101, :e, :v, :v, "
                           "'2026-01-02')")
                .arg(tipo == 'R' ? QStringLiteral("receber") : QStringLiteral("pagar"),
                     tipo == 'R' ? QStringLiteral("rec") : QStringLiteral("pag")),
            {P("t", titulo), P("e", e), P("v", pago)});
        return e;
    }
    // A boleto of receivable `r` already sent in a remittance file.
    int boletoEnviado(int r)
    {
        // The remittance file name in bol_numero_remessa is what makes the boleto count as sent;
        // the change window test leaves it out for the title it expects not to see. The value is
        // 100 whatever the title is worth.
        const int b =
            inteiro(QStringLiteral("INSERT INTO boleto (id_receber, bol_valor, bol_nosso_numero, "
                                   "bol_numero_remessa, bol_linha_digitavel, bol_juros) VALUES (:r, 100, "
                                   "'09/00000000101-P', 'cb271201.rem', '23790000000000000000000000000000000', "
                                   "2) RETURNING id"),
                    {P("r", r)});
        // Title and boleto point at each other. The boleto's id exists only after its insert, so
        // the title's side of the link takes a second statement; the tests reach the current
        // boleto through receber.id_boleto.
        admin->exec(QStringLiteral("UPDATE receber SET id_boleto = :b WHERE id = :r"), {P("b", b), P("r", r)});
        return b;
    }
    void fotografa(QWidget *w, const QString &nome)
    {
        // The size is fixed and the pending events are run before the grab, so that the layout has
        // settled at 1366 by 768 when the picture is taken.
        w->resize(1366, 768);
        w->show();
        QCoreApplication::processEvents();
        // Saving does not create directories, so the folder must exist or the expectation on
        // save() fails.
        QDir().mkpath(QStringLiteral("/tmp/shots-fin30c"));
        EXPECT_TRUE(w->grab().save(QStringLiteral("/tmp/shots-fin30c/%1.png").arg(nome)));
    }
    // The tick is the check state of the item in column 0. item() returns null for a cell without
    // an item, so the row must already be loaded.
    void marca(QTableWidget *g, int linha) { g->item(linha, 0)->setCheckState(Qt::Checked); }
    int cx = 0, outroCaixa = 0;
};

// ---- receivable and payable editors -------------------------------------------------------------------------

TEST_F(JanelasFinAlteraTest, ReceivableEditorValidatesThenSavesANewTitleWithoutAddress)
{
    auto *w = new TdfmFinReceberAltera;
    // Id 0 opens the editor on a title not stored yet. The accounting rule is proposed at once,
    // which is why the refusal below does not ask for it.
    w->abreTitulo(0);
    EXPECT_EQ(w->edRegra->text(), QStringLiteral("101"));
    {
        // The block limits the answerer to one click, so textos can be compared whole: a single
        // message names the three missing fields together, and no success message follows it.
        TRespostaAutomatica ok;
        w->btnSalvarClick();
        EXPECT_EQ(ok.textos, QStringList{QStringLiteral("As informações abaixo não foram informadas: \r\rNumero do "
                                                        "lançamento não informado;\rPessoa não informada;\rValor do "
                                                        "titulo deve ser maior ou igual á R$ 00,01;\r")});
    }
    // The save goes by id_pessoa and not by the text of edPessoa, which this test leaves alone.
    w->id_pessoa = cliente;
    w->edNumero->setText(QStringLiteral("M/1"));
    w->edValor->setValue(75.5);
    w->dtVencimento->setDate(QDate(2026, 5, 10));
    w->cmbTipoPagamento->setCurrentIndex(w->cmbTipoPagamento->findData(2));
    {
        TRespostaAutomatica ok;
        w->btnSalvarClick();
        EXPECT_EQ(ok.textos, QStringList{QStringLiteral("Registro salvo com sucesso!")});
    }
    // The value is read as text to compare the stored decimals exactly: 75.5 typed comes back as
    // 75.50, with no floating point in between.
    const TDBResult r = admin->exec(QStringLiteral("SELECT id_empresa, id_pessoa, rec_valor::text, rec_vencimento, "
                                                   "id_pessoa_endereco IS NULL, rec_inativo, id_regra_contabil FROM "
                                                   "receber WHERE rec_numero = 'M/1'"));
    // An ASSERT rather than an EXPECT, since the lines below index the first row and must not run
    // without it.
    ASSERT_EQ(r.rows.size(), 1);
    EXPECT_EQ(r.rows[0][0].toInt(), 1);
    EXPECT_EQ(r.rows[0][1].toInt(), cliente);
    EXPECT_EQ(r.rows[0][2].toString(), QStringLiteral("75.50"));
    EXPECT_EQ(r.rows[0][3].toDate(), QDate(2026, 5, 10));
    EXPECT_TRUE(r.rows[0][4].toBool()) << "a new title keeps no address";
    EXPECT_FALSE(r.rows[0][5].toBool());
    EXPECT_EQ(r.rows[0][6].toInt(), 101);
    EXPECT_GT(w->titulo.id, 0) << "the window stays on the saved title";
    w->close();
}

TEST_F(JanelasFinAlteraTest, SavingAnExistingTitleTakesTheNewPersonAndTheMainAddress)
{
    // The title starts without an address, so the one found after the save can only come from the
    // new person. That person has a single address, enderecoOutro.
    const int t = receber(40, QStringLiteral("E/1"));
    const int outro = pessoa(QStringLiteral("OUTRO CLIENTE"));
    const int enderecoOutro = endereco(outro, 2001);
    TdfmFinReceberAltera w;
    w.abreTitulo(t);
    EXPECT_EQ(w.edPessoa->text(), QStringLiteral("CLIENTE DA LOJA"));
    EXPECT_FALSE(w.pagina->isTabVisible(w.pagina->indexOf(w.tabCheque)));
    EXPECT_TRUE(w.pagina->isTabVisible(w.pagina->indexOf(w.tabBoleto))) << "on account shows the boleto page";
    w.id_pessoa = outro;
    w.edPessoa->setText(QStringLiteral("OUTRO CLIENTE"));
    // Has to exist before the click, as the save ends in a message that must be answered for the
    // test to go on.
    TRespostaAutomatica ok;
    w.btnSalvarClick();
    EXPECT_EQ(inteiro(QStringLiteral("SELECT id_pessoa FROM receber WHERE id = :t"), {P("t", t)}), outro);
    EXPECT_EQ(inteiro(QStringLiteral("SELECT id_pessoa_endereco FROM receber WHERE id = :t"), {P("t", t)}),
              enderecoOutro);
}

TEST_F(JanelasFinAlteraTest, AddressChosenIsWrittenAtOnceOnlyForASavedTitle)
{
    const int t = receber(40, QStringLiteral("A/1"));
    // exibe is a static hook shared by the search windows. The original is kept and put back,
    // otherwise later tests in the same process would get this canned answer.
    const auto exibeOriginal = TdfmPesquisar::exibe;
    TdfmPesquisar::exibe = [this](TdfmPesquisar *p) {
        // Plays the clerk's part without showing the dialog: the chosen code is filled in and the
        // dialog is marked as accepted, the two things a real choice would leave behind.
        p->CodigoSelecionado = QString::number(enderecoCliente);
        p->setResult(QDialog::Accepted);
        return int(QDialog::Accepted);
    };
    TdfmFinReceberAltera w;
    w.abreTitulo(t);
    w.btnEndereco->click();
    EXPECT_EQ(inteiro(QStringLiteral("SELECT id_pessoa_endereco FROM receber WHERE id = :t"), {P("t", t)}),
              enderecoCliente)
        << "written without the save";

    // A title with id 0 has no row to update, so its address can only wait in
    // titulo.idPessoaEndereco. The count taken here shows that the button did not insert a title
    // to hold it.
    const int antes = inteiro(QStringLiteral("SELECT count(*) FROM receber"));
    TdfmFinReceberAltera novo;
    novo.abreTitulo(0);
    novo.btnEndereco->click();
    // Put back only after the second editor's click has used it.
    TdfmPesquisar::exibe = exibeOriginal;
    EXPECT_EQ(novo.titulo.idPessoaEndereco, enderecoCliente) << "kept for the save";
    EXPECT_EQ(inteiro(QStringLiteral("SELECT count(*) FROM receber")), antes);
}

TEST_F(JanelasFinAlteraTest, AddressPageShowsTheTitlesAddressFieldByField)
{
    admin->exec(QStringLiteral("UPDATE pessoa_endereco SET pes_end_endereco = 'RUA DAS FLORES', pes_end_numero = '12', "
                               "pes_end_bairro = 'CENTRO' WHERE id = :e"),
                {P("e", enderecoCliente)});
    const int t = receber(40, QStringLiteral("E/1"), 2, enderecoCliente);
    // The address comes as one text with a "label: value" pair on each line. A field without value
    // keeps its label, as the complement does here, so the position of a line does not depend on
    // what is filled in.
    const QStringList linhas = EnderecoTitulo(t).split(QLatin1Char('\n'));
    // Guards the fixed indexes below: with fewer lines they would read past the end of the list.
    ASSERT_EQ(linhas.size(), 10);
    EXPECT_EQ(linhas[0], QStringLiteral("Bairro: CENTRO"));
    EXPECT_EQ(linhas[2], QStringLiteral("Complemento: "));
    EXPECT_EQ(linhas[3], QStringLiteral("Endereço: RUA DAS FLORES"));
    EXPECT_EQ(linhas[4], QStringLiteral("Número: 12"));

    TdfmFinReceberAltera w;
    w.abreTitulo(t);
    EXPECT_TRUE(w.lblEndereco->text().contains(QStringLiteral("Endereço: RUA DAS FLORES")));
    // A title without an address shows the labels alone.
    EXPECT_EQ(EnderecoTitulo(receber(40, QStringLiteral("E/2"))).split(QLatin1Char('\n'))[0],
              QStringLiteral("Bairro: "));
}

TEST_F(JanelasFinAlteraTest, ChequePageFollowsThePaymentTypeAndSavesTheCheque)
{
    const int t = receber(30, QStringLiteral("C/1"), 5);
    TdfmFinReceberAltera w;
    w.abreTitulo(t);
    // The stored payment type decides the pages on opening: this title gets the cheque page and
    // loses the boleto page, the reverse of the on-account title in the earlier test.
    EXPECT_TRUE(w.pagina->isTabVisible(w.pagina->indexOf(w.tabCheque)));
    EXPECT_FALSE(w.pagina->isTabVisible(w.pagina->indexOf(w.tabBoleto)));
    EXPECT_EQ(w.pagina->currentWidget(), w.tabCheque);
    // The pages follow the name of the payment type. Hiding the cheque page while it is the
    // current one must also move the selection, here to the boleto page.
    w.mudaTipoPagamento(QStringLiteral("CARTEIRA"));
    EXPECT_FALSE(w.pagina->isTabVisible(w.pagina->indexOf(w.tabCheque)));
    EXPECT_EQ(w.pagina->currentWidget(), w.tabBoleto);
    // Back to the cheque type, so that the save below runs with the cheque page in force.
    w.mudaTipoPagamento(QStringLiteral("CHEQUE"));

    // This address ends up on the cheque row: the query at the end reads it from cheque and not
    // from receber.
    w.id_pessoa_endereco = enderecoCliente;
    w.edChNumero->setText(QStringLiteral("000123"));
    w.edChBanco->setText(QStringLiteral("001"));
    // setText() does not emit textEdited, the signal QLineEdit sends for typing, so the test marks
    // the cheque as changed by itself.
    w.titulo.cheque.alterado = true;
    TRespostaAutomatica ok;
    w.btnSalvarClick();
    // Joining through receber.id_cheque proves that the title was linked to the new cheque. In SQL
    // a NULL in any part makes the whole concatenation NULL, so a match shows that the three
    // fields were stored.
    EXPECT_EQ(texto(QStringLiteral("SELECT c.che_numero || '/' || c.che_banco || '/' || c.id_pessoa_endereco FROM "
                                   "receber r JOIN cheque c ON c.id = r.id_cheque WHERE r.id = :t"),
                    {P("t", t)}),
              QStringLiteral("000123/001/%1").arg(enderecoCliente));
}

TEST_F(JanelasFinAlteraTest, ReversalIntoAnotherCashboxAsksAndIsUndone)
{
    const int t = receber(100, QStringLiteral("R/1"));
    const int e = quita(t, 100, cx);
    // On the heap because a successful reversal closes and deletes the editor, as checked below.
    // An editor on the stack must not be deleted that way.
    auto *w = new TdfmFinReceberAltera;
    w->abreTitulo(t);
    ASSERT_EQ(w->grdQuitacao->rowCount(), 1);
    {
        TRespostaAutomatica ok;
        w->btnEstornarClick();
        EXPECT_EQ(ok.textos, QStringList{QStringLiteral("Não foi selecionado nenhum registro para extorno!")});
    }
    // With a row ticked the same button no longer refuses but opens the cashbox panel. The
    // reversal itself waits for btnConfirmaClick, so a reversal takes two steps.
    marca(w->grdQuitacao, 0);
    w->btnEstornarClick();
    // The window has not been shown yet, so isVisible() would be false whatever the panel's state.
    // isVisibleTo(w) asks whether it would show along with the window.
    EXPECT_TRUE(w->pnlCaixa->isVisibleTo(w));
    // outroCaixa is open too but belongs to another account, so it must not be offered here. The
    // payable editor follows a different rule and offers both.
    ASSERT_EQ(w->cmbCaixa->count(), 1) << "the open cashboxes of the settlement's account";
    EXPECT_EQ(w->cmbCaixa->currentData().toInt(), cx);
    fotografa(w, QStringLiteral("TdfmFinReceberAltera"));
    // A QPointer turns null when its object is destroyed, so the deletion can be tested without
    // touching freed memory.
    QPointer<TdfmFinReceberAltera> vivo = w;
    {
        TRespostaAutomatica ok;
        w->btnConfirmaClick();
        EXPECT_EQ(ok.textos, QStringList{QStringLiteral("Estorno realizado com sucesso!")});
    }
    // No event loop runs in the test, so a deletion put off with deleteLater() would stay pending.
    // Sending the DeferredDelete events by hand carries it out now.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(vivo.isNull()) << "a reversal closes the editor";
    // The original credit stays in the statement. The reversal is a new row with the opposite
    // type, the same value and the same cashbox, tied to the first by id_extrato_exclusao: C
    // 100.00 is answered by D 100.00.
    EXPECT_EQ(texto(QStringLiteral("SELECT ext_tipo_movimento || ext_valor::text || '/' || id_caixa FROM extrato WHERE "
                                   "id_extrato_exclusao = :e"),
                    {P("e", e)}),
              QStringLiteral("D100.00/%1").arg(cx));

    // Reversed rows come after the live ones, marked; undoing deletes the reversal.
    quita(t, 100, cx);
    TdfmFinReceberAltera w2;
    w2.abreTitulo(t);
    // The title now has the reversed settlement and a live one made after it. The live one takes
    // row 0 and the reversed one row 1, although it is the older.
    ASSERT_EQ(w2.grdQuitacao->rowCount(), 2);
    EXPECT_EQ(w2.grdQuitacao->item(1, 6)->text(), QStringLiteral("DINHEIRO (CANCELADO/ESTORNADO)"));
    EXPECT_FALSE(w2.grdQuitacao->item(1, 5)->text().isEmpty()) << "the reversal's account";
    // The tick is on the reversed row, which the two buttons treat in opposite ways: it cannot be
    // reversed a second time, but its reversal can be undone.
    marca(w2.grdQuitacao, 1);
    {
        TRespostaAutomatica ok;
        w2.btnEstornarClick();
        EXPECT_TRUE(ok.textos.value(0).startsWith(QStringLiteral("Há registros inválidos selecionados")));
    }
    {
        TRespostaAutomatica ok;
        w2.btnDesfazerClick();
        EXPECT_EQ(ok.textos, QStringList{QStringLiteral("Estorno cancelado com sucesso.")});
    }
    // Undoing removes the reversing row altogether rather than adding a third movement.
    EXPECT_EQ(inteiro(QStringLiteral("SELECT count(*) FROM extrato WHERE id_extrato_exclusao = :e"), {P("e", e)}), 0);
    // Both settlements are live again: the first lost its exclusion date with the undoing and the
    // second never had one.
    EXPECT_EQ(inteiro(QStringLiteral("SELECT count(*) FROM receber_aplicado WHERE id_receber = :t AND "
                                     "rec_apl_data_exclusao IS NULL"),
                      {P("t", t)}),
              2);
}

TEST_F(JanelasFinAlteraTest, SettlementsOfOnePaymentTickedTogetherAreReversedOnce)
{
    const int t = receber(100, QStringLiteral("R/3"));
    const int e = quita(t, 60, cx);
    // A second settlement on the same statement row. The grid shows two lines, 60 and 40, but one
    // payment stands behind them.
    admin->exec(QStringLiteral("INSERT INTO receber_aplicado (id_receber, id_regra_contabil, id_extrato, "
                               "rec_apl_valor_capital, rec_apl_valor_capital_pago) VALUES (:t, 101, :e, 40, 40)"),
                {P("t", t), P("e", e)});
    auto *w = new TdfmFinReceberAltera;
    w->abreTitulo(t);
    ASSERT_EQ(w->grdQuitacao->rowCount(), 2);
    marca(w->grdQuitacao, 0);
    marca(w->grdQuitacao, 1);
    w->btnEstornarClick();
    TRespostaAutomatica ok;
    w->btnConfirmaClick();
    EXPECT_EQ(ok.textos, QStringList{QStringLiteral("Estorno realizado com sucesso!")});
    // The reversal goes by payment and not by ticked line. Taken line by line, the same statement
    // row would be reversed twice and the cashbox debited twice; instead there is one reversing
    // row, and both settlements get their exclusion date.
    EXPECT_EQ(inteiro(QStringLiteral("SELECT count(*) FROM extrato WHERE id_extrato_exclusao = :e"), {P("e", e)}), 1);
    EXPECT_EQ(inteiro(QStringLiteral("SELECT count(*) FROM receber_aplicado WHERE id_extrato = :e AND "
                                     "rec_apl_data_exclusao IS NOT NULL"),
                      {P("e", e)}),
              2);
}

TEST_F(JanelasFinAlteraTest, ReversalIntoAnotherCashboxIsAskedFirst)
{
    const int t = receber(100, QStringLiteral("R/2"));
    // Paid in a cashbox since closed; the account's open one is another.
    const int e = quita(t, 100, cx);
    // With cx closed, the cashbox opened next is the only open one of the account, so the reversal
    // can only go to a cashbox other than the one that took the payment.
    fecha(cx);
    const int segundo = caixa(conta);
    TdfmFinReceberAltera w;
    w.abreTitulo(t);
    marca(w.grdQuitacao, 0);
    w.btnEstornarClick();
    ASSERT_EQ(w.cmbCaixa->count(), 1);
    // findData() gives -1 for a cashbox that is not listed and the combo is then left without a
    // selection, which the next line catches before the confirmation.
    w.cmbCaixa->setCurrentIndex(w.cmbCaixa->findData(segundo));
    ASSERT_GE(w.cmbCaixa->currentIndex(), 0);
    // Answers No to the question. As textos holds just that question, the handler stopped there
    // and did not go on to the success message.
    TRespostaAutomatica nao(mrNo);
    w.btnConfirmaClick();
    EXPECT_EQ(nao.textos, QStringList{QStringLiteral("Caixa de estorno informado é diferente do baixado, deseja "
                                                     "continuar?")});
    EXPECT_EQ(nao.titulos, QStringList{QStringLiteral("Caixas divergentes!")});
    // Refusing must leave the statement as it was.
    EXPECT_EQ(inteiro(QStringLiteral("SELECT count(*) FROM extrato WHERE id_extrato_exclusao = :e"), {P("e", e)}), 0);
}

TEST_F(JanelasFinAlteraTest, BoletoPageReprocessesTheBoletoAndANewBoletoNeedsItsAccount)
{
    const int t = receber(100, QStringLiteral("B/1"), 7);
    const int b = boletoEnviado(t);
    TdfmFinReceberAltera w;
    w.abreTitulo(t);
    EXPECT_EQ(w.edNossoNumero->text(), QStringLiteral("09/00000000101-P"));
    EXPECT_TRUE(w.edBolNumero->isReadOnly()) << "a boleto made keeps what the bank registered";
    EXPECT_FALSE(w.edInstrucao[0]->isReadOnly());
    w.pagina->setCurrentWidget(w.tabBoleto);
    fotografa(&w, QStringLiteral("TdfmFinReceberAltera-boleto"));
    EXPECT_EQ(w.cmbTipoPagamento->currentText(), QStringLiteral("BOLETO")) << "a type the screen does not offer stays";
    EXPECT_EQ(w.edRemessa->text(), QStringLiteral("cb271201.rem"));
    {
        TRespostaAutomatica sim(mrYes);
        // Message 0 is the confirmation, answered Yes, and message 1 the result. value(1) yields
        // an empty string if the second message never came, so the test fails instead of reading
        // out of range.
        w.btnReprocessarClick();
        EXPECT_EQ(sim.textos.value(1), QStringLiteral("Processo efetuado com sucesso."));
    }
    // The file name moves from one column to the other: the coalesce turns the emptied
    // bol_numero_remessa into '-', and the old name follows it, giving "-cb271201.rem".
    EXPECT_EQ(texto(QStringLiteral("SELECT coalesce(bol_numero_remessa, '-') || bol_retirado_remessa_nome_arquivo FROM "
                                   "boleto WHERE id = :b"),
                    {P("b", b)}),
              QStringLiteral("-cb271201.rem"));
    // Asked again, the clerk is told it is in no file; the file it left stays recorded.
    {
        TRespostaAutomatica sim(mrYes);
        // bol_numero_remessa is already NULL at this point. Copying it across again would wipe the
        // recorded name, so this second run must change nothing.
        w.btnReprocessarClick();
        EXPECT_EQ(sim.textos.value(1), QStringLiteral("Este boleto não está em nenhum arquivo de remessa: ele já está "
                                                      "disponível para um novo arquivo de remessa."));
    }
    EXPECT_EQ(texto(QStringLiteral("SELECT bol_retirado_remessa_nome_arquivo FROM boleto WHERE id = :b"), {P("b", b)}),
              QStringLiteral("cb271201.rem"));

    // A title without boleto: typing on the boleto page starts one, which needs its account and protest days.
    const int semBoleto = receber(20, QStringLiteral("B/2"), 2);
    TdfmFinReceberAltera w2;
    w2.abreTitulo(semBoleto);
    w2.edInstrucao[0]->setText(QStringLiteral("NÃO RECEBER APÓS O VENCIMENTO"));
    // Marks the boleto as changed by hand, as for the cheque, since the text above was set by code
    // and not typed.
    w2.titulo.boleto.alterado = true;
    {
        // Once the boleto is marked as changed, the save checks the boleto's fields as well as the
        // title's. The title is complete, so the message names just the two boleto fields.
        TRespostaAutomatica ok;
        w2.btnSalvarClick();
        EXPECT_EQ(ok.textos,
                  QStringList{QStringLiteral("As informações abaixo não foram informadas: \r\rConta Boleto não "
                                             "informado;\rDias Protestos não informado;\r")});
    }

    // The account chosen proposes its charges; the save writes the boleto with its issuer and names the title.
    const int contaBoleto =
        inteiro(QStringLiteral("INSERT INTO conta_banco_boleto (id_conta_banco, con_ban_bol_descricao, "
                               "con_ban_bol_cedente, con_ban_bol_agencia, con_ban_bol_conta, "
                               "con_ban_bol_carteira, con_ban_bol_local_pagamento, "
                               "con_ban_bol_multa, con_ban_bol_juros, con_ban_bol_dias_protesto) "
                               "VALUES (:c, 'CARTEIRA 09', '6580', '2949', '6580', '09', "
                               "'PAGÁVEL EM QUALQUER BANCO', 2, 3, 5) RETURNING id"),
                {P("c", conta)});
    const auto exibeOriginal = TdfmPesquisar::exibe;
    TdfmPesquisar::exibe = [contaBoleto](TdfmPesquisar *p) {
        p->CodigoSelecionado = QString::number(contaBoleto);
        p->setResult(QDialog::Accepted);
        return int(QDialog::Accepted);
    };
    w2.btnConta->click();
    TdfmPesquisar::exibe = exibeOriginal;
    // The days and the interest come from the account row inserted above (5 and 3). Neither was
    // typed, which shows that choosing the account filled them in.
    EXPECT_EQ(w2.edDias->text(), QStringLiteral("5"));
    EXPECT_DOUBLE_EQ(w2.edJuros->value(), 3);
    w2.edBolValor->setValue(20);
    TRespostaAutomatica salvo;
    w2.btnSalvarClick();
    EXPECT_EQ(salvo.textos, QStringList{QStringLiteral("Registro salvo com sucesso!")});
    // Reads the boleto through the title's id_boleto and also prints its id_receber, so both sides
    // of the link are checked. The issuer and the charges must come from the chosen account, and
    // the instruction typed before the account was chosen must have survived the choice.
    EXPECT_EQ(
        texto(QStringLiteral("SELECT b.id_conta_banco_boleto || '/' || b.bol_cedente || '/' || b.bol_dias_protesto "
                             "|| '/' || b.bol_juros || '/' || b.id_receber || '/' || b.bol_instrucao1 FROM "
                             "receber r JOIN boleto b ON b.id = r.id_boleto WHERE r.id = :t"),
              {P("t", semBoleto)}),
        QStringLiteral("%1/6580/5/3.00/%2/NÃO RECEBER APÓS O VENCIMENTO").arg(contaBoleto).arg(semBoleto));
}

TEST_F(JanelasFinAlteraTest, PayableEditorSavesAManualPayableAndReversesIntoTheUsersCashbox)
{
    const int fornecedor = pessoa(QStringLiteral("FORNECEDOR"));
    auto *w = new TdfmFinPagarAltera;
    w->abreTitulo(0);
    // A payable has fewer choices than a receivable: one payment type, and neither the boleto page
    // nor the address page.
    EXPECT_EQ(w->cmbTipoPagamento->count(), 1) << "only CARTEIRA";
    EXPECT_FALSE(w->pagina->isTabVisible(w->pagina->indexOf(w->tabBoleto)));
    EXPECT_FALSE(w->pagina->isTabVisible(w->pagina->indexOf(w->tabEndereco)));
    {
        // The single payment type is listed but not preselected, so it is reported as missing
        // until setCurrentIndex(0) below picks it. The value and the number are not in this
        // message, unlike the receivable's.
        TRespostaAutomatica ok;
        w->btnSalvarClick();
        EXPECT_EQ(ok.textos, QStringList{QStringLiteral("As informações abaixo não foram informadas: \r\rTipo de "
                                                        "Pagamento não informado;\rPessoa não informada;\r")});
    }
    w->id_pessoa = fornecedor;
    w->cmbTipoPagamento->setCurrentIndex(0);
    w->edNumero->setText(QStringLiteral("NF77"));
    w->edValor->setValue(80);
    {
        TRespostaAutomatica ok;
        w->btnSalvarClick();
        EXPECT_EQ(ok.textos, QStringList{QStringLiteral("Registro salvo com sucesso!")});
    }
    // The condition carries the values expected, including the supplier, the proposed rule and the
    // payment type, so finding the row is itself the check of the save.
    const int p = inteiro(QStringLiteral("SELECT id FROM pagar WHERE pag_numero = 'NF77' AND id_pessoa = :f AND "
                                         "id_regra_contabil = 101 AND id_tipo_pagamento = 2"),
                          {P("f", fornecedor)});
    const int e = quita(p, 80, cx, 'P');
    // The settlement was written straight into the table, so the editor has to load the title
    // again to show it.
    w->abreTitulo(p);
    ASSERT_EQ(w->grdQuitacao->rowCount(), 1);
    EXPECT_EQ(w->cmbCaixa->count(), 2) << "the open cashboxes of the user's accounts of the company";
    marca(w->grdQuitacao, 0);
    w->btnEstornarClick();
    // Two cashboxes are offered, so the one the payment left from is picked by its id and not by
    // its position.
    w->cmbCaixa->setCurrentIndex(w->cmbCaixa->findData(cx));
    fotografa(w, QStringLiteral("TdfmFinPagarAltera"));
    {
        TRespostaAutomatica ok;
        w->btnConfirmaClick();
        EXPECT_EQ(ok.textos, QStringList{QStringLiteral("Estorno realizado com sucesso!")});
    }
    // The payment was a debit, so its reversal is a credit of the same 80.00: the money goes back
    // into the cashbox.
    EXPECT_EQ(texto(QStringLiteral("SELECT ext_tipo_movimento || ext_valor::text FROM extrato WHERE "
                                   "id_extrato_exclusao = :e"),
                    {P("e", e)}),
              QStringLiteral("C80.00"));
}

TEST_F(JanelasFinAlteraTest, PayableOfAGoodsEntryPaidOnTheSpotIsNotReversedFromTheEditor)
{
    // The sales text is told whatever the conference setting says.
    admin->exec(QStringLiteral("INSERT INTO parametro (id, par_empresa, par_grupo, par_nome, par_tipo, par_valor) "
                               "VALUES (29, true, 'VENDAS', 'CONFERE VENDA', 'L', 'True') ON CONFLICT (id) DO UPDATE "
                               "SET par_empresa = true"));
    // Clears the company's own value first, so that the insert below leaves exactly one row for
    // the parameter.
    admin->exec(QStringLiteral("DELETE FROM empresa_parametro WHERE id_parametro = 29"));
    admin->exec(QStringLiteral("INSERT INTO empresa_parametro (id, id_parametro, id_empresa, emp_par_valor) VALUES "
                               "((SELECT coalesce(max(id), 0) + 1 FROM empresa_parametro), 29, :e, 'True')"),
                {P("e", dm->getEmpresa())});
    // A goods entry paid in cash, conferred: its posting settles the payable from the user's open cashbox.
    const int entrada = documento(kOperacaoEntradaManual, 88, true, 0);
    // No payable is inserted by the test: the instalment of the goods entry produces it together
    // with its settlement, and the queries below find both from the document.
    parcela(entrada, 1, kPagamentoDinheiro, 40);
    // Goes from the document to its instalment and from there to the payable. This link to a
    // document is what the manual payable of the previous test does not have.
    const int g = inteiro(QStringLiteral("SELECT g.id FROM pagar g JOIN documento_parcela dp ON dp.id = "
                                         "g.id_documento_parcela WHERE dp.id_documento = :d"),
                          {P("d", entrada)});
    const int e = inteiro(QStringLiteral("SELECT id_extrato FROM pagar_aplicado WHERE id_pagar = :g"), {P("g", g)});
    auto *w = new TdfmFinPagarAltera;
    w->abreTitulo(g);
    ASSERT_EQ(w->grdQuitacao->rowCount(), 1);
    marca(w->grdQuitacao, 0);
    w->btnEstornarClick();
    w->cmbCaixa->setCurrentIndex(w->cmbCaixa->findData(cx));
    {
        TRespostaAutomatica ok;
        w->btnConfirmaClick();
        EXPECT_EQ(ok.textos, QStringList{QStringLiteral("Venda a vísta, não é possível realizar o estorno desse "
                                                        "pagamento. Favor realizar o cancelamento da venda.")});
    }
    // The refusal comes after the cashbox was chosen and confirmed, so it must be shown that no
    // reversing row was written and that the settlement is still live.
    EXPECT_EQ(inteiro(QStringLiteral("SELECT count(*) FROM extrato WHERE id_extrato_exclusao = :e"), {P("e", e)}), 0);
    EXPECT_EQ(inteiro(QStringLiteral("SELECT count(*) FROM pagar_aplicado WHERE id_pagar = :g AND "
                                     "pag_apl_data_exclusao IS NULL"),
                      {P("g", g)}),
              1);
    // The reversal did not go through, so the test closes the editor itself.
    w->close();
}

TEST_F(JanelasFinAlteraTest, ListsOpenTheirEditorsOnTheChosenTitleOrANewOne)
{
    const int t = receber(40, QStringLiteral("L/1"));
    TdfmFinReceber lista;
    {
        TRespostaAutomatica ok;
        // Without a current row the handler returns null after its message, so a caller must check
        // the result before using it.
        EXPECT_EQ(lista.btnAlterarClick(), nullptr);
        EXPECT_EQ(ok.textos, QStringList{QStringLiteral("Selecione um registro.")});
    }
    lista.btnBuscarClick();
    // The search fills the grid; the test then sets the current row explicitly, as the editor
    // opens on the title of that row.
    lista.grdFinanceiro->setCurrentIndex(lista.grdFinanceiro->model()->index(0, 0));
    // Held by QPointer because the editor lives on its own once opened and may be gone after
    // close().
    QPointer<TdfmFinTituloAltera> editor = lista.btnAlterarClick();
    ASSERT_FALSE(editor.isNull());
    EXPECT_EQ(editor->tipo, 'R');
    EXPECT_EQ(editor->titulo.id, t);
    EXPECT_EQ(editor->edNumero->text(), QStringLiteral("L/1"));
    EXPECT_TRUE(editor->edValor->isEnabled()) << "the master user may change the protected fields";
    EXPECT_FALSE(editor->edExclusao->isEnabled());
    editor->close();

    // A new title starts from defaults rather than from the row selected in the list: id 0, parcel
    // 1, and the boleto page in front, as fits its proposed payment type.
    QPointer<TdfmFinTituloAltera> novo = lista.btnNovoClick();
    ASSERT_FALSE(novo.isNull());
    EXPECT_EQ(novo->titulo.id, 0);
    EXPECT_EQ(novo->cmbTipoPagamento->currentText(), QStringLiteral("CARTEIRA"));
    EXPECT_EQ(novo->edParcela->text(), QStringLiteral("1"));
    EXPECT_EQ(novo->pagina->currentWidget(), novo->tabBoleto);
    novo->close();

    TdfmFinPagar pagar;
    // The button returns the editor it opened. While that one is still open with a new payable, a
    // second press returns the same pointer, so the entry in progress is not doubled.
    QPointer<TdfmFinTituloAltera> editorPagar = pagar.btnNovoClick();
    ASSERT_FALSE(editorPagar.isNull());
    EXPECT_EQ(editorPagar->tipo, 'P');
    EXPECT_EQ(editorPagar->windowTitle(), QStringLiteral("..:: | Manutenção Financeiro à Pagar | ::.."));
    EXPECT_EQ(pagar.btnNovoClick(), editorPagar.data()) << "a payable being entered is brought back";
    editorPagar->close();
}

// ---- boleto changes ---------------------------------------------------------------------------------------------

TEST_F(JanelasFinAlteraTest, DueDateChangeGivesANewBoletoWithTheSameNossoNumero)
{
    const int t = receber(100, QStringLiteral("V/1"), 7);
    // The old id is kept because the title will point at another boleto afterwards, and both rows
    // are checked.
    const int antigo = boletoEnviado(t);
    ASSERT_FALSE(AlteraVencimentoBoleto(t, QDate(2026, 9, 15)).recusado());
    // Starts from the title and follows id_boleto, so the row read is the boleto now in force.
    const TDBResult r = admin->exec(
        QStringLiteral("SELECT b.id, b.bol_nosso_numero, b.bol_tipo_movimento, b.bol_instrucao_de_movimento, "
                       "coalesce(b.bol_gerar_remessa, false), b.bol_numero_remessa IS NULL, b.bol_vencimento, "
                       "r.rec_vencimento, b.id_receber, b.bol_linha_digitavel IS NULL FROM receber r JOIN boleto b ON "
                       "b.id = r.id_boleto WHERE r.id = :t"),
        {P("t", t)});
    ASSERT_EQ(r.rows.size(), 1);
    const auto &n = r.rows[0];
    EXPECT_NE(n[0].toInt(), antigo);
    EXPECT_EQ(n[1].toString(), QStringLiteral("09/00000000101-P"));
    // Both boleto changes store movement type 5. The instruction tells them apart: 19 here, 23 in
    // the write-off test.
    EXPECT_EQ(n[2].toInt(), 5);
    EXPECT_EQ(n[3].toInt(), 19);
    EXPECT_FALSE(n[4].toBool()) << "not marked for remittance";
    EXPECT_TRUE(n[5].toBool());
    // The date is changed in two places, the boleto and the title, and they have to agree.
    EXPECT_EQ(n[6].toDate(), QDate(2026, 9, 15));
    EXPECT_EQ(n[7].toDate(), QDate(2026, 9, 15));
    EXPECT_EQ(n[8].toInt(), t);
    EXPECT_TRUE(n[9].toBool()) << "the new due date makes a new line, written when it is numbered";
    // The replaced boleto is not deleted: its row stays and is flagged as changed, so two rows
    // share one nosso número and the title's id_boleto says which is current.
    EXPECT_TRUE(admin->exec(QStringLiteral("SELECT bol_alterado FROM boleto WHERE id = :b"), {P("b", antigo)})
                    .rows[0][0]
                    .toBool());
}

TEST_F(JanelasFinAlteraTest, WriteOffSettlesOnlyTheOpenCapitalInACashboxOfTheTitlesCompany)
{
    const int t = receber(100, QStringLiteral("W/1"), 7);
    const int b = boletoEnviado(t);
    // 30 of the 100 are paid beforehand, so the write-off has 70 left to settle.
    quita(t, 30, cx);
    ASSERT_FALSE(BaixaBoleto(t).recusado());
    // Unlike the due date change, a write-off makes no new boleto: the movement, the instruction
    // and the flag are set on the row that was sent.
    EXPECT_EQ(texto(QStringLiteral("SELECT bol_tipo_movimento || '/' || bol_instrucao_de_movimento || '/' || "
                                   "bol_alterado FROM boleto WHERE id = :b"),
                    {P("b", b)}),
              QStringLiteral("5/23/true"));
    // Listed in order of creation: the earlier 30.00 is untouched and the write-off adds 100 - 30
    // = 70.00. Settling the full value would have shown 100.00 in second place.
    EXPECT_EQ(texto(QStringLiteral("SELECT string_agg(rec_apl_valor_capital_pago::text, ',' ORDER BY id) FROM "
                                   "receber_aplicado WHERE id_receber = :t"),
                    {P("t", t)}),
              QStringLiteral("30.00,70.00"));
    // The last settlement has its own movement in the statement, a credit of 70.00, so the cashbox
    // records what the title does.
    EXPECT_EQ(
        texto(QStringLiteral("SELECT e.ext_tipo_movimento || e.ext_valor::text || '/' || e.id_tipo_pagamento FROM "
                             "receber_aplicado a JOIN extrato e ON e.id = a.id_extrato WHERE a.id_receber = :t "
                             "ORDER BY a.id DESC LIMIT 1"),
              {P("t", t)}),
        QStringLiteral("C70.00/1"));
    // Nothing is open after the first write-off, so a second one is refused instead of adding a
    // settlement of zero.
    EXPECT_EQ(BaixaBoleto(t).mensagem, QStringLiteral("Parcela já baixada."));

    // A title of a company where the user has no open cashbox is refused, with nothing written.
    const int filial = inteiro(QStringLiteral("INSERT INTO empresa (emp_nome, emp_crt) VALUES ('FILIAL', 1) "
                                              "RETURNING id"));
    const int f = receber(50, QStringLiteral("W/2"), 7);
    // receber() writes company 1, so the title is moved to the new company afterwards. The user's
    // open cashboxes are of no use to it there.
    admin->exec(QStringLiteral("UPDATE receber SET id_empresa = :e WHERE id = :t"), {P("e", filial), P("t", f)});
    const int bf = boletoEnviado(f);
    EXPECT_EQ(BaixaBoleto(f).mensagem, QString::fromUtf8(MSG_SEM_CAIXA_BAIXA));
    // The movement type is still 0, so the refusal left the boleto unmarked as well. A boleto
    // marked as written off while its title stays open would put the two at odds.
    EXPECT_EQ(inteiro(QStringLiteral("SELECT bol_tipo_movimento FROM boleto WHERE id = :b"), {P("b", bf)}), 0);
}

// A clerk settles the title while another writes its boleto off: the write-off waits for the settlement and is told
// the title is settled; nothing is paid twice.
TEST_F(JanelasFinAlteraTest, AWriteOffDuringASettlementOfItsTitleIsToldItIsSettled)
{
    const int t = receber(100, QStringLiteral("W/3"), 7);
    const int b = boletoEnviado(t);
    // Two operations on the same title overlap: the first lambda settles it and the second writes
    // its boleto off. The answers come back in that order.
    const auto respostas = aoMesmoTempo(
        "receber_aplicado",
        [&] {
            TQuitacao q;
            // Settles the full 100, so nothing is left open for the write-off that waits behind
            // it.
            q.titulos = {{t, cliente, 100, 0, 100}};
            TPagamentoQuitacao p;
            p.idCaixa = cx;
            p.valor = Currency(100);
            p.data = QDate::currentDate();
            q.pagamentos = {p};
            return TdmFinTitulos().SalvaQuitacao(q);
        },
        [&] { return BaixaBoleto(t); });
    EXPECT_FALSE(respostas.first.recusado()) << respostas.first.mensagem.toStdString();
    EXPECT_EQ(respostas.second.mensagem, QStringLiteral("Parcela já baixada."));
    // One settlement, not two. If the write-off had read the open capital before the other side
    // committed, it would have seen 100 still open and the title would have been paid 200.
    EXPECT_EQ(inteiro(QStringLiteral("SELECT count(*) FROM receber_aplicado WHERE id_receber = :t"), {P("t", t)}), 1);
    EXPECT_EQ(inteiro(QStringLiteral("SELECT bol_tipo_movimento FROM boleto WHERE id = :b"), {P("b", b)}), 0);
}

// A write-off while its only cashbox is being closed: it waits for the closing and then finds no open cashbox;
// the closed cashbox takes nothing.
TEST_F(JanelasFinAlteraTest, AWriteOffDuringTheClosingOfItsCashboxTakesNothingIntoIt)
{
    const int t = receber(100, QStringLiteral("W/4"), 7);
    const int b = boletoEnviado(t);
    // Closes the other open cashboxes, so that cx is the sole candidate. With another one open the
    // write-off could turn to it and succeed, and the test would prove nothing about cx.
    admin->exec(QStringLiteral("UPDATE caixa SET cai_fechamento_data_hora = now(), cai_saldo_final = 0 WHERE id <> :c "
                               "AND cai_fechamento_data_hora IS NULL"),
                {P("c", cx)});
    const auto respostas = duranteFechamento(cx, [&] { return BaixaBoleto(t); });
    EXPECT_EQ(respostas.second.mensagem, QString::fromUtf8(MSG_SEM_CAIXA_BAIXA));
    // The three counts go together: no movement in the closed cashbox, no settlement on the title
    // and no mark on the boleto.
    EXPECT_EQ(inteiro(QStringLiteral("SELECT count(*) FROM extrato WHERE id_caixa = :c"), {P("c", cx)}), 0);
    EXPECT_EQ(inteiro(QStringLiteral("SELECT count(*) FROM receber_aplicado WHERE id_receber = :t"), {P("t", t)}), 0);
    EXPECT_EQ(inteiro(QStringLiteral("SELECT bol_tipo_movimento FROM boleto WHERE id = :b"), {P("b", b)}), 0);
}

TEST_F(JanelasFinAlteraTest, ChangeWindowListsSentBoletosAndWalksTheWizard)
{
    const int t = receber(100, QStringLiteral("J/1"), 7);
    boletoEnviado(t);
    const int naoEnviado = receber(60, QStringLiteral("J/2"), 7);
    // This boleto has no remittance file name, which is the difference from the first title that
    // should keep it out of the list.
    admin->exec(QStringLiteral("INSERT INTO boleto (id_receber, bol_valor) VALUES (:t, 60)"), {P("t", naoEnviado)});
    admin->exec(QStringLiteral("UPDATE receber SET id_boleto = (SELECT id FROM boleto WHERE id_receber = :t) WHERE id "
                               "= :t"),
                {P("t", naoEnviado)});
    // A title partly settled by a renegotiation is left to the renegotiation.
    const int renegociado = receber(80, QStringLiteral("J/3"), 7);
    boletoEnviado(renegociado);
    // J/3 was sent to the bank and still has 50 of its 80 open, so without this settlement it
    // would look like the first title and be listed.
    admin->exec(QStringLiteral("INSERT INTO receber_aplicado (id_receber, id_regra_contabil, id_extrato, "
                               "rec_apl_valor_capital, rec_apl_valor_capital_pago) VALUES (:t, 101, :e, 30, 30)"),
                {P("t", renegociado), P("e", extrato(cx, 'C', 30, QStringLiteral("2026-01-02"), 6))});
    auto *w = new TdfmAlteracaoDeBoleto;
    w->resize(1366, 768);
    w->show();
    QCoreApplication::processEvents();
    ASSERT_EQ(w->qrReceber->recordCount(), 1) << "only a boleto sent to the bank";
    EXPECT_TRUE(w->qrReceber->fieldByName(QStringLiteral("registradoRemessa")).asBoolean());
    EXPECT_FALSE(w->qrReceber->fieldByName(QStringLiteral("baixadoRemessa")).asBoolean());
    EXPECT_FALSE(w->qrReceber->fieldByName(QStringLiteral("baixaRetorno")).asBoolean());
    // The two pages take turns: the change page is disabled until a title is taken, and the list
    // page is disabled after that, so the chosen title cannot be switched halfway through a
    // change.
    EXPECT_FALSE(w->tsAlteracao->isEnabled());
    w->grdReceber->setCurrentIndex(w->grdReceber->model()->index(0, 0));
    w->btnAlterarClick();
    EXPECT_FALSE(w->tsLista->isEnabled());
    EXPECT_EQ(w->pgGeral->currentWidget(), w->tsAlteracao);

    // Steps through the wizard in order. A case with a button expects the refusal message; the one
    // with a null button is the step that passes and leads to the instruction page, which the
    // third case needs. Changing the order would break the walk.
    const struct
    {
        const char *nome;
        QComboBox *lista;
        int item;
        QPushButton *proximo;
    } recusados[] = {{"CONSULTA", w->cmbTipoDeMovimento, 14001, w->btnProximoMovimento},
                     {"ALTERAÇÃO", w->cmbTipoDeMovimento, 14005, nullptr},
                     {"Alteração do Valor do Título", w->cmbInstrucaoDeMovimento, 15017, w->btnProximoInstrucao}};
    for (const auto &c : recusados)
    {
        SCOPED_TRACE(c.nome);
        c.lista->setCurrentIndex(c.lista->findData(c.item));
        ASSERT_GE(c.lista->currentIndex(), 0);
        TRespostaAutomatica ok;
        (c.proximo ? c.proximo : w->btnProximoMovimento)->click();
        // For the case with the null button the list must be empty: the step went through without
        // a message.
        EXPECT_EQ(ok.textos, c.proximo ? QStringList{QStringLiteral("Não foi implementado este tipo de alteração até "
                                                                    "o momento!")}
                                       : QStringList{});
    }
    // The refused instruction left the wizard where it was, so another one can be picked on the
    // same page.
    EXPECT_EQ(w->pgAlteracao->currentWidget(), w->tsInstrucao);
    w->cmbInstrucaoDeMovimento->setCurrentIndex(w->cmbInstrucaoDeMovimento->findData(15019));
    w->btnProximoInstrucao->click();
    EXPECT_EQ(w->pgFinalizacao->currentWidget(), w->tsVencimento);
    // Matches the current_date + 10 that receber() stores.
    EXPECT_EQ(w->dtVencimento->date(), QDate::currentDate().addDays(10)) << "the receivable's due date";
    QDir().mkpath(QStringLiteral("/tmp/shots-fin30c"));
    EXPECT_TRUE(w->grab().save(QStringLiteral("/tmp/shots-fin30c/TdfmAlteracaoDeBoleto.png")));
    w->dtVencimento->setDate(QDate(2026, 10, 1));
    {
        TRespostaAutomatica sim(mrYes);
        w->btnFinalizaVencimento->click();
        // The parentheses around the list are needed: the preprocessor does not treat braces as
        // grouping, so the comma between the two texts would split the macro's arguments.
        EXPECT_EQ(sim.textos, (QStringList{QStringLiteral("Confirma alteração de Vencimento do Boleto ?"),
                                           QStringLiteral("Atualização realizada com sucesso!")}));
    }
    EXPECT_EQ(admin->exec(QStringLiteral("SELECT rec_vencimento FROM receber WHERE id = :t"), {P("t", t)})
                  .rows[0][0]
                  .toDate(),
              QDate(2026, 10, 1));
    EXPECT_EQ(w->pgGeral->currentWidget(), w->tsLista) << "the pages are reset";
    // The title now points at its replacement boleto, which has no remittance file name, so it
    // drops out of a list of sent ones.
    EXPECT_EQ(w->qrReceber->recordCount(), 0) << "the new boleto is not sent yet";
    w->close();
}

// ---- monthly batch -------------------------------------------------------------------------------------------

class GeraBoletosTest : public JanelasFinAlteraTest
{
protected:
    void SetUp() override
    {
        // Runs first because it prepares the database and the people that the next statements
        // change.
        JanelasFinAlteraTest::SetUp();
        if (IsSkipped())
            return;
        // Blocks the people created so far, so that the batch lists just the customer inserted
        // below. The order matters: run after that insert, it would block this customer too.
        admin->exec(QStringLiteral("UPDATE pessoa SET pes_bloqueado = true"));
        mensal = pessoa(QStringLiteral("MENSALISTA"));
        // Day 30 is chosen for the tests: April and March have it, February does not.
        admin->exec(QStringLiteral("UPDATE pessoa SET pes_dia_vencimento = 30, pes_valor = 150 WHERE id = :p"),
                    {P("p", mensal)});
        // Two addresses for one person, as the batch shows and charges a customer once for each
        // address.
        endereco(mensal, 2001);
        endereco(mensal, 2003);
    }
    int receberes() { return inteiro(QStringLiteral("SELECT count(*) FROM receber")); }
    int mensal = 0;
};

TEST_F(GeraBoletosTest, EachTickedAddressGetsItsReceivableOfTheMonth)
{
    TdfmGeraBoletos w;
    // Besides taking the picture, this shows the window; the other batch test calls show() itself
    // before it uses the list.
    fotografa(&w, QStringLiteral("TdfmGeraBoletos"));
    ASSERT_EQ(w.qrClientes->recordCount(), 2) << "one row per address of an unblocked customer";
    EXPECT_EQ(w.txtReferencia->text(), QDate::currentDate().toString(QStringLiteral("MM/yyyy")));
    EXPECT_EQ(w.lblAvisos->text(), QStringLiteral("Esperando Ação do Usuário..."));
    // marca() of this window switches a row's tick on and off. Row 0 is ticked once and row 1
    // twice, so just row 0 remains; the fourth call ticks row 1 again for the batch.
    w.marca(0);
    w.marca(1);
    w.marca(1);
    EXPECT_EQ(w.marcados(), QVector<int>{0});
    w.marca(1);
    w.chkBoleto->setChecked(false);
    // The reference gives the month and the customer the day: 04/2026 with day 30 falls due on
    // 30/04/2026. The reference itself becomes the title's number.
    w.txtReferencia->setText(QStringLiteral("04/2026"));
    {
        TRespostaAutomatica ok;
        w.btnGerarClick();
        EXPECT_EQ(ok.textos, QStringList{QStringLiteral("PROCESSO FINALIZADO COM SUCESSO.")});
    }
    const TDBResult r = admin->exec(QStringLiteral("SELECT rec_numero, rec_vencimento, rec_valor::text, "
                                                   "id_tipo_pagamento, id_regra_contabil, rec_seq_parcela, "
                                                   "id_pessoa_endereco FROM receber WHERE id_pessoa = :p ORDER BY id"),
                                    {P("p", mensal)});
    ASSERT_EQ(r.rows.size(), 2);
    for (const auto &row : r.rows)
    {
        EXPECT_EQ(row[0].toString(), QStringLiteral("04/2026"));
        EXPECT_EQ(row[1].toDate(), QDate(2026, 4, 30));
        EXPECT_EQ(row[2].toString(), QStringLiteral("150.00"));
        EXPECT_EQ(row[3].toInt(), 2);
        EXPECT_EQ(row[4].toInt(), 101);
        EXPECT_EQ(row[5].toInt(), 1);
    }
    // The two titles agree in number, date and value; the address is what distinguishes them.
    EXPECT_NE(r.rows[0][6], r.rows[1][6]);
    EXPECT_EQ(inteiro(QStringLiteral("SELECT count(*) FROM boleto")), 0) << "\"Gerar Boletos\" unticked";
}

TEST_F(GeraBoletosTest, AStoppedOrFailedBatchKeepsNothing)
{
    // This person gets a value but no due day, which the batch refuses.
    const int semDia = pessoa(QStringLiteral("SEM DIA"));
    admin->exec(QStringLiteral("UPDATE pessoa SET pes_valor = 10 WHERE id = :p"), {P("p", semDia)});
    const int antes = receberes();
    // The two ways a batch can stop: an exception for a date that does not exist, and a refusal
    // returned as a message. In the second case the valid customer comes first, so that a title
    // has already been written when the batch stops and there is something to undo.
    const struct
    {
        const char *nome;
        QString referencia;
        QVector<TClienteLote> clientes;
        QString recusa; // a refusal shown
        bool falha;     // raises
    } casos[] = {
        {"February has no 30th", QStringLiteral("02/2026"), {{mensal, 0, 30, 150}}, QString(), true},
        {"a customer without due day after one written",
         QStringLiteral("03/2026"),
         {{mensal, 0, 30, 150}, {semDia, 0, QVariant(), 10}},
         QStringLiteral("Cliente sem dia de vencimento. "),
         false},
    };
    for (const auto &c : casos)
    {
        SCOPED_TRACE(c.nome);
        bool falhou = false;
        // When the call raises, the comparison inside never runs, so falhou records which way was
        // taken.
        try
        {
            EXPECT_EQ(GeraBoletosMensais(1, c.referencia, c.clientes, false).mensagem, c.recusa);
        }
        catch (const std::exception &e)
        {
            falhou = true;
            EXPECT_EQ(QString::fromUtf8(e.what()), QStringLiteral("'30/02/2026' não é uma data válida"));
        }
        // Without this check, a case that should raise and returned quietly with an empty message
        // would pass.
        EXPECT_EQ(falhou, c.falha);
        // Another window's later commit on the auxiliary connection stores nothing of the batch.
        DM->unConnAux->exec(QStringLiteral("SELECT 1"));
        RenovaConexaoAuxiliar();
        EXPECT_EQ(receberes(), antes);
    }

    TdfmGeraBoletos w;
    w.show();
    w.txtReferencia->setText(QStringLiteral("02/2026"));
    // One of the two rows is ticked, which gives the check on hidden rows below one of each kind.
    w.marca(0);
    TRespostaAutomatica ok;
    w.btnGerarClick();
    // The window catches the exception and shows its text after a prefix of its own, so the clerk
    // sees which date was wrong.
    EXPECT_EQ(ok.textos, QStringList{QStringLiteral("Falhar ao realizar lançamento..: '30/02/2026' não é uma data "
                                                    "válida")});
    EXPECT_EQ(w.lblAvisos->text(), QStringLiteral("FALHA DURANTE A EXECUTAÇÃO."));
    EXPECT_FALSE(w.grdBoletos->isRowHidden(0));
    EXPECT_TRUE(w.grdBoletos->isRowHidden(1)) << "the list keeps the ticked customers for checking";
    // Same result through the window as through the direct calls: no receivable of the stopped
    // batch remains.
    EXPECT_EQ(receberes(), antes);
}
