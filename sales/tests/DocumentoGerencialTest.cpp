// Document maintenance on documents saved by the counter sale: the seller lock and permission 207, the period
// filter, the pop-up and fiscal-document states, the print permission by emission day, cloning and quote editing
// into the counter-sale window, and the fiscal document's calls.
#include "core/uRotinas.h"
#include "core/unDM.h"
#include "core/unDmRelatorios.h"
#include "core/unEmail.h"
#include "core/unPesquisar.h"
#include "sales/tests/TesteVenda.h"
#include "sales/uAcoesDocumento.h"
#include "sales/uDocumentoGerencial.h"
#include "sales/unDocumentoGerencial.h"
#include "sales/unRelatoriosVenda.h"
#include "sales/unVendaRapida.h"
#include "testing/RespostaAutomatica.h"

#include <QTest>
#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QDir>
#include <QFile>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QProcess>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTableView>

#include <gtest/gtest.h>

// Saves real sales through TGravaVenda, then drives the document maintenance window by calling its
// handlers and reading its query and widgets. Dialogs are answered by TRespostaAutomatica, which
// also collects their texts, so it has to exist before the step that asks. The opener of the
// counter-sale window, the report display and the fiscal services are replaceable functions, which
// the tests swap for their own to watch the calls. Permissions and parameters are written to the
// database before the window or function that depends on them runs. A few tests skip the window
// and call the functions behind it.
class DocumentoGerencialTest : public TTesteVenda
{
protected:
    void SetUp() override
    {
        // The base set-up may skip or fail the test, but that only returns from the base method.
        // Without the check below, the inserts would run against a fixture that is not ready.
        TTesteVenda::SetUp();
        if (IsSkipped() || HasFatalFailure())
            return;
        outro = inteiro("INSERT INTO pessoa (pes_nome, pes_tipo_pessoa, pes_vendedor, pes_funcionario) VALUES "
                        "('OUTRO VENDEDOR', 'F', true, true) RETURNING id");
        x = produto(QStringLiteral("P-X"), 1, 10.00, 100);
    }
    // The opener is a static member shared by all tests, and the one set by vendaDoTeste holds
    // this fixture's address. It must be put back before the fixture goes away.
    void TearDown() override
    {
        if (venda_)
            venda_->deleteLater();
        TdfmDocumentoGerencial::abreVenda = abreAnterior;
        TTesteVenda::TearDown();
    }
    // The value is text because some permissions are a list of words and not just TRUE. The row is
    // built from the permissao table, so an id that does not exist there grants nothing and raises
    // no error.
    void concede(int usuario, int permissao, const char *valor = "TRUE")
    {
        // A general permission is held without a company.
        sql(QStringLiteral("INSERT INTO usuario_permissao (id_usuario, id_permissao, id_empresa, usu_per_valor) SELECT "
                           ":u, id, CASE WHEN per_geral THEN NULL ELSE 1 END, :v FROM permissao WHERE id = :p"),
            {P("u", usuario), P("p", permissao), P("v", QString::fromUtf8(valor))});
    }
    // A saved document of `operacao` by `idVendedor`: `quantidade` of P-X at `unitario`, paid in cash.
    int documento(int idVendedor, int operacao = 1, double quantidade = 1, double unitario = 10.00)
    {
        // Each call starts from an empty sale, so items of an earlier call do not pile up. The
        // header cab is not reset: what a test sets in it beforehand, such as the plate or the
        // nfce flag, goes into the document, while seller and operation are overwritten.
        venda = TVenda();
        clienteDaVenda();
        cab.idVendedor = idVendedor;
        cab.idOperacao = operacao;
        venda.itens = {item(x, quantidade, unitario)};
        const Currency total = ValorLinha(quantidade, Currency::fromDouble(unitario));
        // A single instalment for exactly the line total, for example 3 x 11.00 = 33.00, so the
        // payment covers the sale.
        venda.parcelas = {pagamento(1, 1, total.toText(2).c_str())};
        TGravaVenda g(venda, cab);
        // An empty result means the sale was saved. EXPECT is used because ASSERT cannot stand in
        // a function that returns a value.
        EXPECT_FALSE(grava(g).has_value());
        // Takes the newest document as the one just saved, which holds as long as nothing else
        // inserts documents meanwhile.
        return inteiro("SELECT max(id) FROM documento");
    }
    // User 2, not a master user, working in company 1: the seller `vendedor`, or with `semPessoa` nobody.
    void entraVendedor(bool semPessoa = false)
    {
        // The person is put into the SQL text itself, so that the word NULL can stand there
        // unquoted when the user has nobody behind him.
        sql(QStringLiteral("INSERT INTO usuario (id, id_pessoa, usr_nome, usr_login, usr_senha, usr_master) VALUES (2, "
                           "%1, 'JOAO VENDEDOR', 'joao', 'x', false)")
                .arg(semPessoa ? QStringLiteral("NULL") : QString::number(vendedor)));
        sql("INSERT INTO usuario_empresa (id_usuario, id_empresa, usu_emp_padrao) VALUES (2, 1, true)");
        // Comes after the inserts, because the user and his company link must exist when he
        // becomes the current user. Tests grant his permissions after this call.
        dm->ConfiguraUser(2, QStringLiteral("joao"));
    }
    // The window as the menu leaves it: created and shown.
    TdfmDocumentoGerencial *janela()
    {
        auto *w = new TdfmDocumentoGerencial(nullptr);
        w->show();
        return w;
    }
    // Lists the seller of each row in the order of the grid's query, so comparisons check the
    // order as well as the names.
    QStringList vendedores(TdfmDocumentoGerencial *w)
    {
        QStringList l;
        for (int r = 0; r < w->qrDocumentos->recordCount(); ++r)
            l << w->qrDocumentos->value(r, w->qrDocumentos->fieldIndex(QStringLiteral("VENDEDOR"))).toString();
        return l;
    }
    // The counter-sale window the clone and the quote edit open, kept by the test.
    void vendaDoTeste()
    {
        // Creates the window at the first call and hands out the same one afterwards, reporting
        // through nova whether it was just created.
        TdfmDocumentoGerencial::abreVenda = [this](bool &nova) {
            nova = !venda_;
            if (!venda_)
                venda_ = new TdfmVendaRapida(nullptr);
            venda_->show();
            return venda_.data();
        };
    }

