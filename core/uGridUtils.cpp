// uGridUtils: grid layouts per user, window and grid; grid export.
#include "core/uGridUtils.h"

#include "core/uMensagem.h"
#include "core/uParametro.h"
#include "core/uRotinas.h"
#include "core/unDM.h"

#include <QDataStream>
#include <QDateTime>
#include <QHash>
#include <QDesktopServices>
#include <QFile>
#include <QFileDialog>
#include <QFileInfo>
#include <QHeaderView>
#include <QTableView>
#include <QUrl>
#include <QXmlStreamWriter>

namespace GridUtils
{
// Saves, restores and deletes a user's column layout of a grid in the arquivo table, and exports a
// grid to a spreadsheet file. A layout goes from the header through LayoutBytes into the row found
// by TLayoutQuery, and comes back through RestoreLayout. TLayoutQuery borrows the query object
// held by DM, so only one may be alive at a time. The procedures that talk to the user catch
// std::exception and show it as a message. The file choice and the folder opening are function
// variables, so other code can replace them.
std::function<QString(QWidget *)> EscolheArquivo = [](QWidget *parent) {
    QFileDialog dlg(parent, QStringLiteral("Salvar Relatório"), PastaPrograma(), QStringLiteral("Excel (*.xls)"));
    dlg.setAcceptMode(QFileDialog::AcceptSave);
    dlg.setDefaultSuffix(QStringLiteral("xls"));
    // Cancelling gives an empty string, which the export takes as nothing to write.
    return dlg.exec() == QDialog::Accepted && !dlg.selectedFiles().isEmpty() ? dlg.selectedFiles().first() : QString();
};
std::function<void(const QString &)> AbrePasta = [](const QString &pasta) {
    QDesktopServices::openUrl(QUrl::fromLocalFile(pasta));
};
} // namespace GridUtils

