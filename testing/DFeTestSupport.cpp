// DFeTestSupport.cpp - test certificates and the local HTTPS test service.
#include "testing/DFeTestSupport.h"

#include <cstdlib>
#include <filesystem>
#include <sstream>
#include <stdexcept>

namespace kivotest
{
namespace
{
// Makes certificates with the openssl command and runs a Python HTTPS service that presents them.
// Fabrica's constructor writes the configuration, then makes the CAs, the certificates and the PFX
// files, in an order where each command finds its input on disk; Exigir turns a non-zero exit into
// an exception carrying the command and its output. Instancia keeps that one factory and hands out
// its paths. Each TServicoHTTPS takes its files from there, starts a process, learns the port from
// its first output line and reads requests back from the log.
void Exigir(const std::string &comando)
{
    std::string saida;
    if (Executar(comando, &saida) != 0)
        throw std::runtime_error("falhou: " + comando + "\n" + saida);
}

// Extension sections, chosen by name in NovoCertificado. "outro" has no subjectAltName, so its
// company number stands only in the subject; "a1" carries 11222333000181 in both places.
// "servidor" needs the IP entry because URL() addresses the service by 127.0.0.1.
const char *kExtensoes = R"([a1]
basicConstraints=CA:FALSE
keyUsage=digitalSignature,keyEncipherment,nonRepudiation
extendedKeyUsage=clientAuth,emailProtection
subjectAltName=otherName:2.16.76.1.3.4;OCTETSTRING:010119805299822472500000000000000000000000,otherName:2.16.76.1.3.3;OCTETSTRING:11222333000181
[cpf]
basicConstraints=CA:FALSE
keyUsage=digitalSignature,keyEncipherment
subjectAltName=otherName:2.16.76.1.3.1;OCTETSTRING:010119805299822472500000000000000000000000
[outro]
basicConstraints=CA:FALSE
keyUsage=digitalSignature,keyEncipherment
[servidor]
basicConstraints=CA:FALSE
keyUsage=digitalSignature,keyEncipherment
extendedKeyUsage=serverAuth
subjectAltName=DNS:localhost,IP:127.0.0.1
)";

struct Fabrica
{
    TPastaTemp pasta;
    TCertificadosTeste c;

    std::string Em(const std::string &n) const { return Citar(pasta / n); }

    void NovaCA(const std::string &nome, const std::string &cn)
    {
        // -nodes leaves the key unencrypted, so the later signing commands never stop to ask for a
        // password.
        Exigir("openssl req -x509 -newkey rsa:2048 -nodes -keyout " + Em(nome + ".key") + " -out " + Em(nome + ".pem") +
               " -days 3650 -subj " + Citar("/C=BR/O=ICP-Brasil Teste/CN=" + cn));
    }

    // Needs ext.cnf and the CA's .pem and .key already in the folder. `nome` becomes the base name
    // of the .key, .csr and .pem files.
    void NovoCertificado(const std::string &nome, const std::string &ca, const std::string &sujeito,
                         const std::string &serie, const std::string &secao, int dias = 400)
    {
        Exigir("openssl req -newkey rsa:2048 -nodes -keyout " + Em(nome + ".key") + " -out " + Em(nome + ".csr") +
               " -subj " + Citar(sujeito));
        // The extensions come from ext.cnf at signing, not from the request. -set_serial gives the
        // number directly, so no serial file is kept for the CA.
        Exigir("openssl x509 -req -in " + Em(nome + ".csr") + " -CA " + Em(ca + ".pem") + " -CAkey " + Em(ca + ".key") +
               " -set_serial " + serie + " -days " + std::to_string(dias) + " -out " + Em(nome + ".pem") +
               " -extfile " + Em("ext.cnf") + " -extensions " + secao);
    }

    // `arquivo` is apart from `nome` so that one certificate can be exported twice, as "a1" is,
    // with modern and with legacy encryption.
    std::string Exportar(const std::string &nome, const std::string &arquivo, bool legado)
    {
        Exigir("openssl pkcs12 -export " + std::string(legado ? "-legacy " : "") + "-in " + Em(nome + ".pem") +
               " -inkey " + Em(nome + ".key") + " -out " + Em(arquivo) + " -passout pass:" + c.Senha);
        return pasta / arquivo;
    }

