// ZOVaSPEDFiscalTest.cpp - the EFD ICMS/IPI file: block chain, date gates, counts, passes and events, checked
// against golden files and by the structural checker written from the Guia Prático.
#include "fiscal/sped/efd-icms-ipi/ZOVaSPEDFiscal.h"

#include <filesystem>
#include <functional>
#include <map>
#include <fstream>
#include <stdexcept>

#include <gtest/gtest.h>

#include "fiscal/sped/efd-icms-ipi/ZOVaEFDGuiaPratico.h"
#include "testing/Ouro.h"

using namespace efd_icms;

namespace
{

// This one 44-digit key serves several tests, so expected lines and positions are built around the
// constant and not typed again. It contains 11222333000181, the CNPJ that inicia puts in register
// 0000; if either changes, the documents and the declared company no longer belong together.
const std::string kChave = "35190111222333000181550010000001231000001230";

// Splits on CRLF pairs only, and text after the last pair is dropped. "A\r\nB\r\n" gives two
// lines, with de going 0, 3, 6, while a bare LF stays inside its line and a last line without CRLF
// vanishes. Empty input gives an empty vector, which is what a missing file turns into through
// lerArquivo.
std::vector<std::string> linhasDe(const std::string &bytes)
{
    std::vector<std::string> l;
    size_t de = 0;
    for (size_t p; (p = bytes.find("\r\n", de)) != std::string::npos; de = p + 2)
        l.push_back(bytes.substr(de, p - de));
    return l;
}

// Every line opens and closes with a bar, so n bars hold n - 1 values, the register code among
// them; taking off 2 leaves the fields after the code. "|0001|1|" has three bars and gives 1. The
// subtraction is unsigned, so a line with fewer than two bars gives a huge number, which matches
// no expected count.
size_t camposDe(const std::string &linha)
{
    return size_t(std::count(linha.begin(), linha.end(), '|')) - 2; // after the code
}

class TZOVaSPEDFiscalTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // The process id and the test name are both in the path, so test processes running side by
        // side do not meet in one directory. What an earlier run left under the same name is
        // removed first, otherwise the tests that expect no SPED.txt could find an old one.
        pasta =
            std::filesystem::temp_directory_path() / ("kivo_sped_" + std::to_string(::getpid()) + "_" +
                                                      ::testing::UnitTest::GetInstance()->current_test_info()->name());
        std::filesystem::remove_all(pasta);
        std::filesystem::create_directories(pasta);
        sped = std::make_unique<TZOVaSPEDFiscal>();
        // The handler holds the fixture's this pointer; the component is a member of the fixture,
        // so it cannot outlive the vector it fills. A test that replaces sped with a bare
        // make_unique has no handler any more, and erros then stays as it was.
        sped->SetOnError([this](const std::string &m) { erros.push_back(m); });
    }
    // Runs while sped still exists, since members are destroyed only after TearDown. The directory
    // goes with all it holds, so nothing written by a test can be read by the next one.
    void TearDown() override { std::filesystem::remove_all(pasta); }
    // A new file component whose errors are collected from none.
    void novo()
    {
        // The old messages are dropped together with the old component, so in a table-driven loop
        // erros holds the messages of the current case only. The period, path and register 0000
        // are gone too, so inicia has to be called again before a file can be written.
        erros.clear();
        sped = std::make_unique<TZOVaSPEDFiscal>();
        sped->SetOnError([this](const std::string &m) { erros.push_back(m); });
    }

    // The window's setting-up: period, file, and the taxpayer of register 0000.
    void inicia(int ano, int mes, TZOVaCodVer versao = vlVersao112)
    {
        // The period is always a whole calendar month: February 2019 gives 01/02 to 28/02 through
        // DaysInMonth. First and last day matter because the start checks report any other date
        // through OnError. The layout version is a separate argument and is not derived from the
        // period, so tests can vary one and hold the other.
        sped->SetDT_INI(EncodeDate(ano, mes, 1));
        sped->SetDT_FIN(EncodeDate(ano, mes, DaysInMonth(ano, mes)));
        sped->SetPath(pasta.string());
        sped->SetArquivo("SPED.txt");
        auto &r = sped->Bloco_0().Registro0000New();
        r.fCOD_VER = versao;
        r.fCOD_FIN = raOriginal;
        r.fNOME = "EMPRESA TESTE";
        r.fCNPJ = "11222333000181";
        r.fUF = "SP";
        // "ISENTO" is accepted as a state registration, whereas an empty one is reported. The
        // other values here also pass the checks of block 0, which lets a test that expects exact
        // messages count only those it provokes itself.
        r.fIE = "ISENTO";
        r.fCOD_MUN = 3550308;
        r.fIND_PERFIL = pfPerfilA;
        r.fIND_ATIV = atOutros;
        // Block 0 starts as "without data", written "|0001|1|". A test that adds registers to it
        // calls Registro0001New again, or changes the existing register, and sets imComDados; the
        // last value set is the one written.
        sped->Bloco_0().Registro0001New().fIND_MOV = imSemDados;
    }
    std::string gera()
    {
        // SaveFileTXT completes whatever is still to be written: it starts a generation if none is
        // open and adds the blocks not yet written. Afterwards the registers and their counts are
        // dropped, so a test reads counts or lists before calling gera, and references to
        // registers must not be used after it.
        sped->SaveFileTXT();
        return lerArquivo();
    }
    // A file that does not exist is read as empty text, not as an error, so it shows up as zero
    // lines or a failed search in the test that called.
    std::string lerArquivo() const { return LoadFileToString((pasta / "SPED.txt").string()).value_or(""); }
    void confere(const std::string &bytes)
    {
        auto faltas = VerificaArquivoSPED(bytes, LayoutGuiaEFDICMSIPI());
        // Each fault becomes its own non-fatal failure, so one run lists all that the checker
        // found, and the assertions after confere still run.
        for (const auto &f : faltas)
            ADD_FAILURE() << f;
    }

    // The program-shaped file: what the SPED window fills for one month.
    void preencheComoPrograma()
    {
        // The registers refer to each other by code: participant "C1" in C100 and 1600, item "1"
        // in C170, C197 and H010, nature "5102" in C170, observation "1" in C195. Block 0 must
        // declare every one of them. Another test demands that this file raise no message at all,
        // and the golden copy fixes its bytes, so a change here reaches both.
        inicia(2019, 1);
        auto &b0 = sped->Bloco_0();
        b0.Registro0001New().fIND_MOV = imComDados;
        auto &r5 = b0.Registro0005New();
        r5.fFANTASIA = "LOJA TESTE";
        r5.fCEP = "01310100";
        r5.fENDERECO = "AV PAULISTA";
        r5.fNUM = "1000";
        r5.fBAIRRO = "BELA VISTA";
        r5.fFONE = "1133334444";
        auto &r100 = b0.Registro0100New();
        r100.fNOME = "CONTADOR TESTE";
        // This CPF passes the check-digit test; the cases that need a bad one change only its last
        // digit, 11144477735 to 11144477736. The CNPJs of this month are used the same way.
        r100.fCPF = "11144477735";
        r100.fCRC = "1SP123456";
        r100.fCEP = "01310100";
        r100.fENDERECO = "RUA A";
        r100.fNUM = "1";
        r100.fBAIRRO = "CENTRO";
        r100.fEMAIL = "contador@exemplo.com.br";
        r100.fCOD_MUN = 3550308;
        auto &p = b0.Registro0150New();
        p.fCOD_PART = "C1";
        // The dash here and the accented letters of the item below are not ASCII, so the byte
        // comparison with the golden file also fixes how such characters are encoded in the
        // output.
        p.fNOME = "CLIENTE – UM";
        p.fCOD_PAIS = "01058";
        p.fCNPJ = "11444777000161";
        p.fCOD_MUN = 3304557;
        p.fENDERECO = "RUA B";
        p.fNUM = "2";
        p.fBAIRRO = "CENTRO";
        auto &u = b0.Registro0190New();
        u.fUNID = "UN";
        u.fDESCR = "UNIDADE";
        auto &i = b0.Registro0200New();
        i.fCOD_ITEM = "1";
        i.fDESCR_ITEM = "RAÇÃO CÃES 15KG";
        i.fCOD_BARRA = "7891234567895";
        i.fUNID_INV = "UN";
        i.fTIPO_ITEM = tiMercadoriaRevenda;
        i.fCOD_NCM = "23091000";
        i.fCOD_GEN = "23";
        i.fALIQ_ICMS = 18.0;
        i.fCEST = "1700100";
        auto &n = b0.Registro0400New();
        n.fCOD_NAT = "5102";
        n.fDESCR_NAT = "VENDA DE MERCADORIA";
        auto &o = b0.Registro0460New();
        o.fCOD_OBS = "1";
        o.fTXT = "OBSERVACAO";

        auto &c = sped->Bloco_C();
        c.RegistroC001New().fIND_MOV = imComDados;
        auto &d = c.RegistroC100New();
        d.fIND_OPER = tpSaidaPrestacao;
        d.fIND_EMIT = edEmissaoPropria;
        d.fCOD_PART = "C1";
        d.fCOD_MOD = "55";
        d.fCOD_SIT = sdRegular;
        d.fSER = "1";
        d.fNUM_DOC = "123";
        d.fCHV_NFE = kChave;
        d.fDT_DOC = EncodeDate(2019, 1, 10);
        d.fDT_E_S = EncodeDate(2019, 1, 10);
        // fromText takes a decimal point whatever the file uses: "150.00" here is written as
        // "150,00". Building money from text also keeps binary fractions out of the amounts.
        d.fVL_DOC = Currency::fromText("150.00");
        d.fIND_PGTO = tpVista;
        d.fVL_MERC = Currency::fromText("150.00");
        d.fIND_FRT = tfSemCobrancaFrete;
        d.fVL_BC_ICMS = Currency::fromText("150.00");
        d.fVL_ICMS = Currency::fromText("27.00");
        // No parent is passed: a New function attaches the register to the parent created last,
        // here the C100 above. The order of these calls is therefore the structure of the file,
        // and a C170 asked for with no C100 present throws.
        auto &it = c.RegistroC170New();
        it.fNUM_ITEM = "1";
        it.fCOD_ITEM = "1";
        it.fQTD = 2;
        it.fUNID = "UN";
        it.fVL_ITEM = Currency::fromText("150.00");
        it.fCST_ICMS = "000";
        it.fCFOP = "5102";
        it.fCOD_NAT = "5102";
        it.fVL_BC_ICMS = Currency::fromText("150.00");
        it.fALIQ_ICMS = Currency(18);
        // 18% of 150,00 is 27,00, and the same 27,00 returns in C100, C190, C197, the debit totals
        // of E110 and the amount due in E116. Nothing here computes it, so a change of base or
        // rate has to be carried through all of them by hand.
        it.fVL_ICMS = Currency::fromText("27.00");
        it.fIND_APUR = iaNenhum;
        auto &a = c.RegistroC190New();
        a.fCST_ICMS = "000";
        a.fCFOP = "5102";
        a.fALIQ_ICMS = Currency(18);
        a.fVL_OPR = Currency::fromText("150.00");
        a.fVL_BC_ICMS = Currency::fromText("150.00");
        a.fVL_ICMS = Currency::fromText("27.00");
        auto &ob = c.RegistroC195New();
        ob.fCOD_OBS = "1";
        ob.fTXT_COMPL = "OBSERVACAO";
        auto &aj = c.RegistroC197New();
        aj.fCOD_AJ = "SP10090718";
        aj.fCOD_ITEM = "1";
        aj.fVL_BC_ICMS = Currency::fromText("150.00");
        aj.fALIQ_ICMS = Currency(18);
        aj.fVL_ICMS = Currency::fromText("27.00");

        auto &e = sped->Bloco_E();
        e.RegistroE001New().fIND_MOV = imComDados;
        // The assessment period repeats the month given to inicia. E110 and E116 hang on this
        // E100, so it must be created before them.
        auto &e100 = e.RegistroE100New();
        e100.fDT_INI = EncodeDate(2019, 1, 1);
        e100.fDT_FIN = EncodeDate(2019, 1, 31);
        auto &e110 = e.RegistroE110New();
        e110.fVL_TOT_DEBITOS = Currency(27);
        e110.fVL_SLD_APURADO = Currency(27);
        e110.fVL_ICMS_RECOLHER = Currency(27);
        auto &e116 = e.RegistroE116New();
        e116.fCOD_OR = "000";
        e116.fVL_OR = Currency(27);
        e116.fDT_VCTO = EncodeDate(2019, 2, 20);
        e116.fCOD_REC = "046-2";
        e116.fMES_REF = "012019";

        auto &h = sped->Bloco_H();
        h.RegistroH001New().fIND_MOV = imComDados;
        auto &h5 = h.RegistroH005New();
        h5.fDT_INV = EncodeDate(2018, 12, 31);
        // The inventory total agrees with its one item: 4 units at 75 are 300, the value of both
        // H005 and H010. Its date, 31 December 2018, lies before the month of the file and is
        // accepted.
        h5.fVL_INV = Currency(300);
        h5.fMOT_INV = miFinalPeriodo;
        auto &h10 = h.RegistroH010New();
        h10.fCOD_ITEM = "1";
        h10.fUNID = "UN";
        h10.fQTD = 4;
        h10.fVL_UNIT = 75;
        h10.fVL_ITEM = Currency(300);
        h10.fIND_PROP = piInformante;
        h10.fVL_ITEM_IR = 300;

        auto &b1 = sped->Bloco_1();
        b1.Registro1001New().fIND_MOV = imComDados;
        auto &r1010 = b1.Registro1010New();
        // The loop goes over pointers to the members, so "N" is stored in the register itself and
        // not in copies. Twelve answers are "N" and IND_CART alone is "S", matching the 1600 that
        // follows. That makes thirteen values set, while layout "013" writes twelve of them.
        for (auto *s : {&r1010.fIND_EXP, &r1010.fIND_CCRF, &r1010.fIND_COMB, &r1010.fIND_USINA, &r1010.fIND_VA,
                        &r1010.fIND_EE, &r1010.fIND_FORM, &r1010.fIND_AER, &r1010.fIND_GIAF1, &r1010.fIND_GIAF3,
                        &r1010.fIND_GIAF4, &r1010.fIND_REST_RESSARC_COMPL_ICMS})
            *s = "N";
        r1010.fIND_CART = "S";
        auto &r1600 = b1.Registro1600New();
        r1600.fCOD_PART = "C1";
        r1600.fTOT_CREDITO = Currency(100);
        r1600.fTOT_DEBITO = Currency(50);
    }

    std::filesystem::path pasta;
    // Many tests replace this component inside a loop, one per case, so that no register, setting
    // or count of the case before is carried over. References to blocks or registers taken from
    // the old component die with it.
    std::unique_ptr<TZOVaSPEDFiscal> sped;
    // Messages in the order they arrived. Some tests compare the whole vector, so both an
    // additional message and a different order make them fail.
    std::vector<std::string> erros;
};

// Line counts of a file with only 0000 and 0001: the date gates of blocks B (2019) and K (2016).
TEST_F(TZOVaSPEDFiscalTest, EmptyFileCountsFollowTheDateGates)
{
    // The 45 lines of 2019: three of block 0, two for each of B, C, D, E, G, H, K and 1, which
    // makes 19; then 9001, one 9900 per register code, 9990 and 9999. The codes are those 19 plus
    // 9001, 9900, 9990 and 9999, so 23 lines of 9900, and 19 + 1 + 23 + 2 = 45.
    struct Caso
    {
        const char *nome;
        int ano, mes;
        TZOVaCodVer versao;
        size_t linhas;
        bool temB, temK;
    };
    // A block outside its dates takes four lines with it: its opening, its closing and the 9900
    // line of each. That gives 45, then 41 without B, then 37 without B and K.
    const Caso casos[] = {
        {"2019-01, layout 013", 2019, 1, vlVersao112, 45, true, true},
        {"2018-12, layout 012", 2018, 12, vlVersao111, 41, false, true},
        {"2015-06, layout 009", 2015, 6, vlVersao108, 37, false, false},
        {"2026-01, layout 020", 2026, 1, vlVersao119, 45, true, true},
    };
    for (const auto &c : casos)
    {
        SCOPED_TRACE(c.nome);
        sped = std::make_unique<TZOVaSPEDFiscal>();
        inicia(c.ano, c.mes, c.versao);
        const std::string bytes = gera();
        auto l = linhasDe(bytes);
        // Fatal on purpose: the checks below index the first and the last line, and these exist
        // only if the file has lines. The ten characters compared next are the code and the
        // version, such as "|0000|013|".
        ASSERT_EQ(l.size(), c.linhas);
        EXPECT_EQ(l[0].substr(0, 10), "|0000|" + CodVerToStr(c.versao) + "|");
        EXPECT_EQ(std::count(l.begin(), l.end(), "|B001|1|"), c.temB ? 1 : 0);
        EXPECT_EQ(std::count(l.begin(), l.end(), "|K001|1|"), c.temK ? 1 : 0);
        EXPECT_EQ(l.back(), "|9999|" + std::to_string(c.linhas) + "|");
        confere(bytes);
    }
}

