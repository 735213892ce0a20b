/*
 * Builds the schedule window around one calendar widget and keeps that widget fed from the
 * database. AbreEventos reads the bookings and hands them over as a whole, and the booking actions
 * call it again afterwards instead of patching the view. The list of types at the side decides the
 * calendar's resource groups, filled by MostrarGrupos on show and read by reconstroiRecursos when
 * a tick changes. Editing, status and deletion work on the calendar's selected event, so whoever
 * starts them must have set that selection first.
 */
#include "scheduling/unAgenda.h"

#include "core/uMensagem.h"
#include "core/uRotinas.h"
#include "core/uIniFile.h"
#include "core/uParametro.h"
#include "core/unDM.h"
#include "scheduling/uAgendaCompromisso.h"
#include "scheduling/uAgendaCores.h"
#include "scheduling/uAgendaImportacao.h"
#include "scheduling/uAgendaRegras.h"
#include "scheduling/unAgenda_NovoEditar.h"

#include <QCalendarWidget>
#include <QCheckBox>
#include <QComboBox>
#include <QCoreApplication>
#include <QCursor>
#include <QFileDialog>
#include <QMenuBar>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QListWidget>
#include <QMenu>
#include <QMessageBox>
#include <QProgressBar>
#include <QPushButton>
#include <QScrollArea>
#include <QScrollBar>
#include <QTimer>
#include <QVBoxLayout>

// The order matters: montaLado creates the navigator and the list, the calendar follows, and
// ligaSinais connects them only once all exist. The window deletes itself on close, so it must be
// created with new and its pointer dropped after that.
TdfmAgenda::TdfmAgenda(QWidget *parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("dfmAgenda"));
    setWindowTitle(QStringLiteral("Agenda"));
    setAttribute(Qt::WA_DeleteOnClose);
    auto *raiz = new QVBoxLayout(this);
    auto *menu = new QMenuBar(this);
    menu->addMenu(QStringLiteral("Configurações"))->addAction(QStringLiteral("Importar"), this, &TdfmAgenda::Importar);
    raiz->setMenuBar(menu);
    // The dialog returns an empty string when cancelled, and Importar stops on it; a replacement
    // must keep that meaning.
    escolheArquivo = [this] {
        return QFileDialog::getOpenFileName(this, QStringLiteral("Importar"), QString(),
                                            QStringLiteral("Firebird (*.fdb *.gdb);;Todos (*)"));
    };
    auto *cab = new QLabel(QStringLiteral("A G E N D A"), this);
    cab->setAlignment(Qt::AlignCenter);
    raiz->addWidget(cab);
    auto *meio = new QHBoxLayout;
    meio->addLayout(montaLado());
    calendario = new TCalendarioAgenda(this);
    rolagem = new QScrollArea(this);
    rolagem->setWidgetResizable(true);
    rolagem->setWidget(calendario);
    meio->addWidget(rolagem, 1);
    raiz->addLayout(meio, 1);
    raiz->addLayout(montaBotoes());
    ligaSinais();
    progresso->hide();
    lblImportando->hide();
    // The navigator opens on the schedule's today (the server's), the day the view shows.
    navegador->setSelectedDate(HojeAgenda());
    // Needed besides the signal: selectionChanged fires only when the date differs from the one
    // the navigator already had, so with equal workstation and server dates the line above emits
    // nothing.
    calendario->setData(navegador->selectedDate());
}

