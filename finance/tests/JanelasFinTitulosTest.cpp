// Titles-side finance windows offscreen (their registration is tested with the others): the receivables list's search
// and inactivation, and the settlement window's search, one-company rule, payment and save.
#include "core/catalogues/uCodigos.h"
#include "core/catalogues/uConstantes.h"
#include "core/uFiltroGrade.h"
#include "core/unDmRelatorios.h"
#include "core/uJanelas.h"
#include "finance/tests/TesteFinanceiro.h"
#include "finance/uFinanceiroUi.h"
#include "finance/unFinPagar.h"
#include "finance/unFinQuitacao.h"
#include "finance/unFinReceber.h"
#include "finance/unDmFinTitulos.h"
#include "finance/unJurosFuturos.h"
#include "testing/RespostaAutomatica.h"

#include <QApplication>
#include <QPageLayout>
#include <QPrintPreviewDialog>
#include <QPrinter>
#include <QTimer>
#include <QCheckBox>
#include <QComboBox>
#include <QCoreApplication>
#include <QDateEdit>
#include <QDoubleSpinBox>
#include <QSpinBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QStandardItemModel>
#include <QTabWidget>
#include <QTableView>
#include <QTableWidget>
#include <QTreeWidget>

#include <QSet>

#include <memory>
#include <optional>

#include <gtest/gtest.h>

namespace
{
// Ticks the entry whose Qt::UserRole data equals id and leaves the ticks of the others alone, so
// calls add up. It writes to the model directly, without the combo's own signals, and needs a list
// whose model is a QStandardItemModel with an item in each row. An id that is not in the list
// changes nothing.
void Marca(QComboBox *lista, int id)
{
    auto *m = qobject_cast<QStandardItemModel *>(lista->model());
    for (int r = 0; r < m->rowCount(); ++r)
        if (m->item(r)->data(Qt::UserRole).toInt() == id)
            m->item(r)->setCheckState(Qt::Checked);
}
} // namespace

// Shared ground for the tests below. GoogleTest builds a new fixture object for each test, so cx
// is filled again by each SetUp and no test can rely on the titles variable of another.
class JanelasFinTitulosTest : public TTesteFinanceiro
{
protected:
    void SetUp() override
    {
        // The check for a database comes first, since the preparation and the tests themselves
        // work on stored rows.
        KIVO_REQUIRE_DATABASE();
        preparaFinanceiro();
        RegistraJanelasFinanceiro();
        cx = caixa(conta);
    }
    // Inserts a receivable of the fixture's customer, issued today, and returns its id. vence
    // counts days from today: -2 gives a title two days late, 0 one due today, and the default 10
    // one that is not yet due. Tests that check due dates compare against the same day through
    // QDate::currentDate().
    int receber(double valor, int empresa, const QString &numero, int vence = 10)
    {
        // The cast types the bound value as an integer, so PostgreSQL adds it to current_date as a
        // number of days.
        return inteiro(QStringLiteral("INSERT INTO receber (id_empresa, id_pessoa, id_regra_contabil, "
                                      "id_tipo_pagamento, rec_numero, rec_emissao, rec_valor, rec_vencimento) "
                                      "VALUES (:e, :p, 101, 2, :n, current_date, :v, current_date + CAST(:d AS "
                                      "integer)) RETURNING id"),
                       {P("e", empresa), P("p", cliente), P("n", numero), P("v", valor), P("d", vence)});
    }
    // Keeps a picture of the window for a person to look at; nothing compares it. A failed save is
    // reported but the test goes on. The file in /tmp is overwritten by the next run, so each call
    // needs its own name.
    void fotografa(QWidget *w, const QString &nome)
    {
        w->resize(1366, 768);
        w->show();
        // Lets the events queued by resize and show run, so that the grab gets a window already
        // laid out.
        QCoreApplication::processEvents();
        EXPECT_TRUE(w->grab().save(QStringLiteral("/tmp/%1.png").arg(nome)));
    }
    // Id returned by caixa(conta). The tests book their statement lines on it, and the settlement
    // test expects the window to have it selected in cmbCaixa.
    int cx = 0;
};

TEST_F(JanelasFinTitulosTest, ReceivablesListFindsTypedNumbersAndStates)
{
    // The apostrophe would end an SQL string if the typed text were pasted into the query as it
    // stands. Finding this title by "O'1" also shows that a receivable's number is matched in
    // part, since the stored number is "O'1/1".
    const int aspas = receber(10, 1, QStringLiteral("O'1/1"));
    const int outro = receber(20, 1, QStringLiteral("B2/1"));
    // Pays 5 of the 20, which leaves 15 open and puts the title in the partly paid state searched
    // for below.
    inteiro(QStringLiteral("INSERT INTO receber_aplicado (id_receber, id_regra_contabil, id_extrato, "
                           "rec_apl_valor_capital_pago) VALUES (:t, 101, :e, 5) RETURNING id"),
            {P("t", outro), P("e", extrato(cx, 'C', 5, QStringLiteral("2026-01-02")))});
    TdfmFinReceber w;
    w.edNumero->setText(QStringLiteral("O'1"));
    w.btnBuscarClick();
    ASSERT_EQ(w.qrFinanceiro->recordCount(), 1);
    EXPECT_EQ(w.qrFinanceiro->value(0, w.qrFinanceiro->fieldIndex(QStringLiteral("id"))).toInt(), aspas);

    w.edNumero->clear();
    // State 2 has to leave out the unpaid title and keep the one with 5 of 20 paid. The number is
    // cleared first, because both conditions would otherwise apply together.
    Marca(w.cmbStatus, 2);
    w.btnBuscarClick();
    ASSERT_EQ(w.qrFinanceiro->recordCount(), 1);
    EXPECT_EQ(w.qrFinanceiro->value(0, w.qrFinanceiro->fieldIndex(QStringLiteral("valor_em_aberto"))).toDouble(), 15.0);

    fotografa(&w, QStringLiteral("fin30-receber"));

    // Cleaning keeps the ticked states.
    w.btnLimparClick();
    EXPECT_EQ(MarcadosLista(w.cmbStatus), QVector<int>{2});
    // Cleaning closes the result, which is more than leaving it with no rows; a new search is
    // needed to list again.
    EXPECT_FALSE(w.qrFinanceiro->active());
}

