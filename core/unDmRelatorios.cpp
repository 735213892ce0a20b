// unDmRelatorios: the report service over the report engine.
#include "core/unDmRelatorios.h"

#include "core/data/DBQuery.h"
#include "core/uInstalaVerificado.h"

#include "core/uMensagem.h"
#include "core/uParametro.h"
#include "core/uRotinas.h"
#include "core/unDM.h"
#include "reports/ReportError.h"
#include "reports/ReportFormat.h"

#include <QCryptographicHash>
#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <QHeaderView>
#include <QImage>
#include <QRegularExpression>
#include <QTableView>

#include <memory>

// Fetches report templates, decides whether the user may print them, and builds printed copies of
// on-screen grids in code. A stored report goes through PrepararRelatorio, which takes its
// template from fStore; the store reads the database through the lambda set in the constructor.
// That lambda leaves a refusal in fRecusaModelo, and PrepararRelatorio passes it on in fMotivo. A
// grid goes from MontaImpressaoGrid, which prepares the report, to the preview. Delivery writes
// templates into relatorio without replacing those changed on the spot. The queries run on DM's
// connections, so DM must exist before the service is created.
QPointer<TDmRelatorios> DmRelatorios;

namespace
{
// Compared whole and case-sensitively, accent included, so it must equal the stored permission
// text exactly.
const QString kNaoPermitido = QStringLiteral("NÃO PERMITIDO");

// The grid's visible columns in their on-screen order, read as a report data set.
class TGridDataSet : public TReportDataSet
{
public:
    // Fixes the columns and widths at this moment, while the rows are read later from the model.
    // With logical columns 0, 1 and 2, column 1 hidden and column 2 dragged to the front, fColumns
    // becomes 2, 0, and field C0 is then logical column 2.
    TGridDataSet(QTableView *grid) : fModel(grid->model())
    {
        const QHeaderView *h = grid->horizontalHeader();
        for (int v = 0; v < h->count(); ++v)
        {
            const int logical = h->logicalIndex(v);
            if (!h->isSectionHidden(logical))
            {
                fColumns << logical;
                fWidths << h->sectionSize(logical);
            }
        }
    }
    // MontaImpressaoGrid writes this name into its cell expressions, as in [Grid.C0]; the two must
    // agree.
    QString name() const override { return QStringLiteral("Grid"); }
    int fieldCount() const override { return int(fColumns.size()); }
    TReportField field(int index) const override
    {
        return {QStringLiteral("C%1").arg(index), TReportFieldType::ftString, 0};
    }
    // Reverses the names given by field(): with three columns, C2 and c2 give 2, while C3, C and
    // X1 give -1.
    int fieldIndex(const QString &name) const override
    {
        bool ok = false;
        const int i = name.mid(1).toInt(&ok);
        return ok && name.startsWith(QLatin1Char('C'), Qt::CaseInsensitive) && i >= 0 && i < fColumns.size() ? i : -1;
    }
    // A grid without a model counts as an empty data set.
    int rowCount() const override { return fModel ? fModel->rowCount() : 0; }
    QVariant value(int row, int fieldIndex) const override
    {
        // The grid's own display text, so its formats are printed as shown.
        return fModel->data(fModel->index(row, fColumns.at(fieldIndex)), Qt::DisplayRole).toString();
    }
    QString caption(int i) const { return fModel->headerData(fColumns.at(i), Qt::Horizontal).toString(); }
    int width(int i) const { return fWidths.at(i); }

private:
    // Belongs to the grid and is not owned here, so the grid must live until the report has been
    // prepared.
    QAbstractItemModel *fModel;
    // Logical column numbers in on-screen order. fWidths runs parallel to it, in pixels.
    QVector<int> fColumns;
    QVector<int> fWidths;
};

// Report of a grid: the engine's template built in code, data set owned with it.
class TGridReport : public TReport
{
public:
    // The engine is handed a plain pointer to it in MontaImpressaoGrid, so the data set travels
    // inside the report that reads it.
    std::unique_ptr<TGridDataSet> data;
};

// Positions and sizes are millimetres within the band. The band owns the new object; the returned
// pointer is for further settings, such as the frame. expressions is left false for plain text
// such as captions and set for texts with bracketed fields.
TReportText *AddText(TReportBand &band, double left, double top, double width, double height, const QString &text,
                     TReportHAlign align = TReportHAlign::haLeft, double size = 8, bool bold = false,
                     bool expressions = false)
{
    auto t = std::make_unique<TReportText>();
    t->left = left;
    t->top = top;
    t->width = width;
    t->height = height;
    t->font.size = size;
    t->font.bold = bold;
    t->hAlign = align;
    t->expressions = expressions;
    t->setText(text);
    TReportText *raw = t.get();
    band.objects.push_back(std::move(t));
    return raw;
}

// The page holds pointers to its bands, so the returned reference stays valid while more bands are
// added.
TReportBand &AddBand(TReportPage &page, TReportBandType type, const QString &name, double height)
{
    auto b = std::make_unique<TReportBand>();
    b->type = type;
    b->name = name;
    b->height = height;
    page.bands.push_back(std::move(b));
    return *page.bands.back();
}
} // namespace