    int outro = 0;
    TProdutoTeste x;
    // Becomes null by itself if the window is deleted elsewhere, which makes the check in TearDown
    // meaningful.
    QPointer<TdfmVendaRapida> venda_;
    // Filled when the fixture is constructed, hence before a test can replace the opener.
    std::function<TdfmVendaRapida *(bool &)> abreAnterior = TdfmDocumentoGerencial::abreVenda;
};

TEST_F(DocumentoGerencialTest, ASellerWithoutPermission207SeesOnlyHisDocumentsAlsoAfterClearing)
{
    documento(vendedor);
    documento(outro);
    entraVendedor();
    concede(2, 46);
    TRespostaAutomatica ok;
    auto *w = janela();
    EXPECT_FALSE(w->edVendedor->isEnabled());
    // The field shows the user's own name, while the grid shows the name of the person behind him,
    // VENDEDOR.
    EXPECT_EQ(w->edVendedor->text(), QStringLiteral("JOAO VENDEDOR"));
    w->btnBuscarClick();
    EXPECT_EQ(vendedores(w), QStringList{QStringLiteral("VENDEDOR")});
    // Without a company (parameter 52 off) the seller lock still holds.
    w->btnLimparClick();
    // Clearing takes the company away but must not open the seller filter; the search below still
    // returns one seller.
    EXPECT_EQ(w->id_empresa, 0);
    w->btnBuscarClick();
    EXPECT_EQ(vendedores(w), QStringList{QStringLiteral("VENDEDOR")});
    w->close();
}

TEST_F(DocumentoGerencialTest, Permission207ShowsEverySellersDocuments)
{
    documento(vendedor);
    documento(outro);
    entraVendedor();
    concede(2, 207);
    TRespostaAutomatica ok;
    auto *w = janela();
    EXPECT_TRUE(w->edVendedor->isEnabled());
    // An empty seller field means no filter on the seller, so both documents appear below.
    EXPECT_TRUE(w->edVendedor->text().isEmpty());
    w->btnBuscarClick();
    EXPECT_EQ(vendedores(w), (QStringList{QStringLiteral("VENDEDOR"), QStringLiteral("OUTRO VENDEDOR")}));
    w->close();
}

TEST_F(DocumentoGerencialTest, ASellerIdentifiedAtOpeningIsLockedUnlessPermission207)
{
    documento(vendedor);
    documento(outro);
    entraVendedor(true);
    TRespostaAutomatica ok;
    // The user has no person behind him, so the seller passed at opening is what the lock falls
    // on.
    auto *w = new TdfmDocumentoGerencial(nullptr, outro);
    w->show();
    EXPECT_EQ(w->edVendedor->text(), QStringLiteral("OUTRO VENDEDOR"));
    w->btnBuscarClick();
    EXPECT_EQ(vendedores(w), QStringList{QStringLiteral("OUTRO VENDEDOR")});
    w->close();
    concede(2, 207);
    // The same seller is passed again, but with permission 207 he no longer limits the search.
    w = new TdfmDocumentoGerencial(nullptr, outro);
    w->show();
    w->btnBuscarClick();
    EXPECT_EQ(vendedores(w).size(), 2);
    w->close();
}

