// unConsultaCreditoCliente: customer credit query.
#include "people/unConsultaCreditoCliente.h"

#include "core/data/DBQuery.h"
#include "core/data/DatasetModel.h"
#include "core/uMensagem.h"
#include "core/uGridUtils.h"
#include "core/unDM.h"
#include "core/unDmRelatorios.h"
#include "people/unPesquisarPessoa.h"
#include "people/uPessoasUi.h"
#include "people/unDmPessoaCompleto.h"
#include "people/unRelatoriosPessoa.h"

#include <QDateEdit>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QTableView>
#include <QTableWidget>
#include <QVBoxLayout>

// Builds a credit window of two tabs that do not depend on each other: one works on a chosen
// person and a period, the other on a period alone. The constructor lays out both tabs and wires
// the buttons last, so a connected button already exists. On the person tab the look-up and the
// search button both end in PesquisaMovimentoPessoa, which takes the totals from dmPessoaCompleto
// and the movement rows from qrMovimento. On the general tab qrGeral is reopened with its two
// dates, and the footer sums, the export and the print work from that grid. Both queries get their
// SQL at construction and are opened by a search.
QPointer<TdfmConsultaCreditoCliente> dfmConsultaCreditoCliente;

namespace
{
constexpr int RELATORIO_CONSUMO_HAVER = 83;

// Money as Brazilian text with two decimals and no currency sign: 1234.5 becomes "1.234,50". The
// value passes through double for display alone, so the result must not be read back for
// arithmetic.
QString valor(Currency v)
{
    return QLocale(QLocale::Portuguese, QLocale::Brazil).toString(v.toDouble(), 'f', 2);
}
} // namespace

TdfmConsultaCreditoCliente::TdfmConsultaCreditoCliente(QWidget *parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("dfmConsultaCreditoCliente"));
    // Closing the window destroys it, and the QPointer global then reads null by itself, which is
    // how other code can tell that the window is gone.
    setAttribute(Qt::WA_DeleteOnClose);
    setWindowTitle(QStringLiteral("Kivo Consulta Crédito"));
    dfmConsultaCreditoCliente = this;
    auto *abas = new QTabWidget(this);
    (new QVBoxLayout(this))->addWidget(abas);
    // The default look-up runs the search dialog modally. The two output arguments are written
    // only when the dialog is accepted, so a cancelled search leaves the caller's values as they
    // were.
    pesquisaPessoa = [this](const QString &nome, int &id, QString &escolhido) {
        TdfmPesquisarPessoa pesquisa(this);
        pesquisa.edPesquisar->setText(nome);
        if (pesquisa.exec() != QDialog::Accepted)
            return false;
        id = int(pesquisa.CodigoPessoa);
        escolhido = pesquisa.pes_nome;
        return true;
    };
    abas->addTab(montaIndividual(abas), QStringLiteral("Individual"));
    abas->addTab(montaGeral(abas), QStringLiteral("Geral"));
    // Must come after both tabs are built, because it connects buttons that montaIndividual and
    // montaGeral create.
    ligaSinais();
}

