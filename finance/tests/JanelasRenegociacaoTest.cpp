// Renegotiation windows offscreen: the charges by the boleto's rates, the installments, the confirmation and its
// document; the search of the renegotiations written, their old and new titles and the second copy.
#include "core/uFiltroGrade.h"
#include "core/uRotinas.h"
#include "core/unDmRelatorios.h"
#include "core/unRelatorios.h"
#include "reports/ReportEngine.h"
#include "reports/ReportStore.h"
#include "finance/tests/TesteFinanceiro.h"
#include "finance/uCalculoTitulos.h"
#include "finance/uFinanceiroUi.h"
#include "finance/unPesquisaRenegociacao.h"
#include "finance/unRelatoriosFinanceiro.h"
#include "finance/unRenegociacao.h"
#include "testing/RespostaAutomatica.h"

#include <QComboBox>
#include <QCoreApplication>
#include <QDateEdit>
#include <QDir>
#include <QImage>
#include <QTemporaryDir>
#include <QDoubleSpinBox>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QSpinBox>
#include <QTabWidget>
#include <QTableView>
#include <QTableWidget>
#include <QTest>
#include <QApplication>
#include <QCheckBox>
#include <QAbstractSpinBox>

#include <functional>

#include <gtest/gtest.h>

// Takes a customer's open titles through the renegotiation window, from search and selection to
// installments, confirmation and the printed document, and then finds the result again in the
// search window. Titles and boletos are written by SQL, busca fills the window in place of a
// person look-up, and TRespostaAutomatica answers the message boxes and keeps their texts for
// comparison. Each report shown adds its variables to impressos, so a test can tell whether and
// with which ids something was printed. The order in the window matters: titles are ticked first,
// since the installments divide the total of the ticked ones.
class JanelasRenegociacaoTest : public TTesteFinanceiro
{
protected:
    void SetUp() override
    {
        KIVO_REQUIRE_DATABASE();
        preparaFinanceiro();
        RenovaConexaoAuxiliar();
        cx = caixa(conta);
        // Must exist before the template below is installed through it.
        relatorios = std::make_unique<TDmRelatorios>();
        // The renegotiation document: a template that prints its variables.
        ASSERT_TRUE(instalaModelo(
            *relatorios, 37,
            QByteArrayLiteral("<report name=\"37\"><page paper=\"A4\"><band type=\"pageHeader\" name=\"C\" "
                              "height=\"10\"><text name=\"T\" left=\"0\" top=\"0\" width=\"150\" "
                              "height=\"8\">[id_entrada]</text></band></page></report>")));
        // Lives as long as the fixture, so reports shown by a test are recorded without further
        // setup. Each adds one list in the order company, person, first id, last id.
        mostrados = std::make_unique<TRelatoriosMostrados>([this](TReport &r) {
            impressos << QStringList{
                r.variable(QStringLiteral("id_empresa")).toString(), r.variable(QStringLiteral("id_pessoa")).toString(),
                r.variable(QStringLiteral("id_entrada")).toString(), r.variable(QStringLiteral("id_saida")).toString()};
        });
    }
    // The title is issued 40 days ago so that a negative `vence` gives a late title that still
    // falls due after its issue: -15 means due 15 days ago. A `boleto` of 0 is stored as NULL, a
    // title without boleto.
    int receber(double valor, const QString &numero, int vence, int boleto = 0)
    {
        return inteiro(QStringLiteral("INSERT INTO receber (id_empresa, id_pessoa, id_regra_contabil, "
                                      "id_tipo_pagamento, rec_numero, rec_emissao, rec_valor, rec_vencimento, "
                                      "id_boleto) VALUES (1, :p, 101, 2, :n, current_date - 40, :v, current_date + "
                                      "CAST(:d AS integer), NULLIF(:b, 0)) RETURNING id"),
                       {P("p", cliente), P("n", numero), P("v", valor), P("d", vence), P("b", boleto)});
    }
    // A boleto of the given monthly interest and fine, both in percent.
    int boleto(double juros, double multa)
    {
        // The boleto refers to a settings row of the bank account, so that row is written first, a
        // new one on each call.
        const int ajuste =
            inteiro(QStringLiteral(
                        "INSERT INTO conta_banco_boleto (id_conta_banco, con_ban_bol_descricao, con_ban_bol_cedente, "
                        "con_ban_bol_agencia, con_ban_bol_conta, con_ban_bol_carteira, con_ban_bol_local_pagamento) "
                        "VALUES (:c, "
                        "'COBRANCA', '1', '1', '1', '09', 'PAGAVEL') RETURNING id"),
                    {P("c", conta)});
        return inteiro(QStringLiteral("INSERT INTO boleto (id_conta_banco_boleto, bol_juros, bol_multa) VALUES (:a, "
                                      ":j, :m) RETURNING id"),
                       {P("a", ajuste), P("j", juros), P("m", multa)});
    }
    // The window with the customer chosen and his titles listed.
    void busca(TdfmRenegociacao &w)
    {
        // The id is what the search requires; the name is set along with it so that the field and
        // the id agree, as after a look-up.
        w.id_pessoa = cliente;
        w.edPessoa->setText(QStringLiteral("CLIENTE DA LOJA"));
        w.btnBuscarClick();
    }

