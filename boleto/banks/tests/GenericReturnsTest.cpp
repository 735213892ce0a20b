// GenericReturnsTest.cpp - return files of every bank that reads them, through the generic FEBRABAN CNAB 240 and
// CNAB 400 readers or its own: files written here from the layouts' offsets, every amount in its own field and
// read back into its own property.
#include <gtest/gtest.h>

#include <functional>
#include <map>
#include <string>
#include <vector>

#include "ConferenciaBoleto.h"
#include "TituloTeste.h"
#include "testing/CnabVerificador.h"

namespace
{

class GenericReturnsFixture : public BancoFixture
{
protected:
    void Preparar(TZOVaTipoCobranca tipo)
    {
        boleto.ListadeBoletos.Clear();
        Iniciar(tipo);
        boleto.LeCedenteRetorno = false;
    }
};

// The amounts of the file, each different, so a field read from another's offset shows.
struct TValores
{
    const char *documento = "150.00", *despesa = "2.50", *juros = "1.20", *desconto = "3.00", *abatimento = "4.00",
               *iof = "0.50", *recebido = "142.20", *outrasDespesas = "0.70", *outrosCreditos = "0.80",
               *pago = "142.90"; // where the layout has a paid amount apart from the received one
};

// "150.00" as the file writes it: the cents, zero-filled.
std::string Centavos(const char *valor, size_t largura)
{
    std::string digitos(valor);
    std::erase(digitos, '.');
    return std::string(largura - digitos.size(), '0') + digitos;
}

// The generic CNAB 400 return header of issuer 3069: bank 077-079, date 095, file number 109.
std::string Cabecalho400(const char *banco)
{
    return Registro(400, {{1, "02RETORNO01COBRANCA"},
                          {27, "00000000000000003069"},
                          {47, "PADARIA SAO JOSE LTDA"},
                          {77, banco},
                          {95, "250325"},
                          {109, "00042"}});
}

void ConferirValores(const TZOVaTitulo &t, const TValores &v)
{
    EXPECT_EQ(t.ValorDocumento(), Currency::fromText(v.documento));
    EXPECT_EQ(t.ValorDespesaCobranca, Currency::fromText(v.despesa));
    EXPECT_EQ(t.ValorMoraJuros, Currency::fromText(v.juros));
    EXPECT_EQ(t.ValorDesconto, Currency::fromText(v.desconto));
    EXPECT_EQ(t.ValorAbatimento, Currency::fromText(v.abatimento));
    EXPECT_EQ(t.ValorIOF, Currency::fromText(v.iof));
    EXPECT_EQ(t.ValorRecebido, Currency::fromText(v.recebido));
    EXPECT_EQ(t.ValorOutrasDespesas, Currency::fromText(v.outrasDespesas));
    EXPECT_EQ(t.ValorOutrosCreditos, Currency::fromText(v.outrosCreditos));
}

} // namespace

TEST_F(GenericReturnsFixture, Cnab240OfTheBanksWithoutALayoutOfTheirOwn)
{
    const struct
    {
        const char *nome;
        TZOVaTipoCobranca tipo;
        const char *banco; // positions 1-3 of every record
    } casos[] = {
        {"Bic", cobBicBanco, "237"},
        {"Bradesco for SICOOB", cobBradescoSICOOB, "237"},
        {"Safra through Bradesco", cobSafraBradesco, "237"},
        {"Pine", cobBancoPine, "643"},
        {"Pine through Bradesco", cobBancoPineBradesco, "237"},
        {"Unicred RS", cobUnicredRS, "091"},
        {"Unicred ES", cobUnicredES, "136"},
        {"Unicred SC", cobUnicredSC, "237"},
        {"Citibank", cobCitiBank, "745"},
        {"Bradesco", cobBradesco, "237"},
        {"Itaú", cobItau, "341"},
        {"Mercantil", cobBancoMercantil, "389"},
        {"Cresol", cobBancoCresolSCRS, "237"},
        {"Uniprime Norte PR", cobUniprimeNortePR, "084"},
    };
    const TValores v;
    for (const auto &c : casos)
    {
        SCOPED_TRACE(c.nome);
        Preparar(c.tipo);
        // FEBRABAN CNAB 240: file header (inscription 019-032, return "2" at 143, date 144, number 158), segment T
        // (occurrence 016, due date 074, amount 082, tariff 199) and segment U (interest 018, discount 033,
        // abatement 048, IOF 063, received 078, other expenses 108, other credits 123, dates 138 and 146).
        const std::string header = Registro(240, {{1, c.banco},
                                                  {4, "0000"},
                                                  {8, "0"},
                                                  {18, "2"},
                                                  {19, "11222333000181"},
                                                  {73, "PADARIA SAO JOSE LTDA"},
                                                  {143, "2"},
                                                  {144, "25032025"},
                                                  {158, "000042"}});
        const std::string lote = Registro(240, {{1, c.banco}, {4, "0001"}, {8, "1"}});
        const std::string t = Registro(240, {{1, c.banco},
                                             {4, "0001"},
                                             {8, "3"},
                                             {9, "00001"},
                                             {14, "T"},
                                             {16, "06"},
                                             {58, "1"},
                                             {74, "10032025"},
                                             {82, Centavos(v.documento, 15)},
                                             {106, "SN0000071"},
                                             {199, Centavos(v.despesa, 15)}});
        const std::string u = Registro(240, {{1, c.banco},
                                             {4, "0001"},
                                             {8, "3"},
                                             {9, "00002"},
                                             {14, "U"},
                                             {16, "06"},
                                             {18, Centavos(v.juros, 15)},
                                             {33, Centavos(v.desconto, 15)},
                                             {48, Centavos(v.abatimento, 15)},
                                             {63, Centavos(v.iof, 15)},
                                             {78, Centavos(v.recebido, 15)},
                                             {108, Centavos(v.outrasDespesas, 15)},
                                             {123, Centavos(v.outrosCreditos, 15)},
                                             {138, "11032025"},
                                             {146, "12032025"}});
        const std::string fimLote = Registro(240, {{1, c.banco}, {4, "0001"}, {8, "5"}});
        const std::string fim = Registro(240, {{1, c.banco}, {4, "9999"}, {8, "9"}});
        LerRetorno({header, lote, t, u, fimLote, fim});
        ASSERT_EQ(boleto.ListadeBoletos.Count(), 1u);
        EXPECT_EQ(boleto.NumeroArquivo, 42);
        const TZOVaTitulo &a = boleto.ListadeBoletos[0];
        EXPECT_EQ(a.SeuNumero, "SN0000071");
        EXPECT_EQ(a.Vencimento(), EncodeDate(2025, 3, 10));
        EXPECT_EQ(a.DataOcorrencia, EncodeDate(2025, 3, 11));
        EXPECT_EQ(a.DataCredito, EncodeDate(2025, 3, 12));
        ConferirValores(a, v);
        // Not asked to read the issuer: the name in the file does not replace the shop's.
        EXPECT_NE(boleto.Cedente().Nome, "PADARIA SAO JOSE LTDA");
    }
}

