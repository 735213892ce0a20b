// unRelatoriosPessoa: the data providers of the people reports: 42 and 61 (receipt, ticket and page layouts),
// 82 (person card), 83 (credit consumption of a customer) and 93 (financial movement of a person). Each opens
// its query with the report's variables bound and publishes it under the name its delivered template reads.
#pragma once

#include <QMap>
#include <QObject>
#include <QVariantMap>

class TDBQuery;
class TDmRelatorios;
class TQueryReportDataSet;
class TReport;
class TReportStore;

// Report variables arrive as the callers set them: ids as numbers or quoted text ("'57'"), dates as quoted
// "dd/MM/yyyy" text.
class TRelatoriosPessoa : public QObject
{
    Q_OBJECT
public:
    explicit TRelatoriosPessoa(QObject *parent = nullptr);
    ~TRelatoriosPessoa() override;

    void registra(TReportStore &store);
    void recibo(TReport &report, const QVariantMap &parametros);
    void cartao(TReport &report, const QVariantMap &parametros);
    void consumoHaver(TReport &report, const QVariantMap &parametros);
    void movimentoFinanceiro(TReport &report, const QVariantMap &parametros);

private:
    void registraListagens(TReportStore &store);
    void publica(TReport &report, TDBQuery *query, TQueryReportDataSet *&dataSet, const QString &nome);
    TDBQuery *qrRecibo, *qrCartao, *qrConsumo, *qrMovimento;
    TQueryReportDataSet *dsRecibo = nullptr, *dsCartao = nullptr, *dsConsumo = nullptr, *dsMovimento = nullptr;
};

// The templates delivered with the people reports, by report number.
QMap<int, QByteArray> ModelosPessoa();
// Puts every delivered people template into its report's row where that row holds none.
void EntregaModelosPessoa(TDmRelatorios &relatorios);

// Prepares a report through the report service with these variables (also handed to its provider) and shows it;
// nothing happens when the service refuses the template, and a report that cannot run says why. False when the
// template could not be prepared.
bool MostraRelatorioPessoa(int idRelatorio, const QVariantMap &variaveis);
// A text variable as the templates expect it: between single quotes.
QString EntreAspas(const QString &texto);
