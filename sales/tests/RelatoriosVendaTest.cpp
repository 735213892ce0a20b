// The sale document reports 13, 71, 41 and 99: each delivered template prepared with its provider's rows for a
// saved sale and read back from the PDF; and the print step after a save choosing by the company's parameters.
#include "sales/tests/TesteVenda.h"
#include "sales/tests/TextoRelatorio.h"
#include "sales/uEstornoRomaneio.h"
#include "sales/unRelatoriosVenda.h"

#include "reports/ReportEngine.h"
#include "reports/ReportOutput.h"
#include "reports/ReportStore.h"

#include <QProcess>
#include <QTemporaryDir>

#include <gtest/gtest.h>

// Saves a sale through the fixture, fills a delivered template with rows for it and searches the
// text read back from the PDF. The providers registered in the store during SetUp supply those
// rows, so the store has to be filled before pdf() runs. The print tests take another path: they
// replace the shared hooks of ImpressaoVenda() and watch which ones ImprimeVenda calls. TearDown
// puts the earlier hooks back, so one test's lambdas do not reach the next.
class RelatoriosVendaTest : public TTesteVenda
{
public:
    void SetUp() override
    {
        TTesteVenda::SetUp();
        // A fatal failure or a skip in the base SetUp only returns from that method, so it has to
        // be checked here before going on.
        if (HasFatalFailure() || IsSkipped())
            return;
        relatorios = std::make_unique<TRelatoriosVenda>();
        relatorios->registra(store);
    }
    void TearDown() override
    {
        // The hooks set by a test capture its locals by reference, and those are gone by now.
        ImpressaoVenda() = anterior;
        TTesteVenda::TearDown();
    }
    // A saved sale of two items of company 1: 2 x 12.50 and 1 x 1,000.00 with 1.00 of discount, cash and term.
    int vendaGravada()
    {
        // The items come to 25.00 + 1,000.00, less 1.00 of discount: 1,024.00, which the
        // installments of 24.00 and 1,000.00 cover exactly. Changing one figure means changing the
        // others and the texts expected below.
        const TProdutoTeste a = produto(QStringLiteral("A-100"), 1, 12.50, 10);
        const TProdutoTeste b = produto(QStringLiteral("B-200"), 1, 1000.00, 10);
        clienteDaVenda();
        venda.itens = {item(a, 2, 12.50), item(b, 1, 1000.00)};
        venda.AplicarDesconto(Currency::fromText("1.00"));
        venda.parcelas = {pagamento(1, 1, "24.00"), pagamento(1, 2, "1000.00")};
        TGravaVenda g(venda, cab);
        // An empty optional means the sale was saved. ASSERT cannot be used here, since it needs a
        // method returning void.
        EXPECT_FALSE(grava(g).has_value());
        return g.iDocumentoBoleto;
    }
    QString pdf(int id, int documento, QVariantMap v = {})
    {
        TReport report;
        report.loadFromFile(QStringLiteral(KIVO_SALES_REPORTS "/%1.fr3").arg(id));
        // The id goes in as quoted text, 8 becoming '8'. The map is a copy, so the caller's
        // variables stay as they were.
        v.insert(QStringLiteral("pID_DOCUMENTO"), QStringLiteral("'%1'").arg(documento));
        // The rows must be provided before prepare() builds the pages from them.
        EXPECT_TRUE(store.provide(id, report, v));
        report.prepare();
        return TextoDoPdf(report);
    }
    TReportStore store;
    std::unique_ptr<TRelatoriosVenda> relatorios;
    // Copied when the fixture is constructed, before a test can replace a hook.
    TImpressaoVenda anterior = ImpressaoVenda();
};

TEST_F(RelatoriosVendaTest, EachLayoutShowsTheDocumentItsItemsAndPayments)
{
    const int doc = vendaGravada();
    struct Caso
    {
        int relatorio;
        QStringList esperados;
    };
    // Layout 41 shows the discount shared out by value: 25.00 / 1,025.00 of 1.00 rounds to 0.02,
    // so the first item reads 24,98 and not 25,00.
    const Caso casos[] = {
        {13,
         {QStringLiteral("ROMANEIO Nº 15"), QStringLiteral("CLIENTE DA LOJA"), QStringLiteral("Vendedor: VENDEDOR"),
          QStringLiteral("A-100"), QStringLiteral("PRODUTO B-200"), QStringLiteral("1.000,00"),
          QStringLiteral("Total: 1.024,00"), QStringLiteral("Desconto: 1,00"), QStringLiteral("CARTEIRA")}},
        {71,
         {QStringLiteral("ROMANEIO Nº 15"), QStringLiteral("PRODUTO A-100"), QStringLiteral("Lista"),
          QStringLiteral("Total: 1.024,00")}},
        {41,
         {QStringLiteral("ROMANEIO Nº 15"), QStringLiteral("2,000 x 12,50 = 24,98"), QStringLiteral("Total: 1.024,00"),
          QStringLiteral("DINHEIRO")}},
        {99,
         {QStringLiteral("FICHA DE RETIRADA"), QStringLiteral("Documento Nº 15"), QStringLiteral("2,000 UN A-100"),
          QStringLiteral("Retirado por:")}},
    };
    for (const Caso &c : casos)
    {
        SCOPED_TRACE(c.relatorio);
        const QString t = pdf(c.relatorio, doc);
        for (const QString &e : c.esperados)
            EXPECT_TRUE(t.contains(e)) << e.toStdString() << "\n" << t.toStdString();
    }
    // The withdrawal slip must not show the sale total.
    EXPECT_FALSE(pdf(99, doc).contains(QStringLiteral("1.024,00")));
}

