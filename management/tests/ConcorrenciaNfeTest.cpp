// Two actors on one NF-e: the console and the editor on the program's connections, the monitor's sending routine
// on the issuing module's own, against the local test authority. Whoever comes second sees what the first did
// and changes nothing.
#include "management/tests/TesteEditorNfe.h"

#include "issuing/uEstadoNfe.h"
#include "management/unNfeGerencial.h"
#include "fiscal/nfe/ZOVaNFe.h"
#include "fiscal/nfe/ZOVaNFeNotasFiscais.h"
#include "testing/AutoridadeTeste.h"
#include "testing/DoisAtores.h"

#include <QAction>
#include <QDateEdit>
#include <QPushButton>

#include <functional>
#include <latch>
#include <optional>
#include <thread>
#include <utility>

using S = kivotest::TServicoSefaz;
using kivotest::TRespostaSefaz;

class ConcorrenciaNfeTest : public TTesteEditorNfe
{
protected:
    void SetUp() override
    {
        TTesteEditorNfe::SetUp();
        if (IsSkipped() || HasFatalFailure())
            return;
        dm->ConfiguraUser(1, QStringLiteral("Administrador"));
        parametroEmpresa(112, QStringLiteral("1")); // synchronous batches: one answer per send
        apontaParaSefaz(*nfe);
        id = nfeDeVenda({{agua, 1, 100.00}});
        ASSERT_GT(id, 0);
    }
    void TearDown() override
    {
        console.reset();
        TTesteEditorNfe::TearDown();
    }
    // The module's engine sends to the local authority.
    void apontaParaSefaz(TDmNfe &m)
    {
        m.ZOVaNFe1().Aguardar = [](unsigned) {};
        TWebServicesConf &ws = m.ZOVaNFe1().Configuracoes().WebServices();
        ws.Params = sefaz.TabelaServicos("SP");
        ws.setArquivoCA(sefaz.ArquivoCA());
        m.ZOVaNFe1().LerParamsIni();
    }
    int status() { return inteiro(QStringLiteral("SELECT id_status FROM nfe WHERE id = %1").arg(id)); }
    // The request rows as (id, send code, result code, departure set), oldest first.
    QVector<QVariantList> pedidos()
    {
        QVector<QVariantList> l;
        const TDBResult r = sql(QStringLiteral("SELECT id, nfe_aut_env_cstat, nfe_aut_proc_cstat, nfe_aut_env_saida "
                                               "IS NOT NULL FROM nfe_autorizacao WHERE id_nfe = %1 ORDER BY id")
                                    .arg(id));
        for (const QVariantList &linha : r.rows)
            l << linha;
        return l;
    }
    // The monitor's pass over this document.
    void monitor() { nfe->EnviarAutorizacao(nfe->ZOVaNFe1(), int(id), log, logDebug); }
    std::string historico() const { return log.join(QLatin1Char('\n')).toStdString(); }
    // The console, listing and focusing the document.
    TdfmNfeGerencial &abreConsole()
    {
        console = std::make_unique<TdfmNfeGerencial>();
        console->show();
        // The note is dated in its state, which on a clock in another zone may still be yesterday.
        console->edDataInicial->setDate(QDate::currentDate().addDays(-1));
        console->btnBuscarClick();
        EXPECT_TRUE(console->focaDocumento(int(id)));
        return *console;
    }
    // "Voltar Nfe para Edição" from the console; the texts it showed.
    QStringList voltaParaEdicao()
    {
        TRespostaAutomatica resposta;
        abreConsole().VoltarNfeparaEdio1->trigger();
        return resposta.textos;
    }

