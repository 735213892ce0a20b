// unProdutoRecontagem: product recount window.
#include "products/unProdutoRecontagem.h"

#include "core/uMensagem.h"
#include "core/unDM.h"
#include "core/unPesquisar.h"
#include "products/uProdutosUi.h"
#include "products/unDmProduto.h"

#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTableWidget>
#include <QVBoxLayout>

namespace
{
// Records a counted quantity for a product at one place and batch, beside the balance found for
// them. The define methods set the three ids and clear `fBuscado`; btnBuscarClick loads the
// balance and the earlier recounts and sets it again. btnLancarClick saves only while that flag is
// set, so the stored previous quantity belongs to the ids on screen, and then searches again. The
// data module does the reading and writing.
const QVector<TColunaGrade> &colunas()
{
    // Built once and used both to create the grid and to fill it. The order matters: the sum row
    // addresses the two quantities as columns 2 and 3, counted from 0.
    static const QVector<TColunaGrade> c{{"loc_pro_nome_local", "Local Produto"},
                                         {"pro_rec_data_hora", "Data Recontagem"},
                                         {"pro_rec_quantidade_anterior", "Qtd. Anterior", 4},
                                         {"pro_rec_quantidade_recontada", "Qtd. Recontagem", 4}};
    return c;
}
} // namespace

TDBResult TdfmProdutoRecontagem::Recontagens(int idProduto, int idLocal, int idLote, const QString &movimentacao)
{
    return ModuloProduto().Recontagens(idProduto, idLocal, idLote, movimentacao);
}

TdfmProdutoRecontagem::TdfmProdutoRecontagem(QWidget *parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("dfmProdutoRecontagem"));
    setWindowTitle(QStringLiteral("..:: Recontagem de Produtos ::.."));
    auto *layout = new QVBoxLayout(this);
    layout->addWidget(Negrito(QStringLiteral("Recontagem de Produtos"), this));
    auto *campos = new QGridLayout;
    LinhaBusca(this, campos, 0, 0, QStringLiteral("Produtos:"), edProduto, btnProduto);
    LinhaBusca(this, campos, 1, 0, QStringLiteral("Local Produto:"), edLocal, btnLocal);
    LinhaBusca(this, campos, 2, 0, QStringLiteral("Lote Produto:"), edLote, btnLote);
    campos->addWidget(new QLabel(QStringLiteral("Movimento:"), this), 3, 0);
    cbMovimento = new QComboBox(this);
    cbMovimento->addItem(QStringLiteral("E - Estoque Físico"));
    campos->addWidget(cbMovimento, 3, 1);
    layout->addLayout(campos);

    auto *grupo = new QGroupBox(QStringLiteral("| Dados da Recontagem |"), this);
    auto *g = new QHBoxLayout(grupo);
    edAnterior = CampoLeitura(grupo);
    // Shows the balance that btnBuscarClick found; it is not an input.
    edAnterior->setEnabled(false);
    edContada = new QLineEdit(grupo);
    g->addWidget(new QLabel(QStringLiteral("Qtd. Anterior:"), grupo));
    g->addWidget(edAnterior);
    g->addWidget(new QLabel(QStringLiteral("Qtd. Contada:"), grupo));
    g->addWidget(edContada);
    layout->addWidget(grupo);

    auto *botoes = new QHBoxLayout;
    btnBuscar = new QPushButton(QStringLiteral("&Buscar (F10)"), this);
    btnLimpar = new QPushButton(QStringLiteral("&Limpar (F6)"), this);
    btnLancar = new QPushButton(QStringLiteral("&Gravar Recontagem Lançada"), this);
    btnLancar->setToolTip(QStringLiteral("Lançar Recontagem"));
    btnFechar = new QPushButton(QStringLiteral("&Fechar (ESC)"), this);
    for (QPushButton *b : {btnBuscar, btnLimpar, btnLancar, btnFechar})
        botoes->addWidget(b);
    botoes->addStretch();
    layout->addLayout(botoes);
    grdRecontagens = NovaGrade(this, colunas());
    layout->addWidget(grdRecontagens, 1);
    filtroRecontagens = FiltroLinhas(grdRecontagens);
    resize(760, 520);

    LigaBusca(
        btnProduto, QStringLiteral("Descrição"), [](TdfmPesquisar &p) { p.Pesquisar_produto_movimento(QString()); },
        [this](int id, const QString &nome) {
            if (id > 0)
                defineProduto(id, nome);
            else
                edProduto->clear();
        });
    LigaBusca(
        btnLocal, QStringLiteral("Local"), [](TdfmPesquisar &p) { p.Pesquisar_local_produto(QString()); },
        [this](int id, const QString &nome) { defineLocal(id, nome); });
    // Wired by hand, unlike the other two look-ups, because the batch list depends on the product
    // and must be refused while none is set.
    connect(btnLote, &QPushButton::clicked, this, [this] {
        if (idProduto <= 0)
        {
            Recusa(QStringLiteral("Escolha um produto antes de selecionar o lote"));
            return;
        }
        int id = 0;
        QString nome;
        // The picker's setup captures a copy of the id, not the window.
        const int produto = idProduto;
        if (EscolhePesquisa(
                this, [produto](TdfmPesquisar &p) { p.Pesquisar_lote_produto(produto); }, QStringLiteral("Lote"), id,
                nome))
            defineLote(id, nome);
        else
            edLote->clear();
    });
    connect(btnBuscar, &QPushButton::clicked, this, &TdfmProdutoRecontagem::btnBuscarClick);
    connect(btnLimpar, &QPushButton::clicked, this, &TdfmProdutoRecontagem::btnLimparClick);
    connect(btnLancar, &QPushButton::clicked, this, &TdfmProdutoRecontagem::btnLancarClick);
    connect(btnFechar, &QPushButton::clicked, this, &QWidget::close);
}

