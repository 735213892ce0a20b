// unRelatoriosProduto: the product reports and their data providers: 57 and 58 (a product's exits to customers
// by NF-e, and by sale document and NF-e, as vaccine stores account for their batches), 92 (the price list) and the
// sheet label reports 51, 52, 76, 78, 90 and 95.
#pragma once

#include <QMap>
#include <QObject>
#include <QVariantMap>

#include <memory>
#include <optional>

class TDBQuery;
class TDmRelatorios;
class TQueryReportDataSet;
class TReport;
class TReportMemDataSet;
class TReportStore;

// A sheet of labels: its columns and the size of one label in mm, read from the model's description
// ("4 Colunas : 12,70mm x 44,45mm"). The longer side lies across: every model of the table fits its columns
// side by side on the sheet that way.
struct TFolhaEtiqueta
{
    int relatorio = 0;
    QString modelo; // eti_descricao of table etiqueta
    int colunas = 0;
    double largura = 0, altura = 0;
    double larguraFolha = 0, alturaFolha = 0; // the sheet, portrait
};
// The sheet of a label report; nullopt for any other report.
std::optional<TFolhaEtiqueta> FolhaEtiqueta(int relatorio);
// The delivered template of a label sheet: one band per row of labels, one cell per column.
QByteArray ModeloFolhaEtiqueta(const TFolhaEtiqueta &folha);

// Report variables arrive as the windows set them: ids as numbers or quoted text ("'57'"), dates as quoted
// "dd/MM/yyyy" text.
class TRelatoriosProduto : public QObject
{
    Q_OBJECT
public:
    // The label reports read `servico`'s scratch table.
    explicit TRelatoriosProduto(TDmRelatorios &servico, QObject *parent = nullptr);
    ~TRelatoriosProduto() override;

    void registra(TReportStore &store);
    // "Filtro" (product and period), "Notas" (the NF-e exits to customers in the period) and, with the
    // documents, "Documentos" (the sale document exits); pID_PARTIDA above 0 keeps one batch.
    void saidas(TReport &report, const QVariantMap &parametros, bool comDocumentos);
    // "Lista" (the list's name) and "Precos" (its rows matching the window's search values).
    void precos(TReport &report, const QVariantMap &parametros);
    // "Etiquetas": the rows of the report service's scratch table laid out a sheet row at a time.
    void etiquetas(TReport &report, const TFolhaEtiqueta &folha);

private:
    void registraListagens(TReportStore &store);
    TDmRelatorios &fServico;
    TDBQuery *qrDocumentos, *qrNotas;
    std::unique_ptr<TQueryReportDataSet> dsDocumentos, dsNotas;
    std::unique_ptr<TReportMemDataSet> dsFiltro, dsLista, dsPrecos, dsEtiquetas;
};

// The templates delivered with the product reports, by report number.
QMap<int, QByteArray> ModelosProduto();
// Puts every delivered product template into its report's row where that row holds none.
void EntregaModelosProduto(TDmRelatorios &relatorios);
