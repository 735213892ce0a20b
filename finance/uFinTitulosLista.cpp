// uFinTitulosLista: receivables or payables list.
#include "finance/uFinTitulosLista.h"

#include "core/catalogues/uConstantes.h"
#include "core/catalogues/uPermissao.h"
#include "core/data/DBQuery.h"
#include "core/data/DatasetModel.h"
#include "core/uFiltroGrade.h"
#include "core/uGridUtils.h"
#include "core/uMensagem.h"
#include "core/uRotinas.h"
#include "core/unDM.h"
#include "core/unPesquisar.h"
#include "finance/uFinTituloAltera.h"
#include "finance/unFinPagarAltera.h"
#include "finance/uFinanceiroUi.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QDoubleSpinBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QItemSelectionModel>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTableView>
#include <QHeaderView>
#include <QTreeWidget>
#include <QVBoxLayout>

#include <algorithm>
#include <optional>

// Builds the window top to bottom: title, filters, grid with its footer, actions, search bar. The
// order matters: each step creates widgets that ligaSinais connects, so that call has to come
// after all of them. No search runs here, so the grid starts without rows until btnBuscarClick.
TdfmFinTitulosLista::TdfmFinTitulosLista(QWidget *parent, char tipo_) : QWidget(parent), tipo(tipo_)
{
    const bool pagar = tipo == 'P';
    setAttribute(Qt::WA_DeleteOnClose);
    // Created only when no earlier window has done so. Inativa and CancelaPagar are later called
    // through dmFinTitulos, so it must be set before the user can press a button.
    if (!dmFinTitulos)
        new TdmFinTitulos(DM);
    auto *raiz = new QVBoxLayout(this);
    raiz->addWidget(TituloJanela(this, pagar ? QStringLiteral("Manutenção de Contas à Pagar")
                                             : QStringLiteral("Manutenção de Contas à Receber")));
    raiz->addLayout(montaFiltros());
    montaGrade(raiz);
    raiz->addLayout(montaAcoes());
    raiz->addLayout(BarraPesquisa(this, btnBuscar, &btnLimpar, btnFechar));
    ligaSinais();

    // The user's default company is the first filter.
    QString empresa;
    // Fills both id_empresa and the name: filtro() sends the id, while the field only displays the
    // text. btnLimparClick zeroes the id without coming back here, so the default lasts until the
    // first clear.
    if (EmpresaPadraoUsuario(id_empresa, empresa))
        edEmpresa->setText(empresa);
    Carregar_Layout_CXGrid(DM->getUserID(), this, grdFinanceiro);
    FormataDatas(this);
}

