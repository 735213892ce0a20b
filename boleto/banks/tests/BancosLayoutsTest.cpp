// BancosLayoutsTest.cpp - the layouts of the banks after Bradesco, Banco do Brasil and Caixa side by side:
// each layout a bank defines makes a remittance the independent checker accepts, each it does not define is
// refused with a message, and every barcode reads back its due date and amount.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <map>
#include <set>

#include "ConferenciaBoleto.h"
#include "DigitosTeste.h"
#include "TituloTeste.h"
#include "boleto/banks/ZOVaBancoBic.h"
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
        // Bradesco for SICOOB has no fine field and refuses a title with one (tested with the other such layouts).
        if (c.tipo != cobBradescoSICOOB)
        {
            t.PercentualMulta = 2;
            t.DataMulta = IncDay(t.Vencimento(), 1);
        }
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

namespace
{

// Where each layout writes the fine, as the bank's layout places it: the record (first character of a CNAB 400
// line, or the segment letter at 14 of a CNAB 240 one), the code and the value fields (1-based). A title of
// R$ 200,00 asks for a 2 % fine, then for a fixed R$ 5,00 one (2,5 % of it): a layout with a code sends the
// amount as an amount, a layout that carries only a rate sends the 2,5 %.
struct CasoMulta
{
    const char *banco;
    TZOVaLayoutRemessa layout;
    char registro;
    size_t posCodigo, largCodigo;
    const char *codigo2, *codigoFixa;
    size_t posValor, largValor;
    const char *valor2, *valorFixa;
};

const CasoMulta kMultas[] = {
    {"Banestes", c400, '1', 73, 1, "1", "1", 74, 9, "000000200", "000000250"},
    {"Itaú", c400, '2', 2, 1, "2", "1", 11, 13, "0000000000200", "0000000000500"},
    {"Itaú", c240, 'R', 66, 1, "2", "1", 75, 15, "000000000000200", "000000000000500"},
    {"Sicredi", c400, '1', 93, 0, "", "", 93, 4, "0200", "0250"},
    {"Sicredi", c240, 'R', 66, 1, "2", "1", 75, 15, "000000000000200", "000000000000500"},
    {"Mercantil", c400, '1', 2, 3, "092", "092", 5, 13, "0000000000200", "0000000000250"},
    {"Banco da Amazônia", c240, 'R', 66, 1, "2", "1", 75, 15, "000000000000200", "000000000000500"},
    {"BRB", c400, '0', 280, 2, "03", "03", 284, 5, "00200", "00250"},
    {"Bic", c400, '1', 353, 1, "2", "2", 360, 13, "0000000000200", "0000000000250"},
    {"Unicred RS", c240, 'R', 66, 1, "2", "1", 75, 15, "000000000000200", "000000000000500"},
    {"Unicred SC", c240, 'R', 66, 1, "2", "1", 75, 15, "000000000000200", "000000000000500"},
    {"Unicred SC", c400, '1', 66, 1, "2", "2", 67, 4, "0200", "0250"},
    {"Unicred ES", c400, '1', 94, 1, "2", "1", 95, 10, "0000000200", "0000000500"},
    {"Uniprime", c400, '1', 66, 1, "2", "2", 67, 4, "0200", "0250"},
    {"Cresol", c400, '1', 66, 1, "2", "2", 67, 4, "0200", "0250"},
    {"Uniprime Norte PR", c400, '1', 66, 1, "2", "2", 67, 4, "0200", "0250"},
    {"Pine", c400, '1', 90, 1, "2", "1", 91, 13, "0000000020000", "0000000000500"},
    {"Cecred", c240, 'R', 66, 1, "2", "1", 75, 15, "000000000000200", "000000000000500"},
    {"CrediSIS", c240, 'R', 66, 1, "2", "2", 75, 15, "000000000020000", "000000000025000"},
    {"ABC Brasil", c400, '1', 78, 1, "4", "4", 79, 4, "0200", "0250"},
    {"ABC Brasil", c240, 'R', 66, 1, "2", "2", 75, 15, "000000000020000", "000000000025000"},
};

// The record of the title's fine: the first line of that kind after the header (BRB's details start with "01").
std::string RegistroDaMulta(const std::string &bytes, TZOVaLayoutRemessa layout, char registro)
{
    const auto linhas = LinhasCnab(bytes);
    for (size_t i = 1; i + 1 < linhas.size(); ++i)
    {
        const std::string &l = linhas[i];
        if (layout == c240 ? l.size() > 13 && l[7] == '3' && l[13] == registro : l[0] == registro)
            return l;
    }
    return {};
}

} // namespace

