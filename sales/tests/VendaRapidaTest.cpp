// The counter-sale window and the discount dialog offscreen, with their questions answered: a new sale, a sale
// typed in and saved with F12, the discount dialog's figures, and saved item lists loading back exactly.
#include "sales/tests/TesteVenda.h"
#include "sales/uItensSalvos.h"
#include "sales/uLotesProduto.h"
#include "products/unDesconto.h"
#include "core/catalogues/uConstantes.h"
#include "core/uJanelas.h"
#include "core/unConferenciaDePermissao.h"
#include "people/unPessoaCompletoProp.h"
#include "people/unPesquisarPessoa.h"
#include "sales/unEscolheLote.h"
#include "sales/unVendaRapida.h"
#include "core/uMensagem.h"
#include "core/uParametro.h"
#include "testing/ProxyBanco.h"
#include "testing/RespostaAutomatica.h"
#include "testing/RespostaPesquisa.h"
#include "testing/RespostaSupervisor.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QDoubleSpinBox>
#include <QGroupBox>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QFocusEvent>
#include <QMap>
#include <QMenu>
#include <QPointer>
#include <QPushButton>
#include <QSpinBox>
#include <QTabWidget>
#include <QTableWidget>
#include <QTest>
#include <QTimer>
#include <QToolButton>
#include <QWheelEvent>

#include <gtest/gtest.h>

// Runs the counter-sale window, the discount dialog and the saved item lists against a test
// database. A test writes its rows through the admin connection, opens a window, drives it by
// slots, keys or signals, and then compares the widgets, the window's own sale and the committed
// rows. Products have to exist before the window looks them up, and a parameter is set before the
// window is built or before a new sale reads it again. Objects that answer message boxes and
// dialogs work while they are in scope, so they are created just before the action that may ask
// and list the texts that were shown. The sale under test is w.venda, not the fixture's member of
// the same name.
class VendaRapidaTest : public TTesteVenda
{
public:
    // The window shown with one item of a new product A1 at 30.00.
    void umItem(TdfmVendaRapida &w)
    {
        // Each call inserts another product A1, so a test calls this once and picks other codes
        // for its own products. The line goes in with the quantity the look-up left, 1, which
        // makes the sale 30.00.
        produto(QStringLiteral("A1"), 1, 30.00, 10);
        w.show();
        // An ASSERT in a helper leaves the helper and not the test. Callers therefore wrap the
        // call in ASSERT_NO_FATAL_FAILURE, without which they would go on with an empty sale.
        ASSERT_TRUE(w.LocalizaProduto(QStringLiteral("A1")));
        w.btnIncluirClick();
    }
};

// The starting state of a sale that nobody has touched. The fixture does not insert the consumer:
// person 1 with address 1 comes with the schema, and other tests use address 1 as the sign that
// the customer was not changed.
TEST_F(VendaRapidaTest, ANewSaleShowsTheConsumerAndTheSaleOperation)
{
    TdfmVendaRapida w;
    // Qt reports a child as not visible while its window is hidden, so without show() the check on
    // lblHaver would pass whatever the code did.
    w.show();
    EXPECT_EQ(w.edCodCli->text(), QStringLiteral("1"));
    EXPECT_EQ(w.idEnderecoCliente, 1);
    EXPECT_EQ(w.edNomeCliente->text(), QStringLiteral("CONSUMIDOR"));
    EXPECT_FALSE(w.lblHaver->isVisible());
    EXPECT_EQ(w.cboOperacao->currentData().toInt(), ID_OPERACAO_ROMANEIO);
    EXPECT_EQ(w.windowTitle(), QStringLiteral("..::| Romaneio Rápido |::.."));
    EXPECT_EQ(w.cboFrete->currentText(), QStringLiteral("9 - Sem Frete"));
    EXPECT_EQ(w.lblValorReceber->text(), QStringLiteral("0,00"));
    // One installment with the entry ticked is the default the next test builds on: Enter in the
    // days field then gives a single cash row for the whole total.
    EXPECT_EQ(w.edParcelas->value(), 1);
    EXPECT_TRUE(w.chkEntrada->isChecked());
}

// The full path of a sale by keyboard: F6 adds the line, Enter generates the payment, F12 saves.
// The figures are 2 x 12.50 = 25.00, and the database is read through the admin connection, which
// sees committed rows.
TEST_F(VendaRapidaTest, ASaleTypedInIsSavedWithF12AndANewSaleStarts)
{
    produto(QStringLiteral("7891"), 1, 12.50, 10);
    TdfmVendaRapida w;
    w.resize(1366, 768);
    w.show();
    // A save without a seller is refused, as ARefusedSaveShowsItsMessageAndKeepsTheSale checks, so
    // the seller is chosen by the id stored in the list.
    w.cboVendedor->setCurrentIndex(w.cboVendedor->findData(vendedor));
    ASSERT_TRUE(w.LocalizaProduto(QStringLiteral("7891")));
    EXPECT_EQ(w.edDescProduto->text(), QStringLiteral("PRODUTO 7891"));
    w.edQtde->setValue(2);
    // The key goes to the window itself and not to a field, so this also covers the shortcut.
    // Other tests call btnIncluirClick directly.
    QTest::keyClick(&w, Qt::Key_F6);
    ASSERT_EQ(w.venda.itens.size(), 1);
    EXPECT_EQ(w.lblValorReceber->text(), QStringLiteral("25,00"));
    EXPECT_EQ(w.grdProdutos->item(0, 0)->text(), QStringLiteral("7891"));
    // Enter in "Dias parcela:" with one installment and the entry ticked: one cash row for the whole total.
    w.edDiasParc->setFocus();
    QTest::keyClick(w.edDiasParc, Qt::Key_Return);
    ASSERT_EQ(w.venda.parcelas.size(), 1);
    EXPECT_EQ(w.venda.parcelas[0].id_tipo_pagamento, TIPO_PAGAMENTO_DINHEIRO);
    // The one cash row of 25.00 covers the total of 25.00, so nothing is left to pay and there is
    // no change.
    EXPECT_EQ(w.lblTrocoRestante->text(), QStringLiteral("0,00"));
    // The picture is written but no check reads it. save() returns false when the file cannot be
    // written, and the test goes on.
    w.grab().save(QStringLiteral("/tmp/venda_rapida_1366x768.png"));
    // Created before F12 so that a message raised by the save is answered and recorded. The empty
    // list afterwards shows that the sale went through without a question or a refusal.
    TRespostaAutomatica resposta;
    QTest::keyClick(&w, Qt::Key_F12);
    EXPECT_TRUE(resposta.textos.isEmpty()) << resposta.textos.join(QLatin1Char('|')).toStdString();
    EXPECT_EQ(conta("SELECT count(*) FROM documento WHERE doc_total = 25.00 AND id_operacao = 1"), 1);
    EXPECT_EQ(conta("SELECT count(*) FROM receber"), 1);
    // A saved sale clears the form for the next one. A refused sale would still hold its item
    // here.
    EXPECT_TRUE(w.venda.itens.isEmpty());
    EXPECT_TRUE(w.btnEncerrar->isEnabled());
    // The cleared form leaves the saved sale's number in view.
    ASSERT_FALSE(dfmAviso.isNull());
    // The expected number is read from the saved row, so the text must name the document that was
    // really stored.
    EXPECT_EQ(dfmAviso->lblMensagem->text(),
              QStringLiteral("Venda gravada: documento nº %1.")
                  .arg(conta("SELECT doc_numero FROM documento WHERE doc_total = 25.00 AND id_operacao = 1")));
    // A clerk looking at the customer still finds it seconds later; the next sale's first item takes it away.
    QTest::qWait(4000);
    // qWait keeps the event loop running, so a timer that took the notice away within these four
    // seconds would already have fired.
    ASSERT_FALSE(dfmAviso.isNull());
    EXPECT_TRUE(dfmAviso->isVisible());
    ASSERT_TRUE(w.LocalizaProduto(QStringLiteral("7891")));
    w.btnIncluirClick();
    ASSERT_EQ(w.venda.itens.size(), 1);
    // The notice may have been deleted or just hidden. The null check comes first because the
    // pointer must not be followed once the notice is gone.
    EXPECT_TRUE(dfmAviso.isNull() || !dfmAviso->isVisible());
}

// The server goes away once it has committed the sale, before its answer arrives: the sale is told as saved, the
// form moves on, and the sale is in the database once; a commit that never reached the server keeps the sale on the
// form with the clerk told that nothing was saved.
TEST_F(VendaRapidaTest, ASaleWhoseCommitAnswerIsLostIsSettledByTheServerOnceItAnswers)
{
    // One product serves every case of the loop. Its 10 units have to cover 2 units for each case
    // that really saves.
    produto(QStringLiteral("7891"), 1, 12.50, 10);
    TProxyBanco proxy(TestServer().host.toStdString(), TestServer().port);
    // The proxy's count of drops runs on over all cases, so the expected count is kept outside the
    // loop as well.
    int quedas = 0;
    for (const TQuedaDoCommit &c : kQuedasDoCommit)
    {
        SCOPED_TRACE(c.nome);
        // Cases that save leave their rows behind, so each one compares with the counts taken at
        // its own start and not with zero.
        const int documentos = conta("SELECT count(*) FROM documento");
        const int saidas = conta("SELECT count(*) FROM produto_movimento WHERE pro_mov_tipo_movimento = 'S'");
        // The save's own connection reaches the server through the relay.
        dm->unConnAux->setServer(TestServer().host);
        // The port alone sends the connection through the relay. This is repeated in every case
        // because the case before ended with the connection dropped.
        dm->unConnAux->setPort(proxy.porta());
        dm->unConnAux->connect();
        TdfmVendaRapida w;
        w.show();
        w.cboVendedor->setCurrentIndex(w.cboVendedor->findData(vendedor));
        ASSERT_TRUE(w.LocalizaProduto(QStringLiteral("7891")));
        w.edQtde->setValue(2);
        w.btnIncluirClick();
        w.gerarParcelas();
        // Armed after the sale is complete and right before the save, so that the drop falls on
        // the commit of this save.
        proxy.arma(c.queda);
        TRespostaAutomatica resposta;
        w.btnEncerrarClick();
        // Exactly one more document when the commit reached the server. Two would mean that the
        // sale was saved again after the lost answer, and none would mean that a committed sale
        // was not recorded.
        EXPECT_EQ(conta("SELECT count(*) FROM documento"), documentos + (c.gravado ? 1 : 0));
        EXPECT_EQ(conta("SELECT count(*) FROM produto_movimento WHERE pro_mov_tipo_movimento = 'S'"),
                  saidas + (c.gravado ? 1 : 0));
        // The form has to agree with the database: it is emptied when the sale was stored and
        // keeps its items when it was not, so that the clerk neither repeats nor loses a sale.
        EXPECT_EQ(w.venda.itens.isEmpty(), c.gravado);
        EXPECT_TRUE(w.btnEncerrar->isEnabled());
        if (c.gravado)
        {
            EXPECT_TRUE(resposta.textos.isEmpty()) << resposta.textos.join(QLatin1Char('|')).toStdString();
            ASSERT_FALSE(dfmAviso.isNull());
            EXPECT_TRUE(dfmAviso->lblMensagem->text().startsWith(QStringLiteral("Venda gravada: documento nº ")));
        }
        else
        {
            ASSERT_EQ(resposta.textos.size(), 1);
            EXPECT_TRUE(resposta.textos[0].contains(QStringLiteral("nada foi gravado")))
                << resposta.textos[0].toStdString();
        }
        // Shows that the drop really took place. Without it a case whose proxy never cut the
        // connection would pass as an ordinary save.
        EXPECT_EQ(proxy.quedas(), ++quedas);
    }
}

// At stock 0 the counter adds a product only when its own "Permite Venda sem Estoque ?" is ticked; unticked, the
// clerk is told and the line stays out of the sale.
TEST_F(VendaRapidaTest, AProductAtStockZeroIsAddedOnlyWhenItsOwnSettingAllowsIt)
{
    // The two products differ in nothing but the flag, so a different result can come from that
    // setting alone.
    const struct
    {
        const char *codigo;
        bool permite;
    } casos[] = {{"Z-SIM", true}, {"Z-NAO", false}};
    for (const auto &c : casos)
    {
        SCOPED_TRACE(c.codigo);
        // With a stock of 0 the fixture inserts no movement at all, so the product has no stock
        // history rather than a balance brought down to zero.
        vendeSemEstoque(produto(QString::fromLatin1(c.codigo), 1, 5.00, 0), c.permite);
        TdfmVendaRapida w;
        w.show();
        // Created before the look-up, so the warning is recorded whether it comes from finding the
        // product or from adding the line.
        TRespostaAutomatica resposta;
        ASSERT_TRUE(w.LocalizaProduto(QString::fromLatin1(c.codigo)));
        w.btnIncluirClick();
        EXPECT_EQ(w.venda.itens.size(), c.permite ? 1 : 0);
        if (c.permite)
            EXPECT_TRUE(resposta.textos.isEmpty()) << resposta.textos.join(QLatin1Char('|')).toStdString();
        else
            EXPECT_TRUE(resposta.textos.contains(
                QStringLiteral("Produto sem estoque, não será possível efetuar a venda deste produto!")))
                << resposta.textos.join(QLatin1Char('|')).toStdString();
    }
}

// Everything but the seller is in order: an item, its stock and its payment. The missing seller is
// thus the one reason for the refusal, and the comparison of the whole list shows that a single
// message was given.
TEST_F(VendaRapidaTest, ARefusedSaveShowsItsMessageAndKeepsTheSale)
{
    produto(QStringLiteral("7891"), 1, 12.50, 10);
    TdfmVendaRapida w;
    w.show();
    // Index -1 means no choice. It is set explicitly because the window can choose a seller by
    // itself when the user is linked to one.
    w.cboVendedor->setCurrentIndex(-1);
    ASSERT_TRUE(w.LocalizaProduto(QStringLiteral("7891")));
    w.btnIncluirClick();
    w.gerarParcelas();
    TRespostaAutomatica resposta;
    w.btnEncerrarClick();
    EXPECT_EQ(resposta.textos,
              QStringList{
                  QStringLiteral("Selecione um Vendedor!\n\r\n\rUm vendedor é uma pessoa marcada como \"Vendedor?\" e "
                                 "\"Funcionário?\" no cadastro de pessoas.")});
    EXPECT_EQ(resposta.titulos, QStringList{QStringLiteral("Venda sem vendedor!")});
    EXPECT_EQ(w.venda.itens.size(), 1);
    // The refusal comes without leaving a document behind. The fixture inserts none, so the
    // expected count is plain zero.
    EXPECT_EQ(conta("SELECT count(*) FROM documento"), 0);
    EXPECT_TRUE(w.btnEncerrar->isEnabled());
}

