// EFDBloco1Test.cpp - block 1 of the EFD ICMS/IPI file: fuel, mills, electricity, other assessments and GIAF
// registers, read back from the written file and checked against the Guia Prático field tables.
#include "fiscal/sped/efd-icms-ipi/ZOVaSPEDFiscal.h"

#include <algorithm>
#include <filesystem>
#include <functional>
#include <map>

#include <gtest/gtest.h>

#include "fiscal/sped/efd-icms-ipi/ZOVaEFDGuiaPratico.h"

using namespace efd_icms;

namespace
{

std::vector<std::string> linhasDe(const std::string &bytes)
{
    std::vector<std::string> l;
    size_t de = 0;
    for (size_t p; (p = bytes.find("\r\n", de)) != std::string::npos; de = p + 2)
        l.push_back(bytes.substr(de, p - de));
    return l;
}

std::string codigoDe(const std::string &linha)
{
    return linha.substr(1, linha.find('|', 1) - 1);
}

std::string repete(const std::string &s, int n)
{
    std::string r;
    for (int i = 0; i < n; ++i)
        r += s;
    return r;
}

class EFDBloco1Test : public ::testing::Test
{
protected:
    void SetUp() override
    {
        pasta =
            std::filesystem::temp_directory_path() / ("kivo_efd1_" + std::to_string(::getpid()) + "_" +
                                                      ::testing::UnitTest::GetInstance()->current_test_info()->name());
        std::filesystem::remove_all(pasta);
        std::filesystem::create_directories(pasta);
        novo();
    }
    void TearDown() override { std::filesystem::remove_all(pasta); }

    void novo()
    {
        sped = std::make_unique<TZOVaSPEDFiscal>();
        erros.clear();
        sped->SetOnError([this](const std::string &m) { erros.push_back(m); });
    }

    // A January file of a taxpayer of the given state, block 1 with data.
    TBloco_1 &inicia(const std::string &uf, TZOVaCodVer versao, int ano = 2020)
    {
        sped->SetDT_INI(EncodeDate(ano, 1, 1));
        sped->SetDT_FIN(EncodeDate(ano, 1, 31));
        sped->SetPath(pasta.string());
        sped->SetArquivo("SPED.txt");
        auto &r = sped->Bloco_0().Registro0000New();
        r.fCOD_VER = versao;
        r.fCOD_FIN = raOriginal;
        r.fNOME = "EMPRESA TESTE";
        r.fCNPJ = "11222333000181";
        r.fUF = uf;
        r.fIE = "ISENTO";
        r.fCOD_MUN = uf == "PE" ? 2611606 : 3550308;
        r.fIND_PERFIL = pfPerfilA;
        r.fIND_ATIV = atOutros;
        sped->Bloco_0().Registro0001New().fIND_MOV = imSemDados;
        auto &b1 = sped->Bloco_1();
        b1.Registro1001New().fIND_MOV = imComDados;
        return b1;
    }

    // Writes the file; Escrito runs once block 1 is written, before SaveFileTXT drops the registers and counts.
    std::vector<std::string> gera(const std::function<void()> &Escrito = {})
    {
        sped->IniciaGeracao();
        sped->WriteBloco_1();
        if (Escrito)
            Escrito();
        sped->SaveFileTXT();
        bytes = LoadFileToString((pasta / "SPED.txt").string()).value_or("");
        for (const auto &f : VerificaArquivoSPED(bytes, LayoutGuiaEFDICMSIPI()))
            ADD_FAILURE() << f;
        return linhasDe(bytes);
    }

    // Codes of the block 1 lines, in file order.
    static std::vector<std::string> codigosBloco1(const std::vector<std::string> &l)
    {
        std::vector<std::string> c;
        for (const auto &s : l)
            if (s.size() > 1 && s[1] == '1')
                c.push_back(codigoDe(s));
        return c;
    }

