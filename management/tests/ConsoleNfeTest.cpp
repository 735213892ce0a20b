// The NF-e console driven through its controls: the search, the fiscal requests by document state, and the
// documents and files of the chosen rows.
#include "TesteGerencia.h"

#include "core/data/DBQuery.h"
#include "management/uConsoleNfe.h"
#include "management/uGerenciaNfe.h"
#include "management/unNfeGerencial.h"
#include "core/unDmRelatorios.h"
#include "core/unRelatorios.h"
#include "core/uGridUtils.h"
#include "printing/ZOVaImpressaoNfe.h"
#include "products/uDadosReceituario.h"
#include "products/unRelatoriosProduto.h"
#include "testing/TelaTeste.h"

#include <QCheckBox>
#include <QDateEdit>
#include <QDir>
#include <QFile>
#include <QItemSelectionModel>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPrinter>
#include <QProcess>
#include <QPushButton>
#include <QSet>
#include <QTest>
#include <QTemporaryDir>

namespace
{
// Reads the ids from the console's data set, not from the visible grid. The result is a set, so
// order and repeated rows are lost; a test that cares about either reads qrNfe row by row.
QSet<int> Listados(TdfmNfeGerencial &w)
{
    QSet<int> ids;
    // Before the first search, and after F6, the query is closed. Both give an empty set, the same
    // as a search that found nothing, so a test that must tell them apart checks active() itself.
    if (!w.qrNfe->active())
        return ids;
    for (int r = 0; r < w.qrNfe->recordCount(); ++r)
        ids << w.qrNfe->value(r, w.qrNfe->fieldIndex(QStringLiteral("id"))).toInt();
    return ids;
}

// Ticks the state whose text equals `status` exactly. Earlier ticks stay, so two calls filter by
// two states. A text that matches no item ticks nothing, and the next search is then not narrowed
// by it.
void Marca(TdfmNfeGerencial &w, const QString &status)
{
    for (int i = 0; i < w.lstStatus->count(); ++i)
        if (w.lstStatus->item(i)->text() == status)
            w.lstStatus->item(i)->setCheckState(Qt::Checked);
}

// The rows of documents `ids` selected in the list, in that order.
void Seleciona(TdfmNfeGerencial &w, const QVector<int> &ids)
{
    // Without this the rows of an earlier call would stay selected, because the select flag used
    // below adds to the selection.
    w.grdNfe->clearSelection();
    // The rows are looked up in the result of the last search, so btnBuscarClick must have run
    // before this.
    const int campo = w.qrNfe->fieldIndex(QStringLiteral("id"));
    // The ids are the outer loop, so rows are selected in the caller's order and not in list
    // order. An id that is not listed is passed over without a failure here.
    for (int id : ids)
        for (int r = 0; r < w.qrNfe->recordCount(); ++r)
            if (w.qrNfe->value(r, campo).toInt() == id)
                w.grdNfe->selectionModel()->select(w.grdNfe->model()->index(r, 0),
                                                   QItemSelectionModel::Select | QItemSelectionModel::Rows);
}

// A printing service that cannot print: every print raises, as a missing template or a broken printer does.
class TImpressaoQuebrada : public TImpressaoNfe
{
public:
    QString Imprime(TZOVaNFe &, const TImpressaoDocumento &) override
    {
        // The error leaves Imprime as a std::runtime_error, so the command that asked for the
        // print has to catch it and undo what it had already stored.
        throw std::runtime_error("impressora fora de linha");
    }
    // The prescription print tells its failure by its return value and does not raise.
    bool ImprimeReceituario(int, const QString &, int) override { return false; }
};

// Lists the entry names of an archive through the unzip program, which must be installed on the
// machine. If it cannot start there is no output, and the result is an empty list.
QStringList EntradasZip(const QString &zip)
{
    QProcess p;
    p.start(QStringLiteral("unzip"), {QStringLiteral("-Z1"), zip});
    p.waitForFinished(10000);
    // The output has one name per line, so "a.xml\nb.xml\n" splits into three pieces, the last of
    // them empty. Skipping empty parts leaves the two names.
    QStringList l = QString::fromUtf8(p.readAllStandardOutput()).split(QLatin1Char('\n'), Qt::SkipEmptyParts);
    // Sorted so that comparisons do not depend on the order in which the rows were added to the
    // archive.
    l.sort();
    return l;
}
} // namespace

// Gives each test its own console window over the base fixture's database, and puts back the
// static hooks that tests replace most. Tests drive the window's controls and then check the
// tables, the recorded dialog texts, or both. Hooks that TearDown does not name, such as
// escolheArquivoSalvar, abreArquivo and the printing service, are put back by the tests that
// change them.
class ConsoleNfeTest : public TTesteGerencia
{
protected:
    void SetUp() override
    {
        TTesteGerencia::SetUp();
        // A skip or a fatal failure in the base set-up only returns from that function. Without
        // this check the lines below would go on to use a fixture that is not ready.
        if (IsSkipped() || HasFatalFailure())
            return;
        // The prescriptions' ART numbers come from the products register, as the program wires them.
        nfe->setNumeracaoArt({TomaNumeroArt, DevolveNumeroArt});
        // The window is made last, once the base fixture and the ART numbering are in place.
        w = std::make_unique<TdfmNfeGerencial>();
        w->show();
    }
    void TearDown() override
    {
        // The window goes before the base fixture is taken down, so it does not outlive what that
        // fixture provides.
        w.reset();
        // These hooks are static, so they outlive the test. The lambdas that tests put in them
        // hold references to locals such as a temporary folder, which would dangle in the next
        // test.
        TdfmNfeGerencial::escolhePasta = pastaOriginal;
        TdfmNfeGerencial::escolheArquivoXml = xmlOriginal;
        // Empty means that no editor is registered, which is the state the test of the view and
        // change button starts from.
        AbreEditorNfe() = nullptr;
        TTesteGerencia::TearDown();
    }
    // Searches today's documents and makes `id` the current row.
    void buscaEFoca(int id)
    {
        // The search runs with the filters the window holds at that moment. A document dated
        // yesterday is found only if the test moved edDataInicial back first.
        w->btnBuscarClick();
        // The assertion returns from this helper only. The failure is recorded, but the calling
        // test goes on to its next line.
        ASSERT_TRUE(w->focaDocumento(id)) << "document " << id << " not listed";
    }
    // Reads the state from the table and not from the window's list, so a list that was not read
    // again cannot satisfy a test.
    int status(int id) { return inteiro(QStringLiteral("SELECT id_status FROM nfe WHERE id = :id"), {P("id", id)}); }
    // A pesticide `codigo` linked to the prescription template `receita`, and the active agronomist `agronomo`.
    int produtoComReceita(const QString &codigo, int receita, int agronomo)
    {
        // Returns the new product's id, which the database gives. The template's and the
        // agronomist's ids are chosen by the caller, so that the test can name them later in its
        // own SQL.
        const int p = inteiro(QStringLiteral("INSERT INTO produto (pro_codigo, pro_descricao, id_unidade_medida, "
                                             "pro_servico) VALUES (:c, :d, 1, false) RETURNING id"),
                              {P("c", codigo), P("d", QStringLiteral("AGROTOXICO ") + codigo)});
        admin->exec(QStringLiteral("INSERT INTO receita (id, rec_cultura) VALUES (:r, 'SOJA')"), {P("r", receita)});
        // The number `receita` serves twice, as the template's id and as the id of the row that
        // links it to the product.
        admin->exec(QStringLiteral("INSERT INTO liga_receituario_produto (id, id_produto, id_receiturario) "
                                   "VALUES (:r, :p, :r)"),
                    {P("p", p), P("r", receita)});
        // Nothing here ties the agronomist to the product. The tests do that through an ART block
        // whose id_responsavel is this id.
        admin->exec(QStringLiteral("INSERT INTO agronomo (id, agr_nome, agr_ativo) VALUES (:a, 'ENG. AGRONOMO', true)"),
                    {P("a", agronomo)});
        return p;
    }
    int pedidos(int id)
    {
        // Counts the requests whether answered or not. A document made with `.protocolo` already
        // has one, so tests on authorised documents start counting from 1.
        return inteiro(QStringLiteral("SELECT count(*) FROM nfe_autorizacao WHERE id_nfe = :id"), {P("id", id)});
    }

    std::unique_ptr<TdfmNfeGerencial> w;
    // Member initialisers run when the fixture object is built, before SetUp and the test body, so
    // these two keep the hooks as they were before the test replaced them.
    decltype(TdfmNfeGerencial::escolhePasta) pastaOriginal = TdfmNfeGerencial::escolhePasta;
    decltype(TdfmNfeGerencial::escolheArquivoXml) xmlOriginal = TdfmNfeGerencial::escolheArquivoXml;
};

// The recipient's e-mails are those of the document's address, in the order registered, each with its contact.
TEST_F(ConsoleNfeTest, TheRecipientsEmailsAreThoseOfTheDocumentsAddress)
{
    // The label is compared whole further down, so the address must start without e-mails; one
    // left from elsewhere would change the expected text.
    ASSERT_EQ(inteiro(QStringLiteral("SELECT count(*) FROM pessoa_email WHERE id_pessoa_endereco = 1")), 0);
    for (const char *m : {"compras@cliente.teste", "fiscal@cliente.teste"})
        admin->exec(QStringLiteral("INSERT INTO pessoa_email (id_pessoa_endereco, id_ti_departamento, pes_ema_email, "
                                   "pes_ema_responsavel) VALUES (1, (SELECT min(id) FROM tabela_item), :m, 'Ana')"),
                    {P("m", QString::fromLatin1(m))});
    const int id = documento({.status = stnEdicao, .nnf = 40});
    buscaEFoca(id);
    // Focusing the row is what fills the label. Each address is followed by its contact in
    // brackets, and the entries are joined with a semicolon in the order they were inserted.
    EXPECT_EQ(w->lblEmails->text(), QStringLiteral("compras@cliente.teste (Ana); fiscal@cliente.teste (Ana)"));
    // An id without a match gives an empty list and not an error.
    EXPECT_TRUE(EmailsDestinatario(*admin, -1).isEmpty());
}

// ---- search ---------------------------------------------------------------------------------------------------

TEST_F(ConsoleNfeTest, OnlyNfeAndNfceOperationsAreListedAndNeverTheNfeOfACancelledGoodsEntry)
{
    const int nfe55 = documento({.nnf = 1, .operacao = 9});
    const int nfce = documento({.nnf = 2, .operacao = 13, .modelo = QStringLiteral("65")});
    const int romaneio = documento({.nnf = 3, .operacao = 1}); // operation type 1, not a fiscal document
    const int entrada = documento({.nnf = 4, .operacao = 5});
    const int vendaCancelada = documento({.nnf = 5, .operacao = 9});
    // The sale documents the NF-e came from, as the sale and entry windows leave them.
    const int docEntrada =
        inteiro(QStringLiteral("INSERT INTO documento (id_empresa, id_operacao, id_pessoa_endereco, "
                               "doc_numero, doc_cancelado) VALUES (1, 5, 1, 40, true) RETURNING id"));
    const int docVenda = inteiro(QStringLiteral("INSERT INTO documento (id_empresa, id_operacao, id_pessoa_endereco, "
                                                "doc_numero, doc_cancelado) VALUES (1, 1, 1, 50, true) RETURNING id"));
    // The two links differ only in the operation of the cancelled document, 5 for `entrada` and 1
    // for `vendaCancelada`. That shows it is the operation together with the cancellation that
    // hides an NF-e, not the cancellation alone.
    admin->exec(QStringLiteral("INSERT INTO liga_documento_nfe (id_documento, id_nfe) VALUES (:d1, :n1), (:d2, :n2)"),
                {P("d1", docEntrada), P("n1", entrada), P("d2", docVenda), P("n2", vendaCancelada)});

    w->btnBuscarClick();
    const QSet<int> l = Listados(*w);
    EXPECT_TRUE(l.contains(nfe55));
    EXPECT_TRUE(l.contains(nfce));
    EXPECT_FALSE(l.contains(romaneio)) << "operation type 1 is never listed";
    EXPECT_FALSE(l.contains(entrada)) << "the NF-e of a cancelled operation-5 document is never listed";
    EXPECT_TRUE(l.contains(vendaCancelada)) << "a cancelled document of another operation is listed";

    // 3 and 4 are the numbers of the two hidden documents. The number filter is added to the fixed
    // conditions and does not replace them.
    w->edNumero->setText(QStringLiteral("3, 4"));
    w->btnBuscarClick();
    EXPECT_TRUE(Listados(*w).isEmpty()) << "no filter brings them back";
}