    // Every change of `tabela` matching `condicao` holds its rows a while before the statement ends, so the other
    // actor comes while the first is inside it.
    void pausa(const QString &evento, const QString &tabela, const QString &condicao, double segundos = 0.3)
    {
        kivotest::Pausa(*admin, evento, tabela, condicao, segundos);
    }
    static bool espera(const std::function<bool()> &f) { return kivotest::Espera(f); }
    // Waits, on `c`, until another connection of this database is inside the pause; false after 20 s.
    static bool emPausa(TDBConnection &c)
    {
        return espera([&c] { return kivotest::EmPausa(c); });
    }
    // Whether the local authority holds a request of `servico` before answering it.
    std::function<bool()> retidaNaSefaz(S servico)
    {
        return [this, servico] { return sefaz.EmAtraso(servico) > 0; };
    }
    // `acao` of another workstation, released together with `passagem` (the monitor's, on this one); with
    // `quando`, the other workstation acts once that holds.
    void juntos(const std::function<bool()> &quando, const std::function<void()> &acao,
                const std::function<void()> &passagem)
    {
        std::latch juntos(2);
        std::string erro;
        bool chegou = true;
        std::thread outra([&] {
            try
            {
                juntos.arrive_and_wait();
                if (quando)
                    chegou = espera(quando);
                acao();
            }
            catch (const std::exception &e)
            {
                erro = e.what();
            }
        });
        juntos.arrive_and_wait();
        passagem();
        outra.join();
        EXPECT_TRUE(erro.empty()) << erro;
        EXPECT_TRUE(chegou) << "the other workstation's moment never came: " << historico();
    }
    // The next answer of `servico` is `resposta`, held `ms` at the authority.
    void retem(S servico, TRespostaSefaz resposta = {}, unsigned ms = 1000)
    {
        resposta.atrasoMs = ms;
        sefaz.Responder(servico, resposta);
    }
    // `acao` of another workstation while the authority holds the monitor's request of `servico`, released
    // together with `passagem`; a failure when the authority answered before `acao` ended.
    void comRespostaRetida(S servico, const std::function<void()> &acao, const std::function<void()> &passagem)
    {
        bool retida = false;
        juntos(
            retidaNaSefaz(servico),
            [&] {
                acao();
                retida = sefaz.EmAtraso(servico) > 0;
            },
            passagem);
        EXPECT_TRUE(retida) << "the other workstation came after the authority's answer";
    }
    // The console's "Voltar Nfe para Edição" on a workstation of its own, released together with the monitor's
    // pass on this one; with `depoisDaPausa` it comes once the monitor is inside the pause.
    TVoltaEdicao voltaJuntoDoMonitor(TDBConnection &estacao, bool depoisDaPausa)
    {
        std::optional<TVoltaEdicao> resposta;
        juntos(
            depoisDaPausa ? std::function<bool()>([&] { return emPausa(estacao); }) : nullptr,
            [&] { resposta = VoltaParaEdicao(estacao, int(id)); }, [this] { monitor(); });
        return resposta.value_or(veStatus);
    }
    // The editor saves a district the schema refuses ("X"): the note fails when the monitor builds it.
    void distritoRecusado()
    {
        auto w = abre(id);
        aba(w.get(), "pcPrincipal", QStringLiteral("Destinatário/Remetente"));
        digita(w.get(), "edDest_xbairro", QStringLiteral("X"));
        TRespostaAutomatica resposta;
        w->btnSalvar->click();
        ASSERT_EQ(campo(QStringLiteral("SELECT xbairro FROM nfe_dest WHERE id_nfe = :id"), id).toString(),
                  QStringLiteral("X"));
    }
    bool logTem(const QString &texto) const { return log.join(QLatin1Char('\n')).contains(texto); }

    kivotest::TAutoridadeTeste sefaz;
    std::unique_ptr<TdfmNfeGerencial> console;
    QStringList log, logDebug;
    qint64 id = 0;
};

