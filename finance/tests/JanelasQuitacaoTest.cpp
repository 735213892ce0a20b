// The settlement window's cheque panel, customer credit, pop-up menu, record navigation and prints offscreen: a
// cheque dated by the server, a return's credit spent as discount and recorded, the company change of a manual
// title, and the receipt and person-movement reports; the receivables list's receipt reprint and monthly-fee
// message; the payables list's receipt reprint; the delivered receipt of a receivable and of a payable.
#include "core/uFiltroGrade.h"
#include "core/uRotinas.h"
#include "core/unPesquisar.h"
#include "core/unRelatorios.h"
#include "finance/tests/TesteFinanceiro.h"
#include "finance/uFinanceiroUi.h"
#include "finance/unDmFinTitulos.h"
#include "finance/unFinPagar.h"
#include "finance/unFinQuitacao.h"
#include "finance/unFinReceber.h"
#include "finance/unRelatoriosFinanceiro.h"
#include "people/unRelatoriosPessoa.h"
#include "testing/RespostaAutomatica.h"
#include "testing/TelaTeste.h"

#include <QAction>
#include <QApplication>
#include <QFocusEvent>
#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QDoubleSpinBox>
#include <QGroupBox>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QRadioButton>
#include <QTabWidget>
#include <QTableView>
#include <QTableWidget>

#include <gtest/gtest.h>

// Fixture for tests that drive the finance windows through their own handlers, such as
// btnBuscarClick and btnSalvarClick, with no user present. Results are read back from three
// places: the window's widgets and lists, the database through texto and inteiro, and impressos
// for what was printed. Message boxes are met by a TRespostaAutomatica kept in a narrow scope, so
// that its textos hold the messages of that step alone.
class JanelasQuitacaoTest : public TTesteFinanceiro
{
protected:
    void SetUp() override
    {
        KIVO_REQUIRE_DATABASE();
        preparaFinanceiro();
        RenovaConexaoAuxiliar();
        // The tests need a cashbox opened before any window is created, because a settlement is
        // refused once its cashbox is closed.
        cx = caixa(conta);
        relatorios = std::make_unique<TDmRelatorios>();
        provedor = std::make_unique<TRelatoriosFinanceiro>();
        // The finance reports join the same store that instalaModelo fills later, so a test can
        // install a model by number and have the window print it.
        provedor->registra(relatorios->store());
        // exibe is a static hook shared by every look-up in the process. Some tests replace it, so
        // the original is kept here for TearDown to put back.
        exibeOriginal = TdfmPesquisar::exibe;
        // Each report shown adds one entry to impressos: the texts of its first page joined by
        // single spaces. Further pages are not recorded, so the tests' models and expectations
        // must fit on page one.
        mostrados = std::make_unique<TRelatoriosMostrados>(
            [this](TReport &r) { impressos << r.prepared().pageText(0).join(QLatin1Char(' ')); });
    }
    void TearDown() override
    {
        // Restored here and not at the end of a test, because a failed ASSERT leaves the test body
        // early and the replaced look-up would then answer in the tests that follow.
        TdfmPesquisar::exibe = exibeOriginal;
        TTesteFinanceiro::TearDown();
    }
    int receber(double valor, const QString &numero, int parcelaVenda = 0)
    {
        // The title belongs to company 1, uses accounting rule 101 and payment type 2, and falls
        // due in ten days, so it is not late. A parcelaVenda of 0 is turned into NULL by NULLIF,
        // which makes it a manual title with no sale instalment behind it. The returned id is the
        // key the tests use to find the title again.
        return inteiro(QStringLiteral("INSERT INTO receber (id_empresa, id_pessoa, id_regra_contabil, "
                                      "id_tipo_pagamento, rec_numero, rec_emissao, rec_valor, rec_vencimento, "
                                      "id_documento_parcela) VALUES (1, :p, 101, 2, :n, current_date, :v, "
                                      "current_date + 10, NULLIF(:d, 0)) RETURNING id"),
                       {P("p", cliente), P("n", numero), P("v", valor), P("d", parcelaVenda)});
    }
    // The window with the open receivables listed and all of them ticked, on the settlement tab.
    void prepara(TdfmFinQuitacao &w)
    {
        w.id_empresa = 1;
        // Interest goes to zero before the search, so each title is listed at its plain value and
        // the expected totals are simple sums.
        w.edJuros->setValue(0);
        w.btnBuscarClick();
        // The ticks must be set before the tab changes: entering the settlement tab already
        // proposes the amount for the ticked titles, as the tests that read txtValorPago right
        // after this call rely on.
        w.marcaTodos(true);
        w.pageQuitacao->setCurrentIndex(1);
    }
    // The look-up answers with its first row.
    void escolhePrimeira()
    {
        // Stands in for running the dialog. SetCodigo takes the row that is current in the grid,
        // so the row has to be selected first. The replacement stays in force for every later
        // look-up of the test.
        TdfmPesquisar::exibe = [](TdfmPesquisar *p) {
            p->grid->setCurrentIndex(p->grid->model()->index(0, 0));
            p->SetCodigo();
            return int(QDialog::Accepted);
        };
    }

    int cx = 0;
    std::unique_ptr<TDmRelatorios> relatorios;
    std::unique_ptr<TRelatoriosFinanceiro> provedor;
    std::function<int(TdfmPesquisar *)> exibeOriginal;
    std::unique_ptr<TRelatoriosMostrados> mostrados;
    // Text of the reports shown so far, in printing order. Tests that print in several steps clear
    // it between them.
    QStringList impressos;
};

