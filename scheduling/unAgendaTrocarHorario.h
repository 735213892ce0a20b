// unAgendaTrocarHorario: the check-in's two companion windows: pulling a customer's booking into a free slot
// ("..: Busca de Horário para Check-in :..") and moving a booking to a free slot of a chosen date ("Trocar Horário
// de Agendamento ").
#pragma once

#include <QDialog>

#include <functional>

class QCalendarWidget;
class QComboBox;
class QLineEdit;
class QTableWidget;

class TdfmAgendaSelecaoHorarioParaCheckin : public QDialog
{
    Q_OBJECT
public:
    explicit TdfmAgendaSelecaoHorarioParaCheckin(QWidget *parent = nullptr);
    int id_agenda_livre = 0;
    int id_pessoa = 0;
    void escolhePessoa(int pessoa, const QString &nome);
    void CarregarHorarios();
    bool Confirmar();
    // The person look-up: id and name, 0 when cancelled. Tests replace it.
    std::function<std::pair<int, QString>()> pesquisaPessoa;

    QLineEdit *edCliente;
    QComboBox *cbAnimal;
    QTableWidget *grid;
};

class TdfmAgendaTrocarHorario : public QDialog
{
    Q_OBJECT
public:
    explicit TdfmAgendaTrocarHorario(QWidget *parent = nullptr);
    int id_agenda = 0;
    void AbreDia();
    // Closes with OK, also after one of its messages.
    void Confirmar();

    QCalendarWidget *navegador;
    QTableWidget *grid;
};