    Fabrica()
    {
        GravarArquivo(pasta / "ext.cnf", kExtensoes);
        NovaCA("ca", "AC TESTE RFB v5");
        NovaCA("estranha", "AC ESTRANHA");
        NovoCertificado("a1", "ca", "/C=BR/O=ICP-Brasil/OU=Teste/CN=EMPRESA TESTE LTDA:11222333000181",
                        "0x1A2B3C4D5E6F", "a1");
        NovoCertificado("cpf", "ca", "/C=BR/O=ICP-Brasil/CN=FULANO DE TAL", "0x0BCD", "cpf");
        NovoCertificado("outro", "ca", "/C=BR/O=ICP-Brasil/CN=OUTRA EMPRESA SA:11444777000161", "0x77", "outro");
        // Same subject and section as "outro"; only the serial (0x78, not 0x77) and the 10 days
        // instead of 400 differ.
        NovoCertificado("curto", "ca", "/C=BR/O=ICP-Brasil/CN=OUTRA EMPRESA SA:11444777000161", "0x78", "outro", 10);
        NovoCertificado("servidor", "ca", "/CN=localhost", "0x1001", "servidor");
        // Same name and extensions as "servidor", so a client that trusts only the test CA refuses
        // it for its issuer, not for its host.
        NovoCertificado("servidor-estranho", "estranha", "/CN=localhost", "0x1002", "servidor");
        c.Pasta = pasta.Caminho();
        c.CA = pasta / "ca.pem";
        c.CertPEM = pasta / "a1.pem";
        c.PFXModerno = Exportar("a1", "a1.pfx", false);
        c.PFXLegado = Exportar("a1", "a1-legado.pfx", true);
        c.PFXSoCPF = Exportar("cpf", "cpf.pfx", false);
        c.PFXOutroCNPJ = Exportar("outro", "outro.pfx", false);
        c.PFXVenceEm10Dias = Exportar("curto", "curto.pfx", false);
        // Expired on 02/01/2020: openssl ca takes explicit validity dates.
        GravarArquivo(pasta / "ca.cnf", "[ca]\ndefault_ca=t\n[t]\ndatabase=index.txt\nnew_certs_dir=.\nserial=serial\n"
                                        "default_md=sha256\npolicy=p\n[p]\ncommonName=supplied\n");
        // openssl ca keeps its records in files that must exist beforehand: an empty index means
        // nothing issued yet, and 01 is the first serial.
        GravarArquivo(pasta / "index.txt", "");
        GravarArquivo(pasta / "serial", "01\n");
        Exigir("openssl req -newkey rsa:2048 -nodes -keyout " + Em("vencido.key") + " -out " + Em("vencido.csr") +
               " -subj '/CN=EMPRESA TESTE LTDA:11222333000181'");
        // The cd is needed because ca.cnf names index.txt, serial and new_certs_dir by relative
        // paths. -batch answers the signing prompts.
        Exigir("cd " + Citar(pasta.Caminho()) + " && openssl ca -batch -config ca.cnf -cert ca.pem -keyfile ca.key " +
               "-in vencido.csr -out vencido.pem -startdate 20200101000000Z -enddate 20200102000000Z -notext");
        c.PFXVencido = Exportar("vencido", "vencido.pfx", false);
        c.ServidorCert = pasta / "servidor.pem";
        c.ServidorKey = pasta / "servidor.key";
        c.CAEstranha = pasta / "estranha.pem";
        c.ServidorEstranhoCert = pasta / "servidor-estranho.pem";
        c.ServidorEstranhoKey = pasta / "servidor-estranho.key";
    }
};
} // namespace

const TCertificadosTeste &TCertificadosTeste::Instancia()
{
    // Built at the first call, even with several threads calling; if the constructor throws, the
    // next call tries again.
    static Fabrica f;
    return f.c;
}

TServicoHTTPS::TServicoHTTPS(const Opcoes &o)
{
    const auto &c = TCertificadosTeste::Instancia();
    fLog = fPasta / "requisicoes.log";
    // Certificate and key switch on the same flag, so they stay a pair. --ca remains the test CA
    // even when the server presents the unrelated one's certificate.
    std::vector<std::string> argv = {"/usr/bin/python3",
                                     std::string(KIVO_TESTING_SERVICOS_DIR) + "/servico_teste_https.py",
                                     "--cert",
                                     o.certificadoEstranho ? c.ServidorEstranhoCert : c.ServidorCert,
                                     "--key",
                                     o.certificadoEstranho ? c.ServidorEstranhoKey : c.ServidorKey,
                                     "--ca",
                                     c.CA,
                                     "--respostas",
                                     o.respostas.empty() ? fPasta.Caminho() : o.respostas,
                                     "--log",
                                     fLog};
    if (o.exigirCliente)
        argv.push_back("--exigir-cliente");
    fProcesso = std::make_unique<TProcessoTeste>(argv);
    // atoi gives 0 for an empty or non-numeric line, so a service that failed to start ends in the
    // exception below.
    fPorta = std::atoi(fProcesso->PrimeiraLinha().c_str());
    if (fPorta <= 0)
        throw std::runtime_error("o serviço HTTPS de teste não iniciou");
}

std::string TServicoHTTPS::URL(const std::string &caminho) const
{
    return "https://127.0.0.1:" + std::to_string(fPorta) + caminho;
}

std::vector<std::string> TServicoHTTPS::Requisicoes() const
{
    std::vector<std::string> r;
    if (!std::filesystem::exists(fLog)) // the service writes the log at its first request
        return r;
    std::istringstream ss(LerArquivo(fLog));
    std::string linha;
    while (std::getline(ss, linha))
        if (!linha.empty())
            r.push_back(linha);
    return r;
}

std::string TServicoHTTPS::Corpo(size_t n) const
{
    // Bodies lie beside the log, one file per request: request 2 is in requisicoes.log.2.
    return LerArquivo(fLog + "." + std::to_string(n));
}
} // namespace kivotest
