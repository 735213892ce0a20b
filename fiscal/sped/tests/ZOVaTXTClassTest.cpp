// ZOVaTXTClassTest.cpp - field formatters, line buffer and file encoding of the SPED text writer.
#include "fiscal/sped/ZOVaTXTClass.h"

#include <charconv>
#include <clocale>
#include <cmath>
#include <filesystem>
#include <limits>
#include <system_error>

#include <gtest/gtest.h>

#include "base/ZOVaUtil.h"

namespace
{

// Checks the SPED text writer by comparing exact output text, from single fields up to the bytes
// of finished files. gtest builds a fresh fixture for each TEST_F, so SetUp gives each one a
// writer with delimiter "|", trimming on, mask "#0.00" and a handler that gathers reported
// messages in erros. The plain TEST cases need no writer: they call the decimal, money, real and
// integer functions directly and hold the fast writers to the text of the general one. The file
// cases set a name first, add lines, let the buffer or an explicit write put them on disk, then
// read the file back.
class TZOVaTXTClassTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        txt.SetDelimitador("|");
        txt.SetTrimString(true);
        txt.SetCurMascara("#0.00");
        txt.SetOnError([this](const std::string &m) { erros.push_back(m); });
    }
    // The process id in the folder name keeps test processes running side by side off each other's
    // files. A leftover of the same name is deleted, so a test may rely on the file being absent
    // at the start; for the same reason, asking twice for one name in a test deletes what was
    // written in between.
    std::string arquivoTemporario(const std::string &nome)
    {
        auto dir = std::filesystem::temp_directory_path() / ("kivo_sped_txt_" + std::to_string(::getpid()));
        std::filesystem::create_directories(dir);
        auto p = (dir / nome).string();
        std::filesystem::remove(p);
        return p;
    }
    TZOVaTXTClass txt;
    std::vector<std::string> erros;
};

