// The monitor's queue: the rows of each kind, the dispatch of each row to its sending routine, the countdown, one
// monitor per database and the window's panels.
#include "monitor/uDadosMonitor.h"
#include "monitor/uDisponibilidade.h"
#include "monitor/uEnviosMonitor.h"
#include "monitor/uEnviosNFe.h"
#include "monitor/uFilaMonitor.h"
#include "monitor/unMonitorKivo.h"

#include "core/catalogues/uConstantes.h"
#include "core/data/DBConnection.h"
#include "core/unDM.h"
#include "issuing/unDmNFE.h"
#include "fiscal/nfe/ZOVaNFe.h"
#include "fiscal/nfe/pcnConversaoNFe.h"
#include "testing/DMTeste.h"
#include "testing/RespostaAutomatica.h"
#include "testing/TelaTeste.h"
#include "testing/TestDatabase.h"

#include <QCoreApplication>
#include <QGroupBox>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTabWidget>
#include <QTableWidget>

#include <gtest/gtest.h>

#include <map>
#include <mutex>
#include <stdexcept>
#include <thread>

namespace
{
// Counts every call; a routine named in `falha` raises for that document.
class TEnviosContados : public TEnviosMonitor
{
public:
    // One entry per call, routine name and document number in call order, for example
    // "EnviarAutorizacao 7". A call that then raises is in the list too, because anota() adds the
    // entry before it throws.
    QStringList chamadas;
    // Counts just the EnviarAutorizacao calls that got past anota(), so a send that raised is not
    // counted here although chamadas lists it.
    std::map<int, int> enviosPorDocumento;
    // The answer both status queries hand back. A test sets it before the pass; left alone it is a
    // default TStatusSefaz.
    TStatusSefaz status;
    int statusNFe = 0, statusMDFe = 0;
    // Both falha and falhaId must match for a call to raise, so one document can fail while others
    // pass through the same routine.
    QString falha;
    int falhaId = 0;
    // Answers a send as the authority would, so the row leaves the queue (an empty connection: no answer).
    std::function<void(int)> responde;
    // Guards chamadas and enviosPorDocumento, since two monitor threads share one object of this
    // class in TwoMonitorsNeverTakeTheSameRow. It is a plain mutex and must not be locked again by
    // the thread that already holds it.
    std::mutex trava;

    // Records first and raises after, so a test can see that a failing row was really tried. The
    // guard frees the mutex while the exception unwinds, which lets the next row be recorded.
    void anota(const char *rotina, int id)
    {
        std::lock_guard<std::mutex> g(trava);
        chamadas << QStringLiteral("%1 %2").arg(QString::fromLatin1(rotina)).arg(id);
        if (falha == QLatin1String(rotina) && falhaId == id)
            throw std::runtime_error("falha simulada");
    }
    TStatusSefaz StatusServico(const TTarefaFila &) override
    {
        ++statusNFe;
        return status;
    }
    TStatusSefaz StatusServicoMDFe() override
    {
        ++statusMDFe;
        return status;
    }
    void EnviarAutorizacao(int id) override
    {
        // When the simulated failure strikes here, the rest of the method is skipped: no count and
        // no answer, as if the send had broken off halfway.
        anota("EnviarAutorizacao", id);
        {
            // anota() has already released the mutex, so taking it again here cannot deadlock. The
            // inner scope releases it before responde runs, which keeps the other monitor's thread
            // from waiting on the database work done there.
            std::lock_guard<std::mutex> g(trava);
            ++enviosPorDocumento[id];
        }
        if (responde)
            responde(id);
    }
    void ConsultarAutorizacao(int id) override { anota("ConsultarAutorizacao", id); }
    void EnviarCancelamento(int id) override { anota("EnviarCancelamento", id); }
    void EnviarCartaCorrecao(int id) override { anota("EnviarCartaCorrecao", id); }
    void EnviarInutilizacao(int id) override { anota("EnviarInutilizacao", id); }
    void EnviarAutorizacaoMDFe(int id) override { anota("EnviarAutorizacaoMDFe", id); }
    void ConsultarAutorizacaoMDFe(int id) override { anota("ConsultarAutorizacaoMDFe", id); }
    void EnviarEncerramento(int id) override { anota("EnviarEncerramento", id); }
};

// An answered status query in which only the code varies. The fixed values show up in the window
// tests: tpAmb 2 reads "Homologação", cUF 35 reads "SP", and the reason text stays the same even
// for a code such as 217.
TStatusSefaz respondeu(int cStat)
{
    TStatusSefaz s;
    s.configurado = true;
    s.respondeu = true;
    s.cStat = cStat;
    s.tpAmb = 2;
    s.xMotivo = QStringLiteral("Servico em Operacao");
    s.cUF = 35;
    return s;
}
} // namespace

// Writes queue rows straight into the tables through admin, so each test picks the exact status
// and codes. A document enters the queue by two steps: nfe() or mdfe() makes it, then
// autorizacao() or an insert in the test adds the pending event.
class FilaMonitorTest : public TTesteComDM
{
protected:
    void SetUp() override
    {
        KIVO_REQUIRE_DATABASE();
        prepara(bdEsquema);
        // Person and address share the number 9001. nfe() points id_pessoa_endereco at this
        // address, and the window test expects this name in the grid.
        admin->execScript(QStringLiteral(
            "INSERT INTO pessoa (id, pes_nome) VALUES (9001, 'CLIENTE DA FILA');"
            "INSERT INTO pessoa_endereco (id, id_pessoa, id_ti_tipo_endereco) VALUES (9001, 9001, 2001);"));
    }
    // An NF-e of model `mod` in status `status`, with identification and totals; `endereco` false leaves it
    // without recipient and totals.
    void nfe(int id, int status, const char *mod = "65", bool endereco = true)
    {
        // With session_replication_role set to replica, PostgreSQL does not fire ordinary
        // triggers, those behind foreign keys included, so the document needs no full set of
        // parent rows. The script must end by going back to origin, or later statements of this
        // session would skip the triggers too. The id also serves as the nfe_ide key and as the
        // number nnf, so ids must differ within a test.
        admin->execScript(
            QStringLiteral(
                "SET session_replication_role = replica;"
                "INSERT INTO nfe (id, versao, id_chave, id_status, id_operacao, id_empresa, entsai, "
                "id_pessoa_endereco) "
                "VALUES (%1, '4.00', '', %2, 1, 1, 'S', %4);"
                "INSERT INTO nfe_ide (id, id_nfe, cuf, cnf, natop, indpag, mod, serie, nnf, demi, tpnf, cmunfg, tpamb) "
                "VALUES (%1, %1, 35, 1, 'VENDA', 0, '%3', 1, %1, CURRENT_DATE, 1, 3550308, 2);"
                "%5"
                "SET session_replication_role = origin;")
                .arg(id)
                .arg(status)
                .arg(QString::fromLatin1(mod))
                .arg(endereco ? QStringLiteral("9001") : QStringLiteral("NULL"))
                .arg(endereco ? QStringLiteral("INSERT INTO nfe_total_icmstot (id, id_nfe, vnf) VALUES (%1, %1, 10.5);")
                                    .arg(id)
                              : QString()));
    }
    // An empty QVariant stands for a code not yet received and shows up as "-" in linha(). Env is
    // the answer to the send, proc the result of the processing: 103 with an empty proc is a
    // document accepted whose result is still to be asked.
    void autorizacao(int id, int nfeId, const QVariant &env, const QVariant &proc)
    {
        admin->exec(QStringLiteral("INSERT INTO nfe_autorizacao (id, id_nfe, nfe_aut_env_cstat, nfe_aut_proc_cstat, "
                                   "nfe_aut_numero_tentativa) VALUES (:id, :n, :e, :p, 1)"),
                    {{QStringLiteral("id"), id},
                     {QStringLiteral("n"), nfeId},
                     {QStringLiteral("e"), env},
                     {QStringLiteral("p"), proc}});
    }
    // Makes the manifest only, under the same suspended triggers as nfe(). It does not queue
    // anything by itself: the test adds a row in mdfe_autorizacao or mdfe_encerramento for that.
    void mdfe(int id, int status)
    {
        admin->execScript(
            QStringLiteral("SET session_replication_role = replica;"
                           "INSERT INTO mdfe (id, versao, id_chave, id_status, id_operacao, id_empresa, entsai) VALUES "
                           "(%1, '3.00', '', %2, 1, 1, 'S');"
                           "INSERT INTO mdfe_ide (id, id_mdfe, cuf, mod, serie, nmdf, tpamb) VALUES (%1, %1, 35, '58', "
                           "1, '%1', 2);"
                           "INSERT INTO mdfe_tot (id, id_mdfe, vcarga) VALUES (%1, %1, 99);"
                           "SET session_replication_role = origin;")
                .arg(id)
                .arg(status));
    }
    // Flattens a queue row into one text so that a whole queue can be compared as a list, and a
    // mismatch prints readably. QString::arg reads up to two digits after the percent sign, so
    // filling %1 leaves %10 alone.
    static QString linha(const TTarefaFila &t)
    {
        // Keeps an empty code apart from a zero, because the dispatch depends on it: "-" marks the
        // pending step of the row, while 0 means that the step does not concern it.
        const auto v = [](const std::optional<int> &o) { return o ? QString::number(*o) : QStringLiteral("-"); };
        return QStringLiteral("%1 %2 %3 env=%4 proc=%5 can=%6 car=%7 inu=%8 mdfe=%9 enc=%10")
            .arg(t.id)
            .arg(t.idStatus)
            .arg(t.mod, v(t.autEnvCstat), v(t.autProcCstat), v(t.canProcCstat), v(t.carProcCstat), v(t.inuProcCstat))
            .arg(t.idMdfe)
            .arg(v(t.encerramento));
    }
};

