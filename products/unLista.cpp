// unLista: price list register.
#include "products/unLista.h"
#include "core/catalogues/uConstantes.h"
#include "core/catalogues/uPermissao.h"

#include "core/uMensagem.h"
#include "core/uRotinas.h"
#include "core/unDM.h"
#include "products/uDadosListaPreco.h"
#include "products/unLista_ListaRegra.h"
#include "products/unLista_Precos.h"
#include "products/unLista_Produtos.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QPainter>
#include <QPushButton>
#include <QHeaderView>
#include <QScrollBar>
#include <QSpinBox>
#include <QStandardItemModel>
#include <QStyledItemDelegate>
#include <QTableView>
#include <QVBoxLayout>

// Edits the price lists in a TdfmCadastro register and opens the products, prices and rules of the
// list in the current row. The constructor builds the fields and the grid, then runs the first
// search; the overrides below fit the register's load, edit, check and save steps to price lists.
// The order a list had before an edit is kept in fOrdemAntiga from podeAlterar until gravaRegistro
// has saved, so that the save can exchange orders between two lists. The last three grid columns
// are drawn as buttons and their clicks are routed to the btn...Click methods, which read the list
// from qrDados.
QPointer<TdfmLista> dfmLista;

namespace
{
// The button columns drawn as push buttons with their column's title.
class TBotoesLista : public QStyledItemDelegate
{
public:
    using QStyledItemDelegate::QStyledItemDelegate;
    void paint(QPainter *p, const QStyleOptionViewItem &o, const QModelIndex &i) const override
    {
        // Columns 0 to 7 hold the list's own data and keep the usual drawing; from 8 on the cell
        // has no field behind it, so a button is drawn with the column title as its text.
        if (i.column() < TdfmLista::kColunaProdutos)
        {
            QStyledItemDelegate::paint(p, o, i);
            return;
        }
        QStyleOptionButton b;
        b.rect = o.rect.adjusted(1, 1, -1, -1);
        b.text = i.model()->headerData(i.column(), Qt::Horizontal).toString();
        b.state = QStyle::State_Enabled | QStyle::State_Raised;
        // The option may carry no widget, and then the application's style draws the button.
        const QWidget *w = o.widget;
        (w ? w->style() : QApplication::style())->drawControl(QStyle::CE_PushButton, &b, p, w);
    }
    // Wide enough for the button's text and its title.
    QSize sizeHint(const QStyleOptionViewItem &o, const QModelIndex &i) const override
    {
        // The cell itself is empty, so its own hint would be too narrow; the width comes from the
        // title plus 24 pixels for the button's border and margins.
        QSize s = QStyledItemDelegate::sizeHint(o, i);
        if (i.column() >= TdfmLista::kColunaProdutos)
            s.setWidth(o.fontMetrics.horizontalAdvance(i.model()->headerData(i.column(), Qt::Horizontal).toString()) +
                       24);
        return s;
    }
};
} // namespace

namespace
{
bool permitido(int permissao)
{
    return PermissaoConcedida(permissao, 0, true);
}
} // namespace

