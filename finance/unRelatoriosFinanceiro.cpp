// unRelatoriosFinanceiro: finance report providers.
#include "finance/unRelatoriosFinanceiro.h"

#include "core/catalogues/uTiposPagamento.h"
#include "core/data/DBQuery.h"
#include "core/uInicio.h"
#include "core/uMensagem.h"
#include "core/unDM.h"
#include "core/unDmRelatorios.h"
#include "finance/unDmFinanceiro.h"
#include "finance/unFinContasRecebias.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

// Supplies the finance reports with data and hooks the finance module into the steps after login.
// Each custom report has a method that reads the variables passed in, reopens its queries with
// them and adds the data sets to the report, while the plain listings are registered as SQL text.
// The queries are prepared once in the constructor; a data set is created at the first run of its
// report and reused later. RegistraModuloFinanceiro creates the data module and this object, which
// then registers its providers in the report store.
TRelatoriosFinanceiro::TRelatoriosFinanceiro(QObject *parent) : QObject(parent)
{
    qrCaixa = new TDBQuery(DM->unConn, this);
    // Joining text with a null gives null in SQL, so COALESCE keeps a missing branch or holder
    // from blanking the whole account text.
    qrCaixa->setSQL(QStringLiteral(
        "SELECT c.cai_numero, to_char(c.cai_abertura_data_hora, 'DD/MM/YYYY') AS abertura, "
        "to_char(c.cai_fechamento_data_hora, 'DD/MM/YYYY') AS fechamento, c.cai_saldo_inicial AS saldo_inicial, "
        "c.cai_saldo_final AS saldo_final, "
        "u.usr_nome, e.emp_nome, 'AG: ' || COALESCE(cb.con_ban_agencia, '') || ' CC: ' || cb.con_ban_conta || ' "
        "TITULAR: ' || COALESCE(cb.con_ban_titular, '') AS conta FROM caixa c JOIN usuario u ON u.id = c.id_usuario "
        "JOIN conta_banco cb ON cb.id = c.id_conta_banco JOIN empresa e ON e.id = cb.id_empresa WHERE c.id = :id"));
    qrSomatoria = new TDBQuery(DM->unConn, this);
    qrSomatoria->setSQL(TdmFinanceiro::SqlSomatoria());
    // Set once here; fechamentoCaixa later changes only the id.
    DefineTiposPagamento(*qrSomatoria);
    qrRecebidas = new TDBQuery(DM->unConn, this);
    qrRecebidas->setSQL(SqlContasRecebidas());
    qrPessoa = new TDBQuery(DM->unConn, this);
    // The period comes back as text beside the person's name. The casts give the two parameters a
    // date type, which to_char needs to format them.
    qrPessoa->setSQL(QStringLiteral("SELECT p.pes_nome, to_char(CAST(:di AS date), 'DD/MM/YYYY') AS inicio, "
                                    "to_char(CAST(:df AS date), 'DD/MM/YYYY') AS fim FROM pessoa p WHERE p.id = :p"));
    qrMovimento = new TDBQuery(DM->unConn, this);
    // Each movement puts its value in one of two columns: 150 with type 'C' gives 150 under
    // entrada and 0 under saida. Rows linked to an exclusion stay in the result and are marked
    // ESTORNO. The inner joins leave out movements without a cash session or a payment type.
    qrMovimento->setSQL(QStringLiteral(
        "SELECT e.ext_emissao, tp.tip_pag_descricao, c.cai_numero, CASE WHEN e.ext_tipo_movimento = 'C' THEN "
        "e.ext_valor ELSE 0 END AS entrada, CASE WHEN e.ext_tipo_movimento = 'D' THEN e.ext_valor ELSE 0 END AS "
        "saida, CASE WHEN e.id_extrato_exclusao IS NULL THEN '' ELSE 'ESTORNO' END AS estorno FROM extrato e JOIN "
        "tipo_pagamento tp ON tp.id = e.id_tipo_pagamento JOIN caixa c ON c.id = e.id_caixa WHERE e.id_pessoa = :p "
        "AND e.ext_emissao BETWEEN :di AND :df ORDER BY e.ext_emissao, e.id"));
    qrRenegociacao = new TDBQuery(DM->unConn, this);
    // The document is the CNPJ if there is one, else the CPF, else an empty text; null and blank
    // numbers are treated alike.
    qrRenegociacao->setSQL(QStringLiteral(
        "SELECT r.id, to_char(r.ren_data_hora, 'DD/MM/YYYY HH24:MI') AS data, e.emp_nome, p.pes_nome, "
        "CASE WHEN COALESCE(p.pes_cnpj, '') <> '' THEN 'CNPJ: ' || p.pes_cnpj WHEN COALESCE(p.pes_cpf, '') <> '' "
        "THEN 'CPF: ' || p.pes_cpf ELSE '' END AS documento, r.ren_valor_bruto, r.ren_valor_juros, r.ren_valor_taxa, "
        "r.ren_valor_desconto, r.ren_valor_liquido, COALESCE(r.ren_observacao, '') AS ren_observacao "
        "FROM renegociacao r JOIN empresa e ON "
        "e.id = r.id_empresa JOIN pessoa p ON p.id = r.id_pessoa WHERE r.id = :r"));
    qrCabecalho = new TDBQuery(DM->unConn, this);
    // Always gives exactly one row and takes no parameter, which is why renegociacao passes -1 for
    // it.
    qrCabecalho->setSQL(QStringLiteral("SELECT 1 AS linha"));
    // An old title settled by the renegotiation once, whatever the number of new titles it is linked to.
    const QString titulos = QStringLiteral(
        "SELECT r.id, r.rec_numero, r.rec_vencimento, r.rec_valor FROM receber r WHERE r.id IN (SELECT rp.%1 FROM "
        "renegociacao_parcela rp WHERE rp.id_renegociacao = :r) ORDER BY r.rec_vencimento, r.rec_seq_parcela, r.id");
    qrOriginais = new TDBQuery(DM->unConn, this);
    // The same text serves both lists; only the linking column put in place of %1 differs.
    qrOriginais->setSQL(titulos.arg(QStringLiteral("id_receber_antigo")));
    qrNovas = new TDBQuery(DM->unConn, this);
    qrNovas->setSQL(titulos.arg(QStringLiteral("id_receber_novo")));
}

