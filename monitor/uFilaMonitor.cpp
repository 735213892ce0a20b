// uFilaMonitor: the fiscal queue of KivoMonitor.
#include "monitor/uFilaMonitor.h"
#include "core/catalogues/uCodigos.h"

#include "core/data/DBConnection.h"
#include "core/uParametrosDaPassagem.h"

#include <QTime>

#include <exception>

namespace
{
// The columns every NF-e kind shares; `pedido` holds the request columns of the kind (12, 14 to 18).
QString selectNFe(const QString &pedido)
{
    // `pedido` is cut at its '|': the part before it becomes the attempt column ahead of tpamb,
    // the part after it the five status columns behind tpamb. UNION matches columns by position,
    // so each kind must give the same number in the same order. Both parts go into one arg call,
    // so a percent sign inside the first is not taken for a place marker.
    return QStringLiteral(
               "SELECT n.id, n.id_status, i.mod, i.nnf, i.serie, i.natop, e.emp_nome, p.pes_nome, "
               "CAST(t.vnf AS double precision) AS vnf, n.id_empresa, n.id_pessoa_endereco, %1, CASE i.tpamb WHEN 1 "
               "THEN 'Produção' WHEN 2 THEN 'Homologação' ELSE '' END AS tpamb, %2, 0 AS id_mdfe, 0 AS encerramento")
        .arg(pedido.section(QLatin1Char('|'), 0, 0), pedido.section(QLatin1Char('|'), 1, 1));
}

// Inner joins: a document without totals, company or recipient yields no row and is not sent by
// the kinds that use this text.
const char *const kJuntasNFe = " FROM nfe n JOIN nfe_ide i ON i.id_nfe = n.id JOIN nfe_total_icmstot t ON t.id_nfe = "
                               "n.id JOIN empresa e ON e.id = n.id_empresa JOIN pessoa_endereco pe ON pe.id = "
                               "n.id_pessoa_endereco JOIN pessoa p ON p.id = pe.id_pessoa ";

// The constant 0 columns mean "nothing requested" and a null means "still to do". Despacha tests
// for null, so writing NULL in place of one of these zeros would make an authorization row also
// send a cancellation, a correction letter or a voiding.
const char *const kAutorizacao =
    "a.nfe_aut_numero_tentativa|a.nfe_aut_env_cstat, a.nfe_aut_proc_cstat, 0 AS nfe_can_proc_cstat, 0 AS "
    "nfe_car_proc_cstat, 0 AS nfe_inu_proc_cstat";

// The person of an MDF-e: the recipient of the first NF-e it lists.
const char *const kPessoaMDFe =
    "(SELECT pp.pes_nome FROM mdfe_doc d JOIN mdfe_doc_mun dm ON dm.id_mdfe_doc = d.id JOIN mdfe_doc_mun_nfe dn ON "
    "dn.id_mdfe_doc_mun = dm.id JOIN nfe nn ON nn.id = dn.id_nfe JOIN pessoa_endereco ppe ON ppe.id = "
    "nn.id_pessoa_endereco JOIN pessoa pp ON pp.id = ppe.id_pessoa WHERE d.id_mdfe = m.id LIMIT 1)";

// Gives the MDF-e columns the NF-e names and positions, with fixed values where an MDF-e has none,
// so both can share one UNION. It carries its own FROM; the caller appends only the request
// table's join and the condition.
QString selectMDFe(const QString &tentativa, const QString &pedido, const QString &idMdfe, const QString &enc)
{
    return QStringLiteral("SELECT m.id, m.id_status, i.mod, CAST(i.nmdf AS integer) AS nnf, i.serie, "
                          "CAST('MDFE' AS varchar(60)) AS natop, e.emp_nome, %1 AS pes_nome, CAST(t.vcarga AS double "
                          "precision) AS vnf, m.id_empresa, 1 AS id_pessoa_endereco, %2, CASE i.tpamb WHEN 1 THEN "
                          "'Produção' WHEN 2 THEN 'Homologação' ELSE '' END AS tpamb, %3, 0 AS nfe_can_proc_cstat, 0 "
                          "AS nfe_car_proc_cstat, 0 AS nfe_inu_proc_cstat, %4 AS id_mdfe, %5 AS encerramento FROM mdfe "
                          "m JOIN mdfe_ide i ON i.id_mdfe = m.id JOIN mdfe_tot t ON t.id_mdfe = m.id JOIN empresa e ON "
                          "e.id = m.id_empresa ")
        .arg(QString::fromLatin1(kPessoaMDFe), tentativa, pedido, idMdfe, enc);
}

// Keeps a database null apart from 0, which toInt alone would merge; the dispatch depends on that
// difference.
std::optional<int> inteiroOuNulo(const QVariant &v)
{
    if (!v.isValid() || v.isNull())
        return std::nullopt;
    return v.toInt();
}
} // namespace

