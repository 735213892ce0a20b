// The monthly SPED runs over the database: EFD ICMS/IPI and EFD-Contribuições of a month of N NF-e of 5 items
// (default 10,000), each beside its floor, the same documents and items read by plain SELECTs into memory; and the
// process's peak memory after the runs, to compare between months of different sizes.
// Run on a throwaway cluster holding the schema template:
//   scripts/test-db.sh start <build>/testdb <build>/core/schema/tests/kivo_modelo_banco &&
//   <build>/bench/sped/bench_sped_geracao 10000 && <build>/bench/sped/bench_sped_geracao 40000
#include "bookkeeping/uGeracaoSpedFiscal.h"
#include "bookkeeping/uGeracaoSpedPisCofins.h"
#include "testing/TestDatabase.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QTemporaryDir>

#include <sys/resource.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <vector>

namespace
{

// Peak resident memory of the process so far, from getrusage; Linux gives ru_maxrss in KB. It is a
// high-water mark that never goes down, so a later reading shows growth only where a step needed
// more than everything before it.
long PicoKB()
{
    rusage u{};
    getrusage(RUSAGE_SELF, &u);
    return u.ru_maxrss;
}

// N NF-e of company 1 in March 2024, one in ten an NFC-e, each with 5 items of 50 products and their taxes.
void Preenche(TDBConnection &c, int n)
{
    // The replica role turns off ordinary triggers and foreign key checks, so bulk rows go in with
    // ids of their own; origin must come back before the runs, and ANALYZE gives the planner
    // statistics on the new rows. arg puts n in every %1, while the modulo signs stay untouched
    // because a space follows them. Items map to notes by (g - 1) / 5 + 1: g = 7 is item 2 of note
    // 2. Note totals are five times the item values, such as ICMS 5 x 1.8 = 9 and PIS 5 x 0.17 =
    // 0.85.
    c.execScript(QStringLiteral(
                     "INSERT INTO contador (con_nome, con_cpf, con_crc, con_cep, con_email) VALUES ('JOSE "
                     "CONTADOR', '11144477735', '1SP123456', '01310100', 'contador@exemplo.com.br');"
                     "UPDATE empresa SET emp_nome = 'AGRO PET LTDA', emp_cnpj = '11222333000181', emp_ie = "
                     "'110042490114', emp_crt = 3, emp_cep = '01001000', emp_endereco = 'RUA UM', "
                     "emp_endereco_numero = '10', emp_bairro = 'CENTRO', id_cidade = 3550308, id_contador = (SELECT "
                     "max(id) FROM contador) WHERE id = 1;"
                     "SET session_replication_role = replica;"
                     "INSERT INTO pessoa (id, pes_nome, pes_tipo_pessoa) VALUES (900001, 'CLIENTE', 'J');"
                     "INSERT INTO pessoa_endereco (id, id_pessoa, id_ti_tipo_endereco, id_cidade) VALUES (900001, "
                     "900001, 2001, 3550308);"
                     "INSERT INTO produto (id, pro_codigo, pro_descricao, id_ncm, id_unidade_medida, pro_servico) "
                     "SELECT 900000 + g, 'P' || g, 'PRODUTO ' || g, 22011000, 1, false FROM generate_series(1, 50) g;"
                     "INSERT INTO nfe (id, versao, id_chave, id_status, id_operacao, id_empresa, entsai, "
                     "id_pessoa_endereco) SELECT g, '4.00', '3524031122233300018155001' || lpad(g::text, 19, '0'), "
                     "1, 9, 1, 'S', 900001 FROM generate_series(1, %1) g;"
                     "INSERT INTO nfe_ide (id, id_nfe, cuf, cnf, natop, indpag, mod, serie, nnf, demi, dsaient, tpnf, "
                     "cmunfg, tpamb) SELECT g, g, 35, 1, 'VENDA', 0, CASE WHEN g % 10 = 0 THEN '65' ELSE '55' END, 1, "
                     "g, DATE '2024-03-01' + g % 31, DATE '2024-03-01' + g % 31, 1, 3550308, 2 FROM "
                     "generate_series(1, %1) g;"
                     "INSERT INTO nfe_dest (id, id_nfe, cnpj, xnome, xlgr, nro, xbairro, cmun, cpais) SELECT g, g, "
                     "'11444777000161', 'CLIENTE', 'RUA DOIS', '20', 'VILA', 3550308, 1058 FROM generate_series(1, "
                     "%1) g;"
                     "INSERT INTO nfe_total_icmstot (id, id_nfe, vbc, vicms, vbcst, vst, vprod, vfrete, vseg, vdesc, "
                     "vipi, vpis, vcofins, voutro, vnf) SELECT g, g, 50, 9, 0, 0, 50, 0, 0, 0, 0, 0.85, 3.8, 0, 50 "
                     "FROM generate_series(1, %1) g;"
                     "INSERT INTO nfe_transp (id, id_nfe, modfrete) SELECT g, g, 9 FROM generate_series(1, %1) g;"
                     "INSERT INTO nfe_pag (id, id_nfe, tpag, vpag) SELECT g, g, 1, 50 FROM generate_series(1, %1) g;"
                     "INSERT INTO nfe_det (id, id_nfe, nitem) SELECT g, (g - 1) / 5 + 1, (g - 1) % 5 + 1 FROM "
                     "generate_series(1, 5 * %1) g;"
                     "INSERT INTO nfe_det_prod (id, id_nfe_det, id_produto, cprod, cean, xprod, ncm, cfop, ucom, "
                     "qcom, vuncom, vprod, vdesc) SELECT g, g, 900001 + g % 50, 'P' || (1 + g % 50), '', 'PRODUTO', "
                     "'22011000', '5102', 'UN', 1, 10, 10, 0 FROM generate_series(1, 5 * %1) g;"
                     "INSERT INTO nfe_det_prod_icms (id, id_nfe_det_prod, orig, cst, vbc, picms, vicms) SELECT g, g, "
                     "0, '00', 10, 18, 1.8 FROM generate_series(1, 5 * %1) g;"
                     "INSERT INTO nfe_det_prod_pis (id, id_nfe_det_prod, cst, vbc, ppis, vpis) SELECT g, g, CASE "
                     "WHEN g % 3 = 0 THEN '06' ELSE '01' END, 10, 1.65, 0.17 FROM generate_series(1, 5 * %1) g;"
                     "INSERT INTO nfe_det_prod_cofins (id, id_nfe_det_prod, cst, vbc, pcofins, vcofins) SELECT g, g, "
                     "CASE WHEN g % 3 = 0 THEN '06' ELSE '01' END, 10, 7.6, 0.76 FROM generate_series(1, 5 * %1) g;"
                     "SET session_replication_role = origin; ANALYZE;")
                     .arg(n));
}

// The floor: the month's documents with their totals and their items with taxes, each by one plain SELECT.
size_t Piso(TDBConnection &c)
{
    // Both SELECTs share these bounds. BETWEEN includes both ends, and the filled dates run from 1
    // March (g % 31 = 0) to 31 March (g % 31 = 30), so no note falls outside the month.
    const TDBParams p{{QStringLiteral("i"), QDate(2024, 3, 1)}, {QStringLiteral("f"), QDate(2024, 3, 31)}};
    // One row per note, as each has one nfe_ide and one nfe_total_icmstot row. The rows are held
    // in memory before they are counted, so the time includes bringing them to the client.
    size_t linhas = c.exec(QStringLiteral("SELECT n.id, n.id_chave, n.id_status, i.mod, i.serie, i.nnf, i.demi, "
                                          "i.indpag, t.vnf, t.vdesc, t.vprod, t.vfrete, t.vseg, t.voutro, t.vbc, "
                                          "t.vicms, t.vbcst, t.vst, t.vipi, t.vpis, t.vcofins FROM nfe n JOIN nfe_ide "
                                          "i ON i.id_nfe = n.id JOIN nfe_total_icmstot t ON t.id_nfe = n.id WHERE "
                                          "n.id_empresa = 1 AND i.demi BETWEEN :i AND :f"),
                           p)
                        .rows.size();
    // One row per item. The LEFT JOINs keep an item that lacks one of its tax rows; an inner join
    // would drop it from the count and make the floor look cheaper.
    linhas += c.exec(QStringLiteral("SELECT d.id_nfe, d.nitem, dp.cprod, dp.qcom, dp.vprod, dp.cfop, ic.cst, ic.vbc, "
                                    "ic.picms, ic.vicms, ps.cst, ps.vpis, cf.cst, cf.vcofins FROM nfe n JOIN nfe_ide i "
                                    "ON i.id_nfe = n.id JOIN nfe_det d ON d.id_nfe = n.id JOIN nfe_det_prod dp ON "
                                    "dp.id_nfe_det = d.id LEFT JOIN nfe_det_prod_icms ic ON ic.id_nfe_det_prod = dp.id "
                                    "LEFT JOIN nfe_det_prod_pis ps ON ps.id_nfe_det_prod = dp.id LEFT JOIN "
                                    "nfe_det_prod_cofins cf ON cf.id_nfe_det_prod = dp.id WHERE n.id_empresa = 1 AND "
                                    "i.demi BETWEEN :i AND :f"),
                     p)
                  .rows.size();
    // Notes plus items: the filled month of 10,000 notes gives 10,000 + 50,000 = 60,000 rows.
    return linhas;
}

// Runs f the given number of times and returns the middle time in milliseconds, so one slow run,
// such as the first with cold caches, doesn't move the figure. The count must be at least 1, since
// the result is read from the list of times.
template <class F>
double Mediana(int vezes, F f)
{
    std::vector<double> t;
    for (int i = 0; i < vezes; ++i)
    {
        // A new timer for each run, read right after f returns; nanoseconds / 1e6 gives
        // milliseconds with their fraction.
        QElapsedTimer r;
        r.start();
        f();
        t.push_back(double(r.nsecsElapsed()) / 1e6);
    }
    std::sort(t.begin(), t.end());
    // With 3 runs of 900, 850 and 1200 ms the sorted list is 850, 900, 1200 and index 3 / 2 = 1
    // gives 900. An even count would give the upper of the two middle values.
    return t[t.size() / 2];
}

} // namespace

