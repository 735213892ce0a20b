// unFinPagar: payables list.
#include "finance/unFinPagar.h"

#include "core/uMensagem.h"
#include "finance/unDmFinTitulos.h"
#include "people/unRelatoriosPessoa.h"

#include <QAction>
#include <QMenu>
#include <QTableView>

// Specialises the shared title list for payables, passing kind 'P' to the base class, and adds a
// context menu that prints receipts again. The menu works on the current row through
// tituloAtual(), so a right click first makes the row under the mouse current.
QPointer<TdfmFinPagar> dfmFinPagar;

TdfmFinPagar::TdfmFinPagar(QWidget *parent) : TdfmFinTitulosLista(parent, 'P')
{
    setObjectName(QStringLiteral("dfmFinPagar"));
    setWindowTitle(QStringLiteral("..:: | Contas á Pagar | ::.."));
    popPagar = new QMenu(this);
    ImprimirRecibo1 = popPagar->addAction(QStringLiteral("Imprimir Recibo"));
    grdFinanceiro->setContextMenuPolicy(Qt::CustomContextMenu);
    connect(grdFinanceiro, &QWidget::customContextMenuRequested, this, [this](const QPoint &pos) {
        if (const QModelIndex i = grdFinanceiro->indexAt(pos); i.isValid())
            grdFinanceiro->setCurrentIndex(i);
        // Run before the menu opens, and after the row has been selected, so that the action is
        // enabled or not for the title just clicked. A click below the rows keeps the previous
        // title.
        popPagarPopup();
        popPagar->popup(grdFinanceiro->viewport()->mapToGlobal(pos));
    });
    connect(ImprimirRecibo1, &QAction::triggered, this, &TdfmFinPagar::ImprimirRecibo1Click);
    dfmFinPagar = this;
}

void TdfmFinPagar::popPagarPopup()
{
    const int id = tituloAtual();
    // The id is tested first, so nothing is queried when no title is selected.
    ImprimirRecibo1->setEnabled(id > 0 && TdmFinTitulos::TemQuitacao(id, true));
}

void TdfmFinPagar::ImprimirRecibo1Click()
{
    const int id = tituloAtual();
    if (id <= 0)
    {
        Mensagem(QStringLiteral("Não há nenhum pagaento selecionado!"), MsgInformation);
        return;
    }
    // A template that cannot be prepared ends the reprint; the receipts printed so far stand.
    for (const int recibo : TdmFinTitulos::RecibosDoReceber(id, true))
        if (!MostraRelatorioPessoa(61, {{QStringLiteral("id_recibo"), recibo}}))
            break;
}
