// Finance windows offscreen: registration under the menu's classes, the cashbox opening panel, the detail with
// its balance and closing, the manual entry, the transfer's refusal and the statement's search.
#include "boleto/ZOVaBoletoTipos.h"
#include "core/catalogues/uConstantes.h"
#include "core/uEditNumero.h"
#include "core/uJanelas.h"
#include "core/unDmRelatorios.h"
#include "core/unConferenciaDePermissao.h"
#include "reports/ReportOutput.h"
#include "finance/unRetorno.h"
#include "finance/tests/TesteFinanceiro.h"
#include "finance/uFinanceiroUi.h"
#include "finance/unBanco.h"
#include "finance/unCaixa.h"
#include "finance/unCaixaDetalhamento.h"
#include "finance/unCaixaFechamento.h"
#include "finance/unTotalizadorCaixas.h"
#include "finance/unContaBanco.h"
#include "core/data/DBQuery.h"
#include "core/unPesquisar.h"
#include "core/unPrincipal.h"
#include "finance/unChequeConsulta.h"
#include "finance/unDemonstrativoDiario.h"
#include "finance/unExtrato.h"
#include "finance/unPlanoDeContas.h"
#include "finance/unSangria.h"
#include "finance/unTransferenciaBancaria.h"
#include "testing/RespostaAutomatica.h"
#include "testing/RespostaPesquisa.h"
#include "testing/RespostaSupervisor.h"

#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QCoreApplication>
#include <QDateEdit>
#include <QDoubleSpinBox>
#include <QApplication>
#include <QGroupBox>
#include <QInputDialog>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTabWidget>
#include <QTableView>
#include <QTableWidget>
#include <QTest>
#include <QTreeWidget>

#include <gtest/gtest.h>

#include <functional>

namespace
{
// Ctrl+L pressed in a register's list, the prompt answered with `resposta`; gives the prompt's title and label.
QStringList CtrlL(TdfmCadastro &w, const QString &resposta)
{
    // Filled only from inside the answerer below, so the list stays empty when no prompt opens.
    // Callers therefore check for size 2 before reading the title at 0 and the label at 1.
    QStringList prompt;
    // Has to exist before the key is sent: sendEvent returns only when the handler is done, and a
    // modal prompt opened by that handler would wait for an answer that could no longer be given.
    TRespostaModal<QInputDialog> r([&](QInputDialog *d) {
        prompt << d->windowTitle() << d->labelText();
        // The text goes in before accept, because the caller of the prompt reads the value as it
        // stands when the dialog ends.
        d->setTextValue(resposta);
        d->accept();
    });
    // An event on the stack is right for sendEvent, which does not take ownership; postEvent would
    // delete it.
    QKeyEvent k(QEvent::KeyPress, Qt::Key_L, Qt::ControlModifier);
    // Sent straight to the list, so neither the focus nor a shown window is needed. By the time it
    // returns the prompt has been answered and `prompt` is complete.
    QCoreApplication::sendEvent(w.grdDados, &k);
    return prompt;
}
// The titles of a grid's shown columns, in order.
QStringList Cabecalhos(const QTableView *g)
{
    // Goes by the model's column numbers, so a column dragged elsewhere on screen keeps its place
    // in this list; only hiding a column takes it out.
    QStringList t;
    for (int c = 0; c < g->model()->columnCount(); ++c)
        if (!g->isColumnHidden(c))
            t << g->model()->headerData(c, Qt::Horizontal).toString();
    return t;
}

// Answers the message boxes in turn with `respostas` (the last one for any further box), recording their texts.
class TRespostasEmOrdem
{
public:
    // `respostas` needs at least one entry, since constLast on an empty vector is not allowed. The
    // list is taken by value and moved, so a braced list such as {mrYes, mrNo} can be passed
    // directly.
    explicit TRespostasEmOrdem(QVector<int> respostas) : fRespostas(std::move(respostas))
    {
        // Looks for a box every 10 ms. That works while the tested click is still running, because
        // a modal box runs its own event loop and timer ticks are delivered there.
        fTimer.setInterval(10);
        // The lambda holds `this`, which is sound because the timer is a member: the connection
        // ends with it, and a QTimer member also keeps the object from being copied to another
        // address.
        QObject::connect(&fTimer, &QTimer::timeout, [this] {
            // Only a box on screen is answered. A box already closed may still exist between two
            // ticks, and without the visibility test it would be recorded twice.
            if (dfmMsg && dfmMsg->isVisible())
            {
                // Recorded before the answer is chosen, because the size of `textos` gives the
                // index of the answer.
                textos << dfmMsg->lblTexto->text();
                // With {mrYes, mrNo}, the first box makes the size 1 and takes index 0, yes; the
                // second takes index 1, no; a third asks for index 2, which is out of range, so
                // value() falls back to the last answer, no.
                dfmMsg->done(fRespostas.value(textos.size() - 1, fRespostas.constLast()));
            }
        });
        fTimer.start();
    }
    // One entry for each box answered, in the order they appeared; the tests compare it with the
    // whole expected conversation.
    QStringList textos;

private:
    kivotest::TCaixasEsperadas fEsperadas;
    QVector<int> fRespostas;
    // Declared last, so it is destroyed first: no tick can reach the lambda after the answers are
    // gone.
    QTimer fTimer;
};
} // namespace

// Common ground of the window tests: each starts from the data prepared by the base class, then
// drives a window through its public handlers and fields. What the window shows is compared with
// its widgets, and what it saved is read back with SQL through `texto` and `inteiro`, so a window
// that only looks right does not pass.
class JanelasFinanceiroTest : public TTesteFinanceiro
{
protected:
    // The registration closes the set-up because the tests look windows up by class name, directly
    // or through the main menu, and a class not registered would not be found.
    void SetUp() override
    {
        KIVO_REQUIRE_DATABASE();
        preparaFinanceiro();
        RegistraJanelasFinanceiro();
    }
    // Saves the window at the size of a common notebook screen, for a look at what might be cut off.
    void fotografa(QWidget *w, const QString &nome)
    {
        // Resized before it is shown, so the first layout is already made for 1366 x 768. The
        // window stays visible at this size afterwards, which the rest of the calling test has to
        // live with.
        w->resize(1366, 768);
        w->show();
        // Lets the pending layout and paint events run before the picture is taken.
        QCoreApplication::processEvents();
        // Saving under the same name replaces the earlier picture. A failed save, for example
        // where /tmp cannot be written, fails the test but does not stop it.
        EXPECT_TRUE(w->grab().save(QStringLiteral("/tmp/%1.png").arg(nome)));
    }
};

// Builds each window by its class name through the registry, the way a caller that knows only the
// name would, and compares the caption. A window dropped from the registration or renamed shows up
// here.
TEST_F(JanelasFinanceiroTest, MenuClassesAreRegisteredWithTheirCaptions)
{
    // The captions carry accents and are read as UTF-8; the class names are plain ASCII, so
    // Latin-1 is enough for them. Spacing and punctuation count, as the comparison is exact.
    const struct
    {
        const char *classe;
        const char *titulo;
    } casos[] = {
        {"TdfmBanco", "..::| Cadastro e Manutenção de Bancos |:.."},
        {"TdfmContaBanco", "..::| Cadastro e Manutenção de Contas Bancarias (caixas) |::.."},
        {"TdfmCaixa", "..:: | Caixas | ::.."},
        {"TdfmPlanoDeContas", "Manutenção de Plano de Contas"},
        {"TdfmDetalhamentoCaixa", "..:: | Detalhamento de Caixa | ::.."},
        {"TdfmCaixaFechamento", "..:: | Fechamento de Caixa | ::.."},
        {"TdfmTotalizadorCaixas", "..:: | Totalizador de Caixas | ::.."},
        {"TdfmSangria", "..:: | Lançamento Avulso (Sangria/Suplementação) de Caixa | ::.."},
        {"TdfmExtrato", "..:: | Extrato Financeiro | ::.."},
        {"TdfmTransferenciaBancaria", "..:: | Transferência e Estorno Bancario | ::.."},
        {"TdfmDemonstrativoFinanceiro", "..:: | Demonstrativo Financeiro Diário/Mensal | ::.."},
        {"TdfmChequeConsulta", "..:: Consulta Movimentação de Cheque ::.."},
        {"TdfmFinReceber", "..:: | Manutenção de Contas a Receber | ::.."},
        {"TdfmFinPagar", "..:: | Contas á Pagar | ::.."},
        {"TdfmFinQuitacao", "..:: | Financeiro Quitação | ::.."},
        {"TdfmJurosFuturos", "..:: | CALCULO DE JUROS FUTUROS | ::.."},
        {"TdfmRemessa", "..:: Remessa - Boleto Bancário ::.."},
        {"TdfmRetorno", "Leitura de Arquivo Retorno Bancário"},
        {"TdfmFinReceberAltera", "..:: | Manutenção Financeiro à Receber | ::.."},
        {"TdfmFinPagarAltera", "..:: | Manutenção Financeiro à Pagar | ::.."},
        {"TdfmAlteracaoDeBoleto", "..: Tela de Alteração de Boleto :.."},
        {"TdfmGeraBoletos", "..:: |  Gerar Boletos KIVO | ::.."},
        {"TdfmRenegociacao", "..::| Renegociação de Parcelas |::..."},
        {"TdfmPesquisaRenegociacao", "..::| Pesquisa de Renegociação |::.."},
        {"TdfmReceberAgrupado", "..:: | Contas a Receber Agrupado por Valores | ::.."},
        {"TdfmFinContasRecebidas", "..:: | Contas Recebidas por Periodo | ::.."},
    };
    for (const auto &c : casos)
    {
        // Puts the class name into each failure message of this round; without it the table would
        // not show which row failed.
        SCOPED_TRACE(c.classe);
        TJanelaRegistrada *j = JanelaRegistrada(QString::fromLatin1(c.classe));
        // Fatal, because the next line calls through the pointer. It ends the test at the first
        // class not registered, and the rows after it are not checked.
        ASSERT_NE(j, nullptr);
        // Created without a parent, so the unique_ptr is the sole owner and each window is gone
        // before the next one is built.
        std::unique_ptr<QWidget> w(j->cria(nullptr));
        // Not fatal, so one run lists every caption that differs.
        EXPECT_EQ(w->windowTitle(), QString::fromUtf8(c.titulo));
    }
}

// The boleto change and the monthly boleto batch are reached from the Financeiro menu, without a permission test,
// and a second click brings the open window back instead of another one.
TEST_F(JanelasFinanceiroTest, BoletoChangeAndBatchOpenFromTheFinanceMenu)
{
    // Collects the number of each permission asked for; it has to be still empty at the end.
    QVector<int> pedidas;
    // The hook is static and outlives this test, so the original is kept to be put back on the
    // last line.
    const auto verificaAntes = TdfmPrincipal::verificaPermissao;
    // Answers no besides recording. If a menu item did ask for a permission, the number would be
    // noted and the answer would be a refusal.
    TdfmPrincipal::verificaPermissao = [&](int n, const QString &) {
        pedidas << n;
        return false;
    };
    auto principal = std::make_unique<TdfmPrincipal>();
    principal->resize(1366, 728);
    principal->show();
    const struct
    {
        const char *legenda;
        const char *classe;
    } casos[] = {{"Alterar Boletos", "TdfmAlteracaoDeBoleto"}, {"Emitir Boleto(s)", "TdfmGeraBoletos"}};
    for (const auto &c : casos)
    {
        SCOPED_TRACE(c.legenda);
        // Found by the caption the user reads. The loop does not stop at a match, so with two
        // items of the same caption the last one would be used, and with none the pointer stays
        // null for the check below.
        const TItemMenu *item = nullptr;
        for (const TItemMenu &i : ItensMenuPrincipal())
            if (QString::fromUtf8(i.caption) == QString::fromUtf8(c.legenda))
                item = &i;
        ASSERT_NE(item, nullptr);
        // Ties the item to its menu as well: the same caption under another menu would not satisfy
        // the test. The ampersand is part of the stored text.
        EXPECT_EQ(QString::fromUtf8(item->menu), QStringLiteral("&Financeiro"));
        principal->executaItem(*item);
        // The window is looked up by class name and its pointer kept, to be compared after the
        // second click.
        QWidget *aberta = JanelaAberta(QString::fromLatin1(c.classe));
        ASSERT_NE(aberta, nullptr);
        // Same item, window still open: the lookup must give the same pointer as before, which
        // shows that the first window was kept.
        principal->executaItem(*item);
        EXPECT_EQ(JanelaAberta(QString::fromLatin1(c.classe)), aberta);
    }
    // Checked after the loop, so it covers both items and both clicks on each.
    EXPECT_TRUE(pedidas.isEmpty());
    TdfmPrincipal::verificaPermissao = verificaAntes;
}

