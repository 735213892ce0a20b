// unReceberAgrupado: grouped receivables.
#include "finance/unReceberAgrupado.h"

#include "core/catalogues/uCodigos.h"
#include "core/data/DBQuery.h"
#include "core/uFiltroGrade.h"
#include "core/unDM.h"
#include "finance/uFinanceiroUi.h"
#include "finance/unDmFinTitulos.h"

#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTableView>
#include <QVBoxLayout>

// Shows one company's receivables added up per person, in a grid with a filter row. The
// constructor builds the window and the query without opening it. The first showing proposes a
// company if none is set, and each search runs the query again for the company then held in
// id_empresa.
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

    qrAgrupado = new TDBQuery(DM->unConn, this);
    qrAgrupado->setSQL(TdmFinTitulos::SqlReceberAgrupado());
    grdAgrupado =
        GradeFinanceiro(this, qrAgrupado,
                        {{QStringLiteral("pessoa"), QStringLiteral("Pessoa"), QString()},
                         {QStringLiteral("total"), QStringLiteral("Total"), QStringLiteral("#,##0.00"), true}},
                        QStringLiteral("grdAgrupado"));
    raiz->addWidget(grdAgrupado, 1);
    filtroAgrupado = new TFiltroGrade(grdAgrupado, raiz, false);
    // Gives the search and close buttons their widgets, so it has to come before the connection of
    // btnBuscar below.
    raiz->addLayout(BarraPesquisa(this, btnBuscar, &btnLimpar, btnFechar));

    connect(btnBuscar, &QPushButton::clicked, this, &TdfmReceberAgrupado::btnBuscarClick);
    // Receives both the field and id_empresa, the id the next search sends.
    LigaEscolhaEmpresa(this, btnEmpresa, edEmpresa, id_empresa);
}

void TdfmReceberAgrupado::showEvent(QShowEvent *e)
{
    QWidget::showEvent(e);
    // Spontaneous show events come from the window system, for instance when a minimized window is
    // restored; they and a company already set leave the choice alone.
    if (e->spontaneous() || id_empresa > 0)
        return;
    // Company 1 is proposed only if it yields a name; otherwise id_empresa stays 0 and the field
    // stays blank.
    if (const QString nome = NomeEmpresa(1); !nome.isEmpty())
    {
        id_empresa = 1;
        edEmpresa->setText(nome);
    }
}

void TdfmReceberAgrupado::btnBuscarClick()
{
    try
    {
        // Closed first so that the new parameters take effect on opening; a repeated search thus
        // reads the data afresh.
        qrAgrupado->close();
        qrAgrupado->setParam(QStringLiteral("empresa"), id_empresa);
        qrAgrupado->setParam(QStringLiteral("pg_carteira"), kPagamentoCarteira);
        qrAgrupado->open();
    }
    catch (const std::exception &e)
    {
        MostraFalha(QString(), e);
    }
}

void TdfmReceberAgrupado::keyPressEvent(QKeyEvent *e)
{
    // Keys the search helper does not use go on to QWidget.
    if (!TeclaPesquisa(e, btnBuscar, btnFechar))
        QWidget::keyPressEvent(e);
}