// Apart from the "Hoje" link, nothing is connected here. Filling cbVisao makes its first entry
// current while no handler listens, which matters because calendario does not exist yet at this
// point.
QVBoxLayout *TdfmAgenda::montaLado()
{
    auto *lado = new QVBoxLayout;
    navegador = new QCalendarWidget(this);
    lado->addWidget(navegador);
    auto *hoje = new QLabel(QStringLiteral("<a href=\"hoje\">Hoje</a>"), this);
    lado->addWidget(hoje);
    connect(hoje, &QLabel::linkActivated, this, &TdfmAgenda::Hoje);
    cbVisao = new QComboBox(this);
    cbVisao->addItems({QStringLiteral("Dia"), QStringLiteral("Semana"), QStringLiteral("Mês")});
    lado->addWidget(cbVisao);
    chkMostrarTodos = new QCheckBox(QStringLiteral("Mostrar Todos"), this);
    lado->addWidget(chkMostrarTodos);
    lstTipos = new QListWidget(this);
    lado->addWidget(lstTipos);
    // The colours come from the same CorDoEstado that AbreEventos uses for corEstado, so the key
    // follows any change of the state colours.
    struct
    {
        const char *texto;
        QColor cor;
    } legenda[] = {{"Em Aberto", AgendaCores::CorDoEstado(0)},
                   {"Em Execução", AgendaCores::CorDoEstado(1)},
                   {"Executado", AgendaCores::CorDoEstado(2)},
                   {"Adiado", AgendaCores::CorDoEstado(3)}};
    for (const auto &l : legenda)
    {
        auto *lb = new QLabel(QString::fromUtf8(l.texto), this);
        // A label does not paint its own background by default; without this the Window colour set
        // below would not show.
        lb->setAutoFillBackground(true);
        QPalette p = lb->palette();
        p.setColor(QPalette::Window, l.cor);
        lb->setPalette(p);
        lado->addWidget(lb);
    }
    progresso = new QProgressBar(this);
    lblImportando = new QLabel(QStringLiteral("Importando..."), this);
    lado->addWidget(progresso);
    lado->addWidget(lblImportando);
    lado->addStretch();
    return lado;
}

QHBoxLayout *TdfmAgenda::montaBotoes()
{
    auto *botoes = new QHBoxLayout;
    auto *novo = new QPushButton(QStringLiteral("&Novo (F2)"), this);
    auto *alterar = new QPushButton(QStringLiteral("&Alterar (F3)"), this);
    auto *excluir = new QPushButton(QStringLiteral("&Excluir (F8)"), this);
    auto *fechar = new QPushButton(QStringLiteral("&Fechar"), this);
    for (auto *b : {novo, alterar, excluir, fechar})
        botoes->addWidget(b);
    connect(novo, &QPushButton::clicked, this, [this] { Novo(momentoSobOPonteiro()); });
    connect(alterar, &QPushButton::clicked, this, &TdfmAgenda::Alterar);
    connect(excluir, &QPushButton::clicked, this, &TdfmAgenda::Excluir);
    connect(fechar, &QPushButton::clicked, this, &QWidget::close);
    return botoes;
}

void TdfmAgenda::ligaSinais()
{
    connect(navegador, &QCalendarWidget::selectionChanged, this, [this] {
        calendario->setData(navegador->selectedDate());
        RolaParaEventos();
    });
    // The combo index is cast straight to TVisao, so the entries added in montaLado must stay in
    // the order of that enum.
    connect(cbVisao, &QComboBox::currentIndexChanged, this,
            [this](int i) { calendario->setVisao(static_cast<TCalendarioAgenda::TVisao>(i)); });
    connect(chkMostrarTodos, &QCheckBox::toggled, this, &TdfmAgenda::SetCheckList);
    // Fires for each item changed, by code as well as by the user; methods that change many items
    // block the list's signals first.
    connect(lstTipos, &QListWidget::itemChanged, this, &TdfmAgenda::reconstroiRecursos);
    connect(calendario, &TCalendarioAgenda::eventoDuploClique, this, [this] { Alterar(); });
    connect(calendario, &TCalendarioAgenda::areaDuploClique, this, [this](const QDateTime &m) { Novo(m); });
    connect(calendario, &TCalendarioAgenda::menuArea, this, [this](const QDateTime &m, const QPoint &g) {
        QMenu menu;
        menu.addAction(QStringLiteral("Novo Agendamento"), this, [this, m] { Novo(m); });
        menu.exec(g);
    });
    connect(calendario, &TCalendarioAgenda::menuEvento, this, &TdfmAgenda::MenuEvento);
}