TEST_F(GenericReturnsFixture, Cnab400OfTheBanksReadingTheGenericOne)
{
    const struct
    {
        const char *nome;
        TZOVaTipoCobranca tipo;
        const char *banco;                                  // header 077-079
        TZOVaTipoOcorrencia liquidado = toRetornoLiquidado; // what the bank's table makes of "06"
    } casos[] = {
        {"Banco do Brasil for SICOOB", cobBancoDoBrasilSICOOB, "001"},
        {"Unicred RS", cobUnicredRS, "091"},
        {"Unicred SC", cobUnicredSC, "237"},
        {"Bradesco", cobBradesco, "237"},
        {"Mercantil", cobBancoMercantil, "389", toRetornoOutrasOcorrencias}, // the base table translates nothing
        {"Cresol", cobBancoCresolSCRS, "237"},
        {"Uniprime Norte PR", cobUniprimeNortePR, "084"},
    };
    for (const auto &c : casos)
    {
        SCOPED_TRACE(c.nome);
        Preparar(c.tipo);
        boleto.LeCedenteRetorno = true; // the file names the issuer
        const TValores v;
        // Generic CNAB 400: header "02RETORNO" (bank 077-079, date 095, number 109); detail (occurrence 109, due date
        // 147, amount 153, tariff 176, other expenses 189, IOF 215, abatement 228, discount 241, received 254,
        // interest 267, other credits 280, credit date 296).
        const std::string header = Cabecalho400(c.banco);
        const std::string detalhe = Registro(400, {{1, "102"},
                                                   {4, "11222333000181"},
                                                   {26, "3069"},
                                                   {38, "SN0000071"},
                                                   {109, "06"},
                                                   {111, "110325"},
                                                   {147, "100325"},
                                                   {153, Centavos(v.documento, 13)},
                                                   {176, Centavos(v.despesa, 13)},
                                                   {189, Centavos(v.outrasDespesas, 13)},
                                                   {215, Centavos(v.iof, 13)},
                                                   {228, Centavos(v.abatimento, 13)},
                                                   {241, Centavos(v.desconto, 13)},
                                                   {254, Centavos(v.recebido, 13)},
                                                   {267, Centavos(v.juros, 13)},
                                                   {280, Centavos(v.outrosCreditos, 13)},
                                                   {296, "120325"}});
        LerRetorno({header, detalhe, Registro(400, {{1, "9"}})});
        ASSERT_EQ(boleto.ListadeBoletos.Count(), 1u);
        EXPECT_EQ(boleto.NumeroArquivo, 42);
        const TZOVaTitulo &a = boleto.ListadeBoletos[0];
        EXPECT_EQ(a.OcorrenciaOriginal.Tipo, c.liquidado);
        EXPECT_EQ(a.Vencimento(), EncodeDate(2025, 3, 10));
        EXPECT_EQ(a.DataOcorrencia, EncodeDate(2025, 3, 11));
        EXPECT_EQ(a.DataCredito, EncodeDate(2025, 3, 12));
        ConferirValores(a, v);
        EXPECT_EQ(a.ValorPago, Currency::fromText(v.recebido));
    }
}

TEST_F(GenericReturnsFixture, AReturnFieldThatCannotBeReadRefusesTheFileNamingTheLine)
{
    const std::string header = Cabecalho400("237");
    // A good detail with one field written over.
    const auto detalhe = [](size_t pos, const std::string &campo) {
        std::string l = Registro(400, {{1, "102"},
                                       {4, "11222333000181"},
                                       {26, "3069"},
                                       {38, "SN0000071"},
                                       {109, "06"},
                                       {111, "110325"},
                                       {147, "100325"},
                                       {153, "0000000015000"},
                                       {254, "0000000014220"},
                                       {296, "120325"}});
        return l.replace(pos - 1, campo.size(), campo);
    };
    const struct
    {
        const char *nome;
        std::string linha2, linha3;
        const char *recusa; // nullptr: read
    } casos[] = {
        {"amount with a letter", detalhe(254, "00000000142O0"), detalhe(1, "1"),
         "linha 2: Valor ilegível nas posições 254-266"},
        {"due date of a thirteenth month", detalhe(1, "1"), detalhe(147, "101325"),
         "linha 3: Data ilegível nas posições 147-152"},
        {"occurrence of letters", detalhe(109, "0A"), detalhe(1, "1"), "linha 2: Número ilegível nas posições 109-110"},
        {"blank received amount and credit date", detalhe(254, "             "), detalhe(296, "      "), nullptr},
    };
    for (const auto &c : casos)
    {
        SCOPED_TRACE(c.nome);
        Preparar(cobBradesco);
        boleto.LeCedenteRetorno = true;
        const std::string recusa = RecusaDe([&] {
            LerRetorno({header, c.linha2, c.linha3, Registro(400, {{1, "9"}})});
        });
        if (!c.recusa)
        {
            EXPECT_EQ(recusa, "");
            ASSERT_EQ(boleto.ListadeBoletos.Count(), 2u);
            EXPECT_EQ(boleto.ListadeBoletos[0].ValorRecebido, Currency()) << "blank: nothing received";
            EXPECT_EQ(boleto.ListadeBoletos[1].DataCredito, TDateTime());
            continue;
        }
        EXPECT_NE(recusa.find(c.recusa), std::string::npos) << recusa;
    }
}

