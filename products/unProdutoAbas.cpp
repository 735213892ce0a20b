// unProdutoAbas: the product register's detail tabs.
#include "products/unProdutoAbas.h"

#include "core/data/DBConnection.h"
#include "core/uEditNumero.h"
#include "core/uMensagem.h"
#include "core/uRotinas.h"
#include "core/unDM.h"
#include "core/unPesquisar.h"
#include "products/uEtiquetaEpl2.h"
#include "products/uProdutosUi.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSignalBlocker>
#include <QTabWidget>
#include <QTableWidget>
#include <QVBoxLayout>

namespace
{
// The produto_dado columns that the register's tabs edit beyond the three of its main query.
constexpr const char *kDado[] = {"pro_dad_aplicacao", "pro_dad_informacao_adicional", "pro_dad_periodicidade_dias",
                                 "pro_dad_numero_usos", "pro_dad_exige_marcacao_animal", "pro_dad_reserva_tipo",
                                 "pro_dad_reserva_repeticoes", "pro_dad_intervalo_repeticoes",
                                 // the basic tab's weights, unit conversion and barcode flag
                                 "pro_dad_peso_bruto", "pro_dad_peso_liquido", "pro_dad_conversao_quantidade",
                                 "pro_dad_quantidade_caixa", "id_unidade_medida_conversao",
                                 "pro_dad_codigo_barras_sem_gtin"};

// The nutrition tab's captions, in the order of kNutrientes.
constexpr const char *kRotulosNutricao[11] = {
    "Valor Calórico:", "Carboidratos:",    "Proteinas:", "Gorduras Totais:", "Gorduras Satu:", "Gorduras Trasn:",
    "Colesterol:",     "Fibra Alimentar:", "Sódio:",     "Cálcio:",          "Ferro:"};

QString por(int i)
{
    return QString::fromLatin1(kNutrientes[i].coluna) + QStringLiteral("_por");
}
QString vd(int i)
{
    return QString::fromLatin1(kNutrientes[i].coluna) + QStringLiteral("_vd");
}

// A control that works while the record is only shown, as the lists of the tabs do.
template <class W>
W *consulta(W *w)
{
    w->setProperty("consulta", true);
    return w;
}

QLineEdit *linha(QWidget *pai, QGridLayout *g, int l, int c, const char *rotulo)
{
    auto *e = new QLineEdit(pai);
    g->addWidget(new QLabel(QString::fromUtf8(rotulo), pai), l, c);
    g->addWidget(e, l, c + 1);
    return e;
}

void mostraFalha(const std::exception &e,
                 const QString &prefixo = QStringLiteral("Houve uma inconsistência durante o processo. Mensagem: "))
{
    Mensagem(prefixo + TextoErro(e), MsgError);
}
} // namespace

TAbasProduto::TAbasProduto(QTabWidget *abas) : QObject(abas), fAbas(abas)
{
    montaOutras(abas);
    montaLotes(abas);
    montaFornecedores(abas);
    montaServicos(abas);
    montaCompatibilidade(abas);
    montaNutricao(abas);

    connect(abas, &QTabWidget::currentChanged, this, [this] {
        if (fAbas->currentWidget() == fLotes)
            AtualizaLotes();
        else if (fAbas->currentWidget() == fFornecedores)
            AtualizaFornecedores();
    });
}