// A salesperson registered while the sale window is open is offered as soon as the list is used again.
TEST_F(VendaRapidaTest, ASalespersonRegisteredMeanwhileIsOfferedWhenTheListGetsFocus)
{
    TdfmVendaRapida w;
    w.show();
    // Counted with the window already open and before the insert, so the one entry more can come
    // from reading the list again on focus.
    const int antes = w.cboVendedor->count();
    const int novo = admin
                         ->exec(QStringLiteral("INSERT INTO pessoa (pes_nome, pes_tipo_pessoa, pes_vendedor, "
                                               "pes_funcionario) VALUES ('NOVA VENDEDORA', 'F', true, true) "
                                               "RETURNING id"))
                         .rows[0][0]
                         .toInt();
    // Read before the focus event, because refilling a combo box can move its current index. With
    // nobody chosen both reads give 0 and the comparison still holds.
    const int escolhido = w.cboVendedor->currentData().toInt();
    // The event is sent straight to the combo box, so the test does not depend on the window being
    // active or on where the focus was before.
    QFocusEvent foco(QEvent::FocusIn, Qt::OtherFocusReason);
    QApplication::sendEvent(w.cboVendedor, &foco);
    EXPECT_EQ(w.cboVendedor->count(), antes + 1);
    EXPECT_NE(w.cboVendedor->findData(novo), -1);
    EXPECT_EQ(w.cboVendedor->currentData().toInt(), escolhido) << "the salesperson chosen stays chosen";
}

// Two dialogs are checked, one confirmed and one cancelled. The caller fills the total and any
// discount already given before show(), and reads fDesconto afterwards.
TEST_F(VendaRapidaTest, TheDiscountDialogComputesFromPercentAndRounding)
{
    TdfmDesconto d;
    d.fValorTotal = Currency::fromText("123.40");
    d.show();
    EXPECT_EQ(d.windowTitle(), QStringLiteral("..::| Aplicar desconto no documento |::.."));
    EXPECT_EQ(d.lblValorTotal->text(), QStringLiteral("123,40"));
    // 10 percent of 123.40 is 12.34, which leaves 111.06 to receive. Both figures are exact to the
    // cent, so no rounding rule hides in this case.
    d.edDescontoPorc->setValue(10);
    EXPECT_EQ(d.lblDesconto->text(), QStringLiteral("12,34"));
    EXPECT_EQ(d.lblValorReceber->text(), QStringLiteral("111,06"));
    d.btnConfirmar->click();
    EXPECT_EQ(d.result(), QDialog::Accepted);
    EXPECT_EQ(d.fDesconto, Currency::fromText("12.34"));

    // Here the document already has a discount of 5, and the rounding amount is added to it: 5 +
    // 0.37 = 5.37. The percent field is locked while rounding is ticked, so the two ways of giving
    // a discount are not mixed.
    TdfmDesconto a;
    a.fValorTotal = 100;
    a.fDescDocto = 5;
    a.show();
    a.chkArredondamento->setChecked(true);
    EXPECT_FALSE(a.edDescontoPorc->isEnabled());
    a.edDescontoValor->setValue(0.37);
    EXPECT_EQ(a.lblDesconto->text(), QStringLiteral("5,37"));
    a.btnCancelar->click();
    // After a cancel the result stays zero although the dialog was showing 5,37, so a caller that
    // reads it applies nothing.
    EXPECT_EQ(a.fDesconto, Currency());
}

// The discount is shared out in proportion to the value of each line, and the shares have to add
// up to the amount given.
TEST_F(VendaRapidaTest, TheDiscountOfTheWindowIsSpreadOverItsItems)
{
    produto(QStringLiteral("A1"), 1, 10.00, 10);
    produto(QStringLiteral("A2"), 1, 20.00, 10);
    TdfmVendaRapida w;
    w.show();
    for (const char *c : {"A1", "A2"})
    {
        ASSERT_TRUE(w.LocalizaProduto(QString::fromLatin1(c)));
        w.btnIncluirClick();
    }
    // Lines of 10.00 and 20.00 share 1.00: a third is 0.333, kept as 0.33, and two thirds are
    // 0.667, kept as 0.67. Together they make 1.00 again, so no cent is lost and 29.00 is left to
    // receive.
    w.AplicarDesconto(Currency::fromText("1.00"));
    EXPECT_EQ(w.venda.itens[0].desconto, Currency::fromText("0.33"));
    EXPECT_EQ(w.venda.itens[1].desconto, Currency::fromText("0.67"));
    EXPECT_EQ(w.lblDesconto->text(), QStringLiteral("1,00"));
    EXPECT_EQ(w.lblValorReceber->text(), QStringLiteral("29,00"));
}

// The items are built by the fixture and not by the window, so that fields such as the owner's
// animal, the marking flag and the original list price hold values a simple sale would not give
// them.
TEST_F(VendaRapidaTest, TenSavedItemsLoadBackInTheirOrderWithEveryField)
{
    QVector<TItemVenda> itens;
    for (int k = 0; k < 10; ++k)
    {
        const TProdutoTeste p = produto(QStringLiteral("S%1").arg(k), 1, 1.0 + k, 10);
        TItemVenda i = item(p, 0.125 * (k + 1), 1.0 / 3 + k);
        i.desconto = Currency::fromText("0.07");
        // 1/7 has no exact decimal or binary form. The check below compares with ==, so the saved
        // list must hold enough digits to give back the very same double.
        i.desconto_porc = 1.0 / 7;
        // The order runs from 10 down to 1 against the position in the vector. A loader that
        // sorted by it or numbered the items anew would be noticed.
        i.ordem = 10 - k;
        // Gives 0, 1, 2, 0 and so on, so that items with and without an animal are both in the
        // list.
        i.id_pessoa_propriedade = k % 3;
        i.exigemarcacao = k % 2 == 0;
        i.valor_original_lista = Currency::fromText("1.2345");
        itens << i;
    }
    // The number returned is the id of the row in arquivo, and it is all that is needed to load
    // the list. The name given here becomes the start of the row's name, followed by a dash and
    // more text.
    const int id = SalvaItensVenda(itens, QStringLiteral("VENDEDOR"));
    EXPECT_EQ(inteiro(QStringLiteral("SELECT count(*) FROM arquivo WHERE id = :i AND id_tipo_arquivo = 6 AND "
                                     "arq_nome_tela = 'Tela de Venda Rápida' AND arq_nome LIKE 'VENDEDOR - %'"),
                      {P("i", id)}),
              1);
    const QVector<TItemVenda> lidos = CarregaItensVenda(id);
    ASSERT_EQ(lidos.size(), 10);
    for (int k = 0; k < 10; ++k)
    {
        SCOPED_TRACE(k);
        // Compared by position, so a list that holds the right items in another order fails too.
        // SCOPED_TRACE names the index that differs.
        EXPECT_EQ(lidos[k].id_produto, itens[k].id_produto);
        EXPECT_EQ(lidos[k].pro_codigo, itens[k].pro_codigo);
        EXPECT_EQ(lidos[k].quantidade, itens[k].quantidade);
        EXPECT_EQ(lidos[k].valor_unitario, itens[k].valor_unitario);
        EXPECT_EQ(lidos[k].desconto, itens[k].desconto);
        EXPECT_EQ(lidos[k].desconto_porc, itens[k].desconto_porc);
        EXPECT_EQ(lidos[k].valor_total, itens[k].valor_total);
        EXPECT_EQ(lidos[k].ordem, itens[k].ordem);
        EXPECT_EQ(lidos[k].id_lote, itens[k].id_lote);
        EXPECT_EQ(lidos[k].id_pessoa_propriedade, itens[k].id_pessoa_propriedade);
        EXPECT_EQ(lidos[k].exigemarcacao, itens[k].exigemarcacao);
        EXPECT_EQ(lidos[k].valor_original_lista, itens[k].valor_original_lista);
    }
    // Valid JSON without the list of items is an error, not an empty list. A caller has to be
    // ready to catch it.
    EXPECT_THROW(ItensDeBytes("{\"outra\": 1}"), std::runtime_error);
}

// Works on bytes alone, so it is a plain TEST without the database fixture. It covers both forms a
// price can have in a saved list: a JSON number and a quoted text.
TEST(ItensSalvos, ListsSavedWithNumericPricesReadBackAndNewOnesKeepTheirDecimals)
{
    // A list written when unit price and cost were JSON numbers.
    const QVector<TItemVenda> antigos =
        ItensDeBytes(R"({"itens_venda":[{"id_produto":7,"quantidade":2,"valor_unitario":12.5,"custo_produto":7.25,)"
                     R"("desconto":"1.0000","valor_total":"24.0000","valor_original_lista":"12.5000"}]})");
    ASSERT_EQ(antigos.size(), 1);
    // The same item has its unit price and cost as numbers and its totals as texts, so the form is
    // decided for each field and not once for the whole list.
    EXPECT_EQ(antigos[0].valor_unitario, Currency::fromText("12.50"));
    EXPECT_EQ(antigos[0].custo_produto, Currency::fromText("7.25"));
    EXPECT_EQ(antigos[0].valor_total, Currency::fromText("24.00"));

    TItemVenda i;
    i.quantidade = 3;
    i.valor_unitario = Currency::fromText("0.1235");
    i.custo_produto = Currency::fromText("0.0999");
    const QByteArray bytes = ItensParaBytes({i});
    // Looks at the raw bytes: the price is written as quoted text, so its decimals do not pass
    // through a binary floating-point number on the way to the file and back.
    EXPECT_TRUE(bytes.contains(R"("valor_unitario":"0.1235")")) << bytes.constData();
    const QVector<TItemVenda> lidos = ItensDeBytes(bytes);
    ASSERT_EQ(lidos.size(), 1);
    EXPECT_EQ(lidos[0].valor_unitario, Currency::fromText("0.1235"));
    EXPECT_EQ(lidos[0].custo_produto, Currency::fromText("0.0999"));
}

// The window can be created from its class name alone. RegistraJanelasVendas has to run first, as
// the name is looked up among the registered windows.
TEST_F(VendaRapidaTest, TheWindowIsRegisteredUnderTheMenuClass)
{
    RegistraJanelasVendas();
    TJanelaRegistrada *j = JanelaRegistrada(QStringLiteral("TdfmVendaRapida"));
    ASSERT_NE(j, nullptr);
    // Created without a parent, so no other object would delete it and the unique_ptr takes
    // ownership.
    std::unique_ptr<QWidget> w(j->cria(nullptr));
    EXPECT_NE(qobject_cast<TdfmVendaRapida *>(w.get()), nullptr);
}

// A credit counts as a discount on the sale and cannot exceed it. The credit is filled in by hand
// here; the test of the look-up that fetches one follows.
TEST_F(VendaRapidaTest, ACreditTakenIntoTheSaleIsGivenAsDiscountAndBoundedByTheSale)
{
    TdfmVendaRapida w;
    ASSERT_NO_FATAL_FAILURE(umItem(w));
    // A credit of 50.00 over a 30.00 sale: answered Yes, the credit row takes the amount to receive.
    TCreditoVenda credito;
    credito.empresa = QStringLiteral("EMPRESA PADRAO");
    credito.emissao = QDateTime::currentDateTime();
    credito.numero = 7;
    credito.pessoa = QStringLiteral("CLIENTE DA LOJA");
    credito.valor = Currency::fromText("50.00");
    credito.id_empresa = 1;
    credito.id_pessoa = cliente;
    w.incluiLinhaCredito(credito);
    {
        // The block ends this answer before the next one is created, so the messages of each step
        // are recorded apart.
        TRespostaAutomatica sim(mrYes);
        w.BtnIncluiCreditoClick();
        EXPECT_EQ(sim.textos,
                  QStringList{QStringLiteral("Valor de crédito superior ao da venda, deseja ajustar valores ?")});
    }
    // The credit of 50.00 is cut down to the 30.00 of the sale. It shows as a discount of 30,00
    // and leaves 0,00 to receive, not a negative amount.
    EXPECT_EQ(w.venda.creditos[0].valor, Currency::fromText("30.00"));
    EXPECT_EQ(w.lblDesconto->text(), QStringLiteral("30,00"));
    EXPECT_EQ(w.lblValorReceber->text(), QStringLiteral("0,00"));
    // Removing it needs a column other than the first chosen.
    {
        TRespostaAutomatica ok;
        // Column 0 counts as no choice, so the credit stays and the clerk is told to select one.
        // The same row with column 2 is accepted below.
        w.grid_credito->setCurrentCell(0, 0);
        w.btnExcluiCreditoClick();
        EXPECT_EQ(ok.textos, QStringList{QStringLiteral("Selecione o crédito que deseja excluir!")});
    }
    TRespostaAutomatica sim(mrYes);
    w.grid_credito->setCurrentCell(0, 2);
    w.btnExcluiCreditoClick();
    EXPECT_TRUE(w.venda.creditos.isEmpty());
    // With the credit gone its discount goes too, and the full 30.00 is due again.
    EXPECT_EQ(w.lblValorReceber->text(), QStringLiteral("30,00"));
}

// Two people have credits that differ in company, value and date, so a field filled from the wrong
// row or the wrong column gives a wrong figure in at least one of the checks.
TEST_F(VendaRapidaTest, TheCreditChosenInTheLookUpKeepsItsValuesWhenTheQueryIsReshaped)
{
    const int outro = inteiro("INSERT INTO pessoa (pes_nome, pes_tipo_pessoa) VALUES ('CLIENTE COM NOME BEM "
                              "COMPRIDO', 'F') RETURNING id");
    sql(QStringLiteral("INSERT INTO pessoa_credito (id_pessoa, id_empresa, pes_cre_tipo, pes_cre_valor, pes_cre_data) "
                       "VALUES (:c, 1, 'C', 20.00, '2026-01-02'), (:o, 2, 'C', 45.67, '2026-01-03')"),
        {P("c", cliente), P("o", outro)});
    TdfmVendaRapida w;
    TRespostaPesquisa pesquisa;
    // The look-up's first column is the company's name: the credit of company 2 is taken.
    pesquisa.EscolheReordenado(QStringLiteral("LOJA DOIS LTDA"));
    {
        TRespostaAutomatica nenhuma;
        w.edDestinatarioButtonClick();
        EXPECT_TRUE(nenhuma.textos.isEmpty()) << nenhuma.textos.join(QLatin1Char('|')).toStdString();
    }
    ASSERT_EQ(w.venda.creditos.size(), 1);
    const TCreditoVenda &c = w.venda.creditos[0];
    EXPECT_EQ(c.empresa, QStringLiteral("LOJA DOIS LTDA"));
    EXPECT_EQ(c.id_empresa, 2);
    EXPECT_EQ(c.id_pessoa, outro);
    // The name kept with the credit is cut to its first 20 characters, while the edit checked at
    // the end shows it in full.
    EXPECT_EQ(c.pessoa, QStringLiteral("CLIENTE COM NOME BEM"));
    EXPECT_EQ(c.valor, Currency::fromText("45.67"));
    EXPECT_EQ(c.valor_original, Currency::fromText("45.67"));
    EXPECT_EQ(c.emissao.date(), QDate(2026, 1, 3));
    // The credit was inserted without a document, and the missing value is read as 0.
    EXPECT_EQ(c.id_documento, 0);
    EXPECT_EQ(w.edDestinatario->text(), QStringLiteral("CLIENTE COM NOME BEM COMPRIDO"));
}