// Fixes the titles and their order for the columns left visible. A hidden column may be added
// freely; a new visible one has to be entered here too.
TEST_F(JanelasFinanceiroTest, CashboxListShowsItsColumns)
{
    // Neither shown nor searched: the titles have to be there as soon as the window is built.
    TdfmCaixa w;
    EXPECT_EQ(Cabecalhos(w.grdCaixa),
              (QStringList{QStringLiteral("Numero"), QStringLiteral("Abertura"), QStringLiteral("Fechamento"),
                           QStringLiteral("Conta"), QStringLiteral("Vlr. Inicial"), QStringLiteral("Vlr. Final"),
                           QStringLiteral("Operador"), QStringLiteral("Empresa"), QStringLiteral("Observação")}));
}

// The list must read itself again after an opening. It is known to be empty first, so the single
// row at the end can only come from the opening.
TEST_F(JanelasFinanceiroTest, ACashOpenedShowsInTheListWithoutASearch)
{
    TdfmCaixa w;
    w.show();
    EXPECT_EQ(w.grdCaixa->model()->rowCount(), 0);
    w.btnAbrirCaixaClick();
    // The boxes are chosen by the id kept as item data, not by position. For an id not on offer
    // findData gives -1, which clears the selection, and the opening below would then not report
    // success.
    w.cmbUsuario->setCurrentIndex(w.cmbUsuario->findData(1));
    w.cmbConta->setCurrentIndex(w.cmbConta->findData(conta));
    {
        // Lives only for this click, so its texts are the answers to the opening alone.
        TRespostaAutomatica r;
        w.btnAbrirClick();
        // Fatal: without the success message there would be no cashbox, and the checks on the list
        // would say nothing.
        ASSERT_EQ(r.textos, QStringList{QStringLiteral("Caixa aberto com sucesso.")});
    }
    ASSERT_EQ(w.grdCaixa->model()->rowCount(), 1) << "no Buscar pressed";
    // The account has this one cashbox only, so the query needs no order to name the row expected
    // as current.
    EXPECT_EQ(w.caixaAtual(),
              inteiro(QStringLiteral("SELECT id FROM caixa WHERE id_conta_banco = :c"), {P("c", conta)}));
}

// A cashbox closed in its closing window stayed under "Caixas Abertos" until Buscar.
TEST_F(JanelasFinanceiroTest, ACashboxClosedLeavesTheOpenListWithoutASearch)
{
    // A second account gives a cashbox that stays open. With a single cashbox an emptied list
    // would look the same as a correctly refreshed one.
    const int outraConta = novaConta(1, QStringLiteral("5678"), false);
    // Ties the new account to user 1, not as the default account. Both cashboxes must appear in
    // the search below, which expects two rows.
    admin->exec(QStringLiteral("INSERT INTO usuario_conta_banco (id_usuario, id_conta_banco, usu_con_ban_padrao) "
                               "VALUES (1, :c, false)"),
                {P("c", outraConta)});
    const int aberto = caixa(outraConta);
    const int fechado = caixa(conta);
    TdfmCaixa w;
    w.show();
    w.id_empresa = 1;
    // With the open ones ticked, a cashbox has to leave the list the moment it is closed, provided
    // the list is read again.
    w.chkAbertos->setChecked(true);
    w.btnBuscarClick();
    ASSERT_EQ(w.grdCaixa->model()->rowCount(), 2);
    // Stands on the cashbox that stays open, so the last check can tell whether the refresh kept
    // the user's row or moved it.
    ASSERT_TRUE(w.qrCaixa->locate(QStringLiteral("id"), aberto));
    auto *fechamento = new TdfmCaixaFechamento; // deleted by its own close
    // The closing window is loaded with the other cashbox by id, not with the current row of the
    // list, so the row being closed and the row being kept are different.
    fechamento->carrega(fechado);
    fechamento->btnFecharCaixaClick();
    // Read from the table first: only a closing that was really stored makes the shorter list
    // below meaningful.
    EXPECT_EQ(inteiro(QStringLiteral("SELECT count(*) FROM caixa WHERE id = :c AND cai_fechamento_data_hora IS NOT "
                                     "NULL"),
                      {P("c", fechado)}),
              1);
    EXPECT_EQ(w.grdCaixa->model()->rowCount(), 1) << "no Buscar pressed";
    EXPECT_EQ(w.caixaAtual(), aberto) << "on the row it was";
}

// Three rounds in one window: an opening that succeeds, a second one refused for the same account,
// and an account switched to a continuous balance. Each round uses what the one before left in the
// table.
TEST_F(JanelasFinanceiroTest, CashboxOpeningPanelOpensOnceAndProposesTheContinuousBalance)
{
    TdfmCaixa w;
    w.btnAbrirCaixaClick();
    // Asked relative to the window because the window itself is not shown yet; isVisible would
    // give false for every child of it.
    ASSERT_TRUE(w.pnlAbertura->isVisibleTo(&w));
    w.cmbUsuario->setCurrentIndex(w.cmbUsuario->findData(1));
    const int idx = w.cmbConta->findData(conta);
    // findData gives -1 when the account is not offered. Stopping here names that cause instead of
    // leaving a puzzling refusal later.
    ASSERT_GE(idx, 0);
    w.cmbConta->setCurrentIndex(idx);
    w.edSaldoInicial->setValue(25);
    {
        TRespostaAutomatica r;
        w.btnAbrirClick();
        EXPECT_EQ(r.textos, QStringList{QStringLiteral("Caixa aberto com sucesso.")});
    }
    // A successful opening puts the panel away; compare the refusal below, which leaves it for a
    // correction.
    EXPECT_FALSE(w.pnlAbertura->isVisibleTo(&w));
    // The typed 25 must reach the row as the opening balance, on this account and once only.
    EXPECT_EQ(inteiro(QStringLiteral("SELECT count(*) FROM caixa WHERE id_conta_banco = :c AND cai_saldo_inicial = 25"),
                      {P("c", conta)}),
              1);
    w.btnBuscarClick();
    EXPECT_EQ(w.grdCaixa->model()->rowCount(), 1);

    // The panel is opened again and the same account chosen while its cashbox is still open, which
    // is what gets refused.
    w.btnAbrirCaixaClick();
    w.cmbUsuario->setCurrentIndex(w.cmbUsuario->findData(1));
    w.cmbConta->setCurrentIndex(w.cmbConta->findData(conta));
    {
        TRespostaAutomatica r;
        w.btnAbrirClick();
        EXPECT_EQ(r.textos, QStringList{QStringLiteral("Já existe um caixa aberto para esta conta.")});
    }
    EXPECT_TRUE(w.pnlAbertura->isVisibleTo(&w)) << "the panel stays after a refusal";

    // A continuous account: the balance is proposed and read-only.
    admin->exec(QStringLiteral("UPDATE conta_banco SET con_ban_caixa_continuo = true WHERE id = :c"), {P("c", conta)});
    // Closes every cashbox in the table with a final balance of 350. The value differs from the 25
    // typed before, so the proposal below can only come from the last closing.
    admin->exec(QStringLiteral("UPDATE caixa SET cai_fechamento_data_hora = now(), cai_saldo_final = 350"));
    // The box already stands on this account, so selecting it again would send no change; the
    // handler is called directly to make the window read the new flag.
    w.cmbContaChange();
    EXPECT_TRUE(w.edSaldoInicial->isReadOnly());
    // The final balance of the closed cashbox becomes the opening balance of the next: 350, not
    // the 25 it had been opened with.
    EXPECT_DOUBLE_EQ(w.edSaldoInicial->value(), 350);
    EXPECT_TRUE(w.lblSaldoAutomatico->isVisibleTo(&w));
    fotografa(&w, QStringLiteral("caixa"));
}

// Follows one cashbox from its figures to its closing. The balance is 10 at the opening plus 80
// received at sight minus 5 paid out, so 85; the 20 on credit is listed but does not enter it.
TEST_F(JanelasFinanceiroTest, DetailShowsTheBalanceAndClosesTheCashbox)
{
    const int cx = caixa(conta);
    // An opening balance other than zero, so a final balance that leaves it out shows at once: 75
    // in place of 85.
    admin->exec(QStringLiteral("UPDATE caixa SET cai_saldo_inicial = 10 WHERE id = :c"), {P("c", cx)});
    const int doc = documento(1, 15, true, cx);
    // The instalments of 50 and 30 are of payment types listed at sight, the 20 of one listed on
    // credit. This gives the two grids of two rows and one row checked below.
    parcela(doc, 1, 1, 50);
    parcela(doc, 2, 3, 30);
    parcela(doc, 3, 2, 20);
    // A debit in the statement, the only money going out; it is what the total of 5,00 stands for.
    extrato(cx, 'D', 5, QStringLiteral("2026-01-02"));

    auto *d = new TdfmDetalhamentoCaixa;
    d->carrega(cx, QStringLiteral("1"), QStringLiteral("01/01/2026"), QStringLiteral("AG: 0001 CC: 1234"));
    EXPECT_EQ(d->grades[TdmFinanceiro::lcAVista]->model()->rowCount(), 2);
    EXPECT_EQ(d->grades[TdmFinanceiro::lcPrazo]->model()->rowCount(), 1);
    // 50 + 30, formatted with a decimal comma.
    EXPECT_EQ(d->lblTotalAVista->text(), QStringLiteral("80,00"));
    EXPECT_EQ(d->lblTotalPrazo->text(), QStringLiteral("20,00"));
    EXPECT_EQ(d->lblTotalEntradas->text(), QStringLiteral("80,00"));
    EXPECT_EQ(d->lblTotalSaidas->text(), QStringLiteral("5,00"));
    // 10 + 80 - 5. The credit total of 20,00 stays out.
    EXPECT_EQ(d->lblSaldoFinal->text(), QStringLiteral("85,00"));
    EXPECT_EQ(d->grdEntradas->rowCount(), 2);
    fotografa(d, QStringLiteral("caixa_detalhamento"));

    // The window may be deleted as a result of its closing, so from here it is reached through a
    // QPointer, which turns null in that case.
    QPointer<TdfmDetalhamentoCaixa> guarda(d);
    {
        // Yes to the question is what lets the closing go on; the single text also shows that no
        // second box follows it.
        TRespostaAutomatica r(mrYes);
        d->btnFechamentoCaixaClick();
        EXPECT_EQ(r.textos, QStringList{QStringLiteral("Você deseja realmente fechar este caixa?")});
    }
    QCoreApplication::processEvents();
    // Compared as text, so the stored balance has to be exactly 85.00, the same amount that was on
    // screen.
    EXPECT_EQ(texto(QStringLiteral("SELECT cai_saldo_final::text FROM caixa WHERE id = :c"), {P("c", cx)}),
              QStringLiteral("85.00"));
    // Frees the window if it is still there. If it has deleted itself the pointer is null, and
    // deleting null does nothing.
    delete guarda.data();
}

// What a money box shows is what the program takes: typed cents whose binary value lies just below them (0,29 is
// 0.28999...) are never cut to the cent before.
TEST_F(JanelasFinanceiroTest, MoneyBoxesGiveTheTypedAmountExactly)
{
    // The first three rows are small amounts in cents; the fourth has thousands separators typed
    // along; the last has many digits before the cents. `digitado` uses the comma of the screen,
    // `valor` the point that Currency::fromText reads.
    const struct
    {
        const char *digitado;
        const char *valor;
    } casos[] = {
        {"0,29", "0.29"},
        {"1,15", "1.15"},
        {"4,35", "4.35"},
        {"1.234.567,89", "1234567.89"},
        {"99999999,99", "99999999.99"},
    };
    for (const auto &c : casos)
    {
        SCOPED_TRACE(c.digitado);
        TEditNumero campo;
        campo.setDecimals(2);
        // Room for the largest row, 99999999,99; a typed number above the maximum would not be
        // taken.
        campo.setMaximum(1e9);
        campo.show();
        // The inner line edit receives the typing, so each character passes through the box's own
        // validation as from a keyboard.
        QLineEdit *linha = campo.findChild<QLineEdit *>();
        ASSERT_NE(linha, nullptr);
        // Selected first, so the typed text replaces the number shown instead of joining it.
        linha->selectAll();
        QTest::keyClicks(linha, QString::fromLatin1(c.digitado));
        // The box turns its text into a value on Enter or when it loses the focus. Neither happens
        // here, so it is told to do it now.
        campo.interpretText();
        // Both sides are Currency, so the comparison is of exact amounts and no tolerance hides a
        // lost cent.
        EXPECT_EQ(ValorCampo(&campo), Currency::fromText(c.valor));
        // The way back as well: the amount is put on screen and read again, which must not wear a
        // cent off, as opening and saving a record unchanged would do.
        MostraValor(&campo, Currency::fromText(c.valor));
        EXPECT_EQ(ValorCampo(&campo), Currency::fromText(c.valor)) << "shown and read back";
    }
}

