// ABCBrasilTest.cpp - Banco ABC Brasil: modulo-10 digit and the agency-operation free field, the CNAB 400
// remittance on the correspondent's layout, the CNAB 240 remittance with its totals per wallet, the CNAB 240
// return, and the CNAB 400 return refused.
#include <gtest/gtest.h>

#include "ConferenciaBoleto.h"
#include "DigitosTeste.h"
#include "TituloTeste.h"
#include "testing/CnabVerificador.h"

namespace
{

// The bank's digit: modulo 10 over agency 0123, modality 121 and the ten-digit nosso número.
std::string DigitoABC(const std::string &nn)
{
    // Recalculates the expected digit from 17 digits (4 + 3 + 10), so the tests need no literal
    // digit. `nn` must already be padded to ten, as the weights depend on position.
    return Modulo10("0123" + std::string("121") + nn);
}

class ABCBrasilFixture : public BancoFixture
{
protected:
    // Runs before each test, so a test may change the beneficiary without affecting the others.
    // The operation has exactly seven digits, the widest value its field takes.
    void SetUp() override
    {
        Iniciar(cobBancoABCBrasil);
        TZOVaCedente &c = boleto.Cedente();
        c.setAgencia("0123");
        c.AgenciaDigito = "4";
        c.setConta("00012345");
        c.ContaDigito = "6";
        c.Modalidade = "121";
        c.Operacao = "7654321";
        c.Convenio = "ABC0001";
        c.CodigoTransmissao = "1234567";
    }
};

TEST_F(ABCBrasilFixture, CheckDigitAndBarcode)
{
    // The number is given short on purpose: "457" has to appear as "0000000457" in the printed
    // field and in the barcode.
    TZOVaTitulo &t = Titulo("457", EncodeDate(2025, 3, 10), "150.00", "101");
    EXPECT_EQ(boleto.Banco().MontarCampoNossoNumero(t), "121/0000000457-" + DigitoABC("0000000457"));
    EXPECT_EQ(boleto.Banco().MontarCampoCodigoCedente(t), "0123-4/00012345-6");
    std::string cb;
    // An empty list means the checker found nothing wrong; it also hands back the barcode through
    // `cb`.
    EXPECT_EQ(ConferirBoleto(boleto.Banco(), t, &cb), std::vector<std::string>{});
    // The first 19 positions hold bank, currency, check digit, due factor and amount. What follows
    // is the free field: 4 + 3 + 7 + 10 + 1 = 25.
    EXPECT_EQ(cb.substr(19), "0123"
                             "121"
                             "7654321"
                             "0000000457" +
                                 DigitoABC("0000000457"));
    // An operation of eight digits does not fit its seven positions.
    boleto.Cedente().Operacao = "87654321";
    EXPECT_THROW(boleto.Banco().MontarCodigoBarras(t), EZOVaBoletoException);
}

TEST_F(ABCBrasilFixture, Cnab400OnTheCorrespondentsLayout)
{
    // The first title has a fine, a protest date and three messages; the second has a typed
    // instruction and none of these, so each field can be compared filled and unfilled.
    TZOVaTitulo &t = Titulo("457", EncodeDate(2025, 3, 10), "150.00", "101");
    t.PercentualMulta = 2;
    t.setDataProtesto(EncodeDate(2025, 3, 20));
    t.Instrucao1 = "";
    t.Mensagem.Add("Primeira");
    t.Mensagem.Add("Segunda");
    t.Mensagem.Add("Terceira");
    TZOVaTitulo &u = Titulo("458", EncodeDate(2025, 3, 12), "50.50", "102");
    u.Instrucao1 = "6";
    u.OcorrenciaOriginal.Tipo = toRemessaNaoProtestar;
    const std::string bytes = Remessa();
    EXPECT_EQ(VerificarRemessa(bytes), std::vector<std::string>{});
    const auto l = LinhasCnab(bytes);
    // Header, first detail, its three message records, second detail and trailer. Indexes below
    // follow this order, and substr counts from 0 where the layout counts from 1.
    ASSERT_EQ(l.size(), 7u);
    EXPECT_EQ(l[0].substr(26, 20), CnabZeros("1234567", 20));
    EXPECT_EQ(l[0].substr(76, 18), "033SANTANDER      ");
    const std::string &d = l[1];
    // The beneficiary is a company by its inscription type.
    EXPECT_EQ(d.substr(0, 37), "102"
                               "11222333000181"
                               "1234567" +
                                   std::string(13, '0'));
    // Only the last seven digits of the nosso número fit here, but the digit is still the one
    // calculated over all ten.
    EXPECT_EQ(d.substr(62, 8), "0000457" + DigitoABC("0000000457"));
    // After the "4" comes the fine of 2% with two decimals, 0200.
    EXPECT_EQ(d.substr(77, 5), "40200");
    // The last two digits are the instruction, 01 for registering; the second title's 98 below
    // comes from toRemessaNaoProtestar.
    EXPECT_EQ(d.substr(107, 3), "501");
    // Agency 0123 followed by its digit 4. The second title has zeros in these five positions.
    EXPECT_EQ(d.substr(139, 8), "033"
                                "01234");
    // Instrucao1 is empty, so the 06 comes from the protest date alone.
    EXPECT_EQ(d.substr(156, 4), "0600");
    // "56" is the last digit of account 00012345 with its check digit 6; "10" is the days from
    // 10/03 to the protest on 20/03.
    EXPECT_EQ(d.substr(351, 49), std::string(30, ' ') +
                                     " I"
                                     "56" +
                                     std::string(6, ' ') +
                                     "10"
                                     " "
                                     "000002");
    EXPECT_EQ(t.Instrucao1, ""); // the title keeps its instructions
    // The first message line has a record of its own here, numbered 01, and its text is in
    // capitals.
    EXPECT_EQ(l[2].substr(0, 60),
              "2" + std::string(16, ' ') + "1234567" + std::string(13, '0') + std::string(10, ' ') + "01PRIMEIRA   ");
    // The third message is the fifth line of the file, so message records count in the sequence.
    EXPECT_EQ(l[4].substr(394, 6), "000005");
    const std::string &e = l[5];
    EXPECT_EQ(e.substr(107, 3), "498");
    EXPECT_EQ(e.substr(142, 5), "00000");
    EXPECT_EQ(e.substr(156, 4), "6000"); // a one-character instruction is filled on the right
    // Seven records, trailer included, and 150.00 + 50.50 = 200.50 in cents.
    EXPECT_EQ(l[6].substr(0, 20), "9"
                                  "000007"
                                  "0000000020050");

    // Done last because it spoils the first title; a two-character wallet stops the whole
    // remittance.
    boleto.ListadeBoletos[0].setCarteira("12");
    EXPECT_THROW(Remessa(), EZOVaBoletoException);
}

TEST_F(ABCBrasilFixture, Cnab240CountsAndTotalsPerWallet)
{
    // Three titles, each with one thing the others lack: a protest date, a write-off date with
    // interest and a message, and a discounted title with a fine.
    Titulo("1", EncodeDate(2025, 3, 10), "100.00", "101").setDataProtesto(EncodeDate(2025, 3, 15));
    TZOVaTitulo &b = Titulo("2", EncodeDate(2025, 3, 10), "50.50", "101");
    b.DataBaixa = EncodeDate(2025, 4, 9);
    b.ValorMoraJuros = Currency::fromText("0.10");
    b.Mensagem.Add("Uma linha");
    TZOVaTitulo &c = Titulo("3", EncodeDate(2025, 3, 10), "10.00", "101");
    c.CaracTitulo = tcDescontada;
    c.PercentualMulta = 2;
    boleto.LayoutRemessa = c240;
    const std::string bytes = Remessa(4);
    EXPECT_EQ(VerificarRemessa(bytes), std::vector<std::string>{});
    const auto l = LinhasCnab(bytes);
    // Two headers, nine details and two trailers. Each title takes three details, starting at
    // l[2], l[5] and l[8].
    ASSERT_EQ(l.size(), 13u);
    // The numbering runs on across titles, from 00001 at l[2] to 00009 at l[10].
    for (size_t i = 2; i < 11; ++i)
        EXPECT_EQ(l[i].substr(8, 5), CnabZeros(int64_t(i - 1), 5)) << "registro " << i + 1;
    EXPECT_EQ(l[0].substr(102, 30), CnabBrancos("BANCO ABC BRASIL", 30));
    EXPECT_EQ(l[1].substr(13, 3), "030");
    const std::string &p = l[2];
    EXPECT_EQ(p.substr(37, 25), "500000110"
                                "0000000001" +
                                    DigitoABC("0000000001") +
                                    "1"
                                    "122"
                                    "1");
    // "05" is the days from the due date, 10/03, to the protest on 15/03. No write-off date is
    // set, so its days are 000.
    EXPECT_EQ(p.substr(220, 20), "105"
                                 "2000"
                                 "09"
                                 "0000000000"
                                 " ");
    EXPECT_EQ(l[5].substr(117, 9), "1"
                                   "00000000");
    // 09/04 is 30 days after 10/03, hence 030 after the "2".
    EXPECT_EQ(l[5].substr(223, 4), "2030");
    EXPECT_EQ(l[7].substr(99, 80), CnabBrancos("Uma linha", 80));
    EXPECT_EQ(l[8].substr(57, 1), "4");
    // The 2% fine carries four decimals here, 20000, unlike the two of the CNAB 400 detail.
    EXPECT_EQ(l[10].substr(65, 24), "2"
                                    "00000000"
                                    "000000000020000");
    const std::string &trailer = l[11];
    // Nine details plus the batch's own header and trailer make 11; the file trailer below adds
    // its two and gives 13.
    EXPECT_EQ(trailer.substr(17, 6), "000011");
    // The two ordinary titles: 100.00 + 50.50 = 150.50.
    EXPECT_EQ(trailer.substr(23, 23), "000002"
                                      "00000000000015050");
    EXPECT_EQ(trailer.substr(46, 46), std::string(46, '0'));
    // The discounted title is totalled apart, one title of 10.00; the 46 zeros before it are
    // groups with no titles.
    EXPECT_EQ(trailer.substr(92, 23), "000001"
                                      "00000000000001000");
    EXPECT_EQ(l[12].substr(23, 6), "000013");

    boleto.ListadeBoletos[0].Instrucao1 = "7";
    EXPECT_THROW(Remessa(), EZOVaBoletoException);
}

TEST_F(ABCBrasilFixture, Returns)
{
    // Left in the list so that the count of 1 after the read shows the return replaced it.
    Titulo("1", EncodeDate(2025, 3, 10), "100.00", "101");
    boleto.NomeArqRetorno = "ret.txt";
    // Even an empty list raises, so the refusal does not depend on the file's content.
    EXPECT_THROW(boleto.Banco().BancoClass().LerRetorno400(TStringList()), EZOVaBoletoException);

    const std::string header = Registro(240, {{1, "246"},
                                              {8, "0"},
                                              {18, "2"},
                                              {19, "11222333000181"},
                                              {33, "ABC0001"},
                                              {143, "2"},
                                              {144, "11042025"},
                                              {158, "000005"}});
    // Each pair is a position, counted from 1, and the text placed there. The reasons read as 08,
    // 00, blank, 00 and AZ.
    const std::string tSeg = Registro(240, {{1, "246"},
                                            {8, "3"},
                                            {14, "T"},
                                            {16, "03"},
                                            {47, "0000000457"},
                                            {58, "1"},
                                            {59, "SN457"},
                                            {74, "10032025"},
                                            {82, "000000000015000"},
                                            {214, "0800  00AZ"}});
    const std::string uSeg =
        Registro(240, {{1, "246"}, {8, "3"}, {14, "U"}, {78, "000000000014700"}, {146, "11042025"}});
    // The order matters: the U is read into the title opened by the T before it.
    LerRetorno({header, Registro(240, {{1, "246"}, {8, "1"}}), tSeg, uSeg, Registro(240, {{1, "246"}, {8, "9"}})});
    EXPECT_EQ(boleto.NumeroArquivo, 5);
    ASSERT_EQ(boleto.ListadeBoletos.Count(), 1u);
    const TZOVaTitulo &t = boleto.ListadeBoletos[0];
    EXPECT_EQ(t.OcorrenciaOriginal.Tipo, toRetornoRegistroRecusado);
    EXPECT_EQ(t.NossoNumero(), "0000000457");
    EXPECT_EQ(t.ValorPago, Currency::fromText("147.00"));
    // Only 08 and AZ remain: for this bank "00" is no reason, and neither are blanks.
    ASSERT_EQ(t.MotivoRejeicaoComando.Count(), 2u);
    EXPECT_EQ(t.DescricaoMotivoRejeicaoComando[0], "NOSSO NÚMERO INVÁLIDO/DV INVÁLIDO");
    EXPECT_EQ(t.DescricaoMotivoRejeicaoComando[1], "SEU NÚMERO DUPLICADO");
}

TEST_F(ABCBrasilFixture, CodeTablesNeverRaise)
{
    TZOVaBancoClass &k = boleto.Banco().BancoClass();
    // The layout picks the code table: 25 is a write-off by protest in CNAB 240 and a protest
    // instruction received in CNAB 400, where the same instruction had code 19 before.
    boleto.LayoutRemessa = c240;
    EXPECT_EQ(k.CodOcorrenciaToTipo(25), toRetornoBaixaPorProtesto);
    EXPECT_EQ(k.TipoOCorrenciaToCod(toRetornoRecebimentoInstrucaoProtestar), "19");
    boleto.LayoutRemessa = c400;
    EXPECT_EQ(k.CodOcorrenciaToTipo(25), toRetornoRecebimentoInstrucaoProtestar);
    EXPECT_EQ(k.TipoOCorrenciaToCod(toRetornoRecebimentoInstrucaoProtestar), "25");
    // An unlisted code maps to the general occurrence.
    EXPECT_EQ(k.CodOcorrenciaToTipo(97), toRetornoOutrasOcorrencias);
    // Occurrences without a code of their own: an empty code and text, never an exception.
    EXPECT_EQ(k.TipoOCorrenciaToCod(toRetornoProtestado), "");
    EXPECT_EQ(k.TipoOcorrenciaToDescricao(toRetornoProtestado), "");
    // The same reason "03" is asked for under several occurrences: its text depends on the type,
    // and a type with no reason table gives the code with "Outros Motivos".
    EXPECT_EQ(k.CodMotivoRejeicaoToDescricao(toRetornoProtestado, "03"), "03 - Outros Motivos");
    EXPECT_EQ(k.CodMotivoRejeicaoToDescricao(toRetornoLiquidado, "03"), "No Próprio Banco");
    EXPECT_EQ(k.CodMotivoRejeicaoToDescricao(toRetornoRegistroRecusado, "03"), "CÓDIGO DO SEGMENTO INVÁLIDO");
    // Table A's numbered codes end at 87: FEBRABAN's 88 and 99 are none of its.
    EXPECT_EQ(k.CodMotivoRejeicaoToDescricao(toRetornoRegistroRecusado, "88"), "");
    EXPECT_EQ(k.CodMotivoRejeicaoToDescricao(toRetornoRegistroRecusado, "99"), "");
    EXPECT_EQ(k.CodMotivoRejeicaoToDescricao(toRetornoTituloEmSer, "03"), "03 - Outros Motivos");
    EXPECT_EQ(k.CodMotivoRejeicaoToDescricao(toRetornoDebitoTarifas, "97"), "Tarifa Sobre Baixas – Mês anterior");
}

} // namespace
