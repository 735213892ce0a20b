// ZOVaIntegradorTest.cpp - the integrator client against a fake integrator that takes the command files from the
// input folder and answers into the output folder, on a clock that the waits advance.
#include "fiscal/common/ZOVaIntegrador.h"
#include "fiscal/common/ZOVaIntegradorPagamento.h"

#include <filesystem>
#include <functional>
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
        // Read as the document says, whatever its spelling: a blank in the tags, the payload in CDATA.
        {"outra grafia", "",
         "<Integrador><Identificador ><Valor>@</Valor></Identificador ><retorno><![CDATA[p|q&r]]></retorno>"
         "</Integrador>",
         "p|q&r"},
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

// ----- payment validator ------------------------------------------------------------------------------------------

namespace
{
std::string Parametro(const std::string &xml, const std::string &nome)
{
    const std::string abre = "<Parametro><Nome>" + nome + "</Nome><Valor>";
    const size_t a = xml.find(abre);
    if (a == std::string::npos)
        return "(ausente)";
    const size_t ini = a + abre.size();
    return xml.substr(ini, xml.find("</Valor>", ini) - ini);
}

size_t Contar(const std::string &xml, const std::string &parte)
{
    size_t n = 0;
    for (size_t p = xml.find(parte); p != std::string::npos; p = xml.find(parte, p + 1))
        ++n;
    return n;
}
} // namespace

TEST(ZOVaIntegradorPagamento, SaleTotalOfEachValidator)
{
    TEnviarPagamento p;
    p.ChaveAcessoValidador = "outra-chave";
    p.ValorTotalVenda = 10.5;
    p.IcmsBase = 1.2;
    p.HabilitarMultiplosPagamentos = true;
    const std::string comum = p.AsXMLString();
    EXPECT_EQ(Parametro(comum, "ValorTotalVenda"), "10.50");
    EXPECT_EQ(Parametro(comum, "IcmsBase"), "1.20");
    EXPECT_EQ(Parametro(comum, "HabilitarMultiplosPagamentos"), "true");
    EXPECT_NE(comum.find("<Componente Nome=\"VFP-e\"><Metodo Nome=\"EnviarPagamento\"><Construtor><Parametros>"
                         "<Parametro><Nome>chaveAcessoValidador</Nome><Valor>outra-chave</Valor>"),
              std::string::npos)
        << comum;

    p.ChaveAcessoValidador = ChaveValidadorVirgula();
    EXPECT_EQ(Parametro(p.AsXMLString(), "ValorTotalVenda"), "10,5");

    // A request read back.
    TEnviarPagamento lido;
    p.Identificador = 77;
    p.ChaveRequisicao = "req-1";
    lido.setAsXMLString("<Integrador><identificador>77</identificador><chaveAcessoValidador>k</chaveAcessoValidador>"
                        "<chaveRequisicao>req-1</chaveRequisicao><ValorTotalVenda>10.50</ValorTotalVenda>"
                        "</Integrador>");
    EXPECT_EQ(lido.Identificador, 77);
    EXPECT_EQ(lido.ChaveRequisicao, "req-1");
    EXPECT_DOUBLE_EQ(lido.ValorTotalVenda, 10.5);
    EXPECT_THROW(lido.setAsXMLString("<identificador>x</identificador>"), std::exception);
}

TEST(ZOVaIntegradorPagamento, StatusCheckHasTwoParametersAndEachSendANewSession)
{
    TVerificarStatusValidador v;
    v.ChaveAcessoValidador = "k";
    v.IDFila = 12;
    v.CNPJ = "11222333000181";
    const std::string x = v.AsXMLString();
    EXPECT_EQ(Contar(x, "<Construtor>"), 1u);
    EXPECT_EQ(Contar(x, "<Parametro>"), 3u); // the constructor's and the two of the method
    EXPECT_EQ(Parametro(x.substr(x.find("</Construtor>")), "idFila"), "12");
    EXPECT_EQ(Parametro(x.substr(x.find("</Construtor>")), "cnpj"), "11222333000181");

    TIntegradorFalso f;
    f.respostaInteira.clear();
    int sessao = 100;
    f.cliente.OnGetNumeroSessao = [&](int &n) { n = ++sessao; };
    auto r1 = VerificarStatusValidador(f.cliente, v);
    EXPECT_EQ(v.Identificador, 101);
    auto r2 = VerificarStatusValidador(f.cliente, v);
    EXPECT_EQ(v.Identificador, 102);
    EXPECT_EQ(r2->Retorno, "a|b||d");
    EXPECT_EQ(r2->IntegradorResposta.Identificador, 102);
    ASSERT_EQ(f.comandos.size(), 2u);
    EXPECT_NE(f.comandos[1].find("<Valor>102</Valor>"), std::string::npos);
}