TdfmLista::TdfmLista(QWidget *parent)
    : TdfmCadastro({QStringLiteral("GERENCIAR LISTA DE PREÇOS"), QStringLiteral("Lista"), QStringLiteral("lista"),
                    QStringLiteral("seq_lista_id"), QStringLiteral("l"), 166, 165, 167},
                   parent)
{
    setObjectName(QStringLiteral("dfmLista"));
    setWindowTitle(QStringLiteral("Gerenciar lista de preço"));
    dfmLista = this;

    cbEmpresa = campoLista(QStringLiteral("id_empresa"), QStringLiteral("Empresa"), {});
    listaEmpresas();
    edNome = campo(QStringLiteral("lis_nome_lista"), QStringLiteral("Nome da lista"), 100);
    edDataInicial = campo(QStringLiteral("lis_data_inicial"), QStringLiteral("Data Inicial (Vigência)"), 10, cxTexto);
    edDataFinal = campo(QStringLiteral("lis_data_final"), QStringLiteral("Data Final (Vigência)"), 10, cxTexto);
    // With this mask an empty box reads as "//" and not as an empty text, which is why
    // validaGravacao tests the dates with its own `vazia`.
    for (QLineEdit *e : {edDataInicial, edDataFinal})
        e->setInputMask(QStringLiteral("99/99/9999;_"));
    edOrdem = campoInteiro(QStringLiteral("lis_ordem"), QStringLiteral("Ordem"), 1, 999999);
    chkAtivo = campoLogico(QStringLiteral("lis_ativo"), QStringLiteral("Ativo"));

    // The order here is tied to the kColuna constants: eight data columns take 0 to 7, and the
    // buttons take 8, 9 and 10. A column added before the buttons means changing the constants
    // too.
    modelo->setColumns({{QStringLiteral("id"), QStringLiteral("Id"), QString(), false},
                        {QStringLiteral("lis_ordem"), QStringLiteral("Ordem"), QString(), false},
                        {QStringLiteral("empresa"), QStringLiteral("Empresa"), QString(), false},
                        {QStringLiteral("lis_nome_lista"), QStringLiteral("Nome"), QString(), false},
                        {QStringLiteral("principal"), QStringLiteral("Principal"), QString(), false},
                        {QStringLiteral("lis_ativo"), QStringLiteral("Ativo"), QString(), false},
                        {QStringLiteral("lis_data_inicial"), QStringLiteral("Data Inicial"), QString(), false},
                        {QStringLiteral("lis_data_final"), QStringLiteral("Data Final"), QString(), false},
                        // Three button columns, no field of the query: each acts on its own row.
                        {QString(), QStringLiteral("Produtos..."), QString(), false},
                        {QString(), QStringLiteral("Preços..."), QString(), false},
                        {QString(), QStringLiteral("Regras..."), QString(), false}});
    // The view does not take ownership of a delegate, so the grid is given as its parent to have
    // it deleted.
    grdDados->setItemDelegate(new TBotoesLista(grdDados));
    connect(grdDados, &QTableView::clicked, this, [this](const QModelIndex &i) {
        // Buttons do nothing while a record is being edited, so no other window opens over unsaved
        // changes.
        if (!i.isValid() || i.column() < kColunaProdutos || emEdicao())
            return;
        // The row is made current first because the handlers take the list from the query's record
        // and not from the clicked index.
        grdDados->setCurrentIndex(i);
        if (i.column() == kColunaProdutos)
            btnProdutosClick();
        else if (i.column() == kColunaPrecos)
            btnPrecosClick();
        else
            btnRegrasClick();
    });
    // A double click on a cell changes the list; on a button it is the button's.
    connect(grdDados, &QTableView::doubleClicked, this, [this](const QModelIndex &i) {
        if (i.isValid() && i.column() < kColunaProdutos)
            btnAlterarClick();
    });
    // Choosing the company of a list in edition proposes the next order of that company.
    connect(cbEmpresa, &QComboBox::activated, this, [this] {
        // The signal used is sent only when the user picks an entry, so filling the box from a
        // record does not replace its order. Outside an edition the choice is ignored.
        if (!emEdicao())
            return;
        try
        {
            // If the next order cannot be read, the box keeps the value it had and the user can
            // still type one.
            edOrdem->setValue(ProximaOrdemLista(cbEmpresa->currentData().toInt()));
        }
        catch (const std::exception &)
        {}
    });
    btnBuscarClick();
}

