// AgendaBench: "Próximo" of the package booking for a 20-use package (every 7 days, 4 reservations from the end)
// against a year of slots: 160 a day from Monday to Saturday over 2024, 50,240 rows; in each of the 8 lanes of a
// start, lane 7 holds a received animal, lane 8 a reservation of another animal and lane 3 another product group.
// Needs the throwaway cluster with the schema template:
//   scripts/test-db.sh start "$PWD/build/testdb" "$PWD/build/core/schema/tests/kivo_modelo_banco"
//   build/bench/scheduling/kivo_scheduling_bench
//   scripts/test-db.sh stop "$PWD/build/testdb"
// Beside it, the floor: the slots of the package's 24 weeks at its hour, with their product groups, by one plain
// query; a suggestion at most three times its floor.
#include "bench/BancoBench.h"
#include "scheduling/uAgendaRegras.h"

#include <QApplication>

#include <chrono>

namespace
{
constexpr double kRazaoMaxima = 3.0;
std::unique_ptr<TDBConnection> gConn;
std::vector<double> gTempos, gPiso;
int gProduto = 0, gAnimal = 0;

void popula(TDBConnection &c)
{
    c.execScript(QStringLiteral(
        "INSERT INTO grupo_produto (id, gru_pro_descricao) VALUES (900001, 'BANHO'), (900002, 'RACAO');"
        "INSERT INTO produto (pro_codigo, pro_descricao, id_unidade_medida, id_grupo_produto, pro_servico) VALUES "
        "('PCT20', 'PACOTE 20 BANHOS', 2, 900001, true);"
        "INSERT INTO pessoa (id, pes_nome, pes_tipo_pessoa) VALUES (900001, 'MARIA', 'F');"
        "INSERT INTO pessoa_endereco (id, id_pessoa, id_ti_tipo_endereco, pes_end_ativo) VALUES (900001, 900001, "
        "2001, true);"
        "INSERT INTO propriedade_grupo (id, prop_gru_descricao) VALUES (900001, 'CAES');"
        "INSERT INTO propriedade_subgrupo (id, id_propriedade_grupo, prop_sub_descricao) VALUES (900001, 900001, "
        "'PEQUENO');"
        "INSERT INTO propriedade (id, id_propriedade_subgrupo, prop_descricao) VALUES (900001, 900001, 'POODLE');"
        "INSERT INTO pessoa_propriedade (id, id_pessoa, id_propriedade, pes_pro_nome) SELECT 900000 + g, 900001, "
        "900001, 'ANIMAL ' || g FROM generate_series(1, 50) g;"
        // 20 starts a day (07:00 to 16:30 every 30 minutes) times 8 parallel slots, Monday to Saturday.
        "INSERT INTO agenda (id, age_start_age, age_finish, age_sequencia, age_state, age_prioridade, "
        "id_pessoa_endereco, id_pessoa_propriedade) SELECT row_number() OVER () + 1000000, d + t, d + t + "
        "interval '30 minutes', s, CASE WHEN s = 8 THEN 3 WHEN s = 7 THEN 1 ELSE 0 END, CASE WHEN s = 2 THEN 1 "
        "ELSE 0 END, CASE WHEN s >= 7 THEN 900001 END, CASE WHEN s >= 7 THEN 900002 END FROM generate_series("
        "timestamp '2024-01-01', timestamp '2024-12-31', interval '1 day') d, (SELECT interval '30 minutes' * k "
        "AS t FROM generate_series(14, 33) k) h, generate_series(1, 8) s WHERE extract(isodow "
        "FROM d) < 7;"
        "INSERT INTO agenda_grupo_produto (id, id_agenda, id_grupo_produto) SELECT id, id, 900002 FROM agenda WHERE "
        "age_sequencia = 3;"
        "ANALYZE agenda; ANALYZE agenda_grupo_produto; ANALYZE agenda_produto;"));
    gProduto = c.exec(QStringLiteral("SELECT id FROM produto WHERE pro_codigo = 'PCT20'")).rows[0][0].toInt();
    gAnimal = 900001;
    std::printf("horarios: %s\n",
                c.exec(QStringLiteral("SELECT count(*) FROM agenda")).rows[0][0].toString().toLatin1().constData());
}

void BM_SugestaoPacote(benchmark::State &state)
{
    TPedidoSugestao p;
    p.idProduto = gProduto;
    p.idAnimal = gAnimal;
    p.primeiroDia = QDate(2024, 3, 4);
    p.hora = QTime(9, 0);
    p.sequencia = 1;
    p.periodicidade = 7;
    p.usos = 20;
    p.tipoReserva = QStringLiteral("F");
    p.reservas = 4;
    p.intervaloReservas = 7;
    for (auto _ : state)
    {
        QSet<int> usados;
        const auto t0 = std::chrono::steady_clock::now();
        const TResultadoSugestao r = SugerePacote(*gConn, p, usados);
        const auto t1 = std::chrono::steady_clock::now();
        gTempos.push_back(std::chrono::duration<double, std::milli>(t1 - t0).count());
        if (r.marcacoes.size() != 20 || r.reservas.size() != 4 || r.marcacoes.last().idAgenda == 0 ||
            !r.marcacoes.first().disponivel)
            state.SkipWithError("sugestão incompleta");
        benchmark::DoNotOptimize(r);
    }
}
BENCHMARK(BM_SugestaoPacote)->Unit(benchmark::kMillisecond)->Iterations(30);

void BM_PisoConsultaSimples(benchmark::State &state)
{
    for (auto _ : state)
    {
        const auto t0 = std::chrono::steady_clock::now();
        const TDBResult r = gConn->exec(QStringLiteral(
            "SELECT a.id, a.age_start_age, a.age_sequencia, a.age_state, g.id_grupo_produto FROM agenda a LEFT JOIN "
            "agenda_grupo_produto g ON g.id_agenda = a.id WHERE a.age_start_age IN (SELECT timestamp '2024-03-04 "
            "09:00' + interval '7 days' * k FROM generate_series(0, 23) k) ORDER BY a.age_start_age, "
            "a.age_sequencia"));
        gPiso.push_back(std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - t0).count());
        if (r.rows.size() != 24 * 8)
        {
            state.SkipWithError("horários do piso diferentes do esperado");
            break;
        }
    }
}
BENCHMARK(BM_PisoConsultaSimples)->Unit(benchmark::kMillisecond)->Iterations(30);
} // namespace

int main(int argc, char **argv)
{
    QApplication app(argc, argv);
    TBancoBench b;
    if (!IniciaBancoBench(b, popula))
        return 1;
    gConn = TestConnection(QStringLiteral("bench_agenda"));
    const int r = ExecutaBench(argc, argv, gTempos, "sugestao e casamento de um pacote de 20 usos em 50.240 horarios",
                               gPiso, "os horarios das 24 semanas por uma consulta simples", kRazaoMaxima);
    gConn.reset();
    return r;
}
