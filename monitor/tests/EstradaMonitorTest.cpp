// The road of one counter sale: the sale saved with NFC-e ticked queues the NFC-e, the monitor's pass sends it
// through the issuing module to the local test authority over HTTPS with the company's certificate, and the
// processed document is stored; what stops a pass short of sending (an expired certificate, a question) leaves
// the document queued with no window open.
#include "issuing/unDmNFE.h"
#include "fiscal/nfe/ZOVaNFe.h"
#include "monitor/uEnviosNFe.h"
#include "monitor/unMonitorKivo.h"
#include "sales/tests/TesteVenda.h"
#include "testing/Arquivos.h"
#include "testing/AutoridadeTeste.h"
#include "testing/DFeTestSupport.h"
#include "testing/RespostaAutomatica.h"
#include "testing/SchemaXml.h"
#include "testing/ServidorSMTP.h"

#include <QApplication>
#include <QComboBox>
#include <QElapsedTimer>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QProcess>
#include <QPushButton>
#include <QTableWidget>
#include <QThread>

#include <gtest/gtest.h>

#include <iostream>
#include <map>
#include <random>
#include <set>

using kivotest::TAutoridadeTeste;
using S = kivotest::TServicoSefaz;

class EstradaMonitorTest : public TTesteVenda
{
protected:
    void SetUp() override
    {
        TTesteVenda::SetUp();
        if (IsSkipped())
            return;
        const kivotest::TCertificadosTeste &cert = kivotest::TCertificadosTeste::Instancia();
        QFile pfx(QString::fromStdString(cert.PFXModerno));
        ASSERT_TRUE(pfx.open(QIODevice::ReadOnly));
        // Company 1 is the test certificate's, in Sao Paulo, with the NFC-e security code.
        sql(QStringLiteral("UPDATE empresa SET emp_cnpj = '11222333000181', emp_ie = '111222333444', emp_crt = 3, "
                           "emp_endereco = 'RUA UM', emp_endereco_numero = '10', emp_bairro = 'CENTRO', emp_cep = "
                           "'01001000', emp_fone = '(11) 3333-4444', id_cidade = 3550308, emp_cert_arquivo = :a, "
                           "emp_cert_senha = :s, emp_cert_vencimento = CURRENT_DATE + 30, emp_nfce_id_seguranca = "
                           "'1', emp_nfce_codigo_seguranca = '0123456789ABCDEF0123456789ABCDEF' WHERE id = 1"),
            {P("a", pfx.readAll()), P("s", QString::fromStdString(cert.Senha))});
        parametro(6, 1, QStringLiteral("2"));
        parametro(57, 1, QStringLiteral("TRUE"));
        parametro(111, 1, QStringLiteral("4.00"));
        parametro(126, 1, QStringLiteral("4.00"));
        parametro(112, 0, QStringLiteral("1")); // synchronous batches
        parametro(113, 1, QStringLiteral("libOpenSSL"));
        parametro(114, 1, QStringLiteral("cryOpenSSL"));
        parametro(115, 1, QStringLiteral("httpOpenSSL"));
        parametro(116, 1, QStringLiteral("xsLibXml2"));
        parametro(11, 0, QStringLiteral(KIVO_SCHEMAS_DIR "/nfe/PL_009_V4"));
        // The customer with CPF and a full address; water under NCM 22011000 with CST 00 at 18 % in the NFC-e
        // operation.
        sql(QStringLiteral("UPDATE pessoa SET pes_cpf = '52998224725' WHERE id = :p"), {P("p", cliente)});
        sql(QStringLiteral("UPDATE pessoa_endereco SET pes_end_endereco = 'RUA DOIS', pes_end_numero = '20', "
                           "pes_end_bairro = 'VILA', pes_end_cep = '01002000', id_cidade = 3550308, "
                           "pes_end_indicador_ie = 9 WHERE id = :e"),
            {P("e", enderecoCliente)});
        const int cfop = inteiro("SELECT id FROM cfop ORDER BY id LIMIT 1");
        sql(QStringLiteral("INSERT INTO operacao_empresa_regra (id_operacao_empresa, id_cfop, ope_reg_icms_orig, "
                           "id_icms_cst, ope_reg_icms_modbc, ope_reg_icms_picms, id_pis_cst, ope_reg_pis_ppis, "
                           "id_cofins_cst, ope_reg_cofins_pcofins, ope_reg_vigencia_inicial, ope_reg_vigencia_final, "
                           "id_ncm) SELECT oe.id, :cfop, 0, 0, 3, 18, 1, 1.65, 1, 7.6, DATE '2000-01-01', DATE "
                           "'2999-12-31', 22011000 FROM operacao_empresa oe WHERE oe.id_empresa = 1 AND "
                           "oe.id_operacao = :o"),
            {P("cfop", cfop), P("o", ID_OPERACAO_NFCE_SAIDA_PADRAO)});

        modulo = std::make_unique<TDmNfe>();
        DmNfe = modulo.get();
        modulo->setPergunta(&pergunta);
        // The program's wiring of the sale to the issuing module.
        ServicosVenda().VerificaDestinatarioNFE = [this](const QString &modelo, int endereco) {
            return modulo->VerificaDestinatarioNFE(endereco, modelo);
        };
        ServicosVenda().GerarNotaFiscal = [this](int documento, int operacao, bool fila, int grupo, int &idNfe) {
            qint64 id = 0;
            const bool ok = modulo->GerarNotaFiscal(documento, operacao, fila, grupo, id);
            idNfe = int(id);
            return ok;
        };
    }
    void TearDown() override
    {
        janela.reset();
        if (DmNfe == modulo.get())
            DmNfe = nullptr;
        modulo.reset();
        TTesteVenda::TearDown();
    }

    // A counter sale of two bottles of water paid in cash with NFC-e ticked, saved and followed up as the window
    // does; the id of the NFC-e it queued.
    int vendaComNFCe()
    {
        if (agua.id == 0)
        {
            agua = produto(QStringLiteral("AGUA"), 1, 3.50, 1000);
            vendeSemEstoque(agua); // a thousand sales of two bottles go past the counted stock
            sql(QStringLiteral("UPDATE produto SET id_ncm = 22011000 WHERE id = :p"), {P("p", agua.id)});
        }
        venda = TVenda();
        cab = TCabecalhoVenda();
        clienteDaVenda();
        cab.nfce = true;
        venda.itens = {item(agua, 2, 3.50)};
        venda.parcelas = {pagamento(1, 1, "7.00")};
        TGravaVenda g(venda, cab);
        const std::optional<TRecusaVenda> recusa = grava(g);
        EXPECT_FALSE(recusa.has_value()) << (recusa ? recusa->mensagem.toStdString() : std::string());
        EXPECT_TRUE(g.AposGravar());
        const TDBResult r = admin->exec(
            QStringLiteral(
                "SELECT n.id FROM nfe n JOIN liga_documento_nfe l ON l.id_nfe = n.id WHERE l.id_documento = :d"),
            {P("d", venda.empresas.value(0).id_documento)});
        EXPECT_EQ(r.rows.size(), 1) << pergunta.Registro().join(QLatin1Char('\n')).toStdString();
        return r.rows.value(0).value(0).toInt();
    }

