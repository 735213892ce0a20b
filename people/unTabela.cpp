// unTabela: lookup tables register.
#include "people/unTabela.h"

#include "people/uPessoasUi.h"

#include "core/catalogues/uConstantes.h"
#include "core/catalogues/uPermissao.h"
#include "core/uMensagem.h"
#include "core/uRotinas.h"
#include "core/unDM.h"
#include "people/unDmPessoaCompleto.h"

#include <QFormLayout>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QPushButton>
#include <QTableView>

// Maintains lookup tables and, below each table's fields, the list of its items. The base register
// drives searching and saving of the table record, while this class supplies the filters, the
// fields and the checks before saving or deleting. Items have their own query and are written at
// once through dmPessoaCompleto, apart from the saving of the table. The state they share is
// fItem: -1 when no item is being edited, 0 for a new one, otherwise the id of the item under
// edit. Rows whose bd is 0 belong to the system and are protected.
QPointer<TdfmTabela> dfmTabela;

TdfmTabela::TdfmTabela(QWidget *parent)
    : TdfmCadastro({QStringLiteral("Cadastro e Manutenção de Tabelas e Itens"), QStringLiteral("Tabela"),
                    QStringLiteral("tabela"), QStringLiteral("seq_tabela_id"), QStringLiteral("t"),
                    PERM_CONFIGURACOES_TABELA_INCLUIR, PERM_CONFIGURACOES_TABELA_ITENS_ALTERAR, 0},
                   parent)
{
    setObjectName(QStringLiteral("dfmTabela"));
    // The caption and the heading differ in this register.
    setWindowTitle(QStringLiteral("..:: | Cadastro de Manutenção de Tabelas e Itens | ::.."));
    dfmTabela = this;
    edCodigo = filtroTexto(QStringLiteral("Código:"), QStringLiteral("edCodigo"), true);
    edTamanho = filtroTexto(QStringLiteral("   Tamanho Máximo:"), QStringLiteral("edTamanho"), true);
    edNome = filtroTexto(QStringLiteral("Nome da Tabela:"), QStringLiteral("edNome"));
    // The code is displayed but disabled, so the user cannot type an id.
    campo(QStringLiteral("id"), QStringLiteral("Código:"), 10, cxTexto)->setEnabled(false);
    edTabNome = campo(QStringLiteral("tab_nome"), QStringLiteral("Nome Tabela:"), 100);
    edTabTamanho = campo(QStringLiteral("tab_tamanho_maximo"), QStringLiteral("Tamanho Máximo:"), 10, cxTexto);
    // The item query has no SQL yet; abreItens sets it once a stored table is loaded.
    qrItens = new TDBQuery(DM->unConn, this);
    auto *mi = new TDatasetModel(qrItens, this);
    mi->setColumns({{QStringLiteral("id"), QStringLiteral("Código"), QString(), false},
                    {QStringLiteral("id_tabela"), QStringLiteral("Cód. Tabela"), QString(), false},
                    {QStringLiteral("tab_ite_nome"), QStringLiteral("Nome do Item"), QString(), false}});
    grdItens = new QTableView(tsDados);
    grdItens->setModel(mi);
    pnlCampos->addRow(grdItens);
    edItem = new QLineEdit(tsDados);
    // The item field stays locked until btnAdicionarClick or editaItem unlocks it, in step with
    // fItem.
    edItem->setEnabled(false);
    Maiusculas(edItem);
    pnlCampos->addRow(QStringLiteral("Nome do Item: "), edItem);
    auto *botoes = new QHBoxLayout;
    btnAdicionar = new QPushButton(QStringLiteral("ADICIONAR"), tsDados);
    btnSalvarItem = new QPushButton(QStringLiteral("SALVAR"), tsDados);
    btnRemover = new QPushButton(QStringLiteral("REMOVER"), tsDados);
    for (QPushButton *b : {btnAdicionar, btnSalvarItem, btnRemover})
        botoes->addWidget(b);
    pnlCampos->addRow(botoes);
    connect(btnAdicionar, &QPushButton::clicked, this, &TdfmTabela::btnAdicionarClick);
    connect(btnSalvarItem, &QPushButton::clicked, this, &TdfmTabela::btnSalvarItemClick);
    connect(btnRemover, &QPushButton::clicked, this, &TdfmTabela::btnRemoverClick);
    // The grid shows the model directly, with no sorting or filtering proxy between them, so the
    // clicked row serves as the record number. The query must stand on that record before
    // editaItem reads from it.
    connect(grdItens, &QTableView::doubleClicked, this, [this](const QModelIndex &i) {
        qrItens->setRecNo(i.row());
        editaItem();
    });
    modelo->setColumns({{QStringLiteral("id"), QStringLiteral("Código"), QString(), false},
                        {QStringLiteral("tab_nome"), QStringLiteral("Nome"), QString(), false},
                        {QStringLiteral("tab_tamanho_maximo"), QStringLiteral("Tamanho Máximo"), QString(), false}});
    // Called once the fields exist, because the override touches edTabNome and edTabTamanho. A
    // virtual call made inside the base constructor would not have reached this override.
    stDados();
}

