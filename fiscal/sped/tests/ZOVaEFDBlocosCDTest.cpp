// ZOVaEFDBlocosCDTest.cpp - the consumer, utility and special-arrangement registers of block C and the
// transport, passenger, communication and single-form registers of block D: lines, codes, checks, and whole
// files through the structural checker written from the Guia Prático.
#include <algorithm>
#include <filesystem>
#include <functional>
#include <map>
#include <stdexcept>

#include <gtest/gtest.h>

#include "fiscal/sped/efd-icms-ipi/ZOVaEFDGuiaPratico.h"
#include "fiscal/sped/efd-icms-ipi/ZOVaSPEDFiscal.h"

using namespace efd_icms;

namespace
{

// Splits on CRLF and keeps empty lines as empty strings. Text after the last CRLF is dropped, so a
// final line without its terminator is missing from the result and shows up as a failed order or
// count in the tests.
std::vector<std::string> linhasDe(const std::string &bytes)
{
    std::vector<std::string> l;
    size_t de = 0;
    for (size_t p; (p = bytes.find("\r\n", de)) != std::string::npos; de = p + 2)
        l.push_back(bytes.substr(de, p - de));
    return l;
}

// Shared setup for the tests: one writer, one temporary directory and the list of texts the writer
// reported. A test calls inicia(), fills the blocks, then gera() writes the file and returns its
// bytes, which linhasDe(), campos() and ordem() take apart. Tests that loop over cases call novo()
// first in each round, so neither registers nor reported texts carry over from one case to the
// next.
class TBlocosCDTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // The process id and the test name are both part of the directory name, so test processes
        // running side by side do not write over each other's SPED.txt.
        pasta =
            std::filesystem::temp_directory_path() / ("kivo_sped_cd_" + std::to_string(::getpid()) + "_" +
                                                      ::testing::UnitTest::GetInstance()->current_test_info()->name());
        // Clears whatever an aborted run with the same process id and test name may have left, so
        // gera() cannot read an old file.
        std::filesystem::remove_all(pasta);
        std::filesystem::create_directories(pasta);
        novo();
    }
    void TearDown() override { std::filesystem::remove_all(pasta); }

    // Replaces the writer and forgets the reported texts. The old writer is destroyed here, so
    // references to its blocks or registers taken before the call must not be used afterwards. The
    // error callback holds this fixture and appends to erros, which is how the tests see reports
    // that do not stop the writing.
    void novo()
    {
        sped = std::make_unique<TZOVaSPEDFiscal>();
        erros.clear();
        sped->SetOnError([this](const std::string &m) { erros.push_back(m); });
    }
    // Gives a fresh writer the period, the target file and a minimal block 0, with the period
    // covering the whole month, for example 01/01/2019 to 31/01/2019. The layout is set to
    // vlVersao112 whatever the year; tests about another layout overwrite fCOD_VER after this call
    // and before gera().
    void inicia(int ano, int mes, TZOVaIndPerfil perfil = pfPerfilA, const char *uf = "SP")
    {
        sped->SetDT_INI(EncodeDate(ano, mes, 1));
        sped->SetDT_FIN(EncodeDate(ano, mes, DaysInMonth(ano, mes)));
        sped->SetPath(pasta.string());
        sped->SetArquivo("SPED.txt");
        auto &r = sped->Bloco_0().Registro0000New();
        r.fCOD_VER = vlVersao112;
        r.fNOME = "EMPRESA TESTE";
        r.fCNPJ = "11222333000181";
        r.fUF = uf;
        r.fIE = "ISENTO";
        r.fCOD_MUN = 3550308;
        r.fIND_PERFIL = perfil;
        sped->Bloco_0().Registro0001New().fIND_MOV = imSemDados;
    }
    std::string gera()
    {
        sped->SaveFileTXT();
        // A file that cannot be loaded becomes an empty string, so the failure appears in the
        // caller's expectations about lines.
        return LoadFileToString((pasta / "SPED.txt").string()).value_or("");
    }
    void confere(const std::string &bytes)
    {
        // Each finding of the checker becomes its own non-fatal failure, so one run lists them all
        // and the test goes on to its other expectations.
        for (const auto &f : VerificaArquivoSPED(bytes, LayoutGuiaEFDICMSIPI()))
            ADD_FAILURE() << f;
    }
    // The fields of the first line of a register (index 1 is the code).
    static std::vector<std::string> campos(const std::vector<std::string> &l, const std::string &codigo)
    {
        // The search text includes both delimiters, so a code matches at the start of a line and
        // not inside a field, as in "|9900|C300|2|". Splitting leaves an empty text before the
        // first delimiter and another after the last: "|C105|1|RJ|" gives "", "C105", "1", "RJ",
        // "". A line of n fields, code included, therefore has n + 2 elements. An absent register
        // gives an empty vector.
        auto it =
            std::find_if(l.begin(), l.end(), [&](const std::string &s) { return s.rfind("|" + codigo + "|", 0) == 0; });
        return it == l.end() ? std::vector<std::string>{} : Split(*it, '|');
    }
    // The register codes of the lines of one block, in file order.
    static std::string ordem(const std::vector<std::string> &l, char bloco)
    {
        std::string s;
        // The block is told by the character after the first delimiter, so the 9900 totals that
        // mention a C or D register are left out. A space follows every code, the last one too,
        // which is why the expected strings end in a space.
        for (const auto &x : l)
            if (x.size() > 5 && x[1] == bloco)
                s += x.substr(1, 4) + " ";
        return s;
    }
    // A copy with one field less in the first line of a register: the checker must reject it.
    static void confereCorte(const std::string &bytes, std::initializer_list<const char *> codigos)
    {
        for (const char *codigo : codigos)
        {
            // The line break in front of the code anchors the match to the start of a line. When a
            // code is absent the assertion leaves this helper, so the codes after it in the list
            // are not tried, while the calling test continues.
            const size_t ini = bytes.find(std::string("\r\n|") + codigo + "|");
            ASSERT_NE(ini, std::string::npos) << codigo;
            const size_t fim = bytes.find("\r\n", ini + 2);
            std::string ruim = bytes;
            // The closing delimiter stands at fim - 1, so the backward search from fim - 2 finds
            // the delimiter before the last field. The erase takes that delimiter and the field
            // but keeps the closing one: "|C310|15|" becomes "|C310|". With an empty last field
            // the search stops at fim - 2 itself and a single character goes.
            ruim.erase(bytes.rfind('|', fim - 2), fim - 1 - bytes.rfind('|', fim - 2));
            EXPECT_FALSE(VerificaArquivoSPED(ruim, LayoutGuiaEFDICMSIPI()).empty()) << codigo;
        }
    }
    // Compares the whole text, so a difference in accents, spaces or punctuation counts as not
    // reported.
    bool relatado(const std::string &m) const { return std::find(erros.begin(), erros.end(), m) != erros.end(); }

    std::filesystem::path pasta;
    std::unique_ptr<TZOVaSPEDFiscal> sped;
    std::vector<std::string> erros;
};

