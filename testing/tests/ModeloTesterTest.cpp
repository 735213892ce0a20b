// ModeloTesterTest.cpp - a model that breaks the item-model contract fails its test under QAbstractItemModelTester.
#include <QAbstractItemModelTester>
#include <QAbstractTableModel>

#include <gtest/gtest.h>
#include <gtest/gtest-spi.h>

namespace
{
// Three rows of two columns. The broken one counts its rows for every parent, a common fault of table models:
// a table's cells have no children, so rowCount of a valid parent must be 0.
class TModeloTabela : public QAbstractTableModel
{
public:
    explicit TModeloTabela(bool quebrado) : fQuebrado(quebrado) {}
    int rowCount(const QModelIndex &pai) const override { return pai.isValid() && !fQuebrado ? 0 : 3; }
    int columnCount(const QModelIndex &pai) const override { return pai.isValid() ? 0 : 2; }
    QVariant data(const QModelIndex &i, int papel) const override
    {
        return i.isValid() && papel == Qt::DisplayRole ? QVariant(i.row() * 10 + i.column()) : QVariant();
    }

private:
    bool fQuebrado;
};

int FalhasDoTester(QAbstractItemModel &modelo)
{
    ::testing::TestPartResultArray r;
    {
        ::testing::ScopedFakeTestPartResultReporter captura(
            ::testing::ScopedFakeTestPartResultReporter::INTERCEPT_ONLY_CURRENT_THREAD, &r);
        QAbstractItemModelTester tester(&modelo, QAbstractItemModelTester::FailureReportingMode::Warning);
    }
    return r.size();
}
} // namespace

TEST(QAbstractItemModelTester, SoundModelPasses)
{
    TModeloTabela modelo(false);
    EXPECT_EQ(FalhasDoTester(modelo), 0);
    QAbstractItemModelTester tester(&modelo, QAbstractItemModelTester::FailureReportingMode::Fatal);
    EXPECT_EQ(modelo.index(2, 1).data().toInt(), 21);
}

// In Warning mode each broken rule is a Qt warning, which fails the running test.
TEST(QAbstractItemModelTester, BrokenModelFailsInWarningMode)
{
    TModeloTabela modelo(true);
    EXPECT_GT(FalhasDoTester(modelo), 0);
    EXPECT_NONFATAL_FAILURE(
        { QAbstractItemModelTester tester(&modelo, QAbstractItemModelTester::FailureReportingMode::Warning); },
        "FAIL!");
}

// In Fatal mode, the mode the model tests use, the first broken rule ends the program.
TEST(QAbstractItemModelTester, BrokenModelAbortsInFatalMode)
{
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    TModeloTabela modelo(true);
    EXPECT_DEATH({ QAbstractItemModelTester tester(&modelo, QAbstractItemModelTester::FailureReportingMode::Fatal); },
                 "FAIL!");
}