// One row of each kind, the mended contingency one included, and the decoys that must stay out.
TEST_F(FilaMonitorTest, EachKindGivesItsRowsAndNothingElse)
{
    // Status 6 with no send code is a document waiting for its first send; the next one, with 103,
    // waits for its result.
    nfe(1, 6);
    autorizacao(1, 1, QVariant(), QVariant());
    nfe(2, 6);
    autorizacao(2, 2, 103, QVariant());
    // Status 7 with 999 is a contingency document to be sent again, which the dispatch does only
    // while the service is up.
    nfe(3, 7);
    autorizacao(3, 3, 999, QVariant());
    nfe(4, 7);
    autorizacao(4, 4, 103, QVariant()); // a contingency re-send accepted for later processing
    nfe(5, 1);
    admin->exec(QStringLiteral("INSERT INTO nfe_cancelamento (id, id_nfe, nfe_can_tpamb, nfe_can_chnfe, nfe_can_xjust) "
                               "VALUES (5, 5, 2, 'K', 'CANCELAMENTO DE TESTE')"));
    nfe(6, 1);
    admin->exec(QStringLiteral("INSERT INTO nfe_carta_correcao (id, id_nfe, nfe_car_tpamb, nfe_car_chnfe, "
                               "nfe_car_xcorrecao) VALUES (6, 6, 2, 'K', 'CORRECAO DE TESTE')"));
    nfe(7, 5, "55", false); // a voided number: neither totals nor recipient
    admin->exec(
        QStringLiteral("INSERT INTO nfe_inutilizacao (id, id_nfe, nfe_inu_tpamb, nfe_inu_ano, nfe_inu_cnpj, "
                       "nfe_inu_mod, nfe_inu_serie, nfe_inu_nnfini, nfe_inu_nnffin, nfe_inu_xjust) VALUES (7, 7, "
                       "2, 26, '1', 55, 1, 7, 7, 'INUTILIZACAO DE TESTE')"));
    // The two manifests differ in their pending step: 8 has an authorisation row without codes, 9
    // a closing without an answer. Only the first is expected to carry its own number in idMdfe.
    mdfe(8, 6);
    admin->exec(QStringLiteral("INSERT INTO mdfe_autorizacao (id, id_mdfe) VALUES (8, 8)"));
    mdfe(9, 1);
    admin->exec(QStringLiteral("INSERT INTO mdfe_encerramento (id, id_mdfe, mdfe_enc_tpamb, mdfe_enc_chnfe) VALUES "
                               "(9, 9, 2, 'K')"));
    // decoys
    nfe(20, 6);
    // Each decoy misses the queue by one detail. This one has status 6 like documents 1 and 2, but
    // its send code is 104, neither empty nor 103.
    autorizacao(20, 20, 104, QVariant());
    nfe(21, 7);
    // Same status and send code as document 3, but a result of 100 is already stored, so there is
    // nothing left to send.
    autorizacao(21, 21, 999, 100);
    nfe(22, 1);
    // The same kind of voiding as document 7, but on a document in status 1 instead of 5, so it
    // must not be picked up.
    admin->exec(QStringLiteral("INSERT INTO nfe_inutilizacao (id, id_nfe, nfe_inu_tpamb, nfe_inu_ano, nfe_inu_cnpj, "
                               "nfe_inu_mod, nfe_inu_serie, nfe_inu_nnfini, nfe_inu_nnffin, nfe_inu_xjust) VALUES (22, "
                               "22, 2, 26, '1', 55, 1, 22, 22, 'INUTILIZACAO DE TESTE')"));
    nfe(23, 6, "65", false); // no recipient: never an authorisation row
    autorizacao(23, 23, QVariant(), QVariant());

    QStringList linhas;
    for (const TTarefaFila &t : LeFila(*admin))
        linhas << linha(t);
    // The comparison covers order as well as content. Reading across, each row has "-" only in the
    // columns of its own pending step: document 5 has it under can, document 7 under inu, and
    // document 1 under both env and proc, as neither code has arrived.
    EXPECT_EQ(linhas, (QStringList{
                          "1 6 65 env=- proc=- can=0 car=0 inu=0 mdfe=0 enc=0",
                          "2 6 65 env=103 proc=- can=0 car=0 inu=0 mdfe=0 enc=0",
                          "3 7 65 env=999 proc=- can=0 car=0 inu=0 mdfe=0 enc=0",
                          "4 7 65 env=103 proc=- can=0 car=0 inu=0 mdfe=0 enc=0",
                          "5 1 65 env=0 proc=0 can=- car=0 inu=0 mdfe=0 enc=0",
                          "6 1 65 env=0 proc=0 can=0 car=- inu=0 mdfe=0 enc=0",
                          "7 5 55 env=0 proc=0 can=0 car=0 inu=- mdfe=0 enc=0",
                          "8 6 58 env=- proc=- can=0 car=0 inu=0 mdfe=8 enc=0",
                          "9 1 58 env=0 proc=0 can=0 car=0 inu=0 mdfe=0 enc=-",
                      }));
    // The section marks are matched letter for letter, so correcting the spelling of a comment
    // inside the query text breaks this check.
    const QString sql = SqlFilaMonitor();
    for (const char *k : {"--nfe contigencia", "--nfe autorizacao", "--nfe cancelamento", "--nfe Carta Correcao",
                          "--nfe inutilizacao", "--mdfe autorizacao", "--mdfe encerramento"})
        EXPECT_TRUE(sql.contains(QString::fromLatin1(k))) << k;
    // The sort is by column position, so inserting or moving one of the first five columns of the
    // query changes the order in which rows are dispatched.
    EXPECT_TRUE(sql.endsWith(QStringLiteral("ORDER BY 1,2,3,4,5")));
}