// Every consumer, utility and special-arrangement subtree in one file, which the checker accepts; the lines
// come in the layout's order, two written passes add up in 9900 and the profile checks report once per list.
TEST_F(TBlocosCDTest, BlockCConsumerAndUtilityRegistersFormASoundFile)
{
    inicia(2019, 1, pfPerfilA);
    auto &c = sped->Bloco_C();
    c.RegistroC001New().fIND_MOV = imComDados;
    sped->IniciaGeracao();

    // The New methods attach a register to the latest parent created, so the order of the calls
    // builds the tree. Here C310 and both C320 go under this C300, and C321 and C330 under the
    // second C320, as the expected order further down shows.
    auto &c300 = c.RegistroC300New();
    c300.fCOD_MOD = "2";
    c300.fNUM_DOC_INI = "10";
    c300.fNUM_DOC_FIN = "20";
    c300.fDT_DOC = EncodeDate(2019, 1, 5);
    c300.fVL_DOC = Currency::fromText("100.00");
    c.RegistroC310New().fNUM_DOC_CANC = "15";
    for (const char *cfop : {"5102", "5405"})
    {
        auto &c320 = c.RegistroC320New();
        c320.fCST_ICMS = "0";
        c320.fCFOP = cfop;
        c320.fALIQ_ICMS = Currency(18);
    }
    auto &c321 = c.RegistroC321New();
    c321.fCOD_ITEM = "1";
    c321.fQTD = 1.5;
    c.RegistroC330New().fCOD_MOT_REST_COMPL = "SP000";
    // This first pass writes the block without ending it: the finished file has one C001 at the
    // start and one C990 at the end, although gera() writes the block again. The registers are
    // freed but their counts are kept, so the C300 created next brings the 9900 total for C300 to
    // 2.
    sped->WriteBloco_C(false);
    EXPECT_EQ(c.RegistroC001().RegistroC300.Count(), 0u); // the pass frees what it wrote

    c.RegistroC300New().fCOD_MOD = "02";
    auto &c350 = c.RegistroC350New();
    c350.fNUM_DOC = "77";
    c350.fCNPJ_CPF = "11144477735";
    c.RegistroC370New().fNUM_ITEM = "1";
    c.RegistroC380New().fCFOP = "5102";
    c.RegistroC390New().fCFOP = "5102";
    c.RegistroC495New().fCOD_ITEM = "1";
    auto &c600 = c.RegistroC600New();
    c600.fCOD_MOD = "06";
    // Eight digits are given on purpose to see the field limited to seven: 35503081 is written as
    // 3550308.
    c600.fCOD_MUN = "35503081";
    c600.fCOD_CONS = "1";
    c600.fQTD_CONS = 5;
    c.RegistroC601New().fNUM_DOC_CANC = "9";
    c.RegistroC610New().fCOD_CLASS = "101";
    auto &c690 = c.RegistroC690New();
    c690.fCFOP = "5258";
    c690.fVL_RED_BC = Currency(1);
    auto &c700 = c.RegistroC700New();
    c700.fCOD_MOD = "06";
    c700.fNRO_ORD_INI = 17;
    c700.fNRO_ORD_FIN = 18;
    auto &c790 = c.RegistroC790New();
    c790.fCFOP = "5258";
    c790.fVL_RED_BC = Currency(1);
    c.registroC791New().fUF = "RJ";

    const std::string bytes = gera();
    confere(bytes);
    auto l = linhasDe(bytes);
    confereCorte(bytes, {"C300", "C310", "C321", "C330", "C370", "C380", "C390", "C495", "C600", "C610", "C690", "C700",
                         "C791"});
    // The C300 and its children from the first pass come first, followed by those of the second
    // pass. These are 21 lines with C990 itself, the number that C990 has to carry.
    EXPECT_EQ(ordem(l, 'C'), "C001 C300 C310 C320 C320 C321 C330 C300 C350 C370 C380 C390 C495 C600 C601 C610 C690 "
                             "C700 C790 C791 C990 ");
    for (const char *n : {"|9900|C300|2|", "|9900|C320|2|", "|9900|C330|1|", "|9900|C791|1|", "|C990|21|"})
        EXPECT_NE(std::find(l.begin(), l.end(), n), l.end()) << n;

    EXPECT_EQ(campos(l, "C320")[2], "000");     // CST text 3
    EXPECT_EQ(campos(l, "C321")[3], "1,500");   // QTD fixed 3
    EXPECT_EQ(campos(l, "C600")[3], "3550308"); // COD_MUN cut to 7
    EXPECT_EQ(campos(l, "C600")[6], "01");      // COD_CONS text 2
    EXPECT_EQ(campos(l, "C600")[7], "5");       // a number of documents is an integer
    EXPECT_EQ(campos(l, "C700")[4], "000000017");
    EXPECT_EQ(campos(l, "C690")[8], "1,00");  // C690 puts the base reduction before the ST values
    EXPECT_EQ(campos(l, "C790")[10], "1,00"); // C790 after them
    EXPECT_EQ(campos(l, "C330").size(), 16u); // code and 13 fields between the delimiters
    EXPECT_EQ(campos(l, "C380").size(), 18u); // C380 ends with CST and CFOP

    // C300, C310, C320, C321 once per list holding registers (C300 once per pass); C350 belongs to profile A.
    const std::map<std::string, int> esperados{{"C300", 2}, {"C310", 1}, {"C320", 1}, {"C321", 1}, {"C350", 0}};
    // Exact counts are needed because a check for presence would miss repeated reports. Two C320
    // share one list and give one text, while C300 gives two because each pass had its own list.
    // The zero for C350 proves that profile A does not report it.
    for (const auto &[reg, vezes] : esperados)
        EXPECT_EQ(std::count(erros.begin(), erros.end(),
                             "O Registro" + reg +
                                 ", não deve ser gerado em movimentações de saída, no PerfilA, "
                                 "conforme ATO COTEPE 09/08"),
                  vezes)
            << reg;
    // This wording has a space before the comma after "PerfilA", unlike the C300 family's text.
    // Since relatado() compares exactly, the space has to stay as long as the writer produces it.
    for (const char *reg : {"C600", "C601", "C610", "C690"})
        EXPECT_TRUE(relatado(std::string("O Registro") + reg +
                             ", não deve ser gerado em movimentações de entrada nem saída, no PerfilA , conforme "
                             "ATO COTEPE 09/08"))
            << reg;
}

