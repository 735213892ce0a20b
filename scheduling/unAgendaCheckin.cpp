/*
 * Runs the check-in screen of the schedule: a grid of the day's slots, a grid of recently handled
 * ones, and two panels that stay hidden until an action opens them. The constructor builds all the
 * widgets once and then loads both grids; afterwards each action reads the ticked or current row,
 * calls a scheduling function on the database connection and reloads the grids. The grids double
 * as the working state, since slot ids and other raw values sit in item data roles and are read
 * back from there. Between opening a panel and confirming it, fSlotCheckin and fSlotHora remember
 * which slot it belongs to. Database errors arrive as exceptions and are caught in the action that
 * made the call, which turns them into a message.
 */
#include "scheduling/unAgendaCheckin.h"

#include "core/uFiltroGrade.h"

#include "core/uMensagem.h"
#include "core/unDM.h"
#include "scheduling/uAgendaCheckin.h"
#include "scheduling/uAgendaRegras.h"
#include "scheduling/uAgendaRelatorios.h"
#include "scheduling/uAgendaReservas.h"
#include "scheduling/unAgendaTrocarHorario.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QInputDialog>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QSpinBox>
#include <QTabWidget>
#include <QTableWidget>
#include <QTimeEdit>
#include <QVBoxLayout>

namespace
{
const QString kInconsistencia = QStringLiteral("Houve uma inconsistência. Mensagem: ");
const QString kProcesso = QStringLiteral("Houve uma inconsistência durante o processo. Mensagem:");
// The legend's colours, which also paint the rows of the day list.
const QColor kCorAtrasado(255, 153, 153);
const QColor kCorReservado(255, 255, 153);

// One grid column: the UTF-8 heading and the name of the result field that fills it. The position
// in the array is the column number.
struct TColunaCheckin
{
    const char *titulo;
    const char *campo;
};
// Other methods address these columns by number: 0 is the tick, 1 the animal, 2 the client, 6 the
// editable priority, 8 the observation and 9 the detail. Inserting or moving an entry means
// changing those numbers in PrioridadeEditada, preenche, RealizarCheckin and VoltarSemCheckin as
// well.
const TColunaCheckin kColunasDia[] = {{"[X]", "marca"},
                                      {"Animal", "pes_pro_nome"},
                                      {"Cliente", "pes_nome"},
                                      {"Hora de Entrada", "hora_inicio"},
                                      {"GP Permitidos", "grupos"},
                                      {"Sequência", "age_sequencia"},
                                      {"Prioridade", "age_prioridade"},
                                      {"Produtos", "produtos"},
                                      {"Observação ", "age_messagem"},
                                      {"Detalhe", "age_caption"}};
// The order differs from the day list: column 6 holds the products here, not the priority, so a
// column number is only meaningful together with its grid.
const TColunaCheckin kColunasRecentes[] = {{"[X]", "marca"},
                                           {"Animal", "pes_pro_nome"},
                                           {"Cliente", "pes_nome"},
                                           {"Data de Início", "data_inicio"},
                                           {"Hora de Início", "hora_inicio"},
                                           {"Situação", "situacao"},
                                           {"Produtos", "produtos"},
                                           {"Detalhe", "age_caption"},
                                           {"Observação", "age_messagem"},
                                           {"Data de Término", "data_fim"},
                                           {"Hora de Término", "hora_fim"}};

// A button of `dono` at the end of `l` that runs `m`.
template <class Metodo>
void botao(TdfmAgendaCheckin *dono, QHBoxLayout *l, const QString &t, Metodo m)
{
    auto *b = new QPushButton(t, dono);
    // The layout reparents the button to the widget it finally lays out, so a button placed in a
    // panel or tab page is hidden and disabled together with it, although `dono` still receives
    // the click.
    l->addWidget(b);
    QObject::connect(b, &QPushButton::clicked, dono, m);
}

// Cell text for a database value. Only an exact QTime or QDate gets the Brazilian short form, for
// example 07:05 or 31/12/2024; other types use QVariant's own conversion, and a null value gives
// an empty cell.
QString texto(const QVariant &v)
{
    if (v.metaType().id() == QMetaType::QTime)
        return v.toTime().toString(QStringLiteral("HH:mm"));
    if (v.metaType().id() == QMetaType::QDate)
        return v.toDate().toString(QStringLiteral("dd/MM/yyyy"));
    return v.toString();
}
} // namespace