// F9 opens and closes the change panel. Cash and the other payment types are totalled apart,
// because change is worked out on the cash.
TEST_F(VendaRapidaTest, F9ShowsTheQuickChangeWithTheCashAndTheRest)
{
    TdfmVendaRapida w;
    ASSERT_NO_FATAL_FAILURE(umItem(w));
    TParcelaVenda dinheiro, cartao;
    dinheiro.id_tipo_pagamento = 1;
    dinheiro.Valor = Currency::fromText("20.00");
    cartao.id_tipo_pagamento = 3;
    cartao.Valor = Currency::fromText("10.00");
    // The payments are put straight into the sale, past the grid. F9 reads them when it opens the
    // panel.
    w.venda.parcelas = {dinheiro, cartao};
    QTest::keyClick(&w, Qt::Key_F9);
    ASSERT_TRUE(w.grpTroco->isVisible());
    EXPECT_DOUBLE_EQ(w.txtTotalDinheiro->value(), 20.00);
    // Holds what is not paid in cash, here the 10.00 of the card, and not the whole 30.00 of the
    // sale.
    EXPECT_DOUBLE_EQ(w.txtTotalGeral->value(), 10.00);
    w.txtTotalRecebido->setValue(50);
    // 50.00 received less the 20.00 due in cash gives 30.00 of change. The card payment has no
    // part in it.
    EXPECT_DOUBLE_EQ(w.txtTotalTroco->value(), 30.00);
    QTest::keyClick(&w, Qt::Key_F9);
    EXPECT_FALSE(w.grpTroco->isVisible());
    EXPECT_DOUBLE_EQ(w.txtTotalTroco->value(), 30.00);
}

// Codes are compared as if filled with zeros on the left. As plain text 10 would come before 2;
// padded, the order is 2, 10, 33.
TEST_F(VendaRapidaTest, TitleClicksSortByTheZeroPaddedCodeAndRenumberTheOrder)
{
    for (const char *c : {"10", "2", "33"})
        produto(QString::fromLatin1(c), 1, 1.00, 10);
    TdfmVendaRapida w;
    w.show();
    for (const char *c : {"33", "10", "2"})
    {
        ASSERT_TRUE(w.LocalizaProduto(QString::fromLatin1(c)));
        w.btnIncluirClick();
    }
    // Returns each item as code and order number, so one comparison checks both the sequence of
    // the vector and the renumbering.
    auto codigos = [&] {
        QStringList r;
        for (const TItemVenda &i : w.venda.itens)
            r << QStringLiteral("%1:%2").arg(i.pro_codigo).arg(i.ordem);
        return r;
    };
    // The header's signal is emitted directly in place of a mouse click. Section 0 is the code
    // column, and repeated clicks on it turn the direction round each time.
    emit w.grdProdutos->horizontalHeader()->sectionClicked(0);
    EXPECT_EQ(codigos(), (QStringList{QStringLiteral("2:1"), QStringLiteral("10:2"), QStringLiteral("33:3")}));
    emit w.grdProdutos->horizontalHeader()->sectionClicked(0);
    EXPECT_EQ(codigos(), (QStringList{QStringLiteral("33:1"), QStringLiteral("10:2"), QStringLiteral("2:3")}));
    emit w.grdProdutos->horizontalHeader()->sectionClicked(0);
    EXPECT_EQ(codigos().first(), QStringLiteral("2:1"));
    // The grid has to be redrawn along with the vector, because other actions find an item by its
    // row.
    EXPECT_EQ(w.grdProdutos->item(0, 0)->text(), QStringLiteral("2"));
    // A new sale forgets the chosen order: its first click on the title sorts ascending again.
    w.LimpaCampos(true);
    for (const char *c : {"33", "10", "2"})
    {
        ASSERT_TRUE(w.LocalizaProduto(QString::fromLatin1(c)));
        w.btnIncluirClick();
    }
    // The third click had left the list ascending. Had that state been kept, this click would sort
    // descending and put 33 first.
    emit w.grdProdutos->horizontalHeader()->sectionClicked(0);
    EXPECT_EQ(codigos(), (QStringList{QStringLiteral("2:1"), QStringLiteral("10:2"), QStringLiteral("33:3")}));
}

// With the user linked to a seller, the window chooses that seller by itself until parameter 54
// switches it off.
TEST_F(VendaRapidaTest, Parameter54FalseLeavesTheSellerEmpty)
{
    sql(QStringLiteral("UPDATE usuario SET id_pessoa = :p WHERE id = 1"), {P("p", vendedor)});
    {
        // The first window is gone before the parameter changes, and the second one is built
        // afterwards, so each shows the value that held when it was opened.
        TdfmVendaRapida w;
        w.show();
        EXPECT_EQ(w.cboVendedor->currentData().toInt(), vendedor);
    }
    parametro(54, 0, QStringLiteral("False"));
    TdfmVendaRapida w;
    w.show();
    EXPECT_EQ(w.cboVendedor->currentIndex(), -1);
}

// Parameter 57 offers the NFC-e and parameter 56 the NF-e. Both are written for company 1, the
// company of the item and so of the payment.
TEST_F(VendaRapidaTest, TheFiscalChoicesFollowThePaymentCompanysParameters)
{
    parametro(57, 1, QStringLiteral("TRUE"));
    parametro(56, 1, QStringLiteral("FALSE"));
    TdfmVendaRapida w;
    ASSERT_NO_FATAL_FAILURE(umItem(w));
    EXPECT_TRUE(w.chkNFCe->isEnabled());
    EXPECT_FALSE(w.chkNFe->isEnabled());
    w.chkNFCe->setChecked(true);
    // Parameter 56 has disabled this box, so it is enabled by hand to check the other rule: the
    // two kinds exclude each other, and ticking one unticks the other.
    w.chkNFe->setEnabled(true);
    w.chkNFe->setChecked(true);
    EXPECT_FALSE(w.chkNFCe->isChecked());
}

// Text typed into the cells of the payment grid must reach the row in cheque, and the saved
// installment must point to that cheque.
TEST_F(VendaRapidaTest, ChequeDataTypedInTheGridReachTheSavedCheque)
{
    TdfmVendaRapida w;
    ASSERT_NO_FATAL_FAILURE(umItem(w));
    w.cboVendedor->setCurrentIndex(w.cboVendedor->findData(vendedor));
    // Without the entry the single installment is an ordinary one, and its type can then be chosen
    // in the grid.
    w.chkEntrada->setChecked(false);
    w.gerarParcelas();
    ASSERT_EQ(w.grdParcelas->rowCount(), 1);
    // The payment type is a combo box set into column 1 and not a cell text, so it is reached
    // through cellWidget.
    auto *tipo = qobject_cast<QComboBox *>(w.grdParcelas->cellWidget(0, 1));
    ASSERT_NE(tipo, nullptr);
    tipo->setCurrentIndex(tipo->findData(5));
    const QString hoje = QDate::currentDate().toString(QStringLiteral("dd/MM/yyyy"));
    // These go into columns 5 to 13 in this order. The query further down expects the second as
    // the bank, the fourth as the cheque number, the fifth as the value and the last as the
    // holder's document.
    const QStringList cheque = {QStringLiteral("0001"),
                                QStringLiteral("237"),
                                QStringLiteral("12345"),
                                QStringLiteral("000789"),
                                QStringLiteral("30,00"),
                                hoje,
                                hoje,
                                QStringLiteral("FULANO"),
                                QStringLiteral("52998224725")};
    for (int c = 0; c < cheque.size(); ++c)
        w.grdParcelas->item(0, 5 + c)->setText(cheque[c]);
    w.grdParcelas->item(0, 2)->setText(hoje);
    TRespostaAutomatica resposta;
    w.btnEncerrarClick();
    EXPECT_TRUE(resposta.textos.isEmpty()) << resposta.textos.join(QLatin1Char('|')).toStdString();
    // The join goes through the installment, so a cheque that was stored but not linked to its
    // payment would not be found.
    const TDBResult r = admin->exec(QStringLiteral(
        "SELECT c.che_numero, c.che_banco, c.che_valor::text, c.che_titular_documento FROM cheque c JOIN "
        "documento_parcela p ON p.id_cheque = c.id"));
    ASSERT_EQ(r.rows.size(), 1);
    // Number and document are compared as text, and the leading zeros of 000789 have to survive.
    EXPECT_EQ(r.rows[0][0].toString(), QStringLiteral("000789"));
    EXPECT_EQ(r.rows[0][1].toString(), QStringLiteral("237"));
    EXPECT_EQ(r.rows[0][2].toString(), QStringLiteral("30.00"));
    EXPECT_EQ(r.rows[0][3].toString(), QStringLiteral("52998224725"));
}

// Marking an item with an animal puts the animal's name in front of the description, and taking
// the mark off gives the plain description back.
TEST_F(VendaRapidaTest, AnItemMarkedWithTheCustomersAnimalCarriesItsName)
{
    // An animal needs a species, a species a subgroup and a subgroup a group, so the rows are
    // inserted from the top down, each using the id returned by the one before.
    const int grupo = inteiro("INSERT INTO propriedade_grupo (prop_gru_descricao) VALUES ('PETS') RETURNING id");
    const int subgrupo = inteiro(QStringLiteral("INSERT INTO propriedade_subgrupo (id_propriedade_grupo) VALUES (:g) "
                                                "RETURNING id"),
                                 {P("g", grupo)});
    const int especie =
        inteiro(QStringLiteral("INSERT INTO propriedade (id_propriedade_subgrupo) VALUES (:s) RETURNING id"),
                {P("s", subgrupo)});
    const int rex = inteiro(QStringLiteral("INSERT INTO pessoa_propriedade (id_pessoa, id_propriedade, pes_pro_nome) "
                                           "VALUES (:p, :e, 'REX') RETURNING id"),
                            {P("p", cliente), P("e", especie)});
    TdfmVendaRapida w;
    ASSERT_NO_FATAL_FAILURE(umItem(w));
    // Takes the id of the address and not of the person. The animals offered are those of this
    // customer, so the customer has to be loaded before one can be found in the list.
    ASSERT_TRUE(w.LocalizaCliente(enderecoCliente));
    // The mark goes to the current row of the grid, so the row has to be chosen first.
    w.grdProdutos->setCurrentCell(0, 0);
    w.cboAnimal->setCurrentIndex(w.cboAnimal->findData(rex));
    w.MarcaAnimal(rex);
    EXPECT_EQ(w.venda.itens[0].id_pessoa_propriedade, rex);
    EXPECT_EQ(w.venda.itens[0].pro_descricao, QStringLiteral("REX - PRODUTO A1"));
    w.cboAnimal->setCurrentIndex(0);
    w.MarcaAnimal(0);
    // Entry 0 stands for no animal. The prefix is removed again, so marking an item several times
    // does not pile up names.
    EXPECT_EQ(w.venda.itens[0].pro_descricao, QStringLiteral("PRODUTO A1"));
}

// Leaving the document field checks the digits and then looks for a customer. A number that is
// wrong or belongs to nobody leaves the customer as it was.
TEST_F(VendaRapidaTest, TheDocumentEditChecksACpfAndFindsTheCustomerOfACnpj)
{
    const int empresaCliente = inteiro("INSERT INTO pessoa (pes_nome, pes_tipo_pessoa, pes_cnpj) VALUES ('LOJA "
                                       "CLIENTE LTDA', 'J', '11222333000181') RETURNING id");
    const int endereco = inteiro(QStringLiteral("INSERT INTO pessoa_endereco (id_pessoa, id_ti_tipo_endereco, "
                                                "pes_end_ativo) VALUES (:p, 2001, true) RETURNING id"),
                                 {P("p", empresaCliente)});
    TdfmVendaRapida w;
    w.show();
    struct Caso
    {
        const char *texto;
        QString mensagem;
    };
    // The first two numbers differ from valid ones in the last check digit alone, 24 for 25 and 80
    // for 81. The third has the wrong length. The last is a valid CPF that no person in this test
    // has.
    const Caso casos[] = {
        {"529.982.247-24", QStringLiteral("C.P.F. Inválido!!!")},
        {"11.222.333/0001-80", QStringLiteral("C.N.P.J. Inválido!!!")},
        {"12345", QStringLiteral("Quantidade de dígitos incorreto. CPF/CNPJ inválido!")},
        {"529.982.247-25", QString()},
    };
    for (const Caso &c : casos)
    {
        SCOPED_TRACE(c.texto);
        TRespostaAutomatica resposta;
        w.edDocCli->setText(QString::fromLatin1(c.texto));
        w.edDocCliExit();
        EXPECT_EQ(resposta.textos, c.mensagem.isEmpty() ? QStringList() : QStringList{c.mensagem});
        // Still the consumer's address: neither an error nor a valid document without an owner
        // replaces the customer.
        EXPECT_EQ(w.idEnderecoCliente, 1);
    }
    // Typed as bare digits, the way the database holds it. The field then shows it with its
    // punctuation, and the customer found takes the place of the consumer.
    w.edDocCli->setText(QStringLiteral("11222333000181"));
    w.edDocCliExit();
    EXPECT_EQ(w.edDocCli->text(), QStringLiteral("11.222.333/0001-81"));
    EXPECT_EQ(w.idEnderecoCliente, endereco);
    EXPECT_EQ(w.edNomeCliente->text(), QStringLiteral("LOJA CLIENTE LTDA"));
}

// With parameter 104 on, generating the installments opens a small panel that asks for one payment
// type and gives it to all of them.
TEST_F(VendaRapidaTest, TheDefaultPaymentTypeGoesToEveryInstallmentOfTheCompany)
{
    parametro(104, 0, QStringLiteral("TRUE"));
    TdfmVendaRapida w;
    ASSERT_NO_FATAL_FAILURE(umItem(w));
    w.edParcelas->setValue(3);
    w.chkEntrada->setChecked(false);
    w.gerarParcelas();
    ASSERT_TRUE(w.pEntradaTipoPagamento->isVisible());
    // Index 4 of this list is payment type 5, as the loop at the end confirms. The position and
    // the type number are not the same.
    w.cmbTipo->setCurrentIndex(4);
    w.btnLancarParcelaClick();
    EXPECT_FALSE(w.pEntradaTipoPagamento->isVisible());
    ASSERT_EQ(w.venda.parcelas.size(), 3);
    for (const TParcelaVenda &p : w.venda.parcelas)
        EXPECT_EQ(p.id_tipo_pagamento, 5);
}