// The restitution details of the printers' items follow their item: C430 after C425, C480 after C470.
TEST_F(TBlocosCDTest, PrinterItemRestitutionFollowsItsItem)
{
    inicia(2019, 1, pfPerfilA);
    auto &c = sped->Bloco_C();
    c.RegistroC001New().fIND_MOV = imComDados;
    c.RegistroC400New().fCOD_MOD = "2D";
    c.RegistroC405New();
    c.RegistroC420New();
    c.RegistroC425New();
    // C430 has 16 fields with its code, hence 18 elements after the split, and the CFOP set here
    // is the last of them at index 16.
    c.RegistroC430New().fCFOP = "5405";
    c.RegistroC460New();
    c.registroC470New();
    c.registroC480New().fCST_ICMS = "060";
    c.RegistroC465New();
    auto l = linhasDe(gera());
    EXPECT_EQ(ordem(l, 'C'), "C001 C400 C405 C420 C425 C430 C460 C470 C480 C465 C990 ");
    EXPECT_EQ(campos(l, "C430").size(), 18u);
    EXPECT_EQ(campos(l, "C430")[16], "5405");
    EXPECT_EQ(campos(l, "C480")[15], "060");
    for (const char *n : {"|9900|C430|1|", "|9900|C480|1|"})
        EXPECT_NE(std::find(l.begin(), l.end(), n), l.end()) << n;
}

// Profile B is the one consumer invoices (C350) do not belong to; the C300 family is then unreported.
TEST_F(TBlocosCDTest, ConsumerInvoiceProfileChecksFollowTheProfile)
{
    inicia(2019, 1, pfPerfilB);
    auto &c = sped->Bloco_C();
    c.RegistroC001New().fIND_MOV = imComDados;
    c.RegistroC300New();
    c.RegistroC320New();
    c.RegistroC350New();
    c.RegistroC370New();
    c.RegistroC390New();
    c.RegistroC600New();
    // The structural checker accepts the file although some registers do not belong to the
    // profile. Those reports go through the error event and do not keep the lines out of the file.
    confere(gera());
    auto msg = [](const char *reg, const char *perfil) {
        return std::string("O Registro") + reg + ", não deve ser gerado em movimentações de saída, no " + perfil +
               ", conforme ATO COTEPE 09/08";
    };
    for (const char *reg : {"C350", "C370", "C390"})
        EXPECT_TRUE(relatado(msg(reg, "PerfilB"))) << reg;
    for (const char *reg : {"C300", "C320"})
        EXPECT_FALSE(relatado(msg(reg, "PerfilA"))) << reg;
    // The search is for part of the text instead of one full message, so a report about C600 in
    // any wording would fail here. In profile A the same register is reported, as the first test
    // shows.
    EXPECT_EQ(std::count_if(erros.begin(), erros.end(),
                            [](const std::string &m) { return m.find("RegistroC600") != std::string::npos; }),
              0);
}

// Bahia moved the printers' monthly summary to C425 in 2014: reported with or without C495 registers.
TEST_F(TBlocosCDTest, BahiaPrinterSummaryRule)
{
    struct Caso
    {
        const char *uf;
        int ano, mes;
        bool comRegistro, relata;
    };
    const char *texto = "A partir de 01/01/2014, os contribuintes situados na Bahia obrigados a este registro devem "
                        "apresentar o registro C425.";
    // The four cases stand on both sides of each condition: Bahia in January 2014 without and with
    // a C495, Bahia one month before the rule starts, and another state inside the period. The
    // first one shows that the report depends on state and date and not on a C495 being present.
    for (const Caso &k : {Caso{"BA", 2014, 1, false, true}, Caso{"BA", 2014, 1, true, true},
                          Caso{"BA", 2013, 12, true, false}, Caso{"SP", 2014, 1, true, false}})
    {
        SCOPED_TRACE(std::string(k.uf) + " " + std::to_string(k.ano) + " " + std::to_string(k.comRegistro));
        novo();
        inicia(k.ano, k.mes, pfPerfilA, k.uf);
        sped->Bloco_C().RegistroC001New().fIND_MOV = imComDados;
        if (k.comRegistro)
            sped->Bloco_C().RegistroC495New().fQTD = 2;
        auto l = linhasDe(gera());
        EXPECT_EQ(relatado(texto), k.relata);
        // The report does not hold the register back: in the second case the C495 line is in the
        // file along with the message.
        EXPECT_EQ(campos(l, "C495").empty(), !k.comRegistro);
    }
}