// The order matters: montaAbas creates grdDia, which the connect below needs, and AbreListas fills
// both grids, so it has to come last.
TdfmAgendaCheckin::TdfmAgendaCheckin(QWidget *parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("dfmAgendaCheckin"));
    setWindowTitle(QStringLiteral("Ckeck-in"));
    // Closing the window deletes it, so it must be created with new and its pointer must not be
    // used after the close.
    setAttribute(Qt::WA_DeleteOnClose);
    // Held as a replaceable function, so LiberarHorario can get its reason without this dialog. It
    // returns false when the clerk cancels; an accepted but blank text still returns true, and the
    // caller has to check for that.
    perguntaMotivo = [this](QString &motivo) {
        bool ok = false;
        motivo = QInputDialog::getText(this, QStringLiteral("Insira o motivo da liberação"),
                                       QStringLiteral("Por gentileza, insira o motivo da liberação!"),
                                       QLineEdit::Normal, QString(), &ok);
        return ok;
    };
    auto *raiz = new QVBoxLayout(this);
    raiz->addWidget(new QLabel(QStringLiteral("Check-in de Agenda"), this));
    raiz->addLayout(montaTopo());
    raiz->addWidget(montaAbas(), 1);
    raiz->addLayout(montaLegenda());
    raiz->addWidget(montaDados());
    raiz->addWidget(montaHora());
    // Every item change in the day grid arrives here, ticks included; the handler picks out the
    // priority column itself.
    connect(grdDia, &QTableWidget::itemChanged, this, &TdfmAgendaCheckin::PrioridadeEditada);
    AbreListas();
}

QHBoxLayout *TdfmAgendaCheckin::montaTopo()
{
    auto *topo = new QHBoxLayout;
    // The two times and the two boxes only feed the parameters in ImprimirDia. They do not narrow
    // the grid, which AbreListas loads for the whole day.
    edHoraInicial = new QTimeEdit(QTime(7, 0), this);
    edHoraFinal = new QTimeEdit(QTime(17, 0), this);
    chkFiltroHora = new QCheckBox(QStringLiteral("Impressão com filtro de Hora"), this);
    chkComCheckin = new QCheckBox(QStringLiteral("Impressão com Check-in"), this);
    chkComCheckin->setChecked(true);
    auto *atualizar = new QPushButton(QStringLiteral("Atualizar Horários"), this);
    auto *sobe = new QPushButton(QStringLiteral("▲"), this);
    auto *desce = new QPushButton(QStringLiteral("▼"), this);
    sobe->setObjectName(QStringLiteral("btnAumenta"));
    desce->setObjectName(QStringLiteral("btnDiminui"));
    topo->addWidget(new QLabel(QStringLiteral("Hora Inicial:"), this));
    topo->addWidget(edHoraInicial);
    topo->addWidget(new QLabel(QStringLiteral("Hora Final:"), this));
    topo->addWidget(edHoraFinal);
    // The casts give the braced list a single element type; without them the mixed widget pointers
    // would not deduce one.
    for (QWidget *w : {static_cast<QWidget *>(chkFiltroHora), static_cast<QWidget *>(chkComCheckin),
                       static_cast<QWidget *>(atualizar), static_cast<QWidget *>(sobe), static_cast<QWidget *>(desce)})
        topo->addWidget(w);
    connect(atualizar, &QPushButton::clicked, this, &TdfmAgendaCheckin::AbreListas);
    connect(sobe, &QPushButton::clicked, this, &TdfmAgendaCheckin::btnAumentaClick);
    connect(desce, &QPushButton::clicked, this, &TdfmAgendaCheckin::btnDiminuiClick);
    return topo;
}

QHBoxLayout *TdfmAgendaCheckin::montaLegenda()
{
    auto *legenda = new QHBoxLayout;
    // The invalid QColor of the last entry leaves its label unstyled, just as preenche leaves such
    // rows unpainted.
    const std::pair<const char *, QColor> itens[] = {
        {"Atrasado", kCorAtrasado}, {"Reservado", kCorReservado}, {"Não Atrasados", QColor()}};
    for (const auto &[texto, cor] : itens)
    {
        auto *l = new QLabel(QString::fromUtf8(texto), this);
        if (cor.isValid())
            l->setStyleSheet(QStringLiteral("background-color: %1; color: black; padding: 2px;").arg(cor.name()));
        legenda->addWidget(l);
    }
    legenda->addStretch();
    return legenda;
}