namespace
{
// Written to id_tipo_arquivo on saving; the select in TLayoutQuery does not filter by it.
const int kTipoArquivoLayout = 11;

// Opens qrLayout on the row of (window, grid, logged-in user); the query's own text is restored on return.
class TLayoutQuery
{
public:
    // The row is found by object names, so renaming a window or grid in the code loses its stored
    // layouts. The cut to 50 characters must be the same here and in the save, or a long name
    // would not be found again.
    TLayoutQuery(QWidget *tela, QTableView *grid) : q(DM->qrLayout), fSql(q->sql())
    {
        q->setSQL(QStringLiteral("SELECT id, id_usuario, arq_nome_tela, arq_nome_componente, id_tipo_arquivo, "
                                 "arq_arquivo, arq_nome, arq_data_hora   FROM arquivo  WHERE arq_nome_tela       = "
                                 ":tela    AND arq_nome_componente = :grid    AND id_usuario          = :usuario"));
        q->setKeyFields(QStringLiteral("id"));
        q->setParam(QStringLiteral("tela"), tela->objectName().left(50));
        q->setParam(QStringLiteral("grid"), grid->objectName().left(50));
        q->setParam(QStringLiteral("usuario"), DM->getUserID());
        q->open();
    }
    // Once construction is complete, this also runs when an exception leaves the caller's block,
    // so the borrowed query gets its text back.
    ~TLayoutQuery()
    {
        q->close();
        q->setSQL(fSql);
    }
    TDBQuery *q;

private:
    // Read through q in the constructor, so q must stay declared above it: members are initialised
    // in the order of declaration.
    QString fSql;
};

QString Motivo(const std::exception &e)
{
    return QString::fromUtf8(e.what());
}

// The stored layout: per column, keyed by its caption, the position, width and visibility, then the sort
// column and order. Keys let a layout outlive a change of columns: columns of the stream that the grid
// no longer has are skipped, and the grid's columns missing from the stream keep their design place.
const char kLayoutMagic[] = "KGL1";

// A column without a caption is keyed by its logical index, as "#3". Dragging columns changes the
// visual index but not the logical one, so the key stays the same.
QString ColumnKey(const QTableView *grid, int logical)
{
    const QString caption = grid->model()->headerData(logical, Qt::Horizontal).toString();
    return caption.isEmpty() ? QStringLiteral("#%1").arg(logical) : caption;
}

// The order and types written here are the format: magic, count, then key, visual index, width and
// hidden flag per column, then sort key and order. RestoreLayout reads them in the same way, so
// both must change together, with a new magic to keep rows already stored from being misread.
QByteArray LayoutBytes(const QTableView *grid)
{
    QByteArray out;
    QDataStream ds(&out, QIODevice::WriteOnly);
    const QHeaderView *h = grid->horizontalHeader();
    ds << QByteArray(kLayoutMagic) << qint32(h->count());
    for (int logical = 0; logical < h->count(); ++logical)
        ds << ColumnKey(grid, logical) << qint32(h->visualIndex(logical)) << qint32(h->sectionSize(logical))
           << h->isSectionHidden(logical);
    const int sort = h->sortIndicatorSection();
    // Without a valid sort column an empty key is stored. ColumnKey never gives an empty key, so
    // RestoreLayout finds no match and leaves the sorting alone.
    ds << (sort >= 0 && sort < h->count() ? ColumnKey(grid, sort) : QString()) << qint32(h->sortIndicatorOrder());
    return out;
}

// All columns are read into saved before the header is touched, so a stream that ends among them
// returns false with the grid unchanged.
bool RestoreLayout(QTableView *grid, const QByteArray &bytes)
{
    QDataStream ds(bytes);
    QByteArray magic;
    qint32 count = 0;
    ds >> magic >> count;
    // Empty or foreign bytes fail on the magic, and the bounds keep a damaged count from driving
    // the loop below.
    if (magic != kLayoutMagic || count < 0 || count > 10000)
        return false;
    // Maps each key to the logical index the column has now, which may differ from the one it had
    // when the layout was saved.
    QHash<QString, int> logicalOf;
    QHeaderView *h = grid->horizontalHeader();
    for (int logical = 0; logical < h->count(); ++logical)
        logicalOf.insert(ColumnKey(grid, logical), logical);
    struct Saved
    {
        int logical, visual, width;
        bool hidden;
    };
    QVector<Saved> saved;
    for (int i = 0; i < count; ++i)
    {
        QString key;
        qint32 visual = 0, width = 0;
        bool hidden = false;
        ds >> key >> visual >> width >> hidden;
        if (ds.status() != QDataStream::Ok)
            return false;
        if (logicalOf.contains(key))
            saved.push_back({logicalOf.value(key), visual, width, hidden});
    }
    QString sortKey;
    qint32 order = 0;
    ds >> sortKey >> order;
    // Columns are placed from left to right, because moveSection shifts the sections in between:
    // each move then comes from the right and leaves those already placed alone. Saved positions
    // 4, 0 and 2 are handled as 0, 2, 4 and land on 0, 1, 2; columns missing from the stream end
    // up after them.
    std::sort(saved.begin(), saved.end(), [](const Saved &a, const Saved &b) { return a.visual < b.visual; });
    int position = 0;
    for (const Saved &c : saved)
    {
        h->moveSection(h->visualIndex(c.logical), position++);
        h->resizeSection(c.logical, c.width);
        h->setSectionHidden(c.logical, c.hidden);
    }
    if (logicalOf.contains(sortKey))
        h->setSortIndicator(logicalOf.value(sortKey),
                            order == Qt::DescendingOrder ? Qt::DescendingOrder : Qt::AscendingOrder);
    return true;
}
} // namespace

void Salvar_Layout_CXGrid(int usuario, QWidget *Tela, QTableView *grid)
{
    Q_UNUSED(usuario); // the logged-in user counts
    if (Mensagem(QStringLiteral("Deseja salvar configuração da tabela ?\n"), MsgQuestion) != mrYes)
        return;
    try
    {
        // Declared inside the try block, so the wait notice is destroyed before the handler shows
        // its message.
        TAguarde aguarde(Tela, QStringLiteral("Aguarde... Salvando configuração da tabela..."));
        TLayoutQuery layout(Tela, grid);
        TDBQuery *q = layout.q;
        // The first save adds a row with a new id; later ones overwrite it, so a user keeps one
        // layout per window and grid.
        if (q->isEmpty())
        {
            q->append();
            q->setValue(QStringLiteral("id"),
                        fGeraID(QStringLiteral("arquivo"), QStringLiteral("id"), QStringLiteral("seq_arquivo_id")));
        }
        else
            q->edit();
        q->setValue(QStringLiteral("arq_arquivo"), LayoutBytes(grid));
        q->setValue(QStringLiteral("id_usuario"), DM->getUserID());
        q->setValue(QStringLiteral("arq_nome_tela"), Tela->objectName().left(50));
        q->setValue(QStringLiteral("arq_nome_componente"), grid->objectName().left(50));
        q->setValue(QStringLiteral("id_tipo_arquivo"), kTipoArquivoLayout);
        q->setValue(QStringLiteral("arq_nome"), QStringLiteral("GUARDA CONFIGURAÇÃO CXGRID"));
        q->setValue(QStringLiteral("arq_data_hora"), QDateTime::currentDateTime());
        TDBTransaction tx(*q->connection());
        q->post();
        q->applyUpdates();
        tx.commit();
        // Comes last on purpose: a throw from post, applyUpdates or commit skips it and goes to
        // the handler, after layout has restored the query.
        q->commitUpdates();
    }
    catch (const std::exception &e)
    {
        Mensagem(QStringLiteral("Ocorreu uma falha ao salavr configuração dos dados da tabela. Motivo ") + Motivo(e),
                 MsgError);
    }
}

