// Arquivos.h - files, temporary folders, shell commands and child processes for the tests.
#pragma once

#include <string>
#include <vector>

#include <sys/types.h>

namespace kivotest
{
// The bytes of a file. A file that cannot be read throws std::runtime_error naming it: a test that compares
// what was written must not pass on an empty string because nothing was written.
std::string LerArquivo(const std::string &caminho);
// Writes the bytes (truncating); throws std::runtime_error when the file cannot be written.
void GravarArquivo(const std::string &caminho, const std::string &conteudo);

// Single-quoted for the shell: any byte of s stays literal.
std::string Citar(const std::string &s);
// Runs a shell command; returns its exit status (-1 when it did not exit normally) and puts stdout and stderr,
// merged, into saida.
int Executar(const std::string &comando, std::string *saida = nullptr);

// A fresh folder under the system's temporary folder, removed with everything in it by the destructor.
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

// A child process we started; stopped (SIGTERM, then waited for) by the destructor. Its stderr goes to
// /dev/null: the local services' own diagnostics (expected TLS failures among them) stay out of the report.
class TProcessoTeste
{
public:
    // Starts argv (argv[0] is a path, not looked up) and reads the first line of its stdout, waiting 15 s at most.
    explicit TProcessoTeste(const std::vector<std::string> &argv);
    ~TProcessoTeste();
    TProcessoTeste(const TProcessoTeste &) = delete;
    TProcessoTeste &operator=(const TProcessoTeste &) = delete;
    const std::string &PrimeiraLinha() const { return fPrimeiraLinha; }

private:
    pid_t fPid = -1;
    std::string fPrimeiraLinha;
};
} // namespace kivotest
