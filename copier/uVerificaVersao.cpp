// uVerificaVersao: the self-update check at start-up.
#include "copier/uVerificaVersao.h"

#include "copier/uCopiaVerificada.h"
#include "core/uMensagem.h"
#include "core/uRotinas.h"
#include "core/unDM.h"
#include "core/unSplash.h"
#include "fiscal/common/ZOVaAssinaturaCodigo.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QPlainTextEdit>
#include <QProcess>
#include <QSaveFile>
#include <QStandardPaths>

#include <stdexcept>

#include <sys/stat.h>

namespace
{
void grava(const QString &caminho, const QByteArray &bytes, QFileDevice::Permissions modo)
{
    QSaveFile f(caminho);
    if (!f.open(QIODevice::WriteOnly) || f.write(bytes) != bytes.size() || !f.commit())
        throw std::runtime_error(
            QStringLiteral("Não foi possível gravar %1: %2").arg(caminho, f.errorString()).toStdString());
    QFile::setPermissions(caminho, modo);
}

constexpr QFileDevice::Permissions kExecutavel = QFileDevice::ReadOwner | QFileDevice::WriteOwner |
                                                 QFileDevice::ExeOwner | QFileDevice::ReadGroup |
                                                 QFileDevice::ExeGroup | QFileDevice::ReadOther | QFileDevice::ExeOther;
constexpr QFileDevice::Permissions kPrivado = QFileDevice::ReadOwner | QFileDevice::WriteOwner;
} // namespace

QString NomeCopiador()
{
    return QStringLiteral("KivoExecutavel");
}

QString PastaAtualizacao()
{
    QString base = qEnvironmentVariable("XDG_RUNTIME_DIR");
    if (base.isEmpty() || !QFileInfo(base).isDir())
        base = QStandardPaths::writableLocation(QStandardPaths::GenericCacheLocation) + QStringLiteral("/kivo");
    const QString pasta = base + QStringLiteral("/AtualizadorKivo");
    QDir().mkpath(pasta);
    ::chmod(QFile::encodeName(pasta).constData(), 0700);
    return pasta;
}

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
    if (*versao == a.versaoPrograma)
    {
        a.limpa();
        a.linha(QStringLiteral("Versão Executavel Atualizada!"));
        return true;
    }
    a.linha(QStringLiteral("Gravando atualização na pasta!"));
    const std::optional<QByteArray> novo = a.arquivo(nome);
    const std::optional<QByteArray> assinaturaNovo = a.arquivo(nome + QStringLiteral(".sig"));
    if (!novo || novo->isEmpty() || !assinaturaNovo)
    {
        // Refusing an empty or unsigned row keeps the installed program intact.
        a.linha(QStringLiteral("A atualização baixada está incompleta; o programa instalado será usado."));
        return true;
    }
    const QString caminhoNovo = QDir(a.pastaAtualizacao).absoluteFilePath(QFileInfo(a.nomePrograma).fileName());
    grava(caminhoNovo, *novo, kExecutavel);
    grava(QString::fromStdString(ArquivoAssinatura(QFile::encodeName(caminhoNovo).toStdString())), *assinaturaNovo,
          kPrivado);

    const QString linhaCopiador = NomeCopiador().toLower();
    const std::optional<QString> versaoCopiador = a.versao(linhaCopiador);
    const std::optional<QByteArray> copiador = a.arquivo(linhaCopiador);
    const std::optional<QByteArray> assinaturaCopiador = a.arquivo(linhaCopiador + QStringLiteral(".sig"));
    if (!versaoCopiador || versaoCopiador->isEmpty() || !copiador || !assinaturaCopiador)
    {
        a.aviso(QStringLiteral("Não foi possível continuar com a atualização,\ré necessário baixar a atualização do "
                               "programa KivoExecutavel.exe!\rUtilize o KivoAtualizador ou entre em contato com o "
                               "suporte!"),
                QStringLiteral("Atenção!!!"));
        a.limpa();
        a.linha(QStringLiteral("Encerrando a aplicação..."));
        return false;
    }
    const QString caminhoCopiador = QDir(a.pastaProgramas).absoluteFilePath(NomeCopiador());
    QFile atual(caminhoCopiador);
    if (!atual.open(QIODevice::ReadOnly) || atual.readAll() != *copiador)
        grava(caminhoCopiador, *copiador, kExecutavel);
    atual.close();
    const QString caminhoAssCopiador =
        QString::fromStdString(ArquivoAssinatura(QFile::encodeName(caminhoCopiador).toStdString()));
    grava(caminhoAssCopiador, *assinaturaCopiador, kPrivado);

    const TResultadoAssinatura r = VerificaAssinaturaCodigo(QFile::encodeName(caminhoCopiador).toStdString(),
                                                            QFile::encodeName(caminhoAssCopiador).toStdString(),
                                                            QFile::encodeName(a.certificadoPublicador).toStdString());
    if (!r.valida)
    {
        a.linha(QStringLiteral("A assinatura do KivoExecutavel não confere; a atualização não foi aplicada."));
        a.linha(QString::fromStdString(r.motivo));
        return true;
    }
    if (!a.iniciaCopiador(caminhoCopiador, caminhoNovo))
    {
        a.linha(QStringLiteral("Não foi possível iniciar o KivoExecutavel; a atualização não foi aplicada."));
        return true;
    }
    return false;
}

void RegistraVerificaVersao()
{
    EtapasInicio().verificaVersao = [](TdfmSplash *splash) {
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
            return v.isEmpty() ? std::nullopt : std::optional<QString>(v);
        };
        a.arquivo = [condicao](const QString &nome) {
            return RetornaStream(QStringLiteral("atualizador.arquivos"), QStringLiteral("arq_arquivo"), condicao,
                                 {{QStringLiteral("nome"), nome}});
        };
        a.linha = [splash](const QString &l) {
            if (splash)
            {
                splash->ampliar();
                splash->adicionaLinha(l);
            }
            QCoreApplication::processEvents();
        };
        a.limpa = [splash] {
            if (splash && splash->mmAtu)
                splash->mmAtu->clear();
        };
        a.aviso = [](const QString &texto, const QString &titulo) { Mensagem(texto, titulo, MsgInformation, lSim); };
        a.iniciaCopiador = [](const QString &copiador, const QString &novo) {
            return QProcess::startDetached(copiador, {novo}, QFileInfo(copiador).absolutePath());
        };
        const bool continua = VerificaVersao(a);
        if (splash)
            splash->Continua = continua;
        return continua;
    };
}
