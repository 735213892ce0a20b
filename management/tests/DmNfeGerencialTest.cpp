// The editor's data module on documents written by the issuing module's mirror writer, and the editor's item,
// ICMS and failure roads on such documents.
#include "management/tests/TesteEditorNfe.h"

#include "issuing/unDmNfeTabelas.h"
#include "management/uGerenciaNfe.h"
#include "core/unPesquisar.h"

#include <QCheckBox>
#include <QGroupBox>
#include <QPushButton>
#include <QRadioButton>
#include <QToolButton>
#include <QTableView>

// Builds NF-e documents through GravaDocumentoNfe, opens them in TdmNfeGerencial or in the editor
// window, and compares signals, widgets and stored rows with what is expected. The usual path is
// documento() for the rows, then either conexao() with a data module on it or abre() for a window,
// then clicks and typing through controle(), digita() and escolhe(), then SQL reads of the
// outcome. The editor works in an open transaction, so a test has to click a save button before it
// can expect its changes in the database. Message boxes are answered by a TRespostaAutomatica,
// which lives just for the braces around the step that raises them.
class DmNfeGerencialTest : public TTesteEditorNfe
{
protected:
    // Filled by position in the tests, so the order of the members is part of the contract:
    // {20.00, "10", 0, 5} is a value of 20.00, CST 10, no PIS base and a PIS quantity of 5. A new
    // member belongs at the end with a default, or the existing lists change their meaning.
    struct TItem
    {
        double vprod;
        const char *cst; // nullptr: no ICMS row
        // Either value above zero creates a PIS row; with both at 0 the item has none.
        double vbcPis = 0, qbcprodPis = 0;
        // vbcIcms switches the group on: while it is 0, picms, vicms and vbcfcp are ignored and
        // the ICMS row carries just its CST and origin.
        double vbcIcms = 0, picms = 0, vicms = 0, vbcfcp = 0;
    };
    // A document of company 1 in `status`, not issued from a sale, with one item per entry.
    qint64 documento(int status, const QVector<TItem> &itens, int crt = 3,
                     const std::function<void(TDocumentoNfe &)> &ajuste = {})
    {
        // The document is put together in memory as flat lists, one per table, linked by ids
        // instead of nesting. Groups not filled here, such as recipient, transport, payment and
        // totals, stay empty, and several tests depend on their absence.
        TDocumentoNfe d;
        TNfe &n = d.nfe.emplace_back();
        // Ids are drawn before anything is written, because the child rows built below need their
        // parent's id at once.
        n.id = NovoIdNfe<TNfe>(*admin);
        n.versao = QStringLiteral("4.00");
        n.id_chave = QStringLiteral("0");
        n.id_status = status;
        n.id_operacao = 9;
        n.id_empresa = 1;
        n.id_pessoa_endereco = endereco;
        n.entsai = QStringLiteral("S");
        TNfe_ide &i = d.nfe_ide.emplace_back();
        i.id = NovoIdNfe<TNfe_ide>(*admin);
        i.id_nfe = n.id;
        i.cuf = 35;
        i.cnf = 1234;
        i.indpag = 0;
        i.natop = QStringLiteral("VENDA");
        i.mod = QStringLiteral("55");
        i.serie = 1;
        // The number follows from the status: status 0 gives 900, status 1 gives 901. The
        // duplicate test expects that 900 as its default number.
        i.nnf = 900 + status;
        i.demi = QDate(2026, 1, 15);
        i.tpnf = 1;
        i.tpamb = 2;
        i.cmunfg = 3550308;
        TNfe_emit &e = d.nfe_emit.emplace_back();
        e.id_nfe = n.id;
        e.cnpj = QStringLiteral("11222333000181");
        e.crt = crt;
        int nitem = 0;
        for (const TItem &it : itens)
        {
            TNfe_det &det = d.nfe_det.emplace_back();
            det.id = NovoIdNfe<TNfe_det>(*admin);
            det.id_nfe = n.id;
            // Numbering starts at 1 in the order of the list, so entry 0 becomes nitem 1, while
            // grid rows count from 0.
            det.nitem = ++nitem;
            TNfe_det_prod &p = d.nfe_det_prod.emplace_back();
            p.id = NovoIdNfe<TNfe_det_prod>(*admin);
            p.id_nfe_det = det.id;
            p.id_produto = agua;
            p.vprod = TDecimal::fromDouble(it.vprod);
            // A null cst leaves the item with a product row but no ICMS row, which is the case
            // ItemWithoutIcmsIsNotListed needs.
            if (it.cst)
            {
                TNfe_det_prod_icms &icms = d.nfe_det_prod_icms.emplace_back();
                icms.id_nfe_det_prod = p.id;
                icms.cst = QString::fromLatin1(it.cst);
                icms.orig = 0;
                // Without a base the amounts are left unset, not written as 0, so a test can start
                // from an item on which no ICMS has been calculated.
                if (it.vbcIcms > 0)
                {
                    icms.vbc = TDecimal::fromDouble(it.vbcIcms);
                    icms.picms = TDecimal::fromDouble(it.picms);
                    icms.vicms = TDecimal::fromDouble(it.vicms);
                    icms.vbcfcp = TDecimal::fromDouble(it.vbcfcp);
                }
            }
            if (it.vbcPis > 0 || it.qbcprodPis > 0)
            {
                TNfe_det_prod_pis &pis = d.nfe_det_prod_pis.emplace_back();
                pis.id_nfe_det_prod = p.id;
                pis.cst = QStringLiteral("01");
                // Base and quantity are set separately so that the one not given stays unset; the
                // data module picks the calculation type from which of them is filled.
                if (it.vbcPis > 0)
                    pis.vbc = TDecimal::fromDouble(it.vbcPis);
                if (it.qbcprodPis > 0)
                    pis.qbcprod = TDecimal::fromDouble(it.qbcprodPis);
            }
        }
        // Runs after the rows are built and before they are written, so the callback can rely on
        // d.nfe[0] and d.nfe_ide[0] being there and can add groups that refer to their ids.
        if (ajuste)
            ajuste(d);
        GravaDocumentoNfe(*admin, d);
        return *n.id;
    }
    std::unique_ptr<TDBConnection> conexao()
    {
        // A connection of its own with the same settings as the module's. What it reads has to be
        // committed already, and a data module opened on it cannot lean on state left in the
        // shared connection.
        auto c = std::make_unique<TDBConnection>(QStringLiteral("teste"));
        c->assignConnectionValues(*dm->unConn);
        c->connect();
        return c;
    }
    // Counts stored rows, not what an editor shows: while a removal waits for its save, this still
    // gives the old number.
    int itens(qint64 id) { return inteiro(QStringLiteral("SELECT count(*) FROM nfe_det WHERE id_nfe = %1").arg(id)); }
};

// ---- the data module -------------------------------------------------------------------------------------------

TEST_F(DmNfeGerencialTest, ItemWithoutIcmsIsNotListed)
{
    // Two items that differ in whether they have an ICMS row: the first gets one, the second does
    // not. One record with the value 10.00 shows that it was the second that dropped out.
    const qint64 id = documento(0, {{10.00, "00"}, {20.00, nullptr}});
    auto c = conexao();
    // Declared after the connection it uses, so it is destroyed before that connection is.
    TdmNfeGerencial d(c.get());
    d.AbreNfe(id);
    d.qrDados->open();
    ASSERT_EQ(d.qrDados->recordCount(), 1);
    EXPECT_DOUBLE_EQ(d.qrDados->value(QStringLiteral("vprod")).toDouble(), 10.00);
}

