/*
 * Shows one grid per day for either an ISO week or the fixed agenda, and a second page with one
 * day in detail, where slots are checked in, reordered, edited and printed. Reads and writes go
 * through fAgenda; each action then reloads its grid from there instead of patching cells. Grid
 * cells carry the slot id in Qt::UserRole, which is how a selection is found again after a reload.
 * The selected day, the remembered slot and the detail date link the two pages. The pages must be
 * built before signals are connected, and the first load comes last.
 */
#include "scheduling/unAgendaSemanal.h"

#include "core/catalogues/uConstantes.h"
#include "core/catalogues/uPermissao.h"
#include "core/uMensagem.h"
#include "core/uRotinas.h"
#include "core/unDM.h"
#include "core/unPesquisar.h"
#include "core/data/DBQuery.h"
#include "scheduling/uAgendaRegras.h"
#include "scheduling/uAgendaRelatorios.h"
#include "scheduling/unAgenda_NovoEditar.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFont>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QRadioButton>
#include <QSpinBox>
#include <QStackedWidget>
#include <QTableWidget>
#include <QTimeEdit>
#include <QTimer>
#include <QVBoxLayout>

using namespace AgendaSemanal;

namespace
{
// Creates a read-only grid that selects a single whole row, which suits the callers: they treat
// the current row as the slot to act on. The row count starts at 0 and preencheGrid sets it.
QTableWidget *novaGrade(QWidget *pai, const QStringList &colunas)
{
    auto *g = new QTableWidget(0, colunas.size(), pai);
    g->setHorizontalHeaderLabels(colunas);
    g->setEditTriggers(QAbstractItemView::NoEditTriggers);
    g->setSelectionBehavior(QAbstractItemView::SelectRows);
    g->setSelectionMode(QAbstractItemView::SingleSelection);
    g->verticalHeader()->hide();
    // A day's column is narrow: each title keeps its whole width, the grid scrolls sideways instead.
    g->horizontalHeader()->setSectionResizeMode(QHeaderView::ResizeToContents);
    g->horizontalHeader()->setStretchLastSection(true);
    return g;
}

// Formats the time part of a database value. A null gives an empty cell, so a missing check-in
// does not look like midnight.
QString hora(const QVariant &v)
{
    return v.isNull() ? QString() : v.toDateTime().time().toString(QStringLiteral("HH:mm"));
}

QString simNao(const QVariant &v)
{
    return v.toBool() ? QStringLiteral("X") : QString();
}
} // namespace

// Order matters: fAgenda has to exist before AbreSemana reads from it, and the pages before
// ligaSinais uses their widgets. HojeAgenda supplies today's date, so the opening week does not
// come straight from the clock of this computer.
TfrmAgendaSemanal::TfrmAgendaSemanal(QWidget *parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("frmAgendaSemanal"));
    setWindowTitle(QStringLiteral("Agenda Semanal"));
    setAttribute(Qt::WA_DeleteOnClose);
    fAgenda = std::make_unique<TAgendaSemanal>(DM->unConn, DM->UserID);
    // The animal window is opened through this replaceable function, so IncluirAnimal can be
    // driven without showing a dialog. By default it runs the dialog and reports whether it was
    // accepted.
    abreNovoAnimal = [](TdfmAgenda_PropriedadeCadRapido &r) { return r.exec() == QDialog::Accepted; };

    auto *raiz = new QVBoxLayout(this);
    paginas = new QStackedWidget(this);
    raiz->addWidget(paginas);
    paginas->addWidget(montaPaginaSemana());
    paginas->addWidget(montaPaginaDia());
    ligaSinais();

    // Opening: the ISO week of today, week mode.
    const QDate d = HojeAgenda();
    // The ISO year can differ from the calendar year: 1 January may belong to week 53 of the year
    // before. weekNumber then writes that earlier year into anoIso, and year and week stay a
    // matching pair.
    int anoIso = d.year();
    semana = d.weekNumber(&anoIso);
    {
        // The signals are already connected, so setting the year or the mode would reload the week
        // at once. Both are set silently, and the single AbreSemana call below does the loading.
        const QSignalBlocker b(edAno);
        edAno->setValue(anoIso);
    }
    {
        const QSignalBlocker b(rbSemana);
        rbSemana->setChecked(true);
    }
    paginas->setCurrentIndex(0);
    slotLembrado = 0;
    AbreSemana();
}

QWidget *TfrmAgendaSemanal::montaPaginaSemana()
{
    auto *principal = new QWidget(paginas);
    auto *lp = new QVBoxLayout(principal);
    lp->addLayout(montaTopo(principal));
    auto *dias = new QHBoxLayout;
    for (int d = 1; d <= 7; ++d)
        dias->addWidget(montaColunaDia(d, principal));
    lp->addLayout(dias);
    return principal;
}