// Banks of the fine table whose issuer the layout table above does not set up.
const std::vector<CasoBanco> &OutrosBancos()
{
    static const std::vector<CasoBanco> k = {
        {"Caixa SICOB", cobCaixaSicob,
         [](TZOVaCedente &c) {
             c.setAgencia("0456");
             c.AgenciaDigito = "1";
             c.setConta("00789012");
             c.ContaDigito = "3";
             c.CodigoCedente = "87000789012";
         },
         "SR", "123", true, true, nullptr},
        {"Banese", cobBanese,
         [](TZOVaCedente &c) {
             c.setAgencia("31");
             c.setConta("7050213");
             c.ContaDigito = "4";
         },
         nullptr, "000006071", true, true, nullptr},
        {"Banco do Brasil", cobBancoDoBrasil,
         [](TZOVaCedente &c) {
             c.setAgencia("1234");
             c.AgenciaDigito = "3";
             c.setConta("56789");
             c.ContaDigito = "0";
             c.Convenio = "1207113";
             c.Modalidade = "019";
         },
         "18", "101", true, true, nullptr},
        {"Bradesco", cobBradesco,
         [](TZOVaCedente &c) {
             c.setAgencia("2949");
             c.AgenciaDigito = "1";
             c.setConta("6580");
             c.ContaDigito = "7";
             c.CodigoCedente = "4271";
         },
         "9", "1", true, true, nullptr},
        {"Caixa", cobCaixaEconomica,
         [](TZOVaCedente &c) {
             c.setAgencia("1234");
             c.AgenciaDigito = "5";
             c.setConta("6580");
             c.ContaDigito = "1";
             c.CodigoCedente = "246810";
         },
         "RG", "42", true, true, nullptr},
        {"Bancoob", cobBancoob,
         [](TZOVaCedente &c) {
             c.setAgencia("3069");
             c.AgenciaDigito = "0";
             c.setConta("12345");
             c.ContaDigito = "6";
             c.CodigoCedente = "987650";
             c.Modalidade = "01";
         },
         "1", "3", true, true, nullptr},
        {"Santander", cobSantander,
         [](TZOVaCedente &c) {
             c.setAgencia("3333");
             c.AgenciaDigito = "1";
             c.setConta("13000123");
             c.ContaDigito = "4";
             c.CodigoCedente = "5260965";
             c.Modalidade = "101";
             c.CodigoTransmissao = "333300005260965";
         },
         "101", "123", true, true, nullptr},
        {"Banrisul", cobBanrisul,
         [](TZOVaCedente &c) {
             c.setAgencia("1102");
             c.AgenciaDigito = "3";
             c.setConta("9000150");
             c.ContaDigito = "4";
             c.CodigoCedente = "9000150";
             c.Convenio = "1102900015046";
         },
         "1", "25", true, true, nullptr},
        {"Banco do Brasil SICOOB", cobBancoDoBrasilSICOOB,
         [](TZOVaCedente &c) {
             c.setAgencia("3069");
             c.AgenciaDigito = "0";
             c.setConta("12345");
             c.ContaDigito = "6";
             c.Convenio = "3105021";
         },
         "09", "71", true, false, nullptr},
        {"Citibank", cobCitiBank,
         [](TZOVaCedente &c) {
             c.setAgencia("00019");
             c.setConta("030508044");
             c.ContaDigito = "6";
             c.CodigoCedente = "123456789012";
         },
         "100", "00000006071", true, false, "O Citibank não tem layout de remessa CNAB400: use o CNAB240"},
        {"Daycoval", cobDaycoval,
         [](TZOVaCedente &c) {
             c.setAgencia("3456");
             c.AgenciaDigito = "0";
             c.setConta("1234567");
             c.ContaDigito = "8";
             c.Operacao = "7654321";
             c.CodigoCedente = "000123456789";
         },
         "112", "24680", false, true, nullptr},
    };
    return k;
}

