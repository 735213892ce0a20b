// unAgendaDocumentosSemLancamento: the documents with package uses still to book.
#include "scheduling/unAgendaDocumentosSemLancamento.h"

#include "core/uFiltroGrade.h"
#include "core/uMensagem.h"
#include "core/unDM.h"
#include "scheduling/unVinculaProdutoAgenda.h"

#include <QCheckBox>
#include <QDateEdit>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QTabWidget>
#include <QTableWidget>
#include <QVBoxLayout>

// Set by the constructor and turned null by QPointer once the closed window has been deleted, so a
// caller can tell whether the window exists.
QPointer<TdfmAgendaDocumentosSemLancamento> dfmAgendaDocumentosSemLancamento;

namespace
{
// Makes a read-only cell. documentoMudou adds the tick flag to the one cell per row that needs it.
QTableWidgetItem *Celula(const QString &t)
{
    auto *i = new QTableWidgetItem(t);
    i->setFlags(Qt::ItemIsEnabled | Qt::ItemIsSelectable);
    return i;
}
} // namespace

// Builds both pages, connects the signals and runs the first search before returning, so the
// window opens already filled. Both pages must exist before the connect calls, because these use
// widgets that montaLista and montaOpcoes create.
TdfmAgendaDocumentosSemLancamento::TdfmAgendaDocumentosSemLancamento(QWidget *parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("dfmAgendaDocumentosSemLancamento"));
    setWindowTitle(QStringLiteral("Documentos com produtos não lançados na agenda"));
    setAttribute(Qt::WA_DeleteOnClose);
    dfmAgendaDocumentosSemLancamento = this;

    auto *raiz = new QVBoxLayout(this);
    auto *cabecalho = new QLabel(QStringLiteral("Documentos que ainda não foram lançados na agenda"));
    QFont f = cabecalho->font();
    f.setBold(true);
    cabecalho->setFont(f);
    raiz->addWidget(cabecalho);
    pgPaginas = new QTabWidget;
    raiz->addWidget(pgPaginas, 1);

    pgPaginas->addTab(montaLista(), QStringLiteral("Lista de Documentos"));
    pgPaginas->addTab(montaOpcoes(), QStringLiteral("Opções "));

    btnFechar = new QPushButton(QStringLiteral("Fechar"));
    btnFechar->setObjectName(QStringLiteral("btnFechar"));
    raiz->addWidget(btnFechar, 0, Qt::AlignRight);

    connect(btnBuscar, &QPushButton::clicked, this, &TdfmAgendaDocumentosSemLancamento::btnBuscarClick);
    connect(btnCarregar, &QPushButton::clicked, this, &TdfmAgendaDocumentosSemLancamento::btnCarregarClick);
    connect(btnFechar, &QPushButton::clicked, this, &QWidget::close);
    // Moving to another document reloads its items through documentoMudou. The arguments of the
    // signal are dropped, since that method asks the grid for its current row.
    connect(grdDocumentos, &QTableWidget::currentCellChanged, this, &TdfmAgendaDocumentosSemLancamento::documentoMudou);
    // Page 1 is the items page. The row that was double-clicked has already become the current
    // one, so its items are loaded when the page turns.
    connect(grdDocumentos, &QTableWidget::cellDoubleClicked, this, [this] { pgPaginas->setCurrentIndex(1); });
    connect(chkSelecionarTodos, &QCheckBox::toggled, this, [this](bool m) {
        for (int r = 0; r < grdItens->rowCount(); ++r)
            grdItens->item(r, 0)->setCheckState(m ? Qt::Checked : Qt::Unchecked);
    });

    // Starts from the date of this computer, which stays in place if HojeAgenda raises a database
    // error.
    QDate hoje = QDate::currentDate();
    try
    {
        hoje = HojeAgenda();
    }
    catch (const EDatabaseError &)
    {}
    // The first search runs from yesterday to tomorrow. The dates are set before btnBuscarClick
    // because it reads them from these editors.
    dtInicial->setDate(hoje.addDays(-1));
    dtFinal->setDate(hoje.addDays(1));
    btnBuscarClick();
}

