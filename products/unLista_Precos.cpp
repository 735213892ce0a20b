// unLista_Precos: list prices and price adjustment.
#include "products/unLista_Precos.h"

#include "core/uMensagem.h"
#include "core/uRotinas.h"
#include "core/unDM.h"
#include "core/unDmRelatorios.h"
#include "core/unRelatorios.h"
#include "products/uProdutosUi.h"
#include "products/unProduto.h"
#include "reports/ReportEngine.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QComboBox>
#include <QFormLayout>
#include <QGridLayout>
#include <QGroupBox>
#include <QHeaderView>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTabWidget>
#include <QTableWidget>
#include <QVBoxLayout>

// Works on an in-memory copy of one list's prices: Pesquisar fills linhas, hand editing, Calcular
// and ExecutarAjuste change it, and AplicarAlteracoes passes it to GravaPrecos and then searches
// again. The grid and the editors are redrawn from linhas through mostraLinhas and mostraAtual,
// and the grid's row number serves as the index into linhas. Text typed in the editors reaches the
// current row through editorParaLinha. The print takes its values from the filter of the last
// search, while AjustaPrecosLista does the bulk calculation without touching a widget.
void AjustaPrecosLista(QVector<TPrecoLista> &linhas, TInicioAjuste inicio, TOperacaoAjuste op, Currency percentual,
                       bool minimo, bool venda, bool prazo)
{
    for (TPrecoLista &l : linhas)
    {
        // The start value is copied before the row changes, so the final fields share one base.
        // With Minimo as the start and a minimum of 10, the cash and term calculations still
        // receive 10 after l.minimo has been rewritten.
        const Currency s = inicio == TInicioAjuste::CustoFinal   ? l.custoFinal
                           : inicio == TInicioAjuste::CustoMedio ? l.custoMedio
                           : inicio == TInicioAjuste::Minimo     ? l.minimo
                                                                 : l.preco;
        // The test looks at the start value alone: a row with preco 20 and custoMedio 0 is skipped
        // when the start is CustoMedio but adjusted when it is Venda.
        if (s <= 0)
            continue;
        if (minimo)
            l.minimo = AjustaPreco(l.minimo, s, op, percentual);
        if (venda)
            l.preco = AjustaPreco(l.preco, s, op, percentual);
        if (prazo)
            l.prazo = AjustaPreco(l.prazo, s, op, percentual);
        // The mark is set without comparing old and new prices, so a row whose adjustment gives
        // the same values counts as changed too.
        l.alterado = true;
    }
}

namespace
{
// Puts a blank entry carrying 0 ahead of the options, so index 0 means that nothing is chosen.
// "Limpar" relies on this when it sets the index to 0, and filtro() then reads an id of 0.
void carregaOpcoes(QComboBox *cb, const QVector<TItemLista> &opcoes)
{
    cb->clear();
    cb->addItem(QString(), 0);
    for (const TItemLista &o : opcoes)
        cb->addItem(o.descricao, o.id);
}
// Fills the grid and the price editors, and editorParaLinha compares an editor's text with it to
// detect an untouched field. Editors and comparison must go on using the same format, or untouched
// prices would be read back from their rounded text.
QString dinheiro(Currency v)
{
    return TextoMoeda(v, 2);
}
} // namespace

QVector<TPrecoLista> TdfmLista_Precos::Consulta(int idLista, const TFiltroLista &f)
{
    return ConsultaPrecosLista(idLista, f);
}

void TdfmLista_Precos::GravaPrecos(const QVector<TPrecoLista> &linhas)
{
    GravaPrecosLista(linhas);
}

