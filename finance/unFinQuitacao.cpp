// unFinQuitacao: settlement window.
#include "finance/unFinQuitacao.h"
#include "core/catalogues/uParametros.h"

#include "core/uEditNumero.h"
#include "core/uFiltroGrade.h"
#include "core/catalogues/uConstantes.h"
#include "core/catalogues/uPermissao.h"
#include "core/uMensagem.h"
#include "core/uRotinas.h"
#include "core/unDM.h"
#include "core/unPesquisar.h"
#include "finance/uFinanceiroUi.h"
#include "people/unRelatoriosPessoa.h"

#include <QCheckBox>
#include <QCloseEvent>
#include <QComboBox>
#include <QDateEdit>
#include <QDoubleSpinBox>
#include <QFormLayout>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QRadioButton>
#include <QRegularExpressionValidator>
#include <QStandardItemModel>
#include <QTabWidget>
#include <QTableWidget>
#include <QVBoxLayout>

#include <algorithm>

// Settles open titles: the user searches, ticks titles, types one or more payments and saves them
// together. btnBuscarClick loads titulos and builds the grid from it, ticks feed AtualizarSoma,
// and entering the payment tab runs entraQuitacao. Payments gather in pagamentos, through
// btnAdicionaClick or the cheque panel, and stay in memory until btnSalvarClick hands them with
// titles, interest, discount and credits to SalvaQuitacao. Grid row r must stay row r of titulos,
// since ticks, sums and menu actions use the same index for both. The same holds for grdPagamentos
// and pagamentos.
QPointer<TdfmFinQuitacao> dfmFinQuitacao;

namespace
{
// An amount typed in a box, as the settlement carries it: whole cents, exactly.
Currency Centavos(const QDoubleSpinBox *campo)
{
    return ValorCampo(campo).round(2);
}

// Title grid: caption and column of fn_fin_quitacao; the first grid column is the tick.
struct ColunaTitulo
{
    const char *campo;
    const char *titulo;
};
// The order matters: entry c is shown in grid column c + 1, and other code refers to entries by
// position, namely 6 for the days, 7 to 9 for money and primeiraOculta for the start of the hidden
// ones. Inserting an entry before any of these means moving those numbers too.
constexpr ColunaTitulo colunas[] = {
    {"numero", "Documento"},
    {"nfe_numero", "NFe/NFce"},
    {"emp_nome", "Empresa"},
    {"pes_nome", "Pessoa"},
    {"emissao", "Data de Emissão"},
    {"vencimento", "Vencimento"},
    {"dias", "Dias em Atraso"},
    {"valor", "Valor R$"},
    {"juros", "Juros"},
    {"valor_total", "Valor Total"},
    {"vendedor", "Vendedor"},
    {"observacao", "Observacação"},
    {"bol_nosso_numero", "Boleto Bancário"},
    {"remessa", "Remessa"},
    // Kept in the grid, hidden, for the clerk who shows them.
    {"id", "id"},
    {"desconto", "Desconto"},
    {"id_pessoa", "Cód. Pessoa"},
    {"id_empresa", "Cód. Empresa"},
    {"id_tipo_pagamento", "Cód. Tipo Pagamento"},
    {"id_regra_contabil", "Regra Contábil"},
    {"id_boleto", "Cód. Boleto"},
    {"id_cheque", "Cód. Cheque"},
    {"id_documento_parcela", "Cód. Documento Parcela"},
    {"id_extrato_origem", "Cód. Extrato Origem"},
    {"exclusao", "Exclusão"},
};
// The first hidden column, "id".
constexpr int primeiraOculta = 14;

// "Valor R$", "Juros" and "Valor Total".
bool ColunaDinheiro(int coluna)
{
    // Takes a position in colunas, not a grid column; in the grid these are columns 8 to 10.
    return coluna >= 7 && coluna <= 9;
}

QDoubleSpinBox *Valor(QWidget *parent, bool somenteLeitura = false)
{
    auto *s = new TEditNumero(parent);
    // A QDoubleSpinBox clamps what it is given to its range, which is 0 to 99,99 unless set, so
    // the wide range keeps large amounts whole. Negative values are allowed because the remaining
    // amount drops below zero when the payments exceed the titles.
    s->setRange(-1e9, 1e9);
    s->setDecimals(2);
    s->setGroupSeparatorShown(true);
    // Read-only stops typing but not setValue, so the computed boxes can still be filled by code.
    s->setReadOnly(somenteLeitura);
    s->setButtonSymbols(QAbstractSpinBox::NoButtons);
    return s;
}

} // namespace

TdfmFinQuitacao::TdfmFinQuitacao(QWidget *parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("dfmFinQuitacao"));
    setAttribute(Qt::WA_DeleteOnClose);
    setWindowTitle(QStringLiteral("..:: | Financeiro Quitação | ::.."));
    dfmFinQuitacao = this;
    // The new object is not stored here, yet carregaListas uses dmFinTitulos a few lines below, so
    // its constructor has to set that global. DM is passed as its parent.
    if (!dmFinTitulos)
        new TdmFinTitulos(DM);
    auto *raiz = new QVBoxLayout(this);
    raiz->addLayout(montaFiltros());
    pageQuitacao = new QTabWidget(this);
    pageQuitacao->addTab(montaGrade(), QStringLiteral("Parcela"));
    pageQuitacao->addTab(montaQuitacao(), QStringLiteral("Quitação"));
    raiz->addWidget(pageQuitacao, 1);
    raiz->addLayout(montaTotais());
    raiz->addLayout(montaBotoes());
    // The order of these calls is needed: the menu attaches to both grids, which the tabs have
    // created by now, and the lists are filled before ligaSinais so that choosing the initial
    // entries does not run the slots.
    montaMenu();
    carregaListas();
    ligaSinais();
    FormataDatas(this);
}

QGridLayout *TdfmFinQuitacao::montaFiltros()
{
    auto *g = new QGridLayout;
    edPessoa = new QLineEdit(this);
    edPessoa->setReadOnly(true);
    btnPessoa = new QPushButton(QStringLiteral("..."), this);
    btnLimparPessoa = new QPushButton(QStringLiteral("X"), this);
    btnLimparPessoa->setToolTip(QStringLiteral("Limpar campo pessoa"));
    edEmpresa = new QLineEdit(this);
    edEmpresa->setReadOnly(true);
    btnEmpresa = new QPushButton(QStringLiteral("..."), this);
    cmbTipoPessoa = new QComboBox(this);
    cmbTipoPessoa->addItems({QStringLiteral("Todos"), QStringLiteral("Fornecedor")});
    optReceber = new QRadioButton(QStringLiteral("A Receber"), this);
    optPagar = new QRadioButton(QStringLiteral("A Pagar"), this);
    optReceber->setChecked(true);
    edNumero = new QLineEdit(this);
    edBoleto = new QLineEdit(this);
    // The pattern also accepts an empty text, so both fields can be cleared to drop their filter.
    // One validator serves the two.
    const auto *digitos = new QRegularExpressionValidator(QRegularExpression(QStringLiteral("\\d*")), this);
    edNumero->setValidator(digitos);
    edBoleto->setValidator(digitos);
    edJuros = Valor(this);
    // This box holds a percentage, not an amount, so it replaces the wide money range set by
    // Valor.
    edJuros->setRange(0, 1000);
    cmbFormaPagamento = ListaMarcavel(this, ItensTipoPagamento({2, 5}));
    // The first payment kind starts ticked, and btnBuscarClick reads the ticks with MarcadosLista.
    // The checks cover an empty list and a model of another class.
    if (auto *m = qobject_cast<QStandardItemModel *>(cmbFormaPagamento->model()); m && m->rowCount() > 0)
        m->item(0)->setCheckState(Qt::Checked);

    auto *hp = new QHBoxLayout;
    hp->addWidget(edPessoa, 1);
    hp->addWidget(btnPessoa);
    hp->addWidget(btnLimparPessoa);
    hp->addWidget(cmbTipoPessoa);
    g->addWidget(new QLabel(QStringLiteral("Pessoa:"), this), 0, 0);
    g->addLayout(hp, 0, 1);
    auto *he = new QHBoxLayout;
    he->addWidget(edEmpresa, 1);
    he->addWidget(btnEmpresa);
    g->addWidget(new QLabel(QStringLiteral("Empresa:"), this), 1, 0);
    g->addLayout(he, 1, 1);
    auto *ht = new QHBoxLayout;
    ht->addWidget(optReceber);
    ht->addWidget(optPagar);
    ht->addStretch();
    g->addWidget(new QLabel(QStringLiteral("Tipo:"), this), 2, 0);
    g->addLayout(ht, 2, 1);
    g->addWidget(new QLabel(QStringLiteral("Vencimento:"), this), 0, 2);
    g->addLayout(FaixaDatas(this, chkVencimentoIni, dtVencimentoIni, chkVencimentoFim, dtVencimentoFim), 0, 3);
    g->addWidget(new QLabel(QStringLiteral("Emissão:"), this), 1, 2);
    g->addLayout(FaixaDatas(this, chkEmissaoIni, dtEmissaoIni, chkEmissaoFim, dtEmissaoFim), 1, 3);
    auto *hn = new QHBoxLayout;
    hn->addWidget(new QLabel(QStringLiteral("Número Doc.:"), this));
    hn->addWidget(edNumero);
    hn->addWidget(new QLabel(QStringLiteral("For. Pag."), this));
    hn->addWidget(cmbFormaPagamento);
    hn->addWidget(new QLabel(QStringLiteral("Juros %:"), this));
    hn->addWidget(edJuros);
    hn->addWidget(new QLabel(QStringLiteral("Boleto:"), this));
    hn->addWidget(edBoleto);
    g->addLayout(hn, 2, 2, 1, 2);
    g->setColumnStretch(1, 1);
    g->setColumnStretch(3, 1);
    return g;
}