// The name is matched in full, either with the person's name or with the trade name, once the
// field is left.
TEST_F(VendaRapidaTest, LeavingTheNameFindsThePersonOfThatExactNameOrTradeName)
{
    sql(QStringLiteral("UPDATE pessoa SET pes_fantasia = 'BAR DO ZE' WHERE id = :p"), {P("p", cliente)});
    TdfmVendaRapida w;
    w.show();
    for (const char *nome : {"CLIENTE DA LOJA", "BAR DO ZE"})
    {
        SCOPED_TRACE(nome);
        // Goes back to the consumer before each name. Otherwise the second name would seem to be
        // found just because the first one had loaded the same customer.
        ASSERT_TRUE(w.LocalizaCliente(1));
        w.edNomeCliente->setText(QString::fromLatin1(nome));
        w.edNomeCliExit();
        EXPECT_EQ(w.idEnderecoCliente, enderecoCliente);
        EXPECT_EQ(w.edCodCli->text(), QString::number(cliente));
    }
    w.edNomeCliente->clear();
    w.edNomeCliExit();
    // An erased name means no customer at all, address 0 and an empty code, and not a return to
    // the consumer.
    EXPECT_EQ(w.idEnderecoCliente, 0);
    EXPECT_TRUE(w.edCodCli->text().isEmpty());
}

// A double click takes the item out of the sale and puts it on the entry line. The window has to
// remember the position so that the line returns there.
TEST_F(VendaRapidaTest, AnItemTakenBackByDoubleClickReturnsToItsPlace)
{
    for (const char *c : {"A", "B", "C"})
        produto(QString::fromLatin1(c), 1, 5.00, 10);
    TdfmVendaRapida w;
    w.show();
    for (const char *c : {"A", "B", "C"})
    {
        ASSERT_TRUE(w.LocalizaProduto(QString::fromLatin1(c)));
        w.btnIncluirClick();
    }
    emit w.grdProdutos->cellDoubleClicked(1, 0);
    // While the item is being edited it is not part of the sale, which now holds A and C.
    ASSERT_EQ(w.venda.itens.size(), 2);
    EXPECT_EQ(w.edProduto->text(), QStringLiteral("B"));
    w.edQtde->setValue(4);
    w.btnIncluirClick();
    ASSERT_EQ(w.venda.itens.size(), 3);
    // B is second again and not last. The total is 5 + 4 x 5 + 5 = 30.
    EXPECT_EQ(w.venda.itens[1].pro_codigo, QStringLiteral("B"));
    EXPECT_EQ(w.venda.itens[1].quantidade, 4);
    EXPECT_EQ(w.lblValorReceber->text(), QStringLiteral("30,00"));
}

// The panel separates what is overdue from what falls due later, and takes off what has been paid
// in part. It is worked out when the customer is looked up, so each change to the data is followed
// by another look-up.
TEST_F(VendaRapidaTest, TheOverduePanelShowsTheUnpaidRestOfDueReceivables)
{
    TdfmVendaRapida w;
    w.show();
    ASSERT_TRUE(w.LocalizaCliente(enderecoCliente));
    EXPECT_FALSE(w.pnlAtraso->isVisible());
    // The due date is given in days from the server's current date, so the result does not depend
    // on the day the test runs: 30 lies ahead, -1 was yesterday.
    auto receber = [&](const char *vencimento, double valor) {
        return inteiro(QStringLiteral("INSERT INTO receber (id_empresa, id_pessoa, id_regra_contabil, rec_valor, "
                                      "rec_emissao, rec_vencimento) VALUES (1, :p, 101, :v, CURRENT_DATE, CURRENT_DATE "
                                      "+ CAST(:d AS integer)) RETURNING id"),
                       {P("p", cliente), P("v", valor), P("d", QString::fromLatin1(vencimento))});
    };
    receber("30", 50.00);
    ASSERT_TRUE(w.LocalizaCliente(enderecoCliente));
    EXPECT_TRUE(w.pnlAtraso->isVisible());
    EXPECT_EQ(w.pnlAtraso->text(), QStringLiteral("Cliente em dia!\nÀ Vencer :50,00"));
    const int vencido = receber("-1", 100.00);
    // A payment on a receivable refers to an entry in the cashbox statement, so that entry is
    // inserted first.
    const int extrato = inteiro(QStringLiteral("INSERT INTO extrato (id_conta_banco, id_caixa, id_tipo_pagamento, "
                                               "ext_tipo_movimento, ext_emissao, ext_valor) VALUES (1, :c, 1, 'C', "
                                               "CURRENT_DATE, 40) RETURNING id"),
                                {P("c", caixa)});
    sql(QStringLiteral("INSERT INTO receber_aplicado (id_receber, id_regra_contabil, id_extrato, "
                       "rec_apl_valor_capital_pago) VALUES (:r, 101, :e, 40)"),
        {P("r", vencido), P("e", extrato)});
    ASSERT_TRUE(w.LocalizaCliente(enderecoCliente));
    // 100.00 less the 40.00 paid leaves 60.00 overdue. The other 50.00 falls due in 30 days and is
    // listed apart.
    EXPECT_EQ(w.pnlAtraso->text(), QStringLiteral("Cliente atrasado!\nVencido :60,00\nÀ Vencer :50,00"));
    EXPECT_TRUE(w.tmrAtraso->isActive());
    w.NovaVenda();
    EXPECT_FALSE(w.pnlAtraso->isVisible());
    // The timer has to stop along with the panel, or it would keep running for a customer who is
    // no longer on the form.
    EXPECT_FALSE(w.tmrAtraso->isActive());
}

TEST_F(VendaRapidaTest, EnterInThePaymentGridWalksTheRowsThenPointsToTheCompanyWithoutPayments)
{
    const TProdutoTeste b = produto(QStringLiteral("B1"), 2, 10.00, 0);
    vendeSemEstoque(b); // sold without stock, as the grid is what is looked at
    // The fixture sets a price in list 1. For a sale in company 2 the product also needs a row in
    // that company's own main list.
    sql("INSERT INTO lista (id_empresa, lis_nome_lista, lis_principal) VALUES (2, 'PRINCIPAL 2', true)");
    sql("INSERT INTO lista_produto (id_lista, id_produto, lis_pro_preco, lis_pro_preco_prazo) SELECT l.id, p.id, 10, "
        "10 FROM lista l, produto p WHERE l.id_empresa = 2 AND p.pro_codigo = 'B1'");
    TdfmVendaRapida w;
    ASSERT_NO_FATAL_FAILURE(umItem(w));
    ASSERT_TRUE(w.LocalizaProduto(QStringLiteral("B1"), b.lote, 2)); // in the place of company 2
    w.btnIncluirClick();
    ASSERT_EQ(w.venda.empresas.size(), 2);
    // Installments are generated for the company chosen here, so company 2 stays without payments
    // until the end of the test.
    w.cboEmpresa->setCurrentIndex(w.cboEmpresa->findData(1));
    w.edParcelas->setValue(2);
    w.chkEntrada->setChecked(false);
    w.gerarParcelas();
    ASSERT_EQ(w.grdParcelas->rowCount(), 2);
    // Column 3 is the last stop in a row: Enter there goes to column 1 of the next row, passing
    // over column 0.
    w.grdParcelas->setCurrentCell(0, 3);
    QTest::keyClick(w.grdParcelas, Qt::Key_Return);
    EXPECT_EQ(w.grdParcelas->currentRow(), 1);
    EXPECT_EQ(w.grdParcelas->currentColumn(), 1);
    w.grdParcelas->setCurrentCell(1, 2);
    QTest::keyClick(w.grdParcelas, Qt::Key_Return);
    EXPECT_EQ(w.grdParcelas->currentColumn(), 3);
    // From the last stop of the last row there is no row to go to, so the window chooses the
    // company that still has no payment.
    QTest::keyClick(w.grdParcelas, Qt::Key_Return);
    EXPECT_EQ(w.cboEmpresa->currentData().toInt(), 2);
    // focusWidget() of the window names its focused child even when the window is not active, so
    // this check needs no activation.
    EXPECT_EQ(w.focusWidget(), w.cboEmpresa);
}

// With parameter 52 on, the clerk chooses the company before the first product, and the first item
// then fixes that choice for the whole sale.
TEST_F(VendaRapidaTest, TheCompanySelectionIsFixedByTheFirstItem)
{
    parametro(52, 0, QStringLiteral("True"));
    TdfmVendaRapida w;
    w.show();
    ASSERT_TRUE(w.cboLocalEmpresa->isVisible());
    // Without a chosen company no product is looked up.
    {
        TRespostaAutomatica ok;
        EXPECT_FALSE(w.LocalizaProduto(QStringLiteral("A1")));
        EXPECT_EQ(ok.textos, QStringList{QStringLiteral("Selecione uma empresa antes de pesquisar produtos")});
    }
    produto(QStringLiteral("A1"), 2, 30.00, 10);
    w.cboLocalEmpresa->setCurrentIndex(w.cboLocalEmpresa->findData(2));
    ASSERT_TRUE(w.LocalizaProduto(QStringLiteral("A1")));
    w.btnIncluirClick();
    ASSERT_EQ(w.venda.itens.size(), 1);
    EXPECT_EQ(w.venda.itens[0].id_empresa, 2);
    TRespostaAutomatica ok;
    // A real mouse click, because the refusal depends on the attempt to open the list. Setting the
    // index in code would not go through it.
    QTest::mouseClick(w.cboLocalEmpresa, Qt::LeftButton);
    EXPECT_EQ(ok.textos, QStringList{QStringLiteral("Inicie uma nova venda(F10) para trocar de empresa!")});
    EXPECT_EQ(w.cboLocalEmpresa->currentData().toInt(), 2);
}

// A price under the minimum of the list asks for a supervisor unless the user is a master. The
// sale gets the item when the check succeeds, and the entry is refused in every other case.
TEST_F(VendaRapidaTest, APriceBelowTheMinimumNeedsASupervisorHoldingTheRight)
{
    const TProdutoTeste a = produto(QStringLiteral("A1"), 1, 30.00, 10);
    // The minimum is 20.00 and the price typed below is 19.99, one cent under it.
    sql(QStringLiteral("UPDATE lista_produto SET lis_pro_preco_minimo = 20 WHERE id_lista = 1 AND id_produto = :p"),
        {P("p", a.id)});
    sql("INSERT INTO usuario (id, usr_nome, usr_login, usr_senha, usr_master) VALUES (9702, 'GERENTE', "
        "'gerente9702', md5('ge'), false), (9703, 'AUXILIAR', 'auxiliar9703', md5('au'), false)");
    // The helper user has a row for the right too, but with the value FALSE. Having the row is
    // therefore not enough: its value counts.
    sql(QStringLiteral("INSERT INTO usuario_permissao (id, id_usuario, id_permissao, id_empresa, usu_per_valor) "
                       "VALUES (997021, 9702, :p, 1, 'True'), (997031, 9703, :p, 1, 'FALSE')"),
        {P("p", PERM_FINANCEIRO_CAIXA_REABRIR)});
    const QString recusa =
        QStringLiteral("Preço unitário de venda menor que o valor mínimo permitido para esse produto!");
    struct Caso
    {
        const char *nome;
        bool master;
        const char *login; // null: the supervisor check is cancelled
        const char *senha;
        int perguntas;
        QStringList mensagens;
        bool incluido;
    };
    // A supervisor without the right causes two messages, first the one about the permission and
    // then the refusal of the price. The list is compared in that order.
    const Caso casos[] = {
        {"a master user sells alone", true, nullptr, nullptr, 0, {}, true},
        {"the check cancelled", false, nullptr, nullptr, 1, {recusa}, false},
        {"a supervisor without the right",
         false,
         "auxiliar9703",
         "au",
         1,
         {QStringLiteral("Usuário sem permissão! Você não possui permissão para essa ação!"), recusa},
         false},
        {"a supervisor holding the right", false, "gerente9702", "ge", 1, {}, true},
    };
    for (const Caso &c : casos)
    {
        SCOPED_TRACE(c.nome);
        // Changed before the window is built, as user 1 is the one logged in.
        sql(QStringLiteral("UPDATE usuario SET usr_master = :m WHERE id = 1"), {P("m", c.master)});
        TdfmVendaRapida w;
        w.show();
        ASSERT_TRUE(w.LocalizaProduto(QStringLiteral("A1")));
        w.edValorUnit->setValue(19.99);
        TRespostaAutomatica ok;
        // A null login makes the answer cancel the supervisor dialog. The object counts how often
        // the dialog was shown, which has to be zero for a master user.
        TRespostaSupervisor supervisor(c.login, c.senha);
        w.btnIncluirClick();
        EXPECT_EQ(supervisor.vistas(), c.perguntas);
        if (c.perguntas > 0)
        {
            EXPECT_EQ(supervisor.permissao, PERM_FINANCEIRO_CAIXA_REABRIR);
            EXPECT_EQ(supervisor.alerta, QStringLiteral("Você não possui permissão para essa ação!"));
        }
        EXPECT_EQ(ok.textos, c.mensagens);
        ASSERT_EQ(w.venda.itens.size(), c.incluido ? 1 : 0);
        if (c.incluido)
        {
            EXPECT_EQ(w.venda.itens[0].valor_unitario, Currency::fromText("19.99"));
        }
    }
}

