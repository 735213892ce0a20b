// EFDBlocoETest.cpp - block E of the EFD ICMS/IPI file: the assessment trees written in order and counted,
// the exact text of every register, the fields that follow the layout version and the period, and the
// creation of a register under a missing parent.
#include <algorithm>
#include <functional>
#include <map>

#include "EFDICMSIPIFixture.h"

using namespace efd_icms;
using namespace EFDICMSIPITeste;

namespace
{

// Every document register filled by documento carries this same key, so in an expected line its
// position alone shows where the layout puts the key, and its absence shows that the layout has no
// such field.
const std::string kChave = "35200111222333000181550010000001231000001230";

// A test takes the block from inicia, creates registers on it and calls gera, which writes the
// block and returns the lines of the resulting file. The static helpers then pick lines out of
// that result or fill registers with fixed values that the expected texts repeat.
class EFDBlocoETest : public EFDICMSIPIFixture
{
protected:
    // A one-month file of a São Paulo taxpayer, block E with data.
    TBloco_E &inicia(TZOVaCodVer versao, int ano, int mes)
    {
        Inicia("SP", versao, ano, mes);
        auto &e = Sped->Bloco_E();
        // This indicator decides whether anything under E001 is written: with imSemDados even
        // filled lists are skipped. Every test that expects registers in the file depends on it.
        e.RegistroE001New().fIND_MOV = imComDados;
        return e;
    }
    std::vector<std::string> gera(const std::function<void()> &Escrito = {}, bool Confere = true)
    {
        // Escrito is handed on to Gera, and the tests read the block's counters inside it rather
        // than after gera has returned. Confere is passed as false where a test changes lines
        // through events and for layouts before vlVersao112.
        return Gera([this] { Sped->WriteBloco_E(); }, Escrito, Confere);
    }
    // The codes come back in file order with repeats kept, so one comparison checks sequence,
    // presence and absence together. A line such as |9900|E100|1| is not among them, since its own
    // code is 9900.
    static std::vector<std::string> codigosBlocoE(const std::vector<std::string> &l) { return CodigosDoBloco(l, 'E'); }
    // The lines of one register kind.
    static std::vector<std::string> linhasDoRegistro(const std::vector<std::string> &l, const std::string &codigo)
    {
        // The match is on the line's own code, not on text inside it, so the 9900 line that names
        // the register is left out. A kind that was not written gives an empty vector, and a
        // caller using at(0) then throws.
        std::vector<std::string> r;
        for (const auto &s : l)
            if (CodigoDe(s) == codigo)
                r.push_back(s);
        return r;
    }

    static std::map<std::string, int> lerContadores(const TBloco_E &b)
    {
        // The result is a snapshot by value of the 24 kinds between E001 and E990, which have no
        // entry here. The counters follow what was written, not what was created: a full block
        // whose E001 says imSemDados gives zero for all of them.
        return {
            {"E100", b.RegistroE100Count()}, {"E110", b.RegistroE110Count()}, {"E111", b.RegistroE111Count()},
            {"E112", b.RegistroE112Count()}, {"E113", b.RegistroE113Count()}, {"E115", b.RegistroE115Count()},
            {"E116", b.RegistroE116Count()}, {"E200", b.RegistroE200Count()}, {"E210", b.RegistroE210Count()},
            {"E220", b.RegistroE220Count()}, {"E230", b.RegistroE230Count()}, {"E240", b.RegistroE240Count()},
            {"E250", b.RegistroE250Count()}, {"E300", b.RegistroE300Count()}, {"E310", b.RegistroE310Count()},
            {"E311", b.RegistroE311Count()}, {"E312", b.RegistroE312Count()}, {"E313", b.RegistroE313Count()},
            {"E316", b.RegistroE316Count()}, {"E500", b.RegistroE500Count()}, {"E510", b.RegistroE510Count()},
            {"E520", b.RegistroE520Count()}, {"E530", b.RegistroE530Count()}, {"E531", b.RegistroE531Count()},
        };
    }

