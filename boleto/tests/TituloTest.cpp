// TituloTest.cpp - setters of titles and issuer, protest day rules, bank holder and factory.
#include <gtest/gtest.h>

#include "boleto/ZOVaBancoClass.h"

namespace
{

class BoletoFixture : public ::testing::Test
{
protected:
    DOZErUrozor boleto;
    TZOVaTitulo &Titulo() { return boleto.CriarTituloNaLista(); }
};

} // namespace

TEST_F(BoletoFixture, NossoNumeroIsPaddedToTheBankMaximum)
{
    TZOVaTitulo &t = Titulo(); // base class: maximum 10
    t.setNossoNumero("45.678-9");
    EXPECT_EQ(t.NossoNumero(), "0000456789");
    try
    {
        t.setNossoNumero("12345678901");
        FAIL() << "eleven digits accepted";
    }
    catch (const EZOVaBoletoException &e)
    {
        EXPECT_STREQ(e.what(), "Tamanho Máximo do Nosso Número é: 10");
    }
    EXPECT_EQ(t.NossoNumero(), "0000456789");
}

TEST_F(BoletoFixture, AccountAgencyAndWalletPadding)
{
    boleto.Banco().setTipoCobranca(cobBradesco); // account 7, agency 4, wallet 2
    struct Caso
    {
        const char *entrada;
        const char *conta;
    } casos[] = {{"567", "0000567"}, {"56789-0", "56789-0"}, {"0", "0"}, {"567890123", "5678901"}};
    for (const Caso &c : casos)
    {
        SCOPED_TRACE(c.entrada);
        boleto.Cedente().setConta("x");
        boleto.Cedente().setConta(c.entrada);
        EXPECT_EQ(boleto.Cedente().Conta(), c.conta);
    }
    boleto.Cedente().setAgencia("12");
    EXPECT_EQ(boleto.Cedente().Agencia(), "0012");
    TZOVaTitulo &t = Titulo();
    t.setCarteira("9");
    EXPECT_EQ(t.Carteira(), "09");
    t.setCarteira("0");
    EXPECT_EQ(t.Carteira(), "0");
}

TEST_F(BoletoFixture, CodigoMoraMustBeAcceptedByTheBank)
{
    TZOVaTitulo &t = Titulo();
    EXPECT_THROW(t.setCodigoMora("3"), EZOVaBoletoException);
    t.setCodigoMora("12");
    EXPECT_EQ(t.CodigoMora(), "12");
    EXPECT_NO_THROW(t.setCodigoMora("12"));
    EXPECT_THROW(t.setCodigoGeracao("A"), EZOVaBoletoException);
    EXPECT_EQ(t.CodigoGeracao(), "2");
}

TEST_F(BoletoFixture, ValorDocumentoRoundsByNbr5891)
{
    TZOVaTitulo &t = Titulo();
    struct Caso
    {
        const char *entrada, *esperado;
    } casos[] = {{"10.005", "10.00"}, {"10.015", "10.02"}, {"10.0051", "10.01"}};
    for (const Caso &c : casos)
    {
        SCOPED_TRACE(c.entrada);
        t.setValorDocumento(Currency::fromText(c.entrada));
        EXPECT_EQ(t.ValorDocumento(), Currency::fromText(c.esperado));
    }
}

TEST_F(BoletoFixture, ProtestDateAndDaysStayInStep)
{
    TZOVaTitulo &t = Titulo();
    t.setVencimento(EncodeDate(2020, 1, 10)); // a Friday
    t.setTipoDiasProtesto(diUteis);
    t.setDiasDeProtesto(3);
    EXPECT_EQ(t.DataProtesto(), EncodeDate(2020, 1, 15));
    t.setTipoDiasProtesto(diCorridos);
    EXPECT_EQ(t.DataProtesto(), EncodeDate(2020, 1, 13));

    TZOVaTitulo &u = Titulo();
    u.setVencimento(EncodeDate(2020, 1, 10));
    u.setTipoDiasProtesto(diUteis);
    u.setDataProtesto(EncodeDate(2020, 1, 18)); // Saturday
    EXPECT_EQ(u.DataProtesto(), EncodeDate(2020, 1, 20));
    EXPECT_EQ(u.DiasDeProtesto(), 6);
    u.setVencimento(EncodeDate(2020, 1, 13));
    EXPECT_EQ(u.DiasDeProtesto(), 5);
}

