// unVinculaProdutoAgenda: the package booking window.
#include "scheduling/unVinculaProdutoAgenda.h"

#include "core/uMensagem.h"
#include "core/unDM.h"
#include "core/unPrincipal.h"

#include <QCalendarWidget>
#include <QCheckBox>
#include <QDateEdit>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QTableWidget>
#include <QTimeEdit>
#include <QTimer>
#include <QVBoxLayout>

namespace
{
// Row backgrounds of the slot grids: a slot in the Reservado state takes kReservado even when it
// also has an animal, and kOcupado marks the other slots with an animal. kSemSlot marks a
// suggestion without a usable slot and kVinculado an item already linked.
const QColor kReservado(245, 248, 175);
const QColor kOcupado(251, 129, 111);
const QColor kSemSlot(255, 128, 128);
const QColor kVinculado(187, 254, 177);

// Builds a grid with no rows and no parent; the layout it is added to hands it to the page.
// Editing is off by default, and ligaGrades turns it on for the two grids that accept typed
// values. Check boxes still answer clicks, because they depend on the item flags and not on the
// edit triggers.
QTableWidget *Grade(const char *nome, const QStringList &colunas)
{
    auto *g = new QTableWidget(0, int(colunas.size()));
    g->setObjectName(QString::fromLatin1(nome));
    g->setHorizontalHeaderLabels(colunas);
    g->setSelectionBehavior(QAbstractItemView::SelectRows);
    g->setSelectionMode(QAbstractItemView::SingleSelection);
    g->setEditTriggers(QAbstractItemView::NoEditTriggers);
    g->horizontalHeader()->setStretchLastSection(true);
    return g;
}

// The flags leave out ItemIsEditable, so a cell stays read-only even in a grid whose edit triggers
// are on; a caller that wants typing adds the flag back. Text is fixed to black because the
// background is fixed too, and a light palette text would be hard to read on it.
QTableWidgetItem *Celula(const QString &t, const QColor &fundo = Qt::white)
{
    auto *i = new QTableWidgetItem(t);
    i->setFlags(Qt::ItemIsEnabled | Qt::ItemIsSelectable);
    i->setBackground(fundo);
    i->setForeground(Qt::black);
    return i;
}

// The tick cell of column 0. The state is set before the item joins a grid, but setItem itself
// still fires itemChanged, which is why the filling methods hold fCarregando while they insert
// these cells.
QTableWidgetItem *Marca(bool marcado, const QColor &fundo = Qt::white)
{
    auto *i = Celula(QString(), fundo);
    i->setFlags(i->flags() | Qt::ItemIsUserCheckable);
    i->setCheckState(marcado ? Qt::Checked : Qt::Unchecked);
    return i;
}

QPushButton *Botao(const QString &texto, const char *nome)
{
    auto *b = new QPushButton(texto);
    b->setObjectName(QString::fromLatin1(nome));
    return b;
}

// An invalid date gives an empty string. The handler of grdMarcacoes parses typed dates with this
// same pattern, so the two must change together.
QString Data(const QDate &d)
{
    return d.toString(QStringLiteral("dd/MM/yyyy"));
}

QString Valor(Currency v)
{
    return QString::fromStdString(v.toText(2));
}

// Seconds are dropped from the text: 14:30:45 shows as 14:30.
QString Hora(const QTime &t)
{
    return t.toString(QStringLiteral("HH:mm"));
}
} // namespace

// Everything this dialog shows comes from vinculo, which holds the items, animals, suggestions and
// links; the handlers change it and the mostra methods redraw the grids from it. The usual path is
// the main page, the choice of a template slot, the adjustment of the suggested dates, and the
// linking, which returns to the main page while items remain. DM and its connection must exist
// before the window is built.
TdfmVinculaProdutoAgenda::TdfmVinculaProdutoAgenda(int pessoaCliente, int enderecoCliente, int documentoVenda,
                                                   QWidget *parent)
    : QDialog(parent)
{
    setObjectName(QStringLiteral("dfmVinculaProdutoAgenda"));
    setWindowTitle(QStringLiteral("Vínculo de Produtos à Agenda"));
    setModal(true);
    vinculo = std::make_unique<TVinculoPacote>(*DM->unConn, pessoaCliente, enderecoCliente, documentoVenda);

    auto *raiz = new QVBoxLayout(this);
    pgPaginas = new QTabWidget;
    pgPaginas->setObjectName(QStringLiteral("pgPaginas"));
    raiz->addWidget(pgPaginas);
    montaPaginaPrincipal();
    montaPaginaDia();
    montaPaginaAjuste();
    montaPaginaVinculados();
    montaPaginaReservasVinculadas();
    // Signals are wired after all five pages exist. Adding the first tab to pgSugestoes changes
    // its current page, and an earlier connection would run mostraAjuste before grdHorarios was
    // built.
    ligaBotoes();
    ligaGrades();

    mostraModelo();
    mostraPagina(tsPrincipal);
}

