// Raw EPL2 labels of the older label window: the rows of three and two columns against their golden files, the
// printer path that cannot be written and the list file kept between sessions.
#include "products/uEtiquetaLorvan.h"
#include "products/uListaEtiquetas.h"

#include "devices/ZOVaETQ.h"

#include "testing/Ouro.h"

#include <gtest/gtest.h>

#include <QFile>
#include <QTemporaryDir>

namespace
{
// The second line is the same for each label; the quantity is 1 unless given, so two such rows are
// two labels.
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
// Two products of two units each, four labels in all. The list is const and shared, so tests that
// need other values change a copy.
const QVector<TEtiquetaLinha> kQuatro{etiqueta(QStringLiteral("CAFE 500G"), QStringLiteral("7891000315507"),
                                               QStringLiteral("1,99"), QStringLiteral("10"), 2),
                                      etiqueta(QStringLiteral("ACUCAR 1KG"), QStringLiteral("7896079900014"),
                                               QStringLiteral("4,50"), QStringLiteral("11"), 2)};
} // namespace

TEST(EtiquetaLorvan, ThreeColumnsAndFourLabelsWriteTwoFilesTheSecondWithTwoEmptyColumns)
{
    std::vector<QByteArray> arquivos;
    // The callback receives the bytes of one row at a time, and the result is the number of rows:
    // four labels on three columns make 3 + 1, so 2.
    EXPECT_EQ(EscreveEtiquetasLorvan([&](const QByteArray &t) { arquivos.push_back(t); }, 3, false, kQuatro), 2);
    ASSERT_EQ(arquivos.size(), 2u);
    EXPECT_TRUE(kivotest::IgualAoOuro("etiquetas/lorvan_3_colunas_1.prn", arquivos[0].toStdString()));
    EXPECT_TRUE(kivotest::IgualAoOuro("etiquetas/lorvan_3_colunas_2.prn", arquivos[1].toStdString()));
    std::vector<QByteArray> codigo;
    EscreveEtiquetasLorvan([&](const QByteArray &t) { codigo.push_back(t); }, 3, true, kQuatro);
    ASSERT_EQ(codigo.size(), 2u);
    // The fourth argument swaps the price for the code, written with the prefix Cod:. Lines of
    // this stream end in \r\n, unlike those of the label component, which end in \n.
    EXPECT_TRUE(codigo[0].contains("A50,142,0,1,2,2,N,\"Cod:10\"\r\n")) << codigo[0].toStdString();
}

TEST(EtiquetaLorvan, TwoColumnsAndAnOddCountLeaveTheLastFileWithoutTheSecondLabel)
{
    QVector<TEtiquetaLinha> tres = kQuatro;
    // Quantities 2 and 1 make three labels, so the second row of two columns has its right side
    // empty.
    tres[1].quantidade = 1;
    std::vector<QByteArray> arquivos;
    EXPECT_EQ(EscreveEtiquetasLorvan([&](const QByteArray &t) { arquivos.push_back(t); }, 2, false, tres), 2);
    ASSERT_EQ(arquivos.size(), 2u);
    EXPECT_TRUE(kivotest::IgualAoOuro("etiquetas/lorvan_2_colunas_1.prn", arquivos[0].toStdString()));
    EXPECT_TRUE(kivotest::IgualAoOuro("etiquetas/lorvan_2_colunas_2.prn", arquivos[1].toStdString()));
    // Each filled label brings one GW graphic command, so a single one shows that the empty column
    // gets no graphic.
    EXPECT_EQ(arquivos[1].count("GW"), 1) << "one graphic only";
    EXPECT_EQ(EscreveEtiquetasLorvan([](const QByteArray &) { ADD_FAILURE() << "written"; }, 1, false, tres), 0)
        << "one column writes nothing";
}

