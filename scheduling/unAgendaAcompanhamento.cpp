/*
 * Runs three windows over lists of animal bookings: follow-up, check-out and a management list.
 * Each has a table of columns that TGradeAgenda::preenche uses to turn a query result into grid
 * cells. Column 0 is a tick that lives only in the grid; marcados turns the ticks into ids for the
 * functions that write. In the follow-up grid, ticking one of the "done" columns writes at once.
 * After a write the list is read again, so the grid shows what is stored. Column positions are
 * also used as plain numbers, so the tables and the code must change together.
 */
#include "scheduling/unAgendaAcompanhamento.h"

#include "core/uFiltroGrade.h"

#include "core/uMensagem.h"
#include "core/unDM.h"
#include "core/unPesquisar.h"
#include "core/data/DBQuery.h"
#include "scheduling/uAgendaAcompanhamento.h"
#include "scheduling/uAgendaRegras.h"
#include "scheduling/uAgendaRelatorios.h"

#include <QCalendarWidget>
#include <QCheckBox>
#include <QDateEdit>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTableWidget>
#include <QVBoxLayout>

namespace
{
// Chooses the display format by the type the value arrived with, so a time shows no seconds and a
// boolean becomes "Sim" or "Não". An invalid date or time gives an empty text.
QString texto(const QVariant &v)
{
    switch (v.metaType().id())
    {
    case QMetaType::QTime: return v.toTime().toString(QStringLiteral("HH:mm"));
    case QMetaType::QDate: return v.toDate().toString(QStringLiteral("dd/MM/yyyy"));
    case QMetaType::QDateTime: return v.toDateTime().toString(QStringLiteral("dd/MM/yyyy HH:mm"));
    case QMetaType::Bool: return v.toBool() ? QStringLiteral("Sim") : QStringLiteral("Não");
    default: return v.toString();
    }
}

// Returns the button so that the caller can connect or hide it; `pai` owns it.
QPushButton *botao(QLayout *l, const QString &t, QWidget *pai)
{
    auto *b = new QPushButton(t, pai);
    l->addWidget(b);
    return b;
}
} // namespace

// Rebuilds the grid from nothing, so ticks the user had set in column 0 are lost. Grid row i is
// row i of the result, which MudaRealizado and the colouring in the management window rely on.
void TGradeAgenda::preenche(QTableWidget *g, const TDBResult &r, const QVector<TColuna> &colunas)
{
    // Inserting items emits itemChanged. Unblocked, each refill of the follow-up grid would reach
    // its handler and be taken for the user ticking a service.
    const QSignalBlocker b(g);
    g->clear();
    g->setColumnCount(colunas.size());
    QStringList titulos;
    for (const auto &c : colunas)
        titulos << QString::fromUtf8(c.titulo);
    g->setHorizontalHeaderLabels(titulos);
    g->verticalHeader()->hide();
    g->setRowCount(r.rows.size());
    for (int i = 0; i < r.rows.size(); ++i)
        for (int c = 0; c < colunas.size(); ++c)
        {
            auto *it = new QTableWidgetItem;
            // Each cell carries both ids, but marca and marcados read only the one in column 0.
            it->setData(Qt::UserRole, r.value(i, QStringLiteral("id")));
            it->setData(Qt::UserRole + 1, r.value(i, QStringLiteral("id_agenda_pet")));
            const QVariant v = r.value(i, QString::fromLatin1(colunas[c].campo));
            if (c == 0 || colunas[c].marcavel)
            {
                // Check box cells can be ticked but not selected or edited; the remaining cells
                // can be selected but not edited.
                it->setFlags(Qt::ItemIsEnabled | Qt::ItemIsUserCheckable);
                // Column 0 starts unticked whatever its field holds. In a `marcavel` column a
                // stored true gives a tick, while false or null gives none.
                it->setCheckState(c != 0 && v.toBool() ? Qt::Checked : Qt::Unchecked);
            }
            else
            {
                it->setFlags(Qt::ItemIsEnabled | Qt::ItemIsSelectable);
                it->setText(texto(v));
            }
            g->setItem(i, c, it);
        }
}

