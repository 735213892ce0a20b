// EFD-Contribuições blocks A, I and P: service documents in passes, the financial operations' block and CPRB.
#include "EFDContribuicoesFixture.h"

using namespace ZOVaEPC;

namespace EFDContribuicoesTeste
{
namespace
{

using EFDContribuicoesBlocosAI = EFDContribuicoesFixture;

// The block can be written in several passes: rows added after a pass go out in the next one, and
// neither the earlier documents nor their establishment are repeated.
TEST_F(EFDContribuicoesBlocosAI, ServiceDocumentsInPasses)
{
    Periodo(2019, 6);
    Sped.IniciaGeracao();
    TBloco_A &a = Sped.Bloco_A();
    a.RegistroA001New().fIND_MOV = imComDados;
    a.RegistroA010New().fCNPJ = "11222333000181";
    // The return type must be spelled out as a reference. Deduced, it would be a copy, and marking
    // document 3 as cancelled below would not reach the tree.
    auto servico = [&](const char *Numero) -> TRegistroA100 & {
        TRegistroA100 &d = a.RegistroA100New();
        d.fIND_OPER = itoPrestado;
        d.fNUM_DOC = Numero;
        d.fDT_DOC = d.fDT_EXE_SERV = EncodeDate(2019, 6, 5);
        d.fVL_DOC = Currency(500);
        d.fVL_ISS = Currency(25);
        return d;
    };
    servico("1");
    servico("2");
    // false leaves the block open for more documents; the last call passes true to close it.
    Sped.WriteBloco_A(false);
    // No new A010 was made, so this document still belongs to the first establishment, though that
    // one is already written.
    servico("3").fCOD_SIT = sdfCancelado;
    a.RegistroA010New().fCNPJ = ""; // a second establishment, no CNPJ given
    servico("4");
    Sped.WriteBloco_A(true);
    // The counters add up over the passes: two documents in the first and two in the second make
    // four.
    EXPECT_EQ(a.RegistroA010Count(), 2);
    EXPECT_EQ(a.RegistroA100Count(), 4);
    auto linhas = Grava();
    std::vector<std::string> ordem;
    for (const auto &l : linhas)
    {
        // Establishments are noted as "E" plus the CNPJ and documents by the number at index 7, so
        // one list shows which documents follow which establishment.
        auto f = Campos(l);
        if (f[0] == "A010")
            ordem.push_back("E" + f[1]);
        if (f[0] == "A100")
            ordem.push_back(f[7]);
    }
    EXPECT_EQ(ordem, (std::vector<std::string>{"E11222333000181", "1", "2", "3", "E", "4"}));
    // A cancelled document keeps its identification and situation 02, while the dates and amounts
    // that were set are left empty.
    EXPECT_EQ(ComCodigo(linhas, "A100").at(2), "|A100|1|0||02|||3||||||||||||||");
    // Amounts nobody set stay empty here instead of becoming 0,00.
    EXPECT_EQ(ComCodigo(linhas, "A100").at(0), "|A100|1|0||00|||1||05062019|05062019|500,00|0||||||||25,00|");
    // Eight lines: A001, two A010, four A100 and A990 itself.
    EXPECT_EQ(ComCodigo(linhas, "A990").at(0), "|A990|" + std::to_string(8) + "|");
}

// An incomplete CNPJ is padded with zeros, as F010 does with "123", but an absent one must not
// turn into fourteen zeros.
TEST_F(EFDContribuicoesBlocosAI, EmptyCnpjIsAnEmptyFieldNotZeros)
{
    Periodo(2019, 6);
    Sped.Bloco_C().RegistroC001New().fIND_MOV = imComDados;
    Sped.Bloco_C().RegistroC010New().fIND_ESCRI = IndEscriIndividualizado;
    Sped.Bloco_P().RegistroP001New().fIND_MOV = imComDados;
    Sped.Bloco_P().RegistroP010New();
    auto linhas = Grava();
    EXPECT_EQ(ComCodigo(linhas, "C010"), std::vector<std::string>{"|C010||2|"});
    EXPECT_EQ(ComCodigo(linhas, "P010"), std::vector<std::string>{"|P010||"});
}

TEST_F(EFDContribuicoesBlocosAI, FinancialOperationsBlock)
{
    Periodo(2019, 6);
    TBloco_I &b = Sped.Bloco_I();
    b.RegistroI001New().fIND_MOV = imComDados;
    TRegistroI010 &e = b.RegistroI010New();
    e.fCNPJ = "11222333000181";
    e.fIND_ATIV = 1;
    TRegistroI100 &r = b.RegistroI100New();
    r.fVL_REC = Currency(1000);
    r.fCST_PIS_COFINS = stpiscofinsOperTribuComAliqBasica;
    r.fALIQ_PIS = Currency::fromText("0.65");
    // The process number is written as given, leading zeros included, and no origin means an empty
    // field.
    b.RegistroI199New() = {"0001234", opNenhum};
    // Padded to two digits: "3" becomes 03. The activity of I010 goes from 1 to 01 in the same
    // way.
    b.RegistroI200New().fNUM_CAMPO = "3";
    b.RegistroI300New().fCOD_COMP = "X";
    b.RegistroI399New() = {"99", opSecexRFB};
    auto linhas = Grava();
    EXPECT_EQ(ComCodigo(linhas, "I010"), std::vector<std::string>{"|I010|11222333000181|01||"});
    // The rate has two decimals in this register, 0,65, where A170 and F100 write four.
    EXPECT_EQ(ComCodigo(linhas, "I100"),
              std::vector<std::string>{"|I100|1000,00|01|0,00|0,00|0,00|0,65|0,00|0,00|0,00|0,00||"});
    EXPECT_EQ(ComCodigo(linhas, "I199"), std::vector<std::string>{"|I199|0001234||"});
    EXPECT_EQ(ComCodigo(linhas, "I200"), std::vector<std::string>{"|I200|03||0,00|||"});
    EXPECT_EQ(ComCodigo(linhas, "I399"), std::vector<std::string>{"|I399|99|3|"});
    // One line for each of the seven registers made, plus I990.
    EXPECT_EQ(ComCodigo(linhas, "I990"), std::vector<std::string>{"|I990|8|"});
    const auto erros = Falhas();
    EXPECT_TRUE(erros.empty()) << erros.front();
}

TEST_F(EFDContribuicoesBlocosAI, BlockIBefore2014IsNeverWritten)
{
    // December 2013 is the last month without the block.
    Periodo(2013, 12, vlVersao202);
    Sped.Bloco_I().RegistroI001New().fIND_MOV = imComDados;
    Sped.Bloco_I().RegistroI010New().fCNPJ = "11222333000181";
    auto linhas = Grava();
    for (const auto &l : linhas)
        EXPECT_EQ(l.find("|I"), std::string::npos) << l;
    EXPECT_TRUE(Falhas().empty()) << Falhas().front();
}

// The currency mask must not touch the rates: with "#0.00" or with none, 1.65 is written as
// 1,6500.
TEST_F(EFDContribuicoesBlocosAI, ServiceDocumentChildrenAndRatesKeepFourDecimals)
{
    struct Caso
    {
        const char *Mascara, *Aliquota;
    } casos[] = {{"#0.00", "1,6500"}, {"", "1,6500"}}; // a rate rounded by the mask no longer gives its amount
    for (const Caso &c : casos)
    {
        SCOPED_TRACE(c.Mascara);
        // Set on Sped, outside the period, so each case sets its own mask before filling the file.
        Sped.SetCurMascara(c.Mascara);
        Periodo(2019, 6);
        TBloco_A &a = Sped.Bloco_A();
        a.RegistroA001New().fIND_MOV = imComDados;
        a.RegistroA010New().fCNPJ = "11222333000181";
        TRegistroA100 &d = a.RegistroA100New();
        // Cancelling empties the key, date and amount set below, but the children of the document
        // are still written.
        d.fCOD_SIT = sdfCancelado;
        d.fCHV_NFSE = "NFSE1";
        d.fDT_DOC = EncodeDate(2019, 6, 3);
        d.fVL_DOC = Currency(100);
        a.RegistroA110New().fCOD_INF = "INF";
        a.RegistroA111New().fIND_PROC = opSecexRFB;
        a.RegistroA120New().fLOC_EXE_SERV = lesExecutExterior;
        TRegistroA170 &i = a.RegistroA170New();
        i.fNUM_ITEM = 1;
        i.fNAT_BC_CRED = bccAqServUtiComoInsumo;
        i.fIND_ORIG_CRED = opcImportacao;
        i.fCST_PIS = stpisOperCredExcRecTribMercInt;
        i.fALIQ_PIS = 1.65;
        i.fCST_COFINS = stcofinsOperCredExcRecTribMercInt;
        auto linhas = Grava();
        std::vector<std::string> ordem;
        for (const auto &l : linhas)
            if (l.rfind("|A", 0) == 0)
                ordem.push_back(Campos(l)[0]);
        // Children follow their document in code order, and A170 comes last before the closing
        // line.
        EXPECT_EQ(ordem, (std::vector<std::string>{"A001", "A010", "A100", "A110", "A111", "A120", "A170", "A990"}));
        auto a100 = Campos(ComCodigo(linhas, "A100").at(0));
        EXPECT_EQ(a100.at(8), "") << "chave de um documento cancelado";
        EXPECT_EQ(a100.at(9), "");
        EXPECT_EQ(a100.at(11), "");
        EXPECT_EQ(ComCodigo(linhas, "A111").at(0), "|A111||3|");
        EXPECT_EQ(Campos(ComCodigo(linhas, "A120").at(0)).at(8), "1");
        auto a170 = Campos(ComCodigo(linhas, "A170").at(0));
        // Index 6 holds the nature of the credit, 7 its origin, 8 and 12 the PIS and COFINS tax
        // situations, and 10 the PIS rate.
        EXPECT_EQ(a170.at(6), "03");
        EXPECT_EQ(a170.at(7), "1");
        EXPECT_EQ(a170.at(8), "50");
        EXPECT_EQ(a170.at(10), c.Aliquota);
        EXPECT_EQ(a170.at(12), "50");
        EXPECT_EQ(ComCodigo(linhas, "A990").at(0), "|A990|8|");
    }
}

// No origin is held as one blank. Trimming removes it and leaves an empty field; without trimming
// the blank reaches the file.
TEST_F(EFDContribuicoesBlocosAI, ProcessWithoutOriginIsABlankUntrimmed)
{
    struct Caso
    {
        bool Trim;
        const char *Linha;
    } casos[] = {{true, "|I199|0001234||"}, {false, "|I199|0001234| |"}};
    for (const Caso &c : casos)
    {
        SCOPED_TRACE(c.Trim);
        Sped.SetTrimString(c.Trim);
        Periodo(2019, 6);
        TBloco_I &b = Sped.Bloco_I();
        b.RegistroI001New().fIND_MOV = imComDados;
        b.RegistroI010New().fCNPJ = "11222333000181";
        b.RegistroI100New();
        b.RegistroI199New() = {"0001234", opNenhum};
        EXPECT_EQ(ComCodigo(Grava(), "I199"), std::vector<std::string>{c.Linha});
        // This is why the counting tests read the counters before they call Grava.
        EXPECT_EQ(Sped.Bloco_I().RegistroI199Count(), 0) << "os contadores recomeçam com o próximo arquivo";
    }
}

TEST_F(EFDContribuicoesBlocosAI, RevenueContributionOrderAndCompanyTotals)
{
    Periodo(2019, 6);
    Sped.Bloco_0().Registro0140New().fCNPJ = "11222333000181";
    Sped.Bloco_0().Registro0145New().fCOD_INC_TRIB = "1";
    TBloco_P &p = Sped.Bloco_P();
    p.RegistroP001New().fIND_MOV = imComDados;
    TRegistroP200 &t = p.RegistroP200New(); // filled before any establishment: still written after them
    t.fPER_REF = "062019";
    t.fCOD_REC = "298501";
    p.RegistroP210New().fIND_AJ = "0";
    // Differs from the CNPJ in 0140 only in the last check digit, 2 instead of 1. It is reported,
    // and its P010 is still written.
    p.RegistroP010New().fCNPJ = "11222333000182";
    p.RegistroP100New();
    // Made before P110 but written after it: the order in the file comes from the registers, not
    // from the calls.
    p.RegistroP199New() = {"P1", "1"};
    p.RegistroP110New().fNUM_CAMPO = "07";
    auto linhas = Grava();
    std::vector<std::string> ordem;
    for (const auto &l : linhas)
        if (l.rfind("|P", 0) == 0)
            ordem.push_back(Campos(l)[0]);
    EXPECT_EQ(ordem, (std::vector<std::string>{"P001", "P010", "P100", "P110", "P199", "P200", "P210", "P990"}));
    EXPECT_TRUE(Reportado("(P-010) ESTABELECIMENTO: O CNPJ \"11222333000182\" digitado é inválido!"));
    EXPECT_EQ(ComCodigo(linhas, "P199"), std::vector<std::string>{"|P199|P1|1|"});
    EXPECT_EQ(ComCodigo(linhas, "P200"), std::vector<std::string>{"|P200|062019|0,00|0,00|0,00|0,00|298501|"});
    EXPECT_EQ(ComCodigo(linhas, "P990"), std::vector<std::string>{"|P990|8|"});
    // The code is matched together with the first field, which picks out the 9900 total of this
    // one register.
    EXPECT_EQ(ComCodigo(linhas, "9900|P210"), std::vector<std::string>{"|9900|P210|1|"});
}

} // namespace
} // namespace EFDContribuicoesTeste
