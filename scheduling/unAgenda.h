// unAgenda: the schedule calendar "Agenda": day, week and month views of the agenda rows that have a schedule type,
// grouped by the ticked types, with the booking editor and the status menu.
#pragma once

#include "scheduling/uCalendarioAgenda.h"

#include <QWidget>

#include <functional>

class QCalendarWidget;
class QCheckBox;
class QHBoxLayout;
class QVBoxLayout;
class QListWidget;
class QProgressBar;
class QLabel;
class QComboBox;
class QScrollArea;

class TdfmAgenda : public QWidget
{
    Q_OBJECT
public:
    explicit TdfmAgenda(QWidget *parent = nullptr);

    void AbreEventos();
    // Scrolls the day to its first booking.
    void RolaParaEventos();
    void MostrarGrupos(bool recursos);
    void SetCheckList(bool marcado);
    void SetStatus(int estado);
    // Opens the booking editor; OK reloads the events. Returns the editor's modal result.
    int Novo(const QDateTime &momento);
    int Alterar();
    void Excluir();
    void Hoje();
    // "Configurações" > "Importar": the file to read; empty when none was chosen. Tests replace it.
    std::function<QString()> escolheArquivo;
    void Importar();

    TCalendarioAgenda *calendario;
    QScrollArea *rolagem;
    QCalendarWidget *navegador;
    QCheckBox *chkMostrarTodos;
    QListWidget *lstTipos;
    QComboBox *cbVisao;
    QProgressBar *progresso;
    QLabel *lblImportando;

protected:
    void showEvent(QShowEvent *e) override;
    void keyPressEvent(QKeyEvent *e) override;

private:
    QVBoxLayout *montaLado();
    QHBoxLayout *montaBotoes();
    void ligaSinais();
    // The context menu of the event `id` (the one under the pointer): edit, status, delete.
    void MenuEvento(int id, const QPoint &g);
    void reconstroiRecursos();
    // The date and time under the pointer in the current view; invalid outside the days.
    QDateTime momentoSobOPonteiro() const;
};
