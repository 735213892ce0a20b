// ZOVaDFeUtilTest.cpp
//   Access key, number forms, code checks and the technical manager's hash.
#include "fiscal/common/ZOVaDFeUtil.h"

#include <gtest/gtest.h>

#include "testing/Arquivos.h"

#include "base/ZOVaCalcDigito.h"
#include "fiscal/common/pcnAuxiliar.h"

using namespace ZOVaDFeUtil;

// A key is 35 fixed digits, an 8-digit numeric code and one check digit, 44 in total. The test
// checks each part by position.
TEST(ZOVaDFeUtil, AccessKeyLayout)
{
    const TDateTime emissao = EncodeDate(2024, 1, 15);
    struct Caso
    {
        const char *nome, *doc;
        int codigo;
        // Read for the first row: 35 state, 2401 year and month, 11222333000181 document, 55
        // model, 001 series, 000000123 number, 1 emission type. Punctuation is dropped, and an
        // 11-digit CPF gets three leading zeros to fill the 14 places.
        const char *prefixo; // the 35 digits before the numeric code
    } casos[] = {
        {"CNPJ com pontuação", "11.222.333/0001-81", 12345678, "35240111222333000181550010000001231"},
        {"CPF completado com zeros", "529.982.247-25", 12345678, "35240100052998224725550010000001231"},
        {"CNPJ alfanumérico", "12.ABC.345/01DE-35", 12345678, "35240112ABC34501DE35550010000001231"},
    };
    for (const auto &c : casos)
    {
        SCOPED_TRACE(c.nome);
        const std::string k = ZOVaDFeUtil::GerarChaveAcesso(35, emissao, c.doc, 1, 123, 1, c.codigo, 55);
        ASSERT_EQ(k.size(), 44u);
        EXPECT_EQ(k.substr(0, 35), c.prefixo);
        EXPECT_EQ(k.substr(35, 8), "12345678");
        int digito = -1;
        // The check digit is recomputed over the first 43 characters. Starting digito at -1 means
        // a value that was not written cannot match a one-digit suffix.
        ASSERT_TRUE(GerarDigito(digito, k.substr(0, 43)));
        EXPECT_EQ(k.substr(43), std::to_string(digito));
        // rfind with position 0 is a starts-with test, so the CPF row is not put through
        // ValidarChave here.
        if (std::string(c.nome).rfind("CNPJ", 0) == 0)
        {
            EXPECT_TRUE(ValidarChave(k)); // the key checker of the auxiliary routines agrees
        }
    }
    // With 0 or -1 the caller gives no usable code and the key carries another one. The test
    // therefore asks ValidarCodigoDFe whether characters 35 to 42 suit document number 123,
    // instead of comparing fixed text.
    for (int codigo : {0, -1})
    {
        SCOPED_TRACE(codigo);
        const std::string k = ZOVaDFeUtil::GerarChaveAcesso(35, emissao, "11222333000181", 1, 123, 1, codigo, 55);
        EXPECT_TRUE(ValidarCodigoDFe(std::stoll(k.substr(35, 8)), 123)) << k;
        EXPECT_TRUE(ValidarChave(k));
    }
}

TEST(ZOVaDFeUtil, NumberAndKeyForms)
{
    // The number is padded to 9 digits in groups of three; the NFSe form below pads to 15, split 4
    // and 11.
    EXPECT_EQ(FormatarNumeroDocumentoFiscal("7"), "000.000.007");
    EXPECT_EQ(FormatarNumeroDocumentoFiscalNFSe("7"), "0000.00000000007");
    // 44 characters make 11 groups of four, and the 10 spaces between them bring the length to 54.
    const std::string f = FormatarChaveAcesso("35240111222333000181550010000001231123456781");
    EXPECT_EQ(f.size(), 54u);
    EXPECT_EQ(f, "3524 0111 2223 3300 0181 5500 1000 0001 2311 2345 6781");
    // Letters of an alphanumeric CNPJ count as ordinary key characters and come out in upper case.
    EXPECT_EQ(FormatarChaveAcesso("35240112abc34501de35550010000001231123456781"),
              "3524 0112 ABC3 4501 DE35 5500 1000 0001 2311 2345 6781");
}

