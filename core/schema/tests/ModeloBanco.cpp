// Builds, once per test run, the database that holds the whole installed schema with its catalogues, as a first
// installation leaves it; the tests that need the schema copy it.
#include "core/catalogues/uParametros.h"
#include "core/catalogues/uPermissao.h"
#include "core/schema/SchemaInstaller.h"
#include "core/unDM.h"
#include "core/uParametro.h"
#include "core/uRotinas.h"
#include "testing/TestDatabase.h"

#include <QApplication>
#include <QTemporaryDir>

#include <cstdio>

// Drops and recreates the template database as superuser, then connects to it as admin and runs
// the first installation and the catalogues on it. The order is fixed: the connection settings are
// written before the data module starts, and the tables exist before the catalogues fill them. The
// exit code is 0 only when the installer reported no message and nothing threw.
int main(int argc, char **argv)
{
    // Qt chooses its platform plugin when QApplication is constructed, so this comes first;
    // offscreen needs no display.
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    const TTestServer &s = TestServer();
    if (!s.available())
    {
        std::fputs("PostgreSQL de teste ausente\n", stderr);
        return 1;
    }
    try
    {
        TDBConnection postgres;
        postgres.setServer(s.host);
        postgres.setPort(s.port);
        postgres.setDatabase(QStringLiteral("postgres"));
        postgres.setUsername(s.superUser);
        postgres.setPassword(s.password);
        postgres.connect();
        // Issued from the postgres database, since PostgreSQL cannot drop the database a session
        // is connected to. FORCE ends sessions left over from an earlier run, which would
        // otherwise block the drop.
        postgres.exec(QStringLiteral("DROP DATABASE IF EXISTS %1 WITH (FORCE)").arg(SchemaTemplateName()));
        postgres.exec(
            QStringLiteral("CREATE DATABASE %1 TEMPLATE template0 ENCODING 'LATIN1' LC_COLLATE 'C' LC_CTYPE 'C'")
                .arg(SchemaTemplateName()));

        QTemporaryDir pasta;
        setPastaPrograma(pasta.path());
        TParametro par;
        par.setCON_HOSTNAME(s.host);
        par.setCON_PORTA(s.port);
        par.setCON_BANCO(SchemaTemplateName());
        par.setCON_USUARIO(QStringLiteral("admin"));
        par.setCON_SENHA(s.password);

        // Declared outside the block because the hook fills it by reference and it is read after
        // dm is destroyed.
        QStringList erros;
        {
            TDM dm;
            dm.bootstrap();
            TSchemaInstaller installer(dm.unConn);
            // Answers the database number without a dialog, so the run needs nobody at the
            // keyboard.
            installer.onPedeNumeroBase = [] { return std::optional<QString>(QStringLiteral("7")); };
            installer.onMensagem = [&erros](const QString &m) { erros << m; };
            installer.RodaPermissao = [] { RodaPermissao(); };
            installer.setFirstInstallation(true);
            installer.setDataFolder(QStringLiteral(KIVO_SCHEMA_DATA_DIR));
            installer.btEstruturaClick(TSchemaInstaller::jbEstrutura);
            // What the main window does at its creation.
            if (fRetornaValor(QStringLiteral("versao"), QStringLiteral("id"), QStringLiteral("id = 1")).isEmpty())
                AtualizaSQL(
                    QStringLiteral("insert into versao (id, ver_tabela, ver_permissao, ver_parametro, ver_funcao, "
                                   "ver_trigger, ver_type) values (1,0,0,0,0,0,0)"));
            RodaParametros();
            RodaPermissao();
            AlimentaPermissao();
            // PostgreSQL refuses to copy a database while other sessions are connected to it, so
            // both connections are closed before the tests use it as a template.
            dm.unConn->disconnect();
            dm.unConnAux->disconnect();
        }
        for (const QString &e : erros)
            std::fprintf(stderr, "%s\n", e.toLocal8Bit().constData());
        return erros.isEmpty() ? 0 : 1;
    }
    catch (const std::exception &e)
    {
        std::fprintf(stderr, "%s\n", e.what());
        return 1;
    }
}
