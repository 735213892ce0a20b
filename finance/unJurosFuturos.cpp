// unJurosFuturos: future interest.
#include "finance/unJurosFuturos.h"
#include "core/catalogues/uParametros.h"

#include "core/uEditNumero.h"
#include "core/catalogues/uConstantes.h"
#include "core/data/DBQuery.h"
#include "core/uGridUtils.h"
#include "core/uMensagem.h"
#include "core/uRotinas.h"
#include "core/unDM.h"
#include "finance/uFinanceiroUi.h"
#include "finance/unDmFinTitulos.h"

#include <QCheckBox>
#include <QDateEdit>
#include <QDoubleSpinBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSpinBox>
#include <QTableView>
#include <QVBoxLayout>

// Searches open receivables with interest worked out for a chosen date and shows them in a grid
// that can be printed. The constructor builds filters, options and grid, then connects the signals
// and loads the starting values; both later steps use widgets made by the earlier ones. A search
// copies the filters into TFiltroJurosFuturos and passes it with qrJuros to AbreJurosFuturos,
// which fills the query behind the grid. The company and person filters travel as id_empresa and
// id_pessoa, with 0 for none, and the edits only display names.
QPointer<TdfmJurosFuturos> dfmJurosFuturos;

TdfmJurosFuturos::TdfmJurosFuturos(QWidget *parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("dfmJurosFuturos"));
    setAttribute(Qt::WA_DeleteOnClose);
    setWindowTitle(QStringLiteral("..:: | CALCULO DE JUROS FUTUROS | ::.."));
    dfmJurosFuturos = this;
    // The data module is shared, so it is created only if no one has done so yet. The pointer
    // returned by new is not kept, as the rest of the code reaches the module through
    // dmFinTitulos.
    if (!dmFinTitulos)
        new TdmFinTitulos(DM);
    auto *raiz = new QVBoxLayout(this);
    raiz->addWidget(TituloJanela(this, QStringLiteral("CONTAS A RECEBER - PARCELAS EM ABERTO")));
    raiz->addWidget(new QLabel(QStringLiteral("Cálculo de juros para data futura"), this));
    raiz->addWidget(montaFiltros());
    raiz->addLayout(montaOpcoes());
    montaGrade(raiz);
    auto *barra = new QHBoxLayout;
    btnFechar = new QPushButton(QStringLiteral("&Fechar (ESC)"), this);
    barra->addStretch();
    barra->addWidget(btnFechar);
    raiz->addLayout(barra);
    ligaSinais();
    valoresIniciais();
    // Runs last because it is given the whole window, when all the date edits already exist.
    FormataDatas(this);
}

QGroupBox *TdfmJurosFuturos::montaFiltros()
{
    auto *grupo = new QGroupBox(QStringLiteral(" .:: Opções de Filtro ::. "), this);
    auto *g = new QGridLayout(grupo);
    edEmpresa = new QLineEdit(grupo);
    // Read-only, so the name changes only through the picker, the starting values or the Delete
    // key, each of which also deals with the id.
    edEmpresa->setReadOnly(true);
    btnEmpresa = new QPushButton(QStringLiteral("..."), grupo);
    edPessoa = new QLineEdit(grupo);
    edPessoa->setReadOnly(true);
    btnPessoa = new QPushButton(QStringLiteral("..."), grupo);
    g->addWidget(new QLabel(QStringLiteral("Empresa"), grupo), 0, 0);
    g->addWidget(edEmpresa, 0, 1);
    g->addWidget(btnEmpresa, 0, 2);
    g->addWidget(new QLabel(QStringLiteral("Pessoa"), grupo), 1, 0);
    g->addWidget(edPessoa, 1, 1);
    g->addWidget(btnPessoa, 1, 2);
    auto *hv = new QHBoxLayout;
    // Returns the date edit and hands back its check box through the second argument. The two
    // belong together: btTransformarClick passes both to DataMarcada.
    dtVencimentoIni = DataMarcavel(grupo, chkVencimentoIni, hv);
    dtVencimentoFim = DataMarcavel(grupo, chkVencimentoFim, hv);
    g->addWidget(new QLabel(QStringLiteral("Vencimento"), grupo), 0, 3);
    g->addLayout(hv, 0, 4);
    auto *he = new QHBoxLayout;
    dtEmissaoIni = DataMarcavel(grupo, chkEmissaoIni, he);
    dtEmissaoFim = DataMarcavel(grupo, chkEmissaoFim, he);
    g->addWidget(new QLabel(QStringLiteral("Emissão"), grupo), 1, 3);
    g->addLayout(he, 1, 4);
    auto *hj = new QHBoxLayout;
    edJuros = new TEditNumero(grupo);
    edJuros->setDecimals(2);
    // A spin box clamps and rounds what it is given, so a rate parameter of 2.347 shows and is
    // charged as 2.35, and one above 1000 becomes 1000.
    edJuros->setRange(0, 1000);
    // Starts at today's date on this computer. No minimum is set, so a past date can be chosen as
    // well.
    dtCalculo = new QDateEdit(QDate::currentDate(), grupo);
    dtCalculo->setCalendarPopup(true);
    edCarencia = new QSpinBox(grupo);
    edCarencia->setRange(0, 9999);
    btTransformar = new QPushButton(QStringLiteral("&Pesquisar"), grupo);
    hj->addWidget(new QLabel(QStringLiteral("Juros %"), grupo));
    hj->addWidget(edJuros);
    hj->addWidget(new QLabel(QStringLiteral("Data Cálculo"), grupo));
    hj->addWidget(dtCalculo);
    hj->addWidget(new QLabel(QStringLiteral("Dias \ncarência"), grupo));
    hj->addWidget(edCarencia);
    hj->addStretch();
    hj->addWidget(btTransformar);
    g->addLayout(hj, 2, 0, 1, 5);
    g->setColumnStretch(1, 1);
    return grupo;
}