void TAbasProduto::montaOutras(QTabWidget *abas)
{
    // ---- "Outras Informações" ----
    auto *outras = new QWidget(abas);
    auto *go = new QGridLayout(outras);
    edAplicacao = linha(outras, go, 0, 0, "Aplicação do Produto:");
    edInfAdicional = linha(outras, go, 1, 0, "Inf. Adicional:");
    edPeriodicidade = linha(outras, go, 2, 0, "Periodicidade(Dias)");
    edNumeroUsos = linha(outras, go, 3, 0, "Nº Usos:");
    for (QLineEdit *e : {edPeriodicidade, edNumeroUsos})
        SomenteDigitos(e);
    chkExigeMarcacao = new QCheckBox(QStringLiteral("Exige marcação de Animal na Venda?"), outras);
    go->addWidget(chkExigeMarcacao, 4, 0, 1, 2);
    auto *reserva = new QGroupBox(QStringLiteral("Reserva da Agenda"), outras);
    auto *gr = new QGridLayout(reserva);
    gr->addWidget(new QLabel(QStringLiteral("Inicia Reserva a partir (I - Inicio, F - Final):"), reserva), 0, 0);
    cbReservaTipo = new QComboBox(reserva);
    cbReservaTipo->addItems({QStringLiteral("I"), QStringLiteral("F")});
    gr->addWidget(cbReservaTipo, 0, 1);
    edRepeticoes = linha(reserva, gr, 1, 0, "Qtd. Repetições:");
    edIntervalo = linha(reserva, gr, 2, 0, "Intervalo (Dias):");
    for (QLineEdit *e : {edRepeticoes, edIntervalo})
        SomenteDigitos(e);
    go->addWidget(reserva, 5, 0, 1, 2);
    go->setColumnStretch(1, 1);
    go->setRowStretch(6, 1);
    abas->addTab(outras, QStringLiteral("Outras Informações"));
}

void TAbasProduto::montaLotes(QTabWidget *abas)
{
    // ---- "Dados do Lote" ----
    fLotes = new QWidget(abas);
    auto *ll = new QVBoxLayout(fLotes);
    auto *empresa = new QHBoxLayout;
    empresa->addWidget(new QLabel(QStringLiteral("Empresa"), fLotes));
    cbEmpresaLote = consulta(new QComboBox(fLotes));
    for (const TItemLista &e : ModuloProduto().EmpresasAtivas())
        cbEmpresaLote->addItem(e.descricao, e.id);
    empresa->addWidget(cbEmpresaLote, 1);
    ll->addLayout(empresa);
    grdLotes = NovaGrade(fLotes, {QStringLiteral("Ativo"), QStringLiteral("CFOP"), QStringLiteral("Partida"),
                                  QStringLiteral("Lote"), QStringLiteral("Validade"), QStringLiteral("Fabricante"),
                                  QStringLiteral("Fabricação"), QStringLiteral("Local"), QStringLiteral("Empresa"),
                                  QStringLiteral("Nfe Entrada"), QStringLiteral("Saldo")});
    ll->addWidget(grdLotes, 1);
    filtroLotes = FiltroLinhas(grdLotes, ll);
    abas->addTab(fLotes, QStringLiteral("Dados do Lote"));
    connect(cbEmpresaLote, &QComboBox::currentIndexChanged, this, &TAbasProduto::AtualizaLotes);
}

void TAbasProduto::montaFornecedores(QTabWidget *abas)
{
    // ---- "Vínculo Produto / Fornecedor" ----
    fFornecedores = new QWidget(abas);
    auto *lf = new QVBoxLayout(fFornecedores);
    grdFornecedores = NovaGrade(fFornecedores, {QStringLiteral("Ativo"), QStringLiteral(" Fabricante"),
                                                QStringLiteral("Conversão"), QStringLiteral("UNI Fornecedor"),
                                                QStringLiteral("Data Criação"), QStringLiteral("Ultima Edição"),
                                                QStringLiteral("Fornecedor"), QStringLiteral("Fantasia")});
    lf->addWidget(grdFornecedores, 1);
    filtroFornecedores = FiltroLinhas(grdFornecedores, lf);
    abas->addTab(fFornecedores, QStringLiteral("Vínculo Produto / Fornecedor"));
}

