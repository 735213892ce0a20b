// Template storage: the scrambling round trip, its 32-byte cycle, developer-mode files and providers.
#include "reports/ReportEngine.h"
#include "reports/ReportError.h"
#include "reports/ReportStore.h"

#include "testing/QtPrinters.h"

#include <QDir>
#include <QFile>
#include <QRandomGenerator>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace
{
TEST(ReportStore, ScramblingIsItsOwnInverse)
{
    QByteArray data(1024, '\0');
    // The fixed seed gives the same 1024 bytes on every run, so a failure can be repeated.
    QRandomGenerator rng(42);
    for (char &c : data)
        c = char(rng.bounded(256));
    const QByteArray stored = ScrambleTemplate(data, 0x1234);
    // Without this check a function that returned its input unchanged would pass the round trips
    // below.
    EXPECT_NE(stored, data);
    EXPECT_EQ(ScrambleTemplate(stored, 0x1234), data);
    // The same round trip with the default key, the form the stored-template test below relies on.
    EXPECT_EQ(ScrambleTemplate(ScrambleTemplate(data)), data);
}

TEST(ReportStore, ScramblingMaskCyclesEvery32Bytes)
{
    // 70 bytes hold two full cycles of 32 and the first 6 bytes of a third, so index 64 must
    // repeat index 0.
    const QByteArray zeros(70, '\0');
    const quint16 key = 0xBEEF;
    const QByteArray s = ScrambleTemplate(zeros, key);
    // Zero bytes show the mask itself: ~(K >> shift) in the low 8 bits.
    EXPECT_EQ(quint8(s.at(0)), quint8(~0xEF));
    EXPECT_EQ(quint8(s.at(4)), quint8(~0xEE)); // 0xBEEF >> 4 = 0x0BEE
    EXPECT_EQ(quint8(s.at(17)), 0xFF);         // shifts of 16 and more leave nothing of a 16-bit key
    EXPECT_EQ(s.mid(32, 32), s.left(32));
    EXPECT_EQ(s.at(64), s.at(0));
}

TEST(ReportStore, ReportsFolderBesideTheProgramFolder)
{
    // The expected folders show the rules: the "Executavel" part is found in any case, it and
    // whatever follows it are replaced by "relatorios/", and backslashes become slashes. Without
    // that part the result is a relative folder.
    const struct
    {
        const char *name;
        const char *program;
        const char *folder;
    } cases[] = {
        {"windows folder", "C:\\Sistema\\Executavel\\", "C:/Sistema/relatorios/"},
        {"linux folder, any case", "/opt/Sistema/EXECUTAVEL/bin/", "/opt/Sistema/relatorios/"},
        {"no executavel", "/usr/local/kivo/", "relatorios/"},
    };
    for (const auto &c : cases)
    {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(ReportsFolder(QString::fromUtf8(c.program)), QString::fromUtf8(c.folder));
    }
}

TEST(ReportStore, DeveloperModeReadsTheNumberedFile)
{
    QTemporaryDir dir;
    ASSERT_TRUE(QDir(dir.path()).mkpath(QStringLiteral("Sistema/Executavel")));
    ASSERT_TRUE(QDir(dir.path()).mkpath(QStringLiteral("Sistema/relatorios")));
    QFile f(dir.filePath(QStringLiteral("Sistema/relatorios/12.fr3")));
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write("<report/>");
    // Closing flushes the buffered text to disk before the store opens the file.
    f.close();

    TReportStore store;
    // From this folder the store derives the sibling Sistema/relatorios/, where 12.fr3 was
    // written.
    store.setProgramFolder(dir.filePath(QStringLiteral("Sistema/Executavel/")));
    store.setDeveloperMode(true);
    bool readerCalled = false;
    // The reader only records that it was called: in developer mode the template must come from
    // the file alone.
    store.setRowReader([&](int) {
        readerCalled = true;
        return std::optional<QByteArray>();
    });
    EXPECT_EQ(store.templateText(12), QByteArray("<report/>"));
    EXPECT_FALSE(readerCalled);
    // A missing file is an error in developer mode, whereas a missing row in the test below just
    // gives an empty result.
    EXPECT_THROW(store.templateText(13), EReportError);
}

TEST(ReportStore, StoredTemplatesAreUnscrambledAndMissingOnesAreEmpty)
{
    const QByteArray xml = "<report name=\"x\"><page/></report>";
    TReportStore store;
    // The return type is spelled out because the branches return a QByteArray and std::nullopt,
    // from which no common type can be deduced.
    store.setRowReader([&](int id) -> std::optional<QByteArray> {
        if (id == 1)
            return ScrambleTemplate(xml);
        if (id == 2)
            return std::nullopt; // no row, or a null template
        // An exception from the reader must not leave templateText: id 3 ends as nullopt, just
        // like the missing row of id 2.
        throw std::runtime_error("conexão perdida");
    });
    EXPECT_EQ(store.templateText(1), xml);
    EXPECT_EQ(store.templateText(2), std::nullopt);
    EXPECT_EQ(store.templateText(3), std::nullopt);
}

TEST(ReportStore, ProvidersFillTheReportByNumber)
{
    TReportStore store;
    TReportMemDataSet ds(QStringLiteral("Clientes"));
    ds.addField(QStringLiteral("Nome"), TReportFieldType::ftString, 60);
    store.registerProvider(7, [&ds](TReport &report, const QVariantMap &params) {
        // Emptied first, so running the provider again would leave one row and not add a second.
        ds.clear();
        ds.append();
        ds.setValue(QStringLiteral("Nome"), params.value(QStringLiteral("nome")));
        report.addDataSet(&ds);
    });
    TReport report;
    EXPECT_TRUE(store.provide(7, report, {{QStringLiteral("nome"), QStringLiteral("Ana")}}));
    // A number without a provider is reported by the return value, not by an exception.
    EXPECT_FALSE(store.provide(8, report, {}));
    // Looked up in lower case on purpose, as data set names ignore case. The check is fatal
    // because the next line dereferences the result.
    ASSERT_NE(report.dataSet(QStringLiteral("clientes")), nullptr);
    EXPECT_EQ(report.dataSet(QStringLiteral("Clientes"))->value(0, 0), QVariant(QStringLiteral("Ana")));
}
} // namespace
