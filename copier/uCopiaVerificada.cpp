// uCopiaVerificada: copy beside the target, flush, mode 0755, verify, rename.
#include "copier/uCopiaVerificada.h"

#include "core/uIniFile.h"
#include "core/uParametro.h"
#include "fiscal/common/ZOVaAssinaturaCodigo.h"

#include <QDir>
#include <QFileInfo>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <vector>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace
{
QString textoErro(const QString &acao, const QString &caminho)
{
    return QStringLiteral("%1 %2: %3").arg(acao, caminho, QString::fromLocal8Bit(std::strerror(errno)));
}

// Copies origem into a new file `temp`, flushed and 0755; false with the reason on any failure.
bool copiaParaTemporario(const QString &origem, const QString &temp, QString &erro)
{
    const QByteArray o = QFile::encodeName(origem), t = QFile::encodeName(temp);
    const int in = ::open(o.constData(), O_RDONLY | O_CLOEXEC);
    if (in < 0)
    {
        erro = textoErro(QStringLiteral("Não foi possível abrir"), origem);
        return false;
    }
    const int out = ::open(t.constData(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0600);
    if (out < 0)
    {
        erro = textoErro(QStringLiteral("Não foi possível criar"), temp);
        ::close(in);
        return false;
    }
    std::vector<char> buffer(1 << 16);
    bool ok = true;
    for (;;)
    {
        const ssize_t n = ::read(in, buffer.data(), buffer.size());
        if (n < 0 && errno == EINTR)
            continue;
        if (n <= 0)
        {
            ok = n == 0;
            break;
        }
        for (ssize_t feito = 0; feito < n;)
        {
            const ssize_t w = ::write(out, buffer.data() + feito, size_t(n - feito));
            if (w < 0 && errno == EINTR)
                continue;
            if (w < 0)
            {
                ok = false;
                break;
            }
            feito += w;
        }
        if (!ok)
            break;
    }
    if (!ok)
        erro = textoErro(QStringLiteral("Não foi possível copiar para"), temp);
    if (ok && (::fsync(out) != 0 || ::fchmod(out, 0755) != 0))
    {
        erro = textoErro(QStringLiteral("Não foi possível gravar"), temp);
        ok = false;
    }
    ::close(in);
    if (::close(out) != 0 && ok)
    {
        erro = textoErro(QStringLiteral("Não foi possível gravar"), temp);
        ok = false;
    }
    return ok;
}
} // namespace

TConfigCopiador LeConfigCopiador()
{
    const TIniFile ini(TParametro::ArquivoIni());
    const QString secao = QStringLiteral("Atualizacao");
    TConfigCopiador c;
    c.certificadoPublicador =
        ini.readString(secao, QStringLiteral("CertificadoPublicador"), QStringLiteral("/etc/kivo/publisher.pem"));
    c.intervaloMs = ini.readInteger(secao, QStringLiteral("IntervaloCopiaMs"), c.intervaloMs);
    c.esperaAntesMs = ini.readInteger(secao, QStringLiteral("EsperaCopiaMs"), c.esperaAntesMs);
    c.segundosAviso = ini.readInteger(secao, QStringLiteral("SegundosAviso"), c.segundosAviso);
    return c;
}

QString DestinoDe(const QString &origem, const QString &pastaPropria)
{
    return QDir(pastaPropria).absoluteFilePath(QFileInfo(origem).fileName());
}

TResultadoCopia CopiaVerificada(const QString &origem, const QString &destino, const QString &certificado,
                                QString &erro)
{
    if (origem.isEmpty())
    {
        erro = QStringLiteral("Nenhum arquivo de origem informado.");
        return rcFalhouCopia;
    }
    const QString temp = destino + QStringLiteral(".novo");
    QFile::remove(temp);
    if (!copiaParaTemporario(origem, temp, erro))
    {
        QFile::remove(temp);
        return rcFalhouCopia;
    }
    const TResultadoAssinatura a = VerificaAssinaturaCodigo(QFile::encodeName(temp).toStdString(),
                                                            ArquivoAssinatura(QFile::encodeName(origem).toStdString()),
                                                            QFile::encodeName(certificado).toStdString());
    if (!a.valida)
    {
        QFile::remove(temp);
        erro = QString::fromStdString(a.motivo);
        return rcAssinaturaInvalida;
    }
    if (::rename(QFile::encodeName(temp).constData(), QFile::encodeName(destino).constData()) != 0)
    {
        erro = textoErro(QStringLiteral("Não foi possível substituir"), destino);
        QFile::remove(temp);
        return rcFalhouCopia;
    }
    return rcCopiado;
}
