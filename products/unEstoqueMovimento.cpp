// unEstoqueMovimento: stock movement statement of a product.
#include "products/unEstoqueMovimento.h"
#include "core/catalogues/uConstantes.h"
#include "core/catalogues/uPermissao.h"

#include "core/uMensagem.h"
#include "core/uRotinas.h"
#include "core/unDM.h"
#include "core/unPesquisar.h"
#include "core/unPrincipal.h"
#include "products/uProdutosUi.h"
#include "products/unDmProduto.h"

#include <QComboBox>
#include <QDateEdit>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QTableWidget>
#include <QVBoxLayout>

// Runs a stock movement search for one product and shows the result on three pages: entries, exits
// and a statement. The search fields fill the product, person and company ids next to their texts,
// filtro() packs them with the date and the type, and carregaMovimentos() queries with that and
// fills the grids. Page order is shared knowledge: the tabs, gradeAtual() and the print titles all
// count entries 0, exits 1, statement 2. AbreMovimentoEstoque() is the way in from outside and
// reuses a window that is still alive, which this pointer tells because QPointer turns null when
// the window is destroyed.
QPointer<TdfmMovimentoEstoque> dfmMovimentoEstoque;

namespace
{
// Column positions matter here, not just names: rodapeTotal() writes into position 21 ("Total")
// and montaGrades() hides columns by number. A column inserted before "Total" would move it to 22
// while the footer still wrote to 21, so those numbers must change together with this list.
const QVector<TColunaGrade> &colunasMovimento()
{
    static const QVector<TColunaGrade> c{{"emp_nome", "Empresa"},
                                         {"pes_nome", "Pessoa"},
                                         {"pro_descricao", "Produto"},
                                         {"doc_numero", "Documento"},
                                         {"pro_mov_movimentacao", "Entrada / Saída"},
                                         {"tip_ope_descricao", "Tipo Operação"},
                                         {"pro_mov_data_hora", "Data Doc"},
                                         {"nnf", "NFe/Nfce"},
                                         {"demi", "Data Nfe"},
                                         {"tipo_movimentacao", "Tipo"},
                                         {"doc_pro_custo_unitario", "Custo", 2},
                                         {"pro_mov_quantidade", "Quantidade", 3},
                                         {"doc_pro_valor_unitario_bruto", "Unitário", 2},
                                         {"doc_pro_desconto", "Desconto", 2},
                                         {"vipi", "IPI", 2},
                                         {"vicms", "ICMS", 2},
                                         {"vicmsst", "ICMS ST", 2},
                                         {"vfrete", "Frete", 2},
                                         {"cfop", "CFOP"},
                                         {"csosn", "CSOSN"},
                                         {"cst", "CST"},
                                         {"doc_pro_valor_total", "Total", 2},
                                         {"pro_mov_acumulado", "Acumulado", 3},
                                         {"vendedor", "Vendedor"}};
    return c;
}
// The statement's result has field names of its own, such as "pessoa" and "valor_acumulado" where
// the movements have "pes_nome" and "pro_mov_acumulado", so the two lists can't stand in for each
// other.
const QVector<TColunaGrade> &colunasExtrato()
{
    static const QVector<TColunaGrade> c{{"emp_nome", "Empresa"},
                                         {"doc_numero", "Documento", 0},
                                         {"pro_mov_tipo_movimento", "Entrada / Saída"},
                                         {"tipo_operacao", "Tipo Operação"},
                                         {"doc_nfe", "Nfe / Nfce"},
                                         {"pro_mov_data_hora", "Data"},
                                         {"pessoa", "Pessoa"},
                                         {"doc_pro_custo_unitario", "Custo", 2},
                                         {"doc_pro_valor_unitario_bruto", "Unitário", 2},
                                         {"doc_pro_desconto", " Desconto", 2},
                                         {"doc_pro_valor_total", "Total", 2},
                                         {"pro_mov_quantidade", "Quantidade", 3},
                                         {"valor_acumulado", "Saldo", 3}};
    return c;
}
// Appends a footer row with the sum of the "Total" column.
void rodapeTotal(QTableWidget *g, const TDBResult &r)
{
    // The sum is taken from the query result rather than from the cells, so it doesn't depend on
    // how the grid formats numbers. An empty result still gets a footer, with a total of zero.
    double total = 0;
    for (int l = 0; l < r.rows.size(); ++l)
        total += r.value(l, QStringLiteral("doc_pro_valor_total")).toDouble();
    // The row count before the insert is the index of the new last row, so the grid must already
    // hold its data when this runs.
    const int linha = g->rowCount();
    g->insertRow(linha);
    auto *item = new QTableWidgetItem(TextoNumero(total, 2));
    item->setTextAlignment(Qt::AlignRight | Qt::AlignVCenter);
    QFont f = item->font();
    f.setBold(true);
    item->setFont(f);
    g->setItem(linha, 21, item);
}
} // namespace