// Builds the bar with mode, year, week and copy controls. The two radio buttons share one group
// box, which makes them exclude each other; CopiarFixaSemana reaches that same box through
// parentWidget() to disable both.
QHBoxLayout *TfrmAgendaSemanal::montaTopo(QWidget *principal)
{
    auto *topo = new QHBoxLayout;
    auto *modo = new QGroupBox(principal);
    auto *lm = new QHBoxLayout(modo);
    rbSemana = new QRadioButton(QStringLiteral("Agenda da Semana"), modo);
    rbFixa = new QRadioButton(QStringLiteral("Agenda Fixa"), modo);
    lm->addWidget(rbSemana);
    lm->addWidget(rbFixa);
    topo->addWidget(modo);
    edAno = new QSpinBox(principal);
    // Setting a range above the initial value 0 moves the year to 2010 and sends valueChanged.
    // Nothing listens yet, because ligaSinais runs after the pages are built.
    edAno->setRange(2010, 2100);
    btnAnterior = new QPushButton(QStringLiteral("<"), principal);
    lblSemana = new QLabel(principal);
    btnSeguinte = new QPushButton(QStringLiteral(">"), principal);
    topo->addWidget(edAno);
    topo->addWidget(new QLabel(QStringLiteral("SEMANA DE Nº"), principal));
    topo->addWidget(btnAnterior);
    topo->addWidget(lblSemana);
    topo->addWidget(btnSeguinte);
    chkHabilitarCopia = new QCheckBox(QStringLiteral("Habilitar Cópia"), principal);
    btnCopiar = new QPushButton(QStringLiteral("Copiar FIXA -> SEMANA"), principal);
    btnCopiar->setEnabled(false);
    topo->addStretch();
    topo->addWidget(chkHabilitarCopia);
    topo->addWidget(btnCopiar);
    return topo;
}

// Builds the column for day d, from 1 to 7, and stores its grid and date label at index d - 1. The
// handlers capture d, so each knows its day without asking the sender.
QWidget *TfrmAgendaSemanal::montaColunaDia(int d, QWidget *principal)
{
    auto *col = new QWidget(principal);
    auto *lc = new QVBoxLayout(col);
    lc->addWidget(new QLabel(NomeDia(d), col));
    QTableWidget *g = novaGrade(col, {QStringLiteral("Buscar"), QStringLiteral("Animal/Proprietário"),
                                      QStringLiteral("Obs"), QStringLiteral("Hora")});
    g->setProperty("dia", d);
    g->setContextMenuPolicy(Qt::CustomContextMenu);
    grids[d - 1] = g;
    datas[d - 1] = new QLabel(col);
    lc->addWidget(g);
    lc->addWidget(datas[d - 1]);
    // Day 7 is built but hidden. Its grid and label still exist, so the loops over all seven days
    // need no special case.
    col->setVisible(d != 7);
    connect(g, &QTableWidget::itemSelectionChanged, this, [this, d] { SelecionaDia(d); });
    connect(g, &QTableWidget::cellDoubleClicked, this, [this, d] { AbreDia(d); });
    // A right click need not change the selection, so the day is selected first: both menu actions
    // work on diaSelecionado and would otherwise act on the day used before.
    connect(g, &QWidget::customContextMenuRequested, this, [this, g, d](const QPoint &p) {
        SelecionaDia(d);
        QMenu m;
        m.addAction(QStringLiteral("Criar um Novo Horário Vazio"), this, &TfrmAgendaSemanal::CriarNovoHorarioVazio);
        m.addAction(QStringLiteral("Apagar Horário Selecionado"), this, &TfrmAgendaSemanal::ApagarHorarioSelecionado);
        m.exec(g->viewport()->mapToGlobal(p));
    });
    return col;
}

// Builds the detail page. Its lower part is a stack of two: index 0 holds the action buttons and
// index 1 the data form, and AlterarDados, SalvarDados and AbreDia switch by these numbers.
QWidget *TfrmAgendaSemanal::montaPaginaDia()
{
    auto *detalhe = new QWidget(paginas);
    auto *ld = new QVBoxLayout(detalhe);
    lblDiaCaption = new QLabel(detalhe);
    lblDiaData = new QLabel(detalhe);
    QFont f = lblDiaCaption->font();
    f.setBold(true);
    lblDiaCaption->setFont(f);
    ld->addWidget(lblDiaCaption);
    ld->addWidget(lblDiaData);
    // The titles have to match the order in which preencheGrid builds its detail values. Column 4,
    // the hour, is also read by the selection handler in ligaSinais.
    gridDetalhe = novaGrade(detalhe, {QStringLiteral("Buscar"), QStringLiteral("Animal/Proprietário"),
                                      QStringLiteral("T"), QStringLiteral("Check-In"), QStringLiteral("Hora"),
                                      QStringLiteral("Status"), QStringLiteral("L"), QStringLiteral("Check-Out")});
    gridDetalhe->setObjectName(QStringLiteral("Dia selecionado"));
    ld->addWidget(gridDetalhe);
    subpaginas = new QStackedWidget(detalhe);
    ld->addWidget(subpaginas);
    subpaginas->addWidget(montaBotoesDia());
    subpaginas->addWidget(montaDadosHorario());
    return detalhe;
}

