// unAgendaControleDeReservas: the reservations control window.
#include "scheduling/unAgendaControleDeReservas.h"

#include "core/uFiltroGrade.h"
#include "core/uMensagem.h"
#include "core/unDM.h"
#include "core/unPesquisar.h"

#include <QCalendarWidget>
#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QInputDialog>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTableWidget>
#include <QVBoxLayout>

// Shows the slots of a period in a ticked list and runs the clerk's actions on the ticked rows.
// abreLista is the centre: it remembers the period, reads the rows into linhas and paints one grid
// row for each. The actions get their slot ids from marcados, which pairs grid rows with linhas by
// position, so the two must stay in the same order. Release, swap and lane change end by calling
// abreLista again with the remembered period, which also clears the ticks. Database errors end in
// a message box, and the window stays usable.
QPointer<TdfmAgendaControleDeReservas> dfmAgendaControleDeReservas;

namespace
{
const QString kFalha = QStringLiteral("Houve uma inconsistência durante o processo. Mensagem: ");
const QColor kAtrasado(255, 102, 102);
const QColor kReservado(245, 248, 175);

QPushButton *Botao(const QString &texto, const char *nome)
{
    auto *b = new QPushButton(texto);
    b->setObjectName(QString::fromLatin1(nome));
    return b;
}

// The combos' items: the first five are states 0 to 4, the last one 9.
void Situacoes(QComboBox *cb, const QStringList &nomes)
{
    // The state number travels as item data, since position and number part ways at the end: index
    // 4 carries 4, but index 5 carries 9. Readers must take currentData, not currentIndex.
    for (int i = 0; i < nomes.size(); ++i)
        cb->addItem(nomes[i], i < 5 ? i : 9);
    // Qt selects the first item added to an empty combo by itself, so without this reset the box
    // would start on state 0. Index -1 stands for "nothing chosen": situacaoFiltro and
    // btnConfirmarSituacaoClick both test for it.
    cb->setCurrentIndex(-1);
}
} // namespace

// One function shared by every window. Being a static inside the call, it exists from the first
// use on, whatever the start-up order, and it is returned by reference so that the caller can
// assign to it. It stays empty until then, and calling it empty would throw
// std::bad_function_call, so test it first.
std::function<bool(QWidget *, int)> &TdfmAgendaControleDeReservas::TrocaHorario()
{
    static std::function<bool(QWidget *, int)> f;
    return f;
}

// The order matters: the monta methods create the widgets and give the member pointers their first
// value, ligaSinais connects them, and only then can the dates be set and the list read.
TdfmAgendaControleDeReservas::TdfmAgendaControleDeReservas(QWidget *parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("dfmAgendaControleDeReservas"));
    setWindowTitle(QStringLiteral("Controle de Reservas"));
    // Closing the window deletes it, so it must be created with new and not kept in a raw pointer
    // afterwards. The global QPointer set below becomes null by itself at that moment.
    setAttribute(Qt::WA_DeleteOnClose);
    dfmAgendaControleDeReservas = this;
    // The default asks in an input box. ok tells a cancelled box from one confirmed with empty
    // text; btnLiberarClick handles both cases.
    perguntaMotivo = [this](QString &motivo) {
        bool ok = false;
        motivo = QInputDialog::getText(this, QStringLiteral("Insira o motivo da liberação"),
                                       QStringLiteral("Por gentileza, insira o motivo da liberação!"),
                                       QLineEdit::Normal, QString(), &ok);
        return ok;
    };

    auto *raiz = new QVBoxLayout(this);
    raiz->addLayout(montaFiltros());
    raiz->addLayout(montaLista(), 1);
    raiz->addWidget(montaNovaSituacao());
    raiz->addLayout(montaBotoes());
    ligaSinais();

    // The computer's date is the fallback: if HojeAgenda fails on the database, the window still
    // opens with a valid day in both date boxes.
    QDate hoje = QDate::currentDate();
    try
    {
        hoje = HojeAgenda();
    }
    catch (const EDatabaseError &)
    {}
    dtInicial->setDate(hoje);
    dtFinal->setDate(hoje);
    // The first read takes the whole day, as fSituacao is still -1 and PessoaFiltro still 0.
    abreLista(hoje, hoje);
}

