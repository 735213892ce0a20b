// ZOVaDFeSSL.cpp
//   The SSL facade, the certificate description and the base behaviour of the three back-end kinds.
#include "fiscal/common/ZOVaDFeSSL.h"

#include <algorithm>
#include <chrono>
#include <cstring>
#include <ctime>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string_view>

#include <openssl/evp.h>
#include <openssl/hmac.h>
#include <openssl/rand.h>

#include "fiscal/common/ZOVaDFeHttpCurl.h"
#include "fiscal/common/ZOVaDFeOpenSSL.h"
#include "fiscal/common/ZOVaDFeXsLibXml2.h"
#include "base/ZOVaValidador.h"

namespace fs = std::filesystem;

// ============================================================================================
// Helpers
// ============================================================================================

const char *SSLTypeToName(TSSLType t)
{
    // The table is indexed by the enum's number, so the names must stay in the enum's order and t
    // must lie between 0 and 7.
    static const char *const nomes[] = {"LT_all",     "LT_SSLv2",   "LT_SSLv3",   "LT_TLSv1",
                                        "LT_TLSv1_1", "LT_TLSv1_2", "LT_TLSv1_3", "LT_SSHv2"};
    return nomes[t];
}

namespace DFeSSLUtil
{
// Only the first 50 characters are looked at, without regard to case. The usual <?xml
// version="1.0" encoding="UTF-8"?> takes 38, and "utf-8" counts only when it comes after
// "encoding".
bool DeclaraUTF8(const std::string &xml)
{
    std::string head = LowerCase(xml.substr(0, 50));
    size_t p = head.find("encoding");
    return p != std::string::npos && head.find("utf-8", p) != std::string::npos;
}

// Expects bare digits: a formatted number has more than 14 characters and fails on its length
// before ValidarCNPJ, whose empty answer means no error, is asked.
bool CNPJValido(const std::string &d)
{
    return d.size() == 14 && ValidarCNPJ(d).empty();
}

bool CPFValido(const std::string &d)
{
    return d.size() == 11 && ValidarCPF(d).empty();
}

// Seconds to add to UTC for local time at the instant t, so daylight saving is taken as it applied
// then. Three hours west of Greenwich gives -10800.
static long LocalOffsetSeconds(std::time_t t)
{
    std::tm lt{};
    localtime_r(&t, &lt);
    return lt.tm_gmtoff;
}

// Serial numbers are compared as text, so "0a 1b 2c" and "0A1B2C" have to end up as the same
// string. Blanks inside the text are dropped too, not just those at its ends.
std::string NormalizarNumeroSerie(const std::string &v)
{
    std::string limpo;
    for (char c : v)
        if (c != ' ')
            limpo += c;
    return Trim(UpperCase(limpo));
}

// The offset is taken for the instant being converted, not for now. With an offset of -10800,
// 1700000000 is converted as 1699989200.
TDateTime UnixUTCParaLocal(long long secondsUtc)
{
    return UnixToDateTime(secondsUtc + LocalOffsetSeconds(static_cast<std::time_t>(secondsUtc)));
}
} // namespace DFeSSLUtil

using namespace DFeSSLUtil;

// ============================================================================================
// TDadosCertificado
// ============================================================================================

void TDadosCertificado::Clear()
{
    Certificadora.clear();
    CNPJ.clear();
    DataVenc = TDateTime();
    IssuerName.clear();
    NumeroSerie.clear();
    RazaoSocial.clear();
    SubjectName.clear();
    Tipo = tpcDesconhecido;
    DER64base.clear();
}

// Derives the holder's name and number from the subject. "CN=EMPRESA LTDA:" followed by 14 digits
// gives RazaoSocial "EMPRESA LTDA" and those digits as CNPJ. An unchanged subject returns early
// and keeps the derived fields.
void TDadosCertificado::setSubjectName(const std::string &value)
{
    if (value == SubjectName)
        return;
    SubjectName = value;
    // Cleared before the search, so a subject without "CN=" does not keep the name and number of
    // the one before it.
    RazaoSocial.clear();
    CNPJ.clear();
    size_t cn = value.find("CN=");
    if (cn == std::string::npos)
        return;
    size_t ini = cn + 3;
    size_t colon = value.find(':', ini);
    // The name ends at the colon in front of the number, else at the next comma, else at the end
    // of the text.
    size_t fim = colon != std::string::npos ? colon : value.find(',', ini);
    RazaoSocial = value.substr(ini, fim == std::string::npos ? std::string::npos : fim - ini);
    if (colon != std::string::npos)
    {
        // The window of 14 characters holds a whole CNPJ. For a CPF it also takes in what follows
        // the 11 digits, such as ", O", which OnlyNumber removes before the length is checked. The
        // CNPJ field can therefore hold a CPF.
        std::string doc = OnlyNumber(value.substr(colon + 1, 14));
        if (CNPJValido(doc) || CPFValido(doc))
            CNPJ = doc;
    }
}

// Takes the authority's name out of the issuer's CN, up to "RFB" or else the next comma: "CN=AC
// EXEMPLO RFB G1, O=X" gives "AC EXEMPLO".
void TDadosCertificado::setIssuerName(const std::string &value)
{
    if (value == IssuerName)
        return;
    IssuerName = value;
    Certificadora.clear();
    size_t cn = value.find("CN=");
    if (cn == std::string::npos)
        return;
    size_t ini = cn + 3;
    size_t fim = value.find("RFB", ini);
    if (fim == std::string::npos)
        fim = value.find(',', ini);
    Certificadora = Trim(value.substr(ini, fim == std::string::npos ? std::string::npos : fim - ini));
}

// The list owns the new item. The pointer stays valid while the list grows, because growth moves
// the unique_ptrs and not the objects, and ends when the item is removed.
TDadosCertificado *TListaCertificados::New()
{
    fItems.push_back(std::make_unique<TDadosCertificado>());
    return fItems.back().get();
}

void TListaCertificados::Add(std::unique_ptr<TDadosCertificado> item)
{
    fItems.push_back(std::move(item));
}

// ============================================================================================
// TDFeSSLCryptClass
// ============================================================================================

TDFeSSLCryptClass::TDFeSSLCryptClass(TDFeSSL *ADFeSSL) : FpDFeSSL(ADFeSSL) {}

TDFeSSLCryptClass::~TDFeSSLCryptClass() = default;

// Does not return. The base methods below with a result type rely on that and have no return
// statement.
void TDFeSSLCryptClass::NaoSuportado(const std::string &operacao) const
{
    throw EZOVaDFeException("\"" + operacao + "\" não suportado em: " + ClassName());
}

void TDFeSSLCryptClass::NaoImplementado(const std::string &operacao) const
{
    throw EZOVaDFeException("\"" + operacao + "\" não implementado em: " + ClassName());
}

std::string TDFeSSLCryptClass::GetCertPFXData()
{
    return FpDFeSSL->DadosPFX();
}

