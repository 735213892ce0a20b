// unDocumentosVenda: the sale conference and the registration of the sale documents' windows.
#include "sales/unDocumentosVenda.h"
#include "core/catalogues/uParametros.h"
#include "core/catalogues/uConstantes.h"
#include "core/catalogues/uPermissao.h"

#include "core/uEditNumero.h"
#include "core/uFiltroGrade.h"
#include "core/uJanelas.h"
#include "core/uMensagem.h"
#include "core/uRotinas.h"
#include "core/unDM.h"
#include "core/unPesquisar.h"
#include "reports/ReportEngine.h"
#include "sales/uAcoesDocumento.h"
#include "sales/uDocumentosVenda.h"
#include "sales/uJanelasDocumento.h"
#include "sales/unCancelaDocumento.h"
#include "sales/unCancelamentoConferencia.h"
#include "sales/unRelatoriosVenda.h"
#include "sales/unComanda.h"
#include "sales/unDocumentoGerencial.h"
#include "sales/unPainelOperacao.h"
#include "sales/unEstornoRomaneio.h"
#include "sales/unRelatoriosGerenciais.h"

#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QDoubleSpinBox>
#include <QTableWidget>
#include <QFormLayout>
#include <QFrame>
#include <QHBoxLayout>
#include <QLocale>
#include <QKeyEvent>
#include <QGroupBox>
#include <QHeaderView>
#include <QItemSelectionModel>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QShortcut>
#include <QTableView>
#include <QVBoxLayout>

using namespace JanelasDocumento;

// ---- TdfmVendaConferencia -------------------------------------------------------------------------------------

namespace
{

// Columns of the installment grid.
enum
{
    // These values index both the grid's cells and kColunasParcela, so a new column goes in at the
    // same position in both. cColunas stays last because it is the count: cSeq is 0, cNumero is
    // 10, and cColunas is therefore 11.
    cSeq,
    cVencimento,
    cTipo,
    cValor,
    cComprovante,
    cCartaoVenc,
    cBanco,
    cAgencia,
    cConta,
    cTitular,
    cNumero,
    cColunas
};

// The size comes from the enum, so one title too many does not compile, while one too few does and
// leaves the last column with a blank header.
const char *const kColunasParcela[cColunas] = {"Seq.",        "Vencimento", "Tipo Pagamento", "Valor",
                                               "Comprovante", "Car. Venc.", "Banco",          "Agência",
                                               "Conta",       "Titular",    "Nº Cheque"};

// A missing cell, a blank text or an impossible day such as 31/02/2024 gives an invalid QDate.
// mostraParcelas writes dates in this same format, and an invalid date is written as blank, so it
// comes back invalid; change the format in both places or dates are lost on the next read of the
// grid.
QDate Data(const QTableWidgetItem *i)
{
    return i ? QDate::fromString(i->text(), QStringLiteral("dd/MM/yyyy")) : QDate();
}

// A cell not yet created reads like an empty one, which lets callers chain toInt() on the result
// and get 0.
QString Texto(const QTableWidgetItem *i)
{
    return i ? i->text().trimmed() : QString();
}

} // namespace

