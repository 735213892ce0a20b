// unRenegociacao: renegotiation window.
#include "finance/unRenegociacao.h"
#include "core/uFiltroGrade.h"
#include "core/catalogues/uParametros.h"

#include "core/uEditNumero.h"
#include "core/catalogues/uConstantes.h"
#include "core/uMensagem.h"
#include "core/uRotinas.h"
#include "core/unDM.h"
#include "core/unDmRelatorios.h"
#include "core/unPesquisar.h"
#include "finance/uBoletoBancario.h"
#include "finance/uCalculoTitulos.h"
#include "finance/uFinanceiroUi.h"
#include "finance/unDmFinTitulos.h"
#include "people/unRelatoriosPessoa.h"

#include <QAbstractSpinBox>
#include <QCheckBox>
#include <QCloseEvent>
#include <QComboBox>
#include <QDateEdit>
#include <QDir>
#include <QDoubleSpinBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QImage>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QSpinBox>
#include <QTabWidget>
#include <QTableWidget>
#include <QVBoxLayout>

#include <tuple>

// Turns open titles of a customer into new installments. The search fills linhas with each title
// and its charges; ticking a row sets its selecionado, and AtualizarSoma adds the ticked rows into
// totalRenegociado. From that, atualizaTotalValor takes the discount to get totalValor, which
// Gera_Parcelas splits into editable rows. Confirming checks that those rows still add up to
// totalValor, saves, searches again and prints. Row r of TbParcelas is linhas[r], so the two are
// filled and emptied together.
QPointer<TdfmRenegociacao> dfmRenegociacao;

namespace
{
// Builds the money fields of the filter, the discount and the installment rows. The range starts
// at zero, so a negative amount cannot be entered, and two decimals are kept.
QDoubleSpinBox *Valor(QWidget *parent, double maximo = 1e9)
{
    auto *s = new TEditNumero(parent);
    s->setRange(0, maximo);
    s->setDecimals(2);
    s->setGroupSeparatorShown(true);
    s->setButtonSymbols(QAbstractSpinBox::NoButtons);
    return s;
}

// Works on its own copy, leaving the caller's amount as it was. Totals pass through here before
// they are compared, so that digits beyond the cents cannot make equal amounts differ.
Currency Centavos(Currency v)
{
    return v.round(2);
}

QString Data(const QDate &d)
{
    return d.toString(QStringLiteral("dd/MM/yyyy"));
}

// The logo of the company's reports written into the user's private folder for the template; empty without one.
QString LogoEmpresa(int idEmpresa)
{
    const QByteArray dados = TdmFinTitulos::LogoRelatorios(idEmpresa);
    if (dados.isEmpty())
        return QString();
    // Data that is no readable picture gives a null image, and then, as when saving fails, the
    // path comes back empty. The picture is stored as BMP whatever its original format.
    const QImage logo = QImage::fromData(dados);
    // The name is fixed, so each print overwrites the logo of the one before. No separator is
    // added, so the folder text has to end with one.
    const QString arquivo = QString::fromStdString(PastaTemporariaBoleto()) + QStringLiteral("logo.bmp");
    return !logo.isNull() && logo.save(arquivo, "BMP") ? arquivo : QString();
}
} // namespace

void ImprimeRenegociacao(int idEmpresa, int idPessoa, int idEntrada, int idSaida)
{
    if (!DmRelatorios)
        return;
    // The report variables are quoted texts: the id 15 goes out as '15'.
    const auto texto = [](int v) { return QStringLiteral("'%1'").arg(v); };
    // An installation-wide parameter: read with a company it would always come back empty.
    const bool ticket = ParametroBool(PAR_FINANCEIRO_RENEGOCIACAO_IMPRESSAO_DE_RENEGOCIACAO_EM_FORMATO_DE_TICKET, 0);
    const int id = ticket ? 72 : 37;
    QVariantMap v{{QStringLiteral("id_empresa"), texto(idEmpresa)},
                  {QStringLiteral("id_pessoa"), texto(idPessoa)},
                  {QStringLiteral("id_entrada"), texto(idEntrada)}};
    // Only the full page, report 37, gets id_saida and the logo. The roll, report 72, takes the
    // renegotiation and its new titles from id_entrada alone.
    if (!ticket)
    {
        v.insert(QStringLiteral("id_saida"), texto(idSaida));
        v.insert(QStringLiteral("vlogo"), QStringLiteral("'%1'").arg(LogoEmpresa(idEmpresa)));
    }
    MostraRelatorioPessoa(id, v);
}

TdfmRenegociacao::TdfmRenegociacao(QWidget *parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("dfmRenegociacao"));
    setAttribute(Qt::WA_DeleteOnClose);
    setWindowTitle(QStringLiteral("..::| Renegociação de Parcelas |::..."));
    dfmRenegociacao = this;
    // Search and save go through dmFinTitulos, so it is made here when nothing has created it yet.
    if (!dmFinTitulos)
        new TdmFinTitulos(DM);
    auto *raiz = new QVBoxLayout(this);
    raiz->addLayout(montaFiltros());
    Pgcrtl = new QTabWidget(this);
    // The order of the pages counts: btnBuscarClick returns to index 0 and PgcrtlChange reacts to
    // index 1.
    Pgcrtl->addTab(montaParcelas(), QStringLiteral(" Parcelas "));
    Pgcrtl->addTab(montaRenegociacao(), QStringLiteral(" Renegociação "));
    raiz->addWidget(Pgcrtl, 1);
    auto *barra = new QHBoxLayout;
    btnFechar = new QPushButton(QStringLiteral("&Fechar (ESC)"), this);
    barra->addStretch();
    barra->addWidget(btnFechar);
    raiz->addLayout(barra);

    // The company in use is preselected along with its cash accounts; without one the field stays
    // empty and the search refuses to run.
    if (DM->getEmpresa() > 0)
    {
        id_empresa = DM->getEmpresa();
        edEmpresa->setText(NomeEmpresa(id_empresa));
        carregaCaixas();
    }
    // Connected only after the pages are built and filled. Earlier, the initial value of
    // edParcelas or the first page added would already call handlers that use widgets not yet
    // created.
    ligaSinais();
    FormataDatas(this);
}