QTabWidget *TdfmAgendaCheckin::montaAbas()
{
    auto *abas = new QTabWidget(this);
    auto *pagDia = new QWidget(abas);
    auto *ld = new QVBoxLayout(pagDia);
    grdDia = new QTableWidget(pagDia);
    ld->addWidget(grdDia);
    // The filter attaches to the grid object, so the grid is created once and preenche refills it
    // in place instead of replacing it.
    filtroDia = new TFiltroGrade(grdDia);
    auto *bd = new QHBoxLayout;
    botao(this, bd, QStringLiteral("Realizar Check-in"), &TdfmAgendaCheckin::RealizarCheckin);
    botao(this, bd, QStringLiteral("Imprimir"), &TdfmAgendaCheckin::ImprimirDia);
    botao(this, bd, QStringLiteral("Liberar Horário"), &TdfmAgendaCheckin::LiberarHorario);
    botao(this, bd, QStringLiteral("Puxar Horário"), &TdfmAgendaCheckin::PuxarHorario);
    botao(this, bd, QStringLiteral("Alterar Data"), &TdfmAgendaCheckin::AlterarData);
    botao(this, bd, QStringLiteral("Inverter Horário"), &TdfmAgendaCheckin::InverterHorario);
    botao(this, bd, QStringLiteral("Alterar Hora"), &TdfmAgendaCheckin::AlterarHora);
    ld->addLayout(bd);
    abas->addTab(pagDia, QStringLiteral("Horários"));
    auto *pagRec = new QWidget(abas);
    auto *lr = new QVBoxLayout(pagRec);
    grdRecentes = new QTableWidget(pagRec);
    lr->addWidget(grdRecentes);
    auto *br = new QHBoxLayout;
    botao(this, br, QStringLiteral("Desfazer Check-in"), &TdfmAgendaCheckin::DesfazerCheckin);
    botao(this, br, QStringLiteral("Imprimir"), &TdfmAgendaCheckin::ImprimirTicket);
    lr->addLayout(br);
    abas->addTab(pagRec, QStringLiteral("Marcados Recentes"));
    return abas;
}

// Builds the check-in panel hidden. The client and animal are read-only because they are copied
// from the ticked row; the service options are left empty here, as montaServicos loads them each
// time the panel opens.
QGroupBox *TdfmAgendaCheckin::montaDados()
{
    pnlDados = new QGroupBox(this);
    auto *f = new QFormLayout(pnlDados);
    edCliente = new QLineEdit(pnlDados);
    edAnimal = new QLineEdit(pnlDados);
    edCliente->setReadOnly(true);
    edAnimal->setReadOnly(true);
    edObservacao = new QLineEdit(pnlDados);
    edHoraEntrega = new QTimeEdit(pnlDados);
    edObsVeterinario = new QLineEdit(pnlDados);
    edPertences = new QLineEdit(pnlDados);
    edServicos = new QLineEdit(pnlDados);
    f->addRow(QStringLiteral("Cliente:"), edCliente);
    f->addRow(QStringLiteral("Animal:"), edAnimal);
    f->addRow(QStringLiteral("Observação:"), edObservacao);
    f->addRow(QStringLiteral("Hora de Entrega:"), edHoraEntrega);
    f->addRow(QStringLiteral("Obs. (Veterinário):"), edObsVeterinario);
    f->addRow(QStringLiteral("Pertences:"), edPertences);
    f->addRow(QStringLiteral("Serviços:"), edServicos);
    auto *opcoes = new QWidget(pnlDados);
    layoutServicos = new QVBoxLayout(opcoes);
    f->addRow(opcoes);
    // Exclusive by default, so at most one service can be chosen, and checkedId() gives -1 while
    // none is.
    servicos = new QButtonGroup(this);
    auto *bp = new QHBoxLayout;
    botao(this, bp, QStringLiteral("Confirmar"), &TdfmAgendaCheckin::ConfirmarCheckin);
    botao(this, bp, QStringLiteral("Voltar"), &TdfmAgendaCheckin::VoltarSemCheckin);
    f->addRow(bp);
    pnlDados->hide();
    return pnlDados;
}

