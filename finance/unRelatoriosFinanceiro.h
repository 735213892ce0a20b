// unRelatoriosFinanceiro: the data providers of the finance reports and the delivery of their templates.
//   29, the closing of a cashbox: its header ("Caixa") and its entries and exits per payment type ("Somatoria"),
//       for the variable pID_CAIXA;
//   56, the payments received ("Recebidas", the rows of the receipts window), for pID_EMPRESA, pID_PESSOA, the
//       quoted day/month/year texts pDT_INICIO and pDT_FINAL (absent: no bound) and pCOMP (on-account titles only);
//   93, the financial movement of a person ("Pessoa" and its statement rows "Movimento", money in and out apart),
//       for pID_PESSOA and the dates pDATAI and pDATAF, both included.
#pragma once

#include <QByteArray>
#include <QMap>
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
    void contasRecebidas(TReport &report, const QVariantMap &parametros);
    void movimentacaoPessoa(TReport &report, const QVariantMap &parametros);

private:
    TDBQuery *qrCaixa, *qrSomatoria, *qrRecebidas, *qrPessoa, *qrMovimento;
    TQueryReportDataSet *dsCaixa = nullptr, *dsSomatoria = nullptr, *dsRecebidas = nullptr, *dsPessoa = nullptr,
                        *dsMovimento = nullptr;
};

// The templates delivered with the program, by report number.
QMap<int, QByteArray> ModelosFinanceiro();

// Creates the finance data module and the report provider once the user has logged in.
void RegistraModuloFinanceiro();
