// DFeTestSupport.h - test certificates made with the openssl command (a test CA, A1-like PFX files, server
// certificates) and the local HTTPS test service that presents them.
#pragma once

#include "testing/Arquivos.h"

#include <memory>
#include <string>
#include <vector>

namespace kivotest
{
// Made once per test program. All under one temporary folder.
struct TCertificadosTeste
{
    std::string Pasta;
    std::string CA;               // PEM of the test CA
    std::string PFXModerno;       // A1 with CNPJ in the subject and the ICP-Brasil otherName (AES)
    std::string PFXLegado;        // the same certificate exported with -legacy (RC2-40/3DES)
    std::string CertPEM;          // PEM of that certificate, for openssl x509 comparisons
    std::string PFXSoCPF;         // holder data only (2.16.76.1.3.1), no CNPJ in the subject
    std::string PFXOutroCNPJ;     // another company's A1
    std::string PFXVenceEm10Dias; // that company's A1, valid for 10 more days
    std::string PFXVencido;       // the first company's A1, expired on 02/01/2020
    std::string Senha = "senha123";
    std::string ServidorCert, ServidorKey;                 // localhost, signed by the test CA
    std::string CAEstranha;                                // an unrelated CA
    std::string ServidorEstranhoCert, ServidorEstranhoKey; // localhost, signed by the unrelated CA

    static const TCertificadosTeste &Instancia();
};

// The local HTTPS test service (servicos/servico_teste_https.py): answers from files, a log of every request.
class TServicoHTTPS
{
public:
    struct Opcoes
    {
        bool certificadoEstranho = false; // present the certificate of the unrelated CA
        bool exigirCliente = false;       // refuse clients without a certificate of the test CA
        std::string respostas;            // folder of answer files
    };
    explicit TServicoHTTPS(const Opcoes &o);
    TServicoHTTPS() : TServicoHTTPS(Opcoes{}) {}
    std::string URL(const std::string &caminho) const;
    // One JSON object per request received so far.
    std::vector<std::string> Requisicoes() const;
    std::string Corpo(size_t n) const; // raw body of request n (from 1)

private:
    TPastaTemp fPasta;
    std::string fLog;
    std::unique_ptr<TProcessoTeste> fProcesso;
    int fPorta = 0;
};
} // namespace kivotest
