// Tests of the NF-e code tables: every row both ways, the case and last-match rules, versions and descriptions;
// and one walk over every fiscal code table, those of pcnConversao.h included.
#include <string_view>
#include <vector>

#include <gtest/gtest.h>

#include "fiscal/nfe/pcnConversaoNFe.h"

namespace
{
template <class E>
void idaEVolta(std::initializer_list<std::pair<E, const char *>> linhas, std::string (*para)(E),
               E (*de)(bool &, std::string_view))
{
    for (const auto &[membro, texto] : linhas)
    {
        SCOPED_TRACE(texto);
        EXPECT_EQ(para(membro), texto);
        bool ok = false;
        EXPECT_EQ(de(ok, texto), membro);
        EXPECT_TRUE(ok);
    }
}
} // namespace

TEST(pcnConversaoNFe, CodeTablesBothWays)
{
    idaEVolta<TpcnFinalidadeNFe>({{fnNormal, "1"}, {fnComplementar, "2"}, {fnAjuste, "3"}, {fnDevolucao, "4"}},
                                 FinNFeToStr, StrToFinNFe);
    idaEVolta<TpcnModeloDF>({{moNFe, "55"}, {moNFCe, "65"}}, ModeloDFToStr, StrToModeloDF);
    idaEVolta<TpcnVersaoDF>({{ve200, "2.00"}, {ve300, "3.00"}, {ve310, "3.10"}, {ve400, "4.00"}}, VersaoDFToStr,
                            StrToVersaoDF);
    idaEVolta<TpcnTipoOperacao>(
        {{toVendaConcessionaria, "1"}, {toFaturamentoDireto, "2"}, {toVendaDireta, "3"}, {toOutros, "0"}}, tpOPToStr,
        StrTotpOP);
    idaEVolta<TpcnCondicaoVeiculo>({{cvAcabado, "1"}, {cvInacabado, "2"}, {cvSemiAcabado, "3"}}, condVeicToStr,
                                   StrTocondVeic);
    idaEVolta<TpcnTipoArma>({{taUsoPermitido, "0"}, {taUsoRestrito, "1"}}, tpArmaToStr, StrTotpArma);
    idaEVolta<TpcnIndEscala>({{ieRelevante, "S"}, {ieNaoRelevante, "N"}, {ieNenhum, ""}}, IndEscalaToStr,
                             StrToIndEscala);
    idaEVolta<TpcnModalidadeFrete>({{mfContaEmitente, "0"},
                                    {mfContaDestinatario, "1"},
                                    {mfContaTerceiros, "2"},
                                    {mfProprioRemetente, "3"},
                                    {mfProprioDestinatario, "4"},
                                    {mfSemFrete, "9"}},
                                   modFreteToStr, StrTomodFrete);
}

TEST(pcnConversaoNFe, UnknownTextGivesFirstMemberAndNotOk)
{
    bool ok = true;
    EXPECT_EQ(StrToModeloDF(ok, "57"), moNFe);
    EXPECT_FALSE(ok);
    EXPECT_EQ(StrToVersaoDF(ok, "4.0"), ve200);
    EXPECT_FALSE(ok);
    EXPECT_EQ(StrToIndEscala(ok, "s"), ieRelevante);
    EXPECT_TRUE(ok);
    EXPECT_EQ(StrToTpEventoNFe(ok, "110111"), teCancelamento);
    EXPECT_TRUE(ok);
    EXPECT_EQ(StrToTpEventoNFe(ok, "110115"), teNaoMapeado);
    EXPECT_FALSE(ok);
}

TEST(pcnConversaoNFe, ServicesAndSchemas)
{
    bool ok = false;
    EXPECT_EQ(ServicoToLayOut(ok, "RecepcaoEvento"), LayNFeEventoAN);
    EXPECT_EQ(ServicoToLayOut(ok, "nfeautorizacao"), LayNfeAutorizacao);
    EXPECT_TRUE(ok);
    EXPECT_EQ(LayOutToServico(LayNfeConsulta), "NfeConsultaProtocolo");
    EXPECT_EQ(LayOutToSchema(LayNfeConsulta), schconsSitNFe);
    EXPECT_EQ(SchemaNFeToStr(schconsSitNFe), "consSitNFe");
    EXPECT_EQ(SchemaNFeToStr(schManifDestCiencia), "ManifDestCiencia");
    EXPECT_EQ(SchemaEventoToStr(schcancNFe), "e110111");
    EXPECT_EQ(SchemaEventoToStr(schNfe), "");
}

TEST(pcnConversaoNFe, VersionFromNumber)
{
    const std::pair<double, TpcnVersaoDF> casos[] = {{2.5, ve200},  {3.05, ve300}, {3.1, ve310},
                                                     {3.99, ve310}, {4.0, ve400},  {5.0, ve400}};
    for (const auto &[numero, versao] : casos)
    {
        SCOPED_TRACE(numero);
        bool ok = false;
        EXPECT_EQ(DblToVersaoDF(ok, numero), versao);
        EXPECT_TRUE(ok);
    }
    for (TpcnVersaoDF v : {ve200, ve300, ve310, ve400})
    {
        bool ok = false;
        EXPECT_EQ(DblToVersaoDF(ok, VersaoDFToDbl(v)), v);
    }
}

