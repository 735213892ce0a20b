// unRelatoriosVenda: the data provider of the sale document reports 13 (A4 layout 1), 71 (A4 layout 2), 41
// (ticket), 99 (withdrawal ticket) and 43 (return document): the document ("Documento"), its items ("Itens") and its
// payments
// ("Parcelas") for the variable pID_DOCUMENTO; of report 50, the trade bill; the delivered templates; and the
// printing that follows a save.
#pragma once

#include <QByteArray>
#include <QMap>
#include <QObject>
#include <QVariantMap>

#include <functional>

class TDBQuery;
class TDmRelatorios;
class TQueryReportDataSet;
class TReport;
class TReportStore;

class TRelatoriosVenda : public QObject
{
    Q_OBJECT
public:
    explicit TRelatoriosVenda(QObject *parent = nullptr);
    ~TRelatoriosVenda() override;
    void registra(TReportStore &store);
    void documento(TReport &report, const QVariantMap &parametros);
    // Report 50, the trade bill: one "Duplicatas" row per on-account installment of `id_documento`, twice when
    // `duas_vias` is "TRUE", with issuer, drawee and the amount in words (function extenso).
    void duplicata(TReport &report, const QVariantMap &parametros);

private:
    void registraListagens(TReportStore &store);
    TDBQuery *qrDocumento, *qrItens, *qrParcelas, *qrDuplicatas;
    TQueryReportDataSet *dsDocumento = nullptr, *dsItens = nullptr, *dsParcelas = nullptr, *dsDuplicatas = nullptr;
};

// The templates delivered with the sales reports, by report number.
QMap<int, QByteArray> ModelosVenda();
// Creates the report provider once the user has logged in and delivers the templates.
void RegistraModuloVendas();

// The prints after a saved sale: the withdrawal ticket of `idUltimo` when asked, then the first document
// `idPrimeiro` of company `idEmpresa` as its parameters 36 and 129 say. Questions go through `pergunta`;
// a report that cannot be prepared is skipped.
struct TImpressaoVenda
{
    std::function<int(const QString &texto, const QString &titulo)> pergunta;
    // Shows (or with `direto` prints) a prepared report; default: the preview, or the default printer.
    std::function<void(TReport &report, bool direto)> mostra;
    // The dot-matrix print of a document; default: TDmRelatorios::ImpressaoPedido.
    std::function<void(int idDocumento)> matricial;
};
TImpressaoVenda &ImpressaoVenda();
void ImprimeVenda(int idPrimeiro, int idEmpresa, int idUltimo, bool ficha);
// The visual print of a document by parameter 129 of its company ("A4 L1" report 13, "A4 L2" report 71,
// "TICKET L1" report 41, in any case); false when the value names none or the report could not be prepared.
bool ImprimeLayoutVisual(int idDocumento, int idEmpresa);
// Prepares report `id` for document `idDocumento` with `variaveis`; false when the template or the permission
// refuses it.
bool PreparaRelatorioVenda(int id, int idDocumento, const QVariantMap &variaveis, TReport &report);
