// ZOVaDFeSSL.h
//   The SSL facade of the fiscal engines: certificates, digests, XML signatures, schema validation and HTTPS,
//   each forwarded to one interchangeable back-end object.
//
// Back-ends on this platform (the enumeration values stay those of the stored company parameters):
//   crypto     cryOpenSSL -> TDFeOpenSSL; cryWinCrypt and cryCapicom -> TDFeOpenSSL as well, with the certificate
//              store replaced by a folder of PFX files (TDFeSSL::PastaCertificados) searched by serial number;
//              cryNone -> the refusing base class.
//   HTTP       httpOpenSSL, httpWinHttp, httpWinINet and httpIndy -> TDFeHttpOpenSSL (libcurl with OpenSSL);
//              httpNone -> the refusing base class.
//   signature  xsLibXml2, xsMsXml and xsMsXmlCapicom -> TDFeSSLXmlSignLibXml2; xsNone -> the refusing base class;
//              xsXmlSec is refused with its message and the previous back-end stays.
//   The smart-card location slSmartCard (A3 tokens) has no back-end here: loading from it raises a clear message.
//
// Errors: every refusal raises EZOVaDFeException with a Portuguese text; nothing raised changes the settings.
// Texts are UTF-8 std::string; byte strings (PFX data, digests) are std::string holding raw octets.
#pragma once

#include <atomic>
#include <functional>
#include <initializer_list>
#include <istream>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "base/DateTime.h"
#include "fiscal/common/ZOVaDFeException.h"
#include "base/ZOVaUtil.h"

// Gives the fiscal engines one object, TDFeSSL, that keeps the settings and hands each operation
// to one of three owned back-ends: certificates and digests, HTTP transport, or XML signature.
// Each back-end keeps a raw pointer back to the facade, so settings are held once and reached from
// there. The back-end base classes can be instantiated, which lets a "none" choice be a real
// object that refuses work instead of a null pointer. The usual order is to choose the libraries,
// set one certificate source and its password, then sign, validate or send. Choosing another
// library replaces the back-end object, so pointers and references obtained from the old one must
// not be kept.
enum TSSLLib : int
{
    libNone,
    libOpenSSL,
    libCapicom,
    libCapicomDelphiSoap,
    libWinCrypt,
    libCustom
};
// Values are implicit and start at 0, so cryWinCrypt is 3. Because they match stored parameters, a
// new entry belongs at the end; inserting one in the middle would silently change the meaning of
// saved settings.
enum TSSLCryptLib : int
{
    cryNone,
    cryOpenSSL,
    cryCapicom,
    cryWinCrypt
};
// The order here is not that of the other library lists: OpenSSL is 3 here but 1 in TSSLCryptLib.
// Convert each stored number with its own enumeration.
enum TSSLHttpLib : int
{
    httpNone,
    httpWinINet,
    httpWinHttp,
    httpOpenSSL,
    httpIndy
};
enum TSSLXmlSignLib : int
{
    xsNone,
    xsXmlSec,
    xsMsXml,
    xsMsXmlCapicom,
    xsLibXml2
};
enum TSSLType : int
{
    LT_all,
    LT_SSLv2,
    LT_SSLv3,
    LT_TLSv1,
    LT_TLSv1_1,
    LT_TLSv1_2,
    LT_TLSv1_3,
    LT_SSHv2
};
enum TSSLDgst : int
{
    dgstMD2,
    dgstMD4,
    dgstMD5,
    dgstRMD160,
    dgstSHA,
    dgstSHA1,
    dgstSHA256,
    dgstSHA512
};
// Chooses how the facade encodes the raw octets. A 32-octet SHA-256 digest becomes 64 characters
// in hexadecimal, 44 in base64, or stays at 32 octets in binary.
enum TSSLHashOutput : int
{
    outHexa,
    outBase64,
    outBinary
};
enum TSSLStoreLocation : int
{
    slMemory,
    slLocalMachine,
    slCurrentUser,
    slActiveDirectory,
    slSmartCard
};
enum TSSLTipoCertificado : int
{
    tpcDesconhecido,
    tpcA1,
    tpcA3
};

