// Random in-store barcodes: the GS1 prefix, the size, the check digit by an independent validator, and a code
// another product holds drawn again.
#include "products/uCodigoBarras.h"

#include "base/ZOVaValidador.h"

#include <gtest/gtest.h>

#include <QSet>

namespace
{
// The GS1 check digit worked out here: weights 3 and 1 from the right of the body (GS1 General Specifications,
// 7.9.1); 4006381333931 is the standard's own EAN-13 example.
bool digitoConfere(const QString &c)
{
    int soma = 0;
    for (int i = c.size() - 2, peso = 3; i >= 0; --i, peso = 4 - peso)
        soma += c[i].digitValue() * peso;
    return c.back().digitValue() == (10 - soma % 10) % 10;
}
} // namespace

TEST(CodigoBarrasAleatorio, EverySizeStartsWith2AndCarriesAValidCheckDigit)
{
    ASSERT_TRUE(digitoConfere(QStringLiteral("4006381333931")));
    ASSERT_FALSE(digitoConfere(QStringLiteral("4006381333932")));
    // EAN-8, UPC-A, EAN-13 and GTIN-14 (GS1 General Specifications, 7.9).
    for (int digitos : {7, 11, 12, 13})
    {
        SCOPED_TRACE(digitos);
        QRandomGenerator gerador(digitos);
        for (int i = 0; i < 50; ++i)
        {
            const QString c = CodigoBarrasAleatorio(
                digitos, [](const QString &) { return false; }, gerador);
            ASSERT_EQ(c.size(), digitos + 1);
            EXPECT_TRUE(c.startsWith(QLatin1Char('2'))) << c.toStdString();
            EXPECT_TRUE(digitoConfere(c)) << c.toStdString();
            EXPECT_EQ(ValidarGTIN(c.toStdString()), "") << c.toStdString();
        }
    }
}

TEST(CodigoBarrasAleatorio, ACodeAnotherProductHoldsIsDrawnAgain)
{
    QRandomGenerator gerador(7);
    QSet<QString> emUso;
    int perguntas = 0;
    const QString c = CodigoBarrasAleatorio(
        12,
        [&](const QString &codigo) {
            ++perguntas;
            if (perguntas > 2)
                return false;
            emUso.insert(codigo);
            return true;
        },
        gerador);
    EXPECT_EQ(perguntas, 3);
    EXPECT_FALSE(emUso.contains(c));
    EXPECT_EQ(ValidarGTIN(c.toStdString()), "");
}