    // The monitor's window with the issuing module's routines, as the program wires them, the engine pointed
    // at the test authority. Created after the sale: it takes the monitor's database account.
    void abreMonitor()
    {
        janela = std::make_unique<TdfmMonitorKivo>(envios);
        // Nothing waits on a dialog: questions take their default, messages become log lines.
        perguntaMonitor = std::make_unique<TPerguntaNfeRegistro>([this](const QString &l) { janela->GerarLog(l); });
        modulo->setPergunta(perguntaMonitor.get());
        LigaEnviosNFe(
            envios, *modulo, [this](const QString &l) { janela->GerarLog(l); },
            [this](const QString &l) { janela->mmLog->appendPlainText(l); },
            [this](const QString &t) { janela->MostraStatusMotor(t); });
        TZOVaNFe &motor = modulo->ZOVaNFe1();
        motor.Configuracoes().WebServices().Params = sefaz.TabelaServicos("SP");
        motor.Configuracoes().WebServices().setArquivoCA(sefaz.ArquivoCA());
        motor.Aguardar = [](unsigned) {};
    }
    QString logGeral() const { return janela->mmLogGeral->toPlainText(); }
    // The engine pointed at another authority (one that refuses connections, or one back in service).
    void apontaPara(const TAutoridadeTeste &autoridade)
    {
        TZOVaNFe &motor = modulo->ZOVaNFe1();
        motor.Configuracoes().WebServices().Params = autoridade.TabelaServicos("SP");
        motor.Configuracoes().WebServices().setArquivoCA(autoridade.ArquivoCA());
        motor.LerParamsIni();
    }
    // Passes of the window's monitor until no NFC-e waits in status 6 any more (a batch left unanswered by a
    // killed monitor is the authority's for its processing time first).
    bool passagensAteLiquidar(int ms)
    {
        QElapsedTimer t;
        t.start();
        do
        {
            if (!passagemLivre())
                return false;
            if (conta("SELECT count(*) FROM nfe WHERE id_status = 6") == 0)
                return true;
            QThread::msleep(200);
        } while (t.elapsed() < ms);
        return false;
    }
    // One pass of the window's monitor, once no killed monitor holds the queue any more.
    bool passagemLivre()
    {
        for (int i = 0; i < 500; ++i)
        {
            if (janela->ExecutarFila())
                return true;
            QThread::msleep(20);
        }
        return false;
    }
    // Starts the headless monitor program on this test's settings and the test authority; its output is added
    // to saidaProcessos().
    void iniciaProcesso(QProcess &p)
    {
        if (tabela.empty())
        {
            tabela = pasta / "servicos.txt";
            std::string t;
            for (const std::string &l : sefaz.TabelaServicos("SP"))
                t += l + "\n";
            kivotest::GravarArquivo(tabela, t);
        }
        QProcessEnvironment ambiente = QProcessEnvironment::systemEnvironment();
        ambiente.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
        p.setProcessEnvironment(ambiente);
        p.setProcessChannelMode(QProcess::MergedChannels);
        p.setStandardOutputFile(QString::fromStdString(pasta / "saida.txt"), QIODevice::Append);
        p.start(QStringLiteral(KIVO_MONITOR_PASSAGENS),
                {dir.path(), QString::fromStdString(tabela), QString::fromStdString(sefaz.ArquivoCA())});
        ASSERT_TRUE(p.waitForStarted());
    }
    std::string saidaProcessos() const { return kivotest::LerArquivo(pasta / "saida.txt"); }
    static bool esperaAte(const std::function<bool()> &condicao, int ms)
    {
        QElapsedTimer t;
        t.start();
        while (!condicao())
        {
            if (t.elapsed() > ms)
                return false;
            QThread::msleep(5);
        }
        return true;
    }
    QString chave(int id) { return valor(QStringLiteral("SELECT id_chave FROM nfe WHERE id = %1").arg(id)); }
    // The protocol number inside a protNFe.
    static std::string nProt(const std::string &protNFe)
    {
        const size_t a = protNFe.find("<nProt>");
        const size_t b = protNFe.find("</nProt>");
        return a == std::string::npos || b == std::string::npos ? std::string() : protNFe.substr(a + 7, b - a - 7);
    }
    int status(int id) { return inteiro(QStringLiteral("SELECT id_status FROM nfe WHERE id = :id"), {P("id", id)}); }
    // The document's authorisation request: send code, result code, protocol (nulls as -1 and "").
    QVector<QVariant> pedido(int id)
    {
        return admin
            ->exec(QStringLiteral("SELECT coalesce(nfe_aut_env_cstat, -1), coalesce(nfe_aut_proc_cstat, -1), "
                                  "coalesce(nfe_aut_proc_nprot, '') FROM nfe_autorizacao WHERE id_nfe = :id ORDER BY "
                                  "id DESC LIMIT 1"),
                   {P("id", id)})
            .rows.value(0);
    }
    // Requests the authority received, by service.
    size_t pedidos(S servico) const { return sefaz.Pedidos(servico).size(); }

    TAutoridadeTeste sefaz;
    kivotest::TPastaTemp pasta;
    std::string tabela;
    TProdutoTeste agua;
    TPerguntaNfeRegistro pergunta;
    std::unique_ptr<TPerguntaNfeRegistro> perguntaMonitor;
    std::unique_ptr<TDmNfe> modulo;
    TEnviosProgramados envios;
    std::unique_ptr<TdfmMonitorKivo> janela;
};

