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
// Rows differ in nothing but the quantity, so the tests can reason about label counts alone. The
// layouts write the eight-digit barcode as type E80; fields not set here, such as d2, keep their
// defaults.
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
    // The hook keeps this pointer, so a copied or moved struct would go on recording into the
    // first object; the tests build it in place.
    TEtiquetaCapturada()
    {
        etq.Device().setHookEnviaString([this](const std::string &s) { enviados.push_back(s); });
    }
    // Declared before etq, so it is built first and destroyed last: the hook can still push into
    // it while the component is being destroyed.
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
    // The prefix FILE: followed by a path sends the stream to that file; the other tests use DLL,
    // which hands it to the hook.
    o.porta = QStringLiteral("FILE:") + arquivo;
    o.temperatura = 15;
    o.imprimeCodigo = false;
    EXPECT_EQ(ImprimeEtiquetasEpl2(etq, o, QStringLiteral("1 Coluna : 5,8cm X 1,2cm"), 1, {cafe(1)}), 1);
    // The component is still alive while the file is read, so the print call itself must have
    // written its data out before returning.
    QFile f(arquivo);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    EXPECT_TRUE(kivotest::IgualAoOuro("etiquetas/1_coluna_58x12.prn", f.readAll().toStdString()));
}

TEST(EtiquetaEpl2, ThreeLabelsOnTwoColumnsPrintTwoRowsTheSecondWithOneLabel)
{
    TEtiquetaCapturada t;
    TOpcoesEpl2 o;
    o.porta = QStringLiteral("DLL");
    // Quantities 2 and 1 make three labels; two a row gives 2 + 1, and the return value counts the
    // rows, not the labels.
    EXPECT_EQ(ImprimeEtiquetasEpl2(t.etq, o, QStringLiteral("2 Colunas : 50mm X 20mm"), 2, {cafe(2), cafe(1)}), 2);
    ASSERT_EQ(t.enviados.size(), 2u);
    // Column 1's barcode at 6 mm (48 dots at 203 dpi, 8 a millimetre), column 2's at 52 mm (416 dots).
    for (const std::string &s : t.enviados)
        EXPECT_NE(s.find("B48,4,0,E80,2,2,56,B,\"12345670\""), std::string::npos) << s;
    EXPECT_NE(t.enviados[0].find("B416,4,0,E80"), std::string::npos) << t.enviados[0];
    EXPECT_EQ(t.enviados[1].find("B416,"), std::string::npos) << "no second label: " << t.enviados[1];
    // imprimeCodigo is left unset here, so its default prints the code, padded on the left to five
    // characters.
    EXPECT_NE(t.enviados[0].find("\"   10\""), std::string::npos) << "\"Código\" prints the code" << t.enviados[0];
}

TEST(EtiquetaEpl2, TheChoiceOfPriceMovesTheFirstColumnOfTheThreeColumnLabel)
{
    // With the code, blanks stand at dot 76 in place of R$ and the value goes to 100; with the
    // price the two go to 52 and 92. The one label printed fills just the first column, so the
    // texts found belong to it.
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
    // The whole stream is compared: a model without a layout still gets the setup commands and P1,
    // but no A or B command, so the row's name and barcode do not reach the label.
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
    // Three labels, two across, give two streams: a full one for the golden file and one with the
    // left label alone.
    EXPECT_EQ(ImprimeEtiquetasArgox(t.etq, o, {l}), 2);
    ASSERT_EQ(t.enviados.size(), 2u);
    EXPECT_TRUE(kivotest::IgualAoOuro("etiquetas/ppla_preco_2_colunas.prn", t.enviados[0]));
    EXPECT_NE(t.enviados[1].find("    MERCADO"), std::string::npos) << t.enviados[1];
    EXPECT_EQ(t.enviados[1].find("0560"), std::string::npos) << "no second label: " << t.enviados[1];
}

TEST(EtiquetaEpl2, NutritionLabelOnePerUnitWithTheProductsFactsAndTheComponentsSettingsBackAfterwards)
{
    TEtiquetaCapturada t;
    // Values other than the 1 and 18 this label prints with, so that the checks at the end can
    // tell restored settings from ones left behind.
    t.etq.setVelocidade(3);
    t.etq.setTemperatura(10);
    TOpcoesEpl2 o;
    o.porta = QStringLiteral("DLL");
    TEtiquetaLinha l = cafe(2);
    l.idProduto = 77;
    l.slot.validade = QStringLiteral("val 10/2027");
    QVector<int> lidos;
    const auto nutricao = [&lidos](int id) {
        lidos << id;
        TNutricaoProduto n;
        n.tipo = QStringLiteral("Café torrado e moído");
        // The first part has 22 characters, so 40 more make 62: the first line takes 22 + 18 and
        // the second the other 22. Accents are dropped and letters raised to capitals on the way
        // to the printer.
        n.ingredientes = QStringLiteral("café arábica torrado, ") + QString(40, QLatin1Char('x'));
        n.porcao[0] = QStringLiteral("120 kcal");
        n.vd[8] = QStringLiteral("2%");
        return n;
    };
    EXPECT_EQ(ImprimeEtiquetasNutricao(t.etq, o, {l}, nutricao), 2);
    EXPECT_EQ(lidos, QVector<int>{77}) << "the facts of the row's product, read once for the row";
    ASSERT_EQ(t.enviados.size(), 2u);
    const std::string &s = t.enviados[0];
    // PPLA text records: orientation, font, multipliers, sub-font "000", vertical and horizontal in four digits
    // each (tenths of a millimetre), then the text.
    for (const char *registro : {
             "\r130000004700040CAFE TORRADO E MOIDO\r",                     // the kind, font 3
             "\r120000001950370VAL 10/2027\r",                              // validity: upper case
             "\r102200003850040CAFE ARABICA TORRADO, XXXXXXXXXXXXXXXXXX\r", // ingredients 1 to 40
             "\r102200003550040XXXXXXXXXXXXXXXXXXXXXX\r",                   // 41 to 80
             "\r102200005150695INFORMACAO NUTRICIONAL\r",
             "\r110000004250665VALOR CALORICO\r",
             "\r110000004250850 120 KCAL\r", // right-aligned in nine characters
             "\r110000001850950       2%\r", // sodium's daily value
             "\r110000001250665FERRO\r",
         })
        EXPECT_NE(s.find(registro), std::string::npos) << registro << " in " << s;
    // Speed 1 and temperature 18 in the label's head (PPLA "PA" and "H18").
    EXPECT_NE(s.find("\rH18\r"), std::string::npos) << s;
    EXPECT_NE(s.find("\rPA\r"), std::string::npos) << s;
    EXPECT_EQ(t.etq.Velocidade(), 3);
    EXPECT_EQ(t.etq.Temperatura(), 10);
}

TEST(EtiquetaEpl2, NutritionLabelOfAProductWithoutFactsPrintsTheFixedTexts)
{
    TEtiquetaCapturada t;
    TOpcoesEpl2 o;
    o.porta = QStringLiteral("DLL");
    // The default record has empty texts, yet the calorie value is still written, as nine blanks
    // at its usual place.
    EXPECT_EQ(ImprimeEtiquetasNutricao(t.etq, o, {cafe(1)}, [](int) { return TNutricaoProduto(); }), 1);
    ASSERT_EQ(t.enviados.size(), 1u);
    EXPECT_NE(t.enviados[0].find("\r110000004250850         \r"), std::string::npos) << t.enviados[0];
    EXPECT_NE(t.enviados[0].find("INGREDIENTES"), std::string::npos);
}
