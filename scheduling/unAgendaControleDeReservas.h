// unAgendaControleDeReservas: the open and reserved slots of a period, with the release, state change, swap, lane
// change and booking move of the ticked ones.
#pragma once

#include "scheduling/uAgendaReservas.h"

#include <QPointer>
#include <QWidget>

#include <functional>

class QCalendarWidget;
class QCheckBox;
class QComboBox;
class QDateEdit;
class QGridLayout;
class QGroupBox;
class QHBoxLayout;
class QLineEdit;
class QPushButton;
class QTableWidget;

class TdfmAgendaControleDeReservas : public QWidget
{
    Q_OBJECT
public:
    explicit TdfmAgendaControleDeReservas(QWidget *parent = nullptr);

    // The booking-move dialog of the check-in side, shown modally for a slot; true when it confirmed. Set by the
    // program's wiring; empty while that dialog is not in the program.
    static std::function<bool(QWidget *parent, int idAgenda)> &TrocaHorario();
    // Asks the release's reason; false when the clerk cancels the box. A test puts its answers here.
    std::function<bool(QString &motivo)> perguntaMotivo;

    void btnBuscarClick();
    void abreLista(const QDate &inicial, const QDate &final);
    void btnAlterarDataClick();
    void btnLiberarClick();
    void btnTrocarSituacaoClick();
    void btnConfirmarSituacaoClick();
    void btnInverterClick();
    void alteraSequencia(bool subir);

    QDateEdit *dtInicial, *dtFinal;
    QComboBox *cbSituacao, *cbNovaSituacao;
    QLineEdit *edCliente;
    QCalendarWidget *dtNavegador;
    QCheckBox *chkSelecionarTodos;
    QTableWidget *grdAgenda;
    QGroupBox *pnlSituacao;
    QPushButton *btnBuscar, *btnCliente, *btnLimparCliente, *btnSubir, *btnDescer, *btnAlterarData, *btnLiberar,
        *btnTrocarSituacao, *btnInverter, *btnCancelarSituacao, *btnConfirmarSituacao;

    qint64 PessoaFiltro = 0;
    QVector<TLinhaReserva> linhas;

private:
    QGridLayout *montaFiltros();
    QHBoxLayout *montaLista();
    QGroupBox *montaNovaSituacao();
    QHBoxLayout *montaBotoes();
    void ligaSinais();
    QVector<int> marcados() const;
    int situacaoFiltro() const;
    QDate fInicial, fFinal;
    int fSituacao = -1;
};

extern QPointer<TdfmAgendaControleDeReservas> dfmAgendaControleDeReservas;