namespace
{
QLabel *Rotulo(QWidget *parent, const QString &texto)
{
    auto *l = new QLabel(texto, parent);
    l->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    return l;
}

// A step of the window that fails shows its own lead-in with the reason, and the window stays as it is.
template <typename F>
void ComFalha(const char *texto, F &&passo)
{
    // The exception ends here, so the code after a ComFalha call still runs. AtualizarSoma, for
    // one, goes on to atualizaTotalValor even when its own step failed.
    try
    {
        passo();
    }
    catch (const std::exception &e)
    {
        MostraFalha(QString::fromUtf8(texto), e);
    }
}
} // namespace

QGridLayout *TdfmRenegociacao::montaFiltros()
{
    auto *filtro = new QGridLayout;
    // Takes the member pointers by reference and creates both widgets into them. The field is
    // read-only because it just shows a text; the choice itself is held in id_pessoa or
    // id_empresa.
    const auto busca = [this](QLineEdit *&campo, QPushButton *&botao) {
        campo = new QLineEdit(this);
        campo->setReadOnly(true);
        botao = new QPushButton(QStringLiteral("..."), this);
        auto *h = new QHBoxLayout;
        h->addWidget(campo, 1);
        h->addWidget(botao);
        return h;
    };
    auto *titulo = new QLabel(QStringLiteral("| Dados do Filtro |"), this);
    filtro->addWidget(titulo, 0, 0, 1, 4);
    filtro->addWidget(new QLabel(QStringLiteral("Pessoa:"), this), 1, 0);
    filtro->addLayout(busca(edPessoa, btnPessoa), 1, 1);
    filtro->addWidget(new QLabel(QStringLiteral("Empresa:"), this), 2, 0);
    filtro->addLayout(busca(edEmpresa, btnEmpresa), 2, 1);
    filtro->addWidget(new QLabel(QStringLiteral("Emissão:"), this), 1, 2);
    // Each date has its own check box, and btnBuscarClick examines a date only while its box is
    // ticked.
    filtro->addLayout(FaixaDatas(this, chkEmissaoIni, dtEmissaoIni, chkEmissaoFim, dtEmissaoFim), 1, 3);
    filtro->addWidget(new QLabel(QStringLiteral("Vencimento:"), this), 2, 2);
    filtro->addLayout(FaixaDatas(this, chkVencimentoIni, dtVencimentoIni, chkVencimentoFim, dtVencimentoFim), 2, 3);
    auto *hj = new QHBoxLayout;
    // The interest is a percentage, capped at 1000; the fee beside it is an amount in reais with
    // the general ceiling.
    edJuros = Valor(this, 1000);
    edTaxa = Valor(this);
    btnBuscar = new QPushButton(QStringLiteral("&Buscar (F10)"), this);
    hj->addWidget(new QLabel(QStringLiteral("Juros / Mês %:"), this));
    hj->addWidget(edJuros);
    hj->addWidget(new QLabel(QStringLiteral("Taxa / Multa R$:"), this));
    hj->addWidget(edTaxa);
    hj->addStretch();
    hj->addWidget(btnBuscar);
    filtro->addLayout(hj, 3, 0, 1, 4);
    filtro->setColumnStretch(1, 1);
    filtro->setColumnStretch(3, 1);
    return filtro;
}

QWidget *TdfmRenegociacao::montaParcelas()
{
    auto *parcelas = new QWidget(this);
    auto *vp = new QVBoxLayout(parcelas);
    TbParcelas = new QTableWidget(parcelas);
    TbParcelas->setObjectName(QStringLiteral("TbParcelas"));
    // Column 0 is the check box; the other seven follow the order of the texts in mostraParcelas.
    TbParcelas->setColumnCount(8);
    TbParcelas->setHorizontalHeaderLabels({QStringLiteral("<< >>"), QStringLiteral("Número"), QStringLiteral("Emissão"),
                                           QStringLiteral("Vencimento"), QStringLiteral("Valor"),
                                           QStringLiteral("Juros"), QStringLiteral("Taxa"), QStringLiteral("Total")});
    TbParcelas->setAlternatingRowColors(true);
    TbParcelas->setSelectionBehavior(QAbstractItemView::SelectRows);
    // This stops typing in the cells. The check boxes still respond, as ticking does not open an
    // editor.
    TbParcelas->setEditTriggers(QAbstractItemView::NoEditTriggers);
    TbParcelas->horizontalHeader()->setSectionResizeMode(QHeaderView::Stretch);
    vp->addWidget(TbParcelas, 1);
    // The callback rewrites the footer, so it can run only once lblRodapeParcelas and
    // filtroParcelas are set.
    lblRodapeParcelas = FiltroERodape(TbParcelas, vp, QStringLiteral("lblRodapeParcelas"), filtroParcelas,
                                      [this] { somaRodapeParcelas(); });
    somaRodapeParcelas();
    auto *totais = new QGridLayout;
    const auto rotulo = [this](const QString &texto) { return Rotulo(this, texto); };
    lblSelecionadas = rotulo(QStringLiteral("0"));
    lblTotalSelecionados = rotulo(Moeda(0));
    lblTotalJuros = rotulo(Moeda(0));
    lblTotalTaxa = rotulo(Moeda(0));
    lblTotalRenegociado = rotulo(Moeda(0));
    const QVector<QPair<QString, QLabel *>> somas = {{QStringLiteral(" Parcelas Selecionadas "), lblSelecionadas},
                                                     {QStringLiteral(" Total Selecionados R$ "), lblTotalSelecionados},
                                                     {QStringLiteral(" Total Juros R$ "), lblTotalJuros},
                                                     {QStringLiteral(" Total Taxa R$ "), lblTotalTaxa},
                                                     {QStringLiteral(" Total Renegociado R$ "), lblTotalRenegociado}};
    btnSelecionaTodas = new QPushButton(QStringLiteral("Seleciona Todas"), this);
    BtnRetiraSelecao = new QPushButton(QStringLiteral("Retira Seleção"), this);
    BtnBoleto = new QPushButton(QStringLiteral("Emitir Boletos Selecionados"), this);
    totais->addWidget(btnSelecionaTodas, 0, 0);
    totais->addWidget(BtnRetiraSelecao, 1, 0);
    totais->addWidget(BtnBoleto, 0, 1);
    // Captions go in row 0 and amounts below them in row 1, starting at column 2, after the
    // buttons: the fifth pair, i = 4, lands in column 6.
    for (int i = 0; i < somas.size(); ++i)
    {
        totais->addWidget(new QLabel(somas[i].first, this), 0, 2 + i);
        totais->addWidget(somas[i].second, 1, 2 + i);
    }
    vp->addLayout(totais);
    return parcelas;
}

