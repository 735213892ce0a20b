// unProdutoControleProducao: production control window.
#include "products/unProdutoControleProducao.h"

#include "core/uMensagem.h"
#include "products/unAgenda_PesquisarProdutos.h"
#include "products/unControleProdutoComissao.h"
#include "products/unProdutoComposicao.h"
#include "products/unProdutoTransformacao_Pesquisar.h"
#include "products/uProdutosUi.h"

#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QShortcut>
#include <QTableWidget>
#include <QVBoxLayout>

// Records production at one place: finished products made and raw materials used are gathered in
// `lista`, then written as one stock document by btnSalvarClick. It works in two modes kept in
// bPRODUCAO_COM_RECEITA: simple production pairs a finished product with materials typed one at a
// time, while recipe mode takes only a finished product and reads its materials from the recipe.
// Codes go through LocalizaCampo into fAcabado and fMeio, btnAdicionarClick moves them into
// `lista`, and mostraListas redraws both grids from it. This global points to the window created
// last and, being a QPointer, turns null when that window is destroyed.
QPointer<TdfmProdutoControleProducao> dfmProdutoControleProducao;

// The order of the monta calls is the order of the blocks from top to bottom. ligaSinais needs all
// their widgets to exist, and defineModo(false) is called by hand at the end because rbSimples was
// checked before its signal was connected, so no toggle has set the mode yet.
TdfmProdutoControleProducao::TdfmProdutoControleProducao(int idLocal, int idEmpresa, QWidget *parent)
    : QWidget(parent), localID_LOCAL(idLocal), localID_EMPRESA(idEmpresa)
{
    setObjectName(QStringLiteral("dfmProdutoControleProducao"));
    setWindowTitle(QStringLiteral("Controle de Produção"));
    dfmProdutoControleProducao = this;
    auto *layout = new QVBoxLayout(this);
    montaTopo(layout);
    montaAcabado(layout);
    montaMeio(layout);
    montaGrades(layout);
    montaRodape(layout);
    ligaSinais();
    EnterComoTab(this);
    defineModo(false);
}

void TdfmProdutoControleProducao::montaTopo(QVBoxLayout *layout)
{
    auto *topo = new QHBoxLayout;
    lblTitulo = Negrito(QStringLiteral("C O N T R O L E    D E    P  R O D U Ç Ã O"), this);
    topo->addWidget(lblTitulo);
    topo->addStretch();
    topo->addWidget(new QLabel(QStringLiteral("Local"), this));
    lblLocalDescricao = new QLabel(this);
    topo->addWidget(lblLocalDescricao);
    layout->addLayout(topo);
    auto *modos = new QHBoxLayout;
    rbSimples = new QRadioButton(QStringLiteral("Produção Simples"), this);
    rbReceita = new QRadioButton(QStringLiteral("Produto com Receita"), this);
    rbSimples->setChecked(true);
    modos->addWidget(rbSimples);
    modos->addWidget(rbReceita);
    modos->addStretch();
    layout->addLayout(modos);
}

void TdfmProdutoControleProducao::montaAcabado(QVBoxLayout *layout)
{
    // One grid of captions over fields per group: code, its picker button, description and the rest.
    gbAcabado = new QGroupBox(QStringLiteral(".::   P R O D U T O   A C A B A D O   ::."), this);
    auto *ga = new QGridLayout(gbAcabado);
    edAcabado = new QLineEdit(gbAcabado);
    SomenteDigitos(edAcabado);
    btnPesquisaAcabado = new QPushButton(QStringLiteral("..."), gbAcabado);
    btnPesquisaAcabado->setMaximumWidth(36);
    edAcabadoDescricao = CampoLeitura(gbAcabado);
    edProduzida = new QLineEdit(QStringLiteral("0"), gbAcabado);
    edAcabadoEstoque = CampoLeitura(gbAcabado);
    edAcabadoValor = new QLineEdit(QStringLiteral("0"), gbAcabado);
    // The caption goes in row 0 and its widget in row 1 of the same column, so the counter moves
    // on only after the widget is placed.
    int coluna = 0;
    for (const auto &[rotulo, w] : QList<QPair<QString, QWidget *>>{{QStringLiteral("Código"), edAcabado},
                                                                    {QString(), btnPesquisaAcabado},
                                                                    {QStringLiteral("Descrição"), edAcabadoDescricao},
                                                                    {QStringLiteral("Qtde Produzida"), edProduzida},
                                                                    {QStringLiteral("Estoque"), edAcabadoEstoque},
                                                                    {QStringLiteral("Valor Unitário"), edAcabadoValor}})
    {
        ga->addWidget(new QLabel(rotulo, gbAcabado), 0, coluna);
        ga->addWidget(w, 1, coluna++);
    }
    // Column 2 holds the description, third in the list above; a new field put before it would
    // shift this index.
    ga->setColumnStretch(2, 3);
    layout->addWidget(gbAcabado);
}

