// ZOVaDFeOpenSSL.cpp
//   OpenSSL 3 certificate and crypto back-end of the SSL facade.
#include "fiscal/common/ZOVaDFeOpenSSL.h"

#include <algorithm>
#include <cstdlib>
#include <ctime>
#include <filesystem>
#include <fstream>
#include <memory>
#include <mutex>
#include <sstream>

#include <openssl/bio.h>
#include <openssl/err.h>
#include <openssl/evp.h>
#include <openssl/pkcs12.h>
#include <openssl/provider.h>
#include <openssl/x509.h>
#include <openssl/x509v3.h>

using namespace DFeSSLUtil;
namespace fs = std::filesystem;

void DFeOpenSSLInicializar()
{
    static std::once_flag once;
    std::call_once(once, [] {
        // Many A1 certificates still come in PFX files encrypted with RC2-40/3DES, which OpenSSL 3 keeps
        // in its legacy provider; loading a provider explicitly disables the implicit default, so load
        // both.
        static OSSL_PROVIDER *padrao = OSSL_PROVIDER_load(nullptr, "default");
        static OSSL_PROVIDER *legado = OSSL_PROVIDER_load(nullptr, "legacy");
        // Loading initialised OpenSSL, which registered its own clean-up at exit; this one runs before it. A
        // provider still loaded then is dropped from the library context without being freed.
        std::atexit([] {
            OSSL_PROVIDER_unload(legado);
            OSSL_PROVIDER_unload(padrao);
        });
    });
}

namespace
{
using BioPtr = std::unique_ptr<BIO, decltype(&BIO_free_all)>;

BioPtr NovoBioMem()
{
    return BioPtr(BIO_new(BIO_s_mem()), &BIO_free_all);
}

std::string LerBio(BIO *bio)
{
    std::string s;
    char buf[1024];
    int n;
    while ((n = BIO_read(bio, buf, sizeof buf)) > 0)
        s.append(buf, static_cast<size_t>(n));
    return s;
}

std::string NomeUmaLinha(X509_NAME *nome)
{
    auto bio = NovoBioMem();
    // Entries in certificate order, ", " between them and " + " inside one; UTF-8 kept as UTF-8.
    X509_NAME_print_ex(bio.get(), nome, 0, XN_FLAG_SEP_CPLUS_SPC | ASN1_STRFLGS_UTF8_CONVERT);
    return LerBio(bio.get());
}
} // namespace

TDFeOpenSSL::TDFeOpenSSL(TDFeSSL *ADFeSSL) : TDFeSSLCryptClass(ADFeSSL)
{
    DFeOpenSSLInicializar();
    Clear();
}

TDFeOpenSSL::~TDFeOpenSSL()
{
    DescarregarCertificado();
}

const char *TDFeOpenSSL::NomeDigest(TSSLDgst d)
{
    static const char *const nomes[] = {"md2", "md4", "md5", "rmd160", "sha", "sha1", "sha256", "sha512"};
    return nomes[d];
}

void TDFeOpenSSL::Clear()
{
    TDFeSSLCryptClass::Clear();
    FVersion.clear();
    FOldVersion = false;
}

std::string TDFeOpenSSL::Versao()
{
    return OpenSSLVersion();
}

std::string TDFeOpenSSL::OpenSSLVersion()
{
    OpenSSLOldVersion();
    return OpenSSL_version(OPENSSL_VERSION);
}

bool TDFeOpenSSL::OpenSSLOldVersion()
{
    if (FVersion.empty())
    {
        FVersion = VersaoDoNumero(OpenSSL_version_num(), OpenSSL_version(OPENSSL_VERSION));
        FOldVersion = VersaoMenor(FVersion, "1.1.0");
    }
    return FOldVersion;
}

std::string TDFeOpenSSL::VersaoDoNumero(unsigned long numero, const std::string &texto)
{
    if (numero > 0)
    {
        char hexa[32];
        std::snprintf(hexa, sizeof hexa, "%09lX", numero);
        const std::string h = hexa;
        return h.substr(0, 2) + "." + h.substr(2, 2) + "." + h.substr(4, 2) + "." + h.substr(6);
    }
    const size_t b1 = texto.find(' ');
    if (b1 == std::string::npos)
        return {};
    const size_t b2 = texto.find(' ', b1 + 1);
    return Trim(texto.substr(b1 + 1, b2 == std::string::npos ? std::string::npos : b2 - b1 - 1));
}