TEST_F(JanelasFinTitulosTest, ReceivablesStatusChosenInTheListFiltersAndTheListSaysWhatIsChosen)
{
    // This title is paid in full, 10 of 10, while A1/1 gets no payment, so the two fall in
    // different states.
    const int pago = receber(10, 1, QStringLiteral("Q1/1"));
    receber(20, 1, QStringLiteral("A1/1"));
    inteiro(QStringLiteral("INSERT INTO receber_aplicado (id_receber, id_regra_contabil, id_extrato, "
                           "rec_apl_valor_capital_pago) VALUES (:t, 101, :e, 10) RETURNING id"),
            {P("t", pago), P("e", extrato(cx, 'C', 10, QStringLiteral("2026-01-02")))});
    TdfmFinReceber w;
    w.show();
    // Reads what the user sees in the closed list: with no current entry (index -1) a combo box
    // shows its placeholder text, and currentText() would not give it.
    const auto mostrado = [&w] {
        return w.cmbStatus->currentIndex() >= 0 ? w.cmbStatus->currentText() : w.cmbStatus->placeholderText();
    };
    EXPECT_EQ(mostrado(), QStringLiteral("Todos")) << "no state chosen: no entry shown as if it filtered";
    w.btnBuscarClick();
    EXPECT_EQ(w.qrFinanceiro->recordCount(), 2);

    // The clerk picks "1 - Quitadas" in the list, as a click in its drop-down does.
    const int quitadas = w.cmbStatus->findText(QStringLiteral("1 - Quitadas"));
    ASSERT_GE(quitadas, 0);
    // Qt raises activated for a choice made by the user, not for setCurrentIndex, so the test
    // sends the signal itself to reach the window's handler.
    emit w.cmbStatus->activated(quitadas);
    EXPECT_EQ(mostrado(), QStringLiteral("1 - Quitadas"));
    EXPECT_EQ(MarcadosLista(w.cmbStatus), QVector<int>{1});
    w.btnBuscarClick();
    ASSERT_EQ(w.qrFinanceiro->recordCount(), 1);
    EXPECT_EQ(w.qrFinanceiro->value(0, w.qrFinanceiro->fieldIndex(QStringLiteral("id"))).toInt(), pago);

    // Picked again, it is unticked and every title comes back.
    emit w.cmbStatus->activated(quitadas);
    EXPECT_EQ(mostrado(), QStringLiteral("Todos"));
    w.btnBuscarClick();
    EXPECT_EQ(w.qrFinanceiro->recordCount(), 2);
}

TEST_F(JanelasFinTitulosTest, ReceivablesInactivationAsksAndRefusesWithoutPermission)
{
    const int t = receber(10, 1, QStringLiteral("1/1"));
    TdfmFinReceber w;
    w.btnBuscarClick();
    // The inactivation works on the grid's current row, so one must be chosen first. The search
    // lists the single title made above, at row 0.
    w.grdFinanceiro->setCurrentIndex(w.grdFinanceiro->model()->index(0, 0));
    {
        // The inner block ends the life of the "No" answerer before the "Yes" one is created, so
        // the two do not overlap.
        TRespostaAutomatica nao(mrNo);
        w.btnInativarClick();
        EXPECT_EQ(nao.textos, QStringList{QStringLiteral("Deseja realmente inativar esse financeiro?")});
    }
    // After "No" the title must be untouched; without this check the count after "Yes" could come
    // from the first click.
    EXPECT_EQ(inteiro(QStringLiteral("SELECT count(*) FROM receber WHERE rec_inativo AND id = :t"), {P("t", t)}), 0);
    TRespostaAutomatica sim(mrYes);
    w.btnInativarClick();
    // On failure the texts of the dialogs that did appear are printed, which shows whether the
    // window refused or asked something else.
    EXPECT_EQ(inteiro(QStringLiteral("SELECT count(*) FROM receber WHERE rec_inativo AND id = :t"), {P("t", t)}), 1)
        << sim.textos.join(QLatin1Char('|')).toStdString();
}

