// The filter row and find panel of a result grid, typed into as a clerk does.
#include "core/uFiltroGrade.h"

#include <QCoreApplication>
#include <QHeaderView>
#include <QLineEdit>
#include <QTableWidget>
#include <QTest>
#include <QVBoxLayout>

#include <gtest/gtest.h>

namespace
{
// A window with a three-row grid and its filter. The rows are chosen to overlap: "rex" fits two
// animals, "jo" fits two clients, and one name has an accent.
struct TJanelaGrade
{
    QWidget janela;
    QTableWidget *grade = nullptr;
    TFiltroGrade *filtro = nullptr;

    TJanelaGrade()
    {
        auto *l = new QVBoxLayout(&janela);
        grade = new QTableWidget(&janela);
        l->addWidget(grade);
        // The filter is attached while the grid still has no columns, so it has to create its
        // cells as the columns appear.
        filtro = new TFiltroGrade(grade);
        grade->setColumnCount(3);
        grade->setHorizontalHeaderLabels({QStringLiteral("[X]"), QStringLiteral("Animal"), QStringLiteral("Cliente")});
        const struct
        {
            bool marcado;
            const char *animal, *cliente;
        } linhas[] = {{true, "Rex", "MARIA"}, {false, "Thor", "JOSÉ"}, {false, "Rexona", "JOAO"}};
        grade->setRowCount(3);
        for (int r = 0; r < 3; ++r)
        {
            auto *x = new QTableWidgetItem;
            x->setFlags(Qt::ItemIsEnabled | Qt::ItemIsUserCheckable);
            // Setting a check state is what makes the cell a tick column; the item has no text to
            // match.
            x->setCheckState(linhas[r].marcado ? Qt::Checked : Qt::Unchecked);
            grade->setItem(r, 0, x);
            grade->setItem(r, 1, new QTableWidgetItem(QString::fromUtf8(linhas[r].animal)));
            grade->setItem(r, 2, new QTableWidgetItem(QString::fromUtf8(linhas[r].cliente)));
        }
        janela.resize(600, 400);
        janela.show();
        // Lets the pending show and layout events run, so that the fields are in place before a
        // test types into them.
        QCoreApplication::processEvents();
    }
    // Returns the animals of the visible rows in grid order. Column 1 must have an item in each
    // visible row, since it is read without a check.
    QStringList vistos() const
    {
        QStringList v;
        for (int r = 0; r < grade->rowCount(); ++r)
            if (filtro->Visivel(r))
                v << grade->item(r, 1)->text();
        return v;
    }
};
} // namespace

TEST(FiltroGrade, FindPanelAndFilterCellsKeepOnlyTheMatchingRows)
{
    TJanelaGrade t;
    // The cells are used by index below, so a wrong count has to end the test here.
    ASSERT_EQ(t.filtro->filtros.size(), 3);
    EXPECT_EQ(t.filtro->filtros[1]->placeholderText(), QStringLiteral("Animal"));
    const struct
    {
        const char *nome, *localizar, *animal, *cliente, *marca;
        QStringList esperado;
    } casos[] = {
        {"nothing typed", "", "", "", "", {"Rex", "Thor", "Rexona"}},
        {"find in any column, case apart", "maria", "", "", "", {"Rex"}},
        {"find without accents", "jose", "", "", "", {"Thor"}},
        {"a filter cell looks at its own column only", "", "rex", "", "", {"Rex", "Rexona"}},
        {"two filter cells together", "", "rex", "jo", "", {"Rexona"}},
        {"a tick column reads Sim or Não", "", "", "", "sim", {"Rex"}},
        {"find and filter together", "thor", "rex", "", "", {}},
    };
    for (const auto &c : casos)
    {
        SCOPED_TRACE(c.nome);
        // The cases share one window, so what the previous case typed is removed first.
        t.filtro->edLocalizar->clear();
        for (QLineEdit *e : t.filtro->filtros)
            e->clear();
        // Key events reach the fields one character at a time, as from a keyboard, so the filter
        // also passes through each partial text.
        QTest::keyClicks(t.filtro->edLocalizar, QString::fromUtf8(c.localizar));
        QTest::keyClicks(t.filtro->filtros[1], QString::fromUtf8(c.animal));
        QTest::keyClicks(t.filtro->filtros[2], QString::fromUtf8(c.cliente));
        QTest::keyClicks(t.filtro->filtros[0], QString::fromUtf8(c.marca));
        // All conditions must hold together: "rex" leaves Rex and Rexona, "jo" leaves JOSÉ and
        // JOAO, and the one row in both is Rexona.
        EXPECT_EQ(t.vistos(), c.esperado);
        EXPECT_EQ(t.grade->rowCount(), 3) << "rows are hidden, never removed";
    }
}

TEST(FiltroGrade, AGridFilledAgainKeepsTheTypedFilterAndEachCellStaysUnderItsColumn)
{
    TJanelaGrade t;
    QTest::keyClicks(t.filtro->filtros[2], QStringLiteral("MARIA"));
    EXPECT_EQ(t.vistos(), QStringList{QStringLiteral("Rex")});
    // The window fills its grid again, as a new search does: the filter stays and applies to the new rows.
    t.grade->setRowCount(4);
    // The new row gets no item in the tick column, so the filter has to cope with an empty cell.
    t.grade->setItem(3, 1, new QTableWidgetItem(QStringLiteral("Bidu")));
    t.grade->setItem(3, 2, new QTableWidgetItem(QStringLiteral("MARIA")));
    // Gives the filter a turn of the event loop to take in the new row before the result is read.
    QCoreApplication::processEvents();
    EXPECT_EQ(t.vistos(), (QStringList{QStringLiteral("Rex"), QStringLiteral("Bidu")}));

    // Changing the Animal column moves the start of the Cliente column after it, so the filter
    // cell above has to follow.
    t.grade->setColumnWidth(1, 150);
    QCoreApplication::processEvents();
    const QRect titulo(t.grade->horizontalHeader()->sectionViewportPosition(2), 0,
                       t.grade->horizontalHeader()->sectionSize(2), 1);
    const QPoint naGrade = t.filtro->filtros[2]->mapTo(&t.janela, QPoint(0, 0));
    // The title's position is relative to the header and the cell's to its own parent, so both are
    // mapped to the window before being compared.
    const QPoint tituloNaJanela = t.grade->horizontalHeader()->viewport()->mapTo(&t.janela, titulo.topLeft());
    EXPECT_EQ(naGrade.x(), tituloNaJanela.x()) << "the Cliente cell starts where its title starts";
    EXPECT_EQ(t.filtro->filtros[2]->width(), titulo.width());
    EXPECT_LT(naGrade.y(), tituloNaJanela.y()) << "the filter row stands above the grid";
}