// This group serves both modes: it takes the raw material in simple production and the finished
// product in recipe mode. The quantity and unit value captions are kept as members because
// defineModo changes the text of one and hides the other; the remaining captions stay the same.
void TdfmProdutoControleProducao::montaMeio(QVBoxLayout *layout)
{
    gbMeio = new QGroupBox(QStringLiteral(".::  M A T É R I A   P R I M A  ::."), this);
    auto *gm = new QGridLayout(gbMeio);
    edMeio = new QLineEdit(gbMeio);
    SomenteDigitos(edMeio);
    btnPesquisaMeio = new QPushButton(QStringLiteral("..."), gbMeio);
    btnPesquisaMeio->setMaximumWidth(36);
    edMeioDescricao = CampoLeitura(gbMeio);
    edMeioUnidade = CampoLeitura(gbMeio);
    edMeioEstoque = CampoLeitura(gbMeio);
    edMeioQuantidade = new QLineEdit(QStringLiteral("0"), gbMeio);
    edMeioValor = new QLineEdit(QStringLiteral("0"), gbMeio);
    lblMeioQuantidade = new QLabel(QStringLiteral("Quantidade"), gbMeio);
    lblMeioValor = new QLabel(QStringLiteral("Valor Unitário"), gbMeio);
    btnAdicionar = new QPushButton(QStringLiteral("Adicionar"), gbMeio);
    int coluna = 0;
    for (const auto &[rotulo, w] :
         QList<QPair<QWidget *, QWidget *>>{{new QLabel(QStringLiteral("Código"), gbMeio), edMeio},
                                            {new QLabel(gbMeio), btnPesquisaMeio},
                                            {new QLabel(QStringLiteral("Descrição"), gbMeio), edMeioDescricao},
                                            {new QLabel(QStringLiteral("Unidade"), gbMeio), edMeioUnidade},
                                            {new QLabel(QStringLiteral("Estoque"), gbMeio), edMeioEstoque},
                                            {lblMeioQuantidade, edMeioQuantidade},
                                            {lblMeioValor, edMeioValor},
                                            {new QLabel(gbMeio), btnAdicionar}})
    {
        gm->addWidget(rotulo, 0, coluna);
        gm->addWidget(w, 1, coluna++);
    }
    gm->setColumnStretch(2, 3);
    layout->addWidget(gbMeio);
}

void TdfmProdutoControleProducao::montaGrades(QVBoxLayout *layout)
{
    auto *grades = new QHBoxLayout;
    auto *vm = new QVBoxLayout;
    vm->addWidget(Negrito(QStringLiteral("MATÉRIAS PRIMAS"), this));
    grdMaterias =
        NovaGrade(this, {QStringLiteral("Código"), QStringLiteral("Descrição"), QStringLiteral("Unidade"),
                         QStringLiteral("Qtde Estoque"), QStringLiteral("Qtde à Baixar"), QStringLiteral("Custo Uni")});
    vm->addWidget(grdMaterias, 1);
    btnRemover = new QPushButton(QStringLiteral("Remover"), this);
    vm->addWidget(btnRemover, 0, Qt::AlignRight);
    auto *va = new QVBoxLayout;
    va->addWidget(Negrito(QStringLiteral("PRODUTOS ACABADO"), this));
    grdAcabados = NovaGrade(this, {QStringLiteral("Código"), QStringLiteral("Descrição"), QStringLiteral("Unidade"),
                                   QStringLiteral("Qtde Estoque"), QStringLiteral("Qtde Produzida"),
                                   QStringLiteral("Custo Uni")});
    va->addWidget(grdAcabados, 1);
    btnExcluir = new QPushButton(QStringLiteral("Excluir"), this);
    va->addWidget(btnExcluir, 0, Qt::AlignRight);
    // Column 1 is the description in both grids.
    for (QTableWidget *g : {grdMaterias, grdAcabados})
        g->setColumnWidth(1, 200);
    grades->addLayout(vm);
    grades->addLayout(va);
    layout->addLayout(grades, 1);
}

