// unNfeGerencialAlteraItens: the editor's items and their taxes, the totals and the DIFAL of an item.
#include "management/unNfeGerencialAltera.h"
#include "core/data/DBNovoId.h"
#include "core/catalogues/uParametros.h"

#include "core/catalogues/uConstantes.h"
#include "core/data/DatasetModel.h"
#include "core/unPesquisar.h"
#include "core/uMensagem.h"
#include "core/uRotinas.h"
#include "issuing/unNfeGerencialCalculo.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QItemSelectionModel>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScrollArea>
#include <QTabWidget>
#include <QTableView>
#include <QToolButton>
#include <QVBoxLayout>

namespace
{
// Puts a form layout on w, which then owns it. Callers that pass a new, parentless QWidget get
// that widget back through parentWidget() and must add it to a layout of their own, or nothing
// would own it.
QFormLayout *Formulario(QWidget *w)
{
    auto *f = new QFormLayout(w);
    f->setFieldGrowthPolicy(QFormLayout::AllNonFixedFieldsGrow);
    return f;
}

// The fields of the ICMS panels: which panel, caption, column and how it is edited.
enum TEdicaoIcms
{
    // Number columns, and the one kind for which criaCamposIcms hooks up a recalculation. The
    // other kinds become option lists or plain text and leave the computed values alone.
    eiNumero,
    eiModBC,
    eiMotDes,
    eiModBCST,
    eiMotDesST,
    eiTexto,
};
// One row of the table below. The strings are plain literals so that the table can be constexpr;
// criaCamposIcms decodes rotulo as UTF-8, because of the accents, and campo as Latin-1.
struct TCampoIcms
{
    TPainelIcms painel;
    const char *rotulo;
    const char *campo;
    TEdicaoIcms edicao;
};
// Rows of the same panel appear in it in table order. vicmsdeson and motdesicms are listed twice,
// once for piDesoneracao and once for piDesoneracaoST, and both pairs edit the same columns of
// qrICMS. A new row needs no other code unless its value must trigger a calculation.
constexpr TCampoIcms kCamposIcms[] = {
    {TPainelIcms::piModalidadeBC, "Modalid. determ. BC ICMS:", "modbc", eiModBC},
    {TPainelIcms::piReducaoBC, "% redução da BC ICMS:", "predbc", eiNumero},
    {TPainelIcms::piBaseBC, "BC ICMS:", "vbc", eiNumero},
    {TPainelIcms::piAliquota, "Alíquota do ICMS:", "picms", eiNumero},
    {TPainelIcms::piValor, "ICMS:", "vicms", eiNumero},
    {TPainelIcms::piBaseFCP, "BC FCP:", "vbcfcp", eiNumero},
    {TPainelIcms::piAliquotaFCP, "Alíquota FCP:", "pfcp", eiNumero},
    {TPainelIcms::piValorFCP, "FCP:", "vfcp", eiNumero},
    {TPainelIcms::piDesoneracao, "Valor ICMS Desonerado:", "vicmsdeson", eiNumero},
    {TPainelIcms::piDesoneracao, "Motivo Desoneração do ICMS:", "motdesicms", eiMotDes},
    {TPainelIcms::piIcmsOperacao, "ICMS da Operação:", "vicmsop", eiNumero},
    {TPainelIcms::piDiferimento, "% do Diferimento:", "pdif", eiNumero},
    {TPainelIcms::piDiferimento, "Valor ICMS Diferido", "vicmsdif", eiNumero},
    {TPainelIcms::piCredito, "Alíquotda do crédito ICMS", "pcredsn", eiNumero},
    {TPainelIcms::piCredito, "Valor do crédito ICMS", "vcredicmssn", eiNumero},
    {TPainelIcms::piBCOperacaoPropria, "% BC da operação própria:", "pbcop", eiNumero},
    {TPainelIcms::piModalidadeBCST, "Modalid. determ. BC ICMS ST:", "modbcst", eiModBCST},
    {TPainelIcms::piMargemST, "% margem valor adic. ICMS ST:", "pmvast", eiNumero},
    {TPainelIcms::piReducaoBCST, "% redução da BC ICMS ST:", "predbcst", eiNumero},
    {TPainelIcms::piBaseST, "BC ICMS ST:", "vbcst", eiNumero},
    {TPainelIcms::piAliquotaST, "Alíquota do ICMS ST:", "picmsst", eiNumero},
    {TPainelIcms::piValorST, "ICMS ST:", "vicmsst", eiNumero},
    {TPainelIcms::piFcpST, "BC FCP ST:", "vbcfcpst", eiNumero},
    {TPainelIcms::piFcpST, "Alíquota FCP ST:", "pfcpst", eiNumero},
    {TPainelIcms::piFcpST, "FCP ST:", "vfcpst", eiNumero},
    {TPainelIcms::piDesoneracaoST, "Valor ICMS Desonerado:", "vicmsdeson", eiNumero},
    {TPainelIcms::piDesoneracaoST, "Motivo Desoneração do ICMS:", "motdesicms", eiMotDesST},
    {TPainelIcms::piRetido, "BC ICMS ST retido", "vbcstret", eiNumero},
    {TPainelIcms::piRetido, "BC FCP ST Ret:", "vbcfcpstret", eiNumero},
    {TPainelIcms::piRetido, "Alíquota FCP ST Ret:", "pfcpstret", eiNumero},
    {TPainelIcms::piRetido, "FCP ST Ret:", "vfcpstret", eiNumero},
    {TPainelIcms::piRetido, "Valor ICMS ST Ret", "vicmsstret", eiNumero},
    {TPainelIcms::piUfST, "UF do ICMS ST devido operação:", "ufst", eiTexto},
    {TPainelIcms::piAliquotaConsumidorFinal, "Alíquota consumidor final:", "pst", eiNumero},
};

// Relies on the declaration order of TPainelIcms: every panel from piModalidadeBCST onwards counts
// as substitution. A panel of the own ICMS declared after that point would get the "_st" suffix
// and land in the right-hand box, unless it is excepted as piAliquotaConsumidorFinal is in
// criaPaineisIcms.
bool GrupoST(TPainelIcms p)
{
    return int(p) >= int(TPainelIcms::piModalidadeBCST);
}

} // namespace

// ---- the page ------------------------------------------------------------------------------------------------

void TdfmNfeGerencialAltera::criaProdutos(QWidget *pagina)
{
    // Builds the four sub-pages first and connects their signals last. The pages are told apart
    // later by widget pointer, not by index, so their order here can change without touching the
    // page rules.
    auto *v = new QVBoxLayout(pagina);
    pcProdutos = new QTabWidget;
    pcProdutos->setObjectName(QStringLiteral("pcProdutos"));
    v->addWidget(pcProdutos);
    pcProdutos->addTab(criaListaItens(), QStringLiteral("Produtos/Serviços"));
    pcProdutos->addTab(criaDadosProduto(), QStringLiteral("Dados"));
    pcProdutos->addTab(criaInfAdicionaisItem(), QStringLiteral("Informações Adicionais"));
    pcProdutos->addTab(criaTributos(), QStringLiteral("Tributos"));

    // Connected only after the tabs exist: QTabWidget emits currentChanged when its first tab is
    // added, and that would run the page rules on a half-built page.
    connect(pcProdutos, &QTabWidget::currentChanged, this,
            [this](int i) { passo([this, i] { subPaginaProdutoMudou(i); }); });
    // pcTributos is created inside criaTributos, so this line cannot move above the addTab calls.
    connect(pcTributos, &QTabWidget::currentChanged, this, [this](int i) { passo([this, i] { abaTributoMudou(i); }); });
}