// Compares the whole caption, so any text other than "F - Fiscal" counts as "E". Changing a
// caption in the combo box means changing it here too.
QString TdfmProdutoRecontagem::movimentacao() const
{
    return cbMovimento->currentText() == QLatin1String("F - Fiscal") ? QStringLiteral("F") : QStringLiteral("E");
}

void TdfmProdutoRecontagem::defineProduto(int id, const QString &descricao)
{
    idProduto = id;
    edProduto->setText(descricao);
    // The balance in `fSaldo` belongs to the earlier product, so saving is blocked until the next
    // search.
    fBuscado = false;
    try
    {
        idLote = ModuloProduto().LoteUnico(id);
        // An id of 0 means there is no single batch. The prompt goes into the field, the method
        // ends before looking for a place, and btnBuscarClick refuses the search until a batch is
        // chosen.
        if (idLote == 0)
        {
            edLote->setText(QStringLiteral("SELECIONE O LOTE"));
            return;
        }
        edLote->setText(QString::number(idLote));
        if (const std::optional<TItemLista> local = ModuloProduto().LocalUnico())
            defineLocal(local->id, local->descricao);
        else
        {
            // Without a single place the id returns to 0, so the prompt text cannot be taken for a
            // chosen place.
            idLocal = 0;
            edLocal->setText(QStringLiteral("SELECIONE O LOCAL"));
        }
    }
    catch (const std::exception &e)
    {
        Mensagem(TextoErro(e), MsgError);
    }
}

void TdfmProdutoRecontagem::defineLocal(int id, const QString &nome)
{
    idLocal = id;
    edLocal->setText(nome);
    fBuscado = false;
}

void TdfmProdutoRecontagem::defineLote(int id, const QString &descricao)
{
    idLote = id;
    edLote->setText(descricao);
    fBuscado = false;
}