// The formatter words as the layout tables use them (examples of the writer's own vocabulary).
TEST_F(TZOVaTXTClassTest, FormatterWords)
{
    struct Caso
    {
        const char *nome;
        std::function<std::string(TZOVaTXTClass &)> f;
        const char *esperado;
    };
    // Each formatter returns the delimiter followed by the field, so calls can be concatenated
    // into a line. Where a mask is in force it decides the decimals shown, not the decimals
    // argument: 987.5 with 3 decimals under "#0.00" gives 987,50, and only the mask "#0.000" gives
    // 987,500. Currency holds ten-thousandths, so raw 1234567 is 123.4567 and comes out as 123,46.
    const Caso casos[] = {
        {"text 3 cuts", [](TZOVaTXTClass &t) { return t.LFill("ABCDEF", 3); }, "|ABC"},
        {"text 3 fills with zeros", [](TZOVaTXTClass &t) { return t.LFill("7", 3); }, "|007"},
        {"text 3 empty if zero", [](TZOVaTXTClass &t) { return t.LFill("", 3, true); }, "|"},
        {"text keeps leading blanks", [](TZOVaTXTClass &t) { return t.LFill("  AB  "); }, "|  AB"},
        {"text counts characters, not bytes", [](TZOVaTXTClass &t) { return t.LFill("ção", 2); }, "|çã"},
        {"integer 7", [](TZOVaTXTClass &t) { return t.LFill(int64_t(1058), 7); }, "|0001058"},
        {"integer empty if zero", [](TZOVaTXTClass &t) { return t.LFill(int64_t(0), 0, true); }, "|"},
        {"number 2 zero under mask", [](TZOVaTXTClass &t) { return t.LFill(0.0, 0, 2); }, "|0,00"},
        {"number 2 empty if zero", [](TZOVaTXTClass &t) { return t.LFill(0.0, 0, 2, true); }, "|"},
        {"number 3 under #0.00", [](TZOVaTXTClass &t) { return t.LFill(987.5, 0, 3); }, "|987,50"},
        {"number 3 mask #0.000", [](TZOVaTXTClass &t) { return t.LFill(987.5, 0, 3, false, '0', "#0.000"); },
         "|987,500"},
        {"mask rounds once from the value",
         [](TZOVaTXTClass &t) { return t.LFill(1.23456, 0, 5, false, '0', "#0.00000"); }, "|1,23456"},
        {"mask rounds half away from zero", [](TZOVaTXTClass &t) { return t.LFill(2.675, 0, 2); }, "|2,68"},
        {"negative under mask", [](TZOVaTXTClass &t) { return t.LFill(-1234.5, 0, 2); }, "|-1234,50"},
        {"negative rounding to zero has no sign", [](TZOVaTXTClass &t) { return t.LFill(-0.001, 0, 2); }, "|0,00"},
        {"currency under mask", [](TZOVaTXTClass &t) { return t.LFill(Currency::fromRaw(1234567), 0, 2); }, "|123,46"},
        {"mask 0.0000", [](TZOVaTXTClass &t) { return t.LFill(0.5, 0, 4, false, '0', "0.0000"); }, "|0,5000"},
        {"date ddmmyyyy", [](TZOVaTXTClass &t) { return t.LFill(EncodeDate(2019, 1, 31)); }, "|31012019"},
        {"zero date without Nulo", [](TZOVaTXTClass &t) { return t.LFill(TDateTime()); }, "|30121899"},
        {"zero date empty if zero", [](TZOVaTXTClass &t) { return t.LFill(TDateTime(), "ddmmyyyy", true); }, "|"},
        {"date mmyyyy", [](TZOVaTXTClass &t) { return t.LFill(EncodeDate(2019, 3, 5), "mmyyyy"); }, "|032019"},
        {"right-filled", [](TZOVaTXTClass &t) { return t.RFill("AB", 4, 'X'); }, "|ABXX"},
        {"right-filled ? replaces blanks", [](TZOVaTXTClass &t) { return t.RFill("A B", 5, '?'); }, "|A?B??"},
        {"right-filled blank fill trimmed", [](TZOVaTXTClass &t) { return t.RFill("AB", 5); }, "|AB"},
        {"fixed 3", [](TZOVaTXTClass &t) { return t.DFill(987.5, 3); }, "|987,500"},
        {"fixed 0", [](TZOVaTXTClass &t) { return t.DFill(12.5, 0); }, "|13"},
        {"fixed 6 of a currency", [](TZOVaTXTClass &t) { return t.DFill(Currency::fromRaw(15), 6); }, "|0,001500"},
        {"variant null", [](TZOVaTXTClass &t) { return t.VDFill(TVariantSPED{}); }, "|"},
        {"variant zero", [](TZOVaTXTClass &t) { return t.VDFill(TVariantSPED{0.0}); }, "|0,00"},
        {"nullable number null", [](TZOVaTXTClass &t) { return t.VLFill(TVariantSPED{}); }, "|"},
        {"nullable number 18", [](TZOVaTXTClass &t) { return t.VLFill(TVariantSPED{18.0}); }, "|18,00"},
    };
    for (const auto &c : casos)
    {
        SCOPED_TRACE(c.nome);
        EXPECT_EQ(c.f(txt), c.esperado);
    }
    // Cutting "ABCDEF" to three characters or emptying a zero is normal formatting and must not
    // reach the error handler.
    EXPECT_TRUE(erros.empty());
}

// The decimal text every number field is written from: half away from zero, no sign on a zero result; a
// double is rounded from its 15-digit text, so binary neighbours of a half still round as written.
TEST(SPEDDecimalText, RoundsHalfAwayFromZero)
{
    struct Caso
    {
        const char *nome;
        // The text is computed while the table is being built, so an exception from the function
        // ends the test before the loop can name a row.
        std::string texto;
        const char *esperado;
    };
    // These texts use "." and carry no delimiter. The double 1.005 is really about
    // 1.00499999999999989, which would round down to 1.00; its 15-digit text is 1.005, a true
    // half, and gives 1.01. The carry row shows the text growing by a digit: 9.9996 at three
    // decimals becomes 10.000.
    const Caso casos[] = {
        {"1.005 is stored below the half", SPEDDecimalText(1.005, 2), "1.01"},
        {"2.675 is stored below the half", SPEDDecimalText(2.675, 2), "2.68"},
        {"a negative half", SPEDDecimalText(-0.125, 2), "-0.13"},
        {"negative rounding to zero", SPEDDecimalText(-0.004, 2), "0.00"},
        {"a half with no decimals", SPEDDecimalText(0.5, 0), "1"},
        {"more decimals than held", SPEDDecimalText(1.234567, 6), "1.234567"},
        {"a carry through every digit", SPEDDecimalText(9.9996, 3), "10.000"},
        {"a large double", SPEDDecimalText(1.5e20, 2), "150000000000000000000.00"},
        {"a tiny double", SPEDDecimalText(3e-12, 4), "0.0000"},
        {"zero with many decimals", SPEDDecimalText(0.0, 15), "0.000000000000000"},
        {"not a number reads as zero", SPEDDecimalText(std::nan(""), 2), "0.00"},
        {"currency zero", SPEDDecimalText(Currency(), 3), "0.000"},
        {"currency half away from zero", SPEDDecimalText(Currency::fromText("-1.2345"), 3), "-1.235"},
        {"currency below the half", SPEDDecimalText(Currency::fromText("1.2344"), 3), "1.234"},
        {"currency with more decimals", SPEDDecimalText(Currency::fromText("1.65"), 6), "1.650000"},
        {"currency rounding to zero", SPEDDecimalText(Currency::fromText("-0.0049"), 2), "0.00"},
        {"currency carry", SPEDDecimalText(Currency::fromText("99.995"), 2), "100.00"},
    };
    for (const auto &c : casos)
    {
        SCOPED_TRACE(c.nome);
        EXPECT_EQ(c.texto, c.esperado);
    }
}

