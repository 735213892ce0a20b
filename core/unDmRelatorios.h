// unDmRelatorios: the report service TDmRelatorios (global DmRelatorios) of KivoZunt and KivoMonitor:
// templates by number from table relatorio, the template functions, the scratch data set and the grid
// print with the system's standard header and footer.
#pragma once

#include <QMap>

#include "core/data/DBConnection.h"
#include "reports/ReportEngine.h"
#include "reports/ReportOutput.h"
#include "reports/ReportStore.h"

#include <QObject>
#include <QPointer>

#include <functional>
#include <memory>
#include <optional>

class QTableView;
class QWidget;
class TDBConnection;
class TDBQuery;

// An open query read by a report as a data set: the providers of database reports open their query with
// bound parameters and publish it under the name the template uses.
class TQueryReportDataSet : public TReportDataSet
{
public:
    TQueryReportDataSet(QString name, TDBQuery *query) : fName(std::move(name)), fQuery(query) {}
    QString name() const override { return fName; }
    int fieldCount() const override;
    TReportField field(int index) const override;
    int fieldIndex(const QString &name) const override;
    int rowCount() const override;
    QVariant value(int row, int fieldIndex) const override;

private:
    QString fName;
    TDBQuery *fQuery;
};

class TDmRelatorios : public QObject
{
    Q_OBJECT
public:
    explicit TDmRelatorios(QObject *parent = nullptr);
    ~TDmRelatorios() override;

    // The shared report every caller loads its template into.
    TReport &frxReport1() { return *fReport; }
    TReportStore &store() { return fStore; }
    // The scratch table of twenty 2000-character texts, published to templates as frxDBDataset1.
    TReportMemDataSet &ClientDataSet1() { return *fScratch; }

    // The template of a report, unscrambled; nullopt when the report or its template is missing.
    // In developer mode the file <reports folder>/<id>.fr3, and a missing file throws EReportError.
    std::optional<QByteArray> RetornarRelatorio(int id_relatorio);
    // Loads the template into `Relatorio` after the user's permission for the report; false when the
    // template is missing or unreadable or the user's stored value does not grant the report.
    bool PrepararRelatorio(int id_relatorio, TReport &Relatorio);
    // Why the last PrepararRelatorio answered false, in words for the user (empty after a success).
    QString MotivoUltimaFalha() const { return fMotivo; }
    QString PastaRelatorios() const;
    // Puts a template delivered with the program into its report's row, scrambled with the store's key, as
    // EntregaModeloRelatorio does; true when the row now holds it. False when the report has no row or its row
    // holds a changed template.
    bool EntregaModelo(int id_relatorio, const QByteArray &modelo);
    // Every template of the map so; a failure is told to the user and the session goes on (a report whose
    // template did not arrive says so when it is asked for).
    void EntregaModelos(const QMap<int, QByteArray> &modelos);
    // The templates a program carries in its resources under the folder (":/modelos/..."), by report number:
    // the file "<n>.fr3" is report n.
    static QMap<int, QByteArray> ModelosDaPasta(const QString &pasta);
    // Every template the running program carries under ":/modelos" (each folder's "<n>.fr3" and "<n>.xml" files
    // are report n), by report number.
    static QMap<int, QByteArray> ModelosDoPrograma();
    void Salvar_Relatorio_Pasta_Temporaria(const QString &Nome_Relatorio, int id);
    void Salvar_BMP_Pasta_Temporaria(const QString &tabela, const QString &Campo, const QString &Condicao,
                                     const QString &Nome_BMP);

    // Whether the logged-in user's stored value of a report permission opens it: every value but "NÃO PERMITIDO",
    // an empty or null one included.
    static bool ValorPermiteRelatorio(const QVariant &valor);

    // The grid print: builds and prepares the report of the grid's visible columns and rows, then shows
    // the preview modally. MontaImpressaoGrid does everything but the preview (and is what tests drive).
    void Prepara_Impressao_CXGrid(const QString &Titulo, const QString &Cabecario, const QString &PDF,
                                  const QString &Personalizado, QTableView *Expande, QTableView *Grid, QWidget *Tela,
                                  bool Expandir_Altura_Grid, const QString &FiltroDaTela, bool Almentar_Fone,
                                  bool Layout_Impressao);
    std::unique_ptr<TReport> MontaImpressaoGrid(const QString &Titulo, const QString &Personalizado, QTableView *Grid,
                                                bool Expandir_Altura_Grid, const QString &FiltroDaTela,
                                                bool Almentar_Fone, bool Layout_Impressao);
    TReportPdfInfo InfoImpressaoGrid(const QString &Personalizado) const;

    // Value of a column of one row found by id, for templates: the table and the column must exist in
    // schema public; both enter the statement as quoted identifiers and the id as a parameter.
    QString fRetornaValorRelatorio(const QString &Tabela, const QString &Campo, const QVariant &ID);

    // The text printout of a sale document to the workstation's order printer (unImpressaoPedido). A failed
    // query or a printer that cannot be opened or written raises to the caller.
    void ImpressaoPedido(int id_documento);

private:
    void registraFuncoes(TReport &report);

    std::unique_ptr<TReport> fReport;
    std::unique_ptr<TReportMemDataSet> fScratch;
    TReportStore fStore;
    TDBQuery *qrRel = nullptr;
    QString fMotivo;
    QString fRecusaModelo; // why the last template read from the store was refused
};

// The delivery of a template the program carries into table relatorio.
enum class TEntregaModelo
{
    Entregue,    // the row held none, or still held what the program delivered last: it now holds this one
    Atual,       // the row already holds this template as delivered
    Mantido,     // the row holds a template changed since the last delivery (by a user or the version updater)
    SemRelatorio // the report has no row (the permission catalogue does not know it)
};
// The row keeps the MD5 of the scrambled template it was given (rel_md5_entregue): a stored template with
// another fingerprint, or with none, was changed after the delivery and is never overwritten.
TEntregaModelo EntregaModeloRelatorio(TDBConnection &c, int id_relatorio, const QByteArray &modelo,
                                      quint16 chave = kReportTemplateKey);

// Once per session, after the login: `registra` gives the report service a folder's data providers, then the
// templates the program carries under `pasta` (":/modelos/...") go into their rows where those hold none.
void RegistraRelatoriosAposLogin(const QString &pasta, std::function<void(TDmRelatorios &)> registra);

// A report whose one data set is a statement over the database, published under `dataSet`. Each ":name" of the
// statement binds the report variable of that name (any case, without the quotes callers put around text; a date
// as "dd/MM/yyyy" binds as a date) or, failing that, the value of `fixos`; one nobody set binds as null. The
// query lives on the main connection as long as `dono`.
void RegistraListagem(TReportStore &store, QObject *dono, int id_relatorio, const QString &dataSet, const QString &sql,
                      const TDBParams &fixos = {});

QString FullFill(const QString &Str, int FLen, QChar symb);
QString PadC(const QString &S, int Len);

extern QPointer<TDmRelatorios> DmRelatorios;
