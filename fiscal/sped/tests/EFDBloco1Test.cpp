// EFDBloco1Test.cpp - block 1 of the EFD ICMS/IPI file: fuel, mills, electricity, other assessments and GIAF
// registers, read back from the written file and checked against the Guia Prático field tables.
#include <algorithm>
#include <functional>
#include <map>

#include "EFDICMSIPIFixture.h"

using namespace efd_icms;
using namespace EFDICMSIPITeste;

namespace
{

// Fills the registers of block 1 in memory, has the fixture write the file, and compares the lines
// read back with literal expected text. Most tests follow one path: inicia opens a file and marks
// the block as having data, the registers are created, and gera writes the block and returns the
// lines. Counters vanish when the file is saved, so tests that need them copy them through the
// Escrito callback, which runs between writing and saving. A child register attaches to the last
// parent created, so the order of the New calls decides the shape of the tree. The tests of
// missing parents and of clearing work on a TBloco_1 of their own, with no file.
class EFDBloco1Test : public EFDICMSIPIFixture
{
protected:
    // Table-driven tests call this at the start of each pass and then inicia again, so that
    // registers, counts and messages of one case do not reach the next. The block reference has to
    // be taken anew from inicia after it.
    void novo() { Novo(); }

    // A January file of a taxpayer of the given state, block 1 with data.
    TBloco_1 &inicia(const std::string &uf, TZOVaCodVer versao, int ano = 2020)
    {
        // The last argument is the month. State, layout and year matter to the callers: the GIAF
        // registers depend on the state and the layout, and the tail of 1391 on the layout.
        Inicia(uf, versao, ano, 1);
        auto &b1 = Sped->Bloco_1();
        // Without this flag the block writes only 1001 and 1990, whatever registers it holds, so
        // every expectation about a list depends on it.
        b1.Registro1001New().fIND_MOV = imComDados;
        return b1;
    }

    // Writes the file; Escrito runs once block 1 is written, before SaveFileTXT drops the registers and counts.
    std::vector<std::string> gera(const std::function<void()> &Escrito = {}, bool Confere = true)
    {
        // Only the block 1 writer is handed over; the fixture does the rest. Passing false for
        // Confere is for tests that write values the layout's checker refuses, such as the form
        // numbers with letters.
        return Gera([this] { Sped->WriteBloco_1(); }, Escrito, Confere);
    }

    // Codes of the block 1 lines, in file order.
    static std::vector<std::string> codigosBloco1(const std::vector<std::string> &l) { return CodigosDoBloco(l, '1'); }

    // The block's named counters of the kinds these tests fill.
    static std::map<std::string, int> lerContadores(const TBloco_1 &b)
    {
        // The counts are copied as plain numbers, so the map stays valid after saving has reset
        // the block. The tests look codes up with operator[], which yields 0 for an absent code: a
        // kind that is expected in the file but not listed here would fail as 0 against its real
        // count. 1001 and 1990 have no entry.
        return {
            {"1010", b.Registro1010Count()}, {"1100", b.Registro1100Count()}, {"1105", b.Registro1105Count()},
            {"1110", b.Registro1110Count()}, {"1200", b.Registro1200Count()}, {"1210", b.Registro1210Count()},
            {"1250", b.Registro1250Count()}, {"1255", b.Registro1255Count()}, {"1400", b.Registro1400Count()},
            {"1600", b.Registro1600Count()}, {"1700", b.Registro1700Count()}, {"1710", b.Registro1710Count()},
            {"1800", b.Registro1800Count()}, {"1300", b.Registro1300Count()}, {"1310", b.Registro1310Count()},
            {"1320", b.Registro1320Count()}, {"1350", b.Registro1350Count()}, {"1360", b.Registro1360Count()},
            {"1370", b.Registro1370Count()}, {"1390", b.Registro1390Count()}, {"1391", b.Registro1391Count()},
            {"1500", b.Registro1500Count()}, {"1510", b.Registro1510Count()}, {"1900", b.Registro1900Count()},
            {"1910", b.Registro1910Count()}, {"1920", b.Registro1920Count()}, {"1921", b.Registro1921Count()},
            {"1922", b.Registro1922Count()}, {"1923", b.Registro1923Count()}, {"1925", b.Registro1925Count()},
            {"1926", b.Registro1926Count()}, {"1960", b.Registro1960Count()}, {"1970", b.Registro1970Count()},
            {"1975", b.Registro1975Count()}, {"1980", b.Registro1980Count()},
        };
    }

