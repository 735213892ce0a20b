// unTransferenciaBancaria: transfers.
#include "finance/unTransferenciaBancaria.h"
#include "core/catalogues/uParametros.h"
#include "core/catalogues/uConstantes.h"

#include "core/uEditNumero.h"
#include "core/uMensagem.h"
#include "core/uRotinas.h"
#include "core/unDM.h"
#include "finance/uFinanceiroUi.h"
#include "finance/unDmFinanceiro.h"

#include <QAction>
#include <QCheckBox>
#include <QCloseEvent>
#include <QDateEdit>
#include <QDoubleSpinBox>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QTabWidget>
#include <QTableWidget>
#include <QVBoxLayout>

// Moves cash, cheques and card receipts from one cashbox to another, and changes the due date of a
// cheque. Choosing an origin fixes the bank account that btnBuscarClick searches; preenche then
// fills both grids, keeping the item id and raw amount in the tick cell. Ticking updates the
// totals, and btnTransferirClick gathers the ticked ids and the cash amount into one
// TTransferencia for the data module. Changing the origin empties the lists, so that they belong
// to the origin on screen.
QPointer<TdfmTransferenciaBancaria> dfmTransferenciaBancaria;

namespace
{
// The value of this parameter enables or disables both tick-all boxes.
constexpr int PAR_TRANSFERENCIA_MARCA_TODOS = 103;

// Links a field of the query result to its heading. The same arrays drive the headings and
// preenche, so a column is added in one place.
struct TColuna
{
    const char *campo;
    const char *titulo;
};
// Entry c is shown in grid column c + 1, because column 0 is the tick. The 11 entries here make a
// grid of 12 columns.
const TColuna colunasCheque[] = {{"ext_emissao", "Emissão"},       {"ext_valor", "Valor"},
                                 {"che_vencimento", "Vencimento"}, {"che_numero", "Numero"},
                                 {"che_agencia", "Agência"},       {"che_banco", "Banco"},
                                 {"che_conta", "Conta"},           {"che_terceiros", "Terceiros"},
                                 {"che_titular", "Titular"},       {"che_titular_documento", "Tit Documento"},
                                 {"che_compensado", "Compensados"}};
const TColuna colunasCartao[] = {{"tip_pag_descricao", "Tipo"}, {"car_nro_autorizacao", "Autorização"},
                                 {"pes_nome", "Pessoa"},        {"id_tipo_pagamento", "Tipo"},
                                 {"ext_emissao", "Emissão"},    {"ext_valor", "Valor"}};
} // namespace

TdfmTransferenciaBancaria::TdfmTransferenciaBancaria(QWidget *parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("dfmTransferenciaBancaria"));
    setAttribute(Qt::WA_DeleteOnClose);
    setWindowTitle(QStringLiteral("..:: | Transferência e Estorno Bancario | ::.."));
    dfmTransferenciaBancaria = this;
    // Later calls use the dmFinanceiro global, so the module has to register itself there when it
    // is built.
    if (!dmFinanceiro)
        new TdmFinanceiro(DM);
    auto *raiz = new QVBoxLayout(this);
    lblTitulo = TituloJanela(this, QStringLiteral("Transferência Bancaria"));
    raiz->addWidget(lblTitulo);
    auto *abas = new QTabWidget(this);
    auto *transf = new QWidget(abas);
    auto *v = new QVBoxLayout(transf);
    v->addLayout(montaCaixas(transf));
    v->addWidget(montaItens(transf), 1);
    auto *barra = new QHBoxLayout;
    // The buttons start disabled because there is no list to move through yet; estadoNavegacao
    // enables them.
    const auto navegacao = [&](const char *texto, const char *dica) {
        auto *b = new QPushButton(QString::fromUtf8(texto), transf);
        b->setToolTip(QString::fromUtf8(dica));
        b->setEnabled(false);
        barra->addWidget(b);
        return b;
    };
    btnPrimeiro = navegacao("|<", "Primeiro registro");
    btnAnterior = navegacao("<", "Registro anterior");
    btnProximo = navegacao(">", "Próximo registro");
    btnUltimo = navegacao(">|", "Último registro");
    barra->addStretch();
    btnTransferir = new QPushButton(QStringLiteral("Efetuar Transferência"), transf);
    barra->addWidget(btnTransferir);
    v->addLayout(barra);
    abas->addTab(transf, QStringLiteral("Transferência"));
    abas->addTab(new QWidget(abas), QStringLiteral("Estorno de Transferência"));
    raiz->addWidget(abas, 1);
    raiz->addLayout(BarraPesquisa(this, btnBuscar, &btnLimpar, btnFechar));
    // Comes after all the building steps, since connecting needs the buttons, grids and boxes to
    // exist already.
    ligaSinais();
    FormataDatas(this);
}