const char *SSLTypeToName(TSSLType t);

// Helpers shared by the back-ends of this family (the general text routines are those of ZOVaUtil.h).
namespace DFeSSLUtil
{
// Examines the declaration only, not the bytes of the document. XML without an encoding
// declaration gives false, even though the XML standard makes UTF-8 its default.
bool DeclaraUTF8(const std::string &xml); // "encoding" then "utf-8" within the first 50 characters
bool CNPJValido(const std::string &digits);
bool CPFValido(const std::string &digits);
// The 64-bit parameter holds instants beyond 2147483647 seconds, which falls in January 2038 and
// would overflow 32 bits. The result depends on the machine's time zone, so one instant can show a
// different hour, or even day, on two machines.
TDateTime UnixUTCParaLocal(long long secondsUtc);        // an instant as local date-time
// For example, " 0a 1b 2c " becomes "0A1B2C". Both sides of a comparison need this treatment, or
// the same serial number written in two styles will not match.
std::string NormalizarNumeroSerie(const std::string &v); // blanks out, upper case, trimmed
} // namespace DFeSSLUtil

class TDFeSSL;

// One certificate's description.
class TDadosCertificado
{
public:
    // The fields are public, but assigning SubjectName or IssuerName directly skips the derivation
    // of the dependent fields. Use the two setters to keep the record consistent.
    std::string ThumbPrint;
    std::string Certificadora;
    std::string CNPJ;
    TDateTime DataVenc;
    std::string IssuerName;
    std::string NumeroSerie;
    std::string RazaoSocial;
    std::string SubjectName;
    TSSLTipoCertificado Tipo = tpcDesconhecido;
    std::string DER64base;

    void Clear();
    void setSubjectName(const std::string &value); // derives RazaoSocial and CNPJ
    void setIssuerName(const std::string &value);  // derives Certificadora
};

// Owns its entries through unique_ptr, so the list can be moved but not copied. The entries live
// on the heap, so a pointer from Items stays valid while the list grows and ends when its entry is
// replaced or the list is cleared.
class TListaCertificados
{
public:
    TDadosCertificado *New();
    void Add(std::unique_ptr<TDadosCertificado> item);
    size_t Count() const { return fItems.size(); }
    // An index outside the list raises std::out_of_range, not the family's own exception. The list
    // keeps ownership, so the caller must not delete the pointer.
    TDadosCertificado *Items(size_t i) const { return fItems.at(i).get(); }
    // Replaces an existing slot and destroys its former entry; it cannot append. With two entries,
    // index 2 raises, and Add is the way to extend the list.
    void setItems(size_t i, std::unique_ptr<TDadosCertificado> item) { fItems.at(i) = std::move(item); }
    void Clear() { fItems.clear(); }

private:
    std::vector<std::unique_ptr<TDadosCertificado>> fItems;
};

// Abstract certificate and crypto back-end. Refusing operations raise with the class name of the back-end.
class TDFeSSLCryptClass
{
public:
    // Not explicit about ownership in its type: the facade pointer is borrowed, and must outlive
    // this object. The facade guarantees that by owning the back-end itself.
    explicit TDFeSSLCryptClass(TDFeSSL *ADFeSSL);
    virtual ~TDFeSSLCryptClass();
    virtual const char *ClassName() const { return "TDFeSSLCryptClass"; }