TEST_F(DocumentoGerencialTest, ThePeriodFilterAndItsRefusals)
{
    const int antigo = documento(vendedor);
    // Moved 40 days back: outside the period of today alone, inside the one of 60 days. That gives
    // 1 or 2 rows depending on the filter.
    sql(QStringLiteral("UPDATE documento SET doc_emissao_data_hora = now() - interval '40 days' WHERE id = %1")
            .arg(antigo));
    documento(vendedor);
    struct Caso
    {
        const char *nome;
        bool filtraData;
        // Offsets in days from today, so the cases hold on whatever day the test runs.
        int diasInicial, diasFinal;
        const char *parametro52;
        bool semEmpresa;
        int linhas; // -1: refused
        const char *mensagem;
    };
    const Caso casos[] = {
        {"today only", true, 0, 0, "FALSE", false, 1, ""},
        {"the last 60 days", true, -60, 0, "FALSE", false, 2, ""},
        {"period ignored when unchecked", false, 0, 0, "FALSE", false, 2, ""},
        {"final before initial", true, 0, -1, "FALSE", false, -1, "Data inicial maior que a data Final!"},
        {"company required by parameter 52", true, 0, 0, "TRUE", true, -1,
         "É obrigatório selecionar a empresa para a busca!"},
        {"no company allowed without parameter 52", true, 0, 0, "FALSE", true, 1, ""},
    };
    for (const Caso &c : casos)
    {
        SCOPED_TRACE(c.nome);
        // Written before the window is created, so that it opens under the parameter of this case.
        parametro(52, 0, QString::fromLatin1(c.parametro52));
        TRespostaAutomatica ok;
        auto *w = janela();
        if (c.semEmpresa)
            w->btnLimparClick();
        // The filter is set after the clearing above, so that clearing cannot undo the values of
        // the case.
        w->ckFiltraData->setChecked(c.filtraData);
        w->edDataInicial->setDate(QDate::currentDate().addDays(c.diasInicial));
        w->edDataFinal->setDate(QDate::currentDate().addDays(c.diasFinal));
        w->btnBuscarClick();
        if (c.linhas < 0)
        {
            // A refused search must not run at all: the query stays closed and exactly one message
            // is shown.
            EXPECT_FALSE(w->qrDocumentos->active());
            EXPECT_EQ(ok.textos, QStringList{QString::fromUtf8(c.mensagem)});
        }
        else
            EXPECT_EQ(w->qrDocumentos->recordCount(), c.linhas);
        w->close();
    }
}

TEST_F(DocumentoGerencialTest, PopUpAndFiscalDocumentFollowTheOperation)
{
    const int romaneio = documento(vendedor);
    const int orcamento = documento(vendedor, 2);
    const int comNota = documento(vendedor, 2);
    const int os = documento(vendedor);
    // The helper saves a plain sale; changing the operation afterwards turns it into a service
    // order as far as the window is concerned.
    sql(QStringLiteral("UPDATE documento SET id_operacao = 3 WHERE id = %1").arg(os));
    sql("INSERT INTO nfe (id, versao, id_chave, id_status, id_empresa, entsai) VALUES (1, '4.00', 'NFe1', 0, 1, 'S')");
    // The link row is what ties the quote to a fiscal document. The quote can then no longer be
    // edited, though it can still be sent by e-mail.
    sql(QStringLiteral("INSERT INTO liga_documento_nfe (id, id_documento, id_nfe) VALUES (1, %1, 1)").arg(comNota));
    struct Caso
    {
        const char *nome;
        int documento;
        bool editar, email, duplicata, geraNfe;
    };
    const Caso casos[] = {
        {"sale", romaneio, false, true, true, true},
        {"quote: no fiscal document for it", orcamento, true, true, false, false},
        {"quote with a fiscal document", comNota, false, true, false, false},
        {"service order", os, false, false, false, false},
    };
    TRespostaAutomatica ok;
    auto *w = janela();
    w->btnBuscarClick();
    for (const Caso &c : casos)
    {
        SCOPED_TRACE(c.nome);
        // locate moves the query and selectRow moves the grid's selection. Both must stand on the
        // same document before the menu is prepared.
        ASSERT_TRUE(w->qrDocumentos->locate(QStringLiteral("id"), c.documento));
        w->grdDocumentos->selectRow(w->qrDocumentos->recNo());
        w->preparaMenu();
        EXPECT_EQ(w->acEditarOrcamento->isEnabled(), c.editar);
        EXPECT_EQ(w->acEmail->isEnabled(), c.email);
        EXPECT_EQ(w->acDuplicata->isEnabled(), c.duplicata);
        EXPECT_EQ(w->btnGeraNFE->isEnabled(), c.geraNfe);
    }
    // The loop leaves the query on the service order, which has no fiscal document, so its number
    // is empty.
    EXPECT_EQ(w->qrDocumentos->value(QStringLiteral("numeronfe")).toString(), QString());
    ASSERT_TRUE(w->qrDocumentos->locate(QStringLiteral("id"), comNota));
    // Only the closing parenthesis is checked, so the rest of the text may change without touching
    // this test.
    EXPECT_TRUE(w->qrDocumentos->value(QStringLiteral("numeronfe")).toString().endsWith(QLatin1Char(')')));
    w->close();
}