TEST_F(JanelasFinTitulosTest, SettlementOfOneCompanyIsSavedFromTheWindow)
{
    const int filial = inteiro(QStringLiteral("INSERT INTO empresa (emp_nome, emp_crt) VALUES ('FILIAL', 1) "
                                              "RETURNING id"));
    // Due two days ago, while the branch's title is due in ten days. This difference is what
    // separates the total selected from the total overdue further down.
    const int a = receber(60, 1, QStringLiteral("A/1"), -2);
    receber(40, filial, QStringLiteral("F/1"));
    TdfmFinQuitacao w;
    // Zero stands for no company chosen, so the titles of both companies are listed and can be
    // ticked together.
    w.id_empresa = 0;
    // With interest at 0 the late title stays at its face value, and the amounts below can be
    // checked as a plain 60.
    w.edJuros->setValue(0);

    // No payment form ticked: nothing is listed.
    auto *m = qobject_cast<QStandardItemModel *>(w.cmbFormaPagamento->model());
    m->item(0)->setCheckState(Qt::Unchecked);
    w.btnBuscarClick();
    EXPECT_EQ(w.grdQuitacao->rowCount(), 0);
    m->item(0)->setCheckState(Qt::Checked);
    w.btnBuscarClick();
    ASSERT_EQ(w.grdQuitacao->rowCount(), 2);

    // Titles of two companies are never settled together.
    w.marcaTodos(true);
    // Tab 1 is the payment page. It is hidden and the save disabled as long as the ticked titles
    // belong to more than one company, and both come back as soon as the selection is down to one.
    EXPECT_FALSE(w.pageQuitacao->isTabVisible(1));
    EXPECT_FALSE(w.btnSalvar->isEnabled());
    EXPECT_EQ(w.lblSelecionados->text(), QStringLiteral("2"));
    // Both titles are ticked, 60 + 40, but the overdue sum takes in just the one whose due date
    // has passed.
    EXPECT_EQ(w.lblAtrasados->text(), Moeda(60));
    // Row 1 is the branch's title: once it is unticked the payment page asks for 60, the value of
    // A/1. A change in the list's order would make this line untick the wrong title.
    w.grdQuitacao->item(1, 0)->setCheckState(Qt::Unchecked);
    EXPECT_TRUE(w.pageQuitacao->isTabVisible(1));
    EXPECT_TRUE(w.btnSalvar->isEnabled());

    w.pageQuitacao->setCurrentIndex(1);
    EXPECT_DOUBLE_EQ(w.txtValor->value(), 60);
    // The amount to pay is proposed as the whole 60. Adding that payment leaves 60 - 60 = 0 still
    // to be paid, which is the value expected after the click.
    EXPECT_DOUBLE_EQ(w.txtValorPago->value(), 60);
    ASSERT_EQ(w.cmbCaixa->currentData().toInt(), cx);
    w.btnAdiciona->click();
    // Asserted rather than expected, because the save that follows needs this payment in the list.
    ASSERT_EQ(w.pagamentos.size(), 1);
    EXPECT_DOUBLE_EQ(w.txtValorPago->value(), 0);
    fotografa(&w, QStringLiteral("fin30-quitacao"));

    // The answerer has to be in place before the save, which ends by showing a message that
    // someone must close.
    TRespostaAutomatica ok;
    w.btnSalvarClick();
    EXPECT_EQ(ok.textos, QStringList{QStringLiteral("Pagamento realizado com sucesso!")});
    // Comparing the amount as text checks the stored decimal with its two places, free of
    // floating-point rounding.
    EXPECT_EQ(texto(QStringLiteral("SELECT rec_apl_valor_capital_pago::text FROM receber_aplicado WHERE id_receber = "
                                   ":a"),
                    {P("a", a)}),
              QStringLiteral("60.00"));
    // The list is refreshed by the save itself, without another search: A/1 is gone and the
    // branch's title, which was not ticked, remains.
    EXPECT_EQ(w.grdQuitacao->rowCount(), 1) << "the settled title leaves the list";
    EXPECT_TRUE(w.pagamentos.isEmpty());
}

TEST_F(JanelasFinTitulosTest, FutureInterestOpensWithSeveralCompaniesAndSearchesByItsFields)
{
    inteiro(QStringLiteral("INSERT INTO empresa (emp_nome, emp_crt) VALUES ('FILIAL', 1) RETURNING id"));
    // Due today and calculated ten days ahead, so it is ten days late. J/2 falls due in 40 days,
    // after the calculation date, and bears no interest.
    const int r = receber(200, 1, QStringLiteral("J/1"), 0);
    receber(50, 1, QStringLiteral("J/2"), 40);
    TdfmJurosFuturos w;
    EXPECT_EQ(w.id_empresa, 0) << "two active companies: none chosen";
    w.edJuros->setValue(3);
    // The ten days of delay exceed the five of grace, so interest is due, and on all ten: 200 x 3%
    // = 6 for 30 days, 6 x 10 / 30 = 2. Counting just the five days beyond the grace would give 1.
    w.edCarencia->setValue(5);
    w.dtCalculo->setDate(QDate::currentDate().addDays(10));
    // The due-date bound counts only while its box is ticked. With the end set to tomorrow it
    // keeps J/1, due today, and drops J/2.
    w.chkVencimentoFim->setChecked(true);
    w.dtVencimentoFim->setDate(QDate::currentDate().addDays(1));
    w.btTransformarClick();
    ASSERT_EQ(w.qrJuros->recordCount(), 1);
    EXPECT_EQ(w.qrJuros->value(0, w.qrJuros->fieldIndex(QStringLiteral("id"))).toInt(), r);
    EXPECT_DOUBLE_EQ(w.qrJuros->value(0, w.qrJuros->fieldIndex(QStringLiteral("juros"))).toDouble(), 2.0);
    EXPECT_DOUBLE_EQ(w.qrJuros->value(0, w.qrJuros->fieldIndex(QStringLiteral("valor_total"))).toDouble(), 202.0);
    // The footer sums what is listed; without the due-date bound both titles: 200 + 50 and 2 of interest.
    const QLabel *rodape = w.findChild<QLabel *>(QStringLiteral("grdJurosRodape"));
    ASSERT_TRUE(rodape);
    EXPECT_EQ(SomaRodape(rodape, QStringLiteral("Valor Total")), QStringLiteral("202,00"));
    // Unticking the box lifts the bound although the date field keeps its value.
    w.chkVencimentoFim->setChecked(false);
    w.btTransformarClick();
    EXPECT_EQ(SomaRodape(rodape, QStringLiteral("Valor R$")), QStringLiteral("250,00"));
    EXPECT_EQ(SomaRodape(rodape, QStringLiteral("Juros")), QStringLiteral("2,00"));
    EXPECT_EQ(SomaRodape(rodape, QStringLiteral("Valor Total")), QStringLiteral("252,00"));
    // Only export and print under the grid.
    QStringList dicas;
    // Gathers the hints of the buttons anywhere in the window, so another button with a tooltip
    // makes the test fail. They are sorted because the order in which findChildren returns them is
    // not what is being tested.
    for (const QPushButton *b : w.findChildren<QPushButton *>())
        if (!b->toolTip().isEmpty())
            dicas << b->toolTip();
    dicas.sort();
    EXPECT_EQ(dicas, (QStringList{QStringLiteral("Exportar para excel"), QStringLiteral("Impressão")}));
}

