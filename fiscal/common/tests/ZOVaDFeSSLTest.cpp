// ZOVaDFeSSLTest.cpp
//   The SSL facade: base refusals, certificate sources, PKCS#12 loading against openssl's own reading,
//   digests and HMAC against RFC vectors, the shared signature routines and the CNPJ check.
#include "fiscal/common/ZOVaDFeSSL.h"

#include <filesystem>
#include <regex>

#include <gtest/gtest.h>

#include "MensagemDeErro.h"
#include "testing/DFeTestSupport.h"
#include "fiscal/common/ZOVaDFeOpenSSL.h"

using namespace kivotest;

namespace
{
// Builds a facade ready to load pfx. The three libraries must be chosen because the default back
// ends refuse to work. Nothing is loaded yet: that happens on CarregarCertificado or on the first
// operation that needs the certificate.
std::unique_ptr<TDFeSSL> FacadeOpenSSL(const std::string &pfx)
{
    auto ssl = std::make_unique<TDFeSSL>();
    ssl->setSSLCryptLib(cryOpenSSL);
    ssl->setSSLXmlSignLib(xsLibXml2);
    ssl->setSSLHttpLib(httpOpenSSL);
    ssl->setArquivoPFX(pfx);
    // Matches the fixture's files; a test of a wrong password overwrites it afterwards.
    ssl->setSenha(TCertificadosTeste::Instancia().Senha);
    return ssl;
}
} // namespace

TEST(TDFeSSL, DefaultBackEndsRefuseWithTheirClassNames)
{
    TDFeSSL ssl;
    EXPECT_EQ(MensagemDeErro([&] { ssl.Assinar("<a Id=\"x\"/>", "a", "a"); }),
              "TDFeSSLXmlSignClass.Assinar, não implementado");
    // With no source set, the facade complains about the source before it asks the back end for
    // anything.
    EXPECT_EQ(MensagemDeErro([&] { ssl.CertNumeroSerie(); }),
              "DadosPFX, ArquivoPFX, URLPFX ou NumeroSerie não especificados !");
    // Once a source exists the same call gets as far as the crypt class, and the message changes
    // to the back end's refusal.
    ssl.setArquivoPFX(TCertificadosTeste::Instancia().PFXModerno);
    EXPECT_EQ(MensagemDeErro([&] { ssl.CertNumeroSerie(); }),
              "\"CarregarCertificadoDeDadosPFX\" não implementado em: TDFeSSLCryptClass");
    EXPECT_EQ(MensagemDeErro([&] { ssl.CalcHash(std::string("abc"), dgstSHA1); }),
              "\"CalcHash\" não suportado em: TDFeSSLCryptClass");
}

TEST(TDFeSSL, XmlSecIsRefusedAndTheFacadeStaysUsable)
{
    TDFeSSL ssl;
    // A working choice is made first, so that the checks after the refusal can tell "kept" from
    // "never set".
    ssl.setSSLXmlSignLib(xsLibXml2);
    EXPECT_EQ(MensagemDeErro([&] { ssl.setSSLXmlSignLib(xsXmlSec); }),
              "Suporte a \"xsXmlSec\" foi desativado por compilação {$DEFINE DFE_SEM_OPENSSL} ou "
              "{$DEFINE DFE_SEM_XMLSEC}");
    // Both the recorded choice and the object behind it must survive the exception; a facade that
    // dropped the old object before refusing would leave a null pointer here.
    EXPECT_EQ(ssl.SSLXmlSignLib(), xsLibXml2);
    // ASSERT, since the next line goes through this pointer.
    ASSERT_NE(ssl.SSLXmlSignClass(), nullptr);
    EXPECT_STREQ(ssl.SSLXmlSignClass()->ClassName(), "TDFeSSLXmlSignLibXml2");
}

TEST(TDFeSSL, WindowsChoicesAreServedByTheLinuxBackEnds)
{
    TDFeSSL ssl;
    ssl.setSSLCryptLib(cryWinCrypt);
    ssl.setSSLHttpLib(httpWinHttp);
    ssl.setSSLXmlSignLib(xsMsXml);
    EXPECT_STREQ(ssl.SSLCryptClass()->ClassName(), "TDFeOpenSSL");
    EXPECT_STREQ(ssl.SSLHttpClass()->ClassName(), "TDFeHttpOpenSSL");
    EXPECT_STREQ(ssl.SSLXmlSignClass()->ClassName(), "TDFeSSLXmlSignLibXml2");
    // The getter reports the library that was asked for, not the class that serves it, so a
    // configuration made for Windows reads back unchanged.
    EXPECT_EQ(ssl.SSLCryptLib(), cryWinCrypt);
}

