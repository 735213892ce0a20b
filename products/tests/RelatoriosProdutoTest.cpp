// Product reports: the delivered templates put into table relatorio, prepared from there with their providers'
// rows and read back from the PDF; the label sheets laid out from the report service's scratch table.
#include "products/tests/TesteProdutos.h"
#include "products/unRelatoriosProduto.h"

#include "core/unDmRelatorios.h"
#include "reports/ReportEngine.h"
#include "reports/ReportOutput.h"
#include "reports/ReportStore.h"

#include <QFile>
#include <QProcess>
#include <QTemporaryDir>

// Prints product reports from end to end: the fixture delivers the templates into table relatorio,
// prepares a report by its id, sets its variables, lets the registered provider fill its data sets
// and reads the text back from the exported PDF. The label sheets get their rows from the
// service's scratch table, which etiqueta() fills one position at a time. The service is the
// shared centre, so it is created first, the providers are registered in its store next, and the
// templates are delivered through it last. Some tests stop before the PDF and look at data set
// cells or at the template's measures.
class RelatoriosProdutoTest : public TTesteProdutos
{
protected:
    void SetUp() override
    {
        KIVO_REQUIRE_DATABASE();
        preparaProdutos();
        servico = std::make_unique<TDmRelatorios>();
        // Built on a reference to the service, which therefore has to exist before it and be
        // released after it.
        relatorios = std::make_unique<TRelatoriosProduto>(*servico);
        relatorios->registra(servico->store());
        // The logged-in user may print every product report.
        admin->execScript(QStringLiteral(
            "DELETE FROM usuario_permissao WHERE id_usuario = 1 AND id_permissao IN (SELECT id_permissao FROM "
            "relatorio WHERE id IN (51, 52, 57, 58, 76, 78, 90, 92, 95));"
            "INSERT INTO usuario_permissao (id, id_usuario, id_permissao, usu_per_valor) SELECT 990000 + id, 1, "
            "id_permissao, 'IMPRIMIR' FROM relatorio WHERE id IN (51, 52, 57, 58, 76, 78, 90, 92, 95);"));
        EntregaModelosProduto(*servico);
    }
    void TearDown() override
    {
        // The reverse of SetUp: the providers go before the service they refer to, and both before
        // the base class takes down its part.
        relatorios.reset();
        servico.reset();
        TTesteProdutos::TearDown();
    }
    // Prepares a report from its row of table relatorio, as a window asks for it, and returns the text of its PDF.
    QString texto(int id, const QVariantMap &variaveis)
    {
        TReport report;
        if (!servico->PrepararRelatorio(id, report))
        {
            // ADD_FAILURE is used because the ASSERT macros return without a value and cannot
            // stand in a function that returns a QString. The empty text lets the caller go on
            // with the failure already recorded.
            ADD_FAILURE() << servico->MotivoUltimaFalha().toStdString();
            return QString();
        }
        // The variables travel two ways: into the report for its template, and as the same map to
        // the provider that fetches the rows.
        for (auto it = variaveis.begin(); it != variaveis.end(); ++it)
            report.setVariable(it.key(), it.value());
        EXPECT_TRUE(servico->store().provide(id, report, variaveis));
        return textoPdf(report);
    }
    // The text of a report whose data sets are in place, through its PDF.
    static QString textoPdf(TReport &report)
    {
        report.prepare();
        // The folder and the PDF in it vanish when this function returns, so pdftotext has to be
        // done by then.
        QTemporaryDir pasta;
        const QString pdf = pasta.filePath(QStringLiteral("r.pdf"));
        ExportPdf(report.prepared(), pdf, {});
        QProcess p;
        // "-" as the output file sends the text to standard output, and -layout keeps the cells of
        // one printed row on one line.
        p.start(QStringLiteral("pdftotext"), {QStringLiteral("-layout"), pdf, QStringLiteral("-")});
        // This also fails when pdftotext is not installed, because the process then never starts.
        EXPECT_TRUE(p.waitForFinished(20000));
        // simplified() folds every run of blanks and line breaks into one blank, so a test can
        // look for a whole row such as "05/03/2020 771 CLIENTE 3,0000" whatever the column
        // spacing.
        return QString::fromUtf8(p.readAllStandardOutput()).simplified();
    }
    // A label as the label window appends it to the scratch table; an empty text gives a blank position.
    void etiqueta(const QString &texto1, const QString &barras = QString(), const QString &preco = QString(),
                  const QString &codigo = QString())
    {
        TReportMemDataSet &t = servico->ClientDataSet1();
        t.append();
        // The order is that of the table's fields, which are numbered from 1. For the third
        // product "PRODUTO 3" goes to ClientDataSet1Field1, "3,99" to Field4 and "3" to Field6.
        const QStringList valores{texto1, QString(), barras, preco, QStringLiteral("1"), codigo};
        for (int i = 0; i < valores.size(); ++i)
            t.setValue(QStringLiteral("ClientDataSet1Field%1").arg(i + 1), valores[i]);
    }
    // Declared before `relatorios`, so it is also destroyed after it if the members are released
    // by the destructor.
    std::unique_ptr<TDmRelatorios> servico;
    std::unique_ptr<TRelatoriosProduto> relatorios;
};