// The document's items, with the add and delete buttons.
QWidget *TdfmNfeGerencialAltera::criaListaItens()
{
    TdmNfeGerencial &d = *fDm;
    auto *paginaItens = new QWidget;
    auto *vl = new QVBoxLayout(paginaItens);
    grdItens = new QTableView;
    grdItens->setObjectName(QStringLiteral("grdItens"));
    // A view does not take ownership of its model, hence the dialog as parent. The model reads
    // straight from qrDados, the same query the rest of the page takes the current item from.
    auto *modelo = new TDatasetModel(d.qrDados, this);
    modelo->setColumns({{QStringLiteral("nitem"), QStringLiteral("Item"), QString(), false},
                        {QStringLiteral("pro_descricao"), QStringLiteral("Descrição"), QString(), false},
                        {QStringLiteral("ncm"), QStringLiteral("NCM"), QString(), false},
                        {QStringLiteral("cfop"), QStringLiteral("CFOP"), QString(), false},
                        {QStringLiteral("cst"), QStringLiteral("CST"), QString(), false},
                        {QStringLiteral("ucom"), QStringLiteral("UNI"), QString(), false},
                        {QStringLiteral("qcom"), QStringLiteral("Quantidade"), QStringLiteral(",0.0000"), false},
                        {QStringLiteral("vuncom"), QStringLiteral("Unitário"), QStringLiteral(",0.00"), false},
                        {QStringLiteral("vdesc"), QStringLiteral("Desconto"), QStringLiteral(",0.00"), true},
                        {QStringLiteral("vprod"), QStringLiteral("Total"), QStringLiteral(",0.00"), true},
                        {QStringLiteral("vicms"), QStringLiteral("ICMS"), QStringLiteral(",0.00"), true},
                        {QStringLiteral("vipi"), QStringLiteral("IPI"), QStringLiteral(",0.00"), true},
                        {QStringLiteral("vfrete"), QStringLiteral("Frete"), QStringLiteral(",0.00"), true},
                        {QStringLiteral("voutro"), QStringLiteral("Outro"), QStringLiteral(",0.00"), true},
                        {QStringLiteral("vseg"), QStringLiteral("Seguro"), QStringLiteral(",0.00"), true},
                        {QStringLiteral("vicmsst"), QStringLiteral("ICMS ST"), QStringLiteral(",0.00"), true},
                        {QStringLiteral("vpis"), QStringLiteral("PIS"), QStringLiteral(",0.00"), true},
                        {QStringLiteral("vcofins"), QStringLiteral("COFINS"), QStringLiteral(",0.00"), true}});
    grdItens->setModel(modelo);
    grdItens->setSelectionBehavior(QAbstractItemView::SelectRows);
    grdItens->setSelectionMode(QAbstractItemView::SingleSelection);
    grdItens->setEditTriggers(QAbstractItemView::NoEditTriggers);
    // The model keeps no watch on the query by itself here: it is reset each time the query opens
    // or closes, so the grid does not go on showing rows of the previous result.
    for (auto sinal : {&TDBQuery::afterOpen, &TDBQuery::afterClose})
        connect(d.qrDados, sinal, modelo, &TDatasetModel::reset);
    // Must come after setModel, which creates the selection model; setting another model later
    // would replace it and this connection would be lost with it. The row index is used directly
    // as the record number, so the grid has to show the records in dataset order: a sorting proxy
    // in between would select the wrong item. The comparison avoids moving the dataset to the
    // record it is already on.
    connect(grdItens->selectionModel(), &QItemSelectionModel::currentRowChanged, this,
            [this](const QModelIndex &atual) {
                if (atual.isValid() && atual.row() != fDm->qrDados->recNo())
                    fDm->qrDados->setRecNo(atual.row());
            });
    // Switching the tab fires currentChanged, so a double click also goes through
    // subPaginaProdutoMudou, which opens qrProdutos for the description shown on that page.
    connect(grdItens, &QTableView::doubleClicked, this, [this] { pcProdutos->setCurrentWidget(fTabDadosProduto); });
    vl->addWidget(grdItens, 1);
    auto *botoes = new QHBoxLayout;
    vl->addLayout(botoes);
    connect(botao(botoes, QStringLiteral("&Adicionar Produto (F5)"), QStringLiteral("btnAdicionarProduto")),
            &QPushButton::clicked, this, &TdfmNfeGerencialAltera::btnAdicionarProdutoClick);
    connect(botao(botoes, QStringLiteral("&Excluir Produto (F6)"), QStringLiteral("btnExcluirProduto")),
            &QPushButton::clicked, this, &TdfmNfeGerencialAltera::btnExcluirProdutoClick);
    return paginaItens;
}

// "Dados": the item's product row.
QWidget *TdfmNfeGerencialAltera::criaDadosProduto()
{
    TdmNfeGerencial &d = *fDm;
    auto *rolagem = new QScrollArea;
    rolagem->setWidgetResizable(true);
    // Keeps the scroll area and not the inner widget, because that is what pcProdutos->widget()
    // returns when subPaginaProdutoMudou compares pages and what setCurrentWidget needs on a
    // double click.
    fTabDadosProduto = rolagem;
    auto *dados = new QWidget;
    rolagem->setWidget(dados);
    QFormLayout *f = Formulario(dados);
    rotulo(f, QStringLiteral("Produto:"), d.qrProdutos, QStringLiteral("pro_descricao"), QStringLiteral("lblProduto"));
    auto *ncm = new QWidget;
    auto *hn = new QHBoxLayout(ncm);
    hn->setContentsMargins(0, 0, 0, 0);
    // Not bound to a column. It shows code and description together, while qrDadosProduto stores
    // the bare code; being read-only, it leaves the search button as the way to change the NCM on
    // this page.
    edNCM = new QLineEdit;
    edNCM->setObjectName(QStringLiteral("edNCM"));
    edNCM->setReadOnly(true);
    auto *pesquisaNcm = new QToolButton;
    pesquisaNcm->setObjectName(QStringLiteral("btnPesquisaNCM"));
    pesquisaNcm->setText(QStringLiteral("..."));
    hn->addWidget(edNCM, 1);
    hn->addWidget(pesquisaNcm);
    f->addRow(QStringLiteral("NCM:"), ncm);
    connect(pesquisaNcm, &QToolButton::clicked, this, &TdfmNfeGerencialAltera::pesquisaNcm);
    // The CFOP list uses cfop_codigo both as the stored key and as the displayed text, unlike the
    // tax situation lists, which store codigo and show descricao.
    listaConsulta(f, QStringLiteral("CFOP:"), d.qrDadosProduto, QStringLiteral("cfop"), QStringLiteral("cmbCFOP"),
                  d.qrCFOP, QStringLiteral("cfop_codigo"), QStringLiteral("cfop_codigo"));
    // Caption and column. The object name is "edProd_" plus the column, so cest becomes
    // edProd_cest; renaming a column here also renames the widget.
    const std::pair<const char *, const char *> textos[] = {{"EX TIPI:", "extipi"},     {"CEST:", "cest"},
                                                            {"Un. Comercial:", "ucom"}, {"Un.Trib", "utrib"},
                                                            {"EAN:", "cean"},           {"EAB Trib:", "ceantrib"}};
    for (const auto &t : textos)
        texto(f, QString::fromUtf8(t.first), d.qrDadosProduto, QString::fromLatin1(t.second),
              QStringLiteral("edProd_") + QString::fromLatin1(t.second));
    // casas is passed on as the last argument of numero: 10 for the unit prices, 4 for the
    // quantities and 2 for the money totals. Lowering the 10 would cost precision in unit prices
    // that are multiplied by a quantity.
    const struct
    {
        const char *rotulo, *campo;
        int casas;
    } numeros[] = {{"Valor Unt. Comercial:", "vuncom", 10},
                   {"Qtd. Comercial:", "qcom", 4},
                   {"Valor Unit. Trib:", "vuntrib", 10},
                   {"Qtd. Trib:", "qtrib", 4},
                   {"Tot. Seguro:", "vseg", 2},
                   {"Total Frete:", "vfrete", 2},
                   {"Desconto:", "vdesc", 2},
                   {"Outras Desp. Acessórias:", "voutro", 2},
                   {"Vlr. Tot. Bruto:", "vprod", 2}};
    for (const auto &n : numeros)
        numero(f, QString::fromUtf8(n.rotulo), d.qrDadosProduto, QString::fromLatin1(n.campo),
               QStringLiteral("edProd_") + QString::fromLatin1(n.campo), n.casas);
    QComboBox *escala = lista(f, QStringLiteral("Indicador de Escala Relevante:"), d.qrDadosProduto,
                              QStringLiteral("indescala"), QStringLiteral("cmbIndEscala"), kOpcoesIndEscala);
    QLineEdit *cbenef = texto(f, QStringLiteral("Código benefício Fiscal UF"), d.qrDadosProduto,
                              QStringLiteral("cbenef"), QStringLiteral("edProd_cbenef"));
    QLineEdit *cnpjfab = texto(f, QStringLiteral("CNPJ Fabricante Mercadoria"), d.qrDadosProduto,
                               QStringLiteral("cnpjfab"), QStringLiteral("edProd_cnpjfab"));
    // These three are taken off fTravaveis as well as disabled. Disabling alone would not be
    // enough: code that enables the widgets of that list as a group would switch them on again.
    for (QWidget *w : std::initializer_list<QWidget *>{escala, cbenef, cnpjfab})
    {
        fTravaveis.removeAll(w);
        w->setEnabled(false);
    }

    return rolagem;
}

// The free text is a column of qrNfeDet, the item row, and not of qrDadosProduto, the product row
// that feeds the "Dados" page. Both belong to the same item but are saved through different
// queries.
QWidget *TdfmNfeGerencialAltera::criaInfAdicionaisItem()
{
    TdmNfeGerencial &d = *fDm;
    auto *inf = new QWidget;
    memo(Formulario(inf), QStringLiteral("Informações Adicionais"), d.qrNfeDet, QStringLiteral("infadprod"),
         QStringLiteral("mmoInfAdProd"));

    return inf;
}

// "Tributos": the approximate total and one tab per tax.
QWidget *TdfmNfeGerencialAltera::criaTributos()
{
    // Creates pcTributos and fills it tab by tab. The pointers stored on the way (fTabIcms,
    // fTabPis and so on) are what abaTributoMudou later uses to decide which queries a tab needs.
    TdmNfeGerencial &d = *fDm;
    fTabTributos = new QWidget;
    auto *vt = new QVBoxLayout(fTabTributos);
    // The holder widget has no parent until the next line adds it to vt, which then takes it over.
    QFormLayout *ft = Formulario(new QWidget);
    vt->addWidget(ft->parentWidget());
    // The approximate total sits above the tabs although it is a column of the ICMS row, so it is
    // bound to qrICMS like the fields of the first tab.
    numero(ft, QStringLiteral("Valor Total dos Tributos:"), d.qrICMS, QStringLiteral("vtottrib"),
           QStringLiteral("edVTotTrib"));
    ft->addRow(new QLabel(QStringLiteral("Valor aproximado total de tributos federais, estaduais e municipais conforme "
                                         "disposto na Lei n* 12.740/12")));
    pcTributos = new QTabWidget;
    pcTributos->setObjectName(QStringLiteral("pcTributos"));
    vt->addWidget(pcTributos, 1);
    // Adds a scrollable tab and hands back two different widgets: the inner one is returned for
    // the caller to fill, the scroll area goes out through w. Storing the inner widget instead
    // would make the comparisons in abaTributoMudou fail, since the tab widget knows only the
    // scroll area.
    auto aba = [this](QWidget *&w, const QString &titulo) {
        auto *r = new QScrollArea;
        r->setWidgetResizable(true);
        auto *c = new QWidget;
        r->setWidget(c);
        w = r;
        pcTributos->addTab(r, titulo);
        return c;
    };
    criaIcms(aba(fTabIcms, QStringLiteral("ICMS")));
    criaIpi(aba(fTabIpi, QStringLiteral("IPI")));
    // PIS and COFINS share one builder; the flag picks the queries, the column names and the
    // member pointers.
    criaContribuicao(aba(fTabPis, QStringLiteral("PIS")), true);
    criaContribuicao(aba(fTabCofins, QStringLiteral("COFINS")), false);
    criaDifal(aba(fTabDifal, QStringLiteral("ICMS em operações Interestaduais")));
    QWidget *devolvido = aba(fTabIpiDevolvido, QStringLiteral("IPI Devolvido"));
    QFormLayout *fd = Formulario(devolvido);
    numero(fd, QStringLiteral("Percentual da mercadoria devolvida:"), d.qrIPIDevolvido, QStringLiteral("pdevol"),
           QStringLiteral("edPDevol"));
    numero(fd, QStringLiteral("Valor do IPI devolvido:"), d.qrIPIDevolvido, QStringLiteral("vipidevol"),
           QStringLiteral("edVIPIDevol"));
    QWidget *importacao = nullptr;
    QWidget *ii = aba(importacao, QStringLiteral("Imposto de Importação"));
    QFormLayout *fi = Formulario(ii);
    for (const char *r : {"Base de Cálculo:", "Despesas Aduaneiras:", "Imposto de Importação:", "IOF:"})
        fi->addRow(new QLabel(QString::fromUtf8(r)));
    return fTabTributos;
}