TEST(TDFeSSL, CertificateSourcesClearEachOther)
{
    TDFeSSL ssl;
    ssl.setArquivoPFX("/tmp/x.pfx");
    // Blanks are removed and letters raised: " 1a 2b3c " is kept as "1A2B3C". Setting it also
    // drops the file path set before.
    ssl.setNumeroSerie(" 1a 2b3c ");
    EXPECT_EQ(ssl.NumeroSerie(), "1A2B3C");
    EXPECT_EQ(ssl.ArquivoPFX(), "");
    ssl.setURLPFX("https://127.0.0.1/cert.pfx");
    // The serial number is checked after both the address and the file were set, so this shows
    // that it is gone, not which of the two setters removed it.
    ssl.setArquivoPFX("/tmp/local.pfx");
    EXPECT_EQ(ssl.NumeroSerie(), "");
    EXPECT_EQ(ssl.URLPFX(), "https://127.0.0.1/cert.pfx"); // file and address may be set together
    // Bytes in memory replace both the file and the address.
    ssl.setDadosPFX("bytes");
    EXPECT_EQ(ssl.URLPFX(), "");
    EXPECT_EQ(ssl.ArquivoPFX(), "");
}

TEST(TDFeSSL, PasswordIsNotHeldInClear)
{
    TDFeSSL ssl;
    ssl.setSenha("segredo-da-empresa");
    EXPECT_EQ(ssl.GetSenha(), "segredo-da-empresa");
    const auto *bytes = reinterpret_cast<const unsigned char *>(&ssl);
    std::string memoria(reinterpret_cast<const char *>(bytes), sizeof(TDFeSSL));
    EXPECT_EQ(memoria.find("segredo-da-empresa"), std::string::npos);
}

// ---- PKCS#12 loading, compared with what the openssl command reads from the same certificate

namespace
{
// What the openssl command reports about a certificate. A field whose pattern is not found keeps
// its empty value, so a test must check that the data was read before comparing with it.
struct DadosOpenSSL
{
    std::string serie, sha1, titular, cnpj;
    std::tm fim{};
};

DadosOpenSSL LerComOpenSSL(const std::string &pem)
{
    std::string s;
    // The oneline name option prints the subject as "CN = NAME:NUMBER", the form the pattern for
    // the holder relies on.
    Executar("openssl x509 -noout -serial -fingerprint -sha1 -enddate -subject -nameopt oneline -in " + Citar(pem), &s);
    DadosOpenSSL d;
    std::smatch m;
    if (std::regex_search(s, m, std::regex("serial=([0-9A-F]+)")))
        d.serie = m[1];
    // openssl prints the fingerprint as pairs parted by colons. They are dropped, "AB:CD" becoming
    // "ABCD", to match the form of ThumbPrint.
    if (std::regex_search(s, m, std::regex("Fingerprint=([0-9A-F:]+)")))
        for (char c : std::string(m[1]))
            if (c != ':')
                d.sha1 += c;
    // The name ends at the first colon, comma or line break, and exactly 14 digits must be there
    // after the colon. A holder with an 11-digit CPF does not match, leaving titular and cnpj
    // empty.
    if (std::regex_search(s, m, std::regex("CN = ([^:,\\n]+):([0-9]{14})")))
    {
        d.titular = m[1];
        d.cnpj = m[2];
    }
    // " GMT" stays outside the group because strptime gets no zone in its format. The result is a
    // broken-down UTC time, to be turned into a moment with timegm and not mktime.
    if (std::regex_search(s, m, std::regex("notAfter=(.*) GMT")))
        strptime(std::string(m[1]).c_str(), "%b %d %H:%M:%S %Y", &d.fim);
    return d;
}
} // namespace