TDBResult TdfmMovimentoEstoque::Movimentos(const TFiltroMovimentoEstoque &f, const QString &tipo)
{
    return ModuloProduto().MovimentosEstoque(f, tipo);
}

TDBResult TdfmMovimentoEstoque::Extrato(const TFiltroMovimentoEstoque &f)
{
    return ModuloProduto().ExtratoEstoque(f);
}

TdfmMovimentoEstoque::TdfmMovimentoEstoque(QWidget *parent)
    : TdfmMovimentoEstoque(parent, QStringLiteral("Impressão personalizada movimento de estoque por produto"))
{}

// Derived windows come in through this constructor with their own print header. The three build
// steps run before ligaSinais() because that one connects buttons and pages which they create.
TdfmMovimentoEstoque::TdfmMovimentoEstoque(QWidget *parent, const QString &cabecalho) : QWidget(parent)
{
    setObjectName(QStringLiteral("dfmMovimentoEstoque"));
    setWindowTitle(QStringLiteral("..:: | Movimento de Estoque por Produto | ::.."));
    auto *layout = new QVBoxLayout(this);
    montaFiltros(layout);
    montaGrades(layout, cabecalho);
    montaRodape(layout);

    // The id is set even when the name lookup fails or gives nothing. The company field then stays
    // empty, and since btnBuscarClick() tests the text, the user has to pick a company before
    // searching. A failed lookup only shows a message; the window still opens.
    idEmpresa = DM->getEmpresa();
    try
    {
        if (const QString nome = ModuloProduto().NomeEmpresa(idEmpresa); !nome.isEmpty())
            edEmpresa->setText(nome);
    }
    catch (const std::exception &e)
    {
        Mensagem(TextoErro(e), MsgError);
    }

    ligaSinais();
    EnterComoTab(this);
}

void TdfmMovimentoEstoque::montaFiltros(QVBoxLayout *layout)
{
    auto *filtros = new QGridLayout;
    LinhaBusca(this, filtros, 0, 0, QStringLiteral("Produto"), edProduto, btnProduto);
    filtros->addWidget(new QLabel(QStringLiteral("Emissão"), this), 0, 3);
    edEmissao = new QDateEdit(QDate::currentDate(), this);
    edEmissao->setCalendarPopup(true);
    edEmissao->setDisplayFormat(QStringLiteral("dd/MM/yyyy"));
    // AbreForm() sets exactly this date to ask for the whole history. With a later minimum the
    // field would not accept it, and the search would start later than intended.
    edEmissao->setMinimumDate(QDate(1899, 12, 30));
    filtros->addWidget(edEmissao, 0, 4);
    filtros->addWidget(new QLabel(QStringLiteral("Tipo"), this), 0, 5);
    cbTipo = new QComboBox(this);
    cbTipo->addItems({QStringLiteral("E - Estoque/Físico"), QStringLiteral("F - Fiscal")});
    filtros->addWidget(cbTipo, 0, 6);
    LinhaBusca(this, filtros, 1, 0, QStringLiteral("Pessoa"), edPessoa, btnPessoa);
    LinhaBusca(this, filtros, 1, 3, QStringLiteral("Empresa"), edEmpresa, btnEmpresa);
    filtros->setColumnStretch(1, 2);
    filtros->setColumnStretch(4, 1);
    layout->addLayout(filtros);
}