// Creates the filter widgets that filtro() reads and btnLimparClick resets. Some exist only on one
// side: chkBoleto is created for receivables alone, so code shared by both sides tests it before
// use.
QGridLayout *TdfmFinTitulosLista::montaFiltros()
{
    const bool pagar = tipo == 'P';
    auto *g = new QGridLayout;
    edPessoa = new QLineEdit(this);
    edPessoa->setReadOnly(true);
    btnPessoa = new QPushButton(QStringLiteral("..."), this);
    edEmpresa = new QLineEdit(this);
    edEmpresa->setReadOnly(true);
    btnEmpresa = new QPushButton(QStringLiteral("..."), this);
    edNumero = new QLineEdit(this);
    edNumero->setObjectName(QStringLiteral("edNumero"));
    g->addWidget(new QLabel(QStringLiteral("Pessoa"), this), 0, 0);
    g->addWidget(edPessoa, 0, 1);
    g->addWidget(btnPessoa, 0, 2);
    g->addWidget(new QLabel(QStringLiteral("Empresa"), this), 1, 0);
    g->addWidget(edEmpresa, 1, 1);
    g->addWidget(btnEmpresa, 1, 2);
    FaixaDatas(this, g, 0, 3, QStringLiteral("Emissão"), chkEmissaoIni, dtEmissaoIni, chkEmissaoFim, dtEmissaoFim);
    FaixaDatas(this, g, 1, 3, QStringLiteral("Vencimento"), chkVencimentoIni, dtVencimentoIni, chkVencimentoFim,
               dtVencimentoFim);
    FaixaDatas(this, g, 2, 3, QStringLiteral("Pagamento"), chkPagamentoIni, dtPagamentoIni, chkPagamentoFim,
               dtPagamentoFim);

    cmbFormaPagamento = ListaMarcavel(this, ItensTipoPagamento());
    // The number in each pair is the value filtro() collects through MarcadosLista, and the text
    // is only its label. Renumbering a state therefore changes what the search asks for.
    QVector<QPair<int, QString>> estados = {{1, QStringLiteral("1 - Quitadas")},
                                            {2, QStringLiteral("2 - Parcial")},
                                            {3, QStringLiteral("3 - Abertas")},
                                            {4, QStringLiteral("4 - Canceladas")}};
    if (!pagar)
        estados.append({5, QStringLiteral("5 - Inativas")});
    cmbStatus = ListaMarcavel(this, estados);
    // Created for receivables too, where it is merely hidden, because filtro() and btnLimparClick
    // use it without a test. The item order is part of the contract: filtro() casts the index
    // straight to TTipoPessoa, so "Fornecedor" has to stay at 1 and "Avulsos" at 2.
    cmbTipoPessoa = new QComboBox(this);
    cmbTipoPessoa->addItems({QStringLiteral("Todos"), QStringLiteral("Fornecedor")});
    // Only payables choose the person kind; receivables list every person.
    if (pagar)
        cmbTipoPessoa->addItem(QStringLiteral("Avulsos"));
    cmbTipoPessoa->setVisible(pagar);
    g->addWidget(new QLabel(QStringLiteral("For. Pag."), this), 2, 0);
    g->addWidget(cmbFormaPagamento, 2, 1, 1, 2);
    g->addWidget(new QLabel(QStringLiteral("Status"), this), 3, 0);
    g->addWidget(cmbStatus, 3, 1, 1, 2);
    g->addWidget(new QLabel(QStringLiteral("Número"), this), 3, 3);
    auto *hn = new QHBoxLayout;
    hn->addWidget(edNumero);
    hn->addWidget(cmbTipoPessoa);
    if (!pagar)
    {
        chkBoleto = new QCheckBox(QStringLiteral("Somente Boleto Bancário"), this);
        hn->addWidget(chkBoleto);
    }
    // Payables print landscape always.
    chkPaisagem = new QCheckBox(QStringLiteral("Impressão em Paisagem"), this);
    chkPaisagem->setVisible(!pagar);
    hn->addWidget(chkPaisagem);
    g->addLayout(hn, 3, 4);
    g->setColumnStretch(1, 1);
    g->setColumnStretch(4, 1);
    return g;
}

