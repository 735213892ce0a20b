// Single-phase listing over authorised NF-e: groups by NCM, identical items merged, cancelled documents and
// purchase entries left out, and the sums by NCM and CFOP.
#include "products/tests/TesteProdutos.h"
#include "products/uMonofasico.h"
#include "products/unListagemProdutosMonofasicos.h"
#include "core/uGridUtils.h"
#include "core/unDmRelatorios.h"
#include "reports/ReportOutput.h"
#include "testing/Arquivos.h"
#include "testing/RespostaAutomatica.h"

#include <QDateEdit>
#include <QFile>
#include <QLabel>
#include <QPushButton>
#include <QTableWidget>

// Stores NF-e rows through SQL and reads them back through the listing function and its window.
// The fixture's two nfe overloads insert a document, its identification row and its items. The
// tests then call ItensMonofasicos for a date range, or press the window's search button and read
// the grids and total labels. The grouping function is also tested on its own with items built in
// memory. Documents must be stored before the search, and the automatic answers must be in place
// before a button is clicked.
class MonofasicoTest : public TTesteProdutos
{
protected:
    void SetUp() override
    {
        KIVO_REQUIRE_DATABASE();
        preparaProdutos();
    }
    // An NF-e of `status` and `operacao` issued today with one item per (NCM, value) pair.
    void nfe(int status, int operacao, const QVector<QPair<QString, double>> &itens)
    {
        QVector<QPair<QString, QString>> textos;
        // QString::number keeps six significant digits, enough for 100.5, but 12345678.91 would
        // come out as 1.23457e+07; such values go through the overload that takes texts.
        for (const auto &[ncm, v] : itens)
            textos.push_back({ncm, QString::number(v)});
        // The same texts serve as unit value and item value, which agree because the quantity is
        // 1.
        nfe(status, operacao, textos, textos);
    }
    // The same with each item's unit value and item value as exact texts, on the same positions.
    void nfe(int status, int operacao, const QVector<QPair<QString, QString>> &unitarios,
             const QVector<QPair<QString, QString>> &valores)
    {
        const auto &itens = unitarios;
        // RETURNING id hands back the key that ties the identification row and the items to this
        // document.
        const int n = valor(QStringLiteral("INSERT INTO nfe (versao, id_chave, id_status, id_operacao, id_empresa, "
                                           "entsai) VALUES ('4.00', 'NFe1', %1, %2, 1, 'S') RETURNING id")
                                .arg(status)
                                .arg(operacao))
                          .toInt();
        // The single arg(n) fills both places marked %1, so the document's own id is also its
        // number and two documents of one test never share a number.
        admin->exec(QStringLiteral("INSERT INTO nfe_ide (id_nfe, cuf, cnf, natop, indpag, mod, serie, nnf, demi, "
                                   "tpnf, cmunfg) VALUES (%1, 35, 1, 'VENDA', 0, '65', 1, %1, CURRENT_DATE, 1, "
                                   "3550308)")
                        .arg(n));
        int nitem = 0;
        // Both lists are read at position k, so valores must have at least as many entries as
        // unitarios.
        for (qsizetype k = 0; k < itens.size(); ++k)
        {
            const QString &ncm = itens[k].first;
            const int det = valor(QStringLiteral("INSERT INTO nfe_det (id_nfe, nitem) VALUES (%1, %2) RETURNING id")
                                      .arg(n)
                                      .arg(++nitem))
                                .toInt();
            // The values are bound as text and cast to numeric in the database, so no double
            // rounds them on the way; 1.00005 arrives with all its decimals. The NCM also serves
            // as the product code.
            admin->exec(QStringLiteral("INSERT INTO nfe_det_prod (id_nfe_det, cprod, xprod, ncm, cfop, qcom, qtrib, "
                                       "vuncom, vprod, vdesc) VALUES (:det, :ncm, 'ITEM', :ncm, '5102', 1, 1, "
                                       "CAST(:u AS numeric), CAST(:v AS numeric), 0)"),
                        {{QStringLiteral("det"), det},
                         {QStringLiteral("ncm"), ncm},
                         {QStringLiteral("u"), itens[k].second},
                         {QStringLiteral("v"), valores[k].second}});
        }
    }
};