void TdfmMovimentoEstoque::montaGrades(QVBoxLayout *layout, const QString &cabecalho)
{
    // Entries and exits share one column list and differ only in what is hidden below, so both can
    // be filled by the same code.
    pcPaginas = new QTabWidget(this);
    grdEntradas = NovaGrade(this, colunasMovimento());
    grdSaidas = NovaGrade(this, colunasMovimento());
    // The statement's page holds its filter row above the grid.
    auto *extrato = new QWidget(pcPaginas);
    auto *le = new QVBoxLayout(extrato);
    le->setContentsMargins(0, 0, 0, 0);
    grdEntradasSaidas = NovaGrade(extrato, colunasExtrato());
    le->addWidget(grdEntradasSaidas);
    filtroExtrato = FiltroLinhas(grdEntradasSaidas, le);
    // "Saídas" shows the seller and hides the product, the NF-e date, the type and the tax columns.
    for (int c : {2, 8, 9, 14, 15, 16, 17, 18, 19, 20})
        grdSaidas->setColumnHidden(c, true);
    // Column 23 is the seller, which the entries page leaves out.
    grdEntradas->setColumnHidden(23, true);
    pcPaginas->addTab(grdEntradas, QStringLiteral("Entradas"));
    pcPaginas->addTab(grdSaidas, QStringLiteral("Saídas"));
    pcPaginas->addTab(extrato, QStringLiteral("Entradas/Saídas"));
    layout->addWidget(pcPaginas, 1);
    opcoes = new TOpcoesGrade(this, {grdEntradas, grdSaidas, grdEntradasSaidas});
    layout->addWidget(opcoes);
    static const char *const textos[] = {"Documentos emitios por tipo de operação entrada",
                                         "Documentos emitios por tipo de operação saída",
                                         "Documentos emitios por tipo de operação entrada/saída"};
    // The grid and the title are passed as functions rather than values, so that they can follow
    // the page open at the time instead of the one open while the window is being built.
    layout->addLayout(
        opcoes->botoes([this] { return gradeAtual(); },
                       {QStringLiteral("Movimento de estoque"), cabecalho, QStringLiteral("Movimento_estoque"),
                        [this] { return QString::fromUtf8(textos[pcPaginas->currentIndex()]); }}));
}

void TdfmMovimentoEstoque::montaRodape(QVBoxLayout *layout)
{
    auto *rodape = new QHBoxLayout;
    btnBuscar = new QPushButton(QStringLiteral("&Buscar (F10)"), this);
    btnLimpar = new QPushButton(QStringLiteral("&Limpar (F6)"), this);
    btnFechar = new QPushButton(QStringLiteral("&Fechar (ESC)"), this);
    rodape->addStretch();
    rodape->addWidget(btnBuscar);
    rodape->addWidget(btnLimpar);
    rodape->addWidget(btnFechar);
    layout->addLayout(rodape);
    resize(1200, 640);
}

void TdfmMovimentoEstoque::ligaSinais()
{
    // Each of the three searches stores the id and the text together. The id goes into the filter
    // while the text is what btnBuscarClick() checks, so setting only one of them would let the
    // two disagree.
    LigaBusca(
        btnProduto, QStringLiteral("Descrição"), [](TdfmPesquisar &p) { p.Pesquisar_produto_movimento(QString()); },
        [this](int id, const QString &nome) {
            idProduto = id;
            edProduto->setText(nome);
        });
    LigaBusca(
        btnPessoa, QStringLiteral("Razão Social"), [](TdfmPesquisar &p) { p.Pesquisar_Pessoa(QString()); },
        [this](int id, const QString &nome) {
            idPessoa = id;
            edPessoa->setText(nome);
        });
    LigaBusca(
        btnEmpresa, QStringLiteral("Razão Social"), [](TdfmPesquisar &p) { p.Pesquisar_Empresa(); },
        [this](int id, const QString &nome) {
            idEmpresa = id;
            edEmpresa->setText(nome);
        });
    // btnBuscarClick() is virtual and Qt calls it through the object, so a derived window's
    // override answers this button too. Its result is ignored here.
    connect(btnBuscar, &QPushButton::clicked, this, &TdfmMovimentoEstoque::btnBuscarClick);
    connect(btnLimpar, &QPushButton::clicked, this, &TdfmMovimentoEstoque::btnLimparClick);
    connect(btnFechar, &QPushButton::clicked, this, &QWidget::close);
    // An empty grid doesn't take the focus, so the keyboard stays where it was after a change to a
    // page without rows.
    connect(pcPaginas, &QTabWidget::currentChanged, this, [this](int) {
        auto *g = gradeAtual();
        if (g->rowCount() > 0)
            g->setFocus();
    });
}

QTableWidget *TdfmMovimentoEstoque::gradeAtual()
{
    // The bound also covers index -1, which a tab widget without a current page reports; that case
    // yields the entries grid.
    QTableWidget *const grades[] = {grdEntradas, grdSaidas, grdEntradasSaidas};
    return grades[qBound(0, pcPaginas->currentIndex(), 2)];
}

