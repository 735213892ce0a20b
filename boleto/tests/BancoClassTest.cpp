// BancoClassTest.cpp - the base bank class: due-date factor, barcode, digitable line and generic hooks.
#include <gtest/gtest.h>

#include "boleto/ZOVaBancoClass.h"

namespace
{

// A bank of the FEBRABAN worked example: number 999 and a fixed free field.
class BancoExemplo : public TZOVaBancoClass
{
public:
    explicit BancoExemplo(TZOVaBanco &h) : TZOVaBancoClass(h) { fpNumero = 999; }
    std::string DefineCampoLivreCodigoBarras(const TZOVaTitulo &) const override { return fCampoLivre; }
    std::string fCampoLivre = "0001112223334445556667778";
};

// Independent check digits, written from the FEBRABAN rules (not through the engine's calculator).
int Mod11Barras(const std::string &d43)
{
    int soma = 0, peso = 2;
    for (auto it = d43.rbegin(); it != d43.rend(); ++it)
    {
        soma += (*it - '0') * peso;
        peso = peso == 9 ? 2 : peso + 1;
    }
    const int r = soma % 11;
    const int dv = 11 - r;
    return dv == 0 || dv >= 10 ? 1 : dv;
}

class BancoClassFixture : public ::testing::Test
{
protected:
    DOZErUrozor boleto;
    BancoExemplo banco{boleto.Banco()};
};

} // namespace

TEST_F(BancoClassFixture, DueDateFactorRollsOverEvery9000Days)
{
    struct Caso
    {
        int a, m, d;
        const char *fator;
    } casos[] = {{2000, 7, 3, "1000"},  {2025, 2, 21, "9999"}, {2025, 2, 22, "1000"},
                 {1997, 10, 8, "0001"}, {1997, 10, 7, "0000"}, {2020, 5, 10, "8251"}};
    for (const Caso &c : casos)
    {
        SCOPED_TRACE(c.fator);
        EXPECT_EQ(banco.CalcularFatorVencimento(EncodeDate(c.a, c.m, c.d)), c.fator);
    }
    EXPECT_EQ(banco.CalcularFatorVencimento(TDateTime()), "0000");
}

TEST_F(BancoClassFixture, WorkedExampleBarcodeAndLine)
{
    // FEBRABAN layout worked through by hand: factor 8251, weighted sum 776, check digit 5.
    TZOVaTitulo &t = boleto.CriarTituloNaLista();
    t.setVencimento(EncodeDate(2020, 5, 10));
    t.setValorDocumento(Currency(150));
    const std::string cb = banco.MontarCodigoBarras(t);
    EXPECT_EQ(cb, "99995825100000150000001112223334445556667778");
    EXPECT_EQ(banco.MontarLinhaDigitavel(cb, t), "99990.00111 12223.334447 55566.677781 5 82510000015000");
}

TEST_F(BancoClassFixture, BarcodeCheckDigitIsNeverZero)
{
    // Free fields chosen so that the remainder covers 0..10; the digit must match the independent rule.
    TZOVaTitulo &t = boleto.CriarTituloNaLista();
    t.setVencimento(EncodeDate(2024, 1, 1));
    t.setValorDocumento(Currency(10));
    bool vistoUm = false;
    for (int i = 0; i < 40; ++i)
    {
        banco.fCampoLivre = CnabZeros(int64_t(i) * 7919, 25);
        const std::string cb = banco.MontarCodigoBarras(t);
        ASSERT_EQ(cb.size(), 44u);
        const std::string d43 = cb.substr(0, 4) + cb.substr(5);
        EXPECT_EQ(cb[4] - '0', Mod11Barras(d43)) << cb;
        EXPECT_NE(cb[4], '0');
        vistoUm |= cb[4] == '1';
    }
    EXPECT_TRUE(vistoUm);
}

TEST_F(BancoClassFixture, AmountBeyondTenDigitsKeepsItsFirstDigits)
{
    TZOVaTitulo &t = boleto.CriarTituloNaLista();
    t.setValorDocumento(Currency(int64_t(123456789012)));
    const std::string cb = banco.MontarCodigoBarras(t);
    EXPECT_EQ(cb.substr(9, 10), "1234567890");
}

TEST_F(BancoClassFixture, PlainBaseClassGivesAShortBarcodeWithoutFailing)
{
    TZOVaTitulo &t = boleto.CriarTituloNaLista();
    const TZOVaBancoClass &base = boleto.Banco().BancoClass();
    const std::string cb = base.MontarCodigoBarras(t);
    EXPECT_EQ(cb.size(), 19u);
    EXPECT_NO_THROW(base.MontarLinhaDigitavel(cb, t));
    // What the holder hands out is checked: without a bank there is no barcode to give.
    t.setNossoNumero("1");
    EXPECT_THROW(boleto.Banco().MontarCodigoBarras(t), EZOVaBoletoException);
    EXPECT_THROW(boleto.Banco().MontarLinhaDigitavel(cb, t), EZOVaBoletoException);
}