// Each row goes to the routine of its kind, and only the first row's model asks the status service.
TEST(FilaMonitorDespacho, EachRowCallsTheRoutineOfItsKind)
{
    // Builds a row by its codes alone. The defaults of 0 say "not this kind", so a case needs to
    // pass std::nullopt only for the step that is pending: t("55", 0, 0, 0, std::nullopt) is a
    // correction letter and nothing else.
    const auto t = [](const char *mod, std::optional<int> env, std::optional<int> proc, std::optional<int> can = 0,
                      std::optional<int> car = 0, std::optional<int> inu = 0, std::optional<int> enc = 0) {
        TTarefaFila f;
        f.id = 7;
        f.mod = QString::fromLatin1(mod);
        f.autEnvCstat = env;
        f.autProcCstat = proc;
        f.canProcCstat = can;
        f.carProcCstat = car;
        f.inuProcCstat = inu;
        f.encerramento = enc;
        return f;
    };
    const struct
    {
        const char *caso;
        TTarefaFila linha;
        // Whether the authority's service counts as up when the row is dispatched. It decides the
        // 999 cases: the same row is sent with true and left alone with false, while a first send
        // goes out even with false.
        bool statusSefaz;
        QStringList chamadas;
    } casos[] = {
        {"55 without send code sends", t("55", std::nullopt, std::nullopt), false, {"EnviarAutorizacao 7"}},
        {"103 without result queries", t("65", 103, std::nullopt), false, {"ConsultarAutorizacao 7"}},
        {"999 sends with the service up", t("65", 999, std::nullopt), true, {"EnviarAutorizacao 7"}},
        {"999 waits with the service down", t("65", 999, std::nullopt), false, {}},
        {"a cancellation row calls only its routine", t("65", 0, 0, std::nullopt), true, {"EnviarCancelamento 7"}},
        {"a correction letter", t("55", 0, 0, 0, std::nullopt), true, {"EnviarCartaCorrecao 7"}},
        {"a voiding", t("55", 0, 0, 0, 0, std::nullopt), true, {"EnviarInutilizacao 7"}},
        {"MDF-e authorisation", t("58", std::nullopt, std::nullopt), true, {"EnviarAutorizacaoMDFe 7"}},
        {"MDF-e result", t("58", 103, std::nullopt), true, {"ConsultarAutorizacaoMDFe 7"}},
        {"MDF-e closing", t("58", 0, 0, 0, 0, 0, std::nullopt), true, {"EnviarEncerramento 7"}},
        {"57 calls nothing", t("57", std::nullopt, std::nullopt), true, {}},
    };
    for (const auto &c : casos)
    {
        SCOPED_TRACE(c.caso);
        TEnviosContados envios;
        // A new recorder and a new pass for each case, so neither a call nor a status can carry
        // over from the case before.
        TPassagemFila p(envios);
        // Set by hand because Despacha() is called on its own here, without the status query that
        // a full pass makes.
        p.Status_Sefaz = c.statusSefaz;
        p.Despacha(c.linha);
        EXPECT_EQ(envios.chamadas, c.chamadas);
    }
}

// One pass object and one connection go through several passes in turn: empty queue, empty queue
// after a reconnect, then three rows of which the first raises. The stages build on each other, so
// their order matters.
TEST_F(FilaMonitorTest, StatusOfTheFirstRowsModelAndAFailingRowDoesNotStopTheQueue)
{
    TEnviosContados envios;
    envios.status = respondeu(107);
    QStringList log;
    TPassagemFila p(envios);
    p.onLog = [&](const QString &l) { log << l; };
    TDBConnection c;
    // Only the settings are taken over here; the test does not open the connection. That it is
    // connected after the first pass shows that the pass opens it.
    c.assignConnectionValues(*admin);

    // An empty queue asks nothing and keeps the last status.
    p.Status_Sefaz = true;
    EXPECT_EQ(p.ExecutarFila(c), TPassagemFila::prExecutada);
    EXPECT_EQ(envios.statusNFe + envios.statusMDFe, 0);
    EXPECT_TRUE(p.Status_Sefaz);
    // The connection is kept with the queue query prepared on it, and the queue is free between passes.
    ASSERT_TRUE(c.connected());
    // pg_prepared_statements lists the statements of the current session only, so the question has
    // to be asked on c itself and not through admin.
    EXPECT_EQ(c.exec(QStringLiteral("SELECT count(*) FROM pg_prepared_statements WHERE name = 'fila_monitor'"))
                  .rows[0][0]
                  .toInt(),
              1);
    {
        // A second monitor in miniature: its own connection and its own pass, run while c is still
        // open. Were the queue still held by c's session, this pass could not report prExecutada.
        TDBConnection outro;
        outro.assignConnectionValues(*admin);
        TEnviosContados nada;
        TPassagemFila segundo(nada);
        EXPECT_EQ(segundo.ExecutarFila(outro), TPassagemFila::prExecutada) << "the lock was released";
    }
    // A session opened again meanwhile holds no prepared query: the pass prepares it again.
    c.disconnect();
    c.connect();
    EXPECT_EQ(p.ExecutarFila(c), TPassagemFila::prExecutada);

    // Number 3 puts the manifest ahead of documents 5 and 6, which makes it the row whose model
    // chooses the status service and also the first one to fail.
    mdfe(3, 6);
    admin->exec(QStringLiteral("INSERT INTO mdfe_autorizacao (id, id_mdfe) VALUES (3, 3)"));
    nfe(5, 6);
    autorizacao(5, 5, QVariant(), QVariant());
    nfe(6, 6);
    autorizacao(6, 6, QVariant(), QVariant());
    envios.falha = QStringLiteral("EnviarAutorizacaoMDFe");
    envios.falhaId = 3;
    p.ExecutarFila(c);
    EXPECT_EQ(envios.statusMDFe, 1) << "an MDF-e first asks the MDF-e status service only";
    EXPECT_EQ(envios.statusNFe, 0);
    // The manifest's call is listed although it raised, and the two sends after it show that the
    // exception ended only its own row.
    EXPECT_EQ(envios.chamadas, (QStringList{"EnviarAutorizacaoMDFe 3", "EnviarAutorizacao 5", "EnviarAutorizacao 6"}));
    // An ASSERT, because the next check reads log[0], which does not exist in an empty list.
    ASSERT_EQ(log.size(), 1);
    EXPECT_TRUE(log[0].contains(QStringLiteral(" E: Exception : ==> EnviarAutorizacao: falha simulada")))
        << log[0].toStdString();
}

