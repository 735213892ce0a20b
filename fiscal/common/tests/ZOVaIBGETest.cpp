// Tests of the IBGE list against a loopback HTTPS server answering with recorded JSON.
#include "fiscal/common/ZOVaIBGE.h"

#include <cstdio>
#include <filesystem>
#include <gtest/gtest.h>
#include <zlib.h>

#include "testing/HttpsTestServer.h"

namespace
{
std::string dado(const std::string &nome)
{
    auto t = LoadFileToString(std::string(KIVO_TEST_DATA_DIR) + "/ibge/" + nome);
    if (!t)
        throw std::runtime_error("dado de teste ausente: " + nome);
    return *t;
}

std::string gzip(const std::string &s)
{
    z_stream z{};
    deflateInit2(&z, Z_DEFAULT_COMPRESSION, Z_DEFLATED, 15 + 16, 8, Z_DEFAULT_STRATEGY);
    std::string out(compressBound(uLong(s.size())) + 32, '\0');
    z.next_in = (Bytef *)s.data();
    z.avail_in = uInt(s.size());
    z.next_out = (Bytef *)out.data();
    z.avail_out = uInt(out.size());
    deflate(&z, Z_FINISH);
    out.resize(z.total_out);
    deflateEnd(&z);
    return out;
}

TRespostaTeste servico(const TRequisicaoTeste &r)
{
    TRespostaTeste resp;
    resp.cabecalhos = {"Content-Type: application/json;charset=UTF-8"};
    const std::string base = "/api/v1/localidades/";
    if (r.caminho == base + "estados/")
        resp.corpo = dado("estados.json");
    else if (r.caminho == base + "municipios")
        resp.corpo = dado("municipios.json");
    else if (r.caminho.rfind(base + "estados/", 0) == 0)
    {
        std::string uf = r.caminho.substr(base.size() + 8, 2);
        resp.corpo = dado("municipios-" + uf + ".json");
    }
    else if (r.caminho.rfind("/api/v1/pesquisas/indicadores/29167|29171/resultados/", 0) == 0)
        resp.corpo = gzip(dado("estatisticas-municipios.json"));
    else
    {
        resp.status = 404;
        resp.motivo = "Not Found";
    }
    return resp;
}

class TZOVaIBGETest : public ::testing::Test
{
protected:
    TZOVaIBGETest() : servidor(servico)
    {
        cache =
            (std::filesystem::temp_directory_path() / ("ibge_cache_" + std::to_string(::getpid()) + ".txt")).string();
        std::remove(cache.c_str());
        configurar(ibge);
    }
    ~TZOVaIBGETest() override { std::remove(cache.c_str()); }
    void configurar(TZOVaIBGE &i)
    {
        i.URLServico = servidor.URL("");
        i.HTTPSend.SSLCAFile = servidor.ArquivoCA();
        i.CacheArquivo = cache;
    }
    THttpsTestServer servidor;
    std::string cache;
    TZOVaIBGE ibge;
};
} // namespace

TEST_F(TZOVaIBGETest, SecondSearchComesFromTheCache)
{
    ASSERT_EQ(ibge.BuscarPorCodigo(3550308), 1);
    EXPECT_EQ(ibge.Cidades[0].Municipio, "São Paulo");
    EXPECT_EQ(ibge.Cidades[0].UF, "SP");
    auto reqs = servidor.Requisicoes();
    ASSERT_EQ(reqs.size(), 2u);
    EXPECT_EQ(reqs[0].caminho, "/api/v1/localidades/estados/");
    EXPECT_EQ(reqs[1].caminho, "/api/v1/localidades/estados/35/municipios");
    ASSERT_TRUE(std::filesystem::exists(cache));

    ASSERT_EQ(ibge.BuscarPorCodigo(3509502), 1);
    EXPECT_EQ(servidor.Requisicoes().size(), 2u); // same state: no request

    // A new component reads the cache file (which holds SP only): it completes the state list but takes SP's
    // municipalities from the cache, and asks for another state's when it needs them.
    TZOVaIBGE outro;
    configurar(outro);
    ASSERT_EQ(outro.BuscarPorCodigo(3548500), 1);
    EXPECT_EQ(outro.Cidades[0].Municipio, "Santos");
    reqs = servidor.Requisicoes();
    ASSERT_EQ(reqs.size(), 3u);
    EXPECT_EQ(reqs[2].caminho, "/api/v1/localidades/estados/");
    ASSERT_EQ(outro.BuscarPorCodigo(4314902), 1);
    reqs = servidor.Requisicoes();
    ASSERT_EQ(reqs.size(), 4u);
    EXPECT_EQ(reqs[3].caminho, "/api/v1/localidades/estados/43/municipios");
    // SP stays loaded after the states were fetched again.
    EXPECT_EQ(outro.BuscarPorcUF(35), 4);
    EXPECT_EQ(servidor.Requisicoes().size(), 4u);
}

