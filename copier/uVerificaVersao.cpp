// uVerificaVersao: the self-update check at start-up.
#include "copier/uVerificaVersao.h"

#include "copier/uCopiaVerificada.h"
#include "core/uInstalaVerificado.h"
#include "core/uMensagem.h"
#include "core/uRotinas.h"
#include "core/unDM.h"
#include "fiscal/common/ZOVaAssinaturaCodigo.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QSaveFile>
#include <QStandardPaths>

#include <stdexcept>

#include <sys/stat.h>

namespace
{
// Throws std::runtime_error with the path and the file error when the open, a short write or the
// commit fails. Callers do no checking of their own, so the error leaves VerificaVersao too.
void grava(const QString &caminho, const QByteArray &bytes)
{
    // QSaveFile writes to a temporary file and renames it in commit(), so a failed write leaves
    // any earlier file as it was.
    QSaveFile f(caminho);
    if (!f.open(QIODevice::WriteOnly) || f.write(bytes) != bytes.size() || !f.commit())
        throw std::runtime_error(
            QStringLiteral("Não foi possível gravar %1: %2").arg(caminho, f.errorString()).toStdString());
    QFile::setPermissions(caminho, QFileDevice::ReadOwner | QFileDevice::WriteOwner);
}

// The store version the last update of a program installed, beside the programs: the copier writes there too.
QString arquivoTentativa(const TVerificaVersaoAmbiente &a)
{
    // For "KivoZunt" this gives ".kivozunt.atualizacao" in pastaProgramas, so each program in a
    // shared folder keeps its own note.
    return QDir(a.pastaProgramas)
        .absoluteFilePath(QStringLiteral(".") + a.nomePrograma.toLower() + QStringLiteral(".atualizacao"));
}

QString ultimaTentativa(const TVerificaVersaoAmbiente &a)
{
    // No note, or one that cannot be opened, reads as an empty string. That never matches a store
    // version, because VerificaVersao returns on an empty version before it compares.
    QFile f(arquivoTentativa(a));
    return f.open(QIODevice::ReadOnly) ? QString::fromUtf8(f.readAll()).trimmed() : QString();
}
} // namespace

QString NomeCopiador()
{
    return QStringLiteral("KivoExecutavel");
}

QString PastaAtualizacao()
{
    QString base = qEnvironmentVariable("XDG_RUNTIME_DIR");
    // A variable that is set but does not name an existing folder counts as unset.
    if (base.isEmpty() || !QFileInfo(base).isDir())
        base = QStandardPaths::writableLocation(QStandardPaths::GenericCacheLocation) + QStringLiteral("/kivo");
    const QString pasta = base + QStringLiteral("/AtualizadorKivo");
    // mkpath gives a new folder the default mode and leaves an existing one alone, so the chmod
    // after it is needed in both cases.
    QDir().mkpath(pasta);
    ::chmod(QFile::encodeName(pasta).constData(), 0700);
    return pasta;
}