TRelatoriosFinanceiro::~TRelatoriosFinanceiro()
{
    // The data sets were built over the queries, so they are deleted here, before the QObject base
    // frees the queries as children. Those of reports that never ran are still null, and deleting
    // null does nothing.
    delete dsCaixa;
    delete dsSomatoria;
    delete dsRecebidas;
    delete dsPessoa;
    delete dsMovimento;
    delete dsRenegociacao;
    delete dsCabecalho;
    delete dsOriginais;
    delete dsNovas;
}

namespace
{
// A report variable by name in any case; templates and callers spell them differently.
QVariant Parametro(const QVariantMap &parametros, const char *nome)
{
    // Walks the whole map because its own lookup is case-sensitive. A name that is not found gives
    // an invalid QVariant, which the helpers below turn into 0 or an invalid date.
    for (auto it = parametros.begin(); it != parametros.end(); ++it)
        if (it.key().compare(QLatin1String(nome), Qt::CaseInsensitive) == 0)
            return it.value();
    return {};
}

int Inteiro(const QVariantMap &parametros, const char *nome)
{
    // Variables may come wrapped in single quotes: "'15'" gives 15. A missing or non-numeric value
    // gives 0.
    return Parametro(parametros, nome).toString().remove(QLatin1Char('\'')).toInt();
}

QDate Data(const QVariantMap &parametros, const char *nome)
{
    // Removes quotes and outer spaces, then expects day, month and four-digit year; anything else
    // gives an invalid QDate.
    return QDate::fromString(Parametro(parametros, nome).toString().remove(QLatin1Char('\'')).trimmed(),
                             QStringLiteral("dd/MM/yyyy"));
}
} // namespace

void TRelatoriosFinanceiro::registra(TReportStore &store)
{
    // The lambdas keep a pointer to this object, so it has to live as long as the store may call
    // them.
    store.registerProvider(29, [this](TReport &r, const QVariantMap &p) { fechamentoCaixa(r, p); });
    store.registerProvider(56, [this](TReport &r, const QVariantMap &p) { contasRecebidas(r, p); });
    store.registerProvider(93, [this](TReport &r, const QVariantMap &p) { movimentacaoPessoa(r, p); });
    // These two numbers share one method; the flag tells the roll from the page.
    store.registerProvider(37, [this](TReport &r, const QVariantMap &p) { renegociacao(r, p, false); });
    store.registerProvider(72, [this](TReport &r, const QVariantMap &p) { renegociacao(r, p, true); });
    registraListagens(store);
}