TEST_F(JanelasFinTitulosTest, FutureInterestFiltersByCompanyPersonAndDates)
{
    const int filial =
        inteiro(QStringLiteral("INSERT INTO empresa (emp_nome, emp_crt) VALUES ('FILIAL', 1) RETURNING id"));
    // Due today, the branch's one in 20 days. At the calculation date, 30 days ahead, both are
    // late, so whatever drops out below is dropped by a filter and not for lack of interest.
    const int daLoja = receber(100, 1, QStringLiteral("F/1"), 0);
    const int daFilial = receber(100, filial, QStringLiteral("F/2"), 20);
    TdmFinTitulos titulos;
    // Runs the query without a window and returns the ids as a set, so the order of the rows plays
    // no part in the comparisons.
    const auto ids = [&titulos](const TFiltroJurosFuturos &f) {
        QSet<int> l;
        const TDBResult r = titulos.JurosFuturos(f);
        for (int i = 0; i < r.rows.size(); ++i)
            l << r.integer(i, QStringLiteral("id"));
        return l;
    };
    // One filter object serves all the checks. Each condition is put back to its empty value
    // before the next is tried, or the two would combine: 0 for the company, a null date for a
    // date bound.
    TFiltroJurosFuturos f;
    f.juros = 3;
    f.data = QDate::currentDate().addDays(30);
    EXPECT_EQ(ids(f), (QSet<int>{daLoja, daFilial}));
    f.idEmpresa = filial;
    EXPECT_EQ(ids(f), QSet<int>{daFilial});
    f.idEmpresa = 0;
    // An id far from the customer's own, under which this test has made no title, so the result
    // must be empty.
    f.idPessoa = cliente + 1000;
    EXPECT_TRUE(ids(f).isEmpty());
    f.idPessoa = cliente;
    // From tomorrow on: the title due today drops out and the one due in 20 days stays.
    f.vencimentoDe = QDate::currentDate().addDays(1);
    EXPECT_EQ(ids(f), QSet<int>{daFilial});
    f.vencimentoDe = QDate();
    // Both titles were issued today, so an issue date up to yesterday leaves none.
    f.emissaoAte = QDate::currentDate().addDays(-1);
    EXPECT_TRUE(ids(f).isEmpty());
}

// The grace days are one value for the installation and the rate may be typed as "2,5": the window opens with
// both, whatever company the user works in.
TEST_F(JanelasFinTitulosTest, FutureInterestOpensWithTheStoredGraceDaysAndRate)
{
    // The grace days sit in parametro, one row for all companies, while the rate sits in
    // empresa_parametro. The second update names no company, so the rate is the same in whichever
    // one the user works. Both are stored before the window is created, since it takes them on
    // opening.
    admin->exec(QStringLiteral("UPDATE parametro SET par_valor = '4' WHERE id = :p"),
                {P("p", PAR_FINANCEIRO_QUITACAO_DIAS_DE_CARENCIA)});
    admin->exec(QStringLiteral("UPDATE empresa_parametro SET emp_par_valor = '2,5' WHERE id_parametro = :p"),
                {P("p", PAR_FINANCEIRO_CONTAS_RECEBER_JUROS_PADRAO_RECEBER_EMP)});
    // The rate is kept per company, so the check below means something only with a current
    // company.
    ASSERT_GT(dm->getEmpresa(), 0);
    TdfmJurosFuturos w;
    EXPECT_EQ(w.edCarencia->value(), 4);
    EXPECT_DOUBLE_EQ(w.edJuros->value(), 2.5);
}