TEST(TDFeOpenSSL, ModernAndLegacyPFXLoadWithTheDataOpenSSLReports)
{
    const auto &c = TCertificadosTeste::Instancia();
    const DadosOpenSSL esperado = LerComOpenSSL(c.CertPEM);
    // If openssl were absent or its output changed, the fields would be empty; stopping here
    // avoids a row of misleading differences below.
    ASSERT_FALSE(esperado.serie.empty());
    ASSERT_EQ(esperado.titular, "EMPRESA TESTE LTDA");
    // Both files hold the same certificate under different encryption, so one set of expected
    // values serves the two. OpenSSL 3 keeps RC2-40 in its legacy provider, which the second case
    // depends on there.
    struct Caso
    {
        const char *nome;
        std::string pfx;
    } casos[] = {{"PFX com AES (padrão do OpenSSL 3)", c.PFXModerno}, {"PFX -legacy (RC2-40/3DES)", c.PFXLegado}};
    for (const auto &caso : casos)
    {
        SCOPED_TRACE(caso.nome);
        auto ssl = FacadeOpenSSL(caso.pfx);
        ssl->CarregarCertificado();
        EXPECT_EQ(ssl->CertNumeroSerie(), esperado.serie);
        EXPECT_EQ(ssl->DadosCertificado().ThumbPrint, esperado.sha1);
        EXPECT_EQ(ssl->CertRazaoSocial(), esperado.titular);
        EXPECT_EQ(ssl->CertCNPJ(), esperado.cnpj);
        EXPECT_EQ(ssl->CertCertificadora(), "AC TESTE");
        EXPECT_EQ(ssl->CertTipo(), tpcDesconhecido);
        // timegm may normalise the structure it is given, and esperado is const and shared by both
        // cases, so a copy is passed.
        std::tm fim = esperado.fim;
        // The certificate's end is in UTC while CertDataVenc gives local time, so the expected
        // moment goes through the same conversion.
        const TDateTime venc = DFeSSLUtil::UnixUTCParaLocal(timegm(&fim));
        // TDateTime counts days, so 1.0 / 86400 allows a difference of one second, enough for the
        // rounding of the fraction.
        EXPECT_NEAR(ssl->CertDataVenc().value(), venc.value(), 1.0 / 86400);
        // Loading from a file keeps the bytes in memory; the next load never reads the file again.
        EXPECT_FALSE(ssl->DadosPFX().empty());
        EXPECT_EQ(ssl->ArquivoPFX(), "");
    }
}

TEST(TDFeOpenSSL, NamedGettersLoadTheCertificateOnFirstRead)
{
    const auto &c = TCertificadosTeste::Instancia();
    const DadosOpenSSL esperado = LerComOpenSSL(c.CertPEM);
    // The order of the reads below matters: each one is checked for whether it loads the
    // certificate, and a load cannot be undone on this facade.
    auto ssl = FacadeOpenSSL(c.PFXModerno);
    EXPECT_FALSE(ssl->GetCertificadoLido());
    EXPECT_EQ(ssl->GetDadosCertificado().NumeroSerie, ""); // reading the description loads nothing
    EXPECT_FALSE(ssl->GetCertificadoLido());
    // The first getter that needs the holder's data loads the certificate by itself, without a
    // call to CarregarCertificado.
    EXPECT_EQ(ssl->GetCertCNPJ(), esperado.cnpj);
    EXPECT_TRUE(ssl->GetCertificadoLido());
    // The same description that was empty above is now filled, as a side effect of reading the
    // CNPJ.
    EXPECT_EQ(ssl->GetDadosCertificado().NumeroSerie, esperado.serie);
    EXPECT_EQ(ssl->GetCertNumeroSerie(), esperado.serie);
    EXPECT_EQ(ssl->GetCertRazaoSocial(), esperado.titular);
    EXPECT_EQ(ssl->GetHTTPResultCode(), 0); // nothing was sent
    EXPECT_EQ(ssl->GetInternalErrorCode(), 0);
}

