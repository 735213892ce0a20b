// Typed parameter reads over values saved the way the parameters window saves them.
#include "admin/unParametros.h"
#include "core/catalogues/uConstantes.h"
#include "core/catalogues/uParametros.h"
#include "core/unDM.h"

#include "testing/DMTeste.h"

#include <gtest/gtest.h>

#include <cmath>

// Saves values through the parameters window's working copy and reads them back with the typed
// readers, so the tests check both ends of the same database row. SetUp has to find a company
// before a test starts: grava uses its id to pick the per-company row, and the readers take the
// same id as an argument.
class ParametroTipadoTest : public TTesteComDM
{
protected:
    void SetUp() override
    {
        KIVO_REQUIRE_DATABASE();
        prepara(bdEsquema);
        // Any company will do; taking the lowest id keeps the choice the same from run to run.
        empresa = conta(QStringLiteral("SELECT min(id) FROM empresa"));
        ASSERT_GT(empresa, 0);
    }
    // Saves through the window's working copy, as "&Confirmar" does.
    void grava(int parametro, const QString &valor)
    {
        // A fresh copy is loaded on each call, so a second grava in one test starts from what the
        // first one stored.
        TCopiaParametros copia;
        copia.Carrega(*dm->unConn);
        bool achou = false;
        for (const TLinhaParametro &l : copia.linhas)
        {
            if (l.idParametro != parametro)
                continue;
            // A row without idEmpresaParametro is installation-wide and is changed by the
            // parameter id. A per-company row is changed by its own id, and the flag tells Altera
            // which of the two keys it was given.
            if (!l.idEmpresaParametro)
                copia.Altera(parametro, false, valor);
            else if (l.idEmpresa == empresa)
                copia.Altera(*l.idEmpresaParametro, true, valor);
            else
                continue;
            achou = true;
            break;
        }
        // A failed ASSERT leaves only this helper, before Grava runs. The calling test goes on and
        // its reads see the value stored earlier.
        ASSERT_TRUE(achou) << "parameter " << parametro << " has no row for the company";
        copia.Grava(*dm->unConn);
    }
    int empresa = 0;
};

TEST_F(ParametroTipadoTest, YesNoInAnyCaseAndNothingStoredReadsAsTheDefault)
{
    // 14 is installation-wide and off by default, 10 installation-wide and on by default; 29 per company and off,
    // 31 per company and on.
    const struct
    {
        int parametro;
        const char *valor;
        bool esperado;
        // Empty when the stored text is neither true nor false, as with "" or "sim". ParametroBool
        // has to give a plain bool for the same text, so this column is what shows that nothing
        // usable was stored.
        std::optional<bool> simNao;
    } casos[] = {
        {PAR_CADASTROS_PESSOAS_CPF_OU_CNPJ_OBRIGATORIO, "TRUE", true, true},
        {PAR_CADASTROS_PESSOAS_CPF_OU_CNPJ_OBRIGATORIO, "true", true, true},
        {PAR_CADASTROS_PESSOAS_CPF_OU_CNPJ_OBRIGATORIO, "  True ", true, true},
        {PAR_CADASTROS_PESSOAS_CPF_OU_CNPJ_OBRIGATORIO, "", false, std::nullopt},
        {PAR_CADASTROS_PESSOAS_CPF_OU_CNPJ_OBRIGATORIO, "sim", false, std::nullopt},
        {PAR_VENDAS_VENDA_RAPIDA_PRODUTO_COM_LOTE_VAZIO, "False", false, false},
        {PAR_VENDAS_VENDA_RAPIDA_PRODUTO_COM_LOTE_VAZIO, " FALSE", false, false},
        {PAR_VENDAS_VENDA_RAPIDA_PRODUTO_COM_LOTE_VAZIO, "", true, std::nullopt},
        {PAR_VENDAS_VENDA_RAPIDA_PRODUTO_COM_LOTE_VAZIO, "   ", true, std::nullopt},
        {PAR_VENDAS_VENDA_RAPIDA_CONFERE_VENDA_EMP, "tRUE", true, true},
        {PAR_VENDAS_VENDA_RAPIDA_CONFERE_VENDA_EMP, "", false, std::nullopt},
        {PAR_VENDAS_VENDA_RAPIDA_VALIDACAO_DE_CHEQUE_EMP, "false ", false, false},
        {PAR_VENDAS_VENDA_RAPIDA_VALIDACAO_DE_CHEQUE_EMP, "", true, std::nullopt},
    };
    for (const auto &c : casos)
    {
        SCOPED_TRACE(testing::Message() << c.parametro << " \"" << c.valor << "\"");
        grava(c.parametro, QString::fromUtf8(c.valor));
        EXPECT_EQ(ParametroBool(c.parametro, empresa), c.esperado);
        // The same raw text is judged here without naming a company, and must agree with the
        // stored read: "   " gives true for a parameter that is on by default.
        EXPECT_EQ(ParametroBoolDoTexto(c.parametro, QString::fromUtf8(c.valor)), c.esperado);
        EXPECT_EQ(ParametroSimNao(c.parametro, empresa), c.simNao);
    }
}