// A refusal the user can do nothing about comes before the question, not after he has confirmed it.
TEST_F(JanelasFinTitulosTest, InactivationAndCancellationRefuseBeforeAskingWithoutTheRightOrForADocumentsPayable)
{
    const int receber_ = receber(10, 1, QStringLiteral("R1/1"));
    // A payable typed by hand, with no document instalment behind it. It can be refused here for
    // want of the right, but not on account of a document.
    const int manual =
        inteiro(QStringLiteral("INSERT INTO pagar (id_empresa, id_pessoa, id_regra_contabil, id_tipo_pagamento, "
                               "pag_numero, pag_emissao, pag_valor, pag_vencimento) VALUES (1, :p, 101, 2, 'M1', "
                               "current_date, 40, current_date + 5) RETURNING id"),
                {P("p", cliente)});
    // A goods entry on account, conferred: its posting makes the payable of the document.
    const int entrada = documento(kOperacaoEntradaManual, 77, true, 0);
    parcela(entrada, 1, 2, 60);
    // The test does not insert this payable: it comes from the posting of the entry, so its id is
    // found through the instalment it is linked to.
    const int daEntrada = inteiro(QStringLiteral("SELECT g.id FROM pagar g JOIN documento_parcela dp ON dp.id = "
                                                 "g.id_documento_parcela WHERE dp.id_documento = :d"),
                                  {P("d", entrada)});
    // A user who is not master and is given no rights here. The cases switch to this user to meet
    // the refusals.
    admin->exec(QStringLiteral("INSERT INTO usuario (id, usr_nome, usr_login, usr_senha, usr_master) VALUES (9701, "
                               "'OPERADOR', 'operador9701', md5('op'), false)"));
    const QString semDireitoInativar = QStringLiteral(
        "Você não tem permissão para inutilização, favor entrar em contato com o administrador do sistema");
    const QString semDireitoCancelar = QStringLiteral(
        "Você não tem permissão para cancelamento, favor entrar em contato com o administrador do sistema");
    // One attempt: pagar chooses the window, cancelar the button, master the user and titulo the
    // title selected, while esperado is the single text the window may show.
    struct TCaso
    {
        const char *nome;
        bool pagar, cancelar, master;
        int titulo;
        QString esperado;
    };
    // The first three cases lack the right. The last runs as the administrator, so that its
    // refusal can come from the document alone and not from a missing right.
    const TCaso casos[] = {
        {"receber sem direito", false, false, false, receber_, semDireitoInativar},
        {"pagar inativado sem direito", true, false, false, manual, semDireitoInativar},
        {"pagar cancelado sem direito", true, true, false, manual, semDireitoCancelar},
        {"pagar de documento", true, true, true, daEntrada,
         QStringLiteral("Este titulo possuí um documento, favor cancelar o documento.")},
    };
    for (const TCaso &c : casos)
    {
        // Adds the case's name to any failure inside the loop, where the line number alone would
        // not tell the cases apart.
        SCOPED_TRACE(c.nome);
        // The user is set before the window is created, so anything the window reads of the user
        // on opening already belongs to this case.
        if (c.master)
            dm->ConfiguraUser(1, QStringLiteral("Administrador"));
        else
            dm->ConfiguraUser(9701, QStringLiteral("OPERADOR"));
        // The payables and receivables windows are driven through their common base. The pointer
        // destroys each window at the end of its turn, so no case sees the selection of the one
        // before.
        std::unique_ptr<TdfmFinTitulosLista> w;
        if (c.pagar)
            w = std::make_unique<TdfmFinPagar>();
        else
            w = std::make_unique<TdfmFinReceber>();
        w->id_empresa = 0;
        w->btnBuscarClick();
        EscolheTitulo(*w, c.titulo);
        // "Yes" is given to whatever appears. Had the question come before the refusal, the list
        // would hold two texts, so equality with a single one proves the order.
        TRespostaAutomatica sim(mrYes);
        if (c.cancelar)
            w->btnCancelamentoClick();
        else
            w->btnInativarClick();
        EXPECT_EQ(sim.textos, QStringList{c.esperado});
    }
    // Checked after all the cases: none of the refused attempts may have changed a title, even
    // with "Yes" as the answer.
    EXPECT_EQ(inteiro(QStringLiteral("SELECT count(*) FROM receber WHERE rec_inativo")), 0);
    EXPECT_EQ(inteiro(QStringLiteral("SELECT count(*) FROM pagar WHERE pag_inativo OR pag_exclusao IS NOT NULL")), 0);
    // The document's payable may still be set aside, after the question.
    dm->ConfiguraUser(1, QStringLiteral("Administrador"));
    TdfmFinPagar w;
    w.id_empresa = 0;
    w.btnBuscarClick();
    EscolheTitulo(w, daEntrada);
    TRespostaAutomatica sim(mrYes);
    w.btnInativarClick();
    EXPECT_EQ(sim.textos, QStringList{QStringLiteral("Deseja realmente inativar esse financeiro?")});
    // Setting aside is allowed where cancelling was refused: the same payable of a document gave
    // the refusal in the last case above.
    EXPECT_EQ(inteiro(QStringLiteral("SELECT count(*) FROM pagar WHERE pag_inativo AND id = :g"), {P("g", daEntrada)}),
              1);
}

TEST_F(JanelasFinTitulosTest, PayablesListFiltersSuppliersWholeNumbersAndPaymentDatesAndCancelsManualOnes)
{
    // The person is marked as a supplier by the update below. The fixture's customer is not, which
    // is what the person-kind filter has to tell apart.
    const int fornecedor = pessoa(QStringLiteral("FORNECEDOR"));
    admin->exec(QStringLiteral("UPDATE pessoa SET pes_fornecedor = true WHERE id = :p"), {P("p", fornecedor)});
    const auto pagar = [&](int pes, const char *numero, double valor) {
        return inteiro(QStringLiteral("INSERT INTO pagar (id_empresa, id_pessoa, id_regra_contabil, id_tipo_pagamento, "
                                      "pag_numero, pag_emissao, pag_valor, pag_vencimento) VALUES (1, :p, 101, 2, :n, "
                                      "current_date, :v, current_date + 5) RETURNING id"),
                       {P("p", pes), P("n", QString::fromLatin1(numero)), P("v", valor)});
    };
    // "NF10" is also the beginning of "NF100", so a search by part of the number would return both
    // payables.
    const int manual = pagar(fornecedor, "NF10", 100);
    const int outro = pagar(cliente, "NF100", 50);
    const int pago = pagar(fornecedor, "NF11", 80);
    // Pays 30 of the 80 at 15:00. An end date read as midnight of 10 March would miss this
    // payment, so the time of day is what puts the filter to the test.
    inteiro(QStringLiteral("INSERT INTO pagar_aplicado (id_pagar, id_regra_contabil, id_extrato, "
                           "pag_apl_valor_capital_pago, pag_apl_data_quitacao) VALUES (:g, 101, :e, 30, '2026-03-10 "
                           "15:00') RETURNING id"),
            {P("g", pago), P("e", extrato(cx, 'D', 30, QStringLiteral("2026-03-10")))});
    TdfmFinPagar w;
    w.id_empresa = 0;
    // Searches again on each call, so the filters set just before take effect, and returns the ids
    // in the order listed. Comparing vectors checks that order too, and the row numbers used for
    // cancelling depend on it.
    const auto ids = [&] {
        w.btnBuscarClick();
        QVector<int> l;
        for (int r = 0; r < w.qrFinanceiro->recordCount(); ++r)
            l << w.qrFinanceiro->value(r, w.qrFinanceiro->fieldIndex(QStringLiteral("id"))).toInt();
        return l;
    };
    w.edNumero->setText(QStringLiteral("NF10"));
    EXPECT_EQ(ids(), QVector<int>{manual}) << "a payable number is matched whole";
    w.edNumero->clear();
    // Entry 1 keeps the suppliers: the payable made out to the customer drops out.
    w.cmbTipoPessoa->setCurrentIndex(1);
    EXPECT_EQ(ids(), (QVector<int>{manual, pago}));
    w.cmbTipoPessoa->setCurrentIndex(0);
    // A payment-date end takes in its whole day, on the payables' own settlements.
    w.chkPagamentoFim->setChecked(true);
    w.dtPagamentoFim->setDate(QDate(2026, 3, 10));
    EXPECT_EQ(ids(), QVector<int>{pago});
    w.btnLimparClick();
    EXPECT_EQ(ids(), (QVector<int>{manual, outro, pago}));

    // Cancelling: a payable with payments is refused, a manual one is stamped.
    w.grdFinanceiro->setCurrentIndex(w.grdFinanceiro->model()->index(2, 0));
    {
        // Row 2 is the partly paid NF11, by the order checked above. The texts are joined and
        // searched, so this accepts the refusal whether or not a question came before it.
        TRespostaAutomatica sim(mrYes);
        w.btnCancelamentoClick();
        EXPECT_TRUE(sim.textos.join(QLatin1Char('|')).contains(QStringLiteral("Existe pagamentos para esse pagar")))
            << sim.textos.join(QLatin1Char('|')).toStdString();
    }
    // Row 0 is NF10, which has no payment and no document and can therefore be cancelled.
    w.grdFinanceiro->setCurrentIndex(w.grdFinanceiro->model()->index(0, 0));
    TRespostaAutomatica sim(mrYes);
    w.btnCancelamentoClick();
    // The two counts work together: one payable is stamped in all, and it is the one chosen.
    EXPECT_EQ(inteiro(QStringLiteral("SELECT count(*) FROM pagar WHERE pag_exclusao IS NOT NULL")), 1);
    EXPECT_EQ(inteiro(QStringLiteral("SELECT count(*) FROM pagar WHERE pag_exclusao IS NOT NULL AND id = :g"),
                      {P("g", manual)}),
              1);
}