const CasoMulta kMultasOutros[] = {
    // HSBC writes the fine only under instruction 22 (set below): the amount in cents, ten digits, then days.
    {"HSBC", c400, '1', 206, 0, "", "", 206, 10, "0000000400", "0000000500"},
    // Banrisul: a rate with one decimal in CNAB 400, an amount (code 1) in segment R.
    {"Banrisul", c400, '1', 322, 0, "", "", 322, 3, "020", "025"},
    {"Banrisul", c240, 'R', 66, 1, "1", "1", 75, 15, "000000000000400", "000000000000500"},
    // Safra writes the fine only under instruction 16 (set below): its date, then the rate in 212-215.
    {"Safra", c400, '1', 212, 0, "", "", 212, 4, "0200", "0250"},
    {"Safra", c240, 'R', 66, 1, "2", "1", 75, 15, "000000000000200", "000000000000500"},
    // BB for SICOOB: the charge code 3 of segment P is a fine rate.
    {"Banco do Brasil SICOOB", c240, 'P', 118, 1, "3", "3", 119, 15, "000000000000200", "000000000000250"},
    // Caixa SICOB's CNAB 400 carries the fine as an amount: 2 % of R$ 200,00 is R$ 4,00.
    {"Caixa SICOB", c400, '1', 358, 0, "", "", 358, 10, "0000000400", "0000000500"},
    {"Caixa SICOB", c240, 'R', 66, 1, "2", "1", 75, 15, "000000000000200", "000000000000500"},
    {"Banese", c400, '1', 73, 1, "1", "1", 74, 9, "000000200", "000000250"},
    {"Banese", c240, 'R', 66, 1, "2", "1", 75, 15, "000000000000200", "000000000000500"},
    {"Banco do Brasil", c240, 'R', 66, 1, "2", "1", 75, 15, "000000000000200", "000000000000500"},
    {"Banco do Brasil", c400, '5', 4, 1, "2", "1", 11, 12, "000000000200", "000000000500"},
    {"Bradesco", c400, '1', 66, 1, "2", "2", 67, 4, "0200", "0250"},
    {"Bradesco", c240, 'R', 66, 1, "2", "1", 75, 15, "000000000000200", "000000000000500"},
    {"Caixa", c240, 'R', 66, 1, "2", "1", 75, 15, "000000000000200", "000000000000500"},
    {"Bancoob", c240, 'R', 66, 1, "2", "1", 75, 15, "000000000000200", "000000000000500"},
    {"Santander", c240, 'R', 66, 1, "2", "1", 75, 15, "000000000000200", "000000000000500"},
    {"Santander", c400, '1', 78, 1, "4", "4", 79, 4, "0200", "0250"},
    {"Safra through Bradesco", c400, '1', 212, 0, "", "", 212, 4, "0200", "0250"},
};

// Layouts that write the fine only when the title's first instruction asks for it.
const std::map<std::string, std::string> kInstrucaoDaMulta = {{"HSBC", "22"}, {"Safra", "16"}};

