// Receivables query windows offscreen: the open amount per person of one company, and the payments received in a
// period with their totals per kind of payment and report 56 from the delivered template.
#include "core/uFiltroGrade.h"
#include "core/uRotinas.h"
#include "core/unDmRelatorios.h"
#include "core/unRelatorios.h"
#include "finance/tests/TesteFinanceiro.h"
#include "finance/uFinanceiroUi.h"
#include "finance/unFinContasRecebias.h"
#include "finance/unReceberAgrupado.h"
#include "finance/unRelatoriosFinanceiro.h"

#include <QCheckBox>
#include <QCoreApplication>
#include <QDateEdit>
#include <QDir>
#include <QLabel>
#include <QLineEdit>
#include <QRadioButton>
#include <QTableView>
#include <QTreeWidget>

#include <gtest/gtest.h>

// Fills the test database with receivables and their settlements by plain SQL, then drives two
// finance windows through their own click handlers and compares grids, footer labels and a printed
// report with sums worked out by hand. The titles come from receber, and quita pays one of them by
// writing a statement row first and the settlement that points to it second. Both lean on the
// customer, account and admin connection prepared by the base fixture, and quita also needs the
// cash register opened in SetUp. Amounts are chosen so that a row wrongly let in or left out
// changes an expected total.
class JanelasRecebimentosTest : public TTesteFinanceiro
{
protected:
    void SetUp() override
    {
        KIVO_REQUIRE_DATABASE();
        preparaFinanceiro();
        cx = caixa(conta);
    }
    // Returns the id of a title due in ten days. Its number is built from person and value, so
    // person 7 with 100 gives R7/100, and two equal titles of one person would share a number.
    int receber(int pes, double valor, int tipoPagamento = 2, int empresa = 1)
    {
        return inteiro(QStringLiteral("INSERT INTO receber (id_empresa, id_pessoa, id_regra_contabil, "
                                      "id_tipo_pagamento, rec_numero, rec_emissao, rec_valor, rec_vencimento) "
                                      "VALUES (:e, :p, 101, :t, :n, current_date, :v, "
                                      "current_date + 10) RETURNING id"),
                       {P("e", empresa), P("p", pes), P("t", tipoPagamento), P("v", valor),
                        P("n", QStringLiteral("R%1/%2").arg(pes).arg(valor))});
    }
    // A settlement of `valor` paid by a new statement row of the given payment type and date.
    int quita(int titulo, double valor, int tipoPagamento = 1, const QString &data = QStringLiteral("2026-03-10"),
              bool comUsuario = true, int anterior = 0)
    {
        // The statement row comes first because the settlement stores its id. The person is read
        // from the title, so payment and title cannot name different people, and an `anterior` of
        // 0 is stored as NULL, meaning no earlier statement row.
        const int ext = inteiro(
            QStringLiteral("INSERT INTO extrato (id_conta_banco, id_caixa, id_tipo_pagamento, id_pessoa, "
                           "ext_tipo_movimento, ext_emissao, ext_valor, id_extrato_anterior) VALUES (:c, :cx, :t, "
                           "(SELECT id_pessoa FROM receber WHERE id = :r), 'C', :d, :v, NULLIF(:a, 0)) RETURNING id"),
            {P("c", conta), P("cx", cx), P("t", tipoPagamento), P("r", titulo), P("d", data), P("v", valor),
             P("a", anterior)});
        // The whole value is settled as capital with no discount. Without `comUsuario` the user
        // becomes 0 and then NULL, which gives a settlement that nobody signed.
        return inteiro(QStringLiteral("INSERT INTO receber_aplicado (id_receber, id_regra_contabil, id_extrato, "
                                      "id_usuario_quitacao, rec_apl_valor_capital, rec_apl_valor_capital_pago, "
                                      "rec_apl_valor_desconto_cap, rec_apl_data_quitacao) VALUES (:r, 101, :e, "
                                      "NULLIF(:u, 0), :v, :v, 0, :d) RETURNING id"),
                       {P("r", titulo), P("e", ext), P("u", comUsuario ? 1 : 0), P("v", valor), P("d", data)});
    }
    // Set once the account exists; each statement row written by quita refers to it.
    int cx = 0;
};

