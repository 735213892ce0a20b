// unFinContasRecebias: receipts by period.
#include "finance/unFinContasRecebias.h"

#include "core/uMensagem.h"
#include "core/uRotinas.h"
#include "core/unDM.h"
#include "finance/uFinanceiroUi.h"
#include "people/unRelatoriosPessoa.h"

#include <QCheckBox>
#include <QDateEdit>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTreeWidget>
#include <QVBoxLayout>

// Searches received payments by person, company and payment period, shows them as a tree with one
// subtotal per person, and prints the same selection. Both the search and the print take their
// criteria from filtro(), which reads the widgets at that moment. The search result stays in
// recebidas, from which the tree, the footer and the totals per kind of payment are filled in one
// pass of btnBuscarClick. A failed search counts as an empty one, so no figures of an earlier
// search stay on screen.
QPointer<TdfmFinContasRecebidas> dfmFinContasRecebidas;

TdfmFinContasRecebidas::TdfmFinContasRecebidas(QWidget *parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("dfmFinContasRecebidas"));
    // Closing destroys the window. The global is a QPointer, so it turns null by itself at that
    // moment and needs no reset here.
    setAttribute(Qt::WA_DeleteOnClose);
    setWindowTitle(QStringLiteral("..:: | Contas Recebidas por Periodo | ::.."));
    dfmFinContasRecebidas = this;
    auto *raiz = new QVBoxLayout(this);
    raiz->addWidget(TituloJanela(this, QStringLiteral("Contas Recebidas por Periodo")));

    auto *g = new QGridLayout;
    CampoBusca(this, g, 0, QStringLiteral("Pessoa:"), edPessoa, btnPessoa);
    CampoBusca(this, g, 1, QStringLiteral("Empresa:"), edEmpresa, btnEmpresa);
    g->addWidget(new QLabel(QStringLiteral("Pagamento:"), this), 0, 3);
    g->addLayout(FaixaDatas(this, chkPagamentoIni, dtPagamentoIni, chkPagamentoFim, dtPagamentoFim), 0, 4);
    auto *ho = new QHBoxLayout;
    optRecebimentos = new QRadioButton(QStringLiteral("Valor Recebimentos"), this);
    optTotal = new QRadioButton(QStringLiteral("Valor Total (Recebimentos + Á Vista)"), this);
    optRecebimentos->setChecked(true);
    ho->addWidget(optRecebimentos);
    ho->addWidget(optTotal);
    ho->addStretch();
    g->addLayout(ho, 1, 3, 1, 2);
    g->setColumnStretch(1, 1);
    raiz->addLayout(g);

    grdRecebidas = new QTreeWidget(this);
    grdRecebidas->setObjectName(QStringLiteral("grdRecebidas"));
    grdRecebidas->setHeaderLabels({QStringLiteral("Documento"), QStringLiteral("Tipo Pagamento"),
                                   QStringLiteral("Valor Recebido"), QStringLiteral("Data Recebimento"),
                                   QStringLiteral("Data Vencimento"), QStringLiteral("Usuário Baixa")});
    // The user column is filled for each row all the same; showing it takes no change to the
    // search.
    grdRecebidas->setColumnHidden(5, true);
    grdRecebidas->setAlternatingRowColors(true);
    grdRecebidas->header()->setSectionResizeMode(QHeaderView::Stretch);
    raiz->addWidget(grdRecebidas, 1);
    lblRodape = new QLabel(QStringLiteral("0,00"), this);
    lblRodape->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    raiz->addWidget(lblRodape);

    auto *totais = new QHBoxLayout;
    // Adds a caption and its value label to the totals row and returns the label, so the five
    // totals differ just in the caption and the member that keeps the pointer. The labels start at
    // "0,00", the look of an empty search.
    const auto total = [this, totais](const QString &rotulo) {
        auto *l = new QLabel(QStringLiteral("0,00"), this);
        totais->addWidget(new QLabel(rotulo, this));
        totais->addWidget(l);
        totais->addSpacing(24);
        return l;
    };
    lblDinheiro = total(QStringLiteral("Dinheiro:"));
    lblCredito = total(QStringLiteral("Cartão Crédito:"));
    lblDebito = total(QStringLiteral("Cartão Débito:"));
    lblCheque = total(QStringLiteral("Cheque:"));
    lblTotal = total(QStringLiteral("Total:"));
    totais->addStretch();
    raiz->addLayout(totais);

    QHBoxLayout *barra = BarraPesquisa(this, btnBuscar, &btnLimpar, btnFechar);
    btnImprimir = new QPushButton(QStringLiteral("&Imprimir"), this);
    // Index 2 puts the print button in third place among the items that BarraPesquisa laid out, so
    // a change in the order of that bar moves it.
    barra->insertWidget(2, btnImprimir);
    raiz->addLayout(barra);

    connect(btnBuscar, &QPushButton::clicked, this, &TdfmFinContasRecebidas::btnBuscarClick);
    connect(btnImprimir, &QPushButton::clicked, this, &TdfmFinContasRecebidas::btnImprimirClick);
    LigaEscolhaPessoa(this, btnPessoa, edPessoa, id_pessoa);
    LigaEscolhaEmpresa(this, btnEmpresa, edEmpresa, id_empresa);
    FormataDatas(this);
}