// Each block's closing count (QTD_LIN_X) is the number of its lines in the file, and 9999 their sum with block 9;
// a block outside its dates keeps 0 and adds nothing.
TEST_F(TZOVaSPEDFiscalTest, ClosingCountsAddUpToTheFileTotal)
{
    // The two years stand on either side of the date gates: June 2015 has neither block B nor
    // block K, June 2019 has both. The expected map has the same ten entries in both, with 0 for a
    // block that is left out.
    for (int ano : {2015, 2019})
    {
        SCOPED_TRACE(ano);
        novo();
        inicia(ano, 6, ano == 2015 ? vlVersao108 : vlVersao112);
        auto &c = sped->Bloco_C();
        c.RegistroC001New().fIND_MOV = imComDados;
        auto &d = c.RegistroC100New();
        d.fCOD_MOD = "01";
        c.RegistroC170New();
        c.RegistroC190New();
        // Asking for block 9 writes every block before it, which fills all the closing counts
        // while the generation is still open. They are copied into the map and into total here
        // because gera, which completes this same generation, drops the registers.
        sped->IniciaGeracao();
        sped->WriteBloco_9();
        const std::map<char, int> contagens{
            {'0', sped->Bloco_0().Registro0990().QTD_LIN_0()}, {'B', sped->Bloco_B().RegistroB990().QTD_LIN_B()},
            {'C', sped->Bloco_C().RegistroC990().QTD_LIN_C()}, {'D', sped->Bloco_D().RegistroD990().QTD_LIN_D()},
            {'E', sped->Bloco_E().RegistroE990().QTD_LIN_E()}, {'G', sped->Bloco_G().RegistroG990().QTD_LIN_G()},
            {'H', sped->Bloco_H().RegistroH990().QTD_LIN_H()}, {'K', sped->Bloco_K().RegistroK990().QTD_LIN_K()},
            {'1', sped->Bloco_1().Registro1990().QTD_LIN_1()}, {'9', sped->Bloco_9().Registro9990().QTD_LIN_9()},
        };
        const int total = sped->Bloco_9().Registro9999().QTD_LIN();
        const auto l = linhasDe(gera());
        int soma = 0;
        for (const auto &[bloco, n] : contagens)
        {
            SCOPED_TRACE(bloco);
            // Position 1 of a line is the first character after the opening bar, and that is the
            // block: '0' in "|0990|", 'C' in "|C170|". The init-capture copies bloco because C++17
            // does not let a lambda capture a structured binding by name. Block 9's own count
            // includes the 9999 line, which starts with '9' too.
            EXPECT_EQ(n, std::count_if(l.begin(), l.end(), [b = bloco](const std::string &x) { return x[1] == b; }));
            soma += n;
        }
        EXPECT_EQ(contagens.at('C'), 5); // C001, C100, C170, C190, C990
        EXPECT_EQ(contagens.at('B'), ano == 2015 ? 0 : 2);
        EXPECT_EQ(contagens.at('K'), ano == 2015 ? 0 : 2);
        EXPECT_EQ(total, int(l.size()));
        EXPECT_EQ(total, soma);
    }
}

// Pins the literal text of the shortest 2019 file, while the date-gate test looks at its size in
// several periods. The 26 in 9990 is 9001, the 23 lines of 9900, 9990 itself and 9999. The last
// expectation shows that a whole month raises none of the start checks' messages.
TEST_F(TZOVaSPEDFiscalTest, OnlyBlockZeroIn2019)
{
    inicia(2019, 1);
    auto l = linhasDe(gera());
    ASSERT_EQ(l.size(), 45u);
    EXPECT_EQ(l[0], "|0000|013|0|01012019|31012019|EMPRESA TESTE|11222333000181||SP|ISENTO|3550308|||A|1|");
    EXPECT_EQ(l[1], "|0001|1|");
    EXPECT_EQ(l[2], "|0990|3|");
    EXPECT_EQ(l[3], "|B001|1|");
    EXPECT_NE(std::find(l.begin(), l.end(), "|9900|9900|23|"), l.end());
    EXPECT_EQ(l[l.size() - 2], "|9990|26|");
    EXPECT_EQ(l.back(), "|9999|45|");
    EXPECT_EQ(std::count_if(erros.begin(), erros.end(),
                            [](const std::string &m) { return m.rfind("CHECAGEM INICIAL", 0) == 0; }),
              0);
}

// The whole file the program writes, compared byte by byte with its golden copy.
TEST_F(TZOVaSPEDFiscalTest, ProgramShapedFileMatchesGolden)
{
    preencheComoPrograma();
    // The blocks are asked for in the program's own sequence, with gaps: B comes before C, D
    // before E, and G, H and K before 1 without a call of their own. False leaves block C open for
    // more documents; it is closed when a later block is asked for. gera then adds block 9 and
    // puts the file in place.
    sped->IniciaGeracao();
    sped->WriteBloco_0();
    sped->WriteBloco_C(false);
    sped->WriteBloco_E();
    sped->WriteBloco_1();
    const std::string bytes = gera();
    confere(bytes);
    EXPECT_TRUE(kivotest::IgualAoOuro("efd-icms-ipi/programa-2019-01.txt", bytes));
    EXPECT_EQ(std::count_if(erros.begin(), erros.end(),
                            [](const std::string &m) { return m.rfind("CHECAGEM INICIAL", 0) == 0; }),
              0);
}

// A copy with one 9900 count changed, or with a "|" inside a field, is rejected by the checker.
TEST_F(TZOVaSPEDFiscalTest, CheckerRejectsTamperedCopies)
{
    preencheComoPrograma();
    const std::string bytes = gera();
    // The untouched file has to pass first; without that, the rejections below would prove nothing
    // about the change made.
    ASSERT_TRUE(VerificaArquivoSPED(bytes, LayoutGuiaEFDICMSIPI()).empty());

    std::string contagem = bytes;
    size_t p = contagem.find("|9900|C170|1|");
    ASSERT_NE(p, std::string::npos);
    // The replaced text, "|9900|C170|1|", is 13 characters long and the new one has the same
    // length, so only the count differs and the rest of the file keeps its place.
    contagem.replace(p, 13, "|9900|C170|2|");
    EXPECT_FALSE(VerificaArquivoSPED(contagem, LayoutGuiaEFDICMSIPI()).empty());

    std::string barra = bytes;
    p = barra.find("VENDA DE MERCADORIA");
    ASSERT_NE(p, std::string::npos);
    // Five characters, "VENDA", become six, "VENDA|". The description is cut in two and the 0400
    // line gets one field too many.
    barra.replace(p, 5, "VENDA|");
    EXPECT_FALSE(VerificaArquivoSPED(barra, LayoutGuiaEFDICMSIPI()).empty());

    std::string total = bytes;
    // The search runs from the end because "|9999|" also occurs inside the line "|9900|9999|1|";
    // from the front it would hit that one and cut off more of the file than the total.
    p = total.rfind("|9999|");
    total.replace(p, std::string::npos, "|9999|99|\r\n");
    EXPECT_FALSE(VerificaArquivoSPED(total, LayoutGuiaEFDICMSIPI()).empty());

    // Structural faults the checker must see on its own (the golden file is the sound base).
    auto golden = LoadFileToString(std::string(KIVO_TEST_DATA_DIR) + "/efd-icms-ipi/programa-2019-01.txt");
    ASSERT_TRUE(golden);
    struct Caso
    {
        const char *nome;
        // Takes the golden text by value and returns the damaged copy; each case therefore starts
        // from the intact text, and an empty result means that the place to damage was not found.
        std::function<std::string(std::string)> estraga;
    };
    // Replaces the first occurrence only. If the searched text is absent the result is empty, and
    // the ASSERT in the loop turns that into a failure: a case that no longer fits the golden file
    // is noticed and does not pass by doing nothing.
    auto troca = [](std::string s, const std::string &de, const std::string &para) {
        size_t q = s.find(de);
        return q == std::string::npos ? std::string() : s.replace(q, de.size(), para);
    };
    const Caso casos[] = {
        {"item before its document",
         [&](std::string s) {
             // The first "|C100|" and "|C170|" are the registers themselves, as their 9900 lines
             // come later, in block 9. e points just behind the item's CRLF, so a whole line is
             // moved. Erasing at b, which lies after a, leaves a valid for the insertion.
             size_t a = s.find("|C100|"), b = s.find("|C170|"), e = s.find("\r\n", b) + 2;
             std::string item = s.substr(b, e - b);
             s.erase(b, e - b);
             return s.insert(a, item);
         }},
        {"line removed", [&](std::string s) { return troca(s, "|0190|UN|UNIDADE|\r\n", ""); }},
        {"LF line ends", [&](std::string s) { return troca(s, "|0001|0|\r\n", "|0001|0|\n"); }},
        {"letters in a number", [&](std::string s) { return troca(s, "|1600|C1|100,00|", "|1600|C1|1OO,00|"); }},
        {"three decimals in a money field",
         [&](std::string s) { return troca(s, "|1600|C1|100,00|", "|1600|C1|100,000|"); }},
        {"block out of order",
         [&](std::string s) {
             // Block D moved after block E.
             size_t a = s.find("|D001|1|");
             // The closing text "|D990|2|\r\n" is 10 characters, so the cut runs from D001 to the
             // end of D990's line. G001 is looked up again after the erase because all later
             // positions have moved; the block then stands between E and G.
             std::string d = s.substr(a, s.find("|D990|2|\r\n") + 10 - a);
             s.erase(a, d.size());
             return s.insert(s.find("|G001|"), d);
         }},
        {"field missing", [&](std::string s) { return troca(s, "|0400|5102|VENDA DE MERCADORIA|", "|0400|5102|"); }},
    };
    for (const auto &c : casos)
    {
        SCOPED_TRACE(c.nome);
        std::string ruim = c.estraga(*golden);
        // Both assertions guard the case and not the checker: the damage must have found its place
        // and must really have changed the text before a rejection means anything.
        ASSERT_FALSE(ruim.empty());
        ASSERT_NE(ruim, *golden);
        EXPECT_FALSE(VerificaArquivoSPED(ruim, LayoutGuiaEFDICMSIPI()).empty());
    }
}

// A cancelled NF-e carries only its identification (Guia Prático, C100 exception 1).
TEST_F(TZOVaSPEDFiscalTest, CancelledDocumentKeepsOnlyItsIdentification)
{
    // The participant, the issue date and the value are filled on purpose, although a cancelled
    // document must not carry them; the expected line has them empty. The indicator of own issue
    // is not set and comes out as "0".
    inicia(2019, 1);
    auto &c = sped->Bloco_C();
    c.RegistroC001New().fIND_MOV = imComDados;
    auto &d = c.RegistroC100New();
    d.fIND_OPER = tpSaidaPrestacao;
    d.fCOD_PART = "C1";
    d.fCOD_MOD = "55";
    d.fCOD_SIT = sdCancelado;
    d.fSER = "1";
    d.fNUM_DOC = "123";
    d.fCHV_NFE = kChave;
    d.fDT_DOC = EncodeDate(2019, 1, 10);
    d.fVL_DOC = Currency(10);
    const std::string bytes = gera();
    auto l = linhasDe(bytes);
    // rfind with position 0 can match only at the start, so this is a starts-with test. It finds
    // the register itself and passes over "|9900|C100|1|", which contains the same text. The same
    // idiom is used for nearly all searches by register code in these tests.
    auto it = std::find_if(l.begin(), l.end(), [](const std::string &s) { return s.rfind("|C100|", 0) == 0; });
    ASSERT_NE(it, l.end());
    // After the key the 29-field C100 has 20 fields left, all empty, and each adds only its
    // closing bar; hence the twenty bars.
    EXPECT_EQ(*it, "|C100|1|0||55|02|1|123|" + kChave + "|" + std::string(20, '|'));
    confere(bytes);
}

// One value of the enumeration is written with different digits according to the period: the
// recipient's own transport is "2" in 2011, "1" in 2017 and "4" in 2018. Payment moves as well:
// tpSemPagamento is "9" in the early cases and empty in 2018, tpOutros is empty in 2011 and "2" in
// 2017. The layout version stays at its default, so only the dates decide.
TEST_F(TZOVaSPEDFiscalTest, FreightCodesFollowThePeriod)
{
    struct Caso
    {
        const char *nome;
        int ano, mes;
        TZOVaIndFrt frete;
        TZOVaIndPgto pagamento;
        const char *codFrete;
        const char *codPagamento;
    };
    const Caso casos[] = {
        {"third party, 2011-12", 2011, 12, tfPorContaTerceiros, tpSemPagamento, "0", "9"},
        {"third party, 2012-01", 2012, 1, tfPorContaTerceiros, tpSemPagamento, "2", "9"},
        {"own by recipient, 2011", 2011, 12, tfProprioPorContaDestinatario, tpOutros, "2", ""},
        {"own by recipient, 2017", 2017, 12, tfProprioPorContaDestinatario, tpOutros, "1", "2"},
        {"own by recipient, 2018", 2018, 1, tfProprioPorContaDestinatario, tpSemPagamento, "4", ""},
        {"no freight", 2019, 1, tfSemCobrancaFrete, tpPrazo, "9", "1"},
    };
    for (const auto &c : casos)
    {
        SCOPED_TRACE(c.nome);
        sped = std::make_unique<TZOVaSPEDFiscal>();
        inicia(c.ano, c.mes);
        auto &bc = sped->Bloco_C();
        bc.RegistroC001New().fIND_MOV = imComDados;
        auto &d = bc.RegistroC100New();
        d.fCOD_MOD = "01";
        d.fIND_FRT = c.frete;
        d.fIND_PGTO = c.pagamento;
        auto l = linhasDe(gera());
        auto it = std::find_if(l.begin(), l.end(), [](const std::string &s) { return s.rfind("|C100|", 0) == 0; });
        ASSERT_NE(it, l.end());
        // Split gives an empty piece before the first bar, so the code is at index 1 and each
        // index equals the field's number in the layout: 13 is IND_PGTO, 17 is IND_FRT. This
        // differs from camposDe, which leaves the code out.
        auto f = Split(*it, '|');
        EXPECT_EQ(f[13], c.codPagamento);
        EXPECT_EQ(f[17], c.codFrete);
    }
}

// IND_APUR of C170: "0" monthly, "1" by ten days, empty for none; each value's text the same on every item.
TEST_F(TZOVaSPEDFiscalTest, ItemIpiPeriodCodes)
{
    // Each value comes twice, in a different sequence, and all six items are in one document. A
    // text that depended on the item before, or was kept from the first use, would show in the
    // second half. Field 19 of C170 holds the code.
    const std::pair<TZOVaApuracaoIPI, const char *> casos[] = {{iaMensal, "0"},    {iaDecendial, "1"}, {iaNenhum, ""},
                                                               {iaDecendial, "1"}, {iaMensal, "0"},    {iaNenhum, ""}};
    inicia(2019, 1);
    auto &bc = sped->Bloco_C();
    bc.RegistroC001New().fIND_MOV = imComDados;
    bc.RegistroC100New().fCOD_MOD = "01";
    for (const auto &[apur, codigo] : casos)
        bc.RegistroC170New().fIND_APUR = apur;
    std::vector<std::string> codigos;
    for (const std::string &l : linhasDe(gera()))
        if (l.rfind("|C170|", 0) == 0)
            codigos.push_back(Split(l, '|')[19]);
    ASSERT_EQ(codigos.size(), std::size(casos));
    for (size_t i = 0; i < codigos.size(); ++i)
        EXPECT_EQ(codigos[i], casos[i].second) << "item " << i + 1;
}

// C170 has 37 fields under "013" (with VL_ABAT_NT) and 36 under "012"; C191 only from "013".
TEST_F(TZOVaSPEDFiscalTest, ItemFieldsFollowTheLayoutVersion)
{
    // The period is January 2019 in all three cases and only the version changes, so the field
    // count and the presence of C191 follow the version and not the date. The C191 is created
    // every time; under "012" it is left out when the file is written.
    struct Caso
    {
        TZOVaCodVer versao;
        size_t camposC170;
        bool temC191;
    };
    for (const Caso &c : {Caso{vlVersao111, 36, false}, Caso{vlVersao112, 37, true}, Caso{vlVersao119, 37, true}})
    {
        SCOPED_TRACE(CodVerToStr(c.versao));
        sped = std::make_unique<TZOVaSPEDFiscal>();
        inicia(2019, 1, c.versao);
        auto &bc = sped->Bloco_C();
        bc.RegistroC001New().fIND_MOV = imComDados;
        bc.RegistroC100New().fCOD_MOD = "01";
        bc.RegistroC170New().fNUM_ITEM = "1";
        bc.RegistroC190New().fCFOP = "5102";
        bc.RegistroC191New();
        auto l = linhasDe(gera());
        auto c170 = std::find_if(l.begin(), l.end(), [](const std::string &s) { return s.rfind("|C170|", 0) == 0; });
        ASSERT_NE(c170, l.end());
        EXPECT_EQ(camposDe(*c170), c.camposC170);
        EXPECT_EQ(std::count_if(l.begin(), l.end(), [](const std::string &s) { return s.rfind("|C191|", 0) == 0; }),
                  c.temC191 ? 1 : 0);
    }
}