TEST_F(EstradaMonitorTest, CounterSaleWithNfceEndsAuthorisedAfterOnePass)
{
    const int id = vendaComNFCe();
    ASSERT_GT(id, 0);
    EXPECT_EQ(status(id), 6) << "queued";
    abreMonitor();
    TRespostaAutomatica janelas;

    ASSERT_TRUE(janela->ExecutarFila());
    EXPECT_EQ(status(id), 1) << logGeral().toStdString();
    EXPECT_TRUE(janelas.textos.isEmpty()) << janelas.textos.join(QLatin1Char('\n')).toStdString();
    EXPECT_EQ(janela->edtStatus->text().left(6), QStringLiteral("107 : "));
    EXPECT_EQ(janela->edtAmbiente->text(), QStringLiteral("Homologação"));

    // One status query, one situation query that did not know the key, one batch processed with the document
    // authorised; every request valid against its schema and signed.
    EXPECT_EQ(pedidos(S::Status), 1u);
    const auto situacao = sefaz.Pedidos(S::Consulta);
    ASSERT_EQ(situacao.size(), 1u);
    EXPECT_NE(situacao[0].Resposta.find("<cStat>217</cStat>"), std::string::npos);
    const auto lote = sefaz.Pedidos(S::Autorizacao);
    ASSERT_EQ(lote.size(), 1u);
    EXPECT_NE(lote[0].Resposta.find("<cStat>104</cStat>"), std::string::npos);
    EXPECT_NE(lote[0].Resposta.find("<cStat>100</cStat>"), std::string::npos);
    for (const auto &p : sefaz.Pedidos())
    {
        SCOPED_TRACE(kivotest::NomeServicoSefaz(p.Servico));
        EXPECT_EQ(p.ErroSchema, "");
        EXPECT_EQ(p.ErroAssinatura, "");
    }

    const QString chave = valor(QStringLiteral("SELECT id_chave FROM nfe WHERE id = %1").arg(id));
    ASSERT_EQ(chave.size(), 44);
    EXPECT_EQ(chave.mid(20, 2), QStringLiteral("65"));
    const QVector<QVariant> a = pedido(id);
    EXPECT_EQ(a.value(1).toInt(), 100);
    const std::string protNFe = sefaz.ProtNFe(chave.toStdString());
    ASSERT_FALSE(protNFe.empty());
    EXPECT_NE(protNFe.find("<nProt>" + a.value(2).toString().toStdString() + "</nProt>"), std::string::npos)
        << "the authority's protocol is the one stored";

    // The stored nfeProc: valid against the published schema and signed as an independent verifier sees it.
    const QByteArray xml =
        admin
            ->exec(QStringLiteral("SELECT x.xml_arquivo FROM nfe n JOIN xml x ON x.id = n.id_xml WHERE n.id = :id"),
                   {P("id", id)})
            .rows.value(0)
            .value(0)
            .toByteArray();
    const std::string proc(xml.constData(), std::size_t(xml.size()));
    ASSERT_NE(proc.find("<nfeProc"), std::string::npos) << proc.substr(0, 200);
    EXPECT_EQ(kivotest::ValidarSchema(proc, "nfe/PL_009_V4/procNFe_v4.00.xsd"), "");
    kivotest::TPastaTemp pasta;
    kivotest::GravarArquivo(pasta / "proc.xml", proc);
    std::string saida;
    EXPECT_EQ(kivotest::Executar(
                  "xmlsec1 --verify --trusted-pem " + kivotest::Citar(kivotest::TCertificadosTeste::Instancia().CA) +
                      " --id-attr:Id http://www.portalfiscal.inf.br/nfe:infNFe " + kivotest::Citar(pasta / "proc.xml"),
                  &saida),
              0)
        << saida;

    // A second pass finds nothing to send.
    const size_t antes = sefaz.Pedidos().size();
    ASSERT_TRUE(janela->ExecutarFila());
    EXPECT_EQ(sefaz.Pedidos().size(), antes);
    EXPECT_EQ(status(id), 1);
}

// What keeps the module from sending ends the pass with the message in the log, no window open and the document
// still queued for a later pass.
TEST_F(EstradaMonitorTest, ExpiredCertificateOrAQuestionLeavesTheDocumentQueued)
{
    const struct
    {
        const char *caso;
        const char *mudanca; // a fixed statement of this test
        const char *linha;   // the log line's start
    } casos[] = {
        {"expired certificate", "UPDATE empresa SET emp_cert_vencimento = CURRENT_DATE - 1 WHERE id = 1",
         "INFORMAÇÃO: Certificado Vencido! - Certificado venceu em "},
        {"the document's environment differs from the company's: the question's default is no",
         "UPDATE nfe_ide SET tpamb = 1", "PERGUNTA: Ambiente Inválido! - "},
    };
    const int id = vendaComNFCe();
    ASSERT_GT(id, 0);
    abreMonitor();
    for (const auto &c : casos)
    {
        SCOPED_TRACE(c.caso);
        sql("UPDATE empresa SET emp_cert_vencimento = CURRENT_DATE + 30 WHERE id = 1");
        sql("UPDATE nfe_ide SET tpamb = 2");
        sql(c.mudanca);
        janela->mmLogGeral->clear();
        TRespostaAutomatica janelas;
        ASSERT_TRUE(janela->ExecutarFila());
        EXPECT_TRUE(janelas.textos.isEmpty()) << janelas.textos.join(QLatin1Char('\n')).toStdString();
        EXPECT_EQ(QApplication::activeModalWidget(), nullptr);
        EXPECT_TRUE(logGeral().contains(QString::fromUtf8(c.linha))) << logGeral().toStdString();
        EXPECT_EQ(status(id), 6);
        EXPECT_EQ(pedido(id).value(0).toInt(), -1) << "no send code: the next pass sends it";
        EXPECT_EQ(pedidos(S::Autorizacao), 0u);
        EXPECT_EQ(pedidos(S::Consulta), 0u);
    }
    // Once the company is in order the next pass authorises it.
    sql("UPDATE empresa SET emp_cert_vencimento = CURRENT_DATE + 30 WHERE id = 1");
    sql("UPDATE nfe_ide SET tpamb = 2");
    ASSERT_TRUE(janela->ExecutarFila());
    EXPECT_EQ(status(id), 1) << logGeral().toStdString();
}

// With the service down and offline contingency allowed (parameter 131) the NFC-e is issued in contingency; the
// first pass after the service answers again authorises it.
TEST_F(EstradaMonitorTest, ServiceDownGivesContingencyAndTheServiceBackAuthorisesIt)
{
    parametro(131, 1, QStringLiteral("TRUE"));
    const int id = vendaComNFCe();
    ASSERT_GT(id, 0);
    abreMonitor();
    sefaz.Recusar();
    ASSERT_TRUE(janela->ExecutarFila());
    EXPECT_EQ(status(id), 7) << logGeral().toStdString();
    EXPECT_FALSE(janela->statusSefaz());
    EXPECT_EQ(pedido(id).value(0).toInt(), 999);
    EXPECT_EQ(valor(QStringLiteral("SELECT nfe_aut_env_xmotivo FROM nfe_autorizacao WHERE id_nfe = %1").arg(id)),
              QStringLiteral("PROBLEMAS DE CONEXAO AO SEFAZ"));
    EXPECT_EQ(inteiro(QStringLiteral("SELECT tpemis FROM nfe_ide WHERE id_nfe = :id"), {P("id", id)}), 9);

    TAutoridadeTeste devolta;
    TZOVaNFe &motor = modulo->ZOVaNFe1();
    motor.Configuracoes().WebServices().Params = devolta.TabelaServicos("SP");
    motor.Configuracoes().WebServices().setArquivoCA(devolta.ArquivoCA());
    motor.LerParamsIni();
    ASSERT_TRUE(janela->ExecutarFila());
    EXPECT_TRUE(janela->statusSefaz());
    EXPECT_EQ(status(id), 1) << logGeral().toStdString();
    EXPECT_EQ(chave(id).mid(34, 1), QStringLiteral("9")) << "authorised under its contingency key";
    EXPECT_EQ(devolta.Pedidos(S::Autorizacao).size(), 1u);
}

