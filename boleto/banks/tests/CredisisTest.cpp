// CredisisTest.cpp - CrediSIS: the nosso-número field and its digit, the barcode, both forms of the CNAB 400
// remittance and return, the CNAB 240 remittance and return, and the reason texts it shares with Banco do Brasil.
#include <gtest/gtest.h>

#include "ConferenciaBoleto.h"
#include "DigitosTeste.h"
#include "TituloTeste.h"
#include "testing/CnabVerificador.h"

namespace
{

// Exercises CrediSIS with an agreement of six or seven characters, a choice that changes the
// record type and the columns of the CNAB 400 file. Preparar sets the beneficiary for a given
// agreement, and SetUp calls it with six characters. Remittances are generated, checked by
// VerificarRemessa and compared by column; returns are built by position, read by LerRetorno and
// compared with the titles in the list. The code tables are asked directly of BancoClass, whose
// answers depend on boleto.LayoutRemessa, so the layout has to be set before the question.
class CredisisFixture : public BancoFixture
{
protected:
    // Can be called again inside a test to change the agreement. It empties the list first, so
    // titles made under the former agreement do not go into the next file.
    void Preparar(const char *convenio)
    {
        boleto.ListadeBoletos.Clear();
        Iniciar(cobCrediSIS);
        TZOVaCedente &c = boleto.Cedente();
        c.setAgencia("0123");
        c.AgenciaDigito = "4";
        c.setConta("12345");
        c.ContaDigito = "6";
        c.Convenio = convenio;
        c.Modalidade = "2";
        c.ResponEmissao = tbCliEmite;
    }
    void SetUp() override { Preparar("654321"); }
};

TEST_F(CredisisFixture, NossoNumeroFieldDigitAndBarcode)
{
    TZOVaTitulo &t = Titulo("123", EncodeDate(2025, 3, 10), "150.00", "12");
    // Twenty digits: 0976, the agency in four, the agreement in six and the sequence in six. The
    // barcode puts five zeros before them to fill the 25 places of the free field.
    EXPECT_EQ(boleto.Banco().MontarCampoNossoNumero(t), "0976"
                                                        "0123"
                                                        "654321"
                                                        "000123");
    EXPECT_EQ(boleto.Banco().MontarCampoCodigoCedente(t), "0123-4/12345-6");
    // Wallet and Modalidade, joined by a slash.
    EXPECT_EQ(boleto.Banco().MontarCampoCarteira(t), "12/2");
    std::string cb;
    EXPECT_EQ(ConferirBoleto(boleto.Banco(), t, &cb), std::vector<std::string>{});
    EXPECT_EQ(cb.substr(19), "00000"
                             "0976"
                             "0123"
                             "654321"
                             "000123");
    // Remainder 0 gives 1 and remainder 1 gives 0.
    const struct
    {
        // With weights from 2 at the right, 14 gives 4x2 + 1x3 = 11, remainder 0; 6 gives 12,
        // remainder 1; 123 gives 6 + 6 + 4 = 16, remainder 5. The rows thus cover both special
        // remainders and an ordinary one.
        const char *nn;
        int resto;
    } restos[] = {{"14", 0}, {"6", 1}, {"123", 5}};
    for (const auto &r : restos)
    {
        SCOPED_TRACE(r.nn);
        t.setNossoNumero(r.nn);
        // The digit is taken over the six digits of the sequence, not over the twenty of the
        // composed field.
        const int resto = SomaPesos(t.NossoNumero(), 2, 9) % 11;
        // Confirms that the number really has the remainder its row stands for before the digit is
        // judged.
        ASSERT_EQ(resto, r.resto);
        EXPECT_EQ(boleto.Banco().CalcularDigitoVerificador(t), OnzeMenos(resto, "1", "0"));
    }
    // A seventh digit is refused by the setter itself, before a barcode or file is asked for.
    EXPECT_THROW(t.setNossoNumero("1234567"), EZOVaBoletoException);
}

TEST_F(CredisisFixture, Cnab400FormsByTheAgreement)
{
    // Six characters: details "1", the agreement in the header at 41-46.
    TZOVaTitulo &t = Titulo("123", EncodeDate(2025, 3, 10), "150.00", "12");
    t.PercentualMulta = 2;
    t.DataMoraJuros = EncodeDate(2025, 3, 11);
    t.EspecieDoc = "NP";
    t.ValorDesconto = Currency::fromText("1.00");
    // An old date beside a real discount: the detail then carries 777777 instead of a date from
    // the title.
    t.DataDesconto = EncodeDate(1999, 12, 31);
    t.Instrucao1 = "";
    TZOVaTitulo &u = Titulo("124", EncodeDate(2025, 3, 12), "50.50", "11");
    u.setDataProtesto(EncodeDate(2025, 3, 22));
    std::string bytes = Remessa(7);
    EXPECT_EQ(VerificarRemessa(bytes), std::vector<std::string>{});
    auto l = LinhasCnab(bytes);
    // Header, two records for each of the two titles, and trailer. The second title has no fine
    // and still gets its type 5 record.
    ASSERT_EQ(l.size(), 6u);
    EXPECT_EQ(l[0].substr(26, 20), "0123"
                                   "4"
                                   "00012345"
                                   "6"
                                   "654321");
    // The name fills fifteen places and ends in a blank; after the date come the seven digits of
    // the file number 7.
    EXPECT_EQ(l[0].substr(76, 31), "097097CENTRALCRED 2503250000007");
    const std::string &d = l[1];
    EXPECT_EQ(d.substr(0, 37), "102"
                               "11222333000181"
                               "0123"
                               "4"
                               "00012345"
                               "6"
                               "654321");
    // The number's digit: weights 2 to 9 over the nosso número, remainder 0 gives 1 and 1 gives 0.
    EXPECT_EQ(d.substr(62, 12), "65432100123" + OnzeMenos(SomaPesos("000123", 2, 9) % 11, "1", "0"));
    EXPECT_EQ(d.substr(85, 3), "002");
    EXPECT_EQ(d.substr(101, 9), "     "
                                "12"
                                "01");
    // The title has neither protest nor instruction, and the first instruction pair is written as
    // 07.
    EXPECT_EQ(d.substr(139, 21), "0010000 "
                                 "12"
                                 "N"
                                 "200325"
                                 "0700");
    EXPECT_EQ(d.substr(173, 6), "777777");
    EXPECT_EQ(d.substr(391, 2), "  ");
    // The 07 in the file must not be stored in the title, or a later file would find an
    // instruction nobody gave.
    EXPECT_EQ(t.Instrucao1, ""); // the title keeps its instructions
    // Code 2, the date from DataMoraJuros and 2 percent as 200; the blanks bring the record to 394
    // and the sequence number to 400.
    EXPECT_EQ(l[2], "5992"
                    "110325"
                    "000000000200" +
                        std::string(372, ' ') + "000003");
    // Wallet 11: no nosso número; protest in 10 days.
    EXPECT_EQ(l[3].substr(62, 12), "00000000000 ");
    // With a protest the first instruction pair becomes 06, and offset 391 holds the days from 12
    // to 22 March.
    EXPECT_EQ(l[3].substr(156, 4), "0600");
    EXPECT_EQ(l[3].substr(391, 2), "10");
    // The record of a title without a fine: 9 in place of the 2 and a date of zeros.
    EXPECT_EQ(l[4].substr(0, 10), "5999000000");

    // Seven characters: details "7", the agreement at 130-136 of the header.
    Preparar("7654321");
    Titulo("123", EncodeDate(2025, 3, 10), "150.00", "12");
    bytes = Remessa();
    EXPECT_EQ(VerificarRemessa(bytes), std::vector<std::string>{});
    l = LinhasCnab(bytes);
    // One title now, so header, detail, fine record and trailer.
    ASSERT_EQ(l.size(), 4u);
    // The places of the six-character agreement are filled with zeros, since the agreement has
    // moved to offset 129.
    EXPECT_EQ(l[0].substr(40, 6), "000000");
    EXPECT_EQ(l[0].substr(129, 7), "7654321");
    EXPECT_EQ(l[1].substr(0, 1), "7");
    EXPECT_EQ(l[1].substr(31, 7), "7654321");
    // Agreement in seven and sequence in ten digits, 17 together; the six-character form has room
    // for just five digits of sequence.
    EXPECT_EQ(l[1].substr(63, 17), "7654321"
                                   "0000000123");
}

TEST_F(CredisisFixture, Cnab240TwoTitles)
{
    TZOVaTitulo &t = Titulo("123", EncodeDate(2025, 3, 10), "150.00", "12");
    t.EspecieDoc = "ME";
    t.ValorMoraJuros = Currency::fromText("0.10");
    t.DataMoraJuros = EncodeDate(2025, 3, 11);
    t.ValorDesconto = Currency::fromText("1.00");
    TZOVaTitulo &u = Titulo("124", EncodeDate(2025, 3, 12), "50.50", "12");
    u.EspecieDoc = "DM";
    u.PercentualMulta = 2;
    u.DataMoraJuros = EncodeDate(2025, 3, 13);
    boleto.LayoutRemessa = c240;
    const std::string bytes = Remessa(3);
    EXPECT_EQ(VerificarRemessa(bytes), std::vector<std::string>{});
    const auto l = LinhasCnab(bytes);
    // Both titles have segments P, Q and R, with or without a fine, so six segments and four
    // header and trailer records.
    ASSERT_EQ(l.size(), 10u);
    EXPECT_EQ(l[0].substr(102, 30), CnabBrancos("097CENTRALCREDI", 30));
    EXPECT_EQ(l[0].substr(222, 3), "CSP");
    EXPECT_EQ(l[1].substr(13, 3), "060");
    const std::string &p = l[2];
    EXPECT_EQ(p.substr(37, 25), "09760123654321000123"
                                "11 22");
    EXPECT_EQ(p.substr(106, 2), "21");
    // Interest and then discount, each as code, date and amount. The amounts carry four decimals,
    // so 0.10 is 1000 and 1.00 is 10000. The discount has no date set and its date goes out as
    // zeros.
    EXPECT_EQ(p.substr(117, 48), "1"
                                 "11032025"
                                 "000000000001000"
                                 "3"
                                 "00000000"
                                 "000000000010000");
    // The bank's 097 stands in its own three places, and the composed number follows without those
    // first three digits, padded with blanks to twenty.
    EXPECT_EQ(l[3].substr(209, 23), "097" + CnabBrancos("60123654321000123", 20));
    // The R of a title without a fine: code 0 with date and amount in zeros.
    EXPECT_EQ(l[4].substr(65, 24), "0"
                                   "00000000" +
                                       std::string(15, '0'));
    EXPECT_EQ(l[5].substr(106, 2), "DM");
    // A rate of 2 percent, again with four decimals: 20000.
    EXPECT_EQ(l[7].substr(65, 24), "2"
                                   "13032025"
                                   "000000000020000");
    // Batch header, six segments and batch trailer make 8; the file header and trailer bring the
    // next count to 10.
    EXPECT_EQ(l[8].substr(17, 6), "000008");
    EXPECT_EQ(l[9].substr(23, 6), "000010");
}

TEST_F(CredisisFixture, Returns)
{
    // The file number is at position 101 in seven digits, apart from the agreement at 41.
    const std::string header = Registro(400, {{1, "02RETORNO01COBRANCA"},
                                              {27, "0123"},
                                              {32, "00012345"},
                                              {41, "654321"},
                                              {77, "097"},
                                              {95, "110425"},
                                              {101, "0000042"}});
    const std::string pago = Registro(400, {{1, "1"},
                                            {38, "SN123"},
                                            {63, "65432100123"},
                                            {107, "12"},
                                            {109, "06"},
                                            {153, "0000000015000"},
                                            {254, "0000000014700"}});
    const std::string recusado = Registro(400, {{1, "1"}, {63, "65432100124"}, {81, "  "}, {109, "03"}});
    LerRetorno({header, pago, Registro(400, {{1, "5"}}), recusado, Registro(400, {{1, "9"}})});
    EXPECT_EQ(boleto.NumeroArquivo, 42);
    ASSERT_EQ(boleto.ListadeBoletos.Count(), 2u);
    const TZOVaTitulo &a = boleto.ListadeBoletos[0];
    // The return brings eleven digits, the agreement and five of sequence, and the title keeps
    // them whole although the setter refused seven above. The limit is therefore wider while a
    // file is read.
    EXPECT_EQ(a.NossoNumero(), "65432100123");
    // The code is kept without its leading zero, while the description shows it.
    EXPECT_EQ(a.CodigoLiquidacao, "6");
    EXPECT_EQ(a.CodigoLiquidacaoDescricao, "06-Liquidação Normal");
    EXPECT_EQ(a.ValorRecebido, Currency::fromText("147.00"));
    const TZOVaTitulo &b = boleto.ListadeBoletos[1];
    EXPECT_EQ(b.OcorrenciaOriginal.Tipo, toRetornoComandoRecusado);
    ASSERT_EQ(b.MotivoRejeicaoComando.Count(), 1u); // a blank reason reads as "00"
    EXPECT_EQ(b.MotivoRejeicaoComando[0], "00");
    // After the reading a new nosso número is again held to six digits.
    EXPECT_EQ(boleto.Banco().TamanhoMaximoNossoNum(), 6);

    // Position 18 says 1, a natural person, although the number after it has the fourteen digits
    // of a company. The check at the end shows that the type follows the position, not the length.
    const std::string h240 =
        Registro(240, {{1, "097"}, {8, "0"}, {18, "1"}, {19, "11222333000181"}, {143, "2"}, {158, "000009"}});
    // Position 52 is the last six of the twenty places that begin at 38, so the sequence is read
    // without the prefix, agency and agreement.
    const std::string tSeg =
        Registro(240, {{1, "097"}, {8, "3"}, {14, "T"}, {16, "06"}, {52, "000123"}, {82, "000000000015000"}});
    const std::string uSeg = Registro(240, {{1, "097"}, {8, "3"}, {14, "U"}, {78, "000000000014700"}});
    // Set to the opposite of what the header says, so the final check can pass only if the reading
    // changed it.
    boleto.Cedente().TipoInscricao = pJuridica;
    LerRetorno({h240, tSeg, uSeg, Registro(240, {{1, "097"}, {8, "9"}})});
    ASSERT_EQ(boleto.ListadeBoletos.Count(), 1u);
    EXPECT_EQ(boleto.ListadeBoletos[0].NossoNumero(), "000123");
    EXPECT_EQ(boleto.ListadeBoletos[0].NumeroDocumento, "000123"); // a blank document takes the nosso número
    EXPECT_EQ(boleto.ListadeBoletos[0].ValorRecebido, Currency::fromText("147.00"));
    EXPECT_EQ(boleto.Cedente().TipoInscricao, pFisica);
}

TEST_F(CredisisFixture, CodeTables)
{
    TZOVaBancoClass &k = boleto.Banco().BancoClass();
    const struct
    {
        // The same type and reason may have different texts by layout: 15 on an automatic
        // write-off is an excluded title in CNAB 240 and a protested one in CNAB 400. A type with
        // no reasons of its own, as in the last row, gives an empty text.
        TZOVaLayoutRemessa layout;
        TZOVaTipoOcorrencia tipo;
        int motivo;
        const char *texto;
    } motivos[] = {
        {c240, toRetornoRegistroRecusado, 1, "Codigo do banco invalido"},
        {c240, toRetornoLiquidado, 13, "Decurso prazo - banco"},
        {c240, toRetornoBaixaAutomatica, 15, "15-Título Excluído"},
        {c400, toRetornoBaixaAutomatica, 15, "15-Protestado"},
        {c400, toRetornoComandoRecusado, 67, "66-Título/carne rejeitado"},
        {c400, toRetornoLiquidadoPorConta, 7, "07-Liquidação na apresentação"},
        {c400, toRetornoRegistroConfirmado, 11, "11-Por via convencional"},
        {c400, toRetornoTituloEmSer, 1, ""},
    };
    for (const auto &m : motivos)
    {
        SCOPED_TRACE(m.texto);
        // Must come before the question, since the text is chosen by the layout in force at that
        // moment.
        boleto.LayoutRemessa = m.layout;
        EXPECT_EQ(k.CodMotivoRejeicaoToDescricao(m.tipo, m.motivo), m.texto);
    }
    boleto.LayoutRemessa = c400;
    EXPECT_EQ(k.CodOcorrenciaToTipo(97), toRetornoDespesasSustacaoProtesto);
    // Going from type to code and back is not symmetrical: this type gives 03, but a 03 read from
    // a CNAB 400 return becomes toRetornoComandoRecusado.
    EXPECT_EQ(k.TipoOCorrenciaToCod(toRetornoRegistroRecusado), "03");
    EXPECT_EQ(k.TipoOcorrenciaToDescricao(toRetornoOutrasOcorrencias), "02-Confirmação de Entrada de Título");
    boleto.LayoutRemessa = c240;
    EXPECT_EQ(k.TipoOcorrenciaToDescricao(toRetornoBaixaAutomatica), "09 – Baixa");
}

} // namespace
