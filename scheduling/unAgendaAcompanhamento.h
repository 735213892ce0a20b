// unAgendaAcompanhamento: the follow-up "Acompanhamento de Animais", the check-out "Check-out" and the overview
// "..: Agenda Gerencial :.." of the schedule.
#pragma once

#include "core/data/DBConnection.h"

#include <QDate>
#include <QWidget>

#include <functional>

class QCheckBox;
class QDateEdit;
class QCalendarWidget;
class QGroupBox;
class QLineEdit;
class QTableWidget;

// A grid of result rows with a tick column; the rows keep their slot id and `agenda_pet` id.
class TGradeAgenda
{
public:
    struct TColuna
    {
        const char *titulo;
        const char *campo;
        bool marcavel = false; // a check box that the clerk may tick
    };
    static void preenche(QTableWidget *g, const TDBResult &r, const QVector<TColuna> &colunas);
    static void marca(QTableWidget *g, int id, bool marcado = true);
    static QVector<int> marcados(const QTableWidget *g);
};

class TFiltroGrade;

class TdfmAgendaAcompanhamentoAnimais : public QWidget
{
    Q_OBJECT
public:
    explicit TdfmAgendaAcompanhamentoAnimais(QWidget *parent = nullptr);
    void ProcurarHorarios();
    void MarcarComoProntos();
    // A done column of `linha` ticked or unticked by the clerk (column 6 bath, 7 drying, 9 clipping).
    void MudaRealizado(int linha, int coluna, bool marcado);
    // The employee look-up; 0 when cancelled. Tests replace it.
    std::function<int()> escolheFuncionario;

    QDateEdit *edDia;
    QTableWidget *grid;
    TFiltroGrade *filtro; // the grid's filter row and find panel

private:
    TDBResult fLista;
};

class TdfmAgendaCheckout : public QWidget
{
    Q_OBJECT
public:
    explicit TdfmAgendaCheckout(QWidget *parent = nullptr);
    void AbreLista();
    bool RealizarCheckout();
    void Continuar();
    void Voltar();

    QTableWidget *grid;
    TFiltroGrade *filtro;
    QGroupBox *pnlRetirante;
    QLineEdit *edIdentificacao;
};

class TdfmAgendaGerencial : public QWidget
{
    Q_OBJECT
public:
    explicit TdfmAgendaGerencial(QWidget *parent = nullptr);
    void ProcurarHorarios();

    QCalendarWidget *navegador;
    QCheckBox *chkCancelado, *chkEntregue, *chkReservado, *chkExecucao, *chkAberto, *chkPronto;
    QTableWidget *grid;
    QDate dtInicial, dtFinal;
};
