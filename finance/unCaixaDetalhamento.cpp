// unCaixaDetalhamento: the cashbox detail.
#include "finance/unCaixaDetalhamento.h"

#include "core/catalogues/uConstantes.h"
#include "core/catalogues/uPermissao.h"
#include "core/data/DBQuery.h"
#include "core/data/DatasetModel.h"
#include "core/uMensagem.h"
#include "core/uRotinas.h"
#include "core/unDM.h"
#include "finance/uFinanceiroUi.h"
#include "people/unRelatoriosPessoa.h"

#include <QCheckBox>
#include <QFormLayout>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QTableView>
#include <QTableWidget>
#include <QVBoxLayout>

// Shows what went through one cashbox, with a page for each list of the data module and a summary
// of entries, exits and balance, and closes or prints it. carrega sets idCaixa and starts the
// refresh, which opens the lists, sums the page footers and then fills the summary. The pages,
// their queries and the footer labels are tied together by position, so the order in Abas, the
// list enum and the indices in AfterOpen must change together. Closing runs through
// FechaEImprimeCaixa, which prints and closes the window once the data module has agreed.
QPointer<TdfmDetalhamentoCaixa> dfmDetalhamentoCaixa;

namespace
{
constexpr int RELATORIO_FECHAMENTO_CAIXA = 29;

// Rows of cancelled documents, or with a negative value, on the red of the cancelled (232, 96, 40).
class TModeloDestacado : public TDatasetModel
{
public:
    // campo names the column that decides the colour. negativo picks the test: true paints rows
    // whose value is below zero, false paints rows where the column is true.
    TModeloDestacado(TDBQuery *q, const QString &campo, bool negativo, QObject *parent)
        : TDatasetModel(q, parent), fCampo(campo), fNegativo(negativo)
    {}
    QVariant data(const QModelIndex &index, int role) const override
    {
        // Only the background is decided here; text, alignment and the other roles come from
        // TDatasetModel. The row is checked against the record count before the value is read.
        if (role == Qt::BackgroundRole && query() && index.row() < query()->recordCount())
        {
            const QVariant v = query()->value(index.row(), query()->fieldIndex(fCampo));
            // With negativo set, a valor of -15.00 is painted while 0 and 15.00 are not. Without
            // it, a null flag converts to false and the row stays plain.
            if (fNegativo ? ValorDoConjunto(v) < 0 : v.toBool())
                return QColor(232, 96, 40);
        }
        return TDatasetModel::data(index, role);
    }

private:
    QString fCampo;
    bool fNegativo;
};

Currency Soma(TDBQuery *q, const QString &campo, const std::function<bool(TDBQuery *, int)> &conta)
{
    Currency total;
    const int c = q->fieldIndex(campo);
    for (int i = 0; i < q->recordCount(); ++i)
        if (conta(q, i))
            total += ValorDoConjunto(q->value(i, c));
    return total.round(2);
}

QTableWidget *GradeSituacao(QWidget *pai, const char *nome)
{
    // Starts with two columns and no rows; somaSituacao inserts the rows at each refresh.
    auto *g = new QTableWidget(0, 2, pai);
    g->setObjectName(QString::fromLatin1(nome));
    g->setHorizontalHeaderLabels({QStringLiteral("Tipo"), QStringLiteral("Valor")});
    g->horizontalHeader()->setStretchLastSection(true);
    g->verticalHeader()->hide();
    g->setEditTriggers(QAbstractItemView::NoEditTriggers);
    return g;
}
} // namespace

// Stands outside the unnamed namespace, so other units can use it. The label shows a formatted
// zero until a refresh sets its text.
QLabel *ValorCaixa(QWidget *pai, const char *nome)
{
    auto *l = new QLabel(Moeda(0), pai);
    l->setObjectName(QString::fromLatin1(nome));
    l->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    QFont f = l->font();
    f.setBold(true);
    l->setFont(f);
    return l;
}

