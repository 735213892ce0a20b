// unServicoEmpresa: the company services window.
#include "services/unServicoEmpresa.h"

#include "core/data/DBConnection.h"
#include "core/data/DBQuery.h"
#include "core/data/DatasetModel.h"
#include "core/uMensagem.h"
#include "core/uRotinas.h"
#include "core/unDM.h"
#include "services/unDMNFSe.h"

#include <QComboBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTableView>
#include <QVBoxLayout>

// Shows two searchable service lists for one company and links or unlinks services between them. A
// list is a query, its model, its grid and its total label, and CarregaLista refills the four
// together; the search boxes, the company box and both buttons lead there. FormShow fills the
// company box on the first show and then sets fMostrada, before which a change of company reloads
// nothing. The buttons change the database first and reload both lists afterwards.
// MostraServicosEmpresa keeps one window open at a time by way of the global pointer.
QPointer<TdfmServicosEmpresa> dfmServicosEmpresa;

namespace
{
// Read-only, one whole row at a time: the buttons take the row of the grid's current cell as the
// service chosen.
QTableView *Grade(TDatasetModel *m, QWidget *pai)
{
    auto *g = new QTableView(pai);
    g->setModel(m);
    g->setSelectionBehavior(QAbstractItemView::SelectRows);
    g->setSelectionMode(QAbstractItemView::SingleSelection);
    g->setEditTriggers(QAbstractItemView::NoEditTriggers);
    g->horizontalHeader()->setStretchLastSection(true);
    g->verticalHeader()->hide();
    return g;
}

} // namespace

TdfmServicosEmpresa::TdfmServicosEmpresa(QWidget *parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("dfmServicosEmpresa"));
    setWindowTitle(QStringLiteral("..:: | Serviços por Empresa | ::.."));
    // Closing deletes the window, which empties the QPointer; MostraServicosEmpresa then builds a
    // new one the next time.
    setAttribute(Qt::WA_DeleteOnClose);
    dfmServicosEmpresa = this;

    // The queries and models are children of the window, so Qt deletes them with it. No query is
    // opened here; that waits for FormShow.
    qrDisponiveis = new TDBQuery(DM->unConn, this);
    qrServicosEmpresa = new TDBQuery(DM->unConn, this);
    const QVector<TGridColumn> colunas = {
        {QStringLiteral("ser_codigo"), QStringLiteral("Código"), QString(), false},
        {QStringLiteral("ser_descricao"), QStringLiteral("Descrição"), QString(), false}};
    fModeloDisponiveis = new TDatasetModel(qrDisponiveis, this);
    fModeloDisponiveis->setColumns(colunas);
    fModeloEmpresa = new TDatasetModel(qrServicosEmpresa, this);
    fModeloEmpresa->setColumns(colunas);

    auto *v = new QVBoxLayout(this);
    auto *topo = new QHBoxLayout;
    topo->addWidget(new QLabel(QStringLiteral("Empresa"), this));
    cbEmpresa = new QComboBox(this);
    topo->addWidget(cbEmpresa, 1);
    v->addLayout(topo);

    auto *g = new QGridLayout;
    g->addWidget(new QLabel(QStringLiteral("Serviços Disponíveis"), this), 0, 0);
    g->addWidget(new QLabel(QStringLiteral("Serviços da Empresa"), this), 0, 1);
    edPesquisaDisponiveis = new QLineEdit(this);
    edPesquisaDisponiveis->setPlaceholderText(QStringLiteral("Pesquisar"));
    edPesquisaEmpresa = new QLineEdit(this);
    edPesquisaEmpresa->setPlaceholderText(QStringLiteral("Pesquisar"));
    g->addWidget(edPesquisaDisponiveis, 1, 0);
    g->addWidget(edPesquisaEmpresa, 1, 1);
    grdDisponiveis = Grade(fModeloDisponiveis, this);
    grdEmpresa = Grade(fModeloEmpresa, this);
    g->addWidget(grdDisponiveis, 2, 0);
    g->addWidget(grdEmpresa, 2, 1);
    lbTotalDisponiveis = new QLabel(this);
    lbTotalEmpresa = new QLabel(this);
    g->addWidget(lbTotalDisponiveis, 3, 0);
    g->addWidget(lbTotalEmpresa, 3, 1);
    btAdicionarServico = new QPushButton(QStringLiteral("Adicionar Serviço"), this);
    btRemoverServico = new QPushButton(QStringLiteral("Remover Serviço"), this);
    g->addWidget(btAdicionarServico, 4, 0);
    g->addWidget(btRemoverServico, 4, 1);
    v->addLayout(g, 1);
    auto *rodape = new QHBoxLayout;
    rodape->addStretch();
    btFechar = new QPushButton(QStringLiteral("Fechar"), this);
    rodape->addWidget(btFechar);
    v->addLayout(rodape);

    connect(edPesquisaDisponiveis, &QLineEdit::textChanged, this,
            [this](const QString &t) { loadGrid_ServicosDisponiveis(t); });
    connect(edPesquisaEmpresa, &QLineEdit::textChanged, this,
            [this](const QString &t) { loadGrid_ServicosEmpresa(t); });
    // Without the fMostrada test a change of index before the first show would query the database
    // with the box only partly filled.
    connect(cbEmpresa, &QComboBox::currentIndexChanged, this, [this] {
        if (fMostrada)
            Recarrega();
    });
    connect(btAdicionarServico, &QPushButton::clicked, this, &TdfmServicosEmpresa::btAdicionarServicoClick);
    connect(btRemoverServico, &QPushButton::clicked, this, &TdfmServicosEmpresa::btRemoverServicoClick);
    connect(btFechar, &QPushButton::clicked, this, &QWidget::close);
}