// The order matters: the three monta methods and NovaGrade create the widgets, ligaSinais fills
// the combos and connects the widgets, and the first Pesquisar runs last because it reads the
// filters and redraws grid, editors and labels.
TdfmLista_Precos::TdfmLista_Precos(int lista, const QString &nomeLista, QWidget *parent)
    : QDialog(parent), idLista(lista)
{
    setObjectName(QStringLiteral("dfmLista_Precos"));
    setWindowTitle(QStringLiteral("Lista de Preços"));
    auto *layout = new QVBoxLayout(this);
    montaFiltros(layout, nomeLista);

    // Column positions are used by number: 0 takes the spare width and 8 holds the "Detalhe..."
    // buttons that mostraLinhas places. Inserting a column means changing those numbers and the
    // cell order in mostraLinhas.
    grdPrecos = NovaGrade(this, {QStringLiteral("Produto"), QStringLiteral("Grupo"), QStringLiteral("Marca"),
                                 QStringLiteral("Preço Min R$"), QStringLiteral("Preço R$"),
                                 QStringLiteral("Preço Prazo R$"), QStringLiteral("Custo Final R$"),
                                 QStringLiteral("Custo Médio R$"), QStringLiteral("Detalhe...")});
    grdPrecos->horizontalHeader()->setSectionResizeMode(0, QHeaderView::Stretch);
    grdPrecos->horizontalHeader()->setSectionResizeMode(8, QHeaderView::ResizeToContents);
    layout->addWidget(grdPrecos, 1);

    montaAjustes(layout);
    montaRodape(layout);
    ligaSinais();
    EnterComoTabNoDialogo(this);
    Pesquisar();
}

void TdfmLista_Precos::montaFiltros(QVBoxLayout *layout, const QString &nomeLista)
{
    auto *titulo = new QHBoxLayout;
    titulo->addWidget(Negrito(QStringLiteral("Lista [ ") + nomeLista + QStringLiteral(" ]"), this), 1);
    btnImpressao = new QPushButton(QStringLiteral(" Impressão"), this);
    titulo->addWidget(btnImpressao);
    layout->addLayout(titulo);

    auto *busca = new QHBoxLayout;
    edCodigo = new QLineEdit(this);
    edDescricao = new QLineEdit(this);
    cbStatus = new QComboBox(this);
    cbStatus->addItems({QStringLiteral("Todos"), QStringLiteral("Ativos"), QStringLiteral("Inativos")});
    cbMarca = new QComboBox(this);
    cbGrupo = new QComboBox(this);
    btnLimpar = new QPushButton(QStringLiteral("Limpar [F12]"), this);
    btnPesquisar = new QPushButton(QStringLiteral("Pesquisar [F3]"), this);
    for (auto [rotulo, w] : {std::pair<const char *, QWidget *>{"Código", edCodigo},
                             {"Descrição", edDescricao},
                             {"Status", cbStatus},
                             {"Marca", cbMarca},
                             {"Grupo", cbGrupo}})
    {
        busca->addWidget(new QLabel(QString::fromUtf8(rotulo), this));
        busca->addWidget(w, w == edDescricao ? 2 : 1);
    }
    busca->addWidget(btnLimpar);
    busca->addWidget(btnPesquisar);
    layout->addLayout(busca);
}

void TdfmLista_Precos::montaAjustes(QVBoxLayout *layout)
{
    pcAjuste = new QTabWidget(this);
    auto *individual = new QWidget(pcAjuste);
    auto *gi = new QGridLayout(individual);
    edPreco = new QLineEdit(individual);
    edMinimo = new QLineEdit(individual);
    edPrazo = new QLineEdit(individual);
    edMargem = new QLineEdit(individual);
    edCustoFinal = CampoLeitura(individual);
    btnCalcular = new QPushButton(QStringLiteral("Calcular"), individual);
    lblMargemVista = new QLabel(individual);
    lblMargemPrazo = new QLabel(individual);
    // Counts the grid columns: the five label and editor pairs take 0 to 4, which leaves c at 5
    // for the "Calcular" button and its caption. The margin labels sit at 0 and 2, under the cash
    // and term prices.
    int c = 0;
    for (auto [rotulo, e] : {std::pair<const char *, QLineEdit *>{"PREÇO R$", edPreco},
                             {"PREÇO MIN R$", edMinimo},
                             {"PREÇO PRAZO R$", edPrazo},
                             {"MARGEM %", edMargem},
                             {"CUSTO FINAL R$", edCustoFinal}})
    {
        gi->addWidget(new QLabel(QString::fromUtf8(rotulo), individual), 0, c);
        gi->addWidget(e, 1, c++);
    }
    gi->addWidget(btnCalcular, 1, c);
    gi->addWidget(new QLabel(QStringLiteral("Calcular valor de venda pela margem de lucro"), individual), 0, c);
    gi->addWidget(lblMargemVista, 2, 0);
    gi->addWidget(lblMargemPrazo, 2, 2);
    // This page must be added first: the F2 key tests for tab index 0 before it moves the focus to
    // edPreco.
    pcAjuste->addTab(individual, QStringLiteral("Ajustar Preços Individual"));

    montaAjusteTodos();
    layout->addWidget(pcAjuste);
}

