// unFinReceber: receivables list.
#include "finance/unFinReceber.h"

#include "core/data/DBConnection.h"
#include "core/uMensagem.h"
#include "core/unDM.h"
#include "finance/uBoletoBancario.h"
#include "finance/uFinanceiroUi.h"
#include "finance/unDmFinTitulos.h"

#include <QAction>
#include <QDate>
#include <QHBoxLayout>
#include <QLocale>
#include <QMenu>
#include <QPushButton>
#include <QTableView>

// Extends the shared title list, opened in mode 'R', with two boleto buttons and a context menu.
// The handlers start from tituloAtual(), and an id of 0 or less means no title, which ends the
// action with a notice or silently. Lookups go through TdmFinTitulos, while ImprimeBoletos,
// Boleto_Bancario and ImprimeRecibo produce the output. The menu is prepared by popReceberPopup
// just before it opens, so its receipt item fits the current row.
QPointer<TdfmFinReceber> dfmFinReceber;

TdfmFinReceber::TdfmFinReceber(QWidget *parent) : TdfmFinTitulosLista(parent, 'R')
{
    setObjectName(QStringLiteral("dfmFinReceber"));
    setWindowTitle(QStringLiteral("..:: | Manutenção de Contas a Receber | ::.."));
    btnSegundaVia = new QPushButton(QStringLiteral("Boleto Bancário\r\n  Segunda Via"), this);
    btnEmail = new QPushButton(QStringLiteral("Boleto Bancário\r\n  Por Email"), this);
    // count() - 1 puts the button just before the bar's last item, and the count is taken again
    // for the next one. With 5 items, Segunda Via goes to index 4; the bar then has 6, so Email
    // goes to index 5, still ahead of the last item.
    barraAcoes->insertWidget(barraAcoes->count() - 1, btnSegundaVia);
    barraAcoes->insertWidget(barraAcoes->count() - 1, btnEmail);
    connect(btnSegundaVia, &QPushButton::clicked, this, &TdfmFinReceber::btnSegundaViaClick);
    connect(btnEmail, &QPushButton::clicked, this, &TdfmFinReceber::btnEmailClick);

    popReceber = new QMenu(this);
    ImprimirRecibo1 = popReceber->addAction(QStringLiteral("Imprimir Recibo"));
    Mensagem1 = popReceber->addAction(QStringLiteral("Mensagem"));
    // Decided once, when the window is built; popReceberPopup does not touch this item again.
    Mensagem1->setVisible(DM->getUserID() == 1);
    grdFinanceiro->setContextMenuPolicy(Qt::CustomContextMenu);
    connect(grdFinanceiro, &QWidget::customContextMenuRequested, this, [this](const QPoint &pos) {
        // The row under the pointer becomes current first, because the menu's handlers work on the
        // current title. A click on empty space keeps the row that was current.
        if (const QModelIndex i = grdFinanceiro->indexAt(pos); i.isValid())
            grdFinanceiro->setCurrentIndex(i);
        popReceberPopup();
        // The position of this signal is in viewport coordinates for a table view, so the viewport
        // maps it; mapping through the view itself would shift the menu by the headers.
        popReceber->popup(grdFinanceiro->viewport()->mapToGlobal(pos));
    });
    connect(ImprimirRecibo1, &QAction::triggered, this, &TdfmFinReceber::ImprimirRecibo1Click);
    connect(Mensagem1, &QAction::triggered, this, &TdfmFinReceber::Mensagem1Click);
    dfmFinReceber = this;
}

void TdfmFinReceber::btnSegundaViaClick()
{
    const int id = tituloAtual();
    if (id <= 0)
    {
        Mensagem(QStringLiteral("Selecione um registro."), MsgInformation);
        return;
    }
    // A title of a sale prints every boleto of that sale.
    const int documento = TdmFinTitulos::DocumentoDoReceber(id);
    // Only one of the two ids is passed on, so the sale takes precedence: title 812 of sale 57
    // gives (57, 0), while a title whose documento is 0 gives (0, 812).
    ImprimeBoletos(this, documento, documento > 0 ? 0 : id);
}

void TdfmFinReceber::btnEmailClick()
{
    const int id = tituloAtual();
    if (id <= 0 || TdmFinTitulos::BoletoDoReceber(id) <= 0)
    {
        Mensagem(QStringLiteral("Atenção. Boleto Bancário inexistente."), MsgInformation);
        return;
    }
    // A boleto not numbered yet takes its number here; the caller's transaction keeps it.
    TDBConnection &aux = *DM->unConnAux;
    try
    {
        // The commit is reached only if Boleto_Bancario returns. An exception leaves the scope of
        // tx first, and the message is shown after that.
        TDBTransaction tx(aux);
        Boleto_Bancario(0, id, false, true, false, false);
        tx.commit();
    }
    catch (const std::exception &e)
    {
        MostraFalha(QStringLiteral("Falha ao gerar os dados do boleto bancário ! Motivo... "), e);
    }
}

void TdfmFinReceber::popReceberPopup()
{
    const int id = tituloAtual();
    ImprimirRecibo1->setEnabled(id > 0 && TdmFinTitulos::TemQuitacao(id));
}

void TdfmFinReceber::ImprimirRecibo1Click()
{
    const int id = tituloAtual();
    if (id <= 0)
    {
        Mensagem(QStringLiteral("Não há nenhum pagaento selecionado!"), MsgInformation);
        return;
    }
    try
    {
        // A template that cannot be prepared ends the reprint.
        for (const int recibo : TdmFinTitulos::RecibosDoReceber(id))
            if (!ImprimeRecibo(recibo))
                break;
    }
    catch (const std::exception &)
    {
        // A receipt that cannot be printed ends the reprint without a word, as the receipts printed so far stand.
    }
}

QString TdfmFinReceber::textoMensagem() const
{
    const TDBResult r = TdmFinTitulos::MensagemDoReceber(tituloAtual());
    if (r.isEmpty())
        return QString();
    // The month in the text comes from the query's "hoje" column, not from the due date: hoje on 5
    // March 2024 with a title due on 10 April 2024 gives "03/2024" and "10/04/2024".
    const QDate hoje = r.date(0, QStringLiteral("hoje"));
    // "0.00" in the regional form: decimal comma, no thousands point.
    return QStringLiteral("Boa tarde\rVenho informar que a emissão do boleto bancário referente a mensalidade ") +
           hoje.toString(QStringLiteral("MM")) + QLatin1Char('/') + hoje.toString(QStringLiteral("yyyy")) +
           QStringLiteral(" \rno valor de R$ ") +
           QString::fromStdString(r.currency(0, QStringLiteral("rec_valor")).toText(2, ',')) +
           QStringLiteral(" foi emitido com vencimento em ") +
           r.date(0, QStringLiteral("rec_vencimento")).toString(QStringLiteral("dd/MM/yyyy")) +
           QStringLiteral(" \re enviado ao(s) e-mail(s): ") + r.text(0, QStringLiteral("email")) +
           QStringLiteral("\rObrigado, tenha um bom dia.");
}

void TdfmFinReceber::Mensagem1Click()
{
    if (tituloAtual() > 0)
        Mensagem(textoMensagem(), MsgInformation);
}
