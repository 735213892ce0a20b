// The query bodies of the provider families that are not ABRASF: each built from the issuer, the keys of the
// query and the provider's prefixes, as the family's service expects it.
#include <gtest/gtest.h>

#include <functional>
#include <tuple>

#include "base/DateTime.h"
#include "fiscal/nfse/webservices/pnfsNFSeG.h"

namespace
{
enum class Consulta
{
    Situacao,
    Lote,
    PorRps,
    NFSe
};

struct Caso
{
    const char *nome;
    TnfseProvedor provedor;
    Consulta consulta;
    std::function<void(TNFSeG &)> preparar;
    std::string esperado;
};

std::string Gerar(const Caso &c)
{
    TNFSeG g;
    g.Provedor = c.provedor;
    g.setCNPJ("11.222.333/0001-81");
    g.IM = "123456";
    g.RazaoSocial = "PET SHOP";
    g.CodMunicipio = 5103403; // Cuiaba, SIAFI 9067
    g.VersaoXML = "1";
    g.Gerador.Opcoes.TagVaziaNoFormatoResumido = false;
    if (c.preparar)
        c.preparar(g);
    switch (c.consulta)
    {
    case Consulta::Situacao: return g.Gera_DadosMsgConsSitLote();
    case Consulta::Lote: return g.Gera_DadosMsgConsLote();
    case Consulta::PorRps: return g.Gera_DadosMsgConsNFSeRPS();
    case Consulta::NFSe: return g.Gera_DadosMsgConsNFSe();
    }
    return {};
}

TEST(TNFSeG, ConsultasDasFamilias)
{
    const TDateTime inicio = EncodeDate(2024, 3, 1), fim = EncodeDate(2024, 3, 31);
    const Caso casos[] = {
        {"EL situacao", proEL, Consulta::Situacao, [](TNFSeG &g) { g.Protocolo = "P1"; },
         "<identificacaoPrestador>11222333000181</identificacaoPrestador><numeroProtocolo>P1</numeroProtocolo>"},
        {"EL lote", proEL, Consulta::Lote, [](TNFSeG &g) { g.Protocolo = "P1"; },
         "<identificacaoPrestador>11222333000181</identificacaoPrestador><numeroProtocolo>P1</numeroProtocolo>"},
        {"EL por RPS", proEL, Consulta::PorRps, [](TNFSeG &g) { g.NumeroRps = "17"; },
         "<identificacaoPrestador>11222333000181</identificacaoPrestador><identificacaoRps>17</identificacaoRps>"},
        {"EL NFS-e", proEL, Consulta::NFSe,
         [&](TNFSeG &g) {
             g.NumeroNFSe = "40";
             g.DataInicial = inicio;
             g.DataFinal = fim;
             g.setCNPJTomador("123.456.789-09");
             g.setCNPJInter("99.888.777/0001-66");
         },
         "<identificacaoPrestador>11222333000181</identificacaoPrestador><numeroNfse>40</numeroNfse><dataInicial>"
         "2024-03-01</dataInicial><dataFinal>2024-03-31</dataFinal><identificacaoTomador>12345678909"
         "</identificacaoTomador><identificacaoItermediarioServico>99888777000166"
         "</identificacaoItermediarioServico>"},
        {"Infisc situacao", proInfisc, Consulta::Situacao, [](TNFSeG &g) { g.Protocolo = "88"; },
         "<CNPJ>11222333000181</CNPJ><cLote>88</cLote>"},
        {"Infisc sem consulta de lote", proInfisc, Consulta::Lote, [](TNFSeG &g) { g.Protocolo = "88"; }, ""},
        {"Infisc sem consulta por RPS", proInfiscv11, Consulta::PorRps, [](TNFSeG &g) { g.NumeroRps = "1"; }, ""},
        {"Infisc NFS-e sem periodo", proInfisc, Consulta::NFSe, [](TNFSeG &g) { g.NumeroNFSe = "40"; },
         "<CNPJ>11222333000181</CNPJ><notaInicial>40</notaInicial><notaFinal>40</notaFinal>"},
        {"Infisc NFS-e com serie", proInfiscv11, Consulta::NFSe,
         [&](TNFSeG &g) {
             g.NumeroNFSe = "40";
             g.DataInicial = inicio;
             g.DataFinal = fim;
             g.SerieNFSe = "S";
         },
         "<CNPJ>11222333000181</CNPJ><notaInicial>40</notaInicial><notaFinal>40</notaFinal><emissaoInicial>"
         "2024-03-01</emissaoInicial><emissaoFinal>2024-03-31</emissaoFinal><serieNotaFiscal>S</serieNotaFiscal>"},
        {"CONAM situacao escapada", proCONAM, Consulta::Situacao,
         [](TNFSeG &g) {
             g.Protocolo = "7<7";
             g.UserWeb = "u&1";
             g.SenhaWeb = "s\"2";
         },
         "<Sdt_consultaprotocoloin xmlns=\"NFe\"><Protocolo>7&lt;7</Protocolo><Login><CodigoUsuario>u&amp;1"
         "</CodigoUsuario><CodigoContribuinte>s&quot;2</CodigoContribuinte></Login></Sdt_consultaprotocoloin>"},
        {"CONAM lote", proCONAM, Consulta::Lote,
         [](TNFSeG &g) {
             g.Protocolo = "77";
             g.UserWeb = "u";
             g.SenhaWeb = "s";
         },
         "<Sdt_consultanotasprotocoloin xmlns=\"NFe\"><Protocolo>77</Protocolo><Login><CodigoUsuario>u"
         "</CodigoUsuario><CodigoContribuinte>s</CodigoContribuinte></Login></Sdt_consultanotasprotocoloin>"},
        {"SMARAPD lote", proSMARAPD, Consulta::Lote, [](TNFSeG &g) { g.Protocolo = "9&1"; },
         "<recibo><codrecibo>9&amp;1</codrecibo></recibo>"},
        {"IPM lote sem protocolo", proIPM, Consulta::Lote, nullptr,
         "<nfse><pesquisa><numero></numero><serie></serie><cadastro></cadastro></pesquisa></nfse>"},
        {"IPM lote", proIPM, Consulta::Lote, [](TNFSeG &g) { g.Protocolo = "ABC123"; },
         "<nfse><pesquisa><codigo_autenticidade>ABC123</codigo_autenticidade><numero></numero><serie></serie>"
         "<cadastro></cadastro></pesquisa></nfse>"},
        {"ISSDSF sem situacao", proIssDSF, Consulta::Situacao, [](TNFSeG &g) { g.Protocolo = "1"; }, ""},
        {"ISSDSF lote", proIssDSF, Consulta::Lote,
         [](TNFSeG &g) {
             g.NumeroLote = "12";
             g.Protocolo = "P12";
         },
         "<Cabecalho><CodCidade>9067</CodCidade><CPFCNPJRemetente>11222333000181</CPFCNPJRemetente><Versao>1"
         "</Versao><NumeroLote>12</NumeroLote></Cabecalho>"},
        {"CTA lote pelo protocolo", proCTA, Consulta::Lote,
         [](TNFSeG &g) {
             g.NumeroLote = "12";
             g.Protocolo = "P12";
             g.ChaveAcessoPrefeitura = std::string(32, 'K');
         },
         "<Cabecalho><TokenEnvio>" + std::string(32, 'K') +
             "</TokenEnvio><CodCidade>9067</CodCidade><CPFCNPJRemetente>11222333000181</CPFCNPJRemetente><Versao>1"
             "</Versao><NumeroLote>P12</NumeroLote></Cabecalho>"},
        {"Siat por RPS", proSiat, Consulta::PorRps,
         [](TNFSeG &g) {
             g.Identificador = "Id";
             g.NumeroLote = "3";
             g.Transacao = false;
             g.Notas = "<RPSConsulta/>";
         },
         "<Cabecalho><CodCidade>9067</CodCidade><CPFCNPJRemetente>11222333000181</CPFCNPJRemetente><transacao>false"
         "</transacao><Versao>1</Versao></Cabecalho><Lote Id=\"lote3\"><RPSConsulta/></Lote>"},
        {"ISSDSF NFS-e", proIssDSF, Consulta::NFSe,
         [&](TNFSeG &g) {
             g.NumeroNFSe = "40";
             g.DataInicial = inicio;
             g.DataFinal = fim;
         },
         "<Cabecalho><CodCidade>9067</CodCidade><CPFCNPJRemetente>11222333000181</CPFCNPJRemetente>"
         "<InscricaoMunicipalPrestador>123456</InscricaoMunicipalPrestador><dtInicio>2024-03-01</dtInicio><dtFim>"
         "2024-03-31</dtFim><NotaInicial>40</NotaInicial><Versao>1</Versao></Cabecalho>"},
        {"Governa por RPS em Belo Horizonte", proGoverna, Consulta::PorRps,
         [](TNFSeG &g) {
             g.Prefixo3 = "ts";
             g.Prefixo4 = "tc";
             g.CodMunicipio = 3104007;
             g.ChaveAcessoPrefeitura = "K1";
             g.NumeroRps = "9";
             g.CodVerificacaoRPS = "CV";
         },
         "<tcConsultaRps><tsCodCadBic>123456</tsCodCadBic><tsVrsArq>4</tsVrsArq><tsChvAcs>K1</tsChvAcs>"
         "<tcInfConsultaRPS><tsNumRPS>9</tsNumRPS><tsCodVer>CV</tsCodVer></tcInfConsultaRPS></tcConsultaRps>"},
        {"Governa NFS-e", proGoverna, Consulta::NFSe,
         [](TNFSeG &g) {
             g.Prefixo3 = "ts";
             g.Prefixo4 = "tc";
             g.IMTomador = "55";
             g.SerieNFSe = "K";
             g.NumeroNFSe = "40";
             g.NomeInter = "CV";
         },
         "<tsCodCadBic>55</tsCodCadBic><tsChvAcs>K</tsChvAcs><tsNumNot>40</tsNumNot><tsCodVer>CV</tsCodVer>"},
        {"Giap por RPS", proGiap, Consulta::PorRps, [](TNFSeG &g) { g.CodVerificacaoRPS = "AB"; },
         "<consulta><inscricaoMunicipal>123456</inscricaoMunicipal><codigoVerificacao>AB</codigoVerificacao>"
         "</consulta>"},
        {"SP situacao", proSP, Consulta::Situacao,
         [](TNFSeG &g) {
             g.VersaoDados = "1";
             g.NumeroLote = "555";
         },
         "<Cabecalho Versao=\"1\" xmlns=\"\"><CPFCNPJRemetente><CNPJ>11222333000181</CNPJ></CPFCNPJRemetente>"
         "<NumeroLote>555</NumeroLote><InscricaoPrestador>123456</InscricaoPrestador></Cabecalho>"},
        {"NotaBlu NFS-e", proNotaBlu, Consulta::NFSe,
         [](TNFSeG &g) {
             g.VersaoDados = "1";
             g.NumeroNFSe = "40";
         },
         "<Cabecalho Versao=\"1\" xmlns=\"\"><CPFCNPJRemetente><CNPJ>11222333000181</CNPJ></CPFCNPJRemetente>"
         "</Cabecalho><Detalhe xmlns=\"\"><ChaveNFe><InscricaoPrestador>123456</InscricaoPrestador><Numero>40"
         "</Numero></ChaveNFe></Detalhe>"},
        {"Equiplano sem corpo", proEquiplano, Consulta::Situacao, [](TNFSeG &g) { g.Protocolo = "1"; }, ""},
    };
    for (const Caso &c : casos)
        EXPECT_EQ(Gerar(c), c.esperado) << c.nome;
}

TEST(TNFSeG, IdDoLotePorProvedor)
{
    const std::tuple<TnfseProvedor, int, std::string> casos[] = {
        {proIssDSF, 5103403, "lote12"},
        {proSiat, 5103403, "lote12"},
        {proWebISS, 5103403,
         "Lote11222333000181123456"
         "12"},
        {proSaatri, 5103403, "Lote_12_11222333000181"},
        {proAbaco, 1302603, "L12"},
        {proAbaco, 5103403, "12"},
        {proABRASFv2, 5103403, "12"},
    };
    for (const auto &[provedor, cidade, esperado] : casos)
    {
        TNFSeG g;
        g.Provedor = provedor;
        g.CodMunicipio = cidade;
        g.setCNPJ("11222333000181");
        g.IM = "123456";
        g.NumeroLote = "12";
        g.Gera_DadosMsgConsSitLote();
        EXPECT_EQ(g.IdLote, esperado) << ProvedorToStr(provedor);
    }
}
} // namespace