TEST_F(ConsoleNfeTest, TheNumberFieldTakesACommaListAndRefusesAnythingElse)
{
    const int n12 = documento({.nnf = 12});
    // Number 13 lies between the two asked for, so it would be listed if "12, 15" were read as a
    // range.
    documento({.nnf = 13});
    const int n15 = documento({.nnf = 15});
    w->edNumero->setText(QStringLiteral("12, 15"));
    w->btnBuscarClick();
    EXPECT_EQ(Listados(*w), (QSet<int>{n12, n15}));

    // From here to the end of the test this object answers the dialogs and records their texts.
    TRespostaAutomatica resposta;
    w->edNumero->setText(QStringLiteral("12,a"));
    w->btnBuscarClick();
    ASSERT_EQ(resposta.textos.size(), 1);
    EXPECT_TRUE(resposta.textos[0].startsWith(QStringLiteral("Número inválido"))) << resposta.textos[0].toStdString();
    // The text is checked before the query is touched, so the result of the previous search is
    // still there.
    EXPECT_EQ(Listados(*w), (QSet<int>{n12, n15})) << "a refused search leaves the list as it was";

    // The return value has three meanings: no value for a refused text, and otherwise a list that
    // may be empty, which is no filter at all. One bad element refuses the whole text, so "12,,15"
    // does not fall back to 12 and 15.
    const struct
    {
        const char *texto;
        bool aceito;
    } casos[] = {{"", true}, {" 7 ", true}, {"1,2,3", true}, {"12,,15", false}, {"-3", false}, {"1.5", false}};
    for (const auto &c : casos)
    {
        SCOPED_TRACE(c.texto);
        EXPECT_EQ(NumerosNfe(QString::fromLatin1(c.texto)).has_value(), c.aceito);
    }
}

TEST_F(ConsoleNfeTest, TheSpedLimitsApplyOnlyWhenTicked)
{
    // All three documents keep the default issue date, so the period filter lets them through, and
    // only the SPED date of the linked sale can tell them apart.
    const int dentro = documento({.nnf = 1});
    const int fora = documento({.nnf = 2});
    const int semVenda = documento({.nnf = 3});
    // A fixed day can be used because the SPED limits look at the sale's date and not at today.
    // The sales are dated 10 March 2026 and, 40 days earlier, 29 January 2026.
    const QDate d0(2026, 3, 10);
    const int docDentro =
        inteiro(QStringLiteral("INSERT INTO documento (id_empresa, id_operacao, id_pessoa_endereco, "
                               "doc_numero, doc_emissao_data_sped) VALUES (1, 1, 1, 60, :d) RETURNING "
                               "id"),
                {P("d", d0)});
    const int docFora =
        inteiro(QStringLiteral("INSERT INTO documento (id_empresa, id_operacao, id_pessoa_endereco, "
                               "doc_numero, doc_emissao_data_sped) VALUES (1, 1, 1, 61, :d) RETURNING id"),
                {P("d", d0.addDays(-40))});
    admin->exec(QStringLiteral("INSERT INTO liga_documento_nfe (id_documento, id_nfe) VALUES (:d1, :n1), (:d2, :n2)"),
                {P("d1", docDentro), P("n1", dentro), P("d2", docFora), P("n2", fora)});

    // The limits are 5 and 15 March 2026: the first sale falls between them, the second well
    // before the lower one.
    w->edSpedInicial->setDate(d0.addDays(-5));
    w->edSpedFinal->setDate(d0.addDays(5));
    w->btnBuscarClick();
    EXPECT_EQ(Listados(*w), (QSet<int>{dentro, fora, semVenda})) << "dates set but not ticked limit nothing";

    // With the lower limit alone, 29 January is before 5 March and drops out. The document without
    // a sale has no date to compare and drops out too.
    w->ckSpedInicial->setChecked(true);
    w->btnBuscarClick();
    EXPECT_EQ(Listados(*w), (QSet<int>{dentro})) << "with a limit, documents without a sale are left out";

    w->ckSpedInicial->setChecked(false);
    // With the upper limit alone, both sales are on or before 15 March and are listed. The
    // document without a sale is still missing, so either limit alone is enough to exclude it.
    w->ckSpedFinal->setChecked(true);
    w->btnBuscarClick();
    EXPECT_EQ(Listados(*w), (QSet<int>{dentro, fora}));
}

TEST_F(ConsoleNfeTest, TheStatePeriodCompanyAndOutgoingFiltersNarrowTheList)
{
    // Each document differs from the first in one respect: state, date or direction. A filter that
    // fails to work therefore shows up as one particular extra id.
    const int rejeitada = documento({.status = stnRejeitada, .nnf = 1});
    const int edicao = documento({.status = stnEdicao, .nnf = 2});
    const int antiga = documento({.status = stnRejeitada, .nnf = 3, .demi = QDate::currentDate().addDays(-3)});
    const int entrada = documento({.status = stnRejeitada, .nnf = 4, .tpnf = 0});

    w->btnBuscarClick();
    EXPECT_EQ(Listados(*w), (QSet<int>{rejeitada, edicao, entrada})) << "no state ticked: every state, today only";

    Marca(*w, QStringLiteral("REJEITADA"));
    w->btnBuscarClick();
    EXPECT_EQ(Listados(*w), (QSet<int>{rejeitada, entrada})) << "a rejected document is found by the console";

    // The outgoing filter removes `entrada`, whose tpnf is 0, and the earlier first day brings in
    // `antiga`. The tick on REJEITADA still stands, so `edicao` stays out.
    w->ckSaida->setChecked(true);
    w->edDataInicial->setDate(QDate::currentDate().addDays(-5));
    w->btnBuscarClick();
    EXPECT_EQ(Listados(*w), (QSet<int>{rejeitada, antiga}));

    // Prepares the answer that the next look-up receives. It must come before the button's
    // handler, which runs the look-up.
    escolheNaPesquisa({QStringLiteral("1")});
    w->edEmpresaButtonClick();
    EXPECT_EQ(w->id_empresa, 1);
    w->btnBuscarClick();
    // The documents belong to company 1, so the list must not change; this shows that the company
    // filter does not lose rows that match it.
    EXPECT_EQ(Listados(*w), (QSet<int>{rejeitada, antiga}));
}

// The items under the list are those of the listed documents only, whatever filter narrows the list: another
// day's, another company's and a non-fiscal operation's documents keep their items out.
TEST_F(ConsoleNfeTest, TheItemsAreThoseOfTheListedDocumentsUnderEachFilter)
{
    const int produto = inteiro(QStringLiteral("INSERT INTO produto (pro_codigo, pro_descricao, id_unidade_medida, "
                                               "pro_servico) VALUES ('I1', 'ITEM', 1, false) RETURNING id"));
    // A second company, so that a document of another company can be in the list first and leave
    // it once the company filter is set.
    const int filial = inteiro(QStringLiteral("INSERT INTO empresa (emp_nome, emp_crt) VALUES ('FILIAL', 1) RETURNING "
                                              "id"));
    // Two items on one document show that the items query returns each item of a listed document
    // and not one row per document.
    const int dois = documento({.status = stnEdicao, .nnf = 1, .produto = produto, .itens = 2});
    const int rejeitada = documento({.status = stnRejeitada, .nnf = 2, .produto = produto});
    const int antiga =
        documento({.status = stnEdicao, .nnf = 3, .demi = QDate::currentDate().addDays(-3), .produto = produto});
    // Its id is not kept because it is expected nowhere: operation 1 is not listed, and its item
    // must not appear either.
    documento({.status = stnEdicao, .nnf = 4, .operacao = 1, .produto = produto});
    const int daFilial = documento({.status = stnEdicao, .nnf = 5, .empresa = filial, .produto = produto});
    // Gives the items as "document/item" in the order of the data set. Comparing lists and not
    // sets also checks that order and would reveal a repeated item.
    const auto itens = [this] {
        QStringList l;
        for (int r = 0; r < w->qrItens->recordCount(); ++r)
            l << QStringLiteral("%1/%2").arg(
                w->qrItens->value(r, w->qrItens->fieldIndex(QStringLiteral("id_nfe"))).toString(),
                w->qrItens->value(r, w->qrItens->fieldIndex(QStringLiteral("nitem"))).toString());
        return l;
    };
    const auto item = [](int nfe, int n) { return QStringLiteral("%1/%2").arg(nfe).arg(n); };

    w->btnBuscarClick();
    EXPECT_EQ(Listados(*w), (QSet<int>{dois, rejeitada, daFilial})) << "today, every company";
    EXPECT_EQ(itens(), (QStringList{item(dois, 1), item(dois, 2), item(rejeitada, 1), item(daFilial, 1)}));

    // The company stays chosen for the rest of the test, so the document of the second company
    // does not come back in the later searches.
    escolheNaPesquisa({QStringLiteral("1")});
    w->edEmpresaButtonClick();
    w->btnBuscarClick();
    EXPECT_EQ(Listados(*w), (QSet<int>{dois, rejeitada}));
    EXPECT_EQ(itens(), (QStringList{item(dois, 1), item(dois, 2), item(rejeitada, 1)}));

    Marca(*w, QStringLiteral("REJEITADA"));
    w->btnBuscarClick();
    EXPECT_EQ(Listados(*w), QSet<int>{rejeitada});
    EXPECT_EQ(itens(), QStringList{item(rejeitada, 1)});

    // Ticks last from one search to the next, so REJEITADA has to be cleared before the period can
    // be tested without it.
    for (int i = 0; i < w->lstStatus->count(); ++i)
        w->lstStatus->item(i)->setCheckState(Qt::Unchecked);
    // The first day is exactly the date of `antiga`, three days back. If the limit were exclusive,
    // this document would be missing.
    w->edDataInicial->setDate(QDate::currentDate().addDays(-3));
    w->btnBuscarClick();
    EXPECT_EQ(Listados(*w), (QSet<int>{dois, rejeitada, antiga})) << "the period's first day included";
    // `antiga` comes last although it has the earliest date, so the items do not follow the issue
    // date.
    EXPECT_EQ(itens(), (QStringList{item(dois, 1), item(dois, 2), item(rejeitada, 1), item(antiga, 1)}));
}

// Each listed document names the seller of the sale it came from, the first of that sale's attendance rows; a
// document from no sale lists no seller; each document is listed once.
TEST_F(ConsoleNfeTest, EachDocumentIsListedOnceWithTheFirstSellerOfItsSale)
{
    const auto pessoa = [this](const char *nome) {
        return inteiro(QStringLiteral("INSERT INTO pessoa (pes_nome, pes_tipo_pessoa) VALUES (:n, 'F') RETURNING id"),
                       {P("n", QString::fromLatin1(nome))});
    };
    const int primeiro = pessoa("PRIMEIRO VENDEDOR"), segundo = pessoa("SEGUNDO VENDEDOR"),
              outro = pessoa("OUTRO VENDEDOR");
    // A sale document attended by `vendedores` in that order, linked to NF-e `nfe`.
    const auto venda = [this](int nfe, int numero, std::initializer_list<int> vendedores) {
        // The sale is an operation 1 document with its own number; the NF-e is tied to it only by
        // the link row inserted at the end.
        const int doc = inteiro(QStringLiteral("INSERT INTO documento (id_empresa, id_operacao, id_pessoa_endereco, "
                                               "doc_numero) VALUES (1, 1, 1, :n) RETURNING id"),
                                {P("n", numero)});
        // One insert per seller, in the order given, so the order of the rows is the order that
        // "first seller" refers to.
        for (int v : vendedores)
            admin->exec(QStringLiteral("INSERT INTO documento_atendimento (id_documento, id_pessoa_atendimento, "
                                       "id_ti_tipo_atendimento) VALUES (:d, :v, 12001)"),
                        {P("d", doc), P("v", v)});
        admin->exec(QStringLiteral("INSERT INTO liga_documento_nfe (id_documento, id_nfe) VALUES (:d, :n)"),
                    {P("d", doc), P("n", nfe)});
    };
    const int dois = documento({.nnf = 1});
    // Two attendance rows on one sale are the case where a plain join would list the NF-e twice,
    // once for each seller.
    venda(dois, 70, {primeiro, segundo});
    const int um = documento({.nnf = 2});
    venda(um, 71, {outro});
    const int semVenda = documento({.nnf = 3});

    w->btnBuscarClick();
    QStringList linhas;
    // The rows are read in list order, so the comparison below checks the order, the seller and
    // that no document is repeated.
    for (int r = 0; r < w->qrNfe->recordCount(); ++r)
        linhas << QStringLiteral("%1 %2")
                      .arg(w->qrNfe->value(r, w->qrNfe->fieldIndex(QStringLiteral("id"))).toInt())
                      .arg(w->qrNfe->value(r, w->qrNfe->fieldIndex(QStringLiteral("vendedor"))).toString());
    // A missing seller reads as an empty string, so the last expected line ends in the space
    // between the two fields.
    EXPECT_EQ(linhas, (QStringList{QStringLiteral("%1 PRIMEIRO VENDEDOR").arg(dois),
                                   QStringLiteral("%1 OUTRO VENDEDOR").arg(um), QStringLiteral("%1 ").arg(semVenda)}))
        << "by number";
}