QWidget *TfrmAgendaSemanal::montaBotoesDia()
{
    auto *botoes = new QWidget(subpaginas);
    auto *lb = new QHBoxLayout(botoes);
    // Adds a button, connects it to a member function without arguments and returns it, so that a
    // caller can still set a tooltip or an object name.
    auto botao = [&](const QString &t, void (TfrmAgendaSemanal::*m)()) {
        auto *b = new QPushButton(t, botoes);
        lb->addWidget(b);
        connect(b, &QPushButton::clicked, this, m);
        return b;
    };
    botao(QStringLiteral("Check-in"), &TfrmAgendaSemanal::CheckinClick);
    botao(QStringLiteral("Check-out"), &TfrmAgendaSemanal::CheckoutClick);
    botao(QStringLiteral("Ligou"), &TfrmAgendaSemanal::LigouClick);
    botao(QStringLiteral("Pronto"), &TfrmAgendaSemanal::ProntoClick);
    botao(QStringLiteral("Prioridade"), &TfrmAgendaSemanal::PrioridadeClick);
    botao(QStringLiteral("Alterar Dados"), &TfrmAgendaSemanal::AlterarDados);
    botao(QStringLiteral("Voltar"), &TfrmAgendaSemanal::Voltar);
    auto *ordem = new QWidget(botoes);
    auto *lo = new QVBoxLayout(ordem);
    lo->addWidget(new QLabel(QStringLiteral("Ordenação dos Horários"), ordem));
    auto *sobe = new QPushButton(QStringLiteral("▲"), ordem);
    auto *desce = new QPushButton(QStringLiteral("▼"), ordem);
    lo->addWidget(sobe);
    lo->addWidget(desce);
    lb->addWidget(ordem);
    // Connects both arrows with one body: up calls Ordena(false) and down Ordena(true). The
    // capture baixo = baixo makes a real copy, since C++17 does not let a lambda capture a
    // structured binding directly.
    for (auto [b, baixo] : {std::pair{sobe, false}, std::pair{desce, true}})
        connect(b, &QPushButton::clicked, this, [this, sobe, desce, baixo = baixo] {
            // A held button must not run the ordering over and over.
            sobe->setEnabled(false);
            desce->setEnabled(false);
            // Both buttons come back after 300 ms. With this window as the timer's context, the
            // callback is dropped if the window is destroyed first, so it cannot touch deleted
            // buttons.
            QTimer::singleShot(300, this, [sobe, desce] {
                sobe->setEnabled(true);
                desce->setEnabled(true);
            });
            Ordena(baixo);
        });
    edHora = new QTimeEdit(botoes);
    edHora->setDisplayFormat(QStringLiteral("HH:mm"));
    edHora->setToolTip(QStringLiteral("Muda o horário selecionado"));
    edHora->setCurrentSectionIndex(0);
    lb->addWidget(edHora);
    auto *grava =
        botao(QStringLiteral("Grava mudança no horario selecionado"), &TfrmAgendaSemanal::GravaMudancaHorario);
    grava->setToolTip(grava->text());
    auto *imprimir = botao(QStringLiteral("Imprimir"), &TfrmAgendaSemanal::Imprimir);
    imprimir->setObjectName(QStringLiteral("btnImprimir"));
    cbImpressao = new QComboBox(botoes);
    cbImpressao->addItems({QStringLiteral("Frente"), QStringLiteral("Interno")});
    // The user cannot change this choice. AbreDia sets it from the mode, to 0 for the fixed agenda
    // and 1 for the week, and Imprimir reads it.
    cbImpressao->setEnabled(false);
    lb->addWidget(cbImpressao);
    return botoes;
}

// Builds the form that edits one slot. AlterarDados fills it and SalvarDados writes it; cancelling
// only turns back to the buttons, and the leftover values are replaced the next time AlterarDados
// loads a slot.
QWidget *TfrmAgendaSemanal::montaDadosHorario()
{
    auto *dados = new QGroupBox(QStringLiteral("Alteração de Dados do Horário"), subpaginas);
    auto *lg = new QGridLayout(dados);
    lblDadosHora = new QLabel(dados);
    lg->addWidget(lblDadosHora, 0, 0, 1, 3);
    lg->addWidget(new QLabel(QStringLiteral("Animal(Proprietário)"), dados), 1, 0);
    edAnimal = new QLineEdit(dados);
    lg->addWidget(edAnimal, 1, 1);
    auto *pesquisa = new QPushButton(QStringLiteral("..."), dados);
    auto *limpa = new QPushButton(QStringLiteral("X"), dados);
    lg->addWidget(pesquisa, 1, 2);
    lg->addWidget(limpa, 1, 3);
    lg->addWidget(new QLabel(QStringLiteral("T :"), dados), 2, 0);
    edObs = new QLineEdit(dados);
    lg->addWidget(edObs, 2, 1);
    chkBuscar = new QCheckBox(QStringLiteral("Buscar"), dados);
    lg->addWidget(chkBuscar, 3, 1);
    auto *incluir = new QPushButton(QStringLiteral("Incluir Animal"), dados);
    lg->addWidget(incluir, 3, 2);
    connect(incluir, &QPushButton::clicked, this, &TfrmAgendaSemanal::IncluirAnimal);
    auto *salvar = new QPushButton(QStringLiteral("Salvar"), dados);
    auto *cancelar = new QPushButton(QStringLiteral("Cancelar"), dados);
    lg->addWidget(salvar, 4, 1);
    lg->addWidget(cancelar, 4, 2);
    connect(salvar, &QPushButton::clicked, this, &TfrmAgendaSemanal::SalvarDados);
    connect(cancelar, &QPushButton::clicked, this, [this] { subpaginas->setCurrentIndex(0); });
    // The text and the three ids are cleared together because SalvarDados sends both. After this
    // IncluirAnimal refuses to run until a person is chosen again, as pessoaId is 0.
    connect(limpa, &QPushButton::clicked, this, [this] {
        edAnimal->clear();
        animalId = enderecoId = pessoaId = 0;
    });
    connect(pesquisa, &QPushButton::clicked, this, &TfrmAgendaSemanal::PesquisaAnimal);
    return dados;
}

