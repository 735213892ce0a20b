// The NF-e console's search: one company's month among 100,000 NF-e of four companies over a year, each with its
// totals, an authorisation request, an item with its taxes and, for half of them, the sale document it came from
// for the list and its items, beside the same rows read by two plain queries (target: at most twice their time).
// Run on a throwaway cluster holding the schema template:
//   scripts/test-db.sh start <build>/testdb <build>/core/schema/tests/kivo_modelo_banco &&
//   <build>/bench/management/bench_management
#include "bench/BancoBench.h"
#include "core/data/DBQuery.h"
#include "management/uConsoleNfe.h"
#include "testing/TestDatabase.h"

#include <QCoreApplication>
#include <QElapsedTimer>

#include <benchmark/benchmark.h>

#include <cstdio>
#include <vector>

namespace
{
constexpr int kNfe = 100000;
constexpr int kEmpresas = 4;

// A list read at most twice as long as the same rows by plain joins.
constexpr double kRazaoMaxima = 2.0;
std::vector<double> tempos, piso;

TDBConnection &Banco()
{
    static std::unique_ptr<TDBConnection> c = [] {
        RecreateTestDatabaseWithSchema();
        auto conn = TestConnection(QStringLiteral("bench"));
        // Bulk rows with their ids given and the row triggers off; the companies beyond 1 are plain rows.
        conn->execScript(
            QStringLiteral(
                "SET session_replication_role = replica;"
                "INSERT INTO empresa (id, emp_nome, emp_crt) SELECT 900000 + g, 'FILIAL ' || g, 1 FROM "
                "generate_series(2, %2) g;"
                "INSERT INTO pessoa (id, pes_nome) VALUES (900001, 'CLIENTE');"
                "INSERT INTO pessoa_endereco (id, id_pessoa, id_ti_tipo_endereco) VALUES (900001, 900001, 2001);"
                "INSERT INTO nfe (id, versao, id_chave, id_status, id_operacao, id_empresa, entsai, "
                "id_pessoa_endereco) SELECT g, '4.00', lpad(g::text, 44, '0'), g % 8, 9, CASE WHEN g % %2 = 0 THEN 1 "
                "ELSE 900000 + 1 + g % %2 END, 'S', 900001 FROM generate_series(1, %1) g;"
                "INSERT INTO nfe_ide (id, id_nfe, cuf, cnf, natop, indpag, mod, serie, nnf, demi, tpnf, cmunfg, "
                "tpamb) SELECT g, g, 35, 1, 'VENDA', 0, '55', 1, g, DATE '2026-01-01' + (g / %2) % 365, 1, 3550308, "
                "2 FROM generate_series(1, %1) g;"
                "INSERT INTO nfe_total_icmstot (id, id_nfe, vnf) SELECT g, g, 10 + g % 90 FROM generate_series(1, "
                "%1) g;"
                "INSERT INTO nfe_autorizacao (id, id_nfe, nfe_aut_env_cstat, nfe_aut_proc_cstat) SELECT g, g, 104, "
                "100 FROM generate_series(1, %1) g;"
                "INSERT INTO nfe_det (id, id_nfe, nitem) SELECT g, g, 1 FROM generate_series(1, %1) g;"
                "INSERT INTO nfe_det_prod (id, id_nfe_det, cprod, xprod, ncm, cfop, ucom, qcom, vuncom, vprod) "
                "SELECT g, g, 'P' || g % 500, 'PRODUTO', '01012100', '5102', 'UN', 1, 10, 10 FROM "
                "generate_series(1, %1) g;"
                "INSERT INTO nfe_det_prod_icms (id, id_nfe_det_prod, orig, csosn, vicms) SELECT g, g, 0, '102', 0 "
                "FROM generate_series(1, %1) g;"
                "INSERT INTO documento (id, id_empresa, id_operacao, id_pessoa_endereco, doc_numero) SELECT g, 1, 1, "
                "900001, g FROM generate_series(1, %1, 2) g;"
                "INSERT INTO liga_documento_nfe (id, id_documento, id_nfe) SELECT g, g, g FROM generate_series(1, "
                "%1, 2) g;"
                "INSERT INTO documento_atendimento (id, id_documento, id_pessoa_atendimento, id_ti_tipo_atendimento) "
                "SELECT g, g, 900001, 1 FROM generate_series(1, %1, 2) g;"
                "SET session_replication_role = origin; ANALYZE;")
                .arg(kNfe)
                .arg(kEmpresas));
        return conn;
    }();
    return *c;
}

TFiltroNfe Marco()
{
    TFiltroNfe f;
    f.inicial = QDate(2026, 3, 1);
    f.final = QDate(2026, 3, 31);
    f.idEmpresa = 1;
    return f;
}

void BM_BuscaConsoleMesEmpresa(benchmark::State &state)
{
    TDBConnection &c = Banco();
    TDBQuery lista(&c), itens(&c);
    for (auto _ : state)
    {
        QElapsedTimer t;
        t.start();
        AbreListaNfe(lista, Marco());
        AbreItensNfe(itens, Marco());
        tempos.push_back(double(t.nsecsElapsed()) / 1e6);
    }
    state.counters["notas"] = lista.recordCount();
    state.counters["itens"] = itens.recordCount();
}
BENCHMARK(BM_BuscaConsoleMesEmpresa)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(10);

// The floor: the month's documents with their totals, and their items, each read by one plain join.
void BM_PisoConsultaSimples(benchmark::State &state)
{
    TDBConnection &c = Banco();
    const TDBParams p{{QStringLiteral("i"), QDate(2026, 3, 1)}, {QStringLiteral("f"), QDate(2026, 3, 31)}};
    for (auto _ : state)
    {
        QElapsedTimer t;
        t.start();
        benchmark::DoNotOptimize(
            c.exec(QStringLiteral("SELECT n.id, i.nnf, i.demi, t.vnf FROM nfe n JOIN nfe_ide i ON i.id_nfe = n.id "
                                  "LEFT JOIN nfe_total_icmstot t ON t.id_nfe = n.id WHERE n.id_empresa = 1 AND i.demi "
                                  "BETWEEN :i AND :f"),
                   p)
                .rows.size());
        benchmark::DoNotOptimize(
            c.exec(QStringLiteral("SELECT d.id_nfe, dp.cprod, dp.vprod FROM nfe_det d JOIN nfe_det_prod dp ON "
                                  "dp.id_nfe_det = d.id JOIN nfe n ON n.id = d.id_nfe JOIN nfe_ide i ON i.id_nfe = "
                                  "n.id WHERE n.id_empresa = 1 AND i.demi BETWEEN :i AND :f"),
                   p)
                .rows.size());
        piso.push_back(double(t.nsecsElapsed()) / 1e6);
    }
}
BENCHMARK(BM_PisoConsultaSimples)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(10);
} // namespace

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    if (!ServidorDeBench())
        return 1;
    Banco();
    const int r = ExecutaBench(argc, argv, tempos, "busca do console (um mes de uma empresa entre 100.000 NF-e)", piso,
                               "as mesmas linhas por duas consultas simples", kRazaoMaxima);
    return r;
}