void TAbasProduto::montaServicos(QTabWidget *abas)
{
    // ---- "Serviço Agenda" ----
    auto *servicos = new QWidget(abas);
    auto *ls = new QVBoxLayout(servicos);
    chkDependente = new QCheckBox(QStringLiteral("Produto Dependente ?"), servicos);
    ls->addWidget(chkDependente);
    auto *painel = new QGroupBox(QStringLiteral("Serviços da Agenda Vinculados ao Produto"), servicos);
    auto *lp = new QVBoxLayout(painel);
    auto *campo = new QHBoxLayout;
    campo->addWidget(new QLabel(QStringLiteral("Serviço Agenda:"), painel));
    edServico = CampoLeitura(painel);
    btnServico = new QPushButton(QStringLiteral("..."), painel);
    btnLimpaServico = new QPushButton(QStringLiteral("X"), painel);
    btnAdicionarServico = new QPushButton(QStringLiteral("Adicionar"), painel);
    btnRemoverServico = new QPushButton(QStringLiteral("Remover"), painel);
    campo->addWidget(edServico, 1);
    // The links are written at once, apart from the record's edition.
    for (QPushButton *b : {btnServico, btnLimpaServico, btnAdicionarServico, btnRemoverServico})
        campo->addWidget(consulta(b));
    lp->addLayout(campo);
    grdServicos = NovaGrade(painel, {QStringLiteral("[X]"), QStringLiteral("Serviço da Agenda")});
    grdServicos->horizontalHeader()->setSectionResizeMode(1, QHeaderView::Stretch);
    lp->addWidget(grdServicos, 1);
    ls->addWidget(painel, 1);
    abas->addTab(servicos, QStringLiteral("Serviço Agenda"));
    connect(btnServico, &QPushButton::clicked, this, [this] {
        int id = 0;
        QString nome;
        const int produto = fProduto;
        if (EscolhePesquisa(
                edServico->window(), [produto](TdfmPesquisar &p) { p.Pesquisar_Servico_Agenda(produto, true); },
                QStringLiteral("Serviço da Agenda"), id, nome))
            escolheServico(id, nome);
    });
    connect(btnLimpaServico, &QPushButton::clicked, this, [this] { escolheServico(0, QString()); });
    connect(btnAdicionarServico, &QPushButton::clicked, this, &TAbasProduto::AdicionaServico);
    connect(btnRemoverServico, &QPushButton::clicked, this, &TAbasProduto::RemoveServicos);
}

void TAbasProduto::montaCompatibilidade(QTabWidget *abas)
{
    // ---- "Compatibilidade" ----
    auto *compativeis = new QWidget(abas);
    auto *lc = new QVBoxLayout(compativeis);
    lblCompatibilidade = new QLabel(compativeis);
    lc->addWidget(lblCompatibilidade);
    lc->addWidget(Negrito(QStringLiteral("Compatibilidade vinculados ao Produto"), compativeis));
    grdCompatibilidade =
        NovaGrade(compativeis, {QStringLiteral("Código"), QStringLiteral("Produto"), QStringLiteral("Estoque")});
    grdCompatibilidade->horizontalHeader()->setSectionResizeMode(1, QHeaderView::Stretch);
    lc->addWidget(grdCompatibilidade, 1);
    abas->addTab(compativeis, QStringLiteral("Compatibilidade"));
}

void TAbasProduto::montaNutricao(QTabWidget *abas)
{
    // ---- "Informações Nutricional" ----
    fNutricao = new QWidget(abas);
    auto *gn = new QGridLayout(fNutricao);
    edTipoNutricao = linha(fNutricao, gn, 0, 0, "Tipo produto:");
    edIngredientes = linha(fNutricao, gn, 1, 0, "Ingredientes:");
    gn->removeWidget(edTipoNutricao);
    gn->addWidget(edTipoNutricao, 0, 1, 1, 5);
    gn->removeWidget(edIngredientes);
    gn->addWidget(edIngredientes, 1, 1, 1, 5);
    for (int i = 0; i < 11; ++i)
    {
        // Two nutrients a line: amount per portion and its share of the daily value.
        const int l = 2 + i / 2, c = (i % 2) * 4;
        edPorcao[i] = linha(fNutricao, gn, l, c, kRotulosNutricao[i]);
        edVd[i] = linha(fNutricao, gn, l, c + 2, "%VD(*):");
    }
    gn->setRowStretch(8, 1);
    abas->addTab(fNutricao, QStringLiteral("Informações Nutricional"));
}