TEST_F(JanelasFinTitulosTest, ReceivablesFooterSumsTheRowsTheFilterRowLeaves)
{
    receber(10, 1, QStringLiteral("A1/1"));
    const int parcial = receber(20, 1, QStringLiteral("B2/1"));
    const int excedido = receber(30, 1, QStringLiteral("C3/1"));
    // Books a credit on the cash account and applies the same amount to the title, since a payment
    // row needs the statement line it refers to.
    const auto paga = [&](int titulo, double valor) {
        inteiro(QStringLiteral("INSERT INTO receber_aplicado (id_receber, id_regra_contabil, id_extrato, "
                               "rec_apl_valor_capital_pago) VALUES (:t, 101, :e, :v) RETURNING id"),
                {P("t", titulo), P("e", extrato(cx, 'C', valor, QStringLiteral("2026-01-02"))), P("v", valor)});
    };
    paga(parcial, 5);
    // Paid 35 on a value of 30, to see that the excess of 5 does not lower the open sum of the
    // other titles.
    paga(excedido, 35);
    TdfmFinReceber w;
    // The totals read zero before any search, instead of being blank.
    EXPECT_EQ(w.lblTotal->text(), QStringLiteral("0,00"));
    w.btnBuscarClick();
    ASSERT_EQ(w.qrFinanceiro->recordCount(), 3);
    // 10 + 20 + 30; 5 + 35; 10 + 15 + 0, a receivable paid beyond its value being open by nothing.
    EXPECT_EQ(w.lblTotal->text(), QStringLiteral("60,00"));
    EXPECT_EQ(w.lblTotalPago->text(), QStringLiteral("40,00"));
    EXPECT_EQ(w.lblTotalAberto->text(), QStringLiteral("25,00"));

    // "Documento" is the third column; its filter cell leaves the one title and the sums follow.
    ASSERT_GE(w.filtroGrade->filtros.size(), 3);
    // Typed in lower case and incomplete, it still finds "B2/1", so the filter ignores case and
    // matches a part. Rows are hidden, not removed: Visivel keeps counting by position in the full
    // result, and the sums change without a new search.
    w.filtroGrade->filtros[2]->setText(QStringLiteral("b2"));
    EXPECT_TRUE(w.filtroGrade->Visivel(1));
    EXPECT_FALSE(w.filtroGrade->Visivel(0));
    EXPECT_FALSE(w.filtroGrade->Visivel(2));
    EXPECT_EQ(w.lblTotal->text(), QStringLiteral("20,00"));
    EXPECT_EQ(w.lblTotalPago->text(), QStringLiteral("5,00"));
    EXPECT_EQ(w.lblTotalAberto->text(), QStringLiteral("15,00"));
    fotografa(&w, QStringLiteral("letra14-receber"));

    // Cleaning takes the totals back to zero along with the list.
    w.btnLimparClick();
    EXPECT_EQ(w.lblTotal->text(), QStringLiteral("0,00"));
}