TEST_F(TZOVaIBGETest, NameSearches)
{
    EXPECT_EQ(ibge.BuscarPorNome("São", "SP"), 2); // São Paulo, São Bernardo do Campo
    EXPECT_EQ(ibge.BuscarPorNome("Xique", "SP"), 0);
    EXPECT_EQ(ibge.BuscarPorNome("Santos", "SP", true), 1);
    // Homonyms without a state: every one is returned, so that the caller sees the name is ambiguous.
    ASSERT_EQ(ibge.BuscarPorNome("Bom Jesus", "", true), 2);
    EXPECT_NE(ibge.Cidades[0].UF, ibge.Cidades[1].UF);
    EXPECT_EQ(ibge.BuscarPorNome("Bom Jesus", "RS", true), 1);
    EXPECT_EQ(ibge.Cidades[0].CodMunicipio, 4302303);
    // A municipality without micro-region still gets its state.
    ASSERT_EQ(ibge.BuscarPorCodigo(5101837), 1);
    EXPECT_EQ(ibge.Cidades[0].UF, "MT");

    ibge.setIgnorarCaixaEAcentos(true);
    EXPECT_EQ(ibge.BuscarPorNome("sao paulo", "SP", true), 1);
    EXPECT_EQ(ibge.BuscarPorNome("cuiaba", "MT", true), 1);
}

TEST_F(TZOVaIBGETest, ArgumentErrors)
{
    auto mensagem = [](auto f) {
        try
        {
            f();
        }
        catch (const EZOVaIBGEException &e)
        {
            return std::string(e.what());
        }
        return std::string("(nada)");
    };
    EXPECT_EQ(mensagem([&] { ibge.BuscarPorCodigo(0); }), "Código do Município deve ser informado");
    EXPECT_EQ(mensagem([&] { ibge.BuscarPorCodigo(9912345); }), "Código da UF: 99 inválido");
    EXPECT_EQ(mensagem([&] { ibge.BuscarPorNome(""); }), "Nome do Município deve ser informado");
    EXPECT_EQ(mensagem([&] { ibge.BuscarPorNome("x", "XX"); }), "UF XX não encontrada");
    EXPECT_EQ(mensagem([&] { ibge.SalvarCidades(""); }), "Nome do Arquivo não informado");
    TZOVaIBGE vazio;
    vazio.CacheArquivo = cache;
    EXPECT_EQ(mensagem([&] { vazio.SalvarCache(); }), "Tabelas de UF não está na memória");
}

TEST_F(TZOVaIBGETest, CacheFileFormatAndDamagedLines)
{
    ibge.ObterCidades(35);
    ibge.ObterEstatisticasCidadesUF("SP");
    auto texto = LoadFileToString(cache);
    ASSERT_TRUE(texto);
    TStringList l;
    l.setText(*texto);
    ASSERT_GE(l.Count(), 5u);
    EXPECT_EQ(l[0], "35|SP|S\xE3o Paulo|SE|Sudeste|0|0");        // Windows-1252 file
    EXPECT_EQ(l[1], "3509502|Campinas|35|SP|794|0");             // area truncated to an integer
    EXPECT_EQ(l[4], "3550308|S\xE3o Paulo|35|SP|1521|11451245"); // the last period's value
    auto reqs = servidor.Requisicoes();
    EXPECT_EQ(reqs.back().cabecalhos["accept-encoding"], "deflate, gzip");
    EXPECT_EQ(reqs.back().caminho, "/api/v1/pesquisas/indicadores/29167|29171/resultados/"
                                   "3509502|3548500|3548708|3550308|");

    // A damaged line is skipped, the rest is read.
    WriteStringToFile(cache, "35|SP|S\xE3o Paulo|SE|Sudeste|0|0\r\n3550308|S\xE3o Paulo|35|SP|0|0\r\nlixo|x\r\n"
                             "35x9502|Campinas|35|SP|0|0\r\n");
    TZOVaIBGE outro;
    configurar(outro);
    outro.CarregarCache();
    EXPECT_EQ(outro.ListaUFs.Count(), 1u);
    ASSERT_EQ(outro.ListaCidades.Count(), 1u);
    EXPECT_EQ(outro.ListaCidades[0].Municipio, "São Paulo");
}