void TdfmProdutoControleProducao::montaRodape(QVBoxLayout *layout)
{
    auto *rodape = new QHBoxLayout;
    cbFuncionario = new QComboBox(this);
    cbFuncionario->setMinimumWidth(200);
    btnSalvar = new QPushButton(QStringLiteral("&Salvar"), this);
    btnReceitas = new QPushButton(QStringLiteral("Cadastro de Receitas"), this);
    btnListar = new QPushButton(QStringLiteral("Listar produções"), this);
    btnComissao = new QPushButton(QStringLiteral("Comissão"), this);
    btnFechar = new QPushButton(QStringLiteral("&Fechar (ESC)"), this);
    rodape->addWidget(new QLabel(QStringLiteral("Funcionário"), this));
    rodape->addWidget(cbFuncionario);
    rodape->addStretch();
    for (QPushButton *b : {btnSalvar, btnReceitas, btnListar, btnComissao, btnFechar})
        rodape->addWidget(b);
    layout->addLayout(rodape);
    resize(1200, 640);
}

void TdfmProdutoControleProducao::ligaSinais()
{
    // Each entry is expected to carry the employee's id as its item data, which btnSalvarClick
    // reads back.
    CarregaFuncionarios(cbFuncionario);
    // Listening to one radio button is enough: the two share a parent and exclude each other, so
    // each change of mode toggles rbSimples exactly once. Unchecking it passes false, which
    // becomes defineModo(true).
    connect(rbSimples, &QRadioButton::toggled, this, [this](bool simples) { defineModo(!simples); });
    // The lookup waits for editingFinished, so a code is searched once when the field is left or
    // Enter is pressed, not at each digit. Text set by code does not raise this signal, which is
    // why Pesquisa calls LocalizaCampo itself.
    connect(edAcabado, &QLineEdit::editingFinished, this, [this] { LocalizaCampo(edAcabado); });
    connect(edMeio, &QLineEdit::editingFinished, this, [this] { LocalizaCampo(edMeio); });
    connect(btnPesquisaAcabado, &QPushButton::clicked, this, [this] { Pesquisa(edAcabado); });
    connect(btnPesquisaMeio, &QPushButton::clicked, this, [this] { Pesquisa(edMeio); });
    connect(btnAdicionar, &QPushButton::clicked, this, &TdfmProdutoControleProducao::btnAdicionarClick);
    connect(btnRemover, &QPushButton::clicked, this, &TdfmProdutoControleProducao::btnRemoverClick);
    connect(btnExcluir, &QPushButton::clicked, this, &TdfmProdutoControleProducao::btnExcluirClick);
    connect(btnSalvar, &QPushButton::clicked, this, &TdfmProdutoControleProducao::btnSalvarClick);
    connect(btnReceitas, &QPushButton::clicked, this, [this] {
        // The dialog lives on the stack and exec() blocks until it closes, so it is gone when the
        // handler returns.
        TdfmProdutoComposicao receitas(localID_EMPRESA, localID_LOCAL, this);
        receitas.exec();
    });
    connect(btnListar, &QPushButton::clicked, this, [this] {
        TdfmProdutoControleProducao_Listar producoes(localID_EMPRESA, this);
        producoes.exec();
    });
    connect(btnComissao, &QPushButton::clicked, this, [this] {
        TdfmControleProdutoComissao comissao(this);
        comissao.exec();
    });
    connect(btnFechar, &QPushButton::clicked, this, &QWidget::close);
    // A plain QWidget, unlike a QDialog, has no Esc handling of its own, so the key is wired to
    // close() here.
    connect(new QShortcut(QKeySequence(Qt::Key_Escape), this), &QShortcut::activated, this, &QWidget::close);
    connect(new QShortcut(QKeySequence(Qt::Key_F3), this), &QShortcut::activated, this,
            [this] { Pesquisa(edAcabado->hasFocus() ? edAcabado : edMeio); });
}

