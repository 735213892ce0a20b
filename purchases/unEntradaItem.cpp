// unEntradaItem: the item editor of the goods-entry window: its four pages, the product found by its code, the
// values recomputed when a field is left, the checks, adding an item and taking a row back for correction.
#include "core/uMensagem.h"
#include "core/uRotinas.h"
#include "core/unDM.h"
#include "purchases/unEntrada.h"

#include "core/uEditNumero.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDoubleSpinBox>
#include <QEvent>
#include <QGridLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QStackedWidget>
#include <QTabWidget>
#include <QTableWidget>

#include <functional>

namespace
{

// The box is returned without a parent; pagina later puts it in a layout, which gives it to the
// page. The number of decimals passed here also fixes the precision at which textoDaCaixa, and so
// moeda, reads the box back.
QDoubleSpinBox *numero(int decimais)
{
    auto *s = new TEditNumero; // "1.234,56"
    // Negative values may be typed; leaving the field turns them to 0.
    s->setRange(-999999999.0, 999999999.0);
    s->setDecimals(decimais);
    s->setButtonSymbols(QAbstractSpinBox::NoButtons);
    s->setMinimumWidth(90);
    return s;
}

// A box keeps its value rounded to its decimals: written with them, the double gives back the digits shown.
QString textoDaCaixa(const QDoubleSpinBox *s)
{
    // QString::number writes a point for the decimals whatever the locale, so the text suits
    // fromText even though the box itself shows "1.234,56".
    return QString::number(s->value(), 'f', s->decimals());
}

// Reads the box through its text rather than its double, so a value such as 0.10 becomes exactly
// ten cents and not the nearest binary fraction.
Currency moeda(const QDoubleSpinBox *s)
{
    return Currency::fromText(textoDaCaixa(s).toStdString());
}

// setValue does not emit editingFinished, so a value shown from code never sets off recalculaItem;
// only the user leaving a box does.
void mostra(QDoubleSpinBox *s, Currency v)
{
    s->setValue(v.toDouble());
}

// `percentual` % of `valor`, exact, to the cent; a rate of two decimals over 100 fits a double's fifteen digits.
Currency percentualDe(Currency valor, double percentual)
{
    // For 18% of 250.00 the rate becomes 0.18 and the product, rounded once to two decimals, is
    // 45.00.
    return TDecimal::fromDouble(percentual / 100).vezes(TDecimal(valor), 2);
}

// A row taken back keeps its unit value of ten decimals on the unit box for as long as the box shows it.
const char *const kUnitarioExato = "unitarioExato";

// Gives the value to calculate with, which may hold more digits than the box shows. With
// 1.2345678901 kept on the property and 1.2346 on the box, the kept value still rounds to the one
// shown and is returned whole. Once 1.3000 is typed the two differ, and the typed value wins.
TDecimal unitarioDe(const QDoubleSpinBox *s)
{
    const TDecimal mostrado = TDecimal::fromText(textoDaCaixa(s).toStdString());
    const QString exato = s->property(kUnitarioExato).toString();
    if (!exato.isEmpty())
    {
        const TDecimal e = TDecimal::fromText(exato.toStdString());
        // The comparison is made at the box's own decimals, so whoever stores the property must
        // show the value rounded in the same way, as Grid_ProdutosDblClick does.
        if (TDecimal(e.arredonda(s->decimals())) == mostrado)
            return e;
    }
    return mostrado;
}

// The (caption, control) pairs in rows of `porLinha` pairs.
QWidget *pagina(const QList<QPair<QString, QWidget *>> &campos, int porLinha = 4)
{
    auto *w = new QWidget;
    auto *g = new QGridLayout(w);
    g->setContentsMargins(4, 4, 4, 4);
    g->setVerticalSpacing(2);
    for (int i = 0; i < campos.size(); ++i)
    {
        // Each pair takes two grid columns, caption then control: with four pairs to a row, pair 5
        // lands on row 1, with its caption in column 2 and its control in column 3.
        const int linha = i / porLinha, coluna = (i % porLinha) * 2;
        g->addWidget(new QLabel(campos[i].first), linha, coluna);
        g->addWidget(campos[i].second, linha, coluna + 1);
    }
    // Rounds the number of rows up and stretches the empty row after the last one, so spare height
    // gathers at the bottom and the fields stay together at the top. Fifteen pairs at five to a
    // row fill rows 0 to 2, and row 3 stretches.
    g->setRowStretch(int(campos.size() + porLinha - 1) / porLinha, 1);
    return w;
}
} // namespace