    // The block's named counters of the kinds these tests fill.
    static std::map<std::string, int> lerContadores(const TBloco_1 &b)
    {
        return {
            {"1300", b.Registro1300Count()}, {"1310", b.Registro1310Count()}, {"1320", b.Registro1320Count()},
            {"1350", b.Registro1350Count()}, {"1360", b.Registro1360Count()}, {"1370", b.Registro1370Count()},
            {"1390", b.Registro1390Count()}, {"1391", b.Registro1391Count()}, {"1500", b.Registro1500Count()},
            {"1510", b.Registro1510Count()}, {"1900", b.Registro1900Count()}, {"1910", b.Registro1910Count()},
            {"1920", b.Registro1920Count()}, {"1921", b.Registro1921Count()}, {"1922", b.Registro1922Count()},
            {"1923", b.Registro1923Count()}, {"1925", b.Registro1925Count()}, {"1926", b.Registro1926Count()},
            {"1960", b.Registro1960Count()}, {"1970", b.Registro1970Count()}, {"1975", b.Registro1975Count()},
            {"1980", b.Registro1980Count()},
        };
    }

    // Fills one of every register of these groups, some twice, with distinct values.
    void preencheTudo(TBloco_1 &b)
    {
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
        auto &cancelada = b.Registro1500New();
        cancelada.fCOD_SIT = sdCancelado;

        auto &outra = b.Registro1900New();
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
        b.Registro1900New(); // an empty one: one-character indicator written "0"

        auto &g1 = b.Registro1960New();
        g1.fIND_AP = "1";
        g1.fG1_01 = Currency(1);
        g1.fG1_11 = Currency(11);
        auto &g3 = b.Registro1970New();
        g3.fIND_AP = "2";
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

    std::filesystem::path pasta;
    std::unique_ptr<TZOVaSPEDFiscal> sped;
    std::vector<std::string> erros;
    std::string bytes;
};

// Lines of block 1 in file order: children right after their parent, 1360 before 1370, 1921 with its 1922 and
// 1923 before 1925 and 1926, the GIAF registers last; every kind counted in 9900, the block in 1990.
TEST_F(EFDBloco1Test, WholeTreeIsWrittenInOrderAndCounted)
{
    auto &b = inicia("PE", vlVersao113);
    preencheTudo(b);
    std::map<std::string, int> contados;
    auto l = gera([&] { contados = lerContadores(b); });
    const std::vector<std::string> esperado = {"1001", "1300", "1310", "1300", "1310", "1320", "1320", "1350",
                                               "1360", "1360", "1370", "1390", "1391", "1500", "1510", "1500",
                                               "1900", "1910", "1920", "1921", "1922", "1923", "1925", "1926",
                                               "1900", "1960", "1970", "1975", "1980", "1990"};
    EXPECT_EQ(codigosBloco1(l), esperado);
    EXPECT_NE(std::find(l.begin(), l.end(), "|1990|" + std::to_string(esperado.size()) + "|"), l.end());

    std::map<std::string, int> porCodigo;
    for (const auto &c : esperado)
        ++porCodigo[c];
    for (const auto &[codigo, n] : porCodigo)
    {
        SCOPED_TRACE(codigo);
        EXPECT_EQ(std::count(l.begin(), l.end(), "|9900|" + codigo + "|" + std::to_string(n) + "|"), 1);
        if (codigo != "1001" && codigo != "1990")
        {
            EXPECT_EQ(contados[codigo], n);
        }
    }
    EXPECT_TRUE(erros.empty()) << erros.front();
}

// The exact text of each kind: formatter words, code texts, widths and empty fields.
TEST_F(EFDBloco1Test, LinesCarryTheLayoutFormats)
{
    preencheTudo(inicia("PE", vlVersao113));
    auto l = gera();
    const std::string z2 = "0,00|", z3 = "0,000|";
    struct Caso
    {
        const char *nome;
        std::string linha;
    };
    const Caso casos[] = {
        {"1300 volumes fixed 3, closing date", "|1300|GAS|31012020|1000,500|200,000|" + repete(z3, 6)},
        {"1300 without closing date", "|1300|DIESEL||" + repete(z3, 8)},
        {"1310 tank", "|1310|T2|" + repete(z3, 7) + "1,250|"},
        {"1320 nozzle readings",
         "|1320|B1|7|LACRE|JOSE|11222333000181|11144477735|12345,678|12000,000|20,000|325,678|"},
        {"1350 digital measuring", "|1350|S1|FAB|M1|1|"},
        {"1360 without date", "|1360|L1||"},
        {"1360 with date", "|1360|L2|05012020|"},
        {"1370", "|1370|B1|GAS|T1|"},
        {"1391 under 014", "|1391|02012020|10,50|" + repete(z2, 12) + "4,00|OK|ETANOL|2|3,25|"},
        {"1500 rural, three-phase, group A1",
         "|1500|0|1|F1|06|00|1||07|123|10012020||100,00|5,00|" + repete(z2, 8) + "|0,00|0,00|3|01|"},
        {"1500 cancelled, no connection kind, no group", "|1500|||||02|||01||||" + repete(z2, 10) + "|0,00|0,00|1||"},
        {"1510 item", "|1510|1|KWH|0101|150,500|KWH|100,00|0,00|090|5258|100,00|18,00|18,00|" + repete(z2, 3) +
                          "1|P2|0,65|3,00|3.1|"},
        {"1900 indicator cut to one character", "|1900|1|ZFM|"},
        {"1900 empty indicator", "|1900|0||"},
        {"1910", "|1910|01012020|31012020|"},
        {"1920", "|1920|10,00|" + repete(z2, 8) + "9,00|0,00|1,50|"},
        {"1921", "|1921|PE000001|AJ|2,00|"},
        {"1922 process origin as text", "|1922|DA1|P1|SEFAZ|PR|T|"},
        {"1923 without date", "|1923|F1|55|1||99||GAS|1,00||"},
        {"1925", "|1925|INF|3,00|D|"},
        {"1926", "|1926|000|4,00|10022020|REC|||||012020|"},
        {"1960 lines 01 to 11", "|1960|1|1,00|" + repete(z2, 9) + "11,00|"},
        {"1970 total between 07 and 08", "|1970|2|" + repete(z2, 6) + "7,00|99,00|8,00|0,00|"},
        {"1975", "|1975|4,00|10,00|11,00|12,00|"},
        {"1980 lines 01 to 12", "|1980|3|" + repete(z2, 11) + "12,00|"},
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
        EXPECT_EQ(std::count(l.begin(), l.end(), "|1391||" + repete("0,00|", 14) + c.fim.substr(1)), 1);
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
    const Caso casos[] = {
        {"PE", vlVersao112, 2019, true},  {"PE", vlVersao119, 2026, true},  {"PE", vlVersao111, 2018, false},
        {"pe", vlVersao113, 2020, false}, {"SP", vlVersao113, 2020, false},
    };
    for (const auto &c : casos)
    {
        SCOPED_TRACE(std::string(c.uf) + " " + CodVerToStr(c.versao));
        novo();
        auto &b = inicia(c.uf, c.versao, c.ano);
        b.Registro1900New().fIND_APUR_ICMS = "3";
        b.Registro1960New().fIND_AP = "1";
        b.Registro1970New().fIND_AP = "1";
        b.Registro1975New();
        b.Registro1980New().fIND_AP = "1";
        std::map<std::string, int> contados;
        auto l = gera([&] { contados = lerContadores(b); });
        const int n = c.escreve ? 1 : 0;
        for (std::string codigo : {"1960", "1970", "1975", "1980"})
        {
            SCOPED_TRACE(codigo);
            EXPECT_EQ(std::count_if(l.begin(), l.end(), [&](const std::string &s) { return codigoDe(s) == codigo; }),
                      n);
            EXPECT_EQ(std::count(l.begin(), l.end(), "|9900|" + codigo + "|1|"), n);
        }
        EXPECT_EQ(contados["1960"] + contados["1970"] + contados["1975"] + contados["1980"], 4 * n);
        EXPECT_EQ(contados["1900"], 1);
        EXPECT_NE(std::find(l.begin(), l.end(), "|1990|" + std::to_string(3 + 4 * n) + "|"), l.end());
    }
}

// A block left without data writes none of its lists, however full.
TEST_F(EFDBloco1Test, BlockWithoutDataWritesNoList)
{
    auto &b = inicia("PE", vlVersao113);
    preencheTudo(b);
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
    struct Caso
    {
        const char *nome;
        std::function<void(TBloco_1 &)> prepara;
        std::function<void(TBloco_1 &)> cria;
        const char *mensagem; // nullptr: the list's index error
    };
    const Caso casos[] = {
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
        TBloco_1 b;
        if (c.prepara)
            c.prepara(b);
        if (!c.mensagem)
            EXPECT_THROW(c.cria(b), std::out_of_range);
        else
        {
            try
            {
                c.cria(b);
                ADD_FAILURE() << "nothing raised";
            }
            catch (const std::out_of_range &e)
            {
                ADD_FAILURE() << "index error instead: " << e.what();
            }
            catch (const std::runtime_error &e)
            {
                EXPECT_STREQ(e.what(), c.mensagem);
            }
        }
    }
}

} // namespace