// Changes every row with this id. The grid's signals stay on, but the follow-up handler ignores
// column 0, so nothing is written by it.
void TGradeAgenda::marca(QTableWidget *g, int id, bool marcado)
{
    for (int r = 0; r < g->rowCount(); ++r)
        if (g->item(r, 0)->data(Qt::UserRole).toInt() == id)
            g->item(r, 0)->setCheckState(marcado ? Qt::Checked : Qt::Unchecked);
}

// Goes through all rows, hidden ones included, and returns the ids in grid order. It relies on
// preenche having put an item in column 0 of each row.
QVector<int> TGradeAgenda::marcados(const QTableWidget *g)
{
    QVector<int> ids;
    for (int r = 0; r < g->rowCount(); ++r)
        if (g->item(r, 0)->checkState() == Qt::Checked)
            ids << g->item(r, 0)->data(Qt::UserRole).toInt();
    return ids;
}

// ---- follow-up -------------------------------------------------------------------------------------------------

namespace
{
// Positions 6, 7 and 9 (bath, drying and clipping done) are fixed numbers in the grid's handler
// and in MudaRealizado. A column inserted before them shifts these, and a tick would then be
// stored for the wrong service. Only the entries with true as third value become check boxes.
const QVector<TGradeAgenda::TColuna> kAcompanhamento{{"[X]", "marca"},
                                                     {"Animal", "pes_pro_nome"},
                                                     {"Proprietário", "pes_nome"},
                                                     {"Descrição do Animal", "pes_pro_observacao"},
                                                     {"Check-in em", "age_pet_checkin_data_hora"},
                                                     {"Hora de Entrega", "age_pet_hora_entrega"},
                                                     {"Banho Realizado ?", "age_pet_banho_realizado", true},
                                                     {"Secagem Realizada?", "age_pet_secagem_realizada", true},
                                                     {"Tosa?", "age_pet_tosa"},
                                                     {"Tosa Realizada?", "age_pet_tosa_realizada", true},
                                                     {"Identificação da Retirada", "age_pet_identificacao_de_retirada"},
                                                     {"Dia da Semana", "dia_semana"},
                                                     {"Produtos", "produtos"},
                                                     {"Detalhe", "age_caption"},
                                                     {"Observação ", "age_messagem"},
                                                     {"Observação do Veterinário", "age_pet_observacao_veterinario"},
                                                     {"Pertences", "age_pet_pertences"},
                                                     {"Data de Início", "data_inicio"},
                                                     {"Hora de Início", "hora_inicio"},
                                                     {"Data de Término", "data_fim"},
                                                     {"Hora de Término", "hora_fim"},
                                                     {"Situação", "situacao"}};
} // namespace

TdfmAgendaAcompanhamentoAnimais::TdfmAgendaAcompanhamentoAnimais(QWidget *parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("dfmAgendaAcompanhamentoAnimais"));
    setWindowTitle(QStringLiteral("Acompanhamento de Animais"));
    setAttribute(Qt::WA_DeleteOnClose);
    // Returns 0 when the search is cancelled or finds nobody; MudaRealizado treats any value up to
    // 0 as "no employee chosen". A replacement must follow the same rule.
    escolheFuncionario = [this] {
        TdfmPesquisar p(this);
        p.Pesquisar_Funcionario(QString());
        if (p.result() != QDialog::Accepted || p.qrDados->isEmpty())
            return 0;
        return p.qrDados->fieldByName(QStringLiteral("Código")).asInteger();
    };
    auto *raiz = new QVBoxLayout(this);
    raiz->addWidget(new QLabel(QStringLiteral("..: Acompanhamento de Animais :.."), this));
    auto *topo = new QHBoxLayout;
    topo->addWidget(new QLabel(QStringLiteral("Dia:"), this));
    edDia = new QDateEdit(HojeAgenda(), this);
    edDia->setCalendarPopup(true);
    topo->addWidget(edDia);
    connect(botao(topo, QStringLiteral("Procurar Horários"), this), &QPushButton::clicked, this,
            &TdfmAgendaAcompanhamentoAnimais::ProcurarHorarios);
    connect(botao(topo, QStringLiteral("Marcar como Prontos"), this), &QPushButton::clicked, this,
            &TdfmAgendaAcompanhamentoAnimais::MarcarComoProntos);
    connect(botao(topo, QStringLiteral("Imprimir Relação"), this), &QPushButton::clicked, this,
            [] { ImprimeRelatorioAgenda(45, {}); });
    auto *lista = botao(topo, QStringLiteral("Lista Diária"), this);
    lista->hide();
    connect(lista, &QPushButton::clicked, this, [this] {
        ImprimeRelatorioAgenda(
            46, {{QStringLiteral("data_inicial"), QStringLiteral("'%1'").arg(edDia->date().toString(Qt::ISODate))}});
    });
    topo->addStretch();
    raiz->addLayout(topo);
    grid = new QTableWidget(this);
    raiz->addWidget(grid, 1);
    filtro = new TFiltroGrade(grid);
    // Reacts to the three "done" columns only; a tick in column 0 waits for "Marcar como Prontos".
    // The reload inside MudaRealizado does not come back here, because preenche blocks the grid's
    // signals.
    connect(grid, &QTableWidget::itemChanged, this, [this](QTableWidgetItem *it) {
        if (it->column() == 6 || it->column() == 7 || it->column() == 9)
            MudaRealizado(it->row(), it->column(), it->checkState() == Qt::Checked);
    });
}