// A withdrawal typed in cents reaches its statement row as typed.
TEST_F(JanelasFinanceiroTest, ManualEntryWritesTheTypedCents)
{
    const int cx = caixa(conta);
    TdfmSangria w;
    w.show();
    w.txtMovimento->setCurrentIndex(1);
    // The ids that a look-up would fill in are set directly; the text of the account goes in
    // separately, since the window keeps the two apart.
    w.id_caixa = cx;
    w.edConta->setText(QStringLiteral("CAIXA"));
    w.id_pessoa = cliente;
    // The value handed over is the double nearest to 0.29, which lies slightly below it. Cutting
    // at two decimals would store 0.28.
    w.edValor->setValue(0.29);
    w.edData->setDate(QDate(2026, 1, 2));
    {
        TRespostaAutomatica r;
        w.btnSalvarClick();
        EXPECT_EQ(r.textos, QStringList{QStringLiteral("Lançamento realizado com sucesso.")});
    }
    // string_agg joins the amounts of all the cashbox's rows with a blank, so one comparison
    // checks the amount and the number of rows: a second row would add its amount to the text.
    EXPECT_EQ(
        texto(QStringLiteral("SELECT string_agg(ext_valor::text, ' ') FROM extrato WHERE id_caixa = :c"), {P("c", cx)}),
        QStringLiteral("0.29"));
}

// One entry paid by cheque, then a second save on the form it leaves behind. The refusal of the
// second save shows that the first really emptied the required fields.
TEST_F(JanelasFinanceiroTest, ManualEntrySavesAndResetsTheForm)
{
    const int cx = caixa(conta);
    TdfmSangria w;
    w.show();
    // Entry 1 of the box; the row it writes is looked for below with movement 'C'.
    w.txtMovimento->setCurrentIndex(1);
    w.id_caixa = cx;
    w.edConta->setText(QStringLiteral("CAIXA"));
    w.id_pessoa = cliente;
    w.edValor->setValue(100);
    // Choosing cheque brings out the panel with the number field, filled in just below.
    w.rbCheque->setChecked(true);
    EXPECT_TRUE(w.pnlDetalhe->isVisibleTo(&w));
    w.edNumero->setText(QStringLiteral("77"));
    w.edData->setDate(QDate(2026, 1, 2));
    {
        TRespostaAutomatica r;
        w.btnSalvarClick();
        EXPECT_EQ(r.textos, QStringList{QStringLiteral("Lançamento realizado com sucesso.")});
    }
    // Type 5 is what the cheque choice must become, and 'C' the movement. The count is over the
    // whole table, so the entry must have been written once.
    EXPECT_EQ(inteiro(QStringLiteral("SELECT count(*) FROM extrato WHERE id_tipo_pagamento = 5 AND "
                                     "ext_tipo_movimento = 'C' AND ext_valor = 100")),
              1);
    // The id must go back to 0 together with the text. An id left behind an empty field would send
    // the next entry to the old cashbox.
    EXPECT_EQ(w.id_caixa, 0);
    EXPECT_TRUE(w.edConta->text().isEmpty());
    EXPECT_DOUBLE_EQ(w.edValor->value(), 0);
    {
        // Nothing has been typed since the reset, so the save must stop at the required fields.
        TRespostaAutomatica r;
        w.btnSalvarClick();
        EXPECT_EQ(r.textos, QStringList{QStringLiteral("Informações obrigatórias não informadas. Favor verificar!")});
    }
}

// Both accounts have an open cashbox, but the origin has no entries, so the user confirms and is
// then told that there is nothing to move.
TEST_F(JanelasFinanceiroTest, TransferWithNothingToMoveSaysSo)
{
    TdfmTransferenciaBancaria w;
    // The cashboxes and the origin account are set as a look-up would leave them, so the click
    // gets past the choice of accounts and reaches the question.
    w.id_caixa_origem = caixa(conta);
    w.id_conta_banco_origem = conta;
    w.id_caixa_destino = caixa(novaConta(1, QStringLiteral("55"), false));
    w.dtLancamento->setDate(QDate(2026, 1, 5));
    // Declared once for the whole click, so it gives the same answer to the question and to the
    // notice after it and keeps both texts.
    TRespostaAutomatica r(mrYes);
    w.btnTransferirClick();
    // Fatal, as both entries are read by index below.
    ASSERT_EQ(r.textos.size(), 2);
    EXPECT_EQ(r.textos[0], QStringLiteral("Deseja realizar a transferência entre as contas?"));
    EXPECT_TRUE(r.textos[1].startsWith(QStringLiteral("Nada a transferir")));
    // The whole table, so neither the debit at the origin nor the credit at the destination was
    // written.
    EXPECT_EQ(inteiro(QStringLiteral("SELECT count(*) FROM extrato")), 0);
}

// The balance runs down the list: 100 after the first entry, then 100 - 30 = 70 on the second row,
// which is where it is read.
TEST_F(JanelasFinanceiroTest, StatementListsTheAccountWithItsBalance)
{
    const int cx = caixa(conta);
    extrato(cx, 'C', 100, QStringLiteral("2026-03-01"));
    extrato(cx, 'D', 30, QStringLiteral("2026-03-02"));
    TdfmExtrato w;
    w.id_conta_banco = conta;
    w.dtInicial->setDate(QDate(2026, 3, 1));
    w.dtFinal->setDate(QDate(2026, 3, 31));
    w.btnBuscarClick();
    // Makes sure that the second row exists before a cell of it is read.
    ASSERT_EQ(w.grdExtrato->model()->rowCount(), 2);
    // Column 9 is a position in the model, hidden columns included; a column added before it moves
    // the balance and this number with it.
    EXPECT_EQ(w.grdExtrato->model()->index(1, 9).data().toString(), QStringLiteral("70,00"));
    fotografa(&w, QStringLiteral("extrato"));
}

// The grid's buttons are not reached through members here but by their tool tips. The test gathers
// those, then clicks the print button and lets the preview appear.
TEST_F(JanelasFinanceiroTest, StatementGridButtonsNameTheirActionsAndPrintTheList)
{
    const int cx = caixa(conta);
    extrato(cx, 'C', 100, QStringLiteral("2026-03-01"));
    TdfmExtrato w;
    ASSERT_FALSE(w.edConta->text().isEmpty()) << "the default account is shown";
    w.id_conta_banco = conta;
    w.dtInicial->setDate(QDate(2026, 3, 1));
    w.dtFinal->setDate(QDate(2026, 3, 31));
    w.btnBuscarClick();
    ASSERT_EQ(w.grdExtrato->model()->rowCount(), 1);
    QStringList dicas;
    QPushButton *imprimir = nullptr;
    // Buttons without a tool tip are passed over. The print button is remembered on the way, since
    // it is clicked later.
    for (QPushButton *b : w.findChildren<QPushButton *>())
        if (!b->toolTip().isEmpty())
        {
            dicas << b->toolTip();
            if (b->toolTip() == QStringLiteral("Impressão"))
                imprimir = b;
        }
    // Each expected tip has to be present; further buttons do not disturb the test. On a failure
    // the tips that were found are listed.
    for (const char *d :
         {"Exportar para excel", "Salvar configuração da grid", "Carregar configuração padrão da tabela", "Impressão"})
        EXPECT_TRUE(dicas.contains(QString::fromUtf8(d))) << d << " in " << dicas.join(QLatin1Char('|')).toStdString();
    // Fatal, because the pointer is clicked below.
    ASSERT_NE(imprimir, nullptr);

    TDmRelatorios relatorios;
    QString titulo;
    // The title is read while the preview is open, as the window may be gone after the click.
    // Rejecting it ends the modal loop, and the click returns.
    TRespostaModal<TReportPreview> previa([&](TReportPreview *p) {
        titulo = p->windowTitle();
        p->reject();
    });
    // Catches any message box during the printing. An error box is thus answered instead of
    // blocking the test, and its text appears in the last check.
    TRespostaAutomatica semFalha;
    imprimir->click();
    // Without this, a click that opened no preview at all would be noticed only through the empty
    // title.
    EXPECT_EQ(previa.vistas, 1);
    EXPECT_EQ(titulo, QStringLiteral("Impressão personalizada do extrato"));
    EXPECT_TRUE(semFalha.textos.isEmpty()) << semFalha.textos.join(QLatin1Char('\n')).toStdString();
}

// Goes through the three guards of the register: delivered banks are read-only, a new bank needs a
// number, and neither its number nor its name may repeat. A failed save keeps the row in edition.
TEST_F(JanelasFinanceiroTest, BankRegisterKeepsDeliveredBanksAndRefusesADuplicateNumber)
{
    // The two rows differ in `bd`: 9001, with 0, is refused below as native, while 9002, with 1,
    // can be changed. The code '37 ' is stored with a trailing blank on purpose, for the first
    // case.
    admin->exec(QStringLiteral("INSERT INTO banco (id, ban_codigo, ban_descricao, bd) VALUES (9001, '001', 'BANCO DO "
                               "BRASIL', 0), (9002, '37 ', 'BRADESCO', 1)"));
    TdfmBanco w;
    w.btnBuscarClick();
    ASSERT_TRUE(w.qrDados->locate(QStringLiteral("id"), 9001));
    {
        // One answerer for both clicks, so the texts come in click order: the change first, the
        // deletion second.
        TRespostaAutomatica r;
        w.btnAlterarClick();
        w.btnExcluirClick();
        EXPECT_EQ(r.textos,
                  (QStringList{QStringLiteral("Este Registro não pode ser alterado por ser nativo do sistema!"),
                               QStringLiteral("Este Registro não pode ser excluído por ser nativo do sistema!")}));
    }
    // The refusal must come before the row enters edition, or the window would be left with an
    // edition nobody asked for.
    EXPECT_FALSE(w.emEdicao());

    struct Caso
    {
        const char *nome;
        const char *numero;
        const char *descricao;
        const char *mensagem;
    };
    // The blanks run in opposite directions: the first case types 37 against the stored '37 ', the
    // second types a name with a trailing blank against one stored without. Both must count as
    // equal. In the second case 999 is a free number, so only the name can be refused.
    const Caso casos[] = {
        {"number stored with a blank", "37", "OUTRO BANCO", "Já existe um Banco cadastrado com esse código!"},
        {"same name", "999", "BRADESCO ", "Já existe um Banco cadastrado com essa Descrição!"},
        {"no number", "", "NOVO", "É obrigatório informar o número do Banco!"},
    };
    for (const Caso &c : casos)
    {
        SCOPED_TRACE(c.nome);
        w.btnNovoClick();
        w.edBanNumero->setText(QString::fromLatin1(c.numero));
        w.edBanDescricao->setText(QString::fromLatin1(c.descricao));
        TRespostaAutomatica r;
        w.btnSalvarClick();
        // Exactly one message, so the first guard that fails stops the save.
        EXPECT_EQ(r.textos, QStringList{QString::fromUtf8(c.mensagem)});
        EXPECT_TRUE(w.emEdicao()) << "the row stays in edition";
        w.btnFecharClick(); // "&Cancelar" while a row is in edition
    }
    // The two rows inserted above make 2; a bank saved under number 999 despite the refusal would
    // make it 3.
    EXPECT_EQ(inteiro(QStringLiteral("SELECT count(*) FROM banco WHERE id IN (9001, 9002) OR ban_codigo = '999'")), 2);

    // A changed bank may take another bank's number.
    ASSERT_TRUE(w.qrDados->locate(QStringLiteral("id"), 9002));
    w.btnAlterarClick();
    w.edBanNumero->setText(QStringLiteral("001"));
    w.btnSalvarClick();
    // 9002 now has the number that 9001 holds: the check for a repeated number that stops a new
    // bank does not stop a changed one.
    EXPECT_EQ(texto(QStringLiteral("SELECT ban_codigo FROM banco WHERE id = 9002")), QStringLiteral("001"));
}

// The same click and the same yes for two banks; only the account pointing to 9003 makes the
// outcomes differ.
TEST_F(JanelasFinanceiroTest, ABankAnAccountUsesStaysAndABankWithoutAccountsGoes)
{
    // Both with `bd` 1, so the refusal for native banks does not step in before the check on
    // references.
    admin->exec(QStringLiteral("INSERT INTO banco (id, ban_codigo, ban_descricao, bd) VALUES (9003, '341', 'ITAU', 1), "
                               "(9004, '033', 'SANTANDER', 1)"));
    const int usada = novaConta(1, QStringLiteral("9903"), false);
    // The new account is pointed at bank 9003 afterwards; this reference is what must keep that
    // bank.
    admin->exec(QStringLiteral("UPDATE conta_banco SET id_banco = 9003 WHERE id = :c"), {P("c", usada)});
    TdfmBanco w;
    const struct
    {
        int banco;
        int restam;         // banks left with that id
        const char *depois; // what follows the question
    } casos[] = {{9003, 1, "Existem uma ou mais referências deste registro na tabela 'conta_banco'"},
                 {9004, 0, "Pronto! Registro excluído com sucesso."}};
    for (const auto &c : casos)
    {
        SCOPED_TRACE(c.banco);
        // Searched again in each round, so the list does not depend on what the previous deletion
        // left on screen.
        w.btnBuscarClick();
        ASSERT_TRUE(w.qrDados->locate(QStringLiteral("id"), c.banco));
        // Yes to the question; the notice that follows gets the same answer.
        TRespostaAutomatica r(mrYes);
        w.btnExcluirClick();
        ASSERT_EQ(r.textos.size(), 2) << r.textos.join(QLatin1Char('|')).toStdString();
        EXPECT_EQ(r.textos[0], QStringLiteral("Confirma a exclusão deste Registro?\n\rDeseja realmente excluir este "
                                              "registro?"));
        // Only the beginning is compared, so the message may go on after the part given in the
        // table.
        EXPECT_TRUE(r.textos[1].startsWith(QString::fromUtf8(c.depois))) << r.textos[1].toStdString();
        // The table decides, not the message: 1 row left for the bank in use, 0 for the other.
        EXPECT_EQ(inteiro(QStringLiteral("SELECT count(*) FROM banco WHERE id = :b"), {P("b", c.banco)}), c.restam);
    }
}