QWidget *TdfmFinQuitacao::montaGrade()
{
    auto *pagina = new QWidget(this);
    auto *v = new QVBoxLayout(pagina);
    v->setContentsMargins(0, 0, 0, 0);
    grdQuitacao = new QTableWidget(pagina);
    v->addWidget(grdQuitacao, 1);
    grdQuitacao->setObjectName(QStringLiteral("grdQuitacao"));
    // One column more than colunas, for the tick in column 0.
    grdQuitacao->setColumnCount(int(std::size(colunas)) + 1);
    QStringList cab{QStringLiteral("[X]")};
    for (const ColunaTitulo &c : colunas)
        cab << QString::fromUtf8(c.titulo);
    grdQuitacao->setHorizontalHeaderLabels(cab);
    // Hidden from entry 14, "id", on, which is grid column 15 because of the tick column. The
    // cells are filled like the others.
    for (int c = primeiraOculta; c < int(std::size(colunas)); ++c)
        grdQuitacao->setColumnHidden(c + 1, true);
    grdQuitacao->setAlternatingRowColors(true);
    grdQuitacao->setSelectionBehavior(QAbstractItemView::SelectRows);
    // Cells cannot be edited, but the ticks still toggle: that depends on the item's checkable
    // flag, not on the edit triggers.
    grdQuitacao->setEditTriggers(QAbstractItemView::NoEditTriggers);
    grdQuitacao->horizontalHeader()->setSectionResizeMode(QHeaderView::ResizeToContents);
    lblRodapeGrade =
        FiltroERodape(grdQuitacao, v, QStringLiteral("lblRodapeGrade"), filtroQuitacao, [this] { somaRodapeGrade(); });
    // Called once by hand because lblRodapeGrade gets its value when FiltroERodape returns.
    somaRodapeGrade();
    return pagina;
}

// Builds one sum for each money column and lets TextoRodape compose the footer from the filter,
// the row count and these sums. The amounts are read from titulos by row index, not from the
// formatted cell texts, so the row numbers of the grid and of titulos have to match.
void TdfmFinQuitacao::somaRodapeGrade()
{
    QVector<TSomaRodape> somas;
    for (int c = 0; c < int(std::size(colunas)); ++c)
        if (ColunaDinheiro(c))
            somas.append({QString::fromUtf8(colunas[c].titulo),
                          [this, c](int r) { return titulos.currency(r, QLatin1String(colunas[c].campo)); }});
    lblRodapeGrade->setText(TextoRodape(filtroQuitacao, int(titulos.rows.size()), somas));
}

QWidget *TdfmFinQuitacao::montaQuitacao()
{
    auto *quitacao = new QWidget(this);
    auto *fq = new QGridLayout(quitacao);
    cmbCaixa = new QComboBox(quitacao);
    cmbFormaPagamentoQuitacao = new QComboBox(quitacao);
    dtQuitacao = new QDateEdit(QDate::currentDate(), quitacao);
    dtQuitacao->setCalendarPopup(true);
    edNumeroCartao = new QLineEdit(quitacao);
    dtVencimentoCartao = new QDateEdit(QDate::currentDate(), quitacao);
    txtValor = Valor(quitacao, true);
    txtJurosPagar = Valor(quitacao);
    txtDesconto = Valor(quitacao);
    txtTotal = Valor(quitacao, true);
    txtValorPago = Valor(quitacao);
    btnAdiciona = new QPushButton(QStringLiteral("Adicionar (F4)"), quitacao);
    int linha = 0;
    // Places a caption and its widget on the current line. It captures linha by reference, so each
    // ++linha between the calls moves the next pair down.
    const auto par = [&](const QString &rotulo, QWidget *w, int coluna) {
        fq->addWidget(new QLabel(rotulo, quitacao), linha, coluna);
        fq->addWidget(w, linha, coluna + 1);
    };
    par(QStringLiteral("Caixa:"), cmbCaixa, 0);
    par(QStringLiteral("Valor R$:"), txtValor, 2);
    ++linha;
    par(QStringLiteral("Tipo Pag.:"), cmbFormaPagamentoQuitacao, 0);
    par(QStringLiteral("Juros R$:"), txtJurosPagar, 2);
    ++linha;
    par(QStringLiteral("Data Quit:"), dtQuitacao, 0);
    par(QStringLiteral("Desconto R$:"), txtDesconto, 2);
    ++linha;
    par(QStringLiteral("Nº Cartão:"), edNumeroCartao, 0);
    par(QStringLiteral("Total R$:"), txtTotal, 2);
    ++linha;
    par(QStringLiteral("Dt Vencimento:"), dtVencimentoCartao, 0);
    par(QStringLiteral("Valor Pago R$:"), txtValorPago, 2);
    ++linha;
    btnCredito = new QPushButton(QStringLiteral("Aplicar Crédito do cliente como Desconto"), quitacao);
    btnDeletarCreditos = new QPushButton(QStringLiteral("Deletar Créditos Aplicados"), quitacao);
    fq->addWidget(btnCredito, linha, 0, 1, 2);
    fq->addWidget(btnAdiciona, linha, 3);
    ++linha;
    fq->addWidget(btnDeletarCreditos, linha, 0, 1, 2);
    ++linha;
    // linha is 7 here: five lines of fields and two of buttons. The cheque panel therefore spans
    // rows 0 to 6 in the fifth column, and the payments grid below takes row 7 across all five
    // columns. A line added above adjusts both by itself.
    fq->addWidget(montaCheque(quitacao), 0, 4, linha, 1);
    fq->setColumnStretch(4, 2);
    grdPagamentos = new QTableWidget(quitacao);
    grdPagamentos->setObjectName(QStringLiteral("grdPagamentos"));
    grdPagamentos->setColumnCount(4);
    grdPagamentos->setHorizontalHeaderLabels({QStringLiteral("Caixa"), QStringLiteral("Tipo Movimento"),
                                              QStringLiteral("Emissao"), QStringLiteral("Valor")});
    grdPagamentos->setEditTriggers(QAbstractItemView::NoEditTriggers);
    grdPagamentos->horizontalHeader()->setStretchLastSection(true);
    fq->addWidget(grdPagamentos, linha, 0, 1, 5);
    fq->setColumnStretch(1, 1);
    fq->setColumnStretch(3, 1);
    fq->setRowStretch(linha, 1);
    return quitacao;
}