TEST_F(BancosLayouts, FineOfTwoPercentAndFixedFiveReaisAtTheirOffsets)
{
    std::vector<CasoMulta> multas(std::begin(kMultas), std::end(kMultas));
    multas.insert(multas.end(), std::begin(kMultasOutros), std::end(kMultasOutros));
    std::vector<CasoBanco> bancos = Casos();
    bancos.insert(bancos.end(), OutrosBancos().begin(), OutrosBancos().end());
    for (const CasoMulta &m : multas)
    {
        const std::string nome = std::string(m.banco) + (m.layout == c240 ? " 240" : " 400");
        SCOPED_TRACE(nome);
        const auto caso = std::find_if(bancos.begin(), bancos.end(),
                                       [&](const CasoBanco &c) { return std::string(c.nome) == m.banco; });
        ASSERT_NE(caso, bancos.end());
        for (const bool fixa : {false, true})
        {
            SCOPED_TRACE(fixa ? "R$ 5,00" : "2 %");
            boleto.ListadeBoletos.Clear();
            Iniciar(caso->tipo);
            TZOVaCedente &c = boleto.Cedente(); // nothing of the bank before
            c.Convenio = c.Modalidade = c.Operacao = c.CodigoTransmissao = c.CodigoCedente = "";
            caso->cedente(c);
            boleto.LayoutRemessa = m.layout;
            TZOVaTitulo &t = Titulo(caso->nossoNumero, EncodeDate(2026, 1, 15), "200.00", caso->carteira);
            t.PercentualMulta = fixa ? 5 : 2;
            t.MultaValorFixo = fixa;
            t.DataMulta = IncDay(t.Vencimento(), 1);
            t.DataMoraJuros = IncDay(t.Vencimento(), 1);
            if (const auto i = kInstrucaoDaMulta.find(m.banco); i != kInstrucaoDaMulta.end())
                t.Instrucao1 = i->second;
            const std::string bytes = Remessa();
            // BB for SICOOB's lines carry the correspondent's number only in the file header: the checker
            // reads none of it.
            if (caso->tipo != cobBancoDoBrasilSICOOB)
            {
                ASSERT_EQ(VerificarRemessa(bytes), std::vector<std::string>{});
            }
            const std::string r = RegistroDaMulta(bytes, m.layout, m.registro);
            ASSERT_FALSE(r.empty()) << bytes;
            EXPECT_EQ(r.substr(m.posCodigo - 1, m.largCodigo), fixa ? m.codigoFixa : m.codigo2);
            EXPECT_EQ(r.substr(m.posValor - 1, m.largValor), fixa ? m.valorFixa : m.valor2);
        }
    }
}

TEST_F(BancosLayouts, LayoutsWithoutAFineFieldRefuseATitleWithAFine)
{
    // Bradesco for SICOOB's CNAB 400 and Citibank's CNAB 240 have no fine field: the same title goes without a fine
    // and is refused, naming the fine, with one - never sent charging less than asked. (Daycoval's layout sends
    // it without and says so: its own test.)
    const struct
    {
        const char *banco;
        TZOVaLayoutRemessa layout;
    } casos[] = {{"Bradesco SICOOB", c400}, {"Citibank", c240}};
    std::vector<CasoBanco> bancos = Casos();
    bancos.insert(bancos.end(), OutrosBancos().begin(), OutrosBancos().end());
    for (const auto &m : casos)
    {
        SCOPED_TRACE(std::string(m.banco) + (m.layout == c240 ? " 240" : " 400"));
        const auto caso = std::find_if(bancos.begin(), bancos.end(),
                                       [&](const CasoBanco &c) { return std::string(c.nome) == m.banco; });
        ASSERT_NE(caso, bancos.end());
        for (const bool multa : {false, true})
        {
            SCOPED_TRACE(multa ? "fine" : "no fine");
            boleto.ListadeBoletos.Clear();
            Iniciar(caso->tipo);
            caso->cedente(boleto.Cedente());
            boleto.LayoutRemessa = m.layout;
            TZOVaTitulo &t = Titulo(caso->nossoNumero, EncodeDate(2026, 1, 15), "200.00", caso->carteira);
            if (multa)
            {
                t.PercentualMulta = 2;
                t.DataMulta = IncDay(t.Vencimento(), 1);
            }
            std::string bytes;
            const std::string recusa = RecusaDe([&] { boleto.GerarRemessaStream(1, bytes); });
            if (multa)
            {
                EXPECT_NE(recusa.find("não leva multa"), std::string::npos) << recusa;
                EXPECT_EQ(bytes, "");
            }
            else
            {
                EXPECT_EQ(recusa, "");
                EXPECT_EQ(VerificarRemessa(bytes), std::vector<std::string>{});
            }
        }
    }
}

