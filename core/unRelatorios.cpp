// unRelatorios: the report browser.
#include "core/unRelatorios.h"

#include "core/uDadosRelatorios.h"
#include "core/uJanelas.h"
#include "core/uMensagem.h"
#include "core/unDM.h"
#include "core/unDmRelatorios.h"
#include "reports/ReportError.h"

#include <QEvent>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QMouseEvent>
#include <QPushButton>
#include <QRegularExpression>
#include <QScreen>
#include <QScrollArea>
#include <QTreeWidget>
#include <QVBoxLayout>

// Browses reports by group and subgroup in a tree and lists those of the selected node as
// clickable labels. The constructor connects the tree's selection change before it fills the tree,
// so selecting the first group already runs trvMenuChange and fills the list. A label keeps its
// report's number in its object name and its permission in its cursor shape; eventFilter reads
// both back on a click and hands the number to AbreRelatorio. That method prepares the template,
// provides its data and passes the result to the function held by MostraRelatorio. DM must exist
// before the window is built, because the queries use its connection.
QPointer<TdfmRelatorios> dfmRelatorios;

// Returns a reference to a function-local static, so assigning to the result replaces the viewer
// for every later call. The default reads report.prepared(), so the caller must run prepare()
// first.
std::function<void(TReport &)> &TdfmRelatorios::MostraRelatorio()
{
    static std::function<void(TReport &)> mostra = [](TReport &report) {
        TReportPdfInfo info;
        info.title = report.reportTemplate().title;
        TReportPreview preview(report.prepared(), info);
        preview.exec();
    };
    return mostra;
}

TdfmRelatorios::TdfmRelatorios(QWidget *parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("dfmRelatorios"));
    setAttribute(Qt::WA_DeleteOnClose);
    setWindowTitle(QStringLiteral("..::| Relatórios do Sistema |::.."));
    // Opens at its designed size; the child frame may still maximise it.
    resize(990, 593);
    setWindowFlag(Qt::WindowMaximizeButtonHint, true);
    if (const QScreen *s = QGuiApplication::primaryScreen())
    {
        const QRect g = s->geometry();
        // The extra 140 pixels of height put the window 70 above the true centre: on a 1920 x 1080
        // screen it lands at (1920 - 990) / 2 = 465 and (1080 - 733) / 2 = 173.
        move((g.width() - width()) / 2, (g.height() - (height() + 140)) / 2);
    }

    auto *titulo = new QLabel(QStringLiteral("Módulo de relatórios do Sistema"));
    titulo->setStyleSheet(QStringLiteral("color: blue; font-weight: bold;"));
    lblGrupoSub = new QLabel(QStringLiteral("[ Item Selecionado ]"));
    lblGrupoSub->setObjectName(QStringLiteral("lblGrupoSub"));
    lblGrupoSub->setStyleSheet(QStringLiteral("color: darkred; font-weight: bold;"));
    auto *painelTitulo = new QVBoxLayout;
    painelTitulo->addWidget(titulo);
    painelTitulo->addWidget(lblGrupoSub);

    trvMenu = new QTreeWidget;
    trvMenu->setObjectName(QStringLiteral("trvMenu"));
    trvMenu->setFixedWidth(264);
    trvMenu->setHeaderHidden(true);
    trvMenu->setEditTriggers(QAbstractItemView::NoEditTriggers);
    trvMenu->setSelectionBehavior(QAbstractItemView::SelectRows);
    trvMenu->setMouseTracking(true);

    sbRelatorios = new QScrollArea;
    sbRelatorios->setObjectName(QStringLiteral("sbRelatorios"));
    sbRelatorios->setWidgetResizable(true);
    fEntradas = new QWidget;
    fLayoutEntradas = new QVBoxLayout(fEntradas);
    fLayoutEntradas->setContentsMargins(0, 0, 0, 0);
    fLayoutEntradas->setSpacing(0);
    // The stretch takes the free space below the entries and so keeps them at the top. It must
    // stay the last item: limpaEntradas stops at it and adicionaEntrada inserts just before it.
    fLayoutEntradas->addStretch();
    sbRelatorios->setWidget(fEntradas);

    btnFechar = new QPushButton(QStringLiteral("&Fechar"));
    btnFechar->setObjectName(QStringLiteral("btnFechar"));
    connect(btnFechar, &QPushButton::clicked, this, [this] { FechaJanela(this); });

    auto *meio = new QHBoxLayout;
    meio->addWidget(trvMenu);
    meio->addWidget(sbRelatorios, 1);
    auto *rodape = new QHBoxLayout;
    rodape->addStretch();
    rodape->addWidget(btnFechar);
    auto *todo = new QVBoxLayout(this);
    todo->addLayout(painelTitulo);
    todo->addLayout(meio, 1);
    todo->addLayout(rodape);

    connect(trvMenu, &QTreeWidget::currentItemChanged, this,
            [this](QTreeWidgetItem *current, QTreeWidgetItem *) { trvMenuChange(current); });
    FormCreate();
}