void TdfmAgendaAcompanhamentoAnimais::ProcurarHorarios()
{
    try
    {
        // fLista is kept beside the grid because MudaRealizado needs fields that no column shows,
        // such as the employee ids. If the query throws, both keep their earlier content.
        fLista = ListaAcompanhamento(*DM->unConn, edDia->date(), HojeAgenda());
        TGradeAgenda::preenche(grid, fLista, kAcompanhamento);
    }
    catch (const std::exception &e)
    {
        Mensagem(TextoErro(e), MsgError);
    }
}

// Builds the complete service record of the row from fLista, changes the one service that was
// ticked and writes it all. Say the bath was done by employee 12 and drying is ticked for employee
// 31: pessoaSecagem becomes 31 with secagemRealizada true, while the bath keeps 12.
void TdfmAgendaAcompanhamentoAnimais::MudaRealizado(int linha, int coluna, bool marcado)
{
    // The row comes from the grid but is looked up in fLista, so it has to lie within that result.
    if (linha < 0 || linha >= fLista.rows.size())
        return;
    int funcionario = 0;
    if (marcado)
    {
        // Asked only for a tick; removing one needs no employee.
        funcionario = escolheFuncionario();
        if (funcionario <= 0)
            marcado = false; // cancelled: handled as an untick
    }
    // A null field reads as false here and as 0 in `pessoa`, so a service without an employee
    // carries 0.
    auto flag = [&](const char *c) { return fLista.value(linha, QString::fromLatin1(c)).toBool(); };
    auto pessoa = [&](const char *c) { return fLista.value(linha, QString::fromLatin1(c)).toInt(); };
    TServicosPet s;
    s.idAgendaPet = fLista.value(linha, QStringLiteral("id_agenda_pet")).toInt();
    s.tosa = flag("age_pet_tosa");
    s.secagem = flag("age_pet_secagem");
    s.banho = flag("age_pet_banho");
    s.tosaRealizada = flag("age_pet_tosa_realizada");
    s.secagemRealizada = flag("age_pet_secagem_realizada");
    s.banhoRealizado = flag("age_pet_banho_realizado");
    s.ligacao = flag("age_pet_ligacao_realizada");
    s.pessoaTosa = pessoa("id_pessoa_tosa");
    s.pessoaSecagem = pessoa("id_pessoa_secagem");
    s.pessoaBanho = pessoa("id_pessoa_banho");
    // Unticking, or cancelling the employee search, stores 0 and so removes the employee together
    // with the flag.
    const int p = marcado ? funcionario : 0;
    if (coluna == 6)
    {
        s.banhoRealizado = marcado;
        s.pessoaBanho = p;
    }
    else if (coluna == 7)
    {
        s.secagemRealizada = marcado;
        s.pessoaSecagem = p;
    }
    else
    {
        // Column 9, the only one left, as the grid's handler passes just 6, 7 and 9.
        s.tosaRealizada = marcado;
        s.pessoaTosa = p;
    }
    try
    {
        GravaServicos(*DM->unConn, s);
    }
    catch (const std::exception &e)
    {
        Mensagem(QStringLiteral("Houve uma falha ao atualizar o registro! ") + TextoErro(e), MsgInformation);
    }
    // Runs after a failure or a cancelled search too: the box the user ticked then goes back to
    // the stored value.
    ProcurarHorarios();
}

