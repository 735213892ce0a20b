// unRelatoriosComissao: commission reports' data.
#include "sales/unRelatoriosComissao.h"

#include "core/uRotinas.h"
#include "reports/ReportData.h"
#include "reports/ReportEngine.h"
#include "reports/ReportStore.h"
#include "sales/uComissaoVendedor.h"
#include "sales/uVenda.h"

namespace
{
// Finds a variable without regard to the case of its name, so "DataI" answers to "datai";
// QVariantMap's own look-up tells them apart, hence the walk through the map. A missing name gives
// an invalid QVariant, which converts to 0, 0.0 or an empty text in the callers.
QVariant Variavel(const QVariantMap &v, const char *nome)
{
    for (auto it = v.begin(); it != v.end(); ++it)
        if (it.key().compare(QLatin1String(nome), Qt::CaseInsensitive) == 0)
            return it.value();
    return {};
}

// Accepts a real boolean or the text "true" in any case, with spaces around it. Anything else is
// off, including the number 1, whose text is "1", and a missing variable.
bool Ligado(const QVariant &v)
{
    return v.typeId() == QMetaType::Bool ? v.toBool() : v.toString().trimmed().toUpper() == QLatin1String("TRUE");
}

// Accepts a date, a date with time, or text. Text loses its single quotes and is read as
// day/month/year first, then as an ISO date. If neither reading works, the result is an invalid
// QDate.
QDate Data(const QVariant &v)
{
    if (v.typeId() == QMetaType::QDate || v.typeId() == QMetaType::QDateTime)
        return v.toDate();
    const QString t = v.toString().remove(QLatin1Char('\'')).trimmed();
    const QDate d = QDate::fromString(t, QStringLiteral("dd/MM/yyyy"));
    return d.isValid() ? d : QDate::fromString(t, Qt::ISODate);
}
} // namespace

// Constructor and destructor are defined here, where TReportMemDataSet is a complete type; the
// unique_ptr members could not destroy it from the header, which only declares the class.
TRelatoriosComissao::TRelatoriosComissao(QObject *parent) : QObject(parent) {}

TRelatoriosComissao::~TRelatoriosComissao() = default;

void TRelatoriosComissao::registra(TReportStore &store)
{
    // Each provider keeps its own copy of `id` but shares this object through `this`, so the
    // object has to outlive the store's use of the providers.
    for (int id : {40, 79, 80, 91})
        store.registerProvider(id, [this, id](TReport &r, const QVariantMap &v) { comissao(id, r, v); });
}

