// The maintenance window: its connection comes from the settings file and its buttons run the jobs.
#include "SchemaTestSupport.h"

#include "core/schema/unBancoDados.h"
#include "testing/RespostaAutomatica.h"
#include "testing/DMTeste.h"
#include "core/uParametro.h"

#include <QLabel>
#include <QScreen>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QCoreApplication>
#include <QKeyEvent>
#include <QTemporaryDir>

#include <gtest/gtest.h>

// A first installation: the settings point at a prepared database, and the end of the program is counted instead
// of ending the test.
class BancoDadosWindow : public ::testing::Test
{
protected:
    void SetUp() override
    {
        KIVO_REQUIRE_DATABASE();
        conn = PreparedDatabase();
        // The database number is fixed already, so no question is asked.
        conn->execScript(TSchemaCatalogue::builtIn()
                             .templateText(QStringLiteral("pega_bd"))
                             .replace(QLatin1String(":bd"), QLatin1String("5")));
        ASSERT_TRUE(dir.isValid());
        setPastaPrograma(dir.path());
        GravaConexaoDeTeste(TestServer().password);
        TParametro p;
        p.getArquivoIni()->writeString(QStringLiteral("BancoDados"), QStringLiteral("PastaDados"),
                                       QStringLiteral(KIVO_TEST_DATA_DIR));
        encerraPadrao = TdfmBancoDados::EncerraPrimeiraInstalacao();
        TdfmBancoDados::EncerraPrimeiraInstalacao() = [this] { ++encerrou; };
    }
    void TearDown() override
    {
        delete dfmBancoDados.data();
        TdfmBancoDados::EncerraPrimeiraInstalacao() = encerraPadrao;
    }

    std::unique_ptr<TDBConnection> conn;
    QTemporaryDir dir;
    int encerrou = 0;
    std::function<void()> encerraPadrao;
};

TEST_F(BancoDadosWindow, FirstInstallationModeRunsStructureAndSeeds)
{
    TdfmBancoDados::AbrePrimeiraInstalacao(nullptr);
    ASSERT_FALSE(dfmBancoDados.isNull());
    EXPECT_EQ(dfmBancoDados->windowTitle(), QStringLiteral("Manutenção do Banco de Dados"));
    EXPECT_FALSE(dfmBancoDados->btInsereDadosLinha->isEnabled());
    EXPECT_FALSE(dfmBancoDados->btInsereDadosScript->isEnabled());
    // A new user is told in one line what to press.
    EXPECT_TRUE(dfmBancoDados->lblOrientacao->isVisible());
    EXPECT_TRUE(dfmBancoDados->lblOrientacao->text().contains(QStringLiteral("\"Estrutura (Tabelas e Campos)\"")))
        << dfmBancoDados->lblOrientacao->text().toStdString();
    // Large enough for the statements of the log (as far as the screen goes), centred on the screen.
    const QRect tela = dfmBancoDados->screen()->availableGeometry();
    EXPECT_GE(dfmBancoDados->width(), qMin(900, tela.width()));
    EXPECT_GE(dfmBancoDados->height(), qMin(500, tela.height()));
    // (the frame's few pixels aside)
    EXPECT_LE((dfmBancoDados->frameGeometry().center() - tela.center()).manhattanLength(), 4);
    TRespostaAutomatica resposta;
    dfmBancoDados->btEstrutura->click();
    // At the end: the program must start again to reach the login, and it ends.
    ASSERT_EQ(resposta.textos.size(), 1) << resposta.textos.join(QLatin1Char('|')).toStdString();
    EXPECT_TRUE(resposta.textos[0].contains(QStringLiteral("inicie-o novamente"))) << resposta.textos[0].toStdString();
    EXPECT_EQ(encerrou, 1);
    const QString log = dfmBancoDados->mmRetorno->toPlainText();
    EXPECT_TRUE(log.trimmed().endsWith(QStringLiteral("Atualização Finalizada"))) << log.right(2000).toStdString();
    // Each job of the run reports the templates: the last one counts those its first delivered, not 0 alone.
    const QStringList modelos = log.split(QLatin1Char('\n')).filter(QStringLiteral("Modelos de impressão entregues: "));
    ASSERT_FALSE(modelos.isEmpty()) << log.right(2000).toStdString();
    const int noBanco =
        Value(*conn, QStringLiteral("SELECT count(*) FROM relatorio WHERE rel_md5_entregue IS NOT NULL")).toInt();
    EXPECT_EQ(modelos.first(), QStringLiteral("Modelos de impressão entregues: %1").arg(noBanco));
    if (modelos.size() > 1 && noBanco > 0)
    {
        EXPECT_EQ(modelos.last(),
                  QStringLiteral("Modelos de impressão entregues: 0 (%1 já entregues e atuais)").arg(noBanco));
    }
    EXPECT_EQ(Value(*conn, QStringLiteral("SELECT count(*) FROM tabela_item")).toInt(), 261);
    EXPECT_EQ(Value(*conn, QStringLiteral("SELECT count(*) FROM cidade")).toInt(), 6);
}

// Without the structure nobody can log in: closing the window ends the program instead of leaving the empty frame.
TEST_F(BancoDadosWindow, ClosingTheFirstInstallationWindowEndsTheProgram)
{
    TdfmBancoDados::AbrePrimeiraInstalacao(nullptr);
    ASSERT_FALSE(dfmBancoDados.isNull());
    QKeyEvent esc(QEvent::KeyPress, Qt::Key_Escape, Qt::NoModifier);
    QCoreApplication::sendEvent(dfmBancoDados.data(), &esc);
    EXPECT_FALSE(dfmBancoDados->isVisible());
    EXPECT_EQ(encerrou, 1);
}

// Two installations on one server keep their users apart by the group's name in the settings file.
TEST_F(BancoDadosWindow, GroupRoleNameComesFromTheSettingsFile)
{
    {
        TdfmBancoDados w;
        EXPECT_EQ(w.instalador()->grupoUsuarios(), QStringLiteral("kivo_usuarios"));
    }
    TParametro p;
    p.getArquivoIni()->writeString(QStringLiteral("BancoDados"), QStringLiteral("GrupoUsuarios"),
                                   QStringLiteral("loja2_usuarios"));
    TdfmBancoDados w;
    EXPECT_EQ(w.instalador()->grupoUsuarios(), QStringLiteral("loja2_usuarios"));
}