QString TdfmTabela::textoBusca(TDBParams &params)
{
    // The texts are passed in the order code, name, size, which differs from the order in which
    // the filters are created. TextoBuscaTabelas receives them by position, so the order has to be
    // kept.
    return TdmPessoaCompleto::TextoBuscaTabelas({edCodigo->text(), edNome->text(), edTamanho->text()}, params);
}

void TdfmTabela::limpaFiltros()
{
    for (QLineEdit *e : {edCodigo, edTamanho, edNome})
        e->clear();
    edCodigo->setFocus();
}

bool TdfmTabela::validaGravacao()
{
    // The accents are removed from a local copy used for the checks; the field itself is not
    // changed here. A name made only of spaces counts as empty.
    const QString nome = fRemoveAcento(qrDados->fieldByName(QStringLiteral("tab_nome")).asString());
    if (nome.trimmed().isEmpty())
    {
        Mensagem(QStringLiteral("É obrigatório informar o nome da tabela!"), MsgInformation);
        edTabNome->setFocus();
        return false;
    }
    const bool novo = qrDados->state() == TDBQuery::dsInsert;
    const int id = qrDados->fieldByName(QStringLiteral("id")).asInteger();
    // A new table has no stored id, so 0 is passed. For an existing one its own id goes along, so
    // that the lookup can tell this record from another with the same name.
    const bool repetido = dmPessoaCompleto->NomeTabelaRepetido(nome, novo ? 0 : id);
    if (repetido)
    {
        Mensagem(novo ? QStringLiteral("Já existe uma tabela cadastrada com esse nome!")
                      : QStringLiteral("Já existe uma tabela cadastrada com esse nome ou código!"),
                 MsgInformation);
        edTabNome->setFocus();
        return false;
    }
    return true;
}

QString TdfmTabela::textoSemSelecao() const
{
    return QStringLiteral("Selecione a tabela que deverá ser excluído!");
}

// A table that still has items is refused, so they have to be removed one by one before the table
// can be deleted.
bool TdfmTabela::podeExcluir()
{
    if (dmPessoaCompleto->TabelaTemItens(qrDados->fieldByName(QStringLiteral("id")).asInteger()))
    {
        Mensagem(QStringLiteral("Não é possível excluir esta tabela, existem produtos vinculados a mesma!"),
                 MsgInformation);
        return false;
    }
    return true;
}

QWidget *TdfmTabela::focoEdicao()
{
    return edTabNome;
}

void TdfmTabela::registroCarregado()
{
    // Each time a record is loaded, the items are reloaded first, which also drops an item edit
    // begun under the previous table.
    abreItens();
    stDados();
}

void TdfmTabela::stDados()
{
    // The base sets the general state first and the locks are applied after it, so it cannot
    // overwrite them.
    TdfmCadastro::stDados();
    // A delivered table keeps its name and size.
    const bool sistema = qrDados->active() && !qrDados->isEmpty() && qrDados->state() != TDBQuery::dsInsert &&
                         !qrDados->fieldByName(QStringLiteral("bd")).isNull() &&
                         qrDados->fieldByName(QStringLiteral("bd")).asInteger() == 0;
    edTabNome->setReadOnly(sistema);
    edTabTamanho->setReadOnly(sistema);
}

