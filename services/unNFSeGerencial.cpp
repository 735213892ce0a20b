// unNFSeGerencial: the NFS-e management window.
#include "services/unNFSeGerencial.h"

#include "core/data/DBQuery.h"
#include "core/data/DatasetModel.h"
#include "core/uMensagem.h"
#include "core/unDM.h"
#include "services/unDMNFSe.h"
#include "services/unNfSeGerencialAltera.h"
#include "services/unNFSeGerencialNovo.h"

#include <QComboBox>
#include <QFont>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QPushButton>
#include <QTableView>
#include <QVBoxLayout>

// Lists a company's NFS-e in a grid and starts what can be done with the chosen one: edit it,
// generate its RPS or open its maintenance. One query, opened by the search, feeds the grid
// through a model. Buttons, function keys and the double click end in the same click methods.
// Those that act on an existing note first call NotaEscolhida, which brings the query to the
// grid's current row, and read the id from the query after that.
QPointer<TdfmNFSeGerencial> dfmNFSeGerencial;

TdfmNFSeGerencial::TdfmNFSeGerencial(QWidget *parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("dfmNFSeGerencial"));
    setWindowTitle(QStringLiteral("..:: | NFS-e Gerencial | ::.."));
    // Closing destroys the window, and the query and model go with it as its children. The global
    // QPointer then turns null by itself.
    setAttribute(Qt::WA_DeleteOnClose);
    dfmNFSeGerencial = this;
    qrNotas = new TDBQuery(DM->unConn, this);
    // Each method here that opens or closes qrNotas calls reset afterwards, so that the grid
    // follows the rows the query now holds.
    fModelo = new TDatasetModel(qrNotas, this);
    fModelo->setColumns(
        {{QStringLiteral("id"), QStringLiteral("Código"), QString(), false},
         {QStringLiteral("numeronfse"), QStringLiteral("Número"), QString(), false},
         {QStringLiteral("dataemissaonfse"), QStringLiteral("Dta Emissão"), QString(), false},
         {QStringLiteral("razaosocialtomador"), QStringLiteral("Razão Social Destinatário"), QString(), false},
         {QStringLiteral("razaosocialprestador"), QStringLiteral("Razão Social Prestador"), QString(), false}});

    auto *v = new QVBoxLayout(this);
    auto *titulo = new QLabel(QStringLiteral("Manutenção de Notas Fiscais de Serviço"), this);
    QFont f = titulo->font();
    f.setBold(true);
    titulo->setFont(f);
    v->addWidget(titulo);
    auto *filtro = new QHBoxLayout;
    filtro->addWidget(new QLabel(QStringLiteral("Empresa"), this));
    cbEmpresa = new QComboBox(this);
    filtro->addWidget(cbEmpresa, 1);
    btPesquisar = new QPushButton(QStringLiteral("Pesquisar (F10)"), this);
    btLimpar = new QPushButton(QStringLiteral("Limpar (F6)"), this);
    filtro->addWidget(btPesquisar);
    filtro->addWidget(btLimpar);
    v->addLayout(filtro);
    grdNotas = new QTableView(this);
    grdNotas->setModel(fModelo);
    grdNotas->setSelectionBehavior(QAbstractItemView::SelectRows);
    grdNotas->setSelectionMode(QAbstractItemView::SingleSelection);
    grdNotas->setEditTriggers(QAbstractItemView::NoEditTriggers);
    grdNotas->horizontalHeader()->setStretchLastSection(true);
    grdNotas->horizontalHeader()->setSectionResizeMode(QHeaderView::ResizeToContents);
    // The list opens with room for its columns, whatever rows it will hold.
    grdNotas->setMinimumSize(960, 420);
    v->addWidget(grdNotas, 1);
    auto *botoes = new QHBoxLayout;
    btNovo = new QPushButton(QStringLiteral("&Novo (F4)"), this);
    btAlterar = new QPushButton(QStringLiteral("&Alterar (F3)"), this);
    btGerarRPS = new QPushButton(QStringLiteral("&Gerar RPS"), this);
    btManutencao = new QPushButton(QStringLiteral("&Manutenção"), this);
    btFechar = new QPushButton(QStringLiteral("&Fechar (ESC)"), this);
    botoes->addWidget(btNovo);
    botoes->addWidget(btAlterar);
    botoes->addWidget(btGerarRPS);
    botoes->addWidget(btManutencao);
    botoes->addStretch();
    botoes->addWidget(btFechar);
    v->addLayout(botoes);

    connect(btPesquisar, &QPushButton::clicked, this, &TdfmNFSeGerencial::btPesquisarClick);
    connect(btLimpar, &QPushButton::clicked, this, &TdfmNFSeGerencial::btLimparClick);
    connect(btNovo, &QPushButton::clicked, this, &TdfmNFSeGerencial::btNovoClick);
    connect(btAlterar, &QPushButton::clicked, this, &TdfmNFSeGerencial::btAlterarClick);
    connect(btGerarRPS, &QPushButton::clicked, this, &TdfmNFSeGerencial::btGerarRPSClick);
    connect(btManutencao, &QPushButton::clicked, this, &TdfmNFSeGerencial::btManutencaoClick);
    connect(btFechar, &QPushButton::clicked, this, &QWidget::close);
    connect(grdNotas, &QTableView::doubleClicked, this, &TdfmNFSeGerencial::btAlterarClick);
}