// The states enter as text made from their names: the query is PREPAREd once per session, and PREPARE takes no
// bound values.
QString SqlFilaMonitor()
{
    const QString juntas = QString::fromLatin1(kJuntasNFe);
    const QString aut = QString::fromLatin1(kAutorizacao);
    QStringList partes;
    // A contingency document whose re-send was accepted for later processing (103) waits for its result here too.
    partes << QStringLiteral("--nfe contigencia\n") + selectNFe(aut) + juntas +
                  QStringLiteral("JOIN nfe_autorizacao a ON a.id_nfe = n.id WHERE n.id_status = %1 AND "
                                 "a.nfe_aut_env_cstat IN (999, 103) AND a.nfe_aut_proc_cstat IS NULL")
                      .arg(stnContingencia);
    // Two cases wait here: nothing sent yet (sending code null), or a batch received with 103
    // whose result is still null. A document with any other sending code is not picked up by this
    // part.
    partes << QStringLiteral("--nfe autorizacao\n") + selectNFe(aut) + juntas +
                  QStringLiteral("JOIN nfe_autorizacao a ON a.id_nfe = n.id WHERE n.id_status = %1 AND "
                                 "(a.nfe_aut_env_cstat IS NULL OR (a.nfe_aut_env_cstat = 103 AND "
                                 "a.nfe_aut_proc_cstat IS NULL))")
                      .arg(stnFila);
    // The authorization codes are fixed at 0, so an approved document enters this part only to be
    // cancelled. If it also awaits a correction letter it appears twice, once per request, and
    // UNION keeps both because their null columns differ.
    partes << QStringLiteral("--nfe cancelamento\n") +
                  selectNFe(QStringLiteral("0 AS nfe_aut_numero_tentativa|0 AS nfe_aut_env_cstat, 0 AS "
                                           "nfe_aut_proc_cstat, c.nfe_can_proc_cstat, 0 AS nfe_car_proc_cstat, 0 AS "
                                           "nfe_inu_proc_cstat")) +
                  juntas +
                  QStringLiteral("JOIN nfe_cancelamento c ON c.id_nfe = n.id WHERE n.id_status = %1 AND "
                                 "c.nfe_can_proc_cstat IS NULL")
                      .arg(stnAprovada);
    partes << QStringLiteral("--nfe Carta Correcao\n") +
                  selectNFe(QStringLiteral("0 AS nfe_aut_numero_tentativa|0 AS nfe_aut_env_cstat, 0 AS "
                                           "nfe_aut_proc_cstat, 0 AS nfe_can_proc_cstat, c.nfe_car_proc_cstat, 0 AS "
                                           "nfe_inu_proc_cstat")) +
                  juntas +
                  QStringLiteral("JOIN nfe_carta_correcao c ON c.id_nfe = n.id WHERE n.id_status = %1 AND "
                                 "c.nfe_car_proc_cstat IS NULL")
                      .arg(stnAprovada);
    // A voided number may have neither totals nor recipient.
    partes << QStringLiteral("--nfe inutilizacao\n") +
                  selectNFe(QStringLiteral("0 AS nfe_aut_numero_tentativa|0 AS nfe_aut_env_cstat, 0 AS "
                                           "nfe_aut_proc_cstat, 0 AS nfe_can_proc_cstat, 0 AS nfe_car_proc_cstat, "
                                           "u.nfe_inu_proc_cstat")) +
                  QStringLiteral(" FROM nfe n JOIN nfe_ide i ON i.id_nfe = n.id LEFT JOIN nfe_total_icmstot t ON "
                                 "t.id_nfe = n.id LEFT JOIN empresa e ON e.id = n.id_empresa LEFT JOIN "
                                 "pessoa_endereco pe ON pe.id = n.id_pessoa_endereco LEFT JOIN pessoa p ON p.id = "
                                 "pe.id_pessoa JOIN nfe_inutilizacao u ON u.id_nfe = n.id WHERE n.id_status <> %1 AND "
                                 "u.nfe_inu_proc_cstat IS NULL")
                      .arg(stnAprovada);
    // The last argument, 0, fills `encerramento`, which keeps a row awaiting authorization from
    // being closed in the same pass.
    partes << QStringLiteral("--mdfe autorizacao\n") +
                  selectMDFe(QStringLiteral("a.mde_aut_numero_tentativa AS nfe_aut_numero_tentativa"),
                             QStringLiteral("a.mdfe_aut_env_cstat AS nfe_aut_env_cstat, a.mdfe_aut_proc_cstat AS "
                                            "nfe_aut_proc_cstat"),
                             QStringLiteral("m.id"), QStringLiteral("0")) +
                  QStringLiteral("JOIN mdfe_autorizacao a ON a.id_mdfe = m.id WHERE m.id_status = %1 AND "
                                 "(a.mdfe_aut_env_cstat IS NULL OR (a.mdfe_aut_env_cstat = 103 AND "
                                 "a.mdfe_aut_proc_cstat IS NULL))")
                      .arg(stmFila);
    // The reverse of the part above: authorization codes at 0 and a null closing code, so only the
    // closing routine runs. id_mdfe is 0 here, so the document must be taken from `id`.
    partes << QStringLiteral("--mdfe encerramento\n") +
                  selectMDFe(QStringLiteral("c.mdfe_enc_nseqevento AS nfe_aut_numero_tentativa"),
                             QStringLiteral("0 AS nfe_aut_env_cstat, 0 AS nfe_aut_proc_cstat"), QStringLiteral("0"),
                             QStringLiteral("c.mdfe_enc_proc_cstat")) +
                  QStringLiteral("JOIN mdfe_encerramento c ON c.id_mdfe = m.id WHERE m.id_status = %1 AND "
                                 "c.mdfe_enc_proc_cstat IS NULL")
                      .arg(stmAutorizado);
    // Each part begins with an SQL line comment, so the line breaks are needed: without them the
    // comment would swallow the SELECT behind it. The ordering uses column positions, so moving
    // any of the first five columns changes the order in which rows are sent.
    return partes.join(QStringLiteral("\nUNION\n")) + QStringLiteral("\nORDER BY 1,2,3,4,5");
}