QGroupBox *TdfmAgendaCheckin::montaHora()
{
    pnlHora = new QGroupBox(QStringLiteral("Alteração de Horários e Sequência"), this);
    auto *lh = new QHBoxLayout(pnlHora);
    edNovaHora = new QTimeEdit(pnlHora);
    edNovoFim = new QTimeEdit(pnlHora);
    edNovaSequencia = new QSpinBox(pnlHora);
    // The spin box clamps what AlterarHora puts in: a stored sequence of 1200 would show as 999,
    // and a null one as 0.
    edNovaSequencia->setRange(0, 999);
    lh->addWidget(new QLabel(QStringLiteral("Hora Inicial:"), pnlHora));
    lh->addWidget(edNovaHora);
    lh->addWidget(new QLabel(QStringLiteral("Hora Final:"), pnlHora));
    lh->addWidget(edNovoFim);
    lh->addWidget(new QLabel(QStringLiteral("Sequência:"), pnlHora));
    lh->addWidget(edNovaSequencia);
    botao(this, lh, QStringLiteral("Confimar"), &TdfmAgendaCheckin::ConfirmarHora);
    auto *cancela = new QPushButton(QStringLiteral("Cancelar"), pnlHora);
    lh->addWidget(cancela);
    connect(cancela, &QPushButton::clicked, pnlHora, &QWidget::hide);
    pnlHora->hide();
    return pnlHora;
}

// Saves a priority typed into the day grid, then reloads so that the grid shows what the database
// holds, also after a failed write.
void TdfmAgendaCheckin::PrioridadeEditada(QTableWidgetItem *it)
{
    // Ticking a box (column 0) and the observation update in VoltarSemCheckin (column 8) raise the
    // same signal; without this test they would be written as priorities.
    if (it->column() != 6)
        return;
    try
    {
        GravaPrioridade(*DM->unConn, it->data(Qt::UserRole).toInt(), it->text().toInt());
    }
    catch (const std::exception &e)
    {
        Mensagem(QStringLiteral("Houve uma inconsistência durante processo. Mensagem:") + TextoErro(e), MsgInformation);
    }
    // The reload clears the grid and deletes its items, `it` among them, so nothing may read `it`
    // after this call.
    AbreListas();
}

// Rebuilds a grid from a result. The ticks start cleared, so each reload drops the clerk's
// selection.
void TdfmAgendaCheckin::preenche(QTableWidget *g, const TDBResult &r, bool dia)
{
    // Without the blocker each setItem could raise itemChanged, and filling column 6 would make
    // PrioridadeEditada write to the database and reload in the middle of the fill.
    const QSignalBlocker b(g);
    const auto *colunas = dia ? kColunasDia : kColunasRecentes;
    const int n = dia ? int(std::size(kColunasDia)) : int(std::size(kColunasRecentes));
    g->clear();
    g->setColumnCount(n);
    QStringList titulos;
    for (int c = 0; c < n; ++c)
        titulos << QString::fromUtf8(colunas[c].titulo);
    g->setHorizontalHeaderLabels(titulos);
    g->verticalHeader()->hide();
    g->setRowCount(r.rows.size());
    for (int i = 0; i < r.rows.size(); ++i)
    {
        const QVariant estado = r.value(i, QStringLiteral("age_state"));
        QColor fundo;
        // State 3 wins over the other test: a row with state 3 and a filled id_pessoa_propriedade
        // is yellow, one with another state and that field filled is red, and one with the field
        // null keeps the default background.
        if (!estado.isNull() && estado.toInt() == 3)
            fundo = kCorReservado;
        else if (!r.value(i, QStringLiteral("id_pessoa_propriedade")).isNull())
            fundo = kCorAtrasado;
        for (int c = 0; c < n; ++c)
        {
            auto *it = new QTableWidgetItem;
            // Every cell carries the slot id and the document id, so a handler can identify the
            // row from whichever cell it holds, as PrioridadeEditada does from column 6.
            it->setData(Qt::UserRole, r.value(i, QStringLiteral("id")));
            it->setData(Qt::UserRole + 1, r.value(i, QStringLiteral("id_documento")));
            if (c == 0)
            {
                it->setFlags(Qt::ItemIsEnabled | Qt::ItemIsUserCheckable);
                it->setCheckState(Qt::Unchecked);
            }
            else
            {
                it->setText(texto(r.value(i, QString::fromLatin1(colunas[c].campo))));
                // The `dia` test is needed because column 6 of the recent grid is the product
                // list, which must stay read-only.
                it->setFlags(dia && c == 6 ? Qt::ItemIsEnabled | Qt::ItemIsEditable | Qt::ItemIsSelectable
                                           : Qt::ItemIsEnabled | Qt::ItemIsSelectable);
            }
            if (dia && fundo.isValid())
                it->setBackground(fundo);
            g->setItem(i, c, it);
        }
        if (dia)
        {
            // Raw values for later actions, kept on the animal cell: +2 delivery time, +3 start
            // date and time, +4 end time, +5 sequence, +6 state, +7 id_pessoa_propriedade. Reading
            // them from here avoids parsing the formatted cell text; the offsets must match those
            // in RealizarCheckin, LiberarHorario, AlterarHora and PuxarHorario.
            g->item(i, 1)->setData(Qt::UserRole + 2, r.value(i, QStringLiteral("age_pet_hora_entrega")));
            g->item(i, 1)->setData(Qt::UserRole + 3, r.value(i, QStringLiteral("age_start_age")));
            g->item(i, 1)->setData(Qt::UserRole + 4, r.value(i, QStringLiteral("hora_fim")));
            g->item(i, 1)->setData(Qt::UserRole + 5, r.value(i, QStringLiteral("age_sequencia")));
            g->item(i, 1)->setData(Qt::UserRole + 6, r.value(i, QStringLiteral("age_state")));
            g->item(i, 1)->setData(Qt::UserRole + 7, r.value(i, QStringLiteral("id_pessoa_propriedade")));
        }
    }
}