    // Fills one of every register of these groups, some twice, with distinct values.
    void preencheTudo(TBloco_1 &b)
    {
        // The order of creation builds the tree. T1 goes under GAS because DIESEL does not exist
        // yet, while T2 and both nozzles go under DIESEL; the file then reads 1300, 1310, 1300,
        // 1310, 1320, 1320. Moving a parent's creation moves its children and breaks the expected
        // order.
        auto &gas = b.Registro1300New();
        gas.fCOD_ITEM = "GAS";
        gas.fDT_FECH = EncodeDate(2020, 1, 31);
        gas.fESTQ_ABERT = 1000.5;
        gas.fVOL_ENTR = 200;
        b.Registro1310New().fNUM_TANQUE = "T1";
        auto &diesel = b.Registro1300New();
        diesel.fCOD_ITEM = "DIESEL";
        auto &t2 = b.Registro1310New(); // under DIESEL, the last 1300
        t2.fNUM_TANQUE = "T2";
        t2.fFECH_FISICO = 1.25;
        auto &bico = b.Registro1320New();
        bico.fNUM_BICO = "B1";
        bico.fNR_INTERV = "7";
        bico.fMOT_INTERV = "LACRE";
        bico.fNOM_INTERV = "JOSE";
        bico.fCNPJ_INTERV = "11222333000181";
        bico.fCPF_INTERV = "11144477735";
        // The readings agree with one another: 12345.678 closing less 12000 opening less 20
        // measured leaves the 325.678 sold. The value above one thousand also shows that the line
        // carries a decimal comma and no thousands separator.
        bico.fVAL_FECHA = 12345.678;
        bico.fVAL_ABERT = 12000;
        bico.fVOL_AFERI = 20;
        bico.fVOL_VENDAS = 325.678;
        b.Registro1320New().fNUM_BICO = "B2";

        auto &bomba = b.Registro1350New();
        bomba.fSERIE = "S1";
        bomba.fFABRICANTE = "FAB";
        bomba.fMODELO = "M1";
        bomba.fTIPO_MEDICAO = medDigital;
        b.Registro1360New().fNUM_LACRE = "L1";
        // It hangs under the same 1350 as the seals, in a list of its own, which is why creating
        // it between them does not split the 1360 lines.
        auto &b1370 = b.Registro1370New(); // created between the two seals, written after both
        b1370.fNUM_BICO = "B1";
        b1370.fCOD_ITEM = "GAS";
        b1370.fNUM_TANQUE = "T1";
        auto &lacre = b.Registro1360New();
        lacre.fNUM_LACRE = "L2";
        lacre.fDT_APLICACAO = EncodeDate(2020, 1, 5);

        b.Registro1390New().fCOD_PROD = "P1";
        auto &dia = b.Registro1391New();
        dia.fDT_REGISTRO = EncodeDate(2020, 1, 2);
        // The raw form of Currency counts ten-thousandths, so 105000 is 10.5 and is written
        // "10,50". The same scale turns 6500 into "0,65" in the 1510 and 15000 into "1,50" in the
        // 1920.
        dia.fQTD_MOID = Currency::fromRaw(105000);
        dia.fPROD_ALC_MEL = Currency(4);
        dia.fOBS = "OK";
        dia.fCOD_ITEM = "ETANOL";
        dia.fTP_RESIDUO = 2;
        dia.fQTD_RESIDUO = 3.25;

        auto &nota = b.Registro1500New();
        nota.fIND_OPER = "0";
        nota.fIND_EMIT = "1";
        nota.fCOD_PART = "F1";
        nota.fCOD_MOD = "06";
        nota.fSER = "1";
        nota.fCOD_CONS = ccRural;
        nota.fNUM_DOC = "123";
        nota.fDT_DOC = EncodeDate(2020, 1, 10);
        nota.fVL_DOC = Currency(100);
        nota.fVL_DESC = Currency(5);
        nota.fTP_LIGACAO = tlTrifasico;
        nota.fCOD_GRUPO_TENSAO = gtA1;
        auto &item = b.Registro1510New();
        item.fNUM_ITEM = "1";
        item.fCOD_ITEM = "KWH";
        item.fCOD_CLASS = "0101";
        item.fQTD = 150.5;
        item.fUNID = "KWH";
        item.fVL_ITEM = Currency(100);
        // Two digits on purpose: the line must show "090", filled with a zero to three characters.
        item.fCST_ICMS = "90";
        item.fCFOP = "5258";
        item.fVL_BC_ICMS = Currency(100);
        item.fALIQ_ICMS = Currency(18);
        item.fVL_ICMS = Currency(18);
        item.fIND_REC = trTerceiro;
        item.fCOD_PART = "P2";
        item.fVL_PIS = Currency::fromRaw(6500);
        item.fVL_COFINS = Currency(3);
        item.fCOD_CTA = "3.1";
        // Only the situation is set, so the line shows what the defaults produce: consumption
        // class "01", connection kind "1", an empty tension group, and amounts still written
        // "0,00" although the document is cancelled. It comes after the 1510 because an item
        // created later would belong to this one.
        auto &cancelada = b.Registro1500New();
        cancelada.fCOD_SIT = sdCancelado;

        auto &outra = b.Registro1900New();
        // Two characters, so that the cut to one is visible: "12" is written as "1".
        outra.fIND_APUR_ICMS = "12";
        outra.fDESCR_COMPL_OUT_APUR = "ZFM";
        auto &periodo = b.Registro1910New();
        periodo.fDT_INI = EncodeDate(2020, 1, 1);
        periodo.fDT_FIN = EncodeDate(2020, 1, 31);
        auto &apur = b.Registro1920New();
        apur.fVL_TOT_TRANSF_DEBITOS_OA = Currency(10);
        apur.fVL_ICMS_RECOLHER_OA = Currency(9);
        apur.fDEB_ESP_OA = Currency::fromRaw(15000);
        // Created out of file order: 1926 and 1925 before 1921, 1923 before 1922.
        auto &obr = b.Registro1926New();
        obr.fCOD_OR = "000";
        obr.fVL_OR = Currency(4);
        obr.fDT_VCTO = EncodeDate(2020, 2, 10);
        obr.fCOD_REC = "REC";
        obr.fMES_REF = "012020";
        auto &adic = b.Registro1925New();
        adic.fCOD_INF_ADIC = "INF";
        adic.fVL_INF_ADIC = Currency(3);
        adic.fDESCR_COMPL_AJ = "D";
        auto &aj = b.Registro1921New();
        aj.fCOD_AJ_APUR = "PE000001";
        aj.fDESCR_COMPL_AJ = "AJ";
        aj.fVL_AJ_APUR = Currency(2);
        auto &doc = b.Registro1923New();
        doc.fCOD_PART = "F1";
        doc.fCOD_MOD = "55";
        doc.fSER = "1";
        doc.fNUM_DOC = "99";
        doc.fCOD_ITEM = "GAS";
        doc.fVL_AJ_ITEM = Currency(1);
        auto &proc = b.Registro1922New();
        proc.fNUM_DA = "DA1";
        proc.fNUM_PROC = "P1";
        proc.fIND_PROC = "SEFAZ";
        proc.fPROC = "PR";
        proc.fTXT_COMPL = "T";
        // It must stay after the 1910 to 1926 above. Created earlier it would be the last 1900,
        // and a 1920 looked for under it would raise, since it has no 1910.
        b.Registro1900New(); // an empty one: one-character indicator written "0"

        auto &g1 = b.Registro1960New();
        g1.fIND_AP = "1";
        // The first and the last amounts are set and the nine between stay zero, so a shifted or
        // missing column changes the text of the line. The 1980 below relies on the same idea with
        // its twelfth amount alone.
        g1.fG1_01 = Currency(1);
        g1.fG1_11 = Currency(11);
        auto &g3 = b.Registro1970New();
        g3.fIND_AP = "2";
        // Three neighbouring amounts with different values fix the place of the total: the line
        // has to read 7,00 then 99,00 then 8,00.
        g3.fG3_07 = Currency(7);
        g3.fG3_T = Currency(99);
        g3.fG3_08 = Currency(8);
        auto &aliq = b.Registro1975New();
        aliq.fALIQ_IMP_BASE = Currency(4);
        aliq.fG3_10 = Currency(10);
        aliq.fG3_11 = Currency(11);
        aliq.fG3_12 = Currency(12);
        auto &g4 = b.Registro1980New();
        g4.fIND_AP = "3";
        g4.fG4_12 = Currency(12);
    }
};

// Lines of block 1 in file order: children right after their parent, 1360 before 1370, 1921 with its 1922 and
// 1923 before 1925 and 1926, the GIAF registers last; every kind counted in 9900, the block in 1990.
TEST_F(EFDBloco1Test, WholeTreeIsWrittenInOrderAndCounted)
{
    // Pernambuco and this layout are both needed: another state would drop 1960 to 1980 from the
    // file, and an older layout would shorten the 1391 line.
    auto &b = inicia("PE", vlVersao113);
    preencheTudo(b);
    std::map<std::string, int> contados;
    // The counters are read inside the callback because the registers and their counts are gone by
    // the time gera returns.
    auto l = gera([&] { contados = lerContadores(b); });
    const std::vector<std::string> esperado = {"1001", "1300", "1310", "1300", "1310", "1320", "1320", "1350",
                                               "1360", "1360", "1370", "1390", "1391", "1500", "1510", "1500",
                                               "1900", "1910", "1920", "1921", "1922", "1923", "1925", "1926",
                                               "1900", "1960", "1970", "1975", "1980", "1990"};
    EXPECT_EQ(codigosBloco1(l), esperado);
    // The closing register counts every line of the block, including the opening one and itself,
    // so its number equals the length of the expected list, here 30.
    EXPECT_NE(std::find(l.begin(), l.end(), "|1990|" + std::to_string(esperado.size()) + "|"), l.end());

    // The expected totals are derived from the list above, so a new register needs to be added in
    // one place only. 1300, 1320, 1360, 1500 and 1900 come out as 2, the others as 1.
    std::map<std::string, int> porCodigo;
    for (const auto &c : esperado)
        ++porCodigo[c];
    for (const auto &[codigo, n] : porCodigo)
    {
        SCOPED_TRACE(codigo);
        EXPECT_EQ(std::count(l.begin(), l.end(), "|9900|" + codigo + "|" + std::to_string(n) + "|"), 1);
        // The opening and closing registers appear in 9900 but have no entry in the counter map,
        // where looking them up would give 0 instead of 1.
        if (codigo != "1001" && codigo != "1990")
        {
            EXPECT_EQ(contados[codigo], n);
        }
    }
    // The message is evaluated only when the expectation fails, that is, when the list has an
    // element, so front() is not reached on an empty list.
    EXPECT_TRUE(Erros.empty()) << Erros.front();
}

// The exact text of each kind: formatter words, code texts, widths and empty fields.
TEST_F(EFDBloco1Test, LinesCarryTheLayoutFormats)
{
    preencheTudo(inicia("PE", vlVersao113));
    auto l = gera();
    // Each text ends with its separator, so repeating it yields whole adjacent fields. In the GAS
    // line the two volumes that are set plus six repeated zeros make the eight volumes; DIESEL,
    // with none set, has all eight repeated.
    const std::string z2 = "0,00|", z3 = "0,000|";
    struct Caso
    {
        const char *nome;
        std::string linha;
    };
    // Each text is a complete line including both outer separators, so an extra, missing or moved
    // field fails as surely as a wrong format. Values differ between registers of a kind, which
    // lets each text match exactly one line.
    const Caso casos[] = {
        {"1300 volumes fixed 3, closing date", "|1300|GAS|31012020|1000,500|200,000|" + Repete(z3, 6)},
        {"1300 without closing date", "|1300|DIESEL||" + Repete(z3, 8)},
        {"1310 tank", "|1310|T2|" + Repete(z3, 7) + "1,250|"},
        {"1320 nozzle readings",
         "|1320|B1|7|LACRE|JOSE|11222333000181|11144477735|12345,678|12000,000|20,000|325,678|"},
        {"1350 digital measuring", "|1350|S1|FAB|M1|1|"},
        {"1360 without date", "|1360|L1||"},
        {"1360 with date", "|1360|L2|05012020|"},
        {"1370", "|1370|B1|GAS|T1|"},
        {"1391 under 014", "|1391|02012020|10,50|" + Repete(z2, 12) + "4,00|OK|ETANOL|2|3,25|"},
        {"1500 rural, three-phase, group A1",
         "|1500|0|1|F1|06|00|1||07|123|10012020||100,00|5,00|" + Repete(z2, 8) + "|0,00|0,00|3|01|"},
        {"1500 cancelled, no connection kind, no group", "|1500|||||02|||01||||" + Repete(z2, 10) + "|0,00|0,00|1||"},
        {"1510 item", "|1510|1|KWH|0101|150,500|KWH|100,00|0,00|090|5258|100,00|18,00|18,00|" + Repete(z2, 3) +
                          "1|P2|0,65|3,00|3.1|"},
        {"1900 indicator cut to one character", "|1900|1|ZFM|"},
        {"1900 empty indicator", "|1900|0||"},
        {"1910", "|1910|01012020|31012020|"},
        {"1920", "|1920|10,00|" + Repete(z2, 8) + "9,00|0,00|1,50|"},
        {"1921", "|1921|PE000001|AJ|2,00|"},
        {"1922 process origin as text", "|1922|DA1|P1|SEFAZ|PR|T|"},
        {"1923 without date", "|1923|F1|55|1||99||GAS|1,00||"},
        {"1925", "|1925|INF|3,00|D|"},
        {"1926", "|1926|000|4,00|10022020|REC|||||012020|"},
        {"1960 lines 01 to 11", "|1960|1|1,00|" + Repete(z2, 9) + "11,00|"},
        {"1970 total between 07 and 08", "|1970|2|" + Repete(z2, 6) + "7,00|99,00|8,00|0,00|"},
        {"1975", "|1975|4,00|10,00|11,00|12,00|"},
        {"1980 lines 01 to 12", "|1980|3|" + Repete(z2, 11) + "12,00|"},
    };
    for (const auto &c : casos)
    {
        SCOPED_TRACE(c.nome);
        EXPECT_EQ(std::count(l.begin(), l.end(), c.linha), 1) << c.linha;
    }
}

// 1391 gained COD_ITEM, TP_RESIDUO and QTD_RESIDUO with layout "014"; a zero residue kind is an empty field.
TEST_F(EFDBloco1Test, MillProductionFollowsTheLayoutVersion)
{
    // fim is the expected end of the 1391 line, from the separator before OBS onward. The 014
    // fields are filled in every pass, so the oldest layout shows that they are left out even when
    // they hold values.
    struct Caso
    {
        TZOVaCodVer versao;
        int residuo;
        std::string fim;
    };
    const Caso casos[] = {
        {vlVersao112, 2, "|OBS|"},
        {vlVersao113, 0, "|OBS|CANA||1,50|"},
        {vlVersao113, 2, "|OBS|CANA|2|1,50|"},
        {vlVersao119, 3, "|OBS|CANA|3|1,50|"},
    };
    for (const auto &c : casos)
    {
        SCOPED_TRACE(CodVerToStr(c.versao) + " residue " + std::to_string(c.residuo));
        novo();
        auto &b = inicia("SP", c.versao);
        b.Registro1390New().fCOD_PROD = "P";
        auto &d = b.Registro1391New();
        d.fOBS = "OBS";
        d.fCOD_ITEM = "CANA";
        d.fTP_RESIDUO = c.residuo;
        d.fQTD_RESIDUO = 1.5;
        auto l = gera();
        // The repeated amounts already end in a separator, so the first character of fim is
        // dropped to avoid doubling it. With residue 0, "|OBS|CANA||1,50|" becomes
        // "OBS|CANA||1,50|" after the fourteen zero amounts; the empty field before those amounts
        // is the unset date.
        EXPECT_EQ(std::count(l.begin(), l.end(), "|1391||" + Repete("0,00|", 14) + c.fim.substr(1)), 1);
    }
}

// 1960, 1970 with 1975, and 1980 belong to Pernambuco from layout "013" on; elsewhere they leave no line and no
// count, while the rest of the block is written.
TEST_F(EFDBloco1Test, GiafRegistersOnlyForPernambuco)
{
    struct Caso
    {
        const char *uf;
        TZOVaCodVer versao;
        int ano;
        bool escreve;
    };
    // The table holds both sides of the layout boundary, vlVersao111 without the registers and
    // vlVersao112 with them. The lower-case "pe" row fixes that the state is compared with its
    // case.
    const Caso casos[] = {
        {"PE", vlVersao112, 2019, true},  {"PE", vlVersao119, 2026, true},  {"PE", vlVersao111, 2018, false},
        {"pe", vlVersao113, 2020, false}, {"SP", vlVersao113, 2020, false},
    };
    for (const auto &c : casos)
    {
        SCOPED_TRACE(std::string(c.uf) + " " + CodVerToStr(c.versao));
        novo();
        auto &b = inicia(c.uf, c.versao, c.ano);
        // A register outside the GIAF group, present in every case, which proves that leaving the
        // group out does not stop the rest of the block.
        b.Registro1900New().fIND_APUR_ICMS = "3";
        b.Registro1960New().fIND_AP = "1";
        b.Registro1970New().fIND_AP = "1";
        // It takes its parent from the 1970 just created and would raise if it came first.
        b.Registro1975New();
        b.Registro1980New().fIND_AP = "1";
        std::map<std::string, int> contados;
        auto l = gera([&] { contados = lerContadores(b); });
        const int n = c.escreve ? 1 : 0;
        for (std::string codigo : {"1960", "1970", "1975", "1980"})
        {
            SCOPED_TRACE(codigo);
            EXPECT_EQ(std::count_if(l.begin(), l.end(), [&](const std::string &s) { return CodigoDe(s) == codigo; }),
                      n);
            EXPECT_EQ(std::count(l.begin(), l.end(), "|9900|" + codigo + "|1|"), n);
        }
        // The registers were created in every case, so zeros here show that the counters follow
        // what is written and not what is created.
        EXPECT_EQ(contados["1960"] + contados["1970"] + contados["1975"] + contados["1980"], 4 * n);
        EXPECT_EQ(contados["1900"], 1);
        // Three lines are always there: 1001, 1900 and 1990. With the four GIAF lines the block
        // closes at 7, without them at 3.
        EXPECT_NE(std::find(l.begin(), l.end(), "|1990|" + std::to_string(3 + 4 * n) + "|"), l.end());
    }
}

// A block left without data writes none of its lists, however full.
TEST_F(EFDBloco1Test, BlockWithoutDataWritesNoList)
{
    auto &b = inicia("PE", vlVersao113);
    preencheTudo(b);
    // The flag is changed after the registers exist, so it is its value at writing time that
    // decides, not the one in force when they were created.
    b.Registro1001().fIND_MOV = imSemDados;
    std::map<std::string, int> contados;
    auto l = gera([&] { contados = lerContadores(b); });
    EXPECT_EQ(codigosBloco1(l), (std::vector<std::string>{"1001", "1990"}));
    EXPECT_NE(std::find(l.begin(), l.end(), "|1990|2|"), l.end());
    for (const auto &[codigo, n] : contados)
        EXPECT_EQ(n, 0) << codigo;
}

// A child created without its parent: the layout's text where the parent is checked, the list's index error
// where the creation reaches through an unchecked ancestor. Nothing is created when it raises.
TEST_F(EFDBloco1Test, ParentlessRegistersRaise)
{
    // prepara builds the ancestors that do exist and cria makes the call that must raise. The pair
    // lets one call give two results: 1110 with no 1100 ends in the index error, while under a
    // 1100 that has no 1105 it gives the layout's text.
    struct Caso
    {
        const char *nome;
        std::function<void(TBloco_1 &)> prepara;
        std::function<void(TBloco_1 &)> cria;
        const char *mensagem; // nullptr: the list's index error
    };
    const Caso casos[] = {
        {"1105 without 1100",
         {},
         [](TBloco_1 &b) { b.Registro1105New(); },
         "O registro 1105 deve ser filho do registro 1100, e não existe nenhum 1100 pai!"},
        {"1110 without 1100", {}, [](TBloco_1 &b) { b.Registro1110New(); }, nullptr},
        {"1110 under a 1100 without 1105", [](TBloco_1 &b) { b.Registro1100New(); },
         [](TBloco_1 &b) { b.Registro1110New(); },
         "O registro 1110 deve ser filho do registro 1105, e não existe nenhum 1105 pai!"},
        {"1210 without 1200",
         {},
         [](TBloco_1 &b) { b.Registro1210New(); },
         "O registro 1210 deve ser filho do registro 1200, e não existe nenhum 1200 pai!"},
        {"1255 without 1250",
         {},
         [](TBloco_1 &b) { b.Registro1255New(); },
         "O registro 1255 deve ser filho do registro 1250, e não existe nenhum 1250 pai!"},
        {"1710 without 1700",
         {},
         [](TBloco_1 &b) { b.Registro1710New(); },
         "O registro 1710 deve ser filho do registro 1700, e não existe nenhum 1700 pai!"},
        {"1310 without 1300",
         {},
         [](TBloco_1 &b) { b.Registro1310New(); },
         "O registro 1310 deve ser filho do registro 1300, e não existe nenhum 1300 pai!"},
        {"1320 without 1300", {}, [](TBloco_1 &b) { b.Registro1320New(); }, nullptr},
        {"1320 under a 1300 without 1310", [](TBloco_1 &b) { b.Registro1300New(); },
         [](TBloco_1 &b) { b.Registro1320New(); },
         "O registro 1320 deve ser filho do registro 1310, e não existe nenhum 1310 pai!"},
        {"1360 without 1350",
         {},
         [](TBloco_1 &b) { b.Registro1360New(); },
         "O registro 1360 deve ser filho do registro 1350, e não existe nenhum 1350 pai!"},
        {"1370 without 1350",
         {},
         [](TBloco_1 &b) { b.Registro1370New(); },
         "O registro 1370 deve ser filho do registro 1350, e não existe nenhum 1350 pai!"},
        {"1391 without 1390",
         {},
         [](TBloco_1 &b) { b.Registro1391New(); },
         "O registro 1391 deve ser filho do registro 1390, e não existe nenhum 1390 pai!"},
        {"1510 without 1500",
         {},
         [](TBloco_1 &b) { b.Registro1510New(); },
         "O registro 1510 deve ser filho do registro 1500, e não existe nenhum 1500 pai!"},
        {"1910 without 1900",
         {},
         [](TBloco_1 &b) { b.Registro1910New(); },
         "O registro 1910 deve ser filho do registro 1900, e não existe nenhum 1900 pai!"},
        {"1920 without 1900", {}, [](TBloco_1 &b) { b.Registro1920New(); }, nullptr},
        {"1920 under a 1900 without 1910", [](TBloco_1 &b) { b.Registro1900New(); },
         [](TBloco_1 &b) { b.Registro1920New(); }, nullptr},
        {"1921 without 1900", {}, [](TBloco_1 &b) { b.Registro1921New(); }, nullptr},
        {"1925 under a 1910 without 1920",
         [](TBloco_1 &b) {
             // Two levels are prepared so that the failure comes from the missing 1920 and not
             // from an ancestor above it.
             b.Registro1900New();
             b.Registro1910New();
         },
         [](TBloco_1 &b) { b.Registro1925New(); }, nullptr},
        {"1922 under a 1920 without 1921",
         [](TBloco_1 &b) {
             b.Registro1900New();
             b.Registro1910New();
             b.Registro1920New();
         },
         [](TBloco_1 &b) { b.Registro1922New(); }, nullptr},
        {"1975 without 1970",
         {},
         [](TBloco_1 &b) { b.Registro1975New(); },
         "O registro 1975 deve ser filho do registro 1970, e não existe nenhum 1970 pai!"},
    };
    for (const auto &c : casos)
    {
        SCOPED_TRACE(c.nome);
        // A new block for each case, because a parent left by one case would let the next creation
        // succeed.
        TBloco_1 b;
        // Cases without ancestors leave prepara empty, and calling an empty std::function throws
        // std::bad_function_call.
        if (c.prepara)
            c.prepara(b);
        ConfereSemPai([&] { c.cria(b); }, c.mensagem);
    }
}

// The answers, export, credit-control and restitution registers with the card totals: in file order, each
// child right after its parent, each kind counted, each line with its layout's formats and code texts.
TEST_F(EFDBloco1Test, ExportCreditAndRestitutionRegisters)
{
    const std::string chave = "35200111222333000181550010000001231000001230";
    auto &b = inicia("SP", vlVersao113);
    auto &r1010 = b.Registro1010New();
    // The loop and the chained assignment below it set all thirteen indicators. The four "S"
    // values must come out at positions 1, 2, 7 and 13 of the line, which tells the columns apart
    // although the values are only two.
    for (auto *r : {&r1010.fIND_COMB, &r1010.fIND_USINA, &r1010.fIND_VA, &r1010.fIND_EE, &r1010.fIND_FORM,
                    &r1010.fIND_AER, &r1010.fIND_GIAF1, &r1010.fIND_GIAF3, &r1010.fIND_GIAF4})
        *r = "N";
    r1010.fIND_EXP = r1010.fIND_CCRF = r1010.fIND_CART = r1010.fIND_REST_RESSARC_COMPL_ICMS = "S";
    // Created out of file order: the restitution and the credit before the export.
    auto &r1250 = b.Registro1250New();
    // The amounts 1, 2 and 3 are distinct so that a swap shows. The line puts zeros in the two
    // columns not set here: 1,00, 2,00, 0,00, 3,00, 0,00. The 1255 below follows the same pattern.
    r1250.fVL_CREDITO_ICMS_OP = Currency(1);
    r1250.fVL_ICMS_ST_REST = Currency(2);
    r1250.fVL_ICMS_ST_COMPL = Currency(3);
    auto &r1255 = b.Registro1255New();
    r1255.fCOD_MOT_REST_COMPL = "SP100";
    r1255.fVL_CREDITO_ICMS_OP_MOT = Currency(1);
    r1255.fVL_ICMS_ST_REST_MOT = Currency(2);
    r1255.fVL_ICMS_ST_COMPL_MOT = Currency(3);
    auto &r1200 = b.Registro1200New();
    r1200.fCOD_AJ_APUR = "SP000001";
    // The balance closes: 100 of credit less 30 used leaves 70. The two amounts between are not
    // set and appear as "0,00".
    r1200.fSLD_CRED = Currency(100);
    r1200.fCRED_UTIL = Currency(30);
    r1200.fSLD_CRED_FIM = Currency(70);
    auto &r1210 = b.Registro1210New();
    r1210.fTIPO_UTIL = "TU";
    r1210.fNR_DOC = "D1";
    r1210.fVL_CRED_UTIL = Currency(30);
    r1210.fCHV_DOCe = chave;
    auto &exp = b.Registro1100New();
    exp.fIND_DOC = docDeclaracaoUnicaExportacao;
    exp.fNRO_DE = "2012345678";
    exp.fDT_DE = EncodeDate(2020, 1, 5);
    exp.fNAT_EXP = exIndireta;
    exp.fNRO_RE = "201234567001";
    exp.fDT_RE = EncodeDate(2020, 1, 6);
    exp.fCHC_EMB = "CH1";
    exp.fDT_CHC = EncodeDate(2020, 1, 7);
    exp.fDT_AVB = EncodeDate(2020, 1, 8);
    exp.fTP_CHC = ceDSIC;
    exp.fPAIS = "249";
    auto &nota = b.Registro1105New();
    nota.fCOD_MOD = "55";
    nota.fSERIE = "1";
    nota.fNUM_DOC = "10";
    nota.fCHV_NFE = chave;
    nota.fCOD_ITEM = "IT";
    auto &rem = b.Registro1110New();
    rem.fCOD_PART = "F1";
    rem.fCOD_MOD = "55";
    rem.fSER = "2";
    rem.fNUM_DOC = "20";
    rem.fDT_DOC = EncodeDate(2020, 1, 3);
    rem.fCHV_NFE = chave;
    rem.fNR_MEMO = "15";
    rem.fQTD = 12.5;
    rem.fUNID = "KG";
    // It has to follow the 1105 and 1110, which would otherwise attach to it and change the
    // expected order of 1100, 1105, 1110, 1100.
    b.Registro1100New().fTP_CHC = ceComatBL; // no dates: empty fields
    auto &cartao = b.Registro1600New();
    cartao.fCOD_PART = "ADM";
    cartao.fTOT_CREDITO = Currency(100);
    cartao.fTOT_DEBITO = Currency(50);

    std::map<std::string, int> contados;
    // It starts at a value no line count can have, so the check below also fails if the callback
    // never runs.
    int qtdLin = -1;
    auto l = gera([&] {
        contados = lerContadores(b);
        qtdLin = b.QTD_LIN_1();
    });
    const std::vector<std::string> esperado = {"1001", "1010", "1100", "1105", "1110", "1100",
                                               "1200", "1210", "1250", "1255", "1600", "1990"};
    EXPECT_EQ(codigosBloco1(l), esperado);
    EXPECT_EQ(qtdLin, int(esperado.size()));
    EXPECT_NE(std::find(l.begin(), l.end(), "|1990|12|"), l.end());
    for (const auto &[codigo, n] : std::map<std::string, int>{{"1010", 1},
                                                              {"1100", 2},
                                                              {"1105", 1},
                                                              {"1110", 1},
                                                              {"1200", 1},
                                                              {"1210", 1},
                                                              {"1250", 1},
                                                              {"1255", 1},
                                                              {"1600", 1}})
    {
        EXPECT_EQ(contados[codigo], n) << codigo;
        EXPECT_EQ(std::count(l.begin(), l.end(), "|9900|" + codigo + "|" + std::to_string(n) + "|"), 1) << codigo;
    }
    // The plain literals are wrapped in std::string because a braced list in a range-for needs a
    // single element type, and the lines built with chave are already strings.
    for (const std::string &linha : {
             std::string("|1010|S|S|N|N|N|N|S|N|N|N|N|N|S|"),
             std::string("|1100|2|2012345678|05012020|1|201234567001|06012020|CH1|07012020|08012020|14|249|"),
             std::string("|1100|0|||0||||||16||"),
             "|1105|55|1|10|" + chave + "||IT|",
             "|1110|F1|55|2|20|03012020|" + chave + "|15|12,500|KG|",
             std::string("|1200|SP000001|100,00|0,00|0,00|30,00|70,00|"),
             "|1210|TU|D1|30,00|" + chave + "|",
             std::string("|1250|1,00|2,00|0,00|3,00|0,00|"),
             std::string("|1255|SP100|1,00|2,00|0,00|3,00|0,00|"),
             std::string("|1600|ADM|100,00|50,00|"),
         })
        EXPECT_EQ(std::count(l.begin(), l.end(), linha), 1) << linha;
}

// The codes of the bill of lading: the published table has no "05" and no "15".
TEST_F(EFDBloco1Test, BillOfLadingCodes)
{
    // The lines of 1100 come out in the order of creation, so the table serves both as input and,
    // by index, as expected result.
    const std::pair<TZOVaConhecEmbarque, const char *> casos[] = {
        {ceAWB, "01"},         {ceMAWB, "02"},       {ceHAWB, "03"},
        {ceCOMAT, "04"},       {ceRExpressas, "06"}, {ceEtiqREspressas, "07"},
        {ceHrExpressas, "08"}, {ceAV7, "09"},        {ceBL, "10"},
        {ceMBL, "11"},         {ceHBL, "12"},        {ceCTR, "13"},
        {ceDSIC, "14"},        {ceComatBL, "16"},    {ceRWB, "17"},
        {ceHRWB, "18"},        {ceTifDta, "19"},     {ceCP2, "20"},
        {ceNaoIATA, "91"},     {ceMNaoIATA, "92"},   {ceHNaoIATA, "93"},
        {ceCOutros, "99"},
    };
    auto &b = inicia("SP", vlVersao113);
    for (const auto &c : casos)
        b.Registro1100New().fTP_CHC = c.first;
    auto l = gera();
    std::vector<std::string> codigos;
    for (const auto &s : l)
        if (CodigoDe(s) == "1100")
            codigos.push_back(Split(s, '|').at(11));
    // This has to stop the test on a mismatch: with more lines than cases, the loop below would
    // read past the end of the table. The codes compared are taken from index 11 of the split
    // line, where index 0 is the empty text before the first separator and index 1 the register
    // code.
    ASSERT_EQ(codigos.size(), std::size(casos));
    for (size_t i = 0; i < codigos.size(); ++i)
        EXPECT_EQ(codigos[i], casos[i].second) << i;
}

// The form numbers of 1700 and 1710 are checked for digits (after trimming) and written filled with zeros to their
// width all the same; a failed check names the field in its message and stops nothing. 1800 writes its zero
// amounts as empty fields.
TEST_F(EFDBloco1Test, SecurityFormNumbersAreCheckedAndZeroFilled)
{
    auto &b = inicia("SP", vlVersao113);
    auto &bom = b.Registro1700New();
    bom.fCOD_DISP = cdaJogosSoltos;
    bom.fCOD_MOD = "1";
    bom.fSER = "1";
    bom.fNUM_DOC_INI = "123";
    bom.fNUM_DOC_FIN = " 45 ";
    // One character longer than the field: 59 ones followed by "23" make 61, and the line keeps
    // the first 60, ending in "2".
    bom.fNUM_AUT = std::string(59, '1') + "23";
    auto &ruim = b.Registro1700New();
    // The letter makes the check fail, and the authorization left empty fails as well. Both are
    // still written, as "00000000012A" and as 60 zeros.
    ruim.fNUM_DOC_INI = "12A";
    ruim.fNUM_DOC_FIN = "9";
    auto &canc = b.Registro1710New(); // under the last 1700
    canc.fNUM_DOC_INI = "X1";
    canc.fNUM_DOC_FIN = "2";
    b.Registro1800New();
    auto l = gera({}, false); // the layout's checker refuses the faulty numbers this test writes on purpose
    for (const std::string &linha : {
             "|1700|05|01|0001|000|000000000123|00000000 45|" + std::string(59, '1') + "2|",
             "|1700|00|00|0000|000|00000000012A|000000000009|" + std::string(60, '0') + "|",
             std::string("|1710|0000000000X1|000000000002|"),
             std::string("|1800||||||||||"),
         })
        EXPECT_EQ(std::count(l.begin(), l.end(), linha), 1) << linha;
    // All the registers are in place, which shows that the failed checks skipped no line, not even
    // those that come after them.
    EXPECT_EQ(codigosBloco1(l), (std::vector<std::string>{"1001", "1700", "1700", "1710", "1800", "1990"}));
    const std::vector<std::string> esperadas = {
        "(1-1700) Documento Fiscal: Numeração incorreta \"12A\" para Documento Inicial",
        "(1-1700) Documento Fiscal: Numeração incorreta \"\" para Número Autorização",
        "(1-1710) Documento Fiscal Cancelado: Numeração incorreta \"X1\" para Documento Inicial",
    };
    // The whole list is compared, so it also proves that the first 1700 gives no message, blanks
    // around its final number included, and that messages follow the order of registers and
    // fields.
    EXPECT_EQ(Erros, esperadas);
}

// Starting the block again drops the registers, the lines, QTD_LIN_1 and every count.
TEST_F(EFDBloco1Test, LimpaRegistrosStartsAgain)
{
    // The block is used alone, so the test sets the delimiter itself and calls the opening and
    // closing writers in file order.
    TBloco_1 b;
    b.SetDelimitador("|");
    b.Registro1001New().fIND_MOV = imComDados;
    b.Registro1010New();
    b.Registro1100New();
    b.Registro1105New();
    b.WriteRegistro1001();
    b.WriteRegistro1990();
    // Writing 1001 also writes the registers under it: 1001, 1010, 1100 and 1105 make 4, and the
    // closing line makes 5. These are assertions because the zeros checked after clearing would
    // mean nothing if the block had not been filled first.
    ASSERT_EQ(b.QTD_LIN_1(), 5);
    ASSERT_EQ(b.Registro1105Count(), 1);
    ASSERT_EQ(b.Conteudo().size(), 5u);
    b.LimpaRegistros();
    EXPECT_EQ(b.QTD_LIN_1(), 0);
    for (const auto &[codigo, n] : lerContadores(b))
        EXPECT_EQ(n, 0) << codigo;
    // Registro1001 can still be read after clearing: it has an empty 1100 list and is back to the
    // state without data, so a reused block must set the indicator again before its lists are
    // written.
    EXPECT_EQ(b.Registro1001().Registro1100.Count(), 0u);
    EXPECT_EQ(b.Registro1001().fIND_MOV, imSemDados);
    EXPECT_TRUE(b.Conteudo().empty());
}

} // namespace
