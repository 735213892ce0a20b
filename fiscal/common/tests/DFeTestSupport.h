// DFeTestSupport.h
//   Test support of the fiscal common layer: a temporary folder, test certificates made with the openssl
//   command (a test CA, A1-like PFX files, server certificates) and the local HTTPS test service.
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include <sys/types.h>

namespace dfetest
{
// Runs a shell command, returns its exit status and puts stdout (and stderr) into saida.
int Executar(const std::string &comando, std::string *saida = nullptr);
std::string LerArquivo(const std::string &caminho);
void GravarArquivo(const std::string &caminho, const std::string &conteudo);
std::string Citar(const std::string &s); // single-quoted for the shell
// The message of the EZOVaDFeException that f raises; "" when it raises nothing.
std::string MensagemDeErro(const std::function<void()> &f);

class TPastaTemp
{
public:
    TPastaTemp();
    ~TPastaTemp();
    TPastaTemp(const TPastaTemp &) = delete;
    TPastaTemp &operator=(const TPastaTemp &) = delete;
    const std::string &Caminho() const { return fCaminho; }
    std::string operator/(const std::string &nome) const { return fCaminho + "/" + nome; }

private:
    std::string fCaminho;
};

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

// A child process we started; stopped (SIGTERM, then waited for) by the destructor.
class TProcessoTeste
{
public:
    // Starts argv and reads the first line of its stdout.
    explicit TProcessoTeste(const std::vector<std::string> &argv);
    ~TProcessoTeste();
    TProcessoTeste(const TProcessoTeste &) = delete;
    TProcessoTeste &operator=(const TProcessoTeste &) = delete;
    const std::string &PrimeiraLinha() const { return fPrimeiraLinha; }

private:
    pid_t fPid = -1;
    std::string fPrimeiraLinha;
};

// The local HTTPS test service (data/servico_teste_https.py).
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
// The local SMTP test server (data/servidor_teste_smtp.py, aiosmtpd): STARTTLS or implicit TLS with the
// server certificate of the test CA, optional login; each message saved as <n>.eml with <n>.env.
class TServidorSMTP
{
public:
    struct Opcoes
    {
        bool implicito = false;
        std::string usuario, senha;
    };
    explicit TServidorSMTP(const Opcoes &o);
    TServidorSMTP() : TServidorSMTP(Opcoes{}) {}
    int Porta() const { return fPorta; }
    std::string Mensagem(int n) const { return LerArquivo(fPasta / (std::to_string(n) + ".eml")); }
    std::string Envelope(int n) const { return LerArquivo(fPasta / (std::to_string(n) + ".env")); }
    std::string CaminhoMensagem(int n) const { return fPasta / (std::to_string(n) + ".eml"); }

private:
    TPastaTemp fPasta;
    std::unique_ptr<TProcessoTeste> fProcesso;
    int fPorta = 0;
};
} // namespace dfetest