QGridLayout *TdfmAgendaControleDeReservas::montaFiltros()
{
    auto *topo = new QGridLayout;
    dtInicial = new QDateEdit;
    dtInicial->setObjectName(QStringLiteral("dtInicial"));
    dtInicial->setCalendarPopup(true);
    dtFinal = new QDateEdit;
    dtFinal->setObjectName(QStringLiteral("dtFinal"));
    dtFinal->setCalendarPopup(true);
    btnSubir = Botao(QStringLiteral("▲"), "btnSubir");
    btnDescer = Botao(QStringLiteral("▼"), "btnDescer");
    cbSituacao = new QComboBox;
    cbSituacao->setObjectName(QStringLiteral("cbSituacao"));
    Situacoes(cbSituacao, {QStringLiteral("Aberto"), QStringLiteral("Em Execução"), QStringLiteral("Executando"),
                           QStringLiteral("Reservado"), QStringLiteral("Entregue"), QStringLiteral("Cancelado")});
    edCliente = new QLineEdit;
    edCliente->setObjectName(QStringLiteral("edCliente"));
    edCliente->setReadOnly(true);
    btnCliente = Botao(QStringLiteral("..."), "btnCliente");
    btnLimparCliente = Botao(QStringLiteral("X"), "btnLimparCliente");
    btnBuscar = Botao(QStringLiteral("Buscar"), "btnBuscar");
    topo->addWidget(new QLabel(QStringLiteral("Data Inicial:")), 0, 0);
    topo->addWidget(dtInicial, 0, 1);
    topo->addWidget(new QLabel(QStringLiteral("Data Final:")), 0, 2);
    topo->addWidget(dtFinal, 0, 3);
    topo->addWidget(btnSubir, 0, 4);
    topo->addWidget(btnDescer, 0, 5);
    topo->addWidget(new QLabel(QStringLiteral("Situação:")), 1, 0);
    topo->addWidget(cbSituacao, 1, 1);
    topo->addWidget(new QLabel(QStringLiteral("Cliente:")), 1, 2);
    topo->addWidget(edCliente, 1, 3);
    topo->addWidget(btnCliente, 1, 4);
    topo->addWidget(btnLimparCliente, 1, 5);
    topo->addWidget(btnBuscar, 1, 6);
    return topo;
}

QHBoxLayout *TdfmAgendaControleDeReservas::montaLista()
{
    auto *meio = new QHBoxLayout;
    dtNavegador = new QCalendarWidget;
    dtNavegador->setObjectName(QStringLiteral("dtNavegador"));
    meio->addWidget(dtNavegador);
    auto *lista = new QVBoxLayout;
    chkSelecionarTodos = new QCheckBox(QStringLiteral("Selecionar Todos"));
    chkSelecionarTodos->setObjectName(QStringLiteral("chkSelecionarTodos"));
    lista->addWidget(chkSelecionarTodos);
    // The 17 columns must agree with the header labels below and with the column numbers 0 to 16
    // that abreLista writes. Column 0 holds the tick that marcados reads.
    grdAgenda = new QTableWidget(0, 17);
    grdAgenda->setObjectName(QStringLiteral("grdAgenda"));
    grdAgenda->setHorizontalHeaderLabels(
        {QStringLiteral("[X]"), QStringLiteral("Animal"), QStringLiteral("Cliente"), QStringLiteral("Data de Início"),
         QStringLiteral("Hora de Início"), QStringLiteral("Situação"), QStringLiteral("Sequência"),
         QStringLiteral("Prioridade"), QStringLiteral("GP Permitidos"), QStringLiteral("Produtos"),
         QStringLiteral("Descrição do Animal"), QStringLiteral("Observação "), QStringLiteral("Detalhe"),
         QStringLiteral("Dias em Atraso"), QStringLiteral("Usuário"), QStringLiteral("Recurso"),
         QStringLiteral("Agenda Pai")});
    grdAgenda->setEditTriggers(QAbstractItemView::NoEditTriggers);
    lista->addWidget(grdAgenda, 1);
    new TFiltroGrade(grdAgenda, lista);
    meio->addLayout(lista, 1);
    return meio;
}

