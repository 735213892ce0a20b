// unPesquisaEstornoRomaneio: the return history with its credit balance per person.
#include "sales/unPesquisaEstornoRomaneio.h"

#include "core/data/DatasetModel.h"
#include "core/uFiltroGrade.h"
#include "core/uMensagem.h"
#include "core/uRotinas.h"
#include "core/unDM.h"
#include "core/unPesquisar.h"
#include "sales/uEstornoRomaneio.h"
#include "sales/unEstornoRomaneio.h"

#include <QCloseEvent>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPushButton>
#include <QShortcut>
#include <QTabWidget>
#include <QTableView>
#include <QVBoxLayout>

QPointer<TdfmPesquisaEstornoRomaneio> dfmPesquisaEstornoRomaneio;

// Builds the window and its connections without searching: the grid stays empty until
// btnBuscarClick runs. A failure in the last step is reported, and the window still opens.
TdfmPesquisaEstornoRomaneio::TdfmPesquisaEstornoRomaneio(QWidget *parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("dfmPesquisaEstornoRomaneio"));
    setWindowTitle(QStringLiteral("..::| Histórico Estorno de Romaneio |::.."));
    // Closing destroys the window, so it has to be created with new and not be used after close().
    setAttribute(Qt::WA_DeleteOnClose);
    // The global points to the instance built last.
    dfmPesquisaEstornoRomaneio = this;
    auto *fora = new QVBoxLayout(this);
    pcHistorico = new QTabWidget(this);
    fora->addWidget(pcHistorico, 1);
    auto *tsHistorico = new QWidget(pcHistorico);
    pcHistorico->addTab(tsHistorico, QStringLiteral("Histórico"));
    auto *v = new QVBoxLayout(tsHistorico);
    auto *f = new QFormLayout;
    CampoComBotao(QStringLiteral("Pessoa:"), f, tsHistorico, edPessoa, btnPessoa);
    CampoComBotao(QStringLiteral("Empresa:"), f, tsHistorico, edEmpresa, btnEmpresa);
    v->addLayout(f);
    qrHistorico = new TDBQuery(DM->unConnAux, this);
    // The model shows whatever qrHistorico holds, but it is told of a change only through reset().
    // Each place that opens or closes the query therefore resets the model afterwards.
    auto *model = new TDatasetModel(qrHistorico, this);
    // Each entry begins with the field name in the query, the column title and the display format;
    // the order here is the order on screen.
    model->setColumns({{QStringLiteral("empresa"), QStringLiteral("Empresa"), {}, false},
                       {QStringLiteral("emissao"), QStringLiteral("Emissão"), QStringLiteral("dd/MM/yyyy"), false},
                       {QStringLiteral("numero"), QStringLiteral("Documento"), {}, false},
                       {QStringLiteral("pes_nome"), QStringLiteral("Pessoa"), {}, false},
                       {QStringLiteral("credito_debito"), QStringLiteral("Tipo"), {}, false},
                       {QStringLiteral("valor"), QStringLiteral("Valor"), QStringLiteral(",0.00"), false},
                       {QStringLiteral("atendente"), QStringLiteral("Atendente"), {}, false}});
    grdHistorico = new QTableView(this);
    grdHistorico->setModel(model);
    grdHistorico->setSelectionBehavior(QAbstractItemView::SelectRows);
    grdHistorico->horizontalHeader()->setStretchLastSection(true);
    v->addWidget(grdHistorico, 1);
    filtroHistorico = new TFiltroGrade(grdHistorico, v, false);
    auto *botoes = new QHBoxLayout;
    btnBuscar = new QPushButton(QStringLiteral("&Buscar (F10)"), this);
    btnBoleto = new QPushButton(QStringLiteral("  Gerar Impressão Segunda Via"), this);
    btnFechar = new QPushButton(QStringLiteral("&Fechar (ESC)"), this);
    for (QPushButton *b : {btnBuscar, btnBoleto, btnFechar})
        botoes->addWidget(b);
    v->addLayout(botoes);
    connect(btnBuscar, &QPushButton::clicked, this, &TdfmPesquisaEstornoRomaneio::btnBuscarClick);
    connect(btnBoleto, &QPushButton::clicked, this, &TdfmPesquisaEstornoRomaneio::btnBoletoClick);
    connect(btnFechar, &QPushButton::clicked, this, &TdfmPesquisaEstornoRomaneio::btnFecharClick);
    // F10 and Escape call the same slots as the buttons, so a change in those slots covers both
    // ways in.
    connect(new QShortcut(QKeySequence(Qt::Key_F10), this), &QShortcut::activated, this,
            &TdfmPesquisaEstornoRomaneio::btnBuscarClick);
    connect(new QShortcut(QKeySequence(Qt::Key_Escape), this), &QShortcut::activated, this,
            &TdfmPesquisaEstornoRomaneio::btnFecharClick);
    // Delete empties a filter.
    edPessoa->installEventFilter(this);
    edEmpresa->installEventFilter(this);
    connect(btnPessoa, &QPushButton::clicked, this, &TdfmPesquisaEstornoRomaneio::edPessoaButtonClick);
    connect(btnEmpresa, &QPushButton::clicked, this, &TdfmPesquisaEstornoRomaneio::edEmpresaButtonClick);
    try
    {
        // This changes the shared auxiliary connection, not just this window's query, so it also
        // holds for other code that uses the connection.
        DM->unConnAux->setAutoCommit(false);
        LimpaFiltros();
    }
    catch (const std::exception &e)
    {
        Reabre_Conexao_Auxliar();
        Mensagem(QStringLiteral("Ocorreu uma falha ao abrir o formulário, Motivo... ") + QString::fromUtf8(e.what()),
                 MsgError);
    }
}

