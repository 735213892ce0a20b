// unRelatoriosFinanceiro: the data providers of the finance reports and the delivery of their templates.
//   29, the closing of a cashbox: its header ("Caixa") and its entries and exits per payment type ("Somatoria"),
//       for the variable pID_CAIXA;
//   56, the payments received ("Recebidas", the rows of the receipts window), for pID_EMPRESA, pID_PESSOA, the
//       quoted day/month/year texts pDT_INICIO and pDT_FINAL (absent: no bound) and pCOMP (on-account titles only);
//   93, the financial movement of a person ("Pessoa" and its statement rows "Movimento", money in and out apart),
//       for pID_PESSOA and the dates pDATAI and pDATAF, both included;
//   37, the renegotiation document: the renegotiation id_entrada with its company and customer
//       ("Renegociacao"), its old titles ("Originais") and the new titles of the renegotiation id_saida ("Novas");
//   72, the same on the receipt printer's roll: the renegotiation and its new titles, both of id_entrada.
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
    void renegociacao(TReport &report, const QVariantMap &parametros, bool ticket);

private:
    void registraListagens(TReportStore &store);
    TDBQuery *qrCaixa, *qrSomatoria, *qrRecebidas, *qrPessoa, *qrMovimento;
    TQueryReportDataSet *dsCaixa = nullptr, *dsSomatoria = nullptr, *dsRecebidas = nullptr, *dsPessoa = nullptr,
                        *dsMovimento = nullptr;
    TDBQuery *qrRenegociacao, *qrCabecalho, *qrOriginais, *qrNovas;
    TQueryReportDataSet *dsRenegociacao = nullptr, *dsCabecalho = nullptr, *dsOriginais = nullptr, *dsNovas = nullptr;
};

// The templates delivered with the program, by report number.
QMap<int, QByteArray> ModelosFinanceiro();

// Creates the finance data module and the report provider once the user has logged in.
void RegistraModuloFinanceiro();
