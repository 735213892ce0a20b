// uJanelaEtiquetas: the label windows' shared fields, preview and list.
#include "products/uJanelaEtiquetas.h"
#include "core/catalogues/uParametros.h"
#include "core/catalogues/uConstantes.h"

#include "core/uMensagem.h"
#include "core/uParametro.h"
#include "core/uRotinas.h"
#include "core/unDM.h"
#include "core/unPesquisar.h"
#include "core/unPrincipal.h"
#include "devices/widgets/ZOVaBarCode.h"
#include "products/uCodigoBarras.h"
#include "products/uDadosEtiquetas.h"
#include "products/uProdutosUi.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QRadioButton>
#include <QTableWidget>
#include <QVBoxLayout>

namespace
{
// Runs the fields, preview and list of a label window. A product comes in by code, by search or
// through PreencheProduto, which fill the edits; Previa turns the edits into the preview, and
// Adiciona copies part of the label from the preview into etiquetas. The grid is redrawn from
// etiquetas by mostraLista, so a grid row number is also an index in that list. idProduto tells
// whether a generated barcode is also saved to a product, and barrasGravado is the text the
// barcode field is compared with to show the save button.
QString preco(double v)
{
    // The locale is fixed, so the text does not depend on the workstation's settings: 1234.5 gives
    // 1.234,50.
    return QLocale(QLocale::Portuguese, QLocale::Brazil).toString(v, 'f', 2).trimmed();
}

// The random digits of each barcode size: the code less its check digit.
int digitosAleatorios(const QString &tamanho)
{
    // The combo box offers 8, 12, 13 and 14, which give 7, 11, 12 and 13.
    return tamanho.toInt() - 1;
}

// A valid EAN-13: 13 digits whose last is the GS1 check digit of the first twelve.
bool ean13Valido(const QString &codigo)
{
    if (codigo.size() != 13)
        return false;
    int soma = 0;
    for (int i = 0; i < 13; ++i)
    {
        if (!codigo[i].isDigit())
            return false;
        // Counting from 0, digits at even positions weigh 1 and those at odd positions 3. For
        // 1234567890128 the sums are 26 and 22 x 3 = 66, together 92.
        if (i < 12)
            soma += codigo[i].digitValue() * (i % 2 ? 3 : 1);
    }
    // A sum of 92 asks for the check digit 8. The outer remainder turns 10 into 0 when the sum is
    // already a multiple of ten.
    return (10 - soma % 10) % 10 == codigo[12].digitValue();
}
} // namespace

// The builders must run before defineEmpresa, because it calls Previa, which reads widgets made by
// montaTopo, montaCamposProduto and montaPrevia.
TJanelaEtiquetas::TJanelaEtiquetas(QWidget *parent, const QString &quantidade) : QWidget(parent)
{
    auto *layout = new QVBoxLayout(this);
    montaTopo(layout);
    auto *meio = new QHBoxLayout;
    meio->addLayout(montaCamposProduto(), 3);
    meio->addWidget(montaPrevia(), 2);
    layout->addLayout(meio);
    montaLista(layout, quantidade);
    // The company and printer of the workstation.
    defineEmpresa(DM->getEmpresa(), NomeEmpresaEtiqueta(DM->getEmpresa()));
    edImpressora->setText(
        TParametro().lerChave(QStringLiteral("Impressoras"), QStringLiteral("IMPRESSORA_ETIQUETA_TERMICA")));
    // Connected last, so the texts set while building start no handler and each widget a handler
    // reads already exists.
    ligaSinais();
}