// The order of the steps matters. The widgets must exist before ligaSinais connects them, since it
// uses their pointers as they stand, and the first search comes last because it runs through
// linhaMudou down to mostraParcelas, which needs the grids, the buttons and fTipos ready.
TdfmVendaConferencia::TdfmVendaConferencia(QWidget *parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("dfmVendaConferencia"));
    setWindowTitle(QStringLiteral("..:: | Conferência de Venda | ::.."));
    // Closing by the button or by Escape deletes the window with its children, qrVendas included,
    // so nobody may use the pointer after a close.
    setAttribute(Qt::WA_DeleteOnClose);
    auto *v = new QVBoxLayout(this);
    v->addWidget(new QLabel(QStringLiteral("Conferência de Venda"), this));
    auto *filtros = new QHBoxLayout;
    ckData = new QCheckBox(QStringLiteral("Data:"), this);
    edData = new QDateEdit(QDate::currentDate(), this);
    edNumero = new QLineEdit(this);
    filtros->addWidget(ckData);
    filtros->addWidget(edData);
    filtros->addWidget(new QLabel(QStringLiteral("Numero  do  documento:"), this));
    filtros->addWidget(edNumero);
    // Customer and seller: the look-up's choice is kept with its edit, the second button forgets it.
    const auto pesquisa = [this, filtros](const QString &rotulo, QLineEdit *&e, QPushButton *&busca,
                                          QPushButton *&limpa) {
        filtros->addWidget(new QLabel(rotulo, this));
        e = new QLineEdit(this);
        // Read-only, so that a name gets here only through the look-up and the text stays in step
        // with the id the search uses.
        e->setReadOnly(true);
        filtros->addWidget(e, 1);
        busca = Botao(QStringLiteral("..."), this, filtros);
        limpa = Botao(QStringLiteral("x"), this, filtros);
        limpa->setToolTip(QStringLiteral("Limpar"));
    };
    pesquisa(QStringLiteral("Pessoa:"), edPessoa, btnPessoa, btnLimpaPessoa);
    pesquisa(QStringLiteral("Vendedor:"), edVendedor, btnVendedor, btnLimpaVendedor);
    v->addLayout(filtros);

    qrVendas = new TDBQuery(DM->unConn, this);
    grdVendas = Grade(qrVendas,
                      {{QStringLiteral("doc_numero"), QStringLiteral("Doc. Numero"), {}, false},
                       {QStringLiteral("emp_fantasia"), QStringLiteral("Empresa"), {}, false},
                       {QStringLiteral("pes_nome"), QStringLiteral("Pessoa"), {}, false},
                       {QStringLiteral("vendedor"), QStringLiteral("Vendedor"), {}, false},
                       {QStringLiteral("doc_emissao_data_hora"), QStringLiteral("Emissão"), {}, false},
                       {QStringLiteral("doc_total"), QStringLiteral("Total"), QStringLiteral("#,##0.00"), true}},
                      this);
    v->addWidget(grdVendas, 2);
    const TNavegadorLista n = Navegador(this, v, grdVendas, qrVendas);
    btnPrimeiro = n.primeiro;
    btnAnterior = n.anterior;
    btnProximo = n.proximo;
    btnUltimo = n.ultimo;

    montaParcelas(v);
    montaBotoes(v);
    grdVendas->setContextMenuPolicy(Qt::ActionsContextMenu);
    acVisualizar = new QAction(QStringLiteral("Visualizar Romaneio"), grdVendas);
    grdVendas->addAction(acVisualizar);

    ligaSinais();

    // Loaded once and kept for the life of the window: each installment row builds its payment
    // type combo from this list.
    for (const auto &[id, descricao] : TiposPagamentoConferencia())
        fTipos.push_back({id, descricao});
    // The logged company's cashboxes serve as a start. As soon as a sale is focused, linhaMudou
    // replaces them with those of the sale's own company; if the first search finds nothing, these
    // remain.
    PreencheCaixas(cbCaixa, CaixasConferencia(DM->getEmpresa()));
    btnBuscarClick();
}

// The payments of the sale being conferred, their buttons and the quick change panel.
void TdfmVendaConferencia::montaParcelas(QVBoxLayout *v)
{
    grdParcelas = new QTableWidget(0, cColunas, this);
    QStringList cab;
    for (const char *c : kColunasParcela)
        cab << QString::fromUtf8(c);
    grdParcelas->setHorizontalHeaderLabels(cab);
    // Lets eventFilter see the grid's keys before the table handles them.
    grdParcelas->installEventFilter(this);
    v->addWidget(grdParcelas, 1);
    filtroParcelas = new TFiltroGrade(grdParcelas, v, false);
    // Hiding rows changes no item, so itemChanged does not fire and the footer has to be summed
    // again from here.
    connect(filtroParcelas, &TFiltroGrade::Aplicado, this, [this] { somaParcelas(); });
    // The footer: the sum of the installments' values.
    lblTotalParcelas = new QLabel(QStringLiteral("0,00"), this);
    lblTotalParcelas->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    auto *rodape = new QHBoxLayout;
    rodape->addStretch();
    rodape->addWidget(new QLabel(QStringLiteral("Valor"), this));
    rodape->addWidget(lblTotalParcelas);
    v->addLayout(rodape);
    auto *botoesParcela = new QHBoxLayout;
    btnAdicionar = Botao(QStringLiteral("&Adicionar"), this, botoesParcela);
    btnExcluir = Botao(QStringLiteral("Excluir"), this, botoesParcela);
    btnTroco = Botao(QStringLiteral("&Troco [F9]"), this, botoesParcela);
    v->addLayout(botoesParcela);

    BitBtn2 = Botao(QStringLiteral("Salvar"), this, botoesParcela);
    // The button stays hidden, yet its handler is in use: btnConferidoClick calls BitBtn2Click
    // directly to save the installments.
    BitBtn2->hide();
    gbTroco = new QGroupBox(QStringLiteral("Troco Rápido"), this);
    auto *ft = new QFormLayout(gbTroco);
    edRecebido = new TEditNumero(gbTroco);
    edRecebido->setRange(0, 99999999);
    edRecebido->setDecimals(2);
    lblTotalDinheiro = new QLabel(gbTroco);
    lblTotalGeral = new QLabel(gbTroco);
    lblTroco = new QLabel(gbTroco);
    ft->addRow(QStringLiteral("Recebido (R$):"), edRecebido);
    ft->addRow(QStringLiteral("Total Dinheiro:"), lblTotalDinheiro);
    ft->addRow(QStringLiteral("Total Geral:"), lblTotalGeral);
    ft->addRow(QStringLiteral("Troco (R$):"), lblTroco);
    gbTroco->hide();
    v->addWidget(gbTroco);
}

