// uJanelasDocumento: the helpers the windows of sale documents share.
#include "sales/uJanelasDocumento.h"

#include <QComboBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QItemSelectionModel>
#include <QPushButton>
#include <QTableView>

namespace JanelasDocumento
{

QPushButton *Botao(const QString &texto, QWidget *pai, QLayout *layout)
{
    auto *b = new QPushButton(texto, pai);
    layout->addWidget(b);
    return b;
}

QPushButton *BotaoConfigurar(QWidget *pai, QLayout *layout)
{
    QPushButton *b = Botao(QStringLiteral("C&onfigurar"), pai, layout);
    b->setEnabled(false);
    return b;
}

QTableView *Grade(TDBQuery *q, const QVector<TGridColumn> &colunas, QWidget *pai)
{
    auto *model = new TDatasetModel(q, pai);
    model->setColumns(colunas);
    auto *g = new QTableView(pai);
    g->setModel(model);
    g->setSelectionBehavior(QAbstractItemView::SelectRows);
    g->setSelectionMode(QAbstractItemView::SingleSelection);
    g->setEditTriggers(QAbstractItemView::NoEditTriggers);
    g->horizontalHeader()->setStretchLastSection(true);
    return g;
}

void SegueLinha(QTableView *g, TDBQuery *q, std::function<void()> mudou)
{
    QObject::connect(g->selectionModel(), &QItemSelectionModel::currentRowChanged, g,
                     [q, mudou](const QModelIndex &atual) {
                         if (atual.isValid() && atual.row() < q->recordCount())
                             q->setRecNo(atual.row());
                         mudou();
                     });
}

void HabilitaNavegador(const TNavegadorLista &n, TDBQuery *q, QTableView *g)
{
    const int total = q->active() ? q->recordCount() : 0;
    const int atual = g->currentIndex().isValid() ? g->currentIndex().row() : 0;
    n.primeiro->setEnabled(total > 0 && atual > 0);
    n.anterior->setEnabled(total > 0 && atual > 0);
    n.proximo->setEnabled(total > 0 && atual < total - 1);
    n.ultimo->setEnabled(total > 0 && atual < total - 1);
}

TNavegadorLista Navegador(QWidget *pai, QBoxLayout *v, QTableView *g, TDBQuery *q)
{
    auto *h = new QHBoxLayout;
    TNavegadorLista n{Botao(QStringLiteral("|<"), pai, h), Botao(QStringLiteral("<"), pai, h),
                      Botao(QStringLiteral(">"), pai, h), Botao(QStringLiteral(">|"), pai, h)};
    n.primeiro->setToolTip(QStringLiteral("Primeiro registro"));
    n.anterior->setToolTip(QStringLiteral("Registro anterior"));
    n.proximo->setToolTip(QStringLiteral("Próximo registro"));
    n.ultimo->setToolTip(QStringLiteral("Último registro"));
    h->addStretch();
    v->addLayout(h);
    const std::pair<QPushButton *, int> movimentos[] = {
        {n.primeiro, 0}, {n.anterior, 1}, {n.proximo, 2}, {n.ultimo, 3}};
    for (const auto &[botao, movimento] : movimentos)
        QObject::connect(botao, &QPushButton::clicked, g, [g, q, m = movimento] {
            const int total = q->active() ? q->recordCount() : 0;
            const int atual = g->currentIndex().row();
            const int destino = m == 0 ? 0 : m == 1 ? atual - 1 : m == 2 ? atual + 1 : total - 1;
            if (destino >= 0 && destino < total)
                g->selectRow(destino);
        });
    QObject::connect(g->selectionModel(), &QItemSelectionModel::currentRowChanged, g,
                     [n, q, g] { HabilitaNavegador(n, q, g); });
    HabilitaNavegador(n, q, g);
    return n;
}

void PreencheCaixas(QComboBox *cb, const QVector<TCaixaDestino> &caixas)
{
    cb->clear();
    for (const TCaixaDestino &c : caixas)
        cb->addItem(c.descricao, c.id);
}

} // namespace JanelasDocumento
