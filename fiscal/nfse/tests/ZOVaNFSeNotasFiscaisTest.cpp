// The NFS-e document list: the SP signature texts and their signatures (checked by openssl against the
// certificate), and saving each document to a file of its own.
#include <gtest/gtest.h>

#include <filesystem>

#include "base/DateTime.h"
#include "base/ZOVaUtil.h"
#include "fiscal/nfse/component/ZOVaNFSe.h"
#include "testing/Arquivos.h"
#include "testing/DFeTestSupport.h"

using namespace kivotest;
namespace fs = std::filesystem;

namespace
{
// The RPS of the worked example: IM 12345678, series A, RPS 1 of 2021-03-04, taxed in the city, normal, ISS not
// withheld, 100.00 of services and no deductions, item 01.07, a company as taker.
void PreencherSP(TNFSe &n)
{
    // Eight digits fill the registration field exactly, so the example needs no padding or cutting
    // there.
    n.Prestador.InscricaoMunicipal = "12345678";
    n.IdentificacaoRps.Serie = "A";
    n.IdentificacaoRps.Numero = "1";
    // Goes into the text as year, month and day without separators: 20210304.
    n.DataEmissao = EncodeDate(2021, 3, 4);
    n.TipoTributacaoRPS = ttTribnoMun;
    n.Status = srNormal;
    n.Servico.Valores.IssRetido = stNormal;
    // The text carries amounts in cents over 15 digits, so 100.00 becomes 000000000010000 and the
    // zero deductions become 15 zeros.
    n.Servico.Valores.ValorServicos = Currency::fromText("100.00");
    n.Servico.Valores.ValorDeducoes = Currency::fromText("0.00");
    // The dot is dropped and the code padded to five digits: 01.07 becomes 00107.
    n.Servico.ItemListaServico = "01.07";
    n.Tomador.IdentificacaoTomador.CpfCnpj = "12345678000195";
}

// Sets up the test certificate with OpenSSL. VerificarOpenssl takes the public key from the same
// TCertificadosTeste instance, so both must keep using one certificate for the signatures to
// match.
void Configurar(TZOVaNFSe &nfse)
{
    const auto &c = TCertificadosTeste::Instancia();
    nfse.Configuracoes().Geral().setSSLLib(libOpenSSL);
    nfse.Configuracoes().Certificados().setArquivoPFX(c.PFXModerno);
    nfse.Configuracoes().Certificados().setSenha(c.Senha);
}

// openssl verifies the Base64 signature of the text with the certificate's public key; "" when it verifies.
std::string VerificarOpenssl(const std::string &texto, const std::string &base64)
{
    TPastaTemp p;
    GravarArquivo(p / "texto", texto);
    GravarArquivo(p / "assinatura.b64", base64 + "\n");
    std::string saida;
    // The steps depend on each other: the public key is extracted from the certificate, the Base64
    // is decoded to raw bytes, and only then can dgst check them. The digest has to stay SHA-1,
    // the one the signatures are made with.
    const std::string cmd = "openssl x509 -pubkey -noout -in " + Citar(TCertificadosTeste::Instancia().CertPEM) +
                            " > " + Citar(p / "pub.pem") + " && openssl base64 -d -A -in " +
                            Citar(p / "assinatura.b64") + " -out " + Citar(p / "assinatura") +
                            " && openssl dgst -sha1 -verify " + Citar(p / "pub.pem") + " -signature " +
                            Citar(p / "assinatura") + " " + Citar(p / "texto") + " 2>&1";
    return Executar(cmd, &saida) == 0 && saida.find("Verified OK") != std::string::npos ? std::string() : saida;
}

TEST(ZOVaNFSeNotasFiscais, TextoDaAssinaturaSP)
{
    TNFSe n;
    PreencherSP(n);
    // The fields in order: registration (8), series padded with blanks (5), RPS number (12), date
    // (8), the letters T, N and N for taxation, status and ISS withheld, services (15), deductions
    // (15), item (5), then 2 and the 14 digits of the taker's CNPJ.
    EXPECT_EQ(TextoAssinaturaAdicional(n),
              "12345678A    00000000000120210304TNN00000000001000000000000000000000107212345678000195");

    // Each case changes the worked example, so its expected text differs from the one above only
    // where the change shows.
    struct Caso
    {
        const char *nome;
        std::function<void(TNFSe &)> mudar;
        std::string esperado;
    };
    // An intermediary appends 1, its CPF padded to 14 digits and S for withheld ISS. Tax
    // substitution writes no letter at all, which makes the text one character shorter. A taker
    // without a document gives 3 and 14 zeros. The registration is trimmed before it is cut to 8
    // characters, and the series is cut to 5.
    const Caso casos[] = {
        {"intermediário com CPF e ISS retido",
         [](TNFSe &x) {
             x.IntermediarioServico.CpfCnpj = "123.456.789-09";
             x.IntermediarioServico.IssRetido = stRetencao;
         },
         "12345678A    00000000000120210304TNN00000000001000000000000000000000107212345678000195"
         "100012345678909S"},
        {"substituição tributária: sem indicador", [](TNFSe &x) { x.Servico.Valores.IssRetido = stSubstituicao; },
         "12345678A    00000000000120210304TN00000000001000000000000000000000107212345678000195"},
        {"cancelado, tomador sem documento, séries e IM longas",
         [](TNFSe &x) {
             x.Status = srCancelado;
             x.Tomador.IdentificacaoTomador.CpfCnpj.clear();
             x.IdentificacaoRps.Serie = "ABCDEFG";
             x.Prestador.InscricaoMunicipal = " 1234567890 ";
         },
         "12345678ABCDE00000000000120210304TCN00000000001000000000000000000000107300000000000000"},
    };
    for (const Caso &c : casos)
    {
        // A fresh document for each case keeps one case's changes out of the next.
        TNFSe x;
        PreencherSP(x);
        c.mudar(x);
        EXPECT_EQ(TextoAssinaturaAdicional(x), c.esperado) << c.nome;
    }
    // The registration is padded to 8 digits and the invoice number to 12, 20 in all.
    EXPECT_EQ(TextoAssinaturaCancelamento("123", "45"), "00000123000000000045");
}

TEST(ZOVaNFSeNotasFiscais, AssinaturasSPVerificamNoOpenssl)
{
    TZOVaNFSe nfse;
    Configurar(nfse);
    NotaFiscal &nf = nfse.NotasFiscais().Add();
    PreencherSP(nf.NFSe());
    nf.AssinaturaAdicional();
    ASSERT_FALSE(nf.NFSe().Assinatura.empty());
    EXPECT_EQ(VerificarOpenssl("12345678A    00000000000120210304TNN00000000001000000000000000000000107212345678000195",
                               nf.NFSe().Assinatura),
              "");
    // A signature of another text does not verify.
    EXPECT_NE(VerificarOpenssl("12345678A    00000000000220210304TNN00000000001000000000000000000000107212345678000195",
                               nf.NFSe().Assinatura),
              "");
    // The last argument makes the result a signature and not a bare digest: the next line verifies
    // it with the public key.
    const std::string can = nfse.SSL().CalcHash(TextoAssinaturaCancelamento("123", "45"), dgstSHA1, outBase64, true);
    EXPECT_EQ(VerificarOpenssl("00000123000000000045", can), "");
}

TEST(ZOVaNFSeNotasFiscais, GravarComNomeUmArquivoPorDocumento)
{
    TPastaTemp pasta;
    TZOVaNFSe nfse;
    for (const char *numero : {"7", "8"})
    {
        TNFSe &n = nfse.NotasFiscais().Add().NFSe();
        n.IdentificacaoRps.Numero = numero;
        n.IdentificacaoRps.Serie = "B";
        // The XML is set on the list's item, not on the TNFSe it holds, so the item just added is
        // reached again by its index.
        nfse.NotasFiscais()[nfse.NotasFiscais().Count() - 1].SetXMLOriginal(std::string("<Rps>") + numero + "</Rps>");
    }
    // The name given is only a suffix: number, series and a hyphen go before it, as in
    // 7B-lote.xml, and no file gets the bare name.
    ASSERT_TRUE(nfse.NotasFiscais().GravarXML(pasta / "lote.xml"));
    // The common save puts the UTF-8 declaration in front.
    const std::string declaracao = "<?xml version=\"1.0\" encoding=\"UTF-8\"?>";
    EXPECT_EQ(LerArquivo(pasta / "7B-lote.xml"), declaracao + "<Rps>7</Rps>");
    EXPECT_EQ(LerArquivo(pasta / "8B-lote.xml"), declaracao + "<Rps>8</Rps>");
    EXPECT_FALSE(fs::exists(pasta / "lote.xml"));
}
TEST(ZOVaNFSe, AjudantesDoComponente)
{
    struct Caso
    {
        const char *xml;
        // The cancellation schema is chosen only when infCanc stands without infNFSe; text with
        // neither falls back to schNFSe.
        TSchemaNFSe esperado;
    } casos[] = {{"<infCanc Id=\"1\"/>", schCancNFSe}, {"<infNFSe/><infCanc/>", schNFSe}, {"<Rps/>", schNFSe}};
    for (const Caso &c : casos)
        EXPECT_EQ(TZOVaNFSe::IdentificaSchema(c.xml), c.esperado) << c.xml;
    EXPECT_FALSE(TZOVaNFSe::cStatProcessado(303));
    EXPECT_FALSE(TZOVaNFSe::cStatConfirmada(110));
    EXPECT_TRUE(TZOVaNFSe::cStatProcessado(302));

    TZOVaNFSe nfse;
    TNFSe n;
    n.IdentificacaoRps.Numero = "12";
    n.IdentificacaoRps.Serie = "A";
    // Without an invoice number the RPS number is used. Once Numero is filled it takes over, still
    // followed by the RPS series.
    EXPECT_EQ(nfse.GetNumID(&n), "12A");
    n.Numero = "901";
    EXPECT_EQ(nfse.GetNumID(&n), "901A");
    try
    {
        nfse.GetNumID(nullptr);
        ADD_FAILURE() << "no document";
    }
    catch (const EZOVaNFSeException &e)
    {
        EXPECT_STREQ(e.what(), "Não foi informado o objeto TNFSe para gerar a chave!");
    }

    // The integrity value: the same for the same printable text, as openssl digests it.
    Configurar(nfse);
    nfse.Configuracoes().Geral().Emitente.WebChaveAcesso = "chave";
    std::string esperado;
    // printf adds no newline, which would change the digest. The access key follows the XML
    // directly, and cut keeps only the hexadecimal field.
    ASSERT_EQ(Executar("printf %s '<a>b</a>chave' | openssl sha512 -r | cut -d' ' -f1", &esperado), 0);
    EXPECT_EQ(nfse.GerarIntegridade("<a>b</a>"), Trim(esperado));
    // Blanks, line breaks, the tab and the accented letter are dropped before hashing, leaving the
    // same text as above.
    EXPECT_EQ(nfse.GerarIntegridade(" <a>\r\n b \t</a>é"), Trim(esperado));
}

TEST(NotasFiscais, CopiasDoRpsNaoLevamSenhas)
{
    // The mask has one asterisk per character as written in the XML, so s&amp;1 gives seven.
    // Prefixes and attributes are kept, and names must match whole: SenhaWeb is left alone.
    const std::pair<std::string, std::string> casos[] = {
        {"<a><Senha>abc</Senha></a>", "<a><Senha>***</Senha></a>"},
        {"<e:Senha xmlns:e=\"x\">s&amp;1</e:Senha>", "<e:Senha xmlns:e=\"x\">*******</e:Senha>"},
        {"<pass>k</pass><FraseSecreta>fr</FraseSecreta><chavePrivada>cp</chavePrivada>",
         "<pass>*</pass><FraseSecreta>**</FraseSecreta><chavePrivada>**</chavePrivada>"},
        // Other elements and the word in text stay as they are.
        {"<SenhaWeb>x</SenhaWeb><Obs>Senha trocada</Obs><Senha/>",
         "<SenhaWeb>x</SenhaWeb><Obs>Senha trocada</Obs><Senha/>"},
    };
    for (const auto &[xml, esperado] : casos)
        EXPECT_EQ(MascararSenhasRps(xml), esperado) << xml;
}
} // namespace