TFiltroMovimentoEstoque TdfmMovimentoEstoque::filtro() const
{
    TFiltroMovimentoEstoque f;
    f.idProduto = idProduto;
    f.idPessoa = idPessoa;
    f.idEmpresa = idEmpresa;
    f.emissao = edEmissao->date();
    // The comparison needs the exact text added to the combo box in montaFiltros(). If that label
    // changes and this one doesn't, the fiscal choice silently becomes "E".
    f.movimentacao = cbTipo->currentText() == QLatin1String("F - Fiscal") ? QStringLiteral("F") : QStringLiteral("E");
    return f;
}

bool TdfmMovimentoEstoque::btnBuscarClick()
{
    // The person is left out of this check because it is optional; without one the filter carries
    // idPessoa 0.
    if (edProduto->text().isEmpty() || cbTipo->currentText().isEmpty() || edEmpresa->text().isEmpty())
        return Recusa(QStringLiteral("Selecione: produto e empresa e tipo antes de pesquisar!"));
    return carregaMovimentos();
}

bool TdfmMovimentoEstoque::carregaMovimentos()
{
    TAguarde aguarde(this, QStringLiteral("Aguarde... Buscando Registros..."));
    const TFiltroMovimentoEstoque f = filtro();
    try
    {
        // All three queries finish before the first grid is touched. If one of them throws, the
        // grids keep the rows of the previous search instead of mixing old and new ones.
        const TDBResult entradas = Movimentos(f, QStringLiteral("E"));
        const TDBResult saidas = Movimentos(f, QStringLiteral("S"));
        const TDBResult extrato = Extrato(f);
        PreencheGrade(grdEntradas, entradas, colunasMovimento());
        rodapeTotal(grdEntradas, entradas);
        PreencheGrade(grdSaidas, saidas, colunasMovimento());
        rodapeTotal(grdSaidas, saidas);
        PreencheGrade(grdEntradasSaidas, extrato, colunasExtrato());
    }
    catch (const std::exception &e)
    {
        Mensagem(textoFalhaBusca() + TextoErro(e), MsgError);
        return false;
    }
    pcPaginas->setCurrentIndex(2);
    // The page change handler can't be relied on for this: it doesn't run when the statement was
    // already the current page, and it skips a grid without rows.
    grdEntradasSaidas->setFocus();
    return true;
}

QString TdfmMovimentoEstoque::textoFalhaBusca() const
{
    return QStringLiteral("Ocorreu uma falha ao carregar os registros no formulário. Motivo: ");
}

void TdfmMovimentoEstoque::btnLimparClick()
{
    // The company is cleared as well, so the next search is refused until one is chosen again. The
    // date and the type keep their values.
    idProduto = idPessoa = idEmpresa = 0;
    for (QLineEdit *e : {edProduto, edPessoa, edEmpresa})
        e->clear();
    for (QTableWidget *g : {grdEntradas, grdSaidas, grdEntradasSaidas})
        g->setRowCount(0);
    edProduto->setFocus();
}

void TdfmMovimentoEstoque::AbreForm(int id, const QString &descricao)
{
    idProduto = id;
    edProduto->setText(descricao);
    edEmissao->setDate(QDate(1899, 12, 30));
    // The result is ignored on purpose of the flow: the window is shown even after a refused or
    // failed search. Person, company and type stay as they are in a window that is reused.
    btnBuscarClick();
    show();
    raise();
    activateWindow();
}

void TdfmMovimentoEstoque::keyPressEvent(QKeyEvent *e)
{
    switch (e->key())
    {
    case Qt::Key_Escape: close(); return;
    case Qt::Key_F6: btnLimparClick(); return;
    case Qt::Key_F10: btnBuscarClick(); return;
    default: QWidget::keyPressEvent(e);
    }
}

void AbreMovimentoEstoque(int idProduto, const QString &descricao, QWidget *parent)
{
    // Without the permission nothing is created or changed, so this test has to come before the
    // window is looked up.
    if (!PermissaoConcedida(PERM_PRODUTOS_ESTOQUE_ABRIR, 0, true))
        return;
    // Through the main frame when there is one, so that the window is its single child of that class.
    if (dfmPrincipal)
        dfmPrincipal->abreJanela(QStringLiteral("TdfmMovimentoEstoque"));
    // The pointer is tested again after the main frame had its turn. If it is still null, a window
    // is created here that deletes itself on closing, which resets the pointer for the next call.
    // `parent` is used only in this case.
    if (!dfmMovimentoEstoque)
    {
        dfmMovimentoEstoque = new TdfmMovimentoEstoque(parent);
        dfmMovimentoEstoque->setAttribute(Qt::WA_DeleteOnClose);
    }
    dfmMovimentoEstoque->AbreForm(idProduto, descricao);
}
