// unRelatoriosPessoa: people report providers.
#include "people/unRelatoriosPessoa.h"

#include "core/data/DBQuery.h"
#include "core/unDM.h"
#include "core/uMensagem.h"
#include "core/unDmRelatorios.h"
#include "core/unRelatorios.h"

#include <QDir>
#include <QFile>

namespace
{
// A variable's value without the quotes the callers put around text values.
QString texto(const QVariantMap &p, const QString &nome)
{
    // QMap looks keys up case-sensitively, so the map is walked and each name compared without
    // regard to case: a caller's "PID_PESSOA" still answers a request for "pID_PESSOA". If two
    // keys differ only in case, the first in key order wins.
    for (auto it = p.begin(); it != p.end(); ++it)
        if (it.key().compare(nome, Qt::CaseInsensitive) == 0)
        {
            QString v = it.value().toString().trimmed();
            // The size test keeps a lone quote from counting as both the opening and the closing
            // one. One pair comes off: "'57'" has four characters, so mid(1, 2) leaves "57", while
            // an unquoted 57 passes through unchanged.
            if (v.size() >= 2 && v.startsWith(QLatin1Char('\'')) && v.endsWith(QLatin1Char('\'')))
                v = v.mid(1, v.size() - 2);
            return v;
        }
    // An unknown variable gives a null string, which inteiro turns into 0 and dia into an empty
    // variant.
    return QString();
}
int inteiro(const QVariantMap &p, const QString &nome)
{
    // Missing, empty and non-numeric text all become 0, because toInt returns 0 on failure. recibo
    // relies on this to notice that a variable was not supplied.
    return texto(p, nome).toInt();
}
// A date variable; a missing or unreadable one binds as no date.
QVariant dia(const QVariantMap &p, const QString &nome)
{
    // The text has to match day/month/year exactly: "'05/03/2024'" is read as 5 March, and an
    // impossible day such as 31/02/2024 gives an invalid date.
    const QDate d = QDate::fromString(texto(p, nome), QStringLiteral("dd/MM/yyyy"));
    return d.isValid() ? QVariant(d) : QVariant();
}
} // namespace