// "Individual": one person's credit account over a period, its totals by kind and its movements.
QWidget *TdfmConsultaCreditoCliente::montaIndividual(QWidget *abas)
{
    auto *individual = new QWidget(abas);
    auto *form = new QFormLayout(individual);
    // Read-only: its text comes from the look-up, and BitBtn2Click demands it, so a code typed by
    // hand is not enough until a person has been picked.
    edNomeCliente = new QLineEdit(individual);
    edNomeCliente->setReadOnly(true);
    edNomeCliente->setToolTip(QStringLiteral("Clique no botão para localizar uma pessoa"));
    btnPesquisaPessoa = new QPushButton(QStringLiteral("..."), individual);
    btnPesquisaPessoa->setObjectName(QStringLiteral("btnPesquisaPessoa"));
    btnPesquisaPessoa->setToolTip(edNomeCliente->toolTip());
    auto *pessoa = new QHBoxLayout;
    pessoa->addWidget(edNomeCliente);
    pessoa->addWidget(btnPesquisaPessoa);
    form->addRow(QStringLiteral("Pessoa:"), pessoa);
    auto *periodo = new QHBoxLayout;
    dtIni = new QDateEdit(QDate::currentDate().addDays(-30), individual);
    dtFin = new QDateEdit(QDate::currentDate(), individual);
    BitBtn2 = new QPushButton(QStringLiteral("Buscar"), individual);
    periodo->addWidget(dtIni);
    periodo->addWidget(new QLabel(QStringLiteral("à"), individual));
    periodo->addWidget(dtFin);
    periodo->addWidget(BitBtn2);
    form->addRow(QStringLiteral("Período:"), periodo);
    edtCodigo = new QLineEdit(individual);
    form->addRow(QStringLiteral("Código"), edtCodigo);
    edtNome = new QLineEdit(individual);
    edtNome->setReadOnly(true);
    form->addRow(QStringLiteral("Nome"), edtNome);
    tbDetalhe = new QTableWidget(0, 2, individual);
    tbDetalhe->setHorizontalHeaderLabels({QStringLiteral("DESCRIÇÃO Crédito/Débito"), QStringLiteral("VALOR TOTAL")});
    form->addRow(tbDetalhe);
    BitBtn1 = new QPushButton(QStringLiteral("&Impressão"), individual);
    form->addRow(BitBtn1);
    edtSaldo = new QLineEdit(individual);
    edtSaldo->setReadOnly(true);
    form->addRow(QStringLiteral("Saldo"), edtSaldo);
    grdMovimento = gradeMovimento(individual);
    form->addRow(grdMovimento);
    return individual;
}

QTableView *TdfmConsultaCreditoCliente::gradeMovimento(QWidget *individual)
{
    // Its parameters p, inicio and fim are set by PesquisaMovimentoPessoa just before it opens;
    // until then the grid has columns but no rows.
    qrMovimento = new TDBQuery(DM->unConn, this);
    qrMovimento->setSQL(TdmPessoaCompleto::SqlMovimentoCredito());
    auto *mm = new TDatasetModel(qrMovimento, this);
    mm->setColumns({{QStringLiteral("emissao"), QStringLiteral("Data"), QString(), false},
                    {QStringLiteral("descricao"), QStringLiteral("Descrição"), QString(), false},
                    {QStringLiteral("quantidade"), QStringLiteral("Quantidade"), QString(), false},
                    {QStringLiteral("total_produto"), QStringLiteral("Tot Prod"), QString(), false},
                    {QStringLiteral("debito"), QStringLiteral("Débito"), QString(), false},
                    {QStringLiteral("tipodebito"), QStringLiteral("TD"), QString(), false},
                    {QStringLiteral("credito"), QStringLiteral("Crédito"), QString(), false},
                    {QStringLiteral("tipocredito"), QStringLiteral("TC"), QString(), false},
                    {QStringLiteral("saldo"), QStringLiteral("SALDO"), QString(), false}});
    auto *grade = new QTableView(individual);
    grade->setModel(mm);
    return grade;
}