// Lets the user pick an animal and fills the form and its ids from the chosen row. Cancelling or
// an empty result leaves the form unchanged. The fields are read while the search window still
// exists, since the query belongs to it.
void TfrmAgendaSemanal::PesquisaAnimal()
{
    try
    {
        TdfmPesquisar p(this);
        p.Pesquisar_Pessoa_Animal();
        if (p.result() != QDialog::Accepted || p.qrDados->isEmpty())
            return;
        animalId = p.qrDados->fieldByName(QStringLiteral("Código")).asInteger();
        enderecoId = p.qrDados->fieldByName(QStringLiteral("id_pessoa_endereco")).asInteger();
        pessoaId = p.qrDados->fieldByName(QStringLiteral("id_pessoa")).asInteger();
        edAnimal->setText(p.qrDados->fieldByName(QStringLiteral("Animal")).asString() + QStringLiteral("(") +
                          p.qrDados->fieldByName(QStringLiteral("Proprietário")).asString() + QStringLiteral(")"));
    }
    catch (const std::exception &e)
    {
        Mensagem(QStringLiteral("Erro... ") + TextoErro(e), MsgError);
    }
}

// Connects the widgets of both pages, so it must run after they are built. The values the
// constructor sets afterwards are guarded with signal blockers.
void TfrmAgendaSemanal::ligaSinais()
{
    // Copies the hour of the selected row into the editor, so GravaMudancaHorario starts from the
    // slot's present time. A cell may be missing while the grid is empty, hence the null check.
    connect(gridDetalhe, &QTableWidget::itemSelectionChanged, this, [this] {
        const int r = gridDetalhe->currentRow();
        if (r >= 0 && gridDetalhe->item(r, 4))
            edHora->setTime(QTime::fromString(gridDetalhe->item(r, 4)->text(), QStringLiteral("HH:mm")));
    });

    // Switching modes toggles both radio buttons, one off and one on. Acting only on the one
    // turned on runs setModoFixo once per switch.
    connect(rbSemana, &QRadioButton::toggled, this, [this](bool on) {
        if (on)
            setModoFixo(false);
    });
    connect(rbFixa, &QRadioButton::toggled, this, [this](bool on) {
        if (on)
            setModoFixo(true);
    });
    connect(btnAnterior, &QPushButton::clicked, this, &TfrmAgendaSemanal::SemanaAnterior);
    connect(btnSeguinte, &QPushButton::clicked, this, &TfrmAgendaSemanal::SemanaSeguinte);
    connect(edAno, &QSpinBox::valueChanged, this, [this] { AbreSemana(); });
    // Ticking the box is what enables the copy button, and unticking it from code in
    // CopiarFixaSemana disables the button again.
    connect(chkHabilitarCopia, &QCheckBox::toggled, btnCopiar, &QPushButton::setEnabled);
    connect(btnCopiar, &QPushButton::clicked, this, &TfrmAgendaSemanal::CopiarFixaSemana);
}

// Defined here because the unique_ptr in fAgenda needs the complete TAgendaSemanal type to delete
// it.
TfrmAgendaSemanal::~TfrmAgendaSemanal() = default;

bool TfrmAgendaSemanal::modoFixo() const
{
    return rbFixa->isChecked();
}

// Sets the mode, shows or hides the year and week controls, and reloads all days. It can be called
// by the radio buttons and from code, as after a copy.
void TfrmAgendaSemanal::setModoFixo(bool fixo)
{
    {
        // Without the blockers these changes would call this method again through toggled. Qt
        // ignores unchecking the active button of an exclusive group, so with fixo true it is the
        // second line that really switches both.
        const QSignalBlocker a(rbSemana), b(rbFixa);
        rbSemana->setChecked(!fixo);
        rbFixa->setChecked(fixo);
    }
    edAno->setVisible(!fixo);
    btnAnterior->setVisible(!fixo);
    btnSeguinte->setVisible(!fixo);
    lblSemana->setVisible(!fixo);
    AbreSemana();
}