TEST_F(MonofasicoTest, ListsAuthorisedItemsInTheirGroups)
{
    nfe(1, 9, {{QStringLiteral("33051000"), 10}, {QStringLiteral("84713012"), 100}, {QStringLiteral("30049099"), 7}});
    nfe(1, 9, {{QStringLiteral("33051000"), 10}});
    // If this document were counted, 33051000 would total 520.00 instead of 20.00.
    nfe(2, 9, {{QStringLiteral("33051000"), 500}}); // not authorised
    // If this one were counted, 84713012 would total 1000.00 instead of 100.00.
    nfe(1, 5, {{QStringLiteral("84713012"), 900}}); // purchase entry
    const QDate hoje = QDate::currentDate();
    const QVector<TItemMonofasico> itens = ItensMonofasicos(hoje, hoje);
    QStringList linhas;
    for (const auto &i : itens)
        linhas << i.grupo + QLatin1Char(' ') + i.ncm + QLatin1Char(' ') + QString::fromStdString(i.total.toText(2));
    // The order is checked too: the MONOFASICO group comes before GERAL, with the NCM ascending
    // inside it. The 20.00 is 10 from each of the first two documents.
    EXPECT_EQ(linhas,
              (QStringList{QStringLiteral("MONOFASICO 30049099 7.00"), QStringLiteral("MONOFASICO 33051000 20.00"),
                           QStringLiteral("GERAL 84713012 100.00")}))
        << "two identical shampoo items merged";
    EXPECT_TRUE(ItensMonofasicos(hoje.addDays(1), hoje.addDays(2)).isEmpty());

    // Created before the click so that it collects the text of messages the search raises; the
    // list must still be empty afterwards.
    TRespostaAutomatica resposta;
    TdfmListagemProdutosMonofasicos janela;
    // No date is typed in, so the rows appear only if the window's initial dates include today.
    janela.btnBuscarClick();
    EXPECT_TRUE(resposta.textos.isEmpty()) << resposta.textos.join(QLatin1Char('\n')).toStdString();
    // A fatal assertion, because the next check dereferences a cell of the second row.
    ASSERT_EQ(janela.grdAgrupados->rowCount(), 3);
    EXPECT_EQ(janela.grdAgrupados->item(1, 3)->text(), QStringLiteral("20,00"));
    // Four authorised items were stored, but the detailed grid also shows the two identical ones
    // as one row.
    EXPECT_EQ(janela.grdDetalhados->rowCount(), 3);
}

// Needs no database: the items are built in memory. The first three differ only in CFOP and total,
// so 10 and 5 under 5102 make 15 while the 1 under 5405 stays apart.
TEST(MonofasicoAgrupados, SumsByGroupNcmAndCfop)
{
    const auto item = [](const char *ncm, const char *cfop, const char *total) {
        TItemMonofasico i;
        i.ncm = QLatin1String(ncm);
        i.cfop = QLatin1String(cfop);
        i.grupo = QStringLiteral("GERAL");
        i.total = Currency::fromText(total);
        return i;
    };
    const auto somas = AgrupaMonofasicos(
        {item("84713012", "5102", "10"), item("84713012", "5405", "1"), item("84713012", "5102", "5")});
    ASSERT_EQ(somas.size(), 2);
    EXPECT_EQ(somas[0].total, Currency(15));
    EXPECT_EQ(somas[1].total, Currency(1));
    // Ten items of 0.10 and three of 12,345,678.91 sum to 1.00 and 37,037,036.73 exactly.
    QVector<TItemMonofasico> muitos;
    // Added up as doubles, ten times 0.10 gives slightly less than 1, so this sum is exact only in
    // decimal arithmetic.
    for (int k = 0; k < 10; ++k)
        muitos << item("84713012", "5102", "0.10");
    for (int k = 0; k < 3; ++k)
        muitos << item("30049099", "5102", "12345678.91");
    const auto grandes = AgrupaMonofasicos(muitos);
    ASSERT_EQ(grandes.size(), 2);
    // The sums keep the order in which their keys first appear: 84713012 was added first and stays
    // ahead of the lower 30049099.
    EXPECT_EQ(grandes[0].total, Currency(1));
    EXPECT_EQ(grandes[1].total, Currency::fromText("37037036.73"));
}

// The unit value keeps its ten decimals and is shown with four, half away from zero: 1.00005 is 1,0001 although
// its double lies below; the totals are the exact sums.
TEST_F(MonofasicoTest, UnitValueAndTotalsAreShownExactly)
{
    // The first list holds the unit values and the second the item values. The three large items
    // have different NCMs so that they stay separate rows.
    nfe(1, 9,
        {{QStringLiteral("33051000"), QStringLiteral("1.00005")},
         {QStringLiteral("84713012"), QStringLiteral("12345678.91")},
         {QStringLiteral("84713013"), QStringLiteral("12345678.91")},
         {QStringLiteral("84713014"), QStringLiteral("12345678.91")}},
        {{QStringLiteral("33051000"), QStringLiteral("0.01")},
         {QStringLiteral("84713012"), QStringLiteral("12345678.91")},
         {QStringLiteral("84713013"), QStringLiteral("12345678.91")},
         {QStringLiteral("84713014"), QStringLiteral("12345678.91")}});
    const QDate hoje = QDate::currentDate();
    const QVector<TItemMonofasico> itens = ItensMonofasicos(hoje, hoje);
    ASSERT_EQ(itens.size(), 4);
    EXPECT_EQ(itens[0].vuncom, TDecimal::fromText("1.00005"));
    TRespostaAutomatica resposta;
    TdfmListagemProdutosMonofasicos janela;
    janela.btnBuscarClick();
    ASSERT_EQ(janela.grdDetalhados->rowCount(), 4);
    EXPECT_EQ(janela.grdDetalhados->item(0, 6)->text(), QStringLiteral("1,0001"));
    EXPECT_EQ(janela.grdDetalhados->item(1, 6)->text(), QStringLiteral("12.345.678,9100"));
    EXPECT_EQ(janela.grdDetalhados->item(1, 12)->text(), QStringLiteral("12.345.678,91"));
    // Three times 12345678.91 is 37037036.73, and the 0.01 of the first item makes 37037036.74.
    EXPECT_EQ(janela.lblTotalDetalhados->text(), QStringLiteral("Valor Total: 37.037.036,74"));
}