// Builds the pages first and wires them last, because ligaEditorItem finds the number boxes by
// searching the finished tab widget. The combos are still empty on return; carregaCombosItem fills
// them.
QTabWidget *TdfmEntrada::criaEditorItem()
{
    PgProdutos = new QTabWidget;
    PgProdutos->addTab(paginaItemProduto(), QStringLiteral("Pr&odutos"));
    PgProdutos->addTab(paginaItemTributos(), QStringLiteral("&Tributos"));
    PgProdutos->addTab(paginaItemLotes(), QStringLiteral("&Lotes | Grupo | Marca"));
    PgProdutos->addTab(paginaItemImpostos(), QStringLiteral("&Impostos (Margem de Lucro | Valor de Venda)"));
    ligaEditorItem();
    return PgProdutos;
}

// "Produtos": the product, its fiscal codes, quantity, price and discount.
QWidget *TdfmEntrada::paginaItemProduto()
{
    edItemCod = new QLineEdit;
    edItemBarras = new QLineEdit;
    edItemFabricante = new QLineEdit;
    edItemProduto = new QLineEdit;
    edItemUNI = new QLineEdit;
    edItemMarca = new QLineEdit;
    // These three are filled from the product found or from the row taken back, never typed.
    for (QLineEdit *e : {edItemProduto, edItemUNI, edItemMarca})
        e->setReadOnly(true);
    EdtNCM = new QLineEdit;
    // The limit also applies to setText, so a longer code coming from the product is cut to its
    // first eight characters.
    EdtNCM->setMaxLength(8);
    EdItemCFOP = new QComboBox;
    edtItemCST = new QComboBox;
    edItemQuantidade = numero(3);
    // Four decimals are what the user sees and types; a row with a finer unit value carries it
    // beside the box, and unitarioDe picks between the two.
    edItemUnitario = numero(4);
    edItemDescontoPorcentagem = numero(2);
    edItemDescontoValor = numero(2);
    edItemTotal = numero(2);
    // Read-only, yet it still takes the focus, which it needs: Enter on this box is what adds the
    // item from the first page.
    edItemTotal->setReadOnly(true);
    chkTotaliza = new QCheckBox(QStringLiteral("<>"));
    chkTotaliza->setToolTip(QStringLiteral("Marque este campo para o produto totalizar na nota."));
    chkTotaliza->setChecked(true);
    return pagina({{QStringLiteral("Código"), edItemCod},
                   {QStringLiteral("Barras"), edItemBarras},
                   {QStringLiteral("Fabricante"), edItemFabricante},
                   {QStringLiteral("Produto"), edItemProduto},
                   {QStringLiteral("Uni"), edItemUNI},
                   {QStringLiteral("Marca"), edItemMarca},
                   {QStringLiteral("Ncm"), EdtNCM},
                   {QStringLiteral("Cfop"), EdItemCFOP},
                   {QStringLiteral("Cst"), edtItemCST},
                   {QStringLiteral("Quantidade"), edItemQuantidade},
                   {QStringLiteral("Valor Unitário"), edItemUnitario},
                   {QStringLiteral("Desconto únitário %"), edItemDescontoPorcentagem},
                   {QStringLiteral("Desconto unitário R$"), edItemDescontoValor},
                   {QStringLiteral("Valor Total"), edItemTotal},
                   {QString(), chkTotaliza}},
                  5);
}

// "Tributos": the bases and values of ICMS, ICMS ST and IPI, insurance, freight and other costs.
QWidget *TdfmEntrada::paginaItemTributos()
{
    // Of the boxes on this page, only the three rates lead to a calculation when left. The bases,
    // reductions, tax values and costs are kept as typed, apart from a negative turning to 0.
    edItemRedBCICMS = numero(2);
    edItemBCICMS = numero(2);
    edItemALIICMS = numero(2);
    edItemVLRICMS = numero(2);
    edItemREDBCICMSST = numero(2);
    edItemBCICMSST = numero(2);
    edItemALIICMSST = numero(2);
    edItemICMSST = numero(2);
    edItemBCIPI = numero(2);
    edItemALIIPI = numero(2);
    edItemVLRIPI = numero(2);
    edItemSeguro = numero(2);
    edItemFrete = numero(2);
    edItemOutro1 = numero(2);
    return pagina({{QStringLiteral("Red bc icms"), edItemRedBCICMS},
                   {QStringLiteral("Bc icms"), edItemBCICMS},
                   {QStringLiteral("Alíquota icms"), edItemALIICMS},
                   {QStringLiteral("Valor icms"), edItemVLRICMS},
                   {QStringLiteral("Red bc icms st"), edItemREDBCICMSST},
                   {QStringLiteral("Bc icms st"), edItemBCICMSST},
                   {QStringLiteral("Alíquota icms st"), edItemALIICMSST},
                   {QStringLiteral("Valor icms st"), edItemICMSST},
                   {QStringLiteral("Bc ipi"), edItemBCIPI},
                   {QStringLiteral("Alíquota ipi"), edItemALIIPI},
                   {QStringLiteral("Valor ipi"), edItemVLRIPI},
                   {QStringLiteral("Valor seguro"), edItemSeguro},
                   {QStringLiteral("Valor frete"), edItemFrete},
                   {QStringLiteral("Valor outro"), edItemOutro1}});
}