QGroupBox *TdfmFinQuitacao::montaCheque(QWidget *quitacao)
{
    pnlCheque = new QGroupBox(QStringLiteral("..:: | CADASTRO DE CHEQUE PARA QUITAÇÃO | ::.."), quitacao);
    auto *fc = new QGridLayout(pnlCheque);
    edPessoaEndereco = new QLineEdit(pnlCheque);
    edPessoaEndereco->setReadOnly(true);
    btnPessoaEndereco = new QPushButton(QStringLiteral("..."), pnlCheque);
    dtEmissaoCheque = new QDateEdit(QDate::currentDate(), pnlCheque);
    dtVencimentoCheque = new QDateEdit(QDate::currentDate(), pnlCheque);
    txtValorCheque = Valor(pnlCheque);
    edNumeroCheque = new QLineEdit(pnlCheque);
    edNumeroCheque->setMaxLength(20);
    edAgencia = new QLineEdit(pnlCheque);
    edAgencia->setMaxLength(20);
    edBanco = new QLineEdit(pnlCheque);
    edBanco->setMaxLength(3);
    edContaCheque = new QLineEdit(pnlCheque);
    edContaCheque->setMaxLength(20);
    chkTerceiros = new QCheckBox(QStringLiteral("Cheque de Terceiros"), pnlCheque);
    chkCompensado = new QCheckBox(QStringLiteral("Cheque Compensado"), pnlCheque);
    edTitular = new QLineEdit(pnlCheque);
    edTitular->setMaxLength(100);
    edTitularDocumento = new QLineEdit(pnlCheque);
    edTitularDocumento->setMaxLength(14);
    btnConfirma = new QPushButton(QStringLiteral("Confirmar"), pnlCheque);
    btnCancelar = new QPushButton(QStringLiteral("Cancelar"), pnlCheque);
    auto *hpe = new QHBoxLayout;
    hpe->addWidget(edPessoaEndereco, 1);
    hpe->addWidget(btnPessoaEndereco);
    int lc = 0;
    const auto cheque = [&](const QString &rotulo, QWidget *w, int coluna) {
        fc->addWidget(new QLabel(rotulo, pnlCheque), lc, coluna);
        fc->addWidget(w, lc, coluna + 1);
    };
    fc->addWidget(new QLabel(QStringLiteral("Pessoa:"), pnlCheque), lc, 0);
    // The person field spans the three columns beside its caption, and lc++ moves on only after
    // the row has been used for both.
    fc->addLayout(hpe, lc++, 1, 1, 3);
    cheque(QStringLiteral("Emissão:"), dtEmissaoCheque, 0);
    cheque(QStringLiteral("Vencimento:"), dtVencimentoCheque, 2);
    ++lc;
    cheque(QStringLiteral("Valor:"), txtValorCheque, 0);
    cheque(QStringLiteral("Número:"), edNumeroCheque, 2);
    ++lc;
    cheque(QStringLiteral("Banco:"), edBanco, 0);
    cheque(QStringLiteral("Agência:"), edAgencia, 2);
    ++lc;
    cheque(QStringLiteral("Conta:"), edContaCheque, 0);
    fc->addWidget(chkTerceiros, lc, 2);
    fc->addWidget(chkCompensado, lc++, 3);
    cheque(QStringLiteral("Titular:"), edTitular, 0);
    cheque(QStringLiteral("Documento Titular:"), edTitularDocumento, 2);
    ++lc;
    fc->addWidget(btnConfirma, lc, 2);
    fc->addWidget(btnCancelar, lc, 3);
    // Starts hidden: btnAdicionaClick shows it for payment kind 5, and btnCancelarClick hides and
    // empties it.
    pnlCheque->hide();
    return pnlCheque;
}

QGridLayout *TdfmFinQuitacao::montaTotais()
{
    auto *rodape = new QGridLayout;
    chkSelecionar = new QCheckBox(QStringLiteral("Selecionar todos"), this);
    chkVisualizaRecibo = new QCheckBox(QStringLiteral("Visualiza Recibo"), this);
    const auto rotulo = [this] { return new QLabel(QStringLiteral("0,00"), this); };
    lblSelecionados = new QLabel(QStringLiteral("0"), this);
    lblTotalReceber = rotulo();
    lblJurosMultas = rotulo();
    lblAtrasados = rotulo();
    lblTotalCorrigido = rotulo();
    lblDesconto = rotulo();
    lblTotal = rotulo();
    const QVector<QPair<QString, QLabel *>> totais = {{QStringLiteral("Selecionados:"), lblSelecionados},
                                                      {QStringLiteral("Total á Receber:"), lblTotalReceber},
                                                      {QStringLiteral("Juros + Multa:"), lblJurosMultas},
                                                      {QStringLiteral("Atrasados:"), lblAtrasados},
                                                      {QStringLiteral("Total Corrigido:"), lblTotalCorrigido},
                                                      {QStringLiteral("Desconto:"), lblDesconto},
                                                      {QStringLiteral("Total:"), lblTotal}};
    rodape->addWidget(chkSelecionar, 0, 0);
    rodape->addWidget(chkVisualizaRecibo, 1, 0);
    for (int i = 0; i < totais.size(); ++i)
    {
        // Fills two rows downwards, then moves one caption and value pair to the right; column 0
        // belongs to the check boxes. For i = 3 this gives row 1, caption in column 3 and value in
        // column 4; for i = 6, row 0 and columns 7 and 8.
        rodape->addWidget(new QLabel(totais[i].first, this), i % 2, 1 + (i / 2) * 2, Qt::AlignRight);
        rodape->addWidget(totais[i].second, i % 2, 2 + (i / 2) * 2);
    }
    return rodape;
}

QHBoxLayout *TdfmFinQuitacao::montaBotoes()
{
    auto *barra = new QHBoxLayout;
    btnBuscar = new QPushButton(QStringLiteral("&Buscar (F10)"), this);
    btnLimpar = new QPushButton(QStringLiteral("&Limpar (F6)"), this);
    btnSalvar = new QPushButton(QStringLiteral("Salvar (F3)"), this);
    // Not the same as btnLimpar: this one empties the payments typed, while btnLimpar empties the
    // filters and the titles.
    btnExcluir = new QPushButton(QStringLiteral("Limpar (F5)"), this);
    btnFechar = new QPushButton(QStringLiteral("&Fechar (ESC)"), this);
    BitBtn2 = new QPushButton(QStringLiteral("Movimentação Financeira"), this);
    // Each pair holds a reference to the member pointer, so assigning botao in the loop below sets
    // btnPrimeiro and the others themselves.
    const QVector<std::pair<QPushButton *&, std::pair<const char *, const char *>>> navegacao = {
        {btnPrimeiro, {"|<", "Primeiro registro"}},
        {btnAnterior, {"<", "Registro anterior"}},
        {btnProximo, {">", "Próximo registro"}},
        {btnUltimo, {">|", "Último registro"}}};
    for (const auto &[botao, texto] : navegacao)
    {
        botao = new QPushButton(QString::fromUtf8(texto.first), this);
        botao->setToolTip(QString::fromUtf8(texto.second));
        // Without rows there is nowhere to move; atualizaNavegacao enables the buttons once the
        // grid has some.
        botao->setEnabled(false);
    }
    // Saving stays closed until AtualizarSoma finds ticked titles of a single company.
    btnSalvar->setEnabled(false);
    btnExcluir->setEnabled(false);
    for (QPushButton *b : {btnBuscar, btnLimpar, btnSalvar, btnExcluir})
        barra->addWidget(b);
    for (QPushButton *b : {btnPrimeiro, btnAnterior, btnProximo, btnUltimo})
        barra->addWidget(b);
    barra->addWidget(BitBtn2);
    barra->addStretch();
    barra->addWidget(btnFechar);
    return barra;
}

// The pop-up of the titles and the payments.
void TdfmFinQuitacao::montaMenu()
{
    popQuitacao = new QMenu(this);
    VisualizarImpressoRomaneio1 = popQuitacao->addAction(QStringLiteral("Visualizar Impressão Romaneio"));
    trocarempresa = popQuitacao->addAction(QStringLiteral("Trocar Empresa"));
    ReimprimirRecibo1 = popQuitacao->addAction(QStringLiteral("Reeprimir Recibo"));
    ReimprimirRecibo1->setVisible(false);
    RemoverQuitacao1 = popQuitacao->addAction(QStringLiteral("Remover Quitacao"));
    // Both grids share the one menu. Its title actions look at the current row of grdQuitacao and
    // the removal looks at grdPagamentos, whichever of the two was clicked.
    for (QTableWidget *grade : {grdQuitacao, grdPagamentos})
    {
        grade->setContextMenuPolicy(Qt::CustomContextMenu);
        connect(grade, &QWidget::customContextMenuRequested, this,
                [this, grade](const QPoint &pos) { grdQuitacaoDBTableView1CellClick(grade, pos); });
    }
    connect(VisualizarImpressoRomaneio1, &QAction::triggered, this, &TdfmFinQuitacao::VisualizarImpressoRomaneio1Click);
    connect(trocarempresa, &QAction::triggered, this, &TdfmFinQuitacao::trocarempresaClick);
    connect(RemoverQuitacao1, &QAction::triggered, this, &TdfmFinQuitacao::RemoverQuitacao1Click);
}

// A right click opens the pop-up at the mouse on the row under it.
void TdfmFinQuitacao::grdQuitacaoDBTableView1CellClick(QTableWidget *grade, const QPoint &pos)
{
    // The actions work on the current row, so the row under the mouse has to become current before
    // popQuitacaoPopup decides what to enable. A click on the empty area leaves the current row as
    // it was.
    if (const QModelIndex i = grade->indexAt(pos); i.isValid())
        grade->setCurrentCell(i.row(), i.column());
    popQuitacaoPopup();
    popQuitacao->popup(grade->viewport()->mapToGlobal(pos));
}