// The layout is returned without a parent; the caller's addLayout takes ownership of it. Its
// widgets belong to transf from the start.
QFormLayout *TdfmTransferenciaBancaria::montaCaixas(QWidget *transf)
{
    auto *f = new QFormLayout;
    // Takes the member pointers by reference, so one call both creates the widgets and stores them
    // in the window.
    auto linha = [transf](QLineEdit *&ed, QPushButton *&b) {
        ed = new QLineEdit(transf);
        ed->setReadOnly(true);
        b = new QPushButton(QStringLiteral("..."), transf);
        auto *h = new QHBoxLayout;
        h->addWidget(ed, 1);
        h->addWidget(b);
        return h;
    };
    f->addRow(QStringLiteral("Caixa de Origem:"), linha(edContaOrigem, btnOrigem));
    f->addRow(QStringLiteral("Caixa de Destino:"), linha(edContaDestino, btnDestino));
    auto *datas = new QHBoxLayout;
    // An unticked box leaves that end of the period open: preenche passes a null date for it,
    // whatever the date field shows.
    chkDe = new QCheckBox(transf);
    dtDe = new QDateEdit(QDate::currentDate(), transf);
    chkAte = new QCheckBox(transf);
    dtAte = new QDateEdit(QDate::currentDate(), transf);
    datas->addWidget(chkDe);
    datas->addWidget(dtDe);
    datas->addWidget(new QLabel(QStringLiteral("à"), transf));
    datas->addWidget(chkAte);
    datas->addWidget(dtAte);
    datas->addStretch();
    f->addRow(QStringLiteral("Data:"), datas);
    // A provisional date; FormShow replaces it the first time the window is shown.
    dtLancamento = new QDateEdit(QDate::currentDate(), transf);
    dtLancamento->setCalendarPopup(true);
    f->addRow(QStringLiteral("Lançamento:"), dtLancamento);
    return f;
}

// The due-date change of one cheque, hidden until its pop-up item asks for it.
QGroupBox *TdfmTransferenciaBancaria::montaVencimento(QWidget *pai)
{
    grpVencimento = new QGroupBox(QStringLiteral("Alteração de Vencimento"), pai);
    auto *h = new QHBoxLayout(grpVencimento);
    dtVencimentoAtual = new QDateEdit(grpVencimento);
    dtVencimentoAtual->setReadOnly(true);
    dtNovoVencimento = new QDateEdit(QDate::currentDate(), grpVencimento);
    dtNovoVencimento->setCalendarPopup(true);
    // Both dates whole, the year's four digits included, whatever the group's width.
    for (QDateEdit *d : {dtVencimentoAtual, dtNovoVencimento})
    {
        d->setDisplayFormat(QStringLiteral("dd/MM/yyyy"));
        // Measured after the format is set, because the size hint depends on the text that format
        // produces.
        d->setMinimumWidth(d->sizeHint().width());
    }
    btnFecharVencimento = new QPushButton(QStringLiteral("&Fechar"), grpVencimento);
    btnSalvarVencimento = new QPushButton(QStringLiteral("&Salvar"), grpVencimento);
    h->addWidget(new QLabel(QStringLiteral("Venc. Atual:"), grpVencimento));
    h->addWidget(dtVencimentoAtual);
    h->addWidget(new QLabel(QStringLiteral("Novo Venc.:"), grpVencimento));
    h->addWidget(dtNovoVencimento);
    h->addWidget(btnFecharVencimento);
    h->addWidget(btnSalvarVencimento);
    grpVencimento->hide();
    return grpVencimento;
}