// A closed query counts as a data set with no fields and no rows, so a template can ask before the
// query is opened.
int TQueryReportDataSet::fieldCount() const
{
    return fQuery->active() ? fQuery->fieldCount() : 0;
}

// Every field is declared as text, but value() hands on the query's own QVariant with its type. An
// index out of range gives an empty name.
TReportField TQueryReportDataSet::field(int index) const
{
    return {fQuery->fieldNames().value(index), TReportFieldType::ftString, 0};
}

int TQueryReportDataSet::fieldIndex(const QString &name) const
{
    // Lower-cased so that a template may write the field name in any case.
    return fQuery->active() ? fQuery->fieldIndex(name.toLower()) : -1;
}

int TQueryReportDataSet::rowCount() const
{
    return fQuery->active() ? fQuery->recordCount() : 0;
}

QVariant TQueryReportDataSet::value(int row, int fieldIndex) const
{
    return fQuery->value(row, fieldIndex);
}

TDmRelatorios::TDmRelatorios(QObject *parent)
    : QObject(parent), fReport(std::make_unique<TReport>()),
      fScratch(std::make_unique<TReportMemDataSet>(QStringLiteral("frxDBDataset1")))
{
    // Gives the scratch set the fields ClientDataSet1Field1 to ClientDataSet1Field20.
    // PrepararRelatorio publishes this one set to each report it prepares, so they all share its
    // rows.
    for (int i = 1; i <= 20; ++i)
        fScratch->addField(QStringLiteral("ClientDataSet1Field%1").arg(i), TReportFieldType::ftString, 2000);
    qrRel = new TDBQuery(DM->unConn, this);
    qrRel->setSQL(QStringLiteral("select * from relatorio where id = :id"));
    fStore.setDeveloperMode(KivoDesenvolvimento);
    fStore.setProgramFolder(PastaPrograma());
    // Gives the store the bytes of a template, or nullopt in two cases: no row or an empty column,
    // and a refused signature. fRecusaModelo tells them apart, since it has text in the second
    // case only.
    fStore.setRowReader([this](int id) -> std::optional<QByteArray> {
        // Closes qrRel on every way out, an exception too. The values are copied into locals
        // before that happens.
        struct Closer
        {
            TDBQuery *q;
            ~Closer() { q->close(); }
        } closer{qrRel};
        qrRel->close();
        qrRel->setParam(QStringLiteral("id"), id);
        qrRel->open();
        // Cleared on each read, so the refusal of one report is not given as the reason for the
        // next.
        fRecusaModelo.clear();
        if (qrRel->isEmpty() || qrRel->fieldByName(QStringLiteral("rel_arquivo")).isNull())
            return std::nullopt;
        const QByteArray guardado = qrRel->fieldByName(QStringLiteral("rel_arquivo")).asBytes();
        // A template the updater brought from the store (rel_local false) loads only while its signature verifies;
        // one the workstation wrote itself is local and loads as it is.
        const bool daLoja = qrRel->fieldIndex(QStringLiteral("rel_local")) >= 0 &&
                            !qrRel->fieldByName(QStringLiteral("rel_local")).isNull() &&
                            !qrRel->fieldByName(QStringLiteral("rel_local")).asBoolean();
        if (!daLoja)
            return guardado;
        const TDBField assinatura = qrRel->fieldByName(QStringLiteral("rel_assinatura"));
        // The file name handed over with the bytes is built from the id, 12.fr3 for report 12. An
        // empty answer means accepted; otherwise the answer is the text to show. A missing
        // signature goes in as nullopt, so the check itself decides on it.
        fRecusaModelo =
            VerificaBytesAssinados(QStringLiteral("%1.fr3").arg(id), ScrambleTemplate(guardado, fStore.key()),
                                   assinatura.isNull() ? std::nullopt : std::optional<QByteArray>(assinatura.asBytes()),
                                   CertificadoPublicador());
        if (!fRecusaModelo.isEmpty())
            return std::nullopt;
        return guardado;
    });
    // The service's own report gets the same functions and scratch set that PrepararRelatorio
    // gives to a caller's report.
    registraFuncoes(*fReport);
    fReport->addDataSet(fScratch.get());
    // The first instance becomes the global one; later ones leave it alone.
    if (!DmRelatorios)
        DmRelatorios = this;
}