// One transport document with every complement, and every other subtree of block D, in a sound file.
TEST_F(TBlocosCDTest, BlockDSubtreesFormASoundFile)
{
    inicia(2019, 1, pfPerfilB);
    int antesD510 = 0, depoisD510 = 0;
    // The handlers count and leave the text as it came, so they add no lines to the block. The
    // expected D990 total of 38 would be exceeded otherwise.
    sped->EventsBloco_D().OnBeforeWriteRegistroD510 = [&](std::string &) { ++antesD510; };
    sped->EventsBloco_D().OnAfterWriteRegistroD510 = [&](std::string &) { ++depoisD510; };
    auto &d = sped->Bloco_D();
    d.RegistroD001New().fIND_MOV = imComDados;
    auto &d100 = d.RegistroD100New();
    d100.fCOD_MOD = "57";
    d100.fNUM_DOC = "1";
    d.RegistroD101New();
    d.RegistroD110New().fNUN_ITEM = 1;
    d.RegistroD120New().fUF_ID = "SP";
    auto &d130 = d.RegistroD130New();
    d130.fIND_FRT_RED = frNenhum;
    d130.fVL_FRT = Currency::fromText("12.34");
    d.RegistroD140New().fIND_NAV = tnCabotagem;
    d.RegistroD150New().fIND_TFA = tipOutra;
    d.RegistroD160New().fDESPACHO = "D1";
    d.RegistroD161New().fIND_CARGA = ttOutros;
    d.RegistroD162New().fQTD_VOL = 3;
    d.RegistroD170New().fIND_NAT_FRT = nfNaoNegociavel;
    auto &d180 = d.RegistroD180New();
    d180.fNUM_SEQ = "1";
    d180.fIND_EMIT = edTerceiros;
    // The setter takes the code with its dot and the field is written without it, so "5.353" comes
    // out as "5353" in the table below.
    d.RegistroD190New().setCFOP("5.353");
    d.RegistroD195New().fCOD_OBS = "1";
    d.RegistroD197New().fCOD_AJ = "SP90090001";

    d.RegistroD300New().fCOD_MOD = "13";
    d.RegistroD301New().fNUM_DOC_CANC = "5";
    d.RegistroD310New().fCOD_MUN_ORIG = "3550308";
    d.RegistroD350New().fCOD_MOD = "2E";
    auto &d355 = d.RegistroD355New();
    d355.fCRO = 5;
    // The printer's counters are filled with zeros to their own widths: CRO 5 becomes "005", CRZ
    // 42 becomes "000042" and the final COO 987 becomes "000987".
    d355.fCRZ = 42;
    d355.fNUM_COO_FIN = 987;
    d.RegistroD360New();
    d.RegistroD365New().fCOD_TOT_PAR = "T1200";
    d.RegistroD370New().fQTD_BILH = 4;
    d.RegistroD390New().fCST_ICMS = "000";
    d.RegistroD400New().fCOD_MOD = "13";
    d.RegistroD410New().fNUM_DOC_INI = "1";
    d.RegistroD411New().fNUM_DOC_CANC = "2";
    d.RegistroD420New().fCOD_MUN_ORIG = "3550308";
    d.RegistroD500New().fCOD_MOD = "22";
    d.RegistroD510New().fIND_REC = recTerceiroOutras;
    d.RegistroD530New().fIND_SERV = spOutros;
    d.RegistroD590New().fCST_ICMS = "10";
    d.RegistroD500New().fCOD_MOD = "21"; // a document without items still gets its D510 events
    auto &d695 = d.RegistroD695New();
    d695.fCOD_MOD = "22";
    d695.fNRO_ORD_INI = 1;
    d.RegistroD696New().fCFOP = "5301";
    d.RegistroD697New().fUF = "SPX";

    const std::string bytes = gera();
    confere(bytes);
    auto l = linhasDe(bytes);
    confereCorte(bytes, {"D130", "D140", "D150", "D161", "D162", "D170", "D180", "D300", "D355", "D370", "D390", "D410",
                         "D500", "D510", "D530", "D590", "D695", "D697"});
    EXPECT_EQ(ordem(l, 'D'), "D001 D100 D101 D110 D120 D130 D140 D150 D160 D161 D162 D170 D180 D190 D195 D197 "
                             "D300 D301 D310 D350 D355 D360 D365 D370 D390 D400 D410 D411 D420 D500 D510 D530 "
                             "D590 D500 D695 D696 D697 D990 ");
    for (const char *n : {"|9900|D500|2|", "|9900|D510|1|", "|9900|D697|1|", "|D990|38|"})
        EXPECT_NE(std::find(l.begin(), l.end(), n), l.end()) << n;
    // Two D500 exist and one D510, so the events run once per D500, not once per item line. The
    // 9900 total for D510 stays at 1.
    EXPECT_EQ(antesD510, 2);
    EXPECT_EQ(depoisD510, 2);

    struct Campo
    {
        const char *reg;
        size_t pos;
        const char *valor;
    };
    // Positions are indexes after the split, with the code at 1. The values cover enum members
    // that write a code or an empty field, numbers filled with zeros, the CST "10" widened to
    // "010" and the state "SPX" cut to "SP".
    for (const Campo &k :
         {Campo{"D130", 4, ""}, Campo{"D130", 13, "12,34"}, Campo{"D140", 7, "1"}, Campo{"D150", 6, "9"},
          Campo{"D161", 2, "9"}, Campo{"D162", 8, "3"}, Campo{"D170", 7, "1"}, Campo{"D180", 3, "1"},
          Campo{"D190", 3, "5353"}, Campo{"D355", 3, "005"}, Campo{"D355", 4, "000042"}, Campo{"D355", 5, "000987"},
          Campo{"D510", 16, "9"}, Campo{"D530", 2, "9"}, Campo{"D590", 2, "010"}, Campo{"D695", 4, "000000001"},
          Campo{"D697", 2, "SP"}})
    {
        // The size is asserted before the element is read, so a missing or short line ends the
        // test with the register's name and no index goes past the end of the vector.
        auto f = campos(l, k.reg);
        ASSERT_GT(f.size(), k.pos) << k.reg;
        EXPECT_EQ(f[k.pos], k.valor) << k.reg << " field " << k.pos;
    }
}

// A void communication document leaves its amounts and subscriber kind empty; PIS and COFINS are empty when
// zero for every document.
TEST_F(TBlocosCDTest, VoidCommunicationDocumentCarriesNoAmounts)
{
    struct Caso
    {
        TZOVaCodSit sit;
        const char *valor, *assinante;
    };
    // The regular document is the counterpart: with the same unset amounts it writes "0,00" and
    // subscriber kind "0". The empty fields of the other two therefore come from the situation and
    // not from the amounts being zero.
    for (const Caso &k : {Caso{sdRegular, "0,00", "0"}, Caso{sdCancelado, "", ""}, Caso{sdDoctoNumInutilizada, "", ""}})
    {
        SCOPED_TRACE(CodSitToStr(k.sit));
        novo();
        inicia(2019, 1);
        auto &d = sped->Bloco_D();
        d.RegistroD001New().fIND_MOV = imComDados;
        d.RegistroD500New().fCOD_SIT = k.sit;
        const std::string bytes = gera();
        confere(bytes);
        auto f = campos(linhasDe(bytes), "D500");
        ASSERT_EQ(f.size(), 26u);         // code and 23 fields between the delimiters
        for (size_t i = 12; i <= 19; ++i) // VL_DOC .. VL_ICMS
            EXPECT_EQ(f[i], k.valor) << i;
        EXPECT_EQ(f[21], ""); // VL_PIS
        EXPECT_EQ(f[22], ""); // VL_COFINS
        EXPECT_EQ(f[24], k.assinante);
    }
}

