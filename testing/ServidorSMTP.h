// ServidorSMTP.h - the local SMTP test server of the mail tests (servicos/servidor_teste_smtp.py, aiosmtpd):
// STARTTLS or implicit TLS with the server certificate of the test CA, optional login; each message saved as
// <n>.eml with its envelope in <n>.env.
#pragma once

#include "testing/Arquivos.h"

#include <memory>
#include <string>
#include <vector>

namespace kivotest
{
// Each attached part of a saved message: its content type, file name and content (text as it is, bytes as
// Latin-1), one line each, then the line "Subject: " and the subject.
std::string PartesEmail(const std::string &arquivo);

class TServidorSMTP
{
public:
    struct Opcoes
    {
        bool implicito = false;
        std::string usuario, senha;
        bool dsn = false;                        // announces DSN; the envelope then carries the commands' parameters
        std::vector<std::string> recusados = {}; // recipients refused with 550
        bool recusaQuit = false;                 // QUIT answered with 554
    };
    explicit TServidorSMTP(const Opcoes &o);
    TServidorSMTP() : TServidorSMTP(Opcoes{}) {}
    int Porta() const { return fPorta; }
    // Message n (from 1) as received, and its envelope; a message that did not arrive throws.
    std::string Mensagem(int n) const { return LerArquivo(CaminhoMensagem(n)); }
    std::string Envelope(int n) const { return LerArquivo(fPasta / (std::to_string(n) + ".env")); }
    std::string CaminhoMensagem(int n) const { return fPasta / (std::to_string(n) + ".eml"); }

private:
    TPastaTemp fPasta;
    std::unique_ptr<TProcessoTeste> fProcesso;
    int fPorta = 0;
};
} // namespace kivotest
