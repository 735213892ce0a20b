// unAgendaCriacaoHorarios: the slot maintenance window.
#include "scheduling/unAgendaCriacaoHorarios.h"

#include "core/uFiltroGrade.h"
#include "core/uMensagem.h"
#include "core/unDM.h"
#include "core/unPesquisar.h"
#include "core/uRotinas.h"

#include <QCheckBox>
#include <QDateEdit>
#include <QFormLayout>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QShowEvent>
#include <QPushButton>
#include <QSpinBox>
#include <QTableWidget>
#include <QTimeEdit>
#include <QVBoxLayout>

// The constructor fills this pointer. Being a QPointer it turns null by itself when the window is
// destroyed, which WA_DeleteOnClose makes happen on close, so test it for null before each use.
QPointer<TdfmAgendaCriacaoHorarios> dfmAgendaCriacaoHorarios;

namespace
{
// Builds a time editor with no parent; the layout it is later added to gives it one, and with it
// an owner. The object name lets the widget be found by name from outside.
QTimeEdit *Hora(const char *nome, QTime valor)
{
    auto *e = new QTimeEdit(valor);
    e->setObjectName(QString::fromLatin1(nome));
    e->setDisplayFormat(QStringLiteral("HH:mm"));
    return e;
}

// Makes an unticked tick cell. ItemIsEditable is left out, so the user can toggle the box but
// cannot type text beside it.
QTableWidgetItem *Marca()
{
    auto *i = new QTableWidgetItem;
    i->setFlags(Qt::ItemIsEnabled | Qt::ItemIsUserCheckable | Qt::ItemIsSelectable);
    i->setCheckState(Qt::Unchecked);
    return i;
}

// Makes a read-only text cell. It stays selectable, and since the flags lack ItemIsEditable the
// grids need no edit trigger setting of their own.
QTableWidgetItem *Texto(const QString &t)
{
    auto *i = new QTableWidgetItem(t);
    i->setFlags(Qt::ItemIsEnabled | Qt::ItemIsSelectable);
    return i;
}
} // namespace

// Builds the widgets and connects them but loads nothing: dates, period ticks and the slot listing
// are filled by showEvent. The four monta functions assign the member pointers that the handlers
// and parametros() read without a null check, so all of them have to run here.
TdfmAgendaCriacaoHorarios::TdfmAgendaCriacaoHorarios(QWidget *parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("dfmAgendaCriacaoHorarios"));
    setWindowTitle(QStringLiteral("..: Manter Horários na Agenda"));
    setAttribute(Qt::WA_DeleteOnClose);
    dfmAgendaCriacaoHorarios = this;

    auto *raiz = new QVBoxLayout(this);
    auto *topo = new QHBoxLayout;
    raiz->addLayout(topo);
    topo->addWidget(montaDiasDaSemana());
    topo->addLayout(montaPeriodos());
    topo->addWidget(montaGrupos());

    btnGerar = new QPushButton(QStringLiteral("Gerar"));
    btnGerar->setObjectName(QStringLiteral("btnGerar"));
    raiz->addWidget(btnGerar);
    connect(btnGerar, &QPushButton::clicked, this, &TdfmAgendaCriacaoHorarios::btnGerarClick);

    raiz->addWidget(montaLista(), 1);
}

// Row order matters here: parametros() copies row i straight into dias[i], with row 0 as Monday
// and row 6 as Sunday. Adding, removing or moving a day would shift the meaning of that array.
QListWidget *TdfmAgendaCriacaoHorarios::montaDiasDaSemana()
{
    chlDiasDaSemana = new QListWidget;
    chlDiasDaSemana->setObjectName(QStringLiteral("chlDiasDaSemana"));
    for (const char *d : {"Segunda", "Terça", "Quarta", "Quinta", "Sexta", "Sábado", "Domingo"})
    {
        // Passing the list to the item's constructor appends it at once, so no addItem call
        // follows. The names hold accents, hence fromUtf8 and not fromLatin1.
        auto *i = new QListWidgetItem(QString::fromUtf8(d), chlDiasDaSemana);
        i->setFlags(Qt::ItemIsEnabled | Qt::ItemIsUserCheckable);
        i->setCheckState(Qt::Unchecked);
    }
    chlDiasDaSemana->setMaximumWidth(140);
    return chlDiasDaSemana;
}