TDmRelatorios::~TDmRelatorios() = default;

// The fRetornaValor function keeps a pointer to this service, so a report must not call it after
// the service is gone. Arguments are read with value(), which yields an invalid QVariant for one
// the template left out, instead of reading past the list.
void TDmRelatorios::registraFuncoes(TReport &report)
{
    // The template functions of the system; each reaches the database only through bound parameters.
    report.registerFunction(QStringLiteral("fRetornaValor"), [this](const QVariantList &a) -> QVariant {
        return fRetornaValorRelatorio(a.value(0).toString(), a.value(1).toString(), a.value(2));
    });
    // The database role of the connection, not the person logged in to the program; id_usuario
    // gives the latter.
    report.registerFunction(QStringLiteral("usuario"), [](const QVariantList &) -> QVariant {
        const TDBResult r = DM->unConnAux->exec(QStringLiteral("SELECT current_user AS usuario"));
        return r.text(0, QStringLiteral("usuario"));
    });
    report.registerFunction(QStringLiteral("id_usuario"),
                            [](const QVariantList &) -> QVariant { return qlonglong(DM->getUserID()); });
    report.registerFunction(QStringLiteral("servidor_data"),
                            [](const QVariantList &) -> QVariant { return QDateTime(SERVIDOR_DATA(), QTime(0, 0)); });
    // Takes a number, or text that can be read as one. Other text raises an error naming the
    // value, so the report does not print a wrong amount.
    report.registerFunction(QStringLiteral("extenso"), [](const QVariantList &a) -> QVariant {
        double v = 0;
        const QVariant arg = a.value(0);
        if (ReportFormat::IsNumeric(arg))
            v = arg.toDouble();
        else if (!ReportFormat::TextToFloat(ReportFormat::ValueToText(arg), v))
            throw EReportError(QStringLiteral("\"%1\" não é um valor válido para extenso.").arg(arg.toString()));
        return extenso(v);
    });
    // Inner quotes are doubled before the outer ones are added: O'Neil becomes 'O''Neil'.
    report.registerFunction(QStringLiteral("quotedstr"), [](const QVariantList &a) -> QVariant {
        return QLatin1Char('\'') +
               ReportFormat::ValueToText(a.value(0)).replace(QLatin1Char('\''), QLatin1String("''")) +
               QLatin1Char('\'');
    });
    // Uses the first character of the third argument as filler, or a blank when it is missing or
    // empty.
    report.registerFunction(QStringLiteral("fullfill"), [](const QVariantList &a) -> QVariant {
        const QString symb = ReportFormat::ValueToText(a.value(2));
        return FullFill(ReportFormat::ValueToText(a.value(0)), a.value(1).toInt(),
                        symb.isEmpty() ? QChar(' ') : symb.at(0));
    });
}

// Table and column names cannot be bound parameters, so they are first looked up in the catalogue,
// and the SELECT is built from the names found there, quoted. This limits templates to existing
// columns of schema public, in tables that have an id column. The other results are text made
// ready for printing.
QString TDmRelatorios::fRetornaValorRelatorio(const QString &Tabela, const QString &Campo, const QVariant &ID)
{
    const TDBResult cat = DM->unConnAux->exec(
        QStringLiteral("SELECT table_name, column_name, data_type FROM information_schema.columns "
                       "WHERE table_schema = 'public' AND table_name = :tabela AND column_name = :campo"),
        {{QStringLiteral("tabela"), Tabela.trimmed().toLower()}, {QStringLiteral("campo"), Campo.trimmed().toLower()}});
    if (cat.isEmpty())
        throw EReportError(QStringLiteral("fRetornaValor: tabela ou campo inexistente (%1.%2).").arg(Tabela, Campo));
    bool ok = false;
    // Accepts a number or its text, blanks around it included: " 12 " becomes 12, while "12a"
    // raises the error below.
    const qlonglong id = ReportFormat::ValueToText(ID).trimmed().toLongLong(&ok);
    if (!ok)
        throw EReportError(QStringLiteral("fRetornaValor: identificador inválido \"%1\".").arg(ID.toString()));
    const QString tabela = cat.text(0, QStringLiteral("table_name"));
    const QString campo = cat.text(0, QStringLiteral("column_name"));
    const QString tipo = cat.text(0, QStringLiteral("data_type"));
    const TDBResult r = DM->unConnAux->exec(QStringLiteral("SELECT %1 AS valor FROM public.%2 WHERE id = :id")
                                                .arg(QuoteIdentifier(campo), QuoteIdentifier(tabela)),
                                            {{QStringLiteral("id"), id}});
    // No such row and a null value both print as nothing.
    if (r.isEmpty() || r.isNull(0, QStringLiteral("valor")))
        return QString();
    const QVariant v = r.value(0, QStringLiteral("valor"));
    // The declared column type picks the form: booleans print as S or N, and fractional numbers
    // get two decimals.
    if (tipo == QLatin1String("boolean"))
        return v.toBool() ? QStringLiteral("S") : QStringLiteral("N");
    if (tipo == QLatin1String("double precision") || tipo == QLatin1String("real") || tipo == QLatin1String("numeric"))
        return ReportFormat::FormatFloat(QStringLiteral("0.00"), v.toDouble());
    // Binary columns are taken as Latin-1 text, one character for each byte.
    if (v.typeId() == QMetaType::QByteArray)
        return QString::fromLatin1(v.toByteArray());
    return ReportFormat::ValueToText(v);
}