TEST_F(JanelasRecebimentosTest, GroupedReceivablesSumTheOpenAmountPerNameLargestFirst)
{
    const int xara = pessoa(QStringLiteral("CLIENTE DA LOJA")); // the same name as the fixture's customer
    const int outro = pessoa(QStringLiteral("OUTRO CLIENTE"));
    receber(cliente, 100);
    quita(receber(xara, 80), 30);  // partly paid: 50 open
    quita(receber(outro, 40), 40); // settled: not listed
    receber(outro, 20);
    receber(outro, 500, 1); // a cash title: not on account
    receber(outro, 900, 2,
            inteiro(QStringLiteral("INSERT INTO empresa (emp_nome, emp_crt) VALUES ('FILIAL', 1) "
                                   "RETURNING id"))); // another company
    TdfmReceberAgrupado w;
    Fotografa(&w, QStringLiteral("receber-agrupado"));
    ASSERT_EQ(w.id_empresa, 1) << "company 1 is preset on show";
    w.btnBuscarClick();
    ASSERT_EQ(w.qrAgrupado->recordCount(), 2);
    const auto linha = [&](int r) {
        return w.qrAgrupado->value(r, 0).toString() + QLatin1Char('=') +
               QString::number(w.qrAgrupado->value(r, 1).toDouble(), 'f', 2);
    };
    // Grouping goes by name and not by person id: 100 of the one plus 80 - 30 of the other make
    // 150. OUTRO CLIENTE keeps only 20, as the settled 40, the cash 500 and the other company's
    // 900 stay out.
    EXPECT_EQ(linha(0), QStringLiteral("CLIENTE DA LOJA=150.00"));
    EXPECT_EQ(linha(1), QStringLiteral("OUTRO CLIENTE=20.00"));
    // The filter row under "Pessoa" leaves the names that hold the text, without regard to case.
    w.filtroAgrupado->filtros[0]->setText(QStringLiteral("outro"));
    // The filter hides rows of the list already loaded, so row numbers still follow the query: 0
    // is CLIENTE DA LOJA, 1 is OUTRO CLIENTE.
    EXPECT_FALSE(w.filtroAgrupado->Visivel(0));
    EXPECT_TRUE(w.filtroAgrupado->Visivel(1));
    Fotografa(&w, QStringLiteral("receber-agrupado"));
    w.filtroAgrupado->filtros[0]->clear();

    // Without a company the search has to come back empty, not spread over all companies.
    w.id_empresa = 0; // a cancelled company look-up
    w.btnBuscarClick();
    EXPECT_EQ(w.qrAgrupado->recordCount(), 0);
}

