// unComanda: table-order window.
#include "sales/unComanda.h"

#include "base/Currency.h"
#include "core/uJanelas.h"
#include "core/uMensagem.h"
#include "core/unDM.h"
#include "sales/uComanda.h"

#include <QFormLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QShortcut>
#include <QSpinBox>
#include <QTableWidget>
#include <QVBoxLayout>

#include <algorithm>

TdfmComanda::TdfmComanda(QWidget *parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("dfmComanda"));
    setWindowTitle(QStringLiteral("..:: | Comanda de Mesa | ::.."));
    setAttribute(Qt::WA_DeleteOnClose);
    auto *v = new QVBoxLayout(this);
    lblMesas = new QLabel(QStringLiteral("Mesas [  ]"), this);
    v->addWidget(lblMesas);
    grdMesas = new QTableWidget(0, 4, this);
    grdMesas->setHorizontalHeaderLabels(
        {QStringLiteral("Mesa"), QStringLiteral("Descrição"), QStringLiteral("Cód.Venda"), QStringLiteral("Itens")});
    grdMesas->setSelectionBehavior(QAbstractItemView::SelectRows);
    grdMesas->setEditTriggers(QAbstractItemView::NoEditTriggers);
    v->addWidget(grdMesas, 1);
    grdItens = new QTableWidget(0, 5, this);
    grdItens->setHorizontalHeaderLabels({QStringLiteral("Código"), QStringLiteral("Descrição"),
                                         QStringLiteral("Quantidade"), QStringLiteral("Total"),
                                         QStringLiteral("Atendente")});
    grdItens->setSelectionBehavior(QAbstractItemView::SelectRows);
    grdItens->setEditTriggers(QAbstractItemView::NoEditTriggers);
    grdItens->horizontalHeader()->setStretchLastSection(true);
    v->addWidget(grdItens, 1);
    auto *f = new QFormLayout;
    edProduto = new QLineEdit(this);
    edAtendente = new QLineEdit(this);
    edQuantidade = new QSpinBox(this);
    edQuantidade->setRange(1, 9999);
    f->addRow(QStringLiteral("Produto:"), edProduto);
    f->addRow(QStringLiteral("Atendente:"), edAtendente);
    f->addRow(QStringLiteral("Quantidade:"), edQuantidade);
    lblTotal = new QLabel(QStringLiteral("0,00"), this);
    f->addRow(QStringLiteral("Total Receber R$"), lblTotal);
    v->addLayout(f);
    auto *b = new QHBoxLayout;
    btnAdicionar = new QPushButton(QStringLiteral("&Adicionar"), this);
    btnRemover = new QPushButton(QStringLiteral("&Remover"), this);
    btnAtualizar = new QPushButton(QStringLiteral("A&tualizar"), this);
    btnFechar = new QPushButton(QStringLiteral("&Fechar (ESC)"), this);
    for (QPushButton *x : {btnAdicionar, btnRemover, btnAtualizar, btnFechar})
        b->addWidget(x);
    v->addLayout(b);
    connect(btnAdicionar, &QPushButton::clicked, this, &TdfmComanda::btnAdicionarClick);
    connect(btnRemover, &QPushButton::clicked, this, &TdfmComanda::btnRemoverClick);
    connect(btnAtualizar, &QPushButton::clicked, this, &TdfmComanda::ShowMesas);
    connect(btnFechar, &QPushButton::clicked, this, &QWidget::close);
    connect(new QShortcut(QKeySequence(Qt::Key_Escape), this), &QShortcut::activated, this, &QWidget::close);
    connect(grdMesas, &QTableWidget::currentCellChanged, this, [this] { ShowItens(); });
    TComanda::Mesa_Gerar();
    ShowMesas();
}

int TdfmComanda::documentoAtual() const
{
    const int r = grdMesas->currentRow();
    return r >= 0 && grdMesas->item(r, 0) ? grdMesas->item(r, 0)->data(Qt::UserRole).toInt() : 0;
}