// The batch reached the authority, which authorised it, and its answer was lost: the document is the
// authority's until the monitor learns the outcome, so it cannot go back to edition, and the record that the
// batch left stays for the monitor's situation query.
TEST_F(ConcorrenciaNfeTest, ABatchThatLeftWithoutAnswerKeepsTheDocumentFromGoingBackToEdition)
{
    nfe->GerarAutorizacao(int(id), false);
    ASSERT_EQ(status(), stnFila);
    sefaz.Responder(S::Autorizacao, kivotest::TRespostaSefaz::Perdida());
    monitor();
    ASSERT_EQ(sefaz.Pedidos(S::Autorizacao).size(), 1u) << historico();
    ASSERT_FALSE(sefaz
                     .ProtNFe(sql(QStringLiteral("SELECT id_chave FROM nfe WHERE id = %1").arg(id))
                                  .rows.value(0)
                                  .value(0)
                                  .toString()
                                  .toStdString())
                     .empty())
        << "the authority authorised it";
    const QVector<QVariantList> antes = pedidos();
    ASSERT_EQ(antes.size(), 1);
    ASSERT_TRUE(antes[0][3].toBool()) << "the batch is marked as gone";
    ASSERT_TRUE(antes[0][2].isNull()) << "and no answer is stored";

    const QStringList textos = voltaParaEdicao();
    EXPECT_EQ(status(), stnFila);
    EXPECT_EQ(pedidos(), antes) << "the request of the batch that left is kept as it was";
    ASSERT_EQ(textos.size(), 1);
    EXPECT_TRUE(textos[0].contains(QStringLiteral("não teve resposta"))) << textos[0].toStdString();

    // The monitor's next pass settles it from the authority's situation.
    monitor();
    EXPECT_EQ(status(), stnAprovada) << historico();
    EXPECT_EQ(sefaz.Pedidos(S::Autorizacao).size(), 1u) << "never sent twice";
}

// The other order: the console takes the queued document back before the monitor's pass reaches it. The pass
// that had picked it sends nothing.
TEST_F(ConcorrenciaNfeTest, AMonitorPassThatPickedADocumentTakenBackToEditionSendsNothing)
{
    nfe->GerarAutorizacao(int(id), false);
    ASSERT_EQ(status(), stnFila);
    EXPECT_TRUE(voltaParaEdicao().isEmpty());
    ASSERT_EQ(status(), stnEdicao);
    monitor();
    EXPECT_TRUE(sefaz.Pedidos(S::Autorizacao).empty()) << historico();
    EXPECT_EQ(status(), stnEdicao);
    EXPECT_TRUE(pedidos().isEmpty());
}

// The editor opened while the document was in edition; meanwhile the console queued it and the monitor had it
// authorised. Saving then writes nothing: not the typed district, not the totals.
TEST_F(ConcorrenciaNfeTest, TheEditorsSaveIsRefusedOnceTheDocumentWasQueuedAndAuthorised)
{
    auto w = abre(id);
    ASSERT_TRUE(w->editavel());
    aba(w.get(), "pcPrincipal", QStringLiteral("Destinatário/Remetente"));
    digita(w.get(), "edDest_xbairro", QStringLiteral("OUTRO BAIRRO"));

    nfe->GerarAutorizacao(int(id), false);
    monitor();
    ASSERT_EQ(status(), stnAprovada) << historico();
    const TDBResult totais = sql(QStringLiteral("SELECT * FROM nfe_total_icmstot WHERE id_nfe = %1").arg(id));
    const QVariant bairro = campo(QStringLiteral("SELECT xbairro FROM nfe_dest WHERE id_nfe = :id"), id);

    QStringList textos;
    {
        TRespostaAutomatica resposta;
        w->btnSalvar->click();
        textos = resposta.textos;
    }
    ASSERT_EQ(textos.size(), 1);
    EXPECT_EQ(textos[0], QStringLiteral("A nota foi alterada por outro usuário ou enviada; reabra-a."));
    EXPECT_EQ(campo(QStringLiteral("SELECT xbairro FROM nfe_dest WHERE id_nfe = :id"), id), bairro);
    EXPECT_EQ(sql(QStringLiteral("SELECT * FROM nfe_total_icmstot WHERE id_nfe = %1").arg(id)).rows, totais.rows);
    EXPECT_EQ(status(), stnAprovada);
    // The window now shows the document as it is, read-only, and says why.
    EXPECT_FALSE(w->editavel());
    QLabel *motivo = controle<QLabel>(w.get(), "lblSomenteLeitura");
    ASSERT_NE(motivo, nullptr);
    EXPECT_TRUE(motivo->isVisible());
    EXPECT_TRUE(motivo->text().contains(QStringLiteral("APROVADA"))) << motivo->text().toStdString();
}