TEST(TDFeOpenSSL, VersionTextAndTheOlderThan110Test)
{
    struct Caso
    {
        unsigned long numero;
        // From texto comes the word between the first and the second blank: "OpenSSL 1.0.2k-fips
        // 26 Jan 2017" gives "1.0.2k-fips".
        const char *texto, *versao;
        bool antiga;
    } casos[] = {
        {0x1010100FUL, "", "01.01.01.00F", false}, // 1.1.1
        {0x1000210FUL, "", "01.00.02.10F", true},  // 1.0.2
        {0x1010000FUL, "", "01.01.00.00F", false}, // 1.1.0 itself
        {0x30000020UL, "", "03.00.00.020", false}, // 3.0.2
        {0, "OpenSSL 1.0.2k-fips  26 Jan 2017", "1.0.2k-fips", true},
        {0, "OpenSSL 3.0.13 30 Jan 2024", "3.0.13", false},
        {0, "OpenSSL 1.1.0", "1.1.0", false}, // no second blank: to the end
    };
    for (const auto &c : casos)
    {
        SCOPED_TRACE(c.versao);
        const std::string v = TDFeOpenSSL::VersaoDoNumero(c.numero, c.texto);
        EXPECT_EQ(v, c.versao);
        EXPECT_EQ(TDFeOpenSSL::VersaoMenor(v, "1.1.0"), c.antiga);
    }
    // The library this program runs on is never older than 1.1.0, and its version text is the library's.
    TDFeSSL ssl;
    ssl.setSSLCryptLib(cryOpenSSL);
    // A cast to a reference throws std::bad_cast if another class serves cryOpenSSL, so the lines
    // below never work on a wrong object.
    auto &openssl = dynamic_cast<TDFeOpenSSL &>(*ssl.SSLCryptClass());
    EXPECT_FALSE(openssl.OpenSSLOldVersion());
    EXPECT_EQ(openssl.Versao().rfind("OpenSSL ", 0), 0u) << openssl.Versao();
}

TEST(TDFeOpenSSL, WrongPasswordAndNonPFXGiveTheSameMessage)
{
    const auto &c = TCertificadosTeste::Instancia();
    // A wrong password and bytes that are no PKCS#12 end in this one text, so the caller cannot
    // tell them apart by the message.
    const std::string msg = "Erro ao ler informações do Certificado.\r\nProvavelmente a senha está errada";
    auto ssl = FacadeOpenSSL(c.PFXModerno);
    ssl->setSenha("errada");
    EXPECT_EQ(MensagemDeErro([&] { ssl->CarregarCertificado(); }), msg);
    // A failed load must leave the facade unloaded; otherwise later getters would take an empty
    // description as the certificate's.
    EXPECT_FALSE(ssl->CertificadoLido());
    // The bytes replace the file as the source and the right password is put back, so the content
    // is the one thing wrong in this second attempt.
    ssl->setDadosPFX("isto não é um PFX");
    ssl->setSenha(c.Senha);
    EXPECT_EQ(MensagemDeErro([&] { ssl->CarregarCertificado(); }), msg);
    // A path that does not exist has a message of its own, reached without any password having
    // been set.
    TDFeSSL semArquivo;
    semArquivo.setSSLCryptLib(cryOpenSSL);
    semArquivo.setArquivoPFX(c.Pasta + "/nao-existe.pfx");
    EXPECT_EQ(MensagemDeErro([&] { semArquivo.CarregarCertificado(); }),
              "Arquivo: " + c.Pasta + "/nao-existe.pfx não encontrado");
}

TEST(TDFeOpenSSL, HolderDataExtensionGivesTheCPF)
{
    auto ssl = FacadeOpenSSL(TCertificadosTeste::Instancia().PFXSoCPF);
    EXPECT_EQ(ssl->CertRazaoSocial(), "FULANO DE TAL");
    // CertCNPJ returns the holder's number of either kind: this certificate belongs to a person,
    // so it is an 11-digit CPF and not a 14-digit CNPJ.
    EXPECT_EQ(ssl->CertCNPJ(), "52998224725");
}

TEST(TDFeOpenSSL, FolderStoreFindsTheCertificateBySerialNumber)
{
    const auto &c = TCertificadosTeste::Instancia();
    TPastaTemp loja;
    // Two certificates lie in the folder under names that do not show their serial numbers, and
    // with both extensions, .pfx and .p12. The search has to open the files and compare; taking
    // the first one found would not do.
    std::filesystem::copy_file(c.PFXOutroCNPJ, loja / "outro.pfx");
    std::filesystem::copy_file(c.PFXLegado, loja / "empresa.p12");
    TDFeSSL ssl;
    // This choice is served by the OpenSSL class, with the folder standing where Windows has its
    // certificate store.
    ssl.setSSLCryptLib(cryWinCrypt);
    ssl.setPastaCertificados(loja.Caminho());
    ssl.setSenha(c.Senha);
    // Given in lower case; the setter raises it, and with no file, address or bytes set it is what
    // selects the certificate.
    ssl.setNumeroSerie("1a2b3c4d5e6f");
    EXPECT_EQ(ssl.CertCNPJ(), "11222333000181");
    // The folder still holds two loadable certificates, so the error shows that an unmatched
    // number is not answered with some other one.
    ssl.setNumeroSerie("FFFF");
    EXPECT_EQ(MensagemDeErro([&] { ssl.CarregarCertificado(); }),
              "Certificado de número de série FFFF não encontrado na pasta: " + loja.Caminho());
    // The folder and the serial number are still set and "FFFF" still matches nothing, yet the
    // message is the one about cards: the store location is judged before the folder is searched.
    ssl.setStoreLocation(slSmartCard);
    EXPECT_EQ(MensagemDeErro([&] { ssl.CarregarCertificado(); }),
              "Certificados A3 (cartão ou token) não são suportados nesta plataforma");
}