void TRelatoriosComissao::comissao(int relatorio, TReport &report, const QVariantMap &v)
{
    const QDate inicial = Data(Variavel(v, "datai"));
    const QDate final = Data(Variavel(v, "dataf"));
    // A switched-off filter gives 0 whatever id comes with it; 0 then stands for every seller here
    // and for every group in the next line.
    const int vendedor = Ligado(Variavel(v, "filtraPessoa")) ? Variavel(v, "id_pessoa").toInt() : 0;
    const int grupo = Ligado(Variavel(v, "filtraGrupoProduto")) ? Variavel(v, "id_grupo_produto").toInt() : 0;
    // The variable is a fraction: 0.05 becomes 5. Reports 80 and 91 are sent without it, which
    // gives 0 and prints "0,00".
    const double percentual = Variavel(v, "pctComissao").toDouble() * 100;
    // Chooses both the query and the commission rule further down.
    const bool porProduto = relatorio == 80 || relatorio == 91;

    // Assigning a new data set destroys the one from the previous run. Ownership stays with this
    // object while the report gets plain pointers, so a report built earlier must no longer be in
    // use when this runs again.
    fFiltro = std::make_unique<TReportMemDataSet>(QStringLiteral("Filtro"));
    for (const char *campo : {"periodo", "vendedor", "grupo", "percentual"})
        fFiltro->addField(QString::fromLatin1(campo), TReportFieldType::ftString);
    fFiltro->append();
    fFiltro->setValue(QStringLiteral("periodo"), inicial.toString(QStringLiteral("dd/MM/yyyy")) +
                                                     QStringLiteral(" à ") +
                                                     final.toString(QStringLiteral("dd/MM/yyyy")));
    fFiltro->setValue(QStringLiteral("vendedor"),
                      vendedor > 0 ? fRetornaValor(QStringLiteral("pessoa"), QStringLiteral("pes_nome"),
                                                   QStringLiteral("id = %1").arg(vendedor))
                                   : QStringLiteral("Todos"));
    const QString nomeGrupo = grupo > 0
                                  ? fRetornaValor(QStringLiteral("grupo_produto"), QStringLiteral("gru_pro_descricao"),
                                                  QStringLiteral("id = %1").arg(grupo))
                                  : QStringLiteral("SEM FILTRO");
    fFiltro->setValue(QStringLiteral("grupo"), nomeGrupo);
    fFiltro->setValue(QStringLiteral("percentual"), QString::number(percentual, 'f', 2).replace('.', ','));

    // All fields are text, so numbers are formatted here and not by the report. A field added to
    // the rows below also has to be added to this list.
    fLinhas = std::make_unique<TReportMemDataSet>(QStringLiteral("Comissao"));
    for (const char *campo : {"pes_nome", "grupo", "pro_codigo", "pro_descricao", "valorv", "valorp", "valorr",
                              "valorrt", "valorvp", "taxa", "comissao", "comissaovp", "pctlucro"})
        fLinhas->addField(QString::fromLatin1(campo), TReportFieldType::ftString);
    const QVector<TLinhaComissao> linhas = porProduto ? ComissaoPorProduto(inicial, final, vendedor, grupo)
                                                      : ComissaoGeral(inicial, final, vendedor, grupo);
    for (const TLinhaComissao &l : linhas)
    {
        // Cash plus on-account sales, the base of valorvp and comissaovp. With 200.00 and 300.00
        // at a product rate of 2.5, the base is 500.00 and comissaovp is 12.50.
        const Currency vistaPrazo = l.valorv + l.valorp;
        fLinhas->append();
        fLinhas->setValue(QStringLiteral("pes_nome"), l.pes_nome);
        // The group comes from the filter, not from the row, so every row carries the same name,
        // or "SEM FILTRO" when no group was chosen.
        fLinhas->setValue(QStringLiteral("grupo"), nomeGrupo);
        fLinhas->setValue(QStringLiteral("pro_codigo"), l.pro_codigo);
        fLinhas->setValue(QStringLiteral("pro_descricao"), l.pro_descricao);
        fLinhas->setValue(QStringLiteral("valorv"), FormataValor(l.valorv));
        fLinhas->setValue(QStringLiteral("valorp"), FormataValor(l.valorp));
        fLinhas->setValue(QStringLiteral("valorr"), FormataValor(l.valorr));
        fLinhas->setValue(QStringLiteral("valorrt"), FormataValor(l.valorrt()));
        fLinhas->setValue(QStringLiteral("valorvp"), FormataValor(vistaPrazo));
        fLinhas->setValue(QStringLiteral("taxa"), QString::number(l.pro_cus_comissao, 'f', 2).replace('.', ','));
        // By product each product's own rate; otherwise the percentage typed in the window.
        fLinhas->setValue(QStringLiteral("comissao"),
                          FormataValor(porProduto ? l.comissaoProduto().round(2) : l.comissao(percentual)));
        fLinhas->setValue(
            QStringLiteral("comissaovp"),
            FormataValor(Currency::fromDouble(fRound(vistaPrazo.toDouble() * l.pro_cus_comissao / 100, 2))));
        fLinhas->setValue(QStringLiteral("pctlucro"), QString::number(l.pctlucro(), 'f', 0));
    }
    // Added once both sets are filled, the filter row first.
    report.addDataSet(fFiltro.get());
    report.addDataSet(fLinhas.get());
}
