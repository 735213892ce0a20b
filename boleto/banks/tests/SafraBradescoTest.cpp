// SafraBradescoTest.cpp - Banco Safra through Bradesco: nosso número of the document year, Bradesco's barcode,
// Safra's CNAB 400 remittance and return (bank 422 in the records), CNAB 240 refused with a message.
#include <gtest/gtest.h>

#include <functional>

#include "ConferenciaBoleto.h"
#include "TituloTeste.h"
#include "testing/CnabVerificador.h"

namespace
{

// Gives each test the same issuer, whose agency 1234-5 and account 0012345-6 reappear in the
// expected barcode, beneficiary code and remittance records; changing a digit here breaks those
// texts.
class SafraBradescoFixture : public BancoFixture
{
protected:
    void SetUp() override
    {
        Iniciar(cobSafraBradesco);
        TZOVaCedente &c = boleto.Cedente();
        c.setAgencia("1234");
        c.AgenciaDigito = "5";
        c.setConta("0012345");
        c.ContaDigito = "6";
    }
};

// The number holds the year of the document, so it has to come from the title: if it came from the
// clock, a reprint in another year would carry a number and barcode unlike the ones already
// issued.
TEST_F(SafraBradescoFixture, AReprintKeepsItsNumberAndBarcode)
{
    TZOVaTitulo &t = Titulo("457", EncodeDate(2025, 3, 10), "150.00", "09");
    // A document of 2024 due in 2025 keeps the two years apart: the "24" in the number can then
    // come only from this date.
    t.DataDocumento = EncodeDate(2024, 12, 20);
    EXPECT_EQ(boleto.Banco().MontarCampoNossoNumero(t), "09/24 000000457-3");
    std::string cb;
    EXPECT_EQ(ConferirBoleto(boleto.Banco(), t, &cb), std::vector<std::string>{});
    // Reads as 2379, check digit 1, due factor 1016, amount 0000015000, agency 1234, wallet 09,
    // year 24, number 000000457, account 0012345 and a closing 0, 44 digits in all. Neither the
    // account's digit nor the agency's is in it.
    EXPECT_EQ(cb, "23791101600000150001234092400000045700123450");
    // Printed again a year later: the document's year, not the clock's.
    boleto.Agora = [] { return EncodeDateTime(2026, 1, 5, 9, 0, 0); };
    EXPECT_EQ(boleto.Banco().MontarCampoNossoNumero(t), "09/24 000000457-3");
    EXPECT_EQ(boleto.Banco().MontarCodigoBarras(t), cb);
    // Without a document date the current year stands in.
    t.DataDocumento = TDateTime();
    // The clock was moved to 2026 above, hence "26". Only the wallet, the year and the blank are
    // compared, not the number and its digit.
    EXPECT_EQ(boleto.Banco().MontarCampoNossoNumero(t).substr(0, 6), "09/26 ");
    EXPECT_EQ(boleto.Banco().MontarCampoCodigoCedente(t), "1234-5/0012345-6");
}

// The layout is refused when writing and when reading. The readers are called directly with an
// empty list, and the CNAB 400 one refuses that too instead of returning no titles.
TEST_F(SafraBradescoFixture, Cnab240IsRefusedWithAMessage)
{
    Titulo("457", EncodeDate(2025, 3, 10), "150.00", "09");
    boleto.LayoutRemessa = c240;
    EXPECT_THROW(Remessa(), EZOVaBoletoException);
    EXPECT_THROW(boleto.Banco().BancoClass().LerRetorno400(TStringList()), EZOVaBoletoException);
    EXPECT_THROW(boleto.Banco().BancoClass().LerRetorno240(TStringList()), EZOVaBoletoException);
}

// The two titles differ on purpose: the first has protest days, linked collection and no fine, the
// second has a fine, an interest instruction and no protest days, so each conditional field is
// seen both filled and empty.
TEST_F(SafraBradescoFixture, Cnab400RemittanceRecords)
{
    // Eleven digits in a field of fourteen: the header and the detail must show it with zeros on
    // the left, 00012345678901.
    boleto.Cedente().CodigoCedente = "12345678901";
    TZOVaTitulo &t = Titulo("457", EncodeDate(2025, 3, 10), "150.00", "09");
    t.Instrucao2 = "10";
    // Five days after the due date of 10/03, which the detail writes as "05" at 106-107 because
    // the second instruction is 10.
    t.setDataProtesto(EncodeDate(2025, 3, 15));
    t.EspecieDoc = "dm";
    t.CaracTitulo = tcVinculada;
    // The line break would split the record in two; each of its two characters must become a
    // blank, which gives the two blanks of "MARIA  SOUZA".
    t.Sacado.NomeSacado = "Maria\r\nSouza";
    TZOVaTitulo &u = Titulo("458", EncodeDate(2025, 3, 12), "0.50", "09");
    u.Instrucao2 = "06"; // protest days only go with instruction 10
    u.setDataProtesto(EncodeDate(2025, 3, 17));
    // The trailing blank matters: "dm" is turned into the code 01, while this one is written as
    // the letters DM.
    u.EspecieDoc = "DM ";
    u.PercentualMulta = 2;
    u.DataMulta = EncodeDate(2025, 3, 13);
    u.OcorrenciaOriginal.Tipo = toRemessaCobrarJurosMora;

    const std::string bytes = Remessa(3);
    EXPECT_EQ(VerificarRemessa(bytes), std::vector<std::string>{});
    const auto l = LinhasCnab(bytes);
    // Header, two details and trailer. The checks below use offsets counted from 0, so substr(76,
    // 3) is positions 077-079.
    ASSERT_EQ(l.size(), 4u);
    EXPECT_EQ(l[0].substr(0, 40), "01REMESSA01COBRANCA       00012345678901");
    EXPECT_EQ(l[0].substr(76, 3), "422");
    const std::string &d = l[1];
    EXPECT_EQ(d.substr(0, 31), "101"
                               "11222333000181"
                               "00012345678901"); // the payer's type, not the issuer's
    EXPECT_EQ(d.substr(31, 31), std::string(31, ' '));
    EXPECT_EQ(d.substr(62, 9), "000000457");
    EXPECT_EQ(d.substr(101, 19), "000 05"
                                 "2"
                                 "01"
                                 "SN457     ");
    EXPECT_EQ(d.substr(120, 40), "100325"
                                 "0000000015000"
                                 "237"
                                 "12345"
                                 "01"
                                 "N"
                                 "200325"
                                 "00"
                                 "10");
    EXPECT_EQ(d.substr(173, 45), "000000" + std::string(26, '0') +
                                     "000000"
                                     "0000"
                                     "000");
    EXPECT_EQ(d.substr(218, 16), "01"
                                 "00011144477735");
    EXPECT_EQ(d.substr(234, 40), CnabBrancos("MARIA  SOUZA", 40));
    EXPECT_EQ(d.substr(326, 8), "80010000");
    // The bank, the file number 003 given to Remessa, and the record's own sequence number, 2
    // because the header is record 1.
    EXPECT_EQ(d.substr(388, 12), "422003000002");
    EXPECT_EQ(l[2].substr(105, 5), "00116"); // no protest days, simple collection, interest instruction
    EXPECT_EQ(l[2].substr(147, 2), "DM");    // a species with a blank is written as held
    // Fine date 13/03/25, then 2 percent as 0200, then three zeros. In the first title, which has
    // no fine, the same thirteen positions are zeros.
    EXPECT_EQ(l[2].substr(205, 13), "1303250200000");
    // Two titles, their total 150.00 + 0.50 = 150.50 as 15050 cents, file number 003 and record
    // 000004. The total covers both titles though the second is an instruction and not a new
    // entry.
    EXPECT_EQ(l[3].substr(368, 32), "00000002000000000015050003000004");
}

TEST_F(SafraBradescoFixture, TitlesTheDetailCannotCarryAreRefused)
{
    struct
    {
        const char *nome;
        std::function<void(TZOVaTitulo &)> mudar;
    } casos[] = {
        {"abatement", [](TZOVaTitulo &t) { t.ValorAbatimento = Currency::fromText("1.00"); }},
        {"pledged collection", [](TZOVaTitulo &t) { t.CaracTitulo = tcCaucionada; }},
        {"no document date", [](TZOVaTitulo &t) { t.DataDocumento = TDateTime(); }},
    };
    for (const auto &c : casos)
    {
        SCOPED_TRACE(c.nome);
        // Takes out the title of the case before, which would otherwise cause the refusal in place
        // of this one.
        boleto.ListadeBoletos.Clear();
        // Titulo returns the title held in the list, so the change made through the reference is
        // what Remessa sees.
        c.mudar(Titulo("457", EncodeDate(2025, 3, 10), "150.00", "09"));
        EXPECT_THROW(Remessa(), EZOVaBoletoException);
    }
}

// The company code at 027 must equal the issuer's CodigoCedente for the file to be accepted; the
// failure test relies on a different one. The bank is a parameter so that a file of another bank
// can be made.
std::string Header(const char *banco = "422")
{
    return Registro(400, {{1, "02RETORNO01COBRANCA"},
                          {27, "12345001234506"},
                          {47, "PADARIA"},
                          {77, banco},
                          {95, "110425"},
                          {392, "004"}});
}

TEST_F(SafraBradescoFixture, Cnab400ReturnReadsThePositionTable)
{
    boleto.Cedente().CodigoCedente = "12345001234506";
    // The amounts are in cents, so 250 at 176 is 2.50 and 20 at 189 is 0.20. The three dates
    // differ or fall in different fields, so a mix-up of due date and occurrence shows.
    const std::string pago = Registro(400, {{1, "102"},
                                            {4, "11222333000181"},
                                            {38, "SN457"},
                                            {63, "000000457"},
                                            {105, "016"}, // recorded even under a liquidation
                                            {109, "06"},
                                            {111, "100425"},
                                            {117, "NF457"},
                                            {147, "100325"},
                                            {153, "0000000015000"},
                                            {176, "0000000000250"},
                                            {189, "0000000000020"},
                                            {254, "0000000014700"},
                                            {296, "110425"}});
    // The edge cases of an entry: reason 000, a credit date of zeros, and amounts and due date
    // left blank. None of them may refuse the file.
    const std::string semMotivo =
        Registro(400, {{1, "1"}, {63, "000000458"}, {105, "000"}, {109, "43"}, {296, "000000"}});
    LerRetorno({Header(), pago, semMotivo, Registro(400, {{1, "9"}})});
    EXPECT_EQ(boleto.NumeroArquivo, 4);
    EXPECT_EQ(boleto.DataArquivo, EncodeDate(2025, 4, 11));
    ASSERT_EQ(boleto.ListadeBoletos.Count(), 2u);
    const TZOVaTitulo &a = boleto.ListadeBoletos[0];
    EXPECT_EQ(a.NossoNumero(), "000000457");
    EXPECT_EQ(a.OcorrenciaOriginal.Tipo, toRetornoLiquidado);
    ASSERT_EQ(a.MotivoRejeicaoComando.Count(), 1u);
    EXPECT_EQ(a.MotivoRejeicaoComando[0], "016");
    // The two reason lists run in step, the code at an index of one and its description at the
    // same index of the other.
    EXPECT_EQ(a.DescricaoMotivoRejeicaoComando[0], "016-CEP Nao Consta na Tabela Safra");
    EXPECT_EQ(a.DataOcorrencia, EncodeDate(2025, 4, 10));
    // The field is wider than the number, and Trim keeps the check from depending on the blanks
    // after it.
    EXPECT_EQ(Trim(a.NumeroDocumento), "NF457");
    EXPECT_EQ(a.Vencimento(), EncodeDate(2025, 3, 10));
    EXPECT_EQ(a.ValorDocumento(), Currency::fromText("150.00"));
    EXPECT_EQ(a.ValorDespesaCobranca, Currency::fromText("2.50"));
    EXPECT_EQ(a.ValorOutrasDespesas, Currency::fromText("0.20"));
    EXPECT_EQ(a.ValorRecebido, Currency::fromText("147.00"));
    EXPECT_EQ(a.DataCredito, EncodeDate(2025, 4, 11));
    const TZOVaTitulo &b = boleto.ListadeBoletos[1];
    EXPECT_EQ(b.OcorrenciaOriginal.Tipo, toRetornoDespesasProtesto);
    // The code 000 means no reason and adds no line to the list; likewise the date 000000 gives an
    // empty TDateTime and not an error.
    EXPECT_EQ(b.MotivoRejeicaoComando.Count(), 0u);
    EXPECT_EQ(b.DataCredito, TDateTime());
}

// The company code "99" is wrong in both cases, so the first, with a foreign bank as well, also
// proves that the bank is checked before the code.
TEST_F(SafraBradescoFixture, Cnab400ReturnFailures)
{
    boleto.Cedente().CodigoCedente = "99";
    const std::string detalhe = Registro(400, {{1, "102"}, {63, "000000457"}, {109, "02"}});
    struct
    {
        const char *nome;
        std::string banco;
        const char *mensagem;
    } casos[] = {
        {"a Bradesco file", "237", "não é um arquivo de retorno do Banco Safra"},
        {"another company code", "422", "Código da Empresa do arquivo inválido."},
    };
    for (const auto &c : casos)
    {
        SCOPED_TRACE(c.nome);
        try
        {
            LerRetorno({Header(c.banco.c_str()), detalhe, Registro(400, {{1, "9"}})});
            // Needed because a read that succeeds skips the catch block, and the case would pass
            // without having checked a message.
            ADD_FAILURE() << "no exception";
        }
        catch (const EZOVaBoletoException &e)
        {
            EXPECT_NE(std::string(e.what()).find(c.mensagem), std::string::npos) << e.what();
        }
    }
}

TEST_F(SafraBradescoFixture, CodeTables)
{
    TZOVaBancoClass &k = boleto.Banco().BancoClass();
    EXPECT_EQ(k.CodMotivoRejeicaoToDescricao(toRetornoLiquidado, 115),
              "115-Especie Doc Invalido Para Modal/Ramo de Atividade (Reservador Cto)");
    // Reason 100 under a refused entry gets the general text, written with blanks around the dash,
    // unlike the table's own descriptions such as the one for 115.
    EXPECT_EQ(k.CodMotivoRejeicaoToDescricao(toRetornoRegistroRecusado, 100), "100 - Outros Motivos");
    EXPECT_EQ(k.TipoOcorrenciaToDescricao(toRetornoOutrasOcorrencias), "02-Entrada Confirmada");
    // A return code the table does not hold falls into the "other" type instead of raising an
    // error.
    EXPECT_EQ(k.CodOcorrenciaToTipo(99), toRetornoOutrasOcorrencias);
    EXPECT_EQ(k.CodOcorrenciaToTipoRemessa(11), toRemessaDispensarJuros);
    // Codes 16 and 31 both give toRemessaRegistrar, so a type cannot be turned back into the code
    // it came from.
    EXPECT_EQ(k.CodOcorrenciaToTipoRemessa(16), toRemessaRegistrar);
    EXPECT_EQ(k.CodOcorrenciaToTipoRemessa(31), toRemessaRegistrar);
}

} // namespace