// The finance listings of the report browser. A title is open while its value exceeds what its live settlements
// paid of the capital, discounts included; a statement row is a credit or a debit by its movement type.
void TRelatoriosFinanceiro::registraListagens(TReportStore &store)
{
    // %1 takes an extra condition inside the inner query, or nothing. A title of 100 with 60 of
    // capital paid and 10 of discount has 30 open; with 40 of discount it reaches 0 and drops out.
    // Deleted settlements do not count, and COALESCE makes a title without any settlement open in
    // full.
    const QString receber = QStringLiteral(
        "SELECT * FROM (SELECT p.pes_nome, r.rec_numero, r.rec_emissao, r.rec_vencimento, r.rec_valor, r.rec_valor - "
        "COALESCE((SELECT sum(COALESCE(a.rec_apl_valor_capital_pago, 0) + COALESCE(a.rec_apl_valor_desconto_cap, 0)) "
        "FROM receber_aplicado a WHERE a.id_receber = r.id AND a.rec_apl_data_exclusao IS NULL), 0) AS aberto, r.id "
        "FROM receber r JOIN pessoa p ON p.id = r.id_pessoa WHERE r.rec_exclusao IS NULL AND r.rec_inativo IS NOT "
        "TRUE %1) t WHERE aberto > 0");
    // Same rule for the payables, but without a place for an extra condition, so this text is used
    // as it stands.
    const QString pagar = QStringLiteral(
        "SELECT * FROM (SELECT p.pes_nome, g.pag_numero, g.pag_emissao, g.pag_vencimento, to_char(g.pag_vencimento, "
        "'DD/MM/YYYY') AS vencimento_texto, g.pag_valor, g.pag_valor - COALESCE((SELECT "
        "sum(COALESCE(a.pag_apl_valor_capital_pago, 0) + COALESCE(a.pag_apl_valor_desconto_cap, 0)) FROM "
        "pagar_aplicado a WHERE a.id_pagar = g.id AND a.pag_apl_data_exclusao IS NULL), 0) AS aberto, g.id FROM pagar "
        "g JOIN pessoa p ON p.id = g.id_pessoa WHERE g.pag_exclusao IS NULL AND g.pag_inativo IS NOT TRUE) t WHERE "
        "aberto > 0");
    // Name and id break ties, so titles due on the same day come out in a steady order.
    const QString porVencimento = QStringLiteral(" ORDER BY %1, pes_nome, id");
    const QString rec = QStringLiteral("Receber");
    RegistraListagem(store, this, 23, rec,
                     receber.arg(QString()) + porVencimento.arg(QStringLiteral("rec_vencimento")));
    RegistraListagem(store, this, 64, rec,
                     receber.arg(QString()) + porVencimento.arg(QStringLiteral("rec_vencimento")));
    // Narrows the open receivables to people marked for external collection.
    RegistraListagem(store, this, 74, rec,
                     receber.arg(QStringLiteral("AND p.pes_cobranca_externa")) +
                         porVencimento.arg(QStringLiteral("rec_vencimento")));
    // One row per due date: two open titles of 30 and 70 due the same day give a count of 2 and a
    // sum of 100.
    const QString demonstrativo = QStringLiteral(
        "SELECT %1 AS vencimento, count(*) AS titulos, sum(aberto) AS aberto FROM (%2) d GROUP BY %1 ORDER BY %1");
    // Both texts go into a single arg call, which fills the two places at once; the column name
    // lands in every %1 of the summary.
    RegistraListagem(store, this, 30, rec, demonstrativo.arg(QStringLiteral("rec_vencimento"), receber.arg(QString())));
    const QString pag = QStringLiteral("Pagar");
    RegistraListagem(store, this, 31, pag, demonstrativo.arg(QStringLiteral("pag_vencimento"), pagar));
    RegistraListagem(store, this, 24, pag, pagar + porVencimento.arg(QStringLiteral("pag_vencimento")));
    RegistraListagem(store, this, 81, pag, pagar + porVencimento.arg(QStringLiteral("pag_vencimento")));
    // One row per live settlement, not per title, so a title paid in three parts shows three
    // times. The amount is capital plus interest, either counted as 0 when null.
    RegistraListagem(
        store, this, 26, QStringLiteral("Pagas"),
        QStringLiteral("SELECT p.pes_nome, g.pag_numero, g.pag_vencimento, a.pag_apl_data_quitacao, "
                       "COALESCE(a.pag_apl_valor_capital_pago, 0) + COALESCE(a.pag_apl_valor_juros_pago, 0) AS pago "
                       "FROM pagar_aplicado a JOIN pagar g ON g.id = a.id_pagar JOIN pessoa p ON p.id = g.id_pessoa "
                       "WHERE a.pag_apl_data_exclusao IS NULL AND g.pag_exclusao IS NULL ORDER BY "
                       "a.pag_apl_data_quitacao, p.pes_nome, a.id"));
    // Both listings below use this value to recognise a credit; any other movement type, null
    // included, falls in the debit or outgoing column.
    const TDBParams credito{{QStringLiteral("credito"), QStringLiteral("C")}};
    // concat_ws skips nulls, and a label joined to a null is null too, so a missing bank or branch
    // disappears together with its label and separator. The left joins keep movements without a
    // bank, payment type or person.
    RegistraListagem(
        store, this, 21, QStringLiteral("Extrato"),
        QStringLiteral("SELECT concat_ws(' - ', b.ban_descricao, 'Ag. ' || cb.con_ban_agencia, 'Conta ' || "
                       "cb.con_ban_conta) AS conta, e.ext_emissao, t.tip_pag_descricao, COALESCE(p.pes_nome, '') AS "
                       "pes_nome, CASE WHEN e.ext_tipo_movimento = :credito THEN e.ext_valor ELSE 0 END AS credito, "
                       "CASE WHEN e.ext_tipo_movimento = :credito THEN 0 ELSE e.ext_valor END AS debito FROM extrato e "
                       "JOIN conta_banco cb ON cb.id = e.id_conta_banco LEFT JOIN banco b ON b.id = cb.id_banco LEFT "
                       "JOIN tipo_pagamento t ON t.id = e.id_tipo_pagamento LEFT JOIN pessoa p ON p.id = e.id_pessoa "
                       "ORDER BY cb.id, e.ext_emissao, e.id"),
        credito);
    // The lateral subquery adds up the movements of each cash session. A session without movements
    // gets null sums, which count as 0. Starting from 100, with 250 in and 80 out, the balance is
    // 270.
    RegistraListagem(
        store, this, 75, QStringLiteral("Caixas"),
        QStringLiteral("SELECT c.cai_numero, u.usr_nome, c.cai_abertura_data_hora AS abertura, "
                       "c.cai_fechamento_data_hora AS fechamento, COALESCE(c.cai_saldo_inicial, 0) AS "
                       "cai_saldo_inicial, COALESCE(m.entradas, 0) AS entradas, COALESCE(m.saidas, 0) AS saidas, "
                       "COALESCE(c.cai_saldo_inicial, 0) + COALESCE(m.entradas, 0) - COALESCE(m.saidas, 0) AS saldo "
                       "FROM caixa c LEFT JOIN usuario u ON u.id = c.id_usuario LEFT JOIN LATERAL (SELECT sum(CASE "
                       "WHEN e.ext_tipo_movimento = :credito THEN e.ext_valor ELSE 0 END) AS entradas, sum(CASE WHEN "
                       "e.ext_tipo_movimento = :credito THEN 0 ELSE e.ext_valor END) AS saidas FROM extrato e WHERE "
                       "e.id_caixa = c.id) m ON true ORDER BY c.cai_abertura_data_hora DESC, c.id DESC"),
        credito);
}

