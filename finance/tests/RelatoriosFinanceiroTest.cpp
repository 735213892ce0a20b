// Report 29, the closing of a cashbox: the delivered template prepared with its provider's rows, read back from
// the PDF.
#include "finance/unRelatoriosFinanceiro.h"

#include "finance/tests/TesteFinanceiro.h"
#include "reports/ReportEngine.h"
#include "reports/ReportOutput.h"
#include "reports/ReportStore.h"

#include <QProcess>
#include <QRegularExpression>
#include <QTemporaryDir>

#include <gtest/gtest.h>

// Two finance reports run against a real database, from template file through provider to prepared
// pages. The closing case goes on to a PDF, turns it into text and looks for expected phrases. The
// payables case stops at the prepared page and compares item rectangles, because flat text no
// longer tells which column a value sits in. Both write their rows with the inherited helpers
// first, and both rely on SetUp having registered the providers in the store before provide is
// called.
class RelatoriosFinanceiroTest : public TTesteFinanceiro
{
protected:
    void SetUp() override
    {
        KIVO_REQUIRE_DATABASE();
        preparaFinanceiro();
        relatorios = std::make_unique<TRelatoriosFinanceiro>();
        relatorios->registra(store);
    }
    QString pdf(int id, const QVariantMap &variaveis)
    {
        TReport report;
        report.loadFromFile(QStringLiteral(KIVO_FINANCE_REPORTS "/%1.fr3").arg(id));
        for (auto it = variaveis.begin(); it != variaveis.end(); ++it)
            report.setVariable(it.key(), it.value());
        // EXPECT is used because fatal assertions need a void function, so a failed provide is
        // recorded and the export still runs. The variables are already set on the report here,
        // and rows have to be provided before prepare lays out the pages.
        EXPECT_TRUE(store.provide(id, report, variaveis));
        report.prepare();
        // The folder and the PDF in it vanish when this object goes out of scope, so the text has
        // to be read before returning.
        QTemporaryDir pasta;
        const QString arquivo = pasta.filePath(QStringLiteral("r.pdf"));
        ExportPdf(report.prepared(), arquivo, {});
        QProcess p;
        // pdftotext must be on the PATH; "-" sends the text to standard output. If it cannot
        // start, the wait below fails and the returned text is empty.
        p.start(QStringLiteral("pdftotext"), {QStringLiteral("-layout"), arquivo, QStringLiteral("-")});
        EXPECT_TRUE(p.waitForFinished(20000));
        // Runs of spaces and line breaks collapse to one space, so an expected phrase can span
        // several columns or lines.
        return QString::fromUtf8(p.readAllStandardOutput()).simplified();
    }
    TReportStore store;
    std::unique_ptr<TRelatoriosFinanceiro> relatorios;
};

TEST_F(RelatoriosFinanceiroTest, ClosingReportShowsTheCashboxAndItsBalancePerType)
{
    const int cx = caixa(conta);
    // The helper opens a cashbox with balance 0. With 1234.50 here, 50 + 30 coming in and 5 going
    // out, the final balance must print as 1.309,50.
    admin->exec(QStringLiteral("UPDATE caixa SET cai_saldo_inicial = 1234.5 WHERE id = :c"), {P("c", cx)});
    const int doc = documento(1, 15, true, cx);
    parcela(doc, 1, 1, 50);
    parcela(doc, 2, 3, 30);
    // No payment type is passed, so the default 1 applies and the 5,00 lands on the same DINHEIRO
    // line as the first installment.
    extrato(cx, 'D', 5, QStringLiteral("2026-01-02"));
    ASSERT_FALSE(financeiro->FechaCaixa(cx).recusado());
    const QString t = pdf(29, {{QStringLiteral("pID_CAIXA"), cx}});
    // The number was assigned by counting rows at insert, so it is read back rather than assumed.
    const QString numero = texto(QStringLiteral("SELECT cai_numero FROM caixa WHERE id = :c"), {P("c", cx)});
    for (const QString &esperado :
         {QStringLiteral("Fechamento de Caixa"),
          QStringLiteral("Caixa Nº %1 - AG: 0001 CC: 1234 TITULAR: LOJA").arg(numero),
          // Every amount in the Brazilian form with two decimals, each heading beside its value.
          QStringLiteral("S. Inicial (dinheiro): 1.234,50 SALDO FINAL: 1.309,50"),
          QStringLiteral("Tipo de pagamento Entradas Saídas"), QStringLiteral("DINHEIRO 50,00 5,00"),
          QStringLiteral("CARTÃO CRÉDITO 30,00 0,00"), QStringLiteral("Total (Entradas): 80,00"),
          QStringLiteral("Total (Saídas): 5,00")})
        EXPECT_TRUE(t.contains(esperado)) << esperado.toStdString() << "\n" << t.toStdString();
    // Matches 1234.50 (a dot before exactly two digits) or 80,0 (one decimal). 1.309,50 passes,
    // since three digits follow its dot and two its comma.
    EXPECT_FALSE(t.contains(QRegularExpression(QStringLiteral("\\d\\.\\d{2}\\b|,\\d\\b"))))
        << "an amount outside the Brazilian form: " << t.toStdString();
}