// The closing records of a document in file order: each C190 followed by its own C191 (only from "013"), then each
// C195 followed by its C197; the 9900 counts take only what was written.
TEST_F(TZOVaSPEDFiscalTest, AnalyticRecordsFollowTheirOwnParents)
{
    // Whole lines are compared, in file order. A child is attached to the parent created last: two
    // C191 belong to the first C190 and one to the second, while both C197 belong to the second
    // C195. The version decides only whether the C191 lines appear.
    struct Caso
    {
        TZOVaCodVer versao;
        std::vector<std::string> linhas;
        int contaC191;
    };
    const std::vector<std::string> comuns = {
        "|C195|1|OBS UM|",
        "|C195|2|OBS DOIS|",
        "|C197|SP10090718|AJUSTE A|ITEM1|100,00|18,00|18,00|0,00|",
        "|C197|SP10090719||ITEM2|0,00|0,00|0,00|5,50|",
    };
    const std::string c190a = "|C190|000|5102|18,00|100,00|100,00|18,00|0,00|0,00|0,00|0,00||";
    const std::string c190b = "|C190|060|5405|0,00|40,00|0,00|0,00|0,00|0,00|0,00|0,00|1|";
    // Takes the leading lines by value and appends the part that both versions share, so the two
    // expected lists differ only in the C190 and C191 lines.
    auto junta = [&](std::vector<std::string> inicio) {
        inicio.insert(inicio.end(), comuns.begin(), comuns.end());
        return inicio;
    };
    const Caso casos[] = {
        {vlVersao111, junta({c190a, c190b}), 0},
        {vlVersao112, junta({c190a, "|C191|1,00|2,00|3,00|", "|C191|0,50|0,00|0,25|", c190b, "|C191|4,00|0,00|0,00|"}),
         3},
    };
    for (const Caso &caso : casos)
    {
        SCOPED_TRACE(CodVerToStr(caso.versao));
        novo();
        inicia(2019, 1, caso.versao);
        auto &c = sped->Bloco_C();
        c.RegistroC001New().fIND_MOV = imComDados;
        c.RegistroC100New().fCOD_MOD = "01";
        auto &a = c.RegistroC190New();
        a.fCST_ICMS = "000";
        a.fCFOP = "5102";
        a.fALIQ_ICMS = Currency(18);
        a.fVL_OPR = a.fVL_BC_ICMS = Currency(100);
        a.fVL_ICMS = Currency(18);
        // It has to be created before the second C190 below, otherwise it would belong to that one
        // and the expected order would break.
        auto &f1 = c.RegistroC191New();
        f1.FVL_FCP_OP = Currency(1);
        f1.FVL_FCP_ST = Currency(2);
        f1.FVL_FCP_RET = Currency(3);
        auto &f2 = c.RegistroC191New();
        f2.FVL_FCP_OP = Currency::fromText("0.50");
        f2.FVL_FCP_RET = Currency::fromText("0.25");
        auto &b = c.RegistroC190New();
        b.fCST_ICMS = "060";
        b.fCFOP = "5405";
        b.fVL_OPR = Currency(40);
        b.fCOD_OBS = "1";
        c.RegistroC191New().FVL_FCP_OP = Currency(4);
        auto &o1 = c.RegistroC195New();
        o1.fCOD_OBS = "1";
        o1.fTXT_COMPL = "OBS UM";
        auto &o2 = c.RegistroC195New();
        o2.fCOD_OBS = "2";
        o2.fTXT_COMPL = "OBS DOIS";
        auto &j1 = c.RegistroC197New();
        j1.fCOD_AJ = "SP10090718";
        j1.fDESCR_COMPL_AJ = "AJUSTE A";
        j1.fCOD_ITEM = "ITEM1";
        j1.fVL_BC_ICMS = Currency(100);
        j1.fALIQ_ICMS = j1.fVL_ICMS = Currency(18);
        auto &j2 = c.RegistroC197New();
        j2.fCOD_AJ = "SP10090719";
        j2.fCOD_ITEM = "ITEM2";
        j2.fVL_OUTROS = Currency::fromText("5.50");
        sped->IniciaGeracao();
        sped->WriteBloco_C(true);
        // The count is read between the writing of block C and gera, because saving the file sets
        // it back. Under "012" it is 0 although three registers were created: it counts lines
        // written, not registers filled.
        EXPECT_EQ(c.RegistroC191Count(), caso.contaC191);
        const std::string bytes = gera();
        std::vector<std::string> escritas;
        for (const std::string &l : linhasDe(bytes))
            if (l.rfind("|C19", 0) == 0)
                escritas.push_back(l);
        EXPECT_EQ(escritas, caso.linhas);
        const auto l = linhasDe(bytes);
        // Compares two truth values, so it demands the 9900 line of C191 when three were written
        // and its absence when there were none.
        EXPECT_EQ(std::find(l.begin(), l.end(), "|9900|C191|3|") != l.end(), caso.contaC191 == 3);
        EXPECT_NE(std::find(l.begin(), l.end(), "|9900|C197|2|"), l.end());
        confere(bytes);
    }
}

// The children of an item, each after its own item and in their fixed order, then the document's C185; the C180
// of a profile A taxpayer is reported and still written; the item events of a document without items still run.
TEST_F(TZOVaSPEDFiscalTest, ItemChildrenFollowTheirItemInOrder)
{
    inicia(2019, 1);
    // The state has to be Pernambuco here, or the C177 further down would not be written and the
    // expected order would lack it.
    sped->Bloco_0().Registro0000().fUF = "PE";
    auto &ev = sped->EventsBloco_C();
    // These two events run once per document, around its whole list of items, and not once per
    // item: the markers enclose both items and the children of the second. The texts have no
    // closing bar, yet appear as "|ANTES|", because the writer adds it.
    ev.OnBeforeWriteRegistroC170 = [](std::string &l) { l = "|ANTES"; };
    ev.OnAfterWriteRegistroC170 = [](std::string &l) { l = "|DEPOIS"; };
    auto &c = sped->Bloco_C();
    c.RegistroC001New().fIND_MOV = imComDados;
    c.RegistroC100New().fCOD_MOD = "01";
    for (const char *num : {"1", "2"})
    {
        auto &it = c.RegistroC170New();
        it.fNUM_ITEM = num;
        // The pair shows two treatments of the same field: an empty CST_IPI stays empty, and "0"
        // is filled to "00".
        it.fCST_IPI = num[0] == '1' ? "" : "0";
    }
    // From here to C180 all children go to item 2, the item created last. They are created in the
    // order in which they must appear, and the values show the formats: tank "1" becomes "001",
    // 10.5 becomes "10,500", the manufacturing date becomes "01122018".
    auto &t = c.RegistroC171New();
    t.fNUM_TANQUE = "1";
    t.fQTDE = 10.5;
    auto &iss = c.RegistroC172New();
    iss.fVL_BC_ISSQN = Currency(100);
    iss.fALIQ_ISSQN = iss.fVL_ISSQN = Currency(5);
    auto &med = c.RegistroC173New();
    med.fLOTE_MED = "L1";
    med.fQTD_ITEM = 2;
    med.fDT_FAB = EncodeDate(2018, 12, 1);
    auto &arma = c.RegistroC174New();
    arma.fNUM_ARM = "A9";
    arma.fDESCR_COMPL = "ARMA";
    auto &vei = c.RegistroC175New();
    vei.fIND_VEIC_OPER = tovVendaOutros;
    vei.fCNPJ = "11444777000161";
    vei.fUF = "PE";
    vei.fCHASSI_VEIC = "9BW";
    c.RegistroC177New().fCOD_INF_ITEM = "INF1";
    auto &ipi = c.RegistroC178New();
    ipi.fCL_ENQ = "1";
    ipi.fVL_UNID = Currency::fromText("2.50");
    ipi.fQUANT_PAD = 3;
    c.RegistroC179New().fBC_RET = Currency(10);
    auto &ret = c.RegistroC180New();
    ret.fCOD_RESP_RET = "1";
    ret.fQUANT_CONV = 2;
    ret.fUNID = "UN";
    auto &r185 = c.RegistroC185New();
    r185.fNUM_ITEM = "2";
    r185.fCOD_ITEM = "A1";
    r185.fCST_ICMS = "060";
    r185.fCFOP = "5405";
    r185.fQUANT_CONV = 1;
    r185.fVL_UNIT_CONV = 3;
    // A second document with no items at all. In the expected list it leaves only the pair of
    // markers at the end, after the C185 of the first document.
    c.RegistroC100New().fCOD_MOD = "01"; // no items
    std::vector<std::string> escritas;
    for (const std::string &l : linhasDe(gera()))
        if (l.rfind("|C17", 0) == 0 || l.rfind("|C18", 0) == 0 || l == "|ANTES|" || l == "|DEPOIS|")
            escritas.push_back(l.rfind("|C170|", 0) == 0 ? Split(l, '|')[2] + "/" + Split(l, '|')[20] : l);
    const std::vector<std::string> esperadas = {
        "|ANTES|",
        "1/",
        "2/00",
        "|C171|001|10,500|",
        "|C172|100,00|5,00|5,00|",
        "|C173|L1|2,000|01122018||0|0|0,00|",
        "|C174|0|A9|ARMA|",
        "|C175|9|11444777000161|PE|9BW|",
        "|C177|INF1|",
        "|C178|1|2,50|3,000|",
        "|C179|0,00|0,00|0,00|10,00|0,00|",
        "|C180|1|2,000000|UN|0,000000|0,000000|0,000000|0,000000|0,000000|||", // the Guia's six decimals
        "|DEPOIS|",
        "|C185|2|A1|060|5405||1,000000||3,000000|0,000000|0,000000|0,000000|0,000000|0,000000|0,000000|0,000000|"
        "0,000000|0,000000|",
        "|ANTES|",
        "|DEPOIS|",
    };
    EXPECT_EQ(escritas, esperadas);
    EXPECT_NE(std::find(erros.begin(), erros.end(),
                        "O RegistroC180, não deve ser gerado em movimentações de saída, no PerfilA, conforme ATO "
                        "COTEPE 09/08"),
              erros.end());
}

// C176 by period and version (8, 25 and 26 fields after the code: the Guia counts REG too), C177 only for Pernambuco,
// and the rate decimals of C170 by period.
TEST_F(TZOVaSPEDFiscalTest, ItemComplementsFollowPeriodVersionAndState)
{
    // Every case fills the same registers, C177 included. The cases with "SP" expect no C177 line,
    // those with "PE" one. The same rate of 1.65 is written with two decimals in 2011 and with
    // four in the later periods, while the quantity keeps five decimals throughout.
    struct Caso
    {
        const char *nome;
        int ano, mes;
        TZOVaCodVer versao;
        const char *uf;
        size_t camposC176;
        int linhasC177;
        const char *aliquotaPis;
    };
    const Caso casos[] = {
        {"2011-12", 2011, 12, vlVersao102, "SP", 8, 0, "1,65"},
        {"2016-12", 2016, 12, vlVersao109, "SP", 8, 0, "1,6500"},
        {"2017-01, layout 012", 2017, 1, vlVersao111, "PE", 25, 1, "1,6500"},
        {"2019-01, layout 013", 2019, 1, vlVersao112, "PE", 26, 1, "1,6500"},
    };
    for (const auto &c : casos)
    {
        SCOPED_TRACE(c.nome);
        sped = std::make_unique<TZOVaSPEDFiscal>();
        inicia(c.ano, c.mes, c.versao);
        sped->Bloco_0().Registro0000().fUF = c.uf;
        auto &bc = sped->Bloco_C();
        bc.RegistroC001New().fIND_MOV = imComDados;
        bc.RegistroC100New().fCOD_MOD = "01";
        auto &it = bc.RegistroC170New();
        it.fQTD = 1.5;
        it.fALIQ_PIS_PERC = Currency::fromText("1.65");
        bc.RegistroC176New();
        bc.RegistroC177New().fCOD_INF_ITEM = "X";
        auto l = linhasDe(gera());
        // Dereferences the search result without checking it, so it may be called only for a
        // register that is certain to be in the file. C177, which may be missing, is counted and
        // not fetched this way.
        auto linha = [&](const char *cod) {
            return *std::find_if(l.begin(), l.end(), [&](const std::string &s) { return s.rfind(cod, 0) == 0; });
        };
        auto f = Split(linha("|C170|"), '|');
        EXPECT_EQ(f[5], "1,50000");
        EXPECT_EQ(f[27], c.aliquotaPis);
        EXPECT_EQ(camposDe(linha("|C176|")), c.camposC176);
        EXPECT_EQ(std::count_if(l.begin(), l.end(), [](const std::string &s) { return s.rfind("|C177|", 0) == 0; }),
                  c.linhasC177);
    }
}

// The two neighbouring months bracket a change of width: in September 2013 the counter 123 is
// filled to six digits, "000123", and from October to nine, "000000123"; the number of C460 does
// the same. The item "X" is not declared in 0200 and profile B forbids the C460, and both are
// reported while the lines are still written.
TEST_F(TZOVaSPEDFiscalTest, FiscalPrinterReductions)
{
    for (auto [ano, mes, coo, doc] : {std::tuple{2013, 9, "000123", "000045"}, {2013, 10, "000000123", "000000045"}})
    {
        SCOPED_TRACE(std::to_string(ano) + "-" + std::to_string(mes));
        sped = std::make_unique<TZOVaSPEDFiscal>();
        erros.clear();
        inicia(ano, mes);
        sped->SetOnError([this](const std::string &m) { erros.push_back(m); });
        sped->Bloco_0().Registro0000().fIND_PERFIL = pfPerfilB;
        auto &c = sped->Bloco_C();
        c.RegistroC001New().fIND_MOV = imComDados;
        c.RegistroC400New().fCOD_MOD = "2D";
        c.RegistroC405New().fNUM_COO_FIN = 123;
        c.RegistroC420New().fCOD_TOT_PAR = "T1800";
        c.RegistroC425New().fCOD_ITEM = "X";
        auto &c460 = c.RegistroC460New();
        c460.fCOD_MOD = "2D";
        c460.fNUM_DOC = "45";
        c.registroC470New().fCOD_ITEM = "X";
        auto l = linhasDe(gera());
        auto achar = [&](const char *cod) {
            return *std::find_if(l.begin(), l.end(), [&](const std::string &s) { return s.rfind(cod, 0) == 0; });
        };
        EXPECT_EQ(Split(achar("|C405|"), '|')[5], coo);
        EXPECT_EQ(Split(achar("|C460|"), '|')[4], doc);
        // Reduction lines in the layout's order: C400, C405, C420, C425, C460, C470.
        std::string ordem;
        for (const auto &s : l)
            if (s.rfind("|C4", 0) == 0)
                ordem += s.substr(1, 4) + " ";
        // Other registers that start with C4 would appear in this text as well, so the comparison
        // proves the order and also that nothing else of the group was written.
        EXPECT_EQ(ordem, "C400 C405 C420 C425 C460 C470 ");
        EXPECT_NE(std::find(erros.begin(), erros.end(),
                            "(C-C425) ITENS: O código do item \"X\" não existe no registro 0200!"),
                  erros.end());
        EXPECT_NE(std::find(erros.begin(), erros.end(),
                            "O RegistroC460, não deve ser gerado em movimentações de saída, no PerfilB, conforme ATO "
                            "COTEPE 09/08"),
                  erros.end());
    }
}

// C500 has 27 fields with the code until "013" and 33 from "014"; model 66 is valid from "014".
TEST_F(TZOVaSPEDFiscalTest, UtilityInvoicesFollowTheLayout)
{
    // campos leaves the code out, so 26 and 32 here are 27 and 33 in the layout's own counting.
    // The cases are paired: model "66" is refused under "013" and accepted under "014", and "21"
    // is refused under "014". A refused model is still written, since the line is looked up before
    // the message is.
    struct Caso
    {
        TZOVaCodVer versao;
        const char *modelo;
        size_t campos;
        bool modeloRecusado;
    };
    for (const Caso &c : {Caso{vlVersao112, "06", 26, false}, Caso{vlVersao112, "66", 26, true},
                          Caso{vlVersao113, "66", 32, false}, Caso{vlVersao113, "21", 32, true}})
    {
        SCOPED_TRACE(std::string(CodVerToStr(c.versao)) + " " + c.modelo);
        sped = std::make_unique<TZOVaSPEDFiscal>();
        erros.clear();
        inicia(2020, 1, c.versao);
        sped->SetOnError([this](const std::string &m) { erros.push_back(m); });
        auto &bc = sped->Bloco_C();
        bc.RegistroC001New().fIND_MOV = imComDados;
        auto &c500 = bc.RegistroC500New();
        c500.fCOD_MOD = c.modelo;
        c500.fCOD_CONS = "01";
        c500.fFIN_DOCe = fedcNormal;
        bc.RegistroC510New().fNUM_ITEM = "1";
        auto l = linhasDe(gera());
        auto r = std::find_if(l.begin(), l.end(), [](const std::string &s) { return s.rfind("|C500|", 0) == 0; });
        ASSERT_NE(r, l.end());
        EXPECT_EQ(camposDe(*r), c.campos);
        // Only the beginning of the message is compared, so the test depends neither on the rest
        // of its text nor on the other messages the file may raise.
        const bool recusado = std::any_of(erros.begin(), erros.end(), [](const std::string &m) {
            return m.rfind("Registro C500 : O código do modelo", 0) == 0;
        });
        EXPECT_EQ(recusado, c.modeloRecusado);
    }
}