void TRelatoriosFinanceiro::renegociacao(TReport &report, const QVariantMap &parametros, bool ticket)
{
    const int entrada = Inteiro(parametros, "id_entrada");
    // The roll prints one renegotiation; the page takes the new titles of id_saida.
    const int saida = ticket ? entrada : Inteiro(parametros, "id_saida");
    // The logo's path comes quoted, as every text variable of these calls; the picture wants the bare path.
    report.setVariable(QStringLiteral("vlogo"), Parametro(parametros, "vlogo").toString().remove(QLatin1Char('\'')));
    // Each entry holds a query, the address of its data set pointer, the data set's name and the
    // id to bind. The address lets the loop store a new data set in the member itself.
    const std::tuple<TDBQuery *, TQueryReportDataSet **, const char *, int> conjuntos[] = {
        {qrRenegociacao, &dsRenegociacao, "Renegociacao", entrada},
        {qrCabecalho, &dsCabecalho, "Cabecalho", -1},
        {qrOriginais, &dsOriginais, "Originais", entrada},
        {qrNovas, &dsNovas, "Novas", saida}};
    for (auto [q, ds, nome, id] : conjuntos)
    {
        q->close();
        // Only a negative id means that the query takes no parameter; 0, the result of a missing
        // variable, is still bound.
        if (id >= 0)
            q->setParam(QStringLiteral("r"), id);
        q->open();
        // Created once and reused, since the data set stays on the same query and that query has
        // just been reopened. The destructor deletes it, so ownership stays with this object.
        if (!*ds)
            *ds = new TQueryReportDataSet(QString::fromLatin1(nome), q);
        report.addDataSet(*ds);
    }
}

