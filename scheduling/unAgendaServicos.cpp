// unAgendaServicos: the schedule services register window.
#include "scheduling/unAgendaServicos.h"

#include "core/uMensagem.h"
#include "core/unDM.h"

#include <QCheckBox>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSpinBox>
#include <QTableWidget>
#include <QVBoxLayout>

// Lists the schedule services in a grid, shows the current one in the fields below, and lets the
// user add, change or remove records. The rows come from fServicos, which abreLista reloads from
// the database and mostraAtual copies into the fields. The window is either browsing or editing:
// controles switches the mode, and the button handlers go through it. Saving and removing end with
// a reload, then a call to controles, because the available buttons depend on whether the list is
// empty.
QPointer<TdfmAgendaServicos> dfmAgendaServicos;

namespace
{
const QString kFalha = QStringLiteral("Houve uma inconsistência durante o processo. Mensagem: ");
}

TdfmAgendaServicos::TdfmAgendaServicos(QWidget *parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("dfmAgendaServicos"));
    setWindowTitle(QStringLiteral("..: Gestão de Serviços para Agenda :.."));
    // Closing destroys the window, and the QPointer set below then becomes null by itself. A
    // second instance would take over that pointer.
    setAttribute(Qt::WA_DeleteOnClose);
    dfmAgendaServicos = this;

    auto *raiz = new QVBoxLayout(this);
    auto *cabecalho = new QLabel(QStringLiteral("Gestão de Serviços para Agenda"));
    QFont f = cabecalho->font();
    f.setBold(true);
    f.setPointSize(f.pointSize() + 4);
    cabecalho->setFont(f);
    raiz->addWidget(cabecalho);

    grdServicos = new QTableWidget(0, 4);
    grdServicos->setObjectName(QStringLiteral("grdServicos"));
    grdServicos->setHorizontalHeaderLabels(
        {QStringLiteral("Código"), QStringLiteral("Descrição"), QStringLiteral("Individual"), QStringLiteral("Ordem")});
    grdServicos->setSelectionBehavior(QAbstractItemView::SelectRows);
    grdServicos->setSelectionMode(QAbstractItemView::SingleSelection);
    grdServicos->setEditTriggers(QAbstractItemView::NoEditTriggers);
    grdServicos->horizontalHeader()->setSectionResizeMode(1, QHeaderView::Stretch);
    raiz->addWidget(grdServicos, 1);

    raiz->addLayout(montaCampos());
    raiz->addLayout(montaBotoes());

    // The connections come after montaCampos and montaBotoes because those create the widgets used
    // here.
    connect(btnNovo, &QPushButton::clicked, this, &TdfmAgendaServicos::btnNovoClick);
    connect(btnAlterar, &QPushButton::clicked, this, &TdfmAgendaServicos::btnAlterarClick);
    connect(btnRemover, &QPushButton::clicked, this, &TdfmAgendaServicos::btnRemoverClick);
    connect(btnSalvar, &QPushButton::clicked, this, &TdfmAgendaServicos::btnSalvarClick);
    connect(btnFechar, &QPushButton::clicked, this, &TdfmAgendaServicos::btnFecharClick);
    connect(chIndividual, &QCheckBox::toggled, this, &TdfmAgendaServicos::individualMudou);
    // While editing, a change of current cell must not reload the fields, or the typed values
    // would be lost.
    connect(grdServicos, &QTableWidget::currentCellChanged, this, [this] {
        if (!fEditando)
            mostraAtual();
    });

    // The list is loaded first because controles enables Alterar and Remover only when fServicos
    // has rows.
    abreLista();
    controles(true);
}

QFormLayout *TdfmAgendaServicos::montaCampos()
{
    auto *campos = new QFormLayout;
    edDescricao = new QLineEdit;
    edDescricao->setObjectName(QStringLiteral("edDescricao"));
    // QLineEdit applies this limit to setText as well, so a stored text of 60 characters would
    // show only its first 50.
    edDescricao->setMaxLength(50);
    campos->addRow(QStringLiteral("Descrição:"), edDescricao);
    chIndividual = new QCheckBox(QStringLiteral("Única Marcação?"));
    chIndividual->setObjectName(QStringLiteral("chIndividual"));
    campos->addRow(QString(), chIndividual);
    edOrdem = new QSpinBox;
    edOrdem->setObjectName(QStringLiteral("edOrdem"));
    // The spin box clamps values set by code too: an order of 120000 would show as 99999.
    edOrdem->setRange(-99999, 99999);
    campos->addRow(QStringLiteral("Ordem:"), edOrdem);
    chTosa = new QCheckBox(QStringLiteral("Contém Tosa?"));
    chTosa->setObjectName(QStringLiteral("chTosa"));
    chBanho = new QCheckBox(QStringLiteral("Contém Banho?"));
    chBanho->setObjectName(QStringLiteral("chBanho"));
    campos->addRow(QString(), chTosa);
    campos->addRow(QString(), chBanho);
    return campos;
}

