// The certificate password encrypted with the installation's key file: only an installation holding that key reads
// it back; a plain one of an earlier version reads as it is.
#include "core/uParametro.h"
#include "core/uSenhaCertificado.h"

#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

class SenhaCertificadoTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(loja.isValid());
        ASSERT_TRUE(outra.isValid());
        setPastaPrograma(loja.path());
    }
    void TearDown() override { setPastaPrograma(QString()); }
    QTemporaryDir loja, outra;
};

TEST_F(SenhaCertificadoTest, OnlyTheInstallationsKeyOpensTheStoredPassword)
{
    for (const QString &senha : {QStringLiteral("1234"), QStringLiteral("Pássaro-ção 9!"), QString(100, u'x')})
    {
        SCOPED_TRACE(senha.toStdString());
        const QString guardada = SenhaCertificado::Cifra(senha);
        EXPECT_TRUE(SenhaCertificado::Cifrada(guardada));
        EXPECT_FALSE(guardada.contains(senha));
        EXPECT_LE(guardada.size(), 255) << "fits the column";
        EXPECT_NE(SenhaCertificado::Cifra(senha), guardada) << "each one with a nonce of its own";
        EXPECT_EQ(SenhaCertificado::Decifra(guardada), std::optional<QString>(senha));

        // Another installation, with a key of its own (or none), reads nothing and says what to do.
        setPastaPrograma(outra.path());
        QString erro;
        EXPECT_EQ(SenhaCertificado::Decifra(guardada, &erro), std::nullopt);
        EXPECT_TRUE(erro.contains(QStringLiteral("kivo-certificado.chave"))) << erro.toStdString();
        SenhaCertificado::Cifra(QStringLiteral("outra"));
        EXPECT_EQ(SenhaCertificado::Decifra(guardada), std::nullopt);
        // Given a copy of the first installation's key, it reads it.
        QFile::remove(SenhaCertificado::ArquivoChave());
        ASSERT_TRUE(
            QFile::copy(loja.filePath(QStringLiteral("kivo-certificado.chave")), SenhaCertificado::ArquivoChave()));
        EXPECT_EQ(SenhaCertificado::Decifra(guardada), std::optional<QString>(senha));
        QFile::remove(SenhaCertificado::ArquivoChave());
        setPastaPrograma(loja.path());
    }
    QFile chave(SenhaCertificado::ArquivoChave());
    EXPECT_EQ(chave.permissions() & (QFileDevice::ReadGroup | QFileDevice::ReadOther | QFileDevice::WriteOther),
              QFileDevice::Permissions());
}

TEST_F(SenhaCertificadoTest, PlainEmptyAndAlteredStoredTexts)
{
    EXPECT_EQ(SenhaCertificado::Decifra(QStringLiteral("antiga")), std::optional<QString>(QStringLiteral("antiga")));
    EXPECT_EQ(SenhaCertificado::Cifra(QString()), QString());
    EXPECT_EQ(SenhaCertificado::Decifra(QString()), std::optional<QString>(QString()));
    QString guardada = SenhaCertificado::Cifra(QStringLiteral("segredo"));
    // One character changed in the middle: the tag no longer matches.
    const int meio = guardada.size() / 2 + 3;
    guardada[meio] = guardada[meio] == u'A' ? u'B' : u'A';
    EXPECT_EQ(SenhaCertificado::Decifra(guardada), std::nullopt);
}
