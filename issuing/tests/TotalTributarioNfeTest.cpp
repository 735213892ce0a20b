// The module's IBPT tax-burden table: the built-in table loaded at creation and the national federal rate of a
// code (Law 12.741/2012 approximate taxes).
#include "issuing/unDmNFE.h"

#include "base/Currency.h"
#include "fiscal/common/ZOVaIBPTax.h"

#include <gtest/gtest.h>

namespace
{
const char *const kCabecalho = "codigo;ex;tipo;descricao;nacionalfederal;importadosfederal;estadual;municipal;"
                               "vigenciainicio;vigenciafim;chave;versao;fonte";
} // namespace

TEST(TotalTributarioNfe, ModuleStartsWithTheBuiltInTable)
{
    TDmNfe dm;
    const TZOVaIBPTax &tabela = dm.ZOVaIBPTax1();
    ASSERT_FALSE(tabela.Arquivo.empty()) << "the creation hands the built-in lines to the component";
    EXPECT_EQ(tabela.Arquivo.front(), kCabecalho);
    // The delivered table carries no invented rows: every code is "not found" until the published file is loaded.
    EXPECT_TRUE(tabela.Itens.empty());
    EXPECT_EQ(dm.pCalculaTotalTributario(QStringLiteral("84713012")), Currency());
}

TEST(TotalTributarioNfe, NationalFederalRateOfTheExactCode)
{
    TDmNfe dm;
    const std::vector<std::string> linhas{
        kCabecalho,
        "84713012;;0;Notebook;15.50;18.20;18.00;0.00;01/07/2015;31/12/2015;0A1B2C;15.2.A;IBPT",
        "01012100;;0;Cavalos reprodutores;4.20;12.50;18.00;0.00;01/07/2015;31/12/2015;0A1B2C;15.2.A;IBPT",
        "0107;;2;Suporte técnico em informática;13.45;15.45;0.00;2.00;01/07/2015;31/12/2015;0A1B2C;15.2.A;IBPT",
    };
    ASSERT_TRUE(dm.ZOVaIBPTax1().AbrirTabela(&linhas));

    struct Caso
    {
        const char *nome;
        const char *codigo;
        const char *aliquota;
    } const casos[] = {
        {"national, not the imported rate", "84713012", "15.50"},
        {"leading zeros of the code kept", "01012100", "4.20"},
        {"the code without its leading zero is another code", "1012100", "0"},
        {"no partial search: a position is not its items", "8471", "0"},
        {"an NCM not in the table", "84713019", "0"},
        {"a service-list item", "0107", "13.45"},
    };
    for (const Caso &c : casos)
    {
        SCOPED_TRACE(c.nome);
        EXPECT_EQ(dm.pCalculaTotalTributario(QString::fromLatin1(c.codigo)), Currency::fromText(c.aliquota));
    }
}
