// ZOVaIntegradorTest.cpp - the integrator client against a fake integrator that takes the command files from the
// input folder and answers into the output folder, on a clock that the waits advance.
#include "fiscal/common/ZOVaIntegrador.h"

#include <filesystem>
#include <fstream>

#include <gtest/gtest.h>

#include "testing/Arquivos.h"

namespace fs = std::filesystem;

namespace
{
struct TIntegradorFalso
{
    kivotest::TPastaTemp pasta;
    TZOVaIntegrador cliente;
    double relogioMs = EncodeDateTime(2026, 12, 27, 10, 0, 0).value() * kMSecsPerDay;
    bool responde = true;
    std::string carga = "a|b||d";
    std::string respostaInteira; // when set, written as the whole answer file
    std::vector<std::string> comandos;
    std::vector<std::string> log;

    TIntegradorFalso()
    {
        fs::create_directories(pasta / "in");
        fs::create_directories(pasta / "out");
        cliente.setPastaInput(pasta / "in");
        cliente.setPastaOutput(pasta / "out");
        cliente.Agora = [this] { return TDateTime(relogioMs / kMSecsPerDay); };
        cliente.Dormir = [this](int ms) {
            relogioMs += ms;
            if (responde)
                atender();
        };
        cliente.OnGravarLog = [this](const std::string &l, bool &) { log.push_back(l); };
    }

    void atender()
    {
        for (const auto &e : fs::directory_iterator(pasta / "in"))
        {
            if (e.path().extension() != ".xml")
                continue;
            const std::string cmd = kivotest::LerArquivo(e.path().string());
            comandos.push_back(cmd);
            fs::remove(e.path());
            const size_t a = cmd.find("<Valor>") + 7;
            const std::string sessao = cmd.substr(a, cmd.find("</Valor>") - a);
            std::ofstream(pasta / ("out/resp-" + sessao + ".xml"))
                << (respostaInteira.empty() ? "<Integrador><Identificador><Valor>" + sessao +
                                                  "</Valor></Identificador><IntegradorResposta><Codigo>AP</Codigo>"
                                                  "<Valor>ok</Valor></IntegradorResposta><Resposta><retorno>" +
                                                  carga + "</retorno></Resposta></Integrador>"
                                            : respostaInteira);
        }
    }

    size_t Linhas(const std::string &inicio) const
    {
        size_t n = 0;
        for (const auto &l : log)
            n += l.rfind(inicio, 0) == 0;
        return n;
    }
};
} // namespace

TEST(ZOVaIntegrador, CommandAndItsAnswer)
{
    TIntegradorFalso f;
    // An answer of another session lies in the output folder and stays there.
    std::ofstream(f.pasta / "out/outra.xml") << "<Integrador><Identificador><Valor>9999999</Valor></Identificador>"
                                                "<retorno>x</retorno></Integrador>";
    f.cliente.NomeComponente = "NF-e";
    f.cliente.SetNomeMetodo("NfeStatusServico2Soap12", true);
    EXPECT_EQ(f.cliente.NomeMetodo, "HNfeStatusServico2Soap12");
    f.cliente.Parametros = {"versaoDados=4.00", "dados=<![CDATA[<a>&</a>]]>"};
    EXPECT_EQ(f.cliente.Enviar(true), "a|b||d");
    ASSERT_EQ(f.cliente.Respostas.size(), 4u);
    EXPECT_EQ(f.cliente.Respostas[2], "");
    EXPECT_EQ(f.cliente.Respostas[3], "d");
    EXPECT_TRUE(fs::exists(f.pasta / "out/outra.xml"));
    EXPECT_EQ(f.cliente.ComandoIntegrador.IntegradorResposta.Codigo, "AP");

    ASSERT_EQ(f.comandos.size(), 1u);
    const std::string &cmd = f.comandos[0];
    const std::string sessao = std::to_string(f.cliente.NumeroSessao());
    EXPECT_NE(cmd.find("<Identificador><Valor>" + sessao + "</Valor></Identificador>"), std::string::npos) << cmd;
    EXPECT_NE(cmd.find("<Componente Nome=\"NF-e\"><Metodo Nome=\"HNfeStatusServico2Soap12\"><Parametros>"
                       "<Parametro><Nome>numeroSessao</Nome><Valor>" +
                       sessao + "</Valor></Parametro>"),
              std::string::npos)
        << cmd;
    EXPECT_NE(cmd.find("<Valor><![CDATA[<a>&</a>]]></Valor>"), std::string::npos) << cmd; // not escaped
    EXPECT_TRUE(fs::is_empty(f.pasta / "in"));
}