QVector<TTarefaFila> LeFila(TDBConnection &c)
{
    // Runs the full query text, with no lock and no prepared statement; ExecutarFila uses the
    // other overload on the result of its EXECUTE.
    return LeFila(c.exec(SqlFilaMonitor()));
}

QVector<TTarefaFila> LeFila(const TDBResult &r)
{
    QVector<TTarefaFila> fila;
    fila.reserve(r.rows.size());
    // The columns are found once; every kind of the union names them as its first part does.
    const auto coluna = [&r](const char *nome) { return r.column(QLatin1String(nome)); };
    const int c_id = coluna("id"), c_id_status = coluna("id_status"), c_mod = coluna("mod"), c_nnf = coluna("nnf"),
              c_serie = coluna("serie"), c_natop = coluna("natop"), c_emp_nome = coluna("emp_nome"),
              c_pes_nome = coluna("pes_nome"), c_vnf = coluna("vnf"), c_id_empresa = coluna("id_empresa"),
              c_id_pessoa_endereco = coluna("id_pessoa_endereco"),
              c_nfe_aut_numero_tentativa = coluna("nfe_aut_numero_tentativa"), c_tpamb = coluna("tpamb"),
              c_nfe_aut_env_cstat = coluna("nfe_aut_env_cstat"), c_nfe_aut_proc_cstat = coluna("nfe_aut_proc_cstat"),
              c_nfe_can_proc_cstat = coluna("nfe_can_proc_cstat"), c_nfe_car_proc_cstat = coluna("nfe_car_proc_cstat"),
              c_nfe_inu_proc_cstat = coluna("nfe_inu_proc_cstat"), c_id_mdfe = coluna("id_mdfe"),
              c_encerramento = coluna("encerramento");
    for (const auto &v : r.rows)
    {
        TTarefaFila t;
        t.id = v[c_id].toInt();
        t.idStatus = v[c_id_status].toInt();
        t.mod = v[c_mod].toString();
        t.nnf = v[c_nnf].toInt();
        t.serie = v[c_serie].toInt();
        t.natop = v[c_natop].toString();
        t.empNome = v[c_emp_nome].toString();
        t.pesNome = v[c_pes_nome].toString();
        t.vnf = v[c_vnf].toDouble();
        t.idEmpresa = v[c_id_empresa].toInt();
        t.idPessoaEndereco = v[c_id_pessoa_endereco].toInt();
        t.tentativa = v[c_nfe_aut_numero_tentativa].toInt();
        t.tpamb = v[c_tpamb].toString();
        // From here the request codes keep their nulls, while the plain fields turn a null into 0
        // or an empty text, as happens for a voided number without totals or recipient.
        t.autEnvCstat = inteiroOuNulo(v[c_nfe_aut_env_cstat]);
        t.autProcCstat = inteiroOuNulo(v[c_nfe_aut_proc_cstat]);
        t.canProcCstat = inteiroOuNulo(v[c_nfe_can_proc_cstat]);
        t.carProcCstat = inteiroOuNulo(v[c_nfe_car_proc_cstat]);
        t.inuProcCstat = inteiroOuNulo(v[c_nfe_inu_proc_cstat]);
        t.idMdfe = v[c_id_mdfe].toInt();
        t.encerramento = inteiroOuNulo(v[c_encerramento]);
        fila << t;
    }
    return fila;
}

