// SPEDVerificadorTest.cpp - every register of both SPED files written at the current layout and read by the
// structural checker, which must know each of them; a line that lost a field is named with its register.
#include "fiscal/sped/ZOVaSPEDVerificador.h"

#include <algorithm>
#include <filesystem>
#include <functional>
#include <map>
#include <set>
#include <sstream>

#include <gtest/gtest.h>

#include "fiscal/sped/efd-contribuicoes/ZOVaEPCGuiaPratico.h"
#include "fiscal/sped/efd-contribuicoes/ZOVaSpedPisCofins.h"
#include "fiscal/sped/efd-icms-ipi/ZOVaEFDGuiaPratico.h"
#include "fiscal/sped/efd-icms-ipi/ZOVaSPEDFiscal.h"

namespace
{

// Splits the file at each CRLF and leaves the terminators out. Text after the last CRLF is not
// returned: "a\r\nb\r\n" gives a and b, but "a\r\nb" gives only a.
std::vector<std::string> linhasDe(const std::string &bytes)
{
    std::vector<std::string> l;
    size_t de = 0;
    for (size_t p; (p = bytes.find("\r\n", de)) != std::string::npos; de = p + 2)
        l.push_back(bytes.substr(de, p - de));
    return l;
}

// Takes the text between the first two bars, so the line must begin with one: in "|C100|0|" the
// second bar is at 5 and the result is the 4 characters from 1, C100. An empty line makes substr
// raise std::out_of_range.
std::string codigoDe(const std::string &linha)
{
    return linha.substr(1, linha.find('|', 1) - 1);
}

// The register kinds present in the file; being a set, it says whether a kind was written but not
// how many times.
std::set<std::string> codigosDe(const std::string &bytes)
{
    std::set<std::string> s;
    for (const auto &l : linhasDe(bytes))
        s.insert(codigoDe(l));
    return s;
}

// The first line of a register kind, or an empty text.
std::string linhaDe(const std::vector<std::string> &linhas, std::string_view codigo)
{
    // The comparison is on the whole code and not on a prefix of the line, and the result is a
    // copy, so it does not depend on the vector staying alive.
    auto it = std::find_if(linhas.begin(), linhas.end(), [&](const std::string &l) { return codigoDe(l) == codigo; });
    return it == linhas.end() ? std::string() : *it;
}

// The inverse of linhasDe: each line gets its CRLF back, the last one too, so a file that was
// split and joined again without changes has its original bytes.
std::string juntaLinhas(const std::vector<std::string> &linhas)
{
    std::string s;
    for (const auto &l : linhas)
        s += l + "\r\n";
    return s;
}

// Gives each test an empty folder of its own. The process id keeps parallel runs apart and the
// test name keeps the tests of one run apart. It must be called from inside a running test, as
// current_test_info is null elsewhere.
std::filesystem::path pastaDoTeste()
{
    const auto *info = ::testing::UnitTest::GetInstance()->current_test_info();
    auto p =
        std::filesystem::temp_directory_path() / ("kivo_sped_verif_" + std::to_string(::getpid()) + "_" + info->name());
    // A process id can be used again by the system, so what an earlier run left under the same
    // name is deleted before the folder is created.
    std::filesystem::remove_all(p);
    std::filesystem::create_directories(p);
    return p;
}

// Every fault the checker reports, one per line of the failure message.
void semFaltas(const std::string &bytes, const TLayoutGuia &guia)
{
    // ADD_FAILURE does not stop the test, so one run shows the whole list of faults and not just
    // the first.
    for (const auto &f : VerificaArquivoSPED(bytes, guia))
        ADD_FAILURE() << f;
}

// Every number written has exactly the decimals the Guia gives its field: a writer that rounds a rate or a
// quantity to fewer places is caught even where the checker (which allows fewer) is content.
void decimaisDoGuia(const std::string &bytes, const TLayoutGuia &guia)
{
    // The index holds pointers to the registers inside guia, which has to stay alive and unchanged
    // while this function runs.
    std::map<std::string_view, const TRegistroGuia *> registros;
    for (const auto &r : guia.Registros)
        registros[r.Codigo] = &r;
    const auto linhas = linhasDe(bytes);
    // The layout version is read from the file itself: in "|0000|020|" the three characters from 6
    // are 020, and stoi reads them in base ten as 20. The file must therefore have a first line of
    // register 0000, which callers make sure of by checking that it is not empty.
    const int versao = std::stoi(linhas.front().substr(6, 3));
    for (const auto &l : linhas)
    {
        std::vector<std::string> campos;
        // Starting at 1 skips the opening bar, and each field ends at the bar that follows it. The
        // register's code lands in campos[0], and "|0220|CX|12,500000|7891234567895|" gives 4
        // entries. An empty field is kept as an empty text, so positions do not shift.
        for (size_t de = 1, ate; (ate = l.find('|', de)) != std::string::npos; de = ate + 1)
            campos.push_back(l.substr(de, ate - de));
        auto it = registros.find(campos[0]);
        // A fatal assertion leaves this function but not the test that called it, so the lines
        // after an unknown register are not examined here.
        ASSERT_NE(it, registros.end()) << l;
        std::vector<const TCampoGuia *> esperados;
        // Keeps the fields valid at the file's version, both ends of the range included, in the
        // order of the guide. Without this filter a field added or dropped by another layout would
        // shift those after it against the written ones.
        for (const auto &c : it->second->Campos)
            if (versao >= c.DesdeVersao && versao <= c.AteVersao)
                esperados.push_back(&c);
        // The 1 taken off is the register's code. Equal sizes are also what makes the index k + 1
        // in the loop below stay inside campos.
        ASSERT_EQ(esperados.size(), campos.size() - 1) << l;
        for (size_t k = 0; k < esperados.size(); ++k)
        {
            const std::string &v = campos[k + 1];
            // An empty number is a field without a value and has no decimals to count; fields of
            // other types may hold a comma as plain text.
            if (esperados[k]->Tipo != 'N' || v.empty())
                continue;
            // The decimals are the characters after the comma: "1,234567" has 8 characters and its
            // comma at 1, which gives 8 - 1 - 1 = 6. A number without a comma counts as having
            // none.
            const size_t virgula = v.find(',');
            const size_t decimais = virgula == std::string::npos ? 0 : v.size() - virgula - 1;
            EXPECT_EQ(decimais, size_t(esperados[k]->Decimais))
                << campos[0] << " " << esperados[k]->Nome << " = \"" << v << "\"";
        }
    }
}

// Each line of the file in turn loses its last field: the checker must name that line and its register.
void campoRemovidoEApontado(const std::string &bytes, const TLayoutGuia &guia)
{
    // The checker reads the whole file again for each line that is cut, so the time grows with the
    // square of the number of lines; the files given here hold few lines of each kind.
    const auto linhas = linhasDe(bytes);
    for (size_t i = 0; i < linhas.size(); ++i)
    {
        // Each round starts from the intact lines, so the file under test has a single damaged
        // line.
        auto copia = linhas;
        std::string &l = copia[i];
        if (std::count(l.begin(), l.end(), '|') < 3)
            continue; // "|REG|" has no field to lose
        // The search starts before the closing bar and finds the one that opens the last field;
        // all after it is erased. "|C100|0|1|" becomes "|C100|0|", still closed by a bar but one
        // field short. An empty last field works the same way: "|C100|0||" also becomes
        // "|C100|0|".
        l.erase(l.rfind('|', l.size() - 2) + 1);
        // Checker lines count from 1 while i counts from 0. Only the beginning of the message is
        // fixed here; the field counts that follow are left free.
        const std::string esperado = "linha " + std::to_string(i + 1) + ": registro " + codigoDe(l) + " com ";
        const auto faltas = VerificaArquivoSPED(juntaLinhas(copia), guia);
        // One matching fault is enough, since the cut line may bring others with it. The rfind
        // from position 0 tests for a prefix without searching the rest of the text.
        EXPECT_TRUE(
            std::any_of(faltas.begin(), faltas.end(), [&](const std::string &f) { return f.rfind(esperado, 0) == 0; }))
            << "sem \"" << esperado << "\" para " << linhas[i];
    }
}

// ----- EFD ICMS/IPI -----------------------------------------------------------------------------------------

// Every register kind the writer has, each at least once: the taxpayer's state opens block B (DF) or the
// state registers C177 and 1960-1980 (PE).
// Escrito, when given, sees the component with every block written, before the file is saved and its registers
// dropped.
std::string efdComTodosOsRegistros(const std::filesystem::path &pasta, const char *uf,
                                   efd_icms::TZOVaCodVer versao = efd_icms::vlVersao119, int ano = 2026,
                                   const std::function<void(efd_icms::TZOVaSPEDFiscal &)> &Escrito = {})
{
    using namespace efd_icms;
    // A new component for each call, so nothing from the file of another state or layout is
    // carried into this one.
    TZOVaSPEDFiscal sped;
    // The period is January of ano, which has 31 days in any year. The dates inside blocks E and K
    // are taken from these two, so they follow when a caller asks for another year.
    const TDateTime ini = EncodeDate(ano, 1, 1), fim = EncodeDate(ano, 1, 31);
    sped.SetDT_INI(ini);
    sped.SetDT_FIN(fim);
    sped.SetPath(pasta.string());
    sped.SetArquivo(std::string("EFD-") + uf + ".txt");

    // The calls below go block by block in the order of the register codes. A kind added here also
    // needs its code in kRegistrosEFD, or the test would not notice when its line is missing from
    // the file.
    auto &b0 = sped.Bloco_0();
    auto &r0 = b0.Registro0000New();
    // The version set here is what the file carries in its first line, and from there
    // decimaisDoGuia chooses the fields to expect.
    r0.fCOD_VER = versao;
    r0.fNOME = "EMPRESA TESTE";
    r0.fCNPJ = "11222333000181";
    r0.fUF = uf;
    r0.fIE = "ISENTO";
    r0.fCOD_MUN = 3550308;
    r0.fIND_PERFIL = pfPerfilB;
    r0.fIND_ATIV = atIndustrial;
    // Each block opened below gets imComDados in its opening register, as the registers that
    // follow are its data.
    b0.Registro0001New().fIND_MOV = imComDados;
    b0.Registro0002New().fCLAS_ESTAB_IND = "00";
    b0.Registro0005New().fFANTASIA = "LOJA";
    b0.Registro0015New().fUF_ST = "RJ";
    b0.Registro0100New().fNOME = "CONTADOR";
    b0.Registro0150New().fCOD_PART = "P1";
    b0.Registro0175New().fDT_ALT = ini;
    b0.Registro0190New().fUNID = "UN";
    b0.Registro0200New().fCOD_ITEM = "1";
    b0.Registro0205New().fDESCR_ANT_ITEM = "ANTIGO";
    b0.Registro0206New().fCOD_COMB = "320102001";
    b0.Registro0210New().fCOD_ITEM_COMP = "2";
    auto &r0220 = b0.Registro0220New();
    r0220.fUNID_CONV = "CX";
    // A value whose six written decimals are known, 12,500000; the test of decimals compares this
    // line whole.
    r0220.fFAT_CONV = 12.5;
    r0220.fCOD_BARRA = "7891234567895";
    b0.Registro0300New().fCOD_IND_BEM = "B1";
    auto &r0305 = b0.Registro0305New();
    r0305.fCOD_CCUS = "CC1";
    r0305.fFUNC = "PRODUCAO";
    b0.Registro0400New().fCOD_NAT = "N1";
    b0.Registro0450New().fCOD_INF = "I1";
    b0.Registro0460New().fCOD_OBS = "O1";
    b0.Registro0500New().fCOD_CTA = "1.1";
    b0.Registro0600New().fCOD_CCUS = "CC1";

    auto &b = sped.Bloco_B();
    b.RegistroB001New().fIND_MOV = imComDados;
    b.RegistroB020New();
    b.RegistroB025New();
    b.RegistroB030New();
    b.RegistroB035New();
    b.RegistroB350New();
    b.RegistroB420New();
    b.RegistroB440New();
    b.RegistroB460New();
    b.RegistroB470New();
    b.RegistroB500New();
    b.RegistroB510New();

    auto &c = sped.Bloco_C();
    c.RegistroC001New().fIND_MOV = imComDados;
    auto &c100 = c.RegistroC100New();
    c100.fCOD_MOD = "01";
    c.RegistroC101New();
    c.RegistroC105New();
    c.RegistroC110New();
    c.RegistroC111New();
    c.RegistroC112New();
    c.RegistroC113New();
    c.RegistroC114New();
    c.RegistroC115New();
    c.RegistroC116New();
    c.RegistroC120New();
    c.RegistroC130New();
    c.RegistroC140New();
    c.RegistroC141New();
    c.RegistroC160New();
    c.RegistroC165New();
    c.RegistroC170New();
    c.RegistroC171New();
    c.RegistroC172New();
    c.RegistroC173New();
    c.RegistroC174New();
    c.RegistroC175New();
    c.RegistroC176New();
    c.RegistroC177New();
    c.RegistroC178New();
    c.RegistroC179New();
    auto &c180 = c.RegistroC180New();
    // Has six significant decimals, so a writer that rounded to fewer places would change the
    // digits and not just drop zeros.
    c180.fQUANT_CONV = 1.234567;
    c.RegistroC185New();
    c.RegistroC190New();
    c.RegistroC191New();
    c.RegistroC195New();
    c.RegistroC197New();
    c.RegistroC300New();
    c.RegistroC310New();
    c.RegistroC320New();
    c.RegistroC321New();
    c.RegistroC330New();
    c.RegistroC350New();
    c.RegistroC370New();
    c.RegistroC380New();
    c.RegistroC390New();
    c.RegistroC400New();
    c.RegistroC405New();
    c.RegistroC410New();
    c.RegistroC420New();
    c.RegistroC425New();
    c.RegistroC430New();
    c.RegistroC460New();
    c.RegistroC465New();
    c.registroC470New();
    c.registroC480New();
    c.RegistroC490New();
    c.RegistroC495New();
    c.RegistroC500New();
    c.RegistroC510New();
    c.RegistroC590New();
    c.RegistroC591New();
    c.RegistroC595New();
    c.RegistroC597New();
    c.RegistroC600New();
    c.RegistroC601New();
    // Three decimals, all different from zero, so rounding to two would show up as 1,23.
    c.RegistroC610New().fQTD = 1.234;
    c.RegistroC690New();
    c.RegistroC700New();
    c.RegistroC790New();
    c.registroC791New();
    c.RegistroC800New().fCOD_MOD = "59";
    // C815 is a member of the C810 record and not a list, so it is filled in place and has no New
    // of its own.
    c.RegistroC810New().RegistroC815.fCOD_MOT_REST_COMPL = "SP000";
    c.RegistroC850New();
    auto &c860 = c.RegistroC860New();
    c860.fCOD_MOD = "59";
    // C870 is added through the list inside the C860 record, and its single C880 is again a member
    // filled in place.
    c860.RegistroC870.New().RegistroC880.fCOD_MOT_REST_COMPL = "SP000";
    c.RegistroC890New();

    auto &d = sped.Bloco_D();
    d.RegistroD001New().fIND_MOV = imComDados;
    d.RegistroD100New();
    d.RegistroD101New();
    d.RegistroD110New();
    d.RegistroD120New();
    d.RegistroD130New();
    d.RegistroD140New();
    d.RegistroD150New();
    d.RegistroD160New();
    d.RegistroD161New();
    d.RegistroD162New();
    d.RegistroD170New();
    d.RegistroD180New();
    d.RegistroD190New();
    d.RegistroD195New();
    d.RegistroD197New();
    d.RegistroD300New();
    d.RegistroD301New();
    d.RegistroD310New();
    d.RegistroD350New();
    d.RegistroD355New();
    d.RegistroD360New();
    d.RegistroD365New();
    d.RegistroD370New();
    d.RegistroD390New();
    d.RegistroD400New();
    d.RegistroD410New();
    d.RegistroD411New();
    d.RegistroD420New();
    d.RegistroD500New();
    // Built from text, the quantity is exactly 2.125 and does not pass through a binary fraction
    // on its way to the field.
    d.RegistroD510New().fQTD = Currency::fromText("2.125");
    d.RegistroD530New();
    d.RegistroD590New();
    d.RegistroD600New();
    d.RegistroD610New();
    d.RegistroD690New();
    d.RegistroD695New();
    d.RegistroD696New();
    d.RegistroD697New();

    auto &e = sped.Bloco_E();
    e.RegistroE001New().fIND_MOV = imComDados;
    auto &e100 = e.RegistroE100New();
    // The assessment period is given explicitly as the file's own, from the first to the last day
    // of the month.
    e100.fDT_INI = ini;
    e100.fDT_FIN = fim;
    e.RegistroE110New();
    e.RegistroE111New();
    e.RegistroE112New();
    e.RegistroE113New();
    e.RegistroE115New();
    e.RegistroE116New();
    e.RegistroE200New();
    e.RegistroE210New();
    e.RegistroE220New();
    e.RegistroE230New();
    e.RegistroE240New();
    e.RegistroE250New();
    e.RegistroE300New();
    e.RegistroE310New();
    e.RegistroE311New();
    e.RegistroE312New();
    e.RegistroE313New();
    e.RegistroE316New();
    e.RegistroE500New();
    e.RegistroE510New();
    e.RegistroE520New();
    e.RegistroE530New();
    e.RegistroE531New();

    auto &g = sped.Bloco_G();
    g.RegistroG001New().fIND_MOV = imComDados;
    g.RegistroG110New();
    g.RegistroG125New();
    g.RegistroG126New();
    g.RegistroG130New();
    g.RegistroG140New();

    auto &h = sped.Bloco_H();
    h.RegistroH001New().fIND_MOV = imComDados;
    h.RegistroH005New();
    h.RegistroH010New();
    h.RegistroH020New();
    h.RegistroH030New();

    // Block K raises on a broken rule: dates inside K100, positive quantities, a corrected stock before it.
    auto &k = sped.Bloco_K();
    k.RegistroK001New().fIND_MOV = imComDados;
    auto &k100 = k.RegistroK100New();
    // The dates of the registers that follow are judged against this period, so it is set before
    // any of them is created.
    k100.fDT_INI = ini;
    k100.fDT_FIN = fim;
    auto &k200 = k.RegistroK200New();
    // The stock is dated on the last day of the K100 period.
    k200.fDT_EST = fim;
    k.RegistroK210New();
    k.RegistroK215New();
    k.RegistroK220New().fDT_MOV = ini;
    k.RegistroK230New();
    k.RegistroK235New();
    k.RegistroK250New().fDT_PROD = ini;
    k.RegistroK255New();
    k.RegistroK260New().fDT_SAIDA = ini;
    k.RegistroK265New();
    k.RegistroK270New();
    k.RegistroK275New();
    // For 2026 this is 31 December 2025, the day before the K100 period starts, as a corrected
    // stock must be earlier than it.
    k.RegistroK280New().fDT_EST = EncodeDate(ano - 1, 12, 31);
    k.RegistroK290New();
    // The quantity is set because it has to be positive in this register; the same goes for K292,
    // K301 and K302 below.
    k.RegistroK291New().fQTD = 1;
    k.RegistroK292New().fQTD = 1;
    k.RegistroK300New().fDT_PROD = ini;
    k.RegistroK301New().fQTD = 1;
    k.RegistroK302New().fQTD = 1;

    auto &b1 = sped.Bloco_1();
    b1.Registro1001New().fIND_MOV = imComDados;
    b1.Registro1010New();
    b1.Registro1100New();
    b1.Registro1105New();
    b1.Registro1110New();
    b1.Registro1200New();
    b1.Registro1210New();
    b1.Registro1250New();
    b1.Registro1255New();
    b1.Registro1300New();
    b1.Registro1310New();
    b1.Registro1320New();
    b1.Registro1350New();
    b1.Registro1360New();
    b1.Registro1370New();
    b1.Registro1390New();
    b1.Registro1391New();
    b1.Registro1400New();
    b1.Registro1500New();
    b1.Registro1510New();
    b1.Registro1600New();
    b1.Registro1700New();
    b1.Registro1710New();
    // Six decimals that are all different from zero, so a rate cut to fewer places differs in its
    // digits.
    b1.Registro1800New().fIND_RAT = 0.123456;
    b1.Registro1900New();
    b1.Registro1910New();
    b1.Registro1920New();
    b1.Registro1921New();
    b1.Registro1922New();
    b1.Registro1923New();
    b1.Registro1925New();
    b1.Registro1926New();
    b1.Registro1960New();
    b1.Registro1970New();
    b1.Registro1975New();
    b1.Registro1980New();

    // With a callback, the generation is run by hand up to block 9 so that the counts are complete
    // when it looks at the component. Reading them after SaveFileTXT would be too late. Without
    // one, SaveFileTXT is the only call needed.
    if (Escrito)
    {
        sped.IniciaGeracao();
        sped.WriteBloco_9();
        Escrito(sped);
    }
    sped.SaveFileTXT();
    // A file that cannot be read comes back as an empty text and not as an error, so callers check
    // for that before they take the first line. The name must match the one given to SetArquivo
    // above.
    return LoadFileToString((pasta / (std::string("EFD-") + uf + ".txt")).string()).value_or("");
}

// The register kinds of the EFD ICMS/IPI file that the writer writes, block by block (its 9900 lists).
const std::set<std::string> kRegistrosEFD = {
    "0000", "0001", "0002", "0005", "0015", "0100", "0150", "0175", "0190", "0200", "0205", "0206", "0210", "0220",
    "0300", "0305", "0400", "0450", "0460", "0500", "0600", "0990", "B001", "B020", "B025", "B030", "B035", "B350",
    "B420", "B440", "B460", "B470", "B500", "B510", "B990", "C001", "C100", "C101", "C105", "C110", "C111", "C112",
    "C113", "C114", "C115", "C116", "C120", "C130", "C140", "C141", "C160", "C165", "C170", "C171", "C172", "C173",
    "C174", "C175", "C176", "C177", "C178", "C179", "C180", "C185", "C190", "C191", "C195", "C197", "C300", "C310",
    "C320", "C321", "C330", "C350", "C370", "C380", "C390", "C400", "C405", "C410", "C420", "C425", "C430", "C460",
    "C465", "C470", "C480", "C490", "C495", "C500", "C510", "C590", "C591", "C595", "C597", "C600", "C601", "C610",
    "C690", "C700", "C790", "C791", "C800", "C810", "C815", "C850", "C860", "C870", "C880", "C890", "C990", "D001",
    "D100", "D101", "D110", "D120", "D130", "D140", "D150", "D160", "D161", "D162", "D170", "D180", "D190", "D195",
    "D197", "D300", "D301", "D310", "D350", "D355", "D360", "D365", "D370", "D390", "D400", "D410", "D411", "D420",
    "D500", "D510", "D530", "D590", "D600", "D610", "D690", "D695", "D696", "D697", "D990", "E001", "E100", "E110",
    "E111", "E112", "E113", "E115", "E116", "E200", "E210", "E220", "E230", "E240", "E250", "E300", "E310", "E311",
    "E312", "E313", "E316", "E500", "E510", "E520", "E530", "E531", "E990", "G001", "G110", "G125", "G126", "G130",
    "G140", "G990", "H001", "H005", "H010", "H020", "H030", "H990", "K001", "K100", "K200", "K210", "K215", "K220",
    "K230", "K235", "K250", "K255", "K260", "K265", "K270", "K275", "K280", "K290", "K291", "K292", "K300", "K301",
    "K302", "K990", "1001", "1010", "1100", "1105", "1110", "1200", "1210", "1250", "1255", "1300", "1310", "1320",
    "1350", "1360", "1370", "1390", "1391", "1400", "1500", "1510", "1600", "1700", "1710", "1800", "1900", "1910",
    "1920", "1921", "1922", "1923", "1925", "1926", "1960", "1970", "1975", "1980", "1990", "9001", "9900", "9990",
    "9999"};

// No single state writes all the kinds: DF gives block B, and PE gives C177 and 1960 to 1980. The
// codes of both files are joined before they are compared with the list, while the checks of
// structure and decimals run on each file by itself.
TEST(ZOVaSPEDVerificador, EveryEFDICMSIPIRegisterAtTheCurrentLayoutPassesTheChecker)
{
    const auto pasta = pastaDoTeste();
    // Declared outside the loop because it gathers the union of both files.
    std::set<std::string> escritos;
    for (const char *uf : {"DF", "PE"})
    {
        SCOPED_TRACE(uf);
        const std::string bytes = efdComTodosOsRegistros(pasta, uf);
        // Fatal on purpose: decimaisDoGuia takes the first line without asking whether there is
        // one.
        ASSERT_FALSE(bytes.empty());
        semFaltas(bytes, efd_icms::LayoutGuiaEFDICMSIPI());
        decimaisDoGuia(bytes, efd_icms::LayoutGuiaEFDICMSIPI());
        const auto codigos = codigosDe(bytes);
        escritos.insert(codigos.begin(), codigos.end());
    }
    // Looked up one by one so that each missing kind is named in its own failure, which a
    // comparison of the two sets would bury.
    for (const auto &r : kRegistrosEFD)
        EXPECT_TRUE(escritos.count(r)) << "registro " << r << " não foi escrito";
    std::filesystem::remove_all(pasta);
}

// Each per-kind count of blocks C and K reads the lines of its own kind in the file.
TEST(ZOVaSPEDVerificador, EFDICMSIPICountsOfBlocksCAndKAreTheLinesOfTheirKind)
{
    using namespace efd_icms;
    const auto pasta = pastaDoTeste();
    // Filled inside the callback and read after the file is saved, so it has to live outside both.
    std::map<std::string, int> contados;
    // The state is PE because C177 is in the table and has to have a line. The version and year
    // repeat the defaults, as the callback is the last parameter and cannot be given without them.
    const std::string bytes = efdComTodosOsRegistros(pasta, "PE", vlVersao119, 2026, [&](TZOVaSPEDFiscal &sped) {
        // Pairs a code with the block's method that counts it, as a pointer to a const member
        // function. C815 and C880 are not in the table. A code paired with another kind's method
        // shows up when the two have different numbers of lines.
        const std::pair<const char *, int (TBloco_C::*)() const> deC[] = {
            {"C100", &TBloco_C::RegistroC100Count}, {"C101", &TBloco_C::RegistroC101Count},
            {"C110", &TBloco_C::RegistroC110Count}, {"C105", &TBloco_C::RegistroC105Count},
            {"C112", &TBloco_C::RegistroC112Count}, {"C113", &TBloco_C::RegistroC113Count},
            {"C114", &TBloco_C::RegistroC114Count}, {"C115", &TBloco_C::RegistroC115Count},
            {"C116", &TBloco_C::RegistroC116Count}, {"C111", &TBloco_C::RegistroC111Count},
            {"C120", &TBloco_C::RegistroC120Count}, {"C130", &TBloco_C::RegistroC130Count},
            {"C140", &TBloco_C::RegistroC140Count}, {"C141", &TBloco_C::RegistroC141Count},
            {"C160", &TBloco_C::RegistroC160Count}, {"C165", &TBloco_C::RegistroC165Count},
            {"C170", &TBloco_C::RegistroC170Count}, {"C171", &TBloco_C::RegistroC171Count},
            {"C172", &TBloco_C::RegistroC172Count}, {"C173", &TBloco_C::RegistroC173Count},
            {"C174", &TBloco_C::RegistroC174Count}, {"C175", &TBloco_C::RegistroC175Count},
            {"C176", &TBloco_C::RegistroC176Count}, {"C177", &TBloco_C::RegistroC177Count},
            {"C178", &TBloco_C::RegistroC178Count}, {"C179", &TBloco_C::RegistroC179Count},
            {"C180", &TBloco_C::RegistroC180Count}, {"C185", &TBloco_C::RegistroC185Count},
            {"C190", &TBloco_C::RegistroC190Count}, {"C191", &TBloco_C::RegistroC191Count},
            {"C195", &TBloco_C::RegistroC195Count}, {"C197", &TBloco_C::RegistroC197Count},
            {"C300", &TBloco_C::RegistroC300Count}, {"C310", &TBloco_C::RegistroC310Count},
            {"C320", &TBloco_C::RegistroC320Count}, {"C321", &TBloco_C::RegistroC321Count},
            {"C330", &TBloco_C::RegistroC330Count}, {"C350", &TBloco_C::RegistroC350Count},
            {"C370", &TBloco_C::RegistroC370Count}, {"C380", &TBloco_C::RegistroC380Count},
            {"C390", &TBloco_C::RegistroC390Count}, {"C400", &TBloco_C::RegistroC400Count},
            {"C405", &TBloco_C::RegistroC405Count}, {"C410", &TBloco_C::RegistroC410Count},
            {"C420", &TBloco_C::RegistroC420Count}, {"C425", &TBloco_C::RegistroC425Count},
            {"C430", &TBloco_C::RegistroC430Count}, {"C460", &TBloco_C::RegistroC460Count},
            {"C465", &TBloco_C::RegistroC465Count}, {"C470", &TBloco_C::RegistroC470Count},
            {"C480", &TBloco_C::RegistroC480Count}, {"C490", &TBloco_C::RegistroC490Count},
            {"C495", &TBloco_C::RegistroC495Count}, {"C500", &TBloco_C::RegistroC500Count},
            {"C510", &TBloco_C::RegistroC510Count}, {"C590", &TBloco_C::RegistroC590Count},
            {"C591", &TBloco_C::RegistroC591Count}, {"C595", &TBloco_C::RegistroC595Count},
            {"C597", &TBloco_C::RegistroC597Count}, {"C600", &TBloco_C::RegistroC600Count},
            {"C601", &TBloco_C::RegistroC601Count}, {"C610", &TBloco_C::RegistroC610Count},
            {"C690", &TBloco_C::RegistroC690Count}, {"C700", &TBloco_C::RegistroC700Count},
            {"C790", &TBloco_C::RegistroC790Count}, {"C791", &TBloco_C::RegistroC791Count},
            {"C800", &TBloco_C::RegistroC800Count}, {"C810", &TBloco_C::RegistroC810Count},
            {"C850", &TBloco_C::RegistroC850Count}, {"C860", &TBloco_C::RegistroC860Count},
            {"C870", &TBloco_C::RegistroC870Count}, {"C890", &TBloco_C::RegistroC890Count},
        };
        // The same pairs for block K, in a table of their own because the pointer type includes
        // the class.
        const std::pair<const char *, int (TBloco_K::*)() const> deK[] = {
            {"K100", &TBloco_K::RegistroK100Count}, {"K200", &TBloco_K::RegistroK200Count},
            {"K210", &TBloco_K::RegistroK210Count}, {"K215", &TBloco_K::RegistroK215Count},
            {"K220", &TBloco_K::RegistroK220Count}, {"K230", &TBloco_K::RegistroK230Count},
            {"K235", &TBloco_K::RegistroK235Count}, {"K250", &TBloco_K::RegistroK250Count},
            {"K255", &TBloco_K::RegistroK255Count}, {"K260", &TBloco_K::RegistroK260Count},
            {"K265", &TBloco_K::RegistroK265Count}, {"K270", &TBloco_K::RegistroK270Count},
            {"K275", &TBloco_K::RegistroK275Count}, {"K280", &TBloco_K::RegistroK280Count},
            {"K290", &TBloco_K::RegistroK290Count}, {"K291", &TBloco_K::RegistroK291Count},
            {"K292", &TBloco_K::RegistroK292Count}, {"K300", &TBloco_K::RegistroK300Count},
            {"K301", &TBloco_K::RegistroK301Count}, {"K302", &TBloco_K::RegistroK302Count},
        };
        // The pointers are called on the component's own blocks while their registers still exist.
        for (const auto &[codigo, conta] : deC)
            contados[codigo] = (sped.Bloco_C().*conta)();
        for (const auto &[codigo, conta] : deK)
            contados[codigo] = (sped.Bloco_K().*conta)();
    });
    const auto linhas = linhasDe(bytes);
    // The tables have 72 codes of block C and 20 of block K. Since the map keeps one entry for
    // each code, a code typed twice would make the total fall below 92.
    EXPECT_EQ(contados.size(), 92u);
    for (const auto &[codigo, n] : contados)
    {
        // The lambda takes its own copy of the code under a new name, and so does not capture the
        // structured binding itself.
        const auto noArquivo = std::count_if(linhas.begin(), linhas.end(),
                                             [c = codigo](const std::string &l) { return codigoDe(l) == c; });
        // Without this check a kind that was never written would pass, with 0 counted and 0 found.
        EXPECT_GT(n, 0) << codigo;
        EXPECT_EQ(n, noArquivo) << codigo;
    }
    std::filesystem::remove_all(pasta);
}

// Runs over both states because each has registers that the other's file lacks, and a line has to
// be in the file before it can lose a field.
TEST(ZOVaSPEDVerificador, EFDICMSIPILineThatLostAFieldIsNamed)
{
    const auto pasta = pastaDoTeste();
    for (const char *uf : {"DF", "PE"})
    {
        SCOPED_TRACE(uf);
        campoRemovidoEApontado(efdComTodosOsRegistros(pasta, uf), efd_icms::LayoutGuiaEFDICMSIPI());
    }
    std::filesystem::remove_all(pasta);
}

// A line with n fields after its code has n + 2 bars: one opens it, one follows the code and one
// closes each field. "|0220|CX|12,500000|7891234567895|" has 5 bars and so 3 fields. The line
// needs at least two bars, as the subtraction is unsigned and would wrap.
size_t camposDe(const std::string &linha)
{
    return size_t(std::count(linha.begin(), linha.end(), '|')) - 2; // after REG
}

// Fields after REG of the registers whose layout changed, by layout: the published layouts of 013 (2019),
// 016 (2022), 017 (2023) and 020 (2026). Each file also passes the checker at its layout.
TEST(ZOVaSPEDVerificador, EFDICMSIPIFieldCountsByLayout)
{
    // One expectation: this register has this many fields at this layout. The version and the year
    // travel together so that the file's period belongs to the layout it declares.
    struct Caso
    {
        // Labels the failure and is also the key under which the generated file is kept, so rows
        // with the same text must have the same version and year.
        const char *leiaute;
        efd_icms::TZOVaCodVer versao;
        int ano;
        const char *registro;
        size_t campos;
    };
    using namespace efd_icms;
    // Rows of one register at several layouts show where it grew: 0220 has 2 fields at 013 and 3
    // from 016 on, and C500 goes from 26 to 32 and then 39. Others, such as D600 with 17, are
    // there to show that the count stayed the same.
    const Caso casos[] = {
        {"013", vlVersao112, 2019, "0220", 2},  {"013", vlVersao112, 2019, "C500", 26},
        {"013", vlVersao112, 2019, "D600", 17}, {"013", vlVersao112, 2019, "D610", 17},
        {"013", vlVersao112, 2019, "D690", 10}, {"013", vlVersao112, 2019, "E240", 8},
        {"016", vlVersao115, 2022, "0220", 3},  {"016", vlVersao115, 2022, "C500", 32},
        {"016", vlVersao115, 2022, "E240", 9},  {"017", vlVersao116, 2023, "0220", 3},
        {"017", vlVersao116, 2023, "C500", 39}, {"017", vlVersao116, 2023, "D600", 17},
        {"020", vlVersao119, 2026, "0220", 3},  {"020", vlVersao119, 2026, "C500", 39},
        {"020", vlVersao119, 2026, "D600", 17}, {"020", vlVersao119, 2026, "D610", 17},
        {"020", vlVersao119, 2026, "D690", 10}, {"020", vlVersao119, 2026, "E240", 9},
    };
    const auto pasta = pastaDoTeste();
    // Keeps one generated file for each layout, so the 18 rows need only 4 files.
    std::map<std::string, std::string> arquivos;
    for (const auto &c : casos)
    {
        SCOPED_TRACE(std::string(c.leiaute) + " " + c.registro);
        // The subscript inserts an empty text on first use, and the reference lets the block below
        // fill that entry in place. Later rows of the same layout find it filled and skip both the
        // generation and the checker.
        auto &bytes = arquivos[c.leiaute];
        if (bytes.empty())
        {
            // The state matters little here, as none of the registers in the table is among those
            // that need DF or PE.
            bytes = efdComTodosOsRegistros(pasta, "SP", c.versao, c.ano);
            semFaltas(bytes, efd_icms::LayoutGuiaEFDICMSIPI());
        }
        const auto linhas = linhasDe(bytes);
        const std::string l = linhaDe(linhas, c.registro);
        // linhaDe returns an empty text for a register that is not in the file, and camposDe must
        // not be given one.
        ASSERT_FALSE(l.empty());
        EXPECT_EQ(camposDe(l), c.campos) << l;
    }
    std::filesystem::remove_all(pasta);
}

// Numbers keep the decimals of their layout: C180 QUANT_CONV six, 1800 IND_RAT six, 0220 FAT_CONV six, the
// quantities of C610 and D510 three.
TEST(ZOVaSPEDVerificador, EFDICMSIPINumbersKeepTheirDecimals)
{
    const auto pasta = pastaDoTeste();
    const auto linhas = linhasDe(efdComTodosOsRegistros(pasta, "PE"));
    auto linha = [&](const char *codigo) { return linhaDe(linhas, codigo); };
    // The whole line is compared, so the zeros of the amounts left unset are fixed at six decimals
    // as well, while the unset texts stay empty.
    EXPECT_EQ(linha("C180"), "|C180||1,234567||0,000000|0,000000|0,000000|0,000000|0,000000|||");
    EXPECT_EQ(linha("1800"), "|1800||||0,123456||||||");
    EXPECT_EQ(linha("0220"), "|0220|CX|12,500000|7891234567895|");
    // The 18 characters end in the bar after the quantity, so a value with more decimals, such as
    // 1,2340, would not match. The fields after it are left out of the comparison.
    EXPECT_EQ(linha("C610").substr(0, 18), "|C610|0000||1,234|");
    // The same kind of prefix, here 15 characters up to the bar that closes the quantity.
    EXPECT_EQ(linha("D510").substr(0, 15), "|D510||||2,125|");
    std::filesystem::remove_all(pasta);
}

// ----- EFD-Contribuições ------------------------------------------------------------------------------------

// Every register kind the writer writes, each at least once, for a cooperative (M211, M611) with payroll
// (M350), establishments with 0145 (block P) and credits of CST 53 (1102, 1502).
std::string epcComTodosOsRegistros(const std::filesystem::path &pasta)
{
    using namespace ZOVaEPC;
    // A fresh component, filled in the order of the register codes as in the other file. A kind
    // added here also needs its code in kRegistrosEPC, or nothing would notice when its line is
    // missing.
    TZOVaSPEDPisCofins sped;
    const TDateTime ini = EncodeDate(2025, 6, 1);
    sped.SetDT_INI(ini);
    sped.SetDT_FIN(EncodeDate(2025, 6, 30));
    sped.SetPath(pasta.string());
    sped.SetArquivo("EPC.txt");
    // The component asks this function for the current date. A fixed day, in the month after the
    // period, makes the file the same whenever the test runs.
    sped.SetDataAtual([] { return EncodeDate(2025, 7, 15); });

    auto &b0 = sped.Bloco_0();
    auto &r0 = b0.Registro0000New();
    // The version whose code appears as 006 in the first line, which the test of field counts
    // confirms.
    r0.fCOD_VER = vlVersao320;
    r0.fDT_INI = ini;
    r0.fDT_FIN = EncodeDate(2025, 6, 30);
    r0.fNOME = "COOPERATIVA TESTE";
    r0.fCNPJ = "11222333000181";
    r0.fUF = "SP";
    r0.fCOD_MUN = 3550308;
    // This choice makes the taxpayer a cooperative, which the M211 and M611 lines created further
    // down depend on.
    r0.fIND_NAT_PJ = indNatPJSocCooperativa;
    b0.Registro0001New().fIND_MOV = imComDados;
    b0.Registro0035New().fCOD_SCP = "11222333000262";
    b0.Registro0100New().fNOME = "CONTADOR";
    auto &r0110 = b0.Registro0110New();
    r0110.fCOD_INC_TRIB = codEscrOpIncAmbos;
    r0110.fIND_APRO_CRED = indMetodoDeRateioProporcional;
    b0.Registro0111New();
    b0.Registro0120New().fMES_DISPENSA = "052025";
    b0.Registro0140New().fCNPJ = "11222333000181";
    // Needed for block P: without this register under the establishment its lines would not be
    // expected in the file.
    b0.Registro0145New().fCOD_INC_TRIB = "1";
    b0.Registro0150New().fCOD_PART = "P1";
    b0.Registro0190New().fUNID = "UN";
    b0.Registro0200New().fCOD_ITEM = "1";
    b0.Registro0205New();
    b0.Registro0206New().fCOD_COMB = "320102001";
    b0.Registro0208New().fCOD_TAB = codIndTabI;
    b0.Registro0400New();
    b0.Registro0450New();
    b0.Registro0500New();
    b0.Registro0600New();
    b0.Registro0900New();

    auto &a = sped.Bloco_A();
    a.RegistroA001New().fIND_MOV = imComDados;
    a.RegistroA010New().fCNPJ = "11222333000181";
    a.RegistroA100New();
    a.RegistroA110New();
    a.RegistroA111New();
    a.RegistroA120New();
    a.RegistroA170New();

    auto &c = sped.Bloco_C();
    c.RegistroC001New().fIND_MOV = imComDados;
    c.RegistroC010New().fCNPJ = "11222333000181";
    c.RegistroC100New();
    c.RegistroC110New();
    c.RegistroC111New();
    c.RegistroC120New();
    c.RegistroC170New();
    auto &c175 = c.RegistroC175New();
    // The rate has two decimals and the field four, so the written text must be padded to 1,6500.
    c175.fALIQ_PIS = Currency::fromText("1.65");
    // A quantity with three decimals different from zero, read back as 1234,567 in the last test.
    c175.fQUANT_BC_PIS = 1234.567;
    c.RegistroC180New();
    c.RegistroC181New();
    c.RegistroC185New();
    c.RegistroC188New();
    c.RegistroC190New();
    c.RegistroC191New();
    c.RegistroC195New();
    c.RegistroC198New();
    c.RegistroC199New();
    c.RegistroC380New();
    c.RegistroC381New();
    c.RegistroC385New();
    c.RegistroC395New();
    c.RegistroC396New();
    c.RegistroC400New();
    c.RegistroC405New();
    c.RegistroC481New();
    c.RegistroC485New();
    c.RegistroC489New();
    c.RegistroC490New();
    c.RegistroC491New();
    c.RegistroC495New();
    c.RegistroC499New();
    c.RegistroC500New();
    c.RegistroC501New();
    c.RegistroC505New();
    c.RegistroC509New();
    c.RegistroC600New();
    c.RegistroC601New();
    c.RegistroC605New();
    c.RegistroC609New();
    c.RegistroC860New();
    c.RegistroC870New();
    c.RegistroC880New();
    c.RegistroC890New();

    auto &d = sped.Bloco_D();
    d.RegistroD001New().fIND_MOV = imComDados;
    d.RegistroD010New().fCNPJ = "11222333000181";
    d.RegistroD100New();
    d.RegistroD101New();
    d.RegistroD105New();
    d.RegistroD111New();
    d.RegistroD200New();
    d.RegistroD201New();
    d.RegistroD205New();
    d.RegistroD209New();
    d.RegistroD300New();
    d.RegistroD309New();
    d.RegistroD350New();
    d.RegistroD359New();
    d.RegistroD500New();
    d.RegistroD501New();
    d.RegistroD505New();
    d.RegistroD509New();
    d.RegistroD600New();
    d.RegistroD601New();
    d.RegistroD605New();
    d.RegistroD609New();

    auto &f = sped.Bloco_F();
    f.RegistroF001New().fIND_MOV = imComDados;
    f.RegistroF010New().fCNPJ = "11222333000181";
    f.RegistroF100New();
    f.RegistroF111New();
    f.RegistroF120New();
    f.RegistroF129New();
    f.RegistroF130New();
    f.RegistroF139New();
    f.RegistroF150New();
    f.RegistroF200New();
    f.RegistroF205New();
    f.RegistroF210New();
    f.RegistroF211New();
    f.RegistroF500New();
    f.RegistroF510New();
    f.RegistroF525New();
    f.RegistroF550New();
    f.RegistroF560New();
    f.RegistroF600New();
    f.RegistroF700New();
    f.RegistroF800New();

    auto &i = sped.Bloco_I();
    i.RegistroI001New().fIND_MOV = imComDados;
    i.RegistroI010New().fCNPJ = "11222333000181";
    i.RegistroI100New();
    i.RegistroI199New();
    i.RegistroI200New();
    i.RegistroI299New();
    i.RegistroI300New();
    i.RegistroI399New();

    auto &m = sped.Bloco_M();
    m.RegistroM001New().fIND_MOV = imComDados;
    m.RegistroM100New();
    m.RegistroM105New();
    m.RegistroM110New();
    m.RegistroM115New();
    m.RegistroM200New();
    m.RegistroM205New();
    m.RegistroM210New();
    m.RegistroM211New();
    m.RegistroM215New();
    m.RegistroM220New();
    m.RegistroM225New();
    m.RegistroM230New();
    m.RegistroM300New();
    // Gives the payroll register a total other than zero, unlike most registers here, which keep
    // their defaults.
    m.RegistroM350New().fVL_TOT_FOL = Currency(1000);
    m.RegistroM400New();
    m.RegistroM410New();
    m.RegistroM500New();
    m.RegistroM505New();
    m.RegistroM510New();
    m.RegistroM515New();
    m.RegistroM600New();
    m.RegistroM605New();
    m.RegistroM610New();
    m.RegistroM611New();
    m.RegistroM615New();
    m.RegistroM620New();
    m.RegistroM625New();
    m.RegistroM630New();
    m.RegistroM700New();
    m.RegistroM800New();
    m.RegistroM810New();

    auto &p = sped.Bloco_P();
    p.RegistroP001New().fIND_MOV = imComDados;
    p.RegistroP010New().fCNPJ = "11222333000181";
    p.RegistroP100New();
    p.RegistroP110New();
    p.RegistroP199New();
    p.RegistroP200New();
    p.RegistroP210New();

    auto &b1 = sped.Bloco_1();
    b1.Registro1001New().fIND_MOV = imComDados;
    b1.Registro1010New();
    b1.Registro1011New();
    b1.Registro1020New();
    b1.Registro1050New();
    b1.Registro1100New();
    // The CST of this record is what calls for the 1102 created next; 1501 and 1502 below are the
    // same pair for COFINS.
    b1.Registro1101New().fCST_PIS = 53;
    b1.Registro1102New();
    b1.Registro1200New();
    b1.Registro1210New();
    b1.Registro1220New();
    b1.Registro1300New();
    b1.Registro1500New();
    b1.Registro1501New().fCST_COFINS = 53;
    b1.Registro1502New();
    b1.Registro1600New();
    b1.Registro1610New();
    b1.Registro1620New();
    b1.Registro1700New();
    b1.Registro1800New();
    b1.Registro1809New();
    b1.Registro1900New();

    sped.SaveFileTXT();
    // As in the other generator, a file that could not be read gives an empty text for the caller
    // to check.
    return LoadFileToString((pasta / "EPC.txt").string()).value_or("");
}

// The register kinds of the EFD-Contribuições file that the writer writes (C800-C830 and F509, F519 and F569
// are held but never written).
const std::set<std::string> kRegistrosEPC = {
    "0000", "0001", "0035", "0100", "0110", "0111", "0120", "0140", "0145", "0150", "0190", "0200", "0205", "0206",
    "0208", "0400", "0450", "0500", "0600", "0900", "0990", "A001", "A010", "A100", "A110", "A111", "A120", "A170",
    "A990", "C001", "C010", "C100", "C110", "C111", "C120", "C170", "C175", "C180", "C181", "C185", "C188", "C190",
    "C191", "C195", "C198", "C199", "C380", "C381", "C385", "C395", "C396", "C400", "C405", "C481", "C485", "C489",
    "C490", "C491", "C495", "C499", "C500", "C501", "C505", "C509", "C600", "C601", "C605", "C609", "C860", "C870",
    "C880", "C890", "C990", "D001", "D010", "D100", "D101", "D105", "D111", "D200", "D201", "D205", "D209", "D300",
    "D309", "D350", "D359", "D500", "D501", "D505", "D509", "D600", "D601", "D605", "D609", "D990", "F001", "F010",
    "F100", "F111", "F120", "F129", "F130", "F139", "F150", "F200", "F205", "F210", "F211", "F500", "F510", "F525",
    "F550", "F560", "F600", "F700", "F800", "F990", "I001", "I010", "I100", "I199", "I200", "I299", "I300", "I399",
    "I990", "M001", "M100", "M105", "M110", "M115", "M200", "M205", "M210", "M211", "M215", "M220", "M225", "M230",
    "M300", "M350", "M400", "M410", "M500", "M505", "M510", "M515", "M600", "M605", "M610", "M611", "M615", "M620",
    "M625", "M630", "M700", "M800", "M810", "M990", "P001", "P010", "P100", "P110", "P199", "P200", "P210", "P990",
    "1001", "1010", "1011", "1020", "1050", "1100", "1101", "1102", "1200", "1210", "1220", "1300", "1500", "1501",
    "1502", "1600", "1610", "1620", "1700", "1800", "1809", "1900", "1990", "9001", "9900", "9990", "9999"};

// One file is enough here, as a single taxpayer brings in all the kinds of the list. The same
// bytes therefore serve the structure, the decimals, the list of kinds and the removal of fields.
TEST(ZOVaSPEDVerificador, EveryEFDContribuicoesRegisterAtTheCurrentLayoutPassesTheChecker)
{
    const auto pasta = pastaDoTeste();
    const std::string bytes = epcComTodosOsRegistros(pasta);
    // Stops the test before the helpers that need a first line.
    ASSERT_FALSE(bytes.empty());
    semFaltas(bytes, ZOVaEPC::GuiaEFDContribuicoes());
    decimaisDoGuia(bytes, ZOVaEPC::GuiaEFDContribuicoes());
    const auto escritos = codigosDe(bytes);
    for (const auto &r : kRegistrosEPC)
        EXPECT_TRUE(escritos.count(r)) << "registro " << r << " não foi escrito";
    campoRemovidoEApontado(bytes, ZOVaEPC::GuiaEFDContribuicoes());
    std::filesystem::remove_all(pasta);
}

// Fields after REG at the current layout "006" of the registers whose number fields carry rates and quantity
// bases (Guia Prático da EFD-Contribuições).
TEST(ZOVaSPEDVerificador, EFDContribuicoesFieldCountsAtTheCurrentLayout)
{
    // There is no layout column, unlike the table of the other file, because these rows all refer
    // to a single one.
    struct Caso
    {
        const char *registro;
        size_t campos;
    };
    const Caso casos[] = {{"0000", 13}, {"C175", 17}, {"C181", 10}, {"C185", 10}, {"C191", 11}, {"C195", 11},
                          {"C381", 9},  {"C385", 9},  {"M100", 14}, {"M500", 14}, {"1210", 10}, {"1610", 10}};
    const auto pasta = pastaDoTeste();
    // The file is generated once and its lines serve all the rows.
    const auto linhas = linhasDe(epcComTodosOsRegistros(pasta));
    for (const auto &c : casos)
    {
        SCOPED_TRACE(c.registro);
        const std::string l = linhaDe(linhas, c.registro);
        ASSERT_FALSE(l.empty());
        EXPECT_EQ(camposDe(l), c.campos) << l;
    }
    // Confirms the version itself, without which the counts above could belong to another layout.
    // The 10 characters include the bar after the code.
    EXPECT_EQ(linhas.front().substr(0, 10), "|0000|006|");
    std::filesystem::remove_all(pasta);
}

// C175 rates keep four decimals and quantity bases three.
TEST(ZOVaSPEDVerificador, EFDContribuicoesRatesAndQuantityBasesKeepTheirDecimals)
{
    const auto pasta = pastaDoTeste();
    // The temporary file text is gone once the lines are split, but the lines are copies of their
    // own, so the loop can walk them.
    for (const auto &l : linhasDe(epcComTodosOsRegistros(pasta)))
        if (l.rfind("|C175|", 0) == 0)
        {
            std::vector<std::string> f;
            // Without its opening bar the line splits with the register's code at f[0], so f[n] is
            // the nth field after it. The closing bar adds no empty entry at the end, as getline
            // finds nothing after it.
            std::stringstream ss(l.substr(1));
            for (std::string c; std::getline(ss, c, '|');)
                f.push_back(c);
            // Guards the fixed positions read below; with fewer parts they would be outside the
            // vector.
            ASSERT_GE(f.size(), 9u);
            EXPECT_EQ(f[6], "1,6500");   // ALIQ_PIS
            EXPECT_EQ(f[7], "1234,567"); // QUANT_BC_PIS
        }
    std::filesystem::remove_all(pasta);
}

} // namespace