// Report 26, the paid payables: each column prints its own field, and a supplier's long name stays in its column,
// wrapped and drawn whole.
TEST_F(RelatoriosFinanceiroTest, PaidPayablesPrintEachFieldInItsColumn)
{
    const int fornecedor = pessoa(QStringLiteral("DISTRIBUIDORA DE PARAFUSOS E FERRAGENS DO NORTE LTDA"));
    const int cx = caixa(conta);
    // Issue, due and payment dates all differ (1, 10 and 2 March), so a column printing the wrong
    // date field is caught.
    const int g = inteiro(QStringLiteral("INSERT INTO pagar (id_empresa, id_pessoa, id_regra_contabil, "
                                         "id_tipo_pagamento, pag_numero, pag_emissao, pag_valor, pag_vencimento) "
                                         "VALUES (1, :p, 101, 2, 'NF-881/1', '2026-03-01', 80, '2026-03-10') "
                                         "RETURNING id"),
                          {P("p", fornecedor)});
    admin->exec(QStringLiteral("INSERT INTO pagar_aplicado (id_pagar, id_regra_contabil, id_extrato, "
                               "pag_apl_valor_capital_pago, pag_apl_data_quitacao) VALUES (:g, 101, :e, 80, "
                               "'2026-03-02')"),
                {P("g", g), P("e", extrato(cx, 'D', 80, QStringLiteral("2026-03-02")))});
    TReport report;
    report.loadFromFile(QStringLiteral(KIVO_FINANCE_REPORTS "/26.fr3"));
    ASSERT_TRUE(store.provide(26, report, {}));
    report.prepare();
    ASSERT_GE(report.prepared().pages.size(), 1);
    QMap<QString, QRectF> cabecalho;
    QVector<TPreparedItem> linha;
    // Bold items are taken as headings, keyed by their text; plain items below the Número heading
    // become row data. This needs the heading to come before the rows in the item list, as an
    // unknown key yields an empty rectangle whose bottom is 0.
    for (const TPreparedItem &i : report.prepared().pages[0].items)
        if (i.kind == TPreparedItem::ikText)
        {
            const QString t = i.lines.join(QLatin1Char(' '));
            if (i.font.bold())
                cabecalho[t] = i.rect;
            else if (i.rect.top() > cabecalho.value(QStringLiteral("Número")).bottom() &&
                     !t.startsWith(QStringLiteral("Página")))
                linha << i;
        }
    ASSERT_TRUE(cabecalho.contains(QStringLiteral("Número")));
    // The heading's left edge and width are combined with the item's own top and height, so only
    // horizontal overlap decides. Boxes that merely touch at an edge do not intersect.
    const auto naColuna = [&](const QString &coluna) {
        QStringList textos;
        const QRectF c = cabecalho.value(coluna);
        for (const TPreparedItem &i : linha)
            if (i.rect.intersects(QRectF(c.left(), i.rect.top(), c.width(), i.rect.height())))
                textos << i.lines.join(QLatin1Char(' '));
        return textos;
    };
    // Comparing whole lists also fails when a neighbour's box reaches into the column, since that
    // adds a second entry.
    for (const auto &[c, t] : {std::pair{"Número", "NF-881/1"}, std::pair{"Vencimento", "10/03/2026"},
                               std::pair{"Pagamento", "02/03/2026"}, std::pair{"Valor Pago", "80,00"}})
        EXPECT_EQ(naColuna(QString::fromUtf8(c)), QStringList{QString::fromUtf8(t)}) << c;
    EXPECT_EQ(naColuna(QStringLiteral("Fornecedor")).join(QLatin1Char(' ')),
              QStringLiteral("DISTRIBUIDORA DE PARAFUSOS E FERRAGENS DO NORTE LTDA"));
    // Every line of the wrapped name is drawn whole, above the total.
    for (const TPreparedItem &i : linha)
        if (i.lines.join(QLatin1Char(' ')).startsWith(QStringLiteral("DISTRIBUIDORA")))
        {
            // This loop would pass silently without a matching item; the Fornecedor comparison
            // above guarantees there is one.
            EXPECT_GT(i.lines.size(), 1);
            // The box must hold the text offset plus all line heights; 1e-6 absorbs floating-point
            // rounding.
            EXPECT_GE(i.rect.height() + 1e-6, i.textTop + i.lines.size() * i.lineHeight);
            EXPECT_GE(cabecalho.value(QStringLiteral("Total geral:")).top() + 1e-6, i.rect.bottom());
        }
}
