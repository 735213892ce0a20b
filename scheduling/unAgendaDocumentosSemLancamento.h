// unAgendaDocumentosSemLancamento: the sale documents whose package items still have uses to book, handed to the
// package booking window.
#pragma once

#include "scheduling/uAgendaRegras.h"

#include <QPointer>
#include <QWidget>

class QCheckBox;
class QDateEdit;
class QPushButton;
class QTabWidget;
class QTableWidget;

class TdfmAgendaDocumentosSemLancamento : public QWidget
{
    Q_OBJECT
public:
    explicit TdfmAgendaDocumentosSemLancamento(QWidget *parent = nullptr);

    void btnBuscarClick();
    void btnCarregarClick();
    // The items of the current document.
    void documentoMudou();

    QTabWidget *pgPaginas;
    QDateEdit *dtInicial, *dtFinal;
    QTableWidget *grdDocumentos, *grdItens;
    QCheckBox *chkSelecionarTodos;
    QPushButton *btnBuscar, *btnCarregar, *btnFechar;

    QVector<TDocumentoSemMarcacao> documentos;
    QVector<TItemPacote> itens;

private:
    QWidget *montaLista();
    QWidget *montaOpcoes();
    bool fCarregando = false;
};

extern QPointer<TdfmAgendaDocumentosSemLancamento> dfmAgendaDocumentosSemLancamento;