// Creates the query, the grid over it, the grid's filter, the footer sums and the grid buttons.
// Both sides share the field names, rec_ prefix included, so somaRodape and somaGrupos need no
// case for payables; mostly the captions differ.
void TdfmFinTitulosLista::montaGrade(QVBoxLayout *raiz)
{
    const bool pagar = tipo == 'P';
    qrFinanceiro = new TDBQuery(DM->unConn, this);
    // Each column gives its field, caption, display format and whether it is summed. The position
    // in this list is also the model column that cmbAgrupar stores and somaGrupos looks up again.
    QVector<TGridColumn> colunas = {
        {QStringLiteral("emp_nome"), QStringLiteral("Empresa"), QString(), false},
        {QStringLiteral("pes_nome"), QStringLiteral("Pessoa"), QString(), false},
        {QStringLiteral("rec_numero"), pagar ? QStringLiteral("Numero") : QStringLiteral("Documento"), QString(),
         false},
        {QStringLiteral("nfe_numero"), pagar ? QStringLiteral("NFe") : QStringLiteral("NFE"), QString(), false},
        {QStringLiteral("rec_emissao"), pagar ? QStringLiteral("Data Emissão") : QStringLiteral("Data Emissao"),
         QStringLiteral("dd/MM/yyyy"), false},
        {QStringLiteral("rec_vencimento"), pagar ? QStringLiteral("Data Vencimento") : QStringLiteral("Dt. Vencimento"),
         QStringLiteral("dd/MM/yyyy"), false},
        {QStringLiteral("rec_valor"), pagar ? QStringLiteral("Valor R$") : QStringLiteral(" Valor"),
         QStringLiteral("0.00"), true},
        {QStringLiteral("valor_pago"), pagar ? QStringLiteral("Valor Pago R$") : QStringLiteral("Vlr. Pago"),
         QStringLiteral("0.00"), true},
        {QStringLiteral("valor_em_aberto"), QStringLiteral("Valor em Aberto"), QStringLiteral("0.00"), true},
        {QStringLiteral("tipo"), QStringLiteral("Status"), QString(), false},
        {QStringLiteral("rec_observacao"), QStringLiteral("Observação"), QString(), false}};
    if (pagar)
        colunas.append(
            {QStringLiteral("rec_exclusao"), QStringLiteral("Exclusão"), QStringLiteral("dd/MM/yyyy"), false});
    else
        colunas += {{QStringLiteral("boleto_nossonumero"), QStringLiteral("Boleto"), QString(), false},
                    {QStringLiteral("boleto_remessa"), QStringLiteral("Remessa"), QString(), false},
                    {QStringLiteral("vendedor"), QStringLiteral("Vendedor"), QString(), false}};
    grdFinanceiro = GradeFinanceiro(this, qrFinanceiro, colunas, QStringLiteral("grdFinanceiro"));
    raiz->addWidget(grdFinanceiro, 1);
    filtroGrade = new TFiltroGrade(grdFinanceiro, raiz, false);

    auto *rodape = new QHBoxLayout;
    rodape->addStretch();
    // Appends a caption and its value label to the end of the footer and returns the label, so the
    // order of the three calls below is the order on screen. The object name lets the label be
    // found from outside.
    const auto soma = [this, rodape](const QString &rotulo, const QString &nome) {
        rodape->addWidget(new QLabel(rotulo, this));
        auto *l = new QLabel(QStringLiteral("0,00"), this);
        l->setObjectName(nome);
        rodape->addWidget(l);
        rodape->addSpacing(16);
        return l;
    };
    if (!pagar)
    {
        // The grouping sits at the start of the footer line; its sums take the grid's own captions.
        cmbAgrupar = new QComboBox(this);
        cmbAgrupar->setObjectName(QStringLiteral("cmbAgrupar"));
        // The blank entry carries -1, meaning no grouping. The others carry their column index,
        // which differs from their place in the combo because summed columns are skipped: columns
        // 6 to 8 are left out, so "Status", column 9, is the eighth entry, at combo index 7.
        cmbAgrupar->addItem(QString(), -1);
        for (int c = 0; c < colunas.size(); ++c)
            if (!colunas[c].footerSum)
                cmbAgrupar->addItem(colunas[c].caption, c);
        // Inserted at 0 and 1 to land before the stretch already in the footer; adding them
        // normally would put them on the right, beside the sums.
        rodape->insertWidget(0, new QLabel(QStringLiteral("Agrupar por:"), this));
        rodape->insertWidget(1, cmbAgrupar);
        grdGrupos = new QTreeWidget(this);
        grdGrupos->setObjectName(QStringLiteral("grdGrupos"));
        grdGrupos->setRootIsDecorated(false);
        grdGrupos->setColumnCount(3);
        grdGrupos->setMaximumHeight(120);
        grdGrupos->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Maximum);
        grdGrupos->header()->setStretchLastSection(false);
        grdGrupos->hide();
        raiz->addWidget(grdGrupos);
        // Connected after the combo is filled, since adding the first item to an empty QComboBox
        // changes its current index and would run somaGrupos while the window is still being
        // built.
        connect(cmbAgrupar, &QComboBox::currentIndexChanged, this, &TdfmFinTitulosLista::somaGrupos);
    }
    lblTotal = soma(pagar ? QStringLiteral("Total") : QStringLiteral(" Valor"), QStringLiteral("lblTotal"));
    lblTotalPago =
        soma(pagar ? QStringLiteral("Total Pago") : QStringLiteral("Vlr. Pago"), QStringLiteral("lblTotalPago"));
    lblTotalAberto = soma(pagar ? QStringLiteral("Total em Aberto") : QStringLiteral("Valor em Aberto"),
                          QStringLiteral("lblTotalAberto"));
    raiz->addLayout(rodape);

    TImpressaoGrade impressao =
        pagar ? TImpressaoGrade{QStringLiteral("Manutenção do Contas à Pagar"), QStringLiteral("Impressao Customizada"),
                                QStringLiteral("Pagar"), QStringLiteral("Pagar")}
              : TImpressaoGrade{QStringLiteral("Manutenção de Contas à Receber"),
                                QStringLiteral("Impressão personalizada de contas à receber"),
                                QStringLiteral("Registros filtrados de acordo com status"),
                                QStringLiteral("Manutencao_Contas_Receber")};
    impressao.dicas = {pagar ? QStringLiteral("Exportar para excel") : QStringLiteral("Exportar para Excel"),
                       pagar ? QStringLiteral("Salvar configuração da tabela")
                             : QStringLiteral("Salvar configuração da grid"),
                       QStringLiteral("Carregar configuração padrão da tabela"), QStringLiteral("Impressão")};
    // The lambda reads the check box when it is called, so the choice made just before printing
    // counts, not the state at construction. Payables leave it unset.
    if (!pagar)
        impressao.paisagem = [this] { return chkPaisagem->isChecked(); };
    QHBoxLayout *botoes = BotoesGrade(this, grdFinanceiro, impressao);
    if (pagar)
    {
        // The step is a code for moveRegistro: -2 and 2 jump to the first and last visible row, -1
        // and 1 move by one. Only payables get these buttons, which is why estadoRegistros tests
        // btnPrimeiro.
        const auto registro = [this, botoes](const QString &dica, const QString &texto, int passo) {
            return BotaoGrade(this, botoes, dica, texto, [this, passo] { moveRegistro(passo); });
        };
        btnPrimeiro = registro(QStringLiteral("Primeiro registro"), QStringLiteral("|<"), -2);
        btnAnterior = registro(QStringLiteral("Registro anterior"), QStringLiteral("<"), -1);
        btnProximo = registro(QStringLiteral("Próximo registro"), QStringLiteral(">"), 1);
        btnUltimo = registro(QStringLiteral("Último registro"), QStringLiteral(">|"), 2);
    }
    raiz->addLayout(botoes);
}