void TdfmVinculaProdutoAgenda::montaPaginaPrincipal()
{
    tsPrincipal = new QWidget;
    auto *lp = new QVBoxLayout(tsPrincipal);
    grdItens =
        Grade("grdItens", {QStringLiteral("[X]"), QStringLiteral("Ordem"), QStringLiteral("Produto"),
                           QStringLiteral("Periodicidade"), QStringLiteral("Máximo de Marcações"),
                           QStringLiteral("Quantidade"), QStringLiteral("Valor Unitário"), QStringLiteral("Total")});
    lp->addWidget(grdItens, 1);
    auto *linhaAnimais = new QHBoxLayout;
    linhaAnimais->addWidget(new QLabel(QStringLiteral("Animais")));
    auto *btnCadastroAnimal = Botao(QStringLiteral("..."), "btnCadastroAnimal");
    btnCadastroAnimal->setToolTip(QStringLiteral("Cadastro completo de pessoas"));
    linhaAnimais->addWidget(btnCadastroAnimal);
    linhaAnimais->addStretch();
    lp->addLayout(linhaAnimais);
    // A missing animal is registered in the complete person register, opened beside this window.
    connect(btnCadastroAnimal, &QPushButton::clicked, this, [] {
        // Without a main window the click does nothing.
        if (dfmPrincipal)
            dfmPrincipal->abreJanela(QStringLiteral("TdfmPessoaCompleto"));
    });
    grdAnimais = Grade("grdAnimais", {QStringLiteral("[X]"), QStringLiteral("Animal"), QStringLiteral("Porte"),
                                      QStringLiteral("Observação")});
    lp->addWidget(grdAnimais, 1);
    auto *bp = new QHBoxLayout;
    chkMarcacaoAutomatica = new QCheckBox(QStringLiteral("Marcação Automática"));
    chkMarcacaoAutomatica->setObjectName(QStringLiteral("chkMarcacaoAutomatica"));
    // While this box is hidden, BitBtn1Click asks for suggestions without automatic booking
    // whatever its tick says, since it tests isVisible as well as isChecked.
    chkMarcacaoAutomatica->hide();
    bp->addWidget(chkMarcacaoAutomatica);
    bp->addStretch();
    btnFechar = Botao(QStringLiteral("Fechar"), "btnFechar");
    btnProximoPrincipal = Botao(QStringLiteral("Próximo"), "btnProximoPrincipal");
    bp->addWidget(btnFechar);
    bp->addWidget(btnProximoPrincipal);
    lp->addLayout(bp);
    pgPaginas->addTab(tsPrincipal, QStringLiteral("Principal"));
}

// The fields of the template are disabled or read-only: they mirror what vinculo holds and are
// filled by mostraModelo after a slot is ticked in grdDia. The calendar and that grid are where
// the user makes the choice.
void TdfmVinculaProdutoAgenda::montaPaginaDia()
{
    tsEscolhaDia = new QWidget;
    auto *ld = new QGridLayout(tsEscolhaDia);
    lblCabecalhoDia = new QLabel;
    ld->addWidget(lblCabecalhoDia, 0, 0, 1, 2);
    dtNavegador = new QCalendarWidget;
    dtNavegador->setObjectName(QStringLiteral("dtNavegador"));
    ld->addWidget(dtNavegador, 1, 0);
    auto *modelo = new QGridLayout;
    dtPrimeiroDia = new QDateEdit;
    dtPrimeiroDia->setObjectName(QStringLiteral("dtPrimeiroDia"));
    dtPrimeiroDia->setEnabled(false);
    dtHoraPreferencial = new QTimeEdit;
    dtHoraPreferencial->setObjectName(QStringLiteral("dtHoraPreferencial"));
    dtHoraPreferencial->setDisplayFormat(QStringLiteral("HH:mm"));
    dtHoraPreferencial->setEnabled(false);
    edSequencia = new QLineEdit;
    edSequencia->setObjectName(QStringLiteral("edSequencia"));
    edSequencia->setReadOnly(true);
    edCodigoAgenda = new QLineEdit;
    edCodigoAgenda->setObjectName(QStringLiteral("edCodigoAgenda"));
    edCodigoAgenda->setReadOnly(true);
    modelo->addWidget(new QLabel(QStringLiteral("Primeiro Dia:")), 0, 0);
    modelo->addWidget(dtPrimeiroDia, 0, 1);
    modelo->addWidget(new QLabel(QStringLiteral("Hora Preferencial:")), 1, 0);
    modelo->addWidget(dtHoraPreferencial, 1, 1);
    modelo->addWidget(new QLabel(QStringLiteral("Sequência:")), 2, 0);
    modelo->addWidget(edSequencia, 2, 1);
    modelo->addWidget(new QLabel(QStringLiteral("Horário:")), 3, 0);
    modelo->addWidget(edCodigoAgenda, 3, 1);
    const char *nomes[6] = {"chkSegunda", "ChkTerca", "chkQuarta", "chkQuinta", "chkSexta", "chkSabado"};
    const char *rotulos[6] = {"Segunda", "Terça", "Quarta", "Quinta", "Sexta", "Sábado"};
    // Index 0 is Monday and 5 is Saturday, the same order mostraModelo uses to read vinculo->dias.
    // The boxes fill two rows of three: Friday, i = 4, lands on row 4 + 4 / 3 = 5, column 4 % 3 =
    // 1. Labels go through fromUtf8 because of their accents.
    for (int i = 0; i < 6; ++i)
    {
        chkDias[i] = new QCheckBox(QString::fromUtf8(rotulos[i]));
        chkDias[i]->setObjectName(QString::fromLatin1(nomes[i]));
        chkDias[i]->setEnabled(false);
        modelo->addWidget(chkDias[i], 4 + i / 3, i % 3);
    }
    ld->addLayout(modelo, 1, 1);
    grdDia = Grade("grdDia", {QStringLiteral("[X]"), QStringLiteral("Hora"), QStringLiteral("Sequência"),
                              QStringLiteral("Animal"), QStringLiteral("Cliente"), QStringLiteral("GP Permitidos"),
                              QStringLiteral("Produtos"), QStringLiteral("Situação")});
    ld->addWidget(grdDia, 2, 0, 1, 2);
    auto *bd = new QHBoxLayout;
    btnAtualizar = Botao(QStringLiteral("Atualizar Horários"), "btnAtualizar");
    btnVoltarDia = Botao(QStringLiteral("Voltar"), "btnVoltarDia");
    btnProximoDia = Botao(QStringLiteral("Próximo"), "btnProximoDia");
    bd->addWidget(btnAtualizar);
    bd->addStretch();
    bd->addWidget(btnVoltarDia);
    bd->addWidget(btnProximoDia);
    ld->addLayout(bd, 3, 0, 1, 2);
    pgPaginas->addTab(tsEscolhaDia, QStringLiteral("Escolha do Dia"));
}