void TdfmLista_Precos::montaAjusteTodos()
{
    auto *todos = new QWidget(pcAjuste);
    auto *gt = new QHBoxLayout(todos);
    // Radio buttons exclude each other within one parent widget, so the start field and the
    // operation need separate group boxes to keep one choice each.
    auto *inicio = new QGroupBox(QStringLiteral("Campo Inicio"), todos);
    auto *vi = new QVBoxLayout(inicio);
    vi->addWidget(new QLabel(QStringLiteral("Ajustar a partir do preço selecionado"), inicio));
    rbCustoFinal = new QRadioButton(QStringLiteral("Preço Custo Final R$"), inicio);
    rbMinimo = new QRadioButton(QStringLiteral("Preço Minimo R$"), inicio);
    rbVenda = new QRadioButton(QStringLiteral("Preço Venda R$"), inicio);
    rbCustoMedio = new QRadioButton(QStringLiteral("Preço Custo Médio R$"), inicio);
    for (QRadioButton *r : {rbCustoFinal, rbMinimo, rbVenda, rbCustoMedio})
        vi->addWidget(r);
    // A default in each group means ExecutarAjuste finds a start value and an operation without
    // having to check for a missing choice.
    rbCustoMedio->setChecked(true);
    gt->addWidget(inicio);
    auto *operacao = new QGroupBox(QStringLiteral("Operação"), todos);
    auto *vo = new QVBoxLayout(operacao);
    rbReduzir = new QRadioButton(QStringLiteral("Reduzir"), operacao);
    rbManter = new QRadioButton(QStringLiteral("Manter"), operacao);
    rbAcrescentar = new QRadioButton(QStringLiteral("Acrescentar"), operacao);
    for (QRadioButton *r : {rbReduzir, rbManter, rbAcrescentar})
        vo->addWidget(r);
    rbAcrescentar->setChecked(true);
    edPorcentagem = new QLineEdit(TextoPercentual(0), operacao);
    vo->addWidget(new QLabel(QStringLiteral("Porcentagem"), operacao));
    vo->addWidget(edPorcentagem);
    gt->addWidget(operacao);
    auto *finais = new QGroupBox(QStringLiteral("Campos Finais"), todos);
    auto *vf = new QVBoxLayout(finais);
    vf->addWidget(new QLabel(QStringLiteral("Aplicar nos preços selecionado"), finais));
    chkFinalMinimo = new QCheckBox(QStringLiteral("Preço Minimo R$"), finais);
    chkFinalVenda = new QCheckBox(QStringLiteral("Preço Venda R$"), finais);
    chkFinalPrazo = new QCheckBox(QStringLiteral("Preço Prazo R$"), finais);
    for (QCheckBox *k : {chkFinalMinimo, chkFinalVenda, chkFinalPrazo})
        vf->addWidget(k);
    gt->addWidget(finais);
    btnAjustar = new QPushButton(QStringLiteral("Executar Ajuste nos Produtos Listados Acima"), todos);
    gt->addWidget(btnAjustar, 0, Qt::AlignBottom);
    pcAjuste->addTab(todos, QStringLiteral("Ajustar Preços dos Produtos Acima"));
}

void TdfmLista_Precos::montaRodape(QVBoxLayout *layout)
{
    auto *rodape = new QHBoxLayout;
    lblTotal = new QLabel(QStringLiteral("Total Registro: 0"), this);
    btnAplicar = new QPushButton(QStringLiteral("Aplicar Alterações"), this);
    // Stays disabled until there is something to save: a changed price, a calculation, a bulk
    // adjustment, or entering edition by F2 or double click. A successful search disables it
    // again.
    btnAplicar->setEnabled(false);
    btnFechar = new QPushButton(QStringLiteral("Fechar"), this);
    rodape->addWidget(new QLabel(QStringLiteral("<F2> Editar Preço"), this));
    rodape->addWidget(lblTotal);
    rodape->addStretch();
    rodape->addWidget(btnAplicar);
    rodape->addWidget(btnFechar);
    layout->addLayout(rodape);
    resize(1100, 680);
}