// Adds up the rows the grid filter lets through, not the whole result. With the query closed
// nothing is read but the labels are still rewritten, so the totals of an earlier search do not
// stay on screen.
void TdfmFinTitulosLista::somaRodape()
{
    Currency valor, pago, aberto;
    if (qrFinanceiro->active())
    {
        const int fValor = qrFinanceiro->fieldIndex(QStringLiteral("rec_valor"));
        const int fPago = qrFinanceiro->fieldIndex(QStringLiteral("valor_pago"));
        const int fAberto = qrFinanceiro->fieldIndex(QStringLiteral("valor_em_aberto"));
        for (const int r : linhasVisiveis())
        {
            valor += ValorDoConjunto(qrFinanceiro->value(r, fValor));
            pago += ValorDoConjunto(qrFinanceiro->value(r, fPago));
            aberto += ValorDoConjunto(qrFinanceiro->value(r, fAberto));
        }
    }
    lblTotal->setText(Moeda(valor));
    lblTotalPago->setText(Moeda(pago));
    lblTotalAberto->setText(Moeda(aberto));
}

// Rebuilds the small table of sums per value of the column chosen in cmbAgrupar. It runs when that
// choice changes and after each filter change, and covers visible rows only. Two visible rows of
// 100,00 and 50,00 with the same key become one line of 150,00.
void TdfmFinTitulosLista::somaGrupos()
{
    // Payables have neither the table nor cmbAgrupar, yet the Aplicado handler calls this for both
    // sides.
    if (!grdGrupos)
        return;
    // Cleared before the early returns below, so that choosing the blank entry or closing the
    // query leaves no old groups behind.
    grdGrupos->clear();
    const int coluna = cmbAgrupar->currentData().toInt();
    grdGrupos->setVisible(coluna >= 0);
    if (coluna < 0)
        return;
    const auto *modelo = grdFinanceiro->model();
    grdGrupos->setHeaderLabels(
        {modelo->headerData(coluna, Qt::Horizontal).toString(), QStringLiteral(" Valor"), QStringLiteral("Vlr. Pago")});
    if (!qrFinanceiro->active())
        return;
    struct TGrupo
    {
        QVariant chave;
        QString texto;
        Currency valor, pago;
    };
    QVector<TGrupo> grupos;
    const auto *dados = qobject_cast<const TDatasetModel *>(modelo);
    // The combo gives a grid column, while the query is read by field index; the model's column
    // list links the two.
    const int fChave = qrFinanceiro->fieldIndex(dados->columns()[coluna].field);
    const int fValor = qrFinanceiro->fieldIndex(QStringLiteral("rec_valor"));
    const int fPago = qrFinanceiro->fieldIndex(QStringLiteral("valor_pago"));
    for (const int r : linhasVisiveis())
    {
        const QVariant chave = qrFinanceiro->value(r, fChave);
        // Rows are matched by raw value, not by shown text. Nulls are compared apart from other
        // values, so all null keys share one group and none of them falls in with an empty string
        // or a zero.
        auto g = std::find_if(grupos.begin(), grupos.end(), [&](const TGrupo &x) {
            return x.chave.isNull() == chave.isNull() && (chave.isNull() || x.chave == chave);
        });
        if (g == grupos.end())
        {
            grupos.append({chave, modelo->index(r, coluna).data().toString(), {}, {}});
            // Appending may move the vector's storage and invalidate g, so it is taken again from
            // the end before the sums are added.
            g = grupos.end() - 1;
        }
        g->valor += ValorDoConjunto(qrFinanceiro->value(r, fValor));
        g->pago += ValorDoConjunto(qrFinanceiro->value(r, fPago));
    }
    // Groups in the order of their values (dates as dates, numbers as numbers), the empty one first.
    std::stable_sort(grupos.begin(), grupos.end(), [](const TGrupo &a, const TGrupo &b) {
        // A null key comes before any other. Two nulls compare as equal, because a sort needs a
        // comparison that is never true in both directions.
        if (a.chave.isNull() || b.chave.isNull())
            return a.chave.isNull() && !b.chave.isNull();
        const QPartialOrdering o = QVariant::compare(a.chave, b.chave);
        // Text goes by the user's locale, which keeps accented names near their plain letters, and
        // values QVariant cannot order fall back to their shown text. Other types compare by
        // value: 9 comes before 10, though as text "10" would come first.
        if (o == QPartialOrdering::Unordered || a.chave.typeId() == QMetaType::QString)
            return QString::localeAwareCompare(a.texto, b.texto) < 0;
        return o == QPartialOrdering::Less;
    });
    for (const TGrupo &g : grupos)
    {
        // Giving the table as parent both appends the line and hands over its ownership; clear()
        // at the next rebuild deletes it.
        auto *item = new QTreeWidgetItem(grdGrupos, {g.texto, Moeda(g.valor), Moeda(g.pago)});
        item->setTextAlignment(1, Qt::AlignRight | Qt::AlignVCenter);
        item->setTextAlignment(2, Qt::AlignRight | Qt::AlignVCenter);
    }
    for (int c = 0; c < grdGrupos->columnCount(); ++c)
        grdGrupos->resizeColumnToContents(c);
}

