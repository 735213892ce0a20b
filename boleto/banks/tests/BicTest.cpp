// BicTest.cpp - Bic (320) through Bradesco: the two nosso-número digits, Bradesco's barcode, the two-detail CNAB
// 400 remittance, code tables and the shared reason table.
#include <gtest/gtest.h>

#include "ConferenciaBoleto.h"
#include "DigitosTeste.h"
#include "TituloTeste.h"
#include "boleto/banks/ZOVaBancoBic.h"
#include "boleto/banks/ZOVaMotivosCnab400.h"
#include "testing/CnabVerificador.h"

namespace
{

// Tests here compare the bank class with digits worked out separately by the two helper functions
// below, and with literal columns of the remittance. The modality is used in two ways, whole or by
// its second and third characters, so it needs three characters. Changing modality, code or wallet
// also changes the remainders for which the sample numbers were picked.
class BicFixture : public BancoFixture
{
protected:
    void SetUp() override
    {
        Iniciar(cobBicBanco);
        TZOVaCedente &c = boleto.Cedente();
        c.setAgencia("1234");
        c.AgenciaDigito = "5";
        c.setConta("0012345");
        c.ContaDigito = "6";
        c.Modalidade = "123";
        c.CodigoCedente = "456";
        c.CodigoTransmissao = "9876543210";
    }
    TZOVaBancoBic &Bic() { return dynamic_cast<TZOVaBancoBic &>(boleto.Banco().BancoClass()); }
};

// The digits from the bank's rules, for wallet 09, modality 123 and code 456 of the fixture.
std::string DigitoImpresso(const std::string &nn)
{
    // The wallet is fixed at 09 and the modality contributes 23. For 000789 the weighted sum is
    // 203, remainder 5, digit 6. Remainder 0 gives "0" and remainder 1 gives "P".
    return OnzeMenos(SomaPesos("09" + std::string("23") + "456" + nn, 2, 7) % 11, "0", "P");
}

std::string DigitoArquivo(const std::string &nn)
{
    // The whole modality 123 always adds 3*8 + 2*9 + 1*2 = 44 to a six-digit number's own sum. For
    // 000789 that is 70 + 44 = 114, remainder 4, digit 7.
    const int r = SomaPesos("123" + nn, 2, 9) % 11;
    return r == 0 || r == 10 ? "1" : r == 1 ? "0" : std::to_string(11 - r);
}

// One number can need a letter on paper and a digit in the file: 000014 sums to 144 for print,
// remainder 1, "P", and to 55 for the file, remainder 0, "1".
TEST_F(BicFixture, PrintedAndFileDigitsDiffer)
{
    // Printed: modulo 11 up to weight 7 over wallet, modality 2-3, code and number ("P" for remainder 1).
    // File: up to weight 9 over the whole modality and the number (remainders 0 and 10 give "1", 1 gives "0").
    struct
    {
        const char *nome, *nn;
        int restoImpresso, restoArquivo; // the remainders each number was chosen for
    } casos[] = {
        {"plain", "000789", 5, 4},
        {"printed P, file remainder 0", "000014", 1, 0},
        {"file remainder 10", "000005", 0, 10},
        {"file remainder 1", "000006", 2, 1},
    };
    for (const auto &c : casos)
    {
        SCOPED_TRACE(c.nome);
        // These two checks guard the samples themselves: if the modality or code changed, a row
        // could stop covering the remainder it was picked for and still pass.
        ASSERT_EQ(SomaPesos("0923456" + std::string(c.nn), 2, 7) % 11, c.restoImpresso);
        ASSERT_EQ(SomaPesos("123" + std::string(c.nn), 2, 9) % 11, c.restoArquivo);
        TZOVaTitulo &t = Titulo(c.nn, EncodeDate(2025, 3, 10), "150.00", "09");
        EXPECT_EQ(boleto.Banco().CalcularDigitoVerificador(t), DigitoImpresso(c.nn));
        EXPECT_EQ(Bic().CalcularDigitoVerificadorArquivo(t), DigitoArquivo(c.nn));
        // Wallet, then modality 23 and code 456 joined to the number, as in 09/23456000789-6.
        EXPECT_EQ(boleto.Banco().MontarCampoNossoNumero(t),
                  std::string("09/23456") + c.nn + "-" + DigitoImpresso(c.nn));
    }
    EXPECT_EQ(boleto.Banco().MontarCampoCodigoCedente(boleto.ListadeBoletos[0]), "1234-5/0012345-6");
}

TEST_F(BicFixture, BradescoBarcode)
{
    TZOVaTitulo &t = Titulo("000789", EncodeDate(2025, 3, 10), "150.00", "09");
    std::string cb;
    EXPECT_EQ(ConferirBoleto(boleto.Banco(), t, &cb), std::vector<std::string>{});
    // Bradesco's free field: agency, wallet, modality 2-3, code and number (11), account (7) and "0".
    EXPECT_EQ(cb.substr(0, 4), "2379");
    // Index 4, the general check digit, is left to ConferirBoleto. The factor 1016 follows from
    // the restart at 1000 on 22 February 2025, sixteen days before the due date.
    EXPECT_EQ(cb.substr(5), std::string("1016") + "0000015000" + "1234" + "09" + "23456000789" + "0012345" + "0");
    // A modality without its second and third characters has no nosso número to build.
    boleto.Cedente().Modalidade = "1";
    EXPECT_THROW(boleto.Banco().MontarCodigoBarras(t), EZOVaBoletoException);
}

TEST_F(BicFixture, Cnab400RemittanceTwoDetailsPerTitle)
{
    TZOVaTitulo &a = Titulo("000789", EncodeDate(2025, 4, 10), "150.00", "09");
    a.setDataProtesto(EncodeDate(2025, 4, 15));
    a.PercentualMulta = 2;
    a.Sacado.setAvalista("Avalista 123 Ltda");
    a.Sacado.SacadoAvalista.CNPJCPF = "11.222.333/0001-81";
    TZOVaTitulo &b = Titulo("000014", EncodeDate(2025, 4, 15), "0.01", "9");
    b.OcorrenciaOriginal.Tipo = toRemessaOutrasOcorrencias;
    // Carriage return and line feed each become one blank, so the name keeps its length and does
    // not break the record in two.
    b.Sacado.NomeSacado = "Maria\r\nSouza";
    TZOVaTitulo &c = Titulo("000005", EncodeDate(2025, 4, 20), "20.50", "09");
    c.Instrucao1 = "6";
    c.Instrucao2 = "12";
    c.DataDesconto = EncodeDate(2025, 4, 18);
    c.ValorDesconto = Currency::fromText("1.00");
    const std::string bytes = Remessa(7);
    EXPECT_EQ(VerificarRemessa(bytes), std::vector<std::string>{});
    const auto l = LinhasCnab(bytes);
    ASSERT_EQ(l.size(), 8u);
    EXPECT_EQ(l[0].substr(0, 46), "01REMESSA02COBRANCA       9876543210       123");
    EXPECT_EQ(l[0].substr(76, 18), "320BICBANCO       ");
    // File date, a fixed layout mark and the remittance number 7 in seven digits.
    EXPECT_EQ(l[0].substr(94, 21), "25032501600BPI0000007");
    // First title: type 1 then type 2, the file digit after the number.
    EXPECT_EQ(l[1].substr(0, 28), "1020112223330001819876543210");
    EXPECT_EQ(l[1].substr(62, 8), "0000789" + DigitoArquivo("000789"));
    // Wallet 09 is translated to the one-character code 4, and 01 follows for registration. A
    // wallet without such a code is refused.
    EXPECT_EQ(l[1].substr(107, 3), "401");
    EXPECT_EQ(l[1].substr(120, 6), "100425");
    EXPECT_EQ(l[1].substr(126, 13), "0000000015000");
    EXPECT_EQ(l[1].substr(139, 11), "3200090001N");
    EXPECT_EQ(l[1].substr(156, 4), "0700");
    EXPECT_EQ(l[1].substr(218, 17), "01000011144477735");
    EXPECT_EQ(l[1].substr(327, 8), "80010000");
    // Fine type 2, the day after the due date as 110425, and 2 % with two implied decimals in
    // thirteen digits.
    EXPECT_EQ(l[1].substr(352, 20), "21104250000000000200");
    // The five protest days, then a 9, then the line's sequence number, which counts both kinds of
    // detail.
    EXPECT_EQ(l[1].substr(391, 9), "059000002");
    EXPECT_EQ(l[2].substr(0, 1), "2");
    EXPECT_EQ(l[2].substr(62, 8), "0000789" + DigitoArquivo("000789"));
    EXPECT_EQ(l[2].substr(147, 17), "02011222333000181");
    EXPECT_EQ(l[2].substr(394, 6), "000003");
    // The "P" of the printed digit never goes to the file; "31" without protest writes "9999".
    EXPECT_EQ(l[3].substr(62, 8), "0000014" + DigitoArquivo("000014"));
    EXPECT_EQ(l[3].substr(108, 2), "31");
    EXPECT_EQ(l[3].substr(156, 4), "9999");
    EXPECT_EQ(l[3].substr(391, 2), "  ");
    EXPECT_EQ(l[4].substr(107, 40), CnabBrancos("MARIA  SOUZA", 40));
    EXPECT_EQ(l[4].substr(147, 17), "  000000000000000");
    EXPECT_EQ(l[5].substr(156, 4), "0612");
    EXPECT_EQ(l[5].substr(173, 6), "180425");
    EXPECT_EQ(l[5].substr(352, 1), "3");
    EXPECT_EQ(l[7], "9" + std::string(393, ' ') + "000008");
}

// The rows change one thing in an otherwise valid title, so the refusal can come from nothing
// else.
TEST_F(BicFixture, RemittanceRefusals)
{
    struct
    {
        const char *nome;
        std::function<void(TZOVaTitulo &)> mudar;
    } casos[] = {
        {"wallet without a Bic code", [](TZOVaTitulo &t) { t.setCarteira("06"); }},
        {"protest beyond 99 days", [](TZOVaTitulo &t) { t.setDataProtesto(IncDay(t.Vencimento(), 120)); }},
        {"no document date", [](TZOVaTitulo &t) { t.DataDocumento = TDateTime(); }},
        {"no due date", [](TZOVaTitulo &t) { t.setVencimento(TDateTime()); }},
    };
    for (const auto &c : casos)
    {
        SCOPED_TRACE(c.nome);
        // A title refused in an earlier row would still be in the list and make every later row
        // throw for the wrong reason.
        boleto.ListadeBoletos.Clear();
        c.mudar(Titulo("000789", EncodeDate(2025, 4, 10), "150.00", "09"));
        EXPECT_THROW(Remessa(), EZOVaBoletoException);
    }
    boleto.ListadeBoletos.Clear();
    // A valid title is put back first, so the layout is the one reason left for the last refusal.
    Titulo("000789", EncodeDate(2025, 4, 10), "150.00", "09");
    boleto.LayoutRemessa = c240;
    EXPECT_THROW(Remessa(), EZOVaBoletoException);
}

TEST_F(BicFixture, OccurrenceCodesAndTexts)
{
    const TZOVaBancoClass &b = boleto.Banco().BancoClass();
    EXPECT_EQ(b.CodOcorrenciaToTipo(6), toRetornoLiquidado);
    // The mapping is not reversible: 99 and 03 both stand for a refused registration, but writing
    // that type back gives 03.
    EXPECT_EQ(b.CodOcorrenciaToTipo(99), toRetornoRegistroRecusado);
    EXPECT_EQ(b.CodOcorrenciaToTipo(7), toRetornoOutrasOcorrencias);
    EXPECT_EQ(b.TipoOCorrenciaToCod(toRetornoRegistroRecusado), "03");
    EXPECT_EQ(b.TipoOcorrenciaToDescricao(toRetornoRegistroRecusado), "03-Entrada Rejeitada");
    EXPECT_EQ(b.TipoOcorrenciaToDescricao(toRetornoDesagendamentoDebitoAutomatico),
              "35-Desagendamento do débito automático");
    // A type without a code is written as 01, yet its description stays empty, so an empty text
    // does not mean an empty code.
    EXPECT_EQ(b.TipoOCorrenciaToCod(toRetornoProtestado), "01");
    EXPECT_EQ(b.TipoOcorrenciaToDescricao(toRetornoProtestado), "");
    EXPECT_EQ(b.CodOcorrenciaToTipoRemessa(18), toRemessaCancelarInstrucaoProtestoBaixa);
    EXPECT_EQ(b.CodOcorrenciaToTipoRemessa(3), toRemessaRegistrar);
    EXPECT_EQ(b.CodMotivoRejeicaoToDescricao(toRetornoLiquidado, 15), "15-Titulo pago com cheque");
}

TEST_F(BicFixture, Cnab400ReturnThroughTheGenericReader)
{
    // The header carries the clearing number 237, not 320, and the issuer code 456 padded to
    // twenty digits.
    const std::string header =
        Registro(400, {{1, "02RETORNO01COBRANCA"}, {27, CnabZeros("456", 20)}, {77, "237"}, {95, "110425"}});
    // Agency and account at position 26 match the fixture. Of the reasons "0748", the first pair,
    // 07, is the one whose text is checked.
    const std::string detalhe = Registro(400, {{1, "1"},
                                               {26, "12340012345"},
                                               {71, "000789"},
                                               {109, "03"},
                                               {111, "100425"},
                                               {153, "0000000015000"},
                                               {319, "0748"},
                                               {395, "000002"}});
    LerRetorno({header, detalhe, Registro(400, {{1, "9"}, {395, "000003"}})});
    ASSERT_EQ(boleto.ListadeBoletos.Count(), 1u);
    const TZOVaTitulo &t = boleto.ListadeBoletos[0];
    EXPECT_EQ(t.OcorrenciaOriginal.Tipo, toRetornoRegistroRecusado);
    ASSERT_GE(t.DescricaoMotivoRejeicaoComando.Count(), 1u);
    EXPECT_EQ(t.DescricaoMotivoRejeicaoComando[0], "Agencia\\Conta\\Digito invalido");
}

// The lookup goes by occurrence and code together, so 15 means a cheque for a payment and an
// excluded title for a write-off. Stored texts are returned as they stand, even where their own
// number differs from the code; the generic text appears when no row matches and takes the first
// two digits, so 123 gives "12".
TEST(MotivosCnab400, SharedReasonTable)
{
    struct
    {
        const char *nome;
        TZOVaTipoOcorrencia tipo;
        int motivo;
        const char *texto;
    } casos[] = {
        {"cash liquidation", toRetornoLiquidado, 0, "00-Titulo pago com dinheiro"},
        {"cheque liquidation", toRetornoLiquidado, 15, "15-Titulo pago com cheque"},
        {"same code after a write-off", toRetornoBaixadoInstAgencia, 15, "15-Titulo excluido"},
        {"refusal texts carry no code", toRetornoRegistroRecusado, 7, "Agencia\\Conta\\Digito invalido"},
        {"77 written as 70", toRetornoBaixaRejeitada, 77,
         "70-Transferencia para desconto nao permitido para a "
         "carteira"},
        {"equals sign", toRetornoBaixadoViaArquivo, 10, "10=Baixa comandada pelo cliente"},
        {"three-digit code", toRetornoOcorrenciasDoSacado, 116, "116-Sacado aceita/reconhece o faturamento"},
        {"quoted fee", toRetornoDebitoTarifas, 99, "99-TR Tít. Baixado por decurso prazo"},
        {"fee of Bradesco's list", toRetornoDebitoTarifas, 14, "14-Tarifa título pago compensação"},
        {"fee outside the list", toRetornoDebitoTarifas, 9, "09 - Outros Motivos"},
        {"code missing from its group", toRetornoRegistroConfirmado, 2, "02 - Outros Motivos"},
        {"occurrence without a group", toRetornoOutrasOcorrencias, 5, "05 - Outros Motivos"},
        {"longer code keeps two digits", toRetornoLiquidado, 123, "12 - Outros Motivos"},
    };
    for (const auto &c : casos)
        EXPECT_EQ(ZOVaMotivoCnab400(c.tipo, c.motivo), c.texto) << c.nome;
    // A variant's row comes before the shared one.
    constexpr TZOVaMotivoTexto variante[] = {{toRetornoLiquidado, 15, "15-Pago com cheque da variante"}};
    EXPECT_EQ(ZOVaMotivoCnab400(toRetornoLiquidado, 15, variante), "15-Pago com cheque da variante");
    // The variant has no row for code 0, so the search must go on into the shared table instead of
    // stopping at the generic text.
    EXPECT_EQ(ZOVaMotivoCnab400(toRetornoLiquidado, 0, variante), "00-Titulo pago com dinheiro");
}

} // namespace