TdfmServicosEmpresa::~TdfmServicosEmpresa()
{
    // The queries are closed while the window is still whole; as its children they are deleted
    // only after this body ends.
    qrDisponiveis->close();
    qrServicosEmpresa->close();
}

void TdfmServicosEmpresa::showEvent(QShowEvent *e)
{
    QWidget::showEvent(e);
    // Qt sends a show event again when a minimised window is restored, so the flag keeps the
    // company list from being refilled and the user's choice from being lost.
    if (!fMostrada)
        FormShow();
}

void TdfmServicosEmpresa::keyPressEvent(QKeyEvent *e)
{
    if (e->key() == Qt::Key_Escape)
        btFechar->click();
    else if (e->key() == Qt::Key_Return || e->key() == Qt::Key_Enter)
        focusNextChild();
    else
        QWidget::keyPressEvent(e);
}

void TdfmServicosEmpresa::FormShow()
{
    try
    {
        const QVector<TEmpresaNfse> empresas = EmpresasNfse(*DM->unConn, false);
        // Filling the box moves its index, so its signals are held back and the single Recarrega
        // below loads the lists once. The companies are fetched before this line, so a database
        // error there cannot leave the box blocked.
        cbEmpresa->blockSignals(true);
        cbEmpresa->clear();
        // The id goes in as the item's data, which EmpresaEscolhida reads back. The three texts
        // are put in by one arg call, so a "%2" inside a company name is left as it is.
        for (const TEmpresaNfse &e : empresas)
            cbEmpresa->addItem(QStringLiteral("%1 - %2 - %3").arg(QString::number(e.id), e.nome, e.fantasia), e.id);
        cbEmpresa->setCurrentIndex(empresas.isEmpty() ? -1 : 0);
        cbEmpresa->blockSignals(false);
        fMostrada = true;
        if (!empresas.isEmpty())
        {
            Recarrega();
            edPesquisaDisponiveis->setFocus();
        }
    }
    catch (const EDatabaseError &e)
    {
        // Set on failure too, so that the same error is not raised again each time the window is
        // restored.
        fMostrada = true;
        Mensagem(e.message(), MsgError);
    }
}

int TdfmServicosEmpresa::EmpresaEscolhida() const
{
    // No chosen row gives 0, and so does item data that is not a number; CarregaLista opens
    // nothing for 0.
    return cbEmpresa->currentIndex() < 0 ? 0 : cbEmpresa->currentData().toInt();
}

void TdfmServicosEmpresa::Recarrega()
{
    loadGrid_ServicosDisponiveis();
    loadGrid_ServicosEmpresa();
}