// The order of the three calls matters: criaCamposIcms looks up the form of each panel in
// fPaineisIcms, which criaPaineisIcms fills.
void TdfmNfeGerencialAltera::criaIcms(QWidget *pagina)
{
    auto *v = new QVBoxLayout(pagina);
    criaSituacaoIcms(v);
    criaPaineisIcms(v);
    criaCamposIcms();
}

// The regime, the tax situation (CST or CSOSN) and the origin.
void TdfmNfeGerencialAltera::criaSituacaoIcms(QVBoxLayout *v)
{
    TdmNfeGerencial &d = *fDm;
    QFormLayout *topo = Formulario(new QWidget);
    v->addWidget(topo->parentWidget());
    // Has no dataset behind it (nullptr) and is locked: it only states the regime. regraRegime and
    // regraPaineisIcms read its text, so the wording in kOpcoesRegime must keep matching the
    // literal they compare with.
    cmbRegimeICMS =
        lista(topo, QStringLiteral("Regime:"), nullptr, QString(), QStringLiteral("cmbRegimeICMS"), kOpcoesRegime);
    fTravaveis.removeAll(cmbRegimeICMS);
    cmbRegimeICMS->setEnabled(false);
    auto *situacao = new QWidget;
    auto *hs = new QHBoxLayout(situacao);
    hs->setContentsMargins(0, 0, 0, 0);
    // A throwaway carrier: listaConsulta adds what it creates to a form, but these two lists have
    // to share one row. Adding them to hs gives them situacao as parent, and destroying a layout
    // does not delete the widgets it arranged, so both outlive tmp.
    QFormLayout tmp;
    cmbCstICMS = listaConsulta(&tmp, QString(), d.qrICMS, QStringLiteral("cst"), QStringLiteral("cmbCstICMS"),
                               d.qrICMSCombo, QStringLiteral("codigo"), QStringLiteral("descricao"));
    cmbCsosnICMS = listaConsulta(&tmp, QString(), d.qrICMS, QStringLiteral("csosn"), QStringLiteral("cmbCsosnICMS"),
                                 d.qrCSOSNCombo, QStringLiteral("codigo"), QStringLiteral("descricao"));
    // Both lists sit side by side in the same row, and regraRegime shows one and hides the other.
    // They write to different columns of qrICMS, cst and csosn.
    hs->addWidget(cmbCstICMS);
    hs->addWidget(cmbCsosnICMS);
    topo->addRow(QStringLiteral("Situação Tributária:"), situacao);
    lista(topo, QStringLiteral("Origem:"), d.qrICMS, QStringLiteral("orig"), QStringLiteral("cmbOrigem"),
          kOpcoesOrigem);
    // The fCarregando test keeps index changes made by the program while it fills the widgets from
    // counting as a choice of the user. Without it, loading a row could run the panel rule, which
    // may clear columns and save the row.
    for (QComboBox *c : {cmbCstICMS, cmbCsosnICMS})
        connect(c, &QComboBox::currentIndexChanged, this, [this] {
            if (!fCarregando)
                passo([this] { regraPaineisIcms(); });
        });
}

// The own and substitution groups with their automatic boxes, and the panels the tax situation shows.
void TdfmNfeGerencialAltera::criaPaineisIcms(QVBoxLayout *v)
{
    // Creates all panels once, empty and hidden. Later changes of the tax situation only toggle
    // their visibility, so the widgets and their bindings stay the same for the life of the page.
    auto *grupos = new QHBoxLayout;
    v->addLayout(grupos);
    gbICMS = new QGroupBox(QStringLiteral("ICMS"));
    gbICMS->setObjectName(QStringLiteral("gbICMS"));
    gbICMSST = new QGroupBox(QStringLiteral("ICMS ST"));
    gbICMSST->setObjectName(QStringLiteral("gbICMSST"));
    grupos->addWidget(gbICMS);
    grupos->addWidget(gbICMSST);
    auto *vl = new QVBoxLayout(gbICMS);
    auto *vr = new QVBoxLayout(gbICMSST);
    chkAutomaticoICMS = new QCheckBox(QStringLiteral("Cáculo Automático"));
    chkAutomaticoICMS->setObjectName(QStringLiteral("chkAutomaticoICMS"));
    chkAutomaticoICMSST = new QCheckBox(QStringLiteral("Cáculo Automático"));
    chkAutomaticoICMSST->setObjectName(QStringLiteral("chkAutomaticoICMSST"));
    // Both boxes start ticked, so leaving a field recalculates until the user opts out. They are
    // put on fTravaveis by hand because they are created here directly.
    for (QCheckBox *c : {chkAutomaticoICMS, chkAutomaticoICMSST})
    {
        c->setChecked(true);
        fTravaveis << c;
    }
    vl->addWidget(chkAutomaticoICMS);
    vr->addWidget(chkAutomaticoICMSST);

    // The vector is indexed by the numeric value of TPainelIcms, here and in the two places that
    // read it. kPaineisIcms therefore has to equal the number of panels: too small a value would
    // send criaCamposIcms outside the vector.
    fPaineisIcms.resize(kPaineisIcms);
    // Panels are added in enum order, which thus fixes their order on the screen. The box is
    // chosen by GrupoST with one exception: piAliquotaConsumidorFinal goes to the left-hand box
    // with the own ICMS.
    for (int i = 0; i < kPaineisIcms; ++i)
    {
        auto *p = new QWidget;
        p->setObjectName(QStringLiteral("pnlIcms%1").arg(i));
        // The form put on the panel here is the one criaCamposIcms fetches back with a
        // static_cast; another layout type would make that cast invalid.
        Formulario(p)->setContentsMargins(0, 0, 0, 0);
        fPaineisIcms[i] = p;
        (GrupoST(TPainelIcms(i)) && TPainelIcms(i) != TPainelIcms::piAliquotaConsumidorFinal ? vr : vl)->addWidget(p);
        p->setVisible(false);
    }
    // The stretch takes up the space left by hidden panels, so the visible ones stay together at
    // the top of each box.
    vl->addStretch();
    vr->addStretch();
}

// Each field of the ICMS table in its panel.
void TdfmNfeGerencialAltera::criaCamposIcms()
{
    // Turns the table into widgets: finds the panel's form, creates the editor the row asks for,
    // bound to qrICMS, and attaches the calculation where the panel takes part in one.
    TdmNfeGerencial &d = *fDm;
    for (const TCampoIcms &c : kCamposIcms)
    {
        // Valid because criaPaineisIcms gave each panel a QFormLayout; nothing checks the type at
        // run time.
        auto *f = static_cast<QFormLayout *>(fPaineisIcms[int(c.painel)]->layout());
        const QString rot = QString::fromUtf8(c.rotulo);
        const QString campo = QString::fromLatin1(c.campo);
        // The suffix keeps object names apart when a column is listed on both sides: vicmsdeson
        // gives edIcms_vicmsdeson in the own panel and edIcms_vicmsdeson_st in the substitution
        // panel.
        const QString nome =
            QStringLiteral("edIcms_") + campo + (GrupoST(c.painel) ? QStringLiteral("_st") : QString());
        switch (c.edicao)
        {
        case eiNumero:
        {
            QLineEdit *e = numero(f, rot, d.qrICMS, campo, nome);
            // The four numbers CalculaIcmsAutomatico works with. The FCP, deferral and credit
            // fields are left out and have to be typed.
            const bool proprio = c.painel == TPainelIcms::piReducaoBC || c.painel == TPainelIcms::piBaseBC ||
                                 c.painel == TPainelIcms::piAliquota || c.painel == TPainelIcms::piValor;
            const bool st = c.painel == TPainelIcms::piMargemST || c.painel == TPainelIcms::piReducaoBCST ||
                            c.painel == TPainelIcms::piBaseST || c.painel == TPainelIcms::piAliquotaST ||
                            c.painel == TPainelIcms::piValorST;
            // editingFinished comes from the user pressing Enter or leaving the field, not from
            // text set by the program, so a result written back to vbc or vicms does not start the
            // calculation again.
            if (proprio)
                connect(e, &QLineEdit::editingFinished, this, &TdfmNfeGerencialAltera::calculaIcms);
            // Leaving an own ICMS field runs calculaIcms alone; the ST figures are worked out when
            // one of their own five fields is left.
            if (st)
                connect(e, &QLineEdit::editingFinished, this, &TdfmNfeGerencialAltera::calculaIcmsST);
            break;
        }
        case eiModBC: lista(f, rot, d.qrICMS, campo, nome, kOpcoesModBC); break;
        case eiMotDes: lista(f, rot, d.qrICMS, campo, nome, kOpcoesMotDesIcms); break;
        case eiModBCST: lista(f, rot, d.qrICMS, campo, nome, kOpcoesModBCST); break;
        case eiMotDesST: lista(f, rot, d.qrICMS, campo, nome, kOpcoesMotDesIcmsST); break;
        case eiTexto: texto(f, rot, d.qrICMS, campo, nome); break;
        }
    }
}