std::optional<QByteArray> TDmRelatorios::RetornarRelatorio(int id_relatorio)
{
    return fStore.templateText(id_relatorio);
}

bool TDmRelatorios::ValorPermiteRelatorio(const QVariant &valor)
{
    // Only the list's refusal closes a report; an empty or missing value is no refusal.
    return valor.toString() != kNaoPermitido;
}

// On false the reason is in fMotivo, ready to be shown. The caller's report keeps a pointer to
// fScratch, so it must not be used after this service is gone.
bool TDmRelatorios::PrepararRelatorio(int id_relatorio, TReport &Relatorio)
{
    fMotivo.clear();
    registraFuncoes(Relatorio);
    Relatorio.addDataSet(fScratch.get());
    // Developer mode skips the permission query and lets errors through as exceptions instead of
    // turning them into fMotivo.
    if (fStore.developerMode())
    {
        const std::optional<QByteArray> t = RetornarRelatorio(id_relatorio); // a missing file reaches the caller
        Relatorio.loadFromXml(*t);
        return true;
    }
    try
    {
        // The user's stored value of the report's permission decides, as in the report browser; a master user
        // holds every permission; the monitor prints with no user logged in and is not asked.
        if (DM->getUserID() > 0)
        {
            // The left join keeps the report's row even when the user has no stored value, so an
            // empty result means the report itself is unknown. Only row 0 is read afterwards.
            // NULLS FIRST puts a value stored without a company ahead of those tied to one, and
            // among the latter the lowest id_empresa comes first.
            const TDBResult per = DM->unConn->exec(
                QStringLiteral("SELECT r.id_permissao, up.usu_per_valor, (SELECT coalesce(u.usr_master, false) FROM "
                               "usuario u WHERE u.id = :usuario) AS master FROM relatorio r "
                               "LEFT JOIN usuario_permissao up ON up.id_permissao = r.id_permissao "
                               "AND up.id_usuario = :usuario WHERE r.id = :id ORDER BY up.id_empresa NULLS FIRST"),
                {{QStringLiteral("usuario"), DM->getUserID()}, {QStringLiteral("id"), id_relatorio}});
            if (per.isEmpty())
            {
                fMotivo = QStringLiteral("O relatório %1 não está cadastrado nesta base de dados.").arg(id_relatorio);
                return false;
            }
            // Refuses when three things hold together: the report has a permission, the user is
            // not a master, and the stored value is the refusal. A report with no id_permissao is
            // open to every user.
            if (!per.isNull(0, QStringLiteral("id_permissao")) && !per.boolean(0, QStringLiteral("master")) &&
                !ValorPermiteRelatorio(per.value(0, QStringLiteral("usu_per_valor"))))
            {
                fMotivo = QStringLiteral("Sem permissão para esse relatório!");
                return false;
            }
        }
        const std::optional<QByteArray> t = RetornarRelatorio(id_relatorio);
        if (!t)
        {
            // The reader's refusal is more precise than a missing template and is given first.
            fMotivo = !fRecusaModelo.isEmpty()
                          ? fRecusaModelo
                          : QStringLiteral("O modelo do relatório %1 não está instalado nesta base de dados.")
                                .arg(id_relatorio);
            return false;
        }
        // A template that cannot be parsed raises an exception, which the catch turns into
        // fMotivo.
        Relatorio.loadFromXml(*t);
        return true;
    }
    catch (const std::exception &e)
    {
        fMotivo = QStringLiteral("O modelo do relatório %1 não pôde ser lido: %2").arg(id_relatorio).arg(TextoErro(e));
        return false;
    }
}

// Goes through the ids in ascending order. The first exception ends the loop, so the models after
// it are not tried and the user sees a single message. Templates that were kept, or whose report
// does not exist, are passed over in silence.
void TDmRelatorios::EntregaModelos(const QMap<int, QByteArray> &modelos)
{
    try
    {
        for (auto it = modelos.begin(); it != modelos.end(); ++it)
            EntregaModelo(it.key(), it.value());
    }
    catch (const std::exception &e)
    {
        Mensagem(QStringLiteral("Houve uma inconsistência durante o processo. Mensagem: ") + TextoErro(e), MsgError);
    }
}

