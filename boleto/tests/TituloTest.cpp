// TituloTest.cpp - setters of titles and issuer, protest day rules, and the bank holder over an injected factory.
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

namespace
{

// A bank that exists only in these tests: the number tells which member it was made for.
class BancoDeTeste : public TZOVaBancoClass
{
public:
    BancoDeTeste(TZOVaBanco &h, int numero) : TZOVaBancoClass(h)
    {
        fpNumero = numero;
        fpNome = "Teste " + std::to_string(numero);
    }
};

} // namespace

TEST(BancoHolder, EngineFactoryGivesTheBaseClassForEveryMember)
{
    DOZErUrozor boleto;
    for (int i = 0; i < kZOVaTipoCobrancaCount; ++i)
    {
        SCOPED_TRACE(i);
        boleto.Banco().setTipoCobranca(TZOVaTipoCobranca(i));
        EXPECT_EQ(boleto.Banco().TipoCobranca(), TZOVaTipoCobranca(i));
        EXPECT_EQ(boleto.Banco().Numero(), 0);
        EXPECT_EQ(boleto.Banco().Nome(), "Não definido");
    }
}

TEST(BancoHolder, CreatesBankClassesThroughTheInjectedFactory)
{
    std::vector<TZOVaTipoCobranca> pedidos;
    TZOVaBanco *holderVisto = nullptr;
    DOZErUrozor boleto([&](TZOVaTipoCobranca tipo, TZOVaBanco &holder) -> std::unique_ptr<TZOVaBancoClass> {
        pedidos.push_back(tipo);
        holderVisto = &holder;
        if (tipo == cobItau)
            return nullptr; // a member this factory does not know
        return std::make_unique<BancoDeTeste>(holder, 100 + int(tipo));
    });
    EXPECT_TRUE(pedidos.empty()); // the holder starts with the base class, unasked

    boleto.Banco().setTipoCobranca(cobBradesco);
    EXPECT_EQ(holderVisto, &boleto.Banco());
    EXPECT_EQ(boleto.Banco().Numero(), 100 + int(cobBradesco));
    EXPECT_NE(dynamic_cast<BancoDeTeste *>(&boleto.Banco().BancoClass()), nullptr);

    boleto.Banco().setTipoCobranca(cobItau);
    EXPECT_EQ(boleto.Banco().Numero(), 0);
    EXPECT_EQ(boleto.Banco().TipoCobranca(), cobItau);

    // cobNenhum is the base class without asking.
    boleto.Banco().setTipoCobranca(cobNenhum);
    EXPECT_EQ(pedidos, (std::vector<TZOVaTipoCobranca>{cobBradesco, cobItau}));
    EXPECT_EQ(boleto.Banco().Nome(), "Não definido");
}

TEST(BancoHolder, ReplacingTheFactoryRecreatesTheCurrentBank)
{
    DOZErUrozor boleto;
    boleto.Banco().setTipoCobranca(cobSantander);
    boleto.Banco().setLayoutVersaoArquivo(99);
    const TZOVaBancoClass *antes = &boleto.Banco().BancoClass();
    boleto.Banco().setFabricaBanco(
        [](TZOVaTipoCobranca tipo, TZOVaBanco &h) { return std::make_unique<BancoDeTeste>(h, int(tipo)); });
    EXPECT_NE(&boleto.Banco().BancoClass(), antes);
    EXPECT_EQ(boleto.Banco().Numero(), int(cobSantander));
    EXPECT_EQ(boleto.Banco().LayoutVersaoArquivo(), 0);
    // An empty factory is the engine's own again.
    boleto.Banco().setFabricaBanco({});
    EXPECT_EQ(boleto.Banco().Numero(), 0);
    EXPECT_EQ(boleto.Banco().TipoCobranca(), cobSantander);
}