// The lists are connected after creation, with the same fCarregando guard as on the ICMS page. The
// tax situation decides whether a calculation type can be chosen, and the calculation type decides
// which numbers can be typed.
void TdfmNfeGerencialAltera::criaIpi(QWidget *pagina)
{
    TdmNfeGerencial &d = *fDm;
    QFormLayout *f = Formulario(pagina);
    texto(f, QStringLiteral("Classe de enquadramento:"), d.qrIPI, QStringLiteral("clenq"),
          QStringLiteral("edIpiClEnq"));
    texto(f, QStringLiteral("Código de enquadramento:"), d.qrIPI, QStringLiteral("cenq"), QStringLiteral("edIpiCEnq"));
    cmbCstIPI =
        listaConsulta(f, QStringLiteral("Situação Tributária:"), d.qrIPI, QStringLiteral("cst"),
                      QStringLiteral("cmbCstIPI"), d.qrIPICombo, QStringLiteral("codigo"), QStringLiteral("descricao"));
    connect(cmbCstIPI, &QComboBox::currentIndexChanged, this, [this] {
        if (!fCarregando)
            regraCstIpi();
    });
    chkAutomaticoIPI = new QCheckBox(QStringLiteral("Cáculo Automático"));
    chkAutomaticoIPI->setObjectName(QStringLiteral("chkAutomaticoIPI"));
    chkAutomaticoIPI->setChecked(true);
    fTravaveis << chkAutomaticoIPI;
    f->addRow(chkAutomaticoIPI);
    texto(f, QStringLiteral("CNPJ do Produtor:"), d.qrIPI, QStringLiteral("cnpjprod"), QStringLiteral("edIpiCnpjProd"));
    texto(f, QStringLiteral("Código do selo de controle:"), d.qrIPI, QStringLiteral("cselo"),
          QStringLiteral("edIpiCSelo"));
    numero(f, QStringLiteral("Qtd. do selo de controle:"), d.qrIPI, QStringLiteral("qselo"),
           QStringLiteral("edIpiQSelo"), 0);
    // Unbound, so the chosen type is not stored by this widget. regraTipoCalculoIpi casts its
    // index to TTipoCalculo, which ties the order of kOpcoesTipoCalculoIPI to the order of that
    // enum.
    cmbTipoCalculoIPI = lista(f, QStringLiteral("Tipo de Calculo:"), nullptr, QString(),
                              QStringLiteral("cmbTipoCalculoIPI"), kOpcoesTipoCalculoIPI);
    connect(cmbTipoCalculoIPI, &QComboBox::currentIndexChanged, this, [this] {
        if (!fCarregando)
            regraTipoCalculoIpi();
    });
    // The columns are the same five that regraTipoCalculoIpi enables and clears. It finds them
    // again through fCampos by query and column name, so the two lists have to agree.
    const std::pair<const char *, const char *> campos[] = {{"Valor da base de cálculo:", "vbc"},
                                                            {"Alíquota:", "pipi"},
                                                            {"Qtd. total unidade padrão:", "qunid"},
                                                            {"Valor por unidade:", "vunid"},
                                                            {"Valor por IPI:", "vipi"}};
    for (const auto &c : campos)
    {
        QLineEdit *e = numero(f, QString::fromUtf8(c.first), d.qrIPI, QString::fromLatin1(c.second),
                              QStringLiteral("edIpi_") + QString::fromLatin1(c.second));
        // Base, rate and value start the automatic calculation, which is base by rate. Quantity
        // and value per unit do not take part in it. Since vipi itself is a trigger, a value typed
        // over it is replaced on leaving the field while the automatic box is ticked and a result
        // can be computed.
        if (QLatin1String(c.second) == QLatin1String("vbc") || QLatin1String(c.second) == QLatin1String("pipi") ||
            QLatin1String(c.second) == QLatin1String("vipi"))
            connect(e, &QLineEdit::editingFinished, this, &TdfmNfeGerencialAltera::calculaIpi);
    }
}

// Builds the page of PIS (pis true) or COFINS (false), each with an own line and an ST line. What
// differs is settled in the locals at the top; the rest is shared, so a change here affects both
// taxes.
void TdfmNfeGerencialAltera::criaContribuicao(QWidget *pagina, bool pis)
{
    TdmNfeGerencial &d = *fDm;
    TDBQuery *q = pis ? d.qrPIS : d.qrCOFINS;
    TDBQuery *st = pis ? d.qrPISST : d.qrCOFINSST;
    const QString nomeTributo = pis ? QStringLiteral("PIS") : QStringLiteral("COFINS");
    const QString aliquota = pis ? QStringLiteral("ppis") : QStringLiteral("pcofins");
    const QString valor = pis ? QStringLiteral("vpis") : QStringLiteral("vcofins");
    QFormLayout *f = Formulario(pagina);
    QComboBox *cst = listaConsulta(f, QStringLiteral("Situação Tributária:"), q, QStringLiteral("cst"),
                                   QStringLiteral("cmbCst") + nomeTributo, pis ? d.qrPISCombo : d.qrCOFINSCombo,
                                   QStringLiteral("codigo"), QStringLiteral("descricao"));
    (pis ? cmbCstPIS : cmbCstCOFINS) = cst;
    // The handlers capture this and pis by value. They run long after this method has returned, so
    // capturing its locals by reference would leave them dangling.
    connect(cst, &QComboBox::currentIndexChanged, this, [this, pis] {
        if (!fCarregando)
            regraCstContribuicao(pis);
    });
    auto *automatico = new QCheckBox(QStringLiteral("Cáculo Automático"));
    automatico->setObjectName(QStringLiteral("chkAutomatico") + nomeTributo);
    automatico->setChecked(true);
    fTravaveis << automatico;
    (pis ? chkAutomaticoPIS : chkAutomaticoCOFINS) = automatico;
    f->addRow(automatico);
    // Adds one line: a calculation type and five numbers bound to alvo. It may capture by
    // reference because it is called just below, before the locals go away; the connections made
    // inside it again capture by value.
    auto linha = [&](TDBQuery *alvo, bool linhaST, const QString &sufixo) {
        // The sufixo keeps the two lines apart: for PIS the lists are named cmbTipoCalculoPIS and
        // cmbTipoCalculoPISST. As on the IPI page, the index is later cast to TTipoCalculo.
        QComboBox *tipo = lista(f, QStringLiteral("Tipo de cálculo"), nullptr, QString(),
                                QStringLiteral("cmbTipoCalculo") + nomeTributo + sufixo, kOpcoesTipoCalculo);
        (pis ? (linhaST ? cmbTipoCalculoPISST : cmbTipoCalculoPIS)
             : (linhaST ? cmbTipoCalculoCOFINSST : cmbTipoCalculoCOFINS)) = tipo;
        connect(tipo, &QComboBox::currentIndexChanged, this, [this, pis, linhaST] {
            if (!fCarregando)
                regraTipoCalculo(pis, linhaST);
        });
        // The own and the ST line use the same column names in different queries. Only the rate
        // and the value are named after the tax, such as ppis and vpis against pcofins and
        // vcofins.
        const std::pair<QString, QString> campos[] = {
            {QStringLiteral("Valor da base de cálculo:"), QStringLiteral("vbc")},
            {QStringLiteral("Alíquota (percentual):"), aliquota},
            {QStringLiteral("alíquota (em reais):"), QStringLiteral("valiqprod")},
            {QStringLiteral("Quantidade vendida:"), QStringLiteral("qbcprod")},
            {QStringLiteral("Valor do %1%2:").arg(nomeTributo, linhaST ? QStringLiteral(" ST") : QString()), valor}};
        for (const auto &c : campos)
        {
            QLineEdit *e = numero(f, c.first, alvo, c.second,
                                  QStringLiteral("ed") + nomeTributo + sufixo + QLatin1Char('_') + c.second, 4);
            // The automatic calculation covers the own line only. ST amounts, the rate in reais
            // and the quantity sold are stored as typed.
            if (!linhaST && (c.second == QLatin1String("vbc") || c.second == aliquota || c.second == valor))
                connect(e, &QLineEdit::editingFinished, this, [this, pis] { calculaContribuicao(pis); });
        }
    };
    // The own line comes first with an empty suffix; the ST line then goes into the same form
    // below its heading.
    linha(q, false, QString());
    f->addRow(new QLabel(nomeTributo + QStringLiteral(" ST")));
    linha(st, true, QStringLiteral("ST"));
}

