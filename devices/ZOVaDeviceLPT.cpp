// ZOVaDeviceLPT.cpp
#include "devices/ZOVaDeviceLPT.h"
#include "base/ZOVaUtil.h"

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include "devices/ZOVaDevice.h"
#include "devices/ZOVaDeviceUtil.h"

using namespace ZOVaDeviceUtil;

namespace
{
// True for anything stat can reach, device nodes and pipes included; a stat that fails for
// whatever reason counts as absent.
bool Existe(const std::string &ANome)
{
    struct stat st
    {};
    return ::stat(ANome.c_str(), &st) == 0;
}

// Narrower than Existe: Conectar deletes a target only when this is true.
bool ArquivoComum(const std::string &ANome)
{
    struct stat st
    {};
    return ::stat(ANome.c_str(), &st) == 0 && S_ISREG(st.st_mode);
}
}

// ---------------------------------------------------------------------------------------------------------
// Worker
// ---------------------------------------------------------------------------------------------------------

TZOVaThreadEnviaLPT::TZOVaThreadEnviaLPT(TZOVaDeviceLPT *AOwner, const std::string &AString)
    : fsTextoAEnviar(AString), fsOwner(AOwner)
{
    // Tested before the thread starts, because Execute uses fsOwner without a check; throwing here
    // leaves no thread to join.
    if (!AOwner)
        throw EZOVaDeviceException("Uso Inválido da TZOVaThreadEnviaLPT");
    // Started in the constructor body, when the text, the flags and fErro are already initialised,
    // since Execute may touch them at once.
    fThread = std::thread([this] { Execute(); });
}

// The thread uses this object and its transport, so it must end before either goes away. fParar
// stops it between pieces, and the join waits for the piece under way. Destroying a std::thread
// that is still joinable would end the program.
TZOVaThreadEnviaLPT::~TZOVaThreadEnviaLPT()
{
    fParar = true;
    if (fThread.joinable())
        fThread.join();
}

// An exception leaving a thread function ends the program, so whatever the send throws is kept in
// fErro for EnviarStringThread to rethrow on the calling thread.
void TZOVaThreadEnviaLPT::Execute()
{
    try
    {
        if (!fsTextoAEnviar.empty())
        {
            fsBytesSent = 0;
            // 600 bytes go out as 256, 256 and 88. Each piece is a complete EnviarStringNormal,
            // which opens and closes the target.
            for (size_t pos = 0; pos < fsTextoAEnviar.size() && !fParar; pos += 256)
            {
                fsOwner->EnviarStringNormal(fsTextoAEnviar.substr(pos, 256));
                // Counts whole pieces, so 600 bytes end at 768; the waiting loop only looks at
                // whether the number has changed.
                fsBytesSent += 256;
            }
        }
    }
    catch (...)
    {
        fErro = std::current_exception();
    }
    // Must stay the last step: fErro is not atomic, and the other thread may read it only after
    // seeing this flag set.
    fTerminado = true;
}

// ---------------------------------------------------------------------------------------------------------
// Transport
// ---------------------------------------------------------------------------------------------------------

TZOVaDeviceLPT::TZOVaDeviceLPT(TZOVaDevice *AOwner) : TZOVaDeviceClass(AOwner) {}

TZOVaDeviceLPT::~TZOVaDeviceLPT()
{
    FecharArquivo();
}

// The prefixes match in any letter case, but a file name is cut from APorta itself and keeps its
// own case. "lpt2" gives "/dev/lp1"; "LPT0" and "LPTX" fall through and are returned as given.
std::string TZOVaDeviceLPT::ObterNomeArquivo(const std::string &APorta)
{
    const std::string u = UpperCase(APorta);
    if (u.starts_with("FILE:"))
        return APorta.substr(5);
    if (u.size() > 3 && u.starts_with("LPT") && StrIsNumber(u.substr(3)))
    {
        const int n = std::stoi(u.substr(3));
        if (n >= 1)
            return "/dev/lp" + std::to_string(n - 1);
    }
    return APorta;
}