// Creates the period, interval, quantity and date inputs and lays them out in four rows. The hours
// set here are starting values given once per window; showEvent does not put them back, so edited
// hours survive hiding and showing it again.
QGridLayout *TdfmAgendaCriacaoHorarios::montaPeriodos()
{
    auto *periodos = new QGridLayout;
    dtInicioManha = Hora("dtInicioManha", QTime(7, 0));
    dtFinalManha = Hora("dtFinalManha", QTime(11, 0));
    dtInicioTarde = Hora("dtInicioTarde", QTime(13, 0));
    dtFinalTarde = Hora("dtFinalTarde", QTime(16, 0));
    dtIntervalo = Hora("dtIntervalo", QTime(0, 30));
    chGeraPeriodoManha = new QCheckBox(QStringLiteral("Gera Período da Manhã"));
    chGeraPeriodoManha->setObjectName(QStringLiteral("chGeraPeriodoManha"));
    chGeraPeriodoTarde = new QCheckBox(QStringLiteral("Gera Período da Tarde"));
    chGeraPeriodoTarde->setObjectName(QStringLiteral("chGeraPeriodoTarde"));
    edQuantidade = new QSpinBox;
    edQuantidade->setObjectName(QStringLiteral("edQuantidade"));
    edQuantidade->setRange(-999, 999);
    dtInicialGeracao = new QDateEdit;
    dtInicialGeracao->setObjectName(QStringLiteral("dtInicialGeracao"));
    dtInicialGeracao->setCalendarPopup(true);
    dtFinalGeracao = new QDateEdit;
    dtFinalGeracao->setObjectName(QStringLiteral("dtFinalGeracao"));
    dtFinalGeracao->setCalendarPopup(true);
    // The row counter moves on in the last addWidget of each row: l++ passes the old value and
    // then steps. The morning row is thus placed wholly in row 0, and the afternoon label starts
    // in row 1.
    int l = 0;
    periodos->addWidget(new QLabel(QStringLiteral("Manhã:")), l, 0);
    periodos->addWidget(dtInicioManha, l, 1);
    periodos->addWidget(dtFinalManha, l, 2);
    periodos->addWidget(chGeraPeriodoManha, l++, 3);
    periodos->addWidget(new QLabel(QStringLiteral("Tarde:")), l, 0);
    periodos->addWidget(dtInicioTarde, l, 1);
    periodos->addWidget(dtFinalTarde, l, 2);
    periodos->addWidget(chGeraPeriodoTarde, l++, 3);
    periodos->addWidget(new QLabel(QStringLiteral("Intervalo:")), l, 0);
    periodos->addWidget(dtIntervalo, l, 1);
    periodos->addWidget(new QLabel(QStringLiteral("Quantidade")), l, 2);
    periodos->addWidget(edQuantidade, l++, 3);
    periodos->addWidget(new QLabel(QStringLiteral("Data Inicial:")), l, 0);
    periodos->addWidget(dtInicialGeracao, l, 1);
    periodos->addWidget(new QLabel(QStringLiteral("Data Final:")), l, 2);
    periodos->addWidget(dtFinalGeracao, l++, 3);
    return periodos;
}

// Builds the product group picker. The look-up, add, remove and clear buttons are kept in local
// variables, so their signals are connected here and not in the constructor; later they can be
// reached only through their object names.
QGroupBox *TdfmAgendaCriacaoHorarios::montaGrupos()
{
    auto *grupos = new QGroupBox(QStringLiteral("Grupo de Produto:"));
    auto *lg = new QVBoxLayout(grupos);
    auto *linhaGrupo = new QHBoxLayout;
    edGrupoDeProdutos = new QLineEdit;
    edGrupoDeProdutos->setObjectName(QStringLiteral("edGrupoDeProdutos"));
    edGrupoDeProdutos->setReadOnly(true);
    auto *btnPesquisa = new QPushButton(QStringLiteral("..."));
    btnPesquisa->setObjectName(QStringLiteral("btnGrupoDeProdutos"));
    auto *btnAdicionar = new QPushButton(QStringLiteral("Adicionar"));
    btnAdicionar->setObjectName(QStringLiteral("btnAdicionarGrupo"));
    linhaGrupo->addWidget(edGrupoDeProdutos);
    linhaGrupo->addWidget(btnPesquisa);
    linhaGrupo->addWidget(btnAdicionar);
    lg->addLayout(linhaGrupo);
    grdGrupos = new QTableWidget(0, 3);
    grdGrupos->setObjectName(QStringLiteral("grdGrupos"));
    grdGrupos->setHorizontalHeaderLabels(
        {QStringLiteral("[X]"), QStringLiteral("id_grupo_produto"), QStringLiteral("Grupo de Produto")});
    // Column 1 carries the group id as text and is hidden from the user. parametros() and the
    // duplicate check in btnAdicionarGrupoClick read it, so it must stay at this index and hold a
    // number.
    grdGrupos->hideColumn(1);
    grdGrupos->horizontalHeader()->setStretchLastSection(true);
    lg->addWidget(grdGrupos);
    auto *botoesGrupo = new QHBoxLayout;
    auto *btnRemoverGrupo = new QPushButton(QStringLiteral("Remover Selecionado"));
    btnRemoverGrupo->setObjectName(QStringLiteral("btnRemoverGrupo"));
    auto *btnLimpar = new QPushButton(QStringLiteral("Limpar Todos"));
    btnLimpar->setObjectName(QStringLiteral("btnLimparGrupos"));
    botoesGrupo->addWidget(btnRemoverGrupo);
    botoesGrupo->addWidget(btnLimpar);
    lg->addLayout(botoesGrupo);
    connect(btnAdicionar, &QPushButton::clicked, this, &TdfmAgendaCriacaoHorarios::btnAdicionarGrupoClick);
    connect(btnRemoverGrupo, &QPushButton::clicked, this, &TdfmAgendaCriacaoHorarios::btnRemoverGrupoClick);
    connect(btnLimpar, &QPushButton::clicked, this, &TdfmAgendaCriacaoHorarios::btnLimparGruposClick);
    connect(btnPesquisa, &QPushButton::clicked, this, &TdfmAgendaCriacaoHorarios::edGrupoDeProdutosButtonClick);
    return grupos;
}

