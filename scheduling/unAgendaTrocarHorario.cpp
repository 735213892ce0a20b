/*
 * Implements two modal dialogs that fill a tickable grid from a query and act on the one row the
 * user ticks. In the check-in dialog, choosing a customer fills the animal combo, CarregarHorarios
 * lists that animal's slots, and Confirmar hands the ticked id to PuxaHorario together with
 * id_agenda_livre. In the exchange dialog, the calendar date drives AbreDia, and Confirmar hands
 * the ticked id to TrocaHorario together with id_agenda. Both id fields start at 0, so the caller
 * has to set them before the user confirms. All queries go through the shared connection in DM.
 */
#include "scheduling/unAgendaTrocarHorario.h"

#include "core/data/DBQuery.h"
#include "core/uMensagem.h"
#include "core/unDM.h"
#include "core/unPesquisar.h"
#include "scheduling/uAgendaCheckin.h"
#include "scheduling/uAgendaRegras.h"
#include "scheduling/unAgendaAcompanhamento.h"

#include <QCalendarWidget>
#include <QComboBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTableWidget>
#include <QVBoxLayout>

namespace
{
const QString kFalha = QStringLiteral("Houve uma inconsistência durante o processo. Mensagem: ");

// Returns the button so that callers can create it, place it in the layout and connect it in a
// single expression.
QPushButton *botao(QLayout *l, const QString &t, QWidget *pai)
{
    auto *b = new QPushButton(t, pai);
    l->addWidget(b);
    return b;
}

// Pairs of heading and result column for TGradeAgenda::preenche. CarregarHorarios also reads
// data_inicio and hora_inicio straight from the same result, so renaming those columns affects
// both places.
const QVector<TGradeAgenda::TColuna> kSelecao{{"[X]", "marca"},
                                              {"Dia da Semana", "dia_semana"},
                                              {"Agendado em", "data_inicio"},
                                              {"Entrada", "hora_inicio"},
                                              {"Produtos", "produtos"},
                                              {"Situação", "situacao"},
                                              {"Mensagem", "age_caption"},
                                              {"Observação", "age_messagem"}};
const QVector<TGradeAgenda::TColuna> kTroca{
    {"[X]", "marca"},         {"Data de Início", "data_inicio"}, {"Hora de Início", "hora_inicio"},
    {"TOSA", "grupos"},       {"Sequência", "age_sequencia"},    {"Prioridade", "age_prioridade"},
    {"Pessoa", "pes_nome"},   {"Data de Término", "data_fim"},   {"Hora de Término", "hora_fim"},
    {"Produtos", "produtos"}, {"Observação ", "age_messagem"},   {"Detalhe", "age_caption"}};
} // namespace