void TdfmAgenda::MenuEvento(int id, const QPoint &g)
{
    // Every entry acts on the booking the menu was opened on, whatever the selection is when it is chosen.
    const auto sobre = [this, id](auto acao) {
        // The returned closure holds its own copies of the id and the action; the auto parameter
        // lets it wrap a lambda of any type.
        return [this, id, acao] {
            calendario->selecionaEvento(id);
            acao();
        };
    };
    QMenu menu;
    menu.setObjectName(QStringLiteral("pmEvento"));
    menu.addAction(QStringLiteral("Editar Agendamento"), this, sobre([this] { Alterar(); }));
    QMenu *status = menu.addMenu(QStringLiteral("Status"));
    status->setObjectName(QStringLiteral("pmStatus"));
    const char *estados[] = {"Aberto", "Em Execução", "Executado", "Adiado"};
    // The position in estados is the state that gets written: "Executado" is entry 2 and calls
    // SetStatus(2). Reordering the texts would change the stored values.
    for (int e = 0; e < 4; ++e)
        status->addAction(QString::fromUtf8(estados[e]), this, sobre([this, e] { SetStatus(e); }));
    menu.addSeparator();
    menu.addAction(QStringLiteral("Excluir"), this, sobre([this] { Excluir(); }));
    // Selects the event even when the menu is then dismissed without a choice.
    calendario->selecionaEvento(id);
    menu.exec(g);
}

// Runs on every show, not just the first, so a window that was hidden reads its bookings and types
// again.
void TdfmAgenda::showEvent(QShowEvent *e)
{
    QWidget::showEvent(e);
    progresso->hide();
    lblImportando->hide();
    AbreEventos();
    MostrarGrupos(chkMostrarTodos->isChecked());
}

// The vector is completed before setEventos, so an exception in the query or in a row leaves the
// calendar with the events it had.
void TdfmAgenda::AbreEventos()
{
    try
    {
        const TDBResult r = EventosAgenda(*DM->unConn);
        QVector<TEventoAgenda> eventos;
        for (int i = 0; i < r.rows.size(); ++i)
        {
            TEventoAgenda e;
            e.id = r.value(i, QStringLiteral("id")).toInt();
            e.inicio = r.value(i, QStringLiteral("age_start_age")).toDateTime();
            e.fim = r.value(i, QStringLiteral("age_finish")).toDateTime();
            e.texto = r.value(i, QStringLiteral("texto")).toString();
            e.local = r.value(i, QStringLiteral("age_location")).toString();
            e.animal = r.value(i, QStringLiteral("animal")).toString();
            e.servico = r.value(i, QStringLiteral("servico")).toString();
            const QVariant cor = r.value(i, QStringLiteral("age_labelcolor"));
            // A null colour keeps the default of TEventoAgenda; toInt would turn it into 0 and ask
            // for the colour of that value.
            if (!cor.isNull())
                e.cor = AgendaCores::CorDoValor(cor.toInt());
            e.recurso = r.value(i, QStringLiteral("age_resourceid")).toInt();
            // Passed as a QVariant, so a null state still differs from state 0 when it reaches
            // CorDoEstado.
            e.corEstado = AgendaCores::CorDoEstado(r.value(i, QStringLiteral("age_state")));
            eventos.push_back(e);
        }
        calendario->setEventos(eventos);
        RolaParaEventos();
    }
    catch (const std::exception &e)
    {
        QMessageBox::warning(this, windowTitle(), TextoErro(e));
    }
}

