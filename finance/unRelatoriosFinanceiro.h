// unRelatoriosFinanceiro: the data provider of report 29, the closing of a cashbox: its header ("Caixa") and its
// entries and exits per payment type ("Somatoria"), for the variable pID_CAIXA.
#pragma once

#include <QObject>
#include <QVariantMap>

class TDBQuery;
class TQueryReportDataSet;
class TReport;
class TReportStore;

class TRelatoriosFinanceiro : public QObject
{
    Q_OBJECT
public:
    explicit TRelatoriosFinanceiro(QObject *parent = nullptr);
    ~TRelatoriosFinanceiro() override;
    void registra(TReportStore &store);
    void fechamentoCaixa(TReport &report, const QVariantMap &parametros);

private:
    TDBQuery *qrCaixa, *qrSomatoria;
    TQueryReportDataSet *dsCaixa = nullptr, *dsSomatoria = nullptr;
};

// Creates the finance data module and the report provider once the user has logged in.
void RegistraModuloFinanceiro();