TEST_F(GenericReturnsFixture, Cnab240OfABCBrasilEveryAmountInItsField)
{
    // ABC Brasil's own reader on the FEBRABAN offsets: segment T (nosso número 047, wallet 058, seu número 059,
    // due date 074, amount 082, tariff 199) and segment U (interest 018, discount 033, abatement 048, IOF 063,
    // received 078, other expenses 108, other credits 123, dates 138 and 146).
    Preparar(cobBancoABCBrasil);
    boleto.Cedente().setCNPJCPF("11.222.333/0001-81");
    const TValores v;
    const std::string header = Registro(240, {{1, "246"},
                                              {8, "0"},
                                              {18, "2"},
                                              {19, "11222333000181"},
                                              {33, "ABC0001"},
                                              {143, "2"},
                                              {144, "25032025"},
                                              {158, "000042"}});
    const std::string t = Registro(240, {{1, "246"},
                                         {8, "3"},
                                         {14, "T"},
                                         {16, "06"},
                                         {47, "0000000457"},
                                         {58, "1"},
                                         {59, "SN0000071"},
                                         {74, "10032025"},
                                         {82, Centavos(v.documento, 15)},
                                         {199, Centavos(v.despesa, 15)}});
    const std::string u = Registro(240, {{1, "246"},
                                         {8, "3"},
                                         {14, "U"},
                                         {16, "06"},
                                         {18, Centavos(v.juros, 15)},
                                         {33, Centavos(v.desconto, 15)},
                                         {48, Centavos(v.abatimento, 15)},
                                         {63, Centavos(v.iof, 15)},
                                         {78, Centavos(v.recebido, 15)},
                                         {108, Centavos(v.outrasDespesas, 15)},
                                         {123, Centavos(v.outrosCreditos, 15)},
                                         {138, "11032025"},
                                         {146, "12032025"}});
    LerRetorno({header, Registro(240, {{1, "246"}, {8, "1"}}), t, u, Registro(240, {{1, "246"}, {8, "5"}}),
                Registro(240, {{1, "246"}, {8, "9"}})});
    ASSERT_EQ(boleto.ListadeBoletos.Count(), 1u);
    EXPECT_EQ(boleto.NumeroArquivo, 42);
    const TZOVaTitulo &a = boleto.ListadeBoletos[0];
    EXPECT_EQ(a.NossoNumero(), "0000000457");
    EXPECT_EQ(Trim(a.SeuNumero), "SN0000071");
    EXPECT_EQ(a.Vencimento(), EncodeDate(2025, 3, 10));
    EXPECT_EQ(a.DataOcorrencia, EncodeDate(2025, 3, 11));
    EXPECT_EQ(a.DataCredito, EncodeDate(2025, 3, 12));
    ConferirValores(a, v);
    EXPECT_EQ(a.ValorPago, Currency::fromText(v.recebido));
}

TEST_F(GenericReturnsFixture, Cnab400OfCrediSISEveryAmountInItsField)
{
    // CrediSIS's six-character agreement: detail "1", nosso número 063, occurrence 109, due date 147, amount 153,
    // credit date 176, tariff 182 (seven positions), other expenses 189, IOF 215, abatement 228, discount 241,
    // received 254, interest 267, other credits 280.
    Preparar(cobCrediSIS);
    TZOVaCedente &c = boleto.Cedente();
    c.setAgencia("0123");
    c.AgenciaDigito = "4";
    c.setConta("12345");
    c.ContaDigito = "6";
    c.Convenio = "654321";
    const TValores v;
    const std::string header = Registro(400, {{1, "02RETORNO01COBRANCA"},
                                              {27, "0123"},
                                              {31, "4"},
                                              {32, "00012345"},
                                              {40, "6"},
                                              {41, "654321"},
                                              {77, "097"},
                                              {95, "250325"},
                                              {101, "0000042"}});
    const std::string detalhe = Registro(400, {{1, "1"},
                                               {38, "SN0000071"},
                                               {63, "65432100123"},
                                               {107, "12"},
                                               {109, "06"},
                                               {111, "110325"},
                                               {147, "100325"},
                                               {153, Centavos(v.documento, 13)},
                                               {176, "120325"},
                                               {182, Centavos(v.despesa, 7)},
                                               {189, Centavos(v.outrasDespesas, 13)},
                                               {215, Centavos(v.iof, 13)},
                                               {228, Centavos(v.abatimento, 13)},
                                               {241, Centavos(v.desconto, 13)},
                                               {254, Centavos(v.recebido, 13)},
                                               {267, Centavos(v.juros, 13)},
                                               {280, Centavos(v.outrosCreditos, 13)}});
    LerRetorno({header, detalhe, Registro(400, {{1, "9"}})});
    ASSERT_EQ(boleto.ListadeBoletos.Count(), 1u);
    EXPECT_EQ(boleto.NumeroArquivo, 42);
    const TZOVaTitulo &a = boleto.ListadeBoletos[0];
    EXPECT_EQ(a.OcorrenciaOriginal.Tipo, toRetornoLiquidado);
    EXPECT_EQ(a.NossoNumero(), "65432100123");
    EXPECT_EQ(Trim(a.SeuNumero), "SN0000071");
    EXPECT_EQ(a.Vencimento(), EncodeDate(2025, 3, 10));
    EXPECT_EQ(a.DataOcorrencia, EncodeDate(2025, 3, 11));
    EXPECT_EQ(a.DataCredito, EncodeDate(2025, 3, 12));
    ConferirValores(a, v);
}