// Cash, then the cheques and card receipts lying in the origin, each list with its tick-all box and total.
QTabWidget *TdfmTransferenciaBancaria::montaItens(QWidget *transf)
{
    auto *itens = new QTabWidget(transf);
    auto *pDinheiro = new QWidget(itens);
    auto *fd = new QFormLayout(pDinheiro);
    edValor = new TEditNumero(pDinheiro);
    edValor->setObjectName(QStringLiteral("edValor"));
    edValor->setRange(0, 99999999.99);
    fd->addRow(QStringLiteral("Valor R$:"), edValor);
    itens->addTab(pDinheiro, QStringLiteral("Dinheiro"));
    // Builds an empty grid with the tick column in front of the n data columns; marca is the
    // heading of that first column.
    auto grade = [](QWidget *pai, const TColuna *cols, int n, const QString &marca) {
        auto *g = new QTableWidget(0, n + 1, pai);
        QStringList t{marca};
        for (int i = 0; i < n; ++i)
            t << QString::fromUtf8(cols[i].titulo);
        g->setHorizontalHeaderLabels(t);
        g->verticalHeader()->hide();
        g->horizontalHeader()->setStretchLastSection(true);
        return g;
    };
    auto *pCheque = new QWidget(itens);
    auto *vc = new QVBoxLayout(pCheque);
    grdCheque = grade(pCheque, colunasCheque, std::size(colunasCheque), QStringLiteral("[X]"));
    chkSelCheque = new QCheckBox(QStringLiteral("Seleciona Todos Cheques"), pCheque);
    lblTotalCheque = new QLabel(QStringLiteral("0,00"), pCheque);
    vc->addWidget(grdCheque);
    // Sits directly under the cheque grid, so opening it pushes the lines below down and leaves
    // the list visible.
    vc->addWidget(montaVencimento(pCheque));
    auto *hc = new QHBoxLayout;
    hc->addWidget(chkSelCheque);
    hc->addStretch();
    hc->addWidget(new QLabel(QStringLiteral("Total Selecionado:"), pCheque));
    hc->addWidget(lblTotalCheque);
    vc->addLayout(hc);
    itens->addTab(pCheque, QStringLiteral("Cheque"));
    auto *pCartao = new QWidget(itens);
    auto *vk = new QVBoxLayout(pCartao);
    grdCartao = grade(pCartao, colunasCartao, std::size(colunasCartao), QStringLiteral("<< >>"));
    chkSelCartao = new QCheckBox(QStringLiteral("Seleciona Todos Cartões"), pCartao);
    lblTotalCartao = new QLabel(QStringLiteral("0,00"), pCartao);
    vk->addWidget(grdCartao);
    // The sum of all listed card receipts, ticked or not; lblTotalCartao counts just the ticked
    // ones.
    lblSomaCartao = new QLabel(QStringLiteral("0,00"), pCartao);
    lblSomaCartao->setObjectName(QStringLiteral("lblSomaCartao"));
    vk->addWidget(lblSomaCartao, 0, Qt::AlignRight);
    auto *hk = new QHBoxLayout;
    hk->addWidget(chkSelCartao);
    hk->addStretch();
    hk->addWidget(new QLabel(QStringLiteral("Total Selecionado:"), pCartao));
    hk->addWidget(lblTotalCartao);
    vk->addLayout(hk);
    itens->addTab(pCartao, QStringLiteral("Cartão"));
    return itens;
}