// "Autorizar" waits on the environment question while a second workstation queues the same document: the first
// finds it queued when it goes on, says so, and adds no second request for the monitor.
TEST_F(ConcorrenciaNfeTest, AQueueingThatWaitedOnAQuestionFindsTheDocumentQueuedByAnotherAndAddsNothing)
{
    struct TPerguntaComVizinho : TPerguntaNfeRegistro
    {
        std::function<void()> antes; // what the other workstation does while this question is open
        bool Pergunta(const QString &titulo, const QString &texto, bool) override
        {
            if (auto f = std::exchange(antes, {}))
                f();
            TPerguntaNfeRegistro::Pergunta(titulo, texto, true);
            return true;
        }
    };
    TPerguntaComVizinho primeira, segunda;
    TDmNfe vizinho;
    vizinho.setPergunta(&segunda);
    nfe->setPergunta(&primeira);
    // The company now issues in production: the homologation document asks before it is queued.
    parametroEmpresa(6, QStringLiteral("1"));
    primeira.antes = [&] { vizinho.GerarAutorizacao(int(id), false); };
    nfe->GerarAutorizacao(int(id), false);
    nfe->setPergunta(&pergunta);
    EXPECT_EQ(status(), stnFila);
    EXPECT_EQ(pedidos().size(), 1) << "one request for the monitor";
    EXPECT_TRUE(primeira.Registro().contains(
        QStringLiteral("INFORMAÇÃO: Autorização não permitida! - O documento fiscal foi alterado por outro usuário ou "
                       "pelo monitor. Status atual: FILA (MONITOR).")))
        << primeira.Registro().join(QLatin1Char('|')).toStdString();
}

// The console takes the queued note back and the monitor's pass, released at the same moment, marks its batch's
// departure; in every other round the console comes while the mark is being written. Whichever wins, a note
// reported back in edition was never sent, and a note that was sent is refused to the console and ends
// authorised.
TEST_F(ConcorrenciaNfeTest, TheConsoleAndTheMonitorReleasedAtOnceNeverBothTakeTheQueuedNote)
{
    pausa(QStringLiteral("UPDATE"), QStringLiteral("nfe_autorizacao"),
          QStringLiteral("WHEN (NEW.nfe_aut_env_saida IS NOT NULL AND OLD.nfe_aut_env_saida IS NULL)"));
    const std::unique_ptr<TDBConnection> estacao = TestConnection(QStringLiteral("console"));
    int voltou = 0, recusado = 0;
    for (int rodada = 0; rodada < 12; ++rodada)
    {
        SCOPED_TRACE(rodada);
        if (status() != stnEdicao)
        {
            id = nfeDeVenda({{agua, 1, 100.00}});
            ASSERT_GT(id, 0);
        }
        nfe->GerarAutorizacao(int(id), false);
        ASSERT_EQ(status(), stnFila);
        const size_t enviados = sefaz.Pedidos(S::Autorizacao).size();
        log.clear();
        const TVoltaEdicao r = voltaJuntoDoMonitor(*estacao, rodada % 2 == 0);
        ASSERT_FALSE(HasFailure());
        const bool enviado = sefaz.Pedidos(S::Autorizacao).size() > enviados;
        if (r == veVoltou)
        {
            ++voltou;
            EXPECT_FALSE(enviado) << "told back in edition, and the batch went to the authority: " << historico();
            EXPECT_EQ(status(), stnEdicao) << historico();
        }
        else
        {
            ++recusado;
            EXPECT_TRUE(enviado) << historico();
            EXPECT_EQ(status(), stnAprovada) << historico();
        }
    }
    EXPECT_GT(voltou, 0) << "the console never came first";
    EXPECT_GT(recusado, 0) << "the monitor never came first";
}

