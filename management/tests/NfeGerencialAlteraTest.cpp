// The NF-e editor driven through its controls: what a save writes and says, the returned-IPI line, the one
// transaction that closing without saving rolls back, the status lock, items, payments, the option lists against
// the published schema, and a rejected document corrected here that then signs and validates.
#include "management/tests/TesteEditorNfe.h"

#include "base/Currency.h"
#include "core/unPrincipal.h"
#include "issuing/unDmNfeTabelas.h"
#include "fiscal/nfe/ZOVaNFe.h"
#include "fiscal/nfe/ZOVaNFeNotasFiscais.h"
#include "testing/Arquivos.h"
#include "testing/SchemaXml.h"
#include "testing/TrocaGancho.h"

#include <QDir>
#include <QLabel>
#include <QMdiArea>
#include <QPushButton>
#include <QRegularExpression>
#include <QTableView>

#include <set>

namespace
{
// These tests open the editor on a stored note, type into its controls, save or close, and compare
// what the database, the issuing module and the signed XML then hold. The fixture makes a fresh
// note from a sale for each test; aba brings up the right tab, digita and escolhe fill the
// controls, and salva clicks the save button while answering its summary box. The editor works in
// a transaction of its own, so queries made outside it see a change only after a save. Tests that
// go on to the issuing module close the editor first, then configure the engine and load the note,
// which signs it and checks it against the schema.
int Ocorrencias(const QString &texto, const QString &trecho)
{
    return int(texto.count(trecho));
}
Currency C(const char *texto)
{
    // Expected amounts are built from text so that they are exact and never pass through a double.
    return Currency::fromText(texto);
}
} // namespace

// The note has two items, 2 x 3.50 and 1 x 10.00, so its products come to 17.00, the figure the
// totals below start from. It begins at status 0, which the editor may change.
class NfeGerencialAlteraTest : public TTesteEditorNfe
{
protected:
    void SetUp() override
    {
        TTesteEditorNfe::SetUp();
        // A skip or failure in the base SetUp ends only that function, so without this check a
        // sale would be attempted with no database prepared.
        if (IsSkipped() || HasFatalFailure())
            return;
        id = nfeDeVenda({{agua, 2, 3.50}, {caneta, 1, 10.00}});
        // A fatal failure in SetUp keeps the test body from running, so the tests can rely on a
        // valid id.
        ASSERT_GT(id, 0);
    }
    // Read from the database and not from the editor, so a text typed but not saved does not
    // appear here.
    QString natop() { return campo(QStringLiteral("SELECT natop FROM nfe_ide WHERE id_nfe = :id"), id).toString(); }
    int pagamentos() { return inteiro(QStringLiteral("SELECT count(*) FROM nfe_pag WHERE id_nfe = %1").arg(id)); }
    // Saves through the button, answering the summary box; the texts shown.
    QStringList salva(TdfmNfeGerencialAltera &w)
    {
        // It has to exist before the click, because the summary box opens and is answered while
        // the click is still running.
        TRespostaAutomatica resposta;
        w.btnSalvar->click();
        return resposta.textos;
    }
    qint64 id = 0;
};

TEST_F(NfeGerencialAlteraTest, SavingUnchangedSaysOnlyTheLeadInAndRecomputesTheTotals)
{
    auto w = abre(id);
    const QStringList textos = salva(*w);
    // The summary is a fixed lead-in followed by one entry for each group written, so the lead-in
    // alone means that no group was taken as changed.
    EXPECT_EQ(w->resumo(), QStringLiteral("Modificações na NFe: \r\r"));
    ASSERT_EQ(textos.size(), 1);
    EXPECT_TRUE(textos[0].startsWith(QStringLiteral("Modificações na NFe: "))) << textos[0].toStdString();
    // 2 x 3.50 + 1 x 10.00, nothing else on the note.
    EXPECT_DOUBLE_EQ(campo(QStringLiteral("SELECT vnf FROM nfe_total_icmstot WHERE id_nfe = :id"), id).toDouble(),
                     17.00);
    EXPECT_DOUBLE_EQ(campo(QStringLiteral("SELECT vprod FROM nfe_total_icmstot WHERE id_nfe = :id"), id).toDouble(),
                     17.00);
}