// Each query finishes before its grid is cleared, so a failing query leaves that grid as it was.
// If the first one fails, the recent list is not refreshed either.
void TdfmAgendaCheckin::AbreListas()
{
    try
    {
        // The day comes from RelogioAgenda, the same clock that RealizarCheckin and
        // ConfirmarCheckin use, so list and check-in agree on the current date.
        preenche(grdDia, ListaCheckin(*DM->unConn, RelogioAgenda().date()), true);
        preenche(grdRecentes, ListaRecentes(*DM->unConn), false);
    }
    catch (const std::exception &e)
    {
        Mensagem(TextoErro(e), MsgError);
    }
}

// Sets the tick by slot id instead of row number, because a reload may move the slot to another
// row. An id that is not in the grid changes nothing.
void TdfmAgendaCheckin::marca(QTableWidget *g, int id, bool marcado)
{
    for (int r = 0; r < g->rowCount(); ++r)
        if (g->item(r, 0)->data(Qt::UserRole).toInt() == id)
            g->item(r, 0)->setCheckState(marcado ? Qt::Checked : Qt::Unchecked);
}

// Returns the ids of the ticked slots from top to bottom, and an empty list when there are none.
// It looks only at the tick, not at whether the row is visible or selected.
QVector<int> TdfmAgendaCheckin::marcados(const QTableWidget *g) const
{
    QVector<int> ids;
    for (int r = 0; r < g->rowCount(); ++r)
        if (g->item(r, 0)->checkState() == Qt::Checked)
            ids << g->item(r, 0)->data(Qt::UserRole).toInt();
    return ids;
}

// Replaces the service options with the current ones from the database, so an earlier choice is
// never carried over to the next check-in.
void TdfmAgendaCheckin::montaServicos()
{
    // buttons() returns a copy of the list, which is why buttons can be removed and deleted inside
    // the loop.
    for (QAbstractButton *b : servicos->buttons())
    {
        servicos->removeButton(b);
        delete b;
    }
    // The old options are already gone here, so if this query throws the panel has none and
    // ConfirmarCheckin refuses to go on.
    const TDBResult r = ServicosIndividuais(*DM->unConn);
    for (int i = 0; i < r.rows.size(); ++i)
    {
        auto *op = new QRadioButton(r.value(i, QStringLiteral("ser_age_descricao")).toString(), pnlDados);
        // Reserves 15 pixels per character, so a description of 10 characters gets at least 150.
        op->setMinimumWidth(15 * int(r.value(i, QStringLiteral("ser_age_descricao")).toString().size()));
        // The service's database id becomes the button id, which lets ConfirmarCheckin pass
        // checkedId() straight on as the service.
        servicos->addButton(op, r.value(i, QStringLiteral("id")).toInt());
        layoutServicos->addWidget(op);
    }
}