// The drop-down lists each company's id, name, trade name and CNPJ; the box shows the name.
void TdfmLista::listaEmpresas()
{
    auto *empresas = new QStandardItemModel(0, 4, cbEmpresa);
    empresas->setHorizontalHeaderLabels(
        {QStringLiteral("Id"), QStringLiteral("Razão Social"), QStringLiteral("Fantasia"), QStringLiteral("CNPJ")});
    try
    {
        for (const TEmpresaLista &e : EmpresasPorNome())
        {
            auto *nome = new QStandardItem(e.nome);
            // The id goes on the name item because currentData() reads the user role of the model
            // column, which is set to 1 below. On another column the company id would read as 0.
            nome->setData(e.id, Qt::UserRole);
            empresas->appendRow({new QStandardItem(QString::number(e.id)), nome, new QStandardItem(e.fantasia),
                                 new QStandardItem(e.cnpj)});
        }
    }
    catch (const std::exception &e)
    {
        Mensagem(TextoErro(e), MsgInformation);
    }
    auto *vista = new QTableView(cbEmpresa);
    vista->setSelectionBehavior(QAbstractItemView::SelectRows);
    vista->verticalHeader()->hide();
    vista->setShowGrid(false);
    cbEmpresa->setModel(empresas);
    // The combo box hands its model to the view here, so the columns can be measured only after
    // this call.
    cbEmpresa->setView(vista);
    cbEmpresa->setModelColumn(1);
    vista->resizeColumnsToContents();
    // The popup would otherwise be as narrow as the box. Columns of 40, 200, 150 and 120 with a
    // scroll bar of 16 and a frame of 1 give 510 + 16 + 2 = 528.
    int largura = vista->verticalScrollBar()->sizeHint().width() + 2 * vista->frameWidth();
    for (int c = 0; c < empresas->columnCount(); ++c)
        largura += vista->columnWidth(c);
    vista->setMinimumWidth(largura);
}

QString TdfmLista::textoBusca(TDBParams &)
{
    return TextoBuscaListas();
}

void TdfmLista::registroCarregado()
{
    // Only a new record is touched: it has no earlier order to exchange, and it starts active. An
    // existing one keeps what was loaded.
    if (qrDados->state() == TDBQuery::dsInsert)
    {
        fOrdemAntiga = 0;
        chkAtivo->setChecked(true);
    }
}

bool TdfmLista::podeAlterar()
{
    // Read before the edit begins, while the field still holds the stored order; gravaRegistro
    // needs both this and the new one.
    fOrdemAntiga = qrDados->fieldByName(QStringLiteral("lis_ordem")).asInteger();
    return true;
}

QWidget *TdfmLista::focoEdicao()
{
    // A new list starts at the company, whose choice also proposes the order; an existing one
    // starts at the name.
    if (qrDados->state() == TDBQuery::dsInsert)
        return cbEmpresa;
    return edNome;
}

// Stops at the first problem, tells the user and returns false. The two dates go together: both
// filled or both empty, so a start of 01/02/2024 with no end is refused.
bool TdfmLista::validaGravacao()
{
    const auto vazia = [](QLineEdit *e) {
        // Drops the mask's slashes, blanks and underscores: "//" becomes empty, while "01/02/2024"
        // leaves "01022024".
        return QString(e->text()).remove(QRegularExpression(QStringLiteral("[/_ ]"))).isEmpty();
    };
    if (cbEmpresa->currentIndex() < 0)
    {
        Mensagem(QStringLiteral("Empresa é obrigatório"), MsgInformation);
        cbEmpresa->showPopup();
        return false;
    }
    if (edNome->text().trimmed().isEmpty())
    {
        Mensagem(QStringLiteral("Nome da lista é obrigatório"), MsgInformation);
        edNome->setFocus();
        return false;
    }
    if (!vazia(edDataInicial) && vazia(edDataFinal))
    {
        Mensagem(QStringLiteral("Data final é obrigatório"), MsgInformation);
        return false;
    }
    if (vazia(edDataInicial) && !vazia(edDataFinal))
    {
        Mensagem(QStringLiteral("Data inicio é obrigatório"), MsgInformation);
        return false;
    }
    // A list that has no value for this flag is saved as not principal, so the column is not
    // written as null.
    if (qrDados->fieldByName(QStringLiteral("lis_principal")).isNull())
        qrDados->setValue(QStringLiteral("lis_principal"), false);
    // An empty date box holds only its mask's marks.
    for (const auto &[editor, coluna] : {std::pair{edDataInicial, "lis_data_inicial"}, {edDataFinal, "lis_data_final"}})
        if (vazia(editor))
            qrDados->setValue(QString::fromLatin1(coluna), QVariant());
    return true;
}