TEST_F(RelatoriosProdutoTest, EveryDeliveredTemplateIsStoredScrambledInItsRow)
{
    const QMap<int, QByteArray> modelos = ModelosProduto();
    // QMap keeps its keys sorted, so the list is in ascending order; a newly delivered template
    // needs its id added here.
    EXPECT_EQ(modelos.keys(), (QList<int>{32, 35, 51, 52, 53, 57, 58, 76, 77, 78, 87, 89, 90, 92, 95}));
    for (auto it = modelos.begin(); it != modelos.end(); ++it)
    {
        SCOPED_TRACE(it.key());
        // value(0) gives an empty default when the row is missing, so a report without a row ends
        // in the "not delivered" message and not in a crash.
        const QByteArray linha = admin
                                     ->exec(QStringLiteral("SELECT rel_arquivo FROM relatorio WHERE id = :id"),
                                            {{QStringLiteral("id"), it.key()}})
                                     .rows.value(0)
                                     .value(0)
                                     .toByteArray();
        ASSERT_FALSE(linha.isEmpty()) << "not delivered";
        EXPECT_NE(linha, it.value()) << "stored in the clear";
        // ScrambleTemplate applied to the stored bytes gives the template back, so reading a row
        // uses this same function.
        EXPECT_EQ(ScrambleTemplate(linha), it.value());
        TReport report;
        EXPECT_NO_THROW(report.loadFromXml(it.value()));
    }
}

TEST_F(RelatoriosProdutoTest, LabelSheetsTakeTheirColumnsAndSizeFromTheModel)
{
    // The label sizes of the sheet makers' catalogues: across, down.
    const struct
    {
        int relatorio, colunas;
        double largura, altura;
    } casos[] = {{51, 4, 44.45, 12.70}, {52, 5, 38.10, 21.20}, {76, 6, 31, 17},
                 {78, 3, 66.70, 25.40}, {90, 3, 66.70, 25.40}, {95, 3, 63.5, 31}};
    for (const auto &c : casos)
    {
        SCOPED_TRACE(c.relatorio);
        const std::optional<TFolhaEtiqueta> f = FolhaEtiqueta(c.relatorio);
        // Checked before the optional is read, since the lines below use its content.
        ASSERT_TRUE(f);
        EXPECT_EQ(f->colunas, c.colunas);
        EXPECT_DOUBLE_EQ(f->largura, c.largura);
        EXPECT_DOUBLE_EQ(f->altura, c.altura);
        // The sheet's model name must match exactly one row of table etiqueta with the same number
        // of columns. A count of 0 means that the name or the columns have drifted apart.
        EXPECT_EQ(conta(QStringLiteral("SELECT count(*) FROM etiqueta WHERE eti_descricao = '%1' AND eti_colunas = %2")
                            .arg(f->modelo)
                            .arg(c.colunas)),
                  1)
            << "the label window's model " << f->modelo.toStdString();
        TReport report;
        report.loadFromXml(ModeloFolhaEtiqueta(*f));
        const TReportPage &page = *report.reportTemplate().pages.at(0);
        EXPECT_DOUBLE_EQ(page.width, f->larguraFolha);
        // The labels side by side plus both margins must fit the sheet: report 51 needs 4 × 44.45
        // = 177.8 and report 78 needs 3 × 66.70 = 200.1 before margins. The 0.001 absorbs rounding
        // in the sums.
        EXPECT_LE(c.colunas * c.largura + page.marginLeft + page.marginRight, page.width + 0.001)
            << "wider than the sheet";
        ASSERT_EQ(page.bands.size(), 1u);
        // The single band is exactly one label high, so successive rows follow the labels down the
        // sheet without drifting.
        EXPECT_DOUBLE_EQ(page.bands[0]->height, c.altura);
    }
    // Report 92 is the price list and not a label sheet, so it has no sheet to return.
    EXPECT_FALSE(FolhaEtiqueta(92));
}