// Takes one cheque from the payment form to the saved rows: adding it opens a panel in place of
// listing a payment, confirming the panel lists it, and saving writes the statement entry, the
// cheque and the receipt.
TEST_F(JanelasQuitacaoTest, ChequeGoesThroughItsPanelDatedByTheServerAndTheReceiptIsPrinted)
{
    // A minimal model 61 whose only text is the receipt's id. The whole printed page can then be
    // compared with one short string.
    ASSERT_TRUE(instalaModelo(
        *relatorios, 61,
        QByteArrayLiteral("<report name=\"61\"><page paper=\"A4\"><band type=\"pageHeader\" name=\"C\" height=\"10\">"
                          "<text name=\"T\" left=\"0\" top=\"0\" width=\"150\" height=\"8\">Recibo "
                          "[id_recibo]</text></band></page></report>")));
    const int titulo = receber(100, QStringLiteral("C/1"));
    TdfmFinQuitacao w;
    prepara(w);
    w.chkVisualizaRecibo->setChecked(true);
    // findData gives -1 when the form is missing from the combo box, and setting that index would
    // only clear the choice, so the test stops here in that case.
    const int cheque = w.cmbFormaPagamentoQuitacao->findData(5);
    ASSERT_GE(cheque, 0) << "the cheque form is offered";
    w.cmbFormaPagamentoQuitacao->setCurrentIndex(cheque);
    w.btnAdicionaClick();
    ASSERT_TRUE(w.pnlCheque->isVisibleTo(&w));
    EXPECT_DOUBLE_EQ(w.txtValorCheque->value(), 100);
    // With the cheque form the add button only opens the panel, already filled with the 100 due.
    // Nothing counts as paid until the panel is confirmed.
    EXPECT_TRUE(w.pagamentos.isEmpty());
    Fotografa(&w, QStringLiteral("quitacao-cheque"));
    {
        // Confirming stops at the first thing missing. The first click has no person; the second
        // has one but lacks the bank. Two clicks therefore give exactly two messages, in that
        // order, and the panel keeps waiting.
        TRespostaAutomatica ok;
        w.btnConfirmaClick();
        w.id_pessoa_endereco = enderecoCliente;
        w.btnConfirmaClick();
        EXPECT_EQ(ok.textos, (QStringList{QStringLiteral("Você deve informar a pessoa."),
                                          QStringLiteral("Você deve informar o banco pertinente ao cheque.")}));
    }
    EXPECT_FALSE(w.edTitular->isEnabled()) << "the holder is typed only for a third party's cheque";
    w.edBanco->setText(QStringLiteral("237"));
    w.edNumeroCheque->setText(QStringLiteral("000123"));
    w.dtEmissaoCheque->setDate(QDate(2026, 1, 10));
    // The settlement date is put three days back on purpose. The query below still expects the
    // statement entry to carry the database's current_date, while the cheque keeps its own date of
    // 10 January 2026.
    w.dtQuitacao->setDate(QDate::currentDate().addDays(-3));
    w.btnConfirmaClick();
    ASSERT_EQ(w.pagamentos.size(), 1);
    EXPECT_FALSE(w.pnlCheque->isVisibleTo(&w));
    EXPECT_EQ(w.id_pessoa_endereco, 0) << "the panel is cleared";
    Fotografa(&w, QStringLiteral("quitacao"));

    TRespostaAutomatica ok;
    w.btnSalvarClick();
    EXPECT_EQ(ok.textos, QStringList{QStringLiteral("Pagamento realizado com sucesso!")});
    // All conditions are joined into one boolean, so the single text "true" proves the whole chain
    // from the applied amount to the statement entry and its cheque. A missing link in the joins
    // would return no row and fail as well.
    EXPECT_EQ(texto(QStringLiteral("SELECT e.ext_emissao = current_date AND e.ext_valor = 100 AND ch.che_banco = "
                                   "'237' AND ch.che_numero = '000123' AND ch.che_emissao = '2026-01-10' AND "
                                   "ch.id_pessoa_endereco = :pe AND NOT ch.che_compensado FROM receber_aplicado a "
                                   "JOIN extrato e ON e.id = a.id_extrato JOIN cheque ch ON ch.id = e.id_cheque "
                                   "WHERE a.id_receber = :t"),
                    {P("t", titulo), P("pe", enderecoCliente)}),
              QStringLiteral("true"));
    // The receipt id is read from the saved settlement, which ties the printed page to this very
    // payment. It was printed by the save itself because chkVisualizaRecibo was ticked beforehand.
    const int recibo =
        inteiro(QStringLiteral("SELECT id_recibo FROM receber_aplicado WHERE id_receber = :t"), {P("t", titulo)});
    EXPECT_EQ(impressos, QStringList{QStringLiteral("Recibo %1").arg(recibo)});
}

// Cents add up as cents: 10,10 + 20,20 + 0,07 is 30,37 in the totals, the payment proposed and the rows written,
// although the sum of their nearest doubles lies just below it.
TEST_F(JanelasQuitacaoTest, TotalsAndThePaymentOfTitlesInCentsAreExact)
{
    const int a = receber(10.10, QStringLiteral("M/1"));
    const int b = receber(20.20, QStringLiteral("M/2"));
    const int c = receber(0.07, QStringLiteral("M/3"));
    TdfmFinQuitacao w;
    prepara(w);
    // The expected values are built from text, not from a double, so the comparison is exact to
    // the cent and cannot hide a rounding in the sum.
    EXPECT_EQ(w.dTotal, Currency::fromText("30.37"));
    EXPECT_EQ(w.lblTotal->text(), QStringLiteral("30,37"));
    EXPECT_EQ(ValorCampo(w.txtValor), Currency::fromText("30.37"));
    w.cmbFormaPagamentoQuitacao->setCurrentIndex(w.cmbFormaPagamentoQuitacao->findData(1));
    // Recomputes the amount proposed from the total, the discount and the payments already listed.
    // Adding then takes that amount, and the proposal drops to zero since 30,37 minus 30,37 leaves
    // nothing.
    w.calculaValorPago();
    EXPECT_EQ(ValorCampo(w.txtValorPago), Currency::fromText("30.37"));
    w.btnAdicionaClick();
    ASSERT_EQ(w.pagamentos.size(), 1);
    EXPECT_EQ(w.pagamentos[0].valor, Currency::fromText("30.37"));
    EXPECT_EQ(ValorCampo(w.txtValorPago), Currency(0)) << "nothing left to pay";
    TRespostaAutomatica ok;
    w.btnSalvarClick();
    ASSERT_EQ(ok.textos, QStringList{QStringLiteral("Pagamento realizado com sucesso!")});
    // One payment of 30,37 is spread over three titles, and each must receive exactly its own
    // value. The aggregate is ordered by number, so the expected text does not depend on the order
    // the rows were written.
    EXPECT_EQ(texto(QStringLiteral("SELECT string_agg(r.rec_numero || '=' || a.rec_apl_valor_capital_pago, ' ' ORDER "
                                   "BY r.rec_numero) FROM receber_aplicado a JOIN receber r ON r.id = a.id_receber "
                                   "WHERE r.id IN (:a, :b, :c)"),
                    {P("a", a), P("b", b), P("c", c)}),
              QStringLiteral("M/1=10.10 M/2=20.20 M/3=0.07"));
}

