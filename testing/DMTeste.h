// Test fixture of the program side: a temporary program folder whose settings file points at this test
// program's database, and the main data module bootstrapped on it.
#pragma once

#include "core/unDM.h"
#include "core/uParametro.h"
#include "testing/TestDatabase.h"

#include <QTemporaryDir>

#include <gtest/gtest.h>

inline void GravaConexaoDeTeste(const QString &senha)
{
    TParametro p;
    p.setCON_HOSTNAME(TestServer().host);
    p.setCON_PORTA(TestServer().port);
    p.setCON_BANCO(TestDatabaseName());
    p.setCON_USUARIO(QStringLiteral("admin"));
    p.setCON_SENHA(senha);
}

class TTesteComDM : public ::testing::Test
{
protected:
    enum TBanco
    {
        bdVazio,   // an empty database
        bdEsquema, // a copy of the database with the whole installed schema
    };

    // Call from SetUp after KIVO_REQUIRE_DATABASE(); `criaDM` false leaves the data module to the test.
    void prepara(TBanco banco, bool criaDM = true)
    {
        ASSERT_TRUE(dir.isValid());
        setPastaPrograma(dir.path());
        if (banco == bdEsquema)
            RecreateTestDatabaseWithSchema();
        else
            RecreateTestDatabase();
        admin = TestConnection(QStringLiteral("verificacao"));
        GravaConexaoDeTeste(TestServer().password);
        EtapasInicio() = TEtapasInicio();
        if (criaDM)
        {
            dm = std::make_unique<TDM>();
            dm->bootstrap();
        }
    }
    void TearDown() override { EtapasInicio() = TEtapasInicio(); }

    int conta(const QString &sql, const TDBParams &params = {}) { return admin->exec(sql, params).rows[0][0].toInt(); }
    QString valor(const QString &sql) { return admin->exec(sql).rows[0][0].toString(); }

    QTemporaryDir dir;
    std::unique_ptr<TDBConnection> admin;
    std::unique_ptr<TDM> dm;
};
