// ZOVaTXTUtilsTest.cpp - field checks of the SPED writers and the EFD ICMS/IPI code texts.
#include "fiscal/sped/ZOVaTXTUtils.h"

#include <gtest/gtest.h>

#include "fiscal/sped/efd-icms-ipi/ZOVaEFDBlocos.h"

namespace
{

// Checks the field validators, the zero filler and the functions that turn EFD enumerators into
// file codes, each against literal expected values. The tests share no state and can run in any
// order. Most are tables whose results are computed while the table is built and then compared row
// by row under a trace that names the row.
TEST(ZOVaTXTUtils, Checks)
{
    struct Caso
    {
        const char *nome;
        bool resultado;
        bool esperado;
    };
    // Empty text is accepted for CNPJ and CPF but refused for IE and UF, so a caller with an
    // optional IE must test for empty itself. For the CNPJ 11222333000181 the weighted sums are
    // 102 and 120, with remainders 3 and 10 by 11, giving the digits 8 and 1; a final 2 therefore
    // fails. The CPF of eleven equal digits satisfies that arithmetic and needs a rule of its own.
    const Caso casos[] = {
        {"empty CNPJ is accepted", funChecaCNPJ(""), true},
        {"valid CNPJ", funChecaCNPJ("11222333000181"), true},
        {"wrong CNPJ digit", funChecaCNPJ("11222333000182"), false},
        {"empty CPF is accepted", funChecaCPF(""), true},
        {"valid CPF", funChecaCPF("11144477735"), true},
        {"equal CPF digits", funChecaCPF("11111111111"), false},
        {"empty IE is rejected", funChecaIE("", "SP"), false},
        {"isento in any case", funChecaIE("isento", "SP"), true},
        {"valid SP IE", funChecaIE("110042490114", "SP"), true},
        {"UF ex upper-cased", funChecaUF("ex"), true},
        {"empty UF", funChecaUF(""), false},
        {"unknown UF", funChecaUF("XX"), false},
        {"CEP of SP", funChecaCEP("01310100", "SP"), true},
        {"CEP of RJ given as SP", funChecaCEP("20040020", "SP"), false},
        {"class 08 of model 06", funChecaCOD_CONS("06", "08"), true},
        {"class 00 of model 06", funChecaCOD_CONS("06", "00"), false},
        {"class 80 of model 29", funChecaCOD_CONS("29", "80"), true},
        {"class 08 of model 29", funChecaCOD_CONS("29", "08"), false},
        {"model 21", funChecaCOD_CONS("21", "01"), false},
        {"genre 07", funChecaGENERO("07"), true},
        {"genre 7", funChecaGENERO("7"), false},
        {"genre 100", funChecaGENERO("100"), false},
    };
    for (const auto &c : casos)
    {
        SCOPED_TRACE(c.nome);
        EXPECT_EQ(c.resultado, c.esperado);
    }
}

// IBGE list (DTB): the five municipalities installed in 2013 included, abroad as 9999999.
TEST(ZOVaTXTUtils, Municipalities)
{
    struct Caso
    {
        int codigo;
        bool esperado;
    };
    // Arithmetic alone cannot decide these codes. For 3550308 the digits weighted 1,2,1,2,1,2,
    // with the digits of each product added, sum to 12, so the check digit is 8 and 3550307 fails.
    // 3500113 passes the same sum and is refused only because the list lacks it, while 2201919
    // would need a final 1 and is accepted all the same. The negative row makes sure the sign is
    // not ignored.
    const Caso casos[] = {
        {5300108, true},  // Brasília, first of the table
        {3550308, true},  // São Paulo
        {3304557, true},  // Rio de Janeiro
        {1504752, true},  // Mojuí dos Campos (2013)
        {4212650, true},  // Pescaria Brava (2013)
        {4220000, true},  // Balneário Rincão (2013)
        {4314548, true},  // Pinto Bandeira (2013)
        {5006275, true},  // Paraíso das Águas (2013)
        {2201919, true},  // Bom Princípio do Piauí, outside the check-digit rule
        {9999999, true},  // abroad
        {3550307, false}, // wrong check digit
        {3500113, false}, // state range and check digit right, but no such municipality
        {3557303, true},  // last of São Paulo
        {1100015, true},  // first of the list
        {3999999, false}, // state 39 does not exist
        {0, false},       {-3550308, false},
    };
    for (const auto &c : casos)
    {
        SCOPED_TRACE(c.codigo);
        EXPECT_EQ(funChecaMUN(c.codigo), c.esperado);
    }
}

TEST(ZOVaTXTUtils, StrZeroNeverCuts)
{
    // The width is a minimum: "123" at width 2 stays whole, where the writer's LFill would cut it.
    EXPECT_EQ(funStrZero("7", 2), "07");
    EXPECT_EQ(funStrZero("123", 2), "123");
    EXPECT_EQ(funStrZero("", 3), "000");
}

using namespace efd_icms;

// Guia Prático table 3.1.1, one version a year up to "020" (2026).
TEST(EFDICMSIPIBlocos, LayoutVersionCodes)
{
    // The expected text is the enumerator's number plus one, so the enumerators must stay
    // consecutive: a version inserted in the middle shifts the later codes.
    for (int v = vlVersao100; v <= vlVersao119; ++v)
    {
        SCOPED_TRACE(v);
        // Three digits and the terminating zero.
        char esperado[4];
        std::snprintf(esperado, sizeof esperado, "%03d", v + 1);
        EXPECT_EQ(CodVerToStr(TZOVaCodVer(v)), esperado);
    }
    EXPECT_EQ(CodVerToStr(vlVersao112), "013");
    EXPECT_EQ(CodVerToStr(vlVersao119), "020");
    // A value outside the enumeration gives empty text here and raises nothing.
    EXPECT_EQ(CodVerToStr(TZOVaCodVer(99)), "");
}

TEST(EFDICMSIPIBlocos, CodeTexts)
{
    struct Caso
    {
        const char *nome;
        std::string valor;
        const char *esperado;
    };
    // The codes cannot be worked out from an enumerator's position: entries for "others" jump to 9
    // or 99, some codes are letters, and the "none" entries give empty text, which leaves the
    // field blank.
    const Caso casos[] = {
        {"COD_SIT regular", CodSitToStr(sdRegular), "00"},
        {"COD_SIT special regime", CodSitToStr(sdRegimeEspecNEsp), "08"},
        {"voltage none", GrupoTensaoToStr(gtNenhum), ""},
        {"voltage B4b", GrupoTensaoToStr(gtB4b), "14"},
        {"asset movement OT", MovimentoBensToStr(mbcOT), "OT"},
        {"refund other reasons", MotivoRessarcimentoToStr(tmrOutros), "9"},
        {"deduction others", IndicadorDeducaoToStr(tidOutros), "9"},
        {"process others", IndicadorProcessoToStr(tipOutros), "9"},
        {"obligation uniprofessional", IndicadorObrigacaoToStr(tioISSUniprofissionais), "2"},
        {"document purpose none", FinalidadeEmissaoDocEletToStr(fedcNaoDefinida), ""},
        {"document purpose with adjustment", FinalidadeEmissaoDocEletToStr(fedcNormalComAjuste), "3"},
        {"item kind others", TipoItemToStr(tiOutras), "99"},
        {"profile none", IndPerfilToStr(pfNenhum), ""},
        {"inventory reason ST", MotInvToStr(miControleMercadoriaSujeitaST), "06"},
        {"bill of lading other", ConhecEmbarqueToStr(ceCOutros), "99"},
        {"bill of lading after 14", ConhecEmbarqueToStr(ceComatBL), "16"},
    };
    for (const auto &c : casos)
    {
        SCOPED_TRACE(c.nome);
        EXPECT_EQ(c.valor, c.esperado);
    }
    // These two return numbers instead of text, so they have no empty result to give.
    EXPECT_EQ(IndicadorDestinatarioAcessanteToInt(iedaNaoContribuinte), 9);
    EXPECT_EQ(TipoLigacaoToInt(tlTrifasico), 3);
    // 7 is cast in to stand outside the known values. These converters raise instead of returning
    // empty text as CodVerToStr does, so a caller has to expect the exception.
    EXPECT_THROW(FinalidadeEmissaoDocEletToStr(TZOVaFinalidadeEmissaoDocumentoEletronico(7)), EZOVaSPEDFiscalException);
    EXPECT_THROW(IndicadorDestinatarioAcessanteToInt(TZOVaIndicadorDestinatarioAcessante(7)), EZOVaSPEDFiscalException);
}

} // namespace
