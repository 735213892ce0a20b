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
    // The layouts 1.00 and 2.00 have four fields in 0110 and those from 3.1.0 in the table have
    // five. The fifth, fIND_REG_CUM, appears as 9 only in the cumulative case of a trading
    // company; with indAtivoFincanceira or the non-cumulative regime it stays empty although it is
    // set in each case. The second field, the way credits are apportioned, is empty for the
    // cumulative regime in 3.2.0 but still written in 1.00.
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
        // These two values are the same in all cases, so differences between the expected lines
        // come from layout, regime, apportionment and activity.
        r.fCOD_TIPO_CONT = codIndTipoConExclAliqBasica;
        r.fIND_REG_CUM = codRegimeCompetEscritDetalhada;
        auto linhas = Grava();
        EXPECT_EQ(ComCodigo(linhas, "0110"), std::vector<std::string>{c.Linha0110});
        // The test creates no 0111. The block adds one by itself when the regime is non-cumulative
        // with proportional apportionment, which is the third case only.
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
    // Seven digits are filled up with a zero on the left to the eight of the postal code:
    // "1310100" is written as "01310100".
    c.fCEP = "1310100";
    c.fCOD_MUN = 3550308;
    auto linhas = Grava();
    // The CNPJ, the address and the telephone were not given and leave empty fields, with no zeros
    // or filler in them.
    EXPECT_EQ(ComCodigo(linhas, "0100"),
              std::vector<std::string>{"|0100|CONTADOR|52998224725|SP123456||01310100||||||||3550308|"});
    EXPECT_FALSE(Reportado("(0-0100)"));
}

TEST_F(EFDContribuicoesBloco0, AccountantChecksAreReportedAndTheLineWritten)
{
    Periodo(2019, 6);
    TRegistro0100 &c = Sped.Bloco_0().Registro0100New();
    c.fNOME = "ESCRITORIO";
    // The valid number ends in 81, so the last check digit does not match here. The CRC is left
    // out too, and both reports are expected from the same register.
    c.fCNPJ = "11222333000180";
    c.fCOD_MUN = 4220000; // installed in 2013, a valid municipality
    auto linhas = Grava();
    EXPECT_TRUE(Reportado("(0-0100) CONTADOR ESCRITORIO: O CRC é obrigatório!"));
    EXPECT_TRUE(Reportado("(0-0100) CONTADOR ESCRITORIO: O CNPJ \"11222333000180\" digitado é inválido!"));
    EXPECT_FALSE(Reportado("município"));
    // The checks only report; the register is still written once.
    EXPECT_EQ(ComCodigo(linhas, "0100").size(), 1u);
}

