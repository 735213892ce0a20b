// CnabVerificadorTest.cpp - the independent CNAB checker accepts a sound file and names each structural fault.
#include "testing/CnabVerificador.h"

#include <gtest/gtest.h>

#include <functional>

namespace
{
// The last record gets its CR LF too, so a file is n * (width + 2) bytes: record 2 of a CNAB 400
// file starts at offset 402. The positions expected by the fault cases rest on this.
std::string Arquivo(const std::vector<std::string> &registros)
{
    std::string r;
    for (const auto &l : registros)
        r += l + "\r\n";
    return r;
}

// CNAB 400: header, one detail, trailer; sequence in 395-400.
std::vector<std::string> Cnab400()
{
    // Positions in these pairs count from 1, while the edits in the tests use string offsets from
    // 0: position 395 here is replace(394, ...) there. The edits must keep the length, or the
    // width fault appears as well.
    return {Registro(400, {{1, "01REMESSA01COBRANCA"}, {395, "000001"}}),
            Registro(400, {{1, "1"}, {38, "TITULO 1"}, {395, "000002"}}), Registro(400, {{1, "9"}, {395, "000003"}})};
}

// CNAB 240 (FEBRABAN 240 v10): file header, batch header, one P segment, batch trailer (3 records counted in
// 18-23), file trailer (1 batch in 18-23, 5 records in 24-29).
std::vector<std::string> Cnab240()
{
    // The first three characters are the bank, which must be the same in all five records. The
    // detail has its sequence in 9-13 and its segment letter in 14.
    return {Registro(240, {{1, "23700000"}}), Registro(240, {{1, "23700011"}}),
            Registro(240, {{1, "23700013"}, {9, "00001"}, {14, "P"}}), Registro(240, {{1, "23700015"}, {18, "000003"}}),
            Registro(240, {{1, "23799999"}, {18, "000001"}, {24, "000005"}})};
}

// Looks for a part of any problem, because one edit may break several rules and a case names only
// the one it is about.
bool Contem(const std::vector<std::string> &problemas, const std::string &trecho)
{
    for (const auto &p : problemas)
        if (p.find(trecho) != std::string::npos)
            return true;
    return false;
}

std::string Juntos(const std::vector<std::string> &problemas)
{
    std::string r;
    for (const auto &p : problemas)
        r += p + "\n";
    return r;
}
} // namespace

TEST(VerificarRemessa, SoundFilesHaveNoProblem)
{
    // Comparing with an empty list, instead of testing for emptiness, makes a failure print the
    // problems found.
    EXPECT_EQ(VerificarRemessa(Arquivo(Cnab400())), std::vector<std::string>{});
    EXPECT_EQ(VerificarRemessa(Arquivo(Cnab240())), std::vector<std::string>{});
}

TEST(VerificarRemessa, BankRecordTypesPass)
{
    // Caixa: a detail of type 7 (long agreement) and its message record; Santander: a title of P, Q, R, S and an
    // instruction of P alone.
    auto caixa = Cnab400();
    // Positions 77-79 of the header name the bank, and that choice decides which detail types are
    // accepted.
    caixa[0].replace(76, 3, "104");
    caixa[1][0] = '7';
    // The message record goes between the detail and the trailer and takes number 000003, so the
    // trailer moves to index 3 and must be renumbered to 000004.
    caixa.insert(caixa.begin() + 2, Registro(400, {{1, "2"}, {395, "000003"}}));
    caixa[3].replace(394, 6, "000004");
    EXPECT_EQ(VerificarRemessa(Arquivo(caixa)), std::vector<std::string>{});
    std::vector<std::string> santander = {Registro(240, {{1, "03300000"}}), Registro(240, {{1, "03300011"}})};
    // Each text fills the sequence in 9-13 and the segment letter in 14. The second P opens a new
    // title while the sequence runs on to 5.
    for (const char *seg : {"00001P", "00002Q", "00003R", "00004S", "00005P"})
        santander.push_back(Registro(240, {{1, "03300013"}, {9, seg}}));
    // Five segments plus the batch header and trailer make 7 records; with the file header and
    // trailer the file has 9.
    santander.push_back(Registro(240, {{1, "03300015"}, {18, "000007"}}));
    santander.push_back(Registro(240, {{1, "03399999"}, {18, "000001"}, {24, "000009"}}));
    EXPECT_EQ(VerificarRemessa(Arquivo(santander)), std::vector<std::string>{});
}