// D600, D610 and D690 carry the fields of the published layout; in profile A the writing stops.
TEST_F(TBlocosCDTest, ConsolidatedCommunicationServices)
{
    inicia(2019, 1, pfPerfilB);
    auto &d = sped->Bloco_D();
    d.RegistroD001New().fIND_MOV = imComDados;
    auto &d600 = d.RegistroD600New();
    d600.fCOD_MOD = "21";
    d600.fCOD_MUN = "3550308";
    d600.fCOD_CONS = "01";
    // The number of consumers is written as the integer 120, while the quantity 1.5 of D610 below
    // is written with three decimals as "1,500".
    d600.fQTD_CONS = 120;
    d600.fDT_DOC = EncodeDate(2019, 1, 31);
    d600.fVL_DOC = Currency::fromText("3500.25");
    auto &d610 = d.RegistroD610New();
    d610.fCOD_CLASS = "0101";
    d610.fQTD = 1.5;
    d610.fCST_ICMS = "090";
    d610.fCFOP = "5307";
    auto &d690 = d.RegistroD690New();
    d690.fCST_ICMS = "090";
    d690.fCFOP = "5307";
    d690.fALIQ_ICMS = Currency(25);
    auto l = linhasDe(gera());
    EXPECT_EQ(ordem(l, 'D'), "D001 D600 D610 D690 D990 ");
    // Whole lines are compared, so a field moved, added or lost is noticed even where neighbouring
    // values are equal. The nine amounts left unset after 3500,25 are written as 0,00, in contrast
    // to D500, which leaves a zero PIS and COFINS empty.
    EXPECT_NE(std::find(l.begin(), l.end(),
                        "|D600|21|3550308|||01|120|31012019|3500,25|0,00|0,00|0,00|0,00|0,00|0,00|0,00|0,00|0,00|"),
              l.end());
    EXPECT_NE(std::find(l.begin(), l.end(),
                        "|D610|0101||1,500||0,00|0,00|090|5307|0,00|0,00|0,00|0,00|0,00|0,00|0,00|0,00||"),
              l.end());
    EXPECT_NE(std::find(l.begin(), l.end(), "|D690|090|5307|25,00|0,00|0,00|0,00|0,00|0,00|0,00||"), l.end());

    // The file of the run before stays as it was.
    const auto anterior = LoadFileToString((pasta / "SPED.txt").string());
    // The content is kept before the second run and must be present, because two missing files
    // would also compare equal at the end.
    ASSERT_TRUE(anterior.has_value());
    novo();
    inicia(2019, 1, pfPerfilA);
    // The block is fetched again from the writer because d and the registers taken from it
    // belonged to the one novo() has just destroyed.
    sped->Bloco_D().RegistroD001New().fIND_MOV = imComDados;
    sped->Bloco_D().RegistroD600New();
    try
    {
        sped->SaveFileTXT();
        // Reached when SaveFileTXT returns normally. The expected path goes to the handler below,
        // since for D600 in profile A the writer raises instead of reporting through the error
        // event.
        ADD_FAILURE() << "profile A wrote D600";
    }
    catch (const EZOVaSPEDFiscalException &e)
    {
        EXPECT_STREQ(e.what(), "O RegistroD600, não deve ser gerado em movimentações de entrada nem saída, no PerfilA");
    }
    // Writing to the same path and then raising must not truncate or replace the earlier file, so
    // its bytes are compared in full.
    EXPECT_EQ(LoadFileToString((pasta / "SPED.txt").string()), anterior);
}

// The document checks of block C report their text once per list through the error event and write the lines all
// the same: the destination state of C105, the movement of C120, C130, C160 and C165, and the profile of C425 and
// C510. The same registers in the other movement or profile report nothing.
TEST_F(TBlocosCDTest, DocumentChecksReportOncePerListAndWriteTheLines)
{
    // Builds the text shared by the movement checks. The second argument is the movement the
    // register does not belong to: "saída" for C120, "entrada" for C130, C160 and C165.
    const auto movimento = [](const char *reg, const char *mov) {
        return std::string("O Registro") + reg + ", não deve ser gerado em movimentações de " + mov +
               ", no PerfilA e no PerfilB, conforme ATO COTEPE 09/08";
    };
    struct Caso
    {
        const char *nome;
        TZOVaIndPerfil perfil;
        std::function<void(TBloco_C &)> preenche;
        const char *registro;
        std::string mensagem; // empty: nothing reported
    };
    // Creates the C100 the children need as their parent. Its operation is set here, before the
    // children exist, and decides whether the movement checks report them.
    const auto documento = [](TBloco_C &c, TZOVaIndOper oper) {
        auto &d = c.RegistroC100New();
        d.fIND_OPER = oper;
        d.fCOD_MOD = "01";
    };
    // Two registers in one list separate a report per list from a report per register: two lines
    // are expected in the file but one message.
    const auto dois = [](auto cria) {
        cria();
        cria();
    };
    const Caso casos[] = {
        {"C105 state", pfPerfilA,
         [&](TBloco_C &c) {
             documento(c, tpSaidaPrestacao);
             c.RegistroC105New().fUF = "XX";
         },
         "C105", "(C-C105) UF DESTINO: A UF \"XX\" informada é inválida!"},
        {"C105 valid state", pfPerfilA,
         [&](TBloco_C &c) {
             documento(c, tpSaidaPrestacao);
             c.RegistroC105New().fUF = "RJ";
         },
         "C105", ""},
        {"C120 on an exit", pfPerfilA,
         [&](TBloco_C &c) {
             documento(c, tpSaidaPrestacao);
             dois([&] { c.RegistroC120New(); });
         },
         "C120", movimento("C120", "saída")},
        {"C120 on an entry", pfPerfilA,
         [&](TBloco_C &c) {
             documento(c, tpEntradaAquisicao);
             c.RegistroC120New();
         },
         "C120", ""},
        {"C130 on an entry", pfPerfilA,
         [&](TBloco_C &c) {
             documento(c, tpEntradaAquisicao);
             dois([&] { c.RegistroC130New(); });
         },
         "C130", movimento("C130", "entrada")},
        {"C160 on an entry", pfPerfilA,
         [&](TBloco_C &c) {
             documento(c, tpEntradaAquisicao);
             dois([&] { c.RegistroC160New(); });
         },
         "C160", movimento("C160", "entrada")},
        {"C165 on an entry", pfPerfilA,
         [&](TBloco_C &c) {
             documento(c, tpEntradaAquisicao);
             dois([&] { c.RegistroC165New(); });
         },
         "C165", movimento("C165", "entrada")},
        {"C165 on an exit", pfPerfilA,
         [&](TBloco_C &c) {
             documento(c, tpSaidaPrestacao);
             c.RegistroC165New();
         },
         "C165", ""},
        {"C425 in profile A", pfPerfilA,
         [&](TBloco_C &c) {
             c.RegistroC400New();
             c.RegistroC405New();
             c.RegistroC420New();
             dois([&] { c.RegistroC425New(); });
         },
         "C425", "O RegistroC425, não é obrigatório no PerfilA."},
        {"C510 in profile B", pfPerfilB,
         [&](TBloco_C &c) {
             c.RegistroC500New().fCOD_MOD = "06";
             dois([&] { c.RegistroC510New(); });
         },
         "C510",
         "O RegistroC510, não deve ser gerado em movimentações de entrada nem saída, no PerfilB , conforme ATO "
         "COTEPE 09/08"},
        {"C510 in profile A", pfPerfilA,
         [](TBloco_C &c) {
             c.RegistroC500New().fCOD_MOD = "06";
             c.RegistroC510New();
         },
         "C510", ""},
    };
    for (const auto &k : casos)
    {
        SCOPED_TRACE(k.nome);
        novo();
        inicia(2019, 1, k.perfil);
        auto &c = sped->Bloco_C();
        c.RegistroC001New().fIND_MOV = imComDados;
        k.preenche(c);
        // The number of lines to expect is taken from the tree before gera(), because writing
        // frees the registers. The two C120 on an exit, for example, give 2.
        int criados = 0;
        for (const auto &d : c.RegistroC001().RegistroC100)
            criados += int(d.RegistroC105.Count() + d.RegistroC120.Count() + d.RegistroC130.Count() +
                           d.RegistroC160.Count() + d.RegistroC165.Count());
        for (const auto &e : c.RegistroC001().RegistroC500)
            criados += int(e.RegistroC510.Count());
        // The loops above do not visit the C400 branch. Each of the other cases creates at least
        // one register they count, so zero stands for the C425 case with its two registers. A new
        // case under another parent needs its own count here.
        if (criados == 0)
            criados = 2; // the two C425
        const auto l = linhasDe(gera());
        const std::string codigo = std::string("|") + k.registro + "|";
        EXPECT_EQ(std::count_if(l.begin(), l.end(), [&](const std::string &x) { return x.rfind(codigo, 0) == 0; }),
                  criados);
        // Without an expected message the search is for the register's code in any reported text.
        // With one, the full text must occur exactly once, even when two registers were written.
        if (k.mensagem.empty())
            EXPECT_EQ(std::count_if(erros.begin(), erros.end(),
                                    [&](const std::string &m) { return m.find(k.registro) != std::string::npos; }),
                      0);
        else
            EXPECT_EQ(std::count(erros.begin(), erros.end(), k.mensagem), 1);
    }
}