void TdfmFinQuitacao::carregaListas()
{
    const TDBResult formas = dmFinTitulos->FormasQuitacao();
    for (int i = 0; i < formas.rows.size(); ++i)
        cmbFormaPagamentoQuitacao->addItem(formas.text(i, QStringLiteral("tip_pag_descricao")),
                                           formas.integer(i, QStringLiteral("id")));
    // Starts with the kind whose id is 1. If the list lacks it, findData gives -1 and nothing is
    // selected; the kind then reads as 0, which btnAdicionaClick refuses.
    cmbFormaPagamentoQuitacao->setCurrentIndex(cmbFormaPagamentoQuitacao->findData(1));
    // Set by hand because the signal that normally switches this box is connected later, in
    // ligaSinais.
    edNumeroCartao->setEnabled(false);
    chkVisualizaRecibo->setChecked(
        ParametroBool(PAR_FINANCEIRO_QUITACAO_SELECAO_DE_IMPRESSAO_DO_RECIBO, DM->getEmpresa()));
}

void TdfmFinQuitacao::showEvent(QShowEvent *e)
{
    QWidget::showEvent(e);
    // Qt sends a show event again when a window is hidden and shown or restored, so the flag keeps
    // the defaults from overwriting the company and rate the user has chosen since.
    if (fMostrado)
        return;
    fMostrado = true;
    FormShow();
}

void TdfmFinQuitacao::FormShow()
{
    if (EmpresasAtivas() == 1)
    {
        QString empresa;
        if (EmpresaPadraoUsuario(id_empresa, empresa))
            edEmpresa->setText(empresa);
    }
    // Read after the company has been set, because the default rate is looked up per company; with
    // no parameter it is 0.
    edJuros->setValue(ParametroNumero(PAR_FINANCEIRO_CONTAS_RECEBER_JUROS_PADRAO_RECEBER_EMP, id_empresa).value_or(0));
}

void TdfmFinQuitacao::edEmpresaButtonClick()
{
    EscolheEmpresaCampo(this, edEmpresa, id_empresa);
    // The company field has no change signal connected, so its handler is called directly,
    // whatever came out of the choice.
    edEmpresaChange();
}

void TdfmFinQuitacao::ligaSinais()
{
    connect(btnBuscar, &QPushButton::clicked, this, &TdfmFinQuitacao::btnBuscarClick);
    connect(btnLimpar, &QPushButton::clicked, this, &TdfmFinQuitacao::btnLimparClick);
    connect(btnSalvar, &QPushButton::clicked, this, &TdfmFinQuitacao::btnSalvarClick);
    connect(btnAdiciona, &QPushButton::clicked, this, &TdfmFinQuitacao::btnAdicionaClick);
    connect(btnFechar, &QPushButton::clicked, this, &QWidget::close);
    connect(btnExcluir, &QPushButton::clicked, this, &TdfmFinQuitacao::btnExcluirClick);
    // Uses clicked, not toggled, so a change of this box made by code would not tick the titles.
    connect(chkSelecionar, &QCheckBox::clicked, this, &TdfmFinQuitacao::chkSelecionarClick);
    // itemChanged also fires for cells set by code, which is why btnBuscarClick and marcaTodos
    // block the grid's signals while they write.
    connect(grdQuitacao, &QTableWidget::itemChanged, this,
            &TdfmFinQuitacao::grdQuitacaoDBTableView1marcaPropertiesChange);
    // The box has no signal for gaining focus; eventFilter catches it instead.
    txtValorPago->installEventFilter(this);
    connect(pageQuitacao, &QTabWidget::currentChanged, this, &TdfmFinQuitacao::pageQuitacaoChange);
    connect(cmbFormaPagamentoQuitacao, &QComboBox::currentIndexChanged, this,
            &TdfmFinQuitacao::cmbFormaPagamentoQuitacaoChange);
    connect(txtJurosPagar, &QDoubleSpinBox::editingFinished, this, &TdfmFinQuitacao::txtJurosPagarExit);
    connect(optReceber, &QRadioButton::clicked, this, &TdfmFinQuitacao::optReceberClick);
    connect(optPagar, &QRadioButton::clicked, this, &TdfmFinQuitacao::optPagarClick);
    connect(btnConfirma, &QPushButton::clicked, this, &TdfmFinQuitacao::btnConfirmaClick);
    connect(btnCancelar, &QPushButton::clicked, this, &TdfmFinQuitacao::btnCancelarClick);
    connect(btnCredito, &QPushButton::clicked, this, &TdfmFinQuitacao::btnCreditoClick);
    connect(btnDeletarCreditos, &QPushButton::clicked, this, &TdfmFinQuitacao::btnDeletarCreditosClick);
    connect(BitBtn2, &QPushButton::clicked, this, &TdfmFinQuitacao::BitBtn2Click);
    connect(btnPrimeiro, &QPushButton::clicked, this, [this] { vaiPara(0); });
    connect(btnAnterior, &QPushButton::clicked, this, [this] { vaiPara(grdQuitacao->currentRow() - 1); });
    connect(btnProximo, &QPushButton::clicked, this, [this] { vaiPara(grdQuitacao->currentRow() + 1); });
    connect(btnUltimo, &QPushButton::clicked, this, [this] { vaiPara(grdQuitacao->rowCount() - 1); });
    // Each button is enabled only while its move is possible: after a move, a search or a cleaning.
    connect(grdQuitacao, &QTableWidget::currentCellChanged, this, &TdfmFinQuitacao::atualizaNavegacao);
    // These signals come from the model and not from the widget, so they still arrive while
    // btnBuscarClick blocks the signals of the grid. Connecting just currentCellChanged would
    // leave the buttons outdated after a search.
    for (auto sinal : {&QAbstractItemModel::rowsInserted, &QAbstractItemModel::rowsRemoved})
        connect(grdQuitacao->model(), sinal, this, &TdfmFinQuitacao::atualizaNavegacao);
    ligaCheque();
    ligaFiltros();
}

void TdfmFinQuitacao::btnExcluirClick()
{
    pagamentos.clear();
    mostraPagamentos();
}

// The payments typed belong to the titles ticked and to the cashbox chosen: another search, another kind or a
// settlement saved or refused for titles or a cashbox that changed leaves none of them behind.
void TdfmFinQuitacao::descartaPagamentos()
{
    pagamentos.clear();
    mostraPagamentos();
    // The amounts go to zero with the payments; entraQuitacao fills them again from the ticks when
    // the payment tab is entered.
    for (QDoubleSpinBox *s : {txtValor, txtJurosPagar, txtDesconto, txtTotal, txtValorPago})
        s->setValue(0);
}

// Only the tick recomputes: the editable interest and total columns stay in memory.
void TdfmFinQuitacao::grdQuitacaoDBTableView1marcaPropertiesChange(QTableWidgetItem *item)
{
    if (item->column() == 0)
        AtualizarSoma();
}

void TdfmFinQuitacao::txtValorPagoEnter()
{
    // Entering the box proposes what is still to be paid and replaces what was there, so after
    // adding a partial payment the user finds the rest already filled in.
    calculaValorPago();
}

bool TdfmFinQuitacao::eventFilter(QObject *alvo, QEvent *e)
{
    if (alvo == txtValorPago && e->type() == QEvent::FocusIn)
        txtValorPagoEnter();
    // The event is passed on and not consumed; the box still needs it to take the focus.
    return QWidget::eventFilter(alvo, e);
}

void TdfmFinQuitacao::chkSelecionarClick(bool marca)
{
    marcaTodos(marca);
}

void TdfmFinQuitacao::pageQuitacaoChange(int pagina)
{
    // Page 1 is the payment tab. Going back to the titles closes the cheque panel and drops what
    // was typed in it, so a search, which returns to page 0, does so too when it starts from the
    // payment tab.
    if (pagina == 1)
        entraQuitacao();
    else
        btnCancelarClick();
}

void TdfmFinQuitacao::cmbFormaPagamentoQuitacaoChange()
{
    const int f = cmbFormaPagamentoQuitacao->currentData().toInt();
    // Kinds 3 and 4 are the ones for which btnAdicionaClick requires a card number; the two
    // conditions have to change together.
    edNumeroCartao->setEnabled(f == 3 || f == 4);
}

void TdfmFinQuitacao::txtJurosPagarExit()
{
    // Interest and discount exclude each other: an interest above zero locks the discount. The
    // discount is zeroed in both cases, so it has to be entered after the interest.
    txtDesconto->setEnabled(Centavos(txtJurosPagar) <= 0);
    txtDesconto->setValue(0);
}