TEST_F(NfeGerencialAlteraTest, EditingOnlyAnItemsPisWritesThePisGroupOnce)
{
    auto w = abre(id);
    aba(w.get(), "pcPrincipal", QStringLiteral("Produtos e Serviços"));
    aba(w.get(), "pcProdutos", QStringLiteral("Tributos"));
    aba(w.get(), "pcTributos", QStringLiteral("PIS"));
    // The id of the item the editor stands on is kept, so that the queries below can tell the
    // edited item from the other one.
    const int primeiro = w->dm()->qrDados->value(QStringLiteral("id")).toInt();
    // The base typed; the automatic value is base x rate: 100.00 x 1.65 % = 1.65.
    digita(w.get(), "edPIS_vbc", QStringLiteral("100,00"));
    salva(*w);
    // Typing the base also changes the computed value, two fields of one group, yet the group is
    // named a single time.
    EXPECT_EQ(w->resumo(), QStringLiteral("Modificações na NFe: \r\rPIS Produtos;\r"));
    EXPECT_EQ(Ocorrencias(w->resumo(), QStringLiteral("PIS Produtos;")), 1);
    EXPECT_DOUBLE_EQ(
        campo(QStringLiteral("SELECT vpis FROM nfe_det_prod_pis WHERE id_nfe_det_prod = :id"), primeiro).toDouble(),
        1.65);
    // The total is the computed value plus the other item's stored one.
    const double outro = sql(QStringLiteral("SELECT s.vpis FROM nfe_det_prod_pis s JOIN nfe_det_prod p ON p.id = "
                                            "s.id_nfe_det_prod JOIN nfe_det d ON d.id = p.id_nfe_det WHERE d.id_nfe = "
                                            ":n AND p.id <> :p"),
                             {{QStringLiteral("n"), id}, {QStringLiteral("p"), primeiro}})
                             .rows.value(0)
                             .value(0)
                             .toDouble();
    // The tolerance is far below one centavo and only absorbs the rounding of adding two doubles.
    EXPECT_NEAR(campo(QStringLiteral("SELECT vpis FROM nfe_total_icmstot WHERE id_nfe = :id"), id).toDouble(),
                1.65 + outro, 0.001);
}

TEST_F(NfeGerencialAlteraTest, ReturnedIpiLineStandsOnceWhateverTheNumberOfSaves)
{
    auto w = abre(id);
    aba(w.get(), "pcPrincipal", QStringLiteral("Produtos e Serviços"));
    aba(w.get(), "pcProdutos", QStringLiteral("Tributos"));
    aba(w.get(), "pcTributos", QStringLiteral("IPI Devolvido"));
    digita(w.get(), "edVIPIDevol", QStringLiteral("12,5"));
    // Each save computes the line again, so a save that appended it instead of replacing it would
    // leave three copies here.
    for (int i = 0; i < 3; ++i)
    {
        SCOPED_TRACE(i);
        salva(*w);
    }
    const QString infcpl = campo(QStringLiteral("SELECT infcpl FROM nfe_infadic WHERE id_nfe = :id"), id).toString();
    EXPECT_EQ(Ocorrencias(infcpl, QStringLiteral("Valor Total do IPI Devolvido: ")), 1) << infcpl.toStdString();
    EXPECT_TRUE(infcpl.contains(QStringLiteral("Valor Total do IPI Devolvido: 12,50"))) << infcpl.toStdString();
    EXPECT_DOUBLE_EQ(campo(QStringLiteral("SELECT vipidevol FROM nfe_total_icmstot WHERE id_nfe = :id"), id).toDouble(),
                     12.50);
    // The returned IPI enters the note's total: 17.00 + 12.50.
    EXPECT_DOUBLE_EQ(campo(QStringLiteral("SELECT vnf FROM nfe_total_icmstot WHERE id_nfe = :id"), id).toDouble(),
                     29.50);
    // A new value replaces the line.
    digita(w.get(), "edVIPIDevol", QStringLiteral("20"));
    salva(*w);
    salva(*w);
    const QString depois = campo(QStringLiteral("SELECT infcpl FROM nfe_infadic WHERE id_nfe = :id"), id).toString();
    EXPECT_EQ(Ocorrencias(depois, QStringLiteral("Valor Total do IPI Devolvido: ")), 1) << depois.toStdString();
    EXPECT_TRUE(depois.contains(QStringLiteral("Valor Total do IPI Devolvido: 20,00"))) << depois.toStdString();
    // The part of the first text before the line's carriage return must open the new text as well.
    // Had that mark not been found, left would give the whole old text, whose 12,50 cannot match
    // the new 20,00, and the check would fail.
    EXPECT_TRUE(depois.startsWith(infcpl.left(infcpl.indexOf(QStringLiteral("\rValor Total"))))) << "the rest stays";
}