// Two monitors on one database with twenty queued NFC-e: each is sent exactly once.
TEST_F(FilaMonitorTest, TwoMonitorsNeverTakeTheSameRow)
{
    // Twenty documents, 100 to 119, all waiting for their first send, give the two threads enough
    // rows to collide on.
    for (int id = 100; id < 120; ++id)
    {
        nfe(id, 6);
        autorizacao(id, id, QVariant(), QVariant());
    }
    TEnviosContados envios;
    envios.status = respondeu(107);
    // The answer a synchronous authority gives, written as the sending routine writes it.
    envios.responde = [&](int id) {
        // This runs on the thread of whichever monitor did the send, so it opens a connection of
        // its own instead of sending statements over admin from two threads at once.
        TDBConnection r;
        r.assignConnectionValues(*admin);
        r.connect();
        // The codes 104 and 100 are what takes the row out of the queue. Without them the document
        // would still be pending at the next of the five passes and would be sent again, which the
        // count per document would report.
        r.exec(QStringLiteral("UPDATE nfe_autorizacao SET nfe_aut_env_cstat = 104, nfe_aut_proc_cstat = 100 WHERE "
                              "id_nfe = :id"),
               {{QStringLiteral("id"), id}});
        r.exec(QStringLiteral("UPDATE nfe SET id_status = 1 WHERE id = :id"), {{QStringLiteral("id"), id}});
    };
    // Each thread has its own connection and its own pass, as two separate programs would. They
    // share only envios, whose record of sends is kept under a mutex.
    const auto monitor = [&] {
        TDBConnection c;
        c.assignConnectionValues(*admin);
        TPassagemFila p(envios);
        for (int i = 0; i < 5; ++i)
            p.ExecutarFila(c);
    };
    std::thread a(monitor), b(monitor);
    // Both threads must have ended before the map is read below, since the checks read it without
    // taking the mutex.
    a.join();
    b.join();
    // The size check catches a document that was never sent, which has no entry in the map and
    // which the loop would therefore miss. The loop catches one sent twice.
    ASSERT_EQ(envios.enviosPorDocumento.size(), 20u);
    for (const auto &[id, vezes] : envios.enviosPorDocumento)
        EXPECT_EQ(vezes, 1) << id;
    EXPECT_EQ(admin->exec(QStringLiteral("SELECT count(*) FROM nfe WHERE id_status = 1")).rows[0][0].toInt(), 20);
}

TEST(FilaMonitorContagem, CountdownRunsAPassOnTheThirdTickAndResumesAfterAStop)
{
    // The ticks are called by hand, so no real time passes. Traced: the first tick runs a pass and
    // sets the count to 2, the second shows 1, the stop keeps that 1, the tick after the restart
    // shows 0, and the next one runs a pass again.
    TContagemMonitor c;
    int passagens = 0;
    const auto passa = [&] { ++passagens; };
    c.alterna();
    EXPECT_EQ(c.legendaBotao(), QStringLiteral("Parar Monitoramento"));
    c.tick(passa);
    EXPECT_EQ(passagens, 1) << "a first start runs a pass on the first tick";
    EXPECT_EQ(c.status, QStringLiteral("Abrindo fila"));
    // The button stays disabled after the tick that ran the pass; the following tick enables it
    // again.
    EXPECT_FALSE(c.botaoHabilitado);
    EXPECT_EQ(c.contagem, 2);
    c.tick(passa);
    EXPECT_EQ(c.status, QStringLiteral("Parado (Iniciar monitoramento em 1 segundos...)"));
    EXPECT_TRUE(c.botaoHabilitado);
    // Stopping changes the text and the caption but not the count, which is why the restart goes
    // on to 0 instead of running a pass at once.
    c.alterna();
    EXPECT_EQ(c.status, QStringLiteral("Parado"));
    EXPECT_EQ(c.legendaBotao(), QStringLiteral("Iniciar Monitoramento"));
    c.alterna();
    c.tick(passa);
    EXPECT_EQ(c.status, QStringLiteral("Parado (Iniciar monitoramento em 0 segundos...)")) << "resumed";
    // The exception must not leave tick(), or the test would end here. This callback does not
    // touch passagens, so the counter is still 1 afterwards.
    c.tick([] { throw std::runtime_error("banco fora do ar"); });
    EXPECT_EQ(c.contagem, 2) << "a failed pass returns to the countdown";
    EXPECT_EQ(passagens, 1);
}

// The expected declaration of each service, for both layouts.
TEST(Disponibilidade, WsdlDeclaresTheExpectedElement)
{
    // Wraps one element in a small WSDL page. The closing tag is added here, so elemento must be
    // an opening tag that is not closed; tipo is the element's content, by default a mixed complex
    // type.
    const auto wsdl = [](const char *elemento, const char *tipo = "<s:complexType mixed=\"true\"/>") {
        return QByteArray("<?xml version=\"1.0\"?><wsdl:definitions xmlns:wsdl=\"http://schemas.xmlsoap.org/wsdl/\" "
                          "xmlns:s=\"http://www.w3.org/2001/XMLSchema\"><wsdl:types><s:schema>") +
               elemento + tipo + "</s:element></s:schema></wsdl:types></wsdl:definitions>";
    };
    const struct
    {
        const char *caso;
        QByteArray pagina;
        int servico;
        bool v310;
        // The expected verdict. The cases go in near pairs: the 4.00 status element passes with
        // nillable and fails without it, and the very same element fails when the 3.10 layout is
        // asked for.
        bool ok;
    } casos[] = {
        {"4.00 status", wsdl("<s:element name=\"nfeResultMsg\" nillable=\"true\">"), sdStatus, false, true},
        {"4.00 status without nillable", wsdl("<s:element name=\"nfeResultMsg\">"), sdStatus, false, false},
        {"not a mixed type", wsdl("<s:element name=\"nfeResultMsg\" nillable=\"true\">", "<s:complexType/>"), sdStatus,
         false, false},
        {"4.00 registry", wsdl("<s:element maxOccurs=\"1\" minOccurs=\"0\" name=\"nfeDadosMsg\">"), sdCadastro, false,
         true},
        {"3.10 status", wsdl("<s:element name=\"nfeStatusServicoNF2Result\">"), sdStatus, true, true},
        {"3.10 voiding with the 4.00 element", wsdl("<s:element name=\"nfeResultMsg\" nillable=\"true\">"),
         sdInutilizacao, true, false},
        {"an error page", QByteArray("<html><body>Servico indisponivel</body></html>"), sdStatus, false, false},
        {"no page", QByteArray(), sdEvento, false, false},
    };
    for (const auto &c : casos)
    {
        SCOPED_TRACE(c.caso);
        EXPECT_EQ(WsdlDeclaraElemento(c.pagina, c.servico, c.v310), c.ok);
    }
    // Service names depend on the layout as well: the second argument false gives the 4.00 name,
    // true the 3.10 one, which for events has no number at the end.
    EXPECT_EQ(NomeServicoWsdl(sdStatus, false), QStringLiteral("NfeStatusServico4"));
    EXPECT_EQ(NomeServicoWsdl(sdEvento, true), QStringLiteral("RecepcaoEvento"));
    EXPECT_EQ(ProximoServico(sdStatus, true), sdEvento) << "NFC-e skips the registry";
    EXPECT_EQ(ProximoServico(sdStatus, false), sdCadastro);
    EXPECT_EQ(ProximoServico(sdInutilizacao, false), sdNenhum);
}