// Reads the whole file into DadosPFX and then follows the path for data in memory, which a
// back-end overrides.
void TDFeSSLCryptClass::CarregarCertificadoDeArquivoPFX()
{
    // A copy is needed: setDadosPFX clears the facade's ArquivoPFX.
    std::string path = FpDFeSSL->ArquivoPFX();
    std::ifstream f(path, std::ios::binary);
    if (path.empty() || !fs::is_regular_file(path) || !f)
        throw EZOVaDFeException("Arquivo: " + path + " não encontrado");
    std::ostringstream ss;
    ss << f.rdbuf();
    // The setter also clears URLPFX and NumeroSerie, so a later reload works from the bytes kept
    // here and does not read the file again.
    FpDFeSSL->setDadosPFX(ss.str());
    CarregarCertificadoDeDadosPFX();
}

// Uses ArquivoPFX as a local copy of what URLPFX delivers: a copy that is good enough is loaded
// and no request is made, otherwise the certificate is downloaded, checked and written over the
// copy.
void TDFeSSLCryptClass::CarregarCertificadoDeURLPFX()
{
    // Both are copied before anything is loaded, because setDadosPFX empties ArquivoPFX and URLPFX
    // in the facade while this method still needs them.
    const std::string arquivo = FpDFeSSL->ArquivoPFX();
    const std::string url = FpDFeSSL->URLPFX();
    std::string cnpjLocal;

    if (!arquivo.empty() && fs::is_regular_file(arquivo))
    {
        CarregarCertificadoDeArquivoPFX();
        LerInfoCertificadoCarregado();
        // Remembered so that a download belonging to another holder can be told apart further
        // down. It stays empty when there is no local copy, and that check is then skipped.
        cnpjLocal = FpDadosCertificado.CNPJ;
        // The whole part of a TDateTime counts days, so the casts drop the time of day and the
        // comparisons below are between calendar days.
        const long hoje = static_cast<long>(Today().value());
        const long venc = static_cast<long>(FpDadosCertificado.DataVenc.value());
        auto escrito = fs::last_write_time(arquivo);
        // The file clock may have another epoch than the system clock. The file's age is measured
        // on its own clock and then applied to the system clock's present time.
        auto escritoSys = std::chrono::time_point_cast<std::chrono::seconds>(
            escrito - fs::file_time_type::clock::now() + std::chrono::system_clock::now());
        const long diaArquivo = static_cast<long>(UnixUTCParaLocal(escritoSys.time_since_epoch().count()).value());
        // The local copy is kept while more than 15 days of validity remain, and at most one download a day.
        bool bastante = (venc - hoje) > 15 || diaArquivo >= hoje;
        if (bastante)
            return;
    }

    bool usaCert = FpDFeSSL->UseCertificateHTTP();
    std::string corpo;
    // The certificate is what is being fetched, so the request must go without one. Both ways out
    // of the request put the caller's setting back.
    FpDFeSSL->setUseCertificateHTTP(false);
    try
    {
        corpo = FpDFeSSL->HTTPGet(url);
    }
    catch (...)
    {
        FpDFeSSL->setUseCertificateHTTP(usaCert);
        throw;
    }
    FpDFeSSL->setUseCertificateHTTP(usaCert);
    int status = FpDFeSSL->HTTPResultCode();
    // HTTPGet does not judge the status itself, so an error page would otherwise be taken for
    // certificate bytes.
    if (status < 200 || status > 202)
        throw EZOVaDFeException("Http erro " + std::to_string(status) + ", baixando Certificado de " + url);
    const std::string invalido = "Certificado obtido de " + url + " é inválido";
    if (corpo.empty())
        throw EZOVaDFeException(invalido);
    FpDFeSSL->setDadosPFX(corpo);
    // Needed because setDadosPFX unloads only a certificate already marked as read. During
    // CarregarCertificado the mark is still false, and the local copy loaded above would stay in
    // place.
    DescarregarCertificado();
    try
    {
        CarregarCertificadoDeDadosPFX();
        LerInfoCertificadoCarregado();
    }
    catch (const std::exception &)
    {
        throw EZOVaDFeException(invalido);
    }
    // Comes before the file is written, so a download for another holder does not replace the
    // local copy.
    if (!cnpjLocal.empty() && FpDadosCertificado.CNPJ != cnpjLocal)
        throw EZOVaDFeException("CNPJ do Certificado obtido de " + url + " é diferente do CNPJ atual");
    if (!arquivo.empty())
    {
        // Written beside and renamed, so a failed write never leaves a truncated certificate.
        fs::path p(arquivo);
        if (p.has_parent_path())
            fs::create_directories(p.parent_path());
        std::string tmp = arquivo + ".tmp";
        {
            // The inner block closes the stream before the rename, so all the bytes have left the
            // stream's buffer when the file takes its final name.
            std::ofstream o(tmp, std::ios::binary | std::ios::trunc);
            o.write(corpo.data(), static_cast<std::streamsize>(corpo.size()));
            if (!o)
                throw EZOVaDFeException("Erro ao gravar o certificado em: " + arquivo);
        }
        fs::rename(tmp, arquivo);
    }
}

void TDFeSSLCryptClass::CarregarCertificadoDeDadosPFX()
{
    NaoImplementado("CarregarCertificadoDeDadosPFX");
}

void TDFeSSLCryptClass::CarregarCertificadoDeNumeroSerie()
{
    NaoSuportado("CarregarCertificadoDeNumeroSerie");
}

void TDFeSSLCryptClass::Clear()
{
    FpDadosCertificado.Clear();
    FpListaCertificados.Clear();
}

std::string TDFeSSLCryptClass::CalcHash(std::istream &, TSSLDgst, bool)
{
    NaoSuportado("CalcHash");
}

bool TDFeSSLCryptClass::ValidarHash(std::istream &, TSSLDgst, const std::string &, bool)
{
    NaoSuportado("ValidarHash");
}

// Clear is virtual, so a back-end's own handles are released by its override. The mark is reset
// with them, which makes the next CarregarCertificadoSeNecessario load again.
void TDFeSSLCryptClass::DescarregarCertificado()
{
    Clear();
    FpCertificadoLido = false;
}

std::string TDFeSSLCryptClass::SelecionarCertificado()
{
    NaoSuportado("SelecionarCertificado");
}

void TDFeSSLCryptClass::LerCertificadosStore()
{
    NaoSuportado("LerCertificadosStore");
}

bool TDFeSSLCryptClass::CarregarCertificadoPublico(const std::string &)
{
    NaoSuportado("CarregarCertificadoPublico");
}