QWidget *TdfmRenegociacao::montaRenegociacao()
{
    const auto rotulo = [this](const QString &texto) { return Rotulo(this, texto); };
    auto *renegociacao = new QWidget(this);
    auto *gr = new QGridLayout(renegociacao);
    lblTotalRenegociado2 = rotulo(Moeda(0));
    edRenDesc = Valor(renegociacao);
    lblTotalValor = rotulo(Moeda(0));
    edParcelas = new QSpinBox(renegociacao);
    // Zero can be entered, and Gera_Parcelas then leaves the grid as it is.
    edParcelas->setRange(0, 360);
    edParcelas->setValue(1);
    cmbCaixa = new QComboBox(renegociacao);
    edPessoaEndereco = new QLineEdit(renegociacao);
    edPessoaEndereco->setReadOnly(true);
    btnPessoaEndereco = new QPushButton(QStringLiteral("..."), renegociacao);
    int l = 0;
    // Puts a caption and its field on line l and moves to the next, so the order of the calls is
    // the order on the screen.
    const auto par = [&](const QString &texto, QWidget *w) {
        gr->addWidget(new QLabel(texto, renegociacao), l, 0);
        gr->addWidget(w, l++, 1);
    };
    par(QStringLiteral(" Total Renegociado R$ "), lblTotalRenegociado2);
    par(QStringLiteral(" Desconto R$ "), edRenDesc);
    par(QStringLiteral(" Total Valor R$ "), lblTotalValor);
    par(QStringLiteral(" Quantidade Parcelas"), edParcelas);
    par(QStringLiteral("Caixa destino"), cmbCaixa);
    auto *hEnd = new QHBoxLayout;
    hEnd->addWidget(edPessoaEndereco, 1);
    hEnd->addWidget(btnPessoaEndereco);
    gr->addWidget(new QLabel(QStringLiteral("Endereço pessoa:"), renegociacao), l, 0);
    gr->addLayout(hEnd, l++, 1);
    gr->addWidget(new QLabel(QStringLiteral("Observação de confirmação para renegociação"), renegociacao), l++, 0, 1,
                  2);
    mmObservacao = new QPlainTextEdit(renegociacao);
    gr->addWidget(mmObservacao, l++, 0, 1, 2);
    BtnConfirma = new QPushButton(QStringLiteral("Confirmar ?"), renegociacao);
    gr->addWidget(BtnConfirma, l, 0, 1, 2);
    TbRenegociacao = new QTableWidget(renegociacao);
    TbRenegociacao->setObjectName(QStringLiteral("TbRenegociacao"));
    TbRenegociacao->setColumnCount(5);
    TbRenegociacao->setHorizontalHeaderLabels({QStringLiteral("Parcela"), QStringLiteral("Condição"),
                                               QStringLiteral("Banco"), QStringLiteral("Vencimento"),
                                               QStringLiteral("Valor")});
    TbRenegociacao->horizontalHeader()->setSectionResizeMode(QHeaderView::ResizeToContents);
    TbRenegociacao->horizontalHeader()->setStretchLastSection(true);
    // l still points to the line of the confirm button. With the lines above it is 8, so the grid
    // spans 9 lines, 0 to 8, beside the whole form.
    gr->addWidget(TbRenegociacao, 0, 2, l + 1, 1);
    gr->setColumnStretch(1, 1);
    gr->setColumnStretch(2, 2);
    return renegociacao;
}