// ---- fiscal requests by state -------------------------------------------------------------------------------

namespace
{
// The position of a command also enters the document numbers of the test below, as its tens digit.
// Up to ten states per command can be used before the numbers of two commands would overlap.
enum TComando
{
    cAutorizar,
    cVerificaStatus,
    cCancelamento,
    cCartaCorrecao,
    cInutilizacao,
    cVoltarEdicao,
    cMudarData
};
// One row of the table that the test below runs through. Where `recusa` is empty, the dialog texts
// are not checked for that command and only the stored rows and states decide.
struct TCasoComando
{
    const char *nome;
    TComando comando;
    QSet<int> permitidos; // the states the command acts in
    const char *recusa;   // what it says in the others (empty: nothing)
};
// The state table of the console: which command acts in which state.
const TCasoComando kComandos[] = {
    {"Autorizar", cAutorizar, {0, 5}, "Autorização não permitida para o status atual do documento fiscal!"},
    {"Verifica Status da Nota", cVerificaStatus, {0, 1, 2, 3, 4, 5, 6, 7}, ""},
    {"Cancelamento", cCancelamento, {1}, "Cancelamento permitido apenas para notas autorizadas!"},
    {"Carta Correção", cCartaCorrecao, {1}, "Carta de Correção permitida apenas para notas autorizadas!"},
    {"Inutilização", cInutilizacao, {0, 5}, "Inutilização não permitida para o status atual do documento fiscal!"},
    {"Voltar Nfe para Edição",
     cVoltarEdicao,
     {6},
     "Alteração de Status não permitida para o status atual do documento fiscal!"},
    {"Mudar para a data atual", cMudarData, {0, 5}, ""},
};
} // namespace

TEST_F(ConsoleNfeTest, EachCommandLeavesItsRowsInTheStatesThatAllowItAndRefusesTheOthers)
{
    // The documents are dated yesterday so that changing the date to today can be seen. The list's
    // first day must then be yesterday as well, or the search would not find them.
    const QDate ontem = QDate::currentDate().addDays(-1);
    w->edDataInicial->setDate(ontem);
    // Seven commands in eight states make 56 cases. Each one gets a document of its own, so what
    // one command leaves behind cannot affect the next.
    for (const TCasoComando &caso : kComandos)
        for (int estado = 0; estado <= 7; ++estado)
        {
            SCOPED_TRACE(std::string(caso.nome) + " no status " + std::to_string(estado));
            // Gives each case its own number: cancellation (2) in state 5 becomes 100 + 20 + 5 =
            // 125. The voiding check below also uses it to find the voided number.
            const int nnf = 100 + int(caso.comando) * 10 + estado;
            const int id = documento({.status = estado, .nnf = nnf, .demi = ontem});
            buscaEFoca(id);
            // The date change asks a question that must be answered yes to go on. The object is
            // made after the search, so it records only what the command itself says.
            TRespostaAutomatica resposta(caso.comando == cMudarData ? mrYes : mrOk);
            switch (caso.comando)
            {
            case cAutorizar: w->btnAutorizacao->click(); break;
            case cVerificaStatus: w->VerificaStatusdaNota1->trigger(); break;
            case cCancelamento:
            case cCartaCorrecao:
                (caso.comando == cCancelamento ? w->btnCancelamento : w->btnCorrecao)->click();
                // The justification panel opens only where the event is allowed. After a refusal
                // there is nothing to fill in, and confirming would test something else.
                if (w->pEventoNFE->isVisible())
                {
                    // The text has 27 characters, above the minimum of 15, so the length check
                    // does not stop the event here.
                    w->edJustificativa->setPlainText(QStringLiteral("ERRO NO CADASTRO DO CLIENTE"));
                    w->btnConfirmar->click();
                }
                break;
            case cInutilizacao: w->btnInutilazacao->click(); break;
            case cVoltarEdicao: w->VoltarNfeparaEdio1->trigger(); break;
            case cMudarData: w->Mudarparaadataatual1->trigger(); break;
            }
            const bool permitido = caso.permitidos.contains(estado);
            const QString recusa = QString::fromUtf8(caso.recusa);
            // A refused command must say its text, and an allowed one must not. The text is looked
            // for among all those recorded, because an allowed command may show others.
            if (!permitido && !recusa.isEmpty())
            {
                EXPECT_TRUE(resposta.textos.contains(recusa)) << resposta.textos.join(QLatin1Char('|')).toStdString();
            }
            else if (!recusa.isEmpty())
            {
                EXPECT_FALSE(resposta.textos.contains(recusa));
            }

            const TDBParams p{P("id", id)};
            switch (caso.comando)
            {
            case cAutorizar:
                // A refusal must leave no request at all. A row written before the state was
                // checked would be found here.
                EXPECT_EQ(pedidos(id), permitido ? 1 : 0);
                if (permitido)
                {
                    // A request to authorise is stored with no send code, no result and no
                    // message. That sets it apart from a status query, which starts with send code
                    // 103.
                    EXPECT_EQ(inteiro(QStringLiteral("SELECT count(*) FROM nfe_autorizacao WHERE id_nfe = :id AND "
                                                     "nfe_aut_env_cstat IS NULL AND nfe_aut_proc_cstat IS NULL AND "
                                                     "nfe_aut_env_xmotivo IS NULL"),
                                      p),
                              1);
                }
                EXPECT_EQ(status(id), permitido ? 6 : estado);
                break;
            case cVerificaStatus:
                // This command is allowed in all eight states, so the check does not depend on
                // `permitido`. Send code 103 with no result, together with this message, is the
                // form of a status query.
                EXPECT_EQ(inteiro(QStringLiteral("SELECT count(*) FROM nfe_autorizacao WHERE id_nfe = :id AND "
                                                 "nfe_aut_env_cstat = 103 AND nfe_aut_env_xmotivo = 'Consulta Status "
                                                 "Nfe/NFce' AND nfe_aut_proc_cstat IS NULL"),
                                  p),
                          1);
                EXPECT_EQ(status(id), 6);
                break;
            case cCancelamento:
                // The event waits in its own table with no result code, and an authorised document
                // keeps its state until then. That is why the state is expected unchanged whether
                // or not the event was allowed.
                EXPECT_EQ(inteiro(QStringLiteral("SELECT count(*) FROM nfe_cancelamento WHERE id_nfe = :id AND "
                                                 "nfe_can_xjust = 'ERRO NO CADASTRO DO CLIENTE' AND "
                                                 "nfe_can_proc_cstat IS NULL"),
                                  p),
                          permitido ? 1 : 0);
                EXPECT_EQ(status(id), estado);
                break;
            case cCartaCorrecao:
                // The sequence number is 1 because the document is new and has no earlier
                // correction letter.
                EXPECT_EQ(inteiro(QStringLiteral("SELECT count(*) FROM nfe_carta_correcao WHERE id_nfe = :id AND "
                                                 "nfe_car_nseqevento = 1 AND nfe_car_proc_cstat IS NULL"),
                                  p),
                          permitido ? 1 : 0);
                EXPECT_EQ(status(id), estado);
                break;
            case cInutilizacao:
                // The first and the last number of the range are both the document's own, so the
                // request voids exactly one number.
                EXPECT_EQ(inteiro(QStringLiteral("SELECT count(*) FROM nfe_inutilizacao WHERE id_nfe = :id AND "
                                                 "nfe_inu_nnfini = :n AND nfe_inu_nnffin = :n AND nfe_inu_proc_cstat "
                                                 "IS NULL"),
                                  {P("id", id), P("n", nnf)}),
                          permitido ? 1 : 0);
                // Unlike the two events above, an allowed voiding also moves the document to state
                // 6.
                EXPECT_EQ(status(id), permitido ? 6 : estado);
                break;
            // Only state 6 goes back to 0. State 0 is also expected to stay 0, but there the
            // refusal text checked above shows that the command did not act.
            case cVoltarEdicao: EXPECT_EQ(status(id), permitido ? 0 : estado); break;
            case cMudarData:
                EXPECT_EQ(
                    admin->exec(QStringLiteral("SELECT demi FROM nfe_ide WHERE id_nfe = :id"), p).rows[0][0].toDate(),
                    permitido ? QDate::currentDate() : ontem);
                // Only the date moves; a rejected document that takes today's date is still
                // rejected.
                EXPECT_EQ(status(id), estado);
                break;
            }
        }
}

TEST_F(ConsoleNfeTest, AJustificationNeedsFifteenCharactersAfterTrimming)
{
    const int id = documento({.status = stnAprovada, .nnf = 20, .protocolo = true});
    buscaEFoca(id);
    w->btnCancelamento->click();
    ASSERT_TRUE(w->pEventoNFE->isVisible());
    EXPECT_EQ(w->edJustificativa->toPlainText(),
              QStringLiteral("JUSTIFICATIVA DE CANCELAMENTO DE NFE (MINIMO DE 15 CARACTERES)"));
    {
        TRespostaAutomatica resposta;
        // The text has 20 characters as typed and 14 without the outer spaces, so a check that
        // counted before trimming would accept it.
        w->edJustificativa->setPlainText(QStringLiteral("   CLIENTE DESIST   ")); // 14 after trimming
        w->btnConfirmar->click();
        EXPECT_EQ(resposta.textos, QStringList{QStringLiteral(
                                       "Obrigatório o preenchimento mínimo de 15 caracteres. Texto atual tem 14")});
        // The panel stays open with the text in it, so the user can add to it and confirm again.
        EXPECT_TRUE(w->pEventoNFE->isVisible());
        EXPECT_EQ(inteiro(QStringLiteral("SELECT count(*) FROM nfe_cancelamento WHERE id_nfe = :id"), {P("id", id)}),
                  0);
    }
    // One letter more makes 15 after trimming, the smallest length accepted. The text is stored
    // trimmed, as the comparison below shows.
    w->edJustificativa->setPlainText(QStringLiteral("  CLIENTE DESISTI  ")); // 15
    w->btnConfirmar->click();
    EXPECT_FALSE(w->pEventoNFE->isVisible());
    EXPECT_EQ(texto(QStringLiteral("SELECT nfe_can_xjust FROM nfe_cancelamento WHERE id_nfe = :id"), {P("id", id)}),
              QStringLiteral("CLIENTE DESISTI"));
    EXPECT_EQ(texto(QStringLiteral("SELECT nfe_can_nprot FROM nfe_cancelamento WHERE id_nfe = :id"), {P("id", id)}),
              QStringLiteral("135260000000001"))
        << "the protocol of the authorisation being cancelled";
}

TEST_F(ConsoleNfeTest, AnAuthorisedNfeSentToTheStatusQueryCannotGoBackToEdition)
{
    const int id = documento({.status = stnAprovada, .nnf = 30, .protocolo = true});
    buscaEFoca(id);
    w->VerificaStatusdaNota1->trigger();
    // State 6 is the one from which the way back to edition is normally allowed, so the refusal
    // below must come from the authorisation protocol and not from the state.
    EXPECT_EQ(status(id), 6);
    // Commands act on the focused row, so the document must still be listed and focused before the
    // second one is triggered.
    ASSERT_TRUE(w->focaDocumento(id));
    TRespostaAutomatica resposta;
    w->VoltarNfeparaEdio1->trigger();
    EXPECT_EQ(status(id), 6) << "the authority holds it authorised";
    ASSERT_EQ(resposta.textos.size(), 1);
    EXPECT_TRUE(resposta.textos[0].contains(QStringLiteral("protocolo de autorização")));
    // One request comes from the authorisation and one from the status query; the refused command
    // removed neither.
    EXPECT_EQ(pedidos(id), 2) << "the status query stays for the monitor";
}