void TAbasProduto::LeExtensoes(TProduto &p)
{
    if (p.id <= 0)
        return;
    const TDBResult d = ModuloProduto().LinhaExtensao(QStringLiteral("produto_dado"), p.id);
    if (!d.isEmpty())
        for (const char *c : kDado)
            p.dado.insert(QLatin1String(c), d.value(0, QLatin1String(c)));
    const TDBResult n = ModuloProduto().LinhaExtensao(QStringLiteral("produto_nutricao"), p.id);
    if (n.isEmpty())
        return;
    p.idNutricao = n.value(0, QStringLiteral("id")).toInt();
    for (const QString &c : {QStringLiteral("pro_nut_tipo_produto"), QStringLiteral("pro_nut_ingredientes")})
        p.nutricao.insert(c, n.value(0, c));
    for (int i = 0; i < 11; ++i)
    {
        p.nutricao.insert(por(i), n.value(0, por(i)));
        p.nutricao.insert(vd(i), n.value(0, vd(i)));
    }
}

void TAbasProduto::carrega(const TProduto &p)
{
    const auto d = [&p](const char *c) { return p.dado.value(QLatin1String(c)); };
    edAplicacao->setText(d("pro_dad_aplicacao").toString());
    edInfAdicional->setText(d("pro_dad_informacao_adicional").toString());
    edPeriodicidade->setText(d("pro_dad_periodicidade_dias").toString());
    edNumeroUsos->setText(d("pro_dad_numero_usos").toString());
    chkExigeMarcacao->setChecked(d("pro_dad_exige_marcacao_animal").toBool());
    cbReservaTipo->setCurrentText(d("pro_dad_reserva_tipo").toString() == QLatin1String("I") ? QStringLiteral("I")
                                                                                             : QStringLiteral("F"));
    edRepeticoes->setText(d("pro_dad_reserva_repeticoes").toString());
    edIntervalo->setText(d("pro_dad_intervalo_repeticoes").toString());
    edTipoNutricao->setText(p.nutricao.value(QStringLiteral("pro_nut_tipo_produto")).toString());
    edIngredientes->setText(p.nutricao.value(QStringLiteral("pro_nut_ingredientes")).toString());
    for (int i = 0; i < 11; ++i)
    {
        edPorcao[i]->setText(p.nutricao.value(por(i)).toString());
        edVd[i]->setText(p.nutricao.value(vd(i)).toString());
    }
    chkDependente->setChecked(p.dependente);
    fProduto = p.id;
    fCompatibilidade = p.compatibilidade.trimmed();
    AtualizaListas();
    escolheServico(0, QString());
    AtualizaServicos();
    AtualizaCompatibilidade();
    if (fAbas->currentWidget() == fLotes)
        AtualizaLotes();
    else if (fAbas->currentWidget() == fFornecedores)
        AtualizaFornecedores();
}

void TAbasProduto::preenche(TProduto &p) const
{
    p.dado.insert(QStringLiteral("pro_dad_aplicacao"), edAplicacao->text().trimmed());
    p.dado.insert(QStringLiteral("pro_dad_informacao_adicional"), edInfAdicional->text().trimmed());
    // The period is required by the table: an empty field is no period.
    p.dado.insert(QStringLiteral("pro_dad_periodicidade_dias"), edPeriodicidade->text().trimmed().toInt());
    p.dado.insert(QStringLiteral("pro_dad_numero_usos"), edNumeroUsos->text().trimmed());
    p.dado.insert(QStringLiteral("pro_dad_exige_marcacao_animal"), chkExigeMarcacao->isChecked());
    p.dado.insert(QStringLiteral("pro_dad_reserva_tipo"), cbReservaTipo->currentText());
    p.dado.insert(QStringLiteral("pro_dad_reserva_repeticoes"), edRepeticoes->text().trimmed().toInt());
    p.dado.insert(QStringLiteral("pro_dad_intervalo_repeticoes"), edIntervalo->text().trimmed().toInt());
    p.dependente = chkDependente->isChecked();
    QVariantMap n;
    n.insert(QStringLiteral("pro_nut_tipo_produto"), edTipoNutricao->text().trimmed());
    n.insert(QStringLiteral("pro_nut_ingredientes"), edIngredientes->text().trimmed());
    bool preenchida = !edTipoNutricao->text().trimmed().isEmpty() || !edIngredientes->text().trimmed().isEmpty();
    for (int i = 0; i < 11; ++i)
    {
        n.insert(por(i), edPorcao[i]->text().trimmed());
        n.insert(vd(i), edVd[i]->text().trimmed());
        preenchida = preenchida || !edPorcao[i]->text().trimmed().isEmpty() || !edVd[i]->text().trimmed().isEmpty();
    }
    // A product without facts gets no nutrition row; one that has a row keeps it updated, emptied or not.
    if (preenchida || p.idNutricao > 0)
        p.nutricao = n;
    else
        p.nutricao.clear();
}