// Builds the listing of stored slots. Its twelve headers have to keep the same order as the column
// numbers that atualizaLista writes, from 0 for the tick to 11 for the products.
QGroupBox *TdfmAgendaCriacaoHorarios::montaLista()
{
    auto *lista = new QGroupBox(QStringLiteral("Horários já Gerados"));
    auto *ll = new QVBoxLayout(lista);
    btnSelecionarTodos = new QCheckBox(QStringLiteral("Selecionar Todos"));
    btnSelecionarTodos->setObjectName(QStringLiteral("btnSelecionarTodos"));
    ll->addWidget(btnSelecionarTodos);
    grdAgenda = new QTableWidget(0, 12);
    grdAgenda->setObjectName(QStringLiteral("grdAgenda"));
    grdAgenda->setHorizontalHeaderLabels(
        {QStringLiteral("[X]"), QStringLiteral("Dia da Semana"), QStringLiteral("Animal"),
         QStringLiteral("Data de Início"), QStringLiteral("Hora de Inicio"), QStringLiteral("Descrição do Animal"),
         QStringLiteral("Pessoa"), QStringLiteral("Observação"), QStringLiteral("Data de Término"),
         QStringLiteral("Hora Término"), QStringLiteral("Status"), QStringLiteral("Produtos")});
    ll->addWidget(grdAgenda, 1);
    new TFiltroGrade(grdAgenda, ll);
    btnRemoverHorarios = new QPushButton(QStringLiteral("Remover Horarios Selecionados"));
    btnRemoverHorarios->setObjectName(QStringLiteral("btnRemoverHorarios"));
    ll->addWidget(btnRemoverHorarios);
    connect(btnRemoverHorarios, &QPushButton::clicked, this, &TdfmAgendaCriacaoHorarios::btnRemoverHorariosClick);
    // This listens to toggled and not clicked, so changing the box from code ticks or unticks the
    // rows as well.
    connect(btnSelecionarTodos, &QCheckBox::toggled, this, &TdfmAgendaCriacaoHorarios::btnSelecionarTodosClick);
    return lista;
}

// Resets both period ticks, the date range and the chosen groups, then reloads the listing.
// Weekday ticks, hours, interval and quantity are left as the user last had them.
void TdfmAgendaCriacaoHorarios::showEvent(QShowEvent *e)
{
    QWidget::showEvent(e);
    // Spontaneous show events come from the window system, for example when a minimised window is
    // restored. Leaving here keeps what the user has entered in that case.
    if (e->spontaneous())
        return;
    // Defaults and the listing each time the window is shown.
    chGeraPeriodoManha->setChecked(true);
    chGeraPeriodoTarde->setChecked(true);
    QDate hoje;
    try
    {
        // The date is asked of HojeAgenda first; if that raises a database error, the date of this
        // computer is used, so the window still opens with a usable range.
        hoje = HojeAgenda();
    }
    catch (const EDatabaseError &)
    {
        hoje = QDate::currentDate();
    }
    dtInicialGeracao->setDate(hoje);
    dtFinalGeracao->setDate(hoje.addDays(7));
    grdGrupos->setRowCount(0);
    atualizaLista();
}