TEST_F(BancosLayouts, FixedFineTheWholePercentCannotCarryIsRefused)
{
    // Banco do Nordeste writes the fine as a whole percentage: R$ 4,00 of R$ 200,00 is 2 %, R$ 5,00 is 2,5 %.
    const auto caso = std::find_if(Casos().begin(), Casos().end(),
                                   [](const CasoBanco &c) { return std::string(c.nome) == "Banco do Nordeste"; });
    ASSERT_NE(caso, Casos().end());
    for (const auto &[multa, aceita] : {std::pair{4.0, true}, std::pair{5.0, false}})
    {
        SCOPED_TRACE(multa);
        boleto.ListadeBoletos.Clear();
        Iniciar(caso->tipo);
        caso->cedente(boleto.Cedente());
        TZOVaTitulo &t = Titulo(caso->nossoNumero, EncodeDate(2026, 1, 15), "200.00", caso->carteira);
        t.PercentualMulta = multa;
        t.MultaValorFixo = true;
        const std::string recusa = RecusaDe([&] { Remessa(); });
        EXPECT_EQ(recusa.empty(), aceita) << recusa;
    }
}

TEST_F(BancosLayouts, ProtestPastTheTwoPositionsIsRefusedByEveryBankThatWritesIt)
{
    // A protest 120 days after the due date does not fit the two positions of the day count: sent as 99 or as
    // 12 the title would be protested on another day. Layouts that carry no day count send only the
    // instruction codes typed in the title.
    const std::set<std::string> semDias = {
        "Mercantil 400",         "Safra 400",   "Safra through Bradesco 400", "Cresol 400",
        "Uniprime Norte PR 400", "Daycoval 400"};
    std::vector<CasoBanco> bancos = Casos();
    bancos.insert(bancos.end(), OutrosBancos().begin(), OutrosBancos().end());
    size_t recusados = 0;
    for (const CasoBanco &b : bancos)
        for (const TZOVaLayoutRemessa layout : {c400, c240})
        {
            if (!(layout == c240 ? b.cnab240 : b.cnab400))
                continue;
            const std::string nome = std::string(b.nome) + (layout == c240 ? " 240" : " 400");
            SCOPED_TRACE(nome);
            boleto.ListadeBoletos.Clear();
            Iniciar(b.tipo);
            TZOVaCedente &c = boleto.Cedente();
            c.Convenio = c.Modalidade = c.Operacao = c.CodigoTransmissao = c.CodigoCedente = "";
            b.cedente(c);
            boleto.LayoutRemessa = layout;
            TZOVaTitulo &t = Titulo(b.nossoNumero, EncodeDate(2026, 1, 15), "200.00", b.carteira);
            t.setDataProtesto(IncDay(t.Vencimento(), 120));
            const std::string recusa = RecusaDe([&] { Remessa(); });
            if (semDias.contains(nome))
            {
                EXPECT_EQ(recusa, "");
                continue;
            }
            EXPECT_NE(recusa.find("120"), std::string::npos) << recusa;
            EXPECT_NE(recusa.find("no título nº 1"), std::string::npos) << recusa;
            ++recusados;
        }
    EXPECT_GT(recusados, 25u);
}