TEST_F(DmNfeGerencialTest, PisCalculationTypeFollowsTheFilledColumns)
{
    // The second case fills both columns to settle the precedence: with base 10.00 and quantity 3
    // the base wins and the type is the percentage.
    const struct
    {
        const char *nome;
        TItem item;
        const char *esperado; // nullptr: no signal
    } casos[] = {
        {"only the quantity base", {10.00, "00", 0, 3}, "1 - Dinheiro"},
        {"the base, whatever else", {10.00, "00", 10.00, 3}, "0 - Percentual"},
    };
    for (const auto &caso : casos)
    {
        SCOPED_TRACE(caso.nome);
        const qint64 id = documento(0, {caso.item});
        auto c = conexao();
        TdmNfeGerencial d(c.get());
        QStringList vistos;
        // Connected before the queries open, since the signal comes during the opening of qrPIS
        // and a later connection would miss it. Collecting the texts in a list also shows a signal
        // sent twice.
        QObject::connect(&d, &TdmNfeGerencial::qrPISAfterOpen, [&vistos](const QString &t) { vistos << t; });
        d.AbreNfe(id);
        d.qrDados->open();
        d.qrPIS->open();
        ASSERT_EQ(vistos.size(), 1);
        EXPECT_EQ(vistos[0], QString::fromUtf8(caso.esperado));
    }
}

TEST_F(DmNfeGerencialTest, IssuerRegimeShownFromItsCrt)
{
    // CRT 1 and 2 both count as Simples Nacional; of the three values tried, 3 alone gives the
    // normal regime.
    const std::pair<int, const char *> casos[] = {
        {1, "1 - Simples Nacional"}, {2, "1 - Simples Nacional"}, {3, "0 - Tributação Normal"}};
    for (const auto &[crt, esperado] : casos)
    {
        SCOPED_TRACE(crt);
        const qint64 id = documento(0, {{10.00, "00"}}, crt);
        auto c = conexao();
        TdmNfeGerencial d(c.get());
        QString regime;
        // The text arrives through the signal when the issuer query lands on its row, so the
        // connection has to stand before the open. An empty regime afterwards means the signal did
        // not come.
        QObject::connect(&d, &TdmNfeGerencial::qrEmitenteAfterScroll, [&regime](const QString &r) { regime = r; });
        d.AbreNfe(id);
        d.qrEmitente->open();
        EXPECT_EQ(regime, QString::fromUtf8(esperado));
    }
}

TEST_F(DmNfeGerencialTest, HeaderCarriesTheNewestCancellationRequestFirst)
{
    const qint64 id = documento(1, {{10.00, "00"}});
    // A second, partial document: it holds just cancellation rows that point at the stored note by
    // id_nfe, and the writer adds them to what is there.
    TDocumentoNfe d;
    for (const char *j : {"PRIMEIRO PEDIDO DE CANCELAMENTO", "SEGUNDO PEDIDO DE CANCELAMENTO"})
    {
        TNfe_cancelamento &can = d.nfe_cancelamento.emplace_back();
        // Ids are drawn in the order of the loop, so the second request is the newer one.
        can.id = NovoIdNfe<TNfe_cancelamento>(*admin);
        can.id_nfe = int(id);
        can.nfe_can_xjust = QString::fromLatin1(j);
        can.nfe_can_tpamb = 2;
        can.nfe_can_chnfe = QStringLiteral("35260111222333000181550010000009011000012341");
        can.nfe_can_proc_cstat = 135;
    }
    GravaDocumentoNfe(*admin, d);
    auto c = conexao();
    TdmNfeGerencial dm(c.get());
    // Both flags start at the opposite of the expected value, so a signal that never arrives fails
    // the test instead of passing unnoticed.
    bool cancelamento = false, envio = true;
    QObject::connect(&dm, &TdmNfeGerencial::qrNfeAfterOpen,
                     [&](bool env, bool, bool can, bool, bool) { envio = env, cancelamento = can; });
    dm.AbreNfe(id);
    // The header query gives one row per cancellation request, so a note with two requests shows
    // up as two records. Code that reads the header sees the first of them, which is why the order
    // matters.
    ASSERT_EQ(dm.qrNfe->recordCount(), 2);
    EXPECT_EQ(dm.qrNfe->value(QStringLiteral("nfe_can_xjust")).toString(),
              QStringLiteral("SEGUNDO PEDIDO DE CANCELAMENTO"));
    EXPECT_TRUE(cancelamento);
    EXPECT_FALSE(envio) << "no authorisation request";
}

// ---- the editor on such documents ------------------------------------------------------------------------------

TEST_F(DmNfeGerencialTest, AuthorisedDocumentOpensReadOnlyWithItsAnswerPanels)
{
    // Status 1 is what locks the editor here; the tests that type and save use status 0.
    const qint64 id = documento(1, {{10.00, "00"}});
    TDocumentoNfe d;
    // One row holds both the answer to the sending and the answer to the processing, and with both
    // codes filled both panels appear. No cancellation row is written, so the cancellation panel
    // has to stay hidden.
    TNfe_autorizacao &a = d.nfe_autorizacao.emplace_back();
    a.id = NovoIdNfe<TNfe_autorizacao>(*admin);
    a.id_nfe = int(id);
    a.nfe_aut_env_cstat = 103;
    a.nfe_aut_proc_cstat = 100;
    a.nfe_aut_proc_xmotivo = QStringLiteral("Autorizado o uso da NF-e");
    GravaDocumentoNfe(*admin, d);
    auto w = abre(id);
    EXPECT_TRUE(w->pAutorizacaoEnvio->isVisible());
    EXPECT_TRUE(w->pAutorizacaoRetorno->isVisible());
    EXPECT_FALSE(w->pCancelamento->isVisible());
    EXPECT_EQ(controle<QLabel>(w.get(), "lbl_nfe_aut_proc_xmotivo")->text(),
              QStringLiteral("Autorizado o uso da NF-e"));
    // Edits and combo boxes from different groups of the window are sampled, so a lock that
    // reached only one of them would be noticed.
    for (const char *nome : {"edNatOp", "edChave", "edDest_xbairro"})
        EXPECT_FALSE(controle<QLineEdit>(w.get(), nome)->isEnabled()) << nome;
    for (const char *nome : {"cmbTpAmb", "cmbIndPres", "cmbModFrete", "cmbTPag"})
        EXPECT_FALSE(controle<QComboBox>(w.get(), nome)->isEnabled()) << nome;
    EXPECT_FALSE(w->btnSalvar->isEnabled());
    EXPECT_FALSE(controle<QPushButton>(w.get(), "btnAdicionarProduto")->isEnabled());
    // The lock must leave a way out: closing stays possible while saving is not.
    EXPECT_TRUE(w->btnFechar->isEnabled());
    // The key unlock makes the key writable, but the lock keeps its control disabled.
    QApplication::setActiveWindow(w.get());
    QTest::keySequence(w.get(), QKeySequence(Qt::CTRL | Qt::ALT | Qt::Key_S));
    EXPECT_FALSE(controle<QLineEdit>(w.get(), "edChave")->isReadOnly());
    EXPECT_FALSE(controle<QLineEdit>(w.get(), "edChave")->isEnabled());
}