// Stops at week 1 and does not pass into the previous year; the user changes the year in edAno.
// The week is reloaded even when the number did not move.
void TfrmAgendaSemanal::SemanaAnterior()
{
    if (semana > 1)
        --semana;
    AbreSemana();
}

// Stops at the last week of the chosen year, which is 52 or 53 by the ISO calendar.
void TfrmAgendaSemanal::SemanaSeguinte()
{
    if (semana < SemanasISO(edAno->value()))
        ++semana;
    AbreSemana();
}

// Brings the label, the seven dates and the grids in line with edAno and semana. The dates are
// written in fixed mode too, only hidden, so DiaCerto can still read them.
void TfrmAgendaSemanal::AbreSemana()
{
    // A year change can leave week 53 on a year of 52.
    semana = std::min(semana, SemanasISO(edAno->value()));
    lblSemana->setText(QString::number(semana));
    for (int d = 1; d <= 7; ++d)
    {
        datas[d - 1]->setText(DataDaSemana(edAno->value(), semana, d).toString(QStringLiteral("dd/MM/yyyy")));
        datas[d - 1]->setVisible(!modoFixo());
    }
    // The argument 0 asks for all days. The labels have to be written before this call, because
    // AbreTabelas takes its dates from them in week mode.
    AbreTabelas(0);
}

// The date label is the store for the day's date: this parses its text back. The format has to
// stay the same as in AbreSemana, or the result becomes an invalid date. A day outside 1 to 7 also
// gives an invalid date.
QDate TfrmAgendaSemanal::DiaCerto(int dia) const
{
    if (dia < 1 || dia > 7)
        return QDate();
    return QDate::fromString(datas[dia - 1]->text(), QStringLiteral("dd/MM/yyyy"));
}

// Replaces the contents of a day grid, or of the detail grid when detalhe is true. The two forms
// have 4 and 8 values in the order of their headers, and setItem deletes the cell it replaces.
void TfrmAgendaSemanal::preencheGrid(QTableWidget *g, const TDBResult &r, bool detalhe)
{
    // Keeps the refill from firing selection handlers, which would change diaSelecionado or edHora
    // while the rows are half written.
    const QSignalBlocker b(g);
    g->setRowCount(r.rows.size());
    for (int i = 0; i < r.rows.size(); ++i)
    {
        QStringList v;
        if (detalhe)
            v = {simNao(r.value(i, QStringLiteral("age_buscar"))),
                 r.value(i, QStringLiteral("age_caption")).toString(),
                 r.value(i, QStringLiteral("age_messagem")).toString(),
                 hora(r.value(i, QStringLiteral("age_pet_checkin_data_hora"))),
                 hora(r.value(i, QStringLiteral("age_start_age"))),
                 RotuloEstado(r.value(i, QStringLiteral("age_state"))),
                 simNao(r.value(i, QStringLiteral("age_pet_ligacao_realizada"))),
                 hora(r.value(i, QStringLiteral("age_pet_checkout_data_hora")))};
        else
            v = {simNao(r.value(i, QStringLiteral("age_buscar"))), r.value(i, QStringLiteral("age_caption")).toString(),
                 r.value(i, QStringLiteral("age_messagem")).toString(),
                 hora(r.value(i, QStringLiteral("age_start_age")))};
        const bool prioridade = r.value(i, QStringLiteral("age_prioridade")).toInt() > 0;
        for (int c = 0; c < v.size(); ++c)
        {
            auto *it = new QTableWidgetItem(v[c]);
            // Each cell of a row carries the slot id, and the next role its full start date and
            // time. The visible text shows only the hour, so the code reads identity and date from
            // these roles.
            it->setData(Qt::UserRole, r.value(i, QStringLiteral("id")));
            it->setData(Qt::UserRole + 1, r.value(i, QStringLiteral("age_start_age")));
            // The check-in time only the detail has, for its questions.
            if (detalhe)
                it->setData(Qt::UserRole + 2, r.value(i, QStringLiteral("age_pet_checkin_data_hora")));
            if (detalhe && prioridade)
            {
                QFont f = it->font();
                f.setBold(true);
                it->setFont(f);
                it->setForeground(Qt::red);
            }
            g->setItem(i, c, it);
        }
    }
}

// Reloads one day, or all seven when dia is 0. Each day has its own try, so an error in one is
// shown and the others are still loaded; the failed day keeps its earlier rows.
void TfrmAgendaSemanal::AbreTabelas(int dia)
{
    for (int d = 1; d <= 7; ++d)
    {
        if (dia != 0 && d != dia)
            continue;
        const QDate data = modoFixo() ? DataFixa(d) : DiaCerto(d);
        QTableWidget *g = grids[d - 1];
        try
        {
            preencheGrid(g, fAgenda->Dia(data), false);
        }
        catch (const std::exception &e)
        {
            Mensagem(TextoErro(e), MsgError);
        }
        // The remembered slot is looked for only when a single day is reloaded: with dia 0 the
        // test d == dia is false for all days. If the slot is no longer listed, the loop ends
        // without moving the selection.
        if (slotLembrado > 0 && d == dia)
            for (int r = 0; r < g->rowCount(); ++r)
                if (g->item(r, 0)->data(Qt::UserRole).toInt() == slotLembrado)
                {
                    // The row is restored silently, so SelecionaDia is not triggered by it.
                    const QSignalBlocker b(g);
                    g->setCurrentCell(r, 1);
                }
    }
}