TEST_F(TZOVaIBGETest, NumbersNoIntegerHoldsReadAsZero)
{
    // A damaged or hostile answer: values and locality codes beyond the 64-bit range, and a locality code whose
    // municipality code (times ten) would overflow.
    THttpsTestServer estatisticas([](const TRequisicaoTeste &r) {
        if (r.caminho.find("/api/v1/pesquisas/indicadores/") != 0)
            return servico(r);
        TRespostaTeste resp;
        resp.cabecalhos = {"Content-Type: application/json;charset=UTF-8"};
        if (r.caminho.find("48980|48985") != std::string::npos)
            resp.corpo = R"([{"id": 48985, "res": [{"localidade": "35", "res": {"2022": "1e30"}},
                                                   {"localidade": "1e300", "res": {"2022": "5"}}]},
                             {"id": 48980, "res": [{"localidade": "43", "res": {"2022": "-1e19"}}]}])";
        else
            resp.corpo = R"([{"id": 29171, "res": [{"localidade": "922337203685477580", "res": {"2022": "7"}},
                                                   {"localidade": "355030", "res": {"2022": "1e19"}}]}])";
        return resp;
    });
    TZOVaIBGE i;
    i.URLServico = estatisticas.URL("");
    i.HTTPSend.SSLCAFile = estatisticas.ArquivoCA();
    i.CacheArquivo = cache;
    i.ObterCidades(35);
    i.ObterEstatisticasUF();
    EXPECT_EQ(i.ListaUFs[size_t(i.ListaUFs.Find(35))].Populacao, 0);
    EXPECT_EQ(i.ListaUFs[size_t(i.ListaUFs.Find(43))].Area, 0);
    i.ObterEstatisticasCidade(3550308);
    const int sp = i.ListaCidades.Find(3550308);
    ASSERT_GE(sp, 0);
    EXPECT_EQ(i.ListaCidades[size_t(sp)].Populacao, 0);
}

// An answer nested far deeper than any of the service's is refused as a bad answer, not read by a descent that
// would exhaust the stack; one at the reader's depth still reads. So is one whose members are of another type
// than the service's, never read as empty or 0.
TEST_F(TZOVaIBGETest, BadStateAnswersAreRefused)
{
    const auto aninhado = [](int niveis) {
        return std::string(size_t(niveis), '[') + std::string(size_t(niveis), ']');
    };
    // The list and the state's object are two levels; "x" adds the rest.
    const auto estado = [](const std::string &x) {
        return R"([{"id": 35, "sigla": "SP", "nome": "São Paulo", "x": )" + x + "}]";
    };
    const std::string fundo = "Resposta JSON inválida do serviço do IBGE: Texto JSON aninhado além de 64 níveis";
    struct Caso
    {
        const char *nome;
        std::string corpo;
        std::string erro; // empty: read
    };
    const Caso casos[] = {
        {"arrays a million deep", aninhado(1000000), fundo},
        {"objects a million deep",
         [] {
             std::string s;
             for (int i = 0; i < 1000000; ++i)
                 s += R"({"a":)";
             return s + "1" + std::string(1000000, '}');
         }(),
         fundo},
        {"64 levels", estado(aninhado(62)), ""},
        {"65 levels", estado(aninhado(63)), fundo},
        {"code as text, region null", R"([{"id": "35", "sigla": "SP", "nome": "São Paulo", "regiao": null}])", ""},
        {"an object, no list", R"({"id": 35, "sigla": "SP"})",
         "Resposta JSON inválida do serviço do IBGE: Valor do JSON: esperado lista, veio objeto"},
        {"abbreviation a number", R"([{"id": 35, "sigla": 35, "nome": "São Paulo"}])",
         "Resposta JSON inválida do serviço do IBGE: Campo \"sigla\" do JSON: esperado texto, veio número"},
        {"code an object", R"([{"id": {"n": 35}, "sigla": "SP", "nome": "São Paulo"}])",
         "Resposta JSON inválida do serviço do IBGE: Campo \"id\" do JSON: esperado número, veio objeto"},
        {"region a text", R"([{"id": 35, "sigla": "SP", "nome": "São Paulo", "regiao": "SE"}])",
         "Resposta JSON inválida do serviço do IBGE: Campo \"regiao\" do JSON: esperado objeto, veio texto"},
        {"cut short", R"([{"id": 35, "sigla": "SP", "nome": "S)", "Resposta JSON inválida do serviço do IBGE: "},
    };
    for (const Caso &c : casos)
    {
        SCOPED_TRACE(c.nome);
        THttpsTestServer s([&](const TRequisicaoTeste &) {
            TRespostaTeste resp;
            resp.cabecalhos = {"Content-Type: application/json;charset=UTF-8"};
            resp.corpo = c.corpo;
            return resp;
        });
        TZOVaIBGE i;
        i.URLServico = s.URL("");
        i.HTTPSend.SSLCAFile = s.ArquivoCA();
        i.CacheArquivo = cache;
        if (c.erro.empty())
        {
            i.ObterUFs();
            ASSERT_EQ(i.ListaUFs.Count(), 1u);
            EXPECT_EQ(i.ListaUFs[0].CodUF, 35);
            EXPECT_EQ(i.ListaUFs[0].UF, "SP");
            continue;
        }
        try
        {
            i.ObterUFs();
            ADD_FAILURE() << "no exception";
        }
        catch (const EZOVaIBGEException &e)
        {
            // A text cut short is refused by the reader at its own place: only the start is compared.
            EXPECT_EQ(std::string(e.what()).substr(0, c.erro.size()), c.erro);
            if (c.erro.back() != ' ')
            {
                EXPECT_EQ(e.what(), c.erro);
            }
        }
    }
}
