// PublicadorTeste.cpp - keys and signatures made by the openssl command, apart from the code under test.
#include "testing/PublicadorTeste.h"

#include "testing/Arquivos.h"

#include <cstdlib>
#include <stdexcept>

namespace kivotest
{
namespace
{
// Makes short-lived keys and certificates with the openssl command and signs files with them. The
// constructor fills a temporary folder with two self-signed CAs and a signer certificate issued by
// each; signing later picks a signer by its CA's name. A command that fails here throws with its
// text and output, so a broken setup is not mistaken for a test result.
void executa(const std::string &comando)
{
    std::string saida;
    if (Executar(comando, &saida) != 0)
        throw std::runtime_error(comando + "\n" + saida);
}
} // namespace

TPublicadorTeste::TPublicadorTeste()
{
    // mkdtemp writes the chosen name over the XXXXXX, so it needs a writable string.
    std::string modelo = "/tmp/kivo-publicador-XXXXXX";
    if (!::mkdtemp(modelo.data()))
        throw std::runtime_error("mkdtemp");
    fPasta = modelo;
    for (const char *ca : {"ca", "outra"})
    {
        const std::string c = fPasta + "/" + ca;
        executa("openssl req -x509 -newkey rsa:2048 -nodes -days 2 -subj '/CN=" + std::string(ca) + "' -keyout " +
                Citar(c + ".key") + " -out " + Citar(c + ".pem") + " 2>&1");
        executa("openssl req -newkey rsa:2048 -nodes -subj '/CN=assinante " + std::string(ca) + "' -keyout " +
                Citar(c + "-ass.key") + " -out " + Citar(c + "-ass.csr") + " 2>&1");
        // Needs the CA pair and the request made by the two commands above.
        executa("openssl x509 -req -days 2 -in " + Citar(c + "-ass.csr") + " -CA " + Citar(c + ".pem") + " -CAkey " +
                Citar(c + ".key") + " -CAcreateserial -out " + Citar(c + "-ass.pem") + " 2>&1");
    }
}

TPublicadorTeste::~TPublicadorTeste()
{
    // Not through executa, whose exception would end the program if it left a destructor.
    Executar("rm -rf " + Citar(fPasta));
}

std::string TPublicadorTeste::certificado() const
{
    return fPasta + "/ca.pem";
}

void TPublicadorTeste::assina(const std::string &arquivo, const char *ca) const
{
    const std::string c = fPasta + "/" + ca;
    // -binary stops openssl from converting line ends, so the signature covers the exact bytes of
    // the file.
    executa("openssl cms -sign -binary -outform DER -in " + Citar(arquivo) + " -signer " + Citar(c + "-ass.pem") +
            " -inkey " + Citar(c + "-ass.key") + " -out " + Citar(arquivo + ".sig") + " 2>&1");
}

std::string TPublicadorTeste::assinatura(const std::string &bytes, const char *ca) const
{
    TPastaTemp pasta;
    const std::string arquivo = pasta / "conteudo";
    GravarArquivo(arquivo, bytes);
    assina(arquivo, ca);
    return LerArquivo(arquivo + ".sig");
}

const TPublicadorTeste &PublicadorTeste()
{
    // Built at the first call and destroyed at program exit, which removes the folder.
    static const TPublicadorTeste p;
    return p;
}
} // namespace kivotest