// The grid needs its columns and captions before this call, since the stored layout is matched by
// caption. Without a stored row the grid stays as it is.
void Carregar_Layout_CXGrid(int usuario, QWidget *Tela, QTableView *grid)
{
    Q_UNUSED(usuario);
    try
    {
        TAguarde aguarde(Tela, QStringLiteral("Aguarde... Carregando configuração da tabela..."));
        TLayoutQuery layout(Tela, grid);
        if (!layout.q->isEmpty())
        {
            // A stream this grid cannot read leaves the design layout.
            RestoreLayout(grid, layout.q->fieldByName(QStringLiteral("arq_arquivo")).asBytes());
        }
    }
    catch (const std::exception &e)
    {
        Mensagem(QStringLiteral("Ocorreu uma falha ao carregar a configuração dos dados da tabela. Motivo ") +
                     Motivo(e),
                 MsgError);
    }
}

void Apagar_Layout_CXGrid(int usuario, QWidget *Tela, QTableView *grid)
{
    Q_UNUSED(usuario);
    try
    {
        int id = 0;
        {
            // The inner block ends the lookup before any question is shown: the query is closed
            // and restored, and only the id is kept.
            TLayoutQuery layout(Tela, grid);
            if (!layout.q->isEmpty())
                id = layout.q->fieldByName(QStringLiteral("id")).asInteger();
        }
        // id is still 0 when no row was found, which means the user has no layout of his own to
        // delete.
        if (id == 0)
        {
            Mensagem(QStringLiteral("Configuração padrão ja selecionada!"), MsgInformation);
            return;
        }
        if (Mensagem(QStringLiteral("Deseja voltar configuração padrão da tabela(grid)?\n"), MsgQuestion) != mrYes)
            return;
        AtualizaSQL(QStringLiteral("delete from arquivo where id = ") + QString::number(id));
        // Deleting the row does not touch the header on screen, hence the request to open the
        // window again.
        Mensagem(QStringLiteral("Feche a tela atual e entre novamente para carregar a configuração padrão!"),
                 MsgInformation);
    }
    catch (const std::exception &e)
    {
        Mensagem(QStringLiteral("Ocorreu uma falha ao apagar configuração personalizada. Motivo ") + Motivo(e),
                 MsgError);
    }
}

