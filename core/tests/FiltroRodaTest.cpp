// The start-up of a program with windows: the wheel over a closed combo or a spin box scrolls the form and changes
// no value, and calendars and date fields speak Portuguese.
#include "core/uInicio.h"

#include <QApplication>
#include <QCalendarWidget>
#include <QComboBox>
#include <QDateEdit>
#include <QScrollArea>
#include <QScrollBar>
#include <QSpinBox>
#include <QVBoxLayout>
#include <QWheelEvent>

#include <gtest/gtest.h>

namespace
{
void preparaUmaVez()
{
    // Each test may run alone or in any order, so each one asks for the preparation and this flag
    // lets only the first request through to the application object.
    static bool feito = false;
    if (!feito)
        PreparaProgramaComJanelas(*qApp);
    feito = true;
}

// One notch of the wheel down, over the middle of `w`.
void roda(QWidget *w)
{
    const QPointF centro = QRectF(w->rect()).center();
    // The angle delta is in eighths of a degree: 120 is the 15 degrees of one notch, and the minus
    // sign turns the wheel towards the user.
    QWheelEvent e(centro, w->mapToGlobal(centro), QPoint(), QPoint(0, -120), Qt::NoButton, Qt::NoModifier,
                  Qt::NoScrollPhase, false);
    // The event is delivered before this returns, so the caller can compare values at once,
    // without running the event loop.
    QApplication::sendEvent(w, &e);
}
} // namespace

TEST(FiltroRodaTest, TheWheelOverAValueScrollsTheFormAndChangesNothing)
{
    preparaUmaVez();
    QScrollArea area;
    auto *form = new QWidget;
    auto *layout = new QVBoxLayout(form);
    auto *regime = new QComboBox;
    // The first entry is current, so a wheel step down that reached the combo would have a next
    // entry to move to and would show as a change.
    regime->addItems({QStringLiteral("1 - Simples Nacional"), QStringLiteral("2 - Simples Nacional - excesso"),
                      QStringLiteral("3 - Regime Normal")});
    auto *quantidade = new QSpinBox;
    quantidade->setValue(5);
    auto *data = new QDateEdit(QDate(2026, 12, 29));
    layout->addWidget(regime);
    layout->addWidget(quantidade);
    layout->addWidget(data);
    layout->addSpacing(3000); // a form taller than its area
    area.setWidget(form);
    area.resize(400, 300);
    area.show();
    // The layout and the range of the scroll bar must be settled first, or there would be nothing
    // to scroll.
    QApplication::processEvents();

    const struct
    {
        const char *nome;
        QWidget *alvo;
        std::function<QString()> valor;
    } casos[] = {
        {"combo", regime, [regime] { return regime->currentText(); }},
        {"spin box", quantidade, [quantidade] { return quantidade->text(); }},
        {"date", data, [data] { return data->text(); }},
    };
    for (const auto &c : casos)
    {
        SCOPED_TRACE(c.nome);
        c.alvo->setFocus();
        const QString antes = c.valor();
        // Read again in each case, since the form stays where the case before left it.
        const int rolagem = area.verticalScrollBar()->value();
        roda(c.alvo);
        EXPECT_EQ(c.valor(), antes);
        EXPECT_GT(area.verticalScrollBar()->value(), rolagem) << "the form scrolled";
    }
}

TEST(FiltroRodaTest, CalendarsAndDateFieldsSpeakPortuguese)
{
    preparaUmaVez();
    QDateEdit data(QDate(2026, 12, 29));
    data.setCalendarPopup(true);
    data.setDisplayFormat(QStringLiteral("d MMMM yyyy"));
    EXPECT_EQ(data.text(), QStringLiteral("29 dezembro 2026"));
    const QLocale calendario = data.calendarWidget()->locale();
    EXPECT_EQ(calendario.standaloneMonthName(12), QStringLiteral("dezembro"));
    EXPECT_EQ(calendario.dayName(1, QLocale::ShortFormat), QStringLiteral("seg."));
}
