// ZOVaNFeTest.cpp - the NF-e engine's own routines: built-in services table, schema names, NFC-e QR code and
// consultation address (hash checked with the openssl tool), form-security contingency data.
#include "fiscal/nfe/ZOVaNFe.h"

#include <cstdio>
#include <fstream>

#include <gtest/gtest.h>

#include "fiscal/common/pcnTimeZone.h"
#include "fiscal/nfe/pcnNFe.h"
#include "testing/Arquivos.h"
#include "testing/SchemaXml.h"

namespace
{
// A 44-digit access key read by position: state 35, year and month 2401, the 14-digit CNPJ, model
// 65, series 001, number 000000123, then at index 34 the emission form 1, the code 12345678 and
// the check digit 3.
const std::string kChave = "35240111222333000181650010000001231123456783";

// SHA-1 by the openssl tool, upper case.
std::string Sha1PeloOpenssl(const std::string &texto)
{
    kivotest::TPastaTemp pasta;
    // The text goes through a file because its bars would be pipes to the shell. The temporary
    // stream closes at the end of this statement, so the file is complete before openssl opens it.
    std::ofstream(pasta / "t", std::ios::binary) << texto;
    FILE *p = popen(("openssl dgst -sha1 -r '" + (pasta / "t") + "'").c_str(), "r");
    char buf[128] = {};
    const size_t n = fread(buf, 1, sizeof buf - 1, p);
    pclose(p);
    std::string r(buf, n);
    r = r.substr(0, r.find(' '));
    for (auto &c : r)
        c = char(std::toupper(static_cast<unsigned char>(c)));
    return r;
}

// An NFC-e engine reading a services table from its own temporary folder. The folder is declared
// before the engine, so it is destroyed after it. SP has an address for version 2.00 and a plain
// one with a parameter already in it; RJ has a plain one only.
struct TMotorComTabela
{
    kivotest::TPastaTemp pasta;
    TZOVaNFe nfe;
    explicit TMotorComTabela(const std::string &qr = "https://qr.example/nfce/qrcode")
    {
        std::ofstream(pasta / "servicos.ini") << "[NFCe_SP_H]\nURL-QRCode_2.00=" << qr
                                              << "\nURL-QRCode=https://qr.example/v1?x=1\n"
                                                 "URL-ConsultaNFCe=https://consulta.example/nfce\n"
                                                 "[NFCe_RJ_H]\nURL-QRCode=https://rj.example/qr\n";
        nfe.Configuracoes().Arquivos().setIniServicos(pasta / "servicos.ini");
        nfe.Configuracoes().Geral().setModeloDF(moNFCe);
        nfe.Configuracoes().Geral().setIdCSC("1");
        nfe.Configuracoes().Geral().setCSC("0123456789ABCDEF");
        nfe.LerParamsIni();
    }
};
} // namespace

TEST(ZOVaNFe, BuiltInServicesTable)
{
    TZOVaNFe nfe;
    nfe.Configuracoes().Arquivos().setPathSchemas(kivotest::PastaSchemas() + "/nfe/PL_009_V4");
    nfe.Configuracoes().WebServices().setUF("SP");
    nfe.Configuracoes().WebServices().Ambiente = taHomologacao;
    double v = 4.00;
    std::string url, servico, acao;
    nfe.LerServicoDeParams(LayNfeStatusServico, v, url, servico, acao);
    EXPECT_NE(url.find("homologacao.nfe.fazenda.sp.gov.br"), std::string::npos) << url;
    EXPECT_EQ(nfe.LerVersaoDeParams(LayNfeStatusServico), "4.00");

    nfe.Configuracoes().WebServices().setUF("AC"); // served by SVRS
    nfe.Configuracoes().WebServices().Ambiente = taProducao;
    nfe.LerServicoDeParams(LayNfeAutorizacao, v, url, servico, acao);
    EXPECT_NE(url.find("svrs.rs.gov.br"), std::string::npos) << url;
}