TEST_F(GenericReturnsFixture, Cnab240OfBanrisulEveryAmountInItsField)
{
    // Banrisul's pairs of segments: T (nosso número 038, seu número 059, due date 074, amount 082, tariff 199) and
    // U (interest 018, discount 033, abatement 048, IOF 063, paid 078, received 093 - two fields of their own -,
    // other expenses 108, other credits 123, dates 138 and 146).
    Preparar(cobBanrisul);
    TZOVaCedente &c = boleto.Cedente();
    c.setAgencia("1102");
    c.AgenciaDigito = "3";
    c.setConta("9000150");
    c.ContaDigito = "4";
    c.CodigoCedente = "9000150";
    c.Convenio = "1102900015046";
    c.setCNPJCPF("11.222.333/0001-81");
    const TValores v;
    const char *pago = "142.90"; // the paid amount apart from the received one
    const std::string header = Registro(
        240, {{1, "04100000"}, {18, "2"}, {73, "PADARIA SAO JOSE"}, {143, "2"}, {144, "25032025"}, {158, "000042"}});
    const std::string lote =
        Registro(240, {{1, "0410001"}, {20, "11222333000181"}, {54, "01102"}, {60, "000009000150"}});
    const std::string t = Registro(240, {{1, "04100013"},
                                         {14, "T"},
                                         {16, "06"},
                                         {38, "0000000183"},
                                         {58, "1"},
                                         {59, "SN0000071"},
                                         {74, "10032025"},
                                         {82, Centavos(v.documento, 15)},
                                         {199, Centavos(v.despesa, 15)}});
    const std::string u = Registro(240, {{1, "04100013"},
                                         {14, "U"},
                                         {18, Centavos(v.juros, 15)},
                                         {33, Centavos(v.desconto, 15)},
                                         {48, Centavos(v.abatimento, 15)},
                                         {63, Centavos(v.iof, 15)},
                                         {78, Centavos(pago, 15)},
                                         {93, Centavos(v.recebido, 15)},
                                         {108, Centavos(v.outrasDespesas, 15)},
                                         {123, Centavos(v.outrosCreditos, 15)},
                                         {138, "11032025"},
                                         {146, "12032025"}});
    LerRetorno({header, lote, t, u, Registro(240, {{1, "04100015"}}), Registro(240, {{1, "04199999"}})});
    ASSERT_EQ(boleto.ListadeBoletos.Count(), 1u);
    EXPECT_EQ(boleto.NumeroArquivo, 42);
    const TZOVaTitulo &a = boleto.ListadeBoletos[0];
    EXPECT_EQ(a.SeuNumero, "SN0000071");
    EXPECT_EQ(a.Vencimento(), EncodeDate(2025, 3, 10));
    EXPECT_EQ(a.DataOcorrencia, EncodeDate(2025, 3, 11));
    EXPECT_EQ(a.DataCredito, EncodeDate(2025, 3, 12));
    ConferirValores(a, v);
    EXPECT_EQ(a.ValorPago, Currency::fromText(pago));
}

TEST_F(GenericReturnsFixture, Cnab240OfBancoDaAmazoniaEveryAmountInItsField)
{
    // Banco do Brasil's reader with this bank's number: segment T (nosso número 038, seu número 106, due date
    // 074, amount 082, tariff 199) and U (interest 018, discount 033, abatement 048, IOF 063, paid 078, received
    // 093, other expenses 108, other credits 123, dates 138 and 146).
    Preparar(cobBancoDaAmazonia);
    TZOVaCedente &c = boleto.Cedente();
    c.Convenio = "1234";
    c.setAgencia("123");
    c.AgenciaDigito = "4";
    c.setConta("1234567");
    c.ContaDigito = "8";
    c.setCNPJCPF("11.222.333/0001-81");
    const TValores v;
    const char *pago = "142.90"; // the paid amount apart from the received one
    const std::string header = Registro(
        240, {{1, "00300000"}, {18, "2"}, {19, "11222333000181"}, {143, "2"}, {144, "25032025"}, {158, "000042"}});
    const std::string t = Registro(240, {{1, "00300013"},
                                         {14, "T"},
                                         {16, "06"},
                                         {38, "00000000000000001230"},
                                         {58, "2"},
                                         {74, "10032025"},
                                         {82, Centavos(v.documento, 15)},
                                         {106, "SN0000071"},
                                         {199, Centavos(v.despesa, 15)}});
    const std::string u = Registro(240, {{1, "00300013"},
                                         {14, "U"},
                                         {18, Centavos(v.juros, 15)},
                                         {33, Centavos(v.desconto, 15)},
                                         {48, Centavos(v.abatimento, 15)},
                                         {63, Centavos(v.iof, 15)},
                                         {78, Centavos(pago, 15)},
                                         {93, Centavos(v.recebido, 15)},
                                         {108, Centavos(v.outrasDespesas, 15)},
                                         {123, Centavos(v.outrosCreditos, 15)},
                                         {138, "11032025"},
                                         {146, "12032025"}});
    LerRetorno({header, Registro(240, {{1, "00300011"}}), t, u, Registro(240, {{1, "00300015"}}),
                Registro(240, {{1, "00399999"}})});
    ASSERT_EQ(boleto.ListadeBoletos.Count(), 1u);
    EXPECT_EQ(boleto.NumeroArquivo, 42);
    const TZOVaTitulo &a = boleto.ListadeBoletos[0];
    EXPECT_EQ(a.OcorrenciaOriginal.Tipo, toRetornoLiquidado);
    EXPECT_EQ(Trim(a.SeuNumero), "SN0000071");
    EXPECT_EQ(a.Vencimento(), EncodeDate(2025, 3, 10));
    EXPECT_EQ(a.DataOcorrencia, EncodeDate(2025, 3, 11));
    EXPECT_EQ(a.DataCredito, EncodeDate(2025, 3, 12));
    ConferirValores(a, v);
    EXPECT_EQ(a.ValorPago, Currency::fromText(pago));
}

