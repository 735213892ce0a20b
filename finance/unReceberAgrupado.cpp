// unReceberAgrupado: grouped receivables.
#include "finance/unReceberAgrupado.h"

#include "core/data/DBQuery.h"
#include "core/unDM.h"
#include "finance/uFinanceiroUi.h"

#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTableView>
#include <QVBoxLayout>

QPointer<TdfmReceberAgrupado> dfmReceberAgrupado;

TdfmReceberAgrupado::TdfmReceberAgrupado(QWidget *parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("dfmReceberAgrupado"));
    setAttribute(Qt::WA_DeleteOnClose);
    setWindowTitle(QStringLiteral("..:: | Contas a Receber Agrupado por Valores | ::.."));
    dfmReceberAgrupado = this;
    auto *raiz = new QVBoxLayout(this);
    raiz->addWidget(TituloJanela(this, QStringLiteral("Consulta e Manutenção de Contas a Receber Agrupado")));
    auto *he = new QHBoxLayout;
    edEmpresa = new QLineEdit(this);
    edEmpresa->setReadOnly(true);
    btnEmpresa = new QPushButton(QStringLiteral("..."), this);
    he->addWidget(new QLabel(QStringLiteral("Empresa:"), this));
    he->addWidget(edEmpresa, 1);
    he->addWidget(btnEmpresa);
    raiz->addLayout(he);

    // With no interest and no grace a title's total is its open amount; the function lists only live, active
    // receivables with something open. Persons are grouped by name, as the list shows them.
    qrAgrupado = new TDBQuery(DM->unConn, this);
    qrAgrupado->setSQL(QStringLiteral("SELECT q.pes_nome::varchar(255) AS pessoa, sum(q.valor_total) AS total FROM "
                                      "fn_fin_quitacao('R', 0, NULL, :empresa, 0) q WHERE q.id_empresa = :empresa "
                                      "AND q.id_tipo_pagamento = 2 GROUP BY 1 ORDER BY 2 DESC, 1"));
    grdAgrupado =
        GradeFinanceiro(this, qrAgrupado,
                        {{QStringLiteral("pessoa"), QStringLiteral("Pessoa"), QString()},
                         {QStringLiteral("total"), QStringLiteral("Total"), QStringLiteral("#,##0.00"), true}},
                        QStringLiteral("grdAgrupado"));
    raiz->addWidget(grdAgrupado, 1);
    raiz->addLayout(BarraPesquisa(this, btnBuscar, &btnLimpar, btnFechar));

    connect(btnBuscar, &QPushButton::clicked, this, &TdfmReceberAgrupado::btnBuscarClick);
    LigaEscolhaEmpresa(this, btnEmpresa, edEmpresa, id_empresa);
}

void TdfmReceberAgrupado::showEvent(QShowEvent *e)
{
    QWidget::showEvent(e);
    if (e->spontaneous() || id_empresa > 0)
        return;
    const TDBResult r = DM->unConn->exec(QStringLiteral("SELECT id, emp_nome FROM empresa WHERE id = 1"));
    if (!r.isEmpty())
    {
        id_empresa = r.integer(0, QStringLiteral("id"));
        edEmpresa->setText(r.text(0, QStringLiteral("emp_nome")));
    }
}

void TdfmReceberAgrupado::btnBuscarClick()
{
    try
    {
        qrAgrupado->close();
        qrAgrupado->setParam(QStringLiteral("empresa"), id_empresa);
        qrAgrupado->open();
    }
    catch (const std::exception &e)
    {
        MostraFalha(QString(), e);
    }
}

void TdfmReceberAgrupado::keyPressEvent(QKeyEvent *e)
{
    if (!TeclaPesquisa(e, btnBuscar, btnFechar))
        QWidget::keyPressEvent(e);
}
