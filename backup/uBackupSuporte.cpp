// uBackupSuporte: settings, log, zip, FTP, dump programs and the systemd unit of the backup service.
#include "backup/uBackupSuporte.h"

#include "core/uIniFile.h"
#include "core/uParametro.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QRegularExpression>
#include <QStandardPaths>
#include <QUrl>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <stdexcept>

#include <curl/curl.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>
#include <zip.h>

// ---- settings --------------------------------------------------------------------------------------------------

QString TConfigBackup::Arquivo()
{
    return QDir(PastaPrograma()).filePath(QStringLiteral("srvBackup.ini"));
}

TConfigBackup TConfigBackup::Le()
{
    const QString caminho = Arquivo();
    const QByteArray nome = QFile::encodeName(caminho);
    if (!QFileInfo::exists(caminho))
    {
        QFile f(caminho);
        if (f.open(QIODevice::WriteOnly))
            f.close();
    }
    // The file holds the administrator's password: owner only.
    ::chmod(nome.constData(), 0600);
    const TIniFile ini(caminho);
    const QString s = QStringLiteral("Backup");
    TConfigBackup c;
    try
    {
        c.adminUsuario = ini.readString(s, QStringLiteral("AdminUsuario"), c.adminUsuario);
        c.adminSenha = ini.readString(s, QStringLiteral("AdminSenha"), Instalacao::SenhaPadraoAdministrador());
        c.ftpHost = ini.readString(s, QStringLiteral("FtpHost"), c.ftpHost);
        c.ftpUsuario = ini.readString(s, QStringLiteral("FtpUsuario"), c.ftpUsuario);
        c.ftpSenha = ini.readString(s, QStringLiteral("FtpSenha"), c.ftpSenha);
        c.intervaloMs = ini.readInteger(s, QStringLiteral("IntervaloMs"), c.intervaloMs);
        c.esperaDumpMs = ini.readInteger(s, QStringLiteral("EsperaDumpMs"), c.esperaDumpMs);
        c.esperaArquivoMs = ini.readInteger(s, QStringLiteral("EsperaArquivoMs"), c.esperaArquivoMs);
        c.esperaCopiaMs = ini.readInteger(s, QStringLiteral("EsperaCopiaMs"), c.esperaCopiaMs);
        c.limiteDumpSegundos = ini.readInteger(s, QStringLiteral("LimiteDumpSegundos"), c.limiteDumpSegundos);
        struct Pasta
        {
            const char *chave;
            QString *valor;
        };
        for (const Pasta &p : {Pasta{"PastaFerramentas", &c.pastaFerramentas},
                               Pasta{"PastaTemporaria", &c.pastaTemporaria}, Pasta{"PastaUnidades", &c.pastaUnidades}})
        {
            const QString chave = QString::fromUtf8(p.chave);
            *p.valor = ini.readString(s, chave, *p.valor);
            // Empty is the setting's own default.
            const QString erro = p.valor->isEmpty() ? QString() : ConferePasta(*p.valor, chave);
            if (!erro.isEmpty())
                c.erros << erro;
        }
        c.systemctl = ini.readString(s, QStringLiteral("Systemctl"), c.systemctl);
        c.useradd = ini.readString(s, QStringLiteral("Useradd"), c.useradd);
        c.usuarioServico = ini.readString(s, QStringLiteral("UsuarioServico"), c.usuarioServico);
    }
    catch (const std::exception &e)
    {
        // A file that cannot be read (a NUL byte in it) is a setting the service may not use, as a bad folder is.
        TConfigBackup falha;
        falha.erros << QString::fromUtf8(e.what());
        return falha;
    }
    return c;
}

QString ConferePasta(const QString &pasta, const QString &configuracao)
{
    QString visivel;
    bool controle = false;
    for (const QChar ch : pasta)
    {
        controle = controle || ch.unicode() < 32 || ch.unicode() == 127;
        visivel += ch.unicode() < 32 || ch.unicode() == 127 ? QLatin1Char('?') : ch;
    }
    QString semBarraFinal = pasta;
    while (semBarraFinal.size() > 1 && semBarraFinal.endsWith(QLatin1Char('/')))
        semBarraFinal.chop(1);
    if (controle)
        return QStringLiteral("A pasta de %1 tem um caractere de controle e não pode ser usada: \"%2\".")
            .arg(configuracao, visivel);
    if (!pasta.startsWith(QLatin1Char('/')))
        return QStringLiteral("A pasta de %1 deve ser um caminho absoluto (começando em /): \"%2\".")
            .arg(configuracao, visivel);
    if (QDir::cleanPath(pasta) != semBarraFinal)
        return QStringLiteral("A pasta de %1 não pode ter \".\", \"..\" nem barras repetidas: \"%2\".")
            .arg(configuracao, visivel);
    return QString();
}