// A unit value of ten decimals and eighteen digits, more than a double holds: saved and shown again as typed.
TEST_F(NfeGerencialAlteraTest, TenDecimalUnitValuesKeepEveryDigit)
{
    const QString comercial = QStringLiteral("12345678.1234567891");
    const QString tributavel = QStringLiteral("98765432.0000000009");
    // This guards the test itself: if a double could carry these values, a save that went through
    // one would pass unnoticed.
    for (const QString &v : {comercial, tributavel})
        ASSERT_NE(QString::number(v.toDouble(), 'f', 10), v) << "a double keeps it";
    // The controls take and show a decimal comma, while the database text uses a point.
    auto digitado = [](QString v) { return v.replace(QLatin1Char('.'), QLatin1Char(',')); };
    // Declared outside the block because the first editor is gone when the stored values are read.
    qint64 item = 0;
    {
        // This editor ends with the block, so the one opened further down has to load the values
        // from the database and cannot show what was left in its controls.
        auto w = abre(id);
        aba(w.get(), "pcPrincipal", QStringLiteral("Produtos e Serviços"));
        aba(w.get(), "pcProdutos", QStringLiteral("Dados"));
        item = w->dm()->qrDados->value(QStringLiteral("id")).toLongLong();
        digita(w.get(), "edProd_vuncom", digitado(comercial));
        digita(w.get(), "edProd_vuntrib", digitado(tributavel));
        salva(*w);
        EXPECT_TRUE(w->resumo().contains(QStringLiteral("Dados Produtos;"))) << w->resumo().toStdString();
    }
    // The cast to text makes the server write out the digits, so the comparison does not lose any
    // on the way.
    EXPECT_EQ(campo(QStringLiteral("SELECT vuncom::text FROM nfe_det_prod WHERE id = :id"), item).toString(),
              comercial);
    EXPECT_EQ(campo(QStringLiteral("SELECT vuntrib::text FROM nfe_det_prod WHERE id = :id"), item).toString(),
              tributavel);

    auto w = abre(id);
    aba(w.get(), "pcPrincipal", QStringLiteral("Produtos e Serviços"));
    aba(w.get(), "pcProdutos", QStringLiteral("Dados"));
    // The second editor must stand on the same item, or the fields compared next would belong to
    // the other product.
    ASSERT_EQ(w->dm()->qrDados->value(QStringLiteral("id")).toLongLong(), item);
    EXPECT_EQ(controle<QLineEdit>(w.get(), "edProd_vuncom")->text(), digitado(comercial));
    EXPECT_EQ(controle<QLineEdit>(w.get(), "edProd_vuntrib")->text(), digitado(tributavel));
    // Typed again with trailing zeros past the column's ten decimals: the same value is stored.
    digita(w.get(), "edProd_vuncom", QStringLiteral("12345678,123456789100"));
    salva(*w);
    EXPECT_EQ(campo(QStringLiteral("SELECT vuncom::text FROM nfe_det_prod WHERE id = :id"), item).toString(),
              comercial);
}

TEST_F(NfeGerencialAlteraTest, ClosingUnsavedLeavesNothingOnAnotherConnection)
{
    const QString antes = natop();
    const int pagamentosAntes = pagamentos();
    auto w = abre(id);
    // This edit is only typed, while the payment below is already applied to the database; closing
    // has to discard both kinds of change.
    digita(w.get(), "edNatOp", QStringLiteral("OUTRA NATUREZA"));
    // A payment confirmed is applied at once, in the editor's transaction only.
    aba(w.get(), "pcPrincipal", QStringLiteral("Cobrança"));
    controle<QPushButton>(w.get(), "btnPagamentoInserir")->click();
    controle<QPushButton>(w.get(), "btnPagamentoConfirmar")->click();
    // The editor's own query sees the new payment because it runs inside the transaction; the
    // count on the next line comes from outside and does not.
    EXPECT_EQ(w->dm()->qrNfe_pag->recordCount(), pagamentosAntes + 1);
    EXPECT_EQ(pagamentos(), pagamentosAntes) << "not seen before a save";
    {
        // Yes confirms closing without saving, which is the answer that throws the changes away.
        TRespostaAutomatica sim(mrYes);
        w->close();
        ASSERT_EQ(sim.textos.size(), 1);
        EXPECT_EQ(sim.textos[0], QStringLiteral("Deseja fechar sem salvar alterações?"));
    }
    // The editor is destroyed before the database is read, so its transaction has ended and the
    // values below are the final ones.
    w.reset();
    EXPECT_EQ(natop(), antes);
    EXPECT_EQ(pagamentos(), pagamentosAntes);
}