    int cx = 0;
    std::unique_ptr<TDmRelatorios> relatorios;
    std::unique_ptr<TRelatoriosMostrados> mostrados;
    // One entry per report shown. Tests that print more than once clear it in between.
    QList<QStringList> impressos;
};

TEST_F(JanelasRenegociacaoTest, BoletoRatesChargeLateTitlesAndTheInstallmentsSplitInWholeUnits)
{
    // A late title under a boleto of 2 % a month and 2 % fine, 15 days late, and one not late without boleto.
    receber(300, QStringLiteral("B/1"), -15, boleto(2, 2));
    receber(691, QStringLiteral("A/1"), 20);
    TdfmRenegociacao w;
    ASSERT_EQ(w.id_empresa, 1);
    {
        // Without a person the search only shows its message. The answering object is limited to
        // this block so that its texts belong to this one click.
        TRespostaAutomatica ok;
        w.btnBuscarClick();
        EXPECT_EQ(ok.textos, QStringList{QStringLiteral("Seleção de pessoa obrigatório.")});
    }
    busca(w);
    ASSERT_EQ(w.linhas.size(), 2);
    // The order of the two titles is not taken for granted; the late one is found by its number.
    const TLinhaRenegociacao &late = w.linhas[0].numero == QLatin1String("B/1") ? w.linhas[0] : w.linhas[1];
    // Interest is charged by the day on a 30-day month: 300 x 2 % x 15 / 30 = 3. The fine is
    // charged once whatever the delay, 300 x 2 % = 6, which brings the title to 309.
    EXPECT_EQ(late.juros, Currency(3));
    EXPECT_EQ(late.taxa, Currency(6));
    EXPECT_EQ(late.valorTotal, Currency(309));
    EXPECT_EQ(w.id_pessoa_endereco, enderecoCliente) << "his only active address is chosen";
    // The footer sums the listed titles, ticked or not, and follows the filter row: 300 + 691, and 309 + 691.
    EXPECT_EQ(SomaRodape(w.lblRodapeParcelas, QStringLiteral("Valor")), QStringLiteral("991,00"));
    EXPECT_EQ(SomaRodape(w.lblRodapeParcelas, QStringLiteral("Total")), QStringLiteral("1.000,00"));
    ASSERT_EQ(w.TbParcelas->horizontalHeaderItem(1)->text(), QStringLiteral("Número"));
    // Filter 1 belongs to the "Número" column, as the header check just above makes sure. The text
    // is in small letters to show that case does not matter.
    w.filtroParcelas->filtros[1]->setText(QStringLiteral("b/"));
    EXPECT_EQ(SomaRodape(w.lblRodapeParcelas, QStringLiteral("Valor")), QStringLiteral("300,00"));
    EXPECT_EQ(SomaRodape(w.lblRodapeParcelas, QStringLiteral("Juros")), QStringLiteral("3,00"));
    EXPECT_EQ(SomaRodape(w.lblRodapeParcelas, QStringLiteral("Taxa")), QStringLiteral("6,00"));
    EXPECT_EQ(SomaRodape(w.lblRodapeParcelas, QStringLiteral("Total")), QStringLiteral("309,00"));
    w.filtroParcelas->filtros[1]->clear();

    w.Selecao_Parcelas(true);
    EXPECT_EQ(w.lblSelecionadas->text(), QStringLiteral("2"));
    // 309 + 691. The round total makes the split below easy to follow.
    EXPECT_EQ(w.totalRenegociado, Currency(1000));
    EXPECT_EQ(w.lblTotalTaxa->text(), Moeda(6));
    ASSERT_GT(w.cmbCaixa->count(), 0);
    w.Pgcrtl->setCurrentIndex(1);
    // Changing the number builds the rows again. 1000 / 3 is cut to 333 whole units, and the last
    // installment takes what is left: 1000 - 2 x 333 = 334.
    w.edParcelas->setValue(3);
    ASSERT_EQ(w.TbRenegociacao->rowCount(), 3);
    const QDate hoje = QDate::currentDate();
    const double esperados[] = {333.00, 333.00, 334.00};
    for (int i = 0; i < 3; ++i)
    {
        SCOPED_TRACE(i);
        EXPECT_DOUBLE_EQ(qobject_cast<QDoubleSpinBox *>(w.TbRenegociacao->cellWidget(i, 4))->value(), esperados[i]);
        // Due dates are steps of 30 days from today, not calendar months: 30, 60 and 90 days.
        EXPECT_EQ(qobject_cast<QDateEdit *>(w.TbRenegociacao->cellWidget(i, 3))->date(), hoje.addDays(30 * (i + 1)));
    }
    // A discount lowers the installments' total; parcels made before it no longer match.
    w.edRenDesc->setValue(0.50);
    EXPECT_EQ(w.lblTotalValor->text(), Moeda(999.50));
    {
        TRespostaAutomatica ok;
        w.BtnConfirmaClick();
        EXPECT_EQ(ok.textos, QStringList{QStringLiteral("Valor das parcelas não conferem com o valor renegociado.")});
    }
    // A new number of installments splits the reduced total: 999,50 / 2 is cut to 499, and the
    // last row takes 500,50, cents included.
    w.edParcelas->setValue(2);
    EXPECT_DOUBLE_EQ(qobject_cast<QDoubleSpinBox *>(w.TbRenegociacao->cellWidget(0, 4))->value(), 499.00);
    // An edited value is made again by Enter in the number of installments.
    qobject_cast<QDoubleSpinBox *>(w.TbRenegociacao->cellWidget(0, 4))->setValue(1);
    Fotografa(&w, QStringLiteral("renegociacao"));
    w.edParcelas->setFocus();
    QKeyEvent enter(QEvent::KeyPress, Qt::Key_Return, Qt::NoModifier);
    QCoreApplication::sendEvent(w.edParcelas, &enter);
    EXPECT_DOUBLE_EQ(qobject_cast<QDoubleSpinBox *>(w.TbRenegociacao->cellWidget(0, 4))->value(), 499.00);
    EXPECT_DOUBLE_EQ(qobject_cast<QDoubleSpinBox *>(w.TbRenegociacao->cellWidget(1, 4))->value(), 500.50);

    // Enter inside the installments grid keeps the edited installments and recomputes the totals.
    auto *valor = qobject_cast<QDoubleSpinBox *>(w.TbRenegociacao->cellWidget(0, 4));
    valor->setValue(250);
    valor->setFocus();
    // The mark is cleared in the data and not through the window, so the labels stay behind until
    // Enter recomputes them. This is how the test sees that the totals were really made again.
    w.linhas[0].selecionado = false;
    QCoreApplication::sendEvent(valor, &enter);
    ASSERT_EQ(w.TbRenegociacao->rowCount(), 2);
    EXPECT_DOUBLE_EQ(valor->value(), 250);
    EXPECT_EQ(w.lblSelecionadas->text(), QStringLiteral("1"));
    // With the first title unticked, the total is the second one's alone, whichever of the two
    // that is.
    EXPECT_EQ(w.totalRenegociado, w.linhas[1].valorTotal);
}