// Builds the upper tabs with the suggested bookings and reserves, and below them the slots of the
// day of the current suggestion. The lower grid follows the row selected above, through
// mostraAjuste.
void TdfmVinculaProdutoAgenda::montaPaginaAjuste()
{
    tsAjuste = new QWidget;
    auto *la = new QVBoxLayout(tsAjuste);
    lblCabecalhoAjuste = new QLabel(QStringLiteral("Sugestões de dias para marcação e disponibilidade dos mesmos"));
    la->addWidget(lblCabecalhoAjuste);
    pgSugestoes = new QTabWidget;
    pgSugestoes->setObjectName(QStringLiteral("pgSugestoes"));
    const QStringList colunasSugestao{QStringLiteral("Dia da Semana"), QStringLiteral("Data"), QStringLiteral("Hora"),
                                      QStringLiteral("Horário Disponível ?"), QStringLiteral("Horário")};
    grdMarcacoes = Grade("grdMarcacoes", colunasSugestao);
    // A copy of the booking titles, so renaming column 3 leaves the titles of grdMarcacoes as they
    // are. Both grids need the same column order because mostraSugestoes fills them in one loop.
    QStringList colunasReserva = colunasSugestao;
    colunasReserva[3] = QStringLiteral("Disponível ?");
    grdReservas = Grade("grdReservas", colunasReserva);
    // Each sub-page carries the day and week shifts in a panel that stays hidden.
    const std::pair<QTableWidget *, const char *> subpaginas[] = {{grdMarcacoes, "Marcações"},
                                                                  {grdReservas, "Reservas"}};
    // k is also the tab index in pgSugestoes: 0 holds bookings and 1 holds reserves.
    // sugestoesAtivas, mostraAjuste and escolheSlotAjuste test for index 1, so swapping the order
    // of the pairs would send changes to the wrong list.
    for (int k = 0; k < 2; ++k)
    {
        auto *pagina = new QWidget;
        auto *lp = new QVBoxLayout(pagina);
        lp->setContentsMargins(0, 0, 0, 0);
        lp->addWidget(subpaginas[k].first, 1);
        pnlDeslocamento[k] = new QWidget(pagina);
        auto *ld = new QHBoxLayout(pnlDeslocamento[k]);
        const std::pair<const char *, int> deslocamentos[] = {
            {"-Semana", -7}, {"-Dia", -1}, {"+Dia", 1}, {"+Semana", 7}};
        for (int d = 0; d < 4; ++d)
        {
            btnDesloca[k][d] = new QPushButton(QString::fromUtf8(deslocamentos[d].first), pnlDeslocamento[k]);
            ld->addWidget(btnDesloca[k][d]);
            // k and the day count are captured by value, since the loop variables and the local
            // table are gone by the time a button is clicked. "-Semana" on the reserves tab, for
            // example, calls deslocaSugestao(true, -7).
            connect(btnDesloca[k][d], &QPushButton::clicked, this,
                    [this, k, dias = deslocamentos[d].second] { deslocaSugestao(k == 1, dias); });
        }
        lp->addWidget(pnlDeslocamento[k]);
        pnlDeslocamento[k]->hide();
        pgSugestoes->addTab(pagina, QString::fromUtf8(subpaginas[k].second));
    }
    la->addWidget(pgSugestoes, 1);
    la->addWidget(new QLabel(QStringLiteral("Horários Disponíveis e Reservados")));
    grdHorarios =
        Grade("grdHorarios", {QStringLiteral("[X]"), QStringLiteral("Hora"), QStringLiteral("Sequência"),
                              QStringLiteral("Animal"), QStringLiteral("Cliente"), QStringLiteral("GP Permitidos"),
                              QStringLiteral("Produtos"), QStringLiteral("Situação")});
    la->addWidget(grdHorarios, 1);
    auto *ba = new QHBoxLayout;
    btnVoltarAjuste = Botao(QStringLiteral("Voltar"), "btnVoltarAjuste");
    btnRealizarVinculo = Botao(QStringLiteral("Realizar Vínculo"), "btnRealizarVinculo");
    ba->addStretch();
    ba->addWidget(btnVoltarAjuste);
    ba->addWidget(btnRealizarVinculo);
    la->addLayout(ba);
    pgPaginas->addTab(tsAjuste, QStringLiteral("Ajuste de Horários"));
}

// This page and the one with linked reserves are not among the tabs mostraPagina switches, so the
// user can open them and undo links at any step.
void TdfmVinculaProdutoAgenda::montaPaginaVinculados()
{
    tsVinculados = new QWidget;
    auto *lv = new QVBoxLayout(tsVinculados);
    lv->addWidget(new QLabel(QStringLiteral("Vínculos já realizados")));
    chkSelecionarVinculados = new QCheckBox(QStringLiteral("Selecionar Todos"));
    chkSelecionarVinculados->setObjectName(QStringLiteral("chkSelecionarVinculados"));
    lv->addWidget(chkSelecionarVinculados);
    grdVinculados = Grade("grdVinculados", {QStringLiteral("[X]"), QStringLiteral("Produto"), QStringLiteral("Animal"),
                                            QStringLiteral("Dia da Semana"), QStringLiteral("Data de Inicio"),
                                            QStringLiteral("Hora de Inicio"), QStringLiteral("Data de Término"),
                                            QStringLiteral("Hora de Término")});
    lv->addWidget(grdVinculados, 1);
    auto *bv = new QHBoxLayout;
    btnDesfazerVinculo = Botao(QStringLiteral("Desfazer Vínculo"), "btnDesfazerVinculo");
    btnCancelar = Botao(QStringLiteral("Cancelar"), "btnCancelar");
    btnFinalizar = Botao(QStringLiteral("Finalizar"), "btnFinalizar");
    bv->addWidget(btnDesfazerVinculo);
    bv->addStretch();
    bv->addWidget(btnCancelar);
    bv->addWidget(btnFinalizar);
    lv->addLayout(bv);
    pgPaginas->addTab(tsVinculados, QStringLiteral("Vinculados"));
}