// The id is the file name up to its first dot: 12.fr3 gives 12. A name that is not a number gives
// 0. Files that cannot be opened are left out, and a missing folder gives an empty map.
QMap<int, QByteArray> TDmRelatorios::ModelosDaPasta(const QString &pasta)
{
    QMap<int, QByteArray> modelos;
    for (const QFileInfo &f : QDir(pasta).entryInfoList({QStringLiteral("*.fr3")}, QDir::Files))
        if (QFile arquivo(f.filePath()); arquivo.open(QIODevice::ReadOnly))
            modelos.insert(f.baseName().toInt(), arquivo.readAll());
    return modelos;
}

// Reads the models built into the program's resources, subfolders included. The whole name must
// fit: 12.fr3 and 12.xml both give id 12, and 12a.fr3 is skipped. When two files give the same id,
// the one visited last stays.
QMap<int, QByteArray> TDmRelatorios::ModelosDoPrograma()
{
    QMap<int, QByteArray> modelos;
    static const QRegularExpression nome(QStringLiteral("^([0-9]+)\\.(fr3|xml)$"));
    for (QDirIterator it(QStringLiteral(":/modelos"), QDir::Files, QDirIterator::Subdirectories); it.hasNext();)
    {
        const QFileInfo f(it.next());
        const QRegularExpressionMatch m = nome.match(f.fileName());
        if (QFile arquivo(f.filePath()); m.hasMatch() && arquivo.open(QIODevice::ReadOnly))
            modelos.insert(m.captured(1).toInt(), arquivo.readAll());
    }
    return modelos;
}

// True means that the database now holds this model, whether it was written just now or was there
// already.
bool TDmRelatorios::EntregaModelo(int id_relatorio, const QByteArray &modelo)
{
    const TEntregaModelo e = EntregaModeloRelatorio(*DM->unConn, id_relatorio, modelo, fStore.key());
    return e == TEntregaModelo::Entregue || e == TEntregaModelo::Atual;
}

// Replaces a stored template only while it is still the one delivered last, which rel_md5_entregue
// records. With stored A and recorded A, a new B is written. With stored C and recorded A, the
// template was changed on the spot and stays.
TEntregaModelo EntregaModeloRelatorio(TDBConnection &c, int id_relatorio, const QByteArray &modelo, quint16 chave)
{
    const TDBResult r =
        c.exec(QStringLiteral("SELECT rel_arquivo IS NULL AS vazio, md5(rel_arquivo) AS guardado, rel_md5_entregue "
                              "FROM relatorio WHERE id = :id"),
               {{QStringLiteral("id"), id_relatorio}});
    if (r.isEmpty())
        return TEntregaModelo::SemRelatorio;
    const bool vazio = r.boolean(0, QStringLiteral("vazio"));
    const QString guardado = r.text(0, QStringLiteral("guardado"));
    const QString entregue = r.text(0, QStringLiteral("rel_md5_entregue"));
    // A filled row with no recorded delivery also counts as the installation's own. An empty row
    // passes this test and the next one, and is filled.
    if (!vazio && (entregue.isEmpty() || guardado != entregue))
        return TEntregaModelo::Mantido;
    // The digest is taken over the scrambled bytes, because the server's md5(rel_arquivo) covers
    // what is stored. Taken over the plain model, the two would never match and each later
    // delivery would be kept out.
    const QByteArray embaralhado = ScrambleTemplate(modelo, chave);
    const QString md5 = QString::fromLatin1(QCryptographicHash::hash(embaralhado, QCryptographicHash::Md5).toHex());
    if (!vazio && guardado == md5)
        return TEntregaModelo::Atual;
    // Template and digest are written in one statement, so the next delivery finds them equal and
    // may replace the template again.
    c.exec(
        // Delivered by the workstation itself: local, loaded without a store signature.
        QStringLiteral("UPDATE relatorio SET rel_arquivo = :arquivo, rel_md5_entregue = :md5, rel_assinatura = NULL, "
                       "rel_local = true WHERE id = :id"),
        {{QStringLiteral("arquivo"), embaralhado}, {QStringLiteral("md5"), md5}, {QStringLiteral("id"), id_relatorio}});
    return TEntregaModelo::Entregue;
}

QString TDmRelatorios::PastaRelatorios() const
{
    return fStore.reportsFolder();
}