    // Returns null instead of raising, so callers have to test the result before using it as a
    // context.
    virtual void *GetCertContextWinApi() { return nullptr; }
    virtual std::string GetCertPFXData();
    virtual void CarregarCertificadoDeArquivoPFX();
    virtual void CarregarCertificadoDeURLPFX();
    virtual void CarregarCertificadoDeDadosPFX();
    virtual void CarregarCertificadoDeNumeroSerie();
    // Does nothing by default, unlike the loaders around it. A back-end that loads certificates
    // overrides it to fill FpDadosCertificado, which would otherwise keep its previous contents.
    virtual void LerInfoCertificadoCarregado() {}
    virtual void Clear();
    virtual std::string Versao() { return {}; }
    // Digest of the whole stream (from position 0), or its RSA signature with the private key when Assina.
    virtual std::string CalcHash(std::istream &AStream, TSSLDgst Digest, bool Assina);
    // With Assinado false, Hash is a plain digest to compare; with true it is a signature, whose
    // check needs the public key and not the private one.
    virtual bool ValidarHash(std::istream &AStream, TSSLDgst Digest, const std::string &Hash, bool Assinado);
    virtual void DescarregarCertificado();
    virtual std::string SelecionarCertificado();
    virtual void LerCertificadosStore();
    virtual bool CarregarCertificadoPublico(const std::string &DadosX509Base64);

    // These three entry points are not virtual. A back-end changes how a certificate is obtained
    // by overriding the loaders for each source above, not the decision of when to load.
    void CarregarCertificado();
    void CarregarCertificadoSeNecessario();
    void CarregarCertificadoSeVazio();

    // The certificate getters are not const, so do not assume that calling one leaves the back-end
    // unchanged. CertificadoLido and DadosCertificado below only expose current state and never
    // start a load.
    std::string GetCertRazaoSocial();
    TDateTime GetCertDataVenc();
    std::string GetCertNumeroSerie();
    std::string GetCertSubjectName();
    TSSLTipoCertificado GetCertTipo();
    std::string GetCertIssuerName();
    std::string GetCertCertificadora();
    std::string GetCertCNPJ();

    bool CertificadoLido() const { return FpCertificadoLido; }
    TDadosCertificado &DadosCertificado() { return FpDadosCertificado; }
    TListaCertificados &ListaCertificados() { return FpListaCertificados; }

protected:
    // The noreturn attribute lets a refusing method with a return type end in this call without a
    // return statement. It must therefore leave by exception on every path; returning normally
    // would be undefined behaviour.
    [[noreturn]] void NaoSuportado(const std::string &operacao) const;
    [[noreturn]] void NaoImplementado(const std::string &operacao) const;

    TDadosCertificado FpDadosCertificado;
    TListaCertificados FpListaCertificados;
    TDFeSSL *FpDFeSSL;
    bool FpCertificadoLido = false;
};

// Abstract HTTP transport. Enviar accepts 200-202; anything else raises the "Erro Interno" text.
class TDFeSSLHttpClass
{
public:
    explicit TDFeSSLHttpClass(TDFeSSL *ADFeSSL) : FpDFeSSL(ADFeSSL) {}
    virtual ~TDFeSSLHttpClass() = default;
    virtual const char *ClassName() const { return "TDFeSSLHttpClass"; }
    // A fresh transport of the same class for the send thread.
    virtual std::unique_ptr<TDFeSSLHttpClass> NovaInstancia(TDFeSSL *ADFeSSL) const;

    virtual void ConfigConnection();
    virtual std::string GetLastErrorDesc() { return {}; }
    // The base version prepares the connection and transfers nothing. An override replaces this
    // body, so it has to call ConfigConnection itself if the settings are to be applied.
    virtual void Execute() { ConfigConnection(); }
    // Used to interrupt a request still running in a send thread, so an override must tolerate a
    // call from another thread. If it stays empty, joining that thread waits until the request
    // ends by itself.
    virtual void Abortar() {}

    void Clear();
    std::string Enviar(const std::string &ConteudoXML, const std::string &AURL, const std::string &ASoapAction,
                       const std::string &AMimeType);
    // Returns nothing: the response body is read from DataResp and the status from HTTPResultCode
    // afterwards. Enviar, in contrast, returns the body.
    void HTTPMethod(const std::string &AMethod, const std::string &AURL);