// ---- log -------------------------------------------------------------------------------------------------------

QByteArray Windows1252(const QString &texto)
{
    // Code points of 0x80-0x9F in Windows-1252 (Unicode's cp1252 mapping table, bestfit1252.txt).
    static const char16_t kAltos[32] = {0x20AC, 0,      0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021,
                                        0x02C6, 0x2030, 0x0160, 0x2039, 0x0152, 0,      0x017D, 0,
                                        0,      0x2018, 0x2019, 0x201C, 0x201D, 0x2022, 0x2013, 0x2014,
                                        0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0,      0x017E, 0x0178};
    QByteArray out;
    out.reserve(texto.size());
    for (const QChar ch : texto)
    {
        const char16_t u = ch.unicode();
        if (u < 0x80 || (u >= 0xA0 && u <= 0xFF))
        {
            out += char(u);
            continue;
        }
        char c = '?';
        for (int i = 0; i < 32; ++i)
            if (kAltos[i] == u && u != 0)
                c = char(0x80 + i);
        out += c;
    }
    return out;
}

TLogBackup::TLogBackup(QString caminho, std::function<QDateTime()> relogio)
    : fCaminho(std::move(caminho)), fRelogio(std::move(relogio))
{}

QString TLogBackup::CaminhoPadrao()
{
    return QDir(PastaPrograma()).filePath(QStringLiteral("Log_Backup.txt"));
}

void TLogBackup::Esvazia()
{
    QFile f(fCaminho);
    if (!f.open(QIODevice::WriteOnly | QIODevice::Truncate))
    {
        const QString erro = f.errorString();
        EscreveLog(QStringLiteral(" -> Falha ao criar arquivo de log!"));
        EscreveLog(QStringLiteral(" -> ") + erro);
    }
}

bool TLogBackup::grava(const QByteArray &bytes)
{
    QFile f(fCaminho);
    if (!f.open(QIODevice::WriteOnly | QIODevice::Append))
        return false;
    return f.write(bytes) == bytes.size();
}

void TLogBackup::EscreveLog(const QString &linha)
{
    const QString texto =
        linha.isEmpty() ? QString() : fRelogio().toString(QStringLiteral("dd/MM/yyyy HH:mm:ss")) + linha;
    std::fprintf(stdout, "%s\n", texto.toUtf8().constData());
    std::fflush(stdout);
    if (!grava(Windows1252(texto) + "\r\n"))
    {
        const QString carimbo = fRelogio().toString(QStringLiteral("dd/MM/yyyy HH:mm:ss"));
        grava(Windows1252(carimbo + QStringLiteral(" -> Falha ao escrever no arquivo de log!")) + "\r\n");
    }
}

// ---- zip -------------------------------------------------------------------------------------------------------