void TfrmAgendaSemanal::SelecionaDia(int dia)
{
    diaSelecionado = dia;
}

// Returns the slot id of the current row in the selected day's grid, or 0 when there is none;
// callers treat 0 as nothing to do. diaSelecionado must lie between 1 and 7, as it is used as an
// index here.
int TfrmAgendaSemanal::slotSelecionado() const
{
    const QTableWidget *g = grids[diaSelecionado - 1];
    const int r = g->currentRow();
    return r >= 0 && g->item(r, 0) ? g->item(r, 0)->data(Qt::UserRole).toInt() : 0;
}

// Passes the day and the start of a reference slot to NovoHorarioVazio, then reloads that day with
// the new slot selected. If the call throws, slotLembrado keeps its earlier value.
void TfrmAgendaSemanal::CriarNovoHorarioVazio()
{
    const QTableWidget *g = grids[diaSelecionado - 1];
    std::optional<QDateTime> inicio;
    // Takes the current row, or row 0 when none is current, or -1 when the day is empty. In the
    // last case inicio stays without a value, and the day alone is passed.
    const int r = g->rowCount() > 0 ? std::max(g->currentRow(), 0) : -1;
    if (r >= 0)
        inicio = g->item(r, 0)->data(Qt::UserRole + 1).toDateTime();
    const QDate dia = modoFixo() ? DataFixa(diaSelecionado) : DiaCerto(diaSelecionado);
    try
    {
        slotLembrado = fAgenda->NovoHorarioVazio(dia, inicio);
    }
    catch (const std::exception &e)
    {
        Mensagem(TextoErro(e), MsgError);
    }
    AbreTabelas(diaSelecionado);
}

// Deletes the selected slot and reloads its day, also after an error, so the grid shows what is
// stored. No confirmation is asked here.
void TfrmAgendaSemanal::ApagarHorarioSelecionado()
{
    const int id = slotSelecionado();
    if (id <= 0)
        return;
    try
    {
        fAgenda->ApagaHorario(id);
    }
    catch (const std::exception &e)
    {
        Mensagem(TextoErro(e), MsgError);
    }
    AbreTabelas(diaSelecionado);
}

// Opens the detail page on the current row's day and returns whether it did. It needs a row, and
// in fixed mode also the permission for the fixed agenda.
bool TfrmAgendaSemanal::AbreDia(int dia)
{
    SelecionaDia(dia);
    if (modoFixo() && !PermissaoConcedida(PERM_AGENDA_AGENDA_SEMANAL_AGENDA_FIXA))
        return false;
    const QTableWidget *g = grids[dia - 1];
    const int r = g->currentRow();
    if (r < 0 || !g->item(r, 0))
        return false;
    // The date comes from the slot itself and not from the label, so the same line serves the week
    // and the fixed agenda.
    const QDateTime inicio = g->item(r, 0)->data(Qt::UserRole + 1).toDateTime();
    lblDiaCaption->setText(NomeDiaMaiusculo(dia) +
                           (modoFixo() ? QStringLiteral(" (Agenda FIXA)") : QStringLiteral(" (Agenda da SEMANA)")));
    cbImpressao->setCurrentIndex(modoFixo() ? 0 : 1);
    abreDetalhe(inicio.date(), g->item(r, 0)->data(Qt::UserRole).toInt());
    subpaginas->setCurrentIndex(0);
    paginas->setCurrentIndex(1);
    return true;
}

// Loads the detail of a date and selects the given slot again by id, which also works after the
// row has moved. The date is kept in dataDetalhe, for the actions that reload and for printing.
void TfrmAgendaSemanal::abreDetalhe(const QDate &data, int slot)
{
    dataDetalhe = data;
    lblDiaData->setText(data.toString(QStringLiteral("dd/MM/yyyy")));
    try
    {
        preencheGrid(gridDetalhe, fAgenda->DiaDetalhe(data), true);
    }
    catch (const std::exception &e)
    {
        Mensagem(TextoErro(e), MsgError);
    }
    for (int r = 0; r < gridDetalhe->rowCount(); ++r)
        if (gridDetalhe->item(r, 0)->data(Qt::UserRole).toInt() == slot)
            gridDetalhe->setCurrentCell(r, 1);
}

// Returns the id of the slot selected in the detail, or 0 without a selection. An id above 0 also
// tells the callers that the current row and its column 0 cell exist.
int TfrmAgendaSemanal::slotDetalhe() const
{
    const int r = gridDetalhe->currentRow();
    return r >= 0 && gridDetalhe->item(r, 0) ? gridDetalhe->item(r, 0)->data(Qt::UserRole).toInt() : 0;
}