// Prepares the four parameterised queries without opening them; a provider binds the values and
// publica opens the query when its report is requested. DM is dereferenced here, so the data
// module has to exist before this object is built.
TRelatoriosPessoa::TRelatoriosPessoa(QObject *parent) : QObject(parent)
{
    // The receipt yields one row per person, company and direction, and none when nothing was
    // applied to it, since d is inner joined. Payments are summed while equal notes are merged by
    // DISTINCT: two applications to the same receivable, 100 + 5 interest and 50 + 0, give valor
    // 155 and its document once. A blank number makes the 'Documento nº' piece NULL, and concat_ws
    // then skips it.
    qrRecibo = new TDBQuery(DM->unConn, this);
    // A receipt settles receivables (the customer paid the company) or payables (the company paid the supplier);
    // "pagador" is who paid, with the document in parentheses when there is one, "recebedor" who signs.
    qrRecibo->setSQL(QStringLiteral(
        "WITH t AS (SELECT rc.id_empresa, rc.id_pessoa, false AS pagar, rc.rec_numero AS numero, rc.rec_observacao AS "
        "obs, COALESCE(a.rec_apl_valor_capital_pago, 0) + COALESCE(a.rec_apl_valor_juros_pago, 0) AS valor FROM "
        "receber_aplicado a JOIN receber rc ON rc.id = a.id_receber WHERE a.id_recibo = :id UNION ALL SELECT "
        "pg.id_empresa, pg.id_pessoa, true, pg.pag_numero, pg.pag_observacao, COALESCE(a.pag_apl_valor_capital_pago, "
        "0) + COALESCE(a.pag_apl_valor_juros_pago, 0) FROM pagar_aplicado a JOIN pagar pg ON pg.id = a.id_pagar WHERE "
        "a.id_recibo = :id), d AS (SELECT t.*, p.pes_nome, COALESCE(NULLIF(trim(p.pes_cpf), ''), "
        "NULLIF(trim(p.pes_cnpj), '')) AS doc_pessoa, e.emp_nome, NULLIF(trim(e.emp_cnpj), '') AS doc_empresa FROM t "
        "JOIN pessoa p ON p.id = t.id_pessoa LEFT JOIN empresa e ON e.id = t.id_empresa) SELECT r.id, r.rec_numero, "
        "r.rec_data, d.id_pessoa, d.pes_nome, COALESCE(d.doc_pessoa, '') AS documento, CASE WHEN d.pagar THEN "
        "d.emp_nome || COALESCE(' (' || d.doc_empresa || ')', '') ELSE d.pes_nome || COALESCE(' (' || d.doc_pessoa || "
        "')', '') END AS pagador, CASE WHEN d.pagar THEN d.pes_nome ELSE d.emp_nome END AS recebedor, sum(d.valor) AS "
        "valor, string_agg(DISTINCT concat_ws(' - ', 'Documento nº ' || NULLIF(trim(d.numero), ''), "
        "NULLIF(trim(d.obs), '')), ' / ') AS observacao FROM recibo r JOIN d ON true WHERE r.id = :id GROUP BY r.id, "
        "r.rec_numero, r.rec_data, d.id_pessoa, d.pes_nome, d.doc_pessoa, d.pagar, d.emp_nome, d.doc_empresa"));
    // The lateral subquery takes the active address with the lowest id, so a person with several
    // addresses still fills one card. The left joins keep a person who has no address or city,
    // with those columns NULL.
    qrCartao = new TDBQuery(DM->unConn, this);
    qrCartao->setSQL(QStringLiteral(
        "SELECT p.id, p.pes_nome, p.pes_fantasia, COALESCE(p.pes_cpf, p.pes_cnpj) AS documento, e.pes_end_endereco, "
        "e.pes_end_numero, e.pes_end_bairro, c.cid_nome, u.uf_sigla FROM pessoa p LEFT JOIN LATERAL (SELECT * FROM "
        "pessoa_endereco x WHERE x.id_pessoa = p.id AND x.pes_end_ativo ORDER BY x.id LIMIT 1) e ON true LEFT JOIN "
        "cidade c ON c.id = e.id_cidade LEFT JOIN uf u ON u.id = c.id_uf WHERE p.id = :id"));
    // SELECT * passes on whatever columns the database function returns, so a change to its result
    // reaches the report's data set without any edit here.
    qrConsumo = new TDBQuery(DM->unConn, this);
    qrConsumo->setSQL(QStringLiteral("SELECT * FROM fn_consulta_movimento_pessoa_credito(:id, :inicio, :fim)"));
    // Here pago counts capital and discount but not interest, and leaves out applications marked
    // as deleted. A receivable of 100 with 60 paid and 5 discounted shows pago 65 and aberto 35.
    // The same subquery is written twice, so both copies must change together. BETWEEN includes
    // both bounds, and a NULL bound matches no row.
    qrMovimento = new TDBQuery(DM->unConn, this);
    qrMovimento->setSQL(QStringLiteral(
        "SELECT p.pes_nome, r.id, r.rec_numero, r.rec_emissao, r.rec_vencimento, r.rec_valor, COALESCE((SELECT "
        "sum(COALESCE(a.rec_apl_valor_capital_pago, 0) + COALESCE(a.rec_apl_valor_desconto_cap, 0)) FROM "
        "receber_aplicado a WHERE a.id_receber = r.id AND a.rec_apl_data_exclusao IS NULL), 0) AS pago, "
        "r.rec_valor - COALESCE((SELECT sum(COALESCE(a.rec_apl_valor_capital_pago, 0) + "
        "COALESCE(a.rec_apl_valor_desconto_cap, 0)) FROM receber_aplicado a WHERE a.id_receber = r.id AND "
        "a.rec_apl_data_exclusao IS NULL), 0) AS aberto FROM receber r JOIN pessoa p ON p.id = r.id_pessoa WHERE "
        "r.id_pessoa = :id AND r.rec_exclusao IS NULL AND r.rec_emissao BETWEEN :inicio AND :fim ORDER BY "
        "r.rec_emissao, r.id"));
}

TRelatoriosPessoa::~TRelatoriosPessoa()
{
    // The data sets are created without an owner, so they are deleted by hand; those whose report
    // never ran are still null, which delete accepts. This body runs before the QObject base
    // destroys its children, so the data sets go before the queries they read.
    for (TQueryReportDataSet *d : {dsRecibo, dsCartao, dsConsumo, dsMovimento})
        delete d;
}

