// unProdutoComposicao: recipe register.
#include "products/unProdutoComposicao.h"

#include "core/uMensagem.h"
#include "core/unDM.h"
#include "products/unAgenda_PesquisarProdutos.h"
#include "products/uProdutosUi.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QShortcut>
#include <QStackedWidget>
#include <QTableWidget>
#include <QVBoxLayout>

// Runs a dialog of two stacked pages: index 0 lists the products that have a recipe, index 1
// builds or changes one recipe. Lista fills the first page, whose row buttons lead to Editar and
// Excluir; Novo and Editar prepare the second. A change in a code field looks the product up and
// leaves the result in fProduto or fItem, which btnAdicionarClick copies into linhas.
// btnSalvarClick hands idProduto and linhas over in one call and goes back to Lista. The pages
// must be built before ligaSinais connects their widgets and before Lista fills the grid.
TdfmProdutoComposicao::TdfmProdutoComposicao(int idEmpresa, int idLocal, QWidget *parent)
    : QDialog(parent), localID_EMPRESA(idEmpresa), localID_LOCAL(idLocal)
{
    setObjectName(QStringLiteral("dfmProdutoComposicao"));
    setWindowTitle(QStringLiteral("Cadastro de Composição"));
    auto *layout = new QHBoxLayout(this);
    paginas = new QStackedWidget(this);
    layout->addWidget(paginas, 1);
    auto *lado = new QVBoxLayout;
    btnNovo = new QPushButton(QStringLiteral("Novo"), this);
    btnFechar = new QPushButton(QStringLiteral("Fechar"), this);
    lado->addWidget(btnNovo);
    lado->addStretch();
    lado->addWidget(btnFechar);
    layout->addLayout(lado);

    montaPaginaLista();
    montaPaginaEdicao();
    // Column 1 is the description in both grids, so one width serves the two.
    for (QTableWidget *g : {grdLista, grdLinhas})
        g->setColumnWidth(1, 380);
    resize(820, 520);

    ligaSinais();
    EnterComoTabNoDialogo(this);
    Lista();
}

void TdfmProdutoComposicao::montaPaginaLista()
{
    auto *pLista = new QWidget(paginas);
    auto *vl = new QVBoxLayout(pLista);
    // Each row carries its own "Editar..." and "Excluir..." buttons.
    grdLista = NovaGrade(pLista, {QStringLiteral("Código"), QStringLiteral("Descrição"), QString(), QString()});
    vl->addWidget(grdLista, 1);
    // The order of the addWidget calls fixes the page indexes: the list must go in first to be
    // page 0, which Lista, Novo, Editar and reject count on.
    paginas->addWidget(pLista);
}

void TdfmProdutoComposicao::montaPaginaEdicao()
{
    auto *pEdicao = new QWidget(paginas);
    auto *ve = new QVBoxLayout(pEdicao);
    lblTitulo = new QLabel(pEdicao);
    lblCabecalho = new QLabel(pEdicao);
    ve->addWidget(lblTitulo);
    ve->addWidget(lblCabecalho);
    // The three widgets come in as references to pointers, so each call fills the members named by
    // the caller, and the same code builds both the product row and the item row.
    auto linhaCampo = [pEdicao, ve](const QString &rotulo, QLineEdit *&codigo, QPushButton *&pesquisa,
                                    QLineEdit *&descricao) {
        auto *h = new QHBoxLayout;
        codigo = new QLineEdit(pEdicao);
        SomenteDigitos(codigo);
        pesquisa = new QPushButton(QStringLiteral("..."), pEdicao);
        // Push buttons in a QDialog are auto-default unless told otherwise, and Enter in a field
        // could then press this one and open the picker.
        pesquisa->setAutoDefault(false);
        descricao = new QLineEdit(pEdicao);
        descricao->setReadOnly(true);
        h->addWidget(new QLabel(rotulo, pEdicao));
        h->addWidget(codigo);
        h->addWidget(pesquisa);
        h->addWidget(descricao, 3);
        ve->addLayout(h);
    };
    linhaCampo(QStringLiteral("Produto"), edProduto, btnPesquisaProduto, edProdutoDescricao);
    linhaCampo(QStringLiteral("Item"), edItem, btnPesquisaItem, edItemDescricao);
    auto *hq = new QHBoxLayout;
    edQuantidade = new QLineEdit(QStringLiteral("0"), pEdicao);
    btnAdicionar = new QPushButton(QStringLiteral("Adicionar"), pEdicao);
    btnRemover = new QPushButton(QStringLiteral("Remover"), pEdicao);
    hq->addWidget(new QLabel(QStringLiteral("Quantidade"), pEdicao));
    hq->addWidget(edQuantidade);
    hq->addWidget(btnAdicionar);
    hq->addWidget(btnRemover);
    hq->addStretch();
    ve->addLayout(hq);
    grdLinhas =
        NovaGrade(pEdicao, {QStringLiteral("Código"), QStringLiteral("Descrição"), QStringLiteral("Quantidade")});
    ve->addWidget(grdLinhas, 1);
    auto *bs = new QHBoxLayout;
    btnSalvar = new QPushButton(QStringLiteral("Salvar"), pEdicao);
    btnCancelar = new QPushButton(QStringLiteral("Cancelar"), pEdicao);
    bs->addStretch();
    bs->addWidget(btnSalvar);
    bs->addWidget(btnCancelar);
    ve->addLayout(bs);
    paginas->addWidget(pEdicao);
}