// A typed unit price keeps its ten decimals: shown ",0.00########", the line value is the exact quantity x price
// to the cent (1000 x 1.23456 is 1234.56, half a cent rounds away from zero), and the saved item, a saved list and
// an item taken back for editing hold the price as typed.
TEST_F(VendaRapidaTest, ATypedUnitPriceKeepsItsTenDecimalsThroughTheLineTheSaveAndAnEdit)
{
    struct Caso
    {
        const char *codigo;
        double quantidade;
        const char *digitado, *mostrado, *gravado, *linha;
    };
    // 1000 x 1.23456 is 1234.56, and 3 x 0.1234567891 is 0.3703703673, shown as 0.37. 2.005
    // becomes 2.01; as a binary double it lies just under 2.005 and would round to 2.00, so this
    // case fails if the price passes through one.
    const Caso casos[] = {
        {"U1", 1000, "1,23456", "1.234,56", "1.2345600000", "1234.56"},
        {"U2", 3, "0,1234567891", "0,37", "0.1234567891", "0.37"},
        {"U3", 1, "2,005", "2,01", "2.0050000000", "2.01"},
    };
    // The first case sells 1000 units, so the usual stock of 10 would not be enough.
    for (const Caso &c : casos)
        produto(QString::fromLatin1(c.codigo), 1, 2.00, 5000);
    TdfmVendaRapida w;
    w.resize(1366, 768);
    w.show();
    w.cboVendedor->setCurrentIndex(w.cboVendedor->findData(vendedor));
    for (const Caso &c : casos)
    {
        SCOPED_TRACE(c.codigo);
        ASSERT_TRUE(w.LocalizaProduto(QString::fromLatin1(c.codigo)));
        EXPECT_EQ(w.edValorUnit->text(), QStringLiteral("2,00")) << "the list price, two decimals at least";
        w.edQtde->setValue(c.quantidade);
        w.edValorUnit->setFocus();
        // The list price is selected so that the typed text replaces it and is not inserted into
        // it.
        w.edValorUnit->selectAll();
        QTest::keyClicks(w.edValorUnit, QString::fromLatin1(c.digitado));
        EXPECT_EQ(w.edValorUnit->text(), QString::fromLatin1(c.digitado));
        EXPECT_EQ(w.edTotal->text(), QString::fromLatin1(c.mostrado));
        TRespostaAutomatica ok;
        w.btnIncluirClick();
        const TItemVenda &i = w.venda.itens.last();
        // Compared as a decimal with ten places and not as an amount of money, which would hide
        // the loss of the later digits.
        EXPECT_EQ(i.valor_unitario, TDecimal::fromText(c.gravado));
        EXPECT_EQ(i.valor_total, Currency::fromText(c.linha));
        // Without a discount the gross value and the line total must be the same amount, both
        // rounded once.
        EXPECT_EQ(i.bruto(), i.valor_total);
        EXPECT_EQ(w.grdProdutos->item(int(w.venda.itens.size()) - 1, 5)->text(), QString::fromLatin1(c.digitado));
    }
    ASSERT_EQ(w.venda.itens.size(), 3);
    // 1234.56 + 0.37 + 2.01 = 1236.94: the total adds up the rounded lines and not the exact
    // products.
    EXPECT_EQ(w.lblValorReceber->text(), QStringLiteral("1.236,94"));

    const QVector<TItemVenda> lidos = ItensDeBytes(ItensParaBytes(w.venda.itens));
    ASSERT_EQ(lidos.size(), 3);
    for (int k = 0; k < 3; ++k)
        EXPECT_EQ(lidos[k].valor_unitario, TDecimal::fromText(casos[k].gravado)) << casos[k].codigo;

    // Taken back for editing, the ten decimals return to the field and the line to its place unchanged.
    w.EditaItem(1);
    EXPECT_EQ(w.edValorUnit->text(), QStringLiteral("0,1234567891"));
    EXPECT_EQ(w.edValorUnit->decimal(), TDecimal::fromText("0.1234567891"));
    {
        TRespostaAutomatica ok;
        w.btnIncluirClick();
    }
    ASSERT_EQ(w.venda.itens.size(), 3);
    EXPECT_EQ(w.venda.itens[1].valor_unitario, TDecimal::fromText("0.1234567891"));

    w.edDiasParc->setFocus();
    QTest::keyClick(w.edDiasParc, Qt::Key_Return);
    TRespostaAutomatica resposta;
    QTest::keyClick(&w, Qt::Key_F12);
    EXPECT_TRUE(resposta.textos.isEmpty()) << resposta.textos.join(QLatin1Char('|')).toStdString();
    EXPECT_TRUE(w.venda.itens.isEmpty()) << "the sale was saved";
    for (const Caso &c : casos)
    {
        SCOPED_TRACE(c.codigo);
        // The price is read as text from the database, so all ten decimals are compared digit by
        // digit without a conversion on the way.
        const TDBResult r = admin->exec(
            QStringLiteral("SELECT dp.doc_pro_valor_unitario_bruto::text AS unitario, dp.doc_pro_valor_total::text "
                           "AS total FROM documento_produto dp JOIN produto p ON p.id = dp.id_produto WHERE "
                           "p.pro_codigo = :c"),
            {P("c", QString::fromLatin1(c.codigo))});
        ASSERT_EQ(r.rows.size(), 1);
        EXPECT_EQ(r.text(0, QStringLiteral("unitario")), QString::fromLatin1(c.gravado));
        EXPECT_EQ(Currency::fromText(r.text(0, QStringLiteral("total")).toStdString()), Currency::fromText(c.linha));
    }
}

TEST_F(VendaRapidaTest, AnItemWithoutPlaceTakesTheLotAndPlaceChosenAmongThoseThatMoved)
{
    parametro(4, 1, QStringLiteral("TRUE"));
    const TProdutoTeste a = produto(QStringLiteral("L1"), 1, 10.00, 5);
    // The second lot has 4 units and the first 5, so the balances below tell the two rows apart.
    const int segundo = outroLote(a, QStringLiteral("L-2"), 4);
    // Both lots moved in place 1: the newest first, each with its own balance.
    const TDBResult lotes = LotesProduto::MovidosNaEmpresa(a.id, 1);
    ASSERT_EQ(lotes.rows.size(), 2);
    // Column 0 of the result is the lot's id and column 5 its balance. The chooser shows the rows
    // in the same order, so the test can pick one by its position.
    EXPECT_EQ(lotes.rows[0][0].toInt(), segundo);
    EXPECT_EQ(lotes.rows[0][5].toDouble(), 4.0);
    EXPECT_EQ(lotes.rows[1][0].toInt(), a.lote);
    EXPECT_EQ(lotes.rows[1][5].toDouble(), 5.0);
    // The movements are all in place 1, which belongs to company 1, so company 2 has no lot to
    // offer.
    EXPECT_TRUE(LotesProduto::MovidosNaEmpresa(a.id, 2).rows.isEmpty());

    // The cancelled run comes first. It saves nothing, so after both runs there is a single
    // outgoing movement and the queries at the end can read it without saying which.
    for (const bool escolhe : {false, true})
    {
        SCOPED_TRACE(escolhe ? "the second row chosen" : "the chooser cancelled");
        TdfmVendaRapida w;
        w.show();
        w.cboVendedor->setCurrentIndex(w.cboVendedor->findData(vendedor));
        ASSERT_TRUE(w.LocalizaProduto(QStringLiteral("L1"), a.lote)); // two lots: the code alone opens the search
        w.btnIncluirClick();
        ASSERT_EQ(w.venda.itens.size(), 1);
        // The item was added with its lot and place. Both are cleared in memory so that the save
        // finds them missing and opens the chooser.
        w.venda.itens[0].id_local = 0;
        w.venda.itens[0].id_lote = 0;
        w.edParcelas->setValue(1);
        w.gerarParcelas();
        TRespostaAutomatica ok;
        // The function runs when the chooser opens. It has to end the dialog on both paths, by
        // reject or by the confirm button, as the save waits for it.
        TRespostaModal<TdfmEscolheLote> escolha([&](TdfmEscolheLote *d) {
            EXPECT_EQ(d->grdLotes->rowCount(), 2);
            if (!escolhe)
                return d->reject();
            d->resize(1366, 768);
            d->grab().save(QStringLiteral("/tmp/shots-sales34b/escolhe_lote.png"));
            // Row 1 is the older lot. Choosing it shows that the choice is used, since a default
            // to the newest lot or to the first row would give the other one.
            d->grdLotes->selectRow(1);
            d->btnConfirmarClick();
        });
        w.btnEncerrarClick();
        EXPECT_EQ(escolha.vistas, 1);
        ASSERT_FALSE(ok.textos.isEmpty());
        EXPECT_EQ(ok.textos[0], QStringLiteral("Produto sem o lote definido. Produto: PRODUTO L1"));
        // Cancelling the chooser gives up the save and stores no document. Choosing a lot
        // completes it.
        ASSERT_EQ(conta("SELECT count(*) FROM documento"), escolhe ? 1 : 0)
            << ok.textos.join(QLatin1Char('|')).toStdString();
    }
    EXPECT_EQ(inteiro("SELECT id_produto_lote FROM produto_movimento WHERE pro_mov_tipo_movimento = 'S'"), a.lote);
    EXPECT_EQ(inteiro("SELECT id_local_produto FROM produto_movimento WHERE pro_mov_tipo_movimento = 'S'"), 1);
}

// A code is ambiguous when it finds two products or two lots; the same product and lot found in two stock places
// (or in the main lists of two companies) is one product and loads at once.
TEST_F(VendaRapidaTest, ACodeOfTwoLotsOrTwoProductsOpensTheSearchButTwoPlacesOfOneLotDoNot)
{
    const TProdutoTeste lotes = produto(QStringLiteral("DL1"), 1, 10.00, 5);
    outroLote(lotes, QStringLiteral("DL-2"), 3);
    const TProdutoTeste locais = produto(QStringLiteral("DP1"), 1, 10.00, 5);
    sql("INSERT INTO local_produto (id, id_empresa, loc_pro_nome_local) VALUES (3, 1, 'DEPOSITO')");
    const TProdutoTeste um = produto(QStringLiteral("DF1"), 1, 10.00, 5);
    const TProdutoTeste outro = produto(QStringLiteral("DF2"), 1, 10.00, 5);
    // Two products share one manufacturer's code, which the look-up also accepts, so that code
    // alone cannot decide between them.
    sql(QStringLiteral("UPDATE produto SET pro_codigo_fabricante = 'FAB-9' WHERE id IN (:a, :b)"),
        {P("a", um.id), P("b", outro.id)});
    // Guards the second case: with a single stock place in company 1 it would pass without testing
    // anything.
    ASSERT_GE(conta("SELECT count(*) FROM local_produto WHERE id_empresa = 1"), 2);

    QStringList pesquisas;
    // Replaces a service that the whole program shares. The fixture restores it in SetUp and
    // TearDown, which matters here because the function refers to a local list of this test.
    ServicosVenda().PesquisarProduto = [&](QWidget *, const QString &texto) -> std::optional<TProdutoPesquisado> {
        pesquisas << texto;
        return TProdutoPesquisado{QStringLiteral("DF2"), 0, 0}; // the clerk picks the second product
    };
    struct Caso
    {
        const char *nome, *codigo;
        bool ambiguo;
        QString carregado; // the code on the line afterwards
    };
    const Caso casos[] = {
        {"one product with two lots", "DL1", true, QStringLiteral("DF2")},
        {"one lot in two stock places", "DP1", false, QStringLiteral("DP1")},
        {"two products of one manufacturer code", "FAB-9", true, QStringLiteral("DF2")},
    };
    for (const Caso &c : casos)
    {
        SCOPED_TRACE(c.nome);
        TdfmVendaRapida w;
        w.show();
        pesquisas.clear();
        TRespostaAutomatica ok;
        // True in the ambiguous cases as well, because the search supplied a product. What is on
        // the line is then the product picked, DF2, and not the code that was typed.
        EXPECT_TRUE(w.LocalizaProduto(QString::fromLatin1(c.codigo)));
        EXPECT_EQ(ok.textos.contains(QStringLiteral("Exite mais de um produto/lote com este código!")), c.ambiguo)
            << ok.textos.join(QLatin1Char('|')).toStdString();
        if (c.ambiguo)
        {
            // Texts and titles are recorded in step, so the position of the message gives its
            // title even when other messages came before it.
            const int i = ok.textos.indexOf(QStringLiteral("Exite mais de um produto/lote com este código!"));
            ASSERT_GE(i, 0);
            EXPECT_EQ(ok.titulos[i], QStringLiteral("Selecionar somente um produto/lote!"));
        }
        EXPECT_EQ(pesquisas, c.ambiguo ? QStringList{QString::fromLatin1(c.codigo)} : QStringList())
            << "the search starts from the code";
        EXPECT_EQ(w.edProduto->text(), c.carregado);
        EXPECT_TRUE(w.getIncluiProduto());
    }
}

// The entry value shows in reais, and a typed value is read past its "R$ ".
TEST_F(VendaRapidaTest, TheEntryValueShowsInReaisAndTakesATypedValue)
{
    TdfmVendaRapida w;
    w.show();
    EXPECT_EQ(w.edValorEntrada->text(), QStringLiteral("R$ 0,00"));
    // Shown by hand, because a hidden field cannot take the focus and the keys would have no
    // effect on it.
    w.pnValorEntrada->setVisible(true);
    w.edValorEntrada->setFocus();
    w.edValorEntrada->selectAll();
    QTest::keyClicks(w.edValorEntrada, QStringLiteral("150,50"));
    EXPECT_DOUBLE_EQ(w.edValorEntrada->value(), 150.50);
    EXPECT_EQ(w.edValorEntrada->text(), QStringLiteral("R$ 150,50"));
}

// Enter in "Dias parcela:" generates the installments and the clerk goes on in them, on their first column.
TEST_F(VendaRapidaTest, GeneratedInstallmentsTakeTheFocusOnTheirFirstColumn)
{
    TdfmVendaRapida w;
    ASSERT_NO_FATAL_FAILURE(umItem(w));
    // QApplication::focusWidget() reports a widget of the active window. Without activation and a
    // round of events the focus checks below would see null.
    w.activateWindow();
    w.chkEntrada->setChecked(false);
    w.edParcelas->setValue(2);
    w.edDiasParc->setFocus();
    QApplication::processEvents();
    ASSERT_EQ(QApplication::focusWidget(), w.edDiasParc);
    QTest::keyClick(w.edDiasParc, Qt::Key_Return);
    ASSERT_EQ(w.grdParcelas->rowCount(), 2);
    EXPECT_EQ(QApplication::focusWidget(), w.grdParcelas);
    EXPECT_EQ(w.grdParcelas->currentRow(), 0);
    EXPECT_EQ(w.grdParcelas->currentColumn(), 0);

    // On to the payment type: its list opens; on to the due date: its edit opens.
    auto *tipo = qobject_cast<QComboBox *>(w.grdParcelas->cellWidget(0, 1));
    ASSERT_TRUE(tipo);
    // The arrow key moves the current cell to the combo box, which has to open its list by itself.
    QTest::keyClick(w.grdParcelas, Qt::Key_Right);
    QApplication::processEvents();
    EXPECT_EQ(w.grdParcelas->currentColumn(), 1);
    EXPECT_TRUE(tipo->view()->isVisible()) << "the payment types are listed";
    // An open list holds the keyboard, so it is closed and the focus given back to the grid before
    // the next cell is tried.
    tipo->hidePopup();
    w.grdParcelas->setFocus();
    w.grdParcelas->setCurrentCell(0, 2);
    QApplication::processEvents();
    // The editor of a cell is a line edit created inside the grid, so it is found as the widget
    // with the focus and then checked to belong to the grid.
    auto *editor = qobject_cast<QLineEdit *>(QApplication::focusWidget());
    ASSERT_TRUE(editor) << "the due date is being edited";
    EXPECT_TRUE(w.grdParcelas->isAncestorOf(editor));
    EXPECT_EQ(editor->text(), w.grdParcelas->item(0, 2)->text());
}

