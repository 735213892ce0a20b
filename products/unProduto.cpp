// unProduto: the product register.
#include "products/unProduto.h"
#include "core/catalogues/uParametros.h"
#include "core/catalogues/uConstantes.h"
#include "core/catalogues/uPermissao.h"

#include "core/uEditNumero.h"
#include "core/uGridUtils.h"
#include "core/uMensagem.h"
#include "core/uRotinas.h"
#include "core/unDM.h"
#include "core/unPesquisar.h"
#include "products/uPrecoProduto.h"
#include "products/uProdutosUi.h"
#include "products/unEstoqueMovimento.h"
#include "products/unProdutoAbas.h"
#include "products/unProdutoExportaMovimento.h"

#include <QCheckBox>
#include <QCloseEvent>
#include <QComboBox>
#include <QDate>
#include <QDialog>
#include <QFormLayout>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QInputDialog>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QLocale>
#include <QMenu>
#include <QPushButton>
#include <QTabWidget>
#include <QTableWidget>
#include <QVBoxLayout>

// Runs the product register form: a search page whose grid lists products and a data page that
// edits the current one. A search fills the grid, and the product id stored in each row's first
// cell links that row to the database. When the current cell changes, the whole product is read
// again into fProduto and from there into the editors. Saving overlays the editors on a copy of
// fProduto, hands it to the product module and redraws its row. fEditando decides which pages,
// buttons and editors are open, so code that changes it must then run stDados, directly or through
// carregaRegistro.
QPointer<TdfmProduto> dfmProduto;

namespace
{

// The result grid's stock-movement button, after the cash price.
constexpr int kColunaMovimento = 11;

QColor CorLinhaInativa()
{
    return QColor(255, 228, 196);
}

// Base of the form's number fields. The wide range matters because a QDoubleSpinBox starts at 0 to
// 99.99 and clamps what lies outside, so a negative stock or a price of 150.00 would be silently
// altered when shown. The decimals are set before the range, since the limits are rounded to them.
TEditNumero *numero(QWidget *pai, int casas)
{
    auto *e = new TEditNumero(pai);
    e->setAlignment(Qt::AlignRight);
    e->setMaximumWidth(120);
    e->setButtonSymbols(QAbstractSpinBox::NoButtons);
    e->setDecimals(casas);
    e->setRange(-999999999.0, 999999999.0);
    return e;
}

// A labelled text field in column pair `coluna` of row `linha`.
QLineEdit *campoTexto(QWidget *pai, QGridLayout *g, int linha, int coluna, const QString &rotulo)
{
    auto *e = new QLineEdit(pai);
    // A column pair takes two grid columns: pair 0 uses columns 0 and 1, and pair 2 puts the label
    // in column 4 and the field in column 5.
    g->addWidget(new QLabel(rotulo, pai), linha, coluna * 2);
    g->addWidget(e, linha, coluna * 2 + 1);
    return e;
}

// A labelled four-decimal number field, as wide as its column.
TEditNumero *campoNumero(QWidget *pai, QGridLayout *g, int linha, int coluna, const QString &rotulo)
{
    TEditNumero *e = numero(pai, 4);
    // Lifts the 120-pixel limit that numero() sets, so that the field fills its grid column.
    e->setMaximumWidth(QWIDGETSIZE_MAX);
    g->addWidget(new QLabel(rotulo, pai), linha, coluna * 2);
    g->addWidget(e, linha, coluna * 2 + 1);
    return e;
}

// A number row of a form, two decimals unless told.
TEditNumero *percentual(QFormLayout *f, QWidget *pai, const QString &rotulo, int casas = 2)
{
    TEditNumero *e = numero(pai, casas);
    f->addRow(rotulo, e);
    return e;
}

} // namespace

QString TdfmProduto::TextoBusca(const TFiltroProduto &f, TDBParams &params)
{
    return TdmProduto::TextoBusca(f, params);
}

// The genre is the NCM's chapter, its first two digits. They are cut from the text TextoNCM gives
// and not from the number, because a number cannot carry a leading zero. A text starting with 84
// gives 84, one starting with 01 gives 1, and one that does not start with digits gives 0.
int TdfmProduto::GeneroDoNCM(qlonglong ncm)
{
    return TextoNCM(ncm).left(2).toInt();
}

// Reads a product in two steps: the module's own record, then the parts that the extra tabs keep.
// The second step is skipped when the product does not exist, and the empty result goes on to the
// caller, which must test it.
std::optional<TProduto> TdfmProduto::LeProduto(int id)
{
    std::optional<TProduto> p = ModuloProduto().CarregaProduto(id);
    if (p)
        TAbasProduto::LeExtensoes(*p);
    return p;
}

int TdfmProduto::DuplicaProduto(int idOrigem)
{
    return ModuloProduto().DuplicaProduto(idOrigem);
}

// The building order matters. Search must be tab 0 and data tab 1, because other methods address
// the pages by these numbers. aplicaPermissoes needs the editors and the extra tabs already made,
// and stDados comes last because it needs the footer buttons and reads the marks that
// aplicaPermissoes leaves.
TdfmProduto::TdfmProduto(QWidget *parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("dfmProduto"));
    setWindowTitle(QStringLiteral("..::| Cadastro e Manutenção de Produtos |:.."));
    // The global pointer names the form built last. Being a QPointer, it turns null by itself when
    // that form is destroyed, so users of it must test it.
    dfmProduto = this;
    auto *layout = new QVBoxLayout(this);
    auto *titulo = Negrito(QStringLiteral("Cadastro e Manutenção de Produtos"), this);
    layout->addWidget(titulo);

    pcPrincipal = new QTabWidget(this);
    layout->addWidget(pcPrincipal, 1);
    pcPrincipal->addTab(montaPesquisa(), QStringLiteral("&Pesquisa"));
    pcPrincipal->addTab(montaDados(), QStringLiteral("&Dados"));
    montaBotoes(layout);

    aplicaPermissoes();
    // The stored layout is found by user, form and grid, the same three values that the save and
    // delete buttons in montaGrade pass. Changing the object name of the form or the grid would
    // part users from the layouts they have saved.
    Carregar_Layout_CXGrid(DM->getUserID(), this, grdProdutos);
    stDados();
}

TdfmProduto::~TdfmProduto() = default;

QWidget *TdfmProduto::montaPesquisa()
{
    auto *tsPesquisa = new QWidget(pcPrincipal);
    auto *lp = new QVBoxLayout(tsPesquisa);
    montaFiltros(tsPesquisa, lp);
    montaGrade(tsPesquisa, lp);
    return tsPesquisa;
}

void TdfmProduto::montaFiltros(QWidget *tsPesquisa, QVBoxLayout *lp)
{
    auto *filtros = new QGridLayout;
    lp->addLayout(filtros);
    // Builds one labelled filter field and makes Enter in it run the search. ligaBuscaFiltro later
    // takes that connection away again for brand and group, which need a look-up before the
    // search.
    const auto filtroTexto = [&](int linha, int coluna, const QString &rotulo, bool digitos) {
        auto *e = new QLineEdit(tsPesquisa);
        if (digitos)
            SomenteDigitos(e);
        filtros->addWidget(new QLabel(rotulo, tsPesquisa), linha, coluna * 2);
        filtros->addWidget(e, linha, coluna * 2 + 1);
        connect(e, &QLineEdit::returnPressed, this, &TdfmProduto::btnBuscarClick);
        return e;
    };
    edCodigoBusca = filtroTexto(0, 0, QStringLiteral("Código:"), true);
    edDescricaoBusca = filtroTexto(0, 1, QStringLiteral("Descrição:"), false);
    edNCMBusca = filtroTexto(1, 0, QStringLiteral("N.C.M.:"), true);
    edCeanBusca = filtroTexto(1, 1, QStringLiteral("Cód. Barras:"), true);
    // editingFinished comes on Enter and also when the field loses the focus, so the barcode is
    // checked even if the user just moves on. The check informs but does not stop the search.
    connect(edCeanBusca, &QLineEdit::editingFinished, this, [this] {
        verificaCodigoBarras(edCeanBusca, QStringLiteral("Código de Barras inválido! Verifique os dígitos."));
    });
    edFabricanteBusca = filtroTexto(2, 0, QStringLiteral("Cód. Fabricante:"), false);
    edMarcaBusca = filtroTexto(2, 1, QStringLiteral("Marca:"), false);
    edGrupoBusca = filtroTexto(3, 0, QStringLiteral("Grupo:"), false);
    ligaBuscaFiltro(edMarcaBusca, false);
    ligaBuscaFiltro(edGrupoBusca, true);
    auto *marcas = new QHBoxLayout;
    chkProduto = new QCheckBox(QStringLiteral("Produto"), tsPesquisa);
    chkServico = new QCheckBox(QStringLiteral("Serviço"), tsPesquisa);
    chkAtivo = new QCheckBox(QStringLiteral("Ativo"), tsPesquisa);
    chkInativo = new QCheckBox(QStringLiteral("Inativo"), tsPesquisa);
    for (auto *c : {chkProduto, chkServico, chkAtivo, chkInativo})
        marcas->addWidget(c);
    marcas->addStretch();
    filtros->addLayout(marcas, 3, 2, 1, 2);
    auto *campoLivre = new QHBoxLayout;
    cbCampo = new QComboBox(tsPesquisa);
    cbCampo->setMinimumContentsLength(25);
    cbCampo->setSizeAdjustPolicy(QComboBox::AdjustToMinimumContentsLengthWithIcon);
    edCampoValor = new QLineEdit(tsPesquisa);
    connect(edCampoValor, &QLineEdit::returnPressed, this, &TdfmProduto::btnBuscarClick);
    campoLivre->addWidget(cbCampo);
    campoLivre->addWidget(edCampoValor, 1);
    filtros->addWidget(new QLabel(QStringLiteral("Campo:"), tsPesquisa), 4, 0);
    filtros->addLayout(campoLivre, 4, 1, 1, 3);
    carregaCampos();
}