// The test preparation without the window: a document the authority settled (authorised, cancelled, inutilised,
// denied: status 1 to 4) stays as it is; any other goes back to status 6 to be sent again; inside a caller's
// transaction the caller's rollback undoes it.
TEST_F(FilaMonitorTest, TestPreparationSparesSettledDocumentsAndFollowsTheCallersTransaction)
{
    using DadosMonitor::TPreparoTeste;
    const struct
    {
        int status;
        TPreparoTeste esperado;
        int depois;
    } casos[] = {
        {0, TPreparoTeste::Preparada, 6}, {1, TPreparoTeste::Liquidada, 1}, {2, TPreparoTeste::Liquidada, 2},
        {3, TPreparoTeste::Liquidada, 3}, {4, TPreparoTeste::Liquidada, 4}, {5, TPreparoTeste::Preparada, 6},
        {6, TPreparoTeste::Preparada, 6},
    };
    // Reads through admin, the connection that PreparaNFeTeste also uses, so it sees changes that
    // are not committed yet. The check inside the open transaction below relies on that.
    const auto status = [this](int id) {
        return admin->exec(QStringLiteral("SELECT id_status FROM nfe WHERE id = :id"), {{QStringLiteral("id"), id}})
            .integer(0, QStringLiteral("id_status"));
    };
    // Each status gets a document of its own, from 41 for status 0 up to 47 for status 6, so no
    // case starts from what another one left.
    int id = 41;
    for (const auto &c : casos)
    {
        SCOPED_TRACE(c.status);
        nfe(id, c.status);
        EXPECT_EQ(DadosMonitor::PreparaNFeTeste(*admin, id), c.esperado);
        EXPECT_EQ(status(id), c.depois);
        ++id;
    }
    // No document has this number: the answer must be Ausente, distinct from Liquidada, which
    // means found but left alone.
    EXPECT_EQ(DadosMonitor::PreparaNFeTeste(*admin, 999999), TPreparoTeste::Ausente);

    nfe(60, 5);
    {
        // The caller's transaction is already open when the preparation runs. Document 60 goes
        // from 5 to 6 inside it and is back at 5 after the rollback, which could not happen if the
        // preparation committed on its own.
        TDBTransaction externa(*admin);
        EXPECT_EQ(DadosMonitor::PreparaNFeTeste(*admin, 60), TPreparoTeste::Preparada);
        EXPECT_EQ(status(60), 6);
        externa.rollback();
    }
    EXPECT_EQ(status(60), 5);
}

// Adds nothing to the fixture. It gives the tests that build the window a suite name of their own
// while keeping the helpers that fill the queue.
class JanelaMonitorTest : public FilaMonitorTest
{};

// The window runs as the monitor's role on both connections; the status panel shows the answer and the label
// blinks unless the service is in operation.
TEST_F(JanelaMonitorTest, MonitorRoleStatusPanelAndBlink)
{
    TEnviosContados envios;
    // Building the window is enough to change the account: the very next query on DM's main
    // connection is already expected to run as the monitor's role.
    TdfmMonitorKivo j(envios);
    EXPECT_EQ(DM->unConn->exec(QStringLiteral("SELECT current_user")).rows[0][0].toString(), MonitorUserName());
    DM->unConnAux->connect();
    EXPECT_EQ(DM->unConnAux->exec(QStringLiteral("SELECT current_user")).rows[0][0].toString(), MonitorUserName());
    EXPECT_EQ(MonitorUserName(), QStringLiteral("monitorkivo")) << "the installer's role when no key is set";
    EXPECT_FALSE(j.pgControl->isTabVisible(j.pgControl->indexOf(j.abaConfiguracao))) << "support mode is off";

    j.MostraStatus(respondeu(107));
    EXPECT_EQ(j.edtAmbiente->text(), QStringLiteral("Homologação"));
    EXPECT_EQ(j.edtStatus->text(), QStringLiteral("107 : Servico em Operacao"));
    EXPECT_EQ(j.edtUF->text(), QStringLiteral("SP"));
    // The timer's handler is called directly, so the test needs neither an event loop nor a wait
    // for the blink.
    j.Timer1Timer();
    EXPECT_EQ(j.edtStatus->palette().color(QPalette::Window), QColor(Qt::white));
    // Reason, state and environment are the same as for 107, so the code alone makes the label
    // blink.
    j.MostraStatus(respondeu(217));
    j.Timer1Timer();
    const QColor primeira = j.edtStatus->palette().color(QPalette::Window);
    j.Timer1Timer();
    const QColor segunda = j.edtStatus->palette().color(QPalette::Window);
    // Two ticks in a row must show the two reds, whichever comes first. Comparing sets leaves the
    // starting colour open and still fails if both ticks paint the same one.
    EXPECT_EQ((QSet<QRgb>{primeira.rgb(), segunda.rgb()}),
              (QSet<QRgb>{QColor(255, 198, 198).rgb(), QColor(255, 0, 0).rgb()}));

    // A pass through the window fills the grid with the queue it read.
    nfe(1, 6);
    autorizacao(1, 1, QVariant(), QVariant());
    envios.status = respondeu(107);
    // Unlike the passes in the queue tests, this one goes through the window, so the grid and
    // statusSefaz() are updated as well. The answer 107 set just above is what makes the service
    // count as up.
    EXPECT_TRUE(j.ExecutarFila());
    EXPECT_EQ(j.grdDados->rowCount(), 1);
    EXPECT_EQ(j.grdDados->item(0, 5)->text(), QStringLiteral("CLIENTE DA FILA"));
    EXPECT_TRUE(j.statusSefaz());
    // A look at the window on a common notebook screen.
    j.resize(1366, 768);
    j.show();
    QCoreApplication::processEvents();
    EXPECT_TRUE(j.grab().save(QStringLiteral("/tmp/monitor_1366x768.png")));
}

// A status query the service never answered shows its reason in "Status Serviço" and blinks; an answer after it
// shows the code and stops the blinking.
TEST_F(JanelaMonitorTest, StatusServiceWithoutAnswerSaysWhyAndBlinks)
{
    TEnviosContados envios;
    TdfmMonitorKivo j(envios);
    // Only configurado and erro are filled in, and respondeu keeps its default: the query was
    // made, but no answer came. This is a different case from an answer with a bad code.
    TStatusSefaz s;
    s.configurado = true;
    s.erro = QStringLiteral("Falha na conexão com https://homologacao.example/NFeStatusServico4: tempo esgotado");
    j.MostraStatus(s);
    EXPECT_EQ(j.edtStatus->toolTip(), QStringLiteral("Sem resposta do serviço: ") + s.erro);
    // The label's text may hold zero-width spaces (U+200B), which let a long address wrap. They
    // are taken out of a copy before comparing; the tooltip is expected to hold the plain text.
    EXPECT_EQ(j.edtStatus->text().remove(QChar(0x200B)), j.edtStatus->toolTip());
    EXPECT_EQ(j.edtAmbiente->text(), QString()) << "no answer names no environment";
    j.resize(1366, 768);
    j.show();
    QCoreApplication::processEvents();
    GuardaTela(&j, QStringLiteral("monitor-status-sem-resposta"));
    j.Timer1Timer();
    const QColor primeira = j.edtStatus->palette().color(QPalette::Window);
    j.Timer1Timer();
    EXPECT_EQ((QSet<QRgb>{primeira.rgb(), j.edtStatus->palette().color(QPalette::Window).rgb()}),
              (QSet<QRgb>{QColor(255, 198, 198).rgb(), QColor(255, 0, 0).rgb()}));
    j.MostraStatus(respondeu(107));
    j.Timer1Timer();
    EXPECT_EQ(j.edtStatus->palette().color(QPalette::Window), QColor(Qt::white));
}