// The fields edit the single DIFAL row of the current item. Typing into them is not enough to
// store the row: the buttons below send it to the database through difalBotao.
void TdfmNfeGerencialAltera::criaDifal(QWidget *pagina)
{
    TDBQuery *q = fDm->qrNfe_nfe_det_prod_icmsufdest;
    QFormLayout *f = Formulario(pagina);
    const struct
    {
        const char *rotulo, *campo;
        int casas;
    } campos[] = {{"Valor da base de cálculo na UF do destinatário:", "vbcufdest", 2},
                  {"Percentual ICMS relativo ao FCP na UF de destino:", "pfcpufdest", 4},
                  {"Alíquota interna da UF do destinatário:", "picmsufdest", 4},
                  {"Alíquota interestadual:", "picmsinter", 4},
                  {"Percentual provisório de partilha:", "picmsinterpart", 4},
                  {"Valor ICMS relativo ao FCP da UF de destino:", "vfcpufdest", 2},
                  {"Valor ICMS de partilha para UF do destinatário:", "vicmsufdest", 2},
                  {"Valor ICMS de partilha para UF do remetente:", "vicmsufremet", 2}};
    for (const auto &c : campos)
        numero(f, QString::fromUtf8(c.rotulo), q, QString::fromLatin1(c.campo),
               QStringLiteral("edDifal_") + QString::fromLatin1(c.campo), c.casas);
    auto *botoes = new QWidget;
    auto *h = new QHBoxLayout(botoes);
    // The position in this array is the action number difalBotao switches on: 0 adds, 1 deletes, 2
    // recomputes, 3 edits, 4 confirms, 5 reloads. Moving an entry without moving its case would
    // put the wrong action behind a caption, and btnRecalculaDifalClick passes the 2 directly.
    const struct
    {
        const char *texto, *nome, *dica;
    } acoes[] = {{"Adicionar", "btnDifalAdicionar", "Adiciona nota referenciada"},
                 {"Excluir", "btnDifalExcluir", "Exclui registro de nota referenciada"},
                 {"Reprocessar", "btnDifalRecalcular", "Reprocessa Valores do Difal"},
                 {"Editar", "btnDifalEditar", ""},
                 {"Confirmar", "btnDifalConfirmar", ""},
                 {"Recarregar", "btnDifalRecarregar", ""}};
    // The bound 6 is the length of acoes and must grow with it. The index is captured by value, so
    // each button keeps its own number after the loop has moved on.
    for (int i = 0; i < 6; ++i)
        connect(botao(h, QString::fromUtf8(acoes[i].texto), QString::fromLatin1(acoes[i].nome),
                      QString::fromUtf8(acoes[i].dica)),
                &QPushButton::clicked, this, [this, i] { passo([this, i] { difalBotao(i); }); });
    f->addRow(botoes);
}

// Two tabs over two queries: the document totals in qrImpostoICMS and the withheld taxes in
// qrRetencaoImposto.
void TdfmNfeGerencialAltera::criaTotais(QWidget *pagina)
{
    TdmNfeGerencial &d = *fDm;
    auto *v = new QVBoxLayout(pagina);
    auto *abas = new QTabWidget;
    abas->setObjectName(QStringLiteral("pcTotais"));
    v->addWidget(abas);
    auto *icms = new QWidget;
    abas->addTab(icms, QStringLiteral("ICMS"));
    QFormLayout *f = Formulario(icms);
    // Soma_Totais writes these same columns, so a total typed here lasts until the next time the
    // items are summed. A column added to one list will usually be needed in the other.
    const std::pair<const char *, const char *> campos[] = {{"Valor Total dos Tributos:", "vtottrib"},
                                                            {"Total de ICMS:", "vicms"},
                                                            {"Base de Cálculo ICMS:", "vbc"},
                                                            {"Total de ICMS ST:", "vst"},
                                                            {"Base de Cálculo ICMS ST:", "vbcst"},
                                                            {"Total do frete:", "vfrete"},
                                                            {"Total dos produtos e serviços:", "vprod"},
                                                            {" ICMS partilha destinatário", "vicmsufdest"},
                                                            {"Total ICMS partilha rementete:", "vicmsufremet"},
                                                            {"Total do IPI:", "vipi"},
                                                            {"Total do II:", "vii"},
                                                            {"COFINS:", "vcofins"},
                                                            {"PIS:", "vpis"},
                                                            {"Total do desconto:", "vdesc"},
                                                            {"Total do seguro:", "vseg"},
                                                            {"Total ICMS desonerado:", "vicmsdeson"},
                                                            {"Outras despesas acessórias:", "voutro"},
                                                            {"Total da nota:", "vnf"},
                                                            {"ICMS relativo ao FCP da UF de destino:", "vfcpufdest"},
                                                            {"Total FCP Retido por ST", "vfcpst"},
                                                            {"Total FCP Fundo Combate a Pobreza", "vfcp"},
                                                            {"Total IPI Devolvido", "vipidevol"},
                                                            {"Total FCP Retido Anteriormente ST", "vfcpstret"}};
    for (const auto &c : campos)
        numero(f, QString::fromUtf8(c.first), d.qrImpostoICMS, QString::fromLatin1(c.second),
               QStringLiteral("edTot_") + QString::fromLatin1(c.second));
    auto *ret = new QWidget;
    abas->addTab(ret, QStringLiteral("Retenção de Tributos"));
    QFormLayout *fr = Formulario(ret);
    // Soma_Totais does not touch these columns: the withheld amounts come from what is typed or
    // already stored.
    const std::pair<const char *, const char *> retencoes[] = {{"Valor Retiro de COFINS:", "vretcofins"},
                                                               {"Valor retido de PIS:", "vretpis"},
                                                               {"Valor retiro de CSLL:", "vretcsll"},
                                                               {"Valor retido do IRRF:", "virrf"},
                                                               {"Base de Cálculo do IRRF:", "vbcirrf"},
                                                               {"Retenção da Prev. Social:", "vretprev"},
                                                               {"BC da Retenção da Prev. Social:", "vbcretprev"}};
    for (const auto &c : retencoes)
        numero(fr, QString::fromUtf8(c.first), d.qrRetencaoImposto, QString::fromLatin1(c.second),
               QStringLiteral("edRet_") + QString::fromLatin1(c.second));
}

// ---- page rules ----------------------------------------------------------------------------------------------

void TdfmNfeGerencialAltera::subPaginaProdutoMudou(int indice)
{
    // Loads what a sub-page needs the first time it is shown. The list and the additional
    // information page need nothing more here.
    QWidget *w = pcProdutos->widget(indice);
    if (w == fTabDadosProduto)
    {
        // An already open query is left alone, so coming back to the page does not read it again.
        if (!fDm->qrProdutos->active())
            fDm->qrProdutos->open();
    }
    else if (w == fTabTributos)
    {
        // Showing the outer page does not change the current tab of pcTributos, so its signal
        // stays silent. Without this call the tab that is already in front, ICMS at first, would
        // appear without its data and its rules.
        abaTributoMudou(pcTributos->currentIndex());
    }
}

// Opens the queries of the chosen tax tab and then applies that tab's rules. Tabs not named here,
// such as IPI, get no loading from this method.
void TdfmNfeGerencialAltera::abaTributoMudou(int indice)
{
    TdmNfeGerencial &d = *fDm;
    QWidget *w = pcTributos->widget(indice);
    // Opens a query only if it is closed. Reopening an open one on every tab change could lose
    // edits still in it.
    auto abre = [](TDBQuery *q) {
        if (!q->active())
            q->open();
    };
    if (w == fTabIcms)
    {
        // The two code lists are opened along with the ICMS row and before the rule runs, because
        // regraRegime goes on to regraPaineisIcms, which hides all panels and stops when qrICMS is
        // not active.
        for (TDBQuery *q : {d.qrICMS, d.qrICMSCombo, d.qrCSOSNCombo})
            abre(q);
        regraRegime();
    }
    else if (w == fTabPis || w == fTabCofins)
    {
        const bool pis = w == fTabPis;
        TDBQuery *q = pis ? d.qrPIS : d.qrCOFINS;
        abre(q);
        // An item without a PIS or COFINS row gets one as soon as its tab is shown, so that the
        // fields have a record to write to. With no item there is nothing to link the row to, and
        // none is created.
        if (q->isEmpty() && !d.qrDados->isEmpty())
        {
            q->append();
            // Setting the keys may make bound widgets reload; the flag keeps the list handlers
            // from running their rules on a row that is not complete yet.
            fCarregando = true;
            // The new id is drawn for the table the query updates, so the same line serves both
            // taxes.
            q->setValue(QStringLiteral("id"), NovoId(*fDm->conexao(), q->updatingTable()));
            q->setValue(QStringLiteral("id_nfe_det_prod"), d.qrDados->value(QStringLiteral("id")));
            fCarregando = false;
        }
        // The ST query has to be open before regraCstContribuicao, which leaves out the ST fields
        // when it finds that query closed.
        abre(pis ? d.qrPISST : d.qrCOFINSST);
        abre(pis ? d.qrPISCombo : d.qrCOFINSCombo);
        regraCstContribuicao(pis);
    }
    else if (w == fTabDifal || w == fTabIpiDevolvido)
    {
        // Both queries are read afresh each time their tab is shown, to pick up changes made
        // elsewhere. With updates still pending they are left as they are, since closing would put
        // those updates at risk.
        TDBQuery *q = w == fTabDifal ? d.qrNfe_nfe_det_prod_icmsufdest : d.qrIPIDevolvido;
        if (!q->updatesPending())
        {
            q->close();
            q->open();
        }
    }
}

// ---- items -----------------------------------------------------------------------------------------------------

bool TdfmNfeGerencialAltera::itemLigadoADocumento()
{
    // Returns true when the items may not be changed, after telling the user why. Callers just
    // return on true and need no message of their own. Both adding and deleting ask here first,
    // before any search or confirmation dialog.
    if (fDm->ItensLigadosADocumento(fIdNfe))
    {
        Mensagem(QStringLiteral("Existe documentos para esta nota fiscal, manutenção de produtos negada."),
                 MsgInformation);
        return true;
    }
    return false;
}

void TdfmNfeGerencialAltera::btnAdicionarProdutoClick()
{
    passo([this] { adicionaProduto(); });
}