// MarcaProntos returns how many bookings it changed. With three ticked and one no longer in
// execution it returns 2, and 2 < 3 brings up the message; the other two are still marked as
// ready.
void TdfmAgendaAcompanhamentoAnimais::MarcarComoProntos()
{
    try
    {
        const QVector<int> ids = TGradeAgenda::marcados(grid);
        if (MarcaProntos(*DM->unConn, ids, RelogioAgenda()) < ids.size())
            Mensagem(QStringLiteral("Há animais marcados que já não estavam em execução (alterados em outra "
                                    "estação); eles não foram marcados como prontos."),
                     MsgInformation);
    }
    catch (const std::exception &e)
    {
        Mensagem(QStringLiteral("Houve uma inconsistência durante o processo de finalização! Mensagem: ") +
                     TextoErro(e),
                 MsgInformation);
    }
    // The reload also clears the ticks, so a second click does not send the same ids again.
    ProcurarHorarios();
}

// ---- check-out -------------------------------------------------------------------------------------------------

namespace
{
// No entry is `marcavel`, so column 0 holds the only check box and the service flags appear as
// "Sim" or "Não", which cannot be changed in this window.
const QVector<TGradeAgenda::TColuna> kCheckout{{"[X]", "marca"},
                                               {"Animal", "pes_pro_nome"},
                                               {"Proprietário", "pes_nome"},
                                               {"Check-in em", "age_pet_checkin_data_hora"},
                                               {"Hora de Entrega", "age_pet_hora_entrega"},
                                               {"Pronto para entregua em:", "age_pet_finalizacao_data_hora"},
                                               {"Banho?", "age_pet_banho"},
                                               {"Secagem?", "age_pet_secagem"},
                                               {"Tosa?", "age_pet_tosa"},
                                               {"Tosa Realizada?", "age_pet_tosa_realizada"},
                                               {"Banho Realizado ?", "age_pet_banho_realizado"},
                                               {"Secagem Realizada?", "age_pet_secagem_realizada"},
                                               {"Ligação Realizada?", "age_pet_ligacao_realizada"},
                                               {"Identificação da Retirada", "age_pet_identificacao_de_retirada"},
                                               {"Dia da Semana", "dia_semana"},
                                               {"Produtos", "produtos"},
                                               {"Detalhe", "age_caption"},
                                               {"Observação ", "age_messagem"},
                                               {"Data de Início", "data_inicio"},
                                               {"Hora de Início", "hora_inicio"},
                                               {"Data de Término", "data_fim"},
                                               {"Hora de Término", "hora_fim"},
                                               {"Situação", "situacao"},
                                               {"Observação do Veterinário", "age_pet_observacao_veterinario"},
                                               {"Pertences", "age_pet_pertences"}};
} // namespace

// The identification panel starts hidden and appears only after RealizarCheckout accepts the
// ticks. The list is read last, when the grid it fills exists.
TdfmAgendaCheckout::TdfmAgendaCheckout(QWidget *parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("dfmAgendaCheckout"));
    setWindowTitle(QStringLiteral("Check-out"));
    setAttribute(Qt::WA_DeleteOnClose);
    auto *raiz = new QVBoxLayout(this);
    raiz->addWidget(new QLabel(QStringLiteral("Check-Out"), this));
    grid = new QTableWidget(this);
    raiz->addWidget(grid, 1);
    filtro = new TFiltroGrade(grid);
    auto *b = new QHBoxLayout;
    connect(botao(b, QStringLiteral("Realizar Check-out"), this), &QPushButton::clicked, this,
            &TdfmAgendaCheckout::RealizarCheckout);
    raiz->addLayout(b);
    pnlRetirante = new QGroupBox(QStringLiteral("Identificação do Retirante"), this);
    auto *lp = new QHBoxLayout(pnlRetirante);
    lp->addWidget(new QLabel(QStringLiteral("Identificação:"), pnlRetirante));
    edIdentificacao = new QLineEdit(pnlRetirante);
    lp->addWidget(edIdentificacao);
    connect(botao(lp, QStringLiteral("Continuar"), pnlRetirante), &QPushButton::clicked, this,
            &TdfmAgendaCheckout::Continuar);
    connect(botao(lp, QStringLiteral("Voltar"), pnlRetirante), &QPushButton::clicked, this,
            &TdfmAgendaCheckout::Voltar);
    pnlRetirante->hide();
    raiz->addWidget(pnlRetirante);
    AbreLista();
}