void TdfmTransferenciaBancaria::ligaSinais()
{
    connect(btnBuscar, &QPushButton::clicked, this, &TdfmTransferenciaBancaria::btnBuscarClick);
    connect(btnLimpar, &QPushButton::clicked, this, &TdfmTransferenciaBancaria::btnLimparClick);
    connect(btnTransferir, &QPushButton::clicked, this, &TdfmTransferenciaBancaria::btnTransferirClick);
    connect(btnOrigem, &QPushButton::clicked, this, &TdfmTransferenciaBancaria::edContaOrigemButtonClick);
    connect(btnDestino, &QPushButton::clicked, this, &TdfmTransferenciaBancaria::edContaDestinoButtonClick);
    // Fires for any item change, not just ticks. Summing again from scratch makes an extra call
    // harmless.
    connect(grdCheque, &QTableWidget::itemChanged, this, &TdfmTransferenciaBancaria::JvDBUltimGrid1CellClick);
    connect(grdCartao, &QTableWidget::itemChanged, this,
            &TdfmTransferenciaBancaria::grdCaixaDBTableView1MarcaPropertiesChange);
    popCheque = new QMenu(this);
    btnVencimentoDocumento = popCheque->addAction(QStringLiteral("Mudar Vencimento Cheque"));
    popCartao = new QMenu(this);
    btnVencimentoCartao = popCartao->addAction(QStringLiteral("Mudar Vencimento Cartão"));
    for (auto [g, menu] : {std::pair{grdCheque, popCheque}, std::pair{grdCartao, popCartao}})
    {
        g->setContextMenuPolicy(Qt::CustomContextMenu);
        connect(g, &QWidget::customContextMenuRequested, this, [g, menu](const QPoint &pos) {
            // A right click does not have to move the current cell by itself, and the menu action
            // works on the current row. Over an empty area the index is invalid and the current
            // row stays.
            if (const QModelIndex i = g->indexAt(pos); i.isValid())
                g->setCurrentCell(i.row(), i.column());
            menu->popup(g->viewport()->mapToGlobal(pos));
        });
    }
    connect(btnPrimeiro, &QPushButton::clicked, this, &TdfmTransferenciaBancaria::btnPrimeiroClick);
    connect(btnAnterior, &QPushButton::clicked, this, &TdfmTransferenciaBancaria::btnAnteriorClick);
    connect(btnProximo, &QPushButton::clicked, this, &TdfmTransferenciaBancaria::btnProximoClick);
    connect(btnUltimo, &QPushButton::clicked, this, &TdfmTransferenciaBancaria::btnUltimoClick);
    // Clicking or using the arrow keys in the card grid also changes what the navigation buttons
    // may do.
    connect(grdCartao, &QTableWidget::currentCellChanged, this, [this] { estadoNavegacao(); });
    connect(btnVencimentoDocumento, &QAction::triggered, this, &TdfmTransferenciaBancaria::btnVencimentoDocumentoClick);
    connect(btnFecharVencimento, &QPushButton::clicked, this, &TdfmTransferenciaBancaria::btnFecharVencimentoClick);
    connect(btnSalvarVencimento, &QPushButton::clicked, this, &TdfmTransferenciaBancaria::btnSalvarVencimentoClick);
    connect(chkSelCheque, &QCheckBox::toggled, this, &TdfmTransferenciaBancaria::chkSelCheClick);
    connect(chkSelCartao, &QCheckBox::toggled, this, &TdfmTransferenciaBancaria::chkSelCarClick);
}

void TdfmTransferenciaBancaria::JvDBUltimGrid1CellClick()
{
    soma(grdCheque, lblTotalCheque);
}

void TdfmTransferenciaBancaria::grdCaixaDBTableView1MarcaPropertiesChange()
{
    soma(grdCartao, lblTotalCartao);
}