void TdfmVinculaProdutoAgenda::montaPaginaReservasVinculadas()
{
    tsReservasVinculadas = new QWidget;
    auto *lr = new QVBoxLayout(tsReservasVinculadas);
    chkSelecionarReservas = new QCheckBox(QStringLiteral("Selecionar Todos"));
    chkSelecionarReservas->setObjectName(QStringLiteral("chkSelecionarReservas"));
    lr->addWidget(chkSelecionarReservas);
    grdReservasVinculadas =
        Grade("grdReservasVinculadas",
              {QStringLiteral("[X]"), QStringLiteral("Descrição do Produto"), QStringLiteral("Animal"),
               QStringLiteral("Dia da Semana"), QStringLiteral("Data de Início"), QStringLiteral("Hora de Início")});
    lr->addWidget(grdReservasVinculadas, 1);
    btnDesfazerReserva = Botao(QStringLiteral("Desfazer Vínculo"), "btnDesfazerReserva");
    lr->addWidget(btnDesfazerReserva);
    pgPaginas->addTab(tsReservasVinculadas, QStringLiteral("Reservas Vinculadas"));
}

// Fechar and Cancelar both end the dialog with reject; accept is reached from
// btnFinalizarVinculosClick once the sale has been finished. The back buttons just change the
// page, so the choices held by vinculo remain.
void TdfmVinculaProdutoAgenda::ligaBotoes()
{
    connect(btnFechar, &QPushButton::clicked, this, &QDialog::reject);
    connect(btnCancelar, &QPushButton::clicked, this, &QDialog::reject);
    connect(btnProximoPrincipal, &QPushButton::clicked, this, &TdfmVinculaProdutoAgenda::BitBtn4Click);
    connect(btnProximoDia, &QPushButton::clicked, this, &TdfmVinculaProdutoAgenda::BitBtn1Click);
    connect(btnRealizarVinculo, &QPushButton::clicked, this, &TdfmVinculaProdutoAgenda::btnRealizarVinculoClick);
    connect(btnFinalizar, &QPushButton::clicked, this, &TdfmVinculaProdutoAgenda::btnFinalizarVinculosClick);
    connect(btnDesfazerVinculo, &QPushButton::clicked, this, &TdfmVinculaProdutoAgenda::btnDesfazerVinculoClick);
    connect(btnDesfazerReserva, &QPushButton::clicked, this, &TdfmVinculaProdutoAgenda::btnDesfazerReservaClick);
    connect(btnAtualizar, &QPushButton::clicked, this, [this] { mostraDia(dtNavegador->selectedDate()); });
    connect(btnVoltarDia, &QPushButton::clicked, this, [this] { mostraPagina(tsPrincipal); });
    connect(btnVoltarAjuste, &QPushButton::clicked, this, [this] { mostraPagina(tsEscolhaDia); });
    // clicked reports a click by the user and not a date set by code. BitBtn4Click therefore calls
    // mostraDia itself after each setSelectedDate; with selectionChanged the day would be loaded
    // twice.
    connect(dtNavegador, &QCalendarWidget::clicked, this, &TdfmVinculaProdutoAgenda::navegadorMudou);
}

// Connects the grids to the lists of vinculo. Row r of a grid stands for entry r of its list, so
// sorting a grid would break these handlers. They ignore changes while fCarregando is set, as
// filling a grid fires the same itemChanged signal as a click.
void TdfmVinculaProdutoAgenda::ligaGrades()
{
    // Turning the triggers on opens just the cells that carry ItemIsEditable, which mostraItens
    // gives to columns 3 and 4.
    grdItens->setEditTriggers(QAbstractItemView::DoubleClicked | QAbstractItemView::EditKeyPressed);
    connect(grdItens, &QTableWidget::itemChanged, this, &TdfmVinculaProdutoAgenda::itemAlterado);
    connect(grdAnimais, &QTableWidget::itemChanged, this, [this](QTableWidgetItem *i) {
        if (!fCarregando && i->column() == 0 && i->row() < vinculo->animais.size())
            vinculo->animais[i->row()].marca = i->checkState() == Qt::Checked;
    });
    connect(grdDia, &QTableWidget::itemChanged, this, [this](QTableWidgetItem *i) {
        // Only a tick acts. Clearing one leaves the template in vinculo as it was, which also lets
        // escolheSlotDoDia clear the other rows without side effects.
        if (!fCarregando && i->column() == 0 && i->checkState() == Qt::Checked)
            escolheSlotDoDia(i->row());
    });
    connect(grdHorarios, &QTableWidget::itemChanged, this, [this](QTableWidgetItem *i) {
        // As in the day grid, clearing a tick does not take the slot away from the suggestion;
        // ticking another slot replaces it.
        if (!fCarregando && i->column() == 0 && i->checkState() == Qt::Checked)
            escolheSlotAjuste(i->row());
    });
    for (QTableWidget *g : {grdMarcacoes, grdReservas})
        connect(g, &QTableWidget::currentCellChanged, this, [this] { mostraAjuste(); });
    grdMarcacoes->setEditTriggers(QAbstractItemView::DoubleClicked | QAbstractItemView::EditKeyPressed);
    // A booking date typed over: the suggestion loses its slot until one of the new day is chosen.
    connect(grdMarcacoes, &QTableWidget::itemChanged, this, [this](QTableWidgetItem *i) {
        if (fCarregando || i->column() != 1 || i->row() >= vinculo->sugestoes.size())
            return;
        TSugestao &s = vinculo->sugestoes[i->row()];
        const QDate d = QDate::fromString(i->text().trimmed(), QStringLiteral("dd/MM/yyyy"));
        // A text that is no real date, such as 31/02/2025, changes nothing in the suggestion, and
        // the redraw below puts the old date back. Typing the same date again keeps the slot. A
        // new date sets idAgenda to 0, which paints the row with kSemSlot.
        if (d.isValid() && d != s.data)
        {
            s.data = d;
            s.idAgenda = 0;
        }
        // mostraSugestoes replaces the cells of this grid, including the one whose signal is being
        // handled, so it waits until control returns to the event loop. Passing this as context
        // cancels the call if the dialog is destroyed first.
        QTimer::singleShot(0, this, [this] { mostraSugestoes(); });
    });
    connect(pgSugestoes, &QTabWidget::currentChanged, this, [this] { mostraAjuste(); });
    connect(grdVinculados, &QTableWidget::itemChanged, this, [this](QTableWidgetItem *i) {
        if (!fCarregando && i->column() == 0 && i->row() < vinculo->vinculados.size())
            vinculo->vinculados[i->row()].marca = i->checkState() == Qt::Checked;
    });
    connect(grdReservasVinculadas, &QTableWidget::itemChanged, this, [this](QTableWidgetItem *i) {
        if (!fCarregando && i->column() == 0 && i->row() < vinculo->reservasVinculadas.size())
            vinculo->reservasVinculadas[i->row()].marca = i->checkState() == Qt::Checked;
    });
    // The ticks are written to the list first and the grid is rebuilt from it, so list and screen
    // agree. Ticking single rows later does not move this box back.
    connect(chkSelecionarVinculados, &QCheckBox::toggled, this, [this](bool m) {
        for (auto &l : vinculo->vinculados)
            l.marca = m;
        mostraVinculos();
    });
    connect(chkSelecionarReservas, &QCheckBox::toggled, this, [this](bool m) {
        for (auto &l : vinculo->reservasVinculadas)
            l.marca = m;
        mostraVinculos();
    });
}