void CriaZip(const QString &arquivo, const QStringList &arquivos,
             const std::function<void(const QString &)> &aoAdicionar)
{
    int erro = 0;
    zip_t *z = zip_open(QFile::encodeName(arquivo).constData(), ZIP_CREATE | ZIP_TRUNCATE, &erro);
    if (!z)
    {
        zip_error_t e;
        zip_error_init_with_code(&e, erro);
        const std::string texto = zip_error_strerror(&e);
        zip_error_fini(&e);
        throw std::runtime_error("Não foi possível criar " + arquivo.toStdString() + ": " + texto);
    }
    for (const QString &f : arquivos)
    {
        if (!QFileInfo::exists(f))
            continue;
        zip_source_t *src = zip_source_file(z, QFile::encodeName(f).constData(), 0, -1);
        const QByteArray nome = QFileInfo(f).fileName().toUtf8();
        zip_int64_t idx = src ? zip_file_add(z, nome.constData(), src, ZIP_FL_OVERWRITE | ZIP_FL_ENC_UTF_8) : -1;
        if (idx < 0)
        {
            if (src)
                zip_source_free(src);
            const std::string texto = zip_strerror(z);
            zip_discard(z);
            throw EArquivoZip(f, "Não foi possível compactar " + f.toStdString() + ": " + texto);
        }
        zip_set_file_compression(z, static_cast<zip_uint64_t>(idx), ZIP_CM_DEFLATE, 9);
        if (aoAdicionar)
            aoAdicionar(f);
    }
    // libzip writes nothing for an archive without entries; an empty archive still is an archive.
    if (zip_get_num_entries(z, 0) == 0)
    {
        zip_discard(z);
        QFile vazio(arquivo);
        if (!vazio.open(QIODevice::WriteOnly))
            throw std::runtime_error("Não foi possível criar " + arquivo.toStdString());
        // End of central directory record of an archive with no entry (APPNOTE 4.3.16).
        vazio.write(QByteArray("PK\x05\x06", 4) + QByteArray(18, '\0'));
        return;
    }
    if (zip_close(z) != 0)
    {
        const std::string texto = zip_strerror(z);
        zip_discard(z);
        throw std::runtime_error("Não foi possível gravar " + arquivo.toStdString() + ": " + texto);
    }
}

// ---- FTP -------------------------------------------------------------------------------------------------------

namespace
{
struct Curl
{
    CURL *h = curl_easy_init();
    ~Curl() { curl_easy_cleanup(h); }
};

QByteArray url(const TFtpBackup &f, const QString &nome)
{
    return QStringLiteral("ftp://%1/%2/%3")
        .arg(f.host, f.pasta, QString::fromLatin1(QUrl::toPercentEncoding(nome)))
        .toUtf8();
}

void prepara(const TFtpBackup &f, CURL *h, const QByteArray &endereco, const QByteArray &usuario,
             const QByteArray &senha)
{
    curl_easy_setopt(h, CURLOPT_URL, endereco.constData());
    curl_easy_setopt(h, CURLOPT_USERNAME, usuario.constData());
    curl_easy_setopt(h, CURLOPT_PASSWORD, senha.constData());
    curl_easy_setopt(h, CURLOPT_IPRESOLVE, CURL_IPRESOLVE_V4);
    curl_easy_setopt(h, CURLOPT_FTP_USE_EPSV, 0L); // plain PASV (RFC 959)
    curl_easy_setopt(h, CURLOPT_TRANSFERTEXT, 0L);
    curl_easy_setopt(h, CURLOPT_CONNECTTIMEOUT, 30L);
    curl_easy_setopt(h, CURLOPT_NOSIGNAL, 1L);
    curl_easy_setopt(h, CURLOPT_NOPROXY, "*");
    (void)f;
}

void confere(CURLcode r, const char *erro)
{
    if (r != CURLE_OK)
        throw std::runtime_error(std::string(curl_easy_strerror(r)) + (erro[0] ? std::string(": ") + erro : ""));
}
} // namespace

void TFtpBackup::Envia(const QString &arquivoLocal) const
{
    std::FILE *in = std::fopen(QFile::encodeName(arquivoLocal).constData(), "rb");
    if (!in)
        throw std::runtime_error("Não foi possível abrir " + arquivoLocal.toStdString());
    Curl c;
    char erro[CURL_ERROR_SIZE] = "";
    const QByteArray u = usuario.toUtf8(), s = senha.toUtf8();
    prepara(*this, c.h, url(*this, QFileInfo(arquivoLocal).fileName()), u, s);
    curl_easy_setopt(c.h, CURLOPT_ERRORBUFFER, erro);
    curl_easy_setopt(c.h, CURLOPT_UPLOAD, 1L);
    curl_easy_setopt(c.h, CURLOPT_READDATA, in);
    curl_easy_setopt(c.h, CURLOPT_FTP_CREATE_MISSING_DIRS, long(CURLFTP_CREATE_DIR));
    const CURLcode r = curl_easy_perform(c.h);
    std::fclose(in);
    confere(r, erro);
}