void MostraRelatorioCaixa(int idCaixa)
{
    MostraRelatorioPessoa(RELATORIO_FECHAMENTO_CAIXA, {{QStringLiteral("pID_CAIXA"), idCaixa}});
}

// Closes the cashbox, shows its report and then closes the window that asked for it. When
// ExecutaFinanceiro answers false nothing is printed and the window stays open, so the user can go
// on from there.
void FechaEImprimeCaixa(QWidget *janela, int idCaixa, bool verificaDocumentos)
{
    // The lambda copies its two values, so it does not depend on the window.
    if (!ExecutaFinanceiro([=] { return dmFinanceiro->FechaCaixa(idCaixa, verificaDocumentos); }))
        return;
    MostraRelatorioCaixa(idCaixa);
    janela->close();
}

// ---- detail ----------------------------------------------------------------------------------------------------

TdfmDetalhamentoCaixa::TdfmDetalhamentoCaixa(QWidget *parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("dfmDetalhamentoCaixa"));
    setAttribute(Qt::WA_DeleteOnClose);
    setWindowTitle(QStringLiteral("..:: | Detalhamento de Caixa | ::.."));
    // There is no closeEvent here to clear this pointer: it becomes null when the window is
    // destroyed, and until then TdfmCaixa opens no second one.
    dfmDetalhamentoCaixa = this;
    if (!dmFinanceiro)
        new TdmFinanceiro(DM);

    // The window is built without data; the caller has to call carrega to give it a cashbox.
    auto *raiz = new QVBoxLayout(this);
    raiz->addLayout(montaCabecalho());
    auto *corpo = new QHBoxLayout;
    corpo->addWidget(montaAbas(), 3);
    corpo->addWidget(montaSituacao(), 1);
    raiz->addLayout(corpo, 1);
    raiz->addLayout(montaBotoes());
    ligaSinais();
}

QHBoxLayout *TdfmDetalhamentoCaixa::montaCabecalho()
{
    auto *cab = new QHBoxLayout;
    edNumero = new QLineEdit(this);
    edAbertura = new QLineEdit(this);
    edConta = new QLineEdit(this);
    for (auto [rotulo, ed] :
         {std::pair{"Nº Caixa", edNumero}, std::pair{"Abertura", edAbertura}, std::pair{"Conta", edConta}})
    {
        ed->setReadOnly(true);
        cab->addWidget(new QLabel(QString::fromUtf8(rotulo), this));
        // The account text gets three times the stretch of the number and the opening date.
        cab->addWidget(ed, ed == edConta ? 3 : 1);
    }
    return cab;
}