// "Lotes | Grupo | Marca": the batch and the product's group and brand.
QWidget *TdfmEntrada::paginaItemLotes()
{
    edItemLote = new QLineEdit;
    edItemPartida = new QLineEdit;
    edItemValidade = new QLineEdit;
    edItemFabricanteLote = new QLineEdit;
    edItemDtFabricacao = new QLineEdit;
    edItemPartida->setMaxLength(100);
    edItemValidade->setMaxLength(20);
    edItemFabricanteLote->setMaxLength(100);
    edItemDtFabricacao->setMaxLength(20);
    // Both combos start with a blank entry of id 0, meaning that no group or brand was chosen.
    CboGrupo = new QComboBox;
    CboMarca = new QComboBox;
    return pagina({{QStringLiteral("Lote"), edItemLote},
                   {QStringLiteral("Partida"), edItemPartida},
                   {QStringLiteral("Validade"), edItemValidade},
                   {QStringLiteral("Fabricante"), edItemFabricanteLote},
                   {QStringLiteral("Data Fabricação"), edItemDtFabricacao},
                   {QStringLiteral("Marca de Produtos"), CboMarca},
                   {QStringLiteral("Grupo de Produtos"), CboGrupo}});
}

// "Impostos": the cost percentages, margin and sale prices.
QWidget *TdfmEntrada::paginaItemImpostos()
{
    // Nothing on this page is calculated from anything else here: recalculaItem only turns a
    // negative in these boxes to 0, and itemDoEditor copies them to the row.
    edtImposto_IPI = numero(2);
    edtImposto_ICMS = numero(2);
    edtImposto_ICMS_ST = numero(2);
    edtImposto_Frete = numero(2);
    edtImposto_Despesa = numero(2);
    edtImposto_ICMS_Saida = numero(2);
    edtImposto_Simples = numero(2);
    edtImposto_PIS = numero(2);
    edtImposto_COFINS = numero(2);
    edtMargem_Lucro = numero(2);
    edtVenda_Vista = numero(2);
    edtVenda_Prazo = numero(2);
    return pagina({{QStringLiteral("IPI %"), edtImposto_IPI},
                   {QStringLiteral("ICMS %"), edtImposto_ICMS},
                   {QStringLiteral("ICMS ST %"), edtImposto_ICMS_ST},
                   {QStringLiteral("Frete %"), edtImposto_Frete},
                   {QStringLiteral("Despesa %"), edtImposto_Despesa},
                   {QStringLiteral("ICMS Saída %"), edtImposto_ICMS_Saida},
                   {QStringLiteral("Simples %"), edtImposto_Simples},
                   {QStringLiteral("PIS %"), edtImposto_PIS},
                   {QStringLiteral("COFINS %"), edtImposto_COFINS},
                   {QStringLiteral("Margem de Lucro"), edtMargem_Lucro},
                   {QStringLiteral("Valor Venda à Vista"), edtVenda_Vista},
                   {QStringLiteral("Valor Venda à Prazo"), edtVenda_Prazo}},
                  5);
}

// Must run once, after the four pages are in PgProdutos and once Grid_Produtos exists. A second
// run would connect everything twice, and a click on the mark would then toggle it and toggle it
// back.
void TdfmEntrada::ligaEditorItem()
{
    connect(edItemCod, &QLineEdit::editingFinished, this, [this] { edItemCodExit(); });
    // The search goes through all the pages, so a number box added to one of them later is wired
    // without a change here. Each connection captures its own box, which is how recalculaItem
    // knows the field that was left.
    for (QDoubleSpinBox *s : PgProdutos->findChildren<QDoubleSpinBox *>())
        connect(s, &QDoubleSpinBox::editingFinished, this, [this, s] { recalculaItem(s); });
    connect(Grid_Produtos, &QTableWidget::cellDoubleClicked, this, [this](int r, int) { Grid_ProdutosDblClick(r); });
    connect(Grid_Produtos, &QTableWidget::cellClicked, this, [this](int r, int c) { Grid_ProdutosCellClick(r, c); });
    // The total is on the first page already, so there is no page to go back to; the fields wired
    // below sit on the other three pages and ask for the return.
    AoEnter(edItemTotal, [this] { adicionaPorEnter(false); });
    // clicked comes only from the user, not from setChecked, so filling or clearing the editor
    // does not run the handler.
    connect(chkTotaliza, &QCheckBox::clicked, this, [this] { chkTotalizaClick(); });
    for (QWidget *w : std::initializer_list<QWidget *>{edItemOutro1, edtVenda_Vista, CboGrupo})
        AoEnter(w, [this] { adicionaPorEnter(true); });
}

