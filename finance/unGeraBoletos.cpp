// unGeraBoletos: monthly boleto batch.
#include "finance/unGeraBoletos.h"

#include "core/data/DBQuery.h"
#include "core/uRotinas.h"
#include "core/unDM.h"
#include "finance/uBoletoMovimento.h"
#include "finance/uFinanceiroUi.h"

#include <QApplication>
#include <QCheckBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTableView>
#include <QVBoxLayout>

// Lists customers, lets the user tick some and has GeraBoletosMensais bill them for the reference
// month. The first successful showing opens the query and sizes fMarcas, one flag per row; these
// flags decide who is billed, and the "marca" column mirrors them for the grid. btnGerarClick
// turns the flagged rows into TClienteLote entries and reports progress in lblAvisos. Flags, query
// records and grid rows share one index, so reordering or reopening the query would need the flags
// rebuilt.
QPointer<TdfmGeraBoletos> dfmGeraBoletos;

namespace
{
const QString ESPERANDO = QStringLiteral("Esperando Ação do Usuário...");
}

TdfmGeraBoletos::TdfmGeraBoletos(QWidget *parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("dfmGeraBoletos"));
    setWindowTitle(QStringLiteral("..:: |  Gerar Boletos KIVO | ::.."));
    // Closing destroys the window, and the QPointer global then becomes null by itself, so the
    // next opening starts with no ticks.
    setAttribute(Qt::WA_DeleteOnClose);
    dfmGeraBoletos = this;
    auto *raiz = new QVBoxLayout(this);
    auto *g = new QGridLayout;
    txtReferencia = new QLineEdit(this);
    // Two digits, a slash and four digits: the shape of the "MM/yyyy" text that showEvent puts in.
    txtReferencia->setInputMask(QStringLiteral("99/9999"));
    txtInstrucao = new QLineEdit(this);
    chkBoleto = new QCheckBox(QStringLiteral("Gerar Boletos"), this);
    chkBoleto->setChecked(true);
    g->addWidget(new QLabel(QStringLiteral("Mês Referência:"), this), 0, 0);
    g->addWidget(txtReferencia, 0, 1);
    g->addWidget(chkBoleto, 0, 2);
    g->addWidget(new QLabel(QStringLiteral("Instrução 1:"), this), 1, 0);
    g->addWidget(txtInstrucao, 1, 1, 1, 3);
    g->setColumnStretch(3, 1);
    raiz->addLayout(g);

    qrClientes = new TDBQuery(DM->unConn, this);
    // Only the text is set here; the query is opened in showEvent, where a failure can be
    // reported.
    qrClientes->setSQL(SqlClientesLote());
    grdBoletos =
        GradeFinanceiro(this, qrClientes,
                        {{QStringLiteral("marca"), QStringLiteral("[X]"), QString(), false},
                         {QStringLiteral("pes_nome"), QStringLiteral("Nome"), QString(), false},
                         {QStringLiteral("pes_fantasia"), QStringLiteral("Fantasia"), QString(), false},
                         {QStringLiteral("pes_valor"), QStringLiteral("Valor Mensal"), QStringLiteral("0.00"), true},
                         {QStringLiteral("pes_dia_vencimento"), QStringLiteral("Dia Vencimento"), QString(), false}},
                        QStringLiteral("grdBoletos"));
    raiz->addWidget(grdBoletos, 1);
    lblAvisos = new QLabel(this);
    lblAvisos->setObjectName(QStringLiteral("lblAvisos"));
    QFont f = lblAvisos->font();
    f.setBold(true);
    lblAvisos->setFont(f);
    raiz->addWidget(lblAvisos);
    auto *barra = new QHBoxLayout;
    btnGerar = new QPushButton(QStringLiteral("&Gerar (F4)"), this);
    btnSair = new QPushButton(QStringLiteral("&Sair (F12)"), this);
    barra->addStretch();
    barra->addWidget(btnGerar);
    barra->addWidget(btnSair);
    raiz->addLayout(barra);

    connect(btnGerar, &QPushButton::clicked, this, &TdfmGeraBoletos::btnGerarClick);
    connect(btnSair, &QPushButton::clicked, this, &QWidget::close);
    // A left click on the mark column switches that row's mark.
    connect(grdBoletos, &QTableView::clicked, this, [this](const QModelIndex &i) {
        // Column 0 is the mark only because "marca" comes first in the column list above; moving
        // it there means changing this test.
        if (i.column() == 0 && QApplication::mouseButtons() != Qt::RightButton)
            marca(i.row());
    });
}