TEST(ZOVaIntegradorPagamento, AnswersWithoutTheirGroups)
{
    TRespostaStatusPagamento s;
    s.setXML("texto livre do validador");
    EXPECT_EQ(s.Retorno, "texto livre do validador");
    TRetornoRespostaFiscal f;
    f.setXML("id-123");
    EXPECT_EQ(f.IdRespostaFiscal, "id-123");
    f.setXML("<Integrador><Identificador><Valor>5</Valor></Identificador><retorno>id-9</retorno></Integrador>");
    EXPECT_EQ(f.IdRespostaFiscal, "id-9");
    EXPECT_EQ(f.IntegradorResposta.Identificador, 5);

    TRespostaPagamento p;
    p.setXML("<Integrador><IDPagamento>33</IDPagamento><Mensagem>ok</Mensagem><StatusPagamento>APROVADO"
             "</StatusPagamento></Integrador>");
    EXPECT_EQ(p.IDPagamento, 33);
    EXPECT_EQ(p.StatusPagamento, "APROVADO");
}

TEST(ZOVaIntegrador, ASessionNamedOnlyInACommentIsNotTheAnswer)
{
    TIntegradorFalso f;
    f.cliente.NomeMetodo = "M";
    f.cliente.OnGetNumeroSessao = [](int &n) { n = 4242; };
    f.respostaInteira = "<Integrador><!-- <Identificador><Valor>4242</Valor></Identificador> --><Identificador>"
                        "<Valor>1</Valor></Identificador><retorno>x</retorno></Integrador>";
    EXPECT_THROW(f.cliente.Enviar(false), EComandoIntegradorException);
    EXPECT_TRUE(f.cliente.ErroTimeout());
}

TEST(ZOVaIntegradorPagamento, AnswersAreReadAsTheDocumentSays)
{
    struct Caso
    {
        const char *nome;
        std::string xml;
    } casos[] = {
        {"simples", "<Integrador><Identificador><Valor>5</Valor></Identificador><Parcelas>3</Parcelas>"
                    "<CodigoAutorizacao>A&amp;1</CodigoAutorizacao><ValorPagamento>10.50</ValorPagamento>"
                    "<retorno>ok</retorno></Integrador>"},
        {"comentário com outro valor", "<Integrador><!-- <Parcelas>9</Parcelas> --><Identificador><Valor>5</Valor>"
                                       "</Identificador><Parcelas>3</Parcelas><CodigoAutorizacao>A&amp;1"
                                       "</CodigoAutorizacao><ValorPagamento>10.50</ValorPagamento>"
                                       "<retorno>ok</retorno></Integrador>"},
        {"espaço nas marcas e CDATA", "<Integrador ><Identificador><Valor >5</Valor ></Identificador><Parcelas >3"
                                      "</Parcelas ><CodigoAutorizacao><![CDATA[A&1]]></CodigoAutorizacao>"
                                      "<ValorPagamento>10.50</ValorPagamento><retorno>ok</retorno></Integrador>"},
    };
    for (const auto &c : casos)
    {
        SCOPED_TRACE(c.nome);
        TRespostaVerificarStatusValidador r;
        r.setXML(c.xml);
        EXPECT_EQ(r.Parcelas, 3);
        EXPECT_EQ(r.CodigoAutorizacao, "A&1");
        EXPECT_DOUBLE_EQ(r.ValorPagamento, 10.5);
        EXPECT_EQ(r.Retorno, "ok");
        EXPECT_EQ(r.IntegradorResposta.Identificador, 5);
        EXPECT_EQ(r.XML, c.xml);
    }

    // A number that is none is refused, never read as 0.
    TRespostaVerificarStatusValidador r;
    EXPECT_THROW(r.setXML("<Integrador><Parcelas>3x</Parcelas></Integrador>"), EZOVaLeitorException);
    TRespostaPagamento p;
    EXPECT_THROW(p.setXML("<Integrador><IDPagamento>-</IDPagamento></Integrador>"), EZOVaLeitorException);
    EXPECT_THROW(p.setXML("<Integrador><Identificador><Valor>5a</Valor></Identificador></Integrador>"),
                 EZOVaLeitorException);
}

