// uFiltroRelatorio: filter list of the stock report windows.
#include "products/uFiltroRelatorio.h"

#include "core/unPesquisar.h"
#include "products/uProdutosUi.h"

#include <QAction>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTableWidget>
#include <QVBoxLayout>

// Keeps the filters of a report as rows of type, text and id in fLinhas, and shows type and text
// in a grid. The look-up fields that campo builds hold a choice in fCampos until Adiciona moves it
// into fLinhas, where tem and ids read it back. Each method that changes fLinhas ends in mostra,
// which redraws the grid from it; removeAtual relies on this, since it takes the grid's row number
// as the index in fLinhas.
TFiltroRelatorio::TFiltroRelatorio(QWidget *pai) : QWidget(pai)
{
    auto *h = new QHBoxLayout(this);
    h->setContentsMargins(0, 0, 0, 0);
    fGrade = new QGridLayout;
    h->addLayout(fGrade, 2);
    btnAdiciona = new QPushButton(QStringLiteral("Adiciona\nno Filtro"), this);
    h->addWidget(btnAdiciona);
    auto *v = new QVBoxLayout;
    v->addWidget(Negrito(QStringLiteral("Opções do Filtro"), this));
    grdFiltro = NovaGrade(this, {QStringLiteral("Tipo"), QStringLiteral("Valor")});
    grdFiltro->setMaximumHeight(130);
    grdFiltro->setContextMenuPolicy(Qt::ActionsContextMenu);
    auto *excluir = new QAction(QStringLiteral("Excluir Filtro Selecionado"), grdFiltro);
    grdFiltro->addAction(excluir);
    v->addWidget(grdFiltro);
    h->addLayout(v, 2);
    connect(excluir, &QAction::triggered, this, &TFiltroRelatorio::removeAtual);
}

QLineEdit *TFiltroRelatorio::campo(const QString &tipo, const QString &rotulo, const QString &colunaNome,
                                   const std::function<void(TdfmPesquisar &)> &preset)
{
    QLineEdit *editor = nullptr;
    QPushButton *botao = nullptr;
    LinhaBusca(this, fGrade, fCampos.size(), 0, rotulo, editor, botao);
    // Taken before the append, so it is the position of the new entry. The callback keeps this
    // index and not a pointer, because a later append may move the entries of fCampos.
    const int indice = fCampos.size();
    fCampos.append({tipo, editor, 0, botao});
    LigaBusca(botao, colunaNome, preset, [this, indice](int id, const QString &nome) {
        fCampos[indice].id = id;
        fCampos[indice].editor->setText(nome);
    });
    return editor;
}

// Finds the field by its editor pointer; an editor that campo did not make changes nothing.
void TFiltroRelatorio::desabilita(QLineEdit *editor)
{
    for (const TCampo &c : fCampos)
        if (c.editor == editor)
        {
            c.editor->setEnabled(false);
            c.botao->setEnabled(false);
        }
}

void TFiltroRelatorio::Adiciona()
{
    for (TCampo &c : fCampos)
        if (!c.editor->text().isEmpty())
        {
            // The id goes along as it stands, so text put in the editor without a look-up gives a
            // row with id 0. Equal rows are not merged.
            fLinhas.append({c.tipo, c.editor->text(), c.id});
            c.editor->clear();
            c.id = 0;
        }
    mostra();
}

void TFiltroRelatorio::adiciona(const QString &tipo, const QString &valor, int id)
{
    fLinhas.append({tipo, valor, id});
    mostra();
}

void TFiltroRelatorio::removeAtual()
{
    const int l = grdFiltro->currentRow();
    // currentRow is -1 when no row is selected, and then nothing is removed.
    if (l >= 0 && l < fLinhas.size())
        fLinhas.remove(l);
    mostra();
}

void TFiltroRelatorio::limpa()
{
    fLinhas.clear();
    for (TCampo &c : fCampos)
    {
        c.editor->clear();
        c.id = 0;
    }
    mostra();
}

bool TFiltroRelatorio::tem(const QString &tipo) const
{
    for (const TLinha &l : fLinhas)
        if (l.tipo == tipo)
            return true;
    return false;
}

QLineEdit *TFiltroRelatorio::editor(const QString &tipo) const
{
    for (const TCampo &c : fCampos)
        if (c.tipo == tipo)
            return c.editor;
    return nullptr;
}

// Repeated ids stay repeated, and rows added with id 0 are returned too.
QVector<int> TFiltroRelatorio::ids(const QString &tipo) const
{
    QVector<int> v;
    for (const TLinha &l : fLinhas)
        if (l.tipo == tipo)
            v << l.id;
    return v;
}

void TFiltroRelatorio::mostra()
{
    grdFiltro->setRowCount(0);
    for (const TLinha &l : fLinhas)
        AdicionaLinha(grdFiltro, {l.tipo, l.valor});
}
