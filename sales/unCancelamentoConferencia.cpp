// unCancelamentoConferencia: the undo of a sale's conference while its cashbox is open.
#include "sales/unCancelamentoConferencia.h"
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

// Lists conferred sales with their receivables and undoes the conference of the current one into a
// cashbox the user picks. The window opens on the list of the day; btnBuscarClick replaces it with
// a list by the ticked dates. Both lists go through abre, which ends in linhaMudou, so
// receivables, cashboxes and navigator follow the current sale. btnCancelarClick asks for
// confirmation, leaves the rules to TCancelamentoConferencia and searches again after success or
// an error.
TdfmCancelamentoConferencia::TdfmCancelamentoConferencia(QWidget *parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("dfmCancelamentoConferencia"));
    setWindowTitle(QStringLiteral("..:: | Cancelamento de Conferência | ::.."));
    setAttribute(Qt::WA_DeleteOnClose);
    auto *v = new QVBoxLayout(this);
    v->addWidget(new QLabel(QStringLiteral("Cancelamento de Conferência de Venda"), this));
    auto *filtros = new QHBoxLayout;
    filtros->addWidget(new QLabel(QStringLiteral("Emissão:"), this));
    ckDataInicial = new QCheckBox(this);
    ckDataFinal = new QCheckBox(this);
    ckDataInicial->setChecked(true);
    ckDataFinal->setChecked(true);
    edDataInicial = new QDateEdit(QDate::currentDate(), this);
    edDataFinal = new QDateEdit(QDate::currentDate(), this);
    // The element type is spelled out because a braced list mixing QCheckBox and QDateEdit
    // pointers has no common type to deduce. The order of the list is the order on screen.
    for (QWidget *w : std::initializer_list<QWidget *>{ckDataInicial, edDataInicial, ckDataFinal, edDataFinal})
        filtros->addWidget(w);
    v->addLayout(filtros);

    qrVendas = new TDBQuery(DM->unConn, this);
    qrReceber = new TDBQuery(DM->unConn, this);
    grdVendas = Grade(qrVendas,
                      {{QStringLiteral("doc_numero"), QStringLiteral("Documento"), {}, false},
                       {QStringLiteral("pes_nome"), QStringLiteral("Pessoa/Comprador"), {}, false},
                       {QStringLiteral("doc_total"), QStringLiteral("Total R$"), QStringLiteral(",0.00"), true},
                       {QStringLiteral("caixa"), QStringLiteral("Caixa"), {}, false},
                       {QStringLiteral("hora_venda"), QStringLiteral("Hora Venda"), {}, false}},
                      this);
    grdReceber = Grade(qrReceber,
                       {{QStringLiteral("doc_numero"), QStringLiteral("Documento"), {}, false},
                        {QStringLiteral("seq_parcela"), QStringLiteral("Parcela"), {}, false},
                        {QStringLiteral("tip_pag_descricao"), QStringLiteral("Tipo Pagamento"), {}, false},
                        {QStringLiteral("rec_valor"), QStringLiteral("Valor"), QStringLiteral(",0.00"), true}},
                       this);
    v->addWidget(grdVendas, 2);
    // Must be set before the first list is opened, since linhaMudou passes it to
    // HabilitaNavegador.
    navegador = Navegador(this, v, grdVendas, qrVendas);
    v->addWidget(grdReceber, 1);
    auto *gbCaixa = new QGroupBox(QStringLiteral("CAIXA"), this);
    auto *grupo = new QFormLayout(gbCaixa);
    cbCaixa = new QComboBox(gbCaixa);
    grupo->addRow(QStringLiteral("Caixa:"), cbCaixa);
    v->addWidget(gbCaixa);
    auto *botoes = new QHBoxLayout;
    btnCancelar = Botao(QStringLiteral("&Cancelar"), this, botoes);
    btnCancelar->setToolTip(QStringLiteral("Cancela registro selecionado"));
    btnBuscar = Botao(QStringLiteral("&Buscar (F10)"), this, botoes);
    btnLimpar = Botao(QStringLiteral("&Limpar (F6)"), this, botoes);
    btnConfigurar = BotaoConfigurar(this, botoes);
    btnFechar = Botao(QStringLiteral("&Fechar (ESC)"), this, botoes);
    v->addLayout(botoes);
    connect(btnCancelar, &QPushButton::clicked, this, &TdfmCancelamentoConferencia::btnCancelarClick);
    connect(btnLimpar, &QPushButton::clicked, this, &TdfmCancelamentoConferencia::btnLimparClick);
    connect(new QShortcut(QKeySequence(Qt::Key_F6), this), &QShortcut::activated, this,
            &TdfmCancelamentoConferencia::btnLimparClick);
    connect(btnBuscar, &QPushButton::clicked, this, &TdfmCancelamentoConferencia::btnBuscarClick);
    connect(btnFechar, &QPushButton::clicked, this, &QWidget::close);
    connect(new QShortcut(QKeySequence(Qt::Key_F10), this), &QShortcut::activated, this,
            &TdfmCancelamentoConferencia::btnBuscarClick);
    connect(new QShortcut(QKeySequence(Qt::Key_Escape), this), &QShortcut::activated, this, &QWidget::close);
    SegueLinha(grdVendas, qrVendas, [this] { linhaMudou(); });
    // Stays last: opening the list runs linhaMudou, which uses both grids, the cashbox box and the
    // navigator.
    listaDoDia();
}