TEST_F(JanelasFinTitulosTest, ReceivablesGroupedByAColumnSumValueAndAmountPaidPerGroup)
{
    const int outra = pessoa(QStringLiteral("ZULMIRA SOUZA"));
    // Takes fixed due dates, unlike receber, because the order and the captions of the date groups
    // are compared literally.
    const auto titulo = [&](int dono, const QString &numero, double valor, const QString &vencimento) {
        return inteiro(QStringLiteral("INSERT INTO receber (id_empresa, id_pessoa, id_regra_contabil, "
                                      "id_tipo_pagamento, rec_numero, rec_emissao, rec_valor, rec_vencimento) VALUES "
                                      "(1, :p, 101, 2, :n, current_date, :v, CAST(:d AS date)) RETURNING id"),
                       {P("p", dono), P("n", numero), P("v", valor), P("d", vencimento)});
    };
    const auto paga = [&](int id, double valor) {
        inteiro(QStringLiteral("INSERT INTO receber_aplicado (id_receber, id_regra_contabil, id_extrato, "
                               "rec_apl_valor_capital_pago) VALUES (:t, 101, :e, :v) RETURNING id"),
                {P("t", id), P("e", extrato(cx, 'C', valor, QStringLiteral("2026-01-02"))), P("v", valor)});
    };
    // The later due date reads first as text ("05/01/2027" before "20/12/2026"): groups follow the dates.
    paga(titulo(outra, QStringLiteral("B1/1"), 70, QStringLiteral("2026-12-20")), 70);
    // Paid in part, so that the value and the amount paid differ inside the customer's group.
    paga(titulo(cliente, QStringLiteral("A1/1"), 100, QStringLiteral("2026-12-20")), 40);
    titulo(cliente, QStringLiteral("A2/1"), 50, QStringLiteral("2027-01-05"));

    TdfmFinReceber w;
    EXPECT_TRUE(w.cmbTipoPessoa->isHidden()) << "receivables have no person kind to choose";
    w.btnBuscarClick();
    ASSERT_EQ(w.qrFinanceiro->recordCount(), 3);
    EXPECT_TRUE(w.grdGrupos->isHidden()) << "no grouping until a column is chosen";
    // Turns each group into "caption|value|paid" in the order shown, so one comparison covers the
    // captions, both sums and the sorting.
    const auto grupos = [&w] {
        QStringList linhas;
        for (int i = 0; i < w.grdGrupos->topLevelItemCount(); ++i)
        {
            const QTreeWidgetItem *g = w.grdGrupos->topLevelItem(i);
            linhas << g->text(0) + QLatin1Char('|') + g->text(1) + QLatin1Char('|') + g->text(2);
        }
        return linhas;
    };
    // Groups by the column with this caption. A failed ASSERT_GE leaves this lambda but not the
    // test calling it, and it needs the lambda to return nothing.
    const auto agrupa = [&w](const QString &coluna) {
        const int i = w.cmbAgrupar->findText(coluna);
        ASSERT_GE(i, 0) << coluna.toStdString();
        w.cmbAgrupar->setCurrentIndex(i);
    };
    // findText compares the whole text by default, so the leading space counts in this lookup.
    EXPECT_EQ(w.cmbAgrupar->findText(QStringLiteral(" Valor")), -1) << "a summed column is no group";

    agrupa(QStringLiteral("Pessoa"));
    EXPECT_FALSE(w.grdGrupos->isHidden());
    EXPECT_EQ(w.grdGrupos->headerItem()->text(0), QStringLiteral("Pessoa"));
    // The customer's two titles add up, 100 + 50 with 40 paid; the other person has the one title
    // of 70, paid in full.
    EXPECT_EQ(grupos(), (QStringList{QStringLiteral("CLIENTE DA LOJA|150,00|40,00"),
                                     QStringLiteral("ZULMIRA SOUZA|70,00|70,00")}));

    // The same titles regrouped without a new search: 100 + 70 = 170 with 40 + 70 = 110 paid in
    // December, and the unpaid 50 in January.
    agrupa(QStringLiteral("Dt. Vencimento"));
    EXPECT_EQ(grupos(),
              (QStringList{QStringLiteral("20/12/2026|170,00|110,00"), QStringLiteral("05/01/2027|50,00|0,00")}));

    // The filter row's rows only: "Documento" narrowed to the customer's titles.
    agrupa(QStringLiteral("Pessoa"));
    // "a" is found in A1/1 and A2/1 but not in B1/1, so the other person's group disappears
    // instead of staying with zeros.
    w.filtroGrade->filtros[2]->setText(QStringLiteral("a"));
    EXPECT_EQ(grupos(), QStringList{QStringLiteral("CLIENTE DA LOJA|150,00|40,00")});
    fotografa(&w, QStringLiteral("letra14b-receber-grupos"));

    // Cleaning empties the groups but keeps the column chosen; the panel goes away when the list
    // returns to its first entry, which stands for no grouping.
    w.btnLimparClick();
    EXPECT_TRUE(grupos().isEmpty());
    w.cmbAgrupar->setCurrentIndex(0);
    EXPECT_TRUE(w.grdGrupos->isHidden());
}