// A monitor killed after the batch left and before its answer was stored leaves the request queued; the next pass
// finds the key authorised by the situation query and stores the authority's protocol, with no second batch.
TEST_F(EstradaMonitorTest, MonitorKilledWhileTheBatchIsAnsweredIsSettledByTheNextPass)
{
    const int id = vendaComNFCe();
    ASSERT_GT(id, 0);
    sefaz.Responder(S::Autorizacao, kivotest::TRespostaSefaz::Atraso(1500));
    QProcess monitor;
    iniciaProcesso(monitor);
    ASSERT_TRUE(esperaAte([&] { return sefaz.Chegadas(S::Autorizacao) == 1; }, 60000)) << saidaProcessos();
    monitor.kill();
    ASSERT_TRUE(monitor.waitForFinished());
    EXPECT_EQ(monitor.exitStatus(), QProcess::CrashExit);
    ASSERT_TRUE(esperaAte([&] { return sefaz.Pedidos(S::Autorizacao).size() == 1; }, 10000));
    const std::string protocolo = sefaz.ProtNFe(chave(id).toStdString());
    ASSERT_FALSE(protocolo.empty()) << "the authority authorised the key the monitor had stored";
    EXPECT_EQ(status(id), 6);
    EXPECT_EQ(pedido(id).value(0).toInt(), -1) << "the request is still queued";

    abreMonitor();
    ASSERT_TRUE(passagemLivre());
    EXPECT_EQ(status(id), 1) << logGeral().toStdString();
    EXPECT_EQ(pedido(id).value(1).toInt(), 100);
    EXPECT_EQ(pedido(id).value(2).toString().toStdString(), nProt(protocolo));
    EXPECT_EQ(sefaz.Chegadas(S::Autorizacao), 1u) << "no second authorisation of the key";
}

// Fifty monitors, each started after one more counter sale queued its NFC-e and killed at a random point of its
// passes, then one pass to the end: every document authorised once under one key, no number used twice.
// The issuing module stores each answer whole (the request's codes, the key, the status, the processed XML), so
// a monitor killed anywhere leaves either the request queued or the document settled.
TEST_F(EstradaMonitorTest, KilledAtRandomPointsNoDocumentIsLostOrAuthorisedTwice)
{
    // Every answer a little late, so that kills fall inside the calls as well as between them.
    for (int k = 0; k < 300; ++k)
        for (S s : {S::Status, S::Consulta, S::Autorizacao})
            sefaz.Responder(s, kivotest::TRespostaSefaz::Atraso(30));
    const unsigned semente = 20261227;
    SCOPED_TRACE("semente " + std::to_string(semente));
    std::mt19937 sorte(semente);
    // Each monitor dies with work in hand: once the authority has received its n-th call (the status, the
    // situation, the batch ...), a moment after it, both drawn. What is waited on is the call, never a fixed
    // time, so a loaded machine that starts monitors slowly kills them at the same points; the bounds are
    // only there to end a test whose monitor never calls.
    std::uniform_int_distribution<int> chamada(1, 3);
    std::uniform_int_distribution<int> depois(0, 40);
    const auto chegadas = [&] {
        size_t n = 0;
        for (S s : {S::Status, S::Consulta, S::Autorizacao})
            n += sefaz.Chegadas(s);
        return n;
    };
    constexpr int kLimiteMs = 120000;
    std::vector<int> ids;
    int mortos = 0;
    for (int k = 0; k < 50; ++k)
    {
        ids.push_back(vendaComNFCe());
        const size_t alvo = chegadas() + size_t(chamada(sorte));
        const int ms = depois(sorte);
        QProcess monitor;
        iniciaProcesso(monitor);
        bool acabou = false;
        ASSERT_TRUE(esperaAte(
            [&] {
                acabou = acabou || monitor.waitForFinished(0);
                return acabou || chegadas() >= alvo;
            },
            kLimiteMs))
            << "monitor " << k << " never called the authority";
        QThread::msleep(unsigned(ms));
        if (acabou || monitor.waitForFinished(0))
            continue;
        monitor.kill();
        monitor.waitForFinished();
        ++mortos;
    }
    EXPECT_GE(mortos, 25) << "most monitors die with work in hand";
    // The answers the authority still owed the killed monitors are given before the last pass looks.
    ASSERT_TRUE(
        esperaAte([&] { return sefaz.Chegadas(S::Autorizacao) == sefaz.Pedidos(S::Autorizacao).size(); }, kLimiteMs));
    abreMonitor();
    ASSERT_TRUE(passagensAteLiquidar(1000 * (TDmNfe::TempoProcessamentoLote(modulo->ZOVaNFe1()) + 30)))
        << logGeral().toStdString();
    SCOPED_TRACE("semente " + std::to_string(semente));

    std::map<std::string, int> autorizacoes; // key -> batch answers that authorised it
    for (const auto &p : sefaz.Pedidos(S::Autorizacao))
        if (p.Resposta.find("<cStat>100</cStat>") != std::string::npos)
        {
            const size_t a = p.Resposta.find("<chNFe>");
            ++autorizacoes[p.Resposta.substr(a + 7, 44)];
        }
    for (int id : ids)
    {
        SCOPED_TRACE(id);
        const std::string k = chave(id).toStdString();
        EXPECT_EQ(status(id), 1) << "envio " << pedido(id).value(0).toInt() << " resultado "
                                 << pedido(id).value(1).toInt();
        EXPECT_EQ(autorizacoes[k], 1);
        EXPECT_EQ(pedido(id).value(2).toString().toStdString(), nProt(sefaz.ProtNFe(k)));
    }
    EXPECT_EQ(autorizacoes.size(), ids.size()) << "no other key was authorised";
    EXPECT_EQ(conta("SELECT count(DISTINCT nnf) FROM nfe_ide"), int(ids.size()));
    EXPECT_EQ(conta("SELECT count(*) FROM nfe_ide"), int(ids.size()));
}