// The two lists differ only in the function passed as `abre`, so opening, counting and error
// handling are written once for both.
void TdfmServicosEmpresa::CarregaLista(TDBQuery *q, TDatasetModel *m, QLabel *total,
                                       void (*abre)(TDBQuery &, int, const QString &), const QString &filtro)
{
    if (cbEmpresa->currentIndex() < 0)
    {
        // With no company the query is closed and the model reset right after it, so that the grid
        // does not go on showing rows of a closed query.
        q->close();
        m->reset();
        total->setText(QStringLiteral("Total Registro: 0"));
        return;
    }
    const int empresa = EmpresaEscolhida();
    if (empresa <= 0)
        return;
    try
    {
        abre(*q, empresa, filtro);
        // The model does not notice by itself that its query was opened again; the reset makes the
        // grid read the new rows.
        m->reset();
        total->setText(QStringLiteral("Total Registro: %1").arg(q->recordCount()));
    }
    catch (const EDatabaseError &e)
    {
        // A failed opening may have left the query without its former rows, so the model is reset
        // here as well before the message is shown.
        m->reset();
        Mensagem(e.message(), MsgError);
    }
}

void TdfmServicosEmpresa::loadGrid_ServicosDisponiveis(const QString &filtro)
{
    CarregaLista(qrDisponiveis, fModeloDisponiveis, lbTotalDisponiveis, AbreServicosDisponiveis, filtro);
}

void TdfmServicosEmpresa::loadGrid_ServicosEmpresa(const QString &filtro)
{
    CarregaLista(qrServicosEmpresa, fModeloEmpresa, lbTotalEmpresa, AbreServicosDaEmpresa, filtro);
}

void TdfmServicosEmpresa::btAdicionarServicoClick()
{
    // A chosen company with a closed query means that the last load failed, which was already
    // reported, so the click does nothing. The missing company is handled next, with a message.
    if (!qrDisponiveis->active() && cbEmpresa->currentIndex() >= 0)
        return;
    if (cbEmpresa->currentIndex() < 0)
    {
        Mensagem(QStringLiteral("Selecione uma empresa"), MsgInformation);
        cbEmpresa->setFocus();
        cbEmpresa->showPopup();
        return;
    }
    if (qrDisponiveis->isEmpty())
        return;
    const QModelIndex atual = grdDisponiveis->currentIndex();
    // The query's current record is moved to the grid's row before any value is read. With no
    // current cell, the record the query already stands on is used.
    if (atual.isValid())
        qrDisponiveis->setRecNo(atual.row());
    const int servico = qrDisponiveis->value(QStringLiteral("id")).toInt();
    const int empresa = EmpresaEscolhida();
    try
    {
        // The new link's id comes from the sequence before the insert; 0 means that none was
        // obtained, and nothing is linked.
        const int id =
            fGeraID(QStringLiteral("servico_empresa"), QStringLiteral("id"), QStringLiteral("seq_servico_empresa_id"));
        if (id == 0)
            return;
        LigaServicoEmpresa(*DM->unConn, id, empresa, servico);
    }
    catch (const EDatabaseError &e)
    {
        Mensagem(e.message(), MsgError);
        return;
    }
    Recarrega();
    Mensagem(QStringLiteral("Adicionado com sucesso"), MsgInformation);
}

void TdfmServicosEmpresa::btRemoverServicoClick()
{
    if (!qrServicosEmpresa->active() || qrServicosEmpresa->isEmpty())
        return;
    const QModelIndex atual = grdEmpresa->currentIndex();
    if (atual.isValid())
        qrServicosEmpresa->setRecNo(atual.row());
    // Read before the question is asked, so what is removed is the row that was current when the
    // button was pressed. DesligaServicoEmpresa gets this id alone, with neither company nor
    // service.
    const int id = qrServicosEmpresa->value(QStringLiteral("id")).toInt();
    if (Mensagem(QStringLiteral("Confirma remover serviço ?"), MsgQuestion) != mrYes)
        return;
    try
    {
        DesligaServicoEmpresa(*DM->unConn, id);
    }
    catch (const EDatabaseError &e)
    {
        Mensagem(e.message(), MsgError);
        return;
    }
    Recarrega();
    Mensagem(QStringLiteral("Excluido com sucesso."), MsgInformation);
}

TdfmServicosEmpresa *MostraServicosEmpresa(QWidget *parent)
{
    if (dfmServicosEmpresa)
    {
        dfmServicosEmpresa->showNormal();
        dfmServicosEmpresa->raise();
        dfmServicosEmpresa->activateWindow();
        return dfmServicosEmpresa;
    }
    auto *w = new TdfmServicosEmpresa(parent);
    // The window has a parent, so without this flag Qt would draw it inside that parent. It comes
    // before show() because changing window flags hides a widget.
    w->setWindowFlag(Qt::Window, true);
    w->show();
    return w;
}