// Customer credit is spent on receivables only; any switch of the kind closes its buttons.
void TdfmFinQuitacao::optReceberClick()
{
    descartaPagamentos();
    // Receivables and payables have separate default rates, so each switch loads its own. The
    // titles' interest follows only at the next search, which keeps the rate it used in dJuros.
    edJuros->setValue(ParametroNumero(PAR_FINANCEIRO_CONTAS_RECEBER_JUROS_PADRAO_RECEBER_EMP, id_empresa).value_or(0));
    btnCredito->setEnabled(false);
    btnDeletarCreditos->setEnabled(false);
}

void TdfmFinQuitacao::optPagarClick()
{
    descartaPagamentos();
    edJuros->setValue(ParametroNumero(PAR_FINANCEIRO_CONTAS_PAGAR_JUROS_PADRAO_PAGAR_EMP, id_empresa).value_or(0));
    btnCredito->setEnabled(false);
    btnDeletarCreditos->setEnabled(false);
    // btnSalvarClick sends credits for receivables alone, so the ones chosen are dropped here
    // together with the discount they produced.
    descartaCreditos();
}

void TdfmFinQuitacao::chkTerceirosClick(bool terceiros)
{
    edTitular->setEnabled(terceiros);
    edTitularDocumento->setEnabled(terceiros);
}

void TdfmFinQuitacao::ligaCheque()
{
    // toggled also fires when limpaCheque unticks the box by code, which locks the holder's fields
    // again. The box starts unticked and emits nothing then, so the two lines below set the
    // initial state.
    connect(chkTerceiros, &QCheckBox::toggled, this, &TdfmFinQuitacao::chkTerceirosClick);
    edTitular->setEnabled(false);
    edTitularDocumento->setEnabled(false);
    connect(btnPessoaEndereco, &QPushButton::clicked, this, &TdfmFinQuitacao::edPessoaEnderecoButtonClick);
}

void TdfmFinQuitacao::edPessoaEnderecoButtonClick()
{
    QString codigo, nome;
    const QString texto = edPessoaEndereco->text();
    // Cleared before the search, so closing it without a choice leaves neither an id nor a name.
    // The previous text has been copied first to serve as the search text.
    id_pessoa_endereco = 0;
    if (PesquisaEscolhe([&texto](TdfmPesquisar &p) { p.Pesquisar_Pessoa_Endereco(texto); }, codigo, nome, this))
        id_pessoa_endereco = codigo.toInt();
    edPessoaEndereco->setText(id_pessoa_endereco ? nome : QString());
}

// The person and company filters; another company searches again when titles are listed.
void TdfmFinQuitacao::ligaFiltros()
{
    connect(btnPessoa, &QPushButton::clicked, this, [this] { edPessoaPropertiesButtonClick(0); });
    connect(btnLimparPessoa, &QPushButton::clicked, this, [this] { edPessoaPropertiesButtonClick(1); });
    connect(btnEmpresa, &QPushButton::clicked, this, &TdfmFinQuitacao::edEmpresaButtonClick);
}

// The person field's two buttons: 0 looks a person up, 1 clears the filter.
void TdfmFinQuitacao::edPessoaPropertiesButtonClick(int botao)
{
    // The filter is dropped before either action, so giving up the lookup also means searching
    // without a person.
    id_pessoa = 0;
    if (botao == 0)
    {
        QString nome;
        if (!EscolhePessoa(this, id_pessoa, nome))
            id_pessoa = 0;
        edPessoa->setText(id_pessoa ? nome : QString());
        return;
    }
    edPessoa->clear();
    edPessoa->setFocus();
}

void TdfmFinQuitacao::edEmpresaChange()
{
    if (grdQuitacao->rowCount() > 0)
        btnBuscarClick();
}

Currency TdfmFinQuitacao::campo(int linha, const char *nome) const
{
    // Cents are fixed per title before adding, as btnSalvarClick does with the values it sends, so
    // the sums on screen are made of the same figures.
    return titulos.currency(linha, QLatin1String(nome)).round(2);
}

// Gives the ticked rows in grid order. Callers use the numbers as indexes into titulos and take
// the first one as the title that decides person and accounting rule. Each row must already have
// its tick item in column 0, since the pointer is not tested.
QVector<int> TdfmFinQuitacao::marcados() const
{
    QVector<int> l;
    for (int r = 0; r < grdQuitacao->rowCount(); ++r)
        if (grdQuitacao->item(r, 0)->checkState() == Qt::Checked)
            l << r;
    return l;
}

void TdfmFinQuitacao::btnBuscarClick()
{
    descartaPagamentos();
    // The search decides which box is open: with a rate above zero the interest, otherwise the
    // discount.
    txtJurosPagar->setEnabled(edJuros->value() > 0);
    txtDesconto->setEnabled(edJuros->value() <= 0);
    pageQuitacao->setCurrentIndex(0);
    // Keeps the rate this search was made with. btnSalvarClick sends this value, so typing another
    // rate afterwards does not part the rate from the interest already calculated.
    dJuros = edJuros->value();
    TFiltroQuitacao f;
    f.pagar = optPagar->isChecked();
    f.juros = dJuros;
    f.carencia = ParametroInt(PAR_FINANCEIRO_QUITACAO_DIAS_DE_CARENCIA, DM->getEmpresa()).value_or(0);
    f.idEmpresa = id_empresa;
    f.idPessoa = id_pessoa;
    f.emissaoDe = DataMarcada(chkEmissaoIni, dtEmissaoIni);
    f.emissaoAte = DataMarcada(chkEmissaoFim, dtEmissaoFim);
    f.vencimentoDe = DataMarcada(chkVencimentoIni, dtVencimentoIni);
    f.vencimentoAte = DataMarcada(chkVencimentoFim, dtVencimentoFim);
    f.numero = edNumero->text();
    f.boleto = edBoleto->text();
    f.tiposPagamento = MarcadosLista(cmbFormaPagamento);
    f.fornecedor = cmbTipoPessoa->currentIndex() == 1;
    try
    {
        titulos = dmFinTitulos->TitulosQuitacao(f);
    }
    catch (const std::exception &e)
    {
        MostraFalha(QString(), e);
        // With an empty result the code below empties the grid and the sums, so no title of the
        // earlier search can be ticked after a failure.
        titulos = TDBResult();
    }
    // Needed for correctness too: setItem on column 0 would emit itemChanged and run AtualizarSoma
    // while later rows still have no tick item, and marcados would follow a null pointer. The
    // block lasts until the method returns.
    const QSignalBlocker bloqueio(grdQuitacao);
    grdQuitacao->setRowCount(int(titulos.rows.size()));
    for (int r = 0; r < titulos.rows.size(); ++r)
    {
        auto *marca = new QTableWidgetItem;
        marca->setFlags(Qt::ItemIsUserCheckable | Qt::ItemIsEnabled | Qt::ItemIsSelectable);
        marca->setCheckState(Qt::Unchecked);
        grdQuitacao->setItem(r, 0, marca);
        for (int c = 0; c < int(std::size(colunas)); ++c)
        {
            // Entry 6 is "dias", whose sign is turned round for display: -5 becomes 5 days late,
            // and 3 days still to go become 0. titulos keeps the original sign, which
            // AtualizarSoma relies on.
            QVariant v = titulos.value(r, QLatin1String(colunas[c].campo));
            // The listing's days run to the due date (negative once past it); a title not yet due is not late.
            if (c == 6)
                v = qMax(0, -v.toInt());
            const bool dinheiro = ColunaDinheiro(c);
            auto *i = new QTableWidgetItem(dinheiro ? Moeda(titulos.currency(r, QLatin1String(colunas[c].campo)))
                                                    : TextoDado(v));
            if (dinheiro || c == 6)
                i->setTextAlignment(Qt::AlignRight | Qt::AlignVCenter);
            grdQuitacao->setItem(r, c + 1, i);
        }
    }
    // The rows are new, so the grid filter is applied to them again.
    filtroQuitacao->Aplica();
    lblSelecionados->setText(QStringLiteral("0"));
    // No new row is ticked, so this zeroes the totals, disables saving and makes the payment tab
    // visible again.
    AtualizarSoma();
}

void TdfmFinQuitacao::btnLimparClick()
{
    id_empresa = id_pessoa = 0;
    edEmpresa->clear();
    edPessoa->clear();
    edNumero->clear();
    cmbTipoPessoa->setCurrentIndex(0);
    // titulos and the grid are emptied together, so that no row number of one points past the
    // other.
    titulos = TDBResult();
    grdQuitacao->setRowCount(0);
    descartaPagamentos();
    filtroQuitacao->Aplica();
    AtualizarSoma();
}

