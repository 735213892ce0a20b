// unChequeConsulta: the query of the cheques received for receivables, with their state.
#include "finance/unChequeConsulta.h"

#include "core/data/DBConnection.h"
#include "core/uMensagem.h"
#include "core/unDM.h"
#include "finance/uFinanceiroUi.h"
#include "finance/unDmFinanceiro.h"

#include <QCheckBox>
#include <QCloseEvent>
#include <QDateEdit>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QTableWidget>
#include <QVBoxLayout>

// Searches received cheques by issue date, due date and the reconciled tick, and lists them in a
// grid without changing them. The constructor builds the filters and grid; btnBuscarClick turns
// the filters into a TFiltroCheque, passes it to dmFinanceiro and gives the result to
// PreencheTabela. The global pointer names the open window, and is released by FormClose when a
// close is accepted.
QPointer<TdfmChequeConsulta> dfmChequeConsulta;

namespace
{
// A date box after its tick, unticked.
QHBoxLayout *DataComMarca(QWidget *pai, QCheckBox *&chk, QDateEdit *&dt)
{
    auto *h = new QHBoxLayout;
    // chk and dt are references to the window's own members, so both are set once this returns:
    // chk through DataMarcavel, dt from its result.
    dt = DataMarcavel(pai, chk, h);
    return h;
}
} // namespace

TdfmChequeConsulta::TdfmChequeConsulta(QWidget *parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("dfmChequeConsulta"));
    setAttribute(Qt::WA_DeleteOnClose);
    setWindowTitle(QStringLiteral("..:: Consulta Movimentação de Cheque ::.."));
    dfmChequeConsulta = this;
    if (!dmFinanceiro)
        new TdmFinanceiro(DM);
    auto *raiz = new QVBoxLayout(this);
    raiz->addWidget(new QLabel(QStringLiteral("Consulta Movimentação de Cheque"), this));
    auto *g = new QGridLayout;
    g->addWidget(new QLabel(QStringLiteral("Emissão:"), this), 0, 0);
    g->addLayout(DataComMarca(this, chkEmissaoDe, dtEmissaoDe), 0, 1);
    g->addLayout(DataComMarca(this, chkEmissaoAte, dtEmissaoAte), 0, 2);
    g->addWidget(new QLabel(QStringLiteral("Vencimento:"), this), 1, 0);
    g->addLayout(DataComMarca(this, chkVencimentoDe, dtVencimentoDe), 1, 1);
    g->addLayout(DataComMarca(this, chkVencimentoAte, dtVencimentoAte), 1, 2);
    chkConciliado = new QCheckBox(QStringLiteral("Conciliado"), this);
    g->addWidget(chkConciliado, 2, 1);
    raiz->addLayout(g);
    grdCheque = new QTableWidget(this);
    grdCheque->setObjectName(QStringLiteral("grdCheque"));
    grdCheque->verticalHeader()->hide();
    grdCheque->horizontalHeader()->setStretchLastSection(true);
    raiz->addWidget(grdCheque, 1);
    // btnBuscar and btnFechar are handed over to be set here, so the connect below and
    // keyPressEvent depend on this call.
    raiz->addLayout(BarraPesquisa(this, btnBuscar, nullptr, btnFechar));
    connect(btnBuscar, &QPushButton::clicked, this, &TdfmChequeConsulta::btnBuscarClick);
    FormataDatas(this);
}

void TdfmChequeConsulta::keyPressEvent(QKeyEvent *e)
{
    // A key that TeclaPesquisa does not take goes on to QWidget, which keeps the usual handling of
    // keys.
    if (!TeclaPesquisa(e, btnBuscar, btnFechar))
        QWidget::keyPressEvent(e);
}

void TdfmChequeConsulta::btnBuscarClick()
{
    TFiltroCheque f;
    // An unticked box gives an invalid QDate, because the date box still holds a date that the
    // user did not ask for. With only the first issue tick set, emissaoDe has a date and
    // emissaoAte stays invalid.
    const auto data = [](QCheckBox *c, QDateEdit *d) { return c->isChecked() ? d->date() : QDate(); };
    f.emissaoDe = data(chkEmissaoDe, dtEmissaoDe);
    f.emissaoAte = data(chkEmissaoAte, dtEmissaoAte);
    f.vencimentoDe = data(chkVencimentoDe, dtVencimentoDe);
    f.vencimentoAte = data(chkVencimentoAte, dtVencimentoAte);
    f.conciliado = chkConciliado->isChecked();
    try
    {
        // The query runs before PreencheTabela is entered, so when Cheques throws, the grid keeps
        // the rows of the previous search.
        PreencheTabela(grdCheque, dmFinanceiro->Cheques(f),
                       {{QStringLiteral("che_emissao"), QStringLiteral("Dt Emissão")},
                        {QStringLiteral("che_valor"), QStringLiteral("Valor")},
                        {QStringLiteral("che_vencimento"), QStringLiteral("Vencimento")},
                        {QStringLiteral("che_numero"), QStringLiteral("Número")},
                        {QStringLiteral("che_agencia"), QStringLiteral("Agência")},
                        {QStringLiteral("che_banco"), QStringLiteral("Banco")},
                        {QStringLiteral("che_conta"), QStringLiteral("Conta")},
                        {QStringLiteral("che_titular"), QStringLiteral("Titular")},
                        {QStringLiteral("che_titular_documento"), QStringLiteral("Titular Documento")},
                        {QStringLiteral("che_compensado"), QStringLiteral("Compensado")},
                        {QStringLiteral("status"), QStringLiteral("Status")},
                        {QStringLiteral("pes_nome"), QStringLiteral("Pessoa")}});
    }
    catch (const std::exception &e)
    {
        MostraFalha(QString(), e);
    }
}

void TdfmChequeConsulta::closeEvent(QCloseEvent *e)
{
    QWidget::closeEvent(e);
    // The global is let go only for an accepted close; after a refused one the window is still
    // open and must stay reachable.
    if (e->isAccepted())
        FormClose();
}

void TdfmChequeConsulta::FormClose()
{
    // The window frees itself once closed (delete on close); the menu opens a new one after it.
    if (dfmChequeConsulta == this)
        dfmChequeConsulta = nullptr;
}