TdfmAgendaSelecaoHorarioParaCheckin::TdfmAgendaSelecaoHorarioParaCheckin(QWidget *parent) : QDialog(parent)
{
    setWindowTitle(QStringLiteral("..: Busca de Horário para Check-in :.."));
    // A cancelled search and an empty result both give id 0, which the "..." handler ignores, so
    // backing out of the look-up keeps the customer already chosen.
    pesquisaPessoa = [this]() -> std::pair<int, QString> {
        TdfmPesquisar p(this);
        p.Pesquisar_Pessoa(QString());
        if (p.result() != QDialog::Accepted || p.qrDados->isEmpty())
            return {0, QString()};
        return {p.qrDados->fieldByName(QStringLiteral("Código")).asInteger(),
                p.qrDados->fieldByName(QStringLiteral("Razão Social")).asString()};
    };
    auto *raiz = new QVBoxLayout(this);
    raiz->addWidget(new QLabel(QStringLiteral("Seleção de Horário para Check-in"), this));
    auto *topo = new QHBoxLayout;
    topo->addWidget(new QLabel(QStringLiteral("Cliente:"), this));
    edCliente = new QLineEdit(this);
    edCliente->setReadOnly(true);
    topo->addWidget(edCliente);
    // Both the look-up and the animal query can throw. The exception is caught inside the slot
    // because Qt does not support exceptions travelling through a signal emission.
    connect(botao(topo, QStringLiteral("..."), this), &QPushButton::clicked, this, [this] {
        try
        {
            const auto [id, nome] = pesquisaPessoa();
            if (id > 0)
                escolhePessoa(id, nome);
        }
        catch (const std::exception &e)
        {
            Mensagem(TextoErro(e), MsgError);
        }
    });
    // Id 0 takes the early return in escolhePessoa, which empties the customer, the animals and
    // the grid without running a query. The "X" and "Limpar Filtros" buttons share it.
    auto limpa = [this] { escolhePessoa(0, QString()); };
    connect(botao(topo, QStringLiteral("X"), this), &QPushButton::clicked, this, limpa);
    topo->addWidget(new QLabel(QStringLiteral("Animal:"), this));
    cbAnimal = new QComboBox(this);
    topo->addWidget(cbAnimal);
    connect(botao(topo, QStringLiteral("Carregar Horários"), this), &QPushButton::clicked, this,
            &TdfmAgendaSelecaoHorarioParaCheckin::CarregarHorarios);
    connect(botao(topo, QStringLiteral("Limpar Filtros"), this), &QPushButton::clicked, this, limpa);
    raiz->addLayout(topo);
    grid = new QTableWidget(this);
    raiz->addWidget(grid, 1);
    auto *b = new QHBoxLayout;
    connect(botao(b, QStringLiteral("Confirmar"), this), &QPushButton::clicked, this,
            &TdfmAgendaSelecaoHorarioParaCheckin::Confirmar);
    connect(botao(b, QStringLiteral("Voltar"), this), &QPushButton::clicked, this, &QDialog::reject);
    raiz->addLayout(b);
}

// Everything that belonged to the previous customer is emptied before the query, so a slot listed
// for one customer cannot stay ticked under another. A failing query throws to the caller, with
// the new customer set and the animal combo empty.
void TdfmAgendaSelecaoHorarioParaCheckin::escolhePessoa(int pessoa, const QString &nome)
{
    id_pessoa = pessoa;
    edCliente->setText(nome);
    cbAnimal->clear();
    grid->setRowCount(0);
    if (pessoa <= 0)
        return;
    const TDBResult r = AnimaisDaPessoa(*DM->unConn, pessoa);
    for (int i = 0; i < r.rows.size(); ++i)
        cbAnimal->addItem(r.value(i, QStringLiteral("pes_pro_nome")).toString(), r.value(i, QStringLiteral("id")));
}

void TdfmAgendaSelecaoHorarioParaCheckin::CarregarHorarios()
{
    if (id_pessoa <= 0)
    {
        Mensagem(QStringLiteral("Não foi selecionado nenhum cliente para carregamento!"), MsgInformation);
        return;
    }
    // An empty combo has no current data, which converts to 0, so this also catches a customer
    // without animals.
    if (cbAnimal->currentData().toInt() <= 0)
    {
        Mensagem(QStringLiteral("Não foi selecionado nenhum animal para carregamento de horários!"), MsgInformation);
        return;
    }
    try
    {
        const TDBResult r = ListaSelecaoCheckin(*DM->unConn, cbAnimal->currentData().toInt());
        TGradeAgenda::preenche(grid, r, kSelecao);
        // The clock is read once, so that each row is compared with the same instant.
        const QDateTime agora = RelogioAgenda();
        // Paints the rows whose start has been reached: with the clock at 10:30, a slot of today
        // at 10:30 is painted and one at 10:31 is not. Grid row i must still match result row i,
        // with an item in each cell, so sorting the grid before this loop would colour the wrong
        // rows.
        for (int i = 0; i < r.rows.size(); ++i)
            if (QDateTime(r.value(i, QStringLiteral("data_inicio")).toDate(),
                          r.value(i, QStringLiteral("hora_inicio")).toTime()) <= agora)
                for (int c = 0; c < grid->columnCount(); ++c)
                    grid->item(i, c)->setBackground(QColor(255, 153, 153)); // "Atrasado"
    }
    catch (const std::exception &e)
    {
        Mensagem(TextoErro(e), MsgError);
    }
}