// Printer, company, what the label shows and the barcode size.
void TJanelaEtiquetas::montaTopo(QVBoxLayout *layout)
{
    auto *topo = new QGridLayout;
    LinhaBusca(this, topo, 0, 0, QStringLiteral("Impressora"), edImpressora, btnImpressora);
    LinhaBusca(this, topo, 1, 0, QStringLiteral("Empresa"), edEmpresa, btnEmpresa);
    chkEmpresaDescricao = new QCheckBox(QStringLiteral("Empresa na Descrição"), this);
    topo->addWidget(chkEmpresaDescricao, 1, 3);
    auto *imprimir = new QGroupBox(QStringLiteral("Imprimir "), this);
    auto *li = new QHBoxLayout(imprimir);
    rbPreco = new QRadioButton(QStringLiteral("Preço"), imprimir);
    rbCodigo = new QRadioButton(QStringLiteral("Código"), imprimir);
    rbCodigo->setChecked(true);
    li->addWidget(rbPreco);
    li->addWidget(rbCodigo);
    topo->addWidget(imprimir, 0, 4, 2, 1);
    auto *tamanho = new QGroupBox(QStringLiteral("Tamanho Codigo de Barras "), this);
    auto *lt = new QHBoxLayout(tamanho);
    cbTamanhoBarras = new QComboBox(tamanho);
    cbTamanhoBarras->addItems({QStringLiteral("8"), QStringLiteral("12"), QStringLiteral("13"), QStringLiteral("14")});
    cbTamanhoBarras->setCurrentText(QStringLiteral("13"));
    lt->addWidget(cbTamanhoBarras);
    topo->addWidget(tamanho, 0, 5, 2, 1);
    btnAleatorio = new QPushButton(QStringLiteral("Gerar Código Barras Aleatório"), this);
    topo->addWidget(btnAleatorio, 0, 6, 2, 1);
    topo->setColumnStretch(1, 1);
    layout->addLayout(topo);
}

// The product's code, description, barcode, price and quantity, with the window's own column below.
QVBoxLayout *TJanelaEtiquetas::montaCamposProduto()
{
    camposProduto = new QGridLayout;
    edCodigo = new QLineEdit(this);
    edDescricao = new QLineEdit(this);
    btnPesquisar = new QPushButton(QStringLiteral("..."), this);
    btnPesquisar->setFixedWidth(28);
    edBarras = new QLineEdit(this);
    SomenteDigitos(edBarras);
    btnSalvarBarras = new QPushButton(QStringLiteral("Salvar Código de Barras no produto"), this);
    // Hidden until the barcode field differs from barrasGravado; see the textChanged handler in
    // ligaSinais.
    btnSalvarBarras->setVisible(false);
    edPreco = new QLineEdit(this);
    edQuantidade = new QLineEdit(this);
    cbTipoPreco = new QComboBox(this);
    // PRAZO comes first and is therefore the price carregaProduto loads until the user picks
    // VISTA.
    cbTipoPreco->addItems({QStringLiteral("PRAZO"), QStringLiteral("VISTA")});
    const auto rotulo = [this](const char *t) { return new QLabel(QString::fromUtf8(t), this); };
    camposProduto->addWidget(rotulo("Código"), 0, 0);
    camposProduto->addWidget(edCodigo, 0, 1);
    camposProduto->addWidget(rotulo("Tipo Preço"), 0, 2);
    camposProduto->addWidget(cbTipoPreco, 0, 3);
    camposProduto->addWidget(rotulo("Descrição"), 1, 0);
    auto *descricao = new QHBoxLayout;
    descricao->addWidget(edDescricao, 1);
    descricao->addWidget(btnPesquisar);
    camposProduto->addLayout(descricao, 1, 1, 1, 3);
    camposProduto->addWidget(rotulo("Código de Barras"), 2, 0);
    camposProduto->addWidget(edBarras, 2, 1);
    camposProduto->addWidget(btnSalvarBarras, 2, 2, 1, 2);
    camposProduto->addWidget(rotulo("Preço"), 3, 0);
    camposProduto->addWidget(edPreco, 3, 1);
    camposProduto->addWidget(rotulo("Quantidade"), 3, 2);
    camposProduto->addWidget(edQuantidade, 3, 3);
    camposProduto->setColumnStretch(1, 1);
    camposProduto->setColumnStretch(3, 1);
    auto *esquerda = new QVBoxLayout;
    esquerda->addLayout(camposProduto);
    colunaExtra = new QVBoxLayout;
    esquerda->addLayout(colunaExtra);
    esquerda->addStretch();
    return esquerda;
}