// Opens the target for one send. A text-file port whose file already exists is continued at its
// end, so successive sends add up; in the other cases the target is created or truncated.
// UsarStream also decides the exception type of a failed open, and Conectar reports the two types
// differently.
void TZOVaDeviceLPT::AbrirArquivo()
{
    FecharArquivo();
    const std::string nome = ObterNomeArquivo(fpPorta);
    const bool arquivo = fpOwner->IsTXTFilePort();
    int h;
    if (UsarStream)
    {
        // Opened without O_APPEND, so the seek to the end further down is what keeps the earlier
        // contents of a text file from being overwritten.
        h = (arquivo && Existe(nome)) ? ::open(nome.c_str(), O_RDWR | O_CLOEXEC)
                                      : ::open(nome.c_str(), O_RDWR | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
        if (h < 0)
            throw EZOVaStreamError("Não foi possível abrir o arquivo \"" + nome + "\": " + std::strerror(errno), errno);
        // others may read but not write while it is open
        ::flock(h, LOCK_EX | LOCK_NB);
        ::lseek(h, 0, SEEK_END);
    }
    else
    {
        // O_APPEND puts each write at the end of the file, so this mode needs no seek.
        h = (arquivo && Existe(nome)) ? ::open(nome.c_str(), O_WRONLY | O_APPEND | O_CLOEXEC)
                                      : ::open(nome.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
        if (h < 0)
            throw EZOVaInOutError("Erro de E/S ao abrir \"" + nome + "\": " + std::strerror(errno), errno);
    }
    // Stored only after a successful open; a failed one leaves fsArquivo at -1, as FecharArquivo
    // set it.
    fsArquivo = h;
}

void TZOVaDeviceLPT::EnviarDados(const std::string &ABuffer)
{
    if (fsArquivo < 0)
        return;
    size_t feito = 0;
    // write may take less than it was offered. If 100 of 256 bytes are accepted, the next turn
    // offers the remaining 156 from offset 100.
    while (feito < ABuffer.size())
    {
        const ssize_t n = ::write(fsArquivo, ABuffer.data() + feito, ABuffer.size() - feito);
        if (n < 0)
        {
            // A signal interrupted the call before anything was written, so the same bytes are
            // offered again.
            if (errno == EINTR)
                continue;
            throw EZOVaInOutError(
                "Erro de E/S ao gravar em \"" + ObterNomeArquivo(fpPorta) + "\": " + std::strerror(errno), errno);
        }
        feito += static_cast<size_t>(n);
    }
}

void TZOVaDeviceLPT::FecharArquivo()
{
    if (fsArquivo >= 0)
    {
        ::close(fsArquivo);
        // -1 marks the target as closed, so the repeated calls from AbrirArquivo, Desconectar and
        // the destructor do nothing and cannot close a descriptor number that has been reused
        // since.
        fsArquivo = -1;
    }
}

// One complete send: open, write through EnviarEmPedacos, close. The target is closed on the error
// path too, so it is not held between sends. An empty string still opens and closes it, which
// Conectar uses as a probe.
void TZOVaDeviceLPT::EnviarStringNormal(const std::string &AString)
{
    AbrirArquivo();
    try
    {
        EnviarEmPedacos(AString, [this](const std::string &p) { EnviarDados(p); });
    }
    catch (...)
    {
        FecharArquivo();
        throw;
    }
    FecharArquivo();
}

void TZOVaDeviceLPT::Conectar(const std::string &APorta, int ATimeOutMilissegundos)
{
    TZOVaDeviceClass::Conectar(APorta, ATimeOutMilissegundos);
    const std::string nome = ObterNomeArquivo(APorta);
    GravaLog("  NomeArq: " + nome);
    // Only a regular file is started anew; a device node or pipe named as a file is never removed.
    if (fpOwner->IsTXTFilePort() && ArquivoComum(nome))
    {
        GravaLog("  DeleteFile(" + nome + ")");
        ::unlink(nome.c_str());
    }
    try
    {
        // The empty send shows at connect time whether the target can be opened, and it recreates
        // the text file that was just deleted, so later sends find it and append.
        EnviarStringNormal({});
    }
    catch (const EZOVaStreamError &E)
    {
        // A text-file port keeps the full message with file name and system reason; other ports
        // get a short text naming the port the caller gave. The error code is passed on in both
        // cases.
        const std::string msg = fpOwner->IsTXTFilePort() ? std::string(E.what()) : "Porta " + APorta + " não acessível";
        DoException(EZOVaStreamError(msg, E.Codigo()));
    }
    catch (const EZOVaInOutError &E)
    {
        DoException(EZOVaDeviceException(std::string(EZOVaInOutError::KindName()) + ": " + E.what()));
    }
}

void TZOVaDeviceLPT::Desconectar(bool IgnorarErros)
{
    TZOVaDeviceClass::Desconectar(IgnorarErros);
    FecharArquivo();
}

void TZOVaDeviceLPT::EnviaString(const std::string &AString)
{
    GravaLog(std::string("  TZOVaDeviceLPT.EnviaString ") + (UsarThread ? " - UsarThread" : ""));
    if (UsarThread)
        EnviarStringThread(AString);
    else
        EnviarStringNormal(AString);
}

// Sends on a worker thread while the calling thread waits, polling every 200 ms. The time limit
// applies to each step of progress, not to the whole send: with a time-out of 3000 ms a long text
// may take far longer, as long as no 256-byte piece holds the count still for more than 3 seconds.
void TZOVaDeviceLPT::EnviarStringThread(const std::string &AString)
{
    TZOVaThreadEnviaLPT worker(this, AString);
    // The wait window after each reported progress is the device's time-out; a window shorter than the
    // 200 ms between polls would fail every piece that is not finished at once.
    const int janela = std::max(fpOwner->TimeOutMilissegundos(), 400);
    // Differs from every count the worker can report at the start, so the first turn of the loop
    // restarts the window.
    int visto = -1;
    long long limite = AgoraMs() + janela;
    bool esgotado = false;
    while (!worker.Terminado())
    {
        if (worker.BytesSent() != visto)
        {
            visto = worker.BytesSent();
            limite = AgoraMs() + janela;
        }
        if (fpOwner->ProcessMessages() && fpOwner->OnProcessarMensagens)
            fpOwner->OnProcessarMensagens();
        if (AgoraMs() > limite)
        {
            esgotado = true;
            break;
        }
        Dormir(200);
    }
    // Only sets the stop flag. The join happens in the worker's destructor when this method is
    // left, by return or by exception, so a send already under way is waited for.
    worker.Terminate();
    if (esgotado)
        DoException(EZOVaDeviceException("Erro gravando em: " + fpPorta + " "));
    // Reached after Terminado() was seen true, which is what makes reading the worker's exception
    // valid here.
    if (worker.Erro())
        std::rethrow_exception(worker.Erro());
}
