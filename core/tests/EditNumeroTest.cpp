// The number and money input typed as a clerk types it: Brazilian form on a machine of any locale.
#include "core/uEditNumero.h"

#include <QLocale>
#include <QTest>

#include <gtest/gtest.h>

TEST(EditNumero, ReadsAndShowsTheBrazilianFormWhateverTheMachinesLocale)
{
    QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedStates));
    const struct
    {
        const char *digitado;
        double valor;
        const char *mostrado;
    } casos[] = {
        {"2,00", 2.0, "2,00"},          {"1,00", 1.0, "1,00"},     {"1.234,56", 1234.56, "1.234,56"},
        {"1234,5", 1234.5, "1.234,50"}, {"2.00", 200.0, "200,00"}, // a dot groups thousands
        {"-3,5", -3.5, "-3,50"},        {"0,05", 0.05, "0,05"},
    };
    for (const auto &c : casos)
    {
        SCOPED_TRACE(c.digitado);
        TEditNumero e;
        e.setRange(-99999999.99, 99999999.99);
        e.setDecimals(2);
        e.show();
        e.setFocus();
        e.selectAll();
        QTest::keyClicks(&e, QString::fromUtf8(c.digitado));
        e.interpretText();
        EXPECT_DOUBLE_EQ(e.value(), c.valor);
        EXPECT_EQ(e.text(), QString::fromUtf8(c.mostrado));
    }
    TEditNumero zero;
    zero.setDecimals(2);
    EXPECT_EQ(zero.text(), QStringLiteral("0,00"));
    QLocale::setDefault(QLocale::system());
}