// Each gate returns early, from the cheapest to the one that changes most: version, note, new
// program, copier, start. True means the installed program carries on. False means start-up must
// stop, either because the copier is running or because the store has no usable copier row.
bool VerificaVersao(const TVerificaVersaoAmbiente &a)
{
    const QString nome = a.nomePrograma.toLower();
    a.linha(QStringLiteral("Verificando versão de ") + a.nomePrograma + QStringLiteral(" - ") + a.versaoPrograma +
            QStringLiteral(" !"));
    const std::optional<QString> versao = a.versao(nome);
    if (!versao || versao->isEmpty())
    {
        a.linha(QStringLiteral("Não encontrou nenhuma versão baixada pelo atualizador."));
        return true;
    }
    // Versions are compared as text for equality, not for order. A program at 1.5 with 1.4 in the
    // store goes on to install 1.4.
    if (*versao == a.versaoPrograma)
    {
        // The program now reports the stored version, so the note has done its work. If it stayed,
        // an older program put back later would be taken for a failed update and only warn.
        QFile::remove(arquivoTentativa(a));
        a.limpa();
        a.linha(QStringLiteral("Versão Executavel Atualizada!"));
        return true;
    }
    // This store version was installed already and the program still reports another one: installing it again
    // would restart the program on every start.
    if (ultimaTentativa(a) == *versao)
    {
        a.aviso(QStringLiteral("A atualização do %1 para a versão %2 já foi instalada, mas o programa continua na "
                               "versão %3.\rO programa gravado na base de atualização não é da versão informada; "
                               "envie-o novamente pelo KivoAtualizador ou entre em contato com o suporte!\rO programa "
                               "instalado será usado.")
                    .arg(a.nomePrograma, *versao, a.versaoPrograma),
                QStringLiteral("Atenção!!!"));
        // With 1.5 in both the store and the note and the program still at 1.4, every start ends
        // here. A store version other than 1.5 gets past the check.
        return true;
    }
    a.linha(QStringLiteral("Gravando atualização na pasta!"));
    // The new program is checked here already, so that a refused one never starts the copier; the copier checks
    // it again on the file it renames into place.
    const std::optional<QByteArray> assinaturaNovo = a.arquivo(LinhaAssinatura(nome));
    // The file must carry the installed program's own name, in its original case, because the
    // copier builds its target from the source's file name. The lower-case name serves only as the
    // store key.
    const QString caminhoNovo = QDir(a.pastaAtualizacao).absoluteFilePath(QFileInfo(a.nomePrograma).fileName());
    const TInstalacaoVerificada novo =
        InstalaVerificado(a.nomePrograma, a.arquivo(nome), assinaturaNovo, a.certificadoPublicador, caminhoNovo);
    if (!novo.instalado)
    {
        a.linha(novo.motivo);
        a.linha(QStringLiteral("O programa instalado será usado."));
        return true;
    }
    // The copier looks for the signature at the new file's path plus ".sig", so it has to be in
    // place before the copier starts. The dereference relies on novo.instalado being true only
    // when a signature was supplied.
    grava(QString::fromStdString(ArquivoAssinatura(QFile::encodeName(caminhoNovo).toStdString())), *assinaturaNovo);

    const QString linhaCopiador = NomeCopiador().toLower();
    const std::optional<QString> versaoCopiador = a.versao(linhaCopiador);
    const std::optional<QByteArray> copiador = a.arquivo(linhaCopiador);
    // Unlike the refusals before and after it, this case returns false: the program closes after
    // the warning although nothing was replaced. No note has been written yet, so the next start
    // tries again.
    if (!versaoCopiador || versaoCopiador->isEmpty() || !copiador)
    {
        a.aviso(QStringLiteral("Não foi possível continuar com a atualização,\ré necessário baixar a atualização do "
                               "programa KivoExecutavel.exe!\rUtilize o KivoAtualizador ou entre em contato com o "
                               "suporte!"),
                QStringLiteral("Atenção!!!"));
        a.limpa();
        a.linha(QStringLiteral("Encerrando a aplicação..."));
        return false;
    }
    // The copier has to sit in the programs' folder, since it puts the new file in its own folder.
    const QString caminhoCopiador = QDir(a.pastaProgramas).absoluteFilePath(NomeCopiador());
    const TInstalacaoVerificada c = InstalaVerificado(
        NomeCopiador(), copiador, a.arquivo(LinhaAssinatura(linhaCopiador)), a.certificadoPublicador, caminhoCopiador);
    if (!c.instalado)
    {
        a.linha(c.motivo);
        a.linha(QStringLiteral("A atualização não foi aplicada; o programa instalado será usado."));
        return true;
    }
    // Noted before the copier starts: if this write throws, no copier is running yet, and the
    // updated program finds the note when it starts.
    grava(arquivoTentativa(a), versao->toUtf8());
    if (!a.iniciaCopiador(caminhoCopiador, caminhoNovo))
    {
        // Nothing will be installed, so the note is withdrawn. Left behind, it would make the next
        // start warn about an update that never took place.
        QFile::remove(arquivoTentativa(a));
        a.linha(QStringLiteral("Não foi possível iniciar o KivoExecutavel; a atualização não foi aplicada."));
        return true;
    }
    return false;
}

void RegistraVerificaVersao()
{
    // The environment is built when the step runs, not at registration, so version, folders and
    // settings are read at that moment.
    EtapasInicio().verificaVersao = [](const TAvisoInicio &aviso) {
        TVerificaVersaoAmbiente a;
        a.nomePrograma = QFileInfo(QCoreApplication::applicationFilePath()).fileName();
        a.versaoPrograma = GetBuildInfo();
        a.pastaProgramas = QCoreApplication::applicationDirPath();
        a.pastaAtualizacao = PastaAtualizacao();
        a.certificadoPublicador = LeConfigCopiador().certificadoPublicador;
        const QString condicao = QStringLiteral("arq_nome_arquivo = :nome");
        a.versao = [condicao](const QString &nome) -> std::optional<QString> {
            const QString v = fRetornaValor(QStringLiteral("atualizador.arquivos"), QStringLiteral("arq_versao"),
                                            condicao, QString(), nullptr, {{QStringLiteral("nome"), nome}});
            // An empty value, which stands here for a missing row as well, becomes nullopt.
            return v.isEmpty() ? std::nullopt : std::optional<QString>(v);
        };
        a.arquivo = [condicao](const QString &nome) {
            return RetornaStream(QStringLiteral("atualizador.arquivos"), QStringLiteral("arq_arquivo"), condicao,
                                 {{QStringLiteral("nome"), nome}});
        };
        a.linha = [aviso](const QString &l) {
            if (aviso.amplia)
                aviso.amplia();
            if (aviso.linha)
                aviso.linha(l);
            // The check runs without returning to the event loop, so pending events are handled
            // here to let the splash repaint between steps.
            QCoreApplication::processEvents();
        };
        a.limpa = [aviso] {
            if (aviso.limpa)
                aviso.limpa();
        };
        a.aviso = [](const QString &texto, const QString &titulo) { Mensagem(texto, titulo, MsgInformation, lSim); };
        a.iniciaCopiador = [](const QString &copiador, const QString &novo) {
            // A detached process outlives this program, which ends soon after the start.
            return QProcess::startDetached(copiador, {novo}, QFileInfo(copiador).absolutePath());
        };
        const bool continua = VerificaVersao(a);
        // The para hook is called only when the check refuses to go on, and it may be unset like
        // the other hooks.
        if (!continua && aviso.para)
            aviso.para();
        return continua;
    };
}