// Handles typing and ticking in grdItens. Columns 3 and 4 write straight into the item; a tick in
// column 0 goes through vinculo->marcaItem, after which the ticks of both grids are read back from
// the lists.
void TdfmVinculaProdutoAgenda::itemAlterado(QTableWidgetItem *i)
{
    if (fCarregando || i->row() >= vinculo->itens.size())
        return;
    if (i->column() == 3 || i->column() == 4)
    {
        bool ok = false;
        const int v = i->text().toInt(&ok);
        // A reference to the field itself, so the same name serves to store a good value and to
        // restore the old one. Zero is accepted; "-1" or "abc" is replaced in the cell by the
        // value still held.
        int &campo =
            i->column() == 3 ? vinculo->itens[i->row()].periodicidade : vinculo->itens[i->row()].numeroMaxMarcacoes;
        if (ok && v >= 0)
            campo = v;
        else
        {
            // setText fires itemChanged again; the flag makes that nested call return at once.
            fCarregando = true;
            i->setText(QString::number(campo));
            fCarregando = false;
        }
        return;
    }
    if (i->column() != 0)
        return;
    vinculo->marcaItem(i->row(), i->checkState() == Qt::Checked);
    // The ticks change in place: the item that signalled stays alive.
    fCarregando = true;
    // Every row is refreshed and not just the clicked one, so whatever marcaItem decided about the
    // other items and the animals shows up. The double bound covers a grid and a list of different
    // lengths.
    for (int r = 0; r < grdItens->rowCount() && r < vinculo->itens.size(); ++r)
        grdItens->item(r, 0)->setCheckState(vinculo->itens[r].marca ? Qt::Checked : Qt::Unchecked);
    for (int r = 0; r < grdAnimais->rowCount() && r < vinculo->animais.size(); ++r)
        grdAnimais->item(r, 0)->setCheckState(vinculo->animais[r].marca ? Qt::Checked : Qt::Unchecked);
    fCarregando = false;
}

// Defined here, where TVinculoPacote is a complete type, as a unique_ptr needs in order to delete
// the object it holds.
TdfmVinculaProdutoAgenda::~TdfmVinculaProdutoAgenda() = default;

// Opens one step of the sequence and locks the other two, so the user moves between steps through
// the buttons and their checks. It expects one of the three step pages: given a link page it would
// lock all three, which is what btnRealizarVinculoClick does by hand.
void TdfmVinculaProdutoAgenda::mostraPagina(QWidget *pagina)
{
    for (QWidget *p : {tsPrincipal, tsEscolhaDia, tsAjuste})
        pgPaginas->setTabEnabled(pgPaginas->indexOf(p), p == pagina);
    pgPaginas->setCurrentWidget(pagina);
}

// Rebuilds the item and animal grids from vinculo. Old cells are deleted by setItem, so this must
// not run inside an itemChanged handler of these grids; itemAlterado changes the ticks in place
// for that reason.
void TdfmVinculaProdutoAgenda::mostraItens()
{
    fCarregando = true;
    grdItens->setRowCount(int(vinculo->itens.size()));
    for (int r = 0; r < vinculo->itens.size(); ++r)
    {
        const TItemVinculo &i = vinculo->itens[r];
        const QColor fundo = i.vinculado ? kVinculado : QColor(Qt::white);
        grdItens->setItem(r, 0, Marca(i.marca, fundo));
        grdItens->setItem(r, 1, Celula(QString::number(i.ordem), fundo));
        grdItens->setItem(r, 2, Celula(i.descricao, fundo));
        // The period and the uses left may be corrected here; the suggestion takes the values shown.
        for (auto [col, v] : {std::pair{3, i.periodicidade}, std::pair{4, i.numeroMaxMarcacoes}})
        {
            auto *e = Celula(QString::number(v), fundo);
            // Celula removed the edit flag, so it is added back for these two columns.
            // itemAlterado recognises them by the numbers 3 and 4, which must stay in step with
            // this loop.
            e->setFlags(e->flags() | Qt::ItemIsEditable);
            grdItens->setItem(r, col, e);
        }
        grdItens->setItem(r, 5, Celula(QString::number(i.quantidade, 'f', 2), fundo));
        grdItens->setItem(r, 6, Celula(Valor(i.valorUnitario), fundo));
        grdItens->setItem(r, 7, Celula(Valor(i.valorTotal), fundo));
    }
    grdAnimais->setRowCount(int(vinculo->animais.size()));
    for (int r = 0; r < vinculo->animais.size(); ++r)
    {
        const TAnimalVinculo &a = vinculo->animais[r];
        grdAnimais->setItem(r, 0, Marca(a.marca));
        grdAnimais->setItem(r, 1, Celula(a.nome));
        grdAnimais->setItem(r, 2, Celula(a.porte));
        grdAnimais->setItem(r, 3, Celula(a.observacao));
    }
    fCarregando = false;
}

