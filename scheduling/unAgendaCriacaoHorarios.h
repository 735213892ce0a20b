// unAgendaCriacaoHorarios: the slot maintenance window: bulk generation of free slots and removal of free ones.
#pragma once

#include "scheduling/uAgendaRegras.h"

#include <QPointer>
#include <QWidget>

class QCheckBox;
class QDateEdit;
class QGridLayout;
class QGroupBox;
class QLineEdit;
class QListWidget;
class QPushButton;
class QSpinBox;
class QTableWidget;
class QTimeEdit;

class TdfmAgendaCriacaoHorarios : public QWidget
{
    Q_OBJECT
public:
    explicit TdfmAgendaCriacaoHorarios(QWidget *parent = nullptr);

    // The window's inputs as the generation reads them.
    TParametrosGeracao parametros() const;
    void btnGerarClick();
    void btnRemoverHorariosClick();
    void btnAdicionarGrupoClick();
    void btnRemoverGrupoClick();
    void btnLimparGruposClick();
    void edGrupoDeProdutosButtonClick();
    void btnSelecionarTodosClick(bool marcado);
    // Shows the stored slots again.
    void atualizaLista();

    QListWidget *chlDiasDaSemana;
    QTimeEdit *dtInicioManha, *dtFinalManha, *dtInicioTarde, *dtFinalTarde, *dtIntervalo;
    QSpinBox *edQuantidade;
    QCheckBox *chGeraPeriodoManha, *chGeraPeriodoTarde, *btnSelecionarTodos;
    QDateEdit *dtInicialGeracao, *dtFinalGeracao;
    QLineEdit *edGrupoDeProdutos;
    QTableWidget *grdGrupos, *grdAgenda;
    QPushButton *btnGerar, *btnRemoverHorarios;

    // The group chosen in the look-up, 0 when none.
    int grupoEscolhido = 0;

protected:
    void showEvent(QShowEvent *e) override;

private:
    QListWidget *montaDiasDaSemana();
    QGridLayout *montaPeriodos();
    QGroupBox *montaGrupos();
    QGroupBox *montaLista();
    QVector<int> fIds; // slot id of each listing row
};

extern QPointer<TdfmAgendaCriacaoHorarios> dfmAgendaCriacaoHorarios;