TdfmRelatorios::~TdfmRelatorios()
{
    // Compared first so that destroying one browser does not clear the pointer to another. The
    // QPointer would reset itself only later, in the base class destructor.
    if (dfmRelatorios == this)
        dfmRelatorios = nullptr;
}

void TdfmRelatorios::FormCreate()
{
    const QVector<TGrupoRelatorios> grupos = DadosRelatorios::Grupos(*DM->unConn);
    trvMenu->setEnabled(false);
    for (const TGrupoRelatorios &g : grupos)
    {
        auto *top = new QTreeWidgetItem(trvMenu, {g.grupo});
        for (const QString &sub : g.subgrupos)
            new QTreeWidgetItem(top, {sub});
    }
    trvMenu->expandAll();
    trvMenu->setEnabled(true);
    if (trvMenu->topLevelItemCount() == 0)
    {
        // No node can be selected here, so trvMenuChange does not run and the list and caption are
        // set directly.
        limpaEntradas();
        lblGrupoSub->setText(QStringLiteral("[Nenhum Grupo de relatório cadastrado]"));
        return;
    }
    // Fires currentItemChanged, which loads the first group's entries.
    trvMenu->setCurrentItem(trvMenu->topLevelItem(0));
}

void TdfmRelatorios::limpaEntradas()
{
    // Stops at one item, the stretch: three entries make a count of 4 and take three passes.
    // takeAt hands the layout item over to the caller without deleting its widget, so both are
    // deleted here, the widget first because it is reached through the item. The label goes with
    // its panel.
    while (fLayoutEntradas->count() > 1)
    {
        QLayoutItem *item = fLayoutEntradas->takeAt(0);
        delete item->widget();
        delete item;
    }
}

QList<QLabel *> TdfmRelatorios::entradas() const
{
    QList<QLabel *> out;
    // The stretch has no widget and is skipped; each remaining item is a panel holding one label.
    for (int i = 0; i < fLayoutEntradas->count(); ++i)
        if (QWidget *w = fLayoutEntradas->itemAt(i)->widget())
            out << w->findChild<QLabel *>();
    return out;
}

void TdfmRelatorios::adicionaEntrada(int id_relatorio, const QString &nome, const QString &descricao, bool aberta)
{
    auto *painel = new QFrame;
    painel->setFixedHeight(30);
    auto *lay = new QHBoxLayout(painel);
    lay->setContentsMargins(4, 0, 4, 0);
    auto *label = new QLabel(nome);
    // Report 12 gets the name "_12", from which eventFilter recovers the number.
    label->setObjectName(QStringLiteral("_%1").arg(id_relatorio));
    label->setStyleSheet(QStringLiteral("color: blue;"));
    // The cursor is more than a hint: eventFilter opens a report only when it finds the pointing
    // hand.
    label->setCursor(aberta ? Qt::PointingHandCursor : Qt::ForbiddenCursor);
    label->setToolTip(aberta ? descricao : QStringLiteral("Sem permissão para esse relatório!"));
    label->installEventFilter(this);
    lay->addWidget(label);
    // With two entries and the stretch the count is 3, so the new panel goes in at index 2, after
    // the entries and before the stretch.
    fLayoutEntradas->insertWidget(fLayoutEntradas->count() - 1, painel);
}