void TdfmProduto::montaGrade(QWidget *tsPesquisa, QVBoxLayout *lp)
{
    // mostraLinha fills the cells by position, so these titles must stay in the order of the
    // search query's columns after the id. Other code also relies on fixed places: 4 is the
    // description, 7 the stock and 11 (kColunaMovimento) the movement button. Inserting a title
    // before one of these means changing those numbers too.
    grdProdutos =
        NovaGrade(tsPesquisa,
                  {QStringLiteral("Código"), QStringLiteral("Cód. Fabricante"), QStringLiteral("Cód Original"),
                   QStringLiteral("Cód. Barras"), QStringLiteral("Descrição"), QStringLiteral("Unidade"),
                   QStringLiteral("NCM"), QStringLiteral("Estoque"), QStringLiteral("Custo Final"),
                   QStringLiteral("Preço Prazo"), QStringLiteral("Preço Vista"), QStringLiteral("Movimento de Estoque"),
                   QStringLiteral("Grupo"), QStringLiteral("Marca"), QStringLiteral("Ativo"), QStringLiteral("Serviço"),
                   QStringLiteral("Localização"), QStringLiteral("Tipo Tributo")});
    grdProdutos->setObjectName(QStringLiteral("grdProdutos")); // the key of the user's stored layout
    grdProdutos->horizontalHeader()->setSectionResizeMode(4, QHeaderView::Stretch);
    OrdenaPeloTitulo(grdProdutos);
    ligaGrade();
    lp->addWidget(grdProdutos, 1);
    // The result grid's options, its print and export, and the user's own layout of it.
    opcoes = new TOpcoesGrade(tsPesquisa, {grdProdutos});
    grdProdutos->horizontalHeader()->setSectionResizeMode(4, QHeaderView::Stretch);
    lp->addWidget(opcoes);
    auto *barraGrade = opcoes->botoes(
        [this] { return grdProdutos; },
        {QStringLiteral("Cadastro de Produtos"), QStringLiteral("Impressão personalizada cadastro de produto"),
         QStringLiteral("Cadastro_Produto"), [] { return QStringLiteral("Produtos por seleção de filtro "); }});
    if (auto *excel = tsPesquisa->findChild<QPushButton *>(QStringLiteral("btnExcel")))
        excel->setToolTip(QStringLiteral("Exportar para Excel"));
    btnSalvarLayout = new QPushButton(QStringLiteral("Salvar Layout"), tsPesquisa);
    btnSalvarLayout->setToolTip(QStringLiteral("Salvar configuração da tabela(grid)"));
    btnLayoutPadrao = new QPushButton(QStringLiteral("Layout Padrão"), tsPesquisa);
    btnLayoutPadrao->setToolTip(QStringLiteral("Voltar configuração de tabela(grid) padrão"));
    barraGrade->insertWidget(2, btnSalvarLayout);
    barraGrade->insertWidget(3, btnLayoutPadrao);
    connect(btnSalvarLayout, &QPushButton::clicked, this,
            [this] { Salvar_Layout_CXGrid(DM->getUserID(), this, grdProdutos); });
    connect(btnLayoutPadrao, &QPushButton::clicked, this,
            [this] { Apagar_Layout_CXGrid(DM->getUserID(), this, grdProdutos); });
    lp->addLayout(barraGrade);
    // Lets eventFilter see the grid's keys before the grid does, for Enter and Ctrl+L.
    grdProdutos->installEventFilter(this);
}

void TdfmProduto::ligaGrade()
{
    grdProdutos->setContextMenuPolicy(Qt::CustomContextMenu);
    connect(grdProdutos, &QWidget::customContextMenuRequested, this, [this](const QPoint &pos) {
        QMenu menu(this);
        menu.addAction(QStringLiteral("Exporta Movimento (Estoque, Vendas, Entradas) "), this,
                       &TdfmProduto::ExportaMovimento);
        menu.addAction(QStringLiteral("Duplica Informação (Gera um novo registro)"), this,
                       &TdfmProduto::DuplicaInformacao);
        // The stock movement statement of the row's product, its whole history, under permission 87.
        menu.addAction(QStringLiteral("Movimento de Estoque"), this, [this] {
            const int linha = grdProdutos->currentRow();
            if (produtoAtual() > 0 && linha >= 0)
                AbreMovimentoEstoque(produtoAtual(), grdProdutos->item(linha, 4)->text());
        });
        menu.exec(grdProdutos->viewport()->mapToGlobal(pos));
    });
    // The movement column is a button: a click on its cell opens the row's stock statement.
    connect(grdProdutos, &QTableWidget::cellClicked, this, [this](int linha, int coluna) {
        // The id comes from the current row but the description from the clicked one, so the two
        // must be the same row. Without this test the statement could open for one product under
        // another's description.
        if (coluna == kColunaMovimento && produtoAtual() > 0 && linha == grdProdutos->currentRow())
            AbreMovimentoEstoque(produtoAtual(), grdProdutos->item(linha, 4)->text());
    });
    // A double click opens the data page, except on the movement column, where a click already
    // opens the stock statement.
    connect(grdProdutos, &QTableWidget::cellDoubleClicked, this, [this](int, int coluna) {
        if (coluna != kColunaMovimento)
            pcPrincipal->setCurrentIndex(1);
    });
    // This connection keeps the data page in step with the grid. It fires for a change of column
    // as well as of row, and each time the product is read from the database. Methods that refill
    // the grid therefore block its signals and call carregaRegistro once themselves.
    connect(grdProdutos, &QTableWidget::currentCellChanged, this, [this] { carregaRegistro(); });
}

QWidget *TdfmProduto::montaDados()
{
    auto *tsDados = new QWidget(pcPrincipal);
    auto *ld = new QVBoxLayout(tsDados);
    montaCabecalho(tsDados, ld);

    pcDados = new QTabWidget(tsDados);
    ld->addWidget(pcDados, 1);
    pcDados->addTab(montaDadosBasicos(), QStringLiteral("Dados Básicos"));
    auto *custos = montaCustos();
    fPainelListas = custos;
    pcDados->addTab(custos, QStringLiteral("Custo e Preço"));
    // The margin labels are worked out again on entering the tab, because they otherwise follow
    // changes of the two sale prices and not a change of the final cost alone.
    connect(pcDados, &QTabWidget::currentChanged, this, [this, custos] {
        if (pcDados->currentWidget() == custos)
            AtualizaMargemVenda();
    });
    abas = new TAbasProduto(pcDados);
    // The price-list panel goes below the taxes and prices. montaCustos must keep giving its panel
    // a box layout, since the cast result is used at once. The extra tabs object has to exist by
    // this point because it builds the panel.
    qobject_cast<QBoxLayout *>(fPainelListas->layout())->addWidget(abas->PainelListas(fPainelListas), 1);
    return tsDados;
}

void TdfmProduto::montaCabecalho(QWidget *tsDados, QVBoxLayout *ld)
{
    auto *cabecalho = new QGridLayout;
    ld->addLayout(cabecalho);
    edCodigo = campoTexto(tsDados, cabecalho, 0, 0, QStringLiteral("Código:"));
    edFabricante = campoTexto(tsDados, cabecalho, 0, 1, QStringLiteral("Código Fabric.:"));
    edCompatibilidade = campoTexto(tsDados, cabecalho, 0, 2, QStringLiteral("Código Original:"));
    edCean = campoTexto(tsDados, cabecalho, 0, 3, QStringLiteral("Código Barras:"));
    SomenteDigitos(edCean);
    connect(edCean, &QLineEdit::editingFinished, this, [this] {
        if (fEditando)
            verificaCodigoBarras(edCean, QStringLiteral("Código de Barras inválido!"));
    });
    edDescricao = campoTexto(tsDados, cabecalho, 1, 0, QStringLiteral("Descrição:"));
    // campoTexto placed the description in a single cell. It is taken out and put back over
    // columns 1 to 5, which leaves columns 6 and 7 of that row for the check boxes.
    cabecalho->removeWidget(edDescricao);
    cabecalho->addWidget(edDescricao, 1, 1, 1, 5);
    chkServicoDado = new QCheckBox(QStringLiteral(" Serviço"), tsDados);
    chkServicoDado->setToolTip(QStringLiteral("Cadastra produto como serviço"));
    chkReajuste = new QCheckBox(QStringLiteral("Reajuste Aut"), tsDados);
    chkReajuste->setToolTip(QStringLiteral("Reajusta preço automáticamente a cada entrada"));
    chkAtivoDado = new QCheckBox(QStringLiteral("Ativo ?"), tsDados);
    chkAtivoDado->setToolTip(
        QStringLiteral("Ativa e desativa produtos, produtos desativados não aparecem na hora da venda"));
    chkSemGtin = new QCheckBox(QStringLiteral("SEM GTIN"), tsDados);
    // The four labelled pairs of the first row fill columns 0 to 7, so this box takes column 8.
    cabecalho->addWidget(chkSemGtin, 0, 8);
    auto *marcasDado = new QHBoxLayout;
    for (auto *c : {chkServicoDado, chkReajuste, chkAtivoDado})
        marcasDado->addWidget(c);
    cabecalho->addLayout(marcasDado, 1, 6, 1, 2);
}

