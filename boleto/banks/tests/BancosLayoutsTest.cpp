// BancosLayoutsTest.cpp - the layouts of the banks after Bradesco, Banco do Brasil and Caixa side by side:
// each layout a bank defines makes a remittance the independent checker accepts, each it does not define is
// refused with a message, and every barcode reads back its due date and amount.
#include <gtest/gtest.h>

#include <functional>

#include "ConferenciaBoleto.h"
#include "TituloTeste.h"
#include "testing/CnabVerificador.h"

namespace
{

struct CasoBanco
{
    const char *nome;
    TZOVaTipoCobranca tipo;
    std::function<void(TZOVaCedente &)> cedente;
    const char *carteira, *nossoNumero;
    bool cnab240, cnab400; // the layouts the bank defines
    const char *recusa;    // the message refusing the other one
};

// Agency with digit 4 and account with digit 6, as the layouts below take them.
void ContaCorrente(TZOVaCedente &c, const char *agencia, const char *conta)
{
    c.setAgencia(agencia);
    c.AgenciaDigito = "4";
    c.setConta(conta);
    c.ContaDigito = "6";
}

const std::vector<CasoBanco> &Casos()
{
    static const std::vector<CasoBanco> k = {
        {"Banestes", cobBanestes,
         [](TZOVaCedente &c) {
             c.setAgencia("123");
             c.setConta("87654300");
             c.ContaDigito = "5";
         },
         "2", "00000012", false, true, "O Banestes não tem layout de remessa CNAB240: use o CNAB400"},
        {"Itaú", cobItau,
         [](TZOVaCedente &c) {
             c.setAgencia("0057");
             c.setConta("72403");
             c.ContaDigito = "3";
         },
         "109", "8", true, true, nullptr},
        {"Sicredi", cobSicred,
         [](TZOVaCedente &c) {
             c.setAgencia("0710");
             c.AgenciaDigito = "05";
             c.setConta("12345");
             c.ContaDigito = "6";
             c.CodigoCedente = "62817";
         },
         "1", "458", true, true, nullptr},
        {"Mercantil", cobBancoMercantil,
         [](TZOVaCedente &c) {
             c.setAgencia("0415");
             c.setConta("1234567");
             c.ContaDigito = "0";
             c.CodigoCedente = "123456789";
         },
         "01", "458", false, true, "O Banco Mercantil não tem layout de remessa CNAB240: use o CNAB400"},
        {"Banco da Amazônia", cobBancoDaAmazonia,
         [](TZOVaCedente &c) {
             c.Convenio = "1234";
             c.setAgencia("123");
             c.AgenciaDigito = "4";
             c.setConta("1234567");
             c.ContaDigito = "8";
         },
         "2", "123", true, false, "CNAB 400 não implementado."},
        {"BRB", cobBRB,
         [](TZOVaCedente &c) {
             c.setAgencia("208");
             c.AgenciaDigito = "0";
             c.setConta("517304");
             c.ContaDigito = "6";
             c.Modalidade = "1";
         },
         "1", "35791", false, true, "O BRB não tem layout de remessa CNAB240: use o CNAB400"},
        {"Bic", cobBicBanco,
         [](TZOVaCedente &c) {
             c.setAgencia("1234");
             c.AgenciaDigito = "5";
             c.setConta("0012345");
             c.ContaDigito = "6";
             c.Modalidade = "123";
             c.CodigoCedente = "456";
             c.CodigoTransmissao = "9876543210";
         },
         "09", "000789", false, true, "O Bic não tem layout de remessa CNAB240: use o CNAB400"},
        {"Bradesco SICOOB", cobBradescoSICOOB,
         [](TZOVaCedente &c) {
             c.setAgencia("1234");
             c.AgenciaDigito = "5";
             c.setConta("0012345");
             c.ContaDigito = "6";
             c.Convenio = "45";
             c.CodigoCedente = "7654321";
         },
         "09", "000789", false, true, "O Bradesco SICOOB não tem layout de remessa CNAB240: use o CNAB400"},
        {"Safra", cobBancoSafra,
         [](TZOVaCedente &c) {
             c.setAgencia("01234");
             c.AgenciaDigito = "5";
             c.setConta("00123456");
             c.ContaDigito = "7";
             c.CodigoCedente = "12345678901";
         },
         "1", "123456789", true, true, nullptr},
        {"Safra through Bradesco", cobSafraBradesco,
         [](TZOVaCedente &c) {
             c.setAgencia("1234");
             c.AgenciaDigito = "5";
             c.setConta("0012345");
             c.ContaDigito = "6";
             c.CodigoCedente = "12345678901";
         },
         "09", "457", false, true,
         "O Banco Safra através do Bradesco não tem layout de remessa CNAB240: use o CNAB400"},
        {"HSBC", cobHSBC,
         [](TZOVaCedente &c) {
             c.setAgencia("1234");
             c.AgenciaDigito = "0";
             c.setConta("12345");
             c.ContaDigito = "6";
             c.CodigoCedente = "1122334";
             c.Convenio = "12345";
         },
         "CSB", "123", false, true, "O HSBC não tem layout de remessa CNAB240: use o CNAB400"},
        {"Banco do Nordeste", cobBancoDoNordeste,
         [](TZOVaCedente &c) {
             c.setAgencia("12");
             c.AgenciaDigito = "0";
             c.setConta("7654");
             c.ContaDigito = "3";
         },
         "04", "123", false, true, "O Banco do Nordeste não tem layout de remessa CNAB240: use o CNAB400"},
        // The Uniprime family, the Unicreds, Pine, Cecred, CrediSIS and ABC Brasil.
        {"Uniprime", cobUniprime, [](TZOVaCedente &c) { ContaCorrente(c, "0123", "0012345"); }, "09", "2", false, true,
         "O Uniprime não tem layout de remessa CNAB240: use o CNAB400"},
        {"Cresol", cobBancoCresolSCRS, [](TZOVaCedente &c) { ContaCorrente(c, "04567", "0012345"); }, "09", "2", false,
         true, "A Cresol através do Bradesco não tem layout de remessa CNAB240: use o CNAB400"},
        {"Uniprime Norte PR", cobUniprimeNortePR, [](TZOVaCedente &c) { ContaCorrente(c, "0123", "0012345"); }, "09",
         "2", false, true, "O Uniprime não tem layout de remessa CNAB240: use o CNAB400"},
        {"Unicred RS", cobUnicredRS, [](TZOVaCedente &c) { ContaCorrente(c, "0123", "0012345"); }, "9", "123", true,
         true, nullptr},
        {"Unicred ES", cobUnicredES, [](TZOVaCedente &c) { ContaCorrente(c, "0123", "123456789"); }, "9", "123", true,
         true, nullptr},
        {"Unicred SC", cobUnicredSC, [](TZOVaCedente &c) { ContaCorrente(c, "0123", "0012345"); }, "9", "123", true,
         true, nullptr},
        {"Pine", cobBancoPine,
         [](TZOVaCedente &c) {
             ContaCorrente(c, "0123", "012345");
             c.CodigoCedente = "PINE123";
             c.Operacao = "7654321";
         },
         "1", "457", false, true, "O Banco Pine não tem layout de remessa CNAB240: use o CNAB400"},
        {"Pine through Bradesco", cobBancoPineBradesco, [](TZOVaCedente &c) { ContaCorrente(c, "0123", "012345"); },
         "09", "2", false, true, "O Banco Pine através do Bradesco não tem layout de remessa CNAB240: use o CNAB400"},
        {"Cecred", cobBancoCECRED,
         [](TZOVaCedente &c) {
             ContaCorrente(c, "3042", "5678");
             c.Convenio = "123456";
         },
         "1", "987", true, true, nullptr},
        {"CrediSIS", cobCrediSIS,
         [](TZOVaCedente &c) {
             ContaCorrente(c, "0123", "12345");
             c.Convenio = "654321";
         },
         "12", "123", true, true, nullptr},
        {"ABC Brasil", cobBancoABCBrasil,
         [](TZOVaCedente &c) {
             ContaCorrente(c, "0123", "00012345");
             c.Modalidade = "121";
             c.Operacao = "7654321";
             c.Convenio = "ABC0001";
             c.CodigoTransmissao = "1234567";
         },
         "101", "457", true, true, nullptr},
    };
    return k;
}

class BancosLayouts : public BancoFixture
{
protected:
    TZOVaTitulo &Preparar(const CasoBanco &c)
    {
        boleto.ListadeBoletos.Clear();
        Iniciar(c.tipo);
        c.cedente(boleto.Cedente());
        TZOVaTitulo &t = Titulo(c.nossoNumero, EncodeDate(2026, 1, 15), "1234.56", c.carteira);
        t.PercentualMulta = 2;
        t.DataMulta = IncDay(t.Vencimento(), 1);
        t.setDataProtesto(IncDay(t.Vencimento(), 10));
        Titulo(c.nossoNumero, EncodeDate(2025, 12, 31), "0.01", c.carteira).OcorrenciaOriginal.Tipo = toRemessaBaixar;
        return t;
    }
};

TEST_F(BancosLayouts, EveryDefinedLayoutPassesTheCheckerAndTheOthersAreRefused)
{
    for (const CasoBanco &c : Casos())
    {
        SCOPED_TRACE(c.nome);
        const TZOVaTitulo &t = Preparar(c);
        const TEmissao e = Emitir(boleto, t);
        // A refusal comes with the file's header, so it names no title.
        ConferirEmissao(e, nullptr, c.cnab240 ? nullptr : c.recusa, c.cnab400 ? nullptr : c.recusa, t.Identificacao(),
                        false);
        if (c.cnab240)
        {
            // Two headers, the segments of both titles (Itaú's write-off, and the second title of the banks whose
            // segment R carries only the fine, go without segment R; Safra's with segment P alone), two trailers.
            const bool semR = c.tipo == cobItau || c.tipo == cobUnicredRS || c.tipo == cobUnicredES ||
                              c.tipo == cobUnicredSC || c.tipo == cobBancoCECRED;
            const size_t semSegmentos = c.tipo == cobBancoSafra ? 2 : semR ? 1 : 0;
            EXPECT_EQ(LinhasCnab(e.b240).size(), 2u + 2 * 3 + 2 - semSegmentos) << e.b240;
        }
        if (c.cnab400)
        {
            EXPECT_GE(LinhasCnab(e.b400).size(), 4u);
        }
    }
}

TEST_F(BancosLayouts, BarcodesReadBackTheirDueDateAndAmount)
{
    using namespace std::chrono;
    for (const CasoBanco &c : Casos())
    {
        SCOPED_TRACE(c.nome);
        Preparar(c);
        for (const TZOVaTitulo &titulo : boleto.ListadeBoletos)
        {
            std::string cb;
            EXPECT_EQ(ConferirBoleto(boleto.Banco(), titulo, &cb), std::vector<std::string>{});
            const auto lido = LerCodigoBarras(cb, 2025y / March / 25);
            ASSERT_TRUE(lido.has_value()) << cb;
            EXPECT_EQ(lido->banco, boleto.Banco().Numero());
            EXPECT_EQ(lido->centavos, CnabCentavos(titulo.ValorDocumento()));
            int a, m, d;
            DecodeDate(titulo.Vencimento(), a, m, d);
            EXPECT_EQ(lido->vencimento, year(a) / month(unsigned(m)) / day(unsigned(d)));
        }
    }
}

} // namespace