// The cashbox, the operation panel and the buttons, the after-actions shown as the installation chose.
void TdfmVendaConferencia::montaBotoes(QVBoxLayout *v)
{
    auto *gbCaixa = new QGroupBox(QStringLiteral("CAIXA"), this);
    auto *grupo = new QFormLayout(gbCaixa);
    cbCaixa = new QComboBox(gbCaixa);
    grupo->addRow(QStringLiteral("Caixa:"), cbCaixa);
    v->addWidget(gbCaixa);
    pnOperacao = new TPainelOperacao(this, false);
    // These four are shortcuts to widgets that the panel created; the panel owns them, and hiding
    // it hides them too.
    edOperacao = pnOperacao->edOperacao;
    ckFila = pnOperacao->ckFila;
    btnConfirmarNfe = pnOperacao->btnConfirmar;
    btnCancelarNfe = pnOperacao->btnCancelar;
    v->addWidget(pnOperacao);

    auto *depois = new QHBoxLayout;
    btnNfe = Botao(QStringLiteral("&Nfe / NFce"), this, depois);
    btnBoleto = Botao(QStringLiteral("B&oleto Bancário"), this, depois);
    btnDuplicata = Botao(QStringLiteral("&Duplicata Mercantil"), this, depois);
    btnImpressao = Botao(QStringLiteral("&Impressão"), this, depois);
    depois->addStretch();
    v->addLayout(depois);
    auto *botoes = new QHBoxLayout;
    btnConferido = Botao(QStringLiteral("&Conferido"), this, botoes);
    btnBuscar = Botao(QStringLiteral("&Buscar (F10)"), this, botoes);
    btnLimpar = Botao(QStringLiteral("&Limpar (F6)"), this, botoes);
    btnFechar = Botao(QStringLiteral("&Fechar (ESC)"), this, botoes);
    v->addLayout(botoes);
    // Read once, without a company: the conference's after-actions of this installation.
    const std::pair<QPushButton *, int> acoes[] = {
        {btnNfe, PAR_VENDAS_CONFERENCIA_GERAR_NFENFCE_DO_DOCUMENTO},
        {btnBoleto, PAR_VENDAS_CONFERENCIA_GERAR_BOLETO_BANCARIO_DO_DOCUMENTO},
        {btnDuplicata, PAR_VENDAS_CONFERENCIA_IMPRESSAO_DA_DUPLICATA_DO_DOCUMENTO},
        {btnImpressao, PAR_VENDAS_CONFERENCIA_IMPRESSAO_DO_DOCUMENTO}};
    // This visibility is more than looks: btnConferidoClick reads it back to decide whether a
    // conferred sale stays in the list.
    for (const auto &[botao, parametro] : acoes)
        botao->setVisible(ParametroBool(parametro, 0));
}

void TdfmVendaConferencia::ligaSinais()
{
    connect(btnNfe, &QPushButton::clicked, this, &TdfmVendaConferencia::btnNfeClick);
    connect(btnConfirmarNfe, &QPushButton::clicked, this, &TdfmVendaConferencia::btnConfirmarNfeClick);
    connect(btnCancelarNfe, &QPushButton::clicked, pnOperacao, &QWidget::hide);
    connect(btnBoleto, &QPushButton::clicked, this, &TdfmVendaConferencia::btnBoletoClick);
    connect(btnDuplicata, &QPushButton::clicked, this, &TdfmVendaConferencia::btnDuplicataClick);
    connect(btnImpressao, &QPushButton::clicked, this, &TdfmVendaConferencia::btnImpressaoClick);
    connect(acVisualizar, &QAction::triggered, this, &TdfmVendaConferencia::VisualizarRomaneioClick);
    connect(btnBuscar, &QPushButton::clicked, this, &TdfmVendaConferencia::btnBuscarClick);
    connect(btnLimpar, &QPushButton::clicked, this, &TdfmVendaConferencia::btnLimparClick);
    connect(btnFechar, &QPushButton::clicked, this, &QWidget::close);
    connect(btnPessoa, &QPushButton::clicked, this, [this] {
        PesquisaPreenche([](TdfmPesquisar &p) { p.Pesquisar_Pessoa(QString()); }, idPessoa, edPessoa, this);
    });
    connect(btnVendedor, &QPushButton::clicked, this, [this] {
        PesquisaPreenche([](TdfmPesquisar &p) { p.Pesquisar_Vendedor(QString()); }, idVendedor, edVendedor, this);
    });
    // Id and name are cleared together. The list itself does not change until the next search, the
    // only place where the id is read.
    connect(btnLimpaPessoa, &QPushButton::clicked, this, [this] {
        idPessoa = 0;
        edPessoa->clear();
    });
    connect(btnLimpaVendedor, &QPushButton::clicked, this, [this] {
        idVendedor = 0;
        edVendedor->clear();
    });
    // This fires for the user's edits and also for each cell that mostraParcelas sets, when the
    // later cells of that row do not exist yet. The null tests in Data, Texto and parcelasDaGrade
    // are what make those early sums possible.
    connect(grdParcelas, &QTableWidget::itemChanged, this, [this] { somaParcelas(); });
    connect(btnAdicionar, &QPushButton::clicked, this, &TdfmVendaConferencia::btnAdicionarClick);
    connect(btnExcluir, &QPushButton::clicked, this, &TdfmVendaConferencia::btnExcluirClick);
    connect(btnTroco, &QPushButton::clicked, this, &TdfmVendaConferencia::btnTrocoClick);
    connect(btnConferido, &QPushButton::clicked, this, &TdfmVendaConferencia::btnConferidoClick);
    connect(BitBtn2, &QPushButton::clicked, this, &TdfmVendaConferencia::BitBtn2Click);
    connect(new QShortcut(QKeySequence(Qt::Key_F10), this), &QShortcut::activated, this,
            &TdfmVendaConferencia::btnBuscarClick);
    connect(new QShortcut(QKeySequence(Qt::Key_F6), this), &QShortcut::activated, this,
            &TdfmVendaConferencia::btnLimparClick);
    connect(new QShortcut(QKeySequence(Qt::Key_F9), this), &QShortcut::activated, this,
            &TdfmVendaConferencia::btnTrocoClick);
    connect(new QShortcut(QKeySequence(Qt::Key_Escape), this), &QShortcut::activated, this, &QWidget::close);
    // Change is the amount received less the cash total, which is read back from its label: with
    // "80,00" there, 100 received gives 20,00 and 50 gives -30,00. The label must therefore hold
    // plain digits with a decimal comma; a thousands separator would break the reading.
    connect(edRecebido, &QDoubleSpinBox::valueChanged, this, [this](double recebido) {
        const Currency dinheiro =
            Currency::fromText(lblTotalDinheiro->text().replace(QLatin1Char(','), QLatin1Char('.')).toStdString());
        lblTroco->setText(QString::fromStdString((Currency::fromDouble(recebido) - dinheiro).toText(2, ',')));
    });
    SegueLinha(grdVendas, qrVendas, [this] { linhaMudou(); });
}