// With the authority refusing connections the NFC-e is never rejected: without automatic contingency (parameter
// 131) it stays queued with the reason, with it it goes into contingency; the first pass after the authority is
// back authorises it under the authority's protocol.
struct TCasoSemConexao
{
    const char *p131;
    int status;       // after the pass against the refusing authority
    int envio;        // the request's send code then (-1: none, queued for the next pass)
    const char *modo; // tpemis then
};
class SemConexaoTest : public EstradaMonitorTest, public ::testing::WithParamInterface<TCasoSemConexao>
{};

TEST_P(SemConexaoTest, AuthorityRefusingConnectionsNeverRejectsTheDocument)
{
    const TCasoSemConexao c = GetParam();
    parametro(131, 1, QString::fromLatin1(c.p131));
    const int id = vendaComNFCe();
    ASSERT_GT(id, 0);
    abreMonitor();
    TAutoridadeTeste fora;
    fora.Recusar();
    apontaPara(fora);
    ASSERT_TRUE(janela->ExecutarFila());
    EXPECT_EQ(status(id), c.status) << logGeral().toStdString();
    EXPECT_EQ(pedido(id).value(0).toInt(), c.envio);
    EXPECT_EQ(valor(QStringLiteral("SELECT nfe_aut_env_xmotivo FROM nfe_autorizacao WHERE id_nfe = %1").arg(id)),
              QStringLiteral("PROBLEMAS DE CONEXAO AO SEFAZ"));
    EXPECT_EQ(valor(QStringLiteral("SELECT tpemis FROM nfe_ide WHERE id_nfe = %1").arg(id)),
              QString::fromLatin1(c.modo));
    // A second pass while the authority is still away changes nothing and rejects nothing.
    ASSERT_TRUE(janela->ExecutarFila());
    EXPECT_EQ(status(id), c.status);
    EXPECT_EQ(conta("SELECT count(*) FROM nfe WHERE id_status = 5"), 0);

    apontaPara(sefaz);
    ASSERT_TRUE(janela->ExecutarFila());
    EXPECT_EQ(status(id), 1) << logGeral().toStdString();
    EXPECT_EQ(pedido(id).value(2).toString().toStdString(), nProt(sefaz.ProtNFe(chave(id).toStdString())));
    EXPECT_EQ(sefaz.Pedidos(S::Autorizacao).size(), 1u);
}

INSTANTIATE_TEST_SUITE_P(Parametro131, SemConexaoTest,
                         ::testing::Values(TCasoSemConexao{"FALSE", 6, -1, "1"}, TCasoSemConexao{"TRUE", 7, 999, "9"}),
                         [](const ::testing::TestParamInfo<TCasoSemConexao> &i) {
                             return std::string(i.param.p131[0] == 'T' ? "Contingencia" : "SemContingencia");
                         });

// The database connection cut while the module configures and loads the document (after the pass's status
// query): the document stays queued, and the next pass, on a new connection, authorises it.
TEST_F(EstradaMonitorTest, DatabaseCutDuringTheLoadLeavesTheDocumentQueued)
{
    const int id = vendaComNFCe();
    ASSERT_GT(id, 0);
    abreMonitor();
    TZOVaNFe &motor = modulo->ZOVaNFe1();
    bool cortou = false;
    const auto antes = motor.OnStatusChange;
    motor.OnStatusChange = [&] {
        if (antes)
            antes();
        if (!cortou && motor.Status() == stNFeStatusServico)
        {
            cortou = true;
            // Every session but this test's own ends, as when the server restarts or the network drops.
            admin->exec(QStringLiteral("SELECT pg_terminate_backend(pid, 5000) FROM pg_stat_activity WHERE datname = "
                                       "current_database() AND pid <> pg_backend_pid()"));
        }
    };
    janela->ExecutarFila();
    ASSERT_TRUE(cortou);
    EXPECT_EQ(status(id), 6) << logGeral().toStdString();
    EXPECT_EQ(pedido(id).value(0).toInt(), -1) << "no send code: the next pass takes it";
    EXPECT_EQ(pedidos(S::Autorizacao), 0u);
    EXPECT_TRUE(logGeral().contains(QStringLiteral("O documento continua na fila"))) << logGeral().toStdString();

    motor.OnStatusChange = antes;
    ASSERT_TRUE(passagemLivre());
    EXPECT_EQ(status(id), 1) << logGeral().toStdString();
    EXPECT_EQ(pedido(id).value(2).toString().toStdString(), nProt(sefaz.ProtNFe(chave(id).toStdString())));
}

// A fault of the document itself (an NCM that is no number) is the one failure before sending that rejects it,
// with the reason in its request.
TEST_F(EstradaMonitorTest, AnNcmThatIsNoNumberRejectsTheDocumentWithItsReason)
{
    const int id = vendaComNFCe();
    ASSERT_GT(id, 0);
    // The mirror as another program could have left it; no window of this one writes such an NCM.
    sql(QStringLiteral("UPDATE nfe_det_prod SET ncm = '2201X000' WHERE id_nfe_det IN (SELECT id FROM nfe_det WHERE "
                       "id_nfe = :id)"),
        {P("id", id)});
    abreMonitor();
    ASSERT_TRUE(janela->ExecutarFila());
    EXPECT_EQ(status(id), 5) << logGeral().toStdString();
    EXPECT_EQ(pedido(id).value(0).toInt(), 99);
    const QString motivo =
        valor(QStringLiteral("SELECT nfe_aut_env_xmotivo FROM nfe_autorizacao WHERE id_nfe = %1").arg(id));
    EXPECT_TRUE(motivo.contains(QStringLiteral("NCM")) && motivo.contains(QStringLiteral("2201X000")))
        << motivo.toStdString();
    EXPECT_EQ(pedidos(S::Autorizacao), 0u);
}

