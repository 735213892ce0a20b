// DFeBench.h - what the fiscal-document benchmarks share: a throwaway A1 certificate on the signing facade, the
// RSA-2048 signature that serves as the floor, and the time of a routine per call.
#pragma once

#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <stdexcept>
#include <string>

#include <openssl/evp.h>
#include <openssl/rsa.h>

#include "fiscal/common/ZOVaDFeSSL.h"

namespace dfebench
{
// The schema is given relative to the published schemas folder ("nfe/PL_009_V4/nfe_v4.00.xsd").
struct TAmbiente
{
    std::string pasta, pfx, senha = "bench123", schema;
    TDFeSSL ssl;
    explicit TAmbiente(const std::string &schemaRelativo)
    {
        char modelo[] = "/tmp/kivo-dfe-bench-XXXXXX";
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
        schema = std::string(KIVO_SCHEMAS_DIR) + "/" + schemaRelativo;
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
};

// One RSA-2048 SHA-1 signature of a short digest, as `openssl speed rsa2048` measures it.
inline void AssinarRSA2048(EVP_PKEY *chave)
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

// Fills the counters piso_ms and vezes_piso: the document's time over one RSA-2048 signature measured right after
// it on the same core, so a busy machine moves both alike.
template <class F>
void MedirContraPiso(benchmark::State &state, F documento)
{
    EVP_PKEY *chave = EVP_RSA_gen(2048);
    const double doc = MilissegundosPorVez(documento, 300);
    const double piso = MilissegundosPorVez([&] { AssinarRSA2048(chave); }, 300);
    EVP_PKEY_free(chave);
    state.counters["piso_ms"] = piso;
    state.counters["vezes_piso"] = doc / piso;
}
} // namespace dfebench
