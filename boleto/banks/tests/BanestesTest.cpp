// BanestesTest.cpp - Banestes (021): nosso-número digits, ASBACE key and barcode, CNAB 400 remittance and return.
#include <gtest/gtest.h>

#include "ConferenciaBoleto.h"
#include "TituloTeste.h"
#include "boleto/banks/ZOVaBancoBanestes.h"
#include "testing/CnabVerificador.h"

namespace
{

// Each test adds titles to the shared boleto object, runs the bank class through it and compares
// printed text, barcode or CNAB records with literal values. The issuer set here reappears inside
// those literals, so a change of account or digit must be carried into the ASBACE keys, the
// remittance header and the return header. Remittance checks use substr, which counts columns from
// zero, while the return builders count positions from one.
class BanestesFixture : public BancoFixture
{
protected:
    void SetUp() override
    {
        Iniciar(cobBanestes);
        boleto.Cedente().setAgencia("123");
        boleto.Cedente().setConta("87654300");
        boleto.Cedente().ContaDigito = "5";
    }
    // A cast to a reference throws std::bad_cast when another bank class is active, so a wrongly
    // chosen bank fails the test at once.
    TZOVaBancoBanestes &Banestes() { return dynamic_cast<TZOVaBancoBanestes &>(boleto.Banco().BancoClass()); }
};

TEST_F(BanestesFixture, NossoNumeroCheckDigits)
{
    // Banestes "Cálculo dos dígitos do nosso número": two passes of modulo 11, weights 2 to 13.
    struct
    {
        // For 00000123 the first pass gives 3*2 + 2*3 + 1*4 = 16, remainder 5, digit 6. The second
        // pass takes that 6 as the new last digit: 6*2 + 3*3 + 2*4 + 1*5 = 34, remainder 1, which
        // is written as 0, hence "60".
        const char *nn, *digitos;
    } casos[] = {{"00000001", "91"}, {"87654321", "26"}, {"00000123", "60"}};
    for (const auto &c : casos)
    {
        SCOPED_TRACE(c.nn);
        TZOVaTitulo &t = Titulo(c.nn, EncodeDate(2025, 4, 10), "10.00");
        EXPECT_EQ(boleto.Banco().CalcularDigitoVerificador(t), c.digitos);
        EXPECT_EQ(boleto.Banco().MontarCampoNossoNumero(t), std::string(c.nn) + "-" + c.digitos);
    }
}

// The order of calls matters: GetASBACE formats the key computed last, so before any calculation
// it holds just the six blanks that separate its groups of four.
TEST_F(BanestesFixture, AsbaceKeyIsTheFreeFieldOfTheBarcode)
{
    // Banestes "Chave ASBACE" example: nosso número 00000012, account 00087654300, no modality.
    EXPECT_EQ(Banestes().GetASBACE(), "      ");
    TZOVaTitulo &t = Titulo("00000012", EncodeDate(2025, 3, 10), "150.00");
    // The 25 digits are the number (8), the account padded to 11, a 4, the bank's 021 and two
    // check digits. Modulo 10 gives 8 first, but the modulo 11 sum is then 221, remainder 1, which
    // has no digit. The first digit is therefore raised to 9, the sum becomes 223, remainder 3,
    // and the second digit is 8.
    EXPECT_EQ(Banestes().CalcularCampoASBACE(t), "0000001200087654300402198");
    std::string cb;
    EXPECT_EQ(ConferirBoleto(boleto.Banco(), t, &cb), std::vector<std::string>{});
    // The free field is the last 25 of the barcode's 44 digits; the ten digits before it are the
    // amount in cents.
    EXPECT_EQ(cb.substr(19), "0000001200087654300402198");
    EXPECT_EQ(cb.substr(9, 10), "0000015000");
    EXPECT_EQ(Banestes().GetASBACE(), "0000 0012 0008 7654 3004 0219 8");
    // An explicit modality "4" is the key of no modality; another modality changes it.
    boleto.Cedente().Modalidade = "4";
    EXPECT_EQ(Banestes().CalcularCampoASBACE(t), "0000001200087654300402198");
    boleto.Cedente().Modalidade = "2";
    EXPECT_NE(Banestes().CalcularCampoASBACE(t), "0000001200087654300402198");
    TZOVaTitulo &u = Titulo("00000001", EncodeDate(2025, 3, 10), "1.00");
    boleto.Cedente().Modalidade.clear();
    // No raise happens here: modulo 10 gives 1 at once, and the modulo 11 sum of 194 leaves 7, so
    // the second digit is 4.
    EXPECT_EQ(Banestes().CalcularCampoASBACE(u), "0000000100087654300402114");
}

TEST_F(BanestesFixture, Cnab400Remittance)
{
    Titulo("00000001", EncodeDate(2025, 4, 10), "150.00", "2");
    TZOVaTitulo &b = Titulo("00000002", EncodeDate(2025, 4, 15), "200.00", "2");
    // The five days from due date to protest date become the "05" of "P605", so the instruction 7
    // set next is expected not to reach the file.
    b.setDataProtesto(IncDay(b.Vencimento(), 5));
    b.Instrucao1 = "7";
    TZOVaTitulo &c = Titulo("00000003", EncodeDate(2025, 4, 20), "300.00", "2");
    c.Instrucao1 = "3";
    c.Instrucao2 = "12";
    c.PercentualMulta = 2;
    c.Mensagem.Add("Não receber após 30 dias");
    const std::string bytes = Remessa();
    EXPECT_EQ(VerificarRemessa(bytes), std::vector<std::string>{});
    const auto l = LinhasCnab(bytes);
    // Header, one detail for each of the three titles, and trailer; the indexes used below depend
    // on this count.
    ASSERT_EQ(l.size(), 5u);
    EXPECT_EQ(l[0].substr(26, 11), "00876543005"); // account from its second digit, then the account digit
    EXPECT_EQ(l[0].substr(76, 11), "021BANESTES");
    EXPECT_EQ(l[0].substr(94, 6), "250325");
    EXPECT_EQ(l[1].substr(3, 14), "11222333000181");
    // The eight digits of the number are followed by both check digits, 91 for number 1.
    EXPECT_EQ(l[1].substr(62, 10), "0000000191");
    EXPECT_EQ(l[1].substr(107, 3), "201"); // wallet 2, registration
    EXPECT_EQ(l[1].substr(129, 10), "0000015000");
    EXPECT_EQ(l[1].substr(142, 7), "0050101"); // issued by the issuer
    EXPECT_EQ(l[2].substr(156, 4), "P605");    // protest date after due date wins over the instructions
    EXPECT_EQ(l[3].substr(156, 4), "0312");
    // The 2 % fine is written with two implied decimals, 000000200, behind a leading 1.
    EXPECT_EQ(l[3].substr(72, 10), "1000000200");
    EXPECT_EQ(l[3].substr(274, 40), CnabBrancos("RUA DAS FLORES10", 40));
    // Each accented letter must shrink from two UTF-8 bytes to one; otherwise the text would take
    // 26 columns instead of 24 and push the rest of the record out of place.
    EXPECT_EQ(l[3].substr(351, 24), "N\xC3O RECEBER AP\xD3S 30 DIAS"); // Windows-1252
    EXPECT_EQ(l[1].substr(218, 16), "0100011144477735");
}

// An eleven-digit CPF of the issuer is filled with zeros on the right, whereas the payer's CPF in
// the same record type gets them on the left.
TEST_F(BanestesFixture, IssuerWithCpfIsFollowedByZerosAndProtestTooFarFailsTheTitle)
{
    boleto.Cedente().TipoInscricao = pFisica;
    boleto.Cedente().setCNPJCPF("111.444.777-35");
    TZOVaTitulo &t = Titulo("00000001", EncodeDate(2025, 4, 10), "150.00", "2");
    EXPECT_EQ(LinhasCnab(Remessa())[1].substr(1, 16), "0111144477735000");
    // The title is still in the list, so changing it through the reference is enough to make the
    // second remittance fail.
    t.setDataProtesto(IncDay(t.Vencimento(), 120));
    const std::string recusa = RecusaDe([&] { Remessa(); });
    EXPECT_NE(recusa.find("120 dias"), std::string::npos) << recusa;
    EXPECT_NE(recusa.find("no título " + t.Identificacao()), std::string::npos) << recusa;
}

TEST_F(BanestesFixture, Cnab240RemittanceIsRefused)
{
    Titulo("00000001", EncodeDate(2025, 4, 10), "150.00", "2");
    boleto.LayoutRemessa = c240;
    EXPECT_NE(RecusaDe([&] { Remessa(); }).find("CNAB240"), std::string::npos);
}

// Bank, account and digit match the fixture, otherwise the reader refuses the file. The date at
// position 95 is the one expected later in DataArquivo.
std::string Header()
{
    return Registro(400, {{1, "02RETORNO01COBRANCA"},
                          {27, "00876543005"},
                          {47, "PADARIA SAO JOSE"},
                          {77, "021"},
                          {95, "110425"},
                          {395, "000001"}});
}

// Builds a detail whose CNPJ at position 4 is the one compared with the issuer. The reasons at
// position 319 form five pairs of characters, and amounts are in cents.
std::string Detalhe(const char *nn, const char *ocorrencia, const char *motivos, const char *especie, int seq)
{
    return Registro(400, {{1, "1"},
                          {2, "02"},
                          {4, "11222333000181"},
                          {38, std::string("SN") + nn},
                          {63, nn},
                          {83, "03"},
                          {108, "2"},
                          {109, ocorrencia},
                          {111, "100425"},
                          {117, std::string("NF") + nn},
                          {147, "100425"},
                          {156, "0000015000"},
                          {174, especie},
                          {176, "0000000000250"},
                          {254, "0000000010000"},
                          {319, motivos},
                          {395, CnabZeros(seq, 6)}});
}

TEST_F(BanestesFixture, Cnab400ReturnReadsThePositionTable)
{
    // The three details cover a blank document kind with one reason, reasons with gaps between
    // them, and a reason that starts with a letter.
    LerRetorno({Header(), Detalhe("00000001", "06", "01        ", "  ", 2),
                Detalhe("00000002", "03", "03    10  ", "39", 3), Detalhe("00000003", "09", "P1", "22", 4),
                Registro(400, {{1, "9"}, {395, "000005"}})});
    ASSERT_EQ(boleto.ListadeBoletos.Count(), 3u);
    const TZOVaTitulo &a = boleto.ListadeBoletos[0];
    EXPECT_EQ(a.NossoNumero(), "00000001");
    EXPECT_EQ(a.Carteira(), "02");
    EXPECT_EQ(a.OcorrenciaOriginal.Tipo, toRetornoLiquidado);
    EXPECT_EQ(a.EspecieDoc, "99");
    EXPECT_EQ(a.ValorPago, Currency::fromText("100.00"));
    // The amount received is the amount paid less the collection charge: 100.00 - 2.50 = 97.50.
    EXPECT_EQ(a.ValorRecebido, Currency::fromText("97.50"));
    EXPECT_EQ(a.ValorDespesaCobranca, Currency::fromText("2.50"));
    EXPECT_EQ(a.ValorDocumento(), Currency::fromText("150.00"));
    EXPECT_EQ(a.DataCredito, EncodeDate(2025, 4, 10));
    EXPECT_EQ(a.CodigoLiquidacao, "03");
    // All five pairs are kept, blank ones as "00", but a "00" adds no description, so the two
    // lists can differ in length and must not be matched by index.
    EXPECT_EQ(a.MotivoRejeicaoComando.Text(), "01\r\n00\r\n00\r\n00\r\n00\r\n");
    EXPECT_EQ(a.DescricaoMotivoRejeicaoComando.Text(), "POR SALDO\r\n");
    const TZOVaTitulo &b = boleto.ListadeBoletos[1];
    EXPECT_EQ(b.EspecieDoc, "DV");
    // Two blanks read "00", and only the two real reasons get a text.
    EXPECT_EQ(b.MotivoRejeicaoComando.Text(), "03\r\n00\r\n00\r\n10\r\n00\r\n");
    ASSERT_EQ(b.DescricaoMotivoRejeicaoComando.Count(), 2u);
    EXPECT_EQ(b.DescricaoMotivoRejeicaoComando[0], "CODIGO DO SEGMENTO INVALIDO");
    EXPECT_EQ(b.DescricaoMotivoRejeicaoComando[1], "CARTEIRA INVALIDA");
    const TZOVaTitulo &c = boleto.ListadeBoletos[2];
    EXPECT_EQ(c.EspecieDoc, "NP");
    EXPECT_EQ(c.MotivoRejeicaoComando[0], "P1"); // a letter reason is kept as read
    EXPECT_EQ(c.DescricaoMotivoRejeicaoComando[0], "Motivo não identificado");
    EXPECT_EQ(boleto.DataArquivo, EncodeDate(2025, 4, 11));
}

TEST_F(BanestesFixture, Cnab400ReturnOfAnotherIssuerIsRefusedUnlessAsked)
{
    const std::string trailer = Registro(400, {{1, "9"}, {395, "000003"}});
    std::string outro = Detalhe("00000001", "06", "", "01", 2);
    // Index 3 is position 4 of the record. The replacement is also 14 characters long, which keeps
    // the record at 400.
    outro.replace(3, 14, "11444777000161");
    EXPECT_EQ(RecusaDe([&] { LerRetorno({Header(), outro, trailer}); }), "CNPJ\\CPF do arquivo inválido");
    // The details used next carry the right CNPJ, so the account is the one thing left to differ
    // and the second message can appear.
    boleto.Cedente().setConta("11111111");
    EXPECT_EQ(RecusaDe([&] {
                  LerRetorno({Header(), Detalhe("00000001", "06", "", "01", 2), trailer});
              }),
              "Agencia\\Conta do arquivo inválido");
    // With this flag the reader takes the issuer from the file instead of comparing it, so the
    // same foreign file is now accepted. The count of one also shows that the two refused reads
    // left no titles behind.
    boleto.LeCedenteRetorno = true;
    LerRetorno({Header(), outro, trailer});
    EXPECT_EQ(OnlyNumber(boleto.Cedente().CNPJCPF()), "11444777000161");
    EXPECT_EQ(boleto.ListadeBoletos.Count(), 1u);
}

TEST_F(BanestesFixture, CodeTables)
{
    TZOVaBanco &b = boleto.Banco();
    EXPECT_EQ(b.CodOcorrenciaToTipo(29), toRetornoOutrasOcorrencias); // CNAB 240 only
    // A type without a CNAB 400 code of its own falls back to 02 and takes that code's text.
    EXPECT_EQ(b.TipoOcorrenciaToDescricao(toRetornoOutrasOcorrencias), "02-Entrada Confirmada");
    EXPECT_EQ(b.CodMotivoRejeicaoToDescricao(toRetornoBaixado, 14), "PROTESTADO");
    // An unlisted reason of a write-off gets the generic text with its two-digit code, while the
    // title-in-being occurrence further down yields an empty string.
    EXPECT_EQ(b.CodMotivoRejeicaoToDescricao(toRetornoBaixado, 3), "03 - Outros Motivos");
    EXPECT_EQ(b.CodMotivoRejeicaoToDescricao(toRetornoEntradaRejeitadaCarne, 19),
              "TITULOS A CARGO DE BANCOS CORRESPODENTES COM VENCIMENTO INFERIOR A XX DIAS");
    EXPECT_EQ(b.CodMotivoRejeicaoToDescricao(toRetornoTarifaOcorrencias, 20),
              "TARIFA EMISSÃO BOLETO EMITIDO PELO BANCO");
    EXPECT_EQ(b.CodMotivoRejeicaoToDescricao(toRetornoTituloEmSer, 1), "");
    // The same bank object answers differently from here on, because the tables are chosen by the
    // layout at the moment of the call.
    boleto.LayoutRemessa = c240;
    EXPECT_EQ(b.CodOcorrenciaToTipo(29), toRetornoOcorrenciasDoSacado);
    EXPECT_EQ(b.TipoOcorrenciaToDescricao(toRetornoOcorrenciasDoSacado), "29-Ocorrência do Sacado");
}

} // namespace