// A batch whose answer was lost on the way back is the authority's: while its base does not show the key yet
// (217) the document is only asked after, never sent again, until the batch's processing time has passed; the
// batch sent then is answered as a duplicate (204), which is no rejection: the situation query settles the
// document with the authority's own protocol.
TEST_F(EstradaMonitorTest, LostAnswerWaitsForTheAuthorityAndADuplicateIsSettledByTheSituation)
{
    const int id = vendaComNFCe();
    ASSERT_GT(id, 0);
    abreMonitor();
    sefaz.Responder(S::Autorizacao, kivotest::TRespostaSefaz::Perdida());
    ASSERT_TRUE(janela->ExecutarFila());
    ASSERT_EQ(pedidos(S::Autorizacao), 1u);
    const std::string k = chave(id).toStdString();
    const std::string protocolo = sefaz.ProtNFe(k);
    ASSERT_FALSE(protocolo.empty()) << "the authority authorised it";
    EXPECT_EQ(status(id), 6) << logGeral().toStdString();
    EXPECT_EQ(pedido(id).value(0).toInt(), -1) << "still queued";

    // The authority's base lags: its next three situation answers do not show the key.
    for (int i = 0; i < 3; ++i)
        sefaz.Responder(S::Consulta, kivotest::TRespostaSefaz::Codigo(217));
    ASSERT_TRUE(janela->ExecutarFila());
    EXPECT_EQ(pedidos(S::Autorizacao), 1u) << "not sent again within the processing time";
    EXPECT_EQ(status(id), 6);

    QThread::msleep(1000 * TDmNfe::TempoProcessamentoLote(modulo->ZOVaNFe1()) + 500);
    ASSERT_TRUE(janela->ExecutarFila());
    const auto lotes = sefaz.Pedidos(S::Autorizacao);
    ASSERT_EQ(lotes.size(), 2u) << logGeral().toStdString();
    EXPECT_NE(lotes[1].Resposta.find("<cStat>204</cStat>"), std::string::npos) << lotes[1].Resposta;
    EXPECT_EQ(status(id), 6) << "a duplicate is no rejection; the lagging situation settles nothing yet";

    ASSERT_TRUE(janela->ExecutarFila());
    EXPECT_EQ(status(id), 1) << logGeral().toStdString();
    EXPECT_EQ(pedido(id).value(1).toInt(), 100);
    EXPECT_EQ(pedido(id).value(2).toString().toStdString(), nProt(protocolo));
    EXPECT_EQ(pedidos(S::Autorizacao), 2u);
    EXPECT_EQ(conta("SELECT count(*) FROM nfe WHERE id_status = 5"), 0);
}

// The authority holds the document's number under another key (a 539 naming it): the situation of that key
// gives its protocol, which the request records; the document is neither rejected nor sent again.
TEST_F(EstradaMonitorTest, NumberHeldUnderAnotherKeyRecordsThatKeysProtocolAndIsNotRejected)
{
    const int id = vendaComNFCe();
    ASSERT_GT(id, 0);
    abreMonitor();
    {
        // The key the module gives the document, as the console sees it before sending.
        QStringList l, d;
        ASSERT_TRUE(modulo->ConfiguraZovaNfe(modulo->ZOVaNFe1(), id, -1));
        ASSERT_TRUE(modulo->CarregaNFE(modulo->ZOVaNFe1(), id, l, d, false));
    }
    const QString propria = chave(id);
    ASSERT_EQ(propria.size(), 44);
    // The same number in offline contingency (emission form 9) with another numeric code, its check digit by the
    // weights 2 to 9 of the key's layout in the NF-e taxpayer manual.
    QString outra = propria.left(34) + QStringLiteral("9") + QStringLiteral("87654321");
    int soma = 0;
    for (int i = 0, peso = 2; i < outra.size(); ++i, peso = peso == 9 ? 2 : peso + 1)
        soma += outra.at(outra.size() - 1 - i).digitValue() * peso;
    outra += QString::number(soma % 11 < 2 ? 0 : 11 - soma % 11);
    sefaz.Autorizar(outra.toStdString());

    ASSERT_TRUE(janela->ExecutarFila());
    const auto lotes = sefaz.Pedidos(S::Autorizacao);
    ASSERT_EQ(lotes.size(), 1u);
    EXPECT_NE(lotes[0].Resposta.find("<cStat>539</cStat>"), std::string::npos) << lotes[0].Resposta;
    EXPECT_NE(status(id), 5) << logGeral().toStdString();
    EXPECT_EQ(status(id), 6);
    EXPECT_EQ(pedido(id).value(0).toInt(), 539);
    EXPECT_EQ(pedido(id).value(1).toInt(), 100);
    EXPECT_EQ(pedido(id).value(2).toString().toStdString(), nProt(sefaz.ProtNFe(outra.toStdString())));
    EXPECT_EQ(valor(QStringLiteral("SELECT nfe_aut_proc_chnfe FROM nfe_autorizacao WHERE id_nfe = %1").arg(id)), outra);
    ASSERT_TRUE(janela->ExecutarFila());
    EXPECT_EQ(sefaz.Pedidos(S::Autorizacao).size(), 1u) << "answered: out of the queue";
    EXPECT_EQ(status(id), 6);
}

// A batch accepted for later processing (103) whose key the authority's base does not show yet (217) is still
// the authority's: the document keeps its request and is authorised by the pass that finds the key.
TEST_F(EstradaMonitorTest, AcceptedBatchNotYetInTheBaseIsAskedAgainNotRejected)
{
    parametro(112, 0, QStringLiteral("0")); // batches for later processing
    const int id = vendaComNFCe();
    ASSERT_GT(id, 0);
    abreMonitor();
    // The result query answers "in processing" past every try of the engine.
    sefaz.Processando(100);
    ASSERT_TRUE(janela->ExecutarFila());
    ASSERT_EQ(pedido(id).value(0).toInt(), 103) << logGeral().toStdString();
    ASSERT_EQ(status(id), 6);

    sefaz.Responder(S::Consulta, kivotest::TRespostaSefaz::Codigo(217));
    ASSERT_TRUE(janela->ExecutarFila());
    EXPECT_EQ(status(id), 6) << logGeral().toStdString();
    EXPECT_EQ(pedido(id).value(0).toInt(), 103) << "the batch keeps its receipt";
    EXPECT_EQ(pedido(id).value(1).toInt(), -1);

    ASSERT_TRUE(janela->ExecutarFila());
    EXPECT_EQ(status(id), 1) << logGeral().toStdString();
    EXPECT_EQ(pedido(id).value(2).toString().toStdString(), nProt(sefaz.ProtNFe(chave(id).toStdString())));
    EXPECT_EQ(sefaz.Pedidos(S::Autorizacao).size(), 1u);
}

