// BoletoBench.cpp - barcode and digitable line of a Bradesco title; Bradesco CNAB 400 and CNAB 240 remittances of
// 10,000 titles, each beside the floor of only appending the same lines to a string; the same barcode and
// remittance for each other bank laid out, beside Bradesco's figure of the same run.
//
// Each remittance runs beside its floor, the same file's records appended with their CR LF to a string, and the
// run ends with both times and their ratio per layout, then each bank's times and their ratio to Bradesco's. Run
// the Release build on one quiet core: taskset -c 2 bench/boleto/kivo_boleto_bench
#include <benchmark/benchmark.h>

#include <cstdio>
#include <map>
#include <string>
#include <vector>

#include "boleto/ZOVaBancoClass.h"
#include "boleto/banks/ZOVaBancoFactory.h"

namespace
{

constexpr int kTitulos = 10000;

// A bank's issuer and wallet, and the layout its remittance is timed in.
struct TBancoBench
{
    const char *nome;
    TZOVaTipoCobranca tipo;
    const char *agencia, *agenciaDigito, *conta, *contaDigito, *codigoCedente, *convenio, *carteira;
    TZOVaLayoutRemessa layout;
    const char *modalidade = "", *codigoTransmissao = "";
};

constexpr TBancoBench kBradesco{"Bradesco", cobBradesco, "2949", "1", "6580", "7", "4271", "", "9", c400};

constexpr TBancoBench kBancos[] = {
    {"Banestes", cobBanestes, "123", "", "87654300", "5", "", "", "2", c400},
    {"Itau", cobItau, "0057", "", "72403", "3", "", "", "109", c400},
    {"Sicredi", cobSicred, "0710", "05", "12345", "6", "62817", "", "1", c400},
    {"Mercantil", cobBancoMercantil, "0415", "3", "1234567", "0", "123456789", "", "01", c400},
    {"Amazonia", cobBancoDaAmazonia, "123", "4", "1234567", "8", "4567", "1234", "2", c240},
    {"BRB", cobBRB, "208", "0", "517304", "6", "", "", "1", c400, "1"},
    {"Bic", cobBicBanco, "1234", "5", "0012345", "6", "456", "", "09", c400, "123", "9876543210"},
    {"Bradesco SICOOB", cobBradescoSICOOB, "1234", "5", "0012345", "6", "7654321", "45", "09", c400},
};

void Preencher(DOZErUrozor &b, int titulos, const TBancoBench &banco = kBradesco)
{
    b.Agora = [] { return EncodeDateTime(2025, 3, 25, 10, 0, 0); };
    b.Banco().setTipoCobranca(banco.tipo);
    TZOVaCedente &c = b.Cedente();
    c.Nome = "Loja Modelo";
    c.Convenio = banco.convenio;
    c.setAgencia(banco.agencia);
    c.AgenciaDigito = banco.agenciaDigito;
    c.setConta(banco.conta);
    c.ContaDigito = banco.contaDigito;
    c.CodigoCedente = banco.codigoCedente;
    c.Modalidade = banco.modalidade;
    c.CodigoTransmissao = banco.codigoTransmissao;
    for (int i = 1; i <= titulos; ++i)
    {
        TZOVaTitulo &t = b.CriarTituloNaLista();
        t.setCarteira(banco.carteira);
        t.setNossoNumero(std::to_string(i));
        t.NumeroDocumento = "NF" + std::to_string(i);
        t.SeuNumero = t.NumeroDocumento;
        t.setVencimento(IncDay(EncodeDate(2025, 4, 1), i % 60));
        t.DataDocumento = EncodeDate(2025, 3, 20);
        t.setValorDocumento(Currency::fromRaw(int64_t(i) * 12345));
        t.Sacado.NomeSacado = "Cliente " + std::to_string(i);
        t.Sacado.CNPJCPF = "11144477735";
        t.Sacado.Logradouro = "Rua das Flores";
        t.Sacado.Numero = "10";
        t.Sacado.CEP = "80010000";
    }
}

void BM_CodigoBarrasELinha(benchmark::State &state)
{
    DOZErUrozor b{ZOVaCriarBancoClass};
    Preencher(b, 1);
    const TZOVaTitulo &t = b.ListadeBoletos[0];
    for (auto _ : state)
    {
        const std::string cb = b.Banco().MontarCodigoBarras(t);
        benchmark::DoNotOptimize(b.Banco().MontarLinhaDigitavel(cb, t));
    }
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
        const size_t f = arquivo.find("\r\n", i);
        registros.emplace_back(arquivo, i, f - i);
        i = f + 2;
    }
    return registros;
}

void Remessa(benchmark::State &state, TZOVaLayoutRemessa layout)
{
    DOZErUrozor b{ZOVaCriarBancoClass};
    Preencher(b, kTitulos);
    b.LayoutRemessa = layout;
    std::string arquivo;
    for (auto _ : state)
    {
        b.GerarRemessaStream(1, arquivo);
        benchmark::DoNotOptimize(arquivo.data());
    }
    state.SetItemsProcessed(state.iterations() * kTitulos);
}