TEST_F(DmNfeGerencialTest, RemovingAnItemRemovesItWholeAndOnlyWithTheSave)
{
    // The three values differ so that the survivors can be told apart, and each item gets a PIS
    // base so that there is a PIS row to remove along with the ICMS row.
    const qint64 id = documento(0, {{10.00, "00", 10.00}, {20.00, "00", 20.00}, {30.00, "00", 30.00}});
    // Read before the removal, because afterwards the join no longer leads to this product and its
    // tax rows could not be looked up.
    const int removido = inteiro(QStringLiteral("SELECT p.id FROM nfe_det d JOIN nfe_det_prod p ON p.id_nfe_det = "
                                                "d.id WHERE d.id_nfe = %1 AND d.nitem = 2")
                                     .arg(id));
    auto w = abre(id);
    aba(w.get(), "pcPrincipal", QStringLiteral("Produtos e Serviços"));
    // Grid rows count from 0, so row 1 is item 2; the next check makes sure the data module's
    // cursor followed the selection, since the removal is about the current item.
    w->grdItens->selectRow(1);
    ASSERT_EQ(w->dm()->qrDados->value(QStringLiteral("nitem")).toInt(), 2);
    {
        // Answers yes to the question and records its text. The braces end its life before the
        // save, which gets an answerer of its own.
        TRespostaAutomatica sim(mrYes);
        w->btnExcluirProdutoClick();
        ASSERT_EQ(sim.textos.size(), 1);
        EXPECT_EQ(sim.textos[0], QStringLiteral("Deseja realmente excluir este produto da nota?"));
    }
    // The editor's own query already shows two items while the database still counts three: the
    // removal lives in the editor's open transaction.
    EXPECT_EQ(w->dm()->qrDados->recordCount(), 2);
    EXPECT_EQ(itens(id), 3) << "nothing is committed before the save";
    {
        TRespostaAutomatica ok;
        w->btnSalvar->click();
    }
    EXPECT_EQ(itens(id), 2);
    EXPECT_EQ(inteiro(QStringLiteral("SELECT count(*) FROM nfe_det_prod WHERE id = %1").arg(removido)), 0);
    EXPECT_EQ(
        inteiro(QStringLiteral("SELECT count(*) FROM nfe_det_prod_icms WHERE id_nfe_det_prod = %1").arg(removido)), 0);
    EXPECT_EQ(inteiro(QStringLiteral("SELECT count(*) FROM nfe_det_prod_pis WHERE id_nfe_det_prod = %1").arg(removido)),
              0);
    // Looks for a half-removed item: an nfe_det row left behind without its product would still
    // count as an item of the note.
    EXPECT_EQ(inteiro(QStringLiteral("SELECT count(*) FROM nfe_det d WHERE d.id_nfe = %1 AND NOT EXISTS (SELECT 1 "
                                     "FROM nfe_det_prod p WHERE p.id_nfe_det = d.id)")
                          .arg(id)),
              0)
        << "no item without its product";
    // The items close up: 1 and 2, the 30.00 one second now.
    EXPECT_DOUBLE_EQ(sql(QStringLiteral("SELECT p.vprod FROM nfe_det d JOIN nfe_det_prod p ON p.id_nfe_det = d.id "
                                        "WHERE d.id_nfe = %1 AND d.nitem = 2")
                             .arg(id))
                         .rows.value(0)
                         .value(0)
                         .toDouble(),
                     30.00);
    // The fixture writes no totals row, so the save must have made it, from the remaining items:
    // 10.00 + 30.00 = 40.00.
    EXPECT_DOUBLE_EQ(campo(QStringLiteral("SELECT vprod FROM nfe_total_icmstot WHERE id_nfe = :id"), id).toDouble(),
                     40.00);
}

TEST_F(DmNfeGerencialTest, AddedItemCopiesTheTaxRowsOfTheLastItem)
{
    // The items differ in CST and in the kind of PIS value, so the copied rows tell where they
    // came from: CST 10 with quantity 5 can only be item 2, while item 1 has CST 00 and a base.
    const qint64 id = documento(0, {{10.00, "00", 10.00}, {20.00, "10", 0, 5}});
    auto w = abre(id);
    // exibe is a static hook shared by the whole program, so the original is kept here and put
    // back before the first ASSERT; an early return with the replacement still in place would
    // reach into other tests.
    const auto exibeOriginal = TdfmPesquisar::exibe;
    // The look-up answers with the pen's row.
    TdfmPesquisar::exibe = [this](TdfmPesquisar *p) {
        // Stands in for a user picking a row: finds the product by the code in column 0, makes it
        // the current row and then calls SetCodigo, which has to come after the selection. If the
        // code is not listed the dialog counts as cancelled, no item is added and the record count
        // below fails.
        const QAbstractItemModel *m = p->grid->model();
        for (int r = 0; r < m->rowCount(); ++r)
            if (m->data(m->index(r, 0)).toInt() == caneta)
            {
                p->grid->setCurrentIndex(m->index(r, 0));
                p->SetCodigo();
                return int(QDialog::Accepted);
            }
        return int(QDialog::Rejected);
    };
    w->btnAdicionarProdutoClick();
    TdfmPesquisar::exibe = exibeOriginal;
    ASSERT_EQ(w->dm()->qrDados->recordCount(), 3);
    {
        TRespostaAutomatica ok;
        w->btnSalvar->click();
    }
    // Inner joins on both tax tables: item 3 comes back just when it has an ICMS row and a PIS
    // row, so the single row expected below already proves both were copied.
    const TDBResult r =
        sql(QStringLiteral("SELECT p.id_produto, i.cst, s.qbcprod FROM nfe_det d JOIN nfe_det_prod p "
                           "ON p.id_nfe_det = d.id JOIN nfe_det_prod_icms i ON i.id_nfe_det_prod = p.id "
                           "JOIN nfe_det_prod_pis s ON s.id_nfe_det_prod = p.id WHERE d.id_nfe = :id "
                           "AND d.nitem = 3"),
            {{QStringLiteral("id"), id}});
    ASSERT_EQ(r.rows.size(), 1);
    EXPECT_EQ(r.rows[0][0].toInt(), caneta);
    EXPECT_EQ(r.rows[0][1].toString(), QStringLiteral("10")) << "copied from item 2, not item 1";
    EXPECT_DOUBLE_EQ(r.rows[0][2].toDouble(), 5.0);
}

TEST_F(DmNfeGerencialTest, FailedSaveRollsBackEverythingTheEditorWrote)
{
    // Three kinds of work are gathered before the failure: a confirmed payment, a typed header
    // field and a recipient field the server refuses. None of them may remain.
    const qint64 id = documento(0, {{10.00, "00"}});
    auto w = abre(id);
    aba(w.get(), "pcPrincipal", QStringLiteral("Cobrança"));
    controle<QPushButton>(w.get(), "btnPagamentoInserir")->click();
    controle<QPushButton>(w.get(), "btnPagamentoConfirmar")->click();
    digita(w.get(), "edNatOp", QStringLiteral("NATUREZA NOVA"));
    // The postal code column holds a number: letters make the server refuse the recipient's row.
    aba(w.get(), "pcPrincipal", QStringLiteral("Destinatário/Remetente"));
    digita(w.get(), "edDest_cep", QStringLiteral("ABC"));
    // Lives outside the braces because the answerer that collects the messages is gone when they
    // close.
    QStringList textos;
    {
        TRespostaAutomatica resposta;
        w->btnSalvar->click();
        textos = resposta.textos;
    }
    ASSERT_EQ(textos.size(), 1);
    EXPECT_TRUE(textos[0].startsWith(QStringLiteral("Houve uma inconsistência durante o processo. Mensagem: ")))
        << textos[0].toStdString();
    // The payment had been confirmed on its own tab, yet it shares the transaction with the rest
    // and goes back with it.
    EXPECT_EQ(inteiro(QStringLiteral("SELECT count(*) FROM nfe_pag WHERE id_nfe = %1").arg(id)), 0);
    EXPECT_EQ(campo(QStringLiteral("SELECT natop FROM nfe_ide WHERE id_nfe = :id"), id).toString(),
              QStringLiteral("VENDA"));
    // The document started without a totals row, so a count of 0 means the failed save left none
    // behind either.
    EXPECT_EQ(inteiro(QStringLiteral("SELECT count(*) FROM nfe_total_icmstot WHERE id_nfe = %1").arg(id)), 0);
    // The window goes on, on a fresh transaction.
    digita(w.get(), "edNatOp", QStringLiteral("NATUREZA NOVA"));
    {
        // The postal code is not typed again, and still this save has to go through: the refused
        // letters must not outlive the rollback.
        TRespostaAutomatica ok;
        w->btnSalvar->click();
    }
    EXPECT_EQ(campo(QStringLiteral("SELECT natop FROM nfe_ide WHERE id_nfe = :id"), id).toString(),
              QStringLiteral("NATUREZA NOVA"));
}