void TdfmRenegociacao::ligaSinais()
{
    connect(btnBuscar, &QPushButton::clicked, this, &TdfmRenegociacao::btnBuscarClick);
    connect(btnFechar, &QPushButton::clicked, this, &QWidget::close);
    connect(btnSelecionaTodas, &QPushButton::clicked, this, &TdfmRenegociacao::btnSelecionaTodasClick);
    connect(BtnRetiraSelecao, &QPushButton::clicked, this, &TdfmRenegociacao::BtnRetiraSelecaoClick);
    connect(BtnConfirma, &QPushButton::clicked, this, &TdfmRenegociacao::BtnConfirmaClick);
    connect(BtnBoleto, &QPushButton::clicked, this, &TdfmRenegociacao::BtnBoletoClick);
    connect(btnPessoaEndereco, &QPushButton::clicked, this, &TdfmRenegociacao::edPessoaEnderecoButtonClick);
    // Also fires when code changes an item, so mostraParcelas and Selecao_Parcelas block the
    // table's signals while they work.
    connect(TbParcelas, &QTableWidget::itemChanged, this,
            &TdfmRenegociacao::gridDBTableView1selecionadoPropertiesChange);
    connect(Pgcrtl, &QTabWidget::currentChanged, this, &TdfmRenegociacao::PgcrtlChange);
    connect(edRenDesc, &QDoubleSpinBox::valueChanged, this, &TdfmRenegociacao::edRenDescChange);
    connect(edParcelas, &QSpinBox::valueChanged, this, &TdfmRenegociacao::edParcelasChange);
    connect(btnPessoa, &QPushButton::clicked, this, &TdfmRenegociacao::edPessoaButtonClick);
    connect(btnEmpresa, &QPushButton::clicked, this, &TdfmRenegociacao::edEmpresaButtonClick);
}

void TdfmRenegociacao::edEmpresaButtonClick()
{
    EscolheEmpresaCampo(this, edEmpresa, id_empresa);
    // The cash accounts depend on the company, so the list is loaded again after each choice.
    carregaCaixas();
}

void TdfmRenegociacao::edPessoaButtonClick()
{
    EscolhePessoaCampo(this, edPessoa, id_pessoa);
    // An address belongs to a person: when no person remains chosen, the address goes too.
    if (id_pessoa == 0)
    {
        id_pessoa_endereco = 0;
        edPessoaEndereco->clear();
    }
}

void TdfmRenegociacao::gridDBTableView1selecionadoPropertiesChange(QTableWidgetItem *item)
{
    // Only column 0 holds a mark; changes in the other cells do not affect the totals.
    if (item->column() == 0)
        Edicao_Grid_Renegociacao(item->row());
}

void TdfmRenegociacao::btnSelecionaTodasClick()
{
    Selecao_Parcelas(true);
}

void TdfmRenegociacao::BtnRetiraSelecaoClick()
{
    Selecao_Parcelas(false);
}

void TdfmRenegociacao::PgcrtlChange(int pagina)
{
    // Index 1 is the page with the discount and the installments; its total is refreshed as it
    // comes into view.
    if (pagina == 1)
        atualizaTotalValor();
}

void TdfmRenegociacao::edRenDescChange()
{
    // Only the total changes here. Installments already made keep their values, and
    // Valida_Parcelas refuses them until they are made again or corrected by hand.
    atualizaTotalValor();
}

void TdfmRenegociacao::edParcelasChange()
{
    // The rows are all made anew, so due dates and values typed into them are replaced.
    Gera_Parcelas();
}

void TdfmRenegociacao::carregaCaixas()
{
    CarregaCaixasAbertas(cmbCaixa, id_empresa);
}

void TdfmRenegociacao::edPessoaEnderecoButtonClick()
{
    if (id_pessoa <= 0)
    {
        Mensagem(QStringLiteral("Obrigatório preenchimento da pessoa para pesquisa de endereço !"), MsgInformation);
        return;
    }
    QString codigo, nome;
    const QString pessoa = edPessoa->text();
    // Reset before the search, so that closing it without a choice leaves no address instead of
    // the former one.
    id_pessoa_endereco = 0;
    if (PesquisaEscolhe([&pessoa](TdfmPesquisar &p) { p.Pesquisar_Pessoa_Endereco(pessoa); }, codigo, nome, this))
        id_pessoa_endereco = codigo.toInt();
    edPessoaEndereco->setText(id_pessoa_endereco ? TdmFinTitulos::TextoEndereco(id_pessoa_endereco) : QString());
}

void TdfmRenegociacao::Limpa()
{
    // Clears the result and the renegotiation data but keeps the filter (company, person, dates,
    // rates), which btnBuscarClick is about to search with.
    ComFalha("Ocorreu uma falha ao limpar o formulário, Motivo... ", [this] {
        linhas.clear();
        TbParcelas->setRowCount(0);
        filtroParcelas->Aplica();
        TbRenegociacao->setRowCount(0);
        {
            // The totals of the previous selection are still in place at this point. Unblocked,
            // going from 6 back to 1 would make Gera_Parcelas build an installment from them.
            const QSignalBlocker b(edParcelas);
            edParcelas->setValue(1);
        }
        {
            // Blocked because AtualizarSoma recomputes the final value below, once everything has
            // been cleared.
            const QSignalBlocker b(edRenDesc);
            edRenDesc->setValue(0);
        }
        if (cmbCaixa->count() > 0)
            cmbCaixa->setCurrentIndex(0);
        id_pessoa_endereco = 0;
        edPessoaEndereco->clear();
        mmObservacao->clear();
        // Has to come after linhas and the discount are emptied; with no ticked rows every total
        // then becomes zero.
        AtualizarSoma();
    });
}