QWidget *TdfmProduto::montaDadosBasicos()
{
    auto *basicos = new QWidget(pcDados);
    auto *gb = new QGridLayout(basicos);
    // The look-up fields: code, button and the description beside them, on the left half.
    const auto busca = [&](int linha, const QString &rotulo, QLineEdit *&codigo, QPushButton *&botao,
                           QLineEdit *&descricao) {
        gb->addWidget(new QLabel(rotulo, basicos), linha, 0);
        // The three pointers come in by reference, so these assignments fill the form's own
        // members, which montaBuscas then puts into its table.
        codigo = new QLineEdit(basicos);
        botao = new QPushButton(QStringLiteral("..."), basicos);
        botao->setFixedWidth(28);
        descricao = CampoLeitura(basicos);
        gb->addWidget(codigo, linha, 1);
        gb->addWidget(botao, linha, 2);
        gb->addWidget(descricao, linha, 3);
    };
    busca(0, QStringLiteral("Código N.C.M.:"), edNCM, btnNCM, edNCMDescricao);
    SomenteDigitos(edNCM);
    busca(1, QStringLiteral("Codigo CEST:"), edCest, btnCest, edCestDescricao);
    busca(2, QStringLiteral("Gênero:"), edGenero, btnGenero, edGeneroDescricao);
    // The genre is not typed: it follows from the NCM or is picked with its button. Read-only is
    // separate from enabled, so stDados can switch the field on in edition without opening it to
    // typing.
    edGenero->setReadOnly(true);
    busca(3, QStringLiteral("Tipo Produto:"), edTipoProduto, btnTipoProduto, edTipoProdutoDescricao);
    busca(4, QStringLiteral("Marca:"), edMarca, btnMarca, edMarcaDescricao);
    busca(5, QStringLiteral("Grupo Produto:"), edGrupo, btnGrupo, edGrupoDescricao);
    cbUnidade = new QComboBox(basicos);
    cbTipoTributo = new QComboBox(basicos);
    cbUnidadeConversao = new QComboBox(basicos);
    gb->addWidget(new QLabel(QStringLiteral("Unidade Medida:"), basicos), 6, 0);
    gb->addWidget(cbUnidade, 6, 1, 1, 3);
    gb->addWidget(new QLabel(QStringLiteral("Tipo Tributo: "), basicos), 7, 0);
    gb->addWidget(cbTipoTributo, 7, 1, 1, 3);
    // The right half: stock, weights and the conversion of the supplier's unit.
    edEstoque = campoNumero(basicos, gb, 0, 2, QStringLiteral("Qtde. Estoque:"));
    // Shows a balance worked out by the product module. editoresParaProduto does not read this
    // field, so a value put here would never be saved.
    edEstoque->setReadOnly(true);
    edEstoqueMinimo = campoNumero(basicos, gb, 1, 2, QStringLiteral("Estoque mínimo:"));
    edLocalizacao = campoTexto(basicos, gb, 2, 2, QStringLiteral("Localização:"));
    edPesoBruto = campoNumero(basicos, gb, 3, 2, QStringLiteral("Peso Bruto:"));
    edPesoLiquido = campoNumero(basicos, gb, 4, 2, QStringLiteral("Peso Líquido:"));
    edQtdeConversao = campoNumero(basicos, gb, 5, 2, QStringLiteral("Qtde Conversão:"));
    edQtdeCaixa = campoNumero(basicos, gb, 6, 2, QStringLiteral("Quantidade de Uni. por Caixa:"));
    gb->addWidget(new QLabel(QStringLiteral("Unidade Conv.:"), basicos), 7, 4);
    gb->addWidget(cbUnidadeConversao, 7, 5);
    chkVendaSemEstoque = new QCheckBox(QStringLiteral("Permite Venda sem Estoque ?"), basicos);
    gb->addWidget(chkVendaSemEstoque, 8, 4, 1, 2);
    gb->addWidget(new QLabel(QStringLiteral("Estoque Empresa"), basicos), 9, 0);
    grdEstoqueEmpresa = NovaGrade(basicos, {QStringLiteral("Empresa"), QStringLiteral("Estoque")});
    grdEstoqueEmpresa->horizontalHeader()->setSectionResizeMode(0, QHeaderView::Stretch);
    grdEstoqueEmpresa->setProperty("consulta", true);
    gb->addWidget(grdEstoqueEmpresa, 10, 0, 1, 4);
    gb->setColumnStretch(3, 2);
    gb->setColumnStretch(5, 1);
    gb->setRowStretch(10, 1);
    // Both calls come last because they use the combo boxes and look-up fields created above.
    carregaListas();
    montaBuscas();
    return basicos;
}

void TdfmProduto::carregaListas()
{
    const auto carregaLista = [](QComboBox *cb, const QVector<TItemLista> &itens) {
        // Every list starts with a blank entry of id 0, which stands for no choice. Loading a
        // product falls back to it when the stored id is not in the list, and reading the editors
        // turns it into 0.
        cb->addItem(QString(), 0);
        for (const auto &i : itens)
            cb->addItem(i.descricao, i.id);
    };
    const QVector<TItemLista> unidades = TdmProduto::UnidadesMedida(*DM->unConn);
    carregaLista(cbUnidade, unidades);
    carregaLista(cbUnidadeConversao, unidades);
    carregaLista(cbTipoTributo, TdmProduto::TiposTributo(*DM->unConn));
    // When the parameter is on, the tax type is closed to the user. stDados tests the same
    // parameter again, because it resets the enabled state of the editors each time it runs and
    // would otherwise reopen this one.
    cbTipoTributo->setEnabled(!ParametroBool(PAR_CADASTROS_PRODUTOS_ATUALIZA_TIPO_TRIBUTO, 0));
}

void TdfmProduto::montaBuscas()
{
    // After an NCM is chosen or typed, the genre is its chapter.
    const auto generoDoNCM = [this] {
        // An empty description means the NCM was not found, and the genre then stays as it is. The
        // genre's own description is refreshed through entry 2 of fBuscas, so the order of the
        // table below must not change without changing that index.
        if (!edNCMDescricao->text().isEmpty())
        {
            edGenero->setText(QString::number(GeneroDoNCM(edNCM->text().toLongLong())));
            descreve(fBuscas[2]);
        }
    };
    // Each entry joins a code field with its button, its description field, the table and SQL
    // expression that describe a code, the look-up to open, the look-up's description column and
    // an optional step after a choice. The NCM entry has such a step; the others leave it empty,
    // so it is tested before being called.
    fBuscas = {
        {edNCM, btnNCM, edNCMDescricao, "ncm", "ncm_descricao",
         [](TdfmPesquisar &p, const QString &t) { p.Pesquisar_NCM(t); }, QStringLiteral("Descrição do NCM"),
         generoDoNCM},
        {edCest,
         btnCest,
         edCestDescricao,
         "cest",
         "ces_cest || ' : ' || ces_descricao",
         [](TdfmPesquisar &p, const QString &t) { p.Pesquisar_CEST(t); },
         QStringLiteral("Descrição do CEST"),
         {}},
        {edGenero,
         btnGenero,
         edGeneroDescricao,
         "genero_produto",
         "gen_descricao",
         [](TdfmPesquisar &p, const QString &t) { p.Pesquisar_Genero(t); },
         QStringLiteral("Nome do Gênero"),
         {}},
        {edTipoProduto,
         btnTipoProduto,
         edTipoProdutoDescricao,
         "tipo_produto",
         "tip_descricao",
         [](TdfmPesquisar &p, const QString &t) { p.Pesquisar_TipoProduto(t); },
         QStringLiteral("Descrição do Tipo do Produto"),
         {}},
        {edMarca,
         btnMarca,
         edMarcaDescricao,
         "marca",
         "mar_descricao",
         [](TdfmPesquisar &p, const QString &t) { p.Pesquisar_Marca(t); },
         QStringLiteral("Nome da Marca"),
         {}},
        {edGrupo,
         btnGrupo,
         edGrupoDescricao,
         "grupo_produto",
         "gru_pro_descricao",
         [](TdfmPesquisar &p, const QString &t) { p.Pesquisar_Grupo_Produto(t); },
         QStringLiteral("Descrição do Produto"),
         {}},
    };
    // The signals are connected once the table is full, because ligaBusca reads the entry and its
    // handlers find it again by index.
    for (int i = 0; i < fBuscas.size(); ++i)
        ligaBusca(i);
}

QWidget *TdfmProduto::montaCustos()
{
    auto *custos = new QWidget(pcDados);
    auto *vc = new QVBoxLayout(custos);
    auto *lc = new QHBoxLayout;
    vc->addLayout(lc);
    lc->addWidget(montaImpostos(custos));
    lc->addWidget(montaPrecos(custos), 1);
    return custos;
}

QWidget *TdfmProduto::montaImpostos(QWidget *custos)
{
    auto *impostos = new QGroupBox(QStringLiteral("Impostos"), custos);
    auto *fi = new QFormLayout(impostos);
    edIpi = percentual(fi, impostos, QStringLiteral("IPI:"));
    edIcms = percentual(fi, impostos, QStringLiteral("ICMS:"));
    edIcmsSt = percentual(fi, impostos, QStringLiteral("ICMS ST:"));
    edFrete = percentual(fi, impostos, QStringLiteral("Frete:"));
    edDespesas = percentual(fi, impostos, QStringLiteral("Despesa:"));
    edIcmsSaida = percentual(fi, impostos, QStringLiteral("ICMS Saída:"));
    edSimples = percentual(fi, impostos, QStringLiteral("Simples:"));
    edPis = percentual(fi, impostos, QStringLiteral("PIS:"));
    edCofins = percentual(fi, impostos, QStringLiteral("COFINS:"));
    edComissao = percentual(fi, impostos, QStringLiteral("Comissão:"));
    return impostos;
}