// "Geral": everyone's credit over a period, with footer sums, export and print.
QWidget *TdfmConsultaCreditoCliente::montaGeral(QWidget *abas)
{
    auto *geral = new QWidget(abas);
    auto *g = new QVBoxLayout(geral);
    auto *p2 = new QHBoxLayout;
    DataIni = new QDateEdit(QDate::currentDate().addDays(-30), geral);
    DataFin = new QDateEdit(QDate::currentDate(), geral);
    BitBtn3 = new QPushButton(QStringLiteral("Buscar"), geral);
    p2->addWidget(new QLabel(QStringLiteral("Período:"), geral));
    p2->addWidget(DataIni);
    p2->addWidget(new QLabel(QStringLiteral("à"), geral));
    p2->addWidget(DataFin);
    p2->addWidget(BitBtn3);
    g->addLayout(p2);
    qrGeral = new TDBQuery(DM->unConn, this);
    qrGeral->setSQL(TdmPessoaCompleto::SqlCreditoGeral());
    auto *mg = new TDatasetModel(qrGeral, this);
    const QString moeda = QStringLiteral("#,###,##0.00");
    // The first text of each entry has to match a column name of SqlCreditoGeral. The closing true
    // marks the three money columns for the footer that RodapeSomas builds; the name column has
    // nothing to add up.
    mg->setColumns({{QStringLiteral("pes_nome"), QStringLiteral("Nome Cliente"), QString(), false},
                    {QStringLiteral("aquisicao"), QStringLiteral("Aquisição de Crédito"), moeda, true},
                    {QStringLiteral("utilizacao"), QStringLiteral("Crédito Utilizado"), moeda, true},
                    {QStringLiteral("saldo"), QStringLiteral("SALDO"), moeda, true}});
    grdGeral = new QTableView(geral);
    grdGeral->setObjectName(QStringLiteral("grdGeral"));
    grdGeral->setModel(mg);
    g->addWidget(grdGeral);
    lblTotaisGeral = RodapeSomas(grdGeral, mg);
    g->addWidget(lblTotaisGeral);
    auto *botoesGeral = new QHBoxLayout;
    btnExportarExcel = new QPushButton(QStringLiteral("Exportar para excel"), geral);
    btnImpressaoGeral = new QPushButton(QStringLiteral("Impressão"), geral);
    botoesGeral->addWidget(btnExportarExcel);
    botoesGeral->addWidget(btnImpressaoGeral);
    botoesGeral->addStretch();
    g->addLayout(botoesGeral);
    return geral;
}

void TdfmConsultaCreditoCliente::ligaSinais()
{
    connect(BitBtn2, &QPushButton::clicked, this, &TdfmConsultaCreditoCliente::BitBtn2Click);
    connect(BitBtn1, &QPushButton::clicked, this, &TdfmConsultaCreditoCliente::BitBtn1Click);
    connect(BitBtn3, &QPushButton::clicked, this, &TdfmConsultaCreditoCliente::BitBtn3Click);
    connect(btnPesquisaPessoa, &QPushButton::clicked, this, &TdfmConsultaCreditoCliente::btnPesquisaPessoaClick);
    connect(btnExportarExcel, &QPushButton::clicked, this, &TdfmConsultaCreditoCliente::btnExportarExcelClick);
    connect(btnImpressaoGeral, &QPushButton::clicked, this, &TdfmConsultaCreditoCliente::btnImpressaoGeralClick);
}

// Starts the look-up from the name shown, stores the chosen person in both boxes and searches at
// once, so no second click is needed.
void TdfmConsultaCreditoCliente::btnPesquisaPessoaClick()
{
    const QString atual = edNomeCliente->text().trimmed();
    // The prompt text counts as no name; otherwise the dialog would start by looking for the
    // prompt itself.
    const QString nome = atual.toUpper() == QLatin1String("[F3] PESQUISAR...") ? QString() : atual;
    int id = 0;
    QString escolhido;
    // No look-up function, a cancelled dialog and an id of zero or less end alike: the person
    // chosen before is dropped too, while the results of the last search stay on screen.
    if (!pesquisaPessoa || !pesquisaPessoa(nome, id, escolhido) || id <= 0)
    {
        edtCodigo->clear();
        edNomeCliente->clear();
        return;
    }
    // Both boxes are filled before the search, since BitBtn2Click reads them and refuses when
    // either is blank.
    edtCodigo->setText(QString::number(id));
    edNomeCliente->setText(escolhido);
    BitBtn2Click();
}

void TdfmConsultaCreditoCliente::btnExportarExcelClick()
{
    Exportar_Excell_CXGrid(grdGeral, grdGeral, this, false, false);
}

void TdfmConsultaCreditoCliente::btnImpressaoGeralClick()
{
    // Without the report module the button does nothing.
    if (!DmRelatorios)
        return;
    DmRelatorios->Prepara_Impressao_CXGrid(QStringLiteral("Impressão Geral Créditos"),
                                           QStringLiteral("Impressão personalizada de Créditos"),
                                           QStringLiteral("Impressão_Geral_Créditos"), QString(), grdGeral, grdGeral,
                                           this, false, QStringLiteral("Registros por período"), false, false);
}