// The inline money writer of the register lines gives the text of the general path, delimiter in front.
TEST(SPEDEscreveMoeda, WritesWhatTheGeneralPathWrites)
{
    struct Caso
    {
        const char *nome;
        const char *valor;
        int decimais;
        const char *esperado;
    };
    // The last two rows take the raw integer to 9223372036854775807 and its negative, the limit
    // where scaling or rounding inside 64 bits could overflow. At two decimals the fraction 5807
    // becomes 58, so the integer part stays as it was.
    const Caso casos[] = {
        {"zero with two decimals", "0", 2, "|0,00"},
        {"zero with none", "0", 0, "|0"},
        {"zero with four", "0", 4, "|0,0000"},
        {"a plain amount", "150", 2, "|150,00"},
        {"a half up", "0.4875", 2, "|0,49"},
        {"a negative half away from zero", "-1.2345", 3, "|-1,235"},
        {"negative rounding to zero has no sign", "-0.0049", 2, "|0,00"},
        {"a carry into a new digit", "99.995", 2, "|100,00"},
        {"a rate of four decimals", "1.65", 4, "|1,6500"},
        {"one decimal", "12.25", 1, "|12,3"},
        {"no decimals rounds the half", "2.5", 0, "|3"},
        {"leading zeros of the fraction", "3.0007", 3, "|3,001"},
        {"the largest amount", "922337203685477.5807", 4, "|922337203685477,5807"},
        {"the smallest amount", "-922337203685477.5807", 2, "|-922337203685477,58"},
    };
    for (const auto &c : casos)
    {
        SCOPED_TRACE(c.nome);
        const Currency v = Currency::fromText(c.valor);
        TBufferSPED rapido;
        // The inline writer takes the raw ten-thousandths, not the Currency: "0.4875" arrives as
        // 4875 and leaves as 0,49. A new buffer for each row keeps earlier text out of the
        // comparison.
        SPEDEscreveMoeda(rapido, '|', v.raw(), c.decimais);
        EXPECT_EQ(rapido.view(), c.esperado);
        std::string geral;
        // Both paths are compared with the same literal, so a change of rounding in just one of
        // them fails here, and so does the same mistake made in both.
        SPEDAnexaDecimal(geral, v, c.decimais, ',', '|');
        EXPECT_EQ(geral, c.esperado);
    }
}