QWidget *TdfmProduto::montaPrecos(QWidget *custos)
{
    auto *precos = new QGroupBox(QStringLiteral("| Custo | Margem | Venda |"), custos);
    auto *fp = new QGridLayout(precos);
    auto *fpc = new QFormLayout;
    fp->addLayout(fpc, 0, 0);
    edCustoFornecedor = percentual(fpc, precos, QStringLiteral("Custo Fornecedor:"), 4);
    // The supplier cost serves as a base for the final cost. It cannot be typed and
    // editoresParaProduto does not write it, so a save keeps the value the product was loaded
    // with.
    edCustoFornecedor->setReadOnly(true);
    edCustoMedio = percentual(fpc, precos, QStringLiteral("Custo Médio:"), 4);
    edCustoFinal = percentual(fpc, precos, QStringLiteral("Custo Final:"), 4);
    edMargem = percentual(fpc, precos, QStringLiteral("Margem:"));
    edPrecoMinimo = percentual(fpc, precos, QStringLiteral("Preço Mínimo:"));
    edPreco = percentual(fpc, precos, QStringLiteral("Preço Vista:"));
    edPrecoPrazo = percentual(fpc, precos, QStringLiteral("Preço Prazo:"));
    lblMargemVista = new QLabel(QStringLiteral("0,00 %"), precos);
    lblMargemPrazo = new QLabel(QStringLiteral("0,00 %"), precos);
    lblSemPermissao = new QLabel(QStringLiteral("Sem permissão para alterar"), precos);
    lblSemPremissao = new QLabel(QStringLiteral("Sem premissão para alterar"), precos);
    auto *botoes = new QVBoxLayout;
    fp->addLayout(botoes, 0, 1);
    btnCustoFornecedor = new QPushButton(QStringLiteral("Calcular Custo Final \npelo Custo Fornecedor"), precos);
    btnCustoMedio = new QPushButton(QStringLiteral("Calcular Custo Final \npelo Custo Médio"), precos);
    btnPrecoMargem = new QPushButton(QStringLiteral("Calcular Valor de Venda \npela Margem de Lucro"), precos);
    for (QWidget *w :
         std::initializer_list<QWidget *>{btnCustoFornecedor, btnCustoMedio, btnPrecoMargem, lblMargemVista,
                                          lblMargemPrazo, lblSemPremissao, lblSemPermissao})
        botoes->addWidget(w);
    botoes->addStretch();
    const QString dica = QStringLiteral(" IcmsSt + Frete + Despesas + Simples + Pis + Cofins ");
    // The tip names ICMS under the same parameter that CalculaCustoFinal passes to the
    // calculation. The tip is built once with the form, while the calculation reads the parameter
    // on each click.
    const QString icms = ParametroBool(PAR_CADASTROS_PRODUTOS_CUSTO_FINAL_COM_ICMS_EMP, DM->getEmpresa())
                             ? QStringLiteral(" Icms +")
                             : QString();
    btnCustoFornecedor->setToolTip(QStringLiteral("CUSTO FINAL = CustoFornecedor + Ipi +") + icms + dica);
    btnCustoMedio->setToolTip(QStringLiteral("CUSTO FINAL = CustoMédio + Ipi +") + icms + dica);
    connect(btnCustoFornecedor, &QPushButton::clicked, this, [this] { CalculaCustoFinal(true); });
    connect(btnCustoMedio, &QPushButton::clicked, this, [this] { CalculaCustoFinal(false); });
    connect(btnPrecoMargem, &QPushButton::clicked, this, &TdfmProduto::CalculaPrecoPelaMargem);
    // Both prices refresh the margin labels, whether typed, calculated or loaded from a product,
    // because a spin box reports any change of its value.
    connect(edPreco, &QDoubleSpinBox::valueChanged, this, &TdfmProduto::AtualizaMargemVenda);
    connect(edPrecoPrazo, &QDoubleSpinBox::valueChanged, this, &TdfmProduto::AtualizaMargemVenda);
    return precos;
}

void TdfmProduto::montaBotoes(QVBoxLayout *layout)
{
    auto *rodape = new QHBoxLayout;
    layout->addLayout(rodape);
    const auto botao = [&](const QString &texto, void (TdfmProduto::*acao)()) {
        auto *b = new QPushButton(texto, this);
        rodape->addWidget(b);
        connect(b, &QPushButton::clicked, this, acao);
        return b;
    };
    btnNovo = botao(QStringLiteral("&Novo (F2)"), &TdfmProduto::btnNovoClick);
    btnAlterar = botao(QStringLiteral("&Alterar (F3)"), &TdfmProduto::btnAlterarClick);
    btnSalvar = botao(QStringLiteral("&Salvar (F4)"), &TdfmProduto::btnSalvarClick);
    btnExcluir = botao(QStringLiteral("&Excluir (F8)"), &TdfmProduto::btnExcluirClick);
    btnBuscar = botao(QStringLiteral("&Buscar (F10)"), &TdfmProduto::btnBuscarClick);
    btnLimpar = botao(QStringLiteral("&Limpar (F6)"), &TdfmProduto::btnLimparClick);
    btnFechar = botao(QStringLiteral("&Fechar (ESC)"), &TdfmProduto::btnFecharClick);
    // Position 4 is counted before the navigation buttons exist: Novo, Alterar, Salvar and Excluir
    // stay left of the gap, and Buscar, Limpar and Fechar go to the right.
    rodape->insertStretch(4);
    // The navigation buttons go first, before the stretch.
    const auto navegacao = [&](int posicao, const QString &texto, const QString &dica, int passo) {
        auto *b = new QPushButton(texto, this);
        b->setToolTip(dica);
        rodape->insertWidget(posicao, b);
        connect(b, &QPushButton::clicked, this, [this, passo] {
            const int total = grdProdutos->rowCount();
            if (total == 0)
                return;
            const int atual = grdProdutos->currentRow();
            // Steps of -2 and 2 jump to the first and last row; -1 and 1 move by one and are held
            // inside the grid. With 10 rows and row 9 current, a step of 1 gives 10, which is held
            // at 9. With no current row (-1), a step of 1 goes to row 0.
            const int destino = passo == -2 ? 0 : passo == 2 ? total - 1 : qBound(0, atual + passo, total - 1);
            grdProdutos->setCurrentCell(destino, 4);
            stDados();
        });
        return b;
    };
    btnPrimeiro = navegacao(0, QStringLiteral("|<"), QStringLiteral("Primeiro registro"), -2);
    btnAnterior = navegacao(1, QStringLiteral("<"), QStringLiteral("Registro anterior"), -1);
    btnProximo = navegacao(2, QStringLiteral(">"), QStringLiteral("Próximo registro"), 1);
    btnUltimo = navegacao(3, QStringLiteral(">|"), QStringLiteral("Último registro"), 2);
}

bool TdfmProduto::permitido(int permissao)
{
    return PermissaoConcedida(permissao, 0, true);
}

// Permissions are read once, when the form opens. The editors are marked with the property
// "permitido" and not disabled here, because stDados sets their enabled state anew each time and
// would undo it. A field with no mark is not restricted.
void TdfmProduto::aplicaPermissoes()
{
    const bool precos = PermissaoConcedida(PERM_PRODUTOS_LISTA_DE_PRECO_ALTERAR, 0, false);
    // The buttons that calculate costs and prices are in the list along with the fields, since
    // they would otherwise change locked values. The extra tabs' price-list editors follow the
    // same permission.
    for (QWidget *w : std::initializer_list<QWidget *>{edIpi,
                                                       edIcmsSaida,
                                                       edComissao,
                                                       edIcms,
                                                       edIcmsSt,
                                                       edFrete,
                                                       edDespesas,
                                                       edSimples,
                                                       edPis,
                                                       edCofins,
                                                       edCustoMedio,
                                                       edCustoFinal,
                                                       edMargem,
                                                       edPreco,
                                                       edPrecoPrazo,
                                                       edPrecoMinimo,
                                                       btnCustoFornecedor,
                                                       btnCustoMedio,
                                                       btnPrecoMargem,
                                                       abas->edListaVista,
                                                       abas->edListaMinimo,
                                                       abas->edListaPrazo,
                                                       abas->btnListaCancelar,
                                                       abas->btnListaGravar})
        w->setProperty("permitido", precos);
    lblSemPermissao->setVisible(!precos);
    lblSemPremissao->setVisible(!precos);
    const bool codigos = PermissaoConcedida(PERM_CADASTROS_PRODUTO_ALTERAR_CODIGO_DE_BARRAS_E_DESCRICAO, 0, false);
    for (QLineEdit *e : {edDescricao, edFabricante, edCodigo})
        e->setProperty("permitido", codigos);
    // Each permission shows or hides the tabs it names, wherever they stand.
    const struct
    {
        int permissao;
        QStringList abas;
    } visiveis[] = {
        {PERM_CADASTROS_PRODUTO_VIZUALIZAR_DADOS_BASICOS,
         {QStringLiteral("Dados Básicos"), QStringLiteral("Dados do Lote"),
          QStringLiteral("Vínculo Produto / Fornecedor")}},
        {PERM_CADASTROS_PRODUTO_VIZUALIZAR_CUSTOS_E_PRECOS, {QStringLiteral("Custo e Preço")}},
        {PERM_CADASTROS_PRODUTO_VIZUALIZAR_OUTRAS_INFO, {QStringLiteral("Outras Informações")}},
    };
    for (const auto &v : visiveis)
    {
        const bool ver = PermissaoConcedida(v.permissao, 0, false);
        // Tabs are matched by their exact title, including those added by TAbasProduto. A tab
        // renamed without changing the list above would no longer be hidden when its permission is
        // refused.
        for (int i = 0; i < pcDados->count(); ++i)
            if (v.abas.contains(pcDados->tabText(i)))
                pcDados->setTabVisible(i, ver);
    }
}

// Brings the whole form in line with fEditando and the current row. It goes through all the
// widgets of the data page, the nested tabs included, so a new text field, check box, combo,
// button or number field placed there is covered without further code. It changes no data and can
// be run as often as needed.
void TdfmProduto::stDados()
{
    btnNovo->setEnabled(!fEditando);
    btnAlterar->setEnabled(!fEditando && produtoAtual() > 0);
    btnExcluir->setEnabled(!fEditando && produtoAtual() > 0);
    btnSalvar->setEnabled(fEditando);
    btnBuscar->setEnabled(!fEditando);
    btnLimpar->setEnabled(!fEditando);
    grdProdutos->setEnabled(!fEditando);
    // While a record is in edition the search page cannot be reached.
    pcPrincipal->setTabEnabled(0, !fEditando);
    const int atual = grdProdutos->currentRow();
    const int total = grdProdutos->rowCount();
    // With no current row the index is -1 and all four navigation buttons go off. With 5 rows and
    // row 4 current, the two backward buttons are on and the two forward ones off.
    const bool navega = !fEditando && atual >= 0;
    btnPrimeiro->setEnabled(navega && atual > 0);
    btnAnterior->setEnabled(navega && atual > 0);
    btnProximo->setEnabled(navega && atual < total - 1);
    btnUltimo->setEnabled(navega && atual < total - 1);
    btnFechar->setText(fEditando ? QStringLiteral("&Cancelar") : QStringLiteral("&Fechar"));
    btnFechar->setToolTip(fEditando ? QStringLiteral("Cancelar as alterações realizadas no registro (ESC)")
                                    : QStringLiteral("Fecha este formulário (ESC)"));
    // The record's editors follow the edition, except those a refused permission keeps locked. A number input's
    // own text field follows its input.
    for (QWidget *w : pcPrincipal->widget(1)->findChildren<QWidget *>())
    {
        if (qobject_cast<QAbstractSpinBox *>(w->parentWidget()))
            continue;
        if (qobject_cast<QLineEdit *>(w) || qobject_cast<QCheckBox *>(w) || qobject_cast<QComboBox *>(w) ||
            qobject_cast<QPushButton *>(w) || qobject_cast<QAbstractSpinBox *>(w))
        {
            const QVariant p = w->property("permitido");
            // An editor is open during edition, or at any time if marked "consulta", and in both
            // cases a refused permission wins. A price field with "permitido" false stays closed
            // even in edition, while a field without that mark follows the edition alone.
            bool ativo = (fEditando || w->property("consulta").toBool()) && (!p.isValid() || p.toBool());
            if (w == cbTipoTributo)
                ativo = ativo && !ParametroBool(PAR_CADASTROS_PRODUTOS_ATUALIZA_TIPO_TRIBUTO, 0);
            w->setEnabled(ativo);
        }
    }
}

