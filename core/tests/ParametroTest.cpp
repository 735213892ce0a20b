// Settings file: defaults, case-insensitive keys, write-through and the scrambled password.
#include "core/uParametro.h"
#include "testing/QtPrinters.h"

#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

class ParametroTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(dir.isValid());
        setPastaPrograma(dir.path());
    }
    void escreve(const QByteArray &conteudo)
    {
        QFile f(TParametro::ArquivoIni());
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(conteudo);
    }
    QByteArray conteudo()
    {
        QFile f(TParametro::ArquivoIni());
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
    }
    QTemporaryDir dir;
};

TEST_F(ParametroTest, NoFileGivesDefaults)
{
    TParametro p;
    EXPECT_EQ(p.CON_HOSTNAME(), QString());
    EXPECT_EQ(p.CON_BANCO(), QString());
    EXPECT_EQ(p.CON_USUARIO(), QString());
    EXPECT_EQ(p.CON_SENHA(), QString());
    EXPECT_EQ(p.CON_PORTA(), 5432);
    EXPECT_FALSE(p.CON_KIVO());
    EXPECT_FALSE(p.CON_KIVODESENVOLVIMENTO());
    EXPECT_EQ(p.EQUI_BALANCA_CHECKOUT(), QStringLiteral("(NENHUM)"));
    EXPECT_FALSE(p.CNF_SELECIONAR_IMPRESSORA());
    EXPECT_FALSE(QFile::exists(TParametro::ArquivoIni()));
}

TEST_F(ParametroTest, SectionsAndKeysMatchInAnyCase)
{
    // The file is in the workstation's ANSI code page.
    escreve(QStringLiteral("[connection]\r\nhostname = servidor \r\nPORTA=abc\r\nuser name=Maria\r\n"
                           "[CNF]\r\nSELECIONAR_IMPRESSORA=2\r\n[imagens]\r\nimagem desktop posição=centro\r\n")
                .toLatin1());
    TParametro p;
    EXPECT_EQ(p.CON_HOSTNAME(), QStringLiteral("servidor"));
    EXPECT_EQ(p.CON_USUARIO(), QStringLiteral("Maria"));
    EXPECT_EQ(p.CON_PORTA(), 5432) << "a port that is not a number reads as the default";
    EXPECT_TRUE(p.CNF_SELECIONAR_IMPRESSORA());
    EXPECT_EQ(p.IMAGEM_DESKTOP_POSICAO(), QStringLiteral("centro"));
    EXPECT_EQ(p.EQUI_IMPRESSORA_CODEBAR(), QStringLiteral("(NENHUM)"));
}

// A NUL byte would hide the section or key it stands before (the connection read as empty): the file is refused
// with the line, never read around it.
TEST_F(ParametroTest, ANulByteRefusesTheFileWithItsLine)
{
    static const char texto[] = "; kivo\r\n\0[Connection]\r\nhostname=servidor\r\n";
    escreve(QByteArray(texto, sizeof texto - 1));
    TParametro p;
    try
    {
        p.CON_HOSTNAME();
        ADD_FAILURE() << "lido";
    }
    catch (const std::runtime_error &e)
    {
        EXPECT_NE(std::string(e.what()).find("tem um caractere nulo na linha 2."), std::string::npos) << e.what();
    }
}

TEST_F(ParametroTest, ModesReadTheirValuesInAnyCase)
{
    struct Caso
    {
        const char *nome;
        QByteArray arquivo;
        bool suporte;
        bool desenvolvimento;
    } casos[] = {
        {"ambos", "[Connection]\nKIVO=xowb\nKIVODESENVOLVIMENTO=true\n", true, true},
        {"outros valores", "[Connection]\nKIVO=XOW\nKIVODESENVOLVIMENTO=sim\n", false, false},
        {"vazios", "[Connection]\nKIVO=\n", false, false},
    };
    for (const Caso &c : casos)
    {
        SCOPED_TRACE(c.nome);
        escreve(c.arquivo);
        TParametro p;
        EXPECT_EQ(p.CON_KIVO(), c.suporte);
        EXPECT_EQ(p.CON_KIVODESENVOLVIMENTO(), c.desenvolvimento);
    }
}