TEST_F(VendaRapidaTest, TheAnimalButtonShowsTheOnePropertyRegisterWithoutBlocking)
{
    TdfmVendaRapida w;
    w.resize(1366, 768);
    w.show();
    w.pcEncerrar->setCurrentIndex(3);
    w.grab().save(QStringLiteral("/tmp/shots-sales34b/venda_rapida_animal.png"));
    EXPECT_EQ(w.btnIncluirAnimal->toolTip(), QStringLiteral("Incluir Cliente..."));
    w.btnIncluirAnimal->click();
    ASSERT_TRUE(dfmPessoaCompleto_Prop);
    // Remembered so that the second click can be compared with it. The QPointer turns null if the
    // register is deleted in between.
    QPointer<TdfmPessoaCompleto_Prop> primeiro = dfmPessoaCompleto_Prop;
    EXPECT_TRUE(primeiro->isVisible());
    // No modal window is active, so the clerk can go on with the sale while the register is open.
    EXPECT_EQ(QApplication::activeModalWidget(), nullptr);
    primeiro->hide();
    w.btnIncluirAnimal->click();
    // Hiding does not destroy the register. The button shows the same one again instead of
    // creating a second.
    EXPECT_EQ(dfmPessoaCompleto_Prop, primeiro);
    EXPECT_TRUE(primeiro->isVisible());
    // The register is not tied to the life of the sale window on the stack, so the test deletes it
    // before later tests look for it.
    delete primeiro.data();
}

// Closing a window whose sale has items asks first: "Não" keeps the window and the sale, "Sim" discards them.
TEST_F(VendaRapidaTest, ASaleWithItemsIsNotClosedWithoutAQuestion)
{
    // Created with new, because a close that succeeds deletes the window. An object on the stack
    // would be destroyed twice.
    auto *w = new TdfmVendaRapida;
    QPointer<TdfmVendaRapida> p = w;
    w->show();
    produto(QStringLiteral("A1"), 1, 30.00, 10);
    ASSERT_TRUE(w->LocalizaProduto(QStringLiteral("A1")));
    w->btnIncluirClick();
    ASSERT_EQ(w->venda.itens.size(), 1);
    {
        TRespostaAutomatica mantem(mrNo);
        // close() returns false when the window refuses the close event, as it has to after the
        // answer No.
        EXPECT_FALSE(w->close());
        ASSERT_EQ(mantem.textos.size(), 1);
        EXPECT_TRUE(mantem.textos[0].contains(QStringLiteral("descartar a venda"))) << mantem.textos[0].toStdString();
    }
    // Carries out deletions that were put off until the event loop runs. The window must survive
    // this, which shows that the refused close had not asked for its deletion.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    ASSERT_TRUE(p);
    EXPECT_TRUE(w->isVisible());
    EXPECT_EQ(w->venda.itens.size(), 1);
    {
        TRespostaAutomatica descarta(mrYes);
        EXPECT_TRUE(w->close());
        EXPECT_EQ(descarta.textos.size(), 1);
    }
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    // After the Yes the same call really deletes the window, and the QPointer becomes null.
    EXPECT_FALSE(p);
}

// Work of a transaction open on the main connection is its owner's: closing the window neither commits it nor
// ends it, and the owner's rollback leaves nothing of it.
TEST_F(VendaRapidaTest, ClosingLeavesATransactionOfTheMainConnectionToItsOwner)
{
    auto *w = new TdfmVendaRapida;
    w->show();
    produto(QStringLiteral("A1"), 1, 30.00, 10);
    ASSERT_TRUE(w->LocalizaProduto(QStringLiteral("A1")));
    w->btnIncluirClick();
    {
        // Stands for another part of the program that has work open on the shared main connection
        // while the sale window is closed.
        TDBTransaction dono(*DM->unConn);
        DM->unConn->exec(QStringLiteral("UPDATE empresa SET emp_fantasia = 'NAO GRAVADA' WHERE id = 1"));
        const quint64 numero = DM->unConn->transactionNumber();
        QPointer<TdfmVendaRapida> p = w;
        TRespostaAutomatica descarta(mrYes);
        EXPECT_TRUE(w->close());
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        EXPECT_FALSE(p);
        EXPECT_TRUE(DM->unConn->inTransaction());
        // The same number means the same transaction. Being inside one would not be enough, as the
        // window could have ended the first and started another.
        EXPECT_EQ(DM->unConn->transactionNumber(), numero);
        // The admin connection is a separate one and sees committed data, so the old name shows
        // that the change is still pending.
        EXPECT_EQ(admin->exec(QStringLiteral("SELECT emp_fantasia FROM empresa WHERE id = 1")).rows[0][0].toString(),
                  QStringLiteral("LOJA UM"));
    }
    // The transaction was not committed, so the end of the block rolled it back. The old name is
    // still in the table.
    EXPECT_FALSE(DM->unConn->inTransaction());
    EXPECT_EQ(admin->exec(QStringLiteral("SELECT emp_fantasia FROM empresa WHERE id = 1")).rows[0][0].toString(),
              QStringLiteral("LOJA UM"));
}

// When the company comes from a document, the window chooses its entry and locks the list. A
// company that the user may not work in is refused and the list stays open.
TEST_F(VendaRapidaTest, ADocumentsCompanyChoosesAndLocksItsEntryOrIsRefused)
{
    parametro(52, 0, QStringLiteral("True"));
    // Company 3 gets no row in usuario_empresa for user 1, which is what makes it a company
    // without permission.
    sql("INSERT INTO empresa (id, emp_nome, emp_fantasia, emp_crt) VALUES (3, 'LOJA TRES LTDA', 'LOJA TRES', 1)");
    TdfmVendaRapida w;
    w.show();
    EXPECT_TRUE(w.SelecionaLocalEmpresa(2));
    // The entries hold the company's id in the role after UserRole, which has to be named when
    // reading it.
    EXPECT_EQ(w.cboLocalEmpresa->currentData(Qt::UserRole + 1).toInt(), 2);
    EXPECT_FALSE(w.cboLocalEmpresa->isEnabled());
    // A new sale takes the lock off, so the choice of one document does not carry over to the next
    // customer.
    w.NovaVenda();
    EXPECT_TRUE(w.cboLocalEmpresa->isEnabled());
    TRespostaAutomatica ok;
    EXPECT_FALSE(w.SelecionaLocalEmpresa(3));
    EXPECT_EQ(ok.textos,
              QStringList{QStringLiteral("Usuário: Administrador sem permissão na empresa: LOJA TRES LTDA")});
    EXPECT_EQ(w.cboLocalEmpresa->currentIndex(), 0);
    EXPECT_TRUE(w.cboLocalEmpresa->isEnabled());
}

TEST_F(VendaRapidaTest, TheWheelCannotTurnTheCompanyOfASaleWithItems)
{
    parametro(52, 0, QStringLiteral("True"));
    produto(QStringLiteral("A1"), 2, 30.00, 10);
    TdfmVendaRapida w;
    w.show();
    w.cboLocalEmpresa->setCurrentIndex(w.cboLocalEmpresa->findData(2));
    ASSERT_TRUE(w.LocalizaProduto(QStringLiteral("A1")));
    w.btnIncluirClick();
    ASSERT_EQ(w.venda.itens.size(), 1);
    const QPoint centro = w.cboLocalEmpresa->rect().center();
    // A turn of -120 is one notch of the wheel towards the user. The event is sent straight to the
    // combo box, which by Qt's default would step to another entry.
    QWheelEvent roda(centro, w.cboLocalEmpresa->mapToGlobal(centro), QPoint(), QPoint(0, -120), Qt::NoButton,
                     Qt::NoModifier, Qt::NoScrollPhase, false);
    QCoreApplication::sendEvent(w.cboLocalEmpresa, &roda);
    EXPECT_EQ(w.cboLocalEmpresa->currentData().toInt(), 2);
}

// Parameter 78: a scale label (13 digits beginning with 2) names the product by its code in characters 2 to 5 and
// the weighed amount in 8 to 12; the item goes in at once with the quantity that amount buys at the term price.
TEST_F(VendaRapidaTest, AScaleLabelAddsItsProductWithTheWeighedQuantity)
{
    vendeSemEstoque(produto(QStringLiteral("123"), 1, 30.00, 0)); // weighed goods sold without stock
    const TProdutoTeste fabricante = produto(QStringLiteral("900"), 1, 5.00, 10);
    sql(QStringLiteral("UPDATE produto SET pro_codigo_fabricante = 'FAB-9' WHERE id = :p"), {P("p", fabricante.id)});
    // "2" + code 0123 + "00" + amount 015.00 + check digit.
    const QString etiqueta = QStringLiteral("2012300015005");

    TRespostaAutomatica resposta;
    {
        TdfmVendaRapida w;
        w.show();
        EXPECT_FALSE(w.LocalizaProduto(etiqueta)) << "without the parameter a label is no code";
        EXPECT_TRUE(w.LocalizaProduto(QStringLiteral("FAB-9")));
    }
    parametro(78, 0, QStringLiteral("TRUE"));
    TdfmVendaRapida w;
    w.show();
    w.cboVendedor->setCurrentIndex(w.cboVendedor->findData(vendedor));
    // The look-up alone adds the item. There is no call to btnIncluirClick, as there is for an
    // ordinary code.
    ASSERT_TRUE(w.LocalizaProduto(etiqueta));
    ASSERT_EQ(w.venda.itens.size(), 1) << resposta.textos.join(QLatin1Char('|')).toStdString();
    EXPECT_EQ(w.venda.itens[0].pro_codigo, QStringLiteral("123"));
    // The amount in the label is 01500, read as 15.00. Divided by the price of 30.00 it gives 0.5,
    // and the line comes back to 15,00.
    EXPECT_DOUBLE_EQ(w.venda.itens[0].quantidade, 0.5) << "15.00 at 30.00";
    EXPECT_EQ(w.venda.itens[0].valor_unitario, Currency::fromText("30.00"));
    EXPECT_EQ(w.lblValorReceber->text(), QStringLiteral("15,00"));
    EXPECT_FALSE(resposta.textos.contains(
        QStringLiteral("Produto sem estoque, não será possível efetuar a venda deste produto!")))
        << "a shop weighing its goods sells without a stock warning";
    EXPECT_FALSE(w.LocalizaProduto(QStringLiteral("FAB-9"))) << "with scale labels the manufacturer's code finds none";
}

// The button beside the unit price offers the product's price lists; choosing one prices the line by it.
TEST_F(VendaRapidaTest, ThePriceListMenuOffersTheProductsListsAndPricesTheLine)
{
    const TProdutoTeste p = produto(QStringLiteral("A1"), 1, 30.00, 10);
    // A second list of company 1 with its own prices for the product (the price list window's rows).
    sql("INSERT INTO lista (id, id_empresa, lis_nome_lista, lis_ativo, lis_principal, lis_ordem) VALUES (9801, 1, "
        "'ATACADO', true, false, 2)");
    sql(QStringLiteral("INSERT INTO lista_produto (id_lista, id_produto, lis_pro_preco, lis_pro_preco_prazo) VALUES "
                       "(9801, :p, 24, 26)"),
        {P("p", p.id)});
    parametro(95, 0, QStringLiteral("Vista"));
    TRespostaAutomatica resposta;
    TdfmVendaRapida w;
    w.show();
    EXPECT_TRUE(w.mnListaPreco->actions().isEmpty()) << "no product, no lists";
    ASSERT_TRUE(w.LocalizaProduto(QStringLiteral("A1")));
    QStringList itens;
    for (const QAction *a : w.mnListaPreco->actions())
        itens << a->text();
    // One entry from list 1, which the fixture priced, and one from the list added above.
    ASSERT_EQ(itens.size(), 2) << itens.join(QLatin1Char('|')).toStdString();
    EXPECT_TRUE(itens.contains(QStringLiteral("ATACADO   Vista R$ 24,00  |  Prazo R$ 26,00")))
        << itens.join(QLatin1Char('|')).toStdString();
    for (QAction *a : w.mnListaPreco->actions())
        if (a->text().startsWith(QStringLiteral("ATACADO")))
            a->trigger();
    EXPECT_DOUBLE_EQ(w.edValorUnit->value(), 24.0) << "the cash price, by parameter 95";
    w.edQtde->setValue(2);
    w.btnIncluirClick();
    ASSERT_EQ(w.venda.itens.size(), 1);
    // The chosen list goes with the item, so the sale records by which list it was priced.
    EXPECT_EQ(w.venda.itens[0].id_lista, 9801);
    EXPECT_TRUE(w.mnListaPreco->actions().isEmpty()) << "the line cleared, its lists too";
}

TEST_F(VendaRapidaTest, TheClosingPagesShowTheTotalOfEachCompanyAndTheStatusButtonFollowsTheCustomer)
{
    // Company 2's main list first, so the product's own trigger gives it its row there.
    sql("INSERT INTO lista (id_empresa, lis_nome_lista, lis_principal) VALUES (2, 'PRINCIPAL 2', true)");
    const TProdutoTeste b = produto(QStringLiteral("B1"), 2, 10.00, 0);
    vendeSemEstoque(b);
    // The trigger may already have made this row. The NOT EXISTS avoids a second one, and the
    // update that follows sets the price whoever inserted it.
    sql(QStringLiteral("INSERT INTO lista_produto (id_lista, id_produto, lis_pro_preco, lis_pro_preco_prazo) SELECT "
                       "l.id, :p, 10, 10 FROM lista l WHERE l.id_empresa = 2 AND NOT EXISTS (SELECT 1 FROM "
                       "lista_produto x WHERE x.id_lista = l.id AND x.id_produto = :p)"),
        {P("p", b.id)});
    sql(QStringLiteral("UPDATE lista_produto SET lis_pro_preco = 10, lis_pro_preco_prazo = 10 WHERE id_produto = :p"),
        {P("p", b.id)});
    TdfmVendaRapida w;
    w.resize(1366, 768);
    ASSERT_NO_FATAL_FAILURE(umItem(w)); // 30,00 in company 1
    EXPECT_EQ(w.btnStatusCliente->toolTip(), QStringLiteral("Status do Cliente"));
    EXPECT_TRUE(w.btnStatusCliente->isEnabled()) << "the consumer was found";
    EXPECT_FALSE(w.btnStatusCliente->icon().isNull());
    ASSERT_TRUE(w.LocalizaProduto(QStringLiteral("B1"), b.lote, 2));
    w.edQtde->setValue(2);
    w.btnIncluirClick();
    ASSERT_EQ(w.venda.empresas.size(), 2);
    EXPECT_EQ(w.pnlEmpresaPagto->title(), QStringLiteral("..::| Total por empresa |::.."));
    EXPECT_FALSE(w.pnlEmpresaPagto->isVisible());

    // The panel appears when the focus enters the closing pages, so the window needs to be active
    // and the events processed before the check.
    w.activateWindow();
    w.edParcelas->setFocus();
    QApplication::processEvents();
    ASSERT_TRUE(w.pnlEmpresaPagto->isVisible()) << "the focus is inside the closing pages";
    ASSERT_EQ(w.grdTotalEmp->rowCount(), 2);
    EXPECT_EQ(w.grdTotalEmp->horizontalHeaderItem(0)->text(), QStringLiteral("Nome da empresa"));
    EXPECT_EQ(w.grdTotalEmp->horizontalHeaderItem(1)->text(), QStringLiteral("Valor total R$"));
    // Collected by company name, so the check does not depend on the order of the rows.
    QMap<QString, QString> totais;
    for (int r = 0; r < 2; ++r)
        totais.insert(w.grdTotalEmp->item(r, 0)->text(), w.grdTotalEmp->item(r, 1)->text());
    EXPECT_EQ(totais,
              (QMap<QString, QString>{
                  {valor(QStringLiteral("SELECT emp_nome FROM empresa WHERE id = 1")), QStringLiteral("30,00")},
                  {valor(QStringLiteral("SELECT emp_nome FROM empresa WHERE id = 2")), QStringLiteral("20,00")}}))
        << "1 x 30,00 and 2 x 10,00";
    w.grab().save(QStringLiteral("/tmp/venda_rapida_total_empresa.png"));

    w.edProduto->setFocus();
    QApplication::processEvents();
    EXPECT_FALSE(w.pnlEmpresaPagto->isVisible()) << "the focus left the closing pages";

    TRespostaAutomatica ok;
    // No address has this id. The message it causes is answered by the object above, and the
    // button loses both its use and its picture.
    EXPECT_FALSE(w.LocalizaCliente(987654));
    EXPECT_FALSE(w.btnStatusCliente->isEnabled()) << "no customer found";
    EXPECT_TRUE(w.btnStatusCliente->icon().isNull());
}