// Rebuilds and fills the test database, times both generations and then the floor on the same
// connection, and prints the figures. The order matters for the memory readings, which can only
// rise from one step to the next.
int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    const int n = argc > 1 ? std::atoi(argv[1]) : 10000;
    // Checked before anything else touches the database, so without the test server the program
    // ends with the command that starts it.
    if (!TestServer().available())
    {
        std::fputs("PostgreSQL de teste ausente: scripts/test-db.sh start \"$PWD/build/testdb\" "
                   "\"$PWD/build/core/schema/tests/kivo_modelo_banco\"\n",
                   stderr);
        return 1;
    }
    RecreateTestDatabaseWithSchema();
    auto conn = TestConnection(QStringLiteral("bench"));
    Preenche(*conn, n);
    QTemporaryDir pasta;
    // Read after the filling, so that what the setup used is already in the baseline and not
    // charged to the generations.
    const long antes = PicoKB();
    bool ok = true;
    // Each run builds a new generator, so its construction is timed too and no state passes from
    // one run to the next. ok gathers the result of all runs: one that makes no file, or counts
    // other than n documents, turns it false for good.
    const double icms = Mediana(3, [&] {
        TGeracaoSpedFiscal g(*conn);
        TParametrosSpedFiscal p;
        p.idEmpresa = 1;
        p.periodo = QStringLiteral("03/2024");
        p.pastaPrograma = pasta.path();
        const TResultadoSped r = g.Gera(p);
        ok = ok && r.gerado && g.Contagem().documentos() == n;
    });
    // Because the peak doesn't fall, the next reading goes above this one only if
    // EFD-Contribuições needs more memory than EFD ICMS/IPI did.
    const long aposIcms = PicoKB();
    const double epc = Mediana(3, [&] {
        TGeracaoSpedPisCofins g(*conn);
        TParametrosSpedPisCofins p;
        p.idEmpresa = 1;
        p.periodo = QStringLiteral("03/2024");
        p.pastaPrograma = pasta.path();
        const TResultadoSped r = g.Gera(p);
        ok = ok && r.gerado && g.Contagem().documentos == n;
    });
    // Must be read before the floor runs: Piso holds whole result sets in memory and could raise
    // the peak by itself.
    const long depois = PicoKB();
    size_t linhas = 0;
    // linhas is assigned, not added up, so it holds the rows of one pass and not of three.
    const double piso = Mediana(3, [&] { linhas = Piso(*conn); });

    std::printf("mes de %d NF-e de 5 itens (%zu linhas no piso)\n", n, linhas);
    std::printf("EFD ICMS/IPI:      %.0f ms, piso %.0f ms, %.2fx\n", icms, piso, icms / piso);
    std::printf("EFD-Contribuicoes: %.0f ms, piso %.0f ms, %.2fx\n", epc, piso, epc / piso);
    std::printf("pico de memoria do processo: %ld KB antes das geracoes, %ld KB depois da EFD ICMS/IPI, %ld KB depois "
                "da EFD-Contribuicoes\n",
                antes, aposIcms, depois);
    if (!ok)
        std::printf("ERRO: uma geracao nao gerou o arquivo com todos os documentos\n");
    // The times are printed even when a run failed the check; the exit code is what tells a script
    // that they don't count.
    return ok ? 0 : 1;
}