// A thousand queued NFC-e through the headless monitor killed at 25 seeded moments (a while after its start,
// right after a batch left, while a late answer is awaited) and restarted at once, the authority answering three
// of every forty batches 1.2 s late: every one authorised under the authority's protocol, none rejected, none
// sent again after the authority had authorised it.
TEST_F(EstradaMonitorTest, ThousandNfceThroughAMonitorKilledTwentyFiveTimes)
{
    constexpr int kDocumentos = 1000;
    constexpr int kMortes = 25;
    QElapsedTimer relogio;
    relogio.start();
    std::vector<int> ids;
    for (int k = 0; k < kDocumentos; ++k)
    {
        ids.push_back(vendaComNFCe());
        ASSERT_GT(ids.back(), 0);
    }
    const qint64 vendas = relogio.elapsed();
    sefaz.AtrasarLotes(40, 3, 1200);
    const unsigned semente = 20261228;
    SCOPED_TRACE("semente " + std::to_string(semente));
    std::mt19937 sorte(semente);
    std::uniform_int_distribution<int> espera(100, 2500), lotes(1, 15);
    int mortes = 0;
    int porTipo[3] = {0, 0, 0};
    while (true)
    {
        QProcess monitor;
        iniciaProcesso(monitor);
        const auto vivo = [&] { return monitor.state() != QProcess::NotRunning; };
        bool matou = false;
        if (mortes < kMortes)
        {
            const int tipo = int(sorte() % 3);
            if (tipo == 0)
                matou = !monitor.waitForFinished(espera(sorte));
            else if (tipo == 1)
            {
                const size_t alvo = sefaz.Chegadas(S::Autorizacao) + size_t(lotes(sorte));
                matou = esperaAte([&] { return sefaz.Chegadas(S::Autorizacao) >= alvo || !vivo(); }, 300000) && vivo();
            }
            else
                matou = esperaAte([&] { return sefaz.EmAtraso(S::Autorizacao) > 0 || !vivo(); }, 300000) && vivo();
            if (matou)
            {
                monitor.kill();
                monitor.waitForFinished();
                ++mortes;
                ++porTipo[tipo];
                continue;
            }
        }
        ASSERT_TRUE(monitor.waitForFinished(900000)) << saidaProcessos().substr(0, 4000);
        ASSERT_EQ(monitor.exitCode(), 0) << saidaProcessos().substr(0, 4000);
        break;
    }
    EXPECT_EQ(mortes, kMortes) << "the queue emptied before every kill";
    // The answers the authority still owed the killed monitors are in before anything is counted.
    ASSERT_TRUE(
        esperaAte([&] { return sefaz.Chegadas(S::Autorizacao) == sefaz.Pedidos(S::Autorizacao).size(); }, 10000));
    std::cout << "[ medida ] " << kDocumentos << " NFC-e: vendas " << vendas << " ms, monitor "
              << relogio.elapsed() - vendas << " ms; mortes após início " << porTipo[0] << ", após um lote "
              << porTipo[1] << ", com resposta atrasada " << porTipo[2] << std::endl;

    EXPECT_EQ(conta("SELECT count(*) FROM nfe WHERE id_status = 5"), 0);
    EXPECT_EQ(conta("SELECT count(*) FROM nfe WHERE id_status = 1"), kDocumentos);
    std::map<std::string, int> autorizacoes; // key -> batch answers that authorised it
    int tardios = 0;
    for (const auto &p : sefaz.Pedidos(S::Autorizacao))
    {
        const size_t a = p.Mensagem.find("Id=\"NFe");
        ASSERT_NE(a, std::string::npos);
        const std::string k = p.Mensagem.substr(a + 7, 44);
        const long long autorizada = sefaz.AutorizadaEmMs(k);
        if (autorizada >= 0 && p.ChegadaMs > autorizada)
            ++tardios;
        if (p.Resposta.find("<cStat>100</cStat>") != std::string::npos)
            ++autorizacoes[k];
    }
    EXPECT_EQ(tardios, 0) << "batches sent after their key was authorised";
    EXPECT_EQ(autorizacoes.size(), size_t(kDocumentos));
    for (int id : ids)
    {
        SCOPED_TRACE(id);
        const std::string k = chave(id).toStdString();
        EXPECT_EQ(autorizacoes[k], 1);
        EXPECT_EQ(pedido(id).value(2).toString().toStdString(), nProt(sefaz.ProtNFe(k)));
    }
}

// The developer page's status dump and recipient's manifestation, against the test authority.
TEST_F(EstradaMonitorTest, DeveloperStatusDumpAndRecipientsManifestation)
{
    const int id = vendaComNFCe();
    abreMonitor();
    janela->btConsultaStatus->click();
    ASSERT_EQ(pedidos(S::Status), 1u);
    EXPECT_TRUE(janela->mmLog->toPlainText().contains(QStringLiteral("retConsStatServ")))
        << janela->mmLog->toPlainText().toStdString();
    const QStringList linhas = logGeral().split(QLatin1Char('\n'));
    const qsizetype k = linhas.indexOf(QStringLiteral("Status Serviço"));
    ASSERT_GT(k, 0) << logGeral().toStdString();
    EXPECT_EQ(linhas[k - 1], QString()) << "an empty line before the dump";
    EXPECT_EQ(linhas.mid(k + 1, 4),
              (QStringList{"tpAmb: 2", "verAplic: SEFAZ-TESTE-1.0", "cStat: 107", linhas.value(k + 4)}));
    EXPECT_TRUE(linhas.value(k + 4).startsWith(QStringLiteral("xMotivo: "))) << linhas.value(k + 4).toStdString();
    EXPECT_EQ(linhas.value(k + 5), QStringLiteral("cUF: 35"));

    // The engine still holds the NFC-e a pass sent when the manifestation goes.
    ASSERT_TRUE(janela->ExecutarFila());
    ASSERT_EQ(status(id), 1);
    // A supplier's NF-e (model 55) addressed to company 1; its check digit by the weights 2 to 9 of the key's
    // layout in the NF-e taxpayer manual.
    QString nfeRecebida = QStringLiteral("3526129988877700019955001000000123100001234");
    int soma = 0;
    for (int i = 0, peso = 2; i < nfeRecebida.size(); ++i, peso = peso == 9 ? 2 : peso + 1)
        soma += nfeRecebida.at(nfeRecebida.size() - 1 - i).digitValue() * peso;
    nfeRecebida += QString::number(soma % 11 < 2 ? 0 : 11 - soma % 11);
    janela->edtChaveManifestacao->setText(QStringLiteral(" ") + nfeRecebida + QStringLiteral(" "));
    {
        TRespostaAutomatica r;
        janela->btEnviarManifestacaoClick();
        EXPECT_EQ(r.textos, QStringList{QStringLiteral("Selecione a empresa")});
    }
    EXPECT_EQ(sefaz.Chegadas(S::Evento), 0u);
    janela->escolheEmpresa = [](QString &codigo, QString &nome) {
        codigo = QStringLiteral("1");
        nome = QStringLiteral("LOJA UM");
        return true;
    };
    janela->edtEmpresaManifestacaoClick();
    EXPECT_EQ(janela->edtEmpresaManifestacao->property("Tag").toInt(), 1);
    EXPECT_EQ(janela->edtEmpresaManifestacao->text(), QStringLiteral("LOJA UM"));
    janela->cbTipoManifestacao->setCurrentIndex(3); // "CIÊNCIA DA OPERAÇÃO"
    TRespostaAutomatica r;
    janela->btEnviarManifestacaoClick();
    const auto eventos = sefaz.Pedidos(S::Evento);
    ASSERT_EQ(eventos.size(), 1u) << logGeral().toStdString() << r.textos.join(QLatin1Char('\n')).toStdString();
    EXPECT_EQ(eventos[0].ErroSchema, "");
    EXPECT_EQ(eventos[0].ErroAssinatura, "");
    EXPECT_NE(eventos[0].Mensagem.find("<cOrgao>91</cOrgao>"), std::string::npos);
    EXPECT_NE(eventos[0].Mensagem.find("<tpEvento>210210</tpEvento>"), std::string::npos);
    EXPECT_NE(eventos[0].Mensagem.find("<chNFe>" + nfeRecebida.toStdString() + "</chNFe>"), std::string::npos);
    ASSERT_EQ(r.textos.size(), 1);
    EXPECT_TRUE(r.textos[0].contains(QStringLiteral("\ncStat: 135\n"))) << r.textos[0].toStdString();
    EXPECT_TRUE(r.textos[0].contains(QStringLiteral("\ntpEvento: 210210\n"))) << r.textos[0].toStdString();
    EXPECT_TRUE(logGeral().contains(QStringLiteral("retEnvEvento"))) << "the raw answer";
}

