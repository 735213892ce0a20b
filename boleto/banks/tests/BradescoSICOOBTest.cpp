// BradescoSICOOBTest.cpp - SICOOB through Bradesco: nosso número of year, agreement and number, Bradesco's
// barcode with the FEBRABAN factor, the CNAB 400 remittance with its message record, and the return of 756.
#include <gtest/gtest.h>

#include "ConferenciaBoleto.h"
#include "TituloTeste.h"
#include "boleto/banks/ZOVaBancoBradescoSICOOB.h"
#include "testing/CnabVerificador.h"

namespace
{

// The expected records further down are built from the issuer set here, so a change to it moves
// them. Account 0012345 and code 7654321 run together as "00000123457654321" in the detail record,
// and agreement "45" becomes 045 inside the nosso número.
class BradescoSICOOBFixture : public BancoFixture
{
protected:
    void SetUp() override
    {
        Iniciar(cobBradescoSICOOB);
        TZOVaCedente &c = boleto.Cedente();
        c.setAgencia("1234");
        c.AgenciaDigito = "5";
        c.setConta("0012345");
        c.ContaDigito = "6";
        c.Convenio = "45";
        c.CodigoCedente = "7654321";
    }
    // The document date is fixed in 2021 while the tests pass due dates in 2025. The 21 that opens
    // each expected nosso número can therefore only come from DataDocumento, not from the due
    // date.
    TZOVaTitulo &Titulo2021(const char *nn, TDateTime vencimento, const char *valor)
    {
        TZOVaTitulo &t = Titulo(nn, vencimento, valor, "09");
        t.DataDocumento = EncodeDate(2021, 6, 1);
        return t;
    }
};

TEST_F(BradescoSICOOBFixture, NossoNumeroOfYearAgreementAndNumber)
{
    // 210450007894 is year 21, agreement 045, number 000789 and a check digit. The digits agree
    // with modulus 11, weights 2 to 7 from the right, over wallet 09 and the eleven digits: the
    // sum 172 leaves 7 and 11 - 7 = 4. For 000805 the sum 144 leaves 1, and 11 - 1 = 10 is written
    // P.
    struct
    {
        const char *nn, *campo;
    } casos[] = {{"000789", "210450007894"}, {"000805", "21045000805P"}};
    for (const auto &c : casos)
    {
        SCOPED_TRACE(c.nn);
        TZOVaTitulo &t = Titulo2021(c.nn, EncodeDate(2025, 3, 10), "150.00");
        EXPECT_EQ(boleto.Banco().MontarCampoNossoNumero(t), c.campo);
    }
    // No document date: no year to build the number from.
    TZOVaTitulo &t = Titulo2021("000789", EncodeDate(2025, 3, 10), "150.00");
    t.DataDocumento = TDateTime();
    EXPECT_THROW(boleto.Banco().MontarCampoNossoNumero(t), EZOVaBoletoException);
}

TEST_F(BradescoSICOOBFixture, BarcodeTakesTheFebrabanFactor)
{
    TZOVaTitulo &t = Titulo2021("000789", EncodeDate(2025, 3, 10), "150.00");
    std::string cb;
    EXPECT_EQ(ConferirBoleto(boleto.Banco(), t, &cb), std::vector<std::string>{});
    // Bank 237, currency 9, check digit 7, factor 1016, amount 0000015000 in cents, then agency
    // 1234, wallet 09, the nosso número without its digit, account 0012345 and a closing 0.
    EXPECT_EQ(cb, "23797101600000150001234092104500078900123450");
    // The factor started again at 1000 on 22 February 2025; 10 March is 16 days later, hence 1016.
    EXPECT_EQ(cb.substr(5, 4), "1016");
}

TEST_F(BradescoSICOOBFixture, Cnab400RemittanceWithMessages)
{
    TZOVaTitulo &a = Titulo2021("000789", EncodeDate(2025, 4, 10), "150.00");
    a.setDataProtesto(EncodeDate(2025, 4, 15));
    a.EspecieDoc = "OU";
    a.Mensagem.Add("Primeira linha longa");
    // The detail record takes the first message line, cut to 12 characters; the message record
    // takes the next four in slots of 80.
    for (const char *m : {"Segunda", "Terceira", "Quarta", "Quinta", "Sexta"})
        a.Mensagem.Add(m);
    a.Sacado.SacadoAvalista.NomeAvalista = "Avalista Ltda";
    a.Sacado.SacadoAvalista.CNPJCPF = "11.222.333/0001-81";
    a.Sacado.SacadoAvalista.Pessoa = pJuridica;
    TZOVaTitulo &b = Titulo2021("000805", EncodeDate(2025, 4, 15), "20.50");
    b.OcorrenciaOriginal.Tipo = toRemessaOutrasOcorrencias;
    b.EspecieDoc = "XYZ";
    // CR and LF each become one space, so "MARIA  SOUZA" has two and the record stays on one line
    // with its width unchanged.
    b.Sacado.NomeSacado = "Maria\r\nSouza";
    b.Mensagem.Add("Só uma");
    const std::string bytes = Remessa(3);
    EXPECT_EQ(VerificarRemessa(bytes), std::vector<std::string>{});
    const auto l = LinhasCnab(bytes);
    // Header, detail of a, its message record, detail of b, trailer. The single message of b adds
    // no message record, which is why its detail is l[3].
    ASSERT_EQ(l.size(), 5u);
    EXPECT_EQ(l[0].substr(0, 46), "01REMESSA01COBRANCA       00000000123457654321");
    EXPECT_EQ(l[0].substr(76, 18), "756BANCOOB        ");
    EXPECT_EQ(l[0].substr(94, 23), "250325        SX0000003");
    EXPECT_EQ(l[1].substr(20, 17), "00000123457654321");
    EXPECT_EQ(l[1].substr(70, 12), "210450007894");
    EXPECT_EQ(l[1].substr(92, 2), "2N");
    EXPECT_EQ(l[1].substr(108, 2), "01");
    EXPECT_EQ(l[1].substr(147, 3), "99N");
    // 06 followed by the days from due date to protest: 10 to 15 April is 05.
    EXPECT_EQ(l[1].substr(156, 4), "0605");
    EXPECT_EQ(l[1].substr(274, 40), CnabBrancos("RUA DAS FLORES 10 CENTRO CURITIBA PR", 40));
    EXPECT_EQ(l[1].substr(314, 12), "PRIMEIRA LIN");
    EXPECT_EQ(l[1].substr(326, 25), "80010000 1122233300018102");
    EXPECT_EQ(l[1].substr(351, 13), "AVALISTA LTDA");
    EXPECT_EQ(l[2].substr(0, 1), "2");
    EXPECT_EQ(l[2].substr(1, 80), CnabBrancos("SEGUNDA", 80));
    EXPECT_EQ(l[2].substr(241, 80), CnabBrancos("QUINTA", 80)); // the sixth line has no place
    EXPECT_EQ(l[2].substr(366, 3), "009");
    EXPECT_EQ(l[2].substr(394, 6), "000003");
    EXPECT_EQ(l[3].substr(70, 12), "21045000805P");
    // "OU" is translated to 99, but the unknown "XYZ" goes in as its first two letters.
    EXPECT_EQ(l[3].substr(147, 2), "XY");
    EXPECT_EQ(l[3].substr(156, 4), "9999");
    EXPECT_EQ(l[3].substr(234, 40), CnabBrancos("MARIA  SOUZA", 40));
    EXPECT_EQ(l[4], "9" + std::string(393, ' ') + "000005");
}

// Registro counts positions from 1, while substr counts from 0: the bank code placed at 77 is what
// the remittance test reads at offset 76. The text at 101 joins agency 1234, digit 5, account
// 0012345 and digit 6.
std::string Header(const char *banco)
{
    return Registro(
        400,
        {{1, "02RETORNO01COBRANCA"}, {47, "PADARIA SAO JOSE"}, {77, banco}, {95, "110425"}, {101, "1234500123456"}});
}

TEST_F(BradescoSICOOBFixture, Cnab400ReturnOnlyOf756)
{
    const std::string detalhe = Registro(400, {{1, "1"},
                                               {2, "02"},
                                               {4, "11222333000181"},
                                               {38, "SN000789"},
                                               {76, "000789"},
                                               {108, "9"},
                                               {109, "02"},
                                               {111, "100425"},
                                               {117, "NF000789"},
                                               {147, "100425"},
                                               {153, "0000000015000"},
                                               {176, "0000000000250"},
                                               {254, "0000000014750"},
                                               {296, "110425"},
                                               {319, "0000"}});
    const std::string recusa = Registro(400, {{1, "1"}, {76, "000805"}, {109, "03"}, {319, "0009"}});
    LerRetorno({Header("756"), detalhe, recusa, Registro(400, {{1, "9"}})});
    ASSERT_EQ(boleto.ListadeBoletos.Count(), 2u);
    const TZOVaTitulo &a = boleto.ListadeBoletos[0];
    EXPECT_EQ(a.NossoNumero(), "000789");
    EXPECT_EQ(Trim(a.NumeroDocumento), "NF000789");
    EXPECT_EQ(a.Carteira(), "09");
    EXPECT_EQ(a.OcorrenciaOriginal.Tipo, toRetornoRegistroConfirmado);
    EXPECT_EQ(a.ValorDocumento(), Currency::fromText("150.00"));
    EXPECT_EQ(a.ValorRecebido, Currency::fromText("147.50"));
    EXPECT_EQ(a.ValorDespesaCobranca, Currency::fromText("2.50"));
    EXPECT_EQ(a.DataCredito, EncodeDate(2025, 4, 11));
    // The field "0000" holds two pairs, yet one reason is expected: 00 counts in the first place
    // and is dropped in the second. In the refusal, "0009" keeps both 00 and 09.
    ASSERT_EQ(a.DescricaoMotivoRejeicaoComando.Count(), 1u);
    EXPECT_EQ(a.DescricaoMotivoRejeicaoComando[0], "00-Ocorrencia aceita");
    const TZOVaTitulo &b = boleto.ListadeBoletos[1];
    EXPECT_EQ(b.MotivoRejeicaoComando.Text(), "00\r\n09\r\n");
    EXPECT_EQ(b.DescricaoMotivoRejeicaoComando[0], "Sem Motivo");
    EXPECT_EQ(b.DescricaoMotivoRejeicaoComando[1], "Nosso numero duplicado");
    EXPECT_EQ(boleto.Cedente().Nome, "PADARIA SAO JOSE");
    EXPECT_EQ(boleto.DataArquivo, EncodeDate(2025, 4, 11));

    // The same detail was read without error above, so the refusal rests on the bank code in the
    // header.
    EXPECT_THROW(LerRetorno({Header("237"), detalhe, Registro(400, {{1, "9"}})}), EZOVaBoletoException);
}

TEST_F(BradescoSICOOBFixture, CodeTablesDifferFromBic)
{
    const TZOVaBancoClass &b = boleto.Banco().BancoClass();
    EXPECT_EQ(b.CodOcorrenciaToTipo(29), toRetornoOutrasOcorrencias);
    EXPECT_EQ(b.CodOcorrenciaToTipo(6), toRetornoLiquidado);
    // A type without a code in this bank's table falls back to 02, so toRetornoProtestado below is
    // described as a confirmed entry.
    EXPECT_EQ(b.TipoOCorrenciaToCod(toRetornoOcorrenciasDoSacado), "02");
    EXPECT_EQ(b.TipoOcorrenciaToDescricao(toRetornoProtestado), "02-Entrada Confirmada");
    EXPECT_EQ(b.TipoOcorrenciaToDescricao(toRetornoLiquidado), "06-Liquidação normal");
    struct
    {
        TZOVaTipoOcorrencia tipo;
        int motivo;
        const char *texto;
    } casos[] = {
        {toRetornoBaixadoInstAgencia, 0, "00-Baixa Comandada"},
        {toRetornoDebitoTarifas, 3, "03-Tarifa de sustação"},
        {toRetornoDebitoTarifas, 8, "08-Custas de protesto"},
        {toRetornoDebitoTarifas, 12, "12 - Outros Motivos"}, // shared, but not SICOOB's
        {toRetornoRegistroRecusado, 63, "Entrada para titulo ja cadastrado"},
        {toRetornoLiquidado, 15, "15 - Outros Motivos"},
        {toRetornoComandoRecusado, 31, "31-Concessão de desconto - Já existe desconto anterior"},
    };
    // An unlisted reason gives its number and " - Outros Motivos", with spaces round the dash,
    // while most listed texts use a bare dash. The reason numbers are all different, so printing
    // the number identifies the failing case.
    for (const auto &c : casos)
        EXPECT_EQ(b.CodMotivoRejeicaoToDescricao(c.tipo, c.motivo), c.texto) << c.motivo;
}

} // namespace