void TdfmCancelamentoConferencia::abre(const TFiltroConferidas &filtro)
{
    AbreVendasConferidas(*qrVendas, filtro);
    static_cast<TDatasetModel *>(grdVendas->model())->reset();
    if (!qrVendas->isEmpty())
        grdVendas->selectRow(0);
    // Needed for an empty result, where no row is selected and the previous sale's receivables
    // would otherwise remain.
    linhaMudou();
}

void TdfmCancelamentoConferencia::listaDoDia()
{
    // The filter is left at its defaults, which stand for the list of the day; a search by dates
    // has to turn doDia off.
    abre(TFiltroConferidas());
}

void TdfmCancelamentoConferencia::btnBuscarClick()
{
    TFiltroConferidas f;
    // Turned off even when neither date is ticked, so the search does not fall back to the list of
    // the day.
    f.doDia = false;
    // An unticked box leaves its bound unset. With the first box ticked and the second not,
    // f.desde gets a date and f.ate keeps its default.
    if (ckDataInicial->isChecked())
        f.desde = edDataInicial->date();
    if (ckDataFinal->isChecked())
        f.ate = edDataFinal->date();
    abre(f);
}

// As in the conference: the date filters are cleared and both lists closed, until the next search.
void TdfmCancelamentoConferencia::btnLimparClick()
{
    ckDataInicial->setChecked(false);
    ckDataFinal->setChecked(false);
    qrVendas->close();
    static_cast<TDatasetModel *>(grdVendas->model())->reset();
    // With qrVendas closed this call also closes the receivables, empties the cashbox list and
    // updates the navigator.
    linhaMudou();
}

void TdfmCancelamentoConferencia::linhaMudou()
{
    // 0 stands for no current sale, whether the list is closed or open without rows.
    const int doc = qrVendas->active() && !qrVendas->isEmpty() ? qrVendas->value(QStringLiteral("id")).toInt() : 0;
    // Two empty states are kept apart: an open list without rows opens the receivables for
    // document 0, while a closed list closes them.
    if (qrVendas->active())
        AbreReceberDaVenda(*qrReceber, doc);
    else
        qrReceber->close();
    static_cast<TDatasetModel *>(grdReceber->model())->reset();
    PreencheCaixas(cbCaixa, doc > 0 ? CaixasAbertasDaConta(doc) : QVector<TCaixaDestino>());
    // No cashbox is preselected, even when just one is open, so the destination is a deliberate
    // choice of the user.
    cbCaixa->setCurrentIndex(-1);
    HabilitaNavegador(navegador, qrVendas, grdVendas);
}

void TdfmCancelamentoConferencia::btnCancelarClick()
{
    if (!qrVendas->active() || qrVendas->isEmpty())
        return;
    const int doc = qrVendas->value(QStringLiteral("id")).toInt();
    // The total goes to Currency as text and not through a double conversion here, so the question
    // shows the decimal amount as the field gives it.
    const QString valor =
        TextoValor(Currency::fromText(qrVendas->value(QStringLiteral("doc_total")).toString().toStdString()));
    // Number and value go in through a single arg call, which replaces both markers in one pass; a
    // "%" sequence inside the number would not be taken for a marker.
    if (Mensagem(QStringLiteral("Deseja excluir cancelar a conferência %1 (Valor: %2) ?")
                     .arg(qrVendas->value(QStringLiteral("doc_numero")).toString(), valor),
                 QStringLiteral("Conferência já processada!"), MsgQuestion, lNao) != mrYes)
        return;
    // Index -1 means that no cashbox was chosen, and Desfaz receives 0 for it.
    const int idCaixa = cbCaixa->currentIndex() >= 0 ? cbCaixa->currentData().toInt() : 0;
    try
    {
        // Desfaz has two ways to fail. A returned text is a refusal: it is shown, and the list and
        // the chosen cashbox stay as they are. An exception goes to the handler below.
        if (auto r = TCancelamentoConferencia(doc).Desfaz(idCaixa))
        {
            Mensagem(*r, MsgInformation);
            return;
        }
    }
    catch (const std::exception &e)
    {
        Mensagem(QStringLiteral("Falhar ao realizar lançamento..: ") + QString::fromUtf8(e.what()), MsgError);
        // After an exception the list is read again, so the window shows what the database now
        // holds.
        btnBuscarClick();
        return;
    }
    // Runs before the success message, so the list behind the message is already up to date. It
    // uses the date boxes, even if the window was still showing the list of the day.
    btnBuscarClick();
    Mensagem(QStringLiteral("Conferência cancelada com sucesso."), MsgInformation);
}