// The monitor's pass picked the queued note, and while it stored the signed XML the console took the note back;
// the pass then failed on the note itself (a district the schema refuses). The note stays in edition, as the
// console left it, with no failure written over it.
TEST_F(ConcorrenciaNfeTest, AMonitorPassThatFailsAfterTheConsoleTookItsNoteBackLeavesItInEdition)
{
    ASSERT_NO_FATAL_FAILURE(distritoRecusado());
    nfe->GerarAutorizacao(int(id), false);
    ASSERT_EQ(status(), stnFila);
    pausa(QStringLiteral("INSERT OR UPDATE"), QStringLiteral("xml"), QString());
    const std::unique_ptr<TDBConnection> estacao = TestConnection(QStringLiteral("console"));

    EXPECT_EQ(voltaJuntoDoMonitor(*estacao, true), veVoltou) << historico();
    EXPECT_EQ(status(), stnEdicao) << historico();
    EXPECT_TRUE(pedidos().isEmpty()) << "no failure recorded in a request";
    EXPECT_TRUE(sefaz.Pedidos(S::Autorizacao).empty());
    EXPECT_TRUE(log.join(QLatin1Char('\n')).contains(QStringLiteral("alterado por outro usuário ou pelo monitor")))
        << historico();
}

// The editor saves a typed district while another workstation queues the same note and its monitor sends it,
// released at once; the other workstation comes while the save is writing. Whichever wins, the note the
// authority received is the note that is stored.
TEST_F(ConcorrenciaNfeTest, TheEditorsSaveAndAnotherWorkstationsSendReleasedAtOnceSendWhatIsStored)
{
    auto w = abre(id);
    ASSERT_TRUE(w->editavel());
    aba(w.get(), "pcPrincipal", QStringLiteral("Destinatário/Remetente"));
    digita(w.get(), "edDest_xbairro", QStringLiteral("OUTRO BAIRRO"));
    // The save holds its district write long enough for a whole pass of the other workstation.
    pausa(QStringLiteral("UPDATE"), QStringLiteral("nfe_dest"), QString(), 3);

    std::latch juntos(2);
    std::string erro;
    bool viuPausa = false;
    QStringList logOutra;
    TPerguntaEditor perguntaOutra;
    std::thread outra([&] {
        try
        {
            const std::unique_ptr<TDBConnection> espia = TestConnection(QStringLiteral("espia"));
            TDM modulo;
            modulo.bootstrap();
            modulo.ConfiguraUser(1, QStringLiteral("Administrador"));
            TDmNfe vizinho;
            vizinho.setPergunta(&perguntaOutra);
            vizinho.ConfiguraPastas(vizinho.ZOVaNFe1());
            apontaParaSefaz(vizinho);
            juntos.arrive_and_wait();
            viuPausa = emPausa(*espia);
            vizinho.GerarAutorizacao(int(id), false);
            QStringList depuracao;
            vizinho.EnviarAutorizacao(vizinho.ZOVaNFe1(), int(id), logOutra, depuracao);
        }
        catch (const std::exception &e)
        {
            erro = e.what();
        }
    });
    juntos.arrive_and_wait();
    QStringList textos;
    {
        TRespostaAutomatica resposta;
        w->btnSalvar->click();
        textos = resposta.textos;
    }
    outra.join();
    ASSERT_TRUE(erro.empty()) << erro;
    ASSERT_TRUE(viuPausa) << "the save never reached the pause";
    ASSERT_EQ(textos.size(), 1);
    const std::vector<kivotest::TPedidoSefaz> enviados = sefaz.Pedidos(S::Autorizacao);
    ASSERT_EQ(enviados.size(), 1u) << logOutra.join(QLatin1Char('\n')).toStdString();
    const QString guardado = campo(QStringLiteral("SELECT xbairro FROM nfe_dest WHERE id_nfe = :id"), id).toString();
    EXPECT_NE(enviados[0].Mensagem.find("<xBairro>" + guardado.toStdString() + "</xBairro>"), std::string::npos)
        << "stored " << guardado.toStdString() << ", the save said: " << textos[0].toStdString();
    EXPECT_EQ(guardado, QStringLiteral("OUTRO BAIRRO")) << "the save came first and was kept";
    EXPECT_EQ(status(), stnAprovada) << logOutra.join(QLatin1Char('\n')).toStdString();
}