// Builds the document page. The grid rows follow the order of the documentos vector, which
// documentoMudou and btnCarregarClick rely on when they use the row as an index.
QWidget *TdfmAgendaDocumentosSemLancamento::montaLista()
{
    auto *lista = new QWidget;
    auto *ll = new QVBoxLayout(lista);
    auto *filtros = new QHBoxLayout;
    dtInicial = new QDateEdit;
    dtInicial->setObjectName(QStringLiteral("dtInicial"));
    dtInicial->setCalendarPopup(true);
    dtFinal = new QDateEdit;
    dtFinal->setObjectName(QStringLiteral("dtFinal"));
    dtFinal->setCalendarPopup(true);
    btnBuscar = new QPushButton(QStringLiteral("Buscar"));
    btnBuscar->setObjectName(QStringLiteral("btnBuscar"));
    filtros->addWidget(new QLabel(QStringLiteral("Data Emissão Inicial:")));
    filtros->addWidget(dtInicial);
    filtros->addWidget(new QLabel(QStringLiteral("Data Emissão Final:")));
    filtros->addWidget(dtFinal);
    filtros->addWidget(btnBuscar);
    filtros->addStretch();
    ll->addLayout(filtros);
    grdDocumentos = new QTableWidget(0, 4);
    grdDocumentos->setObjectName(QStringLiteral("grdDocumentos"));
    grdDocumentos->setHorizontalHeaderLabels(
        {QStringLiteral("Documento"), QStringLiteral("Empresa"), QStringLiteral("Cliente"), QStringLiteral("Emissao")});
    grdDocumentos->setSelectionBehavior(QAbstractItemView::SelectRows);
    grdDocumentos->setEditTriggers(QAbstractItemView::NoEditTriggers);
    grdDocumentos->horizontalHeader()->setStretchLastSection(true);
    ll->addWidget(grdDocumentos, 1);
    new TFiltroGrade(grdDocumentos, ll);
    return lista;
}

QWidget *TdfmAgendaDocumentosSemLancamento::montaOpcoes()
{
    auto *opcoes = new QWidget;
    auto *lo = new QVBoxLayout(opcoes);
    chkSelecionarTodos = new QCheckBox(QStringLiteral("Selecionar Todos"));
    chkSelecionarTodos->setObjectName(QStringLiteral("chkSelecionarTodos"));
    lo->addWidget(chkSelecionarTodos);
    grdItens = new QTableWidget(0, 9);
    grdItens->setObjectName(QStringLiteral("grdItens"));
    grdItens->setHorizontalHeaderLabels(
        {QStringLiteral("[X]"), QStringLiteral("Cód."), QStringLiteral("Produto"), QStringLiteral("Animal"),
         QStringLiteral("Qtd"), QStringLiteral("Qtd. de Marcações por Uni."), QStringLiteral("Periodicidade (dias)"),
         QStringLiteral("Qtd. Marcado"), QStringLiteral("Total de Marcações")});
    // Turning off the edit triggers stops typing in the cells; the tick boxes of column 0 still
    // react to clicks.
    grdItens->setEditTriggers(QAbstractItemView::NoEditTriggers);
    lo->addWidget(grdItens, 1);
    btnCarregar = new QPushButton(QStringLiteral("Carregar Produtos Selecionados"));
    btnCarregar->setObjectName(QStringLiteral("btnCarregar"));
    lo->addWidget(btnCarregar);
    return opcoes;
}

// Reads the documents for the chosen issue dates, refills the grid and then loads the items of the
// first document. On a database error the vector is cleared, so the grid and the item list end up
// empty too and do not show an earlier result.
void TdfmAgendaDocumentosSemLancamento::btnBuscarClick()
{
    try
    {
        documentos = DocumentosSemMarcacao(*DM->unConn, dtInicial->date(), dtFinal->date());
    }
    catch (const EDatabaseError &e)
    {
        documentos.clear();
        Mensagem(QStringLiteral("Houve uma inconsistência durante o processo. Mensagem: ") + e.message(),
                 MsgInformation);
    }
    // Resizing the grid can move its current cell while the rows are only partly filled. The flag
    // makes documentoMudou ignore those signals, which would otherwise each fetch the items of a
    // document.
    fCarregando = true;
    grdDocumentos->setRowCount(int(documentos.size()));
    for (int r = 0; r < documentos.size(); ++r)
    {
        const TDocumentoSemMarcacao &d = documentos[r];
        grdDocumentos->setItem(r, 0, Celula(d.numero));
        grdDocumentos->setItem(r, 1, Celula(d.empresa));
        grdDocumentos->setItem(r, 2, Celula(d.cliente));
        grdDocumentos->setItem(r, 3, Celula(d.emissao.date().toString(QStringLiteral("dd/MM/yyyy"))));
    }
    fCarregando = false;
    if (!documentos.isEmpty())
        grdDocumentos->setCurrentCell(0, 0);
    // This direct call is needed when setCurrentCell changes nothing: with row 0 already current
    // no signal is sent, and with an empty result there is no row to select. It loads the first
    // document's items or clears the old ones.
    documentoMudou();
}