// Two registers are driven through their common base class, so the shared deletion is tested with
// the name each of them gives to its record.
TEST_F(JanelasFinanceiroTest, DeletingWithNothingListedNamesWhatToSelect)
{
    TdfmBanco banco;
    // Hides the account id `conta` of the fixture inside this test.
    TdfmContaBanco conta;
    const struct
    {
        TdfmCadastro *janela;
        QLineEdit *filtro;
        const char *mensagem;
    } casos[] = {{&banco, banco.edDescricao, "Selecione o Banco que deverá ser excluído!"},
                 {&conta, conta.edTitular, "Selecione o Conta bancária que deverá ser excluído!"}};
    for (const auto &c : casos)
    {
        // A filter no row matches empties the list; the fatal check after the search makes sure of
        // it, since with a row listed the deletion would ask its question instead.
        c.filtro->setText(QStringLiteral("NADA TEM ESTE NOME"));
        c.janela->btnBuscarClick();
        ASSERT_TRUE(c.janela->qrDados->isEmpty()) << c.mensagem;
        TRespostaAutomatica r;
        c.janela->btnExcluirClick();
        // One text only: with nothing selected, the confirmation is not asked.
        EXPECT_EQ(r.textos, QStringList{QString::fromUtf8(c.mensagem)});
    }
}

// The search runs on the column the list is ordered by and compares beginnings without regard to
// case. When nothing fits, or nothing is typed, the current row must not move.
TEST_F(JanelasFinanceiroTest, CtrlLLocatesTheFirstListedRowStartingWithTheAnswer)
{
    // 9101 is the starting row and begins with ZET, so `zeb` passes over it. 9102 begins with the
    // answer, and 9103 has ZEBU only in the middle of the name.
    admin->exec(QStringLiteral("INSERT INTO banco (id, ban_codigo, ban_descricao, bd) VALUES (9101, '901', 'ZETA "
                               "BANCO', 1), (9102, '902', 'ZEBRA BANCO', 1), (9103, '903', 'BANCO ZEBU', 1)"));
    const int outra = novaConta(1, QStringLiteral("5678"), false);
    // One account for each of the two banks, so the account list can be searched by bank name at
    // the end.
    admin->exec(QStringLiteral("UPDATE conta_banco SET id_banco = CASE id WHEN :a THEN 9101 ELSE 9102 END WHERE id IN "
                               "(:a, :b)"),
                {P("a", conta), P("b", outra)});
    struct Caso
    {
        const char *nome;
        int coluna; // the list is ordered by it
        const char *resposta;
        int banco; // the bank row expected current, 0 when the row must not move
    };
    // Traced from 9101: `zeb` on the name goes to 9102; `ZEBU` begins no name and stays at 9101,
    // although 9103 contains it; `903` on the number goes to 9103; the empty answer stays.
    const Caso casos[] = {
        {"name, in another case", 1, "zeb", 9102},
        {"name that only contains the answer", 1, "ZEBU", 0},
        {"number", 0, "903", 9103},
        {"empty answer", 1, "", 0},
    };
    TdfmBanco w;
    w.btnBuscarClick();
    for (const Caso &c : casos)
    {
        SCOPED_TRACE(c.nome);
        // Sets the column that the prompt names and the search uses. It comes before the locate
        // because the order may change which row is current.
        w.ordenaPor(c.coluna);
        // Back to the same row in each round. Without it, a row reached in the previous case could
        // pass for a row that did not move.
        ASSERT_TRUE(w.qrDados->locate(QStringLiteral("id"), 9101));
        const QStringList prompt = CtrlL(w, QString::fromLatin1(c.resposta));
        // Two entries mean that the prompt opened once; fatal, as both are read by index.
        ASSERT_EQ(prompt.size(), 2);
        EXPECT_EQ(prompt[0], QStringLiteral("Localizar Banco"));
        EXPECT_EQ(prompt[1], c.coluna == 0 ? QStringLiteral("Entre com o Código do Banco: ")
                                           : QStringLiteral("Entre com o Descrição do Banco do Banco: "));
        // 0 in the table stands for the starting row.
        EXPECT_EQ(w.qrDados->value(QStringLiteral("id")).toInt(), c.banco ? c.banco : 9101);
    }

    // The account list's bank name comes from a joined table.
    TdfmContaBanco cb;
    cb.btnBuscarClick();
    cb.ordenaPor(1);
    // Starts on the account of bank 9101, so the move to the other account can be seen.
    ASSERT_TRUE(cb.qrDados->locate(QStringLiteral("id"), conta));
    {
        // Any message box here would be an error from searching the joined column; it is answered
        // and its text reported.
        TRespostaAutomatica semFalha;
        EXPECT_EQ(
            CtrlL(cb, QStringLiteral("zebra")),
            (QStringList{QStringLiteral("Localizar Banco"), QStringLiteral("Entre com o Nome do Banco do Banco: ")}));
        EXPECT_TRUE(semFalha.textos.isEmpty()) << semFalha.textos.join(QLatin1Char('\n')).toStdString();
    }
    // `zebra` begins the name of bank 9102, which belongs to the second account.
    EXPECT_EQ(cb.qrDados->value(QStringLiteral("id")).toInt(), outra);
}

// The operator without the right asks to reopen; a supervisor check appears each time, and its
// outcome alone decides. The table is read after each case, so a message without a reopening, or
// the reverse, is noticed.
TEST_F(JanelasFinanceiroTest, OtherUserReopensACashboxThroughASupervisorHoldingTheRight)
{
    // The operator logged in is not a master user; two supervisors, one holding the reopening right.
    admin->execScript(QStringLiteral(
        "INSERT INTO usuario (id, usr_nome, usr_login, usr_senha, usr_master) VALUES "
        "(9601, 'OPERADOR', 'operador9601', md5('op'), false), (9602, 'GERENTE', 'gerente9602', md5('ge'), false), "
        "(9603, 'AUXILIAR', 'auxiliar9603', md5('au'), false);"));
    // From here on the windows work for the operator, who has neither the master flag nor the
    // permission.
    dm->ConfiguraUser(9601, QStringLiteral("OPERADOR"));
    admin->exec(QStringLiteral("INSERT INTO usuario_conta_banco (id_usuario, id_conta_banco, usu_con_ban_padrao) "
                               "VALUES (9601, :c, true)"),
                {P("c", conta)});
    // Both supervisors get a row for this permission, one 'True' and one 'FALSE', so the refusal
    // depends on the value and not on a row being absent. NULLIF turns company 0 into null, so the
    // row then names no company.
    admin->exec(
        QStringLiteral("INSERT INTO usuario_permissao (id, id_usuario, id_permissao, id_empresa, usu_per_valor) "
                       "VALUES (996021, 9602, :p, NULLIF(:e, 0), 'True'), (996031, 9603, :p, NULLIF(:e, 0), "
                       "'FALSE')"),
        {P("p", PERM_FINANCEIRO_CAIXA_REABRIR), P("e", DM->getEmpresa())});
    const int cx = caixa(conta);

    struct Caso
    {
        const char *nome;
        const char *login; // null: the check is cancelled
        const char *senha;
        // All the boxes of the case, in order. For the cancelled check the list is empty: giving
        // up is not reported as an error.
        QStringList mensagens;
        bool reaberto;
    };
    const Caso casos[] = {
        {"supervisor without the right",
         "auxiliar9603",
         "au",
         {QStringLiteral("Usuário sem permissão! Você não possui permissão para essa ação!")},
         false},
        {"check cancelled", nullptr, nullptr, {}, false},
        {"supervisor holding the right", "gerente9602", "ge", {QStringLiteral("Caixa reaberto com sucesso!")}, true},
    };
    TdfmCaixa w;
    w.id_empresa = 1;
    // Both kinds are ticked, so the cashbox stays listed whether a case has left it open or
    // closed.
    w.chkAbertos->setChecked(true);
    w.chkFechados->setChecked(true);
    for (const Caso &c : casos)
    {
        SCOPED_TRACE(c.nome);
        // Closed again in each round, so no case depends on what the one before did.
        fecha(cx);
        w.btnBuscarClick();
        ASSERT_EQ(w.caixaAtual(), cx);
        TRespostaAutomatica r;
        // In place before the click, because the check opens inside it. A null login makes it
        // cancel.
        TRespostaSupervisor supervisor(c.login, c.senha);
        w.btnReabrirCaixaClick();
        // The check must appear once and ask for this very permission; a prompt for another right
        // would also accept a supervisor who should not reopen.
        EXPECT_EQ(supervisor.vistas(), 1);
        EXPECT_EQ(supervisor.permissao, PERM_FINANCEIRO_CAIXA_REABRIR);
        EXPECT_EQ(supervisor.alerta, QStringLiteral("Você não possui permissão para essa ação!"));
        EXPECT_EQ(r.textos, c.mensagens);
        // Reopened means that the closing time and the final balance are both null again; one
        // without the other does not count.
        EXPECT_EQ(inteiro(QStringLiteral("SELECT count(*) FROM caixa WHERE id = :c AND cai_fechamento_data_hora IS "
                                         "NULL AND cai_saldo_final IS NULL"),
                          {P("c", cx)}),
                  c.reaberto ? 1 : 0);
    }
}

// One credit in the month is enough for a day with its type and its total. The test then tries the
// buttons beside the grid: export declined, print shown in the preview.
TEST_F(JanelasFinanceiroTest, DailyGridButtonsExportAndPrintTheDailyList)
{
    const int cx = caixa(conta);
    extrato(cx, 'C', 50, QStringLiteral("2026-03-02"));
    TdfmDemonstrativoFinanceiro d;
    d.edConta->setText(QStringLiteral("CONTA"));
    // The id of the account goes into the field's tool tip, the text being only what the user
    // sees. The test sets both in place of a look-up.
    d.edConta->setToolTip(QString::number(conta));
    // Both date boxes have to be ticked, otherwise the search stops and asks for the date.
    d.chkInicial->setChecked(true);
    d.chkFinal->setChecked(true);
    d.dtInicial->setDate(QDate(2026, 3, 1));
    d.dtFinal->setDate(QDate(2026, 3, 31));
    d.btnBuscarClick();
    ASSERT_EQ(d.grdDiario->rowCount(), 3) << "the day, its payment type and its total";

    EXPECT_EQ(d.btnSalvarGrade->toolTip(), QStringLiteral("Salvar configuração da grid"));
    // The button is there with its tip but cannot be pressed on this grid.
    EXPECT_FALSE(d.btnSalvarGrade->isEnabled());
    EXPECT_EQ(d.btnExportar->toolTip(), QStringLiteral("Exportar para excel"));
    EXPECT_EQ(d.btnImprimir->toolTip(), QStringLiteral("Impressão de Resultados"));
    {
        // No ends the export at its question, so no spreadsheet is produced; one text shows that
        // nothing else was asked.
        TRespostaAutomatica r(mrNo);
        d.btnExportar->click();
        EXPECT_EQ(r.textos, QStringList{QStringLiteral("Deseja exportar dados da tabela para excel ?\n")});
    }
    TDmRelatorios relatorios;
    QString titulo;
    int paginas = 0;
    // Title and page count are copied while the preview is open; rejecting it lets the click
    // return.
    TRespostaModal<TReportPreview> previa([&](TReportPreview *p) {
        titulo = p->windowTitle();
        paginas = p->pageCount();
        p->reject();
    });
    TRespostaAutomatica semFalha;
    d.btnImprimir->click();
    EXPECT_EQ(previa.vistas, 1);
    EXPECT_EQ(titulo, QStringLiteral("Impressão personalizada de demonstrativo Diário"));
    // At least one page: a preview with the right title but nothing in it would not do.
    EXPECT_GE(paginas, 1);
    EXPECT_TRUE(semFalha.textos.isEmpty()) << semFalha.textos.join(QLatin1Char('\n')).toStdString();
}