// The sources are tried in a fixed order: URL, bytes in memory, file, serial number. URL comes
// before file because both may be set together, the file then being the URL's local copy.
void TDFeSSLCryptClass::CarregarCertificado()
{
    DescarregarCertificado();
    Clear();
    if (!FpDFeSSL->URLPFX().empty())
        CarregarCertificadoDeURLPFX();
    else if (!FpDFeSSL->DadosPFX().empty())
        CarregarCertificadoDeDadosPFX();
    else if (!FpDFeSSL->ArquivoPFX().empty())
        CarregarCertificadoDeArquivoPFX();
    else if (!FpDFeSSL->NumeroSerie().empty())
        CarregarCertificadoDeNumeroSerie();
    else
        throw EZOVaDFeException("DadosPFX, ArquivoPFX, URLPFX ou NumeroSerie não especificados !");
    LerInfoCertificadoCarregado();
    // Set only after the load and the reading of its data have both succeeded. When either throws,
    // the mark stays false and the next use tries again.
    FpCertificadoLido = true;
}

void TDFeSSLCryptClass::CarregarCertificadoSeNecessario()
{
    if (!FpCertificadoLido)
        CarregarCertificado();
}

// Goes by the data and not by the mark: once a serial number is present the getters below answer
// from FpDadosCertificado without loading anything. A getter called before that may load the
// certificate and so raise a load error.
void TDFeSSLCryptClass::CarregarCertificadoSeVazio()
{
    if (FpDadosCertificado.NumeroSerie.empty())
        CarregarCertificadoSeNecessario();
}

std::string TDFeSSLCryptClass::GetCertRazaoSocial()
{
    CarregarCertificadoSeVazio();
    return FpDadosCertificado.RazaoSocial;
}
TDateTime TDFeSSLCryptClass::GetCertDataVenc()
{
    CarregarCertificadoSeVazio();
    return FpDadosCertificado.DataVenc;
}
std::string TDFeSSLCryptClass::GetCertNumeroSerie()
{
    CarregarCertificadoSeVazio();
    return FpDadosCertificado.NumeroSerie;
}
std::string TDFeSSLCryptClass::GetCertSubjectName()
{
    CarregarCertificadoSeVazio();
    return FpDadosCertificado.SubjectName;
}
TSSLTipoCertificado TDFeSSLCryptClass::GetCertTipo()
{
    CarregarCertificadoSeVazio();
    return FpDadosCertificado.Tipo;
}
std::string TDFeSSLCryptClass::GetCertIssuerName()
{
    CarregarCertificadoSeVazio();
    return FpDadosCertificado.IssuerName;
}
std::string TDFeSSLCryptClass::GetCertCertificadora()
{
    CarregarCertificadoSeVazio();
    return FpDadosCertificado.Certificadora;
}
std::string TDFeSSLCryptClass::GetCertCNPJ()
{
    CarregarCertificadoSeVazio();
    return FpDadosCertificado.CNPJ;
}

// ============================================================================================
// TDFeSSLHttpClass
// ============================================================================================

std::unique_ptr<TDFeSSLHttpClass> TDFeSSLHttpClass::NovaInstancia(TDFeSSL *ADFeSSL) const
{
    return std::make_unique<TDFeSSLHttpClass>(ADFeSSL);
}

// Resets only what belongs to the answer. The request's body, headers, URL and method are already
// set at this point and must survive, unlike in Clear.
void TDFeSSLHttpClass::ConfigConnection()
{
    FDataResp.clear();
    FpHTTPResultCode = 0;
    FpInternalErrorCode = 0;
}

void TDFeSSLHttpClass::Clear()
{
    FDataResp.clear();
    FDataReq.clear();
    FHeaderReq.clear();
    FHeaderResp.clear();
    FpHTTPResultCode = 0;
    FpInternalErrorCode = 0;
    FURL.clear();
    FMethod.clear();
    FSoapAction.clear();
    FMimeType.clear();
}

// The body is not a parameter: it has to be in FDataReq before the call. Method and URL are stored
// first because Execute takes no arguments.
void TDFeSSLHttpClass::HTTPMethod(const std::string &AMethod, const std::string &AURL)
{
    FMethod = AMethod;
    FURL = AURL;
    Execute();
}

std::string TDFeSSLHttpClass::Enviar(const std::string &ConteudoXML, const std::string &AURL,
                                     const std::string &ASoapAction, const std::string &AMimeType)
{
    // Bodies travel as the bytes they are: the template hands over UTF-8, the signed text its own octets.
    FDataReq = ConteudoXML;
    // An empty body turns the send into a GET.
    const std::string metodo = ConteudoXML.empty() ? "GET" : "POST";
    FHeaderReq.clear();
    FSoapAction = ASoapAction;
    FMimeType = AMimeType;
    try
    {
        HTTPMethod(metodo, AURL);
        if (FpHTTPResultCode < 200 || FpHTTPResultCode > 202)
            throw EZOVaDFeException("HTTP " + std::to_string(FpHTTPResultCode));
    }
    catch (const std::exception &)
    {
        // The codes are read from the members, not from the caught exception, so the message shows
        // the state in which Execute left them.
        throw EZOVaDFeException("Erro Interno: " + std::to_string(FpInternalErrorCode) + "\r\nErro HTTP: " +
                                std::to_string(FpHTTPResultCode) + "\r\nURL: " + AURL + "\r\n" + GetLastErrorDesc());
    }
    return FDataResp;
}

// ============================================================================================
// TDFeSSLXmlSignClass: base refusals and the routines every signer shares
// ============================================================================================

std::string TDFeSSLXmlSignClass::Assinar(const std::string &, const std::string &, const std::string &,
                                         const std::string &, const std::string &, const std::string &,
                                         const std::string &)
{
    throw EZOVaDFeException(std::string(ClassName()) + ".Assinar, não implementado");
}

bool TDFeSSLXmlSignClass::Validar(const std::string &, const std::string &, std::string &MsgErro)
{
    MsgErro.clear();
    throw EZOVaDFeException(std::string("\"Validar\" não suportado em: ") + ClassName());
}

bool TDFeSSLXmlSignClass::VerificarAssinatura(const std::string &, std::string &, const std::string &,
                                              const std::string &, const std::string &, const std::string &,
                                              const std::string &)
{
    throw EZOVaDFeException(std::string("\"ValidarAssinatura\" não suportado em: ") + ClassName());
}

namespace
{
constexpr const char *kDSig = "http://www.w3.org/2000/09/xmldsig#";
constexpr const char *kC14N = "http://www.w3.org/TR/2001/REC-xml-c14n-20010315";
constexpr const char *kDSigMore = "http://www.w3.org/2001/04/xmldsig-more#";
constexpr const char *kXmlEnc = "http://www.w3.org/2001/04/xmlenc#";
} // namespace