// Returns query row numbers, which are also the grid model's rows, in ascending order. With five
// records and rows 1 and 3 filtered out the result is {0, 2, 4}. A closed query gives an empty
// list, because the loop condition tests active() before recordCount().
QVector<int> TdfmFinTitulosLista::linhasVisiveis() const
{
    QVector<int> linhas;
    for (int r = 0; qrFinanceiro->active() && r < qrFinanceiro->recordCount(); ++r)
        if (filtroGrade->Visivel(r))
            linhas << r;
    return linhas;
}

// Moves the current row among the visible ones, so hidden rows are stepped over. With visible rows
// {0, 2, 4} and row 2 current, the position is 1; a step of 1 makes it 2, which selects row 4.
void TdfmFinTitulosLista::moveRegistro(int passo)
{
    const QVector<int> linhas = linhasVisiveis();
    if (linhas.isEmpty())
        return;
    const int atual = linhas.indexOf(grdFinanceiro->currentIndex().row());
    int destino = 0;
    switch (passo)
    {
    case -2: destino = 0; break;
    case 2: destino = int(linhas.size()) - 1; break;
    // Without a current visible row, either single step goes to the first one. The clamp keeps a
    // step at either end in place, and it needs at least one row, which the empty test above
    // ensures.
    default: destino = std::clamp(atual < 0 ? 0 : atual + passo, 0, int(linhas.size()) - 1); break;
    }
    grdFinanceiro->setCurrentIndex(grdFinanceiro->model()->index(linhas[destino], 0));
    // A changed row already triggers this through currentRowChanged; the direct call also covers a
    // move that ends on the row it started from.
    estadoRegistros();
}

// Enables the four navigation buttons according to where the current row stands among the visible
// ones. On the first visible row the two backward buttons go off, on the last the two forward
// ones, and with a single row selected all four. If rows are visible but none is current, all four
// stay on.
void TdfmFinTitulosLista::estadoRegistros()
{
    if (!btnPrimeiro)
        return;
    const QVector<int> linhas = linhasVisiveis();
    const int atual = linhas.indexOf(grdFinanceiro->currentIndex().row());
    const bool aberto = qrFinanceiro->active();
    const bool primeiro = !linhas.isEmpty() && atual == 0;
    // An empty list counts as being at the end, which switches the forward buttons off; the
    // backward ones test for emptiness themselves.
    const bool ultimo = linhas.isEmpty() || atual == int(linhas.size()) - 1;
    btnPrimeiro->setEnabled(aberto && !primeiro && !linhas.isEmpty());
    btnAnterior->setEnabled(aberto && !primeiro && !linhas.isEmpty());
    btnProximo->setEnabled(aberto && !ultimo);
    btnUltimo->setEnabled(aberto && !ultimo);
}

