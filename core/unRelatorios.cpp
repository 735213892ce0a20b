// unRelatorios: the report browser.
#include "core/unRelatorios.h"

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

QPointer<TdfmRelatorios> dfmRelatorios;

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
    setFixedSize(990, 593);
    if (const QScreen *s = QGuiApplication::primaryScreen())
    {
        const QRect g = s->geometry();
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
    if (dfmRelatorios == this)
        dfmRelatorios = nullptr;
}

void TdfmRelatorios::FormCreate()
{
    const TDBResult grupos = DM->unConn->exec(
        QStringLiteral("SELECT trim(p.per_grupo), left(string_agg(DISTINCT p.per_subgrupo, '|'), 2000), count(*) "
                       "  FROM relatorio r JOIN permissao p ON p.id = r.id_permissao "
                       " WHERE r.rel_visivel_tela_relatorio "
                       " GROUP BY p.per_grupo ORDER BY p.per_grupo"));
    trvMenu->setEnabled(false);
    for (const QVector<QVariant> &row : grupos.rows)
    {
        auto *top = new QTreeWidgetItem(trvMenu, {row.at(0).toString()});
        if (!row.at(1).isNull())
            for (const QString &sub : row.at(1).toString().split(QLatin1Char('|')))
                new QTreeWidgetItem(top, {sub});
    }
    trvMenu->expandAll();
    trvMenu->setEnabled(true);
    if (trvMenu->topLevelItemCount() == 0)
    {
        limpaEntradas();
        lblGrupoSub->setText(QStringLiteral("[Nenhum Grupo de relatório cadastrado]"));
        return;
    }
    trvMenu->setCurrentItem(trvMenu->topLevelItem(0));
}

void TdfmRelatorios::limpaEntradas()
{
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
    label->setObjectName(QStringLiteral("_%1").arg(id_relatorio));
    label->setStyleSheet(QStringLiteral("color: blue;"));
    label->setCursor(aberta ? Qt::PointingHandCursor : Qt::ForbiddenCursor);
    label->setToolTip(aberta ? descricao : QStringLiteral("Sem permissão para esse relatório!"));
    label->installEventFilter(this);
    lay->addWidget(label);
    fLayoutEntradas->insertWidget(fLayoutEntradas->count() - 1, painel);
}

void TdfmRelatorios::trvMenuChange(QTreeWidgetItem *node)
{
    limpaEntradas();
    if (!node)
        return;
    const bool filho = node->parent() != nullptr;
    const QString grupo = filho ? node->parent()->text(0) : node->text(0);
    QString sql = QStringLiteral(
        "SELECT p.id, p.per_grupo, p.per_subgrupo, p.per_nome, p.per_descricao, p.per_tipo, p.per_lista, "
        "       p.per_geral, up.id, up.usu_per_valor, up.id_empresa, u.id, r.id, u.usr_master "
        "  FROM usuario_permissao up "
        "  JOIN permissao p ON p.id = up.id_permissao "
        "  JOIN relatorio r ON r.id_permissao = p.id AND COALESCE(r.rel_visivel_tela_relatorio, false) "
        "  JOIN usuario u ON u.id = up.id_usuario "
        " WHERE up.id_usuario = :usuario AND trim(p.per_grupo) = :grupo ");
    TDBParams params{{QStringLiteral("usuario"), DM->getUserID()}, {QStringLiteral("grupo"), grupo}};
    if (filho)
    {
        sql += QStringLiteral(" AND p.per_subgrupo = :subgrupo ");
        params.append({QStringLiteral("subgrupo"), node->text(0)});
        lblGrupoSub->setText(QStringLiteral("[ Grupo: %1 - Subgrupo: %2 ]").arg(grupo, node->text(0)));
    }
    else
    {
        sql += QStringLiteral(" AND p.per_subgrupo IS NULL ");
        lblGrupoSub->setText(QStringLiteral("[ Grupo: %1 ]").arg(grupo));
    }
    sql += QStringLiteral(" ORDER BY u.id, up.id_empresa, p.per_grupo, p.per_subgrupo, p.per_nome");
    const TDBResult r = DM->unConn->exec(sql, params);
    for (const QVector<QVariant> &row : r.rows)
        adicionaEntrada(row.at(12).toInt(), row.at(3).toString(), row.at(4).toString(),
                        row.at(13).toBool() || TDmRelatorios::ValorPermiteRelatorio(row.at(9)));
    if (r.rows.isEmpty() && !filho)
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
            if (band->type != TReportBandType::btMasterData || band->dataSet.isEmpty())
                continue;
            const TReportDataSet *d = report.dataSet(band->dataSet);
            if (!d || d->rowCount() > 0)
                return false;
            leDados = true;
        }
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