TEST_F(DmNfeGerencialTest, ConsoleHookOpensTheEditorOnceAndBringsItBack)
{
    const qint64 primeiro = documento(0, {{10.00, "00"}});
    // A second document, so that the check on the id can tell a window brought back from a window
    // loaded anew.
    const qint64 segundo = documento(5, {{20.00, "00"}});
    RegistraJanelasGerenciaNfe();
    // The console reaches the editor through a function that RegistraJanelasGerenciaNfe installs,
    // so the registration has to come before this call.
    ASSERT_TRUE(AbreEditorNfe());
    AbreEditorNfe()(nullptr, primeiro);
    // A QPointer turns null when the window is destroyed, which makes the last check possible
    // without touching freed memory.
    QPointer<TdfmNfeGerencialAltera> w = dfmNfeGerencialAltera;
    ASSERT_TRUE(w);
    EXPECT_EQ(w->idNfe(), primeiro);
    EXPECT_EQ(w->windowTitle(), QStringLiteral("..::| NF-e Gerencial |::.."));
    AbreEditorNfe()(nullptr, segundo);
    EXPECT_EQ(dfmNfeGerencialAltera.data(), w.data()) << "one editor at a time";
    EXPECT_EQ(w->idNfe(), primeiro) << "restored, not reloaded";
    w->close();
    // Qt puts off the deletion of a closed window until the event loop runs; no loop runs here, so
    // the pending deletions are delivered by hand before the pointer is tested.
    QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_FALSE(w);
}

TEST_F(DmNfeGerencialTest, IcmsPanelsAndAutomaticStFollowTheSituation)
{
    // By position: value 100.00, CST 00, no PIS, then ICMS base 100.00 at 18 % giving 18.00, and
    // an FCP base of 100.00. That last one starts filled so that its fall to 0 can be seen.
    const qint64 id = documento(0, {{100.00, "00", 0, 0, 100.00, 18, 18.00, 100.00}});
    auto w = abre(id);
    aba(w.get(), "pcPrincipal", QStringLiteral("Produtos e Serviços"));
    aba(w.get(), "pcProdutos", QStringLiteral("Tributos"));
    aba(w.get(), "pcTributos", QStringLiteral("ICMS"));
    EXPECT_TRUE(w->gbICMS->isVisible());
    EXPECT_FALSE(w->gbICMSST->isVisible()) << "CST 00 has no ST";
    // The automatic calculation of the ST needs its fields, and they are shown once the situation
    // has an ST; a failure here makes the typing below pointless, hence the ASSERT that follows.
    escolhe(w.get(), "cmbCstICMS", QStringLiteral("10"));
    ASSERT_TRUE(w->gbICMSST->isVisible());
    // Margin 40 % on 100.00 at 18 %: base 140.00, ST 25.20 less the item's own 18.00.
    digita(w.get(), "edIcms_pmvast_st", QStringLiteral("40"));
    digita(w.get(), "edIcms_picmsst_st", QStringLiteral("18"));
    // Read from the query and not from the edits: the computed values are already in the record
    // before a save.
    TDBQuery *icms = w->dm()->qrICMS;
    EXPECT_DOUBLE_EQ(icms->value(QStringLiteral("vbcst")).toDouble(), 140.00);
    EXPECT_DOUBLE_EQ(icms->value(QStringLiteral("vicmsst")).toDouble(), 7.20);
    // Back to 00: the ST values and the FCP base go to 0.
    escolhe(w.get(), "cmbCstICMS", QStringLiteral("00"));
    EXPECT_FALSE(w->gbICMSST->isVisible());
    {
        TRespostaAutomatica ok;
        w->btnSalvar->click();
    }
    const TDBResult r = sql(QStringLiteral("SELECT i.cst, i.vbcst, i.vicmsst, i.pmvast, i.vbcfcp, i.vicms FROM "
                                           "nfe_det_prod_icms i JOIN nfe_det_prod p ON p.id = i.id_nfe_det_prod JOIN "
                                           "nfe_det d ON d.id = p.id_nfe_det WHERE d.id_nfe = :id"),
                            {{QStringLiteral("id"), id}});
    ASSERT_EQ(r.rows.size(), 1);
    EXPECT_EQ(r.rows[0][0].toString(), QStringLiteral("00"));
    // Columns 1 to 4 are the ST base, the ST value, the margin and the FCP base. All four held
    // something other than 0 before the change back to CST 00, so a zero here is the result of the
    // clearing.
    for (int c = 1; c <= 4; ++c)
        EXPECT_DOUBLE_EQ(r.rows[0][c].toDouble(), 0.0) << c;
    EXPECT_DOUBLE_EQ(r.rows[0][5].toDouble(), 18.00) << "a shown panel keeps its value";
}

TEST_F(DmNfeGerencialTest, ReferencesKeepTheirIdAndKindPerTab)
{
    const qint64 id = documento(0, {{10.00, "00"}});
    auto w = abre(id);
    aba(w.get(), "pcDadosNfe", QStringLiteral("Notas e Conhecimentos Fiscais Referenciados"));
    controle<QPushButton>(w.get(), "btnRef0Adicionar")->click();
    EXPECT_TRUE(w->rbNFe->isChecked()) << "a new reference starts as an NF-e";
    // The kind is changed before the key is typed and saved; it decides the column the key goes
    // to, refcte for a CT-e instead of refnfe.
    w->rbCTe->setChecked(true);
    digita(w.get(), "edRefChave", QStringLiteral("35260111222333000181570010000000011000000015"));
    controle<QPushButton>(w.get(), "btnRef0Salvar")->click();
    TDBQuery *ref = w->dm()->qrNotasReferenciadas;
    // The id exists as soon as the reference is saved on its tab, before the document itself is
    // saved.
    const int idRef = ref->value(QStringLiteral("id")).toInt();
    ASSERT_GT(idRef, 0);
    // Editing must change the same row. Deleting it and inserting another would show the same key
    // but under a new id.
    controle<QPushButton>(w.get(), "btnRef0Editar")->click();
    digita(w.get(), "edRefChave", QStringLiteral("35260111222333000181570010000000021000000020"));
    controle<QPushButton>(w.get(), "btnRef0Salvar")->click();
    EXPECT_EQ(ref->value(QStringLiteral("id")).toInt(), idRef) << "an edited reference keeps its id";
    // A producer's note on its own tab.
    aba(w.get(), "pcDadosNfe", QStringLiteral("Notas Fiscais Referenciados de Produtor"));
    EXPECT_EQ(controle<QPushButton>(w.get(), "btnRef1Adicionar")->toolTip(),
              QStringLiteral("Inserir nota referênciada"));
    EXPECT_EQ(controle<QPushButton>(w.get(), "btnRef1Excluir")->toolTip(), QStringLiteral("Excluir nota referênciada"));
    EXPECT_EQ(controle<QPushButton>(w.get(), "btnRef0Adicionar")->toolTip(),
              QStringLiteral("Adiciona nota referenciada"));
    controle<QPushButton>(w.get(), "btnRef1Adicionar")->click();
    digita(w.get(), "edRef1_nnf", QStringLiteral("77"));
    controle<QPushButton>(w.get(), "btnRef1Salvar")->click();
    aba(w.get(), "pcDadosNfe", QStringLiteral("Notas e Conhecimentos Fiscais Referenciados"));
    // Both tabs keep their rows in one table, told apart by tipo_ref, so each list has to filter;
    // back on the first tab just the CT-e counts.
    EXPECT_EQ(ref->recordCount(), 1) << "the producer's note is listed only on its tab";
    {
        TRespostaAutomatica ok;
        w->btnSalvar->click();
    }
    // Sorted by kind so that the positions are fixed: CTE comes before NFP, which makes row 0 the
    // edited CT-e and row 1 the producer's note.
    const TDBResult r =
        sql(QStringLiteral("SELECT r.id, r.tipo_ref, r.refcte, r.refnfe, r.nnf FROM nfe_ide_nfref r JOIN "
                           "nfe_ide i ON i.id = r.id_nfe_ide WHERE i.id_nfe = :id ORDER BY r.tipo_ref"),
            {{QStringLiteral("id"), id}});
    ASSERT_EQ(r.rows.size(), 2);
    EXPECT_EQ(r.rows[0][0].toInt(), idRef);
    EXPECT_EQ(r.rows[0][1].toString(), QStringLiteral("CTE"));
    EXPECT_EQ(r.rows[0][2].toString(), QStringLiteral("35260111222333000181570010000000021000000020"));
    // The reference started as an NF-e, so an empty refnfe shows that nothing was left over from
    // that first choice.
    EXPECT_TRUE(r.rows[0][3].isNull());
    EXPECT_EQ(r.rows[1][1].toString(), QStringLiteral("NFP"));
    EXPECT_EQ(r.rows[1][4].toInt(), 77);
}

