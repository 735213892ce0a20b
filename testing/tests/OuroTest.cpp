// OuroTest.cpp - the text comparison names the first difference; a missing or different golden file fails.
#include "testing/Ouro.h"

#include "testing/Arquivos.h"

#include <gtest/gtest.h>
#include <gtest/gtest-spi.h>

#include <filesystem>

namespace fs = std::filesystem;

TEST(PrimeiraDiferenca, NamesLineAndColumnAndShowsBothLines)
{
    struct Caso
    {
        const char *nome;
        std::string esperado, obtido;
        // Parts of the message rather than all of it, so these cases do not depend on its exact
        // layout, which a test below checks once in full.
        std::vector<std::string> trechos; // in the description, in this order
    };
    // Lines and columns count from 1. In the first case "|C100|0|" takes 8 columns, so the
    // differing digit is at column 9; a text that ends early differs at the column after its last
    // character.
    const Caso casos[] = {
        {"one field of a SPED line",
         "|0000|015|\r\n|C100|0|1|\r\n",
         "|0000|015|\r\n|C100|0|2|\r\n",
         {"linha 2, coluna 9:", "esperado: |C100|0|1|\\r\\n", "obtido:   |C100|0|2|\\r\\n"}},
        {"LF where CR LF was expected",
         "A\r\nB",
         "A\nB",
         {"linha 1, coluna 2:", "esperado: A\\r\\n", "obtido:   A\\n"}},
        {"obtained text ends first",
         "ABC",
         "AB",
         {"linha 1, coluna 3:", "esperado: ABC", "obtido:   AB(fim do texto)"}},
        {"obtained text has one line more",
         "A\n",
         "A\nB\n",
         {"linha 2, coluna 1:", "esperado: (fim do texto)", "obtido:   B\\n"}},
        {"empty expected text", "", "x", {"linha 1, coluna 1:", "esperado: (fim do texto)", "obtido:   x"}},
        {"control bytes are escaped",
         std::string("a\x01", 2),
         std::string("a\x02", 2),
         {"linha 1, coluna 2:", "esperado: a\\x01", "obtido:   a\\x02"}},
    };
    for (const Caso &c : casos)
    {
        SCOPED_TRACE(c.nome);
        const std::string d = kivotest::PrimeiraDiferenca(c.esperado, c.obtido);
        // Each search starts where the last match ended, which enforces the order: the place, then
        // the expected line, then the obtained one.
        size_t de = 0;
        for (const std::string &t : c.trechos)
        {
            const size_t p = d.find(t, de);
            // Has to stop here, because the next line would compute a start position from npos.
            ASSERT_NE(p, std::string::npos) << "sem \"" << t << "\" em:\n" << d;
            de = p + t.size();
        }
    }
}

TEST(PrimeiraDiferenca, SameTextsHaveNone)
{
    EXPECT_EQ(kivotest::PrimeiraDiferenca("", ""), "");
    EXPECT_EQ(kivotest::PrimeiraDiferenca("|0000|\r\n|9999|2|\r\n", "|0000|\r\n|9999|2|\r\n"), "");
}

TEST(PrimeiraDiferenca, MarksTheFirstDifferentByte)
{
    // The label "  obtido:   " takes 12 columns and the difference is at column 2, so the caret
    // follows 13 spaces.
    EXPECT_EQ(kivotest::PrimeiraDiferenca("A\r\nBCD\r\n", "A\r\nBXD\r\n"), "linha 2, coluna 2:\n"
                                                                           "  esperado: BCD\\r\\n\n"
                                                                           "  obtido:   BXD\\r\\n\n"
                                                                           "             ^");
    // Accented letters take one column each on screen.
    const std::string d = kivotest::PrimeiraDiferenca("São 1", "São 2");
    // Takes the last line, which holds the caret. "São " is 4 columns but 5 bytes in UTF-8, so
    // counting bytes would put the caret one column too far right.
    EXPECT_EQ(d.substr(d.rfind('\n') + 1), std::string(12 + 4, ' ') + "^") << d;
}

// A one-line XML document differing far from its start: the column is exact and only the surroundings are shown.
TEST(PrimeiraDiferenca, LongLineShowsOnlyTheSurroundings)
{
    // 300 letters, "<vBC>" and "1.0" fill 308 columns; at 309 one text has the second 0 and the
    // other the "<" of the closing tag.
    const std::string antes(300, 'a'), depois(300, 'z');
    const std::string d =
        kivotest::PrimeiraDiferenca(antes + "<vBC>1.00</vBC>" + depois, antes + "<vBC>1.0</vBC>" + depois);
    // rfind with start 0 can match only at the beginning, so this checks that the message starts
    // with the place.
    EXPECT_EQ(d.rfind("linha 1, coluna 309:", 0), 0u) << d;
    EXPECT_NE(d.find("esperado: ...aaaa"), std::string::npos) << d;
    // Each line has over 600 characters, so a message below 400 cannot contain even one of them
    // whole.
    EXPECT_LT(d.size(), 400u) << d;
}

