// PeopleBench: the person search (fn_pessoa_endereco by name) over 50,000 persons with two addresses and three
// phones each, 100 of them matching. Needs the throwaway cluster with the schema template:
//   scripts/test-db.sh start "$PWD/build/testdb" "$PWD/build/core/schema/tests/kivo_modelo_banco"
//   build/bench/people/kivo_people_bench
//   scripts/test-db.sh stop "$PWD/build/testdb"
// Beside it, the floor: the same persons with their addresses and phones by one plain join; a search at most twice
// its floor.
#include "bench/Piso.h"
#include "testing/TestDatabase.h"

#include <QCoreApplication>

#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <vector>

namespace
{
// Main rebuilds the test database, fills it and runs two benchmarks over one shared connection:
// the search function and a plain join that yields the same number of rows. Each stores its own
// times in a global vector, and JulgaPeloPiso then compares the two against the allowed ratio to
// give the exit code. The connection must therefore be open and the data loaded before the
// benchmarks start.
constexpr int kPessoas = 50000;
// Follows from the fill: ids run from 1000 to 50999 and the multiples of 500 among them, 1000 to
// 50500, are 100. Changing kPessoas or the step of 500 changes this number.
constexpr int kCoincidentes = 100;
constexpr double kRazaoMaxima = 2.0;

// Global because the library calls the benchmark functions with nothing but their state.
std::unique_ptr<TDBConnection> gConn;
// Times in milliseconds, one per query, kept by hand because the final verdict is given outside
// the library.
std::vector<double> gTempos, gPiso;

// Ids are derived from the parent's so they never collide: person 1000 gets addresses 2000 and
// 2001, and address 2000 gets phones 6000 to 6002. That makes 100,000 addresses and 300,000
// phones. ANALYZE comes last so the planner has statistics for the filled tables.
void preenche(TDBConnection &c)
{
    // Every 500th person carries the searched word; the others have names that share no part of it.
    c.execScript(
        QStringLiteral(
            "INSERT INTO pessoa (id, pes_nome, pes_bloqueado, bd) SELECT g, CASE WHEN g % 500 = 0 THEN "
            "'ZEBEDEU DA SILVA ' || g ELSE 'CLIENTE ' || md5(g::text) END, false, 1 FROM generate_series(1000, "
            "1000 + %1 - 1) g;"
            "INSERT INTO pessoa_endereco (id, id_pessoa, id_ti_tipo_endereco, pes_end_endereco, pes_end_ativo, "
            "bd) SELECT p.id * 2 + k, p.id, 2001, 'RUA ' || k, true, 1 FROM pessoa p, generate_series(0, 1) k "
            "WHERE p.id >= 1000;"
            "INSERT INTO pessoa_telefone (id, id_pessoa_endereco, id_ti_tipo_telefone, pes_tel_ddd, "
            "pes_tel_telefone, bd) SELECT e.id * 3 + k, e.id, CASE WHEN k = 0 THEN 9001 ELSE 9003 END, '11', "
            "'9999-' || k, 1 FROM pessoa_endereco e, generate_series(0, 2) k WHERE e.id_pessoa >= 1000;"
            "ANALYZE;")
            .arg(kPessoas));
}

void BM_PesquisaPorNome(benchmark::State &state)
{
    for (auto _ : state)
    {
        const auto inicio = std::chrono::steady_clock::now();
        // The word is in lower case while the stored names are in upper case, so the expected rows
        // come only if the search ignores case.
        const TDBResult r = gConn->exec(QStringLiteral("SELECT * FROM fn_pessoa_endereco('PES_NOME', :t, true)"),
                                        {{QStringLiteral("t"), QStringLiteral("zebedeu")}});
        gTempos.push_back(std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - inicio).count());
        // One row per address, hence two for each matching person. A wrong count fails the
        // benchmark, so a search that misses rows is not accepted as a quick one.
        if (r.rows.size() != 2 * kCoincidentes)
        {
            state.SkipWithError("a pesquisa não trouxe as 200 linhas esperadas");
            break;
        }
        benchmark::DoNotOptimize(r.rows.size());
    }
}
// A fixed count, so both sides supply 20 samples instead of a number chosen by the library.
BENCHMARK(BM_PesquisaPorNome)->Unit(benchmark::kMillisecond)->Iterations(20);

void BM_PisoConsultaSimples(benchmark::State &state)
{
    for (auto _ : state)
    {
        const auto inicio = std::chrono::steady_clock::now();
        // Grouping by person and address folds the three phones into one text, giving 200 rows as
        // in the search; without it there would be 600. The LEFT JOIN would also keep an address
        // that had no phone.
        const TDBResult r = gConn->exec(
            QStringLiteral("SELECT p.id, p.pes_nome, e.id, e.pes_end_endereco, string_agg(t.pes_tel_telefone, ', ') "
                           "FROM pessoa p JOIN pessoa_endereco e ON e.id_pessoa = p.id LEFT JOIN pessoa_telefone t ON "
                           "t.id_pessoa_endereco = e.id WHERE p.pes_nome ILIKE '%' || :t || '%' GROUP BY p.id, e.id "
                           "ORDER BY p.pes_nome"),
            {{QStringLiteral("t"), QStringLiteral("zebedeu")}});
        gPiso.push_back(std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - inicio).count());
        if (r.rows.size() != 2 * kCoincidentes)
        {
            state.SkipWithError("o piso não trouxe as 200 linhas esperadas");
            break;
        }
    }
}
BENCHMARK(BM_PisoConsultaSimples)->Unit(benchmark::kMillisecond)->Iterations(20);
} // namespace

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    // Checked before anything is recreated, so a missing server ends with instructions and code 2.
    if (!TestServer().available())
    {
        std::fputs("PostgreSQL de teste ausente: scripts/test-db.sh start \"$PWD/build/testdb\" "
                   "\"$PWD/build/core/schema/tests/kivo_modelo_banco\"\n",
                   stderr);
        return 2;
    }
    // The database is recreated before the connection is opened, so the connection belongs to the
    // new one.
    RecreateTestDatabaseWithSchema();
    gConn = TestConnection(QStringLiteral("bench"));
    preenche(*gConn);
    const std::string oQue =
        "Pesquisa por nome: " + std::to_string(kCoincidentes) + " de " + std::to_string(kPessoas) + " pessoas";
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    // Runs after the benchmarks, since they fill both vectors.
    const int r = JulgaPeloPiso(oQue.c_str(), gTempos,
                                "as mesmas pessoas, endereços e telefones por uma junção simples", gPiso, kRazaoMaxima);
    // Closes the connection while QCoreApplication still exists, instead of leaving it to the
    // destruction of globals after main.
    gConn.reset();
    return r;
}