// The monitor's pass had read its queue when the console took a failing note back, before the pass loaded it
// (every other round at the same moment). A note the console reports back in edition stays in edition, with no
// failure written over it and the reason in the pass's log; a note the pass failed first is refused to the
// console.
TEST_F(ConcorrenciaNfeTest, AFailingNoteTakenBackBeforeThePassLoadsItStaysInEdition)
{
    const std::unique_ptr<TDBConnection> estacao = TestConnection(QStringLiteral("console"));
    int voltou = 0;
    for (int rodada = 0; rodada < 6; ++rodada)
    {
        SCOPED_TRACE(rodada);
        if (rodada > 0)
            id = nfeDeVenda({{agua, 1, 100.00}});
        ASSERT_NO_FATAL_FAILURE(distritoRecusado());
        nfe->GerarAutorizacao(int(id), false);
        ASSERT_EQ(status(), stnFila);
        log.clear();
        const bool antes = rodada % 2 == 0;
        std::optional<TVoltaEdicao> r;
        juntos(
            nullptr, [&] { r = VoltaParaEdicao(*estacao, int(id)); },
            [&] {
                // The pass picked the note from its queue; in these rounds its routine runs after the take-back.
                if (antes)
                {
                    EXPECT_TRUE(espera([&] { return status() == stnEdicao; }));
                }
                monitor();
            });
        ASSERT_FALSE(HasFailure());
        if (r == veVoltou)
        {
            ++voltou;
            EXPECT_EQ(status(), stnEdicao) << historico();
            EXPECT_TRUE(pedidos().isEmpty()) << "no failure recorded in a request";
            EXPECT_TRUE(logTem(QStringLiteral("alterado por outro usuário ou pelo monitor"))) << historico();
        }
        else
        {
            EXPECT_EQ(status(), stnRejeitada) << historico();
        }
        EXPECT_TRUE(sefaz.Pedidos(S::Autorizacao).empty());
    }
    EXPECT_GE(voltou, 3) << "the console came first in every round where the pass waited for it";
}

// The monitor's situation query is at the authority when the console takes the queued note back; the authority
// then answers a rejection of the key. The note stays in edition, as the console left it.
TEST_F(ConcorrenciaNfeTest, ARejectionOfTheSituationQueryFindsTheNoteTakenBackAndLeavesIt)
{
    nfe->GerarAutorizacao(int(id), false);
    retem(S::Consulta, TRespostaSefaz::Codigo(656));
    const std::unique_ptr<TDBConnection> estacao = TestConnection(QStringLiteral("console"));
    std::optional<TVoltaEdicao> r;
    comRespostaRetida(
        S::Consulta, [&] { r = VoltaParaEdicao(*estacao, int(id)); }, [this] { monitor(); });
    ASSERT_FALSE(HasFailure());
    EXPECT_EQ(r, veVoltou);
    EXPECT_EQ(status(), stnEdicao) << historico();
    EXPECT_TRUE(logTem(QStringLiteral("Nada foi alterado"))) << historico();
    EXPECT_TRUE(sefaz.Pedidos(S::Autorizacao).empty());
}

// The cancellation's event is at the authority when the console asks "Verifica Status da Nota", which queues
// the note for a status query. The event's answer leaves the note queued as the console set it, and the status
// query then settles it as the authority holds it: cancelled.
TEST_F(ConcorrenciaNfeTest, ACancellationAnsweredAfterTheConsoleQueuedAStatusQueryLeavesItToTheQuery)
{
    nfe->GerarAutorizacao(int(id), false);
    monitor();
    ASSERT_EQ(status(), stnAprovada) << historico();
    nfe->GerarCancelamento(int(id), QStringLiteral("CANCELAMENTO POR ERRO NO PEDIDO DO CLIENTE"));
    ASSERT_EQ(inteiro(QStringLiteral("SELECT count(*) FROM nfe_cancelamento WHERE id_nfe = %1").arg(id)), 1);
    retem(S::Evento);
    const std::unique_ptr<TDBConnection> estacao = TestConnection(QStringLiteral("console"));
    log.clear();
    comRespostaRetida(
        S::Evento, [&] { PedeConsultaStatus(*estacao, int(id)); },
        [this] { nfe->EnviarCancelamento(nfe->ZOVaNFe1(), int(id), log, logDebug); });
    ASSERT_FALSE(HasFailure());
    EXPECT_EQ(inteiro(QStringLiteral("SELECT nfe_can_proc_cstat FROM nfe_cancelamento WHERE id_nfe = %1").arg(id)), 135)
        << historico();
    EXPECT_EQ(status(), stnFila) << historico();
    EXPECT_TRUE(logTem(QStringLiteral("alterado por outro usuário ou pelo monitor"))) << historico();

    nfe->ConsultarAutorizacao(nfe->ZOVaNFe1(), int(id), log, logDebug);
    EXPECT_EQ(status(), stnCancelada) << historico();
}

