// unDemonstrativoDiario: daily and monthly statement, cheque query.
#include "finance/unDemonstrativoDiario.h"

#include "core/uMensagem.h"
#include "core/unDM.h"
#include "finance/uFinanceiroUi.h"
#include "finance/unDmFinanceiro.h"

#include <QCheckBox>
#include <QDateEdit>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QTableWidget>
#include <QVBoxLayout>

QPointer<TdfmDemonstrativoFinanceiro> dfmDemonstrativoFinanceiro;
QPointer<TdfmChequeConsulta> dfmChequeConsulta;

namespace
{
// A date box with its tick, unticked.
QHBoxLayout *DataMarcada(QWidget *pai, QCheckBox *&chk, QDateEdit *&dt)
{
    auto *h = new QHBoxLayout;
    chk = new QCheckBox(pai);
    dt = new QDateEdit(QDate::currentDate(), pai);
    dt->setCalendarPopup(true);
    h->addWidget(chk);
    h->addWidget(dt);
    return h;
}

QTableWidget *Tabela(QWidget *pai, const char *nome)
{
    auto *t = new QTableWidget(pai);
    t->setObjectName(QString::fromLatin1(nome));
    t->verticalHeader()->hide();
    t->horizontalHeader()->setStretchLastSection(true);
    return t;
}
} // namespace

TdfmDemonstrativoFinanceiro::TdfmDemonstrativoFinanceiro(QWidget *parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("dfmDemonstrativoFinanceiro"));
    setAttribute(Qt::WA_DeleteOnClose);
    setWindowTitle(QStringLiteral("..:: | Demonstrativo Financeiro Diário/Mensal | ::.."));
    dfmDemonstrativoFinanceiro = this;
    if (!dmFinanceiro)
        new TdmFinanceiro(DM);
    auto *raiz = new QVBoxLayout(this);
    raiz->addWidget(new QLabel(QStringLiteral("Demonstrativo Financeiro Diários e Mensais"), this));
    auto *g = new QGridLayout;
    edConta = new QLineEdit(this);
    edConta->setReadOnly(true);
    btnConta = new QPushButton(QStringLiteral("..."), this);
    g->addWidget(new QLabel(QStringLiteral("Conta Banco:"), this), 0, 0);
    g->addWidget(edConta, 0, 1);
    g->addWidget(btnConta, 0, 2);
    g->addWidget(new QLabel(QStringLiteral("Dt. Inicial:"), this), 1, 0);
    g->addLayout(DataMarcada(this, chkInicial, dtInicial), 1, 1);
    g->addWidget(new QLabel(QStringLiteral("Dt. Final:"), this), 2, 0);
    g->addLayout(DataMarcada(this, chkFinal, dtFinal), 2, 1);
    raiz->addLayout(g);
    auto *abas = new QTabWidget(this);
    auto *diario = new QWidget(abas);
    auto *colunaDiario = new QVBoxLayout(diario);
    colunaDiario->setContentsMargins(0, 0, 0, 0);
    grdDiario = Tabela(diario, "grdDiario");
    colunaDiario->addWidget(grdDiario, 1);
    auto *botoes = new QHBoxLayout;
    // Saving the daily grid's layout is not offered: the button is there, without action.
    btnSalvarGrade =
        BotaoGrade(this, botoes, QStringLiteral("Salvar configuração da grid"), QStringLiteral("Salvar layout"), {});
    btnExportar = BotaoGrade(this, botoes, QStringLiteral("Exportar para excel"), QStringLiteral("Excel"),
                             [this] { ExportaGrade(this, grdDiario); });
    btnImprimir =
        BotaoGrade(this, botoes, QStringLiteral("Impressão de Resultados"), QStringLiteral("Imprimir"), [this] {
            ImprimeGrade(this, grdDiario,
                         {QStringLiteral("Demonstrativo Diário"),
                          QStringLiteral("Impressão personalizada de demonstrativo Diário"),
                          QStringLiteral("Registros filtrados de acordo com status"),
                          QStringLiteral("Manutencao_Demonstrativo_Diario")});
        });
    botoes->addStretch();
    colunaDiario->addLayout(botoes);
    grdMensal = Tabela(abas, "grdMensal");
    abas->addTab(diario, QStringLiteral("Diário"));
    abas->addTab(grdMensal, QStringLiteral("Mensal"));
    raiz->addWidget(abas, 1);
    raiz->addLayout(BarraPesquisa(this, btnBuscar, &btnLimpar, btnFechar));
    connect(btnBuscar, &QPushButton::clicked, this, &TdfmDemonstrativoFinanceiro::btnBuscarClick);
    connect(btnConta, &QPushButton::clicked, this, [this] {
        int conta = 0;
        QString texto;
        if (EscolheConta(this, conta, texto))
        {
            edConta->setToolTip(QString::number(conta));
            edConta->setText(texto);
        }
        else
            edConta->clear();
    });
    FormataDatas(this);
}