// Copies the template held by vinculo into the read-only fields. The date and time editors have no
// empty state, so 01/01/2000 and 00:00 stand for "not chosen yet"; the sequence and the slot
// number are simply left blank.
void TdfmVinculaProdutoAgenda::mostraModelo()
{
    dtPrimeiroDia->setDate(vinculo->primeiroDia.isValid() ? vinculo->primeiroDia : QDate(2000, 1, 1));
    dtHoraPreferencial->setTime(vinculo->horaPreferencial.isValid() ? vinculo->horaPreferencial : QTime(0, 0));
    edSequencia->setText(vinculo->sequencia ? QString::number(*vinculo->sequencia) : QString());
    edCodigoAgenda->setText(vinculo->idAgendaModelo > 0 ? QString::number(vinculo->idAgendaModelo) : QString());
    for (int i = 0; i < 6; ++i)
        chkDias[i]->setChecked(vinculo->dias[i]);
}

// Fills either slot grid, keeping row r equal to linhas[r], which the tick handlers use to find
// the slot. The flag is a plain bool and not a counter: it is false on return, so a caller that
// still needs the guard must set it again.
void TdfmVinculaProdutoAgenda::preencheHorarios(QTableWidget *g, const QVector<TLinhaHorario> &linhas)
{
    fCarregando = true;
    g->setRowCount(int(linhas.size()));
    for (int r = 0; r < linhas.size(); ++r)
    {
        const TLinhaHorario &l = linhas[r];
        const bool comAnimal = l.h.animal.has_value();
        const QColor fundo =
            l.h.estado == EstadoAgenda::Reservado ? kReservado : (comAnimal ? kOcupado : QColor(Qt::white));
        // Rows start unticked after each load, even for a slot chosen earlier; the choice itself
        // lives in vinculo.
        g->setItem(r, 0, Marca(false, fundo));
        g->setItem(r, 1, Celula(Hora(l.h.inicio.time()), fundo));
        g->setItem(r, 2, Celula(QString::number(l.h.sequencia), fundo));
        g->setItem(r, 3, Celula(l.animal, fundo));
        g->setItem(r, 4, Celula(l.cliente, fundo));
        g->setItem(r, 5, Celula(l.grupos, fundo));
        g->setItem(r, 6, Celula(l.produtos, fundo));
        g->setItem(r, 7, Celula(l.estado, fundo));
    }
    fCarregando = false;
}

// The order matters: the day is read into fDia, vinculo then marks in it the slots it has linked,
// and the grid is drawn last. escolheSlotDoDia later looks up the ticked row in this same fDia.
void TdfmVinculaProdutoAgenda::mostraDia(const QDate &d)
{
    fDia = HorariosDoDia(*DM->unConn, d);
    AtualizaHorariosAgendaCompletaComBaseNaReserva();
    preencheHorarios(grdDia, fDia);
}

void TdfmVinculaProdutoAgenda::navegadorMudou(const QDate &d)
{
    mostraDia(d);
}

// Leaves the main page once vinculo accepts the ticked item and animal. The calendar starts at
// today, and reserves the animal already holds are offered before a new slot is chosen. Refusing
// that offer, having no reserves or having too few leads to the day page.
void TdfmVinculaProdutoAgenda::BitBtn4Click()
{
    if (const auto m = vinculo->verificaPrincipal())
    {
        Mensagem(*m, MsgInformation);
        return;
    }
    // The two indexes are used without a test because verificaPrincipal has just returned no
    // message; keep that check ahead of these lines.
    const TItemVinculo &item = vinculo->itens[vinculo->itemMarcado()];
    const TAnimalVinculo &animal = vinculo->animais[vinculo->animalMarcado()];
    lblCabecalhoDia->setText(QStringLiteral("Animal:") + animal.nome + QStringLiteral(". Prod. ") + item.descricao);
    const QDate hoje = HojeAgenda();
    dtNavegador->setSelectedDate(hoje);
    mostraDia(hoje);
    // For an item whose rule is dependente the reserves are not looked up, and the day page opens
    // directly.
    if (!ItemRegra(*DM->unConn, item.idProduto, animal.id).dependente)
    {
        const QVector<THorarioAgenda> reservas = vinculo->reservasDoAnimal(hoje);
        // Compares the reserves with the uses shown in column 4 of the item grid, which the user
        // may have edited. With 4 uses and 3 reserves the user is told they are not enough and the
        // calendar jumps to the day of the first one; with 4 or more the question about using them
        // is asked.
        if (!reservas.isEmpty() && reservas.size() < item.numeroMaxMarcacoes)
        {
            Mensagem(QStringLiteral("Existem horários reservados para esse animal, porém não são suficientes para a "
                                    "quantidade de usos do produto selecionado!"),
                     MsgInformation);
            dtNavegador->setSelectedDate(reservas.first().inicio.date());
            mostraDia(reservas.first().inicio.date());
        }
        else if (!reservas.isEmpty() &&
                 Mensagem(QStringLiteral("Existe horários reservados para esse Animal. Deseja utiliza-los?"),
                          QStringLiteral("Deseja utiliza-los?"), MsgQuestion, lNao) == mrYes)
        {
            // A message means the reserves could not simply be taken over, so the suggestions are
            // drawn and the adjustment page opens. With no message the links are done: items and
            // links are redrawn and the user is back on the main page for the next item.
            if (const auto m = vinculo->reutilizaReservas(hoje))
            {
                mostraSugestoes();
                Mensagem(*m, MsgInformation);
                mostraPagina(tsAjuste);
                return;
            }
            mostraItens();
            mostraVinculos();
            mostraPagina(tsPrincipal);
            return;
        }
    }
    mostraPagina(tsEscolhaDia);
}

// Makes the ticked slot the template from which sugere works and shows its data beside the
// calendar. The other ticks are cleared in place, because rebuilding the grid here would delete
// the cell that is still signalling.
void TdfmVinculaProdutoAgenda::escolheSlotDoDia(int linha)
{
    if (linha < 0 || linha >= fDia.size())
        return;
    vinculo->escolheModelo(fDia[linha].h);
    mostraModelo();
    // One template slot at a time.
    fCarregando = true;
    for (int r = 0; r < grdDia->rowCount(); ++r)
        if (r != linha)
            grdDia->item(r, 0)->setCheckState(Qt::Unchecked);
    fCarregando = false;
}