    // One register of every kind with distinct values; the children of each parent are created out of file
    // order (obligations before adjustments, documents before processes).
    static void preencheTudo(TBloco_E &e)
    {
        // A New call takes no parent argument; it finds the parent inside the block. A parent must
        // therefore exist before its children, while the order among siblings is free, which is
        // what this function varies.
        auto &e100 = e.RegistroE100New();
        // The end date stays unset on purpose for the expected text: a zero date must come out as
        // an empty field, giving |E100|01012020||.
        e100.fDT_INI = EncodeDate(2020, 1, 1);
        auto &e110 = e.RegistroE110New();
        // Only the first and the last of the fourteen amounts are set. The expected line has
        // 27,00, twelve times 0,00 and then 1,50, so a field missing or added between them shifts
        // the text and fails the comparison.
        e110.fVL_TOT_DEBITOS = Currency(27);
        e110.fDEB_ESP = Currency::fromText("1.50");
        // The process fields are never assigned here. They come out as four empty fields between
        // 046-2 and 012020, the same result an explicit opNenhum gives for the origin.
        auto &e116 = e.RegistroE116New();
        e116.fCOD_OR = "000";
        e116.fVL_OR = Currency(27);
        e116.fDT_VCTO = EncodeDate(2020, 2, 20);
        e116.fCOD_REC = "046-2";
        e116.fMES_REF = "012020";
        auto &e115 = e.RegistroE115New();
        e115.fCOD_INF_ADIC = "SP01";
        e115.fVL_INF_ADIC = Currency(3);
        e115.fDESCR_COMPL_AJ = "D";
        auto &e111 = e.RegistroE111New();
        e111.fCOD_AJ_APUR = "SP000001";
        e111.fDESCR_COMPL_AJ = "AJUSTE";
        e111.fVL_AJ_APUR = Currency::fromText("2.50");
        // E113 is created before E112 although the file has E112 first, so the writer cannot
        // simply follow the order of creation. The same swap is made below with E240 and E230, and
        // with E313 and E312.
        documento(e.RegistroE113New());
        processo(e.RegistroE112New(), opNenhum);

        auto &e200 = e.RegistroE200New();
        e200.fUF = "RJ";
        e200.fDT_INI = EncodeDate(2020, 1, 1);
        e200.fDT_FIN = EncodeDate(2020, 1, 31);
        auto &e210 = e.RegistroE210New();
        e210.fIND_MOV_ST = mstComOperacaoST;
        e210.fDEB_ESP_ST = Currency(4);
        // E250 and E220 are both children of E210. Creating E250 first must not place it ahead of
        // E220 and its documents in the file.
        obrigacao(e.RegistroE250New(), opNenhum);
        auto &e220 = e.RegistroE220New();
        e220.fCOD_AJ_APUR = "RJ000001";
        e220.fVL_AJ_APUR = Currency(5);
        documento(e.RegistroE240New());
        processo(e.RegistroE230New(), opOutros);

        auto &e300 = e.RegistroE300New();
        e300.fUF = "MG";
        auto &e310 = e.RegistroE310New();
        e310.fIND_MOV_DIFAL = mDifalComOperacaoICMS;
        e310.fVL_RECOL_DIFAL = Currency(6);
        e310.fDEB_ESP_FCP = Currency(7);
        obrigacao(e.RegistroE316New(), opOutros);
        // Only the code is set, which shows how the defaults are written: the unset description is
        // an empty field and the unset amount is 0,00, giving |E311|MG000001||0,00|.
        e.RegistroE311New().fCOD_AJ_APUR = "MG000001";
        documento(e.RegistroE313New());
        processo(e.RegistroE312New(), opJusticaFederal);

        auto &e500 = e.RegistroE500New();
        e500.fIND_APUR = iaDecendial;
        e500.fDT_INI = EncodeDate(2020, 1, 1);
        e500.fDT_FIN = EncodeDate(2020, 1, 10);
        // E520 is created before E510, its sibling under E500, and E530 further down still has to
        // find E520 as its parent with E510 created in between.
        auto &e520 = e.RegistroE520New();
        e520.fVL_SD_IPI = Currency(8);
        auto &e510 = e.RegistroE510New();
        // Five characters are given so that the cut can be seen: 51020 must be written as 5102.
        e510.fCFOP = "51020";
        e510.fCST_IPI = "50";
        e510.fVL_IPI = Currency(9);
        auto &e530 = e.RegistroE530New();
        e530.fIND_AJ = ajCredito;
        e530.fVL_AJ = Currency(10);
        e530.fCOD_AJ = "001";
        e530.fIND_DOC = odOutros;
        e530.fNUM_DOC = "77";
        e530.fDESCR_AJ = "IPI";
        documento(e.RegistroE531New());
    }
    static void documento(TDocumentoAjusteE &d)
    {
        // E113, E240, E313 and E531 share this filling, so their lines differ only in field order
        // and in whether the key is present. The field between series and number is not set, hence
        // the empty field in C1|55|1||123.
        d.fCOD_PART = "C1";
        d.fCOD_MOD = "55";
        d.fSER = "1";
        d.fNUM_DOC = "123";
        d.fDT_DOC = EncodeDate(2020, 1, 10);
        d.fCHV_NFE = kChave;
        d.fCOD_ITEM = "IT";
        d.fVL_AJ_ITEM = Currency(1);
    }
    static void processo(TProcessoE &p, TZOVaOrigemProcesso origem)
    {
        // Used for the collection registers E112, E230 and E312. Everything but the origin is
        // fixed, so the fourth field after the leading delimiter is the only one that changes
        // between their lines.
        p.fNUM_DA = "DA";
        p.fNUM_PROC = "PROC";
        p.fIND_PROC = origem;
        p.fPROC = "P";
        p.fTXT_COMPL = "T";
    }
    static void obrigacao(TObrigacaoE &o, TZOVaOrigemProcesso origem)
    {
        // The due date is left unset and appears as the empty field between 2,00 and REC. The
        // reference month is fixed at 012020 whatever period the file has, so the 2011 cases
        // expect 012020 too.
        o.fCOD_OR = "001";
        o.fVL_OR = Currency(2);
        o.fCOD_REC = "REC";
        o.fIND_PROC = origem;
        o.fMES_REF = "012020";
    }
};

// Every subtree in file order whatever the order of creation; each kind counted in its counter and in 9900,
// the block in E990 and in QTD_LIN_E.
TEST_F(EFDBlocoETest, WholeTreeIsWrittenInOrderAndCounted)
{
    auto &e = inicia(vlVersao113, 2020, 1);
    preencheTudo(e);
    std::map<std::string, int> contados;
    // The start value of -1 cannot equal the expected count, so the test fails if the callback is
    // never run.
    int qtdLin = -1;
    auto l = gera([&] {
        contados = lerContadores(e);
        qtdLin = e.QTD_LIN_E();
    });
    const std::vector<std::string> esperado = {"E001", "E100", "E110", "E111", "E112", "E113", "E115", "E116", "E200",
                                               "E210", "E220", "E230", "E240", "E250", "E300", "E310", "E311", "E312",
                                               "E313", "E316", "E500", "E510", "E520", "E530", "E531", "E990"};
    EXPECT_EQ(codigosBlocoE(l), esperado);
    // E990 counts the whole block including E001 and itself: 24 registers plus those two lines
    // give 26, the size of the expected list.
    EXPECT_NE(std::find(l.begin(), l.end(), "|E990|" + std::to_string(esperado.size()) + "|"), l.end());
    EXPECT_EQ(qtdLin, int(esperado.size()));
    for (const auto &[codigo, n] : contados)
    {
        SCOPED_TRACE(codigo);
        EXPECT_EQ(n, 1);
        // The 9900 line is compared as a whole, so a wrong total fails as well as a missing or
        // repeated line.
        EXPECT_EQ(std::count(l.begin(), l.end(), "|9900|" + codigo + "|1|"), 1);
    }
    // The macro evaluates the streamed message only on failure, that is when Erros has an element,
    // so front() is not called on an empty list.
    EXPECT_TRUE(Erros.empty()) << Erros.front();
}

// The exact text of each register under the current layouts: formatter words, process and document codes,
// the key's place in each document register, the CFOP cut to four characters.
TEST_F(EFDBlocoETest, LinesCarryTheLayoutFormats)
{
    preencheTudo(inicia(vlVersao113, 2020, 1));
    auto l = gera();
    const std::string z = "0,00|";
    // This is the layout with the key last, shared by E113, E240 and E531. E313 puts the key
    // between number and date and so has its text written out in the table.
    const std::string doc = "C1|55|1||123|10012020|IT|1,00|" + kChave + "|";
    struct Caso
    {
        const char *nome;
        std::string linha;
    };
    // Each text is a whole line with its closing delimiter. For E310 it is the indicator, eight
    // zeros, 6,00, ten zeros and 7,00: twenty amounts in which the two set values mark the
    // positions.
    const Caso casos[] = {
        {"E100 with a zero end date", "|E100|01012020||"},
        {"E110 fourteen amounts", "|E110|27,00|" + Repete(z, 12) + "1,50|"},
        {"E111", "|E111|SP000001|AJUSTE|2,50|"},
        {"E112 process not informed is 9", "|E112|DA|PROC|9|P|T|"},
        {"E113 key last from 2017", "|E113|" + doc},
        {"E115", "|E115|SP01|3,00|D|"},
        {"E116 process not informed is empty", "|E116|000|27,00|20022020|046-2|||||012020|"},
        {"E200", "|E200|RJ|01012020|31012020|"},
        {"E210 with ST operations", "|E210|1|" + Repete(z, 12) + "4,00|"},
        {"E220", "|E220|RJ000001||5,00|"},
        {"E230 other origin is 9", "|E230|DA|PROC|9|P|T|"},
        {"E240 key last", "|E240|" + doc},
        {"E250 process not informed is empty", "|E250|001|2,00||REC|||||012020|"},
        {"E300 without dates", "|E300|MG|||"},
        {"E310 from 2017", "|E310|1|" + Repete(z, 8) + "6,00|" + Repete(z, 10) + "7,00|"},
        {"E311", "|E311|MG000001||0,00|"},
        {"E312 federal courts", "|E312|DA|PROC|1|P|T|"},
        {"E313 key before the date", "|E313|C1|55|1||123|" + kChave + "|10012020|IT|1,00|"},
        {"E316 other origin is 9", "|E316|001|2,00||REC||9|||012020|"},
        {"E500 ten-day assessment", "|E500|1|01012020|10012020|"},
        {"E510 CFOP cut to four", "|E510|5102|50|0,00|0,00|9,00|"},
        {"E520", "|E520|" + Repete(z, 6) + "8,00|"},
        {"E530 credit, other document is 9", "|E530|1|10,00|001|9|77|IPI|"},
        {"E531 key last", "|E531|" + doc},
    };
    for (const auto &c : casos)
    {
        SCOPED_TRACE(c.nome);
        // A count of exactly one rejects a wrong text and a duplicated line alike; std::find would
        // accept the duplicate.
        EXPECT_EQ(std::count(l.begin(), l.end(), c.linha), 1) << c.linha;
    }
}

// The origin codes of a process: the collection registers (E112, E230, E312) write 9 for "other" and for "not
// informed", the obligation registers (E116, E250, E316) 9 and an empty field.
TEST_F(EFDBlocoETest, ProcessOriginCodes)
{
    struct Caso
    {
        TZOVaOrigemProcesso origem;
        const char *processo, *obrigacao;
    };
    const Caso casos[] = {
        {opSefaz, "0", "0"},    {opJusticaFederal, "1", "1"}, {opJusticaEstadual, "2", "2"},
        {opSecexRFB, "3", "3"}, {opOutros, "9", "9"},         {opNenhum, "9", ""},
    };
    for (const auto &c : casos)
    {
        SCOPED_TRACE(int(c.origem));
        // The checks below read the first line of each kind through at(0), so every case has to
        // start from Novo() and build its own registers; leftovers of the previous origin would be
        // read instead.
        Novo();
        auto &e = inicia(vlVersao113, 2020, 1);
        e.RegistroE100New();
        // No RegistroE110New is needed: E100 brings its E110 along, so E111 and E116 can be
        // created directly. E210 and E310 have no such shortcut and are created explicitly before
        // their children.
        e.RegistroE111New();
        e.RegistroE112New().fIND_PROC = c.origem;
        e.RegistroE116New().fIND_PROC = c.origem;
        e.RegistroE200New();
        e.RegistroE210New();
        e.RegistroE220New();
        e.RegistroE230New().fIND_PROC = c.origem;
        e.RegistroE250New().fIND_PROC = c.origem;
        e.RegistroE300New();
        e.RegistroE310New();
        e.RegistroE311New();
        e.RegistroE312New().fIND_PROC = c.origem;
        e.RegistroE316New().fIND_PROC = c.origem;
        auto l = gera();
        for (const char *codigo : {"E112", "E230", "E312"})
        {
            // Splitting |E112|DA|PROC|9|P|T| gives an empty text at index 0 because of the leading
            // delimiter, the code at 1 and the origin at 4.
            auto f = Split(linhasDoRegistro(l, codigo).at(0), '|');
            EXPECT_EQ(f.at(4), c.processo) << codigo;
        }
        for (const char *codigo : {"E116", "E250", "E316"})
        {
            // In the obligation registers the code, amount, due date, revenue code and process
            // number take indexes 2 to 6, so the origin is at 7. For opNenhum the field must exist
            // and be empty; at() throws if the line is too short.
            auto f = Split(linhasDoRegistro(l, codigo).at(0), '|');
            EXPECT_EQ(f.at(7), c.obrigacao) << codigo;
        }
    }
}

// Registers whose fields changed with the layout version or the period: E113 (key before the item under "003",
// last from 2017), E116 and E250 (no line under "002", MES_REF from "004"), E240 (key from "014"), and the
// E300 subtree (only from "010"), which under earlier layouts is neither written nor counted.
TEST_F(EFDBlocoETest, FieldsFollowTheLayoutVersionAndPeriod)
{
    struct Caso
    {
        const char *nome;
        TZOVaCodVer versao;
        int ano, mes;
        // An empty expected text means that the register must not be written at all, and it also
        // drives the expected counter further down.
        std::string e113, e116, e240, e250;
        bool e300;
    };
    const std::string doc = "C1|55|1||123|10012020|";
    // Neighbouring rows isolate one change each. From 2016-12 to 2017-01 E113 gains the key at its
    // end while E240 stays without it; from 003 to 004 E116 gains 012020 after its four empty
    // process fields, and E113 loses the key before the item.
    const Caso casos[] = {
        {"002 (2009)", vlVersao101, 2009, 1, "|E113|C1|55|1||123|10012009|IT|1,00|", "",
         "|E240|C1|55|1||123|10012009|IT|1,00|", "", false},
        {"003 (2011)", vlVersao102, 2011, 1, "|E113|C1|55|1||123|10012011|" + kChave + "|IT|1,00|",
         "|E116|001|2,00||REC|||||", "|E240|C1|55|1||123|10012011|IT|1,00|", "|E250|001|2,00||REC|||||", false},
        {"004 (2011)", vlVersao103, 2011, 7, "|E113|C1|55|1||123|10072011|IT|1,00|", "|E116|001|2,00||REC|||||012020|",
         "|E240|C1|55|1||123|10072011|IT|1,00|", "|E250|001|2,00||REC|||||012020|", false},
        {"010 (2016-12)", vlVersao109, 2016, 12, "|E113|C1|55|1||123|10122016|IT|1,00|",
         "|E116|001|2,00||REC|||||012020|", "|E240|C1|55|1||123|10122016|IT|1,00|", "|E250|001|2,00||REC|||||012020|",
         true},
        {"011 (2017-01)", vlVersao110, 2017, 1, "|E113|C1|55|1||123|10012017|IT|1,00|" + kChave + "|",
         "|E116|001|2,00||REC|||||012020|", "|E240|C1|55|1||123|10012017|IT|1,00|", "|E250|001|2,00||REC|||||012020|",
         true},
        {"014 (2020)", vlVersao113, 2020, 1, "|E113|" + doc + "IT|1,00|" + kChave + "|",
         "|E116|001|2,00||REC|||||012020|", "|E240|" + doc + "IT|1,00|" + kChave + "|",
         "|E250|001|2,00||REC|||||012020|", true},
    };
    for (const auto &c : casos)
    {
        SCOPED_TRACE(c.nome);
        Novo();
        auto &e = inicia(c.versao, c.ano, c.mes);
        e.RegistroE100New();
        e.RegistroE111New();
        auto &d = e.RegistroE113New();
        documento(d);
        // documento always sets a date in January 2020, so it is moved into the period of the
        // case. For July 2011 this gives the 10072011 in the expected line.
        d.fDT_DOC = EncodeDate(c.ano, c.mes, 10);
        obrigacao(e.RegistroE116New(), opNenhum);
        e.RegistroE200New();
        e.RegistroE210New();
        e.RegistroE220New();
        auto &d240 = e.RegistroE240New();
        documento(d240);
        d240.fDT_DOC = EncodeDate(c.ano, c.mes, 10);
        obrigacao(e.RegistroE250New(), opNenhum);
        // The E300 subtree is created under every layout, including those before 010, so that its
        // absence from the file comes from the layout and not from an empty list.
        e.RegistroE300New();
        e.RegistroE310New();
        e.RegistroE311New();
        e.RegistroE312New();
        documento(e.RegistroE313New());
        e.RegistroE316New();
        std::map<std::string, int> contados;
        // Of the cases in the table, only the 2020 one reaches vlVersao112, so it is the only one
        // that passes Confere as true.
        auto l = gera([&] { contados = lerContadores(e); }, c.versao >= vlVersao112);
        // Absence becomes an empty string, which lets one comparison cover both a register that
        // must have a given text and one that must not be written.
        const auto linhaOuNada = [&](const char *codigo) {
            auto r = linhasDoRegistro(l, codigo);
            return r.empty() ? std::string() : r.at(0);
        };
        EXPECT_EQ(linhaOuNada("E113"), c.e113);
        EXPECT_EQ(linhaOuNada("E116"), c.e116);
        EXPECT_EQ(linhaOuNada("E240"), c.e240);
        EXPECT_EQ(linhaOuNada("E250"), c.e250);
        // operator[] yields 0 for a code the map does not hold, so a code checked for zero here
        // must be one that lerContadores lists, or the check would prove nothing.
        EXPECT_EQ(contados["E116"], c.e116.empty() ? 0 : 1);
        EXPECT_EQ(contados["E250"], c.e250.empty() ? 0 : 1);
        const int e300 = c.e300 ? 1 : 0;
        for (const char *codigo : {"E300", "E310", "E311", "E312", "E313", "E316"})
        {
            EXPECT_EQ(linhasDoRegistro(l, codigo).size(), size_t(e300)) << codigo;
            EXPECT_EQ(contados[codigo], e300) << codigo;
        }
        // The closing count agrees with the lines written, whatever was left out.
        EXPECT_NE(std::find(l.begin(), l.end(), "|E990|" + std::to_string(codigosBlocoE(l).size()) + "|"), l.end());
    }
}

// E001 without data writes none of its lists, however full, and counts nothing.
TEST_F(EFDBlocoETest, BlockWithoutDataWritesNoList)
{
    auto &e = inicia(vlVersao113, 2020, 1);
    preencheTudo(e);
    // The indicator is changed after the lists are filled, so the registers still exist when the
    // block is written and only the indicator keeps them out of the file.
    e.RegistroE001().fIND_MOV = imSemDados;
    std::map<std::string, int> contados;
    auto l = gera([&] { contados = lerContadores(e); });
    EXPECT_EQ(codigosBlocoE(l), (std::vector<std::string>{"E001", "E990"}));
    EXPECT_NE(std::find(l.begin(), l.end(), "|E001|1|"), l.end());
    // The two lines counted are E001 and E990 itself.
    EXPECT_NE(std::find(l.begin(), l.end(), "|E990|2|"), l.end());
    for (const auto &[codigo, n] : contados)
        EXPECT_EQ(n, 0) << codigo;
}

// The events of E990: the write event sees the closing line with the block's count and may change it; a line
// given by the after event (closed by the delimiter) follows E990 and is not in its count; the file's total
// still agrees with its lines.
TEST_F(EFDBlocoETest, ClosingEvents)
{
    auto &e = inicia(vlVersao113, 2020, 1);
    // E100 alone leads to four lines, E001, E100, its built-in E110 and E990, which is the 4
    // expected below.
    e.RegistroE100New();
    std::string visto;
    // The handler gets the line without its closing delimiter: appending |X to |E990|4 ends up as
    // |E990|4|X| in the file. The text is copied to visto before the change so that the original
    // can be checked.
    Sped->EventsBloco_E().OnWriteRegistroE990 = [&](std::string &linha) {
        visto = linha;
        linha += "|X";
    };
    // The writer adds a delimiter to this text as well, so |E500|0|| appears in the file as
    // |E500|0|||.
    Sped->EventsBloco_E().OnAfterWriteRegistroE990 = [](std::string &linha) { linha = "|E500|0||"; };
    auto l = gera({}, false);
    // rfind with position 0 can match only at the start, which makes this a prefix test.
    EXPECT_EQ(visto.rfind("|E990|4", 0), 0u) << visto;
    auto e990 = std::find(l.begin(), l.end(), "|E990|4|X|");
    // These two are ASSERT and not EXPECT because the iterator is advanced and dereferenced next,
    // which is undefined at the end of the vector.
    ASSERT_NE(e990, l.end());
    ASSERT_NE(e990 + 1, l.end());
    EXPECT_EQ(*(e990 + 1), "|E500|0|||");
    // The total in 9999 covers every line of the file, its own and the inserted one included.
    EXPECT_EQ(l.back(), "|9999|" + std::to_string(l.size()) + "|");
}

// A child created without its parent: the layout's text where the parent is checked, the list's index error
// where the creation reaches through an unchecked ancestor. Nothing is created when it raises.
TEST_F(EFDBlocoETest, ParentlessRegistersRaise)
{
    struct Caso
    {
        const char *nome;
        // prepara builds the ancestors that do exist, and cria makes the one call that must raise.
        // Keeping them apart means an error in the preparation is not taken for the expected one.
        std::function<void(TBloco_E &)> prepara;
        std::function<void(TBloco_E &)> cria;
        const char *mensagem; // nullptr: the list's index error
    };
    const auto texto = [](const char *filho, const char *pai) {
        return std::string("O registro ") + filho + " deve ser filho do registro " + pai + ", e não existe nenhum " +
               pai + " pai!";
    };
    // The table stores only c_str() pointers, so these strings must be named locals that outlive
    // it. Passing texto(...).c_str() straight into a row would leave a dangling pointer once the
    // temporary is destroyed.
    const std::string e111 = texto("E111", "E110"), e112 = texto("E112", "E111"), e113 = texto("E113", "E111"),
                      e115 = texto("E115", "E110"), e116 = texto("E116", "E110"), e210 = texto("E210", "E200"),
                      e220 = texto("E220", "E210"), e230 = texto("E230", "E220"), e240 = texto("E240", "E220"),
                      e250 = texto("E250", "E210"), e310 = texto("E310", "E300"), e311 = texto("E311", "E310"),
                      e312 = texto("E312", "E311"), e313 = texto("E313", "E311"), e316 = texto("E316", "E310"),
                      e510 = texto("E510", "E500"), e520 = texto("E520", "E500"), e530 = texto("E530", "E520"),
                      e531 = texto("E531", "E530");
    const auto nada = [](TBloco_E &) {};
    // One E100 is enough to have an E110 with an empty E111 list, the state in which E112 and E113
    // find a grandparent but no parent.
    const auto comE100 = [](TBloco_E &b) { b.RegistroE100New(); };
    const auto comE210 = [](TBloco_E &b) {
        b.RegistroE200New();
        b.RegistroE210New();
    };
    const auto comE310 = [](TBloco_E &b) {
        b.RegistroE300New();
        b.RegistroE310New();
    };
    const auto comE520 = [](TBloco_E &b) {
        b.RegistroE500New();
        b.RegistroE520New();
    };
    // A missing direct parent gives the text and a missing higher ancestor the index error: E230
    // with only E200 fails on the index, with E210 added it names E220. E110 is the exception,
    // giving the index error for its direct parent E100. E111, E115 and E116 without any E100
    // still get the text, which names E110.
    const Caso casos[] = {
        {"E110 without E100", nada, [](TBloco_E &b) { b.RegistroE110New(); }, nullptr},
        {"E111 without E100", nada, [](TBloco_E &b) { b.RegistroE111New(); }, e111.c_str()},
        {"E112 without E100", nada, [](TBloco_E &b) { b.RegistroE112New(); }, nullptr},
        {"E112 without E111", comE100, [](TBloco_E &b) { b.RegistroE112New(); }, e112.c_str()},
        {"E113 without E100", nada, [](TBloco_E &b) { b.RegistroE113New(); }, nullptr},
        {"E113 without E111", comE100, [](TBloco_E &b) { b.RegistroE113New(); }, e113.c_str()},
        {"E115 without E100", nada, [](TBloco_E &b) { b.RegistroE115New(); }, e115.c_str()},
        {"E116 without E100", nada, [](TBloco_E &b) { b.RegistroE116New(); }, e116.c_str()},
        {"E210 without E200", nada, [](TBloco_E &b) { b.RegistroE210New(); }, e210.c_str()},
        {"E220 without E200", nada, [](TBloco_E &b) { b.RegistroE220New(); }, nullptr},
        {"E220 without E210", [](TBloco_E &b) { b.RegistroE200New(); }, [](TBloco_E &b) { b.RegistroE220New(); },
         e220.c_str()},
        {"E230 without E210", [](TBloco_E &b) { b.RegistroE200New(); }, [](TBloco_E &b) { b.RegistroE230New(); },
         nullptr},
        {"E230 without E220", comE210, [](TBloco_E &b) { b.RegistroE230New(); }, e230.c_str()},
        {"E240 without E200", nada, [](TBloco_E &b) { b.RegistroE240New(); }, nullptr},
        {"E240 without E220", comE210, [](TBloco_E &b) { b.RegistroE240New(); }, e240.c_str()},
        {"E250 without E210", [](TBloco_E &b) { b.RegistroE200New(); }, [](TBloco_E &b) { b.RegistroE250New(); },
         e250.c_str()},
        {"E310 without E300", nada, [](TBloco_E &b) { b.RegistroE310New(); }, e310.c_str()},
        {"E311 without E300", nada, [](TBloco_E &b) { b.RegistroE311New(); }, nullptr},
        {"E311 without E310", [](TBloco_E &b) { b.RegistroE300New(); }, [](TBloco_E &b) { b.RegistroE311New(); },
         e311.c_str()},
        {"E312 without E311", comE310, [](TBloco_E &b) { b.RegistroE312New(); }, e312.c_str()},
        {"E313 without E310", [](TBloco_E &b) { b.RegistroE300New(); }, [](TBloco_E &b) { b.RegistroE313New(); },
         nullptr},
        {"E313 without E311", comE310, [](TBloco_E &b) { b.RegistroE313New(); }, e313.c_str()},
        {"E316 without E310", [](TBloco_E &b) { b.RegistroE300New(); }, [](TBloco_E &b) { b.RegistroE316New(); },
         e316.c_str()},
        {"E510 without E500", nada, [](TBloco_E &b) { b.RegistroE510New(); }, e510.c_str()},
        {"E520 without E500", nada, [](TBloco_E &b) { b.RegistroE520New(); }, e520.c_str()},
        {"E530 without E500", nada, [](TBloco_E &b) { b.RegistroE530New(); }, nullptr},
        {"E530 without E520", [](TBloco_E &b) { b.RegistroE500New(); }, [](TBloco_E &b) { b.RegistroE530New(); },
         e530.c_str()},
        {"E531 without E520", [](TBloco_E &b) { b.RegistroE500New(); }, [](TBloco_E &b) { b.RegistroE531New(); },
         nullptr},
        {"E531 without E530", comE520, [](TBloco_E &b) { b.RegistroE531New(); }, e531.c_str()},
    };
    for (const auto &c : casos)
    {
        SCOPED_TRACE(c.nome);
        // Each case has a block of its own, so the ancestors prepared for one row cannot satisfy
        // the parent check of the next.
        TBloco_E b;
        c.prepara(b);
        ConfereSemPai([&] { c.cria(b); }, c.mensagem);
    }
    // Nothing was created by a raise: the parent list that was checked is still empty.
    TBloco_E b;
    b.RegistroE100New();
    EXPECT_THROW(b.RegistroE112New(), std::runtime_error);
    // The failed E112 must not leave behind an E111 made to hold it. Items(0) is valid because
    // E100 was created just above.
    EXPECT_EQ(b.RegistroE001().RegistroE100.Items(0).RegistroE110.RegistroE111.Count(), 0u);
}

// Starting the block again drops the registers, the lines and every count.
TEST_F(EFDBlocoETest, LimpaRegistrosStartsAgain)
{
    TBloco_E b;
    // This block is used on its own and not through Sped, so the test sets the delimiter itself
    // before writing.
    b.SetDelimitador("|");
    b.RegistroE001New().fIND_MOV = imComDados;
    b.RegistroE100New();
    b.RegistroE111New();
    // Writing E001 also writes everything below it. With E990 that makes five lines: E001, E100,
    // E110, E111 and E990.
    b.WriteRegistroE001();
    b.WriteRegistroE990();
    // The state before the reset is asserted first; without non-zero values here the zeros
    // expected afterwards would prove nothing.
    ASSERT_EQ(b.QTD_LIN_E(), 5);
    ASSERT_EQ(b.RegistroE111Count(), 1);
    ASSERT_EQ(b.Conteudo().size(), 5u);
    b.LimpaRegistros();
    EXPECT_EQ(b.QTD_LIN_E(), 0);
    EXPECT_EQ(b.RegistroE100Count(), 0);
    EXPECT_EQ(b.RegistroE110Count(), 0);
    EXPECT_EQ(b.RegistroE111Count(), 0);
    EXPECT_EQ(b.RegistroE001().RegistroE100.Count(), 0u);
    // After the reset E001 is back to no data, so a caller that reuses the block must set the
    // indicator again or its new registers will not be written.
    EXPECT_EQ(b.RegistroE001().fIND_MOV, imSemDados);
    EXPECT_TRUE(b.Conteudo().empty());
}

} // namespace