void TdfmRenegociacao::btnBuscarClick()
{
    // Shows the reason and moves the focus to the field; returning its empty result leaves the
    // search before anything is cleared.
    const auto recusa = [](const QString &texto, QWidget *campo) {
        Mensagem(texto, MsgInformation);
        campo->setFocus();
    };
    if (id_empresa <= 0)
        return recusa(QStringLiteral("Seleção de empresa obrigatório."), edEmpresa);
    if (id_pessoa <= 0)
        return recusa(QStringLiteral("Seleção de pessoa obrigatório."), edPessoa);
    // A field left empty or half typed still holds its previous value, which the user no longer sees: refused
    // rather than searched with.
    if (!edJuros->hasAcceptableInput() || edJuros->value() < 0)
        return recusa(QStringLiteral("Valor de juros inválido."), edJuros);
    if (!edTaxa->hasAcceptableInput() || edTaxa->value() < 0)
        return recusa(QStringLiteral("Valor de taxa inválido."), edTaxa);
    // Pairs each date with its check box and its message, so that the loop below can refuse the
    // first ticked date left half typed.
    const std::tuple<QCheckBox *, QDateEdit *, const char *> datas[] = {
        {chkEmissaoIni, dtEmissaoIni, "Data de emissão inicial inválida."},
        {chkEmissaoFim, dtEmissaoFim, "Data de emissão final inválida."},
        {chkVencimentoIni, dtVencimentoIni, "Data de vencimento inical inválida."},
        {chkVencimentoFim, dtVencimentoFim, "Data de vencimento final inválida."}};
    for (const auto &[marca, data, texto] : datas)
        if (marca->isChecked() && !data->hasAcceptableInput())
            return recusa(QString::fromUtf8(texto), data);
    TAguarde aguarde(this, QStringLiteral("Aguarde... Buscando Registros..."));
    // The result is shown on the first page, wherever the search was started.
    Pgcrtl->setCurrentIndex(0);
    TFiltroQuitacao f;
    // The rate goes into the query, which returns the interest of each title in "juros"; the fee
    // is applied per title in the loop below.
    f.juros = edJuros->value();
    // Without the parameter there are no days of grace.
    f.carencia = ParametroInt(PAR_FINANCEIRO_QUITACAO_DIAS_DE_CARENCIA, DM->getEmpresa()).value_or(0);
    f.idEmpresa = id_empresa;
    f.idPessoa = id_pessoa;
    f.emissaoDe = DataMarcada(chkEmissaoIni, dtEmissaoIni);
    f.emissaoAte = DataMarcada(chkEmissaoFim, dtEmissaoFim);
    f.vencimentoDe = DataMarcada(chkVencimentoIni, dtVencimentoIni);
    f.vencimentoAte = DataMarcada(chkVencimentoFim, dtVencimentoFim);
    // Every kind of payment of the customer's open titles enters a renegotiation.
    f.tiposPagamento = dmFinTitulos->TiposPagamento();
    // Placed after all the checks, so a refused search leaves the present list and its marks
    // untouched.
    Limpa();
    try
    {
        const TDBResult r = dmFinTitulos->TitulosQuitacao(f);
        const Currency taxa = ValorCampo(edTaxa);
        for (int i = 0; i < r.rows.size(); ++i)
        {
            const auto campo = [&](const char *nome) { return r.value(i, QLatin1String(nome)); };
            const auto valor = [&](const char *nome) { return r.currency(i, QLatin1String(nome)); };
            TLinhaRenegociacao t;
            t.id = campo("id").toInt();
            t.numero = campo("numero").toString();
            t.emissao = campo("emissao").toDate();
            t.vencimento = campo("vencimento").toDate();
            t.dias = campo("dias").toInt();
            t.idRegraContabil = campo("id_regra_contabil").toInt();
            t.idBoleto = campo("id_boleto").toInt();
            t.idEmpresa = campo("id_empresa").toInt();
            t.idPessoa = campo("id_pessoa").toInt();
            // Amounts are cut to cents as they are read, so the totals add up the same figures
            // that the grid shows.
            t.valor = Centavos(valor("valor"));
            t.desconto = Centavos(valor("desconto"));
            // A title under a boleto is charged the boleto's own rates.
            const std::optional<TTaxasBoleto> boleto =
                t.idBoleto > 0 ? dmFinTitulos->TaxasBoleto(t.idBoleto) : std::nullopt;
            // The title's own discount is not part of this call; AtualizarSoma subtracts it when
            // the row is ticked. Without a boleto the last argument is empty.
            const TEncargosRenegociacao e = EncargosRenegociacao(t.valor, t.dias, valor("juros"), taxa, boleto);
            t.juros = e.juros;
            t.taxa = e.taxa;
            t.valorTotal = e.total;
            linhas << t;
        }
    }
    catch (const std::exception &e)
    {
        MostraFalha(QStringLiteral("Ocorreu uma falha ao carregar a pesquisa  de parcelas ao formulário, Motivo... "),
                    e);
        // Rows read before the failure are thrown away, as a partial list could pass for all the
        // open titles of the customer.
        linhas.clear();
    }
    mostraParcelas();
    AtualizarSoma();
    // A single active address leaves nothing to choose and is filled in. With none or several, the
    // field stays as Limpa emptied it and the user has to pick one.
    if (const QVector<int> enderecos = dmFinTitulos->EnderecosAtivos(id_pessoa); enderecos.size() == 1)
    {
        id_pessoa_endereco = enderecos[0];
        edPessoaEndereco->setText(TdmFinTitulos::TextoEndereco(id_pessoa_endereco));
    }
    TbParcelas->setFocus();
}

void TdfmRenegociacao::mostraParcelas()
{
    // Otherwise every check box placed here would call Edicao_Grid_Renegociacao and add up all the
    // rows again.
    const QSignalBlocker bloqueio(TbParcelas);
    TbParcelas->setRowCount(linhas.size());
    for (int r = 0; r < linhas.size(); ++r)
    {
        const TLinhaRenegociacao &t = linhas[r];
        auto *marca = new QTableWidgetItem;
        marca->setFlags(Qt::ItemIsUserCheckable | Qt::ItemIsEnabled | Qt::ItemIsSelectable);
        marca->setCheckState(Qt::Unchecked);
        TbParcelas->setItem(r, 0, marca);
        const QStringList textos{t.numero,       Data(t.emissao), Data(t.vencimento), Moeda(t.valor),
                                 Moeda(t.juros), Moeda(t.taxa),   Moeda(t.valorTotal)};
        // Text c goes to column c + 1, as the check box occupies the first. From c = 3, the amount
        // in column 4, the texts are aligned right; number and dates stay left.
        for (int c = 0; c < textos.size(); ++c)
        {
            auto *item = new QTableWidgetItem(textos[c]);
            if (c >= 3)
                item->setTextAlignment(Qt::AlignRight | Qt::AlignVCenter);
            TbParcelas->setItem(r, c + 1, item);
        }
    }
    // Applied again because the rows under the filter have just been replaced.
    filtroParcelas->Aplica();
}