// One line, whatever the message holds (the server's texts end with line breaks).
QString LinhaDeExcecao(const QString &mensagem)
{
    // simplified() turns every run of white space, line breaks included, into one space and trims
    // the ends.
    return QTime::currentTime().toString(QStringLiteral("hh:mm:ss")) + QStringLiteral(" E: Exception : ==> ") +
           mensagem.simplified();
}

TPassagemFila::TPassagemFila(TEnviosMonitor &envios) : fEnvios(envios) {}

namespace
{
// One lock of the whole server names the queue of one database: the key is the database's own oid. The same
// round trip tells whether this session holds the queue query prepared already.
const char *const kTrava =
    "SELECT pg_try_advisory_lock(20265, (SELECT oid::integer FROM pg_database WHERE datname = current_database())) "
    "AS livre, EXISTS (SELECT 1 FROM pg_prepared_statements WHERE name = 'fila_monitor') AS preparada";
// Must build the same key pair as the lock above; with another key the server would release
// nothing and the queue would stay held by this session.
const char *const kSolta = "SELECT pg_advisory_unlock(20265, (SELECT oid::integer FROM pg_database WHERE datname = "
                           "current_database()))";
} // namespace

TPassagemFila::TResultado TPassagemFila::ExecutarFila(TDBConnection &c)
{
    const TParametrosDaPassagem parametros;
    if (!c.connected())
        c.connect();
    QVector<TTarefaFila> fila;
    try
    {
        // The try variant returns at once instead of waiting, so a second monitor does not hang.
        // The lock belongs to the session, not to a transaction, and so lasts through all the
        // sending below until it is released or the session ends.
        const TDBResult trava = c.exec(QString::fromLatin1(kTrava));
        // Another session holds the queue: nothing was taken, so there is nothing to release, and
        // the connection stays open for the next try.
        if (!trava.boolean(0, QStringLiteral("livre")))
            return prOutroMonitor;
        // Planned once per session: the query is the same on every pass and most of its cost was its planning.
        if (!trava.boolean(0, QStringLiteral("preparada")))
            c.exec(QStringLiteral("PREPARE fila_monitor AS ") + SqlFilaMonitor());
        // The prepared statement fixes only the query text; each EXECUTE reads the current rows.
        fila = LeFila(c.exec(QStringLiteral("EXECUTE fila_monitor")));
    }
    catch (...)
    {
        // No lock is left and no half-read queue; the session is opened again on the next pass.
        c.disconnect();
        throw;
    }
    if (onFila)
        onFila(fila);
    if (onProcessa)
        onProcessa();
    // With an empty queue the authority is not asked and Status_Sefaz keeps its last value.
    if (!fila.isEmpty())
    {
        TStatusSefaz s;
        try
        {
            // One status query serves the whole pass, and its first row picks the service: model
            // 58 asks the MDF-e one, any other model the NF-e one. As the queue is ordered by id,
            // that is the row with the lowest id.
            s = fila.first().mod == QLatin1String("58") ? fEnvios.StatusServicoMDFe()
                                                        : fEnvios.StatusServico(fila.first());
        }
        catch (const std::exception &e)
        {
            // Marked as configured so that onStatus still receives the failure; `respondeu` stays
            // false, which holds contingency documents back for this pass.
            s.configurado = true;
            s.erro = QString::fromUtf8(e.what());
        }
        if (!s.erro.isEmpty() && onLog)
            onLog(QTime::currentTime().toString(QStringLiteral("hh:mm:ss")) + QLatin1Char(' ') + s.erro);
        // Must be set before the rows are handed out, since Despacha reads it to decide on
        // contingency re-sends. A service that was not configured counts as not answering.
        Status_Sefaz = s.configurado && s.respondeu;
        if (s.configurado && onStatus)
            onStatus(s);
        if (onProcessa)
            onProcessa();
    }
    for (const TTarefaFila &t : fila)
    {
        Despacha(t);
        if (onProcessa)
            onProcessa();
    }
    try
    {
        // The connection is kept between passes, so the lock must be released explicitly;
        // otherwise this session would go on shutting out other monitors while it counts down.
        c.exec(QString::fromLatin1(kSolta));
    }
    catch (...)
    {
        c.disconnect(); // a lost session releases the lock by itself
    }
    return prExecutada;
}