TEST_F(ConsoleNfeTest, BackToEditionRemovesOnlyTheRequestsTheMonitorWouldStillSend)
{
    const int id = documento({.status = stnFila, .nnf = 31});
    // Four kinds of request: answered with a rejection, failed on the connection, sent to the
    // status query, and never sent. The last two are still pending, and only they may be removed.
    const int rejeitado = pedido(id, 104, 539, QStringLiteral("Rejeicao: duplicidade"));
    // This one has no result either, yet it must stay. A missing result is therefore not enough to
    // call a request pending; the send code counts as well.
    const int falha = pedido(id, 999, 0, QStringLiteral("PROBLEMAS DE CONEXAO AO SEFAZ"));
    pedido(id, 103, 0);
    pedido(id, 0, 0);
    buscaEFoca(id);
    w->VoltarNfeparaEdio1->trigger();
    EXPECT_EQ(status(id), 0);
    // The ids are compared and not just the number of rows, so deleting and inserting again would
    // not pass.
    const TDBResult r =
        admin->exec(QStringLiteral("SELECT id FROM nfe_autorizacao WHERE id_nfe = :id ORDER BY id"), {P("id", id)});
    ASSERT_EQ(r.rows.size(), 2);
    EXPECT_EQ(r.rows[0][0].toInt(), rejeitado);
    EXPECT_EQ(r.rows[1][0].toInt(), falha);
}

TEST_F(ConsoleNfeTest, TheLostBatchQueryLooksAtTheNewestRequestOnly)
{
    const int velho = documento({.status = stnRejeitada, .nnf = 40});
    // The two documents carry the same two requests in opposite order. Only the order of
    // insertion, and with it which request is the newest, can explain a different outcome.
    const int antigo = pedido(velho, 103, 217);
    pedido(velho, 104, 225);
    const int novo = documento({.status = stnRejeitada, .nnf = 41});
    pedido(novo, 104, 225);
    const int ultimo = pedido(novo, 103, 217);

    buscaEFoca(velho);
    w->btnConsultar->click();
    EXPECT_EQ(status(velho), 5) << "the newest request was not a lost batch";
    // The older request still has its 217, so the command neither queued the document nor changed
    // a request behind the newest one.
    EXPECT_EQ(
        inteiro(QStringLiteral("SELECT nfe_aut_proc_cstat FROM nfe_autorizacao WHERE id = :id"), {P("id", antigo)}),
        217);

    buscaEFoca(novo);
    w->btnConsultar->click();
    // Here the newest request is the 103 with 217. The document is queued again and the result of
    // that request is cleared, so it is once more without an answer.
    EXPECT_EQ(status(novo), 6);
    EXPECT_TRUE(
        admin->exec(QStringLiteral("SELECT nfe_aut_proc_cstat FROM nfe_autorizacao WHERE id = :id"), {P("id", ultimo)})
            .rows[0][0]
            .isNull());
    // The older request keeps its 225: only the newest one was reset.
    EXPECT_EQ(inteiro(QStringLiteral("SELECT count(*) FROM nfe_autorizacao WHERE id_nfe = :id AND "
                                     "nfe_aut_proc_cstat = 225"),
                      {P("id", novo)}),
              1);
}

TEST_F(ConsoleNfeTest, ContingencyNeedsTheParameterAndAConnectionFailureOnTheNewestRequest)
{
    parametroEmpresa(9, QStringLiteral("0"));
    const int id = documento({.status = stnRejeitada, .nnf = 50});
    pedido(id, 999, 0, QStringLiteral("PROBLEMAS DE CONEXAO AO SEFAZ"));
    buscaEFoca(id);
    {
        // This document meets the other conditions, as its success further down shows, so the
        // refusal comes from the parameter alone.
        parametroEmpresa(130, QStringLiteral("FALSE"));
        TRespostaAutomatica resposta;
        w->btnContigencia->click();
        EXPECT_EQ(resposta.textos, QStringList{QStringLiteral("Parametro não ativado!")});
        EXPECT_EQ(status(id), 5);
    }
    // The value is taken in lower case here and in capitals in the next test, so the reading of
    // the parameter must not depend on case.
    parametroEmpresa(130, QStringLiteral("true"));
    const int outro = documento({.status = stnRejeitada, .nnf = 51});
    // The send code is the same 999 as for the first document and only the message differs. The
    // code alone is therefore not enough for contingency.
    pedido(outro, 999, 0, QStringLiteral("OUTRO PROBLEMA"));
    {
        buscaEFoca(outro);
        TRespostaAutomatica resposta;
        w->btnContigencia->click();
        EXPECT_EQ(resposta.textos,
                  QStringList{
                      QStringLiteral("Emissão em contigência não permitida para o status atual do documento fiscal!")});
        EXPECT_EQ(status(outro), 5);
    }
    // The same document that was refused at the start now goes through, and only the parameter has
    // changed for it.
    buscaEFoca(id);
    w->btnContigencia->click();
    EXPECT_EQ(status(id), 7);
    const TDBResult ide = admin->exec(QStringLiteral("SELECT tpemis, dhcont IS NOT NULL, xjust FROM nfe_ide WHERE "
                                                     "id_nfe = :id"),
                                      {P("id", id)});
    // The 7 here is the emission type in nfe_ide; the 7 checked above is the document's state.
    // They are separate columns that happen to share the number.
    EXPECT_EQ(ide.rows[0][0].toInt(), 7) << "an NF-e goes to contingency emission 7";
    EXPECT_TRUE(ide.rows[0][1].toBool());
    EXPECT_EQ(ide.rows[0][2].toString(), QStringLiteral("EMISSAO EM CONTIGENCIA POR FALHA DE CONEXAO"));
}

TEST_F(ConsoleNfeTest, AFailedContingencyMarksOnlyTheNewestRequestAndGoesBackToNormalEmission)
{
    parametroEmpresa(130, QStringLiteral("TRUE"));
    parametroEmpresa(9, QStringLiteral("1"));
    // The print raises after the switch to contingency.
    TImpressaoQuebrada impressao;
    // The service keeps a pointer to a local object, so it must be taken out again before the test
    // ends.
    nfe->setImpressao(&impressao);
    const int id = documento({.status = stnRejeitada, .nnf = 52, .xml = QByteArrayLiteral("<nada/>")});
    // An older request with a real answer, there to show that the failure is not written over it.
    const int antigo = pedido(id, 104, 539, QStringLiteral("Rejeicao: duplicidade"));
    const int novo = pedido(id, 999, 0, QStringLiteral("PROBLEMAS DE CONEXAO AO SEFAZ"));
    buscaEFoca(id);
    TRespostaAutomatica resposta;
    w->btnContigencia->click();
    ASSERT_FALSE(resposta.textos.isEmpty());
    // Only the last text is checked, because the command may show others before it reaches the
    // print.
    EXPECT_TRUE(resposta.textos.last().startsWith(QStringLiteral("Analisar a exceção: ")))
        << resposta.textos.join(QLatin1Char('|')).toStdString();
    // Both halves of the switch are undone: the document is rejected again, and its emission type
    // is back to 1.
    EXPECT_EQ(status(id), 5);
    EXPECT_EQ(inteiro(QStringLiteral("SELECT tpemis FROM nfe_ide WHERE id_nfe = :id"), {P("id", id)}), 1);
    const TDBResult a = admin->exec(QStringLiteral("SELECT id, nfe_aut_env_cstat, nfe_aut_env_xmotivo FROM "
                                                   "nfe_autorizacao WHERE id_nfe = :id ORDER BY id"),
                                    {P("id", id)});
    ASSERT_EQ(a.rows.size(), 2);
    EXPECT_EQ(a.rows[0][0].toInt(), antigo);
    EXPECT_EQ(a.rows[0][1].toInt(), 104) << "the older answer is kept";
    EXPECT_EQ(a.rows[0][2].toString(), QStringLiteral("Rejeicao: duplicidade"));
    EXPECT_EQ(a.rows[1][0].toInt(), novo);
    EXPECT_EQ(a.rows[1][1].toInt(), 999);
    // The reason of the new failure replaces the connection message in the newest request, while
    // the code stays 999.
    EXPECT_NE(a.rows[1][2].toString(), QStringLiteral("PROBLEMAS DE CONEXAO AO SEFAZ"));
    // The reason of an exception can be of any length, so it has to be cut to at most 254
    // characters before it is stored.
    EXPECT_LE(a.rows[1][2].toString().size(), 254);
    nfe->setImpressao(nullptr);
}

TEST_F(ConsoleNfeTest, AuthorisingSeveralRowsQueuesOnlyThoseInEditionOrRejected)
{
    // The authorised document is put between the other two, so a run that stopped at it would
    // leave `c` rejected.
    const int a = documento({.status = stnEdicao, .nnf = 60});
    const int b = documento({.status = stnAprovada, .nnf = 61, .protocolo = true});
    const int c = documento({.status = stnRejeitada, .nnf = 62});
    w->btnBuscarClick();
    Seleciona(*w, {a, b, c});
    TRespostaAutomatica resposta;
    w->btnAutorizacao->click();
    // In a run over several rows, the one that is not allowed is passed over in silence. For a
    // single row the same state gives the refusal text.
    EXPECT_EQ(resposta.textos, QStringList{QStringLiteral("Processo conclído com sucesso.")});
    EXPECT_EQ(status(a), 6);
    EXPECT_EQ(status(b), 1);
    EXPECT_EQ(status(c), 6);
    // The one request is that of its authorisation; the run added none.
    EXPECT_EQ(pedidos(b), 1);
    // Each row is focused in turn, and the list read again keeps the last one.
    EXPECT_EQ(w->qrNfe->value(QStringLiteral("id")).toInt(), c);
}

// ---- documents and files ----------------------------------------------------------------------------------

TEST_F(ConsoleNfeTest, SavingTheXmlOfSeveralRowsZipsThemByKeyAndASecondRunAdds)
{
    QVector<int> ids;
    // Each document has its own number inside its XML, so an entry stored under the wrong key
    // would be noticed.
    for (int n = 70; n < 75; ++n)
        ids << documento(
            {.status = stnAprovada, .nnf = n, .xml = QStringLiteral("<NFe><n>%1</n></NFe>").arg(n).toUtf8()});
    QTemporaryDir pasta;
    // Stands in for the folder dialog. It refers to the local folder, which is why TearDown puts
    // the original back.
    TdfmNfeGerencial::escolhePasta = [&](QWidget *) { return pasta.path(); };
    w->btnBuscarClick();
    Seleciona(*w, {ids[0], ids[1], ids[2]});
    {
        TRespostaAutomatica resposta;
        w->SalvarXML1->trigger();
        EXPECT_EQ(resposta.textos, QStringList{QStringLiteral("Arquivo salvo com sucesso.")});
    }
    const QString zip = pasta.filePath(QStringLiteral("xmlzip.zip"));
    // Each entry is named after the document's access key with ".xml" added, so two documents
    // cannot take each other's place in the archive.
    EXPECT_EQ(EntradasZip(zip), (QStringList{chave(70) + QStringLiteral(".xml"), chave(71) + QStringLiteral(".xml"),
                                             chave(72) + QStringLiteral(".xml")}));
    EXPECT_EQ(QDir(pasta.path()).entryList(QDir::Files), QStringList{QStringLiteral("xmlzip.zip")})
        << "no loose XML file";

    Seleciona(*w, {ids[3], ids[4]});
    {
        TRespostaAutomatica resposta;
        w->SalvarXML1->trigger();
    }
    // The three entries of the first run and the two of this one make five; an archive written
    // anew would hold two.
    EXPECT_EQ(EntradasZip(zip).size(), 5);
    QProcess p;
    // With -p, unzip writes only the content of the entry, so it can be compared byte for byte.
    // Number 73 is one of those added in the second run.
    p.start(QStringLiteral("unzip"), {QStringLiteral("-p"), zip, chave(73) + QStringLiteral(".xml")});
    p.waitForFinished(10000);
    EXPECT_EQ(p.readAllStandardOutput(), QByteArrayLiteral("<NFe><n>73</n></NFe>"));
}

