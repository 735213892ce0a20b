// unAgendaCheckin: the reception desk "Check-in de Agenda": today's open and reserved slots, the check-in of a sold
// slot with its additional data, the release of bookings with a reason, the undo of check-ins, and the moves of a
// slot (time, lanes, exchange of two).
#pragma once

#include "core/data/DBConnection.h"

#include <QWidget>

#include <functional>

class QCheckBox;
class QGroupBox;
class QHBoxLayout;
class QTabWidget;
class QTableWidgetItem;
class QLineEdit;
class QRadioButton;
class QTableWidget;
class QTimeEdit;
class QSpinBox;
class QButtonGroup;
class QVBoxLayout;

class TFiltroGrade;

class TdfmAgendaCheckin : public QWidget
{
    Q_OBJECT
public:
    explicit TdfmAgendaCheckin(QWidget *parent = nullptr);

    void AbreListas();
    // Ticks the day-list row of slot `id` (tests and the clerk's click).
    void marca(QTableWidget *g, int id, bool marcado = true);
    QVector<int> marcados(const QTableWidget *g) const;

    // "Realizar Check-in": checks the ticked rows and shows the additional-data panel. False when refused.
    bool RealizarCheckin();
    // "Confirmar" of the panel.
    bool ConfirmarCheckin();
    void VoltarCheckin();
    // The panel's "Voltar": the observation typed there is kept on the slot even without a check-in.
    void VoltarSemCheckin();
    void LiberarHorario();
    void DesfazerCheckin();
    void InverterHorario();
    void PuxarHorario();
    void AlterarData();
    void AlterarHora();
    void ConfirmarHora();
    // The up and down arrows: raise or lower the ticked slots among the parallel slots of their start.
    void btnAumentaClick();
    void btnDiminuiClick();
    void AlteraSequenciaAgenda(bool diminui);
    void ImprimirDia();
    void ImprimirTicket();

    // The reason of a release; false when cancelled. Tests replace it.
    std::function<bool(QString &)> perguntaMotivo;

    QTableWidget *grdDia, *grdRecentes;
    TFiltroGrade *filtroDia; // the day list's filter row and find panel
    QTimeEdit *edHoraInicial, *edHoraFinal;
    QCheckBox *chkFiltroHora, *chkComCheckin;
    QGroupBox *pnlDados;
    QLineEdit *edCliente, *edAnimal, *edObservacao, *edObsVeterinario, *edPertences, *edServicos;
    QTimeEdit *edHoraEntrega;
    QButtonGroup *servicos;
    QVBoxLayout *layoutServicos;
    QGroupBox *pnlHora;
    QTimeEdit *edNovaHora, *edNovoFim;
    QSpinBox *edNovaSequencia;

private:
    QHBoxLayout *montaTopo();
    QTabWidget *montaAbas();
    QGroupBox *montaDados();
    QGroupBox *montaHora();
    QHBoxLayout *montaLegenda();
    // A priority typed in the day grid is written at once.
    void PrioridadeEditada(QTableWidgetItem *it);
    void preenche(QTableWidget *g, const TDBResult &r, bool dia);
    void montaServicos();
    int fSlotCheckin = 0;
    int fSlotHora = 0;
};