// One page per list of the data module, in its order; the first five carry their total and cancelled sum.
namespace
{
struct TAba
{
    // UTF-8 text: it is the tab's caption and, without spaces, part of the grid's object name.
    const char *titulo;
    QVector<TGridColumn> colunas;
    // Never null, since montaAbas looks at its first character to choose the model.
    const char *destaque; // column that paints the row, empty for none
    // Chooses the test for destaque, as in TModeloDestacado, and has no effect when destaque is
    // empty.
    bool negativo;
};

// The pages in the order of TdmFinanceiro::TListaCaixa.
QVector<TAba> Abas()
{
    // Shared by the two sales pages, which differ only in the list they are filled from.
    const QVector<TGridColumn> venda = {
        {QStringLiteral("doc_numero"), QStringLiteral("Documento"), QString(), false},
        {QStringLiteral("tip_pag_descricao"), QStringLiteral("Tipo"), QString(), false},
        {QStringLiteral("valor"), QStringLiteral("Valor"), QStringLiteral("0.00"), true},
        {QStringLiteral("doc_emissao_data_hora"), QStringLiteral("Emissão"), QString(), false},
        {QStringLiteral("pes_nome"), QStringLiteral("Cliente"), QString(), false},
        {QStringLiteral("vendedor"), QStringLiteral("Vendedor"), QString(), false}};
    const QVector<TGridColumn> titulo = {
        {QStringLiteral("tip_pag_descricao"), QStringLiteral("Tipo"), QString(), false},
        {QStringLiteral("ext_emissao"), QStringLiteral("Data"), QString(), false},
        {QStringLiteral("numero"), QStringLiteral("Número"), QString(), false},
        {QStringLiteral("pes_nome"), QStringLiteral("Pessoa"), QString(), false},
        {QStringLiteral("valor"), QStringLiteral("Valor"), QStringLiteral("0.00"), true}};
    // Copies of titulo that differ in the field of the third column. Index 2 has to remain the
    // number column: a column inserted before it would put rec_numero and pag_numero in the wrong
    // place.
    QVector<TGridColumn> recebidos = titulo;
    recebidos[2].field = QStringLiteral("rec_numero");
    QVector<TGridColumn> pago = titulo;
    pago[2].field = QStringLiteral("pag_numero");
    // The position in this list is also the index into listas, and btnAtualizarRegistrosClick
    // turns it into the list to open. A page moved here without the enum would show another page's
    // data under its title.
    return {
        {"À Vista", venda, "doc_cancelado", false},
        {"À Prazo", venda, "doc_cancelado", false},
        {"Recebidos", recebidos, "valor", true},
        {"Pago", pago, "", false},
        {"Movimentado",
         {{QStringLiteral("tip_pag_descricao"), QStringLiteral("Tipo"), QString(), false},
          {QStringLiteral("ext_emissao"), QStringLiteral("Data"), QString(), false},
          {QStringLiteral("documento"), QStringLiteral("Documento"), QString(), false},
          {QStringLiteral("conta_origem"), QStringLiteral("Conta Origem"), QString(), false},
          {QStringLiteral("conta_destino"), QStringLiteral("Conta Destino"), QString(), false},
          {QStringLiteral("valor"), QStringLiteral("Valor"), QStringLiteral("0.00"), true}},
         "",
         false},
        {"Lançamentos", titulo, "", false},
        {"Outros", titulo, "valor", true},
    };
}
} // namespace