// A wrong monitor password: an empty grid, no dialog, one log line per failed pass, and passes go on.
TEST_F(JanelaMonitorTest, WrongPasswordFailsThePassWithOneLogLine)
{
    // The stored password is encoded and then escaped for the ini file, so a test must write it
    // the same way. It has to be in place before the window is built, because the window already
    // tries to connect then.
    TParametro().gravarChave(QStringLiteral("Connection"), QStringLiteral("Monitor Password"),
                             EscapeIniValue(EnDeCrypt(QStringLiteral("senha-errada"))));
    TEnviosContados envios;
    TdfmMonitorKivo j(envios);
    EXPECT_EQ(j.grdDados->rowCount(), 0);
    // The window says at once which database and account it could not reach.
    EXPECT_TRUE(j.lblAviso->text().startsWith(QStringLiteral("Sem conexão com o banco de dados %1 em %2:%3 como %4: ")
                                                  .arg(TestDatabaseName(), TestServer().host)
                                                  .arg(TestServer().port)
                                                  .arg(MonitorUserName())))
        << j.lblAviso->text().toStdString();
    // The message names database, server, port and account, but it must never show the password.
    // The log line is checked for the same thing further down.
    EXPECT_FALSE(j.lblAviso->text().contains(QStringLiteral("senha-errada")));
    // Starting and then a single tick is enough for a pass, because the first tick after a first
    // start runs one without counting down.
    j.btIniciarClick();
    j.TimerMonitorTimer();
    const QStringList linhas = j.mmLogGeral->toPlainText().split(QLatin1Char('\n'), Qt::SkipEmptyParts);
    ASSERT_EQ(linhas.size(), 1) << j.mmLogGeral->toPlainText().toStdString();
    EXPECT_TRUE(linhas[0].contains(QStringLiteral(" E: Exception : ==> "))) << linhas[0].toStdString();
    EXPECT_FALSE(linhas[0].contains(QStringLiteral("senha-errada")));
    EXPECT_FALSE(j.lblAviso->text().isEmpty());
    // A failed pass goes back to the countdown in the same way as a good one, so monitoring goes
    // on without anybody pressing the button.
    EXPECT_EQ(j.contagem().contagem, 2) << "the next pass is counted down";
}

// The availability page starts in production whatever the environment the company issues in (parameter 6), and a
// service found unavailable is logged with the reason.
TEST_F(JanelaMonitorTest, AvailabilityStartsInProductionAndSaysWhyACheckFailed)
{
    for (const char *valor : {"1", "2"})
    {
        SCOPED_TRACE(valor);
        // Sets the general value and replaces the company values with one row for each company, so
        // both levels agree on the environment and no older company value can decide the outcome.
        admin->execScript(QStringLiteral("UPDATE parametro SET par_valor = '%1' WHERE id = 6; DELETE FROM "
                                         "empresa_parametro WHERE id_parametro = 6; INSERT INTO empresa_parametro "
                                         "(id_empresa, id_parametro, emp_par_valor) SELECT id, 6, '%1' FROM empresa;")
                              .arg(QString::fromLatin1(valor)));
        TEnviosContados envios;
        TdfmMonitorKivo j(envios);
        EXPECT_TRUE(j.rbProducao->isChecked());
        EXPECT_FALSE(j.rbHomologacao->isChecked());
    }
    TEnviosContados envios;
    TdfmMonitorKivo j(envios);
    // Stands in for the download, so no request leaves the test. The page is a valid answer but
    // declares no expected element, which is enough for the service to count as unavailable.
    j.buscaPagina = [](const QString &) { return QByteArray("<html>Servidor em manutencao</html>"); };
    // The key is put together from model, environment letter, layout version and service name. The
    // two radio buttons chosen below must match its "NFe" and "H", or the address would not be
    // found.
    TParametro().gravarChave(QStringLiteral("Disponibilidade"), QStringLiteral("NFe_H_4.00_NfeStatusServico4"),
                             QStringLiteral("https://sefaz.example/status.asmx?wsdl"));
    j.rbNFe->setChecked(true);
    j.rbHomologacao->setChecked(true);
    // Emptied just before the check, so the text found afterwards can only come from Navega().
    j.mmLogGeral->clear();
    j.Navega(sdStatus);
    EXPECT_FALSE(j.pnServico->property("disponivel").toBool());
    EXPECT_TRUE(j.mmLogGeral->toPlainText().contains(QStringLiteral("Servidor em manutencao")))
        << j.mmLogGeral->toPlainText().toStdString();
}

// The addresses asked follow the layout version of the model chosen: the NFC-e's own, the NF-e's own.
TEST_F(JanelaMonitorTest, AvailabilityAsksTheAddressOfTheChosenModelsVersion)
{
    TParametro p;
    for (const char *modelo : {"NFe", "NFCe"})
    {
        // Four addresses, one for each pair of model and version, and all different. The address
        // asked for therefore tells which key was read, for example "NFCe-310" for the NFC-e in
        // 3.10.
        p.gravarChave(QStringLiteral("Disponibilidade"), QStringLiteral("%1_H_3.10_NfeStatusServico2").arg(modelo),
                      QStringLiteral("https://sefaz.example/%1-310.asmx?wsdl").arg(modelo));
        p.gravarChave(QStringLiteral("Disponibilidade"), QStringLiteral("%1_H_4.00_NfeStatusServico4").arg(modelo),
                      QStringLiteral("https://sefaz.example/%1-400.asmx?wsdl").arg(modelo));
    }
    const struct
    {
        // In each case the two models have different versions. A window that read the other
        // model's version would ask for a different address and fail: with 4.00 and 3.10, the
        // NFC-e must ask for 310 and the NF-e for 400.
        const char *versaoNfe, *versaoNfce;
        bool nfce;
        const char *esperada;
    } casos[] = {
        {"4.00", "3.10", true, "https://sefaz.example/NFCe-310.asmx?wsdl"},
        {"3.10", "4.00", true, "https://sefaz.example/NFCe-400.asmx?wsdl"},
        {"3.10", "4.00", false, "https://sefaz.example/NFe-310.asmx?wsdl"},
        {"4.00", "3.10", false, "https://sefaz.example/NFe-400.asmx?wsdl"},
    };
    for (const auto &c : casos)
    {
        SCOPED_TRACE(c.esperada);
        // One statement sets both versions: the CASE gives each parameter row its own value, and
        // the WHERE keeps other parameters out of it. It runs before the window is built.
        admin->exec(QStringLiteral("UPDATE empresa_parametro SET emp_par_valor = CASE id_parametro WHEN :pnfe THEN "
                                   ":nfe ELSE :nfce END WHERE id_parametro IN (:pnfe, :pnfce)"),
                    {{QStringLiteral("pnfe"), PAR_FISCAL_NFE_VERSAO_NFE_EMP},
                     {QStringLiteral("pnfce"), PAR_FISCAL_NFCE_VERSAO_NFCE_EMP},
                     {QStringLiteral("nfe"), QString::fromLatin1(c.versaoNfe)},
                     {QStringLiteral("nfce"), QString::fromLatin1(c.versaoNfce)}});
        TEnviosContados envios;
        TdfmMonitorKivo j(envios);
        QStringList pedidas;
        // Records the address and returns an empty page. The check fails as a result, but only the
        // address asked for matters here.
        j.buscaPagina = [&](const QString &url) {
            pedidas << url;
            return QByteArray();
        };
        (c.nfce ? j.rbNFCe : j.rbNFe)->setChecked(true);
        j.rbHomologacao->setChecked(true);
        j.Navega(sdStatus);
        // Stops the case before first() is called, which is not allowed on an empty list.
        ASSERT_FALSE(pedidas.isEmpty());
        EXPECT_EQ(pedidas.first(), QString::fromLatin1(c.esperada));
    }
}