TEST_F(DocumentoGerencialTest, PrintPermissionFollowsTheEmissionDay)
{
    const int doc = documento(vendedor);
    entraVendedor();
    concede(2, 65);
    struct Caso
    {
        const char *nome;
        int dias;
        bool com150;
        bool permitido;
    };
    const Caso casos[] = {
        {"today with 65", 0, false, true},
        {"yesterday without 150", -1, false, false},
        {"yesterday with 150", -1, true, true},
        {"tomorrow needs none", 1, false, true},
    };
    for (const Caso &c : casos)
    {
        SCOPED_TRACE(c.nome);
        // Negative days move the emission into the past, positive ones into the future.
        sql(QStringLiteral("UPDATE documento SET doc_emissao_data_hora = now() + make_interval(days => %1) WHERE id "
                           "= %2")
                .arg(c.dias)
                .arg(doc));
        // The cases share one user and one document. Without this the last case would still hold
        // permission 150 from the one before and prove nothing about tomorrow.
        sql("DELETE FROM usuario_permissao WHERE id_usuario = 2 AND id_permissao = 150");
        if (c.com150)
            concede(2, 150);
        TRespostaAutomatica ok;
        EXPECT_EQ(VerificaPermissaoImpressao(doc), c.permitido);
        // A refusal must tell the user why, and a permitted print must stay silent.
        EXPECT_EQ(ok.textos.isEmpty(), c.permitido);
    }
}

// The withdrawal ticket's permission is a list ("NÃO PERMITIDO|VISUALIZAR(Apenas)|IMPRIMIR"): its report reads it,
// and a clerk holding either of the two allowing values gets the ticket, not only a master user.
TEST_F(DocumentoGerencialTest, TheWithdrawalTicketFollowsItsListPermission)
{
    documento(vendedor);
    TDmRelatorios relatorios;
    TRelatoriosVenda provedor;
    provedor.registra(relatorios.store());
    // The layout for report 99 is delivered to the store first; without it the ticket could fail
    // for a reason that has nothing to do with the permission.
    ASSERT_TRUE(relatorios.EntregaModelo(99, ModelosVenda().value(99)));
    entraVendedor();
    concede(2, 65);
    TImpressaoVenda &impressao = ImpressaoVenda();
    const auto mostraAnterior = impressao.mostra;
    int mostrados = 0;
    // Counts the reports instead of displaying them. The function refers to a local counter, so
    // the earlier one is put back at the end of the test.
    impressao.mostra = [&mostrados](TReport &, bool) { ++mostrados; };
    struct Caso
    {
        const char *valor;
        bool mostrado;
    };
    const Caso casos[] = {{"IMPRIMIR", true}, {"VISUALIZAR(Apenas)", true}, {"NÃO PERMITIDO", false}};
    for (const Caso &c : casos)
    {
        SCOPED_TRACE(c.valor);
        // Replaces the value of the previous case, so that user 2 holds a single value of
        // permission 262 at a time.
        sql("DELETE FROM usuario_permissao WHERE id_usuario = 2 AND id_permissao = 262");
        concede(2, 262, c.valor);
        mostrados = 0;
        TRespostaAutomatica ok;
        auto *w = janela();
        w->btnBuscarClick();
        ASSERT_EQ(w->qrDocumentos->recordCount(), 1);
        // A real click does nothing on a disabled button, so a refusal counts whether the button
        // is off or its handler declines.
        w->btnFichaRetirada->click();
        EXPECT_EQ(mostrados, c.mostrado ? 1 : 0) << relatorios.MotivoUltimaFalha().toStdString();
        w->close();
        delete w;
    }
    impressao.mostra = mostraAnterior;
}

