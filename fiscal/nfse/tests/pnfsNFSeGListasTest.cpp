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
    g.SetCNPJ("11.222.333/0001-81");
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

namespace
{
enum class Consulta
{
    Situacao,
    Lote,
    PorRps,
    NFSe
};

std::string Consultar(TnfseProvedor p, Consulta c, TVersaoNFSe v)
{
    TNFSeG g = Lote(p);
    g.VersaoNFSe = v;
    g.VersaoDados.clear();
    g.Protocolo = "P1";
    g.NumeroRps = "17";
    g.SerieRps = "A";
    g.TipoRps = "1";
    g.NumeroNFSe = "40";
    g.NomeInter = "INTERMEDIARIO";
    g.SetCNPJInter("99.888.777/0001-66");
    switch (c)
    {
    case Consulta::Situacao: return g.Gera_DadosMsgConsSitLote();
    case Consulta::Lote: return g.Gera_DadosMsgConsLote();
    case Consulta::PorRps: return g.Gera_DadosMsgConsNFSeRPS();
    case Consulta::NFSe: return g.Gera_DadosMsgConsNFSe();
    }
    return {};
}

TEST(TNFSeG, ConsultasQueOProvedorNaoOferece)
{
    struct Caso
    {
        TnfseProvedor p;
        Consulta c;
        bool vazio;
    } casos[] = {
        {proSiam, Consulta::PorRps, true},
        {proSiam, Consulta::NFSe, true},
        {proSiam, Consulta::Situacao, true},
        {proSiam, Consulta::Lote, false},
        {proNenhum, Consulta::Lote, true},
        {proNenhum, Consulta::NFSe, true},
        // The national 2.04 model has no situation query; the national 1.00 model has every query of its schema.
        {proABRASFv2, Consulta::Situacao, true},
        {proABRASFv2, Consulta::Lote, false},
        {proABRASFv1, Consulta::Situacao, false},
        {proABRASFv1, Consulta::NFSe, false},
        {proTiplanv2, Consulta::PorRps, false},
        {proTiplanv2, Consulta::NFSe, false},
        // The other layouts: what their rows leave out has no body; the rest asks as the national model does.
        {proFreire, Consulta::Situacao, true},
        {proFreire, Consulta::Lote, false},
        {proAgili, Consulta::Situacao, true},
        {proAgiliv2, Consulta::Situacao, false},
        {proIssDSF, Consulta::Situacao, true},
        {proSiat, Consulta::Situacao, true},
        {proCTA, Consulta::Situacao, false},
        {proInfisc, Consulta::Lote, true},
        {proInfisc, Consulta::PorRps, true},
        {proInfiscv11, Consulta::PorRps, true},
        {proNFSeBrasil, Consulta::PorRps, true},
        {proEquiplano, Consulta::NFSe, true},
        {proNenhum, Consulta::Situacao, true},
        {proNenhum, Consulta::PorRps, true},
        {proElotech, Consulta::Situacao, false},
        {proCONAM, Consulta::NFSe, false},
    };
    for (const Caso &c : casos)
    {
        SCOPED_TRACE(ProvedorToStr(c.p) + " " + std::to_string(static_cast<int>(c.c)));
        EXPECT_EQ(Consultar(c.p, c.c, ProvedorToVersaoNFSe(c.p)).empty(), c.vazio);
    }
}

TEST(TNFSeG, CpfCnpjDoPrestadorEmGrupoNasConsultas)
{
    const std::string grupo = "<Prestador><CpfCnpj><Cnpj>11222333000181</Cnpj></CpfCnpj>";
    const std::string solto = "<Prestador><Cnpj>11222333000181</Cnpj>";
    struct Caso
    {
        TnfseProvedor p;
        Consulta c;
        bool emGrupo;
    } casos[] = {
        // Actcon and ISSNet group it in every 1.00 query; 4R in the query by RPS only; the other 1.00 providers never.
        {proActcon, Consulta::Situacao, true}, {proActcon, Consulta::Lote, true},
        {proActcon, Consulta::PorRps, true},   {proActcon, Consulta::NFSe, true},
        {proISSNET, Consulta::Lote, true},     {proISSNET, Consulta::PorRps, true},
        {pro4R, Consulta::PorRps, true},       {pro4R, Consulta::Lote, false},
        {pro4R, Consulta::NFSe, false},        {proTiplan, Consulta::Lote, false},
        {proTiplan, Consulta::PorRps, false},  {proTiplan, Consulta::NFSe, false},
    };
    for (const Caso &c : casos)
    {
        SCOPED_TRACE(ProvedorToStr(c.p) + " " + std::to_string(static_cast<int>(c.c)));
        const std::string corpo = Consultar(c.p, c.c, ve100);
        EXPECT_NE(corpo.find(c.emGrupo ? grupo : solto), std::string::npos) << corpo;
    }
    // The intermediary of the NFS-e query follows the same rule.
    const std::string inter = "<RazaoSocial>INTERMEDIARIO</RazaoSocial><CpfCnpj><Cnpj>99888777000166</Cnpj></CpfCnpj>";
    for (const TnfseProvedor p : {proActcon, proISSNET})
        EXPECT_NE(Consultar(p, Consulta::NFSe, ve100).find(inter), std::string::npos) << ProvedorToStr(p);
    EXPECT_NE(Consultar(proTiplan, Consulta::NFSe, ve100)
                  .find("<RazaoSocial>INTERMEDIARIO</RazaoSocial><Cnpj>99888777000166</Cnpj>"),
              std::string::npos);
}
} // namespace