QHBoxLayout *TdfmFinTitulosLista::montaAcoes()
{
    auto *acoes = barraAcoes = new QHBoxLayout;
    btnNovo = new QPushButton(QStringLiteral("Novo (F2)"), this);
    btnAlterar = new QPushButton(QStringLiteral("Alterar (F3)"), this);
    acoes->addWidget(btnNovo);
    acoes->addWidget(btnAlterar);
    btnInativar = new QPushButton(QStringLiteral("&Inativar Conta"), this);
    btnCancelamento =
        new QPushButton(tipo == 'P' ? QStringLiteral("&Cancelar") : QStringLiteral("&Cancelamento"), this);
    acoes->addWidget(btnInativar);
    acoes->addWidget(btnCancelamento);
    acoes->addStretch();
    return acoes;
}

// Connects the widgets made by the montar methods and by BarraPesquisa. It uses the grid's
// selection model and ends in estadoRegistros, so the query, grid and filter must already exist.
void TdfmFinTitulosLista::ligaSinais()
{
    connect(btnBuscar, &QPushButton::clicked, this, &TdfmFinTitulosLista::btnBuscarClick);
    connect(btnLimpar, &QPushButton::clicked, this, &TdfmFinTitulosLista::btnLimparClick);
    connect(btnInativar, &QPushButton::clicked, this, &TdfmFinTitulosLista::btnInativarClick);
    connect(btnNovo, &QPushButton::clicked, this, &TdfmFinTitulosLista::btnNovoClick);
    connect(btnAlterar, &QPushButton::clicked, this, &TdfmFinTitulosLista::btnAlterarClick);
    connect(grdFinanceiro, &QTableView::doubleClicked, this, &TdfmFinTitulosLista::btnAlterarClick);
    connect(btnCancelamento, &QPushButton::clicked, this, &TdfmFinTitulosLista::btnCancelamentoClick);
    LigaEscolhaPessoa(this, btnPessoa, edPessoa, id_pessoa);
    LigaEscolhaEmpresa(this, btnEmpresa, edEmpresa, id_empresa);
    // Everything that depends on the visible rows is refreshed here. btnBuscarClick and
    // btnLimparClick call none of these three themselves; they call filtroGrade->Aplica() and
    // count on this connection.
    connect(filtroGrade, &TFiltroGrade::Aplicado, this, [this] {
        somaRodape();
        somaGrupos();
        estadoRegistros();
    });
    // A view gets a new selection model whenever setModel is called, so this connection holds only
    // for the model the grid has now. Giving the grid another model later would need the
    // connection made again.
    connect(grdFinanceiro->selectionModel(), &QItemSelectionModel::currentRowChanged, this,
            &TdfmFinTitulosLista::estadoRegistros);
    estadoRegistros();
}

// Collects the filter fields into the value from which both the SQL and its parameters are built.
// Company and person go by id, so 0 stands for none chosen, and each date is read together with
// its check box.
TFiltroTitulos TdfmFinTitulosLista::filtro() const
{
    TFiltroTitulos f;
    f.idEmpresa = id_empresa;
    f.idPessoa = id_pessoa;
    f.emissaoDe = DataMarcada(chkEmissaoIni, dtEmissaoIni);
    f.emissaoAte = DataMarcada(chkEmissaoFim, dtEmissaoFim);
    f.vencimentoDe = DataMarcada(chkVencimentoIni, dtVencimentoIni);
    f.vencimentoAte = DataMarcada(chkVencimentoFim, dtVencimentoFim);
    f.pagamentoDe = DataMarcada(chkPagamentoIni, dtPagamentoIni);
    f.pagamentoAte = DataMarcada(chkPagamentoFim, dtPagamentoFim);
    f.tiposPagamento = MarcadosLista(cmbFormaPagamento);
    f.status = MarcadosLista(cmbStatus);
    f.numero = edNumero->text();
    f.somenteBoleto = chkBoleto && chkBoleto->isChecked();
    f.tipoPessoa = TFiltroTitulos::TTipoPessoa(cmbTipoPessoa->currentIndex());
    return f;
}

// Runs the search with the current filters. Besides the button and F10, the inactivate and cancel
// actions call it to reload the list after a change.
void TdfmFinTitulosLista::btnBuscarClick()
{
    // Payables search without a wait panel.
    std::optional<TAguarde> aguarde;
    // The optional lets the panel exist for one side only and still last until the method returns;
    // built inside the if as a plain local, it would vanish before the query ran.
    if (tipo != 'P')
        aguarde.emplace(this, QStringLiteral("Aguarde... Buscando Registros..."));
    // The filter is read once and passed to both calls, so the SQL text and the parameters bound
    // to it describe the same conditions.
    const TFiltroTitulos f = filtro();
    const bool aberta = AbreConsulta(
        qrFinanceiro, TdmFinTitulos::SqlListaTitulos(tipo, f), TdmFinTitulos::ParametrosListaTitulos(tipo, f),
        QStringLiteral("Ocorreu uma falha ao carregar os registros no formulário. Motivo: "));
    // Applied even when the query failed to open, so that totals, groups and buttons match what
    // the grid now holds.
    filtroGrade->Aplica();
    // With the focus in the grid, Enter opens the current record at once; see keyPressEvent.
    if (aberta && qrFinanceiro->recordCount() > 0)
        grdFinanceiro->setFocus();
}