// The keys must work on the window as a whole. F10 is recognised by what a search leaves behind, a
// message in one window and the columns in the other; Esc by the window being deleted.
TEST_F(JanelasFinanceiroTest, QueryWindowsSearchOnF10AndCloseOnEsc)
{
    // Sent to the window itself, so the result does not depend on which field has the focus.
    const auto tecla = [](QWidget *w, int key) {
        QKeyEvent k(QEvent::KeyPress, key, Qt::NoModifier);
        QCoreApplication::sendEvent(w, &k);
    };
    // Created with new and with no parent, since closing is expected to delete it; on the stack
    // that would be a second deletion. The QPointer turns null when it happens.
    QPointer<TdfmDemonstrativoFinanceiro> d = new TdfmDemonstrativoFinanceiro;
    d->show();
    {
        TRespostaAutomatica r;
        tecla(d, Qt::Key_F10);
        // The search's own complaint about the empty account field proves that F10 reached it.
        EXPECT_EQ(r.textos, QStringList{QStringLiteral("Selecione uma conta.")});
    }
    QPointer<TdfmChequeConsulta> c = new TdfmChequeConsulta;
    c->show();
    tecla(c, Qt::Key_F10);
    EXPECT_EQ(c->grdCheque->columnCount(), 12) << "the search filled the list's columns";
    tecla(d, Qt::Key_Escape);
    tecla(c, Qt::Key_Escape);
    // Closing only posts the deletion. In a test with no event loop running it has to be delivered
    // by hand, otherwise both pointers would still be set.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(d.isNull());
    EXPECT_TRUE(c.isNull());
}

// Adds four accounts, each below the last, and checks that the mask X.X.X.XX.XXX gives every level
// its width: one digit for the first three, two for the fourth.
TEST_F(JanelasFinanceiroTest, ChartWindowBuildsTheTreeThroughTheMask)
{
    // A company of its own, so no account exists before and the numbering starts at 1.
    const int empresa = inteiro(QStringLiteral("INSERT INTO empresa (emp_nome, emp_crt) VALUES ('PLANO', 1) "
                                               "RETURNING id"));
    TdfmPlanoDeContas w;
    w.escolheEmpresa(empresa);
    EXPECT_EQ(w.edMascara->text(), QStringLiteral("X.X.X.XX.XXX"));
    for (const char *descricao : {"ATIVO", "CIRCULANTE", "DISPONIVEL", "CAIXA GERAL"})
    {
        SCOPED_TRACE(descricao);
        w.btnNovaSubContaClick();
        w.edDescricao->setText(QString::fromLatin1(descricao));
        TRespostaAutomatica r;
        w.btnSalvarClick();
        // A save that succeeds says nothing; any text here is a refusal and is shown.
        EXPECT_TRUE(r.textos.isEmpty()) << r.textos.join(QLatin1Char('|')).toStdString();
        // The new account becomes the current one, so the next is added below it.
        QTreeWidgetItem *ultimo = w.tvPlano->topLevelItem(0);
        // Each level has a single account, so following the first child down to the end reaches
        // the one just added.
        while (ultimo && ultimo->childCount())
            ultimo = ultimo->child(0);
        w.tvPlano->setCurrentItem(ultimo);
    }
    // The long field shows the full code with the mask's points, the short one only the part of
    // its own level, two digits wide here.
    EXPECT_EQ(w.edContaLonga->text(), QStringLiteral("1.1.1.01"));
    EXPECT_EQ(w.edContaCurta->text(), QStringLiteral("01"));
    // Stored without the points: 1, then 11, 111 and 11101, where the last step adds the two
    // digits 01.
    EXPECT_EQ(texto(QStringLiteral("SELECT string_agg(pla_con_codigo, ',' ORDER BY pla_con_codigo) FROM plano_conta "
                                   "WHERE id_empresa = :e"),
                    {P("e", empresa)}),
              QStringLiteral("1,11,111,11101"));
}

// The boleto settings belong to a saved account. For a new one the button is off; for an existing
// one a new setting opens with values already taken from the account.
TEST_F(JanelasFinanceiroTest, AccountRegisterGivesBoletoSettingsToSavedAccountsOnly)
{
    TdfmContaBanco w;
    w.btnNovoClick();
    ASSERT_TRUE(w.emEdicao());
    EXPECT_FALSE(w.btnBolNovo->isEnabled()) << "a new account gets settings once it is saved";
    // The window is in edition, so this cancels the new account and leaves the window ready for
    // the search.
    w.btnFecharClick();

    w.btnBuscarClick();
    ASSERT_TRUE(w.qrDados->locate(QStringLiteral("id"), conta));
    w.btnAlterarClick();
    ASSERT_TRUE(w.emEdicao());
    ASSERT_TRUE(w.btnBolNovo->isEnabled());
    w.btnBolNovoClick();
    // Branch and number are proposed from the account being changed, so the user does not type
    // them twice.
    EXPECT_EQ(w.bolTextos.value(QStringLiteral("con_ban_bol_agencia"))->text(), QStringLiteral("0001"));
    EXPECT_EQ(w.bolTextos.value(QStringLiteral("con_ban_bol_conta"))->text(), QStringLiteral("1234"));
    EXPECT_EQ(w.bolTextos.value(QStringLiteral("con_ban_bol_local_pagamento"))->text(),
              QStringLiteral("PAGAVEL EM QUALQUER BANCO ATE O VENCIMENTO"));
    EXPECT_EQ(w.cbTipoCobranca->count(), kZOVaTipoCobrancaCount - 1); // every bank class
    {
        // The proposed values are not enough for a save: the description is still empty and is the
        // first thing asked for.
        TRespostaAutomatica r;
        w.btnBolSalvarClick();
        EXPECT_EQ(r.textos, QStringList{QStringLiteral("É obrigatório informar a descrição do boleto!")});
    }
    fotografa(&w, QStringLiteral("conta_banco"));
}

// Two numbers must survive saving and changing: the last boleto number and the remittance number.
// The test saves one left blank and one typed, then changes the first and checks that the second
// is untouched.
TEST_F(JanelasFinanceiroTest, BoletoSettingKeepsItsSequenceAndRemittanceNumbers)
{
    TdfmContaBanco w;
    w.btnBuscarClick();
    ASSERT_TRUE(w.qrDados->locate(QStringLiteral("id"), conta));
    w.btnAlterarClick();
    w.btnBolNovoClick();
    // A new setting starts both counters at 0.
    EXPECT_EQ(w.edSequencia->text(), QStringLiteral("0"));
    EXPECT_EQ(w.edNroRemessa->text(), QStringLiteral("0"));
    // Gives every blank field a value, so no required one stops the save; what was proposed from
    // the account is left alone.
    for (auto it = w.bolTextos.begin(); it != w.bolTextos.end(); ++it)
        if (it.value()->text().isEmpty())
            it.value()->setText(QStringLiteral("1"));
    // Replaces the filler, so the query below can find this setting by its description.
    w.bolTextos.value(QStringLiteral("con_ban_bol_descricao"))->setText(QStringLiteral("SEQUENCIA"));
    // The choices do not matter to this test; the first entry of each box only keeps the save from
    // being refused.
    for (QComboBox *cb : {w.cbLayout, w.cbTipoCobranca, w.cbTipoCarteira, w.cbImpressao})
        cb->setCurrentIndex(0);
    // Emptied on purpose, to see what the save makes of a blank number.
    w.edSequencia->clear();
    QTest::keyClicks(w.edNroRemessa, QStringLiteral("12"));
    {
        TRespostaAutomatica r;
        w.btnBolSalvarClick();
        // Fatal, since everything below reads the saved row.
        ASSERT_TRUE(r.textos.isEmpty()) << r.textos.join(QLatin1Char('|')).toStdString();
    }
    // Both numbers in one text, sequence first. It is kept as a query and run again after the
    // change.
    const QString guardado = QStringLiteral("SELECT con_ban_bol_numero_boleto || '/' || con_ban_bol_numero_remessa "
                                            "FROM conta_banco_boleto WHERE con_ban_bol_descricao = 'SEQUENCIA'");
    EXPECT_EQ(texto(guardado), QStringLiteral("0/12")) << "an empty sequence is saved as 0";

    // The last boleto number typed over the stored one is what the next boleto follows.
    w.grdBoleto->setCurrentCell(w.grdBoleto->rowCount() - 1, 0);
    w.btnBolAlterarClick();
    // The stored number comes back into the field, so saving again does not reset it.
    EXPECT_EQ(w.edNroRemessa->text(), QStringLiteral("12"));
    w.edSequencia->setText(QStringLiteral("57"));
    // The letter has to be dropped at the keyboard; the 57 read below shows that it was.
    QTest::keyClicks(w.edSequencia, QStringLiteral("x")); // digits only
    w.btnBolSalvarClick();
    // The sequence moved from 0 to 57 and the remittance kept its 12, although both were written
    // by the same save.
    EXPECT_EQ(texto(guardado), QStringLiteral("57/12"));
}

// A setting saved at another workstation shows once the page changes.
TEST_F(JanelasFinanceiroTest, AccountPageChangeReadsTheSettingsAgain)
{
    TdfmContaBanco w;
    w.btnBuscarClick();
    ASSERT_TRUE(w.qrDados->locate(QStringLiteral("id"), conta));
    w.btnAlterarClick();
    // Taken as the base for comparison, so the test does not depend on how many settings the
    // account already has.
    const int antes = w.grdBoleto->rowCount();
    // Written through the data module and not through the window, which plays the part of the
    // other workstation: the window gets no sign of it.
    TContaBancoBoleto b = dmFinanceiro->NovoBoleto(conta);
    // Gives the remaining text fields a value, so the save is not refused for a blank one; the
    // description is set again just below.
    for (QString *campo : {&b.descricao, &b.bancoNumero, &b.cedente, &b.cedenteDigito, &b.agenciaDigito, &b.contaDigito,
                           &b.carteira, &b.modalidade, &b.convenio})
        *campo = QStringLiteral("1");
    b.descricao = QStringLiteral("OUTRA ESTACAO");
    b.layout = QStringLiteral("c240");
    b.tipoCobranca = QStringLiteral("cobBradesco");
    b.tipoCarteira = QStringLiteral("Com Registro");
    // Must be accepted, otherwise the list would rightly stay as it is.
    ASSERT_FALSE(dmFinanceiro->GravaBoleto(b).recusado());
    // Still the old list: the new setting appears because of the page change and nothing earlier.
    EXPECT_EQ(w.grdBoleto->rowCount(), antes);
    w.pcCadastro->setCurrentWidget(w.tsPesquisa);
    ASSERT_EQ(w.grdBoleto->rowCount(), antes + 1);
    // Rows count from 0, so the old row count is the index of the added one.
    EXPECT_EQ(w.grdBoleto->item(antes, 0)->text(), QStringLiteral("OUTRA ESTACAO"));
}

// Saves a setting, then deletes it twice over: a no must leave it, a yes must remove it and say
// so. The table is counted after each answer.
TEST_F(JanelasFinanceiroTest, BoletoSettingDeletionAsksAndTellsItsEnd)
{
    TdfmContaBanco w;
    w.btnBuscarClick();
    ASSERT_TRUE(w.qrDados->locate(QStringLiteral("id"), conta));
    w.btnAlterarClick();
    w.btnBolNovoClick();
    // Same filling as for a normal save: blanks get a value, proposals stay, and the description
    // then marks this row for the query.
    for (auto it = w.bolTextos.begin(); it != w.bolTextos.end(); ++it)
        if (it.value()->text().isEmpty())
            it.value()->setText(QStringLiteral("1"));
    w.bolTextos.value(QStringLiteral("con_ban_bol_descricao"))->setText(QStringLiteral("DESCARTE"));
    for (QComboBox *cb : {w.cbLayout, w.cbTipoCobranca, w.cbTipoCarteira, w.cbImpressao})
        cb->setCurrentIndex(0);
    {
        TRespostaAutomatica r;
        w.btnBolSalvarClick();
        ASSERT_TRUE(r.textos.isEmpty()) << r.textos.join(QLatin1Char('|')).toStdString();
    }
    const QString quantas = QStringLiteral("SELECT count(*) FROM conta_banco_boleto WHERE con_ban_bol_descricao = "
                                           "'DESCARTE'");
    // Exactly one before the deletion, so the counts after it have a known start.
    ASSERT_EQ(texto(quantas), QStringLiteral("1"));
    // The setting just saved is taken from the last row of the list; the deletion works on the
    // current row.
    w.grdBoleto->setCurrentCell(w.grdBoleto->rowCount() - 1, 0);
    {
        // One text only: after a no, neither a notice nor a second question follows.
        TRespostaAutomatica nao(mrNo);
        w.btnBolExcluirClick();
        EXPECT_EQ(nao.textos, QStringList{QStringLiteral(
                                  "Confirma a exclusão deste Registro?\n\rDeseja realmente excluir este registro?")});
    }
    EXPECT_EQ(texto(quantas), QStringLiteral("1")) << "a no keeps the setting";
    {
        TRespostaAutomatica sim(mrYes);
        w.btnBolExcluirClick();
        // The question and the notice of success. Fatal, because the second entry is read by
        // index.
        ASSERT_EQ(sim.textos.size(), 2);
        EXPECT_EQ(sim.textos[1], QStringLiteral("Pronto! Registro excluído com sucesso."));
    }
    EXPECT_EQ(texto(quantas), QStringLiteral("0"));
    for (int i = 0; i < w.grdBoleto->rowCount(); ++i)
        EXPECT_NE(w.grdBoleto->item(i, 0)->text(), QStringLiteral("DESCARTE")) << "the list is read again";
}