// A save refused because the titles or the cashbox changed since the search left its payment in the list, so that
// every payment after it was refused too: the payments go, the titles are searched again, and the message says
// what to do; the next settlement is saved.
TEST_F(JanelasQuitacaoTest, ASettlementRefusedForAChangedTitleOrAClosedCashboxLeavesTheFormReadyAgain)
{
    // Ending shared by both refusals: the cause comes first and this text follows it in the same
    // message box.
    const QString leva = QStringLiteral(" Os pagamentos informados foram retirados e os títulos pesquisados novamente: "
                                        "marque os títulos e informe o pagamento outra vez.");
    // Lists one payment for the full amount due. An ASSERT inside a lambda leaves only the lambda,
    // so the test itself would go on after a failure here.
    const auto paga = [](TdfmFinQuitacao &w) {
        w.cmbFormaPagamentoQuitacao->setCurrentIndex(w.cmbFormaPagamentoQuitacao->findData(1));
        w.calculaValorPago();
        w.btnAdicionaClick();
        ASSERT_EQ(w.pagamentos.size(), 1);
    };
    // Another user pays the title first, through his own window.
    const int titulo = receber(40, QStringLiteral("Q/1"));
    // Both windows search and list a payment while the title is still open. Only then does the
    // second one save, which leaves w holding a title that has changed since its search. Saving
    // before w had searched would not reproduce the conflict.
    TdfmFinQuitacao w, outra;
    prepara(w);
    paga(w);
    prepara(outra);
    paga(outra);
    {
        TRespostaAutomatica ok;
        outra.btnSalvarClick();
        ASSERT_EQ(ok.textos, QStringList{QStringLiteral("Pagamento realizado com sucesso!")});
    }
    struct TCaso
    {
        const char *nome;
        QString mensagem;
    };
    // Both cases run on the same window, so the second also proves that the first refusal left the
    // form usable. The first case needs no setup, because w already holds the outdated title.
    for (const TCaso &c :
         {TCaso{
              "title paid by another user",
              QStringLiteral("O título Q/1 foi quitado ou alterado por outro usuário. Pesquise os títulos novamente.")},
          TCaso{"cashbox closed", QStringLiteral("Este caixa já está fechado.")}})
    {
        SCOPED_TRACE(c.nome);
        // Q/1 is settled by now, so this case needs a new title of 25. The cashbox is closed after
        // the payment is listed, since a window prepared later would no longer offer it.
        if (c.mensagem.startsWith(QStringLiteral("Este caixa")))
        {
            receber(25, QStringLiteral("Q/2"));
            prepara(w);
            paga(w);
            ASSERT_FALSE(financeiro->FechaCaixa(cx, false).recusado());
        }
        TRespostaAutomatica resposta;
        w.btnSalvarClick();
        EXPECT_EQ(resposta.textos, QStringList{c.mensagem + leva});
        // The list behind the grid and the grid itself are checked separately, as clearing one
        // without the other would show payments that no longer exist, or keep hidden ones for the
        // next save.
        EXPECT_TRUE(w.pagamentos.isEmpty());
        EXPECT_EQ(w.grdPagamentos->rowCount(), 0);
        EXPECT_EQ(w.pageQuitacao->currentIndex(), 0) << "back on the list";
        w.resize(1366, 768);
        w.show();
        GuardaTela(&w, QStringLiteral("quitacao-recusada"));
    }
    // The single row is the one written by the other window. The refused save must not leave a
    // partial settlement behind.
    EXPECT_EQ(
        texto(QStringLiteral("SELECT count(*)::text FROM receber_aplicado WHERE id_receber = :t"), {P("t", titulo)}),
        QStringLiteral("1"))
        << "paid once";
    // With a cashbox open again the title left is settled from the same form.
    const int outro = caixa(conta);
    prepara(w);
    w.cmbCaixa->setCurrentIndex(w.cmbCaixa->findData(outro));
    EXPECT_EQ(w.cmbCaixa->findData(cx), -1) << "the closed cashbox is no longer offered";
    paga(w);
    TRespostaAutomatica ok;
    w.btnSalvarClick();
    EXPECT_EQ(ok.textos, QStringList{QStringLiteral("Pagamento realizado com sucesso!")});
}

// A discount typed after entering the settlement tab lowers the amount proposed as soon as the user enters it.
TEST_F(JanelasQuitacaoTest, EnteringTheAmountPaidTakesTheDiscountTypedOff)
{
    receber(100, QStringLiteral("D/1"));
    TdfmFinQuitacao w;
    prepara(w);
    ASSERT_EQ(ValorCampo(w.txtValorPago), Currency(100));
    ASSERT_TRUE(w.txtDesconto->isEnabled()) << "no interest: the discount is open";
    w.txtDesconto->setValue(15);
    // The event is sent straight to the field, so the recalculation on entry is tested without
    // depending on the window really getting the keyboard focus.
    QFocusEvent entra(QEvent::FocusIn);
    QApplication::sendEvent(w.txtValorPago, &entra);
    // 100 less the discount of 15 gives 85 to pay, while the total of the titles stays at 100.
    EXPECT_EQ(ValorCampo(w.txtValorPago), Currency(85));
    EXPECT_EQ(ValorCampo(w.txtTotal), Currency(100));
    w.resize(1366, 768);
    w.show();
    GuardaTela(&w, QStringLiteral("quitacao-valor-pago"));
}

// A discount is given only on a settlement without interest: leaving the interest field decides, and resets it.
TEST_F(JanelasQuitacaoTest, LeavingTheInterestOpensTheDiscountOnlyWithoutInterest)
{
    receber(100, QStringLiteral("J/1"));
    TdfmFinQuitacao w;
    prepara(w);
    w.txtDesconto->setValue(10);
    w.txtJurosPagar->setValue(5);
    // Setting a value from code does not leave the field, so the exit handler is called by hand.
    // With interest of 5 the discount of 10 is wiped and its field locked.
    w.txtJurosPagarExit();
    EXPECT_FALSE(w.txtDesconto->isEnabled());
    EXPECT_EQ(ValorCampo(w.txtDesconto), Currency(0));
    w.txtJurosPagar->setValue(0);
    w.txtJurosPagarExit();
    // Taking the interest away opens the field again but does not bring the earlier 10 back; the
    // discount starts over from zero.
    EXPECT_TRUE(w.txtDesconto->isEnabled());
    EXPECT_EQ(ValorCampo(w.txtDesconto), Currency(0));
}