// Asks vinculo for the suggested dates. A refusal keeps the user on the day page; vinculou skips
// the adjustment and goes straight to the linking; otherwise each warning is shown and the
// adjustment page opens on the bookings tab.
void TdfmVinculaProdutoAgenda::BitBtn1Click()
{
    const auto r = vinculo->sugere(chkMarcacaoAutomatica->isVisible() && chkMarcacaoAutomatica->isChecked());
    if (r.recusa)
    {
        Mensagem(*r.recusa, MsgInformation);
        return;
    }
    if (r.vinculou)
    {
        btnRealizarVinculoClick();
        return;
    }
    for (const QString &a : r.avisos)
        Mensagem(a, MsgInformation);
    lblCabecalhoAjuste->setText(vinculo->itens[vinculo->itemMarcado()].descricao);
    mostraSugestoes();
    mostraPagina(tsAjuste);
    pgSugestoes->setCurrentIndex(0);
}

// Redraws both suggestion grids. Pass false for recarregaAjuste when the slot grid below must keep
// its rows, or when the caller reloads it afterwards.
void TdfmVinculaProdutoAgenda::mostraSugestoes(bool recarregaAjuste)
{
    fCarregando = true;
    for (auto [g, lista] :
         {std::pair{grdMarcacoes, &vinculo->sugestoes}, std::pair{grdReservas, &vinculo->reservasSugeridas}})
    {
        g->setRowCount(int(lista->size()));
        for (int r = 0; r < lista->size(); ++r)
        {
            const TSugestao &s = (*lista)[r];
            // A row is flagged if it has no slot or if its slot is not available. After a date is
            // typed, idAgenda is 0, so the row is flagged even while disponivel is still true.
            const QColor fundo = s.idAgenda <= 0 || !s.disponivel ? kSemSlot : QColor(Qt::white);
            g->setItem(r, 0, Celula(s.diaDaSemana, fundo));
            auto *data = Celula(Data(s.data), fundo);
            // Dates can be typed for bookings but not for reserves; the handler that reads them is
            // connected to grdMarcacoes alone.
            if (g == grdMarcacoes)
                data->setFlags(data->flags() | Qt::ItemIsEditable);
            g->setItem(r, 1, data);
            g->setItem(r, 2, Celula(Hora(s.hora), fundo));
            g->setItem(r, 3, Celula(s.disponivel ? QStringLiteral("Sim") : QStringLiteral("Não"), fundo));
            g->setItem(r, 4, Celula(s.idAgenda > 0 ? QString::number(s.idAgenda) : QString(), fundo));
        }
        // Gives mostraAjuste a row to work from on the first fill. A row already selected is kept.
        if (!lista->isEmpty() && g->currentRow() < 0)
            g->setCurrentCell(0, 0);
    }
    // Must be cleared before the call below, since mostraAjuste returns at once while the flag is
    // set.
    fCarregando = false;
    if (recarregaAjuste)
        mostraAjuste();
}

// Returns a reference into vinculo, so what escolheSlotAjuste writes to an entry changes the real
// suggestion and not a copy.
QVector<TSugestao> &TdfmVinculaProdutoAgenda::sugestoesAtivas()
{
    return pgSugestoes->currentIndex() == 1 ? vinculo->reservasSugeridas : vinculo->sugestoes;
}

// Reloads the slots for the date of the current suggestion, reading the database each time the row
// or tab changes. With no valid row the list becomes empty and the grid is cleared. The guard
// avoids a reload for each setCurrentCell made by code.
void TdfmVinculaProdutoAgenda::mostraAjuste()
{
    if (fCarregando)
        return;
    QTableWidget *g = pgSugestoes->currentIndex() == 1 ? grdReservas : grdMarcacoes;
    const QVector<TSugestao> &lista = sugestoesAtivas();
    const int r = g->currentRow();
    fAjuste = r >= 0 && r < lista.size() ? HorariosDoDia(*DM->unConn, lista[r].data) : QVector<TLinhaHorario>();
    AtualizaHorariosAgendaComBaseNaReserva();
    preencheHorarios(grdHorarios, fAjuste);
}

// Moves the selected suggestion by a number of days, with today passed along for vinculo to judge
// the move. If it refuses, its reason is shown and the grids are left alone.
void TdfmVinculaProdutoAgenda::deslocaSugestao(bool reserva, int dias)
{
    QTableWidget *g = reserva ? grdReservas : grdMarcacoes;
    const int r = g->currentRow();
    if (const auto recusa = vinculo->deslocaSugestao(reserva, r, dias, HojeAgenda()))
    {
        Mensagem(*recusa, MsgInformation);
        return;
    }
    // The redraw skips the slot grid and the row is selected again under the guard, so the day is
    // read once, by the final mostraAjuste, with the new date already in the list.
    mostraSugestoes(false);
    fCarregando = true;
    g->setCurrentCell(r, 0);
    fCarregando = false;
    mostraAjuste();
}