void TdfmAgendaCheckout::AbreLista()
{
    try
    {
        TGradeAgenda::preenche(grid, ListaCheckout(*DM->unConn), kCheckout);
    }
    catch (const std::exception &e)
    {
        Mensagem(TextoErro(e), MsgError);
    }
}

// First of two steps and writes nothing. RecusaCheckout judges the number of ticked rows, and an
// empty text means it may go on. The result tells whether the panel was opened.
bool TdfmAgendaCheckout::RealizarCheckout()
{
    const QString recusa = RecusaCheckout(int(TGradeAgenda::marcados(grid).size()));
    if (!recusa.isEmpty())
    {
        Mensagem(recusa, MsgInformation);
        return false;
    }
    // Locks the ticks while the identification is typed, because Continuar reads them from the
    // grid again.
    grid->setEnabled(false);
    pnlRetirante->show();
    return true;
}

// Second step, which does the writing. RealizaCheckout returning false means that the booking had
// already been checked out, which gets its own message instead of an error.
void TdfmAgendaCheckout::Continuar()
{
    const QVector<int> ids = TGradeAgenda::marcados(grid);
    try
    {
        // The count is tested before ids[0] is read; with no tick or several, nothing is written.
        if (ids.size() == 1 && !RealizaCheckout(*DM->unConn, ids[0], edIdentificacao->text(), RelogioAgenda()))
            Mensagem(QStringLiteral("O check-out deste animal já foi realizado em outra estação."), MsgInformation);
    }
    catch (const std::exception &e)
    {
        Mensagem(QStringLiteral("Houve uma inconsistência durante o processo! Mensagem: ") + TextoErro(e),
                 MsgInformation);
    }
    // The list is read while the grid is still disabled, and Voltar then opens it again. Both run
    // after a failure as well, so the window does not stay locked.
    AbreLista();
    Voltar();
}

// Does not touch the ticks, so after "Voltar" the same animal is still ticked; after Continuar the
// reload has already removed them.
void TdfmAgendaCheckout::Voltar()
{
    pnlRetirante->hide();
    grid->setEnabled(true);
}

// ---- overview --------------------------------------------------------------------------------------------------

namespace
{
// The last entry is hidden by its position in ProcurarHorarios, so a column added after "Dia da
// Semana" would be hidden in its place.
const QVector<TGradeAgenda::TColuna> kGerencial{{"[X]", "marca"},
                                                {"Animal", "pes_pro_nome"},
                                                {"T", "grupos"},
                                                {"Proprietário", "pes_nome"},
                                                {"Data de Início", "data_inicio"},
                                                {"Hora de Início", "hora_inicio"},
                                                {"Situação", "situacao"},
                                                {"Check-in em", "age_pet_checkin_data_hora"},
                                                {"Check-out em", "age_pet_checkout_data_hora"},
                                                {"Hora de Entrega", "age_pet_hora_entrega"},
                                                {"Sequência", "age_sequencia"},
                                                {"Prioridade", "age_prioridade"},
                                                {"Produtos", "produtos"},
                                                {"Dia da Semana", "dia_semana"}};
} // namespace