void TdfmNfeGerencialAltera::adicionaProduto()
{
    // The steps run from the check to the search, the insert and the repositioning. Up to the
    // search nothing has been written, so the user can still give up without leaving a trace.
    if (itemLigadoADocumento())
        return;
    // produto receives the chosen code as text and is converted with toInt() for AdicionaItem;
    // descricao is required by the call but not used afterwards.
    QString produto, descricao;
    if (!PesquisaEscolhe([](TdfmPesquisar &p) { p.Pesquisar_produto(QString()); }, produto, descricao, this))
        return;
    // The rows of the item already written wait in the transaction: closing must ask.
    fAplicado = true;
    // The flag above is set before this call on purpose: if AdicionaItem fails halfway through,
    // the editor still knows that something may have been written. The returned number is the id
    // of the new row in qrDados, as the locate below shows.
    const int prod = fDm->AdicionaItem(fIdNfe, produto.toInt());
    // The insert did not go through qrDados, so the query must be read again before the new row
    // can be found in it. Locating it makes the new item the current one for the other pages.
    fDm->qrDados->refresh();
    fDm->qrDados->locate(QStringLiteral("id"), prod);
}

void TdfmNfeGerencialAltera::pDuplicaRegraFiscal(int origem, int destino)
{
    // Copies the taxes of one item to another directly in the database, so fAplicado has to be set
    // here too; otherwise closing the editor would not ask about the change.
    fDm->DuplicaTributos(origem, destino);
    fAplicado = true;
}

void TdfmNfeGerencialAltera::btnExcluirProdutoClick()
{
    passo([this] { excluiProduto(); });
}

void TdfmNfeGerencialAltera::excluiProduto()
{
    if (itemLigadoADocumento())
        return;
    TDBQuery *itens = fDm->qrDados;
    // With no current item the key reads below would yield 0 for both id_nfe_det and nitem, and
    // the delete would run with those values.
    if (itens->isEmpty())
    {
        Mensagem(QStringLiteral("Selecione um registro para ser excluído!"), MsgInformation);
        return;
    }
    // Any answer other than mrYes, including closing the box, leaves the item in place.
    if (Mensagem(QStringLiteral("Deseja realmente excluir este produto da nota?"), QStringLiteral("Atenção!"),
                 MsgQuestion, lSim) != mrYes)
        return;
    // The item goes whole: its product row and tax rows follow it (cascading keys); the items after it close up.
    const int det = itens->value(QStringLiteral("id_nfe_det")).toInt();
    // Position and key are copied into locals before the delete, while the cursor still stands on
    // the item.
    const int nitem = itens->value(QStringLiteral("nitem")).toInt();
    fDm->ExcluiItem(fIdNfe, det, nitem);
    fAplicado = true;
    // These queries may still hold edits for the item that is gone. Cancelling them keeps a later
    // save from trying to write to rows that no longer exist. Closed queries have nothing to
    // cancel and are skipped.
    for (TDBQuery *q : {fDm->qrNfeDet, fDm->qrIPIDevolvido, fDm->qrDadosProduto, fDm->qrICMS, fDm->qrIPI, fDm->qrPIS,
                        fDm->qrPISST, fDm->qrCOFINS, fDm->qrCOFINSST, fDm->qrNfe_nfe_det_prod_icmsufdest})
        if (q->active())
            q->cancelUpdates();
    itens->open();
}

void TdfmNfeGerencialAltera::pesquisaNcm()
{
    // The search returns code and description; the code goes to the dataset and both go to the
    // screen.
    QString codigo, descricao;
    if (!PesquisaEscolhe([](TdfmPesquisar &p) { p.Pesquisar_NCM(QString()); }, codigo, descricao, this))
    {
        edNCM->clear();
        return;
    }
    // The bare code is kept as a property because the visible text is a mix: a code X with
    // description Y is shown as "X - Y" and would have to be taken apart again.
    edNCM->setProperty("Tag", codigo);
    poe(fDm->qrDadosProduto, QStringLiteral("ncm"), codigo);
    edNCM->setText(codigo + QStringLiteral(" - ") + descricao);
}

// ---- ICMS ------------------------------------------------------------------------------------------------------

void TdfmNfeGerencialAltera::regraRegime()
{
    // Simples Nacional classifies by CSOSN and the normal regime by CST, so one of the two lists
    // is shown. Any text other than this exact one, an empty one included, counts as the normal
    // regime.
    const bool simples = cmbRegimeICMS->currentText() == QStringLiteral("1 - Simples Nacional");
    cmbCstICMS->setVisible(!simples);
    cmbCsosnICMS->setVisible(simples);
    // The panels depend on the regime as well as on the code, so they are worked out again after
    // each change of list.
    regraPaineisIcms();
}

void TdfmNfeGerencialAltera::regraPaineisIcms()
{
    // Shows the panels that fit the tax situation, clears columns that do not belong to it and
    // saves the row if it has changed. It therefore writes data as well as arranging the page,
    // which matters to anyone adding a call to it.
    TDBQuery *q = fDm->qrICMS;
    // Everything is hidden first, so that with a closed or empty query the method can simply
    // return and leave no fields without a record behind them.
    for (QWidget *p : fPaineisIcms)
        p->setVisible(false);
    gbICMS->setVisible(false);
    gbICMSST->setVisible(false);
    if (!q->active() || q->isEmpty())
        return;
    // Remembered because the refresh at the end reads the rows again and may leave the cursor on
    // another one.
    const QVariant marca = q->value(QStringLiteral("id"));
    const bool simples = cmbRegimeICMS->currentText() == QStringLiteral("1 - Simples Nacional");
    const TRegimeIcms regime = simples ? TRegimeIcms::riSimples : TRegimeIcms::riNormal;
    // The column read must match the regime: csosn for Simples and cst otherwise. Reading the
    // wrong one would choose the panels by a code that does not apply.
    const std::string codigo =
        q->value(simples ? QStringLiteral("csosn") : QStringLiteral("cst")).toString().toStdString();
    const TPaineisIcms paineis = PaineisIcms(regime, codigo);
    for (int i = 0; i < kPaineisIcms; ++i)
        fPaineisIcms[i]->setVisible(paineis.mostra(TPainelIcms(i)));
    // The two boxes are switched apart from their panels, so a box with nothing to show disappears
    // along with its automatic check box.
    gbICMS->setVisible(paineis.grupoIcms());
    gbICMSST->setVisible(paineis.grupoIcmsST());
    // Keeps amounts of an earlier tax situation from staying in the row once their panels are out
    // of sight. Text columns become an empty string and the others a zero amount, since a Currency
    // cannot be written to a text column.
    for (const TColunaIcms &c : ColunasIcmsALimpar(paineis))
    {
        const QString campo = QString::fromStdString(std::string(c.nome));
        poe(q, campo, c.texto ? QVariant(QString()) : DBValue(Currency()));
    }
    // True after the clearing above and also when the user has changed the row, for instance by
    // picking the code that led here. An unmodified row is neither written nor read again, so
    // merely looking at the tab costs no update.
    if (q->modified())
    {
        aplica(q);
        q->refresh();
        q->locate(QStringLiteral("id"), marca);
    }
}

void TdfmNfeGerencialAltera::calculaIcms()
{
    // Works on the values in the dataset rather than on the text of the widgets. With the box
    // unticked, or without a row, the typed figures stand.
    TDBQuery *q = fDm->qrICMS;
    if (!chkAutomaticoICMS->isChecked() || !q->active() || q->isEmpty())
        return;
    const Currency vprod = moeda(fDm->qrDadosProduto, QStringLiteral("vprod"));
    // Positional initialisation: the order must be that of the TIcmsProprio members, reduction,
    // base, rate and value. All four are Currency, so the compiler would not notice a swap.
    const TIcmsProprio antes{moeda(q, QStringLiteral("predbc")), moeda(q, QStringLiteral("vbc")),
                             moeda(q, QStringLiteral("picms")), moeda(q, QStringLiteral("vicms"))};
    const TIcmsProprio depois = CalculaIcmsAutomatico(vprod, antes);
    // Only a figure that really differs is written, so leaving a field without changing anything
    // does not mark the row as modified.
    if (depois.vbc != antes.vbc)
        poe(q, QStringLiteral("vbc"), DBValue(depois.vbc));
    if (depois.vicms != antes.vicms)
        poe(q, QStringLiteral("vicms"), DBValue(depois.vicms));
}

void TdfmNfeGerencialAltera::calculaIcmsST()
{
    TDBQuery *q = fDm->qrICMS;
    if (!chkAutomaticoICMSST->isChecked() || !q->active() || q->isEmpty())
        return;
    const Currency vprod = moeda(fDm->qrDadosProduto, QStringLiteral("vprod"));
    // Again positional: margin, reduction, base, rate and value of the substitution tax, in the
    // order TIcmsST declares them.
    const TIcmsST antes{moeda(q, QStringLiteral("pmvast")), moeda(q, QStringLiteral("predbcst")),
                        moeda(q, QStringLiteral("vbcst")), moeda(q, QStringLiteral("picmsst")),
                        moeda(q, QStringLiteral("vicmsst"))};
    // The own vicms of the row goes in as an input, so the result is only as current as that
    // figure. After a change to the own ICMS the ST value follows once this method has run again.
    const TIcmsST depois = CalculaIcmsSTAutomatico(vprod, moeda(q, QStringLiteral("vicms")), antes);
    if (depois.vbcst != antes.vbcst)
        poe(q, QStringLiteral("vbcst"), DBValue(depois.vbcst));
    if (depois.vicmsst != antes.vicmsst)
        poe(q, QStringLiteral("vicmsst"), DBValue(depois.vicmsst));
}

// ---- IPI -------------------------------------------------------------------------------------------------------