// The options act in different places: row height changes both the grid and the printout, striping
// and column width are wired to the grid, and the larger font is read only for printing.
QHBoxLayout *TdfmJurosFuturos::montaOpcoes()
{
    auto *opcoes = new QHBoxLayout;
    chkExpandirLinhas = new QCheckBox(QStringLiteral("Espandir Altura das Linhas"), this);
    chkZebrar = new QCheckBox(QStringLiteral("Zebrar dados da busca"), this);
    chkZebrar->setChecked(true);
    chkFonteMaior = new QCheckBox(QStringLiteral("Imprimir com fonte Maior"), this);
    chkExpandirColunas = new QCheckBox(QStringLiteral("Expadir colunas das células"), this);
    for (QCheckBox *c : {chkExpandirLinhas, chkZebrar, chkFonteMaior, chkExpandirColunas})
        opcoes->addWidget(c);
    opcoes->addStretch();
    return opcoes;
}

void TdfmJurosFuturos::montaGrade(QVBoxLayout *raiz)
{
    // No SQL is set here: the grid stays empty until the first search fills this query. The first
    // text of each column below is a field name, so it must match what AbreJurosFuturos selects.
    qrJuros = new TDBQuery(DM->unConn, this);
    grdJuros = GradeFinanceiro(
        this, qrJuros,
        {{QStringLiteral("id"), QStringLiteral("id"), QString(), false},
         {QStringLiteral("numero"), QStringLiteral("Documento"), QString(), false},
         {QStringLiteral("emp_nome"), QStringLiteral("Empresa"), QString(), false},
         {QStringLiteral("pes_nome"), QStringLiteral("Pessoa"), QString(), false},
         {QStringLiteral("emissao"), QStringLiteral("Data de Emissão"), QStringLiteral("dd/MM/yyyy"), false},
         {QStringLiteral("vencimento"), QStringLiteral("Vencimento"), QStringLiteral("dd/MM/yyyy"), false},
         {QStringLiteral("dias"), QStringLiteral("Dias em Atraso"), QString(), false},
         {QStringLiteral("valor"), QStringLiteral("Valor R$"), QStringLiteral("0.00"), true},
         {QStringLiteral("juros"), QStringLiteral("Juros"), QStringLiteral("0.00"), true},
         {QStringLiteral("valor_total"), QStringLiteral("Valor Total"), QStringLiteral("0.00"), true},
         {QStringLiteral("id_pessoa"), QStringLiteral("Cód. Pessoa"), QString(), false},
         {QStringLiteral("id_empresa"), QStringLiteral("Cód. Empresa"), QString(), false}},
        QStringLiteral("grdJuros"));
    // chkZebrar was ticked before its signal was connected, so the initial striping has to be set
    // by hand; later changes come through toggled.
    grdJuros->setAlternatingRowColors(true);
    raiz->addWidget(grdJuros, 1);
    raiz->addWidget(RodapeGrade(grdJuros));
    // The lambdas read the widgets when they are called, not while the window is being built. A
    // rate of 2,00 and a date of 31/12/2024 give "2,00% data cálculo 31/12/2024".
    TImpressaoGrade impressao{
        QStringLiteral("CONTAS A RECEBER - PARCELAS EM ABERTO"), QStringLiteral("Cálculo de juros para data futura"),
        QStringLiteral("Listagem de parcelas em aberto taxa juros "), QStringLiteral("Juros_Futuro"),
        [this] { return edJuros->text() + QStringLiteral("% data cálculo ") + dtCalculo->text(); }};
    impressao.layout = false;
    impressao.fonteMaior = [this] { return chkFonteMaior->isChecked(); };
    impressao.expandeLinhas = [this] { return chkExpandirLinhas->isChecked(); };
    raiz->addLayout(BotoesGrade(this, grdJuros, impressao));
}

