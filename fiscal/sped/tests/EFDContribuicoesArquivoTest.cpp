// The EFD-Contribuições file component: start checks, block chain, counts and the file left on disk.
#include "EFDContribuicoesFixture.h"

#include <fstream>

#include "testing/Arquivos.h"
#include "testing/Ouro.h"

using namespace ZOVaEPC;

namespace EFDContribuicoesTeste
{
namespace
{

using EFDContribuicoesArquivo = EFDContribuicoesFixture;

TEST_F(EFDContribuicoesArquivo, StartWithoutDatesOrNameRaises)
{
    // Each case leaves out exactly one of the three things a start demands. These omissions raise,
    // while a period that is merely odd, as in the tests below, is reported and the file still
    // written.
    struct Caso
    {
        const char *Nome;
        bool ComInicio, ComFim;
        const char *Arquivo, *Mensagem;
    } casos[] = {
        {"sem data inicial", false, true, "x.txt", "Informe a data inicial das informações contidas no arquivo!"},
        {"sem data final", true, false, "x.txt", "Informe a data final das informações contidas no arquivo!"},
        {"nome em branco", true, true, "   ", "Caminho ou nome do arquivo não informado!"},
    };
    for (const Caso &c : casos)
    {
        SCOPED_TRACE(c.Nome);
        // A component of its own, not the one of the fixture, so that only the values set here
        // count.
        TZOVaSPEDPisCofins s;
        s.SetPath(Pasta.string());
        // A name made of spaces is treated like no name.
        s.SetArquivo(c.Arquivo);
        // A default TDateTime stands for a date that was not given.
        s.SetDT_INI(c.ComInicio ? EncodeDate(2019, 6, 1) : TDateTime());
        s.SetDT_FIN(c.ComFim ? EncodeDate(2019, 6, 30) : TDateTime());
        try
        {
            s.IniciaGeracao();
            ADD_FAILURE() << "sem exceção";
        }
        catch (const std::runtime_error &e)
        {
            EXPECT_STREQ(e.what(), c.Mensagem);
        }
        // The component counts as started only once these checks are passed.
        EXPECT_FALSE(s.Inicializado());
    }
}

TEST_F(EFDContribuicoesArquivo, BlockBeforeStartRaises)
{
    Periodo(2019, 6);
    // The unary plus turns each lambda into a plain function pointer. Two lambdas have two
    // different types, and the list could not be deduced without it. Block 0 and block D stand for
    // the first block and one from the middle of the chain.
    for (auto escreve :
         {+[](TZOVaSPEDPisCofins &s) { s.WriteBloco_0(); }, +[](TZOVaSPEDPisCofins &s) { s.WriteBloco_D(); }})
        try
        {
            escreve(Sped);
            ADD_FAILURE() << "sem exceção";
        }
        catch (const std::runtime_error &e)
        {
            EXPECT_STREQ(e.what(), "Métodos \"IniciaGeracao\" não foi executado");
        }
}

TEST_F(EFDContribuicoesArquivo, EndAfterTodayIsReportedAndTheFileWritten)
{
    // Replaces the clock so that the result does not depend on the day of the run. The fraction
    // 0.75 makes it 18:00 of 15 June; the end of the period, 30 June, is later, and the text shows
    // only the date.
    Sped.SetDataAtual([] { return TDateTime(EncodeDate(2019, 6, 15).value() + 0.75); });
    Periodo(2019, 6);
    auto linhas = Grava();
    EXPECT_TRUE(
        Reportado("CHECAGEM INICIAL: A data final \"30/06/2019\" não pode ser superior a data atual \"15/06/2019\"!"));
    // The streamed front() is evaluated only when the expectation fails, that is, when the list
    // has an element.
    EXPECT_TRUE(Falhas().empty()) << Falhas().front();
}

TEST_F(EFDContribuicoesArquivo, PeriodOffTheMonthIsReported)
{
    // The 15th is not the first day and the 30th is not the last day of January, so both texts are
    // expected. The dates are in order, so the third check stays silent.
    Sped.SetDT_INI(EncodeDate(2020, 1, 15));
    Sped.SetDT_FIN(EncodeDate(2020, 1, 30));
    Grava();
    EXPECT_TRUE(Reportado("CHECAGEM INICIAL: A data inicial deve corresponder ao primeiro dia do mês informado!"));
    EXPECT_TRUE(Reportado("CHECAGEM INICIAL: A data final deve corresponder ao último dia do mês informado!"));
    EXPECT_FALSE(Reportado("A data final deve se maior"));
    EXPECT_TRUE(std::filesystem::exists(NomeFinal()));
}

// The file of a company that filled only 0000 in June 2019: every block present, block I between F and M.
TEST_F(EFDContribuicoesArquivo, OnlyHeaderFileMatchesGolden)
{
    Periodo(2019, 6);
    Sped.Bloco_0().Registro0001New().fIND_MOV = imSemDados;
    Sped.Bloco_1().Registro1001New().fIND_MOV = imSemDados;
    Sped.SaveFileTXT();
    EXPECT_TRUE(kivotest::IgualAoOuro("efd-contribuicoes/somente-0000-2019-06.txt", kivotest::LerArquivo(NomeFinal())));
    EXPECT_TRUE(Falhas().empty()) << Falhas().front();
    // No file with the suffix ".tmp" may remain beside the finished one.
    EXPECT_FALSE(std::filesystem::exists(NomeFinal() + ".tmp"));
}

TEST_F(EFDContribuicoesArquivo, BeforeBlockIExistedTheFileHasNone)
{
    Periodo(2013, 6, vlVersao202);
    Sped.Bloco_0().Registro0001New().fIND_MOV = imSemDados;
    auto linhas = Grava();
    EXPECT_EQ(linhas.size(), 41u);
    EXPECT_TRUE(ComCodigo(linhas, "I001").empty());
    // The last line counts the whole file, itself included.
    EXPECT_EQ(linhas.back(), "|9999|41|");
    EXPECT_EQ(ComCodigo(linhas, "9990"), std::vector<std::string>{"|9990|24|"});
    const auto erros = Falhas();
    EXPECT_TRUE(erros.empty()) << erros.front();
}

TEST_F(EFDContribuicoesArquivo, BlockIKeepsItsPlaceWhenLaterBlocksAreWrittenFirst)
{
    Periodo(2019, 6);
    Sped.IniciaGeracao();
    // Block 1 is asked for before the others; the blocks that precede it must still come out ahead
    // of it.
    Sped.WriteBloco_1();
    auto linhas = Grava();
    std::string ordem;
    // Collects the block letter of each opening line: in "|A001|" the characters from 2 to 4 are
    // "001" and the letter is at 1. The length test comes first because compare raises when the
    // position is beyond the end.
    for (const auto &l : linhas)
        if (l.size() > 5 && l.compare(2, 3, "001") == 0)
            ordem += l[1];
    EXPECT_EQ(ordem, "0ACDFIMP19");
    EXPECT_TRUE(Falhas().empty()) << Falhas().front();
}

TEST_F(EFDContribuicoesArquivo, CheckerRejectsAFileWithoutBlockI)
{
    Periodo(2019, 6);
    auto linhas = Grava();
    // The unchanged file must pass first; otherwise the rejections below would prove nothing.
    ASSERT_TRUE(Verifica(linhas).empty());
    std::vector<std::string> sem;
    for (const auto &l : linhas)
        if (l.rfind("|I", 0) != 0 && l.find("|9900|I") != 0)
            sem.push_back(l);
    // Four lines go: I001, I990 and the two 9900 lines that count them. The totals in 9990 and
    // 9999 are left as they were.
    ASSERT_EQ(sem.size(), linhas.size() - 4);
    EXPECT_FALSE(Verifica(sem).empty());
    std::vector<std::string> alterado = linhas;
    // The third line from the end, just before 9990 and 9999, now announces two 9999 registers,
    // while a file ends in one.
    alterado[alterado.size() - 3] = "|9900|9999|2|";
    EXPECT_FALSE(Verifica(alterado).empty());
}

// A generation that fails leaves the previous file under the final name as it was, and no temporary one.
TEST_F(EFDContribuicoesArquivo, FailedGenerationLeavesThePreviousFile)
{
    Periodo(2019, 6);
    {
        // The unnamed stream is destroyed at the end of the statement, which writes and closes the
        // file before the generation begins.
        std::ofstream(NomeFinal()) << "arquivo anterior";
    }
    Sped.Bloco_C().RegistroC001New().fIND_MOV = imComDados; // data announced, no establishment
    EXPECT_THROW(Sped.SaveFileTXT(), std::out_of_range);
    // The substitute text "nenhum" tells a file that has disappeared from one with other contents
    // when the comparison fails.
    EXPECT_EQ(LoadFileToString(NomeFinal()).value_or("nenhum"), "arquivo anterior");
    EXPECT_FALSE(std::filesystem::exists(NomeFinal() + ".tmp"));
    // The failure also takes back the started state.
    EXPECT_FALSE(Sped.Inicializado());
}

TEST_F(EFDContribuicoesArquivo, SecondStartDoesNothing)
{
    Periodo(2019, 6);
    Sped.IniciaGeracao();
    Sped.WriteBloco_0();
    const size_t erros = Erros.size();
    Sped.IniciaGeracao();
    EXPECT_EQ(Erros.size(), erros);
    // Block 0 stays marked as written after the second start. If the mark were lost, the block
    // would be written again and the file would have two 0000 lines.
    EXPECT_TRUE(Sped.Bloco_0().Gravado());
    auto linhas = Grava();
    EXPECT_EQ(ComCodigo(linhas, "0000").size(), 1u);
}

TEST_F(EFDContribuicoesArquivo, PathAndFileName)
{
    // On Windows the preferred separator is a wchar_t, hence the conversion to char.
    const char sep = char(std::filesystem::path::preferred_separator);
    TZOVaSPEDPisCofins s;
    s.SetPath("  /tmp/saida ");
    // Surrounding spaces are removed and the separator is added at the end.
    EXPECT_EQ(s.Path(), std::string("/tmp/saida") + sep);
    // A name that carries a directory is split: the directory replaces the path set before, and
    // only the last part stays as the name.
    s.SetArquivo("/var/tmp/efd.txt");
    EXPECT_EQ(s.Arquivo(), "efd.txt");
    EXPECT_EQ(s.Path(), std::string("/var/tmp") + sep);
    s.SetPath("");
    // An empty path stays empty. A separator added to it would point to the root directory.
    EXPECT_EQ(s.Path(), "");
}

// CPRB data without an establishment under it: the block is written all the same and the fault told.
TEST_F(EFDContribuicoesArquivo, FilledBlockPWithout0145IsWrittenAndReported)
{
    Periodo(2019, 6);
    TBloco_P &p = Sped.Bloco_P();
    p.RegistroP001New().fIND_MOV = imComDados;
    // The establishment must exist before the P100 is created under it.
    p.RegistroP010New().fCNPJ = "11222333000181";
    TRegistroP100 &c = p.RegistroP100New();
    c.fDT_INI = EncodeDate(2019, 6, 1);
    c.fDT_FIM = EncodeDate(2019, 6, 30);
    c.fVL_REC_TOT_EST = Currency(1000);
    c.fALIQ_CONT = Currency::fromText("2.5");
    auto linhas = Grava();
    EXPECT_TRUE(Reportado("0145"));
    EXPECT_EQ(ComCodigo(linhas, "P001"), std::vector<std::string>{"|P001|0|"});
    EXPECT_EQ(ComCodigo(linhas, "P010"), std::vector<std::string>{"|P010|11222333000181|"});
    // Unset amounts come out as "0,00" and the rate with four decimals, while unset texts leave
    // their field empty.
    EXPECT_EQ(ComCodigo(linhas, "P100"),
              std::vector<std::string>{"|P100|01062019|30062019|1000,00||0,00|0,00|0,00|2,5000|0,00|||"});
    // P001, P010, P100 and P990 itself.
    EXPECT_EQ(ComCodigo(linhas, "P990"), std::vector<std::string>{"|P990|4|"});
    EXPECT_TRUE(Falhas().empty()) << Falhas().front();
}

TEST_F(EFDContribuicoesArquivo, UnfilledBlockPIsTwoLines)
{
    Periodo(2019, 6);
    auto linhas = Grava();
    EXPECT_EQ(ComCodigo(linhas, "P001"), std::vector<std::string>{"|P001|1|"});
    EXPECT_EQ(ComCodigo(linhas, "P990"), std::vector<std::string>{"|P990|2|"});
    // The report about 0145 belongs to a block P with data, so an untouched block must not cause
    // it.
    EXPECT_FALSE(Reportado("0145"));
}

TEST_F(EFDContribuicoesArquivo, OneDayPeriodPassesTheOrderCheck)
{
    // Start and end are equal, which the order check accepts. The report about the last day of the
    // month shows that the checks did run.
    Sped.SetDT_INI(EncodeDate(2020, 1, 1));
    Sped.SetDT_FIN(EncodeDate(2020, 1, 1));
    Sped.IniciaGeracao();
    EXPECT_FALSE(Reportado("A data final deve se maior que a data inicial"));
    EXPECT_TRUE(Reportado("CHECAGEM INICIAL: A data final deve corresponder ao último dia do mês informado!"));
    // The dates are now reversed, but the component has already started, and the start made inside
    // SaveFileTXT does not repeat the checks.
    Sped.SetDT_FIN(EncodeDate(2019, 12, 31));
    Sped.SaveFileTXT();
    EXPECT_FALSE(Reportado("A data final deve se maior que a data inicial")) << "a segunda partida não checa";
    // The same reversed dates in a new component are reported, which shows that the silence above
    // came from the earlier start. It writes to the shared Erros list so that Reportado can search
    // it.
    TZOVaSPEDPisCofins s;
    s.SetOnError([this](const std::string &m) { Erros.push_back(m); });
    s.SetPath(Pasta.string());
    s.SetArquivo("outro.txt");
    s.SetDataAtual([] { return EncodeDate(2030, 1, 1); });
    s.SetDT_INI(EncodeDate(2020, 1, 1));
    s.SetDT_FIN(EncodeDate(2019, 12, 31));
    s.IniciaGeracao();
    EXPECT_TRUE(Reportado("CHECAGEM INICIAL: A data final deve se maior que a data inicial!"));
}

TEST_F(EFDContribuicoesArquivo, ClosingRegistersCountTheirBlocksLines)
{
    Periodo(2019, 6);
    Sped.Bloco_F().RegistroF001New().fIND_MOV = imComDados;
    Sped.Bloco_F().RegistroF010New().fCNPJ = "11222333000181";
    Sped.Bloco_F().RegistroF100New();
    Sped.IniciaGeracao();
    // Writing block 1 brings the blocks before it along, so their closing counts can be read
    // already.
    Sped.WriteBloco_1();
    // The counts are copied before Grava because they are back at zero once the file is finished,
    // as the last expectation shows for block F.
    const std::pair<char, int> contagens[] = {
        {'0', Sped.Bloco_0().Registro0990().fQTD_LIN_0}, {'A', Sped.Bloco_A().RegistroA990().fQTD_LIN_A},
        {'C', Sped.Bloco_C().RegistroC990().fQTD_LIN_C}, {'D', Sped.Bloco_D().RegistroD990().fQTD_LIN_D},
        {'F', Sped.Bloco_F().RegistroF990().fQTD_LIN_F}, {'I', Sped.Bloco_I().RegistroI990().fQTD_LIN_I},
        {'M', Sped.Bloco_M().RegistroM990().fQTD_LIN_M}, {'P', Sped.Bloco_P().RegistroP990().fQTD_LIN_P},
        {'1', Sped.Bloco_1().Registro1990().fQTD_LIN_1}};
    auto linhas = Grava();
    for (const auto &c : contagens)
    {
        SCOPED_TRACE(c.first);
        int n = 0;
        // The comparison adds 1 for each line whose second character is the block's letter, so
        // opening and closing lines are counted too.
        for (const auto &l : linhas)
            n += l.size() > 1 && l[1] == c.first;
        EXPECT_EQ(c.second, n);
        EXPECT_EQ(ComCodigo(linhas, std::string(1, c.first) + "990"),
                  std::vector<std::string>{"|" + std::string(1, c.first) + "990|" + std::to_string(n) + "|"});
    }
    EXPECT_EQ(Sped.Bloco_F().RegistroF990().fQTD_LIN_F, 0) << "o arquivo seguinte conta do zero";
}

TEST_F(EFDContribuicoesArquivo, DefaultsAndSettingsReachTheBlocks)
{
    TZOVaSPEDPisCofins s;
    EXPECT_EQ(s.LinhasBuffer(), 1000);
    EXPECT_EQ(s.Delimitador(), "|");
    EXPECT_EQ(s.CurMascara(), "#0.00");
    EXPECT_TRUE(s.TrimString());
    EXPECT_FALSE(s.Inicializado());
    // Only blocks 0 and 9 open with data by default. The others start without, which is why a
    // block nobody fills comes out as two lines.
    EXPECT_EQ(s.Bloco_0().Registro0001().fIND_MOV, imComDados);
    EXPECT_EQ(s.Bloco_9().Registro9001().fIND_MOV, imComDados);
    // The openings have different types; the pointer to their common base lets one loop check all
    // eight.
    const std::pair<const char *, TOpenBlocos *> abertos[] = {
        {"A001", &s.Bloco_A().Abertura()}, {"C001", &s.Bloco_C().Abertura()}, {"D001", &s.Bloco_D().Abertura()},
        {"F001", &s.Bloco_F().Abertura()}, {"I001", &s.Bloco_I().Abertura()}, {"M001", &s.Bloco_M().Abertura()},
        {"P001", &s.Bloco_P().Abertura()}, {"1001", &s.Bloco_1().Abertura()}};
    for (const auto &a : abertos)
        EXPECT_EQ(a.second->fIND_MOV, imSemDados) << a.first;
    s.SetLinhasBuffer(-5);
    // A negative buffer size becomes zero.
    EXPECT_EQ(s.LinhasBuffer(), 0);
    s.SetDT_INI(EncodeDate(2019, 6, 1));
    s.SetDT_FIN(EncodeDate(2019, 6, 30));
    // The period given to the component is handed on at once, before any start, both to register
    // 0000 and to the blocks.
    EXPECT_EQ(s.Bloco_0().Registro0000().fDT_INI, EncodeDate(2019, 6, 1));
    EXPECT_EQ(s.Bloco_0().Registro0000().fDT_FIN, EncodeDate(2019, 6, 30));
    EXPECT_EQ(s.Bloco_M().DT_INI(), EncodeDate(2019, 6, 1));

    Periodo(2019, 6);
    Sped.SetDelimitador(";");
    auto linhas = Grava();
    // ComCodigo finds nothing because the lines no longer use the "|"; the loop below therefore
    // compares the whole line.
    EXPECT_EQ(ComCodigo(linhas, "M001"), std::vector<std::string>{});
    bool achou = false;
    for (const auto &l : linhas)
        achou = achou || l == ";M001;1;";
    EXPECT_TRUE(achou) << "o delimitador chega a todos os blocos";
}

} // namespace
} // namespace EFDContribuicoesTeste
