// The data files' reader: RFC 4180 fields, both line ends, and where each record begins.
#include "core/schema/SeedCsv.h"

#include "testing/QtPrinters.h"

#include <gtest/gtest.h>

namespace
{
struct Expected
{
    int line;
    QStringList fields;
};

void ExpectRecords(const QVector<TCsvRecord> &got, const QVector<Expected> &expected)
{
    ASSERT_EQ(got.size(), expected.size());
    for (int i = 0; i < got.size(); ++i)
    {
        SCOPED_TRACE(i);
        EXPECT_EQ(got[i].line, expected[i].line);
        EXPECT_EQ(got[i].fields, expected[i].fields);
    }
}
} // namespace

TEST(SeedCsv, RecordsAsRfc4180ReadsThem)
{
    const struct
    {
        const char *name;
        const char *text;
        QVector<Expected> records;
    } cases[] = {
        {"plain", "id,nome\n1,Acre\n", {{1, {"id", "nome"}}, {2, {"1", "Acre"}}}},
        // RFC 4180 2.6 and 2.7: commas and doubled quotes inside a quoted field.
        {"comma and quote", "1,\"Máquina, \"\"elétrica\"\"\"\n", {{1, {"1", "Máquina, \"elétrica\""}}}},
        // The official NCM list breaks long names inside their quotes.
        {"quoted line break",
         "1,\"baleias\n(mamíferos)\"\n2,x\n",
         {{1, {"1", "baleias\n(mamíferos)"}}, {3, {"2", "x"}}}},
        {"CRLF", "id,nome\r\n1,Acre\r\n", {{1, {"id", "nome"}}, {2, {"1", "Acre"}}}},
        {"quoted CRLF, no final line end", "1,\"a\r\nb\"\r\n2,c", {{1, {"1", "a\r\nb"}}, {3, {"2", "c"}}}},
        {"lone CR", "a\rb", {{1, {"a"}}, {2, {"b"}}}},
        {"blank lines", "a\n\n\nb\n", {{1, {"a"}}, {4, {"b"}}}},
        {"empty fields", "1,,\n", {{1, {"1", "", ""}}}},
        {"quoted empty field is a record", "\"\"\n", {{1, {""}}}},
        {"byte order mark", "\xEF\xBB\xBFid\n", {{1, {"id"}}}},
        {"quote inside an unquoted field", "1,d'\"x\n", {{1, {"1", "d'\"x"}}}},
    };
    for (const auto &k : cases)
    {
        SCOPED_TRACE(k.name);
        QString erro;
        const QVector<TCsvRecord> got = LeRegistrosCsv(QString::fromUtf8(k.text), &erro);
        EXPECT_TRUE(erro.isEmpty()) << erro.toStdString();
        ExpectRecords(got, k.records);
    }
}

TEST(SeedCsv, UnclosedQuoteIsRefusedWithItsLine)
{
    QString erro;
    EXPECT_TRUE(LeRegistrosCsv(QStringLiteral("id,nome\n1,ok\n2,\"sem fim\n3,x\n"), &erro).isEmpty());
    EXPECT_EQ(erro, QStringLiteral("linha 3: aspas sem fechamento"));
}