TEST_F(BoletoFixture, CnpjCpfIsValidatedByTheIssuerKind)
{
    TZOVaCedente &c = boleto.Cedente();
    c.TipoInscricao = pJuridica;
    c.setCNPJCPF("11222333000181");
    EXPECT_EQ(c.CNPJCPF(), "11.222.333/0001-81");
    EXPECT_THROW(c.setCNPJCPF("11222333000182"), std::exception);
    EXPECT_EQ(c.CNPJCPF(), "11.222.333/0001-81");
    c.TipoInscricao = pFisica;
    c.setCNPJCPF("111.444.777-35");
    EXPECT_EQ(c.CNPJCPF(), "111.444.777-35");
    // 14 digits for a person: the last 11 are the CPF, here invalid.
    EXPECT_THROW(c.setCNPJCPF("11222333000181"), std::exception);
    c.setCNPJCPF("");
    EXPECT_EQ(c.CNPJCPF(), "");
}

TEST_F(BoletoFixture, FactoryKnowsEveryBank)
{
    struct Caso
    {
        TZOVaTipoCobranca tipo;
        int numero;
        const char *nome;
        int tamNN;
    } casos[] = {
        {cobNenhum, 0, "Não definido", 10},  {cobBancoDoBrasil, 1, "Banco do Brasil", 0},
        {cobSantander, 33, "Santander", 12}, {cobCaixaEconomica, 104, "Caixa Economica Federal", 15},
        {cobBradesco, 237, "BRADESCO", 11},  {cobItau, 341, "BANCO ITAU SA", 8},
        {cobHSBC, 399, "HSBC", 13},          {cobSafraBradesco, 237, "Banco Safra", 9},
        {cobBancoPine, 643, "Pine", 10},     {cobUnicredSC, 237, "BRADESCO", 11},
    };
    for (const Caso &c : casos)
    {
        SCOPED_TRACE(c.nome);
        boleto.Banco().setTipoCobranca(c.tipo);
        EXPECT_EQ(boleto.Banco().Numero(), c.numero);
        EXPECT_EQ(boleto.Banco().Nome(), c.nome);
        EXPECT_EQ(boleto.Banco().TamanhoMaximoNossoNum(), c.tamNN);
    }
    // Every member gets its own class with a bank number (all but the base).
    for (int i = 1; i < kZOVaTipoCobrancaCount; ++i)
    {
        SCOPED_TRACE(i);
        boleto.Banco().setTipoCobranca(TZOVaTipoCobranca(i));
        EXPECT_GT(boleto.Banco().Numero(), 0);
    }
}

TEST_F(BoletoFixture, PaymentPlaceFollowsTheBankUnlessSetByTheCaller)
{
    boleto.Banco().setTipoCobranca(cobBradesco);
    EXPECT_EQ(boleto.Banco().LocalPagamento(), "Pagar preferencialmente nas agencias do BRADESCO");
    boleto.Banco().setTipoCobranca(cobBancoDoBrasil);
    EXPECT_EQ(boleto.Banco().LocalPagamento(), "Pagar preferencialmente nas agencias do Banco do Brasil");
    boleto.Banco().setLocalPagamento("Em qualquer banco  ");
    boleto.Banco().setTipoCobranca(cobBradesco);
    EXPECT_EQ(boleto.Banco().LocalPagamento(), "Em qualquer banco");
}

TEST_F(BoletoFixture, ValuesWrittenThroughTheHolderLiveInTheBankObject)
{
    boleto.Banco().setLayoutVersaoArquivo(99);
    boleto.Banco().setTipoCobranca(cobBradesco);
    EXPECT_EQ(boleto.Banco().LayoutVersaoArquivo(), 84);
    boleto.Banco().setLayoutVersaoArquivo(85);
    boleto.Banco().setTipoCobranca(cobBradesco);
    EXPECT_EQ(boleto.Banco().LayoutVersaoArquivo(), 85);
}

TEST_F(BoletoFixture, BanksWithoutTheirLayoutRefuseToWriteFiles)
{
    boleto.Banco().setTipoCobranca(cobItau);
    TZOVaTitulo &t = Titulo();
    EXPECT_THROW(boleto.Banco().MontarCodigoBarras(t), EZOVaBoletoException);
    TStringList l;
    EXPECT_THROW(boleto.Banco().BancoClass().GerarRegistroTransacao400(t, l), EZOVaBoletoException);
}

TEST_F(BoletoFixture, OccurrenceTextFollowsTheCurrentBank)
{
    TZOVaTitulo &t = Titulo();
    t.OcorrenciaOriginal.Tipo = toRetornoRegistroConfirmado;
    EXPECT_EQ(t.OcorrenciaOriginal.Descricao(), "");
    boleto.Banco().setTipoCobranca(cobBradesco);
    EXPECT_EQ(t.OcorrenciaOriginal.Descricao(), "02-Entrada Confirmada");
    boleto.Banco().setTipoCobranca(cobBancoDoBrasil);
    EXPECT_EQ(t.OcorrenciaOriginal.Descricao(), "02-Confirmação de Entrada de Título");
}
