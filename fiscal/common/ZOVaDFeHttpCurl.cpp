// ZOVaDFeHttpCurl.cpp
//   libcurl HTTPS transport of the SSL facade.
#include "fiscal/common/ZOVaDFeHttpCurl.h"

#include <mutex>

#include <curl/curl.h>
#include <openssl/ssl.h>

#include "fiscal/common/ZOVaCurl.h"
#include "fiscal/common/ZOVaDFeOpenSSL.h"

namespace
{
size_t GravarCabecalho(char *p, size_t size, size_t n, void *ud)
{
    std::string linha(p, size * n);
    while (!linha.empty() && (linha.back() == '\n' || linha.back() == '\r'))
        linha.pop_back();
    if (!linha.empty())
        static_cast<std::vector<std::string> *>(ud)->push_back(linha);
    return size * n;
}

int Progresso(void *ud, curl_off_t, curl_off_t, curl_off_t, curl_off_t)
{
    return static_cast<std::atomic<bool> *>(ud)->load() ? 1 : 0;
}

// Presents the certificate and key already loaded by the OpenSSL crypto back-end.
CURLcode InstalarCertificado(CURL *, void *sslctx, void *ud)
{
    auto *crypt = static_cast<TDFeOpenSSL *>(ud);
    auto *ctx = static_cast<SSL_CTX *>(sslctx);
    if (!crypt->Cert() || !crypt->PrivKey() || SSL_CTX_use_certificate(ctx, crypt->Cert()) != 1 ||
        SSL_CTX_use_PrivateKey(ctx, crypt->PrivKey()) != 1)
        return CURLE_SSL_CERTPROBLEM;
    return CURLE_OK;
}

struct Curl
{
    CURL *h = curl_easy_init();
    curl_slist *cabecalhos = nullptr;
    ~Curl()
    {
        curl_slist_free_all(cabecalhos);
        curl_easy_cleanup(h);
    }
};
} // namespace

TDFeHttpOpenSSL::TDFeHttpOpenSSL(TDFeSSL *ADFeSSL) : TDFeSSLHttpClass(ADFeSSL)
{
    ZOVaCurlIniciar();
    DFeOpenSSLInicializar();
}

std::unique_ptr<TDFeSSLHttpClass> TDFeHttpOpenSSL::NovaInstancia(TDFeSSL *ADFeSSL) const
{
    return std::make_unique<TDFeHttpOpenSSL>(ADFeSSL);
}

void TDFeHttpOpenSSL::DoException(const std::string &msg)
{
    FLastErrorMsg = msg;
    throw EZOVaDFeException(msg);
}

void TDFeHttpOpenSSL::ConfigConnection()
{
    TDFeSSLHttpClass::ConfigConnection();
    FLastErrorMsg.clear();
    const TSSLType tipo = FpDFeSSL->SSLType();
    if (tipo == LT_SSLv2 || tipo == LT_SSLv3)
        DoException(std::string(OpenSSL_version(OPENSSL_VERSION)) + ", não suporta " + SSLTypeToName(tipo));
}

