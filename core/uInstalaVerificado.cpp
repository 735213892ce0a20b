// uInstalaVerificado: write beside the target, verify that file, rename.
#include "core/uInstalaVerificado.h"

#include "core/uIniFile.h"
#include "core/uParametro.h"
#include "fiscal/common/ZOVaAssinaturaCodigo.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

#include <cerrno>
#include <cstdio>
#include <cstring>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace
{
// Reads errno, so it has to be called before any other system call can change it.
QString textoErrno(const QString &acao, const QString &caminho)
{
    return QStringLiteral("%1 %2: %3").arg(acao, caminho, QString::fromLocal8Bit(std::strerror(errno)));
}

// Writes `bytes` into a new file, flushed to disk, with `modo`; the reason on failure.
bool gravaNovo(const QString &caminho, const QByteArray &bytes, mode_t modo, QString &erro)
{
    const QByteArray c = QFile::encodeName(caminho);
    ::unlink(c.constData());
    // O_EXCL refuses any name that exists, even a symbolic link, which is why a leftover from an
    // interrupted run is unlinked first. The file starts private to its owner and gets `modo` only
    // once its content is complete.
    const int fd = ::open(c.constData(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0600);
    if (fd < 0)
    {
        erro = textoErrno(QStringLiteral("Não foi possível criar"), caminho);
        return false;
    }
    bool ok = true;
    // write may take less than asked: of 10000 bytes it may store 4096, and the next turn then
    // goes on from there with 5904.
    for (qsizetype feito = 0; ok && feito < bytes.size();)
    {
        const ssize_t w = ::write(fd, bytes.constData() + feito, size_t(bytes.size() - feito));
        // A signal interrupted the call before anything was written, so the same piece is tried
        // again.
        if (w < 0 && errno == EINTR)
            continue;
        // Zero counts as failure too; otherwise the loop could turn forever without advancing.
        ok = w > 0;
        feito += ok ? w : 0;
    }
    // The chain stops at the first failed step, so an incomplete file does not receive its final
    // mode. It stays on disk for the caller to remove.
    ok = ok && ::fsync(fd) == 0 && ::fchmod(fd, modo) == 0;
    // The descriptor is closed on every path, and a failure counts because some file systems
    // report a write error only at this point.
    if (::close(fd) != 0)
        ok = false;
    if (!ok)
        erro = textoErrno(QStringLiteral("Não foi possível gravar"), caminho);
    return ok;
}

// Flushes a folder so that a rename inside it survives a power cut.
void sincronizaPasta(const QString &pasta)
{
    const int fd = ::open(QFile::encodeName(pasta).constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    // A folder that cannot be opened is passed over: the rename has already happened and the
    // result does not depend on this flush.
    if (fd >= 0)
    {
        ::fsync(fd);
        ::close(fd);
    }
}

QString recusa(const QString &nome, const QString &porque)
{
    return QStringLiteral("O arquivo %1 da atualização foi recusado: %2. O arquivo instalado foi mantido.")
        .arg(nome, porque);
}

// Verifies the file `arquivo` against `assinatura` written to `caminhoAssinatura`; empty when it verifies.
QString verificaArquivo(const QString &nome, const QString &arquivo, const QByteArray &assinatura,
                        const QString &caminhoAssinatura, const QString &certificado)
{
    QString erro;
    // The verifier takes file names, so the signature has to be on disk beside the content.
    if (!gravaNovo(caminhoAssinatura, assinatura, 0600, erro))
        return erro;
    const TResultadoAssinatura r = VerificaAssinaturaCodigo(QFile::encodeName(arquivo).toStdString(),
                                                            QFile::encodeName(caminhoAssinatura).toStdString(),
                                                            QFile::encodeName(certificado).toStdString());
    // Removed before the result is looked at, so neither outcome leaves it behind.
    QFile::remove(caminhoAssinatura);
    return r.valida
               ? QString()
               : recusa(nome, QStringLiteral("a assinatura não confere (%1)").arg(QString::fromStdString(r.motivo)));
}

// The refusals that need no file: a missing or empty row, a missing signature.
QString faltaAlgo(const QString &nome, const std::optional<QByteArray> &bytes,
                  const std::optional<QByteArray> &assinatura)
{
    // An empty row is treated like a missing one. Callers dereference both optionals only after
    // this function has returned an empty text.
    if (!bytes || bytes->isEmpty())
        return recusa(nome, QStringLiteral("o arquivo está vazio ou ausente na base de atualização"));
    if (!assinatura || assinatura->isEmpty())
        return recusa(
            nome, QStringLiteral("a assinatura (%1) está ausente na base de atualização").arg(LinhaAssinatura(nome)));
    return QString();
}
} // namespace

QString CertificadoPublicador()
{
    return TIniFile(TParametro::ArquivoIni())
        .readString(QStringLiteral("Atualizacao"), QStringLiteral("CertificadoPublicador"),
                    QStringLiteral("/etc/kivo/publisher.pem"));
}

TInstalacaoVerificada InstalaVerificado(const QString &nome, const std::optional<QByteArray> &bytes,
                                        const std::optional<QByteArray> &assinatura, const QString &certificado,
                                        const QString &destino, mode_t modo)
{
    TInstalacaoVerificada r;
    r.motivo = faltaAlgo(nome, bytes, assinatura);
    // An empty `motivo` means no objection, so the flag follows from the text, here and after the
    // signature check.
    r.recusado = !r.motivo.isEmpty();
    if (r.recusado)
        return r;
    // The same folder means the same file system, which rename needs to replace the target in one
    // step. For "/opt/a" the names are "/opt/a.novo" and "/opt/a.novo.sig".
    const QString temp = destino + QStringLiteral(".novo");
    // A failure here sets `motivo` but leaves `recusado` false: the disk failed, not the file, and
    // a later try may work.
    if (!gravaNovo(temp, *bytes, modo, r.motivo))
    {
        QFile::remove(temp);
        return r;
    }
    r.motivo = verificaArquivo(nome, temp, *assinatura, temp + QStringLiteral(".sig"), certificado);
    r.recusado = !r.motivo.isEmpty();
    if (r.recusado)
    {
        QFile::remove(temp);
        return r;
    }
    // Up to this point the target has not been touched, so each earlier return leaves the
    // installed file in place.
    if (::rename(QFile::encodeName(temp).constData(), QFile::encodeName(destino).constData()) != 0)
    {
        r.motivo = textoErrno(QStringLiteral("Não foi possível substituir"), destino);
        QFile::remove(temp);
        return r;
    }
    sincronizaPasta(QFileInfo(destino).absolutePath());
    r.instalado = true;
    return r;
}

QString VerificaBytesAssinados(const QString &nome, const QByteArray &bytes,
                               const std::optional<QByteArray> &assinatura, const QString &certificado)
{
    // `bytes` becomes a filled optional in this call, so for the content only the empty case can
    // be refused.
    const QString falta = faltaAlgo(nome, bytes, assinatura);
    if (!falta.isEmpty())
        return falta;
    // The folder and its content are deleted when this object goes out of scope, on every return.
    // Its unique name lets the file inside have a fixed one.
    QTemporaryDir pasta;
    if (!pasta.isValid())
        return recusa(nome, QStringLiteral("não foi possível criar uma pasta temporária para a verificação"));
    const QString arquivo = pasta.filePath(QStringLiteral("conteudo"));
    QString erro;
    // The system's text is wrapped by recusa so that the reason names `nome` and not just the
    // temporary path.
    if (!gravaNovo(arquivo, bytes, 0600, erro))
        return recusa(nome, erro);
    return verificaArquivo(nome, arquivo, *assinatura, arquivo + QStringLiteral(".sig"), certificado);
}