// Opens the check-in panel for the ticked slot and writes nothing yet; ConfirmarCheckin or
// VoltarSemCheckin ends the step. Returns false if the selection is refused.
bool TdfmAgendaCheckin::RealizarCheckin()
{
    QVector<QVariant> documentos;
    int linha = -1;
    for (int r = 0; r < grdDia->rowCount(); ++r)
        if (grdDia->item(r, 0)->checkState() == Qt::Checked)
        {
            documentos << grdDia->item(r, 0)->data(Qt::UserRole + 1);
            linha = r;
        }
    // The refusal must cover an empty selection, since `linha` would still be -1 below. With
    // several rows ticked, `linha` is the lowest one on screen.
    const QString recusa = RecusaCheckin(documentos);
    if (!recusa.isEmpty())
    {
        Mensagem(recusa, MsgInformation);
        return false;
    }
    fSlotCheckin = grdDia->item(linha, 0)->data(Qt::UserRole).toInt();
    // Keeps the clerk from changing ticks or priorities in the grid while the panel is open;
    // VoltarCheckin enables it again.
    grdDia->setEnabled(false);
    edHoraEntrega->setTime(HoraEntregaProposta(grdDia->item(linha, 1)->data(Qt::UserRole + 2), RelogioAgenda()));
    edCliente->setText(grdDia->item(linha, 2)->text());
    edAnimal->setText(grdDia->item(linha, 1)->text());
    edObservacao->setText(grdDia->item(linha, 8)->text());
    try
    {
        montaServicos();
    }
    catch (const std::exception &e)
    {
        Mensagem(TextoErro(e), MsgError);
    }
    pnlDados->show();
    return true;
}

// Completes the check-in with the panel's contents. Returns true only when it was recorded and its
// printout was requested without an error.
bool TdfmAgendaCheckin::ConfirmarCheckin()
{
    // -1 means that no option is chosen.
    if (servicos->checkedId() < 0)
    {
        Mensagem(QStringLiteral("Não foi selecionado nenhuma das opções individuais!"), MsgInformation);
        return false;
    }
    try
    {
        TDadosCheckin d;
        d.idAgenda = fSlotCheckin;
        d.idServico = servicos->checkedId();
        d.observacao = edObservacao->text();
        d.observacaoVeterinario = edObsVeterinario->text();
        d.pertences = edPertences->text();
        d.horaEntrega = edHoraEntrega->time();
        d.agora = RelogioAgenda();
        // A false result is not an error but a lost race: another station checked the slot in
        // first. The panel then closes and the list is reloaded, because the row on screen is out
        // of date.
        if (!RealizaCheckin(*DM->unConn, d))
        {
            Mensagem(QStringLiteral("O check-in deste horário já foi realizado em outra estação. A lista será "
                                    "atualizada."),
                     MsgInformation);
            VoltarCheckin();
            AbreListas();
            return false;
        }
        ImprimeRelatorioAgenda(44,
                               {{QStringLiteral("id_agenda"), fSlotCheckin},
                                {QStringLiteral("lista_servicos"), QStringLiteral("'%1'").arg(edServicos->text())}});
    }
    catch (const std::exception &e)
    {
        // The panel stays open: the clerk may confirm again or go back.
        Mensagem(kInconsistencia + TextoErro(e), MsgInformation);
        return false;
    }
    VoltarCheckin();
    AbreListas();
    return true;
}

// Leaves the panel without a check-in but still saves an observation the clerk changed there, so
// that the typed text is not lost.
void TdfmAgendaCheckin::VoltarSemCheckin()
{
    for (int r = 0; r < grdDia->rowCount() && fSlotCheckin > 0; ++r)
    {
        // The row is looked up by slot id, not by a remembered row number, as the grid may have
        // been reloaded while the panel was open.
        if (grdDia->item(r, 0)->data(Qt::UserRole).toInt() != fSlotCheckin)
            continue;
        if (grdDia->item(r, 8)->text() != edObservacao->text())
        {
            try
            {
                GravaObservacao(*DM->unConn, fSlotCheckin, edObservacao->text(), grdDia->item(r, 9)->text());
                // Runs only after the write succeeded, so on failure the cell keeps the stored
                // text. No reload follows, and the ticks survive.
                grdDia->item(r, 8)->setText(edObservacao->text());
            }
            catch (const std::exception &e)
            {
                Mensagem(QStringLiteral("Houve uma inconsistência ao atualizar o registro! Mensagem: ") + TextoErro(e),
                         MsgInformation);
            }
        }
        break;
    }
    VoltarCheckin();
}

// The common way out of the panel: it only closes it and unlocks the grid. Saving and reloading
// are left to the callers.
void TdfmAgendaCheckin::VoltarCheckin()
{
    pnlDados->hide();
    grdDia->setEnabled(true);
}