TEST_F(RelatoriosVendaTest, EveryDeliveredTemplateIsInTheProgram)
{
    const QMap<int, QByteArray> modelos = ModelosVenda();
    // QMap returns its keys in ascending order, so a new template's number goes in at its sorted
    // place.
    EXPECT_EQ(modelos.keys(), (QList<int>{13, 36, 40, 41, 43, 50, 54, 62, 71, 79, 80, 91, 99}));
}

TEST_F(RelatoriosVendaTest, TheReturnDocumentNamesItsOperationAndItsSource)
{
    // This local hides the fixture's sale of the same name; here it is the id of the saved
    // document.
    const int venda = vendaGravada();
    // With the sequence at 6, the return takes number 7, as expected below. The UPDATE changes
    // nothing when the row is missing, and the INSERT then adds it.
    sql("UPDATE tipo_operacao_numero SET tip_ope_num_sequencia = 6 WHERE id_tipo_operacao = 39 AND id_empresa = 1");
    sql("INSERT INTO tipo_operacao_numero (id_tipo_operacao, id_empresa, tip_ope_num_sequencia, tip_ope_num_serie) "
        "SELECT 39, 1, 6, 1 WHERE NOT EXISTS (SELECT 1 FROM tipo_operacao_numero WHERE id_tipo_operacao = 39 AND "
        "id_empresa = 1)");
    TEstornoRomaneio e(12);
    QVector<TItemEstorno> itens;
    const std::optional<TOrigemEstorno> o = e.Carrega(venda, itens);
    // Both checks are fatal because the code below dereferences the source and indexes the second
    // item.
    ASSERT_TRUE(o.has_value());
    ASSERT_EQ(itens.size(), 2);
    itens[1].selecionado = true; // the item B-200
    e.id_atendente = vendedor;
    e.observacao = QStringLiteral("PRODUTO COM DEFEITO");
    int id = 0;
    // Grava reports success with nullopt and hands back the id of the return, which the report
    // needs in place of the sale's.
    ASSERT_EQ(e.Grava(*o, itens, id), std::nullopt);
    const QString t = pdf(43, id);
    for (const char *esperado : {"DEVOLUÇÃO ROMANEIO Nº 7", "Documento de origem Nº 15", "PRODUTO B-200",
                                 "Observação: PRODUTO COM DEFEITO", "CLIENTE DA LOJA"})
        EXPECT_TRUE(t.contains(QString::fromUtf8(esperado))) << esperado << "\n" << t.toStdString();
    // The first item was left unselected, so it must not appear in the return.
    EXPECT_FALSE(t.contains(QStringLiteral("A-100")));
}

TEST_F(RelatoriosVendaTest, TheTradeBillShowsEachOnAccountInstallmentOnceOrTwice)
{
    const int doc = vendaGravada();
    sql(QStringLiteral("UPDATE empresa SET emp_cnpj = '11222333000181' WHERE id = 1"));
    for (const char *vias : {"FALSE", "TRUE"})
    {
        SCOPED_TRACE(vias);
        const QString t = pdf(50, doc,
                              {{QStringLiteral("id_documento"), QString::number(doc)},
                               {QStringLiteral("duas_vias"), QString::fromLatin1(vias)}});
        const bool duas = QByteArray(vias) == "TRUE";
        EXPECT_EQ(t.count(QStringLiteral("DUPLICATA MERCANTIL")), duas ? 2 : 1) << t.toStdString();
        EXPECT_EQ(t.contains(QStringLiteral("2ª VIA")), duas);
        // Only the on-account installment, the second of the sale, at 1,000.00; the cash one is no bill.
        for (const char *e : {"15/2", "1.000,00", "CLIENTE DA LOJA", "11222333000181", "Mil Reais"})
            EXPECT_TRUE(t.contains(QString::fromUtf8(e))) << e << "\n" << t.toStdString();
        EXPECT_FALSE(t.contains(QStringLiteral("15/1")));
        // This also rules out the sale total, since "1.024,00" contains "24,00".
        EXPECT_FALSE(t.contains(QStringLiteral("24,00")));
    }
}

TEST_F(RelatoriosVendaTest, MatrixPrintRepeatsWhileTheAnswerIsYes)
{
    const int doc = vendaGravada();
    parametro(36, 1, QStringLiteral("Impressão Matricial"));
    int respostas = 0;
    QVector<int> impressos;
    ImpressaoVenda().pergunta = [&](const QString &texto, const QString &titulo) {
        EXPECT_EQ(texto, QStringLiteral("Confirma Impressão Matricial?"));
        EXPECT_EQ(titulo, QStringLiteral("Impressão Matricial de Documento!"));
        // Answers yes, yes, no: the third question ends the loop, leaving two prints. The question
        // therefore comes before each print, the first included.
        return ++respostas <= 2 ? int(mrYes) : int(mrNo);
    };
    ImpressaoVenda().matricial = [&](int d) { impressos << d; };
    // Fails the test if the matrix choice also opens a report.
    ImpressaoVenda().mostra = [](TReport &, bool) { ADD_FAILURE() << "no report for the matrix print"; };
    ImprimeVenda(doc, 1, doc, false);
    EXPECT_EQ(impressos, (QVector<int>{doc, doc}));
}

TEST_F(RelatoriosVendaTest, NoPrintTypeAsksNothing)
{
    const int doc = vendaGravada();
    parametro(36, 1, QStringLiteral("Sem Impressão"));
    ImpressaoVenda().pergunta = [](const QString &, const QString &) {
        ADD_FAILURE() << "asked";
        // The hook must still return an answer; the failure is already recorded by then.
        return int(mrNo);
    };
    ImpressaoVenda().matricial = [](int) { ADD_FAILURE() << "printed"; };
    ImprimeVenda(doc, 1, doc, false);
}