void TdfmFinTitulosLista::btnLimparClick()
{
    // The ids are what filtro() sends, so they have to be reset together with the two names;
    // clearing the text alone would go on filtering by a company or person no longer shown.
    id_empresa = id_pessoa = 0;
    edEmpresa->clear();
    edPessoa->clear();
    for (QCheckBox *c :
         {chkEmissaoIni, chkEmissaoFim, chkVencimentoIni, chkVencimentoFim, chkPagamentoIni, chkPagamentoFim})
        c->setChecked(false);
    edNumero->clear();
    cmbTipoPessoa->setCurrentIndex(0);
    // Closed before the filter is applied, so the refresh that follows finds no rows and blanks
    // the sums.
    qrFinanceiro->close();
    filtroGrade->Aplica();
}

// Id of the title on the current row, or 0 when the query is closed or no row is current. Callers
// treat anything not above 0 as no selection.
int TdfmFinTitulosLista::tituloAtual() const
{
    const QModelIndex i = grdFinanceiro->currentIndex();
    if (!qrFinanceiro->active() || !i.isValid())
        return 0;
    return qrFinanceiro->value(i.row(), qrFinanceiro->fieldIndex(QStringLiteral("id"))).toInt();
}

// Inactivates the current title: checks the selection, asks TdmFinTitulos whether it would refuse,
// confirms with the user, then acts and searches again. Receivables also arrive here from
// btnCancelamentoClick.
void TdfmFinTitulosLista::btnInativarClick()
{
    const int id = tituloAtual();
    if (id <= 0)
    {
        Mensagem(QStringLiteral("Selecione um registro."), MsgInformation);
        return;
    }
    // Without the right the user is not asked first.
    if (const TRecusaFinanceiro r = TdmFinTitulos::RecusaPrevia(tipo, id, false); r.recusado())
    {
        Mensagem(r.mensagem, MsgError);
        return;
    }
    if (Mensagem(QStringLiteral("Deseja realmente inativar esse financeiro?"), QStringLiteral("Atenção!"), MsgQuestion,
                 lNao) != mrYes)
        return;
    // The action can refuse by itself even after the earlier check, and that reason is shown too.
    // Exceptions are caught here because Qt does not support letting them pass from a slot into
    // its event loop.
    try
    {
        const TRecusaFinanceiro r = dmFinTitulos->Inativa(tipo, id);
        if (r.recusado())
        {
            Mensagem(r.mensagem, MsgError);
            return;
        }
        btnBuscarClick();
    }
    catch (const std::exception &e)
    {
        MostraFalha(QStringLiteral("Falhar ao realizar inutilização..: "), e);
    }
}

// Only payables have a cancellation of their own; for receivables this button does the same as
// btnInativar. The payable path follows the steps of btnInativarClick, but passes true to
// RecusaPrevia and ends in CancelaPagar.
void TdfmFinTitulosLista::btnCancelamentoClick()
{
    if (tipo != 'P')
    {
        btnInativarClick();
        return;
    }
    const int id = tituloAtual();
    if (id <= 0)
    {
        Mensagem(QStringLiteral("Selecione um registro."), MsgInformation);
        return;
    }
    if (const TRecusaFinanceiro r = TdmFinTitulos::RecusaPrevia(tipo, id, true); r.recusado())
    {
        Mensagem(r.mensagem, MsgError);
        return;
    }
    if (Mensagem(QStringLiteral("Deseja realmente cancelar esse financeiro?"), QStringLiteral("Atenção!"), MsgQuestion,
                 lNao) != mrYes)
        return;
    try
    {
        const TRecusaFinanceiro r = dmFinTitulos->CancelaPagar(id);
        if (r.recusado())
        {
            Mensagem(r.mensagem, MsgError);
            return;
        }
        btnBuscarClick();
    }
    catch (const std::exception &e)
    {
        MostraFalha(QStringLiteral("Falhar ao realizar lançamento..: "), e);
    }
}