TEST(VerificarRemessa, EachFaultIsNamed)
{
    struct Caso
    {
        const char *nome;
        // A function rather than a string, so each case damages a fresh copy of the sound file and
        // no fault carries over to the next.
        std::function<std::string()> arquivo;
        const char *problema;
    };
    const Caso casos[] = {
        {"empty file", [] { return std::string(); }, "arquivo vazio"},
        {"LF without CR",
         [] {
             std::string a = Arquivo(Cnab400());
             // Offset 400 is the CR right after the first record; once it is gone the LF sits
             // there, which is the position reported.
             a.erase(400, 1);
             return a;
         },
         "LF sem CR na posição 400"},
        {"no line end after the last record",
         [] {
             std::string a = Arquivo(Cnab400());
             // Drops the two bytes of the final CR LF only; the record itself stays whole.
             a.resize(a.size() - 2);
             return a;
         },
         "o último registro não termina em CR LF"},
        {"record one position short",
         [] {
             auto r = Cnab400();
             r[1].pop_back();
             return Arquivo(r);
         },
         "registro 2 com 399 posições"},
        {"width of no CNAB", [] { return Arquivo({std::string(300, ' ')}); }, "largura 300 não é CNAB"},
        {"UTF-8 text in a field",
         [] {
             auto r = Cnab400();
             // Two bytes replace two, so the width stays 400. The position is that of the whole
             // file: 402 for the first record and its line end, plus 38, gives 440.
             r[1].replace(38, 2, "\xC3\xA7");
             return Arquivo(r);
         },
         "sequência UTF-8 na posição 440"},
        {"tab byte",
         [] {
             auto r = Cnab400();
             r[1][50] = '\t';
             return Arquivo(r);
         },
         "byte 9 fora do Windows-1252 imprimível"},
        {"400 sequence skips a number",
         [] {
             auto r = Cnab400();
             // The detail before it has 000002, so the trailer should be 000003.
             r[2].replace(394, 6, "000004");
             return Arquivo(r);
         },
         "CNAB 400: sequência 000004 no registro 3"},
        {"400 without trailer",
         [] {
             auto r = Cnab400();
             r[2][0] = '1';
             return Arquivo(r);
         },
         "CNAB 400: o último registro não é o trailer"},
        {"400 without remittance header",
         [] {
             auto r = Cnab400();
             // Both texts have 9 characters, so the rest of the header stays in place.
             r[0].replace(0, 9, "02RETORNO");
             return Arquivo(r);
         },
         "CNAB 400: o primeiro registro não é um header de remessa"},
        {"240 batch trailer miscounts",
         [] {
             auto r = Cnab240();
             // Offset 17 is position 18. The batch has its header, one P segment and its trailer,
             // so 3 is the right count.
             r[3].replace(17, 6, "000002");
             return Arquivo(r);
         },
         "CNAB 240: trailer de lote conta 000002, o lote tem 000003"},
        {"240 file trailer miscounts records",
         [] {
             auto r = Cnab240();
             r[4].replace(23, 6, "000004");
             return Arquivo(r);
         },
         "CNAB 240: trailer de arquivo conta 000004 registros, o arquivo tem 000005"},
        {"240 segment sequence",
         [] {
             auto r = Cnab240();
             r[2].replace(8, 5, "00002");
             return Arquivo(r);
         },
         "CNAB 240: sequência 00002 no lote, esperado 00001"},
        {"400 detail type outside the bank's layout",
         [] {
             auto r = Cnab400();
             r[0].replace(76, 3, "104");
             // Type 5 is tried under bank 104, for which the test above shows types 1 or 7 and the
             // message type 2 in use.
             r[1][0] = '5';
             return Arquivo(r);
         },
         "CNAB 400: registro do tipo '5' fora do layout do banco 104, registro 2"},
        {"400 message record without a detail before it",
         [] {
             auto r = Cnab400();
             r[0].replace(76, 3, "104");
             // The only detail becomes a message record, which then follows the header directly
             // and has no title to belong to.
             r[1][0] = '2';
             return Arquivo(r);
         },
         "CNAB 400: registro de mensagem sem detalhe antes, registro 2"},
        {"240 segment outside the bank's layout",
         [] {
             auto r = Cnab240();
             // The bank is changed in every record; in the detail alone it would raise the
             // different-bank fault instead.
             for (auto &l : r)
                 l.replace(0, 3, "041");
             r[2][13] = 'S';
             return Arquivo(r);
         },
         "CNAB 240: segmento 'S' fora do layout do banco 041 no registro 3"},
        {"240 title without its segment P",
         [] {
             auto r = Cnab240();
             // The segment keeps sequence 00001, so the only thing wrong is that Q comes with no P
             // before it.
             r[2][13] = 'Q';
             return Arquivo(r);
         },
         "CNAB 240: segmento Q fora de ordem"},
        {"240 another bank in a record",
         [] {
             auto r = Cnab240();
             r[2].replace(0, 3, "001");
             return Arquivo(r);
         },
         "CNAB 240: banco diferente no registro 3"},
    };
    for (const Caso &c : casos)
    {
        SCOPED_TRACE(c.nome);
        const auto problemas = VerificarRemessa(c.arquivo());
        EXPECT_TRUE(Contem(problemas, c.problema)) << Juntos(problemas);
    }
}