// Puts the ticked slot into the current suggestion of the active tab. Both the slot row and the
// suggestion row must be valid, otherwise the tick has no effect on vinculo.
void TdfmVinculaProdutoAgenda::escolheSlotAjuste(int linha)
{
    QTableWidget *g = pgSugestoes->currentIndex() == 1 ? grdReservas : grdMarcacoes;
    QVector<TSugestao> &lista = sugestoesAtivas();
    const int r = g->currentRow();
    if (linha < 0 || linha >= fAjuste.size() || r < 0 || r >= lista.size())
        return;
    const THorarioAgenda &h = fAjuste[linha].h;
    const int a = vinculo->animalMarcado();
    const int animal = a >= 0 ? vinculo->animais[a].id : 0;
    // A slot held by another animal, or one whose id is in usados, is refused and its tick
    // removed. If animal 7 is ticked, a slot of animal 12 is refused, while a free slot or one
    // already held by 7 passes. With no animal ticked the comparison uses 0.
    if ((h.animal && *h.animal != animal) || vinculo->usados().contains(h.id))
    {
        Mensagem(QStringLiteral("Não é possível marcar esse horário!"), MsgInformation);
        fCarregando = true;
        grdHorarios->item(linha, 0)->setCheckState(Qt::Unchecked);
        fCarregando = false;
        return;
    }
    // Date, weekday, start and end are all copied from the slot, so the suggestion agrees with the
    // slot it now points to, whatever was typed or shifted before.
    TSugestao &s = lista[r];
    s.idAgenda = h.id;
    s.diaDaSemana = NomeDiaSemana(h.inicio.date());
    s.data = h.inicio.date();
    s.hora = h.inicio.time();
    s.dataFinal = h.fim.date();
    s.horaFinal = h.fim.time();
    s.disponivel = true;
    // The adjustment grid keeps its rows: the tick that called is one of them.
    mostraSugestoes(false);
    fCarregando = true;
    g->setCurrentCell(r, 0);
    fCarregando = false;
}

// Also called by BitBtn1Click, so a refusal has to open the adjustment page itself: the user may
// still be on the day page. On success the three kinds of grid are redrawn, and the next step
// depends on whether items remain to be linked.
void TdfmVinculaProdutoAgenda::btnRealizarVinculoClick()
{
    if (const auto m = vinculo->realizaVinculo())
    {
        Mensagem(*m, MsgInformation);
        mostraPagina(tsAjuste);
        return;
    }
    mostraSugestoes();
    mostraItens();
    mostraVinculos();
    if (vinculo->todosVinculados())
    {
        if (Mensagem(QStringLiteral("Todos os itens já foram marcados! Deseja finalizar a venda?"),
                     QStringLiteral("Deseja finalizar a venda?"), MsgQuestion, lNao) == mrYes)
        {
            // If finishing is refused, its message is shown and the window stays open with the
            // step page it had.
            btnFinalizarVinculosClick();
            return;
        }
        // Only the link pages stay usable.
        for (QWidget *p : {tsPrincipal, tsEscolhaDia, tsAjuste})
            pgPaginas->setTabEnabled(pgPaginas->indexOf(p), false);
        pgPaginas->setCurrentWidget(tsVinculados);
        return;
    }
    mostraPagina(tsPrincipal);
}

// Rebuilds both link grids, taking the ticks from marca in the lists, so ticks on the other page
// survive when one list is redrawn.
void TdfmVinculaProdutoAgenda::mostraVinculos()
{
    fCarregando = true;
    grdVinculados->setRowCount(int(vinculo->vinculados.size()));
    for (int r = 0; r < vinculo->vinculados.size(); ++r)
    {
        const TLinkVinculo &l = vinculo->vinculados[r];
        grdVinculados->setItem(r, 0, Marca(l.marca));
        grdVinculados->setItem(r, 1, Celula(l.descricao));
        grdVinculados->setItem(r, 2, Celula(l.animal));
        grdVinculados->setItem(r, 3, Celula(l.diaDaSemana));
        grdVinculados->setItem(r, 4, Celula(Data(l.inicio)));
        grdVinculados->setItem(r, 5, Celula(Hora(l.horaInicio)));
        grdVinculados->setItem(r, 6, Celula(Data(l.fim)));
        grdVinculados->setItem(r, 7, Celula(Hora(l.horaFim)));
    }
    grdReservasVinculadas->setRowCount(int(vinculo->reservasVinculadas.size()));
    for (int r = 0; r < vinculo->reservasVinculadas.size(); ++r)
    {
        const TLinkVinculo &l = vinculo->reservasVinculadas[r];
        grdReservasVinculadas->setItem(r, 0, Marca(l.marca));
        grdReservasVinculadas->setItem(r, 1, Celula(l.descricao));
        grdReservasVinculadas->setItem(r, 2, Celula(l.animal));
        grdReservasVinculadas->setItem(r, 3, Celula(l.diaDaSemana));
        grdReservasVinculadas->setItem(r, 4, Celula(Data(l.inicio)));
        grdReservasVinculadas->setItem(r, 5, Celula(Hora(l.horaInicio)));
    }
    fCarregando = false;
}

// The handlers of grdVinculados have already stored the ticks in vinculo, so no grid is read here.
// The item grid is redrawn too because its colour shows what is linked. Once some item is open
// again the main page is unlocked; if all are still linked the steps stay as they were.
void TdfmVinculaProdutoAgenda::btnDesfazerVinculoClick()
{
    vinculo->desfazVinculos();
    mostraVinculos();
    mostraItens();
    if (!vinculo->todosVinculados())
        mostraPagina(tsPrincipal);
}

// Works from the ticks stored in reservasVinculadas. The current step and the item grid are left
// as they are.
void TdfmVinculaProdutoAgenda::btnDesfazerReservaClick()
{
    vinculo->desfazReservas();
    mostraVinculos();
}

// Acts on fAjuste, so it belongs between the load of that list and preencheHorarios; called later,
// its marks would not appear until the next redraw.
void TdfmVinculaProdutoAgenda::AtualizaHorariosAgendaComBaseNaReserva()
{
    vinculo->marcaHorariosVinculados(fAjuste);
}

// The same step for fDia, the list behind the day grid.
void TdfmVinculaProdutoAgenda::AtualizaHorariosAgendaCompletaComBaseNaReserva()
{
    vinculo->marcaHorariosVinculados(fDia);
}

// Finishes through unConnAux, while the rest of the window reads and links through unConn. A
// message means refusal: the dialog stays open so the user can correct the links or cancel.
// Without one, accept closes it and tells the opener that the sale was finished.
void TdfmVinculaProdutoAgenda::btnFinalizarVinculosClick()
{
    if (const auto m = vinculo->finaliza(*DM->unConnAux))
    {
        Mensagem(*m, MsgInformation);
        return;
    }
    accept();
}