TEST(ZOVaIntegradorPagamento, WritersGiveTheRequestsText)
{
    TRespostaFiscal pedido;
    pedido.ChaveAcessoValidador = "k";
    pedido.IDFila = 8;
    pedido.ChaveAcesso = "35240111222333000181650010000000011000000019";
    pedido.Nsu = "1";
    pedido.NumerodeAprovacao = "2";
    pedido.Bandeira = "VISA";
    pedido.Adquirente = "A";
    pedido.CNPJ = "11222333000181";
    pedido.ImpressaoFiscal = "x";
    pedido.NumeroDocumento = "9";
    TRespostaFiscalW w(pedido);
    w.Opcoes().IdentarXML = false;
    EXPECT_TRUE(w.GerarXml()) << w.Gerador.ListaDeAlertas.Text();
    EXPECT_EQ(w.Gerador.ArquivoFormatoXML, pedido.AsXMLString());
    EXPECT_EQ(
        Parametro(w.Gerador.ArquivoFormatoXML.substr(w.Gerador.ArquivoFormatoXML.find("</Construtor>")), "idFila"),
        "8");
}

// Each operation of the client writes its request as a command of the validator under the operation's name, logs
// it, and hands back the integrator's whole answer read into the operation's answer object.
TEST(ZOVaIntegradorPagamento, TheClientsFourOperations)
{
    TIntegradorFalso f;
    f.carga = "id-77";
    int sessao = 500;
    f.cliente.OnGetNumeroSessao = [&](int &n) { n = ++sessao; };
    TEnviarPagamento pagamento;
    pagamento.ChaveAcessoValidador = "k";
    pagamento.ChaveRequisicao = "req-9";
    TStatusPagamento status;
    status.ChaveAcessoValidador = "k";
    TVerificarStatusValidador verificar;
    verificar.ChaveAcessoValidador = "k";
    TRespostaFiscal fiscal;
    fiscal.ChaveAcessoValidador = "k";
    const struct
    {
        const char *metodo;
        std::function<std::string()> enviar; // the answer's XML as the object keeps it, and its payload
        const int *identificador;
    } casos[] = {
        {"EnviarPagamento",
         [&] {
             const auto r = f.cliente.EnviarPagamento(pagamento);
             EXPECT_EQ(r->Retorno, "id-77");
             return r->XML;
         },
         &pagamento.Identificador},
        {"EnviarStatusPagamento",
         [&] {
             const auto r = f.cliente.EnviarStatusPagamento(status);
             EXPECT_EQ(r->Retorno, "id-77");
             return r->XML;
         },
         &status.Identificador},
        {"VerificarStatusValidador",
         [&] {
             const auto r = f.cliente.VerificarStatusValidador(verificar);
             EXPECT_EQ(r->Retorno, "id-77");
             return r->XML;
         },
         &verificar.Identificador},
        {"RespostaFiscal",
         [&] {
             const auto r = f.cliente.RespostaFiscal(fiscal);
             EXPECT_EQ(r->IdRespostaFiscal, "id-77");
             EXPECT_EQ(r->IntegradorResposta.Codigo, "AP");
             return r->XML;
         },
         &fiscal.Identificador},
    };
    for (const auto &c : casos)
    {
        SCOPED_TRACE(c.metodo);
        f.comandos.clear();
        const std::string xml = c.enviar();
        EXPECT_EQ(*c.identificador, sessao);
        ASSERT_EQ(f.comandos.size(), 1u);
        const std::string &cmd = f.comandos[0];
        EXPECT_NE(cmd.find("<Componente Nome=\"VFP-e\"><Metodo Nome=\"" + std::string(c.metodo) + "\">"),
                  std::string::npos)
            << cmd;
        EXPECT_NE(cmd.find("<Identificador><Valor>" + std::to_string(sessao) + "</Valor>"), std::string::npos);
        EXPECT_EQ(f.Linhas(std::string(c.metodo) + "( <Integrador>"), 1u);
        EXPECT_NE(xml.find("<Valor>" + std::to_string(sessao) + "</Valor>"), std::string::npos) << xml;
    }

    // An answer object takes its text as AsXMLString too.
    TRetornoRespostaFiscal r;
    r.setAsXMLString("id-livre");
    EXPECT_EQ(r.IdRespostaFiscal, "id-livre");
    EXPECT_EQ(r.XML, "id-livre");
    TRespostaPagamento p;
    p.setAsXMLString("<Integrador><IDPagamento>33</IDPagamento></Integrador>");
    EXPECT_EQ(p.IDPagamento, 33);
}