TEST_F(DmNfeGerencialTest, DuplicateConfirmedWithOnlyItsValueTakesTheNotesNumberAndDate)
{
    const qint64 id = documento(0, {{10.00, "00"}});
    auto w = abre(id);
    aba(w.get(), "pcPrincipal", QStringLiteral("Cobrança"));
    controle<QPushButton>(w.get(), "btnFaturaInserir")->click();
    controle<QPushButton>(w.get(), "btnFaturaConfirmar")->click();
    // A note has one invoice, and a second insertion is ignored. The duplicates hang from that
    // invoice, so the click must neither add a row nor disturb the first.
    controle<QPushButton>(w.get(), "btnFaturaInserir")->click();
    EXPECT_EQ(w->dm()->qrCobranca->recordCount(), 1) << "a second invoice is not inserted";
    controle<QPushButton>(w.get(), "btnDuplicataInserir")->click();
    // Number and due date are emptied on purpose, so what is stored for them can come just from
    // the confirmation and not from values proposed at the insertion.
    digita(w.get(), "edDup_ndup", QString());
    digita(w.get(), "edDup_dvenc", QString());
    digita(w.get(), "edDup_vdup", QStringLiteral("4,00"));
    controle<QPushButton>(w.get(), "btnDuplicataConfirmar")->click();
    {
        TRespostaAutomatica ok;
        w->btnSalvar->click();
    }
    // The join over id_nfe_cobr_fat also proves that the duplicate was linked to the invoice
    // inserted above.
    const TDBResult r = sql(QStringLiteral("SELECT d.ndup, d.dvenc, d.vdup, d.descricao_parcela, f.nfat FROM "
                                           "nfe_cobr_fat_dup d JOIN nfe_cobr_fat f ON f.id = d.id_nfe_cobr_fat WHERE "
                                           "f.id_nfe = :id"),
                            {{QStringLiteral("id"), id}});
    ASSERT_EQ(r.rows.size(), 1);
    EXPECT_EQ(r.rows[0][0].toString(), QStringLiteral("900")) << "the note's number";
    EXPECT_EQ(r.rows[0][1].toDate(), QDate(2026, 1, 15)) << "the issue date";
    EXPECT_DOUBLE_EQ(r.rows[0][2].toDouble(), 4.00);
    EXPECT_EQ(r.rows[0][3].toString(), QStringLiteral("CARTEIRA"));
    EXPECT_EQ(r.rows[0][4].toString(), QStringLiteral("900"));
}

TEST_F(DmNfeGerencialTest, BillingListsShowTheirColumns)
{
    auto w = abre(documento(0, {{10.00, "00"}}));
    aba(w.get(), "pcPrincipal", QStringLiteral("Cobrança"));
    const struct
    {
        const char *grade;
        QStringList colunas;
    } casos[] = {
        {"grdDuplicata",
         {QStringLiteral("Numero Duplicata"), QStringLiteral("Data Vencimento"), QStringLiteral("Valor Duplicata")}},
        {"grdPagamento",
         {QStringLiteral("Forma Pagamento"), QStringLiteral("Valor"), QStringLiteral("Integração"),
          QStringLiteral("Cartão"), QStringLiteral("Autorização"), QStringLiteral("Troco")}}};
    for (const auto &c : casos)
    {
        auto *g = controle<QTableView>(w.get(), c.grade);
        QStringList vistas;
        // Hidden columns are left out, and the rest are compared as a whole list, so a missing, an
        // additional or a misplaced column fails alike.
        for (int i = 0; i < g->model()->columnCount(); ++i)
            if (!g->isColumnHidden(i))
                vistas << g->model()->headerData(i, Qt::Horizontal).toString();
        EXPECT_EQ(vistas, c.colunas) << c.grade;
    }
}

// An interstate sale to a non-contributor in Rio de Janeiro (internal rate 19, interstate 12), base 1000.00.
TEST_F(DmNfeGerencialTest, DifalRecomputeTakesTheDestinationsRatesAndTheYearsShares)
{
    // The difference of rates is 19 - 12 = 7 %, so 1000.00 gives 70.00 to divide. With a share of
    // 60 the destination gets 42.00 and the origin 28.00; with 100 the destination gets all 70.00.
    const struct
    {
        int ano;
        double destino, remetente, partilha;
    } casos[] = {
        {2019, 70.00, 0.00, 100},
        {2017, 42.00, 28.00, 60},
        {2025, 70.00, 0.00, 100}, // past the table's last year: its shares
    };
    for (const auto &c : casos)
    {
        SCOPED_TRACE(c.ano);
        // Turns the plain document into the interstate case: destination marker, issue date and a
        // recipient in RJ. The year has to go into demi, because the shares are chosen by the
        // issue date and not by the current day.
        const qint64 id = documento(0, {{1000.00, "00"}}, 3, [&c](TDocumentoNfe &d) {
            d.nfe_ide[0].iddest = 2;
            d.nfe_ide[0].demi = QDate(c.ano, 3, 10);
            TNfe_dest &dest = d.nfe_dest.emplace_back();
            dest.id_nfe = d.nfe[0].id;
            dest.xnome = QStringLiteral("CLIENTE DO RIO");
            dest.cmun = 3304557;
            dest.uf = QStringLiteral("RJ");
            dest.indiedest = 9;
        });
        auto w = abre(id);
        w->btnRecalculaDifalClick();
        {
            TRespostaAutomatica ok;
            w->btnSalvar->click();
        }
        // The totals row is joined to the item's row, so both are compared in one read; with a
        // single item the document's total must equal that item's share.
        const TDBResult r = sql(QStringLiteral("SELECT u.vbcufdest, u.vicmsufdest, u.vicmsufremet, u.vfcpufdest, "
                                               "u.picmsinterpart, t.vicmsufdest FROM nfe_det_prod_icmsufdest u JOIN "
                                               "nfe_det_prod p ON p.id = u.id_nfe_det_prod JOIN nfe_det d ON d.id = "
                                               "p.id_nfe_det JOIN nfe_total_icmstot t ON t.id_nfe = d.id_nfe WHERE "
                                               "d.id_nfe = :id"),
                                {{QStringLiteral("id"), id}});
        ASSERT_EQ(r.rows.size(), 1);
        EXPECT_DOUBLE_EQ(r.rows[0][0].toDouble(), 1000.00);
        EXPECT_DOUBLE_EQ(r.rows[0][1].toDouble(), c.destino);
        EXPECT_DOUBLE_EQ(r.rows[0][2].toDouble(), c.remetente);
        // For 2019 and 2025 the origin's part must be 0.00, and for 2017 the two parts add up to
        // the same 70.00.
        EXPECT_DOUBLE_EQ(r.rows[0][3].toDouble(), 0.00);
        EXPECT_DOUBLE_EQ(r.rows[0][4].toDouble(), c.partilha);
        EXPECT_DOUBLE_EQ(r.rows[0][5].toDouble(), c.destino) << "the totals take the item's share";
    }
}