// Builds an unsigned template: DigestValue, SignatureValue and X509Certificate are left empty for
// the signer to fill. Digest selects both the signature and the digest algorithm, so the two
// cannot differ.
std::string TDFeSSLXmlSignClass::SignatureElement(const std::string &URI, bool AddX509Data,
                                                  const std::string &IdSignature, TSSLDgst Digest)
{
    std::string metodo, digest;
    switch (Digest)
    {
    case dgstSHA256:
        metodo = std::string(kDSigMore) + "rsa-sha256";
        digest = std::string(kXmlEnc) + "sha256";
        break;
    case dgstSHA512:
        metodo = std::string(kDSigMore) + "rsa-sha512";
        digest = std::string(kXmlEnc) + "sha512";
        break;
    // SHA-1 is also the fallback for each digest that has no case above.
    default: metodo = std::string(kDSig) + "rsa-sha1"; digest = std::string(kDSig) + "sha1";
    }
    std::string s;
    // IdSignature is inserted as it stands, straight after the namespace, so it must bring its own
    // leading blank, as in ' Id="x"'.
    s += "<Signature xmlns=\"" + std::string(kDSig) + "\"" + IdSignature + ">";
    s += "<SignedInfo>";
    s += "<CanonicalizationMethod Algorithm=\"" + std::string(kC14N) + "\" />";
    s += "<SignatureMethod Algorithm=\"" + metodo + "\" />";
    // In XML Signature an empty URI refers to the whole document; "MDFe35" becomes "#MDFe35", the
    // element with that Id.
    s += "<Reference URI=\"" + (URI.empty() ? std::string() : "#" + URI) + "\">";
    s += "<Transforms>";
    // The signature sits inside the content it covers. This transform leaves it out of the digest,
    // which would otherwise depend on itself.
    s += "<Transform Algorithm=\"" + std::string(kDSig) + "enveloped-signature\" />";
    s += "<Transform Algorithm=\"" + std::string(kC14N) + "\" />";
    s += "</Transforms>";
    s += "<DigestMethod Algorithm=\"" + digest + "\" />";
    s += "<DigestValue></DigestValue>";
    s += "</Reference></SignedInfo><SignatureValue></SignatureValue>";
    s += "<KeyInfo>";
    if (AddX509Data)
        s += "<X509Data><X509Certificate></X509Certificate></X509Data>";
    s += "</KeyInfo></Signature>";
    return s;
}

// Finds the Id to be signed by searching the text. In <MDFe><infMDFe Id="MDFe35"> with docElement
// "MDFe" it starts at <MDFe, finds Id= in the child and returns "MDFe35". No element or no
// attribute gives "", which SignatureElement writes as an empty URI.
std::string TDFeSSLXmlSignClass::EncontrarURI(const std::string &ConteudoXML, const std::string &docElement,
                                              const std::string &IdAttr)
{
    const std::string attr = (IdAttr.empty() ? std::string("Id") : IdAttr) + "=";
    size_t inicio = 0, fim = std::string::npos;
    if (!docElement.empty())
    {
        inicio = ConteudoXML.find("<" + docElement);
        // The element written with a prefix: "<prefix:" in front of its name.
        for (size_t q = ConteudoXML.find(":" + docElement); inicio == std::string::npos && q != std::string::npos;
             q = ConteudoXML.find(":" + docElement, q + 1))
        {
            const size_t abre = ConteudoXML.find_last_of("< \t\r\n\"=>", q);
            const char seguinte =
                q + docElement.size() + 1 < ConteudoXML.size() ? ConteudoXML[q + docElement.size() + 1] : '>';
            // Accepts a hit only if nothing but a prefix stands between "<" and the colon and the
            // name ends right there. In xmlns:MDFe="..." the nearest delimiter to the left is a
            // blank, so it is passed over.
            if (abre != std::string::npos && ConteudoXML[abre] == '<' && abre + 1 < q &&
                std::string_view(" \t\r\n/>").find(seguinte) != std::string_view::npos)
                inicio = abre;
        }
        if (inicio == std::string::npos)
            return {};
        // The Id named is the element's own or one inside it, never one of an element after it.
        const size_t nome = ConteudoXML.find_first_of(" \t\r\n/>", inicio + 1);
        // The end tag is built from the name as written, prefix included, so <n:MDFe> is closed by
        // </n:MDFe>.
        if (nome != std::string::npos)
            fim = ConteudoXML.find("</" + ConteudoXML.substr(inicio + 1, nome - inicio - 1) + ">", nome);
    }
    size_t p = ConteudoXML.find(attr, inicio);
    if (p == std::string::npos || (fim != std::string::npos && p > fim))
        return {};
    // The search starts at the equals sign, the last character of attr, and takes what lies
    // between the next two double quotes.
    size_t q1 = ConteudoXML.find('"', p + attr.size() - 1);
    if (q1 == std::string::npos)
        throw EZOVaDFeException("Não encontrei inicio do URI: aspas inicial");
    size_t q2 = ConteudoXML.find('"', q1 + 1);
    if (q2 == std::string::npos)
        throw EZOVaDFeException("Não encontrei inicio do URI: aspas final");
    return ConteudoXML.substr(q1 + 1, q2 - q1 - 1);
}

std::string TDFeSSLXmlSignClass::AdicionarSignatureElement(const std::string &ConteudoXML, bool AddX509Data,
                                                           const std::string &docElement,
                                                           const std::string &IdSignature, const std::string &IdAttr)
{
    std::string uri = EncontrarURI(ConteudoXML, docElement, IdAttr);
    const std::string fecha = "</" + docElement + ">";
    // The last end tag is used, so the signature becomes the last child of the outermost
    // docElement and an inner element of the same name is left alone.
    size_t p = ConteudoXML.rfind(fecha);
    if (p == std::string::npos)
        throw EZOVaDFeException("Não encontrei final do elemento: " + fecha);
    return ConteudoXML.substr(0, p) + SignatureElement(uri, AddX509Data, IdSignature, FpDFeSSL->SSLDgst()) +
           ConteudoXML.substr(p);
}