void TdfmNfeGerencialAltera::regraCstIpi()
{
    // The calculation type can be chosen only if the tax situation allows it and the document is
    // editable; fEditavel on its own never enables it.
    const bool habilitado = TipoCalculoIpiHabilitado(fDm->qrIPI->value(QStringLiteral("cst")).toString().toStdString());
    cmbTipoCalculoIPI->setEnabled(habilitado && fEditavel);
    if (!habilitado)
    {
        // Going back to the first type must stay silent. A signal would run regraTipoCalculoIpi,
        // which clears all five IPI numbers, although the user has only changed the tax situation.
        const QSignalBlocker b(cmbTipoCalculoIPI);
        cmbTipoCalculoIPI->setCurrentIndex(0);
    }
}

void TdfmNfeGerencialAltera::regraTipoCalculoIpi()
{
    // An empty list has the index -1, which is no valid type; qMax turns it into 0, so no
    // selection is treated as the first type.
    const TTipoCalculo tipo = TTipoCalculo(qMax(0, cmbTipoCalculoIPI->currentIndex()));
    const TCamposIpi campos = CamposIpi(tipo);
    const std::pair<const char *, bool> estados[] = {{"vbc", campos.vbc},
                                                     {"pipi", campos.pipi},
                                                     {"qunid", campos.qunid},
                                                     {"vunid", campos.vunid},
                                                     {"vipi", campos.vipi}};
    // Each of the five columns is cleared, also those that stay enabled: a new calculation type
    // starts from blank figures, not from those typed for the previous type.
    for (const auto &e : estados)
    {
        const QString campo = QString::fromLatin1(e.first);
        // The key is query name, dot, column, for example "qrIPI.vbc". The result is used without
        // a test, so criaIpi must have created each of the five fields before this runs.
        fCampos.value(QStringLiteral("qrIPI.") + campo)->setEnabled(e.second);
        limpa(fDm->qrIPI, campo);
    }
}

void TdfmNfeGerencialAltera::calculaIpi()
{
    TDBQuery *q = fDm->qrIPI;
    if (!chkAutomaticoIPI->isChecked() || !q->active() || q->isEmpty())
        return;
    // ValorPorAliquota may return no value, and vipi then keeps what it has instead of being
    // overwritten with zero.
    if (const auto v = ValorPorAliquota(moeda(q, QStringLiteral("vbc")), moeda(q, QStringLiteral("pipi"))))
        poe(q, QStringLiteral("vipi"), DBValue(*v));
}

// ---- PIS and COFINS --------------------------------------------------------------------------------------------

void TdfmNfeGerencialAltera::regraCstContribuicao(bool pis)
{
    TdmNfeGerencial &d = *fDm;
    TDBQuery *q = pis ? d.qrPIS : d.qrCOFINS;
    TDBQuery *st = pis ? d.qrPISST : d.qrCOFINSST;
    // The row's cst drives the whole rule, so nothing can be decided while the query is closed. An
    // empty ST query is no obstacle: the ST part is tested separately below.
    if (!q->active())
        return;
    const TContribuicao tributo = pis ? TContribuicao::tcPis : TContribuicao::tcCofins;
    const TRegraCstContribuicao regra =
        RegraCstContribuicao(tributo, q->value(QStringLiteral("cst")).toString().toStdString());
    QComboBox *tipo = pis ? cmbTipoCalculoPIS : cmbTipoCalculoCOFINS;
    QComboBox *tipoST = pis ? cmbTipoCalculoPISST : cmbTipoCalculoCOFINSST;
    // Applies a state to a calculation type list. ecInalterado touches nothing, the two "Vazio"
    // states also go back to the first entry, and any state not counted as enabled disables the
    // list. Enabling also needs fEditavel.
    auto combo = [this](QComboBox *c, TEstadoCampo e) {
        if (e == TEstadoCampo::ecInalterado)
            return;
        const bool habilitado = e == TEstadoCampo::ecHabilitado || e == TEstadoCampo::ecHabilitadoVazio;
        c->setEnabled(habilitado && fEditavel);
        if (e == TEstadoCampo::ecDesabilitadoVazio || e == TEstadoCampo::ecHabilitadoVazio)
        {
            // Without the blocker the reset would run regraTipoCalculo in the middle of this rule,
            // and the two would set the same fields in turn.
            const QSignalBlocker b(c);
            c->setCurrentIndex(0);
        }
    };
    combo(tipo, regra.tipoCalculo);
    combo(tipoST, regra.tipoCalculoST);
    // Puts the ST row into edit or insert state when the rule asks for it, before the fields of
    // that line are cleared further down.
    if (regra.editaLinhaST && st->active())
        editaOuInsere(st);
    const QString aliquota = pis ? QStringLiteral("ppis") : QStringLiteral("pcofins");
    const QString valor = pis ? QStringLiteral("vpis") : QStringLiteral("vcofins");
    // Applies a set of states to the five fields of one line: first whether the widget accepts
    // input, then whether the column is emptied. The tax-specific column names come from the
    // enclosing method by reference, which holds since the lambda is used only here.
    auto aplicaCampos = [this, &aliquota, &valor](TDBQuery *alvo, const TCamposContribuicao &c) {
        const std::pair<QString, TEstadoCampo> campos[] = {{QStringLiteral("vbc"), c.vbc},
                                                           {aliquota, c.aliquota},
                                                           {QStringLiteral("valiqprod"), c.valiqprod},
                                                           {QStringLiteral("qbcprod"), c.qbcprod},
                                                           {valor, c.valor}};
        for (const auto &[campo, e] : campos)
        {
            if (e == TEstadoCampo::ecInalterado)
                continue;
            // Keys look like "qrPISST.vbc", so the object name of the query has to match the one
            // the field was registered under. A column without a widget is passed over, but its
            // value can still be cleared.
            if (QLineEdit *w = fCampos.value(alvo->objectName() + QLatin1Char('.') + campo))
                w->setEnabled(e == TEstadoCampo::ecHabilitado || e == TEstadoCampo::ecHabilitadoVazio);
            if (e == TEstadoCampo::ecHabilitadoVazio || e == TEstadoCampo::ecDesabilitadoVazio)
                limpa(alvo, campo);
        }
    };
    // The own line is known to be open at this point. The ST line is checked first, because this
    // version of the lambda clears columns without looking at the query.
    aplicaCampos(q, regra.campos);
    if (st->active())
        aplicaCampos(st, regra.camposST);
}

// Runs when the user picks a calculation type in either line of PIS or COFINS. linhaST tells which
// of the two lists changed; a change in the own line can also alter the ST line, through
// tipoCalculoST and camposST.
void TdfmNfeGerencialAltera::regraTipoCalculo(bool pis, bool linhaST)
{
    TdmNfeGerencial &d = *fDm;
    TDBQuery *q = pis ? d.qrPIS : d.qrCOFINS;
    TDBQuery *st = pis ? d.qrPISST : d.qrCOFINSST;
    const QString cst = q->value(QStringLiteral("cst")).toString();
    QComboBox *c = pis ? (linhaST ? cmbTipoCalculoPISST : cmbTipoCalculoPIS)
                       : (linhaST ? cmbTipoCalculoCOFINSST : cmbTipoCalculoCOFINS);
    // Same guard as for the IPI: an index of -1 becomes 0, the first type.
    const TTipoCalculo tipo = TTipoCalculo(qMax(0, c->currentIndex()));
    // For PIS the row is put into edit or insert state up front: the own line only when it has no
    // row yet, the ST line whenever its query is open. COFINS takes neither branch.
    if (pis && !linhaST && q->active() && q->isEmpty())
        editaOuInsere(q);
    if (pis && linhaST && st->active())
        editaOuInsere(st);
    // The outcome depends on four things together: the tax, the line, the type and the tax
    // situation of the own row. The ST line has no tax situation of its own here; cst is read from
    // q for both.
    const TRegraTipoCalculo regra = RegraTipoCalculoContribuicao(pis ? TContribuicao::tcPis : TContribuicao::tcCofins,
                                                                 linhaST, tipo, cst.toStdString());
    const QString aliquota = pis ? QStringLiteral("ppis") : QStringLiteral("pcofins");
    const QString valor = pis ? QStringLiteral("vpis") : QStringLiteral("vcofins");
    // Unlike the lambda in regraCstContribuicao, this one tests whether the query is open before
    // clearing. It can therefore be called for a closed ST query, and then only the widgets
    // change.
    auto aplicaCampos = [this, &aliquota, &valor](TDBQuery *alvo, const TCamposContribuicao &cc) {
        const std::pair<QString, TEstadoCampo> campos[] = {{QStringLiteral("vbc"), cc.vbc},
                                                           {aliquota, cc.aliquota},
                                                           {QStringLiteral("valiqprod"), cc.valiqprod},
                                                           {QStringLiteral("qbcprod"), cc.qbcprod},
                                                           {valor, cc.valor}};
        for (const auto &[campo, e] : campos)
        {
            if (e == TEstadoCampo::ecInalterado)
                continue;
            if (QLineEdit *w = fCampos.value(alvo->objectName() + QLatin1Char('.') + campo))
                w->setEnabled(e == TEstadoCampo::ecHabilitado || e == TEstadoCampo::ecHabilitadoVazio);
            if (alvo->active() && (e == TEstadoCampo::ecHabilitadoVazio || e == TEstadoCampo::ecDesabilitadoVazio))
                limpa(alvo, campo);
        }
    };
    // campos applies to the line whose list was changed.
    aplicaCampos(linhaST ? st : q, regra.campos);
    if (regra.tipoCalculoST != TEstadoCampo::ecInalterado)
    {
        QComboBox *cst2 = pis ? cmbTipoCalculoPISST : cmbTipoCalculoCOFINSST;
        cst2->setEnabled(regra.tipoCalculoST == TEstadoCampo::ecHabilitado && fEditavel);
    }
    // Comes second on purpose or not, the order has an effect: when linhaST is true both sets go
    // to the ST line, and where both name a state for a field, camposST has the last word.
    aplicaCampos(st, regra.camposST);
}

