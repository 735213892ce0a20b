// uExtraiZip: extraction of a zip archive with libzip, refusing entries that would leave the folder.
#include "core/uExtraiZip.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <zip.h>

#include <memory>
#include <stdexcept>
#include <sys/stat.h>

namespace
{
// Unpacks a zip archive into a folder in two passes over its entries. The first only tests names
// and link flags, through nomeSeguro and ehLink, and throws on the first refused entry; the second
// makes the folders and streams each file out. The exceptions thrown here are built by erro, and
// unique_ptr releases the archive and the open entry on every way out.
std::runtime_error erro(const QString &texto)
{
    return std::runtime_error(texto.toStdString());
}

// The Unix mode that zip writers keep in the high half of the external attributes (APPNOTE 4.4.15, host 3).
bool ehLink(zip_t *z, zip_uint64_t i)
{
    zip_uint8_t sistema = 0;
    zip_uint32_t atributos = 0;
    if (zip_file_get_external_attributes(z, i, 0, &sistema, &atributos) != 0)
        return false;
    // The mode is in the upper 16 bits: 0xA1FF0000 shifted gives 0xA1FF, octal 120777, which
    // S_ISLNK accepts. The host is tested first because other systems use these bits differently.
    return sistema == ZIP_OPSYS_UNIX && S_ISLNK(atributos >> 16);
}

bool nomeSeguro(const QString &nome)
{
    if (nome.isEmpty() || nome.startsWith(QLatin1Char('/')) || nome.startsWith(QLatin1Char('\\')) ||
        (nome.size() > 1 && nome[1] == QLatin1Char(':')))
        return false;
    // Backslashes count as separators, so "a\..\b" splits into a, .. and b and is refused, while
    // "a..b" is a single part and passes.
    const QStringList partes = QString(nome).replace(QLatin1Char('\\'), QLatin1Char('/')).split(QLatin1Char('/'));
    return !partes.contains(QStringLiteral(".."));
}
} // namespace

void ExtraiZip(const QString &arquivo, const QString &pasta)
{
    int codigo = 0;
    std::unique_ptr<zip_t, decltype(&zip_discard)> z(
        zip_open(QFile::encodeName(arquivo).constData(), ZIP_RDONLY, &codigo), &zip_discard);
    if (!z)
    {
        // zip_open leaves only a number, so an error object is built from it to get the text,
        // which is copied before zip_error_fini frees it.
        zip_error_t e;
        zip_error_init_with_code(&e, codigo);
        const QString texto = QString::fromUtf8(zip_error_strerror(&e));
        zip_error_fini(&e);
        throw erro(QStringLiteral("Não foi possível abrir %1: %2").arg(arquivo, texto));
    }
    const zip_int64_t n = zip_get_num_entries(z.get(), 0);
    // Merging this loop with the one below would write the entries that come ahead of a refused
    // one.
    for (zip_int64_t i = 0; i < n; ++i)
    {
        const QString nome = QString::fromUtf8(zip_get_name(z.get(), zip_uint64_t(i), 0));
        if (!nomeSeguro(nome) || ehLink(z.get(), zip_uint64_t(i)))
            throw erro(
                QStringLiteral("Arquivo compactado recusado: a entrada \"%1\" sairia da pasta %2.").arg(nome, pasta));
    }
    const QDir destino(pasta);
    if (!QDir().mkpath(pasta))
        throw erro(QStringLiteral("Não foi possível criar a pasta %1").arg(pasta));
    for (zip_int64_t i = 0; i < n; ++i)
    {
        const QString nome = QString::fromUtf8(zip_get_name(z.get(), zip_uint64_t(i), 0));
        const QString caminho = destino.filePath(nome);
        if (nome.endsWith(QLatin1Char('/')))
        {
            QDir().mkpath(caminho);
            continue;
        }
        // An archive may hold "a/b.txt" without an entry for "a/", so the parent folder is made
        // here too.
        QDir().mkpath(QFileInfo(caminho).path());
        std::unique_ptr<zip_file_t, decltype(&zip_fclose)> f(zip_fopen_index(z.get(), zip_uint64_t(i), 0), &zip_fclose);
        QFile saida(caminho);
        if (!f || !saida.open(QIODevice::WriteOnly | QIODevice::Truncate))
            throw erro(QStringLiteral("Não foi possível extrair %1").arg(nome));
        char buf[65536];
        for (zip_int64_t lidos; (lidos = zip_fread(f.get(), buf, sizeof buf)) > 0;)
            if (saida.write(buf, lidos) != lidos)
                throw erro(QStringLiteral("Não foi possível gravar %1: %2").arg(caminho, saida.errorString()));
    }
}