TEST(ZOVaNFe, SchemaNamesAndLayouts)
{
    // Blanks round the event type are skipped, as the 110111 case shows, and text with no known
    // element falls back to schNfe.
    struct Caso
    {
        const char *xml;
        TSchemaNFe esperado;
    } casos[] = {
        {"<NFe><infNFe Id=\"x\">", schNfe},
        {"<infInut Id=\"x\">", schInutNFe},
        {"<evento><infEvento><tpEvento> 110111 </tpEvento>", schEnvEventoCancNFe},
        {"<infEvento><tpEvento>210240</tpEvento>", schEnvConfRecebto},
        {"<infEvento><tpEvento>110140</tpEvento>", schEnvEPEC},
        {"<infEvento><tpEvento>110110</tpEvento>", schEnvCCe},
        {"<qualquer/>", schNfe},
    };
    for (const auto &c : casos)
        EXPECT_EQ(TZOVaNFe::IdentificaSchema(c.xml), c.esperado) << c.xml;

    TZOVaNFe nfe;
    nfe.Configuracoes().Arquivos().setPathSchemas("/schemas");
    // Version 0 gives no name. A version of 1 is written as v1.00, and the NFC-e model adds its
    // suffix to the EPEC name.
    EXPECT_EQ(nfe.GerarNomeArqSchemaEvento(schEnvEPEC, 0), "");
    EXPECT_EQ(nfe.GerarNomeArqSchemaEvento(schcancNFe, 1), "/schemas/e110111_v1.00.xsd");
    nfe.Configuracoes().Geral().setModeloDF(moNFCe);
    EXPECT_EQ(nfe.GerarNomeArqSchemaEvento(schEnvEPEC, 1), "/schemas/e110140NFCe_v1.00.xsd");
    EXPECT_EQ(nfe.NomeServicoToNomeSchema("NfeStatusServico"), "consStatServ");

    // State 13 with the NFC-e model is false under ve310 and true under ve400, so the layout alone
    // turns the answer.
    EXPECT_FALSE(nfe.EhAutorizacao(ve310, moNFCe, 13));
    EXPECT_FALSE(nfe.EhAutorizacao(ve300, moNFe, 35));
    EXPECT_TRUE(nfe.EhAutorizacao(ve400, moNFCe, 13));
}

TEST(ZOVaNFe, QRCodeVersionTwo)
{
    // The time zone mode lives outside the engine, so the test sets it for its dates and puts
    // tzSistema back at the end for the tests that follow.
    TimeZoneConf().setModoDeteccao(tzPCN);
    TMotorComTabela m;
    const std::string qr = m.nfe.GetURLQRCode(35, taHomologacao, kChave, "", EncodeDateTime(2024, 1, 15, 10, 0, 0),
                                              Currency::fromText("10.00"), Currency(), "abc=", 4.00);
    // The hash input is the key, 2, 2 and the token 1 joined by bars, with the secret put straight
    // after the token. An online key carries neither the total nor the digest into the address.
    EXPECT_EQ(qr, "https://qr.example/nfce/qrcode?p=" + kChave + "|2|2|1|" +
                      Sha1PeloOpenssl(kChave + "|2|2|10123456789ABCDEF"));
    EXPECT_EQ(qr.find("0123456789ABCDEF"), std::string::npos); // the secret stays out
    EXPECT_EQ(m.nfe.GetURLConsultaNFCe(35, taHomologacao, 4.00), "https://consulta.example/nfce");

    // Emitted offline (form 9 in the key): day, total and digest go along, digest in lower-case hex for SP.
    std::string offline = kChave;
    offline[34] = '9';
    const std::string q9 = m.nfe.GetURLQRCode(35, taHomologacao, offline, "", EncodeDateTime(2024, 1, 7, 10, 0, 0),
                                              Currency::fromText("20.125"), Currency(), "AB", 4.00);
    // Day 7 takes two digits, 20.125 rounds half to even to 20.12, and the bytes of AB are written
    // as 41 and 42.
    EXPECT_NE(q9.find("|2|2|07|20.12|4142|1|"), std::string::npos) << q9;

    // An address that already ends in ?p= must not get a second one; rfind from position 0 tests
    // for a prefix.
    TMotorComTabela base("https://qr.example/q?p=");
    const std::string semDuplo =
        base.nfe.GetURLQRCode(35, taHomologacao, kChave, "", EncodeDate(2024, 1, 15), Currency(), Currency(), "", 4.00);
    EXPECT_EQ(semDuplo.find("?p=?p="), std::string::npos);
    EXPECT_EQ(semDuplo.rfind("https://qr.example/q?p=" + kChave, 0), 0u) << semDuplo;
    TimeZoneConf().setModoDeteccao(tzSistema);
}