// Every tick follows the box; each tick change sums the list again, so the label never shows a stale total.
void TdfmTransferenciaBancaria::marcaTodos(QTableWidget *grade, bool marca)
{
    // Rows already in the wanted state emit nothing. The others each trigger a full sum, so the
    // work grows with the square of the number of rows.
    for (int i = 0; i < grade->rowCount(); ++i)
        grade->item(i, 0)->setCheckState(marca ? Qt::Checked : Qt::Unchecked);
}

void TdfmTransferenciaBancaria::chkSelCheClick(bool marca)
{
    marcaTodos(grdCheque, marca);
}

void TdfmTransferenciaBancaria::chkSelCarClick(bool marca)
{
    marcaTodos(grdCartao, marca);
}

void TdfmTransferenciaBancaria::btnPrimeiroClick()
{
    navega(mvPrimeiro);
}

void TdfmTransferenciaBancaria::btnAnteriorClick()
{
    navega(mvAnterior);
}

void TdfmTransferenciaBancaria::btnProximoClick()
{
    navega(mvProximo);
}

void TdfmTransferenciaBancaria::btnUltimoClick()
{
    navega(mvUltimo);
}

void TdfmTransferenciaBancaria::showEvent(QShowEvent *e)
{
    FormShow();
    QWidget::showEvent(e);
}

void TdfmTransferenciaBancaria::FormShow()
{
    // Show events also come when a minimised window returns. The flag keeps those from overwriting
    // the origin and the date the user has chosen since.
    if (!fIniciado)
    {
        fIniciado = true;
        dtLancamento->setDate(SERVIDOR_DATA());
        const TDBResult r = dmFinanceiro->CaixasAbertosUsuario();
        // Suggests the first open cashbox as origin. With none open the ids stay 0, and
        // btnBuscarClick asks for an origin.
        if (!r.isEmpty())
        {
            id_caixa_origem = r.integer(0, QStringLiteral("codigo"));
            id_conta_banco_origem = r.integer(0, QStringLiteral("id_conta_banco"));
            edContaOrigem->setText(r.text(0, QStringLiteral("descricao")));
        }
        const bool todos = ParametroBool(PAR_TRANSFERENCIA_MARCA_TODOS, 0);
        chkSelCheque->setEnabled(todos);
        chkSelCartao->setEnabled(todos);
    }
}

// Rebuilds one grid from a fresh query, with all rows unticked. The emptied ticks do not reach the
// total labels, since signals are blocked meanwhile, so the caller resets those labels.
void TdfmTransferenciaBancaria::preenche(QTableWidget *grade, bool cheques)
{
    // Queried before the grid is touched: if it throws, the old rows are intact and the signals
    // are not left blocked.
    const TDBResult r =
        dmFinanceiro->ItensTransferiveis(id_conta_banco_origem, cheques, chkDe->isChecked() ? dtDe->date() : QDate(),
                                         chkAte->isChecked() ? dtAte->date() : QDate());
    const TColuna *cols = cheques ? colunasCheque : colunasCartao;
    const int n = cheques ? std::size(colunasCheque) : std::size(colunasCartao);
    // setItem would otherwise emit itemChanged and run soma over rows whose tick cells do not
    // exist yet.
    grade->blockSignals(true);
    grade->setRowCount(r.rows.size());
    for (int i = 0; i < r.rows.size(); ++i)
    {
        auto *marca = new QTableWidgetItem;
        marca->setFlags(Qt::ItemIsUserCheckable | Qt::ItemIsEnabled);
        marca->setCheckState(Qt::Unchecked);
        // The tick cell carries all that later steps need: the id under UserRole for the transfer
        // and the due-date change, the raw amount under UserRole + 1 for the sums.
        marca->setData(Qt::UserRole, r.value(i, QStringLiteral("id")));
        marca->setData(Qt::UserRole + 1, DadoValor(r.currency(i, QStringLiteral("ext_valor"))));
        grade->setItem(i, 0, marca);
        for (int c = 0; c < n; ++c)
        {
            const QVariant v = r.value(i, QString::fromLatin1(cols[c].campo));
            // Money is formatted from the result row by Moeda; other fields go through TextoDado.
            auto *item = new QTableWidgetItem(QLatin1String(cols[c].campo) == QLatin1String("ext_valor")
                                                  ? Moeda(r, i, QStringLiteral("ext_valor"))
                                                  : TextoDado(v));
            item->setFlags(Qt::ItemIsEnabled);
            grade->setItem(i, c + 1, item);
        }
    }
    grade->blockSignals(false);
}