TEST_F(GenericReturnsFixture, Cnab240OfCecredEveryAmountInItsField)
{
    // Cecred's reader: segment T (nosso número 038, seu número 106, due date 074, amount 082, tariff 199) and U
    // (interest 018, discount 033, abatement 048, IOF 063, received 078, other expenses 108, other credits 123,
    // dates 138 and 146), the FEBRABAN offsets.
    Preparar(cobBancoCECRED);
    TZOVaCedente &c = boleto.Cedente();
    c.setAgencia("3042");
    c.AgenciaDigito = "8";
    c.setConta("5678");
    c.ContaDigito = "3";
    c.Convenio = "123456";
    c.setCNPJCPF("11.222.333/0001-81");
    const TValores v;
    const std::string header =
        Registro(240, {{1, "085"}, {8, "0"}, {19, "11222333000181"}, {143, "2"}, {144, "25032025"}, {158, "000042"}});
    const std::string t = Registro(240, {{1, "085"},
                                         {8, "3"},
                                         {14, "T"},
                                         {16, "06"},
                                         {38, "00056783000000987"},
                                         {58, "1"},
                                         {74, "10032025"},
                                         {82, Centavos(v.documento, 15)},
                                         {106, "SN0000071"},
                                         {199, Centavos(v.despesa, 15)}});
    const std::string u = Registro(240, {{1, "085"},
                                         {8, "3"},
                                         {14, "U"},
                                         {18, Centavos(v.juros, 15)},
                                         {33, Centavos(v.desconto, 15)},
                                         {48, Centavos(v.abatimento, 15)},
                                         {63, Centavos(v.iof, 15)},
                                         {78, Centavos(v.recebido, 15)},
                                         {108, Centavos(v.outrasDespesas, 15)},
                                         {123, Centavos(v.outrosCreditos, 15)},
                                         {138, "11032025"},
                                         {146, "12032025"}});
    LerRetorno({header, t, u, Registro(240, {{1, "085"}, {8, "9"}})});
    ASSERT_EQ(boleto.ListadeBoletos.Count(), 1u);
    EXPECT_EQ(boleto.NumeroArquivo, 42);
    const TZOVaTitulo &a = boleto.ListadeBoletos[0];
    EXPECT_EQ(a.OcorrenciaOriginal.Tipo, toRetornoLiquidado);
    EXPECT_EQ(a.NossoNumero(), "00056783000000987");
    EXPECT_EQ(Trim(a.SeuNumero), "SN0000071");
    EXPECT_EQ(a.Vencimento(), EncodeDate(2025, 3, 10));
    EXPECT_EQ(a.DataOcorrencia, EncodeDate(2025, 3, 11));
    EXPECT_EQ(a.DataCredito, EncodeDate(2025, 3, 12));
    ConferirValores(a, v);
}

TEST_F(GenericReturnsFixture, Cnab240OfUniprimeEveryAmountInItsField)
{
    // Uniprime's reader on the FEBRABAN offsets: segment T (nosso número 038-048, seu número 106, due date 074,
    // amount 082, tariff 199) and U (interest 018, discount 033, abatement 048, IOF 063, received 078, other
    // expenses 108, other credits 123, dates 138 and 146).
    Preparar(cobUniprime);
    boleto.Cedente().setCNPJCPF("11.222.333/0001-81");
    const TValores v;
    const std::string header = Registro(
        240, {{1, "099"}, {8, "0"}, {18, "2"}, {19, "11222333000181"}, {143, "2"}, {144, "25032025"}, {158, "000042"}});
    const std::string t = Registro(240, {{1, "099"},
                                         {8, "3"},
                                         {14, "T"},
                                         {16, "06"},
                                         {38, "00000000002"},
                                         {58, "9"},
                                         {74, "10032025"},
                                         {82, Centavos(v.documento, 15)},
                                         {106, "SN0000071"},
                                         {199, Centavos(v.despesa, 15)}});
    const std::string u = Registro(240, {{1, "099"},
                                         {8, "3"},
                                         {14, "U"},
                                         {18, Centavos(v.juros, 15)},
                                         {33, Centavos(v.desconto, 15)},
                                         {48, Centavos(v.abatimento, 15)},
                                         {63, Centavos(v.iof, 15)},
                                         {78, Centavos(v.recebido, 15)},
                                         {108, Centavos(v.outrasDespesas, 15)},
                                         {123, Centavos(v.outrosCreditos, 15)},
                                         {138, "11032025"},
                                         {146, "12032025"}});
    LerRetorno({header, t, u, Registro(240, {{1, "099"}, {8, "9"}})});
    ASSERT_EQ(boleto.ListadeBoletos.Count(), 1u);
    EXPECT_EQ(boleto.NumeroArquivo, 42);
    const TZOVaTitulo &a = boleto.ListadeBoletos[0];
    EXPECT_EQ(a.OcorrenciaOriginal.Tipo, toRetornoLiquidado);
    EXPECT_EQ(a.NossoNumero(), "00000000002");
    EXPECT_EQ(Trim(a.SeuNumero), "SN0000071");
    EXPECT_EQ(a.Vencimento(), EncodeDate(2025, 3, 10));
    EXPECT_EQ(a.DataOcorrencia, EncodeDate(2025, 3, 11));
    EXPECT_EQ(a.DataCredito, EncodeDate(2025, 3, 12));
    ConferirValores(a, v);
}