// Bradesco's published example: carteira 06, nosso número 00000000003, 2006-06-10.
TEST(VerificarCodigoBarras, PublishedBoletoPassesAndTamperedOnesFail)
{
    // Reads as bank 237, currency 9, check digit 6, due-date factor 3168, amount 0000000100 (R$
    // 1,00) and 25 digits of the bank's own. The typed line carries the same data in another
    // order, with a check digit for each of its first three fields.
    const std::string cb = "23796316800000001002949060000000000300065800";
    const std::string linha = "23792.94909 60000.000004 03000.658009 6 31680000000100";
    EXPECT_EQ(VerificarCodigoBarras(cb, linha), std::vector<std::string>{});

    std::string outroDigito = cb;
    // Index 4 is the check digit over the other 43 digits, so changing it alone leaves the data
    // intact and only the digit wrong.
    outroDigito[4] = '7';
    EXPECT_TRUE(Contem(VerificarCodigoBarras(outroDigito, linha), "dígito do código de barras 7, esperado 6"));
    std::string outraLinha = linha;
    outraLinha[10] = '8'; // the first field's check digit
    EXPECT_TRUE(Contem(VerificarCodigoBarras(cb, outraLinha), "linha digitável " + outraLinha));
    // Without its first digit the code has 43.
    EXPECT_TRUE(Contem(VerificarCodigoBarras(cb.substr(1), linha), "não tem 44 dígitos"));
}

TEST(LerCodigoBarras, DueDateAndAmountReadBack)
{
    using namespace std::chrono;
    struct Caso
    {
        const char *origem, *codigo;
        // The four-digit factor came round again in 2025, so a code alone does not settle its
        // date: the reference date picks the cycle. Factor 1000 is 2025-02-22 in the second cycle,
        // so 1016 is 2025-03-10.
        year_month_day referencia, vencimento;
        int64_t centavos;
    } casos[] = {
        {"published Bradesco example, first factor cycle", "23796316800000001002949060000000000300065800",
         2006y / June / 1, 2006y / June / 10, 100},
        {"Caixa SIGCB manual example, after the factor restart", "10494101600000150002468107000100040000000428",
         2025y / March / 1, 2025y / March / 10, 15000},
        {"factor 0000: no due date", "23790000000000001002949060000000000300065800", 2025y / March / 1,
         year_month_day{}, 100},
    };
    for (const Caso &c : casos)
    {
        SCOPED_TRACE(c.origem);
        const auto lido = LerCodigoBarras(c.codigo, c.referencia);
        // Must stop the test when nothing was read, since the lines below dereference the result.
        ASSERT_TRUE(lido.has_value());
        EXPECT_EQ(lido->vencimento, c.vencimento);
        EXPECT_EQ(lido->centavos, c.centavos);
    }
    EXPECT_FALSE(LerCodigoBarras("123", 2025y / March / 1).has_value());
}