// A run over several rows names each row that failed with its reason, and says it succeeded only when every row
// went through; the rows that could go, went.
TEST_F(ConsoleNfeTest, ARunOverSeveralRowsNamesTheRowsThatFailedAndSucceedsOnlyWhenNoneDid)
{
    const QDate ontem = QDate::currentDate().addDays(-1);
    w->edDataInicial->setDate(ontem);
    QTemporaryDir pasta;
    TdfmNfeGerencial::escolhePasta = [&](QWidget *) { return pasta.path(); };
    const QString zip = pasta.filePath(QStringLiteral("xmlzip.zip"));
    // Reads the issue date from the table, so the checks below see what was stored and not what
    // the list shows.
    const auto demi = [&](int id) {
        return admin->exec(QStringLiteral("SELECT demi FROM nfe_ide WHERE id_nfe = :id"), {P("id", id)})
            .rows[0][0]
            .toDate();
    };
    // Both commands run over several rows with the same rules, so one table drives the same steps
    // for each. Each case brings its own way to make one row fail: a refusal by the database, or a
    // document without XML.
    const struct
    {
        const char *nome;
        // A pointer to the member and not to the action itself, so that the table names the menu
        // item and the loop takes it from the test's window.
        QAction *TdfmNfeGerencial::*acao;
        TDoc falha;          // the row that cannot go
        bool recusaBanco;    // the database refuses to change it
        const char *motivo;  // part of what is said of it
        const char *sucesso; // said only when every row went
        const char *erro;    // said after the reason of each row that failed
    } casos[] = {
        {"Mudar para a data atual",
         &TdfmNfeGerencial::Mudarparaadataatual1,
         {.status = stnEdicao, .nnf = 201, .demi = ontem},
         true,
         " erro, com menssagem : ",
         "Processo conclído com sucesso.",
         "Houve um erro ao realizar o procedimento."},
        {"Salvar XML",
         &TdfmNfeGerencial::SalvarXML1,
         {.status = stnEdicao, .nnf = 211, .demi = ontem},
         false,
         "documento sem arquivo xml",
         "Arquivo salvo com sucesso.",
         "Houve um erro ao salvar o arquivo xml."},
    };
    int nnf = 300;
    for (const auto &c : casos)
    {
        SCOPED_TRACE(c.nome);
        // The number is raised before use, and members in braces are evaluated in order, so the
        // XML further down already has the new number. The first case uses 301 and 302, the second
        // 303 and 304.
        const int bom = documento({.status = stnEdicao,
                                   .nnf = ++nnf,
                                   .demi = ontem,
                                   .xml = QStringLiteral("<NFe><n>%1</n></NFe>").arg(nnf).toUtf8()});
        const int ruim = documento(c.falha);
        if (c.recusaBanco)
        {
            // A failure of the database on that row alone, as a broken constraint would give.
            admin->exec(QStringLiteral("CREATE FUNCTION recusa_data() RETURNS trigger AS $$ BEGIN "
                                       "RAISE EXCEPTION 'data recusada'; END $$ LANGUAGE plpgsql"));
            // The WHEN condition limits the refusal to one document, so the other row of the same
            // run can still be changed.
            admin->exec(QStringLiteral("CREATE TRIGGER recusa_data BEFORE UPDATE ON nfe_ide FOR EACH ROW WHEN "
                                       "(OLD.id_nfe = %1) EXECUTE FUNCTION recusa_data()")
                            .arg(ruim));
        }
        w->btnBuscarClick();
        // The row that goes comes first and the one that fails second, so success must not be
        // claimed on the strength of the first row.
        Seleciona(*w, {bom, ruim});
        QStringList textos;
        {
            TRespostaAutomatica resposta(mrYes);
            (w.get()->*c.acao)->trigger();
            textos = resposta.textos;
        }
        EXPECT_FALSE(textos.contains(QString::fromUtf8(c.sucesso))) << textos.join(QLatin1Char('|')).toStdString();
        // The failed row is named with its reason (at the end, or by the message of its own).
        const QStringList doRuim = textos.filter(QStringLiteral("NF-e %1: ").arg(c.falha.nnf));
        EXPECT_TRUE(!doRuim.isEmpty() && doRuim.first().contains(QString::fromUtf8(c.motivo)))
            << textos.join(QLatin1Char('|')).toStdString();
        // Finds where the reason stands among the texts; the general error must be the very next
        // one. Other dialogs, such as the question about the date, may come before it.
        const int depois = int(textos.indexOf(doRuim.value(0)));
        EXPECT_EQ(textos.value(depois + 1), QString::fromUtf8(c.erro)) << "told at once, after the reason";
        EXPECT_TRUE(textos.filter(QStringLiteral("NF-e %1:").arg(nnf)).isEmpty()) << "the row that went is not named";
        if (c.acao == &TdfmNfeGerencial::Mudarparaadataatual1)
        {
            EXPECT_EQ(demi(bom), QDate::currentDate());
            // The failed row keeps yesterday's date while the other has today's: each row is
            // stored on its own, and one failure does not undo the rest.
            EXPECT_EQ(demi(ruim), ontem);
        }
        else
        {
            // The archive holds only the row that had an XML. The dates case writes no archive, so
            // nothing is left there from it.
            EXPECT_EQ(EntradasZip(zip), QStringList{chave(nnf) + QStringLiteral(".xml")});
        }

        // The same run over the row that goes and another one that goes too, or, for the dates, one that is not
        // in edition: that one is passed over without a word.
        const bool passa = c.acao == &TdfmNfeGerencial::Mudarparaadataatual1;
        // For the dates, the second row is authorised and so not open to a change of date; for the
        // XML, it is a second document that can be saved.
        const int outro = documento({.status = passa ? stnAprovada : stnEdicao,
                                     .nnf = ++nnf,
                                     .demi = ontem,
                                     .protocolo = passa,
                                     .xml = QStringLiteral("<NFe><n>%1</n></NFe>").arg(nnf).toUtf8()});
        w->btnBuscarClick();
        Seleciona(*w, {bom, outro});
        TRespostaAutomatica resposta(mrYes);
        (w.get()->*c.acao)->trigger();
        // Checks the last text because the dates case also records its question before the
        // success.
        EXPECT_EQ(resposta.textos.value(resposta.textos.size() - 1), QString::fromUtf8(c.sucesso))
            << resposta.textos.join(QLatin1Char('|')).toStdString();
        if (passa)
        {
            EXPECT_EQ(resposta.textos.size(), 2) << "the question and the success only";
            EXPECT_EQ(demi(outro), ontem);
        }
        // The trigger must not reach the next case. IF EXISTS is needed because the XML case
        // creates none.
        admin->exec(QStringLiteral("DROP TRIGGER IF EXISTS recusa_data ON nfe_ide"));
    }
}

// Each row whose XML cannot be saved is told at once, with its reason and then "Houve um erro ao salvar o arquivo
// xml."; the rows that can go still go, and success is not claimed.
TEST_F(ConsoleNfeTest, SavingSeveralXmlsTellsEachRowThatFails)
{
    const int bom = documento({.status = stnAprovada, .nnf = 401, .xml = QByteArrayLiteral("<NFe><n>401</n></NFe>")});
    const int ruim1 = documento({.status = stnEdicao, .nnf = 402});
    const int ruim2 = documento({.status = stnEdicao, .nnf = 403});
    QTemporaryDir pasta;
    TdfmNfeGerencial::escolhePasta = [&](QWidget *) { return pasta.path(); };
    w->btnBuscarClick();
    // A failing row stands on each side of the good one, so the run must go on after the first
    // failure and again after the success.
    Seleciona(*w, {ruim1, bom, ruim2});
    TRespostaAutomatica resposta;
    w->SalvarXML1->trigger();
    const QString erro = QStringLiteral("Houve um erro ao salvar o arquivo xml.");
    // Two texts for each of the two failed rows, reason first and general error second, and none
    // for the row that went.
    ASSERT_EQ(resposta.textos.size(), 4) << resposta.textos.join(QLatin1Char('|')).toStdString();
    EXPECT_TRUE(resposta.textos[0].startsWith(QStringLiteral("NF-e 402: ")) &&
                resposta.textos[0].contains(QStringLiteral(" erro, com menssagem : documento sem arquivo xml")))
        << resposta.textos[0].toStdString();
    EXPECT_EQ(resposta.textos[1], erro);
    EXPECT_TRUE(resposta.textos[2].startsWith(QStringLiteral("NF-e 403: "))) << resposta.textos[2].toStdString();
    EXPECT_EQ(resposta.textos[3], erro);
    EXPECT_EQ(EntradasZip(pasta.filePath(QStringLiteral("xmlzip.zip"))),
              QStringList{chave(401) + QStringLiteral(".xml")});
}

TEST_F(ConsoleNfeTest, ImportingAnXmlIsRefusedForAuthorisedStatesAndForFilesWithADtd)
{
    QTemporaryDir pasta;
    const QString bom = pasta.filePath(QStringLiteral("bom.xml"));
    const QString dtd = pasta.filePath(QStringLiteral("dtd.xml"));
    const QByteArray xml = QByteArrayLiteral("<?xml version=\"1.0\"?><nfeProc><NFe/></nfeProc>");
    QFile f1(bom);
    ASSERT_TRUE(f1.open(QIODevice::WriteOnly));
    f1.write(xml);
    f1.close();
    QFile f2(dtd);
    ASSERT_TRUE(f2.open(QIODevice::WriteOnly));
    f2.write("<?xml version=\"1.0\"?><!DOCTYPE x [<!ENTITY e SYSTEM \"file:///etc/passwd\">]><x>&e;</x>");
    f2.close();
    // The hook reads this variable by reference, so a new value changes the file chosen without
    // replacing the hook.
    QString escolhido;
    TdfmNfeGerencial::escolheArquivoXml = [&](QWidget *) { return escolhido; };

    const int autorizada = documento({.status = stnAprovada, .nnf = 80, .xml = QByteArrayLiteral("<original/>")});
    const int edicao = documento({.status = stnEdicao, .nnf = 81});
    escolhido = bom;
    // One document is moved through the four states directly in the table. The search is repeated
    // each time because the window would otherwise go by the state it had read before.
    for (int estado : {1, 2, 3, 4})
    {
        SCOPED_TRACE(estado);
        admin->exec(QStringLiteral("UPDATE nfe SET id_status = :s WHERE id = :id"),
                    {P("s", estado), P("id", autorizada)});
        buscaEFoca(autorizada);
        TRespostaAutomatica resposta;
        w->CapturarXMLdoArquivo1->trigger();
        EXPECT_EQ(resposta.textos, QStringList{QStringLiteral(
                                       "Importação de XML não permitida para o status atual do documento fiscal!")});
        // The stored content is read back, so a refusal shown after the file had already been
        // imported would fail here.
        EXPECT_EQ(nfe->LerXML(inteiro(QStringLiteral("SELECT id_xml FROM nfe WHERE id = :id"), {P("id", autorizada)})),
                  QByteArrayLiteral("<original/>"));
    }

    buscaEFoca(edicao);
    // The document is in edition, where importing is allowed, so this refusal can only come from
    // the content of the file.
    escolhido = dtd;
    {
        TRespostaAutomatica resposta;
        w->CapturarXMLdoArquivo1->trigger();
        ASSERT_EQ(resposta.textos.size(), 1);
        EXPECT_TRUE(resposta.textos[0].contains(QStringLiteral("DTD")));
        // A document without XML has a null id_xml, read here as 0: the refused file left nothing
        // linked to it.
        EXPECT_EQ(inteiro(QStringLiteral("SELECT COALESCE(id_xml, 0) FROM nfe WHERE id = :id"), {P("id", edicao)}), 0);
    }
    // The same document now takes the plain file, so the refusal before did not block it.
    escolhido = bom;
    w->CapturarXMLdoArquivo1->trigger();
    const int idXml = inteiro(QStringLiteral("SELECT COALESCE(id_xml, 0) FROM nfe WHERE id = :id"), {P("id", edicao)});
    ASSERT_GT(idXml, 0);
    // The XML is kept byte for byte, with its declaration, and not written again from a parsed
    // form.
    EXPECT_EQ(nfe->LerXML(idXml), xml);
}