void TdfmNfeGerencialAltera::calculaContribuicao(bool pis)
{
    // The same pattern as calculaIpi for the own line of either tax: base by rate, and no write
    // when ValorPorAliquota has no result. The box and the queries are picked by pis.
    TDBQuery *q = pis ? fDm->qrPIS : fDm->qrCOFINS;
    QCheckBox *automatico = pis ? chkAutomaticoPIS : chkAutomaticoCOFINS;
    if (!automatico->isChecked() || !q->active() || q->isEmpty())
        return;
    const QString aliquota = pis ? QStringLiteral("ppis") : QStringLiteral("pcofins");
    if (const auto v = ValorPorAliquota(moeda(q, QStringLiteral("vbc")), moeda(q, aliquota)))
        poe(q, pis ? QStringLiteral("vpis") : QStringLiteral("vcofins"), DBValue(*v));
}

// ---- totals and DIFAL ------------------------------------------------------------------------------------------

void TdfmNfeGerencialAltera::Soma_Totais()
{
    TdmNfeGerencial &d = *fDm;
    // The grid is locked while the items are read, so the user cannot move to another row in the
    // meantime.
    grdItens->setEnabled(false);
    const std::vector<TItemTotais> itens = d.ItensParaTotais(fIdNfe);
    // The leading :: calls the free function that does the adding. Without it the name would
    // resolve to this method, which takes no argument.
    const TTotaisIcmsTot tot = ::Soma_Totais(itens);
    grdItens->setEnabled(true);

    TDBQuery *q = d.qrImpostoICMS;
    if (!q->active())
        q->open();
    // A document may not have a totals row yet, so the query is either edited or given a new row.
    // From here to aplica the row stays in that state.
    editaOuInsere(q);
    // A null id marks a row that has just been inserted. An existing row keeps its id and its link
    // to the document, so running the sum again updates it instead of creating another.
    if (q->value(QStringLiteral("id")).isNull())
        q->setValue(QStringLiteral("id"), NovoId(*fDm->conexao(), QStringLiteral("nfe_total_icmstot")));
    if (q->value(QStringLiteral("id_nfe")).isNull())
        q->setValue(QStringLiteral("id_nfe"), fIdNfe);
    // Column and total side by side; the columns are those shown on the ICMS tab of the totals
    // page. A total left out here would keep its old value in the row without any error.
    const std::pair<const char *, Currency> valores[] = {{"vbc", tot.vbc},
                                                         {"vicms", tot.vicms},
                                                         {"vicmsdeson", tot.vicmsdeson},
                                                         {"vbcst", tot.vbcst},
                                                         {"vst", tot.vst},
                                                         {"vprod", tot.vprod},
                                                         {"vfrete", tot.vfrete},
                                                         {"vseg", tot.vseg},
                                                         {"vdesc", tot.vdesc},
                                                         {"vii", tot.vii},
                                                         {"vipi", tot.vipi},
                                                         {"vpis", tot.vpis},
                                                         {"vcofins", tot.vcofins},
                                                         {"voutro", tot.voutro},
                                                         {"vnf", tot.vnf},
                                                         {"vtottrib", tot.vtottrib},
                                                         {"vfcpufdest", tot.vfcpufdest},
                                                         {"vicmsufdest", tot.vicmsufdest},
                                                         {"vicmsufremet", tot.vicmsufremet},
                                                         {"vfcp", tot.vfcp},
                                                         {"vfcpst", tot.vfcpst},
                                                         {"vfcpstret", tot.vfcpstret},
                                                         {"vipidevol", tot.vipidevol}};
    for (const auto &[campo, valor] : valores)
        q->fieldByName(QString::fromLatin1(campo)).setAsCurrency(valor);
    // Sent to the database right away, so the stored totals do not wait for the user to save the
    // page.
    aplica(q);
}

void TdfmNfeGerencialAltera::btnRecalculaDifalClick()
{
    // The 2 is the recompute action, the same one the "Reprocessar" button of the DIFAL tab sends.
    passo([this] { difalBotao(2); });
}

void TdfmNfeGerencialAltera::difalBotao(int acao)
{
    TdmNfeGerencial &d = *fDm;
    TDBQuery *q = d.qrNfe_nfe_det_prod_icmsufdest;
    // Each action works on the DIFAL row of the current item, so without an item there is nothing
    // to do.
    if (d.qrDados->isEmpty())
        return;
    // Taken once at the start, so the link written later is that of the item the action began
    // with, whatever the refreshes in between do.
    const QVariant produto = d.qrDados->value(QStringLiteral("id"));
    // Makes the row ready to be written: edit or insert state, an id if it has none, and the link
    // to the item. It can be called again on the same row, since an existing id is kept.
    auto preparaLinha = [this, q, &produto] {
        editaOuInsere(q);
        if (q->value(QStringLiteral("id")).isNull())
            q->setValue(QStringLiteral("id"), NovoId(*fDm->conexao(), QStringLiteral("nfe_det_prod_icmsufdest")));
        // Written each time, also for an existing row, where it sets the link it should already
        // have.
        q->setValue(QStringLiteral("id_nfe_det_prod"), produto);
    };
    // Every post of this group goes to the database at once (in the editor's transaction).
    auto grava = [this, q] {
        // An open edit is posted first, as aplica sends on only what has reached the query's
        // pending updates.
        if (q->modified())
            q->post();
        aplica(q);
    };
    switch (acao)
    {
    case 0: // add
        // Adding leaves the row open for typing and saves nothing; "Confirmar" does that. If the
        // item already has a DIFAL row, that row is edited, so no second one is created.
        q->refresh();
        preparaLinha();
        break;
    case 1: // delete
        // Deleting takes effect in the database at once and asks for no confirmation, unlike the
        // deletion of an item.
        if (!q->isEmpty())
        {
            q->deleteRecord();
            aplica(q);
        }
        break;
    case 2: // recompute
    {
        // Gathers the figures from the recipient, the document header, the ICMS, the IPI and the
        // product row as the queries hold them now. Tax values should be up to date before this is
        // called.
        TEntradaDifal e;
        e.indiedest = d.qrDestinatario->value(QStringLiteral("indiedest")).toInt();
        e.cmunDestino = d.qrDestinatario->value(QStringLiteral("cmun")).toInt();
        e.iddest = d.qrNFEIDE->value(QStringLiteral("iddest")).toInt();
        // Only the year counts for the calculation. A missing date gives an invalid QDate, whose
        // year is 0.
        e.anoEmissao = d.qrNFEIDE->value(QStringLiteral("demi")).toDate().year();
        // A setting per company that goes into the calculation as a flag: it concerns whether the
        // DIFAL base equals the ICMS base, which is why vbcIcms is passed along with the product,
        // freight and other amounts.
        e.baseIgualBaseIcms = ParametroBool(PAR_FISCAL_NFE_BASE_DE_CALCULO_DIFAL_VALOR_BASE_DE_CALCULO_ICMS_EMP,
                                            d.qrNfe->value(QStringLiteral("id_empresa")).toInt());
        e.vbcIcms = moeda(d.qrICMS, QStringLiteral("vbc"));
        e.vipi = moeda(d.qrIPI, QStringLiteral("vipi"));
        e.vprod = moeda(d.qrDadosProduto, QStringLiteral("vprod"));
        e.vfrete = moeda(d.qrDadosProduto, QStringLiteral("vfrete"));
        e.voutro = moeda(d.qrDadosProduto, QStringLiteral("voutro"));
        const TResultadoDifal r = CalculaDifal(e, d.AliquotasDifal(), d.PorcentagensDifal());
        // There are three outcomes. An error is shown to the user; a result that is neither error
        // nor calculated ends silently; only a calculated one goes on to the write. In the first
        // two cases the stored row stays as it was.
        if (r.situacao == TResultadoDifal::sdErro)
        {
            Mensagem(QString::fromStdString(r.mensagem), MsgInformation);
            return;
        }
        if (r.situacao != TResultadoDifal::sdCalculado)
            return;
        // The row is touched only from here on, with a usable result in hand. It is read again
        // first so that an existing one is found and updated.
        q->refresh();
        preparaLinha();
        // The same eight columns the DIFAL tab shows, so a recompute replaces each figure typed by
        // hand there.
        const std::pair<const char *, Currency> valores[] = {
            {"vbcufdest", r.difal.vbcufdest},           {"pfcpufdest", r.difal.pfcpufdest},
            {"picmsufdest", r.difal.picmsufdest},       {"picmsinter", r.difal.picmsinter},
            {"picmsinterpart", r.difal.picmsinterpart}, {"vfcpufdest", r.difal.vfcpufdest},
            {"vicmsufdest", r.difal.vicmsufdest},       {"vicmsufremet", r.difal.vicmsufremet}};
        for (const auto &[campo, valor] : valores)
            q->fieldByName(QString::fromLatin1(campo)).setAsCurrency(valor);
        grava();
        break;
    }
    case 3: // edit
        // With no row there is nothing to edit, and "Adicionar" has to be used first.
        if (!q->isEmpty())
            q->edit();
        break;
    case 4: // confirm
        // Confirming without changes does nothing. preparaLinha runs again because the user may
        // have started the row by typing into a field, in which case id and link are still
        // missing.
        if (q->modified())
        {
            preparaLinha();
            grava();
        }
        break;
    default: // reload
        // Closing and opening drops what was typed but not confirmed and shows the stored row. As
        // the default branch it would also catch any number without a case of its own.
        q->close();
        q->open();
    }
}
