// NFSeBench.cpp - a batch of 50 ABRASF v2 RPS written and each one signed, beside 50 RSA-2048 signatures.
#include "bench/DFeBench.h"

#include "base/DateTime.h"
#include "fiscal/nfse/writers/pnfsNFSeW.h"

namespace
{
// Builds one batch text per turn: a single TNFSe is refilled for each RPS, written by TNFSeW,
// signed, and appended between the batch's opening and closing tags. The same lambda is timed by
// the library's loop and again beside the bare signatures, which gives the ratio. The batch is
// signed but not validated.
constexpr int kRps = 50;

// Assigns the same fields on every call and appends nothing, so one object can be reused for the
// whole batch; only the RPS number changes.
void Preencher(TNFSe &n, int numero)
{
    n.IdentificacaoRps.Numero = std::to_string(numero);
    n.IdentificacaoRps.Serie = "A";
    n.IdentificacaoRps.Tipo = trRPS;
    // Date and time are added as numbers: whole days plus a fraction of a day, 10:20:30 being
    // 37230 of 86400 seconds, about 0.431.
    n.DataEmissao = TDateTime{EncodeDate(2024, 3, 15).fValue + EncodeTime(10, 20, 30, 0).fValue};
    n.Status = srNormal;
    n.OptanteSimplesNacional = snSim;
    n.Prestador.Cnpj = "11222333000181";
    n.Prestador.InscricaoMunicipal = "123456";
    auto &s = n.Servico;
    s.ItemListaServico = "05.09";
    s.CodigoCnae = "9609208";
    s.Discriminacao = "Banho e tosa;Cliente Rex";
    s.CodigoMunicipio = "5103403";
    s.CodigoPais = 1058;
    s.ExigibilidadeISS = exiExigivel;
    s.MunicipioIncidencia = 5103403;
    s.Valores.ValorServicos = Currency::fromText("1000");
    // 5% of 1000, in agreement with the rate below.
    s.Valores.ValorIss = Currency::fromText("50");
    s.Valores.Aliquota = 5;
    s.Valores.IssRetido = stNormal;
    auto &t = n.Tomador;
    t.IdentificacaoTomador.CpfCnpj = "12345678909";
    t.RazaoSocial = "MARIA DA SILVA";
    t.Endereco.Endereco = "Avenida Brasil";
    t.Endereco.Numero = "55";
    t.Endereco.Bairro = "Jardim";
    t.Endereco.CodigoMunicipio = "5208707";
    t.Endereco.UF = "GO";
    t.Endereco.CEP = "74000000";
}

// The figure "vezes_piso" is the batch's time over 50 RSA-2048 signatures measured right after it on the same core.
void BM_LoteAbrasfV2(benchmark::State &state)
{
    // Static, so the environment is built once even when the library calls this function several
    // times to settle the iteration count.
    static dfebench::TAmbiente a("nfse/ABRASF/nfse_v2_04.xsd");
    TNFSe nfse;
    TNFSeW w(nfse);
    w.SetLayOutXML(loABRASFv2);
    // Held by reference: the settings below act on the writer whose Gerador is read after each
    // GerarXml.
    auto &classe = w.NFSeWClass();
    classe.Provedor = proABRASFv2;
    classe.Identificador = "Id";
    classe.URL = "http://www.abrasf.org.br/nfse.xsd";
    const auto lote = [&] {
        std::string texto = "<EnviarLoteRpsEnvio xmlns=\"http://www.abrasf.org.br/nfse.xsd\"><LoteRps Id=\"L1\">"
                            "<ListaRps>";
        for (int i = 1; i <= kRps; ++i)
        {
            Preencher(nfse, i);
            w.GerarXml();
            // The last argument names the same attribute as classe.Identificador, so the two must
            // change together.
            texto += a.ssl.Assinar(classe.Gerador.ArquivoFormatoXML, "Rps", "Rps", "", "", "", "Id");
        }
        texto += "</ListaRps></LoteRps></EnviarLoteRpsEnvio>";
        benchmark::DoNotOptimize(texto.data());
    };
    for (auto _ : state)
        lote();
    EVP_PKEY *chave = EVP_RSA_gen(2048);
    // Both sides run 10 times through the same helper. A batch of 150 ms over a floor of 100 ms
    // gives 1.5.
    const double feito = dfebench::MilissegundosPorVez(lote, 10);
    const double piso = dfebench::MilissegundosPorVez(
        [&] {
            for (int i = 0; i < kRps; ++i)
                dfebench::AssinarRSA2048(chave);
        },
        10);
    EVP_PKEY_free(chave);
    state.counters["piso_ms"] = piso;
    state.counters["vezes_piso"] = feito / piso;
}
BENCHMARK(BM_LoteAbrasfV2)->Unit(benchmark::kMillisecond);
} // namespace