// Each page sums its "Valor Total" below the grid and exports or prints its own grid.
TEST_F(MonofasicoTest, EachPageShowsItsSumAndExportsAndPrintsItsGrid)
{
    nfe(1, 9, {{QStringLiteral("33051000"), 10}, {QStringLiteral("84713012"), 100.5}});
    nfe(1, 9, {{QStringLiteral("33051000"), 10}});
    TRespostaAutomatica resposta(mrYes);
    const auto relatorios = std::make_unique<TDmRelatorios>();
    TdfmListagemProdutosMonofasicos janela;
    EXPECT_EQ(janela.lblTotalDetalhados->text(), QStringLiteral("Valor Total: 0,00"));
    janela.show();
    EXPECT_EQ(janela.focusWidget(), janela.edInicio) << "shown, the first date takes the focus";
    janela.btnBuscarClick();
    // 10 + 100.50 + 10; merging the two equal items must not change the sum, so both pages show
    // the same total.
    EXPECT_EQ(janela.lblTotalDetalhados->text(), QStringLiteral("Valor Total: 120,50"));
    EXPECT_EQ(janela.lblTotalAgrupados->text(), QStringLiteral("Valor Total: 120,50"));

    // The buttons of each page act on that page's grid.
    const auto botao = [](QTableWidget *grade, const QString &texto) {
        // The search starts at the widget that holds the grid, because both pages have buttons
        // with the same texts and a search of the whole window could return the other page's.
        for (QPushButton *b : grade->parentWidget()->findChildren<QPushButton *>())
            if (b->text() == texto)
                return b;
        // The cast gives both returns the same type, which the lambda's deduced return type
        // requires; a bare nullptr would not compile.
        return static_cast<QPushButton *>(nullptr);
    };
    kivotest::TPastaTemp pasta;
    // Replaces the step that opens a folder, so the export opens nothing on the desktop.
    GridUtils::AbrePasta = [](const QString &) {};
    for (QTableWidget *grade : {janela.grdDetalhados, janela.grdAgrupados})
    {
        SCOPED_TRACE(grade == janela.grdDetalhados ? "Detalhados" : "Agrupados");
        const QString planilha =
            QString::fromStdString(pasta / (grade == janela.grdDetalhados ? "detalhados.xls" : "agrupados.xls"));
        // Stands in for the file dialog. It refers to this pass's planilha, so it is set again on
        // each pass before the click.
        GridUtils::EscolheArquivo = [&planilha](QWidget *) { return planilha; };
        ASSERT_NE(botao(grade, QStringLiteral("Excel")), nullptr);
        botao(grade, QStringLiteral("Excel"))->click();
        QFile f(planilha);
        ASSERT_TRUE(f.open(QIODevice::ReadOnly));
        const QByteArray conteudo = f.readAll();
        EXPECT_TRUE(conteudo.contains("84713012"));
        // "Valor Frete" is a heading of the detailed grid alone, so its presence or absence tells
        // which grid was exported.
        EXPECT_EQ(conteudo.contains("Valor Frete"), grade == janela.grdDetalhados) << "the page's own columns";

        QString cabecalho;
        // Must exist before the click: it takes the preview's title and then rejects the dialog,
        // so that the modal call can return. If no preview opens, cabecalho stays empty and the
        // comparison below fails.
        TRespostaModal<TReportPreview> previa([&cabecalho](TReportPreview *d) {
            cabecalho = d->windowTitle();
            d->reject();
        });
        ASSERT_NE(botao(grade, QStringLiteral("Imprimir")), nullptr);
        botao(grade, QStringLiteral("Imprimir"))->click();
        EXPECT_EQ(cabecalho, QStringLiteral("Impressão personalizada saída de produtos monofásicos"));
    }
}