void TdfmDemonstrativoFinanceiro::keyPressEvent(QKeyEvent *e)
{
    if (!TeclaPesquisa(e, btnBuscar, btnFechar))
        QWidget::keyPressEvent(e);
}

void TdfmDemonstrativoFinanceiro::btnBuscarClick()
{
    if (edConta->text().isEmpty())
        return void(Mensagem(QStringLiteral("Selecione uma conta."), MsgInformation));
    if (!chkInicial->isChecked())
        return void(Mensagem(QStringLiteral("Selecione uma data de inicio."), MsgInformation));
    if (!chkFinal->isChecked())
        return void(Mensagem(QStringLiteral("Selecione uma data final."), MsgInformation));
    const int conta = edConta->toolTip().toInt();
    try
    {
        PreencheTabela(grdDiario, dmFinanceiro->Diario(conta, dtInicial->date(), dtFinal->date()),
                       {{QStringLiteral("ext_emissao"), QStringLiteral("Data")},
                        {QStringLiteral("tip_pag_descricao"), QStringLiteral("Tipo")},
                        {QStringLiteral("valor"), QStringLiteral("Valor")}});
        PreencheTabela(grdMensal, dmFinanceiro->Mensal(conta, dtInicial->date(), dtFinal->date()),
                       {{QStringLiteral("tip_pag_descricao"), QStringLiteral("Tipo")},
                        {QStringLiteral("valor"), QStringLiteral("Valor")}});
    }
    catch (const std::exception &e)
    {
        MostraFalha(QString(), e);
    }
}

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
    g->addLayout(DataMarcada(this, chkEmissaoDe, dtEmissaoDe), 0, 1);
    g->addLayout(DataMarcada(this, chkEmissaoAte, dtEmissaoAte), 0, 2);
    g->addWidget(new QLabel(QStringLiteral("Vencimento:"), this), 1, 0);
    g->addLayout(DataMarcada(this, chkVencimentoDe, dtVencimentoDe), 1, 1);
    g->addLayout(DataMarcada(this, chkVencimentoAte, dtVencimentoAte), 1, 2);
    chkConciliado = new QCheckBox(QStringLiteral("Conciliado"), this);
    g->addWidget(chkConciliado, 2, 1);
    raiz->addLayout(g);
    grdCheque = Tabela(this, "grdCheque");
    raiz->addWidget(grdCheque, 1);
    raiz->addLayout(BarraPesquisa(this, btnBuscar, nullptr, btnFechar));
    connect(btnBuscar, &QPushButton::clicked, this, &TdfmChequeConsulta::btnBuscarClick);
    FormataDatas(this);
}

void TdfmChequeConsulta::keyPressEvent(QKeyEvent *e)
{
    if (!TeclaPesquisa(e, btnBuscar, btnFechar))
        QWidget::keyPressEvent(e);
}

void TdfmChequeConsulta::btnBuscarClick()
{
    TFiltroCheque f;
    const auto data = [](QCheckBox *c, QDateEdit *d) { return c->isChecked() ? d->date() : QDate(); };
    f.emissaoDe = data(chkEmissaoDe, dtEmissaoDe);
    f.emissaoAte = data(chkEmissaoAte, dtEmissaoAte);
    f.vencimentoDe = data(chkVencimentoDe, dtVencimentoDe);
    f.vencimentoAte = data(chkVencimentoAte, dtVencimentoAte);
    f.conciliado = chkConciliado->isChecked();
    try
    {
        PreencheTabela(grdCheque, dmFinanceiro->Cheques(f),
                       {{QStringLiteral("che_emissao"), QStringLiteral("Dt Emissão")},
                        {QStringLiteral("che_valor"), QStringLiteral("Valor")},
                        {QStringLiteral("che_vencimento"), QStringLiteral("Vencimento")},
                        {QStringLiteral("che_numero"), QStringLiteral("Numero")},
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