// Handles the window's shortcuts, including the F2 and F3 shown on the buttons. A key arrives here
// only if the focused child did not consume it. Handled keys return, the rest go on to QWidget.
void TdfmFinTitulosLista::keyPressEvent(QKeyEvent *e)
{
    switch (e->key())
    {
    case Qt::Key_Escape: close(); return;
    case Qt::Key_F6: btnLimparClick(); return;
    case Qt::Key_F10: btnBuscarClick(); return;
    case Qt::Key_F2: btnNovoClick(); return;
    case Qt::Key_F3: btnAlterarClick(); return;
    case Qt::Key_Return:
    case Qt::Key_Enter:
        // Enter opens the record only from the grid; in any other field it falls through to the
        // default handling.
        if (grdFinanceiro->hasFocus())
        {
            btnAlterarClick();
            return;
        }
        break;
    default: break;
    }
    QWidget::keyPressEvent(e);
}

// Opens an empty editor and returns it, so that a caller can go on filling it. The result is null
// if the window could not be shown or is not a TdfmFinTituloAltera.
TdfmFinTituloAltera *TdfmFinTitulosLista::btnNovoClick()
{
    // A payable being entered is brought back rather than started again.
    if (tipo == 'P' && dfmFinPagarAltera && dfmFinPagarAltera->titulo.id == 0)
    {
        // When the editor sits inside another widget, it is that outer one that has to come to the
        // front.
        QWidget *moldura = dfmFinPagarAltera->parentWidget() ? dfmFinPagarAltera->parentWidget() : dfmFinPagarAltera;
        moldura->raise();
        moldura->activateWindow();
        return dfmFinPagarAltera;
    }
    auto *w = qobject_cast<TdfmFinTituloAltera *>(
        MostraNovaJanela(tipo == 'P' ? QStringLiteral("TdfmFinPagarAltera") : QStringLiteral("TdfmFinReceberAltera")));
    if (!w)
        return nullptr;
    // Loaded before the defaults below are set, since abreTitulo fills the same fields and would
    // overwrite them.
    w->abreTitulo(0);
    if (tipo != 'P')
    {
        // A new receivable starts on account, in the first instalment, on its boleto page.
        w->cmbTipoPagamento->setCurrentIndex(w->cmbTipoPagamento->findData(2));
        w->edParcela->setText(QStringLiteral("1"));
        // Called with the type just selected, so the visible pages agree with it.
        w->mudaTipoPagamento(w->cmbTipoPagamento->currentText());
    }
    return w;
}

// Opens the editor on the current title and returns it, or null without the payables right,
// without a selection, or when the window or the title fails to open. The button, F3, a double
// click and Enter in the grid all lead here.
TdfmFinTituloAltera *TdfmFinTitulosLista::btnAlterarClick()
{
    // Payables open only with the right to change them; receivables open read-only in their protected fields.
    const int direito = tipo == 'P' ? PERM_FINANCEIRO_PAGAR_ALTERAR : PERM_FINANCEIRO_RECEBER_ALTERAR;
    const bool pode = PermissaoConcedida(direito, 0, false);
    if (tipo == 'P' && !pode)
        return nullptr;
    const int id = tituloAtual();
    if (id <= 0)
    {
        Mensagem(QStringLiteral("Selecione um registro."), MsgInformation);
        return nullptr;
    }
    // Placed after the checks so that the panel does not cover their messages; it stays until the
    // method returns.
    TAguarde aguarde(this, QStringLiteral("Aguarde... Buscando Registros..."));
    auto *w = qobject_cast<TdfmFinTituloAltera *>(
        MostraNovaJanela(tipo == 'P' ? QStringLiteral("TdfmFinPagarAltera") : QStringLiteral("TdfmFinReceberAltera")));
    if (!w)
        return nullptr;
    try
    {
        w->abreTitulo(id);
    }
    catch (const std::exception &e)
    {
        MostraFalha(QStringLiteral("Ocorreu uma falha ao carregar os detalhes do registro no formulário. Motivo... "),
                    e);
        // A window whose title failed to load is closed rather than left open with incomplete
        // fields, where saving would be possible.
        w->close();
        return nullptr;
    }
    // Runs after the load and sets each field on or off explicitly. The exclusion date stays
    // disabled even with the right to change; the others follow the right, which can be missing
    // here only for a receivable.
    for (QWidget *c :
         QVector<QWidget *>{w->edEmpresa, w->btnEmpresa, w->edPessoa, w->btnPessoa, w->edRegra, w->cmbTipoPagamento,
                            w->dtEmissao, w->edValor, w->edExclusao, w->dtVencimento, w->edNumero})
        c->setEnabled(pode && c != w->edExclusao);
    return w;
}