// The cancelled coupon keeps its model, status, number and SAT number and has the rest empty; its
// number "12" is filled to six digits. C815 is a member of each C810 and not a list, so it exists
// for both items, and what decides whether a line is written is whether it was filled. Item 1
// leaves it untouched and gets none.
TEST_F(TZOVaSPEDFiscalTest, ElectronicCoupons)
{
    inicia(2019, 1);
    auto &c = sped->Bloco_C();
    c.RegistroC001New().fIND_MOV = imComDados;
    auto &cupom = c.RegistroC800New();
    cupom.fCOD_MOD = "59";
    cupom.fCOD_SIT = sdCancelado;
    cupom.fNUM_CFE = "12";
    cupom.fNR_SAT = "900001234";
    c.RegistroC810New().fNUM_ITEM = "1";
    auto &com = c.RegistroC810New();
    com.fNUM_ITEM = "2";
    com.RegistroC815.fCOD_MOT_REST_COMPL = "SP000";
    com.RegistroC815.fVL_UNIT_ICMS_OP_CONV = 1.5;
    // The daily summary keeps the SAT number as typed and its document range in order.
    auto &resumo = c.RegistroC860New();
    resumo.fCOD_MOD = "59";
    resumo.fNR_SAT = "9001";
    resumo.fDT_DOC = EncodeDate(2019, 1, 10);
    resumo.fDOC_INI = "100";
    resumo.fDOC_FIN = "180";
    const std::string bytes = gera();
    auto l = linhasDe(bytes);
    EXPECT_NE(std::find(l.begin(), l.end(), "|C860|59|9001|10012019|100|180|"), l.end());
    EXPECT_NE(std::find(l.begin(), l.end(), "|C800|59|02|000012||||||900001234||||||||"), l.end());
    // Only the item whose restitution data was filled has a C815.
    EXPECT_EQ(std::count_if(l.begin(), l.end(), [](const std::string &s) { return s.rfind("|C815|", 0) == 0; }), 1);
    // Zero is not written in one way here: the converted quantity and unit value come out as
    // "0,000000", while the unit amounts that were not given are empty. Only the amount of 1.5 has
    // a value, with six decimals.
    EXPECT_NE(std::find(l.begin(), l.end(), "|C815|SP000|0,000000||0,000000||1,500000||||||||"), l.end());
    EXPECT_NE(std::find(l.begin(), l.end(), "|9900|C815|1|"), l.end());
}

// Documents can be handed over in portions: each WriteBloco_C(false) writes what is in memory and
// frees it, and the block stays open. C001 is written by the first pass and not repeated, C990
// comes at the end with 4, for C001, two C100 and itself, and the 9900 count covers both passes.
TEST_F(TZOVaSPEDFiscalTest, BlockCPassesShareOneOpeningAndClosing)
{
    inicia(2019, 1);
    auto &c = sped->Bloco_C();
    c.RegistroC001New().fIND_MOV = imComDados;
    sped->IniciaGeracao();
    for (const char *num : {"1", "2"})
    {
        auto &d = c.RegistroC100New();
        d.fCOD_MOD = "01";
        d.fNUM_DOC = num;
        sped->WriteBloco_C(false);
        EXPECT_EQ(c.RegistroC001().RegistroC100.Count(), 0u); // the pass frees its documents
    }
    const std::string bytes = gera();
    auto l = linhasDe(bytes);
    EXPECT_EQ(std::count(l.begin(), l.end(), "|C001|0|"), 1);
    EXPECT_NE(std::find(l.begin(), l.end(), "|C990|4|"), l.end());
    EXPECT_NE(std::find(l.begin(), l.end(), "|9900|C100|2|"), l.end());
    confere(bytes);
}

// Registers live in an arena owned by their block. With 500 documents it must have reserved more
// than their C100 and C170 alone need; after saving, nothing is live and no byte is reserved, in
// block 0 too. The block object itself remains usable, but every register reference taken from it
// is dead.
TEST_F(TZOVaSPEDFiscalTest, BlockCGivesBackTheMemoryOfItsRegistersWhenTheFileIsWritten)
{
    inicia(2019, 1);
    auto &c = sped->Bloco_C();
    c.RegistroC001New().fIND_MOV = imComDados;
    for (int i = 0; i < 500; ++i)
    {
        auto &d = c.RegistroC100New();
        d.fCOD_MOD = "55";
        d.fNUM_DOC = std::to_string(i + 1);
        d.fCHV_NFE = "35190111222333000181550010000001231000001230";
        c.RegistroC170New().fCFOP = "5102";
        c.RegistroC190New().fCFOP = "5102";
    }
    EXPECT_GT(c.Arena().BytesReservados(), 500u * (sizeof(TRegistroC100) + sizeof(TRegistroC170)));
    const auto l = linhasDe(gera());
    EXPECT_NE(std::find(l.begin(), l.end(), "|9900|C170|500|"), l.end());
    EXPECT_EQ(c.Arena().Vivos(), 0u);
    EXPECT_EQ(c.Arena().BytesReservados(), 0u);
    EXPECT_EQ(sped->Bloco_0().Arena().BytesReservados(), 0u);
}

// E990 must say 5: E001, E100, E110, E116 and E990 itself. E116 has nine fields after its code,
// and the processing indicator that was not set is written empty instead of with a default digit.
TEST_F(TZOVaSPEDFiscalTest, AssessmentBlockCountsItsLines)
{
    inicia(2019, 1);
    auto &e = sped->Bloco_E();
    e.RegistroE001New().fIND_MOV = imComDados;
    e.RegistroE100New();
    e.RegistroE110New();
    e.RegistroE116New().fCOD_OR = "000";
    auto l = linhasDe(gera());
    EXPECT_NE(std::find(l.begin(), l.end(), "|E990|5|"), l.end());
    auto e116 = std::find_if(l.begin(), l.end(), [](const std::string &s) { return s.rfind("|E116|", 0) == 0; });
    ASSERT_NE(e116, l.end());
    EXPECT_EQ(camposDe(*e116), 9u);
    EXPECT_NE(e116->find("||||||"), std::string::npos); // IND_PROC "not informed" is empty
}

// E310 changed in 2017; E113 moved its key; E300 exists from layout "010".
TEST_F(TZOVaSPEDFiscalTest, AssessmentLayoutsFollowVersionAndPeriod)
{
    // The expected key position is counted after the code, as camposDe counts. Split puts an empty
    // piece at 0 and the code at 1, so index 10 becomes 9; a line without the key gives 0.
    struct Caso
    {
        const char *nome;
        int ano, mes;
        TZOVaCodVer versao;
        size_t camposE310;       // 0: no E310 line
        size_t posicaoChaveE113; // field number of the key after the code, 0: none
    };
    const Caso casos[] = {
        {"2016-12, layout 010", 2016, 12, vlVersao109, 13, 0},
        {"2017-01, layout 011", 2017, 1, vlVersao110, 21, 9},
        {"2016-12, layout 009", 2016, 12, vlVersao108, 0, 0},
        {"2011-01, layout 003", 2011, 1, vlVersao102, 0, 7},
    };
    for (const auto &c : casos)
    {
        SCOPED_TRACE(c.nome);
        sped = std::make_unique<TZOVaSPEDFiscal>();
        inicia(c.ano, c.mes, c.versao);
        auto &e = sped->Bloco_E();
        e.RegistroE001New().fIND_MOV = imComDados;
        e.RegistroE100New();
        // No E110 is asked for explicitly: the E100 is enough for an E111 to be created under it.
        // The E113 then belongs to this E111.
        e.RegistroE111New().fCOD_AJ_APUR = "SP000000";
        auto &doc = e.RegistroE113New();
        doc.fCHV_NFE = kChave;
        e.RegistroE300New().fUF = "RJ";
        e.RegistroE310New();
        const std::string bytes = gera();
        auto l = linhasDe(bytes);
        auto achar = [&](const char *cod) {
            return std::find_if(l.begin(), l.end(), [&](const std::string &s) { return s.rfind(cod, 0) == 0; });
        };
        if (c.camposE310 == 0)
            EXPECT_EQ(achar("|E310|"), l.end());
        else
        {
            ASSERT_NE(achar("|E310|"), l.end());
            EXPECT_EQ(camposDe(*achar("|E310|")), c.camposE310);
        }
        auto f = Split(*achar("|E113|"), '|');
        auto pos = std::find(f.begin(), f.end(), kChave);
        EXPECT_EQ(pos == f.end() ? 0 : size_t(pos - f.begin()) - 1, c.posicaoChaveE113);
    }
    // The last gera has dropped the registers, so block E is empty again. With no E500 the E531
    // fails in the list access itself, as out_of_range; with an E500 but no E520, the E530 gets as
    // far as the message that names its missing parent.
    EXPECT_THROW(sped->Bloco_E().RegistroE531New(), std::out_of_range);
    sped->Bloco_E().RegistroE500New();
    try
    {
        sped->Bloco_E().RegistroE530New();
        ADD_FAILURE();
    }
    catch (const std::runtime_error &ex)
    {
        EXPECT_STREQ(ex.what(), "O registro E530 deve ser filho do registro E520, e não existe nenhum E520 pai!");
    }
}

// From "014" on the document and item lines are longer: G130 goes from 7 to 8 fields and G140 from
// 2 to 8. The instalment 7 is written "007" and the item number "001". The empty item code is
// reported against register 0200, and the line still counts among the six of G990.
TEST_F(TZOVaSPEDFiscalTest, AssetCreditBlockFollowsTheLayout)
{
    for (auto [versao, camposG130, camposG140] : {std::tuple{vlVersao112, 7u, 2u}, {vlVersao113, 8u, 8u}})
    {
        SCOPED_TRACE(CodVerToStr(versao));
        sped = std::make_unique<TZOVaSPEDFiscal>();
        erros.clear();
        inicia(2020, 1, versao);
        sped->SetOnError([this](const std::string &m) { erros.push_back(m); });
        auto &g = sped->Bloco_G();
        g.RegistroG001New().fIND_MOV = imComDados;
        g.RegistroG110New();
        g.RegistroG125New().fNUM_PARC = 7;
        g.RegistroG130New();
        g.RegistroG140New().fNUM_ITEM = "1";
        const std::string bytes = gera();
        auto l = linhasDe(bytes);
        auto achar = [&](const char *cod) {
            return *std::find_if(l.begin(), l.end(), [&](const std::string &s) { return s.rfind(cod, 0) == 0; });
        };
        EXPECT_EQ(camposDe(achar("|G130|")), camposG130);
        EXPECT_EQ(camposDe(achar("|G140|")), camposG140);
        EXPECT_EQ(achar("|G140|").substr(0, 10), "|G140|001|");
        EXPECT_NE(achar("|G125|").find("|007|"), std::string::npos);
        EXPECT_NE(
            std::find(erros.begin(), erros.end(), "(G-G140) ITENS: O código do item \"\" não existe no registro 0200!"),
            erros.end());
        EXPECT_NE(std::find(l.begin(), l.end(), "|G990|6|"), l.end());
    }
}

// Layout "003" still carries MODO_CIAP, SALDO_FN_ICMS and the G125's VL_PARC_APROP; from "004" those go and the
// instalments of G126 come in, between the movement and its documents.
TEST_F(TZOVaSPEDFiscalTest, AssetCreditLinesByLayout)
{
    // Both cases fill the same registers, including what a version does not know; writing decides
    // what appears. Under "003" G126 is dropped, under "004" MODO_CIAP, SALDO_FN_ICMS and the last
    // value of G125 are. The ratios have eight decimals, and the amounts fit them: 10,00 at 0,5 is
    // 5,00 and 1,00 at 0,8 is 0,80.
    struct Caso
    {
        TZOVaCodVer versao;
        std::vector<std::string> linhas;
    };
    const Caso casos[] = {
        {vlVersao102,
         {"|G001|0|", "|G110|01012011|31012011|A|100,00|90,00|10,00|0,00|50,00|0,50000000|5,00|0,00|",
          "|G125|BEM1|05012011|SI|48,00|0,00|0,00|0,00|007|1,00|0,50|", "|G990|4|"}},
        {vlVersao103,
         {"|G001|0|", "|G110|01012011|31012011|100,00|10,00|0,00|50,00|0,50000000|5,00|0,00|",
          "|G125|BEM1|05012011|SI|48,00|0,00|0,00|0,00|007|1,00|",
          "|G126|01012011|31012011|002|1,00|40,00|50,00|0,80000000|0,80|", "|G990|5|"}},
    };
    for (const Caso &c : casos)
    {
        SCOPED_TRACE(CodVerToStr(c.versao));
        novo();
        inicia(2011, 1, c.versao);
        auto &g = sped->Bloco_G();
        g.RegistroG001New().fIND_MOV = imComDados;
        auto &g110 = g.RegistroG110New();
        g110.fMODO_CIAP = "A";
        g110.fSALDO_IN_ICMS = Currency(100);
        g110.fSALDO_FN_ICMS = Currency(90);
        g110.fSOM_PARC = Currency(10);
        g110.fVL_TOTAL = Currency(50);
        g110.fIND_PER_SAI = 0.5;
        g110.fICMS_APROP = Currency(5);
        auto &g125 = g.RegistroG125New();
        g125.fCOD_IND_BEM = "BEM1";
        g125.fDT_MOV = EncodeDate(2011, 1, 5);
        g125.fTIPO_MOV = mbcSI;
        g125.fVL_IMOB_ICMS_OP = Currency(48);
        g125.fNUM_PARC = 7;
        g125.fVL_PARC_PASS = Currency(1);
        g125.fVL_PARC_APROP = Currency::fromText("0.50");
        auto &g126 = g.RegistroG126New();
        g126.fDT_INI = EncodeDate(2011, 1, 1);
        g126.fDT_FIN = EncodeDate(2011, 1, 31);
        g126.fNUM_PARC = 2;
        g126.fVL_PARC_PASS = Currency(1);
        g126.fVL_TRIB_OC = Currency(40);
        g126.fVL_TOTAL = Currency(50);
        g126.fIND_PER_SAI = 0.8;
        g126.fVL_PARC_APROP = Currency::fromText("0.80");
        std::vector<std::string> escritas;
        const auto l = linhasDe(gera());
        for (const std::string &linha : l)
            if (linha.rfind("|G", 0) == 0)
                escritas.push_back(linha);
        EXPECT_EQ(escritas, c.linhas);
        EXPECT_EQ(std::find(l.begin(), l.end(), "|9900|G126|1|") != l.end(), c.versao == vlVersao103);
    }
}

// K230's quantity has three decimals up to "012" and six from "013", while the stock quantity of
// K200 keeps three in every case. K220 gets its fifth field one version earlier, with "012". The
// second half shows what a broken rule does to a file that already exists.
TEST_F(TZOVaSPEDFiscalTest, ProductionBlockQuantitiesAndRules)
{
    struct Caso
    {
        const char *nome;
        int ano, mes;
        TZOVaCodVer versao;
        const char *qtdEnc;
        size_t camposK220;
    };
    const Caso casos[] = {
        {"2017-12, layout 011", 2017, 12, vlVersao110, "12,500", 4},
        {"2018-01, layout 012", 2018, 1, vlVersao111, "12,500", 5},
        {"2019-01, layout 013", 2019, 1, vlVersao112, "12,500000", 5},
    };
    for (const auto &c : casos)
    {
        SCOPED_TRACE(c.nome);
        sped = std::make_unique<TZOVaSPEDFiscal>();
        inicia(c.ano, c.mes, c.versao);
        auto &k = sped->Bloco_K();
        k.RegistroK001New().fIND_MOV = imComDados;
        auto &k100 = k.RegistroK100New();
        k100.fDT_INI = sped->DT_INI();
        k100.fDT_FIN = sped->DT_FIN();
        auto &k200 = k.RegistroK200New();
        // The stock date has to equal the end date of the K100 period or the generation stops, so
        // both are taken from the component's own period and fit every month in the table.
        k200.fDT_EST = sped->DT_FIN();
        k200.fQTD = 12.5;
        k.RegistroK220New().fDT_MOV = sped->DT_INI();
        auto &k230 = k.RegistroK230New();
        k230.fQTD_ENC = 12.5;
        const std::string bytes = gera();
        auto l = linhasDe(bytes);
        auto achar = [&](const char *cod) {
            return *std::find_if(l.begin(), l.end(), [&](const std::string &s) { return s.rfind(cod, 0) == 0; });
        };
        EXPECT_EQ(Split(achar("|K230|"), '|')[6], c.qtdEnc);
        EXPECT_EQ(Split(achar("|K200|"), '|')[4], "12,500");
        EXPECT_EQ(camposDe(achar("|K220|")), c.camposK220);
        confere(bytes);
    }

    // A broken rule stops the generation with its text, and the file of the run before stays as it was.
    const auto anterior = LoadFileToString((pasta / "SPED.txt").string());
    ASSERT_TRUE(anterior.has_value());
    sped = std::make_unique<TZOVaSPEDFiscal>();
    inicia(2019, 1);
    auto &k = sped->Bloco_K();
    k.RegistroK001New().fIND_MOV = imComDados;
    auto &k100 = k.RegistroK100New();
    k100.fDT_INI = sped->DT_INI();
    k100.fDT_FIN = sped->DT_FIN();
    // One day before the end of the period, 30 instead of 31 January. Unlike the checks that only
    // report through OnError, this one throws and no file is produced.
    k.RegistroK200New().fDT_EST = EncodeDate(2019, 1, 30);
    try
    {
        sped->SaveFileTXT();
        ADD_FAILURE();
    }
    catch (const std::runtime_error &e)
    {
        EXPECT_STREQ(e.what(), "A data do estoque deve ser igual à data final do período de apuração – campo DT_FIN "
                               "do Registro K100");
    }
    EXPECT_EQ(LoadFileToString((pasta / "SPED.txt").string()), anterior);
    EXPECT_FALSE(std::filesystem::exists(pasta / "SPED.txt.tmp"));
}

