// FabricaBancoTest.cpp - the bank holder over the full factory: widths, names, texts and tables of real banks.
#include <gtest/gtest.h>

#include "boleto/ZOVaBancoClass.h"
#include "boleto/banks/ZOVaBancoFactory.h"

namespace
{

class BoletoFixture : public ::testing::Test
{
protected:
    DOZErUrozor boleto{ZOVaCriarBancoClass};
    TZOVaTitulo &Titulo() { return boleto.CriarTituloNaLista(); }
};

} // namespace

TEST_F(BoletoFixture, AccountAgencyAndWalletPadding)
{
    boleto.Banco().setTipoCobranca(cobBradesco); // account 7, agency 4, wallet 2
    struct Caso
    {
        const char *entrada;
        const char *conta;
    } casos[] = {{"567", "0000567"},
                 {"56789-0", "56789-0"},
                 {"0", "0"},
                 // Longer than the bank's width: kept whole, and refused where a file or barcode would carry it.
                 {"567890123", "567890123"}};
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