TEST_F(ConsoleNfeTest, NewWritesTheHeaderIdentificationAndIssuerOfTheChosenCompany)
{
    // A null pes_end_ativo counts as active, so the query also takes addresses where the flag was
    // never set.
    const int endereco = inteiro(QStringLiteral("SELECT min(id) FROM pessoa_endereco WHERE COALESCE(pes_end_ativo, "
                                                "true)"));
    const int antes = inteiro(QStringLiteral("SELECT count(*) FROM nfe"));
    // The answers are used in order, the address first and the company second, because the command
    // asks for them in that order.
    escolheNaPesquisa({QString::number(endereco), QString()}); // company look-up cancelled
    QKeyEvent f4(QEvent::KeyPress, Qt::Key_F4, Qt::NoModifier);
    QCoreApplication::sendEvent(w.get(), &f4);
    EXPECT_EQ(inteiro(QStringLiteral("SELECT count(*) FROM nfe")), antes) << "without a company nothing is written";

    escolheNaPesquisa({QString::number(endereco), QStringLiteral("1")});
    QCoreApplication::sendEvent(w.get(), &f4);
    // The new document is the one with the highest id. The inner joins return it only if its
    // identification and issuer rows were written too, so a missing part shows as another document
    // or as no row.
    const TDBResult r = admin->exec(QStringLiteral(
        "SELECT n.id_pessoa_endereco, n.id_status, n.id_operacao, n.id_empresa, n.entsai, n.id_chave, "
        "n.versao, i.mod, i.demi, i.nnf, i.natop, e.cnpj, e.xnome FROM nfe n JOIN nfe_ide i ON i.id_nfe = "
        "n.id JOIN nfe_emit e ON e.id_nfe = n.id ORDER BY n.id DESC LIMIT 1"));
    // Exactly one more than at the start: the run without a company added none, and this one added
    // one.
    ASSERT_EQ(inteiro(QStringLiteral("SELECT count(*) FROM nfe")), antes + 1);
    EXPECT_EQ(r.rows[0][0].toInt(), endereco);
    EXPECT_EQ(r.rows[0][1].toInt(), 0);
    EXPECT_EQ(r.rows[0][2].toInt(), 9);
    EXPECT_EQ(r.rows[0][3].toInt(), 1);
    EXPECT_EQ(r.rows[0][4].toString(), QStringLiteral("0"));
    EXPECT_EQ(r.rows[0][5].toString(), QStringLiteral("0"));
    EXPECT_EQ(r.rows[0][6].toString(), QString());
    EXPECT_EQ(r.rows[0][7].toString(), QStringLiteral("55"));
    EXPECT_EQ(r.rows[0][8].toDate(), QDate::currentDate());
    EXPECT_EQ(r.rows[0][9].toInt(), 0);
    EXPECT_EQ(r.rows[0][11].toString(), QStringLiteral("11222333000181"));
    EXPECT_EQ(r.rows[0][12].toString(), QStringLiteral("LOJA TESTE"));
}

TEST_F(ConsoleNfeTest, TheManifestChecksEveryStateAndSaysPlainlyItIsNotAvailable)
{
    const int autorizada = documento({.status = stnAprovada, .nnf = 90, .protocolo = true});
    const int cancelada = documento({.status = stnCancelada, .nnf = 91});
    const int outra = documento({.status = stnAprovada, .nnf = 92, .protocolo = true});
    w->btnBuscarClick();
    {
        // One row that is not authorised is enough to refuse the whole selection, with a single
        // text and not one per row.
        Seleciona(*w, {autorizada, cancelada});
        TRespostaAutomatica resposta;
        w->BitBtn4->click();
        EXPECT_EQ(resposta.textos,
                  QStringList{QStringLiteral("Manifesto permitido somente para NF-e com status Autorizada!")});
    }
    {
        // With both rows authorised the state check passes, and the command gets as far as its own
        // notice.
        Seleciona(*w, {autorizada, outra});
        TRespostaAutomatica resposta;
        w->BitBtn4->click();
        ASSERT_EQ(resposta.textos.size(), 1);
        EXPECT_TRUE(resposta.textos[0].contains(QStringLiteral("não está disponível nesta versão")));
    }
}

TEST_F(ConsoleNfeTest, ViewAndChangeOpensTheEditorWhenItIsThereAndSaysSoWhenNot)
{
    const int id = documento({.status = stnRejeitada, .nnf = 95});
    buscaEFoca(id);
    {
        // No editor is registered at this point, because the hook is still empty.
        TRespostaAutomatica resposta;
        w->btnAlterar->click();
        EXPECT_EQ(resposta.textos, QStringList{QStringLiteral("O editor de NF-e não está disponível nesta versão.")});
    }
    qint64 aberto = 0;
    // Registering a function is all it takes for the same button to open the editor. This one only
    // records the id it receives.
    AbreEditorNfe() = [&](QWidget *, qint64 idNfe) { aberto = idNfe; };
    w->btnAlterar->click();
    EXPECT_EQ(aberto, id);
}

// F10 searches, F6 clears the filters, F3 and a double click on a row open the document, Enter in a filter field
// moves on to the next field.
TEST_F(ConsoleNfeTest, TheWindowsKeysAndTheRowsDoubleClickActAsTheirButtons)
{
    const int id = documento({.status = stnRejeitada, .nnf = 96});
    // Keyboard focus is given only in an active window, and the change arrives through the event
    // loop. The assertion below stops the test if it did not, since the key checks would then mean
    // nothing.
    w->activateWindow();
    w->edNumero->setFocus();
    QApplication::processEvents();
    ASSERT_EQ(QApplication::focusWidget(), w->edNumero);
    QTest::keyClicks(w->edNumero, QStringLiteral("96"));
    QTest::keyClick(w->edNumero, Qt::Key_Return);
    // Checks only that the focus has left the field, so the tab order can change without breaking
    // the test.
    EXPECT_NE(QApplication::focusWidget(), w->edNumero);

    // The key goes to the window and not to a field, so the shortcut must work wherever the focus
    // is.
    QTest::keyClick(w.get(), Qt::Key_F10);
    EXPECT_EQ(Listados(*w), QSet<int>{id});
    ASSERT_TRUE(w->focaDocumento(id));
    qint64 aberto = 0;
    AbreEditorNfe() = [&](QWidget *, qint64 idNfe) { aberto = idNfe; };
    QTest::keyClick(w.get(), Qt::Key_F3);
    EXPECT_EQ(aberto, id);
    // Set back to 0 so that the check after the double click cannot pass on the id left by F3.
    aberto = 0;
    // The signal is emitted directly, which tests its connection to the editor without depending
    // on where the row is drawn.
    emit w->grdNfe->doubleClicked(w->grdNfe->currentIndex());
    EXPECT_EQ(aberto, id);

    QTest::keyClick(w.get(), Qt::Key_F6);
    EXPECT_TRUE(w->edNumero->text().isEmpty());
    // Clearing closes the query as well, so no result stays on screen that the empty filters do
    // not explain.
    EXPECT_FALSE(w->qrNfe->active());
    w->resize(1366, 768);
    GuardaTela(w.get(), QStringLiteral("console-nfe"));
}

// The table menu stores the user's layout of the list and drops it again, and exports the list to the file chosen.
TEST_F(ConsoleNfeTest, TheTableMenuKeepsTheUsersLayoutAndExportsTheList)
{
    documento({.status = stnRejeitada, .nnf = 97});
    w->btnBuscarClick();
    // Counts the layouts stored for this list of this window, so one kept for another grid does
    // not affect the test.
    const auto guardados = [&] {
        return inteiro(QStringLiteral("SELECT count(*) FROM arquivo WHERE arq_nome_tela = 'dfmNfeGerencial' "
                                      "AND arq_nome_componente = :g"),
                       {P("g", QStringLiteral("grdNfe"))});
    };
    {
        // Storing and dropping the layout both ask first; the answer yes lets them go on.
        TRespostaAutomatica sim(mrYes);
        w->grdNfeDBTableView1NavigatorButtonsButtonClick(TdfmNfeGerencial::bgSalvarLayout);
    }
    EXPECT_EQ(guardados(), 1);
    {
        TRespostaAutomatica sim(mrYes);
        w->grdNfeDBTableView1NavigatorButtonsButtonClick(TdfmNfeGerencial::bgApagarLayout);
    }
    EXPECT_EQ(guardados(), 0);

    QTemporaryDir pasta;
    const QString arquivo = pasta.filePath(QStringLiteral("notas.xls"));
    // The fixture does not put these two hooks back, so the test keeps them and restores them
    // itself, before the first assertion that could end it early.
    const auto escolheOriginal = GridUtils::EscolheArquivo;
    const auto abreOriginal = GridUtils::AbrePasta;
    GridUtils::EscolheArquivo = [&](QWidget *) { return arquivo; };
    // Does nothing, so that the export does not open a file manager on the machine that runs the
    // tests.
    GridUtils::AbrePasta = [](const QString &) {};
    {
        TRespostaAutomatica sim(mrYes);
        w->grdNfeDBTableView1NavigatorButtonsButtonClick(TdfmNfeGerencial::bgExportar);
    }
    GridUtils::EscolheArquivo = escolheOriginal;
    GridUtils::AbrePasta = abreOriginal;
    QFile f(arquivo);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    EXPECT_TRUE(f.readAll().contains("97"));
}

// A console opened after the user stored the list's layout shows it from its first tick; closing it frees it and
// clears the reference the menu goes by.
TEST_F(ConsoleNfeTest, ANewConsoleTakesTheStoredLayoutAndClosingItClearsItsReference)
{
    int coluna = 0;
    // Some columns may be hidden to begin with. The first visible one is taken, so that hiding it
    // is a real change to the layout.
    while (w->grdNfe->isColumnHidden(coluna))
        ++coluna;
    w->grdNfe->setColumnHidden(coluna, true);
    {
        TRespostaAutomatica sim(mrYes);
        w->grdNfeDBTableView1NavigatorButtonsButtonClick(TdfmNfeGerencial::bgSalvarLayout);
    }
    // Made with plain `new` because closing the window frees it. The guarded pointer becomes null
    // at that moment, which the end of the test checks.
    QPointer<TdfmNfeGerencial> outra = new TdfmNfeGerencial;
    // The shared reference points to the console opened last, although the fixture's own window is
    // still open.
    EXPECT_EQ(dfmNfeGerencial, outra);
    // The constructor does not apply the stored layout. The column is still visible until the
    // window is shown and the event loop runs.
    EXPECT_FALSE(outra->grdNfe->isColumnHidden(coluna));
    outra->show();
    // Runs the event loop until the column is hidden, for at most 2 seconds, since the layout
    // comes with a timer's tick.
    EXPECT_TRUE(QTest::qWaitFor([&] { return outra->grdNfe->isColumnHidden(coluna); }, 2000));
    // Opening the console and applying the layout do not start a search.
    EXPECT_FALSE(outra->qrNfe->active());
    outra->close();
    // The reference is cleared by the closing itself, before the object is destroyed, so the menu
    // cannot reach a window that is about to go.
    EXPECT_TRUE(dfmNfeGerencial.isNull());
    // A deferred deletion waits for the event loop, which this test does not return to. Sending it
    // by hand lets the next line see the window gone.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(outra.isNull());
}

TEST_F(ConsoleNfeTest, ChangingDatesAndImportingXmlAskTheChangePermission)
{
    const int id = documento({.status = stnEdicao, .nnf = 96, .demi = QDate::currentDate().addDays(-1)});
    w->edDataInicial->setDate(QDate::currentDate().addDays(-1));
    buscaEFoca(id);
    // A user who is not a master and holds no permission of the console.
    admin->exec(QStringLiteral("UPDATE usuario SET usr_master = false WHERE id = 1"));
    // The window is already open and the document focused when the rights are taken away, so the
    // commands must ask for the permission when they run and not only when the console opens.
    admin->exec(QStringLiteral("DELETE FROM usuario_permissao WHERE id_usuario = 1"));
    // Counts how often the file dialog would have opened. The empty path it returns would also end
    // the import without a file.
    int escolhas = 0;
    TdfmNfeGerencial::escolheArquivoXml = [&](QWidget *) {
        ++escolhas;
        return QString();
    };
    // The answer is yes, so if the question about the date were asked, the change would go through
    // and the last check would fail.
    TRespostaAutomatica resposta(mrYes);
    w->Mudarparaadataatual1->trigger();
    w->CapturarXMLdoArquivo1->trigger();
    for (const QString &t : resposta.textos)
        EXPECT_FALSE(t.startsWith(QStringLiteral("Deseja alterar a data"))) << "refused before the question";
    EXPECT_EQ(escolhas, 0) << "refused before the file is chosen";
    EXPECT_EQ(
        admin->exec(QStringLiteral("SELECT demi FROM nfe_ide WHERE id_nfe = :id"), {P("id", id)}).rows[0][0].toDate(),
        QDate::currentDate().addDays(-1));
}