TEST_F(ParametroTipadoTest, AnInstallationWideValueIsReadWhateverCompanyIsNamed)
{
    grava(PAR_CADASTROS_PESSOAS_CPF_OU_CNPJ_OBRIGATORIO, QStringLiteral("True"));
    // SetUp asserts that the lowest company id is above 0, so 0 names no company here.
    EXPECT_TRUE(ParametroBool(PAR_CADASTROS_PESSOAS_CPF_OU_CNPJ_OBRIGATORIO, 0));
    EXPECT_TRUE(ParametroBool(PAR_CADASTROS_PESSOAS_CPF_OU_CNPJ_OBRIGATORIO, empresa))
        << "the value is not kept per company: naming one must not lose it";
    grava(PAR_FINANCEIRO_QUITACAO_DIAS_DE_CARENCIA, QStringLiteral("12"));
    EXPECT_EQ(ParametroInt(PAR_FINANCEIRO_QUITACAO_DIAS_DE_CARENCIA, empresa), 12);
}

TEST_F(ParametroTipadoTest, WholeNumbersAndNumbersInEitherForm)
{
    const struct
    {
        const char *valor;
        // A fraction is refused as a whole number, not rounded: "2.5" gives no value here but 2.5
        // in the next column.
        std::optional<int> inteiro;
        // With a comma present the dot only groups thousands, so "1.234,5" is 1234.5; in "2.5" the
        // dot is the decimal mark.
        std::optional<double> numero;
    } casos[] = {
        {"45", 45, 45.0},
        {" 7 ", 7, 7.0},
        {"2.5", std::nullopt, 2.5},
        {"2,5", std::nullopt, 2.5},
        {"1.234,5", std::nullopt, 1234.5},
        {"", std::nullopt, std::nullopt},
        {"abc", std::nullopt, std::nullopt},
        {"-3", -3, -3.0},
    };
    for (const auto &c : casos)
    {
        SCOPED_TRACE(c.valor);
        // 51 is a whole number per company, 26 a rate per company.
        grava(PAR_VENDAS_VENDA_RAPIDA_DIAS_DE_VENCIMENTO_PADRAO_EMP, QString::fromUtf8(c.valor));
        EXPECT_EQ(ParametroInt(PAR_VENDAS_VENDA_RAPIDA_DIAS_DE_VENCIMENTO_PADRAO_EMP, empresa), c.inteiro);
        grava(PAR_FINANCEIRO_CONTAS_RECEBER_JUROS_PADRAO_RECEBER_EMP, QString::fromUtf8(c.valor));
        const std::optional<double> n =
            ParametroNumero(PAR_FINANCEIRO_CONTAS_RECEBER_JUROS_PADRAO_RECEBER_EMP, empresa);
        // Once both sides are known to agree on having a value, testing n alone is enough before
        // the two are dereferenced.
        ASSERT_EQ(n.has_value(), c.numero.has_value());
        if (n)
        {
            EXPECT_NEAR(*n, *c.numero, 1e-9);
        }
    }
}

TEST_F(ParametroTipadoTest, TextIsReadAsStored)
{
    // The blanks at both ends must survive the save and the read, although the window trims them
    // when it shows a text parameter.
    grava(PAR_FISCAL_NFE_EMAIL_COPIA_OCULTA_EMP, QStringLiteral(" copia@loja.com.br "));
    EXPECT_EQ(ParametroTexto(PAR_FISCAL_NFE_EMAIL_COPIA_OCULTA_EMP, empresa), QStringLiteral(" copia@loja.com.br "));
    grava(PAR_CADASTROS_PRODUTOS_UNIDADE_PADRAO, QStringLiteral("KG"));
    EXPECT_EQ(ParametroTexto(PAR_CADASTROS_PRODUTOS_UNIDADE_PADRAO, empresa), QStringLiteral("KG"));
}