// Tidies a signer's output: only a UTF-8 declaration is kept, line breaks go, and the last
// signature ends up with a single certificate. With X509Certificado given, that one is written in;
// otherwise the last one already present stays.
std::string TDFeSSLXmlSignClass::AjustarXMLAssinado(const std::string &ConteudoXML, const std::string &X509Certificado)
{
    std::string xml = ConteudoXML;
    if (xml.rfind("<?", 0) == 0 && !DeclaraUTF8(xml))
        xml = RemoverDeclaracaoXML(xml);
    xml.erase(std::remove_if(xml.begin(), xml.end(), [](char c) { return c == '\r' || c == '\n'; }), xml.end());

    // The last signature is the one worked on. Searches for opening tags start here, so the
    // certificates of earlier signatures are not touched.
    size_t ancora = xml.rfind("<SignatureValue>");
    if (ancora != std::string::npos)
    {
        auto substituirEntre = [&](const std::string &abre, const std::string &fecha, const std::string &novo) {
            // Everything from the first opening tag after the anchor to the last closing tag is
            // replaced, so several certificates collapse into one. False means that the pair was
            // not found and nothing changed.
            size_t a = xml.find(abre, ancora);
            size_t f = xml.rfind(fecha);
            if (a == std::string::npos || f == std::string::npos || f < a)
                return false;
            xml = xml.substr(0, a + abre.size()) + novo + xml.substr(f);
            return true;
        };
        if (!X509Certificado.empty())
        {
            if (!substituirEntre("<X509Data>", "</X509Data>",
                                 "<X509Certificate>" + X509Certificado + "</X509Certificate>"))
                substituirEntre("<KeyInfo>", "</KeyInfo>",
                                "<X509Data><X509Certificate>" + X509Certificado + "</X509Certificate></X509Data>");
        }
        else
        {
            size_t primeiro = xml.find("<X509Certificate>", ancora);
            size_t ultimo = xml.rfind("<X509Certificate>");
            // Cuts from the first opening tag up to the last one. Of certificates A, B and C only
            // C remains, with its own tags whole; with a single one both positions are equal and
            // nothing is cut.
            if (primeiro != std::string::npos && ultimo > primeiro)
                xml.erase(primeiro, ultimo - primeiro);
        }
    }
    ancora = xml.rfind("<SignatureValue>");
    if (ancora != std::string::npos)
    {
        size_t fim = xml.find("</KeyInfo>", ancora);
        if (fim != std::string::npos)
        {
            std::string meio = xml.substr(ancora, fim - ancora);
            // Removes blanks left in the base64 text. With the transforms SignatureElement writes,
            // neither SignatureValue nor KeyInfo is part of what was digested or signed, so this
            // does not alter the signed content.
            meio.erase(std::remove(meio.begin(), meio.end(), ' '), meio.end());
            xml = xml.substr(0, ancora) + meio + xml.substr(fim);
        }
    }
    return xml;
}

// Reads the algorithm back from a signed text. An Algorithm ending in "xmldsig-more#rsa-sha256"
// leaves "rsa-sha256" once the namespace is cut off, which gives dgstSHA256. A missing or unknown
// name raises an exception and no default is assumed.
TSSLDgst TDFeSSLXmlSignClass::GetSignDigestAlgorithm(const std::string &ConteudoXML)
{
    std::string valor;
    size_t p = ConteudoXML.find("SignatureMethod Algorithm=");
    if (p != std::string::npos)
    {
        // The inner find gives the opening quote and the outer one the closing quote, so attr ends
        // just before the latter.
        size_t fimAttr = ConteudoXML.find('"', ConteudoXML.find('"', p) + 1);
        std::string attr = ConteudoXML.substr(p, fimAttr == std::string::npos ? std::string::npos : fimAttr - p);
        // Two prefixes are needed because the SHA-1 name lives in the original signature namespace
        // and the SHA-2 names in the later one.
        for (const char *prefixo : {kDSig, kDSigMore})
        {
            size_t q = attr.find(prefixo);
            if (q != std::string::npos)
            {
                valor = attr.substr(q + std::strlen(prefixo));
                if (!valor.empty())
                    break;
            }
        }
    }
    valor = LowerCase(valor);
    if (valor.empty())
        throw EZOVaDFeException("Não foi possivel recuperar o \"Digest Algorithm\" do XML");
    if (valor == "rsa-sha1")
        return dgstSHA1;
    if (valor == "rsa-sha256")
        return dgstSHA256;
    if (valor == "rsa-sha512")
        return dgstSHA512;
    throw EZOVaDFeException("Digest Algorithm, \"" + valor + "\" não suportado");
}

// ============================================================================================
// TDFeSSL
// ============================================================================================

namespace
{
// Per-process key that keeps the certificate password out of memory in clear text.
const std::string &ChaveSenha()
{
    // A function-local static is built once, on first use, even with several threads. The key must
    // stay the same while the process runs, or passwords stored earlier could not be read back.
    static const std::string chave = [] {
        std::string k(32, '\0');
        RAND_bytes(reinterpret_cast<unsigned char *>(k.data()), static_cast<int>(k.size()));
        return k;
    }();
    return chave;
}

// XOR with the repeated key undoes itself, so this one routine serves setSenha and GetSenha alike.
// Byte 32 of a long text uses key byte 0 again, and the length is unchanged.
std::string Embaralhar(const std::string &s)
{
    std::string r = s;
    const std::string &k = ChaveSenha();
    for (size_t i = 0; i < r.size(); ++i)
        r[i] = static_cast<char>(r[i] ^ k[i % k.size()]);
    return r;
}
} // namespace

// The facade starts with the three base classes, whose operations mostly refuse with an exception,
// so the pointers are set before a library is chosen.
TDFeSSL::TDFeSSL()
    : FSSLCryptClass(std::make_unique<TDFeSSLCryptClass>(this)),
      FSSLHttpClass(std::make_unique<TDFeSSLHttpClass>(this)),
      FSSLXmlSignClass(std::make_unique<TDFeSSLXmlSignClass>(this))
{}

TDFeSSL::~TDFeSSL()
{
    // Must come first: an abandoned thread still uses the facade's mutex and its transport a
    // pointer to the facade, and both end with this object. Destroying a std::thread that is still
    // joinable would also terminate the process.
    for (auto &t : FThreadsAbandonadas)
        if (t.joinable())
            t.join();
    if (FSSLCryptClass)
        FSSLCryptClass->DescarregarCertificado();
}

// Changing the library discards the back-end together with any certificate it had loaded. The
// sources and the password belong to the facade, so the new back-end can load the certificate
// again when needed.
void TDFeSSL::setSSLCryptLib(TSSLCryptLib v)
{
    if (v == FSSLCryptLib)
        return;
    FSSLCryptClass.reset();
    switch (v)
    {
    // These three choices share the OpenSSL back-end; the others get the base class, which
    // refuses.
    case cryOpenSSL:
    case cryCapicom:
    case cryWinCrypt: FSSLCryptClass = std::make_unique<TDFeOpenSSL>(this); break;
    default: FSSLCryptClass = std::make_unique<TDFeSSLCryptClass>(this);
    }
    FSSLCryptLib = v;
}

void TDFeSSL::setSSLHttpLib(TSSLHttpLib v)
{
    if (v == FSSLHttpLib)
        return;
    FSSLHttpLib = v;
    FSSLHttpClass.reset();
    // Only httpNone leaves the facade without a real transport; each other value gives the same
    // class.
    if (v == httpNone)
        FSSLHttpClass = std::make_unique<TDFeSSLHttpClass>(this);
    else
        FSSLHttpClass = std::make_unique<TDFeHttpOpenSSL>(this);
}

void TDFeSSL::setSSLXmlSignLib(TSSLXmlSignLib v)
{
    if (v == FSSLXmlSignLib)
        return;
    // Refused before the reset below, so the signer in use and FSSLXmlSignLib stay as they were.
    if (v == xsXmlSec)
        throw EZOVaDFeException("Suporte a \"xsXmlSec\" foi desativado por compilação {$DEFINE DFE_SEM_OPENSSL} ou "
                                "{$DEFINE DFE_SEM_XMLSEC}");
    FSSLXmlSignClass.reset();
    if (v == xsNone)
        FSSLXmlSignClass = std::make_unique<TDFeSSLXmlSignClass>(this);
    else
        FSSLXmlSignClass = std::make_unique<TDFeSSLXmlSignLibXml2>(this);
    FSSLXmlSignLib = v;
}