void TdfmFinQuitacao::marcaTodos(bool marca)
{
    {
        // Without the block each tick changed would run AtualizarSoma, which also reloads the
        // cashboxes. The inner scope ends the block before the single update below.
        const QSignalBlocker bloqueio(grdQuitacao);
        for (int r = 0; r < grdQuitacao->rowCount(); ++r)
            grdQuitacao->item(r, 0)->setCheckState(marca ? Qt::Checked : Qt::Unchecked);
    }
    AtualizarSoma();
}

void TdfmFinQuitacao::carregaCaixas(int idEmpresa)
{
    // Read before the list is reloaded, while the old selection is still there.
    const int anterior = cmbCaixa->currentData().toInt();
    CarregaCaixasAbertas(cmbCaixa, idEmpresa);
    const bool manter = ParametroBool(PAR_FINANCEIRO_QUITACAO_MATER_CAIXA_APOS_BAIXA, idEmpresa);
    const int lembrado = manter ? cmbCaixa->findData(caixaLembrado) : cmbCaixa->findData(anterior);
    // With the parameter on, the cashbox of the last saved settlement is wanted, and failing that
    // the last of the list; with it off, the previous selection, and failing that the first. With
    // three cashboxes and the wanted one missing, that is index 2 or index 0. An empty list leaves
    // no selection, which btnAdicionaClick refuses.
    cmbCaixa->setCurrentIndex(lembrado >= 0 ? lembrado : (manter ? cmbCaixa->count() - 1 : 0));
}

// Recomputes everything that depends on the ticks: the sums, the visibility of the payment tab,
// the save button and the cashboxes. Example: a title of 100,00 past due with 5,00 interest and
// one of 50,00 with 10,00 discount give total 150,00, late 100,00, interest 5,00, discount 10,00
// and corrected total 145,00.
void TdfmFinQuitacao::AtualizarSoma()
{
    dTotal = dTotalCorrigido = dAtrasado = dJurosMultas = dDescontos = 0;
    const QVector<int> m = marcados();
    int empresa = 0;
    bool variasEmpresas = false;
    for (int r : m)
    {
        dTotal += campo(r, "valor");
        // In titulos the days are negative once the due date has passed, unlike the number shown
        // in the grid.
        if (titulos.integer(r, QStringLiteral("dias")) < 0)
            dAtrasado += campo(r, "valor");
        if (campo(r, "juros") > 0)
            dJurosMultas += campo(r, "juros");
        dDescontos += campo(r, "desconto");
        const int e = titulos.value(r, QStringLiteral("id_empresa")).toInt();
        // Zero means no company seen so far; the first ticked title sets the one against which the
        // others are compared.
        if (empresa == 0)
            empresa = e;
        else if (e != empresa)
            variasEmpresas = true;
    }
    dTotalCorrigido = dTotal + dJurosMultas - dDescontos;
    // One settlement belongs to one company: titles of two companies cannot be settled together.
    pageQuitacao->setTabVisible(1, !variasEmpresas);
    btnSalvar->setEnabled(!variasEmpresas && !m.isEmpty());
    // The cashboxes listed are those of the first ticked title's company. With nothing ticked the
    // list is left as it is.
    if (empresa > 0)
        carregaCaixas(empresa);
    lblSelecionados->setText(QString::number(m.size()));
    lblTotal->setText(Moeda(dTotal));
    lblTotalCorrigido->setText(Moeda(dTotalCorrigido));
    lblAtrasados->setText(Moeda(dAtrasado));
    lblJurosMultas->setText(Moeda(dJurosMultas));
    lblDesconto->setText(Moeda(dDescontos));
    lblTotalReceber->setText(Moeda(dTotalCorrigido));
}

// Runs on each entry to the payment tab. Value and interest are taken again from the ticked
// titles, so an interest typed on an earlier visit is replaced, while payments already added
// remain and are deducted by calculaValorPago.
void TdfmFinQuitacao::entraQuitacao()
{
    Currency valor, juros;
    for (int r : marcados())
    {
        valor += campo(r, "valor");
        juros += campo(r, "juros");
    }
    MostraValor(txtValor, valor);
    MostraValor(txtJurosPagar, juros);
    txtDesconto->setEnabled(juros <= 0);
    MostraValor(txtTotal, valor + juros);
    calculaValorPago();
    cmbCaixa->setFocus();
}

// Works out what is still open after the payments added. Example with value 100,00 and payments of
// 30,00: without interest and with 10,00 discount, the total shows 70,00 and the proposed payment
// 60,00; with 5,00 interest both show 75,00, because the discount counts only when there is no
// interest.
void TdfmFinQuitacao::calculaValorPago()
{
    Currency somaPagamentos;
    for (const TPagamentoQuitacao &p : pagamentos)
        somaPagamentos += p.valor;
    const Currency valor = Centavos(txtValor), juros = Centavos(txtJurosPagar), pago = somaPagamentos.round(2);
    MostraValor(txtTotal, valor + juros - pago);
    MostraValor(txtValorPago, juros <= 0 ? valor - Centavos(txtDesconto) - pago : valor + juros - pago);
}

void TdfmFinQuitacao::mostraPagamentos()
{
    // The rows follow the order of pagamentos exactly, because RemoverQuitacao1Click uses the row
    // number as the index to remove. Rebuild the grid here after any change to the list.
    grdPagamentos->setRowCount(pagamentos.size());
    for (int r = 0; r < pagamentos.size(); ++r)
    {
        const TPagamentoQuitacao &p = pagamentos[r];
        grdPagamentos->setItem(r, 0, new QTableWidgetItem(QString::number(p.idCaixa)));
        // The movement letter comes from the kind chosen: "D" for payables, "C" for receivables.
        // It is display only and not stored in the payment.
        grdPagamentos->setItem(r, 1,
                               new QTableWidgetItem(optPagar->isChecked() ? QStringLiteral("D") : QStringLiteral("C")));
        grdPagamentos->setItem(r, 2, new QTableWidgetItem(p.data.toString(QStringLiteral("dd/MM/yyyy"))));
        grdPagamentos->setItem(r, 3, new QTableWidgetItem(Moeda(p.valor)));
    }
    btnExcluir->setEnabled(!pagamentos.isEmpty());
}

// Checks the form and appends one payment to the list in memory; several may be added for the same
// titles. Each check that fails shows its message and returns with the form unchanged.
void TdfmFinQuitacao::btnAdicionaClick()
{
    const int caixa = cmbCaixa->currentData().toInt();
    if (caixa <= 0)
    {
        Mensagem(QStringLiteral("Favor selecionar um caixa para quitação, caso não apareça nenhum ir em: financeiro > "
                                "caixa > abrir caixa."),
                 MsgInformation);
        return;
    }
    // A settlement may not be dated before its cashbox was opened: opened on the 10th, the 9th is
    // refused and the 10th passes. An invalid opening date skips the check.
    if (const QDate abertura = dmFinTitulos->AberturaCaixa(caixa); abertura.isValid() && abertura > dtQuitacao->date())
    {
        Mensagem(QStringLiteral("Data de lançamento menor que a data de abertura do caixa."), MsgInformation);
        return;
    }
    const QVector<int> m = marcados();
    if (m.isEmpty())
    {
        Mensagem(QStringLiteral("Não existe nenhuma lançamento."), MsgInformation);
        return;
    }
    // The first ticked title stands for all of them here, as it does for the person of the payment
    // below.
    if (titulos.value(m[0], QStringLiteral("id_regra_contabil")).toInt() <= 0)
    {
        Mensagem(QStringLiteral("Não existe regra contábil para esse lançamento, lançamento não autorizado."),
                 MsgInformation);
        return;
    }
    const int forma = cmbFormaPagamentoQuitacao->currentData().toInt();
    if ((forma == 3 || forma == 4) && edNumeroCartao->text().trimmed().isEmpty())
    {
        Mensagem(QStringLiteral("Informar o número do cartão"), MsgInformation);
        return;
    }
    if (Centavos(txtValorPago) <= 0)
    {
        Mensagem(QStringLiteral("Favor informar um pagamento válido!"), MsgInformation);
        return;
    }
    if (forma <= 0)
    {
        Mensagem(QStringLiteral("Informar a forma de pagamento."), MsgInformation);
        return;
    }
    // Kind 5 needs the cheque's data first: the panel opens with the amount proposed, and the
    // payment is added by btnConfirmaClick, not here.
    if (forma == 5)
    {
        MostraValor(txtValorCheque, Centavos(txtValorPago));
        pnlCheque->show();
        return;
    }
    TPagamentoQuitacao p;
    p.idTipoPagamento = forma;
    p.valor = Centavos(txtValorPago);
    p.data = dtQuitacao->date();
    p.idCaixa = caixa;
    p.idPessoa = titulos.value(m[0], QStringLiteral("id_pessoa")).toInt();
    // The card fields are filled for the two card kinds alone, so a number left over in the box
    // does not travel with another kind.
    if (forma == 3 || forma == 4)
    {
        p.cartaoNumero = edNumeroCartao->text();
        p.cartaoVencimento = dtVencimentoCartao->date();
    }
    pagamentos << p;
    mostraPagamentos();
    // Proposes the remaining amount at once: after 40,00 of 100,00 without interest or discount,
    // the box shows 60,00.
    calculaValorPago();
}