bool TDFeOpenSSL::VersaoMenor(const std::string &versao, const std::string &referencia)
{
    const std::vector<std::string> a = Split(versao, '.'), b = Split(referencia, '.');
    for (size_t i = 0; i < a.size() && i < b.size(); ++i)
    {
        if (StrIsNumber(a[i]) && StrIsNumber(b[i]))
        {
            const long long x = std::stoll(a[i]), y = std::stoll(b[i]);
            if (x != y)
                return x < y;
        }
        else if (a[i] != b[i])
            return a[i] < b[i];
    }
    return a.size() < b.size();
}

bool TDFeOpenSSL::LerPFXInfo(const std::string &pfx, const std::string &senha)
{
    EVP_PKEY_free(FPrivKey);
    FPrivKey = nullptr;
    auto bio = NovoBioMem();
    BIO_write(bio.get(), pfx.data(), static_cast<int>(pfx.size()));
    PKCS12 *p12 = d2i_PKCS12_bio(bio.get(), nullptr);
    if (!p12)
    {
        ERR_clear_error();
        return false;
    }
    X509_free(FCert);
    FCert = nullptr;
    STACK_OF(X509) *ca = nullptr;
    int ok = PKCS12_parse(p12, senha.c_str(), &FPrivKey, &FCert, &ca);
    sk_X509_pop_free(ca, X509_free);
    PKCS12_free(p12);
    ERR_clear_error();
    if (ok > 0 && FCert)
    {
        GetCertInfo();
        return true;
    }
    return false;
}

void TDFeOpenSSL::CarregarCertificadoDeDadosPFX()
{
    if (!LerPFXInfo(FpDFeSSL->DadosPFX(), FpDFeSSL->GetSenha()))
    {
        DescarregarCertificado();
        throw EZOVaDFeException("Erro ao ler informações do Certificado.\r\nProvavelmente a senha está errada");
    }
}

void TDFeOpenSSL::GetCertInfo()
{
    FpDadosCertificado.Clear();
    FpDadosCertificado.SubjectName.clear();
    FpDadosCertificado.IssuerName.clear();

    const ASN1_INTEGER *serial = X509_get0_serialNumber(FCert);
    FpDadosCertificado.NumeroSerie = BinToHex(std::string(reinterpret_cast<const char *>(ASN1_STRING_get0_data(serial)),
                                                          static_cast<size_t>(ASN1_STRING_length(serial))));

    unsigned char md[EVP_MAX_MD_SIZE];
    unsigned int mdLen = 0;
    if (X509_digest(FCert, EVP_sha1(), md, &mdLen))
        FpDadosCertificado.ThumbPrint = BinToHex(std::string(reinterpret_cast<char *>(md), mdLen));

    FpDadosCertificado.setSubjectName(NomeUmaLinha(X509_get_subject_name(FCert)));
    if (FpDadosCertificado.CNPJ.empty())
        FpDadosCertificado.CNPJ = GetTaxIDFromExtensions();

    FpDadosCertificado.DataVenc = GetNotAfter();

    FpDadosCertificado.setIssuerName(NomeUmaLinha(X509_get_issuer_name(FCert)));

    auto bio = NovoBioMem();
    i2d_X509_bio(bio.get(), FCert);
    FpDadosCertificado.DER64base = EncodeBase64(LerBio(bio.get()));
}

TDateTime TDFeOpenSSL::GetNotAfter() const
{
    const ASN1_TIME *notAfter = X509_get0_notAfter(FCert);
    std::tm tm{};
    if (!notAfter || !ASN1_TIME_to_tm(notAfter, &tm))
        return TDateTime();
    return UnixUTCParaLocal(static_cast<long long>(timegm(&tm)));
}