void TdfmRelatorios::trvMenuChange(QTreeWidgetItem *node)
{
    limpaEntradas();
    if (!node)
        return;
    const bool filho = node->parent() != nullptr;
    const QString grupo = filho ? node->parent()->text(0) : node->text(0);
    // Stays without a value for a group node, which is how the query tells the group's own entries
    // from those of a subgroup.
    std::optional<QString> subgrupo;
    if (filho)
    {
        subgrupo = node->text(0);
        lblGrupoSub->setText(QStringLiteral("[ Grupo: %1 - Subgrupo: %2 ]").arg(grupo, node->text(0)));
    }
    else
    {
        lblGrupoSub->setText(QStringLiteral("[ Grupo: %1 ]").arg(grupo));
    }
    const QVector<TEntradaRelatorio> r = DadosRelatorios::Entradas(*DM->unConn, DM->getUserID(), grupo, subgrupo);
    for (const TEntradaRelatorio &e : r)
        adicionaEntrada(e.idRelatorio, e.nome, e.descricao, e.aberta);
    // A group without entries of its own passes the selection to the next visible row: its first
    // subgroup when expanded, otherwise the next group. setCurrentItem re-enters this method
    // through the signal, so nothing after it may rely on the list built above. The chain ends at
    // a subgroup, at a group with entries or at the last row.
    if (r.isEmpty() && !filho)
    {
        if (QTreeWidgetItem *next = trvMenu->itemBelow(node))
            trvMenu->setCurrentItem(next);
    }
}

bool TdfmRelatorios::eventFilter(QObject *watched, QEvent *event)
{
    auto *label = qobject_cast<QLabel *>(watched);
    if (label && event->type() == QEvent::MouseButtonRelease &&
        static_cast<QMouseEvent *>(event)->button() == Qt::LeftButton)
    {
        if (label->cursor().shape() == Qt::PointingHandCursor)
        {
            const QString digits = label->objectName().remove(QRegularExpression(QStringLiteral("[^0-9]")));
            AbreRelatorio(digits.toInt());
        }
        // The release is consumed for a forbidden label too; it simply opens nothing.
        return true;
    }
    return QWidget::eventFilter(watched, event);
}

namespace
{
// Whether the report reads data sets and every one came back empty (a data set nobody provided is the
// engine's error to tell).
bool semDados(const TReport &report)
{
    bool leDados = false;
    for (const auto &page : report.reportTemplate().pages)
        for (const auto &band : page->bands)
        {
            // Only master data bands that name a data set count as reading data.
            if (band->type != TReportBandType::btMasterData || band->dataSet.isEmpty())
                continue;
            const TReportDataSet *d = report.dataSet(band->dataSet);
            // One set with rows is enough to show the report. A missing set also answers false, so
            // that preparation goes ahead and can report it.
            if (!d || d->rowCount() > 0)
                return false;
            leDados = true;
        }
    // Still false when no band qualified, so a report made only of fixed text is not refused as
    // empty.
    return leDados;
}
} // namespace

void TdfmRelatorios::AbreRelatorio(int id_relatorio)
{
    const QString nao = QStringLiteral("O relatório não pode ser aberto.\n\n");
    if (!DmRelatorios)
    {
        Mensagem(nao + QStringLiteral("O serviço de relatórios não foi iniciado."), MsgInformation);
        return;
    }
    TReport &report = DmRelatorios->frxReport1();
    try
    {
        // In developer mode a missing template file raises instead of answering false.
        if (!DmRelatorios->PrepararRelatorio(id_relatorio, report))
        {
            Mensagem(nao + DmRelatorios->MotivoUltimaFalha(), MsgInformation);
            return;
        }
        // The order matters: semDados looks up the template's bands in the report's data sets, so
        // the template and its data must both be in place before it, and prepare() must come
        // before the viewer.
        DmRelatorios->store().provide(id_relatorio, report, {});
        if (semDados(report))
        {
            Mensagem(nao + QStringLiteral("Não há dados para mostrar neste relatório."), MsgInformation);
            return;
        }
        report.prepare();
        MostraRelatorio()(report);
    }
    catch (const EReportError &e)
    {
        // The template was found but cannot run with its data: say why instead of opening nothing.
        Mensagem(QStringLiteral("Houve uma inconsistência durante o processo. Mensagem: ") + e.message(), MsgError);
    }
    catch (const std::exception &e)
    {
        Mensagem(QStringLiteral("Houve uma inconsistência durante o processo. Mensagem: ") + TextoErro(e), MsgError);
    }
}