QWidget *TJanelaEtiquetas::montaPrevia()
{
    auto *previa = new QGroupBox(QStringLiteral("Etiqueta"), this);
    auto *lp = new QVBoxLayout(previa);
    lblLinha1 = new QLabel(previa);
    lblLinha2 = new QLabel(previa);
    lblBarras = new QLabel(previa);
    lblPreco = new QLabel(previa);
    barPrevia = new TZOVaBarCode(previa);
    barPrevia->setTyp(btEAN13);
    barPrevia->setModul(2);
    barPrevia->setRatio(2);
    barPrevia->setMinimumHeight(60);
    // Previa shows the bars once the barcode field has text.
    barPrevia->setVisible(false);
    for (QWidget *w : std::initializer_list<QWidget *>{lblLinha1, lblLinha2, barPrevia, lblBarras, lblPreco})
        lp->addWidget(w);
    auto *bp = new QHBoxLayout;
    btnAdiciona = new QPushButton(QStringLiteral("Adiciona"), previa);
    btnLimpaCampos = new QPushButton(QStringLiteral("Limpa Campos"), previa);
    bp->addWidget(btnAdiciona);
    bp->addWidget(btnLimpaCampos);
    lp->addStretch();
    lp->addLayout(bp);
    previa->setMinimumWidth(300);
    return previa;
}

// The labels to print, and the print buttons the window adds below them.
void TJanelaEtiquetas::montaLista(QVBoxLayout *layout, const QString &quantidade)
{
    // The columns must stay in the order in which mostraLista writes its values.
    grdEtiquetas = NovaGrade(this, {QStringLiteral("Cod"), QStringLiteral("Descrição"), QStringLiteral("Descrição 2"),
                                    QStringLiteral("Código de Barras"), QStringLiteral("Preço"), quantidade});
    grdEtiquetas->horizontalHeader()->setSectionResizeMode(1, QHeaderView::Stretch);
    grdEtiquetas->setContextMenuPolicy(Qt::ActionsContextMenu);
    auto *ean8 = new QAction(QStringLiteral("Gerar código de barras 8 digitos (EAN8)"), grdEtiquetas);
    auto *ean13 = new QAction(QStringLiteral("Gerar código de barras 13 digitos (EAN13)"), grdEtiquetas);
    grdEtiquetas->addActions({ean8, ean13});
    layout->addWidget(grdEtiquetas, 1);
    botoesImpressao = new QHBoxLayout;
    btnLimparEtiquetas = new QPushButton(QStringLiteral("Limpar Etiquetas"), this);
    botoesImpressao->addWidget(btnLimparEtiquetas);
    botoesImpressao->addStretch();
    layout->addLayout(botoesImpressao);
    // The argument counts the digits without the check digit: 7 for an EAN-8 code, 12 for an
    // EAN-13.
    connect(ean8, &QAction::triggered, this, [this] { Mudar_Tipo_EAN(7); });
    connect(ean13, &QAction::triggered, this, [this] { Mudar_Tipo_EAN(12); });
}