// ICP-Brasil certificates carry the company's CNPJ in the otherName 2.16.76.1.3.3 of the subject alternative
// name, and the holder's personal data (CPF at characters 9-19) in 2.16.76.1.3.1 (DOC-ICP-04).
std::string TDFeOpenSSL::GetTaxIDFromExtensions()
{
    auto buscar = [this](unsigned char ultimo) -> std::string {
        const unsigned char padrao[] = {0x01, 0x03, ultimo, 0xA0};
        for (int i = 0; i < X509_get_ext_count(FCert); ++i)
        {
            ASN1_OCTET_STRING *dados = X509_EXTENSION_get_data(X509_get_ext(FCert, i));
            const unsigned char *p = ASN1_STRING_get0_data(dados);
            const size_t n = static_cast<size_t>(ASN1_STRING_length(dados));
            const unsigned char *fim = p + n;
            const unsigned char *achado = std::search(p, fim, padrao, padrao + 4);
            if (achado == fim)
                continue;
            const unsigned char *q = achado + 4;
            if (q >= fim)
                return {};
            size_t len = *q++;
            if (q + len > fim)
                len = static_cast<size_t>(fim - q);
            std::string valor(reinterpret_cast<const char *>(q), len);
            // The value is wrapped in a string type (octet, UTF-8, printable): skip its tag and length.
            if (valor.size() >= 2 && static_cast<unsigned char>(valor[0]) < 0x20)
            {
                size_t l2 = static_cast<unsigned char>(valor[1]);
                valor = valor.substr(2, l2);
            }
            return Trim(valor);
        }
        return {};
    };
    std::string v = buscar(0x03);
    if (!v.empty())
        return OnlyNumber(v.substr(0, 14));
    v = buscar(0x01);
    if (v.size() >= 19)
        return OnlyNumber(v.substr(8, 11));
    return {};
}

namespace
{
using MdCtxPtr = std::unique_ptr<EVP_MD_CTX, decltype(&EVP_MD_CTX_free)>;

// A digest context fed with the whole stream from position 0, in blocks of 32768 octets.
MdCtxPtr Resumir(std::istream &AStream, TSSLDgst Digest)
{
    const char *nome = TDFeOpenSSL::NomeDigest(Digest);
    const EVP_MD *md = EVP_get_digestbyname(nome);
    MdCtxPtr ctx(EVP_MD_CTX_new(), &EVP_MD_CTX_free);
    if (!md || !EVP_DigestInit_ex(ctx.get(), md, nullptr))
    {
        ERR_clear_error();
        throw EZOVaDFeException(std::string("Erro ao carregar Digest: ") + nome);
    }
    AStream.clear();
    AStream.seekg(0);
    std::vector<char> bloco(32768);
    while (AStream.read(bloco.data(), static_cast<std::streamsize>(bloco.size())) || AStream.gcount() > 0)
        EVP_DigestUpdate(ctx.get(), bloco.data(), static_cast<size_t>(AStream.gcount()));
    return ctx;
}
} // namespace

std::string TDFeOpenSSL::CalcHash(std::istream &AStream, TSSLDgst Digest, bool Assina)
{
    if (Assina && !FPrivKey)
        CarregarCertificado();
    auto ctx = Resumir(AStream, Digest);
    if (Assina)
    {
        std::string sig(static_cast<size_t>(EVP_PKEY_get_size(FPrivKey)), '\0');
        unsigned int len = 0;
        if (!EVP_SignFinal(ctx.get(), reinterpret_cast<unsigned char *>(sig.data()), &len, FPrivKey))
        {
            ERR_clear_error();
            throw EZOVaDFeException("Erro ao assinar o Digest com a chave privada do Certificado");
        }
        sig.resize(len);
        return sig;
    }
    unsigned char out[EVP_MAX_MD_SIZE];
    unsigned int len = 0;
    EVP_DigestFinal_ex(ctx.get(), out, &len);
    return std::string(reinterpret_cast<char *>(out), len);
}