// Returns true only after PuxaHorario came back without an exception. In the other cases the
// dialog stays open with its ticks, so the user can correct the choice and try again.
bool TdfmAgendaSelecaoHorarioParaCheckin::Confirmar()
{
    const QVector<int> ids = TGradeAgenda::marcados(grid);
    if (ids.isEmpty())
    {
        Mensagem(QStringLiteral("Não foi selecionado nenhum horário!"), MsgInformation);
        return false;
    }
    if (ids.size() > 1)
    {
        Mensagem(QStringLiteral("É permitido selecionar apenas um horário por vez para esse procedimento!"),
                 MsgInformation);
        return false;
    }
    try
    {
        // Lives only inside the try block, so it is destroyed before the catch shows its message
        // or accept closes the dialog.
        TAguarde espera(this, QStringLiteral("Aguarde...Verificando Marcações"));
        PuxaHorario(*DM->unConn, id_agenda_livre, ids[0]);
    }
    catch (const std::exception &e)
    {
        Mensagem(kFalha + TextoErro(e), MsgInformation);
        return false;
    }
    accept();
    return true;
}

TdfmAgendaTrocarHorario::TdfmAgendaTrocarHorario(QWidget *parent) : QDialog(parent)
{
    setWindowTitle(QStringLiteral("Trocar Horário de Agendamento "));
    auto *raiz = new QHBoxLayout(this);
    navegador = new QCalendarWidget(this);
    navegador->setSelectedDate(HojeAgenda());
    raiz->addWidget(navegador);
    auto *direita = new QVBoxLayout;
    grid = new QTableWidget(this);
    direita->addWidget(grid, 1);
    auto *b = new QHBoxLayout;
    connect(botao(b, QStringLiteral("Confirmar"), this), &QPushButton::clicked, this,
            &TdfmAgendaTrocarHorario::Confirmar);
    connect(botao(b, QStringLiteral("Cancelar"), this), &QPushButton::clicked, this, &QDialog::reject);
    direita->addLayout(b);
    raiz->addLayout(direita, 1);
    // Connected after the initial setSelectedDate, so building the window runs no query while
    // id_agenda is still 0. The grid stays empty until the selected date changes or the caller
    // runs AbreDia.
    connect(navegador, &QCalendarWidget::selectionChanged, this, &TdfmAgendaTrocarHorario::AbreDia);
}

void TdfmAgendaTrocarHorario::AbreDia()
{
    try
    {
        TGradeAgenda::preenche(grid, ListaTrocaHorario(*DM->unConn, id_agenda, navegador->selectedDate()), kTroca);
    }
    catch (const std::exception &e)
    {
        Mensagem(TextoErro(e), MsgError);
    }
}

// Only exactly one ticked row reaches TrocaHorario; none, or two and more, end in a message. The
// catch belongs to the last else alone, and the branches all meet again at accept.
void TdfmAgendaTrocarHorario::Confirmar()
{
    const QVector<int> ids = TGradeAgenda::marcados(grid);
    if (ids.size() > 1)
        Mensagem(QStringLiteral("É permitido uma data de destino apenas!"), MsgInformation);
    else if (ids.isEmpty())
        Mensagem(QStringLiteral("Não foi selecionado nenhuma data para troca!"), MsgInformation);
    else
        try
        {
            TrocaHorario(*DM->unConn, id_agenda, ids[0]);
        }
        catch (const std::exception &e)
        {
            Mensagem(QStringLiteral("Houve uma inconsistência durante o processo. Mensagem:") + TextoErro(e),
                     MsgInformation);
        }
    accept();
}