// The short road for a double gives the general text, or declines the values the general path must round
// from their 15-digit text.
TEST(SPEDEscreveReal, WritesWhatTheGeneralPathWritesOrDeclines)
{
    struct Caso
    {
        const char *nome;
        double valor;
        int decimais;
        const char *esperado; // nullptr: the short road declines
    };
    // Declining is part of the contract: a caller has to test for nullptr and then use the general
    // path. 1.005 at two decimals scales to about 100.5, too close to a half to decide from the
    // binary value, while -12.346 scales to -1234.6 and is plainly -12,35.
    const Caso casos[] = {
        {"zero", 0.0, 5, "|0,00000"},
        {"negative zero has no sign", -0.0, 2, "|0,00"},
        {"a quantity", 2.001, 5, "|2,00100"},
        {"no decimals", 7.4, 0, "|7"},
        {"nine decimals", 0.123456789, 9, "|0,123456789"},
        {"a negative that rounds to zero has no sign", -0.004, 2, "|0,00"},
        {"a negative", -12.346, 2, "|-12,35"},
        {"a half at the rounding place takes the long road", 1.005, 2, nullptr},
        {"a large value takes the long road", 12345678901.0, 2, nullptr},
        {"infinity takes the long road", std::numeric_limits<double>::infinity(), 2, nullptr},
        {"NaN takes the long road", std::numeric_limits<double>::quiet_NaN(), 2, nullptr},
    };
    for (const auto &c : casos)
    {
        SCOPED_TRACE(c.nome);
        char b[32];
        const char *fim = SPEDEscreveReal(b, '|', c.valor, c.decimais);
        std::string geral;
        // The general path also runs for the declined rows, infinity and NaN included, but its
        // text is compared only where the short road has an answer.
        SPEDAnexaDecimal(geral, c.valor, c.decimais, ',', '|');
        if (c.esperado)
        {
            // An ASSERT is needed here: the next line subtracts pointers, which has no meaning
            // when fim is null. It leaves the test at once, so the later rows are not run.
            ASSERT_NE(fim, nullptr);
            // The returned pointer marks the end of the text, and the length comes from it rather
            // than from a terminating zero.
            EXPECT_EQ(std::string_view(b, size_t(fim - b)), c.esperado);
            EXPECT_EQ(geral, c.esperado);
        }
        else
            EXPECT_EQ(fim, nullptr);
    }
}

// The values sit on both sides of a change in digit count (7 and 10, 99 and 100) and at the ends
// of the range. The minimum matters most: its magnitude does not fit in int64_t, so a writer that
// simply negates the value overflows.
TEST(SPEDEscreveInteiro, WritesWhatToCharsWrites)
{
    for (int64_t v :
         {int64_t(0), int64_t(7), int64_t(10), int64_t(99), int64_t(100), int64_t(-5), int64_t(123456789),
          int64_t(1000000000000000000), std::numeric_limits<int64_t>::max(), std::numeric_limits<int64_t>::min()})
    {
        SCOPED_TRACE(v);
        // The longest result is the minimum, 20 characters with its sign plus the delimiter, well
        // inside 32.
        char b[32], e[32];
        const char *fim = SPEDEscreveInteiro(b, '|', v);
        e[0] = '|';
        const auto r = std::to_chars(e + 1, e + sizeof e, v);
        EXPECT_EQ(std::string_view(b, size_t(fim - b)), std::string_view(e, size_t(r.ptr - e)));
    }
}

TEST_F(TZOVaTXTClassTest, DecimalPathWithoutMask)
{
    // With no mask the decimal separator disappears and the value is written as an integer scaled
    // by its decimals: 12.5 with two decimals is 1250, filled to six as 001250. A size of 0 means
    // no filling.
    txt.SetCurMascara("");
    EXPECT_EQ(txt.LFill(12.5, 6, 2), "|001250");
    // 0.004 is not zero, but at two decimals nothing of it remains, so the empty-if-zero flag
    // applies.
    EXPECT_EQ(txt.LFill(0.004, 0, 2, true), "|");
    EXPECT_EQ(txt.LFill(12.345, 0, 2), "|1235");
    EXPECT_EQ(txt.LFill(7.0, 3, 0), "|007");
    // A lone "#" behaves as an empty mask does.
    txt.SetCurMascara("#");
    EXPECT_EQ(txt.LFill(12.5, 6, 2), "|001250");
}

TEST_F(TZOVaTXTClassTest, NonNumericVariantRaises)
{
    try
    {
        txt.VLFill(TVariantSPED{std::string("abc")});
        // FAIL records the failure and returns from the test, so the handler below sees only what
        // VLFill raised. An exception of another type escapes it, and gtest reports that as a
        // failure too.
        FAIL() << "sem exceção";
    }
    catch (const EZOVaTXTClassErro &e)
    {
        EXPECT_STREQ(e.what(), "Parâmetro \"Value\" não possui um valor numérico.");
    }
}