TEST_F(DocumentoGerencialTest, CloningTwoQuotesOfOneProductAsksOnceAndSumsTheQuantities)
{
    concede(1, 39);
    // A service order first, so that the last selected row is the second quote.
    const int os = documento(vendedor);
    sql(QStringLiteral("UPDATE documento SET id_operacao = 3 WHERE id = %1").arg(os));
    documento(vendedor, 2, 1.5, 10.00);
    documento(outro, 2, 2.25, 12.00);
    vendaDoTeste();
    auto *w = janela();
    w->btnBuscarClick();
    ASSERT_EQ(w->qrDocumentos->recordCount(), 3);
    // Selects the service order too, although it must add nothing: its 1 unit would make the
    // quantity 4.75.
    w->grdDocumentos->selectAll();
    TRespostaAutomatica sim(mrYes);
    w->btnClonarClick();
    ASSERT_TRUE(venda_);
    // Both quotes hold the same product, so the question comes up when the second one is added.
    EXPECT_EQ(sim.textos.count(QStringLiteral("Produto já lançado! Deseja agrupar os produtos?")), 1);
    ASSERT_EQ(venda_->venda.itens.size(), 1);
    const TItemVenda &l = venda_->venda.itens[0];
    // 1.5 of the first quote plus 2.25 of the second.
    EXPECT_DOUBLE_EQ(l.quantidade, 3.75);
    // The grouped line takes the unit price of the quote added last, and the whole quantity is
    // valued at it: 3.75 x 12.00 = 45.00.
    EXPECT_EQ(l.valor_unitario, Currency::fromText("12.00"));
    EXPECT_EQ(l.valor_total, Currency::fromText("45.00"));
    EXPECT_EQ(l.id_local, x.local);
    // The list price stays at the product's 10.00 even though the second quote sold at 12.00.
    EXPECT_EQ(l.valor_original_lista, Currency::fromText("10.00"));
    // The header comes from the last selected row: the second quote's seller and the customer.
    EXPECT_EQ(venda_->cboVendedor->currentData().toInt(), outro);
    EXPECT_EQ(venda_->idEnderecoCliente, enderecoCliente);
    EXPECT_EQ(venda_->edNomeCliente->text(), QStringLiteral("CLIENTE DA LOJA"));
    w->close();
}

// The clone loads its customer as if his code had been typed: his open receivables show in the sale.
TEST_F(DocumentoGerencialTest, TheCloneLoadsTheCustomerAsIfHisCodeWereTyped)
{
    concede(1, 39);
    venda = TVenda();
    clienteDaVenda();
    cab.idVendedor = vendedor;
    venda.itens = {item(x, 1, 10.00)};
    venda.parcelas = {pagamento(1, 2, "10.00")}; // on account, due in 30 days
    {
        TGravaVenda g(venda, cab);
        ASSERT_FALSE(grava(g).has_value());
    }
    vendaDoTeste();
    auto *w = janela();
    w->btnBuscarClick();
    ASSERT_EQ(w->qrDocumentos->recordCount(), 1);
    w->grdDocumentos->selectAll();
    // Answering no to whatever is asked must not keep the customer from being loaded.
    TRespostaAutomatica nao(mrNo);
    w->btnClonarClick();
    ASSERT_TRUE(venda_);
    EXPECT_EQ(venda_->idEnderecoCliente, enderecoCliente);
    EXPECT_TRUE(venda_->pnlAtraso->isVisible());
    // The receivable of 10.00 is not due yet, so the panel says he is up to date and shows only
    // the amount to come.
    EXPECT_EQ(venda_->pnlAtraso->text(), QStringLiteral("Cliente em dia!\nÀ Vencer :10,00"));
    w->close();
}

// A quote's unit price of ten decimals comes back whole in the clone (a price cut to four, 0.1235, would make the
// line 1.24 instead of 10 x 0.1234567891 = 1.23).
TEST_F(DocumentoGerencialTest, ACloneKeepsTheTenDecimalsOfTheQuotesUnitPrice)
{
    concede(1, 39);
    venda = TVenda();
    clienteDaVenda();
    cab.idVendedor = vendedor;
    cab.idOperacao = 2;
    // The helper takes the price as a double, so a placeholder of 1.00 goes in and the exact price
    // is set from text below. The total has to be recalculated afterwards.
    TItemVenda i = item(x, 10, 1.00);
    i.valor_unitario = TDecimal::fromText("0.1234567891");
    i.valor_total = ValorLinha(10, i.valor_unitario);
    EXPECT_EQ(i.valor_total, Currency::fromText("1.23"));
    venda.itens = {i};
    venda.parcelas = {pagamento(1, 1, "1.23")};
    TGravaVenda g(venda, cab);
    ASSERT_FALSE(grava(g).has_value());
    vendaDoTeste();
    auto *w = janela();
    w->btnBuscarClick();
    ASSERT_EQ(w->qrDocumentos->recordCount(), 1);
    w->grdDocumentos->selectAll();
    TRespostaAutomatica sim(mrYes);
    w->btnClonarClick();
    ASSERT_TRUE(venda_);
    ASSERT_EQ(venda_->venda.itens.size(), 1);
    EXPECT_EQ(venda_->venda.itens[0].valor_unitario, TDecimal::fromText("0.1234567891"));
    EXPECT_EQ(venda_->venda.itens[0].valor_total, Currency::fromText("1.23"));
    EXPECT_EQ(venda_->venda.itens[0].bruto(), Currency::fromText("1.23"));
    w->close();
}