// Can be run again to refresh the lists, since each combo is emptied before it is filled. It drops
// the current choices, so it should not run while an item is being edited.
void TdfmEntrada::carregaCombosItem()
{
    EdItemCFOP->clear();
    for (const auto &[id, codigo] : DadosEntrada::CfopsDeEntrada())
        EdItemCFOP->addItem(codigo, id);
    edtItemCST->clear();
    for (const QString &codigo : DadosEntrada::SituacoesIcms())
        edtItemCST->addItem(codigo, codigo);
    CboGrupo->clear();
    // The id 0 of the blank entry is what itemDoEditor tests to leave the group out of the row.
    CboGrupo->addItem(QString(), 0);
    for (const auto &[id, descricao] : DadosEntrada::Grupos())
        CboGrupo->addItem(descricao, id);
    CboMarca->clear();
    CboMarca->addItem(QString(), 0);
    for (const auto &[id, descricao] : DadosEntrada::Marcas())
        CboMarca->addItem(descricao, id);
    // Adding the first entry to an empty combo selects it, so the selection is removed only after
    // the filling. Otherwise the first CFOP and CST would pass verificaItem without the user
    // having chosen them.
    EdItemCFOP->setCurrentIndex(-1);
    edtItemCST->setCurrentIndex(-1);
}

// Looks up the product when the code box is left and fills the identifying fields. Quantity, price
// and taxes are not touched. An empty code does nothing, and an item flagged by fItemCadastroAuto
// keeps its own data, with no search made.
void TdfmEntrada::edItemCodExit()
{
    if (fItemCadastroAuto || edItemCod->text().isEmpty())
        return;
    try
    {
        const std::optional<TItemEntrada> p = fDm->ProdutoPorCodigo(edItemCod->text());
        if (!p)
        {
            // The ids go together with the texts; left behind, they would tie the previous product
            // to the code now in the box.
            fIdProdutoItem = fIdUnidadeItem = 0;
            for (QLineEdit *e : {edItemBarras, edItemFabricante, edItemProduto, edItemUNI, edItemMarca, EdtNCM})
                e->clear();
            edItemCod->setFocus();
            Mensagem(QStringLiteral("Produto não encontrado. "), MsgInformation, 0);
            return;
        }
        // A product found by its code is a new item, not a correction.
        fOrdemCorrecao = 0;
        fIdProdutoItem = p->ID_PRODUTO;
        fIdUnidadeItem = p->ID_UNIDADE;
        // The code is written back as the product record has it, which may differ from what was
        // typed.
        edItemCod->setText(p->CODIGO);
        edItemBarras->setText(p->CEAN);
        edItemFabricante->setText(p->CODIGO_FABRICANTE);
        edItemProduto->setText(p->PRODUTO);
        edItemUNI->setText(p->UNIDADE);
        edItemMarca->setText(p->MARCA);
        EdtNCM->setText(p->NCM);
        EdtNCM->setFocus();
    }
    catch (const std::exception &e)
    {
        Mensagem(QStringLiteral("Ocorreu uma falha ao carregar o produto ao formulário. ") +
                     QString::fromUtf8(e.what()),
                 MsgError, 0);
    }
}

// Runs when the user leaves a number box; `campo` says which one, and only the values that follow
// from it are rewritten. The values it sets itself do not emit editingFinished, so one change does
// not start another round.
void TdfmEntrada::recalculaItem(QDoubleSpinBox *campo)
{
    const auto zeraNegativo = [](QDoubleSpinBox *s) {
        if (s->value() < 0)
            s->setValue(0);
    };
    // Quantity x the exact unit value, to the cent; a quantity of three decimals is carried whole by its double.
    const auto bruto = [this] {
        // With a quantity of 1000 and a kept unit value of 1.2345678901 this gives 1234.57; the
        // 1.2346 on the box would give 1234.60.
        return TDecimal::fromDouble(edItemQuantidade->value()).vezes(unitarioDe(edItemUnitario), 2);
    };
    // The tax value follows only from leaving its rate, over the base typed.
    const auto imposto = [](QDoubleSpinBox *base, QDoubleSpinBox *aliquota, QDoubleSpinBox *valor) {
        // With the rate or the base at zero the tax value stays as it is, so an amount copied by
        // hand from the invoice survives. A base of 250.00 at 18% writes 45.00 over it.
        if (aliquota->value() > 0 && base->value() > 0)
            mostra(valor, percentualDe(moeda(base), aliquota->value()));
    };
    if (campo == edItemQuantidade)
    {
        // An empty or negative quantity becomes 1 rather than 0, since verificaItem refuses an
        // item without a quantity.
        if (edItemQuantidade->value() <= 0)
            edItemQuantidade->setValue(1);
        return;
    }
    zeraNegativo(campo);
    if (campo == edItemUnitario)
        mostra(edItemTotal, bruto());
    else if (campo == edItemDescontoPorcentagem)
    {
        if (edItemDescontoPorcentagem->value() > 0)
        {
            // The share of the exact gross value, as the row's own discount is taken off its gross value.
            const double fator = edItemQuantidade->value() * edItemDescontoPorcentagem->value() / 100;
            // The amount is for the whole row, not for one unit. Quantity 10 at 20.00 with 5%
            // gives a factor of 0.5 and a discount of 10.00, and the total becomes 200.00 - 10.00
            // = 190.00.
            mostra(edItemDescontoValor, TDecimal::fromDouble(fator).vezes(unitarioDe(edItemUnitario), 2));
            mostra(edItemTotal, bruto() - moeda(edItemDescontoValor));
        }
    }
    else if (campo == edItemDescontoValor)
    {
        // Removing the amount removes the percentage too, so the row does not keep a rate with no
        // discount behind it.
        if (moeda(edItemDescontoValor).isZero())
            edItemDescontoPorcentagem->setValue(0);
        mostra(edItemTotal, bruto() - moeda(edItemDescontoValor));
    }
    else if (campo == edItemALIICMS)
        imposto(edItemBCICMS, edItemALIICMS, edItemVLRICMS);
    else if (campo == edItemALIICMSST)
        imposto(edItemBCICMSST, edItemALIICMSST, edItemICMSST);
    else if (campo == edItemALIIPI)
        imposto(edItemBCIPI, edItemALIIPI, edItemVLRIPI);
}