// Frees the ticked slots after a confirmation and a mandatory reason.
void TdfmAgendaCheckin::LiberarHorario()
{
    if (Mensagem(QStringLiteral("Deseja realmente liberar os horários selecionados?"), QString(), MsgQuestion, lNao) !=
        mrYes)
        return;
    QString motivo;
    // Ends in two ways only: a non-blank reason goes on, and Yes to the question abandons the
    // release. Cancelling the prompt or entering just spaces leads to the question, and answering
    // No prompts again.
    for (;;)
    {
        if (perguntaMotivo(motivo) && !motivo.trimmed().isEmpty())
            break;
        if (Mensagem(QStringLiteral("Não foi inserido o motivo deseja cancelar liberação de horário?"), QString(),
                     MsgQuestion, lNao) == mrYes)
            return;
    }
    try
    {
        // Each id travels with the start time the clerk saw on screen, so that LiberaHorarios can
        // tell whether the slot was changed elsewhere in the meantime.
        QVector<THorarioVisto> vistos;
        for (int r = 0; r < grdDia->rowCount(); ++r)
            if (grdDia->item(r, 0)->checkState() == Qt::Checked)
                vistos.push_back({grdDia->item(r, 0)->data(Qt::UserRole).toInt(),
                                  grdDia->item(r, 1)->data(Qt::UserRole + 3).toDateTime()});
        // The callback lets LiberaHorarios ask the clerk in the middle of its work when no
        // reserved slot can take the place; anything but Yes counts as a refusal.
        if (LiberaHorarios(*DM->unConn, vistos, motivo.trimmed(), DM->getUserID(), [](const QDateTime &) {
                return Mensagem(QStringLiteral("Não existe um horário reservado para substituir essa marcação! Deseja "
                                               "cancelar este horário?"),
                                QStringLiteral("Atenção"), MsgQuestion, lNao) == mrYes;
            }) == TLiberacao::OutraEstacao)
            Mensagem(AvisoLiberadoEmOutraEstacao(), MsgInformation);
    }
    catch (const std::exception &e)
    {
        Mensagem(kProcesso + TextoErro(e), MsgInformation);
    }
    AbreListas();
}

void TdfmAgendaCheckin::DesfazerCheckin()
{
    try
    {
        const QVector<int> ids = marcados(grdRecentes);
        // The call returns how many slots were undone. With 3 ticked and 2 undone the notice
        // appears; with nothing ticked, 0 < 0 is false and no message is shown.
        if (DesfazCheckin(*DM->unConn, ids) < ids.size())
            Mensagem(QStringLiteral("Há horários marcados que já não estavam em execução (alterados em outra "
                                    "estação); o check-in deles não foi desfeito."),
                     MsgInformation);
    }
    catch (const std::exception &e)
    {
        Mensagem(kInconsistencia + TextoErro(e), MsgInformation);
    }
    AbreListas();
}

void TdfmAgendaCheckin::InverterHorario()
{
    const QVector<int> ids = marcados(grdDia);
    // An exchange needs exactly two slots. The reload in this branch also clears the ticks, so the
    // clerk starts the selection afresh.
    if (ids.size() != 2)
    {
        Mensagem(QStringLiteral("Para usar a inversão de horários é necessário selecionar apenas dois horários! "),
                 MsgInformation);
        AbreListas();
        return;
    }
    try
    {
        // The exchange alone runs on the auxiliary connection.
        InverteHorarios(*DM->unConnAux, ids[0], ids[1]);
    }
    catch (const std::exception &e)
    {
        Mensagem(kProcesso + TextoErro(e), MsgInformation);
    }
    AbreListas();
}

// Opens the time panel for the current row, which must also be ticked; otherwise nothing happens
// and no message appears.
void TdfmAgendaCheckin::AlterarHora()
{
    const int r = grdDia->currentRow();
    if (r < 0 || grdDia->item(r, 0)->checkState() != Qt::Checked)
        return;
    fSlotHora = grdDia->item(r, 0)->data(Qt::UserRole).toInt();
    // The start is stored as a full date and time and only its time part is edited, whereas the
    // end is already a plain time.
    edNovaHora->setTime(grdDia->item(r, 1)->data(Qt::UserRole + 3).toDateTime().time());
    edNovoFim->setTime(grdDia->item(r, 1)->data(Qt::UserRole + 4).toTime());
    edNovaSequencia->setValue(grdDia->item(r, 1)->data(Qt::UserRole + 5).toInt());
    grdDia->parentWidget()->setEnabled(false);
    pnlHora->show();
}

void TdfmAgendaCheckin::ConfirmarHora()
{
    try
    {
        AlteraHoraCheckin(*DM->unConn, fSlotHora, edNovaHora->time(), edNovoFim->time(), edNovaSequencia->value());
    }
    catch (const std::exception &e)
    {
        Mensagem(QStringLiteral("Houve uma inconsistência durante o processo. Menssagem:") + TextoErro(e),
                 MsgInformation);
    }
    // Unlike ConfirmarCheckin, this closes the panel after a failed write too; the reload then
    // shows the values that are really stored.
    pnlHora->hide();
    grdDia->parentWidget()->setEnabled(true);
    AbreListas();
}