namespace
{

// Where a return layout carries an amount: first position, width and, in CNAB 240, the segment; no position when
// the layout has no such field.
struct TCampo
{
    size_t inicio = 0, largura = 13;
    char segmento = 'T';
};

struct TLeiaute
{
    TCampo documento{}, despesa{}, juros{}, desconto{}, abatimento{}, iof{}, pago{}, recebido{}, outrasDespesas{},
        outrosCreditos{};
};

// Every amount, and the property it is read into.
struct TMontante
{
    TCampo TLeiaute::*campo;
    const char *TValores::*valor;
    Currency (*lido)(const TZOVaTitulo &);
};

const TMontante kMontantes[] = {
    {&TLeiaute::documento, &TValores::documento, [](const TZOVaTitulo &t) { return t.ValorDocumento(); }},
    {&TLeiaute::despesa, &TValores::despesa, [](const TZOVaTitulo &t) { return t.ValorDespesaCobranca; }},
    {&TLeiaute::juros, &TValores::juros, [](const TZOVaTitulo &t) { return t.ValorMoraJuros; }},
    {&TLeiaute::desconto, &TValores::desconto, [](const TZOVaTitulo &t) { return t.ValorDesconto; }},
    {&TLeiaute::abatimento, &TValores::abatimento, [](const TZOVaTitulo &t) { return t.ValorAbatimento; }},
    {&TLeiaute::iof, &TValores::iof, [](const TZOVaTitulo &t) { return t.ValorIOF; }},
    {&TLeiaute::pago, &TValores::pago, [](const TZOVaTitulo &t) { return t.ValorPago; }},
    {&TLeiaute::recebido, &TValores::recebido, [](const TZOVaTitulo &t) { return t.ValorRecebido; }},
    {&TLeiaute::outrasDespesas, &TValores::outrasDespesas, [](const TZOVaTitulo &t) { return t.ValorOutrasDespesas; }},
    {&TLeiaute::outrosCreditos, &TValores::outrosCreditos, [](const TZOVaTitulo &t) { return t.ValorOutrosCreditos; }},
};

using TCampos = std::map<size_t, std::string>;
// Amounts the reader works out from others, by the layout's rule, instead of reading them.
using TDerivados = std::vector<std::pair<TCampo TLeiaute::*, const char *>>;

struct TRetornoProprio
{
    const char *nome;
    TZOVaTipoCobranca tipo;
    bool leCedente;                              // the file's issuer replaces the shop's
    std::function<void(TZOVaCedente &)> cedente; // the shop's own numbers, when the file is checked against them
    std::vector<TCampos> antes, detalhe, depois; // CNAB 240: detail = segments T and U
    TLeiaute leiaute;
    TDerivados derivados{};
    // The credit date read: the detail carries 2025-03-12 where the layout has a place for it.
    TDateTime credito = EncodeDate(2025, 3, 12);
};

class OwnReturnsFixture : public GenericReturnsFixture
{
protected:
    // Writes each amount the layout carries at its place, reads the file and checks every amount in its property:
    // an amount the layout has no field for stays zero.
    void Conferir(const TRetornoProprio &c, size_t largura)
    {
        SCOPED_TRACE(c.nome);
        Preparar(c.tipo);
        const TValores v;
        std::vector<TCampos> detalhe = c.detalhe;
        for (const TMontante &m : kMontantes)
            if (const TCampo &campo = c.leiaute.*m.campo; campo.inicio)
                detalhe[largura == 240 && campo.segmento == 'U' ? 1 : 0][campo.inicio] =
                    Centavos(v.*m.valor, campo.largura);
        std::vector<std::string> registros;
        const std::vector<TCampos> *partes[] = {&c.antes, &detalhe, &c.depois};
        for (const std::vector<TCampos> *parte : partes)
            for (const TCampos &r : *parte)
                registros.push_back(Registro(largura, r));
        boleto.LeCedenteRetorno = c.leCedente;
        if (c.cedente)
            c.cedente(boleto.Cedente());
        ASSERT_EQ(RecusaDe([&] { LerRetorno(registros); }), "");
        ASSERT_EQ(boleto.ListadeBoletos.Count(), 1u);
        const TZOVaTitulo &t = boleto.ListadeBoletos[0];
        EXPECT_EQ(t.Vencimento(), EncodeDate(2025, 3, 10));
        EXPECT_EQ(t.DataOcorrencia, EncodeDate(2025, 3, 11));
        EXPECT_EQ(t.DataCredito, c.credito);
        for (const TMontante &m : kMontantes)
        {
            const char *esperado = (c.leiaute.*m.campo).inicio ? v.*m.valor : "0";
            for (const auto &[campo, valor] : c.derivados)
                if (campo == m.campo)
                    esperado = valor;
            EXPECT_EQ(m.lido(t), Currency::fromText(esperado)) << "the amount written as " << v.*m.valor;
        }
    }
};

} // namespace