TFiltroProduto TdfmProduto::filtro() const
{
    TFiltroProduto f;
    f.codigo = edCodigoBusca->text().trimmed();
    f.descricao = edDescricaoBusca->text().trimmed();
    f.ncm = edNCMBusca->text().trimmed();
    f.cean = edCeanBusca->text().trimmed();
    f.fabricante = edFabricanteBusca->text().trimmed();
    f.marca = edMarcaBusca->text().trimmed();
    f.grupo = edGrupoBusca->text().trimmed();
    // The ids of a brand or group picked in a look-up go along with the texts. They are 0 when the
    // text was typed, as ligaBuscaFiltro clears them on each keystroke.
    f.idMarca = fIdMarcaBusca;
    f.idGrupo = fIdGrupoBusca;
    f.produto = chkProduto->isChecked();
    f.servico = chkServico->isChecked();
    f.ativo = chkAtivo->isChecked();
    f.inativo = chkInativo->isChecked();
    // The entry's data holds table, column and type, in this order. The blank entry has no data
    // and gives an empty list, so the free field is left out of the search whatever its value box
    // contains.
    const QStringList campo = cbCampo->currentData().toStringList();
    if (campo.size() == 3)
    {
        f.campoTabela = campo[0];
        f.campoColuna = campo[1];
        f.campoTipo = campo[2];
        f.campoValor = edCampoValor->text().trimmed();
    }
    return f;
}

int TdfmProduto::produtoAtual() const
{
    // The id travels with the row's first cell, so a sorted grid still names the right product.
    const QTableWidgetItem *item = grdProdutos->item(grdProdutos->currentRow(), 0);
    // With no current row there is no item, and the result is 0, which callers take as no product
    // selected.
    return item ? item->data(Qt::UserRole).toInt() : 0;
}

// Finds a product's row by its id and not by a remembered position, since sorting moves the rows.
// Cells not yet filled are passed over, so a row that was just added does not match. The result is
// -1 when the product is not in the grid.
int TdfmProduto::linhaDoProduto(int id) const
{
    for (int i = 0; i < grdProdutos->rowCount(); ++i)
        if (const QTableWidgetItem *item = grdProdutos->item(i, 0); item && item->data(Qt::UserRole).toInt() == id)
            return i;
    return -1;
}

void TdfmProduto::carregaCampos()
{
    cbCampo->clear();
    // The blank entry must stay first: btnLimparClick goes back to index 0 to mean no free field.
    cbCampo->addItem(QString());
    for (const TdmProduto::TCampoLivre &c : ModuloProduto().CamposLivres())
        cbCampo->addItem(c.comentario, QStringList{c.tabela, c.coluna, c.tipo});
}

void TdfmProduto::btnBuscarClick()
{
    // A search replaces the current record, so an open edition is dropped without asking. The
    // button is off during edition, but MostraCodigo calls this method directly.
    if (fEditando)
        pCancelaEdicao();
    // A date is searched as dd/mm/yyyy, written back into the field; an invalid one is told and searched without.
    if (cbCampo->currentData().toStringList().value(2) == QLatin1String("date") &&
        !edCampoValor->text().trimmed().isEmpty())
        edCampoValor->setText(fFormataData(edCampoValor->text()));
    TAguarde aguarde(this, QStringLiteral("Aguarde! Buscando registros..."));
    TDBResult r;
    try
    {
        // If the database refuses the search, the method leaves before touching the grid, so the
        // previous result stays on screen.
        r = ModuloProduto().BuscaProdutos(filtro());
    }
    catch (const EDatabaseError &e)
    {
        Mensagem(QStringLiteral("Houve uma inconsistência durante o processo. Mensagem: ") + e.message(), MsgError);
        return;
    }
    // Marks that a search ran, even if it found nothing. ExportaMovimento uses it to tell "no
    // search yet" from "no row selected".
    fBuscou = true;
    // With signals on, emptying the grid and setting its current cell would each load a product.
    // They stay blocked until the method ends, which is why carregaRegistro is called by hand
    // below.
    const QSignalBlocker bloqueio(grdProdutos);
    // A new result comes in the search's own order until a title is clicked again.
    grdProdutos->horizontalHeader()->setSortIndicatorShown(false);
    grdProdutos->setRowCount(0);
    grdProdutos->setRowCount(r.rows.size());
    for (int i = 0; i < r.rows.size(); ++i)
        mostraLinha(i, r, i);
    if (!r.rows.isEmpty())
        grdProdutos->setCurrentCell(0, 4);
    // Needed for an empty result as well: with no current row it loads a blank product and so
    // clears the data page.
    carregaRegistro();
    // After Enter in the code field the focus moves to the grid, so that a second Enter opens the
    // data page.
    if (sender() == edCodigoBusca)
        grdProdutos->setFocus();
}

bool TdfmProduto::verificaCodigoBarras(QLineEdit *campo, const QString &mensagem)
{
    // Up to eight characters may be the shop's own code; a longer one must be a GTIN.
    const QString codigo = campo->text().trimmed();
    // The flag stops a second message. Opening the message box takes the focus from the field,
    // which makes the field report editingFinished again and call this method while the first
    // message is still open. Such a nested call returns true and does nothing. A code of 7
    // characters passes without a check, and one of 13 must satisfy CodigoBarrasValido.
    if (fAvisandoCodigo || codigo.size() <= 8 || CodigoBarrasValido(codigo))
        return true;
    fAvisandoCodigo = true;
    Mensagem(mensagem, MsgInformation);
    fAvisandoCodigo = false;
    Foca(campo);
    return false;
}

// Translates the column named in a refused save into the editor to focus. A column not in the list
// gives a null pointer, and the caller then shows the message without moving the focus.
QWidget *TdfmProduto::campoDaColuna(const QString &coluna) const
{
    const QHash<QString, QWidget *> campos{
        {QStringLiteral("pro_codigo"), edCodigo},
        {QStringLiteral("pro_descricao"), edDescricao},
        {QStringLiteral("pro_cean"), edCean},
        {QStringLiteral("id_genero_produto"), edGenero},
        {QStringLiteral("id_tipo_produto"), edTipoProduto},
        {QStringLiteral("id_marca"), edMarca},
        {QStringLiteral("id_ncm"), edNCM},
        {QStringLiteral("id_grupo_produto"), edGrupo},
        {QStringLiteral("id_unidade_medida"), cbUnidade},
        {QStringLiteral("id_tipo_tributo"), cbTipoTributo},
        {QStringLiteral("pro_dad_quantidade_caixa"), edQtdeCaixa},
        {QStringLiteral("pro_dad_estoque_minimo"), edEstoqueMinimo},
    };
    return campos.value(coluna);
}

// `linha` is the grid row and `i` the row of the result. They are equal during a search but differ
// after a save, when a one-row result is drawn wherever the product stands. The grid row must
// already exist.
void TdfmProduto::mostraLinha(int linha, const TDBResult &r, int i)
{
    const QVector<QVariant> &valores = r.rows[i];
    // The first value is the product id, which the grid does not show.
    // The movement column holds no value of the query: the values after it move one column on.
    const QStringList textos = TextosLinha(valores.mid(1), 2);
    for (int c = 0; c < textos.size(); ++c)
    {
        // The values after the cash price skip the button column: value 10 goes to column 10, and
        // value 11, the group, to column 12. The raw value is taken at c + 1 because the id was
        // cut from the texts but not from `valores`.
        const int coluna = c < kColunaMovimento ? c : c + 1;
        // The query may return more values than the grid has columns; the surplus is not shown.
        if (coluna < grdProdutos->columnCount())
            grdProdutos->setItem(linha, coluna, new TItemOrdenado(textos[c], valores[c + 1]));
    }
    auto *botao = new QTableWidgetItem(QStringLiteral("Movimento..."));
    botao->setTextAlignment(Qt::AlignCenter);
    botao->setToolTip(QStringLiteral("Movimento de Estoque"));
    botao->setForeground(palette().color(QPalette::Link));
    grdProdutos->setItem(linha, kColunaMovimento, botao);
    // The id is stored after the cells are filled, because setItem in the loop replaces the item
    // of the first column and would drop data stored there earlier. produtoAtual and
    // linhaDoProduto depend on it.
    grdProdutos->item(linha, 0)->setData(Qt::UserRole, r.integer(i, QStringLiteral("id")));
    // Stock of zero or less is shown in red. A null stock reads as 0 and so turns red too.
    if (auto *item = grdProdutos->item(linha, 7); item && r.value(i, QStringLiteral("estoque_fisico")).toDouble() <= 0)
        item->setForeground(Qt::red);
    // An inactive product's row stands out on a background of its own.
    if (!r.value(i, QStringLiteral("pro_ativo")).toBool())
        for (int c = 0; c < grdProdutos->columnCount(); ++c)
            if (QTableWidgetItem *item = grdProdutos->item(linha, c))
                item->setBackground(CorLinhaInativa());
}