QTabWidget *TdfmDetalhamentoCaixa::montaAbas()
{
    pcAbas = new QTabWidget(this);
    pcAbas->setObjectName(QStringLiteral("pcAbas"));
    const QVector<TAba> abas = Abas();
    // Total and cancelled label of each page, in page order; pages without a footer keep a pair of
    // null pointers, so the indices still match.
    QVector<QPair<QLabel *, QLabel *>> totaisAba;
    for (const TAba &a : abas)
    {
        auto *pag = new QWidget(pcAbas);
        auto *v = new QVBoxLayout(pag);
        // The query belongs to the window, while the grid and its model belong to the page.
        auto *q = new TDBQuery(DM->unConn, this);
        auto *grade = new QTableView(pag);
        // Only spaces are removed and accents stay, so the page "À Vista" gives "grdÀVista".
        grade->setObjectName(QStringLiteral("grd") + QString::fromUtf8(a.titulo).remove(QLatin1Char(' ')));
        // An empty destaque starts with the terminating zero, which selects the plain model.
        TDatasetModel *m = *a.destaque ? new TModeloDestacado(q, QString::fromLatin1(a.destaque), a.negativo, grade)
                                       : new TDatasetModel(q, grade);
        m->setColumns(a.colunas);
        grade->setModel(m);
        grade->setEditTriggers(QAbstractItemView::NoEditTriggers);
        grade->setSelectionBehavior(QAbstractItemView::SelectRows);
        grade->horizontalHeader()->setStretchLastSection(true);
        QFont f = grade->font();
        f.setBold(true);
        grade->setFont(f);
        v->addWidget(grade);
        listas << q;
        grades << grade;
        pcAbas->addTab(pag, QString::fromUtf8(a.titulo));
        totaisAba.append({nullptr, nullptr});
        // The query has already been appended, so size() counts this page: 1 to 5 are the pages
        // with a footer. For the third page the size is 3 and rotulos[2] gives "TOTAL RECEBIDOS:".
        // The limit must not exceed the number of captions in rotulos.
        if (listas.size() <= 5)
        {
            auto *rodape = new QHBoxLayout;
            static const char *const rotulos[] = {
                "TOTAL A VÍSTA:", "TOTAL A PRAZO:", "TOTAL RECEBIDOS:", "TOTAL PAGO:", "TOTAL MOVIMENTO:"};
            // These two object names repeat on every page with a footer, so a lookup by name has
            // to start from the page; the code here uses the members set below.
            auto *total = ValorCaixa(pag, "lblTotal");
            auto *cancelado = ValorCaixa(pag, "lblCancelado");
            rodape->addStretch();
            rodape->addWidget(new QLabel(QString::fromUtf8(rotulos[listas.size() - 1]), pag));
            rodape->addWidget(total);
            rodape->addWidget(new QLabel(QStringLiteral("CANCELADO:"), pag));
            rodape->addWidget(cancelado);
            v->addLayout(rodape);
            totaisAba.last() = {total, cancelado};
        }
    }
    // Fixed positions: the first five entries of Abas must be the pages with footers, as AfterOpen
    // writes to these labels without testing them for null.
    lblTotalAVista = totaisAba[0].first;
    lblCanceladoAVista = totaisAba[0].second;
    lblTotalPrazo = totaisAba[1].first;
    lblCanceladoPrazo = totaisAba[1].second;
    lblTotalRecebidos = totaisAba[2].first;
    lblCanceladoRecebidos = totaisAba[2].second;
    lblTotalPago = totaisAba[3].first;
    lblCanceladoPago = totaisAba[3].second;
    lblTotalMovimento = totaisAba[4].first;
    lblCanceladoMovimento = totaisAba[4].second;
    return pcAbas;
}

QGroupBox *TdfmDetalhamentoCaixa::montaSituacao()
{
    auto *situacao = new QGroupBox(QStringLiteral("Situação de Caixa"), this);
    auto *s = new QVBoxLayout(situacao);
    s->addWidget(new QLabel(QStringLiteral("(+) Todas as Entradas"), situacao));
    // Both grids get the same payment types in the same order, so a type stands on the same row in
    // entries and exits.
    grdEntradas = GradeSituacao(situacao, "grdEntradas");
    s->addWidget(grdEntradas);
    s->addWidget(new QLabel(QStringLiteral("(-) Todas as Saídas"), situacao));
    grdSaidas = GradeSituacao(situacao, "grdSaidas");
    s->addWidget(grdSaidas);
    auto *f = new QFormLayout;
    lblTotalEntradas = ValorCaixa(situacao, "lblTotalEntradas");
    lblSaldoInicial = ValorCaixa(situacao, "lblSaldoInicial");
    lblTotalSaidas = ValorCaixa(situacao, "lblTotalSaidas");
    lblSaldoFinal = ValorCaixa(situacao, "lblSaldoFinal");
    f->addRow(QStringLiteral("Total (Entradas):"), lblTotalEntradas);
    f->addRow(QStringLiteral("S. Inicial (dinheiro):"), lblSaldoInicial);
    f->addRow(QStringLiteral("Total (Saídas):"), lblTotalSaidas);
    f->addRow(QStringLiteral("SALDO FINAL:"), lblSaldoFinal);
    s->addLayout(f);
    return situacao;
}