// Follows a customer credit through its whole life in the window: chosen and cut to the amount
// due, removed again, chosen in full and saved, and finally dropped by a switch to payables. The
// steps share one window, so each starts from what the previous one left.
TEST_F(JanelasQuitacaoTest, CustomerCreditIsSpentAsDiscountAdjustedAndRecorded)
{
    // A return's credit of 30.
    const auto credito = [&](int numero) {
        // Ids far from the settlements': the look-up's balance also subtracts credits by settlement id.
        const int doc = inteiro(QStringLiteral("INSERT INTO documento (id, id_empresa, id_operacao, "
                                               "id_pessoa_endereco, doc_numero, doc_conferido) VALUES (900000 + "
                                               ":n, 1, 1, :e, :n, false) RETURNING id"),
                                {P("n", numero), P("e", enderecoCliente)});
        // Type 'C' is the credit granted, always 30 here and linked to the return's document.
        // Spending it later writes a 'D' row that refers back to the same document.
        inteiro(QStringLiteral("INSERT INTO pessoa_credito (id, id_pessoa, id_documento, pes_cre_tipo, "
                               "pes_cre_valor, id_empresa) VALUES (gera_id('seq_pessoa_credito_id'), :p, :d, 'C', 30, "
                               "1) RETURNING id"),
                {P("p", cliente), P("d", doc)});
        return doc;
    };
    const int doc = credito(77);
    const int titulo = receber(20, QStringLiteral("K/1"));
    TdfmFinQuitacao w;
    prepara(w);
    escolhePrimeira();
    {
        // 30 of credit against 20 to receive: cut to 20 when the user agrees.
        TRespostaAutomatica sim(mrYes);
        w.btnCreditoClick();
        EXPECT_EQ(sim.textos,
                  QStringList{QStringLiteral("Valor de crédito superior ao da venda, deseja ajustar valores ?")});
    }
    ASSERT_EQ(w.creditos.size(), 1);
    // The credit keeps both figures: the 30 available and the 20 to be used. The discount follows
    // the second, so it never exceeds the title.
    EXPECT_EQ(w.creditos[0].valorOriginal, Currency(30));
    EXPECT_EQ(w.creditos[0].valor, Currency(20));
    EXPECT_DOUBLE_EQ(w.txtDesconto->value(), 20);
    {
        TRespostaAutomatica sim(mrYes);
        w.btnDeletarCreditosClick();
        EXPECT_EQ(sim.titulos, QStringList{QStringLiteral("Excluir os créditos?")});
    }
    EXPECT_TRUE(w.creditos.isEmpty());
    // Removing the credits also takes back the discount they had created; left in place, it would
    // lower the next payment for no reason.
    EXPECT_DOUBLE_EQ(w.txtDesconto->value(), 0);

    // A larger title: the credit is a discount and the rest is paid in cash.
    receber(80, QStringLiteral("K/2"));
    // The new search lists K/1 and K/2, together 100. The credit of 30 now fits, so no question is
    // asked, and the look-up replaced earlier still answers with its first row.
    prepara(w);
    w.btnCreditoClick();
    EXPECT_DOUBLE_EQ(w.txtDesconto->value(), 30);
    w.cmbFormaPagamentoQuitacao->setCurrentIndex(w.cmbFormaPagamentoQuitacao->findData(1));
    w.calculaValorPago();
    // 100 to receive less 30 of credit leaves 70 for cash.
    EXPECT_DOUBLE_EQ(w.txtValorPago->value(), 70);
    w.btnAdicionaClick();
    ASSERT_EQ(w.pagamentos.size(), 1);
    TRespostaAutomatica ok;
    w.btnSalvarClick();
    ASSERT_EQ(ok.textos, QStringList{QStringLiteral("Pagamento realizado com sucesso!")});
    // The join starts from the debit row and reaches the customer through the settled title. Being
    // an aggregate without a filter on the document, it would also show a second debit, so the
    // credit is proved to be spent once and in full.
    EXPECT_EQ(texto(QStringLiteral("SELECT string_agg(c.pes_cre_valor::text || '|' || c.id_documento_referenciado || "
                                   "'|' || r.id_pessoa, ',') FROM pessoa_credito c JOIN receber_aplicado a ON a.id = "
                                   "c.id_receber_aplicado JOIN receber r ON r.id = a.id_receber WHERE c.pes_cre_tipo = "
                                   "'D'")),
              QStringLiteral("30.00|%1|%2").arg(doc).arg(cliente));
    // Money and discount together must cover K/1's 20. How the 30 of discount is divided between
    // the two titles is left open; only the sum for the title is fixed.
    EXPECT_EQ(texto(QStringLiteral("SELECT sum(rec_apl_valor_capital_pago + rec_apl_valor_desconto_cap)::text FROM "
                                   "receber_aplicado WHERE id_receber = :t"),
                    {P("t", titulo)}),
              QStringLiteral("20.00"));
    EXPECT_TRUE(w.creditos.isEmpty());

    // Switching to payables discards chosen credits and closes both credit buttons.
    credito(78);
    receber(90, QStringLiteral("K/3"));
    prepara(w);
    w.btnCreditoClick();
    ASSERT_EQ(w.creditos.size(), 1);
    w.optPagar->click();
    EXPECT_TRUE(w.creditos.isEmpty());
    EXPECT_FALSE(w.btnCredito->isEnabled());
    EXPECT_FALSE(w.btnDeletarCreditos->isEnabled());
}