TEST_F(JanelasFinTitulosTest, PayablesListShowsOverpaymentSumsAndWalksItsRecords)
{
    const auto pagar = [&](const char *numero, double valor) {
        return inteiro(QStringLiteral("INSERT INTO pagar (id_empresa, id_pessoa, id_regra_contabil, id_tipo_pagamento, "
                                      "pag_numero, pag_emissao, pag_valor, pag_vencimento) VALUES (1, :p, 101, 2, :n, "
                                      "current_date, :v, current_date + 5) RETURNING id"),
                       {P("p", cliente), P("n", QString::fromLatin1(numero)), P("v", valor)});
    };
    pagar("P1", 100);
    // Paid 50 on a value of 40 below, an excess of 10.
    const int excedido = pagar("P2", 40);
    pagar("P3", 60);
    inteiro(QStringLiteral("INSERT INTO pagar_aplicado (id_pagar, id_regra_contabil, id_extrato, "
                           "pag_apl_valor_capital_pago) VALUES (:g, 101, :e, 50) RETURNING id"),
            {P("g", excedido), P("e", extrato(cx, 'D', 50, QStringLiteral("2026-03-10")))});
    TdfmFinPagar w;
    w.id_empresa = 0;
    // The window has not been shown, so isVisible() would be false for any of its parts.
    // isVisibleTo tells whether the box would appear once the window does.
    EXPECT_FALSE(w.chkPaisagem->isVisibleTo(&w)) << "payables print landscape always";
    // With no result there is no row to walk to, so all four buttons start disabled.
    for (QPushButton *b : {w.btnPrimeiro, w.btnAnterior, w.btnProximo, w.btnUltimo})
        EXPECT_FALSE(b->isEnabled()) << b->toolTip().toStdString() << " with no result";

    w.btnBuscarClick();
    ASSERT_EQ(w.qrFinanceiro->recordCount(), 3);
    // A payable paid beyond its value shows the excess as a negative open amount.
    EXPECT_DOUBLE_EQ(w.qrFinanceiro->value(1, w.qrFinanceiro->fieldIndex(QStringLiteral("valor_em_aberto"))).toDouble(),
                     -10.0);
    // 100 + 40 + 60 = 200, and open 100 - 10 + 60 = 150. Here the excess lowers the open sum,
    // whereas the receivables count an overpaid title as zero.
    EXPECT_EQ(w.lblTotal->text(), QStringLiteral("200,00"));
    EXPECT_EQ(w.lblTotalPago->text(), QStringLiteral("50,00"));
    EXPECT_EQ(w.lblTotalAberto->text(), QStringLiteral("150,00"));

    const auto linha = [&] { return w.grdFinanceiro->currentIndex().row(); };
    // The states come in the order first, previous, next, last. At either end the two buttons
    // leading further that way must be disabled.
    const auto estado = [&] {
        return QVector<bool>{w.btnPrimeiro->isEnabled(), w.btnAnterior->isEnabled(), w.btnProximo->isEnabled(),
                             w.btnUltimo->isEnabled()};
    };
    w.btnUltimo->click();
    EXPECT_EQ(linha(), 2);
    EXPECT_EQ(estado(), (QVector<bool>{true, true, false, false}));
    w.btnAnterior->click();
    EXPECT_EQ(linha(), 1);
    EXPECT_EQ(estado(), (QVector<bool>{true, true, true, true}));
    w.btnPrimeiro->click();
    EXPECT_EQ(linha(), 0);
    EXPECT_EQ(estado(), (QVector<bool>{false, false, true, true}));
    w.btnProximo->click();
    EXPECT_EQ(linha(), 1);

    // The walk keeps to the rows the filter row leaves: with P2 hidden, next from P1 is P3.
    w.filtroGrade->filtros[2]->setText(QStringLiteral("P2"));
    // The filter leaves P2 alone, so the total is its own value. It is then cleared, so that the
    // status filter works on all three rows.
    EXPECT_EQ(w.lblTotal->text(), QStringLiteral("40,00"));
    w.filtroGrade->filtros[2]->clear();
    // "Status" is the tenth column: P2 is settled, the others open.
    w.filtroGrade->filtros[9]->setText(QStringLiteral("aberta"));
    // Asserted because the steps after it show nothing unless the middle row is hidden.
    ASSERT_FALSE(w.filtroGrade->Visivel(1));
    w.btnPrimeiro->click();
    w.btnProximo->click();
    // From row 0 the walk skips hidden row 1 and lands on row 2. That being the last visible row,
    // next and last are disabled.
    EXPECT_EQ(linha(), 2);
    EXPECT_EQ(estado(), (QVector<bool>{true, true, false, false}));
    w.filtroGrade->filtros[9]->clear();
    fotografa(&w, QStringLiteral("letra14-pagar"));
}

// The grid print: receivables in the orientation ticked, payables always landscape.
TEST_F(JanelasFinTitulosTest, GridPrintFollowsTheLandscapeBoxOfTheReceivables)
{
    receber(10, 1, QStringLiteral("L1/1"));
    TDmRelatorios relatorios;
    // Clicks "Impressão" and answers the preview it opens with its page orientation, closing it.
    const auto imprime = [](QWidget &w) {
        // Stays empty if no preview opens, and the comparison with an orientation then fails.
        std::optional<QPageLayout::Orientation> orientacao;
        // The click does not return while the modal preview is open, so the answer has to come
        // from a timer, which the dialog's own event loop keeps running. It repeats every 20 ms
        // because the preview may not be there yet at the first tick.
        QTimer fecha;
        fecha.setInterval(20);
        QObject::connect(&fecha, &QTimer::timeout, [&orientacao] {
            // Before the preview opens there is no active modal widget, and the cast gives null
            // for a dialog of another kind; in both cases the tick does nothing.
            if (auto *p = qobject_cast<QPrintPreviewDialog *>(QApplication::activeModalWidget()))
            {
                // The orientation is read before the dialog is rejected, while its printer is
                // certainly still in use.
                orientacao = p->printer()->pageLayout().orientation();
                p->reject();
            }
        });
        fecha.start();
        // The print button is looked up by its hint, so this works on both windows but depends on
        // the text staying the same.
        for (QPushButton *b : w.findChildren<QPushButton *>())
            if (b->toolTip() == QStringLiteral("Impressão"))
            {
                b->click();
                break;
            }
        fecha.stop();
        return orientacao;
    };
    TdfmFinReceber r;
    r.btnBuscarClick();
    ASSERT_GT(r.qrFinanceiro->recordCount(), 0);
    // The box is set explicitly both ways, so the test does not depend on how it starts out.
    r.chkPaisagem->setChecked(false);
    EXPECT_EQ(imprime(r), std::optional(QPageLayout::Portrait));
    r.chkPaisagem->setChecked(true);
    EXPECT_EQ(imprime(r), std::optional(QPageLayout::Landscape));
    TdfmFinPagar p;
    // No orientation is set here: the payables window has to give landscape by itself.
    p.btnBuscarClick();
    EXPECT_EQ(imprime(p), std::optional(QPageLayout::Landscape));
}