// A value left empty or half typed, with F10 pressed in its field, is refused with its own text and the field keeps
// the focus; searching with the stale value the field still holds would charge what the user no longer sees.
TEST_F(JanelasRenegociacaoTest, AnEmptyOrHalfTypedFilterIsRefusedBeforeTheSearch)
{
    receber(300, QStringLiteral("A/1"), 20);
    // Empties the number field, or the day of the date field, by keys, as a user does.
    const auto esvazia = [](QAbstractSpinBox *campo) {
        // For a date only the day section is erased, which leaves the rest of the text and makes
        // it incomplete. A number is selected whole, so the field ends up empty.
        campo->setFocus();
        if (auto *data = qobject_cast<QDateEdit *>(campo))
            data->setSelectedSection(QDateTimeEdit::DaySection);
        else
            campo->selectAll();
        QTest::keyClick(campo, Qt::Key_Backspace);
    };
    // Field and tick box are given as functions because each case opens its own window, and the
    // widgets do not exist yet when the table is built.
    struct TCaso
    {
        const char *nome;
        std::function<QAbstractSpinBox *(TdfmRenegociacao &)> campo;
        std::function<QCheckBox *(TdfmRenegociacao &)> marca; // ticked before the field is emptied
        QString esperado;                                     // empty: the search runs
    };
    const TCaso casos[] = {
        {"juros", [](TdfmRenegociacao &w) { return w.edJuros; }, nullptr, QStringLiteral("Valor de juros inválido.")},
        {"taxa", [](TdfmRenegociacao &w) { return w.edTaxa; }, nullptr, QStringLiteral("Valor de taxa inválido.")},
        {"emissao inicial", [](TdfmRenegociacao &w) { return w.dtEmissaoIni; },
         [](TdfmRenegociacao &w) { return w.chkEmissaoIni; }, QStringLiteral("Data de emissão inicial inválida.")},
        {"emissao final", [](TdfmRenegociacao &w) { return w.dtEmissaoFim; },
         [](TdfmRenegociacao &w) { return w.chkEmissaoFim; }, QStringLiteral("Data de emissão final inválida.")},
        {"vencimento inicial", [](TdfmRenegociacao &w) { return w.dtVencimentoIni; },
         [](TdfmRenegociacao &w) { return w.chkVencimentoIni; }, QStringLiteral("Data de vencimento inical inválida.")},
        {"vencimento final", [](TdfmRenegociacao &w) { return w.dtVencimentoFim; },
         [](TdfmRenegociacao &w) { return w.chkVencimentoFim; }, QStringLiteral("Data de vencimento final inválida.")},
        // An unticked date is no bound: its text does not matter.
        {"vencimento sem marca", [](TdfmRenegociacao &w) { return w.dtVencimentoFim; }, nullptr, QString()},
    };
    for (const TCaso &c : casos)
    {
        SCOPED_TRACE(c.nome);
        // A new window per case keeps an emptied field or a ticked date from reaching the next
        // one.
        TdfmRenegociacao w;
        w.id_pessoa = cliente;
        w.edPessoa->setText(QStringLiteral("CLIENTE DA LOJA"));
        w.edJuros->setValue(2);
        w.edTaxa->setValue(5);
        // The window has to be shown and active, or the fields could not take the focus that is
        // checked at the end.
        w.show();
        QApplication::setActiveWindow(&w);
        // The bounds reach a year to each side of today, so the title issued 40 days ago and due
        // in 20 lies within them. An empty list can then only come from the refusal, not from the
        // dates.
        for (QDateEdit *d : {w.dtEmissaoIni, w.dtVencimentoIni})
            d->setDate(QDate::currentDate().addYears(-1));
        for (QDateEdit *d : {w.dtEmissaoFim, w.dtVencimentoFim})
            d->setDate(QDate::currentDate().addYears(1));
        if (c.marca)
            c.marca(w)->setChecked(true);
        QAbstractSpinBox *campo = c.campo(w);
        esvazia(campo);
        // If the keys had left a valid text, the case would prove nothing, so it stops here.
        ASSERT_FALSE(campo->hasAcceptableInput()) << campo->text().toStdString();
        TRespostaAutomatica ok;
        // The key goes to the field itself, with no change of focus before it. Leaving a spin box
        // makes Qt repair an incomplete text to its last value, and the check would then find
        // nothing wrong.
        QTest::keyClick(campo, Qt::Key_F10);
        if (c.esperado.isEmpty())
        {
            // An unticked date lets the search run without a message, and it finds the one title.
            EXPECT_TRUE(ok.textos.isEmpty()) << ok.textos.join(QLatin1Char('|')).toStdString();
            EXPECT_EQ(w.linhas.size(), 1);
            continue;
        }
        // Exactly one text is expected, that of the emptied field; the other filters hold valid
        // values.
        EXPECT_EQ(ok.textos, QStringList{c.esperado});
        EXPECT_TRUE(w.linhas.isEmpty()) << "nothing is searched";
        // The focus may be on the spin box or on the line edit inside it, and both count as the
        // field.
        EXPECT_TRUE(campo == w.focusWidget() || campo->isAncestorOf(w.focusWidget()));
    }
}