// Ids and texts are emptied as pairs, because the search looks at both: an id counts only while
// its field has text.
void TdfmPesquisaEstornoRomaneio::LimpaFiltros()
{
    id_pessoa = 0;
    id_empresa = 0;
    edPessoa->clear();
    edEmpresa->clear();
}

void TdfmPesquisaEstornoRomaneio::btnFecharClick()
{
    close();
}

void TdfmPesquisaEstornoRomaneio::closeEvent(QCloseEvent *e)
{
    // The list reads without a transaction of its own (a failure re-opens the connection without one), so closing
    // leaves alone any transaction another routine holds on the shared auxiliary connection.
    qrHistorico->close();
    // Without the reset the view would go on asking for rows of a query that is now closed. The
    // cast relies on the view keeping the model set in the constructor; a proxy model placed
    // between them would break it here and in btnBuscarClick.
    static_cast<TDatasetModel *>(grdHistorico->model())->reset();
    QWidget::closeEvent(e);
}

// Shared body of the two look-ups. `id` and `e` must belong to the same filter, since
// PesquisaPreenche receives them as a pair to fill. An exception from the look-up stops here: the
// auxiliary connection is re-opened and the reason is shown.
void TdfmPesquisaEstornoRomaneio::escolhe(const std::function<void(TdfmPesquisar &)> &preset, int &id, QLineEdit *e)
{
    try
    {
        PesquisaPreenche(preset, id, e, this);
    }
    catch (const std::exception &ex)
    {
        Reabre_Conexao_Auxliar();
        Mensagem(QStringLiteral("Ocorreu uma falha ao carregar a pesquisa  de empresa ao formulário, Motivo... ") +
                     QString::fromUtf8(ex.what()),
                 MsgError);
    }
}

void TdfmPesquisaEstornoRomaneio::edPessoaButtonClick()
{
    // The present text goes to the person look-up as its starting search; it is copied into the
    // lambda, so later changes to the field do not affect it.
    const QString texto = edPessoa->text();
    escolhe([texto](TdfmPesquisar &p) { p.Pesquisar_Pessoa(texto); }, id_pessoa, edPessoa);
}

void TdfmPesquisaEstornoRomaneio::edEmpresaButtonClick()
{
    escolhe([](TdfmPesquisar &p) { p.Pesquisar_Empresa(); }, id_empresa, edEmpresa);
}

// The texts decide whether a filter applies. An empty person field sends 0 even if id_pessoa still
// holds an id, and a company field with text but an id of 0 falls back to 1 as well. For example,
// person 57 with an empty company field searches person 57 in company 1.
void TdfmPesquisaEstornoRomaneio::btnBuscarClick()
{
    // The wait notice is a local object, so it lasts until the method returns, on the failure path
    // too.
    TAguarde aguarde(this, QStringLiteral("Aguarde... Buscando Registros..."));
    try
    {
        // No company chosen lists company 1, the way the history has always opened.
        DadosEstorno::AbreHistorico(*qrHistorico, edPessoa->text().isEmpty() ? 0 : id_pessoa,
                                    edEmpresa->text().isEmpty() || id_empresa <= 0 ? 1 : id_empresa);
        // The query has new rows now; the reset makes the view read them.
        static_cast<TDatasetModel *>(grdHistorico->model())->reset();
        // The keyboard can then move through the rows without a click first.
        grdHistorico->setFocus();
    }
    catch (const std::exception &e)
    {
        Reabre_Conexao_Auxliar();
        Mensagem(QStringLiteral("Ocorreu uma falha ao filtrar os dados, Motivo... ") + QString::fromUtf8(e.what()),
                 MsgError);
    }
}

// Prints again the document of the current row. Without an open query or a current row there is
// nothing to print, and the method returns without a message.
void TdfmPesquisaEstornoRomaneio::btnBoletoClick()
{
    const QModelIndex atual = grdHistorico->currentIndex();
    if (!qrHistorico->active() || !atual.isValid())
        return;
    // The view's row number is used directly as the record number, which holds only while the grid
    // shows the records in the query's own order. The query has to be moved before its field is
    // read, because the selection in the view does not move it.
    qrHistorico->setRecNo(atual.row());
    // A null id_documento converts to 0, so a row that stands for no document ends at the test
    // below.
    const int id = qrHistorico->value(QStringLiteral("id_documento")).toInt();
    if (id <= 0)
        return;
    try
    {
        MostraDocumentoDevolucao(id);
    }
    catch (const std::exception &e)
    {
        Reabre_Conexao_Auxliar();
        Mensagem(QStringLiteral("Ocorreu uma falha ao gerar a impressão estorno de romaneio segunda via, Motivo... ") +
                     QString::fromUtf8(e.what()),
                 MsgError);
    }
}

// Watches the two filter fields. Delete sets the matching id to 0 and empties the text in one
// step, so that the pair stays consistent for the search.
bool TdfmPesquisaEstornoRomaneio::eventFilter(QObject *o, QEvent *e)
{
    if (e->type() == QEvent::KeyPress && static_cast<QKeyEvent *>(e)->key() == Qt::Key_Delete &&
        (o == edPessoa || o == edEmpresa))
    {
        (o == edPessoa ? id_pessoa : id_empresa) = 0;
        static_cast<QLineEdit *>(o)->clear();
        // True marks the key as handled, so the field does not process Delete as well.
        return true;
    }
    return QWidget::eventFilter(o, e);
}