void TdfmProduto::btnLimparClick()
{
    if (fEditando)
        pCancelaEdicao();
    for (QLineEdit *e :
         {edCodigoBusca, edDescricaoBusca, edNCMBusca, edCeanBusca, edFabricanteBusca, edMarcaBusca, edGrupoBusca})
        e->clear();
    for (QCheckBox *c : {chkProduto, chkServico, chkAtivo, chkInativo})
        c->setChecked(false);
    cbCampo->setCurrentIndex(0);
    edCampoValor->clear();
    // Clearing the fields by code does not emit textEdited, so the handler that resets these ids
    // does not run. Left in place, they would go into the next search together with an empty text.
    fIdMarcaBusca = fIdGrupoBusca = 0;
    fBuscou = false;
    grdProdutos->setRowCount(0);
    carregaRegistro();
    edCodigoBusca->setFocus();
}

void TdfmProduto::carregaRegistro()
{
    const int id = produtoAtual();
    // A row whose product can no longer be read is treated like no row: the editors get a blank
    // product in place of the previous one's values.
    const std::optional<TProduto> p = id > 0 ? LeProduto(id) : std::nullopt;
    fProduto = p.value_or(TProduto());
    produtoParaEditores(fProduto);
    stDados();
}

// Fills the editors from a product, a stored one or a blank one of id 0. Setting text by code does
// not emit editingFinished, so the look-up handlers stay quiet and the descriptions are filled
// here by hand.
void TdfmProduto::produtoParaEditores(const TProduto &p)
{
    edCodigo->setText(p.codigo);
    edFabricante->setText(p.codigoFabricante);
    edCompatibilidade->setText(p.compatibilidade);
    edCean->setText(p.cean);
    edDescricao->setText(p.descricao);
    chkServicoDado->setChecked(p.servico);
    chkAtivoDado->setChecked(p.ativo);
    chkReajuste->setChecked(p.reajusteAutomatico);
    edNCM->setText(p.ncm);
    edGenero->setText(p.genero);
    edTipoProduto->setText(p.tipoProduto);
    edMarca->setText(p.marca);
    // An id of 0 shows as an empty field. editoresParaProduto reads an empty field back as 0, so
    // an unset group or CEST survives a load and a save unchanged.
    edGrupo->setText(p.idGrupo > 0 ? QString::number(p.idGrupo) : QString());
    edCest->setText(p.idCest > 0 ? QString::number(p.idCest) : QString());
    // Runs after all six code fields are set, because descreve reads the code from the field
    // itself.
    for (const TBusca &b : fBuscas)
        descreve(b);
    const auto dado = [&p](const char *c) { return p.dado.value(QLatin1String(c)); };
    edPesoBruto->setValue(dado("pro_dad_peso_bruto").toDouble());
    edPesoLiquido->setValue(dado("pro_dad_peso_liquido").toDouble());
    edQtdeConversao->setValue(dado("pro_dad_conversao_quantidade").toDouble());
    // A quantity per box that was never stored shows as 1, while a stored 0 shows as 0.
    edQtdeCaixa->setValue(dado("pro_dad_quantidade_caixa").isNull() ? 1 : dado("pro_dad_quantidade_caixa").toDouble());
    // findData gives -1 for an id not in the list, and qMax turns that into 0, the blank entry.
    cbUnidadeConversao->setCurrentIndex(
        qMax(0, cbUnidadeConversao->findData(dado("id_unidade_medida_conversao").toInt())));
    // A product not yet stored starts marked as having no GTIN; a stored one shows its own mark.
    chkSemGtin->setChecked(p.id == 0 || dado("pro_dad_codigo_barras_sem_gtin").toBool());
    cbUnidade->setCurrentIndex(qMax(0, cbUnidade->findData(p.idUnidade)));
    cbTipoTributo->setCurrentIndex(qMax(0, cbTipoTributo->findData(p.idTipoTributo)));
    edLocalizacao->setText(p.dado.value(QStringLiteral("pro_dad_localizacao")).toString());
    edEstoqueMinimo->setValue(p.dado.value(QStringLiteral("pro_dad_estoque_minimo")).toDouble());
    chkVendaSemEstoque->setChecked(p.dado.value(QStringLiteral("pro_dad_venda_sem_estoque")).toBool());
    const double estoque = p.id > 0 ? ModuloProduto().EstoqueFisico(p.id) : 0;
    edEstoque->setValue(estoque);
    // Each active company's stock: the balances of the product at the company's places.
    grdEstoqueEmpresa->setRowCount(0);
    if (p.id > 0)
        PreencheGrade(grdEstoqueEmpresa, ModuloProduto().EstoquePorEmpresa(p.id));
    QPalette paleta = edEstoque->palette();
    // The normal colour has to be set again for stock of zero or more, since the field would
    // otherwise stay dark red after a product with negative stock.
    paleta.setColor(QPalette::Text, estoque < 0 ? QColor(139, 0, 0) : palette().color(QPalette::Text));
    edEstoque->setPalette(paleta);
    const auto custo = [&p](const char *c) { return p.custo.value(QLatin1String(c)).toDouble(); };
    edIpi->setValue(custo("pro_cus_ipi"));
    edIcms->setValue(custo("pro_cus_icms"));
    edIcmsSt->setValue(custo("pro_cus_icms_st"));
    edFrete->setValue(custo("pro_cus_frete"));
    edDespesas->setValue(custo("pro_cus_despesa"));
    edSimples->setValue(custo("pro_cus_simples"));
    edPis->setValue(custo("pro_cus_pis"));
    edCofins->setValue(custo("pro_cus_cofins"));
    edIcmsSaida->setValue(custo("pro_cus_saida"));
    edComissao->setValue(custo("pro_cus_comissao"));
    edCustoFornecedor->setValue(p.custoFornecedor.toDouble());
    edCustoMedio->setValue(p.custoMedio.toDouble());
    // The final cost is set before the two prices. Each price change recalculates its margin label
    // from the cost field, which would otherwise still hold the previous product's cost.
    edCustoFinal->setValue(p.custoFinal.toDouble());
    edMargem->setValue(p.margem);
    MostraMoeda(edPreco, p.preco, 2);
    MostraMoeda(edPrecoPrazo, p.precoPrazo, 2);
    edPrecoMinimo->setValue(p.precoMinimo.toDouble());
    abas->carrega(p);
}

// Writes the editors over a product that already holds its loaded values. What has no editor here,
// such as the id and the supplier cost, is kept, so the caller must pass a copy of fProduto and
// not an empty product.
void TdfmProduto::editoresParaProduto(TProduto &p) const
{
    p.codigo = edCodigo->text().trimmed();
    p.codigoFabricante = edFabricante->text().trimmed();
    p.compatibilidade = edCompatibilidade->text().trimmed();
    p.cean = edCean->text().trimmed();
    p.descricao = edDescricao->text().trimmed();
    p.servico = chkServicoDado->isChecked();
    p.ativo = chkAtivoDado->isChecked();
    p.reajusteAutomatico = chkReajuste->isChecked();
    p.ncm = edNCM->text().trimmed();
    p.genero = edGenero->text().trimmed();
    p.tipoProduto = edTipoProduto->text().trimmed();
    p.marca = edMarca->text().trimmed();
    p.idGrupo = edGrupo->text().trimmed().toInt();
    p.idCest = edCest->text().trimmed().toInt();
    p.idUnidade = cbUnidade->currentData().toInt();
    p.idTipoTributo = cbTipoTributo->currentData().toInt();
    p.dado.insert(QStringLiteral("pro_dad_localizacao"), edLocalizacao->text().trimmed());
    p.dado.insert(QStringLiteral("pro_dad_estoque_minimo"), edEstoqueMinimo->value());
    p.dado.insert(QStringLiteral("pro_dad_venda_sem_estoque"), chkVendaSemEstoque->isChecked());
    p.dado.insert(QStringLiteral("pro_dad_peso_bruto"), edPesoBruto->value());
    p.dado.insert(QStringLiteral("pro_dad_peso_liquido"), edPesoLiquido->value());
    p.dado.insert(QStringLiteral("pro_dad_conversao_quantidade"), edQtdeConversao->value());
    p.dado.insert(QStringLiteral("pro_dad_quantidade_caixa"), edQtdeCaixa->value());
    // No conversion unit is passed on as a null value and not as the blank entry's 0, which is no
    // unit's id.
    p.dado.insert(QStringLiteral("id_unidade_medida_conversao"),
                  cbUnidadeConversao->currentData().toInt() > 0 ? cbUnidadeConversao->currentData() : QVariant());
    p.dado.insert(QStringLiteral("pro_dad_codigo_barras_sem_gtin"), chkSemGtin->isChecked());
    const auto custo = [&p](const char *c, TEditNumero *e) { p.custo.insert(QLatin1String(c), e->value()); };
    custo("pro_cus_ipi", edIpi);
    custo("pro_cus_icms", edIcms);
    custo("pro_cus_icms_st", edIcmsSt);
    custo("pro_cus_frete", edFrete);
    custo("pro_cus_despesa", edDespesas);
    custo("pro_cus_simples", edSimples);
    custo("pro_cus_pis", edPis);
    custo("pro_cus_cofins", edCofins);
    custo("pro_cus_saida", edIcmsSaida);
    custo("pro_cus_comissao", edComissao);
    // Costs and prices are taken as Currency through ValorMoeda, while the margin stays a double,
    // matching the way produtoParaEditores shows them.
    p.custoMedio = ValorMoeda(edCustoMedio);
    p.custoFinal = ValorMoeda(edCustoFinal);
    p.margem = edMargem->value();
    p.preco = ValorMoeda(edPreco);
    p.precoPrazo = ValorMoeda(edPrecoPrazo);
    p.precoMinimo = ValorMoeda(edPrecoMinimo);
    abas->preenche(p);
}

