// BoletoBench.cpp - barcode and digitable line of a Bradesco title; a CNAB 400 remittance of 10,000 titles.
#include <benchmark/benchmark.h>

#include "boleto/ZOVaBancoClass.h"
#include "boleto/banks/ZOVaBancoFactory.h"

namespace
{

void Preencher(DOZErUrozor &b, int titulos)
{
    b.Agora = [] { return EncodeDateTime(2025, 3, 25, 10, 0, 0); };
    b.Banco().setTipoCobranca(cobBradesco);
    TZOVaCedente &c = b.Cedente();
    c.Nome = "Loja Modelo";
    c.setAgencia("2949");
    c.AgenciaDigito = "1";
    c.setConta("6580");
    c.ContaDigito = "7";
    c.CodigoCedente = "4271";
    for (int i = 1; i <= titulos; ++i)
    {
        TZOVaTitulo &t = b.CriarTituloNaLista();
        t.setCarteira("9");
        t.setNossoNumero(std::to_string(i));
        t.NumeroDocumento = "NF" + std::to_string(i);
        t.SeuNumero = t.NumeroDocumento;
        t.setVencimento(IncDay(EncodeDate(2025, 4, 1), i % 60));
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

void BM_Remessa400(benchmark::State &state)
{
    DOZErUrozor b{ZOVaCriarBancoClass};
    Preencher(b, int(state.range(0)));
    std::string arquivo;
    for (auto _ : state)
    {
        b.GerarRemessaStream(1, arquivo);
        benchmark::DoNotOptimize(arquivo.data());
    }
    state.SetItemsProcessed(state.iterations() * state.range(0));
}
BENCHMARK(BM_Remessa400)->Arg(10000)->Unit(benchmark::kMillisecond);

} // namespace