void TdfmJurosFuturos::ligaSinais()
{
    connect(btTransformar, &QPushButton::clicked, this, &TdfmJurosFuturos::btTransformarClick);
    connect(btnFechar, &QPushButton::clicked, this, &QWidget::close);
    connect(chkZebrar, &QCheckBox::toggled, grdJuros, &QTableView::setAlternatingRowColors);
    connect(chkExpandirLinhas, &QCheckBox::toggled, this, [this](bool on) {
        // ResizeToContents fits the rows to their text and stops manual resizing; Interactive lets
        // the user drag them again.
        grdJuros->verticalHeader()->setSectionResizeMode(on ? QHeaderView::ResizeToContents : QHeaderView::Interactive);
    });
    connect(chkExpandirColunas, &QCheckBox::toggled, this, [this](bool on) {
        grdJuros->horizontalHeader()->setSectionResizeMode(on ? QHeaderView::ResizeToContents
                                                              : QHeaderView::Interactive);
    });
    // Choosing a company replaces the rate on screen, even one typed by hand, with that company's
    // parameter, or 0 when it has none. The person picker below needs no such step, as the rate
    // does not depend on the person.
    LigaEscolhaEmpresa(this, btnEmpresa, edEmpresa, id_empresa, [this] {
        if (id_empresa > 0)
            edJuros->setValue(
                ParametroNumero(PAR_FINANCEIRO_CONTAS_RECEBER_JUROS_PADRAO_RECEBER_EMP, id_empresa).value_or(0));
    });
    LigaEscolhaPessoa(this, btnPessoa, edPessoa, id_pessoa);
}

void TdfmJurosFuturos::valoresIniciais()
{
    // With one active company it is the filter; with several none is chosen, and the rate shown is that of the
    // user's default company until one is picked.
    int padrao = 0;
    QString nome;
    const bool temPadrao = EmpresaPadraoUsuario(padrao, nome);
    // Take a user whose default company is 3. If it is the only active one, id_empresa becomes 3
    // and the rate is that of company 3. With several active, id_empresa stays 0 and the search
    // covers no chosen company, yet the rate is still that of company 3. Without a default, the
    // rate comes from DM->getEmpresa().
    if (temPadrao && EmpresasAtivas() == 1)
    {
        id_empresa = padrao;
        edEmpresa->setText(nome);
    }
    edJuros->setValue(
        ParametroNumero(PAR_FINANCEIRO_CONTAS_RECEBER_JUROS_PADRAO_RECEBER_EMP, temPadrao ? padrao : DM->getEmpresa())
            .value_or(0));
    // The grace days come from the company in DM, not from the default used for the rate, and
    // picking another company later does not reload them.
    edCarencia->setValue(ParametroInt(PAR_FINANCEIRO_QUITACAO_DIAS_DE_CARENCIA, DM->getEmpresa()).value_or(0));
}

void TdfmJurosFuturos::btTransformarClick()
{
    // Lives until the method returns, so the notice stays up during the whole query.
    TAguarde aguarde(this, QStringLiteral("Aguarde... Prepando Formulário..."));
    TFiltroJurosFuturos f;
    f.juros = edJuros->value();
    f.carencia = edCarencia->value();
    f.data = dtCalculo->date();
    f.idEmpresa = id_empresa;
    f.idPessoa = id_pessoa;
    // Each of the four limits goes with its own check box, so a range may be open at either end.
    f.emissaoDe = DataMarcada(chkEmissaoIni, dtEmissaoIni);
    f.emissaoAte = DataMarcada(chkEmissaoFim, dtEmissaoFim);
    f.vencimentoDe = DataMarcada(chkVencimentoIni, dtVencimentoIni);
    f.vencimentoAte = DataMarcada(chkVencimentoFim, dtVencimentoFim);
    try
    {
        // A failed search is reported and the window stays open with its filters, ready for
        // another try.
        dmFinTitulos->AbreJurosFuturos(qrJuros, f);
    }
    catch (const std::exception &e)
    {
        Mensagem(QStringLiteral("Ocorreu uma falha ao realizar a pesquisa. Motivo ... ") + QString::fromUtf8(e.what()),
                 MsgError);
    }
}

void TdfmJurosFuturos::keyPressEvent(QKeyEvent *e)
{
    if (e->key() == Qt::Key_Escape)
    {
        // With WA_DeleteOnClose, Qt defers the deletion to the event loop, so returning from here
        // is still valid.
        close();
        return;
    }
    if (e->key() == Qt::Key_Delete)
    {
        // Delete clears the company or person field that has the focus.
        if (edEmpresa->hasFocus())
        {
            // Id and name are cleared together because the search reads only the id: with the name
            // alone erased, the old company would still filter. The rate in edJuros is left as it
            // is.
            id_empresa = 0;
            edEmpresa->clear();
            return;
        }
        if (edPessoa->hasFocus())
        {
            id_pessoa = 0;
            edPessoa->clear();
            return;
        }
    }
    // Other keys, and Delete with the focus elsewhere, keep the default handling.
    QWidget::keyPressEvent(e);
}