// False means that verificaItem has already told the user what is lacking and moved the focus, so
// the caller has only to stop.
bool TdfmEntrada::Verifica_Item()
{
    try
    {
        return verificaItem();
    }
    catch (const std::exception &e)
    {
        // A check that cannot run lets the item pass, as the save checks it again.
        Mensagem(QStringLiteral("Ocorreu uma falha ao Validar o Produto. ") + TextoErro(e), MsgError, 0);
        return true;
    }
}

// The rules are all evaluated when the table is built, and the first that fails is the only one
// reported. Their order is therefore the order in which the user is led through the fields.
bool TdfmEntrada::verificaItem()
{
    struct Regra
    {
        bool falha;
        const char *texto, *titulo;
        QWidget *campo;
    } regras[] = {
        {edItemCod->text().trimmed().isEmpty(), "Preenchimento de Produto Obrigatório", "Informar o Produto.",
         edItemCod},
        {EdtNCM->text().trimmed().isEmpty(), "Preenchimento de NCM Obrigatório", "Informar o NCM.", EdtNCM},
        {EdItemCFOP->currentIndex() < 0, "Preenchimento de CFOP Obrigatório", "Informar o CFOP.", EdItemCFOP},
        {edtItemCST->currentText().trimmed().isEmpty(), "Preenchimento de CST Obrigatório", "Informar o CST.",
         edtItemCST},
        {edItemQuantidade->value() <= 0, "Preenchimento de QTD Obrigatório", "Informar a Quantidade.",
         edItemQuantidade},
        {edItemUnitario->value() <= 0, "Preenchimento de Valor R$ Obrigatório", "Informar o Valor Unitário.",
         edItemUnitario},
        {edItemTotal->value() <= 0, "Preenchimento de Valor R$ Obrigatório", "Valor Inválido.", edItemTotal},
    };
    // The last rule tests the total after the discount, so a gross value of 50.00 with a discount
    // of 50.00 is refused even though quantity and price are filled.
    for (const Regra &r : regras)
        if (r.falha)
        {
            paineis->setCurrentWidget(pnlDados);
            r.campo->setFocus();
            Mensagem(QString::fromUtf8(r.texto), QString::fromUtf8(r.titulo), MsgInformation, lSim);
            return false;
        }
    return true;
}