// Takes a snapshot of the inputs without checking them; btnGerarClick passes it through
// VerificaGeracao before it is used. Groups are added in grid order, and an empty group grid
// leaves p.grupos as it was constructed.
TParametrosGeracao TdfmAgendaCriacaoHorarios::parametros() const
{
    TParametrosGeracao p;
    p.inicioManha = dtInicioManha->time();
    p.finalManha = dtFinalManha->time();
    p.inicioTarde = dtInicioTarde->time();
    p.finalTarde = dtFinalTarde->time();
    p.intervalo = dtIntervalo->time();
    p.quantidade = edQuantidade->value();
    p.manha = chGeraPeriodoManha->isChecked();
    p.tarde = chGeraPeriodoTarde->isChecked();
    p.dataInicial = dtInicialGeracao->date();
    p.dataFinal = dtFinalGeracao->date();
    for (int i = 0; i < 7; ++i)
        p.dias[i] = chlDiasDaSemana->item(i)->checkState() == Qt::Checked;
    for (int r = 0; r < grdGrupos->rowCount(); ++r)
        p.grupos.push_back(grdGrupos->item(r, 1)->text().toInt());
    return p;
}

// Checks first and writes after: a refusal from VerificaGeracao is shown and ends the click before
// anything is generated. Otherwise GeraHorarios runs, its messages are shown one at a time, and
// the listing is reloaded even when there were messages.
void TdfmAgendaCriacaoHorarios::btnGerarClick()
{
    const TParametrosGeracao p = parametros();
    if (const auto recusa = VerificaGeracao(p))
    {
        Mensagem(*recusa, MsgInformation);
        return;
    }
    // The list is declared outside the block because it has to outlive it. The block itself ends
    // the life of the wait notice, so that it is gone before the message boxes open.
    QStringList erros;
    {
        TAguarde aguarde(this, QStringLiteral("Aguarde... Gerando Horários!"));
        erros = GeraHorarios(*DM->unConn, p, DM->getUserID());
    }
    for (const QString &e : erros)
        Mensagem(e, MsgInformation);
    atualizaLista();
}

// Rebuilds the grid and fIds together, so that row r of the grid is the slot fIds[r]. Rows moved
// in one without the other would make btnRemoverHorariosClick send the ids of different slots.
// Ticks are lost on each reload, since every row gets a new unticked cell.
void TdfmAgendaCriacaoHorarios::atualizaLista()
{
    QVector<THorarioGerado> h;
    try
    {
        // If the query throws, h stays empty. The error is shown and the grid and fIds are then
        // both emptied, so no old rows remain that could be ticked for removal.
        h = ListaHorariosGerados(*DM->unConn);
    }
    catch (const EDatabaseError &e)
    {
        Mensagem(QStringLiteral("Houve uma inconsistência durante o processo. Mensagem: ") + e.message(),
                 MsgInformation);
    }
    fIds.clear();
    grdAgenda->setRowCount(int(h.size()));
    for (int r = 0; r < h.size(); ++r)
    {
        const THorarioGerado &x = h[r];
        fIds.push_back(x.id);
        grdAgenda->setItem(r, 0, Marca());
        grdAgenda->setItem(r, 1, Texto(NomeDiaSemana(x.inicio.date())));
        grdAgenda->setItem(r, 2, Texto(x.animal));
        grdAgenda->setItem(r, 3, Texto(x.inicio.date().toString(QStringLiteral("dd/MM/yyyy"))));
        grdAgenda->setItem(r, 4, Texto(x.inicio.time().toString(QStringLiteral("HH:mm"))));
        grdAgenda->setItem(r, 5, Texto(x.descricaoAnimal));
        grdAgenda->setItem(r, 6, Texto(x.pessoa));
        grdAgenda->setItem(r, 7, Texto(x.observacao));
        grdAgenda->setItem(r, 8, Texto(x.fim.date().toString(QStringLiteral("dd/MM/yyyy"))));
        grdAgenda->setItem(r, 9, Texto(x.fim.time().toString(QStringLiteral("HH:mm"))));
        grdAgenda->setItem(r, 10, Texto(x.status));
        grdAgenda->setItem(r, 11, Texto(x.produtos));
    }
}