void TDFeSSL::LiberarCertificadoSeCarregado()
{
    // An unread certificate is left alone. That is what lets a load in progress call setDadosPFX
    // without being undone by it.
    if (FSSLCryptClass && FSSLCryptClass->CertificadoLido())
        FSSLCryptClass->DescarregarCertificado();
}

// A non-empty source clears its competitors and unloads a loaded certificate.
void TDFeSSL::TrocarFonte(std::string &campo, const std::string &v, std::initializer_list<std::string *> concorrentes)
{
    // Setting the same value again keeps the loaded certificate.
    if (v == campo)
        return;
    campo = v;
    // Emptying a source neither touches the others nor unloads: a certificate already read stays
    // in use.
    if (campo.empty())
        return;
    for (std::string *c : concorrentes)
        c->clear();
    LiberarCertificadoSeCarregado();
}

void TDFeSSL::setArquivoPFX(const std::string &v)
{
    // URLPFX is not among the competitors here, nor ArquivoPFX in setURLPFX, because the two work
    // together as address and local copy in CarregarCertificadoDeURLPFX.
    TrocarFonte(FArquivoPFX, v, {&FNumeroSerie, &FDadosPFX});
}
void TDFeSSL::setURLPFX(const std::string &v)
{
    TrocarFonte(FURLPFX, v, {&FNumeroSerie, &FDadosPFX});
}
void TDFeSSL::setDadosPFX(const std::string &v)
{
    TrocarFonte(FDadosPFX, v, {&FArquivoPFX, &FURLPFX, &FNumeroSerie});
}

void TDFeSSL::setNumeroSerie(const std::string &v)
{
    // This first test compares the raw text. A different spelling of the same number passes it,
    // and TrocarFonte stops it after normalising: "0a 1b" against a stored "0A1B" changes nothing.
    if (v == FNumeroSerie)
        return;
    TrocarFonte(FNumeroSerie, NormalizarNumeroSerie(v), {&FArquivoPFX, &FDadosPFX, &FURLPFX});
}

std::string TDFeSSL::GetSenha() const
{
    return Embaralhar(FSenhaCifrada);
}

void TDFeSSL::setSenha(const std::string &v)
{
    if (v == GetSenha())
        return;
    FSenhaCifrada = Embaralhar(v);
    // The loaded certificate was opened with the old password, so the next use has to open the
    // source again with the new one.
    LiberarCertificadoSeCarregado();
}

std::string TDFeSSL::Assinar(const std::string &ConteudoXML, const std::string &docElement,
                             const std::string &infElement, const std::string &SignatureNode,
                             const std::string &SelectionNamespaces, const std::string &IdSignature,
                             const std::string &IdAttr)
{
    std::string declaracao;
    // The declaration is saved before signing because a signer may drop or rewrite it. Only a
    // UTF-8 one is put back afterwards.
    if (DeclaraUTF8(ConteudoXML))
    {
        size_t b = ConteudoXML.find("<?");
        size_t e = b == std::string::npos ? b : ConteudoXML.find("?>", b);
        if (e != std::string::npos)
            declaracao = ConteudoXML.substr(b, e + 2 - b);
    }
    if (AntesDeAssinar)
    {
        // The hook works on a copy. If it changes the copy, its text is returned as the result and
        // the built-in signer does not run; if it leaves it alone, signing goes on as usual.
        std::string copia = ConteudoXML;
        AntesDeAssinar(copia, docElement, infElement, SignatureNode, SelectionNamespaces, IdSignature);
        if (copia != ConteudoXML)
            return copia;
    }
    std::string assinado = FSSLXmlSignClass->Assinar(ConteudoXML, docElement, infElement, SignatureNode,
                                                     SelectionNamespaces, IdSignature, IdAttr);
    if (!declaracao.empty())
    {
        // A declaration written by the signer is replaced when it differs from the saved one, so
        // the result does not carry two.
        if (assinado.rfind("<?", 0) == 0)
        {
            size_t e = assinado.find("?>");
            if (e != std::string::npos && assinado.substr(0, e + 2) != declaracao)
                assinado = declaracao + assinado.substr(e + 2);
        }
        else
            assinado = declaracao + assinado;
    }
    return assinado;
}

std::string TDFeSSL::Enviar(std::string &ConteudoXML, const std::string &AURL, const std::string &ASoapAction,
                            const std::string &AMimeType)
{
    // Loaded here, on the caller's thread and before the lock, so a certificate error reaches the
    // caller directly and does not count against the time-out.
    if (FUseCertificateHTTP)
        CarregarCertificadoSeNecessario();
    const std::string mime = AMimeType.empty() ? "application/soap+xml; charset=utf-8" : AMimeType;
    if (FTimeOutPorThread)
        return EnviarPorThread(ConteudoXML, AURL, ASoapAction, mime);
    // Direct sends share a single transport and its request and answer fields, so they run one at
    // a time. The send thread takes the same mutex.
    std::lock_guard<std::mutex> trava(FHttpSend);
    return FSSLHttpClass->Enviar(ConteudoXML, AURL, ASoapAction, mime);
}

namespace
{
// What the send thread and its caller share: the thread's own transport, the request, the answer, the error text,
// done.
struct TDFeSendThread
{
    std::unique_ptr<TDFeSSLHttpClass> transporte;
    std::string FConteudoXML, FURL, FSoapAction, FMimeType;
    std::string FResponse;
    std::string FExceptMessage;
    // Atomic because it is the hand-over point: it is set after the answer and error text are
    // written, and the caller reads those only once it is true.
    std::atomic<bool> FHttpDone{false};
};
} // namespace