void TJanelaEtiquetas::ligaSinais()
{
    connect(btnImpressora, &QPushButton::clicked, this, [] {
        // The workstation settings window belongs to the main frame: opened there, or brought to the front.
        if (dfmPrincipal)
            dfmPrincipal->abreJanela(QStringLiteral("TdfmParametrosLocal"));
    });
    connect(btnEmpresa, &QPushButton::clicked, this, [this] {
        int id = 0;
        QString nome;
        try
        {
            // A cancelled search clears the company: id 0 and an empty name go on to
            // defineEmpresa.
            if (!EscolhePesquisa(
                    this, [](TdfmPesquisar &p) { p.Pesquisar_Empresa(); }, QStringLiteral("Razão Social"), id, nome))
                id = 0, nome.clear();
        }
        catch (const std::exception &falha)
        {
            Reabre_Conexao_Auxliar();
            Mensagem(QStringLiteral("Ocorreu uma falha ao carregar a pesquisa  de empresa ao formulário, Motivo... ") +
                         TextoErro(falha),
                     MsgError);
            // Leaves before defineEmpresa, so the company chosen earlier stays after a failure.
            return;
        }
        defineEmpresa(id, nome);
    });
    connect(edCodigo, &QLineEdit::editingFinished, this, &TJanelaEtiquetas::CodigoSaida);
    connect(btnPesquisar, &QPushButton::clicked, this, &TJanelaEtiquetas::PesquisaProduto);
    connect(edBarras, &QLineEdit::textChanged, this, [this] {
        // The button shows while the field differs from the text last loaded, generated or saved.
        // Code that fills the field itself must therefore set barrasGravado first, or the button
        // would appear for a barcode the user has not changed.
        btnSalvarBarras->setVisible(edBarras->text() != barrasGravado);
        Previa();
    });
    connect(edPreco, &QLineEdit::textChanged, this, [this] { Previa(); });
    // One connection serves both radio buttons: they exclude each other, so choosing the price
    // also toggles this one.
    connect(rbCodigo, &QRadioButton::toggled, this, [this] { Previa(); });
    connect(chkEmpresaDescricao, &QCheckBox::toggled, this, [this] { Previa(); });
    connect(btnSalvarBarras, &QPushButton::clicked, this, &TJanelaEtiquetas::SalvaBarras);
    connect(btnAleatorio, &QPushButton::clicked, this, &TJanelaEtiquetas::GeraBarrasAleatorio);
    connect(btnAdiciona, &QPushButton::clicked, this, &TJanelaEtiquetas::Adiciona);
    connect(edQuantidade, &QLineEdit::returnPressed, this, &TJanelaEtiquetas::Adiciona);
    connect(btnLimpaCampos, &QPushButton::clicked, this, &TJanelaEtiquetas::LimpaCampos);
    connect(btnLimparEtiquetas, &QPushButton::clicked, this, &TJanelaEtiquetas::LimparEtiquetas);
    // A double click removes the label. The grid row can index etiquetas directly because
    // mostraLista redraws both in the same order.
    connect(grdEtiquetas, &QTableWidget::cellDoubleClicked, this, [this](int linha) {
        if (linha >= 0 && linha < etiquetas.size())
        {
            etiquetas.remove(linha);
            mostraLista();
        }
    });
}

// An id of 0 means no company; the id is shown as the tool tip of the name when there is one.
void TJanelaEtiquetas::defineEmpresa(int id, const QString &nome)
{
    idEmpresa = id;
    edEmpresa->setToolTip(id > 0 ? QString::number(id) : QString());
    edEmpresa->setText(nome);
    Previa();
}

// An id without a record leaves the fields as they are. With comFabricante false, as after a
// search by description, the manufacturer and brand fields are not touched.
void TJanelaEtiquetas::carregaProduto(int id, bool comFabricante)
{
    const TDBResult r = ProdutoEtiqueta(id);
    if (r.isEmpty())
        return;
    idProduto = id;
    edCodigo->setText(r.value(0, QStringLiteral("pro_codigo")).toString());
    // Set before the edit, so the textChanged handler finds both texts equal.
    barrasGravado = r.value(0, QStringLiteral("pro_cean")).toString();
    edBarras->setText(barrasGravado);
    // Needed although the handler does the same: when the field already holds this text, setText
    // sends no signal and a button left visible would stay.
    btnSalvarBarras->setVisible(false);
    edDescricao->setText(r.value(0, QStringLiteral("pro_descricao")).toString());
    // edFabricante is null in a window without manufacturer fields, so it is tested before use.
    if (comFabricante && edFabricante)
    {
        edFabricante->setText(r.value(0, QStringLiteral("pro_codigo_fabricante")).toString());
        edMarca->setText(r.value(0, QStringLiteral("mar_descricao")).toString());
    }
    const bool vista = cbTipoPreco->currentText() == QLatin1String("VISTA");
    edPreco->setText(
        TextoMoeda(r.currency(0, vista ? QStringLiteral("lis_pro_preco") : QStringLiteral("lis_pro_preco_prazo"))));
    // The quantity offered is the physical stock, without decimals: one label for each unit on
    // hand unless the user changes it.
    edQuantidade->setText(TextoNumero(r.value(0, QStringLiteral("estoque_fisico")).toDouble(), 0));
    Previa();
}