// Remembers the detail's slot before the day is reloaded, so that AbreTabelas selects it in the
// week page. Only this day is read again, as the detail works on a single day.
void TfrmAgendaSemanal::Voltar()
{
    slotLembrado = slotDetalhe();
    AbreTabelas(diaSelecionado);
    paginas->setCurrentIndex(0);
}

namespace
{
// The time dialog, starting at the slot's check-in time or now; nullopt when cancelled.
std::optional<QTime> perguntaHora(const QVariant &checkin)
{
    QString h = checkin.isNull() ? QString() : checkin.toDateTime().time().toString(QStringLiteral("HH:mm:ss"));
    if (!InputComHora(h))
        return std::nullopt;
    return QTime::fromString(h, QStringLiteral("HH:mm:ss"));
}
} // namespace

// Asks for the time and passes it to MarcaCheckin. Cancelling the dialog does not skip the call:
// it is made with nullopt in place of a time. The other detail actions follow the same shape of id
// check, call, message on error and reload.
void TfrmAgendaSemanal::CheckinClick()
{
    const int id = slotDetalhe();
    if (id <= 0)
        return;
    try
    {
        fAgenda->MarcaCheckin(id,
                              perguntaHora(gridDetalhe->item(gridDetalhe->currentRow(), 0)->data(Qt::UserRole + 2)));
    }
    catch (const std::exception &e)
    {
        Mensagem(TextoErro(e), MsgError);
    }
    abreDetalhe(dataDetalhe, id);
}

void TfrmAgendaSemanal::CheckoutClick()
{
    const int id = slotDetalhe();
    if (id <= 0)
        return;
    try
    {
        fAgenda->MarcaCheckout(id,
                               perguntaHora(gridDetalhe->item(gridDetalhe->currentRow(), 0)->data(Qt::UserRole + 2)));
    }
    catch (const std::exception &e)
    {
        Mensagem(TextoErro(e), MsgError);
    }
    abreDetalhe(dataDetalhe, id);
}

// Records the call for the selected slot, with no dialog. The reload refreshes the "L" column,
// which is filled from age_pet_ligacao_realizada.
void TfrmAgendaSemanal::LigouClick()
{
    const int id = slotDetalhe();
    if (id <= 0)
        return;
    try
    {
        fAgenda->Ligou(id);
    }
    catch (const std::exception &e)
    {
        Mensagem(TextoErro(e), MsgError);
    }
    abreDetalhe(dataDetalhe, id);
}

void TfrmAgendaSemanal::ProntoClick()
{
    const int id = slotDetalhe();
    if (id <= 0)
        return;
    try
    {
        fAgenda->Pronto(id);
    }
    catch (const std::exception &e)
    {
        Mensagem(TextoErro(e), MsgError);
    }
    abreDetalhe(dataDetalhe, id);
}

// The effect is visible after the reload: a slot whose age_prioridade is above 0 is drawn in bold
// red in the detail.
void TfrmAgendaSemanal::PrioridadeClick()
{
    const int id = slotDetalhe();
    if (id <= 0)
        return;
    try
    {
        fAgenda->Prioridade(id);
    }
    catch (const std::exception &e)
    {
        Mensagem(TextoErro(e), MsgError);
    }
    abreDetalhe(dataDetalhe, id);
}

// Writes the time in edHora to the selected slot. Selecting another row overwrites that editor, so
// the user has to pick the slot first and change the time afterwards.
void TfrmAgendaSemanal::GravaMudancaHorario()
{
    const int id = slotDetalhe();
    if (id <= 0)
        return;
    try
    {
        fAgenda->MudaHora(id, edHora->time());
    }
    catch (const std::exception &e)
    {
        Mensagem(TextoErro(e), MsgError);
    }
    abreDetalhe(dataDetalhe, id);
}

// Moves the selected slot down or up. Only week mode asks for a permission here; for the fixed
// agenda AbreDia has already checked one before the detail opened. Selecting by id after the
// reload lets repeated clicks keep moving the same slot.
void TfrmAgendaSemanal::Ordena(bool descer)
{
    const int id = slotDetalhe();
    if (id <= 0)
        return;
    if (!modoFixo() && !PermissaoConcedida(PERM_AGENDA_AGENDA_SEMANAL_AGENDA_SEMANA_ORDEM))
        return;
    try
    {
        fAgenda->Ordena(id, descer, modoFixo());
    }
    catch (const std::exception &e)
    {
        Mensagem(TextoErro(e), MsgError);
    }
    abreDetalhe(dataDetalhe, id);
}