QHBoxLayout *TdfmDetalhamentoCaixa::montaBotoes()
{
    auto *botoes = new QHBoxLayout;
    btnAtualizarRegistros = new QPushButton(QStringLiteral("Atualizar Registros"), this);
    btnFechamentoCaixa = new QPushButton(QStringLiteral("Fechar &Caixa"), this);
    btnFechamentoCaixa->setObjectName(QStringLiteral("btnFechamentoCaixa"));
    btnRelatorio = new QPushButton(QStringLiteral("&Relatório"), this);
    btnFechar = new QPushButton(QStringLiteral("&Sair (ESC)"), this);
    botoes->addWidget(btnAtualizarRegistros);
    botoes->addWidget(btnFechamentoCaixa);
    botoes->addWidget(btnRelatorio);
    botoes->addStretch();
    botoes->addWidget(btnFechar);
    return botoes;
}

void TdfmDetalhamentoCaixa::ligaSinais()
{
    connect(btnAtualizarRegistros, &QPushButton::clicked, this, &TdfmDetalhamentoCaixa::btnAtualizarRegistrosClick);
    connect(btnFechamentoCaixa, &QPushButton::clicked, this, &TdfmDetalhamentoCaixa::btnFechamentoCaixaClick);
    connect(btnRelatorio, &QPushButton::clicked, this, &TdfmDetalhamentoCaixa::btnRelatorioClick);
    connect(btnFechar, &QPushButton::clicked, this, &QWidget::close);
}

TdfmDetalhamentoCaixa::~TdfmDetalhamentoCaixa() = default;

void TdfmDetalhamentoCaixa::carrega(int id, const QString &numero, const QString &abertura, const QString &conta)
{
    // Stored before the refresh, which reads it for the lists, the sums and the totals.
    idCaixa = id;
    // The header texts come from the caller's row and are not read again by a refresh.
    edNumero->setText(numero);
    edAbertura->setText(abertura);
    edConta->setText(conta);
    btnAtualizarRegistrosClick();
}

// Reloads everything for idCaixa. The lists must be open before AfterOpen, which adds up their
// rows; the summary does not use them and asks the data module itself.
void TdfmDetalhamentoCaixa::btnAtualizarRegistrosClick()
{
    // The loop index serves as page and as list number, 0 for "À Vista" up to 6 for "Outros".
    for (int i = 0; i < listas.size(); ++i)
        dmFinanceiro->AbreLista(listas[i], static_cast<TdmFinanceiro::TListaCaixa>(i), idCaixa);
    AfterOpen();
    somaSituacao();
}

// Fills the footers of the first five pages from the rows already loaded, without another query.
// The last two pages have no footer and are not summed.
void TdfmDetalhamentoCaixa::AfterOpen()
{
    const auto campo = [](TDBQuery *q, int i, const char *nome) {
        return q->value(i, q->fieldIndex(QString::fromLatin1(nome)));
    };
    // doc_cancelado is read for the two sales lists alone. A null flag counts as not cancelled, so
    // cancelado and valido split those rows without overlap.
    const auto cancelado = [&](TDBQuery *q, int i) { return campo(q, i, "doc_cancelado").toBool(); };
    const auto valido = [&](TDBQuery *q, int i) { return !campo(q, i, "doc_cancelado").toBool(); };
    // In the received list the sign takes the place of a flag. Zero goes with the positive rows,
    // so no row is counted twice or left out: 80.00, 0 and -30.00 give a total of 80.00 and a
    // cancelled sum of -30.00.
    const auto positivo = [&](TDBQuery *q, int i) { return ValorDoConjunto(campo(q, i, "valor")) >= 0; };
    const auto negativo = [&](TDBQuery *q, int i) { return ValorDoConjunto(campo(q, i, "valor")) < 0; };
    const auto todos = [](TDBQuery *, int) { return true; };
    const QString v = QStringLiteral("valor");
    lblTotalAVista->setText(Moeda(Soma(listas[0], v, valido)));
    lblCanceladoAVista->setText(Moeda(Soma(listas[0], v, cancelado)));
    lblTotalPrazo->setText(Moeda(Soma(listas[1], v, valido)));
    lblCanceladoPrazo->setText(Moeda(Soma(listas[1], v, cancelado)));
    lblTotalRecebidos->setText(Moeda(Soma(listas[2], v, positivo)));
    lblCanceladoRecebidos->setText(Moeda(Soma(listas[2], v, negativo)));
    lblTotalPago->setText(Moeda(Soma(listas[3], v, todos)));
    // Paid and moved values are summed whole, whatever their sign, so their cancelled labels are
    // set to zero.
    lblCanceladoPago->setText(Moeda(0));
    lblTotalMovimento->setText(Moeda(Soma(listas[4], v, todos)));
    lblCanceladoMovimento->setText(Moeda(0));
}

