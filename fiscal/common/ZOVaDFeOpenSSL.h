// ZOVaDFeOpenSSL.h
//   Certificate and crypto back-end on OpenSSL 3: PKCS#12 from memory, X.509 data, EVP digests and RSA
//   signatures, and a folder of PFX files standing in for the platform's certificate store.
#pragma once

#include "fiscal/common/ZOVaDFeSSL.h"

typedef struct x509_st X509;
typedef struct evp_pkey_st EVP_PKEY;

// Loads the "default" and "legacy" providers once per process, so PFX files with RC2/3DES encryption open.
void DFeOpenSSLInicializar();

class TDFeOpenSSL : public TDFeSSLCryptClass
{
public:
    explicit TDFeOpenSSL(TDFeSSL *ADFeSSL);
    ~TDFeOpenSSL() override;
    const char *ClassName() const override { return "TDFeOpenSSL"; }

    void CarregarCertificadoDeDadosPFX() override;
    // Searches the facade's PastaCertificados for a PFX whose serial number is the facade's NumeroSerie.
    void CarregarCertificadoDeNumeroSerie() override;
    void LerCertificadosStore() override;
    void Clear() override;
    std::string Versao() override;
    std::string CalcHash(std::istream &AStream, TSSLDgst Digest, bool Assina) override;
    bool ValidarHash(std::istream &AStream, TSSLDgst Digest, const std::string &Hash, bool Assinado) override;
    void DescarregarCertificado() override;
    bool CarregarCertificadoPublico(const std::string &DadosX509Base64) override;

    // The loaded certificate and key, for the HTTPS transport (not owned by the caller).
    X509 *Cert() const { return FCert; }
    EVP_PKEY *PrivKey() const { return FPrivKey; }

    static const char *NomeDigest(TSSLDgst d);
    // The library's version text, after the version is worked out (OpenSSLOldVersion).
    std::string OpenSSLVersion();
    // Works out the version once after each Clear, and whether it is older than 1.1.0 (a digest context held by
    // the caller there).
    bool OpenSSLOldVersion();
    // The numeric version as 9 hexadecimal digits cut 2, 2, 2 and the rest ("01.01.01.00F" for 1.1.1); the text
    // between the version text's first and second blank when the number is 0.
    static std::string VersaoDoNumero(unsigned long numero, const std::string &texto);
    // Whether a dot-separated version is lower than another, part by part (numbers as numbers, others as text).
    static bool VersaoMenor(const std::string &versao, const std::string &referencia);

private:
    bool LerPFXInfo(const std::string &pfx, const std::string &senha);
    void GetCertInfo();
    std::string GetTaxIDFromExtensions();
    TDateTime GetNotAfter() const; // end of validity in local time; 0 when the certificate gives none

    EVP_PKEY *FPrivKey = nullptr;
    X509 *FCert = nullptr;
    std::string FVersion;
    bool FOldVersion = false;
};