namespace
{

// Check digits worked out here from each bank's rule as its layout writes it, over many numbers (every
// remainder shows up), never from the code's own output.

struct CasoDigito
{
    const char *banco;
    size_t digitos; // of the numbers tried: the rule must reach them
    std::function<std::string(const TZOVaTitulo &, const TZOVaCedente &)> regra;
};

const CasoDigito kDigitos[] = {
    // The number zero-filled to 16; its first eleven positions weighted 7, 8, 9, 2 ... 9; remainder 1 is "X".
    {"Banco da Amazônia", 16,
     [](const TZOVaTitulo &t, const TZOVaCedente &) {
         const std::string n = CnabZeros(t.NossoNumero(), 16);
         static const int pesos[] = {7, 8, 9, 2, 3, 4, 5, 6, 7, 8, 9};
         int soma = 0;
         for (size_t i = 0; i < 11; ++i)
             soma += (n[i] - '0') * pesos[i];
         return OnzeMenos(soma % 11, "0", "X");
     }},
    // Weights 2 to 8 over the number; remainders 0 and 1 give 0.
    {"Banco do Nordeste", 5,
     [](const TZOVaTitulo &t, const TZOVaCedente &) {
         return OnzeMenos(SomaPesos(t.NossoNumero(), 2, 8) % 11, "0", "0");
     }},
    // Weights 2 to 9 over the number; remainder 0 gives 1 and remainder 1 gives 0.
    {"Safra", 5,
     [](const TZOVaTitulo &t, const TZOVaCedente &) {
         return OnzeMenos(SomaPesos(t.NossoNumero(), 2, 9) % 11, "1", "0");
     }},
    {"CrediSIS", 5,
     [](const TZOVaTitulo &t, const TZOVaCedente &) {
         return OnzeMenos(SomaPesos(t.NossoNumero(), 2, 9) % 11, "1", "0");
     }},
    // Weights 2 to 9 over the ten-digit number alone; remainders 0 and 1 give 0.
    {"Unicred ES", 5,
     [](const TZOVaTitulo &t, const TZOVaCedente &) {
         return OnzeMenos(SomaPesos(t.NossoNumero(), 2, 9) % 11, "0", "0");
     }},
    // The wallet's two digits and the number, weights 2 to 7; remainders 0 and 1 give 0.
    {"Unicred SC", 5,
     [](const TZOVaTitulo &t, const TZOVaCedente &) {
         const std::string carteira = "0" + t.Carteira(); // its last two digits
         return OnzeMenos(SomaPesos(carteira.substr(carteira.size() - 2) + t.NossoNumero(), 2, 7) % 11, "0", "0");
     }},
    // Wallet and number, weights 2 to 7; remainder 1 is "P".
    {"Uniprime", 5,
     [](const TZOVaTitulo &t, const TZOVaCedente &) {
         return OnzeMenos(SomaPesos(t.Carteira() + t.NossoNumero(), 2, 7) % 11, "0", "P");
     }},
    {"Cresol", 5,
     [](const TZOVaTitulo &t, const TZOVaCedente &) {
         return OnzeMenos(SomaPesos(t.Carteira() + t.NossoNumero(), 2, 7) % 11, "0", "P");
     }},
    // Bic's printed digit: wallet, modality's 2nd and 3rd characters, issuer code and number, weights 2 to 7,
    // remainder 1 is "P".
    {"Bic", 5,
     [](const TZOVaTitulo &t, const TZOVaCedente &c) {
         return OnzeMenos(
             SomaPesos(t.Carteira() + c.Modalidade.substr(1, 2) + c.CodigoCedente + t.NossoNumero(), 2, 7) % 11, "0",
             "P");
     }},
    // Modulo 10 over agency, wallet and number (Pine), agency, modality and number (ABC Brasil).
    {"Pine", 5,
     [](const TZOVaTitulo &t, const TZOVaCedente &c) {
         return Modulo10(c.Agencia() + t.Carteira() + t.NossoNumero());
     }},
    {"ABC Brasil", 5,
     [](const TZOVaTitulo &t, const TZOVaCedente &c) {
         return Modulo10(c.Agencia() + c.Modalidade + t.NossoNumero());
     }},
};

} // namespace