void TdfmFinQuitacao::btnSalvarClick()
{
    TQuitacao q;
    q.pagar = optPagar->isChecked();
    for (int r : marcados())
        q.titulos << TTituloQuitacao{titulos.value(r, QStringLiteral("id")).toInt(),
                                     titulos.value(r, QStringLiteral("id_pessoa")).toInt(),
                                     titulos.currency(r, QStringLiteral("valor")).round(2),
                                     titulos.currency(r, QStringLiteral("juros")).round(2),
                                     titulos.currency(r, QStringLiteral("valor_total")).round(2)};
    q.pagamentos = pagamentos;
    q.jurosInformado = Centavos(txtJurosPagar);
    q.desconto = Centavos(txtDesconto);
    // The rate of the search, not the one now in the box, because the interest of the titles came
    // from it.
    q.taxaJuros = dJuros;
    // Each credit goes with its current value, which aplicaCreditos may have cut below the balance
    // found.
    if (!q.pagar)
        for (const TCreditoEscolhido &c : creditos)
            q.creditos << TCreditoQuitacao{c.idPessoa, c.idDocumento, c.valor.round(2)};
    try
    {
        int recibo = 0;
        const TRecusaFinanceiro r = dmFinTitulos->SalvaQuitacao(q, &recibo);
        // An ordinary refusal keeps ticks and payments, so the user can correct the form and save
        // again. One marked desatualizado falls to the next branch, where the data on screen has
        // to be read anew.
        if (r.recusado() && !r.desatualizado)
        {
            Mensagem(r.mensagem, MsgInformation);
            return;
        }
        if (r.recusado())
        {
            // The list is read again (the cashboxes with it once titles are ticked) and the form starts over.
            btnBuscarClick();
            Mensagem(r.mensagem + QStringLiteral(" Os pagamentos informados foram retirados e os títulos pesquisados "
                                                 "novamente: marque os títulos e informe o pagamento outra vez."),
                     MsgInformation);
            return;
        }
        // The credits were spent by the settlement just saved; left in the list they would go with
        // the next one as well.
        creditos.clear();
        dTotalCreditoUtilizado = 0;
        if (chkVisualizaRecibo->isChecked())
            ImprimeRecibo(recibo);
        Mensagem(QStringLiteral("Pagamento realizado com sucesso!"), MsgInformation);
        // Remembered for carregaCaixas, which selects this cashbox again when the parameter asks
        // for it.
        caixaLembrado = cmbCaixa->currentData().toInt();
        // Reads the open titles again and, through descartaPagamentos, clears the payments just
        // saved so that they cannot be sent twice.
        btnBuscarClick();
    }
    catch (const std::exception &e)
    {
        // The payments typed are left in place after a failure.
        MostraFalha(QString(), e);
    }
}

// ---- cheque panel -----------------------------------------------------------------------------------------------

void TdfmFinQuitacao::limpaCheque()
{
    id_pessoa_endereco = 0;
    for (QLineEdit *e :
         {edPessoaEndereco, edNumeroCheque, edAgencia, edBanco, edContaCheque, edTitular, edTitularDocumento})
        e->clear();
    txtValorCheque->setValue(0);
    dtEmissaoCheque->setDate(QDate::currentDate());
    dtVencimentoCheque->setDate(QDate::currentDate());
    // Unticking also locks the holder's fields, through the toggled signal connected in
    // ligaCheque.
    chkTerceiros->setChecked(false);
    chkCompensado->setChecked(false);
}

// Serves three cases: the cancel button, leaving the payment tab, and the end of btnConfirmaClick
// once the data has been copied.
void TdfmFinQuitacao::btnCancelarClick()
{
    pnlCheque->hide();
    limpaCheque();
}

void TdfmFinQuitacao::btnConfirmaClick()
{
    // Shows the message and returns nothing, so "return recusa(...)" refuses and leaves the method
    // in one statement.
    const auto recusa = [](const QString &texto) { Mensagem(texto, MsgInformation); };
    // As for the other forms, the payment is the first ticked title's person's.
    const QVector<int> m = marcados();
    // With no title ticked this is -1, which the check of the accounting rule below turns into a
    // refusal before titulos is read.
    const int atual = m.isEmpty() ? -1 : m[0];
    if (id_pessoa_endereco <= 0)
        return recusa(QStringLiteral("Você deve informar a pessoa."));
    if (Centavos(txtValorCheque) <= 0)
        return recusa(QStringLiteral("Você deve informar o valor do cheque para quitação."));
    if (edBanco->text().trimmed().isEmpty())
        return recusa(QStringLiteral("Você deve informar o banco pertinente ao cheque."));
    if (atual < 0 || titulos.value(atual, QStringLiteral("id_regra_contabil")).toInt() <= 0)
        return recusa(QStringLiteral("Não existe regra contábil para esse lançamento, lançamento não autorizado."));
    if (cmbCaixa->currentData().toInt() <= 0)
        return recusa(QStringLiteral("Favor selecionar um caixa para quitação, caso não apareca nenhum ir em: "
                                     "financeiro > caixa > abrir caixa."));
    TPagamentoQuitacao p;
    p.idTipoPagamento = cmbFormaPagamentoQuitacao->currentData().toInt();
    // The statement row carries the cheque's own amount, and the day it was taken.
    p.valor = Centavos(txtValorCheque);
    p.data = SERVIDOR_DATA();
    p.idCaixa = cmbCaixa->currentData().toInt();
    p.idPessoa = titulos.value(atual, QStringLiteral("id_pessoa")).toInt();
    p.idPessoaEndereco = id_pessoa_endereco;
    p.chequeEmissao = dtEmissaoCheque->date();
    p.chequeVencimento = dtVencimentoCheque->date();
    p.chequeNumero = edNumeroCheque->text();
    p.chequeAgencia = edAgencia->text();
    p.chequeBanco = edBanco->text();
    p.chequeConta = edContaCheque->text();
    p.chequeTerceiros = chkTerceiros->isChecked();
    p.chequeCompensado = chkCompensado->isChecked();
    // The holder's name and document go along just for a third party's cheque.
    if (p.chequeTerceiros)
    {
        p.chequeTitular = edTitular->text();
        p.chequeDocumento = edTitularDocumento->text();
    }
    pagamentos << p;
    mostraPagamentos();
    calculaValorPago();
    // Last, because it empties the very boxes read above.
    btnCancelarClick();
}

// ---- customer credit -------------------------------------------------------------------------------------------

void TdfmFinQuitacao::aplicaCreditos()
{
    Currency soma;
    for (const TCreditoEscolhido &c : creditos)
        soma += c.valor.round(2);
    dTotalCreditoUtilizado = soma;
    // Refreshes dTotalCorrigido from the ticks before the credits are compared with it.
    AtualizarSoma();
    MostraValor(txtDesconto, soma);
    // Credits up to the corrected total, equal included, need no adjustment.
    if (creditos.isEmpty() || soma <= dTotalCorrigido)
        return;
    if (Mensagem(QStringLiteral("Valor de crédito superior ao da venda, deseja ajustar valores ?"),
                 QStringLiteral("Crédito Estorno"), MsgQuestion, lNao) != mrYes)
        return;
    // The last credit is cut so that the credits spent add up to what is to be received.
    TCreditoEscolhido &ultimo = creditos.last();
    // The credits before the last keep their value and the last covers the rest. With credits of
    // 80,00 and 50,00 and 100,00 to receive, the sum is 130,00 and the last becomes 100,00 -
    // (130,00 - 50,00) = 20,00.
    ultimo.valor = std::max(Currency(0), dTotalCorrigido - (soma - ultimo.valor));
    dTotalCreditoUtilizado = dTotalCorrigido;
    MostraValor(txtDesconto, dTotalCorrigido);
}