// The id comes from the query's current record, not from the grid's selection. A closed or empty
// query gives 0, which the callers treat as no sale chosen.
int TdfmVendaConferencia::documentoAtual() const
{
    return qrVendas->active() && !qrVendas->isEmpty() ? qrVendas->value(QStringLiteral("id")).toInt() : 0;
}

void TdfmVendaConferencia::btnBuscarClick()
{
    bool numero = false;
    // A blank text or one such as "12a" leaves `numero` false, and the filter then receives 0. The
    // date is likewise handed over only when its box is ticked, although the edit always shows
    // one.
    const int n = edNumero->text().trimmed().toInt(&numero);
    TFiltroAConferir f;
    if (ckData->isChecked())
        f.data = edData->date();
    f.numero = numero ? n : 0;
    f.idPessoa = idPessoa;
    f.idVendedor = idVendedor;
    AbreVendasAConferir(*qrVendas, f);
    // The query was reopened underneath the model, which must be told so or the grid would go on
    // showing the former rows.
    static_cast<TDatasetModel *>(grdVendas->model())->reset();
    if (!qrVendas->isEmpty())
        grdVendas->selectRow(0);
    // Called explicitly because an empty result selects no row: without it the installments and
    // buttons of the previously focused sale would stay on screen.
    linhaMudou();
}

void TdfmVendaConferencia::btnLimparClick()
{
    ckData->setChecked(false);
    edNumero->clear();
    // With the query closed documentoAtual returns 0, which is what makes Habilita, further down,
    // disable the editing.
    qrVendas->close();
    static_cast<TDatasetModel *>(grdVendas->model())->reset();
    grdParcelas->setRowCount(0);
    // Removing rows raises no itemChanged, so the footer would keep the old total without this
    // call.
    somaParcelas();
    Habilita();
}

void TdfmVendaConferencia::Habilita()
{
    const int doc = documentoAtual();
    // fConferidos holds the sales conferred in this window that are still listed for their
    // after-actions; they can be focused and printed, but their installments are locked.
    const bool editavel = doc > 0 && !fConferidos.contains(doc);
    for (QWidget *w : std::initializer_list<QWidget *>{btnAdicionar, BitBtn2, btnExcluir, btnConferido, grdParcelas})
        w->setEnabled(editavel);
    HabilitaNavegador({btnPrimeiro, btnAnterior, btnProximo, btnUltimo}, qrVendas, grdVendas);
}

// The footer sums the installments the filter row leaves in view.
void TdfmVendaConferencia::somaParcelas()
{
    Currency soma;
    // parcelasDaGrade returns exactly one entry per grid row, in row order, so index r serves
    // both; skipping a row there would misplace the hidden test here. With rows of 50, 30 and 20
    // and the second one filtered out, the footer shows 70,00.
    const QVector<TParcelaConferencia> parcelas = parcelasDaGrade();
    for (int r = 0; r < parcelas.size(); ++r)
        if (!grdParcelas->isRowHidden(r))
            soma += parcelas[r].par_valor;
    // Formatted for display only, with the Brazilian thousands point, as in 1.234,50. Nothing
    // reads this label back, unlike lblTotalDinheiro.
    lblTotalParcelas->setText(QLocale(QLocale::Portuguese, QLocale::Brazil).toString(soma.toDouble(), 'f', 2));
}