TEST_F(NfeGerencialAlteraTest, AnsweringNoKeepsTheWindowAndItsEdits)
{
    auto w = abre(id);
    digita(w.get(), "edNatOp", QStringLiteral("OUTRA NATUREZA"));
    {
        // No refuses the closing, so the window must stay and keep its open changes. The save that
        // follows proves it: the new text reaches the database.
        TRespostaAutomatica nao(mrNo);
        w->close();
        EXPECT_EQ(nao.textos.size(), 1);
    }
    EXPECT_TRUE(w->isVisible());
    salva(*w);
    EXPECT_EQ(natop(), QStringLiteral("OUTRA NATUREZA"));
    EXPECT_TRUE(w->resumo().contains(QStringLiteral("Identificação;")));
}

TEST_F(NfeGerencialAlteraTest, ConfirmingAnEditedPaymentKeepsItsIdAndNewOnesTakeTheDefaults)
{
    auto w = abre(id);
    aba(w.get(), "pcPrincipal", QStringLiteral("Cobrança"));
    controle<QPushButton>(w.get(), "btnPagamentoInserir")->click();
    controle<QPushButton>(w.get(), "btnPagamentoConfirmar")->click();
    TDBQuery *pag = w->dm()->qrNfe_pag;
    // The row has its id as soon as it is confirmed, before any save, which allows the later edit
    // to be matched to it.
    const int novo = pag->value(QStringLiteral("id")).toInt();
    ASSERT_GT(novo, 0);
    // Typing alone does not edit a billing row; the edit button does.
    digita(w.get(), "edPag_vpag", QStringLiteral("1,00"));
    // The typed 1,00 must not reach the row, as it is not being edited yet. Only the 5,00 typed
    // after the edit button is stored.
    EXPECT_FALSE(pag->modified());
    controle<QPushButton>(w.get(), "btnPagamentoEditar")->click();
    digita(w.get(), "edPag_vpag", QStringLiteral("5,00"));
    controle<QPushButton>(w.get(), "btnPagamentoConfirmar")->click();
    // An unchanged id shows that the row was updated in place and not deleted and inserted again.
    EXPECT_EQ(pag->value(QStringLiteral("id")).toInt(), novo);
    salva(*w);
    const TDBResult r = sql(QStringLiteral("SELECT tpag, vpag, tpintegra, caut, vtroco FROM nfe_pag WHERE id = :id"),
                            {{QStringLiteral("id"), novo}});
    ASSERT_EQ(r.rows.size(), 1);
    // Apart from the amount, nothing was chosen for this payment, so these are the values a new
    // row is given.
    EXPECT_EQ(r.rows[0][0].toInt(), 1);
    EXPECT_DOUBLE_EQ(r.rows[0][1].toDouble(), 5.00);
    EXPECT_EQ(r.rows[0][2].toInt(), 2);
    EXPECT_EQ(r.rows[0][3].toString(), QStringLiteral("0"));
    EXPECT_DOUBLE_EQ(r.rows[0][4].toDouble(), 0.0);
}

TEST_F(NfeGerencialAlteraTest, StatusLockLeavesAQueuedDocumentReadOnlyExceptClosing)
{
    {
        // The block ends this editor before the document is queued, so the one opened later reads
        // the new status.
        auto w = abre(id);
        EXPECT_TRUE(controle<QLineEdit>(w.get(), "edNatOp")->isEnabled()) << "status 0 is editable";
        EXPECT_FALSE(controle<QLineEdit>(w.get(), "edSerie")->isEnabled()) << "a stored document keeps its series";
        EXPECT_FALSE(controle<QLineEdit>(w.get(), "edNumero")->isEnabled());
        EXPECT_TRUE(w->btnSalvar->isEnabled());
    }
    // Queuing the document takes it from status 0 to status 6, which the editor treats as locked.
    nfe->GerarAutorizacao(id, false);
    ASSERT_EQ(inteiro(QStringLiteral("SELECT id_status FROM nfe WHERE id = %1").arg(id)), 6);
    auto w = abre(id);
    EXPECT_FALSE(controle<QLineEdit>(w.get(), "edNatOp")->isEnabled());
    EXPECT_FALSE(controle<QComboBox>(w.get(), "cmbIndPres")->isEnabled());
    EXPECT_FALSE(w->btnSalvar->isEnabled());
    EXPECT_FALSE(w->btnSalvarFechar->isEnabled());
    EXPECT_TRUE(w->btnFechar->isEnabled());
    // F4 saves nothing while locked.
    TRespostaAutomatica resposta;
    // The key goes to the window and not to the disabled button, so the lock has to hold for the
    // shortcut as well.
    QTest::keyClick(w.get(), Qt::Key_F4);
    EXPECT_TRUE(resposta.textos.isEmpty());
    EXPECT_TRUE(w->resumo().isEmpty());
}