// "Consultar todos abaixo" with NFC-e walks 10, 12, 13, 14 and colours each panel by its page.
TEST_F(JanelaMonitorTest, AvailabilityChecksColourThePanels)
{
    TEnviosContados envios;
    TdfmMonitorKivo j(envios);
    QStringList pedidas;
    // Answers by address: the voiding service gets an error page and the others a page with the
    // 4.00 element, so a single walk produces both outcomes.
    j.buscaPagina = [&](const QString &url) {
        pedidas << url;
        if (url.contains(QStringLiteral("NfeInutilizacao")))
            return QByteArray("<html>fora do ar</html>");
        return QByteArray("<d xmlns:s=\"http://www.w3.org/2001/XMLSchema\"><s:element name=\"nfeResultMsg\" "
                          "nillable=\"true\"><s:complexType mixed=\"true\"/></s:element></d>");
    };
    TParametro p;
    // The registry gets an address too. That it is still not asked for shows that the walk skips
    // it for the NFC-e, and not that it merely had nowhere to go.
    for (const char *s :
         {"NfeStatusServico4", "CadConsultaCadastro4", "RecepcaoEvento4", "NfeConsulta4", "NfeInutilizacao4"})
        p.gravarChave(QStringLiteral("Disponibilidade"), QStringLiteral("NFCe_P_4.00_%1").arg(QString::fromLatin1(s)),
                      QStringLiteral("https://sefaz.example/%1.asmx?wsdl").arg(QString::fromLatin1(s)));
    j.rbNFCe->setChecked(true);
    j.rbProducao->setChecked(true); // the addresses configured above are production's
    j.btConsultarTodosClick();
    // The five configured services less the registry.
    EXPECT_EQ(pedidas.size(), 4);
    EXPECT_FALSE(pedidas.join(QLatin1Char(' ')).contains(QStringLiteral("Cadastro")));
    EXPECT_EQ(j.pnServico->text(), QStringLiteral("Status Serviço-P-NFCe"));
    EXPECT_TRUE(j.pnServico->property("disponivel").toBool());
    EXPECT_TRUE(j.pnEvento->property("disponivel").toBool());
    EXPECT_FALSE(j.pnInutilizacao->property("disponivel").toBool());
    // The property is tested for existence, since toBool() would read false both for a failed
    // check and for one that was never made.
    EXPECT_FALSE(j.pnCadastro->property("disponivel").isValid()) << "left as reset";
    EXPECT_EQ(j.pnCadastro->text(), QStringLiteral("Cons. Cadastro"));

    // The environment chosen by a click: its group's hint names it in the panel's caption.
    j.rbHomologacao->click();
    // rbHomologacao was clicked while rbNFCe was set with setChecked() further up; the hint of
    // each group must follow in both cases.
    EXPECT_EQ(j.rgTpAmb->toolTip(), QStringLiteral("H"));
    EXPECT_EQ(j.rgTpMod->toolTip(), QStringLiteral("NFCe"));
    // Written while the window is already open, so the address has to be read when the check is
    // made and not when the window is built.
    p.gravarChave(QStringLiteral("Disponibilidade"), QStringLiteral("NFCe_H_4.00_RecepcaoEvento4"),
                  QStringLiteral("https://hom.sefaz.example/RecepcaoEvento4.asmx?wsdl"));
    // A click on a panel checks that one service. The list of requests goes on growing from the
    // walk above, hence last().
    j.pnEvento->click();
    EXPECT_EQ(pedidas.last(), QStringLiteral("https://hom.sefaz.example/RecepcaoEvento4.asmx?wsdl"));
    EXPECT_EQ(j.pnEvento->text(), QStringLiteral("Recep. Eventos-H-NFCe"));

    QString aberta;
    // Takes the place of the browser, so the test only learns which address would have been
    // opened.
    j.abreNavegador = [&](const QString &url) { aberta = url; };
    j.rbNFe->setChecked(true);
    j.JvBitBtn1Click();
    EXPECT_TRUE(aberta.startsWith(QStringLiteral("https://"))) << aberta.toStdString();
}

// The status line follows the engine's status; idle and the statuses not listed read "Parado".
TEST(FilaMonitorStatusMotor, TextOfEachEngineStatus)
{
    const struct
    {
        TStatusZOVaNFe status;
        const char *texto;
    } casos[] = {
        {stNFeStatusServico, "Verificando Status do serviço"},
        {stNFeRecepcao, "Enviando dados da NFe"},
        {stNFeRetRecepcao, "Recebendo dados da NFe"},
        {stNFeInutilizacao, "Enviando pedido de Inutilização"},
        {stNFeCCe, "Enviando Carta de Correção"},
        {stIdle, "Parado"},
        {stAdmCSCNFCe, "Parado"},
    };
    // The expected texts hold accented letters and are read as UTF-8; fromLatin1 would garble
    // them.
    for (const auto &c : casos)
        EXPECT_EQ(TextoStatusNFe(c.status), QString::fromUtf8(c.texto)) << c.texto;
}

// The issuing module's handlers of its engine's events: without the monitor's hooks (the main program) they do
// nothing; wired, the log line reaches the communication log and the status the status line, and the handled flag
// stays as it came, so that an engine error still raises.
TEST_F(JanelaMonitorTest, EngineEventsGoThroughTheModulesHandlers)
{
    TEnviosProgramados envios;
    TDmNfe modulo(DM);
    TZOVaNFe &motor = modulo.ZOVaNFe1();
    // The module connects its handlers by itself, before any monitor exists. The calls below would
    // be invalid on empty handlers, hence the ASSERT.
    ASSERT_TRUE(motor.OnGerarLog && motor.OnStatusChange);
    bool tratado = false;
    // Sent before the hooks are set. The window's log is later checked for this text, to show that
    // the line was dropped and not kept back until a monitor appeared.
    motor.OnGerarLog("linha sem monitor", tratado);
    motor.SetStatus(stNFeRecepcao);
    EXPECT_FALSE(tratado);
    TdfmMonitorKivo j(envios);
    // From here on the module's handlers pass log lines and status texts to the window. The
    // lambdas hold j by reference, so they may be called only while the window exists.
    LigaEnviosNFe(
        envios, modulo, [&j](const QString &l) { j.GerarLog(l); }, {},
        [&j](const QString &t) { j.MostraStatusMotor(t); });
    // The text begins with "ERRO" on purpose: even for an error the handler only logs, and tratado
    // must come back false as it went in.
    motor.OnGerarLog("ERRO: linha do motor", tratado);
    EXPECT_FALSE(tratado);
    EXPECT_TRUE(j.mmLogGeral->toPlainText().contains(QStringLiteral("ERRO: linha do motor")));
    EXPECT_FALSE(j.mmLogGeral->toPlainText().contains(QStringLiteral("linha sem monitor")));
    motor.SetStatus(stNFeCCe);
    EXPECT_EQ(j.lblStatus->text(), QStringLiteral("Enviando Carta de Correção"));
    // Idle again while monitoring runs: the line reads "Parado" all the same.
    j.contagem().alterna();
    // alterna() is a toggle, so this makes sure that it started the monitoring instead of stopping
    // it.
    ASSERT_TRUE(j.contagem().rodando);
    motor.SetStatus(stIdle);
    EXPECT_EQ(j.lblStatus->text(), QStringLiteral("Parado"));
}