// Enter in the installments moves to the next cell, on to the next row after the last column.
bool TdfmVendaConferencia::eventFilter(QObject *o, QEvent *e)
{
    if (o == grdParcelas && e->type() == QEvent::KeyPress)
    {
        const int k = static_cast<QKeyEvent *>(e)->key();
        if ((k == Qt::Key_Return || k == Qt::Key_Enter) && grdParcelas->rowCount() > 0)
        {
            // With no current cell both row and column are -1: the row is raised to 0 and the
            // column goes from -1 to 0, so the first Enter lands on the first cell.
            const int r = qMax(grdParcelas->currentRow(), 0);
            const int c = grdParcelas->currentColumn();
            int proxima = r + 1; // rows the filter hides are passed over
            while (proxima < grdParcelas->rowCount() && grdParcelas->isRowHidden(proxima))
                ++proxima;
            // From the last column, index 10, of row 2 with row 3 hidden, the focus goes to row 4,
            // column 0.
            if (c + 1 < grdParcelas->columnCount())
                grdParcelas->setCurrentCell(r, c + 1);
            else if (proxima < grdParcelas->rowCount())
                grdParcelas->setCurrentCell(proxima, 0);
            // Enter is consumed even on the last cell of the last visible row, where the focus
            // simply stays.
            return true;
        }
    }
    return QWidget::eventFilter(o, e);
}

// The one place that brings the lower half of the window in line with the focused sale. The
// installments are loaded again, so edits in the grid that were not saved are dropped. Without a
// sale the cashbox list is left as it was.
void TdfmVendaConferencia::linhaMudou()
{
    const int doc = documentoAtual();
    pLancaDataSet();
    if (doc > 0)
        PreencheCaixas(cbCaixa, CaixasConferencia(qrVendas->value(QStringLiteral("id_empresa")).toInt()));
    Habilita();
}

void TdfmVendaConferencia::pLancaDataSet()
{
    const int doc = documentoAtual();
    mostraParcelas(doc > 0 ? TConferenciaVenda(doc).Parcelas() : QVector<TParcelaConferencia>());
}

void TdfmVendaConferencia::mostraParcelas(const QVector<TParcelaConferencia> &parcelas)
{
    // Emptying the grid first also discards the combos placed in the cells, so every row below is
    // built anew.
    grdParcelas->setRowCount(0);
    for (const TParcelaConferencia &p : parcelas)
    {
        const int r = grdParcelas->rowCount();
        grdParcelas->insertRow(r);
        auto *seq = new QTableWidgetItem(QString::number(p.seq_parcela));
        // The ids travel in the sequence cell's user roles, out of the user's sight, and
        // parcelasDaGrade takes them from there. Editing the visible number does not touch them;
        // replacing the item would lose them, and the row would read as a new installment with id
        // 0.
        seq->setData(Qt::UserRole, p.id_parcela);
        seq->setData(Qt::UserRole + 1, p.id_cheque);
        grdParcelas->setItem(r, cSeq, seq);
        grdParcelas->setItem(r, cVencimento,
                             new QTableWidgetItem(p.par_vencimento.toString(QStringLiteral("dd/MM/yyyy"))));
        auto *tipo = new QComboBox(grdParcelas);
        for (const auto &t : fTipos)
            tipo->addItem(t.second, t.first);
        // A type missing from fTipos gives index -1: the combo shows blank and the row reads back
        // with type 0.
        tipo->setCurrentIndex(tipo->findData(p.id_tipo_pagamento));
        // The type's text also lies under the combo, for the filter row.
        auto *textoTipo = new QTableWidgetItem(tipo->currentText());
        textoTipo->setFlags(textoTipo->flags() & ~Qt::ItemIsEditable);
        grdParcelas->setItem(r, cTipo, textoTipo);
        grdParcelas->setCellWidget(r, cTipo, tipo);
        // The row is searched by its combo instead of being captured, because row numbers can
        // shift after the connection is made. Connecting only after the initial index is set keeps
        // the first fill from triggering it. The setText call raises itemChanged, so the footer is
        // summed again as well.
        connect(tipo, &QComboBox::currentTextChanged, this, [this, tipo](const QString &t) {
            for (int l = 0; l < grdParcelas->rowCount(); ++l)
                if (grdParcelas->cellWidget(l, cTipo) == tipo && grdParcelas->item(l, cTipo))
                    grdParcelas->item(l, cTipo)->setText(t);
        });
        // Written with a decimal comma and no currency sign, as in 1234,50; parcelasDaGrade turns
        // the comma into a point before parsing, so both sides must keep to the same form.
        grdParcelas->setItem(r, cValor, new QTableWidgetItem(QString::fromStdString(p.par_valor.toText(2, ','))));
        grdParcelas->setItem(r, cComprovante, new QTableWidgetItem(p.cartao_comprovante));
        grdParcelas->setItem(r, cCartaoVenc,
                             new QTableWidgetItem(p.cartao_vencimento.toString(QStringLiteral("dd/MM/yyyy"))));
        grdParcelas->setItem(r, cBanco, new QTableWidgetItem(p.che_banco));
        grdParcelas->setItem(r, cAgencia, new QTableWidgetItem(p.che_agencia));
        grdParcelas->setItem(r, cConta, new QTableWidgetItem(p.che_conta));
        grdParcelas->setItem(r, cTitular, new QTableWidgetItem(p.che_titular));
        // Number 0 stands for no cheque number and is shown blank; the blank reads back as 0, so
        // the round trip changes nothing.
        grdParcelas->setItem(r, cNumero,
                             new QTableWidgetItem(p.che_numero > 0 ? QString::number(p.che_numero) : QString()));
    }
    // Needed for an empty list, where no cell is set and itemChanged never fires.
    somaParcelas();
}