// The same yes for an account in use and for a free one. The first is kept and explained in two
// messages, the second goes quietly.
TEST_F(JanelasFinanceiroTest, AccountDeletionSaysWhyAReferredAccountStays)
{
    TdfmContaBanco w;
    // An account assigned to a user stays, and the user is told why.
    ASSERT_GT(inteiro(QStringLiteral("SELECT count(*) FROM usuario_conta_banco WHERE id_conta_banco = %1").arg(conta)),
              0);
    w.btnBuscarClick();
    ASSERT_TRUE(w.qrDados->locate(QStringLiteral("id"), conta));
    {
        TRespostaAutomatica r(mrYes);
        w.btnExcluirClick();
        // Entry 0 is the question, 1 names the table that refers to the account, 2 is the
        // register's own refusal.
        ASSERT_EQ(r.textos.size(), 3) << r.textos.join(QLatin1Char('|')).toStdString();
        EXPECT_TRUE(r.textos[1].startsWith(QStringLiteral("Existem uma ou mais referências deste registro na tabela")))
            << r.textos[1].toStdString();
        EXPECT_EQ(r.textos[2],
                  QStringLiteral("Não é possível excluir esta Conta bancária, existem lançamentos vinculados a ele!"));
    }
    // The account is still there despite the yes.
    EXPECT_EQ(inteiro(QStringLiteral("SELECT count(*) FROM conta_banco WHERE id = %1").arg(conta)), 1);

    // An account nothing refers to goes without a notice beyond the question.
    const int livre = novaConta(1, QStringLiteral("9911"), false);
    w.btnBuscarClick();
    ASSERT_TRUE(w.qrDados->locate(QStringLiteral("id"), livre));
    {
        TRespostaAutomatica r(mrYes);
        w.btnExcluirClick();
        // The question alone: unlike the bank register, this one does not announce a successful
        // deletion.
        EXPECT_EQ(r.textos.size(), 1) << r.textos.join(QLatin1Char('|')).toStdString();
    }
    EXPECT_EQ(inteiro(QStringLiteral("SELECT count(*) FROM conta_banco WHERE id = %1").arg(livre)), 0);
}

// With an account and a setting both in edition, closing asks twice, account first. Yes then no
// must keep everything; afterwards only the account is in edition, and a single yes closes.
TEST_F(JanelasFinanceiroTest, ClosingAnAccountInEditionAsksForEachEditionAndTheLastAnswerDecides)
{
    const QString perguntaConta = QStringLiteral(
        "Existe um registro em edição, dados conta bancária! Deseja cancelar a edição e fechar este formulário?");
    const QString perguntaBoleto = QStringLiteral(
        "Existe um registro em edição, dados boleto bancário! Deseja cancelar a edição e fechar este formulário?");
    TdfmContaBanco w;
    w.show();
    w.btnBuscarClick();
    ASSERT_TRUE(w.qrDados->locate(QStringLiteral("id"), conta));
    w.btnAlterarClick();
    w.btnBolNovoClick();
    // Both editions must be open, or only one question would come and the order could not be
    // tested.
    ASSERT_TRUE(w.boletoEmEdicao);
    {
        // Needs answers that differ from box to box: yes to the account, no to the setting.
        TRespostasEmOrdem r({mrYes, mrNo});
        // close() gives false when the window declines to close. It is still open with what was
        // typed, as the checks after this block confirm.
        EXPECT_FALSE(w.close());
        EXPECT_EQ(r.textos, (QStringList{perguntaConta, perguntaBoleto}));
    }
    EXPECT_TRUE(w.emEdicao()) << "the second answer, no, keeps the window and its editions";
    EXPECT_TRUE(w.boletoEmEdicao);

    // Cancelling the account drops the setting in edition with it.
    w.btnFecharClick();
    // One cancel has to end both editions; a setting left in edition would belong to an account no
    // longer being changed.
    EXPECT_FALSE(w.emEdicao());
    EXPECT_FALSE(w.boletoEmEdicao);
    EXPECT_FALSE(w.btnBolSalvar->isEnabled());

    // Only the account this time, so only its question may appear.
    w.btnAlterarClick();
    {
        TRespostasEmOrdem r({mrYes});
        EXPECT_TRUE(w.close());
        EXPECT_EQ(r.textos, QStringList{perguntaConta});
    }
}

// Checks both ends of the way: from the description to the bank number, and from the last
// instruction to the save button, which gets the focus without being pressed.
TEST_F(JanelasFinanceiroTest, EnterWalksTheSettingsFieldsUpToItsSave)
{
    TdfmContaBanco w;
    w.show();
    // QApplication::focusWidget only knows the active window; without this it could be null even
    // after setFocus.
    w.activateWindow();
    w.btnBuscarClick();
    ASSERT_TRUE(w.qrDados->locate(QStringLiteral("id"), conta));
    w.btnAlterarClick();
    w.btnBolNovoClick();
    QLineEdit *descricao = w.bolTextos.value(QStringLiteral("con_ban_bol_descricao"));
    descricao->setFocus();
    QTest::keyClick(descricao, Qt::Key_Return);
    EXPECT_EQ(QApplication::focusWidget(), w.bolTextos.value(QStringLiteral("con_ban_bol_banco_numero")));
    QLineEdit *ultima = w.bolTextos.value(QStringLiteral("con_ban_bol_instrucao4"));
    // Set directly on the last field, so the fields between are not walked one by one.
    ultima->setFocus();
    QTest::keyClick(ultima, Qt::Key_Return);
    EXPECT_EQ(QApplication::focusWidget(), w.btnBolSalvar);
}

// The boxes show readable captions and keep the engine's names as item data. The test looks at
// every entry, then saves one pair chosen by caption and reads what was stored.
TEST_F(JanelasFinanceiroTest, BoletoSettingsOfferBanksAndLayoutsByTheirCaptions)
{
    TdfmContaBanco w;
    w.btnBuscarClick();
    ASSERT_TRUE(w.qrDados->locate(QStringLiteral("id"), conta));
    w.btnAlterarClick();
    w.btnBolNovoClick();
    // No entry shows the stored names of the engine.
    for (QComboBox *cb : {w.cbLayout, w.cbTipoCobranca})
        for (int i = 0; i < cb->count(); ++i)
        {
            // The prefix marks an engine name; a caption must not begin with it.
            EXPECT_FALSE(cb->itemText(i).startsWith(QLatin1String("cob"))) << cb->itemText(i).toStdString();
            // Catches entries whose caption is simply the stored name, whatever that name begins
            // with.
            EXPECT_NE(cb->itemText(i), cb->itemData(i).toString()) << cb->itemText(i).toStdString();
        }
    for (auto it = w.bolTextos.begin(); it != w.bolTextos.end(); ++it)
        if (it.value()->text().isEmpty())
            it.value()->setText(QStringLiteral("1"));
    w.bolTextos.value(QStringLiteral("con_ban_bol_descricao"))->setText(QStringLiteral("BRADESCO LOJA"));
    // Chosen as the user would, by caption. findText gives -1 when the caption does not exist,
    // which would leave the box with no choice.
    w.cbLayout->setCurrentIndex(w.cbLayout->findText(QStringLiteral("CNAB 400")));
    w.cbTipoCobranca->setCurrentIndex(w.cbTipoCobranca->findText(QStringLiteral("Bradesco")));
    w.cbTipoCarteira->setCurrentIndex(0);
    w.cbImpressao->setCurrentIndex(0);
    TRespostaAutomatica r;
    w.btnBolSalvarClick();
    // Fatal, as the stored names can be compared only if the row was written.
    ASSERT_TRUE(r.textos.isEmpty()) << r.textos.join(QLatin1Char('|')).toStdString();
    // Stored as the engine names them.
    EXPECT_EQ(texto(QStringLiteral("SELECT con_ban_bol_layout || '/' || con_ban_bol_tipo_cobranca FROM "
                                   "conta_banco_boleto WHERE con_ban_bol_descricao = 'BRADESCO LOJA'")),
              QStringLiteral("c400/cobBradesco"));
}

// Two cashboxes with different payment types: 50 in cash in the first, 30 in and 10 out by cheque
// in the second. Ticked together they give 50 cash, 20 cheque and 70 in all.
TEST_F(JanelasFinanceiroTest, TotalsOfOpenCashboxesAddUpTheTickedRows)
{
    const int a = caixa(conta);
    const int b = caixa(novaConta(1, QStringLiteral("55"), false));
    extrato(a, 'C', 50, QStringLiteral("2026-01-02"));
    // The last argument is the payment type, 5, which the window adds up as cheque; the entry
    // above it uses the default and counts as cash.
    extrato(b, 'C', 30, QStringLiteral("2026-01-02"), 5);
    extrato(b, 'D', 10, QStringLiteral("2026-01-02"), 5);
    TdfmTotalizadorCaixas w;
    w.show();
    // Fatal, because the items of both rows are used below.
    ASSERT_EQ(w.grdTotalizador->rowCount(), 2);
    EXPECT_EQ(w.lblTotal->text(), QStringLiteral("0,00")) << "nothing ticked";
    // Setting the check state by code sends the same item change as a click, so the totals must
    // follow without a button.
    for (int i = 0; i < 2; ++i)
        w.grdTotalizador->item(i, 0)->setCheckState(Qt::Checked);
    EXPECT_EQ(w.lblDinheiro->text(), QStringLiteral("50,00"));
    EXPECT_EQ(w.lblCheque->text(), QStringLiteral("20,00"));
    EXPECT_EQ(w.lblTotal->text(), QStringLiteral("70,00"));
}

// The daily grid groups by day, unfolded after the search: each day's payment types, the day's sum below them and
// the range's sum under the grid; a click on a day folds and unfolds it. A credit reversed within the range is
// not counted, nor is a debit.
TEST_F(JanelasFinanceiroTest, DailyStatementGroupsByDayWithDayAndRangeTotals)
{
    const int cx = caixa(conta);
    extrato(cx, 'C', 50, QStringLiteral("2026-03-02"));
    extrato(cx, 'C', 20.25, QStringLiteral("2026-03-02"), 3);
    extrato(cx, 'C', 1234.5, QStringLiteral("2026-03-05"));
    // The id is kept for the debit on the next line, which names this credit as the one it
    // reverses.
    const int estornada = extrato(cx, 'C', 99, QStringLiteral("2026-03-05"));
    // Dated a day after the credit but within the range, so both drop out: the 99 is missing from
    // the total of the 5th, and the 6th gets no group.
    extrato(cx, 'D', 99, QStringLiteral("2026-03-06"), 1, estornada);
    // An ordinary debit, to show that it is not subtracted: the 5th still adds up to 1.234,50.
    extrato(cx, 'D', 7, QStringLiteral("2026-03-05"));
    TdfmDemonstrativoFinanceiro d;
    d.edConta->setText(QStringLiteral("CONTA"));
    d.edConta->setToolTip(QString::number(conta));
    d.chkInicial->setChecked(true);
    d.chkFinal->setChecked(true);
    d.dtInicial->setDate(QDate(2026, 3, 1));
    d.dtFinal->setDate(QDate(2026, 3, 31));
    d.btnBuscarClick();

    // Each row becomes one text with its cells joined by a bar, so a single comparison covers
    // contents, order and number of rows. A cell without an item counts as empty.
    QStringList linhas;
    for (int i = 0; i < d.grdDiario->rowCount(); ++i)
    {
        EXPECT_FALSE(d.grdDiario->isRowHidden(i)) << "groups are unfolded after the search";
        QStringList celulas;
        for (int c = 0; c < d.grdDiario->columnCount(); ++c)
            celulas << (d.grdDiario->item(i, c) ? d.grdDiario->item(i, c)->text() : QString());
        linhas << celulas.join(QLatin1Char('|'));
    }
    // The names of the payment types are taken from the grid, not written here; the test fixes the
    // amounts and the order, not the wording.
    const QString credito = d.grdDiario->item(2, 0)->text();
    // Rows 0 to 3 are the first day: heading, 50,00, 20,25 and their sum 70,25. Rows 4 to 6 are
    // the second: heading, 1.234,50 and the same as its sum.
    EXPECT_EQ(linhas,
              (QStringList{
                  QStringLiteral("[-] Data: 02/03/2026|"), d.grdDiario->item(1, 0)->text() + QStringLiteral("|50,00"),
                  credito + QStringLiteral("|20,25"), QStringLiteral("|70,25"), QStringLiteral("[-] Data: 05/03/2026|"),
                  d.grdDiario->item(5, 0)->text() + QStringLiteral("|1.234,50"), QStringLiteral("|1.234,50")}));
    EXPECT_GT(d.grdDiario->item(1, 0)->text(), credito) << "payment types of a day in descending order";
    // 70,25 + 1.234,50 = 1.304,75, the sum of the days without the reversed credit.
    EXPECT_EQ(d.lblTotalDiario->text(), QStringLiteral("Total: 1.304,75"));
    fotografa(&d, QStringLiteral("demonstrativo_diario"));

    // Takes a row number. Row 0 is the heading of the first day, so rows 1 to 3, its sum included,
    // must disappear and the mark turn to [+].
    d.AlternaDia(0);
    EXPECT_EQ(d.grdDiario->item(0, 0)->text(), QStringLiteral("[+] Data: 02/03/2026"));
    for (int i = 1; i <= 3; ++i)
        EXPECT_TRUE(d.grdDiario->isRowHidden(i)) << i;
    EXPECT_FALSE(d.grdDiario->isRowHidden(5)) << "the other day stays open";
    // Row 1 is a payment type. Had it acted on its day, the group would have opened again.
    d.AlternaDia(1);
    EXPECT_TRUE(d.grdDiario->isRowHidden(2)) << "a row that is not a day folds nothing";
    // The same call on the heading brings the group back, with its mark.
    d.AlternaDia(0);
    EXPECT_FALSE(d.grdDiario->isRowHidden(2));
    EXPECT_EQ(d.grdDiario->item(0, 0)->text(), QStringLiteral("[-] Data: 02/03/2026"));
}