// The registry query of the developer page: a taxpayer found shows its row under a lime status; a code of no
// taxpayer shows red and no row.
TEST_F(EstradaMonitorTest, RegistryQueryShowsTheTaxpayerAndColoursItsStatus)
{
    abreMonitor();
    janela->cbTipoDocumentoCadastro->setCurrentIndex(1); // "CNPJ"
    janela->edtDocumentoCadastro->setText(QStringLiteral("11222333000181"));
    janela->cbUFCadastro->setCurrentText(QStringLiteral("SP"));
    janela->btConsultarCadastro->click();
    const auto cadastro = sefaz.Pedidos(S::Cadastro);
    ASSERT_EQ(cadastro.size(), 1u) << logGeral().toStdString();
    EXPECT_EQ(cadastro[0].ErroSchema, "");
    EXPECT_NE(cadastro[0].Mensagem.find("<CNPJ>11222333000181</CNPJ>"), std::string::npos) << cadastro[0].Mensagem;
    EXPECT_NE(cadastro[0].Mensagem.find("<UF>SP</UF>"), std::string::npos);
    EXPECT_TRUE(janela->lblStatusCadastro->text().startsWith(QStringLiteral("111 : ")))
        << janela->lblStatusCadastro->text().toStdString();
    EXPECT_EQ(janela->lblStatusCadastro->palette().color(QPalette::WindowText), QColor(Qt::green));
    EXPECT_EQ(janela->lblStatusCadastro->palette().color(QPalette::Window), QColor(Qt::black));
    EXPECT_TRUE(janela->lblVersaoCadastro->text().startsWith(QStringLiteral("Versão:SEFAZ")));
    ASSERT_EQ(janela->grdCadastro->rowCount(), 1);
    EXPECT_FALSE(janela->grdCadastro->item(0, 7)->text().isEmpty()) << "the name";
    EXPECT_TRUE(janela->grdCadastro->item(0, 4)->text().endsWith(QStringLiteral("Habilitado")));

    sefaz.Responder(S::Cadastro, kivotest::TRespostaSefaz::Codigo(259));
    janela->btConsultarCadastro->click();
    EXPECT_TRUE(janela->lblStatusCadastro->text().startsWith(QStringLiteral("259 : ")));
    EXPECT_EQ(janela->lblStatusCadastro->palette().color(QPalette::WindowText), QColor(Qt::red));
    EXPECT_EQ(janela->grdCadastro->rowCount(), 0);
}

// "Enviar Autorizacao (XML)" sends the queue grid's current row with no situation query first.
TEST_F(EstradaMonitorTest, DeveloperSendsTheQueueRowWithoutTheSituationQuery)
{
    const int id = vendaComNFCe();
    abreMonitor();
    janela->ReabreTabelas();
    ASSERT_EQ(janela->grdDados->rowCount(), 1);
    janela->grdDados->setCurrentCell(0, 0);
    ASSERT_EQ(janela->idFila(), id);
    janela->btEnviarAutorizacaoXml->click();
    EXPECT_EQ(status(id), 1) << logGeral().toStdString();
    EXPECT_EQ(pedidos(S::Status), 1u);
    EXPECT_EQ(pedidos(S::Consulta), 0u);
    EXPECT_EQ(pedidos(S::Autorizacao), 1u);
    EXPECT_EQ(pedido(id).value(2).toString().toStdString(), nProt(sefaz.ProtNFe(chave(id).toStdString())));
    EXPECT_EQ(janela->grdDados->rowCount(), 0) << "the queue grid re-read";
}

// "Enviar E-mail" mails the test grid's document to the developer's address of the settings.
TEST_F(EstradaMonitorTest, DeveloperMailsTheTestRowToTheSettingsAddress)
{
    kivotest::TServidorSMTP smtp;
    const QStringList smtpEmpresa = {QStringLiteral("nfe@loja.teste"),
                                     QStringLiteral("127.0.0.1"),
                                     QString(),
                                     QString(),
                                     QString::number(smtp.Porta()),
                                     QStringLiteral("False"),
                                     QStringLiteral("False"),
                                     QStringLiteral("False")};
    for (int i = 0; i < smtpEmpresa.size(); ++i)
        parametro(86 + i, 1, smtpEmpresa[i]);
    const int id = vendaComNFCe();
    abreMonitor();
    ASSERT_TRUE(janela->ExecutarFila());
    ASSERT_EQ(status(id), 1);
    janela->ReabreTabelas();
    janela->grdNfeT->setCurrentCell(0, 0);
    ASSERT_EQ(janela->idNfeTeste(), id);
    janela->btEnviarEmail->click();
    EXPECT_THROW(smtp.Envelope(1), std::exception) << "no address in the settings: nothing is sent";
    TParametro().gravarChave(QStringLiteral("Desenvolvimento"), QStringLiteral("EmailTeste"),
                             QStringLiteral("dev@kivo.teste"));
    {
        TRespostaAutomatica resposta;
        janela->btEnviarEmail->click();
        EXPECT_EQ(resposta.textos, QStringList{QStringLiteral("Email enviado com sucesso!")});
    }
    EXPECT_TRUE(logGeral().endsWith(QStringLiteral(" E-mail enviado"))) << logGeral().toStdString();
    EXPECT_NE(smtp.Envelope(1).find("dev@kivo.teste"), std::string::npos) << smtp.Envelope(1);
    EXPECT_THROW(smtp.Envelope(2), std::exception) << "one message";
}