TEST_F(BancosLayouts, CheckDigitsFollowEachBanksRule)
{
    for (const CasoDigito &d : kDigitos)
    {
        SCOPED_TRACE(d.banco);
        const auto caso = std::find_if(Casos().begin(), Casos().end(),
                                       [&](const CasoBanco &c) { return std::string(c.nome) == d.banco; });
        ASSERT_NE(caso, Casos().end());
        boleto.ListadeBoletos.Clear();
        Iniciar(caso->tipo);
        TZOVaCedente &c = boleto.Cedente();
        c.Convenio = c.Modalidade = c.Operacao = c.CodigoTransmissao = c.CodigoCedente = "";
        caso->cedente(c);
        std::set<std::string> vistos;
        for (int n = 1; n <= 400; n += 1)
        {
            boleto.ListadeBoletos.Clear();
            std::string numero;
            for (int k = n; numero.size() < d.digitos; k += 7)
                numero += std::to_string(k * 7919 % 99991 + 1);
            numero.resize(d.digitos);
            TZOVaTitulo &t = Titulo(numero.c_str(), EncodeDate(2026, 1, 15), "200.00", caso->carteira);
            const std::string esperado = d.regra(t, c);
            ASSERT_EQ(boleto.Banco().CalcularDigitoVerificador(t), esperado) << numero;
            vistos.insert(esperado);
            // The barcode of every such title passes the independent checker.
            if (n % 50 == 0)
            {
                EXPECT_EQ(ConferirBoleto(boleto.Banco(), t), std::vector<std::string>{}) << numero;
            }
        }
        EXPECT_GE(vistos.size(), 9u); // nearly every digit, the bank's special ones among them
    }
}

TEST_F(BancosLayouts, NossoNumeroWeightsAreThoseOfEachBanksConstructor)
{
    // First, last and starting weight; 0 keeps the standard weight.
    const struct
    {
        TZOVaTipoCobranca tipo;
        int inicial, fim, atual;
    } casos[] = {{cobUnicredRS, 0, 7, 0}, {cobUnicredES, 0, 9, 0}, {cobUnicredSC, 0, 7, 0},
                 {cobBradesco, 0, 7, 0},  {cobItau, 1, 2, 2},      {cobBancoDoBrasil, 0, 0, 0}};
    for (const auto &c : casos)
    {
        SCOPED_TRACE(int(c.tipo));
        Iniciar(c.tipo);
        const TZOVaBancoClass &b = boleto.Banco().BancoClass();
        EXPECT_EQ(b.ModuloMultiplicadorInicial(), c.inicial);
        EXPECT_EQ(b.ModuloMultiplicadorFinal(), c.fim);
        EXPECT_EQ(b.ModuloMultiplicadorAtual(), c.atual);
    }
}

TEST_F(BancosLayouts, BicFileDigitFollowsItsOwnRule)
{
    // The remittance's digit: the whole modality and the number, weights 2 to 9; remainders 0 and 10 give 1,
    // remainder 1 gives 0.
    const auto caso =
        std::find_if(Casos().begin(), Casos().end(), [](const CasoBanco &c) { return std::string(c.nome) == "Bic"; });
    ASSERT_NE(caso, Casos().end());
    Iniciar(caso->tipo);
    caso->cedente(boleto.Cedente());
    const auto &bic = dynamic_cast<const TZOVaBancoBic &>(boleto.Banco().BancoClass());
    std::set<std::string> vistos;
    for (int n = 1; n <= 300; ++n)
    {
        boleto.ListadeBoletos.Clear();
        const std::string numero = std::to_string(n * 7919 % 99991 + 1);
        TZOVaTitulo &t = Titulo(numero.c_str(), EncodeDate(2026, 1, 15), "200.00", caso->carteira);
        const int r = SomaPesos(boleto.Cedente().Modalidade + t.NossoNumero(), 2, 9) % 11;
        const std::string esperado = r == 0 || r == 10 ? "1" : r == 1 ? "0" : std::to_string(11 - r);
        ASSERT_EQ(bic.CalcularDigitoVerificadorArquivo(t), esperado) << numero;
        vistos.insert(esperado);
    }
    EXPECT_EQ(vistos.size(), 10u); // 0 to 9, never "P"
}