void TRelatoriosFinanceiro::fechamentoCaixa(TReport &report, const QVariantMap &parametros)
{
    const int id = Inteiro(parametros, "pID_CAIXA");
    // Both queries take the same id: one for the cash session itself, the other for its totals.
    for (auto [q, ds, nome] :
         {std::tuple{qrCaixa, &dsCaixa, "Caixa"}, std::tuple{qrSomatoria, &dsSomatoria, "Somatoria"}})
    {
        q->close();
        q->setParam(QStringLiteral("id"), id);
        q->open();
        if (!*ds)
            *ds = new TQueryReportDataSet(QString::fromLatin1(nome), q);
        report.addDataSet(*ds);
    }
}

void TRelatoriosFinanceiro::contasRecebidas(TReport &report, const QVariantMap &parametros)
{
    TFiltroRecebidas f;
    f.idEmpresa = Inteiro(parametros, "pID_EMPRESA");
    f.idPessoa = Inteiro(parametros, "pID_PESSOA");
    f.de = Data(parametros, "pDT_INICIO");
    f.ate = Data(parametros, "pDT_FINAL");
    f.somenteReceber = Parametro(parametros, "pCOMP").toBool();
    qrRecebidas->close();
    // The filter structure is turned into parameters by the function that comes with this SQL, so
    // the names need not be repeated here.
    for (const TDBParam &p : ParametrosContasRecebidas(f))
        qrRecebidas->setParam(p.name, p.value);
    qrRecebidas->open();
    if (!dsRecebidas)
        dsRecebidas = new TQueryReportDataSet(QStringLiteral("Recebidas"), qrRecebidas);
    report.addDataSet(dsRecebidas);
}

void TRelatoriosFinanceiro::movimentacaoPessoa(TReport &report, const QVariantMap &parametros)
{
    const int pessoa = Inteiro(parametros, "pID_PESSOA");
    const QDate de = Data(parametros, "pDATAI"), ate = Data(parametros, "pDATAF");
    // Both queries know the same three parameters, so the period printed beside the person's name
    // matches the one that selects the movements.
    for (auto [q, ds, nome] :
         {std::tuple{qrPessoa, &dsPessoa, "Pessoa"}, std::tuple{qrMovimento, &dsMovimento, "Movimento"}})
    {
        q->close();
        q->setParam(QStringLiteral("p"), pessoa);
        q->setParam(QStringLiteral("di"), de);
        q->setParam(QStringLiteral("df"), ate);
        q->open();
        if (!*ds)
            *ds = new TQueryReportDataSet(QString::fromLatin1(nome), q);
        report.addDataSet(*ds);
    }
}

QMap<int, QByteArray> ModelosFinanceiro()
{
    // The templates are read from the resources built into the program, not from a folder on disk.
    return TDmRelatorios::ModelosDaPasta(QStringLiteral(":/modelos/financeiro"));
}

void RegistraModuloFinanceiro()
{
    // The step already installed is copied and called first, so this module adds to the chain
    // instead of replacing it. The lambda keeps its own copy, since the stored function is
    // overwritten on the next line.
    auto anterior = EtapasInicio().criaModulosPosLogin;
    EtapasInicio().criaModulosPosLogin = [anterior] {
        if (anterior)
            anterior();
        // If the step runs again while the data module exists, nothing is created or registered a
        // second time.
        if (!dmFinanceiro)
        {
            new TdmFinanceiro(DM);
            // Without the report module the finance data module is still created, just without its
            // reports. The provider object becomes a child of dmFinanceiro and lives as long as it
            // does.
            if (DmRelatorios)
            {
                (new TRelatoriosFinanceiro(dmFinanceiro))->registra(DmRelatorios->store());
                DmRelatorios->EntregaModelos(ModelosFinanceiro());
            }
        }
    };
}