// The menu's items depend on the current row, so every check first sets the current cell and then
// calls the popup handler that recomputes them. The later part uses the sale's title, the one left
// after the manual one moves away.
TEST_F(JanelasQuitacaoTest, PopupMenuFollowsTheTitlesOriginAndMovesAManualTitlesCompany)
{
    const int filial =
        inteiro(QStringLiteral("INSERT INTO empresa (emp_nome, emp_crt) VALUES ('FILIAL', 1) RETURNING id"));
    // One title comes from a sale's instalment and the other from nowhere. That link is the only
    // difference that matters to the menu: the first offers its delivery print, the second the
    // change of company.
    const int venda = receber(40, QStringLiteral("V/1"), parcela(documento(1, 9, false, 0), 1, 2, 40));
    const int manual = receber(60, QStringLiteral("M/1"));
    TdfmFinQuitacao w;
    w.id_empresa = 1;
    w.edJuros->setValue(0);
    w.btnBuscarClick();
    ASSERT_EQ(w.grdQuitacao->rowCount(), 2);
    // Finds a title's row by its id, so the test does not rely on the order of the search. A title
    // not listed gives -1.
    const auto linha = [&](int id) {
        for (int r = 0; r < w.titulos.rows.size(); ++r)
            if (w.titulos.value(r, QStringLiteral("id")).toInt() == id)
                return r;
        return -1;
    };
    w.grdQuitacao->setCurrentCell(linha(venda), 1);
    w.popQuitacaoPopup();
    EXPECT_TRUE(w.VisualizarImpressoRomaneio1->isEnabled());
    EXPECT_FALSE(w.trocarempresa->isEnabled());
    EXPECT_FALSE(w.ReimprimirRecibo1->isVisible());
    w.grdQuitacao->setCurrentCell(linha(manual), 1);
    w.popQuitacaoPopup();
    EXPECT_FALSE(w.VisualizarImpressoRomaneio1->isEnabled());
    ASSERT_TRUE(w.trocarempresa->isEnabled());

    // Chooses the branch by the code in the first column, since its position among the companies
    // is not known. It returns the dialog's own result, so the outcome depends on SetCodigo having
    // accepted the row.
    TdfmPesquisar::exibe = [filial](TdfmPesquisar *p) {
        for (int r = 0; r < p->grid->model()->rowCount(); ++r)
            if (p->grid->model()->index(r, 0).data().toInt() == filial)
                p->grid->setCurrentIndex(p->grid->model()->index(r, 0));
        p->SetCodigo();
        return p->result();
    };
    {
        // Answering no must leave the title in company 1, even though a company had already been
        // chosen in the look-up.
        TRespostaAutomatica nao(mrNo);
        w.trocarempresaClick();
        EXPECT_EQ(nao.textos,
                  QStringList{QStringLiteral("Deseja realmente alterar a empresa do documento selecionado?")});
    }
    EXPECT_EQ(inteiro(QStringLiteral("SELECT id_empresa FROM receber WHERE id = :t"), {P("t", manual)}), 1);
    {
        TRespostaAutomatica sim(mrYes);
        w.trocarempresaClick();
    }
    EXPECT_EQ(inteiro(QStringLiteral("SELECT id_empresa FROM receber WHERE id = :t"), {P("t", manual)}), filial);
    // The window lists company 1 only, so the moved title drops out and the sale's title alone
    // remains.
    EXPECT_EQ(w.grdQuitacao->rowCount(), 1) << "the search runs again for the company filter";
    // The refusal for a title that comes from a sale is made again below the window, so it holds
    // even where the disabled menu item is not in the way.
    EXPECT_EQ(dmFinTitulos->TrocaEmpresa('R', venda, filial).mensagem,
              QStringLiteral("Não é permitido alterar a empresa deste lançamento."));

    // A payment removed from the menu, and the person's movements of report 93.
    w.marcaTodos(true);
    w.pageQuitacao->setCurrentIndex(1);
    w.btnAdicionaClick();
    ASSERT_EQ(w.pagamentos.size(), 1);
    // Removal acts on the current payment row, and the menu item is enabled by the same popup
    // handler as the title items.
    w.grdPagamentos->setCurrentCell(0, 0);
    w.popQuitacaoPopup();
    ASSERT_TRUE(w.RemoverQuitacao1->isEnabled());
    w.RemoverQuitacao1Click();
    EXPECT_TRUE(w.pagamentos.isEmpty());

    ASSERT_TRUE(ModelosFinanceiro().contains(93));
    ASSERT_TRUE(instalaModelo(*relatorios, 93, ModelosFinanceiro().value(93)));
    // Two movements on either side of the report's period: 12,50 in, five days ago, and 99 out,
    // forty days ago. Only the first may count, which is why the outgoing total is expected to be
    // 0,00 and not 99,00.
    admin->exec(QStringLiteral("INSERT INTO extrato (id_conta_banco, id_caixa, id_tipo_pagamento, id_pessoa, "
                               "ext_tipo_movimento, ext_emissao, ext_valor) VALUES (:c, :cx, 1, :p, 'C', current_date "
                               "- 5, 12.5), (:c, :cx, 1, :p, 'D', current_date - 40, 99)"),
                {P("c", conta), P("cx", cx), P("p", cliente)});
    w.id_pessoa = cliente;
    w.BitBtn2Click();
    ASSERT_EQ(impressos.size(), 1);
    EXPECT_TRUE(impressos[0].contains(QStringLiteral("Pessoa: CLIENTE DA LOJA"))) << impressos[0].toStdString();
    EXPECT_TRUE(impressos[0].contains(QStringLiteral("Entradas: 12,50"))) << impressos[0].toStdString();
    EXPECT_TRUE(impressos[0].contains(QStringLiteral("Saídas: 0,00"))) << "the last 30 days only";
}

// Each move is checked as one short text, which shows the position and the four buttons together,
// so that a row change without the matching button update fails.
TEST_F(JanelasQuitacaoTest, NavigationButtonsMoveOverTheTitlesAndEnableOnlyPossibleMoves)
{
    for (const char *n : {"N/1", "N/2", "N/3"})
        receber(10, QString::fromLatin1(n));
    TdfmFinQuitacao w;
    // The current row, counted from 0, followed by one digit each for first, previous, next and
    // last, where 1 means enabled. For example, "2 1100" is the third of three rows: it can go
    // back but not forward.
    const auto estado = [&] {
        return QString::number(w.grdQuitacao->currentRow()) + QLatin1Char(' ') +
               QString::number(w.btnPrimeiro->isEnabled()) + QString::number(w.btnAnterior->isEnabled()) +
               QString::number(w.btnProximo->isEnabled()) + QString::number(w.btnUltimo->isEnabled());
    };
    EXPECT_EQ(estado(), QStringLiteral("-1 0000")) << "nothing listed";
    w.id_empresa = 1;
    w.edJuros->setValue(0);
    w.btnBuscarClick();
    ASSERT_EQ(w.grdQuitacao->rowCount(), 3);
    // The buttons are clicked as a user would, and a disabled QPushButton ignores click(), so a
    // button wrongly disabled shows up as a row that did not move.
    w.btnUltimo->click();
    EXPECT_EQ(estado(), QStringLiteral("2 1100"));
    w.btnAnterior->click();
    EXPECT_EQ(estado(), QStringLiteral("1 1111"));
    w.btnPrimeiro->click();
    EXPECT_EQ(estado(), QStringLiteral("0 0011"));
    w.btnProximo->click();
    w.btnProximo->click();
    EXPECT_EQ(estado(), QStringLiteral("2 1100"));
    w.btnLimparClick();
    EXPECT_EQ(estado(), QStringLiteral("-1 0000")) << "the list closed";
}