// The numbers never follow the process locale: the SPED file always carries ",".
TEST_F(TZOVaTXTClassTest, IndependentOfProcessLocale)
{
    auto amostra = [&] {
        return txt.LFill(987.5, 0, 3) + txt.DFill(1234.5678, 3) + txt.LFill(1.23456, 0, 5, false, '0', "#0.00000") +
               txt.LFill(EncodeDate(2019, 1, 1));
    };
    std::string antes = amostra();
    // setlocale returns a pointer to storage that later calls may overwrite, so the name is copied
    // before the loop changes the locale.
    const std::string original = std::setlocale(LC_ALL, nullptr);
    int testados = 0;
    for (const char *loc : {"C", "pt_BR.UTF-8", "pt_BR.utf8", "de_DE.UTF-8"})
        if (std::setlocale(LC_ALL, loc))
        {
            SCOPED_TRACE(loc);
            // A locale not installed on the machine makes setlocale return null and is skipped;
            // "C" exists everywhere, so the count reaches at least one.
            ++testados;
            EXPECT_EQ(amostra(), antes);
        }
    // The locale belongs to the whole process, so it is put back for the tests that run after this
    // one. The checks in the loop are EXPECT, which lets a mismatch still reach this line.
    std::setlocale(LC_ALL, original.c_str());
    EXPECT_EQ(antes, "|987,50|1234,568|1,23456|01012019");
    EXPECT_GE(testados, 1);
}

TEST_F(TZOVaTXTClassTest, AddTrimsAndClosesTheLine)
{
    // A blank line is refused with -1 and takes no place in the list, which is why the next Add
    // returns index 0. Trailing blanks and line breaks go before the closing delimiter is added.
    EXPECT_EQ(txt.Add("   "), -1);
    EXPECT_EQ(txt.Add("|0001|1  \r\n"), 0);
    ASSERT_EQ(txt.Conteudo().size(), 1u);
    EXPECT_EQ(txt.Conteudo()[0], "|0001|1|");
}

TEST_F(TZOVaTXTClassTest, LinhasBufferFlushesAndWriteBufferAppends)
{
    txt.SetNomeArquivo(arquivoTemporario("buffer.txt"));
    txt.SetLinhasBuffer(3);
    txt.Add("|A");
    txt.Add("|B");
    EXPECT_FALSE(std::filesystem::exists(txt.NomeArquivo()));
    // The third line reaches the limit, so Add itself writes the buffer and empties the list.
    txt.Add("|C");
    EXPECT_TRUE(txt.Conteudo().empty());
    EXPECT_EQ(*LoadFileToString(txt.NomeArquivo()), "|A|\r\n|B|\r\n|C|\r\n");

    TZOVaTXTClass dois;
    dois.SetNomeArquivo(arquivoTemporario("duas-vezes.txt"));
    dois.Add("X");
    dois.WriteBuffer();
    // An explicit WriteBuffer keeps its lines, unlike the flush made by Add, so a second call
    // appends the same line again.
    dois.WriteBuffer();
    EXPECT_EQ(*LoadFileToString(dois.NomeArquivo()), "X\r\nX\r\n");
    dois.Reset();
    EXPECT_FALSE(std::filesystem::exists(dois.NomeArquivo()));
    dois.Reset(); // no file: only the lines are dropped
    EXPECT_TRUE(dois.Conteudo().empty());
}

// The writers of one generation share one open file: their buffers land in the order written, a writer of
// another file closes the first, and a file that cannot be opened raises the writer's text.
TEST_F(TZOVaTXTClassTest, SharedOutputAppendsInOrderAndClosesOnAnotherName)
{
    const std::string um = arquivoTemporario("saida-um.txt"), outro = arquivoTemporario("saida-outro.txt");
    // Declared before the writers, so it is destroyed after them and the pointer they hold stays
    // valid for their whole life.
    TZOVaSaidaTXT saida;
    TZOVaTXTClass a, b;
    for (TZOVaTXTClass *t : {&a, &b})
    {
        t->SetNomeArquivo(um);
        t->SetDelimitador("|");
        // A buffer of one line sends each Add straight to the shared file, so the order of the
        // calls is the order on disk.
        t->SetLinhasBuffer(1);
        t->SetSaida(&saida);
    }
    a.Add("|0000|A");
    b.Add("|C001|0");
    a.Add("|0990|2");
    EXPECT_TRUE(saida.Aberto());
    // Read while the output is still open: written lines must be visible to other readers without
    // waiting for Fecha.
    EXPECT_EQ(*LoadFileToString(um), "|0000|A|\r\n|C001|0|\r\n|0990|2|\r\n");
    b.SetNomeArquivo(outro);
    b.Add("|9999|1");
    EXPECT_EQ(*LoadFileToString(outro), "|9999|1|\r\n");
    saida.Fecha();
    EXPECT_FALSE(saida.Aberto());
    EXPECT_EQ(*LoadFileToString(um), "|0000|A|\r\n|C001|0|\r\n|0990|2|\r\n");

    // The helper creates only the outer folder, so the folders below "sem-pasta" do not exist and
    // the open must fail.
    b.SetNomeArquivo(arquivoTemporario("sem-pasta") + "/x/y.txt");
    try
    {
        b.Add("|9999|1");
        FAIL();
    }
    catch (const std::system_error &e)
    {
        // std::system_error adds the system's own message to the text, hence a search instead of
        // an equality.
        EXPECT_NE(std::string(e.what()).find("Não foi possível gravar o arquivo " + b.NomeArquivo()),
                  std::string::npos);
    }
}