void TdfmLista_Precos::ligaSinais()
{
    // A failure here is reported and the window still opens. A combo left without entries has no
    // current data, which filtro() turns into 0, the same id as the blank entry.
    try
    {
        carregaOpcoes(cbMarca, MarcasProduto());
        carregaOpcoes(cbGrupo, GruposProduto());
    }
    catch (const std::exception &e)
    {
        Mensagem(TextoErro(e), MsgInformation);
    }
    connect(btnPesquisar, &QPushButton::clicked, this, &TdfmLista_Precos::Pesquisar);
    // Resets the filter fields only; the rows stay as they are until the next search.
    connect(btnLimpar, &QPushButton::clicked, this, [this] {
        edCodigo->clear();
        edDescricao->clear();
        cbStatus->setCurrentIndex(0);
        cbMarca->setCurrentIndex(0);
        cbGrupo->setCurrentIndex(0);
    });
    connect(btnCalcular, &QPushButton::clicked, this, &TdfmLista_Precos::Calcular);
    connect(btnAjustar, &QPushButton::clicked, this, &TdfmLista_Precos::ExecutarAjuste);
    connect(btnAplicar, &QPushButton::clicked, this, &TdfmLista_Precos::AplicarAlteracoes);
    connect(btnImpressao, &QPushButton::clicked, this, &TdfmLista_Precos::Impressao);
    connect(btnFechar, &QPushButton::clicked, this, &QDialog::reject);
    // Moving to another row reloads the editors from linhas. mostraLinhas blocks this signal while
    // it rebuilds the grid and calls mostraAtual itself.
    connect(grdPrecos, &QTableWidget::currentCellChanged, this, [this] { mostraAtual(); });
    connect(grdPrecos, &QTableWidget::cellDoubleClicked, this, [this] {
        if (linhas.isEmpty())
            return;
        btnAplicar->setEnabled(true);
        Foca(edMinimo);
    });
    // editingFinished comes when an editor loses the focus or Enter is pressed, not on each
    // keystroke, so a half-typed price doesn't reach the row. The setText calls in mostraAtual
    // don't raise it either.
    for (QLineEdit *e : {edPreco, edMinimo, edPrazo, edMargem})
        connect(e, &QLineEdit::editingFinished, this, &TdfmLista_Precos::editorParaLinha);
    // Keeping a price needs no percentage, so the field disappears with "Manter" and gets the
    // focus when another operation is picked.
    connect(rbManter, &QRadioButton::toggled, this, [this](bool manter) {
        edPorcentagem->setVisible(!manter);
        if (!manter)
            edPorcentagem->setFocus();
    });
    // Rewrites the typed percentage in the standard format and raises a negative one to 0: -5
    // becomes 0, while 7.5 stays. The direction comes from the operation buttons, not from the
    // sign.
    connect(edPorcentagem, &QLineEdit::editingFinished, this, [this] {
        const Currency p = ValorPercentual(edPorcentagem->text());
        edPorcentagem->setText(TextoPercentual(p > 0 ? p.toDouble() : 0));
    });
}

// Drops every connection from these editors to the window. An editor that gets a new handler on
// this window belongs in this list as well.
TdfmLista_Precos::~TdfmLista_Precos()
{
    // The editors outlive this part of the window while it is taken down: an editor that loses the focus then
    // must not hand its text to rows that are gone.
    for (QLineEdit *e : {edPreco, edMinimo, edPrazo, edMargem, edPorcentagem})
        e->disconnect(this);
}

TFiltroLista TdfmLista_Precos::filtro() const
{
    TFiltroLista f;
    f.codigo = edCodigo->text();
    f.descricao = edDescricao->text();
    f.status = cbStatus->currentIndex();
    f.idMarca = cbMarca->currentData().toInt();
    f.idGrupo = cbGrupo->currentData().toInt();
    return f;
}

// Replaces linhas with a fresh read, so changes not yet applied are lost. Returns false after
// reporting a failed read, with the grid emptied.
bool TdfmLista_Precos::Pesquisar()
{
    try
    {
        // Cleared before the read and set after it, so an exception in between leaves it false and
        // ExecutarAjuste refuses to run.
        pesquisada = false;
        // The filter is kept because the user may alter the fields afterwards; the print must
        // describe the rows listed, not what the fields say later.
        fUltimoFiltro = filtro();
        linhas = Consulta(idLista, fUltimoFiltro);
        pesquisada = true;
    }
    catch (const std::exception &e)
    {
        linhas.clear();
        mostraLinhas();
        Mensagem(TextoErro(e), MsgInformation);
        return false;
    }
    btnAplicar->setEnabled(false);
    mostraLinhas();
    return true;
}

