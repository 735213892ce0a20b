// Zip extraction: the player archive lands in its folder, and an archive with an escaping entry writes nothing.
#include "core/uExtraiZip.h"

#include "testing/Arquivos.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace
{
// Writes a zip with Python's zipfile: entries "name=content", or "name->target" for a symbolic link.
void criaZip(const QString &arquivo, const QStringList &entradas)
{
    // Python builds the archive because zipfile stores names such as "../x" as given. Names and
    // contents are pasted between single quotes in the script, so an entry must not contain an
    // apostrophe.
    std::string script = "import sys, zipfile, stat\nz = zipfile.ZipFile(sys.argv[1], 'w')\n";
    for (const QString &e : entradas)
    {
        if (e.contains(QStringLiteral("->")))
        {
            // A zip marks a symbolic link by its Unix mode, kept in the upper 16 bits of
            // external_attr, and the entry's content is the link's target.
            const QStringList p = e.split(QStringLiteral("->"));
            script += "i = zipfile.ZipInfo('" + p[0].toStdString() +
                      "'); i.create_system = 3; i.external_attr = (stat.S_IFLNK | 0o777) << 16\nz.writestr(i, '" +
                      p[1].toStdString() + "')\n";
        }
        else
        {
            const QStringList p = e.split(QLatin1Char('='));
            script += "z.writestr('" + p[0].toStdString() + "', '" + p[1].toStdString() + "')\n";
        }
    }
    script += "z.close()\n";
    ASSERT_EQ(kivotest::Executar("/usr/bin/python3 -c " + kivotest::Citar(script) + " " +
                                 kivotest::Citar(arquivo.toStdString())),
              0);
}
} // namespace

TEST(ExtraiZip, ExtraiAsEntradasNaPasta)
{
    QTemporaryDir d;
    const QString zip = d.filePath(QStringLiteral("player.zip"));
    // Neither `Videos` nor its `lib` subfolder exists yet, so the extraction has to create both.
    criaZip(zip, {QStringLiteral("player.sh=#!/bin/sh"), QStringLiteral("lib/codec.so=abc")});
    ExtraiZip(zip, d.filePath(QStringLiteral("Videos")));
    QFile f(d.filePath(QStringLiteral("Videos/lib/codec.so")));
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    EXPECT_EQ(f.readAll(), QByteArray("abc"));
    EXPECT_TRUE(QFile::exists(d.filePath(QStringLiteral("Videos/player.sh"))));
}

TEST(ExtraiZip, EntradaQueSaiDaPastaRecusaOArquivoInteiro)
{
    const struct
    {
        const char *nome;
        const char *entrada;
    } casos[] = {
        {"subida", "../x=fora"},
        {"subida no meio", "a/../../x=fora"},
        {"caminho absoluto", "/tmp/kivo-zip-absoluto=fora"},
        {"link simbolico", "link->/etc/passwd"},
    };
    for (const auto &c : casos)
    {
        SCOPED_TRACE(c.nome);
        QTemporaryDir d;
        const QString zip = d.filePath(QStringLiteral("player.zip"));
        // The harmless entry comes first on purpose: an extraction that checked entries one by one
        // would have written ok.txt before reaching the bad one.
        criaZip(zip, {QStringLiteral("ok.txt=dentro"), QString::fromLatin1(c.entrada)});
        const QString pasta = d.filePath(QStringLiteral("Videos/sub"));
        EXPECT_THROW(ExtraiZip(zip, pasta), std::runtime_error);
        // The folder's absence shows that the names are checked before anything is created.
        EXPECT_FALSE(QDir(pasta).exists()) << "nothing written";
        // From Videos/sub, both "../x" and "a/../../x" lead to Videos/x.
        EXPECT_FALSE(QFile::exists(d.filePath(QStringLiteral("Videos/x"))));
    }
    // This path lies outside the temporary folders, so it is looked up on its own after the cases.
    EXPECT_FALSE(QFile::exists(QStringLiteral("/tmp/kivo-zip-absoluto")));
}
