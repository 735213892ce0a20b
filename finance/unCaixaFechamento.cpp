// unCaixaFechamento: the compact closing summary of a cashbox, per payment type, with its own closing command.
#include "finance/unCaixaFechamento.h"

#include "core/uRotinas.h"
#include "core/unDM.h"
#include "finance/uFinanceiroUi.h"
#include "finance/unCaixaDetalhamento.h"

#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>

// Shows one cashbox's opening balance, entries, exits and final balance as a column of captioned
// amounts, and closes that cashbox on request. After construction, carrega must be given the
// cashbox: it keeps the id, reads the amounts into resumo and has qrSomatoriaAfterScroll write
// them to the labels. The closing button hands only idCaixa to FechaEImprimeCaixa, so the amounts
// on screen are a snapshot and take no part in the closing.
QPointer<TdfmCaixaFechamento> dfmCaixaFechamento;

TdfmCaixaFechamento::TdfmCaixaFechamento(QWidget *parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("dfmCaixaFechamento"));
    setAttribute(Qt::WA_DeleteOnClose);
    setWindowTitle(QStringLiteral("..:: | Fechamento de Caixa | ::.."));
    dfmCaixaFechamento = this;
    if (!dmFinanceiro)
        new TdmFinanceiro(DM);
    auto *f = new QFormLayout(this);
    lblDataFechamento = new QLabel(this);
    f->addRow(QStringLiteral("Data Fechamento:"), lblDataFechamento);
    for (const char *c : {"S. Inicial (dinheiro):", "Entradas - Dinheiro:", "Entradas - Cartão de Crédito:",
                          "Entradas - Cartão de Débito:", "Entradas - Cheque:", "Entradas - Outros:",
                          "Saídas - Dinheiro:", "Saídas - Cheque:", "Saídas - Outros:", "Total (Entradas):",
                          "Total (Saídas):", "Saldo (dinheiro):", "SALDO FINAL:"})
    {
        auto *l = ValorCaixa(this, "lblValor");
        // The position in valores is the only link between a caption and its amount, since the
        // labels share one object name.
        valores.append({QString::fromUtf8(c), l});
        f->addRow(QString::fromUtf8(c), l);
    }
    btnFecharCaixa = new QPushButton(QStringLiteral("Fechar &Caixa"), this);
    btnFechar = new QPushButton(QStringLiteral("&Fechar (ESC)"), this);
    auto *b = new QHBoxLayout;
    b->addWidget(btnFecharCaixa);
    b->addWidget(btnFechar);
    f->addRow(b);
    connect(btnFecharCaixa, &QPushButton::clicked, this, &TdfmCaixaFechamento::btnFecharCaixaClick);
    connect(btnFechar, &QPushButton::clicked, this, &QWidget::close);
}

void TdfmCaixaFechamento::showEvent(QShowEvent *e)
{
    // The server's date is read again at each show event and does not move on while the window
    // stays open.
    FormShow();
    QWidget::showEvent(e);
}

void TdfmCaixaFechamento::FormShow()
{
    lblDataFechamento->setText(SERVIDOR_DATA().toString(QStringLiteral("dd/MM/yyyy")));
}

void TdfmCaixaFechamento::carrega(int id)
{
    idCaixa = id;
    resumo = dmFinanceiro->ResumoFechamento(id);
    qrSomatoriaAfterScroll();
}

void TdfmCaixaFechamento::qrSomatoriaAfterScroll()
{
    // Same order as the captions of the constructor, 13 of each: index 0 is the opening balance, 9
    // the total of entries, 12 the final balance. The loop runs to valores.size(), so a caption
    // added without its amount here would read past the array.
    const Currency v[] = {resumo.saldoInicial, resumo.entDinheiro,     resumo.entCredito,    resumo.entDebito,
                          resumo.entCheque,    resumo.entOutros,       resumo.saiDinheiro,   resumo.saiCheque,
                          resumo.saiOutros,    resumo.totalEntradas(), resumo.totalSaidas(), resumo.saldoDinheiro(),
                          resumo.saldoFinal()};
    for (int i = 0; i < valores.size(); ++i)
        valores[i].second->setText(Moeda(v[i]));
}

void TdfmCaixaFechamento::btnFecharCaixaClick()
{
    // This summary asks no question and tests no documents; a closed cashbox is still refused.
    FechaEImprimeCaixa(this, idCaixa, false);
}