TEST_F(DmNfeGerencialTest, DifalForAStateWithoutRatesSaysSoAndWritesNothing)
{
    // Differs from the recipient of the rate test in its municipality and in having no uf, so no
    // internal rate can be found for the destination.
    const qint64 id = documento(0, {{1000.00, "00"}}, 3, [](TDocumentoNfe &d) {
        d.nfe_ide[0].iddest = 2;
        TNfe_dest &dest = d.nfe_dest.emplace_back();
        dest.id_nfe = d.nfe[0].id;
        dest.xnome = QStringLiteral("CLIENTE");
        dest.cmun = 9900001;
        dest.indiedest = 9;
    });
    auto w = abre(id);
    {
        TRespostaAutomatica resposta;
        w->btnRecalculaDifalClick();
        // Exactly one message: the missing rate has to be told, and told once for the document.
        ASSERT_EQ(resposta.textos.size(), 1);
        EXPECT_FALSE(resposta.textos[0].isEmpty());
    }
    // Not even a row of zeros may appear, since it would look like a finished calculation.
    EXPECT_TRUE(w->dm()->qrNfe_nfe_det_prod_icmsufdest->isEmpty());
}

TEST_F(DmNfeGerencialTest, CarrierTypedOnADocumentWithoutTransportIsSavedUnderANewTransportRow)
{
    // The fixture writes no transport row, so the carrier has no parent to hang from until the
    // save creates one.
    const qint64 id = documento(0, {{10.00, "00"}});
    auto w = abre(id);
    aba(w.get(), "pcPrincipal", QStringLiteral("Transporte"));
    digita(w.get(), "edTransp_xnome", QStringLiteral("TRANSPORTES LTDA"));
    {
        TRespostaAutomatica ok;
        w->btnSalvar->click();
    }
    EXPECT_TRUE(w->resumo().contains(QStringLiteral("Informações Transportadora;"))) << w->resumo().toStdString();
    // Reached from the document through nfe_transp, so the name comes back just when the new
    // parent row exists and the carrier points at it.
    EXPECT_EQ(sql(QStringLiteral("SELECT c.xnome FROM nfe_transp_transporta c JOIN nfe_transp t ON t.id = "
                                 "c.id_nfe_transp WHERE t.id_nfe = :id"),
                  {{QStringLiteral("id"), id}})
                  .rows.value(0)
                  .value(0)
                  .toString(),
              QStringLiteral("TRANSPORTES LTDA"));
}

TEST_F(DmNfeGerencialTest, PickupGroupIsWrittenOnlyWhileItsBoxIsTicked)
{
    const qint64 id = documento(0, {{10.00, "00"}});
    auto w = abre(id);
    aba(w.get(), "pcPrincipal", QStringLiteral("Destinatário/Remetente"));
    // The pickup is filled and then unticked, the delivery is filled and left ticked. The text
    // typed for the pickup must not reach the database merely because it was typed.
    w->chkRetirada->setChecked(true);
    EXPECT_TRUE(w->gbRetirada->isVisible());
    digita(w.get(), "edRetirada_xlgr", QStringLiteral("RUA DA RETIRADA"));
    w->chkRetirada->setChecked(false);
    EXPECT_FALSE(w->gbRetirada->isVisible());
    w->chkEntrega->setChecked(true);
    digita(w.get(), "edEntrega_xlgr", QStringLiteral("RUA DA ENTREGA"));
    {
        TRespostaAutomatica ok;
        w->btnSalvar->click();
    }
    // The summary of changes has to agree with what was written: a group dropped by its box is not
    // announced either.
    EXPECT_FALSE(w->resumo().contains(QStringLiteral("Emitente Retirada;")));
    EXPECT_TRUE(w->resumo().contains(QStringLiteral("Destinatário Entrega;")));
    EXPECT_EQ(inteiro(QStringLiteral("SELECT count(*) FROM nfe_retirada WHERE id_nfe = %1").arg(id)), 0);
    EXPECT_EQ(campo(QStringLiteral("SELECT xlgr FROM nfe_entrega WHERE id_nfe = :id"), id).toString(),
              QStringLiteral("RUA DA ENTREGA"));
}

TEST_F(DmNfeGerencialTest, RecipientChosenWithoutCnpjFillsTheCpfAndEmptiesTheCnpj)
{
    // The stored recipient has a CNPJ and a contributor indicator of 1. The first must vanish with
    // the new choice and the second must survive it.
    const qint64 id = documento(0, {{10.00, "00"}}, 3, [](TDocumentoNfe &d) {
        TNfe_dest &dest = d.nfe_dest.emplace_back();
        dest.id_nfe = d.nfe[0].id;
        dest.xnome = QStringLiteral("EMPRESA ANTIGA");
        dest.cnpj = QStringLiteral("11222333000181");
        dest.indiedest = 1;
    });
    auto w = abre(id);
    aba(w.get(), "pcPrincipal", QStringLiteral("Destinatário/Remetente"));
    EXPECT_EQ(w->cmbTipoDocumento->currentIndex(), 0) << "a CNPJ shows the CNPJ edit";
    const auto exibeOriginal = TdfmPesquisar::exibe;
    // Picks the row whose first column holds the fixture's address id, so the recipient comes from
    // the registry just as if a user had chosen it.
    TdfmPesquisar::exibe = [this](TdfmPesquisar *p) {
        const QAbstractItemModel *m = p->grid->model();
        for (int r = 0; r < m->rowCount(); ++r)
            if (m->data(m->index(r, 0)).toInt() == endereco)
            {
                p->grid->setCurrentIndex(m->index(r, 0));
                p->SetCodigo();
                return int(QDialog::Accepted);
            }
        return int(QDialog::Rejected);
    };
    controle<QToolButton>(w.get(), "btnPesquisaDestinatario")->click();
    // Put back right after the click, before any check can end the test.
    TdfmPesquisar::exibe = exibeOriginal;
    // The box follows the chosen person: index 0 was the CNPJ, and a person without one moves it
    // to the CPF.
    EXPECT_EQ(w->cmbTipoDocumento->currentIndex(), 1);
    EXPECT_EQ(w->edNomeDestinatario->text(), QStringLiteral("MARIA SILVA"));
    {
        TRespostaAutomatica ok;
        w->btnSalvar->click();
    }
    const TDBResult r = sql(QStringLiteral("SELECT cpf, cnpj, xnome, xlgr, cmun, indiedest FROM nfe_dest WHERE id_nfe "
                                           "= :id"),
                            {{QStringLiteral("id"), id}});
    ASSERT_EQ(r.rows.size(), 1);
    EXPECT_EQ(r.rows[0][0].toString(), QStringLiteral("52998224725"));
    // Null, and not merely different: a recipient that kept the old CNPJ beside the new CPF would
    // carry two documents.
    EXPECT_TRUE(r.rows[0][1].isNull());
    EXPECT_EQ(r.rows[0][2].toString(), QStringLiteral("MARIA SILVA"));
    EXPECT_EQ(r.rows[0][3].toString(), QStringLiteral("RUA DOIS"));
    EXPECT_EQ(r.rows[0][4].toInt(), 3550308);
    EXPECT_EQ(r.rows[0][5].toInt(), 1) << "the contributor indicator stays";
}

