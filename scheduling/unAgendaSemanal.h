// unAgendaSemanal: the weekly board "Agenda Semanal": one column per weekday of an ISO week or of the fixed week,
// the day detail with its marks, the slot's data and the copy of the fixed week onto a week.
#pragma once

#include "scheduling/uAgendaSemanal.h"

#include <QWidget>

#include <functional>
#include <memory>

class QCheckBox;
class QHBoxLayout;
class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;
class QSpinBox;
class QStackedWidget;
class QTableWidget;
class QTimeEdit;
class QComboBox;

class TfrmAgendaSemanal : public QWidget
{
    Q_OBJECT
public:
    explicit TfrmAgendaSemanal(QWidget *parent = nullptr);
    ~TfrmAgendaSemanal() override;

    void AbreSemana();
    QDate DiaCerto(int dia) const;
    void AbreTabelas(int dia);
    void SelecionaDia(int dia);

    bool modoFixo() const;
    void setModoFixo(bool fixo);
    void SemanaAnterior();
    void SemanaSeguinte();
    // The selected day's current slot (0 when none).
    int slotSelecionado() const;

    void CriarNovoHorarioVazio();
    void ApagarHorarioSelecionado();
    // Double click on a day grid: opens the day detail on its current slot. False when refused or empty.
    bool AbreDia(int dia);
    void Voltar();
    void CheckinClick();
    void CheckoutClick();
    void LigouClick();
    void ProntoClick();
    void PrioridadeClick();
    void GravaMudancaHorario();
    void Ordena(bool descer);
    void AlterarDados();
    void SalvarDados();
    void CopiarFixaSemana();
    void Imprimir();
    // "Incluir Animal": a new animal of the slot's person, through the quick register; it becomes the slot's.
    bool IncluirAnimal();
    // Shows the quick register; true after a save. Tests replace it.
    std::function<bool(class TdfmAgenda_PropriedadeCadRapido &)> abreNovoAnimal;

    QSpinBox *edAno;
    QLabel *lblSemana;
    QPushButton *btnAnterior, *btnSeguinte;
    QRadioButton *rbSemana, *rbFixa;
    QTableWidget *grids[7];
    QLabel *datas[7];
    QCheckBox *chkHabilitarCopia;
    QPushButton *btnCopiar;
    QStackedWidget *paginas;
    // Day detail
    QLabel *lblDiaCaption, *lblDiaData;
    QTableWidget *gridDetalhe;
    QTimeEdit *edHora;
    QComboBox *cbImpressao;
    QStackedWidget *subpaginas;
    // Data page
    QLabel *lblDadosHora;
    QLineEdit *edAnimal, *edObs;
    QCheckBox *chkBuscar;
    int animalId = 0, enderecoId = 0, pessoaId = 0;

    int semana = 1;
    int diaSelecionado = 1;

private:
    QWidget *montaPaginaSemana();
    QHBoxLayout *montaTopo(QWidget *principal);
    QWidget *montaColunaDia(int d, QWidget *principal);
    QWidget *montaPaginaDia();
    QWidget *montaBotoesDia();
    QWidget *montaDadosHorario();
    void ligaSinais();
    // "...": the animal and its owner chosen in the search fill the data page.
    void PesquisaAnimal();
    void preencheGrid(QTableWidget *g, const TDBResult &r, bool detalhe);
    void abreDetalhe(const QDate &data, int slot);
    int slotDetalhe() const;
    QDate dataDetalhe;
    int slotLembrado = 0;
    std::unique_ptr<TAgendaSemanal> fAgenda;
};