void TdfmGeraBoletos::showEvent(QShowEvent *e)
{
    QWidget::showEvent(e);
    // A window shown again keeps its ticks and typed text, because the setup below is skipped. If
    // the first opening failed, the query is still inactive and the next showing tries again.
    if (qrClientes->active())
        return;
    try
    {
        qrClientes->open();
    }
    catch (const std::exception &x)
    {
        MostraFalha(QString(), x);
    }
    // After a failed opening the vector is empty, so marca() ignores every row and marcados()
    // returns nothing.
    fMarcas = QVector<bool>(qrClientes->active() ? qrClientes->recordCount() : 0, false);
    // Both texts start from the same month: a date of 3 March 2024 gives "03/2024" and "REFERENTE
    // AO MÊS 03/2024".
    const QString referencia = SERVIDOR_DATA().toString(QStringLiteral("MM/yyyy"));
    txtReferencia->setText(referencia);
    txtInstrucao->setText(QStringLiteral("REFERENTE AO MÊS ") + referencia);
    lblAvisos->setText(ESPERANDO);
}

void TdfmGeraBoletos::keyPressEvent(QKeyEvent *e)
{
    switch (e->key())
    {
    case Qt::Key_F4: btnGerarClick(); return;
    case Qt::Key_F12: close(); return;
    default: QWidget::keyPressEvent(e);
    }
}

void TdfmGeraBoletos::marca(int linha)
{
    if (linha < 0 || linha >= fMarcas.size())
        return;
    // The flag is switched first and its new value is then copied to the column, so the two cannot
    // drift apart. setRecNo has to come before edit, since edit and post work on the current
    // record.
    fMarcas[linha] = !fMarcas[linha];
    qrClientes->setRecNo(linha);
    qrClientes->edit();
    qrClientes->setValue(QStringLiteral("marca"), fMarcas[linha]);
    qrClientes->post();
}

QVector<int> TdfmGeraBoletos::marcados() const
{
    QVector<int> l;
    // Flags {false, true, true} give {1, 2}; btnGerarClick uses these numbers directly as query
    // rows.
    for (int i = 0; i < fMarcas.size(); ++i)
        if (fMarcas[i])
            l << i;
    return l;
}

void TdfmGeraBoletos::btnGerarClick()
{
    // The inactive test covers an opening that failed. Having nothing ticked is not tested here:
    // the batch is then called with an empty list and gives its own answer.
    if (!qrClientes->active() || qrClientes->isEmpty())
    {
        Mensagem(QStringLiteral("Nenhum cliente encontrado."), MsgInformation);
        return;
    }
    QVector<TClienteLote> clientes;
    for (int r : marcados())
    {
        const auto v = [&](const char *campo) {
            return qrClientes->value(r, qrClientes->fieldIndex(QString::fromLatin1(campo)));
        };
        // The braces fill TClienteLote by position, so this order must follow its fields. The due
        // day goes on unconverted, unlike the two ids, and the monthly value is rounded to cents
        // before it is billed.
        clientes.append({v("id").toInt(), v("id_endereco").toInt(), v("pes_dia_vencimento"),
                         ValorDoConjunto(v("pes_valor")).round(2)});
    }
    // The monthly batch bills company 1, whatever company the user works in.
    constexpr int kEmpresaDoLote = 1;
    try
    {
        const TRecusaFinanceiro recusa = GeraBoletosMensais(kEmpresaDoLote, txtReferencia->text(), clientes,
                                                            chkBoleto->isChecked(), [this](const QString &t) {
                                                                lblAvisos->setText(t);
                                                                // The batch runs on the interface thread, so the
                                                                // label would not be repainted before the end
                                                                // without this call.
                                                                QApplication::processEvents();
                                                            });
        // A refusal comes back as a value and a failure as an exception, but both leave only the
        // ticked rows in view and keep their marks, so the user can correct the data and try
        // again.
        if (recusa.recusado())
        {
            mostraMarcados(true);
            Mensagem(recusa.mensagem, MsgInformation);
            lblAvisos->setText(QStringLiteral("Processao parado, favor verificar dia de vencimento para os clientes "
                                              "selecionados..."));
            return;
        }
    }
    catch (const std::exception &e)
    {
        mostraMarcados(true);
        lblAvisos->setText(QStringLiteral("FALHA DURANTE A EXECUTAÇÃO."));
        MostraFalha(QStringLiteral("Falhar ao realizar lançamento..: "), e);
        return;
    }
    // This brings back the hidden rows only; the ticks remain as they were.
    mostraMarcados(false);
    Mensagem(QStringLiteral("PROCESSO FINALIZADO COM SUCESSO."), MsgInformation);
    lblAvisos->setText(ESPERANDO);
}

void TdfmGeraBoletos::mostraMarcados(bool somenteMarcados)
{
    // With true and flags {true, false}, row 0 stays and row 1 is hidden. With false the condition
    // fails for each row, so all are shown.
    for (int i = 0; i < fMarcas.size(); ++i)
        grdBoletos->setRowHidden(i, somenteMarcados && !fMarcas[i]);
}