// Only reads the editor and leaves it as it is, so it can be called again after a failed attempt.
// Grid_ProdutosDblClick does the reverse; a field added to one usually has to be added to the
// other, or a correction would lose it.
TItemEntrada TdfmEntrada::itemDoEditor() const
{
    TItemEntrada i;
    // Zero for a new item; for a row taken back, the order number it had.
    i.ORDEM = fOrdemCorrecao;
    i.CODIGO = edItemCod->text().trimmed();
    i.ID_PRODUTO = fIdProdutoItem;
    i.ID_UNIDADE = fIdUnidadeItem;
    i.CEAN = edItemBarras->text().trimmed();
    i.CODIGO_FABRICANTE = edItemFabricante->text().trimmed();
    i.PRODUTO = edItemProduto->text();
    i.UNIDADE = edItemUNI->text();
    i.MARCA = edItemMarca->text();
    i.NCM = EdtNCM->text().trimmed();
    // CFOP and CST are kept as the text of the combo, not its id, which is why a row taken back
    // looks them up with findText.
    i.CFOP = EdItemCFOP->currentText();
    i.CST = edtItemCST->currentText().trimmed();
    i.QUANTIDADE = edItemQuantidade->value();
    // Takes the exact value, so a row taken back and added again without touching the price keeps
    // its ten decimals.
    i.VALOR_UNITARIO = unitarioDe(edItemUnitario);
    i.DESCONTO_PORC = edItemDescontoPorcentagem->value();
    i.DESCONTO_RS = moeda(edItemDescontoValor);
    // The row keeps the gross value; the totals and the save take the discount off it.
    i.VPROD = TDecimal::fromDouble(i.QUANTIDADE).vezes(i.VALOR_UNITARIO, 2);
    i.VREDBCICMS = edItemRedBCICMS->value();
    i.BCICMS = moeda(edItemBCICMS);
    i.ALIQUOTAICMS = edItemALIICMS->value();
    i.VICMS = moeda(edItemVLRICMS);
    i.VREDBCICMSST = edItemREDBCICMSST->value();
    i.BCICMS_SUBSTITUICA = moeda(edItemBCICMSST);
    i.ALIQUOTAICMSST = edItemALIICMSST->value();
    i.VLICMS_SUBSTITUICAO = moeda(edItemICMSST);
    i.BCIPI = moeda(edItemBCIPI);
    i.ALIQUOTAIPI = edItemALIIPI->value();
    i.VIPI = moeda(edItemVLRIPI);
    i.VSEGURO = moeda(edItemSeguro);
    i.VFRETE = moeda(edItemFrete);
    i.VOUTRO = moeda(edItemOutro1);
    i.CADASTRO_AUTO = fItemCadastroAuto;
    // LOTE holds whether ChkLote is ticked, not the text of a batch.
    i.LOTE = ChkLote->isChecked();
    i.PARTIDA = edItemPartida->text().trimmed();
    i.VALIDADE = edItemValidade->text().trimmed();
    i.FABRICANTE = edItemFabricanteLote->text().trimmed();
    i.DATA_FABRICACAO = edItemDtFabricacao->text().trimmed();
    i.TOTALIZA = chkTotaliza->isChecked();
    i.IMPOSTO_IPI = edtImposto_IPI->value();
    i.IMPOSTO_ICMS = edtImposto_ICMS->value();
    i.IMPOSTO_ICMS_ST = edtImposto_ICMS_ST->value();
    i.IMPOSTO_FRETE = edtImposto_Frete->value();
    i.IMPOSTO_DESPESA = edtImposto_Despesa->value();
    i.ICMS_SAIDA = edtImposto_ICMS_Saida->value();
    i.IMPOSTO_SIMPLES = edtImposto_Simples->value();
    i.IMPOSTO_PIS = edtImposto_PIS->value();
    i.IMPOSTO_COFINS = edtImposto_COFINS->value();
    i.MARGEM_LUCRO = fRound(edtMargem_Lucro->value(), 2);
    i.VENDA_VISTA = moeda(edtVenda_Vista);
    i.VENDA_PRAZO = moeda(edtVenda_Prazo);
    // With the blank entry, or nothing selected, the data converts to 0 and the group fields keep
    // the defaults of a new TItemEntrada.
    if (CboGrupo->currentData().toInt() > 0)
    {
        i.ID_GRUPO = CboGrupo->currentData().toInt();
        i.DESCRICAO_GRUPO = CboGrupo->currentText();
    }
    if (CboMarca->currentData().toInt() > 0)
    {
        i.ID_MARCA = CboMarca->currentData().toInt();
        i.DESCRICAO_MARCA = CboMarca->currentText();
    }
    return i;
}

// Returns true only when the item is in the list and on the grid. It does not clear the typed
// fields: adicionaPorEnter does that once it gets true.
bool TdfmEntrada::Adiciona_Item()
{
    // A failure keeps the editor's item, to be added again.
    bool ok = false;
    avisaFalha(QStringLiteral("Ocorreu uma falha ao inserir o item no formulário. "), [&] {
        // The order of the two calls matters: the row is built and handed over only after the
        // checks pass, and a refusal by either ends here with the result still false.
        if (!Verifica_Item() || !fDm->Adiciona_Item(itemDoEditor()))
            return;
        // The correction is over at this point; a number left here would mark the next item as a
        // correction of the same row.
        fOrdemCorrecao = 0;
        fIdProdutoItem = fIdUnidadeItem = 0;
        mostraItens();
        ok = true;
    });
    return ok;
}

void TdfmEntrada::adicionaPorEnter(bool voltaPrimeiraPagina)
{
    // Enter with no total does nothing and shows no message, so the key can be pressed on an empty
    // editor without setting off the warnings of verificaItem.
    if (!(edItemTotal->value() > 0) || !Adiciona_Item())
        return;
    Limpa_Produtos();
    if (voltaPrimeiraPagina)
        PgProdutos->setCurrentIndex(0);
    edItemCod->setFocus();
}