// Ties report numbers to provider methods. The lambdas hold a bare this, so the object must live
// as long as the store may call them.
void TRelatoriosPessoa::registra(TReportStore &store)
{
    // One lambda serves both receipt reports because recibo accepts the variable name of either
    // layout.
    const auto recibo = [this](TReport &r, const QVariantMap &p) { this->recibo(r, p); };
    store.registerProvider(42, recibo);
    store.registerProvider(61, recibo);
    store.registerProvider(82, [this](TReport &r, const QVariantMap &p) { cartao(r, p); });
    store.registerProvider(83, [this](TReport &r, const QVariantMap &p) { consumoHaver(r, p); });
    store.registerProvider(93, [this](TReport &r, const QVariantMap &p) { movimentoFinanceiro(r, p); });
    registraListagens(store);
}

// The people listings of the report browser: each person with the first active address and its first phone.
void TRelatoriosPessoa::registraListagens(TReportStore &store)
{
    // One statement serves four listings: %1 adds a condition on the address inside the lateral
    // subquery, %2 a condition on the person, and %3 is the sort order. Any other percent sign
    // followed by a digit would also be taken for a placeholder. An unset pes_ativa counts as
    // active. For the phone, IS NOT TRUE sorts false first, so a principal number comes before the
    // others, and an unset flag counts as not principal.
    const QString pessoas = QStringLiteral(
        "SELECT p.id, p.pes_nome, COALESCE(NULLIF(p.pes_cpf, ''), p.pes_cnpj) AS documento, concat_ws(', ', "
        "NULLIF(e.pes_end_endereco, ''), NULLIF(e.pes_end_numero, ''), NULLIF(e.pes_end_bairro, '')) AS endereco, "
        "CASE WHEN c.id IS NULL THEN '' ELSE c.cid_nome || '/' || u.uf_sigla END AS cidade, (SELECT concat_ws(' ', "
        "NULLIF(t.pes_tel_ddd, ''), t.pes_tel_telefone) FROM pessoa_telefone t WHERE t.id_pessoa_endereco = e.id "
        "ORDER BY t.pes_tel_principal IS NOT TRUE, t.id LIMIT 1) AS telefone, e.pes_end_fazenda_nome, "
        "e.pes_end_fazenda_ie FROM pessoa p LEFT JOIN LATERAL (SELECT * FROM pessoa_endereco x WHERE x.id_pessoa = "
        "p.id AND x.pes_end_ativo %1 ORDER BY x.id LIMIT 1) e ON true LEFT JOIN cidade c ON c.id = e.id_cidade LEFT "
        "JOIN uf u ON u.id = c.id_uf WHERE COALESCE(p.pes_ativa, true) %2 ORDER BY %3");
    // Report 17 lists everyone the shared conditions let through; the id after the name keeps
    // people with equal names in a fixed order.
    RegistraListagem(store, this, 17, QStringLiteral("Pessoas"),
                     pessoas.arg(QString(), QString(), QStringLiteral("p.pes_nome, p.id")));
    // Report 73 keeps only people whose pes_cobranca_externa is true; a NULL flag drops out as
    // well.
    RegistraListagem(
        store, this, 73, QStringLiteral("Pessoas"),
        pessoas.arg(QString(), QStringLiteral("AND p.pes_cobranca_externa"), QStringLiteral("p.pes_nome, p.id")));
    // Report 70 needs both conditions. The first makes the subquery choose among addresses with a
    // farm name, so a person with address 5 without one and address 9 with one is listed with 9.
    // The second removes people who have no such address, whom the left join would otherwise keep
    // with empty columns.
    RegistraListagem(store, this, 70, QStringLiteral("Pessoas"),
                     pessoas.arg(QStringLiteral("AND NULLIF(trim(x.pes_end_fazenda_nome), '') IS NOT NULL"),
                                 QStringLiteral("AND e.id IS NOT NULL"), QStringLiteral("p.pes_nome, p.id")));
    // Report 85 sorts by the computed city text, so people without a city, whose text is empty,
    // come before the named cities.
    RegistraListagem(store, this, 85, QStringLiteral("Pessoas"),
                     pessoas.arg(QString(), QString(), QStringLiteral("cidade, p.pes_nome, p.id")));
}

// Shared last step of the providers, which must have closed the query and bound its parameters
// beforehand. The data set is created on first use and kept through the reference to the member
// pointer, so later runs reuse it over the reopened query. It stays owned by this object, not by
// the report.
void TRelatoriosPessoa::publica(TReport &report, TDBQuery *query, TQueryReportDataSet *&dataSet, const QString &nome)
{
    query->open();
    if (!dataSet)
        dataSet = new TQueryReportDataSet(nome, query);
    report.addDataSet(dataSet);
}