void TdfmRenegociacao::somaRodapeParcelas()
{
    using Campo = Currency TLinhaRenegociacao::*;
    // These footer sums go by the filter handed to TextoRodape and take no notice of the ticks,
    // unlike the totals of AtualizarSoma. Each function keeps its own copy of the member pointer,
    // since it runs after the loop variable is gone.
    QVector<TSomaRodape> somas;
    for (const auto &[titulo, campo] : {std::pair<const char *, Campo>{"Valor", &TLinhaRenegociacao::valor},
                                        {"Juros", &TLinhaRenegociacao::juros},
                                        {"Taxa", &TLinhaRenegociacao::taxa},
                                        {"Total", &TLinhaRenegociacao::valorTotal}})
        somas.append({QString::fromLatin1(titulo), [this, c = campo](int r) { return linhas[r].*c; }});
    lblRodapeParcelas->setText(TextoRodape(filtroParcelas, int(linhas.size()), somas));
}

void TdfmRenegociacao::AtualizarSoma()
{
    ComFalha("Ocorreu uma falha ao checar a somatória das parcelas ao formulário, Motivo... ", [this] {
        int quantidade = 0;
        Currency valor, juros, taxa, desconto;
        // With titles of 100.00 and 50.00 ticked, interest of 3.00 and 1.50, a fee of 2.00 each
        // and a discount of 5.00 on the first, the total renegotiated is 4.00 + 150.00 + 4.50 -
        // 5.00 = 153.50.
        for (const TLinhaRenegociacao &t : linhas)
            if (t.selecionado)
            {
                ++quantidade;
                valor += t.valor;
                // Negative interest is left out, so it cannot lower the total.
                if (t.juros > 0)
                    juros += t.juros;
                taxa += t.taxa;
                desconto += t.desconto;
            }
        // The totals are kept as members besides being shown; the later steps calculate with these
        // and never read the labels back.
        totalSelecionados = Centavos(valor);
        totalJuros = Centavos(juros);
        totalTaxa = Centavos(taxa);
        totalRenegociado = Centavos(taxa + valor + juros - desconto);
        lblSelecionadas->setText(QString::number(quantidade));
        lblTotalSelecionados->setText(Moeda(totalSelecionados));
        lblTotalJuros->setText(Moeda(totalJuros));
        lblTotalTaxa->setText(Moeda(totalTaxa));
        lblTotalRenegociado->setText(Moeda(totalRenegociado));
        lblTotalRenegociado2->setText(Moeda(totalRenegociado));
    });
    // The final value depends on totalRenegociado, so it follows every new sum.
    atualizaTotalValor();
}

void TdfmRenegociacao::atualizaTotalValor()
{
    ComFalha("Ocorreu uma falha ao calcular o valor final do formulário, Motivo... ", [this] {
        // 153.50 with a discount of 3.50 gives 150.00. A discount above the total gives a negative
        // value, which Gera_Parcelas turns down.
        totalValor = Centavos(totalRenegociado - ValorCampo(edRenDesc));
        lblTotalValor->setText(Moeda(totalValor));
    });
}

void TdfmRenegociacao::Edicao_Grid_Renegociacao(int linha)
{
    ComFalha("Ocorreu uma falha ao salvar as parcelas ao formulário, Motivo... ", [this, linha] {
        // Skips a row that has no title or no check box yet. The return leaves just this step; the
        // sum below is made anyway.
        if (linha < 0 || linha >= linhas.size() || !TbParcelas->item(linha, 0))
            return;
        // The box is copied into linhas because sums, boletos and the save read selecionado and
        // not the grid.
        linhas[linha].selecionado = TbParcelas->item(linha, 0)->checkState() == Qt::Checked;
    });
    AtualizarSoma();
}

void TdfmRenegociacao::Selecao_Parcelas(bool marca)
{
    ComFalha("Ocorreu uma falha na seleção / retira das parcelas, Motivo... ", [this, marca] {
        // With the signals on, each box changed would add up the whole list again; blocked, 200
        // rows cost the one sum at the end.
        const QSignalBlocker bloqueio(TbParcelas);
        for (int r = 0; r < linhas.size(); ++r)
        {
            linhas[r].selecionado = marca;
            // Relies on mostraParcelas having put a check box in column 0 of every row.
            TbParcelas->item(r, 0)->setCheckState(marca ? Qt::Checked : Qt::Unchecked);
        }
    });
    AtualizarSoma();
}