QHBoxLayout *TdfmAgendaServicos::montaBotoes()
{
    auto *botoes = new QHBoxLayout;
    // Adds each button to the row as it is created, so the order of the calls is the order on
    // screen. The stretch further down keeps Fechar apart at the far end.
    auto botao = [&](const QString &texto, const char *nome) {
        auto *b = new QPushButton(texto);
        b->setObjectName(QString::fromLatin1(nome));
        botoes->addWidget(b);
        return b;
    };
    btnNovo = botao(QStringLiteral("Novo"), "btnNovo");
    btnAlterar = botao(QStringLiteral("Alterar"), "btnAlterar");
    btnRemover = botao(QStringLiteral("Remover"), "btnRemover");
    btnSalvar = botao(QStringLiteral("Salvar"), "btnSalvar");
    botoes->addStretch();
    btnFechar = botao(QStringLiteral("Fechar"), "btnFechar");
    return botoes;
}

// Reloads the list and selects the record whose id is manterId, or the first row when no id
// matches. With ids 4, 7 and 9, manterId 7 selects row 1 and manterId 5 selects row 0. A failed
// read shows the message and leaves an empty grid.
void TdfmAgendaServicos::abreLista(int manterId)
{
    try
    {
        fServicos = ListaServicosAgenda(*DM->unConnAux);
    }
    catch (const EDatabaseError &e)
    {
        fServicos.clear();
        Mensagem(kFalha + e.message(), MsgInformation);
    }
    // Filling the grid would otherwise fire currentCellChanged and refresh the fields midway. With
    // the signal blocked, mostraAtual has to be called explicitly at the end.
    const QSignalBlocker b(grdServicos);
    grdServicos->setRowCount(int(fServicos.size()));
    // An empty list gives -1, which skips the selection below.
    int linha = fServicos.isEmpty() ? -1 : 0;
    for (int i = 0; i < fServicos.size(); ++i)
    {
        const TServicoAgenda &s = fServicos[i];
        grdServicos->setItem(i, 0, new QTableWidgetItem(QString::number(s.id)));
        grdServicos->setItem(i, 1, new QTableWidgetItem(s.descricao));
        grdServicos->setItem(i, 2, new QTableWidgetItem(s.individual ? QStringLiteral("Sim") : QStringLiteral("Não")));
        grdServicos->setItem(i, 3, new QTableWidgetItem(QString::number(s.ordem)));
        if (s.id == manterId)
            linha = i;
    }
    if (linha >= 0)
        grdServicos->setCurrentCell(linha, 1);
    mostraAtual();
}

void TdfmAgendaServicos::mostraAtual()
{
    const int i = grdServicos->currentRow();
    // Grid row and fServicos index are the same number. With no current row, a default record is
    // shown in place of the previous one's values.
    const TServicoAgenda s = i >= 0 && i < fServicos.size() ? fServicos[i] : TServicoAgenda();
    edDescricao->setText(s.descricao);
    const QSignalBlocker b(chIndividual);
    chIndividual->setChecked(s.individual);
    edOrdem->setValue(s.ordem);
    chTosa->setChecked(s.tosa);
    chBanho->setChecked(s.banho);
}

// Sets the mode flag and derives every enabled state from it, the list and chIndividual. It takes
// a snapshot, so it must be called again after the list changes or chIndividual is changed with
// its signals blocked.
void TdfmAgendaServicos::controles(bool navegando)
{
    fEditando = !navegando;
    btnNovo->setEnabled(navegando);
    btnAlterar->setEnabled(navegando && !fServicos.isEmpty());
    btnRemover->setEnabled(navegando && !fServicos.isEmpty());
    btnSalvar->setEnabled(!navegando);
    btnFechar->setText(navegando ? QStringLiteral("Fechar") : QStringLiteral("Cancelar"));
    // Locking the grid while editing keeps the current row on the record being changed, which
    // btnSalvarClick relies on to find its id.
    grdServicos->setEnabled(navegando);
    for (QWidget *w :
         {static_cast<QWidget *>(edDescricao), static_cast<QWidget *>(chIndividual), static_cast<QWidget *>(edOrdem)})
        w->setEnabled(!navegando);
    // Tosa and Banho can be edited only for an individual service.
    chTosa->setEnabled(!navegando && chIndividual->isChecked());
    chBanho->setEnabled(!navegando && chIndividual->isChecked());
}