// Rebuilds the whole grid from linhas, one grid row per element in the same order. Call it after
// linhas changes, since the other methods use the grid's row number as an index.
void TdfmLista_Precos::mostraLinhas()
{
    // Read before the grid is emptied, because removing the rows also loses the current one.
    const int atual = grdPrecos->currentRow();
    {
        // Without the blocker the rebuild would raise currentCellChanged and reload the editors in
        // the middle of it. The block ends before mostraAtual runs once at the end.
        const QSignalBlocker b(grdPrecos);
        grdPrecos->setRowCount(0);
        for (const TPrecoLista &l : linhas)
            AdicionaLinha(grdPrecos, {l.codigo + QStringLiteral(" - ") + l.descricao, l.grupo, l.marca,
                                      dinheiro(l.minimo), dinheiro(l.preco), dinheiro(l.prazo), dinheiro(l.custoFinal),
                                      dinheiro(l.custoMedio), QString()});
        for (int i = 0; i < grdPrecos->rowCount(); ++i)
        {
            auto *b = new QPushButton(QStringLiteral("Detalhe..."), grdPrecos);
            // Push buttons in a dialog are auto-default, so without this Enter could open a
            // product's detail.
            b->setAutoDefault(false);
            // The row number is captured by value; it stays right because the buttons are
            // recreated with the rows at each rebuild.
            connect(b, &QPushButton::clicked, this, [this, i] { Detalhe(i); });
            grdPrecos->setCellWidget(i, 8, b);
        }
        // Goes back to the former row, limited to the rows there are: former row 7 with 5 rows
        // left gives 4, and -1 on the first load gives 0.
        if (!linhas.isEmpty())
            grdPrecos->setCurrentCell(qBound(0, atual, int(linhas.size()) - 1), 0);
    }
    lblTotal->setText(QStringLiteral("Total Registro: %1").arg(linhas.size()));
    mostraAtual();
}

// Shows the current row in the editors. With no valid current row, a default-constructed
// TPrecoLista supplies the values, so no earlier product's prices remain there.
void TdfmLista_Precos::mostraAtual()
{
    const int r = grdPrecos->currentRow();
    const bool ha = r >= 0 && r < linhas.size();
    const TPrecoLista l = ha ? linhas[r] : TPrecoLista();
    edPreco->setText(dinheiro(l.preco));
    edMinimo->setText(dinheiro(l.minimo));
    edPrazo->setText(dinheiro(l.prazo));
    edMargem->setText(TextoPercentual(l.margem));
    edCustoFinal->setText(dinheiro(l.custoFinal));
    // Must come last, as it calculates from the editor texts set just above.
    atualizaMargens();
}

// Carries the editors into the current row and returns at once when there is none. A new margin
// alone is stored in the row but neither marks it changed nor enables "Aplicar Alterações".
void TdfmLista_Precos::editorParaLinha()
{
    const int r = grdPrecos->currentRow();
    if (r < 0 || r >= linhas.size())
        return;
    TPrecoLista &l = linhas[r];
    // An empty price is 0; the margin is used by "Calcular" and never saved. A field still showing the row's value
    // keeps it: the editors show two decimals, an adjusted price may carry four.
    const auto lido = [](const QLineEdit *e, Currency atual) {
        // With 10.1234 in the row and its two-decimal text still in the editor, the result is
        // 10.1234. Parsing the text would give 10.12 and mark the row changed just by tabbing
        // through.
        return e->text() == dinheiro(atual) ? atual : ValorMoeda(e->text());
    };
    const Currency preco = lido(edPreco, l.preco), minimo = lido(edMinimo, l.minimo), prazo = lido(edPrazo, l.prazo);
    l.margem = ValorPercentual(edMargem->text()).toDouble();
    if (edMargem->text().trimmed().isEmpty())
        edMargem->setText(TextoPercentual(0));
    if (preco != l.preco || minimo != l.minimo || prazo != l.prazo)
    {
        l.preco = preco;
        l.minimo = minimo;
        l.prazo = prazo;
        l.alterado = true;
        btnAplicar->setEnabled(true);
        // The rebuild also rewrites the editors, so a typed price appears in the standard format
        // and both margin labels follow the new values.
        mostraLinhas();
    }
}

