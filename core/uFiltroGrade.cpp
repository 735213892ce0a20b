// uFiltroGrade: the filter row and the find panel of a result grid.
#include "core/uFiltroGrade.h"

#include "base/ZOVaUtil.h"

#include <QBoxLayout>
#include <QEvent>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QScrollBar>
#include <QTableView>
#include <QTimer>
#include <QVBoxLayout>

namespace
{
// Puts a find box and a row of column filters above a grid and hides the rows that do not match.
// Typing runs Aplica at once, while changes of rows or cells reach it through a timer. A change of
// columns or titles goes to reconstroi, which makes the inputs anew, places them and filters
// again; posiciona alone follows resizing, moving and scrolling. Both sides of each comparison
// pass through comparavel, so outer spaces, accents and case do not count.
QString comparavel(const QString &t)
{
    return QString::fromStdString(TiraAcentos(t.trimmed().toStdString())).toUpper();
}

// What a cell shows: a check box reads as "Sim" or "Não", so that it can be filtered like a text.
QString textoDaCelula(const QModelIndex &i)
{
    if (!i.isValid())
        return QString();
    const QString texto = i.data(Qt::DisplayRole).toString();
    // A checkable cell with a text of its own is compared by that text; only one without text is
    // read by its state, and a partly checked one reads as "Não".
    if ((i.flags() & Qt::ItemIsUserCheckable) && texto.isEmpty())
        return i.data(Qt::CheckStateRole).toInt() == Qt::Checked ? QStringLiteral("Sim") : QStringLiteral("Não");
    return texto;
}
} // namespace

// The grid must already have its model, since the signals are connected once to the model found
// here. The filter is a child of the grid and is destroyed with it.
TFiltroGrade::TFiltroGrade(QTableView *grade, QBoxLayout *caixa) : QObject(grade), fGrade(grade)
{
    auto *painel = new QWidget(grade->parentWidget());
    auto *lp = new QVBoxLayout(painel);
    lp->setContentsMargins(0, 0, 0, 0);
    lp->setSpacing(2);
    auto *busca = new QHBoxLayout;
    busca->addWidget(new QLabel(QStringLiteral("Localizar:"), painel));
    edLocalizar = new QLineEdit(painel);
    edLocalizar->setObjectName(QStringLiteral("edLocalizar"));
    edLocalizar->setClearButtonEnabled(true);
    busca->addWidget(edLocalizar, 1);
    lp->addLayout(busca);
    fLinha = new QWidget(painel);
    // The inputs inside are placed by hand, not by a layout, so the row needs a fixed height.
    fLinha->setFixedHeight(edLocalizar->sizeHint().height());
    lp->addWidget(fLinha);
    if (!caixa && grade->parentWidget())
        caixa = qobject_cast<QBoxLayout *>(grade->parentWidget()->layout());
    if (caixa)
    {
        // indexOf gives -1 when the layout does not hold the grid directly; the panel is then left
        // out of the layout.
        const int i = caixa->indexOf(grade);
        if (i >= 0)
            caixa->insertWidget(i, painel);
    }
    connect(edLocalizar, &QLineEdit::textChanged, this, &TFiltroGrade::Aplica);

    // A burst of cell changes (a grid being filled) is filtered once, when it ends.
    auto *adiado = new QTimer(this);
    adiado->setSingleShot(true);
    // With interval 0 it fires once control is back in the event loop; a start() before that only
    // restarts it.
    adiado->setInterval(0);
    connect(adiado, &QTimer::timeout, this, &TFiltroGrade::Aplica);
    const auto depois = [adiado] { adiado->start(); };
    QAbstractItemModel *m = grade->model();
    connect(m, &QAbstractItemModel::rowsInserted, this, depois);
    connect(m, &QAbstractItemModel::modelReset, this, depois);
    connect(m, &QAbstractItemModel::dataChanged, this, depois);
    connect(m, &QAbstractItemModel::columnsInserted, this, [this] { reconstroi(); });
    connect(m, &QAbstractItemModel::columnsRemoved, this, [this] { reconstroi(); });
    connect(m, &QAbstractItemModel::headerDataChanged, this, [this] { reconstroi(); });
    QHeaderView *h = grade->horizontalHeader();
    connect(h, &QHeaderView::sectionResized, this, [this] { posiciona(); });
    connect(h, &QHeaderView::sectionMoved, this, [this] { posiciona(); });
    connect(h, &QHeaderView::geometriesChanged, this, [this] { posiciona(); });
    connect(grade->horizontalScrollBar(), &QScrollBar::valueChanged, this, [this] { posiciona(); });
    grade->installEventFilter(this);
    reconstroi();
}