TEST_F(JanelasRecebimentosTest, ReceiptsByPeriodListLiveSettlementsAndTotalThemPerKindOfPayment)
{
    // The settlements below add up to 91, so this title of 100 is never paid beyond its value.
    const int aPrazo = receber(cliente, 100);
    quita(aPrazo, 30, 1);
    quita(aPrazo, 15, 3);
    quita(aPrazo, 10, 8); // customer credit: listed, counted in no total
    // Dated before the window's start of 1 March, so the period leaves it out.
    quita(aPrazo, 7, 1, QStringLiteral("2026-01-05"));
    // A reversal keeps the row and only fills its exclusion date; the list must skip it by that
    // date.
    const int estornada = quita(aPrazo, 20, 5);
    admin->exec(QStringLiteral("UPDATE receber_aplicado SET rec_apl_data_exclusao = current_date WHERE id = :a"),
                {P("a", estornada)});
    quita(aPrazo, 4, 1, QStringLiteral("2026-03-10"), false); // no settling user
    // The settlement of 2 is itself a normal receipt and is listed. Only its statement id is kept,
    // for the next settlement to name as its origin.
    const int transferida =
        inteiro(QStringLiteral("SELECT id_extrato FROM receber_aplicado WHERE id = :a"), {P("a", quita(aPrazo, 2, 1))});
    quita(aPrazo, 3, 1, QStringLiteral("2026-03-10"), true, transferida); // arrived by transfer
    const int vista = receber(cliente, 50, 1);
    quita(vista, 50, 1);

    TdfmFinContasRecebidas w;
    // Only the start is ticked, so the period has no end.
    w.chkPagamentoIni->setChecked(true);
    w.dtPagamentoIni->setDate(QDate(2026, 3, 1));
    w.btnBuscarClick();
    ASSERT_EQ(w.grdRecebidas->topLevelItemCount(), 1);
    QTreeWidgetItem *grupo = w.grdRecebidas->topLevelItem(0);
    EXPECT_EQ(grupo->text(0), QStringLiteral("CLIENTE DA LOJA"));
    EXPECT_EQ(grupo->childCount(), 4) << "30, 15, 10 and 2";
    // 30 + 15 + 10 + 2. The group counts the customer credit of 10, which the totals below do not.
    EXPECT_EQ(grupo->text(2), Moeda(57));
    // "Usuário Baixa": the settling user, hidden.
    ASSERT_EQ(w.grdRecebidas->headerItem()->text(5), QStringLiteral("Usuário Baixa"));
    EXPECT_TRUE(w.grdRecebidas->isColumnHidden(5));
    const QString usuario = texto(QStringLiteral("SELECT usr_nome FROM usuario WHERE id = 1"));
    ASSERT_FALSE(usuario.isEmpty());
    EXPECT_EQ(grupo->child(0)->text(5), usuario);
    // 30 + 2 of payment type 1. With the 15 of type 3 the grand total is 47, ten less than the
    // group's 57 because of the customer credit.
    EXPECT_EQ(w.lblDinheiro->text(), Moeda(32));
    EXPECT_EQ(w.lblCredito->text(), Moeda(15));
    EXPECT_EQ(w.lblDebito->text(), Moeda(0));
    EXPECT_EQ(w.lblTotal->text(), Moeda(47));

    w.optTotal->setChecked(true);
    w.btnBuscarClick();
    EXPECT_EQ(w.grdRecebidas->topLevelItem(0)->childCount(), 5) << "the counter sale too";
    // The earlier 32 plus the counter sale of 50.
    EXPECT_EQ(w.lblDinheiro->text(), Moeda(82));
    Fotografa(&w, QStringLiteral("contas-recebidas"));

    // Report 56 from the template the program delivers, with the window's filter.
    TDmRelatorios servico;
    TRelatoriosFinanceiro provedor;
    // The provider must be registered and the template installed before the print button is used.
    provedor.registra(servico.store());
    ASSERT_TRUE(ModelosFinanceiro().contains(56));
    ASSERT_TRUE(instalaModelo(servico, 56, ModelosFinanceiro().value(56)));
    QString impresso;
    QVariant inicio, fim;
    {
        // Reports are captured only while this object lives, so the click has to happen inside the
        // braces. Text and variables are copied out for the checks after them.
        const TRelatoriosMostrados mostrados([&](TReport &r) {
            impresso = r.prepared().pageText(0).join(QLatin1Char(' '));
            inicio = r.variable(QStringLiteral("pDT_INICIO"));
            fim = r.variable(QStringLiteral("pFIM_zero"));
        });
        // The choice goes back to receipts without a new search. The printed total must then be
        // 57, not the 107 it would be with the counter sale.
        w.optRecebimentos->setChecked(true);
        w.btnImprimirClick();
    }
    // The start date travels as quoted text in day/month/year order; the end, left unticked, reads
    // as 0.
    EXPECT_EQ(inicio.toString(), QStringLiteral("'01/03/2026'"));
    EXPECT_EQ(fim.toInt(), 0);
    EXPECT_TRUE(impresso.contains(QStringLiteral("Relatório de Contas Recebidas"))) << impresso.toStdString();
    EXPECT_TRUE(impresso.contains(QStringLiteral("CLIENTE DA LOJA"))) << impresso.toStdString();
    EXPECT_TRUE(impresso.contains(QStringLiteral("Total Recebido: 57"))) << impresso.toStdString();
}