// Between loading and saving, the grid is the only holder of the user's edits, so adding,
// deleting, checking and saving all start from this snapshot. Rows hidden by the filter are
// included: the filter affects the footer's sum but not what is saved or checked.
QVector<TParcelaConferencia> TdfmVendaConferencia::parcelasDaGrade() const
{
    QVector<TParcelaConferencia> parcelas;
    for (int r = 0; r < grdParcelas->rowCount(); ++r)
    {
        TParcelaConferencia p;
        const QTableWidgetItem *seq = grdParcelas->item(r, cSeq);
        p.id_parcela = seq ? seq->data(Qt::UserRole).toInt() : 0;
        p.id_cheque = seq ? seq->data(Qt::UserRole + 1).toInt() : 0;
        p.seq_parcela = Texto(seq).toInt();
        p.par_vencimento = Data(grdParcelas->item(r, cVencimento));
        // The type is taken from the combo, which holds the id; the item beneath it has only the
        // text.
        if (auto *tipo = qobject_cast<QComboBox *>(grdParcelas->cellWidget(r, cTipo)))
        {
            p.id_tipo_pagamento = tipo->currentData().toInt();
            p.tipo_parcela = tipo->currentText();
        }
        // "12,5" is parsed as "12.5". A text that cannot be parsed raises no error here: the row
        // gets a default Currency.
        const std::optional<Currency> valor = Currency::tryFromText(
            Texto(grdParcelas->item(r, cValor)).replace(QLatin1Char(','), QLatin1Char('.')).toStdString());
        p.par_valor = valor.value_or(Currency());
        p.cartao_comprovante = Texto(grdParcelas->item(r, cComprovante));
        p.cartao_vencimento = Data(grdParcelas->item(r, cCartaoVenc));
        p.che_banco = Texto(grdParcelas->item(r, cBanco));
        p.che_agencia = Texto(grdParcelas->item(r, cAgencia));
        p.che_conta = Texto(grdParcelas->item(r, cConta));
        p.che_titular = Texto(grdParcelas->item(r, cTitular));
        p.che_numero = Texto(grdParcelas->item(r, cNumero)).toInt();
        parcelas.push_back(p);
    }
    return parcelas;
}

void TdfmVendaConferencia::btnAdicionarClick()
{
    const int doc = documentoAtual();
    if (doc <= 0)
        return;
    // Starting from the grid and not from the database keeps the edits already made in the other
    // rows when the grid is rebuilt with the added installment.
    QVector<TParcelaConferencia> parcelas = parcelasDaGrade();
    TConferenciaVenda(doc).Adiciona(parcelas);
    mostraParcelas(parcelas);
}

void TdfmVendaConferencia::btnExcluirClick()
{
    const int doc = documentoAtual();
    const int linha = grdParcelas->currentRow();
    if (doc <= 0 || linha < 0)
        return;
    QVector<TParcelaConferencia> parcelas = parcelasDaGrade();
    TConferenciaVenda conf(doc);
    // Only an installment already saved, with an id above 0, has to pass VerificaExclusao; a row
    // added since the last save goes straight to the question. `linha` is valid as an index
    // because the list has one entry per row.
    if (parcelas[linha].id_parcela > 0)
    {
        // As with the other rules called in this window, a filled result is the refusal and
        // carries its message, while an empty optional means go ahead.
        if (auto r = TConferenciaVenda::VerificaExclusao(parcelas[linha].id_parcela))
        {
            Mensagem(*r, QStringLiteral("Exclusão de parcelas não permitida!"), MsgInformation, lSim);
            return;
        }
    }
    if (Mensagem(QStringLiteral("Deseja realmente excluir parcela?"), QStringLiteral("Exclusão de parcela!"),
                 MsgQuestion, lNao) != mrYes)
        return;
    // On a refusal the method leaves before mostraParcelas, so the grid keeps showing the row.
    if (auto r = conf.Exclui(parcelas, linha))
    {
        Mensagem(*r, MsgInformation);
        return;
    }
    mostraParcelas(parcelas);
}

