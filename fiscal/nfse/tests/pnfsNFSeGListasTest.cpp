// The providers whose send bodies follow a list rather than their family: those that publish no synchronous send,
// and those whose batch carries no version attribute.
#include <gtest/gtest.h>

#include <algorithm>
#include <regex>

#include "fiscal/nfse/webservices/pnfsNFSeG.h"

namespace
{
// The providers that offer no synchronous send.
const TnfseProvedor kSemSincrono[] = {
    proNenhum,   proTiplan,    proISSNET,    proWebISS,   proGINFES,   proProdemge,   proAbaco,
    proBetha,    proEquiplano, proISSIntel,  proGovBR,    proRecife,   proSimplISS,   proThema,
    proRJ,       proPublica,   profintelISS, proBetim,    proFISSLEX,  proGoiania,    proIssCuritiba,
    proBHISS,    proNatal,     proProdata,   proAgili,    proFreire,   proSpeedGov,   proPronim,
    proSalvador, proDBSeller,  proLexsom,    proABRASFv1, proABRASFv2, proNFSeBrasil, proTinus};

// The providers whose batch carries no version; the national 1.00 model too, whose schema gives its batch the
// id attribute alone.
const TnfseProvedor kSemVersao[] = {proTiplan,        proISSNET,      proWebISS,   proGINFES,   proAbaco,  proBetha,
                                    proGovBR,         proRecife,      proSimplISS, proThema,    proRJ,     proFISSLEX,
                                    proGoiania,       proIssCuritiba, proNatal,    proSpeedGov, proPronim, proSystemPro,
                                    proSalvador,      proDBSeller,    proLexsom,   proTinus,    proSJP,    proAgiliv2,
                                    proMetropolisWeb, progeNFe,       proABRASFv1};

TNFSeG Lote(TnfseProvedor p)
{
    TNFSeG g;
    g.Provedor = p;
    g.VersaoNFSe = ProvedorToVersaoNFSe(p);
    g.setCNPJ("11.222.333/0001-81");
    g.IM = "123456";
    g.RazaoSocial = "PET SHOP";
    g.CodMunicipio = 5103403;
    g.NumeroLote = "7";
    g.QtdeNotas = 1;
    g.VersaoXML = "1";
    g.VersaoDados = "2.04";
    g.Notas = "<Rps>R</Rps>";
    return g;
}

bool Na(const TnfseProvedor *inicio, const TnfseProvedor *fim, TnfseProvedor p)
{
    return std::find(inicio, fim, p) != fim;
}

TEST(TNFSeG, EnvioSincronoSoDeQuemOferece)
{
    EXPECT_EQ(std::size(kSemSincrono), 35u);
    for (const TnfseProvedor p : kSemSincrono)
    {
        TNFSeG g = Lote(p);
        EXPECT_EQ(g.Gera_DadosMsgEnviarSincrono(), "") << ProvedorToStr(p);
    }
    // Providers of the same families that do offer it get the batch's body.
    for (const TnfseProvedor p : {proGiss, proWebISSv2, proCoplan, proSigep, proSP, proIssDSF, proElotech})
    {
        ASSERT_FALSE(Na(std::begin(kSemSincrono), std::end(kSemSincrono), p));
        TNFSeG g = Lote(p);
        TNFSeG lote = Lote(p);
        const std::string corpo = g.Gera_DadosMsgEnviarSincrono();
        EXPECT_NE(corpo, "") << ProvedorToStr(p);
        EXPECT_EQ(corpo, lote.Gera_DadosMsgEnviarLote()) << ProvedorToStr(p);
    }
}

TEST(TNFSeG, VersaoDoLote)
{
    const std::regex versao(" [Vv]ersao=\"");
    EXPECT_EQ(std::size(kSemVersao), 27u);
    for (const TnfseProvedor p : kSemVersao)
    {
        TNFSeG g = Lote(p);
        const std::string corpo = g.Gera_DadosMsgEnviarLote();
        EXPECT_NE(corpo, "") << ProvedorToStr(p);
        EXPECT_FALSE(std::regex_search(corpo, versao)) << ProvedorToStr(p) << ": " << corpo;
    }
    // The others carry it whatever their version; three name it with a capital.
    struct Caso
    {
        TnfseProvedor p;
        const char *atributo;
    } casos[] = {{proBHISS, " versao=\"2.04\""},
                 {proPublica, " versao=\"2.04\""},
                 {proGiss, " versao=\"2.04\""},
                 {proCoplan, " versao=\"2.04\""},
                 {profintelISS, " Versao=\"2.04\""}};
    for (const Caso &c : casos)
    {
        TNFSeG g = Lote(c.p);
        const std::string corpo = g.Gera_DadosMsgEnviarLote();
        EXPECT_NE(corpo.find(std::string("<LoteRps") + c.atributo), std::string::npos)
            << ProvedorToStr(c.p) << ": " << corpo;
    }
    // No version given, none written.
    TNFSeG g = Lote(proGiss);
    g.VersaoDados.clear();
    EXPECT_FALSE(std::regex_search(g.Gera_DadosMsgEnviarLote(), versao));
}
} // namespace
