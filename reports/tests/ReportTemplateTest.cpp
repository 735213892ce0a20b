// The XML template text: reading, writing back, and the errors shown for a broken template.
#include "reports/ReportEngine.h"
#include "reports/ReportError.h"
#include "reports/ReportTemplate.h"

#include "reports/tests/ReportTestData.h"
#include "testing/QtPrinters.h"

#include <QFile>

#include <gtest/gtest.h>

namespace
{
TEST(ReportTemplate, ReadsBandsObjectsAndPage)
{
    TReportTemplate t;
    t.loadFromXml(TestTemplate("vendas.xml"));
    // Fatal, like the band count below, because the at() calls that follow need these elements.
    ASSERT_EQ(t.pages.size(), 1u);
    const TReportPage &page = *t.pages.at(0);
    EXPECT_EQ(page.paper, TReportPaper::ppA4);
    EXPECT_DOUBLE_EQ(page.paperWidth(), 210);
    ASSERT_EQ(page.bands.size(), 7u);
    EXPECT_EQ(page.bands.at(2)->type, TReportBandType::btGroupHeader);
    EXPECT_EQ(page.bands.at(2)->condition, QStringLiteral("Vendas.Grupo"));
    const auto *valor = dynamic_cast<TReportText *>(t.findObject(QStringLiteral("valor"))); // names ignore case
    // A dynamic_cast gives null both for a missing object and for one of another type, so this one
    // check covers the two cases.
    ASSERT_NE(valor, nullptr);
    EXPECT_EQ(valor->formatKind, TReportFormatKind::fkNumber);
    EXPECT_EQ(valor->mask, QStringLiteral("#,##0.00"));
    EXPECT_EQ(valor->hAlign, TReportHAlign::haRight);
    // Loading keeps the bracketed expression as written; no data set is needed to read a template.
    EXPECT_EQ(valor->text(), QStringLiteral("[Vendas.Valor]"));
    // Both lookups must return the same object, not equal copies, as pointers are compared.
    EXPECT_EQ(t.findComponent(QStringLiteral("Rodape")), t.findBand(QStringLiteral("Rodape")));
    EXPECT_EQ(t.findComponent(QStringLiteral("nada")), nullptr);
}

TEST(ReportTemplate, WritesBackWhatItRead)
{
    for (const char *file : {"vendas.xml", "cupom.xml", "codigos.xml"})
    {
        SCOPED_TRACE(file);
        TReportTemplate a;
        a.loadFromXml(TestTemplate(file));
        // The reference is the first text written, not the file itself, whose spacing or attribute
        // order may differ from what toXml writes.
        const QByteArray once = a.toXml();
        TReportTemplate b;
        b.loadFromXml(once);
        EXPECT_EQ(b.toXml(), once);
        // Needed besides the text comparison: if writing dropped a band, both texts would lack it
        // and still be equal, but `b` would have fewer bands than `a`.
        EXPECT_EQ(b.pages.at(0)->bands.size(), a.pages.at(0)->bands.size());
    }
}

TEST(ReportTemplate, BrokenTemplatesAreRefusedAndTheOldOneStays)
{
    // Each case breaks one rule, and `reason` is the end of the message expected for it. The first
    // reason is the text of Qt's XML parser; the others are the engine's own.
    const struct
    {
        const char *name;
        const char *xml;
        const char *reason;
    } cases[] = {
        {"not xml", "<report><page>", "Premature end of document."},
        {"wrong root", "<relatorio/>", "o elemento raiz deve ser <report>"},
        {"no page", "<report/>", "o modelo não tem página"},
        {"unknown object", "<report><page><band type=\"title\"><circle/></band></page></report>",
         "objeto <circle> desconhecido"},
        {"master without data set", "<report><page><band type=\"masterData\" name=\"M\"/></page></report>",
         "a banda \"M\" precisa de um conjunto de dados"},
        {"bad number", "<report><page><band type=\"title\" height=\"dez\"/></page></report>",
         "atributo height com número inválido \"dez\""},
        {"bad band type", "<report><page><band type=\"rodape\"/></page></report>",
         "valor \"rodape\" inválido para type"},
        {"bad expression", "<report><page><band type=\"title\"><text>[1 +]</text></band></page></report>",
         "Expressão inválida: 1 +: expressão incompleta"},
    };
    for (const auto &c : cases)
    {
        SCOPED_TRACE(c.name);
        TReportTemplate t;
        // A valid template goes in first, so that the failed load has something it could damage.
        t.loadFromXml(TestTemplate("cupom.xml"));
        try
        {
            t.loadFromXml(QByteArray(c.xml));
            // Reached only when nothing was thrown. The failure is not fatal, so the remaining
            // cases still run.
            ADD_FAILURE() << "accepted";
        }
        catch (const EReportError &e)
        {
            // Only the start and the end of the message are compared, which leaves the line number
            // between them free.
            EXPECT_TRUE(e.message().startsWith(QStringLiteral("Modelo de relatório inválido (linha ")))
                << e.message().toStdString();
            EXPECT_TRUE(e.message().endsWith(QString::fromUtf8(c.reason))) << e.message().toStdString();
        }
        // Loading is all or nothing: after the exception the name and the page are still those of
        // cupom.xml.
        EXPECT_EQ(t.name, QStringLiteral("cupom"));
        EXPECT_EQ(t.pages.size(), 1u);
    }
}
TEST(ReportTemplate, ChildBandsInACycleAreRefused)
{
    TReport report;
    // Each name exists, so loading accepts the template; an exception here would be outside the
    // try and fail the test. The loop A, B, A is found only by prepare().
    report.loadFromXml(R"(<report><page>
      <band type="title" name="A" height="5" child="B"/>
      <band type="child" name="B" height="5" child="A"/>
    </page></report>)");
    try
    {
        report.prepare();
        ADD_FAILURE() << "prepared";
    }
    catch (const EReportError &e)
    {
        EXPECT_TRUE(e.message().contains(QStringLiteral("formam um ciclo"))) << e.message().toStdString();
    }
}
} // namespace