// Reads the slot afresh and fills the form. The form page is shown only after a successful read:
// with no data or an error the buttons stay in view.
void TfrmAgendaSemanal::AlterarDados()
{
    const int id = slotDetalhe();
    if (id <= 0)
        return;
    try
    {
        const std::optional<TDadosSlot> d = fAgenda->LeDados(id);
        if (!d)
            return;
        // Takes the caption up to its first space, which drops the mode text in brackets, and adds
        // the hour. A slot without a valid start leaves the hour blank.
        lblDadosHora->setText(lblDiaCaption->text().section(QLatin1Char(' '), 0, 0) + QStringLiteral(" - ") +
                              (d->inicio.isValid() ? d->inicio.time().toString(QStringLiteral("HH:mm")) : QString()));
        edAnimal->setText(d->texto);
        animalId = d->animal;
        enderecoId = d->endereco;
        pessoaId = d->pessoa;
        chkBuscar->setChecked(d->buscar);
        edObs->setText(d->obs);
    }
    catch (const std::exception &e)
    {
        Mensagem(TextoErro(e), MsgError);
        return;
    }
    subpaginas->setCurrentIndex(1);
}

// Saves the form to the slot still selected in the detail. On an error it returns with the form
// open, so the typed values are not lost. On success both the week grid and the detail are
// reloaded before the buttons come back.
void TfrmAgendaSemanal::SalvarDados()
{
    const int id = slotDetalhe();
    if (id <= 0)
        return;
    try
    {
        fAgenda->GravaDados(id, animalId, chkBuscar->isChecked(), edAnimal->text(), edObs->text(), enderecoId);
    }
    catch (const std::exception &e)
    {
        Mensagem(TextoErro(e), MsgError);
        return;
    }
    AbreTabelas(diaSelecionado);
    abreDetalhe(dataDetalhe, id);
    subpaginas->setCurrentIndex(0);
}

// Overwrites the week chosen by edAno and semana with the fixed agenda, after confirmation. Those
// two values count even in fixed mode, when their controls are hidden.
void TfrmAgendaSemanal::CopiarFixaSemana()
{
    // Unticking the box disables the copy button through its signal. It happens before the
    // question, so a new tick is needed for the next copy even if the answer is no.
    chkHabilitarCopia->setChecked(false);
    if (Mensagem(QStringLiteral("Confirma copiar dados da Semana Fixa para a Semana selecionada(copia por cima)?"),
                 MsgQuestion) != mrYes)
        return;
    rbSemana->parentWidget()->setEnabled(false);
    try
    {
        TAguarde espera(this, QStringLiteral("Apagando semana selecionada!"));
        // The callback changes the wait text from deleting to copying. The wait notice lives
        // inside the try block, so it is gone before either message box is shown.
        fAgenda->CopiaFixaParaSemana(edAno->value(), semana, [this] {
            Aguarde(this, QStringLiteral("Copiando Semana Fixa para Semana selecionada!"));
        });
    }
    catch (const std::exception &e)
    {
        rbSemana->parentWidget()->setEnabled(true);
        Mensagem(TextoErro(e), MsgError);
        return;
    }
    // Switches to week mode and reloads, so the user sees the copied week whichever mode was
    // active before.
    setModoFixo(false);
    Mensagem(QStringLiteral("Semana Copiada com sucesso!"), MsgInformation);
    rbSemana->parentWidget()->setEnabled(true);
}

// Collects the report parameters for the date in the detail. The first print type sends pFrente as
// 1 and asks nothing; the other sends 0 and asks whether to include finished slots, with "no" as
// the default answer.
void TfrmAgendaSemanal::Imprimir()
{
    // The single quotes are part of the parameter's value, around the date in year-month-day
    // order.
    QVariantMap v{{QStringLiteral("pData"), QStringLiteral("'%1'").arg(dataDetalhe.toString(Qt::ISODate))}};
    if (cbImpressao->currentIndex() == 0)
        v.insert(QStringLiteral("pFrente"), QStringLiteral("1"));
    else
    {
        const bool todos = Mensagem(QStringLiteral("Deseja mostrar os realizados?"), QStringLiteral("TIPO RELATÓRIO"),
                                    MsgQuestion, lNao) == mrYes;
        v.insert(QStringLiteral("pTodos"), todos ? QStringLiteral("1") : QStringLiteral("0"));
        v.insert(QStringLiteral("pFrente"), QStringLiteral("0"));
    }
    ImprimeRelatorioAgenda(60, v);
}

// Registers a new animal for the person in the form and puts it into the form. The slot itself is
// not written until SalvarDados runs. It returns false when no person is chosen or the window is
// cancelled, leaving the form unchanged.
bool TfrmAgendaSemanal::IncluirAnimal()
{
    if (pessoaId <= 0)
    {
        Mensagem(QStringLiteral("Selecione uma pessoa!"), MsgInformation);
        return false;
    }
    TdfmAgenda_PropriedadeCadRapido r(this);
    r.setWindowTitle(QStringLiteral("Novo Animal para ") + edAnimal->text());
    r.carrega(pessoaId, 0);
    if (!abreNovoAnimal(r))
        return false;
    animalId = r.animal;
    // Builds the same animal(owner) text as PesquisaAnimal, so a trimmed name "Rex" with an owner
    // "Owner" gives "Rex(Owner)".
    edAnimal->setText(r.edNome->text().trimmed() + QStringLiteral("(") + fAgenda->NomePessoa(pessoaId) +
                      QStringLiteral(")"));
    return true;
}
