// uProdutosUi: shared pieces of the stock windows.
#include "products/uProdutosUi.h"

#include "core/uMensagem.h"
#include "core/unDM.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QComboBox>
#include <QEvent>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QLocale>
#include <QRegularExpressionValidator>
#include <QTableWidget>

QTableWidget *NovaGrade(QWidget *pai, const QStringList &titulos)
{
    auto *g = new QTableWidget(0, titulos.size(), pai);
    g->setHorizontalHeaderLabels(titulos);
    g->setEditTriggers(QAbstractItemView::NoEditTriggers);
    g->setSelectionBehavior(QAbstractItemView::SelectRows);
    g->setSelectionMode(QAbstractItemView::SingleSelection);
    g->verticalHeader()->setVisible(false);
    // Every column as wide as its caption and contents; the description (the second column) takes what is left.
    g->horizontalHeader()->setSectionResizeMode(QHeaderView::ResizeToContents);
    if (titulos.size() > 1)
        g->horizontalHeader()->setSectionResizeMode(1, QHeaderView::Stretch);
    g->setAlternatingRowColors(true);
    return g;
}

QString TextoNumero(double v, int casas)
{
    return QLocale(QLocale::Portuguese, QLocale::Brazil).toString(v, 'f', casas);
}

double Numero(const QString &texto)
{
    QString t = texto.trimmed();
    if (t.contains(QLatin1Char(',')))
        t = t.remove(QLatin1Char('.')).replace(QLatin1Char(','), QLatin1Char('.'));
    bool ok = false;
    const double v = t.toDouble(&ok);
    return ok ? v : 0;
}

void AdicionaLinha(QTableWidget *g, const QStringList &textos)
{
    const int linha = g->rowCount();
    g->insertRow(linha);
    for (int c = 0; c < textos.size() && c < g->columnCount(); ++c)
        g->setItem(linha, c, new QTableWidgetItem(textos[c]));
}

void PreencheGrade(QTableWidget *g, const TDBResult &r, int casas)
{
    g->setRowCount(0);
    for (const auto &l : r.rows)
    {
        QStringList textos;
        for (const QVariant &v : l)
        {
            const auto tipo = v.metaType().id();
            if (tipo == QMetaType::Double)
                textos << TextoNumero(v.toDouble(), casas);
            else if (tipo == QMetaType::QDateTime)
                textos << v.toDateTime().toString(QStringLiteral("dd/MM/yyyy hh:mm:ss"));
            else if (tipo == QMetaType::QDate)
                textos << v.toDate().toString(QStringLiteral("dd/MM/yyyy"));
            else
                textos << v.toString();
        }
        AdicionaLinha(g, textos);
    }
}

void SomenteDigitos(QLineEdit *e)
{
    e->setValidator(new QRegularExpressionValidator(QRegularExpression(QStringLiteral("[0-9]*")), e));
}

void CarregaFuncionarios(QComboBox *cb)
{
    cb->clear();
    cb->addItem(QString(), 0);
    for (const auto &l :
         DM->unConn->exec(QStringLiteral("SELECT id, pes_nome FROM pessoa WHERE pes_funcionario ORDER BY pes_nome"))
             .rows)
        cb->addItem(l[1].toString(), l[0].toInt());
}

namespace
{
class TEnterComoTab : public QObject
{
public:
    using QObject::QObject;

protected:
    bool eventFilter(QObject *o, QEvent *e) override
    {
        if (e->type() == QEvent::KeyPress)
        {
            auto *k = static_cast<QKeyEvent *>(e);
            if ((k->key() == Qt::Key_Return || k->key() == Qt::Key_Enter) && qobject_cast<QLineEdit *>(o))
            {
                QCoreApplication::postEvent(o, new QKeyEvent(QEvent::KeyPress, Qt::Key_Tab, Qt::NoModifier));
                return false; // the field's own Enter handler still runs
            }
        }
        return QObject::eventFilter(o, e);
    }
};
} // namespace

void EnterComoTab(QWidget *janela)
{
    auto *filtro = new TEnterComoTab(janela);
    for (QLineEdit *e : janela->findChildren<QLineEdit *>())
        e->installEventFilter(filtro);
}

QLineEdit *CampoLeitura(QWidget *pai)
{
    auto *e = new QLineEdit(pai);
    e->setReadOnly(true);
    return e;
}

QLabel *Negrito(const QString &texto, QWidget *pai)
{
    auto *l = new QLabel(texto, pai);
    QFont f = l->font();
    f.setBold(true);
    l->setFont(f);
    return l;
}

bool Recusa(const QString &mensagem, QWidget *foco)
{
    Mensagem(mensagem, MsgInformation);
    if (foco)
        foco->setFocus();
    return false;
}