// A failed look-up must not leave the former customer on the sale. All four fields are emptied,
// and the message names the address that was asked for.
TEST_F(VendaRapidaTest, AnAddressWithoutCustomerEmptiesTheCustomerAndTellsWhichAddress)
{
    TParametro().gravarChave(QStringLiteral("Suporte"), QStringLiteral("Telefone"), QStringLiteral("(11) 4000-1234"));
    sql(QStringLiteral("UPDATE pessoa SET pes_cpf = '52998224725' WHERE id = :p"), {P("p", cliente)});
    const int bloqueado = inteiro("INSERT INTO pessoa (pes_nome, pes_tipo_pessoa, pes_bloqueado) VALUES "
                                  "('BLOQUEADO', 'F', true) RETURNING id");
    const int enderecoBloqueado = inteiro(QStringLiteral("INSERT INTO pessoa_endereco (id_pessoa, "
                                                         "id_ti_tipo_endereco, pes_end_ativo) VALUES (:p, 2001, "
                                                         "true) RETURNING id"),
                                          {P("p", bloqueado)});
    TdfmVendaRapida w;
    w.show();
    const QString naoExiste = QStringLiteral("Não existe um cliente cadastrado com o Código do endereço: %1.\n"
                                             "Tente outro código!");
    struct Caso
    {
        int endereco;
        QStringList textos;
    };
    // A blocked customer is told in the same words as one that does not exist. Address 0 is a case
    // of its own: it first gives an error with the support telephone from the settings, then the
    // usual message.
    const Caso casos[] = {
        {987654, {naoExiste.arg(987654)}},
        {enderecoBloqueado, {naoExiste.arg(enderecoBloqueado)}},
        {0, {QStringLiteral("ERRO ENCONTRADO PESSOA ENDERECO LIGAR PARA O SUPORTE (11) 4000-1234"), naoExiste.arg(0)}},
    };
    for (const Caso &c : casos)
    {
        SCOPED_TRACE(c.endereco);
        // Each case starts with a customer loaded, so the empty fields afterwards are the work of
        // the failed look-up.
        ASSERT_TRUE(w.LocalizaCliente(enderecoCliente));
        ASSERT_EQ(w.edDocCli->text(), QStringLiteral("52998224725"));
        TRespostaAutomatica ok;
        EXPECT_FALSE(w.LocalizaCliente(c.endereco));
        EXPECT_EQ(ok.textos, c.textos);
        // The last title is taken because address 0 gives two messages, and the customer message
        // is the second.
        EXPECT_EQ(ok.titulos.last(), QStringLiteral("Cliente não localizado!"));
        EXPECT_TRUE(w.edCodCli->text().isEmpty());
        EXPECT_EQ(w.idEnderecoCliente, 0);
        EXPECT_TRUE(w.edNomeCliente->text().isEmpty());
        EXPECT_TRUE(w.edDocCli->text().isEmpty());
    }
}

// The customer has an unused credit and a receivable two days overdue, so both panels open at once
// and each has to close on its own.
TEST_F(VendaRapidaTest, TheCreditAndOverduePanelsShowTheirFiguresAndCloseByTheirButtons)
{
    sql(QStringLiteral("INSERT INTO pessoa_credito (id_pessoa, id_empresa, pes_cre_tipo, pes_cre_valor) VALUES "
                       "(:p, 1, 'C', 1234.5)"),
        {P("p", cliente)});
    sql(QStringLiteral("INSERT INTO receber (id_empresa, id_pessoa, id_regra_contabil, rec_valor, rec_emissao, "
                       "rec_vencimento) VALUES (1, :p, 101, 80, CURRENT_DATE, CURRENT_DATE - 2)"),
        {P("p", cliente)});
    TdfmVendaRapida w;
    w.resize(1366, 768);
    w.show();
    ASSERT_TRUE(w.LocalizaCliente(enderecoCliente));
    EXPECT_TRUE(w.lblHaver->isVisible());
    EXPECT_EQ(w.lblHaver->text(), QStringLiteral("Haver\nR$ 1.234,50"));
    // The credit is also kept as a figure beside the label, so that it can still be used once the
    // panel is closed.
    EXPECT_EQ(w.HaverDisponivel, Currency::fromText("1234.50"));
    ASSERT_TRUE(w.pnlAtraso->isVisible());
    ASSERT_TRUE(w.tmrAtraso->isActive());
    w.grab().save(QStringLiteral("/tmp/venda_rapida_paineis_cliente.png"));
    w.btnFechaHaver->click();
    EXPECT_FALSE(w.lblHaver->isVisible());
    EXPECT_EQ(w.HaverDisponivel, Currency::fromText("1234.50")) << "closing the panel keeps the credit";
    EXPECT_TRUE(w.pnlAtraso->isVisible());
    w.btnFechaAtraso->click();
    EXPECT_FALSE(w.pnlAtraso->isVisible());
    EXPECT_FALSE(w.tmrAtraso->isActive()) << "the blinking stops with the panel";
}

TEST_F(VendaRapidaTest, ANegativeFigureOnTheEntryLineIsToldAndTheFocusGoesBack)
{
    parametro(PAR_VENDAS_VENDA_RAPIDA_ALTERAR_O_VALOR_UNITARIO, 0, QStringLiteral("TRUE"));
    parametro(PAR_VENDAS_VENDA_RAPIDA_HABILITAR_O_CAMPO_DESCONTO, 0, QStringLiteral("FALSE"));
    produto(QStringLiteral("A1"), 1, 30.00, 10);
    TdfmVendaRapida w;
    w.show();
    w.activateWindow();
    QApplication::processEvents();
    struct Caso
    {
        const char *nome;
        QDoubleSpinBox *campo;
        QString mensagem;
        double depois; // the field's value once told
    };
    // The cases refer to fields of the window, so they are built after it. Quantity and price keep
    // the -2 for the clerk to correct, while a negative discount goes back to 0.
    const Caso casos[] = {
        {"quantity", w.edQtde,
         QStringLiteral("Atenção! Não é permitido utilizar valor negativo para o campo quantidade."), -2},
        {"unit price", w.edValorUnit,
         QStringLiteral("Atenção! Não é permitido utilizar valor negativo para o campo Valor unitário."), -2},
        {"discount", w.edDesconto,
         QStringLiteral("Atenção! Não é permitido utilizar valor negativo para o campo Desconto."), 0},
    };
    for (const Caso &c : casos)
    {
        SCOPED_TRACE(c.nome);
        ASSERT_TRUE(w.LocalizaProduto(QStringLiteral("A1")));
        w.edQtde->setValue(2);
        // The message box of the case before took the window's activation with it.
        w.activateWindow();
        c.campo->setFocus();
        QApplication::processEvents();
        ASSERT_EQ(QApplication::focusWidget(), c.campo);
        c.campo->setValue(-2);
        TRespostaAutomatica ok;
        // Moving the focus to another field is what triggers the check. The message is shown and
        // the focus returns while the events are processed.
        w.edProduto->setFocus();
        QApplication::processEvents();
        EXPECT_EQ(ok.textos, QStringList{c.mensagem});
        EXPECT_EQ(w.focusWidget(), c.campo) << "the focus goes back to the field";
        EXPECT_EQ(c.campo->value(), c.depois);
        // With the discount back at 0 the line is worth 2 x 30,00 = 60,00. With a negative
        // quantity or price the total is shown as 0,00 and not as a negative amount.
        EXPECT_EQ(w.edTotal->text(), c.campo == w.edDesconto ? QStringLiteral("60,00") : QStringLiteral("0,00"));
        // F6 straight from the field adds nothing while the figure is negative.
        if (c.campo != w.edDesconto)
        {
            w.btnIncluirClick();
            EXPECT_TRUE(w.venda.itens.isEmpty());
            // One message from leaving the field and one from trying to add the line, both caught
            // by the same object.
            EXPECT_EQ(ok.textos.size(), 2);
        }
        w.LimpaCampos(false);
    }
    // Leaving the discount empty makes it no discount.
    ASSERT_TRUE(w.LocalizaProduto(QStringLiteral("A1")));
    w.activateWindow();
    w.edDesconto->setFocus();
    QApplication::processEvents();
    w.edDesconto->setValue(5);
    // Clears the text inside the spin box while its value is still 5. By default Qt puts the
    // previous value back when such a field is left empty, and here it has to become 0.
    w.edDesconto->findChild<QLineEdit *>()->clear();
    TRespostaAutomatica nada;
    w.edProduto->setFocus();
    QApplication::processEvents();
    EXPECT_TRUE(nada.textos.isEmpty());
    EXPECT_EQ(w.edDesconto->value(), 0);
    EXPECT_EQ(w.edTotal->text(), QStringLiteral("30,00"));
    // Switching the discount mode starts over from a sound discount and puts the focus there.
    w.edDesconto->setValue(-4);
    w.btnDescPorc->click();
    QApplication::processEvents();
    EXPECT_EQ(w.edDesconto->value(), 0);
    EXPECT_EQ(w.focusWidget(), w.edDesconto);
    EXPECT_EQ(w.edTotal->text(), QStringLiteral("30,00"));
}

// Opening the customer search and giving up is taken as choosing nobody, so the consumer loaded at
// the start is removed too.
TEST_F(VendaRapidaTest, AGivenUpCustomerSearchLeavesTheSaleWithoutCustomerAndAChoiceLoadsIt)
{
    TdfmVendaRapida w;
    w.show();
    ASSERT_EQ(w.idEnderecoCliente, 1);
    {
        TRespostaModal<TdfmPesquisarPessoa> desiste([](TdfmPesquisarPessoa *d) { d->reject(); });
        w.PesquisarCliente();
        EXPECT_EQ(desiste.vistas, 1);
    }
    EXPECT_TRUE(w.edCodCli->text().isEmpty());
    EXPECT_EQ(w.idEnderecoCliente, 0);
    EXPECT_TRUE(w.edNomeCliente->text().isEmpty());
    {
        TRespostaModal<TdfmPesquisarPessoa> escolhe([&](TdfmPesquisarPessoa *d) {
            // The dialog hands over its choice as the id of an address in this field. It is set
            // before accept(), after which the window reads it.
            d->CodigoEndereco = enderecoCliente;
            d->accept();
        });
        w.PesquisarCliente();
        EXPECT_EQ(escolhe.vistas, 1);
    }
    EXPECT_EQ(w.idEnderecoCliente, enderecoCliente);
    EXPECT_EQ(w.edNomeCliente->text(), QStringLiteral("CLIENTE DA LOJA"));
}

// A typed description is looked up when the field is left. An exact match loads the product, and
// anything else opens the search with the text typed.
TEST_F(VendaRapidaTest, LeavingATypedDescriptionFindsItsProductOrOpensTheSearch)
{
    produto(QStringLiteral("D1"), 1, 7.00, 10);
    QStringList pesquisas;
    // Records what the search was opened with and returns nothing, as if the clerk had closed it
    // without a choice.
    ServicosVenda().PesquisarProduto = [&](QWidget *, const QString &texto) -> std::optional<TProdutoPesquisado> {
        pesquisas << texto;
        return std::nullopt;
    };
    TdfmVendaRapida w;
    w.show();
    w.activateWindow();
    struct Caso
    {
        const char *nome;
        const char *digitado; // nullptr: the look-up's description, untouched
        QString codigo;       // on the line afterwards
        QStringList pesquisas;
    };
    const Caso casos[] = {
        {"the exact description, case aside", "produto d1", QStringLiteral("D1"), {}},
        {"no such description", "PRODUTO QUALQUER", QStringLiteral("X9"), {QStringLiteral("PRODUTO QUALQUER")}},
        {"erased", "", QString(), {}},
        {"shown by the look-up, not typed", nullptr, QStringLiteral("D1"), {}},
    };
    for (const Caso &c : casos)
    {
        SCOPED_TRACE(c.nome);
        pesquisas.clear();
        w.LimpaCampos(false);
        if (c.digitado)
        {
            // A code that no product has. Afterwards it tells the outcomes apart: replaced by D1
            // when the product is found, kept when the search is given up, gone when the
            // description is erased.
            w.edProduto->setText(QStringLiteral("X9"));
            w.edDescProduto->setFocus();
            w.edDescProduto->setText(QStringLiteral("?"));
            w.edDescProduto->selectAll();
            // Qt tells text entered by keys from text set in code. Deleting the mark with a key
            // counts as typing, which the erased case needs because it sends no further keys.
            QTest::keyClick(w.edDescProduto, Qt::Key_Backspace);
            QTest::keyClicks(w.edDescProduto, QString::fromUtf8(c.digitado));
        }
        else
            ASSERT_TRUE(w.LocalizaProduto(QStringLiteral("D1")));
        TRespostaAutomatica ok;
        // Called directly and not through a change of focus. For the description shown by the
        // look-up itself it must do nothing, as the empty list of searches checks.
        w.edDescProdutoExit();
        EXPECT_EQ(w.edProduto->text(), c.codigo);
        EXPECT_EQ(pesquisas, c.pesquisas);
        EXPECT_TRUE(ok.textos.isEmpty()) << ok.textos.join('|').toStdString();
    }
    // The product found by its description is on the line with its price.
    w.LimpaCampos(false);
    w.edDescProduto->setFocus();
    QTest::keyClicks(w.edDescProduto, QStringLiteral("Produto D1"));
    w.edDescProdutoExit();
    EXPECT_EQ(w.edDescProduto->text(), QStringLiteral("PRODUTO D1"));
    EXPECT_EQ(w.edValorUnit->value(), 7.0);
    EXPECT_EQ(w.edTotal->text(), QStringLiteral("7,00"));
}