qint64 TFtpBackup::Tamanho(const QString &nomeRemoto) const
{
    Curl c;
    char erro[CURL_ERROR_SIZE] = "";
    const QByteArray u = usuario.toUtf8(), s = senha.toUtf8();
    prepara(*this, c.h, url(*this, nomeRemoto), u, s);
    curl_easy_setopt(c.h, CURLOPT_ERRORBUFFER, erro);
    curl_easy_setopt(c.h, CURLOPT_NOBODY, 1L); // libcurl asks SIZE (RFC 3659) and transfers nothing
    confere(curl_easy_perform(c.h), erro);
    curl_off_t tamanho = -1;
    curl_easy_getinfo(c.h, CURLINFO_CONTENT_LENGTH_DOWNLOAD_T, &tamanho);
    return tamanho;
}

// ---- processes and folders -------------------------------------------------------------------------------------

int RodaPrograma(const QString &programa, const QStringList &argumentos, const QStringList &ambienteExtra,
                 int limiteSegundos, QString &erroPadrao)
{
    QProcess p;
    QProcessEnvironment ambiente = QProcessEnvironment::systemEnvironment();
    ambiente.remove(QStringLiteral("PGPASSWORD"));
    for (const QString &v : ambienteExtra)
        ambiente.insert(v.section(QLatin1Char('='), 0, 0), v.section(QLatin1Char('='), 1));
    p.setProcessEnvironment(ambiente);
    p.setStandardInputFile(QProcess::nullDevice());
    p.start(programa, argumentos);
    if (!p.waitForStarted())
    {
        erroPadrao = p.errorString();
        return -1;
    }
    const bool terminou = p.waitForFinished(limiteSegundos * 1000);
    if (!terminou)
    {
        p.kill();
        p.waitForFinished();
        erroPadrao = QString::fromLocal8Bit(p.readAllStandardError()) +
                     QStringLiteral("Tempo limite de %1 segundos esgotado.").arg(limiteSegundos);
        return -1;
    }
    erroPadrao = QString::fromLocal8Bit(p.readAllStandardError());
    return p.exitStatus() == QProcess::NormalExit ? p.exitCode() : -1;
}

namespace
{
void sincroniza(const QString &caminho, int modo)
{
    const int fd = ::open(QFile::encodeName(caminho).constData(), modo | O_CLOEXEC);
    const bool ok = fd >= 0 && ::fsync(fd) == 0;
    const int erro = errno;
    if (fd >= 0)
        ::close(fd);
    if (!ok)
        throw std::runtime_error(
            ("Não foi possível gravar no disco " + caminho + ": " + QString::fromLocal8Bit(std::strerror(erro)))
                .toStdString());
}
} // namespace

void GravaNoDisco(const QString &arquivo)
{
    sincroniza(arquivo, O_RDONLY);
    sincroniza(QFileInfo(arquivo).absolutePath(), O_RDONLY | O_DIRECTORY);
}

void CopiaDuravel(const QString &origem, const QString &destino)
{
    const QString parcial = destino + QStringLiteral(".parcial");
    QFile::remove(parcial);
    try
    {
        if (!QFile::copy(origem, parcial) || QFileInfo(parcial).size() != QFileInfo(origem).size())
            throw std::runtime_error(("Não foi possível copiar para " + destino).toStdString());
        sincroniza(parcial, O_RDONLY);
        if (!QFile::rename(parcial, destino))
            throw std::runtime_error(("Não foi possível copiar para " + destino).toStdString());
        sincroniza(QFileInfo(destino).absolutePath(), O_RDONLY | O_DIRECTORY);
    }
    catch (...)
    {
        QFile::remove(parcial);
        throw;
    }
}

int RemoveSobras(const QString &pasta, const QStringList &padroes)
{
    QDir dir(pasta);
    int removidos = 0;
    for (const QString &nome : dir.entryList(padroes, QDir::Files | QDir::Hidden | QDir::System))
        removidos += dir.remove(nome) ? 1 : 0;
    return removidos;
}

QString PastaTemporaria(const QString &configurada)
{
    QString pasta = configurada;
    if (pasta.isEmpty())
        pasta = qEnvironmentVariable("CACHE_DIRECTORY").section(QLatin1Char(':'), 0, 0);
    if (pasta.isEmpty())
        pasta = QStandardPaths::writableLocation(QStandardPaths::GenericCacheLocation) + QStringLiteral("/kivo-backup");
    QDir().mkpath(pasta);
    ::chmod(QFile::encodeName(pasta).constData(), 0700);
    return pasta.endsWith(QLatin1Char('/')) ? pasta : pasta + QLatin1Char('/');
}