QGroupBox *TdfmAgendaControleDeReservas::montaNovaSituacao()
{
    pnlSituacao = new QGroupBox(QStringLiteral("Escolha a nova situação"));
    pnlSituacao->setObjectName(QStringLiteral("pnlSituacao"));
    auto *ls = new QHBoxLayout(pnlSituacao);
    cbNovaSituacao = new QComboBox;
    cbNovaSituacao->setObjectName(QStringLiteral("cbNovaSituacao"));
    Situacoes(cbNovaSituacao, {QStringLiteral("Aberto"), QStringLiteral("Em Execução"), QStringLiteral("Pronto"),
                               QStringLiteral("Reservado"), QStringLiteral("Entregue"), QStringLiteral("Cancelado")});
    btnCancelarSituacao = Botao(QStringLiteral("Cancelar"), "btnCancelarSituacao");
    btnConfirmarSituacao = Botao(QStringLiteral("Confirmar"), "btnConfirmarSituacao");
    ls->addWidget(new QLabel(QStringLiteral("Situação:")));
    ls->addWidget(cbNovaSituacao);
    ls->addWidget(btnCancelarSituacao);
    ls->addWidget(btnConfirmarSituacao);
    // An explicit hide keeps the panel closed when the window itself is shown; otherwise Qt would
    // show it along with its parent. btnTrocarSituacaoClick opens it.
    pnlSituacao->hide();
    return pnlSituacao;
}

QHBoxLayout *TdfmAgendaControleDeReservas::montaBotoes()
{
    auto *botoes = new QHBoxLayout;
    btnAlterarData = Botao(QStringLiteral("Alterar Data"), "btnAlterarData");
    btnLiberar = Botao(QStringLiteral("Liberar Horário"), "btnLiberar");
    btnTrocarSituacao = Botao(QStringLiteral("Trocar Situação"), "btnTrocarSituacao");
    btnInverter = Botao(QStringLiteral("Inverter Horário"), "btnInverter");
    for (QPushButton *b : {btnAlterarData, btnLiberar, btnTrocarSituacao, btnInverter})
        botoes->addWidget(b);
    botoes->addStretch();
    return botoes;
}

// Must run after all the monta methods, because the button pointers have no value before them.
void TdfmAgendaControleDeReservas::ligaSinais()
{
    connect(btnBuscar, &QPushButton::clicked, this, &TdfmAgendaControleDeReservas::btnBuscarClick);
    connect(btnAlterarData, &QPushButton::clicked, this, &TdfmAgendaControleDeReservas::btnAlterarDataClick);
    connect(btnLiberar, &QPushButton::clicked, this, &TdfmAgendaControleDeReservas::btnLiberarClick);
    connect(btnTrocarSituacao, &QPushButton::clicked, this, &TdfmAgendaControleDeReservas::btnTrocarSituacaoClick);
    connect(btnConfirmarSituacao, &QPushButton::clicked, this,
            &TdfmAgendaControleDeReservas::btnConfirmarSituacaoClick);
    connect(btnCancelarSituacao, &QPushButton::clicked, pnlSituacao, &QWidget::hide);
    connect(btnInverter, &QPushButton::clicked, this, &TdfmAgendaControleDeReservas::btnInverterClick);
    connect(btnSubir, &QPushButton::clicked, this, [this] { alteraSequencia(true); });
    connect(btnDescer, &QPushButton::clicked, this, [this] { alteraSequencia(false); });
    // A click on a day lists that single day and leaves the two date boxes as they are. The state
    // filter is the one of the last search, not what the combo shows now.
    connect(dtNavegador, &QCalendarWidget::clicked, this, [this](const QDate &d) { abreLista(d, d); });
    connect(btnCliente, &QPushButton::clicked, this, [this] {
        PessoaFiltro = 0;
        QString codigo, nome;
        if (PesquisaEscolhe([](TdfmPesquisar &p) { p.Pesquisar_Pessoa(QString()); }, codigo, nome, this))
        {
            // The choice does not read the list by itself; it counts from the next abreLista on. A
            // code that is not a number becomes 0, the same value the clear button sets.
            PessoaFiltro = codigo.toLongLong();
            edCliente->setText(nome);
        }
    });
    connect(btnLimparCliente, &QPushButton::clicked, this, [this] {
        PessoaFiltro = 0;
        edCliente->clear();
    });
    connect(chkSelecionarTodos, &QCheckBox::toggled, this, [this](bool m) {
        TAguarde aguarde(this, QStringLiteral("Aguarde...Selecionando registros"));
        // Rows hidden in the grid keep the tick they had. Column 0 can be used without a null test
        // because abreLista fills it for each row.
        for (int r = 0; r < grdAgenda->rowCount(); ++r)
            if (!grdAgenda->isRowHidden(r))
                grdAgenda->item(r, 0)->setCheckState(m ? Qt::Checked : Qt::Unchecked);
    });
}

// Turns "nothing chosen" into -1, the same value fSituacao starts with. "Cancelado", at index 5,
// gives 9.
int TdfmAgendaControleDeReservas::situacaoFiltro() const
{
    return cbSituacao->currentIndex() < 0 ? -1 : cbSituacao->currentData().toInt();
}

