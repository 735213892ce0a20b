// NFeBench.cpp - generate, sign and validate an NF-e per document on one core, beside one RSA-2048 signature.
#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <stdexcept>
#include <string>

#include <openssl/evp.h>
#include <openssl/rsa.h>

#include "fiscal/common/ZOVaDFeSSL.h"
#include "fiscal/common/pcnAuxiliar.h"
#include "fiscal/nfe/pcnNFeW.h"

namespace
{
struct TAmbiente
{
    std::string pasta, pfx, senha = "bench123", schema;
    TDFeSSL ssl;
    TAmbiente()
    {
        char modelo[] = "/tmp/kivo-nfe-bench-XXXXXX";
        const char *criada = mkdtemp(modelo);
        if (!criada)
            throw std::runtime_error("mkdtemp");
        pasta = criada;
        pfx = pasta + "/a1.pfx";
        const std::string cmd = "openssl req -x509 -newkey rsa:2048 -nodes -days 2 -keyout " + pasta + "/k.pem -out " +
                                pasta +
                                "/c.pem -subj '/CN=BENCH:11222333000181' 2>/dev/null && "
                                "openssl pkcs12 -export -in " +
                                pasta + "/c.pem -inkey " + pasta + "/k.pem -out " + pfx + " -passout pass:" + senha;
        if (std::system(cmd.c_str()) != 0)
        {
            apagar();
            throw std::runtime_error("openssl");
        }
        schema = std::string(KIVO_SCHEMAS_DIR) + "/nfe/PL_009_V4/nfe_v4.00.xsd";
        ssl.setSSLCryptLib(cryOpenSSL);
        ssl.setSSLXmlSignLib(xsLibXml2);
        ssl.setArquivoPFX(pfx);
        ssl.setSenha(senha);
    }
    // The test keys go with the run: nothing of it stays in the temporary folder.
    ~TAmbiente() { apagar(); }
    TAmbiente(const TAmbiente &) = delete;
    TAmbiente &operator=(const TAmbiente &) = delete;
    void apagar() const
    {
        std::error_code erro;
        std::filesystem::remove_all(pasta, erro);
    }
    static TAmbiente &Instancia()
    {
        static TAmbiente a;
        return a;
    }
};

void preencher(TNFe &nfe, int itens)
{
    nfe.infNFe.Versao = 4.00;
    nfe.Ide.cUF = 35;
    nfe.Ide.cNF = 40213785;
    nfe.Ide.natOp = "VENDA";
    nfe.Ide.modelo = 55;
    nfe.Ide.serie = 1;
    nfe.Ide.nNF = 1;
    nfe.Ide.dEmi = EncodeDateTime(2024, 3, 15, 10, 0, 0);
    nfe.Ide.tpNF = tnSaida;
    nfe.Ide.idDest = doInterna;
    nfe.Ide.cMunFG = 3550308;
    nfe.Ide.tpImp = tiRetrato;
    nfe.Ide.tpAmb = taHomologacao;
    nfe.Ide.indPres = pcPresencial;
    nfe.Ide.verProc = "bench";
    nfe.Emit.CNPJCPF = "11222333000181";
    nfe.Emit.xNome = "EMITENTE";
    nfe.Emit.EnderEmit = TenderEmit();
    nfe.Emit.EnderEmit.xLgr = "RUA A";
    nfe.Emit.EnderEmit.nro = "1";
    nfe.Emit.EnderEmit.xBairro = "CENTRO";
    nfe.Emit.EnderEmit.cMun = 3550308;
    nfe.Emit.EnderEmit.xMun = "SAO PAULO";
    nfe.Emit.EnderEmit.UF = "SP";
    nfe.Emit.EnderEmit.CEP = 1001000;
    nfe.Emit.IE = "110042490114";
    nfe.Dest.CNPJCPF = "04252011000110";
    nfe.Dest.EnderDest.xLgr = "RUA B";
    nfe.Dest.EnderDest.nro = "2";
    nfe.Dest.EnderDest.xBairro = "CENTRO";
    nfe.Dest.EnderDest.cMun = 3550308;
    nfe.Dest.EnderDest.xMun = "SAO PAULO";
    nfe.Dest.EnderDest.UF = "SP";
    nfe.Dest.indIEDest = inNaoContribuinte;
    for (int i = 1; i <= itens; ++i)
    {
        TDetCollectionItem &d = nfe.Det.New();
        d.Prod.nItem = i;
        d.Prod.cProd = std::to_string(i);
        d.Prod.xProd = "PRODUTO " + std::to_string(i);
        d.Prod.NCM = "61091000";
        d.Prod.CFOP = "5102";
        d.Prod.uCom = d.Prod.uTrib = "UN";
        d.Prod.qCom = d.Prod.qTrib = 1;
        d.Prod.vUnCom = d.Prod.vUnTrib = 10;
        d.Prod.vProd = 10;
        d.Imposto.ICMS.CST = cst00;
        d.Imposto.ICMS.modBC = dbiValorOperacao;
        d.Imposto.ICMS.vBC = 10;
        d.Imposto.ICMS.pICMS = 18;
        d.Imposto.ICMS.vICMS = Currency::fromText("1.8");
        nfe.Total.ICMSTot.vProd += d.Prod.vProd;
    }
    nfe.Total.ICMSTot.vNF = nfe.Total.ICMSTot.vProd;
    nfe.Transp.modFrete = mfSemFrete;
    nfe.pag.New().vPag = nfe.Total.ICMSTot.vNF;
}

// One RSA-2048 SHA-1 signature of a short digest, as `openssl speed rsa2048` measures it.
void AssinarRSA2048(EVP_PKEY *chave)
{
    unsigned char dados[20] = {};
    unsigned char assinatura[256];
    EVP_MD_CTX *ctx = EVP_MD_CTX_new();
    size_t n = sizeof assinatura;
    EVP_DigestSignInit(ctx, nullptr, EVP_sha1(), nullptr, chave);
    EVP_DigestSign(ctx, assinatura, &n, dados, sizeof dados);
    EVP_MD_CTX_free(ctx);
    benchmark::DoNotOptimize(assinatura);
}

// Milliseconds per call of the routine, over a few hundred calls.
template <class F>
double MilissegundosPorVez(F f, int vezes)
{
    const auto inicio = std::chrono::steady_clock::now();
    for (int i = 0; i < vezes; ++i)
        f();
    return std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - inicio).count() / vezes;
}

