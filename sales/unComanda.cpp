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
    const TDBResult r = DM->unConn->exec(QStringLiteral(
        "SELECT d.id, m.mes_codigo, m.mes_descricao, d.doc_numero, (SELECT count(*) FROM documento_produto dp WHERE "
        "dp.id_documento = d.id) AS itens FROM documento d JOIN mesa m ON m.id = d.id_mesa WHERE d.id_operacao = 19 "
        "AND NOT "
        "COALESCE(d.doc_faturado, false) ORDER BY m.mes_codigo"));
    const int atual = grdMesas->currentRow();
    const QSignalBlocker bloqueio(grdMesas);
    grdMesas->setRowCount(0);
    for (int i = 0; i < r.rows.size(); ++i)
    {
        const int n = grdMesas->rowCount();
        grdMesas->insertRow(n);
        auto *mesa = new QTableWidgetItem(r.value(i, QStringLiteral("mes_codigo")).toString());
        mesa->setData(Qt::UserRole, r.value(i, QStringLiteral("id")));
        grdMesas->setItem(n, 0, mesa);
        grdMesas->setItem(n, 1, new QTableWidgetItem(r.value(i, QStringLiteral("mes_descricao")).toString()));
        grdMesas->setItem(n, 2, new QTableWidgetItem(r.value(i, QStringLiteral("doc_numero")).toString()));
        grdMesas->setItem(n, 3, new QTableWidgetItem(r.value(i, QStringLiteral("itens")).toString()));
    }
    lblMesas->setText(QStringLiteral("Mesas [ %1 ]").arg(r.rows.size()));
    if (grdMesas->rowCount() > 0)
        grdMesas->setCurrentCell(std::clamp(atual, 0, grdMesas->rowCount() - 1), 0);
    ShowItens();
}

void TdfmComanda::ShowItens()
{
    const TDBResult r = DM->unConn->exec(
        QStringLiteral("SELECT dp.id, pr.pro_codigo, pr.pro_descricao, dp.doc_pro_quantidade::float8 AS quantidade, "
                       "dp.doc_pro_valor_total::text AS total, (SELECT string_agg(p.pes_nome, ', ') FROM "
                       "documento_atendimento a JOIN pessoa p ON p.id = a.id_pessoa_atendimento WHERE "
                       "a.id_documento_produto = dp.id) AS atendentes FROM "
                       "documento_produto dp JOIN produto pr ON pr.id = dp.id_produto WHERE dp.id_documento = :d "
                       "ORDER BY dp.doc_pro_order"),
        {{QStringLiteral("d"), documentoAtual()}});
    grdItens->setRowCount(0);
    Currency total;
    for (int i = 0; i < r.rows.size(); ++i)
    {
        const int n = grdItens->rowCount();
        grdItens->insertRow(n);
        auto *codigo = new QTableWidgetItem(r.value(i, QStringLiteral("pro_codigo")).toString());
        codigo->setData(Qt::UserRole, r.value(i, QStringLiteral("id")));
        grdItens->setItem(n, 0, codigo);
        grdItens->setItem(n, 1, new QTableWidgetItem(r.value(i, QStringLiteral("pro_descricao")).toString()));
        grdItens->setItem(
            n, 2, new QTableWidgetItem(QString::number(r.value(i, QStringLiteral("quantidade")).toDouble(), 'f', 3)));
        const Currency t = Currency::fromText(r.value(i, QStringLiteral("total")).toString().toStdString());
        total += t;
        grdItens->setItem(n, 3, new QTableWidgetItem(QString::fromStdString(t.round(2).toText(2, ','))));
        grdItens->setItem(n, 4, new QTableWidgetItem(r.value(i, QStringLiteral("atendentes")).toString()));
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
    const TDBResult p = DM->unConn->exec(
        QStringLiteral("SELECT id FROM produto WHERE pro_ativo AND (pro_codigo = :c OR pro_cean = :c) ORDER BY id"),
        {{QStringLiteral("c"), codigo}});
    if (p.rows.size() != 1)
        return;
    try
    {
        if (!TComanda(doc).Produto_Adicionar(p.value(0, QStringLiteral("id")).toInt(),
                                             edAtendente->text().trimmed().toInt(), edQuantidade->value()))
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