void TdfmProduto::btnNovoClick()
{
    if (fEditando || !permitido(PERM_CADASTROS_PRODUTO_INCLUIR))
        return;
    TProduto p;
    p.ncm = ParametroTexto(PAR_CADASTROS_PRODUTOS_CODIGO_NCM_PADRAO, 0).trimmed();
    p.genero = ParametroTexto(PAR_CADASTROS_PRODUTOS_GENERO_PRODUTO_PADRAO, 0).trimmed();
    p.idUnidade = ModuloProduto().IdPorPrefixo(QStringLiteral("unidade_medida"), QStringLiteral("uni_sigla"),
                                               ParametroTexto(PAR_CADASTROS_PRODUTOS_UNIDADE_PADRAO, 0));
    const int tipo = ModuloProduto().IdPorPrefixo(QStringLiteral("tipo_produto"), QStringLiteral("tip_descricao"),
                                                  ParametroTexto(PAR_CADASTROS_PRODUTOS_TIPO_PRODUTO_PADRAO, 0));
    // An id of 0 or less means that the parameter's text named no product type, and the field then
    // starts empty.
    p.tipoProduto = tipo > 0 ? QString::number(tipo) : QString();
    // The next free code is proposed; 0 (after a reported failure) proposes none.
    if (const qlonglong codigo = ModuloProduto().ProximoCodigoDisponivel(0); codigo > 0)
        p.codigo = QString::number(codigo);
    // Saving starts from fProduto, so the blank product must replace the one loaded before.
    // Otherwise the new record would be saved with the id of the product selected in the grid.
    fProduto = p;
    produtoParaEditores(p);
    fEditando = true;
    pcPrincipal->setCurrentIndex(1);
    // Has to come before Foca: the code field is disabled until this call, and a disabled field
    // cannot take the focus.
    stDados();
    Foca(edCodigo);
}

void TdfmProduto::btnAlterarClick()
{
    if (fEditando)
        return;
    if (produtoAtual() == 0)
    {
        Mensagem(QStringLiteral("Selecione o registro que deverá ser alterado!"), MsgInformation);
        return;
    }
    if (!permitido(PERM_CADASTROS_PRODUTO_ALTERAR))
        return;
    // Reads the product again before opening it, so that the edition starts from the values stored
    // now and not from those read when the row was selected.
    carregaRegistro();
    fEditando = true;
    pcPrincipal->setCurrentIndex(1);
    stDados();
}

void TdfmProduto::pCancelaEdicao()
{
    // The flag goes off first because carregaRegistro ends in stDados, which reads it. Reloading
    // the grid's current row throws away what was typed; after a cancelled new product it brings
    // back the product selected before.
    fEditando = false;
    carregaRegistro();
}

void TdfmProduto::btnFecharClick()
{
    // The button, and so Esc, has two stages: in edition it cancels, and the next press closes the
    // form. Cancelling this way asks nothing.
    if (fEditando)
        pCancelaEdicao();
    else
        close();
}

void TdfmProduto::btnSalvarClick()
{
    if (!fEditando)
        return;
    // Works on a copy, so a refused save leaves fProduto with the values that were loaded.
    TProduto p = fProduto;
    editoresParaProduto(p);
    // The block ends the waiting notice before any refusal is shown. GravaProduto gets `p` itself,
    // and its id is used below to find the row, for a new product as well.
    const TRecusaProduto r = [&p, this] {
        TAguarde aguarde(this, QStringLiteral("Aguarde... Gravando dados..."));
        return ModuloProduto().GravaProduto(p);
    }();
    if (r.recusado())
    {
        // The refusal is told before the focus goes to its field.
        ModuloProduto().Avisa(r.mensagem, r.titulo, MsgInformation);
        if (QWidget *w = campoDaColuna(r.campo))
            Foca(w);
        // The form stays in edition with everything that was typed, so the user can correct the
        // field and save again.
        return;
    }
    fEditando = false;
    // The saved product shows in the result with its stored values, whatever the filters; a new one as a row of
    // its own.
    const TDBResult linha = ModuloProduto().LinhaDaBusca(p.id);
    {
        // Adding a row and changing the current cell would otherwise load products halfway
        // through. The inner block ends before carregaRegistro, which then does the one load.
        const QSignalBlocker bloqueio(grdProdutos);
        if (!linha.isEmpty())
        {
            if (linhaDoProduto(p.id) < 0)
                grdProdutos->setRowCount(grdProdutos->rowCount() + 1);
            // A product already listed is redrawn in place. A new one has no id in the grid yet,
            // so the search gives -1 and the last row, just added, is used: 5 rows become 6 and
            // the product goes to row 5.
            mostraLinha(linhaDoProduto(p.id) >= 0 ? linhaDoProduto(p.id) : grdProdutos->rowCount() - 1, linha, 0);
        }
        if (const int l = linhaDoProduto(p.id); l >= 0)
            grdProdutos->setCurrentCell(l, 4);
    }
    // The blocked signals did not load the saved product, so it is read here. The editors then
    // show what the database holds and not what was typed, and stDados closes them.
    carregaRegistro();
    btnNovo->setFocus();
    AvisoGravado(QStringLiteral("Produto gravado: código %1 - %2.").arg(p.codigo, p.descricao));
}

void TdfmProduto::btnExcluirClick()
{
    const int id = produtoAtual();
    if (fEditando || id == 0)
        return;
    // After a deletion the search runs again with the filters as they stand, and the first row
    // found becomes current. If the product was not deleted, the grid stays as it was.
    if (ModuloProduto().ExcluiProduto(id, this))
        btnBuscarClick();
}

void TdfmProduto::DuplicaInformacao()
{
    const int origem = produtoAtual();
    if (origem == 0)
    {
        Mensagem(QStringLiteral("Selecione um registro a ser duplicado !"), MsgInformation);
        return;
    }
    int novo = 0;
    {
        TAguarde aguarde(this, QStringLiteral("Aguarde! Duplicando registros..."));
        try
        {
            novo = DuplicaProduto(origem);
        }
        catch (const EDatabaseError &e)
        {
            Mensagem(QStringLiteral("Ocorreu um erro ao realizar o procedimento ! \n") + e.message(), MsgError);
            return;
        }
    }
    // The copy appears only if it meets the current filters. If it does not, linhaDoProduto gives
    // -1 and the first row of the result stays current.
    btnBuscarClick();
    if (const int linha = linhaDoProduto(novo); linha >= 0)
        grdProdutos->setCurrentCell(linha, 4);
}

void TdfmProduto::descreve(const TBusca &b)
{
    bool numero = false;
    const qlonglong id = b.codigo->text().trimmed().toLongLong(&numero);
    // An empty or non-numeric code has no description to look for, so the old one is cleared and
    // the database is not asked.
    if (!numero)
    {
        b.descricao->clear();
        return;
    }
    b.descricao->setText(ModuloProduto().DescricaoDoCodigo(QLatin1String(b.tabela), QLatin1String(b.expressao), id));
}

void TdfmProduto::BuscaCampo(QLineEdit *codigo)
{
    for (const TBusca &b : fBuscas)
    {
        if (b.codigo != codigo)
            continue;
        bool numero = false;
        codigo->text().trimmed().toLongLong(&numero);
        // A numeric code opens the look-up with its current description as the search text, so
        // that similar records are listed; any other text is searched as typed. With code 12
        // described as PARAFUSOS, the look-up starts from PARAFUSOS.
        const QString texto = numero ? b.descricao->text() : codigo->text().trimmed();
        int id = 0;
        QString nome;
        const auto preset = b.preset;
        if (EscolhePesquisa(
                this, [&preset, &texto](TdfmPesquisar &p) { preset(p, texto); }, b.colunaDescricao, id, nome))
        {
            codigo->setText(QString::number(id));
            // Setting the code by program does not emit editingFinished, so the description and
            // the follow-up step are run here. The description goes first because the NCM's step
            // tests it before setting the genre.
            descreve(b);
            if (b.aposEscolha)
                b.aposEscolha();
        }
        else
        {
            // Leaving the look-up without a choice empties the field, so that a half-typed text
            // does not remain as if it were a code.
            codigo->clear();
            b.descricao->clear();
        }
        return;
    }
}

void TdfmProduto::ligaBuscaFiltro(QLineEdit *campo, bool grupo)
{
    // Refers to the form's own member, so the handlers below can use it after this method has
    // returned.
    int &escolhido = grupo ? fIdGrupoBusca : fIdMarcaBusca;
    // textEdited comes from typing and not from setText. Typing thus drops the chosen id, while
    // writing the chosen name into the field keeps it.
    connect(campo, &QLineEdit::textEdited, this, [&escolhido] { escolhido = 0; });
    // Enter searches; a text naming no brand (group) first goes through its look-up. This connection is made
    // before the search's own, so the choice is in place when the search runs.
    disconnect(campo, &QLineEdit::returnPressed, this, &TdfmProduto::btnBuscarClick);
    // With the direct connection removed, this handler decides when to search and runs it once, at
    // its end. If the user leaves the look-up without choosing, the search still runs with the
    // typed text.
    connect(campo, &QLineEdit::returnPressed, this, [this, campo, grupo, &escolhido] {
        const QString texto = campo->text().trimmed();
        if (!texto.isEmpty() && !TdmProduto::DescricaoCadastrada(*DM->unConn, grupo, texto))
        {
            int id = 0;
            QString nome;
            const auto preset = [grupo, &texto](TdfmPesquisar &p) {
                grupo ? p.Pesquisar_Grupo_Produto(texto) : p.Pesquisar_Marca(texto);
            };
            if (EscolhePesquisa(this, preset,
                                grupo ? QStringLiteral("Descrição do Produto") : QStringLiteral("Nome da Marca"), id,
                                nome))
            {
                campo->setText(nome);
                escolhido = id;
            }
        }
        btnBuscarClick();
    });
}