// An unticked date comes back from DataMarcada as an invalid date, which btnImprimirClick takes as
// an open bound. An id of 0 is the starting value, with no person or company chosen.
TFiltroRecebidas TdfmFinContasRecebidas::filtro() const
{
    TFiltroRecebidas f;
    f.idPessoa = id_pessoa;
    f.idEmpresa = id_empresa;
    f.de = DataMarcada(chkPagamentoIni, dtPagamentoIni);
    f.ate = DataMarcada(chkPagamentoFim, dtPagamentoFim);
    f.somenteReceber = optRecebimentos->isChecked();
    return f;
}

void TdfmFinContasRecebidas::btnBuscarClick()
{
    TAguarde aguarde(this, QStringLiteral("Aguarde... Buscando Registros..."));
    try
    {
        recebidas = ContasRecebidas(*DM->unConn, filtro());
    }
    catch (const std::exception &e)
    {
        MostraFalha(QString(), e);
        // An empty result instead of the old one makes the code below clear the tree and write
        // zeros, so the error message is not followed by stale rows.
        recebidas = TDBResult();
    }
    grdRecebidas->clear();
    QTreeWidgetItem *grupo = nullptr;
    QString pessoa;
    Currency somaGrupo, soma;
    // Writes the sum gathered so far on the current person's row. It captures by reference, so it
    // sees the group and sum of the moment it is called; before the first row there is no group
    // and it does nothing.
    const auto fechaGrupo = [&] {
        if (!grupo)
            return;
        grupo->setText(2, Moeda(somaGrupo));
        grupo->setTextAlignment(2, Qt::AlignRight | Qt::AlignVCenter);
    };
    for (int r = 0; r < recebidas.rows.size(); ++r)
    {
        const auto campo = [&](const char *nome) { return recebidas.value(r, QLatin1String(nome)); };
        // A new group starts where the name differs from the row before, so the rows have to
        // arrive ordered by person. Testing grupo as well opens the first group even when its name
        // is empty. Rows of Ana 10,00 and 5,00, then Bia 7,00: Ana's row gets 15,00 when Bia's
        // arrives, Bia's gets 7,00 after the loop, and the footer shows 22,00.
        if (!grupo || campo("pes_nome").toString() != pessoa)
        {
            fechaGrupo();
            pessoa = campo("pes_nome").toString();
            grupo = new QTreeWidgetItem(grdRecebidas, {pessoa});
            somaGrupo = 0;
        }
        // Rounded before adding, so that the sums match the amounts listed: two values of 1,004
        // show as 1,00 each and add up to 2,00, where the raw sum would show 2,01.
        const Currency valor = recebidas.currency(r, QStringLiteral("rec_apl_valor_capital_pago")).round(2);
        somaGrupo += valor;
        soma += valor;
        auto *linha = new QTreeWidgetItem(
            grupo,
            {campo("rec_numero").toString(), campo("tip_pag_descricao").toString(), Moeda(valor),
             campo("rec_apl_data_quitacao").toDate().toString(QStringLiteral("dd/MM/yyyy")),
             campo("rec_vencimento").toDate().toString(QStringLiteral("dd/MM/yyyy")), campo("usr_nome").toString()});
        linha->setTextAlignment(2, Qt::AlignRight | Qt::AlignVCenter);
    }
    // The last person has no following row to close the group, so it is closed here; without this
    // call that subtotal would stay blank.
    fechaGrupo();
    grdRecebidas->expandAll();
    lblRodape->setText(Moeda(soma));
    const TTotaisRecebidas t = TotaisRecebidas(recebidas);
    lblDinheiro->setText(Moeda(t.dinheiro));
    lblCredito->setText(Moeda(t.credito));
    lblDebito->setText(Moeda(t.debito));
    lblCheque->setText(Moeda(t.cheque));
    lblTotal->setText(Moeda(t.total()));
}

void TdfmFinContasRecebidas::btnImprimirClick()
{
    const TFiltroRecebidas f = filtro();
    const auto data = [](const QDate &d) {
        return QStringLiteral("'%1'").arg(d.toString(QStringLiteral("dd/MM/yyyy")));
    };
    // The printed list follows the person chosen too, so that it shows what the screen lists.
    QVariantMap v{{QStringLiteral("pID_EMPRESA"), f.idEmpresa},
                  {QStringLiteral("pID_PESSOA"), f.idPessoa},
                  {QStringLiteral("pCOMP"), f.somenteReceber}};
    // Each bound goes to the report in one of two ways: a quoted dd/MM/yyyy text when the date is
    // set, or the matching "_zero" parameter with 0 when it is open. The two are never sent
    // together for the same bound.
    if (f.de.isValid())
        v.insert(QStringLiteral("pDT_INICIO"), data(f.de));
    else
        v.insert(QStringLiteral("pINI_zero"), 0);
    if (f.ate.isValid())
        v.insert(QStringLiteral("pDT_FINAL"), data(f.ate));
    else
        v.insert(QStringLiteral("pFIM_zero"), 0);
    MostraRelatorioPessoa(56, v);
}

void TdfmFinContasRecebidas::keyPressEvent(QKeyEvent *e)
{
    if (!TeclaPesquisa(e, btnBuscar, btnFechar))
        QWidget::keyPressEvent(e);
}