    const std::string &DataReq() const { return FDataReq; }
    // Gives write access to the request body so that it can be filled in place before HTTPMethod
    // runs. Use DataReq when only reading.
    std::string &DataReqRef() { return FDataReq; }
    const std::string &DataResp() const { return FDataResp; }
    std::vector<std::string> &HeaderReq() { return FHeaderReq; }
    const std::vector<std::string> &HeaderResp() const { return FHeaderResp; }
    const std::string &URL() const { return FURL; }
    const std::string &Method() const { return FMethod; }
    const std::string &SoapAction() const { return FSoapAction; }
    const std::string &MimeType() const { return FMimeType; }
    int HTTPResultCode() const { return FpHTTPResultCode; }
    int InternalErrorCode() const { return FpInternalErrorCode; }
    std::string LastErrorDesc() { return GetLastErrorDesc(); }

protected:
    std::string FDataResp, FDataReq;
    std::vector<std::string> FHeaderReq, FHeaderResp;
    std::string FURL, FMethod, FMimeType, FSoapAction;
    TDFeSSL *FpDFeSSL;
    // Both codes start at 0, so 0 here also means that no request has yet produced a value.
    int FpHTTPResultCode = 0;
    int FpInternalErrorCode = 0;
};

// Abstract XML signature and schema-validation back-end, with the routines all signers share.
class TDFeSSLXmlSignClass
{
public:
    explicit TDFeSSLXmlSignClass(TDFeSSL *ADFeSSL) : FpDFeSSL(ADFeSSL) {}
    virtual ~TDFeSSLXmlSignClass() = default;
    virtual const char *ClassName() const { return "TDFeSSLXmlSignClass"; }

    virtual std::string Assinar(const std::string &ConteudoXML, const std::string &docElement,
                                const std::string &infElement, const std::string &SignatureNode,
                                const std::string &SelectionNamespaces, const std::string &IdSignature,
                                const std::string &IdAttr);
    // Has two ways to report failure: a false result with the text in MsgErro, or an exception
    // when the back-end refuses the operation. Callers must handle both.
    virtual bool Validar(const std::string &ConteudoXML, const std::string &ArqSchema, std::string &MsgErro);
    virtual bool VerificarAssinatura(const std::string &ConteudoXML, std::string &MsgErro,
                                     const std::string &infElement, const std::string &SignatureNode,
                                     const std::string &SelectionNamespaces, const std::string &IdSignature,
                                     const std::string &IdAttr);

    // Static, so everything it needs comes through its parameters, including the digest. The URI
    // argument is the reference to the signed element, the value that EncontrarURI looks for.
    static std::string SignatureElement(const std::string &URI, bool AddX509Data, const std::string &IdSignature,
                                        TSSLDgst Digest);
    static std::string EncontrarURI(const std::string &ConteudoXML, const std::string &docElement,
                                    const std::string &IdAttr);
    // The only shared routine here that is not static. It receives neither a URI nor a digest, yet
    // it can reach the facade's settings through FpDFeSSL and the document through ConteudoXML.
    std::string AdicionarSignatureElement(const std::string &ConteudoXML, bool AddX509Data,
                                          const std::string &docElement, const std::string &IdSignature,
                                          const std::string &IdAttr);
    static std::string AjustarXMLAssinado(const std::string &ConteudoXML, const std::string &X509Certificado);
    static TSSLDgst GetSignDigestAlgorithm(const std::string &ConteudoXML);

protected:
    // Borrowed, never deleted here. The signer reaches the certificate back-end and the chosen
    // digest through it.
    TDFeSSL *FpDFeSSL;
};

using TDFeSSLAntesDeAssinar = std::function<void(
    std::string &ConteudoXML, const std::string &docElement, const std::string &infElement,
    const std::string &SignatureNode, const std::string &SelectionNamespaces, const std::string &IdSignature)>;

class TDFeSSL
{
public:
    TDFeSSL();
    virtual ~TDFeSSL();
    // Copying is forbidden because the back-ends hold the address of their facade; a copy would
    // share or misdirect those pointers. Declaring these also suppresses the implicit moves, so
    // the object stays at one address for life.
    TDFeSSL(const TDFeSSL &) = delete;
    TDFeSSL &operator=(const TDFeSSL &) = delete;