TEST_F(ConsoleNfeTest, SavingTheXmlOfOneRowWritesItUnderTheChosenNameWithXmlAppended)
{
    const int id = documento({.status = stnAprovada, .nnf = 97, .xml = QByteArrayLiteral("<nfeProc>97</nfeProc>")});
    QTemporaryDir pasta;
    // The fixture does not restore this hook. The test puts it back right after the command,
    // before an assertion could return and leave a lambda that points to dead locals.
    const auto original = TdfmNfeGerencial::escolheArquivoSalvar;
    QString sugerido;
    TdfmNfeGerencial::escolheArquivoSalvar = [&](QWidget *, const QString &nome) {
        sugerido = nome;
        // The name is given without an extension, and the file is then looked for as nota97.xml,
        // so the command must add ".xml" itself.
        return pasta.filePath(QStringLiteral("nota97"));
    };
    buscaEFoca(id);
    TRespostaAutomatica resposta;
    w->SalvarXML1->trigger();
    TdfmNfeGerencial::escolheArquivoSalvar = original;
    EXPECT_EQ(sugerido, QStringLiteral("Arquivo XML"));
    EXPECT_EQ(resposta.textos, QStringList{QStringLiteral("Arquivo salvo com sucesso.")});
    QFile f(pasta.filePath(QStringLiteral("nota97.xml")));
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    EXPECT_EQ(f.readAll(), QByteArrayLiteral("<nfeProc>97</nfeProc>"));
}

// A document without a stored XML saves nothing and says so, with the error's kind; it never says "saved".
TEST_F(ConsoleNfeTest, SavingTheXmlOfADocumentWithoutOneSaysItFailed)
{
    // No `.xml` is given, so the document is authorised but has nothing stored to save.
    const int id = documento({.status = stnAprovada, .nnf = 98});
    QTemporaryDir pasta;
    const auto original = TdfmNfeGerencial::escolheArquivoSalvar;
    TdfmNfeGerencial::escolheArquivoSalvar = [&](QWidget *, const QString &) {
        return pasta.filePath(QStringLiteral("nota98"));
    };
    buscaEFoca(id);
    TRespostaAutomatica resposta;
    w->SalvarXML1->trigger();
    TdfmNfeGerencial::escolheArquivoSalvar = original;
    ASSERT_EQ(resposta.textos.size(), 2) << resposta.textos.join(QLatin1Char('|')).toStdString();
    // The text starts with the type of the exception, so the error raised for the missing XML must
    // reach the window as a std::runtime_error.
    EXPECT_TRUE(resposta.textos[0].startsWith(QStringLiteral("std::runtime_error erro, com menssagem : ")))
        << resposta.textos[0].toStdString();
    EXPECT_EQ(resposta.textos[1], QStringLiteral("Houve um erro aosalvar o arquivo xml."));
    // The XML is read before the target is created, so not even an empty file is left in the
    // folder.
    EXPECT_FALSE(QFile::exists(pasta.filePath(QStringLiteral("nota98.xml"))));
}

// "Abrir XML no Browser" opens the stored XML; a document without one says so and opens nothing.
TEST_F(ConsoleNfeTest, OpeningTheXmlInTheBrowserSaysWhenThereIsNone)
{
    const int com = documento({.status = stnAprovada, .nnf = 451, .xml = QByteArrayLiteral("<NFe><n>451</n></NFe>")});
    const int sem = documento({.status = stnAprovada, .nnf = 452});
    const auto original = TdfmNfeGerencial::abreArquivo;
    // Keeps the content of each opened file and not its name, so the test does not depend on where
    // the command writes it. A file that cannot be read shows as "?".
    QList<QByteArray> abertos;
    TdfmNfeGerencial::abreArquivo = [&](const QString &arquivo) {
        QFile f(arquivo);
        abertos << (f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray("?"));
    };
    buscaEFoca(com);
    {
        TRespostaAutomatica nada;
        w->AbrirXMLnoBrowser1->trigger();
        // Opening works without any message; only a missing XML makes the command speak.
        EXPECT_TRUE(nada.textos.isEmpty()) << nada.textos.join(QLatin1Char('|')).toStdString();
    }
    EXPECT_EQ(abertos, QList<QByteArray>{QByteArrayLiteral("<NFe><n>451</n></NFe>")});
    buscaEFoca(sem);
    TRespostaAutomatica resposta;
    w->AbrirXMLnoBrowser1->trigger();
    TdfmNfeGerencial::abreArquivo = original;
    EXPECT_EQ(abertos.size(), 1) << "nothing opened for the document without XML";
    ASSERT_EQ(resposta.textos.size(), 1) << resposta.textos.join(QLatin1Char('|')).toStdString();
    EXPECT_TRUE(resposta.textos[0].contains(QStringLiteral("documento sem arquivo xml")))
        << resposta.textos[0].toStdString();
}

TEST_F(ConsoleNfeTest, TheCorrectionLetterButtonPrintsOnlyAnAcceptedLetter)
{
    // The print requests that reach the printer.
    struct TImpressaoAnotada : TImpressaoNfe
    {
        // Stays empty as long as no print is asked for, which is what the test checks.
        QVector<TImpressaoDocumento::TSaida> saidas;
        QString Imprime(TZOVaNFe &, const TImpressaoDocumento &p) override
        {
            saidas << p.saida;
            return {};
        }
        bool ImprimeReceituario(int, const QString &, int) override { return false; }
    } impressao;
    nfe->setImpressao(&impressao);
    const int id =
        documento({.status = stnAprovada, .nnf = 70, .protocolo = true, .xml = QByteArrayLiteral("<nada/>")});
    buscaEFoca(id);
    // Drops what was recorded while the document was made and focused, so that the comparison
    // below sees only this command's texts.
    pergunta.Limpa();
    // The document has no correction letter at all, so the command must stop at the search for it,
    // before the printing service is called.
    w->BitBtn2->click();
    EXPECT_EQ(pergunta.Registro(),
              QStringList{QStringLiteral("INFORMAÇÃO: Impressão Cancelada! - Carta de correção não encontrada!")});
    EXPECT_TRUE(impressao.saidas.isEmpty()) << "no letter, no print";
    nfe->setImpressao(nullptr);
}

TEST_F(ConsoleNfeTest, ThePrescriptionButtonIssuesEachPrescriptionOnceAndThenReprintsIt)
{
    struct TImpressaoReceitas : TImpressaoNfe
    {
        // The two lists run side by side: entry i of both belongs to the same print call, one
        // giving the form and the other its number of copies.
        QVector<int> receituarios, copias;
        QString Imprime(TZOVaNFe &, const TImpressaoDocumento &) override { return {}; }
        bool ImprimeReceituario(int id, const QString &, int n) override
        {
            receituarios << id;
            copias << n;
            // True tells the caller that the form was printed, which is what lets it keep the ART
            // number.
            return true;
        }
    } impressao;
    nfe->setImpressao(&impressao);
    // A pesticide linked to its prescription template, and an agronomist's ART block with numbers 11 to 20 left.
    const int agrotoxico = produtoComReceita(QStringLiteral("900"), 7, 3);
    // The last number used is 10 and the limit is 20, so the first form must take 11.
    admin->exec(QStringLiteral("INSERT INTO art (id, art_codigo, art_numero_atual, id_responsavel, art_numero_limite, "
                               "art_ativo) VALUES (5, 'ART-1', 10, 3, 20, true)"));
    const int comReceita = documento({.status = stnAprovada, .nnf = 80, .protocolo = true, .produto = agrotoxico});
    const int semReceita = documento({.status = stnAprovada, .nnf = 81, .protocolo = true});

    buscaEFoca(semReceita);
    // The list already says whether a document has a prescription product, so the button's refusal
    // agrees with what the user sees.
    EXPECT_EQ(w->qrNfe->value(QStringLiteral("receituario")).toString(), QStringLiteral("NÃO DISPONÍVEL"));
    w->btnReceituario->click();
    EXPECT_TRUE(impressao.receituarios.isEmpty()) << "a document without a prescription product prints none";

    buscaEFoca(comReceita);
    EXPECT_EQ(w->qrNfe->value(QStringLiteral("receituario")).toString(), QStringLiteral("DISPONÍVEL"));
    w->btnReceituario->click();
    // The form is looked up by document, template, block and number together, so a form that took
    // the wrong number would not be found.
    const int emitido = inteiro(QStringLiteral("SELECT id FROM receituario WHERE id_nfe = :n AND id_receita = 7 AND "
                                               "id_art = 5 AND num_art = 11"),
                                {P("n", comReceita)});
    ASSERT_GT(emitido, 0) << pergunta.Registro().join(QLatin1Char('\n')).toStdString();
    EXPECT_EQ(impressao.receituarios, QVector<int>{emitido});
    // The block now stands at 11, the number the form carries: one form, one number.
    EXPECT_EQ(inteiro(QStringLiteral("SELECT art_numero_atual FROM art WHERE id = 5")), 11);

    EXPECT_EQ(impressao.copias, QVector<int>{1});

    // Printed once: the list says so, and the button now reprints the issued form, two copies in one job,
    // without taking a number.
    ASSERT_TRUE(w->focaDocumento(comReceita));
    EXPECT_EQ(w->qrNfe->value(QStringLiteral("receituario")).toString(), QStringLiteral("IMPRESSO"));
    {
        TRespostaAutomatica resposta;
        w->btnReceituario->click();
        EXPECT_TRUE(resposta.textos.isEmpty()) << resposta.textos.join(QLatin1Char('|')).toStdString();
    }
    // The same id twice means that the second click printed the stored form again and did not
    // issue another.
    EXPECT_EQ(impressao.receituarios, (QVector<int>{emitido, emitido})) << "no second prescription is issued";
    EXPECT_EQ(impressao.copias, (QVector<int>{1, 2}));
    EXPECT_EQ(inteiro(QStringLiteral("SELECT count(*) FROM receituario")), 1);
    // The block still stands at 11 after the reprint, because the form already has its number.
    EXPECT_EQ(inteiro(QStringLiteral("SELECT art_numero_atual FROM art WHERE id = 5")), 11);
    nfe->setImpressao(nullptr);
}