// The account look-up searches with the field's text, or with nothing when the field is blank.
TEST_F(JanelasFinanceiroTest, DailyStatementAccountLookUpSearchesTheFieldsText)
{
    // A second account whose holder is unlike the other's, so the two searches below give
    // different counts.
    admin->exec(QStringLiteral("INSERT INTO conta_banco (id_empresa, con_ban_conta, con_ban_agencia, con_ban_titular) "
                               "VALUES (1, '999', '0002', 'OUTRO TITULAR')"));
    TdfmDemonstrativoFinanceiro d;
    // Kept because the hook is static and shared with the other tests.
    const auto exibeOriginal = TdfmPesquisar::exibe;
    QVector<int> listadas;
    // Stands in for showing the look-up: it counts the rows while the look-up still exists and
    // answers as a cancel, so no window opens and nothing is chosen.
    TdfmPesquisar::exibe = [&](TdfmPesquisar *p) {
        listadas << p->qrDados->recordCount();
        return int(QDialog::Rejected);
    };
    d.btnConta->click();
    // Lower case against a holder stored in capitals, so the search must ignore case to find it.
    d.edConta->setText(QStringLiteral("outro"));
    d.btnConta2->click(); // the field's second button opens the same look-up
    // Put back before the fatal check below, which could otherwise leave the test with the hook
    // still set.
    TdfmPesquisar::exibe = exibeOriginal;
    ASSERT_EQ(listadas.size(), 2);
    EXPECT_GT(listadas[0], 1) << "a blank field lists every account";
    EXPECT_EQ(listadas[1], 1) << "only the account whose holder has the text";
    EXPECT_EQ(d.edConta->text(), QString()) << "a cancelled look-up empties the field";
}

// The search asks for one missing filter at a time: account, first date, last date. The second
// half checks that a cheque settled through an instalment shows as cleared.
TEST_F(JanelasFinanceiroTest, QueryWindowsAskTheirFiltersAndList)
{
    const int cx = caixa(conta);
    extrato(cx, 'C', 50, QStringLiteral("2026-03-02"));
    extrato(cx, 'C', 20, QStringLiteral("2026-03-02"), 3);
    TdfmDemonstrativoFinanceiro d;
    {
        // One answerer for the three searches. Each step supplies what the message before asked
        // for, so the texts come in the order of the checks.
        TRespostaAutomatica r;
        d.btnBuscarClick();
        d.edConta->setText(QStringLiteral("CONTA"));
        d.edConta->setToolTip(QString::number(conta));
        d.btnBuscarClick();
        d.chkInicial->setChecked(true);
        d.btnBuscarClick();
        EXPECT_EQ(r.textos,
                  (QStringList{QStringLiteral("Selecione uma conta."), QStringLiteral("Selecione uma data de inicio."),
                               QStringLiteral("Selecione uma data final.")}));
    }
    d.chkFinal->setChecked(true);
    d.dtInicial->setDate(QDate(2026, 3, 1));
    d.dtFinal->setDate(QDate(2026, 3, 31));
    d.btnBuscarClick();
    // One day: its heading, two payment types and its total.
    EXPECT_EQ(d.grdDiario->rowCount(), 4);
    EXPECT_EQ(d.grdMensal->rowCount(), 2);

    const int doc = documento(1, 70, true, cx);
    // The returned id links the cheque to the instalment below.
    const int ch = inteiro(QStringLiteral("INSERT INTO cheque (id_pessoa_endereco, che_emissao, che_valor, che_numero) "
                                          "VALUES (:e, '2026-01-02', 10, '9') RETURNING id"),
                           {P("e", enderecoCliente)});
    parcela(doc, 1, 5, 10, 11001, ch);
    TdfmChequeConsulta c;
    // Limits the search to the reconciled cheques, where this one must be.
    c.chkConciliado->setChecked(true);
    c.btnBuscarClick();
    // Fatal, since a cell of this row is read next.
    ASSERT_EQ(c.grdCheque->rowCount(), 1);
    EXPECT_EQ(c.grdCheque->item(0, 10)->text(), QStringLiteral("COMPENSADO"));
}

// Two columns of the same name could not be told apart by the user; hidden columns are left out,
// as nobody sees them.
TEST_F(JanelasFinanceiroTest, ReturnFileGridNamesEachColumnOnce)
{
    TdfmRetorno w;
    QStringList titulos;
    // Trimmed, so titles that differ only by padding blanks count as the same.
    for (int c = 0; c < w.Grid_Arquivo->columnCount(); ++c)
        if (!w.Grid_Arquivo->isColumnHidden(c))
            titulos << w.Grid_Arquivo->horizontalHeaderItem(c)->text().trimmed();
    // An empty list would pass the loop below without checking anything.
    ASSERT_FALSE(titulos.isEmpty());
    for (const QString &t : titulos)
        EXPECT_EQ(titulos.count(t), 1) << t.toStdString();
    // The date of the occurrence and the occurrence told apart.
    EXPECT_TRUE(titulos.contains(QStringLiteral("Data Ocorrência")));
    EXPECT_TRUE(titulos.contains(QStringLiteral("Ocorrência")));
}

// The look-ups answered over their queries reshaped (a column added, the others reordered): each choice still hands
// the values of its row, read by the columns' names.
class EscolhaReordenadaTest : public JanelasFinanceiroTest
{
protected:
    // Adds a second company with an account of its own to the base data. The values expected below
    // are those of company 2, so a look-up that fell back on the first company or the first row
    // would be noticed.
    void SetUp() override
    {
        JanelasFinanceiroTest::SetUp();
        admin->exec(QStringLiteral("INSERT INTO empresa (id, emp_nome, emp_fantasia, emp_crt) VALUES (2, 'LOJA DOIS "
                                   "LTDA', 'LOJA DOIS', 1)"));
        admin->exec(QStringLiteral("INSERT INTO usuario_empresa (id_usuario, id_empresa, usu_emp_padrao) VALUES (1, 2, "
                                   "false)"));
        contaDois = novaConta(2, QStringLiteral("5678"), false);
        admin->exec(QStringLiteral("INSERT INTO usuario_conta_banco (id_usuario, id_conta_banco, usu_con_ban_padrao) "
                                   "VALUES (1, :c, false)"),
                    {P("c", contaDois)});
    }
    // A member, so it stands ready during the whole test; it is told the row to choose before each
    // look-up.
    TRespostaPesquisa pesquisa;
    // Account of company 2, set by SetUp.
    int contaDois = 0;
};

// Three look-ups in a row, each with a value to find. The results are compared field by field,
// since a column read by position would hand over a neighbour's value.
TEST_F(EscolhaReordenadaTest, CashboxAccountAndPersonLookUpsHandTheChosenRow)
{
    // Another cashbox in the list, so taking just any row would not give the right one.
    caixa(conta);
    const int cx = caixa(contaDois);
    // Read from the table because the number is given when the cashbox is created; the description
    // expected below contains it.
    const int numero = inteiro(QStringLiteral("SELECT cai_numero FROM caixa WHERE id = :c"), {P("c", cx)});
    // Set before the call, which returns only after the choice has been made.
    pesquisa.EscolheReordenado(QString::number(cx));
    int idCaixa = 0, idConta = 0;
    QString descricao;
    ASSERT_TRUE(EscolheCaixa(nullptr, idCaixa, idConta, descricao));
    EXPECT_EQ(idCaixa, cx);
    EXPECT_EQ(idConta, contaDois);
    // The number of the cashbox, then the account's branch, number and holder.
    EXPECT_EQ(descricao, QStringLiteral("Nº %1 / CONTA: 0001 5678 LOJA").arg(numero));

    pesquisa.EscolheReordenado(QString::number(contaDois));
    int empresa = 0;
    // Back to 0, because the first look-up left the same account in it and an unfilled result
    // would pass unnoticed.
    idConta = 0;
    ASSERT_TRUE(EscolheConta(nullptr, idConta, descricao, &empresa));
    EXPECT_EQ(idConta, contaDois);
    EXPECT_EQ(descricao, QStringLiteral("0001 5678 LOJA"));
    // The company comes through the optional last argument and must be that of the chosen account.
    EXPECT_EQ(empresa, 2);

    const int outra = pessoa(QStringLiteral("OUTRA PESSOA"));
    pesquisa.EscolheReordenado(QString::number(outra));
    int idPessoa = 0;
    QString nome;
    ASSERT_TRUE(EscolhePessoa(nullptr, idPessoa, nome));
    EXPECT_EQ(idPessoa, outra);
    EXPECT_EQ(nome, QStringLiteral("OUTRA PESSOA"));
}

// The receivable is written for company 2 only, so the window must hand over both the id of the
// row and the company it belongs to.
TEST_F(EscolhaReordenadaTest, ReturnFileTakesTheChosenReceivableAndItsCompany)
{
    const int receber = inteiro(
        QStringLiteral("INSERT INTO receber (id_empresa, id_pessoa, id_regra_contabil, id_tipo_pagamento, "
                       "id_pessoa_endereco, rec_numero, rec_emissao, rec_valor, rec_vencimento, rec_seq_parcela) "
                       "VALUES (2, :p, 101, 7, :e, '77/1', '2026-01-05', 80, '2026-02-05', 1) RETURNING id"),
        {P("p", cliente), P("e", enderecoCliente)});
    TdfmRetorno w;
    // The receivables look-up opens on the company's name.
    pesquisa.EscolheReordenado(QStringLiteral("LOJA DOIS LTDA"));
    // Start at 0, a value neither id has, so both must have been filled by the choice.
    int idReceber = 0, idEmpresa = 0;
    ASSERT_TRUE(w.escolheParcela(idReceber, idEmpresa));
    EXPECT_EQ(idReceber, receber);
    EXPECT_EQ(idEmpresa, 2);
}

// A bank number typed that the bank register does not hold is refused before the save, in Portuguese and naming
// where banks are entered; the server's own text of the missing reference never reaches the user, and nothing is
// written. A registered bank saves, typed by its register code or by its own number (237 for Bradesco), which
// leaving the field turns into that bank's code, shown by name.
TEST_F(JanelasFinanceiroTest, AnAccountOfABankNotRegisteredIsRefusedNamingTheBankRegister)
{
    // The accounts already there; each case compares against it plus those saved so far.
    const int antes = inteiro(QStringLiteral("SELECT count(*) FROM conta_banco"));
    // This bank is typed by its id, the register code, which the table below turns into text.
    const int registrado =
        inteiro(QStringLiteral("INSERT INTO banco (ban_codigo, ban_descricao) VALUES ('756', 'SICOOB') RETURNING id"));
    // A bank number that is no register code, as the numbers and the codes of a new register usually differ.
    const QString numero =
        QString::number(inteiro(QStringLiteral("SELECT min(n) FROM generate_series(200, 999) n WHERE n NOT IN "
                                               "(SELECT id FROM banco) AND n <> 756")));
    const int doNumero = inteiro(QStringLiteral("INSERT INTO banco (ban_codigo, ban_descricao) VALUES (:n, 'BANCO "
                                                "DO NUMERO') RETURNING id"),
                                 {P("n", numero)});
    // Digits that match nothing, a text that is no number, a register code and a bank's own
    // number. The refused ones come first, so the account count must not move until the third.
    const struct
    {
        QString banco;
        int grava; // the bank the account is saved with; 0: refused
    } casos[] = {{QStringLiteral("987654"), 0},
                 {QStringLiteral("34X"), 0},
                 {QString::number(registrado), registrado},
                 {numero, doNumero}};
    int gravadas = 0;
    for (const auto &c : casos)
    {
        SCOPED_TRACE(c.banco.toStdString());
        // A new window for each case, so nothing typed or left in edition is carried over.
        TdfmContaBanco w;
        w.show();
        w.btnBuscarClick();
        w.btnNovoClick();
        ASSERT_TRUE(w.emEdicao());
        w.edEmpresa->setText(QStringLiteral("1"));
        w.edIdBanco->setText(c.banco);
        // setText does not send editingFinished, so it is sent by hand; the window resolves the
        // number and shows the bank's name in answer to it.
        emit w.edIdBanco->editingFinished(); // the user leaves the field
        if (c.grava)
        {
            EXPECT_EQ(w.edDescBanco->text(),
                      c.grava == registrado ? QStringLiteral("SICOOB") : QStringLiteral("BANCO DO NUMERO"));
        }
        w.edContaAgencia->setText(QStringLiteral("0001"));
        // Numbered by the accounts saved so far: 770 in both refused cases and in the first save,
        // 771 in the second. Each saved account can thus be found by its number.
        const QString contaNumero = QStringLiteral("77%1").arg(gravadas);
        w.edContaNumero->setText(contaNumero);
        w.edContaTitular->setText(QStringLiteral("LOJA"));
        TRespostaAutomatica r;
        w.btnSalvarClick();
        if (c.grava)
        {
            EXPECT_TRUE(r.textos.isEmpty()) << r.textos.join(QLatin1Char('|')).toStdString();
            // The counter rises inside the comparison, which evaluates it once: one more account
            // after each save.
            EXPECT_EQ(inteiro(QStringLiteral("SELECT count(*) FROM conta_banco")), antes + ++gravadas);
            // The bank's id must be stored, also when its own number was typed, which is what the
            // fourth case is for.
            EXPECT_EQ(inteiro(QStringLiteral("SELECT id_banco FROM conta_banco WHERE con_ban_conta = :c"),
                              {P("c", contaNumero)}),
                      c.grava);
            continue;
        }
        // One message and no more, so the refusal is not followed by an error from the server.
        ASSERT_EQ(r.textos.size(), 1) << r.textos.join(QLatin1Char('|')).toStdString();
        EXPECT_TRUE(
            r.textos[0].startsWith(QStringLiteral("O banco ") + c.banco + QStringLiteral(" não está cadastrado")))
            << r.textos[0].toStdString();
        EXPECT_TRUE(r.textos[0].contains(QStringLiteral("Cadastros > Banco"))) << r.textos[0].toStdString();
        // An English word of the server's constraint errors; finding it would mean that the save
        // was attempted and the raw error shown.
        EXPECT_FALSE(r.textos[0].contains(QStringLiteral("violates"))) << r.textos[0].toStdString();
        EXPECT_TRUE(w.emEdicao()) << "what was typed stays for the user";
        // Neither refused case adds an account.
        EXPECT_EQ(inteiro(QStringLiteral("SELECT count(*) FROM conta_banco")), antes + gravadas);
    }
}