TEST_F(JanelasRenegociacaoTest, BoletoRatesAndActiveAddressesAreReadForTheSearch)
{
    TdmFinTitulos titulos;
    const std::optional<TTaxasBoleto> taxas = titulos.TaxasBoleto(boleto(2.5, 1));
    ASSERT_TRUE(taxas.has_value());
    EXPECT_EQ(taxas->jurosMensal, Currency::fromDouble(2.5));
    EXPECT_EQ(taxas->multa, Currency::fromDouble(1));
    // The helper cannot write NULL, so the rates are cleared afterwards. NULL rates must come back
    // as zero amounts in a filled result.
    const int semTaxas = boleto(0, 0);
    admin->exec(QStringLiteral("UPDATE boleto SET bol_juros = NULL, bol_multa = NULL WHERE id = :b"),
                {P("b", semTaxas)});
    const std::optional<TTaxasBoleto> nulas = titulos.TaxasBoleto(semTaxas);
    ASSERT_TRUE(nulas.has_value());
    EXPECT_EQ(nulas->jurosMensal, Currency());
    EXPECT_EQ(nulas->multa, Currency());
    // An empty result is kept for a boleto that does not exist, which differs from one without
    // rates.
    EXPECT_FALSE(titulos.TaxasBoleto(semTaxas + 1000).has_value());

    // The customer's one address is taken; a second active one makes the user choose, an inactive one is ignored.
    EXPECT_EQ(titulos.EnderecosAtivos(cliente), QVector<int>{enderecoCliente});
    const int inativo = endereco(cliente, 2002);
    admin->exec(QStringLiteral("UPDATE pessoa_endereco SET pes_end_ativo = false WHERE id = :e"), {P("e", inativo)});
    EXPECT_EQ(titulos.EnderecosAtivos(cliente), QVector<int>{enderecoCliente});
    const int outro = endereco(cliente, 2002);
    // The comparison includes the order, the older address first, and the inactive one stays out
    // although it lies between them.
    EXPECT_EQ(titulos.EnderecosAtivos(cliente), (QVector<int>{enderecoCliente, outro}));

    // A renegotiation takes the titles of every payment type.
    const QVector<int> tipos = titulos.TiposPagamento();
    EXPECT_TRUE(tipos.contains(2) && tipos.contains(5) && tipos.contains(1));
    // The count equals the whole table, so no payment type is filtered out. The three checked by
    // name include 1, the cash type.
    EXPECT_EQ(tipos.size(), inteiro(QStringLiteral("SELECT count(*) FROM tipo_pagamento")));
}

