// BancoBench: the set-up and the closing line shared by the product benchmarks: a database with the schema on the
// throwaway cluster, filled by the benchmark, the data module logged in as the master user, and the median of
// the timed runs against a limit.
#pragma once

#include "core/uParametro.h"
#include "core/unDM.h"
#include "testing/TestDatabase.h"

#include <QTemporaryDir>

#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstdio>
#include <functional>
#include <memory>
#include <vector>

struct TBancoBench
{
    QTemporaryDir pasta;
    std::unique_ptr<TDBConnection> conn;
    std::unique_ptr<TDM> dm;
};

// False (with the line that says how to start the cluster) when there is no test server.
inline bool IniciaBancoBench(TBancoBench &b, const std::function<void(TDBConnection &)> &preenche)
{
    if (!TestServer().available())
    {
        std::fputs("PostgreSQL de teste ausente: scripts/test-db.sh start \"$PWD/build/testdb\" "
                   "\"$PWD/build/core/tests/kivo_modelo_banco\"\n",
                   stderr);
        return false;
    }
    setPastaPrograma(b.pasta.path());
    RecreateTestDatabaseWithSchema();
    b.conn = TestConnection(QStringLiteral("bench"));
    preenche(*b.conn);
    {
        TParametro p;
        p.setCON_HOSTNAME(TestServer().host);
        p.setCON_PORTA(TestServer().port);
        p.setCON_BANCO(TestDatabaseName());
        p.setCON_USUARIO(QStringLiteral("admin"));
        p.setCON_SENHA(TestServer().password);
    }
    b.dm = std::make_unique<TDM>();
    b.dm->bootstrap();
    b.dm->ConfiguraUser(1, QStringLiteral("Administrador"));
    return true;
}

// Runs the registered benchmarks and prints "<o que>: mediana x ms (limite y ms): dentro|ACIMA"; the exit code.
inline int ExecutaBench(int argc, char **argv, std::vector<double> &tempos, const char *oQue, double limiteMs)
{
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    if (tempos.empty())
        return 1;
    std::sort(tempos.begin(), tempos.end());
    const double mediana = tempos[tempos.size() / 2];
    std::printf("%s, mediana %.1f ms (limite %.0f ms): %s\n", oQue, mediana, limiteMs,
                mediana < limiteMs ? "dentro" : "ACIMA");
    return mediana < limiteMs ? 0 : 1;
}
