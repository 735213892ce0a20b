// unResumoFinanceiroPessoa: financial summary of a person.
#include "people/unResumoFinanceiroPessoa.h"

#include "core/uFiltroGrade.h"

#include "core/catalogues/uTiposPagamento.h"
#include "core/data/DBQuery.h"
#include "core/data/DatasetModel.h"
#include "core/unDM.h"
#include "people/uPessoasUi.h"
#include "people/unDmPessoaCompleto.h"

#include <QFormLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QTableView>
#include <QVBoxLayout>

// Shows one person's sales, receivables and cheques in five filterable grids, with a panel of
// read-only totals beside them. The constructor creates six queries without running them and
// builds the grids on five; the sixth feeds the totals. abre then binds the person's id to all
// six, opens them and copies the totals into the panel, and it can be called again for another
// person. Closing the window destroys it, and this guarded pointer then becomes null, so callers
// should test it before reuse.
QPointer<TdfmResumoFinanceiroPessoa> dfmResumoFinanceiroPessoa;

namespace
{
// Builds a query that is ready except for the person: "id" is left for abre to bind. The SQL is
// set before DefineTiposPagamento receives the query.
TDBQuery *consulta(QObject *dono, const QString &sql)
{
    auto *q = new TDBQuery(DM->unConn, dono);
    q->setSQL(sql);
    DefineTiposPagamento(*q);
    return q;
}

// The Brazilian locale is fixed, so the machine's settings do not change the text: 1234.5 becomes
// "1.234,50". A NULL total converts to 0 and shows as "0,00".
QString dinheiro(const QVariant &v)
{
    return QLocale(QLocale::Portuguese, QLocale::Brazil).toString(v.toDouble(), 'f', 2);
}
} // namespace

TdfmResumoFinanceiroPessoa::TdfmResumoFinanceiroPessoa(QWidget *parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("dfmResumoFinanceiroPessoa"));
    // Both the button and Escape end in close(), which with this attribute also deletes the
    // window. Raw pointers to it or to its queries are invalid afterwards.
    setAttribute(Qt::WA_DeleteOnClose);
    setWindowTitle(QStringLiteral("..:: | Resumo Financeiro por Pessoa | ::.."));
    dfmResumoFinanceiroPessoa = this;
    // The queries must exist before montaGrades runs, because it copies these pointers into its
    // table of grids.
    qrAVista = consulta(this, TdmPessoaCompleto::SqlResumoAVista());
    qrAbertas = consulta(this, TdmPessoaCompleto::SqlResumoAbertas());
    qrQuitado = consulta(this, TdmPessoaCompleto::SqlResumoQuitado());
    // The two cheque lists come from one SQL builder; the flag selects cleared (true) or open
    // (false) cheques.
    qrChequesBaixados = consulta(this, TdmPessoaCompleto::SqlResumoCheques(true));
    qrChequeAberto = consulta(this, TdmPessoaCompleto::SqlResumoCheques(false));
    qrTotais = consulta(this, TdmPessoaCompleto::SqlResumoTotais());

    auto *layout = new QHBoxLayout(this);
    QTabWidget *abas = montaGrades();
    layout->addWidget(abas, 1);
    montaTotais(layout);
}

QTabWidget *TdfmResumoFinanceiroPessoa::montaGrades()
{
    auto *abas = new QTabWidget(this);
    // Each grid: its columns with their captions; the value column carries the footer sum.
    const QString data = QStringLiteral("dd/MM/yyyy"), moeda = QStringLiteral("#,###,##0.00");
    // Columns used by several grids are declared once, so their field, caption and format stay the
    // same everywhere. The last member marks a column to be summed and is true just for valor.
    const TGridColumn documento{QStringLiteral("id_documento"), QStringLiteral("Documento"), QString(), false},
        empresa{QStringLiteral("emp_nome"), QStringLiteral("Empresa"), QString(), false},
        vendedor{QStringLiteral("vendedor"), QStringLiteral("Vendedor"), QString(), false},
        emissao{QStringLiteral("emissao"), QStringLiteral("Emissão"), data, false},
        parcela{QStringLiteral("seq_parcela"), QStringLiteral("Parcela"), QString(), false},
        vencimento{QStringLiteral("doc_par_vencimento"), QStringLiteral("Vencimento"), data, false},
        valor{QStringLiteral("rec_valor"), QStringLiteral("Valor"), moeda, true},
        tipo{QStringLiteral("tip_pag_descricao"), QStringLiteral("Tipo de Pagamento"), QString(), false};
    // Both cheque grids share this list. It reuses empresa, vendedor and valor, so the cheque
    // queries have to return emp_nome, vendedor and rec_valor under the same names as the sales
    // queries.
    const QVector<TGridColumn> colunasCheque{
        {QStringLiteral("id"), QStringLiteral("Cheque"), QString(), false},
        {QStringLiteral("id_conta_banco"), QStringLiteral("Conta"), QString(), false},
        empresa,
        vendedor,
        {QStringLiteral("che_emissao"), QStringLiteral("Emissão"), data, false},
        {QStringLiteral("che_vencimento"), QStringLiteral("Vencimento"), data, false},
        {QStringLiteral("che_banco"), QStringLiteral("Banco"), QString(), false},
        {QStringLiteral("che_agencia"), QStringLiteral("Agência"), QString(), false},
        valor};
    // Each entry joins a tab title, its query and its columns; a further grid needs one more entry
    // here, plus its query in the constructor and in the loop of abre. The titles are UTF-8 bytes,
    // so they are decoded with fromUtf8 to keep accents such as the one in "À Vista".
    const struct
    {
        const char *titulo;
        TDBQuery *query;
        QVector<TGridColumn> colunas;
    } grades[] = {{"À Vista", qrAVista, {documento, empresa, vendedor, emissao, valor, tipo}},
                  {"Abertas", qrAbertas, {documento, parcela, empresa, vendedor, emissao, vencimento, valor, tipo}},
                  {"Quitado",
                   qrQuitado,
                   {documento,
                    parcela,
                    empresa,
                    vendedor,
                    emissao,
                    vencimento,
                    {QStringLiteral("pagamento"), QStringLiteral("Pagamento"), data, false},
                    valor,
                    tipo}},
                  {"Cheques Baixados", qrChequesBaixados, colunasCheque},
                  {"Cheques Abertos", qrChequeAberto, colunasCheque}};
    for (const auto &g : grades)
    {
        auto *pagina = new QWidget(abas);
        auto *v = new QVBoxLayout(pagina);
        auto *grade = new QTableView(pagina);
        // The object name is the title without spaces: "Cheques Baixados" gives
        // grdChequesBaixados. Renaming a tab therefore also renames its grid for any code that
        // finds it by name.
        grade->setObjectName(QStringLiteral("grd") + QString::fromUtf8(g.titulo).remove(QLatin1Char(' ')));
        grade->setEditTriggers(QAbstractItemView::NoEditTriggers);
        grade->verticalHeader()->hide(); // the filter cells stand right under their columns
        // The model has the grid as its parent and goes away with it; the query belongs to the
        // window, so it can be reopened while the model stays attached.
        auto *modelo = new TDatasetModel(g.query, grade);
        modelo->setColumns(g.colunas);
        grade->setModel(modelo);
        v->addWidget(grade);
        // The filter is created before the footer because RodapeSomas takes both the model and the
        // filter.
        auto *filtro = new TFiltroGrade(grade, v);
        v->addWidget(RodapeSomas(grade, modelo, filtro));
        abas->addTab(pagina, QString::fromUtf8(g.titulo));
    }
    return abas;
}