// ---- digests

TEST(TDFeSSL, DigestsAndSignaturesRoundTrip)
{
    auto ssl = FacadeOpenSSL(TCertificadosTeste::Instancia().PFXModerno);
    // FIPS 180-2 appendix A.1
    EXPECT_EQ(ssl->CalcHash(std::string("abc"), dgstSHA1, outHexa), "A9993E364706816ABA3E25717850C26C9CD0D89D");
    EXPECT_EQ(ssl->CalcHash(std::string("abc"), dgstSHA256, outBase64), "ungWv48Bz+pBQUDeXa4iI7ADYaOWF3qctBD/YfIAFa0=");
    // outBinary gives the raw digest bytes, the form in which ValidarHash is handed them below.
    const std::string digest = ssl->CalcHash(std::string("abc"), dgstSHA1, outBinary);
    EXPECT_TRUE(ssl->ValidarHash(std::string("abc"), dgstSHA1, digest));
    // A longer value that merely contains the digest is no match.
    EXPECT_FALSE(ssl->ValidarHash(std::string("abc"), dgstSHA1, "x" + digest + "y"));
    // The last argument asks for a signature with the certificate's private key instead of a plain
    // digest. Nothing has loaded the certificate so far, so the call does it.
    const std::string assinatura = ssl->CalcHash(std::string("abc"), dgstSHA256, outBinary, true);
    // An RSA signature is as long as its modulus: 2048 bits / 8 = 256 bytes.
    EXPECT_EQ(assinatura.size(), 256u); // RSA-2048
    EXPECT_TRUE(ssl->ValidarHash(std::string("abc"), dgstSHA256, assinatura, true));
    // One letter differs from the signed text; the signature of "abc" must not hold for "abd".
    EXPECT_FALSE(ssl->ValidarHash(std::string("abd"), dgstSHA256, assinatura, true));
    // Empty data is an error, although the digest of an empty text is defined. A caller that
    // hashes something which may be empty has to handle this.
    EXPECT_EQ(MensagemDeErro([&] { ssl->CalcHash(std::string(), dgstSHA1); }), "Stream vazio");
    // The cast picks the stream overload; a bare nullptr could also stand for other parameter
    // types.
    EXPECT_EQ(MensagemDeErro([&] { ssl->CalcHash(static_cast<std::istream *>(nullptr), dgstSHA1); }),
              "Stream inválido");
    EXPECT_EQ(MensagemDeErro([&] { ssl->ValidarHash(std::string("abc"), dgstSHA1, ""); }), "Hash vazio");
    // OpenSSL is built without MD2 by default, so looking up the digest by name fails and the
    // error carries that name.
    EXPECT_EQ(MensagemDeErro([&] { ssl->CalcHash(std::string("abc"), dgstMD2); }), "Erro ao carregar Digest: md2");
}

TEST(TDFeSSL, HMACMatchesTheRFCVectors)
{
    // No library is chosen here: CalcHMAC works on the default back ends, where CalcHash refuses.
    TDFeSSL ssl;
    // 131 bytes exceed the 128-byte block of SHA-512, so HMAC has to hash the key first. The
    // shorter keys of the other cases never take that path.
    const std::string chaveLonga(131, '\xaa');
    struct Caso
    {
        const char *nome;
        std::string chave, dados;
        TSSLDgst dgst;
        const char *esperado;
    } casos[] = {
        {"RFC 2202 caso 1, SHA-1", std::string(20, '\x0b'), "Hi There", dgstSHA1,
         "B617318655057264E28BC0B6FB378C8EF146BE00"},
        {"RFC 4231 caso 1, SHA-256", std::string(20, '\x0b'), "Hi There", dgstSHA256,
         "B0344C61D8DB38535CA8AFCEAF0BF12B881DC200C9833DA726E9376C2E32CFF7"},
        {"RFC 4231 caso 1, SHA-512", std::string(20, '\x0b'), "Hi There", dgstSHA512,
         "87AA7CDEA5EF619D4FF0B4241A1D6CB02379F4E2CE4EC2787AD0B30545E17CDEDAA833B7D6B8A702038B274EAEA3F4E4BE9D914EEB6"
         "1F1702E696C203A126854"},
        {"RFC 4231 caso 6, SHA-512, chave maior que o bloco", chaveLonga,
         "Test Using Larger Than Block-Size Key - Hash Key First", dgstSHA512,
         "80B24263C7C1A3EBB71493C1DD7BE8B49B46D1F41B4AEEC1121B013783F8F3526B56D037E05F2598BD0FD2215D6A1E5295E64F73F63F0"
         "AEC8B915A985D786598"},
    };
    for (const auto &c : casos)
    {
        SCOPED_TRACE(c.nome);
        // CalcHMAC returns raw bytes; the expected texts are in upper case because that is how
        // BinToHex writes them.
        EXPECT_EQ(BinToHex(ssl.CalcHMAC(c.dados, c.chave, c.dgst)), c.esperado);
    }
}