TEST_F(DocumentoGerencialTest, EditingAQuoteOpensItAloneInQuoteEditMode)
{
    concede(1, 39);
    // A second quote that must not come along; the single item checked below proves that only the
    // chosen one was opened.
    documento(vendedor, 2, 1, 10.00);
    const int q = documento(vendedor, 2, 3, 11.00);
    vendaDoTeste();
    auto *w = janela();
    w->btnBuscarClick();
    w->btnMostraItensClick();
    ASSERT_TRUE(w->qrDocumentos->locate(QStringLiteral("id"), q));
    w->grdDocumentos->selectRow(w->qrDocumentos->recNo());
    TRespostaAutomatica ok;
    w->EditarOrcamentoClick();
    ASSERT_TRUE(venda_);
    // isVisibleTo asks whether the field would show within its window, so the answer does not
    // depend on the window itself being on screen.
    EXPECT_TRUE(venda_->edEdicaoOrcamento->isVisibleTo(venda_));
    EXPECT_FALSE(venda_->cboOperacao->isVisibleTo(venda_));
    // The window keeps the id of the quote being edited, where a clone is a new sale.
    EXPECT_EQ(venda_->idOrcamento, q);
    ASSERT_EQ(venda_->venda.itens.size(), 1);
    EXPECT_DOUBLE_EQ(venda_->venda.itens[0].quantidade, 3);
    // Unlike a clone, which fills in the product's list price, the edited quote leaves it at zero.
    EXPECT_EQ(venda_->venda.itens[0].valor_original_lista, Currency());
    w->close();
}

TEST_F(DocumentoGerencialTest, TheTransportOfASavedSaleIsReadBackAsTheCounterSaleTakesItOver)
{
    // The transport goes into the header before the document is saved, because the helper keeps
    // these fields of cab.
    cab.placa = QStringLiteral("ABC1D23");
    cab.modFrete = 1;
    cab.volQuantidade = 3;
    cab.volEspecie = QStringLiteral("CAIXA");
    cab.volMarca = QStringLiteral("KV");
    cab.volNumeracao = QStringLiteral("1-3");
    cab.pesoBruto = 12.5;
    cab.pesoLiquido = 11.25;
    const int doc = documento(vendedor);
    const std::optional<TFreteDocumento> f = FreteDoDocumento(doc);
    ASSERT_TRUE(f);
    EXPECT_EQ(f->idTransportadora, 0) << "no carrier chosen";
    EXPECT_EQ(f->placa, QStringLiteral("ABC1D23"));
    EXPECT_EQ(f->modFrete, 1);
    EXPECT_EQ(f->volumes, 3);
    EXPECT_EQ(f->especie, QStringLiteral("CAIXA"));
    EXPECT_EQ(f->marca, QStringLiteral("KV"));
    EXPECT_EQ(f->numeracao, QStringLiteral("1-3"));
    EXPECT_DOUBLE_EQ(f->pesoBruto, 12.5);
    EXPECT_DOUBLE_EQ(f->pesoLiquido, 11.25);
    // An unknown document gives an empty result, not a record of blank fields.
    EXPECT_FALSE(FreteDoDocumento(doc + 1000));
}

// Needs no database: the function works on a plain vector, and the question is passed in as a
// function, so the test can count how often it is asked.
TEST(IncluiLinhaClonada, GroupingAcceptedOnceHoldsForTheRestOfTheRun)
{
    auto linha = [](const char *codigo, double q, double v) {
        TItemVenda l;
        l.pro_codigo = QString::fromLatin1(codigo);
        l.quantidade = q;
        l.valor_unitario = Currency::fromDouble(v);
        l.valor_total = ValorLinha(q, l.valor_unitario);
        return l;
    };
    QVector<TItemVenda> itens;
    // Passed to every call and changed by the function. Once true, later repeats are grouped
    // without asking.
    bool aceito = false;
    int perguntas = 0;
    const auto sim = [&] {
        ++perguntas;
        return true;
    };
    IncluiLinhaClonada(itens, linha("A", 1, 2.00), aceito, sim);
    IncluiLinhaClonada(itens, linha("B", 1, 5.00), aceito, sim);
    // The first repeat of A, so this call asks: A becomes 1.5 at 3.00. The next one adds 1 at 4.00
    // without a question.
    IncluiLinhaClonada(itens, linha("A", 0.5, 3.00), aceito, sim);
    IncluiLinhaClonada(itens, linha("A", 1, 4.00), aceito, sim);
    EXPECT_EQ(perguntas, 1);
    ASSERT_EQ(itens.size(), 2);
    EXPECT_DOUBLE_EQ(itens[0].quantidade, 2.5);
    // 2.5 x 4.00, the last price. Adding up the three line totals would give 7.50.
    EXPECT_EQ(itens[0].valor_total, Currency::fromText("10.00"));
    // Refused: the item becomes a line of its own, numbered after the last.
    QVector<TItemVenda> separados;
    bool nao = false;
    // The list is empty here, so there is nothing to group with; only the second call can be
    // refused.
    IncluiLinhaClonada(separados, linha("A", 1, 2.00), nao, [] { return false; });
    IncluiLinhaClonada(separados, linha("A", 1, 2.00), nao, [] { return false; });
    ASSERT_EQ(separados.size(), 2);
    EXPECT_EQ(separados[1].ordem, 2);
}

