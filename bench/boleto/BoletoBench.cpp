// BoletoBench.cpp - barcode and digitable line of a Bradesco title; Bradesco CNAB 400 and CNAB 240 remittances of
// 10,000 titles, each beside the floor of only appending the same lines to a string; the same three figures for
// every other bank laid out, each beside Bradesco's (a layout a bank does not define is left out).
//
// Each remittance runs beside its floor, the same file's records appended with their CR LF to a string, and the
// run ends with both times and their ratio per layout. Run the Release build on one quiet core:
// taskset -c 2 bench/boleto/kivo_boleto_bench
#include <benchmark/benchmark.h>

#include <cstdio>
#include <map>
#include <string>
#include <vector>

#include "boleto/ZOVaBancoClass.h"
#include "boleto/banks/ZOVaBancoFactory.h"

namespace
{

// Fills a list of titles for one bank and times two things on it: building the barcode with its
// digitable line, and writing a whole remittance file in CNAB 400 or CNAB 240. Bradesco runs first
// and is the reference; the same functions then run once per row of kBancos. A reporter keeps each
// time under the benchmark's name while the runs go by and looks the names up again at the end to
// print the ratios. Names, table rows and registration lines therefore have to agree, and a name
// with no time is left out of the closing lines.
constexpr int kTitulos = 10000;

// The issuer and wallet of a bank's titles; every bank writes the same 10,000 titles.
struct TBancoBench
{
    // Rows are filled by position, so the order of the fields is part of every row below. Those
    // from modalidade on default to "", which lets a row stop after carteira; a row that needs a
    // later one writes "" for those between, as Daycoval does to reach operacao.
    const char *nome;
    TZOVaTipoCobranca tipo;
    const char *agencia, *agenciaDigito, *conta, *contaDigito, *codigo, *carteira;
    const char *modalidade = "", *transmissao = "", *convenio = "";
    const char *operacao = "";
};
// Default bank of Preencher and Remessa, hence also of Registros, which passes none: the floor is
// made of Bradesco's records only.
constexpr TBancoBench kBradesco{"Bradesco", cobBradesco, "2949", "1", "6580", "7", "4271", "9"};

// Expects a new object: it appends its titles to the list and clears nothing. Everything it writes
// depends only on the arguments and on i, so two calls with the same bank give the same titles.
void Preencher(DOZErUrozor &b, int titulos, const TBancoBench &banco = kBradesco)
{
    // A fixed clock, so that what asks b.Agora for the time gets the same answer on every run; the
    // issue date below falls five days before it and the due dates after it.
    b.Agora = [] { return EncodeDateTime(2025, 3, 25, 10, 0, 0); };
    b.Banco().setTipoCobranca(banco.tipo);
    TZOVaCedente &c = b.Cedente();
    c.Nome = "Loja Modelo";
    c.setCNPJCPF("11222333000181");
    c.setAgencia(banco.agencia);
    c.AgenciaDigito = banco.agenciaDigito;
    c.setConta(banco.conta);
    c.ContaDigito = banco.contaDigito;
    c.CodigoCedente = banco.codigo;
    c.Modalidade = banco.modalidade;
    c.CodigoTransmissao = banco.transmissao;
    c.Convenio = banco.convenio;
    c.Operacao = banco.operacao;
    c.Operacao = banco.operacao;
    for (int i = 1; i <= titulos; ++i)
    {
        // The reference serves this turn only; the next title takes a new one from the list.
        TZOVaTitulo &t = b.CriarTituloNaLista();
        t.setCarteira(banco.carteira);
        t.setNossoNumero(std::to_string(i));
        t.NumeroDocumento = "NF" + std::to_string(i);
        t.SeuNumero = t.NumeroDocumento;
        // Due dates go round a 60-day window: i = 1 falls on 2 April, i = 59 on 30 May, and i = 60
        // is back on 1 April.
        t.setVencimento(IncDay(EncodeDate(2025, 4, 1), i % 60));
        t.DataDocumento = EncodeDate(2025, 3, 20);
        // The value grows with i, so no two titles of a list share an amount: raw 12345 for the
        // first, 123450000 for the 10,000th.
        t.setValorDocumento(Currency::fromRaw(int64_t(i) * 12345));
        t.Sacado.NomeSacado = "Cliente " + std::to_string(i);
        t.Sacado.CNPJCPF = "11144477735";
        t.Sacado.Logradouro = "Rua das Flores";
        t.Sacado.Numero = "10";
        t.Sacado.CEP = "80010000";
    }
}

// One title is enough, since the cost is per title. Filling it stays outside the timed loop.
void CodigoBarrasBanco(benchmark::State &state, const TBancoBench &banco)
{
    DOZErUrozor b{ZOVaCriarBancoClass};
    Preencher(b, 1, banco);
    // Stays valid through the loop because no title is added after this point.
    const TZOVaTitulo &t = b.ListadeBoletos[0];
    for (auto _ : state)
    {
        // The line is derived from the barcode, so each turn pays for both, and the barcode is
        // used rather than thrown away.
        const std::string cb = b.Banco().MontarCodigoBarras(t);
        benchmark::DoNotOptimize(b.Banco().MontarLinhaDigitavel(cb, t));
    }
}

void BM_CodigoBarrasELinha(benchmark::State &state)
{
    // Same routine as for the other banks, under a name of its own that the closing lines look up
    // as the reference.
    CodigoBarrasBanco(state, kBradesco);
}
BENCHMARK(BM_CodigoBarrasELinha);

// The file of a layout, made once, split into its records.
std::vector<std::string> Registros(TZOVaLayoutRemessa layout)
{
    DOZErUrozor b{ZOVaCriarBancoClass};
    Preencher(b, kTitulos);
    b.LayoutRemessa = layout;
    std::string arquivo;
    b.GerarRemessaStream(1, arquivo);
    std::vector<std::string> registros;
    for (size_t i = 0; i < arquivo.size();)
    {
        // Cuts at each CR LF and steps over its two bytes: in "AB\r\nCD\r\n" f is 2, then 6, and i
        // ends at 8, the size. This relies on every record, the last one included, ending in CR
        // LF.
        const size_t f = arquivo.find("\r\n", i);
        registros.emplace_back(arquivo, i, f - i);
        i = f + 2;
    }
    return registros;
}

// Filling the titles and a first trial file come before the timed loop, so the loop measures only
// the writing of the file.
void Remessa(benchmark::State &state, TZOVaLayoutRemessa layout, const TBancoBench &banco = kBradesco)
{
    DOZErUrozor b{ZOVaCriarBancoClass};
    Preencher(b, kTitulos, banco);
    b.LayoutRemessa = layout;
    std::string arquivo;
    try
    {
        b.GerarRemessaStream(1, arquivo); // a layout the bank does not define is refused here
    }
    catch (const std::exception &e)
    {
        // Marks the run as skipped and returns before any iteration. Its count stays at zero, so
        // ReportRuns stores no time and the bank gets no closing line for this layout.
        state.SkipWithError(e.what());
        return;
    }
    for (auto _ : state)
    {
        b.GerarRemessaStream(1, arquivo);
        benchmark::DoNotOptimize(arquivo.data());
    }
    // Counts titles, not records, so the rate reads as titles per second; the floor counts the
    // same way and the two rates compare directly.
    state.SetItemsProcessed(state.iterations() * kTitulos);
}

// The floor: the same records, already made, appended with their line ends to a string that starts empty.
void Piso(benchmark::State &state, TZOVaLayoutRemessa layout)
{
    // Made before the loop: the floor must not pay for generating the records it appends.
    const std::vector<std::string> registros = Registros(layout);
    for (auto _ : state)
    {
        // Declared inside the loop so that each turn starts empty and pays for the growth of the
        // string again.
        std::string arquivo;
        for (const std::string &r : registros)
        {
            arquivo += r;
            arquivo += "\r\n";
        }
        benchmark::DoNotOptimize(arquivo.data());
    }
    state.SetItemsProcessed(state.iterations() * kTitulos);
}

// The second argument becomes part of the name, here "Remessa/Cnab400", which Finalize looks up
// literally. The unit matters too: the stored time comes in it, and the closing lines print "ms".
BENCHMARK_CAPTURE(Remessa, Cnab400, c400)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(Piso, Cnab400, c400)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(Remessa, Cnab240, c240)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(Piso, Cnab240, c240)->Unit(benchmark::kMillisecond);

// ----- the other banks, each beside Bradesco in the same run ----------------------------------------------------

constexpr TBancoBench kBancos[] = {
    {"Caixa", cobCaixaEconomica, "1234", "5", "6580", "1", "246810", "RG"},
    {"CaixaSICOB", cobCaixaSicob, "0456", "1", "00789012", "3", "87000789012", "SR"},
    {"Santander", cobSantander, "3333", "1", "13000123", "4", "5260965", "101", "101", "333300005260965"},
    {"Bancoob", cobBancoob, "3069", "0", "12345", "6", "987650", "1", "01"},
    {"Banrisul", cobBanrisul, "1102", "3", "9000150", "4", "9000150", "1"},
    {"Banestes", cobBanestes, "123", "", "87654300", "5", "", "2"},
    {"Itau", cobItau, "0057", "", "72403", "3", "", "109"},
    {"Sicredi", cobSicred, "0710", "05", "12345", "6", "62817", "1"},
    {"Mercantil", cobBancoMercantil, "0415", "3", "1234567", "0", "123456789", "01"},
    {"Amazonia", cobBancoDaAmazonia, "123", "4", "1234567", "8", "4567", "2", "", "", "1234"},
    {"BRB", cobBRB, "208", "0", "517304", "6", "", "1", "1"},
    {"Bic", cobBicBanco, "1234", "5", "0012345", "6", "456", "09", "123", "9876543210"},
    {"BradescoSICOOB", cobBradescoSICOOB, "1234", "5", "0012345", "6", "7654321", "09", "", "", "45"},
    {"Banese", cobBanese, "31", "", "7050213", "4", "", "2"},
    {"Citibank", cobCitiBank, "00019", "", "0123456789", "1", "123456789012", "100"},
    {"Daycoval", cobDaycoval, "3456", "0", "1234567", "8", "000123456789", "112", "", "", "", "7654321"},
    {"Safra", cobBancoSafra, "01234", "5", "00123456", "7", "12345678901", "1"},
    {"SafraBradesco", cobSafraBradesco, "1234", "5", "0012345", "6", "12345678901", "09"},
    {"BrasilSICOOB", cobBancoDoBrasilSICOOB, "3069", "0", "12345", "6", "", "09", "", "1234567", "3105021"},
    {"HSBC", cobHSBC, "1234", "0", "12345", "6", "1122334", "CSB", "", "", "12345"},
    {"Nordeste", cobBancoDoNordeste, "0012", "0", "0007654", "3", "", "04"},
    {"Uniprime", cobUniprime, "0123", "4", "0012345", "6", "4567", "09"},
    {"Cresol", cobBancoCresolSCRS, "04567", "4", "0012345", "6", "4567", "09", "", "", "98765"},
    {"UniprimeNortePR", cobUniprimeNortePR, "0123", "4", "0012345", "6", "4567", "09"},
    {"UnicredRS", cobUnicredRS, "0123", "4", "0012345", "6", "4567", "9"},
    {"UnicredES", cobUnicredES, "0123", "4", "12345678", "6", "4567", "9"},
    {"UnicredSC", cobUnicredSC, "0123", "4", "0012345", "6", "4567", "9"},
    {"Pine", cobBancoPine, "0123", "4", "012345", "6", "PINE123", "1", "", "", "", "7654321"},
    {"PineBradesco", cobBancoPineBradesco, "0123", "4", "012345", "6", "PINE123", "09"},
    {"Cecred", cobBancoCECRED, "3042", "8", "5678", "3", "", "1", "", "", "123456"},
    {"CrediSIS", cobCrediSIS, "0123", "4", "12345", "6", "", "12", "2", "", "654321"},
    {"ABCBrasil", cobBancoABCBrasil, "0123", "4", "00012345", "6", "", "101", "121", "1234567", "ABC0001", "7654321"},
};

// Registers the three measurements of row i. The word given as nome must equal the name string in
// that row: (0, Caixa) gives "CodigoBarrasBanco/Caixa", "Remessa/Caixa_Cnab400" and
// "Remessa/Caixa_Cnab240", and Finalize rebuilds these from the row. The last semicolon is left to
// the place of use.
#define KIVO_BENCH_BANCO(i, nome)                                                                                      \
    BENCHMARK_CAPTURE(CodigoBarrasBanco, nome, kBancos[i]);                                                            \
    BENCHMARK_CAPTURE(Remessa, nome##_Cnab400, c400, kBancos[i])->Unit(benchmark::kMillisecond);                       \
    BENCHMARK_CAPTURE(Remessa, nome##_Cnab240, c240, kBancos[i])->Unit(benchmark::kMillisecond)
// One line per row of kBancos, in table order. A row inserted in the middle shifts the indexes
// after it; one added at the end takes the next index.
KIVO_BENCH_BANCO(0, Caixa);
KIVO_BENCH_BANCO(1, CaixaSICOB);
KIVO_BENCH_BANCO(2, Santander);
KIVO_BENCH_BANCO(3, Bancoob);
KIVO_BENCH_BANCO(4, Banrisul);
KIVO_BENCH_BANCO(5, Banestes);
KIVO_BENCH_BANCO(6, Itau);
KIVO_BENCH_BANCO(7, Sicredi);
KIVO_BENCH_BANCO(8, Mercantil);
KIVO_BENCH_BANCO(9, Amazonia);
KIVO_BENCH_BANCO(10, BRB);
KIVO_BENCH_BANCO(11, Bic);
KIVO_BENCH_BANCO(12, BradescoSICOOB);
KIVO_BENCH_BANCO(13, Banese);
KIVO_BENCH_BANCO(14, Citibank);
KIVO_BENCH_BANCO(15, Daycoval);
KIVO_BENCH_BANCO(16, Safra);
KIVO_BENCH_BANCO(17, SafraBradesco);
KIVO_BENCH_BANCO(18, BrasilSICOOB);
KIVO_BENCH_BANCO(19, HSBC);
KIVO_BENCH_BANCO(20, Nordeste);
KIVO_BENCH_BANCO(21, Uniprime);
KIVO_BENCH_BANCO(22, Cresol);
KIVO_BENCH_BANCO(23, UniprimeNortePR);
KIVO_BENCH_BANCO(24, UnicredRS);
KIVO_BENCH_BANCO(25, UnicredES);
KIVO_BENCH_BANCO(26, UnicredSC);
KIVO_BENCH_BANCO(27, Pine);
KIVO_BENCH_BANCO(28, PineBradesco);
KIVO_BENCH_BANCO(29, Cecred);
KIVO_BENCH_BANCO(30, CrediSIS);
KIVO_BENCH_BANCO(31, ABCBrasil);

// The console report, then each remittance beside its floor and their ratio.
class Relatorio : public benchmark::ConsoleReporter
{
public:
    Relatorio() : ConsoleReporter(OO_Tabular) {} // plain text: the summary lines follow the table
    void ReportRuns(const std::vector<Run> &runs) override
    {
        // The base class prints the table; the loop after it only collects. With repetitions the
        // median arrives after the single runs under the same run name, so it overwrites them.
        ConsoleReporter::ReportRuns(runs);
        // One run per benchmark, or with --benchmark_repetitions the median of them (times in ms, their unit).
        for (const Run &r : runs)
            if ((r.run_type == Run::RT_Iteration && r.iterations > 0) ||
                (r.run_type == Run::RT_Aggregate && r.aggregate_name == "median"))
                fMs[r.run_name.str()] = r.GetAdjustedRealTime();
    }
    // Called by the library once all runs are over, which is why both sides of each ratio are
    // known here.
    void Finalize() override
    {
        ConsoleReporter::Finalize();
        for (const char *layout : {"Cnab400", "Cnab240"})
        {
            // Looking up an absent name in the map gives 0, so a benchmark filtered out or skipped
            // fails the test below and no division by zero can happen.
            const double remessa = fMs["Remessa/" + std::string(layout)], piso = fMs["Piso/" + std::string(layout)];
            if (remessa > 0 && piso > 0)
                std::printf("%s, %d títulos: remessa %.2f ms, só anexar as linhas %.2f ms, razão %.1f\n", layout,
                            kTitulos, remessa, piso, remessa / piso);
        }
        // Each bank beside Bradesco: the same titles, the same layout, the same run.
        const double cbBradesco = fMs["BM_CodigoBarrasELinha"];
        for (const TBancoBench &banco : kBancos)
        {
            const std::string n = banco.nome;
            // Inside this struct banco is a time, while outside it is the table row; the printing
            // below uses both, as l.banco and banco.nome.
            const struct
            {
                const char *medida;
                double bradesco, banco;
            } linhas[] = {{"código de barras e linha", cbBradesco, fMs["CodigoBarrasBanco/" + n]},
                          {"remessa CNAB 400", fMs["Remessa/Cnab400"], fMs["Remessa/" + n + "_Cnab400"]},
                          {"remessa CNAB 240", fMs["Remessa/Cnab240"], fMs["Remessa/" + n + "_Cnab240"]}};
            for (const auto &l : linhas)
                if (l.bradesco > 0 && l.banco > 0)
                {
                    // The unit follows the first letter of the label: "código" is timed in the
                    // default nanoseconds, "remessa" in milliseconds. A new label has to keep to
                    // this.
                    const char *unidade = l.medida[0] == 'c' ? "ns" : "ms";
                    // The mark needs more than 1.5: 3 ms beside 2 ms goes unmarked, 3.2 beside 2
                    // is marked. It is only text and leaves the exit code alone.
                    std::printf("%s, %s: %.4g %s, Bradesco %.4g %s, razão %.2f%s\n", banco.nome, l.medida, l.banco,
                                unidade, l.bradesco, unidade, l.banco / l.bradesco,
                                l.banco / l.bradesco > 1.5 ? " (acima de 1,5)" : "");
                }
        }
    }

private:
    // Time by run name, each in its benchmark's own unit: a ratio makes sense only between entries
    // of the same unit.
    std::map<std::string, double> fMs;
};

} // namespace

int main(int argc, char **argv)
{
    // Takes the library's own flags out of argv, so whatever is left for the next check is an
    // unknown argument.
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv))
        return 1;
    Relatorio relatorio;
    // Drives the reporter: ReportRuns as results come in, then Finalize for the ratios.
    benchmark::RunSpecifiedBenchmarks(&relatorio);
    benchmark::Shutdown();
    return 0;
}