// Returns the editor to the state of a new item: fields, choices, ids and flags. Whoever fills the
// editor from a row must call this first, because it would wipe what was already set.
void TdfmEntrada::Limpa_Produtos()
{
    avisaFalha(QStringLiteral("Ocorreu uma falha ao Limpar Campos do Produto. "), [&] {
        // Spin boxes and editable combos hold a QLineEdit of their own, which the search also
        // finds. Those are skipped here and reset through their owner below, so that text and
        // value stay in step.
        for (QLineEdit *e : PgProdutos->findChildren<QLineEdit *>())
            if (!qobject_cast<QAbstractSpinBox *>(e->parentWidget()) && !qobject_cast<QComboBox *>(e->parentWidget()))
                e->clear();
        for (QDoubleSpinBox *s : PgProdutos->findChildren<QDoubleSpinBox *>())
            s->setValue(0);
        // An invalid QVariant removes the property. If 1.2345678901 stayed behind, typing 1.2346
        // for the next product would bring the old value back through unitarioDe.
        edItemUnitario->setProperty(kUnitarioExato, QVariant());
        EdItemCFOP->setCurrentIndex(-1);
        edtItemCST->setCurrentIndex(-1);
        // Index 0 is the blank entry, a valid answer for group and brand; CFOP and CST go to -1
        // because they must be chosen.
        CboGrupo->setCurrentIndex(0);
        CboMarca->setCurrentIndex(0);
        chkTotaliza->setChecked(true);
        fOrdemCorrecao = 0;
        fIdProdutoItem = fIdUnidadeItem = 0;
        fItemCadastroAuto = false;
    });
}

// Moves a row from the list back to the editor. It relies on the grid showing the rows in the
// order of TbItens, since the row number is used directly as the position in the list.
void TdfmEntrada::Grid_ProdutosDblClick(int linha)
{
    if (linha < 0 || linha >= fDm->TbItens.size())
        return;
    // The row leaves the list here and exists only in this copy and then in the editor, until
    // Adiciona_Item puts it back. Clearing the editor has to come before the assignments below, as
    // it zeroes the same ids and flags.
    const TItemEntrada i = fDm->TbItens.takeAt(linha);
    Limpa_Produtos();
    fOrdemCorrecao = i.ORDEM;
    fIdProdutoItem = i.ID_PRODUTO;
    fIdUnidadeItem = i.ID_UNIDADE;
    fItemCadastroAuto = i.CADASTRO_AUTO;
    edItemCod->setText(i.CODIGO);
    edItemBarras->setText(i.CEAN);
    edItemFabricante->setText(i.CODIGO_FABRICANTE);
    edItemProduto->setText(i.PRODUTO);
    edItemUNI->setText(i.UNIDADE);
    edItemMarca->setText(i.MARCA);
    EdtNCM->setText(i.NCM);
    // A code that is not in the combo gives -1, so nothing is selected and verificaItem asks for a
    // choice before the item can be added again.
    EdItemCFOP->setCurrentIndex(EdItemCFOP->findText(i.CFOP));
    edtItemCST->setCurrentIndex(edtItemCST->findText(i.CST));
    // The unit box shows four decimals; the row's own ten stay with it until another value is typed.
    edItemUnitario->setValue(TDecimal(i.VALOR_UNITARIO.arredonda(edItemUnitario->decimals())).toDouble());
    edItemUnitario->setProperty(kUnitarioExato, QString::fromStdString(i.VALOR_UNITARIO.toText()));
    // The total shown is net: a row with VPROD 20.00 and DESCONTO_RS 3.00 comes back as 17.00, as
    // it stood before it was added.
    const std::pair<QDoubleSpinBox *, Currency> dinheiro[] = {
        {edItemDescontoValor, i.DESCONTO_RS},
        {edItemTotal, (i.VPROD - i.DESCONTO_RS).round(2)},
        {edItemBCICMS, i.BCICMS},
        {edItemVLRICMS, i.VICMS},
        {edItemBCICMSST, i.BCICMS_SUBSTITUICA},
        {edItemICMSST, i.VLICMS_SUBSTITUICAO},
        {edItemBCIPI, i.BCIPI},
        {edItemVLRIPI, i.VIPI},
        {edItemSeguro, i.VSEGURO},
        {edItemFrete, i.VFRETE},
        {edItemOutro1, i.VOUTRO},
        {edtVenda_Vista, i.VENDA_VISTA},
        {edtVenda_Prazo, i.VENDA_PRAZO},
    };
    // Filling the boxes recalculates nothing, so tax values typed by hand come back as stored,
    // even where they differ from base times rate.
    for (const auto &[campo, valor] : dinheiro)
        mostra(campo, valor);
    const std::pair<QDoubleSpinBox *, double> valores[] = {
        {edItemQuantidade, i.QUANTIDADE},      {edItemDescontoPorcentagem, i.DESCONTO_PORC},
        {edItemRedBCICMS, i.VREDBCICMS},       {edItemALIICMS, i.ALIQUOTAICMS},
        {edItemREDBCICMSST, i.VREDBCICMSST},   {edItemALIICMSST, i.ALIQUOTAICMSST},
        {edItemALIIPI, i.ALIQUOTAIPI},         {edtImposto_IPI, i.IMPOSTO_IPI},
        {edtImposto_ICMS, i.IMPOSTO_ICMS},     {edtImposto_ICMS_ST, i.IMPOSTO_ICMS_ST},
        {edtImposto_Frete, i.IMPOSTO_FRETE},   {edtImposto_Despesa, i.IMPOSTO_DESPESA},
        {edtImposto_ICMS_Saida, i.ICMS_SAIDA}, {edtImposto_Simples, i.IMPOSTO_SIMPLES},
        {edtImposto_PIS, i.IMPOSTO_PIS},       {edtImposto_COFINS, i.IMPOSTO_COFINS},
        {edtMargem_Lucro, i.MARGEM_LUCRO},
    };
    for (const auto &[campo, valor] : valores)
        campo->setValue(valor);
    edItemLote->setText(i.PARTIDA);
    edItemPartida->setText(i.PARTIDA);
    edItemValidade->setText(i.VALIDADE);
    edItemFabricanteLote->setText(i.FABRICANTE);
    edItemDtFabricacao->setText(i.DATA_FABRICACAO);
    chkTotaliza->setChecked(i.TOTALIZA);
    // Without a group the blank entry left by Limpa_Produtos stands. An id no longer in the list
    // gives -1, which qMax turns into that same blank entry.
    if (i.ID_GRUPO > 0)
        CboGrupo->setCurrentIndex(qMax(0, CboGrupo->findData(i.ID_GRUPO)));
    if (i.ID_MARCA > 0)
        CboMarca->setCurrentIndex(qMax(0, CboMarca->findData(i.ID_MARCA)));
    // The totals and the grid still count the row that was taken out, so both are brought up to
    // date while it is being corrected.
    Soma();
    EdtNCM->setFocus();
}