// The reprint of a printed prescription with the delivered form (report 35) and the program's printing service,
// its printer a file: two copies of the form in one job, straight to the printer, never the preview.
TEST_F(ConsoleNfeTest, TheReprintOfAPrintedPrescriptionSendsTwoCopiesStraightToThePrinter)
{
    // Declared before the provider that refers to it, so it is destroyed after it. The provider is
    // registered first and the delivered templates are loaded after that.
    TDmRelatorios relatorios;
    TRelatoriosProduto provedor(relatorios);
    provedor.registra(relatorios.store());
    EntregaModelosProduto(relatorios);
    QTemporaryDir pasta;
    const QString arquivo = pasta.filePath(QStringLiteral("receituario.pdf"));
    QPrinter impressora(QPrinter::HighResolution);
    // Printing to a PDF file lets the test count the pages of a job and read their text without a
    // real printer.
    impressora.setOutputFormat(QPrinter::PdfFormat);
    impressora.setOutputFileName(arquivo);
    TImpressaoNfeFR impressao;
    impressao.DispositivoReceituario = &impressora;
    nfe->setImpressao(&impressao);
    int previas = 0;
    // Keeps the function that shows the preview, then replaces it with one that only counts, so a
    // preview would be noticed and no window opens. It is put back at the end.
    const auto mostra = TdfmRelatorios::MostraRelatorio();
    TdfmRelatorios::MostraRelatorio() = [&previas](TReport &) { ++previas; };
    // The pages of the last print job, each as its text.
    const auto paginas = [&arquivo] {
        QProcess p;
        p.start(QStringLiteral("pdftotext"), {arquivo, QStringLiteral("-")});
        EXPECT_TRUE(p.waitForFinished(30000));
        // pdftotext ends each page with a form feed, so splitting leaves an empty piece after the
        // last page. The blank pieces are removed so that the size of the list is the number of
        // pages.
        QStringList l = QString::fromUtf8(p.readAllStandardOutput()).split(QLatin1Char('\f'));
        l.removeIf([](const QString &t) { return t.trimmed().isEmpty(); });
        return l;
    };

    const int agrotoxico = produtoComReceita(QStringLiteral("902"), 9, 5);
    admin->exec(QStringLiteral("INSERT INTO art (id, art_codigo, art_numero_atual, id_responsavel, art_numero_limite, "
                               "art_ativo) VALUES (8, 'ART-REIMPRESSAO', 30, 5, 40, true)"));
    const int id = documento({.status = stnAprovada, .nnf = 82, .protocolo = true, .produto = agrotoxico});
    buscaEFoca(id);
    ASSERT_EQ(w->qrNfe->value(QStringLiteral("receituario")).toString(), QStringLiteral("DISPONÍVEL"));
    w->btnReceituario->click();
    ASSERT_EQ(paginas().size(), 1) << pergunta.Registro().join(QLatin1Char('\n')).toStdString();
    // The file of the first job is removed, so the pages read later can only come from the
    // reprint.
    ASSERT_TRUE(QFile::remove(arquivo));

    ASSERT_TRUE(w->focaDocumento(id));
    ASSERT_EQ(w->qrNfe->value(QStringLiteral("receituario")).toString(), QStringLiteral("IMPRESSO"));
    {
        TRespostaAutomatica resposta;
        w->btnReceituario->click();
        EXPECT_TRUE(resposta.textos.isEmpty()) << resposta.textos.join(QLatin1Char('|')).toStdString();
    }
    const QStringList copias = paginas();
    // The two copies are two pages of one file, which is how a single job with two copies shows up
    // here.
    ASSERT_EQ(copias.size(), 2);
    // Both pages must carry the agronomist, the ART block and the crop, so a blank or half-filled
    // second copy does not pass.
    for (const QString &c : copias)
    {
        EXPECT_TRUE(c.contains(QStringLiteral("ENG. AGRONOMO"))) << c.toStdString();
        EXPECT_TRUE(c.contains(QStringLiteral("ART-REIMPRESSAO"))) << c.toStdString();
        EXPECT_TRUE(c.contains(QStringLiteral("SOJA"))) << c.toStdString();
    }
    EXPECT_EQ(previas, 0) << "no preview opens";
    EXPECT_EQ(inteiro(QStringLiteral("SELECT count(*) FROM receituario WHERE id_nfe = :n"), {P("n", id)}), 1);
    // The first print took 31, the number after 30, and the reprint took none.
    EXPECT_EQ(inteiro(QStringLiteral("SELECT art_numero_atual FROM art WHERE id = 8")), 31);
    TdfmRelatorios::MostraRelatorio() = mostra;
    nfe->setImpressao(nullptr);
}

// An ART number belongs to the agronomist's registered block: it is taken only for a form that prints. With no
// template, no number left or a print that fails, the document stays "DISPONÍVEL", the block keeps its number
// and the clerk is told.
TEST_F(ConsoleNfeTest, APrescriptionThatCannotPrintTakesNoArtNumberAndSaysWhy)
{
    // A printing service whose outcome each case sets: a reason why it cannot print at all, or a
    // print that is tried and fails.
    struct TImpressaoReceitas : TImpressaoNfe
    {
        QString motivo;
        bool imprime = true;
        int tentativas = 0;
        QString Imprime(TZOVaNFe &, const TImpressaoDocumento &) override { return {}; }
        bool ImprimeReceituario(int, const QString &, int) override
        {
            ++tentativas;
            return imprime;
        }
        // An empty reason means that the form can be printed. Any other text must stop the command
        // before it takes a number.
        QString MotivoSemReceituario() override { return motivo; }
    } impressao;
    nfe->setImpressao(&impressao);
    const int agrotoxico = produtoComReceita(QStringLiteral("901"), 8, 4);
    // The first two cases must stop before the printer, so they count 0 tries; the third reaches
    // it and counts 1. In the second case the last number used is 20 and the limit is also 20, so
    // no number is left.
    const struct
    {
        const char *nome;
        int atual, limite; // the block's last number used and its last number
        const char *motivo;
        bool imprime;
        const char *dito; // part of what the clerk is told
        int tentativas;   // prints tried
    } casos[] = {
        {"sem modelo do relatório", 10, 20, "o relatório 35 não tem modelo.", true, "o relatório 35 não tem modelo", 0},
        {"sem número de ART", 20, 20, "", true, "Sem ART.", 0},
        {"impressão que falha", 10, 20, "", false, "Não foi possível imprimir o receituário.", 1},
    };
    int nnf = 400;
    for (const auto &c : casos)
    {
        SCOPED_TRACE(c.nome);
        // Each case starts with this one block only, so the numbers of the case before cannot be
        // used.
        admin->exec(QStringLiteral("DELETE FROM art"));
        admin->exec(QStringLiteral("INSERT INTO art (id, art_codigo, art_numero_atual, id_responsavel, "
                                   "art_numero_limite, art_ativo) VALUES (6, 'ART-2', :a, 4, :l, true)"),
                    {P("a", c.atual), P("l", c.limite)});
        impressao.motivo = QString::fromUtf8(c.motivo);
        impressao.imprime = c.imprime;
        impressao.tentativas = 0;
        pergunta.Limpa();
        // A new document for each case, with numbers 401 to 403, so that none of them depends on
        // what an earlier case left behind.
        const int id = documento({.status = stnAprovada, .nnf = ++nnf, .protocolo = true, .produto = agrotoxico});
        buscaEFoca(id);
        ASSERT_EQ(w->qrNfe->value(QStringLiteral("receituario")).toString(), QStringLiteral("DISPONÍVEL"));
        w->btnReceituario->click();
        EXPECT_EQ(impressao.tentativas, c.tentativas);
        // In the third case the print is tried and fails, so the prescription must not stay
        // stored, and its number must be free again.
        EXPECT_EQ(inteiro(QStringLiteral("SELECT count(*) FROM receituario WHERE id_nfe = :n"), {P("n", id)}), 0);
        EXPECT_EQ(inteiro(QStringLiteral("SELECT art_numero_atual FROM art WHERE id = 6")), c.atual)
            << "the block keeps its number";
        EXPECT_TRUE(pergunta.Registro().join(QLatin1Char('|')).contains(QString::fromUtf8(c.dito)))
            << pergunta.Registro().join(QLatin1Char('|')).toStdString();
        // The button can be used again once the cause is gone, because the list still offers the
        // prescription.
        ASSERT_TRUE(w->focaDocumento(id));
        EXPECT_EQ(w->qrNfe->value(QStringLiteral("receituario")).toString(), QStringLiteral("DISPONÍVEL"));
    }
    nfe->setImpressao(nullptr);
}

// The status query request names the document's stored XML and queues it; inside a caller's transaction it
// leaves the commit to the caller, so the caller's rollback leaves neither the request nor the new state.
TEST_F(ConsoleNfeTest, TheStatusQueryRequestCarriesTheXmlAndLeavesTheCommitToTheCaller)
{
    const int id = documento({.status = stnRejeitada, .nnf = 90, .xml = QByteArrayLiteral("<NFe><n>90</n></NFe>")});
    const int idXml = inteiro(QStringLiteral("SELECT id_xml FROM nfe WHERE id = :id"), {P("id", id)});
    ASSERT_GT(idXml, 0);
    {
        // The request runs inside this transaction and must not commit on its own. If it did, the
        // rollback could not undo it and the two checks below would fail.
        TDBTransaction externa(*DM->unConn);
        PedeConsultaStatus(*DM->unConn, id);
        externa.rollback();
    }
    EXPECT_EQ(pedidos(id), 0);
    EXPECT_EQ(status(id), int(stnRejeitada));

    // The same call with no transaction around it completes by itself, and the request and the new
    // state both stay.
    PedeConsultaStatus(*DM->unConn, id);
    EXPECT_EQ(inteiro(QStringLiteral("SELECT count(*) FROM nfe_autorizacao WHERE id_nfe = :id AND id_xml = :x AND "
                                     "nfe_aut_env_cstat = 103 AND nfe_aut_proc_cstat IS NULL"),
                      {P("id", id), P("x", idXml)}),
              1);
    EXPECT_EQ(status(id), 6);

    // Without a stored XML the request is still made, with a null id_xml and not a 0.
    const int semXml = documento({.status = stnEdicao, .nnf = 91});
    PedeConsultaStatus(*DM->unConn, semXml);
    EXPECT_EQ(inteiro(QStringLiteral("SELECT count(*) FROM nfe_autorizacao WHERE id_nfe = :id AND id_xml IS NULL AND "
                                     "nfe_aut_env_cstat = 103"),
                      {P("id", semXml)}),
              1);
}

// What the console reads of a document for its XML commands, the contingency and the state filter.
TEST_F(ConsoleNfeTest, TheDocumentsXmlModelNewestRequestAndStatesAreReadForTheCommands)
{
    const QByteArray xml = QByteArrayLiteral("<NFe><n>92</n></NFe>");
    const int comXml = documento({.status = stnAprovada, .nnf = 92, .xml = xml});
    const int semXml = documento({.status = stnEdicao, .nnf = 93, .modelo = QStringLiteral("65")});
    TDBConnection &c = *DM->unConn;

    // The two functions tell a missing XML differently: the id comes back as 0, the content as no
    // value. Callers must test each in its own way.
    EXPECT_EQ(IdXmlNfe(c, semXml), 0);
    EXPECT_FALSE(XmlNfe(c, semXml).has_value());
    EXPECT_EQ(IdXmlNfe(c, comXml), inteiro(QStringLiteral("SELECT id_xml FROM nfe WHERE id = :id"), {P("id", comXml)}));
    const std::optional<TXmlNfe> x = XmlNfe(c, comXml);
    ASSERT_TRUE(x.has_value());
    EXPECT_EQ(x->chave, chave(92));
    EXPECT_EQ(x->xml, xml);

    EXPECT_EQ(ModeloNfe(c, comXml), QStringLiteral("55"));
    EXPECT_EQ(ModeloNfe(c, semXml), QStringLiteral("65"));

    // Only the newest request counts: an older connection failure says nothing of the document now.
    EXPECT_EQ(UltimoEnvioNfe(c, semXml)->cstat, 0);
    pedido(semXml, 999, 0, QStringLiteral("PROBLEMAS DE CONEXAO AO SEFAZ"));
    const std::optional<TEnvioNfe> falha = UltimoEnvioNfe(c, semXml);
    ASSERT_TRUE(falha.has_value());
    // The result joins the request's code and message with the document's model, state and
    // company, so one read is enough to decide on contingency.
    EXPECT_EQ(falha->cstat, 999);
    EXPECT_EQ(falha->xmotivo, QStringLiteral("PROBLEMAS DE CONEXAO AO SEFAZ"));
    EXPECT_EQ(falha->modelo, QStringLiteral("65"));
    EXPECT_EQ(falha->status, int(stnEdicao));
    EXPECT_EQ(falha->empresa, 1);
    // A newer request, answered 104, now hides the connection failure, which no longer counts for
    // the document.
    pedido(semXml, 104, 100);
    EXPECT_EQ(UltimoEnvioNfe(c, semXml)->cstat, 104);
    // No value means that there is no such document. A document without requests does give a
    // value, with code 0, as the first check above shows.
    EXPECT_FALSE(UltimoEnvioNfe(c, 999999).has_value());

    const QStringList descricoes = DescricoesStatus(c);
    ASSERT_FALSE(descricoes.isEmpty());
    for (const QString &d : descricoes)
    {
        SCOPED_TRACE(d.toStdString());
        // Goes from the text to the id and back to the text, so two states that were mixed up
        // would be noticed whatever ids the table uses.
        const std::optional<int> id = IdStatusPorDescricao(c, d);
        ASSERT_TRUE(id.has_value());
        EXPECT_EQ(texto(QStringLiteral("SELECT status_descricao FROM status WHERE id = :id"), {P("id", *id)}), d);
    }
    // An unknown text gives no value and not some default id, so it cannot be mistaken for state
    // 0, which is a real one.
    EXPECT_EQ(IdStatusPorDescricao(c, QStringLiteral("SEM TAL STATUS")), std::nullopt);
}