// The send thread: its own transport, the facade's lock, the caller polling every 50 ms.
// The deadline counts milliseconds (a whole-second truncation would fail every send under 1 s at once), and a
// thread given up at its time-out is aborted and joined when the facade goes away, never left running after it.
std::string TDFeSSL::EnviarPorThread(const std::string &ConteudoXML, const std::string &AURL,
                                     const std::string &ASoapAction, const std::string &AMimeType)
{
    if (ConteudoXML.empty() || AURL.empty())
        throw EZOVaDFeException("TDFeSendThread, parâmetros inválidos");
    // Shared ownership keeps the request and the transport alive for an abandoned thread after
    // this method has returned.
    auto estado = std::make_shared<TDFeSendThread>();
    estado->transporte = FSSLHttpClass->NovaInstancia(this);
    estado->FConteudoXML = ConteudoXML;
    estado->FURL = AURL;
    estado->FSoapAction = ASoapAction;
    estado->FMimeType = AMimeType;
    std::thread t([estado, this] {
        try
        {
            // Waiting for an earlier send to release the lock uses up this send's time as well,
            // since the deadline runs from the start of the thread.
            std::lock_guard<std::mutex> trava(FHttpSend);
            estado->FResponse =
                estado->transporte->Enviar(estado->FConteudoXML, estado->FURL, estado->FSoapAction, estado->FMimeType);
        }
        catch (const std::exception &e)
        {
            // An exception must not leave the thread function, which would end the process. Its
            // text is carried over and raised again by the caller.
            estado->FExceptMessage = e.what();
        }
        estado->FHttpDone = true;
    });
    // A negative time-out counts as 0. Since the loop sleeps in steps of 50 ms, a limit of 120 ms
    // is noticed at about 150 ms.
    const auto prazo = std::chrono::steady_clock::now() + std::chrono::milliseconds(std::max(FTimeOut, 0));
    while (!estado->FHttpDone && std::chrono::steady_clock::now() < prazo)
        std::this_thread::sleep_for(std::chrono::milliseconds(50));
    std::string resposta, erro;
    // Asked again after the loop, so an answer that arrived during the last sleep still counts.
    if (estado->FHttpDone)
    {
        t.join();
        resposta = estado->FResponse;
        erro = estado->FExceptMessage;
    }
    else
    {
        estado->transporte->Abortar();
        // The thread cannot be joined here without waiting beyond the time-out, so it is kept for
        // the destructor.
        FThreadsAbandonadas.push_back(std::move(t));
    }
    if (!erro.empty())
        throw EZOVaDFeException("Erro na thread de envio: " + erro);
    // Reached on a time-out, and also when the send finished without an error but with an empty
    // answer.
    if (resposta.empty())
        throw EZOVaDFeException("Timeout - Não foi possível obter a resposta do servidor");
    return resposta;
}

void TDFeSSL::HTTPMethod(const std::string &AMethod, const std::string &AURL)
{
    FSSLHttpClass->HTTPMethod(AMethod, AURL);
}

std::string TDFeSSL::HTTPGet(const std::string &AURL)
{
    // Removes the body and headers of an earlier request. The status is not checked here; callers
    // look at HTTPResultCode, as CarregarCertificadoDeURLPFX does.
    FSSLHttpClass->Clear();
    FSSLHttpClass->HTTPMethod("GET", AURL);
    return FSSLHttpClass->DataResp();
}

std::string TDFeSSL::HTTPPost(const std::string &ADataToSend, const std::string &AURL)
{
    // Has to come before the body is set, because Clear empties it.
    FSSLHttpClass->Clear();
    FSSLHttpClass->DataReqRef() = ADataToSend;
    FSSLHttpClass->HTTPMethod("POST", AURL);
    return FSSLHttpClass->DataResp();
}

bool TDFeSSL::Validar(const std::string &ConteudoXML, const std::string &ArqSchema, std::string &MsgErro)
{
    MsgErro.clear();
    if (ArqSchema.empty())
        throw EZOVaDFeException("Arquivo de Schema não especificado");
    if (!fs::is_regular_file(ArqSchema))
        throw EZOVaDFeException("Arquivo \r\n" + ArqSchema + "\r\nNão encontrado");
    return FSSLXmlSignClass->Validar(ConteudoXML, ArqSchema, MsgErro);
}

bool TDFeSSL::VerificarAssinatura(const std::string &ConteudoXML, std::string &MsgErro, const std::string &infElement,
                                  const std::string &SignatureNode, const std::string &SelectionNamespaces,
                                  const std::string &IdSignature, const std::string &IdAttr)
{
    MsgErro.clear();
    return FSSLXmlSignClass->VerificarAssinatura(ConteudoXML, MsgErro, infElement, SignatureNode, SelectionNamespaces,
                                                 IdSignature, IdAttr);
}

// Digest input: present and not empty, read from its start.
static void ConferirStream(std::istream *AStream)
{
    if (!AStream)
        throw EZOVaDFeException("Stream inválido");
    // A stream that was read to its end carries flags that would make the seek or tellg fail, so
    // they are reset first.
    AStream->clear();
    AStream->seekg(0, std::ios::end);
    // tellg gives -1 on failure, so a stream that cannot be positioned is refused here along with
    // an empty one.
    if (AStream->tellg() <= 0)
        throw EZOVaDFeException("Stream vazio");
    AStream->seekg(0);
}

std::string TDFeSSL::CalcHash(std::istream *AStream, TSSLDgst Digest, TSSLHashOutput ModoSaida, bool Assina)
{
    ConferirStream(AStream);
    // The back-end returns raw bytes; ModoSaida only decides how they are written. A 32-byte
    // SHA-256 digest becomes 64 hexadecimal digits.
    std::string bin = FSSLCryptClass->CalcHash(*AStream, Digest, Assina);
    switch (ModoSaida)
    {
    case outHexa: return BinToHex(bin);
    case outBase64: return Trim(EncodeBase64(bin));
    default: return bin;
    }
}

namespace
{
// A read-only stream over the bytes of a text, without copying them (a canonical document can be large).
class TBufferTexto : public std::streambuf
{
public:
    explicit TBufferTexto(const std::string &texto)
    {
        // setg only takes non-const pointers. The buffer has no write area, so the text is not
        // changed, but it must outlive the buffer.
        char *p = const_cast<char *>(texto.data());
        setg(p, p, p + texto.size());
    }

protected:
    // Required by ConferirStream: the inherited version fails each seek, and every text would then
    // be refused as empty.
    pos_type seekoff(off_type desl, std::ios_base::seekdir dir, std::ios_base::openmode modo) override
    {
        if (!(modo & std::ios_base::in))
            return pos_type(off_type(-1));
        char *base = dir == std::ios_base::beg ? eback() : dir == std::ios_base::cur ? gptr() : egptr();
        // Allows positions from the start up to and including the end. With 10 bytes and the
        // reader at 4, a move from the current position may be -4 to 6; anything else gives -1 and
        // leaves the position alone.
        if (desl < eback() - base || desl > egptr() - base)
            return pos_type(off_type(-1));
        setg(eback(), base + desl, egptr());
        return pos_type(gptr() - eback());
    }
    pos_type seekpos(pos_type pos, std::ios_base::openmode modo) override
    {
        return seekoff(off_type(pos), std::ios_base::beg, modo);
    }
};

class TLeitorTexto : public std::istream
{
public:
    // The base is built before fBuffer exists, so it starts with no buffer, which marks the stream
    // bad. Setting the buffer with rdbuf afterwards also clears that state.
    explicit TLeitorTexto(const std::string &texto) : std::istream(nullptr), fBuffer(texto) { rdbuf(&fBuffer); }

private:
    TBufferTexto fBuffer;
};
} // namespace