// "Preparar NFE Teste" never reopens a document the authority settled; "Gerar Autorização" queues the row
// through the issuing module and "Enviar Cancelamento" does nothing.
TEST_F(JanelaMonitorTest, DeveloperPagePreparesAndQueuesTheTestRow)
{
    TEnviosContados envios;
    TDmNfe modulo(DM);
    TdfmMonitorKivo j(envios);
    nfe(31, 1);
    nfe(32, 5);
    j.ReabreTabelas();
    // The grid is expected to list 31 in row 0 and 32 in row 1. The selections below go by row
    // number, so a wrong count has to stop the test here.
    ASSERT_EQ(j.grdNfeT->rowCount(), 2);
    const auto status = [&](int id) {
        return admin->exec(QStringLiteral("SELECT id_status FROM nfe WHERE id = %1").arg(id)).rows[0][0].toInt();
    };
    {
        // Answers the message box while it is in scope and keeps its text, so the click does not
        // wait for a user. Exactly one message is expected for the settled document.
        TRespostaAutomatica r;
        j.grdNfeT->setCurrentCell(0, 0);
        j.btPrepararNFeTesteClick();
        EXPECT_EQ(r.textos.size(), 1);
    }
    EXPECT_EQ(status(31), 1) << "an authorised document stays as it is";
    j.grdNfeT->setCurrentCell(1, 0);
    j.btPrepararNFeTesteClick();
    EXPECT_EQ(status(32), 6);
    EXPECT_EQ(admin->exec(QStringLiteral("SELECT tpamb FROM nfe_ide WHERE id_nfe = 32")).rows[0][0].toInt(), 2);

    // The status is changed behind the window's back, so the tables are read again before the row
    // is selected anew. The check on idNfeTeste() makes sure the button acts on document 32.
    admin->exec(QStringLiteral("UPDATE nfe SET id_status = 0 WHERE id = 32"));
    j.ReabreTabelas();
    j.grdNfeT->setCurrentCell(1, 0);
    ASSERT_EQ(j.idNfeTeste(), 32);
    ASSERT_EQ(j.botoesNFe.size(), 9);
    EXPECT_EQ(j.botoesNFe[0]->text(), QStringLiteral("Gerar Autorização"));
    j.botoesNFe[0]->click();
    EXPECT_EQ(status(32), 6) << modulo.PerguntaPadrao().Registro().join(QLatin1Char('\n')).toStdString()
                             << j.mmLogGeral->toPlainText().toStdString();
    // The fixture gave document 32 no authorisation row, so the one counted here was made by the
    // button.
    EXPECT_EQ(admin->exec(QStringLiteral("SELECT count(*) FROM nfe_autorizacao WHERE id_nfe = 32")).rows[0][0].toInt(),
              1);
    // Compared after the click, so that even a single line written by the button would show.
    const QString antes = j.mmLogGeral->toPlainText();
    j.botoesNFe[4]->click(); // "Enviar Cancelamento"
    EXPECT_EQ(j.mmLogGeral->toPlainText(), antes);
    // Covers the whole test: preparing and queueing only change the database, and the sending is
    // left to a pass of the queue.
    EXPECT_TRUE(envios.chamadas.isEmpty());
}

// Until the program has the MDF-e data module each MDF-e operation writes the notice; "GERA MDfe (Tabelas)" only
// asks; "Abrir Tabela" lists every manifest, newest first.
TEST_F(JanelaMonitorTest, MdfePageWithoutTheMdfeModule)
{
    mdfe(41, 6);
    mdfe(42, 1);
    TEnviosProgramados envios;
    TdfmMonitorKivo j(envios);
    QStringList pedidos;
    // Stands in for the input box, which would otherwise wait for a user. It records title and
    // text joined by "|" and always answers "5".
    j.pedeTexto = [&](const QString &titulo, const QString &texto) {
        pedidos << titulo + QLatin1Char('|') + texto;
        return QStringLiteral("5");
    };
    ASSERT_EQ(j.botoesMDFe.size(), 9);
    const struct
    {
        int botao;
        const char *legenda;
        // Whether the click must write the notice. Button 4 is left out of the table because it
        // opens the list of manifests and is checked separately at the end.
        bool aviso;
    } casos[] = {
        {0, "Consulta Status", true}, {1, "GERA MDfe (Tabelas)", false}, {2, "Carrega o XML", true},
        {3, "Enviar MDfe", true},     {5, "Consulta MDfe", true},        {6, "Imprimir MDfe", true},
        {7, "Cancelamento", true},    {8, "Encerramento", true},
    };
    for (const auto &c : casos)
    {
        SCOPED_TRACE(c.legenda);
        EXPECT_EQ(j.botoesMDFe[c.botao]->text(), QString::fromUtf8(c.legenda));
        j.mmLogGeral->clear();
        j.botoesMDFe[c.botao]->click();
        const QString log = j.mmLogGeral->toPlainText();
        EXPECT_EQ(log.contains(MDFeIndisponivel()), c.aviso) << log.toStdString();
        if (c.aviso)
            EXPECT_EQ(log.count(QLatin1Char('\n')), 0) << "one line";
        else
            EXPECT_TRUE(log.isEmpty());
    }
    // The list covers the clicks of the whole loop, so it also shows that no button other than
    // "GERA MDfe (Tabelas)" asked for anything.
    EXPECT_EQ(pedidos, QStringList{QStringLiteral("Digite|id tabela nfe")});
    EXPECT_EQ(j.botoesMDFe[4]->text(), QStringLiteral("Abrir Tabela"));
    j.botoesMDFe[4]->click();
    ASSERT_EQ(j.grdMdfe->rowCount(), 2);
    EXPECT_EQ(j.grdMdfe->item(0, 0)->text(), QStringLiteral("42"));
}

// A correction letter whose routine raises, sorted before a queued NFC-e, leaves it to the next pass while the
// NFC-e is still sent in this one.
TEST_F(FilaMonitorTest, ARaisingCorrectionLetterSortedFirstDoesNotStopTheAuthorisationAfterIt)
{
    // The letter is numbered 5 and the waiting document 6, so the row that raises is dispatched
    // first.
    nfe(5, 1);
    admin->exec(QStringLiteral("INSERT INTO nfe_carta_correcao (id, id_nfe, nfe_car_tpamb, nfe_car_chnfe, "
                               "nfe_car_xcorrecao) VALUES (5, 5, 2, 'K', 'CORRECAO DE TESTE')"));
    nfe(6, 6);
    autorizacao(6, 6, QVariant(), QVariant());
    TEnviosContados envios;
    envios.status = respondeu(107);
    envios.falha = QStringLiteral("EnviarCartaCorrecao");
    envios.falhaId = 5;
    QStringList log;
    TPassagemFila p(envios);
    p.onLog = [&](const QString &l) { log << l; };
    TDBConnection c;
    c.assignConnectionValues(*admin);
    // A row that raised does not change the result of the pass: it still counts as carried out,
    // and the failure shows only in the log.
    EXPECT_EQ(p.ExecutarFila(c), TPassagemFila::prExecutada);
    EXPECT_EQ(envios.chamadas, (QStringList{"EnviarCartaCorrecao 5", "EnviarAutorizacao 6"}));
    ASSERT_EQ(log.size(), 1);
    EXPECT_TRUE(log[0].contains(QStringLiteral(" E: Exception : ==> EnviarCartaCorrecao: falha simulada")))
        << log[0].toStdString();
    EXPECT_EQ(LeFila(*admin).size(), 2) << "both stay queued: the fake senders store no answer";
}
