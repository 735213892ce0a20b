// The posting of a conferred three-installment sale (its triggers writing titles, settlements and statement rows)
// and the statement of one account's month among 200,000 statement rows of ten accounts over a year; the title
// listing of one person among 200,000 receivables, and the open titles of a company holding 20,000 of them.
// Run on a throwaway cluster holding the schema template:
//   scripts/test-db.sh start <build>/testdb <build>/core/schema/tests/kivo_modelo_banco &&
//     <build>/bench/finance/bench_finance
#include "bench/BancoBench.h"
#include "testing/TestDatabase.h"

#include <QCoreApplication>

#include <benchmark/benchmark.h>

#include <cstdio>

namespace
{
constexpr int kContas = 10;
constexpr int kExtratos = 200000;
constexpr int kReceber = 200000;
constexpr int kPessoas = 2000;
constexpr int kAbertosFilial = 20000;

TDBConnection &Banco()
{
    static std::unique_ptr<TDBConnection> c = [] {
        RecreateTestDatabaseWithSchema();
        auto conn = TestConnection(QStringLiteral("bench"));
        // Ids given to the bulk rows keep the sequences out of the way.
        conn->execScript(
            QStringLiteral(
                "INSERT INTO conta_banco (id, id_empresa, con_ban_conta, con_ban_agencia, con_ban_titular) SELECT "
                "900000 + g, 1, 'C' || g, '0001', 'CONTA ' || g FROM generate_series(1, %1) g;"
                "INSERT INTO caixa (id, id_usuario, id_conta_banco, cai_numero, cai_abertura_data_hora, "
                "cai_saldo_inicial) SELECT 900000 + g, 1, 900000 + g, g, '2026-01-01', 0 FROM generate_series(1, %1) g;"
                "INSERT INTO extrato (id, bd, id_conta_banco, id_caixa, id_tipo_pagamento, ext_tipo_movimento, "
                "ext_emissao, ext_valor, ext_conciliado) SELECT 10000000 + g, 7, 900001 + g % %1, 900001 + g % %1, "
                "1 + g % 5, CASE WHEN g % 3 = 0 THEN 'D' ELSE 'C' END, DATE '2026-01-01' + (g % 365), 10 + g % 90, "
                "CASE WHEN g % 2 = 0 THEN DATE '2026-01-01' + (g % 365) END FROM generate_series(1, %2) g;"
                "INSERT INTO pessoa (id, pes_nome) VALUES (900001, 'CLIENTE');"
                "INSERT INTO pessoa_endereco (id, id_pessoa, id_ti_tipo_endereco) VALUES (900001, 900001, 2001);"
                // Receivables of 2000 persons; every tenth partly paid through one of the statement rows; the
                // last 20,000 open ones belong to a second company.
                "INSERT INTO empresa (id, emp_nome, emp_crt) VALUES (900002, 'FILIAL', 1);"
                "INSERT INTO pessoa (id, pes_nome) SELECT 910000 + g, 'PESSOA ' || g FROM generate_series(1, %4) g;"
                "INSERT INTO receber (id, bd, id_empresa, id_pessoa, id_regra_contabil, id_tipo_pagamento, rec_numero, "
                "rec_emissao, rec_valor, rec_vencimento) SELECT 20000000 + g, 7, CASE WHEN g > %3 - %5 THEN 900002 "
                "ELSE 1 END, 910001 + g % %4, 101, 2, g || '/1', DATE '2026-01-01' + (g % 365), 100, DATE "
                "'2026-02-01' + (g % 365) FROM generate_series(1, %3) g;"
                "INSERT INTO receber_aplicado (id, bd, id_receber, id_regra_contabil, id_extrato, "
                "rec_apl_valor_capital_pago, rec_apl_data_quitacao) SELECT 30000000 + g, 7, 20000000 + g, 101, "
                "10000000 + g, 40, DATE '2026-03-01' + (g % 200) FROM generate_series(10, %3 - %5, 10) g;"
                "ANALYZE;")
                .arg(kContas)
                .arg(kExtratos)
                .arg(kReceber)
                .arg(kPessoas)
                .arg(kAbertosFilial));
        return conn;
    }();
    return *c;
}

void BM_PostagemVendaConferidaTresParcelas(benchmark::State &state)
{
    TDBConnection &c = Banco();
    int numero = 0;
    for (auto _ : state)
    {
        // Each sale is rolled back, so every iteration posts into the same tables.
        TDBTransaction tx(c);
        c.execScript(QStringLiteral(
                         "INSERT INTO documento (id, id_empresa, id_operacao, id_pessoa_endereco, doc_numero, "
                         "doc_conferido, id_caixa_conferido) VALUES (800001, 1, 1, 900001, %1, true, 900001);"
                         "INSERT INTO documento_parcela (id_documento, id_ti_tipo_parcela, id_tipo_pagamento, "
                         "doc_par_valor, doc_par_vencimento, seq_parcela) VALUES (800001, 11001, 1, 50, current_date, "
                         "1), (800001, 11001, 3, 30, current_date, 2), (800001, 11001, 2, 20, current_date + 30, 3);")
                         .arg(++numero));
        tx.rollback();
    }
}
BENCHMARK(BM_PostagemVendaConferidaTresParcelas)->Unit(benchmark::kMillisecond);

void BM_ExtratoDeUmMesDeUmaConta(benchmark::State &state)
{
    TDBConnection &c = Banco();
    for (auto _ : state)
    {
        const TDBResult r =
            c.exec(QStringLiteral("SELECT count(*), max(valor_acumulado) FROM fn_fin_extrato(900003, 0, "
                                  "'2026-06-01', '2026-06-30', false, false)"));
        benchmark::DoNotOptimize(r.rows[0][0]);
    }
}
BENCHMARK(BM_ExtratoDeUmMesDeUmaConta)->Unit(benchmark::kMillisecond);
void BM_TitulosDeUmaPessoa(benchmark::State &state)
{
    TDBConnection &c = Banco();
    for (auto _ : state)
    {
        const TDBResult r = c.exec(QStringLiteral("SELECT count(*), sum(valor_pago) FROM fn_financeiro('R', 'WHERE "
                                                  "REC.id_pessoa = 910077', 0)"));
        benchmark::DoNotOptimize(r.rows[0][0]);
    }
}
BENCHMARK(BM_TitulosDeUmaPessoa)->Unit(benchmark::kMillisecond);

void BM_QuitacaoDeUmaEmpresaCom20000Abertos(benchmark::State &state)
{
    TDBConnection &c = Banco();
    for (auto _ : state)
    {
        const TDBResult r =
            c.exec(QStringLiteral("SELECT count(*), sum(juros) FROM fn_fin_quitacao('R', 3, 0, 900002, 0)"));
        benchmark::DoNotOptimize(r.rows[0][0]);
    }
}
BENCHMARK(BM_QuitacaoDeUmaEmpresaCom20000Abertos)->Unit(benchmark::kMillisecond);
} // namespace

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    return ExecutaBenchComBanco(argc, argv, [] { Banco(); });
}