// With items in the sale and nothing on the entry line, going to the quantity means the clerk is
// done adding, and the focus jumps to the payment.
TEST_F(VendaRapidaTest, TheQuantityReachedWithAnEmptyLineHandsOverToThePaymentCompany)
{
    TdfmVendaRapida w;
    w.activateWindow();
    // No item yet: the quantity is just entered.
    w.show();
    w.activateWindow();
    w.edQtde->setFocus();
    QApplication::processEvents();
    EXPECT_EQ(QApplication::focusWidget(), w.edQtde);
    ASSERT_NO_FATAL_FAILURE(umItem(w));
    w.activateWindow();
    // Set to another page first, so that the return to page 0 is seen to be the work of the jump.
    w.pcEncerrar->setCurrentIndex(1);
    for (QWidget *campo : {static_cast<QWidget *>(w.edQtde), static_cast<QWidget *>(w.edQtdeEstoque)})
    {
        // The focus is moved away before each field, because setting it on a widget that already
        // has it causes no event.
        w.edProduto->setFocus();
        QApplication::processEvents();
        campo->setFocus();
        QApplication::processEvents();
        EXPECT_EQ(QApplication::focusWidget(), w.cboEmpresa);
        EXPECT_EQ(w.pcEncerrar->currentIndex(), 0) << "the page \"Fechamento\"";
        EXPECT_EQ(w.cboEmpresa->currentData().toInt(), 1);
    }
    // A product on the line keeps the quantity.
    ASSERT_TRUE(w.LocalizaProduto(QStringLiteral("A1")));
    w.edQtde->setFocus();
    QApplication::processEvents();
    EXPECT_EQ(QApplication::focusWidget(), w.edQtde);
}

TEST_F(VendaRapidaTest, LeavingTheCodeEmptyDropsTheListsAndAScaleLabelLeftThereBringsTheFocusBack)
{
    produto(QStringLiteral("A1"), 1, 30.00, 10);
    vendeSemEstoque(produto(QStringLiteral("123"), 1, 30.00, 0));
    TRespostaAutomatica resposta;
    {
        TdfmVendaRapida w;
        w.show();
        ASSERT_TRUE(w.LocalizaProduto(QStringLiteral("A1")));
        ASSERT_FALSE(w.mnListaPreco->actions().isEmpty());
        w.edProduto->clear();
        // Emitted by hand in place of leaving the field. With the code empty, the price lists of
        // the former product must not stay on offer.
        emit w.edProduto->editingFinished();
        EXPECT_TRUE(w.mnListaPreco->actions().isEmpty()) << "no code, no lists";
    }
    parametro(78, 0, QStringLiteral("TRUE"));
    TdfmVendaRapida w;
    w.show();
    w.activateWindow();
    w.cboVendedor->setCurrentIndex(w.cboVendedor->findData(vendedor));
    w.edProduto->setFocus();
    QApplication::processEvents();
    w.edProduto->setText(QStringLiteral("2012300015005"));
    emit w.edProduto->editingFinished();
    QApplication::processEvents();
    // The label is taken when the field is finished, and the item goes in without a further key.
    // The code field is then empty and ready for the next label.
    ASSERT_EQ(w.venda.itens.size(), 1) << resposta.textos.join(QLatin1Char('|')).toStdString();
    EXPECT_TRUE(w.edProduto->text().isEmpty());
    EXPECT_EQ(w.focusWidget(), w.edProduto) << "the next label goes straight to the code";
}

// The per-company totals shown while the closing pages have the focus leave the items in view, and an empty sale
// shows none; the fiscal boxes greyed by the company's parameters say which one offers them, and a parameter ticked
// while the window is open counts from the next sale.
TEST_F(VendaRapidaTest, TheCompanyTotalsLeaveTheItemsInViewAndTheFiscalBoxesSayWhichParameterOffersThem)
{
    TdfmVendaRapida w;
    w.resize(1366, 768);
    ASSERT_NO_FATAL_FAILURE(umItem(w));
    w.activateWindow();
    w.edParcelas->setFocus();
    QApplication::processEvents();
    ASSERT_TRUE(w.pnlEmpresaPagto->isVisible());
    // The grid lies inside other widgets, so its position is converted to the coordinates of the
    // window before it is compared with the panel's.
    const QRect itens(w.grdProdutos->mapTo(&w, QPoint(0, 0)), w.grdProdutos->size());
    EXPECT_FALSE(w.pnlEmpresaPagto->geometry().intersects(itens)) << "the items grid stays in view";
    EXPECT_TRUE(w.rect().contains(w.pnlEmpresaPagto->geometry()));
    QDir().mkpath(QStringLiteral("/tmp/cad106"));
    w.grab().save(QStringLiteral("/tmp/cad106/venda_rapida_total_empresa.png"));

    // Neither parameter has been set in this test, so both boxes are disabled and their hints name
    // the parameter to tick.
    EXPECT_FALSE(w.chkNFCe->isEnabled());
    EXPECT_EQ(w.chkNFCe->toolTip(), QStringLiteral("A NFC-e não é emitida por esta empresa: marque o parâmetro 57 "
                                                   "(FISCAL / NFCE / EMITE NFCE) da empresa em Configurações > "
                                                   "Parâmetros do Sistema."));
    EXPECT_EQ(w.chkNFe->toolTip(), QStringLiteral("A NF-e não é emitida por esta empresa: marque o parâmetro 56 "
                                                  "(FISCAL / NFE / EMITE NFE) da empresa em Configurações > "
                                                  "Parâmetros do Sistema."));
    parametro(57, 1, QStringLiteral("TRUE"));

    w.edProduto->setFocus();
    QApplication::processEvents();
    // Parameter 57 was changed while the window was open. Starting a new sale is the point at
    // which the window reads it again; parameter 56 is unchanged and its box stays disabled.
    w.NovaVenda();
    w.edParcelas->setFocus();
    QApplication::processEvents();
    EXPECT_FALSE(w.pnlEmpresaPagto->isVisible()) << "an empty sale has no company to total";
    EXPECT_TRUE(w.chkNFCe->isEnabled()) << "read again for the new sale";
    EXPECT_FALSE(w.chkNFe->isEnabled());
    w.grab().save(QStringLiteral("/tmp/cad106/venda_rapida_vazia.png"));
}

// What the payment grid takes from a typed due date, value and cheque date, and what it tells.
TEST_F(VendaRapidaTest, ThePaymentGridClearsAnEmptyMaskRefusesANonDateAndMovesAPastDueDateToToday)
{
    TdfmVendaRapida w;
    ASSERT_NO_FATAL_FAILURE(umItem(w));
    w.edParcelas->setValue(1);
    w.chkEntrada->setChecked(false);
    w.gerarParcelas();
    ASSERT_EQ(w.venda.parcelas.size(), 1);
    // Today is taken from the server and not from this machine, as the past due date is expected
    // to move to the server's date.
    const QDate hoje = QDate::fromString(valor(QStringLiteral("SELECT CURRENT_DATE::text")), Qt::ISODate);
    const QDate gerado = w.venda.parcelas[0].Vencimento;
    ASSERT_TRUE(gerado.isValid());
    struct Caso
    {
        const char *texto;
        QDate esperado;
        const char *mensagem; // empty: none
    };
    // The order of the cases matters: the date that does not exist comes first, because it has to
    // leave the generated due date in place, and the later cases replace that date.
    const Caso casos[] = {
        {"31/02/2031", gerado, "Data inválida!"}, // no date: the field keeps its value
        {"  /  /    ", QDate(), ""},              // the mask left blank empties it
        {"01/01/2000", hoje, "Atenção! Não é permitido utilizar vencimento retroativo."},
        {"15/03/2031", QDate(2031, 3, 15), ""},
    };
    for (const Caso &c : casos)
    {
        SCOPED_TRACE(c.texto);
        TRespostaAutomatica ok;
        // Changing the text of a cell sends the same signal as an edit by the clerk, so the checks
        // of the grid run and the payment in the sale is updated at once.
        w.grdParcelas->item(0, 2)->setText(QString::fromLatin1(c.texto));
        EXPECT_EQ(w.venda.parcelas[0].Vencimento, c.esperado);
        EXPECT_EQ(ok.textos.join(QLatin1Char('|')), QString::fromUtf8(c.mensagem));
    }
    {
        // A cheque date has no rule against the past; a negative value becomes 0.
        TRespostaAutomatica ok;
        // Column 10 is the cheque's issue date. The same day in the past that was refused as a due
        // date is accepted here.
        w.grdParcelas->item(0, 10)->setText(QStringLiteral("01/01/2000"));
        EXPECT_EQ(w.venda.parcelas[0].chq_emissao, QDate(2000, 1, 1));
        EXPECT_TRUE(ok.textos.isEmpty()) << ok.textos.join(QLatin1Char('|')).toStdString();
        w.grdParcelas->item(0, 3)->setText(QStringLiteral("-5,00"));
        EXPECT_EQ(w.venda.parcelas[0].Valor, Currency());
        // value(0) gives an empty text when there was no message, so a missing one fails the
        // comparison and does not read past the end of the list.
        EXPECT_EQ(ok.textos.value(0),
                  QStringLiteral("Atenção! Não é permitido utilizar valor negativo para o campo Valor."));
    }
}

// Enter on the instalment controls moves on; a letter typed on a fiscal box moves on while the blank ticks it.
TEST_F(VendaRapidaTest, EnterOnTheInstalmentControlsAndALetterOnTheFiscalBoxesMoveOn)
{
    TdfmVendaRapida w;
    ASSERT_NO_FATAL_FAILURE(umItem(w));
    w.pcEncerrar->setCurrentIndex(0);
    w.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&w));
    for (QWidget *c : std::initializer_list<QWidget *>{w.edParcelas, w.chkEntrada})
    {
        c->setFocus();
        QApplication::processEvents();
        ASSERT_EQ(QApplication::focusWidget(), c);
        QTest::keyClick(c, Qt::Key_Return);
        EXPECT_NE(QApplication::focusWidget(), c);
        // The focus has to land on another control. Being on none at all would also satisfy the
        // check before this one.
        EXPECT_NE(QApplication::focusWidget(), nullptr);
    }
    const bool entrada = w.chkEntrada->isChecked();
    EXPECT_TRUE(entrada) << "Enter does not tick or untick";
    // Both boxes are enabled by hand, as no parameter offers them in this test and a disabled box
    // takes neither focus nor keys.
    w.chkNFCe->setEnabled(true);
    w.chkNFe->setEnabled(true);
    w.chkNFe->setChecked(true);
    w.chkNFCe->setFocus();
    QApplication::processEvents();
    QTest::keyClick(w.chkNFCe, Qt::Key_Space);
    EXPECT_TRUE(w.chkNFCe->isChecked());
    EXPECT_FALSE(w.chkNFe->isChecked()) << "ticking one kind unticks the other";
    ASSERT_EQ(QApplication::focusWidget(), w.chkNFCe);
    QTest::keyClick(w.chkNFCe, Qt::Key_A);
    EXPECT_NE(QApplication::focusWidget(), w.chkNFCe);
    // The letter moved the focus but left the tick as the blank had set it.
    EXPECT_TRUE(w.chkNFCe->isChecked());
}

// The fiscal documents follow the customer: never an NF-e for the consumer, an NFC-e only for a main address in
// the company's state; with parameter 144 a customer without a linked seller leaves the seller empty.
TEST_F(VendaRapidaTest, TheCustomerDecidesWhichFiscalDocumentsTheSaleMayAskFor)
{
    parametro(56, 1, QStringLiteral("TRUE"));
    parametro(57, 1, QStringLiteral("TRUE"));
    const int cidade = inteiro("SELECT id_cidade FROM pessoa_endereco WHERE id = 1");
    // Company and customer get the city of the consumer's address, so all three are in one state
    // and the state rule does not stand in the way of the first cases.
    sql(QStringLiteral("UPDATE empresa SET id_cidade = %1 WHERE id = 1").arg(cidade));
    sql(QStringLiteral("UPDATE pessoa_endereco SET id_cidade = %1 WHERE id = %2").arg(cidade).arg(enderecoCliente));
    // A second address of the same customer in the same city, with type 2002 and not 2001. The
    // type of the address is thus the one thing that can refuse the NFC-e.
    const int entrega = inteiro(QStringLiteral("INSERT INTO pessoa_endereco (id_pessoa, id_ti_tipo_endereco, "
                                               "id_cidade, pes_end_ativo) VALUES (%1, 2002, %2, true) RETURNING id")
                                    .arg(cliente)
                                    .arg(cidade));
    TdfmVendaRapida w;
    ASSERT_NO_FATAL_FAILURE(umItem(w)); // the consumer
    EXPECT_FALSE(w.chkNFe->isEnabled()) << "the consumer never asks for an NF-e";
    EXPECT_TRUE(w.chkNFCe->isEnabled());
    struct Caso
    {
        int endereco;
        bool nfce;
    };
    for (const Caso &c : {Caso{enderecoCliente, true}, Caso{entrega, false}})
    {
        SCOPED_TRACE(c.endereco);
        // Enabled and ticked before each look-up, so that an empty box afterwards was unticked by
        // the look-up and not left over from the case before.
        w.chkNFCe->setEnabled(true);
        w.chkNFCe->setChecked(true);
        ASSERT_TRUE(w.LocalizaCliente(c.endereco));
        EXPECT_TRUE(w.chkNFe->isEnabled());
        EXPECT_EQ(w.chkNFCe->isEnabled(), c.nfce);
        EXPECT_EQ(w.chkNFCe->isChecked(), c.nfce) << "a refused kind is unticked";
    }
    // Another state for the company: no NFC-e for the customer's main address either.
    sql("UPDATE empresa SET id_cidade = (SELECT min(id) FROM cidade WHERE id_uf <> (SELECT id_uf FROM cidade WHERE id "
        "= (SELECT id_cidade FROM pessoa_endereco WHERE id = 1))) WHERE id = 1");
    // The address is the main one again, and it is the company that has moved to a city of another
    // state, so the refusal now comes from the state alone.
    ASSERT_TRUE(w.LocalizaCliente(enderecoCliente));
    EXPECT_FALSE(w.chkNFCe->isEnabled());

    parametro(144, 1, QStringLiteral("TRUE"));
    // A seller is chosen by hand first and the choice confirmed, so the empty list at the end can
    // come from the look-up under parameter 144.
    w.cboVendedor->setCurrentIndex(w.cboVendedor->findData(vendedor));
    ASSERT_GE(w.cboVendedor->currentIndex(), 0);
    ASSERT_TRUE(w.LocalizaCliente(enderecoCliente));
    EXPECT_EQ(w.cboVendedor->currentIndex(), -1) << "no seller linked to the customer";
}