// Adds the amounts stored in the ticked cells rather than parsing displayed text; with nothing
// ticked the label shows zero. Every row must have an item in column 0, which preenche provides.
void TdfmTransferenciaBancaria::soma(QTableWidget *grade, QLabel *total)
{
    Currency s;
    for (int i = 0; i < grade->rowCount(); ++i)
        if (grade->item(i, 0)->checkState() == Qt::Checked)
            s += ValorDoDado(grade->item(i, 0)->data(Qt::UserRole + 1));
    total->setText(Moeda(s));
}

void TdfmTransferenciaBancaria::btnBuscarClick()
{
    // Zeroed by hand because the search brings rows back unticked without emitting a signal.
    lblTotalCheque->setText(QStringLiteral("0,00"));
    lblTotalCartao->setText(QStringLiteral("0,00"));
    if (id_conta_banco_origem == 0)
    {
        Mensagem(QStringLiteral("Informar a conta de origem antes da pesquisa."), MsgInformation);
        return;
    }
    // The order matters when both ends are in use; the same day at both ends is accepted.
    if (chkDe->isChecked() && chkAte->isChecked() && dtDe->date() > dtAte->date())
    {
        Mensagem(QStringLiteral("Data inicial não pode ser maior que data final."), MsgInformation);
        return;
    }
    try
    {
        preenche(grdCheque, true);
        preenche(grdCartao, false);
        fListasAbertas = true;
    }
    catch (const std::exception &e)
    {
        MostraFalha(QString(), e);
    }
    // Runs over whatever the grid holds, so the label matches the rows on screen even if the
    // search failed.
    Currency todos;
    for (int i = 0; i < grdCartao->rowCount(); ++i)
        todos += ValorDoDado(grdCartao->item(i, 0)->data(Qt::UserRole + 1));
    lblSomaCartao->setText(Moeda(todos));
    // A list opens on its first row.
    for (QTableWidget *g : {grdCheque, grdCartao})
        if (g->rowCount() > 0)
            g->setCurrentCell(0, 0);
    estadoNavegacao();
}

// Moves the current row of both grids, each within its own row count, and skips an empty grid. In
// a list of 5 rows, next from row 4 gives qMin(4, 5) = 4, so the move stops at the end.
void TdfmTransferenciaBancaria::navega(TMovimento m)
{
    for (QTableWidget *g : {grdCheque, grdCartao})
    {
        const int n = g->rowCount();
        if (n == 0)
            continue;
        // With no current row the value is -1; it is taken as row 0, so next goes to row 1.
        const int atual = qMax(0, g->currentRow());
        const int alvo = m == mvPrimeiro   ? 0
                         : m == mvAnterior ? qMax(0, atual - 1)
                         : m == mvProximo  ? qMin(n - 1, atual + 1)
                                           : n - 1;
        g->setCurrentCell(alvo, qMax(0, g->currentColumn()));
    }
    estadoNavegacao();
}

// With 3 card rows and row 0 current, first and previous are off while next and last are on; at
// row 2 it is the reverse.
void TdfmTransferenciaBancaria::estadoNavegacao()
{
    const int n = grdCartao->rowCount();
    const int atual = grdCartao->currentRow();
    const bool lista = fListasAbertas && n > 0;
    btnPrimeiro->setEnabled(lista && atual > 0);
    btnAnterior->setEnabled(lista && atual > 0);
    btnProximo->setEnabled(lista && atual < n - 1);
    btnUltimo->setEnabled(lista && atual < n - 1);
}

