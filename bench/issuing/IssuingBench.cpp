// The NF-e of a 10-item sale generated in one transaction and read back whole (target: under 50 ms together).
// Run on a throwaway cluster holding the schema template:
//   scripts/test-db.sh start <build>/testdb <build>/core/schema/tests/kivo_modelo_banco &&
//     <build>/bench/issuing/bench_issuing
#include "core/uParametro.h"
#include "core/unDM.h"
#include "issuing/unDmNFE.h"
#include "testing/DMTeste.h"
#include "testing/TestDatabase.h"

#include <QApplication>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

#include <cstdio>
#include <memory>

namespace
{

// Times the generation of an NF-e from a ten-item sale together with its reading back, against a
// freshly recreated test database. One environment object holds the temporary folder, the
// connections, the data modules and the recorder of questions; it is built before the benchmarks
// run, so its cost stays out of the timing. Its constructor inserts the master rows under fixed
// ids, and each pass then inserts a new sale that refers to those ids while the clock is paused. A
// failed generation or an incomplete read ends the run with an error instead of a time.
struct TAmbiente
{
    // Members are destroyed in reverse order of declaration: nfe goes before dm, dm before admin,
    // and the folder is removed last.
    QTemporaryDir pasta;
    std::unique_ptr<TDBConnection> admin;
    std::unique_ptr<TDM> dm;
    std::unique_ptr<TDmNfe> nfe;
    TPerguntaNfeRegistro pergunta;

    TAmbiente()
    {
        setPastaPrograma(pasta.path());
        RecreateTestDatabaseWithSchema();
        GravaConexaoDeTeste(TestServer().password);
        admin = TestConnection(QStringLiteral("bench"));
        // Products and lots share the ids 900001 to 900010, so a sale can derive both from one
        // series. The tax rule hangs on operation 13 of company 1, the operation the benchmark
        // passes to GerarNotaFiscal, and its validity from 2000 to 2999 keeps it in force whatever
        // the day of the run.
        admin->execScript(QStringLiteral(
            "UPDATE empresa SET emp_cnpj = '11222333000181', emp_ie = '111222333444', emp_crt = 3, emp_endereco = "
            "'RUA UM', emp_endereco_numero = '10', emp_bairro = 'CENTRO', emp_cep = '01001000', id_cidade = 3550308 "
            "WHERE id = 1;"
            "INSERT INTO pessoa (id, pes_nome, pes_cpf) VALUES (900001, 'CLIENTE', '52998224725');"
            "INSERT INTO pessoa_endereco (id, id_pessoa, id_ti_tipo_endereco, pes_end_endereco, pes_end_numero, "
            "pes_end_bairro, pes_end_cep, id_cidade, pes_end_indicador_ie) VALUES (900001, 900001, 2001, 'RUA DOIS', "
            "'20', 'VILA', '01002000', 3550308, 9);"
            "INSERT INTO produto (id, pro_codigo, pro_descricao, id_ncm, id_unidade_medida, pro_servico) SELECT "
            "900000 + g, g::text, 'PRODUTO ' || g, 22011000, 1, false FROM generate_series(1, 10) g;"
            "INSERT INTO produto_lote (id, id_produto) SELECT 900000 + g, 900000 + g FROM generate_series(1, 10) g;"
            "INSERT INTO operacao_empresa_regra (id_operacao_empresa, id_cfop, ope_reg_icms_orig, id_icms_cst, "
            "ope_reg_icms_modbc, ope_reg_icms_picms, id_pis_cst, ope_reg_pis_ppis, id_cofins_cst, "
            "ope_reg_cofins_pcofins, ope_reg_vigencia_inicial, ope_reg_vigencia_final) SELECT oe.id, (SELECT min(id) "
            "FROM cfop), 0, 0, 3, 18, 1, 1.65, 1, 7.6, DATE '2000-01-01', DATE '2999-12-31' FROM operacao_empresa oe "
            "WHERE oe.id_empresa = 1 AND oe.id_operacao = 13;"));
        dm = std::make_unique<TDM>();
        dm->bootstrap();
        nfe = std::make_unique<TDmNfe>();
        nfe->setPergunta(&pergunta);
    }

    // A cash sale of ten items.
    int venda()
    {
        const int doc = admin
                            ->exec(QStringLiteral("INSERT INTO documento (id_empresa, id_operacao, id_pessoa_endereco, "
                                                  "doc_numero) VALUES (1, 1, 900001, 1) RETURNING id"))
                            .rows[0][0]
                            .toInt();
        // Item g has quantity g at a unit price of 1.5 * g: item 1 is worth 1.50 and item 10 is
        // worth 150.00. The ten add up to 1.5 * 385 = 577.50, the value of the single instalment
        // below; change both together.
        admin->exec(QStringLiteral("INSERT INTO documento_produto (id_documento, id_produto, id_produto_lote, "
                                   "doc_pro_quantidade, doc_pro_valor_unitario_bruto) SELECT :d, 900000 + g, 900000 + "
                                   "g, g, 1.5 * g FROM generate_series(1, 10) g"),
                    {{QStringLiteral("d"), doc}});
        admin->exec(QStringLiteral("INSERT INTO documento_parcela (id_documento, id_ti_tipo_parcela, "
                                   "id_tipo_pagamento, doc_par_valor, doc_par_vencimento, seq_parcela) VALUES (:d, "
                                   "11001, 1, 577.50, CURRENT_DATE, 1)"),
                    {{QStringLiteral("d"), doc}});
        return doc;
    }
};

// Owned by main, so that its data module and connections go before the application object does.
std::unique_ptr<TAmbiente> gAmbiente;

TAmbiente &Ambiente()
{
    if (!gAmbiente)
        gAmbiente = std::make_unique<TAmbiente>();
    return *gAmbiente;
}

void BM_GeraELeNfceDeDezItens(benchmark::State &state)
{
    TAmbiente &a = Ambiente();
    for (auto _ : state)
    {
        state.PauseTiming();
        // A new document for each pass, so no pass generates from a sale that already has its
        // note. Earlier sales stay in the tables.
        const int doc = a.venda();
        state.ResumeTiming();
        qint64 id = 0;
        if (!a.nfe->GerarNotaFiscal(doc, 13, true, 0, id))
        {
            // SkipWithError does not leave the loop by itself, hence the break; the text is what
            // pergunta recorded, one entry per line.
            state.SkipWithError(a.pergunta.Registro().join(QLatin1Char('\n')).toUtf8().constData());
            break;
        }
        const std::optional<TDocumentoNfe> d = LeDocumentoNfe(*a.dm->unConn, int(id));
        // Without this check a read that lost items would be reported as a faster one.
        if (!d || d->nfe_det_prod.size() != 10)
        {
            state.SkipWithError("documento lido incompleto");
            break;
        }
        benchmark::DoNotOptimize(d);
    }
}
BENCHMARK(BM_GeraELeNfceDeDezItens)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char **argv)
{
    // Qt picks its platform plugin while QApplication is constructed, so the variable has to be
    // set before it; no display is then needed.
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    if (!TestServer().available())
    {
        std::fputs("PostgreSQL de teste ausente: inicie scripts/test-db.sh start\n", stderr);
        return 1;
    }
    benchmark::Initialize(&argc, argv);
    // Builds the database here, after the server check and before any timing starts.
    Ambiente();
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    gAmbiente.reset();
    return 0;
}