void TdfmNFSeGerencial::showEvent(QShowEvent *e)
{
    QWidget::showEvent(e);
    // Show events can come again, for instance after the window was hidden; the flag keeps a later
    // one from refilling the companies and undoing the user's choice. It is set before FormShow,
    // which may open a message box.
    if (!fMostrada)
    {
        fMostrada = true;
        FormShow();
    }
}

void TdfmNFSeGerencial::keyPressEvent(QKeyEvent *e)
{
    // The keys go through click(), so a disabled button ignores its key as well. Enter moves the
    // focus on, as Tab does.
    switch (e->key())
    {
    case Qt::Key_Escape: btFechar->click(); break;
    case Qt::Key_F3: btAlterar->click(); break;
    case Qt::Key_F4: btNovo->click(); break;
    case Qt::Key_Return:
    case Qt::Key_Enter: focusNextChild(); break;
    default: QWidget::keyPressEvent(e);
    }
}

void TdfmNFSeGerencial::FormShow()
{
    try
    {
        cbEmpresa->clear();
        // The id travels as the item's data, which the search reads back. The three texts go into
        // a single arg call, so a "%2" inside a company name stays as it is.
        for (const TEmpresaNfse &e : EmpresasNfse(*DM->unConn, false))
            cbEmpresa->addItem(QStringLiteral("%1 - %2 - %3").arg(QString::number(e.id), e.nome, e.fantasia), e.id);
        // The user's company to begin with; one the list does not hold leaves it unchosen.
        cbEmpresa->setCurrentIndex(cbEmpresa->findData(DM->getEmpresa()));
    }
    catch (const EDatabaseError &e)
    {
        Mensagem(e.message(), MsgError);
    }
}

void TdfmNFSeGerencial::btPesquisarClick()
{
    try
    {
        // With no company chosen the index is -1 and 0 is passed, which lists the notes of every
        // company.
        AbreListaNfse(*qrNotas, cbEmpresa->currentIndex() >= 0 ? cbEmpresa->currentData().toInt() : 0);
        fModelo->reset();
        // The first row becomes current so that the row actions have a note to work on straight
        // after a search.
        if (!qrNotas->isEmpty())
            grdNotas->setCurrentIndex(fModelo->index(0, 0));
    }
    catch (const EDatabaseError &e)
    {
        fModelo->reset();
        Mensagem(e.message(), MsgError);
    }
}