void TdfmTabela::abreItens()
{
    // The reset comes before the early return, so without a stored table the list is closed and no
    // item edit remains pending. A table still being inserted stops here too, as it has no saved
    // items to list.
    qrItens->close();
    fItem = -1;
    edItem->clear();
    edItem->setEnabled(false);
    if (!qrDados->active() || qrDados->isEmpty() || qrDados->state() == TDBQuery::dsInsert)
        return;
    qrItens->setSQL(TdmPessoaCompleto::SqlItensTabela());
    qrItens->setParam(QStringLiteral("t"), qrDados->fieldByName(QStringLiteral("id")).asInteger());
    qrItens->open();
}

void TdfmTabela::btnAdicionarClick()
{
    if (!PermissaoConcedida(PERM_CONFIGURACOES_TABELA_ITENS_INCLUIR))
        return;
    // 0 marks a new item and is what btnSalvarItemClick later passes on as the id. It is set only
    // after the permission is granted.
    fItem = 0;
    edItem->clear();
    edItem->setEnabled(true);
    edItem->setFocus();
}

void TdfmTabela::editaItem()
{
    if (!qrItens->active() || qrItens->isEmpty())
        return;
    // As with tables, an item counts as the system's when bd is present and equal to 0. This test
    // precedes the permission request, so no permission can open such an item.
    if (!qrItens->fieldByName(QStringLiteral("bd")).isNull() &&
        qrItens->fieldByName(QStringLiteral("bd")).asInteger() == 0)
    {
        fItem = -1; // a delivered item is not edited
        edItem->setEnabled(false);
        return;
    }
    if (!PermissaoConcedida(PERM_CONFIGURACOES_TABELA_ITENS_ALTERAR))
        return;
    // Reached only after the checks have passed; from here on saving updates this item instead of
    // adding one.
    fItem = qrItens->fieldByName(QStringLiteral("id")).asInteger();
    edItem->setText(qrItens->fieldByName(QStringLiteral("tab_ite_nome")).asString());
    edItem->setEnabled(true);
}

void TdfmTabela::btnSalvarItemClick()
{
    // With fItem at -1 nothing is being edited, so the button does nothing.
    if (fItem < 0 || !qrDados->active() || qrDados->isEmpty())
        return;
    int id = fItem;
    const TRecusa r =
        dmPessoaCompleto->GravaItemTabela(qrDados->fieldByName(QStringLiteral("id")).asInteger(), id, edItem->text());
    // On refusal fItem and the typed text are kept, so the user can correct the name and press
    // save again.
    if (r.recusado())
    {
        Mensagem(r.mensagem, MsgInformation);
        edItem->setFocus();
        return;
    }
    // Reloading shows the saved item and puts fItem back to -1, so a second press of the button
    // does not save it twice.
    abreItens();
    btnAdicionar->setFocus();
}

void TdfmTabela::btnRemoverClick()
{
    if (!qrItens->active() || qrItens->isEmpty())
    {
        Mensagem(QStringLiteral("Selecione o item da tabela que deverá ser excluído!"), MsgInformation);
        return;
    }
    // The item comes from the current record of qrItens, not from fItem, so an item can be removed
    // without being opened for editing first.
    const int id = qrItens->fieldByName(QStringLiteral("id")).asInteger();
    if (!qrItens->fieldByName(QStringLiteral("bd")).isNull() &&
        qrItens->fieldByName(QStringLiteral("bd")).asInteger() == 0)
    {
        Mensagem(QStringLiteral("Não permitido Exclusão do Registro criado pelo sistema!"), MsgInformation);
        return;
    }
    // The permission is requested before the confirmation, so a user without it is not asked to
    // confirm a deletion that cannot happen.
    if (!PermissaoConcedida(PERM_CONFIGURACOES_TABELA_ITENS_REMOVER))
        return;
    if (Mensagem(QStringLiteral("Confirma a exclusão deste Registro?\n\rDeseja realmente excluir este registro?"),
                 MsgQuestion) != mrYes)
        return;
    const TRecusa r = dmPessoaCompleto->ExcluiItemTabela(id);
    if (r.recusado())
        Mensagem(r.mensagem, MsgInformation);
    // The list is reloaded after a refusal as well, so the grid shows what is stored; this also
    // cancels an item edit in progress.
    abreItens();
}