void TdfmLista_Precos::atualizaMargens()
{
    const Currency custo = ValorMoeda(edCustoFinal->text());
    // When TextoMargemVenda gives no text, value_or leaves the label with what it already shows.
    lblMargemPrazo->setText(TextoMargemVenda(custo, ValorMoeda(edPrazo->text())).value_or(lblMargemPrazo->text()));
    lblMargemVista->setText(TextoMargemVenda(custo, ValorMoeda(edPreco->text())).value_or(lblMargemVista->text()));
}

// Works out the cash and term prices of the current row from its final cost and the margin; the
// minimum price is left alone. The result stays in linhas until it is applied.
void TdfmLista_Precos::Calcular()
{
    const int r = grdPrecos->currentRow();
    if (r < 0 || r >= linhas.size())
        return;
    TPrecoLista &l = linhas[r];
    // Read from the editor again, so the calculation uses the margin as it stands on the screen.
    l.margem = ValorPercentual(edMargem->text()).toDouble();
    if (l.custoFinal <= 0)
    {
        Mensagem(QStringLiteral("Não existe \"Custo Final\" lançado ainda! não é possivel continuar."), MsgError);
        return;
    }
    // Unlike the missing cost above, a margin of 0 or less only warns; the user can still go on
    // through the next question.
    if (l.margem <= 0)
        Mensagem(QStringLiteral("Não existe \"Margem\" para calcular o preço de venda! clique em ok para continuar."),
                 MsgError);
    if (Mensagem(QStringLiteral("Calcular valor de venda ?"), MsgQuestion) != mrYes)
        return;
    const TPrecosVenda p = PrecosPelaMargem(l.custoFinal, l.margem);
    l.prazo = p.prazo;
    l.preco = p.vista;
    l.alterado = true;
    btnAplicar->setEnabled(true);
    mostraLinhas();
}

// Checks that the last search succeeded, that there are rows and that a final field is ticked,
// then asks. False means that nothing was adjusted; true means linhas was adjusted but not yet
// saved.
bool TdfmLista_Precos::ExecutarAjuste()
{
    if (!pesquisada)
        return Recusa(QStringLiteral("Pesquisa não iniciada"));
    if (linhas.isEmpty())
        return Recusa(QStringLiteral("Não consta produtos na lista, não é possivel continuar."));
    if (!chkFinalMinimo->isChecked() && !chkFinalVenda->isChecked() && !chkFinalPrazo->isChecked())
        return Recusa(QStringLiteral("Selecione algum campo final."));
    if (Mensagem(QStringLiteral("Confirma Executar os Ajustes ?"), MsgQuestion) != mrYes)
        return false;
    // The last branch of each choice stands for the button not tested: average cost here and
    // "Acrescentar" below. A new radio button needs its own test, or it would act as that last
    // one.
    const TInicioAjuste inicio = rbCustoFinal->isChecked() ? TInicioAjuste::CustoFinal
                                 : rbMinimo->isChecked()   ? TInicioAjuste::Minimo
                                 : rbVenda->isChecked()    ? TInicioAjuste::Venda
                                                           : TInicioAjuste::CustoMedio;
    const TOperacaoAjuste op = rbManter->isChecked()    ? TOperacaoAjuste::Manter
                               : rbReduzir->isChecked() ? TOperacaoAjuste::Reduzir
                                                        : TOperacaoAjuste::Acrescentar;
    AjustaPrecosLista(linhas, inicio, op, ValorPercentual(edPorcentagem->text()), chkFinalMinimo->isChecked(),
                      chkFinalVenda->isChecked(), chkFinalPrazo->isChecked());
    mostraLinhas();
    Mensagem(QStringLiteral("Ajustes realizados, clique em Aplicar Alterações para salvar."), MsgInformation);
    btnAplicar->setEnabled(true);
    return true;
}

