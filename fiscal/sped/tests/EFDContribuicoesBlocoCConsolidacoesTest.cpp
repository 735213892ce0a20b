// EFD-Contribuições block C: consolidations of notes (C180 to C396) and utility notes (C500 to C609).
#include "EFDContribuicoesFixture.h"

using namespace ZOVaEPC;

namespace EFDContribuicoesTeste
{
namespace
{

// Gives its tests short access to block C and a common opening. Each test sets the period, opens
// the establishment, adds records through the New calls and then compares whole lines or single
// fields of what Grava returns.
class EFDContribuicoesBlocoCConsolidacoes : public EFDContribuicoesFixture
{
protected:
    TBloco_C &C() { return Sped.Bloco_C(); }
    void Estabelecimento()
    {
        C().RegistroC001New().fIND_MOV = imComDados;
        C().RegistroC010New().fCNPJ = "11222333000181";
    }
};

// Covers the padding, cutting and null handling of the consolidation records. The records are
// independent of each other, so each expectation can be read alone.
TEST_F(EFDContribuicoesBlocoCConsolidacoes, ConsolidationLines)
{
    Periodo(2019, 6);
    Estabelecimento();
    TRegistroC180 &v = C().RegistroC180New();
    v.fCOD_MOD = "55";
    v.fCOD_ITEM = "A1";
    v.fCOD_NCM = "230910001"; // cut to eight characters
    v.fVL_TOT_ITEM = Currency(10);
    TRegistroC181 &p = C().RegistroC181New();
    p.fCFOP = "5102";
    // Discount and rate are an explicit zero here and null in the next C181. The first prints
    // "0,00" and "0,0000", the second leaves both fields empty.
    p.fVL_DESC = Currency(0);
    p.fALIQ_PIS = Currency(0);
    C().RegistroC181New().fCFOP = "5102"; // discount and rate left null
    C().RegistroC190New().fCOD_NCM = "230910";
    // The CFOP takes a number as well as text. A numeric zero is expected as "0000", not as an
    // empty field.
    C().RegistroC191New().fCFOP = 0;
    TRegistroC380 &n = C().RegistroC380New();
    n.fCOD_MOD = "02";
    n.fNUM_DOC_FIN = 123;
    C().RegistroC395New().fCOD_MOD = "01";
    C().RegistroC396New().fNAT_BC_CRED = bccAqBensRevenda;
    // Nothing is set in this second item, so its credit code must stay empty while the first one
    // gives "01".
    C().RegistroC396New();
    auto linhas = Grava();
    EXPECT_EQ(ComCodigo(linhas, "C180"), std::vector<std::string>{"|C180|55|||A1|23091000||10,00|"});
    EXPECT_EQ(ComCodigo(linhas, "C181"),
              (std::vector<std::string>{"|C181|01|5102|0,00|0,00||0,0000|||||", "|C181|01|5102|0,00||||||||"}));
    // Six characters are filled with zeros on the left up to eight, so "230910" becomes
    // "00230910".
    EXPECT_EQ(Campos(ComCodigo(linhas, "C190").at(0)).at(5), "00230910");
    EXPECT_EQ(Campos(ComCodigo(linhas, "C191").at(0)).at(3), "0000");
    // The document number is padded to six digits, 123 giving "000123", and the two amounts left
    // unset print as 0,00.
    EXPECT_EQ(ComCodigo(linhas, "C380"), std::vector<std::string>{"|C380|02||||000123|0,00|0,00|"});
    auto c396 = ComCodigo(linhas, "C396");
    ASSERT_EQ(c396.size(), 2u);
    EXPECT_EQ(Campos(c396[0]).at(4), "01");
    EXPECT_EQ(Campos(c396[1]).at(4), "");
    const auto erros = Falhas();
    EXPECT_TRUE(erros.empty()) << erros.front();
}

// Writes the same utility note under two layouts. The key is set both times, but the line has 14
// fields in layout 310 and 15 in layout 320.
TEST_F(EFDContribuicoesBlocoCConsolidacoes, UtilityNoteKeyOnlyFromLayout320)
{
    struct Caso
    {
        TZOVaCodVer Versao;
        size_t Campos;
    } casos[] = {{vlVersao310, 14}, {vlVersao320, 15}}; // REG included
    for (const Caso &c : casos)
    {
        // Adds the layout to the message of a failure inside this round, since both rounds run the
        // same assertions.
        SCOPED_TRACE(CodVerToStr(c.Versao));
        Periodo(2019, 6, c.Versao);
        Estabelecimento();
        TRegistroC500 &n = C().RegistroC500New();
        n.fCOD_MOD = "06";
        n.fNUM_DOC = 4567;
        n.fCHV_DOCe = "35190611222333000181660010000045671000045670";
        TRegistroC501 &p = C().RegistroC501New();
        p.fNAT_BC_CRED = bccEnergiaEletricaTermica;
        p.fALIQ_PIS = Currency::fromText("1.65");
        auto linhas = Grava();
        auto c500 = ComCodigo(linhas, "C500");
        ASSERT_EQ(c500.size(), 1u);
        EXPECT_EQ(Campos(c500[0]).size(), c.Campos);
        // The number is padded to nine digits: 4567 becomes "000004567".
        EXPECT_EQ(Campos(c500[0]).at(6), "000004567");
        EXPECT_EQ(ComCodigo(linhas, "C501"), std::vector<std::string>{"|C501|01|0,00|04|0,00|1,6500|0,00||"});
        const auto erros = Falhas();
        EXPECT_TRUE(erros.empty()) << erros.front();
    }
}

// Counts of documents and the consumption are whole numbers, not amounts.
TEST_F(EFDContribuicoesBlocoCConsolidacoes, UtilitySalesCountsAreWholeNumbers)
{
    Periodo(2019, 6);
    Estabelecimento();
    TRegistroC600 &d = C().RegistroC600New();
    d.fCOD_MOD = "06";
    d.fCOD_MUN = 3550308;
    d.fSER = "1";
    d.fCOD_CONS = 1;
    d.fQTD_CONS = 5;
    d.fQTD_CANC = 1;
    d.fCONS = 1200;
    d.fVL_DOC = Currency(800);
    C().RegistroC601New().fVL_ITEM = Currency(800);
    auto linhas = Grava();
    auto f = Campos(ComCodigo(linhas, "C600").at(0));
    // Quantities print without decimals, "5" and not "5,00". The consumption of 1200 follows the
    // same rule, with no thousands separator.
    EXPECT_EQ(f.at(6), "5");
    EXPECT_EQ(f.at(7), "1");
    EXPECT_EQ(f.at(11), "1200");
    // The series is text, yet it is filled with zeros to four characters: "1" becomes "0001".
    EXPECT_EQ(f.at(3), "0001");
    const auto erros = Falhas();
    EXPECT_TRUE(erros.empty()) << erros.front();
}

// Creates some children in the reverse of their file order, such as C509 before C505 and C890
// before C880. The writer must sort them by record, not by time of creation.
TEST_F(EFDContribuicoesBlocoCConsolidacoes, UtilityAndSatChildrenInOrder)
{
    Periodo(2019, 6);
    Estabelecimento();
    C().RegistroC500New().fCOD_MOD = "06";
    // New returns a reference to the record just added, so assigning the braces fills that record
    // in place with the process number and its origin.
    C().RegistroC509New() = {"P500", opJusticaFederal};
    TRegistroC505 &cof = C().RegistroC505New();
    cof.fCST_COFINS = stcofinsOperCredExcRecTribMercInt;
    cof.fALIQ_COFINS = Currency::fromText("7.6");
    C().RegistroC600New().fCOD_MOD = "06";
    // With opNenhum the origin field must be empty, while opJusticaFederal gives 1 and opSecexRFB
    // gives 3.
    C().RegistroC609New() = {"P600", opNenhum};
    C().RegistroC605New().fVL_ITEM = Currency(5);
    C().RegistroC860New().fCOD_MOD = "59";
    C().RegistroC890New() = {"P860", opSecexRFB};
    TRegistroC880 &u = C().RegistroC880New();
    u.fCOD_ITEM = "A2";
    u.fCFOP = "5405";
    u.fCST_PIS = stpisQtdeAliquotaUnidade;
    u.fQUANT_BC_PIS = 12.5;
    u.fALIQ_PIS_QUANT = 0.1234;
    auto linhas = Grava();
    std::vector<std::string> ordem;
    // Keeps only the three families under test, so the opening and closing lines of the block do
    // not enter the order.
    for (const auto &l : linhas)
        if (l.rfind("|C5", 0) == 0 || l.rfind("|C6", 0) == 0 || l.rfind("|C8", 0) == 0)
            ordem.push_back(Campos(l)[0]);
    EXPECT_EQ(ordem,
              (std::vector<std::string>{"C500", "C505", "C509", "C600", "C605", "C609", "C860", "C880", "C890"}));
    EXPECT_EQ(ComCodigo(linhas, "C505"), std::vector<std::string>{"|C505|50|0,00||0,00|7,6000|0,00||"});
    EXPECT_EQ(ComCodigo(linhas, "C509"), std::vector<std::string>{"|C509|P500|1|"});
    EXPECT_EQ(ComCodigo(linhas, "C605"), std::vector<std::string>{"|C605|01|5,00|0,00|0,0000|0,00||"});
    EXPECT_EQ(ComCodigo(linhas, "C609"), std::vector<std::string>{"|C609|P600||"});
    // Tax by quantity: 12.5 prints with three decimals and 0.1234 with four. The base and the
    // percentage rate were left null and stay empty.
    EXPECT_EQ(ComCodigo(linhas, "C880"), std::vector<std::string>{"|C880|A2|5405||03|12,500|0,1234||01|||||"});
    EXPECT_EQ(ComCodigo(linhas, "C890"), std::vector<std::string>{"|C890|P860|3|"});
}

} // namespace
} // namespace EFDContribuicoesTeste