TEST(TDFeSSL, CNPJOfTheDocumentIsCheckedAgainstTheCertificate)
{
    // The certificate is that of 11222333000181. The first eight digits name the company, so
    // 11222333000262 passes as a branch and 11444777000161 does not.
    auto ssl = FacadeOpenSSL(TCertificadosTeste::Instancia().PFXModerno);
    struct Caso
    {
        const char *nome;
        // May come with its punctuation, as in the first case. An 11-digit number is a CPF and is
        // not compared at all. "11222333000199" has the certificate's own root but wrong check
        // digits, which shows that the number is validated before the companies are compared.
        const char *cnpj;
        const char *erro; // empty: passes
    } casos[] = {
        {"mesmo CNPJ", "11.222.333/0001-81", ""},
        {"filial da mesma empresa", "11222333000262", ""},
        {"CPF do destinatário: nada a conferir", "52998224725", ""},
        {"outra empresa", "11444777000161", "O CNPJ do Documento é diferente do CNPJ do Certificado Digital"},
        {"CNPJ inválido", "11222333000199", "Erro CNPJ Documento: CNPJ inválido."},
    };
    for (const auto &c : casos)
    {
        SCOPED_TRACE(c.nome);
        std::string m = MensagemDeErro([&] { ssl->ValidarCNPJCertificado(c.cnpj); });
        EXPECT_EQ(m, c.erro);
    }
}

// ---- certificate description and the shared signature routines

TEST(TDadosCertificado, NamesDeriveHolderCNPJAndAuthority)
{
    // The common name is split at the colon: name before it, number after it. The number is kept
    // if it is a valid CNPJ or CPF; 11222333000100 has wrong check digits, so CNPJ stays empty
    // while the name is still taken.
    struct Caso
    {
        const char *nome, *subject, *razao, *cnpj;
    } casos[] = {
        {"CN com CNPJ", "C=BR, O=ICP-Brasil, CN=EMPRESA X LTDA:11222333000181", "EMPRESA X LTDA", "11222333000181"},
        {"CN com CPF", "CN=JOSE DA SILVA:52998224725, OU=PF", "JOSE DA SILVA", "52998224725"},
        {"número inválido é descartado", "CN=EMPRESA Y:11222333000100", "EMPRESA Y", ""},
        {"sem dois-pontos até a vírgula", "CN=EMPRESA Z, O=ICP", "EMPRESA Z", ""},
    };
    for (const auto &c : casos)
    {
        SCOPED_TRACE(c.nome);
        TDadosCertificado d;
        // Setting the subject fills RazaoSocial and CNPJ at once; there is no separate step to ask
        // for them.
        d.setSubjectName(c.subject);
        EXPECT_EQ(d.RazaoSocial, c.razao);
        EXPECT_EQ(d.CNPJ, c.cnpj);
    }
    TDadosCertificado d;
    // The authority is shortened: "AC SERASA RFB v5" gives "AC SERASA". In the second issuer the
    // name ends at the comma, and the new value replaces the one derived before.
    d.setIssuerName("C=BR, O=ICP-Brasil, CN=AC SERASA RFB v5");
    EXPECT_EQ(d.Certificadora, "AC SERASA");
    d.setIssuerName("CN=AC VALID, O=X");
    EXPECT_EQ(d.Certificadora, "AC VALID");
}