TEST_F(OwnReturnsFixture, Cnab400OfTheBanksWithAReaderOfTheirOwn)
{
    const TCampos trailer{{1, "9"}};
    // Every reader takes the occurrence at 109 and its date at 111; the due date sits at 147 unless said.
    const TRetornoProprio casos[] = {
        {"Sicredi",
         cobSicred,
         false,
         [](TZOVaCedente &c) { c.CodigoCedente = "12345"; },
         {{{1, "02RETORNO01COBRANCA"}, {27, "12345"}, {32, "11222333000181"}, {77, "748"}, {95, "20250325"}}},
         {{{1, "1"}, {14, "A"}, {48, "000000251000017"}, {109, "06"}, {111, "110325"}, {147, "100325"}, {329, "20250312"}}},
         {trailer},
         {.documento = {153},
          .despesa = {176},
          .juros = {267},
          .desconto = {241},
          .abatimento = {228},
          .recebido = {254},
          .outrasDespesas = {189},
          .outrosCreditos = {280}}},
        {"Itaú",
         cobItau,
         false,
         [](TZOVaCedente &c) {
             c.setAgencia("1234");
             c.setConta("56789");
             c.ContaDigito = "0";
         },
         {{{1, "02RETORNO01COBRANCA"}, {27, "1234"}, {31, "00"}, {33, "56789"}, {38, "0"}, {77, "341"}, {95, "250325"}}},
         {{{1, "1"},
           {2, "02"},
           {4, "11222333000181"},
           {63, "00000071"},
           {83, "109"},
           {109, "06"},
           {111, "110325"},
           {147, "100325"}, {296, "120325"}}},
         {trailer},
         {.documento = {153},
          .despesa = {176},
          .juros = {267},
          .desconto = {241},
          .abatimento = {228},
          .iof = {215},
          .recebido = {254},
          .outrosCreditos = {280}}},
        // Interest in two fields, 202 and 267, read as their sum: 10.00 + 1.20.
        {"Santander",
         cobSantander,
         true,
         nullptr,
         {{{1, "02RETORNO01COBRANCA"}, {77, "033"}, {95, "250325"}}},
         {{{1, "1"},
           {2, "02"},
           {4, "11222333000181"},
           {18, "1234"},
           {22, "01234567"},
           {63, "0000071"},
           {108, "5"},
           {109, "06"},
           {111, "110325"},
           {147, "100325"},
           {202, Centavos("10.00", 13)}, {296, "120325"},
           {384, "8"}}},
         {trailer},
         {.documento = {153},
          .despesa = {176},
          .juros = {267},
          .desconto = {241},
          .abatimento = {228},
          .iof = {215},
          .recebido = {254},
          .outrasDespesas = {189},
          .outrosCreditos = {280}},
         {{&TLeiaute::juros, "11.20"}}},
        // The tariff in seven positions at 182, after the credit date at 176.
        {"Bancoob",
         cobBancoob,
         true,
         nullptr,
         {{{1, "02RETORNO01COBRANCA"}, {77, "756"}, {95, "250325"}}},
         {{{1, "1"},
           {2, "02"},
           {4, "11222333000181"},
           {18, "3069"},
           {22, "0"},
           {23, "00012345"},
           {31, "6"},
           {63, "00000000071"},
           {86, "001"},
           {109, "06"},
           {111, "110325"},
           {147, "100325"},
           {176, "120325"}}},
         {trailer},
         {.documento = {153},
          .despesa = {182, 7},
          .juros = {267},
          .desconto = {241},
          .abatimento = {228},
          .iof = {215},
          .recebido = {254},
          .outrasDespesas = {189},
          .outrosCreditos = {280}}},
        // The document amount in ten positions at 156; what was paid, less the tariff, is what was received.
        {"Banestes",
         cobBanestes,
         true,
         nullptr,
         {{{1, "02RETORNO01COBRANCA"}, {77, "021"}, {95, "250325"}}},
         {{{1, "1"}, {2, "02"}, {4, "11222333000181"}, {63, "00000071"}, {108, "1"}, {109, "06"}, {111, "110325"},
           {147, "100325"}}},
         {trailer},
         {.documento = {156, 10},
          .despesa = {176},
          .juros = {267},
          .desconto = {241},
          .abatimento = {228},
          .iof = {215},
          .pago = {254},
          .outrosCreditos = {280}},
         {{&TLeiaute::recebido, "140.40"}},
         EncodeDate(2025, 3, 11)}, // the credit date is the occurrence date
        // Banestes' record, but what was received is read as it stands, with no paid amount apart.
        {"Banese",
         cobBanese,
         true,
         nullptr,
         {{{1, "02RETORNO01COBRANCA"}, {77, "047"}, {95, "250325"}}},
         {{{1, "1"}, {2, "02"}, {4, "11222333000181"}, {63, "00000071"}, {108, "1"}, {109, "06"}, {111, "110325"},
           {147, "100325"}}},
         {trailer},
         {.documento = {156, 10},
          .despesa = {176},
          .juros = {267},
          .desconto = {241},
          .abatimento = {228},
          .iof = {215},
          .recebido = {254},
          .outrosCreditos = {280}},
         {},
         EncodeDate(2025, 3, 11)},
        {"Caixa",
         cobCaixaEconomica,
         true,
         nullptr,
         {{{1, "02RETORNO01COBRANCA"}, {27, "1234"}, {31, "1234567"}, {77, "104"}, {95, "250325"}}},
         {{{1, "1"}, {57, "14"}, {59, "140000000000071"}, {109, "06"}, {111, "110325"}, {147, "100325"}, {294, "120325"}}},
         {trailer},
         {.documento = {153},
          .despesa = {176},
          .juros = {267},
          .desconto = {241},
          .abatimento = {228},
          .iof = {215},
          .recebido = {254},
          .outrosCreditos = {280}}},
        {"Caixa SICOB",
         cobCaixaSicob,
         true,
         nullptr,
         {{{1, "02RETORNO01COBRANCA"},
           {27, "1234"},
           {31, "5"},
           {32, "00012345"},
           {40, "6"},
           {77, "104"},
           {95, "250325"},
           {150, "1234567"}}},
         {{{1, "1"}, {63, "82000001230"}, {107, "14"}, {109, "06"}, {111, "110325"}, {147, "100325"}, {176, "120325"}, {294, "120325"}}},
         {trailer},
         {.documento = {153},
          .despesa = {182, 7},
          .juros = {267},
          .desconto = {241},
          .abatimento = {228},
          .iof = {215},
          .recebido = {254},
          .outrasDespesas = {189},
          .outrosCreditos = {280}}},
        // Dates of eight digits and every amount four places further on.
        {"BRB",
         cobBRB,
         false,
         nullptr,
         {{{1, "02RETORNO01COBRANCA"}, {77, "070"}, {95, "25032025"}}},
         {{{1, "1"}, {71, "000000000071"}, {109, "06"}, {111, "11032025"}, {149, "10032025"}}},
         {trailer},
         {.documento = {157},
          .despesa = {180},
          .juros = {206},
          .desconto = {245},
          .abatimento = {232},
          .iof = {219},
          .recebido = {258},
          .outrosCreditos = {284}},
         {},
         TDateTime()}, // no credit date
        // What was paid and the interest make what was received: 142.90 + 1.20.
        {"Pine",
         cobBancoPine,
         true,
         nullptr,
         {{{1, "02RETORNO01COBRANCA"}, {27, "PINE123"}, {77, "643"}, {95, "250325"}}},
         {{{1, "1"}, {2, "02"}, {4, "11222333000181"}, {63, "0000000457"}, {83, "001"}, {109, "06"}, {111, "110325"},
           {147, "100325"}, {386, "120325"}}},
         {trailer},
         {.documento = {153}, .juros = {267}, .desconto = {241}, .abatimento = {228}, .pago = {254}},
         {{&TLeiaute::recebido, "144.10"}}},
        // Banco do Brasil's reader of six-digit agreements: the tariff in seven positions at 182.
        {"Banco da Amazônia",
         cobBancoDaAmazonia,
         false,
         [](TZOVaCedente &c) {
             c.Convenio = "1234";
             c.setAgencia("1234");
             c.setConta("00012345");
         },
         {{{1, "02RETORNO01COBRANCA"},
           {27, "1234"},
           {31, "5"},
           {32, "00012345"},
           {40, "6"},
           {41, "001234"},
           {77, "003"},
           {95, "250325"}}},
         {{{1, "1"}, {63, "00000001230"}, {107, "18"}, {109, "06"}, {111, "110325"}, {147, "100325"}, {176, "120325"}}},
         {trailer},
         {.documento = {153},
          .despesa = {182, 7},
          .juros = {267},
          .desconto = {241},
          .abatimento = {228},
          .iof = {215},
          .recebido = {254},
          .outrasDespesas = {189},
          .outrosCreditos = {280}}},
    };
    for (const TRetornoProprio &c : casos)
        Conferir(c, 400);
}

