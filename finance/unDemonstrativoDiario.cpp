// unDemonstrativoDiario: daily and monthly statement, cheque query.
#include "finance/unDemonstrativoDiario.h"

#include "core/uMensagem.h"
#include "core/unDM.h"
#include "finance/uFinanceiroUi.h"
#include "finance/unDmFinanceiro.h"
#include "core/data/DBConnection.h"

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

// Builds the statement window and runs its search: the look-up leaves the chosen account's id in
// the hint of edConta, btnBuscarClick demands an account and both ticked dates, and dmFinanceiro
// then supplies the daily and the monthly rows. MostraDiario turns the daily rows into groups, one
// for each day, and marks each day row with its date under kDiaDoGrupo. AlternaDia depends on that
// mark to find where a group starts and ends. The monthly rows go into a plain grid without
// groups. The window deletes itself on close, and the global QPointer then reads null.
QPointer<TdfmDemonstrativoFinanceiro> dfmDemonstrativoFinanceiro;

namespace
{
// A date box with its tick, unticked.
QHBoxLayout *DataMarcada(QWidget *pai, QCheckBox *&chk, QDateEdit *&dt)
{
    auto *h = new QHBoxLayout;
    // chk and dt are references to the caller's pointers, so the window's own members are filled
    // here. The layout returned has no parent until the caller adds it to another one.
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
    // Closing destroys the window, so other code has to reach it through the global QPointer and
    // test it, never through a raw pointer it has kept.
    setAttribute(Qt::WA_DeleteOnClose);
    setWindowTitle(QStringLiteral("..:: | Demonstrativo Financeiro Diário/Mensal | ::.."));
    dfmDemonstrativoFinanceiro = this;
    // btnBuscarClick uses dmFinanceiro without a test of its own, so the module has to be there
    // before the window can be used.
    if (!dmFinanceiro)
        new TdmFinanceiro(DM);
    auto *raiz = new QVBoxLayout(this);
    raiz->addWidget(new QLabel(QStringLiteral("Demonstrativo Financeiro Diários e Mensais"), this));
    auto *g = new QGridLayout;
    edConta = new QLineEdit(this);
    edConta->setReadOnly(true);
    btnConta = new QPushButton(QStringLiteral("..."), this);
    btnConta2 = new QPushButton(QStringLiteral("..."), this);
    g->addWidget(new QLabel(QStringLiteral("Conta Banco:"), this), 0, 0);
    g->addWidget(edConta, 0, 1);
    g->addWidget(btnConta, 0, 2);
    g->addWidget(btnConta2, 0, 3);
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
    lblTotalDiario = new QLabel(diario);
    lblTotalDiario->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    colunaDiario->addWidget(lblTotalDiario);
    // A click on any column counts, so the column is dropped here; AlternaDia itself ignores rows
    // that do not open a day.
    connect(grdDiario, &QTableWidget::cellClicked, this, [this](int linha, int) { AlternaDia(linha); });
    auto *botoes = new QHBoxLayout;
    // Saving the daily grid's layout is not offered: the button is there, without action.
    btnSalvarGrade =
        BotaoGrade(this, botoes, QStringLiteral("Salvar configuração da grid"), QStringLiteral("Salvar layout"), {});
    btnExportar = BotaoGrade(this, botoes, QStringLiteral("Exportar para excel"), QStringLiteral("Excel"),
                             [this] { grdDiarioDBTableView1NavigatorButtonsButtonClick(botaoExportar); });
    btnImprimir = BotaoGrade(this, botoes, QStringLiteral("Impressão de Resultados"), QStringLiteral("Imprimir"),
                             [this] { grdDiarioDBTableView1NavigatorButtonsButtonClick(botaoImprimir); });
    botoes->addStretch();
    colunaDiario->addLayout(botoes);
    grdMensal = Tabela(abas, "grdMensal");
    abas->addTab(diario, QStringLiteral("Diário"));
    abas->addTab(grdMensal, QStringLiteral("Mensal"));
    raiz->addWidget(abas, 1);
    raiz->addLayout(BarraPesquisa(this, btnBuscar, &btnLimpar, btnFechar));
    connect(btnBuscar, &QPushButton::clicked, this, &TdfmDemonstrativoFinanceiro::btnBuscarClick);
    // Both buttons of the account field open its look-up.
    for (QPushButton *b : {btnConta, btnConta2})
        connect(b, &QPushButton::clicked, this, &TdfmDemonstrativoFinanceiro::edPessoaPropertiesButtonClick);
    FormataDatas(this);
}

void TdfmDemonstrativoFinanceiro::grdDiarioDBTableView1NavigatorButtonsButtonClick(int botao)
{
    // Both actions take the daily grid, so they follow the last search and not what the boxes
    // above hold now. botaoSalvarGrade, like any other value, matches neither branch and does
    // nothing.
    if (botao == botaoExportar)
        ExportaGrade(this, grdDiario);
    else if (botao == botaoImprimir)
        ImprimeGrade(this, grdDiario,
                     {QStringLiteral("Demonstrativo Diário"),
                      QStringLiteral("Impressão personalizada de demonstrativo Diário"),
                      QStringLiteral("Registros filtrados de acordo com status"),
                      QStringLiteral("Manutencao_Demonstrativo_Diario")});
}

void TdfmDemonstrativoFinanceiro::edPessoaPropertiesButtonClick()
{
    int conta = 0;
    QString texto;
    // Text and hint have to be set together: the search tests the text but queries by the id in
    // the hint. A look-up left without a choice empties the text, which is enough to stop the next
    // search at its first test.
    if (EscolheConta(this, conta, texto, nullptr, edConta->text()))
    {
        edConta->setToolTip(QString::number(conta));
        edConta->setText(texto);
    }
    else
        edConta->clear();
}

namespace
{
// Marks the group rows of the daily grid: the day they open, as ISO text.
constexpr int kDiaDoGrupo = Qt::UserRole + 1;

// The two flags are independent: valor aligns to the right, negrito makes the item's own font
// bold, and a day's total uses both. The item has no owner until setItem gives it to a table.
QTableWidgetItem *Celula(const QString &texto, bool valor = false, bool negrito = false)
{
    auto *item = new QTableWidgetItem(texto);
    if (valor)
        item->setTextAlignment(Qt::AlignRight | Qt::AlignVCenter);
    if (negrito)
    {
        QFont f = item->font();
        f.setBold(true);
        item->setFont(f);
    }
    return item;
}

// The sign shows the state of the group: 5 March 2024 reads "[-] Data: 05/03/2024" while open and
// "[+] Data: 05/03/2024" when folded.
QString TituloDia(const QDate &dia, bool aberto)
{
    return (aberto ? QStringLiteral("[-] ") : QStringLiteral("[+] ")) + QStringLiteral("Data: ") +
           dia.toString(QStringLiteral("dd/MM/yyyy"));
}
} // namespace

// Rows come ordered by day, then payment type; sums of each day and of the whole range are added in cents.
void TdfmDemonstrativoFinanceiro::MostraDiario(const TDBResult &r)
{
    // clear() empties the cells but keeps the row count; the rows have to go as well, because the
    // loop below appends at rowCount() and would otherwise start under blank lines of the last
    // search.
    grdDiario->clear();
    grdDiario->setRowCount(0);
    grdDiario->setColumnCount(2);
    grdDiario->setHorizontalHeaderLabels({QStringLiteral("Tipo"), QStringLiteral("Valor")});
    grdDiario->setEditTriggers(QAbstractItemView::NoEditTriggers);
    Currency total;
    int i = 0;
    // The inner loop advances the same index, so each row is read once and each run of equal dates
    // makes one group; rows of a day that were not adjacent would open two. Amounts of 10.00 and
    // 5.50 on one day and 4.00 on the next give day totals of 15.50 and 4.00, and 19.50 for the
    // range.
    while (i < r.rows.size())
    {
        const QDate dia = r.value(i, QStringLiteral("ext_emissao")).toDate();
        const int grupo = grdDiario->rowCount();
        grdDiario->insertRow(grupo);
        auto *cabecalho = Celula(TituloDia(dia, true), false, true);
        // Payment rows and the day's total do not carry this mark, so its presence alone tells a
        // day row. AlternaDia also rebuilds the title from this date.
        cabecalho->setData(kDiaDoGrupo, dia.toString(Qt::ISODate));
        grdDiario->setItem(grupo, 0, cabecalho);
        grdDiario->setSpan(grupo, 0, 1, 2);
        Currency totalDia;
        for (; i < r.rows.size() && r.value(i, QStringLiteral("ext_emissao")).toDate() == dia; ++i)
        {
            const Currency valor = r.currency(i, QStringLiteral("valor"));
            // Rounded before it is added, so that the total agrees with amounts in cents: 1.004
            // twice adds up to 2.00, while the raw sum of 2.008 would round to 2.01.
            totalDia += valor.round(2);
            const int linha = grdDiario->rowCount();
            grdDiario->insertRow(linha);
            grdDiario->setItem(linha, 0, Celula(r.value(i, QStringLiteral("tip_pag_descricao")).toString()));
            grdDiario->setItem(linha, 1, Celula(Moeda(valor), true));
        }
        const int rodape = grdDiario->rowCount();
        grdDiario->insertRow(rodape);
        grdDiario->setItem(rodape, 0, Celula(QString(), false, true));
        grdDiario->setItem(rodape, 1, Celula(Moeda(totalDia), true, true));
        total += totalDia;
    }
    grdDiario->resizeColumnsToContents();
    lblTotalDiario->setText(QStringLiteral("Total: ") + Moeda(total));
}

void TdfmDemonstrativoFinanceiro::AlternaDia(int linha)
{
    QTableWidgetItem *cabecalho = grdDiario->item(linha, 0);
    if (!cabecalho || !cabecalho->data(kDiaDoGrupo).isValid())
        return;
    // The group runs to the next marked row or to the end of the grid, and so includes the day's
    // total. With day rows at 0 and 4, a click on row 0 gives fim = 4 and switches rows 1 to 3.
    int fim = linha + 1;
    while (fim < grdDiario->rowCount() &&
           !(grdDiario->item(fim, 0) && grdDiario->item(fim, 0)->data(kDiaDoGrupo).isValid()))
        ++fim;
    // The state is read from the first row under the title and not kept in a field; the rows of a
    // group are switched together, so one answers for the others.
    const bool aberto = linha + 1 < fim && !grdDiario->isRowHidden(linha + 1);
    for (int k = linha + 1; k < fim; ++k)
        grdDiario->setRowHidden(k, aberto);
    cabecalho->setText(TituloDia(QDate::fromString(cabecalho->data(kDiaDoGrupo).toString(), Qt::ISODate), !aberto));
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
    // The date boxes open with today's date and so hold a value even when nobody chose one; only
    // the tick says that the date is meant.
    if (!chkInicial->isChecked())
        return void(Mensagem(QStringLiteral("Selecione uma data de inicio."), MsgInformation));
    if (!chkFinal->isChecked())
        return void(Mensagem(QStringLiteral("Selecione uma data final."), MsgInformation));
    const int conta = edConta->toolTip().toInt();
    try
    {
        MostraDiario(dmFinanceiro->Diario(conta, dtInicial->date(), dtFinal->date()));
        PreencheTabela(grdMensal, dmFinanceiro->Mensal(conta, dtInicial->date(), dtFinal->date()),
                       {{QStringLiteral("tip_pag_descricao"), QStringLiteral("Tipo")},
                        {QStringLiteral("valor"), QStringLiteral("Valor")}});
    }
    catch (const std::exception &e)
    {
        // A failed query ends here as a message, because an exception must not travel out of a
        // slot into Qt's event loop.
        MostraFalha(QString(), e);
    }
}