void TdfmDetalhamentoCaixa::somaSituacao()
{
    // Emptied first, since the rows below are appended and a second refresh would otherwise list
    // each payment type twice.
    grdEntradas->setRowCount(0);
    grdSaidas->setRowCount(0);
    for (const TSaldoPagamento &s : dmFinanceiro->Somatoria(idCaixa))
    {
        // Each payment type adds a row to both grids, even when one of its two values is zero.
        for (auto [grade, valor] : {std::pair{grdEntradas, s.entradas}, std::pair{grdSaidas, s.saidas}})
        {
            const int r = grade->rowCount();
            grade->insertRow(r);
            grade->setItem(r, 0, new QTableWidgetItem(s.tipo));
            auto *item = new QTableWidgetItem(Moeda(valor));
            item->setTextAlignment(Qt::AlignRight | Qt::AlignVCenter);
            grade->setItem(r, 1, item);
        }
    }
    // The totals come last and are asked for separately; they are not added up from the grid rows.
    qrSomatoriaAfterScroll();
}

// Reads the totals of the cashbox into totais and shows them. The final balance is worked out by
// saldoFinal() from that same object, so the four labels come from one reading.
void TdfmDetalhamentoCaixa::qrSomatoriaAfterScroll()
{
    totais = dmFinanceiro->Totais(idCaixa);
    lblTotalEntradas->setText(Moeda(totais.entradas));
    lblSaldoInicial->setText(Moeda(totais.saldoInicial));
    lblTotalSaidas->setText(Moeda(totais.saidas));
    lblSaldoFinal->setText(Moeda(totais.saldoFinal()));
}

// Three hurdles in order: documents still to be checked, then permission, then the user's
// confirmation. The question is put only when the closing could go ahead, and failing at one of
// them leaves the cashbox as it is.
void TdfmDetalhamentoCaixa::btnFechamentoCaixaClick()
{
    if (dmFinanceiro->DocumentosNaoConferidos(idCaixa) > 0)
    {
        Mensagem(QStringLiteral("Existem documentos que não foram realizadas as devidas conferências! Para proseguir "
                                "com o fechamento do caixa confira todos os documentos!"),
                 MsgInformation);
        return;
    }
    if (!PermissaoConcedida(PERM_FINANCEIRO_CAIXA_FECHAR, 0, false))
    {
        Mensagem(QStringLiteral("Sem permissão."), MsgInformation);
        return;
    }
    // Any answer but yes, including a dismissed question, ends here.
    if (Mensagem(QStringLiteral("Você deseja realmente fechar este caixa?"), QString(), MsgQuestion, lNao) != mrYes)
        return;
    // Passes true, so FechaCaixa is also asked to verify the documents and can still refuse; the
    // window then stays open.
    FechaEImprimeCaixa(this, idCaixa, true);
}

// Shows the same report as the closing does, but leaves the cashbox and the window as they are.
void TdfmDetalhamentoCaixa::btnRelatorioClick()
{
    MostraRelatorioCaixa(idCaixa);
}

void TdfmDetalhamentoCaixa::keyPressEvent(QKeyEvent *e)
{
    // Escape does the same as the "&Sair (ESC)" button; other keys keep their normal handling.
    if (e->key() == Qt::Key_Escape)
        close();
    else
        QWidget::keyPressEvent(e);
}
