// unProdutoTransformacao: product transformation window.
#include "products/unProdutoTransformacao.h"

#include "core/uMensagem.h"
#include "products/unAgenda_PesquisarProdutos.h"
#include "products/unProdutoTransformacao_Pesquisar.h"
#include "products/uProdutosUi.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QShortcut>
#include <QTableWidget>
#include <QVBoxLayout>

// Turns quantities of one or more source products into a quantity of one target product. Typing or
// picking a code runs a look-up whose result is held in `fAchado` for the source and `alvo` for
// the target. btnAdicionarClick copies the found source into `origens`, the list behind the grid.
// btnTransformarClick checks the input and asks for confirmation, then DoTransformar works out the
// cost and writes one stock document with the sources going out and the target coming in.
QPointer<TdfmProdutoTransformacao> dfmProdutoTransformacao;

namespace
{
// A code as the look-up reads it: leading zeros dropped, a text that is not a number as "-1".
QString codigoNumerico(const QString &texto)
{
    bool ok = false;
    // " 00123 " becomes "123". An empty text, or a number too large for 64 bits, fails the
    // conversion and becomes "-1".
    const qlonglong v = texto.trimmed().toLongLong(&ok);
    return ok ? QString::number(v) : QStringLiteral("-1");
}
} // namespace

TdfmProdutoTransformacao::TdfmProdutoTransformacao(int idLocal, int idEmpresa, QWidget *parent)
    : QWidget(parent), localID_LOCAL(idLocal), localID_EMPRESA(idEmpresa)
{
    setObjectName(QStringLiteral("dfmProdutoTransformacao"));
    setWindowTitle(QStringLiteral("Transformação de produtos"));
    dfmProdutoTransformacao = this;
    auto *layout = new QVBoxLayout(this);
    auto *local = new QHBoxLayout;
    local->addWidget(new QLabel(QStringLiteral("Local"), this));
    lblLocalDescricao = new QLabel(this);
    local->addWidget(lblLocalDescricao, 1);
    layout->addLayout(local);

    montaOrigem(layout);
    montaAlvo(layout);
    montaRodape(layout);
    // Connects the widgets made by the three calls above, so it has to come after them.
    ligaSinais();
    EnterComoTab(this);
}

void TdfmProdutoTransformacao::montaOrigem(QVBoxLayout *layout)
{
    auto *gOrigem = new QGroupBox(QStringLiteral(".::  S E L E C I O N E   OS   P R O D U T O S  ::."), this);
    auto *fo = new QHBoxLayout(gOrigem);
    edProduto = new QLineEdit(gOrigem);
    SomenteDigitos(edProduto);
    btnPesquisa = new QPushButton(QStringLiteral("..."), gOrigem);
    btnPesquisa->setMaximumWidth(36);
    edDescricao = CampoLeitura(gOrigem);
    edUnidade = CampoLeitura(gOrigem);
    edUnidade->setText(QStringLiteral("UND"));
    edCusto = CampoLeitura(gOrigem);
    edDisponivel = CampoLeitura(gOrigem);
    edBaixar = new QLineEdit(QStringLiteral("0"), gOrigem);
    btnAdicionar = new QPushButton(QStringLiteral("Adicionar"), gOrigem);
    btnRemover = new QPushButton(QStringLiteral("Remover"), gOrigem);
    const QList<QPair<QString, QWidget *>> camposOrigem{
        {QStringLiteral("Produto"), edProduto},     {QString(), btnPesquisa},
        {QStringLiteral("Descrição"), edDescricao}, {QStringLiteral("Unidade"), edUnidade},
        {QStringLiteral("Custo"), edCusto},         {QStringLiteral("Qtde Disponivel"), edDisponivel},
        {QStringLiteral("Qtde à Baixar"), edBaixar}};
    // An empty caption marks a control without a label, here the search button. The description
    // gets three times the stretch of the other fields.
    for (const auto &c : camposOrigem)
    {
        if (!c.first.isEmpty())
            fo->addWidget(new QLabel(c.first, gOrigem));
        fo->addWidget(c.second, c.second == edDescricao ? 3 : 1);
    }
    fo->addWidget(btnAdicionar);
    fo->addWidget(btnRemover);
    layout->addWidget(gOrigem);
    grdOrigens = NovaGrade(this, {QStringLiteral("Código"), QStringLiteral("Descrição"), QStringLiteral("Unidade"),
                                  QStringLiteral("Estoque"), QStringLiteral("Qtde à Baixar"), QStringLiteral("Custo")});
    grdOrigens->setColumnWidth(1, 360);
    layout->addWidget(grdOrigens, 1);
}