namespace
{

TEST_F(BancosLayouts, TheCheckerKnowsTheBanksRecordTypes)
{
    const CasoBanco &itau = Casos()[1];
    Preparar(itau);
    std::string bytes = Remessa();
    ASSERT_EQ(VerificarRemessa(bytes), std::vector<std::string>{});
    bytes[402] = '3'; // the first detail becomes a record type Itaú does not write
    // The fine record after it is then a message without its detail.
    EXPECT_EQ(VerificarRemessa(bytes),
              (std::vector<std::string>{"CNAB 400: registro do tipo '30' fora do layout do banco 341, registro 2",
                                        "CNAB 400: registro de mensagem sem detalhe antes, registro 3"}));
    boleto.LayoutRemessa = c240;
    bytes = Remessa();
    ASSERT_EQ(VerificarRemessa(bytes), std::vector<std::string>{});
    bytes[2 * 242 + 13] = 'Y'; // segment P of the first title
    // The title's segment Q then has no segment P before it.
    EXPECT_EQ(
        VerificarRemessa(bytes),
        (std::vector<std::string>{"CNAB 240: segmento 'Y' fora do layout do banco 341 no registro 3",
                                  "CNAB 240: segmento Q fora de ordem (título sem segmento P antes) no registro 4"}));
    using namespace std::chrono;
    EXPECT_FALSE(LerCodigoBarras("3419101600000150001090000000840057724033000", 2025y / March / 25).has_value());
    // Factor 1000 is 2000-07-03 or 2025-02-22: the window around the reference date tells.
    const std::string fator1000 = "34191100000000150001090000000840057724033000";
    EXPECT_EQ(LerCodigoBarras(fator1000, 2025y / March / 25)->vencimento, 2025y / February / 22);
    EXPECT_EQ(LerCodigoBarras(fator1000, 2001y / January / 1)->vencimento, 2000y / July / 3);
}

} // namespace