void TdfmComanda::ShowMesas()
{
    const QVector<TMesaAberta> mesas = TComanda::MesasAbertas();
    const int atual = grdMesas->currentRow();
    const QSignalBlocker bloqueio(grdMesas);
    grdMesas->setRowCount(0);
    for (const TMesaAberta &m : mesas)
    {
        const int n = grdMesas->rowCount();
        grdMesas->insertRow(n);
        auto *mesa = new QTableWidgetItem(m.codigo);
        mesa->setData(Qt::UserRole, m.idDocumento);
        grdMesas->setItem(n, 0, mesa);
        grdMesas->setItem(n, 1, new QTableWidgetItem(m.descricao));
        grdMesas->setItem(n, 2, new QTableWidgetItem(m.numero));
        grdMesas->setItem(n, 3, new QTableWidgetItem(QString::number(m.itens)));
    }
    lblMesas->setText(QStringLiteral("Mesas [ %1 ]").arg(mesas.size()));
    if (grdMesas->rowCount() > 0)
        grdMesas->setCurrentCell(std::clamp(atual, 0, grdMesas->rowCount() - 1), 0);
    ShowItens();
}

void TdfmComanda::ShowItens()
{
    grdItens->setRowCount(0);
    Currency total;
    for (const TItemComanda &i : TComanda(documentoAtual()).Itens())
    {
        const int n = grdItens->rowCount();
        grdItens->insertRow(n);
        auto *codigo = new QTableWidgetItem(i.codigo);
        codigo->setData(Qt::UserRole, i.id);
        grdItens->setItem(n, 0, codigo);
        grdItens->setItem(n, 1, new QTableWidgetItem(i.descricao));
        grdItens->setItem(n, 2, new QTableWidgetItem(QString::number(i.quantidade, 'f', 3)));
        total += i.total;
        grdItens->setItem(n, 3, new QTableWidgetItem(QString::fromStdString(i.total.round(2).toText(2, ','))));
        grdItens->setItem(n, 4, new QTableWidgetItem(i.atendentes));
    }
    lblTotal->setText(QString::fromStdString(total.round(2).toText(2, ',', '.')));
}

void TdfmComanda::btnAdicionarClick()
{
    const int doc = documentoAtual();
    const QString codigo = edProduto->text().trimmed();
    if (doc <= 0 || codigo.isEmpty())
    {
        edProduto->setFocus();
        return;
    }
    // The code or barcode typed, as a query parameter.
    const int produto = TComanda::ProdutoPorCodigo(codigo);
    if (produto <= 0)
        return;
    try
    {
        if (!TComanda(doc).Produto_Adicionar(produto, edAtendente->text().trimmed().toInt(), edQuantidade->value()))
            return;
    }
    catch (const std::exception &e)
    {
        Mensagem(QStringLiteral("Ocorreu uma falha ao inserir o produto!\n") + QString::fromUtf8(e.what()),
                 QStringLiteral("Falha ao gravar o produto"), MsgError, lSim);
        return;
    }
    edProduto->clear();
    edQuantidade->setValue(1);
    edProduto->setFocus();
    ShowMesas();
}

void TdfmComanda::btnRemoverClick()
{
    const int linha = grdItens->currentRow();
    if (grdItens->rowCount() == 0 || linha < 0)
    {
        Mensagem(QStringLiteral("Não existe itens lançados !"), MsgInformation);
        return;
    }
    if (Mensagem(QStringLiteral("Deseja remover o item selecionado ?\n\rComanda de Mesa"),
                 QStringLiteral(" Procedimento de remoção do item na comanda"), MsgQuestion, lNao) != mrYes)
        return;
    TComanda(documentoAtual()).Produto_Remover(grdItens->item(linha, 0)->data(Qt::UserRole).toInt());
    ShowMesas();
}

void RegistraJanelaComanda()
{
    RegistraJanela(QStringLiteral("TdfmComanda"), [](QWidget *parent) { return new TdfmComanda(parent); });
}