// Keeps Tosa and Banho tied to the individual mark during editing: clearing it also unchecks both,
// so neither is saved as set behind a disabled box. When browsing, the boxes just mirror the
// record.
void TdfmAgendaServicos::individualMudou(bool marcado)
{
    if (!fEditando)
        return;
    chTosa->setEnabled(marcado);
    chBanho->setEnabled(marcado);
    if (!marcado)
    {
        chTosa->setChecked(false);
        chBanho->setChecked(false);
    }
}

void TdfmAgendaServicos::btnNovoClick()
{
    fNovo = true;
    controles(false);
    edDescricao->clear();
    // The mark is cleared without running individualMudou, so the two dependent boxes are
    // unchecked by hand below.
    const QSignalBlocker b(chIndividual);
    chIndividual->setChecked(false);
    edOrdem->setValue(0);
    chTosa->setChecked(false);
    chBanho->setChecked(false);
    // Repeated because the first call read chIndividual as the previous record left it. If that
    // one was checked, Tosa and Banho would stay enabled on the blank form.
    controles(false);
    edDescricao->setFocus();
}

void TdfmAgendaServicos::btnAlterarClick()
{
    if (grdServicos->currentRow() < 0)
        return;
    // Marks the save as a change, so btnSalvarClick takes the id of the current row.
    fNovo = false;
    controles(false);
    edDescricao->setFocus();
}

// Builds a record from the fields, checks it, writes it and returns to browsing with the list
// reloaded.
void TdfmAgendaServicos::btnSalvarClick()
{
    TServicoAgenda s;
    const int i = grdServicos->currentRow();
    // A new service keeps the default id, even though the grid still has a current row from before
    // Novo.
    if (!fNovo && i >= 0 && i < fServicos.size())
        s.id = fServicos[i].id;
    s.descricao = edDescricao->text();
    s.individual = chIndividual->isChecked();
    s.ordem = edOrdem->value();
    s.tosa = chTosa->isChecked();
    s.banho = chBanho->isChecked();
    // A refusal leaves the window in editing with the typed values intact, so the user can correct
    // them and save again.
    if (const auto recusa = VerificaServicoAgenda(s))
    {
        Mensagem(*recusa, MsgInformation);
        return;
    }
    try
    {
        GravaServicoAgenda(*DM->unConnAux, s);
    }
    catch (const EDatabaseError &e)
    {
        Mensagem(kFalha + e.message(), MsgInformation);
        // After a failed write no particular row is asked for. Editing ends all the same, and the
        // reload replaces the typed values with stored ones.
        s.id = 0;
    }
    fNovo = false;
    controles(true);
    abreLista(s.id);
    // The reload may have turned an empty list into a filled one, so Alterar and Remover are
    // worked out again.
    controles(true);
}

void TdfmAgendaServicos::btnRemoverClick()
{
    const int i = grdServicos->currentRow();
    if (i < 0 || i >= fServicos.size())
        return;
    // Only an explicit yes deletes. Any other answer still falls through to the reload, which
    // moves the selection back to the first row.
    if (Mensagem(QStringLiteral("Deseja mesmo remover este registro ?"), QStringLiteral("Remover serviço"), MsgQuestion,
                 lNao) == mrYes)
    {
        try
        {
            ExcluiServicoAgenda(*DM->unConnAux, fServicos[i].id);
        }
        catch (const EDatabaseError &e)
        {
            Mensagem(kFalha + e.message(), MsgInformation);
        }
    }
    abreLista();
    controles(true);
}

void TdfmAgendaServicos::btnFecharClick()
{
    // While editing, this button is the cancel button: it drops the typed values and shows the
    // current row again from fServicos, without reading the database. The window closes only from
    // browsing.
    if (fEditando)
    {
        fNovo = false;
        controles(true);
        mostraAtual();
        return;
    }
    close();
}
