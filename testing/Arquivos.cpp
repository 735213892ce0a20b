// Arquivos.cpp - files, temporary folders, shell commands and child processes for the tests.
#include "testing/Arquivos.h"

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <stdexcept>

#include <csignal>
#include <fcntl.h>
#include <poll.h>
#include <sys/wait.h>
#include <unistd.h>

namespace fs = std::filesystem;

namespace kivotest
{
// Gives the tests file access, shell commands, scratch folders and child processes on top of the
// standard library and POSIX. Failures to read, write or set something up throw, while Executar
// reports through its return value. The two classes own what they create and release it in their
// destructors. The functions share no state, so they can be used in any order.
std::string LerArquivo(const std::string &caminho)
{
    std::ifstream f(caminho, std::ios::binary);
    if (!f)
        throw std::runtime_error("arquivo não pode ser lido: " + caminho);
    std::ostringstream ss;
    ss << f.rdbuf();
    return ss.str();
}

void GravarArquivo(const std::string &caminho, const std::string &conteudo)
{
    std::ofstream f(caminho, std::ios::binary | std::ios::trunc);
    f << conteudo;
    if (!f.flush())
        throw std::runtime_error("arquivo não pode ser gravado: " + caminho);
}

// A quote cannot be escaped inside single quotes, so each one closes the string, adds an escaped
// quote and opens it again: a'b becomes 'a'\''b'.
std::string Citar(const std::string &s)
{
    std::string r = "'";
    for (char c : s)
        r += c == '\'' ? std::string("'\\''") : std::string(1, c);
    return r + "'";
}

int Executar(const std::string &comando, std::string *saida)
{
    // The group takes the stderr of every command of a list or pipeline, not only of the last one.
    FILE *p = popen(("{ " + comando + "\n} 2>&1").c_str(), "r");
    if (!p)
        return -1;
    std::string s;
    // The output is read to its end before pclose waits; a command with much output would
    // otherwise block on a full pipe.
    char buf[4096];
    size_t n;
    while ((n = fread(buf, 1, sizeof buf, p)) > 0)
        s.append(buf, n);
    const int st = pclose(p);
    if (saida)
        *saida = s;
    return WIFEXITED(st) ? WEXITSTATUS(st) : -1;
}

TPastaTemp::TPastaTemp()
{
    std::string modelo = (fs::temp_directory_path() / "kivo-teste-XXXXXX").string();
    if (!mkdtemp(modelo.data()))
        throw std::runtime_error("mkdtemp falhou");
    fCaminho = modelo;
}

TPastaTemp::~TPastaTemp()
{
    // The error_code form keeps a failed removal from throwing out of a destructor.
    std::error_code ec;
    fs::remove_all(fCaminho, ec);
}

TProcessoTeste::TProcessoTeste(const std::vector<std::string> &argv)
{
    int fds[2];
    if (pipe(fds) != 0)
        throw std::runtime_error("pipe falhou");
    fPid = fork();
    if (fPid < 0)
    {
        close(fds[0]);
        close(fds[1]);
        throw std::runtime_error("fork falhou");
    }
    if (fPid == 0)
    {
        dup2(fds[1], STDOUT_FILENO);
        const int nulo = open("/dev/null", O_WRONLY);
        dup2(nulo, STDERR_FILENO);
        close(fds[0]);
        close(fds[1]);
        std::vector<char *> args;
        for (const auto &a : argv)
            args.push_back(const_cast<char *>(a.c_str()));
        args.push_back(nullptr);
        execv(args[0], args.data());
        // Reached only when execv fails. _exit skips the exit handlers and the buffered output
        // that the child copied from the parent.
        _exit(127);
    }
    // The parent must drop its own write end, or it would never see end of file when the child
    // dies without writing a line.
    close(fds[1]);
    pollfd pfd{fds[0], POLLIN, 0};
    char c;
    while (poll(&pfd, 1, 15000) > 0 && read(fds[0], &c, 1) == 1 && c != '\n')
        fPrimeiraLinha += c;
    close(fds[0]);
}

TProcessoTeste::~TProcessoTeste()
{
    if (fPid > 0)
    {
        kill(fPid, SIGTERM);
        waitpid(fPid, nullptr, 0);
    }
}
} // namespace kivotest