TdfmConsultaCreditoCliente::~TdfmConsultaCreditoCliente() = default;

// Fills the tab from two sources with different periods. DetalheCredito takes only the end date
// and reckons from the account's beginning, while the movement grid keeps to both dates, so the
// totals need not equal the sum of the rows shown.
void TdfmConsultaCreditoCliente::PesquisaMovimentoPessoa(int idPessoa, const QDate &inicio, const QDate &fim)
{
    // Cleared first, so that a query that fails leaves no figures of the previous person beside
    // the new one.
    edtSaldo->clear();
    edtNome->clear();
    tbDetalhe->setRowCount(0);
    Currency saldo;
    QString nome;
    const auto detalhe = dmPessoaCompleto->DetalheCredito(idPessoa, fim, saldo, nome);
    edtNome->setText(nome);
    tbDetalhe->setRowCount(detalhe.size());
    for (int i = 0; i < detalhe.size(); ++i)
    {
        tbDetalhe->setItem(i, 0, new QTableWidgetItem(detalhe[i].descricao));
        tbDetalhe->setItem(i, 1, new QTableWidgetItem(valor(detalhe[i].valor)));
    }
    edtSaldo->setText(valor(saldo));
    // Closed before the parameters change and opened after, so the grid shows the rows of the new
    // person and period.
    qrMovimento->close();
    qrMovimento->setParam(QStringLiteral("p"), idPessoa);
    qrMovimento->setParam(QStringLiteral("inicio"), inicio);
    qrMovimento->setParam(QStringLiteral("fim"), fim);
    qrMovimento->open();
    // The test is about the chosen period alone. The notice takes the place of the name, but the
    // balance and the totals stay, as earlier movements may still make them up.
    if (qrMovimento->isEmpty())
        edtNome->setText(QStringLiteral("CLIENTE NÃO POSSUI MOVIMENTAÇÃO"));
}

void TdfmConsultaCreditoCliente::BitBtn2Click()
{
    if (edtCodigo->text().trimmed().isEmpty() || edNomeCliente->text().trimmed().isEmpty())
    {
        Mensagem(QStringLiteral("Selecione o cliente!"), MsgInformation);
        return;
    }
    // toInt reports failure for a text such as "12a" and also for a number too large for an int.
    bool inteiro = false;
    const int id = edtCodigo->text().trimmed().toInt(&inteiro);
    if (!inteiro)
    {
        // The code box is editable: a text that is no whole number is refused before any query runs.
        Mensagem(QStringLiteral("O campo \"Código\" deve conter um número inteiro."), MsgError);
        edtCodigo->setFocus();
        return;
    }
    PesquisaMovimentoPessoa(id, dtIni->date(), dtFin->date());
}

void TdfmConsultaCreditoCliente::BitBtn1Click()
{
    // The report gets what the boxes hold at the click, not what the last search used. Dates go as
    // day/month/year text: 5 March 2024 is sent as 05/03/2024.
    MostraRelatorioPessoa(
        RELATORIO_CONSUMO_HAVER,
        {{QStringLiteral("pID_PESSOA"), EntreAspas(edtCodigo->text().trimmed())},
         {QStringLiteral("pDT_INI"), EntreAspas(dtIni->date().toString(QStringLiteral("dd/MM/yyyy")))},
         {QStringLiteral("pDT_FIN"), EntreAspas(dtFin->date().toString(QStringLiteral("dd/MM/yyyy")))}});
}

// Both dates belong to the period, as SqlCreditoGeral compares with BETWEEN on the day.
void TdfmConsultaCreditoCliente::BitBtn3Click()
{
    qrGeral->close();
    qrGeral->setParam(QStringLiteral("inicio"), DataIni->date());
    qrGeral->setParam(QStringLiteral("fim"), DataFin->date());
    qrGeral->open();
}