void TdfmRenegociacao::Gera_Parcelas()
{
    // Leaves without a message: the number may be changed before any title is ticked, and there is
    // nothing to divide yet.
    if (edParcelas->value() <= 0 || totalRenegociado <= 0)
        return;
    atualizaTotalValor();
    // Reached when the discount takes up the whole amount, as 100.00 off 100.00.
    if (totalValor <= 0)
    {
        Mensagem(QStringLiteral("Valor total final inválido."), MsgInformation);
        return;
    }
    // An empty combo has no data, which converts to 0, so a company without cash accounts is
    // stopped here as well.
    if (cmbCaixa->currentData().toInt() <= 0)
    {
        Mensagem(QStringLiteral("Preenchimento de Campo Obrigatório"), QStringLiteral("Informar o Banco Destino."),
                 MsgInformation, lSim);
        return;
    }
    try
    {
        const std::vector<Currency> valores = ParcelasRenegociacao(totalValor, edParcelas->value());
        // Read once, so that all the due dates count from the same day.
        const QDate hoje = SERVIDOR_DATA();
        TbRenegociacao->setRowCount(int(valores.size()));
        for (int i = 0; i < int(valores.size()); ++i)
        {
            // Numbered from 1 for the user. This cell and the next two omit the editable flag;
            // only due date and value can be changed.
            auto *parcela = new QTableWidgetItem(QString::number(i + 1));
            parcela->setFlags(Qt::ItemIsEnabled | Qt::ItemIsSelectable);
            TbRenegociacao->setItem(i, 0, parcela);
            auto *condicao = new QTableWidgetItem(QStringLiteral("CARTEIRA"));
            condicao->setFlags(Qt::ItemIsEnabled | Qt::ItemIsSelectable);
            TbRenegociacao->setItem(i, 1, condicao);
            auto *banco = new QTableWidgetItem(cmbCaixa->currentText());
            banco->setFlags(Qt::ItemIsEnabled | Qt::ItemIsSelectable);
            banco->setData(Qt::UserRole, cmbCaixa->currentData());
            TbRenegociacao->setItem(i, 2, banco);
            // Steps of 30 days, not calendar months: from 10 January of a common year the first
            // two fall on 9 February and 11 March.
            auto *vencimento = new QDateEdit(hoje.addDays(30 * (i + 1)), TbRenegociacao);
            vencimento->setDisplayFormat(QStringLiteral("dd/MM/yyyy"));
            vencimento->setCalendarPopup(true);
            // The due date and the value live in widgets, not in items, so they are read back
            // through cellWidget on columns 3 and 4. The table owns the widget and discards the
            // one it replaces.
            TbRenegociacao->setCellWidget(i, 3, vencimento);
            auto *valor = Valor(TbRenegociacao);
            MostraValor(valor, valores[size_t(i)]);
            TbRenegociacao->setCellWidget(i, 4, valor);
        }
    }
    catch (const std::exception &e)
    {
        MostraFalha(QStringLiteral("Ocorreu uma falha ao calcular os valores da parcela ao formulário, Motivo... "), e);
    }
}

bool TdfmRenegociacao::Valida_Parcelas()
{
    // The one-line refusal shows the reason, focuses the field to correct and returns false; the
    // first problem found ends the check.
    const auto recusa = [](const QString &texto, QWidget *campo, const QString &titulo = QString()) {
        if (titulo.isEmpty())
            Mensagem(texto, MsgInformation);
        else
            Mensagem(texto, titulo, MsgInformation, lSim);
        campo->setFocus();
        return false;
    };
    if (id_empresa <= 0)
        return recusa(QStringLiteral("Seleção de empresa obrigatório."), edEmpresa);
    if (id_pessoa <= 0)
        return recusa(QStringLiteral("Seleção de pessoa obrigatório."), edPessoa);
    if (id_pessoa_endereco <= 0)
        return recusa(QStringLiteral("Seleção de pessoa endereço obrigatório."), edPessoaEndereco);
    if (cmbCaixa->currentData().toInt() <= 0)
        return recusa(QStringLiteral("Preenchimento de Campo Obrigatório"), cmbCaixa,
                      QStringLiteral("Informar o Banco Destino."));
    Currency soma;
    for (int i = 0; i < TbRenegociacao->rowCount(); ++i)
    {
        // Gera_Parcelas gives every row both editors, and the casts count on it: a row added in
        // another way would need the same widgets in columns 3 and 4.
        auto *vencimento = qobject_cast<QDateEdit *>(TbRenegociacao->cellWidget(i, 3));
        auto *valor = qobject_cast<QDoubleSpinBox *>(TbRenegociacao->cellWidget(i, 4));
        if (!vencimento->date().isValid())
            return recusa(QStringLiteral("Preenchimento de Campo Obrigatório, Vencimento da parcela"), vencimento,
                          QStringLiteral("Informar data de vencimento."));
        // Each installment must be above zero on its own; a zero row is refused even when the sum
        // is right.
        if (ValorCampo(valor) <= 0)
            return recusa(QStringLiteral("Preenchimento de Campo Obrigatório, Valor da parcela"), valor,
                          QStringLiteral("Informar Valor da parcela."));
        soma += ValorCampo(valor);
    }
    // Compared in cents: for 100.00, three rows of 33.33 make 99.99 and are refused, while 33.33,
    // 33.33 and 33.34 pass. It also catches ticks or a discount changed after the installments
    // were made.
    if (TbRenegociacao->rowCount() == 0 || Centavos(soma) != Centavos(totalValor))
        return recusa(QStringLiteral("Valor das parcelas não conferem com o valor renegociado."), TbRenegociacao);
    return true;
}