TEST(pcnConversaoNFe, PrintedDescriptions)
{
    EXPECT_EQ(modFreteToDesStr(mfContaDestinatario, ve400), "1 - DESTINATARIO");
    EXPECT_EQ(modFreteToDesStr(mfContaDestinatario, ve310), "1 - DEST/REM");
    EXPECT_EQ(VeiculosTipoStr(0), "0NÃO DEFINIDO");
    EXPECT_EQ(VeiculosTipoStr(7), "07-MICROONIBUS");
    EXPECT_EQ(VeiculosVinStr("r"), "NÃO DEFINIDA");
    EXPECT_EQ(VeiculosVinStr("R"), "R-REMARCADO");
    EXPECT_EQ(VeiculosRestricaoStr(7), "7NÃO DEFINIDO");
    EXPECT_EQ(VeiculosCorDENATRANStr("99"), "99NÃO DEFINIDA");
    EXPECT_EQ(VeiculosCombustivelStr("16"), "16-ÁLCOOL/GASOLINA");
    EXPECT_EQ(ModeloDFToPrefixo(moNFe), "NFe");
    EXPECT_EQ(ModeloDFToPrefixo(moNFCe), "NFCe");
}

namespace
{
// A member that deliberately does not come back as itself from its written code.
struct TCodigoSemVolta
{
    std::string_view tabela;
    int membro;
    const char *motivo;
};

const TCodigoSemVolta kSemVolta[] = {
    {"TLayOut", LayNFeCCe, "three operations share the event reception service"},
    {"TLayOut", LayNFeEvento, "three operations share the event reception service"},
    {"TpcnCSTIcms", cstICMSOutraUF, "written 90, read from 91"},
    {"TpcnCSTIcms", cstPart10, "the partilha group is written 10, read from 10part"},
    {"TpcnCSTIcms", cstPart90, "the partilha group is written 90, read from 90part"},
    {"TpcnCSTIcms", cstRep41, "the repasse group is written 41, read from 41rep"},
    {"TpcnCSTIcms", cstRep60, "the repasse group is written 60, read from 60rep"},
    {"TpcnCSOSNIcms", csosnVazio, "written 0, read from the empty text"},
};

bool semVolta(std::string_view tabela, int membro)
{
    for (const auto &s : kSemVolta)
        if (s.tabela == tabela && s.membro == membro)
            return true;
    return false;
}

// The text of the last row of the member, or of the member of the last row with the text: where rows repeat a
// member or a text, the later one wins.
std::string_view ultimoTexto(const TTabelaCodigos &t, int membro)
{
    std::string_view r;
    for (size_t i = 0; i < t.Linhas; ++i)
        if (t.Valor(i) == membro)
            r = t.Texto(i);
    return r;
}
int ultimoMembro(const TTabelaCodigos &t, std::string_view texto)
{
    int r = -1;
    for (size_t i = 0; i < t.Linhas; ++i)
        if (SameCodeText(t.Texto(i), texto))
            r = t.Valor(i);
    return r;
}
} // namespace

// Every code table of the fiscal enumerations, walked both ways: a table that is written gives each member the
// text of its row, a table that is read gives each text the member of its row, and where both exist every member
// written and read again comes back as itself (value -> text -> value), but for the rows of kSemVolta.
TEST(TabelasCodigos, EveryTableBothWays)
{
    std::vector<TTabelaCodigos> tabelas(TabelasCodigos().begin(), TabelasCodigos().end());
    tabelas.insert(tabelas.end(), TabelasCodigosNFe().begin(), TabelasCodigosNFe().end());
    for (const TTabelaCodigos &t : tabelas)
    {
        SCOPED_TRACE(t.Nome);
        ASSERT_GT(t.Linhas, 0u); // the first row is the reading's fallback
        ASSERT_TRUE(t.ToStr || t.StrTo);
        for (size_t i = 0; i < t.Linhas; ++i)
        {
            const int membro = t.Valor(i);
            const std::string_view texto = t.Texto(i);
            SCOPED_TRACE(testing::Message() << "row " << i << " \"" << texto << "\" member " << membro);
            bool ok = false;
            if (t.ToStr)
            {
                EXPECT_EQ(t.ToStr(membro), ultimoTexto(t, membro));
            }
            if (t.StrTo && !t.ToStr)
            {
                EXPECT_EQ(t.StrTo(ok, texto), ultimoMembro(t, texto));
                EXPECT_TRUE(ok);
            }
            if (t.StrTo && t.ToStr)
            {
                const int volta = t.StrTo(ok, t.ToStr(membro));
                if (semVolta(t.Nome, membro))
                {
                    EXPECT_FALSE(ok && volta == membro) << "listed in kSemVolta but comes back";
                }
                else
                {
                    EXPECT_EQ(volta, membro);
                    EXPECT_TRUE(ok);
                }
            }
        }
        if (t.StrTo)
        {
            bool ok = true;
            EXPECT_EQ(t.StrTo(ok, "\x7f"), t.Valor(0));
            EXPECT_FALSE(ok);
        }
    }
}