namespace
{
// Runs `acao` on the keys given in the watched control; the key goes no further.
class TAoTecla : public QObject
{
public:
    TAoTecla(QObject *dono, QList<int> teclas, std::function<void()> acao)
        : QObject(dono), fTeclas(std::move(teclas)), fAcao(std::move(acao))
    {}

protected:
    bool eventFilter(QObject *o, QEvent *e) override
    {
        // The type is tested before the cast, because only a key event may be treated as a
        // QKeyEvent. Returning true ends the event, so a spin box does not see the Enter and does
        // not emit editingFinished for it.
        if (e->type() == QEvent::KeyPress && fTeclas.contains(static_cast<QKeyEvent *>(e)->key()))
        {
            fAcao();
            return true;
        }
        return QObject::eventFilter(o, e);
    }

private:
    QList<int> fTeclas;
    std::function<void()> fAcao;
};
} // namespace

void AoTecla(QWidget *controle, const QList<int> &teclas, std::function<void()> acao)
{
    // The filter is a child of the control and is deleted with it, so nobody has to keep the
    // pointer. When a control gets two filters for the same key, the one installed last runs and
    // the other never sees the key.
    controle->installEventFilter(new TAoTecla(controle, teclas, std::move(acao)));
}

void AoEnter(QWidget *controle, std::function<void()> acao)
{
    // Qt tells the main key, Key_Return, from the one on the numeric keypad, Key_Enter; both must
    // be listed for them to act alike.
    AoTecla(controle, {Qt::Key_Return, Qt::Key_Enter}, std::move(acao));
    controle->setProperty("enterProprio", true);
}

void TdfmEntrada::Limpa_Total()
{
    avisaFalha(QStringLiteral("Ocorreu uma falha ao Limpar Campo dos Totais. "), [this] { fDm->Limpa_Total(); });
}

// Clears the totals, sums the rows again and redraws the grid, in that order, so that the grid is
// shown with the new sums. Call it after any change to TbItens that affects the totals.
void TdfmEntrada::Soma()
{
    avisaFalha(QStringLiteral("Ocorreu uma falha ao Somar os Itens do formulário. "), [this] {
        Limpa_Total();
        fDm->Soma();
        mostraItens();
    });
}

// No cell is edited in place, whichever it is: a row changes by going back to the editor or by a
// click on its mark.
bool TdfmEntrada::Grid_ProdutosCanEditCell(int, int) const
{
    return false;
}

void TdfmEntrada::Grid_ProdutosCellClick(int linha, int coluna)
{
    // The "<>" mark is toggled by a click, never typed over: the row counts in the entry total or leaves it.
    if (coluna != 9 || linha < 0 || linha >= fDm->TbItens.size())
        return;
    // The change is made in the list and not in the cell; the grid gets the new mark when Soma
    // redraws it.
    fDm->TbItens[linha].TOTALIZA = !fDm->TbItens[linha].TOTALIZA;
    Soma();
    // Set after Soma, because the redraw may move the current cell away from the one clicked.
    Grid_Produtos->setCurrentCell(linha, coluna);
}