void TdfmProdutoTransformacao::montaAlvo(QVBoxLayout *layout)
{
    auto *gAlvo = new QGroupBox(QStringLiteral(".::  T R A N S F O R M A R    EM  ::."), this);
    auto *fa = new QHBoxLayout(gAlvo);
    edAlvo = new QLineEdit(gAlvo);
    SomenteDigitos(edAlvo);
    btnPesquisaAlvo = new QPushButton(QStringLiteral("..."), gAlvo);
    btnPesquisaAlvo->setMaximumWidth(36);
    edAlvoDescricao = CampoLeitura(gAlvo);
    edAlvoUnidade = CampoLeitura(gAlvo);
    edAlvoAtual = CampoLeitura(gAlvo);
    edTransformar = new QLineEdit(QStringLiteral("0"), gAlvo);
    const QList<QPair<QString, QWidget *>> camposAlvo{{QStringLiteral("Produto"), edAlvo},
                                                      {QString(), btnPesquisaAlvo},
                                                      {QStringLiteral("Descrição"), edAlvoDescricao},
                                                      {QStringLiteral("Unidade"), edAlvoUnidade},
                                                      {QStringLiteral("Qtde Atual"), edAlvoAtual},
                                                      {QStringLiteral("Qtde à Transformar"), edTransformar}};
    for (const auto &c : camposAlvo)
    {
        if (!c.first.isEmpty())
            fa->addWidget(new QLabel(c.first, gAlvo));
        fa->addWidget(c.second, c.second == edAlvoDescricao ? 3 : 1);
    }
    layout->addWidget(gAlvo);
}

void TdfmProdutoTransformacao::montaRodape(QVBoxLayout *layout)
{
    auto *rodape = new QHBoxLayout;
    cbFuncionario = new QComboBox(this);
    cbFuncionario->setMinimumWidth(220);
    cbSim = new QCheckBox(QStringLiteral("Sim"), this);
    cbNao = new QCheckBox(QStringLiteral("Não"), this);
    btnTransformar = new QPushButton(QStringLiteral("Transformar"), this);
    // Stays disabled until the question about updating the cost is answered.
    btnTransformar->setEnabled(false);
    btnListar = new QPushButton(QStringLiteral("&Listar Transformações"), this);
    btnFechar = new QPushButton(QStringLiteral("&Fechar (ESC)"), this);
    rodape->addWidget(new QLabel(QStringLiteral("Funcionário"), this));
    rodape->addWidget(cbFuncionario);
    rodape->addWidget(new QLabel(QStringLiteral("Atualiza Custo?"), this));
    rodape->addWidget(cbSim);
    rodape->addWidget(cbNao);
    rodape->addStretch();
    rodape->addWidget(btnTransformar);
    rodape->addWidget(btnListar);
    rodape->addWidget(btnFechar);
    layout->addLayout(rodape);
    resize(1100, 600);
}