// Fills the fields from the caller's values without reading the product, so the price type chosen
// in the window plays no part. As in carregaProduto, barrasGravado is set before the edit.
void TJanelaEtiquetas::PreencheProduto(int id, const QString &codigo, const QString &barras, const QString &descricao,
                                       double valor, double quantidade)
{
    idProduto = id;
    edCodigo->setText(codigo);
    barrasGravado = barras;
    edBarras->setText(barras);
    edDescricao->setText(descricao);
    edPreco->setText(preco(valor));
    edQuantidade->setText(TextoNumero(quantidade, 0));
    Previa();
}

void TJanelaEtiquetas::CodigoSaida()
{
    const QString codigo = edCodigo->text().trimmed();
    // Leaving an empty code field must not move the focus or load anything.
    if (codigo.isEmpty())
        return;
    if (const int id = IdProdutoPorCodigo(codigo); id > 0)
        carregaProduto(id, true);
    // lblBarras is already up to date here, since filling edBarras runs Previa. Without a barcode,
    // focaQuantidadeSemBarras decides whether the focus still goes to the quantity.
    if (!lblBarras->text().isEmpty() || focaQuantidadeSemBarras())
    {
        edQuantidade->selectAll();
        edQuantidade->setFocus();
    }
}

// The description typed so far is handed to the search. When nothing is chosen,
// pesquisaCanceladaLimpaTudo decides between clearing all product fields and clearing the
// description alone.
void TJanelaEtiquetas::PesquisaProduto()
{
    int id = 0;
    QString nome;
    const QString texto = edDescricao->text().trimmed();
    if (EscolhePesquisa(
            this, [texto](TdfmPesquisar &p) { p.Pesquisar_produto(texto); }, QStringLiteral("Descrição"), id, nome))
        carregaProduto(id, false);
    else if (pesquisaCanceladaLimpaTudo())
        LimpaCampos();
    else
        edDescricao->clear();
    Previa();
}

// Returns false when the barcode control refuses the code, after a message and with the focus back
// on the field. An empty code or one of up to seven characters counts as good.
bool TJanelaEtiquetas::Previa()
{
    const QString descricao = edDescricao->text();
    if (chkEmpresaDescricao->isChecked())
    {
        // The company takes the whole first line, so the description keeps its first 25 characters
        // and the rest is not shown.
        lblLinha1->setText(edEmpresa->text().left(25).trimmed());
        lblLinha2->setText(descricao.left(25).trimmed());
    }
    else
    {
        // A description of 40 characters gives a first line of 25 and a second of 15; with 25 or
        // fewer the second line is empty.
        lblLinha1->setText(descricao.left(25).trimmed());
        lblLinha2->setText(descricao.mid(25, 25).trimmed());
    }
    const QString barras = edBarras->text().trimmed();
    lblBarras->setText(barras);
    // The price text is read as a number and formatted again, so the preview shows two decimals
    // however it was typed.
    lblPreco->setText(rbCodigo->isChecked() ? QStringLiteral("Cod: ") + edCodigo->text().trimmed()
                                            : QStringLiteral("R$ ") + preco(Numero(edPreco->text())));
    barPrevia->setVisible(!barras.isEmpty());
    // Shorter codes are still being typed.
    if (barras.size() <= 7)
        return true;
    try
    {
        // Eight digits are an EAN-8 code, the rest EAN-13 (twelve digits take their check digit from the control).
        barPrevia->setTyp(barras.size() == 8 ? btEAN8 : btEAN13);
        barPrevia->setText(barras);
        barPrevia->BarCode()->Desenhar();
    }
    catch (const EZOVaBarCode &)
    {
        Mensagem(QStringLiteral("Código de Barras inválido!"), MsgError);
        edBarras->setFocus();
        return false;
    }
    return true;
}