TEST(EtiquetaLorvan, ThePrinterPathIsReplacedByEachRowAndAPathThatCannotBeOpenedStops)
{
    QTemporaryDir pasta;
    const QString caminho = pasta.filePath(QStringLiteral("lpt1"));
    // The sender writes each row to the same path and replaces what was there, as a printer port
    // would take one row after another. On an ordinary file just the last row can be read back.
    EscreveEtiquetasLorvan(GravaNoCaminho(caminho), 3, false, kQuatro);
    QFile f(caminho);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    QFile ouro(QStringLiteral(KIVO_TEST_DATA_DIR "/etiquetas/lorvan_3_colunas_2.prn"));
    ASSERT_TRUE(ouro.open(QIODevice::ReadOnly));
    EXPECT_EQ(f.readAll(), ouro.readAll()) << "the last row replaces the first";
    int chamadas = 0;
    // Making the sender does not fail, although the folder does not exist: the path is opened when
    // a row is sent, inside the EXPECT_THROW below.
    const TEnvioEtiqueta falha = GravaNoCaminho(pasta.filePath(QStringLiteral("sem/pasta/lpt1")));
    EXPECT_THROW(EscreveEtiquetasLorvan(
                     [&](const QByteArray &t) {
                         // Counted before the write, so the attempt that throws is included. The
                         // list has two rows on three columns, and a count of 1 means the second
                         // was not tried.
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
    // The text does not come back as it went in: the tab returns as a blank, while the accented
    // letter is kept.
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
    // Reading an absent file gives an empty list, but a list that cannot be written throws, so the
    // caller learns that it was not saved.
    EXPECT_THROW(GravaListaEtiquetas(pasta.filePath(QStringLiteral("sem/pasta/lista.txt")), linhas),
                 std::runtime_error);
}

namespace
{
// EPL2 data strings: a backslash doubled, then a backslash before every double quote, the whole in double quotes.
std::string aspasEpl2(const std::string &v)
{
    std::string r;
    for (char c : v)
    {
        // One pass over the input, so a backslash added here is not escaped again. MONITOR 24"
        // gains one backslash before its quote, and C:\PASTA has its backslash doubled.
        if (c == '\\' || c == '"')
            r += '\\';
        r += c;
    }
    return '"' + r + '"';
}

// The text command the devices layer's label component writes for the same field, in dots.
std::string comandoDoComponente(int horizontal, int vertical, int mult, int multV, const std::string &texto)
{
    TZOVaETQ etq;
    // Model and unit are set before the text is added, so that the positions are taken as dots and
    // the command comes out in EPL2.
    etq.setModelo(etqEpl2);
    etq.setUnidade(etqDots);
    // The component takes the vertical position before the horizontal one, while the A command it
    // writes has the horizontal first.
    etq.ImprimirTexto(orNormal, "1", mult, multV, vertical, horizontal, texto);
    // Anything but a single command gives an empty string, which fails the comparison in the test
    // instead of reading past the list.
    return etq.ListaCmd().Count() == 1 ? etq.ListaCmd()[0] : std::string();
}
} // namespace

TEST(EtiquetaLorvan, QuotesAndBackslashesInATextStayInsideTheirDataString)
{
    QVector<TEtiquetaLinha> lista{etiqueta(QStringLiteral("MONITOR 24\""), QStringLiteral("7891000315507"),
                                           QStringLiteral("899,00"), QStringLiteral("7")),
                                  etiqueta(QStringLiteral("C:\\PASTA"), QStringLiteral("7896079900014"),
                                           QStringLiteral("12,50"), QStringLiteral("8"))};
    struct Caso
    {
        int colunas;
        // where the first text of the first and the second label goes, and its size
        int h1, h2, v, mult, multV;
    };
    // The two labels fit in one row for both column counts, so one file holds both texts. On two
    // columns they start at dots 6 and 438, on three at 12 and 292.
    for (const Caso &c : {Caso{2, 6, 438, 38, 2, 2}, Caso{3, 12, 292, 12, 1, 2}})
    {
        SCOPED_TRACE(c.colunas);
        std::vector<QByteArray> arquivos;
        ASSERT_EQ(EscreveEtiquetasLorvan([&](const QByteArray &t) { arquivos.push_back(t); }, c.colunas, false, lista),
                  1);
        const std::string linhas = arquivos[0].toStdString();
        const auto prefixo = [&](int h) {
            // For the first label on two columns this gives A6,38,0,1,2,2,N, and the quoted text
            // follows.
            return "A" + std::to_string(h) + "," + std::to_string(c.v) + ",0,1," + std::to_string(c.mult) + "," +
                   std::to_string(c.multV) + ",N,";
        };
        const std::string monitor = prefixo(c.h1) + aspasEpl2("MONITOR 24\"");
        const std::string pasta = prefixo(c.h2) + aspasEpl2("C:\\PASTA");
        // The line breaks on both sides are part of the search, so the command must fill a line of
        // its own with nothing after the closing quote.
        EXPECT_NE(linhas.find("\r\n" + monitor + "\r\n"), std::string::npos) << linhas;
        EXPECT_NE(linhas.find("\r\n" + pasta + "\r\n"), std::string::npos) << linhas;
        // The same field is built by the devices layer, so the expected string is tied to its
        // escaping and not just to the helper above.
        EXPECT_EQ(comandoDoComponente(c.h1, c.v, c.mult, c.multV, "MONITOR 24\""), monitor);
        EXPECT_EQ(comandoDoComponente(c.h2, c.v, c.mult, c.multV, "C:\\PASTA"), pasta);
    }
}

TEST(EtiquetaLorvan, ALineBreakInsideAValueStopsTheRowBeforeItReachesThePrinter)
{
    // EPL2 commands end at a line break, so the text after \n, here P9, would be read as a command
    // of its own. The last text shows that other control characters are refused too.
    for (const QString &texto : {QStringLiteral("CAFE\r^XA"), QStringLiteral("CAFE\nP9"), QStringLiteral("CAFE\x01")})
    {
        QVector<TEtiquetaLinha> lista = kQuatro;
        lista[0].slot.d2 = texto;
        for (int colunas : {2, 3})
        {
            int enviados = 0;
            // A try block takes the place of EXPECT_THROW because the message is checked as well.
            try
            {
                EscreveEtiquetasLorvan([&](const QByteArray &) { ++enviados; }, colunas, false, lista);
                ADD_FAILURE() << "printed with a control character, " << colunas << " columns";
            }
            catch (const std::runtime_error &e)
            {
                EXPECT_NE(std::string(e.what()).find("caractere de controle"), std::string::npos) << e.what();
            }
            // The bad text is in the first row, and zero calls prove that the row is checked
            // before it is handed to the sender, so no half label goes out.
            EXPECT_EQ(enviados, 0) << colunas << " columns";
        }
    }
}

TEST(ListaEtiquetas, AValueWithALineBreakIsRefusedAndTheFormerListStays)
{
    QTemporaryDir pasta;
    const QString arquivo = pasta.filePath(QString::fromLatin1(kArquivoListaEtiquetas));
    GravaListaEtiquetas(arquivo, kQuatro);
    QFile antes(arquivo);
    ASSERT_TRUE(antes.open(QIODevice::ReadOnly));
    // The exact bytes of the good list, kept to compare after each refused save.
    const QByteArray gravado = antes.readAll();
    antes.close();
    struct Caso
    {
        const char *campo;
        // A plain function pointer is enough because the lambdas in the table capture nothing;
        // each one spoils a single field.
        void (*muda)(TEtiquetaSlot &);
    };
    const Caso casos[] = {
        {"TEXTO1", [](TEtiquetaSlot &s) { s.d1 = QStringLiteral("CAFE\rEXTRA"); }},
        {"TEXTO2", [](TEtiquetaSlot &s) { s.d2 = QStringLiteral("PACOTE\n"); }},
        {"BARRAS", [](TEtiquetaSlot &s) { s.bar = QStringLiteral("789\r\n"); }},
        {"PRECO", [](TEtiquetaSlot &s) { s.pre = QStringLiteral("\r1,99"); }},
        {"CODIGOINTERNO", [](TEtiquetaSlot &s) { s.cod = QStringLiteral("1\x1b"); }},
    };
    for (const Caso &c : casos)
    {
        SCOPED_TRACE(c.campo);
        QVector<TEtiquetaLinha> linhas = kQuatro;
        // The second entry is spoiled, and the message counts from one, so index 1 is reported as
        // linha 2. The first entry stays good, which shows that the check goes beyond the first
        // row.
        c.muda(linhas[1].slot);
        try
        {
            GravaListaEtiquetas(arquivo, linhas);
            ADD_FAILURE() << "saved";
        }
        catch (const std::runtime_error &e)
        {
            const std::string m = e.what();
            EXPECT_NE(m.find(std::string("campo ") + c.campo + " da linha 2"), std::string::npos) << m;
        }
        QFile depois(arquivo);
        ASSERT_TRUE(depois.open(QIODevice::ReadOnly));
        // The refusal has to come before the file is replaced: had writing begun with the good
        // first entry, the former list would be lost.
        EXPECT_EQ(depois.readAll(), gravado);
    }
}