// A value of 0 in id_recibo, whether missing or unreadable, makes the method fall back to pID_DOC.
// If both are missing, the query runs with id 0.
void TRelatoriosPessoa::recibo(TReport &report, const QVariantMap &parametros)
{
    // The ticket layout names the receipt pID_DOC, the page layout id_recibo.
    const int id = inteiro(parametros, QStringLiteral("id_recibo")) ? inteiro(parametros, QStringLiteral("id_recibo"))
                                                                    : inteiro(parametros, QStringLiteral("pID_DOC"));
    qrRecibo->close();
    qrRecibo->setParam(QStringLiteral("id"), id);
    publica(report, qrRecibo, dsRecibo, QStringLiteral("Recibo"));
}

// This report's variable is ID_PESSOA, without the leading p that the credit and movement reports
// use.
void TRelatoriosPessoa::cartao(TReport &report, const QVariantMap &parametros)
{
    qrCartao->close();
    qrCartao->setParam(QStringLiteral("id"), inteiro(parametros, QStringLiteral("ID_PESSOA")));
    publica(report, qrCartao, dsCartao, QStringLiteral("Pessoa"));
}

// The period comes from pDT_INI and pDT_FIN, while movimentoFinanceiro reads pDATAI and pDATAF.
// These names are the contract with the callers, and a misspelt one raises no error: it simply
// binds as no date.
void TRelatoriosPessoa::consumoHaver(TReport &report, const QVariantMap &parametros)
{
    qrConsumo->close();
    qrConsumo->setParam(QStringLiteral("id"), inteiro(parametros, QStringLiteral("pID_PESSOA")));
    qrConsumo->setParam(QStringLiteral("inicio"), dia(parametros, QStringLiteral("pDT_INI")));
    qrConsumo->setParam(QStringLiteral("fim"), dia(parametros, QStringLiteral("pDT_FIN")));
    publica(report, qrConsumo, dsConsumo, QStringLiteral("Credito"));
}

// Follows the same sequence as the other providers: close, bind, then publica to open. The query
// object is shared between runs, so each of the three parameters is set again every time.
void TRelatoriosPessoa::movimentoFinanceiro(TReport &report, const QVariantMap &parametros)
{
    qrMovimento->close();
    qrMovimento->setParam(QStringLiteral("id"), inteiro(parametros, QStringLiteral("pID_PESSOA")));
    qrMovimento->setParam(QStringLiteral("inicio"), dia(parametros, QStringLiteral("pDATAI")));
    qrMovimento->setParam(QStringLiteral("fim"), dia(parametros, QStringLiteral("pDATAF")));
    publica(report, qrMovimento, dsMovimento, QStringLiteral("Movimento"));
}

QMap<int, QByteArray> ModelosPessoa()
{
    // The ":/" prefix is Qt's resource system, so the templates are read from resources built into
    // the program and not from a folder on disk.
    return TDmRelatorios::ModelosDaPasta(QStringLiteral(":/modelos/pessoas"));
}

void EntregaModelosPessoa(TDmRelatorios &relatorios)
{
    relatorios.EntregaModelos(ModelosPessoa());
}

// Counterpart of texto, which takes the pair off again: 05/03/2024 travels as '05/03/2024' and
// reaches dia without quotes.
QString EntreAspas(const QString &texto)
{
    return QLatin1Char('\'') + texto + QLatin1Char('\'');
}

bool MostraRelatorioPessoa(int idRelatorio, const QVariantMap &variaveis)
{
    if (!DmRelatorios)
        return false;
    TReport &report = DmRelatorios->frxReport1();
    if (!DmRelatorios->PrepararRelatorio(idRelatorio, report))
        return false;
    // The variables go to the report for the template's use, and the same map is passed to the
    // provider below, which reads its parameters from there.
    for (auto it = variaveis.begin(); it != variaveis.end(); ++it)
        report.setVariable(it.key(), it.value());
    // The order matters: the provider publishes the data, prepare builds the pages from it, and
    // only then is the report shown. A std::exception from any of the three steps ends in a
    // message.
    try
    {
        DmRelatorios->store().provide(idRelatorio, report, variaveis);
        report.prepare();
        TdfmRelatorios::MostraRelatorio()(report);
    }
    catch (const std::exception &e)
    {
        Mensagem(QStringLiteral("Houve uma inconsistência durante o processo. Mensagem: ") +
                     QString::fromUtf8(e.what()),
                 MsgError);
    }
    // True is returned even after a caught failure, since false is kept for a missing service or a
    // template that could not be prepared. A caller cannot take true as proof that the report was
    // shown.
    return true;
}