    // ---- settings
    TSSLCryptLib SSLCryptLib() const { return FSSLCryptLib; }
    // Replaces the owned object, which ends any pointer from SSLCryptClass and any reference from
    // DadosCertificado or ListaCertificados. Fetch them again after calling it.
    void setSSLCryptLib(TSSLCryptLib v);
    TSSLHttpLib SSLHttpLib() const { return FSSLHttpLib; }
    void setSSLHttpLib(TSSLHttpLib v);
    TSSLXmlSignLib SSLXmlSignLib() const { return FSSLXmlSignLib; }
    void setSSLXmlSignLib(TSSLXmlSignLib v);
    TSSLType SSLType() const { return FSSLType; }
    void setSSLType(TSSLType v) { FSSLType = v; }
    TSSLDgst SSLDgst() const { return FSSLDgst; }
    void setSSLDgst(TSSLDgst v) { FSSLDgst = v; }
    TSSLStoreLocation StoreLocation() const { return FStoreLocation; }
    void setStoreLocation(TSSLStoreLocation v) { FStoreLocation = v; }
    const std::string &StoreName() const { return FStoreName; }
    void setStoreName(const std::string &v) { FStoreName = v; }
    // The folder of PFX files that stands in for the platform's certificate store (found by serial number).
    const std::string &PastaCertificados() const { return FPastaCertificados; }
    void setPastaCertificados(const std::string &v) { FPastaCertificados = v; }

    const std::string &ArquivoPFX() const { return FArquivoPFX; }
    void setArquivoPFX(const std::string &v);
    const std::string &DadosPFX() const { return FDadosPFX; }
    // PFX data is binary and may contain zero octets. Build the string with an explicit length,
    // since construction from a C string would stop at the first zero.
    void setDadosPFX(const std::string &v);
    const std::string &URLPFX() const { return FURLPFX; }
    void setURLPFX(const std::string &v);
    const std::string &NumeroSerie() const { return FNumeroSerie; }
    void setNumeroSerie(const std::string &v);
    std::string Senha() const { return GetSenha(); }
    // Returns by value because only the scrambled form is stored. Every call creates a clear-text
    // copy that belongs to the caller, so keep it no longer than needed.
    std::string GetSenha() const;
    void setSenha(const std::string &v);

    const std::string &ProxyHost() const { return FProxyHost; }
    void setProxyHost(const std::string &v) { FProxyHost = v; }
    const std::string &ProxyPort() const { return FProxyPort; }
    void setProxyPort(const std::string &v) { FProxyPort = v; }
    const std::string &ProxyUser() const { return FProxyUser; }
    void setProxyUser(const std::string &v) { FProxyUser = v; }
    const std::string &ProxyPass() const { return FProxyPass; }
    void setProxyPass(const std::string &v) { FProxyPass = v; }
    int TimeOut() const { return FTimeOut; }
    void setTimeOut(int v) { FTimeOut = v; }
    bool TimeOutPorThread() const { return FTimeOutPorThread; }
    void setTimeOutPorThread(bool v) { FTimeOutPorThread = v; }
    const std::string &NameSpaceURI() const { return FNameSpaceURI; }
    void setNameSpaceURI(const std::string &v) { FNameSpaceURI = v; }
    bool UseCertificateHTTP() const { return FUseCertificateHTTP; }
    void setUseCertificateHTTP(bool v) { FUseCertificateHTTP = v; }
    // CA bundle (PEM file) the HTTPS transport verifies servers against; empty means the system's bundle.
    const std::string &ArquivoCA() const { return FArquivoCA; }
    void setArquivoCA(const std::string &v) { FArquivoCA = v; }
    // Empty unless assigned, and calling an empty std::function raises std::bad_function_call, so
    // it must be tested first. The document is passed by non-const reference, which lets the
    // handler alter it before signing; the handler does not receive IdAttr.
    TDFeSSLAntesDeAssinar AntesDeAssinar;