void TdfmResumoFinanceiroPessoa::montaTotais(QHBoxLayout *layout)
{
    // The form layout starts without a parent; addLayout at the end hands it to the window's
    // layout, which then owns it.
    auto *painel = new QFormLayout;
    // Adds a labelled read-only field and returns it. Rows appear in the order of the calls, so
    // moving a call moves its field on screen.
    auto linha = [this, painel](const QString &rotulo) {
        auto *e = new QLineEdit(this);
        e->setReadOnly(true);
        painel->addRow(rotulo, e);
        return e;
    };
    painel->addRow(new QLabel(QStringLiteral("Total das Compras"), this));
    painel->addRow(new QLabel(QStringLiteral("     À Receber"), this));
    edChequesAReceber = linha(QStringLiteral("Cheques:"));
    edAReceber = linha(QStringLiteral("À Receber:"));
    edTotalReceber = linha(QStringLiteral("Total:"));
    painel->addRow(new QLabel(QStringLiteral("    Recebidos:"), this));
    edChequesRecebidos = linha(QStringLiteral("Cheque:"));
    edRecebidos = linha(QStringLiteral("Recebidos:"));
    edTotalRecebido = linha(QStringLiteral("Total:"));
    painel->addRow(new QLabel(QStringLiteral("    Total Geral (Recebidos + À Receber)"), this));
    edTotalGeral = linha(QStringLiteral("Total Geral:"));
    edAVista = linha(QStringLiteral("À Vista:"));
    auto *fechar = new QPushButton(QStringLiteral("&Fechar (ESC)"), this);
    connect(fechar, &QPushButton::clicked, this, &QWidget::close);
    painel->addRow(fechar);
    layout->addLayout(painel);
}

TdfmResumoFinanceiroPessoa::~TdfmResumoFinanceiroPessoa() = default;

void TdfmResumoFinanceiroPessoa::abre(int idPessoa)
{
    // Every query is closed before the new id is bound, so a second call for another person
    // replaces the rows of the first.
    for (TDBQuery *q : {qrAVista, qrTotais, qrAbertas, qrQuitado, qrChequesBaixados, qrChequeAberto})
    {
        q->close();
        q->setParam(QStringLiteral("id"), idPessoa);
        q->open();
    }
    // Reads a column of the totals query's current row, so it can be used only after the loop has
    // opened that query. The totals are computed in SQL; nothing is added up here.
    const auto v = [this](const char *c) { return dinheiro(qrTotais->value(QString::fromLatin1(c))); };
    edChequesAReceber->setText(v("chqaberto"));
    edAReceber->setText(v("aberta"));
    edTotalReceber->setText(v("totalreceber"));
    edChequesRecebidos->setText(v("chqbaixado"));
    edRecebidos->setText(v("quitado"));
    edTotalRecebido->setText(v("totalrecebido"));
    edTotalGeral->setText(v("totalgeral"));
    edAVista->setText(v("avista"));
}

// Escape closes the window, as the button's caption promises; a plain QWidget does not do this by
// itself. Other keys go to the base class so that normal handling continues.
void TdfmResumoFinanceiroPessoa::keyPressEvent(QKeyEvent *e)
{
    if (e->key() == Qt::Key_Escape)
        close();
    else
        QWidget::keyPressEvent(e);
}