TEST_F(DocumentoGerencialTest, ASymbolicReturnIssuesOneUnqueuedDocumentPerEntry)
{
    // Ordinary sales stand in for the entry documents, since only their ids are used, as the
    // origin of the lots.
    const int entradas[] = {documento(vendedor), documento(vendedor), documento(vendedor)};
    const int doc = documento(vendedor);
    // The sale's item comes from the first entry; two more items from lots of the other two.
    sql(QStringLiteral("UPDATE produto_lote SET id_documento_entrada = %1 WHERE id = %2").arg(entradas[0]).arg(x.lote));
    // Each round adds a lot that came in with another entry and an item of that lot, so the sale
    // ends up with items from three entries.
    for (int i = 1; i < 3; ++i)
    {
        const int lote = inteiro(QStringLiteral("INSERT INTO produto_lote (id, id_produto, id_documento_entrada) "
                                                "SELECT max(id) + 1, %1, %2 FROM produto_lote RETURNING id")
                                     .arg(x.id)
                                     .arg(entradas[i]));
        sql(QStringLiteral("INSERT INTO documento_produto (id, id_documento, id_produto, id_produto_lote, "
                           "doc_pro_quantidade) SELECT max(id) + 1, %1, %2, %3, 1 FROM documento_produto")
                .arg(doc)
                .arg(x.id)
                .arg(lote));
    }
    // Parameter 56 must allow the issue for company 1; switched off, it refuses before any call.
    parametro(56, 1, QStringLiteral("TRUE"));
    QVector<std::tuple<int, bool, int>> chamadas;
    ServicosVenda().VerificaDestinatarioNFE = [](const QString &, int) { return true; };
    // Records operation, queue flag and group of each call and reports success, so that the run
    // goes on to the next entry.
    ServicosVenda().GerarNotaFiscal = [&](int, int operacao, bool fila, int grupo, int &) {
        chamadas.push_back({operacao, fila, grupo});
        return true;
    };
    TEmissaoFiscal e;
    e.idDocumento = doc;
    e.idEmpresa = 1;
    e.idEndereco = enderecoCliente;
    e.operacao = 16;
    // Asked for as queued on purpose: the calls below must arrive with false all the same.
    e.fila = true;
    ASSERT_TRUE(EmiteNotaFiscal(e));
    // One call for each entry, in the order of the entries, with the entry's document id as the
    // group.
    const QVector<std::tuple<int, bool, int>> esperadas = {
        {16, false, entradas[0]}, {16, false, entradas[1]}, {16, false, entradas[2]}};
    EXPECT_EQ(chamadas, esperadas);
    // Any other operation: one call, queued as asked, grouped by entry.
    chamadas.clear();
    e.operacao = 9;
    ASSERT_TRUE(EmiteNotaFiscal(e));
    EXPECT_EQ(chamadas, (QVector<std::tuple<int, bool, int>>{{9, true, 1}}));
}

TEST_F(DocumentoGerencialTest, AFiscalDocumentTheCompanyDoesNotIssueIsRefusedBeforeAnyCall)
{
    const int doc = documento(vendedor);
    parametro(56, 1, QStringLiteral("FALSE"));
    int chamadas = 0;
    // Counts and would succeed, so that a refusal cannot be blamed on the service.
    ServicosVenda().GerarNotaFiscal = [&](int, int, bool, int, int &) { return ++chamadas > 0; };
    TEmissaoFiscal e;
    e.idDocumento = doc;
    e.idEmpresa = 1;
    e.operacao = 9;
    TRespostaAutomatica ok;
    EXPECT_FALSE(EmiteNotaFiscal(e));
    EXPECT_EQ(chamadas, 0);
    EXPECT_EQ(ok.textos,
              QStringList{QStringLiteral("Não é permitido a emissão deste tipo de documento para essa empresa.")});
}