TEST_F(OwnReturnsFixture, Cnab240OfTheBanksWithAReaderOfTheirOwn)
{
    // FEBRABAN segment T (amount 082, tariff 199) and U (interest 018, discount 033, abatement 048, IOF 063, paid
    // 078, received 093, other expenses 108, other credits 123).
    const TLeiaute febraban{.documento = {82, 15, 'T'},
                            .despesa = {199, 15, 'T'},
                            .juros = {18, 15, 'U'},
                            .desconto = {33, 15, 'U'},
                            .abatimento = {48, 15, 'U'},
                            .iof = {63, 15, 'U'},
                            .pago = {78, 15, 'U'},
                            .recebido = {93, 15, 'U'},
                            .outrasDespesas = {108, 15, 'U'},
                            .outrosCreditos = {123, 15, 'U'}};
    TLeiaute santander = febraban; // its segment T holds the amount at 078 and the tariff at 194
    santander.documento = {78, 15, 'T'};
    santander.despesa = {194, 15, 'T'};
    TLeiaute sicob = febraban; // no paid amount: what was received sits at 078
    sicob.pago = {};
    sicob.recebido = {78, 15, 'U'};
    // Segment U of every bank: occurrence 138, credit 146.
    const TCampos u{{8, "3"}, {14, "U"}, {16, "06"}, {138, "11032025"}, {146, "12032025"}};
    const auto com = [](TCampos campos, const TCampos &mais) {
        campos.insert(mais.begin(), mais.end());
        return campos;
    };
    const auto fim = [](const char *banco) {
        return std::vector<TCampos>{{{1, banco}, {8, "5"}}, {{1, banco}, {8, "9"}}};
    };
    const TRetornoProprio casos[] = {
        {"Sicredi",
         cobSicred,
         false,
         [](TZOVaCedente &c) {
             c.setAgencia("0123");
             c.CodigoCedente = "12345";
         },
         {{{1, "748"}, {8, "0"}, {19, "11222333000181"}, {33, "12345"}, {54, "0123"}, {143, "2"}, {144, "25032025"}},
          {{1, "748"}, {8, "1"}}},
         {{{1, "748"}, {8, "3"}, {14, "T"}, {16, "06"}, {38, "25100001"}, {58, "1"}, {74, "10032025"}},
          com(u, {{1, "748"}})},
         fim("748"),
         febraban},
        {"Santander",
         cobSantander,
         true,
         nullptr,
         {{{1, "033"},
           {8, "0"},
           {17, "2"},
           {19, "11222333000181"},
           {33, "1234"},
           {37, "5"},
           {38, "000123456"},
           {47, "7"},
           {143, "2"},
           {144, "25032025"}},
          {{1, "033"}, {8, "1"}}},
         {{{1, "033"}, {8, "3"}, {14, "T"}, {16, "06"}, {41, "0000000000071"}, {54, "5"}, {70, "10032025"}},
          com(u, {{1, "033"}})},
         fim("033"),
         santander},
        {"Bancoob",
         cobBancoob,
         true,
         nullptr,
         {{{1, "756"}, {8, "0"}, {53, "03069"}, {59, "000000012345"}, {71, "6"}, {143, "2"}, {144, "25032025"}},
          {{1, "756"}, {8, "1"}, {18, "2"}, {19, "011222333000181"}}},
         {{{1, "756"}, {8, "3"}, {14, "T"}, {16, "06"}, {40, "0000071"}, {58, "1"}, {74, "10032025"}},
          com(u, {{1, "756"}})},
         fim("756"),
         febraban},
        {"Banese",
         cobBanese,
         true,
         nullptr,
         {{{1, "047"}, {8, "0"}, {53, "00012"}, {59, "000000012345"}, {71, "6"}, {143, "2"}},
          {{1, "047"}, {8, "1"}, {18, "2"}, {19, "011222333000181"}, {192, "25032025"}}},
         {{{1, "047"},
           {8, "3"},
           {14, "T"},
           {16, "06"},
           {40, "01"},
           {42, "000000000000071"},
           {74, "10032025"},
           {106, "SN0000071"}},
          com(u, {{1, "047"}})},
         fim("047"),
         febraban},
        {"Caixa",
         cobCaixaEconomica,
         true,
         nullptr,
         {{{1, "104"}, {8, "0"}, {18, "2"}, {53, "01234"}, {59, "12345"}, {64, "6"}, {143, "2"}},
          {{1, "104"}, {8, "1"}, {18, "2"}, {19, "011222333000181"}}},
         {{{1, "104"},
           {8, "3"},
           {14, "T"},
           {16, "06"},
           {40, "14"},
           {42, "000000000000071"},
           {74, "10032025"},
           {106, "SN0000071"}},
          com(u, {{1, "104"}})},
         fim("104"),
         febraban},
        {"Caixa SICOB",
         cobCaixaSicob,
         true,
         nullptr,
         {{{1, "104"}, {8, "0"}, {53, "01234"}, {63, "00012345"}, {72, "6"}, {143, "2"}, {144, "25032025"}},
          {{1, "104"}, {8, "1"}, {18, "2"}, {19, "011222333000181"}}},
         {{{1, "104"}, {8, "3"}, {14, "T"}, {16, "06"}, {47, "9000000071"}, {74, "10032025"}, {106, "NF71"}},
          com(u, {{1, "104"}})},
         fim("104"),
         sicob},
    };
    for (const TRetornoProprio &c : casos)
        Conferir(c, 240);
}