    // Borrowed pointer, valid until the library choice changes or the facade is destroyed.
    TDFeSSLCryptClass *SSLCryptClass() const { return FSSLCryptClass.get(); }
    TDFeSSLHttpClass *SSLHttpClass() const { return FSSLHttpClass.get(); }
    TDFeSSLXmlSignClass *SSLXmlSignClass() const { return FSSLXmlSignClass.get(); }

    // ---- operations
    std::string Assinar(const std::string &ConteudoXML, const std::string &docElement, const std::string &infElement,
                        const std::string &SignatureNode = "", const std::string &SelectionNamespaces = "",
                        const std::string &IdSignature = "", const std::string &IdAttr = "");
    // The document is a non-const reference here, unlike in the transport's Enviar. A literal or
    // temporary cannot be passed, and callers should not count on their string staying unchanged.
    std::string Enviar(std::string &ConteudoXML, const std::string &AURL, const std::string &ASoapAction,
                       const std::string &AMimeType = "");
    void HTTPMethod(const std::string &AMethod, const std::string &AURL);
    std::string HTTPGet(const std::string &AURL);
    std::string HTTPPost(const std::string &ADataToSend, const std::string &AURL);
    bool Validar(const std::string &ConteudoXML, const std::string &ArqSchema, std::string &MsgErro);
    bool VerificarAssinatura(const std::string &ConteudoXML, std::string &MsgErro, const std::string &infElement = "",
                             const std::string &SignatureNode = "", const std::string &SelectionNamespaces = "",
                             const std::string &IdSignature = "", const std::string &IdAttr = "");

    // The stream arrives as a pointer but the back-end takes a reference, so null has to be ruled
    // out before forwarding. Hashing starts at position 0 whatever the current position, and moves
    // the caller's read position.
    std::string CalcHash(std::istream *AStream, TSSLDgst Digest, TSSLHashOutput ModoSaida = outHexa,
                         bool Assina = false);
    std::string CalcHash(const std::string &BinaryString, TSSLDgst Digest, TSSLHashOutput ModoSaida = outHexa,
                         bool Assina = false);
    std::string CalcHash(const std::vector<std::string> &AStringList, TSSLDgst Digest,
                         TSSLHashOutput ModoSaida = outHexa, bool Assina = false);
    std::string CalcHashArquivo(const std::string &NomeArquivo, TSSLDgst Digest, TSSLHashOutput ModoSaida = outHexa,
                                bool Assina = false);
    bool ValidarHash(std::istream *AStream, TSSLDgst Digest, const std::string &Hash, bool Assinado = false);
    bool ValidarHash(const std::string &SourceString, TSSLDgst Digest, const std::string &Hash, bool Assinado = false);
    bool ValidarHash(const std::vector<std::string> &AStringList, TSSLDgst Digest, const std::string &Hash,
                     bool Assinado = false);
    // RFC 2104 HMAC with the digest's own block size (RFC 4231 for SHA-512).
    std::string CalcHMAC(const std::string &BinaryString, const std::string &AKey, TSSLDgst Digest);

    void CarregarCertificado();
    void CarregarCertificadoSeNecessario();
    void DescarregarCertificado();
    void LerCertificadosStore();
    std::string SelecionarCertificado();
    virtual bool CarregarCertificadoPublico(const std::string &DadosX509Base64);
    // Returns nothing, so a mismatch can only reach the caller as an exception.
    void ValidarCNPJCertificado(const std::string &CNPJDocumento);