void TAbasProduto::AtualizaLotes()
{
    grdLotes->setRowCount(0);
    if (fProduto <= 0 || cbEmpresaLote->currentIndex() < 0)
        return;
    const TDBResult r = ModuloProduto().LotesPorLocal(fProduto, cbEmpresaLote->currentData().toInt());
    PreencheGrade(grdLotes, r);
}

void TAbasProduto::AtualizaFornecedores()
{
    grdFornecedores->setRowCount(0);
    if (fProduto <= 0)
        return;
    const TDBResult r = ModuloProduto().FornecedoresProduto(fProduto);
    PreencheGrade(grdFornecedores, r);
}

void TAbasProduto::AtualizaServicos()
{
    grdServicos->setRowCount(0);
    fIdsServicos.clear();
    if (fProduto <= 0)
        return;
    const TDBResult r = ModuloProduto().ServicosDoProduto(fProduto);
    for (int i = 0; i < r.rows.size(); ++i)
    {
        fIdsServicos << r.value(i, QStringLiteral("id")).toInt();
        AdicionaLinha(grdServicos, {QString(), r.text(i, QStringLiteral("ser_age_descricao"))});
        auto *marca = grdServicos->item(grdServicos->rowCount() - 1, 0);
        marca->setFlags(Qt::ItemIsUserCheckable | Qt::ItemIsEnabled);
        marca->setCheckState(Qt::Unchecked);
    }
}

void TAbasProduto::AtualizaCompatibilidade()
{
    grdCompatibilidade->setRowCount(0);
    lblCompatibilidade->setText(QStringLiteral("Compatibilidade: ") + fCompatibilidade);
    if (fCompatibilidade.isEmpty())
        return;
    const TDBResult r = ModuloProduto().ProdutosCompativeis(fCompatibilidade);
    PreencheGrade(grdCompatibilidade, r);
}

void TAbasProduto::escolheServico(int id, const QString &descricao)
{
    fServico = id;
    edServico->setText(descricao);
}

bool TAbasProduto::AdicionaServico()
{
    if (fServico <= 0 || fProduto <= 0)
        return false;
    try
    {
        ModuloProduto().LigaServico(fProduto, fServico);
    }
    catch (const std::exception &e)
    {
        mostraFalha(e);
        return false;
    }
    escolheServico(0, QString());
    AtualizaServicos();
    return true;
}

int TAbasProduto::RemoveServicos()
{
    int removidos = 0;
    for (int i = 0; i < grdServicos->rowCount() && i < fIdsServicos.size(); ++i)
    {
        if (grdServicos->item(i, 0)->checkState() != Qt::Checked)
            continue;
        // Each link in its own transaction: a failure leaves that one and goes on with the next.
        try
        {
            ModuloProduto().DesligaServico(fIdsServicos[i]);
            ++removidos;
        }
        catch (const std::exception &e)
        {
            // The unlinking's own wording, without the blank after the colon.
            mostraFalha(e, QStringLiteral("Houve uma inconsistência durante o processo. Mensagem:"));
        }
    }
    AtualizaServicos();
    return removidos;
}