// The floor: the same records, already made, appended with their line ends to a string that starts empty.
void Piso(benchmark::State &state, TZOVaLayoutRemessa layout)
{
    const std::vector<std::string> registros = Registros(layout);
    for (auto _ : state)
    {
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

// The other banks: barcode and line, and the remittance of their layout, beside Bradesco's of the same run.
void BM_CodigoBarrasBanco(benchmark::State &state, const TBancoBench &banco)
{
    DOZErUrozor b{ZOVaCriarBancoClass};
    Preencher(b, 1, banco);
    const TZOVaTitulo &t = b.ListadeBoletos[0];
    for (auto _ : state)
    {
        const std::string cb = b.Banco().MontarCodigoBarras(t);
        benchmark::DoNotOptimize(b.Banco().MontarLinhaDigitavel(cb, t));
    }
}

void RemessaBanco(benchmark::State &state, const TBancoBench &banco)
{
    DOZErUrozor b{ZOVaCriarBancoClass};
    Preencher(b, kTitulos, banco);
    b.LayoutRemessa = banco.layout;
    std::string arquivo;
    for (auto _ : state)
    {
        b.GerarRemessaStream(1, arquivo);
        benchmark::DoNotOptimize(arquivo.data());
    }
    state.SetItemsProcessed(state.iterations() * kTitulos);
}

const int kRegistroBancos = [] {
    for (const TBancoBench &banco : kBancos)
    {
        benchmark::RegisterBenchmark((std::string("CodigoBarras/") + banco.nome).c_str(), BM_CodigoBarrasBanco, banco);
        benchmark::RegisterBenchmark((std::string("Remessa/") + banco.nome).c_str(), RemessaBanco, banco)
            ->Unit(benchmark::kMillisecond);
    }
    return 0;
}();

BENCHMARK_CAPTURE(Remessa, Cnab400, c400)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(Piso, Cnab400, c400)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(Remessa, Cnab240, c240)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(Piso, Cnab240, c240)->Unit(benchmark::kMillisecond);

// The console report, then each remittance beside its floor and their ratio.
class Relatorio : public benchmark::ConsoleReporter
{
public:
    Relatorio() : ConsoleReporter(OO_Tabular) {} // plain text: the summary lines follow the table
    void ReportRuns(const std::vector<Run> &runs) override
    {
        ConsoleReporter::ReportRuns(runs);
        // One run per benchmark, or with --benchmark_repetitions the median of them (in each one's unit: ms for
        // the remittances, ns for the barcodes).
        for (const Run &r : runs)
            if ((r.run_type == Run::RT_Iteration && r.iterations > 0) ||
                (r.run_type == Run::RT_Aggregate && r.aggregate_name == "median"))
                fMs[r.run_name.str()] = r.GetAdjustedRealTime();
    }
    void Finalize() override
    {
        ConsoleReporter::Finalize();
        for (const char *layout : {"Cnab400", "Cnab240"})
        {
            const double remessa = fMs["Remessa/" + std::string(layout)], piso = fMs["Piso/" + std::string(layout)];
            if (remessa > 0 && piso > 0)
                std::printf("%s, %d títulos: remessa %.2f ms, só anexar as linhas %.2f ms, razão %.1f\n", layout,
                            kTitulos, remessa, piso, remessa / piso);
        }
        // Each bank beside Bradesco in its layout; a ratio above 1.5 is the figure to look at.
        const double cbBradesco = fMs["BM_CodigoBarrasELinha"];
        for (const TBancoBench &banco : kBancos)
        {
            const char *layout = banco.layout == c240 ? "Cnab240" : "Cnab400";
            const double remessa = fMs[std::string("Remessa/") + banco.nome];
            const double bradesco = fMs["Remessa/" + std::string(layout)];
            const double cb = fMs[std::string("CodigoBarras/") + banco.nome];
            if (remessa > 0 && bradesco > 0)
                std::printf("%s %s, %d títulos: %.2f ms, Bradesco %.2f ms, razão %.2f%s\n", banco.nome, layout,
                            kTitulos, remessa, bradesco, remessa / bradesco,
                            remessa > 1.5 * bradesco ? " (> 1,5)" : "");
            if (cb > 0 && cbBradesco > 0)
                std::printf("%s código de barras e linha: %.0f ns, Bradesco %.0f ns, razão %.2f%s\n", banco.nome, cb,
                            cbBradesco, cb / cbBradesco, cb > 1.5 * cbBradesco ? " (> 1,5)" : "");
        }
    }

private:
    std::map<std::string, double> fMs;
};

} // namespace

int main(int argc, char **argv)
{
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv))
        return 1;
    Relatorio relatorio;
    benchmark::RunSpecifiedBenchmarks(&relatorio);
    benchmark::Shutdown();
    return 0;
}