void TJanelaEtiquetas::SalvaBarras()
{
    // Both are needed: the code field may hold text that belongs to no product, and idProduto is 0
    // after LimpaCampos.
    if (edCodigo->text().trimmed().isEmpty() || idProduto <= 0)
    {
        Mensagem(QStringLiteral("Selecione um produto válido!"), MsgInformation);
        return;
    }
    GravaBarrasProduto(idProduto, edBarras->text());
    // The saved text becomes the one to compare with, so the next edit shows the button again.
    barrasGravado = edBarras->text();
    btnSalvarBarras->setVisible(false);
}

void TJanelaEtiquetas::GeraBarrasAleatorio()
{
    // The refusal needs all four conditions: the window asks for it, the parameter is on, a
    // product is selected and it has a barcode. The product is looked up last, when the other
    // three already hold.
    if (recusaAleatorioComBarras() &&
        ParametroBool(PAR_ESTOQUE_ETIQUETAS_NAO_PERMITE_ALTERAR_CODIGO_BARRAS_CASO_JA_EXISTA, 0) && idProduto > 0 &&
        ProdutoTemBarras(idProduto))
    {
        Mensagem(QStringLiteral("Parâmetro ATIVO, não permite a edição do código de barras. Produto já existe um "
                                "código de barras válido !"),
                 MsgInformation);
        return;
    }
    const QString codigo = CodigoBarrasAleatorio(digitosAleatorios(cbTamanhoBarras->currentText()), BarrasEmUso);
    // Set before the edit to keep the save button hidden: with a product selected the code is
    // saved just below, and without one there is nothing to save it to.
    barrasGravado = codigo;
    edBarras->setText(codigo);
    if (!edCodigo->text().trimmed().isEmpty() && idProduto > 0)
        GravaBarrasProduto(idProduto, codigo);
    edBarras->setFocus();
}

// Gives the selected label a new random barcode of `digitos` digits plus the check digit. For a
// label tied to a product the code is saved there too; for a free label it changes in the list
// alone.
void TJanelaEtiquetas::Mudar_Tipo_EAN(int digitos)
{
    const int linha = grdEtiquetas->currentRow();
    if (linha < 0 || linha >= etiquetas.size())
        return;
    TEtiquetaLinha &l = etiquetas[linha].linha;
    l.slot.bar = CodigoBarrasAleatorio(digitos, BarrasEmUso);
    if (l.idProduto > 0)
        GravaBarrasProduto(l.idProduto, l.slot.bar);
    mostraLista();
}

// Adds the fields as a new label, or merges them into the label that has the same code. Returns
// false, with the fields kept, when the quantity, verificaAdiciona or the barcode check refuses.
bool TJanelaEtiquetas::Adiciona()
{
    const double quantidade = Numero(edQuantidade->text());
    if (quantidade <= 0)
        return Recusa(QStringLiteral("Quantidade deve ser maior que zero!"), edQuantidade);
    if (!verificaAdiciona())
        return false;
    const QString barras = edBarras->text().trimmed();
    // Codes of up to 12 characters skip this test, so an EAN-8 code or one without its check digit
    // passes; verificaBarras can switch the test off for a window.
    if (verificaBarras() && barras.size() > 12 && !ean13Valido(barras))
        return Recusa(QStringLiteral("Código de Barras inválido!"), edBarras);
    // Typing in the description does not refresh the preview, so it is brought up to date before
    // its texts are copied below.
    Previa();
    const QString codigo = edCodigo->text().trimmed();
    int i = 0;
    // The code is the key of the list. When nothing matches, i ends at the size of the list, which
    // marks a new label.
    while (i < etiquetas.size() && etiquetas[i].linha.slot.cod != codigo)
        ++i;
    const bool nova = i == etiquetas.size();
    if (nova)
        etiquetas.append(TEtiquetaLista{});
    // Taken after the append, which may move the entries and would leave an earlier reference
    // dangling.
    TEtiquetaLista &e = etiquetas[i];
    TEtiquetaSlot &s = e.linha.slot;
    // Without a selected product, a merged label keeps the product it already had.
    if (idProduto > 0)
        e.linha.idProduto = idProduto;
    s.cod = codigo;
    if (chkEmpresaDescricao->isChecked())
    {
        // With the company on the label, both lines come from the preview, already cut to 25
        // characters.
        s.d1 = lblLinha1->text();
        s.d2 = lblLinha2->text();
    }
    else
        descricoes(fRemoveAcento(edDescricao->text()), s.d1, s.d2);
    s.bar = lblBarras->text();
    s.pre = preco(Numero(edPreco->text()));
    // Quantities add up, while texts, barcode and price take the newest values: 10 labels and then
    // 5 of the same code give one row of 15.
    e.linha.quantidade = nova ? quantidade : e.linha.quantidade + quantidade;
    if (edFabricante)
    {
        s.fab = edFabricante->text();
        e.marca = edMarca->text();
    }
    // Runs after the typed fields are copied and before the manufacturer look-up, so what that
    // look-up finds replaces any manufacturer or location set here.
    completaLinha(e);
    if (e.linha.idProduto > 0)
    {
        // For a registered product, the stored manufacturer and location win over the typed ones,
        // cut to 60 and 80 characters; with no record the earlier values stay.
        if (const std::optional<TFabricanteLocal> f = FabricanteLocalizacao(e.linha.idProduto))
        {
            s.fab = f->fabricante.left(60);
            s.loc = f->localizacao.left(80);
        }
    }
    mostraLista();
    LimpaCampos();
    // LimpaCampos leaves the manufacturer and brand alone, so they are cleared here.
    if (edFabricante)
    {
        edFabricante->clear();
        edMarca->clear();
    }
    edCodigo->setFocus();
    return true;
}