TEST_F(JanelasRenegociacaoTest, ConfirmationWritesTheRenegotiationPrintsItAndTheSearchShowsBothSides)
{
    const int velho = receber(100.50, QStringLiteral("V/1"), 5);
    // An earlier partial payment: the old title shows once per settlement row.
    inteiro(QStringLiteral(
                "INSERT INTO receber_aplicado (id_receber, id_regra_contabil, id_extrato, "
                "rec_apl_valor_capital, rec_apl_valor_capital_pago, rec_apl_valor_desconto_cap) VALUES (:t, 101, :e, "
                "0.50, 0.50, 0) "
                "RETURNING id"),
            {P("t", velho), P("e", extrato(cx, 'C', 0.50, QStringLiteral("2026-01-02")))});
    TdfmRenegociacao w;
    busca(w);
    ASSERT_EQ(w.linhas.size(), 1);
    // 100,50 less the 0,50 already paid. The renegotiation works on what is open, not on the face
    // value.
    EXPECT_EQ(w.linhas[0].valor, Currency(100)) << "the open capital";
    w.Selecao_Parcelas(true);
    w.Pgcrtl->setCurrentIndex(1);
    w.edParcelas->setValue(2);
    {
        // No to the first question must end the confirmation before anything is written; no second
        // question and no row may follow.
        TRespostaAutomatica nao(mrNo);
        w.BtnConfirmaClick();
        EXPECT_EQ(nao.textos, QStringList{QStringLiteral("Deseja efetuar lançamento de renegociação ?")});
        EXPECT_EQ(inteiro(QStringLiteral("SELECT count(*) FROM renegociacao")), 0);
    }
    {
        TRespostaAutomatica sim(mrYes);
        w.BtnConfirmaClick();
        // Three texts in a fixed order: the question, the address to confirm and the success
        // message. The size is checked first because the next lines read by index.
        ASSERT_EQ(sim.textos.size(), 3) << sim.textos.join(QLatin1Char('|')).toStdString();
        EXPECT_TRUE(sim.textos[1].startsWith(QStringLiteral("Confirma lançamento de renegociação neste endereço: ")));
        EXPECT_EQ(sim.textos[2], QStringLiteral("Lançamento realizado com sucesso."));
    }
    // The window keeps the number of the renegotiation it wrote here, and the rest of the test
    // finds it by that.
    ASSERT_GT(w.id_entrada, 0);
    // Printed once, and not in the round answered with no. The new number is both first and last
    // id of the range, and each value arrives in quotes, as text.
    EXPECT_EQ(impressos, (QList<QStringList>{{QStringLiteral("'1'"), QStringLiteral("'%1'").arg(cliente),
                                              QStringLiteral("'%1'").arg(w.id_entrada),
                                              QStringLiteral("'%1'").arg(w.id_entrada)}}));
    // A new search result may be empty or hold the new titles, but not the old one.
    EXPECT_TRUE(w.linhas.isEmpty() || w.linhas[0].id != velho) << "the renegotiated title leaves the list";
    // 100 in two installments of 50, each number ending in its place in the series. The sort by
    // installment keeps the joined text stable.
    EXPECT_EQ(texto(QStringLiteral("SELECT string_agg(rec_numero || '=' || rec_valor, ',' ORDER BY rec_seq_parcela) "
                                   "FROM receber r JOIN renegociacao_parcela rp ON rp.id_receber_novo = r.id WHERE "
                                   "rp.id_renegociacao = :r"),
                    {P("r", w.id_entrada)}),
              QStringLiteral("REN1-01=50.00,REN1-02=50.00"));

    // Forgets the document printed at confirmation, so that only the second copy can be found
    // below.
    impressos.clear();
    TdfmPesquisaRenegociacao p;
    EXPECT_EQ(p.id_empresa, 1);
    p.btnBuscarClick();
    ASSERT_EQ(p.qrRenegociacao->recordCount(), 1);
    EXPECT_EQ(p.qrRenegociacao->value(0, p.qrRenegociacao->fieldIndex(QStringLiteral("id"))).toInt(), w.id_entrada);
    // Pressed too early on purpose: a found row alone is not enough, its titles must have been
    // opened first.
    p.btnBoletoClick();
    EXPECT_TRUE(impressos.isEmpty()) << "no second copy before the titles are shown";
    // Opens the second tab and loads both sides of the renegotiation, after which the second copy
    // is allowed.
    p.mostraDados();
    EXPECT_EQ(p.pgCrtl->currentIndex(), 1);
    // One row for the earlier payment of 0,50 and one for the settlement written by the
    // confirmation.
    EXPECT_EQ(p.qrOriginais->recordCount(), 2) << "once per settlement row of the old title";
    EXPECT_EQ(p.qrRenegociadas->recordCount(), 2);
    // The footers: the renegotiation's net 100,00; the new titles 50 + 50.
    const auto rodape = [&p](const char *grade) {
        return p.findChild<QLabel *>(QString::fromLatin1(grade) + QStringLiteral("Rodape"));
    };
    ASSERT_TRUE(rodape("grid") && rodape("gridRenegociadas") && rodape("gridOriginais"));
    EXPECT_EQ(SomaRodape(rodape("grid"), QStringLiteral("Valor")), QStringLiteral("100,00"));
    EXPECT_EQ(SomaRodape(rodape("gridRenegociadas"), QStringLiteral("Valor")), QStringLiteral("100,00"));
    // The old title once per settlement row: 100,50 twice.
    EXPECT_EQ(SomaRodape(rodape("gridOriginais"), QStringLiteral("Valor")), QStringLiteral("201,00"));
    p.btnBoletoClick();
    ASSERT_EQ(impressos.size(), 1);
    EXPECT_EQ(impressos[0][2], QStringLiteral("'%1'").arg(w.id_entrada));
    Fotografa(&p, QStringLiteral("pesquisa-renegociacao"));

    // Another person's renegotiations are not listed under his filter.
    p.id_pessoa = pessoa(QStringLiteral("OUTRO"));
    p.edPessoa->setText(QStringLiteral("OUTRO"));
    p.btnBuscarClick();
    EXPECT_EQ(p.qrRenegociacao->recordCount(), 0);
}