TEST_F(RelatoriosProdutoTest, LabelSheetRowsKeepTheBlankPositionsAndEndWithEmptyCells)
{
    etiqueta(QString()); // the first position of the sheet was used before
    for (int i = 1; i <= 5; ++i)
        etiqueta(QStringLiteral("PRODUTO %1").arg(i), QStringLiteral("789100000000%1").arg(i),
                 QStringLiteral("%1,99").arg(i), QString::number(i));
    TReport report;
    ASSERT_TRUE(servico->PrepararRelatorio(52, report)) << servico->MotivoUltimaFalha().toStdString();
    // No variables are passed, because the rows come from the scratch table filled above.
    ASSERT_TRUE(servico->store().provide(52, report, {}));
    const TReportDataSet *ds = report.dataSet(QStringLiteral("Etiquetas"));
    ASSERT_TRUE(ds);
    // One blank and five products make 6 positions. Row 0 takes the blank and products 1 to 4, row
    // 1 takes product 5 and is filled up with four empty cells.
    ASSERT_EQ(ds->rowCount(), 2) << "six positions on five columns";
    const auto celula = [ds](int linha, const QString &campo) {
        return ds->value(linha, ds->fieldIndex(campo)).toString();
    };
    EXPECT_EQ(celula(0, QStringLiteral("TEXTO1_1")), QString());
    EXPECT_EQ(celula(0, QStringLiteral("TEXTO1_2")), QStringLiteral("PRODUTO 1"));
    // The blank shifts everything by one, so the fifth cell holds product 4.
    EXPECT_EQ(celula(0, QStringLiteral("BARRAS_5")), QStringLiteral("7891000000004"));
    EXPECT_EQ(celula(1, QStringLiteral("TEXTO1_1")), QStringLiteral("PRODUTO 5"));
    EXPECT_EQ(celula(1, QStringLiteral("CODIGO_1")), QStringLiteral("5"));
    // toString() gives the same empty text for a null, so isNull() is asked to tell them apart.
    EXPECT_FALSE(ds->value(1, ds->fieldIndex(QStringLiteral("TEXTO1_2"))).isNull()) << "empty text, not null";
    const QString t = textoPdf(report);
    EXPECT_TRUE(t.contains(QStringLiteral("PRODUTO 5"))) << t.toStdString();
    // The scratch table holds only "3,99"; the "R$" is added by the report.
    EXPECT_TRUE(t.contains(QStringLiteral("R$ 3,99"))) << t.toStdString();
    // Two rows of five make ten cells, and only the five with a product may show a price.
    EXPECT_EQ(t.count(QStringLiteral("R$")), 5) << "no price on the blank positions";
}

TEST_F(RelatoriosProdutoTest, VaccineExitsByNfeInBothAndByDocumentOnlyInTheReportWithDocuments)
{
    const int p = novoProduto(QStringLiteral("10"), QStringLiteral("VACINA AFTOSA"));
    // One sale inside March, one in April and one fiscal note in March, each with its own number,
    // so that the number alone shows which of them reached the PDF.
    vendaDoDia(p, 3, QStringLiteral("2020-03-05"), 771);
    vendaDoDia(p, 2, QStringLiteral("2020-04-10"), 772);
    notaFiscal(p, 4, QStringLiteral("2020-03-06"), 4401);
    // Text and dates carry their own quotes, as SQL literals do, while the product's id is a plain
    // number. The dates are written day first.
    const QVariantMap v{{QStringLiteral("pID_PRODUTO"), p},
                        {QStringLiteral("pDT_INICIAL"), QStringLiteral("'01/03/2020'")},
                        {QStringLiteral("pDT_FINAL"), QStringLiteral("'31/03/2020'")},
                        {QStringLiteral("pPRODUTO"), QStringLiteral("'VACINA AFTOSA'")}};
    const QString comDocumentos = texto(58, v);
    EXPECT_TRUE(comDocumentos.contains(QStringLiteral("Produto: VACINA AFTOSA Período: 01/03/2020 a 31/03/2020")))
        << comDocumentos.toStdString();
    EXPECT_TRUE(comDocumentos.contains(QStringLiteral("Saídas por Documento"))) << comDocumentos.toStdString();
    EXPECT_TRUE(comDocumentos.contains(QStringLiteral("05/03/2020 771 CLIENTE 3,0000"))) << comDocumentos.toStdString();
    EXPECT_FALSE(comDocumentos.contains(QStringLiteral("772"))) << "outside the period";
    EXPECT_TRUE(comDocumentos.contains(QStringLiteral("Saídas por NF-e"))) << comDocumentos.toStdString();
    EXPECT_TRUE(comDocumentos.contains(QStringLiteral("06/03/2020 4401 CLIENTE 4,0000")))
        << comDocumentos.toStdString();

    QVariantMap semDocumentos = v;
    // A batch of 0 does not restrict anything: the note is still printed below.
    semDocumentos.insert(QStringLiteral("pID_PARTIDA"), 0);
    const QString notas = texto(57, semDocumentos);
    EXPECT_TRUE(notas.contains(QStringLiteral("06/03/2020 4401 CLIENTE 4,0000"))) << notas.toStdString();
    EXPECT_FALSE(notas.contains(QStringLiteral("Saídas por Documento"))) << notas.toStdString();
    EXPECT_FALSE(notas.contains(QStringLiteral("771"))) << "a sale document is no NF-e";

    QVariantMap outroLote = v;
    // An id other than that of the product's batch; report 58 must then drop both the sale and the
    // note, so the batch applies to each of its two sections.
    outroLote.insert(QStringLiteral("pID_PARTIDA"), lote(p) + 1000);
    const QString deOutroLote = texto(58, outroLote);
    EXPECT_FALSE(deOutroLote.contains(QStringLiteral("771"))) << "another batch";
    EXPECT_FALSE(deOutroLote.contains(QStringLiteral("4401"))) << "another batch";
}