// Removing the rows also deletes their ticks and ids, so btnTransferirClick can no longer collect
// items found for an earlier origin.
void TdfmTransferenciaBancaria::fechaListas()
{
    grdCheque->setRowCount(0);
    grdCartao->setRowCount(0);
    lblSomaCartao->setText(QStringLiteral("0,00"));
    fListasAbertas = false;
    estadoNavegacao();
}

void TdfmTransferenciaBancaria::btnLimparClick()
{
    fechaListas();
    edContaOrigem->clear();
    edContaDestino->clear();
    // The ids go with the texts; left behind, a transfer could still use cashboxes the user no
    // longer sees.
    id_caixa_origem = id_conta_banco_origem = id_caixa_destino = 0;
}

void TdfmTransferenciaBancaria::edContaOrigemButtonClick()
{
    // The picker writes to locals, so cancelling keeps the present origin and its lists.
    int cx = 0, conta = 0;
    QString texto;
    if (!EscolheCaixa(this, cx, conta, texto))
        return;
    id_caixa_origem = cx;
    id_conta_banco_origem = conta;
    edContaOrigem->setText(texto);
    // The listed items came from the previous account and must not be transferred from the new
    // one.
    fechaListas();
}

// The lists depend on the origin alone, so they stay open. The bank account that the picker also
// returns is not needed for a destination.
void TdfmTransferenciaBancaria::edContaDestinoButtonClick()
{
    int cx = 0, conta = 0;
    QString texto;
    if (!EscolheCaixa(this, cx, conta, texto))
        return;
    id_caixa_destino = cx;
    edContaDestino->setText(texto);
}

void TdfmTransferenciaBancaria::btnVencimentoDocumentoClick()
{
    const int linha = grdCheque->currentRow();
    // Separates an empty list from a list without a current row, so that the message tells the
    // user which step is missing.
    if (linha < 0 || !grdCheque->item(linha, 0))
    {
        Mensagem(grdCheque->rowCount() == 0
                     ? QStringLiteral("Nenhum cheque na lista: escolha o caixa de origem e pesquise os cheques antes "
                                      "de mudar o vencimento.")
                     : QStringLiteral("Selecione na lista o cheque cujo vencimento deseja mudar."),
                 MsgInformation);
        return;
    }
    fExtratoVencimento = grdCheque->item(linha, 0)->data(Qt::UserRole).toInt();
    try
    {
        // The date read here is kept and handed back on saving, together with the new one.
        fVencimentoLido = dmFinanceiro->VencimentoCheque(fExtratoVencimento);
        // A date field cannot show a null date, so a cheque without one displays the field's
        // minimum. fVencimentoLido itself stays null, and that is the value used when saving.
        dtVencimentoAtual->setDate(fVencimentoLido.isValid() ? fVencimentoLido : dtVencimentoAtual->minimumDate());
    }
    catch (const std::exception &e)
    {
        MostraFalha(QString(), e);
        return;
    }
    grpVencimento->show();
    dtNovoVencimento->setFocus();
}

void TdfmTransferenciaBancaria::btnFecharVencimentoClick()
{
    dtNovoVencimento->setDate(QDate::currentDate());
    grpVencimento->hide();
    // Zero means no cheque is being edited; btnSalvarVencimentoClick does nothing in that state.
    fExtratoVencimento = 0;
}

void TdfmTransferenciaBancaria::btnSalvarVencimentoClick()
{
    if (fExtratoVencimento <= 0)
        return;
    const QDate novo = dtNovoVencimento->date();
    // On a false result the group stays open with the chosen date, ready for another attempt.
    if (!ExecutaFinanceiro(
            [this, novo] { return dmFinanceiro->MudaVencimentoCheque(fExtratoVencimento, fVencimentoLido, novo); }))
        return;
    const QString antes = fVencimentoLido.isValid() ? fVencimentoLido.toString(QStringLiteral("dd/MM/yyyy"))
                                                    : QStringLiteral("(sem vencimento)");
    // Closing resets the id before the search rebuilds the rows. The search also clears the ticks
    // made in both lists.
    btnFecharVencimentoClick();
    btnBuscarClick();
    Mensagem(QStringLiteral("Vencimento do cheque alterado de %1 para %2.")
                 .arg(antes, novo.toString(QStringLiteral("dd/MM/yyyy"))),
             MsgInformation);
}