void TdfmAgendaControleDeReservas::btnBuscarClick()
{
    // The state filter is taken over only here, so changing the combo has no effect on the list
    // until the next search. The client filter differs: abreLista reads PessoaFiltro directly each
    // time.
    fSituacao = situacaoFiltro();
    abreLista(dtInicial->date(), dtFinal->date());
}

void TdfmAgendaControleDeReservas::abreLista(const QDate &inicial, const QDate &final)
{
    // Kept before the read, so the later reloads repeat the period last asked for, even after a
    // failed read, and not whatever the date boxes show by then.
    fInicial = inicial;
    fFinal = final;
    try
    {
        linhas = ListaReservas(*DM->unConn, inicial, final, PessoaFiltro, fSituacao, RelogioAgenda());
    }
    catch (const EDatabaseError &e)
    {
        // Emptying linhas makes the grid empty too, so after a failed read no row of the former
        // period can be ticked and acted on.
        linhas.clear();
        Mensagem(kFalha + e.message(), MsgInformation);
    }
    grdAgenda->setRowCount(int(linhas.size()));
    for (int r = 0; r < linhas.size(); ++r)
    {
        const TLinhaReserva &l = linhas[r];
        // Being late wins over being reserved. The test is whether diasAtraso holds a value, not
        // how large it is: a row with 0 in it would still be red and print "0" in column 13, while
        // a row without a value leaves that cell blank.
        const QColor fundo =
            l.diasAtraso ? kAtrasado : (l.estado == EstadoAgenda::Reservado ? kReservado : QColor(Qt::white));
        auto celula = [&](int col, const QString &t) {
            auto *i = new QTableWidgetItem(t);
            // Only column 0 can be ticked, and no cell gets the editable flag.
            i->setFlags(Qt::ItemIsEnabled | Qt::ItemIsSelectable |
                        (col == 0 ? Qt::ItemIsUserCheckable : Qt::NoItemFlags));
            if (col == 0)
                i->setCheckState(Qt::Unchecked);
            i->setBackground(fundo);
            i->setForeground(Qt::black);
            // The table takes ownership of the new item and deletes the one it replaces. That is
            // why a reload leaves each row unticked.
            grdAgenda->setItem(r, col, i);
        };
        celula(0, QString());
        celula(1, l.nomeAnimal);
        celula(2, l.cliente);
        celula(3, l.inicio.date().toString(QStringLiteral("dd/MM/yyyy")));
        celula(4, l.inicio.time().toString(QStringLiteral("HH:mm")));
        celula(5, l.situacao);
        celula(6, QString::number(l.sequencia));
        celula(7, QString::number(l.prioridade));
        celula(8, l.grupos);
        celula(9, l.produtos);
        celula(10, l.descricaoAnimal);
        celula(11, l.observacao);
        celula(12, l.detalhe);
        celula(13, l.diasAtraso ? QString::number(*l.diasAtraso) : QString());
        celula(14, l.usuario);
        celula(15, l.recurso);
        celula(16, l.pai);
    }
}

// Returns the ids of the ticked rows, in grid order and without repeats. Ticked rows with ids 12,
// 12 and 15 give [12, 15], which btnInverterClick counts as two slots.
QVector<int> TdfmAgendaControleDeReservas::marcados() const
{
    QVector<int> r;
    // Row k is taken to be linhas[k]. The second bound keeps the index valid should the grid have
    // more rows than the vector.
    for (int k = 0; k < grdAgenda->rowCount() && k < linhas.size(); ++k)
        if (grdAgenda->item(k, 0)->checkState() == Qt::Checked && !r.contains(linhas[k].id))
            r.push_back(linhas[k].id);
    return r;
}

// Needs exactly one ticked slot and a dialog set in TrocaHorario. The list is read again only when
// the dialog reports a confirmed move, so a cancelled one keeps the tick.
void TdfmAgendaControleDeReservas::btnAlterarDataClick()
{
    const QVector<int> m = marcados();
    if (m.size() >= 2)
    {
        Mensagem(QStringLiteral("É possível alterar apenas uma data por vez!"), MsgInformation);
        return;
    }
    if (m.isEmpty())
    {
        Mensagem(QStringLiteral("Não foi selecionado nenhuma data para troca!"), MsgInformation);
        return;
    }
    if (!TrocaHorario())
    {
        Mensagem(QStringLiteral("A troca de horário não está disponível nesta versão."), MsgInformation);
        return;
    }
    if (TrocaHorario()(this, m.first()))
        abreLista(fInicial, fFinal);
}