// Saves after a confirmation. When writing fails, the rows keep their new prices and marks in
// linhas, so the user can try again.
bool TdfmLista_Precos::AplicarAlteracoes()
{
    if (linhas.isEmpty() || Mensagem(QStringLiteral("Confirma salvar as alterações ?"), MsgQuestion) != mrYes)
        return false;
    // Picks up text still in the editors that hasn't reached the row; it has to run before
    // GravaPrecos or that edit would be missing from the save.
    editorParaLinha();
    try
    {
        GravaPrecos(linhas);
    }
    catch (const std::exception &e)
    {
        Mensagem(TextoErro(e), MsgError);
        return false;
    }
    // Reading the list again replaces the marked rows with fresh ones and disables the button.
    Pesquisar();
    Mensagem(QStringLiteral("Alterações efetuadas com sucesso."), MsgInformation);
    return true;
}

// Built from fUltimoFiltro, not from the filter fields, so the print follows the search that
// filled the grid. The texts are trimmed here because filtro() keeps them as typed.
QVariantMap TdfmLista_Precos::VariaveisImpressao() const
{
    // The template runs its own query with these values as parameters; no SQL text travels to it.
    const auto texto = [](const QString &v) { return QuoteLiteral(v); };
    return {{QStringLiteral("pid_lista"), texto(QString::number(idLista))},
            {QStringLiteral("pcodigo"), texto(fUltimoFiltro.codigo.trimmed())},
            {QStringLiteral("pdescricao"), texto(fUltimoFiltro.descricao.trimmed())},
            {QStringLiteral("pstatus"), texto(QString::number(fUltimoFiltro.status))},
            {QStringLiteral("pid_marca"), texto(QString::number(fUltimoFiltro.idMarca))},
            {QStringLiteral("pid_grupo"), texto(QString::number(fUltimoFiltro.idGrupo))},
            {QStringLiteral("pid_empresa"), texto(QString::number(DM->getEmpresa()))},
            {QStringLiteral("pid_usuario"), texto(QString::number(DM->getUserID()))}};
}

// Prints the listed selection. The order counts: the report is loaded, then given its variables
// and data, then prepared, and shown last. The same report number goes to PrepararRelatorio and to
// provide.
void TdfmLista_Precos::Impressao()
{
    if (linhas.isEmpty())
    {
        Mensagem(QStringLiteral("Lista Vaiza"), MsgInformation);
        return;
    }
    if (!DmRelatorios)
        return;
    TReport &report = DmRelatorios->frxReport1();
    if (!DmRelatorios->PrepararRelatorio(92, report))
        return;
    const QVariantMap v = VariaveisImpressao();
    for (auto it = v.begin(); it != v.end(); ++it)
        report.setVariable(it.key(), it.value());
    try
    {
        DmRelatorios->store().provide(92, report, v);
        report.prepare();
        TdfmRelatorios::MostraRelatorio()(report);
    }
    catch (const std::exception &e)
    {
        Mensagem(QStringLiteral("Houve uma inconsistência durante o processo. Mensagem: ") + TextoErro(e), MsgError);
    }
}

// The three keys return without reaching QDialog; other keys go on to it, which keeps Esc closing
// the window.
void TdfmLista_Precos::keyPressEvent(QKeyEvent *e)
{
    switch (e->key())
    {
    case Qt::Key_F3: Pesquisar(); return;
    case Qt::Key_F12: btnLimpar->click(); return;
    case Qt::Key_F2:
        // The current row enters edition; on the individual page its cash price takes the focus.
        if (!linhas.isEmpty())
        {
            btnAplicar->setEnabled(true);
            if (pcAjuste->currentIndex() == 0)
                edPreco->setFocus();
        }
        return;
    default: QDialog::keyPressEvent(e);
    }
}

// Opens the product of the given row, or returns null for a row outside linhas.
TdfmProduto *TdfmLista_Precos::Detalhe(int linha)
{
    if (linha < 0 || linha >= linhas.size())
        return nullptr;
    // The window deletes itself on closing and the QPointer then turns null, so the next call
    // creates a new one. While it is open, the same window just changes product.
    if (!fDetalhe)
    {
        fDetalhe = new TdfmProduto(this);
        // Qt::Window gives it a frame of its own although it has a parent; the parent still
        // deletes it if this dialog goes first.
        fDetalhe->setWindowFlags(Qt::Window | Qt::WindowStaysOnTopHint);
        fDetalhe->setAttribute(Qt::WA_DeleteOnClose);
        fDetalhe->resize(1100, 680);
    }
    fDetalhe->MostraCodigo(linhas[linha].codigo);
    fDetalhe->show();
    fDetalhe->raise();
    fDetalhe->activateWindow();
    return fDetalhe;
}