std::string TDFeSSL::CalcHash(const std::string &BinaryString, TSSLDgst Digest, TSSLHashOutput ModoSaida, bool Assina)
{
    TLeitorTexto ss(BinaryString);
    return CalcHash(&ss, Digest, ModoSaida, Assina);
}

// Each line gets a CRLF, the last one too: {"a", "b"} becomes the 6 bytes "a\r\nb\r\n". An empty
// list gives an empty text, which ConferirStream refuses.
static std::string JuntarLinhas(const std::vector<std::string> &linhas)
{
    std::string s;
    for (const auto &l : linhas)
        s += l + "\r\n";
    return s;
}

std::string TDFeSSL::CalcHash(const std::vector<std::string> &AStringList, TSSLDgst Digest, TSSLHashOutput ModoSaida,
                              bool Assina)
{
    return CalcHash(JuntarLinhas(AStringList), Digest, ModoSaida, Assina);
}

std::string TDFeSSL::CalcHashArquivo(const std::string &NomeArquivo, TSSLDgst Digest, TSSLHashOutput ModoSaida,
                                     bool Assina)
{
    // Binary mode keeps the file's bytes as they are, since a converted line end would change the
    // digest.
    std::ifstream f(NomeArquivo, std::ios::binary);
    if (!f)
        throw EZOVaDFeException("Arquivo: " + NomeArquivo + " não encontrado");
    return CalcHash(&f, Digest, ModoSaida, Assina);
}

bool TDFeSSL::ValidarHash(std::istream *AStream, TSSLDgst Digest, const std::string &Hash, bool Assinado)
{
    ConferirStream(AStream);
    if (Hash.empty())
        throw EZOVaDFeException("Hash vazio");
    return FSSLCryptClass->ValidarHash(*AStream, Digest, Hash, Assinado);
}

bool TDFeSSL::ValidarHash(const std::string &SourceString, TSSLDgst Digest, const std::string &Hash, bool Assinado)
{
    TLeitorTexto ss(SourceString);
    return ValidarHash(&ss, Digest, Hash, Assinado);
}

bool TDFeSSL::ValidarHash(const std::vector<std::string> &AStringList, TSSLDgst Digest, const std::string &Hash,
                          bool Assinado)
{
    return ValidarHash(JuntarLinhas(AStringList), Digest, Hash, Assinado);
}

// Calls OpenSSL directly, so it works whichever crypto library is set and needs no certificate.
// The result is the raw code, not hexadecimal.
std::string TDFeSSL::CalcHMAC(const std::string &BinaryString, const std::string &AKey, TSSLDgst Digest)
{
    const EVP_MD *md = EVP_get_digestbyname(TDFeOpenSSL::NomeDigest(Digest));
    if (!md)
        throw EZOVaDFeException(std::string("Erro ao carregar Digest: ") + TDFeOpenSSL::NomeDigest(Digest));
    unsigned char out[EVP_MAX_MD_SIZE];
    unsigned int len = 0;
    if (!HMAC(md, AKey.data(), static_cast<int>(AKey.size()),
              reinterpret_cast<const unsigned char *>(BinaryString.data()), BinaryString.size(), out, &len))
        throw EZOVaDFeException("Erro ao calcular HMAC");
    // Built with its length because the code may contain zero bytes.
    return std::string(reinterpret_cast<char *>(out), len);
}

void TDFeSSL::CarregarCertificado()
{
    FSSLCryptClass->CarregarCertificado();
}
void TDFeSSL::CarregarCertificadoSeNecessario()
{
    FSSLCryptClass->CarregarCertificadoSeNecessario();
}

void TDFeSSL::DescarregarCertificado()
{
    if (FSSLCryptClass)
        FSSLCryptClass->DescarregarCertificado();
}

void TDFeSSL::LerCertificadosStore()
{
    FSSLCryptClass->LerCertificadosStore();
}

std::string TDFeSSL::SelecionarCertificado()
{
    std::string serie = FSSLCryptClass->SelecionarCertificado();
    if (!serie.empty())
    {
        // Clears the other sources, so the load that follows goes by the serial number. An empty
        // selection changes nothing.
        setNumeroSerie(serie);
        CarregarCertificado();
    }
    return serie;
}

bool TDFeSSL::CarregarCertificadoPublico(const std::string &DadosX509Base64)
{
    // Runs even for an empty text, so a call that returns false has still unloaded the previous
    // certificate.
    DescarregarCertificado();
    if (DadosX509Base64.empty())
        return false;
    return FSSLCryptClass->CarregarCertificadoPublico(DadosX509Base64);
}

// Checks that document and certificate belong to the same company. It passes silently when either
// number does not have 14 digits, for instance with a CPF. Reading CertCNPJ may load the
// certificate.
void TDFeSSL::ValidarCNPJCertificado(const std::string &CNPJDocumento)
{
    std::string doc = OnlyNumber(CNPJDocumento);
    if (doc.size() != 14)
        return;
    std::string cert = OnlyNumber(CertCNPJ());
    if (cert.size() != 14)
        return;
    if (std::string erro = ValidarCNPJ(doc); !erro.empty())
        throw EZOVaDFeException("Erro CNPJ Documento: " + erro);
    // The first 8 digits of a CNPJ identify the company and the next 4 the branch, so a head
    // office's certificate is accepted for a document of its branch.
    if (doc.substr(0, 8) != cert.substr(0, 8))
        throw EZOVaDFeException("O CNPJ do Documento é diferente do CNPJ do Certificado Digital");
}

bool TDFeSSL::CertificadoLido() const
{
    return FSSLCryptClass && FSSLCryptClass->CertificadoLido();
}

void *TDFeSSL::CertContextWinApi()
{
    // The context is only asked for after a load, so a missing or unreadable certificate raises
    // its own error first.
    FSSLCryptClass->CarregarCertificadoSeNecessario();
    return FSSLCryptClass->GetCertContextWinApi();
}

// This and the getters below pass through to the back-end, which loads the certificate on first
// use.
std::string TDFeSSL::CertNumeroSerie()
{
    return FSSLCryptClass->GetCertNumeroSerie();
}
TDateTime TDFeSSL::CertDataVenc()
{
    return FSSLCryptClass->GetCertDataVenc();
}
std::string TDFeSSL::CertCertificadora()
{
    return FSSLCryptClass->GetCertCertificadora();
}
std::string TDFeSSL::CertIssuerName()
{
    return FSSLCryptClass->GetCertIssuerName();
}
std::string TDFeSSL::CertSubjectName()
{
    return FSSLCryptClass->GetCertSubjectName();
}
std::string TDFeSSL::CertRazaoSocial()
{
    return FSSLCryptClass->GetCertRazaoSocial();
}
std::string TDFeSSL::CertCNPJ()
{
    return FSSLCryptClass->GetCertCNPJ();
}
TSSLTipoCertificado TDFeSSL::CertTipo()
{
    return FSSLCryptClass->GetCertTipo();
}