void TdfmNFSeGerencial::btLimparClick()
{
    // With the query closed, the row actions answer that no search was made until the next one.
    qrNotas->close();
    fModelo->reset();
    cbEmpresa->setCurrentIndex(-1);
}

// An id of -1 opens the editor on a new note. The editor is deleted as soon as AbreForm returns,
// so that call has to last as long as the editing does.
void TdfmNFSeGerencial::AbreEditor(qint64 id)
{
    auto *editor = new TdfmNFSeGerencialNovo(this);
    editor->AbreForm(id);
    delete editor;
}

bool TdfmNFSeGerencial::NotaEscolhida(const QString &semPesquisa, const QString &semNota)
{
    if (!qrNotas->active())
    {
        Mensagem(semPesquisa, MsgInformation);
        return false;
    }
    if (qrNotas->isEmpty())
    {
        Mensagem(semNota, MsgInformation);
        return false;
    }
    // Model rows and record numbers both count from 0, so the row passes unchanged. Without this
    // step the caller could read the id of another record than the one highlighted.
    if (grdNotas->currentIndex().isValid())
        qrNotas->setRecNo(grdNotas->currentIndex().row());
    return true;
}

void TdfmNFSeGerencial::btNovoClick()
{
    AbreEditor(-1);
}

void TdfmNFSeGerencial::btAlterarClick()
{
    if (!NotaEscolhida(QStringLiteral("Nenhuma pesquisa realizada"), QStringLiteral("Nenhuma nota selecionada")))
        return;
    AbreEditor(qrNotas->value(QStringLiteral("id")).toLongLong());
}

void TdfmNFSeGerencial::btGerarRPSClick()
{
    if (!NotaEscolhida(QStringLiteral("Nenhuma busca realizada."), QStringLiteral("Nenhuma nota selecionada.")))
        return;
    if (Mensagem(QStringLiteral("Gerar RPS ?"), MsgQuestion) != mrYes)
        return;
    const qint64 id = qrNotas->value(QStringLiteral("id")).toLongLong();
    const int linha = qrNotas->recNo();
    // A null number converts to 0 and takes the plain road, as 0 itself does; a stored 57 asks for
    // a substitute instead, and refusing leaves everything untouched.
    if (qrNotas->value(QStringLiteral("numerorps")).toLongLong() < 1)
        ModuloNfse().GeraRPS(QString::number(id));
    else if (Mensagem(QStringLiteral("Já existe um RPS para esta nota, deseja gerar um RPS substituto?"),
                      MsgQuestion) == mrYes)
        ModuloNfse().GeraRPSSubstituto(QString::number(id));
    else
        return;
    // The list shows the RPS number now stored: the same note is not offered a plain RPS twice.
    btPesquisarClick();
    // The search has just made the first row current, so the former position is restored, by row
    // and not by id. If row 4 was chosen and only 4 rows come back, 4 < 4 fails and the first row
    // stays current.
    if (linha >= 0 && linha < qrNotas->recordCount())
        grdNotas->setCurrentIndex(fModelo->index(linha, 0));
}

void TdfmNFSeGerencial::btManutencaoClick()
{
    if (!NotaEscolhida(QStringLiteral("Nenhuma pesquisa realizada"), QStringLiteral("Nenhuma nota selecionada")))
        return;
    // One maintenance window is reused while it exists. The result of new is not kept, so the
    // constructor has to set dfmNFSeGerencialAltera itself before the next statement uses it.
    if (!dfmNFSeGerencialAltera)
        new TdfmNFSeGerencialAltera;
    if (!dfmNFSeGerencialAltera->Carrega(qrNotas->value(QStringLiteral("id")).toLongLong()))
        Mensagem(QStringLiteral("Nota não encontrada."), MsgInformation);
    dfmNFSeGerencialAltera->show();
    // show() does nothing for a window already visible, so raise() brings it above the others.
    dfmNFSeGerencialAltera->raise();
}