void TdfmVendaConferencia::btnTrocoClick()
{
    // The same button and F9 open and close the panel. The totals are worked out only on opening;
    // after changing an installment, close and reopen it to see the new ones.
    gbTroco->setVisible(!gbTroco->isVisible());
    if (!gbTroco->isVisible())
        return;
    Currency dinheiro, outros;
    for (const TParcelaConferencia &p : parcelasDaGrade())
        (p.id_tipo_pagamento == kPagamentoDinheiro ? dinheiro : outros) += p.par_valor;
    edRecebido->setValue(0);
    lblTotalDinheiro->setText(QString::fromStdString(dinheiro.toText(2, ',')));
    lblTotalGeral->setText(QString::fromStdString(outros.toText(2, ',')));
    // Set by hand because setting the edit to 0 raises no signal when it already was 0, and when
    // it does, the signal still works with the previous cash total. With nothing received and
    // 80,00 in cash, the panel opens at -80,00.
    lblTroco->setText(QString::fromStdString((-dinheiro).toText(2, ',')));
    edRecebido->setFocus();
}

void TdfmVendaConferencia::BitBtn2Click()
{
    // A slot returns nothing, so this flag tells btnConferidoClick how the save ended. It is
    // lowered first and raised only after SalvaParcelas succeeds, which leaves it false on every
    // early exit.
    fParcelasSalvas = false;
    const int doc = documentoAtual();
    if (doc <= 0)
        return;
    QVector<TParcelaConferencia> parcelas = parcelasDaGrade();
    try
    {
        if (auto r = TConferenciaVenda(doc).SalvaParcelas(parcelas))
        {
            Mensagem(*r, QStringLiteral("Atenção!"), MsgInformation, lSim);
            return;
        }
    }
    catch (const std::exception &e)
    {
        // An exception may leave the connection in the middle of a transaction, so it is reopened
        // before the message is shown and the user can try again.
        Reabre_Conexao_Auxliar();
        Mensagem(QStringLiteral("Falha na conferência das parcelas.\n") + QString::fromUtf8(e.what()), MsgError);
        return;
    }
    fParcelasSalvas = true;
    mostraParcelas(parcelas); // the new rows carry their ids now
    btnConferido->setFocus();
}

// The sum first, then the installments saved (and kept whatever follows), then the conference's own checks.
void TdfmVendaConferencia::btnConferidoClick()
{
    const int doc = documentoAtual();
    if (doc <= 0)
        return;
    TConferenciaVenda conf(doc);
    try
    {
        // Checked before saving, so a list that is refused here leaves the stored installments as
        // they were.
        if (auto r = conf.VerificaParcelas(parcelasDaGrade()))
        {
            Mensagem(*r, QStringLiteral("Atenção!"), MsgInformation, lSim);
            return;
        }
        BitBtn2Click();
        // BitBtn2Click has already shown the reason, hence the silent return.
        if (!fParcelasSalvas)
            return;
        // The grid is read a second time on purpose: saving rebuilt it, and only now do the
        // installments just added carry their ids.
        if (auto r = conf.ConfirmaConferencia(parcelasDaGrade(), cbCaixa->currentData().toInt()))
        {
            // A refusal with an empty text still stops the conference, only without a message.
            if (!r->isEmpty())
                Mensagem(*r, QStringLiteral("Atenção!"), MsgInformation, lSim);
            return;
        }
    }
    catch (const std::exception &e)
    {
        // The conference's transaction rolled back with the connection's reopening.
        Reabre_Conexao_Auxliar();
        Mensagem(QString::fromUtf8(e.what()), MsgError);
        return;
    }
    // With an after-action offered the sale stays listed, no longer editable, for its fiscal document, boletos
    // and prints; otherwise it leaves the list.
    if (btnNfe->isVisibleTo(this) || btnBoleto->isVisibleTo(this) || btnDuplicata->isVisibleTo(this) ||
        btnImpressao->isVisibleTo(this))
    {
        // Must come before linhaMudou, whose call to Habilita looks the sale up in this set to
        // lock it. The test above uses isVisibleTo because it answers for the button's own
        // setting, even while the window itself is not on screen.
        fConferidos.insert(doc);
        linhaMudou();
    }
    else
        btnBuscarClick();
    Mensagem(QStringLiteral("Documento conferido!"), MsgInformation);
}

// The common gate of the after-actions: it returns the focused sale's id once conferred, or 0
// after telling the user why, so callers stop without a message of their own. It asks
// DocumentoConferido and not fConferidos, which knows only the conferences made in this window.
int TdfmVendaConferencia::vendaConferida()
{
    const int doc = documentoAtual();
    if (doc <= 0)
    {
        Mensagem(QStringLiteral("Nenhum documento selecionado!"), QStringLiteral("Atenção!"), MsgInformation, lSim);
        return 0;
    }
    if (!DocumentoConferido(doc))
    {
        btnConferido->setFocus();
        Mensagem(QStringLiteral("Primeiro realize a conferência da venda!"), QStringLiteral("Atenção!"), MsgInformation,
                 lSim);
        return 0;
    }
    return doc;
}