TEST(ZOVaDFeUtil, CodeChecks)
{
    int ano, mes, dia;
    DecodeDate(Today(), ano, mes, dia);
    // Adding 100 and dropping the first character keeps the leading zero: 2005 gives 105, then
    // "05". The years come from today's date because the checkers compare them with the current
    // year.
    const std::string yy = std::to_string(ano % 100 + 100).substr(1);
    const std::string velho = std::to_string((ano - 5) % 100 + 100).substr(1);
    auto comDigito = [](const std::string &corpo) { return corpo + Modulo11(corpo, 2, 9); };
    const std::string recopi18 = "201801010000000012";
    // RECOPI ends in two check digits. The second is computed over 19 digits that already include
    // the first, so the order of these two lines matters.
    const std::string recopi19 = recopi18 + Modulo11(recopi18, 1, 18);
    const std::string recopi = recopi19 + Modulo11(recopi19, 1, 19);
    struct Caso
    {
        const char *nome;
        // The checkers share one signature, which lets a single table drive them all. In the
        // drawback row with 11 digits, "99" is the part that gets dropped, leaving year, six
        // digits and check digit.
        bool (*f)(const std::string &);
        std::string valor;
        bool esperado;
    } casos[] = {
        {"DI do ano com dígito", ValidaDIDSI, comDigito("2" + yy + "12345678"), true},
        {"DI de ano antigo", ValidaDIDSI, comDigito("2" + velho + "12345678"), false},
        {"DI começando por 3", ValidaDIDSI, comDigito("3" + yy + "12345678"), false},
        {"DIRE do ano", ValidaDIRE, yy + "0000000001", true},
        {"DIRE com pontuação", ValidaDIRE, yy + "00000000-1", false},
        {"RE vazio", ValidaRE, "", true},
        {"RE doze zeros", ValidaRE, "000000000000", true},
        {"RE terminado em 000", ValidaRE, yy + "1234567000", false},
        {"RE do ano", ValidaRE, yy + "1234567001", true},
        {"drawback de 11 dígitos perde os dois primeiros", ValidaDrawback, "99" + comDigito(yy + "123456"), true},
        {"drawback com dígito errado", ValidaDrawback, yy + "1234569" + "9", false},
        {"RECOPI", ValidaRECOPI, recopi, true},
        {"RECOPI com dígito trocado", ValidaRECOPI, recopi.substr(0, 19) + char('0' + (recopi[19] - '0' + 1) % 10),
         false},
        {"NVE maiúsculas", ValidaNVE, "AA0001", true},
        {"NVE minúsculas", ValidaNVE, "ab1234", true},
        {"NVE uma letra", ValidaNVE, "A12345", false},
        {"NVE tamanho 7", ValidaNVE, "AA00011", false},
        {"assinado", XmlEstaAssinado, "<NFe><SIGNATURE xmlns=\"x\"/></NFe>", true},
        {"elemento começando por signature", XmlEstaAssinado, "<signatureQualquer/>", true},
        {"sem assinatura", XmlEstaAssinado, "<NFe/>", false},
    };
    for (const auto &c : casos)
    {
        SCOPED_TRACE(c.nome);
        EXPECT_EQ(c.f(c.valor), c.esperado) << c.valor;
    }
}

// The expected text is 28 Base64 characters with one padding sign, which is 20 bytes, the size of
// a SHA-1 digest. A fixed vector also catches a change in how the two inputs are joined.
TEST(ZOVaDFeUtil, HashCSRTMatchesTheTechnicalNoteExample)
{
    // NT 2018.005, example of the hashCSRT field.
    EXPECT_EQ(CalcularHashCSRT("G8063VRTNDMO886SFNK5LDUDEI24XJ22YIPO", "41180678393592000146558900000006041028190697"),
              "aWv6LeEM4X6u4+qBI2OYZ8grigw=");
}

TEST(ZOVaDFeUtil, MunicipalityLookUpsReadTheCacheOfTheFolderGiven)
{
    kivotest::TPastaTemp pasta;
    // A cache holding every state (so nothing is downloaded) and two cities of SP.
    std::string cache;
    // The list has the 26 states and the Federal District. Dropping one would make the cache
    // incomplete and could send the look-up to the network.
    for (const char *uf : {"11|RO", "12|AC", "13|AM", "14|RR", "15|PA", "16|AP", "17|TO", "21|MA", "22|PI",
                           "23|CE", "24|RN", "25|PB", "26|PE", "27|AL", "28|SE", "29|BA", "31|MG", "32|ES",
                           "33|RJ", "35|SP", "41|PR", "42|SC", "43|RS", "50|MS", "51|MT", "52|GO", "53|DF"})
    {
        cache += std::string(uf) + "|Estado|1|Regiao|1.5|1\r\n";
        // City rows come right after the row of their state and repeat its code and abbreviation.
        // Records end in CRLF and fields are split by a bar.
        if (std::string(uf) == "35|SP")
            cache += "3550308|São Paulo|35|SP|1521.202|11451245\r\n3509502|Campinas|35|SP|794.571|1139047\r\n";
    }
    kivotest::GravarArquivo(pasta / "ZOVaIBGE.txt", cache);
    // The two look-ups are inverses over the same row: code 3509502 to name, then name to code.
    EXPECT_EQ(ObterNomeMunicipio("SP", 3509502, pasta.Caminho()), "Campinas");
    EXPECT_EQ(ObterCodigoMunicipio("Campinas", "SP", pasta.Caminho()), 3509502);
}
