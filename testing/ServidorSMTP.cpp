// ServidorSMTP.cpp - the local SMTP test server of the mail tests.
#include "testing/ServidorSMTP.h"

#include "testing/DFeTestSupport.h"

#include <cstdlib>
#include <stdexcept>
#include <vector>

namespace kivotest
{
// Starts a Python SMTP server as a child process, its options turned into command-line arguments,
// and learns its port from the first line it prints. The mail reader below also goes through
// Python, so messages are parsed by its email package.
TServidorSMTP::TServidorSMTP(const Opcoes &o)
{
    const auto &c = TCertificadosTeste::Instancia();
    std::vector<std::string> argv = {"/usr/bin/python3",
                                     std::string(KIVO_TESTING_SERVICOS_DIR) + "/servidor_teste_smtp.py",
                                     "--cert",
                                     c.ServidorCert,
                                     "--key",
                                     c.ServidorKey,
                                     "--pasta",
                                     fPasta.Caminho()};
    if (o.implicito)
        argv.push_back("--implicito");
    // The password is passed only along with a user name.
    if (!o.usuario.empty())
        argv.insert(argv.end(), {"--usuario", o.usuario, "--senha", o.senha});
    if (o.dsn)
        argv.push_back("--dsn");
    for (const std::string &r : o.recusados)
        argv.insert(argv.end(), {"--recusa", r});
    if (o.recusaQuit)
        argv.push_back("--recusa-quit");
    fProcesso = std::make_unique<TProcessoTeste>(argv);
    // atoi gives 0 for an empty or non-numeric line, so a server that printed no port is caught by
    // the test below.
    fPorta = std::atoi(fProcesso->PrimeiraLinha().c_str());
    if (fPorta <= 0)
        throw std::runtime_error("o servidor SMTP de teste não iniciou");
}

// Each part of the message: its content type, file name and, for text/xml, its content.
std::string PartesEmail(const std::string &arquivo)
{
    // Only parts with a file name are listed. Content that is not text is decoded as latin-1,
    // which accepts every byte value, so a binary attachment does not stop the script.
    const std::string script = R"PY(
import email, email.policy, sys
m = email.message_from_binary_file(open(sys.argv[1], 'rb'), policy=email.policy.default)
for p in m.walk():
    if p.get_filename():
        c = p.get_content()
        print(p.get_content_type(), p.get_filename(), c if isinstance(c, str) else c.decode('latin-1'))
print('Subject:', m['Subject'])
)PY";
    std::string saida;
    Executar("/usr/bin/python3 -c " + Citar(script) + " " + Citar(arquivo), &saida);
    return saida;
}
} // namespace kivotest