void TdfmRenegociacao::BtnConfirmaClick()
{
    // Brings totalValor up to the present discount before the installments are measured against
    // it.
    atualizaTotalValor();
    if (!Valida_Parcelas())
        return;
    // Nothing is written until both questions are answered; giving up here keeps ticks and
    // installments as they are.
    if (Mensagem(QStringLiteral("Deseja efetuar lançamento de renegociação ?"),
                 QStringLiteral(" Renegociação de parcelas"), MsgQuestion, lNao) != mrYes)
        return;
    // The address is spelled out since btnBuscarClick may have filled it in without the user
    // choosing it.
    if (Mensagem(QStringLiteral("Confirma lançamento de renegociação neste endereço: ") + edPessoaEndereco->text() +
                     QStringLiteral("?"),
                 QStringLiteral(" Confirmação do endereço de Renegociação"), MsgQuestion, lNao) == mrNo)
        return;
    TRenegociacao r;
    r.idEmpresa = id_empresa;
    r.idPessoa = id_pessoa;
    r.idPessoaEndereco = id_pessoa_endereco;
    r.idCaixa = cmbCaixa->currentData().toInt();
    r.desconto = ValorCampo(edRenDesc);
    r.observacao = mmObservacao->toPlainText();
    // Only the ticked titles go. One without a rule of its own, with idRegraContabil 0, is sent
    // with 101; interest and fee travel apart from the value.
    for (const TLinhaRenegociacao &t : linhas)
        if (t.selecionado)
            r.titulos << TTituloRenegociado{t.id, t.idRegraContabil > 0 ? t.idRegraContabil : 101, t.valor, t.juros,
                                            t.taxa};
    // The order of the rows is the order of the installments, with the dates and values as the
    // user left them.
    for (int i = 0; i < TbRenegociacao->rowCount(); ++i)
        r.parcelas << TParcelaRenegociada{qobject_cast<QDateEdit *>(TbRenegociacao->cellWidget(i, 3))->date(),
                                          ValorCampo(qobject_cast<QDoubleSpinBox *>(TbRenegociacao->cellWidget(i, 4)))};
    // Cleared so that the id of an earlier renegotiation cannot remain when this one is not saved.
    id_entrada = 0;
    TRecusaFinanceiro recusa;
    try
    {
        TAguarde aguarde(this, QStringLiteral("Aguarde... Gerando Lançamentos..."));
        // Fails in two ways: an exception, or a refusal returned with its message. Both leave
        // before the new search, so the user can correct the data and confirm again.
        recusa = dmFinTitulos->SalvaRenegociacao(r, &id_entrada);
    }
    catch (const std::exception &e)
    {
        MostraFalha(QStringLiteral("Falha ao realizar lançamento..: "), e);
        return;
    }
    if (recusa.recusado())
    {
        Mensagem(recusa.mensagem, MsgInformation);
        return;
    }
    // Must follow the save: the search empties ticks, installments, discount and address.
    // id_entrada is not touched by it and still serves the print.
    btnBuscarClick();
    // By now the renegotiation is saved, so a printing failure is reported on its own and the
    // success message still follows.
    try
    {
        // The new renegotiation serves as both ids: its old titles and its new ones belong to the
        // same record.
        ImprimeRenegociacao(id_empresa, id_pessoa, id_entrada, id_entrada);
    }
    catch (const std::exception &e)
    {
        MostraFalha(QStringLiteral("Ocorreu uma falha ao gerar a impressão do lançamento de renegociação, Motivo... "),
                    e);
    }
    Mensagem(QStringLiteral("Lançamento realizado com sucesso."), MsgInformation);
}

void TdfmRenegociacao::BtnBoletoClick()
{
    // Works on the ticked titles of the first page, one call for each, and not on the installments
    // being made.
    for (const TLinhaRenegociacao &t : linhas)
        if (t.selecionado)
            ImprimeBoletos(this, 0, t.id);
}

namespace
{
bool Enter(const QKeyEvent *e)
{
    // Covers the main key and the one on the numeric keypad.
    return e->key() == Qt::Key_Return || e->key() == Qt::Key_Enter;
}
} // namespace

// Enter in the number of installments makes them again, also for the number already shown.
bool TdfmRenegociacao::edParcelasKeyPress(QKeyEvent *e)
{
    // False passes the key on to the grid handler and from there to FormKeyDown.
    if (!Enter(e) || !edParcelas->hasFocus())
        return false;
    Gera_Parcelas();
    return true;
}

// Enter inside either grid takes a value still being typed and recomputes the totals.
bool TdfmRenegociacao::Grid_ParcelasDBTableView1EditKeyPress(QKeyEvent *e)
{
    // The focus is in an editor inside a cell, so the grid is recognised as its ancestor.
    if (!Enter(e) || !focusWidget() ||
        !(TbParcelas->isAncestorOf(focusWidget()) || TbRenegociacao->isAncestorOf(focusWidget())))
        return false;
    // Until the text is interpreted, the field may still report its former value.
    if (auto *campo = qobject_cast<QAbstractSpinBox *>(focusWidget()))
        campo->interpretText();
    AtualizarSoma();
    return true;
}

void TdfmRenegociacao::keyPressEvent(QKeyEvent *e)
{
    // The order matters: the first handler that takes Enter ends the chain, and keys that neither
    // takes reach the shortcuts for searching and closing.
    if (edParcelasKeyPress(e) || Grid_ParcelasDBTableView1EditKeyPress(e))
        return;
    FormKeyDown(e);
}

void TdfmRenegociacao::FormKeyDown(QKeyEvent *e)
{
    // Keys that TeclaPesquisa does not take go to the base class, so the usual Qt handling is
    // kept.
    if (!TeclaPesquisa(e, btnBuscar, btnFechar))
        QWidget::keyPressEvent(e);
}

void TdfmRenegociacao::closeEvent(QCloseEvent *e)
{
    // The base class decides first; the tables are emptied only if the closing was accepted.
    QWidget::closeEvent(e);
    if (e->isAccepted())
        FormClose();
}

// The tables go with the window, which frees itself once closed (delete on close).
void TdfmRenegociacao::FormClose()
{
    linhas.clear();
    TbParcelas->setRowCount(0);
    TbRenegociacao->setRowCount(0);
}

TdfmRenegociacao::~TdfmRenegociacao()
{
    FormDestroy();
}

void TdfmRenegociacao::FormDestroy()
{
    // A window opened later has put itself in the pointer, and destroying this one must not clear
    // that.
    if (dfmRenegociacao == this)
        dfmRenegociacao = nullptr;
}
