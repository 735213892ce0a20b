// EFD-Contribuições block 1: complements.
#include "EFDContribuicoesFixture.h"

using namespace ZOVaEPC;

namespace EFDContribuicoesTeste
{
namespace
{

using EFDContribuicoesBloco1 = EFDContribuicoesFixture;

// Gives every 1101 a 1102 child in memory and expects the file to carry that child only where the
// CST calls for it: after 53, 56 and 66, but not after 50, 60 or 67.
TEST_F(EFDContribuicoesBloco1, CreditDetailOnlyForRevenuesOfSeveralKinds)
{
    struct Caso
    {
        int Cst;
        size_t Linhas1102;
    } casos[] = {{50, 0}, {53, 1}, {56, 1}, {60, 0}, {66, 1}, {67, 0}};
    Periodo(2019, 6);
    TBloco_1 &b = Sped.Bloco_1();
    b.Registro1001New().fIND_MOV = imComDados;
    TRegistro1100 &c = b.Registro1100New();
    // The period is a plain number, month before year, so January loses its leading zero here. The
    // writer puts it back: 12019 becomes "012019".
    c.fPER_APU_CRED = 12019;
    c.fORIG_CRED = 1;
    c.fCOD_CRED = 101;
    for (const Caso &k : casos)
    {
        TRegistro1101 &d = b.Registro1101New();
        d.fCST_PIS = k.Cst;
        b.Registro1102New().fVL_CRED_PIS_TRIB_MI = Currency(k.Cst);
    }
    auto linhas = Grava();
    std::vector<std::string> seq;
    // The prefix "|110" catches 1100, 1101 and 1102 together. The code starts at position 1, after
    // the opening bar.
    for (const auto &l : linhas)
        if (l.rfind("|110", 0) == 0)
            seq.push_back(l.substr(1, 4));
    // One 1101 per case, in the order of the table: 50 stands alone, 53 and 56 bring a 1102, 60
    // stands alone, 66 brings one, 67 stands alone.
    EXPECT_EQ(seq, (std::vector<std::string>{"1100", "1101", "1101", "1102", "1101", "1102", "1101", "1101", "1102",
                                             "1101"}));
    // The first 20 characters end right after the credit code 101, so the amounts behind it are
    // not compared. The empty field before it was never set.
    EXPECT_EQ(ComCodigo(linhas, "1100").at(0).substr(0, 20), "|1100|012019|01||101");
    EXPECT_EQ(Campos(ComCodigo(linhas, "1101").at(0)).at(10), "0000");
    const auto erros = Falhas();
    // The text after << is evaluated only when the expectation fails, so front() is not called on
    // an empty list.
    EXPECT_TRUE(erros.empty()) << erros.front();
}

// Fills one field in each detail of an earlier period and checks how the writer formats both that
// field and the ones left unset.
TEST_F(EFDContribuicoesBloco1, ContributionsOfEarlierPeriods)
{
    Periodo(2019, 6);
    TBloco_1 &b = Sped.Bloco_1();
    b.Registro1001New().fIND_MOV = imComDados;
    b.Registro1200New().fPER_APUR_ANT = 52019;
    b.Registro1210New().fALIQ_PIS = Currency::fromText("1.65");
    b.Registro1600New().fPER_APUR_ANT = 52019;
    b.Registro1610New().fALIQ_COFINS = Currency::fromText("7.6");
    TRegistro1900 &r = b.Registro1900New();
    r.fCOD_MOD = "65";
    r.fCOD_SIT = csfCancelado;
    r.fQUANT_DOC = 12;
    auto linhas = Grava();
    // Both twins take the layout's decimals: three for the base, four for the rate.
    EXPECT_EQ(Campos(ComCodigo(linhas, "1210").at(0)).at(7), "1,6500");
    // The base was never set, yet it is expected as a zero with three decimals and not as an empty
    // field.
    EXPECT_EQ(Campos(ComCodigo(linhas, "1210").at(0)).at(6), "0,000");
    EXPECT_EQ(Campos(ComCodigo(linhas, "1610").at(0)).at(7), "7,6000");
    EXPECT_EQ(Campos(ComCodigo(linhas, "1610").at(0)).at(6), "0,000");
    // Only the model, the situation and the quantity were set. The cancelled situation gives 02,
    // the count 12 has no decimals, and the unset amount and CSTs come out as 0,00 and 01.
    EXPECT_EQ(ComCodigo(linhas, "1900"), std::vector<std::string>{"|1900||65|||02|0,00|12|01|01||||"});
    const auto erros = Falhas();
    EXPECT_TRUE(erros.empty()) << erros.front();
}

// Each 1011 must follow the 1010 that was the latest when it was created, and the totals in 9900
// must agree with the lines written.
TEST_F(EFDContribuicoesBloco1, LawsuitsWithTheirOperations)
{
    Periodo(2019, 6);
    TBloco_1 &b = Sped.Bloco_1();
    b.Registro1001New().fIND_MOV = imComDados;
    for (const char *processo : {"P1", "P2"})
    {
        b.Registro1010New().fNUM_PROC = processo;
        for (int i = 0; i < 3; ++i)
        {
            TRegistro1011 &o = b.Registro1011New();
            o.fCOD_ITEM = std::string(processo) + "-" + std::to_string(i);
            // Only the middle operation gets an explicit zero; the others stay null. The checks on
            // field 16 below rely on this: null gives an empty field, zero gives "0,0000".
            if (i == 1)
                o.fVL_BC_PIS_SUSP = 0.0;
        }
    }
    b.Registro1200New().fPER_APUR_ANT = 52019;
    TRegistro1220 &c = b.Registro1220New();
    c.fPER_APU_CRED = 12019;
    c.fORIG_CRED = 1;
    c.fCOD_CRED = 101;
    auto linhas = Grava();
    std::vector<std::string> seq;
    for (const auto &l : linhas)
        if (l.rfind("|101", 0) == 0)
        {
            const auto f = Campos(l);
            // Field 0 is the record code. A lawsuit is named by field 1, its number, and an
            // operation by field 4, its item, as in "1011:P1-0".
            seq.push_back(f[0] + ":" + (f[0] == "1010" ? f[1] : f[4]));
        }
    EXPECT_EQ(seq, (std::vector<std::string>{"1010:P1", "1011:P1-0", "1011:P1-1", "1011:P1-2", "1010:P2", "1011:P2-0",
                                             "1011:P2-1", "1011:P2-2"}));
    auto ops = ComCodigo(linhas, "1011");
    // A fatal assertion, because the lines below index into ops.
    ASSERT_EQ(ops.size(), 6u);
    EXPECT_EQ(Campos(ops[0]).at(16), "");
    EXPECT_EQ(Campos(ops[1]).at(16), "0,0000");
    // The longer prefix picks the single 9900 line that counts this record: two lawsuits here, and
    // two times three operations in the next check.
    EXPECT_EQ(ComCodigo(linhas, "9900|1010"), std::vector<std::string>{"|9900|1010|2|"});
    EXPECT_EQ(ComCodigo(linhas, "9900|1011"), std::vector<std::string>{"|9900|1011|6|"});
    auto c1220 = Campos(ComCodigo(linhas, "1220").at(0));
    EXPECT_EQ(c1220.at(1), "012019");
    EXPECT_EQ(c1220.at(2), "01");
    EXPECT_EQ(c1220.at(3), "101");
}

} // namespace
} // namespace EFDContribuicoesTeste