// The code texts of a utility invoice at layout "014", the consumption class checked against the model's table, and
// the before and after events of C510 once per invoice, also for an invoice without items, around its items.
TEST_F(TBlocosCDTest, UtilityInvoiceCodesChecksAndItemEvents)
{
    struct Caso
    {
        const char *nome;
        const char *modelo, *classe;
        TZOVaFinalidadeEmissaoDocumentoEletronico finalidade;
        TZOVaTpLigacao ligacao;
        TZOVaGrupoTensao tensao;
        TZOVaIndicadorDestinatarioAcessante destino;
        int itens;
        // FIN_DOCe, IND_DEST, TP_LIGACAO, COD_GRUPO_TENSAO as written
        const char *fin, *dest, *lig, *grupo;
        bool classeRecusada;
    };
    // Class "08" is accepted for model "06" and refused for model "29", while "80" is accepted for
    // "29", so the class is judged together with the model. The number of items runs through 0, 1
    // and 2 to move the closing event line.
    const Caso casos[] = {
        {"NF3e", "66", "01", fedcNormal, tlTrifasico, gtA4, iedaNaoContribuinte, 1, "1", "9", "3", "05", false},
        {"electricity", "06", "08", fedcNormal, tlNenhum, gtNenhum, iedaContribuinteICMS, 0, "", "1", "", "", false},
        {"no purpose", "66", "01", fedcNaoDefinida, tlMonofasico, gtB4b, iedaContribuinteIsentoInscricaoCadastroICMS, 2,
         "", "2", "1", "14", false},
        {"water, class of electricity", "29", "08", fedcNormal, tlNenhum, gtNenhum, iedaContribuinteICMS, 0, "", "1",
         "", "", true},
        {"water, class of its table", "29", "80", fedcNormal, tlNenhum, gtNenhum, iedaContribuinteICMS, 0, "", "1", "",
         "", false},
    };
    for (const auto &k : casos)
    {
        SCOPED_TRACE(k.nome);
        novo();
        inicia(2020, 1);
        // Replaces the layout that inicia() set. It has to come before gera(), since the code
        // texts expected below are those of this layout.
        sped->Bloco_0().Registro0000().fCOD_VER = vlVersao113;
        int antes = 0, depois = 0;
        // What the handler leaves in the string becomes a line of the file, and the writer adds
        // its closing delimiter afterwards. "|ANTES|" is therefore looked for as "|ANTES||" below.
        sped->EventsBloco_C().OnBeforeWriteRegistroC510 = [&](std::string &l) {
            ++antes;
            l = "|ANTES|";
        };
        sped->EventsBloco_C().OnAfterWriteRegistroC510 = [&](std::string &l) {
            ++depois;
            l = "|DEPOIS|";
        };
        auto &c = sped->Bloco_C();
        c.RegistroC001New().fIND_MOV = imComDados;
        auto &r = c.RegistroC500New();
        r.fCOD_MOD = k.modelo;
        r.fCOD_CONS = k.classe;
        r.fFIN_DOCe = k.finalidade;
        r.fTP_LIGACAO = k.ligacao;
        r.fCOD_GRUPO_TENSAO = k.tensao;
        r.fIND_DEST = k.destino;
        for (int i = 0; i < k.itens; ++i)
            c.RegistroC510New();
        const auto l = linhasDe(gera());
        const auto f = campos(l, "C500");
        ASSERT_EQ(f.size(), 35u); // code and 32 fields between the delimiters
        EXPECT_EQ(f[24], "");     // VL_PIS 0
        EXPECT_EQ(f[13], "0,00"); // VL_DOC 0
        EXPECT_EQ(f[26], k.lig);
        EXPECT_EQ(f[27], k.grupo);
        EXPECT_EQ(f[29], k.fin);
        EXPECT_EQ(f[31], k.dest);
        EXPECT_EQ(antes, 1);
        EXPECT_EQ(depois, 1);
        EXPECT_EQ(ordem(l, 'C').substr(0, 10), "C001 C500 ");
        // The event lines stand before and after the items and, being lines of the block, count in C990.
        const auto c500 = std::find(l.begin(), l.end(), "|ANTES||");
        ASSERT_NE(c500, l.end());
        // From the line before the items, the line after them is itens + 1 positions on: directly
        // next for no items, three lines on for two.
        EXPECT_EQ(std::string(*(c500 + 1 + k.itens)), "|DEPOIS||");
        // The five fixed lines are C001, C500, the two event lines and C990. With two items the
        // total is 7.
        EXPECT_EQ(std::count(l.begin(), l.end(), "|C990|" + std::to_string(5 + k.itens) + "|"), 1);
        // The 9900 total of C510 counts the items without the event lines, and an invoice without
        // items has no 9900 line for C510 at all.
        EXPECT_EQ(std::count(l.begin(), l.end(), "|9900|C510|" + std::to_string(k.itens) + "|"), k.itens ? 1 : 0);
        // Compares the start of the message, because its remainder is not part of what this test
        // fixes.
        EXPECT_EQ(std::any_of(erros.begin(), erros.end(),
                              [](const std::string &m) { return m.rfind("Registro C500 : Se o modelo", 0) == 0; }),
                  k.classeRecusada);
    }
}