TEST_F(DmNfeGerencialTest, SaveAndCloseClosesOnlyAfterACompleteSave)
{
    const qint64 id = documento(0, {{10.00, "00"}});
    // Created with new and not through abre(), because WA_DeleteOnClose makes the window delete
    // itself; an owning pointer would delete it a second time.
    auto *w = new TdfmNfeGerencialAltera(id);
    w->setAttribute(Qt::WA_DeleteOnClose);
    w->show();
    QPointer<TdfmNfeGerencialAltera> janela(w);
    aba(w, "pcPrincipal", QStringLiteral("Destinatário/Remetente"));
    digita(w, "edDest_cep", QStringLiteral("ABC"));
    {
        TRespostaAutomatica resposta;
        w->btnSalvarFechar->click();
    }
    // Delivers any pending deletion first, so that a window wrongly closed by the failed save
    // would be gone by now and the check would notice.
    QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    ASSERT_TRUE(janela) << "a failed save keeps the window";
    EXPECT_TRUE(janela->isVisible());
    // Only this field is typed after the failure; the refused postal code has to be gone already,
    // or the second save would fail as the first did and the window would stay.
    digita(w, "edNatOp", QStringLiteral("FECHADA"));
    {
        TRespostaAutomatica resposta;
        w->btnSalvarFechar->click();
    }
    QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_FALSE(janela);
    EXPECT_EQ(campo(QStringLiteral("SELECT natop FROM nfe_ide WHERE id_nfe = :id"), id).toString(),
              QStringLiteral("FECHADA"));
}

TEST_F(DmNfeGerencialTest, AutomaticIcmsReducesTheBase)
{
    // CST 20 with no base or value stored, so the numbers checked below come from the automatic
    // calculation.
    const qint64 id = documento(0, {{100.00, "20"}});
    auto w = abre(id);
    aba(w.get(), "pcPrincipal", QStringLiteral("Produtos e Serviços"));
    aba(w.get(), "pcProdutos", QStringLiteral("Tributos"));
    aba(w.get(), "pcTributos", QStringLiteral("ICMS"));
    // Reduction 33.33 % on 100.00: base 66.67; at 18 % the ICMS is 12.00.
    digita(w.get(), "edIcms_predbc", QStringLiteral("33,33"));
    digita(w.get(), "edIcms_picms", QStringLiteral("18"));
    TDBQuery *icms = w->dm()->qrICMS;
    // 100.00 x (1 - 0.3333) = 66.67, and 66.67 x 0.18 = 12.0006, stored as 12.00. The tax is taken
    // on the reduced base: the full one would give 18.00.
    EXPECT_DOUBLE_EQ(icms->value(QStringLiteral("vbc")).toDouble(), 66.67);
    EXPECT_DOUBLE_EQ(icms->value(QStringLiteral("vicms")).toDouble(), 12.00);
    // Without the box the typed value stays.
    w->chkAutomaticoICMS->setChecked(false);
    // 1.00 is far from the calculated 12.00, so a recalculation that still ran would overwrite it
    // and be seen.
    digita(w.get(), "edIcms_vicms", QStringLiteral("1,00"));
    EXPECT_DOUBLE_EQ(icms->value(QStringLiteral("vicms")).toDouble(), 1.00);
}

TEST_F(DmNfeGerencialTest, PisSituationDecidesWhichFieldsAreOpen)
{
    // A PIS base of 100.00 makes the fixture write a PIS row with CST 01, the situation the first
    // checks start from.
    const qint64 id = documento(0, {{100.00, "00", 100.00}});
    auto w = abre(id);
    aba(w.get(), "pcPrincipal", QStringLiteral("Produtos e Serviços"));
    aba(w.get(), "pcProdutos", QStringLiteral("Tributos"));
    aba(w.get(), "pcTributos", QStringLiteral("PIS"));
    TDBQuery *pis = w->dm()->qrPIS;
    // 01: base and percentage open, amount rate and quantity closed.
    EXPECT_TRUE(controle<QLineEdit>(w.get(), "edPIS_vbc")->isEnabled());
    EXPECT_TRUE(controle<QLineEdit>(w.get(), "edPIS_ppis")->isEnabled());
    EXPECT_FALSE(controle<QLineEdit>(w.get(), "edPIS_valiqprod")->isEnabled());
    EXPECT_FALSE(w->cmbTipoCalculoPIS->isEnabled());
    // 04: nothing to calculate, every field closed and emptied.
    escolhe(w.get(), "cmbCstPIS", QStringLiteral("04"));
    for (const char *nome : {"edPIS_vbc", "edPIS_ppis", "edPIS_valiqprod", "edPIS_qbcprod", "edPIS_vpis"})
        EXPECT_FALSE(controle<QLineEdit>(w.get(), nome)->isEnabled()) << nome;
    // Emptied means null here, not 0: the base of 100.00 from the fixture may not stay behind
    // under a situation that calculates nothing.
    EXPECT_TRUE(pis->value(QStringLiteral("vbc")).isNull());
    // 99: the choice is the user's.
    escolhe(w.get(), "cmbCstPIS", QStringLiteral("99"));
    EXPECT_TRUE(w->cmbTipoCalculoPIS->isEnabled());
    // Looked up by its text, so the test does not depend on the position of the entry in the list.
    w->cmbTipoCalculoPIS->setCurrentIndex(w->cmbTipoCalculoPIS->findText(QStringLiteral("1 - Dinheiro")));
    // With the money type the fields swap roles: the base closes, and the amount rate and the
    // quantity open.
    EXPECT_FALSE(controle<QLineEdit>(w.get(), "edPIS_vbc")->isEnabled());
    EXPECT_TRUE(controle<QLineEdit>(w.get(), "edPIS_valiqprod")->isEnabled());
    EXPECT_TRUE(controle<QLineEdit>(w.get(), "edPIS_qbcprod")->isEnabled());
}

TEST_F(DmNfeGerencialTest, IpiSituationAndContingencyShowWhatTheyAllow)
{
    const qint64 id = documento(0, {{100.00, "00"}});
    auto w = abre(id);
    EXPECT_FALSE(w->pnlContingencia->isVisible()) << "normal emission";
    // Switched there and back, because the panel has to disappear again when the emission returns
    // to normal, not just appear.
    escolhe(w.get(), "cmbTpEmis", QStringLiteral("9"));
    EXPECT_TRUE(w->pnlContingencia->isVisible());
    escolhe(w.get(), "cmbTpEmis", QStringLiteral("1"));
    EXPECT_FALSE(w->pnlContingencia->isVisible());

    aba(w.get(), "pcPrincipal", QStringLiteral("Produtos e Serviços"));
    aba(w.get(), "pcProdutos", QStringLiteral("Tributos"));
    aba(w.get(), "pcTributos", QStringLiteral("IPI"));
    // Of these situations 50 and 99 open the choice of the calculation type. The order matters to
    // the code after the loop, which goes on with the last one: 99 leaves the box open, while 52
    // in its place would leave it closed.
    const std::pair<const char *, bool> casos[] = {
        {"00", false}, {"05", false}, {"50", true}, {"52", false}, {"99", true}};
    for (const auto &[cst, habilitado] : casos)
    {
        SCOPED_TRACE(cst);
        escolhe(w.get(), "cmbCstIPI", QString::fromLatin1(cst));
        EXPECT_EQ(w->cmbTipoCalculoIPI->isEnabled(), habilitado);
    }
    w->cmbTipoCalculoIPI->setCurrentIndex(w->cmbTipoCalculoIPI->findText(QStringLiteral("0 - Percentual")));
    digita(w.get(), "edIpi_vbc", QStringLiteral("100,00"));
    digita(w.get(), "edIpi_pipi", QStringLiteral("5"));
    // 100.00 at 5 % is 5.00, calculated while typing and before any save. Under the percentage
    // type the unit quantity stays closed.
    EXPECT_DOUBLE_EQ(w->dm()->qrIPI->value(QStringLiteral("vipi")).toDouble(), 5.00);
    EXPECT_FALSE(controle<QLineEdit>(w.get(), "edIpi_qunid")->isEnabled());
}