// Clears the product and its fields; company, price type and the list stay. barrasGravado is
// emptied before the edits, so clearing the barcode does not count as a change to save.
void TJanelaEtiquetas::LimpaCampos()
{
    idProduto = 0;
    barrasGravado.clear();
    for (QLineEdit *e : {edCodigo, edBarras, edDescricao, edPreco, edQuantidade})
        e->clear();
    // If the user had already emptied the barcode field, clearing it sends no signal, and the
    // button shown for that change would stay visible.
    btnSalvarBarras->setVisible(false);
}

void TJanelaEtiquetas::LimparEtiquetas()
{
    etiquetas.clear();
    mostraLista();
}

// Hands over copies of the print data alone; the brand, kept beside it in TEtiquetaLista, is not
// part of the result.
QVector<TEtiquetaLinha> TJanelaEtiquetas::Lista() const
{
    QVector<TEtiquetaLinha> l;
    for (const TEtiquetaLista &e : etiquetas)
        l << e.linha;
    return l;
}

void TJanelaEtiquetas::mostraLista()
{
    // Rebuilt from nothing each time, which keeps the row numbers equal to the list's indexes
    // after a removal.
    grdEtiquetas->setRowCount(0);
    for (const TEtiquetaLista &e : etiquetas)
    {
        const TEtiquetaSlot &s = e.linha.slot;
        // The quantity shows two decimals, though printing rounds it: 2.60 in the grid asks for 3
        // labels.
        AdicionaLinha(grdEtiquetas, {s.cod, s.d1, s.d2, s.bar, s.pre, TextoNumero(e.linha.quantidade, 2)});
    }
}

void TJanelaEtiquetas::mostraFalha(const std::exception &e)
{
    Mensagem(QStringLiteral("Houve uma inconsistência durante o processo. Mensagem: ") + TextoErro(e), MsgError);
}

void TJanelaEtiquetas::avisaImpressao(int enviadas)
{
    // A count of zero is reported as an empty list, not as a failure; errors go through
    // mostraFalha.
    if (enviadas > 0)
        Mensagem(QStringLiteral("Impressão Enviada com sucesso!"), MsgInformation);
    else
        Mensagem(QStringLiteral("Nenhuma etiqueta na lista para imprimir."), MsgInformation);
}

QString TJanelaEtiquetas::nomeFantasia()
{
    // Cut to 60 characters, the same limit Adiciona sets for a stored manufacturer; a shorter name
    // comes back whole.
    return FantasiaEmpresaPrincipal().left(60);
}