TEST_F(DocumentoGerencialTest, TheEmailAttachesTheDocumentsPdfInTheTemporaryFolder)
{
    const int doc = documento(vendedor);
    TDmRelatorios relatorios;
    TRelatoriosVenda provedor;
    provedor.registra(relatorios.store());
    ASSERT_TRUE(relatorios.EntregaModelo(13, ModelosVenda().value(13)));
    // The permission is looked up through the report's own row, so no permission number is
    // repeated here.
    sql("UPDATE usuario_permissao SET usu_per_valor = 'IMPRIMIR' WHERE id_usuario = 1 AND id_permissao = (SELECT "
        "id_permissao FROM relatorio WHERE id = 13)");
    // A file of the same name from an earlier e-mail is overwritten without asking.
    const QString arquivo = QDir(GetTemporaryDir()).filePath(QStringLiteral("%1.pdf").arg(doc));
    {
        // The block closes the file before the window writes to the same path.
        QFile antigo(arquivo);
        ASSERT_TRUE(antigo.open(QIODevice::WriteOnly));
        antigo.write("antigo");
    }
    TRespostaAutomatica ok;
    auto *w = janela();
    w->btnBuscarClick();
    ASSERT_EQ(w->qrDocumentos->recordCount(), 1);
    w->EnviarEmailClick();
    // A question about overwriting would have been collected here, so an empty list shows that
    // none was asked.
    EXPECT_TRUE(ok.textos.isEmpty()) << ok.textos.join('|').toStdString();
    ASSERT_TRUE(dfmEmail) << relatorios.MotivoUltimaFalha().toStdString();
    ASSERT_EQ(dfmEmail->lbAnexo->count(), 1);
    EXPECT_EQ(dfmEmail->lbAnexo->item(0)->text(), arquivo);
    EXPECT_TRUE(dfmEmail->edtEmail->text().isEmpty());
    EXPECT_EQ(dfmEmail->empresaTag(), 1);
    EXPECT_TRUE(dfmEmail->mmTexto->toPlainText().contains(QStringLiteral("Segue anexo o arquivo de Romaneio")));
    QProcess p;
    // Reads the text back out of the PDF through the external pdftotext program, which must be
    // installed where the test runs; the dash sends the text to standard output.
    p.start(QStringLiteral("pdftotext"), {arquivo, QStringLiteral("-")});
    ASSERT_TRUE(p.waitForFinished(20000));
    // The number is the document's printed number, not its id, and depends on the numbering the
    // fixture starts from.
    EXPECT_TRUE(QString::fromUtf8(p.readAllStandardOutput()).contains(QStringLiteral("ROMANEIO Nº 15")));
    dfmEmail->close();
    delete dfmEmail.data();
    // Leaves no file behind in the temporary folder, which outlives the test.
    QFile::remove(arquivo);
    w->close();
}

// A sale left waiting for its NFC-e is offered when the document maintenance opens: "Não" leaves it waiting,
// "Sim" makes its NFC-e once and the next opening asks nothing.
TEST_F(DocumentoGerencialTest, TheWindowOffersTheNfceOfASaleLeftWithoutIt)
{
    parametro(57, 1, QStringLiteral("TRUE"));
    cab.nfce = true;
    // Decides whether the replaced service succeeds. It starts as false, so the sale is left
    // without its NFC-e.
    bool gera = false;
    int geradas = 0;
    ServicosVenda().GerarNotaFiscal = [&](int, int operacao, bool fila, int, int &idNfe) {
        EXPECT_EQ(operacao, ID_OPERACAO_NFCE_SAIDA_PADRAO);
        EXPECT_TRUE(fila);
        // A failure hands back id 0; the first success gives 901, the number expected in the
        // message further down.
        idNfe = gera ? 900 + ++geradas : 0;
        return gera;
    };
    ServicosVenda().SituacaoNota = [](int idNfe) { return QStringLiteral("NFC-e %1 na fila para envio").arg(idNfe); };
    const int id = documento(vendedor);
    {
        TVenda v = venda;
        TGravaVenda g(v, cab);
        // The step after saving succeeds even though the NFC-e was not made: the sale stands and
        // its note is listed as pending.
        ASSERT_TRUE(g.AposGravar());
        ASSERT_EQ(g.notasPendentes.size(), 1);
    }
    // The question names the sale by its number, which the user knows, and not by its id.
    const int numero = inteiro(QStringLiteral("SELECT doc_numero FROM documento WHERE id = %1").arg(id));
    const QString pergunta =
        QStringLiteral("Há 1 venda aguardando o seu documento fiscal: venda nº %1 (NFC-e).\n\nGerar agora?")
            .arg(numero);
    {
        TRespostaAutomatica nao(mrNo);
        // The window is deleted at the end of the block, before the automatic answer declared
        // above it, so each block tests a new opening.
        std::unique_ptr<TdfmDocumentoGerencial> w(janela());
        // Lets the event loop run, so that an offer made after the window has opened can appear
        // and be answered.
        QTest::qWait(100);
        EXPECT_EQ(nao.textos, QStringList{pergunta});
    }
    // Answering no must not even call the service.
    EXPECT_EQ(geradas, 0);
    gera = true;
    {
        TRespostaAutomatica sim(mrYes);
        std::unique_ptr<TdfmDocumentoGerencial> w(janela());
        QTest::qWait(100);
        // After the yes, the outcome is told in a second message with the note's situation.
        EXPECT_EQ(sim.textos,
                  (QStringList{pergunta, QStringLiteral("Venda nº %1: NFC-e 901 na fila para envio").arg(numero)}));
    }
    EXPECT_EQ(geradas, 1);
    {
        TRespostaAutomatica nenhuma;
        std::unique_ptr<TdfmDocumentoGerencial> w(janela());
        QTest::qWait(100);
        EXPECT_TRUE(nenhuma.textos.isEmpty()) << nenhuma.textos.join(QLatin1Char('|')).toStdString();
    }
    // Still one: reopening did not make the NFC-e a second time.
    EXPECT_EQ(geradas, 1);
}