// Fixes the grid's layout by position. Code that reads a title's codes by column number depends on
// this order, so a new column placed in between must be reflected here.
TEST_F(JanelasQuitacaoTest, TitleGridKeepsTheTitlesCodesInHiddenColumnsAfterTheShownOnes)
{
    const int titulo = receber(12, QStringLiteral("H/1"));
    TdfmFinQuitacao w;
    w.id_empresa = 1;
    w.edJuros->setValue(0);
    w.btnBuscarClick();
    ASSERT_EQ(w.grdQuitacao->rowCount(), 1);
    // Column after "Remessa" (the 15th), caption, and what the row holds there (empty: not checked).
    const struct
    {
        QString titulo;
        QString valor;
    } ocultas[] = {
        {QStringLiteral("id"), QString::number(titulo)},
        {QStringLiteral("Desconto"), QString()},
        {QStringLiteral("Cód. Pessoa"), QString::number(cliente)},
        {QStringLiteral("Cód. Empresa"), QStringLiteral("1")},
        {QStringLiteral("Cód. Tipo Pagamento"), QStringLiteral("2")},
        {QStringLiteral("Regra Contábil"), QStringLiteral("101")},
        {QStringLiteral("Cód. Boleto"), QString()},
        {QStringLiteral("Cód. Cheque"), QString()},
        {QStringLiteral("Cód. Documento Parcela"), QString()},
        {QStringLiteral("Cód. Extrato Origem"), QString()},
        {QStringLiteral("Exclusão"), QString()},
    };
    // Index 14 is the last column the user sees; everything from index 15 on is hidden.
    ASSERT_EQ(w.grdQuitacao->horizontalHeaderItem(14)->text(), QStringLiteral("Remessa"));
    EXPECT_FALSE(w.grdQuitacao->isColumnHidden(14));
    // 15 shown columns and 11 hidden ones make 26. The exact count also catches a column added at
    // the end, which the loop below would not visit.
    ASSERT_EQ(w.grdQuitacao->columnCount(), 15 + int(std::size(ocultas)));
    for (int i = 0; i < int(std::size(ocultas)); ++i)
    {
        const int c = 15 + i;
        EXPECT_EQ(w.grdQuitacao->horizontalHeaderItem(c)->text(), ocultas[i].titulo);
        EXPECT_TRUE(w.grdQuitacao->isColumnHidden(c)) << ocultas[i].titulo.toStdString();
        // The customer, company, payment type and accounting rule are the ones receber wrote.
        // Columns with no expected value are checked for caption and visibility only.
        if (!ocultas[i].valor.isEmpty())
        {
            EXPECT_EQ(w.grdQuitacao->item(0, c)->text(), ocultas[i].valor) << ocultas[i].titulo.toStdString();
        }
    }
}

// The filter hides rows without removing them from the grid, so the row count stays at 3 and the
// matches have to be counted through Visivel.
TEST_F(JanelasQuitacaoTest, TitlesFilterRowLeavesTheMatchingTitlesAndTheFooterSumsThem)
{
    receber(10, QStringLiteral("F/1"));
    receber(25.5, QStringLiteral("G/1"));
    receber(4, QStringLiteral("F/2"));
    TdfmFinQuitacao w;
    w.id_empresa = 1;
    w.edJuros->setValue(0);
    w.btnBuscarClick();
    ASSERT_EQ(w.grdQuitacao->rowCount(), 3);
    const auto soma = [&](const QString &coluna) { return SomaRodape(w.lblRodapeGrade, coluna); };
    // Without interest the total of each title is its value: 10 + 25,50 + 4.
    EXPECT_EQ(soma(QStringLiteral("Valor R$")), QStringLiteral("39,50"));
    EXPECT_EQ(soma(QStringLiteral("Valor Total")), QStringLiteral("39,50"));
    EXPECT_EQ(soma(QStringLiteral("Juros")), QStringLiteral("0,00"));

    // "Documento" follows the tick column.
    ASSERT_EQ(w.grdQuitacao->horizontalHeaderItem(1)->text(), QStringLiteral("Documento"));
    // Typed in lower case against numbers in upper case: the filter must ignore case and match F/1
    // and F/2 but not G/1.
    w.filtroQuitacao->filtros[1]->setText(QStringLiteral("f/"));
    int vistos = 0;
    for (int r = 0; r < w.grdQuitacao->rowCount(); ++r)
        if (w.filtroQuitacao->Visivel(r))
        {
            ++vistos;
            EXPECT_TRUE(w.grdQuitacao->item(r, 1)->text().startsWith(QStringLiteral("F/")));
        }
    EXPECT_EQ(vistos, 2);
    Fotografa(&w, QStringLiteral("letra14-quitacao-parcelas"));
    // The footer follows the filter: 10 + 4, without the 25,50 of the hidden row.
    EXPECT_EQ(soma(QStringLiteral("Valor R$")), QStringLiteral("14,00"));
    w.btnLimparClick();
    // Clearing the list brings the footer back to zero as well, so no sum is left standing under
    // an empty grid.
    EXPECT_EQ(soma(QStringLiteral("Valor R$")), QStringLiteral("0,00"));
}