TEST_F(BancoClassFixture, SpeciesByLayout)
{
    TZOVaTitulo &t = boleto.CriarTituloNaLista();
    struct Caso
    {
        const char *especie;
        TZOVaLayoutRemessa layout;
        const char *codigo;
    } casos[] = {{"dm", c400, "01"},  {"dm", c240, "02"},  {"XYZ", c400, "XYZ"},
                 {"XYZ", c240, "99"}, {"CPR", c240, "25"}, {"OU", c400, "99"}};
    for (const Caso &c : casos)
    {
        SCOPED_TRACE(c.especie);
        boleto.LayoutRemessa = c.layout;
        t.EspecieDoc = c.especie;
        EXPECT_EQ(banco.DefineEspecieDoc(t), c.codigo);
    }
}

TEST_F(BancoClassFixture, ProtestInstructions)
{
    TZOVaTitulo &t = boleto.CriarTituloNaLista();
    t.setVencimento(EncodeDate(2024, 3, 1));
    t.setDataProtesto(EncodeDate(2024, 3, 6));
    EXPECT_EQ(banco.InstrucoesProtesto(t), "0605");
    t.Instrucao1 = "9";
    EXPECT_EQ(banco.InstrucoesProtesto(t), "0905");
    // 99 days is the widest count; 120 cannot be written in two digits, and sent as 99 the title would be
    // protested on another day: refused.
    t.setDataProtesto(IncDay(t.Vencimento(), 99));
    EXPECT_EQ(banco.InstrucoesProtesto(t), "0999");
    t.setDataProtesto(IncDay(t.Vencimento(), 120));
    EXPECT_THROW(banco.InstrucoesProtesto(t), EZOVaBoletoException);
    t.setDataProtesto(TDateTime());
    t.Instrucao2 = "3";
    EXPECT_EQ(banco.InstrucoesProtesto(t), "0903");
    // Occurrence 31 (other data) sends no instruction, unless the title is to be protested.
    EXPECT_EQ(banco.InstrucoesProtesto(t, "31"), "9999");
    // A write-off date after the due date: the second code and the days to it.
    t.DataBaixa = IncDay(t.Vencimento(), 10);
    EXPECT_EQ(banco.InstrucoesProtesto(t), "0310");
    t.setDataProtesto(IncDay(t.Vencimento(), 5));
    EXPECT_EQ(banco.InstrucoesProtesto(t, "31"), "0905");
}

TEST_F(BancoClassFixture, InstructionCodesFillTwoPositions)
{
    struct Caso
    {
        const char *instrucao1, *instrucao2, *campo;
    } casos[] = {{"", "", "0000"},    {" 7 ", "10", "0710"}, {"123", "4", "1204"},
                 {"06", " ", "0600"}, {"é", "1", "0é01"},    {"2", "ção", "02çã"}};
    TZOVaTitulo &t = boleto.CriarTituloNaLista();
    t.setVencimento(EncodeDate(2024, 3, 1));
    for (const Caso &c : casos)
    {
        SCOPED_TRACE(std::string(c.instrucao1) + "/" + c.instrucao2);
        t.Instrucao1 = c.instrucao1;
        t.Instrucao2 = c.instrucao2;
        EXPECT_EQ(banco.InstrucoesProtesto(t), c.campo);
    }
}

TEST_F(BancoClassFixture, MessageRecordNeedsTwoLines)
{
    TZOVaTitulo &t = boleto.CriarTituloNaLista();
    boleto.Cedente().ContaDigito = "1";
    t.setNossoNumero("1");
    t.Mensagem.Add("primeira");
    EXPECT_EQ(banco.MontaInstrucoesCNAB400(t, 1), "");
    t.Mensagem.Add("segunda");
    // Base nosso número is 10 wide, so the record is one short of 400: the builder refuses it.
    EXPECT_THROW(banco.MontaInstrucoesCNAB400(t, 1), EZOVaBoletoException);
}

TEST_F(BancoClassFixture, FineCodeSendsAFixedFineAsAnAmount)
{
    TZOVaTitulo &t = boleto.CriarTituloNaLista();
    EXPECT_EQ(banco.DefineCodigoMulta(t), "0");
    t.PercentualMulta = 2;
    EXPECT_EQ(banco.DefineCodigoMulta(t), "2");
    t.MultaValorFixo = true;
    EXPECT_EQ(banco.DefineCodigoMulta(t), "1");
}

TEST_F(BancoClassFixture, InterestFieldUsesTheBankDecimals)
{
    TZOVaTitulo &t = boleto.CriarTituloNaLista();
    t.ValorMoraJuros = Currency::fromText("1.23");
    EXPECT_EQ(banco.FormatarMoraJurosRemessa(13, t), "0000000000123");
}