// Overwrites a file of the same name. Every failure, from a missing template to a full disk, ends
// in the one message below.
void TDmRelatorios::Salvar_Relatorio_Pasta_Temporaria(const QString &Nome_Relatorio, int id)
{
    try
    {
        const std::optional<QByteArray> t = RetornarRelatorio(id);
        if (!t)
            throw EReportError(QStringLiteral("relatório %1 não encontrado").arg(id));
        QFile f(PegaDiretorioTemporario() + Nome_Relatorio + QStringLiteral(".fr3"));
        // A short write counts as a failure, so a cut template is not taken for a complete one.
        if (!f.open(QIODevice::WriteOnly | QIODevice::Truncate) || f.write(*t) != t->size())
            throw EReportError(f.errorString());
    }
    catch (const std::exception &)
    {
        Mensagem(QStringLiteral("Ocorreu um erro ao salvar relatório na pasta temporaria !"), MsgError);
    }
}

// No row or an empty column ends without a message and writes no file. Bytes that are not a
// readable image, or a file that cannot be saved, show the message. The image may be in any format
// QImage recognises; the copy is written as BMP.
void TDmRelatorios::Salvar_BMP_Pasta_Temporaria(const QString &tabela, const QString &Campo, const QString &Condicao,
                                                const QString &Nome_BMP)
{
    const std::optional<QByteArray> bytes = RetornaStream(tabela, Campo, Condicao);
    if (!bytes || bytes->isEmpty())
        return;
    const QImage img = QImage::fromData(*bytes);
    if (img.isNull() || !img.save(PegaDiretorioTemporario() + Nome_BMP + QStringLiteral(".bmp"), "BMP"))
        Mensagem(QStringLiteral("Ocorreu um erro ao retornar a Stream !"), MsgError);
}

TReportPdfInfo TDmRelatorios::InfoImpressaoGrid(const QString &Personalizado) const
{
    TReportPdfInfo info;
    info.title = Personalizado;
    info.creator = Instalacao::NomeProduto();
    info.producer = Instalacao::NomeProduto();
    info.author = Instalacao::NomeProduto();
    // The server's date at midnight, so the workstation's clock does not enter into it.
    info.creationDate = QDateTime(SERVIDOR_DATA(), QTime(0, 0));
    return info;
}