TEST(ZOVaNFe, QRCodeVersionOneAndLayoutThreeTen)
{
    TimeZoneConf().setModoDeteccao(tzPCN);
    TMotorComTabela m;
    m.nfe.Configuracoes().Geral().VersaoQRCode = veqr000; // raised to 1 for layout 4.00
    const TDateTime dh = EncodeDateTime(2024, 1, 15, 10, 0, 0);
    const std::string sp = m.nfe.GetURLQRCode(35, taHomologacao, kChave, "", dh, Currency::fromText("10"),
                                              Currency::fromText("1.8"), "A=", 4.00);
    const std::string dataHex = "323032342d30312d31355431303a30303a30302d30333a3030"; // 2024-01-15T10:00:00-03:00
    // The table's address already has a question mark, so the fields are joined with an ampersand.
    // Total 10 becomes 10.00, 1.8 becomes 1.80 and A= becomes 413d; the hash is left out of the
    // prefix compared.
    EXPECT_EQ(sp.rfind("https://qr.example/v1?x=1&chNFe=" + kChave + "&nVersao=100&tpAmb=2&dhEmi=" + dataHex +
                           "&vNF=10.00&vICMS=1.80&digVal=413d&cIdToken=000001&cHashQRCode=",
                       0),
              0u)
        << sp;
    EXPECT_EQ(sp.find("cDest"), std::string::npos);

    // Rio de Janeiro: upper-case hexadecimal; a recipient is carried.
    const std::string rj =
        m.nfe.GetURLQRCode(33, taHomologacao, kChave, " 52998224725 ", dh, Currency(), Currency(), "A=", 3.10);
    EXPECT_NE(rj.find("&cDest=52998224725&"), std::string::npos) << rj;
    EXPECT_NE(rj.find("&digVal=413D&"), std::string::npos) << rj;
    EXPECT_NE(rj.find("&cIdToken=000001&"), std::string::npos) << rj; // 3.10: version 0, six-digit token

    // Whatever version is configured, a 3.10 document gets the parameters form from the plain address.
    m.nfe.Configuracoes().Geral().VersaoQRCode = veqr200;
    const std::string antigo = m.nfe.GetURLQRCode(35, taHomologacao, kChave, "", dh, Currency::fromText("10"),
                                                  Currency::fromText("1.8"), "A=", 3.10);
    EXPECT_EQ(antigo.rfind("https://qr.example/v1?x=1&chNFe=" + kChave + "&nVersao=100&", 0), 0u) << antigo;
    EXPECT_NE(antigo.find("&cIdToken=000001&cHashQRCode="), std::string::npos) << antigo;
    TimeZoneConf().setModoDeteccao(tzSistema);

    m.nfe.Configuracoes().Geral().setCSC("");
    EXPECT_THROW(m.nfe.GetURLQRCode(35, taHomologacao, kChave, "", dh, Currency(), Currency(), "", 4.00),
                 EZOVaNFeException);
}

TEST(ZOVaNFe, ContingencyData)
{
    TNFe n;
    n.Ide.tpNF = tnSaida;
    n.Ide.tpEmis = teFSDA;
    n.Ide.dEmi = EncodeDate(2024, 1, 7);
    n.Dest.EnderDest.cMun = 3550308;
    n.Dest.CNPJCPF = "11222333000181";
    n.Total.ICMSTot.vNF = Currency::fromText("1234.56");
    n.Total.ICMSTot.vICMS = Currency::fromText("10");
    // The 36 digits are state 35, form 5, the CNPJ in 14, the total 1234.56 as 00000000123456 in
    // 14, the digits 1 and 2, day 07 and a last digit 0.
    EXPECT_EQ(TZOVaNFe::GerarChaveContingencia(n), "355112223330001810000000012345612070");

    struct Caso
    {
        const char *total;
        const char *centavos;
    } casos[] = {{"20.125", "00000000002012"}, {"20.135", "00000000002014"}};
    for (const auto &c : casos)
    {
        n.Total.ICMSTot.vNF = Currency::fromText(c.total);
        // The amount starts at index 17, after 2 + 1 + 14 digits; both halves go to the even cent,
        // 20.12 and 20.14.
        EXPECT_EQ(TZOVaNFe::GerarChaveContingencia(n).substr(17, 14), c.centavos) << c.total;
    }

    // A recipient abroad gives state 99 and fourteen zeros in place of its document, though
    // CNPJCPF is still filled.
    n.Dest.EnderDest.UF = "EX";
    const std::string ex = TZOVaNFe::GerarChaveContingencia(n);
    EXPECT_EQ(ex.substr(0, 2), "99");
    EXPECT_EQ(ex.substr(3, 14), std::string(14, '0'));
    n.Dest.EnderDest.UF = "SP";
    n.Ide.tpNF = tnEntrada;
    n.Emit.EnderEmit.cMun = 4106902;
    n.Ide.tpEmis = teNormal;
    // On an incoming document the state comes from the issuer's municipality, 41 from 4106902,
    // while the recipient's 3550308 is still set; the normal form gives the 0.
    EXPECT_EQ(TZOVaNFe::GerarChaveContingencia(n).substr(0, 3), "410");
}