    bool CertificadoLido() const;
    void *CertContextWinApi();
    std::string CertNumeroSerie();
    TDateTime CertDataVenc();
    std::string CertCertificadora();
    std::string CertIssuerName();
    std::string CertSubjectName();
    std::string CertRazaoSocial();
    std::string CertCNPJ();
    TSSLTipoCertificado CertTipo();
    // Dereferences without a test, as do the accessors below, so the back-end pointers must never
    // be null. Selecting a "none" library keeps this true by installing the refusing base object.
    TDadosCertificado &DadosCertificado() { return FSSLCryptClass->DadosCertificado(); }
    TListaCertificados &ListaCertificados() { return FSSLCryptClass->ListaCertificados(); }
    // Reads the facade's own transport. A threaded send uses a fresh instance, so its codes are
    // visible here only once they have been carried over.
    int HTTPResultCode() const { return FSSLHttpClass->HTTPResultCode(); }
    int InternalErrorCode() const { return FSSLHttpClass->InternalErrorCode(); }
    // The getters under their own names (each as the view above).
    bool GetCertificadoLido() const { return CertificadoLido(); }
    void *GetCertContextWinApi() { return CertContextWinApi(); }
    std::string GetCertNumeroSerie() { return CertNumeroSerie(); }
    TDateTime GetCertDataVenc() { return CertDataVenc(); }
    std::string GetCertCertificadora() { return CertCertificadora(); }
    std::string GetCertIssuerName() { return CertIssuerName(); }
    std::string GetCertSubjectName() { return CertSubjectName(); }
    std::string GetCertRazaoSocial() { return CertRazaoSocial(); }
    std::string GetCertCNPJ() { return CertCNPJ(); }
    TSSLTipoCertificado GetCertTipo() { return CertTipo(); }
    TDadosCertificado &GetDadosCertificado() { return DadosCertificado(); }
    TListaCertificados &GetListaCertificados() { return ListaCertificados(); }
    int GetHTTPResultCode() const { return HTTPResultCode(); }
    int GetInternalErrorCode() const { return InternalErrorCode(); }

private:
    // A send thread can outlive this call after a time-out. It must own copies of these arguments,
    // because references to the caller's strings would dangle.
    std::string EnviarPorThread(const std::string &ConteudoXML, const std::string &AURL, const std::string &ASoapAction,
                                const std::string &AMimeType);
    void LiberarCertificadoSeCarregado();
    // The rival fields come as pointers because an initializer_list cannot hold references, and
    // they are non-const so that they can be modified. The list's backing array lasts only for the
    // call, so it must not be stored.
    void TrocarFonte(std::string &campo, const std::string &v, std::initializer_list<std::string *> concorrentes);

    // Each selector describes the back-end object held further down, and the two must change
    // together. For a refusal to leave the settings intact, the new object has to exist before
    // either is replaced.
    TSSLCryptLib FSSLCryptLib = cryNone;
    TSSLHttpLib FSSLHttpLib = httpNone;
    TSSLXmlSignLib FSSLXmlSignLib = xsNone;
    TSSLType FSSLType = LT_all;
    TSSLDgst FSSLDgst = dgstSHA1;
    TSSLStoreLocation FStoreLocation = slCurrentUser;
    // "My" is the Windows name of the personal certificate store. The folder below takes the
    // store's place on this platform.
    std::string FStoreName = "My";
    std::string FPastaCertificados;
    std::string FArquivoPFX, FDadosPFX, FURLPFX, FNumeroSerie;
    // XOR is its own inverse, so the same key both scrambles and restores. The value means nothing
    // in another process and must not be saved; it may contain zero octets, so its length comes
    // from size().
    std::string FSenhaCifrada; // the password, XOR-scrambled with a per-process key
    std::string FProxyHost, FProxyPort, FProxyUser, FProxyPass;
    int FTimeOut = 5000;
    bool FTimeOutPorThread = false;
    std::string FNameSpaceURI;
    bool FUseCertificateHTTP = true;
    std::string FArquivoCA;

    // Not recursive: a method that holds it must not call another that locks it on the same
    // thread. Its presence also makes the class impossible to move.
    std::mutex FHttpSend;
    // Send threads given up at their time-out; told to abort and joined before the facade goes away.
    std::vector<std::thread> FThreadsAbandonadas;
    // Members are destroyed in reverse order, so the back-ends go before the thread list and the
    // settings above. Threads still using the facade must be joined in the destructor body, before
    // that begins; destroying a joinable std::thread would end the program.
    std::unique_ptr<TDFeSSLCryptClass> FSSLCryptClass;
    std::unique_ptr<TDFeSSLHttpClass> FSSLHttpClass;
    std::unique_ptr<TDFeSSLXmlSignClass> FSSLXmlSignClass;
};