// With `recursos` false the calendar gets an empty resource list. When the query returns no type,
// the entries already in lstTipos stay, but the resources are still replaced by an empty list.
void TdfmAgenda::MostrarGrupos(bool recursos)
{
    try
    {
        const TDBResult r = TiposCompromisso(*DM->unConn);
        if (!r.isEmpty())
        {
            // Without the blocker, clearing and ticking items here would run reconstroiRecursos in
            // the middle of the refill.
            const QSignalBlocker b(lstTipos);
            lstTipos->clear();
            for (int i = 0; i < r.rows.size(); ++i)
            {
                auto *it = new QListWidgetItem(r.value(i, QStringLiteral("nome")).toString(), lstTipos);
                // reconstroiRecursos reads the id back from this role to build the resources.
                it->setData(Qt::UserRole, r.value(i, QStringLiteral("id")));
                it->setFlags(it->flags() | Qt::ItemIsUserCheckable);
                // An item shows a check box only once it has a check state, so even the unticked
                // state must be set.
                it->setCheckState(Qt::Unchecked);
            }
        }
        QVector<TRecursoAgenda> rec;
        if (recursos)
            for (int i = 0; i < r.rows.size(); ++i)
                rec.push_back(
                    {r.value(i, QStringLiteral("id")).toInt(), r.value(i, QStringLiteral("nome")).toString()});
        calendario->setRecursos(rec);
    }
    catch (const std::exception &e)
    {
        QMessageBox::warning(this, windowTitle(), TextoErro(e));
    }
}

// The blocker lives in the inner block only. With 12 types the calendar gets one new resource list
// at the end instead of up to 12.
void TdfmAgenda::SetCheckList(bool marcado)
{
    {
        const QSignalBlocker b(lstTipos);
        for (int i = 0; i < lstTipos->count(); ++i)
            lstTipos->item(i)->setCheckState(marcado ? Qt::Checked : Qt::Unchecked);
    }
    reconstroiRecursos();
}

void TdfmAgenda::reconstroiRecursos()
{
    QVector<TRecursoAgenda> rec;
    for (int i = 0; i < lstTipos->count(); ++i)
        if (lstTipos->item(i)->checkState() == Qt::Checked)
            rec.push_back({lstTipos->item(i)->data(Qt::UserRole).toInt(), lstTipos->item(i)->text()});
    calendario->setRecursos(rec);
}

// Without a selected event nothing happens. The reload also runs after a failure, so the view
// shows the state that is stored.
void TdfmAgenda::SetStatus(int estado)
{
    const int id = calendario->eventoSelecionado();
    if (id <= 0)
        return;
    try
    {
        MudaEstadoCompromisso(*DM->unConn, id, estado);
    }
    catch (const std::exception &e)
    {
        Mensagem(TextoErro(e), MsgInformation);
    }
    AbreEventos();
}

// The id -1 opens the editor for a new booking, where Alterar passes an existing id. An invalid
// moment, as from a point outside the days, is replaced by the current schedule time.
int TdfmAgenda::Novo(const QDateTime &momento)
{
    TdfmAgenda_NovoEditar editor(this);
    editor.inicio = momento.isValid() ? momento : RelogioAgenda();
    const int r = editor.AbreForm(-1);
    if (r == QDialog::Accepted)
        AbreEventos();
    return r;
}

// With no event selected the caller gets the same result as from a cancelled editor.
int TdfmAgenda::Alterar()
{
    const int id = calendario->eventoSelecionado();
    if (id <= 0)
        return QDialog::Rejected;
    TdfmAgenda_NovoEditar editor(this);
    const int r = editor.AbreForm(id);
    if (r == QDialog::Accepted)
        AbreEventos();
    return r;
}

void TdfmAgenda::Excluir()
{
    const int id = calendario->eventoSelecionado();
    if (id <= 0)
        return;
    // "Não" is the preset button, and any answer other than yes leaves the booking alone.
    if (Mensagem(QStringLiteral("Confirma Exclusão"), QStringLiteral("Excluir"), MsgQuestion, lNao) != mrYes)
        return;
    try
    {
        ExcluiCompromisso(*DM->unConn, id);
        Aguarde(this, QStringLiteral("Excluido com Sucesso"));
        // The notice stays for one second without holding up the reload below. With `this` as
        // context the timer is dropped if the window is destroyed first.
        QTimer::singleShot(1000, this, [this] { FimAguarde(this); });
    }
    catch (const std::exception &e)
    {
        Mensagem(TextoErro(e), MsgInformation);
    }
    AbreEventos();
}