// Cards and cheques are two lists moved by the same four buttons. With three cards and two cheques
// the test shows that each list stops at its own end, while the buttons follow the cards alone.
TEST_F(JanelasFinanceiroTest, TransferNavigationMovesBothListsAndFollowsTheCardList)
{
    const int origem = caixa(conta);
    // Three entries of type 3, which fill the card list; they sum to 60.
    for (int v : {10, 20, 30})
        extrato(origem, 'C', v, QStringLiteral("2026-01-02"), 3);
    for (int v : {5, 6})
    {
        // Type 5 fills the cheque list. Each entry gets its own cheque row, linked by the update
        // below.
        const int item = extrato(origem, 'C', v, QStringLiteral("2026-01-02"), 5);
        const int ch = inteiro(QStringLiteral("INSERT INTO cheque (id_pessoa_endereco, che_valor, che_vencimento) "
                                              "VALUES (:e, :v, '2026-02-10') RETURNING id"),
                               {P("e", enderecoCliente), P("v", v)});
        admin->exec(QStringLiteral("UPDATE extrato SET id_cheque = :c WHERE id = :e"), {P("c", ch), P("e", item)});
    }
    TdfmTransferenciaBancaria w;
    w.show();
    // The buttons as four digits, 1 for enabled, in the order first, previous, next, last. So 0011
    // means that only forward moves are possible.
    const auto estado = [&w] {
        QString t;
        for (QPushButton *b : {w.btnPrimeiro, w.btnAnterior, w.btnProximo, w.btnUltimo})
            t += b->isEnabled() ? QLatin1Char('1') : QLatin1Char('0');
        return t;
    };
    EXPECT_EQ(estado(), QStringLiteral("0000")) << "no list yet";
    w.id_caixa_origem = origem;
    w.id_conta_banco_origem = conta;
    w.btnBuscarClick();
    ASSERT_EQ(w.grdCartao->rowCount(), 3);
    ASSERT_EQ(w.grdCheque->rowCount(), 2);
    // 10 + 20 + 30, ticked or not; the ticked total beside it starts at zero.
    EXPECT_EQ(w.lblSomaCartao->text(), QStringLiteral("60,00")) << "the footer sums every card row";
    EXPECT_EQ(w.lblTotalCartao->text(), QStringLiteral("0,00")) << "nothing ticked";
    EXPECT_EQ(estado(), QStringLiteral("0011")) << "both lists on their first row";

    // Both lists go to row 1. For the cheques that is already the last, yet all four buttons stay
    // on, because the card list still has a row ahead.
    w.btnProximo->click();
    EXPECT_EQ(w.grdCartao->currentRow(), 1);
    EXPECT_EQ(w.grdCheque->currentRow(), 1);
    EXPECT_EQ(estado(), QStringLiteral("1111"));
    w.btnUltimo->click();
    EXPECT_EQ(w.grdCartao->currentRow(), 2);
    EXPECT_EQ(w.grdCheque->currentRow(), 1) << "the shorter list stops at its last row";
    EXPECT_EQ(estado(), QStringLiteral("1100"));
    // Each list steps back from its own position: the cards from 2 to 1, the cheques from 1 to 0.
    w.btnAnterior->click();
    EXPECT_EQ(w.grdCartao->currentRow(), 1);
    EXPECT_EQ(w.grdCheque->currentRow(), 0);
    // The cheques are already on row 0 and must simply stay there.
    w.btnPrimeiro->click();
    EXPECT_EQ(w.grdCartao->currentRow(), 0);
    EXPECT_EQ(estado(), QStringLiteral("0011"));

    // Select-all ticks every row of its list; the ticked total follows each list on its own.
    w.chkSelCarClick(true);
    EXPECT_EQ(w.lblTotalCartao->text(), QStringLiteral("60,00"));
    EXPECT_EQ(w.lblTotalCheque->text(), QStringLiteral("0,00"));
    // 5 + 6; the card total is not touched by it.
    w.chkSelCheClick(true);
    EXPECT_EQ(w.lblTotalCheque->text(), QStringLiteral("11,00"));
    // 11 - 5 = 6: the total also follows a single item, not only the select-all.
    w.grdCheque->item(0, 0)->setCheckState(Qt::Unchecked);
    EXPECT_EQ(w.lblTotalCheque->text(), QStringLiteral("6,00")) << "one cheque of 5 unticked by hand";
    w.chkSelCarClick(false);
    EXPECT_EQ(w.lblTotalCartao->text(), QStringLiteral("0,00"));

    // Clearing closes both lists, so the buttons go off and the footer falls back to zero as at
    // the start.
    w.btnLimparClick();
    EXPECT_EQ(estado(), QStringLiteral("0000")) << "closed lists";
    EXPECT_EQ(w.lblSomaCartao->text(), QStringLiteral("0,00"));
}

// The date is changed twice through the panel. The first change is stored; the second starts from
// a date that has meanwhile been replaced, so it must be refused and the other user's date kept.
TEST_F(JanelasFinanceiroTest, TransferChequePopUpMovesTheDueDateUnlessAnotherUserDidFirst)
{
    const int origem = caixa(conta);
    // The id of the statement entry is kept because the change of date is asked for by entry, not
    // by cheque.
    const int item = extrato(origem, 'C', 40, QStringLiteral("2026-01-02"), 5);
    const int ch = inteiro(QStringLiteral("INSERT INTO cheque (id_pessoa_endereco, che_valor, che_vencimento) VALUES "
                                          "(:e, 40, '2026-02-10') RETURNING id"),
                           {P("e", enderecoCliente)});
    admin->exec(QStringLiteral("UPDATE extrato SET id_cheque = :c WHERE id = :e"), {P("c", ch), P("e", item)});
    // Reads the table at each call, so the same lambda serves after both changes.
    const auto vencimento = [&] {
        return texto(QStringLiteral("SELECT che_vencimento::text FROM cheque WHERE id = :c"), {P("c", ch)});
    };

    TdfmTransferenciaBancaria w;
    w.resize(1366, 768);
    w.show();
    EXPECT_EQ(w.lblTitulo->text(), QStringLiteral("Transferência Bancaria"));
    EXPECT_EQ(w.btnVencimentoCartao->text(), QStringLiteral("Mudar Vencimento Cartão"));
    EXPECT_EQ(w.grpVencimento->title(), QStringLiteral("Alteração de Vencimento"));
    // isHidden looks at the panel itself; isVisible would also be false whenever the page it lies
    // on is not the current one.
    EXPECT_TRUE(w.grpVencimento->isHidden());
    // On the empty list the user is told why nothing opens.
    {
        TRespostaAutomatica ok;
        // An action, not a button, hence trigger.
        w.btnVencimentoDocumento->trigger();
        EXPECT_EQ(ok.textos, QStringList{QStringLiteral("Nenhum cheque na lista: escolha o caixa de origem e pesquise "
                                                        "os cheques antes de mudar o vencimento.")});
    }
    EXPECT_TRUE(w.grpVencimento->isHidden());
    w.id_caixa_origem = origem;
    w.id_conta_banco_origem = conta;
    w.btnBuscarClick();
    ASSERT_EQ(w.grdCheque->rowCount(), 1);
    // The panel takes the cheque of the current row, so a row has to be chosen first.
    w.grdCheque->setCurrentCell(0, 1);
    w.btnVencimentoDocumento->trigger();
    ASSERT_FALSE(w.grpVencimento->isHidden());
    // The panel opens with the date the window has read, which is also what the change is later
    // compared with.
    EXPECT_EQ(w.dtVencimentoAtual->date(), QDate(2026, 2, 10));
    // The page is found by its caption and brought to the front, so the panel is laid out and can
    // be seen in the picture and measured below.
    for (QTabWidget *abas : w.findChildren<QTabWidget *>())
        if (abas->count() > 1 && abas->tabText(1) == QLatin1String("Cheque"))
            abas->setCurrentIndex(1);
    fotografa(&w, QStringLiteral("transferencia-vencimento"));
    // Both boxes show the whole date, the year included.
    for (const QDateEdit *d : {w.dtVencimentoAtual, w.dtNovoVencimento})
    {
        EXPECT_EQ(d->text(), d->date().toString(QStringLiteral("dd/MM/yyyy")));
        // The width of the text in the box's own font is the least the box may have; a narrower
        // one would cut off the year.
        EXPECT_GE(d->width(), d->fontMetrics().horizontalAdvance(d->text())) << d->text().toStdString();
    }
    EXPECT_EQ(w.dtVencimentoAtual->text(), QStringLiteral("10/02/2026"));
    w.dtNovoVencimento->setDate(QDate(2026, 3, 15));
    {
        TRespostaAutomatica ok;
        w.btnSalvarVencimento->click();
        // The message gives both dates, so the user can see what was replaced.
        EXPECT_EQ(ok.textos,
                  QStringList{QStringLiteral("Vencimento do cheque alterado de 10/02/2026 para 15/03/2026.")});
    }
    EXPECT_EQ(vencimento(), QStringLiteral("2026-03-15"));
    EXPECT_TRUE(w.grpVencimento->isHidden());
    // The list shows the new date with no further search by the user.
    EXPECT_EQ(w.grdCheque->item(0, 3)->text(), QStringLiteral("15/03/2026")) << "searched again";
    EXPECT_EQ(w.grdCheque->item(0, 1)->text(), QStringLiteral("02/01/2026")) << "the issue date too";

    // Read by this window, then changed by another workstation: the second change is refused, the first stands.
    w.grdCheque->setCurrentCell(0, 1);
    w.btnVencimentoDocumento->trigger();
    // The other workstation's change: it gives the date it read, 15/03, and the new one, 01/04.
    // The window still holds 15/03 as the current date.
    ASSERT_FALSE(dmFinanceiro->MudaVencimentoCheque(item, QDate(2026, 3, 15), QDate(2026, 4, 1)).recusado());
    // When this is saved the window's 15/03 no longer matches the stored 01/04, and the mismatch
    // is what reveals the other change.
    w.dtNovoVencimento->setDate(QDate(2026, 5, 1));
    {
        TRespostaAutomatica ok;
        w.btnSalvarVencimento->click();
        EXPECT_EQ(ok.textos, QStringList{QStringLiteral(
                                 "O vencimento deste cheque foi alterado por outro usuário. Pesquise novamente.")});
    }
    // Neither the 15/03 of the window nor the refused 01/05: the other user's date stands.
    EXPECT_EQ(vencimento(), QStringLiteral("2026-04-01"));
    w.btnFecharVencimento->click();
    EXPECT_TRUE(w.grpVencimento->isHidden());
    // Closing the panel puts the new date back to today, so the refused 01/05 is not offered for
    // the next cheque.
    EXPECT_EQ(w.dtNovoVencimento->date(), QDate::currentDate());
}