bool TDFeOpenSSL::ValidarHash(std::istream &AStream, TSSLDgst Digest, const std::string &Hash, bool Assinado)
{
    if (Assinado && !FCert)
        CarregarCertificado();
    if (!Assinado)
        return CalcHash(AStream, Digest, false) == Hash; // whole value, never a substring
    auto ctx = Resumir(AStream, Digest);
    std::unique_ptr<EVP_PKEY, decltype(&EVP_PKEY_free)> pub(X509_get_pubkey(FCert), &EVP_PKEY_free);
    int r = EVP_VerifyFinal(ctx.get(), reinterpret_cast<const unsigned char *>(Hash.data()),
                            static_cast<unsigned int>(Hash.size()), pub.get());
    ERR_clear_error();
    return r == 1;
}

void TDFeOpenSSL::DescarregarCertificado()
{
    EVP_PKEY_free(FPrivKey);
    FPrivKey = nullptr;
    X509_free(FCert);
    FCert = nullptr;
    TDFeSSLCryptClass::DescarregarCertificado();
}

bool TDFeOpenSSL::CarregarCertificadoPublico(const std::string &DadosX509Base64)
{
    DescarregarCertificado();
    std::string der = DecodeBase64(DadosX509Base64).value_or("");
    auto bio = NovoBioMem();
    BIO_write(bio.get(), der.data(), static_cast<int>(der.size()));
    FCert = d2i_X509_bio(bio.get(), nullptr);
    ERR_clear_error();
    if (!FCert)
        return false;
    GetCertInfo();
    FpCertificadoLido = true;
    return true;
}

// ---- the folder of PFX files that stands in for the platform's certificate store

namespace
{
std::vector<fs::path> ArquivosPFX(const std::string &pasta)
{
    std::vector<fs::path> r;
    std::error_code ec;
    for (const auto &e : fs::directory_iterator(pasta, ec))
    {
        std::string ext = LowerCase(e.path().extension().string());
        if (e.is_regular_file() && (ext == ".pfx" || ext == ".p12"))
            r.push_back(e.path());
    }
    std::sort(r.begin(), r.end());
    return r;
}

std::string LerArquivo(const fs::path &p)
{
    std::ifstream f(p, std::ios::binary);
    std::ostringstream ss;
    ss << f.rdbuf();
    return ss.str();
}
} // namespace

void TDFeOpenSSL::CarregarCertificadoDeNumeroSerie()
{
    const std::string pasta = FpDFeSSL->PastaCertificados();
    if (FpDFeSSL->StoreLocation() == slSmartCard)
        throw EZOVaDFeException("Certificados A3 (cartão ou token) não são suportados nesta plataforma");
    if (pasta.empty())
        NaoSuportado("CarregarCertificadoDeNumeroSerie");
    const std::string serie = FpDFeSSL->NumeroSerie();
    for (const auto &arq : ArquivosPFX(pasta))
    {
        std::string dados = LerArquivo(arq);
        if (LerPFXInfo(dados, FpDFeSSL->GetSenha()) && FpDadosCertificado.NumeroSerie == serie)
        {
            // Kept in memory, as a file load does, for the HTTPS transport and later loads.
            FpDFeSSL->setDadosPFX(dados);
            return;
        }
    }
    EVP_PKEY_free(FPrivKey);
    FPrivKey = nullptr;
    X509_free(FCert);
    FCert = nullptr;
    FpDadosCertificado.Clear();
    throw EZOVaDFeException("Certificado de número de série " + serie + " não encontrado na pasta: " + pasta);
}

void TDFeOpenSSL::LerCertificadosStore()
{
    const std::string pasta = FpDFeSSL->PastaCertificados();
    if (pasta.empty())
        NaoSuportado("LerCertificadosStore");
    FpListaCertificados.Clear();
    for (const auto &arq : ArquivosPFX(pasta))
        if (LerPFXInfo(LerArquivo(arq), FpDFeSSL->GetSenha()))
            *FpListaCertificados.New() = FpDadosCertificado;
    EVP_PKEY_free(FPrivKey);
    FPrivKey = nullptr;
    X509_free(FCert);
    FCert = nullptr;
    FpDadosCertificado.Clear();
    FpCertificadoLido = false;
}