// The children of a goods document: C113 gains the key of the referenced document with layout "011"; the codes of
// C111, C115 and C140 for their last members; C105's operation.
TEST_F(TBlocosCDTest, DocumentChildrenCodesAndLayout)
{
    // The same registers are written with two neighbouring layouts. The key is filled in for both,
    // so its absence in the older C113 line comes from the layout and not from an empty field.
    for (const auto versao : {vlVersao109, vlVersao110})
    {
        SCOPED_TRACE(CodVerToStr(versao));
        novo();
        inicia(2016, 1);
        sped->Bloco_0().Registro0000().fCOD_VER = versao;
        auto &c = sped->Bloco_C();
        c.RegistroC001New().fIND_MOV = imComDados;
        c.RegistroC100New().fCOD_MOD = "01";
        auto &st = c.RegistroC105New();
        st.fOPER = toLeasingVeiculos;
        st.fUF = "RJ";
        c.RegistroC110New().fCOD_INF = "I1";
        auto &proc = c.RegistroC111New();
        proc.fNUM_PROC = "P1";
        proc.fIND_PROC = opSecexRFB;
        auto &ref = c.RegistroC113New();
        ref.fIND_OPER = tpSaidaPrestacao;
        ref.fIND_EMIT = edTerceiros;
        ref.fNUM_DOC = "9";
        ref.fDT_DOC = EncodeDate(2016, 1, 2);
        ref.fCHV_DOCe = "CHAVE";
        c.RegistroC115New().fIND_CARGA = ttOutros;
        auto &tit = c.RegistroC140New();
        tit.fIND_EMIT = edTerceiros;
        tit.fIND_TIT = tcOutros;
        tit.fQTD_PARC = 3;
        const auto l = linhasDe(gera());
        // Comparing the complete split line also fixes the number of fields, which reading single
        // positions would not.
        EXPECT_EQ(campos(l, "C105"), (std::vector<std::string>{"", "C105", "1", "RJ", ""}));
        EXPECT_EQ(campos(l, "C111"), (std::vector<std::string>{"", "C111", "P1", "9", ""}));
        const std::string c113 =
            versao == vlVersao109 ? "|C113|1|1|||||9|02012016|" : "|C113|1|1|||||9|02012016|CHAVE|";
        EXPECT_NE(std::find(l.begin(), l.end(), c113), l.end());
        EXPECT_EQ(campos(l, "C115")[2], "9");
        // The number of instalments is filled to two digits, so 3 becomes "03", and the value left
        // unset is written as "0,00".
        EXPECT_EQ(campos(l, "C140"), (std::vector<std::string>{"", "C140", "1", "99", "", "", "03", "0,00", ""}));
    }
}

// A SAT coupon: cancelled, denied and voided ones ("02" to "05") leave their zero date and values empty, the others
// write every value and the date even when zero; the coupon and SAT numbers are filled to their sizes in C800 only.
TEST_F(TBlocosCDTest, SatCouponValuesFollowItsSituation)
{
    struct Caso
    {
        TZOVaCodSit situacao;
        bool vazio;
    };
    for (const auto &k : {Caso{sdRegular, false}, Caso{sdCancelado, true}, Caso{sdCanceladoExtemp, true},
                          Caso{sdDoctoDenegado, true}, Caso{sdDoctoNumInutilizada, true}, Caso{sdExtempCompl, false}})
    {
        SCOPED_TRACE(CodSitToStr(k.situacao));
        novo();
        inicia(2019, 1);
        auto &c = sped->Bloco_C();
        c.RegistroC001New().fIND_MOV = imComDados;
        auto &cupom = c.RegistroC800New();
        cupom.fCOD_MOD = "59";
        cupom.fCOD_SIT = k.situacao;
        cupom.fNUM_CFE = "123";
        cupom.fNR_SAT = "9001";
        auto &resumo = c.RegistroC860New();
        resumo.fCOD_MOD = "59";
        resumo.fNR_SAT = "9001";
        const auto l = linhasDe(gera());
        // No date and no values are set on the coupon, so the situation alone decides between
        // empty fields and zeros. An unset date is day zero of the TDateTime count, 30/12/1899,
        // which the situations that write it show as "30121899".
        const std::string z = k.vazio ? "" : "0,00";
        const std::string esperada = "|C800|59|" + CodSitToStr(k.situacao) + "|000123|" + (k.vazio ? "" : "30121899") +
                                     "|" + z + "|" + z + "|" + z + "||000009001||" + z + "|" + z + "|" + z + "|" + z +
                                     "|" + z + "|" + z + "|";
        EXPECT_EQ(campos(l, "C800"), Split(esperada, '|'));
        // The same SAT number that C800 fills to "000009001" stays "9001" in the summary.
        EXPECT_EQ(campos(l, "C860")[3], "9001");
    }
}

// A printer's day: the counters filled to their sizes, the partial total number empty when zero, a coupon's zero
// values empty (a consumer-invoice summary writes them), the write event of C460 on its line, and the before event of
// C470 once for each coupon whose item list exists, also a coupon without items. The printer is found by its exact
// serial number.
TEST_F(TBlocosCDTest, PrinterDayFieldsAndEvents)
{
    inicia(2019, 1, pfPerfilA);
    int antesC470 = 0;
    // The first coupon has an item and the second has none, yet the handler runs for both and
    // leaves a "|ITENS||" line each time. ordem() skips these lines because their first letter is
    // not the block's.
    sped->EventsBloco_C().OnBeforeWriteRegistroC470 = [&](std::string &l) {
        ++antesC470;
        l = "|ITENS|";
    };
    // The event sees the line before its closing delimiter.
    sped->EventsBloco_C().OnWriteRegistroC460 = [](std::string &l) { l += "X|"; };
    auto &c = sped->Bloco_C();
    c.RegistroC001New().fIND_MOV = imComDados;
    c.RegistroC300New().fCOD_MOD = "02";
    auto &ecf = c.RegistroC400New();
    ecf.fCOD_MOD = "2D";
    ecf.fECF_FAB = "BE0123";
    // The second call differs in case and the third is a prefix, so neither a comparison without
    // case nor one on part of the number would pass.
    EXPECT_TRUE(c.RegistroC001().RegistroC400.LocalizaRegistro("BE0123"));
    EXPECT_FALSE(c.RegistroC001().RegistroC400.LocalizaRegistro("be0123"));
    EXPECT_FALSE(c.RegistroC001().RegistroC400.LocalizaRegistro("BE012"));
    auto &z = c.RegistroC405New();
    z.fCRO = 1;
    z.fCRZ = 27;
    for (int nr : {0, 5})
        c.RegistroC420New().fNR_TOT = nr;
    c.RegistroC460New().fNUM_DOC = "1";
    c.registroC470New();
    c.RegistroC460New().fNUM_DOC = "2";
    const auto l = linhasDe(gera());

    EXPECT_EQ(campos(l, "C405")[3], "001");
    EXPECT_EQ(campos(l, "C405")[4], "000027");
    // campos() returns the first line of a register, so the two C420 are gathered by hand: total 0
    // gives an empty field and 5 gives "05".
    std::vector<std::string> totais;
    for (const auto &x : l)
        if (x.rfind("|C420|", 0) == 0)
            totais.push_back(Split(x, '|')[4]);
    EXPECT_EQ(totais, (std::vector<std::string>{"", "05"}));
    EXPECT_EQ(campos(l, "C300")[8], "0,00");
    const auto c460 = campos(l, "C460");
    // The ten fields of C460 would split into 12 elements. The delimiter that the event appended
    // after "X" comes on top of the writer's closing one and makes 13.
    ASSERT_EQ(c460.size(), 13u);
    EXPECT_EQ(c460[7], "");   // VL_PIS 0
    EXPECT_EQ(c460[10], "X"); // NOM_ADQ, the last field, with what the event appended
    EXPECT_EQ(antesC470, 2);
    EXPECT_EQ(ordem(l, 'C'), "C001 C300 C400 C405 C420 C420 C460 C470 C460 C990 ");
    EXPECT_EQ(std::count(l.begin(), l.end(), "|ITENS||"), 2);
}