// `rotina` serves only as the prefix of the log line. Only std::exception is caught; anything else
// would leave the pass.
void TPassagemFila::chama(const char *rotina, const std::function<void()> &f)
{
    try
    {
        f();
    }
    catch (const std::exception &e)
    {
        // One failing row does not stop the queue: it stays queued and the next row goes on.
        if (onLog)
            onLog(LinhaDeExcecao(QString::fromLatin1(rotina) + QStringLiteral(": ") + QString::fromUtf8(e.what())));
    }
}

// A null code means work to do, and each part of the queue query leaves only its own kind's codes
// null. A cancellation row, for example, has both authorization codes at 0 and canProcCstat null:
// the authorization chain matches nothing and only EnviarCancelamento runs. Models other than 55,
// 65 and 58 are passed over.
void TPassagemFila::Despacha(const TTarefaFila &t)
{
    // A null becomes 0 only for the comparisons with 999; the tests for "never sent" below look at
    // the optional itself.
    const int env = t.autEnvCstat.value_or(0);
    if (t.mod == QLatin1String("55") || t.mod == QLatin1String("65"))
    {
        // A contingency document (999) is sent again only while the service answers. With
        // Status_Sefaz false it falls through all three branches, the last one excluding 999, and
        // waits for another pass. A null code sends whatever the status; 103 with a null result
        // asks for the result instead of sending twice.
        if (env == 999 && Status_Sefaz)
            chama("EnviarAutorizacao", [&] { fEnvios.EnviarAutorizacao(t.id); });
        else if (!t.autEnvCstat)
            chama("EnviarAutorizacao", [&] { fEnvios.EnviarAutorizacao(t.id); });
        else if (!t.autProcCstat && env != 999)
            chama("ConsultarAutorizacao", [&] { fEnvios.ConsultarAutorizacao(t.id); });
        // Separate tests rather than one chain with the authorization, because these requests have
        // their own null codes and do not depend on its outcome.
        if (!t.canProcCstat)
            chama("EnviarCancelamento", [&] { fEnvios.EnviarCancelamento(t.id); });
        if (!t.carProcCstat)
            chama("EnviarCartaCorrecao", [&] { fEnvios.EnviarCartaCorrecao(t.id); });
        if (!t.inuProcCstat)
            chama("EnviarInutilizacao", [&] { fEnvios.EnviarInutilizacao(t.id); });
    }
    else if (t.mod == QLatin1String("58"))
    {
        // MDF-e has no contingency re-send: a first sending does not look at Status_Sefaz, and a
        // row with 999 gets no authorization call.
        if (!t.autEnvCstat)
            chama("EnviarAutorizacao", [&] { fEnvios.EnviarAutorizacaoMDFe(t.id); });
        else if (!t.autProcCstat && env != 999)
            chama("ConsultarAutorizacao", [&] { fEnvios.ConsultarAutorizacaoMDFe(t.id); });
        if (!t.encerramento)
            chama("EnviarEncerramento", [&] { fEnvios.EnviarEncerramento(t.id); });
    }
}

// `contagem` is left alone, so stopping at 1 and starting again goes on from 1. Only stopping
// changes the status text; after a start the next tick writes it.
void TContagemMonitor::alterna()
{
    rodando = !rodando;
    if (!rodando)
        status = QStringLiteral("Parado");
}

// Does not look at `rodando`, so the caller must tick only while monitoring runs. With `contagem`
// at 2, the first tick shows 1, the second shows 0 and the third runs the pass; at the initial 0
// the very first tick runs it.
void TContagemMonitor::tick(const std::function<void()> &passagem)
{
    if (contagem != 0)
    {
        botaoHabilitado = true;
        --contagem;
        status = QStringLiteral("Parado (Iniciar monitoramento em %1 segundos...)").arg(contagem);
        return;
    }
    // Set before the pass, which may take long and lets the window repaint between rows. The
    // button stays disabled when the pass ends and is enabled by the next counting tick.
    botaoHabilitado = false;
    status = QStringLiteral("Abrindo fila");
    try
    {
        passagem();
    }
    catch (...)
    {
        // reported by the pass's caller; the countdown goes on
    }
    // Reached after a failed pass too, so a lost connection is tried again at the same pace
    // instead of on every tick.
    contagem = 2;
}