TEST(TDFeSSLXmlSignClass, EncontrarURIFollowsTheDocumentElement)
{
    // The Id is not the first attribute of infNFe, and a nested element has an Id of its own, so
    // each look-up must start from the element asked for.
    const std::string nfe = "<NFe><infNFe versao=\"4.00\" Id=\"NFe123\"><x Id=\"outro\"/></infNFe></NFe>";
    // An empty attribute name stands for "Id".
    EXPECT_EQ(TDFeSSLXmlSignClass::EncontrarURI(nfe, "infNFe", ""), "NFe123");
    EXPECT_EQ(TDFeSSLXmlSignClass::EncontrarURI(nfe, "x", "Id"), "outro");
    // No Id is not an error: the empty result becomes an empty reference, which in XML signatures
    // means the whole document.
    EXPECT_EQ(TDFeSSLXmlSignClass::EncontrarURI("<a><b/></a>", "a", ""), "");
    // A value with no opening quote and one that is never closed raise different messages, so
    // broken markup is not mistaken for an element without an Id.
    EXPECT_EQ(MensagemDeErro([] { TDFeSSLXmlSignClass::EncontrarURI("<a Id=x>", "a", ""); }),
              "Não encontrei inicio do URI: aspas inicial");
    EXPECT_EQ(MensagemDeErro([] { TDFeSSLXmlSignClass::EncontrarURI("<a Id=\"x>", "a", ""); }),
              "Não encontrei inicio do URI: aspas final");
}

// The element signed may carry a prefix; an Id of an element after it is none of its own (a signature naming it
// would not cover the element it sits in).
TEST(TDFeSSLXmlSignClass, EncontrarURINamesOnlyAnIdInsideTheElement)
{
    // The Id may sit on a descendant: for "Rps" the result is "r1", found on InfRps. "Pedido"
    // without an Id gives an empty text even though "r3" follows in the next element, and gives
    // "p" when its own content has one. "QuantidadeRps" closes before "y" appears.
    const struct
    {
        const char *xml, *elemento, *id;
    } casos[] = {
        {"<ns4:Rps xmlns:ns4=\"urn:t\"><ns4:InfRps Id=\"r1\"/></ns4:Rps>", "Rps", "r1"},
        {"<L><tc:Rps><tc:InfRps Id=\"r2\"/></tc:Rps></L>", "Rps", "r2"},
        {"<S><Pedido><Inf/></Pedido><Rps><InfRps Id=\"r3\"/></Rps></S>", "Pedido", ""},
        {"<S><Pedido><Inf Id=\"p\"/></Pedido><Rps Id=\"r4\"/></S>", "Pedido", "p"},
        {"<ns3:LoteRps><QuantidadeRps>1</QuantidadeRps></ns3:LoteRps><x Id=\"y\"/>", "QuantidadeRps", ""},
    };
    for (const auto &c : casos)
        EXPECT_EQ(TDFeSSLXmlSignClass::EncontrarURI(c.xml, c.elemento, ""), c.id) << c.xml;
}

