// The writer of the NF-e mirror's rows from the model's groups, through the field rows the load reads with.
#include "issuing/tests/LinhasTrocadas.h"
#include "issuing/unDmNfeEspelho.h"

#include <gtest/gtest.h>

namespace
{
TEmit emitente(const std::string &documento)
{
    TEmit e;
    e.CNPJCPF = documento;
    e.xNome = "EMPRESA UM LTDA";
    e.EnderEmit.xLgr = "RUA UM";
    e.EnderEmit.cMun = 3550308;
    e.EnderEmit.cPais = 1058;
    e.IE = "111222333444";
    e.CRT = crtSimplesNacional;
    return e;
}
} // namespace

// A CNPJ goes to its column and a CPF (up to eleven digits) to the CPF's; an empty text or a zero number is left
// null, so that the load gives it the row's default; the regime is stored as its number.
TEST(EspelhoNfeTest, TheIssuerGoesToItsColumnsByTheRows)
{
    const struct
    {
        const char *documento, *cnpj, *cpf;
    } casos[] = {{"12345678000195", "12345678000195", nullptr}, {"52998224725", nullptr, "52998224725"}};
    for (const auto &c : casos)
    {
        SCOPED_TRACE(c.documento);
        TNfe_emit linha;
        GravaEmitenteNfe(emitente(c.documento), linha);
        EXPECT_EQ(linha.cnpj.isNull(), c.cnpj == nullptr);
        EXPECT_EQ(linha.cpf.isNull(), c.cpf == nullptr);
        EXPECT_EQ(linha.cnpj, QString::fromLatin1(c.cnpj));
        EXPECT_EQ(linha.cpf, QString::fromLatin1(c.cpf));
        EXPECT_EQ(linha.xnome, QStringLiteral("EMPRESA UM LTDA"));
        EXPECT_TRUE(linha.xfant.isNull());
        EXPECT_EQ(linha.xlgr, QStringLiteral("RUA UM"));
        EXPECT_EQ(linha.cmun, 3550308);
        EXPECT_FALSE(linha.cep.has_value());
        EXPECT_EQ(linha.cpais, 1058);
        EXPECT_EQ(linha.ie, QStringLiteral("111222333444"));
        EXPECT_EQ(linha.crt, 1);
    }
}

// The writer follows the rows in place: a column moved to another row is written from that row's element.
TEST(EspelhoNfeTest, AMovedColumnIsWrittenFromItsNewRow)
{
    TEmit e = emitente("12345678000195");
    e.xFant = "LOJA UM";
    e.IEST = "999888777";
    TNfe_emit antes;
    GravaEmitenteNfe(e, antes);
    EXPECT_EQ(antes.xfant, QStringLiteral("LOJA UM"));
    EXPECT_EQ(antes.iest, QStringLiteral("999888777"));
    const TFantasiaNaIest troca;
    TNfe_emit depois;
    GravaEmitenteNfe(e, depois);
    EXPECT_TRUE(depois.xfant.isNull());
    EXPECT_EQ(depois.iest, QStringLiteral("LOJA UM"));
}

// Money and unit values keep their decimals; a row that names a column the table lacks, or one of another kind,
// stops the write as it stops the load.
TEST(EspelhoNfeTest, AmountsAndSlipsInTheRows)
{
    TICMSTot t;
    t.vNF = Currency::fromText("150.55");
    t.vBC = Currency::fromText("0.0001");
    TNfe_total_icmstot linha;
    GravaGrupoNfe(t, linha);
    ASSERT_TRUE(linha.vnf.has_value());
    EXPECT_EQ(*linha.vnf, TDecimal::fromText("150.55"));
    ASSERT_TRUE(linha.vbc.has_value());
    EXPECT_EQ(*linha.vbc, TDecimal::fromText("0.0001"));

    const TValorGrupo<TEmit> fora[] = {{.tag = "xNome", .coluna = "xnome_que_nao_existe", .texto = &TEmit::xNome}};
    const TValorGrupo<TEmit> outroTipo[] = {{.tag = "xNome", .coluna = "cmun", .texto = &TEmit::xNome}};
    TNfe_emit e;
    EXPECT_THROW(GravaGrupoNfe(emitente("1"), e, std::span<const TValorGrupo<TEmit>>(fora)), std::logic_error);
    EXPECT_THROW(GravaGrupoNfe(emitente("1"), e, std::span<const TValorGrupo<TEmit>>(outroTipo)), std::logic_error);
}

// The identification's numbers the table requires are stored as 0 when zero (a series 0 is a series), where any
// other zero of the rows is left null; the code of the kind is written as its number.
TEST(EspelhoNfeTest, TheIdentificationsRequiredNumbersKeepTheirZero)
{
    TIde ide;
    ide.natOp = "VENDA";
    ide.serie = 0;
    ide.nNF = 77;
    ide.tpNF = tnSaida;
    TNfe_ide linha;
    GravaIdentificacaoNfe(ide, linha);
    EXPECT_EQ(linha.natop, QStringLiteral("VENDA"));
    EXPECT_EQ(linha.nnf, 77);
    EXPECT_EQ(linha.tpnf, 1);
    for (const std::optional<int> *zero : {&linha.serie, &linha.cuf, &linha.cnf, &linha.cmunfg})
        EXPECT_EQ(*zero, std::optional<int>(0));
    EXPECT_TRUE(linha.xjust.isNull());
}