// Refills itens and its grid for the current document, keeping grid row k equal to itens[k]. Every
// item starts unticked, so ticks do not carry over from one document to another.
void TdfmAgendaDocumentosSemLancamento::documentoMudou()
{
    if (fCarregando)
        return;
    const int r = grdDocumentos->currentRow();
    // With no current row, or one outside the vector, the result is an empty list, and the grid
    // below is cleared by the same path.
    itens =
        r >= 0 && r < documentos.size() ? ItensPacoteDocumento(*DM->unConn, documentos[r].id) : QVector<TItemPacote>();
    grdItens->setRowCount(int(itens.size()));
    for (int k = 0; k < itens.size(); ++k)
    {
        const TItemPacote &i = itens[k];
        auto *marca = Celula(QString());
        marca->setFlags(marca->flags() | Qt::ItemIsUserCheckable);
        marca->setCheckState(Qt::Unchecked);
        grdItens->setItem(k, 0, marca);
        grdItens->setItem(k, 1, Celula(i.codigo));
        grdItens->setItem(k, 2, Celula(i.descricao));
        grdItens->setItem(k, 3, Celula(i.animal));
        // Quantities are shown with two decimals, so 1.5 appears as 1.50; the booking window is
        // given the unrounded value from itens.
        grdItens->setItem(k, 4, Celula(QString::number(i.quantidade, 'f', 2)));
        grdItens->setItem(k, 5, Celula(QString::number(i.usos)));
        grdItens->setItem(k, 6, Celula(QString::number(i.periodicidade)));
        grdItens->setItem(k, 7, Celula(QString::number(i.marcado)));
        grdItens->setItem(k, 8, Celula(QString::number(i.totalMarcacoes)));
    }
}

// Opens the booking window for the current document and hands it the ticked items. With no valid
// document it does nothing. With nothing ticked the window still opens, but no item is added here.
void TdfmAgendaDocumentosSemLancamento::btnCarregarClick()
{
    const int r = grdDocumentos->currentRow();
    if (r < 0 || r >= documentos.size())
        return;
    const TDocumentoSemMarcacao d = documentos[r];
    TdfmVinculaProdutoAgenda janela(d.idPessoa, d.idPessoaEndereco, d.id, this);
    janela.chkMarcacaoAutomatica->setVisible(true);
    janela.chkMarcacaoAutomatica->setChecked(false);
    janela.chkMarcacaoAutomatica->setEnabled(true);
    // Numbers the ticked items from 1 without gaps: if rows 0 and 2 of three are ticked, they get
    // 1 and 2. The increment sits after the continue check for this reason.
    int ordem = 0;
    for (int k = 0; k < itens.size(); ++k)
    {
        if (grdItens->item(k, 0)->checkState() != Qt::Checked)
            continue;
        const TItemPacote &i = itens[k];
        // The values are matched to the fields by position, so a change to the field order of that
        // struct has to be repeated here.
        janela.vinculo->itens.push_back({i.idProduto, i.descricao, i.quantidade, i.valorUnitario, i.valorTotal,
                                         i.periodicidade, i.numeroMaxMarcacoes, d.id, i.idAnimal, ++ordem});
    }
    // Called after the loop so that the window shows the items just added to its vinculo.
    janela.mostraItens();
    // "Finalizar" commits the bookings it wrote.
    if (janela.exec() == QDialog::Accepted)
    {
        // Bookings change which documents still have uses left, so the search is run again. A
        // cancelled window leaves the page and the list as they were.
        pgPaginas->setCurrentIndex(0);
        btnBuscarClick();
    }
}
