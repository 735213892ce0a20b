// The monitor's queue: one pass with senders that answer nothing over 200,000 settled NF-e and 20 queued requests
// (target under 50 ms), beside the plain query of those 20 rows; and 1,000 queued NFC-e settled by one pass whose
// senders answer at once, beside the same answers written by one plain statement.
// Run on a throwaway cluster holding the schema template:
//   scripts/test-db.sh start <build>/testdb <build>/core/schema/tests/kivo_modelo_banco &&
//     <build>/bench/monitor/bench_monitor
#include "bench/BancoBench.h"
#include "monitor/uFilaMonitor.h"
#include "testing/TestDatabase.h"

#include <QCoreApplication>

#include <benchmark/benchmark.h>

#include <cstdio>

namespace
{
constexpr int kSettled = 200000;
constexpr int kNaFila = 20;
constexpr int kLote = 1000;

// Rows of `n` NF-e from id `de`, in status `status`, each with identification, totals and one authorisation
// request whose codes are `env`, `proc` (SQL text, NULL for none).
QString NFes(int de, int n, int status, const char *env, const char *proc)
{
    return QStringLiteral(
               "INSERT INTO nfe (id, versao, id_chave, id_status, id_operacao, id_empresa, entsai, id_pessoa_endereco) "
               "SELECT g, '4.00', '', %3, 1, 1, 'S', 900001 FROM generate_series(%1, %1 + %2 - 1) g;"
               "INSERT INTO nfe_ide (id, id_nfe, cuf, cnf, natop, indpag, mod, serie, nnf, demi, tpnf, cmunfg, tpamb) "
               "SELECT g, g, 35, 1, 'VENDA', 0, '65', 1, g, CURRENT_DATE, 1, 3550308, 2 FROM generate_series(%1, %1 + "
               "%2 - 1) g;"
               "INSERT INTO nfe_total_icmstot (id, id_nfe, vnf) SELECT g, g, 10 FROM generate_series(%1, %1 + %2 - 1) "
               "g;"
               "INSERT INTO nfe_autorizacao (id, id_nfe, nfe_aut_env_cstat, nfe_aut_proc_cstat) SELECT g, g, %4, %5 "
               "FROM generate_series(%1, %1 + %2 - 1) g;")
        .arg(de)
        .arg(n)
        .arg(status)
        .arg(QString::fromLatin1(env), QString::fromLatin1(proc));
}

TDBConnection &Banco()
{
    static std::unique_ptr<TDBConnection> c = [] {
        RecreateTestDatabaseWithSchema();
        auto conn = TestConnection(QStringLiteral("bench"));
        conn->execScript(QStringLiteral("SET session_replication_role = replica;"
                                        "INSERT INTO pessoa (id, pes_nome) VALUES (900001, 'CLIENTE');"
                                        "INSERT INTO pessoa_endereco (id, id_pessoa, id_ti_tipo_endereco) VALUES "
                                        "(900001, 900001, 2001);") +
                         NFes(1000000, kSettled, 1, "100", "100") + NFes(2000000, kNaFila, 6, "NULL", "NULL") +
                         QStringLiteral("SET session_replication_role = origin; ANALYZE;"));
        return conn;
    }();
    return *c;
}

// Senders that answer nothing (the rows stay queued), or answer each authorisation at once.
class TEnviosBench : public TEnviosMonitor
{
public:
    TDBConnection *responde = nullptr;
    int envios = 0;
    TStatusSefaz StatusServico(const TTarefaFila &) override
    {
        TStatusSefaz s;
        s.configurado = s.respondeu = true;
        s.cStat = 107;
        return s;
    }
    TStatusSefaz StatusServicoMDFe() override { return StatusServico(TTarefaFila()); }
    void EnviarAutorizacao(int id) override
    {
        ++envios;
        if (!responde)
            return;
        responde->exec(QStringLiteral("UPDATE nfe_autorizacao SET nfe_aut_env_cstat = 104, nfe_aut_proc_cstat = 100 "
                                      "WHERE id_nfe = :id"),
                       {{QStringLiteral("id"), id}});
        responde->exec(QStringLiteral("UPDATE nfe SET id_status = 1 WHERE id = :id"), {{QStringLiteral("id"), id}});
    }
    void ConsultarAutorizacao(int) override {}
    void EnviarCancelamento(int) override {}
    void EnviarCartaCorrecao(int) override {}
    void EnviarInutilizacao(int) override {}
    void EnviarAutorizacaoMDFe(int) override {}
    void ConsultarAutorizacaoMDFe(int) override {}
    void EnviarEncerramento(int) override {}
};

void BM_PassagemVinteNaFila(benchmark::State &state)
{
    TDBConnection &base = Banco();
    TEnviosBench envios;
    TPassagemFila p(envios);
    TDBConnection c;
    c.assignConnectionValues(base);
    for (auto _ : state)
        p.ExecutarFila(c);
    state.counters["envios_por_passagem"] = double(envios.envios) / double(state.iterations());
}
BENCHMARK(BM_PassagemVinteNaFila)->Unit(benchmark::kMillisecond)->UseRealTime();

// The floor: the queued rows read by one plain query on an open connection.
void BM_PisoConsultaSimples(benchmark::State &state)
{
    TDBConnection &c = Banco();
    for (auto _ : state)
        benchmark::DoNotOptimize(c.exec(QStringLiteral("SELECT id FROM nfe WHERE id_status = 6")).rows.size());
}
BENCHMARK(BM_PisoConsultaSimples)->Unit(benchmark::kMillisecond)->UseRealTime();

void BM_MilNFCeLiquidadas(benchmark::State &state)
{
    TDBConnection &base = Banco();
    TEnviosBench envios;
    TDBConnection resposta;
    resposta.assignConnectionValues(base);
    resposta.connect();
    envios.responde = &resposta;
    TPassagemFila p(envios);
    TDBConnection c;
    c.assignConnectionValues(base);
    int lote = 0;
    for (auto _ : state)
    {
        state.PauseTiming();
        const int de = 3000000 + kLote * lote++;
        base.execScript(QStringLiteral("SET session_replication_role = replica;") + NFes(de, kLote, 6, "NULL", "NULL") +
                        QStringLiteral("SET session_replication_role = origin;"));
        state.ResumeTiming();
        p.ExecutarFila(c);
    }
    state.counters["documentos_por_s"] =
        benchmark::Counter(double(kLote) * double(state.iterations()), benchmark::Counter::kIsRate);
}
BENCHMARK(BM_MilNFCeLiquidadas)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(3);

// The floor: the same 1,000 answers written by one plain statement each for both tables.
void BM_PisoMilRespostas(benchmark::State &state)
{
    TDBConnection &base = Banco();
    int lote = 0;
    for (auto _ : state)
    {
        state.PauseTiming();
        const int de = 5000000 + kLote * lote++;
        base.execScript(QStringLiteral("SET session_replication_role = replica;") + NFes(de, kLote, 6, "NULL", "NULL") +
                        QStringLiteral("SET session_replication_role = origin;"));
        state.ResumeTiming();
        base.execScript(QStringLiteral("UPDATE nfe_autorizacao SET nfe_aut_env_cstat = 104, nfe_aut_proc_cstat = 100 "
                                       "WHERE id_nfe BETWEEN %1 AND %2; UPDATE nfe SET id_status = 1 WHERE id BETWEEN "
                                       "%1 AND %2;")
                            .arg(de)
                            .arg(de + kLote - 1));
    }
    state.counters["documentos_por_s"] =
        benchmark::Counter(double(kLote) * double(state.iterations()), benchmark::Counter::kIsRate);
}
BENCHMARK(BM_PisoMilRespostas)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(3);
} // namespace

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    const int r = ExecutaBenchComBanco(argc, argv, [] { Banco(); });
    if (r == 0)
        std::printf("alvo: uma passagem com 20 na fila abaixo de 50 ms, ao lado do piso (a consulta simples)\n");
    return r;
}