QWidget *TAbasProduto::PainelListas(QWidget *pai)
{
    auto *painel = new QGroupBox(QStringLiteral("Listas de Preços Ativas Para Este Produto"), pai);
    auto *l = new QVBoxLayout(painel);
    grdListas = consulta(NovaGrade(painel, {QStringLiteral("Empresa"), QStringLiteral("Lista"),
                                            QStringLiteral("Produto"), QStringLiteral("Preço Vista"),
                                            QStringLiteral("Preços Minimo"), QStringLiteral("Preço Prazo")}));
    grdListas->horizontalHeader()->setSectionResizeMode(2, QHeaderView::Stretch);
    l->addWidget(grdListas, 1);
    auto *editores = new QHBoxLayout;
    const auto preco = [&](const char *rotulo) {
        editores->addWidget(new QLabel(QString::fromUtf8(rotulo), painel));
        auto *e = consulta(new TEditNumero(painel));
        e->setDecimals(2);
        e->setRange(0, 999999999.99);
        e->setButtonSymbols(QAbstractSpinBox::NoButtons);
        e->setAlignment(Qt::AlignRight);
        editores->addWidget(e);
        return e;
    };
    edListaVista = preco("Preço Vista");
    edListaMinimo = preco("Preço Mínimo");
    edListaPrazo = preco("Preço Prazo");
    btnListaCancelar = consulta(new QPushButton(QStringLiteral("Cancelar"), painel));
    btnListaGravar = consulta(new QPushButton(QStringLiteral("Gravar"), painel));
    btnListaGravar->setToolTip(QStringLiteral("Gravar as alterações realizadas no registro"));
    editores->addWidget(btnListaCancelar);
    editores->addWidget(btnListaGravar);
    l->addLayout(editores);
    connect(grdListas, &QTableWidget::currentCellChanged, this, &TAbasProduto::mostraPrecoLista);
    connect(btnListaCancelar, &QPushButton::clicked, this, &TAbasProduto::mostraPrecoLista);
    connect(btnListaGravar, &QPushButton::clicked, this, &TAbasProduto::GravaPrecoLista);
    return painel;
}

void TAbasProduto::AtualizaListas()
{
    const QSignalBlocker b(grdListas);
    grdListas->setRowCount(0);
    fListas.clear();
    if (fProduto > 0)
    {
        const TDBResult r = ModuloProduto().ListasDoProduto(fProduto);
        for (int i = 0; i < r.rows.size(); ++i)
        {
            const Currency preco = r.currency(i, QStringLiteral("preco"));
            const Currency minimo = r.currency(i, QStringLiteral("minimo"));
            const Currency prazo = r.currency(i, QStringLiteral("prazo"));
            fListas << TPrecoListaProduto{r.integer(i, QStringLiteral("id")), preco, minimo, prazo};
            AdicionaLinha(grdListas,
                          {r.text(i, QStringLiteral("emp_fantasia")), r.text(i, QStringLiteral("lis_nome_lista")),
                           r.text(i, QStringLiteral("pro_descricao")), TextoMoeda(preco), TextoMoeda(minimo),
                           TextoMoeda(prazo)});
        }
        if (!fListas.isEmpty())
            grdListas->setCurrentCell(0, 0);
    }
    mostraPrecoLista();
}

void TAbasProduto::mostraPrecoLista()
{
    const int i = grdListas->currentRow();
    const bool ha = i >= 0 && i < fListas.size();
    MostraMoeda(edListaVista, ha ? fListas[i].vista : Currency());
    MostraMoeda(edListaMinimo, ha ? fListas[i].minimo : Currency());
    MostraMoeda(edListaPrazo, ha ? fListas[i].prazo : Currency());
}

bool TAbasProduto::GravaPrecoLista()
{
    const int i = grdListas->currentRow();
    if (i < 0 || i >= fListas.size())
        return false;
    try
    {
        ModuloProduto().GravaPrecoListaProduto(fListas[i].id, ValorMoeda(edListaVista), ValorMoeda(edListaMinimo),
                                               ValorMoeda(edListaPrazo));
    }
    catch (const std::exception &e)
    {
        mostraFalha(e);
        return false;
    }
    AtualizaListas();
    grdListas->setCurrentCell(i, 0);
    return true;
}
