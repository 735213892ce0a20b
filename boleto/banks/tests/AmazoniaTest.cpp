// AmazoniaTest.cpp - Banco da Amazônia (003): nosso número by wallet and agreement, barcode, file names, CNAB 240
// remittance and the Banco do Brasil readers and tables with this bank's differences.
#include <gtest/gtest.h>

#include "ConferenciaBoleto.h"
#include "TituloTeste.h"
#include "boleto/banks/ZOVaBancoAmazonia.h"
#include "testing/Arquivos.h"
#include "testing/CnabVerificador.h"

namespace
{

// Puts the shared bank fixture on Banco da Amazônia with one fixed issuer, so a test adds titles
// and then checks printed fields, the barcode, a remittance or a return. The agreement (Convenio)
// and the layout (LayoutRemessa) steer the results, and tests change them midway, so the order of
// statements inside a test matters.
class AmazoniaFixture : public BancoFixture
{
protected:
    // Runs before each test, so a test may change the agreement, issuer or layout without
    // affecting the next one. The four-digit agreement is what gives the sixteen-digit nosso
    // número; the expected strings below are built from these values.
    void SetUp() override
    {
        Iniciar(cobBancoDaAmazonia);
        TZOVaCedente &c = boleto.Cedente();
        c.Convenio = "1234";
        c.setAgencia("123");
        c.AgenciaDigito = "4";
        c.setConta("1234567");
        c.ContaDigito = "8";
        c.CodigoCedente = "4567";
    }
    // Gives access to the bank's own class. The cast is to a reference, so a bank of another class
    // throws std::bad_cast instead of yielding null.
    TZOVaBancoAmazonia &Amazonia() { return dynamic_cast<TZOVaBancoAmazonia &>(boleto.Banco().BancoClass()); }
};

TEST_F(AmazoniaFixture, NossoNumeroAndItsDigitByWalletAndAgreement)
{
    TZOVaTitulo &t = Titulo("8000000000000000", EncodeDate(2025, 4, 10), "100.00", "2");
    EXPECT_EQ(t.Carteira(), "002");
    // The digit weighs the first eleven positions with 7, 8, 9, 2 ... 9: 8 x 7 = 56 leaves 1, written "X".
    EXPECT_EQ(boleto.Banco().MontarCampoNossoNumero(t), "8000000000000000.X");
    // The same title is reused with a new number, so the digit must come from the current nosso
    // número and not from an earlier result.
    t.setNossoNumero("1000000000000000");
    EXPECT_EQ(boleto.Banco().CalcularDigitoVerificador(t), "4"); // 7 leaves 7: 11 - 7
    t.setNossoNumero("0000000000000000");
    // Remainder 0 is a case of its own: the sum is 0 and the digit is "0", not 11 - 0.
    EXPECT_EQ(boleto.Banco().CalcularDigitoVerificador(t), "0");
    // Five-digit agreement: ten digits and no digit printed.
    boleto.Cedente().Convenio = "12345";
    // The agreement has to change before this title is made and printed: four digits gave sixteen
    // positions plus a digit, five give ten positions and none.
    TZOVaTitulo &u = Titulo("77", EncodeDate(2025, 4, 10), "100.00", "2");
    EXPECT_EQ(boleto.Banco().MontarCampoNossoNumero(u), "0000000077");
    // Wallet 1 is 001: twenty positions, blank-filled.
    EXPECT_EQ(boleto.Banco().CalcularTamMaximoNossoNumero("001", "", ""), 20);
    boleto.Cedente().Convenio.clear();
    // For wallet 002 the length depends on the agreement, so an empty one is refused with this
    // text instead of falling back to a default length.
    EXPECT_EQ(RecusaDe([&] { boleto.Banco().CalcularTamMaximoNossoNumero("002", "", ""); }),
              "Banco da Amazonia requer que o número do convênio seja informado.");
}

TEST_F(AmazoniaFixture, BarcodeByWallet)
{
    TZOVaTitulo &a = Titulo("123", EncodeDate(2025, 4, 10), "100.00", "2");
    std::string cb;
    // The checker returns a list of discrepancies, so an empty list is the pass. It also hands
    // back the barcode in cb for the substring checks.
    EXPECT_EQ(ConferirBoleto(boleto.Banco(), a, &cb), std::vector<std::string>{});
    // Wallets other than 001: agency (3) and its digit, agreement (4), nosso número (16) and "8".
    EXPECT_EQ(cb.substr(19), std::string("123") + "4" + "1234" + CnabZeros("123", 16) + "8");
    // The free field begins at offset 19 and must fill 25 positions: 3 + 1 + 4 + 16 + 1 for this
    // wallet, 4 + 7 + 6 + 8 for wallet 001. Either way the total is 44.
    EXPECT_EQ(cb.size(), 44u);
    TZOVaTitulo &b = Titulo("9876543", EncodeDate(2025, 4, 10), "100.00", "1");
    EXPECT_EQ(b.Carteira(), "001");
    EXPECT_EQ(ConferirBoleto(boleto.Banco(), b, &cb), std::vector<std::string>{});
    // Wallet 001: agency and digit as stored, the last seven of the nosso número, the due date and eight zeros.
    EXPECT_EQ(cb.substr(19), std::string("1234") + "9876543" + "100425" + std::string(8, '0'));
    EXPECT_EQ(boleto.Banco().MontarCampoCodigoCedente(a), "123-4 / 1234567-8");
}

TEST_F(AmazoniaFixture, FileNamesCountToNineHundredNinetyNine)
{
    // Numbering depends on which files exist in the remittance folder, so the test needs an empty
    // temporary one.
    kivotest::TPastaTemp pasta;
    boleto.DirArqRemessa = pasta.Caminho();
    boleto.LayoutRemessa = c240;
    // The root joins the date 20250325, the issuer code 4567 zero-filled to ten digits and the
    // layout. The agreement 1234 has no part in it.
    const std::string raiz = pasta / "VAN_AMZ202503250000004567_CNAB240REM";
    EXPECT_EQ(boleto.Banco().CalcularNomeArquivoRemessa(), raiz + ".001");
    kivotest::GravarArquivo(raiz + ".001", "x");
    EXPECT_EQ(boleto.Banco().CalcularNomeArquivoRemessa(), raiz + ".002");
    // Together with .001 from above this occupies all 999 numbers of the three-digit extension.
    // The next request must then be refused, not reuse a name or grow to four digits.
    for (int n = 2; n <= 999; ++n)
        kivotest::GravarArquivo(raiz + "." + CnabZeros(n, 3), "x");
    EXPECT_NE(RecusaDe([&] { boleto.Banco().CalcularNomeArquivoRemessa(); }), "");
}

TEST_F(AmazoniaFixture, Cnab240RemittanceAndNoCnab400)
{
    boleto.LayoutRemessa = c240;
    TZOVaTitulo &a = Titulo("123", EncodeDate(2025, 4, 10), "100.00", "2");
    a.setDataProtesto(IncDay(a.Vencimento(), 3));
    TZOVaTitulo &b = Titulo("124", EncodeDate(2025, 4, 10), "200.00", "2");
    b.setDataProtesto(IncDay(b.Vencimento(), 10));
    b.PercentualMulta = 5;
    // This flag changes the meaning of PercentualMulta: the 5 above is now an amount, 5.00, and
    // not 5 %.
    b.MultaValorFixo = true;
    b.DataMulta = EncodeDate(2025, 4, 11);
    Titulo("125", EncodeDate(2025, 4, 10), "300.00", "1");
    const std::string bytes = Remessa(4);
    EXPECT_EQ(VerificarRemessa(bytes), std::vector<std::string>{});
    const auto l = LinhasCnab(bytes);
    // Two headers, three records for each of the three titles and two trailers: 2 + 9 + 2 = 13.
    // The titles therefore start at l[2], l[5] and l[8].
    ASSERT_EQ(l.size(), 13u);
    EXPECT_EQ(l[0].substr(102, 17), "BANCO DA AMAZONIA");
    EXPECT_EQ(l[0].substr(191, 16), "REMESSA-PRODUCAO");
    EXPECT_EQ(l[1].substr(13, 3), "047");
    EXPECT_EQ(l[2].substr(37, 20), CnabBrancos("123" + Amazonia().CalcularDigitoVerificador(a), 20));
    // One code digit and two for the days from due date to protest: three days give 2 and 03, ten
    // give 1 and 10, and the title without protest gives 3 and 00.
    EXPECT_EQ(l[2].substr(220, 3), "203");
    EXPECT_EQ(l[5].substr(220, 3), "110");
    EXPECT_EQ(l[7].substr(65, 24), "111042025000000000000500"); // fixed fine: code 1 and the amount
    EXPECT_EQ(l[8].substr(37, 20), CnabBrancos("125", 20));     // wallet 001: no digit
    EXPECT_EQ(l[8].substr(220, 3), "300");
    // The batch trailer counts its own header and itself, 1 + 9 + 1 = 11, while the file trailer
    // counts all 13 records.
    EXPECT_EQ(l[11].substr(17, 6), "000011");
    EXPECT_EQ(l[12].substr(23, 6), "000013");
    EXPECT_EQ(a.EspecieDoc, "DM"); // written as its code, kept as text
    boleto.LayoutRemessa = c400;
    EXPECT_EQ(RecusaDe([&] { Remessa(); }), "CNAB 400 não implementado.");
}

TEST_F(AmazoniaFixture, Cnab240ReturnOfACpfIssuerIsAccepted)
{
    boleto.Cedente().TipoInscricao = pFisica;
    boleto.Cedente().setCNPJCPF("111.444.777-35");
    // Positions given to Registro count from 1, unlike the substr offsets. The CPF's eleven digits
    // are zero-filled to the fourteen of the field, with type 1 before them at 18.
    const auto header = [](const char *cnpjcpf) {
        return Registro(240, {{1, "00300000"}, {18, "1"}, {19, cnpjcpf}, {143, "2"}, {144, "11042025"}});
    };
    const std::string t = Registro(240, {{1, "00300013"},
                                         {14, "T"},
                                         {16, "06"},
                                         {38, "00000000000000001230"},
                                         {58, "2"},
                                         {74, "10042025"},
                                         {82, "000000000010000"}});
    const std::string u = Registro(240, {{1, "00300013"}, {14, "U"}, {78, "000000000010000"}});
    const std::string lote = Registro(240, {{1, "00300011"}}), fim = Registro(240, {{1, "00399999"}});
    LerRetorno({header("00011144477735"), lote, t, u, Registro(240, {{1, "00300015"}}), fim});
    ASSERT_EQ(boleto.ListadeBoletos.Count(), 1u);
    // The record carries twenty positions, but the title holds the sixteen of this bank's nosso
    // número.
    EXPECT_EQ(boleto.ListadeBoletos[0].NossoNumero(), "0000000000001230");
    EXPECT_EQ(boleto.ListadeBoletos[0].OcorrenciaOriginal.Tipo, toRetornoLiquidado);
    EXPECT_EQ(boleto.Banco().TamanhoMaximoNossoNum(), 16);
    EXPECT_EQ(RecusaDe([&] { LerRetorno({header("11222333000181"), lote, fim}); }), "CNPJ\\CPF do arquivo inválido");
    // The length must be 16 after a refused read as well as after a good one. A reader that alters
    // it while reading has to restore it on both paths, or later titles would be sized wrongly.
    EXPECT_EQ(boleto.Banco().TamanhoMaximoNossoNum(), 16);
}

TEST_F(AmazoniaFixture, Cnab400ReturnThroughTheBancoDoBrasilReader)
{
    const std::string header =
        Registro(400, {{1, "02RETORNO01COBRANCA"}, {27, "123 4"}, {32, "1234567 8"}, {77, "003"}});
    const std::string detalhe = Registro(
        400,
        {{1, "1"}, {63, "00000000123"}, {81, "11"}, {107, "02"}, {109, "02"}, {111, "100425"}, {153, "0000000010000"}});
    // Differs from the record above in its occurrence, 85 instead of 02, but carries the same
    // reason 11 at position 81.
    const std::string negativacao =
        Registro(400, {{1, "1"}, {63, "00000000124"}, {81, "11"}, {107, "02"}, {109, "85"}});
    LerRetorno({header, detalhe, negativacao, Registro(400, {{1, "9"}})});
    ASSERT_EQ(boleto.ListadeBoletos.Count(), 2u);
    const TZOVaTitulo &a = boleto.ListadeBoletos[0];
    EXPECT_EQ(OnlyNumber(a.NossoNumero()), "0000000000000123");
    EXPECT_EQ(a.OcorrenciaOriginal.Tipo, toRetornoRegistroConfirmado);
    EXPECT_EQ(a.DescricaoMotivoRejeicaoComando[0], "11-Por via convencional");
    const TZOVaTitulo &b = boleto.ListadeBoletos[1];
    EXPECT_EQ(b.OcorrenciaOriginal.Tipo, toRetornoOutrasOcorrencias); // no negative listing at this bank
    EXPECT_EQ(b.OcorrenciaOriginal.CodigoBanco(), "85");              // the bank's code is kept
    EXPECT_EQ(a.OcorrenciaOriginal.CodigoBanco(), "02");
    // The reason 11 is kept for the confirmed title but not for this one, so reasons are looked up
    // by occurrence and not copied blindly.
    EXPECT_EQ(b.MotivoRejeicaoComando.Count(), 0u);
    EXPECT_EQ(boleto.Banco().TamanhoMaximoNossoNum(), 16);
}

TEST_F(AmazoniaFixture, CodeTablesDifferFromBancoDoBrasil)
{
    TZOVaBanco &b = boleto.Banco();
    EXPECT_EQ(b.CodOcorrenciaToTipo(3), toRetornoRegistroRecusado);
    EXPECT_EQ(b.CodOcorrenciaToTipo(9), toRetornoOutrasOcorrencias);
    EXPECT_EQ(b.CodOcorrenciaToTipo(86), toRetornoOutrasOcorrencias);
    // Several types share "02" in this layout, so turning a type into a code and back does not
    // always return the same type.
    EXPECT_EQ(b.TipoOCorrenciaToCod(toRetornoComandoRecusado), "02");
    EXPECT_EQ(b.TipoOCorrenciaToCod(toRetornoInclusaoNegativacao), "02");
    EXPECT_EQ(b.TipoOCorrenciaToCod(toRetornoBaixaAutomatica), "02");
    EXPECT_EQ(b.CodMotivoRejeicaoToDescricao(toRetornoBaixado, 15), "15-Protestado");
    // A reason outside the table gives an empty text, not an exception.
    EXPECT_EQ(b.CodMotivoRejeicaoToDescricao(toRetornoBaixado, 77), "");
    // The tables follow this setting, so the checks above must run before it changes. Code 9 turns
    // from "other" into automatic write-off and reason 15 gets another text, while code 3 stays a
    // refusal.
    boleto.LayoutRemessa = c240;
    EXPECT_EQ(b.CodOcorrenciaToTipo(3), toRetornoRegistroRecusado);
    EXPECT_EQ(b.CodOcorrenciaToTipo(9), toRetornoBaixaAutomatica);
    EXPECT_EQ(b.TipoOCorrenciaToCod(toRetornoBaixaAutomatica), "09");
    EXPECT_EQ(b.CodMotivoRejeicaoToDescricao(toRetornoBaixado, 15), "15-Título Excluído");
}

} // namespace

TEST(Modulo11BB, WeighsTheFirstElevenCharacters)
{
    // 1·7 + 2·8 + 3·9 + 4·2 + 5·3 + 6·4 + 7·5 + 8·6 + 9·7 + 0·8 + 1·9 = 252, remainder 10.
    EXPECT_EQ(Modulo11BB("12345678901", 9), "10");
    // The function returns the bare remainder, 1 x 7 = 7. Subtracting from 11 is left to the
    // caller, which is why the bank's digit for the same leading 1 is 4.
    EXPECT_EQ(Modulo11BB("10000000000", 9), "7");
    // A character that is not a digit counts 0; the twelfth on do not count.
    EXPECT_EQ(Modulo11BB("A0000000001", 9), "9");
    // Ten zeros and the 1 fill the eleven positions, 1 x 9 = 9, and the trailing 999 adds nothing.
    EXPECT_EQ(Modulo11BB("00000000001999", 9), "9");
}
