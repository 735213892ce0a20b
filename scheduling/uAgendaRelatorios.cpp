/*
 * Fills the schedule's report templates with query results. A provider registered per report
 * number turns the caller's variables into query arguments and copies the rows, as display text,
 * into a named data set that the report reads afterwards. Printing clears the report, sets the raw
 * variables, runs the provider, then prepares and shows the result, in that order. The data sets
 * sit in one map keyed by name, so reports that publish under the same name replace each other's
 * rows.
 */
#include "scheduling/uAgendaRelatorios.h"

#include "core/uMensagem.h"
#include "core/unDM.h"
#include "core/unDmRelatorios.h"
#include "core/unRelatorios.h"
#include "reports/ReportData.h"
#include "reports/ReportEngine.h"
#include "reports/ReportStore.h"
#include "scheduling/uAgendaAcompanhamento.h"
#include "scheduling/uAgendaCheckin.h"
#include "scheduling/uAgendaRegras.h"
#include "scheduling/uAgendaSemanal.h"

#include <QPointer>

#include <memory>

namespace
{
// The variables arrive as the windows set them: texts in single quotes.
QString texto(const QVariantMap &v, const char *nome)
{
    // Names match without regard to case, so the map is scanned instead of looked up. A missing
    // name yields an empty text, which the callers then read as 0, false or an invalid date.
    for (auto it = v.begin(); it != v.end(); ++it)
        if (it.key().compare(QString::fromLatin1(nome), Qt::CaseInsensitive) == 0)
        {
            QString s = it.value().toString().trimmed();
            // The size test keeps a lone quote from counting as both the opening and the closing
            // one. For 'abc', 5 characters long, mid(1, 3) leaves abc.
            if (s.size() >= 2 && s.startsWith(QLatin1Char('\'')) && s.endsWith(QLatin1Char('\'')))
                s = s.mid(1, s.size() - 2);
            return s;
        }
    return QString();
}

bool verdade(const QVariantMap &v, const char *nome)
{
    const QString s = texto(v, nome).toUpper();
    return s == QLatin1String("TRUE") || s == QLatin1String("1");
}

QDate data(const QString &s)
{
    // ISO is tried first: 2024-03-05 and 05/03/2024 both give 5 March 2024, and a text in neither
    // form gives an invalid date.
    QDate d = QDate::fromString(s, Qt::ISODate);
    if (!d.isValid())
        d = QDate::fromString(s, QStringLiteral("dd/MM/yyyy"));
    return d;
}

QString exibe(const QVariant &v)
{
    switch (v.metaType().id())
    {
    case QMetaType::QTime: return v.toTime().toString(QStringLiteral("HH:mm"));
    case QMetaType::QDate: return v.toDate().toString(QStringLiteral("dd/MM/yyyy"));
    case QMetaType::QDateTime: return v.toDateTime().toString(QStringLiteral("dd/MM/yyyy HH:mm"));
    default: return v.toString();
    }
}

// The data sets live as long as the provider: a report reads them after the provider returns.
std::map<QString, std::unique_ptr<TReportMemDataSet>> &conjuntos()
{
    static std::map<QString, std::unique_ptr<TReportMemDataSet>> c;
    return c;
}

void publica(TReport &report, const QString &nome, const TDBResult &r, const std::function<bool(int)> &filtro = {})
{
    auto &ds = conjuntos()[nome];
    // This destroys the earlier set of the same name, so a report that still points at it must
    // drop it first.
    ds = std::make_unique<TReportMemDataSet>(nome);
    for (const auto &c : r.columns)
        ds->addField(c.name, TReportFieldType::ftString);
    for (int i = 0; i < r.rows.size(); ++i)
    {
        // The filter receives the row's index in the query result, not its position among the rows
        // kept.
        if (filtro && !filtro(i))
            continue;
        ds->append();
        for (int c = 0; c < r.columns.size(); ++c)
            ds->setValue(r.columns[c].name, exibe(r.rows[i][c]));
    }
    report.addDataSet(ds.get());
}
} // namespace