// ---- unit ------------------------------------------------------------------------------------------------------

namespace
{
// A value systemd would read as something else is refused, never bent: a control character starts a line of its
// own (a key of the value's choosing), a trailing backslash joins the next line into this one.
void confereValorUnidade(const QString &valor, const QString &configuracao)
{
    for (const QChar c : valor)
        if (c.unicode() < 32 || c.unicode() == 127)
            throw std::runtime_error(
                QStringLiteral("O valor de %1 tem uma quebra de linha ou outro caractere de controle e não pode ser "
                               "escrito no registro do serviço.")
                    .arg(configuracao)
                    .toStdString());
    if (valor.trimmed().endsWith(QLatin1Char('\\')))
        throw std::runtime_error(
            QStringLiteral("O valor de %1 termina em barra invertida e não pode ser escrito no registro do serviço.")
                .arg(configuracao)
                .toStdString());
}

// systemd.syntax: a command word in double quotes, with \\ and \" inside; % and $ doubled, as systemd expands
// both in command lines. A plain path goes as it is.
QString palavraDeComando(const QString &caminho)
{
    QString r;
    bool simples = true;
    for (const QChar c : caminho)
    {
        if (c == QLatin1Char('%') || c == QLatin1Char('$'))
            r += c;
        else if (c == QLatin1Char('\\') || c == QLatin1Char('"'))
            r += QLatin1Char('\\');
        r += c;
        if (!c.isLetterOrNumber() && !QStringLiteral("/._-+").contains(c))
            simples = false;
    }
    return simples ? r : QLatin1Char('"') + r + QLatin1Char('"');
}

// Account names systemd takes for User= without a lookup of its own rules (letters, digits, _ and -).
bool nomeDeConta(const QString &nome)
{
    static const QRegularExpression re(QStringLiteral("^[a-z_][a-z0-9_-]{0,30}$"));
    return re.match(nome).hasMatch();
}
} // namespace

QString TextoUnidade(const QString &banco, const QString &executavel, const QString &usuario)
{
    confereValorUnidade(banco, QStringLiteral("DataBaseName"));
    confereValorUnidade(executavel, QStringLiteral("o caminho do programa"));
    if (!executavel.startsWith(QLatin1Char('/')))
        throw std::runtime_error(
            QStringLiteral("O caminho do programa não é absoluto e não pode ser escrito no registro do serviço.")
                .toStdString());
    if (!nomeDeConta(usuario))
        throw std::runtime_error(
            QStringLiteral("O valor de UsuarioServico não é um nome de conta válido para o registro do serviço.")
                .toStdString());
    // systemd.unit(5), systemd.service(5). Exit status 78 (EX_CONFIG, sysexits.h) is an incomplete settings file:
    // restarting cannot help it. The description expands specifiers, the comment does not.
    QString descricao = banco.trimmed();
    descricao.replace(QLatin1Char('%'), QStringLiteral("%%"));
    return QStringLiteral("# Serviço responsável pelo backup banco de dados PostgreSQL base informada %1\n"
                          "[Unit]\n"
                          "Description=Serviço de Backup KivoZunt - Base %2\n"
                          "After=network-online.target postgresql.service\n"
                          "Wants=network-online.target postgresql.service\n"
                          "\n"
                          "[Service]\n"
                          "Type=simple\n"
                          "ExecStart=%3\n"
                          "User=%4\n"
                          "Restart=on-failure\n"
                          "RestartSec=30\n"
                          "RestartPreventExitStatus=78\n"
                          "TimeoutStopSec=15min\n"
                          "CacheDirectory=kivo-backup\n"
                          "CacheDirectoryMode=0700\n"
                          "\n"
                          "[Install]\n"
                          "WantedBy=multi-user.target\n")
        .arg(banco.trimmed(), descricao, palavraDeComando(executavel), usuario);
}

bool SistemaDesligando()
{
    QProcess p;
    p.start(QStringLiteral("systemctl"), {QStringLiteral("is-system-running")});
    if (!p.waitForFinished(3000))
    {
        p.kill();
        p.waitForFinished(1000);
        return false;
    }
    return p.readAllStandardOutput().trimmed() == "stopping";
}
