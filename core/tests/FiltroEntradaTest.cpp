// The start-up of a program with windows: the wheel over a closed combo or a spin box scrolls the form and changes
// no value, a click in a mask's blanks types from its first free position, and calendars and date fields speak
// Portuguese.
#include "core/uInicio.h"

#include <QApplication>
#include <QDateTime>
#include <QProcess>
#include <QTemporaryDir>
#include <QCalendarWidget>
#include <QComboBox>
#include <QDateEdit>
#include <QLineEdit>
#include <QScrollArea>
#include <QScrollBar>
#include <QSpinBox>
#include <QTest>
#include <QVBoxLayout>
#include <QWheelEvent>

#include <gtest/gtest.h>

#include <clocale>
#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <string>

namespace
{
void preparaUmaVez()
{
    static bool feito = false;
    if (!feito)
        PreparaProgramaComJanelas(*qApp);
    feito = true;
}

// One notch of the wheel down, over the middle of `w`.
void roda(QWidget *w)
{
    const QPointF centro = QRectF(w->rect()).center();
    QWheelEvent e(centro, w->mapToGlobal(centro), QPoint(), QPoint(0, -120), Qt::NoButton, Qt::NoModifier,
                  Qt::NoScrollPhase, false);
    QApplication::sendEvent(w, &e);
}
} // namespace

TEST(FiltroEntradaTest, TheWheelOverAValueScrollsTheFormAndChangesNothing)
{
    preparaUmaVez();
    QScrollArea area;
    auto *form = new QWidget;
    auto *layout = new QVBoxLayout(form);
    auto *regime = new QComboBox;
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
        const int rolagem = area.verticalScrollBar()->value();
        roda(c.alvo);
        EXPECT_EQ(c.valor(), antes);
        EXPECT_GT(area.verticalScrollBar()->value(), rolagem) << "the form scrolled";
    }
}

TEST(FiltroEntradaTest, CalendarsAndDateFieldsSpeakPortuguese)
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

TEST(FiltroEntradaTest, AClickInTheMasksBlanksTypesFromTheFirstFreePosition)
{
    preparaUmaVez();
    const struct
    {
        const char *mascara, *antes, *digitado, *depois;
        double onde; // where the click falls, as a share of the field's width
    } casos[] = {
        {"99.999.999/9999-99;_", "", "11222333000181", "11.222.333/0001-81", 0.5},
        {"99.999.999/9999-99;_", "11", "222", "11.222.___/____-__", 0.8},
        {"99999-999;_", "", "01001000", "01001-000", 0.6},
        {"99/9999; ", "", "122026", "12/2026", 0.9},
    };
    for (const auto &c : casos)
    {
        SCOPED_TRACE(c.mascara + std::string(" ") + c.antes);
        QLineEdit campo;
        campo.setInputMask(QString::fromLatin1(c.mascara));
        campo.setText(QString::fromLatin1(c.antes));
        campo.resize(300, campo.sizeHint().height());
        campo.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&campo));
        QTest::mouseClick(&campo, Qt::LeftButton, Qt::NoModifier,
                          QPoint(int(campo.width() * c.onde), campo.height() / 2));
        QTest::keyClicks(&campo, QString::fromLatin1(c.digitado));
        EXPECT_EQ(campo.displayText(), QString::fromLatin1(c.depois));
    }
}

// A click on what is typed already edits there: the cursor stays where the user put it.
TEST(FiltroEntradaTest, AClickOnTypedDigitsKeepsItsPlace)
{
    preparaUmaVez();
    QLineEdit campo;
    campo.setInputMask(QStringLiteral("99999-999;_"));
    campo.setText(QStringLiteral("2345"));
    campo.resize(300, campo.sizeHint().height());
    campo.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&campo));
    campo.setCursorPosition(2);
    const QPoint entre23e45 = campo.inputMethodQuery(Qt::ImCursorRectangle).toRect().center();
    campo.setCursorPosition(8);
    QTest::mouseClick(&campo, Qt::LeftButton, Qt::NoModifier, entre23e45);
    EXPECT_EQ(campo.cursorPosition(), 2);
}

// A shop's computer runs under pt_BR, whose C-library decimal is "4,00". After the start-up's step the numbers the
// engines write and read are in the C form, and the texts keep the user's locale.
TEST(FiltroEntradaTest, NumbersStayInTheirCFormUnderABrazilianDesktopLocale)
{
    QTemporaryDir pasta;
    ASSERT_TRUE(pasta.isValid());
    QProcess::execute(QStringLiteral("localedef"),
                      {QStringLiteral("-i"), QStringLiteral("pt_BR"), QStringLiteral("-f"), QStringLiteral("UTF-8"),
                       pasta.filePath(QStringLiteral("pt_BR.UTF-8"))});
    qputenv("LOCPATH", pasta.path().toLocal8Bit());
    const std::string antes = std::setlocale(LC_ALL, nullptr);
    // What Qt does with the desktop's language when the application object is made.
    ASSERT_NE(std::setlocale(LC_ALL, "pt_BR.UTF-8"), nullptr) << "localedef did not build pt_BR.UTF-8";
    char texto[16];
    std::snprintf(texto, sizeof texto, "%.2f", 4.0);
    ASSERT_STREQ(texto, "4,00");
    NumerosEmFormaC();
    std::snprintf(texto, sizeof texto, "%.2f", 4.0);
    EXPECT_STREQ(texto, "4.00");
    EXPECT_DOUBLE_EQ(std::strtod("10.50", nullptr), 10.5);
    EXPECT_EQ(std::to_string(1.5), "1.500000");
    EXPECT_STREQ(std::setlocale(LC_CTYPE, nullptr), "pt_BR.UTF-8");
    std::setlocale(LC_ALL, antes.c_str());
    qunsetenv("LOCPATH");
}

// The programs name the system's zone file in TZ once, so that the C library stops reading it at every local time;
// the local times come out as before, and a zone the user named stays his.
TEST(FiltroEntradaTest, TheSystemsTimeZoneIsNamedOnceAndLocalTimesStayTheSame)
{
    const QByteArray antes = qgetenv("TZ");
    const bool tinha = qEnvironmentVariableIsSet("TZ");
    qunsetenv("TZ");
    tzset();
    const QList<QDateTime> horas = {QDateTime(QDate(2024, 2, 29), QTime(23, 59, 59)),
                                    QDateTime(QDate(2026, 7, 1), QTime(12, 0)),
                                    QDateTime(QDate(2018, 11, 4), QTime(0, 30))};
    QList<qint64> instantes;
    for (const QDateTime &h : horas)
        instantes << QDateTime(h.date(), h.time()).toMSecsSinceEpoch();
    FusoHorarioLidoUmaVez();
    EXPECT_EQ(qgetenv("TZ"), QByteArray(":/etc/localtime"));
    for (int k = 0; k < horas.size(); ++k)
        EXPECT_EQ(QDateTime(horas[k].date(), horas[k].time()).toMSecsSinceEpoch(), instantes[k]) << k;
    qputenv("TZ", "America/Sao_Paulo");
    FusoHorarioLidoUmaVez();
    EXPECT_EQ(qgetenv("TZ"), QByteArray("America/Sao_Paulo"));
    EXPECT_EQ(QDateTime(QDate(2026, 7, 1), QTime(12, 0)).offsetFromUtc(), -3 * 3600);
    if (tinha)
        qputenv("TZ", antes);
    else
        qunsetenv("TZ");
    tzset();
}