bool TdfmLista::gravaRegistro()
{
    const int idEmpresa = cbEmpresa->currentData().toInt();
    const int ordem = edOrdem->value();
    const int idLista = qrDados->fieldByName(QStringLiteral("id")).asInteger();
    try
    {
        // The write of the row is passed as a function, so that GravaListaTrocandoOrdem decides
        // when it runs among its own steps for the exchange of orders.
        const auto gravaLinha = [this] {
            return Gravar(fCfg.tabela, fCfg.sequencia, QStringLiteral("id"), qrDados, false);
        };
        if (!GravaListaTrocandoOrdem(gravaLinha, idLista, idEmpresa, fOrdemAntiga, ordem))
            return false;
    }
    catch (const std::exception &e)
    {
        Mensagem(TextoErro(e), MsgError);
        return false;
    }
    // Cleared only after a successful save. After a failure the old order stays, and a second try
    // still knows which order the list came from.
    fOrdemAntiga = 0;
    return true;
}

void TdfmLista::btnProdutosClick()
{
    if (!qrDados->active() || qrDados->isEmpty() || !permitido(PERM_PRODUTOS_LISTA_DE_PRECO_ALTERAR))
        return;
    // The message does not end the method: the principal list opens as well, and the dialog is
    // told by its third argument that it is the principal one.
    if (qrDados->fieldByName(QStringLiteral("lis_principal")).asBoolean())
        Mensagem(QStringLiteral("Lista PRINCIPAL, não é possivel EDITAR. Clique em OK para continuar."),
                 MsgInformation);
    TdfmLista_Produtos produtos(qrDados->fieldByName(QStringLiteral("id")).asInteger(),
                                qrDados->fieldByName(QStringLiteral("id_empresa")).asInteger(),
                                qrDados->fieldByName(QStringLiteral("lis_principal")).asBoolean(),
                                qrDados->fieldByName(QStringLiteral("lis_nome_lista")).asString(), this);
    produtos.exec();
}

void TdfmLista::btnPrecosClick()
{
    // Same permission as for the products, but here the principal list opens with no message.
    if (!qrDados->active() || qrDados->isEmpty() || !permitido(PERM_PRODUTOS_LISTA_DE_PRECO_ALTERAR))
        return;
    TdfmLista_Precos precos(qrDados->fieldByName(QStringLiteral("id")).asInteger(),
                            qrDados->fieldByName(QStringLiteral("lis_nome_lista")).asString(), this);
    precos.exec();
}

void TdfmLista::btnRegrasClick()
{
    if (!qrDados->active() || qrDados->isEmpty())
        return;
    if (qrDados->fieldByName(QStringLiteral("lis_principal")).asBoolean())
        Mensagem(QStringLiteral("LISTA PRINCIPAL, clique em ok para continuar."), MsgInformation);
    if (!permitido(PERM_PRODUTOS_LISTA_DE_PRECO_ALTERAR))
        return;
    // One rules window serves every list. It deletes itself on close, which sets the QPointer to
    // null, so the next click creates a new one; a window still open is loaded again with the list
    // now chosen.
    if (!dfmLista_ListaRegra)
    {
        // Created without a parent and shown without exec(), so it is a window of its own and the
        // register stays usable beside it.
        dfmLista_ListaRegra = new TdfmLista_ListaRegra();
        dfmLista_ListaRegra->setAttribute(Qt::WA_DeleteOnClose);
    }
    dfmLista_ListaRegra->Carrega(qrDados->fieldByName(QStringLiteral("id")).asInteger());
    dfmLista_ListaRegra->show();
    dfmLista_ListaRegra->raise();
}