// Besides the time per document, "vezes_piso" is that time over one RSA-2048 signature measured right after it
// on the same core, so a busy machine moves both alike.
void BM_GerarAssinarValidarNFe(benchmark::State &state)
{
    TAmbiente &a = TAmbiente::Instancia();
    TNFe nfe;
    preencher(nfe, int(state.range(0)));
    TNFeW w(nfe);
    std::string erro;
    const auto documento = [&] {
        w.GerarXml();
        const std::string assinado = a.ssl.Assinar(w.Gerador.ArquivoFormatoXML, "NFe", "infNFe");
        if (!a.ssl.Validar(assinado, a.schema, erro))
            state.SkipWithError(erro.c_str());
        benchmark::DoNotOptimize(assinado.data());
    };
    for (auto _ : state)
        documento();
    EVP_PKEY *chave = EVP_RSA_gen(2048);
    const double doc = MilissegundosPorVez(documento, 300);
    const double piso = MilissegundosPorVez([&] { AssinarRSA2048(chave); }, 300);
    EVP_PKEY_free(chave);
    state.counters["piso_ms"] = piso;
    state.counters["vezes_piso"] = doc / piso;
}
BENCHMARK(BM_GerarAssinarValidarNFe)->Arg(1)->Arg(10)->Arg(100)->Unit(benchmark::kMillisecond);

// The three steps apart, to show where the time of one document goes.
void BM_Etapa(benchmark::State &state)
{
    TAmbiente &a = TAmbiente::Instancia();
    TNFe nfe;
    preencher(nfe, 10);
    TNFeW w(nfe);
    w.GerarXml();
    const std::string assinado = a.ssl.Assinar(w.Gerador.ArquivoFormatoXML, "NFe", "infNFe");
    std::string erro;
    for (auto _ : state)
    {
        switch (state.range(0))
        {
        case 0: w.GerarXml(); break;
        case 1: benchmark::DoNotOptimize(a.ssl.Assinar(w.Gerador.ArquivoFormatoXML, "NFe", "infNFe")); break;
        default: benchmark::DoNotOptimize(a.ssl.Validar(assinado, a.schema, erro)); break;
        }
    }
    state.SetLabel(state.range(0) == 0 ? "gerar" : state.range(0) == 1 ? "assinar" : "validar");
}
BENCHMARK(BM_Etapa)->Arg(0)->Arg(1)->Arg(2)->Unit(benchmark::kMillisecond);

// The floor alone.
void BM_AssinaturaRSA2048(benchmark::State &state)
{
    EVP_PKEY *chave = EVP_RSA_gen(2048);
    for (auto _ : state)
        AssinarRSA2048(chave);
    EVP_PKEY_free(chave);
}
BENCHMARK(BM_AssinaturaRSA2048)->Unit(benchmark::kMillisecond);
} // namespace
