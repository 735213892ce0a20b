// unAgendaServicos: the window of the schedule services register.
#pragma once

#include "scheduling/uAgendaServicos.h"

#include <QPointer>
#include <QWidget>

// Declares a register window that pairs a grid of services with one set of edit fields, plus a
// global pointer to the open window. Two flags carry the state between button clicks: whether
// editing is on, and whether the record is new.
class QCheckBox;
class QFormLayout;
class QHBoxLayout;
class QLineEdit;
class QPushButton;
class QSpinBox;
class QTableWidget;

class TdfmAgendaServicos : public QWidget
{
    Q_OBJECT
public:
    explicit TdfmAgendaServicos(QWidget *parent = nullptr);

    // Browsing (true) or editing: which buttons act, and the close button's caption.
    void controles(bool navegando);
    void btnNovoClick();
    void btnAlterarClick();
    void btnSalvarClick();
    void btnRemoverClick();
    void btnFecharClick();

    QTableWidget *grdServicos;
    QLineEdit *edDescricao;
    QCheckBox *chIndividual, *chTosa, *chBanho;
    QSpinBox *edOrdem;
    QPushButton *btnNovo, *btnAlterar, *btnRemover, *btnSalvar, *btnFechar;

private:
    QFormLayout *montaCampos();
    QHBoxLayout *montaBotoes();
    // The default 0 is used when no row needs to be kept.
    void abreLista(int manterId = 0);
    void mostraAtual();
    void individualMudou(bool marcado);

    // Holds the rows in grid order, so a grid row indexes it directly.
    QVector<TServicoAgenda> fServicos;
    bool fEditando = false;
    // Meaningful only while fEditando is true.
    bool fNovo = false;
};

extern QPointer<TdfmAgendaServicos> dfmAgendaServicos;