// Gathers the whole transfer before asking anything. The confirmation, with No preselected,
// appears when both cashboxes are known and differ; with origin 7 and destination 7 it is skipped
// and the data module answers directly. Answering anything but Yes ends here with the form
// unchanged.
void TdfmTransferenciaBancaria::btnTransferirClick()
{
    TTransferencia t;
    // An origin without a bank account counts as no origin, as in btnBuscarClick.
    t.idCaixaOrigem = id_conta_banco_origem > 0 ? id_caixa_origem : 0;
    t.idCaixaDestino = id_caixa_destino;
    t.lancamento = dtLancamento->date();
    t.dinheiro = ValorCampo(edValor);
    // Cheque and card ids go into the same list, cheques first, without a mark of which grid they
    // came from.
    for (QTableWidget *g : {grdCheque, grdCartao})
        for (int i = 0; i < g->rowCount(); ++i)
            if (g->item(i, 0)->checkState() == Qt::Checked)
                t.itens << g->item(i, 0)->data(Qt::UserRole).toInt();
    // The checks that need no question come first; the data module repeats them.
    if (t.idCaixaOrigem > 0 && t.idCaixaDestino > 0 && t.idCaixaOrigem != t.idCaixaDestino &&
        Mensagem(QStringLiteral("Deseja realizar a transferência entre as contas?"), QString(), MsgQuestion, lNao) !=
            mrYes)
        return;
    try
    {
        const TRecusaFinanceiro r = pLancaDEBITOS(t);
        if (r.recusado())
        {
            Mensagem(r.mensagem, MsgInformation);
            return;
        }
    }
    catch (const std::exception &e)
    {
        // A database error supplies its own message; for other exceptions the cast gives null and
        // what() is used, read as UTF-8.
        const auto *db = dynamic_cast<const EDatabaseError *>(&e);
        Mensagem(QStringLiteral("Transferência não realizada.") + (db ? db->message() : QString::fromUtf8(e.what())),
                 MsgInformation);
        return;
    }
    Mensagem(QStringLiteral("Transferência efetuada com sucesso."), MsgInformation);
    // Cleared after a success alone, so a refused or failed transfer keeps its amount while a
    // second click does not send it again.
    edValor->setValue(0);
    btnBuscarClick();
}

// Adds no handling of its own: a refusal is returned, and an exception passes through to the catch
// in btnTransferirClick.
TRecusaFinanceiro TdfmTransferenciaBancaria::pLancaDEBITOS(const TTransferencia &t)
{
    return dmFinanceiro->Transfere(t);
}

// Keys that are not handled go to the base class, which lets them travel on to the parent widget.
void TdfmTransferenciaBancaria::keyPressEvent(QKeyEvent *e)
{
    switch (e->key())
    {
    case Qt::Key_Escape: close(); return;
    case Qt::Key_F6: btnLimparClick(); return;
    case Qt::Key_F10: btnBuscarClick(); return;
    default: QWidget::keyPressEvent(e);
    }
}

void TdfmTransferenciaBancaria::closeEvent(QCloseEvent *e)
{
    QWidget::closeEvent(e);
    // Checked after the base class has decided, so a close that is refused keeps the global set.
    if (e->isAccepted())
        FormClose();
}

// Deletion is deferred after a close, and clearing here hides the dying window from other code at
// once. A newer window stored in the global is left alone.
void TdfmTransferenciaBancaria::FormClose()
{
    // The window frees itself once closed (delete on close); the menu opens a new one after it.
    if (dfmTransferenciaBancaria == this)
        dfmTransferenciaBancaria = nullptr;
}