// A request read back refuses an identifier that is not a whole number, also one with a number in front.
TEST(ZOVaIntegradorPagamento, RequestReadBackRefusesAnIdentifierThatIsNoNumber)
{
    for (const char *valor : {"12abc", "x", "", "1.5"})
    {
        SCOPED_TRACE(valor);
        TEnviarPagamento lido;
        EXPECT_THROW(
            lido.setAsXMLString("<Integrador><identificador>" + std::string(valor) + "</identificador></Integrador>"),
            std::exception);
    }
    TEnviarPagamento lido;
    lido.setAsXMLString("<Integrador><identificador> 42 </identificador></Integrador>");
    EXPECT_EQ(lido.Identificador, 42);
}

// Asking about an earlier session names that session as the one parameter, not the new one of the command.
TEST(ZOVaIntegrador, AnEarlierSessionAskedAbout)
{
    TIntegradorFalso f;
    f.cliente.OnGetNumeroSessao = [](int &n) { n = 31; };
    f.cliente.Parametros = {"resto=de antes"};
    EXPECT_EQ(f.cliente.ConsultarNumeroSessaoIntegrador(123456), "a|b||d");
    ASSERT_EQ(f.comandos.size(), 1u);
    const std::string &cmd = f.comandos[0];
    EXPECT_NE(cmd.find("<Identificador><Valor>31</Valor></Identificador><Componente Nome=\"ConsultaNumeroSessao\">"
                       "<Metodo Nome=\"numeroSessao\"><Parametros><Parametro><Nome>numeroSessao</Nome><Valor>123456"
                       "</Valor></Parametro></Parametros>"),
              std::string::npos)
        << cmd;
    EXPECT_EQ(cmd.find("resto"), std::string::npos);
    EXPECT_EQ(f.Linhas("ConsultarNumeroSessaoIntegrador( 123456 )"), 1u);
}

// The log file takes each line with its time, unless the handler took it.
TEST(ZOVaIntegrador, LogFileLinesAndTheHandlersOwn)
{
    TIntegradorFalso f;
    f.cliente.ArqLOG = f.pasta / "integrador.log";
    f.cliente.OnGravarLog = [](const std::string &l, bool &tratado) { tratado = l.rfind("Sessão: ", 0) == 0; };
    f.cliente.NomeMetodo = "M";
    f.cliente.Enviar(false);
    const std::string log = kivotest::LerArquivo(f.cliente.ArqLOG);
    EXPECT_EQ(log.rfind("27/12/26 10:00:00:000 - Criando arquivo: ", 0), 0u) << log;
    EXPECT_NE(log.find(" - RespostaIntegrador: <Integrador>"), std::string::npos);
    EXPECT_EQ(log.find("Sessão: "), std::string::npos); // taken by the handler
}