TEST_F(EFDContribuicoesBloco0, ParticipantCityOnlyInBrazil)
{
    Periodo(2019, 6);
    // The 0150 registers hang under an establishment and cannot be created without a 0140.
    Sped.Bloco_0().Registro0140New().fCNPJ = "11222333000181";
    struct Caso
    {
        // Brazil is recognised with and without the leading zero. All three participants get the
        // same municipality, so the empty field of the third comes from its country alone.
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
    // The loop pairs lines and cases by index, so the numbers must agree first. The lines come in
    // the order of creation.
    ASSERT_EQ(linhas.size(), std::size(casos));
    for (size_t i = 0; i < linhas.size(); ++i)
    {
        SCOPED_TRACE(casos[i].Pais);
        // Field 0 is the register code, and at() raises if the line has fewer fields than
        // expected.
        EXPECT_EQ(Campos(linhas[i]).at(7), casos[i].Cidade);
    }
}

TEST_F(EFDContribuicoesBloco0, DelimiterOrLineBreakInsideATextStaysInItsField)
{
    Periodo(2019, 6);
    Sped.Bloco_0().Registro0140New().fCNPJ = "11222333000181";
    TRegistro0150 &p = Sped.Bloco_0().Registro0150New();
    p.fCOD_PART = "P1";
    // Written as it stands, this name would end the line early and begin another that looks like a
    // C100 register.
    p.fNOME = "A|B\r\n|C100|";
    p.fCOD_PAIS = "01058";
    p.fCOD_MUN = 3550308;
    auto linhas = Grava();
    auto l = ComCodigo(linhas, "0150");
    ASSERT_EQ(l.size(), 1u);
    // The line keeps its 13 fields, the register code included, so the delimiter inside the name
    // did not create a new one.
    EXPECT_EQ(Campos(l[0]).size(), 13u);
    EXPECT_TRUE(ComCodigo(linhas, "C100").empty());
    // The replacement is not silent: something is reported, whatever its text.
    EXPECT_FALSE(Erros.empty());
    const auto erros = Falhas();
    EXPECT_TRUE(erros.empty()) << erros.front();
}

TEST_F(EFDContribuicoesBloco0, LookupsCoverOneEstablishment)
{
    TBloco_0 &b = Sped.Bloco_0();
    // EXPECT_THROW looks only at the type. The inner handler compares the text and throws again,
    // so that the outer check still sees the exception.
    EXPECT_THROW(
        try { b.Registro0150New(); } catch (const std::runtime_error &e) {
            EXPECT_STREQ(e.what(), "O registro 0150 deve ser filho do registro 0140, e não existe nenhum 0140 pai!");
            throw;
        },
        std::runtime_error);
    TRegistro0140 &e1 = b.Registro0140New();
    TRegistro0150 &p = b.Registro0150New();
    // The code has 14 characters like a CNPJ on purpose. The length of the key decides the field
    // searched: 14 characters look in fCNPJ only, so this code is not found, and 11 find the CPF.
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
    // The search distinguishes upper and lower case.
    EXPECT_FALSE(e1.Registro0190.LocalizaRegistro("un"));
    EXPECT_TRUE(e1.Registro0200.LocalizaRegistro("A1"));
    EXPECT_TRUE(e1.Registro0400.LocalizaRegistro("VENDA"));
    TRegistro0140 &e2 = b.Registro0140New();
    // Each establishment has its own lists, so the unit of the first is unknown to the second.
    EXPECT_FALSE(e2.Registro0190.LocalizaRegistro("UN"));
}

TEST_F(EFDContribuicoesBloco0, Optional0145OpensOnlyWhenFilled)
{
    Periodo(2019, 6);
    Sped.Bloco_0().Registro0140New().fCNPJ = "11222333000181";
    // The text alone does not make the register count as filled, so no line is written for it.
    Sped.Bloco_0().Registro0145New().fINFO_COMPL = "sem indicador";
    auto linhas = Grava();
    EXPECT_TRUE(ComCodigo(linhas, "0145").empty());
}

TEST_F(EFDContribuicoesBloco0, BlockWithoutDataIsHeaderOpeningAndClosing)
{
    Periodo(2019, 6);
    Sped.Bloco_0().Registro0001New().fIND_MOV = imSemDados;
    // Created but left out of the file, since the opening says that there is no data.
    Sped.Bloco_0().Registro0100New().fNOME = "NÃO ESCRITO";
    auto linhas = Grava();
    // Protects the three index accesses below.
    ASSERT_GE(linhas.size(), 3u);
    EXPECT_EQ(Campos(linhas[0]).at(0), "0000");
    EXPECT_EQ(linhas[1], "|0001|1|");
    // 0000 comes before the opening 0001 but still belongs to the block, which makes three lines
    // with 0990 itself.
    EXPECT_EQ(linhas[2], "|0990|3|");
    EXPECT_TRUE(ComCodigo(linhas, "0100").empty());
}

TEST_F(EFDContribuicoesBloco0, SCPRegistersOnlyFromMarch2014)
{
    struct Caso
    {
        // Both months use the same layout version, so it is the date of the period that decides
        // whether 0035 is written.
        int Mes;
        size_t Linhas;
    } casos[] = {{2, 0}, {3, 1}};
    for (const Caso &c : casos)
    {
        SCOPED_TRACE(c.Mes);
        Periodo(2014, c.Mes, vlVersao202);
        Sped.Bloco_0().Registro0035New().fCOD_SCP = "11222333000262";
        auto linhas = Grava();
        EXPECT_EQ(ComCodigo(linhas, "0035").size(), c.Linhas);
        // A register that is left out must not leave its 9900 count line behind either.
        EXPECT_EQ(ComCodigo(linhas, "9900|0035").size(), c.Linhas);
    }
}

TEST_F(EFDContribuicoesBloco0, FormerDescriptionNeedsAnItem)
{
    // The establishment exists here, so the parent found missing is the 0200 and not the 0140.
    Sped.Bloco_0().Registro0140New();
    try
    {
        Sped.Bloco_0().Registro0205New();
        ADD_FAILURE() << "sem exceção";
    }
    catch (const std::runtime_error &e)
    {
        EXPECT_STREQ(e.what(), "O registro 0205 deve ser filho do registro 0200, e não existe nenhum 0200 pai!");
    }
    struct Filho
    {
        const char *Reg;
        std::function<void(TBloco_0 &)> Cria;
    } filhos[] = {{"0190", [](TBloco_0 &b) { b.Registro0190New(); }},
                  {"0200", [](TBloco_0 &b) { b.Registro0200New(); }},
                  {"0400", [](TBloco_0 &b) { b.Registro0400New(); }},
                  {"0450", [](TBloco_0 &b) { b.Registro0450New(); }}};
    for (const Filho &f : filhos)
    {
        SCOPED_TRACE(f.Reg);
        // A new component has no 0140, and a register created in one case cannot become the parent
        // in the next.
        TZOVaSPEDPisCofins semEstabelecimento;
        try
        {
            f.Cria(semEstabelecimento.Bloco_0());
            ADD_FAILURE() << "sem exceção";
        }
        catch (const std::runtime_error &e)
        {
            EXPECT_EQ(std::string(e.what()), std::string("O registro ") + f.Reg +
                                                 " deve ser filho do registro 0140, e não existe nenhum 0140 pai!");
        }
    }
}

TEST_F(EFDContribuicoesBloco0, ItemRateAndGenre)
{
    Periodo(2019, 6);
    Sped.Bloco_0().Registro0140New().fCNPJ = "11222333000181";
    // No rate is given to this item; its field must stay empty and not show "0,00", so that an
    // absent rate differs from a rate of zero.
    TRegistro0200 &semAliquota = Sped.Bloco_0().Registro0200New();
    semAliquota.fCOD_ITEM = "A1";
    semAliquota.fTIPO_ITEM = tiMercadoriaRevenda;
    TRegistro0200 &comAliquota = Sped.Bloco_0().Registro0200New();
    comAliquota.fCOD_ITEM = "A2";
    comAliquota.fTIPO_ITEM = tiOutras;
    comAliquota.fALIQ_ICMS = 18.0;
    // Not a number, so it is reported, but the item is still among the two lines written.
    comAliquota.fCOD_GEN = "7A";
    auto linhas = ComCodigo(Grava(), "0200");
    ASSERT_EQ(linhas.size(), 2u);
    EXPECT_EQ(Campos(linhas[0]).at(6), "00");
    EXPECT_EQ(Campos(linhas[0]).at(11), "");
    EXPECT_EQ(Campos(linhas[1]).at(6), "99");
    EXPECT_EQ(Campos(linhas[1]).at(11), "18,00");
    EXPECT_TRUE(Reportado("(0-0200) O código do gênero \"7A\" digitado é inválido!"));
}

TEST_F(EFDContribuicoesBloco0, AccountCodesAreChecked)
{
    struct Caso
    {
        const char *Nome;
        // The last two cases convert numbers that the enumerations do not name. The nature 6 is
        // still written, as "07", and reported; the indicator 2 has no letter and leaves the field
        // empty.
        TZOVaNaturezaConta Natureza;
        TZOVaIndCTA Indicador;
        const char *Natureza05, *Indicador05, *Mensagem;
    } casos[] = {
        {"ativo analítica", ncgAtivo, indCTAnalitica, "01", "A", nullptr},
        {"outras sintética", ncgOutras, indCTASintetica, "09", "S", nullptr},
        {"natureza fora do tipo", TZOVaNaturezaConta(6), indCTAnalitica, "07", "A",
         "(0-0500) O código da natureza da conta/grupo de contas \"07\" digitado é inválido!"},
        {"indicador fora do tipo", ncgPassivo, TZOVaIndCTA(2), "02", "",
         "(0-0500) O indicador \"\" do tipo de conta, deve ser informado  S ou A!"},
    };
    for (const Caso &c : casos)
    {
        SCOPED_TRACE(c.Nome);
        // Reportado searches everything collected so far, so a message from an earlier case could
        // otherwise answer for this one.
        Erros.clear();
        Periodo(2019, 6);
        TRegistro0500 &conta = Sped.Bloco_0().Registro0500New();
        conta.fCOD_NAT_CC = c.Natureza;
        conta.fIND_CTA = c.Indicador;
        conta.fCOD_CTA = "1.1";
        auto linhas = ComCodigo(Grava(), "0500");
        ASSERT_EQ(linhas.size(), 1u);
        EXPECT_EQ(Campos(linhas[0]).at(2), c.Natureza05);
        EXPECT_EQ(Campos(linhas[0]).at(3), c.Indicador05);
        EXPECT_EQ(Campos(linhas[0]).at(5), "1.1");
        if (c.Mensagem)
            EXPECT_TRUE(Reportado(c.Mensagem));
        else
            EXPECT_FALSE(Reportado("(0-0500)"));
    }
}

TEST_F(EFDContribuicoesBloco0, RevenueSummaryOnlyWhenCreated)
{
    Periodo(2019, 6);
    EXPECT_TRUE(ComCodigo(Grava(), "0900").empty());
    Periodo(2019, 6);
    Sped.Bloco_0().Registro0900New().fREC_TOTAL_BLOCO_A = 10;
    // The register exists at most once: further calls return the same object and keep the amount
    // set above, which is then written as "10,00".
    EXPECT_EQ(&Sped.Bloco_0().Registro0900New(), &Sped.Bloco_0().Registro0900New());
    auto linhas = ComCodigo(Grava(), "0900");
    ASSERT_EQ(linhas.size(), 1u);
    EXPECT_EQ(Campos(linhas[0]).at(1), "10,00");
}

} // namespace
} // namespace EFDContribuicoesTeste