// Builds the template band by band and prepares it, so the result can go straight to a preview.
// Grid is dereferenced at once and must not be null.
std::unique_ptr<TReport> TDmRelatorios::MontaImpressaoGrid(const QString &Titulo, const QString &Personalizado,
                                                           QTableView *Grid, bool Expandir_Altura_Grid,
                                                           const QString &FiltroDaTela, bool Almentar_Fone,
                                                           bool Layout_Impressao)
{
    auto report = std::make_unique<TGridReport>();
    report->data = std::make_unique<TGridDataSet>(Grid);
    TGridDataSet &data = *report->data;
    TReportTemplate &t = report->reportTemplate();
    t.name = Titulo;
    t.title = Personalizado;
    auto page = std::make_unique<TReportPage>();
    // Set before paperWidth() is read, so that the usable width is computed for this orientation.
    // With margins of 10, paper 210 wide leaves 190.
    page->landscape = Layout_Impressao;
    page->marginLeft = page->marginRight = page->marginTop = page->marginBottom = 10;
    const double width = page->paperWidth() - page->marginLeft - page->marginRight;

    // Column widths from the grid, shrunk to the page width when wider.
    QVector<double> widths;
    double total = 0;
    for (int i = 0; i < data.fieldCount(); ++i)
    {
        // Pixels at 96 to the inch become millimetres: a column of 96 pixels is 25.4 wide.
        widths << data.width(i) * 25.4 / 96.0;
        total += widths.last();
    }
    // Shrinks all columns by the same factor: a total of 380 on a width of 190 halves each one. A
    // narrower grid keeps its size, and a grid with no visible column never reaches the division.
    if (total > width)
        for (double &w : widths)
            w *= width / total;

    // The date is the server's, the time is the workstation's.
    const QString servidor =
        QStringLiteral("%1 - %2 - %3")
            .arg(ReportFormat::FormatDateTime(QStringLiteral("dd/mm/yyyy"), QDateTime(SERVIDOR_DATA(), QTime(0, 0))),
                 QTime::currentTime().toString(QStringLiteral("hh:mm:ss")), DM->unConn->username());
    // The band's height goes with the font chosen below: 10 for the bold size 20, 5 for size 8.
    TReportBand &title =
        AddBand(*page, TReportBandType::btReportTitle, QStringLiteral("ReportTitle1"), Almentar_Fone ? 10 : 5);
    AddText(title, 0, 0, width, title.height, Personalizado, TReportHAlign::haLeft, Almentar_Fone ? 20 : 8,
            Almentar_Fone);

    TReportBand &header = AddBand(*page, TReportBandType::btPageHeader, QStringLiteral("PageHeader1"), 15);
    AddText(header, 0, 0, width / 3, 8, servidor + QStringLiteral("\n") + FiltroDaTela);
    AddText(header, width / 3, 0, width / 3, 5, Titulo, TReportHAlign::haCenter, 9, true);
    // The last argument turns expressions on; without it the brackets would be printed as they
    // stand.
    AddText(header, 2 * width / 3, 0, width / 3, 4, QStringLiteral("[Page] de [TotalPages]"), TReportHAlign::haRight, 8,
            false, true);
    double left = 0;
    for (int i = 0; i < data.fieldCount(); ++i)
    {
        // The captions sit at 10 with height 5, which fills the band's 15 below the three header
        // texts.
        TReportText *c = AddText(header, left, 10, widths.at(i), 5, data.caption(i), TReportHAlign::haLeft, 8, true);
        c->frame.bottom = true;
        left += widths.at(i);
    }

    TReportBand &rows = AddBand(*page, TReportBandType::btMasterData, QStringLiteral("MasterData1"), 5);
    rows.dataSet = data.name();
    rows.stretch = Expandir_Altura_Grid;
    // Starts again from 0 with the same widths, so each cell stands under its caption.
    left = 0;
    for (int i = 0; i < data.fieldCount(); ++i)
    {
        // The third visible column gets [Grid.C2], which TGridDataSet::fieldIndex turns back into
        // 2.
        TReportText *c = AddText(rows, left, 0, widths.at(i), 5, QStringLiteral("[Grid.C%1]").arg(i),
                                 TReportHAlign::haLeft, 8, false, true);
        // The cell and its band stretch together; without word wrap a long text would have no
        // second line to grow into.
        c->stretch = Expandir_Altura_Grid;
        c->wordWrap = Expandir_Altura_Grid;
        left += widths.at(i);
    }

    const QString versao = DM->unConn->serverSetting(QStringLiteral("server_version"));
    const QString rodape =
        QStringLiteral("VERSAO BASE: %1 | SERVIDOR: %2 | BANCO DE DADOS: %3 | USUÁRIO: %4 - %5 | DATA SERVIDOR: %6")
            .arg(versao, DM->unConn->server(), DM->unConn->database())
            .arg(DM->getUserID())
            .arg(DM->getUserName(),
                 ReportFormat::FormatDateTime(QStringLiteral("dd/mm/yyyy hh:nn:ss"), SERVIDOR_DATA_HORA()));
    TReportBand &footer = AddBand(*page, TReportBandType::btPageFooter, QStringLiteral("PageFooter1"), 5);
    // The two footer texts share the width 70 to 30, and their top frames join into one line
    // across the page.
    AddText(footer, 0, 1, width * 0.7, 4, rodape, TReportHAlign::haLeft, 6)->frame.top = true;
    AddText(footer, width * 0.7, 1, width * 0.3, 4,
            QStringLiteral("..::| %1 - %2 |::..").arg(Instalacao::NomeProduto(), GetBuildInfo()),
            TReportHAlign::haRight, 6)
        ->frame.top = true;
    // Comes after everything that goes through page, which is null once moved.
    t.pages.push_back(std::move(page));

    // The data set must be known before prepare(), which evaluates the cell expressions.
    report->addDataSet(&data);
    report->prepare();
    return report;
}

// Grid is what gets printed, with Expande in its place when Grid is null, so at least one of them
// must be given. Expande, when present, has its rows resized on screen first.
void TDmRelatorios::Prepara_Impressao_CXGrid(const QString &Titulo, const QString &Cabecario, const QString &PDF,
                                             const QString &Personalizado, QTableView *Expande, QTableView *Grid,
                                             QWidget *Tela, bool Expandir_Altura_Grid, const QString &FiltroDaTela,
                                             bool Almentar_Fone, bool Layout_Impressao)
{
    try
    {
        if (Expande)
            Expande->resizeRowsToContents();
        std::unique_ptr<TReport> report =
            MontaImpressaoGrid(Titulo, Personalizado, Grid ? Grid : Expande, Expandir_Altura_Grid, FiltroDaTela,
                               Almentar_Fone, Layout_Impressao);
        // The report is a local declared before the preview, so it outlives the modal window that
        // shows its pages.
        TReportPreview preview(report->prepared(), InfoImpressaoGrid(Personalizado), Tela);
        preview.setWindowTitle(Cabecario);
        // PDF is given without an extension: vendas becomes vendas.pdf.
        preview.setPdfFileName(PDF + QStringLiteral(".pdf"));
        preview.exec();
    }
    catch (const std::exception &e)
    {
        Mensagem(QStringLiteral("Ocorreu uma falha ao imprimir os dados da tabela. Motivo ") +
                     QString::fromUtf8(e.what()),
                 MsgError);
    }
}