void TdfmAgendaCheckin::btnAumentaClick()
{
    AlteraSequenciaAgenda(false);
}

void TdfmAgendaCheckin::btnDiminuiClick()
{
    AlteraSequenciaAgenda(true);
}

// Moves each ticked slot one call at a time. MoveSequenciaCheckin takes the opposite flag, hence
// the negation: ▲ passes false here and true there.
void TdfmAgendaCheckin::AlteraSequenciaAgenda(bool diminui)
{
    // The try sits inside the loop, so a slot that fails gives its own message and the remaining
    // ones are still moved.
    for (int id : marcados(grdDia))
        try
        {
            MoveSequenciaCheckin(*DM->unConn, id, !diminui);
        }
        catch (const std::exception &e)
        {
            Mensagem(QStringLiteral("Houve uma inconsistência durante a atualizaçãod da sequência. Mensagem:") +
                         TextoErro(e),
                     MsgInformation);
        }
    AbreListas();
}

void TdfmAgendaCheckin::ImprimirDia()
{
    // Both hours are sent even when the hour filter is off, with filtra_hora carrying that choice.
    // They go as quoted text, so the initial 7:00 is sent as '07:00'.
    ImprimeRelatorioAgenda(
        59, {{QStringLiteral("filtra_hora"), chkFiltroHora->isChecked()},
             {QStringLiteral("hora_inicial"), QStringLiteral("'%1'").arg(edHoraInicial->time().toString("HH:mm"))},
             {QStringLiteral("hora_final"), QStringLiteral("'%1'").arg(edHoraFinal->time().toString("HH:mm"))},
             {QStringLiteral("imprime_com_checkin"), chkComCheckin->isChecked()}});
}

void TdfmAgendaCheckin::ImprimirTicket()
{
    // Works on the current row, not on the ticks, so one slot is printed at a time.
    const int r = grdRecentes->currentRow();
    if (r < 0)
        return;
    ImprimeRelatorioAgenda(44, {{QStringLiteral("id_agenda"), grdRecentes->item(r, 0)->data(Qt::UserRole)},
                                {QStringLiteral("lista_servicos"), QStringLiteral("''")}});
}

// Lets the clerk pull another booking into the ticked slot, chosen in a modal dialog.
void TdfmAgendaCheckin::PuxarHorario()
{
    QVector<std::pair<QVariant, QVariant>> pesos;
    int livre = 0;
    {
        // The inner block ends the wait notice before a message or the selection dialog can open.
        TAguarde espera(this, QStringLiteral("Aguarde...Validando marcações!"));
        for (int r = 0; r < grdDia->rowCount(); ++r)
            if (grdDia->item(r, 0)->checkState() == Qt::Checked)
            {
                pesos.push_back(
                    {grdDia->item(r, 1)->data(Qt::UserRole + 6), grdDia->item(r, 1)->data(Qt::UserRole + 7)});
                // The last ticked row wins, so the refusal below has to settle how many rows are
                // acceptable before `livre` is used.
                livre = grdDia->item(r, 0)->data(Qt::UserRole).toInt();
            }
    }
    const QString recusa = RecusaPuxar(pesos);
    if (!recusa.isEmpty())
    {
        Mensagem(recusa, MsgInformation);
        return;
    }
    TdfmAgendaSelecaoHorarioParaCheckin s(this);
    s.id_agenda_livre = livre;
    s.exec();
    // Reloads whatever the dialog's outcome was, so the grid also picks up changes made meanwhile.
    AbreListas();
}

void TdfmAgendaCheckin::AlterarData()
{
    const QVector<int> ids = marcados(grdDia);
    // Both size checks must come before ids[0] is read; an empty list has no first element.
    if (ids.size() > 1)
    {
        Mensagem(QStringLiteral("É possível alterar apenas uma data por vez!"), MsgInformation);
        return;
    }
    if (ids.isEmpty())
    {
        Mensagem(QStringLiteral("Não foi selecionado nenhuma data para troca!"), MsgInformation);
        return;
    }
    TdfmAgendaTrocarHorario t(this);
    // The slot id has to be set before AbreDia, and the day loaded before exec, because exec
    // blocks until the dialog is closed.
    t.id_agenda = ids[0];
    t.AbreDia();
    t.exec();
    AbreListas();
}
