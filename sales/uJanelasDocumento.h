// uJanelasDocumento: the helpers the windows of sale documents share: buttons, the lists over their queries with
// a navigator, and the destination cashboxes.
#pragma once

#include "core/data/DBQuery.h"
#include "core/data/DatasetModel.h"
#include "sales/uDocumentosVenda.h"

#include <QVector>

#include <functional>

class QBoxLayout;
class QComboBox;
class QLayout;
class QPushButton;
class QTableView;
class QWidget;

// A list's navigator: first, prior, next and last record.
struct TNavegadorLista
{
    QPushButton *primeiro, *anterior, *proximo, *ultimo;
};

namespace JanelasDocumento
{
QPushButton *Botao(const QString &texto, QWidget *pai, QLayout *layout);
// "C&onfigurar" of the cancellation windows: in place and without a task, so it stays disabled.
QPushButton *BotaoConfigurar(QWidget *pai, QLayout *layout);
QTableView *Grade(TDBQuery *q, const QVector<TGridColumn> &colunas, QWidget *pai);
// The grid's current row becomes the query's, and `mudou` runs after each move.
void SegueLinha(QTableView *g, TDBQuery *q, std::function<void()> mudou);
// The list's navigator: each move offered only where it is possible, none while the list is closed.
void HabilitaNavegador(const TNavegadorLista &n, TDBQuery *q, QTableView *g);
TNavegadorLista Navegador(QWidget *pai, QBoxLayout *v, QTableView *g, TDBQuery *q);
void PreencheCaixas(QComboBox *cb, const QVector<TCaixaDestino> &caixas);
} // namespace JanelasDocumento