TEST(ZOVaIntegrador, AShortTimeoutWaitsTwentyFiveSeconds)
{
    TIntegradorFalso f;
    f.responde = false;
    f.cliente.setTimeout(10);
    f.cliente.NomeMetodo = "Metodo";
    const double inicio = f.relogioMs;
    try
    {
        f.cliente.Enviar(false);
        FAIL() << "sem exceção";
    }
    catch (const EComandoIntegradorException &e)
    {
        EXPECT_STREQ(e.what(), "Sem Resposta do Integrador");
    }
    const double esperado = f.relogioMs - inicio;
    EXPECT_GE(esperado, 25000);
    EXPECT_LT(esperado, 26000);
    EXPECT_TRUE(f.cliente.ErroTimeout());
    EXPECT_GE(f.Linhas("Apagando arquivo não processado: "), 4u); // written again every five seconds
    EXPECT_TRUE(fs::is_empty(f.pasta / "in"));                    // and the last one removed
}

TEST(ZOVaIntegrador, PayloadForms)
{
    struct Caso
    {
        const char *nome;
        std::string carga, inteira, esperado;
    } casos[] = {
        {"barra e aspas no início", "\\\"x|y", "", "x|y"},
        {"código EE devolve tudo", "",
         "<Integrador><Identificador><Valor>@</Valor></Identificador>"
         "<IntegradorResposta><Codigo>EE</Codigo></IntegradorResposta><retorno>r"
         "</retorno></Integrador>",
         "<Integrador>"},
    };
    for (const auto &c : casos)
    {
        SCOPED_TRACE(c.nome);
        TIntegradorFalso f;
        f.cliente.NomeMetodo = "M";
        f.carga = c.carga;
        f.cliente.OnGetNumeroSessao = [](int &n) { n = 4242; };
        f.respostaInteira = StringReplace(c.inteira, "@", "4242");
        const std::string r = f.cliente.Enviar(false);
        EXPECT_EQ(r.substr(0, c.esperado.size()), c.esperado) << r;
        EXPECT_EQ(f.cliente.NumeroSessao(), 4242);
    }

    TIntegradorFalso semNome;
    EXPECT_THROW(semNome.cliente.Enviar(false), EIntegradorException);

    TIntegradorFalso erro;
    erro.cliente.NomeMetodo = "M";
    erro.cliente.OnGetNumeroSessao = [](int &n) { n = 7; };
    erro.respostaInteira = "<Integrador><Identificador><Valor>7</Valor></Identificador><Erro><Codigo>9</Codigo>"
                           "</Erro></Integrador>";
    try
    {
        erro.cliente.Enviar(false);
        FAIL() << "sem exceção";
    }
    catch (const EIntegradorException &e)
    {
        EXPECT_STREQ(e.what(), "<Erro><Codigo>9</Codigo></Erro>");
    }
}

TEST(ZOVaIntegrador, BackupCopiesOnlyWhenAFolderIsSet)
{
    TIntegradorFalso sem;
    sem.cliente.NomeMetodo = "M";
    sem.cliente.Enviar(false);
    EXPECT_EQ(std::distance(fs::directory_iterator(sem.pasta.Caminho()), fs::directory_iterator()), 2); // in, out

    TIntegradorFalso com;
    com.cliente.NomeMetodo = "M";
    com.cliente.setPastaBackup(com.pasta / "bak");
    com.cliente.Enviar(false);
    const fs::path dia = fs::path(com.pasta / "bak") / "20261227";
    ASSERT_TRUE(fs::is_directory(dia));
    size_t respostas = 0, pedidos = 0;
    for (const auto &e : fs::directory_iterator(dia))
        (e.path().filename().string().find("-resposta-") != std::string::npos ? respostas : pedidos)++;
    EXPECT_EQ(respostas, 1u);
    EXPECT_EQ(pedidos, 1u);
}