// Returns exactly FLen characters, filling on the right or cutting: AB with 5 and 0 gives AB000,
// ABCDEF with 3 gives ABC. A zero or negative length gives an empty text.
QString FullFill(const QString &Str, int FLen, QChar symb)
{
    if (Str.size() < FLen)
        return Str + QString(FLen - Str.size(), symb);
    return Str.left(qMax(0, FLen));
}

// Adds blanks on the left only: abc in 10 gets (10 - 3) / 2 = 3 blanks and comes out 6 long. A
// text longer than Len gives an empty string, not a cut one.
QString PadC(const QString &S, int Len)
{
    if (S.size() > Len)
        return QString();
    return QString((Len - S.size()) / 2, QLatin1Char(' ')) + S;
}

namespace
{
// The first name that matches, ignoring case, decides. Text is trimmed, loses one pair of outer
// quotes and becomes a QDate when it reads as dd/MM/yyyy; values of other types pass unchanged. An
// unknown name and an empty text both give an invalid QVariant, which lets RegistraListagem fall
// back on its fixed values.
QVariant ValorDaVariavel(const QVariantMap &variaveis, const QString &nome)
{
    for (auto it = variaveis.begin(); it != variaveis.end(); ++it)
    {
        if (it.key().compare(nome, Qt::CaseInsensitive) != 0)
            continue;
        if (it.value().typeId() != QMetaType::QString)
            return it.value();
        QString v = it.value().toString().trimmed();
        // Two characters at least, so a lone quote is not taken for a pair.
        if (v.size() >= 2 && v.startsWith(QLatin1Char('\'')) && v.endsWith(QLatin1Char('\'')))
            v = v.mid(1, v.size() - 2);
        const QDate dia = QDate::fromString(v, QStringLiteral("dd/MM/yyyy"));
        if (dia.isValid())
            return dia;
        return v.isEmpty() ? QVariant() : QVariant(v);
    }
    return QVariant();
}
} // namespace

// Ties a report to one SQL query whose rows the template reads under the name dataSet. The query
// is created once, owned by dono, and run again each time the store calls the provider.
void RegistraListagem(TReportStore &store, QObject *dono, int id_relatorio, const QString &dataSet, const QString &sql,
                      const TDBParams &fixos)
{
    QPointer<TDBQuery> query = new TDBQuery(DM->unConn, dono);
    query->setSQL(sql);
    auto publicado = std::make_shared<TQueryReportDataSet>(dataSet, query.data());
    QStringList nomes;
    // Finds :name but not a cast: "a = :id" gives id, while in "x::date" neither colon matches,
    // the first for what follows it and the second for what stands before it.
    static const QRegularExpression parametro(QStringLiteral("(?<![:\\w]):([A-Za-z_]\\w*)"));
    for (auto m = parametro.globalMatch(sql); m.hasNext();)
        nomes << m.next().captured(1);
    // A parameter used twice in the SQL is set once.
    nomes.removeDuplicates();
    // publicado is shared with the lambda because the report receives only a plain pointer to it.
    // query is a QPointer, so once dono has deleted the query the provider does nothing.
    store.registerProvider(id_relatorio, [query, publicado, nomes, fixos](TReport &report, const QVariantMap &v) {
        if (!query)
            return;
        query->close();
        for (const QString &n : nomes)
        {
            // The report's own variable wins and a fixed value fills a gap. With neither, the
            // parameter is set to an invalid QVariant.
            QVariant valor = ValorDaVariavel(v, n);
            for (const auto &f : fixos)
                if (!valor.isValid() && f.name.compare(n, Qt::CaseInsensitive) == 0)
                    valor = f.value;
            query->setParam(n, valor);
        }
        // Opened before it is published, because the data set shows no fields or rows while the
        // query is closed.
        query->open();
        report.addDataSet(publicado.get());
    });
}

// Wraps the step already registered, so several units can each add their reports and run in the
// order of registration.
void RegistraRelatoriosAposLogin(const QString &pasta, std::function<void(TDmRelatorios &)> registra)
{
    auto anterior = EtapasInicio().criaModulosPosLogin;
    // Shared, because std::function copies its lambda: all copies must see the same flag.
    auto registrado = std::make_shared<bool>(false);
    EtapasInicio().criaModulosPosLogin = [anterior, pasta, registra = std::move(registra), registrado] {
        // Runs on every call, before the test below, so an earlier step may be the one that
        // creates DmRelatorios.
        if (anterior)
            anterior();
        // Without the service the flag stays down and a later login tries again. Once it is up,
        // another login neither registers nor delivers a second time, even if registra failed.
        if (*registrado || !DmRelatorios)
            return;
        *registrado = true;
        registra(*DmRelatorios);
        DmRelatorios->EntregaModelos(TDmRelatorios::ModelosDaPasta(pasta));
    };
}