// Checks product, place, batch and kind in that order and stops at the first one absent, passing
// Recusa the control concerned. Then it reads the balance and refills the list.
bool TdfmProdutoRecontagem::btnBuscarClick()
{
    if (idProduto <= 0)
        return Recusa(QStringLiteral("Informe um produto antes."), btnProduto);
    if (idLocal <= 0)
        return Recusa(QStringLiteral("Informe um local do produto antes."), btnLocal);
    if (idLote <= 0)
        return Recusa(QStringLiteral("Informe um lote do produto antes."), btnLote);
    if (cbMovimento->currentIndex() < 0)
        return Recusa(QStringLiteral("Informe o tipo movimento antes."), cbMovimento);
    TAguarde aguarde(this, QStringLiteral("Aguarde... Buscando Registros..."));
    try
    {
        // Kept in a member because btnLancarClick stores this same figure as the previous
        // quantity, the one the user saw while counting.
        fSaldo = ModuloProduto().SaldoLote(idProduto, idLocal, idLote);
        PreencheGrade(grdRecontagens, Recontagens(idProduto, idLocal, idLote, movimentacao()), colunas());
    }
    catch (const std::exception &e)
    {
        // A failed reload may follow a good search, so the flag from that search has to be taken
        // back.
        fBuscado = false;
        Mensagem(QStringLiteral("Ocorreu uma falha ao Carregar os  Registros no formulário. ") + TextoErro(e),
                 MsgError);
        return false;
    }
    // Footer: the sums of both quantities.
    LinhaDeSomas(grdRecontagens, {{2}, {3}});
    fBuscado = true;
    edAnterior->setText(TextoNumero(fSaldo));
    return true;
}

// Saves the count against the balance of the last search, then reloads. With a balance of 10 and a
// typed 7 the record carries `anterior` 10 and `contada` 7; the difference is not worked out here.
bool TdfmProdutoRecontagem::btnLancarClick()
{
    if (!fBuscado)
        return Recusa(QStringLiteral("Clique no botão Buscar, antes de realizar o procedimento solicitado."),
                      btnBuscar);
    if (idProduto <= 0)
        return Recusa(QStringLiteral("Informe um produto antes de salvar."), btnProduto);
    if (idLocal <= 0)
        return Recusa(QStringLiteral("Informe um local do produto antes de salvar"), btnLocal);
    TRecontagem r;
    r.idProduto = idProduto;
    r.idLocal = idLocal;
    r.idLote = idLote;
    r.anterior = fSaldo;
    r.contada = Numero(edContada->text());
    r.movimentacao = movimentacao();
    // No time of its own: the data module takes the server's, as the quick recount does; the workstations' clocks
    // differ.
    r.dataHora.reset();
    try
    {
        ModuloProduto().GravaRecontagem(r);
    }
    catch (const std::exception &)
    {
        // The typed quantity and the search stay as they are, so the user can try again.
        Mensagem(QStringLiteral("Não foi possível salvar sua recontagem."), MsgError);
        return false;
    }
    Mensagem(QStringLiteral("Recontagem efetuada com sucesso."), MsgInformation);
    edContada->clear();
    // Reloading brings the new row into the list and the new balance into `fSaldo` for a further
    // recount. The result is the reload's own.
    return btnBuscarClick();
}

// Resets the ids together with the texts, since the checks look at the ids. Emptying the grid
// removes the sum row as well.
void TdfmProdutoRecontagem::btnLimparClick()
{
    idProduto = idLocal = idLote = 0;
    fBuscado = false;
    for (QLineEdit *e : {edProduto, edLocal, edLote, edAnterior, edContada})
        e->clear();
    grdRecontagens->setRowCount(0);
}

void TdfmProdutoRecontagem::showEvent(QShowEvent *e)
{
    // The base class handles the event first, then the focus goes to the product search, the first
    // step of a recount.
    QWidget::showEvent(e);
    btnProduto->setFocus();
}

// Handles Escape, F6 and F10 as the button captions promise and leaves other keys to the base
// class.
void TdfmProdutoRecontagem::keyPressEvent(QKeyEvent *e)
{
    switch (e->key())
    {
    case Qt::Key_Escape: close(); return;
    case Qt::Key_F6: btnLimparClick(); return;
    case Qt::Key_F10: btnBuscarClick(); return;
    default: QWidget::keyPressEvent(e);
    }
}
