// EFD-Contribuições block 0: the regime register by layout, accountant, participants and the look-ups.
#include "EFDContribuicoesFixture.h"

using namespace ZOVaEPC;

namespace EFDContribuicoesTeste
{
namespace
{

using EFDContribuicoesBloco0 = EFDContribuicoesFixture;

TEST_F(EFDContribuicoesBloco0, Regime0110ByLayoutAndActivity)
{
    struct Caso
    {
        const char *Nome;
        TZOVaCodVer Versao;
        TZOVaCodIncTrib Incidencia;
        TZOVaIndAproCred Apropriacao;
        TZOVaIndAtiv Atividade;
        const char *Linha0110;
        size_t Linhas0111;
    } casos[] = {
        {"3.2.0 cumulativo detalhado, comércio", vlVersao320, codEscrOpIncCumulativo, indMetodoDeRateioProporcional,
         indAtivComercio, "|0110|2||1|9|", 0},
        {"3.2.0 cumulativo, financeira", vlVersao320, codEscrOpIncCumulativo, indMetodoApropriacaoDireta,
         indAtivoFincanceira, "|0110|2||1||", 0},
        {"3.1.0 não cumulativo com rateio", vlVersao310, codEscrOpIncNaoCumulativo, indMetodoDeRateioProporcional,
         indAtivComercio, "|0110|1|2|1||", 1},
        {"1.00 cumulativo, quatro campos", vlVersao100, codEscrOpIncCumulativo, indMetodoDeRateioProporcional,
         indAtivComercio, "|0110|2|2|1|", 0},
        {"2.00 cumulativo, quatro campos", vlVersao200, codEscrOpIncCumulativo, indMetodoApropriacaoDireta,
         indAtivComercio, "|0110|2||1|", 0},
    };
    for (const Caso &c : casos)
    {
        SCOPED_TRACE(c.Nome);
        Periodo(2019, 6, c.Versao);
        Sped.Bloco_0().Registro0000New().fIND_ATIV = c.Atividade;
        TRegistro0110 &r = Sped.Bloco_0().Registro0110New();
        r.fCOD_INC_TRIB = c.Incidencia;
        r.fIND_APRO_CRED = c.Apropriacao;
        r.fCOD_TIPO_CONT = codIndTipoConExclAliqBasica;
        r.fIND_REG_CUM = codRegimeCompetEscritDetalhada;
        auto linhas = Grava();
        EXPECT_EQ(ComCodigo(linhas, "0110"), std::vector<std::string>{c.Linha0110});
        EXPECT_EQ(ComCodigo(linhas, "0111").size(), c.Linhas0111);
        const auto erros = Falhas();
        EXPECT_TRUE(erros.empty()) << erros.front();
    }
}

TEST_F(EFDContribuicoesBloco0, AccountantWithoutPhoneKeepsTheFieldEmpty)
{
    Periodo(2019, 6);
    TRegistro0100 &c = Sped.Bloco_0().Registro0100New();
    c.fNOME = "CONTADOR";
    c.fCPF = "52998224725";
    c.fCRC = "SP123456";
    c.fCEP = "1310100";
    c.fCOD_MUN = 3550308;
    auto linhas = Grava();
    EXPECT_EQ(ComCodigo(linhas, "0100"),
              std::vector<std::string>{"|0100|CONTADOR|52998224725|SP123456||01310100||||||||3550308|"});
    EXPECT_FALSE(Reportado("(0-0100)"));
}

TEST_F(EFDContribuicoesBloco0, AccountantChecksAreReportedAndTheLineWritten)
{
    Periodo(2019, 6);
    TRegistro0100 &c = Sped.Bloco_0().Registro0100New();
    c.fNOME = "ESCRITORIO";
    c.fCNPJ = "11222333000180";
    c.fCOD_MUN = 4220000; // installed in 2013, a valid municipality
    auto linhas = Grava();
    EXPECT_TRUE(Reportado("(0-0100) CONTADOR ESCRITORIO: O CRC é obrigatório!"));
    EXPECT_TRUE(Reportado("(0-0100) CONTADOR ESCRITORIO: O CNPJ \"11222333000180\" digitado é inválido!"));
    EXPECT_FALSE(Reportado("município"));
    EXPECT_EQ(ComCodigo(linhas, "0100").size(), 1u);
}

TEST_F(EFDContribuicoesBloco0, ParticipantCityOnlyInBrazil)
{
    Periodo(2019, 6);
    Sped.Bloco_0().Registro0140New().fCNPJ = "11222333000181";
    struct Caso
    {
        const char *Pais, *Cidade;
    } casos[] = {{"01058", "3304557"}, {"1058", "3304557"}, {"00132", ""}};
    for (const Caso &c : casos)
    {
        TRegistro0150 &p = Sped.Bloco_0().Registro0150New();
        p.fCOD_PART = std::string("P") + c.Pais;
        p.fNOME = "PARTICIPANTE";
        p.fCOD_PAIS = c.Pais;
        p.fCOD_MUN = 3304557;
    }
    auto linhas = ComCodigo(Grava(), "0150");
    ASSERT_EQ(linhas.size(), std::size(casos));
    for (size_t i = 0; i < linhas.size(); ++i)
    {
        SCOPED_TRACE(casos[i].Pais);
        EXPECT_EQ(Campos(linhas[i]).at(7), casos[i].Cidade);
    }
}

TEST_F(EFDContribuicoesBloco0, DelimiterOrLineBreakInsideATextStaysInItsField)
{
    Periodo(2019, 6);
    Sped.Bloco_0().Registro0140New().fCNPJ = "11222333000181";
    TRegistro0150 &p = Sped.Bloco_0().Registro0150New();
    p.fCOD_PART = "P1";
    p.fNOME = "A|B\r\n|C100|";
    p.fCOD_PAIS = "01058";
    p.fCOD_MUN = 3550308;
    auto linhas = Grava();
    auto l = ComCodigo(linhas, "0150");
    ASSERT_EQ(l.size(), 1u);
    EXPECT_EQ(Campos(l[0]).size(), 13u);
    EXPECT_TRUE(ComCodigo(linhas, "C100").empty());
    EXPECT_FALSE(Erros.empty());
    const auto erros = Falhas();
    EXPECT_TRUE(erros.empty()) << erros.front();
}

TEST_F(EFDContribuicoesBloco0, LookupsCoverOneEstablishment)
{
    TBloco_0 &b = Sped.Bloco_0();
    EXPECT_THROW(
        try { b.Registro0150New(); } catch (const std::runtime_error &e) {
            EXPECT_STREQ(e.what(), "O registro 0150 deve ser filho do registro 0140, e não existe nenhum 0140 pai!");
            throw;
        },
        std::runtime_error);
    TRegistro0140 &e1 = b.Registro0140New();
    TRegistro0150 &p = b.Registro0150New();
    p.fCOD_PART = "12345678901234";
    p.fCNPJ = "11222333000181";
    p.fCPF = "52998224725";
    b.Registro0190New().fUNID = "UN";
    b.Registro0200New().fCOD_ITEM = "A1";
    b.Registro0400New().fCOD_NAT = "VENDA";
    EXPECT_TRUE(e1.Registro0150.LocalizaRegistro("11222333000181"));
    EXPECT_FALSE(e1.Registro0150.LocalizaRegistro("12345678901234")) << "14 caracteres procuram só o CNPJ";
    EXPECT_TRUE(e1.Registro0150.LocalizaRegistro("52998224725"));
    EXPECT_TRUE(e1.Registro0190.LocalizaRegistro("UN"));
    EXPECT_FALSE(e1.Registro0190.LocalizaRegistro("un"));
    EXPECT_TRUE(e1.Registro0200.LocalizaRegistro("A1"));
    EXPECT_TRUE(e1.Registro0400.LocalizaRegistro("VENDA"));
    TRegistro0140 &e2 = b.Registro0140New();
    EXPECT_FALSE(e2.Registro0190.LocalizaRegistro("UN"));
}

TEST_F(EFDContribuicoesBloco0, Optional0145OpensOnlyWhenFilled)
{
    Periodo(2019, 6);
    Sped.Bloco_0().Registro0140New().fCNPJ = "11222333000181";
    Sped.Bloco_0().Registro0145New().fINFO_COMPL = "sem indicador";
    auto linhas = Grava();
    EXPECT_TRUE(ComCodigo(linhas, "0145").empty());
}

} // namespace
} // namespace EFDContribuicoesTeste