TdfmProdutoControleProducao::~TdfmProdutoControleProducao() = default;

// Switches the window between the two modes by hiding the finished product group and relabelling
// the other one. `lista` is left alone, so products added in one mode remain when the user moves
// to the other.
void TdfmProdutoControleProducao::defineModo(bool receita)
{
    // The flag must be set before LimparCampos runs, because that method reads it to decide
    // whether to reset edMeioValor.
    bPRODUCAO_COM_RECEITA = receita;
    gbAcabado->setVisible(!receita);
    gbMeio->setTitle(receita ? QStringLiteral(".::  P R O D U T O   A C A B A D O  ::.")
                             : QStringLiteral(".::  M A T É R I A   P R I M A  ::."));
    lblMeioQuantidade->setText(receita ? QStringLiteral("Qtde produzida") : QStringLiteral("Quantidade"));
    lblMeioValor->setVisible(receita);
    edMeioValor->setVisible(receita);
    LimparCampos();
    (receita ? edMeio : edAcabado)->setFocus();
}

// Empties only the lower group. In simple mode the finished product, its quantity and its value
// stay filled, so several materials can be added to it one after another.
void TdfmProdutoControleProducao::LimparCampos()
{
    for (QLineEdit *e : {edMeio, edMeioDescricao, edMeioUnidade, edMeioEstoque})
        e->clear();
    edMeioQuantidade->setText(QStringLiteral("0"));
    // Clearing the text does not raise editingFinished, so the product found earlier has to be
    // dropped by hand, or it would outlive its code.
    fMeio.reset();
    if (bPRODUCAO_COM_RECEITA)
        edMeioValor->setText(QStringLiteral("0"));
}

// Opens the picker for one of the two code fields. LocalizaCampo passes the typed code as
// textoInicial when several products share it, and the picker then opens on that code; without a
// text the search runs at once.
void TdfmProdutoControleProducao::Pesquisa(QLineEdit *campo, const QString &textoInicial)
{
    TdfmAgenda_PesquisarProdutos picker(this, false, localID_EMPRESA, localID_LOCAL);
    // Set before the search starts, so that recipe mode offers only composed products for edMeio;
    // edAcabado is never limited this way.
    picker.bSomenteComposto = bPRODUCAO_COM_RECEITA && campo == edMeio;
    if (!textoInicial.isEmpty())
    {
        picker.setCampoPesquisa(QStringLiteral("pro_codigo"), QStringLiteral("Código"));
        picker.edPesquisa->setText(textoInicial);
    }
    else
        picker.Pesquisar();
    if (picker.exec() != QDialog::Accepted)
        return;
    campo->setText(picker.pro_codigo.trimmed());
    campo->setCursorPosition(campo->text().size());
    // Setting the text does not raise editingFinished, so the lookup that fills fAcabado or fMeio
    // and the read-only fields is called directly. The focus then moves to the quantity that
    // belongs to the field.
    LocalizaCampo(campo);
    (campo == edAcabado ? edProduzida : edMeioQuantidade)->setFocus();
}

