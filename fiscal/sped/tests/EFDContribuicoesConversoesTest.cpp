// Code texts of the EFD-Contribuições enumerations against the tables of the Guia Prático.
#include <gtest/gtest.h>

#include "fiscal/sped/efd-contribuicoes/ZOVaEPCBlocos.h"

using namespace ZOVaEPC;

namespace
{

// Table 4.3.3 of the Guia Prático, written out in the order it is published.
const char *const kTabela433[] = {"01", "02", "03", "04", "05", "06", "07", "08", "09", "49", "50",
                                  "51", "52", "53", "54", "55", "56", "60", "61", "62", "63", "64",
                                  "65", "66", "67", "70", "71", "72", "73", "74", "75", "98", "99"};

// Runs the table index as an enumerator value, so the enumerators of both types must stay
// consecutive from 0 in the published order. Inserting or moving one shifts each later code: index
// 9 has to be "49" and index 10 "50".
TEST(EFDContribuicoesConversoes, CstPisWalksTable433AndBack)
{
    // The table holds 33 codes, so stpisNenhum must be 33, one past "99" at index 32. ASSERT
    // rather than EXPECT, because with a different count the casts in the loop would no longer
    // line up with the table.
    ASSERT_EQ(std::size(kTabela433) + 1, size_t(stpisNenhum) + 1);
    for (unsigned i = 0; i < std::size(kTabela433); ++i)
    {
        SCOPED_TRACE(kTabela433[i]);
        EXPECT_EQ(CstPisToStr(TZOVaCstPis(i)), kTabela433[i]);
        EXPECT_EQ(CstCofinsToStr(TZOVaCstCofins(i)), kTabela433[i]);
        EXPECT_EQ(StrToCstPis(kTabela433[i]), TZOVaCstPis(i));
        EXPECT_EQ(StrToCstCofins(kTabela433[i]), TZOVaCstCofins(i));
    }
    // The "none" value is written as an empty field, not as a code and not as an error.
    EXPECT_EQ(CstPisToStr(stpisNenhum), "");
    EXPECT_EQ(CstCofinsToStr(stcofinsNenhum), "");
}

TEST(EFDContribuicoesConversoes, StrToCstPisIsExact)
{
    EXPECT_EQ(StrToCstPis("50"), stpisOperCredExcRecTribMercInt);
    // Pins the number as well as the name: "01" to "09" take 0 to 8, "49" takes 9, and "50"
    // follows with 10.
    EXPECT_EQ(int(StrToCstPis("50")), 10);
    struct Caso
    {
        const char *Nome, *Texto;
    } casos[] = {{"sem zero à esquerda", "1"}, {"vazio", ""}, {"fora da tabela", "10"}, {"com espaço", " 01"}};
    // Unknown text comes back as the "none" value instead of raising. "1" lacks its zero, "10"
    // falls in the gap between "09" and "49", and " 01" shows that the text is not trimmed before
    // the lookup.
    for (const Caso &c : casos)
    {
        SCOPED_TRACE(c.Nome);
        EXPECT_EQ(StrToCstPis(c.Texto), stpisNenhum);
        EXPECT_EQ(StrToCstCofins(c.Texto), stcofinsNenhum);
    }
}

// Versions 101 and 200 share the code "002", so a code alone does not lead back to a single
// version.
TEST(EFDContribuicoesConversoes, CodVerFollowsTable311)
{
    struct Caso
    {
        TZOVaCodVer Versao;
        const char *Codigo;
    } casos[] = {{vlVersao100, "001"}, {vlVersao101, "002"}, {vlVersao200, "002"}, {vlVersao201, "003"},
                 {vlVersao202, "004"}, {vlVersao310, "005"}, {vlVersao320, "006"}};
    for (const Caso &c : casos)
    {
        SCOPED_TRACE(c.Codigo);
        EXPECT_EQ(CodVerToStr(c.Versao), c.Codigo);
    }
}

// Each number is cast to a type that has no such enumerator, and the converter must raise instead
// of returning some text for the file.
TEST(EFDContribuicoesConversoes, CheckedConvertersRefuseValuesOutsideTheirType)
{
    struct Caso
    {
        const char *Tipo;
        // Holding the call in a function delays it until the try below. Called while the array is
        // being built, the converter would raise outside any handler.
        std::function<void()> Chamada;
    } casos[] = {
        {"TZOVaCodVer", [] { CodVerToStr(TZOVaCodVer(7)); }},
        {"TZOVaCodSitF", [] { CodSitFToStr(TZOVaCodSitF(3)); }},
        {"TZOVaCodCont", [] { CodContToStr(TZOVaCodCont(14)); }},
        {"TZOVaIndTipCoop", [] { IndTipCoopToStr(TZOVaIndTipCoop(7)); }},
        {"TZOVaTabCodAjBaseCalcContrib", [] { TabCodAjBaseCalcToStr(TZOVaTabCodAjBaseCalcContrib(5)); }},
        {"TZOVaIndicadorApropAjuste", [] { IndicadorApropAjusteToStr(TZOVaIndicadorApropAjuste(3)); }},
    };
    for (const Caso &c : casos)
    {
        SCOPED_TRACE(c.Tipo);
        try
        {
            c.Chamada();
            // Reached only when the converter returned normally.
            ADD_FAILURE() << "sem exceção";
        }
        catch (const std::invalid_argument &e)
        {
            // Compares the whole message, so the type name at its end must be that of the
            // converter called. An exception of another type is not caught here and fails the test
            // through the framework.
            EXPECT_EQ(std::string(e.what()), std::string("Valor informado inválido para ser convertido em ") + c.Tipo);
        }
    }
}

TEST(EFDContribuicoesConversoes, OtherCodeTables)
{
    struct Caso
    {
        const char *Nome;
        // Both texts are computed while the array is built, so a converter that raises ends the
        // test before the first comparison. The CSOSN 300 row compares two converter results,
        // since two different enumerators must give the same text.
        std::string Obtido, Esperado;
    } casos[] = {
        {"CST ICMS nenhum", CstIcmsToStr(sticmsNenhum), ""},
        {"CST ICMS origem 0 tributada", CstIcmsToStr(sticmsTributadaIntegralmente), "000"},
        {"CST ICMS origem 1 outros", CstIcmsToStr(sticmsEstrangeiraImportacaoDiretaOutros), "190"},
        {"CST ICMS origem 2 ST", CstIcmsToStr(sticmsEstrangeiraAdqMercIntComReducaoPorST), "270"},
        {"CST ICMS 741", CstIcmsToStr(csticms741), "741"},
        {"CST ICMS 890", CstIcmsToStr(csticms890), "890"},
        {"CSOSN 101", CstIcmsToStr(sticmsSimplesNacionalTributadaComPermissaoCredito), "101"},
        {"CSOSN 300 igual a 300", CstIcmsToStr(sticmsSimplesNacionalImune), CstIcmsToStr(csticms300)},
        {"CSOSN 900", CstIcmsToStr(sticmsSimplesNacionalOutros), "900"},
        {"CST IPI 49", CstIpiToStr(stipiOutrasEntradas), "49"},
        {"CST IPI 99", CstIpiToStr(stipiOutrasSaidas), "99"},
        {"CST IPI vazio", CstIpiToStr(stipiVazio), ""},
        {"CST bloco I 99", CstPisCofinsToStr(stpiscofinsOutrasDespesas), "99"},
        {"CST bloco I nenhum", CstPisCofinsToStr(stpiscofinsNenhum), ""},
        {"frete sem cobrança", IndFrtToStr(tfSemCobrancaFrete), "9"},
        {"frete nenhum", IndFrtToStr(tfNenhum), ""},
        {"situação especial", CodSitToStr(sdfEspecial), "08"},
        {"situação 1900 outros", CodSitFToStr(csfOutros), "99"},
        {"processo Secex/RFB", OrigemProcessoToStr(opSecexRFB), "3"},
        {"processo nenhum", OrigemProcessoToStr(opNenhum), ""},
        {"contribuição folha", CodContToStr(ccPISPasepSalarios), "99"},
        {"contribuição SCP cumulativa", CodContToStr(ccApuradaSCPCumulativa), "72"},
        {"cooperativa outras", IndTipCoopToStr(itcOutras), "99"},
        {"ajuste ICMS a recolher", TabCodAjBaseCalcToStr(tcaICMSaRecolher), "21"},
        {"apropriação COFINS", IndicadorApropAjusteToStr(iaaRefUnicaCofins), "03"},
        {"ajuste acréscimo", IndAJToStr(indAjAcressimo), "1"},
        {"operação saída", IndTipoOperToStr(tpSaidaPrestacao), "1"},
    };
    // The ICMS rows show how the text is made up: origin digit first, then the two digits of the
    // situation, so origin 1 with 90 gives "190" and origin 2 with 70 gives "270".
    for (const Caso &c : casos)
    {
        SCOPED_TRACE(c.Nome);
        EXPECT_EQ(c.Obtido, c.Esperado);
    }
}

} // namespace