void TDFeHttpOpenSSL::Execute()
{
    ConfigConnection();
    Curl c;
    if (!c.h)
        DoException("Erro ao inicializar a biblioteca libcurl");
    CURL *h = c.h;
    char erro[CURL_ERROR_SIZE] = {0};
    curl_easy_setopt(h, CURLOPT_ERRORBUFFER, erro);
    curl_easy_setopt(h, CURLOPT_URL, FURL.c_str());
    curl_easy_setopt(h, CURLOPT_NOSIGNAL, 1L);
    curl_easy_setopt(h, CURLOPT_USERAGENT, "ZOVaDFe/1.0");
    curl_easy_setopt(h, CURLOPT_HTTP_VERSION, CURL_HTTP_VERSION_1_1);
    if (FMethod == "POST")
    {
        curl_easy_setopt(h, CURLOPT_POST, 1L);
        curl_easy_setopt(h, CURLOPT_POSTFIELDS, FDataReq.data());
        curl_easy_setopt(h, CURLOPT_POSTFIELDSIZE_LARGE, static_cast<curl_off_t>(FDataReq.size()));
    }
    else if (FMethod != "GET")
        curl_easy_setopt(h, CURLOPT_CUSTOMREQUEST, FMethod.c_str());

    if (!FMimeType.empty())
        c.cabecalhos = curl_slist_append(c.cabecalhos, ("Content-Type: " + FMimeType).c_str());
    if (!FSoapAction.empty())
        c.cabecalhos = curl_slist_append(c.cabecalhos, ("SOAPAction: \"" + FSoapAction + "\"").c_str());
    for (const auto &linha : FHeaderReq)
        c.cabecalhos = curl_slist_append(c.cabecalhos, linha.c_str());
    // No "Expect: 100-continue" round trip: several authority servers never answer it.
    c.cabecalhos = curl_slist_append(c.cabecalhos, "Expect:");
    curl_easy_setopt(h, CURLOPT_HTTPHEADER, c.cabecalhos);

    if (!FpDFeSSL->ProxyHost().empty())
    {
        std::string proxy = FpDFeSSL->ProxyHost();
        if (!FpDFeSSL->ProxyPort().empty())
            proxy += ":" + FpDFeSSL->ProxyPort();
        curl_easy_setopt(h, CURLOPT_PROXY, proxy.c_str());
        if (!FpDFeSSL->ProxyUser().empty())
        {
            curl_easy_setopt(h, CURLOPT_PROXYUSERNAME, FpDFeSSL->ProxyUser().c_str());
            curl_easy_setopt(h, CURLOPT_PROXYPASSWORD, FpDFeSSL->ProxyPass().c_str());
        }
    }
    else
        curl_easy_setopt(h, CURLOPT_PROXY, "");

    switch (FpDFeSSL->SSLType())
    {
    case LT_TLSv1:
        curl_easy_setopt(h, CURLOPT_SSLVERSION,
                         static_cast<long>(CURL_SSLVERSION_TLSv1_0) | static_cast<long>(CURL_SSLVERSION_MAX_TLSv1_0));
        break;
    case LT_TLSv1_1:
        curl_easy_setopt(h, CURLOPT_SSLVERSION,
                         static_cast<long>(CURL_SSLVERSION_TLSv1_1) | static_cast<long>(CURL_SSLVERSION_MAX_TLSv1_1));
        break;
    case LT_TLSv1_2:
        curl_easy_setopt(h, CURLOPT_SSLVERSION,
                         static_cast<long>(CURL_SSLVERSION_TLSv1_2) | static_cast<long>(CURL_SSLVERSION_MAX_TLSv1_2));
        break;
    case LT_TLSv1_3: curl_easy_setopt(h, CURLOPT_SSLVERSION, CURL_SSLVERSION_TLSv1_3); break;
    default: curl_easy_setopt(h, CURLOPT_SSLVERSION, CURL_SSLVERSION_DEFAULT);
    }
    curl_easy_setopt(h, CURLOPT_SSL_VERIFYPEER, 1L);
    curl_easy_setopt(h, CURLOPT_SSL_VERIFYHOST, 2L);
    if (!FpDFeSSL->ArquivoCA().empty())
        curl_easy_setopt(h, CURLOPT_CAINFO, FpDFeSSL->ArquivoCA().c_str());

    std::string pfx;
    if (FpDFeSSL->UseCertificateHTTP())
    {
        if (auto *openssl = dynamic_cast<TDFeOpenSSL *>(FpDFeSSL->SSLCryptClass()); openssl && openssl->Cert())
        {
            curl_easy_setopt(h, CURLOPT_SSL_CTX_FUNCTION, InstalarCertificado);
            curl_easy_setopt(h, CURLOPT_SSL_CTX_DATA, openssl);
        }
        else if (!(pfx = FpDFeSSL->SSLCryptClass()->GetCertPFXData()).empty())
        {
            curl_blob blob{pfx.data(), pfx.size(), CURL_BLOB_NOCOPY};
            curl_easy_setopt(h, CURLOPT_SSLCERT_BLOB, &blob);
            curl_easy_setopt(h, CURLOPT_SSLCERTTYPE, "P12");
            curl_easy_setopt(h, CURLOPT_KEYPASSWD, FpDFeSSL->GetSenha().c_str());
        }
    }

    const long tempo = FpDFeSSL->TimeOut() > 0 ? FpDFeSSL->TimeOut() : 0;
    curl_easy_setopt(h, CURLOPT_TIMEOUT_MS, tempo);
    curl_easy_setopt(h, CURLOPT_CONNECTTIMEOUT_MS, tempo);

    curl_easy_setopt(h, CURLOPT_WRITEFUNCTION, ZOVaCurlGravarTexto);
    curl_easy_setopt(h, CURLOPT_WRITEDATA, &FDataResp);
    curl_easy_setopt(h, CURLOPT_HEADERFUNCTION, GravarCabecalho);
    curl_easy_setopt(h, CURLOPT_HEADERDATA, &FHeaderResp);
    curl_easy_setopt(h, CURLOPT_NOPROGRESS, 0L);
    curl_easy_setopt(h, CURLOPT_XFERINFOFUNCTION, Progresso);
    curl_easy_setopt(h, CURLOPT_XFERINFODATA, &FAbortar);

    FHeaderResp.clear();
    CURLcode r = FAbortar ? CURLE_ABORTED_BY_CALLBACK : curl_easy_perform(h);
    FAbortar = false;
    long status = 0;
    curl_easy_getinfo(h, CURLINFO_RESPONSE_CODE, &status);
    FpHTTPResultCode = static_cast<int>(status);
    FpInternalErrorCode = static_cast<int>(r);
    if (r != CURLE_OK)
    {
        FLastErrorMsg = erro[0] ? erro : curl_easy_strerror(r);
        throw EZOVaDFeException("Erro Interno: " + std::to_string(FpInternalErrorCode) + "\r\nErro HTTP: " +
                                std::to_string(FpHTTPResultCode) + "\r\nURL: " + FURL + "\r\n" + FLastErrorMsg);
    }
}