void TdfmProdutoComposicao::ligaSinais()
{
    connect(btnNovo, &QPushButton::clicked, this, &TdfmProdutoComposicao::Novo);
    // QDialog::reject is virtual, so this reaches the override below: on the edit page the button
    // goes back to the list instead of closing the dialog.
    connect(btnFechar, &QPushButton::clicked, this, &QDialog::reject);
    // textChanged also fires when the code sets the text, so a code put in by the picker or by
    // trocaProduto is looked up the same way as a typed one.
    connect(edProduto, &QLineEdit::textChanged, this, [this] {
        fProduto = LocalizaProduto(edProduto->text());
        edProdutoDescricao->setText(fProduto ? fProduto->descricao : QString());
    });
    connect(edProduto, &QLineEdit::editingFinished, this, &TdfmProdutoComposicao::trocaProduto);
    connect(edItem, &QLineEdit::textChanged, this, [this] {
        // The edit page reads the code as a number: "007" is looked up as "7".
        QString texto = edItem->text();
        if (editando)
        {
            // Text that does not convert, an empty field included, is looked up as "-1".
            bool ok = false;
            const qlonglong v = texto.trimmed().toLongLong(&ok);
            texto = ok ? QString::number(v) : QStringLiteral("-1");
        }
        fItem = LocalizaProduto(texto);
        edItemDescricao->setText(fItem ? fItem->descricao : QString());
    });
    connect(btnAdicionar, &QPushButton::clicked, this, &TdfmProdutoComposicao::btnAdicionarClick);
    connect(btnRemover, &QPushButton::clicked, this, &TdfmProdutoComposicao::btnRemoverClick);
    connect(btnSalvar, &QPushButton::clicked, this, &TdfmProdutoComposicao::btnSalvarClick);
    // Cancelling only turns the page and leaves linhas as it was; that does no harm to the next
    // recipe because Novo and Editar both clear linhas before they show the page.
    connect(btnCancelar, &QPushButton::clicked, this, [this] { paginas->setCurrentIndex(0); });
    // The description is filled only by a successful lookup, so an empty one on leaving the field
    // means the typed code matched nothing and is dropped.
    connect(edItem, &QLineEdit::editingFinished, this, [this] {
        if (edItemDescricao->text().isEmpty())
            edItem->clear();
    });
    connect(btnPesquisaProduto, &QPushButton::clicked, this, [this] { PesquisaProduto(edProduto); });
    connect(btnPesquisaItem, &QPushButton::clicked, this, [this] { PesquisaProduto(edItem); });
    // F3 opens the picker for the code field that has the focus.
    connect(new QShortcut(QKeySequence(Qt::Key_F3), this), &QShortcut::activated, this,
            [this] { PesquisaProduto(edItem->hasFocus() || !edProduto->isEnabled() ? edItem : edProduto); });
    // A cancelled picker returns false before codigo is touched, and PesquisaProduto then leaves
    // the field alone. Being a std::function member, the step can be replaced without touching the
    // callers.
    escolheProduto = [this](QString &codigo) {
        TdfmAgenda_PesquisarProdutos picker(this, false, localID_EMPRESA, localID_LOCAL);
        picker.Pesquisar();
        if (picker.exec() != QDialog::Accepted)
            return false;
        codigo = picker.pro_codigo.trimmed();
        return true;
    };
}