TEST_F(RelatoriosProdutoTest, PriceListPrintsTheRowsOfTheSearchValues)
{
    const int a = novoProduto(QStringLiteral("21"), QStringLiteral("PARAFUSO SEXTAVADO"));
    const int b = novoProduto(QStringLiteral("22"), QStringLiteral("PREGO 17X27"));
    admin->execScript(QStringLiteral("INSERT INTO lista (id, id_empresa, lis_nome_lista) VALUES (9201, 1, 'LISTA "
                                     "FERRAGENS');"
                                     "INSERT INTO lista_produto (id, id_lista, id_produto, lis_pro_preco, "
                                     "lis_pro_preco_prazo, lis_pro_preco_minimo) VALUES (92011, 9201, %1, 12.5, 13.75, "
                                     "11), (92012, 9201, %2, 1.2, 1.3, 1.1);")
                          .arg(a)
                          .arg(b));
    // Numbers are passed as quoted texts too. The '0' for status, brand and group sets no limit,
    // since both products are printed with it; only the description changes between the calls.
    const auto variaveis = [](const QString &descricao) {
        return QVariantMap{{QStringLiteral("pid_lista"), QStringLiteral("'9201'")},
                           {QStringLiteral("pcodigo"), QStringLiteral("''")},
                           {QStringLiteral("pdescricao"), QuoteLiteral(descricao)},
                           {QStringLiteral("pstatus"), QStringLiteral("'0'")},
                           {QStringLiteral("pid_marca"), QStringLiteral("'0'")},
                           {QStringLiteral("pid_grupo"), QStringLiteral("'0'")},
                           {QStringLiteral("pid_empresa"), QStringLiteral("'1'")},
                           {QStringLiteral("pid_usuario"), QStringLiteral("'1'")}};
    };
    const QString todos = texto(92, variaveis(QString()));
    EXPECT_TRUE(todos.contains(QStringLiteral("LISTA FERRAGENS"))) << todos.toStdString();
    EXPECT_TRUE(todos.contains(QStringLiteral("PARAFUSO SEXTAVADO"))) << todos.toStdString();
    // Printed as minimum, cash and term price, which is not the order of the insert above: 12.5,
    // 13.75, 11.
    EXPECT_TRUE(todos.contains(QStringLiteral("11,00 12,50 13,75"))) << todos.toStdString();
    EXPECT_TRUE(todos.contains(QStringLiteral("PREGO 17X27"))) << todos.toStdString();

    // The lower-case word finds the product stored in capitals, so the search ignores case.
    const QString parafuso = texto(92, variaveis(QStringLiteral("parafuso")));
    EXPECT_TRUE(parafuso.contains(QStringLiteral("PARAFUSO SEXTAVADO"))) << parafuso.toStdString();
    EXPECT_FALSE(parafuso.contains(QStringLiteral("PREGO"))) << parafuso.toStdString();

    // QuoteLiteral must keep the apostrophe inside one SQL value, so the text is merely a
    // description that no product has.
    const QString injecao = texto(92, variaveis(QStringLiteral("'; drop table lista; --")));
    EXPECT_FALSE(injecao.contains(QStringLiteral("PARAFUSO"))) << injecao.toStdString();
    // The list is still there, so nothing in the description was run as a statement.
    EXPECT_EQ(conta(QStringLiteral("SELECT count(*) FROM lista WHERE id = 9201")), 1);
}