// Turns the code in a field into a product and shows its data. The reference makes the rest of the
// method work on fAcabado or fMeio alike, depending on the field.
void TdfmProdutoControleProducao::LocalizaCampo(QLineEdit *campo)
{
    std::optional<TProdutoLocal> &achado = campo == edAcabado ? fAcabado : fMeio;
    const QString codigo = campo->text().trimmed();
    // Dropped before anything else, so an empty field, an unknown code or a cancelled picker
    // leaves no earlier product behind for btnAdicionarClick to use.
    achado.reset();
    if (!codigo.isEmpty())
    {
        const bool composto = bPRODUCAO_COM_RECEITA && campo == edMeio;
        // A code that belongs to two or more products cannot be settled here, so the user picks
        // one. On OK, Pesquisa sets the field and calls this method again, hence the return
        // without further work.
        if (ProdutosComCodigo(codigo) > 1)
        {
            Pesquisa(campo, codigo);
            return;
        }
        achado = LocalizaProdutoLocal(codigo, localID_LOCAL, localID_EMPRESA, false, composto);
    }
    // An unmatched code is wiped from the field, with signals blocked so that the clearing raises
    // no textChanged. The text and the product found are then both empty, the two things
    // btnAdicionarClick tests.
    if (!achado)
    {
        campo->blockSignals(true);
        campo->clear();
        campo->blockSignals(false);
    }
    if (campo == edAcabado)
    {
        edAcabadoDescricao->setText(achado ? achado->descricao : QString());
        edAcabadoEstoque->setText(achado ? TextoNumero(achado->estoque) : QString());
    }
    else
    {
        edMeioDescricao->setText(achado ? achado->descricao : QString());
        edMeioUnidade->setText(achado ? achado->unidade : QString());
        edMeioEstoque->setText(achado ? TextoNumero(achado->estoque) : QString());
    }
}

// Redraws both grids whole, in the order of the lists in `lista`, so a grid row number is also the
// index in that list; the two removal slots rely on it. It has to follow each change to `lista`.
void TdfmProdutoControleProducao::mostraListas()
{
    grdMaterias->setRowCount(0);
    for (const TItemProducao &m : lista.materias())
        AdicionaLinha(grdMaterias,
                      {m.produto.codigo, m.produto.descricao, m.produto.unidade, TextoNumero(m.produto.estoque),
                       TextoNumero(m.quantidade, 10), TextoMoeda(m.produto.custoMedio, 4)});
    grdAcabados->setRowCount(0);
    for (const TItemProducao &a : lista.acabados())
        AdicionaLinha(grdAcabados,
                      {a.produto.codigo, a.produto.descricao, a.produto.unidade, TextoNumero(a.produto.estoque),
                       TextoNumero(a.quantidade), TextoMoeda(a.produto.custoMedio, 2)});
}

// Validates the fields for the current mode and adds to `lista` only after the last check passes,
// so a refusal leaves it unchanged.
void TdfmProdutoControleProducao::btnAdicionarClick()
{
    if (!bPRODUCAO_COM_RECEITA && (edAcabado->text().trimmed().isEmpty() || !fAcabado))
        return (void)Recusa(QStringLiteral("Selecione um produto antes de adicionar."), edAcabado);
    if (edMeio->text().trimmed().isEmpty() || !fMeio)
        return (void)Recusa(QStringLiteral("Selecione um produto antes de adicionar."), edMeio);
    const double quantidade = Numero(edMeioQuantidade->text());
    if (quantidade <= 0)
        return (void)Recusa(QStringLiteral("Quantidade deve ser maior que zero."), edMeioQuantidade);
    // The unit value belongs to the finished product in both modes but is typed in a different
    // field: edMeioValor with a recipe, edAcabadoValor without. Keeping the pointer lets the
    // refusal name the right field.
    QLineEdit *valor = bPRODUCAO_COM_RECEITA ? edMeioValor : edAcabadoValor;
    const Currency unitario = ValorMoeda(valor->text());
    if (unitario <= Currency())
        return (void)Recusa(QStringLiteral("Valor Unitário deve ser maior que zero."), valor);
    if (bPRODUCAO_COM_RECEITA)
    {
        // Here fMeio is the finished product, not a material. With 10 in edMeioQuantidade, 10
        // units are produced, and the materials come from the recipe read for this place and
        // company.
        lista.AdicionaReceita(*fMeio, quantidade, unitario, LeReceita(fMeio->id, localID_LOCAL, localID_EMPRESA));
    }
    else
    {
        // The produced quantity is checked only in this branch because its field is hidden in
        // recipe mode. With 10 in edProduzida and 2 in edMeioQuantidade, the call passes 10 for
        // the finished product and 2 for the material.
        const double produzido = Numero(edProduzida->text());
        if (produzido <= 0)
            return (void)Recusa(QStringLiteral("Quantidade deve ser maior que zero."), edProduzida);
        lista.AdicionaSimples(*fAcabado, produzido, unitario, *fMeio, quantidade);
    }
    mostraListas();
    LimparCampos();
    // The focus goes back to the code field, ready for the next material or, in recipe mode, the
    // next product.
    edMeio->setFocus();
}