TEST(MesmoTexto, FailureCarriesTheDifference)
{
    EXPECT_TRUE(kivotest::MesmoTexto("<a>1</a>", "<a>1</a>"));
    // The result is kept as a value, so the failing comparison can be examined without failing
    // this test.
    const ::testing::AssertionResult r = kivotest::MesmoTexto("<a>1</a>", "<a>2</a>");
    EXPECT_FALSE(r);
    EXPECT_NE(std::string(r.message()).find("linha 1, coluna 4"), std::string::npos) << r.message();
}

class IgualAoOuroEm : public ::testing::Test
{
protected:
    // Each case works in a folder of its own: the cases run in parallel processes, and the comparison leaves its
    // copy in the working folder.
    kivotest::TPastaTemp trabalho;
    // Taken while the object is built, before SetUp changes the working folder, so TearDown can go
    // back to it.
    fs::path anterior = fs::current_path();
    // The copy the comparison leaves in the working folder for "caso/saida.txt".
    fs::path atual = fs::path(trabalho.Caminho()) / "caso_saida.txt.atual";
    // Holds the golden files, apart from the working folder, so a test can tell the reference from
    // the copy left behind.
    kivotest::TPastaTemp dados;
    void SetUp() override
    {
        fs::current_path(trabalho.Caminho());
        fs::create_directories(dados / "caso");
    }
    // Runs before the members are destroyed, so the process has left the temporary folder when
    // that folder is deleted.
    void TearDown() override { fs::current_path(anterior); }
};

TEST_F(IgualAoOuroEm, MissingGoldenFileFailsAndLeavesTheOutput)
{
    // No golden file was written, so the first run of a new case must fail instead of accepting
    // its own output.
    const ::testing::AssertionResult r = kivotest::IgualAoOuroEm(dados.Caminho(), "caso/saida.txt", "linha\r\n");
    EXPECT_FALSE(r);
    EXPECT_NE(std::string(r.message()).find("arquivo de referência ausente: " + dados / "caso/saida.txt"),
              std::string::npos)
        << r.message();
    EXPECT_NE(std::string(r.message()).find(atual.string()), std::string::npos) << r.message();
    // The copy keeps CR LF as produced, so it can be compared byte for byte with a reference.
    EXPECT_EQ(kivotest::LerArquivo(atual.string()), "linha\r\n");
}

TEST_F(IgualAoOuroEm, DifferentFileFailsNamingTheFirstDifference)
{
    kivotest::GravarArquivo(dados / "caso/saida.txt", "|0000|\r\n|C100|1|\r\n");
    const ::testing::AssertionResult r =
        kivotest::IgualAoOuroEm(dados.Caminho(), "caso/saida.txt", "|0000|\r\n|C100|2|\r\n");
    EXPECT_FALSE(r);
    EXPECT_NE(std::string(r.message()).find("linha 2, coluna 7"), std::string::npos) << r.message();
    EXPECT_EQ(kivotest::LerArquivo(atual.string()), "|0000|\r\n|C100|2|\r\n");
}

TEST_F(IgualAoOuroEm, SameBytesPassAndRemoveAStaleOutput)
{
    kivotest::GravarArquivo(dados / "caso/saida.txt", "igual\r\n");
    // Plants the copy of an earlier failure; a comparison that passes must delete it, or it would
    // look like a current one.
    kivotest::GravarArquivo(atual.string(), "de uma falha anterior");
    EXPECT_TRUE(kivotest::IgualAoOuroEm(dados.Caminho(), "caso/saida.txt", "igual\r\n"));
    EXPECT_FALSE(fs::exists(atual));
    // A prefix of the golden file is not the golden file.
    EXPECT_FALSE(kivotest::IgualAoOuroEm(dados.Caminho(), "caso/saida.txt", "igual"));
}

// The short form reads the test program's own data folder.
TEST(IgualAoOuro, ReadsTheDataFolderOfTheTestProgram)
{
    EXPECT_TRUE(kivotest::IgualAoOuro("ouro/tres-linhas.txt", "|0000|015|\r\n|C100|0|1|\r\n|9999|3|\r\n"));
    // "|0000|015|" takes 10 columns, so the CR of the file meets the LF of the text at column 11.
    // The macro catches the expected failure.
    EXPECT_NONFATAL_FAILURE(EXPECT_TRUE(kivotest::IgualAoOuro("ouro/tres-linhas.txt", "|0000|015|\n")),
                            "linha 1, coluna 11");
    // This test has no working folder of its own, so the copy left by the failed comparison must
    // be removed by hand.
    std::filesystem::remove(std::filesystem::current_path() / "ouro_tres-linhas.txt.atual");
}