void TdfmProduto::ligaBusca(int i)
{
    const TBusca &b = fBuscas[i];
    // The handlers keep the field pointer or the entry's index, not the local reference `b`, which
    // is gone when they run.
    QLineEdit *codigo = b.codigo;
    connect(b.botao, &QPushButton::clicked, this, [this, codigo] { BuscaCampo(codigo); });
    connect(codigo, &QLineEdit::returnPressed, this, [this, codigo] {
        bool numero = false;
        codigo->text().trimmed().toLongLong(&numero);
        // Enter on a text opens the look-up. For a number nothing is done here, because the same
        // Enter also emits editingFinished, whose handler describes the code.
        if (!numero && !codigo->text().trimmed().isEmpty())
            BuscaCampo(codigo);
    });
    connect(codigo, &QLineEdit::editingFinished, this, [this, i] {
        // The field also reports editingFinished when it merely loses the focus. Outside edition
        // the record must not change, and the NCM's follow-up step would rewrite the genre.
        if (!fEditando)
            return;
        descreve(fBuscas[i]);
        if (fBuscas[i].aposEscolha)
            fBuscas[i].aposEscolha();
    });
}

// Entry point for other code: searches for a code and opens the data page on the first row found.
// Just the code filter is set, so other filters still filled in narrow the search too. An open
// edition is dropped by the search.
void TdfmProduto::MostraCodigo(const QString &codigo)
{
    edCodigoBusca->setText(codigo.trimmed());
    btnBuscarClick();
    if (produtoAtual() > 0)
        pcPrincipal->setCurrentIndex(1);
}

// Returns a reference to one stored function, so a caller can replace how the export window is
// shown, for example to answer it without a user. The replacement holds for all forms until it is
// changed again.
std::function<void(TdfmProdutoExportaMovimento &)> &TdfmProduto::ExibeExportaMovimento()
{
    static std::function<void(TdfmProdutoExportaMovimento &)> exibe = [](TdfmProdutoExportaMovimento &w) {
        QDialog d(w.parentWidget());
        d.setWindowTitle(w.windowTitle());
        auto *l = new QVBoxLayout(&d);
        l->setContentsMargins(0, 0, 0, 0);
        w.setParent(&d);
        l->addWidget(&w);
        QObject::connect(w.btnFechar, &QPushButton::clicked, &d, &QDialog::accept);
        d.exec();
        // The window belongs to the caller, which holds it as a local variable. It must leave the
        // dialog before the dialog is destroyed, because a Qt parent deletes its children and
        // would delete an object that was not created with new.
        w.setParent(nullptr);
    };
    return exibe;
}

void TdfmProduto::ExportaMovimento()
{
    if (!fBuscou)
    {
        Mensagem(QStringLiteral("Nenhuma busca foi realizada."), MsgInformation);
        return;
    }
    const int id = produtoAtual();
    if (id == 0)
    {
        Mensagem(QStringLiteral("Nenhum registro selecionado"), MsgInformation);
        return;
    }
    // Remembered before the export, because the new search makes row 0 current.
    const int linha = grdProdutos->currentRow();
    {
        // The inner block destroys the export window before the search is repeated.
        TdfmProdutoExportaMovimento w(this);
        w.AbreForm(id, grdProdutos->item(linha, 0)->text(), grdProdutos->item(linha, 4)->text());
        ExibeExportaMovimento()(w);
    }
    // The source may be gone: the search again, on the same row while there is one.
    btnBuscarClick();
    // If the result has shrunk, the last row is taken: row 7 was current and 5 rows come back, so
    // row 4 becomes current.
    if (grdProdutos->rowCount() > 0)
        grdProdutos->setCurrentCell(qMin(linha, grdProdutos->rowCount() - 1), 4);
}

// Works out the final cost from the supplier or the average cost and writes it into its field. The
// sale prices are not touched; they follow when CalculaPrecoPelaMargem is run. A missing base cost
// is reported even outside edition, but the field changes in edition alone.
void TdfmProduto::CalculaCustoFinal(bool peloFornecedor)
{
    const double base = (peloFornecedor ? edCustoFornecedor : edCustoMedio)->value();
    if (base == 0)
    {
        Mensagem(peloFornecedor ? QStringLiteral("Não existe \"Custo Fornecedor\" lançado ainda!")
                                : QStringLiteral("Não existe \"Custo Médio\" lançado ainda!"),
                 MsgError);
        return;
    }
    if (!fEditando)
        return;
    // The values are matched by position and are all numbers, so exchanging two of them would
    // still compile and give a wrong cost. The order must follow the fields of TPercentuaisCusto.
    const TPercentuaisCusto p{edIpi->value(),      edIcms->value(),    edIcmsSt->value(), edFrete->value(),
                              edDespesas->value(), edSimples->value(), edPis->value(),    edCofins->value()};
    try
    {
        edCustoFinal->setValue(
            CustoFinal(base, p, ParametroBool(PAR_CADASTROS_PRODUTOS_CUSTO_FINAL_COM_ICMS_EMP, DM->getEmpresa())));
    }
    catch (const std::exception &e)
    {
        FalhaCalculoCusto(e);
    }
}

void TdfmProduto::FalhaCalculoCusto(const std::exception &e)
{
    Mensagem(QStringLiteral("Falha ao gerar valor final de custo ! Motivo... ") + TextoErro(e), MsgError);
}

void TdfmProduto::CalculaPrecoPelaMargem()
{
    const Currency custo = ValorMoeda(edCustoFinal);
    if (custo.isZero())
    {
        Mensagem(QStringLiteral("Não existe \"Custo Final\" lançado ainda!"), MsgInformation);
        return;
    }
    const double margem = edMargem->value();
    // A margin of 0 is reported but does not stop the calculation. The prices are still worked
    // out, and are then shown with 4 decimals and not 2.
    if (margem == 0)
        Mensagem(QStringLiteral("Não existe \"Margem\" cadastrada!"), MsgInformation);
    if (!fEditando)
        return;
    try
    {
        const TPrecosVenda v = PrecosPelaMargem(custo, margem);
        // Setting each price makes its field report a change, so the margin labels are refreshed
        // without a call here.
        MostraMoeda(edPrecoPrazo, v.prazo, margem == 0 ? 4 : 2);
        MostraMoeda(edPreco, v.vista, margem == 0 ? 4 : 2);
    }
    catch (const std::exception &e)
    {
        FalhaCalculoCusto(e);
    }
}

void TdfmProduto::AtualizaMargemVenda()
{
    const Currency custo = ValorMoeda(edCustoFinal);
    // When no margin text can be given, the result is empty and the label keeps its last text.
    if (const auto t = TextoMargemVenda(custo, ValorMoeda(edPreco)))
        lblMargemVista->setText(*t);
    if (const auto t = TextoMargemVenda(custo, ValorMoeda(edPrecoPrazo)))
        lblMargemPrazo->setText(*t);
}

// Looks for the text anywhere in the description, with accents and case removed on both sides:
// "pao" finds "PÃO DE FORMA". It starts from the first row each time, so the same text leads to
// the same row while the grid is unchanged. An empty text finds nothing, since it would otherwise
// match the first row.
bool TdfmProduto::LocalizaProduto(const QString &texto)
{
    const QString procurado = fRemoveAcento(texto.trimmed()).toUpper();
    if (procurado.isEmpty())
        return false;
    for (int i = 0; i < grdProdutos->rowCount(); ++i)
    {
        const QTableWidgetItem *item = grdProdutos->item(i, 4);
        if (item && fRemoveAcento(item->text()).toUpper().contains(procurado))
        {
            // Making the row current also loads its product, through the grid's currentCellChanged
            // signal.
            grdProdutos->setCurrentCell(i, 4);
            return true;
        }
    }
    return false;
}

bool TdfmProduto::eventFilter(QObject *o, QEvent *e)
{
    if (o == grdProdutos && e->type() == QEvent::KeyPress)
    {
        const auto *k = static_cast<QKeyEvent *>(e);
        // Returning true keeps the key from the grid. Without a current row Enter is left to the
        // normal handling.
        if ((k->key() == Qt::Key_Return || k->key() == Qt::Key_Enter) && grdProdutos->currentRow() >= 0)
        {
            pcPrincipal->setCurrentIndex(1);
            return true;
        }
        // The modifiers must be exactly Ctrl, so Ctrl+Shift+L passes on to the grid.
        if (k->key() == Qt::Key_L && k->modifiers() == Qt::ControlModifier)
        {
            bool ok = false;
            const QHeaderView *h = grdProdutos->horizontalHeader();
            const QString coluna = h->isSortIndicatorShown()
                                       ? grdProdutos->horizontalHeaderItem(h->sortIndicatorSection())->text()
                                       : QStringLiteral("Descrição");
            const QString texto =
                QInputDialog::getText(this, QStringLiteral("Localizar Produto"),
                                      QStringLiteral("Entre com o ") + coluna + QStringLiteral(" do Produto: "),
                                      QLineEdit::Normal, QString(), &ok);
            if (ok)
                LocalizaProduto(texto);
            return true;
        }
    }
    return QWidget::eventFilter(o, e);
}

void TdfmProduto::keyPressEvent(QKeyEvent *e)
{
    const QHash<int, QPushButton *> teclas{
        {Qt::Key_F2, btnNovo},    {Qt::Key_F3, btnAlterar}, {Qt::Key_F4, btnSalvar},    {Qt::Key_F6, btnLimpar},
        {Qt::Key_F8, btnExcluir}, {Qt::Key_F10, btnBuscar}, {Qt::Key_Escape, btnFechar}};
    if (QPushButton *b = teclas.value(e->key()))
    {
        // The key goes through the button, so it obeys the state set by stDados: F4 does nothing
        // outside edition. The key counts as handled even when its button is off.
        if (b->isEnabled())
            b->click();
        return;
    }
    QWidget::keyPressEvent(e);
}

void TdfmProduto::closeEvent(QCloseEvent *e)
{
    // Closing the window during edition asks first, with No as the default answer, and anything
    // but Yes keeps the form open. Esc does not come here while editing, because btnFecharClick
    // cancels the edition instead.
    if (fEditando &&
        Mensagem(QStringLiteral("Existe um registro em edição! Deseja cancelar a edição e fechar este formulário?"),
                 QStringLiteral("Registro em Edição!"), MsgQuestion, lNao) != mrYes)
    {
        e->ignore();
        return;
    }
    // Ends the edition before closing. A closed widget may merely be hidden, and it would
    // otherwise come back still in edition with the abandoned values.
    if (fEditando)
        pCancelaEdicao();
    e->accept();
}