void TdfmProdutoComposicao::PesquisaProduto(QLineEdit *campo)
{
    QString codigo;
    // The tests run left to right: a disabled product field (edit mode) stops before any picker
    // opens, and an unset escolheProduto is caught before the call, which would otherwise throw.
    if (!campo->isEnabled() || !escolheProduto || !escolheProduto(codigo))
        return;
    // No lookup is called here: setting a different text fires textChanged, and the handler in
    // ligaSinais refreshes fProduto or fItem and the description.
    campo->setText(codigo);
    campo->setCursorPosition(campo->text().size());
}

std::optional<TProdutoLocal> TdfmProdutoComposicao::LocalizaProduto(const QString &texto)
{
    return LocalizaProdutoLocal(texto, localID_LOCAL, localID_EMPRESA);
}

void TdfmProdutoComposicao::Lista()
{
    paginas->setCurrentIndex(0);
    try
    {
        // The products are read before the old rows are cleared, so a read that throws leaves the
        // previous list on screen under the message.
        const QVector<TCodigoProduto> produtos = ProdutosComposicao();
        fLista.clear();
        grdLista->setRowCount(0);
        for (const TCodigoProduto &p : produtos)
        {
            fLista << p.id;
            AdicionaLinha(grdLista, {p.codigo, p.descricao});
            // The id is copied because the buttons outlive this loop and the local vector that p
            // refers to.
            const int linha = grdLista->rowCount() - 1, id = p.id;
            // The pair gives the column and the caption: a click in column 2 runs Editar(id), one
            // in column 3 runs Excluir(id).
            for (const auto &[c, texto] : {std::pair{2, "Editar..."}, {3, "Excluir..."}})
            {
                const int coluna = c; // a lambda takes a copy, not the binding
                auto *b = new QPushButton(QString::fromUtf8(texto), grdLista);
                b->setAutoDefault(false);
                connect(b, &QPushButton::clicked, this, [this, coluna, id] { coluna == 2 ? Editar(id) : Excluir(id); });
                grdLista->setCellWidget(linha, coluna, b);
            }
        }
    }
    catch (const std::exception &e)
    {
        Mensagem(TextoErro(e), MsgInformation);
    }
}

// Redraws the whole grid from linhas in order, so grid row n is linhas[n]; btnRemoverClick depends
// on that match, and each change to linhas is followed by a call here.
void TdfmProdutoComposicao::mostraLinhas()
{
    grdLinhas->setRowCount(0);
    for (const TLinha &l : linhas)
        AdicionaLinha(grdLinhas, {l.componente.codigo, l.componente.descricao, TextoNumero(l.quantidade)});
}

void TdfmProdutoComposicao::Novo()
{
    // The mode is set before the fields are cleared, because clearing edItem can fire its
    // textChanged handler, which reads editando.
    editando = false;
    // Zero means no product has been bound yet; btnAdicionarClick sets the real id with the first
    // accepted line, and until then btnSalvarClick does nothing.
    idProduto = 0;
    linhas.clear();
    mostraLinhas();
    lblTitulo->setText(QStringLiteral("NOVA COMPOSIÇÃO"));
    lblCabecalho->clear();
    edProduto->setEnabled(true);
    btnPesquisaProduto->setEnabled(true);
    for (QLineEdit *e : {edProduto, edItem})
        e->clear();
    edQuantidade->setText(QStringLiteral("0"));
    paginas->setCurrentIndex(1);
    edProduto->setFocus();
}

// Loads the stored recipe into linhas and locks the product field, so idProduto stays the id given
// here for the whole edit.
void TdfmProdutoComposicao::Editar(int id)
{
    editando = true;
    idProduto = id;
    linhas.clear();
    const std::optional<TCodigoProduto> produto = CodigoProduto(id);
    lblTitulo->setText(QStringLiteral("EDITAR COMPOSIÇÃO"));
    lblCabecalho->setText(produto ? produto->codigo + QStringLiteral(" - ") + produto->descricao : QString());
    for (const TLinhaComposicao &c : LeComposicao(id))
    {
        // Only the id, code and description of the component are filled, which is enough: the grid
        // shows the last two and saving uses the id with the quantity.
        TLinha linha;
        linha.componente.id = c.componente.id;
        linha.componente.codigo = c.componente.codigo;
        linha.componente.descricao = c.componente.descricao;
        linha.quantidade = c.quantidade;
        linhas.append(linha);
    }
    mostraLinhas();
    edProduto->clear();
    edProduto->setEnabled(false);
    btnPesquisaProduto->setEnabled(false);
    edItem->clear();
    edQuantidade->setText(QStringLiteral("0"));
    paginas->setCurrentIndex(1);
    edItem->setFocus();
}