void TdfmProdutoTransformacao::ligaSinais()
{
    CarregaFuncionarios(cbFuncionario);
    // textChanged also fires for setText, so a code put in by the picker or by a double click on
    // the grid is looked up just like a typed one.
    connect(edProduto, &QLineEdit::textChanged, this, &TdfmProdutoTransformacao::LocalizaOrigem);
    connect(edAlvo, &QLineEdit::textChanged, this, &TdfmProdutoTransformacao::LocalizaAlvo);
    // On leaving the field, a code with no description found is erased, so no unknown code stays
    // visible.
    connect(edProduto, &QLineEdit::editingFinished, this, [this] {
        if (edDescricao->text().isEmpty())
            edProduto->clear();
    });
    connect(btnPesquisa, &QPushButton::clicked, this, [this] { Pesquisa(edProduto); });
    connect(btnPesquisaAlvo, &QPushButton::clicked, this, [this] { Pesquisa(edAlvo); });
    connect(btnAdicionar, &QPushButton::clicked, this, &TdfmProdutoTransformacao::btnAdicionarClick);
    connect(btnRemover, &QPushButton::clicked, this, &TdfmProdutoTransformacao::btnRemoverClick);
    connect(btnTransformar, &QPushButton::clicked, this, &TdfmProdutoTransformacao::btnTransformarClick);
    // Loads a listed source back into the fields for editing. Adding it again replaces its
    // quantity, as btnAdicionarClick matches by code.
    connect(grdOrigens, &QTableWidget::cellDoubleClicked, this, [this](int linha) {
        edProduto->setText(origens[linha].produto.codigo);
        edBaixar->setText(TextoNumero(origens[linha].baixar));
    });
    // "Sim" and "Não" exclude each other; answering once enables the transformation for good.
    connect(cbSim, &QCheckBox::clicked, this, [this](bool v) {
        cbNao->setChecked(!v);
        btnTransformar->setEnabled(true);
    });
    connect(cbNao, &QCheckBox::clicked, this, [this](bool v) {
        cbSim->setChecked(!v);
        btnTransformar->setEnabled(true);
    });
    connect(btnListar, &QPushButton::clicked, this, [this] {
        TdfmProdutoTransformacao_Pesquisar lista(localID_EMPRESA, this);
        lista.exec();
    });
    connect(btnFechar, &QPushButton::clicked, this, &QWidget::close);
    connect(new QShortcut(QKeySequence(Qt::Key_Escape), this), &QShortcut::activated, this, &QWidget::close);
    // F3 serves the target only while its field has the focus; from anywhere else it searches for
    // a source.
    connect(new QShortcut(QKeySequence(Qt::Key_F3), this), &QShortcut::activated, this,
            [this] { Pesquisa(edAlvo->hasFocus() ? edAlvo : edProduto); });
}

TdfmProdutoTransformacao::~TdfmProdutoTransformacao() = default;

// Writes only the code into the field; the change signal then runs the matching look-up and fills
// the rest. Cancelling leaves the field untouched.
void TdfmProdutoTransformacao::Pesquisa(QLineEdit *campo)
{
    TdfmAgenda_PesquisarProdutos picker(this, false, localID_EMPRESA, localID_LOCAL);
    picker.Pesquisar();
    if (picker.exec() != QDialog::Accepted)
        return;
    campo->setText(picker.pro_codigo.trimmed());
    campo->setCursorPosition(campo->text().size());
    if (campo == edAlvo)
        edTransformar->setFocus();
}

// Text that is not a number is searched as "-1", so an empty field goes through the same path as
// an unknown code.
std::optional<TProdutoLocal> TdfmProdutoTransformacao::LocalizaProduto(const QString &codigo) const
{
    return LocalizaProdutoLocal(codigoNumerico(codigo), localID_LOCAL, localID_EMPRESA);
}

// Runs at each change of the text. Without a match `fAchado` is empty, description and unit go
// blank, and cost and stock show zero, so figures of the previous product do not linger.
void TdfmProdutoTransformacao::LocalizaOrigem()
{
    fAchado = LocalizaProduto(edProduto->text());
    edDescricao->setText(fAchado ? fAchado->descricao : QString());
    edUnidade->setText(fAchado ? fAchado->unidade : QString());
    edCusto->setText(TextoMoeda(fAchado ? fAchado->custoFinal : Currency(), 4));
    edDisponivel->setText(TextoNumero(fAchado ? fAchado->estoque : 0));
}

// Fills the target's fields in the same way, except that the current quantity goes blank, not to
// zero, when nothing is found.
void TdfmProdutoTransformacao::LocalizaAlvo()
{
    alvo = LocalizaProduto(edAlvo->text());
    edAlvoDescricao->setText(alvo ? alvo->descricao : QString());
    edAlvoUnidade->setText(alvo ? alvo->unidade : QString());
    edAlvoAtual->setText(alvo ? TextoNumero(alvo->estoque) : QString());
}

