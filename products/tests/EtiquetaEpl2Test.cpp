// EPL2 price labels: the command stream of a model's layout to a file port against its golden file, the rows a
// list is cut into and the blank labels of a model without a layout.
#include "products/uEtiquetaEpl2.h"

#include "devices/ZOVaETQ.h"
#include "testing/Ouro.h"

#include <gtest/gtest.h>

#include <QFile>
#include <QTemporaryDir>

namespace
{
TEtiquetaLinha cafe(double quantidade)
{
    TEtiquetaLinha l;
    l.slot.d1 = QStringLiteral("CAFE 500G");
    l.slot.bar = QStringLiteral("12345670");
    l.slot.cod = QStringLiteral("10");
    l.slot.pre = QStringLiteral("1,99");
    l.quantidade = quantidade;
    return l;
}
// A label component whose every stream is captured by the callback transport.
struct TEtiquetaCapturada
{
    TEtiquetaCapturada()
    {
        etq.Device().setHookEnviaString([this](const std::string &s) { enviados.push_back(s); });
    }
    std::vector<std::string> enviados;
    TZOVaETQ etq;
};
} // namespace

TEST(EtiquetaEpl2, OneColumnPriceLabelToAFilePortMatchesItsGoldenStream)
{
    QTemporaryDir pasta;
    const QString arquivo = pasta.filePath(QStringLiteral("etiqueta.prn"));
    TZOVaETQ etq;
    TOpcoesEpl2 o;
    o.porta = QStringLiteral("FILE:") + arquivo;
    o.temperatura = 15;
    o.imprimeCodigo = false;
    EXPECT_EQ(ImprimeEtiquetasEpl2(etq, o, QStringLiteral("1 Coluna : 5,8cm X 1,2cm"), 1, {cafe(1)}), 1);
    QFile f(arquivo);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    EXPECT_TRUE(kivotest::IgualAoOuro("etiquetas/1_coluna_58x12.prn", f.readAll().toStdString()));
}

TEST(EtiquetaEpl2, ThreeLabelsOnTwoColumnsPrintTwoRowsTheSecondWithOneLabel)
{
    TEtiquetaCapturada t;
    TOpcoesEpl2 o;
    o.porta = QStringLiteral("DLL");
    EXPECT_EQ(ImprimeEtiquetasEpl2(t.etq, o, QStringLiteral("2 Colunas : 50mm X 20mm"), 2, {cafe(2), cafe(1)}), 2);
    ASSERT_EQ(t.enviados.size(), 2u);
    // Column 1's barcode at 6 mm (48 dots at 203 dpi, 8 a millimetre), column 2's at 52 mm (416 dots).
    for (const std::string &s : t.enviados)
        EXPECT_NE(s.find("B48,4,0,E80,2,2,56,B,\"12345670\""), std::string::npos) << s;
    EXPECT_NE(t.enviados[0].find("B416,4,0,E80"), std::string::npos) << t.enviados[0];
    EXPECT_EQ(t.enviados[1].find("B416,"), std::string::npos) << "no second label: " << t.enviados[1];
    EXPECT_NE(t.enviados[0].find("\"   10\""), std::string::npos) << "\"Código\" prints the code" << t.enviados[0];
}

TEST(EtiquetaEpl2, TheChoiceOfPriceMovesTheFirstColumnOfTheThreeColumnLabel)
{
    struct Caso
    {
        const char *nome;
        bool codigo;
        const char *rotulo, *valor;
    } casos[] = {{"code", true, "A76,120,0,4,1,1,N,\"  \"", "A100,120,0,4,1,1,R,\"10\""},
                 {"price", false, "A52,120,0,4,1,1,N,\"R$\"", "A92,120,0,4,1,1,R,\"1,99\""}};
    for (const Caso &c : casos)
    {
        SCOPED_TRACE(c.nome);
        TEtiquetaCapturada t;
        TOpcoesEpl2 o;
        o.porta = QStringLiteral("DLL");
        o.imprimeCodigo = c.codigo;
        ImprimeEtiquetasEpl2(t.etq, o, QStringLiteral("3 Colunas : 42mm x 30mm"), 3, {cafe(1)});
        ASSERT_EQ(t.enviados.size(), 1u);
        EXPECT_NE(t.enviados[0].find(c.rotulo), std::string::npos) << t.enviados[0];
        EXPECT_NE(t.enviados[0].find(c.valor), std::string::npos) << t.enviados[0];
    }
}

TEST(EtiquetaEpl2, AModelWithoutLayoutPrintsBlankLabelsOnePerRow)
{
    TEtiquetaCapturada t;
    TOpcoesEpl2 o;
    o.porta = QStringLiteral("DLL");
    EXPECT_FALSE(TemLayoutEpl2(QStringLiteral("1 Coluna : 5,8cm X 1,2cm"), 2)) << "the columns choose too";
    EXPECT_EQ(ImprimeEtiquetasEpl2(t.etq, o, QStringLiteral("MODELO DA LOJA"), 1, {cafe(2)}), 2);
    ASSERT_EQ(t.enviados.size(), 2u);
    EXPECT_EQ(t.enviados[0], "JF\nR0,0\nN\nD15\nZB\nS1\nP1\nN\n");
}

TEST(EtiquetaEpl2, PplaPriceLabelsTwoAcrossWithTheStoreNameAndTheSecondOnlyWhenFilled)
{
    TEtiquetaCapturada t;
    TOpcoesEpl2 o;
    o.porta = QStringLiteral("DLL");
    o.loja = QStringLiteral("MERCADO");
    TEtiquetaLinha l = cafe(3);
    l.slot.bar = QStringLiteral("7891000315507");
    l.slot.d2 = QStringLiteral("TORRADO");
    EXPECT_EQ(ImprimeEtiquetasArgox(t.etq, o, {l}), 2);
    ASSERT_EQ(t.enviados.size(), 2u);
    EXPECT_TRUE(kivotest::IgualAoOuro("etiquetas/ppla_preco_2_colunas.prn", t.enviados[0]));
    EXPECT_NE(t.enviados[1].find("    MERCADO"), std::string::npos) << t.enviados[1];
    EXPECT_EQ(t.enviados[1].find("0560"), std::string::npos) << "no second label: " << t.enviados[1];
}