// A step that the server refuses is told and undone alone: the editor's other work stays for the save.
TEST_F(DmNfeGerencialTest, RefusedStepIsUndoneAloneAndTheRestIsSaved)
{
    const qint64 id = documento(0, {{10.00, "00"}});
    auto w = abre(id);
    // Typed before the refused step so that there is unsaved work to lose: an undo of the whole
    // transaction would take this text and the payment below with it.
    digita(w.get(), "edNatOp", QStringLiteral("ANTES DA FALHA"));
    aba(w.get(), "pcPrincipal", QStringLiteral("Cobrança"));
    controle<QPushButton>(w.get(), "btnPagamentoInserir")->click();
    controle<QPushButton>(w.get(), "btnPagamentoConfirmar")->click();
    aba(w.get(), "pcPrincipal", QStringLiteral("Dados NFe"));
    aba(w.get(), "pcDadosNfe", QStringLiteral("Notas e Conhecimentos Fiscais Referenciados"));
    controle<QPushButton>(w.get(), "btnRef0Adicionar")->click();
    w->rbNotaFiscal->setChecked(true);
    // The month and year take four characters.
    digita(w.get(), "edRef0_aamm", QStringLiteral("012026"));
    {
        // The refusal is reported when the reference is saved on its tab, not later at the save of
        // the document.
        TRespostaAutomatica resposta;
        controle<QPushButton>(w.get(), "btnRef0Salvar")->click();
        ASSERT_EQ(resposta.textos.size(), 1);
        EXPECT_TRUE(resposta.textos[0].startsWith(QStringLiteral("Houve uma inconsistência durante o processo.")))
            << resposta.textos[0].toStdString();
    }
    // The reference is still open for editing after the refusal: the month is corrected in place
    // and saved again, without a new insertion.
    digita(w.get(), "edRef0_aamm", QStringLiteral("2601"));
    controle<QPushButton>(w.get(), "btnRef0Salvar")->click();
    {
        TRespostaAutomatica ok;
        w->btnSalvar->click();
        // A single message, the summary of changes, so the earlier refusal is not reported again
        // at the save.
        ASSERT_EQ(ok.textos.size(), 1);
        EXPECT_TRUE(ok.textos[0].startsWith(QStringLiteral("Modificações na NFe: "))) << ok.textos[0].toStdString();
    }
    EXPECT_EQ(campo(QStringLiteral("SELECT natop FROM nfe_ide WHERE id_nfe = :id"), id).toString(),
              QStringLiteral("ANTES DA FALHA"));
    EXPECT_EQ(inteiro(QStringLiteral("SELECT count(*) FROM nfe_pag WHERE id_nfe = %1").arg(id)), 1);
    const TDBResult r = sql(QStringLiteral("SELECT r.tipo_ref, r.aamm FROM nfe_ide_nfref r JOIN nfe_ide i ON i.id = "
                                           "r.id_nfe_ide WHERE i.id_nfe = :id"),
                            {{QStringLiteral("id"), id}});
    // One row and not two: the refused attempt left nothing beside the corrected one.
    ASSERT_EQ(r.rows.size(), 1);
    EXPECT_EQ(r.rows[0][0].toString(), QStringLiteral("NF"));
    EXPECT_EQ(r.rows[0][1].toString(), QStringLiteral("2601"));
}

// The data module's item writes on their own: an added item goes after the last with that item's tax rows, a
// removed one closes the numbering up, and both stay in the caller's transaction until it decides.
TEST_F(DmNfeGerencialTest, ItemWritesNumberInOrderCopyTheLastTaxesAndWaitForTheCallersTransaction)
{
    const qint64 id = documento(0, {{10.00, "00", 10.00}, {20.00, "10", 0, 5}});
    // Checks and writes share this connection on purpose: a read on another one would not see the
    // rows while the outer transaction is open.
    TDBConnection &c = *DM->unConn;
    // Writes the items as number:product:CST, so one list comparison covers order, numbering and
    // tax copy together. The left join keeps an item without ICMS in the list, with an empty CST,
    // instead of hiding it. Inside this test the name covers the fixture's own itens().
    const auto itens = [&c, id] {
        const TDBResult r = c.exec(QStringLiteral("SELECT d.nitem, p.id_produto, i.cst FROM nfe_det d JOIN "
                                                  "nfe_det_prod p ON p.id_nfe_det = d.id LEFT JOIN nfe_det_prod_icms i "
                                                  "ON i.id_nfe_det_prod = p.id WHERE d.id_nfe = :id ORDER BY d.nitem"),
                                   {P("id", id)});
        QStringList l;
        for (int i = 0; i < r.rows.size(); ++i)
            l << QStringLiteral("%1:%2:%3")
                     .arg(r.integer(i, QStringLiteral("nitem")))
                     .arg(r.integer(i, QStringLiteral("id_produto")))
                     .arg(r.text(i, QStringLiteral("cst")));
        return l;
    };
    const QStringList antes = itens();
    ASSERT_EQ(antes, (QStringList{QStringLiteral("1:%1:00").arg(agua), QStringLiteral("2:%1:10").arg(agua)}));
    {
        // The caller's transaction, opened before the module writes. AdicionaItem and ExcluiItem
        // must work inside it without ending it, or the rollback below would have nothing left to
        // undo.
        TDBTransaction externa(c);
        TdmNfeGerencial d(&c);
        EXPECT_FALSE(d.ItensLigadosADocumento(id));
        // Returns the id of the new product row, not of the item, which is why it can be used
        // directly to look up the PIS row.
        const int prod = d.AdicionaItem(id, caneta);
        EXPECT_EQ(itens(), (QStringList{QStringLiteral("1:%1:00").arg(agua), QStringLiteral("2:%1:10").arg(agua),
                                        QStringLiteral("3:%1:10").arg(caneta)}));
        EXPECT_EQ(
            c.exec(QStringLiteral("SELECT qbcprod FROM nfe_det_prod_pis WHERE id_nfe_det_prod = :p"), {P("p", prod)})
                .value(0, QStringLiteral("qbcprod"))
                .toDouble(),
            5.0)
            << "the PIS row of item 2 copied";
        // The removal takes the item's own id as well as its number. The first item is chosen so
        // that both of the others have to move.
        const int primeiro =
            c.exec(QStringLiteral("SELECT id FROM nfe_det WHERE id_nfe = :id AND nitem = 1"), {P("id", id)})
                .integer(0, QStringLiteral("id"));
        d.ExcluiItem(id, primeiro, 1);
        // Items 2 and 3 become 1 and 2 and keep their products and CSTs: the numbers change, the
        // rows do not.
        EXPECT_EQ(itens(), (QStringList{QStringLiteral("1:%1:10").arg(agua), QStringLiteral("2:%1:10").arg(caneta)}));
        externa.rollback();
    }
    // Compared with the list taken at the start, so the added item, the removed one and the
    // renumbering must all have gone back together.
    EXPECT_EQ(itens(), antes);
}