// Only moves the navigator; its signal updates and scrolls the calendar. When today is already
// selected there is no signal and the view stays where it is.
void TdfmAgenda::Hoje()
{
    navegador->setSelectedDate(HojeAgenda());
}

void TdfmAgenda::keyPressEvent(QKeyEvent *e)
{
    switch (e->key())
    {
    case Qt::Key_F2: Novo(momentoSobOPonteiro()); return;
    case Qt::Key_F3: Alterar(); return;
    case Qt::Key_F8: Excluir(); return;
    case Qt::Key_Escape: return; // Esc does not close the calendar
    // Enter moves the focus on, as Tab does.
    case Qt::Key_Return:
    case Qt::Key_Enter: focusNextChild(); return;
    default: QWidget::keyPressEvent(e);
    }
}

// The whole source file is read into memory before the question is asked, so a file that cannot be
// read or a "Não" leaves the schedule untouched.
void TdfmAgenda::Importar()
{
    const QString arquivo = escolheArquivo();
    if (arquivo.isEmpty())
        return;
    // The other program's administrator account is a setting of the workstation, never built in.
    const TIniFile ini(TParametro::ArquivoIni());
    const QString usuario =
        ini.readString(QStringLiteral("IMPORTACAO_AGENDA"), QStringLiteral("Usuario"), QStringLiteral("SYSDBA"));
    const QString senha = ini.readString(QStringLiteral("IMPORTACAO_AGENDA"), QStringLiteral("Senha"), QString());
    QVector<TLinhaImportacao> linhas;
    try
    {
        linhas = LeCompromissosFirebird(arquivo, usuario, senha, HojeAgenda());
    }
    catch (const std::exception &e)
    {
        Mensagem(TextoErro(e), MsgError);
        return;
    }
    if (Mensagem(QStringLiteral("Conexão Realizada, iniciar importação ?"), QStringLiteral("Importação"), MsgQuestion,
                 lNao) != mrYes)
        return;
    // The bar counts rows: with 40 rows the callback moves it up to 40. With none the range is 0
    // to 0, which Qt draws as a busy bar.
    progresso->setRange(0, int(linhas.size()));
    progresso->show();
    lblImportando->show();
    try
    {
        const TResultadoImportacao r =
            ImportaCompromissos(*DM->unConn, linhas, DM->UserID, RelogioAgenda(), [this](int n) {
                progresso->setValue(n);
                // The import runs in the window's own thread, so the bar is repainted only if
                // events are processed here.
                QCoreApplication::processEvents();
            });
        progresso->hide();
        lblImportando->hide();
        QString texto = QStringLiteral("Importado com sucesso (Total : %1)").arg(r.total);
        // Rows that could not be imported do not raise an error; they are listed below the total,
        // one per line.
        if (!r.falhas.isEmpty())
            texto += QStringLiteral("\nNão importados: ") + r.falhas.join(QStringLiteral("\n"));
        Mensagem(texto, MsgInformation);
    }
    catch (const std::exception &e)
    {
        progresso->hide();
        lblImportando->hide();
        Mensagem(TextoErro(e), MsgError);
    }
    AbreEventos();
}

// The calendar is the widget inside the scroll area, so mapping to it already takes the scroll
// position into account.
QDateTime TdfmAgenda::momentoSobOPonteiro() const
{
    return calendario->dataHoraEm(calendario->mapFromGlobal(QCursor::pos()));
}

void TdfmAgenda::RolaParaEventos()
{
    // The day's first booking in sight below the headers, however late; without one the working morning.
    const int topo = calendario->topoPrimeiroEvento();
    // The scroll bar limits a value to its range, so pending layout changes are applied first to
    // bring that range up to date.
    if (layout())
        layout()->activate();
    // A first booking at 500 gives 480 less the header height, leaving a margin of 20 pixels above
    // it; -1 from topoPrimeiroEvento selects a third of the calendar's height.
    rolagem->verticalScrollBar()->setValue((topo >= 0 ? topo - 20 : calendario->minimumHeight() / 3) -
                                           TCalendarioAgenda::alturaCabecalho());
}