TEST_F(ParametroTest, WritesAreSeenAtOnceAndKeepOtherLines)
{
    escreve("; comentário\r\n[Impressoras]\r\nIMPRESSORA_OPERACAO_NFE=Epson\r\n");
    TParametro a, b;
    a.setCON_HOSTNAME(QStringLiteral("10.0.0.1"));
    a.setCON_PORTA(5433);
    EXPECT_EQ(b.CON_HOSTNAME(), QStringLiteral("10.0.0.1"));
    EXPECT_EQ(b.CON_PORTA(), 5433);
    a.gravarChave(QStringLiteral("impressoras"), QStringLiteral("impressora_operacao_nfe"), QStringLiteral("Zebra"));
    EXPECT_EQ(b.lerChave(QStringLiteral("Impressoras"), QStringLiteral("IMPRESSORA_OPERACAO_NFE")),
              QStringLiteral("Zebra"));
    const QByteArray texto = conteudo();
    EXPECT_TRUE(texto.contains("; comentário"));
    EXPECT_EQ(texto.count("IMPRESSORA_OPERACAO_NFE"), 1) << texto.constData();
}

TEST(EnDeCrypt, IsItsOwnInverseAndKeepsTheLength)
{
    for (const QString &s : {QString(), QStringLiteral("Q%ri8264"), QStringLiteral("ção\r\n\t =;[]"),
                             QString(QChar(0x7F)) + QChar(0x1) + QChar(0x2603)})
    {
        SCOPED_TRACE(s.toStdString());
        EXPECT_EQ(EnDeCrypt(EnDeCrypt(s)), s);
        EXPECT_EQ(EnDeCrypt(s).size(), s.size());
    }
    EXPECT_NE(EnDeCrypt(QStringLiteral("senha")), QStringLiteral("senha"));
}

TEST_F(ParametroTest, ScrambledPasswordSurvivesTheFileWhateverItsBytes)
{
    // Passwords whose scrambled form holds line breaks, blanks, '=', '%' or high characters.
    const QString chave = ChaveCriptografia();
    ushort k = 0;
    for (const QChar c : chave)
        k ^= c.unicode();
    QString hostil;
    for (ushort alvo : {ushort('\r'), ushort('\n'), ushort(' '), ushort('='), ushort('%'), ushort('['), ushort(0)})
        hostil += QChar(char16_t(alvo ^ k));
    for (const QString &senha : {QStringLiteral("Q%ri8264"), hostil, QStringLiteral(" espaço "), QString()})
    {
        SCOPED_TRACE(senha.toStdString());
        TParametro p;
        p.setCON_SENHA(senha);
        p.setCON_USUARIO(QStringLiteral("admin"));
        EXPECT_EQ(TParametro().CON_SENHA(), senha);
        EXPECT_EQ(TParametro().getCON_Senha(), senha);
        EXPECT_EQ(UnescapeIniValue(TParametro().getArquivoIni()->readString(QStringLiteral("Connection"),
                                                                            QStringLiteral("Password"), QString())),
                  EnDeCrypt(senha))
            << "key Password holds the scrambled form";
        EXPECT_EQ(TParametro().CON_USUARIO(), QStringLiteral("admin"));
        if (!senha.isEmpty())
        {
            EXPECT_FALSE(conteudo().contains(senha.toLatin1())) << "password stored in the clear";
        }
    }
}

TEST_F(ParametroTest, TheAdministratorsPasswordIsTheInstallationsOwnElseTheConnections)
{
    EXPECT_EQ(Instalacao::SenhaPadraoAdministrador(), QString()) << "no password common to every installation";
    TParametro().setCON_SENHA(QStringLiteral("x7Gq2LmP9aZc4RtY"));
    EXPECT_EQ(Instalacao::SenhaPadraoAdministrador(), QStringLiteral("x7Gq2LmP9aZc4RtY"));
    escreve("[Instalacao]\nSenhaPadraoAdministrador=Propria1\n");
    TParametro().setCON_SENHA(QStringLiteral("x7Gq2LmP9aZc4RtY"));
    EXPECT_EQ(Instalacao::SenhaPadraoAdministrador(), QStringLiteral("Propria1"));
}

TEST_F(ParametroTest, InstallationSecretsAreSettingsWithTheSystemDefaults)
{
    EXPECT_EQ(Instalacao::ValorModoSuporte(), QStringLiteral("XOWB"));
    escreve("[Instalacao]\nValorModoSuporte=OUTRO\n[Connection]\nKIVO=outro\n");
    EXPECT_TRUE(TParametro().CON_KIVO());
}
