// BancoBench: the set-up and the closing line shared by the benchmarks over the database: the check for the
// throwaway cluster, a database with the schema filled by the benchmark, the data module logged in as the master
// user, and the verdict: the median of the timed runs against the median of their floor.
#pragma once

#include "bench/Piso.h"
#include "core/uParametro.h"
#include "core/unDM.h"
#include "testing/DMTeste.h"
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

// False, with the line that says how to start the cluster, when there is no test server.
inline bool ServidorDeBench()
{
    if (TestServer().available())
        return true;
    std::fputs("PostgreSQL de teste ausente: scripts/test-db.sh start \"$PWD/build/testdb\" "
               "\"$PWD/build/core/schema/tests/kivo_modelo_banco\"\n",
               stderr);
    return false;
}

// The benchmarks that fill their own database: `prepara` runs between the library's start and the runs.
inline int ExecutaBenchComBanco(int argc, char **argv, const std::function<void()> &prepara)
{
    if (!ServidorDeBench())
        return 1;
    benchmark::Initialize(&argc, argv);
    prepara();
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}

// False when there is no test server.
inline bool IniciaBancoBench(TBancoBench &b, const std::function<void(TDBConnection &)> &preenche)
{
    if (!ServidorDeBench())
        return false;
    setPastaPrograma(b.pasta.path());
    RecreateTestDatabaseWithSchema();
    b.conn = TestConnection(QStringLiteral("bench"));
    preenche(*b.conn);
    GravaConexaoDeTeste(TestServer().password);
    b.dm = std::make_unique<TDM>();
    b.dm->bootstrap();
    b.dm->ConfiguraUser(1, QStringLiteral("Administrador"));
    return true;
}

// Runs the registered benchmarks (the work and, beside it, its floor) and gives `JulgaPeloPiso`'s verdict.
inline int ExecutaBench(int argc, char **argv, const std::vector<double> &tempos, const char *oQue,
                        const std::vector<double> &piso, const char *comoPiso, double razaoMaxima)
{
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return JulgaPeloPiso(oQue, tempos, comoPiso, piso, razaoMaxima);
}