// The freight digit for third parties changes from "0" to "2" in July 2012 here, while in C100 it
// has changed by January 2012; the two documents must not share one date. Two fields are added in
// 2018. The CFOP given as "5.353" is written without its point.
TEST_F(TZOVaSPEDFiscalTest, TransportDocumentsFollowThePeriod)
{
    struct Caso
    {
        const char *nome;
        int ano, mes;
        const char *frete;
        size_t campos;
    };
    const Caso casos[] = {
        {"2012-06", 2012, 6, "0", 22},
        {"2012-07", 2012, 7, "2", 22},
        {"2018-01", 2018, 1, "2", 24},
    };
    for (const auto &c : casos)
    {
        SCOPED_TRACE(c.nome);
        sped = std::make_unique<TZOVaSPEDFiscal>();
        inicia(c.ano, c.mes);
        int antes = 0, depois = 0;
        // The handlers count in local variables of this iteration, so the component must not write
        // again once the iteration is over. After the loop it is only asked to create a D110,
        // which fails because saving has removed the D100.
        sped->EventsBloco_D().OnBeforeWriteRegistroD100 = [&](std::string &) { ++antes; };
        sped->EventsBloco_D().OnAfterWriteRegistroD100 = [&](std::string &) { ++depois; };
        auto &d = sped->Bloco_D();
        d.RegistroD001New().fIND_MOV = imComDados;
        auto &d100 = d.RegistroD100New();
        d100.fCOD_MOD = "57";
        d100.fIND_FRT = tfPorContaTerceiros;
        d.RegistroD190New().setCFOP("5.353");
        auto l = linhasDe(gera());
        auto achar = [&](const char *cod) {
            return *std::find_if(l.begin(), l.end(), [&](const std::string &s) { return s.rfind(cod, 0) == 0; });
        };
        EXPECT_EQ(camposDe(achar("|D100|")), c.campos);
        EXPECT_EQ(Split(achar("|D100|"), '|')[17], c.frete);
        EXPECT_EQ(Split(achar("|D190|"), '|')[3], "5353");
        EXPECT_EQ(antes, 1);
        EXPECT_EQ(depois, 1);
        EXPECT_NE(std::find(l.begin(), l.end(), "|D990|4|"), l.end());
    }
    EXPECT_THROW(sped->Bloco_D().RegistroD110New(), EZOVaSPEDFiscalException);
}

// Block B carries data only for the Federal District; elsewhere its opening line says "without data".
TEST_F(TZOVaSPEDFiscalTest, ServiceTaxBlockOnlyForTheFederalDistrict)
{
    // The same registers are filled for both states. SP writes only B001 and B990 and so counts 2.
    // DF writes B001, B020, two B025, B460 and B990, which is 6: the table's 5 plus the 1 added in
    // the comparison. B001 says "without data" for SP although imComDados was set.
    for (auto [uf, linhasB] : {std::pair{"SP", 2}, {"DF", 5}})
    {
        SCOPED_TRACE(uf);
        sped = std::make_unique<TZOVaSPEDFiscal>();
        inicia(2019, 1);
        sped->Bloco_0().Registro0000().fUF = uf;
        auto &b = sped->Bloco_B();
        b.RegistroB001New().fIND_MOV = imComDados;
        auto &b020 = b.RegistroB020New();
        b020.fCOD_MOD = "01";
        b.RegistroB025New();
        b.RegistroB025New();
        auto &b460 = b.RegistroB460New();
        b460.fIND_DED = tidOutros;
        auto l = linhasDe(gera());
        const bool df = std::string(uf) == "DF";
        EXPECT_EQ(std::count(l.begin(), l.end(), df ? "|B001|0|" : "|B001|1|"), 1);
        EXPECT_NE(std::find(l.begin(), l.end(), "|B990|" + std::to_string(linhasB + (df ? 1 : 0)) + "|"), l.end());
        EXPECT_EQ(std::count_if(l.begin(), l.end(), [](const std::string &s) { return s.rfind("|B460|9|", 0) == 0; }),
                  df ? 1 : 0);
    }
}

// Block B of a Federal District company: children follow their parent, the document lists are freed once
// written while the others stay, and a zero series total is written empty where a document's is "0,00".
TEST_F(TZOVaSPEDFiscalTest, ServiceTaxBlockLinesCountsAndFreedLists)
{
    inicia(2019, 1);
    sped->Bloco_0().Registro0000().fUF = "DF";
    auto &b = sped->Bloco_B();
    b.RegistroB001New().fIND_MOV = imComDados;
    auto &b020 = b.RegistroB020New();
    b020.fCOD_PART = "P1";
    b020.fCOD_MOD = "01";
    b020.fSER = "A";
    b020.fNUM_DOC = "123";
    b020.fDT_DOC = EncodeDate(2019, 1, 10);
    b020.fCOD_MUN_SERV = "5300108";
    b.RegistroB025New().fCOD_SERV = "0101";
    auto &p2 = b.RegistroB025New();
    p2.fVL_CONT_P = Currency(10);
    p2.fALIQ_ISS = Currency(5);
    auto &b030 = b.RegistroB030New();
    b030.fCOD_MOD = "03";
    b030.fSER = "U";
    b030.fNUM_DOC_INI = "1";
    b030.fNUM_DOC_FIN = "50";
    b030.fVL_BC_ISS = Currency(100);
    b030.fVL_ISS = Currency(5);
    b.RegistroB460New().fIND_DED = tidOutros;
    sped->IniciaGeracao();
    // Block B is written alone first, so that its counts and lists can be seen before saving
    // empties everything. Counts and lists part here: B020 and B030 are already empty, but their
    // counts still say what was written, while the B460 list keeps its register.
    sped->WriteBloco_B();
    EXPECT_EQ(b.RegistroB020Count(), 1);
    EXPECT_EQ(b.RegistroB025Count(), 2);
    EXPECT_EQ(b.RegistroB030Count(), 1);
    EXPECT_EQ(b.RegistroB001().RegistroB020.Count(), 0u);
    EXPECT_EQ(b.RegistroB001().RegistroB030.Count(), 0u);
    EXPECT_EQ(b.RegistroB001().RegistroB460.Count(), 1u);
    std::vector<std::string> escritas;
    for (const std::string &l : linhasDe(gera()))
        if (l.rfind("|B", 0) == 0)
            escritas.push_back(l);
    const std::vector<std::string> esperadas = {
        "|B001|0|",
        "|B020|0|0|P1|01|00|A|123||10012019|5300108|0,00|0,00|0,00|0,00|0,00|0,00|0,00|0,00|0,00||",
        "|B025|0,00|0,00|0,00|0,00|0,00|0101|",
        "|B025|10,00|0,00|5,00|0,00|0,00||",
        "|B030|03|U|1|50||0|||100,00|5,00||", // the Guia takes the cancelled count as a whole number
        "|B460|9|0,00||0|||0|",
        "|B990|7|",
    };
    EXPECT_EQ(escritas, esperadas);
}

// Numbers are filled with zeros to a fixed width: "15" to twelve places, the authorisation "7" to
// sixty. "2A" is filled in the same way and written, and the message tells that it is not a
// number. The 1710 has no final number, and its message shows the empty value.
TEST_F(TZOVaSPEDFiscalTest, SecurityFormsAreZeroFilledAndChecked)
{
    inicia(2019, 1);
    auto &b1 = sped->Bloco_1();
    b1.Registro1001New().fIND_MOV = imComDados;
    auto &f = b1.Registro1700New();
    f.fCOD_DISP = cdaFSDA;
    f.fCOD_MOD = "1";
    f.fNUM_DOC_INI = "15";
    f.fNUM_DOC_FIN = "2A";
    f.fNUM_AUT = "7";
    b1.Registro1710New().fNUM_DOC_INI = "16";
    b1.Registro1800New().fVL_CARGA = Currency(5);
    auto l = linhasDe(gera());
    EXPECT_NE(
        std::find(l.begin(), l.end(), "|1700|01|01|0000|000|000000000015|00000000002A|" + std::string(59, '0') + "7|"),
        l.end());
    EXPECT_NE(std::find(l.begin(), l.end(), "|1800|5,00|||||||||"), l.end());
    EXPECT_NE(std::find(erros.begin(), erros.end(),
                        "(1-1700) Documento Fiscal: Numeração incorreta \"2A\" para Documento Final"),
              erros.end());
    EXPECT_NE(std::find(erros.begin(), erros.end(),
                        "(1-1710) Documento Fiscal Cancelado: Numeração incorreta \"\" para Documento Final"),
              erros.end());
}

// Only one answer is filled, because the test counts the columns of the line and not the answers
// given. The period is the same throughout, so the version alone moves the count: 9, 12, then 13.
TEST_F(TZOVaSPEDFiscalTest, AnswersOf1010FollowTheLayoutVersion)
{
    for (auto [versao, respostas] :
         {std::pair{vlVersao111, 9u}, {vlVersao112, 12u}, {vlVersao113, 13u}, {vlVersao119, 13u}})
    {
        SCOPED_TRACE(CodVerToStr(versao));
        sped = std::make_unique<TZOVaSPEDFiscal>();
        inicia(2020, 1, versao);
        sped->Bloco_1().Registro1001New().fIND_MOV = imComDados;
        sped->Bloco_1().Registro1010New().fIND_EXP = "N";
        auto l = linhasDe(gera());
        auto r = std::find_if(l.begin(), l.end(), [](const std::string &s) { return s.rfind("|1010|", 0) == 0; });
        ASSERT_NE(r, l.end());
        EXPECT_EQ(camposDe(*r), size_t(respostas));
    }
}

// A description with "|" and a line break stays one field of one line, and the window is told.
TEST_F(TZOVaSPEDFiscalTest, TextWithDelimiterStaysOneField)
{
    inicia(2019, 1);
    sped->Bloco_0().Registro0001New().fIND_MOV = imComDados;
    auto &i = sped->Bloco_0().Registro0200New();
    i.fCOD_ITEM = "9";
    // Each offending character becomes one space and the end is trimmed: the first bar gives "A
    // B", CR, LF and the second bar give three spaces before "C100", and the last bar would give a
    // trailing space, which is removed. Otherwise the line would break and a false C100 would
    // start the next one.
    i.fDESCR_ITEM = "A|B\r\n|C100|";
    const std::string bytes = gera();
    auto l = linhasDe(bytes);
    auto r = std::find_if(l.begin(), l.end(), [](const std::string &s) { return s.rfind("|0200|", 0) == 0; });
    ASSERT_NE(r, l.end());
    EXPECT_EQ(camposDe(*r), 12u);
    EXPECT_NE(r->find("|A B   C100|"), std::string::npos);
    EXPECT_EQ(std::count_if(erros.begin(), erros.end(),
                            [](const std::string &m) { return m.find("DESCR_ITEM") != std::string::npos; }),
              1);
    confere(bytes);
}

// An event that empties the 0000 line: the counts follow the lines that are in the file.
TEST_F(TZOVaSPEDFiscalTest, EmptiedEventLineIsNotCounted)
{
    inicia(2019, 1);
    // Clearing the text removes the line altogether, so 0990 says 2, for 0001 and itself. The line
    // added after 0990 cannot change that count any more, but the 9900 entry counts lines by their
    // code and so finds two of 0990.
    sped->EventsBloco_0().OnWriteRegistro0000 = [](std::string &linha) { linha.clear(); };
    sped->EventsBloco_0().OnAfterWriteRegistro0990 = [](std::string &linha) { linha = "|0990|EXTRA|"; };
    auto l = linhasDe(gera());
    EXPECT_EQ(l[0], "|0001|1|");
    EXPECT_EQ(l[1], "|0990|2|");
    EXPECT_EQ(std::count(l.begin(), l.end(), "|9900|0000|1|"), 0);
    EXPECT_NE(std::find(l.begin(), l.end(), "|9900|0990|2|"), l.end());
    EXPECT_EQ(l.back(), "|9999|" + std::to_string(l.size()) + "|");
}

// The veto drops the vetoed document only.
TEST_F(TZOVaSPEDFiscalTest, VetoedDocumentDropsOnlyItself)
{
    inicia(2019, 1);
    auto &c = sped->Bloco_C();
    c.RegistroC001New().fIND_MOV = imComDados;
    for (const char *num : {"1", "2", "3"})
    {
        auto &d = c.RegistroC100New();
        d.fCOD_MOD = "01";
        d.fNUM_DOC = num;
        c.RegistroC170New().fNUM_ITEM = "1";
    }
    // The check sees each document before it is written and can refuse it through its second
    // argument. Refusing the first of three shows that the two others are still written; the item
    // of the refused one goes with it, which leaves 2 in both 9900 counts.
    sped->ChecksBloco_C().OnCheckRegistroC100 = [](const TRegistroC100 &r, bool &abortar) {
        if (r.fNUM_DOC == "1")
            abortar = true;
    };
    const std::string bytes = gera();
    auto l = linhasDe(bytes);
    EXPECT_NE(std::find(l.begin(), l.end(), "|9900|C100|2|"), l.end());
    EXPECT_NE(std::find(l.begin(), l.end(), "|9900|C170|2|"), l.end());
    EXPECT_EQ(sped->Bloco_C().RegistroC100Count(), 0); // registers and counts are dropped after the file
    confere(bytes);
}

// Two electronic documents without a key, and only one message: the number declared unused has no
// key to give, so it is not reported. The message is informative and does not hold back the line,
// hence two C100 in the file. The ASSERT comes first because erros[0] needs an element.
TEST_F(TZOVaSPEDFiscalTest, MissingKeyIsReportedAndWritten)
{
    inicia(2019, 1);
    auto &c = sped->Bloco_C();
    c.RegistroC001New().fIND_MOV = imComDados;
    auto &d = c.RegistroC100New();
    d.fCOD_MOD = "55";
    d.fNUM_DOC = "77";
    d.fSER = "1";
    d.fDT_DOC = EncodeDate(2019, 1, 5);
    auto &v = c.RegistroC100New();
    v.fCOD_MOD = "55";
    v.fCOD_SIT = sdDoctoNumInutilizada;
    auto l = linhasDe(gera());
    ASSERT_EQ(erros.size(), 1u);
    EXPECT_EQ(erros[0], "(C-C100) Nota: 77\r\n         Série: 1\r\n         Emitida no dia: 05/01/2019\r\n"
                        "         Modelo: 55\r\n         ChaveNF: \r\n");
    EXPECT_EQ(std::count_if(l.begin(), l.end(), [](const std::string &s) { return s.rfind("|C100|", 0) == 0; }), 2);
}

// A failure inside a block leaves no file under the final name, and no temporary file either.
TEST_F(TZOVaSPEDFiscalTest, FailedGenerationLeavesNoFile)
{
    inicia(2019, 1);
    // The exception comes from the closing of block E, after blocks 0 to D have gone out, so there
    // is already a temporary file to remove. Afterwards the generation is no longer open, and
    // neither name exists on disk.
    sped->EventsBloco_E().OnWriteRegistroE990 = [](std::string &) { throw std::runtime_error("falha no bloco E"); };
    EXPECT_THROW(sped->SaveFileTXT(), std::runtime_error);
    EXPECT_FALSE(std::filesystem::exists(pasta / "SPED.txt"));
    EXPECT_FALSE(std::filesystem::exists(pasta / "SPED.txt.tmp"));
    EXPECT_FALSE(sped->Inicializado());

    // A later generation starts from empty registers.
    sped->EventsBloco_E().OnWriteRegistroE990 = nullptr;
    inicia(2019, 1);
    EXPECT_EQ(linhasDe(gera()).size(), 45u);
}

// A generation refuses to start without a start date, an end date or a file name. Each case begins
// from a valid setup and removes one thing, so the message can only come from that one. The
// exception is thrown by IniciaGeracao, before any block is written.
TEST_F(TZOVaSPEDFiscalTest, StartChecks)
{
    struct Caso
    {
        const char *nome;
        std::function<void(TZOVaSPEDFiscal &)> prepara;
        const char *mensagem;
    };
    const Caso casos[] = {
        {"no start date", [](TZOVaSPEDFiscal &s) { s.SetDT_INI(TDateTime()); },
         "Informe a data inicial das informações contidas no arquivo!"},
        {"no end date", [](TZOVaSPEDFiscal &s) { s.SetDT_FIN(TDateTime()); },
         "Informe a data final das informações contidas no arquivo!"},
        {"no file name", [](TZOVaSPEDFiscal &s) { s.SetArquivo(""); }, "Caminho ou nome do arquivo não informado!"},
    };
    for (const auto &c : casos)
    {
        SCOPED_TRACE(c.nome);
        sped = std::make_unique<TZOVaSPEDFiscal>();
        inicia(2019, 1);
        c.prepara(*sped);
        try
        {
            sped->IniciaGeracao();
            ADD_FAILURE() << "sem exceção";
        }
        catch (const EZOVaSPEDFiscalException &e)
        {
            EXPECT_STREQ(e.what(), c.mensagem);
        }
    }
    // A failed start inside SaveFileTXT keeps the registers for a second try.
    sped = std::make_unique<TZOVaSPEDFiscal>();
    inicia(2019, 1);
    sped->Bloco_0().Registro0001New().fIND_MOV = imComDados;
    sped->Bloco_0().Registro0190New().fUNID = "UN";
    sped->SetArquivo("");
    // A failure at the start differs from one inside a block: nothing has been written yet, so the
    // registers are kept, and naming the file is enough to try again.
    EXPECT_THROW(sped->SaveFileTXT(), EZOVaSPEDFiscalException);
    EXPECT_EQ(sped->Bloco_0().Registro0001().Registro0190.Count(), 1u);
    sped->SetArquivo("SPED.txt");
    // 45 lines of the empty file plus three registers and their three 9900 lines. 0005 and 0100
    // were never filled; they come with a block 0 that declares data.
    EXPECT_EQ(linhasDe(gera()).size(), 51u); // 0005, 0100 and 0190 with their 9900 lines

    sped = std::make_unique<TZOVaSPEDFiscal>();
    try
    {
        sped->WriteBloco_0();
        ADD_FAILURE();
    }
    catch (const EZOVaSPEDFiscalException &e)
    {
        EXPECT_STREQ(e.what(), "Métodos \"IniciaGeracao\" não foi executado");
    }
    EXPECT_THROW(sped->SetDelimitador(""), EZOVaSPEDFiscalException);
    EXPECT_THROW(sped->SetCurMascara(""), EZOVaSPEDFiscalException);
    EXPECT_THROW(sped->SetPath(""), EZOVaSPEDFiscalException);
}