void TdfmProdutoTransformacao::LimpaCampos()
{
    // With signals on, clear() would run LocalizaOrigem for an empty code. The found product is
    // therefore reset by hand and the fields get their starting values below.
    edProduto->blockSignals(true);
    edProduto->clear();
    edProduto->blockSignals(false);
    fAchado.reset();
    edDescricao->clear();
    edUnidade->setText(QStringLiteral("UND"));
    edCusto->setText(TextoMoeda(Currency(), 4));
    edDisponivel->setText(TextoNumero(0));
    edBaixar->setText(QStringLiteral("0"));
}

// Rebuilds the grid from `origens` in list order. Row n must stay element n, because the double
// click and btnRemoverClick use the row number as an index.
void TdfmProdutoTransformacao::mostraOrigens()
{
    grdOrigens->setRowCount(0);
    for (const TOrigem &o : origens)
        AdicionaLinha(grdOrigens, {o.produto.codigo, o.produto.descricao, o.produto.unidade, TextoNumero(o.estoque),
                                   TextoNumero(o.baixar), TextoMoeda(o.produto.custoFinal, 4)});
}

void TdfmProdutoTransformacao::btnAdicionarClick()
{
    // Text alone is not enough: the last look-up must also have found a product, since `fAchado`
    // is dereferenced below.
    if (edProduto->text().trimmed().isEmpty() || !fAchado)
    {
        Mensagem(QStringLiteral("Produto é obrigatório."), MsgInformation);
        edProduto->setFocus();
        return;
    }
    if (edUnidade->text().trimmed().isEmpty())
    {
        Mensagem(QStringLiteral("Unidade é obrigatório."), MsgInformation);
        edUnidade->setFocus();
        return;
    }
    const double baixar = Numero(edBaixar->text());
    if (baixar <= 0)
    {
        Mensagem(QStringLiteral("Quantidade à transformar deve ser maior que ZERO."), MsgInformation);
        edBaixar->setFocus();
        return;
    }
    bool listado = false;
    // A product already listed has its quantity replaced, not added to: with 5 listed, entering 3
    // leaves 3. Its stored stock and cost stay those of the first time.
    for (TOrigem &o : origens)
        if (o.produto.codigo.compare(fAchado->codigo, Qt::CaseInsensitive) == 0)
        {
            o.baixar = baixar;
            listado = true;
        }
    if (!listado)
        origens.append({*fAchado, Numero(edDisponivel->text()), baixar});
    mostraOrigens();
    LimpaCampos();
    edProduto->setFocus();
}

void TdfmProdutoTransformacao::btnRemoverClick()
{
    const int linha = grdOrigens->currentRow();
    // The conditions run from left to right, so the question appears only when there is a row to
    // remove.
    if (origens.isEmpty() || linha < 0 || Mensagem(QStringLiteral("Remover ?"), MsgQuestion) != mrYes)
        return;
    origens.removeAt(linha);
    mostraOrigens();
    edProduto->setFocus();
}

// Passes each source's final cost, stock and quantity to be taken, with the quantity to be
// produced, to the shared calculation. The result stays in `custo` for DoTransformar.
void TdfmProdutoTransformacao::Calcula_Custo()
{
    QVector<TOrigemTransformacao> o;
    for (const TOrigem &x : origens)
        o.append({x.produto.custoFinal, x.estoque, x.baixar});
    // The leading :: is needed. Without it the name would find this method, which takes no
    // arguments, and hide the free function.
    custo = ::Calcula_Custo(o, Numero(edTransformar->text()));
}