// The filter boxes and the grid must exist before the first search at the end, because
// ProcurarHorarios reads the boxes and fills the grid.
TdfmAgendaGerencial::TdfmAgendaGerencial(QWidget *parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("dfmAgendaGerencial"));
    setWindowTitle(QStringLiteral("..: Agenda Gerencial :.."));
    setAttribute(Qt::WA_DeleteOnClose);
    auto *raiz = new QHBoxLayout(this);
    navegador = new QCalendarWidget(this);
    raiz->addWidget(navegador);
    auto *direita = new QVBoxLayout;
    direita->addWidget(new QLabel(QStringLiteral("..: Agenda Gerencial :.."), this));
    auto *barra = new QHBoxLayout;
    chkCancelado = new QCheckBox(QStringLiteral("Cancelado"), this);
    chkEntregue = new QCheckBox(QStringLiteral("Entregue"), this);
    chkReservado = new QCheckBox(QStringLiteral("Reservado"), this);
    chkExecucao = new QCheckBox(QStringLiteral("Em execução"), this);
    chkAberto = new QCheckBox(QStringLiteral("Aberto"), this);
    chkPronto = new QCheckBox(QStringLiteral("Pronto"), this);
    for (QCheckBox *c : {chkCancelado, chkEntregue, chkReservado, chkExecucao, chkAberto, chkPronto})
    {
        // All boxes but "Cancelado" start ticked, so the first search asks for states 0 to 4 and
        // leaves out 9.
        c->setChecked(c != chkCancelado);
        barra->addWidget(c);
    }
    connect(botao(barra, QStringLiteral("Procurar Horários"), this), &QPushButton::clicked, this,
            &TdfmAgendaGerencial::ProcurarHorarios);
    // The report takes the dates of the last choice in the navigator, quoted as text; the ticked
    // states are not passed on.
    connect(botao(barra, QStringLiteral("Imprimir"), this), &QPushButton::clicked, this, [this] {
        ImprimeRelatorioAgenda(
            60, {{QStringLiteral("hora_inicial"), QStringLiteral("'%1'").arg(dtInicial.toString(Qt::ISODate))},
                 {QStringLiteral("hora_final"), QStringLiteral("'%1'").arg(dtFinal.toString(Qt::ISODate))}});
    });
    direita->addLayout(barra);
    grid = new QTableWidget(this);
    direita->addWidget(grid, 1);
    raiz->addLayout(direita, 1);
    connect(navegador, &QCalendarWidget::selectionChanged, this, [this] {
        // Both ends of the period get the same date, so a click in the navigator shows a single
        // day.
        dtInicial = dtFinal = navegador->selectedDate();
        ProcurarHorarios();
    });
    dtInicial = dtFinal = HojeAgenda();
    {
        // If the schedule's today differs from the workstation's, setting the date would emit
        // selectionChanged and search once here and once more below. The blocker leaves just the
        // explicit search, which also covers equal dates, where no signal would come.
        const QSignalBlocker b(navegador);
        navegador->setSelectedDate(dtInicial);
    }
    ProcurarHorarios();
}

void TdfmAgendaGerencial::ProcurarHorarios()
{
    QVector<int> estados;
    // Ties each box to the state number it stands for in the query. With only "Aberto" and
    // "Entregue" ticked, estados becomes 0 and 4; with no box ticked it is empty and the query
    // still runs.
    const std::pair<QCheckBox *, int> caixas[] = {{chkAberto, 0},    {chkExecucao, 1}, {chkPronto, 2},
                                                  {chkReservado, 3}, {chkEntregue, 4}, {chkCancelado, 9}};
    for (const auto &[c, e] : caixas)
        if (c->isChecked())
            estados << e;
    try
    {
        const TDBResult r = ListaGerencial(*DM->unConn, dtInicial, dtFinal, estados);
        TGradeAgenda::preenche(grid, r, kGerencial);
        // Has to follow preenche, which creates the columns; before the first fill there is none
        // to hide.
        grid->setColumnHidden(kGerencial.size() - 1, true);
        // Colours the reserved rows, state 3 in the table above, cell by cell. The black text is
        // set along with the pale background so that it stays readable under a dark palette.
        for (int i = 0; i < r.rows.size(); ++i)
            if (r.value(i, QStringLiteral("age_state")).toInt() == 3 &&
                !r.value(i, QStringLiteral("age_state")).isNull())
                for (int c = 0; c < grid->columnCount(); ++c)
                {
                    grid->item(i, c)->setBackground(QColor(255, 255, 204));
                    grid->item(i, c)->setForeground(Qt::black);
                }
    }
    catch (const std::exception &e)
    {
        Mensagem(TextoErro(e), MsgError);
    }
}
