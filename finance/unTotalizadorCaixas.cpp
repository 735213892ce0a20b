// unTotalizadorCaixas: every open cashbox with its net amounts per payment type, the ticked ones added up.
#include "finance/unTotalizadorCaixas.h"

#include "core/uRotinas.h"
#include "core/unDM.h"
#include "finance/uFinanceiroUi.h"
#include "finance/unCaixaDetalhamento.h"

#include <QGridLayout>
#include <QGroupBox>
#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QTableWidget>
#include <QVBoxLayout>

// Lists the open cashboxes and adds up those the user ticks. Showing the window runs carrega,
// which queries dmFinanceiro, rebuilds the grid with no row ticked and calls somaMarcados; after
// that, a change in the tick column sums again. The cells carry the raw amounts beside the
// formatted text, and the sums use the raw ones. The grid's column order is shared by the
// headings, carrega and somaMarcados, so the three must change together.
QPointer<TdfmTotalizadorCaixas> dfmTotalizadorCaixas;

TdfmTotalizadorCaixas::TdfmTotalizadorCaixas(QWidget *parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("dfmTotalizadorCaixas"));
    setAttribute(Qt::WA_DeleteOnClose);
    setWindowTitle(QStringLiteral("..:: | Totalizador de Caixas | ::.."));
    // No close handler is needed to clear the global: a QPointer becomes null when the window is
    // destroyed.
    dfmTotalizadorCaixas = this;
    if (!dmFinanceiro)
        new TdmFinanceiro(DM);
    auto *raiz = new QVBoxLayout(this);
    auto *painel = new QGroupBox(QStringLiteral("Totalizador de Caixas (Todos caixas abertos)"), this);
    auto *v = new QVBoxLayout(painel);
    grdTotalizador = new QTableWidget(0, 8, painel);
    grdTotalizador->setObjectName(QStringLiteral("grdTotalizador"));
    grdTotalizador->setHorizontalHeaderLabels({QStringLiteral("[X]"), QStringLiteral("Caixa"),
                                               QStringLiteral("Titular"), QStringLiteral("Vlr. Inicial"),
                                               QStringLiteral("Dinheiro"), QStringLiteral("Cart. Crédito"),
                                               QStringLiteral("Cart. Débito"), QStringLiteral("Cheque")});
    grdTotalizador->horizontalHeader()->setStretchLastSection(true);
    grdTotalizador->verticalHeader()->hide();
    v->addWidget(grdTotalizador);
    auto *g = new QGridLayout;
    lblInicial = ValorCaixa(painel, "lblInicial");
    lblDinheiro = ValorCaixa(painel, "lblDinheiro");
    lblCredito = ValorCaixa(painel, "lblCredito");
    lblDebito = ValorCaixa(painel, "lblDebito");
    lblCheque = ValorCaixa(painel, "lblCheque");
    lblTotal = ValorCaixa(painel, "lblTotal");
    int col = 0;
    // The pairs fix the order on screen; col moves on after the value is placed, so a caption and
    // its amount share a column.
    for (auto [rotulo, l] : {std::pair{"Vlr. Inicial", lblInicial}, std::pair{"Vlr. Dinheiro:", lblDinheiro},
                             std::pair{"Cart. Crédito:", lblCredito}, std::pair{"Cart. Débito:", lblDebito},
                             std::pair{"Cheque:", lblCheque}, std::pair{"Total:", lblTotal}})
    {
        g->addWidget(new QLabel(QString::fromUtf8(rotulo), painel), 0, col);
        g->addWidget(l, 1, col++);
    }
    v->addLayout(g);
    raiz->addWidget(painel);
    btnFechar = new QPushButton(QStringLiteral("&Fechar (ESC)"), this);
    raiz->addWidget(btnFechar, 0, Qt::AlignRight);
    connect(btnFechar, &QPushButton::clicked, this, &QWidget::close);
    connect(grdTotalizador, &QTableWidget::itemChanged, this,
            &TdfmTotalizadorCaixas::grdTotalizadorDBTableView1marcaPropertiesChange);
}

void TdfmTotalizadorCaixas::grdTotalizadorDBTableView1marcaPropertiesChange(QTableWidgetItem *item)
{
    if (item->column() == 0)
        somaMarcados();
}

// Runs at every show, so ticks made before the window was hidden or minimised are lost and the
// amounts are read anew.
void TdfmTotalizadorCaixas::showEvent(QShowEvent *e)
{
    FormShow();
    QWidget::showEvent(e);
}

void TdfmTotalizadorCaixas::FormShow()
{
    carrega();
}

void TdfmTotalizadorCaixas::carrega()
{
    const TDBResult r = dmFinanceiro->TotaisCaixasAbertos();
    // setItem emits itemChanged. Without the block, the first tick cell would start somaMarcados
    // while later rows still have no items, and it would dereference null pointers.
    grdTotalizador->blockSignals(true);
    grdTotalizador->setRowCount(r.rows.size());
    static const char *const colunas[] = {"cai_numero",     "con_ban_titular", "vlr_inicial", "dinheiro",
                                          "cartao_credito", "cartao_debito",   "cheque"};
    for (int i = 0; i < r.rows.size(); ++i)
    {
        auto *marca = new QTableWidgetItem;
        marca->setFlags(Qt::ItemIsUserCheckable | Qt::ItemIsEnabled);
        marca->setCheckState(Qt::Unchecked);
        grdTotalizador->setItem(i, 0, marca);
        for (int c = 0; c < 7; ++c)
        {
            const QString coluna = QString::fromLatin1(colunas[c]);
            // The first two fields are plain data and the other five are money. Field c goes to
            // grid column c + 1, so vlr_inicial, c = 2, lands in column 3.
            const Currency valor = c >= 2 ? r.currency(i, coluna) : Currency();
            auto *item = new QTableWidgetItem(c >= 2 ? Moeda(valor) : r.value(i, coluna).toString());
            item->setData(Qt::UserRole, c >= 2 ? DadoValor(valor) : r.value(i, coluna));
            item->setFlags(Qt::ItemIsEnabled);
            grdTotalizador->setItem(i, c + 1, item);
        }
    }
    grdTotalizador->blockSignals(false);
    // Needed because the signals were blocked: it brings the labels back to zero along with the
    // cleared ticks.
    somaMarcados();
}

// Column c + 3 holds the amount for labels[c]. One ticked cashbox with 100,00 initial and 50,00 in
// cash gives a total of 150,00, as the initial value counts too.
void TdfmTotalizadorCaixas::somaMarcados()
{
    Currency s[5];
    for (int i = 0; i < grdTotalizador->rowCount(); ++i)
        if (grdTotalizador->item(i, 0)->checkState() == Qt::Checked)
            for (int c = 0; c < 5; ++c)
                s[c] += ValorDoDado(grdTotalizador->item(i, c + 3)->data(Qt::UserRole));
    QLabel *labels[] = {lblInicial, lblDinheiro, lblCredito, lblDebito, lblCheque};
    Currency total;
    for (int c = 0; c < 5; ++c)
    {
        labels[c]->setText(Moeda(s[c]));
        total += s[c];
    }
    lblTotal->setText(Moeda(total));
}