void TdfmProdutoControleProducao::btnRemoverClick()
{
    const int l = grdMaterias->currentRow();
    const auto materias = lista.materias();
    if (materias.isEmpty() || l < 0 || Mensagem(QStringLiteral("Confirma remoção ?"), MsgQuestion) != mrYes)
        return;
    // The selected row only serves to find the product: the removal goes by product id, not by
    // position. Both grids are then redrawn from what `lista` holds.
    lista.RemoveMateria(materias[l].produto.id);
    mostraListas();
}

void TdfmProdutoControleProducao::btnExcluirClick()
{
    const int l = grdAcabados->currentRow();
    // The confirmation is tested last, so nobody is asked when the list is empty or no row is
    // selected.
    if (lista.acabados().isEmpty() || l < 0 || Mensagem(QStringLiteral("Confirma remoção ?"), MsgQuestion) != mrYes)
        return;
    lista.RemoveAcabado(lista.acabados()[l].produto.id);
    mostraListas();
}

// Checks everything, writes the document and resets the window. Returns true only after a
// successful write; each refusal and a failed write return false with the entered data kept.
bool TdfmProdutoControleProducao::btnSalvarClick()
{
    // In simple mode the finished product and its quantity must still be filled in at this point,
    // even with items already in the lists; LimparCampos leaves them in place after each addition.
    if (!bPRODUCAO_COM_RECEITA && edAcabado->text().trimmed().isEmpty())
        return Recusa(QStringLiteral("Produto é obrigatório."), edAcabado);
    if (!bPRODUCAO_COM_RECEITA && Numero(edProduzida->text()) <= 0)
        return Recusa(QStringLiteral("Quantidade produzida é obrigatório."), edProduzida);
    if (lista.acabados().isEmpty())
        return Recusa(QStringLiteral("Adicione produtos acabados."), nullptr);
    if (lista.materias().isEmpty())
        return Recusa(QStringLiteral("Adicione itens."), nullptr);
    // An entry without item data, or no selection at all, converts to 0 and is refused like a
    // missing employee; the list is then opened for the user to choose.
    const int funcionario = cbFuncionario->currentData().toInt();
    if (funcionario <= 0)
    {
        Recusa(QStringLiteral("Selecione um funcionário."), cbFuncionario);
        cbFuncionario->showPopup();
        return false;
    }
    // The document is made out to the employee's address, so an employee with none, reported as 0,
    // cannot be used.
    const int endereco = EnderecoFuncionario(funcionario, false);
    if (endereco == 0)
        return Recusa(QStringLiteral("Funcionário sem endereço cadastrado."), cbFuncionario);
    try
    {
        GravaDocumentoEstoque(lista.Documento(localID_LOCAL, endereco));
    }
    catch (const std::exception &e)
    {
        // `lista` and the fields are cleared only after the write, so after an error the same
        // production can be saved again.
        Mensagem(TextoErro(e), MsgInformation);
        return false;
    }
    LimparCampos();
    // The list is emptied before mostraListas runs, since the grids are drawn from it.
    lista.Limpa();
    mostraListas();
    // LimparCampos does not touch the finished product group, so it is reset here, including
    // fAcabado, which clearing the text would leave set.
    for (QLineEdit *e : {edAcabado, edAcabadoDescricao, edAcabadoEstoque})
        e->clear();
    edProduzida->setText(QStringLiteral("0"));
    fAcabado.reset();
    cbFuncionario->setCurrentIndex(0);
    Mensagem(QStringLiteral("Salvo com sucesso"), MsgInformation);
    return true;
}
