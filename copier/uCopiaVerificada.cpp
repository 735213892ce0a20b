// uCopiaVerificada: copy beside the target, flush, mode 0755, verify, rename.
#include "copier/uCopiaVerificada.h"

#include "core/uIniFile.h"
#include "core/uInstalaVerificado.h"
#include "core/uParametro.h"
#include "fiscal/common/ZOVaAssinaturaCodigo.h"

#include <QDir>
#include <QFileInfo>

#include <optional>

namespace
{
// An empty result means the file could not be opened; an empty file still gives an empty array, so
// callers can tell the two apart.
std::optional<QByteArray> leArquivo(const QString &caminho)
{
    QFile f(caminho);
    if (!f.open(QIODevice::ReadOnly))
        return std::nullopt;
    return f.readAll();
}
} // namespace

TConfigCopiador LeConfigCopiador()
{
    const TIniFile ini(TParametro::ArquivoIni());
    const QString secao = QStringLiteral("Atualizacao");
    TConfigCopiador c;
    c.certificadoPublicador = CertificadoPublicador();
    // The value already in c goes in as the fallback for a missing key.
    c.intervaloMs = ini.readInteger(secao, QStringLiteral("IntervaloCopiaMs"), c.intervaloMs);
    c.esperaAntesMs = ini.readInteger(secao, QStringLiteral("EsperaCopiaMs"), c.esperaAntesMs);
    c.segundosAviso = ini.readInteger(secao, QStringLiteral("SegundosAviso"), c.segundosAviso);
    return c;
}

// Keeps only the file name of origem: /tmp/a b/AtualizadorKivo/kivozunt with /opt/kivo gives
// /opt/kivo/kivozunt.
QString DestinoDe(const QString &origem, const QString &pastaPropria)
{
    return QDir(pastaPropria).absoluteFilePath(QFileInfo(origem).fileName());
}

TResultadoCopia CopiaVerificada(const QString &origem, const QString &destino, const QString &certificado,
                                QString &erro)
{
    // Tested before the clean-up below, so a call without a source leaves the disk untouched.
    if (origem.isEmpty())
    {
        erro = QStringLiteral("Nenhum arquivo de origem informado.");
        return rcFalhouCopia;
    }
    // What a copier killed in the middle left beside the program: never installed, and never to be.
    for (const QString &resto : {destino + QStringLiteral(".novo"), destino + QStringLiteral(".novo.sig")})
        if (QFileInfo::exists(resto))
            QFile::remove(resto);
    // Read once into memory: a later change to origem cannot alter the bytes handed on.
    const std::optional<QByteArray> bytes = leArquivo(origem);
    if (!bytes)
    {
        erro = QStringLiteral("Não foi possível abrir %1").arg(origem);
        return rcFalhouCopia;
    }
    // A missing signature is passed on as an empty optional instead of returning here, so it ends
    // as a refusal, not as a failed copy.
    const TInstalacaoVerificada r =
        InstalaVerificado(QFileInfo(destino).fileName(), bytes,
                          leArquivo(QString::fromStdString(ArquivoAssinatura(QFile::encodeName(origem).toStdString()))),
                          certificado, destino);
    erro = r.motivo;
    // A refusal must stay distinct from other failures, which may pass once the target is free.
    return r.instalado ? rcCopiado : r.recusado ? rcAssinaturaInvalida : rcFalhouCopia;
}