bool TFiltroGrade::eventFilter(QObject *o, QEvent *e)
{
    if (o == fGrade && (e->type() == QEvent::Resize || e->type() == QEvent::Show))
        posiciona();
    return QObject::eventFilter(o, e);
}

// Inputs and columns are paired by index, filtros[c] standing for model column c. The typed texts
// are copied before the old inputs are deleted, and texts beyond the new column count are dropped.
void TFiltroGrade::reconstroi()
{
    const int colunas = fGrade->model()->columnCount();
    QStringList textos;
    for (const QLineEdit *e : std::as_const(filtros))
        textos << e->text();
    qDeleteAll(filtros);
    filtros.clear();
    for (int c = 0; c < colunas; ++c)
    {
        auto *e = new QLineEdit(fLinha);
        e->setObjectName(QStringLiteral("filtro%1").arg(c));
        e->setPlaceholderText(fGrade->model()->headerData(c, Qt::Horizontal).toString().trimmed());
        e->setToolTip(QStringLiteral("Clique aqui para filtrar"));
        // Columns that keep their place keep what was typed in them.
        if (c < textos.size())
            e->setText(textos[c]);
        // Connected after setText, so that putting a text back does not run Aplica while filtros
        // is still being filled.
        connect(e, &QLineEdit::textChanged, this, &TFiltroGrade::Aplica);
        filtros.append(e);
    }
    posiciona();
    Aplica();
}

void TFiltroGrade::posiciona()
{
    const QHeaderView *h = fGrade->horizontalHeader();
    // Section positions count from the header's viewport, which starts after the frame and the row
    // header.
    const int inicio =
        fGrade->frameWidth() + (fGrade->verticalHeader()->isVisible() ? fGrade->verticalHeader()->width() : 0);
    for (int c = 0; c < filtros.size(); ++c)
    {
        QLineEdit *e = filtros[c];
        if (fGrade->isColumnHidden(c))
        {
            e->hide();
            continue;
        }
        const int x = inicio + h->sectionViewportPosition(c);
        e->setGeometry(x, 0, h->sectionSize(c), fLinha->height());
        // An input scrolled wholly out on either side is hidden. With inicio 31, a section 100
        // wide at -40 gives x = -9 and ends at 91, so it shows; at -100 it ends at 31 and is
        // hidden.
        e->setVisible(x + h->sectionSize(c) > inicio && x < fGrade->width());
    }
}

void TFiltroGrade::Aplica()
{
    // Drops a call that arrives while the rows are still being hidden or shown.
    if (fAplicando)
        return;
    fAplicando = true;
    const QString procura = comparavel(edLocalizar->text());
    QVector<QString> porColuna;
    for (const QLineEdit *e : std::as_const(filtros))
        porColuna << comparavel(e->text());
    const QAbstractItemModel *m = fGrade->model();
    for (int l = 0; l < m->rowCount(); ++l)
    {
        bool fica = true;
        // An empty find text counts as found, so that only the column filters decide.
        bool achou = procura.isEmpty();
        for (int c = 0; c < m->columnCount() && fica; ++c)
        {
            const QString celula = comparavel(textoDaCelula(m->index(l, c)));
            // The filter of a hidden column still counts here, whereas the find text below skips
            // hidden columns.
            if (c < porColuna.size() && !porColuna[c].isEmpty() && !celula.contains(porColuna[c]))
                fica = false;
            if (!achou && !fGrade->isColumnHidden(c) && celula.contains(procura))
                achou = true;
        }
        fGrade->setRowHidden(l, !(fica && achou));
    }
    fAplicando = false;
    // The flag is already cleared, so a listener that calls Aplica starts a full new run, which
    // emits again.
    emit aplicado();
}

// An index outside the model, such as -1 for no row, counts as not visible.
bool TFiltroGrade::Visivel(int linha) const
{
    return linha >= 0 && linha < fGrade->model()->rowCount() && !fGrade->isRowHidden(linha);
}
