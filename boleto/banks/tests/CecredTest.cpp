// CecredTest.cpp - Cecred: the 17-digit nosso número and its digit, the barcode, the CNAB 400 remittance with
// its fine record, the CNAB 240 segments numbered and counted as written, and both returns.
#include <gtest/gtest.h>

#include "ConferenciaBoleto.h"
#include "TituloTeste.h"
#include "testing/CnabVerificador.h"

namespace
{

// Drives the Cecred rules through the component with agency 3042-8, account 5678-3 and agreement
// 123456, which SetUp installs before a test body runs. On the way out, titles made by Titulo go
// through Remessa, the independent VerificarRemessa checks the bytes, and LinhasCnab cuts them
// into records whose columns are compared as text. On the way back, Registro builds records,
// LerRetorno feeds them in and the titles are read from boleto.ListadeBoletos. The two sides count
// columns differently: substr offsets start at 0 and Registro positions at 1, so offset 26 is
// position 27.
class CecredFixture : public BancoFixture
{
protected:
    void SetUp() override
    {
        Iniciar(cobBancoCECRED);
        TZOVaCedente &c = boleto.Cedente();
        c.setAgencia("3042");
        c.AgenciaDigito = "8";
        c.setConta("5678");
        c.ContaDigito = "3";
        c.Convenio = "123456";
        c.Modalidade = "1";
    }
};

TEST_F(CecredFixture, NossoNumeroCheckDigitAndBarcode)
{
    TZOVaTitulo &t = Titulo("987", EncodeDate(2025, 3, 10), "150.00", "1");
    // The title keeps the sequence zero-filled to 17 digits, without the account.
    // MontarCampoNossoNumero then puts account 5678 and its digit 3 in the first eight places, as
    // 00056783.
    EXPECT_EQ(t.NossoNumero(), "00000000000000987");
    EXPECT_EQ(boleto.Banco().MontarCampoNossoNumero(t), "00056783000000987");
    // The weights run from the right, 9 down to 2 and over again: 7x9 + 8x8 + 9x7 for 987, then
    // 3x8 + 8x7 + 7x6 + 6x5 + 5x4 for 56783. That makes 362 = 32x11 + 10, and a remainder of 10
    // gives the digit 1.
    EXPECT_EQ(boleto.Banco().CalcularDigitoVerificador(t), "1"); // weighted sum 362, remainder 10
    EXPECT_EQ(boleto.Banco().MontarCampoCodigoCedente(t), "3042-8/00005678-3");
    std::string cb;
    EXPECT_EQ(ConferirBoleto(boleto.Banco(), t, &cb), std::vector<std::string>{});
    // Offset 19 starts the free field, the last 25 of the 44 digits: 6 of agreement, 8 of account
    // with digit, 9 of sequence and 2 of wallet, so wallet 1 becomes 01.
    EXPECT_EQ(cb.substr(19), "123456"
                             "00056783"
                             "000000987"
                             "01");
    // A sequence of ten significant digits does not fit its nine positions.
    t.setNossoNumero("1234567890");
    // The setter has already taken the ten digits without an exception; the refusal comes from
    // building the barcode.
    EXPECT_THROW(boleto.Banco().MontarCodigoBarras(t), EZOVaBoletoException);
    // The nosso número begins with the account: without one it cannot be set.
    boleto.Cedente().setConta("");
    EXPECT_THROW(t.setNossoNumero("1"), EZOVaBoletoException);
}

TEST_F(CecredFixture, Cnab400RemittanceWithFineRecord)
{
    TZOVaTitulo &t = Titulo("987", EncodeDate(2025, 3, 10), "150.00", "17");
    // A fine percentage makes a type 5 record after the title's own. The second title has no fine,
    // so two titles give five records: header, detail, fine, detail, trailer.
    t.PercentualMulta = 2;
    t.DataMoraJuros = EncodeDate(2025, 3, 11);
    t.CaracTitulo = tcVinculada;
    t.EspecieDoc = "DM";
    t.setDataProtesto(EncodeDate(2025, 3, 20));
    t.Mensagem.Add("Pagável em qualquer banco");
    TZOVaTitulo &u = Titulo("988", EncodeDate(2025, 3, 12), "50.50", "1");
    u.OcorrenciaOriginal.Tipo = toRemessaBaixar;
    u.Sacado.CEP = "8001000";
    u.EspecieDoc = "XX";
    const std::string bytes = Remessa(5);
    EXPECT_EQ(VerificarRemessa(bytes), std::vector<std::string>{});
    const auto l = LinhasCnab(bytes);
    // ASSERT and not EXPECT: the indexes up to l[4] below would run past the vector if a record
    // were missing.
    ASSERT_EQ(l.size(), 5u);
    EXPECT_EQ(l[0].substr(0, 46), "01REMESSA01COBRANCA       30428000056783000000");
    // The last seven digits are the file number given to Remessa, here 5.
    EXPECT_EQ(l[0].substr(76, 31), "085CECRED         2503250000005");
    EXPECT_EQ(l[0].substr(129, 7), "0123456");
    const std::string &d = l[1];
    EXPECT_EQ(d.substr(0, 38), "702"
                               "11222333000181"
                               "3042"
                               "8"
                               "00005678"
                               "3"
                               "0123456");
    EXPECT_EQ(d.substr(63, 21), "00056783000000987"
                                "0000");
    // The tcVinculada title in wallet 17 writes 02VIN before the wallet. The second title, in
    // wallet 1 and without that type, leaves the same five places blank.
    EXPECT_EQ(d.substr(91, 19), "001"
                                "0000000"
                                "02VIN"
                                "17"
                                "01");
    // The protest date puts 06 in the second of the two instruction pairs, and the first stays 00.
    // The days themselves go to offset 391.
    EXPECT_EQ(d.substr(139, 21), "0850000 "
                                 "01"
                                 "N"
                                 "200325"
                                 "0006");
    EXPECT_EQ(d.substr(274, 40), CnabBrancos("RUA DAS FLORES, 10", 40));
    // The message goes through CnabParaAnsi before it is padded, so that the accented letter takes
    // one byte; two bytes would push the columns after it out of place. The 10 after the message
    // is the days from the due date, 10 March, to the protest on 20 March.
    EXPECT_EQ(d.substr(351, 49), CnabBrancos(CnabParaAnsi("PAGÁVEL EM QUALQUER BANCO"), 40) + "10"
                                                                                              " "
                                                                                              "000002");
    // The fine date is DataMoraJuros, and 2 percent is written with two decimals as 200. The
    // widths close the record: 4 + 6 + 12 + 372 blanks + 6 of sequence = 400.
    EXPECT_EQ(l[2], "5992"
                    "110325"
                    "000000000200" +
                        std::string(372, ' ') + "000003");
    const std::string &e = l[3];
    EXPECT_EQ(e.substr(101, 9), "     "
                                "01"
                                "02");
    EXPECT_EQ(e.substr(147, 2), "00"); // a species not listed
    // A write-off request puts 44 where the protest of the first title had 06.
    EXPECT_EQ(e.substr(156, 4), "0044");
    // A postal code of seven digits is filled on the left with a blank, not a zero, to keep its
    // eight places.
    EXPECT_EQ(e.substr(326, 8), " 8001000");
    EXPECT_EQ(e.substr(391, 2), "  ");
    EXPECT_EQ(l[4].substr(394, 6), "000005");
}

TEST_F(CecredFixture, Cnab240NumbersTheSegmentsItWrites)
{
    TZOVaTitulo &t = Titulo("987", EncodeDate(2025, 3, 10), "100.00", "1");
    t.PercentualMulta = 2;
    t.MultaValorFixo = false; // a rate
    t.DataMoraJuros = EncodeDate(2025, 3, 11);
    t.EspecieDoc = "DS";
    Titulo("988", EncodeDate(2025, 3, 12), "50.50", "1").EspecieDoc = "DM";
    boleto.LayoutRemessa = c240;
    const std::string bytes = Remessa(3);
    EXPECT_EQ(VerificarRemessa(bytes), std::vector<std::string>{});
    const auto l = LinhasCnab(bytes);
    // Two headers, three segments for the title with a fine, two for the one without, and two
    // trailers.
    ASSERT_EQ(l.size(), 9u);
    // The segment number runs on from one title to the next: records l[2] to l[6] carry 1 to 5,
    // and the second title starts at 4.
    for (size_t i = 2; i < 7; ++i)
        EXPECT_EQ(l[i].substr(8, 5), CnabZeros(int64_t(i - 1), 5)) << "registro " << i + 1;
    EXPECT_EQ(l[0].substr(102, 30), CnabBrancos("CEDRED", 30));
    EXPECT_EQ(l[0].substr(163, 3), "087");
    EXPECT_EQ(l[1].substr(13, 3), "045");
    EXPECT_EQ(l[2].substr(37, 25), "00056783000000987"
                                   "   "
                                   "1"
                                   "11"
                                   "22");
    EXPECT_EQ(l[2].substr(106, 2), "04");
    // Code 2 marks the fine as a rate, followed by its date and 2.00 in fifteen digits.
    EXPECT_EQ(l[4].substr(65, 24), "2"
                                   "11032025"
                                   "000000000000200");
    EXPECT_EQ(l[5].substr(106, 2), "02");
    // The batch counts its header, five segments and trailer, which is 7, then the 2 titles and
    // their sum, 100.00 + 50.50 = 15050 cents.
    EXPECT_EQ(l[7].substr(17, 29), "000007"
                                   "000002"
                                   "00000000000015050");
    EXPECT_EQ(l[8].substr(23, 6), "000009");
    // The next file starts its own counts.
    const auto outra = LinhasCnab(Remessa(4));
    // The same two titles go out again, so the totals must repeat; titles carried over from file 3
    // would make four.
    EXPECT_EQ(outra[7].substr(17, 29), "000007"
                                       "000002"
                                       "00000000000015050");
}

TEST_F(CecredFixture, Returns)
{
    // The twenty digits at position 27 are agency, digit, account, digit and then the file number
    // 000042, which is read back as 42.
    const std::string header = Registro(
        400, {{1, "02RETORNO01COBRANCA"}, {27, "30428000056783000042"}, {47, "PADARIA"}, {77, "085"}, {95, "110425"}});
    const std::string pago = Registro(400, {{1, "7"},
                                            {39, "SN987"},
                                            {64, "00056783000000987"},
                                            {81, "01"},
                                            {107, "01"},
                                            {109, "06"},
                                            {117, "NF987"},
                                            {147, "100325"},
                                            {153, "0000000015000"},
                                            {306, "0000000014700"}});
    const std::string recusado = Registro(400, {{1, "7"}, {64, "00056783000000988"}, {109, "03"}});
    // The type 5 record between the two details must not become a title, so the list ends with
    // two.
    LerRetorno({header, pago, Registro(400, {{1, "5"}}), recusado, Registro(400, {{1, "9"}})});
    EXPECT_EQ(boleto.NumeroArquivo, 42);
    ASSERT_EQ(boleto.ListadeBoletos.Count(), 2u);
    const TZOVaTitulo &a = boleto.ListadeBoletos[0];
    EXPECT_EQ(a.NossoNumero(), "00056783000000987");
    EXPECT_EQ(a.OcorrenciaOriginal.Tipo, toRetornoLiquidado);
    EXPECT_EQ(a.CodigoLiquidacao, "06");
    EXPECT_EQ(a.CodigoLiquidacaoDescricao, "06-Liquidação Normal");
    ASSERT_EQ(a.DescricaoMotivoRejeicaoComando.Count(), 1u);
    EXPECT_EQ(a.DescricaoMotivoRejeicaoComando[0], "01-Liquidação normal");
    // The amount received comes from position 306; the 150.00 at position 153 is the face value.
    EXPECT_EQ(a.ValorRecebido, Currency::fromText("147.00"));
    const TZOVaTitulo &b = boleto.ListadeBoletos[1];
    EXPECT_EQ(b.OcorrenciaOriginal.Tipo, toRetornoComandoRecusado);
    ASSERT_EQ(b.MotivoRejeicaoComando.Count(), 1u); // a blank reason reads as "00"
    EXPECT_EQ(b.MotivoRejeicaoComando[0], "00");
    EXPECT_EQ(boleto.Banco().BancoClass().TipoOcorrenciaToDescricao(toRetornoOutrasOcorrencias),
              "02-Confirmação de Entrada de Título");

    const std::string h240 =
        Registro(240, {{1, "085"}, {8, "0"}, {19, "11222333000181"}, {143, "2"}, {144, "11042025"}, {158, "000007"}});
    const std::string tSeg = Registro(240, {{1, "085"},
                                            {8, "3"},
                                            {14, "T"},
                                            {16, "03"},
                                            {38, "00056783000000987"},
                                            {58, "1"},
                                            {74, "10032025"},
                                            {82, "000000000015000"},
                                            {214, "09  "}});
    const std::string uSeg =
        Registro(240, {{1, "085"}, {8, "3"}, {14, "U"}, {78, "000000000014700"}, {146, "11042025"}});
    LerRetorno({h240, tSeg, uSeg, Registro(240, {{1, "085"}, {8, "9"}})});
    EXPECT_EQ(boleto.NumeroArquivo, 7);
    // One title and not three: those of the first return are no longer in the list.
    ASSERT_EQ(boleto.ListadeBoletos.Count(), 1u);
    const TZOVaTitulo &c = boleto.ListadeBoletos[0];
    // Code 03 means a refused record here, while in the CNAB 400 return above it meant a refused
    // command. The type depends on the layout as well as on the code.
    EXPECT_EQ(c.OcorrenciaOriginal.Tipo, toRetornoRegistroRecusado);
    EXPECT_EQ(c.NossoNumero(), "00056783000000987");
    // The blanks after 09 do not count as a second reason.
    EXPECT_EQ(c.MotivoRejeicaoComando.Count(), 1u);
    EXPECT_EQ(c.ValorRecebido, Currency::fromText("147.00"));
    EXPECT_EQ(c.DataCredito, EncodeDate(2025, 4, 11));
}

// The walk over the CNAB 240 details: a U before any T belongs to no title; any other segment after a T is read
// at the U's places into that title.
TEST_F(CecredFixture, Cnab240ReturnReadsTheSegmentAfterATAsItsU)
{
    const std::string h240 =
        Registro(240, {{1, "085"}, {8, "0"}, {19, "11222333000181"}, {143, "2"}, {144, "11042025"}, {158, "000008"}});
    // Puts the amount at position 78 and the credit date at 146 whatever the letter, so a Y can
    // carry values in the places of a U.
    const auto segmento = [](const char *letra, const char *pago, const char *credito) {
        return Registro(240, {{1, "085"}, {8, "3"}, {14, letra}, {78, pago}, {146, credito}});
    };
    const std::string tSeg = Registro(
        240,
        {{1, "085"}, {8, "3"}, {14, "T"}, {16, "06"}, {38, "00056783000000987"}, {58, "1"}, {82, "000000000015000"}});
    // The stray U holds 999.00 and 1 January, the Y 123.00 and 15 April, so the values in the
    // title tell which segment was read into it.
    LerRetorno({h240, segmento("U", "000000000099900", "01012025"), tSeg, segmento("Y", "000000000012300", "15042025"),
                Registro(240, {{1, "085"}, {8, "9"}})});
    ASSERT_EQ(boleto.ListadeBoletos.Count(), 1u);
    const TZOVaTitulo &t = boleto.ListadeBoletos[0];
    EXPECT_EQ(t.ValorRecebido, Currency::fromText("123.00"));
    EXPECT_EQ(t.DataCredito, EncodeDate(2025, 4, 15));
}

} // namespace