void TdfmAgendaControleDeReservas::btnLiberarClick()
{
    if (Mensagem(QStringLiteral("Deseja realmente liberar os horários selecionados?"), QString(), MsgQuestion, lNao) !=
        mrYes)
        return;
    QString motivo;
    // Leaves in two ways only: with a reason that is more than blanks, or by a "yes" to giving up,
    // which ends the release before the database is touched. A cancelled box and a blank reason
    // are treated alike, and "no" asks again.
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
        QVector<THorarioVisto> vistos;
        for (int id : marcados())
            for (const TLinhaReserva &l : linhas)
                if (l.id == id)
                {
                    // Each id goes with the start the clerk has on screen, taken from the last
                    // read and not fetched anew. The first line with that id is enough, hence the
                    // break.
                    vistos.push_back({id, l.inicio});
                    break;
                }
        // The function passed in asks the clerk when LiberaHorarios calls it, and gives true only
        // for a "yes". A result of OutraEstacao brings up the notice.
        if (LiberaHorarios(*DM->unConn, vistos, motivo, DM->getUserID(), [](const QDateTime &) {
                return Mensagem(QStringLiteral("Não existe um horário reservado para substituir essa marcação! Deseja "
                                               "cancelar este horário?"),
                                QStringLiteral("Atenção"), MsgQuestion, lNao) == mrYes;
            }) == TLiberacao::OutraEstacao)
            Mensagem(AvisoLiberadoEmOutraEstacao(), MsgInformation);
    }
    catch (const EDatabaseError &e)
    {
        Mensagem(QStringLiteral("Houve uma inconsistência durante o processo. Mensagem:") + e.message(),
                 MsgInformation);
    }
    // Runs after a failure as well, so the grid shows what the database holds and not what was
    // attempted.
    abreLista(fInicial, fFinal);
}

void TdfmAgendaControleDeReservas::btnTrocarSituacaoClick()
{
    pnlSituacao->show();
}

void TdfmAgendaControleDeReservas::btnConfirmarSituacaoClick()
{
    // Without this test an unset combo would hand over an empty value, which toInt turns into 0, a
    // real state.
    if (cbNovaSituacao->currentIndex() < 0)
    {
        Mensagem(QStringLiteral("Não foi selecionado nenhuma situação para alteração!"), MsgInformation);
        return;
    }
    if (Mensagem(QStringLiteral("Deseja alterar a situaçãode todos os horários selecionados ?"),
                 QStringLiteral("Alterar"), MsgQuestion, lSim) != mrYes)
        return;
    try
    {
        // Declared inside the try block, so it is destroyed before the catch runs and is gone by
        // the time the error message appears.
        TAguarde aguarde(this, QStringLiteral("Aguarde...Atualizando Situação!"));
        AlteraSituacao(*DM->unConn, marcados(), cbNovaSituacao->currentData().toInt());
    }
    catch (const EDatabaseError &e)
    {
        Mensagem(kFalha + e.message(), MsgInformation);
    }
}

void TdfmAgendaControleDeReservas::btnInverterClick()
{
    const QVector<int> m = marcados();
    if (m.size() != 2)
    {
        Mensagem(QStringLiteral("Para usar a inversão de horários é necessário selecionar apenas dois horários! "),
                 MsgInformation);
        // The reload also clears the ticks, so the clerk starts the choice of two afresh.
        abreLista(fInicial, fFinal);
        return;
    }
    try
    {
        InverteHorarios(*DM->unConnAux, m[0], m[1]);
    }
    catch (const EDatabaseError &e)
    {
        Mensagem(QStringLiteral("Houve uma inconsistência durante o processo. Mensagem:") + e.message(),
                 MsgInformation);
    }
    abreLista(fInicial, fFinal);
}

// Moves each ticked slot in grid order; subir is true for the up arrow and false for the down
// arrow.
void TdfmAgendaControleDeReservas::alteraSequencia(bool subir)
{
    for (int id : marcados())
    {
        // The try sits inside the loop so that one failing slot shows its message and the
        // remaining ones are still handled.
        try
        {
            AlteraSequenciaAgenda(*DM->unConn, id, subir);
        }
        catch (const EDatabaseError &e)
        {
            Mensagem(QStringLiteral("Houve uma inconsistência durante a atualizaçãod da sequência. Mensagem:") +
                         e.message(),
                     MsgInformation);
        }
    }
    // One reload after the loop is enough, since the ids were collected before the first change.
    abreLista(fInicial, fFinal);
}