// Covers two actions on the title selected in the list. The settlements are written directly by
// SQL, which allows reversed and live ones to be mixed freely on one title.
TEST_F(JanelasQuitacaoTest, ReceivablesListReprintsTheReceiptsOfLiveSettlementsAndComposesTheMessage)
{
    ASSERT_TRUE(instalaModelo(
        *relatorios, 61,
        QByteArrayLiteral("<report name=\"61\"><page paper=\"A4\"><band type=\"pageHeader\" name=\"C\" height=\"10\">"
                          "<text name=\"T\" left=\"0\" top=\"0\" width=\"150\" height=\"8\">Recibo "
                          "[id_recibo]</text></band></page></report>")));
    const int pago = receber(100, QStringLiteral("R/1")), estornado = receber(50, QStringLiteral("R/2"));
    const int aberto = receber(20, QStringLiteral("R/3"));
    // Writes one settlement with its own receipt and returns the receipt's id. With estorno true
    // the CASE fills the exclusion date, which marks it as reversed; otherwise the date stays NULL
    // and the settlement is live.
    const auto quitacao = [&](int titulo, bool estorno) {
        const int recibo = inteiro(QStringLiteral("INSERT INTO recibo (id, rec_numero, rec_data) VALUES "
                                                  "(gera_id('seq_recibo_id'), 1, current_date) RETURNING id"));
        admin->exec(
            QStringLiteral("INSERT INTO receber_aplicado (id_receber, id_regra_contabil, id_extrato, id_recibo, "
                           "rec_apl_valor_capital_pago, rec_apl_data_exclusao) VALUES (:t, 101, :e, :r, 10, "
                           "CASE WHEN :x THEN current_date END)"),
            {P("t", titulo), P("e", extrato(cx, 'C', 10, QStringLiteral("2026-01-02"))), P("r", recibo),
             P("x", estorno)});
        return recibo;
    };
    // The paid title gets a live, a reversed and another live settlement, while the other title
    // has a reversed one only. The two live receipts are the only ones that may be printed.
    const int primeiro = quitacao(pago, false);
    quitacao(pago, true);
    const int segundo = quitacao(pago, false);
    quitacao(estornado, true);
    // The e-mail goes on the customer's address because the message lists where the bill was sent.
    // The department is simply the first existing table item, enough to fill the reference.
    admin->exec(QStringLiteral("INSERT INTO pessoa_email (id_pessoa_endereco, id_ti_departamento, pes_ema_email) "
                               "VALUES (:e, (SELECT min(id) FROM tabela_item), 'cliente@loja.com.br')"),
                {P("e", enderecoCliente)});

    TdfmFinReceber w;
    EXPECT_TRUE(w.Mensagem1->isVisible()) << "shown to the first user";
    w.btnBuscarClick();
    const auto escolhe = [&](int id) {
        // Selecting the title does not update the menu by itself here; the popup handler has to
        // run afterwards, as it would when the menu opens.
        EscolheTitulo(w, id);
        w.popReceberPopup();
    };
    escolhe(aberto);
    EXPECT_FALSE(w.ImprimirRecibo1->isEnabled()) << "no settlement";
    escolhe(estornado);
    ASSERT_TRUE(w.ImprimirRecibo1->isEnabled()) << "a reversed settlement counts";
    w.ImprimirRecibo1Click();
    // The item is enabled by the existence of a settlement, reversed or not, while the print takes
    // live ones only. For this title the item is therefore available and prints nothing.
    EXPECT_TRUE(impressos.isEmpty()) << impressos.join(QLatin1Char('|')).toStdString();
    escolhe(pago);
    w.ImprimirRecibo1Click();
    // One receipt per live settlement, in the order they were made, with the reversed one in the
    // middle skipped.
    EXPECT_EQ(impressos,
              (QStringList{QStringLiteral("Recibo %1").arg(primeiro), QStringLiteral("Recibo %1").arg(segundo)}));

    const QDate hoje = QDate::currentDate();
    const QString vence = hoje.addDays(10).toString(QStringLiteral("dd/MM/yyyy"));
    TRespostaAutomatica ok;
    // The paid title is still the selected one, so the message speaks of its 100,00 and of a due
    // date ten days from today, as set by receber. The lines are separated by carriage returns
    // alone.
    w.Mensagem1->trigger();
    EXPECT_EQ(ok.textos,
              QStringList{QStringLiteral("Boa tarde\rVenho informar que a emissão do boleto bancário referente a "
                                         "mensalidade ") +
                          hoje.toString(QStringLiteral("MM/yyyy")) +
                          QStringLiteral(" \rno valor de R$ 100,00 foi emitido com vencimento em ") + vence +
                          QStringLiteral(" \re enviado ao(s) e-mail(s): cliente@loja.com.br\rObrigado, tenha um bom "
                                         "dia.")});
}

// Settlements are made here through the data module, without the settlement window, to give one
// payable two receipts. The list must then print both.
TEST_F(JanelasQuitacaoTest, PayablesListReprintsReport61ForEachSettlementOfThePayable)
{
    ASSERT_TRUE(instalaModelo(
        *relatorios, 61,
        QByteArrayLiteral("<report name=\"61\"><page paper=\"A4\"><band type=\"pageHeader\" name=\"C\" height=\"10\">"
                          "<text name=\"T\" left=\"0\" top=\"0\" width=\"150\" height=\"8\">Recibo "
                          "[id_recibo]</text></band></page></report>")));
    const auto pagar = [&](const QString &numero) {
        return inteiro(QStringLiteral("INSERT INTO pagar (id_empresa, id_pessoa, id_regra_contabil, "
                                      "id_tipo_pagamento, pag_numero, pag_emissao, pag_valor, pag_vencimento) VALUES "
                                      "(1, :p, 101, 2, :n, current_date, 100, current_date + 10) RETURNING id"),
                       {P("p", cliente), P("n", numero)});
    };
    const int pago = pagar(QStringLiteral("P/1")), aberto = pagar(QStringLiteral("P/2"));
    TdmFinTitulos titulos;
    QVector<int> recibos;
    // Two partial payments of a payable of 100: first 60 with 100 open, then 40 with the remaining
    // 40 open. The second pass must state the new open amount, because 100 would no longer
    // describe the title.
    for (const auto &[aberto_, valor] : {std::pair{100, 60.0}, std::pair{40, 40.0}})
    {
        TQuitacao q;
        q.pagar = true;
        q.titulos = {{pago, cliente, aberto_, 0, aberto_}};
        TPagamentoQuitacao p;
        p.valor = Currency::fromDouble(valor);
        p.data = QDate::currentDate();
        p.idCaixa = cx;
        q.pagamentos = {p};
        int recibo = 0;
        ASSERT_FALSE(titulos.SalvaQuitacao(q, &recibo).recusado());
        // SalvaQuitacao hands the receipt's id back through its second argument. It starts at 0 on
        // each pass, so a value left from the previous settlement cannot pass for a new one.
        ASSERT_GT(recibo, 0) << "the fixture's company numbers receipts";
        recibos << recibo;
    }

    TdfmFinPagar w;
    {
        TRespostaAutomatica ok;
        // Nothing has been searched yet, so no title is selected; the handler must answer with a
        // message and not print.
        w.ImprimirRecibo1Click();
        EXPECT_EQ(ok.textos, QStringList{QStringLiteral("Não há nenhum pagaento selecionado!")});
    }
    w.btnBuscarClick();
    EscolheTitulo(w, aberto);
    w.popPagarPopup();
    EXPECT_FALSE(w.ImprimirRecibo1->isEnabled()) << "no settlement";
    EscolheTitulo(w, pago);
    w.popPagarPopup();
    ASSERT_TRUE(w.ImprimirRecibo1->isEnabled());
    EXPECT_EQ(w.ImprimirRecibo1->text(), QStringLiteral("Imprimir Recibo"));
    w.ImprimirRecibo1Click();
    // The receipts come out in the order of the settlements, each printed separately.
    EXPECT_EQ(impressos,
              (QStringList{QStringLiteral("Recibo %1").arg(recibos[0]), QStringLiteral("Recibo %1").arg(recibos[1])}));
}