void TdfmFinQuitacao::btnCreditoClick()
{
    try
    {
        TdfmPesquisar p(this);
        p.Pesquisar_Romaneio_Storno();
        // Both conditions are needed: the search may be confirmed with an empty result, and then
        // there is no row to read.
        if (p.result() == QDialog::Accepted && !p.qrDados->isEmpty())
        {
            // Reads a field of the row chosen in the search. Within this block it hides the method
            // of the same name, which reads titulos.
            const auto campo = [&p](const char *nome) { return p.qrDados->fieldByName(QLatin1String(nome)).value(); };
            TCreditoEscolhido c;
            c.empresa = campo("Empresa").toString();
            c.emissao = campo("Emissao").toDateTime();
            c.numero = campo("Numero").toString();
            c.pessoa = campo("Pessoa").toString();
            // Both start as the balance rounded to cents; aplicaCreditos may later reduce valor,
            // while valorOriginal keeps the starting figure.
            c.valor = c.valorOriginal = ValorDoConjunto(campo("Saldo")).round(2);
            c.idEmpresa = campo("id_empresa").toInt();
            c.idPessoa = campo("id_pessoa").toInt();
            c.idDocumento = campo("id_documento").toInt();
            creditos << c;
        }
        aplicaCreditos();
    }
    catch (const std::exception &e)
    {
        MostraFalha(QStringLiteral("Ocorreu uma falha ao carregar o crédito ao formulário, Motivo... "), e);
    }
}

// Undoes aplicaCreditos: without credits the discount they filled in goes back to zero too, and
// the totals are recomputed.
void TdfmFinQuitacao::descartaCreditos()
{
    creditos.clear();
    dTotalCreditoUtilizado = 0;
    MostraValor(txtDesconto, 0);
    AtualizarSoma();
}

void TdfmFinQuitacao::btnDeletarCreditosClick()
{
    if (Mensagem(QStringLiteral("Deseja remover os créditos?"), QStringLiteral("Excluir os créditos?"), MsgQuestion,
                 lSim) == mrYes)
        descartaCreditos();
}

// ---- pop-up menu and reports -----------------------------------------------------------------------------------

void TdfmFinQuitacao::vaiPara(int linha)
{
    // A target outside the list is ignored, so moving past either end neither wraps round nor
    // loses the current row.
    if (linha < 0 || linha >= grdQuitacao->rowCount())
        return;
    // Keeps the current column but never lands on the tick in column 0. With no current cell the
    // column is -1 and becomes 1.
    grdQuitacao->setCurrentCell(linha, std::max(grdQuitacao->currentColumn(), 1));
}

// With no current row linha is -1: if there are titles, first, next and last are enabled and
// previous is not. On the last of three rows, linha and ultima are both 2, so first and previous
// are enabled, next and last disabled. An empty grid gives -1 for both and disables all four.
void TdfmFinQuitacao::atualizaNavegacao()
{
    const int linha = grdQuitacao->currentRow(), ultima = grdQuitacao->rowCount() - 1;
    btnPrimeiro->setEnabled(ultima >= 0 && linha != 0);
    btnAnterior->setEnabled(linha > 0);
    btnProximo->setEnabled(linha < ultima);
    btnUltimo->setEnabled(ultima >= 0 && linha != ultima);
}

int TdfmFinQuitacao::tituloAtual() const
{
    const int r = grdQuitacao->currentRow();
    // Also tested against titulos because a search replaces it before it resizes the grid, so the
    // current row may briefly point past the new result. Callers take -1 as no title.
    return r >= 0 && r < titulos.rows.size() ? r : -1;
}

void TdfmFinQuitacao::popQuitacaoPopup()
{
    const int r = tituloAtual();
    const bool parcela = r >= 0 && titulos.value(r, QStringLiteral("id_documento_parcela")).toInt() > 0;
    const bool origem = r >= 0 && titulos.value(r, QStringLiteral("id_extrato_origem")).toInt() > 0;
    VisualizarImpressoRomaneio1->setEnabled(parcela);
    // The company can be changed just for a title linked neither to a document instalment nor to a
    // statement row it came from. The printing, in contrast, needs the instalment, so the two
    // actions are never enabled together.
    trocarempresa->setEnabled(r >= 0 && !parcela && !origem);
    RemoverQuitacao1->setEnabled(grdPagamentos->currentRow() >= 0);
}

void TdfmFinQuitacao::VisualizarImpressoRomaneio1Click()
{
    const int r = tituloAtual();
    if (r < 0 || !PermissaoConcedida(PERM_VENDAS_DOCUMENTOS_IMPRESSAO))
        return;
    const int documento =
        dmFinTitulos->DocumentoDaParcela(titulos.value(r, QStringLiteral("id_documento_parcela")).toInt());
    // No document behind the instalment: nothing to print, and the method ends without a message.
    if (documento <= 0)
        return;
    MostraRelatorioPessoa(13, {{QStringLiteral("pID_DOCUMENTO"), QStringLiteral("'%1'").arg(documento)},
                               {QStringLiteral("mostraValores"), true}});
}

void TdfmFinQuitacao::trocarempresaClick()
{
    const int r = tituloAtual();
    if (r < 0)
        return;
    QString codigo, nome;
    if (!PesquisaEscolhe([](TdfmPesquisar &p) { p.Pesquisar_Empresa(); }, codigo, nome, this))
        return;
    if (Mensagem(QStringLiteral("Deseja realmente alterar a empresa do documento selecionado?"),
                 QStringLiteral("Alteração de Empresa!"), MsgQuestion, lNao) != mrYes)
        return;
    try
    {
        const TRecusaFinanceiro recusa = dmFinTitulos->TrocaEmpresa(
            optPagar->isChecked() ? 'P' : 'R', titulos.value(r, QStringLiteral("id")).toInt(), codigo.toInt());
        if (recusa.recusado())
            Mensagem(recusa.mensagem, MsgInformation);
    }
    catch (const std::exception &e)
    {
        MostraFalha(QStringLiteral("Houve uma inconsistência durante o processo. Mensagem: "), e);
    }
    // Runs after success, refusal and failure alike, so the list shows what is stored now. Like
    // any search, it drops the ticks and the payments typed.
    btnBuscarClick();
}

void TdfmFinQuitacao::RemoverQuitacao1Click()
{
    const int r = grdPagamentos->currentRow();
    if (r < 0 || r >= pagamentos.size())
        return;
    // Takes the payment out of memory; as nothing has been saved yet, there is nothing to reverse.
    // calculaValorPago then adds its amount back to what is open.
    pagamentos.remove(r);
    mostraPagamentos();
    calculaValorPago();
}

void TdfmFinQuitacao::BitBtn2Click()
{
    const QDate hoje = QDate::currentDate();
    const QDate de = DataMarcada(chkEmissaoIni, dtEmissaoIni), ate = DataMarcada(chkEmissaoFim, dtEmissaoFim);
    const auto texto = [](const QDate &d) {
        return QStringLiteral("'%1'").arg(d.toString(QStringLiteral("dd/MM/yyyy")));
    };
    // Each bound falls back by itself when its emission date is not set: the start to 30 days
    // before today, the end to today. On 31 January with both open, the range runs from 1 to 31
    // January. Without a person the id goes as '0'.
    MostraRelatorioPessoa(93, {{QStringLiteral("pID_PESSOA"), QStringLiteral("'%1'").arg(id_pessoa)},
                               {QStringLiteral("pDATAI"), texto(de.isValid() ? de : hoje.addDays(-30))},
                               {QStringLiteral("pDATAF"), texto(ate.isValid() ? ate : hoje)}});
}

void TdfmFinQuitacao::keyPressEvent(QKeyEvent *e)
{
    FormKeyDown(e);
}

void TdfmFinQuitacao::FormKeyDown(QKeyEvent *e)
{
    // The shortcuts go through the buttons, so a key does what its button does and is inactive
    // while the button is disabled.
    const auto aperta = [](QPushButton *b) {
        if (b->isEnabled())
            b->click();
    };
    switch (e->key())
    {
    case Qt::Key_Escape: close(); return;
    case Qt::Key_F3: aperta(btnSalvar); return;
    case Qt::Key_F4: aperta(btnAdiciona); return;
    case Qt::Key_F5: aperta(btnExcluir); return;
    case Qt::Key_F6: aperta(btnLimpar); return;
    case Qt::Key_F10: aperta(btnBuscar); return;
    default: QWidget::keyPressEvent(e);
    }
}

void TdfmFinQuitacao::closeEvent(QCloseEvent *e)
{
    QWidget::closeEvent(e);
    // A close that was not accepted leaves the window open, so the global has to keep pointing to
    // it.
    if (e->isAccepted())
        FormClose();
}

// Delete on close frees the object later, through the event loop, so the QPointer would still
// point to the closed window for a moment; clearing it here ends that at once. The comparison
// protects a newer window that has already taken the global.
void TdfmFinQuitacao::FormClose()
{
    // The window frees itself once closed (delete on close); the menu opens a new one after it.
    if (dfmFinQuitacao == this)
        dfmFinQuitacao = nullptr;
}