TEST_F(JanelasRenegociacaoTest, TheDeliveredDocumentsPrintTheRenegotiationOnThePageAndOnTheRoll)
{
    // The program's own templates and their provider, as a fresh installation has them after the login.
    TRelatoriosFinanceiro provedor;
    provedor.registra(relatorios->store());
    // Number 37 takes the place of the small template installed by SetUp. Both are needed, since
    // the test prints once on the page and once on the roll.
    for (const int id : {37, 72})
    {
        ASSERT_TRUE(ModelosFinanceiro().contains(id)) << id;
        ASSERT_TRUE(instalaModelo(*relatorios, id, ModelosFinanceiro().value(id))) << id;
    }
    QStringList paginas;
    // Joins all pages of a report into one text, so the checks do not depend on where a page
    // breaks, and adds one entry per report so that prints can be counted.
    TRelatoriosMostrados captura([&paginas](TReport &r) {
        QStringList t;
        for (int i = 0; i < r.prepared().pages.size(); ++i)
            t << r.prepared().pageText(i).join(QLatin1Char(' '));
        paginas << t.join(QLatin1Char(' '));
    });
    // 60 + 40 gives a total of 100 and two installments of 50, amounts that can be told apart on
    // the page from the old ones.
    receber(60, QStringLiteral("V/1"), 5);
    receber(40, QStringLiteral("V/2"), 10);
    TdfmRenegociacao w;
    busca(w);
    ASSERT_EQ(w.linhas.size(), 2);
    w.Selecao_Parcelas(true);
    w.Pgcrtl->setCurrentIndex(1);
    w.edParcelas->setValue(2);
    {
        TRespostaAutomatica sim(mrYes);
        w.BtnConfirmaClick();
        // value(2) gives an empty text when fewer messages came, so a failed confirmation is
        // reported with its texts instead of reading past the list.
        ASSERT_EQ(sim.textos.value(2), QStringLiteral("Lançamento realizado com sucesso."))
            << sim.textos.join(QLatin1Char('|')).toStdString();
    }
    const int id = w.id_entrada;
    ASSERT_GT(id, 0);
    ASSERT_EQ(paginas.size(), 1);
    const QString pagina = paginas[0];
    // The new titles' numbers as the renegotiation stored them.
    const QStringList novas =
        texto(QStringLiteral("SELECT string_agg(r.rec_numero, ',' ORDER BY r.rec_seq_parcela) FROM receber r JOIN "
                             "renegociacao_parcela rp ON rp.id_receber_novo = r.id WHERE rp.id_renegociacao = :r"),
              {P("r", id)})
            .split(QLatin1Char(','));
    ASSERT_EQ(novas.size(), 2);
    for (const QString &esperado :
         {QStringLiteral("Renegociação de Parcelas"), QStringLiteral("Renegociação Nº %1").arg(id),
          QStringLiteral("Cliente: CLIENTE DA LOJA"), QStringLiteral("Valor: 100,00"), QStringLiteral("Total: 100,00"),
          QStringLiteral("Parcelas renegociadas"), QStringLiteral("V/1"), QStringLiteral("V/2"),
          QStringLiteral("60,00"), QStringLiteral("40,00"), QStringLiteral("Novas parcelas"),
          novas[0] + QStringLiteral(" "), novas[1] + QStringLiteral(" "), QStringLiteral("50,00")})
        EXPECT_TRUE(pagina.contains(esperado)) << esperado.toStdString() << "\n" << pagina.toStdString();

    // With the ticket parameter the roll prints the same renegotiation's new titles, not the old ones.
    ASSERT_EQ(admin->exec(QStringLiteral("UPDATE parametro SET par_valor = 'TRUE' WHERE id = 134")).rowsAffected, 1);
    paginas.clear();
    // Prints straight from the ids, without the window: company, customer, and the same
    // renegotiation as first and last of the range.
    ImprimeRenegociacao(1, cliente, id, id);
    ASSERT_EQ(paginas.size(), 1);
    for (const QString &esperado :
         {QStringLiteral("RENEGOCIAÇÃO Nº %1").arg(id), QStringLiteral("Cliente: CLIENTE DA LOJA"),
          QStringLiteral("Total: 100,00"), novas[0], novas[1]})
        EXPECT_TRUE(paginas[0].contains(esperado)) << esperado.toStdString() << "\n" << paginas[0].toStdString();
    // The page above did list V/1, so its absence shows that the roll really came from the other
    // template.
    EXPECT_FALSE(paginas[0].contains(QStringLiteral("V/1"))) << paginas[0].toStdString();
}