TEST_F(TZOVaTXTClassTest, MissingFileNameRaises)
{
    txt.Add("|A");
    for (const auto &grava :
         {std::function<void()>([&] { txt.WriteBuffer(); }), std::function<void()>([&] { txt.SaveToFile(); })})
    {
        try
        {
            grava();
            // Unlike FAIL, ADD_FAILURE does not return, so SaveToFile is still tried when
            // WriteBuffer fails to raise.
            ADD_FAILURE() << "sem exceção";
        }
        catch (const EZOVaTXTClassErro &e)
        {
            EXPECT_STREQ(e.what(), "\"NomeArquivo\" não especificado");
        }
        EXPECT_EQ(txt.Conteudo().size(), 1u); // nothing written, the lines stay
    }
    try
    {
        txt.LoadFromFile();
        FAIL();
    }
    catch (const EZOVaTXTClassErro &e)
    {
        EXPECT_STREQ(e.what(), "\"Nome do Arquivo\" não especificado");
    }
}

// ISO-8859-1 without a byte-order mark; "–" has no place there and is written as "-".
TEST_F(TZOVaTXTClassTest, FileIsLatin1WithPlainForms)
{
    txt.SetNomeArquivo(arquivoTemporario("latin1.txt"));
    txt.Add("|ção – “x”…");
    txt.WriteBuffer();
    const std::string bytes = *LoadFileToString(txt.NomeArquivo());
    // Each accented letter is a single byte here. The escape \xE3 ends before "o" only because "o"
    // is not a hex digit; a letter from a to f there would be read as part of it.
    EXPECT_EQ(bytes, std::string("|\xE7\xE3o - \"x\"...|\r\n"));
    // Loading turns the bytes back into UTF-8, but the plain forms remain: the dash, the curly
    // quotes and the ellipsis are not recovered.
    txt.LoadFromFile();
    EXPECT_EQ(txt.Conteudo().back(), "|ção - \"x\"...|");
}

// A text value can never split a field or a line.
TEST_F(TZOVaTXTClassTest, DelimiterAndLineBreaksInTextBecomeBlanks)
{
    // Each of the five characters becomes one blank: "\r\n|" leaves three between B and C100, and
    // the last "|" leaves one that trimming removes. The handler gets one message for the value,
    // not one per character.
    EXPECT_EQ(txt.LFill("A|B\r\n|C100|"), "|A B   C100");
    ASSERT_EQ(erros.size(), 1u);
    EXPECT_NE(erros[0].find("trocados por espaço"), std::string::npos);
}

TEST_F(TZOVaTXTClassTest, CheckReportsFormattedMessage)
{
    txt.Check(true, "nunca");
    // Arguments are passed as text even for %d, and are used in order.
    txt.Check(false, "(0-0000) ENTIDADE: O CNPJ \"%s\" digitado é inválido! %d", {"123", "7"});
    ASSERT_EQ(erros.size(), 1u);
    EXPECT_EQ(erros[0], "(0-0000) ENTIDADE: O CNPJ \"123\" digitado é inválido! 7");
    TZOVaTXTClass semHandler;
    // Without a handler a failed check is dropped silently; it never turns into an exception.
    EXPECT_NO_THROW(semHandler.Check(false, "x"));
}

} // namespace