// Rows hidden in the grid are skipped, both when ticking and when unticking. With 10 rows of which
// 3 are visible, ticking the box marks those 3 and leaves the other 7 as they were.
void TdfmAgendaCriacaoHorarios::btnSelecionarTodosClick(bool marcado)
{
    TAguarde aguarde(this, QStringLiteral("Aguarde...Selecionando registros"));
    for (int r = 0; r < grdAgenda->rowCount(); ++r)
        if (!grdAgenda->isRowHidden(r))
            grdAgenda->item(r, 0)->setCheckState(marcado ? Qt::Checked : Qt::Unchecked);
}

// Asks for confirmation with "no" as the default answer, turns the ticked rows into slot ids
// through fIds, and passes them to RemoveHorariosLivres. The listing is reloaded after success and
// after a database error alike, so it shows what is really stored.
void TdfmAgendaCriacaoHorarios::btnRemoverHorariosClick()
{
    if (Mensagem(QStringLiteral("Deseja mesmo remover todos os horários selecionados ? Caso o horário já esteja "
                                "ocupado ele não poderá ser excluído por esse procedimento!"),
                 QStringLiteral("Exclusão de Horários"), MsgQuestion, lNao) != mrYes)
        return;
    QVector<int> ids;
    // The loop is bounded by both the grid and fIds, so a difference in length between them cannot
    // read past the end of either.
    for (int r = 0; r < grdAgenda->rowCount() && r < fIds.size(); ++r)
        if (grdAgenda->item(r, 0)->checkState() == Qt::Checked)
            ids.push_back(fIds[r]);
    try
    {
        RemoveHorariosLivres(*DM->unConn, ids);
    }
    catch (const EDatabaseError &e)
    {
        Mensagem(QStringLiteral(" Houve uma inconsistência ao apagar os registros. Entre em contato com "
                                "o suporte com o print da mensagem \"EDatabaseError - %1\".")
                     .arg(e.message()),
                 MsgInformation);
    }
    atualizaLista();
}

// The lambda tells the look-up which search to run. A choice sets the id and the shown name
// together; cancelling clears both, so an earlier choice cannot be added by mistake. Nothing goes
// into the grid until btnAdicionarGrupoClick.
void TdfmAgendaCriacaoHorarios::edGrupoDeProdutosButtonClick()
{
    QString codigo, nome;
    if (PesquisaEscolhe([](TdfmPesquisar &p) { p.Pesquisar_Grupo_Produto_Com_Servico(); }, codigo, nome, this))
    {
        grupoEscolhido = codigo.toInt();
        edGrupoDeProdutos->setText(nome);
    }
    else
    {
        grupoEscolhido = 0;
        edGrupoDeProdutos->clear();
    }
}

// Moves the looked-up group into the grid. It refuses when nothing is chosen and when the id is
// already there; the comparison is by id, so with ids 4 and 9 listed, choosing 9 again only shows
// the message.
void TdfmAgendaCriacaoHorarios::btnAdicionarGrupoClick()
{
    if (grupoEscolhido == 0)
    {
        Mensagem(QStringLiteral("Não foi selecionado nenhum grupo de produto para inclusão"), MsgInformation);
        return;
    }
    for (int r = 0; r < grdGrupos->rowCount(); ++r)
        if (grdGrupos->item(r, 1)->text().toInt() == grupoEscolhido)
        {
            Mensagem(QStringLiteral("Grupo de Produtos já inserido!"), MsgInformation);
            return;
        }
    // The old row count is the index of the new last row, so insertRow appends.
    const int r = grdGrupos->rowCount();
    grdGrupos->insertRow(r);
    grdGrupos->setItem(r, 0, Marca());
    grdGrupos->setItem(r, 1, Texto(QString::number(grupoEscolhido)));
    grdGrupos->setItem(r, 2, Texto(edGrupoDeProdutos->text()));
    // Clearing the choice makes the next click on the add button ask for a new look-up instead of
    // reporting a duplicate.
    grupoEscolhido = 0;
    edGrupoDeProdutos->clear();
}

// Removes the rows whose box is ticked, not the highlighted one. It runs from the last row up
// because removeRow shifts the later rows: with rows 1 and 2 ticked, removing 1 first would move
// row 2 to index 1 and a forward loop would step over it.
void TdfmAgendaCriacaoHorarios::btnRemoverGrupoClick()
{
    for (int r = grdGrupos->rowCount() - 1; r >= 0; --r)
        if (grdGrupos->item(r, 0)->checkState() == Qt::Checked)
            grdGrupos->removeRow(r);
}

// Empties the grid, which deletes its items. A group already looked up but not yet added stays in
// grupoEscolhido and can still be added.
void TdfmAgendaCriacaoHorarios::btnLimparGruposClick()
{
    grdGrupos->setRowCount(0);
}