// The dates 15 and 30 January are inside the month but not its first and last day. Both are
// reported, and the file is written all the same; a missing date, by contrast, stops the start
// with an exception.
TEST_F(TZOVaSPEDFiscalTest, DateChecksReachOnErrorAndTheFileIsWritten)
{
    inicia(2020, 1);
    sped->SetDT_INI(EncodeDate(2020, 1, 15));
    sped->SetDT_FIN(EncodeDate(2020, 1, 30));
    EXPECT_FALSE(gera().empty());
    EXPECT_NE(std::find(erros.begin(), erros.end(),
                        "CHECAGEM INICIAL: A data inicial deve corresponder ao primeiro dia do mês informado!"),
              erros.end());
    EXPECT_NE(std::find(erros.begin(), erros.end(),
                        "CHECAGEM INICIAL: A data final deve corresponder ao último dia do mês informado!"),
              erros.end());
}

// Asking for block E writes every earlier block first, in the official order.
TEST_F(TZOVaSPEDFiscalTest, LaterBlockWritesEarlierOnes)
{
    inicia(2019, 1);
    sped->IniciaGeracao();
    sped->WriteBloco_E();
    // Until it is saved, the output exists only under the temporary name. It is read here while
    // the generation is still open, which shows that the blocks already written are on disk by
    // then.
    auto l = linhasDe(LoadFileToString(sped->NomeArquivoTemporario()).value_or(""));
    std::string blocos;
    for (const auto &s : l)
        if (s.substr(2, 3) == "001")
            blocos += s[1];
    EXPECT_EQ(blocos, "0BCDE");
    EXPECT_FALSE(std::filesystem::exists(pasta / "SPED.txt"));
    sped->CancelaGeracao();
    EXPECT_FALSE(std::filesystem::exists(sped->NomeArquivoTemporario()));
}

// A second start inside a generation does nothing: no new start checks, the written block stays written once;
// after the file is saved a new generation starts from empty registers.
TEST_F(TZOVaSPEDFiscalTest, SecondStartIsIgnoredAndTheNextFileStartsEmpty)
{
    inicia(2019, 1);
    sped->Bloco_0().Registro0001New().fIND_MOV = imComDados;
    sped->Bloco_0().Registro0190New().fUNID = "UN";
    sped->IniciaGeracao();
    sped->WriteBloco_0();
    // The 15th would be reported by the start checks if they ran again. That no such message
    // arrives proves that the second IniciaGeracao returned without doing anything.
    sped->SetDT_INI(EncodeDate(2019, 1, 15));
    sped->IniciaGeracao();
    EXPECT_EQ(std::count_if(erros.begin(), erros.end(),
                            [](const std::string &m) { return m.rfind("CHECAGEM INICIAL", 0) == 0; }),
              0);
    auto l = linhasDe(gera());
    EXPECT_EQ(std::count(l.begin(), l.end(), "|0190|UN||"), 1);
    EXPECT_EQ(std::count_if(l.begin(), l.end(), [](const std::string &s) { return s.rfind("|0000|", 0) == 0; }), 1);

    // The same component is used for the next month without being replaced. The 0190 of January
    // must not return, and block 0 says "without data" again.
    inicia(2019, 2);
    l = linhasDe(gera());
    EXPECT_EQ(std::count_if(l.begin(), l.end(), [](const std::string &s) { return s.rfind("|0190|", 0) == 0; }), 0);
    EXPECT_NE(std::find(l.begin(), l.end(), "|0001|1|"), l.end());
}

// Block 0's list events: before and after once around the 0200, 0500 and 0600 lists, and once around each
// item's 0206 list even when it is empty; the write event runs per line; 0990 counts the lines the file holds.
TEST_F(TZOVaSPEDFiscalTest, BlockZeroListEventsRunAroundTheirLists)
{
    inicia(2019, 1);
    auto &b0 = sped->Bloco_0();
    b0.Registro0001New().fIND_MOV = imComDados;
    b0.Registro0200New().fCOD_ITEM = "A1";
    // Attached to "A1", the item created last at this point. "A2" follows without a 0206, which
    // tests that the events run around an empty list as well.
    b0.Registro0206New().fCOD_COMB = "820101001";
    b0.Registro0200New().fCOD_ITEM = "A2";
    auto &cta = b0.Registro0500New();
    cta.fCOD_NAT_CC = "01";
    cta.fIND_CTA = "A";
    b0.Registro0600New().fCOD_CCUS = "CC1";
    auto &ev = sped->EventsBloco_0();
    // Builds a handler that replaces the line with a marker of its own; the text is captured by
    // value because the temporary it came from is gone when the event runs.
    auto marca = [](const std::string &texto) { return [texto](std::string &l) { l = "|" + texto; }; };
    ev.OnBeforeWriteRegistro0200 = marca("ANTES0200");
    ev.OnAfterWriteRegistro0200 = marca("DEPOIS0200");
    // Position 5 lies just behind "|0200", so the line becomes "|0200|ITEM|A1" and so on. This
    // event sees every item line, unlike the before and after events, which run once for the list.
    ev.OnWriteRegistro0200 = [](std::string &l) { l.insert(5, "|ITEM"); };
    ev.OnBeforeWriteRegistro0206 = marca("ANTES0206");
    ev.OnAfterWriteRegistro0206 = marca("DEPOIS0206");
    ev.OnBeforeWriteRegistro0500 = marca("ANTES0500");
    ev.OnAfterWriteRegistro0500 = marca("DEPOIS0500");
    ev.OnBeforeWriteRegistro0600 = marca("ANTES0600");
    ev.OnAfterWriteRegistro0600 = marca("DEPOIS0600");
    const auto l = linhasDe(gera());
    std::vector<std::string> vistas;
    for (const std::string &linha : l)
    {
        const std::string cod = linha.substr(1, 4);
        // Takes off the opening and the closing bar. For an item, the twelve characters behind the
        // first bar are exactly "0200|ITEM|A1", enough to tell the two items apart.
        if (linha.rfind("|ANTES", 0) == 0 || linha.rfind("|DEPOIS", 0) == 0)
            vistas.push_back(linha.substr(1, linha.size() - 2));
        else if (cod == "0200")
            vistas.push_back(linha.substr(1, 12));
        else if (cod == "0206" || cod == "0500" || cod == "0600")
            vistas.push_back(cod);
    }
    const std::vector<std::string> esperadas = {
        "ANTES0200",    "0200|ITEM|A1", "ANTES0206",  "0206",       "DEPOIS0206",
        "0200|ITEM|A2", "ANTES0206",    "DEPOIS0206", "DEPOIS0200", "ANTES0500",
        "0500",         "DEPOIS0500",   "ANTES0600",  "0600",       "DEPOIS0600",
    };
    EXPECT_EQ(vistas, esperadas);
    // The count follows the lines in the file: ten registers and the ten event lines between 0000 and 0990.
    const auto fim = std::find_if(l.begin(), l.end(), [](const std::string &x) { return x.rfind("|0990|", 0) == 0; });
    ASSERT_NE(fim, l.end());
    // The registers are 0000, 0001, 0005, 0100, two 0200, 0206, 0500, 0600 and 0990; the event
    // lines are one pair each for the 0200, 0500 and 0600 lists and a pair for each of the two
    // items.
    EXPECT_EQ(fim - l.begin() + 1, 20);
    EXPECT_EQ(*fim, "|0990|20|");
}

// The failure depends on the register: C110 names the missing C100, while C170 fails in the list
// access with out_of_range. A caller that wants to catch every case cannot rely on one exception
// class alone. No period or path is needed, since nothing is written.
TEST_F(TZOVaSPEDFiscalTest, ParentlessRegistersRaise)
{
    auto &c = sped->Bloco_C();
    try
    {
        c.RegistroC110New();
        ADD_FAILURE();
    }
    catch (const EZOVaSPEDFiscalException &e)
    {
        EXPECT_STREQ(e.what(), "O registro C110 deve ser filho do registro C100, e não existe nenhum C100 pai!");
    }
    EXPECT_THROW(c.RegistroC170New(), std::out_of_range);
    EXPECT_THROW(sped->Bloco_0().Registro0175New(), EZOVaSPEDFiscalException);
    EXPECT_THROW(sped->Bloco_E().RegistroE116New(), std::runtime_error);
    EXPECT_THROW(sped->Bloco_H().RegistroH010New(), std::runtime_error);
}

// The fiscal printers of block C are found by their serial number exactly as written, in any position.
TEST_F(TZOVaSPEDFiscalTest, FiscalPrinterFoundBySerialNumber)
{
    TBloco_C &c = sped->Bloco_C();
    // A const reference to the live list, taken before any printer exists, so the same reference
    // is seen first empty and then with two entries. The serials are added without a
    // RegistroC001New call.
    const TRegistroC400List &lista = c.RegistroC001().RegistroC400;
    EXPECT_FALSE(lista.LocalizaRegistro("BE0105SC56400000123"));
    c.RegistroC400New().fECF_FAB = "BE0105SC56400000123";
    c.RegistroC400New().fECF_FAB = "EP0207XY00000000456";
    EXPECT_TRUE(lista.LocalizaRegistro("BE0105SC56400000123"));
    EXPECT_TRUE(lista.LocalizaRegistro("EP0207XY00000000456"));
    EXPECT_FALSE(lista.LocalizaRegistro("be0105sc56400000123")) << "letter case counts";
    EXPECT_FALSE(lista.LocalizaRegistro("BE0105SC5640000012")) << "a shorter serial is another printer";
    EXPECT_FALSE(lista.LocalizaRegistro(""));
}

// Each child created without its parent names both; the parent created first lets the child through.
TEST_F(TZOVaSPEDFiscalTest, ChildWithoutParentNamesBoth)
{
    struct Caso
    {
        const char *filho, *pai;
        // prepara creates the ancestors above the missing parent, and cria asks for the child. The
        // parent itself must be left out of prepara, but everything above it must be there, or a
        // different exception is raised.
        std::function<void(TZOVaSPEDFiscal &)> prepara, cria;
        bool fiscal; // EZOVaSPEDFiscalException, else the general class
    };
    const auto nada = [](TZOVaSPEDFiscal &) {};
    const auto h005 = [](TZOVaSPEDFiscal &s) { s.Bloco_H().RegistroH005New(); };
    const auto g110 = [](TZOVaSPEDFiscal &s) { s.Bloco_G().RegistroG110New(); };
    // The helpers build a chain down to the register they are named after, each one creating its
    // own ancestors, so a case needs just one of them. They are used again at the end, where the
    // children are expected to succeed.
    const auto g125 = [](TZOVaSPEDFiscal &s) {
        s.Bloco_G().RegistroG110New();
        s.Bloco_G().RegistroG125New();
    };
    const auto k100 = [](TZOVaSPEDFiscal &s) { s.Bloco_K().RegistroK100New(); };
    const auto e100 = [](TZOVaSPEDFiscal &s) { s.Bloco_E().RegistroE100New(); };
    const auto e200 = [](TZOVaSPEDFiscal &s) { s.Bloco_E().RegistroE200New(); };
    const auto e210 = [](TZOVaSPEDFiscal &s) {
        s.Bloco_E().RegistroE200New();
        s.Bloco_E().RegistroE210New();
    };
    const auto e300 = [](TZOVaSPEDFiscal &s) { s.Bloco_E().RegistroE300New(); };
    const auto e310 = [](TZOVaSPEDFiscal &s) {
        s.Bloco_E().RegistroE300New();
        s.Bloco_E().RegistroE310New();
    };
    const auto e500 = [](TZOVaSPEDFiscal &s) { s.Bloco_E().RegistroE500New(); };
    const auto e520 = [](TZOVaSPEDFiscal &s) {
        s.Bloco_E().RegistroE500New();
        s.Bloco_E().RegistroE520New();
    };
    // Only the children in block 0 raise the fiscal exception class; H, G, K and E raise the
    // general one with the same wording. The E110 rows need no preparation, while for E112 and
    // E113 an E100 is created, since an E111 is looked for under it.
    const Caso casos[] = {
        {"0175", "0150", nada, [](TZOVaSPEDFiscal &s) { s.Bloco_0().Registro0175New(); }, true},
        {"0205", "0200", nada, [](TZOVaSPEDFiscal &s) { s.Bloco_0().Registro0205New(); }, true},
        {"0206", "0200", nada, [](TZOVaSPEDFiscal &s) { s.Bloco_0().Registro0206New(); }, true},
        {"0210", "0200", nada, [](TZOVaSPEDFiscal &s) { s.Bloco_0().Registro0210New(); }, true},
        {"0220", "0200", nada, [](TZOVaSPEDFiscal &s) { s.Bloco_0().Registro0220New(); }, true},
        {"H010", "H005", nada, [](TZOVaSPEDFiscal &s) { s.Bloco_H().RegistroH010New(); }, false},
        {"H020", "H010", h005, [](TZOVaSPEDFiscal &s) { s.Bloco_H().RegistroH020New(); }, false},
        {"H030", "H010", h005, [](TZOVaSPEDFiscal &s) { s.Bloco_H().RegistroH030New(); }, false},
        {"G125", "G110", nada, [](TZOVaSPEDFiscal &s) { s.Bloco_G().RegistroG125New(); }, false},
        {"G126", "G125", g110, [](TZOVaSPEDFiscal &s) { s.Bloco_G().RegistroG126New(); }, false},
        {"G130", "G125", g110, [](TZOVaSPEDFiscal &s) { s.Bloco_G().RegistroG130New(); }, false},
        {"G140", "G130", g125, [](TZOVaSPEDFiscal &s) { s.Bloco_G().RegistroG140New(); }, false},
        {"K200", "K100", nada, [](TZOVaSPEDFiscal &s) { s.Bloco_K().RegistroK200New(); }, false},
        {"K210", "K100", nada, [](TZOVaSPEDFiscal &s) { s.Bloco_K().RegistroK210New(); }, false},
        {"K220", "K100", nada, [](TZOVaSPEDFiscal &s) { s.Bloco_K().RegistroK220New(); }, false},
        {"K230", "K100", nada, [](TZOVaSPEDFiscal &s) { s.Bloco_K().RegistroK230New(); }, false},
        {"K250", "K100", nada, [](TZOVaSPEDFiscal &s) { s.Bloco_K().RegistroK250New(); }, false},
        {"K260", "K100", nada, [](TZOVaSPEDFiscal &s) { s.Bloco_K().RegistroK260New(); }, false},
        {"K270", "K100", nada, [](TZOVaSPEDFiscal &s) { s.Bloco_K().RegistroK270New(); }, false},
        {"K280", "K100", nada, [](TZOVaSPEDFiscal &s) { s.Bloco_K().RegistroK280New(); }, false},
        {"K290", "K100", nada, [](TZOVaSPEDFiscal &s) { s.Bloco_K().RegistroK290New(); }, false},
        {"K300", "K100", nada, [](TZOVaSPEDFiscal &s) { s.Bloco_K().RegistroK300New(); }, false},
        {"K215", "K210", k100, [](TZOVaSPEDFiscal &s) { s.Bloco_K().RegistroK215New(); }, false},
        {"K235", "K230", k100, [](TZOVaSPEDFiscal &s) { s.Bloco_K().RegistroK235New(); }, false},
        {"K255", "K250", k100, [](TZOVaSPEDFiscal &s) { s.Bloco_K().RegistroK255New(); }, false},
        {"K265", "K260", k100, [](TZOVaSPEDFiscal &s) { s.Bloco_K().RegistroK265New(); }, false},
        {"K275", "K270", k100, [](TZOVaSPEDFiscal &s) { s.Bloco_K().RegistroK275New(); }, false},
        {"K291", "K290", k100, [](TZOVaSPEDFiscal &s) { s.Bloco_K().RegistroK291New(); }, false},
        {"K292", "K290", k100, [](TZOVaSPEDFiscal &s) { s.Bloco_K().RegistroK292New(); }, false},
        {"K301", "K300", k100, [](TZOVaSPEDFiscal &s) { s.Bloco_K().RegistroK301New(); }, false},
        {"K302", "K300", k100, [](TZOVaSPEDFiscal &s) { s.Bloco_K().RegistroK302New(); }, false},
        {"E111", "E110", nada, [](TZOVaSPEDFiscal &s) { s.Bloco_E().RegistroE111New(); }, false},
        {"E115", "E110", nada, [](TZOVaSPEDFiscal &s) { s.Bloco_E().RegistroE115New(); }, false},
        {"E116", "E110", nada, [](TZOVaSPEDFiscal &s) { s.Bloco_E().RegistroE116New(); }, false},
        {"E112", "E111", e100, [](TZOVaSPEDFiscal &s) { s.Bloco_E().RegistroE112New(); }, false},
        {"E113", "E111", e100, [](TZOVaSPEDFiscal &s) { s.Bloco_E().RegistroE113New(); }, false},
        {"E210", "E200", nada, [](TZOVaSPEDFiscal &s) { s.Bloco_E().RegistroE210New(); }, false},
        {"E220", "E210", e200, [](TZOVaSPEDFiscal &s) { s.Bloco_E().RegistroE220New(); }, false},
        {"E250", "E210", e200, [](TZOVaSPEDFiscal &s) { s.Bloco_E().RegistroE250New(); }, false},
        {"E230", "E220", e210, [](TZOVaSPEDFiscal &s) { s.Bloco_E().RegistroE230New(); }, false},
        {"E310", "E300", nada, [](TZOVaSPEDFiscal &s) { s.Bloco_E().RegistroE310New(); }, false},
        {"E311", "E310", e300, [](TZOVaSPEDFiscal &s) { s.Bloco_E().RegistroE311New(); }, false},
        {"E316", "E310", e300, [](TZOVaSPEDFiscal &s) { s.Bloco_E().RegistroE316New(); }, false},
        {"E312", "E311", e310, [](TZOVaSPEDFiscal &s) { s.Bloco_E().RegistroE312New(); }, false},
        {"E313", "E311", e310, [](TZOVaSPEDFiscal &s) { s.Bloco_E().RegistroE313New(); }, false},
        {"E510", "E500", nada, [](TZOVaSPEDFiscal &s) { s.Bloco_E().RegistroE510New(); }, false},
        {"E530", "E520", e500, [](TZOVaSPEDFiscal &s) { s.Bloco_E().RegistroE530New(); }, false},
        {"E531", "E530", e520, [](TZOVaSPEDFiscal &s) { s.Bloco_E().RegistroE531New(); }, false},
    };
    for (const auto &c : casos)
    {
        SCOPED_TRACE(c.filho);
        novo();
        c.prepara(*sped);
        const std::string esperado = std::string("O registro ") + c.filho + " deve ser filho do registro " + c.pai +
                                     ", e não existe nenhum " + c.pai + " pai!";
        // Both classes carry the same text, so the two handlers are there to tell which one was
        // thrown and compare it with the case's flag.
        try
        {
            c.cria(*sped);
            ADD_FAILURE() << "no exception";
        }
        catch (const EZOVaSPEDFiscalException &e)
        {
            EXPECT_TRUE(c.fiscal);
            EXPECT_EQ(e.what(), esperado);
        }
        catch (const std::runtime_error &e)
        {
            EXPECT_FALSE(c.fiscal);
            EXPECT_EQ(e.what(), esperado);
        }
    }
    // Two levels down, a missing outer ancestor is the list's index error, not the parent's text.
    const std::function<void(TZOVaSPEDFiscal &)> semAvo[] = {
        [](TZOVaSPEDFiscal &s) { s.Bloco_K().RegistroK215New(); },
        [](TZOVaSPEDFiscal &s) { s.Bloco_K().RegistroK302New(); },
        [](TZOVaSPEDFiscal &s) { s.Bloco_E().RegistroE220New(); },
        [](TZOVaSPEDFiscal &s) { s.Bloco_E().RegistroE312New(); },
        [](TZOVaSPEDFiscal &s) { s.Bloco_E().RegistroE531New(); },
    };
    for (const auto &cria : semAvo)
    {
        novo();
        EXPECT_THROW(cria(*sped), std::out_of_range);
    }
    // With their parents the same children are created.
    novo();
    sped->Bloco_0().Registro0150New();
    sped->Bloco_0().Registro0200New();
    EXPECT_NO_THROW(sped->Bloco_0().Registro0175New());
    EXPECT_NO_THROW(sped->Bloco_0().Registro0220New());
    h005(*sped);
    sped->Bloco_H().RegistroH010New();
    EXPECT_NO_THROW(sped->Bloco_H().RegistroH030New());
    g125(*sped);
    sped->Bloco_G().RegistroG130New();
    EXPECT_NO_THROW(sped->Bloco_G().RegistroG140New());
}