TEST_F(JanelasRenegociacaoTest, TheRenegotiationPageCarriesTheLogoItIsGiven)
{
    const int velho = receber(30, QStringLiteral("L/1"), 5);
    TdfmRenegociacao w;
    busca(w);
    ASSERT_EQ(w.linhas.size(), 1);
    ASSERT_EQ(w.linhas[0].id, velho);
    w.Selecao_Parcelas(true);
    w.Pgcrtl->setCurrentIndex(1);
    // The report reads a stored renegotiation, so a whole one is confirmed first, although only
    // the picture is checked.
    w.edParcelas->setValue(2);
    {
        TRespostaAutomatica sim(mrYes);
        w.BtnConfirmaClick();
        ASSERT_EQ(sim.textos.value(2), QStringLiteral("Lançamento realizado com sucesso."))
            << sim.textos.join(QLatin1Char('|')).toStdString();
    }
    ASSERT_GT(w.id_entrada, 0);
    // The folder and the picture in it are removed when this object goes out of scope, so it has
    // to outlive the calls of `imagens`.
    QTemporaryDir pasta;
    const QString arquivo = pasta.filePath(QStringLiteral("logo.bmp"));
    QImage logo(40, 20, QImage::Format_RGB32);
    logo.fill(Qt::red);
    ASSERT_TRUE(logo.save(arquivo, "BMP"));
    TRelatoriosFinanceiro provedor;
    TReportStore store;
    provedor.registra(store);
    // Builds the document without the window: loads the template, sets the variables, lets the
    // store supply the data, prepares the pages and returns the number of pictures on the first
    // one. Variables and data must be in place before prepare, which lays out the items counted
    // here.
    const auto imagens = [&](const QString &vlogo) {
        TReport report;
        report.loadFromXml(ModelosFinanceiro().value(37));
        // The same map goes to the report and to the provider, so the data and the printed
        // variables speak of the same renegotiation. Values carry quotes, as they do when the
        // window prints.
        const QVariantMap v{{QStringLiteral("id_entrada"), QStringLiteral("'%1'").arg(w.id_entrada)},
                            {QStringLiteral("id_saida"), QStringLiteral("'%1'").arg(w.id_entrada)},
                            {QStringLiteral("vlogo"), vlogo}};
        for (auto it = v.begin(); it != v.end(); ++it)
            report.setVariable(it.key(), it.value());
        EXPECT_TRUE(store.provide(37, report, v));
        report.prepare();
        int n = 0;
        // A missing first page counts as one without items, giving 0 instead of a read past the
        // list. Items without a picture, such as texts, add nothing.
        for (const TPreparedItem &i : report.prepared().pages.value(0).items)
            n += i.image.isNull() ? 0 : 1;
        return n;
    };
    EXPECT_EQ(imagens(QStringLiteral("'%1'").arg(arquivo)), 1) << "the quoted path of the company's logo";
    // The counterpart of the check above: with an empty path no picture remains, so the one
    // counted before was the logo and not a fixed part of the template.
    EXPECT_EQ(imagens(QStringLiteral("''")), 0) << "a company without a logo";
}