void TdfmVendaConferencia::btnNfeClick()
{
    if (vendaConferida() <= 0 || !PermissaoConcedida(PERM_VENDAS_DOCUMENTOS_GERAR))
        return;
    // This only opens the panel to choose the operation; the fiscal document is issued by
    // btnConfirmarNfeClick.
    pnOperacao->abre(qrVendas->value(QStringLiteral("id_empresa")).toInt());
}

void TdfmVendaConferencia::btnConfirmarNfeClick()
{
    // Checked again because the user can focus another sale while the panel is open. The company,
    // address and number below come from the current row, so they always belong to this same id.
    const int doc = vendaConferida();
    if (doc <= 0)
        return;
    TEmissaoFiscal e;
    e.idDocumento = doc;
    e.idEmpresa = qrVendas->value(QStringLiteral("id_empresa")).toInt();
    e.idEndereco = qrVendas->value(QStringLiteral("id_pessoa_endereco")).toInt();
    e.operacao = pnOperacao->id_operacao;
    e.fila = ckFila->isChecked();
    e.rotulo = QStringLiteral("'%1'").arg(qrVendas->value(QStringLiteral("doc_numero")).toString());
    // When the emission does not succeed the panel stays open with the chosen operation, ready for
    // another attempt.
    if (EmiteNotaFiscal(e))
        pnOperacao->hide();
}

void TdfmVendaConferencia::btnBoletoClick()
{
    if (const int doc = vendaConferida())
        BoletosDoDocumento(doc, this);
}

void TdfmVendaConferencia::btnDuplicataClick()
{
    // A trade bill is a print of the sale: the same permission by emission day as its other prints.
    if (const int doc = vendaConferida())
        if (PermissaoConcedida(PERM_VENDAS_DOCUMENTOS_IMPRESSAO) && VerificaPermissaoImpressao(doc))
            ImprimeDuplicata(doc);
}

void TdfmVendaConferencia::btnImpressaoClick()
{
    // documentoAtual and not vendaConferida, because the plain-text print further down is also
    // given for a sale not yet conferred; only what follows it requires the conference.
    const int doc = documentoAtual();
    if (doc <= 0)
    {
        Mensagem(QStringLiteral("Nenhum documento selecionado!"), QStringLiteral("Atenção!"), MsgInformation, lSim);
        return;
    }
    if (!PermissaoConcedida(PERM_VENDAS_DOCUMENTOS_IMPRESSAO) || !VerificaPermissaoImpressao(doc))
        return;
    const int empresa = qrVendas->value(QStringLiteral("id_empresa")).toInt();
    // Trimmed and lowered so that "IMPRESSÃO VISUAL" also matches; the literals compared with it
    // must stay in lower case. A value matching neither of the two, blank included, ends in the
    // notice that printing is off.
    const QString tipo = ParametroTexto(PAR_VENDAS_VENDA_RAPIDA_TIPO_IMPRESSAO_PADRAO_EMP, empresa).trimmed().toLower();
    if (tipo == QStringLiteral("impressão matricial"))
    {
        ImpressaoVenda().matricial(doc);
        return;
    }
    if (vendaConferida() <= 0)
        return;
    if (tipo == QStringLiteral("impressão visual"))
        ImprimeLayoutVisual(doc, empresa);
    else
        Mensagem(QStringLiteral("A impressão da venda está desligada: o parâmetro \"TIPO IMPRESSÃO PADRÃO\" da "
                                "empresa está em \"Sem Impressão\" (Parâmetros do Sistema › VENDAS › VENDA RAPIDA)."),
                 QStringLiteral("Atenção!"), MsgInformation, lSim);
}

void TdfmVendaConferencia::VisualizarRomaneioClick()
{
    // The conference is not required here, so the report can be looked at while the sale is still
    // waiting for it. When PreparaRelatorioVenda returns false, nothing opens.
    const int doc = documentoAtual();
    if (doc <= 0 || !PermissaoConcedida(PERM_VENDAS_DOCUMENTOS_IMPRESSAO))
        return;
    TReport report;
    if (PreparaRelatorioVenda(13, doc, {{QStringLiteral("mostraValores"), true}}, report))
        ImpressaoVenda().mostra(report, false);
}

// Windows are registered by class name with a function that creates them, so this has to run
// before one of them is opened by its name. The first four calls leave the registration to the
// units that own those windows.
void RegistraJanelasDocumentosVenda()
{
    RegistraJanelasEstornoRomaneio();
    RegistraJanelasRelatoriosGerenciais();
    RegistraJanelaComanda();
    RegistraJanelaDocumentoGerencial();
    RegistraJanela(QStringLiteral("TdfmVendaConferencia"),
                   [](QWidget *parent) { return new TdfmVendaConferencia(parent); });
    RegistraJanela(QStringLiteral("TdfmCancelaDocumento"),
                   [](QWidget *parent) { return new TdfmCancelaDocumento(parent); });
    RegistraJanela(QStringLiteral("TdfmCancelamentoConferencia"),
                   [](QWidget *parent) { return new TdfmCancelamentoConferencia(parent); });
}