// An empty path, delimiter or mask is refused with its text and the value set before stays, so the file keeps
// its bars and its decimals.
TEST_F(TZOVaSPEDFiscalTest, EmptySettingsAreRefusedAndKeepTheirValue)
{
    sped->SetPath(pasta.string());
    sped->SetDelimitador("|");
    sped->SetCurMascara("#0.00");
    // Read back and not taken from pasta, because the component may store the path in a form of
    // its own; what matters is that the refused call leaves this value unchanged.
    const std::string path = sped->Path();
    struct Caso
    {
        const char *nome;
        std::function<void(TZOVaSPEDFiscal &)> muda;
        std::function<std::string(const TZOVaSPEDFiscal &)> le;
        std::string antes;
        const char *mensagem;
    };
    const Caso casos[] = {
        {"path", [](TZOVaSPEDFiscal &s) { s.SetPath(""); }, [](const TZOVaSPEDFiscal &s) { return s.Path(); }, path,
         "Campo não pode ser vazio!"},
        {"delimiter", [](TZOVaSPEDFiscal &s) { s.SetDelimitador(""); },
         [](const TZOVaSPEDFiscal &s) { return s.Delimitador(); }, "|", "Campo não pode ser vazio!"},
        {"mask", [](TZOVaSPEDFiscal &s) { s.SetCurMascara(""); },
         [](const TZOVaSPEDFiscal &s) { return s.CurMascara(); }, "#0.00",
         "Campo não pode ser vazio! Para deixar sem mascara digite #"},
    };
    for (const Caso &c : casos)
    {
        SCOPED_TRACE(c.nome);
        try
        {
            c.muda(*sped);
            ADD_FAILURE() << "no exception";
        }
        catch (const EZOVaSPEDFiscalException &e)
        {
            EXPECT_STREQ(e.what(), c.mensagem);
        }
        EXPECT_EQ(c.le(*sped), c.antes);
    }
    // The blocks still write with the kept settings.
    inicia(2019, 1);
    const auto l = linhasDe(gera());
    EXPECT_NE(std::find(l.begin(), l.end(), "|0001|1|"), l.end());
}

// The length of the key selects the field: 14 characters are compared with the CNPJ, 11 with the
// CPF, any other length with the code. The entry is made directly on the list with New, and case
// counts for the code.
TEST_F(TZOVaSPEDFiscalTest, ParticipantSearchByKeyLength)
{
    auto &lista = sped->Bloco_0().Registro0001().Registro0150;
    auto &p = lista.New();
    p.fCOD_PART = "ABC";
    p.fCNPJ = "11444777000161";
    p.fCPF = "11144477735";
    EXPECT_TRUE(lista.LocalizaRegistro("ABC"));
    EXPECT_TRUE(lista.LocalizaRegistro("11444777000161"));
    EXPECT_TRUE(lista.LocalizaRegistro("11144477735"));
    EXPECT_FALSE(lista.LocalizaRegistro("abc"));
}

// The key's length picks the one field compared, so a code that looks like a CNPJ or a CPF is not found by it;
// the other lists compare their own key exactly, and 0450/0460 also give the 1-based position by code or text.
TEST_F(TZOVaSPEDFiscalTest, BlockZeroSearchesCompareOnlyTheirKey)
{
    auto &b0 = sped->Bloco_0();
    b0.Registro0001New().fIND_MOV = imComDados;
    auto &p = b0.Registro0150New();
    // The two participants are crossed on purpose: the first has a code of 11 digits and a CNPJ,
    // the second a code of 14 digits and a CPF. Searching for either code looks at the other field
    // and finds nothing.
    p.fCOD_PART = "52998224725";
    p.fCNPJ = "11444777000161";
    auto &q = b0.Registro0150New();
    q.fCOD_PART = "11222333000181";
    q.fCPF = "11144477735";
    const auto &l150 = b0.Registro0001().Registro0150;
    const std::pair<const char *, bool> participantes[] = {
        {"11444777000161", true}, {"11144477735", true}, {"52998224725", false}, {"11222333000181", false}, {"", false},
    };
    for (const auto &c : participantes)
        EXPECT_EQ(l150.LocalizaRegistro(c.first), c.second) << c.first;

    b0.Registro0190New().fUNID = "UN";
    auto &item = b0.Registro0200New();
    item.fCOD_ITEM = "A1";
    b0.Registro0206New().fCOD_COMB = "820101001";
    b0.Registro0300New().fCOD_IND_BEM = "BEM1";
    b0.Registro0400New().fCOD_NAT = "VENDA";
    for (const char *cod : {"1", "2"})
    {
        auto &i = b0.Registro0450New();
        i.fCOD_INF = cod;
        i.fTXT = std::string("INFO ") + cod;
        auto &o = b0.Registro0460New();
        o.fCOD_OBS = cod;
        o.fTXT = std::string("OBS ") + cod;
    }
    const auto &r = b0.Registro0001();
    EXPECT_TRUE(r.Registro0190.LocalizaRegistro("UN"));
    EXPECT_FALSE(r.Registro0190.LocalizaRegistro("un"));
    EXPECT_TRUE(r.Registro0200.LocalizaRegistro("A1"));
    EXPECT_FALSE(r.Registro0200.LocalizaRegistro("A"));
    EXPECT_TRUE(item.Registro0206.LocalizaRegistro("820101001"));
    EXPECT_FALSE(item.Registro0206.LocalizaRegistro("82010100"));
    EXPECT_TRUE(r.Registro0300.LocalizaRegistro("BEM1"));
    EXPECT_FALSE(r.Registro0300.LocalizaRegistro("BEM"));
    EXPECT_TRUE(r.Registro0400.LocalizaRegistro("VENDA"));
    EXPECT_FALSE(r.Registro0400.LocalizaRegistro("venda"));
    EXPECT_TRUE(r.Registro0450.LocalizaRegistro("2"));
    EXPECT_FALSE(r.Registro0450.LocalizaRegistro("INFO 2"));
    EXPECT_TRUE(r.Registro0460.LocalizaRegistro("1"));
    EXPECT_FALSE(r.Registro0460.LocalizaRegistro("OBS 1"));
    struct Posicao
    {
        // The position comes back as text, starting at "1", and is empty when nothing is found.
        // buscaTxt chooses between code and text, and the comparison is exact in both: "2" is not
        // found in the text "INFO 2".
        std::string valor;
        bool buscaTxt;
        std::string em0450, em0460;
    };
    const Posicao posicoes[] = {
        {"2", false, "2", "2"},    {"1", false, "1", "1"}, {"INFO 2", true, "2", ""}, {"OBS 1", true, "", "1"},
        {"INFO 2", false, "", ""}, {"2", true, "", ""},    {"3", false, "", ""},
    };
    for (const Posicao &c : posicoes)
    {
        SCOPED_TRACE(c.valor + (c.buscaTxt ? " no texto" : " no código"));
        EXPECT_EQ(r.Registro0450.LocalizaRegistro(c.valor, c.buscaTxt), c.em0450);
        EXPECT_EQ(r.Registro0460.LocalizaRegistro(c.valor, c.buscaTxt), c.em0460);
    }
}

// Block 0's own checks: each fault of a file otherwise valid reports its own message, and the line is written all
// the same; the program-shaped file reports none.
TEST_F(TZOVaSPEDFiscalTest, BlockZeroChecksReportTheirMessages)
{
    preencheComoPrograma();
    gera();
    // The streamed front() is evaluated only when the assertion fails, which is just when erros
    // has an element. The condition itself is what the cases below rest on: with a silent base,
    // each message can only come from the one change.
    ASSERT_TRUE(erros.empty()) << erros.front();
    struct Caso
    {
        const char *nome;
        std::function<void(TBloco_0 &)> falha;
        const char *mensagem;
        const char *linha;           // a register still written
        // For a field that a second check reads as well. An unknown state in 0000 also spoils the
        // CEP check of 0005, so this case expects two messages, in that order.
        const char *outra = nullptr; // a check that depends on the faulty field
    };
    // The return type is spelled out because a lambda with a deduced type would return a copy, and
    // the cases would then change that copy and leave the register as it was.
    const auto participante = [](TBloco_0 &b) -> TRegistro0150 & { return b.Registro0001().Registro0150.Items(0); };
    const auto contador = [](TBloco_0 &b) -> TRegistro0100 & { return b.Registro0001().Registro0100; };
    const Caso casos[] = {
        {"0000 CNPJ", [](TBloco_0 &b) { b.Registro0000().fCNPJ = "11222333000182"; },
         "(0-0000) ENTIDADE: O CNPJ \"11222333000182\" digitado é inválido!", "|0000|"},
        {"0000 CPF", [](TBloco_0 &b) { b.Registro0000().fCPF = "11144477736"; },
         "(0-0000) ENTIDADE: O CPF \"11144477736\" digitado é inválido!", "|0000|"},
        // The CEP of 0005 is checked against the state of 0000.
        {"0000 UF", [](TBloco_0 &b) { b.Registro0000().fUF = "XX"; },
         "(0-0000) ENTIDADE: A UF \"XX\" digitada é inválido!", "|0000|",
         "(0-0005) COMPLEMENTO DA ENTIDADE \"LOJA TESTE\": O CEP \"01310100\" digitada é inválido para a unidade "
         "de federação \"XX\"!"},
        {"0000 empty IE", [](TBloco_0 &b) { b.Registro0000().fIE = ""; },
         "(0-0000) ENTIDADE: A inscrição estadual \"\" digitada é inválida!", "|0000|"},
        {"0000 municipality", [](TBloco_0 &b) { b.Registro0000().fCOD_MUN = 3550309; },
         "(0-0000) ENTIDADE: O código do município \"3550309\" digitado é inválido!", "|0000|"},
        {"0005 CEP of another state", [](TBloco_0 &b) { b.Registro0001().Registro0005.fCEP = "20040002"; },
         "(0-0005) COMPLEMENTO DA ENTIDADE \"LOJA TESTE\": O CEP \"20040002\" digitada é inválido para a unidade "
         "de federação \"SP\"!",
         "|0005|"},
        {"0015 UF",
         [](TBloco_0 &b) {
             auto &st = b.Registro0015New();
             st.fUF_ST = "XX";
             st.fIE_ST = "ISENTO";
         },
         "(0-0015) CONTRIBUINTE SUBSTITUTO: A UF \"XX\" digitada é inválido!", "|0015|XX|"},
        {"0015 IE",
         [](TBloco_0 &b) {
             auto &st = b.Registro0015New();
             st.fUF_ST = "MG";
             st.fIE_ST = "123";
         },
         "(0-0015) CONTRIBUINTE SUBSTITUTO: A Inscrição Estadual \"123\" digitada é inválida!", "|0015|MG|123|"},
        {"0100 CPF", [&](TBloco_0 &b) { contador(b).fCPF = "11144477736"; },
         "(0-0100) CONTADOR: CONTADOR TESTE, o CPF \"11144477736\" digitado é inválido!", "|0100|"},
        {"0100 CNPJ", [&](TBloco_0 &b) { contador(b).fCNPJ = "11444777000162"; },
         "(0-0100) CONTADOR: CONTADOR TESTE, o CNPJ \"11444777000162\" digitado é inválido!", "|0100|"},
        {"0100 municipality", [&](TBloco_0 &b) { contador(b).fCOD_MUN = 123; },
         "(0-0100) CONTADOR: CONTADOR TESTE, o código do município \"123\" digitado é inválido!", "|0100|"},
        {"0100 name", [&](TBloco_0 &b) { contador(b).fNOME = ""; },
         "(0-0100) CONTADOR: O nome do contabilista/escritório é obrigatório!", "|0100||"},
        {"0150 CNPJ", [&](TBloco_0 &b) { participante(b).fCNPJ = "11444777000162"; },
         "(0-0150) C1-CLIENTE – UM, o CNPJ \"11444777000162\" digitado é inválido!", "|0150|C1|"},
        {"0150 CPF",
         [&](TBloco_0 &b) {
             // The CNPJ is cleared first so that the participant is identified by the CPF alone;
             // the message then concerns only the digit changed.
             participante(b).fCNPJ = "";
             participante(b).fCPF = "11144477736";
         },
         "(0-0150) C1-CLIENTE – UM, o CPF \"11144477736\" digitado é inválido!", "|0150|C1|"},
        {"0150 name", [&](TBloco_0 &b) { participante(b).fNOME = ""; },
         "(0-0150) O nome do participante com CPF/CNPJ 11444777000161 é obrigatório!", "|0150|C1||"},
        {"0150 address", [&](TBloco_0 &b) { participante(b).fENDERECO = ""; },
         "(0-150) O Endereço do participante \"C1 - CLIENTE – UM - CPF/CNPJ 11444777000161\" é obrigatório!",
         "|0150|C1|"},
        {"0175 outside the period",
         [](TBloco_0 &b) {
             auto &a = b.Registro0175New();
             // One day before the period starts on 1 January 2019, the nearest date that must be
             // reported. The register is still written, with that date.
             a.fDT_ALT = EncodeDate(2018, 12, 31);
             a.fNR_CAMPO = "03";
             a.fCONT_ANT = "CLIENTE ANTIGO";
         },
         "(0-0175) ALTERAÇÃO NO CADASTRO DE CLIENTES/FORNECEDORES: A data da alteração deve estar no intervalo de: "
         "01/01/2019 a 31/01/2019!",
         "|0175|31122018|03|CLIENTE ANTIGO|"},
        {"0200 genre", [](TBloco_0 &b) { b.Registro0001().Registro0200.Items(0).fCOD_GEN = "A"; },
         "(0-0200) O código do gênero \"0A\" digitado é inválido! Produto 7891234567895 RAÇÃO CÃES 15KG", "|0200|1|"},
        {"0500 nature",
         [](TBloco_0 &b) {
             auto &c = b.Registro0500New();
             c.fCOD_NAT_CC = "06";
             c.fIND_CTA = "A";
         },
         "(0-0500) O código da natureza da conta/grupo de contas \"06\" digitado é inválido!", "|0500||06|A|"},
        {"0500 empty nature",
         [](TBloco_0 &b) {
             auto &c = b.Registro0500New();
             c.fIND_CTA = "S";
         },
         "(0-0500) O código da natureza da conta/grupo de contas \"\" digitado é inválido!", "|0500||00|S|"},
        {"0500 indicator",
         [](TBloco_0 &b) {
             auto &c = b.Registro0500New();
             c.fCOD_NAT_CC = "01";
             c.fIND_CTA = "X";
         },
         "(0-0500) O indicador \"X\" do tipo de conta, deve ser informado  S ou A!", "|0500||01|X|"},
    };
    for (const auto &c : casos)
    {
        SCOPED_TRACE(c.nome);
        novo();
        preencheComoPrograma();
        c.falha(sped->Bloco_0());
        const auto l = linhasDe(gera());
        std::vector<std::string> esperadas{c.mensagem};
        if (c.outra)
            esperadas.push_back(c.outra);
        // The whole vector is compared, so a message too many fails the case just as a missing one
        // does. The line is then looked for by its beginning: every one of these faults is
        // reported without keeping the register out of the file.
        EXPECT_EQ(erros, esperadas);
        EXPECT_TRUE(std::any_of(l.begin(), l.end(), [&](const std::string &x) { return x.rfind(c.linha, 0) == 0; }))
            << c.linha;
    }
}