void RegistraRelatoriosAgenda(TReportStore &store)
{
    store.registerProvider(44, [](TReport &r, const QVariantMap &v) {
        const int id = texto(v, "id_agenda").toInt();
        publica(r, QStringLiteral("Checkin"), LeHorarioAcompanhamento(*DM->unConn, id));
        r.setVariable(QStringLiteral("lista_servicos"), texto(v, "lista_servicos"));
    });
    store.registerProvider(45, [](TReport &r, const QVariantMap &) {
        const QDate hoje = HojeAgenda();
        publica(r, QStringLiteral("Horarios"), ListaAcompanhamento(*DM->unConn, hoje, hoje));
    });
    store.registerProvider(46, [](TReport &r, const QVariantMap &v) {
        const QDate dia = data(texto(v, "data_inicial"));
        publica(r, QStringLiteral("Horarios"), ListaAcompanhamento(*DM->unConn, dia, QDate()));
        r.setVariable(QStringLiteral("data_inicial"), dia.toString(QStringLiteral("dd/MM/yyyy")));
    });
    store.registerProvider(59, [](TReport &r, const QVariantMap &v) {
        const bool filtra = verdade(v, "filtra_hora");
        const QTime inicial = QTime::fromString(texto(v, "hora_inicial"), QStringLiteral("HH:mm"));
        const QTime final = QTime::fromString(texto(v, "hora_final"), QStringLiteral("HH:mm"));
        const TDBResult dia = ListaCheckin(*DM->unConn, HojeAgenda());
        publica(r, QStringLiteral("Horarios"), dia, [&](int i) {
            const QTime h = dia.value(i, QStringLiteral("hora_inicio")).toTime();
            // Both limits are included: from 08:00 to 12:00, a slot at 12:00 stays and one at
            // 12:30 goes.
            return !filtra || (h >= inicial && h <= final);
        });
    });
    store.registerProvider(60, [](TReport &r, const QVariantMap &v) {
        const QString pData = texto(v, "pData");
        if (!pData.isEmpty())
        {
            // A day of the weekly board; "Interno" without the done ones hides the ready and delivered slots.
            const QDate dia = data(pData);
            const bool todos = verdade(v, "pFrente") || verdade(v, "pTodos");
            TAgendaSemanal quadro(DM->unConn, DM->UserID);
            const TDBResult r60 = quadro.DiaDetalhe(dia);
            publica(r, QStringLiteral("Horarios"), r60, [&](int i) {
                const QVariant e = r60.value(i, QStringLiteral("age_state"));
                return todos || e.isNull() || (e.toInt() != 2 && e.toInt() != 4);
            });
            r.setVariable(QStringLiteral("dia"), dia.toString(QStringLiteral("dd/MM/yyyy")));
            // Without this return the period query below would replace the day's rows, since both
            // publish under the same name.
            return;
        }
        // Without pData the report covers a period, and these two variables are read as dates
        // despite their names.
        const QDate inicial = data(texto(v, "hora_inicial"));
        const QDate final = data(texto(v, "hora_final"));
        publica(r, QStringLiteral("Horarios"), ListaGerencial(*DM->unConn, inicial, final, {0, 1, 2, 3, 4, 9}));
        r.setVariable(QStringLiteral("dia"), inicial.toString(QStringLiteral("dd/MM/yyyy")));
    });
}

QMap<int, QByteArray> ModelosAgenda()
{
    return TDmRelatorios::ModelosDaPasta(QStringLiteral(":/modelos/agenda"));
}

void RegistraModuloAgenda()
{
    RegistraRelatoriosAposLogin(QStringLiteral(":/modelos/agenda"),
                                [](TDmRelatorios &relatorios) { RegistraRelatoriosAgenda(relatorios.store()); });
}

bool ImprimeRelatorioAgenda(int id, const QVariantMap &variaveis)
{
    if (!DmRelatorios)
        return false;
    TReport &report = DmRelatorios->frxReport1();
    if (!DmRelatorios->PrepararRelatorio(id, report))
        return false;
    try
    {
        report.clearVariables();
        report.clearDataSets();
        // The raw values go in before the provider runs, because some providers set the same name
        // again: report 46 rewrites data_inicial as dd/MM/yyyy, and the raw text would win if this
        // loop came later.
        for (auto it = variaveis.begin(); it != variaveis.end(); ++it)
            report.setVariable(it.key(), it.value());
        DmRelatorios->store().provide(id, report, variaveis);
        report.prepare();
        TdfmRelatorios::MostraRelatorio()(report);
    }
    catch (const std::exception &e)
    {
        // A failed query or preparation ends here, so false can also mean an error already shown
        // to the user.
        Mensagem(TextoErro(e), MsgError);
        return false;
    }
    return true;
}