// Creation under a missing parent: C105 and C110 raise the SPED exception, C310 to C330 the general one naming the
// parent that is missing, the others the list's index error. Nothing is created when one raises.
TEST_F(TBlocosCDTest, ChildWithoutParentRaises)
{
    enum TTipo
    {
        tIndice,
        tSped,
        tGeral
    };
    struct Caso
    {
        const char *nome;
        std::function<void(TBloco_C &)> prepara;
        std::function<void(TBloco_C &)> cria;
        TTipo tipo;
        const char *mensagem;
    };
    const auto c300 = [](TBloco_C &c) { c.RegistroC300New(); };
    const auto c320 = [](TBloco_C &c) {
        c.RegistroC300New();
        c.RegistroC320New();
    };
    // The expected message names the highest parent that is missing: C330 alone names C300, under
    // a C300 it names C320, and under a C320 it names C321. The cases with an index error have no
    // message because its text is not compared.
    const Caso casos[] = {
        {"C101 without C100", {}, [](TBloco_C &c) { c.RegistroC101New(); }, tIndice, nullptr},
        {"C105 without C100",
         {},
         [](TBloco_C &c) { c.RegistroC105New(); },
         tSped,
         "O registro C105 deve ser filho do registro C100, e não existe nenhum C100 pai!"},
        {"C110 without C100",
         {},
         [](TBloco_C &c) { c.RegistroC110New(); },
         tSped,
         "O registro C110 deve ser filho do registro C100, e não existe nenhum C100 pai!"},
        {"C310 without C300",
         {},
         [](TBloco_C &c) { c.RegistroC310New(); },
         tGeral,
         "O registro C310 deve ser filho do registro C300, e não existe nenhum C300 pai!"},
        {"C320 without C300",
         {},
         [](TBloco_C &c) { c.RegistroC320New(); },
         tGeral,
         "O registro C320 deve ser filho do registro C300, e não existe nenhum C300 pai!"},
        {"C321 without C300",
         {},
         [](TBloco_C &c) { c.RegistroC321New(); },
         tGeral,
         "O registro C321 deve ser filho de um registro C320 filho de um registro C300, e não existe nenhum C300 "
         "pai!"},
        {"C321 under a C300 without C320", c300, [](TBloco_C &c) { c.RegistroC321New(); }, tGeral,
         "O registro C321 deve ser filho do registro C320, e não existe nenhum C320 pai!"},
        {"C330 without C300",
         {},
         [](TBloco_C &c) { c.RegistroC330New(); },
         tGeral,
         "O registro C330 deve ser filho de um registro C321 filho de um registro C320 filho de um registro C300, e "
         "não existe nenhum C300 pai!"},
        {"C330 under a C300 without C320", c300, [](TBloco_C &c) { c.RegistroC330New(); }, tGeral,
         "O registro C330 deve ser filho do registro C321 filho de um registro C320, e não existe nenhum C320 pai!"},
        {"C330 under a C320 without C321", c320, [](TBloco_C &c) { c.RegistroC330New(); }, tGeral,
         "O registro C330 deve ser filho do registro C321, e não existe nenhum C321 pai!"},
        {"C791 without C700", {}, [](TBloco_C &c) { c.registroC791New(); }, tIndice, nullptr},
    };
    for (const auto &k : casos)
    {
        SCOPED_TRACE(k.nome);
        novo();
        auto &c = sped->Bloco_C();
        // An empty function tests as false, so the cases prepared with {} start from a block
        // without parents.
        if (k.prepara)
            k.prepara(c);
        // The handlers are tried in order. std::out_of_range is a logic_error and cannot reach the
        // runtime_error handler, and the SPED exception is caught ahead of runtime_error so that
        // the two kinds stay apart. Any other exception type leaves the test and fails it.
        try
        {
            k.cria(c);
            ADD_FAILURE() << "nothing raised";
        }
        catch (const std::out_of_range &)
        {
            EXPECT_EQ(k.tipo, tIndice);
        }
        catch (const EZOVaSPEDFiscalException &e)
        {
            EXPECT_EQ(k.tipo, tSped);
            EXPECT_STREQ(e.what(), k.mensagem);
        }
        catch (const std::runtime_error &e)
        {
            EXPECT_EQ(k.tipo, tGeral);
            EXPECT_STREQ(e.what(), k.mensagem);
        }
        // The parents prepared are as they were.
        for (const auto &r : c.RegistroC001().RegistroC300)
        {
            // With a prepared C300, a creation that raised must not have left a half-built branch
            // behind. Cases without a C300 have nothing to visit here.
            EXPECT_EQ(r.RegistroC310.Count(), 0u);
            for (const auto &x : r.RegistroC320)
                EXPECT_EQ(x.RegistroC321.Count(), 0u);
        }
    }

    auto &d = sped->Bloco_D();
    EXPECT_THROW(d.RegistroD130New(), std::out_of_range);
    d.RegistroD350New();
    d.RegistroD355New();
    // D350 and D355 exist, so the missing level is the one directly above D370. The last
    // expectation confirms that the failed call did not create that D365 on its way.
    EXPECT_THROW(d.RegistroD370New(), std::out_of_range); // no D365
    EXPECT_THROW(d.RegistroD697New(), std::out_of_range);
    EXPECT_EQ(d.RegistroD001().RegistroD350.Items(0).RegistroD355.Items(0).RegistroD365.Count(), 0u);
}

} // namespace