// Runs when the product field is left, and guards lines already entered for another product. With
// lines held for product 5 and the code of product 8 typed, Yes empties linhas and sets idProduto
// to 8, while No writes back the code of product 5, whose textChanged lookup restores fProduto.
void TdfmProdutoComposicao::trocaProduto()
{
    if (edProdutoDescricao->text().isEmpty())
        edProduto->clear();
    if (editando || linhas.isEmpty() || !fProduto || fProduto->id == idProduto)
        return;
    if (Mensagem(QStringLiteral("Trocar de produto todos os itens serão deletado, continuar ?"), MsgQuestion) == mrYes)
    {
        linhas.clear();
        mostraLinhas();
        idProduto = fProduto->id;
    }
    else
    {
        const std::optional<TCodigoProduto> produto = CodigoProduto(idProduto);
        edProduto->setText(produto ? produto->codigo : QString());
    }
}

// Checks the product, the item and the quantity in that order and stops at the first refusal,
// before linhas or idProduto change. The cast to void drops the result of Recusa, since this slot
// returns nothing.
void TdfmProdutoComposicao::btnAdicionarClick()
{
    if (!editando && (edProduto->text().trimmed().isEmpty() || !fProduto))
        return (void)Recusa(QStringLiteral("Selecione um produto"), edProduto);
    if (edItem->text().trimmed().isEmpty() || !fItem)
        return (void)Recusa(QStringLiteral("Selecione um item de composição"), edItem);
    const double q = Numero(edQuantidade->text());
    if (q <= 0)
        return (void)Recusa(QStringLiteral("Quantidade deve ser maior que ZERO"), edQuantidade);
    if (!editando)
    {
        // A new recipe is refused for a product that already has one; such a recipe is changed
        // through Editar. In edit mode the test is skipped, as it would refuse each added line.
        if (TemComposicao(fProduto->id))
            return (void)Recusa(
                QStringLiteral("Este produto já esta cadastrado, favor editar caso queira alterar algo."), edProduto);
        idProduto = fProduto->id;
    }
    // The line takes a copy of fItem, which must happen before edItem is cleared, because clearing
    // runs the lookup again and replaces fItem. Lines are not merged: adding the same item twice
    // with quantity 2 gives two lines of 2.
    linhas.append({*fItem, q});
    mostraLinhas();
    edItem->clear();
    edQuantidade->setText(QStringLiteral("0"));
    edItem->setFocus();
}

void TdfmProdutoComposicao::btnRemoverClick()
{
    const int l = grdLinhas->currentRow();
    // The question comes last, so it is asked only when a row is selected. The removal changes
    // linhas alone and reaches the stored recipe with the next save.
    if (linhas.isEmpty() || l < 0 || Mensagem(QStringLiteral("Confirma remoção ?"), MsgQuestion) != mrYes)
        return;
    linhas.removeAt(l);
    mostraLinhas();
}

void TdfmProdutoComposicao::btnSalvarClick()
{
    // A recipe without lines, or one with no product bound yet, is not written, and no message
    // appears.
    if (linhas.isEmpty() || idProduto <= 0)
        return;
    try
    {
        QVector<TComponente> c;
        for (const TLinha &l : linhas)
            c.append({l.componente.id, l.quantidade});
        GravaComposicao(idProduto, c);
    }
    catch (const std::exception &e)
    {
        // On failure the edit page stays open with linhas intact, so the user can try again.
        Mensagem(TextoErro(e), MsgInformation);
        return;
    }
    Mensagem(QStringLiteral("Salvo com sucesso."), MsgInformation);
    Lista();
}

// The list is read again only after a successful deletion; a refusal or an error leaves it as it
// stands.
void TdfmProdutoComposicao::Excluir(int id)
{
    if (Mensagem(QStringLiteral("Confirma exclusão ?"), MsgQuestion) != mrYes)
        return;
    try
    {
        ExcluiComposicao(id);
    }
    catch (const std::exception &e)
    {
        Mensagem(TextoErro(e), MsgInformation);
        return;
    }
    Mensagem(QStringLiteral("Excluido com sucesso."), MsgInformation);
    Lista();
}

// Esc and the close button both arrive here, so leaving the edit page takes one step and closing
// the dialog a second one.
void TdfmProdutoComposicao::reject()
{
    if (paginas->currentIndex() != 0)
        paginas->setCurrentIndex(0);
    else
        QDialog::reject();
}