// However wide the window, "Salvar e Fechar" stands centred across the bottom panel, level with "&Salvar (F4)".
TEST_F(NfeGerencialAlteraTest, SaveAndCloseStaysCentredOnTheBottomPanel)
{
    auto w = abre(id);
    // Two widths are tried because a position that is merely fixed could be centred at one of
    // them, but not at both.
    for (const int largura : {900, 1300})
    {
        SCOPED_TRACE(largura);
        w->resize(largura, 700);
        QCoreApplication::processEvents();
        const QRect sf = w->btnSalvarFechar->geometry(), s = w->btnSalvar->geometry();
        EXPECT_EQ(w->btnSalvarFechar->parentWidget(), w->pnlRodape);
        // One pixel is allowed because QRect's centre rounds down. A button 100 wide at x 400 on a
        // panel of 900 has its centre at 449, while half the panel is 450.
        EXPECT_LE(std::abs(sf.center().x() - w->pnlRodape->width() / 2), 1) << sf.center().x();
        EXPECT_EQ(sf.top(), s.top());
        EXPECT_EQ(sf.height(), s.height());
        EXPECT_FALSE(sf.intersects(s)) << "it covers no other button";
    }
}

// Opened from the main frame on a 1366 x 768 screen, a document the editor cannot change: the window lies within
// the frame with its buttons in sight, and says why nothing can be typed.
TEST_F(NfeGerencialAlteraTest, AReadOnlyEditorInTheMainFrameFitsTheScreenAndSaysWhy)
{
    nfe->GerarAutorizacao(id, false);
    ASSERT_EQ(inteiro(QStringLiteral("SELECT id_status FROM nfe WHERE id = %1").arg(id)), 6);
    // The permission check is made to say yes, so that opening the editor from the frame depends
    // only on the document.
    const TTrocaGancho permissoes(TdfmPrincipal::verificaPermissao,
                                  std::function<bool(int, const QString &)>([](int, const QString &) { return true; }));
    TdfmPrincipal principal;
    // A 1366 x 768 screen less the task bar.
    principal.resize(1366, 728);
    principal.show();
    QCoreApplication::processEvents();
    TdfmNfeGerencialAltera *w = TdfmNfeGerencialAltera::Abre(&principal, id);
    ASSERT_NE(w, nullptr);
    QCoreApplication::processEvents();
    // The picture is written only when the variable names a folder; it has no part in the result.
    if (const QString pasta = qEnvironmentVariable("KIVO_TELAS"); !pasta.isEmpty())
        principal.grab().save(QDir(pasta).filePath(QStringLiteral("nfegerencialaltera_leitura.png")));
    const QRect livre = principal.mdi->viewport()->rect();
    // The parent is the MDI frame around the editor, so its borders and title are measured too, in
    // the viewport's own coordinates.
    EXPECT_TRUE(livre.contains(w->parentWidget()->geometry()))
        << w->parentWidget()->width() << "x" << w->parentWidget()->height();
    // A button's geometry is relative to its own parent, so its corner is mapped to the viewport
    // before it is compared with the free area.
    for (QPushButton *b : {w->btnFechar, w->btnSalvar, w->btnSalvarFechar})
        EXPECT_TRUE(livre.contains(QRect(b->mapTo(principal.mdi->viewport(), QPoint(0, 0)), b->size())))
            << b->text().toStdString();
    QLabel *motivo = controle<QLabel>(w, "lblSomenteLeitura");
    ASSERT_NE(motivo, nullptr);
    EXPECT_TRUE(motivo->isVisible());
    EXPECT_EQ(motivo->text(), QStringLiteral("Somente leitura: o documento fiscal está com o status FILA (MONITOR). Só "
                                             "um documento em edição ou rejeitado pode ser alterado."));
    // The editor is deleted while the main frame still exists, and the pending deletions are then
    // carried out, so nothing belonging to it is left to run after the frame is gone.
    delete w;
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

TEST_F(NfeGerencialAlteraTest, ItemsOfADocumentFromASaleCannotBeAddedOrRemoved)
{
    auto w = abre(id);
    TRespostaAutomatica resposta;
    // The handlers are called directly, so the refusal is proved in the operation itself and does
    // not hang on whether the buttons can be clicked.
    w->btnExcluirProdutoClick();
    w->btnAdicionarProdutoClick();
    ASSERT_EQ(resposta.textos.size(), 2);
    for (const QString &t : resposta.textos)
        EXPECT_EQ(t, QStringLiteral("Existe documentos para esta nota fiscal, manutenção de produtos negada."));
    // Both items of the sale are still stored: neither call changed the document.
    EXPECT_EQ(inteiro(QStringLiteral("SELECT count(*) FROM nfe_det WHERE id_nfe = %1").arg(id)), 2);
}

// The option lists hold only values of the published schema's enumerations.
TEST_F(NfeGerencialAlteraTest, OptionListsHoldOnlyValuesOfTheSchemaEnumerations)
{
    const std::string xsd = kivotest::LerArquivo(kivotest::PastaSchemas() + "/nfe/PL_009_V4/leiauteNFe_v4.00.xsd");
    ASSERT_FALSE(xsd.empty());
    const QString texto = QString::fromStdString(xsd);
    // Every enumeration value of every element of that name (modBC is declared once per ICMS group).
    auto enumeracoes = [&texto](const QString &elemento) {
        std::set<QString> valores;
        // The closing quote is part of the pattern, so a search for modBC does not also match
        // modBCST.
        const QRegularExpression inicio(QStringLiteral("<xs:element name=\"%1\"").arg(elemento));
        const QRegularExpression valor(QStringLiteral("<xs:enumeration value=\"([^\"]*)\""));
        for (auto m = inicio.globalMatch(texto); m.hasNext();)
        {
            // A block runs from the element's opening to the next closing tag, and the values of
            // all blocks are joined in one set. A value allowed in one ICMS group is therefore
            // accepted even if another group lacks it.
            const qsizetype de = m.next().capturedEnd();
            const qsizetype ate = texto.indexOf(QStringLiteral("</xs:element>"), de);
            const QString bloco = texto.mid(de, ate - de);
            for (auto v = valor.globalMatch(bloco); v.hasNext();)
                valores.insert(v.next().captured(1));
        }
        return valores;
    };
    auto w = abre(id);
    // The values behind the options are compared, not their captions. The check goes one way: a
    // schema value that a list does not offer is not reported.
    const std::pair<const char *, const char *> listas[] = {
        {"cmbModFrete", "modFrete"},   {"cmbIndPres", "indPres"}, {"cmbIdDest", "idDest"},
        {"cmbIndIEDest", "indIEDest"}, {"edIcms_modbc", "modBC"}, {"edIcms_modbcst_st", "modBCST"}};
    for (const auto &[lista, elemento] : listas)
    {
        SCOPED_TRACE(lista);
        const std::set<QString> permitidos = enumeracoes(QString::fromLatin1(elemento));
        // An empty set would mean the element was not found in the schema, which is a different
        // fault from a wrong option in the list.
        ASSERT_FALSE(permitidos.empty()) << elemento;
        QComboBox *c = controle<QComboBox>(w.get(), lista);
        ASSERT_NE(c, nullptr);
        // Without this an empty list would pass, as the loop below would have nothing to check.
        ASSERT_GT(c->count(), 0);
        for (int i = 0; i < c->count(); ++i)
            EXPECT_TRUE(permitidos.count(c->itemData(i).toString())) << c->itemText(i).toStdString();
    }
}

// A document that the schema check rejects (status 5) is corrected here, saved, and then signs and validates.
TEST_F(NfeGerencialAlteraTest, RejectedDocumentIsCorrectedSavedAndThenValidates)
{
    {
        auto w = abre(id);
        aba(w.get(), "pcPrincipal", QStringLiteral("Destinatário/Remetente"));
        // A district of one letter: the schema asks for two at least.
        digita(w.get(), "edDest_xbairro", QStringLiteral("X"));
        // The editor saves the short district without complaint; it is the load for issuing that
        // checks the document against the schema.
        salva(*w);
        ASSERT_TRUE(w->resumo().contains(QStringLiteral("Destinatário;")));
    }
    QStringList log, logDebug;
    TZOVaNFe &motor = nfe->ZOVaNFe1();
    ASSERT_TRUE(nfe->ConfiguraZovaNfe(motor, int(id), -1));
    // The load must fail and also store status 5, because that status is what lets the editor open
    // the document for changes again.
    EXPECT_FALSE(nfe->CarregaNFE(motor, int(id), log, logDebug, false)) << "a district of one letter";
    ASSERT_EQ(inteiro(QStringLiteral("SELECT id_status FROM nfe WHERE id = %1").arg(id)), 5);

    auto w = abre(id);
    EXPECT_TRUE(w->editavel());
    // A rejected document can be edited, but its number remains fixed, as for any stored document.
    EXPECT_FALSE(controle<QLineEdit>(w.get(), "edNumero")->isEnabled());
    aba(w.get(), "pcPrincipal", QStringLiteral("Destinatário/Remetente"));
    digita(w.get(), "edDest_xbairro", QStringLiteral("VILA NOVA"));
    digita(w.get(), "edNatOp", QStringLiteral("VENDA CORRIGIDA"));
    salva(*w);
    // The editor is closed so that the load reads the saved values with no editing transaction
    // still open.
    w.reset();

    // Emptied so that a failure of the second load reports its own messages and not those of the
    // expected rejection.
    log.clear();
    ASSERT_TRUE(nfe->ConfiguraZovaNfe(motor, int(id), -1));
    ASSERT_TRUE(nfe->CarregaNFE(motor, int(id), log, logDebug, false)) << log.join(QLatin1Char('\n')).toStdString();
    // The XML is read back through the note's id_xml, so what is validated is the stored document
    // and not a copy in memory.
    const QByteArray xml =
        sql(QStringLiteral("SELECT x.xml_arquivo FROM nfe n JOIN xml x ON x.id = n.id_xml WHERE n.id = :id"),
            {{QStringLiteral("id"), id}})
            .rows.value(0)
            .value(0)
            .toByteArray();
    ASSERT_FALSE(xml.isEmpty());
    EXPECT_TRUE(xml.contains("<natOp>VENDA CORRIGIDA</natOp>"));
    EXPECT_TRUE(xml.contains("<xBairro>VILA NOVA</xBairro>"));
    // The size is passed explicitly, so the whole content is taken whatever bytes it holds.
    const std::string doc(xml.constData(), std::size_t(xml.size()));
    // The validator returns its messages as text, and an empty text means the document is valid.
    EXPECT_EQ(kivotest::ValidarSchema(doc, "nfe/PL_009_V4/nfe_v4.00.xsd"), "");
    // And by the outside validator itself.
    kivotest::TPastaTemp pasta;
    kivotest::GravarArquivo(pasta / "nfe.xml", doc);
    std::string saida;
    // This runs the xmllint program, which has to be installed where the tests run. Exit code 0
    // means valid; otherwise its output is shown with the failure.
    EXPECT_EQ(kivotest::Executar("xmllint --noout --schema '" KIVO_SCHEMAS_DIR "/nfe/PL_009_V4/nfe_v4.00.xsd' '" +
                                     (pasta / "nfe.xml") + "'",
                                 &saida),
              0)
        << saida;
}

// The returned-IPI line of the complementary information keeps the signed document valid.
TEST_F(NfeGerencialAlteraTest, DocumentWithReturnedIpiSavedTwiceSignsAndValidates)
{
    {
        auto w = abre(id);
        aba(w.get(), "pcPrincipal", QStringLiteral("Produtos e Serviços"));
        aba(w.get(), "pcProdutos", QStringLiteral("Tributos"));
        aba(w.get(), "pcTributos", QStringLiteral("IPI Devolvido"));
        digita(w.get(), "edPDevol", QStringLiteral("100"));
        digita(w.get(), "edVIPIDevol", QStringLiteral("12,5"));
        // Two saves in a row would give the line twice if the second did not replace the first,
        // and the count in the signed XML below would show it.
        salva(*w);
        salva(*w);
    }
    QStringList log, logDebug;
    TZOVaNFe &motor = nfe->ZOVaNFe1();
    ASSERT_TRUE(nfe->ConfiguraZovaNfe(motor, int(id), -1));
    ASSERT_TRUE(nfe->CarregaNFE(motor, int(id), log, logDebug, false)) << log.join(QLatin1Char('\n')).toStdString();
    // This refers to text held by the engine, so the engine must not load another document while
    // it is in use.
    const std::string &xml = motor.NotasFiscais()[0].XMLAssinado();
    EXPECT_NE(xml.find("Valor Total do IPI Devolvido: 12,50"), std::string::npos);
    EXPECT_EQ(QString::fromStdString(xml).count(QStringLiteral("Valor Total do IPI Devolvido: ")), 1);
    EXPECT_EQ(kivotest::ValidarSchema(xml, "nfe/PL_009_V4/nfe_v4.00.xsd"), "");
    // The returned IPI reaches the item's group and the total, which the note's total includes.
    EXPECT_NE(xml.find("<impostoDevol><pDevol>100.00</pDevol><IPI><vIPIDevol>12.50</vIPIDevol></IPI></impostoDevol>"),
              std::string::npos);
    // The total keeps the returned amount in a field of its own: vIPI stays at 0.00 and 12.50
    // stands in vIPIDevol.
    EXPECT_NE(xml.find("<vIPI>0.00</vIPI><vIPIDevol>12.50</vIPIDevol><vPIS>"), std::string::npos) << xml;
}

// The exempted ICMS typed on an item: the total the editor stores, the one the issuing module loads and the one
// the writer signs agree, and each deducts it as the authority's sum for rejection 610 does.
TEST_F(NfeGerencialAlteraTest, TheNoteTotalDeductsTheExemptedIcmsInTheEditorTheLoadAndTheWriter)
{
    // In each case a single product of 100.00 is sold. An exempt CST alone leaves the note at
    // 100.00; only a typed amount is deducted, 100.00 - 10.00 = 90.00.
    const struct
    {
        const char *nome;
        const char *cst;      // nullptr keeps the rule's CST 00
        const char *desonera; // typed "Valor ICMS Desonerado:"
        Currency vICMSDeson, vNF;
    } casos[] = {
        {"sem ICMS desonerado", nullptr, nullptr, C("0"), C("100.00")},
        {"isenta sem valor desonerado", "40", nullptr, C("0"), C("100.00")},
        {"isenta com 10,00 desonerados", "40", "10,00", C("10.00"), C("90.00")},
    };
    for (const auto &c : casos)
    {
        SCOPED_TRACE(c.nome);
        // A new note for each case, so that an exemption typed in one round cannot carry over to
        // the next.
        const qint64 nota = nfeDeVenda({{agua, 1, 100.00}});
        ASSERT_GT(nota, 0);
        {
            auto w = abre(nota);
            aba(w.get(), "pcPrincipal", QStringLiteral("Produtos e Serviços"));
            aba(w.get(), "pcProdutos", QStringLiteral("Tributos"));
            aba(w.get(), "pcTributos", QStringLiteral("ICMS"));
            if (c.cst)
                escolhe(w.get(), "cmbCstICMS", QString::fromLatin1(c.cst));
            // In the exempt ICMS group of the schema the amount and its reason go together, so a
            // reason is chosen whenever an amount is typed.
            if (c.desonera)
            {
                digita(w.get(), "edIcms_vicmsdeson", QString::fromLatin1(c.desonera));
                escolhe(w.get(), "edIcms_motdesicms", QStringLiteral("9"));
            }
            salva(*w);
        }
        // The column name is put into the statement because a name cannot be a bound parameter; a
        // null total is read as zero. The value goes through text into Currency, so the
        // comparisons are exact.
        const auto total = [&](const char *coluna) {
            return Currency::fromText(
                campo(QStringLiteral("SELECT COALESCE(%1, 0) FROM nfe_total_icmstot WHERE id_nfe = :id")
                          .arg(QLatin1String(coluna)),
                      nota)
                    .toString()
                    .toStdString());
        };
        EXPECT_EQ(total("vicmsdeson"), c.vICMSDeson);
        EXPECT_EQ(total("vnf"), c.vNF) << "the editor's total";

        QStringList log, logDebug;
        TZOVaNFe &motor = nfe->ZOVaNFe1();
        ASSERT_TRUE(nfe->ConfiguraZovaNfe(motor, int(nota), -1));
        ASSERT_TRUE(nfe->CarregaNFE(motor, int(nota), log, logDebug, false))
            << log.join(QLatin1Char('\n')).toStdString();
        // These are the totals the issuing module holds after its load, compared apart from the
        // ones the editor stored.
        const TICMSTot &t = motor.NotasFiscais()[0].NFe().Total.ICMSTot;
        EXPECT_EQ(t.vNF, c.vNF) << "the issuing load's total";
        EXPECT_EQ(t.vICMSDeson, c.vICMSDeson);
        // The authority's sum: products less discount and exempted ICMS, plus what is charged on top.
        EXPECT_EQ(t.vProd - t.vDesc - t.vICMSDeson + t.vST + t.vFCPST + t.vFrete + t.vSeg + t.vOutro + t.vII + t.vIPI +
                      t.vIPIDevol,
                  t.vNF);
        const std::string &xml = motor.NotasFiscais()[0].XMLAssinado();
        // The search starts at the totals group because vICMSDeson also appears in the item's own
        // tax group. If the group were absent, substr would throw and the test would fail.
        const std::string tot = xml.substr(xml.find("<ICMSTot>"));
        // The schema's amounts have two decimals, so the expected text is written that way, for
        // example 90.00.
        EXPECT_NE(tot.find("<vNF>" + c.vNF.toText(2) + "</vNF>"), std::string::npos) << tot;
        EXPECT_NE(tot.find("<vICMSDeson>" + c.vICMSDeson.toText(2) + "</vICMSDeson>"), std::string::npos) << tot;
        EXPECT_EQ(kivotest::ValidarSchema(xml, "nfe/PL_009_V4/nfe_v4.00.xsd"), "");
    }
}
