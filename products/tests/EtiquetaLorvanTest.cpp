// Raw EPL2 labels of the older label window: the rows of three and two columns against their golden files, the
// printer path that cannot be written and the list file kept between sessions.
#include "products/uEtiquetaLorvan.h"
#include "products/uListaEtiquetas.h"

#include "testing/Ouro.h"

#include <gtest/gtest.h>

#include <QFile>
#include <QTemporaryDir>

namespace
{
TEtiquetaLinha etiqueta(const QString &d1, const QString &bar, const QString &pre, const QString &cod, double q = 1)
{
    TEtiquetaLinha l;
    l.slot.d1 = d1;
    l.slot.d2 = QStringLiteral("PACOTE");
    l.slot.bar = bar;
    l.slot.pre = pre;
    l.slot.cod = cod;
    l.quantidade = q;
    return l;
}
const QVector<TEtiquetaLinha> kQuatro{etiqueta(QStringLiteral("CAFE 500G"), QStringLiteral("7891000315507"),
                                               QStringLiteral("1,99"), QStringLiteral("10"), 2),
                                      etiqueta(QStringLiteral("ACUCAR 1KG"), QStringLiteral("7896079900014"),
                                               QStringLiteral("4,50"), QStringLiteral("11"), 2)};
} // namespace

TEST(EtiquetaLorvan, ThreeColumnsAndFourLabelsWriteTwoFilesTheSecondWithTwoEmptyColumns)
{
    std::vector<QByteArray> arquivos;
    EXPECT_EQ(EscreveEtiquetasLorvan([&](const QByteArray &t) { arquivos.push_back(t); }, 3, false, kQuatro), 2);
    ASSERT_EQ(arquivos.size(), 2u);
    EXPECT_TRUE(kivotest::IgualAoOuro("etiquetas/lorvan_3_colunas_1.prn", arquivos[0].toStdString()));
    EXPECT_TRUE(kivotest::IgualAoOuro("etiquetas/lorvan_3_colunas_2.prn", arquivos[1].toStdString()));
    std::vector<QByteArray> codigo;
    EscreveEtiquetasLorvan([&](const QByteArray &t) { codigo.push_back(t); }, 3, true, kQuatro);
    ASSERT_EQ(codigo.size(), 2u);
    EXPECT_TRUE(codigo[0].contains("A50,142,0,1,2,2,N,\"Cod:10\"\r\n")) << codigo[0].toStdString();
}

TEST(EtiquetaLorvan, TwoColumnsAndAnOddCountLeaveTheLastFileWithoutTheSecondLabel)
{
    QVector<TEtiquetaLinha> tres = kQuatro;
    tres[1].quantidade = 1;
    std::vector<QByteArray> arquivos;
    EXPECT_EQ(EscreveEtiquetasLorvan([&](const QByteArray &t) { arquivos.push_back(t); }, 2, false, tres), 2);
    ASSERT_EQ(arquivos.size(), 2u);
    EXPECT_TRUE(kivotest::IgualAoOuro("etiquetas/lorvan_2_colunas_1.prn", arquivos[0].toStdString()));
    EXPECT_TRUE(kivotest::IgualAoOuro("etiquetas/lorvan_2_colunas_2.prn", arquivos[1].toStdString()));
    EXPECT_EQ(arquivos[1].count("GW"), 1) << "one graphic only";
    EXPECT_EQ(EscreveEtiquetasLorvan([](const QByteArray &) { ADD_FAILURE() << "written"; }, 1, false, tres), 0)
        << "one column writes nothing";
}

TEST(EtiquetaLorvan, ThePrinterPathIsReplacedByEachRowAndAPathThatCannotBeOpenedStops)
{
    QTemporaryDir pasta;
    const QString caminho = pasta.filePath(QStringLiteral("lpt1"));
    EscreveEtiquetasLorvan(GravaNoCaminho(caminho), 3, false, kQuatro);
    QFile f(caminho);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    QFile ouro(QStringLiteral(KIVO_TEST_DATA_DIR "/etiquetas/lorvan_3_colunas_2.prn"));
    ASSERT_TRUE(ouro.open(QIODevice::ReadOnly));
    EXPECT_EQ(f.readAll(), ouro.readAll()) << "the last row replaces the first";
    int chamadas = 0;
    const TEnvioEtiqueta falha = GravaNoCaminho(pasta.filePath(QStringLiteral("sem/pasta/lpt1")));
    EXPECT_THROW(EscreveEtiquetasLorvan(
                     [&](const QByteArray &t) {
                         ++chamadas;
                         falha(t);
                     },
                     3, false, kQuatro),
                 std::runtime_error);
    EXPECT_EQ(chamadas, 1) << "the first failure stops the print";
}

TEST(ListaEtiquetas, TheListSurvivesClosingAndReopeningAndAnAbsentFileIsEmpty)
{
    QTemporaryDir pasta;
    const QString arquivo = pasta.filePath(QString::fromLatin1(kArquivoListaEtiquetas));
    EXPECT_TRUE(LeListaEtiquetas(arquivo).isEmpty());
    QVector<TEtiquetaLinha> linhas = kQuatro;
    linhas[0].slot.d1 = QStringLiteral("CAFÉ\tEXTRA FORTE");
    linhas[1].quantidade = 2.5;
    GravaListaEtiquetas(arquivo, linhas);
    const QVector<TEtiquetaLinha> lidas = LeListaEtiquetas(arquivo);
    ASSERT_EQ(lidas.size(), 2);
    EXPECT_EQ(lidas[0].slot.d1, QStringLiteral("CAFÉ EXTRA FORTE")) << "a tab inside a value is a blank";
    EXPECT_EQ(lidas[0].slot.bar, QStringLiteral("7891000315507"));
    EXPECT_EQ(lidas[0].slot.cod, QStringLiteral("10"));
    EXPECT_EQ(lidas[1].slot.pre, QStringLiteral("4,50"));
    EXPECT_DOUBLE_EQ(lidas[1].quantidade, 2.5);
    EXPECT_THROW(GravaListaEtiquetas(pasta.filePath(QStringLiteral("sem/pasta/lista.txt")), linhas),
                 std::runtime_error);
}