TEST(TDFeSSLXmlSignClass, SignatureTemplateFollowsTheDigest)
{
    // The name given becomes a fragment, "NFe1" turning into "#NFe1". The second argument decides
    // whether KeyInfo holds an empty X509Certificate slot or stays empty.
    const std::string s1 = TDFeSSLXmlSignClass::SignatureElement("NFe1", true, "", dgstSHA1);
    EXPECT_EQ(s1.rfind("<Signature xmlns=\"http://www.w3.org/2000/09/xmldsig#\"><SignedInfo>"
                       "<CanonicalizationMethod Algorithm=\"http://www.w3.org/TR/2001/REC-xml-c14n-20010315\" />"
                       "<SignatureMethod Algorithm=\"http://www.w3.org/2000/09/xmldsig#rsa-sha1\" />"
                       "<Reference URI=\"#NFe1\">",
                       0),
              0u);
    EXPECT_NE(s1.find("<KeyInfo><X509Data><X509Certificate></X509Certificate></X509Data></KeyInfo></Signature>"),
              std::string::npos);
    // An empty name gives URI="" without a '#'. The third argument is inserted as it is right
    // after the namespace, so it has to bring its own leading blank.
    const std::string s2 = TDFeSSLXmlSignClass::SignatureElement("", false, " Id=\"S\"", dgstSHA256);
    EXPECT_NE(s2.find("xmldsig#\" Id=\"S\">"), std::string::npos);
    EXPECT_NE(s2.find("<Reference URI=\"\">"), std::string::npos);
    EXPECT_NE(s2.find("http://www.w3.org/2001/04/xmlenc#sha256"), std::string::npos);
    EXPECT_NE(s2.find("<KeyInfo></KeyInfo>"), std::string::npos);
    struct Caso
    {
        TSSLDgst dgst;
        // The digest read back from the template. MD5 comes back as SHA-1 because the template has
        // no MD5 form and uses SHA-1 instead.
        TSSLDgst lido;
    } casos[] = {{dgstSHA1, dgstSHA1}, {dgstMD5, dgstSHA1}, {dgstSHA256, dgstSHA256}, {dgstSHA512, dgstSHA512}};
    for (const auto &c : casos)
        EXPECT_EQ(
            TDFeSSLXmlSignClass::GetSignDigestAlgorithm(TDFeSSLXmlSignClass::SignatureElement("a", true, "", c.dgst)),
            c.lido);
    // A text with no algorithm raises; it does not fall back to SHA-1 as the template does for
    // MD5.
    EXPECT_EQ(MensagemDeErro([] { TDFeSSLXmlSignClass::GetSignDigestAlgorithm("<a/>"); }),
              "Não foi possivel recuperar o \"Digest Algorithm\" do XML");
    // The message quotes the part after the '#', so a known namespace with an unknown algorithm is
    // reported by that algorithm's short name.
    EXPECT_EQ(MensagemDeErro([] {
                  TDFeSSLXmlSignClass::GetSignDigestAlgorithm(
                      "<SignatureMethod Algorithm=\"http://www.w3.org/2000/09/xmldsig#dsa-sha1\" />");
              }),
              "Digest Algorithm, \"dsa-sha1\" não suportado");
}

TEST(TDFeSSLXmlSignClass, AjustarXMLAssinadoKeepsTheLastCertificate)
{
    // Holds everything that is to be removed: a declaration with its line break, a blank inside
    // KeyInfo, and a chain of three certificates.
    const std::string xml = "<?xml version=\"1.0\" encoding=\"ISO-8859-1\"?>\r\n<a><Signature><SignatureValue>SV"
                            "</SignatureValue><KeyInfo> <X509Data><X509Certificate>1</X509Certificate>"
                            "<X509Certificate>2</X509Certificate><X509Certificate>3</X509Certificate></X509Data>"
                            "</KeyInfo></Signature></a>";
    // With no certificate given, the last of the chain, "3", is the one that stays.
    EXPECT_EQ(TDFeSSLXmlSignClass::AjustarXMLAssinado(xml, ""),
              "<a><Signature><SignatureValue>SV</SignatureValue><KeyInfo><X509Data><X509Certificate>3"
              "</X509Certificate></X509Data></KeyInfo></Signature></a>");
    // A certificate given by the caller replaces the whole chain, the last one included.
    EXPECT_EQ(TDFeSSLXmlSignClass::AjustarXMLAssinado(xml, "CERT"),
              "<a><Signature><SignatureValue>SV</SignatureValue><KeyInfo><X509Data><X509Certificate>CERT"
              "</X509Certificate></X509Data></KeyInfo></Signature></a>");
}

TEST(TDFeSSLXmlSignClass, AdicionarSignatureElementPutsTheTemplateLast)
{
    // Declared before base, which holds a pointer to it; destruction runs in reverse, so the
    // facade outlives its user.
    TDFeSSL ssl;
    TDFeSSLXmlSignClass base(&ssl);
    // NFe has no Id of its own, so the reference is taken from infNFe inside it and comes out as
    // "#k".
    const std::string r = base.AdicionarSignatureElement("<NFe><infNFe Id=\"k\"></infNFe></NFe>", true, "NFe", "", "");
    // The signature goes after the content of NFe and before its end tag, which makes it a sibling
    // of the element it refers to.
    EXPECT_EQ(r.rfind("<NFe><infNFe Id=\"k\"></infNFe><Signature", 0), 0u);
    EXPECT_NE(r.find("URI=\"#k\""), std::string::npos);
    // "</Signature></NFe>" is 18 characters long, so this compares the very end of the text.
    EXPECT_EQ(r.substr(r.size() - 18), "</Signature></NFe>");
    // The place to insert is found through the end tag; without one the call raises instead of
    // returning the text unsigned.
    EXPECT_EQ(MensagemDeErro([&] { base.AdicionarSignatureElement("<a Id=\"1\">", true, "a", "", ""); }),
              "Não encontrei final do elemento: </a>");
}
