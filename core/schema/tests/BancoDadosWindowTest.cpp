// The maintenance window: its connection comes from the settings file and its buttons run the jobs.
#include "SchemaTestSupport.h"

#include "core/schema/unBancoDados.h"
#include "core/uParametro.h"

#include <QPlainTextEdit>
#include <QPushButton>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace
{
// A program folder whose settings file names this test program's database and the account admin.
TParametro ConexaoDeTeste(const QTemporaryDir &dir)
{
    setPastaPrograma(dir.path());
    TParametro p;
    p.setCON_HOSTNAME(TestServer().host);
    p.setCON_PORTA(TestServer().port);
    p.setCON_BANCO(TestDatabaseName());
    p.setCON_USUARIO(QStringLiteral("admin"));
    p.setCON_SENHA(TestServer().password);
    return p;
}
} // namespace

TEST(BancoDadosWindow, FirstInstallationModeRunsStructureAndSeeds)
{
    KIVO_REQUIRE_DATABASE();
    auto conn = PreparedDatabase();
    // The database number is fixed already, so no question is asked.
    conn->execScript(TSchemaCatalogue::builtIn()
                         .templateText(QStringLiteral("pega_bd"))
                         .replace(QLatin1String(":bd"), QLatin1String("5")));
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    TParametro p = ConexaoDeTeste(dir);
    p.getArquivoIni()->writeString(QStringLiteral("BancoDados"), QStringLiteral("PastaDados"),
                                   QStringLiteral(KIVO_TEST_DATA_DIR));

    TdfmBancoDados::AbrePrimeiraInstalacao(nullptr);
    ASSERT_FALSE(dfmBancoDados.isNull());
    EXPECT_EQ(dfmBancoDados->windowTitle(), QStringLiteral("Manutenção do Banco de Dados"));
    EXPECT_FALSE(dfmBancoDados->btInsereDadosLinha->isEnabled());
    EXPECT_FALSE(dfmBancoDados->btInsereDadosScript->isEnabled());
    dfmBancoDados->btEstrutura->click();
    const QString log = dfmBancoDados->mmRetorno->toPlainText();
    EXPECT_TRUE(log.trimmed().endsWith(QStringLiteral("Atualização Finalizada"))) << log.right(2000).toStdString();
    EXPECT_EQ(Value(*conn, QStringLiteral("SELECT count(*) FROM tabela_item")).toInt(), 261);
    EXPECT_EQ(Value(*conn, QStringLiteral("SELECT count(*) FROM cidade")).toInt(), 6);
    dfmBancoDados->close();
}

// Two installations on one server keep their users apart by the group's name in the settings file.
TEST(BancoDadosWindow, GroupRoleNameComesFromTheSettingsFile)
{
    KIVO_REQUIRE_DATABASE();
    PreparedDatabase();
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    TParametro p = ConexaoDeTeste(dir);
    {
        TdfmBancoDados w;
        EXPECT_EQ(w.instalador()->grupoUsuarios(), QStringLiteral("kivo_usuarios"));
    }
    p.getArquivoIni()->writeString(QStringLiteral("BancoDados"), QStringLiteral("GrupoUsuarios"),
                                   QStringLiteral("loja2_usuarios"));
    TdfmBancoDados w;
    EXPECT_EQ(w.instalador()->grupoUsuarios(), QStringLiteral("loja2_usuarios"));
}