// The delivered receipt of a settlement made in the window, of a receivable (the customer paid the company) and of a
// payable (the company paid the supplier, also reprinted from the payables list): the value with two decimals,
// who paid with the document in parentheses only when there is one, what the titles were, and who signs.
TEST_F(JanelasQuitacaoTest, DeliveredReceiptPrintsTheValueThePayerAndTheTitlesOfBothKinds)
{
    TRelatoriosPessoa pessoas;
    pessoas.registra(relatorios->store());
    // Here the delivered model is installed in place of the one-line test model, and the person
    // reports are registered in the same store, as it is their model that carries number 61.
    ASSERT_TRUE(instalaModelo(*relatorios, 61, ModelosPessoa().value(61)));
    admin->exec(QStringLiteral("UPDATE empresa SET emp_cnpj = '11222333000181' WHERE id = 1"));
    const QString empresa = texto(QStringLiteral("SELECT emp_nome FROM empresa WHERE id = 1"));
    const int fornecedor = pessoa(QStringLiteral("FORNECEDOR DE PAPEL"));
    admin->exec(QStringLiteral("UPDATE pessoa SET pes_tipo_pessoa = 'J', pes_cnpj = '11444777000161', pes_cpf = '' "
                               "WHERE id = :p"),
                {P("p", fornecedor)});
    // The customer's two document fields are blank in different ways, one an empty text and the
    // other NULL. Both must count as having no document.
    admin->exec(QStringLiteral("UPDATE pessoa SET pes_cpf = '', pes_cnpj = NULL WHERE id = :p"), {P("p", cliente)});
    const int recebido = receber(279.80, QStringLiteral("R/1"));
    const int pago = inteiro(QStringLiteral("INSERT INTO pagar (id_empresa, id_pessoa, id_regra_contabil, "
                                            "id_tipo_pagamento, pag_numero, pag_emissao, pag_valor, pag_vencimento) "
                                            "VALUES (1, :p, 101, 2, 'P/1', current_date, 279.80, current_date + 10) "
                                            "RETURNING id"),
                             {P("p", fornecedor)});
    // The two cases mirror each other. For the receivable the customer pays and the company signs;
    // for the payable the company pays and the supplier signs. The company has a document and the
    // customer has none, so both forms of the payer's line are covered.
    const struct
    {
        bool pagar;
        int titulo;
        QString pagador, numero, recebedor;
    } casos[] = {
        {false, recebido, QStringLiteral("Recebemos de CLIENTE DA LOJA"), QStringLiteral("R/1"), empresa},
        {true, pago, QStringLiteral("Recebemos de ") + empresa + QStringLiteral(" (11222333000181)"),
         QStringLiteral("P/1"), QStringLiteral("FORNECEDOR DE PAPEL")},
    };
    for (const auto &c : casos)
    {
        SCOPED_TRACE(c.numero.toStdString());
        impressos.clear();
        // A new window for each case, with the kind of title chosen before prepara, because the
        // search lists receivables or payables according to that option.
        TdfmFinQuitacao w;
        (c.pagar ? w.optPagar : w.optReceber)->setChecked(true);
        prepara(w);
        w.chkVisualizaRecibo->setChecked(true);
        w.cmbFormaPagamentoQuitacao->setCurrentIndex(w.cmbFormaPagamentoQuitacao->findData(1));
        w.calculaValorPago();
        w.btnAdicionaClick();
        {
            TRespostaAutomatica ok;
            w.btnSalvarClick();
            ASSERT_EQ(ok.textos, QStringList{QStringLiteral("Pagamento realizado com sucesso!")});
        }
        ASSERT_EQ(impressos.size(), 1);
        const QString pagina = impressos[0];
        for (const QString &t :
             {QStringLiteral("Valor: R$ 279,80"), c.pagador, QStringLiteral("Referente a: Documento nº ") + c.numero,
              c.recebedor, QStringLiteral("Data: ") + QDate::currentDate().toString(QStringLiteral("dd/MM/yyyy"))})
            EXPECT_TRUE(pagina.contains(t)) << t.toStdString() << " in " << pagina.toStdString();
        // Empty parentheses would mean that the payer's blank document was printed after all.
        EXPECT_FALSE(pagina.contains(QStringLiteral("()"))) << pagina.toStdString();
    }
    // The payables list reprints the same receipt.
    const QString primeiro = impressos.value(0);
    impressos.clear();
    TdfmFinPagar lista;
    lista.btnBuscarClick();
    EscolheTitulo(lista, pago);
    lista.popPagarPopup();
    lista.ImprimirRecibo1Click();
    // The reprint must equal the page printed at settlement time word for word, not merely contain
    // the same values.
    EXPECT_EQ(impressos, QStringList{primeiro});
}

// "Dias em Atraso" counts the days past the due date; a title not yet due is not late.
TEST_F(JanelasQuitacaoTest, DaysLateAreZeroUntilTheDueDateAndCountAfterIt)
{
    const int futuro = receber(10, QStringLiteral("D/1"));
    const int atrasado = receber(10, QStringLiteral("D/2"));
    // receber gives every title a due date ten days ahead, so both dates are moved here relative
    // to the database's current date: one to 30 days ahead, the other to 5 days ago.
    admin->exec(QStringLiteral("UPDATE receber SET rec_vencimento = current_date + 30 WHERE id = :f"),
                {P("f", futuro)});
    admin->exec(QStringLiteral("UPDATE receber SET rec_vencimento = current_date - 5 WHERE id = :a"),
                {P("a", atrasado)});
    TdfmFinQuitacao w;
    prepara(w);
    ASSERT_EQ(w.grdQuitacao->rowCount(), 2);
    ASSERT_EQ(w.grdQuitacao->horizontalHeaderItem(7)->text(), QStringLiteral("Dias em Atraso"));
    // Keyed by document number, so the comparison holds whatever order the search lists the titles
    // in.
    QMap<QString, QString> dias;
    for (int r = 0; r < w.grdQuitacao->rowCount(); ++r)
        dias[w.grdQuitacao->item(r, 1)->text()] = w.grdQuitacao->item(r, 7)->text();
    // The title due in 30 days must show 0 and not -30; the one due 5 days ago shows 5.
    EXPECT_EQ(dias, (QMap<QString, QString>{{QStringLiteral("D/1"), QStringLiteral("0")},
                                            {QStringLiteral("D/2"), QStringLiteral("5")}}));
}