// The monitor's situation query fails on the connection while the console is taking the queued note back: the
// pass read the note queued, and its move to contingency waits for the console's lock and then finds the note in
// edition. It stays there, in normal emission.
TEST_F(ConcorrenciaNfeTest, AMoveToContingencyThatWaitedForTheConsoleFindsTheNoteInEdition)
{
    parametroEmpresa(131, QStringLiteral("TRUE"));
    nfe->GerarAutorizacao(int(id), false);
    retem(S::Consulta, TRespostaSefaz::HTTP(500), 500);
    // The console's take-back holds the note's row a while before it commits.
    pausa(QStringLiteral("UPDATE"), QStringLiteral("nfe"),
          QStringLiteral("WHEN (OLD.id_status = %1 AND NEW.id_status = %2)").arg(int(stnFila)).arg(int(stnEdicao)), 3);
    const std::unique_ptr<TDBConnection> estacao = TestConnection(QStringLiteral("console"));
    std::optional<TVoltaEdicao> r;
    juntos(
        retidaNaSefaz(S::Consulta), [&] { r = VoltaParaEdicao(*estacao, int(id)); }, [this] { monitor(); });
    EXPECT_EQ(r, veVoltou);
    EXPECT_EQ(status(), stnEdicao) << historico();
    EXPECT_EQ(inteiro(QStringLiteral("SELECT tpemis FROM nfe_ide WHERE id_nfe = %1").arg(id)), 1);
    EXPECT_TRUE(logTem(QStringLiteral("Nada foi alterado")))
        << "the move to contingency met the take-back: " << historico();
    EXPECT_EQ(log.filter(QStringLiteral("E: Exception")).size(), 1) << "only the connection failed: " << historico();
}

// The voiding of the note's number is at the authority when the console takes the note back; the authority
// refuses it. The note stays in edition, as the console left it, and the refusal is kept in the voiding's row.
TEST_F(ConcorrenciaNfeTest, ARefusedVoidingFindsTheNoteTakenBackAndLeavesIt)
{
    nfe->GerarInutilizacao(int(id), 0, 0);
    ASSERT_EQ(status(), stnFila) << pergunta.Registro().join(QLatin1Char('|')).toStdString();
    retem(S::Inutilizacao, TRespostaSefaz::Codigo(241));
    const std::unique_ptr<TDBConnection> estacao = TestConnection(QStringLiteral("console"));
    std::optional<TVoltaEdicao> r;
    comRespostaRetida(
        S::Inutilizacao, [&] { r = VoltaParaEdicao(*estacao, int(id)); },
        [this] { nfe->EnviarInutilizacao(nfe->ZOVaNFe1(), int(id), log); });
    ASSERT_FALSE(HasFailure());
    EXPECT_EQ(r, veVoltou);
    EXPECT_EQ(inteiro(QStringLiteral("SELECT nfe_inu_proc_cstat FROM nfe_inutilizacao WHERE id_nfe = %1").arg(id)), 241)
        << historico();
    EXPECT_EQ(status(), stnEdicao) << historico();
    EXPECT_TRUE(logTem(QStringLiteral("alterado por outro usuário ou pelo monitor"))) << historico();
}