// Returns false when the file cannot be opened or reports an error, and shows no message itself.
// An existing file is emptied on opening.
bool GravaPlanilhaGrid(QTableView *grid, const QString &arquivo)
{
    QFile f(arquivo);
    if (!f.open(QIODevice::WriteOnly | QIODevice::Truncate))
        return false;
    const QAbstractItemModel *m = grid->model();
    const QHeaderView *h = grid->horizontalHeader();
    // Logical indexes in the order seen on screen, without the hidden columns: A, B, C shown as C,
    // A with B hidden gives 2, 0.
    QVector<int> cols;
    for (int v = 0; v < h->count(); ++v)
        if (!h->isSectionHidden(h->logicalIndex(v)))
            cols << h->logicalIndex(v);
    // SpreadsheetML 2003 (Microsoft, "XML Spreadsheet Reference").
    QXmlStreamWriter x(&f);
    x.setAutoFormatting(true);
    x.writeStartDocument();
    x.writeProcessingInstruction(QStringLiteral("mso-application"), QStringLiteral("progid=\"Excel.Sheet\""));
    const QString ss = QStringLiteral("urn:schemas-microsoft-com:office:spreadsheet");
    x.writeDefaultNamespace(ss);
    // Both declarations name the same URI because XML applies a default namespace to elements
    // only; the attributes Name and Type need the ss prefix.
    x.writeNamespace(ss, QStringLiteral("ss"));
    x.writeStartElement(ss, QStringLiteral("Workbook"));
    x.writeStartElement(ss, QStringLiteral("Worksheet"));
    x.writeAttribute(ss, QStringLiteral("Name"), QStringLiteral("Dados"));
    x.writeStartElement(ss, QStringLiteral("Table"));
    auto cell = [&](const QVariant &v) {
        x.writeStartElement(ss, QStringLiteral("Cell"));
        x.writeStartElement(ss, QStringLiteral("Data"));
        const bool number = v.typeId() == QMetaType::Int || v.typeId() == QMetaType::LongLong ||
                            v.typeId() == QMetaType::Double || v.typeId() == QMetaType::UInt;
        x.writeAttribute(ss, QStringLiteral("Type"), number ? QStringLiteral("Number") : QStringLiteral("String"));
        // QString::number ignores the locale, so 1234.5 is written with a dot, as the Number type
        // requires. Fifteen digits keep 0.1 from coming out as 0.10000000000000001.
        x.writeCharacters(number ? QString::number(v.toDouble(), 'g', 15) : v.toString());
        x.writeEndElement();
        x.writeEndElement();
    };
    x.writeStartElement(ss, QStringLiteral("Row"));
    for (int c : cols)
        cell(m->headerData(c, Qt::Horizontal).toString());
    x.writeEndElement();
    // Rows come from the model, so those hidden in the view by a filter are written too.
    for (int r = 0; r < m->rowCount(); ++r)
    {
        x.writeStartElement(ss, QStringLiteral("Row"));
        for (int c : cols)
        {
            const QModelIndex idx = m->index(r, c);
            const QVariant edit = m->data(idx, Qt::EditRole);
            const bool numeric = edit.typeId() == QMetaType::Int || edit.typeId() == QMetaType::LongLong ||
                                 edit.typeId() == QMetaType::Double || edit.typeId() == QMetaType::UInt;
            // A numeric edit value goes out as a number the sheet can add up, free of the grid's
            // formatting; other values, dates included, go out as the text shown.
            cell(numeric ? edit : m->data(idx, Qt::DisplayRole).toString());
        }
        x.writeEndElement();
    }
    x.writeEndElement();
    x.writeEndElement();
    x.writeEndElement();
    x.writeEndDocument();
    return f.error() == QFile::NoError;
}

void Exportar_Excell_CXGrid(QTableView *grid, QTableView *view, QWidget *Tela, bool AExpand, bool autoHeight)
{
    Q_UNUSED(AExpand); // a table view has no detail levels: every row is exported
    if (Mensagem(QStringLiteral("Deseja exportar dados da tabela para excel ?\n"), MsgQuestion) != mrYes)
        return;
    // view is the table exported when given; grid serves only when view is null.
    QTableView *tabela = view ? view : grid;
    try
    {
        TAguarde aguarde(Tela, QStringLiteral("Aguarde... Exportando dados da tabela..."));
        const bool quebra = tabela->wordWrap();
        if (autoHeight)
        {
            tabela->setWordWrap(true);
            // Row heights are measured with the wrap setting in force, so wrapping is turned on
            // first.
            tabela->resizeRowsToContents();
        }
        // An empty name means the user cancelled: no file is written and no message appears.
        const QString arquivo = GridUtils::EscolheArquivo(Tela);
        if (!arquivo.isEmpty())
        {
            // The false result is turned into an exception so that the handler below reports it
            // like the other failures.
            if (!GravaPlanilhaGrid(tabela, arquivo))
                throw std::runtime_error(QStringLiteral("não foi possível gravar \"%1\"").arg(arquivo).toStdString());
            if (QFileInfo::exists(arquivo))
                GridUtils::AbrePasta(QFileInfo(arquivo).absolutePath());
        }
        if (autoHeight)
            tabela->setWordWrap(quebra);
    }
    catch (const std::exception &e)
    {
        Mensagem(QStringLiteral("Ocorreu uma falha ao exportar os dados da tabela. Motivo ") + Motivo(e), MsgError);
    }
}