// Builds and stores the document without checking anything itself. `alvo` must hold a product,
// because it is dereferenced; btnTransformarClick makes sure of that. Errors pass to the caller as
// exceptions.
int TdfmProdutoTransformacao::DoTransformar()
{
    const int endereco = EnderecoFuncionario(cbFuncionario->currentData().toInt(), true);
    const double Q = Numero(edTransformar->text());
    TDocumentoEstoque d;
    d.tipoOperacao = TIPO_OPERACAO_TRANSFORMACAO;
    d.idLocal = localID_LOCAL;
    d.idPessoaEndereco = endereco;
    // One "S" line per source, followed by a single "E" line for the target. Taking 2 and 3 to
    // make 4 gives S 2, S 3 and E 4.
    for (const TOrigem &o : origens)
        d.linhas.append({o.produto.id, o.produto.idLote, o.produto.idLocal, QStringLiteral("S"), o.baixar,
                         o.produto.custoFinal, ValorLinhaEstoque(o.baixar, o.produto.preco), Currency(), Currency()});
    // Has to run before the target's line is added, as that line carries the resulting final cost.
    Calcula_Custo();
    d.linhas.append({alvo->id, alvo->idLote, alvo->idLocal, QStringLiteral("E"), Q, custo.Custo_Final,
                     ValorLinhaEstoque(Q, alvo->preco), std::nullopt, std::nullopt});
    // Only a "Sim" attaches new costs for the target. Otherwise `atualizaCusto` is not assigned
    // here and the costs serve the document line alone.
    if (cbSim->isChecked())
        d.atualizaCusto = TDocumentoEstoque::TCusto{alvo->id, custo.Custo_Final, custo.Custo_Medio};
    return GravaDocumentoEstoque(d);
}

// Stops at the first failed check and only then asks for confirmation. The (void) casts drop
// Recusa's result so that a method without a return value can refuse in one statement.
void TdfmProdutoTransformacao::btnTransformarClick()
{
    if (origens.isEmpty())
        return (void)Recusa(QStringLiteral("Adicione produto(s) para transformar na lista"), nullptr);
    if (edAlvo->text().trimmed().isEmpty() || !alvo)
        return (void)Recusa(QStringLiteral("Selecione um produto para transformar."), edAlvo);
    if (edAlvoUnidade->text().trimmed().isEmpty())
        return (void)Recusa(QStringLiteral("Unidade é obrigatório"), edAlvoUnidade);
    if (Numero(edTransformar->text()) <= 0)
        return (void)Recusa(QStringLiteral("Quantidade à transformar é obrigatório"), edTransformar);
    const int funcionario = cbFuncionario->currentData().toInt();
    if (funcionario <= 0)
    {
        Recusa(QStringLiteral("Selecione um funcionário."), cbFuncionario);
        // Opens the list at once so that an employee can be chosen directly.
        cbFuncionario->showPopup();
        return;
    }
    // DoTransformar puts this address into the document. Checking it here refuses an employee
    // without one before the question is asked.
    if (EnderecoFuncionario(funcionario, true) == 0)
        return (void)Recusa(QStringLiteral("Usuário sem pessoa vinculada, verifica o cadastro antes de continuar"),
                            nullptr);
    if (Mensagem(QStringLiteral("Confirma a transformação ?"), MsgQuestion) != mrYes)
        return;
    try
    {
        DoTransformar();
    }
    catch (const std::exception &e)
    {
        // The sources, the target and the quantities stay in place, so the user can correct the
        // cause and repeat.
        Mensagem(TextoErro(e), MsgInformation);
        return;
    }
    // From here the document is stored. The list is emptied before mostraOrigens so that the grid
    // is redrawn empty.
    origens.clear();
    alvo.reset();
    mostraOrigens();
    LimpaCampos();
    for (QLineEdit *e : {edAlvo, edAlvoDescricao, edAlvoUnidade})
        e->clear();
    // Has to follow the loop: clearing `edAlvo` fires LocalizaAlvo, which blanks this field when
    // it finds nothing, and a zero set earlier would be lost.
    edAlvoAtual->setText(QStringLiteral("0"));
    edTransformar->setText(QStringLiteral("0"));
    cbFuncionario->setCurrentIndex(0);
    Mensagem(QStringLiteral("Transformação realizada com sucesso."), MsgInformation);
    btnFechar->setFocus();
}