// Cases the checks let through: the nature "1" (found in the nature list's text, written "01"), a taxpayer with a CNPJ
// and no CPF, and the Brazilian country code in both its forms, which keeps the municipality; a foreign one writes
// "9999999".
TEST_F(TZOVaSPEDFiscalTest, BlockZeroAcceptsWhatTheLayoutAllows)
{
    // Country "01058" and "1058" both count as Brazil and keep the municipality 3304557 from the
    // filled month; any text compared without that leeway would turn one of them into "9999999".
    // Field 8 of 0150 is the municipality.
    const struct
    {
        const char *pais;
        const char *municipio;
    } paises[] = {{"01058", "3304557"}, {"1058", "3304557"}, {"00132", "9999999"}};
    for (const auto &p : paises)
    {
        SCOPED_TRACE(p.pais);
        novo();
        preencheComoPrograma();
        auto &b = sped->Bloco_0();
        b.Registro0001().Registro0150.Items(0).fCOD_PAIS = p.pais;
        auto &conta = b.Registro0500New();
        // Given as "1" and expected in the line as "01". An empty nature, in the test of the
        // messages, is reported instead.
        conta.fCOD_NAT_CC = "1";
        conta.fIND_CTA = "A";
        conta.fCOD_CTA = "4.3";
        const auto l = linhasDe(gera());
        EXPECT_EQ(std::count_if(erros.begin(), erros.end(),
                                [](const std::string &m) { return m.rfind("CHECAGEM INICIAL", 0) == 0; }),
                  0);
        const auto r150 =
            std::find_if(l.begin(), l.end(), [](const std::string &x) { return x.rfind("|0150|", 0) == 0; });
        ASSERT_NE(r150, l.end());
        EXPECT_EQ(Split(*r150, '|')[8], p.municipio) << *r150;
        EXPECT_NE(std::find(l.begin(), l.end(), "|0500||01|A||4.3||"), l.end());
    }
}

// 0002 only for an industrial taxpayer from 2020: without its class the message, with it the line.
TEST_F(TZOVaSPEDFiscalTest, IndustrialClassFrom2020)
{
    // linha and mensagem are separate because they do not go together: an industrial taxpayer of
    // 2020 without a class gets both the line, with an empty field, and the message. In 2019, or
    // with another activity, the register is created but neither appears.
    const struct
    {
        int ano;
        TZOVaIndAtiv atividade;
        const char *classe;
        bool linha, mensagem;
    } casos[] = {
        {2020, atIndustrial, "", true, true},
        {2020, atIndustrial, "10", true, false},
        {2019, atIndustrial, "", false, false},
        {2020, atOutros, "", false, false},
    };
    for (const auto &c : casos)
    {
        SCOPED_TRACE(std::to_string(c.ano) + (c.atividade == atIndustrial ? " industrial " : " outros ") + c.classe);
        novo();
        inicia(c.ano, 1, c.ano == 2020 ? vlVersao113 : vlVersao112);
        sped->Bloco_0().Registro0000().fIND_ATIV = c.atividade;
        sped->Bloco_0().Registro0002New().fCLAS_ESTAB_IND = c.classe;
        const auto l = linhasDe(gera());
        const auto r2 =
            std::find_if(l.begin(), l.end(), [](const std::string &x) { return x.rfind("|0002|", 0) == 0; });
        EXPECT_EQ(r2 != l.end(), c.linha);
        if (r2 != l.end())
        {
            EXPECT_EQ(*r2, "|0002|" + std::string(c.classe) + "|");
        }
        EXPECT_EQ(std::find(erros.begin(), erros.end(),
                            "(0-0002) Contribuinte Industrial ou equiparado a industrial deve ser informada a "
                            "classificação do estabelecimento conforme tabela 4.5.5!") != erros.end(),
                  c.mensagem);
        if (c.linha)
        {
            ASSERT_GE(l.size(), 3u);
            // The 0002 follows at once even though 0001 says "without data"; the indicator does
            // not hold it back.
            EXPECT_EQ(l[1], "|0001|1|");
            EXPECT_EQ(l[2].substr(0, 6), "|0002|") << "right after 0001";
        }
    }
}

// A 0305 with an empty FUNC or an empty COD_CCUS is neither written nor counted; with both, it follows its 0300.
TEST_F(TZOVaSPEDFiscalTest, AssetUseIsWrittenOnlyWithItsFunction)
{
    const struct
    {
        const char *centro, *funcao;
        bool escrito;
    } casos[] = {{"CC1", "", false}, {"CC1", "USO NA LOJA", true}, {"", "USO NA LOJA", false}};
    for (const auto &c : casos)
    {
        SCOPED_TRACE(std::string(c.centro) + "/" + c.funcao);
        sped = std::make_unique<TZOVaSPEDFiscal>();
        inicia(2019, 1);
        auto &b = sped->Bloco_0();
        b.Registro0001New().fIND_MOV = imComDados;
        auto &bem = b.Registro0300New();
        bem.fCOD_IND_BEM = "B1";
        bem.fIDENT_MERC = 1;
        bem.fDESCR_ITEM = "BALCAO";
        bem.fNR_PARC = 48;
        // The 0305 is a member of the asset and not an entry in a list, so it exists for every
        // 0300. Whether it is written depends on both the cost centre and the function being
        // filled.
        bem.Registro0305.fCOD_CCUS = c.centro;
        bem.Registro0305.fFUNC = c.funcao;
        bem.Registro0305.fVIDA_UTIL = 120;
        const auto l = linhasDe(gera());
        const bool escrito = c.escrito;
        const auto r300 =
            std::find_if(l.begin(), l.end(), [](const std::string &x) { return x.rfind("|0300|", 0) == 0; });
        ASSERT_NE(r300, l.end());
        ASSERT_NE(r300 + 1, l.end());
        // Looks at the line right behind the 0300, which exists because the block's closing
        // follows in any case. The same expression serves both outcomes: with a function and a
        // cost centre it must be the 0305, otherwise it must not be.
        EXPECT_EQ((r300 + 1)->rfind("|0305|" + std::string(c.centro) + "|", 0) == 0, escrito) << *(r300 + 1);
        EXPECT_EQ(std::count(l.begin(), l.end(), "|9900|0305|1|"), escrito ? 1 : 0);
        EXPECT_EQ(std::count_if(l.begin(), l.end(), [](const std::string &x) { return x.rfind("|0305|", 0) == 0; }),
                  escrito ? 1 : 0);
    }
}

} // namespace

// Block 0 by the period: CEST in 0200 from 2017, 0210 from 2015, 0300/0305/0500 from July 2010; the genre code
// filled to two digits; the municipality of a foreign participant written as "9999999".
TEST_F(TZOVaSPEDFiscalTest, BlockZeroFollowsThePeriod)
{
    struct Caso
    {
        int ano, mes;
        TZOVaCodVer versao;
        bool cest, com0210, com0300;
    };
    // Each gate is tested with the last month before it and the first month after it: June and
    // July 2010, December 2014 and January 2015, December 2016 and January 2017. The registers are
    // filled the same way in all six.
    const Caso casos[] = {
        {2010, 6, vlVersao101, false, false, false}, {2010, 7, vlVersao101, false, false, true},
        {2014, 12, vlVersao107, false, false, true}, {2015, 1, vlVersao108, false, true, true},
        {2016, 12, vlVersao109, false, true, true},  {2017, 1, vlVersao110, true, true, true},
    };
    for (const auto &c : casos)
    {
        SCOPED_TRACE(std::to_string(c.ano) + "-" + std::to_string(c.mes));
        sped = std::make_unique<TZOVaSPEDFiscal>();
        inicia(c.ano, c.mes, c.versao);
        auto &b0 = sped->Bloco_0();
        b0.Registro0001().fIND_MOV = imComDados;
        auto &fora = b0.Registro0150New();
        fora.fCOD_PART = "F1";
        fora.fNOME = "CLIENTE DE FORA";
        fora.fCOD_PAIS = "00132";
        fora.fCOD_MUN = 3550308;
        fora.fENDERECO = "RUA A";
        auto &daqui = b0.Registro0150New();
        daqui.fCOD_PART = "B1";
        daqui.fNOME = "CLIENTE DAQUI";
        daqui.fCOD_PAIS = "1058";
        daqui.fCOD_MUN = 3550308;
        daqui.fENDERECO = "RUA B";
        auto &item = b0.Registro0200New();
        item.fCOD_ITEM = "1";
        item.fDESCR_ITEM = "ITEM";
        item.fCOD_GEN = "7";
        item.fCEST = "1234567";
        b0.Registro0210New().fCOD_ITEM_COMP = "2";
        auto &bem = b0.Registro0300New();
        bem.fCOD_IND_BEM = "B1";
        // Both calls reach the same register, the single 0305 of the last 0300: the first sets the
        // cost centre, the second the function. Had the second call given a new one, neither would
        // be complete and no 0305 would be written.
        b0.Registro0305New().fCOD_CCUS = "CC";
        b0.Registro0305New().fFUNC = "USO";
        auto &conta = b0.Registro0500New();
        conta.fCOD_NAT_CC = "01";
        conta.fIND_CTA = "A";
        conta.fCOD_CTA = "1.1";
        const auto l = linhasDe(gera());
        const auto com = [&](const char *cod) {
            std::vector<std::string> v;
            for (const auto &s : l)
                if (s.rfind(cod, 0) == 0)
                    v.push_back(s);
            return v;
        };
        const auto i0200 = com("|0200|");
        ASSERT_EQ(i0200.size(), 1u);
        // Without CEST the line has one field less, 11 instead of 12, so the field is left out and
        // not just empty. The genre, field 10, is "07" in every period.
        EXPECT_EQ(camposDe(i0200[0]), c.cest ? 12u : 11u);
        EXPECT_EQ(Split(i0200[0], '|')[10], "07");
        EXPECT_EQ(c.cest, i0200[0].find("|1234567|") != std::string::npos);
        EXPECT_EQ(com("|0210|").size(), c.com0210 ? 1u : 0u);
        EXPECT_EQ(com("|0300|").size(), c.com0300 ? 1u : 0u);
        EXPECT_EQ(com("|0305|").size(), c.com0300 ? 1u : 0u);
        EXPECT_EQ(com("|0500|").size(), c.com0300 ? 1u : 0u);
        const auto p0150 = com("|0150|");
        ASSERT_EQ(p0150.size(), 2u);
        EXPECT_EQ(Split(p0150[0], '|')[8], "9999999");
        EXPECT_EQ(Split(p0150[1], '|')[8], "3550308");
    }
}

// Block H by the layout and the period: the reason of H005 from layout 005 and a period ending from July 2012,
// H020/H030 from layout 005 and a period starting from July 2012, VL_ITEM_IR of H010 from 2015.
// Starting a block again leaves fresh registers (the opening's default back), no counts and no buffered lines.
TEST_F(TZOVaSPEDFiscalTest, ClearedBlockStartsAgainEmpty)
{
    inicia(2019, 1);
    auto &h = sped->Bloco_H();
    h.RegistroH001New().fIND_MOV = imComDados;
    auto &h5 = h.RegistroH005New();
    h5.fDT_INV = EncodeDate(2019, 1, 31);
    h5.fVL_INV = Currency(10);
    auto &h10 = h.RegistroH010New();
    h10.fCOD_ITEM = "1";
    h10.fVL_ITEM = Currency(10);
    // The block is written directly into its own buffer, without a generation or a file. H001
    // brings its children with it, so the buffer holds four lines after the closing: H001, H005,
    // H010 and H990.
    h.WriteRegistroH001();
    h.WriteRegistroH990();
    ASSERT_EQ(h.RegistroH005Count(), 1);
    ASSERT_EQ(h.RegistroH010Count(), 1);
    ASSERT_EQ(h.Conteudo().size(), 4u);

    // The references h5 and h10 belong to registers that no longer exist after this call; the
    // block itself is then read again through its accessors. The opening returns to imSemDados
    // although it had been set to data.
    h.LimpaRegistros();
    EXPECT_TRUE(h.Conteudo().empty());
    EXPECT_EQ(h.RegistroH005Count(), 0);
    EXPECT_EQ(h.RegistroH010Count(), 0);
    EXPECT_EQ(h.LinhasEscritas(), 0);
    EXPECT_EQ(h.RegistroH001().fIND_MOV, imSemDados);
    EXPECT_EQ(h.RegistroH001().RegistroH005.Count(), 0);
    EXPECT_EQ(h.RegistroH990().fQTD_LIN_H, 0);
    // Written again, the block is only its opening and closing.
    h.WriteRegistroH001();
    h.WriteRegistroH990();
    EXPECT_EQ(h.Conteudo(), (std::vector<std::string>{"|H001|1|", "|H990|2|"}));
}

// Two conditions act together, the layout and the period. June 2012 with "005" and July 2012 with
// "004" each meet only one and give the short H005 without H020 and H030; July 2012 with "005"
// meets both. The tenth field of H010 comes with January 2015.
TEST_F(TZOVaSPEDFiscalTest, InventoryBlockFollowsLayoutAndPeriod)
{
    struct Caso
    {
        int ano, mes;
        TZOVaCodVer versao;
        size_t camposH005, camposH010;
        bool icms;
    };
    const Caso casos[] = {
        {2012, 6, vlVersao104, 2, 9, false}, {2012, 7, vlVersao103, 2, 9, false}, {2012, 7, vlVersao104, 3, 9, true},
        {2014, 12, vlVersao107, 3, 9, true}, {2015, 1, vlVersao108, 3, 10, true},
    };
    for (const auto &c : casos)
    {
        SCOPED_TRACE(std::to_string(c.ano) + "-" + std::to_string(c.mes) + " " + CodVerToStr(c.versao));
        sped = std::make_unique<TZOVaSPEDFiscal>();
        inicia(c.ano, c.mes, c.versao);
        auto &h = sped->Bloco_H();
        h.RegistroH001New().fIND_MOV = imComDados;
        auto &h5 = h.RegistroH005New();
        h5.fDT_INV = EncodeDate(c.ano, c.mes, 1);
        h5.fVL_INV = Currency(10);
        h5.fMOT_INV = miBaixaCadastral;
        auto &h10 = h.RegistroH010New();
        h10.fCOD_ITEM = "1";
        h10.fVL_ITEM = Currency(10);
        h10.fVL_ITEM_IR = 10;
        h.RegistroH020New().fCST_ICMS = "000";
        h.RegistroH030New();
        const auto l = linhasDe(gera());
        const auto com = [&](const char *cod) {
            std::vector<std::string> v;
            for (const auto &s : l)
                if (s.rfind(cod, 0) == 0)
                    v.push_back(s);
            return v;
        };
        ASSERT_EQ(com("|H005|").size(), 1u);
        EXPECT_EQ(camposDe(com("|H005|")[0]), c.camposH005);
        // A two-field H005 has no reason at index 4, so the value is read only when the line is
        // long enough to hold one.
        if (c.camposH005 == 3)
        {
            EXPECT_EQ(Split(com("|H005|")[0], '|')[4], "03");
        }
        ASSERT_EQ(com("|H010|").size(), 1u);
        EXPECT_EQ(camposDe(com("|H010|")[0]), c.camposH010);
        EXPECT_EQ(com("|H020|").size(), c.icms ? 1u : 0u);
        EXPECT_EQ(com("|H030|").size(), c.icms ? 1u : 0u);
        // No 9900 entry for a register not written.
        EXPECT_EQ(com("|9900|H020|").size(), c.icms ? 1u : 0u);
        EXPECT_EQ(com("|9900|H030|").size(), c.icms ? 1u : 0u);
    }
}
